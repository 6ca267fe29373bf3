// The adjacent buildings page through its controls: area and Hia at Save,
// the monthly temperatures and the constant field, the calculator, the
// checks before a save and the project marked modified.

#include "supporto_input.h"

#include "input/ui/verificatore_campi.h"

#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "xml/xml_node.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace input_test;

namespace {

// Fresh page for one test or block: the context, the stored state and the page that edits it.
// Tests act through the page's controls, then read stato for what a save wrote and modifiche for
// how often the page reported a change. The constructor hands the page a lambda that captures
// this, so an instance has to stay where it was built.
struct Pagina
{
    Pagina()
    {
        // The project document is replaced before the page is built; the component codes used in
        // the rows (si5, FIN2, PAV2) are looked up in it.
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
        p = new frmEdificiAdiacenti(*c, stato);
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1100, 800);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    // The page works on c and stato, so it goes here, before those members are destroyed.
    ~Pagina() { delete p; }

    // Empty when nothing was reported. An older message stays last until another arrives, so tests
    // compare the whole text.
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    void Mesi(double t)
    {
        // Months count from 1 in the grid's text calls, but from 0 in currentColumn() and in
        // TemperatureMensili.
        for (int m = 1; m <= 12; ++m)
            p->gridTemperature->ImpostaTesto(m, Locale(t, "0.00"));
    }
    // A building with two hand-typed elements and twelve months at 15 °C.
    void Compila()
    {
        p->txtDescrizione->setText(QStringLiteral("Condominio confinante"));
        // Rows count from 1. Column 0 takes a project component's code, 1 the description, 2 the
        // area and 3 the transmittance. A failed ASSERT here leaves Compila, not the test that
        // called it.
        GrigliaDivisori* g = p->gridDivisori;
        ASSERT_TRUE(g->ConfermaModifica(1, 1, QStringLiteral("Parete")));
        ASSERT_TRUE(g->ConfermaModifica(1, 2, Locale(10, "0.00")));
        ASSERT_TRUE(g->ConfermaModifica(1, 3, Locale(0.5, "0.000")));
        ASSERT_TRUE(g->ConfermaModifica(2, 1, QStringLiteral("Porta")));
        ASSERT_TRUE(g->ConfermaModifica(2, 2, Locale(5, "0.00")));
        ASSERT_TRUE(g->ConfermaModifica(2, 3, Locale(1.2, "0.000")));
        Mesi(15);
    }

    ContestoProva c;
    PaginaEdificiAdiacenti stato;
    frmEdificiAdiacenti* p;
    // Opening the first element in the constructor does not raise this: a refused save leaves it
    // at 0 and the first good save brings it to 1.
    int modifiche = 0;
};

} // namespace

TEST(EdificiAdiacenti, SalvaCalcolaSuperficieEHia)
{
    Pagina t;
    t.Compila();
    ASSERT_TRUE(t.p->btnSalva_Click());
    // d refers into the list, so it is read before Duplica adds an element, which may move the
    // stored ones.
    const DatiEdificioAdiacente& d = t.stato.Elementi.at(0);
    EXPECT_FLOAT_EQ(d.Superficie, 15.0f);
    // Sum of area times transmittance over the rows: 10 × 0.5 + 5 × 1.2 = 11.
    EXPECT_FLOAT_EQ(d.Hia, 11.0f);
    EXPECT_EQ(d.Descrizione, QStringLiteral("Condominio confinante"));
    // Stored rows count from 0, so grid row 2 is Divisori[1]; likewise December is
    // TemperatureMensili[11].
    EXPECT_EQ(d.Divisori[1].Descrizione, QStringLiteral("Porta"));
    EXPECT_FLOAT_EQ(d.TemperatureMensili[11], 15.0f);
    EXPECT_EQ(t.p->rptEdificiAdiacenti->Testo(0, 4), Locale(15, "0.00"));
    EXPECT_EQ(t.p->rptEdificiAdiacenti->Testo(0, 5), Locale(11, "0.00"));
    EXPECT_EQ(t.modifiche, 1);
    // A list command marks the project modified too.
    t.p->btnGrid->Clic(PannelloAttivita::Duplica);
    EXPECT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(t.modifiche, 2);
    // Restore after editing brings the stored values back.
    t.p->txtDescrizione->setText(QStringLiteral("Altro"));
    t.p->gridDivisori->ImpostaTesto(1, 2, Locale(99, "0.00"));
    t.p->btnRipristina_Click();
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Condominio confinante"));
    EXPECT_EQ(t.p->gridDivisori->Testo(1, 2), Locale(10, "0.00"));
}

