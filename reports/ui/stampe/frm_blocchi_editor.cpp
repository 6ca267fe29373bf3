/*
 * A modal dialog that edits one text block: a formatted document with its bar and rulers, and a
 * name. The caller opens it in three steps: SetupForm sets the mode and the name, the text is
 * loaded through TC() when there is one, then the dialog runs. The mode and the former name kept
 * by SetupForm go into both the name check and the save. The name is checked when the user leaves
 * its box and again on OK, and the dialog is accepted only after the save succeeds.
 */
#include "reports/ui/stampe/frm_blocchi_editor.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "reports/blocchi_testo.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/barra_formato.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/righello_testo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brx::report {

frmBlocchiEditor::frmBlocchiEditor(ContestoApplicazione& contesto, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), contesto_(contesto)
{
    setObjectName(QStringLiteral("frmBlocchiEditor"));
    setModal(true);
    resize(900, 640);
    float s = 0, d = 0, a = 0, b = 0;
    // The page is set up before the bar and the editor are built on the same document.
    ModuloB::ImpostaPaginaA4(testo_, s, d, a, b, true);

    auto* l = new QVBoxLayout(this);
    auto* gbNuovo = new QGroupBox(this);
    gbNuovo->setObjectName(QStringLiteral("gbNuovo"));
    auto* ln = new QVBoxLayout(gbNuovo);
    auto* gbTC = new QGroupBox(gbNuovo);
    gbTC->setObjectName(QStringLiteral("gbTC"));
    auto* lt = new QVBoxLayout(gbTC);
    lt->setSpacing(0);
    barra_ = new BarraFormato(testo_, gbTC);
    lt->addWidget(barra_);
    editor_ = new EditorTestoRicco(testo_);
    editor_->setObjectName(QStringLiteral("TC"));
    cornice_ = new CorniceRighelli(editor_, gbTC);
    lt->addWidget(cornice_, 1);
    ln->addWidget(gbTC, 1);
    auto* crnNome = new QHBoxLayout;
    crnNome->addWidget(new QLabel(QStringLiteral("Nome blocco:"), gbNuovo));
    txtNome_ = new QLineEdit(gbNuovo);
    txtNome_->setObjectName(QStringLiteral("txtNomeBlocco"));
    crnNome->addWidget(txtNome_, 1);
    ln->addLayout(crnNome);
    l->addWidget(gbNuovo, 1);

    auto* crnOK = new QHBoxLayout;
    crnOK->addStretch(1);
    btnOk_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    btnAnnulla_->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton* p : {btnOk_, btnAnnulla_}) {
        // With autoDefault on, Enter on a focused button would press it; off, the key reaches
        // keyPressEvent and moves the focus on.
        p->setAutoDefault(false);
        crnOK->addWidget(p);
    }
    l->addLayout(crnOK);

    connect(btnOk_, &QPushButton::clicked, this, &frmBlocchiEditor::Conferma);
    connect(btnAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
    txtNome_->installEventFilter(this);
}

frmBlocchiEditor::~frmBlocchiEditor()
{
    // The views go before the document they show.
    delete cornice_;
}

// Sets the title, the mode and the names only; the text is up to the caller. Duplicate counts as
// new and ignores the name given, so the user has to type one.
void frmBlocchiEditor::SetupForm(int azione, const QString& nome)
{
    precedente_.clear();
    switch (azione) {
    case 0:
        setWindowTitle(QStringLiteral("Inserisci nuovo blocco"));
        nuovo_ = true;
        txtNome_->clear();
        break;
    case 1:
        setWindowTitle(QStringLiteral("Modifica blocco"));
        nuovo_ = false;
        txtNome_->setText(nome);
        precedente_ = nome;
        break;
    case 2:
        setWindowTitle(QStringLiteral("Duplica blocco"));
        nuovo_ = true;
        txtNome_->clear();
        break;
    default:
        break;
    }
}

// Shows a message only when the name is refused. It leaves the focus alone: Conferma and
// eventFilter each move it back themselves.
bool frmBlocchiEditor::VerificaNomeBlocco(const QString& nome)
{
    const auto esito = mBlocchiTesto::VerificaNomeBlocco(contesto_.DocBlocchi, nome, nuovo_, precedente_);
    if (esito == mBlocchiTesto::EsitoNomeBlocco::Valido)
        return true;
    ModuloB::MostraDialogoConferma(contesto_, mBlocchiTesto::MessaggioNomeBlocco(esito), 0, false, 2, Dialogo);
    return false;
}

bool frmBlocchiEditor::Conferma()
{
    if (!VerificaNomeBlocco(txtNome_->text())) {
        txtNome_->setFocus();
        return false;
    }
    // A refused or failed write is told in the message pane; the window
    // stays open so that the text typed is not lost.
    if (!mBlocchiTesto::SalvaBlocco(contesto_, nuovo_, precedente_, txtNome_->text(), testo_))
        return false;
    accept();
    return true;
}

bool frmBlocchiEditor::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Leaving the name box for anything but OK and "Annulla" checks the
    // name; a refused name keeps the focus there. OK checks it itself.
    if (oggetto == txtNome_ && evento->type() == QEvent::FocusOut) {
        const auto* f = static_cast<QFocusEvent*>(evento);
        // Qt has already set the new focus widget when FocusOut arrives, so this is where the
        // focus is going.
        QWidget* verso = QApplication::focusWidget();
        // Only Tab, Shift+Tab and the mouse count. A focus lost to another window, such as the
        // message of the check itself, does not start a second check.
        const bool utente = f->reason() == Qt::TabFocusReason || f->reason() == Qt::BacktabFocusReason
                            || f->reason() == Qt::MouseFocusReason;
        if (utente && verso != btnOk_ && verso != btnAnnulla_ && isVisible()
            && !VerificaNomeBlocco(txtNome_->text()))
            txtNome_->setFocus();
    }
    // The event is passed on, so the name box still handles its own loss of focus.
    return QDialog::eventFilter(oggetto, evento);
}

void frmBlocchiEditor::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves on to the next control (the text keeps its own Enter).
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brx::report
