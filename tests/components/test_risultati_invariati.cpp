// The figures of the calculation never change by accident: every project the
// engine tests calculate, and the generated projects of the calculation
// bench, are calculated as the program does (alignment, the twelve steps,
// plant and indices), and what the run writes (the results document, in the
// bytes the project file holds it in, and the project and its components as
// the alignment leaves them) must match, byte for byte, the fingerprints kept
// in fixtures/risultati_invariati.txt.
//
// A change of figures that is meant (a mended formula) writes the
// fingerprints again: run this test with BRX_RISULTATI_CARTELLA=<folder>;
// it writes there every document in full and the file of fingerprints, to be
// copied over the fixture. To see where two builds differ, run each with its
// own folder, then run the new build with BRX_RISULTATI_CONFRONTO=<folder of
// the old build>: a failure then names the first element that differs and
// both values.

#include "bench/progetto_calcolo.h"

#include "app/messaggi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QString fixtureComponenti(const QString& nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/") + nome;
}

QString fixtureMotore(const QString& nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/../../engine/fixtures/") + nome;
}

XmlNode carica(const QString& percorso)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(percorso)) << percorso.toStdString();
    return doc;
}

// One project to calculate: its documents as the program holds them.
struct Documenti
{
    XmlNode progetto;
    XmlNode strutture;
    XmlNode materiali;
    XmlNode materialiUtente;
    XmlNode verifiche;
    XmlNode tabelle;
};

struct Caso
{
    const char* nome;
    std::function<Documenti()> documenti;
    // The alignment and the first five steps alone, as the tests of the
    // project without a plant run it.
    bool primiPassi = false;
};

// The materials archives the alignment reads, the same for every project.
Documenti conArchivi(const XmlNode& progetto, const XmlNode& tabelle, const XmlNode& verifiche,
                     XmlNode strutture = XmlNode::NuovoDocumento(QStringLiteral("dataroot")))
{
    const QString cartella = QStringLiteral("allineamento/");
    return {progetto,
            strutture,
            carica(fixtureComponenti(cartella + QStringLiteral("materiali.xml"))),
            carica(fixtureComponenti(cartella + QStringLiteral("materiali_utente.xml"))),
            verifiche,
            tabelle};
}

Documenti progettoMotore(const QString& file)
{
    return conArchivi(carica(fixtureMotore(file)), carica(fixtureMotore(QStringLiteral("brx4700.tabe"))),
                      carica(fixtureMotore(QStringLiteral("verifiche.xml"))));
}

// The plant project with one generator or solar plant of the variants fixture
// in place of its own.
Documenti progettoImpianto(const QString& variante)
{
    Documenti d = progettoMotore(QStringLiteral("impianto/progetto_impianto.xml"));
    const XmlNode elenco = carica(fixtureMotore(QStringLiteral("impianto/varianti.xml")));
    for (XmlNode e = elenco.FirstChild(); e; e = e.NextSibling())
        if (e.GetAttrValue(QStringLiteral("id")) == variante) {
            d.progetto.RemoveChild(e.GetTag());
            mCalcolo::CopiaNodo(e, d.progetto);
        }
    return d;
}

Documenti progettoAllineamento()
{
    auto f = [](const char* nome) { return carica(fixtureComponenti(QStringLiteral("allineamento/") + QString::fromLatin1(nome))); };
    return {f("progetto.xml"), f("strutture.xml"), f("materiali.xml"), f("materiali_utente.xml"), f("verifiche.xml"), f("brx4700.tabe")};
}

// The project bench/calc generates, at a size a test can afford.
Documenti progettoGenerato(int zone)
{
    const QString cartella = QStringLiteral("allineamento/");
    const XmlNode tabelle = carica(QStringLiteral(BRX_DATA_DIR "/db/brx4700.tabe"));
    const XmlNode verifiche = carica(QStringLiteral(BRX_DATA_DIR "/db/verifiche.xml"));
    RegistroMessaggi messaggi;
    const XmlNode valori = bench::ValoriClimaticiMilano(tabelle, messaggi);
    EXPECT_TRUE(valori) << messaggi.Testi().join(u'\n').toStdString();
    const XmlNode strutture = carica(fixtureComponenti(cartella + QStringLiteral("strutture.xml")));
    bench::GiacitureComplete(strutture);
    const XmlNode progetto =
        bench::GeneraProgetto(zone, valori, carica(fixtureMotore(QStringLiteral("indici/progetto_calcolo.xml"))));
    EXPECT_TRUE(progetto);
    return conArchivi(progetto, tabelle, verifiche, strutture);
}

