/*
 * Runs the window where custom print models are chosen, created, edited, saved and deleted, with
 * one document, tc_, under a ribbon and above a message dock. Ribbon and context-menu commands
 * both go to EseguiComandoModelli, which acts on the document and usually ends by matching the
 * buttons to it through AggiornaStatoComandi. The model combo shows the chosen name, while
 * nomeCorrente_ tells whose text is loaded, so the two differ during a change of model. The flag
 * caricamento_ keeps loads from counting as edits, modificato_ decides whether to ask about
 * saving, and nonLetto_ stops an unreadable model from being overwritten.
 */
#include "shell/ui/frm_modelli_editor.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "reports/comandi_stampe.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/stampe/frm_inserisci_tabella.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_proprieta_tabella.h"
#include "reports/ui/stampe/frm_salva_documento.h"
#include "reports/ui/stampe/menu_contestuale_stampe.h"
#include "shell/comandi_modelli.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>

#include <algorithm>
#include <utility>

using namespace brx::report;

PannelloMessaggiModelli::PannelloMessaggiModelli(QWidget* genitore)
    : QDockWidget(QStringLiteral("Messaggi"), genitore)
{
    setObjectName(QStringLiteral("PannelloMessaggiModelli"));
    // DockWidgetClosable is left out, so the user can move or float the panel but gets no button
    // to close it.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    elenco_ = new frmMSG(this);
    setWidget(elenco_);
    // The list only asks for its messages to be cleared; the panel carries it out, through the
    // same method the window calls.
    connect(elenco_, &frmMSG::EliminaMessaggiRichiesto, this, [this] { ClearReportlist(); });
}

void PannelloMessaggiModelli::Messaggio(const QString& testo, qint16 tipo)
{
    elenco_->Messaggio(testo, tipo);
}

void PannelloMessaggiModelli::ClearReportlist()
{
    elenco_->ClearReportlist();
}

// The order matters: the ribbon exists before anything can call AggiornaStatoComandi, which reads
// it, and the document signals are connected only after the page and edit mode are set, so this
// first setup does not run the handlers.
frmModelliEditor::frmModelliEditor(mStampePersonalizzate& motore, QObject* custode, QWidget* genitore)
    : QMainWindow(genitore, Qt::Window), motore_(&motore), custode_(custode)
{
    setObjectName(mPagine::ModelliEditor);
    // Closing only hides the window, so the same object can be shown again by
    // SetupFormModelliEditor.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1100, 760);

    ribbon_ = new BarraMultifunzione(mComandiModelli::Tabella(), this);
    setMenuWidget(ribbon_);
    connect(ribbon_, &BarraMultifunzione::Comando, this,
            [this](int id, const QVariant& v) { EseguiComandoModelli(id, v); });

    // The editing area: the rulers go in the first row and column.
    auto* crnMain = new QWidget(this);
    crnMain->setObjectName(QStringLiteral("crnMain"));
    area_ = new QGridLayout(crnMain);
    area_->setContentsMargins(0, 0, 0, 0);
    area_->setSpacing(0);
    editor_ = new EditorTestoRicco(tc_, crnMain);
    editor_->setObjectName(QStringLiteral("TC_Modelli"));
    area_->addWidget(editor_, 1, 1);
    setCentralWidget(crnMain);

    messaggi_ = new PannelloMessaggiModelli(this);
    addDockWidget(Qt::BottomDockWidgetArea, messaggi_);
    resizeDocks({messaggi_}, {110}, Qt::Vertical);
    statusBar()->showMessage(QString());

    float s = 0, d = 0, a = 0, b = 0;
    ModuloB::ImpostaPaginaA4(tc_, s, d, a, b, true);
    // Mode 2 is the state with no model open; mode 0 is set once a model can be edited.
    tc_.SetEditMode(2);

    // Text changes raised while caricamento_ is set come from the program, so they refresh the
    // buttons without marking the model as modified.
    connect(&tc_, &DocumentoTestoRicco::TestoCambiato, this, [this] {
        if (!caricamento_)
            modificato_ = true;
        AggiornaStatoComandi();
    });
    connect(&tc_, &DocumentoTestoRicco::CursoreSpostato, this, &frmModelliEditor::AggiornaStatoComandi);
    connect(&tc_, &DocumentoTestoRicco::VistaCambiata, this, &frmModelliEditor::AggiornaStatoComandi);
    // Deleting a whole field by key needs the caret to be inside the current field, and the user's
    // consent. The same test guards command 756.
    connect(&tc_, &DocumentoTestoRicco::TastoPremuto, this, [this](int tasto) {
        if ((tasto == Qt::Key_Delete || tasto == Qt::Key_Backspace) && tc_.CurrentFieldId() != 0
            && tc_.FieldAtCaret() == tc_.CurrentFieldId() && ConfermaEditor(QStringLiteral("Eliminare il codice di campo selezionato?")))
            tc_.DeleteCurrentField();
    });

    menu_ = CreaMenuContestuale(this, [this](int id) { EseguiComandoModelli(id); });
    // Header, main text and footer are separate views, so each needs its own connection. Qt gives
    // the point in viewport coordinates for scroll areas, hence the mapping from the viewport and
    // not from the view.
    for (const int parte : {Parte::Intestazione, Parte::Principale, Parte::PiePagina}) {
        QTextEdit* vista = editor_->Vista(parte);
        vista->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(vista, &QWidget::customContextMenuRequested, this,
                [this, vista](const QPoint& punto) { MostraMenuContestuale(vista->viewport()->mapToGlobal(punto)); });
    }

    // The engine now holds a pointer to this window and a function that captures it; the
    // destructor has to take both back.
    motore_->EditorModelli = this;
    motore_->SetNomeModelloCorrente = [this](const QString& nome) { nomeCorrente_ = nome; };
    if (custode_)
        connect(custode_, &QObject::destroyed, this, [this] {
            // The engine pointer is cleared before close() so that closeEvent asks nothing and
            // does not touch an engine that is going away.
            motore_ = nullptr;
            close();
        });
}

