#pragma once
// The custom-print pane of the workspace: the shown document in three views
// ("Modifica" with values, "Anteprima" read-only and paginated, "Origine"
// with the field codes), the two hidden work documents, and the executor of
// the "Stampe" ribbon tab's commands. The ribbon's document selector and the
// building/zone chooser belong to the main window; it hands them over with
// CollegaRibbon. What the pane cannot decide alone (questions, file names,
// the model chooser) goes through replaceable steps, so that tests run them
// without dialogs.

#include "reports/comandi_stampe.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "results/file_temporanei_stampa.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class ContestoApplicazione;
class Progetto;
class QComboBox;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabWidget;
class RigaRisultatiNonAggiornati;

namespace brx::report {

class AnteprimaTestoRicco;
class CorniceRighelli;
class EditorTestoRicco;
class Impaginatore;
class RighelloTesto;

class frmStampePersonalizzate : public QWidget, public InterfacciaPannelloStampe
{
    Q_OBJECT
public:
    frmStampePersonalizzate(ContestoApplicazione& contesto, Progetto& progetto, QWidget* genitore = nullptr);
    ~frmStampePersonalizzate() override;

    // --- The main window's side ------------------------------------------------------
    // The selector (700), the chooser (722), the groups of the tab by their
    // ribbon ids (1-8) and whether the "Stampe" tab is the active one.
    void CollegaRibbon(QComboBox* selettore, QListWidget* listaZone, std::function<void(int, bool)> mostraGruppo,
                       std::function<bool()> schedaAttiva);
    // The state of a ribbon control changed (id, rule): the window applies it.
    std::function<void(int, const StatoControlloStampe&)> ApplicaStato;
    // The font combos (707, 708) show the caret's font: (id, text).
    std::function<void(int, const QString&)> MostraTestoCombo;
    // The zoom label (737).
    std::function<void(const QString&)> MostraZoom;

    // --- Replaceable steps -----------------------------------------------------------------
    // A question with OK and "Annulla" (markup text): true for OK.
    std::function<bool(const QString&)> Conferma;
    // A notice with OK only.
    std::function<void(const QString&)> Avviso;
    // The model chooser for a new document: it builds the document itself;
    // true when one was added.
    std::function<bool()> ApriSceltaModelli;
    // Without the chooser: name and model of an empty new document, false when cancelled.
    std::function<bool(QString& nome, QString& modello)> ScegliNuovoDocumento;
    // The save dialog of the shown document (1402); null: the document is stored in the project.
    std::function<void()> SalvaDocumento;
    // The merge-field picker: replace (true) or insert the field at the caret.
    std::function<void(bool sostituisci)> ScegliCampo;
    // The text-block library: insert mode (true) or management.
    std::function<void(bool inserisci)> BlocchiTesto;
    // The print/export dialog for the action code; null: frmStampaEsporta.
    std::function<void(int azione)> StampaEsporta;
    // The results tables report, for "Util-Risultati di calcolo".
    std::function<void(TextControl&)> GeneraRisultati;
    // Before a document that carries results is printed or exported: false
    // stops it (the results are not the data's and were not calculated
    // anew). Null: the results are taken as they are.
    std::function<bool()> RisultatiPronti;

    // --- Engine and documents --------------------------------------------------------------
    mStampePersonalizzate& Motore() { return *motore_; }
    DocumentoTestoRicco& TC_Origine() { return origine_; }
    DocumentoTestoRicco& TC_appoggio_2() { return appoggio2_; }
    FileTemporaneiStampa& FileTemporanei() { return fileTemporanei_; }
    QTabWidget* Schede() const { return schede_; }
    EditorTestoRicco* Editor() const { return editor_; }
    // The rulers of "Modifica" and "Origine" (hidden with the preview).
    RighelloTesto* TXRulerOModifica() const;
    RighelloTesto* TXRulerVModifica() const;
    AnteprimaTestoRicco* Anteprima() const { return anteprima_; }
    QMenu* MenuContestuale() const { return menu_; }
    // The line above the documents while the results are not the data's.
    RigaRisultatiNonAggiornati* RigaNonAggiornati() const { return nonAggiornati_; }
    // What the window layer plugs into the engine (the merge values): kept
    // here so that it goes before the engine it points at.
    void TieniEstensione(std::shared_ptr<void> estensione) { estensione_ = std::move(estensione); }
    // The building/zone entries the chooser lists now.
    QStringList ElencoVociZone() const { return VociZone(); }

