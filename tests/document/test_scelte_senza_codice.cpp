// A zone as other programs write it: choices stored by their description
// alone, and a general section that lacks parts. The pages show each choice
// as its list names it (the calculation reads the same text), name the one
// they cannot show, and never write a code beside another code's description.

#include "app/liste_zona.h"
#include "document/pagine/stato_zona.h"
#include "document/pagine/ventilazione_calcoli.h"
#include "document/sezioni/sezioni_comuni.h"
#include "document/sezioni/sezione_dati_generali_zona.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezione_ventilazione.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

XmlNode Zona(const QString& testo)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(QStringLiteral("<Zone><Zona id=\"Z\">") + testo + QStringLiteral("</Zona></Zone>")));
    return doc.GetRoot().GetChildWithTag(QStringLiteral("Zona"));
}

QString Stagioni()
{
    return QStringLiteral("<Riscaldamento>True</Riscaldamento><Raffrescamento>True</Raffrescamento>");
}

TEST(ScelteSenzaCodice, OgniSceltaSiMostraConLaVoceDelSuoTesto)
{
    const XmlNode zona = Zona(
        QStringLiteral("<Involucro><Opachi>"
                       "<Opaco>%1<Descrizione>Parete</Descrizione><Esposizione><Descrizione>Sud</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Tetto</Descrizione><Esposizione><Codice></Codice>"
                       "<Descrizione>Orizzontale (copertura)</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Altra</Descrizione><Esposizione><Codice>3</Codice>"
                       "<Descrizione>Nord</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Minuscola</Descrizione><Esposizione><Descrizione>nord/est</Descrizione>"
                       "</Esposizione></Opaco>"
                       "</Opachi><Trasparenti>"
                       "<Trasparente>%1<Descrizione>Finestra</Descrizione><Esposizione><Descrizione>Sud/Ovest</Descrizione>"
                       "</Esposizione></Trasparente>"
                       "</Trasparenti></Involucro>"
                       "<Ventilazione><Zona_Ventilazione>%1<Descrizione>Alloggio</Descrizione>"
                       "<Tipo_Ventilazione><Descrizione>Naturale</Descrizione></Tipo_Ventilazione></Zona_Ventilazione></Ventilazione>")
            .arg(Stagioni()));
    const QStringList& esposizioni = ModuloB::ListaEsposizioni();

    PaginaInvolucroOpaco opachi;
    QString messaggio;
    Involucro::LeggiOpachi(zona, opachi, &messaggio);
    ASSERT_EQ(opachi.Elementi.size(), 4u);
    EXPECT_EQ(opachi.Elementi[0].Esposizione, esposizioni.indexOf(QStringLiteral("Sud")));
    EXPECT_EQ(opachi.Elementi[1].Esposizione, esposizioni.indexOf(QStringLiteral("Orizzontale (copertura)")));
    EXPECT_EQ(opachi.Elementi[2].Esposizione, 2);
    // In another letter case, as the calculation takes it.
    EXPECT_EQ(opachi.Elementi[3].Esposizione, esposizioni.indexOf(QStringLiteral("Nord/Est")));
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Esposizione"))) << messaggio.toStdString();

    PaginaInvolucroTrasparente trasparenti;
    messaggio.clear();
    Involucro::LeggiTrasparenti(zona, trasparenti, &messaggio);
    ASSERT_EQ(trasparenti.Elementi.size(), 1u);
    EXPECT_EQ(trasparenti.Elementi[0].Esposizione, esposizioni.indexOf(QStringLiteral("Sud/Ovest")));
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Esposizione"))) << messaggio.toStdString();

    PaginaVentilazione ventilazione;
    messaggio.clear();
    Ventilazione::LeggiVentilazione(zona, ventilazione, &messaggio);
    ASSERT_EQ(ventilazione.Elementi.size(), 1u);
    EXPECT_EQ(ventilazione.Elementi[0].TipoVentilazione, ModuloB::ListaTipiVentilazione().indexOf(QStringLiteral("Naturale")));
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Tipo Ventilazione"))) << messaggio.toStdString();

    // Written back with the code of the entry shown beside its text.
    XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    const XmlNode involucro = scritto.GetRoot().NewChild(QStringLiteral("Involucro"));
    Involucro::ScriviOpachi(involucro, opachi);
    const XmlNode primo = involucro.SearchForTag(XmlNode(), QStringLiteral("Opaco"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(primo, QStringLiteral("Esposizione"), QStringLiteral("Codice")),
              QString::number(esposizioni.indexOf(QStringLiteral("Sud")) + 1));
    EXPECT_EQ(mCalcolo::LeggiContenuto(primo, QStringLiteral("Esposizione"), QStringLiteral("Descrizione")),
              QStringLiteral("Sud"));
}

// One rule for what a stored choice names, shared by the page readers and the
// calculation: the code when it names an entry, the description when there is
// no code, the code when both name different entries (told).
TEST(ScelteSenzaCodice, UnaSolaRegolaPerCodiceEDescrizione)
{
    struct Caso
    {
        const char* codice;
        const char* descrizione;
        int indice;
        bool nonValida;
        bool discordante;
        bool codiceIgnoto = false;
    };
    // ListaEsposizioni: 3 "Nord", 7 "Sud".
    const Caso casi[] = {
        {"", "Sud", 6, false, false},
        {"7", "Sud", 6, false, false},
        {"7", "", 6, false, false},
        {" 7 ", " sud ", 6, false, false},
        {"7.0", "SUD", 6, false, false},
        {"3", "Sud", 2, false, true},
        // A description that is no entry (shortened, a fixed text) is no other entry.
        {"3", "Dovunque", 2, false, false},
        {"0", "Sud", 6, false, false},
        {"0", "", -1, false, false},
        {"0", "Dovunque", -1, false, false},
        {"", "", -1, false, false},
        {"", "Sud-Est", -1, true, false},
        // A code no entry has: the description's entry when it names one, told.
        {"11", "Sud", 6, false, false, true},
        {"-1", "Sud", 6, false, false, true},
        {"abc", " sud ", 6, false, false, true},
        {"11", "Dovunque", -1, true, false},
        {"11", "", -1, true, false},
        {"-1", "", -1, true, false},
        {"abc", "", -1, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " / " + c.descrizione);
        const Sezioni::SceltaMemorizzata letta = Sezioni::LeggiScelta(
            QString::fromUtf8(c.codice), QString::fromUtf8(c.descrizione), ModuloB::ListaEsposizioni());
        EXPECT_EQ(letta.indice, c.indice);
        EXPECT_EQ(letta.nonValida, c.nonValida);
        EXPECT_EQ(letta.discordante, c.discordante);
        EXPECT_EQ(letta.codiceIgnoto, c.codiceIgnoto);
    }
}

// A code and a description naming different entries: the page takes the
// code's entry, as the calculation does, and the reading says which one
// (naming the element, the field, the code and the text), without counting
// the value as one it could not take.
TEST(ScelteSenzaCodice, CodiceEDescrizioneDiscordiValeIlCodiceDetto)
{
    const XmlNode zona = Zona(
        QStringLiteral("<Involucro><Opachi>"
                       "<Opaco>%1<Descrizione>Parete</Descrizione><Esposizione><Codice>7</Codice>"
                       "<Descrizione>Sud</Descrizione></Esposizione></Opaco>"
                       "<Opaco>%1<Descrizione>Altra</Descrizione><Esposizione><Codice>3</Codice>"
                       "<Descrizione>Sud</Descrizione></Esposizione></Opaco>"
                       "</Opachi><Trasparenti>"
                       "<Trasparente>%1<Descrizione>Finestra</Descrizione><Esposizione><Codice>7</Codice>"
                       "<Descrizione>Nord</Descrizione></Esposizione></Trasparente>"
                       "</Trasparenti></Involucro>")
            .arg(Stagioni()));
    PaginaInvolucroOpaco opachi;
    QString messaggio;
    EXPECT_FALSE(Involucro::LeggiOpachi(zona, opachi, &messaggio));
    ASSERT_EQ(opachi.Elementi.size(), 2u);
    EXPECT_EQ(opachi.Elementi[0].Esposizione, 6);
    EXPECT_EQ(opachi.Elementi[1].Esposizione, 2);
    EXPECT_TRUE(messaggio.contains(QString::fromUtf8(
        "elemento 2: per \"Esposizione\" il codice 3 (\"Nord\") e la descrizione \"Sud\" indicano voci diverse: "
        "vale il codice, \"Nord\"")))
        << messaggio.toStdString();
    EXPECT_FALSE(messaggio.contains(QStringLiteral("elemento 1: per"))) << messaggio.toStdString();
    EXPECT_FALSE(Sezioni::ValoriNonPresi(messaggio)) << messaggio.toStdString();

    PaginaInvolucroTrasparente trasparenti;
    messaggio.clear();
    EXPECT_FALSE(Involucro::LeggiTrasparenti(zona, trasparenti, &messaggio));
    ASSERT_EQ(trasparenti.Elementi.size(), 1u);
    EXPECT_EQ(trasparenti.Elementi[0].Esposizione, 6);
    EXPECT_TRUE(messaggio.contains(QStringLiteral("elemento 1: per \"Esposizione\" il codice 7 (\"Sud\")")))
        << messaggio.toStdString();
    EXPECT_FALSE(Sezioni::ValoriNonPresi(messaggio)) << messaggio.toStdString();
}

// A code no entry has beside a description that is an entry's text: the page
// takes that entry, says so naming the code and the entry, and does not count
// the value as one it could not take; without such a description it is lost.
TEST(ScelteSenzaCodice, CodiceIgnotoConDescrizioneDiUnaVoceValeLaDescrizioneDetta)
{
    const XmlNode zona = Zona(
        QStringLiteral("<Involucro><Opachi>"
                       "<Opaco>%1<Descrizione>Parete</Descrizione><Esposizione><Codice>11</Codice>"
                       "<Descrizione>Sud</Descrizione></Esposizione></Opaco>"
                       "</Opachi></Involucro>")
            .arg(Stagioni()));
    PaginaInvolucroOpaco opachi;
    QString messaggio;
    EXPECT_FALSE(Involucro::LeggiOpachi(zona, opachi, &messaggio));
    ASSERT_EQ(opachi.Elementi.size(), 1u);
    EXPECT_EQ(opachi.Elementi[0].Esposizione, ModuloB::ListaEsposizioni().indexOf(QStringLiteral("Sud")));
    EXPECT_TRUE(messaggio.contains(QString::fromUtf8(
        "per \"Esposizione\" il codice 11 non corrisponde ad alcuna voce: vale la descrizione, \"Sud\"")))
        << messaggio.toStdString();
    EXPECT_FALSE(Sezioni::ValoriNonPresi(messaggio)) << messaggio.toStdString();
}

// The origin of the air change is stored with the text of the source the entry
// is worked out with, which its page shows: the conventional air change for
// natural ventilation of a dwelling, the UNI 10339 tables otherwise. A file
// naming it by its text alone, or by the other list's text as earlier files
// did, reads as that entry, and is written back with the page's text.
TEST(ScelteSenzaCodice, LOrigineDelRicambioSiLeggeESiScriveComeLaPaginaLaMostra)
{
    const QString convenzionale = QStringLiteral("UNI/TS 11300-1:2008 12.1.1");
    const QString tabelle = QStringLiteral("UNI 10339 prospetti III e VIII");
    const QString manuale = QStringLiteral("Inserimento manuale");
    struct Caso
    {
        int uso;
        int tipo;
        QString origine; // the stored choice
        int indice;
        QString scritto;
    };
    const auto soloTesto = [](const QString& t) { return QStringLiteral("<Descrizione>%1</Descrizione>").arg(t); };
    const auto conCodice = [](int c, const QString& t) {
        return QStringLiteral("<Codice>%1</Codice><Descrizione>%2</Descrizione>").arg(c).arg(t);
    };
    const std::vector<Caso> casi = {
        {3, 0, soloTesto(tabelle), 0, tabelle},
        {3, 0, conCodice(1, tabelle), 0, tabelle},
        {3, 0, soloTesto(manuale), 1, manuale},
        {0, 0, soloTesto(convenzionale), 0, convenzionale},
        {0, 0, conCodice(1, convenzionale), 0, convenzionale},
        {0, 1, soloTesto(tabelle), 0, tabelle},
        // As earlier versions wrote a dwelling with mechanical ventilation.
        {0, 1, conCodice(1, convenzionale), 0, tabelle},
        {0, 2, soloTesto(convenzionale), 0, tabelle},
        {13, 0, conCodice(1, tabelle), 0, convenzionale},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("uso %1, tipo %2, %3").arg(c.uso).arg(c.tipo).arg(c.origine).toStdString());
        EXPECT_EQ(mVentilazione::OriginiTassoRicambio(c.uso, c.tipo).value(c.indice), c.scritto);
        const XmlNode zona = Zona(QStringLiteral("<Ventilazione><Zona_Ventilazione>%1<Descrizione>V</Descrizione>"
                                                 "<Destinazione_Uso>%2</Destinazione_Uso>"
                                                 "<Origine_Tasso_Ricambio>%3</Origine_Tasso_Ricambio>"
                                                 "<Tipo_Ventilazione>%4</Tipo_Ventilazione>"
                                                 "</Zona_Ventilazione></Ventilazione>")
                                      .arg(Stagioni(), conCodice(c.uso + 1, ModuloB::ListaDestinazioniUso().at(c.uso)),
                                           c.origine,
                                           conCodice(c.tipo + 1, ModuloB::ListaTipiVentilazione().at(c.tipo))));
        PaginaVentilazione pagina;
        QString messaggio;
        Ventilazione::LeggiVentilazione(zona, pagina, &messaggio);
        ASSERT_EQ(pagina.Elementi.size(), 1u);
        EXPECT_EQ(pagina.Elementi[0].OrigineTassoRicambio, c.indice);
        EXPECT_FALSE(messaggio.contains(QStringLiteral("Origine Tasso Ricambio"))) << messaggio.toStdString();

        XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        Ventilazione::ScriviVentilazione(scritto.GetRoot(), pagina);
        const XmlNode e = scritto.GetRoot().SearchForTag(XmlNode(), QStringLiteral("Zona_Ventilazione"));
        EXPECT_EQ(mCalcolo::LeggiContenuto(e, QStringLiteral("Origine_Tasso_Ricambio"), QStringLiteral("Codice")),
                  QString::number(c.indice + 1));
        EXPECT_EQ(mCalcolo::LeggiContenuto(e, QStringLiteral("Origine_Tasso_Ricambio"), QStringLiteral("Descrizione")),
                  c.scritto);
    }
}

