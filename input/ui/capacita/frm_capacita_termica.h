#pragma once
// The thermal capacity page ("Capacità termica", page 10 of the zone group):
// the elements whose heat capacity makes up the current zone's internal heat
// capacity. Each element has an area and an areal heat capacity taken from
// the UNI/TS 11300-1 prospetto 16 table (plaster, insulation, external walls,
// floor finish, storeys), typed by the user, or read from a project component:
// the side of an opaque component that faces the zone, or the whole heat
// capacity of a floor component (kJ/K, area 1.00). The calculation adds
// Capacita x Superficie of every element per season; the page never sums.
//
// The page edits the current zone's PaginaCapacitaTermica through the list
// kit: the grid and its task panel over the detail panel, Save and Restore.

#include "input/ui/pagina_elenco_zona.h"

#include <QString>

class CampoCodiceComponente;
class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class GrigliaElementi;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
class XmlNode;
class ucReport;
struct DatiCapacitaTermica;
struct PaginaCapacitaTermica;

extern template class PaginaElencoZona<PaginaCapacitaTermica, DatiCapacitaTermica>;

class frmCapacitaTermica : public PaginaElencoZona<PaginaCapacitaTermica, DatiCapacitaTermica>
{
    Q_OBJECT
public:
    frmCapacitaTermica(ContestoApplicazione& contesto, PaginaCapacitaTermica& stato, QWidget* parent = nullptr);
    ~frmCapacitaTermica() override;

    // --- Public members ---------------------------------------------------------
    void AzzeraElemento(int riga);
    // True when the detail panel passes every check (the first failure posts its message).
    bool Apply();
    void ResetForm();
    // The project component of that code when it is an opaque or a floor
    // component (the node is returned whenever the code is found).
    bool CaricaDatiStruttura(const QString& codice, XmlNode& nodo, QString& descrizione) const;
    // A value picked in the prospetto 16 table: "value?vlx?plaster?vlx?insulation?vlx?walls?vlx?floor?vlx?storeys".
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo);
    void btnProspettoCapacita_Click();

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptCapacitaTermica = nullptr;
    SezioneComprimibile* fraDettaglio = nullptr;
    QWidget* crnOrigine = nullptr;
    QWidget* crnCodice = nullptr;
    QWidget* crnDescrizione = nullptr;
    QWidget* crnSuperficie = nullptr;
    QWidget* crnLato = nullptr;
    QWidget* crnCaratteristiche = nullptr;
    QWidget* crnCapacita = nullptr;
    ComboScelta* cmbOrigineCapacita = nullptr;
    QLineEdit* txtCodiceStruttura = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    CasellaNumerica* txtSuperficie = nullptr;
    ComboScelta* cmbLato = nullptr;
    ComboScelta* cmbIntonaci = nullptr;
    ComboScelta* cmbIsolamento = nullptr;
    ComboScelta* cmbParetiEsterne = nullptr;
    ComboScelta* cmbPavimenti = nullptr;
    ComboScelta* cmbNumeroPiani = nullptr;
    QToolButton* btnProspettoCapacita = nullptr;
    CasellaNumerica* txtCapacitaTermica = nullptr;
    QLabel* lblCapacitaTermica = nullptr;
    ucReport* ucReport1 = nullptr;
    CampoCodiceComponente* CampoCodice = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    void OrigineCambiata(int indice);
    void IntonacoCambiato(int indice);
    void IsolamentoCambiato(int indice);
    void RiempiPareti();
    void CalcolaCapacitaProspetto();
    void LatoCambiato(int indice);
    void MostraComponentePavimento(bool pavimento);
    void CaricaCapacitaComponente(const XmlNode& nodo);
    void PresetLato(const QString& codice);
    void CodiceArrivato(const QString& descrizione, bool rilascio);
    void CaricaElemento(int r);
    void PulisciDettaglio();
    void MemorizzaElemento(int r);

    bool inApply_ = false;
    bool caricamento_ = false;
};

// The page on the project's current zone state.
frmCapacitaTermica* CreaPaginaCapacitaTermica(ContestoApplicazione& contesto, PaginaCapacitaTermica& stato,
                                              QWidget* parent = nullptr);