TEST(EdificiAdiacenti, TemperatureMensiliNeiLimiti)
{
    Pagina t;
    struct Caso
    {
        double t;
        bool accettato;
    };
    // Both limits are tried with the nearest two-decimal value beyond them: -20 and 99.99 pass,
    // -20.01 and 100 do not.
    for (const Caso k : {Caso{-20, true}, Caso{-20.01, false}, Caso{99.99, true}, Caso{100, false}}) {
        const bool esito = t.p->gridTemperature->ConfermaModifica(3, Locale(k.t, "0.00"));
        EXPECT_EQ(esito, k.accettato) << k.t;
        if (!k.accettato) {
            // The expected text is built from the field's caption, here with the month's short
            // name, and a kind: 2 for a value out of range, 1 for a missing one.
            EXPECT_EQ(t.UltimoMessaggio(),
                      VerificatoreCampi::TestoConDidascalia(
                          QStringLiteral("Temperatura media mensile dell'edificio adiacente, Mar"), 2));
            // The typed text stays in the month, marked.
            EXPECT_EQ(t.p->gridTemperature->Testo(3), Locale(k.t, "0.00"));
            EXPECT_TRUE(t.p->gridTemperature->MeseRifiutato(3));
        }
    }
    // The last one refused stays, marked, and the save refuses it.
    EXPECT_EQ(t.p->gridTemperature->Testo(3), Locale(100, "0.00"));
    // Month 3 is the marked one, yet the answer is 1: January was never filled, and an empty month
    // counts as not valid.
    EXPECT_EQ(t.p->gridTemperature->PrimoMeseNonValido(), 1);
    t.p->gridTemperature->ImpostaTesto(3, Locale(99.99, "0.00"));
    EXPECT_FALSE(t.p->gridTemperature->MeseRifiutato(3));

    // The constant field: 150 and colder than absolute zero refused, 18 copied
    // into every month.
    for (double costante : {150.0, -273.5, -300.0}) {
        t.p->txtTemperaturaCostante->setText(Locale(costante, "0.00"));
        t.p->btnOk_Click();
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtTemperaturaCostante, 2)) << costante;
        EXPECT_EQ(t.p->gridTemperature->Testo(1), QString()) << costante;
    }
    t.p->txtTemperaturaCostante->setText(Locale(18, "0.00"));
    t.p->btnOk_Click();
    // March held 99.99, so the copy also replaces months already filled.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(t.p->gridTemperature->Testo(m), Locale(18, "0.00")) << m;
}

// Each block builds its own page, so messages, stored data and the change count do not carry over
// from one refusal to the next.
TEST(EdificiAdiacenti, SalvataggioRifiutato)
{
    // An empty month would be stored as 0 °C: Save asks for it.
    {
        Pagina t;
        t.Compila();
        t.p->gridTemperature->ImpostaTesto(7, QString());
        EXPECT_FALSE(t.p->btnSalva_Click());
        EXPECT_EQ(t.UltimoMessaggio(), VerificatoreCampi::TestoConDidascalia(
                                           QStringLiteral("Temperatura media mensile dell'edificio adiacente, Lug"), 1));
        // Save leaves the user on the offending month: July is column 6, counting from 0.
        EXPECT_EQ(t.p->gridTemperature->currentColumn(), 6);
        // The element has existed since the page opened; its blank description shows that the
        // refused save wrote nothing into it.
        EXPECT_TRUE(t.stato.Elementi.at(0).Descrizione.isEmpty());
        EXPECT_EQ(t.modifiche, 0);
    }
    // A constant colder than absolute zero left in the field.
    {
        Pagina t;
        t.Compila();
        // "Ok" is not pressed and the months stay valid at 15, so the refusal can come only from
        // the text left in the constant field.
        t.p->txtTemperaturaCostante->setText(Locale(-280, "0.00"));
        EXPECT_FALSE(t.p->btnSalva_Click());
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtTemperaturaCostante, 2));
    }
    // No complete dividing element.
    {
        Pagina t;
        t.p->txtDescrizione->setText(QStringLiteral("Solo descrizione"));
        // Description and months are filled, which leaves the missing element as the reason for
        // the refusal.
        t.Mesi(10);
        EXPECT_FALSE(t.p->btnSalva_Click());
        EXPECT_EQ(t.UltimoMessaggio(), QStringLiteral("E' richiesto l'inserimento di almeno un elemento divisorio"));
    }
    // No description.
    {
        Pagina t;
        t.Compila();
        // Spaces alone count as a missing description.
        t.p->txtDescrizione->setText(QStringLiteral("   "));
        EXPECT_FALSE(t.p->btnSalva_Click());
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtDescrizione, 1));
    }
}

