// Table pickers: the link format, the two viewers and the installed tables the
// general and climate pages open.
#include "supporto_input.h"

#include "document/pagine/pagina_dati_climatici.h"
#include "document/pagine/pagina_generale.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/prospetti.h"

#include <QFile>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace input_test;

namespace {

// Every link of a rich-text document, in order.
QStringList Collegamenti(const QTextDocument* d)
{
    QStringList hrefs;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && !f.anchorHref().isEmpty() && (hrefs.isEmpty() || hrefs.last() != f.anchorHref()))
                hrefs << f.anchorHref();
        }
    return hrefs;
}

// A click on a link as the viewer receives it.
void ClicCella(FinestraProspetto& finestra, const QString& href)
{
    emit finestra.Browser()->anchorClicked(QUrl(href));
}

} // namespace

TEST(Prospetti, FormatoDeiCollegamenti)
{
    EXPECT_EQ(ValoreCollegamento(QUrl(QStringLiteral("valore:1.5?vlx?0"))), QStringLiteral("1.5?vlx?0"));
    EXPECT_EQ(ValoreCollegamento(QUrl(QStringLiteral("valore:0,75"))), QStringLiteral("0,75"));
    EXPECT_EQ(ValoreCollegamento(QUrl(QStringLiteral("valore:a%20b?vlx?2?vlx?x"))), QStringLiteral("a b?vlx?2?vlx?x"));
    EXPECT_FALSE(ValoreCollegamento(QUrl(QStringLiteral("clic:1"))));
    EXPECT_FALSE(ValoreCollegamento(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_EQ(NumeroCollegamento(QUrl(QStringLiteral("clic:2"))), 2);
    EXPECT_FALSE(NumeroCollegamento(QUrl(QStringLiteral("clic:due"))));
    EXPECT_FALSE(NumeroCollegamento(QUrl(QStringLiteral("clic:99999"))));
    EXPECT_FALSE(NumeroCollegamento(QUrl(QStringLiteral("valore:2"))));
}

TEST(Prospetti, TabellaDiValoriRestituisceIlTestoAlCampoCheLaAperto)
{
    ContestoProva c;
    QLineEdit campoA, campoB;
    frmMarkup primo, secondo;
    QList<std::pair<QObject*, QString>> risultatiPrimo, risultatiSecondo;
    QObject::connect(&primo, &frmMarkup::RitornaRisultato,
                     [&](QObject* o, const QString& r) { risultatiPrimo << std::make_pair(o, r); });
    QObject::connect(&secondo, &frmMarkup::RitornaRisultato,
                     [&](QObject* o, const QString& r) { risultatiSecondo << std::make_pair(o, r); });
    primo.setNomeRisultato(&campoA);
    secondo.setNomeRisultato(&campoB);
    const QString caption = QStringLiteral("13370:2007 tabella 1: Proprietà termofisiche del terreno");
    ASSERT_TRUE(mGlobalFunctions::MostraProspetto(*c, primo, QStringLiteral("13370_Tabella1.txt"), caption));
    ASSERT_TRUE(mGlobalFunctions::MostraProspetto(*c, secondo, QStringLiteral("13370_Tabella1.txt"), caption));
    EXPECT_TRUE(primo.isVisible());
    EXPECT_EQ(primo.windowTitle(), caption);
    const QStringList link = Collegamenti(primo.Browser()->document());
    EXPECT_EQ(link, (QStringList{"valore:1.5?vlx?0", "valore:2.0?vlx?1", "valore:3.5?vlx?2"}));
    ClicCella(primo, link.at(2));
    ASSERT_EQ(risultatiPrimo.size(), 1);
    EXPECT_EQ(risultatiPrimo.first().first, &campoA);
    EXPECT_EQ(risultatiPrimo.first().second, QStringLiteral("3.5?vlx?2"));
    EXPECT_FALSE(primo.isVisible());
    EXPECT_TRUE(risultatiSecondo.isEmpty());
    // Esc closes without a result.
    secondo.activateWindow();
    QTest::keyClick(&secondo, Qt::Key_Escape);
    EXPECT_FALSE(secondo.isVisible());
    EXPECT_TRUE(risultatiSecondo.isEmpty());
}

TEST(Prospetti, TabellaMancanteEFileRelativi)
{
    ContestoProva c;
    frmMarkup p;
    EXPECT_FALSE(mGlobalFunctions::MostraProspetto(*c, p, QStringLiteral("Inesistente.txt"), QStringLiteral("x")));
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Informazione),
              QList<QString>{QStringLiteral("Impossibile visualizzare prospetto mancante!")});

    // "file://" references resolve in the tables folder.
    QTemporaryDir cartella;
    QFile f(cartella.filePath(QStringLiteral("t.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p><img src=\"file://figura.png\"> <a href=\"valore:1\">1</a></p>");
    f.close();
    (*c).CartellaProspetti = cartella.path();
    ASSERT_TRUE(mGlobalFunctions::MostraProspetto(*c, p, QStringLiteral("t.txt"), QStringLiteral("t")));
    EXPECT_TRUE(p.TestoMarkup().contains(QStringLiteral("file://") + cartella.path() + QStringLiteral("/figura.png")));
}

TEST(Prospetti, TabellaNumerataDelFattoreFpel)
{
    ContestoProva c;
    PaginaGenerale stato;
    frmGeneral pagina(*c, stato);
    MostraAttiva(pagina);
    pagina.btnfpel_Click();
    ASSERT_TRUE(pagina.Prospetto->isVisible());
    EXPECT_FALSE(pagina.Prospetto->windowTitle().isEmpty());
    EXPECT_EQ(Collegamenti(pagina.Prospetto->Browser()->document()), (QStringList{"clic:1", "clic:2"}));
    ClicCella(*pagina.Prospetto, QStringLiteral("clic:1"));
    EXPECT_FALSE(pagina.Prospetto->isVisible());
    EXPECT_EQ(pagina.txtFpel->text(), Locale(0.2108, "0.0000"));
    pagina.btnfpel_Click();
    ClicCella(*pagina.Prospetto, QStringLiteral("clic:2"));
    EXPECT_EQ(pagina.txtFpel->text(), Locale(0.187, "0.0000"));

    // A page without a file shows an empty window.
    frmProspettoHTML vuoto;
    vuoto.Carica();
    EXPECT_TRUE(vuoto.Browser()->toPlainText().isEmpty());
}

TEST(Prospetti, TabelleDellaPaginaClimatica)
{
    ContestoProva c;
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);

    pagina.btnProspettoII_10349_Click();
    EXPECT_EQ(Collegamenti(pagina.Prospetto->Browser()->document()),
              (QStringList{"clic:1", "clic:2", "clic:3", "clic:4", "clic:5"}));
    ClicCella(*pagina.Prospetto, QStringLiteral("clic:4"));
    EXPECT_EQ(pagina.cboZonaGeografica->TestoCorrente(), QStringLiteral("Sicilia"));

    pagina.btnZoneVento_Click();
    EXPECT_EQ(Collegamenti(pagina.Prospetto->Browser()->document()),
              (QStringList{"clic:1", "clic:2", "clic:3", "clic:4"}));
    ClicCella(*pagina.Prospetto, QStringLiteral("clic:2"));
    EXPECT_EQ(pagina.txtZonaVento->text(), QStringLiteral("2"));
    EXPECT_EQ(pagina.cboZonaGeografica->TestoCorrente(), QStringLiteral("Sicilia"));

    pagina.btnProspettoCategoriaTerreno_Click();
    ASSERT_TRUE(pagina.Prospetto2->isVisible());
    ClicCella(*pagina.Prospetto2, QStringLiteral("valore:2.0?vlx?1"));
    EXPECT_EQ(pagina.cmbCategoriaTerreno->TestoCorrente(), QStringLiteral("Sabbia o ghiaia"));
    EXPECT_EQ(pagina.txtConduttivitaTerreno->text(), Locale(2.0, "0.00"));
}
