// Every date box of the program, clicked in its middle and typed as a
// consultant types a date: the whole date lands in the box. A masked box
// takes each key at the caret, so the click must not leave the caret in the
// year of an empty date; a click on a typed digit keeps its place.

#include "supporto_input.h"

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/attestati/frm_piemonte.h"
#include "input/ui/cursore_maschera.h"
#include "input/ui/relazione/frm_lex10_emilia.h"
#include "input/ui/relazione/frm_lex10_generale.h"
#include "input/ui/sezione_comprimibile.h"
#include "xml/xml_node.h"

#include <QLineEdit>
#include <QScrollArea>

#include <functional>
#include <memory>

using namespace input_test;

namespace {

struct Casella
{
    std::shared_ptr<void> tenuta;
    PaginaInput* pagina = nullptr;
    QLineEdit* casella = nullptr;
};

struct Caso
{
    const char* nome;
    std::function<Casella(ContestoProva&)> prepara;
    QString digitato, atteso;
};

template <typename T>
std::shared_ptr<T> Tieni(Casella& c, std::shared_ptr<T> oggetto)
{
    c.tenuta = oggetto;
    return oggetto;
}

Casella Piemonte(ContestoProva& c, const char* nome)
{
    struct Ospite
    {
        QString attestato = QStringLiteral("Edificio");
        std::unique_ptr<frmPiemonte> p;
    };
    EXPECT_TRUE(c.contesto->DocCampiSicee.LoadXmlFile(Fixture("campi_sicee.xml")));
    c.contesto->DocAttestati = XmlNode::NuovoDocumento(QStringLiteral("Attestati"));
    Casella k;
    auto o = Tieni(k, std::make_shared<Ospite>());
    o->p = std::make_unique<frmPiemonte>(*c, o->attestato);
    o->p->GalleryClickAttestati(o->attestato, true);
    k.pagina = o->p.get();
    k.casella = qobject_cast<QLineEdit*>(o->p->Campo(QString::fromLatin1(nome)));
    return k;
}

const std::vector<Caso>& Casi()
{
    static const std::vector<Caso> casi{
        {"Piemonte, Sopralluoghi: Data effettuazione", [](ContestoProva& c) { return Piemonte(c, "Data4"); },
         QStringLiteral("10122026"), QStringLiteral("10/12/2026")},
        {"Piemonte, Normative energetiche: Data della richiesta del titolo abilitativo",
         [](ContestoProva& c) { return Piemonte(c, "Data5"); }, QStringLiteral("01032011"),
         QStringLiteral("01/03/2011")},
        {"Emilia-Romagna: Data di emissione dell'AQE",
         [](ContestoProva& c) {
             struct Ospite
             {
                 PaginaEmiliaRomagna stato;
                 QString corrente = QStringLiteral("Edificio");
                 std::unique_ptr<frmEmiliaRomagna> p;
             };
             Casella k;
             auto o = Tieni(k, std::make_shared<Ospite>());
             o->p = std::make_unique<frmEmiliaRomagna>(*c, o->stato, o->corrente);
             o->p->GalleryClickAttestati(o->corrente, true);
             k.pagina = o->p.get();
             k.casella = o->p->findChild<QLineEdit*>(QStringLiteral("txtDataAQE"));
             return k;
         },
         QStringLiteral("10/12/2026"), QStringLiteral("10/12/2026")},
        {"Relazione tecnica: Del (gg/mm/aaaa)",
         [](ContestoProva& c) {
             struct Ospite
             {
                 PaginaLex10Generale stato;
                 std::unique_ptr<frmLex10Generale> p;
             };
             Casella k;
             auto o = Tieni(k, std::make_shared<Ospite>());
             o->p = std::make_unique<frmLex10Generale>(*c, o->stato);
             k.pagina = o->p.get();
             k.casella = o->p->DTP;
             return k;
         },
         QStringLiteral("10/12/2026"), QStringLiteral("10/12/2026")},
        {"Relazione tecnica Emilia-Romagna: Del (gg/mm/aaaa)",
         [](ContestoProva& c) {
             struct Ospite
             {
                 PaginaLex10Emilia stato;
                 std::unique_ptr<frmLex10Emilia> p;
             };
             Casella k;
             auto o = Tieni(k, std::make_shared<Ospite>());
             o->p = std::make_unique<frmLex10Emilia>(*c, o->stato);
             k.pagina = o->p.get();
             k.casella = qobject_cast<QLineEdit*>(o->p->Campo(QStringLiteral("txt1Data")));
             return k;
         },
         QStringLiteral("10/12/2026"), QStringLiteral("10/12/2026")},
    };
    return casi;
}

void InVista(const Casella& k)
{
    for (QWidget* w = k.casella; w; w = w->parentWidget())
        if (auto* s = qobject_cast<SezioneComprimibile*>(w))
            s->ImpostaCompressa(false);
    k.pagina->resize(1100, 800);
    MostraAttiva(*k.pagina);
    k.pagina->vp()->ensureWidgetVisible(k.casella);
    QApplication::processEvents();
}

void ClicETasti(QLineEdit* casella, QPoint punto, const QString& testo)
{
    QTest::mouseClick(casella, Qt::LeftButton, {}, punto);
    QApplication::processEvents();
    for (const QChar ch : testo) {
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::qWait(2);
    }
}

} // namespace

TEST(CaselleData, ClicNelMezzoPoiLaDataIntera)
{
    for (const Caso& k : Casi()) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        Casella b = k.prepara(c);
        ASSERT_NE(b.casella, nullptr);
        InVista(b);
        ASSERT_TRUE(b.casella->isVisible());
        ClicETasti(b.casella, b.casella->rect().center(), k.digitato);
        EXPECT_EQ(QApplication::focusWidget(), b.casella);
        EXPECT_EQ(b.casella->text(), k.atteso);
        // Left with Tab: no date refused.
        QTest::keyClick(b.casella, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(b.casella->text(), k.atteso);
        EXPECT_TRUE(c.messaggi.Testi().filter(QStringLiteral("data")).isEmpty()) << c.messaggi.Testi().join(u'|').toStdString();
        b.pagina->hide();
    }
}

// A half-typed date: a click past it goes on where it stopped; a click on a
// typed digit stays there, to mend that digit.
TEST(CaselleData, DataIniziataEDigitoCorretto)
{
    ContestoProva c;
    Casella b = Piemonte(c, "Data4");
    InVista(b);
    QLineEdit* d = b.casella;
    ClicETasti(d, QPoint(d->width() - 8, d->height() / 2), QStringLiteral("1012"));
    EXPECT_EQ(d->text(), QStringLiteral("10/12/"));
    EXPECT_EQ(mCursoreMaschera::PrimaPosizioneVuota(d), 6);
    ClicETasti(d, QPoint(d->width() - 8, d->height() / 2), QStringLiteral("2026"));
    EXPECT_EQ(d->text(), QStringLiteral("10/12/2026"));
    EXPECT_EQ(mCursoreMaschera::PrimaPosizioneVuota(d), -1);
    // The first digit of the day mended: the click before the second digit, Backspace, "2".
    int x = 0;
    while (x < d->width() && d->cursorPositionAt(QPoint(x, d->height() / 2)) < 1)
        ++x;
    ASSERT_LT(x, d->width());
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x, d->height() / 2));
    EXPECT_EQ(d->cursorPosition(), 1);
    QTest::keyClick(d, Qt::Key_Backspace);
    QTest::keyClicks(d, QStringLiteral("2"));
    EXPECT_EQ(d->text(), QStringLiteral("20/12/2026"));
}
