#pragma once
// The water temperatures of a generator (UNI/TS 11300-2 A.3.2), embedded in
// the Directive 92/42 and analytic method pages: the flow and return
// temperatures typed in, or the kind of regulation and the design data from
// which the calculation derives them month by month.
//
// The control works on its own record (Dati), which its host page copies
// from and into the page state: CaricaDatiTemperature moves the fields into
// it, assegnaValoriUC shows it.

#include "document/pagine/impianto_generatore.h"

#include <QWidget>

class CasellaNumerica;
class ComboScelta;
class ContestoApplicazione;
class QPushButton;
class SezioneComprimibile;
class VerificatoreCampi;
class frmMarkup;

class ucTempAcqua : public QWidget
{
    Q_OBJECT
public:
    explicit ucTempAcqua(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    DatiTemperatureAcqua& Dati() { return dati_; }
    const DatiTemperatureAcqua& Dati() const { return dati_; }
    VerificatoreCampi& Verificatore() const { return *verificatore_; }

    // True when every enabled field passes; the first failing field posts
    // its message and takes the focus, and the check stops there.
    bool Apply();
    // The fields into the record (the twelve months only for manual entry).
    void CaricaDatiTemperature();
    // The record back to its blank values; the fields stay as they are.
    void AzzeraDatiTemperature() { dati_.Azzera(); }
    // The fields cleared, computed origin, only the regulation block shown.
    void resetUC();
    // The record into the fields.
    void assegnaValoriUC();
    // The DHW-only generator: manual entry locked at 40 / 15 (True), or
    // unlocked (False).
    void InserimentoTemperaturaSoloManuale(bool soloManuale);
    // A picked table value into its field; from table A.1 it also chooses
    // the network type.
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore);

    SezioneComprimibile* frameTemperature = nullptr;
    QWidget* crnOrigineTemperature = nullptr;
    QWidget* crnTipoRegolazione = nullptr;
    QWidget* crnInserimentoTemperature = nullptr;
    QWidget* crnTempProgetto = nullptr;
    QWidget* crnEsponente = nullptr;
    QWidget* crnPotUnitaTerminali = nullptr;
    QWidget* crnTempAmbiente = nullptr;
    QWidget* crnTempSetpoint = nullptr;
    ComboScelta* cmbOrigineTemperatureAcqua = nullptr;
    ComboScelta* cmbTipoRegolazione = nullptr;
    CasellaNumerica* txtTempMandata = nullptr;
    CasellaNumerica* txtTempRitorno = nullptr;
    CasellaNumerica* txtTempMandataProgetto = nullptr;
    CasellaNumerica* txtTempRitornoProgetto = nullptr;
    CasellaNumerica* txtEsponenteCurvaCaratt = nullptr;
    QPushButton* btnEsponente = nullptr;
    CasellaNumerica* txtPotTermicaUnitaTerminali = nullptr;
    CasellaNumerica* txtTempAmbiente = nullptr;
    CasellaNumerica* txtTempSetPoint = nullptr;
    ComboScelta* cmbOrigineTempReti = nullptr;
    ComboScelta* cmbTipoReti = nullptr;
    QPushButton* btnProspA1 = nullptr;
    CasellaNumerica* txtTempMediaStagionaleRete = nullptr;

    frmMarkup* Prospetto = nullptr;

signals:
    // A check failed: the host brings its page forward.
    void UcSetCurrentTabItem();

private:
    void OrigineCambiata(int indice);
    // The nine numbers emptied and no regulation.
    void SvuotaCampi();
    // The blocks of the origin shown (with the regulation's when computed).
    void MostraPerOrigine();
    void RegolazioneCambiata(int indice);
    void OrigineReteCambiata(int indice);
    void TipoReteCambiato(int indice);
    void MostraBlocchi(const QList<QWidget*>& visibili);
    QList<CasellaNumerica*> Numeri() const;

    ContestoApplicazione& contesto_;
    VerificatoreCampi* verificatore_ = nullptr;
    DatiTemperatureAcqua dati_;
    int origine_ = -1;  // the origin the fields were arranged for
};
