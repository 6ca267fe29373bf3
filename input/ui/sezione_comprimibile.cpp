/*
 * Builds the two groups an input page is made of: a titled band over a foldable content widget,
 * and a frame whose header check box drives a callback. The fold has no flag of its own: it is the
 * arrow button's checked state. A click and ImpostaCompressa therefore end in the same handler,
 * which turns the arrow, hides or shows the content and emits CompressaCambiata.
 */
#include "input/ui/sezione_comprimibile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

void ImpostaIntestazioneGruppo(QLabel* etichetta)
{
    etichetta->setTextFormat(Qt::RichText);
    etichetta->setAutoFillBackground(true);
    etichetta->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #dde4ee; color: #000066; font-weight: bold; padding: 3px 6px; }"));
}

SezioneComprimibile::SezioneComprimibile(const QString& titolo, QWidget* parent, bool comprimibile)
    : QWidget(parent)
{
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->setSpacing(0);

    auto* banda = new QWidget(this);
    auto* rigaBanda = new QHBoxLayout(banda);
    rigaBanda->setContentsMargins(0, 0, 0, 0);
    rigaBanda->setSpacing(0);
    freccia_ = new QToolButton(banda);
    freccia_->setArrowType(Qt::DownArrow);
    freccia_->setAutoRaise(true);
    freccia_->setCheckable(true);
    freccia_->setFocusPolicy(Qt::NoFocus);
    // A section that cannot fold keeps a hidden button, so Compressa and ImpostaCompressa still
    // find one to work on.
    freccia_->setVisible(comprimibile);
    freccia_->setToolTip(QStringLiteral("Comprimi o espandi"));
    intestazione_ = new QLabel(titolo, banda);
    ImpostaIntestazioneGruppo(intestazione_);
    intestazione_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rigaBanda->addWidget(freccia_);
    rigaBanda->addWidget(intestazione_, 1);
    esterno->addWidget(banda);

    contenuto_ = new QWidget(this);
    esterno->addWidget(contenuto_);

    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(QStringLiteral("SezioneComprimibile"));
    // The # selector limits the border to this widget; a plain rule would pass it on to the fields
    // inside.
    setStyleSheet(QStringLiteral("#SezioneComprimibile { border: 1px solid #b8c3d4; }"));

    connect(freccia_, &QToolButton::toggled, this, [this](bool compressa) {
        freccia_->setArrowType(compressa ? Qt::RightArrow : Qt::DownArrow);
        contenuto_->setVisible(!compressa);
        emit CompressaCambiata(compressa);
    });
}

QString SezioneComprimibile::Titolo() const
{
    return intestazione_->text();
}

void SezioneComprimibile::ImpostaTitolo(const QString& titolo)
{
    intestazione_->setText(titolo);
}

bool SezioneComprimibile::Compressa() const
{
    return freccia_->isChecked();
}

void SezioneComprimibile::ImpostaCompressa(bool compressa)
{
    // The button emits toggled on a real change alone, so setting the present state again sends no
    // signal.
    freccia_->setChecked(compressa);
}

RiquadroSpuntabile::RiquadroSpuntabile(const QString& titolo, QWidget* parent) : QGroupBox(titolo, parent)
{
    setCheckable(true);
    connect(this, &QGroupBox::toggled, this, [this](bool attivo) {
        if (reazione_)
            reazione_(attivo);
    });
}

void RiquadroSpuntabile::ImpostaReazione(std::function<void(bool)> reazione)
{
    // Replaces the earlier reaction without running it: the caller applies the present check state
    // itself.
    reazione_ = std::move(reazione);
}
