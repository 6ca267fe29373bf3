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
