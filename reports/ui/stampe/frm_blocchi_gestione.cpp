/*
 * Lists the stored text blocks with a preview, and either manages them (new, modify, duplicate,
 * delete) or inserts the chosen one into a target document. Prepara picks the mode, shows the
 * matching buttons and fills the list; each selection then loads its block into the preview. The
 * raw bytes of the last block loaded are kept in contenuto_, and Inserisci uses these rather than
 * the preview. Each management command ends by reading the list again, which also brings preview,
 * bytes and buttons back in step with the selection.
 */
#include "reports/ui/stampe/frm_blocchi_gestione.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "reports/blocchi_testo.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/stampe/frm_blocchi_editor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brx::report {

frmBlocchiGestione::frmBlocchiGestione(ContestoApplicazione& contesto, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), contesto_(contesto)
{
    setObjectName(QStringLiteral("frmBlocchiGestione"));
    setWindowTitle(QStringLiteral("Blocchi di testo"));
    setModal(true);
    resize(860, 600);

    auto* l = new QVBoxLayout(this);
    gbGestione_ = new QGroupBox(QStringLiteral("Gestione blocchi"), this);
    gbGestione_->setObjectName(QStringLiteral("gbGestione"));
    auto* lg = new QVBoxLayout(gbGestione_);
    auto* riga = new QHBoxLayout;
    lista_ = new QListWidget(gbGestione_);
    lista_->setObjectName(QStringLiteral("ListaBlocchi"));
    lista_->setMaximumWidth(260);
    riga->addWidget(lista_);
    auto* gbAnteprima = new QGroupBox(QStringLiteral("Anteprima"), gbGestione_);
    gbAnteprima->setObjectName(QStringLiteral("gbAnteprima"));
    auto* la = new QVBoxLayout(gbAnteprima);
    vistaAnteprima_ = new EditorTestoRicco(anteprima_, gbAnteprima);
    vistaAnteprima_->setObjectName(QStringLiteral("TC"));
    la->addWidget(vistaAnteprima_);
    riga->addWidget(gbAnteprima, 1);
    lg->addLayout(riga, 1);

    // The object name given here is the key by which Pulsante and abilita find the button later,
    // so the two must be changed together.
    const auto pulsante = [](QWidget* genitore, QHBoxLayout* lay, const char* nome, const QString& testo) {
        auto* p = new QPushButton(testo, genitore);
        p->setObjectName(QString::fromLatin1(nome));
        p->setAutoDefault(false);
        lay->addWidget(p);
        return p;
    };
    // This row and the one for inserting are both built here; Prepara shows one and hides the
    // other.
    crnNuovo_ = new QWidget(gbGestione_);
    crnNuovo_->setObjectName(QStringLiteral("crnNuovo"));
    auto* ln = new QHBoxLayout(crnNuovo_);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addStretch(1);
    QPushButton* nuovo = pulsante(crnNuovo_, ln, "btnNuovo", QStringLiteral("&Nuovo..."));
    QPushButton* modifica = pulsante(crnNuovo_, ln, "btnModifica", QStringLiteral("&Modifica..."));
    QPushButton* duplica = pulsante(crnNuovo_, ln, "btnDuplica", QStringLiteral("&Duplica..."));
    QPushButton* elimina = pulsante(crnNuovo_, ln, "btnElimina", QStringLiteral("&Elimina"));
    lg->addWidget(crnNuovo_);
    l->addWidget(gbGestione_, 1);

    crnInserisci_ = new QWidget(this);
    crnInserisci_->setObjectName(QStringLiteral("crnInserisci"));
    auto* li = new QHBoxLayout(crnInserisci_);
    li->setContentsMargins(0, 0, 0, 0);
    li->addStretch(1);
    QPushButton* inserisci = pulsante(crnInserisci_, li, "btnInserisci", QStringLiteral("&Inserisci"));
    QPushButton* annulla = pulsante(crnInserisci_, li, "btnAnnulla", QStringLiteral("&Annulla"));
    l->addWidget(crnInserisci_);
    auto* lc = new QHBoxLayout;
    lc->addStretch(1);
    btnChiudi_ = pulsante(this, lc, "btnChiudi", QStringLiteral("&Chiudi"));
    l->addLayout(lc);

    connect(nuovo, &QPushButton::clicked, this, &frmBlocchiGestione::Nuovo);
    // The name is read at the click, not when the connection is made, so it is the block selected
    // at that moment.
    connect(modifica, &QPushButton::clicked, this, [this] { ModificaBlocco(NomeSelezionato()); });
    connect(duplica, &QPushButton::clicked, this, [this] { DuplicaBlocco(NomeSelezionato()); });
    connect(elimina, &QPushButton::clicked, this, [this] { EliminaBlocco(NomeSelezionato()); });
    connect(inserisci, &QPushButton::clicked, this, &frmBlocchiGestione::Inserisci);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnChiudi_, &QPushButton::clicked, this, &QDialog::reject);
    connect(lista_, &QListWidget::currentRowChanged, this, &frmBlocchiGestione::selezione);
}

