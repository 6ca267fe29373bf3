#pragma once
// The method page of a generator described after Directive 92/42/EEC
// (UNI/TS 11300-2 Appendix B.2): useful powers, efficiencies at nominal and
// intermediate output, zero-load losses and the auxiliaries' electric power,
// the fuel, and the water temperatures (ucTempAcqua). Five calculator buttons
// propose the default efficiencies, losses and auxiliary powers.
//
// Two instances: one on the space-heating generator page, one on the page of
// the generator dedicated to domestic hot water, whose water temperatures are
// fixed to manual entry at 40 / 15 degrees.

#include "input/ui/generatori/pagina_generatore_combustione.h"

class ButtonCalc;
class CasellaNumerica;
class ComboScelta;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SezioneComprimibile;
class ucTempAcqua;
struct PaginaGeneratoreDirettiva;

class frmGeneratoreDirettiva : public PaginaGeneratoreCombustione
{
    Q_OBJECT
public:
    QLineEdit* CampoDescrizione() const override { return txtDescrizione; }
    void RitiraMessaggi() override;
    frmGeneratoreDirettiva(ContestoApplicazione& contesto, PaginaGeneratoreDirettiva& stato,
                           QWidget* parent = nullptr);

    PaginaGeneratoreDirettiva& Stato() const { return stato_; }

    // Descrizione and the four lists, then the water temperatures, then the
    // numbers: the first failure posts the only message.
    bool Apply() override;
    // Every field and list empty, the water temperatures cleared (on the DHW
    // generator's page: manual, 40 / 15, locked).
    void ResetForm() override;
    void LeggiStato() override;
    void ScriviStato() override;
    void AzzeraDatiTemperature() override;

    // The calculator buttons. P is the nominal power limited to 400 kW for
    // the efficiencies and the zero-load losses; the auxiliaries take the
    // nominal power as typed.
    void CalcolaRendPotenzaNominale();
    void CalcolaRendPotenzaIntermedia();
    void CalcolaPerditeCaricoNullo();
    void CalcolaFrazionePerditeCaricoNullo();
    void CalcolaPotenzaAusiliari();


    SezioneComprimibile* frameDatiGeneratore = nullptr;
    SezioneComprimibile* FrameCombustibile = nullptr;
    SezioneComprimibile* frameDatiIngressoGeneratore = nullptr;
    SezioneComprimibile* frameAusiliari = nullptr;

    QLineEdit* txtDescrizione = nullptr;
    ComboScelta* TDBtipoGeneratore = nullptr;
    ComboScelta* TDBUbicazioneGeneratore = nullptr;
    ComboScelta* TDBtipoBruciatore = nullptr;


    ucTempAcqua* TempAcqua = nullptr;

    CasellaNumerica* txtPotenzaTermicaUtile = nullptr;
    CasellaNumerica* txtPotenzaUtileIntermedia = nullptr;
    CasellaNumerica* txtRendPotenzaNominale = nullptr;
    ButtonCalc* btnCalcRendPotenzaNominale = nullptr;
    CasellaNumerica* txtRendPotenzaIntermedia = nullptr;
    ButtonCalc* btnCalcRendPotenzaIntermedia = nullptr;
    CasellaNumerica* txtPerditeCaricoNullo = nullptr;
    ButtonCalc* btnCalcPerditeCaricoNullo = nullptr;
    CasellaNumerica* txtFrazionePerditeCaricoNullo = nullptr;
    ButtonCalc* btnCalcFrazionePerditeCaricoNullo = nullptr;

    CasellaNumerica* txtPotAuxPn = nullptr;
    CasellaNumerica* txtPotAuxPint = nullptr;
    CasellaNumerica* txtPotAuxPo = nullptr;
    ButtonCalc* btnCalcPotAux = nullptr;

private:
    // The button rules, one per field or list whose change moves them.
    void PotenzaCambiata();
    void TipoCambiato(int indice);
    void BruciatoreCambiato(int indice);
    void CombustibileCambiato(int indice);
    // All five buttons from the values shown (after a load or a reset).
    void AggiornaPulsanti();
    // The DHW generator's page locks its water temperatures.
    bool SoloACS() const;
    // The nominal power read as the button rules read it.
    float Potenza() const;
    // A result into its field, formatted, with the focus.
    void Scrivi(CasellaNumerica* casella, float valore, bool fuoco = true);

    PaginaGeneratoreDirettiva& stato_;
};
