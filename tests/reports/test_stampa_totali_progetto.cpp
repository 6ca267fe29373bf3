// The results tables report of a calculated two-zone project, written to PDF
// (to $BRX_PDF_RISULTATI when set, so that its pages can be looked at).

#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "document/progetto.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "xml/percorsi_xml.h"

#include "progetto_calcolato.h"
#include "supporto_report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// The engine's project calculated, its zones and results in the program's
// documents as after F9, the installed templates at hand.
struct ReportDelProgetto
{
    QTemporaryDir cartella;
    ContestoApplicazione contesto{cartella.filePath(QStringLiteral("impostazioni.ini"))};
    Progetto progetto{contesto};
    XmlNode risultati;
    bool pronto = false;

    explicit ReportDelProgetto(const QString& nome = QStringLiteral("Casa"),
                               const std::function<void(const XmlNode&)>& modifica = {})
    {
        report_test::Applicazione();
        XmlNode file;
        if (!report_test::CalcolaProgettoMotore(file, risultati, {}, modifica))
            return;
        contesto.CartellaModelli = QStringLiteral(BRX_DATA_DIR "/Modelli");
        contesto.CartellaModelliPersonalizzati = cartella.filePath(QStringLiteral("Modelli_Personalizzati"));
        progetto.CartellaProgetto = cartella.path();
        progetto.NomeProgetto = nome;
        contesto.DocZone = XmlNode::NuovoDocumento();
        pronto = contesto.DocZone.LoadXml(file.GetChildWithTag(QStringLiteral("Zone")).GetXml());
        contesto.DocRisultati = risultati;
    }
};