frmModelliEditor::~frmModelliEditor()
{
    // The views go before the document they show (a member, destroyed first otherwise).
    delete takeCentralWidget();
    editor_ = nullptr;
    if (motore_) {
        if (!motore_->ModelloTemp.isEmpty() && QFileInfo(motore_->ModelloTemp).isFile())
            QFile::remove(motore_->ModelloTemp);
        motore_->ModelloTemp.clear();
        // Only this window's own registration is withdrawn; if another editor has taken its place
        // in the engine, that one stays.
        if (motore_->EditorModelli == this) {
            motore_->EditorModelli = nullptr;
            motore_->SetNomeModelloCorrente = {};
        }
    }
}

// Puts the window back to its starting state at each opening, since the object outlives a close:
// list reloaded, no current name, nothing modified, and mode 2 until a model is chosen.
void frmModelliEditor::SetupFormModelliEditor()
{
    ribbon_->SelezionaScheda(0, true);
    if (motore_)
        motore_->CaricaElencoModelliEditor(true);
    tc_.SetEditMode(2);
    nomeCorrente_.clear();
    modificato_ = false;
    setWindowTitle(QStringLiteral("Modelli - Brenso BRX4700 ") + QApplication::applicationVersion());
    AggiornaStatoComandi();
    show();
    raise();
    activateWindow();
}

// A null ruler leaves its cell as it is. The layout makes crnMain the parent of the rulers, so
// they are deleted with the central widget in the destructor.
void frmModelliEditor::ImpostaRighelli(QWidget* orizzontale, QWidget* verticale)
{
    if (orizzontale)
        area_->addWidget(orizzontale, 0, 1);
    if (verticale)
        area_->addWidget(verticale, 1, 0);
}

// Id 750 is both the combo with the model names and the command that arrives when one is picked.
QComboBox* frmModelliEditor::Selettore() const
{
    return ribbon_->Combo(750);
}

QStringList frmModelliEditor::VociModelli() const
{
    QStringList v;
    if (QComboBox* c = Selettore())
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
    return v;
}