// A text that is no entry of the list in any letter case is not shown as another
// entry, nor silently: the reading names it (the calculation refuses it too).
// A stored choice no entry of its list names (a text, or a code beyond the
// list): the open names it and says that the page does not show it and the
// project keeps it; written again, the page itself stores no choice (what
// keeps it is the open's, see test_conservazione_progetto).
TEST(ScelteSenzaCodice, UnTestoCheNonEUnaVoceVieneNominatoComeConservato)
{
    const QString perso = QStringLiteral("la pagina non lo mostra e il progetto lo conserva finché la parte che lo "
                                         "contiene non viene modificata nella sua pagina");
    const struct
    {
        const char* nome;
        const char* sezione;     // the zone's element, %1 the seasons
        const char* mostrato;    // how the message shows the stored value
        std::function<std::pair<int, QString>(const XmlNode&)> leggi; // choice read, message
    } casi[] = {
        {"opaco, descrizione", "<Involucro><Opachi><Opaco>%1<Descrizione>Parete</Descrizione><Esposizione>"
                               "<Descrizione>Sud-Sud</Descrizione></Esposizione></Opaco></Opachi></Involucro>",
         "(\"Sud-Sud\")",
         [](const XmlNode& z) {
             PaginaInvolucroOpaco p;
             QString m;
             EXPECT_FALSE(Involucro::LeggiOpachi(z, p, &m));
             return std::pair{p.Elementi.empty() ? -2 : p.Elementi[0].Esposizione, m};
         }},
        {"opaco, codice oltre l'elenco", "<Involucro><Opachi><Opaco>%1<Descrizione>Parete</Descrizione><Esposizione>"
                                         "<Codice>42</Codice><Descrizione>Sud-Sud</Descrizione></Esposizione></Opaco>"
                                         "</Opachi></Involucro>",
         "(\"42\")",
         [](const XmlNode& z) {
             PaginaInvolucroOpaco p;
             QString m;
             EXPECT_FALSE(Involucro::LeggiOpachi(z, p, &m));
             return std::pair{p.Elementi.empty() ? -2 : p.Elementi[0].Esposizione, m};
         }},
        {"trasparente, descrizione",
         "<Involucro><Trasparenti><Trasparente>%1<Descrizione>Finestra</Descrizione><Esposizione>"
         "<Descrizione>Sud-Sud</Descrizione></Esposizione></Trasparente></Trasparenti></Involucro>",
         "(\"Sud-Sud\")",
         [](const XmlNode& z) {
             PaginaInvolucroTrasparente p;
             QString m;
             EXPECT_FALSE(Involucro::LeggiTrasparenti(z, p, &m));
             return std::pair{p.Elementi.empty() ? -2 : p.Elementi[0].Esposizione, m};
         }},
        {"ventilazione, descrizione",
         "<Ventilazione><Zona_Ventilazione>%1<Descrizione>Alloggio</Descrizione><Tipo_Ventilazione>"
         "<Descrizione>Naturalissima</Descrizione></Tipo_Ventilazione></Zona_Ventilazione></Ventilazione>",
         "(\"Naturalissima\")",
         [](const XmlNode& z) {
             PaginaVentilazione p;
             QString m;
             EXPECT_FALSE(Ventilazione::LeggiVentilazione(z, p, &m));
             return std::pair{p.Elementi.empty() ? -2 : p.Elementi[0].TipoVentilazione, m};
         }},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const auto [scelta, messaggio] = k.leggi(Zona(QString::fromUtf8(k.sezione).arg(Stagioni())));
        EXPECT_EQ(scelta, -1);
        EXPECT_TRUE(messaggio.contains(QString::fromUtf8(k.mostrato) + QStringLiteral(", che non è una voce dell'elenco")))
            << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains(perso)) << messaggio.toStdString();
        // Still told as a value the page could not take (F9 stops on it).
        EXPECT_TRUE(Sezioni::ValoriNonPresi(messaggio)) << messaggio.toStdString();
    }

    // Written again from the page alone: no choice.
    const XmlNode zona = Zona(QString::fromUtf8(casi[0].sezione).arg(Stagioni()));
    PaginaInvolucroOpaco opachi;
    Involucro::LeggiOpachi(zona, opachi, nullptr);
    XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    const XmlNode involucro = scritto.GetRoot().NewChild(QStringLiteral("Involucro"));
    Involucro::ScriviOpachi(involucro, opachi);
    const XmlNode esposizione = involucro.SearchForTag(XmlNode(), QStringLiteral("Esposizione"));
    ASSERT_TRUE(esposizione);
    EXPECT_EQ(esposizione.GetChildContent(QStringLiteral("Codice")), QStringLiteral("0"));
    EXPECT_EQ(esposizione.GetChildContent(QStringLiteral("Descrizione")), QString());
}

