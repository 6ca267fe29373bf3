// The page kit: numeric box, choice list, field checker, element list with its
// task panel, editable grid.
#include "supporto_input.h"
#include "../tastiera.h"

#include "app/liste_zona.h"
#include "app/simboli_locale.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/icone_stile.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QScrollArea>
#include <QShortcut>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

using namespace input_test;

// --- Numeric box ------------------------------------------------------------------

struct CasoTasti
{
    SimboliNumerici simboli;
    const char* tasti;
    const char* atteso;
    double valore;
};

void PrintTo(const CasoTasti& c, std::ostream* os)
{
    *os << (c.simboli == SimboliLocale::Italiani() ? "it:" : "en:") << c.tasti;
}

class CasellaNumericaLocale : public ::testing::TestWithParam<CasoTasti>
{
};

TEST_P(CasellaNumericaLocale, FiltraITastiComeIlLocale)
{
    Applicazione();
    const CasoTasti& c = GetParam();
    SimboliLocale::Temporanei simboli(c.simboli);
    CasellaNumerica casella;
    casella.Init(false, true, true, true, true);
    MostraAttiva(casella);
    QTest::keyClicks(&casella, QString::fromUtf8(c.tasti));
    EXPECT_EQ(casella.text(), QString::fromUtf8(c.atteso));
    EXPECT_DOUBLE_EQ(casella.RealNumber(), c.valore);
}

INSTANTIATE_TEST_SUITE_P(
    ItalianoEInglese, CasellaNumericaLocale,
    ::testing::Values(
        // "." always types the decimal separator.
        CasoTasti{SimboliLocale::Italiani(), "12.5", "12,5", 12.5},
        CasoTasti{SimboliLocale::Inglesi(), "12.5", "12.5", 12.5},
        CasoTasti{SimboliLocale::Italiani(), "12,5", "12,5", 12.5},
        // Grouping only in the integer part; letters and a second separator refused.
        CasoTasti{SimboliLocale::Inglesi(), "1,234.5x", "1,234.5", 1234.5},
        CasoTasti{SimboliLocale::Italiani(), "1.2.3a", "1,23", 1.23},
        // No sign allowed: the minus is refused; an empty box takes "0," first.
        CasoTasti{SimboliLocale::Italiani(), "-,5", "0,5", 0.5},
        CasoTasti{SimboliLocale::Inglesi(), ".25", "0.25", 0.25}));