// A cold store next door: a constant temperature below -20 °C, typed, left
// with Tab, copied with "Ok" into every month and saved as typed.
TEST(EdificiAdiacenti, TemperaturaCostanteSottoMenoVentiDigitata)
{
    Pagina t;
    t.Compila();
    MostraAttiva(*t.p);
    // Cleared so that the check for errors below covers just the typing and the Tab.
    t.c.messaggi.ClearReportlist();
    t.p->txtTemperaturaCostante->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(t.p->txtTemperaturaCostante, Locale(-25, "0.00"));
    QTest::keyClick(t.p->txtTemperaturaCostante, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{});
    QTest::mouseClick(t.p->btnOk, Qt::LeftButton);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(t.p->gridTemperature->Testo(m), Locale(-25, "0.00")) << m;
    // The months hold -25, which the grid refuses when typed into a month; copied from the
    // constant field, it must pass the save.
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).TemperatureMensili[0], -25.0f);
    // The stored constant is optional; the fallback of 0 makes an unset one fail the comparison.
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).TemperaturaCostante.value_or(0.0f), -25.0f);
}

TEST(EdificiAdiacenti, CalcolatriceCopiaLaTemperaturaDellaZona)
{
    Pagina t;
    t.p->TemperaturaInvernaleZona = [] { return 20.5; };
    // A value different from the zone's 20.5 shows which source the calculator used, and that it
    // leaves this field alone.
    t.p->txtTemperaturaCostante->setText(Locale(3, "0.00"));
    emit t.p->btnCalcTemperature->Click();
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(t.p->gridTemperature->Testo(m), Locale(20.5, "0.00")) << m;
    EXPECT_EQ(t.p->txtTemperaturaCostante->text(), Locale(3, "0.00"));
}

TEST(EdificiAdiacenti, ComponenteDiProgettoNelleRighe)
{
    Pagina t;
    t.Compila();
    // A project wall on row 3 (its area typed), a window brings its own.
    ASSERT_TRUE(t.p->gridDivisori->ConfermaModifica(3, 2, Locale(4, "0.00")));
    // Typed in lower case, the code is still found and is stored as SI5.
    ASSERT_TRUE(t.p->gridDivisori->ConfermaModifica(3, 0, QStringLiteral("si5")));
    // No area is typed on this row: the 2 m² in the expected total come with the window.
    ASSERT_TRUE(t.p->gridDivisori->ConfermaModifica(4, 0, QStringLiteral("FIN2")));
    ASSERT_TRUE(t.p->btnSalva_Click());
    const DatiEdificioAdiacente& d = t.stato.Elementi.at(0);
    EXPECT_EQ(d.Divisori[2].CodiceStruttura, QStringLiteral("SI5"));
    EXPECT_FLOAT_EQ(d.Superficie, 15.0f + 4.0f + 2.0f);
    // 11 + 4 × 1.2 + 2 × 1.8 = 19.4, with a tolerance for the rounding of float sums.
    EXPECT_NEAR(d.Hia, 11.0f + 4.0f * 1.2f + 2.0f * 1.8f, 1e-4);
    // The public look-up refuses a floor.
    float u = 0, a = 0;
    QString descrizione;
    EXPECT_FALSE(t.p->CaricaDatiStruttura(QStringLiteral("PAV2"), u, a, descrizione));
    EXPECT_TRUE(t.p->CaricaDatiStruttura(QStringLiteral("si5"), u, a, descrizione));
    EXPECT_FLOAT_EQ(u, 1.2f);
}

// On the page as the user works it: a month and a U refused, each left with
// a click elsewhere; the keys go where the user clicked, Save refuses each
// refused cell in turn and takes the user to it, and stores the mended values.
std::string TestiMessaggi(const Pagina& t)
{
    // Joins the reported messages into one line, used as failure output.
    return t.c.messaggi.Testi().join(u'|').toStdString();
}

