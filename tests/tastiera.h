#pragma once
// Typing as a person does, for the window tests of every folder: focus given
// by Tab (so the field checks run on leaving), the old text selected and
// typed over key by key, the field left with Tab.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <gtest/gtest.h>

namespace tastiera {

inline void Digita(QLineEdit* casella, const QString& testo)
{
    casella->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(casella, Qt::Key_Backspace);
    QTest::keyClicks(casella, testo);
    QTest::keyClick(casella, Qt::Key_Tab);
    QApplication::processEvents();
}

// The entry at that place, reached with the arrow keys from the top; the
// list is left with Tab. A list that does not move on (a step refused, an
// entry it does not have) fails the test instead of holding it.
inline void Scegli(QComboBox* lista, int indice)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(lista, Qt::Key_Home);
    if (indice >= lista->count())
        ADD_FAILURE() << "the list " << lista->objectName().toStdString() << " has " << lista->count()
                      << " entries, not entry " << indice;
    while (lista->currentIndex() < indice && indice < lista->count()) {
        const int prima = lista->currentIndex();
        QTest::keyClick(lista, Qt::Key_Down);
        if (lista->currentIndex() <= prima) {
            ADD_FAILURE() << "the list " << lista->objectName().toStdString() << " stays on entry " << prima
                          << " (\"" << lista->currentText().toStdString() << "\") on the way to entry " << indice;
            break;
        }
    }
    QTest::keyClick(lista, Qt::Key_Tab);
    QApplication::processEvents();
}

// The entry with that text, as above.
inline void Scegli(QComboBox* lista, const QString& voce)
{
    const int indice = lista->findText(voce);
    ASSERT_GE(indice, 0) << voce.toStdString();
    Scegli(lista, indice);
}

// The entry picked in the open list (the list shows it, Enter takes it): one
// change, whatever lies between.
inline void ScegliDallElenco(QComboBox* lista, int indice)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    lista->showPopup();
    QApplication::processEvents();
    QAbstractItemView* vista = lista->view();
    ASSERT_TRUE(vista->isVisible());
    vista->setCurrentIndex(vista->model()->index(indice, lista->modelColumn()));
    QTest::keyClick(vista, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(vista->isVisible());
}

// A word typed into a list, or into its open list's view, as a person does:
// a pause before its first letter longer than the list waits for between two
// letters of one word, the others at once (the interval is set for each, so
// that a slow machine types the same word).
// Letters typed, those a US keyboard lacks ("à", "²") as the key that writes them.
inline void Lettere(QWidget* dove, const QString& testo)
{
    for (const QChar c : testo) {
        if (c.unicode() < 0x80)
            QTest::keyClick(dove, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, dove, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void ParolaInElenco(QWidget* dove, const QString& parola)
{
    const int intervallo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(0);
    // The list counts whole milliseconds since the last letter: two are more
    // than the interval of 0 on any clock (the pause runs once per word, and
    // the walks of every list type thousands).
    QTest::qWait(2);
    Lettere(dove, parola.left(1));
    QApplication::setKeyboardInputInterval(60000);
    Lettere(dove, parola.mid(1));
    QApplication::setKeyboardInputInterval(intervallo);
}

// The list opened with a click and a word typed into it, as above; gives the
// open list's view, whose highlight Return or Tab takes.
inline QAbstractItemView* ParolaNellElencoAperto(QComboBox* lista, const QString& parola)
{
    QTest::mouseClick(lista, Qt::LeftButton);
    QAbstractItemView* vista = lista->view();
    if (!vista->isVisible())
        ADD_FAILURE() << "the list " << lista->objectName().toStdString() << " did not open on a click";
    ParolaInElenco(vista, parola);
    return vista;
}

// A click on the tick: a check box's square, a frame's check in its title.
inline void Clicca(QWidget* spunta)
{
    ASSERT_TRUE(spunta->isVisible()) << spunta->objectName().toStdString();
    QPoint punto(6, spunta->height() / 2);
    if (auto* g = qobject_cast<QGroupBox*>(spunta)) {
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.lineWidth = 1;
        o.textAlignment = Qt::Alignment(g->alignment());
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
        punto = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxCheckBox, g).center();
    }
    QTest::mouseClick(spunta, Qt::LeftButton, {}, punto);
    QApplication::processEvents();
}

} // namespace tastiera