TEST(CasellaNumerica, InvioPassaAlCampoSeguenteESelezionaTuttoAlFuoco)
{
    Applicazione();
    QWidget finestra;
    auto* l = new QVBoxLayout(&finestra);
    auto* primo = new CasellaNumerica(&finestra);
    auto* secondo = new CasellaNumerica(&finestra);
    primo->Init(true, true, false, true, true);
    secondo->Init(true, true, false, false, true);
    l->addWidget(primo);
    l->addWidget(secondo);
    MostraAttiva(finestra);
    secondo->setText(QStringLiteral("123"));
    primo->setFocus();
    QTest::keyClick(primo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(secondo->hasFocus());
    EXPECT_EQ(secondo->selectedText(), QStringLiteral("123"));
    // Typing over the selection replaces it.
    QTest::keyClicks(secondo, QStringLiteral("7"));
    EXPECT_EQ(secondo->text(), QStringLiteral("7"));
    // Without Enter as Tab the key stays in the box.
    QTest::keyClick(secondo, Qt::Key_Return);
    EXPECT_TRUE(secondo->hasFocus());
}

// What the user types is what the box holds, however the box was reached:
// Tab then a click keeps the selection the Tab made, a click that shakes a
// little is no drag, a zero the program put there goes with the first key; a
// caret the user placed in a value of theirs still edits it there.
TEST(CasellaNumerica, IlTestoDigitatoEQuelloCheResta)
{
    Applicazione();
    SimboliLocale::Temporanei simboli(SimboliLocale::Italiani());
    enum class Arrivo { Tab, Clic, ClicTremante, DoppioClic };
    struct Caso
    {
        const char* nome;
        const char* testo;   // put there by the program
        Arrivo arrivo;
        int x;               // where the last click lands, from the left
        const char* tasti;
        const char* atteso;
    };
    const Caso casi[] = {
        {"Tab, clic, 0,000", "0,000", Arrivo::Tab, 2, "0,05", "0,05"},
        {"Tab, clic a destra, 0,000", "0,000", Arrivo::Tab, -2, "0,05", "0,05"},
        {"Tab, clic, 540,00", "540,00", Arrivo::Tab, 2, "360", "360"},
        {"clic tremante, 0", "0", Arrivo::ClicTremante, 2, "720", "720"},
        {"clic tremante, 540,00", "540,00", Arrivo::ClicTremante, 2, "360", "360"},
        // The caret placed with a second click.
        {"cursore davanti allo zero", "0,000", Arrivo::DoppioClic, 2, "0,05", "0,05"},
        {"cursore davanti a 540,00", "540,00", Arrivo::DoppioClic, 2, "1", "1540,00"},
        // A separator over the selection replaces it.
        {"Tab, virgola su 1,5", "1,5", Arrivo::Tab, 2, ",25", "0,25"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        QWidget finestra;
        auto* l = new QVBoxLayout(&finestra);
        auto* prima = new QLineEdit(&finestra);
        auto* casella = new CasellaNumerica(&finestra);
        casella->Init(false, true, false, false, true);
        l->addWidget(prima);
        l->addWidget(casella);
        finestra.resize(300, 100);
        MostraAttiva(finestra);
        casella->setText(QString::fromUtf8(k.testo));
        const QPoint punto(k.x >= 0 ? k.x : casella->width() + k.x, casella->height() / 2);
        switch (k.arrivo) {
        case Arrivo::Tab:
            prima->setFocus();
            QTest::keyClick(prima, Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_TRUE(casella->hasFocus());
            ASSERT_EQ(casella->selectedText(), casella->text());
            QTest::mouseClick(casella, Qt::LeftButton, {}, punto);
            break;
        case Arrivo::ClicTremante:
            prima->setFocus();
            QTest::mousePress(casella, Qt::LeftButton, {}, punto);
            QCoreApplication::processEvents();
            QTest::mouseMove(casella, punto + QPoint(2, 1));
            QTest::mouseRelease(casella, Qt::LeftButton, {}, punto + QPoint(2, 1));
            break;
        case Arrivo::DoppioClic:
            prima->setFocus();
            QTest::mouseClick(casella, Qt::LeftButton, {}, punto);
            QCoreApplication::processEvents();
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(casella, Qt::LeftButton, {}, punto);
            break;
        case Arrivo::Clic:
            break;
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(casella->hasFocus());
        QTest::keyClicks(casella, QString::fromUtf8(k.tasti));
        EXPECT_EQ(casella->text(), QString::fromUtf8(k.atteso));
    }
}

// --- Choice list ------------------------------------------------------------------

TEST(ComboScelta, LaReazioneCorreAncheQuandoSceglieIlProgramma)
{
    Applicazione();
    ComboScelta c;
    QList<int> visti;
    c.ImpostaReazione([&](int i) { visti << i; });
    c.Riempi({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_TRUE(visti.isEmpty()); // filling an unselected list changes nothing
    c.setCurrentIndex(1);
    EXPECT_EQ(c.ImpostaTesto(QStringLiteral("alfa")), 0); // by name, case ignored
    EXPECT_EQ(c.ImpostaTesto(QStringLiteral("Gamma")), -1);
    c.setCurrentIndex(-1); // no change: no reaction
    c.setCurrentIndex(0);
    c.Riempi({QStringLiteral("Delta")}); // refilling a selected list: one change
    EXPECT_EQ(visti, (QList<int>{1, 0, -1, 0, -1}));

    c.setCurrentIndex(0);
    MostraAttiva(c);
    c.setFocus();
    QTest::keyClick(&c, Qt::Key_Delete);
    EXPECT_EQ(c.currentIndex(), -1);
}

// A pick in the open list goes through the page's guard; what the program
// sets does not, even right after the list was hidden with its group (hiding
// a list closes its popup, open or not).
TEST(ComboScelta, SoloLaSceltaDellUtentePassaPerLaGuardia)
{
    Applicazione();
    QWidget w;
    auto* c = new ComboScelta(&w);
    c->Riempi({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    QList<int> visti;
    QList<int> guardati;
    c->ImpostaReazione([&](int i) { visti << i; });
    c->SceltaUtente = [&](int nuovo, int, const std::function<void()>& reazione) {
        guardati << nuovo;
        reazione();
    };
    MostraAttiva(w);
    c->setFocus(Qt::TabFocusReason);
    c->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(c->view()->isVisible());
    c->view()->setCurrentIndex(c->model()->index(1, 0));
    QTest::keyClick(c->view(), Qt::Key_Return);
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_EQ(guardati, QList<int>{1});
    QApplication::processEvents();

    c->hide();
    c->setCurrentIndex(2);
    EXPECT_EQ(guardati, QList<int>{1});
    EXPECT_EQ(visti, (QList<int>{1, 2}));
}

// Letters typed into the closed list of a list with a question show the
// entry they spell at once, each letter on the way ("Sud", "Sud/Est") too,
// and the guard hears of the entry the typing settles on once, with the entry
// before the letters as the previous one: at the key that ends the word, a
// click on a button that takes no focus, the focus gone or the list hidden.
// Its "No" gives that entry back.
TEST(ComboScelta, LaVoceDigitataArrivaAllaGuardiaUnaVolta)
{
    Applicazione();
    struct Fine
    {
        const char* nome;
        std::function<void(ComboScelta*, QPushButton* altro, QToolButton* senzaFuoco)> chiudi;
    };
    const Fine fini[] = {
        {"Tab", [](ComboScelta* c, QPushButton*, QToolButton*) { QTest::keyClick(c, Qt::Key_Tab); }},
        {"Invio", [](ComboScelta* c, QPushButton*, QToolButton*) { QTest::keyClick(c, Qt::Key_Return); }},
        {"Ctrl+S", [](ComboScelta* c, QPushButton*, QToolButton*) { QTest::keyClick(c, Qt::Key_S, Qt::ControlModifier); }},
        {"fuoco altrove", [](ComboScelta*, QPushButton* altro, QToolButton*) { altro->setFocus(Qt::MouseFocusReason); }},
        {"clic senza fuoco",
         [](ComboScelta*, QPushButton*, QToolButton* senzaFuoco) { QTest::mouseClick(senzaFuoco, Qt::LeftButton); }},
        {"lista nascosta", [](ComboScelta* c, QPushButton*, QToolButton*) { c->hide(); }},
    };
    const QStringList voci{QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Sud/Est"),
                           QStringLiteral("Sud/Ovest")};
    for (const Fine& fine : fini)
        for (const bool si : {true, false}) {
            SCOPED_TRACE(std::string(fine.nome) + (si ? ", Sì" : ", No"));
            QWidget w;
            auto* l = new QVBoxLayout(&w);
            auto* c = new ComboScelta(&w);
            auto* altro = new QPushButton(QStringLiteral("altro"), &w);
            auto* senzaFuoco = new QToolButton(&w);
            senzaFuoco->setFocusPolicy(Qt::NoFocus);
            for (QWidget* x : {static_cast<QWidget*>(c), static_cast<QWidget*>(altro), static_cast<QWidget*>(senzaFuoco)})
                l->addWidget(x);
            c->Riempi(voci);
            c->setCurrentIndex(0);
            QList<int> reazioni;
            QList<std::pair<int, int>> guardate;
            // The window's save, as the main window has it.
            auto* salva = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &w);
            int salvataggi = 0;
            QObject::connect(salva, &QShortcut::activated, &w, [&] {
                ++salvataggi;
                EXPECT_EQ(guardate.size(), 1) << "saved before the entry typed was announced";
            });
            c->ImpostaReazione([&](int i) { reazioni << i; });
            c->SceltaUtente = [&](int nuovo, int vecchio, const std::function<void()>& reazione) {
                guardate << std::pair{nuovo, vecchio};
                reazione();
                if (!si)
                    c->setCurrentIndex(vecchio);
            };
            MostraAttiva(w);
            c->setFocus(Qt::TabFocusReason);
            reazioni.clear();
            tastiera::ParolaInElenco(c, QStringLiteral("Sud/Ovest"));
            EXPECT_EQ(c->currentText(), QStringLiteral("Sud/Ovest"));
            EXPECT_TRUE(guardate.isEmpty()) << "the guard heard of a letter before the typing ended";
            fine.chiudi(c, altro, senzaFuoco);
            QApplication::processEvents();
            EXPECT_EQ(guardate, (QList<std::pair<int, int>>{{3, 0}}));
            EXPECT_EQ(c->currentIndex(), si ? 3 : 0);
            EXPECT_EQ(reazioni, si ? QList<int>{3} : (QList<int>{3, 0}));
            EXPECT_EQ(salvataggi, std::string(fine.nome) == "Ctrl+S" ? 1 : 0);
        }
}

// The typing helper walks a list with the arrows: a list that refuses a step
// (its guard puts the previous entry back) or lacks the entry fails the test
// at once instead of holding it.
TEST(ComboScelta, ScegliConITastiNonRestaBloccato)
{
    Applicazione();
    QWidget w;
    auto* c = new ComboScelta(&w);
    c->setObjectName(QStringLiteral("lista"));
    c->Riempi({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    c->ImpostaReazione([](int) {});
    c->SceltaUtente = [c](int nuovo, int vecchio, const std::function<void()>& reazione) {
        reazione();
        if (nuovo == 2)
            c->setCurrentIndex(vecchio);
    };
    MostraAttiva(w);
    tastiera::Scegli(c, 1);
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_NONFATAL_FAILURE(tastiera::Scegli(c, 2), "stays on entry 1");
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_NONFATAL_FAILURE(tastiera::Scegli(c, 5), "has 3 entries");
}

// Letters typed into a list pick the entry they spell whole, before a longer
// one that starts with it ("Sud", never the "Sud/Est" listed before it), else
// the first entry from the top that starts with them, whatever entry the list
// showed before: typed into the closed list, or into the open list (a click
// opens it) and taken with Return or with Tab. A dash or spaces stand for the
// slash between two words. A word no entry starts with leaves the entry shown
// as it was, and a tip says so.
TEST(ComboScelta, LaVoceDigitataDaOgniVoceChiusaOAperta)
{
    Applicazione();
    struct Parola
    {
        const char* digitata;
        const char* attesa;  // nullptr: no entry starts with it
    };
    struct Lista
    {
        const char* nome;
        QStringList voci;
        std::vector<Parola> parole;
    };
    const Lista liste[] = {
        {"esposizioni",
         ModuloB::ListaEsposizioni(),
         {{"Nord", "Nord"},
          {"Sud", "Sud"},
          {"sud", "Sud"},
          {"NORD", "Nord"},
          {"Est", "Est"},
          {"Nord-Est", "Nord/Est"},
          {"nord est", "Nord/Est"},
          {"Nord/Est", "Nord/Est"},
          {"sud-ovest", "Sud/Ovest"},
          {"Sud  Est", "Sud/Est"},
          {"Nord-O", "Nord/Ovest"},
          {"Ori", "Orizzontale (copertura)"},
          {"Nordx", nullptr},
          {"Zenit", nullptr}}},
        {"combustibili",
         ListeImpianto::ListaCombustibili(),
         {{"Gas", "Gas naturale"}, {"Gasol", "Gasolio"}, {"G", "Gas naturale"}, {"GPL", "GPL"}}},
    };
    enum class Modo { Chiusa, ApertaInvio, ApertaTab };
    const std::pair<Modo, const char*> modi[] = {
        {Modo::Chiusa, "closed list"}, {Modo::ApertaInvio, "open list, Return"}, {Modo::ApertaTab, "open list, Tab"}};
    for (const Lista& l : liste) {
        QWidget w;
        auto* c = new ComboScelta(&w);
        c->setObjectName(QString::fromLatin1(l.nome));
        c->Riempi(l.voci);
        auto* dopo = new QLineEdit(&w);
        auto* v = new QVBoxLayout(&w);
        v->addWidget(c);
        v->addWidget(dopo);
        int attivate = 0;
        QObject::connect(c, &QComboBox::activated, c, [&attivate] { ++attivate; });
        MostraAttiva(w);
        for (int partenza = -1; partenza < c->count(); ++partenza) {
            for (const Parola& parola : l.parole) {
                for (const auto& [modo, nomeModo] : modi) {
                    SCOPED_TRACE(testing::Message() << l.nome << ": \"" << parola.digitata << "\" from entry "
                                                    << partenza << ", " << nomeModo);
                    // The entry to start from, by the keys (Delete for none).
                    if (partenza < 0) {
                        c->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(c, Qt::Key_Delete);
                    } else {
                        tastiera::Scegli(c, partenza);
                    }
                    ASSERT_EQ(c->currentIndex(), partenza);
                    c->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    const int attesa = parola.attesa ? l.voci.indexOf(QString::fromUtf8(parola.attesa)) : partenza;
                    ASSERT_TRUE(!parola.attesa || attesa >= 0) << parola.attesa;
                    const QString digitata = QString::fromUtf8(parola.digitata);
                    attivate = 0;
                    if (modo == Modo::Chiusa) {
                        tastiera::ParolaInElenco(c, digitata);
                    } else {
                        QAbstractItemView* vista = tastiera::ParolaNellElencoAperto(c, digitata);
                        // Highlighted in the open list, nothing chosen yet.
                        EXPECT_EQ(vista->currentIndex().isValid() ? vista->currentIndex().row() : -1, attesa);
                        EXPECT_EQ(c->currentIndex(), partenza);
                        QTest::keyClick(vista, modo == Modo::ApertaTab ? Qt::Key_Tab : Qt::Key_Return);
                        // Nothing highlighted: Return leaves the list open; Escape closes it.
                        if (vista->isVisible())
                            QTest::keyClick(vista, Qt::Key_Escape);
                        QApplication::processEvents();
                        EXPECT_FALSE(vista->isVisible());
                        if (modo == Modo::ApertaTab)
                            EXPECT_EQ(QApplication::focusWidget(), dopo) << "Tab goes on to the next field";
                    }
                    EXPECT_EQ(c->currentIndex(), attesa) << "shows \"" << c->currentText().toStdString() << "\"";
                    if (attesa != partenza)
                        EXPECT_GT(attivate, 0) << "the pick is the user's";
                    if (!parola.attesa && modo == Modo::Chiusa)
                        EXPECT_EQ(QToolTip::text(),
                                  QStringLiteral("Nessuna voce dell'elenco comincia con \"%1\".").arg(digitata));
                    QToolTip::hideText();
                }
            }
        }
    }
}

// The rule alone, on words and entries that a list shows.
TEST(ComboScelta, VoceDigitata)
{
    const QStringList voci{QStringLiteral("Sud/Est"), QStringLiteral("Sud"), QStringLiteral(" Nord "),
                           QStringLiteral("1976-1985"), QStringLiteral("Gasolio"), QStringLiteral("Gas naturale"),
                           QStringLiteral("A/B"), QStringLiteral("A-B")};
    const std::pair<const char*, int> casi[] = {
        {"Sud", 1},   {"Su", 0},     {"sud est", 0}, {"SUD_EST", 0},    {"Sud-", 0},     {"Nord", 2},
        {"nord", 2},  {"1976 1985", 3}, {"1976/", 3}, {"Gas", 4},     {"Gas n", 5},     {"Gasx", -1},
        {"", -1},     {" ", -1},     {"Ovest", -1},  {"a-b", 7},     {"A/B", 6},       {"a b", 6},
    };
    for (const auto& [digitata, attesa] : casi)
        EXPECT_EQ(ComboScelta::VoceDigitata(voci, QString::fromUtf8(digitata)), attesa) << '"' << digitata << '"';
}

// The list sizes itself as Qt sizes a list with the minimum-length rule and
// room for an icon, whatever its entries, font or style sheet; and it makes
// no window for its open list until the list is opened.
TEST(ComboScelta, MisuraComeLaRegolaDiQtSenzaFinestraDellElenco)
{
    Applicazione();
    struct Caso
    {
        const char* foglio;
        int punti;  // font size, 0 for the default
        // A font the sheet gives the list: Qt itself makes the window then.
        bool fontDelFoglio;
    };
    const Caso casi[] = {
        {"", 0, false},
        {"", 17, false},
        {"QComboBox { padding: 3px 18px 3px 5px; border: 2px solid gray; }", 0, false},
        {"QComboBox { padding: 3px 18px 3px 5px; border: 2px solid gray; font-size: 13pt; }", 0, true},
        {"QComboBox:disabled { padding-left: 9px; } QComboBox::drop-down { width: 30px; }", 11, false},
    };
    const QStringList voci{QStringLiteral("Un'ultima voce molto, molto più lunga di otto lettere"),
                           QStringLiteral("B")};
    for (const Caso& caso : casi) {
        for (int caratteri : {8, 12, 60}) {
            for (bool pieno : {false, true}) {
                SCOPED_TRACE(testing::Message() << "foglio '" << caso.foglio << "', " << caso.punti << " pt, "
                                                << caratteri << " caratteri, voci " << pieno);
                QWidget w;
                w.setStyleSheet(QString::fromUtf8(caso.foglio));
                if (caso.punti > 0) {
                    QFont f = w.font();
                    f.setPointSize(caso.punti);
                    w.setFont(f);
                }
                auto* l = new QVBoxLayout(&w);
                auto* c = new ComboScelta(&w);
                auto* qt = new QComboBox(&w);
                qt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                qt->setMinimumContentsLength(8);
                if (caratteri != 8) {
                    c->ImpostaCaratteriMinimi(caratteri);
                    qt->setMinimumContentsLength(caratteri);
                }
                if (pieno) {
                    c->Riempi(voci);
                    qt->addItems(voci);
                    c->setCurrentIndex(0);
                    qt->setCurrentIndex(0);
                }
                l->addWidget(c);
                l->addWidget(qt);
                w.show();
                EXPECT_EQ(c->sizeHint(), qt->sizeHint());
                EXPECT_EQ(c->minimumSizeHint(), qt->minimumSizeHint());
                EXPECT_EQ(c->size(), qt->size());
                c->setEnabled(false);
                qt->setEnabled(false);
                EXPECT_EQ(c->sizeHint(), qt->sizeHint());
                w.hide();
                if (!caso.fontDelFoglio)
                    EXPECT_EQ(c->findChild<QAbstractItemView*>(), nullptr) << "the open list's window was made";
                // A font changed once shown counts as well.
                QFont f = w.font();
                f.setPointSize(f.pointSize() + 5);
                w.setFont(f);
                w.show();
                EXPECT_EQ(c->sizeHint(), qt->sizeHint());
                EXPECT_EQ(c->minimumSizeHint(), qt->minimumSizeHint());
                // And a style sheet changed once shown.
                w.setStyleSheet(QStringLiteral("QComboBox { padding: 6px 24px 6px 12px; }"));
                EXPECT_EQ(c->sizeHint(), qt->sizeHint());
                EXPECT_EQ(c->minimumSizeHint(), qt->minimumSizeHint());
                EXPECT_EQ(c->size(), qt->size());
            }
        }
    }
    // Opened, the list has its window as any list.
    QWidget w;
    auto* c = new ComboScelta(&w);
    c->Riempi({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    MostraAttiva(w);
    c->showPopup();
    ASSERT_NE(c->findChild<QAbstractItemView*>(), nullptr);
    EXPECT_TRUE(c->view()->isVisible());
    c->hidePopup();
    EXPECT_FALSE(c->view()->isVisible());
}

// --- Field checker ------------------------------------------------------------------

class PaginaProva : public PaginaInput
{
public:
    explicit PaginaProva(ContestoApplicazione& c) : PaginaInput(c)
    {
        SezioneComprimibile* s = AggiungiSezione(QStringLiteral("Gruppo"));
        auto* l = new QVBoxLayout(s->Contenuto());
        a = new QLineEdit(s->Contenuto());
        b = new CasellaNumerica(s->Contenuto());
        b->Init(false, true, false, false, true);
        d = new QLineEdit(s->Contenuto());
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(d);
        Verificatore().Regola(a, [this] {
            return a->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
        });
        Verificatore().Regola(b, [this] {
            const double v = b->RealNumber();
            return v > 0 && v <= 10 ? EsitoCampo::Ok()
                                    : EsitoCampo::Standard(3, {QStringLiteral("0"), QStringLiteral("10")});
        });
        CompletaCostruzione();
    }
    bool Apply() { return Verificatore().Verifica({a, b}); }
    QLineEdit* a;
    CasellaNumerica* b;
    QLineEdit* d;
    int Avanti = 0;
};

TEST(VerificatoreCampi, ApplyFermaAlPrimoCampoNonValidoConUnSoloMessaggio)
{
    ContestoProva c;
    PaginaProva p(*c);
    p.PortaAvanti = [&](PaginaInput&) { ++p.Avanti; };
    MostraAttiva(p);
    p.d->setFocus();
    // Both invalid: one message, for the first in order, which takes the focus.
    EXPECT_FALSE(p.Apply());
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{Standard(1)});
    EXPECT_TRUE(p.a->hasFocus());
    EXPECT_EQ(p.Avanti, 1);

    // A disabled field passes whatever it holds.
    c.messaggi.ClearReportlist();
    p.a->setEnabled(false);
    EXPECT_FALSE(p.Apply());
    ASSERT_EQ(c.messaggi.Numero(), 1);
    // The range message shows its two bounds.
    EXPECT_EQ(c.messaggi.Righe().first().testo,
              mGlobalFunctions::TestoMessaggioStandard(3, {QStringLiteral("0"), QStringLiteral("10")}));
    EXPECT_TRUE(p.b->hasFocus());
    p.b->setText(Locale(2.5, "0.0"));
    EXPECT_TRUE(p.Apply());
}

// A refused field never holds the focus: left with Tab or a click, the focus
// goes where the user sent it and the keys typed next land there; the field
// keeps its text, marked, until it changes; Apply refuses it and takes the
// user back to it.
TEST(VerificatoreCampi, UnCampoNonValidoLasciaAndareIlFuocoEResta)
{
    struct Caso
    {
        const char* nome;
        bool clic; // left with a click on the next field, else with Tab
    };
    for (const Caso k : {Caso{"Tab", false}, Caso{"clic", true}}) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        PaginaProva p(*c);
        MostraAttiva(p);
        p.b->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(p.b, QStringLiteral("50"));
        const QPalette prima = p.b->palette();
        if (k.clic)
            QTest::mouseClick(p.d, Qt::LeftButton, Qt::NoModifier, p.d->rect().center());
        else
            QTest::keyClick(p.b, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.d->hasFocus());
        EXPECT_EQ(c.messaggi.Numero(), 1);
        EXPECT_TRUE(VerificatoreCampi::NonValido(p.b));
        EXPECT_EQ(p.b->palette().color(QPalette::Base), VerificatoreCampi::ColoreNonValido);
        // The next keys land in the field the user went to.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("220"));
        QCoreApplication::processEvents();
        EXPECT_EQ(p.d->text(), QStringLiteral("220"));
        EXPECT_EQ(p.b->text(), QStringLiteral("50"));
        EXPECT_TRUE(p.d->hasFocus());
        // Apply refuses it and takes the user there.
        p.a->setText(QStringLiteral("x"));
        EXPECT_FALSE(p.Apply());
        EXPECT_TRUE(p.b->hasFocus());
        EXPECT_TRUE(VerificatoreCampi::NonValido(p.b));
        // Mended: the mark goes with the refused text, the palette comes back.
        QTest::keyClick(p.b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p.b, QStringLiteral("5"));
        EXPECT_FALSE(VerificatoreCampi::NonValido(p.b));
        EXPECT_EQ(p.b->palette(), prima);
        QTest::keyClick(p.b, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(p.d->hasFocus());
        EXPECT_EQ(c.messaggi.Numero(), 2);
        EXPECT_TRUE(p.Apply());
    }
}

// A second decimal separator in a box a page checks is typed as the user
// typed it, and the check refuses the text and marks the box, on leaving it
// and on Apply; the value is never read as another number.
TEST(CasellaNumerica, DueVirgoleRifiutateESegnate)
{
    SimboliLocale::Temporanei simboli(SimboliLocale::Italiani());
    ContestoProva c;
    PaginaProva p(*c);
    MostraAttiva(p);
    for (const char* tasti : {"0,0,5", "1.2,5", "3,,"}) {
        SCOPED_TRACE(tasti);
        c.messaggi.ClearReportlist();
        p.a->setText(QStringLiteral("x"));
        p.b->setText(QStringLiteral("1"));
        p.a->setFocus();
        QTest::keyClick(p.a, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.b->hasFocus());
        QTest::keyClicks(p.b, QString::fromLatin1(tasti));
        const QString atteso = QString::fromLatin1(tasti).replace(u'.', u',');
        EXPECT_EQ(p.b->text(), atteso);
        QTest::keyClick(p.b, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(VerificatoreCampi::NonValido(p.b));
        ASSERT_EQ(c.messaggi.Numero(), 1);
        EXPECT_TRUE(c.messaggi.Righe().first().testo.contains(QStringLiteral("\"") + atteso + QStringLiteral("\" non è un numero")))
            << c.messaggi.Righe().first().testo.toStdString();
        EXPECT_EQ(p.b->text(), atteso);
        EXPECT_FALSE(p.Apply());
        EXPECT_TRUE(p.b->hasFocus());
        // Typed again as a number: accepted, the message withdrawn.
        QTest::keyClick(p.b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p.b, QStringLiteral("0,05"));
        EXPECT_EQ(p.b->text(), QStringLiteral("0,05"));
        EXPECT_TRUE(p.Apply());
        EXPECT_FALSE(VerificatoreCampi::NonValido(p.b));
    }
}

// The wheel over a list or number box scrolls the page and leaves the box as
// it was, also a list chosen with the mouse that kept the focus; only a
// number box the user clicked into, the pointer still on it, takes the wheel,
// and not within a wheel gesture that was scrolling the page.
TEST(RotellaCampi, CambiaSoloLaCasellaNumericaCliccata)
{
    ContestoProva c;
    PaginaProva p(*c);
    auto* lista = new QComboBox(p.Corpo());
    auto* scelta = new ComboScelta(p.Corpo());
    auto* numero = new QSpinBox(p.Corpo());
    for (QComboBox* l : {lista, static_cast<QComboBox*>(scelta)})
        l->addItems({QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")});
    lista->setCurrentIndex(1);
    scelta->setCurrentIndex(1);
    numero->setValue(5);
    auto* alto = new QWidget(p.Corpo());
    alto->setMinimumHeight(1500); // a page longer than its view
    for (QWidget* w : {static_cast<QWidget*>(lista), static_cast<QWidget*>(scelta), static_cast<QWidget*>(numero), alto})
        p.Corpo()->layout()->addWidget(w);
    p.resize(400, 300);
    MostraAttiva(p);
    // As the window system delivers it: to the widget under the window's
    // point, from which the application hands an unaccepted wheel up to its
    // parents.
    const auto rotellaIn = [&p](QPoint inFinestra, int scatti) {
        QWidget* sotto = p.window()->childAt(inFinestra);
        ASSERT_NE(sotto, nullptr);
        const QPoint locale = sotto->mapFrom(p.window(), inFinestra);
        QWheelEvent e(QPointF(locale), QPointF(sotto->mapToGlobal(locale)), QPoint(), QPoint(0, 120 * scatti),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Straight to notify: sendEvent would make it the program's own event,
        // which is never handed up.
        QSpontaneKeyEvent::setSpontaneous(&e);
        QCoreApplication::instance()->notify(sotto, &e);
        QCoreApplication::processEvents();
    };
    const auto centro = [](QWidget* w) { return w->mapTo(w->window(), w->rect().center()); };
    const auto valore = [](QWidget* w) {
        if (auto* l = qobject_cast<QComboBox*>(w))
            return l->currentIndex();
        return qobject_cast<QSpinBox*>(w)->value();
    };
    QScrollBar* barra = p.vp()->verticalScrollBar();
    const auto inVista = [&](QWidget* w) {
        barra->setValue(std::min(barra->value(), barra->maximum() - 200));
        p.vp()->ensureWidgetVisible(w);
        QCoreApplication::processEvents();
    };
    struct Caso
    {
        const char* nome;
        QWidget* casella;
        bool clic;      // clicked into it first (a list: opened and an item chosen)
        bool sopra;     // the wheel turned first 50 px above it, scrolling the page
        bool cambia;
    };
    const Caso casi[] = {
        {"lista senza fuoco", lista, false, false, false},
        {"lista scelta col mouse", lista, true, false, false},
        {"lista scelta, la pagina scorre", lista, true, true, false},
        {"scelta scelta col mouse", scelta, true, false, false},
        {"numero senza fuoco", numero, false, false, false},
        {"numero cliccato", numero, true, false, true},
        {"numero cliccato, la pagina scorre", numero, true, true, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        inVista(k.casella);
        p.d->setFocus();
        QCoreApplication::processEvents();
        if (k.clic) {
            if (auto* l = qobject_cast<QComboBox*>(k.casella)) {
                QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
                QCoreApplication::processEvents();
                QAbstractItemView* vista = l->view();
                ASSERT_TRUE(vista->isVisible());
                const QPoint punto = vista->visualRect(l->model()->index(2, 0)).center();
                QMouseEvent moto(QEvent::MouseMove, punto, vista->viewport()->mapToGlobal(punto), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(vista->viewport(), &moto);
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
                QCoreApplication::processEvents();
                ASSERT_EQ(l->currentIndex(), 2);
                ASSERT_TRUE(l->hasFocus());
            } else {
                QTest::mouseClick(k.casella, Qt::LeftButton, {}, k.casella->rect().center());
                QCoreApplication::processEvents();
                ASSERT_TRUE(k.casella->hasFocus());
            }
        }
        const int prima = valore(k.casella);
        const int scorrimento = barra->value();
        QPoint punto = centro(k.casella);
        if (k.sopra) {
            // The pointer above the box: the page scrolls, and the box comes
            // under the pointer for the next notches.
            punto -= QPoint(0, 50);
            rotellaIn(punto, -1);
            EXPECT_GT(barra->value(), scorrimento) << "the page did not scroll";
            for (int i = 0; i < 4; ++i)
                rotellaIn(punto, -1);
        } else {
            rotellaIn(punto, -1);
        }
        if (k.cambia) {
            EXPECT_NE(valore(k.casella), prima);
            EXPECT_EQ(barra->value(), scorrimento);
        } else {
            EXPECT_EQ(valore(k.casella), prima);
            EXPECT_NE(barra->value(), scorrimento) << "the page did not scroll";
        }
    }
}

TEST(PaginaInput, InvioComeTabEModificaSegnalata)
{
    ContestoProva c;
    PaginaProva p(*c);
    int modifiche = 0;
    p.SegnalaModifica = [&] { ++modifiche; };
    MostraAttiva(p);
    p.a->setFocus();
    QTest::keyClicks(p.a, QStringLiteral("x"));
    QTest::keyClick(p.a, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.b->hasFocus());
    // The character is an edit; Enter only moves on, as Tab.
    EXPECT_EQ(modifiche, 1);
}

// A key in the open list of a page's choice marks the page as one in the
// closed list does, though the open list is made only when first opened.
TEST(PaginaInput, TastoNellElencoApertoSegnaLaModifica)
{
    class PaginaConLista : public PaginaInput
    {
    public:
        explicit PaginaConLista(ContestoApplicazione& c) : PaginaInput(c)
        {
            lista = new ComboScelta(Corpo());
            lista->Riempi({QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")});
            AggiungiAlCorpo(lista);
            CompletaCostruzione();
        }
        ComboScelta* lista = nullptr;
    };
    ContestoProva c;
    PaginaConLista p(*c);
    int modifiche = 0;
    p.SegnalaModifica = [&] { ++modifiche; };
    MostraAttiva(p);
    p.lista->setFocus();
    p.lista->showPopup();
    QCoreApplication::processEvents();
    QWidget* aperto = QApplication::focusWidget();
    ASSERT_NE(aperto, nullptr);
    ASSERT_EQ(aperto->window()->parentWidget(), p.lista) << "the open list has no focus";
    QTest::keyClick(aperto, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(modifiche, 1);
    // Closed with Escape, the list keeps its entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.lista->currentIndex(), -1);
}

// Which keys pressed in a page's field mark the project modified: those that
// can change a value. Moving through the page, a modifier alone (the Ctrl of
// Ctrl+S, the Alt of Alt+F4) and the function keys leave a saved project
// saved.
struct TastoPagina
{
    const char* nome;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    bool inLista; // pressed in a pick list instead of a text field
    bool modifica;
};

class TastiPagina : public ::testing::TestWithParam<TastoPagina>
{
};

TEST_P(TastiPagina, SegnaModificatoSoloUnaModifica)
{
    ContestoProva c;
    PaginaProva p(*c);
    auto* lista = new QComboBox(p.Corpo());
    lista->addItems({QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")});
    p.AggiungiAlCorpo(lista);
    lista->installEventFilter(&p);
    int modifiche = 0;
    p.SegnalaModifica = [&] { ++modifiche; };
    MostraAttiva(p);
    QWidget* campo = GetParam().inLista ? static_cast<QWidget*>(lista) : p.d;
    campo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(campo->hasFocus());
    QTest::keyClick(campo, GetParam().tasto, GetParam().modificatori);
    QCoreApplication::processEvents();
    EXPECT_EQ(modifiche > 0, GetParam().modifica);
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, TastiPagina,
    ::testing::Values(TastoPagina{"Lettera", Qt::Key_A, Qt::NoModifier, false, true},
                      TastoPagina{"Cifra", Qt::Key_5, Qt::NoModifier, false, true},
                      TastoPagina{"Spazio", Qt::Key_Space, Qt::NoModifier, false, true},
                      TastoPagina{"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, true},
                      TastoPagina{"Canc", Qt::Key_Delete, Qt::NoModifier, false, true},
                      TastoPagina{"Incolla", Qt::Key_V, Qt::ControlModifier, false, true},
                      TastoPagina{"Taglia", Qt::Key_X, Qt::ControlModifier, false, true},
                      TastoPagina{"Annulla", Qt::Key_Z, Qt::ControlModifier, false, true},
                      TastoPagina{"FrecciaNellaLista", Qt::Key_Down, Qt::NoModifier, true, true},
                      TastoPagina{"Tab", Qt::Key_Tab, Qt::NoModifier, false, false},
                      TastoPagina{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, false, false},
                      TastoPagina{"Freccia", Qt::Key_Left, Qt::NoModifier, false, false},
                      TastoPagina{"FrecciaGiu", Qt::Key_Down, Qt::NoModifier, false, false},
                      TastoPagina{"Fine", Qt::Key_End, Qt::NoModifier, false, false},
                      TastoPagina{"Invio", Qt::Key_Return, Qt::NoModifier, false, false},
                      TastoPagina{"Esc", Qt::Key_Escape, Qt::NoModifier, false, false},
                      TastoPagina{"Copia", Qt::Key_C, Qt::ControlModifier, false, false},
                      TastoPagina{"AltF4", Qt::Key_F4, Qt::AltModifier, false, false},
                      TastoPagina{"TastoDelMenu", Qt::Key_F, Qt::AltModifier, false, false},
                      TastoPagina{"AltGr", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, false, true},
                      TastoPagina{"Ctrl", Qt::Key_Control, Qt::ControlModifier, false, false},
                      TastoPagina{"F1", Qt::Key_F1, Qt::NoModifier, false, false}),
    [](const ::testing::TestParamInfo<TastoPagina>& i) { return std::string(i.param.nome); });

// --- Element list -------------------------------------------------------------------

namespace {

struct Voce
{
    QString Descrizione;
    bool Riscaldamento = true;
    bool Raffrescamento = true;
    double Valore = 0.0;

    bool operator==(const Voce&) const = default;
};

void AzzeraVoce(Voce& v)
{
    v = Voce{};
}

// A list page as the zone element pages build it: tag, two season boxes,
// description and value; a detail panel with the two fields.
struct PaginaElenco
{
    explicit PaginaElenco(ContestoApplicazione& c)
        : elenco(voci, AzzeraVoce, [](const Voce& v) { return v.Descrizione; },
                 [](const Voce& v) { return QStringList{v.Descrizione, Locale(v.Valore, "0.00")}; },
                 &Voce::Riscaldamento, &Voce::Raffrescamento)
    {
        auto* l = new QVBoxLayout(&finestra);
        griglia = new GrigliaElementi(&finestra);
        griglia->InizializzaGriglia(1, 5, true);
        griglia->AggiungiColonna(0, QString(), 0);
        griglia->AggiungiColonna(1, QString(), 18, false, QStringLiteral("Riscaldamento"));
        griglia->AggiungiColonna(2, QString(), 18, false, QStringLiteral("Raffrescamento"));
        griglia->AggiungiColonna(3, QStringLiteral("Descrizione"), 250);
        griglia->AggiungiColonna(4, QStringLiteral("Valore"), 90);
        pannello = new PannelloAttivita(&finestra);
        dettaglio = new QWidget(&finestra);
        auto* ld = new QVBoxLayout(dettaglio);
        txtDescrizione = new QLineEdit(dettaglio);
        ld->addWidget(txtDescrizione);
        l->addWidget(griglia);
        l->addWidget(pannello);
        l->addWidget(dettaglio);
        gestore = new GestoreElenco(c, elenco, griglia, pannello, dettaglio, true, &finestra);
        gestore->PrimoCampo = txtDescrizione;
        gestore->CaricaElemento = [this](int r) { txtDescrizione->setText(voci[std::size_t(r)].Descrizione); };
        gestore->AzzeraDettaglio = [this] { txtDescrizione->clear(); };
        gestore->MemorizzaElemento = [this](int r) { voci[std::size_t(r)].Descrizione = txtDescrizione->text(); };
        gestore->Applica = [this] { return !txtDescrizione->text().contains(u'!'); };
        gestore->VisualizzaGriglia();
        griglia->FocalizzaRiga(0);
    }

    // Records from descriptions: "<i>" heating only, "<e>" cooling only.
    void Carica(const QList<std::pair<QString, QString>>& elementi)
    {
        voci.clear();
        for (const auto& [d, stagione] : elementi) {
            Voce v;
            v.Descrizione = d;
            v.Riscaldamento = stagione != QLatin1String("<e>");
            v.Raffrescamento = stagione != QLatin1String("<i>");
            voci.push_back(v);
        }
        gestore->VisualizzaGriglia();
    }

    QStringList Descrizioni() const
    {
        QStringList d;
        for (const Voce& v : voci)
            d << v.Descrizione;
        return d;
    }
    QStringList Righe() const
    {
        QStringList d;
        for (int r = 0; r < griglia->NumeroRighe(); ++r)
            d << griglia->Testo(griglia->RecordDiRiga(r), 3);
        return d;
    }
    // A click on a season box of a grid row.
    void Clic(int riga, int cella)
    {
        const QModelIndex i = griglia->Vista()->model()->index(riga, cella);
        const bool spuntata = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        griglia->Vista()->model()->setData(i, spuntata ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    QWidget finestra;
    std::vector<Voce> voci;
    ElencoVettore<Voce> elenco;
    GrigliaElementi* griglia;
    PannelloAttivita* pannello;
    QWidget* dettaglio;
    QLineEdit* txtDescrizione;
    GestoreElenco* gestore;
};

} // namespace

// Deleting the only element leaves the list's blank record and no element:
// the panel closed and blank, the commands on an element greyed, OK and
// Ripristina harmless, until "Aggiungi" opens it on a new element.
TEST(GestoreElenco, EliminareLUnicoElementoChiudeIlPannello)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("Parete"), QStringLiteral("<i>")}});
    p.griglia->FocalizzaRiga(0);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Parete"));
    p.pannello->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(c.dialoghi.Domande, 1);
    EXPECT_EQ(c.dialoghi.Richieste.first().idOk, 11);
    ASSERT_EQ(p.voci.size(), 1u);
    EXPECT_TRUE(p.voci[0].Descrizione.isEmpty());
    EXPECT_TRUE(p.voci[0].Riscaldamento && p.voci[0].Raffrescamento);
    ASSERT_EQ(p.griglia->NumeroRecord(), 1);
    EXPECT_EQ(p.griglia->Testo(0, 0), QStringLiteral("<i> <e>"));
    EXPECT_TRUE(p.griglia->Spunta(0, 1) && p.griglia->Spunta(0, 2));
    EXPECT_TRUE(p.griglia->Testo(0, 3).isEmpty() && p.griglia->Testo(0, 4).isEmpty());
    // No element: no row, the panel blank and closed.
    const auto chiuso = [&] {
        EXPECT_EQ(p.griglia->NumeroRighe(), 0);
        EXPECT_FALSE(p.dettaglio->isEnabled());
        EXPECT_TRUE(p.txtDescrizione->text().isEmpty());
        for (const int comando : {PannelloAttivita::Elimina, PannelloAttivita::Duplica})
            EXPECT_FALSE(p.pannello->Voce(comando)->isEnabled()) << PannelloAttivita::Didascalia(comando).toStdString();
        EXPECT_TRUE(p.pannello->Voce(PannelloAttivita::Aggiungi)->isEnabled());
    };
    chiuso();
    // OK stores nothing, Ripristina gives back nothing: the list unchanged.
    EXPECT_TRUE(p.gestore->Salva());
    p.gestore->Ripristina();
    ASSERT_EQ(p.voci.size(), 1u);
    EXPECT_TRUE(p.voci[0].Descrizione.isEmpty());
    chiuso();
    // "Aggiungi" opens the panel on the new element, the blank record reused.
    p.pannello->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(p.voci.size(), 1u);
    EXPECT_EQ(p.griglia->NumeroRighe(), 1);
    EXPECT_TRUE(p.dettaglio->isEnabled());
    EXPECT_TRUE(p.pannello->Voce(PannelloAttivita::Elimina)->isEnabled());
    p.txtDescrizione->setText(QStringLiteral("Solaio"));
    EXPECT_TRUE(p.gestore->Salva());
    EXPECT_EQ(p.Descrizioni(), QStringList{QStringLiteral("Solaio")});
}

TEST(GestoreElenco, EliminaFocalizzaLaRigaPrecedenteEUnRifiutoNonCambiaNulla)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}});
    p.griglia->FocalizzaRiga(2);
    c.dialoghi.Si = false;
    p.gestore->Elimina();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "B", "C"}));
    c.dialoghi.Si = true;
    p.gestore->Elimina();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "B"}));
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 1);
    p.griglia->FocalizzaRiga(0);
    p.gestore->Elimina();
    EXPECT_EQ(p.Descrizioni(), QStringList{"B"});
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 0);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("B"));
}

TEST(GestoreElenco, SpostaSottoIlFiltroScambiaConIlVicinoMostrato)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("R1"), QStringLiteral("<i>")},
              {QStringLiteral("E1"), QStringLiteral("<e>")},
              {QStringLiteral("E2"), QStringLiteral("<e>")},
              {QStringLiteral("R2"), QStringLiteral("<i> <e>")}});
    p.gestore->Action(0, QStringLiteral("<i>"));
    EXPECT_EQ(p.Righe(), (QStringList{"R1", "R2"}));
    p.griglia->FocalizzaRiga(0);
    p.gestore->SpostaGiu();
    // The heating element trades places with the next heating one, across
    // the cooling-only elements between them.
    EXPECT_EQ(p.Descrizioni(), (QStringList{"R2", "E1", "E2", "R1"}));
    EXPECT_EQ(p.Righe(), (QStringList{"R2", "R1"}));
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 1);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("R1"));
    // At the edges nothing moves.
    p.gestore->SpostaGiu();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"R2", "E1", "E2", "R1"}));
    p.gestore->SpostaSu();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"R1", "E1", "E2", "R2"}));
    p.gestore->SpostaSu();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"R1", "E1", "E2", "R2"}));
    // "<i> <e>" shows every element, "<>" none and disables the panel.
    p.gestore->Action(0, QStringLiteral("<i> <e>"));
    EXPECT_EQ(p.griglia->NumeroRighe(), 4);
    p.gestore->Action(0, QStringLiteral("<>"));
    EXPECT_EQ(p.griglia->NumeroRighe(), 0);
    EXPECT_FALSE(p.dettaglio->isEnabled());
    EXPECT_EQ(p.griglia->RigaFocalizzata(), -1);
    // A new element has both seasons: added, not shown, no row focused.
    p.gestore->AggiungiRiga();
    EXPECT_EQ(p.voci.size(), 5u);
    EXPECT_EQ(p.griglia->NumeroRighe(), 0);
    p.gestore->Action(0, QStringLiteral("<e>"));
    EXPECT_EQ(p.Righe(), (QStringList{"E1", "E2", "R2", ""}));
    EXPECT_TRUE(p.dettaglio->isEnabled());
}