// A general section without its classification: the apportionment is no
// choice, and is written as none, not as code 0 with another entry's text.
TEST(ScelteSenzaCodice, UnaSezioneIncompletaNonScriveCodiciETestiDiscordi)
{
    const XmlNode zona = Zona(QStringLiteral("<Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
                                             "<Destinazione_Uso><Codice>1</Codice></Destinazione_Uso>"
                                             "</Dati_Generali>"));
    StatoZona stato;
    stato.ResetForm();
    mZone::LeggiDatiGeneraliZona(zona, stato.ZoneGenerale, QStringLiteral("1"));
    XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    mZone::ScriviDatiGeneraliZona(scritto.GetRoot(), stato.ZoneGenerale, QStringLiteral("1"));
    const XmlNode dg = scritto.GetRoot().GetChildWithTag(QStringLiteral("Dati_Generali"));
    ASSERT_TRUE(dg);
    // Every choice written: its code names the entry its text is, or neither is there.
    for (const char* percorso : {"Limiti", "Superficie_Disperdente/Origine_Dei_Dati",
                                 "Superficie_Utile/Origine_Dei_Dati", "Indice_Prestazione_Energetica/Modalita"}) {
        SCOPED_TRACE(percorso);
        XmlNode scelta = dg;
        for (const QString& parte : QString::fromLatin1(percorso).split(u'/'))
            scelta = scelta.GetChildWithTag(parte);
        ASSERT_TRUE(scelta);
        const QString codice = scelta.GetChildContent(QStringLiteral("Codice"));
        const QString testo = scelta.GetChildContent(QStringLiteral("Descrizione"));
        if (codice == QLatin1String("0") || codice.isEmpty())
            EXPECT_EQ(testo, QString());
    }
}

} // namespace