TEST(ReportTotaliProgettoCalcolato, TabelleEPdf)
{
    ReportDelProgetto r;
    ASSERT_TRUE(r.pronto);
    QTemporaryDir& cartella = r.cartella;
    ContestoApplicazione& contesto = r.contesto;
    Progetto& progetto = r.progetto;
    const XmlNode& risultati = r.risultati;

    DocumentoTestoRicco d;
    frmStampa stampa(progetto);
    ASSERT_TRUE(stampa.CreaAnteprimaTotali(3, true, true, true, true, d));

    // The zones in project order, each with its three sections.
    QStringList zone;
    const XmlNode elenco = contesto.DocZone;
    for (int i = 0; i < elenco.GetNumChildren(); ++i)
        zone << elenco.GetChild(i).GetChildContent(QStringLiteral("Descrizione"));
    ASSERT_EQ(zone.size(), 2);
    EXPECT_EQ(d.TableCellText(12, 5, 1), QStringLiteral("Zona termica: ") + zone[0]);
    EXPECT_EQ(d.TableCellText(12, 3, 1), QStringLiteral("Progetto: ") + cartella.path() + QStringLiteral("/Casa.xml"));

    // The first zone's heating Qd, month by month and in total, as the
    // results hold it, to the printed two decimals.
    XmlNode zona;
    const XmlNode scambi =
        risultati.GetChildWithTag(QStringLiteral("Scambi_Termici")).GetChildWithTag(QStringLiteral("Zone"));
    for (int i = 0; i < scambi.GetNumChildren(); ++i)
        if (scambi.GetChild(i).GetAttrValue(QStringLiteral("id")) == zone[0])
            zona = scambi.GetChild(i);
    const XmlNode qd = zona.GetChildWithTag(QStringLiteral("Riscaldamento")).GetChildWithTag(QStringLiteral("Qd"));
    ASSERT_TRUE(qd);
    double totale = 0.0;
    for (int m = 0; m < 12; ++m) {
        const double v = mGlobalFunctions::LeggiNumero(QStringView(qd.GetAttributeValue(m)));
        totale += v;
        EXPECT_EQ(d.TableCellText(15, 2, m + 3), frmStampa::FormattaNumero(v, frmStampa::Formato::Migliaia2)) << m;
    }
    EXPECT_EQ(d.TableCellText(15, 2, 2), frmStampa::FormattaNumero(totale, frmStampa::Formato::Migliaia2));
    EXPECT_NE(d.TableCellText(15, 2, 2), QStringLiteral("0,00"));

    // The PDF: one page per section at least.
    const QString pdf = qEnvironmentVariableIsEmpty("BRX_PDF_RISULTATI")
                            ? cartella.filePath(QStringLiteral("risultati.pdf"))
                            : qEnvironmentVariable("BRX_PDF_RISULTATI");
    ASSERT_TRUE(d.Save(pdf, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GE(d.CurrentPages(), 11);
}

} // namespace

// --- Through the document pane and the model chooser ---------------------------------------------

#include "reports/avanzamento.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/vista_pagine.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "tests/orologio_attese.h"

#include <QComboBox>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// "Util-Risultati di calcolo" added as the user adds it: the pane's command,
// the chooser, the utility document confirmed. The report is written once
// more slowly than any real one, to see the window at work meanwhile: 800 ms
// more on the waits' clock, which the test moves.
TEST(ReportTotaliProgettoCalcolato, NelPannelloConLAvanzamento)
{
    ReportDelProgetto r;
    ASSERT_TRUE(r.pronto);
    ContestoApplicazione& contesto = r.contesto;
    Progetto& progetto = r.progetto;

    frmStampePersonalizzate pannello(contesto, progetto);
    QComboBox selettore;
    QListWidget zone;
    pannello.CollegaRibbon(&selettore, &zone, {}, {});
    bool ridisegnato = false;
    orologio_attese::Finto orologio;
    pannello.GeneraRisultati = [&](TextControl& c) {
        // A timer set before the work fires while it goes on.
        QTimer::singleShot(0, &pannello, [&] { ridisegnato = true; });
        frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, c);
        for (int i = 0; i < 160; ++i) {
            orologio.Avanza(5);
            Avanzamento();
        }
        EXPECT_TRUE(ridisegnato) << "the window went on with its events";
    };
    pannello.ApriSceltaModelli = [&]() {
        frmModelli scelta(pannello.Motore(), &pannello);
        scelta.Prepara(false);
        const auto voci = scelta.ListaBase()->findItems(Stampe::UtilRisultati, Qt::MatchExactly);
        EXPECT_FALSE(voci.isEmpty());
        if (voci.isEmpty())
            return false;
        scelta.ListaBase()->setCurrentItem(voci.front());
        scelta.Conferma();
        return scelta.Creato();
    };
    pannello.resize(1000, 800);
    pannello.show();
    QApplication::processEvents();

    // The text being written is never shown in the editor meanwhile: the
    // preview is the only view the user sees.
    struct ContaEditor : QObject
    {
        QWidget* editor = nullptr;
        int disegni = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Paint && w && (w == editor || editor->isAncestorOf(w)))
                ++disegni;
            return false;
        }
    } contaEditor;
    contaEditor.editor = pannello.Editor();
    QApplication::instance()->installEventFilter(&contaEditor);
    const int mostrate = AttesaDocumento::VolteMostrata();
    pannello.EseguiComando(701);
    QApplication::instance()->removeEventFilter(&contaEditor);
    EXPECT_EQ(contaEditor.disegni, 0) << "the editor was painted while the report was made";
    EXPECT_EQ(AttesaDocumento::VolteMostrata(), mostrate + 1);
    EXPECT_EQ(pannello.GetNomeStampaCorrente(), Stampe::UtilRisultati);
    EXPECT_EQ(selettore.currentText(), Stampe::UtilRisultati);
    EXPECT_EQ(pannello.SchedaSelezionata(), SchedaStampa::Anteprima);
    EXPECT_TRUE(pannello.TC_Origine().Text().contains(QStringLiteral("Zona termica: "))) << "the report is in the pane";
    EXPECT_GE(pannello.TC_Origine().CurrentPages(), 11);
    // The pages of the preview come once the command has finished, in a
    // wait that goes on from the command's: its bar follows the copy of the
    // text for the pages, part by part, rather than stand still.
    // (Its window at once: the test's clock stands still.)
    QList<int> copia;
    const int ritardo = std::exchange(AttesaDocumento::RitardoMs, 0);
    AttesaDocumento::OsservaBarra = [&copia](const QString&, int valore, int massimo) {
        if (massimo == 1000 && valore < 1000 && !copia.contains(valore))
            copia << valore;
    };
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    AttesaDocumento::OsservaBarra = nullptr;
    AttesaDocumento::RitardoMs = ritardo;
    EXPECT_GE(pannello.Anteprima()->Vista()->NumeroPagine(), 11);
    EXPECT_GE(copia.size(), 4) << "the bar stood still while the text was copied for the pages";
    EXPECT_TRUE(std::is_sorted(copia.cbegin(), copia.cend())) << "the bar went back";
}

