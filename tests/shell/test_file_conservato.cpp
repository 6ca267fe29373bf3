// What a file holds that the pages do not show comes back with a plain open,
// every page shown and Ctrl+S, as a user saves: an attribute another program
// wrote on the root (a namespace, a schema) and on every section of the
// project and of the zone and on the first element of each, and the data of
// a method not chosen (the pipe data of Appendix A behind the tables or the
// prospetto 30, behind a primary circuit's connection without pipes), a
// reference year of the limits no entry of its list has. Nothing else of
// the file changes.

#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "caselle_percorse.h"
#include "pagine_percorse.h"

#include "app/liste_ponti_termici_impianti.h"
#include "document/progetto.h"
#include "document/pagine/impianto_distribuzione.h"
#include "xml/percorsi_xml.h"
#include "input/ui/pagina_input.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

const auto& kEscluse = shell_test::kEscluseDiIngresso;
const std::string kDove = "FileConservato (tests/shell/test_file_conservato.cpp)";

QStringList Differenze(const QMap<QString, QString>& prima, const QMap<QString, QString>& dopo)
{
    QStringList d;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (!dopo.contains(it.key()))
            d << QStringLiteral("%1: \"%2\" perso").arg(it.key(), it.value());
        else if (dopo.value(it.key()) != it.value())
            d << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(it.key(), it.value(), dopo.value(it.key()));
    for (auto it = dopo.cbegin(); it != dopo.cend(); ++it)
        if (!prima.contains(it.key()))
            d << QStringLiteral("%1: \"%2\" in più").arg(it.key(), it.value());
    return d;
}

// The first child element of `e` that has elements below it.
XmlNode PrimoConFigli(const XmlNode& e)
{
    for (XmlNode f = e ? e.FirstChild() : XmlNode(); f; f = f.NextSibling())
        if (f.FirstChild() && !f.FirstChild().GetTag().isEmpty())
            return f;
    return {};
}

// A choice element set to the entry `indice` of `voci`, code and text.
void Scegli(const XmlNode& scelta, int indice, const QStringList& voci)
{
    ASSERT_TRUE(scelta);
    scelta.UpdateChildContent(QStringLiteral("Codice"), QString::number(indice + 1));
    scelta.UpdateChildContent(QStringLiteral("Descrizione"), voci.at(indice));
}

class FileConservato : public shell_test::AmbienteShell
{
protected:
    QString Percorso() const { return Documenti() + QStringLiteral("/Conservato.xml"); }
    // The file the program saved, altered as another program would: opened
    // anew, not as the project already open.
    QString Alterato() const { return Documenti() + QStringLiteral("/Alterato.xml"); }

    static void Attiva(frmMain& f)
    {
        if (f.isActiveWindow())
            return;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
    }

    static void Apri(frmMain& f, const QString& percorso)
    {
        f.EseguiComando(35003, percorso);
        ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
    }

    static void CtrlS(frmMain& f)
    {
        Attiva(f);
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : static_cast<QWidget*>(&f), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // Every input page brought forward by its ribbon button, a list page on
    // its first element, nothing typed.
    static void MostraOgniPagina(frmMain& f)
    {
        for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(shell_test::DiIngresso, kEscluse)) {
            SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
            Attiva(f);
            if (QAction* a = f.Ribbon().Azione(p.comando); a && a->isEnabled())
                a->trigger();
            QApplication::processEvents();
            if (auto* pagina = qobject_cast<PaginaInput*>(f.FormCreata(p.nome)); pagina && pagina->isVisible())
                shell_test::ApriPrimoElemento(*pagina);
        }
    }

    // `doc` written as another program would, opened, every page shown,
    // Ctrl+S: the file holds what it held.
    void ApriMostraESalva(frmMain& f, const XmlNode& doc) const
    {
        ASSERT_TRUE(doc.SaveXml(Alterato()));
        const QMap<QString, QString> prima = Valori(Alterato());
        const QDateTime scritto = QFileInfo(Alterato()).lastModified();
        Apri(f, Alterato());
        MostraOgniPagina(f);
        CtrlS(f);
        ASSERT_GT(QFileInfo(Alterato()).lastModified(), scritto) << "Ctrl+S did not write the file";
        EXPECT_EQ(Differenze(prima, Valori(Alterato())), QStringList());
        // Opened elsewhere: the next file is opened anew.
        Apri(f, Percorso());
    }

    // The file's values, "path = text", but for the program's settings
    // (they name the version and the locale that wrote them).
    static QMap<QString, QString> Valori(const QString& percorso)
    {
        QMap<QString, QString> righe;
        const XmlNode doc = XmlNode::NuovoDocumento();
        EXPECT_TRUE(doc.LoadXmlFile(percorso));
        for (int i = 0; i < doc.NumAttributes(); ++i)
            righe.insert(QStringLiteral("/@") + doc.GetAttributeName(i), doc.GetAttributeValue(i));
        for (XmlNode s = doc.FirstChild(); s; s = s.NextSibling()) {
            if (s.TagEquals(QStringLiteral("Config")))
                continue;
            QMap<QString, QString> sezione;
            shell_test::Appiattisci(s, QStringLiteral("/") + s.GetTag(), sezione);
            righe.insert(sezione);
        }
        return righe;
    }
};

} // namespace

