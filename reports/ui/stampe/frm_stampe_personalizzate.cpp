/*
 * Keeps the shown document and its views in step with the document engine and the ribbon. Commands
 * enter through EseguiComando, change origine_ directly or through motore_, and then refresh the
 * view and the state of the commands. Merges are prepared in appoggio_ and copied back, and
 * inCambio_ has to be true meanwhile, or the pane's own writing would count as an edit by the
 * user. A change of tab passes through cambioScheda, which merges again with values or field
 * codes; the preview's pages are laid out later from the event loop. The ribbon is optional until
 * CollegaRibbon is called.
 */
#include "reports/ui/stampe/frm_stampe_personalizzate.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "reports/avanzamento.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/righello_testo.h"
#include "reports/ui/stampe/frm_inserisci_tabella.h"
#include "reports/ui/stampe/frm_proprieta_tabella.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/menu_contestuale_stampe.h"
#include "results/ui/riga_non_aggiornati.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace brx::report {

namespace {

// Whether any part of the document holds a merge field.
bool HaCampiUnione(const DocumentoTestoRicco& d)
{
    // The main text is read in any case, header and footer only when the document has them
    // switched on.
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        if (parte != Parte::Principale && !(d.HeaderFooter() & parte))
            continue;
        // A merge field is known by the data kept in its character format, so the text is searched
        // fragment by fragment and the first hit ends the search.
        const QTextDocument* testo = d.DocumentoParte(parte);
        for (QTextBlock b = testo->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().stringProperty(ProprietaCampo::Dati).startsWith(QLatin1String("MERGEFIELD")))
                    return true;
    }
    return false;
}

// Prepares the three documents at the start, and the shown one again when a new document uses the
// empty model.
void PaginaVuota(TextControl& c)
{
    float s = 0, d = 0, a = 0, b = 0;
    ModuloB::ImpostaPaginaA4(c, s, d, a, b, true);
}


} // namespace

frmStampePersonalizzate::frmStampePersonalizzate(ContestoApplicazione& contesto, Progetto& progetto,
                                                 QWidget* genitore)
    : QWidget(genitore), contesto_(contesto), progetto_(progetto)
{
    // The documents get their page before the engine and the views are made, since both work on
    // them from then on.
    setObjectName(mPagine::StampePersonalizzate);
    PaginaVuota(origine_);
    PaginaVuota(appoggio_);
    PaginaVuota(appoggio2_);
    motore_ = std::make_unique<mStampePersonalizzate>(contesto_, *this);
    // The engine knows nothing of the pane's temporary files; it asks for their removal through
    // this call.
    motore_->EliminaFileTemporanei = [this] { fileTemporanei_.EliminaFile(); };
    // Without a results generator the document is emptied, so it cannot go on showing an earlier
    // report.
    motore_->GeneraRisultati = [this](TextControl& c) {
        if (GeneraRisultati)
            GeneraRisultati(c);
        else
            c.ClearAll();
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("TabStampaPersonalizzata"));
    schede_->setDocumentMode(true);
    // The order of the captions gives the indexes that are compared with SchedaStampa, so it must
    // not change alone. The pages are empty widgets: just the tab bar is used, and the content
    // lives in pila_.
    for (const char* didascalia : {"Modifica", "Anteprima", "Origine"})
        schede_->addTab(new QWidget(schede_), QString::fromUtf8(didascalia));
    schede_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(schede_->tabBar()->parentWidget() == schede_ ? static_cast<QWidget*>(schede_) : schede_);
    // Limits the tab widget to its bar, leaving the room below to the stack.
    schede_->setMaximumHeight(schede_->tabBar()->sizeHint().height());
    pila_ = new QStackedWidget(this);
    // Editor and preview are two views of the same origine_; neither has a text of its own.
    editor_ = new EditorTestoRicco(origine_, pila_);
    editor_->setObjectName(QStringLiteral("TC_Origine"));
    // The rulers wrap the editor, so this comes after the editor is made and before the frame goes
    // into the stack.
    ImpostaRighelli();
    anteprima_ = new AnteprimaTestoRicco(origine_, pila_);
    pila_->addWidget(righelli_);
    pila_->addWidget(anteprima_);
    // Above the merged figures of every document, in both views.
    nonAggiornati_ = new RigaRisultatiNonAggiornati(contesto_, this);
    layout->addWidget(nonAggiornati_);
    layout->addWidget(pila_, 1);

    // Mode 2 locks the text and mode 0 allows editing; with no document yet there is nothing to
    // edit.
    origine_.SetEditMode(2);
    connect(schede_, &QTabWidget::currentChanged, this, &frmStampePersonalizzate::cambioScheda);
    // Every change of the shown text is a change of the project, except the
    // merges and copies the pane makes itself.
    connect(&origine_, &DocumentoTestoRicco::TestoCambiato, this, [this] {
        // A change counts as the user's when the pane is not writing itself, the text is editable
        // and a document has a name. Without the first test each merge would mark the project as
        // modified.
        if (!inCambio_ && origine_.EditMode() == 0 && !nomeCorrente_.isEmpty())
            motore_->DocumentoMostratoModificato();
    });
    connect(&origine_, &DocumentoTestoRicco::CursoreSpostato, this, &frmStampePersonalizzate::AggiornaStatoComandi);
    connect(&origine_, &DocumentoTestoRicco::VistaCambiata, this, &frmStampePersonalizzate::AggiornaStatoComandi);
    connect(&origine_, &DocumentoTestoRicco::TestoCambiato, this, &frmStampePersonalizzate::AggiornaStatoComandi);
    // On the Origine tab these keys delete the current field through command 705, which asks
    // first; on the other tabs nothing is done here.
    connect(&origine_, &DocumentoTestoRicco::TastoPremuto, this, [this](int tasto) {
        if (schede_->currentIndex() == SchedaStampa::Origine && (tasto == Qt::Key_Delete || tasto == Qt::Key_Backspace))
            EseguiComando(705);
    });
    // Last, because it also sets up the editor made above.
    creaMenu();
}

