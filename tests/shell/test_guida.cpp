// The guide: every page the program asks for is in the compiled collection
// (the Help pane never says a page is missing), the index and the full-text
// search find the topics a consultant looks for, the guide window opens on
// the commands of the Help menu.

#include "aiuti_shell.h"

#include "shell/mappa_comandi.h"
#include "shell/ui/guida.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpFilterEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>

#include <functional>

namespace {

// A folder without an installed guide: the collection compiled in the build
// tree is used.
QString Dati()
{
    return QStringLiteral(BRX_DATA_DIR);
}

// Every help page name the program can ask for: the command map, the tabs,
// and any page named in the sources of the shell and of the print windows
// (the dispatcher's own ones, a window's F1).
QStringList PagineRichieste()
{
    QSet<QString> nomi;
    for (int id = 1; id <= 2000; ++id)
        if (const mMappaComandi::ComandoPagina* c = mMappaComandi::PaginaDelComando(id); c && !c->guida.isEmpty())
            nomi.insert(c->guida);
    for (int scheda = 0; scheda <= 5; ++scheda)
        nomi.insert(mMappaComandi::GuidaScheda(scheda));
    const QRegularExpression nome(QStringLiteral("\"([A-Za-z0-9_\\-]+\\.html)\""));
    for (const char* cartella : {BRX_DATA_DIR "/../shell", BRX_DATA_DIR "/../reports"}) {
        QDirIterator it(QString::fromUtf8(cartella), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString testo = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch& m : nome.globalMatch(testo))
                nomi.insert(m.captured(1));
        }
    }
    nomi.remove(QString());
    QStringList elenco(nomi.begin(), nomi.end());
    elenco.sort();
    return elenco;
}

class Guida : public shell_test::AmbienteShell
{
};

} // namespace

TEST_F(Guida, EveryPageTheProgramAsksForIsInTheCollection)
{
    ASSERT_NE(mGuida::Motore(Dati()), nullptr) << "guide not compiled";
    const QStringList richieste = PagineRichieste();
    // The map, the tabs and the dispatcher: a few dozen names, never none.
    EXPECT_GE(richieste.size(), 30);
    for (const QString& pagina : richieste) {
        const QUrl url = mGuida::UrlPagina(Dati(), pagina);
        ASSERT_FALSE(url.isEmpty()) << pagina.toStdString();
        const QByteArray html = mGuida::Motore(Dati())->fileData(url);
        // A real page, not an empty shell: a title and some paragraphs.
        EXPECT_TRUE(html.contains("<h1>")) << pagina.toStdString();
        EXPECT_GT(html.size(), 700) << pagina.toStdString();
    }
    EXPECT_TRUE(mGuida::UrlPagina(Dati(), QStringLiteral("nessuna-pagina.html")).isEmpty());
}

TEST_F(Guida, HelpPaneShowsThePageOfEachCommand)
{
    frmMain& f = Avvia();
    for (const QString& pagina : PagineRichieste()) {
        f.MostraPaginaGuida(pagina);
        const QString testo = f.Guida()->toPlainText();
        EXPECT_FALSE(testo.contains(QStringLiteral("La pagina della guida"))) << pagina.toStdString();
        EXPECT_GT(testo.size(), 200) << pagina.toStdString();
    }
    // A name the guide lacks still says so.
    f.MostraPaginaGuida(QStringLiteral("nessuna-pagina.html"));
    EXPECT_TRUE(f.Guida()->toPlainText().contains(QStringLiteral("La pagina della guida")));
}

