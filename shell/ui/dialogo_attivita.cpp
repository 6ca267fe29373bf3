/*
 * Both entry points reduce their input to a DomandaDialogo and hand it to Chiedi, the one place
 * where a question is put. Chiedi lets the installed answering function reply or builds a modal
 * QDialog on the stack and waits for it. The button handlers leave the answer in risposta_, which
 * is returned and stays readable through RispostaTaskDialog. DopoDialogo, when set, runs on both
 * ways out, after the answer is stored.
 */
#include "shell/ui/dialogo_attivita.h"

#include "input/ui/icone_stile.h"
#include "shell/markup_dialogo.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Numbers outside the list give a null icon, and Chiedi then leaves the picture out of the row
// altogether. The bare 1 is a second number for the warning picture.
QIcon IconaDialogo(qint32 icona)
{
    QStyle* stile = QApplication::style();
    switch (icona) {
    case TipoMessaggio::Errore: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxCritical);
    case 1:
    case TipoMessaggio::Avviso: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxWarning);
    case TipoMessaggio::Informazione: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxInformation);
    case 32: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxQuestion);
    default: return QIcon();
    }
}

// A question with a choice answers only a deliberate choice: the focus
// starts on its text, where the keys typed for the page before it showed
// (letters, a space, Enter) answer nothing; the question then says so. Tab
// reaches the buttons, Esc closes it as before.
class TastiIgnorati : public QObject
{
public:
    // The filter watches testo only. Its parent is the dialog, so it lives as long as the two
    // widgets it points to.
    TastiIgnorati(QWidget* testo, QLabel* avviso, QObject* parent) : QObject(parent), testo_(testo), avviso_(avviso) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto != testo_ || evento->type() != QEvent::KeyPress)
            return false;
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // False lets the key go on: Tab and Backtab move the focus to the buttons, Esc reaches
        // QDialog and closes it. Any other key is swallowed below after the notice is shown.
        if (tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab || tasto == Qt::Key_Escape)
            return false;
        avviso_->show();
        return true;
    }

private:
    QWidget* testo_;
    QLabel* avviso_;
};

} // namespace

// The caller's own buttons win: when there are some, idOk, testoOk and conAnnulla are not looked
// at. With none, the list gets OK and, on request, Annulla; these two already count as a choice in
// Chiedi, so Enter answers neither until the user has moved to a button.
qint16 DialogoAttivita::MostraDialogo(const RichiestaDialogo& richiesta)
{
    DomandaDialogo domanda;
    domanda.titolo = richiesta.titolo;
    // Without markup the plain text takes its place and goes through the same conversion in
    // Chiedi.
    domanda.markup = richiesta.markup.isEmpty() ? richiesta.testo : richiesta.markup;
    domanda.icona = richiesta.icona;
    for (const auto& [id, testo] : richiesta.pulsanti)
        domanda.pulsanti.append({id, testo});
    if (richiesta.pulsanti.isEmpty())
        domanda.pulsanti.append(
            {richiesta.idOk, richiesta.testoOk.isEmpty() ? QStringLiteral("OK") : richiesta.testoOk});
    if (richiesta.conAnnulla && richiesta.pulsanti.isEmpty())
        domanda.pulsanti.append({ModuloC::IdAnnulla, QStringLiteral("Annulla")});
    return Chiedi(domanda);
}

qint16 DialogoAttivita::Chiedi(const DomandaDialogo& domanda)
{
    // No window is made on this path, but the answer is stored and DopoDialogo called just as
    // after a real dialog, so callers see the same sequence.
    if (risponditore_) {
        risposta_ = risponditore_(domanda);
        if (DopoDialogo)
            DopoDialogo();
        return risposta_;
    }
    QDialog dialogo(finestra_);
    dialogo.setWindowTitle(domanda.titolo);
    dialogo.setObjectName(QStringLiteral("TD"));
    auto* v = new QVBoxLayout(&dialogo);
    auto* riga = new QHBoxLayout;
    const QIcon icona = IconaDialogo(domanda.icona);
    if (!icona.isNull()) {
        auto* immagine = new QLabel(&dialogo);
        immagine->setPixmap(icona.pixmap(32, 32));
        immagine->setAlignment(Qt::AlignTop);
        riga->addWidget(immagine);
    }
    auto* testo = new QLabel(&dialogo);
    testo->setTextFormat(Qt::RichText);
    testo->setText(mMarkup::MarkupInHtml(domanda.markup));
    testo->setWordWrap(true);
    testo->setMinimumWidth(340);
    testo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    riga->addWidget(testo, 1);
    v->addLayout(riga);
    const bool scelta = domanda.pulsanti.size() > 1;
    if (scelta) {
        auto* avviso = new QLabel(QStringLiteral("I tasti premuti non rispondono alla domanda: scegliere una risposta "
                                                 "con il mouse, oppure con Tab e la barra spaziatrice."),
                                  &dialogo);
        avviso->setObjectName(QStringLiteral("avvisoTasti"));
        avviso->setWordWrap(true);
        avviso->hide();
        v->addWidget(avviso);
        // This has to follow setTextInteractionFlags, which sets a focus policy of its own.
        // StrongFocus lets the label take the focus by Tab as well as by click.
        testo->setFocusPolicy(Qt::StrongFocus);
        testo->installEventFilter(new TastiIgnorati(testo, avviso, &dialogo));
    }
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    // Set before the dialog runs: Esc and the window's close button touch no button handler, so
    // this value is what they return instead of the answer to an earlier question.
    risposta_ = IdChiuso;
    bool primo = true;
    for (const auto& [id, didascalia] : domanda.pulsanti) {
        auto* pulsante = new QPushButton(didascalia, &dialogo);
        pulsante->setObjectName(QStringLiteral("pulsante%1").arg(id));
        // A notice's one button is its default; a choice has none.
        pulsante->setAutoDefault(false);
        if (primo && !scelta)
            pulsante->setDefault(true);
        primo = false;
        // The id is copied into the handler, while this and dialogo are used in place; both
        // outlive the handler's use because exec returns before the function ends.
        QObject::connect(pulsante, &QPushButton::clicked, &dialogo, [this, &dialogo, id = id]() {
            risposta_ = id;
            dialogo.accept();
        });
        pulsanti->addWidget(pulsante);
    }
    v->addLayout(pulsanti);
    if (scelta)
        testo->setFocus(Qt::OtherFocusReason);
    // The result of exec is not used, since accept only ends the loop and the pressed button is
    // known from risposta_.
    dialogo.exec();
    if (DopoDialogo)
        DopoDialogo();
    return risposta_;
}

void DialogoAttivita::Avvisa(const QString& titolo, const QString& testo, qint32 icona)
{
    DomandaDialogo domanda;
    domanda.titolo = titolo;
    // Escaping comes first: in the reverse order the line-break tags put in here would be escaped
    // too and shown as text.
    domanda.markup = testo.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<LineBreak/>"));
    domanda.icona = icona;
    // A single button makes this a notice, so Enter closes it. The answer is not returned, yet it
    // replaces the last one in risposta_: 1 for the button, -1 when closed otherwise.
    domanda.pulsanti.append({1, QStringLiteral("OK")});
    Chiedi(domanda);
}