// The report written under the wait window: the bar climbs through the
// report's own steps, never back, the building's tables after the zones
// section by section (on a large project they take a while), to the end.
TEST(ReportTotaliProgettoCalcolato, LaBarraDellAttesaSegueIPassiDelReport)
{
    ReportDelProgetto r;
    ASSERT_TRUE(r.pronto);
    Progetto& progetto = r.progetto;

    // The window at once, every value its bar takes.
    const int ritardo = std::exchange(AttesaDocumento::RitardoMs, 0);
    QList<int> valori;
    AttesaDocumento::OsservaBarra = [&](const QString&, int valore, int massimo) {
        if (massimo == 1000)
            valori << valore;
    };
    const int mostrate = AttesaDocumento::VolteMostrata();
    bool scritto = false;
    {
        const AttesaDocumento attesa(nullptr);
        DocumentoTestoRicco d;
        scritto = frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, d);
    }
    AttesaDocumento::OsservaBarra = nullptr;
    AttesaDocumento::RitardoMs = ritardo;
    ASSERT_TRUE(scritto);
    EXPECT_EQ(AttesaDocumento::VolteMostrata(), mostrate + 1);
    ASSERT_FALSE(valori.isEmpty());
    EXPECT_TRUE(std::is_sorted(valori.cbegin(), valori.cend())) << "the bar went back";
    EXPECT_EQ(valori.back(), 1000);
    // The report's shares: the project built (to 100), the zones (to 900),
    // the building's tables (the rest): hot water, heating, cooling, primary
    // energy, the symbols, a step each.
    QList<int> edificio;
    for (int v : std::as_const(valori))
        if (v > 900 && v < 1000 && !edificio.contains(v))
            edificio << v;
    EXPECT_EQ(edificio, (QList<int>{920, 940, 960, 980})) << "the bar stood still over the building's tables";
    QList<int> zone;
    for (int v : std::as_const(valori))
        if (v > 150 && v < 900 && !zone.contains(v))
            zone << v;
    EXPECT_EQ(zone, QList<int>{525}) << "a step at the second zone of two";
}

} // namespace

#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"

#include <QProgressBar>
#include <QProgressDialog>

namespace {

// The project's heated zone copied until it has `zone` heated zones, as the
// user duplicates a zone: the results report grows by a section each.
void CopiaZona(const XmlNode& progetto, int zone)
{
    const XmlNode elenco = progetto.GetChildWithTag(QStringLiteral("Zone"));
    XmlNode modello;
    int riscaldate = 0;
    for (XmlNode z = elenco.FirstChild(); z; z = z.NextSibling())
        if (z.GetChildWithTag(QStringLiteral("Dati_Generali")).GetChildContent(QStringLiteral("Zona_Climatizzata"))
            == u"True") {
            ++riscaldate;
            if (!modello)
                modello = z;
        }
    ASSERT_TRUE(modello);
    const QString base = modello.GetAttrValue(QStringLiteral("id"));
    for (int i = riscaldate + 1; i <= zone; ++i) {
        XmlNode copia = modello.Clone();
        copia.UpdateAttribute(QStringLiteral("id"), base + QStringLiteral(" %1").arg(i));
        copia.UpdateChildContent(QStringLiteral("Descrizione"), base + QStringLiteral(" %1").arg(i));
        elenco.AddChildTree(copia);
    }
}

// Every value the export's progress bar takes, with the pages the preview
// had laid out at that moment.
struct BarraEsportazione : QObject
{
    std::function<int()> pagineNote;
    QList<int> valori, pagine;
    int massimo = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QProgressDialog*>(o);
        if (e->type() == QEvent::Show && d && d->objectName() == QLatin1String("AvanzamentoEsportazione")
            && !d->property("seguita").toBool()) {
            d->setProperty("seguita", true);
            auto* barra = d->findChild<QProgressBar*>();
            massimo = barra->maximum();
            QObject::connect(barra, &QProgressBar::valueChanged, this, [this](int v) {
                valori << v;
                pagine << pagineNote();
            });
        }
        return false;
    }
};

