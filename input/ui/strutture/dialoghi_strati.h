#pragma once
// The modal tools of the components and materials editors: the thickness of
// one layer for a transmittance limit ("Limita trasmittanza massima") and a
// material's conductivity from a known transmittance. They take their inputs
// before the show and hand their results back after it; they change no
// document (the caller applies the result).

#include "components/strumenti_strati.h"

#include <QDialog>

#include <functional>

class CasellaNumerica;
class ContestoApplicazione;
class frmMarkup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLimitaTrasmittanza : public QDialog
{
    Q_OBJECT
public:
    // The layers of the component (in grid order), its surface resistances
    // and the limit (0: none proposed).
    frmLimitaTrasmittanza(ContestoApplicazione& contesto, const QList<StratoLimite>& strati, float limite, float ai,
                          float ae, QWidget* parent = nullptr);

    // Results: confirmed, the chosen layer (1-based) and its thickness, m.
    bool Ok = false;
    int riga = 0;
    // Every key press marks the project as modified.
    std::function<void()> SegnalaModifica;
    float SpS = 0.0f;

    // Applica: computes and shows the thickness; OK: the same, then closes
    // when the thickness was accepted.
    void Applica();
    void Conferma();
    // The limit's own check when it is left: above 6 W/(m2 K) refused.
    bool ControllaLimite();

    QComboBox* cboMateriali = nullptr;
    CasellaNumerica* txtLimite = nullptr;
    QLineEdit* txtSpessore = nullptr;
    QLabel* lbl = nullptr;
    QPushButton* PBApplica = nullptr;
    QPushButton* PBSalva = nullptr;
    QPushButton* PBAnnulla = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool CalcolaSpessore();
    void Errore(const QString& testo);

    ContestoApplicazione& contesto_;
    QList<StratoLimite> strati_;
    float ai_, ae_;
};

// Opens the fitting for a component's layers: a layer with neither
// conductivity nor conductance is refused with a message before the dialog
// opens. True, with the chosen layer (0-based) and its thickness, when the
// user confirmed.
bool ApriLimitaTrasmittanza(ContestoApplicazione& contesto, const QList<StratoLimite>& strati, float limite, float ai,
                            float ae, QWidget* parent, int& strato, float& spessore,
                            const std::function<void()>& segnalaModifica = {});

// The layers of the layer grid as the fitting takes them (numbers read as
// typed; a missing one reads 0).
struct StratoMostrato;
QList<StratoLimite> StratiPerLimite(const QList<StratoMostrato>& strati);

class frmCalcoloConduttivita : public QDialog
{
    Q_OBJECT
public:
    explicit frmCalcoloConduttivita(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // Results: the conductivity, W/(m K), four decimals; confirmed.
    float cta = 0.0f;
    bool okCta = false;
    std::function<void()> SegnalaModifica;

    // The layer resistance: 1/U less Ae and Ai when above 0, never negative.
    static float DetResistenza(float trasmit, float ae, float ai);

    // Applica (true when computed) and OK.
    bool Calcola();
    void Conferma();
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& risultato);

    CasellaNumerica* txtTrasm = nullptr;
    CasellaNumerica* txtSpessore = nullptr;
    CasellaNumerica* txtRsi = nullptr;
    CasellaNumerica* txtRse = nullptr;
    CasellaNumerica* txtConduttivita = nullptr;
    QPushButton* PBRs = nullptr;
    QPushButton* PBCalcolo = nullptr;
    QPushButton* PBOK = nullptr;
    QPushButton* PBAnnulla = nullptr;
    frmMarkup* Prospetto = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool ControllaCampo(QLineEdit* campo);
    bool ControllaDati();
    void Errore(const QString& testo, QLineEdit* campo);

    ContestoApplicazione& contesto_;
};