TEST(GestoreElenco, LUltimaCasellaDiStagioneSiRispunta)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("Solo inverno"), QStringLiteral("<i>")}, {QStringLiteral("Tutto"), {}}});
    p.Clic(0, 1); // unticking the only ticked box
    EXPECT_TRUE(p.griglia->Spunta(0, 1));
    EXPECT_FALSE(p.griglia->Spunta(0, 2));
    EXPECT_TRUE(p.voci[0].Riscaldamento);
    EXPECT_FALSE(p.voci[0].Raffrescamento);
    EXPECT_EQ(p.griglia->Testo(0, 0), QStringLiteral("<i>"));
    // Other boxes follow the clicks and retag the element at once.
    p.Clic(0, 2);
    EXPECT_TRUE(p.voci[0].Raffrescamento);
    EXPECT_EQ(p.griglia->Testo(0, 0), QStringLiteral("<i> <e>"));

    // Under "<e>", unticking cooling of the focused element hides its row;
    // with no row left the panel is cleared and disabled.
    p.Carica({{QStringLiteral("Solo estate"), QStringLiteral("<i> <e>")}});
    p.gestore->Action(0, QStringLiteral("<e>"));
    p.griglia->FocalizzaRiga(0);
    p.Clic(0, 2);
    EXPECT_EQ(p.griglia->NumeroRighe(), 0);
    EXPECT_FALSE(p.dettaglio->isEnabled());
    EXPECT_TRUE(p.txtDescrizione->text().isEmpty());
}

