#pragma once
// The method page of a heat pump after UNI 10348: description, rated output,
// energy used (electric, or chemical with its fuel and CO2 factor), kind of
// cold source, COP and the source's reference temperature.

#include "input/ui/generatori/pagina_metodo_generatore.h"

class CasellaNumerica;
class ComboScelta;
class QLabel;
class QLineEdit;
class QPushButton;
class SezioneComprimibile;
struct PaginaPompaCalore;

class frmPompaCalore : public PaginaMetodoGeneratore
{
    Q_OBJECT
public:
    QLineEdit* CampoDescrizione() const override { return txtDescrizione; }
    frmPompaCalore(ContestoApplicazione& contesto, PaginaPompaCalore& stato, QWidget* parent = nullptr);

    PaginaPompaCalore& Stato() const { return stato_; }

    bool Apply() override;
    void ResetForm() override;
    void LeggiStato() override;
    void ScriviStato() override;


    SezioneComprimibile* FrameDatiGenerali = nullptr;
    SezioneComprimibile* FrameCombustibile = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    CasellaNumerica* txtPotenzaTermicaResa = nullptr;
    ComboScelta* cmbTipoEnergia = nullptr;
    ComboScelta* cmbTipoSorgenteEsterna = nullptr;
    CasellaNumerica* txtCop = nullptr;
    CasellaNumerica* txtTemperaturaRiferimento = nullptr;
    ComboScelta* cmbTipoCombustibile = nullptr;
    CasellaNumerica* txtFattoreEmissioneCO2 = nullptr;
    QPushButton* btnProspettoGU = nullptr;
    QLabel* lblFattoreEmissione = nullptr;

private:
    void EnergiaCambiata(int indice);
    void SorgenteCambiata(int indice);

    PaginaPompaCalore& stato_;
};
