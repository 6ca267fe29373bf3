// The results pages as windows: the viewer's report switching with the
// ribbon's zone selectors, its header and grids; the indicator tree; the
// indicators pane with its gauge.

#include <QFontMetrics>
#include "app/pagina_ospitata.h"
#include "results/modello_report.h"
#include "results/ruoli_griglia.h"
#include "results/ui/frm_cruscotto.h"
#include "results/ui/frm_indicatori.h"
#include "results/ui/frm_risultati.h"
#include "results/ui/frm_totali.h"
#include "results/ui/risultati.h"
#include "supporto_risultati.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace risultati_test;

namespace {

// A window like the main one: the two ribbon selectors beside the page.
struct FinestraProva
{
    explicit FinestraProva(ContestoApplicazione& contesto)
    {
        auto* disposizione = new QVBoxLayout(&finestra);
        zone = new QComboBox(&finestra);
        zone->setObjectName(QStringLiteral("combo149"));
        risultati = new QComboBox(&finestra);
        risultati->setObjectName(QStringLiteral("combo522"));
        risultati->hide();
        pagina = new frmRisultati(contesto, &finestra);
        disposizione->addWidget(zone);
        disposizione->addWidget(risultati);
        disposizione->addWidget(pagina);
        finestra.resize(1200, 600);
    }
    QWidget finestra;
    QComboBox* zone;
    QComboBox* risultati;
    frmRisultati* pagina;
};

QString Cella(frmRisultati* p, int griglia, int riga, int colonna)
{
    return p->Modello(griglia)->Testo(riga, colonna);
}

} // namespace

TEST(PaginaRisultati, SceltaDelReportEZone)
{
    Simboli simboli(true);
    ContestoProva contesto;
    contesto.contesto->DocRisultati = Risultati();
    FinestraProva f(*contesto);
    frmRisultati* p = f.pagina;
    EXPECT_EQ(p->UltimoReport(), 0);

    // -1 before any report: the primary energy.
    p->ShowReport(-1);
    EXPECT_EQ(p->UltimoReport(), 512);
    EXPECT_EQ(p->GrigliaInPrimoPiano(), p->Griglia(8));
    EXPECT_EQ(p->Titolo()->text(), QStringLiteral("Fabbisogno di energia primaria"));
    EXPECT_EQ(Cella(p, 8, 6, 3), QStringLiteral("1.234.567"));

    // 504 copies the zones, selects the first and shows its heating.
    f.zone->addItems({QStringLiteral("Zona A"), QStringLiteral("Zona B")});
    f.zone->setCurrentIndex(1);
    int segnali = 0;
    QObject::connect(f.risultati, &QComboBox::currentIndexChanged, [&segnali] { ++segnali; });
    p->ShowReport(504);
    EXPECT_EQ(segnali, 0);
    EXPECT_EQ(f.risultati->count(), 2);
    EXPECT_EQ(f.risultati->currentText(), QStringLiteral("Zona A"));
    EXPECT_EQ(p->ZonaSelezionata(), QStringLiteral("Zona A"));
    EXPECT_EQ(p->UltimoReport(), 506);
    EXPECT_EQ(p->GrigliaInPrimoPiano(), p->Griglia(1));
    EXPECT_EQ(p->Modello(1)->rowCount(), 25);
    EXPECT_EQ(Cella(p, 1, 2, 2), QStringLiteral("0,05"));

    // 522: another zone picked in the selector, the same report.
    f.risultati->setCurrentIndex(1);
    p->ShowReport(522);
    EXPECT_EQ(p->UltimoReport(), 506);
    EXPECT_EQ(Cella(p, 1, 2, 3), QStringLiteral("99,00"));

    p->ShowReport(509);
    p->ShowReport(-5);
    EXPECT_EQ(p->UltimoReport(), 509);
    EXPECT_EQ(p->GrigliaInPrimoPiano(), p->Griglia(4));

    // Showing twice adds no rows.
    p->ShowReport(505);
    const int righe = p->Modello(3)->rowCount();
    p->ShowReport(505);
    EXPECT_EQ(p->Modello(3)->rowCount(), righe);
    EXPECT_EQ(righe, 4);  // Zona B has no water heater of its own

    // An empty zone list leaves the results selector empty: no zone, no
    // figure (nothing was calculated for none).
    f.zone->clear();
    p->ShowReport(504);
    EXPECT_EQ(f.risultati->count(), 0);
    EXPECT_EQ(f.risultati->currentIndex(), -1);
    EXPECT_EQ(p->ZonaSelezionata(), QString());
    EXPECT_EQ(Cella(p, 1, 2, 2), QString());
    EXPECT_EQ(Cella(p, 1, 15, 3), QString());
}