const std::vector<Caso>& casi()
{
    static const std::vector<Caso> elenco{
        {"due_zone", [] { return progettoMotore(QStringLiteral("progetto_due_zone.xml")); }, true},
        {"indici_calcolo", [] { return progettoMotore(QStringLiteral("indici/progetto_calcolo.xml")); }},
        {"impianto", [] { return progettoImpianto(QString()); }},
        {"impianto_direttiva", [] { return progettoImpianto(QStringLiteral("direttiva")); }},
        {"impianto_analitico", [] { return progettoImpianto(QStringLiteral("analitico")); }},
        {"impianto_pompa_di_calore", [] { return progettoImpianto(QStringLiteral("pompa_di_calore")); }},
        {"impianto_manuale", [] { return progettoImpianto(QStringLiteral("manuale")); }},
        {"impianto_calcolato", [] { return progettoImpianto(QStringLiteral("calcolato")); }},
        {"allineamento", [] { return progettoAllineamento(); }, true},
        {"generato_1", [] { return progettoGenerato(1); }},
        {"generato_3", [] { return progettoGenerato(3); }},
    };
    return elenco;
}

// What one run wrote, part by part: the results document whole (the bytes the
// project file holds), each of its sections, the project and its components.
struct Parte
{
    QString nome;
    XmlNode nodo;
    QByteArray byte;
};

QList<Parte> partiScritte(const XmlNode& risultati, const XmlNode& progetto, const XmlNode& strutture)
{
    QList<Parte> parti;
    parti.append({QStringLiteral("risultati"), risultati, risultati.SalvaInByte()});
    QMap<QString, int> volte;
    for (XmlNode s = risultati.FirstChild(); s; s = s.NextSibling()) {
        const int n = volte[s.GetTag()]++;
        parti.append({QStringLiteral("risultati/%1[%2]").arg(s.GetTag()).arg(n), s, s.GetXml().toUtf8()});
    }
    parti.append({QStringLiteral("progetto"), progetto, progetto.SalvaInByte()});
    parti.append({QStringLiteral("strutture"), strutture, strutture.SalvaInByte()});
    return parti;
}

QString impronta(const QByteArray& byte)
{
    return QString::fromLatin1(QCryptographicHash::hash(byte, QCryptographicHash::Sha256).toHex());
}

// "progetto parte" -> fingerprint, from the lines of the fixture.
QMap<QString, QString> leggiImpronte(const QString& percorso)
{
    QMap<QString, QString> impronte;
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return impronte;
    for (const QByteArray& riga : file.readAll().split('\n')) {
        const QList<QByteArray> campi = riga.trimmed().split(' ');
        if (campi.size() == 3 && !riga.startsWith('#'))
            impronte.insert(QString::fromUtf8(campi[0] + ' ' + campi[1]), QString::fromLatin1(campi[2]));
    }
    return impronte;
}

QString nomeFile(const QString& progetto, const QString& parte)
{
    QString n = progetto + u'.' + parte;
    n.replace(u'/', u'.').replace(u'[', u'_').remove(u']');
    return n + QStringLiteral(".xml");
}

// The first place where two elements differ, with both values; "" when equal.
QString primaDifferenza(const XmlNode& a, const XmlNode& b, const QString& percorso)
{
    if (a.GetTag() != b.GetTag())
        return QStringLiteral("%1: elemento \"%2\" invece di \"%3\"").arg(percorso, a.GetTag(), b.GetTag());
    const QString qui = percorso + u'/' + a.GetTag();
    if (a.NumAttributes() != b.NumAttributes())
        return QStringLiteral("%1: %2 attributi invece di %3").arg(qui).arg(a.NumAttributes()).arg(b.NumAttributes());
    for (int i = 0; i < a.NumAttributes(); ++i)
        if (a.GetAttributeName(i) != b.GetAttributeName(i) || a.GetAttributeValue(i) != b.GetAttributeValue(i))
            return QStringLiteral("%1@%2: \"%3\" invece di %4=\"%5\"")
                .arg(qui, a.GetAttributeName(i), a.GetAttributeValue(i), b.GetAttributeName(i), b.GetAttributeValue(i));
    if (a.GetContent() != b.GetContent())
        return QStringLiteral("%1: \"%2\" invece di \"%3\"").arg(qui, a.GetContent(), b.GetContent());
    XmlNode x = a.FirstChild();
    XmlNode y = b.FirstChild();
    QMap<QString, int> volte;
    for (; x && y; x = x.NextSibling(), y = y.NextSibling()) {
        const int n = volte[x.GetTag()]++;
        const QString d = primaDifferenza(x, y, n == 0 ? qui : qui + QStringLiteral("[%1]").arg(n));
        if (!d.isEmpty())
            return d;
    }
    if (x || y)
        return QStringLiteral("%1: %2 figli invece di %3").arg(qui).arg(a.GetNumChildren()).arg(b.GetNumChildren());
    return {};
}

} // namespace

