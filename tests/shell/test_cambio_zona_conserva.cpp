// A zone chosen in the ribbon's zone list and left again, with nothing typed,
// changes no stored value of either zone: a project whose zones store their
// internal temperatures without the origin of the data (as a hand or another
// program writes them) keeps them, and the calculation after the switch
// finds what it found before.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"

#include "document/file_progetto.h"
#include "shell/ui/barra_multifunzione.h"

#include "app/contesto_applicazione.h"

#include <QComboBox>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {

using shell_test::AmbienteShell;

// "path = text" of every element of the zones that holds a text, a zone
// named by its id (an empty element holds no value, whether written or not).
// The description of a choice is left out: a zone the pages write again
// takes the text of its list entry for a hand-written one.
void Appiattisci(const XmlNode& nodo, const QString& percorso, QMap<QString, QString>& righe)
{
    QMap<QString, int> contatori;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        const QString id = f.GetAttrValue(QStringLiteral("id"));
        const QString nome = percorso + u'/' + f.GetTag()
                             + (id.isEmpty() ? QStringLiteral("[%1]").arg(++contatori[f.GetTag()])
                                             : QStringLiteral("[@id=%1]").arg(id));
        if (f.TagEquals(QStringLiteral("Descrizione")) && nodo.HasChildWithTag(QStringLiteral("Codice")))
            continue;
        if (!f.FirstChild() && !f.GetContent().isEmpty())
            righe[nome] = f.GetContent();
        Appiattisci(f, nome, righe);
    }
}

QMap<QString, QString> ValoriZone(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (doc.LoadXmlFile(file))
        Appiattisci(doc.GetChildWithTag(QStringLiteral("Zone")), QStringLiteral("/Zone"), righe);
    return righe;
}

QString Temperatura(const QString& file, const QString& zona, const QString& stagione)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (!doc.LoadXmlFile(file))
        return QStringLiteral("(non letto)");
    for (XmlNode z = doc.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
        if (z.GetAttrValue(QStringLiteral("id")) == zona)
            return mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"),
                                           stagione, QStringLiteral("Temperatura"));
    return QStringLiteral("(zona assente)");
}

struct CasoTemperature
{
    const char* nome;
    const char* invernale; // stored text, empty: no element at all
    const char* estiva;
    const char* messaggio; // what F9 says of the copy, empty when it calculates
};