TEST(GestoreElenco, DuplicaAzzeraCompattaSalvaRipristina)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("A"), QStringLiteral("<i>")}, {QString(), {}}, {QStringLiteral("B"), {}}});
    p.griglia->FocalizzaRiga(0);
    EXPECT_TRUE(p.pannello->Abilitato(PannelloAttivita::Duplica));
    p.gestore->Duplica();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "", "B", "A"}));
    // The blank record is no element: no row for it.
    EXPECT_EQ(p.griglia->NumeroRighe(), 3);
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 2);
    EXPECT_EQ(p.griglia->RecordFocalizzato(), 3);
    EXPECT_TRUE(p.griglia->Spunta(3, 1));
    EXPECT_FALSE(p.griglia->Spunta(3, 2));

    EXPECT_TRUE(p.gestore->CompattaZone());
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "B", "A"}));
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 0);

    // Save stores the panel into the focused record; Restore reloads it.
    p.griglia->FocalizzaRiga(1);
    p.txtDescrizione->setText(QStringLiteral("B nuovo"));
    EXPECT_TRUE(p.gestore->Salva());
    EXPECT_EQ(p.voci[1].Descrizione, QStringLiteral("B nuovo"));
    EXPECT_EQ(p.griglia->Testo(1, 3), QStringLiteral("B nuovo"));
    p.txtDescrizione->setText(QStringLiteral("non salvato!"));
    EXPECT_FALSE(p.gestore->Salva()); // the panel's check refuses it
    EXPECT_EQ(p.voci[1].Descrizione, QStringLiteral("B nuovo"));
    p.gestore->Ripristina();
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("B nuovo"));

    p.gestore->Azzera();
    EXPECT_EQ(c.dialoghi.Richieste.last().idOk, 12);
    ASSERT_EQ(p.voci.size(), 1u);
    EXPECT_TRUE(p.voci[0].Descrizione.isEmpty());
    EXPECT_EQ(p.griglia->NumeroRighe(), 0);
    EXPECT_FALSE(p.dettaglio->isEnabled());

    // Compacting only blank elements leaves one.
    p.Carica({{QString(), {}}, {QStringLiteral("  "), {}}});
    p.gestore->CompattaZone();
    EXPECT_EQ(p.voci.size(), 1u);
    EXPECT_EQ(p.griglia->NumeroRecord(), 1);
}