// The widest text of a column in bold (the emphasised rows), in pixels.
static int LarghezzaTesti(QTableView* g, int colonna)
{
    QFont grassetto = g->font();
    grassetto.setBold(true);
    const QFontMetrics metriche(grassetto);
    int massima = 0;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        massima = std::max(massima, metriche.horizontalAdvance(g->model()->index(r, colonna).data().toString()));
    return massima;
}

TEST(PaginaRisultati, IntestazioneEGriglie)
{
    Simboli simboli(false);
    ContestoProva contesto;
    contesto.contesto->DocRisultati = XmlNode();
    frmRisultati p(*contesto);
    p.resize(1400, 500);
    p.show();
    // No results: the document is made empty, the title says so.
    p.ShowReport(510);
    ASSERT_FALSE(contesto.contesto->DocRisultati.isNull());
    EXPECT_EQ(p.Titolo()->text(), QStringLiteral("Nessun dato disponibile per la visualizzazione"));
    EXPECT_EQ(p.Titolo()->toolTip(), QStringLiteral("Fabbisogno di energia termica dell'impianto di raffrescamento"));
    EXPECT_FALSE(p.DataElaborazione()->isVisible());
    EXPECT_EQ(p.Modello(6)->rowCount(), 1);
    EXPECT_EQ(Cella(&p, 6, 0, 2), QString());
    // Without selectors the zone reports find no zone.
    EXPECT_EQ(p.ZonaSelezionata(), QString());

    contesto.contesto->DocRisultati = Risultati();
    p.ShowReport(510);
    EXPECT_EQ(p.Titolo()->text(), QStringLiteral("Fabbisogno di energia termica dell'impianto di raffrescamento"));
    EXPECT_TRUE(p.DataElaborazione()->isVisible());
    EXPECT_EQ(p.DataElaborazione()->text(), QStringLiteral("Data elaborazione: 12/03/2024 10:15:42"));
    EXPECT_EQ(Cella(&p, 6, 0, 2), QStringLiteral("4,000,001"));

    QTableView* griglia = p.Griglia(6);
    QHeaderView* intestazione = griglia->horizontalHeader();
    EXPECT_EQ(intestazione->count(), 15);
    EXPECT_EQ(griglia->columnWidth(0), 480);
    EXPECT_EQ(griglia->columnWidth(1), 50);
    EXPECT_EQ(griglia->columnWidth(2), 75);
    EXPECT_EQ(intestazione->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(intestazione->sectionResizeMode(5), QHeaderView::Fixed);
    EXPECT_EQ(griglia->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Gen"));
    // Month columns: equal, never below 70.
    for (int id : {510, 512, 506}) {
        p.ShowReport(id);
        QTableView* g = p.GrigliaInPrimoPiano();
        const int larghezza = g->columnWidth(3);
        EXPECT_GE(larghezza, 70) << id;
        for (int c = 4; c < 15; ++c)
            EXPECT_EQ(g->columnWidth(c), larghezza) << id << " column " << c;
        // The yearly total is never cut: its column grows past 75 when needed.
        EXPECT_GE(g->columnWidth(2), 75) << id;
        EXPECT_GE(g->columnWidth(2), LarghezzaTesti(g, 2)) << id;
    }
    {
        // Totals in Wh of a real building: "913.580.678" does not fit in 75 pixels.
        XmlNode grandi = RisultatiVuoti();
        ASSERT_TRUE(grandi.LoadXml(Risultati().GetXml().replace(QStringLiteral("gen=\"1234567\""),
                                                                   QStringLiteral("gen=\"913577678\""))));
        contesto.contesto->DocRisultati = grandi;
        p.ShowReport(512);
        QTableView* g = p.GrigliaInPrimoPiano();
        EXPECT_GT(g->columnWidth(2), 75);
        EXPECT_GE(g->columnWidth(2), LarghezzaTesti(g, 2));
        contesto.contesto->DocRisultati = Risultati();
    }
    // The grid shown takes the keyboard focus (report 512 too).
    p.activateWindow();
    QApplication::setActiveWindow(&p);
    p.ShowReport(512);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.Griglia(8)->hasFocus());
    EXPECT_TRUE(p.Modello(8)->data(p.Modello(8)->index(6, 0), mRuoliGriglia::RuoloEnfasi).toBool());

    // Explicit selectors win over the window's.
    QComboBox zone, risultati;
    risultati.addItem(QStringLiteral("Zona A"));
    p.ImpostaSelettoriZone(&zone, &risultati);
    EXPECT_EQ(p.ZonaSelezionata(), QStringLiteral("Zona A"));
    p.ShowReport(507);
    EXPECT_EQ(Cella(&p, 2, 14, 8), QStringLiteral("500"));
}

TEST(PaginaTotali, AlberoColoratoEAggiornamento)
{
    Simboli simboli(true);
    ContestoProva contesto;
    contesto.contesto->DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    std::unique_ptr<QWidget> pagina(CreaPaginaTotali(*contesto));
    auto* totali = qobject_cast<frmTotali*>(pagina.get());
    ASSERT_NE(totali, nullptr);
    EXPECT_EQ(totali->objectName(), QStringLiteral("frmTotali"));
    EXPECT_EQ(totali->Titolo()->text(), QStringLiteral("Nessun dato disponibile per la visualizzazione"));
    EXPECT_EQ(totali->Albero()->topLevelItemCount(), 0);

    // A calculation alone changes nothing until the refresh.
    contesto.contesto->DocRisultati = Risultati();
    EXPECT_EQ(totali->Albero()->topLevelItemCount(), 0);
    // The main window's refresh reaches the page through its PaginaOspitata calls.
    auto* ospitata = dynamic_cast<PaginaOspitata*>(static_cast<QWidget*>(totali));
    ASSERT_NE(ospitata, nullptr);
    ospitata->Aggiorna();
    EXPECT_EQ(totali->Titolo()->text(), QStringLiteral("Indicatori di prestazione energetica di impianto"));
    EXPECT_EQ(totali->DataElaborazione()->text(), QStringLiteral("Data elaborazione: 12/03/2024 10:15:42"));
    QTreeWidget* albero = totali->Albero();
    ASSERT_EQ(albero->topLevelItemCount(), 5);
    QTreeWidgetItem* globale = albero->topLevelItem(4);
    EXPECT_EQ(globale->text(0), QStringLiteral("Globale"));
    EXPECT_EQ(globale->background(1).color(), QColor(191, 1, 81));
    EXPECT_EQ(globale->foreground(0).color(), QColor(255, 255, 255));
    EXPECT_TRUE(globale->font(2).bold());
    EXPECT_TRUE(globale->isExpanded());
    QTreeWidgetItem* risc = albero->topLevelItem(3);
    EXPECT_EQ(risc->child(0)->foreground(0).color(), QColor(235, 0, 0));
    EXPECT_EQ(risc->child(0)->text(2), QStringLiteral("15/10 - 15/04"));
    QTreeWidgetItem* co2 = globale->child(3);
    EXPECT_EQ(co2->text(0), QStringLiteral("Emissioni di CO2"));
    EXPECT_EQ(co2->data(0, mRuoliGriglia::RuoloHtml).toString(), QStringLiteral("Emissioni di CO<sub>2</sub>"));
    EXPECT_EQ(co2->text(1), QStringLiteral("kgCO2/(m2·anno)"));
    EXPECT_EQ(co2->text(2), QStringLiteral("25,500"));
    // Collapsed sections come back expanded at the next refresh.
    globale->setExpanded(false);
    totali->Aggiorna();
    EXPECT_TRUE(albero->topLevelItem(4)->isExpanded());
    EXPECT_TRUE(albero->expandsOnDoubleClick());
}

namespace {

// The results page and the indicators pane, both on the fixture results.
struct TotaliEPannello
{
    Simboli simboli{true};
    ContestoProva contesto;
    XmlNode risultati = Risultati();
    std::unique_ptr<QWidget> pagina, finestra;
    frmTotali* totali = nullptr;
    frmIndicatori* pannello = nullptr;

    TotaliEPannello()
    {
        contesto.contesto->DocRisultati = risultati;
        pagina.reset(CreaPaginaTotali(*contesto));
        totali = qobject_cast<frmTotali*>(pagina.get());
        finestra.reset(CreaPannelloIndicatori(*contesto));
        pannello = qobject_cast<frmIndicatori*>(finestra.get());
    }

    // The value of the first row of `sezione` whose caption holds `parte`.
    QString Riga(const QString& sezione, const QString& parte) const
    {
        QTreeWidget* albero = totali->Albero();
        for (int i = 0; i < albero->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* s = albero->topLevelItem(i);
            if (s->text(0) != sezione)
                continue;
            for (int j = 0; j < s->childCount(); ++j)
                if (s->child(j)->text(0).contains(parte))
                    return s->child(j)->text(2);
        }
        return QStringLiteral("<nessuna riga>");
    }
};

} // namespace

// The limits the installed tables do not give (another region's procedure,
// a non-residential building) are stored empty by the calculation: the page
// and the pane say "non disponibile" and why, as the documents do, never 0,000.
TEST(PaginaTotali, LimitiMancantiNonDisponibili)
{
    TotaliEPannello p;
    const XmlNode& risultati = p.risultati;
    frmTotali* totali = p.totali;
    ASSERT_NE(totali, nullptr);
    frmIndicatori* pannello = p.pannello;
    ASSERT_NE(pannello, nullptr);
    const auto riga = [&p](const QString& sezione, const QString& didascalia) { return p.Riga(sezione, didascalia); };
    struct Limite
    {
        const char* blocco;
        const char* tag;
        QString sezione;
        QString didascalia;
        QString valore;   // with the fixture's limit
        QString mancante; // stored empty: why, as the documents print it
    };
    const QList<Limite> limiti{
        {"Riscaldamento", "EPilim", QStringLiteral("Riscaldamento"), QStringLiteral("EPi limite"), QStringLiteral("95,123"),
         QStringLiteral("non disponibile (tabelle regionali non installate)")},
        {"Raffrescamento", "EPelim", QStringLiteral("Raffrescamento"), QStringLiteral("EPe,invol limite"),
         QStringLiteral("30,000"), QStringLiteral("non disponibile (tabelle regionali non installate)")},
        // A reference of the class scale, not a limit.
        {"Globale", "Riferimento_EPgl", QStringLiteral("Globale"), QStringLiteral("EPgl valore di riferimento"),
         QStringLiteral("90,000"), QStringLiteral("non disponibile")},
    };
    totali->Aggiorna();
    pannello->aggiornaIndicatori();
    for (const Limite& l : limiti)
        EXPECT_EQ(riga(l.sezione, l.didascalia), l.valore) << l.tag;
    EXPECT_EQ(pannello->Valore(4), QStringLiteral("95,123"));

    // What the calculation writes where the tables hold no limit.
    const XmlNode edificio = risultati.GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Edificio"));
    for (const Limite& l : limiti)
        edificio.GetChildWithTag(QString::fromLatin1(l.blocco)).UpdateChildContent(QString::fromLatin1(l.tag), QString());
    totali->Aggiorna();
    pannello->aggiornaIndicatori();
    for (const Limite& l : limiti)
        EXPECT_EQ(riga(l.sezione, l.didascalia), l.mancante) << l.tag;
    EXPECT_EQ(pannello->Valore(4), QStringLiteral("non disponibile (tabelle regionali non installate)"));
    // The figures computed still show.
    EXPECT_EQ(riga(QStringLiteral("Globale"), QStringLiteral("EPgl")), QStringLiteral("123,456"));
}

// Under the Piemonte procedure the calculation also gives the regional
// minimum of the global seasonal efficiency: the page shows it beside the
// national one, with the building's efficiency checked against it.
TEST(PaginaTotali, RendimentoLimitePiemonte)
{
    Simboli simboli(true);
    ContestoProva contesto;
    const XmlNode risultati = Risultati();
    contesto.contesto->DocRisultati = risultati;
    std::unique_ptr<QWidget> pagina(CreaPaginaTotali(*contesto));
    auto* totali = qobject_cast<frmTotali*>(pagina.get());
    ASSERT_NE(totali, nullptr);
    // The rows of the heating section whose caption holds `parte`.
    const auto righe = [totali](const QString& parte) {
        QStringList trovate;
        QTreeWidget* albero = totali->Albero();
        for (int i = 0; i < albero->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* s = albero->topLevelItem(i);
            if (s->text(0) != QLatin1String("Riscaldamento"))
                continue;
            for (int j = 0; j < s->childCount(); ++j)
                if (s->child(j)->text(0).contains(parte))
                    trovate << s->child(j)->text(2);
        }
        return trovate;
    };
    const XmlNode riscaldamento =
        risultati.GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(
            QStringLiteral("Riscaldamento"));
    ASSERT_EQ(riscaldamento.GetChildContent(QStringLiteral("Etagms")), QStringLiteral("0.78123"));

    // Another procedure: no regional row.
    totali->Aggiorna();
    EXPECT_EQ(righe(QStringLiteral("Piemonte")), QStringList());
    EXPECT_EQ(righe(QStringLiteral("limite nazionale")), QStringList{QStringLiteral("0,7500")});

    struct Caso
    {
        const char* limite;
        QString mostrato, verifica;
    };
    const Caso casi[] = {
        {"0.8114", QStringLiteral("0,8114"), QStringLiteral("Negativa")},
        {"0.7812", QStringLiteral("0,7812"), QStringLiteral("Positiva")},
        // No generator power: the calculation leaves the limit at 0.
        {"0", QStringLiteral("non disponibile (manca la potenza del generatore)"),
         QStringLiteral("non disponibile (manca la potenza del generatore)")},
    };
    for (const Caso& c : casi) {
        riscaldamento.UpdateChildContent(QStringLiteral("Etagms_limite_Piemonte"), QString::fromLatin1(c.limite));
        totali->Aggiorna();
        EXPECT_EQ(righe(QStringLiteral("limite regionale (Piemonte)")), QStringList{c.mostrato}) << c.limite;
        EXPECT_EQ(righe(QStringLiteral("(limite regionale Piemonte)")), QStringList{c.verifica}) << c.limite;
        // The national minimum keeps its own row and name.
        EXPECT_EQ(righe(QStringLiteral("limite nazionale")), QStringList{QStringLiteral("0,7500")}) << c.limite;
    }
}

// A boiler whose fuel counts 0 in the primary energy (the biomass' factor):
// the generation and global figures over the auxiliaries' primary energy are
// no efficiencies, and the page and the indicators pane show them as not
// calculated, with why; the Piemonte check does not pass on them, the note
// says why they are not calculated. The same boiler with the factor 1 shows
// its figures and its check as before.
TEST(PaginaTotali, RendimentiSuCombustibileCheNonConta)
{
    TotaliEPannello p;
    const XmlNode& risultati = p.risultati;
    frmTotali* totali = p.totali;
    ASSERT_NE(totali, nullptr);
    frmIndicatori* pannello = p.pannello;
    ASSERT_NE(pannello, nullptr);
    const auto riga = [&p](const QString& parte) { return p.Riga(QStringLiteral("Riscaldamento"), parte); };
    const auto note = [totali]() {
        QStringList n;
        QTreeWidget* albero = totali->Albero();
        for (int i = 0; i < albero->topLevelItemCount(); ++i)
            for (int j = 0; j < albero->topLevelItem(i)->childCount(); ++j)
                if (albero->topLevelItem(i)->child(j)->text(0).startsWith(QLatin1String("Nota:")))
                    n << albero->topLevelItem(i)->child(j)->text(0);
        return n.join(u'\n');
    };
    const XmlNode riscaldamento =
        risultati.GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(
            QStringLiteral("Riscaldamento"));
    riscaldamento.UpdateChildContent(QStringLiteral("Etagms"), QStringLiteral("51.704"));
    riscaldamento.UpdateChildContent(QStringLiteral("Etag"), QStringLiteral("60.1"));
    riscaldamento.UpdateChildContent(QStringLiteral("Etagms_limite_Piemonte"), QStringLiteral("0.8114"));
    XmlNode gruppo = risultati.GetChildWithTag(QStringLiteral("Gruppo_Termico"));
    if (!gruppo)
        gruppo = risultati.NewChild(QStringLiteral("Gruppo_Termico"));
    gruppo.RemoveChild(QStringLiteral("Riscaldamento"));
    const XmlNode generatore = gruppo.NewChild(QStringLiteral("Riscaldamento"));
    generatore.NewChild(QStringLiteral("Metodo_calcolo_perdite")).NewChild(QStringLiteral("Codice"), QStringLiteral("1"));
    const XmlNode tipo = generatore.NewChild(QStringLiteral("Tipo_Combustibile"));
    tipo.NewChild(QStringLiteral("Codice"), QStringLiteral("5"));
    tipo.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Biomasse"));
    const XmlNode fattore = generatore.NewChild(QStringLiteral("Fattore_Conversione_Energia_Primaria"), QStringLiteral("0.0000"));

    const QString nonCalcolato =
        QStringLiteral("non calcolato (il combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0)");
    totali->Aggiorna();
    pannello->aggiornaIndicatori();
    EXPECT_EQ(riga(QStringLiteral("Rendimento medio stagionale, ")), nonCalcolato);
    EXPECT_EQ(riga(QStringLiteral("Rendimento di generazione")), nonCalcolato);
    EXPECT_EQ(riga(QStringLiteral("(limite regionale Piemonte)")), nonCalcolato);
    EXPECT_TRUE(note().contains(QStringLiteral("il rendimento globale medio stagionale non è calcolato perché il "
                                               "combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0")))
        << note().toStdString();
    EXPECT_FALSE(note().contains(QStringLiteral("supera il 100 %"))) << note().toStdString();
    EXPECT_EQ(pannello->Valore(9), QStringLiteral("non calcolato"));
    EXPECT_TRUE(pannello->Valore(10).contains(QStringLiteral("non è calcolato perché"))) << pannello->Valore(10).toStdString();

    // Counted by its factor, the ratio is a figure again and is checked.
    fattore.SetContent(QStringLiteral("1.0000"));
    riscaldamento.UpdateChildContent(QStringLiteral("Etagms"), QStringLiteral("0.9"));
    riscaldamento.UpdateChildContent(QStringLiteral("Etag"), QStringLiteral("0.95"));
    totali->Aggiorna();
    pannello->aggiornaIndicatori();
    EXPECT_EQ(riga(QStringLiteral("Rendimento medio stagionale, ")), QStringLiteral("0,9000"));
    EXPECT_EQ(riga(QStringLiteral("Rendimento di generazione")), QStringLiteral("0,9500"));
    EXPECT_EQ(riga(QStringLiteral("(limite regionale Piemonte)")), QStringLiteral("Positiva"));
    EXPECT_EQ(pannello->Valore(9), QStringLiteral("0,9000"));
}

// The generation figure of the results is the global efficiency over the
// emission, regulation and distribution ones. When the hot water's recovered
// losses lower a zone's heating need, it counts them as output and may pass
// 1 with a plain boiler: it is then named for what it is, never "rendimento
// di generazione ηgn", and a note says why.
TEST(PaginaTotali, GenerazioneConPerditeAcsRecuperate)
{
    Simboli simboli(true);
    ContestoProva contesto;
    const XmlNode risultati = Risultati();
    contesto.contesto->DocRisultati = risultati;
    std::unique_ptr<QWidget> pagina(CreaPaginaTotali(*contesto));
    auto* totali = qobject_cast<frmTotali*>(pagina.get());
    ASSERT_NE(totali, nullptr);
    // The heating rows, caption and value.
    const auto righe = [totali] {
        QList<QPair<QString, QString>> r;
        QTreeWidget* albero = totali->Albero();
        for (int i = 0; i < albero->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* s = albero->topLevelItem(i);
            if (s->text(0) == QLatin1String("Riscaldamento"))
                for (int j = 0; j < s->childCount(); ++j)
                    r.append({s->child(j)->text(0), s->child(j)->text(2)});
        }
        return r;
    };
    const auto valore = [](const QList<QPair<QString, QString>>& r, const QString& inizio) {
        for (const auto& [d, v] : r)
            if (d.startsWith(inizio))
                return v;
        return QStringLiteral("<nessuna riga>");
    };
    const XmlNode riscaldamento =
        risultati.GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(
            QStringLiteral("Riscaldamento"));
    riscaldamento.UpdateChildContent(QStringLiteral("Etag"), QStringLiteral("1.0456"));
    const XmlNode zona = risultati.GetChildWithTag(QStringLiteral("Energia_Termica_Utile_Effettiva"))
                             .GetChildWithTag(QStringLiteral("Zona"))
                             .GetChildWithTag(QStringLiteral("Riscaldamento"));
    const QString mesi = QStringLiteral(" feb=\"0\" mar=\"0\" apr=\"0\" mag=\"0\" giu=\"0\" lug=\"0\" ago=\"0\" set=\"0\" "
                                        "ott=\"0\" nov=\"0\" dic=\"0\"/>");
    struct Caso
    {
        const char* forma;
        QString recuperate; // the zone's Qwlrh in January; "" for none
        bool rapporto;
    };
    const Caso casi[] = {
        {"no recovered losses", QString(), false},
        {"recovered losses of 0", QStringLiteral("0"), false},
        {"a tank's recovered losses", QStringLiteral("60040"), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.forma);
        zona.RemoveChild(QStringLiteral("Qwlrh"));
        if (!c.recuperate.isEmpty()) {
            XmlNode q = XmlNode::NuovoDocumento();
            ASSERT_TRUE(q.LoadXml(QStringLiteral("<Qwlrh gen=\"%1\"").arg(c.recuperate) + mesi));
            zona.AddChildTree(q.GetRoot());
        }
        totali->Aggiorna();
        const auto r = righe();
        const QString generazione = valore(r, QStringLiteral("Rendimento di generazione"));
        const QString rapporto = valore(r, QStringLiteral("Rapporto ηgms / (ηe · ηrg · ηd), con le perdite recuperate"));
        if (c.rapporto) {
            EXPECT_EQ(generazione, QStringLiteral("<nessuna riga>"));
            EXPECT_EQ(rapporto, QStringLiteral("1,0456"));
            EXPECT_NE(valore(r, QStringLiteral("Nota: le perdite dell'acqua calda sanitaria recuperate")),
                      QStringLiteral("<nessuna riga>"));
        } else {
            EXPECT_EQ(generazione, QStringLiteral("1,0456"));
            EXPECT_EQ(rapporto, QStringLiteral("<nessuna riga>"));
        }
        // The other efficiencies keep their rows.
        EXPECT_EQ(valore(r, QStringLiteral("Rendimento medio stagionale, ")), QStringLiteral("0,7812"));
    }
}

TEST(PannelloIndicatori, AggiornamentoECruscotto)
{
    Simboli simboli(true);
    ContestoProva contesto;
    std::unique_ptr<QWidget> finestra(CreaPannelloIndicatori(*contesto));
    auto* pannello = qobject_cast<frmIndicatori*>(finestra.get());
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->objectName(), QStringLiteral("frmIndicatori"));
    // Before the first refresh: empty values, the date row alone, an empty gauge.
    EXPECT_EQ(pannello->Valore(1), QString());
    EXPECT_EQ(pannello->Valore(10), QStringLiteral("I dati si riferiscono all'ultima elaborazione del: "));
    EXPECT_EQ(pannello->Unita(3), QStringLiteral("kWh/(m²·anno)"));
    EXPECT_EQ(pannello->RC()->item(0, 0)->toolTip(),
              QStringLiteral("Indice di prestazione termica dell'edificio per la climatizzzazione estiva"));
    EXPECT_EQ(pannello->RC()->item(8, 0)->text(), QStringLiteral("ηgms"));
    ASSERT_NE(pannello->Vd()->pixmap().isNull(), true);
    EXPECT_EQ(pannello->Vd()->pixmap().deviceIndependentSize().toSize(), QSize(220, 134));

    contesto.contesto->DocRisultati = Risultati();
    auto* ospitata = dynamic_cast<PaginaOspitata*>(static_cast<QWidget*>(pannello));
    ASSERT_NE(ospitata, nullptr);
    ospitata->aggiornaIndicatori();
    EXPECT_EQ(pannello->Valore(7), QStringLiteral("123,456"));
    EXPECT_EQ(pannello->Valore(8), QStringLiteral("C"));
    EXPECT_EQ(pannello->Valore(5), QStringLiteral("Positiva"));
    EXPECT_TRUE(pannello->Valore(10).endsWith(QStringLiteral("12/03/2024 10:15:42")));
    EXPECT_FALSE(pannello->Vd()->isHidden());
    // The needle at EPgl to two decimals.
    const auto linee = pannello->Cruscotto().DisegnoVideo().Tutte<mDisegno::Linea>();
    ASSERT_EQ(linee.size(), 1u);
    EXPECT_NEAR(std::atan2(linee[0].a.y(), linee[0].a.x()) * 180 / M_PI, 123.46 * 180 / 600, 0.1);

    // Another procedure: values refreshed, the gauge hidden, its last picture kept.
    const QSize prima = pannello->Vd()->pixmap().size();
    XmlNode altra = Risultati();
    altra.GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Calcolo_Prestazione_Energetica"))
        .UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("3"));
    altra.GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Classificazione"))
        .UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
    pannello->aggiornaIndicatori(altra);
    EXPECT_TRUE(pannello->Vd()->isHidden());
    EXPECT_TRUE(pannello->lblPrestazione()->isHidden());
    EXPECT_EQ(pannello->Vd()->pixmap().size(), prima);
    EXPECT_EQ(pannello->Unita(3), QStringLiteral("kWh/(m³·anno)"));
    EXPECT_EQ(pannello->Unita(1), QStringLiteral("kWh/(m²·anno)"));

    // No results at all.
    contesto.contesto->DocRisultati = XmlNode();
    pannello->aggiornaIndicatori();
    EXPECT_FALSE(pannello->Vd()->isHidden());
    EXPECT_EQ(pannello->Valore(1), QStringLiteral("0,000"));
    EXPECT_EQ(pannello->Valore(9), QStringLiteral("0,0000"));
    EXPECT_EQ(pannello->Valore(8), QString());
    EXPECT_TRUE(pannello->Valore(10).endsWith(QStringLiteral("(mai)")));
    EXPECT_TRUE(pannello->Cruscotto().DisegnoVideo().Tutte<mDisegno::Linea>().empty());

    // A shared holder draws the pane's gauge.
    frmCruscotto condiviso;
    std::unique_ptr<QWidget> secondo(CreaPannelloIndicatori(*contesto, &condiviso));
    EXPECT_EQ(&static_cast<frmIndicatori*>(secondo.get())->Cruscotto(), &condiviso);
    EXPECT_FALSE(condiviso.ImmagineVideo().isNull());
}