class CambioZonaConserva : public AmbienteShell, public ::testing::WithParamInterface<CasoTemperature>
{
protected:
    // The complete project with its heated zone copied as "Appartamento 2",
    // every zone shown once, calculated and saved by the program; then the
    // copy's temperatures made those of the case, stored without their
    // origin, as a hand or another program writes them.
    QString Scrivi(frmMain& f)
    {
        const QDir documenti(Documenti());
        const QString scritto = documenti.filePath(QStringLiteral("scritto.xml"));
        shell_test::CopiaProgettoConZonaCopiata(scritto, QStringLiteral("Appartamento 2"));
        Progetto& p = f.ProgettoAperto();
        EXPECT_TRUE(mFileOp::CaricaProgetto(p, scritto));
        shell_test::CompilaPagineGenerali(f);
        for (const QString& zona : QStringList(p.ListaZone))
            f.EseguiComando(149, zona);
        f.EseguiComando(149, p.ListaZone.value(0));
        EXPECT_TRUE(Calcola(f).contains(QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
        const QString percorso = documenti.filePath(QStringLiteral("zone.xml"));
        EXPECT_TRUE(mFileOp::SalvaProgettoConNome(p, percorso));

        const XmlNode doc = XmlNode::NuovoDocumento();
        EXPECT_TRUE(doc.LoadXmlFile(percorso));
        XmlNode copia;
        for (XmlNode z = doc.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
            if (z.GetAttrValue(QStringLiteral("id")) == u"Appartamento 2")
                copia = z;
        EXPECT_FALSE(copia.isNull());
        const XmlNode ti = copia.GetChildWithTag(QStringLiteral("Dati_Generali"))
                               .GetChildWithTag(QStringLiteral("Temperatura_Interna"));
        for (const auto& [stagione, testo] : {std::pair{QStringLiteral("Riscaldamento"), GetParam().invernale},
                                              std::pair{QStringLiteral("Raffrescamento"), GetParam().estiva}}) {
            const XmlNode s = ti.GetChildWithTag(stagione);
            EXPECT_FALSE(s.isNull());
            s.RemoveChild(QStringLiteral("Origine_Dei_Dati"));
            s.RemoveChild(QStringLiteral("Temperatura"));
            if (*testo)
                s.NewChild(QStringLiteral("Temperatura"), QString::fromUtf8(testo));
        }
        EXPECT_TRUE(doc.SaveXml(percorso));
        return percorso;
    }
    QStringList Calcola(frmMain& f)
    {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe;
    }
};

} // namespace

TEST_P(CambioZonaConserva, IlCambioDiZonaNonCambiaIValori)
{
    const CasoTemperature& caso = GetParam();
    frmMain& f = Avvia();
    f.showNormal();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f, 1000);
    const QString percorso = Scrivi(f);
    if (HasFailure())
        return;
    Progetto& p = f.ProgettoAperto();
    p.ProgettoModificato = false;
    ASSERT_TRUE(mFileOp::CaricaProgetto(p, percorso));
    // The opaque elements' page in view, as the user works on the envelope.
    f.EseguiComando(156);
    QCoreApplication::processEvents();
    const QStringList primaDelCambio = Calcola(f);
    const QString prima = QDir(Documenti()).filePath(QStringLiteral("prima.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(p, prima));

    shell_test::ScegliZonaConLaTastiera(f, QStringLiteral("Appartamento 2"));
    shell_test::ScegliZonaConLaTastiera(f, QStringLiteral("Appartamento"));
    const QStringList dopoIlCambio = Calcola(f);
    const QString dopo = QDir(Documenti()).filePath(QStringLiteral("dopo.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(p, dopo));

    // The copy's temperatures as the file stored them, absent ones absent.
    EXPECT_EQ(Temperatura(dopo, QStringLiteral("Appartamento 2"), QStringLiteral("Riscaldamento")),
              QString::fromUtf8(caso.invernale));
    EXPECT_EQ(Temperatura(dopo, QStringLiteral("Appartamento 2"), QStringLiteral("Raffrescamento")),
              QString::fromUtf8(caso.estiva));
    const QMap<QString, QString> a = ValoriZone(prima);
    const QMap<QString, QString> b = ValoriZone(dopo);
    ASSERT_FALSE(a.isEmpty());
    QStringList diverse;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!b.contains(it.key()) || b.value(it.key()) != it.value())
            diverse << QStringLiteral("%1: \"%2\" -> %3").arg(it.key(), it.value(),
                                                             b.contains(it.key()) ? u'"' + b.value(it.key()) + u'"'
                                                                                   : QStringLiteral("(assente)"));
    // An origin the file lacks is written as none, "0".
    const QRegularExpression origineTemperatura(
        QStringLiteral("/Temperatura_Interna\\[1\\]/[A-Za-z]+\\[1\\]/Origine_Dei_Dati\\[1\\]/Codice\\[1\\]$"));
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()) && !(it.value() == u"0" && origineTemperatura.match(it.key()).hasMatch()))
            diverse << QStringLiteral("%1: (assente) -> \"%2\"").arg(it.key(), it.value());
    EXPECT_TRUE(diverse.isEmpty()) << diverse.join(u'\n').toStdString();
    // F9 finds the same before and after the switch.
    EXPECT_EQ(primaDelCambio, dopoIlCambio);
    const QString esito = primaDelCambio.join(u'\n');
    if (*caso.messaggio)
        EXPECT_TRUE(esito.contains(QString::fromUtf8(caso.messaggio))) << esito.toStdString();
    else
        EXPECT_TRUE(esito.contains(QStringLiteral("Controllo/Calcolo OK"))) << esito.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Temperature, CambioZonaConserva,
    ::testing::Values(CasoTemperature{"ComeIlProgettoIntero", "20", "26", ""},
                      CasoTemperature{"DiverseDaQuelleDellUso", "22", "27", ""},
                      CasoTemperature{"InvernaleAssente", "", "26",
                                      "zona \"Appartamento 2\": manca la temperatura interna di progetto per il "
                                      "riscaldamento."}),
    [](const ::testing::TestParamInfo<CasoTemperature>& i) { return std::string(i.param.nome); });