// Every save and F9 compacts the lists: one with no blank record to drop
// keeps the row the user is on and what the panel shows; one with a blank
// record is shown again from its first row.
TEST(GestoreElenco, CompattaSenzaVuotiLasciaLaRigaMostrata)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}});
    p.griglia->FocalizzaRiga(2);
    const QString pannello = p.txtDescrizione->text();
    EXPECT_TRUE(p.gestore->CompattaZone());
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(p.griglia->NumeroRighe(), 3);
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 2);
    EXPECT_EQ(p.txtDescrizione->text(), pannello);

    p.Carica({{QStringLiteral("A"), {}}, {QString(), {}}, {QStringLiteral("C"), {}}});
    p.griglia->FocalizzaRiga(1);
    EXPECT_TRUE(p.gestore->CompattaZone());
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "C"}));
    EXPECT_EQ(p.griglia->NumeroRighe(), 2);
    EXPECT_EQ(p.griglia->RigaFocalizzata(), 0);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("A"));
}

TEST(GestoreElenco, NessunaOperazioneSenzaRigaFocalizzata)
{
    ContestoProva c;
    PaginaElenco p(*c);
    p.Carica({{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}});
    p.griglia->FocalizzaRiga(-1);
    p.gestore->Elimina();
    p.gestore->SpostaSu();
    p.gestore->SpostaGiu();
    p.gestore->Duplica();
    EXPECT_EQ(p.Descrizioni(), (QStringList{"A", "B"}));
    EXPECT_EQ(c.dialoghi.Domande, 0);
}

