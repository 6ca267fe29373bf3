/*
 * After a left click in a masked QLineEdit, brings a caret that landed past the typed text back to
 * the next position to fill. The event filter acts on the button's release and asks
 * PrimaPosizioneVuota where that is. The answer comes from matching the mask's positions, one by
 * one, with the text displayed.
 */
#include "input/ui/cursore_maschera.h"
#include "input/ui/filtro_applicazione.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

// Which positions of the mask take a typed character (the others are
// separators shown as they stand); the modifiers "<", ">", "!" take none.
QList<bool> PosizioniMaschera(const QString& maschera)
{
    static const QString caratteri = QStringLiteral("AaNnXx9D0d#HhBb");
    QList<bool> posizioni;
    for (qsizetype i = 0; i < maschera.size(); ++i) {
        const QChar c = maschera.at(i);
        if (c == u'<' || c == u'>' || c == u'!')
            continue;
        // An escaped character takes one place on screen, so the pair adds a single entry and
        // indexes stay aligned with displayText().
        if (c == u'\\' && i + 1 < maschera.size()) {
            ++i;
            posizioni << false;
            continue;
        }
        posizioni << caratteri.contains(c);
    }
    return posizioni;
}

class FiltroMaschera : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The press has placed the caret; a drag or a double click that
        // selected text keeps its selection.
        if (evento->type() != QEvent::MouseButtonRelease
            || static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
            return false;
        auto* casella = qobject_cast<QLineEdit*>(oggetto);
        if (!casella || casella->inputMask().isEmpty() || casella->hasSelectedText() || casella->isReadOnly())
            return false;
        const int vuota = mCursoreMaschera::PrimaPosizioneVuota(casella);
        // The caret only moves back: a click inside the typed text stays put, to correct it.
        if (vuota >= 0 && casella->cursorPosition() > vuota)
            casella->setCursorPosition(vuota);
        return false;
    }
};

} // namespace

namespace mCursoreMaschera {

int PrimaPosizioneVuota(const QLineEdit* casella)
{
    const QString maschera = casella->inputMask().section(u';', 0, 0);
    if (maschera.isEmpty())
        return -1;
    const QString blanco = casella->inputMask().section(u';', 1);
    const QChar vuoto = blanco.isEmpty() ? QChar(u' ') : blanco.at(0);
    const QList<bool> posizioni = PosizioniMaschera(maschera);
    const QString testo = casella->displayText();
    int ultima = -1;
    // Gaps before the last typed character are passed over. With "99/99;_" showing "12/__", ultima
    // is 1 and the result 3, past the slash; a full field gives -1.
    for (int i = 0; i < posizioni.size() && i < testo.size(); ++i)
        if (posizioni.at(i) && testo.at(i) != vuoto)
            ultima = i;
    for (int i = ultima + 1; i < posizioni.size(); ++i)
        if (posizioni.at(i))
            return i;
    return -1;
}

void Installa()
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroMaschera>();
}

} // namespace mCursoreMaschera
