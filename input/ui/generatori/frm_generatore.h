#pragma once
// The generator page of the plant group, twice: "Generatore" (role 2, the
// space-heating generator, frmGeneratoreRiscaldamento) and "Generatore (solo
// acs)" (role 1, the generator dedicated to domestic hot water,
// frmGeneratoreACS). The page holds the choice of the method by which the
// generation losses are computed and shows that method's page below it; the
// heating page also holds the two boxes about domestic hot water.
//
// Method slots, in the order of the method list: 0 precalculated
// efficiencies, 1 Directive 92/42, 2 analytic method, 3 heat pump. A slot
// without a page shows an empty area; InstallaPaginaMetodo puts a page in it.
// A change of method keeps every page's values: the other pages are only
// disabled and taken out of view.
//
// A method's page is made when first needed: shown, asked for
// (PaginaMetodo), or written into the page state (ScriviStato, which a save
// and the calculation run: a page completes a blank generator as it shows
// it). Until then the page state holds its values; what the host did to the
// pages made with it (filters, ties, the guard's watch, the water
// temperatures cleared by a change of method) is done to it when made.
//
// The page edits the role's PaginaGeneratore of the project's
// StatoGeneratori: LeggiStato shows it, ScriviStato stores the fields into it.

#include "input/ui/pagina_input.h"

#include <array>
#include <functional>

class ComboScelta;
class PaginaMetodoGeneratore;
class QCheckBox;
class QLabel;
class QStackedWidget;
struct PaginaGeneratore;
struct StatoGeneratori;

class frmGeneratore : public PaginaInput
{
    Q_OBJECT
public:
    static constexpr int RuoloACS = 1;
    static constexpr int RuoloRiscaldamento = 2;
    static constexpr int NumeroMetodi = 4;

    frmGeneratore(ContestoApplicazione& contesto, StatoGeneratori& stato, int ruolo, QWidget* parent = nullptr);

    // Every method's page made with the host, as the one shown is (the two
    // ways compared by the tests); off: each when first needed.
    static inline bool MetodiFattiSubito = false;
    ~frmGeneratore() override;

    // The role: 2 heating, 1 dedicated DHW generator.
    const int gFunzionamentoGeneratore;

    StatoGeneratori& Stato() const { return stato_; }
    PaginaGeneratore& Ruolo() const;

    // The page of a method slot, made now if it was not yet (none for an
    // empty slot).
    PaginaMetodoGeneratore* PaginaMetodo(int indice) const;
    // True when the slot's page is made.
    bool PaginaMetodoFatta(int indice) const;
    // Puts a method page into its slot: the host becomes its parent and its
    // padre; the page is shown when that method is chosen.
    void InstallaPaginaMetodo(int indice, PaginaMetodoGeneratore* pagina);
    // The current method page (none while no method is chosen).
    PaginaMetodoGeneratore* GetFiglio() const { return figlio_; }

    // The current method page's check; True with no method page.
    bool Apply();
    // OK: the current method page's check, then the page's record confirmed.
    void btnSalva_Click();
    // Ripristina: the current method page cleared, then this page's part of
    // the generators as last confirmed (PaginaInput::TieniConfermato); the
    // other page's generator and the heating page's boxes stay as the pages
    // hold them.
    void btnRipristina_Click();

    void LeggiStato();
    void ScriviStato();

    // Ribbon command 253 (the DHW generator's page) follows the dedicated
    // generator box; set by the main window.
    std::function<void(bool)> AbilitaComandoACS;

    QWidget* crnACS = nullptr;
    QCheckBox* ckCombinato = nullptr;
    QCheckBox* ckACS = nullptr;
    QWidget* crnMetodoCalcolo = nullptr;
    QLabel* Label2 = nullptr;
    ComboScelta* cmbMetodoCalcolo = nullptr;
    QStackedWidget* TabGeneratore = nullptr;

signals:
    // Ripristina is about to read the section again: every page of the same
    // generators keeps its fields in the page state first.
    void GeneratoriDaRileggere();
    // Ripristina read the section again: every page of the same generators
    // shows it.
    void GeneratoriRiletti();

private:
    void MetodoCambiato(int indice);
    void CombinatoCambiato(bool combinato);
    void ACSCambiato(bool dedicato);
    void MostraCaselle();
    // A user's change of method: the old page's messages go, its description
    // comes along.
    void PassaAlMetodo(PaginaMetodoGeneratore& prima, PaginaMetodoGeneratore& dopo);
    void MostraPagina(QWidget* pagina);
    // After the section was read again: what belongs to the other page
    // back as it was before.
    void TieniAltraPagina(const StatoGeneratori& tenuto);

    // The slot's page made, installed and given what the pages made with
    // the host got.
    PaginaMetodoGeneratore* FaiPaginaMetodo(int indice);

    StatoGeneratori& stato_;
    std::array<PaginaMetodoGeneratore*, NumeroMetodi> pagine_{};
    std::array<std::function<PaginaMetodoGeneratore*()>, NumeroMetodi> fabbriche_{};
    // A change of method cleared the water temperatures the page holds for
    // the calculation while it was not made yet.
    std::array<bool, NumeroMetodi> temperatureAzzerate_{};
    // The host's construction is over: a page made now is made late.
    bool costruito_ = false;
    std::array<QWidget*, NumeroMetodi> vuote_{};
    QWidget* nessuna_ = nullptr;
    PaginaMetodoGeneratore* figlio_ = nullptr;
    bool caricamento_ = false;
};