TEST(PannelloAttivita, SeiVociNelLOrdine)
{
    Applicazione();
    PannelloAttivita p;
    QStringList testi;
    for (int n = 1; n <= 6; ++n)
        testi << PannelloAttivita::Didascalia(n);
    EXPECT_EQ(testi, (QStringList{"Aggiungi", "Elimina", "Sposta su", "Sposta giù", "Duplica", "Azzera"}));
    QList<int> attivati;
    QObject::connect(&p, &PannelloAttivita::Attivato, [&](int n) { attivati << n; });
    p.ImpostaVisibile(5, false);
    p.ImpostaAbilitato(6, false);
    p.Clic(5);
    p.Clic(6);
    p.Clic(2);
    EXPECT_EQ(attivati, QList<int>{2});
}

namespace {

// A style whose standard icons are plain squares of its own colour.
class StileTinta : public QProxyStyle
{
public:
    explicit StileTinta(QColor tinta) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), tinta_(tinta) {}
    QIcon standardIcon(StandardPixmap, const QStyleOption* = nullptr, const QWidget* = nullptr) const override
    {
        QPixmap quadrato(16, 16);
        quadrato.fill(tinta_);
        return QIcon(quadrato);
    }

private:
    QColor tinta_;
};

QString TintaIcona(const QIcon& icona)
{
    return icona.pixmap(16, 16).toImage().pixelColor(8, 8).name();
}

} // namespace