TEST_F(Guida, HelpPaneShowsThePageAskedForAfterALinkOrAMissingPage)
{
    frmMain& f = Avvia();
    QTextBrowser* pane = f.Guida();
    auto mostrata = [&] { return pane->source().fileName().toLower().toStdString(); };
    // At the start and for a new project: the first tab's page.
    EXPECT_EQ(mostrata(), "schedahome.html");
    f.MostraPaginaGuida(QStringLiteral("Dati-Climatici.html"));
    Risposte = {14};
    f.EseguiComando(50001);
    EXPECT_EQ(mostrata(), "schedahome.html");

    // A link followed in the pane, by the keys: the page asked for again
    // comes back.
    f.MostraPaginaGuida(QStringLiteral("Dati-Climatici.html"));
    pane->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pane, Qt::Key_Tab);
    QTest::keyClick(pane, Qt::Key_Return);
    ASSERT_EQ(mostrata(), "dati-non-coperti.html");
    f.MostraPaginaGuida(QStringLiteral("Dati-Climatici.html"));
    EXPECT_EQ(mostrata(), "dati-climatici.html");

    // After a page the guide lacks, the page shown before is shown again.
    f.MostraPaginaGuida(QStringLiteral("nessuna-pagina.html"));
    f.MostraPaginaGuida(QStringLiteral("Dati-Climatici.html"));
    EXPECT_FALSE(pane->toPlainText().contains(QStringLiteral("La pagina della guida")));

    // The same page asked for again is at its top, as a load puts it.
    f.MostraPaginaGuida(QStringLiteral("stampe-e-documenti.html"));
    pane->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pane, Qt::Key_End);
    ASSERT_GT(pane->verticalScrollBar()->value(), 0);
    f.MostraPaginaGuida(QStringLiteral("stampe-e-documenti.html"));
    EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
    EXPECT_EQ(mostrata(), "stampe-e-documenti.html");
}

TEST_F(Guida, IndexAndSearchFindTheMainTopics)
{
    QHelpEngine* motore = mGuida::Motore(Dati());
    ASSERT_NE(motore, nullptr);
    const struct {
        const char* parola;
        const char* pagina;
    } casi[] = {
        {"trasmittanza", "opaco.html"},
        {"ponte termico", "ponti-termici.html"},
        {"classe energetica", "classe-energetica.html"},
        {"modello di stampa", "modelli-di-stampa.html"},
    };
    for (const auto& c : casi) {
        const QList<QHelpLink> voci = motore->documentsForKeyword(QString::fromUtf8(c.parola));
        ASSERT_FALSE(voci.isEmpty()) << c.parola;
        EXPECT_TRUE(voci.first().url.path().endsWith(QString::fromLatin1(c.pagina))) << c.parola;
    }

    QHelpSearchEngine* ricerca = motore->searchEngine();
    QSignalSpy indicizzato(ricerca, &QHelpSearchEngine::indexingFinished);
    ricerca->reindexDocumentation();
    ASSERT_TRUE(indicizzato.count() > 0 || indicizzato.wait(60000));
    for (const auto& c : casi) {
        QSignalSpy trovato(ricerca, &QHelpSearchEngine::searchingFinished);
        ricerca->search(QString::fromUtf8(c.parola));
        ASSERT_TRUE(trovato.count() > 0 || trovato.wait(30000)) << c.parola;
        const int n = ricerca->searchResultCount();
        ASSERT_GT(n, 0) << c.parola;
        bool paginaTrovata = false;
        for (const QHelpSearchResult& r : ricerca->searchResults(0, n))
            paginaTrovata = paginaTrovata || r.url().path().endsWith(QString::fromLatin1(c.pagina));
        EXPECT_TRUE(paginaTrovata) << c.parola;
    }
}

