// A key a number box refuses is refused where the user sees it, never
// dropped without a word: the box keeps its text, a tip under it says why,
// and the page names the box in the messages.
#include "supporto_input.h"

#include "app/simboli_locale.h"
#include "input/ui/casella_numerica.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>

using namespace input_test;

namespace {

// A page with one captioned number box, as the page builders make it.
class PaginaUnaCasella : public PaginaInput
{
public:
    explicit PaginaUnaCasella(ContestoApplicazione& c) : PaginaInput(c)
    {
        auto* riquadro = new QWidget(Corpo());
        auto* l = new QVBoxLayout(riquadro);
        auto* etichetta = new QLabel(QStringLiteral("Potenza utile nominale [kW]"), riquadro);
        casella = new CasellaNumerica(riquadro);
        etichetta->setBuddy(casella);
        l->addWidget(etichetta);
        l->addWidget(casella);
        AggiungiAlCorpo(riquadro);
        CompletaCostruzione();
    }
    CasellaNumerica* casella = nullptr;
};

} // namespace

// Each refusal with its cause: the box's options, its text, the key typed.
TEST(TastiRifiutati, OgniRifiutoDiceIlPerche)
{
    struct Caso
    {
        bool negativi, decimali;
        int cifre, decimaliMassimi, lunghezza;
        const char* prima;
        char tasto;
        const char* motivo;  // empty: the key is taken
    };
    const Caso casi[] = {
        {false, true, 0, -1, 0, "", '-', "la casella non ammette valori negativi."},
        {true, true, 0, -1, 0, "", '-', ""},
        {false, false, 0, -1, 0, "12", ',', "la casella ammette solo numeri interi."},
        {false, true, 0, -1, 0, "1,5", ',', "il numero ha già il separatore decimale."},
        {false, true, 0, -1, 0, "12", 'x', "la casella ammette solo cifre."},
        {false, true, 7, -1, 0, "1234567", '8', "la casella ammette al massimo 7 cifre significative."},
        {false, true, 0, 2, 0, "1,25", '3', "la casella ammette al massimo 2 decimali."},
        {false, true, 0, -1, 3, "123", '4', "la casella ammette al massimo 3 caratteri."},
        {false, true, 0, -1, 0, "12", '3', ""},
    };
    SimboliLocale::Temporanei simboli(SimboliLocale::Italiani());
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.prima) + " + " + k.tasto);
        ContestoProva c;
        PannelloMessaggi pannello;
        c.contesto->ImpostaSinkMessaggi(&pannello);
        PaginaUnaCasella p(*c);
        p.resize(500, 300);
        MostraAttiva(p);
        CasellaNumerica& casella = *p.casella;
        casella.Init(k.negativi, k.decimali, false, true, false);
        casella.LimitaCifre(k.cifre);
        casella.LimitaDecimali(k.decimaliMassimi);
        if (k.lunghezza > 0)
            casella.setMaxLength(k.lunghezza);
        casella.setText(QString::fromUtf8(k.prima));
        casella.setFocus(Qt::TabFocusReason);
        casella.setCursorPosition(int(casella.text().size()));
        QSignalSpy rifiuti(&casella, &CasellaNumerica::TastoRifiutato);
        QTest::keyClick(&casella, k.tasto);
        const QString motivo = QString::fromUtf8(k.motivo);
        if (motivo.isEmpty()) {
            EXPECT_NE(casella.text(), QString::fromUtf8(k.prima));
            EXPECT_EQ(rifiuti.count(), 0);
            EXPECT_EQ(pannello.Tutti(), QString());
            c.contesto->ImpostaSinkMessaggi(nullptr);
            continue;
        }
        EXPECT_EQ(casella.text(), QString::fromUtf8(k.prima));
        ASSERT_EQ(rifiuti.count(), 1);
        const QString atteso = QStringLiteral("il carattere \"%1\" non è stato accettato: ").arg(QChar::fromLatin1(k.tasto)) + motivo;
        EXPECT_EQ(rifiuti.at(0).at(0).toString(), atteso);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("I") + atteso.mid(1));
        EXPECT_EQ(pannello.Tutti(), QStringLiteral("Potenza utile nominale [kW]: ") + atteso);
        // The same refusal again stands once.
        QTest::keyClick(&casella, k.tasto);
        EXPECT_EQ(pannello.Conta(atteso), 1);
        c.contesto->ImpostaSinkMessaggi(nullptr);
    }
}