TEST(IconeStile, UnaVoltaPerStileEIconaEViaColSuoStile)
{
    Applicazione();
    // The button bar and the task panel show the application style's own icons.
    BarraPulsanti barra(nullptr, QStringLiteral("Salva"), QStringLiteral("Ripristina"));
    EXPECT_EQ(barra.btnSalva->icon().pixmap(16, 16).toImage(),
              barra.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16).toImage());
    PannelloAttivita pannello;
    EXPECT_EQ(pannello.Voce(PannelloAttivita::Duplica)->icon().pixmap(16, 16).toImage(),
              pannello.style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16).toImage());

    // A widget under a style sheet of its own, whose style is made for it,
    // shows the application style's icons: read once for every such widget.
    QWidget conFoglio;
    conFoglio.setStyleSheet(QStringLiteral("QWidget { color: #123456; }"));
    QWidget figlio(&conFoglio);
    figlio.ensurePolished();
    ASSERT_NE(figlio.style(), QApplication::style());
    const QIcon salva = mIconeStile::Standard(figlio.style(), QStyle::SP_DialogSaveButton);
    EXPECT_EQ(salva.pixmap(16, 16).toImage(),
              figlio.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16).toImage());
    EXPECT_EQ(salva.cacheKey(), mIconeStile::Standard(QApplication::style(), QStyle::SP_DialogSaveButton).cacheKey());

    // One style at one address after another: each gives its own icons, the
    // same picture read once while it lives.
    alignas(StileTinta) unsigned char posto[sizeof(StileTinta)];
    for (const QColor tinta : {QColor(Qt::red), QColor(Qt::blue)}) {
        auto* stile = new (posto) StileTinta(tinta);
        const QIcon prima = mIconeStile::Standard(stile, QStyle::SP_ArrowUp);
        EXPECT_EQ(TintaIcona(prima), tinta.name());
        EXPECT_EQ(mIconeStile::Standard(stile, QStyle::SP_ArrowUp).cacheKey(), prima.cacheKey());
        EXPECT_EQ(TintaIcona(mIconeStile::Standard(stile, QStyle::SP_ArrowDown)), tinta.name());
        stile->~StileTinta();
    }
}