    // The command of a control of the "Stampe" tab or of the context menu.
    void EseguiComando(int id, const QVariant& parametro = QVariant());
    // Re-reads the shown document and hands every rule to ApplicaStato.
    void AggiornaStatoComandi();
    StatoDocumentoStampe StatoCorrente() const;
    // A merge field at the caret (or in place of the current one).
    bool InserisciCampo(const QString& codice, bool sostituisci = false);
    // The context menu's state as it would open now (before it is shown).
    void PreparaMenuContestuale();

    QString GetNomeStampaCorrente() const { return nomeCorrente_; }

    void ResetForm();
    void VisualizzaTab();
    // The "Stampe" tab became the active tab.
    void AggiornaScheda();
    void AggiornaDopoCalcolo();
    void AggiornaListaZone(const QStringList& zone);

public:
    // --- InterfacciaPannelloStampe ----------------------------------------------------------
    TextControl* Origine() override { return &origine_; }
    TextControl* Appoggio() override { return &appoggio_; }
    TextControl* Appoggio2() override { return &appoggio2_; }
    bool SelettoreEsiste() const override { return selettore_ != nullptr; }
    QStringList VociSelettore() const override;
    void ImpostaVociSelettore(const QStringList& voci) override;
    int VoceSelezionata() const override;
    void SelezionaVoce(int indice) override;
    bool PannelloVisibile() const override;
    bool SchedeVisibili() const override { return true; }
    void RifondiMostrato() override { rifondi(schede_->currentIndex() != SchedaStampa::Origine); }
    int SchedaSelezionata() const override;
    void SelezionaScheda(int scheda) override;
    void MostraScheda(int scheda, bool visibile) override;
    void AbilitaScheda(int scheda, bool abilitata) override;
    QString NomeStampaCorrente() const override { return nomeCorrente_; }
    void SetNomeStampaCorrente(const QString& nome) override { nomeCorrente_ = nome; }
    bool AggiornaStampaCorrente() const override { return aggiorna_; }
    void SetAggiornaStampaCorrente(bool si) override { aggiorna_ = si; }
    QStringList VociZone() const override;
    void ImpostaVociZone(const QStringList& voci) override;
    int ZonaSelezionata() const override;
    void SelezionaZona(int indice) override;
    void MostraGruppo(int gruppo, bool visibile) override;
    void ElaboraEventi() override;

protected:
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void cambioScheda(int scheda);
    void rifondi(bool valori);
    void gruppiScheda(int scheda);
    void impaginaAnteprima();
    void mostraVista(int scheda);
    void eliminaDocumento();
    void aggiorna();
    void nuovoDocumento();
    void scegliDocumento(const QString& nome);
    void trova(bool avanti);
    void attivaParte(int parte);
    void proprietaTabella();
    void inserisciTabella();
    void creaMenu();
    void avviso(const QString& testo);
    void ImpostaRighelli();

    ContestoApplicazione& contesto_;
    Progetto& progetto_;
    DocumentoTestoRicco origine_, appoggio_, appoggio2_;
    FileTemporaneiStampa fileTemporanei_;
    std::unique_ptr<mStampePersonalizzate> motore_;
    std::shared_ptr<void> estensione_; // after the engine: destroyed first
    QTabWidget* schede_ = nullptr;
    QStackedWidget* pila_ = nullptr;
    EditorTestoRicco* editor_ = nullptr;
    CorniceRighelli* righelli_ = nullptr;
    AnteprimaTestoRicco* anteprima_ = nullptr;
    QMenu* menu_ = nullptr;
    RigaRisultatiNonAggiornati* nonAggiornati_ = nullptr;
    QComboBox* selettore_ = nullptr;
    QListWidget* listaZone_ = nullptr;
    std::function<void(int, bool)> mostraGruppo_;
    std::function<bool()> schedaAttiva_;
    QString nomeCorrente_;
    bool aggiorna_ = false;
    bool inCambio_ = false;
    bool anteprimaInAttesa_ = false;
    // The preview's pages when their layout was asked for: other pages made
    // meanwhile (by an export) are already those asked for.
    std::weak_ptr<const Impaginatore> pagineRichiesta_;
    QString parametroTrova_;
};

} // namespace brx::report