TEST_F(FileConservato, AttributiEDatiNascostiRestanoDopoPagineECtrlS)
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(shell_test::DiIngresso, kEscluse, kDove));
    shell_test::CopiaProgettoCompleto(Percorso());
    shell_test::AggiungiImpiantoCompleto(Percorso());
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    // Saved once by the program: the file is its own.
    Apri(f, Percorso());
    CtrlS(f);

    // Each alteration in a file of its own: an attribute on a part keeps
    // the whole part as the file held it, the hidden values with it.
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
    // The attributes, each a value of its own.
    int n = 0;
    const auto annota = [&n](const XmlNode& e) {
        if (e)
            e.AddAttribute(QStringLiteral("Nota_Altro_Programma"), QStringLiteral("Annotazione %1").arg(++n));
    };
    doc.AddAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    doc.AddAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("progetto.xsd"));
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura) {
        const XmlNode sezione = doc.GetChildWithTag(TagSezione(s));
        annota(sezione);
        annota(PrimoConFigli(sezione));
    }
    const XmlNode zona = doc.GetChildWithTag(QStringLiteral("Zone")).GetChildWithTag(QStringLiteral("Zona"));
    ASSERT_TRUE(zona);
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona) {
        const XmlNode sezione = zona.GetChildWithTag(TagSezione(s));
        annota(sezione);
        annota(PrimoConFigli(sezione));
    }
    EXPECT_GE(n, 30);

    ApriMostraESalva(f, doc);

    doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
    // The pipe data of a method not chosen, a recovery of 55 % in place of
    // the page's default.
    int nascosti = 0;
    const auto recupero = [&nascosti](const XmlNode& proprietario) {
        const XmlNode a = proprietario.SearchForTag(XmlNode(), QStringLiteral("Appendice_A"));
        ASSERT_TRUE(a);
        a.UpdateChildContent(QStringLiteral("Percentuale_Di_Utilizzo_Recupero"), QStringLiteral("55"));
        ++nascosti;
    };
    for (XmlNode z = doc.GetChildWithTag(QStringLiteral("Distribuzione")).FirstChild(); z; z = z.NextSibling()) {
        const QString metodo = mCalcolo::LeggiContenuto(z, QStringLiteral("Rendimento_Distribuzione"),
                                                        QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Descrizione"));
        if (!metodo.isEmpty() && metodo != QLatin1String(MetodoDistribuzioneAppendiceA))
            recupero(z);
    }
    const XmlNode acs = doc.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    for (XmlNode z = acs.GetChildWithTag(QStringLiteral("Distribuzione")).FirstChild(); z; z = z.NextSibling())
        if (mCalcolo::LeggiContenuto(z, QStringLiteral("Rendimento_Distribuzione_ACS"),
                                     QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice"))
            == QLatin1String("2"))
            recupero(z);
    // A primary circuit whose connection has no pipes to it.
    const XmlNode circuito = acs.GetChildWithTag(QStringLiteral("Circuito_Primario"));
    Scegli(circuito.GetChildWithTag(QStringLiteral("Collegamento_Serbatoio_Generatore")), 0,
           mArrayCombo1::ListaCollegamentiCircuitoPrimario());
    recupero(circuito);
    // Heating by tables, the DHW by prospetto 30 and the primary circuit.
    EXPECT_GE(nascosti, 3);
    ApriMostraESalva(f, doc);

    // A reference year of the limits no entry of the general page's list
    // has: the page shows none, the file keeps it.
    doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
    const XmlNode verifica = doc.GetChildWithTag(QStringLiteral("Edificio"))
                                 .GetChildWithTag(QStringLiteral("Verifica_Trasmittanza_Termica"));
    ASSERT_TRUE(verifica);
    verifica.UpdateChildContent(QStringLiteral("Riferimento"), QStringLiteral("2015"));
    ApriMostraESalva(f, doc);
}

// The sweep of a new user's files, run by hand (too long for every run:
// `--gtest_also_run_disabled_tests --gtest_filter='*Spazzata*'`): each section
// of the project and of the first zone given one bad value of each kind (a
// code no entry has, a description naming no entry, a text and a number no
// type holds in a figure, a figure emptied, an element and an attribute
// another program added), opened, every page shown, Ctrl+S. Only the bad
// value may change, and the open must name it. The figures are printed.
TEST_F(FileConservato, DISABLED_SpazzataUnValoreGuastoPerSezione)
{
    shell_test::CopiaProgettoCompleto(Percorso());
    shell_test::AggiungiImpiantoCompleto(Percorso());
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    Apri(f, Percorso());
    CtrlS(f);

    struct Sezione
    {
        QString nome;
        std::function<XmlNode(const XmlNode&)> trova;
    };
    std::vector<Sezione> sezioni;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura)
        if (s != SezioneProgetto::Config && s != SezioneProgetto::Zone && s != SezioneProgetto::Output11300)
            sezioni.push_back({TagSezione(s), [s](const XmlNode& r) { return r.GetChildWithTag(TagSezione(s)); }});
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        sezioni.push_back({QStringLiteral("Zona/") + TagSezione(s), [s](const XmlNode& r) {
                               return r.GetChildWithTag(QStringLiteral("Zone"))
                                   .GetChildWithTag(QStringLiteral("Zona"))
                                   .GetChildWithTag(TagSezione(s));
                           }});
    // The first element of `e`, in document order, that `prova` takes.
    std::function<XmlNode(const XmlNode&, const std::function<bool(const XmlNode&)>&)> cerca =
        [&cerca](const XmlNode& e, const std::function<bool(const XmlNode&)>& prova) -> XmlNode {
        for (XmlNode c = e.FirstChild(); c; c = c.NextSibling()) {
            if (prova(c))
                return c;
            if (const XmlNode dentro = cerca(c, prova))
                return dentro;
        }
        return {};
    };
    const auto scelta = [](const XmlNode& c) {
        return c.HasChildWithTag(QStringLiteral("Codice")) && c.HasChildWithTag(QStringLiteral("Descrizione"))
               && c.GetChildContent(QStringLiteral("Codice")).toInt() > 0;
    };
    const auto numero = [](const XmlNode& c) {
        bool ok = false;
        const double v = c.GetContent().toDouble(&ok);
        return !c.FirstChild().GetTag().size() && c.GetNumChildren() <= 1 && ok && v > 0.0
               && !c.TagEquals(QStringLiteral("Codice"));
    };
    struct Guasto
    {
        const char* tipo;
        // Puts the bad value into the section: its text, "" when there is no place for it.
        std::function<QString(const XmlNode&)> metti;
    };
    const std::vector<Guasto> guasti{
        {"codice 99", [&](const XmlNode& s) {
             const XmlNode c = cerca(s, scelta);
             if (!c)
                 return QString();
             c.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("99"));
             c.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud-Sud"));
             return QStringLiteral("99");
         }},
        {"descrizione fuori elenco", [&](const XmlNode& s) {
             const XmlNode c = cerca(s, scelta);
             if (!c)
                 return QString();
             c.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Voce di nessun elenco"));
             return QStringLiteral("Voce di nessun elenco");
         }},
        {"abc", [&](const XmlNode& s) {
             const XmlNode c = cerca(s, numero);
             if (!c)
                 return QString();
             c.SetContent(QStringLiteral("abc"));
             return QStringLiteral("abc");
         }},
        {"1e400", [&](const XmlNode& s) {
             const XmlNode c = cerca(s, numero);
             if (!c)
                 return QString();
             c.SetContent(QStringLiteral("1e400"));
             return QStringLiteral("1e400");
         }},
        {"elemento sconosciuto", [](const XmlNode& s) {
             s.NewChild(QStringLiteral("Nota_Altro_Programma"), QStringLiteral("Annotazione 42"));
             return QStringLiteral("Annotazione 42");
         }},
        {"attributo sconosciuto", [](const XmlNode& s) {
             s.AddAttribute(QStringLiteral("Nota_Altro_Programma"), QStringLiteral("Annotazione 43"));
             return QStringLiteral("Annotazione 43");
         }},
    };
    int file = 0, conservati = 0, nominati = 0;
    QStringList cattivi;
    for (const Sezione& s : sezioni)
        for (const Guasto& g : guasti) {
            XmlNode doc = XmlNode::NuovoDocumento();
            ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
            const XmlNode sezione = s.trova(doc);
            if (!sezione)
                continue;
            const QString valore = g.metti(sezione);
            if (valore.isEmpty())
                continue;
            ++file;
            ASSERT_TRUE(doc.SaveXml(Alterato()));
            const QMap<QString, QString> prima = Valori(Alterato());
            Apri(f, Alterato());
            const QString detto = QString::fromStdString(shell_test::Messaggi(f));
            MostraOgniPagina(f);
            CtrlS(f);
            QStringList diverse = Differenze(prima, Valori(Alterato()));
            // The bad value itself may go (a code no page shows is kept, a
            // figure no type holds is named and dropped).
            diverse.removeIf([&](const QString& d) { return d.contains(u'"' + valore + u'"'); });
            const bool nominato = detto.contains(valore);
            conservati += diverse.isEmpty();
            nominati += nominato;
            if (!diverse.isEmpty() || !nominato)
                cattivi << QStringLiteral("%1 × %2: %3%4")
                               .arg(s.nome, QString::fromLatin1(g.tipo), diverse.join(QStringLiteral("; ")).left(300),
                                    nominato ? QString() : QStringLiteral(" (non nominato)"));
            Apri(f, Percorso());
        }
    qInfo("spazzata: %d file, %d conservano ogni altro valore, %d nominano il valore guasto", file, conservati,
          nominati);
    for (const QString& c : std::as_const(cattivi))
        qInfo("%s", qPrintable(c));
    EXPECT_TRUE(cattivi.isEmpty());
}
