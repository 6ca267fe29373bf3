#pragma once
// The pump-power control of the plant pages: the electric power Wpo of a
// circulation pump, typed in or left to the calculation from the water flow
// and the head (UNI/TS 11300-2 6.7.3 formula 23). The control computes
// nothing; it moves its values into and out of a DatiWpo record that each
// host keeps per entry.

#include "document/pagine/impianto_appendice_a.h"

#include <QWidget>

class CasellaNumerica;
class ComboScelta;
class ContestoApplicazione;
class VerificatoreCampi;

class ucCalcoloWpo : public QWidget
{
    Q_OBJECT
public:
    explicit ucCalcoloWpo(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // The fields from a record: the type first (its reaction shows the rows),
    // then head, flow and power, whatever the type.
    void AssegnaDatiWpo(const DatiWpo& dati);
    // The record of the fields: factor 1; type 0 keeps flow and head and
    // zeroes the power, any other type keeps the power and zeroes the rest.
    DatiWpo CaricaDatiWpo() const;
    // The three fields at 0 and the power typed in ("Inserimento manuale").
    void AzzeraDatiWpo();
    // Enables or disables every field; disabling also clears them.
    void AbilitaDisabilitaControlli(bool abilitato);
    void SetTabStop(bool attivo);
    // True when every checked field is valid; the first invalid one posts its
    // message, asks the host forward and takes the focus.
    bool Valido();
    // The content height made the control's height and announced to the
    // host (Ridimensiona); run after every type change.
    int ResizeAltezza();
    // The control sized and laid out by its host's own layout routine: its
    // height becomes the content height, which is returned. No event: the
    // host asked. Plain resizes announce nothing either.
    int UCResize(int larghezza, int altezza);
    // The bottom of the rows the type shows, with the container's margin.
    int AltezzaContenuto() const;

    VerificatoreCampi& Verificatore() const { return *verificatore_; }

    ComboScelta* cboTipoCalcolo = nullptr;
    QWidget* crnCalcoloWpo = nullptr;
    QWidget* crnDatiWpo = nullptr;
    QWidget* crnWpo = nullptr;
    CasellaNumerica* txtPortataH2O = nullptr;
    CasellaNumerica* txtHidr = nullptr;
    CasellaNumerica* txtWpo = nullptr;

signals:
    void Ridimensiona(int altezza);
    void FocusTrackUc();
    void SetCurrentTabItemUC();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void TipoCambiato(int indice);

    VerificatoreCampi* verificatore_ = nullptr;
};