TEST(PaginaRisultati, Fabbriche)
{
    ContestoProva contesto;
    std::unique_ptr<QWidget> pagina(CreaPaginaRisultati(*contesto));
    EXPECT_EQ(pagina->objectName(), QStringLiteral("frmRisultati"));
    auto* ospitata = dynamic_cast<PaginaOspitata*>(pagina.get());
    ASSERT_NE(ospitata, nullptr);
    ospitata->ShowReport(511);
    EXPECT_EQ(static_cast<frmRisultati*>(pagina.get())->UltimoReport(), 511);
}

TEST(PaginaRisultati, Schermate)
{
    // Pictures of the pages with the fixture results, for looking at when
    // BRX_IMMAGINI_RISULTATI names a folder.
    const QString cartella = qEnvironmentVariable("BRX_IMMAGINI_RISULTATI");
    if (cartella.isEmpty())
        GTEST_SKIP() << "no folder for the pictures";
    Simboli simboli(true);
    ContestoProva contesto;
    contesto.contesto->DocRisultati = Risultati();
    FinestraProva f(*contesto);
    f.zone->addItems({QStringLiteral("Zona A"), QStringLiteral("Zona B")});
    f.finestra.resize(1500, 760);
    f.finestra.show();
    for (int id : {504, 505, 507, 508, 509, 511, 512}) {
        f.pagina->ShowReport(id);
        QCoreApplication::processEvents();
        f.pagina->grab().save(cartella + QStringLiteral("/pagina_%1.png").arg(id));
    }
    frmTotali totali(*contesto);
    totali.resize(900, 900);
    totali.show();
    QCoreApplication::processEvents();
    totali.grab().save(cartella + QStringLiteral("/pagina_totali.png"));
    frmIndicatori pannello(*contesto);
    pannello.aggiornaIndicatori();
    pannello.resize(360, 560);
    pannello.show();
    QCoreApplication::processEvents();
    pannello.grab().save(cartella + QStringLiteral("/pannello_indicatori.png"));
}