// Replaces the entries while keeping the chosen name, not its position: with A, B, C and C chosen,
// dropping A moves the selection from index 2 to 1. If the name is gone, indexOf gives -1 and
// nothing is selected. Signals are blocked so that the refill is not taken for a choice by the
// user.
void frmModelliEditor::ImpostaVociModelli(const QStringList& voci)
{
    QComboBox* c = Selettore();
    const QSignalBlocker blocco(c);
    const QString prima = c->currentText();
    c->clear();
    c->addItems(voci);
    c->setCurrentIndex(voci.indexOf(prima));
}

int frmModelliEditor::ModelloSelezionato() const
{
    return Selettore()->currentIndex();
}

// Moves the selection without the combo signalling it, so no model is loaded here; callers see to
// the document themselves. An index of -1 leaves nothing selected.
void frmModelliEditor::SelezionaModello(int indice)
{
    const QSignalBlocker blocco(Selettore());
    Selettore()->setCurrentIndex(indice);
    AggiornaStatoComandi();
}

bool frmModelliEditor::ConfermaEditor(const QString& testo)
{
    // When set, this function answers in place of the message box and receives the text with its
    // markup.
    if (Conferma)
        return Conferma(testo);
    QString semplice = testo;
    // The box gets plain text: "<Bold>A</Bold><LineBreak/>B" becomes A and B on two lines.
    semplice.replace(QStringLiteral("<LineBreak/>"), QStringLiteral("\n"));
    semplice.remove(QStringLiteral("<Bold>")).remove(QStringLiteral("</Bold>"));
    QMessageBox domanda(QMessageBox::Question, QStringLiteral("BRX 4700"), semplice, QMessageBox::NoButton, this);
    QPushButton* ok = domanda.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    domanda.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    domanda.exec();
    return domanda.clickedButton() == ok;
}