// --- Editable grid --------------------------------------------------------------------

TEST(GrigliaModificabile, CelleNumericheEAltezzaSenzaScorrimento)
{
    Applicazione();
    SimboliLocale::Temporanei simboli(SimboliLocale::Italiani());
    GrigliaModificabile g;
    g.ImpostaDimensioni(5, 4);
    g.ImpostaIntestazioni({"A", "B", "C", "D"});
    g.ImpostaColonnaNumerica(3, false, true);
    g.ImpostaModificabile(2, 3, true);
    g.AdattaAltezza();
    EXPECT_EQ(g.maximumHeight(), 5 * 21 + g.AltezzaIntestazione());

    // From the current cell the first editable one at or after its column.
    g.setCurrentIndex(g.Modello()->index(0, 1));
    g.SpostaSuCellaModificabile();
    EXPECT_EQ(g.currentIndex(), g.Modello()->index(2, 3));

    MostraAttiva(g);
    g.edit(g.currentIndex());
    auto* editor = qobject_cast<CasellaNumerica*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("3.5x"));
    EXPECT_EQ(editor->text(), QStringLiteral("3,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits the cell when the key is done
    EXPECT_EQ(g.Testo(2, 3), QStringLiteral("3,5"));
    EXPECT_DOUBLE_EQ(g.Valore(2, 3), 3.5);
}

// Keys typed on a read-only cell of a grid that takes typing do nothing: the
// current cell stays, no cell changes (an item view would take them as a
// search and jump to the row whose text begins so); on an editable cell they
// still open the editor. The shared editable grid and a plain table grid.
TEST(CelleSolaLettura, ITastiNonSpostanoLaCellaCorrente)
{
    SimboliLocale::Temporanei simboli(SimboliLocale::Italiani());
    ContestoProva c;
    PaginaProva p(*c);
    auto* griglia = new GrigliaModificabile(p.Corpo());
    griglia->ImpostaDimensioni(4, 3);
    griglia->ImpostaColonnaNumerica(2, false, true);
    auto* tabella = new QTableWidget(4, 3, p.Corpo());
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) {
            const QString testo = r == 3 ? QStringLiteral("0,8") : QStringLiteral("1,%1").arg(r);
            griglia->ImpostaTesto(r, k, testo);
            auto* cella = new QTableWidgetItem(testo);
            if (k != 2)
                cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tabella->setItem(r, k, cella);
            griglia->ImpostaModificabile(r, k, k == 2);
        }
    p.Corpo()->layout()->addWidget(griglia);
    p.Corpo()->layout()->addWidget(tabella);
    p.resize(500, 500);
    MostraAttiva(p);
    const auto testi = [](const QAbstractItemModel* m) {
        QStringList t;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int k = 0; k < m->columnCount(); ++k)
                t << m->index(r, k).data().toString();
        return t;
    };
    for (QAbstractItemView* vista : {static_cast<QAbstractItemView*>(griglia), static_cast<QAbstractItemView*>(tabella)}) {
        SCOPED_TRACE(vista->metaObject()->className());
        const QStringList prima = testi(vista->model());
        const QModelIndex cella = vista->model()->index(0, 1);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(cella).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(vista->currentIndex(), cella);
        QTest::keyClicks(vista, QStringLiteral("0,8"));
        QCoreApplication::processEvents();
        EXPECT_EQ(vista->currentIndex(), cella);
        EXPECT_EQ(testi(vista->model()), prima);
        EXPECT_TRUE(vista->hasFocus());
        // An editable cell opens its editor on the first key.
        const QModelIndex modificabile = vista->model()->index(1, 2);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(modificabile).center());
        QTest::keyClicks(vista, QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(modificabile.data().toString(), QStringLiteral("7"));
    }
}

TEST(SezioneComprimibile, PiegaIlContenuto)
{
    Applicazione();
    SezioneComprimibile s(QStringLiteral("Titolo"));
    auto* l = new QVBoxLayout(s.Contenuto());
    l->addWidget(new QLineEdit);
    s.show();
    EXPECT_TRUE(s.Contenuto()->isVisible());
    s.ImpostaCompressa(true);
    EXPECT_FALSE(s.Contenuto()->isVisible());
    EXPECT_EQ(s.Titolo(), QStringLiteral("Titolo"));

    RiquadroSpuntabile r(QStringLiteral("Recuperatore"));
    auto* campo = new QLineEdit(&r);
    (new QVBoxLayout(&r))->addWidget(campo);
    QList<bool> visti;
    r.ImpostaReazione([&](bool b) { visti << b; });
    r.setChecked(false);
    EXPECT_FALSE(campo->isEnabled());
    EXPECT_EQ(visti, QList<bool>{false});
}
