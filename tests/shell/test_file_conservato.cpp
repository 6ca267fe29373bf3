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
#include "document/sezioni/impianto_comuni.h"
#include "document/pagine/impianto_distribuzione.h"
#include "xml/percorsi_xml.h"
#include "input/ui/pagina_input.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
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

// Where an element stands: the index of each element from the root down,
// so that the same element is found in another copy of the file.
QList<int> Posto(const XmlNode& e)
{
    QList<int> posto;
    for (XmlNode n = e, padre = e.GetParent(); padre; n = padre, padre = padre.GetParent()) {
        int i = 0;
        for (XmlNode f = padre.FirstChild(); f && f != n; f = f.NextSibling())
            ++i;
        posto.prepend(i);
    }
    return posto;
}

XmlNode InPosto(const XmlNode& radice, const QList<int>& posto)
{
    XmlNode n = radice;
    for (const int i : posto)
        n = n ? n.GetChild(i) : XmlNode();
    return n;
}

// The tags from the root down, without the places in the lists: one field
// of every record of a list.
QString Campo(const XmlNode& e)
{
    QStringList tag;
    for (XmlNode n = e; n.GetParent(); n = n.GetParent())
        tag.prepend(n.GetTag());
    return tag.join(u'/');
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

    // The values of a method not chosen and of a box not ticked, as the
    // readers declare them while they read the file (a primary circuit whose
    // connection has no pipes to it hides its pipe data too), each given a
    // value other than the one stored: a number 3 (4 where it was 3), a
    // choice the next entry of its list, every number of a record of pipe data.
    doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
    const XmlNode circuito =
        doc.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")).GetChildWithTag(QStringLiteral("Circuito_Primario"));
    Scegli(circuito.GetChildWithTag(QStringLiteral("Collegamento_Serbatoio_Generatore")), 0,
           mArrayCombo1::ListaCollegamentiCircuitoPrimario());
    ASSERT_TRUE(doc.SaveXml(Alterato()));
    using Tipo = SezioniImpianto::LetturaBlocco::Nota::Tipo;
    struct Nascosto
    {
        QList<int> posto;
        QString campo;
        Tipo tipo;
        QStringList voci;
    };
    QList<Nascosto> nascosti;
    {
        const SezioniImpianto::LetturaBlocco::Nota nota;
        Apri(f, Alterato());
        for (const SezioniImpianto::LetturaBlocco::Nota::Valore& v : nota.Valori())
            // Of the project's document: a zone read aside is the same zone.
            if (v.elemento.GetRoot().TagEquals(QStringLiteral("dataroot"))
                && std::none_of(nascosti.cbegin(), nascosti.cend(),
                                [&](const Nascosto& n) { return n.posto == Posto(v.elemento); }))
                nascosti.append({Posto(v.elemento), Campo(v.elemento), v.tipo, v.voci});
        Apri(f, Percorso());
    }
    const auto altroNumero = [](const XmlNode& e) {
        e.SetContent(e.GetContent() == QLatin1String("3") ? QStringLiteral("4") : QStringLiteral("3"));
    };
    QStringList cambiati;
    for (const Nascosto& v : std::as_const(nascosti)) {
        const XmlNode e = InPosto(doc, v.posto);
        ASSERT_TRUE(e && Campo(e) == v.campo) << v.campo.toStdString();
        if (v.tipo == Tipo::Numero) {
            altroNumero(e);
        } else if (v.tipo == Tipo::Scelta) {
            // A choice read by its count alone has no text to write beside
            // another code: left as it is.
            if (v.voci.size() < 2)
                continue;
            const int indice = e.GetChildContent(QStringLiteral("Codice")).toInt() % int(v.voci.size());
            Scegli(e, indice, v.voci);
        } else {
            for (XmlNode c = e.FirstChild(); c; c = c.NextSibling()) {
                bool numero = false;
                c.GetContent().toDouble(&numero);
                if (numero && !c.FirstChild().GetTag().size() && c.GetNumChildren() <= 1)
                    altroNumero(c);
            }
        }
        cambiati << Campo(e);
    }
    // The heating by tables, the DHW by prospetto 30, the primary circuit,
    // the auxiliaries of terminals that have none, at least.
    EXPECT_GE(cambiati.size(), 6) << cambiati.join(u'\n').toStdString();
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

// Every list choice of the project file, as the program saved the whole
// project (every field a Codice beside a Descrizione, the first of its place
// in the records of a list), given a value no entry has: a code no entry
// has beside a text of none, and the code of an entry beside a text of
// none. One field of every section in a file, the next in the next: opened,
// every page shown, Ctrl+S, every other value stays, and the open names the
// bad value once; the sections copied from the file to the file as they
// stand (the components, the results, the certificates', the report's and
// the custom documents) keep it without a word. Run by hand, as the sweep
// below (about 30 s of processor, some fifty opens):
// `--gtest_also_run_disabled_tests --gtest_filter='*OgniSceltaFuoriElenco*'`.
TEST_F(FileConservato, DISABLED_OgniSceltaFuoriElencoVieneNominataERestaDopoPagineECtrlS)
{
    shell_test::CopiaProgettoCompleto(Percorso());
    shell_test::AggiungiImpiantoCompleto(Percorso());
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    Apri(f, Percorso());
    CtrlS(f);

    const XmlNode salvato = XmlNode::NuovoDocumento();
    ASSERT_TRUE(salvato.LoadXmlFile(Percorso()));
    struct Sezione
    {
        QString nome;
        bool copiata = false;
        QList<QList<int>> campi; // the first choice of each field
    };
    std::vector<Sezione> sezioni;
    std::function<void(const XmlNode&, Sezione&, QStringList&)> raccogli = [&](const XmlNode& e, Sezione& s,
                                                                             QStringList& visti) {
        for (XmlNode c = e.FirstChild(); c; c = c.NextSibling()) {
            if (c.HasChildWithTag(QStringLiteral("Codice")) && c.HasChildWithTag(QStringLiteral("Descrizione"))
                && !visti.contains(Campo(c))) {
                visti << Campo(c);
                s.campi << Posto(c);
            }
            raccogli(c, s, visti);
        }
    };
    const auto aggiungi = [&](const QString& nome, const XmlNode& sezione, bool copiata) {
        Sezione s{nome, copiata, {}};
        QStringList visti;
        if (sezione)
            raccogli(sezione, s, visti);
        if (!s.campi.isEmpty())
            sezioni.push_back(s);
    };
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura)
        if (s != SezioneProgetto::Config && s != SezioneProgetto::Zone)
            aggiungi(TagSezione(s), salvato.GetChildWithTag(TagSezione(s)),
                     s == SezioneProgetto::Strutture || s == SezioneProgetto::Output11300
                         || s == SezioneProgetto::Attestati || s == SezioneProgetto::RelazioneL10
                         || s == SezioneProgetto::StampePersonalizzate);
    const XmlNode zona = salvato.GetChildWithTag(QStringLiteral("Zone")).GetChildWithTag(QStringLiteral("Zona"));
    ASSERT_TRUE(zona);
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        aggiungi(QStringLiteral("Zona/") + TagSezione(s), zona.GetChildWithTag(TagSezione(s)), false);
    qsizetype giri = 0, campi = 0;
    for (const Sezione& s : sezioni) {
        giri = std::max(giri, s.campi.size());
        campi += s.campi.size();
    }

    struct Guasto
    {
        const char* tipo;
        // The bad value put into the choice: the text that names it.
        std::function<QString(const XmlNode&, int)> metti;
    };
    const Guasto guasti[] = {
        {"codice di nessuna voce",
         [](const XmlNode& c, int n) {
             const QString codice = QString::number(9900 + n);
             c.UpdateChildContent(QStringLiteral("Codice"), codice);
             c.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud-Sud %1").arg(n));
             return codice;
         }},
        {"descrizione di nessuna voce",
         [](const XmlNode& c, int n) {
             const QString testo = QStringLiteral("Voce di nessun elenco %1").arg(n);
             c.UpdateChildContent(QStringLiteral("Descrizione"), testo);
             return testo;
         }},
    };
    QStringList cattivi;
    int provati = 0;
    for (const Guasto& g : guasti)
        for (qsizetype giro = 0; giro < giri; ++giro) {
            const XmlNode doc = XmlNode::NuovoDocumento();
            ASSERT_TRUE(doc.LoadXmlFile(Percorso()));
            struct Messo
            {
                QString dove, valore;
                bool copiata;
            };
            QList<Messo> messi;
            for (const Sezione& s : sezioni)
                if (giro < s.campi.size()) {
                    const XmlNode c = InPosto(doc, s.campi.at(giro));
                    ASSERT_TRUE(c) << s.nome.toStdString();
                    messi.append({Campo(c), g.metti(c, ++provati), s.copiata});
                }
            ASSERT_TRUE(doc.SaveXml(Alterato()));
            const QMap<QString, QString> prima = Valori(Alterato());
            Apri(f, Alterato());
            const QString detto = QString::fromStdString(shell_test::Messaggi(f));
            MostraOgniPagina(f);
            CtrlS(f);
            QStringList diverse = Differenze(prima, Valori(Alterato()));
            for (const Messo& m : std::as_const(messi)) {
                // The bad value itself may go: a text of no entry beside
                // its entry's code is the entry's.
                const auto suo = [&](const QString& d) { return d.contains(u'"' + m.valore + u'"'); };
                for (const QString& d : std::as_const(diverse))
                    if (suo(d) && m.copiata)
                        cattivi << QStringLiteral("%1 × %2: %3").arg(m.dove, QString::fromLatin1(g.tipo), d);
                diverse.removeIf(suo);
                const qsizetype volte = detto.count(u'"' + m.valore + u'"');
                if (volte != (m.copiata ? 0 : 1))
                    cattivi << QStringLiteral("%1 × %2 \"%3\": nominato %4 volte")
                                   .arg(m.dove, QString::fromLatin1(g.tipo), m.valore)
                                   .arg(volte);
            }
            for (const QString& d : std::as_const(diverse))
                cattivi << QStringLiteral("giro %1 × %2: %3").arg(giro).arg(QString::fromLatin1(g.tipo), d);
            Apri(f, Percorso());
        }
    // The whole plant and a zone of every kind of record: a field lost
    // would go unseen.
    EXPECT_GE(campi, 60) << "fields found";
    EXPECT_EQ(cattivi, QStringList());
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
        // Copied from the file to the file as it stands (the components, the
        // documents of the certificates, the report and the custom prints):
        // what no page reads there is kept without a word.
        bool copiata = false;
    };
    std::vector<Sezione> sezioni;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura)
        if (s != SezioneProgetto::Config && s != SezioneProgetto::Zone && s != SezioneProgetto::Output11300)
            sezioni.push_back({TagSezione(s), [s](const XmlNode& r) { return r.GetChildWithTag(TagSezione(s)); },
                               s == SezioneProgetto::Strutture || s == SezioneProgetto::Attestati
                                   || s == SezioneProgetto::RelazioneL10 || s == SezioneProgetto::StampePersonalizzate});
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
        // Another program's: kept as it stands in a section copied whole.
        bool estraneo = false;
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
         }, true},
        {"attributo sconosciuto", [](const XmlNode& s) {
             s.AddAttribute(QStringLiteral("Nota_Altro_Programma"), QStringLiteral("Annotazione 43"));
             return QStringLiteral("Annotazione 43");
         }, true},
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
            // Kept as it stood, with nothing to name.
            const bool senzaParola = s.copiata && g.estraneo;
            // The bad value itself may go (a code no page shows is kept, a
            // figure no type holds is named and dropped).
            if (!senzaParola)
                diverse.removeIf([&](const QString& d) { return d.contains(u'"' + valore + u'"'); });
            const bool nominato = detto.contains(valore) || senzaParola;
            conservati += diverse.isEmpty();
            nominati += nominato;
            if (!diverse.isEmpty() || !nominato)
                cattivi << QStringLiteral("%1 × %2: %3%4")
                               .arg(s.nome, QString::fromLatin1(g.tipo), diverse.join(QStringLiteral("; ")).left(300),
                                    nominato ? QString() : QStringLiteral(" (non nominato)"));
            Apri(f, Percorso());
        }
    qInfo("spazzata: %d file, %d conservano ogni altro valore, %d nominano il valore guasto (o lo conservano "
          "tale e quale in una sezione copiata)",
          file, conservati, nominati);
    for (const QString& c : std::as_const(cattivi))
        qInfo("%s", qPrintable(c));
    EXPECT_TRUE(cattivi.isEmpty());
}