// Callers compare the answer with QMessageBox::Yes, No and Cancel, so a ChiediSalvataggio function
// must return those same values.
int frmModelliEditor::chiedi()
{
    if (ChiediSalvataggio)
        return ChiediSalvataggio();
    return QMessageBox::warning(this, QStringLiteral("BRX4700"), QStringLiteral("Salvare le modifiche al modello corrente?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// Writes the loaded model under its name; the flag is cleared only when the
// file was written, so a failed save is offered again.
bool frmModelliEditor::salvaCorrente()
{
    // An unreadable model counts as not saved, so a caller that was answered Yes stops there and
    // its file is left alone.
    if (!motore_ || nonLetto_)
        return false;
    if (!motore_->SalvaModelloPersonalizzato(tc_, nomeCorrente_, false, false))
        return false;
    modificato_ = false;
    return true;
}

// Loads a model into the document and returns whether it could be read; motore_ must not be null.
// The engine reports a failure by filling illeggibile with the reason, so an empty string means
// success. The outcome stays in nonLetto_, which later blocks saving.
bool frmModelliEditor::caricaTesto(const QString& nome)
{
    caricamento_ = true;
    QString illeggibile;
    motore_->CaricaModello(tc_, motore_->Contesto().CartellaModelliPersonalizzati, nome, &illeggibile);
    caricamento_ = false;
    nonLetto_ = !illeggibile.isEmpty();
    // Both values go into one arg() call, so a "%2" inside a model name is not replaced by the
    // reason.
    if (nonLetto_)
        motore_->Contesto().Messaggi().Messaggio(
            QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: %2 Il modello resta com'è nel suo "
                           "file e non può essere modificato qui.")
                .arg(nome, illeggibile),
            TipoMessaggio::Errore);
    return !nonLetto_;
}

// Expects the combo to show the new name already, while nomeCorrente_ still names the model being
// left. Pending edits are settled first: Cancel or a failed save puts the combo back on the old
// name and loads nothing.
void frmModelliEditor::scegliModello(const QString& nome)
{
    if (!motore_)
        return;
    if (modificato_) {
        const int r = chiedi();
        const bool senzaFile = !QFileInfo::exists(motore_->PercorsoModelloPersonalizzato(nomeCorrente_));
        if (r == QMessageBox::Cancel || (r == QMessageBox::Yes && !salvaCorrente())) {
            // Nothing is lost: the loaded model stays chosen.
            SelezionaModello(VociModelli().indexOf(nomeCorrente_));
            return;
        }
        // A model without a file exists only as a list entry, so discarding its edits removes the
        // entry too. With A, B, N and a move from the unsaved N to B, the list becomes A, B and
        // index 1 is selected.
        if (r == QMessageBox::No && senzaFile) {
            QStringList voci = VociModelli();
            voci.removeOne(nomeCorrente_);
            ImpostaVociModelli(voci);
            SelezionaModello(voci.indexOf(nome));
        }
    }
    nomeCorrente_ = Selettore()->currentText();
    const bool letto = caricaTesto(nomeCorrente_);
    // Editing opens only for a model that was read and has a name; otherwise the document goes to
    // mode 2.
    tc_.SetEditMode(letto && Selettore()->count() > 0 && !Selettore()->currentText().isEmpty() ? 0 : 2);
    modificato_ = false;
    editor_->AggiornaVista();
    AggiornaStatoComandi();
}

// Settles the edits of the open model first, then lets the dialog, or the ScegliModello function
// when set, pick the new one. Cancel or a failed save leaves everything as it was.
void frmModelliEditor::nuovoModello()
{
    if (!motore_)
        return;
    if (modificato_) {
        const int r = chiedi();
        if (r == QMessageBox::Cancel || (r == QMessageBox::Yes && !salvaCorrente()))
            return;
        if (r == QMessageBox::No && !QFileInfo::exists(motore_->PercorsoModelloPersonalizzato(nomeCorrente_))) {
            QStringList voci = VociModelli();
            // Removal by index works here because the combo still shows the model being left,
            // unlike in scegliModello, where it already shows the next one.
            voci.removeAt(ModelloSelezionato());
            ImpostaVociModelli(voci);
            if (!motore_->ModelloTemp.isEmpty())
                QFile::remove(motore_->ModelloTemp);
            SelezionaModello(-1);
            caricamento_ = true;
            tc_.ClearAll();
            caricamento_ = false;
        }
    }
    // The dialog works on the same engine, so the flag stays up for as long as it runs and text it
    // puts in the document is not taken for typing.
    caricamento_ = true;
    if (ScegliModello) {
        ScegliModello();
    } else {
        frmModelli scelta(*motore_, this);
        scelta.SetupForm(true);
    }
    caricamento_ = false;
    if (!Selettore()->currentText().isEmpty()) {
        nonLetto_ = false;
        tc_.SetEditMode(0);
        modificato_ = true;
    } else {
        tc_.SetEditMode(2);
    }
    nomeCorrente_ = Selettore()->currentText();
    editor_->AggiornaVista();
    AggiornaStatoComandi();
}

void frmModelliEditor::eliminaModello()
{
    const QString nome = Selettore()->currentText();
    if (nome.isEmpty() || !motore_)
        return;
    const QString domanda = QStringLiteral("Continuando verrà eliminato il modello:<LineBreak/><LineBreak/><Bold>") + nome
                            + QStringLiteral("</Bold>.<LineBreak/><LineBreak/>Si desidera proseguire?");
    // The list and the document are touched only after the engine reports the deletion; a refusal
    // or a failure leaves both unchanged.
    if (ConfermaEditor(domanda) && motore_->EliminaModelloPersonalizzato(nome)) {
        QStringList voci = VociModelli();
        voci.removeAt(ModelloSelezionato());
        ImpostaVociModelli(voci);
        SelezionaModello(-1);
        tc_.SetEditMode(2);
        caricamento_ = true;
        // The callback is taken out during the load with an empty name and put back afterwards, so
        // that this load cannot change nomeCorrente_.
        const auto nomeEditor = std::exchange(motore_->SetNomeModelloCorrente, {});
        motore_->CaricaModello(tc_, motore_->Contesto().CartellaModelliPersonalizzati, QString());
        motore_->SetNomeModelloCorrente = nomeEditor;
        caricamento_ = false;
        // With the flag cleared, the next choice of a model does not offer to save the deleted
        // one.
        modificato_ = false;
        nonLetto_ = false;
        editor_->AggiornaVista();
    }
    raise();
    AggiornaStatoComandi();
}

void frmModelliEditor::salva()
{
    if (Selettore()->count() == 0 || !motore_)
        return;
    // The empty text shown for a model that could not be read would take
    // the model's place in its file.
    if (nonLetto_ && Selettore()->currentText() == nomeCorrente_) {
        motore_->Contesto().Messaggi().Messaggio(
            QStringLiteral("Il modello \"%1\" non è stato letto: non viene salvato, per non sostituirlo con un "
                           "testo vuoto.")
                .arg(nomeCorrente_),
            TipoMessaggio::Errore);
        return;
    }
    bool salvato = false;
    // Changes the save itself makes to the document must not count as new edits.
    caricamento_ = true;
    if (SalvaModello) {
        salvato = SalvaModello();
    } else {
        frmSalvaDocumento dialogo(*motore_, this);
        dialogo.SetSalvataggioDocumento(true);
        // A save counts only if the dialog has already been accepted when SetSalvataggioDocumento
        // returns, because the result is read straight after.
        salvato = dialogo.result() == QDialog::Accepted;
    }
    caricamento_ = false;
    // A cancelled or failed save keeps the edits marked as unsaved.
    if (salvato)
        modificato_ = false;
    editor_->AggiornaVista();
    AggiornaStatoComandi();
}

// Asks about pending edits only while there is an engine to save them with. Cancel, or Yes with a
// write that fails, ignores the event and keeps the window open; No goes on and drops the edits.
void frmModelliEditor::closeEvent(QCloseEvent* evento)
{
    if (modificato_ && motore_) {
        const int r = chiedi();
        if (r == QMessageBox::Cancel) {
            evento->ignore();
            return;
        }
        if (r == QMessageBox::Yes) {
            const bool conFile = QFileInfo::exists(motore_->PercorsoModelloPersonalizzato(nomeCorrente_));
            if (!conFile && !motore_->ModelloTemp.isEmpty() && QFileInfo(motore_->ModelloTemp).isFile())
                QFile::remove(motore_->ModelloTemp);
            // The model is written under its name in every case; a failed write keeps the window open.
            if (!salvaCorrente()) {
                evento->ignore();
                return;
            }
        }
    }
    if (motore_ && !motore_->ModelloTemp.isEmpty() && QFileInfo(motore_->ModelloTemp).isFile())
        QFile::remove(motore_->ModelloTemp);
    // The window is only hidden, so its state is reset here and the next opening does not ask
    // about this model again.
    modificato_ = false;
    nomeCorrente_.clear();
    messaggi_->ClearReportlist();
    QMainWindow::closeEvent(evento);
}

// Opens a header or footer for editing, creating it the first time. Once it exists the command is
// a toggle: with the header active, asking for it again returns to the main text, while with the
// footer active it moves to the header.
void frmModelliEditor::attivaParte(int parte)
{
    tc_.SetHeaderFooterSelect(Parte::Principale);
    if (!(tc_.HeaderFooter() & parte)) {
        // HeaderFooter() is a set of bits, so the new part is added with an OR to keep the other
        // one.
        tc_.SetHeaderFooter(tc_.HeaderFooter() | parte);
        tc_.SetHeaderFooterSelect(parte);
        tc_.SetSelectionStart(0);
        // The starting size of 10 is set with the new part as the target of the selection calls;
        // the target then returns to the main text before the part is made active.
        tc_.SetSelectionFontSize(10);
        tc_.SetHeaderFooterSelect(Parte::Principale);
        tc_.SetHeaderFooterActive(parte);
    } else {
        tc_.SetHeaderFooterActive(tc_.HeaderFooterActive() == parte ? Parte::ModificaPrincipale : parte);
    }
    editor_->AggiornaVista();
}

// Inserts a merge field, or with sostituisci rewrites the current one. For the code "cliente" the
// text shown is «CLIENTE» and the field data is MERGEFIELD, a tab and cliente, in the case given.
// Returns false, inserting nothing, for an empty code, outside mode 0, without a current field to
// replace, or when the insertion gives id 0.
bool frmModelliEditor::InserisciCampo(const QString& codice, bool sostituisci)
{
    if (codice.isEmpty() || tc_.EditMode() != 0)
        return false;
    const QString testo = QStringLiteral("\u00ab") + codice.toUpper() + QStringLiteral("\u00bb");
    if (sostituisci) {
        if (tc_.CurrentFieldId() == 0)
            return false;
        tc_.SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
        return tc_.SetCurrentFieldText(testo);
    }
    if (tc_.InsertField(testo) == 0)
        return false;
    // These calls take no field id: they act on the current field, which has to be the one just
    // inserted.
    tc_.SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
    tc_.SetFieldKind(TipoCampo::Unione);
    tc_.SetFieldEditable(false);
    return true;
}

// Cases that break out of the switch end with a refresh of the buttons. The model commands return
// at once because their methods do that refresh themselves.
void frmModelliEditor::EseguiComandoModelli(int id, const QVariant& parametro)
{
    TextControl& c = tc_;
    switch (id) {
    case 750: scegliModello(parametro.toString()); return;
    case 751: nuovoModello(); return;
    case 752: eliminaModello(); return;
    case 753: salva(); return;
    case mComandiRibbon::IdEliminaMessaggi: messaggi_->ClearReportlist(); return;
    case 805:
        editor_->setFocus();
        c.SetSelectionStart(0);
        c.SetSelectionLength(static_cast<int>(c.Text().size()));
        break;
    case 800:
    case 801:
    case 802: {
        // While the main text is active the value is ModificaPrincipale, which is replaced by 0 to
        // ask for its view.
        QTextEdit* vista = editor_->Vista(c.HeaderFooterActive() == Parte::ModificaPrincipale ? 0 : c.HeaderFooterActive());
        if (!vista)
            return;
        if (id == 800)
            vista->cut();
        else if (id == 801)
            vista->copy();
        else
            vista->paste();
        // Pending events are handled first, so the button states below are read after the
        // clipboard operation has settled.
        QApplication::processEvents();
        break;
    }
    case 729: c.Undo(); break;
    case 730: c.Redo(); break;
    case 758:
        if (!parametro.toString().isEmpty())
            c.SetSelectionFontName(parametro.toString());
        break;
    case 759: {
        bool ok = false;
        // Text that is not a whole positive number, such as "12,5" or an empty entry, is ignored
        // and the selection keeps its size.
        const int punti = parametro.toString().toInt(&ok);
        if (!ok || punti <= 0)
            return;
        c.SetSelectionFontSize(std::min(punti, 200));
        // Typing 250 applies 200, so the combo is corrected to show the size really in use.
        if (punti > 200)
            if (QComboBox* combo = ribbon_->Combo(759))
                combo->setEditText(QStringLiteral("200"));
        break;
    }
    case 819: attivaParte(Parte::Intestazione); break;
    case 820: attivaParte(Parte::PiePagina); break;
    case 824:
    case 825:
        if (BlocchiTesto)
            BlocchiTesto(id == 824);
        return;
    case 807: {
        int righe = 0, colonne = 0;
        if (motore_ && frmInserisciTabella::GetDimensioniTabella(righe, colonne, *messaggi_, this))
            c.TableInsert(righe, colonne, AllaPosizione, IdTabellaLibero(c, 1));
        break;
    }
    case 808:
        // Table id 0 means the caret is outside any table, and then no dialog opens.
        if (const int t = c.TableAtCaret()) {
            frmProprietaTabella dialogo(c, t, this);
            dialogo.exec();
        }
        break;
    case 771:
    case 733:
    case 734:
        // Command 771 brings a new search text; 733 and 734 reuse the last one. Only 733 passes
        // false to TrovaTesto, so 771 searches the same way as 734.
        if (id == 771 && parametro.isValid())
            trova_ = parametro.toString();
        // ConfermaEditor serves as a plain notice here, and its answer is not used.
        if (!trova_.isEmpty() && !TrovaTesto(c, trova_, id != 733))
            ConfermaEditor(QStringLiteral("Impossibile trovare il testo di ricerca"));
        break;
    case 773: {
        // Out-of-range values are brought to the nearest limit: 500 becomes 400, and a missing or
        // non-numeric parameter, read as 0, becomes 10. The label then shows the value applied.
        const int zoom = std::clamp(parametro.toInt(), 10, 400);
        c.SetZoomFactor(zoom);
        editor_->AggiornaVista();
        if (QAction* etichetta = ribbon_->Azione(774))
            etichetta->setText(QString::number(zoom) + QStringLiteral(" %"));
        break;
    }
    case 755:
        if (ScegliCampo)
            ScegliCampo(false);
        break;
    case 757:
        if (ScegliCampo)
            ScegliCampo(true);
        QApplication::processEvents();
        break;
    case 756:
        if (c.CurrentFieldId() != 0 && c.FieldAtCaret() == c.CurrentFieldId()
            && ConfermaEditor(QStringLiteral("Eliminare il codice di campo selezionato?")))
            c.DeleteCurrentField();
        QApplication::processEvents();
        raise();
        break;
    default:
        // The formats and table commands are the twins' own.
        if (!ApplicaComandoTesto(c, mComandiModelli::Gemello(id)))
            return;
        break;
    }
    AggiornaStatoComandi();
}

void frmModelliEditor::PreparaMenuContestuale()
{
    const bool m = Selettore() && !Selettore()->currentText().isEmpty();
    const QClipboard* appunti = QApplication::clipboard();
    // The editor always shows the codes: the field sub-menu is always there.
    brx::report::PreparaMenuContestuale(menu_, LeggiStatoDocumento(tc_, m, appunti && !appunti->text().isEmpty()),
                                        true);
}

void frmModelliEditor::MostraMenuContestuale(const QPoint& dove)
{
    // Only while a model is open.
    if (tc_.EditMode() != 0)
        return;
    raise();
    // Prepared just before showing, so the entries reflect the caret, the selection and the
    // clipboard of this moment.
    PreparaMenuContestuale();
    menu_->exec(dove);
}

// Runs at each text change, caret move and view change, so it only reads the document and adjusts
// the ribbon. Each state field is optional: one left unset keeps the action as it is.
void frmModelliEditor::AggiornaStatoComandi()
{
    const bool m = Selettore() && !Selettore()->currentText().isEmpty();
    const QClipboard* appunti = QApplication::clipboard();
    const StatoDocumentoStampe s = LeggiStatoDocumento(tc_, m, appunti && !appunti->text().isEmpty());
    for (const DefinizioneComando& d : mComandiModelli::Tabella().comandi) {
        QAction* azione = ribbon_->Azione(d.id);
        if (!azione)
            continue;
        StatoControlloStampe stato;
        switch (d.id) {
        // These stay as they are whatever the document state, so a model can be chosen or created
        // even with none open.
        case 750: case 751: case 752: case 825: case 773: case 774:
            continue;
        case 753: case 729: case 730: case 805: case 824:
            stato.abilitato = s.modificabile;
            break;
        case 758: case 759: case 771: case 733: case 734:
            stato.abilitato = m;
            break;
        default:
            // The remaining commands follow the rules of their print counterparts, found through
            // the same Gemello mapping used to run them.
            stato = StatoComandoStampe(mComandiModelli::Gemello(d.id), s);
            break;
        }
        if (stato.abilitato)
            azione->setEnabled(*stato.abilitato);
        if (stato.visibile)
            azione->setVisible(*stato.visibile);
        if (stato.premuto) {
            // A QAction shows a checked state only if it is checkable, so this comes first.
            azione->setCheckable(true);
            azione->setChecked(*stato.premuto);
        }
    }
    // A combo with the focus is skipped, or a refresh would overwrite what the user is typing in
    // it. The size combo follows the same rule and also keeps its text when the selection gives no
    // positive size.
    if (QComboBox* font = ribbon_->Combo(758); font && !font->hasFocus() && m)
        font->setEditText(tc_.SelectionFontName());
    if (QComboBox* dim = ribbon_->Combo(759); dim && !dim->hasFocus() && m && tc_.SelectionFontSize() > 0)
        dim->setEditText(QString::number(tc_.SelectionFontSize()));
}
