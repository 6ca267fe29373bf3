#pragma once
// The results tables report: the monthly tables of the last calculation,
// zone by zone (hot water, heating, cooling), then the building's plant
// (hot water, heating, cooling), primary energy and the symbols glossary,
// each section on a new page, with the calculation date and the page number
// in the footer. Everything goes through the TextControl interface.

#include "reports/controllo_testo.h"
#include "xml/xml_node.h"

#include <QString>

#include <array>

class Progetto;

class frmStampa
{
public:
    explicit frmStampa(Progetto& progetto);

    // Rebuilds the project document and writes the report into `controllo`
    // (its previous text is discarded). Mode 3 writes every section switched
    // on; any other mode only the empty page with its footer. False, with
    // nothing written, when the project document cannot be rebuilt.
    bool CreaAnteprimaTotali(int stampa, bool stampaRiscaldamento, bool stampaRaffrescamento, bool stampaAcs,
                             bool stampaEnergiaPrimaria, brx::report::TextControl& controllo);

    // The id of the last table created (the next report starts again from 12).
    int IdTabella() const { return idTabella_; }

    // --- Section builders (write at the caret of the current target) ---------------
    // They are public so that the builders can be checked one by one on a
    // target given with ImpostaDestinazione.
    void ImpostaDestinazione(brx::report::TextControl& controllo, const QString& fileProgetto);
    void StampaAcsZona(const XmlNode& zona, const QString& nomeZona, const QString& volumeProgetto = QString());
    void StampaRiscaldamentoZona(const XmlNode& scambi, const XmlNode& utile, const QString& nomeZona);
    void StampaRaffrescamentoZona(const XmlNode& scambi, const QString& nomeZona);
    void StampaImpiantoAcs(const XmlNode& risultati);
    void StampaImpiantoRiscaldamento(const XmlNode& risultati);
    void StampaImpiantoRaffrescamento(const XmlNode& risultati);
    void StampaTabelleEnergiaPrimaria(const XmlNode& risultati);
    void StampaSimboliDefinizioni();

    // Writes the letter (a Latin letter of the Symbol font, "h" for eta) as
    // the Greek character at the caret, at `punti` when above 0, and gives
    // the caret back its font name and size.
    void StampaSimbolo(const QString& testo, int punti);

    // The number formats of the tables, in the user's locale.
    enum class Formato { Migliaia2, Migliaia0, Decimali4, Decimali3 };
    static QString FormattaNumero(double valore, Formato formato);

private:
    friend struct StampaTotaliAccesso;

    // Table and cell routines.
    int CreaTabella(int righe, int colonne);
    void SelezionaCellaTabella(int id, int riga, int colonna);
    int AggiungiRigheTabella(int id, int& ultimaRiga, int ultimaColonna, int& quante, int punti);
    void ScriviCellaTabella(int id, int riga, int colonna, const QString& testo);

    // Drivers and footer.
    void StampaZone(const XmlNode& progetto, bool riscaldamento, bool raffrescamento, bool acs);
    void StampaEdificio(const XmlNode& progetto, bool riscaldamento, bool raffrescamento, bool acs,
                        bool energiaPrimaria);
    void ImpostaPiePagina(const XmlNode& risultati, bool conData);
    void InserisciNumeroPagina(int id, int riga, int colonna);
    void InterruzionePagina();

    // Shared steps of the sections.
    int Intestazione(const QStringList& righe);
    int TabellaMensile(int righe);
    void CaretDopoTabella(int id);
    // The closing layout of a section's table: lines under the heading and
    // the last row, shading from a row, grey heading, labels aligned when
    // asked, column widths (label and total, in cm; 0 keeps them), then an
    // empty paragraph after the table.
    void ChiudiTabella(int id, int ultimaRiga, int primaOmbreggiata, bool allineaEtichette, double etichetta,
                       double totale);
    void RigaMensile(int id, int riga, const QString& etichetta, const XmlNode& fonte, const QString& tag,
                     Formato formato, bool totale, double scala = 1.0, bool arrotonda = false);
    // `definita`: the series of the same source whose month of 0 leaves the
    // efficiency of that month undefined (its cell stays empty).
    void RigaGreca(int id, int riga, const QString& lettera, const QString& dopo, const XmlNode& fonte,
                   const QString& tag, Formato formato, int distanza, const QString& definita = {});
    void RigaVolume(int id, int riga, const QString& etichetta, const XmlNode& fonte, const QString& delProgetto);
    void Ombreggia(int id, int primaRiga);
    void AllineaEtichette(int id);
    int LarghezzaTabella(int id) const;
    void LarghezzeColonne(int id, double etichetta, double totale);

    Progetto* progetto_ = nullptr;
    brx::report::TextControl* tc_ = nullptr;
    int idTabella_ = 10;
    int punti_ = 0;                 // size of the text written into cells (0 = the table's)
    QString fileProgetto_;
};