// The export pressed the moment the large results report is shown, its
// preview still laying the pages out: the export waits for no frozen bar,
// its progress climbs to the end in steps, at least one for each group of
// pages the layout adds and for each group of pages written.
TEST(ReportTotaliProgettoCalcolato, EsportazioneSubitoDopoLaSceltaAvanzaFinoAllaFine)
{
    ReportDelProgetto r(QStringLiteral("Condominio"), [](const XmlNode& p) { CopiaZona(p, 30); });
    ASSERT_TRUE(r.pronto);
    QTemporaryDir& cartella = r.cartella;
    ContestoApplicazione& contesto = r.contesto;
    Progetto& progetto = r.progetto;

    frmStampePersonalizzate pannello(contesto, progetto);
    QComboBox selettore;
    QListWidget zone;
    pannello.CollegaRibbon(&selettore, &zone, {}, {});
    pannello.GeneraRisultati = [&](TextControl& c) {
        frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, c);
    };
    pannello.ApriSceltaModelli = [&]() {
        frmModelli scelta(pannello.Motore(), &pannello);
        scelta.Prepara(false);
        const auto voci = scelta.ListaBase()->findItems(Stampe::UtilRisultati, Qt::MatchExactly);
        if (voci.isEmpty())
            return false;
        scelta.ListaBase()->setCurrentItem(voci.front());
        scelta.Conferma();
        return scelta.Creato();
    };
    const QString pdf = cartella.filePath(QStringLiteral("Risultati.pdf"));
    frmStampaEsporta::ChiediFile = [&](const QString&, const QString&, const QString&, QString& filtro) {
        filtro = QStringLiteral("Portable Document Format (*.pdf)");
        return pdf;
    };
    frmStampaEsporta::Avviso = [](const QString&) {};
    AvanzamentoEsportazione::RitardoMs = 0;
    const auto ripristina = qScopeGuard([] {
        frmStampaEsporta::ChiediFile = nullptr;
        frmStampaEsporta::Avviso = nullptr;
        AvanzamentoEsportazione::RitardoMs = 500;
    });
    pannello.resize(1000, 800);
    pannello.show();
    QApplication::processEvents();

    pannello.EseguiComando(701);
    ASSERT_EQ(pannello.GetNomeStampaCorrente(), Stampe::UtilRisultati);
    // The preview takes the new document once the command has returned.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto mostrate = pannello.Anteprima()->Impaginato();
    ASSERT_TRUE(mostrate);
    ASSERT_FALSE(mostrate->Completo()) << "the preview is still laying the pages out";

    const int primaNota = mostrate->PagineNote();
    BarraEsportazione barra;
    barra.pagineNote = [&] { return mostrate->PagineNote(); };
    QApplication::instance()->installEventFilter(&barra);
    pannello.EseguiComando(724);
    QApplication::instance()->removeEventFilter(&barra);

    ASSERT_TRUE(QFileInfo::exists(pdf));
    ASSERT_TRUE(mostrate->Completo()) << "the export laid the shown pages out";
    const int pagine = mostrate->NumeroPagine();
    EXPECT_GE(pagine, 60);
    ASSERT_FALSE(barra.valori.isEmpty());
    for (int i = 1; i < barra.valori.size(); ++i)
        EXPECT_GE(barra.valori[i], barra.valori[i - 1]) << "at update " << i;
    EXPECT_EQ(barra.valori.back(), barra.massimo);

    // While the pages are laid out, the bar moves at least once for each
    // group of pages the layout adds; while they are written, at least once
    // for each group of pages written.
    constexpr int kGruppo = 10;
    int ultimaNota = primaNota, scritte = 0;
    for (int i = 0; i < barra.valori.size(); ++i) {
        if (barra.pagine[i] < pagine) {
            EXPECT_LE(barra.pagine[i] - ultimaNota, kGruppo)
                << "pages laid out without the bar moving, up to update " << i << " (value " << barra.valori[i] << ")";
            ultimaNota = barra.pagine[i];
        } else {
            ++scritte;
        }
    }
    EXPECT_GT(ultimaNota, primaNota) << "the bar moved while the pages were laid out";
    EXPECT_GE(scritte, pagine / kGruppo) << "the bar moved while the pages were written";
}

