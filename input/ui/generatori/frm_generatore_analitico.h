#pragma once
// The method page of the analytic method (UNI/TS 11300-2 Appendix B.3): a
// column of thirteen blocks (description, heat input, energy carrier,
// generator kind, modular system, test-data origin, water temperatures, test
// conditions, additional data of multi-stage and modular generators, the
// condensing box and its data, auxiliaries, monthly load factors). The
// choices fill the standard's defaults and show the blocks they call for;
// the page state holds every value, metodoAnalitico holds the rules.

#include "input/ui/generatori/pagina_generatore_combustione.h"

#include <functional>

class ButtonCalc;
class CasellaNumerica;
class ComboScelta;
class GrigliaModificabile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RiquadroSpuntabile;
class SezioneComprimibile;
class ucTempAcqua;
struct PaginaGeneratoreAnalitico;

class frmGeneratoreAnalitico : public PaginaGeneratoreCombustione
{
    Q_OBJECT
public:
    QLineEdit* CampoDescrizione() const override { return txtDescrizione; }
    void RitiraMessaggi() override;
    frmGeneratoreAnalitico(ContestoApplicazione& contesto, PaginaGeneratoreAnalitico& stato, QWidget* parent = nullptr);

    PaginaGeneratoreAnalitico& Stato() const { return stato_; }

    // The whole page checked in its fixed order, with the cross-field
    // checks; the water temperatures before the module count.
    bool Apply() override;
    // Empty page, optional blocks hidden; the DHW instance keeps its water
    // temperatures locked at 40 / 15. The host's method stays as it is.
    void ResetForm() override;
    void LeggiStato() override;
    void ScriviStato() override;
    void AzzeraDatiTemperature() override;

    // True while Apply runs: the cross-field checks are on.
    bool ControllaValidateForm() const { return controllaValidateForm_; }

    // The user leaves the heat input: reference power and derived values.
    void EsciDaPotenzaFocolare();
    // The user leaves the module count: its whole part.
    void EsciDaNumeroModuli();
    // The calculators.
    void btnCalcPotenzaTermicaRiferimento_Click();
    void btnFumiAcquaPmin_Click();
    void btnFumiAcquaPn_Click();

    // Blocks, top to bottom.
    QWidget* crnDescrizione = nullptr;
    QLineEdit* txtDescrizione = nullptr;

    SezioneComprimibile* FramePotenzaTermica = nullptr;
    QLabel* lblFicn = nullptr;
    CasellaNumerica* txtPotenzaTermicaFocolare = nullptr;
    QLabel* lblFiref = nullptr;
    CasellaNumerica* txtPotenzaTermicaRiferimanto = nullptr;
    ButtonCalc* btnCalcPotenzaTermicaRiferimento = nullptr;

    SezioneComprimibile* frameCombustibile = nullptr;

    QWidget* crnTipoGn = nullptr;
    ComboScelta* TDBTipologiaGeneratore = nullptr;
    ComboScelta* TDBUbicazioneGeneratore = nullptr;
    ComboScelta* TDBCircolazioneAcquaInCaldaia = nullptr;
    ComboScelta* TDBtipoGeneratore = nullptr;

    QWidget* crnModulare = nullptr;
    ComboScelta* TDBSistemaModulare = nullptr;
    CasellaNumerica* txtNumModuli = nullptr;

    QWidget* crnOrigineDati = nullptr;
    ComboScelta* tdbOrigineDati = nullptr;

    // The embedded water-temperature control (its class named from the
    // global scope: the member keeps the control's name).
    ::ucTempAcqua* ucTempAcqua = nullptr;

    SezioneComprimibile* FrameCondizioniDiProva = nullptr;
    QWidget* crnTipoCaldaia = nullptr;
    ComboScelta* TDBTipoCaldaia = nullptr;
    ComboScelta* TDBTipoIsolamento = nullptr;
    ComboScelta* TDBtipoBruciatore = nullptr;
    ComboScelta* TDBAltezzaCamino = nullptr;
    QWidget* crnCondizioniDiProva = nullptr;
    CasellaNumerica* txtPerditeBruciatoreAcceso = nullptr;
    CasellaNumerica* txtPerditeMantelloInProva = nullptr;
    CasellaNumerica* txtPerditeBruciatoreSpento = nullptr;
    QLabel* lblTatest = nullptr;
    CasellaNumerica* txtTemperaturaAmbienteTest = nullptr;
    QLabel* lblTgntest = nullptr;
    CasellaNumerica* txtTemperaturaGeneratoreTest = nullptr;

    SezioneComprimibile* FrameDatiAggiuntivi = nullptr;
    QWidget* crnComboAggiuntivi = nullptr;
    ComboScelta* TDBProspettoB19 = nullptr;
    ComboScelta* TDBProspettoB20 = nullptr;
    ComboScelta* TDBProspettoB21 = nullptr;
    QWidget* crnDatiAggiuntivi = nullptr;
    QLabel* lblFicnMin = nullptr;
    CasellaNumerica* txtPotenzaMinimaAlFocolare = nullptr;
    CasellaNumerica* txtFattorePerditaMin = nullptr;
    CasellaNumerica* txtPotenzaAuxMin = nullptr;

    QCheckBox* ckCondensazione = nullptr;

    SezioneComprimibile* frameCondensazione = nullptr;
    QLabel* lblNpmin = nullptr;
    CasellaNumerica* txtRendimentoPmin = nullptr;
    QLabel* lblNpn = nullptr;
    CasellaNumerica* txtRendimentoPn = nullptr;
    QLabel* lblFumiAcquaPmin = nullptr;
    CasellaNumerica* txtFumiAcquaPmin = nullptr;
    ButtonCalc* btnFumiAcquaPmin = nullptr;
    QLabel* lblFumiAcquaPn = nullptr;
    CasellaNumerica* txtFumiAcquaPn = nullptr;
    ButtonCalc* btnFumiAcquaPn = nullptr;
    ComboScelta* TDBModulazione = nullptr;
    QLabel* lbl02pmin = nullptr;
    CasellaNumerica* txtO2flDryMin = nullptr;
    QLabel* lbl02pn = nullptr;
    CasellaNumerica* txtO2flDry = nullptr;
    CasellaNumerica* txtHumair = nullptr;
    CasellaNumerica* txtHumfl = nullptr;
    ComboScelta* TDBTipoCombustibileCondensazione = nullptr;
    CasellaNumerica* txtPotereCalorificoInferiore = nullptr;
    QLineEdit* txtVolumeAriaStechiometrica = nullptr;
    QLineEdit* txtVolumeFumiSecchi = nullptr;
    QLabel* lblProduzioneVapor = nullptr;
    QLineEdit* txtProduzioneVaporAcqua = nullptr;

    SezioneComprimibile* FrameEnergiaAusiliaria = nullptr;
    ComboScelta* TDBOrigineDatiEnergiaAux = nullptr;
    ComboScelta* TDBTipoApparecchio = nullptr;
    CasellaNumerica* txtWbr = nullptr;
    CasellaNumerica* txtWaf = nullptr;

    RiquadroSpuntabile* FrameFattoreCarico = nullptr;
    GrigliaModificabile* GridFC = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ckCondensazione_Click(bool spuntata);
    // Shows and enables the blocks the choices call for.
    void MostraBlocchi();
    void ImpostaVerifiche();
    bool SoloACS() const;

    PaginaGeneratoreAnalitico& stato_;
    bool controllaValidateForm_ = false;
};
