#pragma once
// The method page of the precalculated efficiencies (UNI/TS 11300-2:2008
// prospetto 23): the generator class, the corrections it allows, the
// description, heat input, efficiencies, auxiliary power and energy carrier.
// The page computes no efficiency; it proposes the fuel's factors and the
// auxiliaries' electric power, and checks its fields before a calculation.

#include "input/ui/generatori/pagina_generatore_combustione.h"

class ButtonCalc;
class CasellaNumerica;
class ComboScelta;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SezioneComprimibile;
struct PaginaGeneratoreRendPrecalcolati;

class frmGeneratoreRendPrecalcolati : public PaginaGeneratoreCombustione
{
    Q_OBJECT
public:
    QLineEdit* CampoDescrizione() const override { return txtDescrizione; }
    frmGeneratoreRendPrecalcolati(ContestoApplicazione& contesto, PaginaGeneratoreRendPrecalcolati& stato,
                                  QWidget* parent = nullptr);

    PaginaGeneratoreRendPrecalcolati& Stato() const { return stato_; }

    bool Apply() override;
    void ResetForm() override;
    void LeggiStato() override;
    void ScriviStato() override;

    // Waux,Pn = G + H x Pn^n [W] by the generator's kind, burner and fuel,
    // into txtPotAuxPn.
    void CalcolaPotenzaAusiliari();

    SezioneComprimibile* FrameDatiGenerali = nullptr;
    SezioneComprimibile* frameCombustibile = nullptr;
    SezioneComprimibile* frameAusiliari = nullptr;
    SezioneComprimibile* FrameFattoriCorrezione = nullptr;
    SezioneComprimibile* FrameNote = nullptr;

    QLineEdit* txtDescrizione = nullptr;
    ComboScelta* cmbTipoGeneratore = nullptr;
    QLineEdit* txtTipologiaGeneratore = nullptr;
    QLineEdit* txtTipoBruciatore = nullptr;
    QLineEdit* txtFluidoTermovettore = nullptr;
    QLabel* lblFicn = nullptr;
    CasellaNumerica* txtPotenzaNominale = nullptr;
    CasellaNumerica* txtRendimento100 = nullptr;
    CasellaNumerica* txtRendimento30 = nullptr;
    CasellaNumerica* txtRendimentoCombustioneGeneratore = nullptr;


    CasellaNumerica* txtPotAuxPn = nullptr;
    ButtonCalc* btnCalcPotAux = nullptr;
    QCheckBox* ckPompaPrimaria = nullptr;

    QWidget* crnF1 = nullptr;
    ComboScelta* cmbRapportoPotenze = nullptr;
    QWidget* crnF7 = nullptr;
    ComboScelta* cmbDT = nullptr;
    ComboScelta* cmbTemperaturaRitorno = nullptr;
    QCheckBox* ckAntecedente96 = nullptr;
    QCheckBox* ckF2 = nullptr;
    QCheckBox* ckF2_accumulo = nullptr;
    QCheckBox* ckF3 = nullptr;
    QCheckBox* ckF4 = nullptr;
    QCheckBox* ckF5 = nullptr;
    QCheckBox* ckF6 = nullptr;
    QLabel* LabelNote = nullptr;

private:
    void TipoCambiato(int indice);
    void DTCambiato(int indice);
    void CombustibileCambiato(int indice);
    void F2Cliccato();
    // Blocks, groups and correction boxes as the generator class wants them.
    void MostraBlocchi();

    PaginaGeneratoreRendPrecalcolati& stato_;
};
