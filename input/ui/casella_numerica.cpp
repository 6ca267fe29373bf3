#include "input/ui/casella_numerica.h"

#include "app/testi_numerici.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

CasellaNumerica::CasellaNumerica(QWidget* parent) : QLineEdit(parent) {}

void CasellaNumerica::Init(bool UseNeg, bool UseDec, bool Use1000, bool UseEntTab, bool AutoSelect)
{
    filtro_.Init(UseNeg, UseDec, Use1000, UseEntTab, AutoSelect);
}

void CasellaNumerica::ImpostaValore(double valore, const char* formato)
{
    setText(mGlobal::FormattaNumeroLocale(valore, QAnyStringView(formato)));
}

void CasellaNumerica::Riformatta(const char* formato)
{
    if (text().trimmed().isEmpty())
        return;
    ImpostaValore(RealNumber(), formato);
}

void CasellaNumerica::keyPressEvent(QKeyEvent* evento)
{
    const int tasto = evento->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        if (filtro_.InvioComeTab(13)) {
            focusNextChild();
            evento->accept();
            return;
        }
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // Shortcuts (copy, paste, select all...) and movement keys keep their meaning.
    const Qt::KeyboardModifiers comandi = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (evento->modifiers() & comandi) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    QChar carattere;
    if (tasto == Qt::Key_Backspace)
        carattere = QChar(8);
    else if (!evento->text().isEmpty() && evento->text().at(0).isPrint())
        carattere = evento->text().at(0);
    if (carattere.isNull()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    if (isReadOnly()) {
        evento->accept();
        return;
    }
    StatoCasella stato;
    stato.testo = text();
    if (hasSelectedText()) {
        stato.inizioSelezione = selectionStart();
        stato.lunghezzaSelezione = int(selectedText().size());
    } else {
        stato.inizioSelezione = cursorPosition();
    }
    const StatoCasella nuovo = filtro_.ApplicaTasto(stato, carattere);
    evento->accept();
    if (nuovo == stato)
        return;
    QString testo = nuovo.testo;
    if (maxLength() > 0 && testo.size() > maxLength())
        return;
    // Typed, so that undo and textEdited behave as for any key.
    selectAll();
    insert(testo);
    setCursorPosition(nuovo.inizioSelezione + nuovo.lunghezzaSelezione);
}

void CasellaNumerica::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    if (!filtro_.AutoSelect())
        return;
    // After the click that gave the focus has placed the caret.
    QPointer<CasellaNumerica> io(this);
    QTimer::singleShot(0, this, [io] {
        if (io && io->hasFocus()) {
            StatoCasella s;
            s.testo = io->text();
            const StatoCasella r = io->filtro_.AlFuoco(s);
            io->setSelection(r.inizioSelezione, r.lunghezzaSelezione);
        }
    });
}