// The results report chosen again while the preview shows another
// document: as long as the report is being made under its name, the preview
// never shows the other document's pages.
TEST(ReportTotaliProgettoCalcolato, MaiIlDocumentoDiPrimaSottoIlNuovoNome)
{
    ReportDelProgetto r;
    ASSERT_TRUE(r.pronto);
    ContestoApplicazione& contesto = r.contesto;
    Progetto& progetto = r.progetto;

    frmStampePersonalizzate pannello(contesto, progetto);
    QComboBox selettore;
    QListWidget zone;
    pannello.CollegaRibbon(&selettore, &zone, {}, {});
    QString modello;
    std::function<void()> durante;
    pannello.GeneraRisultati = [&](TextControl& c) {
        if (durante)
            durante();
        frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, c);
    };
    pannello.ApriSceltaModelli = [&]() {
        frmModelli scelta(pannello.Motore(), &pannello);
        scelta.Prepara(false);
        const auto voci = scelta.ListaBase()->findItems(modello, Qt::MatchExactly);
        if (voci.isEmpty())
            return false;
        scelta.ListaBase()->setCurrentItem(voci.front());
        scelta.Conferma();
        return scelta.Creato();
    };
    pannello.resize(1000, 800);
    pannello.show();
    QApplication::processEvents();

    modello = Stampe::UtilRisultati;
    pannello.EseguiComando(701);
    ASSERT_EQ(pannello.GetNomeStampaCorrente(), Stampe::UtilRisultati);
    // Another document, long, looked at in the preview.
    modello = Stampe::DocumentoVuoto;
    pannello.EseguiComando(701);
    const QString altro = pannello.GetNomeStampaCorrente();
    ASSERT_NE(altro, Stampe::UtilRisultati);
    TextControl& o = pannello.TC_Origine();
    o.SetSelectionStart(0);
    QString testo;
    for (int i = 1; i <= 600; ++i)
        testo += QStringLiteral("Paragrafo %1 del documento di prima.\n").arg(i);
    o.SetSelectionText(testo);
    pannello.SelezionaScheda(SchedaStampa::Anteprima);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const auto pagineDiPrima = pannello.Anteprima()->Impaginato();
    ASSERT_TRUE(pagineDiPrima) << "the other document is in the preview";
    ASSERT_TRUE(pannello.Anteprima()->isVisible());

    // The report chosen again in the selector.
    bool visto = false;
    durante = [&] {
        visto = true;
        EXPECT_EQ(selettore.currentText(), Stampe::UtilRisultati);
        const bool mostrate =
            pannello.Anteprima()->isVisible() && pannello.Anteprima()->Impaginato() == pagineDiPrima;
        EXPECT_FALSE(mostrate) << "the preview shows the other document under the report's name";
    };
    pannello.EseguiComando(700, Stampe::UtilRisultati);
    EXPECT_TRUE(visto);
    EXPECT_EQ(pannello.GetNomeStampaCorrente(), Stampe::UtilRisultati);
}

} // namespace