// The print chapter is reachable from the contents: each window of the
// prints has its page under the chapter, so a user who browses finds it.
TEST_F(Guida, ThePrintChapterHoldsAPageForEachPrintWindow)
{
    QHelpEngine* motore = mGuida::Motore(Dati());
    ASSERT_NE(motore, nullptr);
    // The contents are built in the background, on the engine's first use by
    // a window: a test that runs alone builds them itself.
    QHelpContentModel* indice = motore->contentModel();
    if (indice->isCreatingContents() || indice->rowCount() == 0) {
        QSignalSpy creato(indice, &QHelpContentModel::contentsCreated);
        if (!indice->isCreatingContents())
            indice->createContents(motore->filterEngine()->activeFilter());
        ASSERT_TRUE(creato.count() > 0 || creato.wait(30000));
    }
    const QHelpContentItem* capitolo = nullptr;
    const std::function<void(const QHelpContentItem*)> cerca = [&](const QHelpContentItem* voce) {
        if (!voce || capitolo)
            return;
        if (voce->url().path().endsWith(QStringLiteral("stampe-e-documenti.html"))) {
            capitolo = voce;
            return;
        }
        for (int i = 0; i < voce->childCount(); ++i)
            cerca(voce->child(i));
    };
    for (int i = 0; i < indice->rowCount(); ++i)
        cerca(indice->contentItemAt(indice->index(i, 0)));
    ASSERT_NE(capitolo, nullptr) << "no chapter on prints in the contents";
    QSet<QString> pagine;
    for (int i = 0; i < capitolo->childCount(); ++i)
        pagine.insert(capitolo->child(i)->url().fileName());
    for (const char* attesa : {"stampe.html", "modelli-di-stampa.html", "scelta-modello.html", "salva-documento.html",
                               "stampa-esporta.html", "editor-modelli.html", "campi-unione.html", "blocchi-testo.html"})
        EXPECT_TRUE(pagine.contains(QString::fromLatin1(attesa))) << attesa;
    // The tab's own page is the one the Help pane shows beside it.
    EXPECT_EQ(mMappaComandi::GuidaScheda(5), QStringLiteral("stampe.html"));
}

// Every page of the guide is compiled in, but a reader browsing the
// contents finds only the pages the <toc> of the project file lists.
TEST(GuidaIndice, EveryPageIsInTheContents)
{
    const QString cartella = QStringLiteral(BRX_DATA_DIR "/../docs/guida");
    QFile progetto(cartella + QStringLiteral("/brx4700.qhp"));
    ASSERT_TRUE(progetto.open(QIODevice::ReadOnly)) << progetto.fileName().toStdString();
    const QString testo = QString::fromUtf8(progetto.readAll());
    const qsizetype inizio = testo.indexOf(QStringLiteral("<toc>"));
    const qsizetype fine = testo.indexOf(QStringLiteral("</toc>"));
    ASSERT_TRUE(inizio >= 0 && fine > inizio);
    QSet<QString> indice;
    const QRegularExpression voce(QStringLiteral("<section\\b[^>]*\\bref=\"([^\"#]+)"));
    for (const QRegularExpressionMatch& m : voce.globalMatch(testo.mid(inizio, fine - inizio)))
        indice.insert(m.captured(1));
    const QStringList pagine = QDir(cartella).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pagine.size(), 30);
    for (const QString& pagina : pagine)
        EXPECT_TRUE(indice.contains(pagina))
            << pagina.toStdString() << " is in no <section> of the <toc> of docs/guida/brx4700.qhp: add its line there";
}

TEST_F(Guida, HelpCommandsOpenTheGuideWindow)
{
    frmMain& f = Avvia();
    f.EseguiComando(1301);
    frmGuida* guida = mGuida::Finestra(Dati());
    ASSERT_NE(guida, nullptr);
    EXPECT_TRUE(guida->isVisible());
    EXPECT_EQ(guida->Schede()->currentIndex(), 0);
    f.EseguiComando(1302);
    EXPECT_EQ(guida->Schede()->currentIndex(), 2);
    // The search widget of the Help module speaks Italian, as the guide says.
    QStringList pulsanti;
    for (const QPushButton* p : guida->Schede()->widget(2)->findChildren<QPushButton*>())
        pulsanti << p->text();
    EXPECT_TRUE(pulsanti.contains(QStringLiteral("Ricerca"))) << pulsanti.join(u',').toStdString();
    // The context command opens the page shown in the Help pane.
    f.EseguiComando(156);
    f.MostraGuida(2);
    EXPECT_TRUE(guida->Browser()->source().path().endsWith(QStringLiteral("opaco.html")));
    guida->close();
}
