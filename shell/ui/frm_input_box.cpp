/*
 * Asks for one line of text using public properties the caller fills in first. Display copies them
 * into the widgets through Prepara and runs the box modally; afterwards the caller reads
 * ButtonClicked and then Testo. The handlers of the two buttons and reject record in pulsante_ how
 * the box was left.
 */
#include "shell/ui/frm_input_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmInputBox::frmInputBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputBox"));
    auto* griglia = new QGridLayout(this);
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrompt->setStyleSheet(QStringLiteral("background: white; padding: 4px;"));
    lblPrompt->setFixedWidth(110);
    lblPrompt->setMinimumHeight(81);
    griglia->addWidget(lblPrompt, 0, 0, 2, 1);
    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setMinimumWidth(238);
    // Sends the field's keys through eventFilter, which needs txtInput to be set already.
    txtInput->installEventFilter(this);
    griglia->addWidget(txtInput, 0, 1, Qt::AlignTop);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    // Enter in the field presses "OK"; Enter on a focused button presses it.
    ok_->setAutoDefault(true);
    annulla_->setAutoDefault(true);
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla_);
    griglia->addLayout(pulsanti, 1, 1, Qt::AlignBottom);
    connect(ok_, &QPushButton::clicked, this, [this]() {
        pulsante_ = PulsanteOK;
        accept();
    });
    connect(annulla_, &QPushButton::clicked, this, [this]() {
        pulsante_ = PulsanteAnnulla;
        QDialog::reject();
    });
}

// Properties changed after this call are not shown. The outcome starts as cancelled, so a box used
// a second time does not report the OK of the first.
void frmInputBox::Prepara()
{
    pulsante_ = PulsanteAnnulla;
    setWindowTitle(Title);
    lblPrompt->setText(Prompt);
    txtInput->setEchoMode(PasswordProtect ? QLineEdit::Password : QLineEdit::Normal);
    txtInput->setText(Default);
    // With the default text selected, the first key typed replaces it.
    txtInput->selectAll();
    txtInput->setFocus();
    adjustSize();
}

void frmInputBox::Display()
{
    Prepara();
    exec();
}

// Returns what the field holds even after a cancel, so ButtonClicked has to be checked first.
QString frmInputBox::Testo() const
{
    return txtInput->text();
}

bool frmInputBox::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Enter in the field confirms the text, as "OK" does.
    if (oggetto == txtInput && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            // Goes through the button so that pulsante_ is set as with the mouse. True stops the
            // key here; passed on, it could make QDialog press a button as well.
            ok_->click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Esc and the window's close button arrive here through QDialog without any button being clicked.
void frmInputBox::reject()
{
    pulsante_ = PulsanteAnnulla;
    QDialog::reject();
}