TEST(RisultatiInvariati, OgniProgettoDaIRisultatiDiRiferimento)
{
    const QMap<QString, QString> riferimento = leggiImpronte(fixtureComponenti(QStringLiteral("risultati_invariati.txt")));
    const QString cartellaScrittura = qEnvironmentVariable("BRX_RISULTATI_CARTELLA");
    const QString cartellaConfronto = qEnvironmentVariable("BRX_RISULTATI_CONFRONTO");
    QStringList righe{QStringLiteral("# progetto parte sha256 (tests/components/test_risultati_invariati.cpp)")};
    for (const Caso& c : casi()) {
        const QString progetto = QString::fromLatin1(c.nome);
        SCOPED_TRACE(c.nome);
        const Documenti d = c.documenti();
        bench::CalcoloProgramma calcolo(d.progetto, d.strutture, d.materiali, d.materialiUtente, d.verifiche, d.tabelle);
        if (c.primiPassi) {
            calcolo.agganci = {};
            mAllineamentoStrutture::RegistraAllineamento(calcolo.agganci);
            calcolo.agganci.SoloPassiPresenti = true;
        }
        // Calculated twice, as F9 pressed again on the same data: the second
        // run, which finds what the first one kept (the elements already
        // aligned, the series written before), writes the same bytes.
        for (const bool ripetuto : {false, true}) {
            SCOPED_TRACE(ripetuto ? "calcolo ripetuto" : "primo calcolo");
            RegistroMessaggi messaggi;
            const bool ok = calcolo.Calcola(messaggi, true);
            // The run's date and time is the one text of the results not computed from the project.
            mCalcolo::TrovaNodo(calcolo.ambiente.Risultati, QStringLiteral("Data_Elaborazione")).SetContent(QString());
            QList<Parte> parti = partiScritte(calcolo.ambiente.Risultati, calcolo.ambiente.Progetto, calcolo.ambiente.StruttureProgetto);
            parti.prepend({QStringLiteral("esito"), XmlNode(), ok ? QByteArray("riuscito") : QByteArray("fermato")});
            for (const Parte& p : parti) {
                const QString chiave = progetto + u' ' + p.nome;
                const QString attesa = riferimento.value(chiave);
                const QString ottenuta = p.nodo ? impronta(p.byte) : QString::fromLatin1(p.byte);
                if (!ripetuto)
                    righe << chiave + u' ' + ottenuta;
                if (!cartellaScrittura.isEmpty() && p.nodo && !ripetuto) {
                    QDir().mkpath(cartellaScrittura);
                    QFile f(QDir(cartellaScrittura).filePath(nomeFile(progetto, p.nome)));
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
                    f.write(p.nodo.SalvaInByte());
                }
                if (ottenuta == attesa)
                    continue;
                QString dove;
                if (!cartellaConfronto.isEmpty() && p.nodo) {
                    XmlNode vecchio = XmlNode::NuovoDocumento();
                    if (vecchio.LoadXmlFile(QDir(cartellaConfronto).filePath(nomeFile(progetto, p.nome))))
                        dove = primaDifferenza(p.nodo, vecchio, QString());
                }
                ADD_FAILURE() << "progetto " << c.nome << (ripetuto ? " (calcolo ripetuto)" : "") << ", " << p.nome.toStdString() << ": "
                              << (attesa.isEmpty() ? std::string("nessuna impronta di riferimento")
                                                   : "impronta " + ottenuta.toStdString() + " invece di " + attesa.toStdString())
                              << (dove.isEmpty() ? std::string() : "\n  prima differenza (nuovo invece di vecchio): " + dove.toStdString())
                              << (ok ? "" : "\n  messaggi: " + messaggi.Testi().join(u'\n').toStdString());
            }
        }
    }
    if (!cartellaScrittura.isEmpty()) {
        QFile f(QDir(cartellaScrittura).filePath(QStringLiteral("risultati_invariati.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write((righe.join(u'\n') + u'\n').toUtf8());
    }
}