TEST(EdificiAdiacenti, CelleRifiutateNellaPagina)
{
    Pagina t;
    t.Compila();
    MostraAttiva(*t.p);
    GrigliaTemperatureMensili* mesi = t.p->gridTemperature;
    GrigliaDivisori* divisori = t.p->gridDivisori;
    // Takes model indexes from 0, so (1, 3) here is the cell that Testo(2, 3) reads. The page is
    // scrolled first and the events processed, so that the click lands on a visible cell.
    const auto clic = [&t](QTableWidget* g, int r, int c) {
        t.p->vp()->ensureWidgetVisible(g);
        QApplication::processEvents();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->visualRect(g->model()->index(r, c)).center());
        QTest::qWait(10);
    };
    // The focused widget is looked up again for each character, since the first key can open a
    // cell editor that takes the focus.
    const auto tasti = [](const QString& testo) {
        for (const QChar ch : testo) {
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            QTest::qWait(5);
        }
    };

    clic(mesi, 0, 0);
    tasti(QStringLiteral("150"));
    clic(mesi, 0, 1);
    EXPECT_TRUE(mesi->hasFocus());
    tasti(QStringLiteral("18"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A refused text is kept as typed, while the accepted 18 next to it is reformatted to two
    // decimals.
    EXPECT_EQ(mesi->Testo(1), QStringLiteral("150"));
    EXPECT_TRUE(mesi->MeseRifiutato(1));
    EXPECT_EQ(mesi->Testo(2), Locale(18, "0.00"));

    clic(divisori, 1, 3);
    tasti(QStringLiteral("9"));
    t.p->vp()->ensureWidgetVisible(t.p->txtDescrizione);
    QTest::mouseClick(t.p->txtDescrizione, Qt::LeftButton, Qt::NoModifier, t.p->txtDescrizione->rect().center());
    QTest::qWait(10);
    // The keys that follow go to whatever has the focus, so the test stops here if the click did
    // not move it.
    ASSERT_EQ(QApplication::focusWidget(), t.p->txtDescrizione);
    // Puts the cursor at the end with nothing selected, so that " B" is appended.
    t.p->txtDescrizione->end(false);
    tasti(QStringLiteral(" B"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Condominio confinante B"));
    EXPECT_EQ(divisori->Testo(2, 3), QStringLiteral("9"));
    EXPECT_TRUE(divisori->CellaRifiutata(2, 3));

    // Save: the U first, then the month.
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), VerificatoreCampi::TestoConDidascalia(
                                       QStringLiteral("Elementi divisori verso edificio adiacente, riga 2, "
                                                      "Trasmittanza [W/(m²·K)]"),
                                       2));
    EXPECT_TRUE(divisori->hasFocus());
    EXPECT_EQ(divisori->RigaCorrente(), 2);
    EXPECT_EQ(divisori->ColonnaCorrente(), 3);
    // No click comes first: the keys rely on Save having moved the focus to the refused cell, and
    // the 1 replaces the 9.
    tasti(QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(divisori->CellaRifiutata(2, 3));
    EXPECT_FALSE(t.p->btnSalva_Click()) << TestiMessaggi(t);
    EXPECT_EQ(t.UltimoMessaggio(),
              VerificatoreCampi::TestoConDidascalia(
                  QStringLiteral("Temperatura media mensile dell'edificio adiacente, Gen"), 2))
        << TestiMessaggi(t);
    EXPECT_TRUE(mesi->hasFocus());
    EXPECT_EQ(mesi->currentColumn(), 0);
    // Two refused saves have left nothing stored.
    EXPECT_TRUE(t.stato.Elementi.empty() || t.stato.Elementi.at(0).Descrizione.isEmpty());
    tasti(QStringLiteral("16"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    const DatiEdificioAdiacente& d = t.stato.Elementi.at(0);
    EXPECT_FLOAT_EQ(d.TemperatureMensili[0], 16.0f);
    EXPECT_FLOAT_EQ(d.TemperatureMensili[1], 18.0f);
    // 1 and not 91: typing over the refused text replaced it, as 16 replaced 150 in January.
    EXPECT_FLOAT_EQ(d.Divisori[1].Trasmittanza, 1.0f);
}