frmBlocchiGestione::~frmBlocchiGestione()
{
    // The preview goes before the document it shows.
    delete vistaAnteprima_;
}

QPushButton* frmBlocchiGestione::Pulsante(const QString& nome) const
{
    // Null when no child button has this name.
    return findChild<QPushButton*>(nome);
}

// Empty when the list has no current entry; selezione and EliminaBlocco take that as nothing to
// do.
QString frmBlocchiGestione::NomeSelezionato() const
{
    const QListWidgetItem* voce = lista_->currentItem();
    return voce ? voce->text() : QString();
}

// Everything SetupForm does short of running the dialog. The page and its zoom are set before the
// view is refreshed, and the list comes last because filling it already loads the first block into
// the preview.
void frmBlocchiGestione::Prepara(bool inserimento, EditorTestoRicco* destinazione)
{
    float s = 0, d = 0, a = 0, b = 0;
    ModuloB::ImpostaPaginaA4(anteprima_, s, d, a, b, false);
    anteprima_.SetZoomFactor(90);
    vistaAnteprima_->AggiornaVista();
    destinazione_ = destinazione;
    crnNuovo_->setVisible(!inserimento);
    btnChiudi_->setVisible(!inserimento);
    crnInserisci_->setVisible(inserimento);
    CaricaListaBlocchi();
}

void frmBlocchiGestione::SetupForm(bool inserimento, EditorTestoRicco* destinazione)
{
    Prepara(inserimento, destinazione);
    exec();
}

// These are the buttons that act on the selected block; a new block can be made even with an empty
// list.
void frmBlocchiGestione::abilita(bool si)
{
    for (const char* nome : {"btnModifica", "btnElimina", "btnInserisci", "btnDuplica"})
        Pulsante(QString::fromLatin1(nome))->setEnabled(si);
}