namespace {

// One stored choice of the exposure list, read while a completion is noted.
struct CasoCompletamento
{
    const char* nome;
    const char* scelta;       // the children of <Esposizione>
    const char* atteso;       // the children after Applica
    bool avviso;              // told as a code and a description naming two entries
};

const CasoCompletamento kCompletamenti[] = {
    {"SoloDescrizione", "<Descrizione>Sud</Descrizione>", "<Codice>7</Codice><Descrizione>Sud</Descrizione>", false},
    {"CodiceVuoto", "<Codice></Codice><Descrizione>Sud</Descrizione>", "<Codice>7</Codice><Descrizione>Sud</Descrizione>",
     false},
    {"CodiceZero", "<Codice>0</Codice><Descrizione>nord</Descrizione>", "<Codice>3</Codice><Descrizione>nord</Descrizione>",
     false},
    {"DescrizionePrimaDiAltro", "<Descrizione>Sud</Descrizione><Nota>x</Nota>",
     "<Codice>7</Codice><Descrizione>Sud</Descrizione><Nota>x</Nota>", false},
    // A code that names its entry is left as the file wrote it.
    {"CodiceESuoTesto", "<Codice>07</Codice><Descrizione>Sud</Descrizione>", "<Codice>07</Codice><Descrizione>Sud</Descrizione>",
     false},
    {"CodiceETestoAccorciato", "<Codice>7</Codice><Descrizione>S</Descrizione>", "<Codice>7</Codice><Descrizione>S</Descrizione>",
     false},
    // The code wins and its text is written beside it.
    {"CodiceETestoDiAltraVoce", "<Codice>3</Codice><Descrizione>Sud</Descrizione>",
     "<Codice>3</Codice><Descrizione>Nord</Descrizione>", true},
    // No entry of that text: nothing is written (the reader names it).
    {"DescrizioneSconosciuta", "<Descrizione>Sudovest</Descrizione>", "<Descrizione>Sudovest</Descrizione>", false},
    {"Vuota", "<Codice>0</Codice><Descrizione></Descrizione>", "<Codice>0</Codice><Descrizione></Descrizione>", false},
};

class Completamento : public ::testing::TestWithParam<CasoCompletamento>
{
};

QString Figli(const XmlNode& n)
{
    QString testo;
    for (XmlNode f = n.FirstChild(); f; f = f.NextSibling())
        testo += f.GetXml().simplified();
    return testo.remove(u' ');
}

} // namespace