frmStampePersonalizzate::~frmStampePersonalizzate()
{
    // The temporary files end with the pane.
    fileTemporanei_.EliminaFile();
    // The views go before the documents they show (a view losing the focus
    // as the window closes still reads its document).
    delete pila_;
    // The views went with the stack that held them, so their pointers are cleared too. Left to the
    // base class, the children would be deleted after the members, origine_ included.
    pila_ = nullptr;
    editor_ = nullptr;
    anteprima_ = nullptr;
    righelli_ = nullptr;
}

// Until this call the selector and list are null, and the methods below answer with empty lists
// and -1. The list has to be stored before gruppiScheda, which reads its count to decide on the
// zones group.
void frmStampePersonalizzate::CollegaRibbon(QComboBox* selettore, QListWidget* listaZone,
                                            std::function<void(int, bool)> mostraGruppo,
                                            std::function<bool()> schedaAttiva)
{
    selettore_ = selettore;
    listaZone_ = listaZone;
    mostraGruppo_ = std::move(mostraGruppo);
    schedaAttiva_ = std::move(schedaAttiva);
    gruppiScheda(SchedaStampa::Modifica);
    // Editable only if the selector already lists a document.
    origine_.SetEditMode(VociSelettore().isEmpty() ? 2 : 0);
    AggiornaStatoComandi();
}

// --- InterfacciaPannelloStampe -----------------------------------------------------------------

QStringList frmStampePersonalizzate::VociSelettore() const
{
    // An empty result means no documents or no ribbon; callers treat both as nothing to edit.
    QStringList voci;
    if (selettore_)
        for (int i = 0; i < selettore_->count(); ++i)
            voci << selettore_->itemText(i);
    return voci;
}

void frmStampePersonalizzate::ImpostaVociSelettore(const QStringList& voci)
{
    if (!selettore_)
        return;
    // Blocked because filling the selector must not look like the user choosing a document. It
    // ends with nothing selected, so the caller has to select an entry afterwards.
    const QSignalBlocker blocco(selettore_);
    selettore_->clear();
    selettore_->addItems(voci);
    selettore_->setCurrentIndex(-1);
}

int frmStampePersonalizzate::VoceSelezionata() const
{
    return selettore_ ? selettore_->currentIndex() : -1;
}

void frmStampePersonalizzate::SelezionaVoce(int indice)
{
    if (!selettore_)
        return;
    // Selecting from code is silent; the document is shown by whoever called.
    const QSignalBlocker blocco(selettore_);
    selettore_->setCurrentIndex(indice);
    selettore_->setToolTip(selettore_->currentText());
}

bool frmStampePersonalizzate::PannelloVisibile() const
{
    // Both the widget and its ribbon tab must be in front. With no callback given the tab counts
    // as active.
    return isVisible() && (!schedaAttiva_ || schedaAttiva_());
}

int frmStampePersonalizzate::SchedaSelezionata() const
{
    return schede_->currentIndex();
}

void frmStampePersonalizzate::SelezionaScheda(int scheda)
{
    schede_->setCurrentIndex(scheda);
}

void frmStampePersonalizzate::MostraScheda(int scheda, bool visibile)
{
    schede_->setTabVisible(scheda, visibile);
}

void frmStampePersonalizzate::AbilitaScheda(int scheda, bool abilitata)
{
    schede_->setTabEnabled(scheda, abilitata);
}

QStringList frmStampePersonalizzate::VociZone() const
{
    QStringList voci;
    if (listaZone_)
        for (int i = 0; i < listaZone_->count(); ++i)
            voci << listaZone_->item(i)->text();
    return voci;
}

void frmStampePersonalizzate::ImpostaVociZone(const QStringList& voci)
{
    if (!listaZone_)
        return;
    // Silent for the same reason as the document selector: a signal here could start a merge for a
    // zone nobody picked.
    const QSignalBlocker blocco(listaZone_);
    listaZone_->clear();
    listaZone_->addItems(voci);
}

int frmStampePersonalizzate::ZonaSelezionata() const
{
    return listaZone_ ? listaZone_->currentRow() : -1;
}

