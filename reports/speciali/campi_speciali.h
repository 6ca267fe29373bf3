#pragma once
// The special merge fields: the routines that turn a field into a ticked or
// empty box, a marked quality class, a picture, or fill, grow and remove the
// table around it. They edit the merged document only through the text
// control, and read the values the merge left (the merge context), the
// printed component and the project's archives.
//
// A routine whose table is missing or smaller than its model's layout writes
// what the table can hold, posts a warning naming the field and stops: it
// never writes into another table.

#include "reports/report_data.h"
#include "reports/stampe_personalizzate.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>

class ContestoApplicazione;

namespace brx::report {

// The four tick pictures of the custom prints, drawn by us and written to
// temporary files when the document pane loads; deleted when it unloads.
class ImmaginiSpunte
{
public:
    enum Voce : int { CasellaSpuntata = 0, CasellaVuota = 1, RadioScelto = 2, RadioVuoto = 3 };

    ImmaginiSpunte() = default;
    ~ImmaginiSpunte();
    ImmaginiSpunte(const ImmaginiSpunte&) = delete;
    ImmaginiSpunte& operator=(const ImmaginiSpunte&) = delete;

    // When entry 0 is empty: four new temporary files with the pictures.
    bool Prepara();
    // Deletes every file that exists and empties the entries.
    void Elimina();
    QString Percorso(int voce) const { return voce >= 0 && voce < 4 ? percorsi_[voce] : QString(); }

    // The picture of an entry: check boxes 13 x 13 px, radios 16 x 16 px.
    static QImage Disegna(int voce);

private:
    std::array<QString, 4> percorsi_;
};

// Selects the text of one cell (an empty cell leaves a bare caret in it).
void SelezionaCellaTabella(TextControl& c, int tabella, int riga, int colonna);

// Inserts `quante` rows (0 counts as 1, written back) below the row; `riga`
// becomes the last inserted row; the last row gets the spacing (attributes
// 10 and 12) and the indent (attribute 9). The table's row count.
int AggiungiRigheTabella(TextControl& c, int tabella, int& riga, int colonna, int spaziatura, int rientro, int& quante,
                         int punti);

class mEccezioni : public InterfacciaCampiSpeciali
{
public:
    mEccezioni(ContestoApplicazione& contesto, const CompilatoreReportData& valori, const ImmaginiSpunte& spunte);

    void Esegui(TextControl& c, const ChiamataSpeciale& chiamata) override;

    // Pictures (dashboards, legend, demand bars, energy scale, layers) are
    // drawn by the results and components code: the hook inserts the
    // field's picture at the caret and answers whether it did. Unset: the
    // field keeps its value text.
    std::function<bool(TextControl& c, const ChiamataSpeciale& chiamata)> InserisciImmagine;

    void InserisciCasella(TextControl& c);
    void InserisciRadio(TextControl& c);
    void EvidenziaQualitaPrestazionale(TextControl& c);

    void ScriviTabellaMaterialiOpaco(TextControl& c, const XmlNode& struttura, const QString& codice);
    void ScriviTabellaProprietaMateriali(TextControl& c, const XmlNode& struttura, const QString& codice);
    void ScriviPosizioneSerramento(TextControl& c, const XmlNode& struttura, const QString& codice);
    void ScriviVerificaVetri(TextControl& c, const XmlNode& struttura, const QString& codice);
    void RimuoviVerificaTrasmittanza(TextControl& c, const XmlNode& struttura);
    void RimuoviVerificaMassa(TextControl& c, const XmlNode& struttura);
    void RimuoviStratigrafiaManuale(TextControl& c, const XmlNode& struttura);
    static void ScriviSimbolo(TextControl& c, const QString& testo, int punti);

    void ScriviCondizioniInterne(TextControl& c, const XmlNode& struttura, const QString& codice);
    void ScriviCondizioniEsterne(TextControl& c, const XmlNode& struttura, const QString& codice);
    void RimuoviEsitoVuoto(TextControl& c);
    void ScriviTabellaTemperature(TextControl& c, const XmlNode& struttura, const QString& codice);
    void ScriviCondensaSuperficiale(TextControl& c, const XmlNode& struttura, const QString& codice);
    void ScriviTabellaInterfacce(TextControl& c, const XmlNode& struttura, const QString& codice);

    void ScriviRaccomandazioni(TextControl& c, bool emilia, const QString& codice);
    void ScriviElencoComponenti(TextControl& c, bool chiusure, const QString& codice);
    void ScriviElencoMateriali(TextControl& c, int archivio, const QString& codice);

private:
    void inserisciSpunta(TextControl& c, int siVoce, int noVoce);
    // False with a warning naming the field when the caret's table is
    // missing or smaller than the layout needs.
    bool tabellaAdatta(TextControl& c, int tabella, int righe, int colonne, const QString& codice);
    bool tabellaAdatta(TextControl& c, int tabella, RoutineSpeciale routine, const QString& codice);
    void avviso(const QString& codice, const QString& motivo);
    void rimuoviTabella(TextControl& c);

    ContestoApplicazione& contesto_;
    const CompilatoreReportData& valori_;
    const ImmaginiSpunte& spunte_;
};

} // namespace brx::report