// Applica writes each choice as the reader took it, once, and tells only a
// code beside another entry's text, naming where it stands; without a
// completion alive, reading changes nothing in the document.
TEST_P(Completamento, LaSceltaScrittaComeLetta)
{
    const CasoCompletamento& caso = GetParam();
    const QString testo = QStringLiteral("<Involucro><Opachi><Opaco>%1<Descrizione>Parete</Descrizione><Esposizione>%2"
                                         "</Esposizione></Opaco></Opachi></Involucro>")
                              .arg(Stagioni(), QString::fromLatin1(caso.scelta));
    {
        const XmlNode zona = Zona(testo);
        const XmlNode scelta = mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Opachi"),
                                                   QStringLiteral("Opaco"), QStringLiteral("Esposizione"));
        const QString prima = Figli(scelta);
        PaginaInvolucroOpaco opachi;
        Involucro::LeggiOpachi(zona, opachi);
        EXPECT_EQ(Figli(scelta), prima) << "read without a completion";
    }
    const XmlNode zona = Zona(testo);
    const XmlNode scelta = mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Opachi"),
                                               QStringLiteral("Opaco"), QStringLiteral("Esposizione"));
    Sezioni::CompletamentoScelte completamento;
    PaginaInvolucroOpaco opachi;
    QString messaggio;
    // Read twice, as a reader's trial and its read: noted once.
    Involucro::LeggiOpachi(zona, opachi, &messaggio);
    Involucro::LeggiOpachi(zona, opachi, &messaggio);
    const QStringList avvisi = completamento.Applica(
        [](const XmlNode& s) { return s.GetParent().GetChildContent(QStringLiteral("Descrizione")); });
    const XmlNode atteso = XmlNode::NuovoDocumento();
    ASSERT_TRUE(atteso.LoadXml(QStringLiteral("<Esposizione>%1</Esposizione>").arg(QString::fromLatin1(caso.atteso))));
    EXPECT_EQ(Figli(scelta), Figli(atteso.GetRoot()));
    ASSERT_EQ(avvisi.size(), caso.avviso ? 1 : 0) << avvisi.join(u'\n').toStdString();
    if (caso.avviso)
        EXPECT_EQ(avvisi.first(), QStringLiteral("Parete: per \"Esposizione\" il codice 3 (\"Nord\") e la descrizione "
                                                 "\"Sud\" indicano voci diverse: vale il codice, \"Nord\""));
    // Read again once written: the same entry, nothing more to write or tell.
    PaginaInvolucroOpaco ancora;
    Involucro::LeggiOpachi(zona, ancora);
    ASSERT_EQ(ancora.Elementi.size(), opachi.Elementi.size());
    if (!ancora.Elementi.empty())
        EXPECT_EQ(ancora.Elementi[0].Esposizione, opachi.Elementi[0].Esposizione);
    EXPECT_TRUE(completamento.Applica({}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scelte, Completamento, ::testing::ValuesIn(kCompletamenti),
                         [](const ::testing::TestParamInfo<CasoCompletamento>& i) { return std::string(i.param.nome); });