void frmBlocchiGestione::CaricaListaBlocchi()
{
    // Names that differ only in letter case compare as equal, and the stable sort keeps them in
    // the order they were read.
    QStringList nomi = mBlocchiTesto::CaricaBlocchi(contesto_);
    // Ascending by name, letter case ignored, whatever the file's order.
    std::stable_sort(nomi.begin(), nomi.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    {
        // Keeps clear and addItems from calling selezione while the list is half filled.
        const QSignalBlocker blocco(lista_);
        lista_->clear();
        lista_->addItems(nomi);
    }
    if (lista_->count() > 0) {
        lista_->setCurrentRow(0);
        // setCurrentRow signals only if the row changes; this direct call loads the preview in
        // either case.
        selezione();
    } else {
        abilita(false);
        // Without this the bytes of a block deleted a moment ago could still be inserted.
        contenuto_.clear();
        anteprima_.SetHeaderFooterSelect(Parte::Principale);
        anteprima_.SetText(QString());
    }
}

// Runs on each change of row and after each refill of the list.
void frmBlocchiGestione::selezione()
{
    const QString nome = NomeSelezionato();
    if (nome.isEmpty()) {
        abilita(false);
        return;
    }
    CaricaBlocco(nome, anteprima_);
    abilita(true);
}

// Empties the control and contenuto_ first, so a block that cannot be read leaves both empty and
// gives false. The control is the preview or the document of an editor; in the second case
// contenuto_ holds the edited block until the list is read again.
bool frmBlocchiGestione::CaricaBlocco(const QString& nome, TextControl& controllo)
{
    contenuto_.clear();
    // The edit mode is noted before the load and set again after it, so the control ends in the
    // mode it had.
    const int modo = controllo.EditMode();
    controllo.SetHeaderFooterSelect(Parte::Principale);
    controllo.SetText(QString());
    QByteArray byte;
    if (!mBlocchiTesto::LeggiBlocco(contesto_.DocBlocchi, nome, byte))
        return false;
    contenuto_ = byte;
    const bool letto = controllo.LoadFromBytes(byte, FormatoTesto::Rtf, false);
    controllo.SetEditMode(modo);
    return letto;
}

// EseguiEditor, when set, takes the place of the modal loop, so the editor can be driven without
// exec. How the editor was closed is not passed back: the callers read the list again in either
// case.
void frmBlocchiGestione::eseguiEditor(frmBlocchiEditor& editor)
{
    editor.Dialogo = Dialogo;
    if (EseguiEditor)
        EseguiEditor(editor);
    else
        editor.exec();
}

void frmBlocchiGestione::Nuovo()
{
    frmBlocchiEditor editor(contesto_, this);
    editor.SetupForm(0, QString());
    eseguiEditor(editor);
    CaricaListaBlocchi();
}

void frmBlocchiGestione::ModificaBlocco(const QString& nome)
{
    // SetupForm sets the mode and the former name, then the text is loaded, all before the editor
    // runs.
    frmBlocchiEditor editor(contesto_, this);
    editor.SetupForm(1, nome);
    CaricaBlocco(nome, editor.TC());
    eseguiEditor(editor);
    // Reading the list again selects row 0, so the row is noted first and then restored by
    // position, provided the list still reaches that far.
    const int riga = lista_->currentRow();
    CaricaListaBlocchi();
    if (riga >= 0 && riga < lista_->count())
        lista_->setCurrentRow(riga);
}

void frmBlocchiGestione::DuplicaBlocco(const QString& nome)
{
    frmBlocchiEditor editor(contesto_, this);
    // The copy takes the text of the block but not its name, which starts blank in this mode.
    editor.SetupForm(2, nome);
    CaricaBlocco(nome, editor.TC());
    eseguiEditor(editor);
    CaricaListaBlocchi();
}

void frmBlocchiGestione::EliminaBlocco(const QString& nome)
{
    if (nome.isEmpty())
        return;
    // Only an answer of 100 goes on; with any other the block stays and the list is not read
    // again.
    if (ModuloB::MostraDialogoConferma(contesto_,
                                       QStringLiteral("Il blocco verrà eliminato definitivamente! Continuare?"), 100,
                                       true, 1, Dialogo)
        != 100)
        return;
    mBlocchiTesto::EliminaBlocco(contesto_, nome);
    CaricaListaBlocchi();
}

void frmBlocchiGestione::Inserisci()
{
    // Nothing goes into a read-only document, nor an empty block.
    if (destinazione_ && !contenuto_.isEmpty() && destinazione_->Documento().EditMode() == 0)
        destinazione_->Documento().LoadFromBytes(contenuto_, FormatoTesto::Rtf, true);
    // The dialog closes as accepted even when nothing was inserted.
    accept();
}

// Enter moves to the next control instead of pressing a button, as in the block editor.
void frmBlocchiGestione::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brx::report
