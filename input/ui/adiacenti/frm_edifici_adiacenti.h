#pragma once
// The adjacent buildings page ("Edifici adiacenti", page 8 of the zone
// group): the spaces next to the current zone that are held at a temperature
// of their own. Each has its dividing elements toward the zone (the
// dividing-element grid with its component picker) and twelve monthly mean
// temperatures; Save sums the areas and Hia = sum of A x U, which the
// calculation reads with the monthly temperatures from the project document.
//
// The page edits the current zone's PaginaEdificiAdiacenti through the list
// kit: the grid and its task panel over the detail panel, Save and Restore.

#include "input/ui/pagina_elenco_zona.h"

#include <QString>
#include <QTableWidget>

#include <functional>

class ButtonCalc;
class CelleRifiutate;
class CasellaNumerica;
class GrigliaDivisori;
class GrigliaElementi;
class QLineEdit;
class QPushButton;
class SezioneComprimibile;
class ucReport;
struct DatiEdificioAdiacente;
struct PaginaEdificiAdiacenti;

// The twelve monthly temperatures: "Gen" to "Dic" over one row of cells,
// each typed -20 <= t < 100 °C, shown "0.00". A refused value stays in its
// cell, marked, and the save refuses it. The constant temperature of all months has no lower bound but the
// physical one (a cold store next door): its copy into the months is kept.
class GrigliaTemperatureMensili : public QTableWidget
{
    Q_OBJECT
public:
    GrigliaTemperatureMensili(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    static bool TemperaturaValida(double t) { return t >= -20.0 && t < 100.0; }
    // A constant temperature, and a month it was copied into: above absolute
    // zero and below 100 °C.
    static bool TemperaturaCostanteValida(double t) { return t > -273.15 && t < 100.0; }
    // Month 1 to 12.
    QString Testo(int mese) const;
    void ImpostaTesto(int mese, const QString& testo);
    // The commit of a typed text: an empty text stays empty, any other is
    // written "0.00"; false when refused (message 2 named after the month):
    // the text stays in the cell, marked, until it is replaced.
    bool ConfermaModifica(int mese, const QString& testo);
    // The first month that is empty, refused as typed or out of the
    // constant's range (1 to 12), 0 when all pass.
    int PrimoMeseNonValido() const;
    // The check before a save: false after the message of the first month
    // PrimoMeseNonValido finds, named after it; the month is made current and
    // the grid takes the focus when it can.
    bool Verifica();
    // The month holds a value refused as it was typed (marked).
    bool MeseRifiutato(int mese) const;
    void Svuota();
    // A month's editor closed by a key (its text committed): Enter moves to
    // the next month; Tab and Backtab open the next (previous) month, and
    // past December (before January) the focus goes on to the next
    // (previous) field.
    void DopoChiusura(int tasto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The message key of the check's word about a month.
    QString Chiave(int mese) const;

    ContestoApplicazione& contesto_;
    CelleRifiutate* rifiutate_ = nullptr;
};

extern template class PaginaElencoZona<PaginaEdificiAdiacenti, DatiEdificioAdiacente>;

class frmEdificiAdiacenti : public PaginaElencoZona<PaginaEdificiAdiacenti, DatiEdificioAdiacente>
{
    Q_OBJECT
public:
    frmEdificiAdiacenti(ContestoApplicazione& contesto, PaginaEdificiAdiacenti& stato, QWidget* parent = nullptr);
    ~frmEdificiAdiacenti() override;

    // The zone page's winter internal temperature as typed there (saved or not).
    std::function<double()> TemperaturaInvernaleZona;

    // --- Public members ---------------------------------------------------------
    // The component look-up of the dividing elements (see GrigliaDivisori).
    bool CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& superficie, QString& descrizione) const;
    bool CaricaRigaDivisore(int riga, const QString& codice);
    bool Apply();
    void AzzeraElemento(int riga);
    void ResetForm();
    // "Ok": the constant temperature copied into every month (refused out of range).
    void btnOk_Click();
    // The calculator: the zone's winter temperature copied into every month.
    void btnCalcTemperature_Click();

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptEdificiAdiacenti = nullptr;
    SezioneComprimibile* frameDatiElemento = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    GrigliaDivisori* gridDivisori = nullptr;
    GrigliaTemperatureMensili* gridTemperature = nullptr;
    ButtonCalc* btnCalcTemperature = nullptr;
    CasellaNumerica* txtTemperaturaCostante = nullptr;
    QPushButton* btnOk = nullptr;
    ucReport* ucReport1 = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    void CaricaElemento(int r);
    void PulisciPannello();
    void MemorizzaEdificio(int r);

    // The element the panel shows (its row and description), so that showing
    // it again after a command keeps the grids' current cells.
    int rigaMostrata_ = -1;
    QString descrizioneMostrata_;
};

frmEdificiAdiacenti* CreaPaginaEdificiAdiacenti(ContestoApplicazione& contesto, PaginaEdificiAdiacenti& stato,
                                                QWidget* parent = nullptr);
