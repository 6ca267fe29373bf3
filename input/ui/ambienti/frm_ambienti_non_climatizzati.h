#pragma once
// The unheated spaces page ("Ambienti non climatizzati", page 7 of the zone
// group): cellars, stairwells, garages next to the current zone. Each space
// has its dividing elements toward the zone and a correction factor btr,x,
// computed from the elements toward outside and the air change ("Calcolo
// analitico"), taken from UNI/TS 11300-1 prospetto 5 by type of space, typed,
// or 0 for a space that is an unconditioned zone of the project (that zone's
// own balance takes it). Save stores Hiu, btr,x and Hu = Hiu x btr,x, which
// the calculation reads from the project document.
//
// The page edits the current zone's PaginaAmbientiNonClimatizzati through
// the list kit: the grid and its task panel over the detail panel.

#include "input/ui/pagina_elenco_zona.h"

#include <QString>
#include <QStringList>

#include <functional>

class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class GrigliaDivisori;
class GrigliaElementi;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
class ucReport;
struct DatiAmbienteNonClimatizzato;
struct PaginaAmbientiNonClimatizzati;

extern template class PaginaElencoZona<PaginaAmbientiNonClimatizzati, DatiAmbienteNonClimatizzato>;

class frmAmbientiNonClimatizzati
    : public PaginaElencoZona<PaginaAmbientiNonClimatizzati, DatiAmbienteNonClimatizzato>
{
    Q_OBJECT
public:
    frmAmbientiNonClimatizzati(ContestoApplicazione& contesto, PaginaAmbientiNonClimatizzati& stato,
                               QWidget* parent = nullptr);
    ~frmAmbientiNonClimatizzati() override;

    // What the correction-factor block shows for an origin (0 analytic,
    // 1 prospetto 5, 2 manual, 3 unheated zone of the project; -1 none).
    struct DisposizioneBtrx
    {
        bool AmbienteConfinante = false;  // type of space and the prospetto 5 button
        bool DivisoriEsterno = false;     // elements toward outside
        bool Ventilazione = false;        // volume and air change
        bool Btrx = true;                 // the btr,x row
        bool BtrxModificabile = false;    // typed by the user
        bool SvuotaBtrx = false;          // the field emptied at the change
        bool Zona = false;                // the unheated zone list
    };
    static DisposizioneBtrx Disposizione(int origine);

    // The current zone is conditioned (none: yes).
    std::function<bool()> ZonaClimatizzata;
    // The project's unconditioned zones (ElencoZoneNonClimatizzate: one empty
    // text when there is none).
    std::function<QStringList()> ZoneNonClimatizzate;

    // --- Public members ---------------------------------------------------------
    void CaricaZoneNonClimatizzate();
    bool CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& superficie, QString& descrizione) const;
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo);
    // The panel stored into record r with every derived value.
    void AggiornaDatiAmbiente(int r);
    bool Apply();
    void AzzeraElemento(int riga);
    void ResetForm();
    void btnProsp5_Click();
    void btnRicambioAria13789_Click();
    // The zone pages hold another zone (or were reset): its unconditioned
    // zones listed again, the page enabled for a conditioned zone only.
    void RicaricaZona() override;

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptAmbienteNonClimatizzato = nullptr;
    SezioneComprimibile* frameDatiElemento = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    SezioneComprimibile* FrameDivisori1 = nullptr;
    GrigliaDivisori* gridDivisori1 = nullptr;
    SezioneComprimibile* FrameFattoreCorrezione = nullptr;
    ComboScelta* cmbOrigineBtrx = nullptr;
    QWidget* crnAmbienteConfinante = nullptr;
    ComboScelta* cmbAmbienteConfinante = nullptr;
    QToolButton* btnProsp5 = nullptr;
    SezioneComprimibile* FrameDivisori2 = nullptr;
    GrigliaDivisori* gridDivisori2 = nullptr;
    SezioneComprimibile* FrameVentilazione = nullptr;
    CasellaNumerica* txtVolume = nullptr;
    CasellaNumerica* txtTassoRicambio = nullptr;
    QToolButton* btnRicambioAria13789 = nullptr;
    QWidget* crnBtrx = nullptr;
    CasellaNumerica* txtBtrx = nullptr;
    QWidget* crnZona = nullptr;
    ComboScelta* cmbZonaNonClimatizzata = nullptr;
    QLabel* lblAttenzione = nullptr;
    ucReport* ucReport1 = nullptr;
    ucReport* ucReport2 = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    void OrigineCambiata(int origine);
    void AmbienteConfinanteCambiato(int indice);
    void CaricaElemento(int r);
    void PulisciPannello();

    bool inApply_ = false;
    // The element the panel shows (its row and description), so that showing
    // it again after a command keeps the grids' current cells.
    int rigaMostrata_ = -1;
    QString descrizioneMostrata_;
};

frmAmbientiNonClimatizzati* CreaPaginaAmbientiNonClimatizzati(ContestoApplicazione& contesto,
                                                              PaginaAmbientiNonClimatizzati& stato,
                                                              QWidget* parent = nullptr);