void frmStampePersonalizzate::SelezionaZona(int indice)
{
    if (!listaZone_)
        return;
    const QSignalBlocker blocco(listaZone_);
    listaZone_->setCurrentRow(indice);
    // An index out of range leaves no current item, and the tooltip is then left as it was.
    if (QListWidgetItem* voce = listaZone_->currentItem())
        listaZone_->setToolTip(voce->text());
}

void frmStampePersonalizzate::MostraGruppo(int gruppo, bool visibile)
{
    // The engine counts the groups from 0, the ribbon from 1.
    if (mostraGruppo_)
        mostraGruppo_(gruppo + 1, visibile);
}

void frmStampePersonalizzate::ElaboraEventi()
{
    // Paint events and timers run, but clicks and keys wait in the queue, so a second command
    // cannot start in the middle of the first. Timers do fire here, which is why impaginaAnteprima
    // checks for work in progress.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- Views ------------------------------------------------------------------------------------

void frmStampePersonalizzate::rifondi(bool valori)
{
    // A text without merge fields (the results report) has nothing to merge.
    if (!HaCampiUnione(origine_))
        return;
    // Inside a showing of the pane's own, which keeps its mark.
    const QScopedValueRollback<bool> inCambio(inCambio_, true);
    // The three spans split the progress from 0 to 1000 into copy, merge and copy back. Each
    // emplace ends the old span before it opens the next.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 300);
    // The merge runs in the work document, so origine_ changes once, with the finished text.
    // valori is true for the figures, as on Modifica and Anteprima, and false for the field codes
    // shown on Origine.
    motore_->CopiaDocumento(origine_, appoggio_, true, false);
    tratto.emplace(300, 700);
    QString nome;
    motore_->CompilaCampi(appoggio_, valori, nome, false);
    tratto.emplace(700, 1000);
    motore_->CopiaDocumento(appoggio_, origine_, true, false);
}

void frmStampePersonalizzate::gruppiScheda(int scheda)
{
    // An index of -1, which a tab widget gives when no tab is current, is ignored as well.
    if (!mostraGruppo_ || scheda < 0 || scheda > 2)
        return;
    // The zones group shows only if there are zones to choose, and not on Origine, where the codes
    // are the same for all of them. The numbers passed here are already the ribbon's, counted from
    // 1.
    const bool zone = listaZone_ && listaZone_->count() > 0;
    mostraGruppo_(2, true);                                 // Documento
    mostraGruppo_(3, scheda != SchedaStampa::Anteprima);    // Carattere
    mostraGruppo_(4, scheda != SchedaStampa::Anteprima);    // Paragrafo
    mostraGruppo_(5, scheda != SchedaStampa::Anteprima);    // Inserisci
    mostraGruppo_(6, true);                                 // Strumenti
    mostraGruppo_(7, scheda != SchedaStampa::Origine && zone);
    mostraGruppo_(8, scheda == SchedaStampa::Origine);      // Campi
}

void frmStampePersonalizzate::mostraVista(int scheda)
{
    // Done for every view, since the row of outdated results sits above both.
    nonAggiornati_->Aggiorna();
    if (scheda == SchedaStampa::Anteprima) {
        // The pages are laid out once the command has finished: a command
        // that shows the view more than once lays them out once.
        if (!anteprimaInAttesa_) {
            // Further calls before the timer fires find the flag set and add no second layout.
            anteprimaInAttesa_ = true;
            // Remembers which pages the preview had when the layout was asked for, so that
            // impaginaAnteprima can tell whether others were made meanwhile.
            pagineRichiesta_ = anteprima_->Impaginato();
            QTimer::singleShot(0, this, [this] { impaginaAnteprima(); });
        }
        pila_->setCurrentWidget(anteprima_);
        // The hidden editor is suspended so that it does not follow changes nobody sees.
        editor_->Sospendi(true);
    } else {
        // Woken and refreshed before it comes to the front, so no old text shows for a moment.
        editor_->Sospendi(false);
        editor_->AggiornaVista();
        pila_->setCurrentWidget(righelli_);
    }
}

void frmStampePersonalizzate::impaginaAnteprima()
{
    // The timer fires in the events a wait lets through: the command is not
    // over yet, and the pages wait for its end.
    if (AttesaDocumento::LavoroInCorso()) {
        // Tries again at the next turn of the event loop, as often as needed; the flag stays set,
        // so requests made meanwhile join this one.
        QTimer::singleShot(0, this, [this] { impaginaAnteprima(); });
        return;
    }
    anteprimaInAttesa_ = false;
    // Pages an export made meanwhile for the document as it is are the
    // preview's already: not laid out a second time.
    const std::shared_ptr<const Impaginatore> fatte = anteprima_->PagineDelDocumento();
    // If the preview had pages A at the request and now has B, they are new and the layout is
    // skipped. Still A, or no pages at all, means the layout has to be done.
    const bool giaFatte = fatte && fatte != pagineRichiesta_.lock();
    pagineRichiesta_.reset();
    // The user may have left the preview before the timer fired, and then no pages are needed.
    if (pila_ && pila_->currentWidget() == anteprima_ && !giaFatte) {
        AttesaDocumento attesa(this);
        anteprima_->Aggiorna();
    }
}

void frmStampePersonalizzate::cambioScheda(int scheda)
{
    // With another ribbon tab in front the change is ignored and nothing is merged.
    if (schedaAttiva_ && !schedaAttiva_())
        return;
    AttesaDocumento attesa(this);
    // Field, part and selection are reset before the merge: it replaces the text, and old
    // positions would point into the new one. The main part is selected first so that the caret
    // goes to its start and not to that of a footer.
    editor_->SetCampoSelezionato(0);
    origine_.SetCurrentFieldId(0);
    origine_.SetHeaderFooterSelect(Parte::Principale);
    origine_.SetSelectionStart(0);
    origine_.SetSelectionLength(0);
    switch (scheda) {
    case SchedaStampa::Modifica:
    case SchedaStampa::Origine:
        // Editing needs a chosen document; an empty selector keeps the text locked.
        origine_.SetEditMode(selettore_ && !selettore_->currentText().isEmpty() ? 0 : 2);
        gruppiScheda(scheda);
        // Lets the tab and the ribbon groups repaint before the merge, which may take long.
        ElaboraEventi();
        // Modifica shows values, Origine the field codes.
        rifondi(scheda == SchedaStampa::Modifica);
        break;
    case SchedaStampa::Anteprima:
        // The preview cannot be edited, whatever the selector says.
        origine_.SetEditMode(2);
        gruppiScheda(scheda);
        // The preview takes the place of the editor at once: the events let
        // through would paint the editor for a moment.
        pila_->setCurrentWidget(anteprima_);
        editor_->Sospendi(true);
        ElaboraEventi();
        rifondi(true);
        break;
    default:
        // An unknown index leaves the view and the commands as they are.
        return;
    }
    mostraVista(scheda);
    AggiornaStatoComandi();
}

void frmStampePersonalizzate::ResetForm()
{
    // Emptying the text is the pane's own change, not an edit to be stored.
    inCambio_ = true;
    origine_.SetText(QString());
    inCambio_ = false;
    // Changing the index runs cambioScheda through the signal. The call below is still needed when
    // Modifica was already current, since no signal comes then.
    if (schede_->currentIndex() != SchedaStampa::Modifica)
        schede_->setCurrentIndex(SchedaStampa::Modifica);
    mostraVista(schede_->currentIndex());
}

void frmStampePersonalizzate::VisualizzaTab()
{
    const XmlNode d = motore_->TrovaDocumento(nomeCorrente_);
    const QString modello = d.GetChildContent(QStringLiteral("Modello_Di_Partenza"));
    // A document may be a utility one by its model or by its own name, so both are tested. These
    // documents go straight to the preview.
    if (mStampePersonalizzate::DocumentoUtilita(modello) || mStampePersonalizzate::DocumentoUtilita(nomeCorrente_)) {
        schede_->setCurrentIndex(SchedaStampa::Anteprima);
        schede_->setTabVisible(SchedaStampa::Anteprima, true);
        return;
    }
    for (int s = 0; s < 3; ++s)
        schede_->setTabVisible(s, true);
    // setCurrentIndex gives no signal when the index does not change, so in that case the change
    // is run by hand; otherwise the text would not be merged again.
    if (schede_->currentIndex() != SchedaStampa::Modifica)
        schede_->setCurrentIndex(SchedaStampa::Modifica);
    else
        cambioScheda(SchedaStampa::Modifica);
}

void frmStampePersonalizzate::AggiornaScheda()
{
    // The tabs are settled first, so that the view refreshed below is the right one for this
    // document.
    VisualizzaTab();
    motore_->VerificaStampaProcedura(nomeCorrente_);
    // A request for one new showing of the document; it is cleared before the work starts, so the
    // next call does not repeat it.
    if (aggiorna_) {
        aggiorna_ = false;
        AttesaDocumento attesa(this);
        inCambio_ = true;
        motore_->MostraDocumento(nomeCorrente_, origine_);
        inCambio_ = false;
        mostraVista(schede_->currentIndex());
    }
    AggiornaStatoComandi();
}

void frmStampePersonalizzate::AggiornaDopoCalcolo()
{
    // The engine updates its documents even with the pane hidden; only the view is left out then.
    AttesaDocumento attesa(this);
    inCambio_ = true;
    motore_->AggiornaDopoCalcolo();
    inCambio_ = false;
    if (PannelloVisibile())
        mostraVista(schede_->currentIndex());
}

void frmStampePersonalizzate::AggiornaListaZone(const QStringList& zone)
{
    // The groups follow because the zones group depends on whether the new list has entries.
    motore_->AggiornaListaZone(zone);
    gruppiScheda(schede_->currentIndex());
}

// --- Command state ------------------------------------------------------------------------------

StatoDocumentoStampe frmStampePersonalizzate::StatoCorrente() const
{
    // The clipboard may hold no data at all, and an empty text counts as nothing to paste.
    const QMimeData* appunti = QApplication::clipboard()->mimeData();
    const bool testo = appunti && appunti->hasText() && !appunti->text().isEmpty();
    return LeggiStatoDocumento(origine_, !VociSelettore().isEmpty(), testo);
}

void frmStampePersonalizzate::AggiornaStatoComandi()
{
    // Without a ribbon to tell, reading the state would be wasted work; this method runs at each
    // move of the caret.
    if (!ApplicaStato)
        return;
    const StatoDocumentoStampe s = StatoCorrente();
    // The commands whose state is worked out at every refresh.
    static const int ids[] = {704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 816, 817,
                              720, 723, 724, 731, 732, 729, 730, 805, 824, 1402, 800, 801, 802, 806, 818, 819, 820, 735};
    for (const int id : ids)
        ApplicaStato(id, StatoComandoStampe(id, s));
    // These are refreshed only with the text editable and the caret outside a field; otherwise
    // this method leaves them in the state they last had.
    if (s.modificabile && !s.inCampo)
        for (const int id : {809, 810, 811, 812, 1, 821, 808})
            ApplicaStato(id, StatoComandoStampe(id, s));
    if (MostraTestoCombo && s.documenti) {
        // The boxes show the font at the selection, so they follow the caret.
        MostraTestoCombo(707, origine_.SelectionFontName());
        MostraTestoCombo(708, QString::number(origine_.SelectionFontSize()));
    }
}

// --- Context menu ---------------------------------------------------------------------------

void frmStampePersonalizzate::creaMenu()
{
    // Menu choices take the same road as the ribbon's, so both get the same checks and refresh.
    menu_ = CreaMenuContestuale(this, [this](int id) { EseguiComando(id); });
    editor_->MenuContestualeAlContenitore();
}

void frmStampePersonalizzate::PreparaMenuContestuale()
{
    // The full name is needed: inside the class the short one would find this method and not the
    // free function.
    brx::report::PreparaMenuContestuale(menu_, StatoCorrente(), schede_->currentIndex() == SchedaStampa::Origine);
}

void frmStampePersonalizzate::contextMenuEvent(QContextMenuEvent* evento)
{
    // A locked text or the preview opens no menu, since its commands edit the text.
    if (origine_.EditMode() != 0 || schede_->currentIndex() == SchedaStampa::Anteprima)
        return;
    PreparaMenuContestuale();
    menu_->exec(evento->globalPos());
}

// --- Commands ----------------------------------------------------------------------------------

void frmStampePersonalizzate::avviso(const QString& testo)
{
    if (Avviso)
        Avviso(testo);
    else
        QMessageBox::information(this, QStringLiteral("BRX4700"), testo);
}

void frmStampePersonalizzate::scegliDocumento(const QString& nome)
{
    AttesaDocumento attesa(this);
    // The document shown before stored, this one made, the pane shown again.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 100);
    // Stored before nomeCorrente_ changes; afterwards the old text would go under the name of the
    // new document.
    motore_->SalvaDocumentoCorrente(nomeCorrente_);
    // The editor takes the document once it is read: a view of it would lay
    // out every document read on the way (a report shown in the preview, at
    // screen size, for nothing). Its view comes back with the editor's tabs.
    editor_->Sospendi(true);
    // A name the selector does not list leaves its choice alone, and the line after reads the name
    // back from the selector: the document shown is then the one already selected. The signals are
    // blocked so that this does not start the command again.
    if (selettore_) {
        const int i = selettore_->findText(nome, Qt::MatchExactly);
        const QSignalBlocker blocco(selettore_);
        if (i >= 0)
            selettore_->setCurrentIndex(i);
    }
    nomeCorrente_ = selettore_ ? selettore_->currentText() : nome;
    // The selector already has the new name: the pages of the document
    // before leave the preview at once, whatever paints while the new one
    // is made.
    anteprima_->Svuota();
    ElaboraEventi();
    tratto.emplace(100, 900);
    // The new text comes from the engine, so it must not count as an edit of the document that has
    // just been named.
    inCambio_ = true;
    motore_->MostraDocumento(nomeCorrente_, origine_);
    inCambio_ = false;
    tratto.emplace(900, 1000);
    motore_->VerificaStampaProcedura(nomeCorrente_);
    if (selettore_)
        selettore_->setToolTip(nomeCorrente_);
    // Also wakes the editor suspended above when its tab is in front.
    mostraVista(schede_->currentIndex());
    AggiornaStatoComandi();
}

// Two ways lead to a new document: ApriSceltaModelli, which builds and stores it itself, or
// ScegliNuovoDocumento, which returns a name and model for the code below to create. The first
// wins if both are set, and with neither nothing is created.
void frmStampePersonalizzate::nuovoDocumento()
{
    // The text is about to be replaced, so the document shown until now is stored under its own
    // name first.
    motore_->SalvaDocumentoCorrente(nomeCorrente_);
    // As when a document is chosen: the editor takes the new one once made.
    editor_->Sospendi(true);
    QString nome, modello;
    bool scelto = false;
    if (ApriSceltaModelli) {
        // The chooser builds the new document in the shown text: until it is
        // stored under its own name, that text is no document's, and nothing
        // may store it under the name of the one shown before.
        const QString prima = std::exchange(nomeCorrente_, QString());
        // The chooser writes into the shown text, and this keeps its writing from being taken for
        // the user's.
        inCambio_ = true;
        const bool creato = ApriSceltaModelli();
        inCambio_ = false;
        // Nothing was created, so the text belongs to the earlier document again.
        if (!creato)
            nomeCorrente_ = prima;
        if (creato && selettore_) {
            // The chooser stored the new document: it is shown from its record.
            AttesaDocumento attesa(this);
            // The chooser is expected to leave the new document selected; its name is taken from
            // there.
            nomeCorrente_ = selettore_->currentText();
            // The utility documents the chooser has just written whole are
            // shown as they are, not written a second time.
            const QString modello =
                motore_->TrovaDocumento(nomeCorrente_).GetChildContent(QStringLiteral("Modello_Di_Partenza"));
            if (modello != Stampe::UtilRisultati && modello != Stampe::UtilComponenti
                && modello != Stampe::UtilMaterialiBase) {
                inCambio_ = true;
                motore_->MostraDocumento(nomeCorrente_, origine_);
                inCambio_ = false;
            }
        }
    } else if (ScegliNuovoDocumento) {
        scelto = ScegliNuovoDocumento(nome, modello);
    }
    // scelto is set only by the second way, so a document made by the chooser is not created again
    // here.
    if (scelto && !nome.isEmpty()) {
        inCambio_ = true;
        // An empty model name means the empty document, and the shown text gets a blank page
        // before its record is made.
        if (modello.isEmpty() || modello == Stampe::DocumentoVuoto) {
            modello = Stampe::DocumentoVuoto;
            PaginaVuota(origine_);
        }
        // The record has to exist before MostraDocumento can find it under that name.
        motore_->CreaDocumento(nome, modello);
        nomeCorrente_ = nome;
        motore_->MostraDocumento(nome, origine_);
        inCambio_ = false;
    }
    // Other tabs, and a selector without documents, stay locked.
    origine_.SetEditMode(schede_->currentIndex() == SchedaStampa::Modifica && !VociSelettore().isEmpty() ? 0 : 2);
    if (selettore_) {
        // Where there is a selector it has the last word on the current name.
        nomeCorrente_ = selettore_->currentText();
        selettore_->setToolTip(nomeCorrente_);
    }
    mostraVista(schede_->currentIndex());
    AggiornaStatoComandi();
}

void frmStampePersonalizzate::eliminaDocumento()
{
    const QString nome = selettore_ ? selettore_->currentText() : QString();
    if (!nome.isEmpty()) {
        const QString domanda = QStringLiteral("Continuando verrà eliminato dal progetto il documento:"
                                               "<LineBreak/><LineBreak/><Bold>")
                                + nome + QStringLiteral("</Bold>.<LineBreak/><LineBreak/>Si desidera proseguire?");
        // Without a way to ask, nothing is deleted.
        if (Conferma && Conferma(domanda)) {
            AttesaDocumento attesa(this);
            // If the engine does not delete the document, selector, zones and text are left as
            // they are.
            if (motore_->EliminaDocumento(nome)) {
                QStringList voci = VociSelettore();
                voci.removeOne(nome);
                // This leaves no entry selected, so the current name read below is empty and later
                // edits are not credited to the deleted document.
                ImpostaVociSelettore(voci);
                origine_.SetEditMode(2);
                ImpostaVociZone({});
                // The engine may have disabled tabs for the deleted document; the next one starts
                // with all three.
                for (int s = 0; s < 3; ++s)
                    schede_->setTabEnabled(s, true);
                selettore_->setToolTip(QString());
                inCambio_ = true;
                motore_->MostraDocumento(QString(), origine_);
                inCambio_ = false;
            }
        }
    }
    // Read again after a refusal too, when the selector still shows the same document.
    nomeCorrente_ = selettore_ ? selettore_->currentText() : QString();
    mostraVista(schede_->currentIndex());
    AggiornaStatoComandi();
}

void frmStampePersonalizzate::aggiorna()
{
    AttesaDocumento attesa(this);
    const QString modello = motore_->TrovaDocumento(nomeCorrente_).GetChildContent(QStringLiteral("Modello_Di_Partenza"));
    inCambio_ = true;
    // The components list is rebuilt in place, and the user materials are loaded from their model
    // and merged in the work document. The other utility documents are not rebuilt here, and
    // ordinary documents are merged again.
    if (mStampePersonalizzate::DocumentoUtilita(modello)) {
        if (modello == Stampe::UtilComponenti) {
            motore_->CreaDocumentoComponenti(origine_, true, true, false, false);
        } else if (modello == Stampe::UtilMaterialiUtente) {
            motore_->CaricaModello(appoggio_, contesto_.CartellaModelli, modello);
            QString nome;
            motore_->CompilaCampi(appoggio_, true, nome, false);
            motore_->CopiaDocumento(appoggio_, origine_, true, false);
        }
    } else {
        // rifondi puts inCambio_ back to the value it found, here true, so the mark lasts until it
        // is cleared below.
        rifondi(true);
    }
    inCambio_ = false;
    mostraVista(schede_->currentIndex());
}

void frmStampePersonalizzate::trova(bool avanti)
{
    // The text was remembered by command 720, so a repeated search in either direction needs no
    // parameter.
    const QString testo = parametroTrova_;
    editor_->setFocus();
    if (!TrovaTesto(origine_, testo, avanti))
        avviso(QStringLiteral("Impossibile trovare il testo di ricerca"));
}

void frmStampePersonalizzate::attivaParte(int parte)
{
    origine_.SetHeaderFooterSelect(Parte::Principale);
    // A part still missing is switched on, given font size 10 and opened for editing. One already
    // there is only opened, or closed when it is the one being edited, so a second press returns
    // to the main text.
    if (!(origine_.HeaderFooter() & parte)) {
        // Adds the part to those present: switching on the footer keeps an existing header.
        origine_.SetHeaderFooter(origine_.HeaderFooter() | parte);
        origine_.SetHeaderFooterSelect(parte);
        origine_.SetSelectionStart(0);
        origine_.SetSelectionFontSize(10);
        // Back to the main part before the new one is opened, as at the start of the method.
        origine_.SetHeaderFooterSelect(Parte::Principale);
        origine_.SetHeaderFooterActive(parte);
    } else {
        origine_.SetHeaderFooterActive(origine_.HeaderFooterActive() == parte ? Parte::ModificaPrincipale : parte);
    }
    editor_->AggiornaVista();
}

void frmStampePersonalizzate::inserisciTabella()
{
    int righe = 0, colonne = 0;
    // False means the dialog gave no size, and no table is inserted.
    if (!frmInserisciTabella::GetDimensioniTabella(righe, colonne, contesto_.Messaggi(), this))
        return;
    // The table gets an identifier not yet used in this document, searched from 1 upwards, because
    // tables are addressed by it.
    origine_.TableInsert(righe, colonne, AllaPosizione, IdTabellaLibero(origine_, 1));
}

void frmStampePersonalizzate::proprietaTabella()
{
    const int t = origine_.TableAtCaret();
    // A caret outside a table gives 0, and there is nothing to show properties of.
    if (t == 0)
        return;
    frmProprietaTabella dialogo(origine_, t, this);
    dialogo.exec();
}

// Returns false, changing nothing, for an empty code, a locked text, or a replacement with no
// field to replace.
bool frmStampePersonalizzate::InserisciCampo(const QString& codice, bool sostituisci)
{
    if (codice.isEmpty() || origine_.EditMode() != 0)
        return false;
    int campo = 0;
    if (sostituisci) {
        // A field picked in the editor goes before the one at the document's current position.
        campo = editor_->CampoSelezionato() != 0 ? editor_->CampoSelezionato() : origine_.CurrentFieldId();
        if (campo == 0)
            return false;
    }
    // campo is still 0 for a plain insertion, which tells the helper that no field is to be
    // replaced.
    const bool fatto = InserisciCampoUnione(origine_, codice, campo);
    editor_->SeguiCursore();
    return fatto;
}

void frmStampePersonalizzate::ImpostaRighelli()
{
    // The frame takes the editor in, so the stack holds the frame and not the editor itself.
    righelli_ = new CorniceRighelli(editor_, pila_);
    righelli_->Orizzontale()->setObjectName(QStringLiteral("TXRulerOModifica"));
    righelli_->Verticale()->setObjectName(QStringLiteral("TXRulerVModifica"));
}

RighelloTesto* frmStampePersonalizzate::TXRulerOModifica() const
{
    return righelli_->Orizzontale();
}

RighelloTesto* frmStampePersonalizzate::TXRulerVModifica() const
{
    return righelli_->Verticale();
}

void frmStampePersonalizzate::EseguiComando(int id, const QVariant& parametro)
{
    TextControl& c = origine_;
    // Cases that end in break reach the refresh of the command states at the bottom. Those that
    // return skip it: 700, 701 and 702 have already done it in their own methods.
    switch (id) {
    case 700:
        scegliDocumento(parametro.isValid() ? parametro.toString() : (selettore_ ? selettore_->currentText() : QString()));
        return;
    case 701: nuovoDocumento(); return;
    case 702: eliminaDocumento(); return;
    case 1402:
        // No documents, nothing to store.
        if (VociSelettore().isEmpty())
            return;
        if (SalvaDocumento)
            SalvaDocumento();
        else
            motore_->SalvaDocumentoCorrente(nomeCorrente_);
        return;
    case 723:
    case 724: {
        const QString modello = motore_->TrovaDocumento(nomeCorrente_).GetChildContent(QStringLiteral("Modello_Di_Partenza"));
        // A utility document is recognised by its model, as its name may differ; any other is
        // passed by name. The flag tells 724 from 723.
        const int azione = AzioneStampa(mStampePersonalizzate::DocumentoUtilita(modello) ? modello : nomeCorrente_,
                                        id == 724);
        // A merged document and the results and indicators reports carry
        // figures: never those of other data without the user's word. The
        // components and materials lists carry none.
        if (azione <= 5 && RisultatiPronti) {
            // Codes 0 to 5 pass this check and stop on a no; 6 to 9 go straight on.
            if (!RisultatiPronti())
                return;
            // A calculation run now with the pane hidden left the shown
            // document to be merged again.
            if (aggiorna_)
                AggiornaScheda();
        }
        if (StampaEsporta) {
            StampaEsporta(azione);
        } else {
            frmStampaEsporta dialogo(*this, progetto_, this);
            dialogo.SetupFormPrintExport(azione);
        }
        return;
    }
    case 735: aggiorna(); return;
    case 805:
        editor_->setFocus();
        c.SetSelectionStart(0);
        // Selects the whole text of the current part, from 0 for its full length.
        c.SetSelectionLength(static_cast<int>(c.Text().size()));
        break;
    case 800:
    case 801:
    case 802: {
        // A suspended editor has to be woken before one of its views is used.
        editor_->Sospendi(false);
        // The editor numbers the main text 0, while the document has its own value for editing it,
        // so the two are translated here.
        QTextEdit* vista = editor_->Vista(c.HeaderFooterActive() == Parte::ModificaPrincipale ? 0 : c.HeaderFooterActive());
        if (!vista)
            return;
        if (id == 800)
            vista->cut();
        else if (id == 801)
            vista->copy();
        else
            vista->paste();
        if (id == 802) {
            // The paste is settled first; on Origine the pasted fields are then filled with codes,
            // not values, to match the others on that tab.
            ElaboraEventi();
            if (schede_->currentIndex() == SchedaStampa::Origine) {
                QString nome;
                inCambio_ = true;
                motore_->CompilaCampi(c, false, nome, false);
                inCambio_ = false;
            }
        }
        break;
    }
    case 729: c.Undo(); break;
    case 730: c.Redo(); break;
    case 707:
        if (!parametro.toString().isEmpty())
            c.SetSelectionFontName(parametro.toString());
        break;
    case 708: {
        // Text that is not a whole number, zero and negative sizes are ignored without a message.
        bool ok = false;
        int punti = parametro.toString().toInt(&ok);
        if (!ok || punti <= 0)
            return;
        // A request for 250 is applied as 200, and the box is corrected so that it does not show a
        // size not in use.
        if (punti > 200) {
            punti = 200;
            if (MostraTestoCombo)
                MostraTestoCombo(708, QStringLiteral("200"));
        }
        c.SetSelectionFontSize(punti);
        break;
    }
    case 819: attivaParte(Parte::Intestazione); break;
    case 820: attivaParte(Parte::PiePagina); break;
    case 824:
    case 825:
        if (BlocchiTesto)
            BlocchiTesto(id == 824);
        return;
    case 807: inserisciTabella(); break;
    case 808: proprietaTabella(); break;
    case 720:
    case 731:
    case 732:
        // Only 720 brings a new text; 731 and 732 reuse it, and 731 alone searches backwards.
        if (parametro.isValid() && id == 720)
            parametroTrova_ = parametro.toString();
        trova(id != 731);
        break;
    case 736: {
        // Kept between 10 and 400: 5 becomes 10 and 900 becomes 400. Text that is not a number
        // reads as 0 and so gives 10.
        const int zoom = std::clamp(parametro.toInt(), 10, 400);
        c.SetZoomFactor(zoom);
        editor_->AggiornaVista();
        if (MostraZoom)
            MostraZoom(QString::number(zoom) + QStringLiteral(" %"));
        break;
    }
    // Merges the document for the zone named in the parameter, by way of the work document as
    // rifondi does, but with the name handed to the merge.
    case 722: {
        AttesaDocumento attesa(this);
        if (listaZone_)
            listaZone_->setToolTip(parametro.toString());
        // Files left from the zone shown before go first, ahead of the new merge.
        fileTemporanei_.EliminaFile();
        inCambio_ = true;
        motore_->CopiaDocumento(c, appoggio_, true, false);
        QString nome = parametro.toString();
        motore_->CompilaCampi(appoggio_, true, nome, false);
        motore_->CopiaDocumento(appoggio_, c, true, false);
        inCambio_ = false;
        mostraVista(schede_->currentIndex());
        break;
    }
    case 704:
    case 755:
        if (ScegliCampo)
            ScegliCampo(false);
        break;
    case 706:
    case 757:
        if (ScegliCampo)
            ScegliCampo(true);
        break;
    case 705:
    case 756:
        // Needs a current field with the caret still inside it and a yes from the user; without a
        // way to ask, the field stays.
        if (c.CurrentFieldId() != 0 && c.FieldAtCaret() == c.CurrentFieldId() && Conferma
            && Conferma(QStringLiteral("Eliminare il codice di campo selezionato?")))
            c.DeleteCurrentField();
        break;
    default:
        // The remaining text commands are handled by the shared helper; false means it did not act
        // on this one, so there is no state to refresh.
        if (!ApplicaComandoTesto(c, id))
            return;
        break;
    }
    AggiornaStatoComandi();
}

} // namespace brx::report
