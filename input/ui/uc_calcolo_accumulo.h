#pragma once
// The storage-loss control of the storage pages: the heat-loss coefficient
// Ust (Kboll) of a hot-water tank, computed from its outer surface and the
// thickness and conductivity of its insulation (UNI/TS 11300-2 6.9.3 formula
// 32) or typed in, with the mean water temperature and the room temperature.
// The values move into and out of a DatiAccumulo record.

#include "document/pagine/impianto_accumulo.h"

#include <QWidget>

class CasellaNumerica;
class ComboScelta;
class ContestoApplicazione;
class QGroupBox;
class VerificatoreCampi;

class ucCalcoloAccumulo : public QWidget
{
    Q_OBJECT
public:
    explicit ucCalcoloAccumulo(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // The fields from the record: the origin first (its reaction shows the
    // rows), then the six numbers whatever the origin.
    void AssegnaDatiAccumulo(const DatiAccumulo& dati);
    // The record with the control's values: origin, Kboll and temperatures
    // always (empty fields 0), S, d and lambda only in formula mode: typed-in
    // mode keeps those of `precedente`. The page's own fields stay as given.
    DatiAccumulo CaricaDatiAccumulo(const DatiAccumulo& precedente) const;
    // Ust typed in, every field empty.
    void AzzeraDatiAccumulo();
    void AbilitaDisabilitaControlliAccumulo(bool abilitato);
    // True when every checked field is valid; in formula mode each passing
    // check refreshes Kboll. The first invalid field posts its message, asks
    // the host forward and takes the focus.
    bool Valido();

    // S / d x lambda, 0 when d is 0.
    static float CalcolaKBoll(float superficie, float spessore, float conduttivita);

    // The control sized as the host asks and laid out again; like every
    // resize, it ends by announcing the content height (Ridimensiona).
    void UCResize(int larghezza, int altezza);
    // The bottom of the temperature block with the rows the origin shows.
    int AltezzaContenuto() const;

    VerificatoreCampi& Verificatore() const { return *verificatore_; }

    QGroupBox* GBoxKBoll = nullptr;
    QWidget* crnCalcoloKBoll = nullptr;
    QWidget* crnKBoll = nullptr;
    QWidget* crnAccumulo2 = nullptr;
    ComboScelta* cboOrigineDati = nullptr;
    CasellaNumerica* txtSupEsterna = nullptr;
    CasellaNumerica* txtSpessoreIso = nullptr;
    CasellaNumerica* txtConduttivita = nullptr;
    CasellaNumerica* txtKBoll = nullptr;
    CasellaNumerica* txtTempMedia = nullptr;
    CasellaNumerica* txtTempAmbiente = nullptr;

signals:
    void Ridimensiona(int altezza);
    void FocusTrackUc();
    void SetCurrentTabItemUC();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Every resize lays the control out and tells the host its content height.
    void resizeEvent(QResizeEvent* evento) override;

private:
    void OrigineCambiata(int indice);
    void AggiornaKBoll();
    void AllineaTemperature();

    VerificatoreCampi* verificatore_ = nullptr;
    bool annunciato_ = false;  // a resize event announced the height
};
