#pragma once
// The user's hands: every value reaches the program through a widget, as
// keys and clicks would bring it (focus given by Tab or mouse, so the pages'
// field checks run as they do for a person).

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace e2e {

// Lets queued events and timers run for a while.
inline void Attendi(int ms = 20)
{
    QTest::qWait(ms);
}

// A number as the user types it on this machine: the locale's decimal sign.
inline QString Numero(const QString& testo)
{
    QString t = testo;
    t.replace(u'.', QLocale::system().decimalPoint());
    return t;
}

// Focus on the widget, as the Tab key brings it.
inline void Fuoco(QWidget* w)
{
    QVERIFY2(w, "widget mancante");
    QVERIFY2(w->isEnabled(), qPrintable(QStringLiteral("widget disabilitato: ") + w->objectName()));
    // Without a window manager a closed box can leave no window active, and
    // focus changes (so the field checks) would not happen.
    if (QApplication::activeWindow() != w->window()) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
        // A loaded machine delivers the activation later.
        (void)QTest::qWaitForWindowActive(w->window(), 10000);
    }
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Tab out of the widget: the page's focus-out check runs.
inline void Esci(QWidget* w)
{
    QVERIFY2(w->hasFocus(), qPrintable(QStringLiteral("senza fuoco: ") + w->objectName()));
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

// Selects the text of a box and types over it, then leaves it with Tab.
inline void Digita(QLineEdit* casella, const QString& testo, bool esci = true)
{
    Fuoco(casella);
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(casella, Qt::Key_Backspace);
    QTest::keyClicks(casella, testo);
    if (esci)
        Esci(casella);
}

// A number typed in the locale's form.
inline void DigitaNumero(QLineEdit* casella, const QString& valore, bool esci = true)
{
    Digita(casella, Numero(valore), esci);
}

// Picks the list entry by walking the list with the arrow keys from its top
// (the way the keyboard does it); the entry is found by its text, case
// ignored, whole or as its start.
inline void Scegli(QComboBox* lista, const QString& voce)
{
    QVERIFY2(lista, "lista mancante");
    int indice = lista->findText(voce, Qt::MatchFixedString);
    if (indice < 0)
        indice = lista->findText(voce, Qt::MatchStartsWith);
    if (indice < 0)
        indice = lista->findText(voce, Qt::MatchContains);
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        voci << lista->itemText(i);
    QVERIFY2(indice >= 0, qPrintable(lista->objectName() + QStringLiteral(": manca \"") + voce
                                     + QStringLiteral("\" fra: ") + voci.join(QStringLiteral(" | "))));
    Fuoco(lista);
    if (lista->currentIndex() == indice)
        return;
    if (lista->currentIndex() < 0 || lista->currentIndex() > indice) {
        QTest::keyClick(lista, Qt::Key_Home);
    }
    for (int passi = 0; lista->currentIndex() < indice && passi < lista->count() + 1; ++passi)
        QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(lista->currentIndex(), indice);
    QApplication::processEvents();
}

// Picks the entry of a list of table values by the value: the lists of the
// standard's tables print their values as the standard does (decimal comma)
// whatever the locale.
inline void ScegliValore(QComboBox* lista, const QString& valore)
{
    QString voce = valore;
    for (int i = 0; i < lista->count(); ++i) {
        QString t = lista->itemText(i);
        if (t.replace(u',', u'.') == valore)
            voce = lista->itemText(i);
    }
    Scegli(lista, voce);
}

// Picks the entry at that position (lists whose texts say little).
inline void ScegliIndice(QComboBox* lista, int indice)
{
    QVERIFY2(lista && indice < lista->count(), "voce fuori lista");
    Scegli(lista, lista->itemText(indice));
}

// A mouse click in the middle of a button or box.
inline void Clicca(QAbstractButton* pulsante)
{
    QVERIFY2(pulsante, "pulsante mancante");
    QVERIFY2(pulsante->isEnabled(), qPrintable(QStringLiteral("pulsante disabilitato: ") + pulsante->objectName()));
    QTest::mouseClick(pulsante, Qt::LeftButton, Qt::NoModifier, pulsante->rect().center());
    QApplication::processEvents();
}

// Ticks or clears a box by clicking it when it is not as wanted.
inline void Spunta(QAbstractButton* casella, bool spuntata)
{
    QVERIFY2(casella, "casella mancante");
    if (casella->isChecked() != spuntata) {
        // On the tick itself: a box stretched across the page is not hit
        // in its empty right part.
        QVERIFY2(casella->isEnabled(), qPrintable(QStringLiteral("casella disabilitata: ") + casella->objectName()));
        QTest::mouseClick(casella, Qt::LeftButton, Qt::NoModifier, QPoint(6, casella->height() / 2));
        QApplication::processEvents();
    }
    QCOMPARE(casella->isChecked(), spuntata);
}

// A box with a tick in its title (QGroupBox): Space on it, as the keyboard
// ticks it.
inline void SpuntaRiquadro(QGroupBox* riquadro, bool spuntato)
{
    QVERIFY2(riquadro && riquadro->isCheckable(), "riquadro mancante");
    if (riquadro->isChecked() != spuntato) {
        Fuoco(riquadro);
        QTest::keyClick(riquadro, Qt::Key_Space);
        QApplication::processEvents();
    }
    QCOMPARE(riquadro->isChecked(), spuntato);
}

// Runs `azione` on the first modal dialog of type T that appears (a box the
// next click or command opens and waits on). Polls the event loop, so it
// must be set before the click.
template <typename T>
void AlProssimoDialogo(std::function<void(T*)> azione, int entroMs = 5000)
{
    auto* orologio = new QElapsedTimer;
    orologio->start();
    auto* timer = new QTimer;
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, [timer, orologio, azione, entroMs] {
        T* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialogo && orologio->elapsed() < entroMs)
            return;
        timer->stop();
        timer->deleteLater();
        delete orologio;
        if (!dialogo)
            return;
        azione(dialogo);
        // A box the action left open would hold the run: closed after a while.
        QTimer::singleShot(2000, dialogo, [dialogo] {
            if (dialogo->isVisible()) {
                qWarning("dialogo rimasto aperto: chiuso");
                dialogo->close();
            }
        });
    });
    timer->start();
}

// The OK button of a box (Enter moves on to it, the click presses it).
inline void Conferma(QWidget* dialogo)
{
    for (QPushButton* b : dialogo->findChildren<QPushButton*>())
        if (b->text().remove(u'&').compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) {
            QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            return;
        }
    qWarning("nessun pulsante OK in %s", qPrintable(dialogo->objectName()));
}

// Saves a picture of the widget into the screenshot folder named by the
// environment (nothing when it is unset).
inline void Schermata(QWidget* w, const QString& nome)
{
    const QByteArray cartella = qgetenv("BRX_E2E_SCHERMATE");
    if (cartella.isEmpty() || !w)
        return;
    Attendi(60);
    QDir dir(QString::fromLocal8Bit(cartella));
    dir.mkpath(QStringLiteral("."));
    const QString lingua = QLocale::system().name();
    w->grab().save(dir.filePath(lingua + QStringLiteral("_") + nome + QStringLiteral(".png")));
}

} // namespace e2e
