// XML files: encodings on reading and writing, refused files, atomic saving.
#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kAccenti = QString::fromUtf8("Perché 20 °C, 12 m², 5 € “ok” — ü");

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void Scrivi(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(byte), byte.size());
}

class XmlFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Percorso(const QString& nome) const { return dir.filePath(nome); }
};

TEST_F(XmlFile, SavesIso88591WithReferencesBeyondLatin1AndReadsItBack)
{
    XmlNode doc = XmlNode::NuovoDocumento("dataroot");
    doc.SetEncoding("ISO-8859-1");
    doc.NewChild("Descrizione", kAccenti).AddAttribute("nota", QString::fromUtf8("à€"));
    doc.NewChild("C1", QString(QChar(0x80)) + QChar(0x9F)); // would read back as windows-1252 if raw
    const QString p = Percorso("progetto.xml");
    ASSERT_TRUE(doc.SaveXml(p));

    const QByteArray b = Leggi(p);
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<dataroot>\n"));
    EXPECT_TRUE(b.contains("Perch\xE9 20 \xB0" "C, 12 m\xB2, 5 &#8364; &#8220;ok&#8221; &#8212; \xFC"));
    EXPECT_TRUE(b.contains("nota=\"\xE0&#8364;\""));
    EXPECT_TRUE(b.contains("&#128;&#159;"));

    XmlNode letto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(letto.LoadXmlFile(p));
    EXPECT_EQ(letto.GetChildContent("Descrizione"), kAccenti);
    EXPECT_EQ(letto.GetChild(0).GetAttrValue("nota"), QString::fromUtf8("à€"));
    EXPECT_EQ(letto.GetChildContent("C1"), QString(QChar(0x80)) + QChar(0x9F));
    EXPECT_EQ(letto.GetXml(), doc.GetXml());
}

TEST_F(XmlFile, SavesUtf8WhenAskedAndWhenATagNeedsIt)
{
    XmlNode doc = XmlNode::NuovoDocumento("r");
    EXPECT_EQ(doc.GetEncoding(), "ISO-8859-1");
    doc.SetEncoding("utf-8");
    EXPECT_EQ(doc.GetEncoding(), "UTF-8");
    doc.NewChild("a", kAccenti);
    ASSERT_TRUE(doc.SaveXml(Percorso("u.xml")));
    const QByteArray b = Leggi(Percorso("u.xml"));
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(b.contains(kAccenti.toUtf8()));

    // A tag ISO-8859-1 cannot hold: the file is written in UTF-8 rather than lose it.
    XmlNode t = XmlNode::NuovoDocumento(QString::fromUtf8("Città€"));
    t.NewChild("a", QString::fromUtf8("è"));
    ASSERT_TRUE(t.SaveXml(Percorso("t.xml")));
    EXPECT_TRUE(Leggi(Percorso("t.xml")).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    XmlNode l = XmlNode::NuovoDocumento();
    ASSERT_TRUE(l.LoadXmlFile(Percorso("t.xml")));
    EXPECT_EQ(l.GetTag(), QString::fromUtf8("Città€"));
    EXPECT_EQ(l.GetChildContent("a"), QString::fromUtf8("è"));
}

TEST_F(XmlFile, ReadsByTheDeclarationTheByteOrderMarkOrUtf8)
{
    const QByteArray corpo = "<r><a>" + kAccenti.toUtf8() + "</a></r>";
    // ISO-8859-1 with windows-1252 bytes in 0x80-0x9F: euro, quotes, dash.
    const QByteArray latino = "<r><a>Perch\xE9 20 \xB0" "C, 12 m\xB2, 5 \x80 \x93ok\x94 \x97 \xFC</a></r>";
    struct Caso
    {
        const char* nome;
        QByteArray byte;
    };
    QByteArray utf16le("\xFF\xFE", 2);
    {
        const QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r><a>") + kAccenti
                          + QStringLiteral("</a></r>");
        utf16le.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    }
    const Caso casi[] = {
        {"utf8 dichiarato", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + corpo},
        {"utf8 senza dichiarazione", corpo},
        {"utf8 con BOM", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + corpo},
        {"BOM con dichiarazione latina", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo},
        {"iso-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" + latino},
        {"iso-8859-1 apici singoli", "<?xml version='1.0' encoding = 'iso-8859-1' standalone='yes'?>" + latino},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + latino},
        {"latin1 senza dichiarazione", latino},
        {"utf16 con BOM", utf16le},
    };
    for (const Caso& c : casi) {
        const QString p = Percorso(QString::fromLatin1(c.nome).replace(' ', '_') + ".xml");
        Scrivi(p, c.byte);
        XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(p)) << c.nome;
        EXPECT_EQ(doc.GetChildContent("a"), kAccenti) << c.nome;
    }
}

// A file written in place over a longer one and stopped before the cut is
// the new document followed by the old one's tail: every way the document
// layer reads text refuses anything after the root but blanks and comments,
// with the line and the column of what follows.
TEST_F(XmlFile, NothingButBlanksAndCommentsAfterTheRoot)
{
    XmlNode nuovo = XmlNode::NuovoDocumento("dataroot");
    nuovo.NewChild("Zona", kAccenti);
    const QByteArray intero = nuovo.SalvaInByte();
    XmlNode vecchio = XmlNode::NuovoDocumento("dataroot");
    for (int i = 0; i < 20; ++i)
        vecchio.NewChild("Zona", QString::number(i));
    const QByteArray coda = vecchio.SalvaInByte().mid(intero.size());
    ASSERT_FALSE(coda.trimmed().isEmpty());
    const std::pair<const char*, std::function<bool(XmlNode&, const QByteArray&, EsitoCaricamentoXml&)>> lettori[] = {
        {"LoadXml", [](XmlNode& d, const QByteArray& b, EsitoCaricamentoXml&) { return d.LoadXml(QString::fromUtf8(b)); }},
        {"CaricaDaByte", [](XmlNode& d, const QByteArray& b, EsitoCaricamentoXml& e) { return d.CaricaDaByte(b, &e); }},
        {"LoadXmlFile",
         [this](XmlNode& d, const QByteArray& b, EsitoCaricamentoXml& e) {
             const QString p = Percorso("coda.xml");
             QFile::remove(p);
             Scrivi(p, b);
             return d.LoadXmlFile(p, &e);
         }},
    };
    const QByteArray code[] = {coda, "<x/>", "testo", "</Zona>", "<!-- nota --><x/>"};
    for (const auto& [nome, leggi] : lettori) {
        SCOPED_TRACE(nome);
        XmlNode doc = XmlNode::NuovoDocumento();
        EsitoCaricamentoXml esito;
        EXPECT_TRUE(leggi(doc, intero + "\n<!-- fine -->\n  ", esito));
        for (const QByteArray& c : code) {
            SCOPED_TRACE(c.left(40).toStdString());
            esito = EsitoCaricamentoXml();
            EXPECT_FALSE(leggi(doc, intero + c, esito));
            if (std::string_view(nome) != "LoadXml") {
                EXPECT_EQ(esito.errore, EsitoCaricamentoXml::Errore::NonXml);
                EXPECT_GE(esito.riga, 1);
                EXPECT_GE(esito.colonna, 1);
                EXPECT_TRUE(CausaCaricamento(esito).contains(QStringLiteral("riga"))) << CausaCaricamento(esito).toStdString();
            }
        }
    }
}

TEST_F(XmlFile, RefusedFilesLeaveTheDocumentAsItWas)
{
    QByteArray binario(4096, '\0');
    QRandomGenerator rng(42);
    for (char& ch : binario)
        ch = char(rng.bounded(256));
    XmlNode buono = XmlNode::NuovoDocumento("dataroot");
    for (int i = 0; i < 50; ++i)
        buono.NewChild("Zona", QString::number(i)).AddAttribute("id", kAccenti);
    const QByteArray intero = buono.SalvaInByte();

    struct Caso
    {
        const char* nome;
        QByteArray byte;
    };
    const Caso casi[] = {
        {"vuoto", ""},
        {"solo dichiarazione", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"},
        {"troncato", intero.left(intero.size() / 2)},
        {"troncato alla fine", intero.left(intero.size() - 3)},
        {"binario", binario},
        {"binario con inizio xml", "<r>" + binario},
        {"NUL dopo la radice", QByteArray("<r/>\0<x/>", 9)},
        {"chiusura sbagliata", "<r><a></b></r>"},
        {"due radici", "<r/><s/>"},
        {"testo fuori", "<r/>coda"},
        {"attributo senza apici", "<r a=1/>"},
        {"doctype con entita", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"AAAA\">]><r>&x;</r>"},
        {"doctype esterno", "<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r/>"},
        {"bomba di entita", "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>"},
    };
    XmlNode doc = XmlNode::NuovoDocumento("Originale");
    doc.NewChild("figlio", "valore").AddAttribute("k", "v");
    XmlNode figlio = doc.GetChild(0);
    const QString prima = doc.GetXml();
    for (const Caso& c : casi) {
        const QString p = Percorso("cattivo.xml");
        QFile::remove(p);
        Scrivi(p, c.byte);
        EXPECT_FALSE(doc.LoadXmlFile(p)) << c.nome;
        EXPECT_EQ(doc.GetXml(), prima) << c.nome;
    }
    EXPECT_FALSE(doc.LoadXmlFile(Percorso("non_esiste.xml")));
    EXPECT_FALSE(doc.LoadXmlFile(dir.path())); // a folder
    EXPECT_EQ(doc.GetXml(), prima);
    EXPECT_TRUE(figlio.GetParent() == doc);
}

TEST_F(XmlFile, FailedSaveReturnsFalseAndKeepsThePreviousFile)
{
    XmlNode doc = XmlNode::NuovoDocumento("dataroot");
    for (int i = 0; i < 2000; ++i)
        doc.NewChild("Elemento", kAccenti);
    const QString p = Percorso("progetto.xml");
    const QByteArray vecchio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<dataroot />\n";
    Scrivi(p, vecchio);

    // A write that fails halfway (file size limit: the write is refused with EFBIG).
    {
        const auto vecchioSegnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &lim), 0);
        rlimit stretto = lim;
        stretto.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stretto), 0);
        const bool ok = doc.SaveXml(p);
        setrlimit(RLIMIT_FSIZE, &lim);
        std::signal(SIGXFSZ, vecchioSegnale);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(Leggi(p), vecchio);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"progetto.xml"}); // no leftovers

    // Paths that cannot be written at all.
    EXPECT_FALSE(doc.SaveXml(Percorso("progetto.xml/figlio.xml")));
    EXPECT_FALSE(doc.SaveXml(Percorso("manca/progetto.xml")));
    EXPECT_FALSE(doc.SaveXml(dir.path()));
    EXPECT_FALSE(doc.SaveXml(QString()));
    EXPECT_EQ(Leggi(p), vecchio);

    if (geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(doc.SaveXml(p));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(Leggi(p), vecchio);
    }

    // And a save that works replaces the file.
    ASSERT_TRUE(doc.SaveXml(p));
    XmlNode letto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(letto.LoadXmlFile(p));
    EXPECT_EQ(letto.GetNumChildren(), 2000);
}

TEST_F(XmlFile, AnInvalidByteOfAUtf8FileBecomesAReplacementCharacterAndIsReported)
{
    // One 0xFF among valid UTF-8: every other character stays, the byte is
    // U+FFFD, the warning says where. Without a declaration (or declared
    // ISO-8859-1) the file keeps being read as windows-1252.
    const QByteArray corpo = "<r>\n  <a>" + QString::fromUtf8("Perché").toUtf8() + " \xFF fine</a>\n</r>";
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        QString atteso;
        const char* posizione; // "" when no warning is due
    };
    const Caso casi[] = {
        {"dichiarato utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + corpo,
         QString::fromUtf8("Perché \xEF\xBF\xBD fine"), "riga 3, colonna 13"},
        {"utf-8 con BOM", "\xEF\xBB\xBF" + corpo, QString::fromUtf8("Perché \xEF\xBF\xBD fine"), "riga 2, colonna 13"},
        {"senza dichiarazione", corpo, QString::fromUtf8("PerchÃ© ÿ fine"), ""},
        {"iso-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + corpo,
         QString::fromUtf8("PerchÃ© ÿ fine"), ""},
    };
    for (const Caso& c : casi) {
        const QString p = Percorso(QString::fromLatin1(c.nome).replace(' ', '_') + ".xml");
        Scrivi(p, c.byte);
        XmlNode doc = XmlNode::NuovoDocumento();
        EsitoCaricamentoXml esito;
        ASSERT_TRUE(doc.LoadXmlFile(p, &esito)) << c.nome;
        EXPECT_EQ(doc.GetChildContent("a"), c.atteso) << c.nome;
        if (*c.posizione) {
            ASSERT_EQ(esito.avvisi.size(), 1) << c.nome;
            EXPECT_TRUE(esito.avvisi.first().contains(QLatin1String(c.posizione))) << esito.avvisi.first().toStdString();
        } else {
            EXPECT_TRUE(esito.avvisi.isEmpty()) << c.nome;
        }
    }
}

TEST_F(XmlFile, CharactersXmlCannotHoldAreDroppedOnReadingAndNeverWritten)
{
    // References to control characters (and such characters written raw)
    // leave the text with a warning naming the element; the rest stays.
    // CDATA is text as it stands.
    const QByteArray testo =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<dataroot><Zona><Descrizione>Parete&#0; nord&#7; &#x1F;ok \x01!</Descrizione>"
        "<Note a=\"x&#8;y\">&#65;&#233;&#10;fine</Note><Codice><![CDATA[&#0;]]></Codice></Zona></dataroot>";
    const QString p = Percorso("controllo.xml");
    Scrivi(p, testo);
    XmlNode doc = XmlNode::NuovoDocumento();
    EsitoCaricamentoXml esito;
    ASSERT_TRUE(doc.LoadXmlFile(p, &esito));
    const XmlNode zona = doc.GetChildWithTag("Zona");
    EXPECT_EQ(zona.GetChildContent("Descrizione"), QStringLiteral("Parete nord ok !"));
    EXPECT_EQ(zona.GetChildWithTag("Note").GetAttrValue("a"), QStringLiteral("xy"));
    EXPECT_EQ(zona.GetChildContent("Note"), QString::fromUtf8("Aé\nfine"));
    EXPECT_EQ(zona.GetChildContent("Codice"), QStringLiteral("&#0;"));
    ASSERT_EQ(esito.avvisi.size(), 2) << esito.avvisi.join(u'\n').toStdString();
    const QString avvisi = esito.avvisi.join(u'\n');
    EXPECT_TRUE(avvisi.contains(QStringLiteral("\"Descrizione\" (dataroot > Zona > Descrizione) sono stati tolti 4 "
                                               "caratteri")))
        << avvisi.toStdString();
    EXPECT_TRUE(avvisi.contains(QStringLiteral("\"Note\" (dataroot > Zona > Note) è stato tolto un carattere")));

    // Written: only the characters XML 1.0 holds, in both encodings.
    const QString sporco = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x07) + QChar(0x0B)
                           + QChar(0x1F) + QStringLiteral("c\td\r") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("e");
    QStringList salvati;
    for (const char* codifica : {"ISO-8859-1", "UTF-8"}) {
        XmlNode nuovo = XmlNode::NuovoDocumento("dataroot");
        nuovo.SetEncoding(codifica);
        nuovo.NewChild("Descrizione", sporco).AddAttribute("v", sporco);
        const QString q = Percorso(QStringLiteral("pulito_%1.xml").arg(codifica));
        ASSERT_TRUE(nuovo.SaveXml(q));
        const QByteArray byte = Leggi(q);
        for (int k = 1; k < 0x20; ++k) {
            if (k == 9 || k == 10 || k == 13)
                continue;
            EXPECT_FALSE(byte.contains(char(k))) << codifica << " " << k;
            EXPECT_FALSE(byte.contains(QByteArray(QByteArray("&#") + QByteArray::number(k) + ";"))) << codifica << " " << k;
        }
        EXPECT_FALSE(byte.contains("\xEF\xBF\xBF"));
        XmlNode letto = XmlNode::NuovoDocumento();
        EsitoCaricamentoXml e;
        ASSERT_TRUE(letto.LoadXmlFile(q, &e));
        EXPECT_TRUE(e.avvisi.isEmpty());
        EXPECT_EQ(letto.GetChildContent("Descrizione"), QStringLiteral("abc\td\re"));
        salvati << q;
    }
    // Another strict parser agrees that the files are well-formed.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!python.isEmpty()) {
        QProcess proc;
        proc.start(python, QStringList{QStringLiteral("-c"),
                                       QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                                      "for f in sys.argv[1:]: E.parse(f)")}
                               + salvati);
        ASSERT_TRUE(proc.waitForFinished(30000));
        EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    }
    // An in-memory copy keeps every character.
    XmlNode copia = XmlNode::NuovoDocumento();
    XmlNode sorgente = XmlNode::NuovoDocumento("r");
    sorgente.NewChild("t", sporco);
    ASSERT_TRUE(copia.LoadXml(sorgente.GetXml()));
    EXPECT_EQ(copia.GetChildContent("t"), sporco);
}

TEST_F(XmlFile, AttributeValuesAreReadAsTheyAreSaved)
{
    // Whatever a file holds in an attribute, what is read is what a save
    // writes and a second read finds; what was taken out is told.
    struct Caso
    {
        const char* nome;
        QByteArray valore;   // as written in the file, between the quotes
        QString letto;
        bool avviso;
    };
    const Caso casi[] = {
        {"controllo scritto", "x\x01y\x1Fz", QStringLiteral("xyz"), true},
        {"riferimento a un controllo", "x&#1;y&#x1f;z", QStringLiteral("xyz"), true},
        {"non carattere", "x\xEF\xBF\xBFy", QStringLiteral("xy"), true},
        {"tabulazione come riferimento", "x&#9;y", QStringLiteral("x\ty"), false},
        {"tabulazione scritta", "x\ty", QStringLiteral("x y"), false},
        {"commento e maggiore", "&lt;!-- a --&gt; b>c", QStringLiteral("<!-- a --> b>c"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = Percorso("attributo.xml");
        Scrivi(p, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dataroot><Zona v=\"" + c.valore
                      + "\"/><Dopo w=\"\x01\">a\x02</Dopo></dataroot>");
        XmlNode doc = XmlNode::NuovoDocumento();
        EsitoCaricamentoXml esito;
        ASSERT_TRUE(doc.LoadXmlFile(p, &esito)) << esito.descrizione.toStdString();
        EXPECT_EQ(doc.GetChildWithTag("Zona").GetAttrValue("v"), c.letto);
        EXPECT_EQ(esito.avvisi.join(u'\n').contains(QStringLiteral("\"Zona\" (dataroot > Zona)")), c.avviso)
            << esito.avvisi.join(u'\n').toStdString();
        // The scan goes on after the attribute: the next element is cleaned too.
        EXPECT_EQ(doc.GetChildWithTag("Dopo").GetAttrValue("w"), QString());
        EXPECT_EQ(doc.GetChildContent("Dopo"), QStringLiteral("a"));

        for (const char* codifica : {"ISO-8859-1", "UTF-8"}) {
            doc.SetEncoding(codifica);
            ASSERT_TRUE(doc.SaveXml(p));
            XmlNode riletto = XmlNode::NuovoDocumento();
            EsitoCaricamentoXml secondo;
            ASSERT_TRUE(riletto.LoadXmlFile(p, &secondo)) << codifica;
            EXPECT_EQ(riletto.GetXml(), doc.GetXml()) << codifica;
            EXPECT_TRUE(secondo.avvisi.isEmpty()) << codifica;
        }
    }

    // CDATA text: the characters no file may hold leave it too, with a word.
    const QString p = Percorso("cdata.xml");
    Scrivi(p, "<r><t><![CDATA[a\x02" "b&#1;<c>]]></t></r>");
    XmlNode doc = XmlNode::NuovoDocumento();
    EsitoCaricamentoXml esito;
    ASSERT_TRUE(doc.LoadXmlFile(p, &esito));
    EXPECT_EQ(doc.GetChildContent("t"), QStringLiteral("ab&#1;<c>"));
    EXPECT_EQ(esito.avvisi.size(), 1);
}

TEST_F(XmlFile, RefusalsSayWhyAndWhere)
{
    using Errore = EsitoCaricamentoXml::Errore;
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        Errore errore;
        int riga;
    };
    const Caso casi[] = {
        {"chiusura sbagliata", "<?xml version=\"1.0\"?>\n<r>\n  <a>testo</b>\n</r>", Errore::NonXml, 3},
        {"due radici", "<r/>\n<s/>", Errore::NonXml, 2},
        {"testo fuori", "<r/>\n\ncoda", Errore::NonXml, 1}, // where the stray text begins
        {"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x \"A\">]><r>&x;</r>", Errore::Doctype, 2},
        {"vuoto", "", Errore::NonXml, 0},
        // XML allows no "<" in an attribute value, not even one that looks like CDATA.
        {"minore in un attributo", "<r>\n<a v=\"1<2\"/></r>", Errore::NonXml, 2},
        {"cdata in un attributo", "<r>\n\n<a v=\"<![CDATA[x\" w=\"\x01\"/></r>", Errore::NonXml, 3},
        // A character that no tag may hold is not taken out of the name.
        {"controllo in un tag", "<r>\n<\x05" "a/></r>", Errore::NonXml, 2},
        {"controllo tra gli attributi", "<r>\n<a \x02 v=\"1\"/></r>", Errore::NonXml, 2},
    };
    for (const Caso& c : casi) {
        const QString p = Percorso("rifiutato.xml");
        Scrivi(p, c.byte);
        XmlNode doc = XmlNode::NuovoDocumento();
        EsitoCaricamentoXml esito;
        EXPECT_FALSE(doc.LoadXmlFile(p, &esito)) << c.nome;
        EXPECT_EQ(esito.errore, c.errore) << c.nome;
        EXPECT_EQ(esito.riga, c.riga) << c.nome;
        EXPECT_FALSE(esito.descrizione.isEmpty()) << c.nome;
    }
    EsitoCaricamentoXml esito;
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_FALSE(doc.LoadXmlFile(Percorso("manca.xml"), &esito));
    EXPECT_EQ(esito.errore, Errore::FileMancante);
    if (geteuid() != 0) {
        const QString p = Percorso("chiuso.xml");
        Scrivi(p, "<r/>");
        QFile::setPermissions(p, QFileDevice::WriteOwner);
        EXPECT_FALSE(doc.LoadXmlFile(p, &esito));
        EXPECT_EQ(esito.errore, Errore::PermessoNegato);
    }
}

TEST_F(XmlFile, AReadToldStepByStepGivesTheSameDocument)
{
    // A large project-like file (several read pieces and decoding blocks),
    // and the kinds of file each phase treats its own way: with the hook,
    // the document, its warnings and its refusals are those of a read
    // without it, and the hook sees the read go forward to its end.
    QByteArray grande = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<dataroot>\n";
    for (int z = 0; grande.size() < (qsizetype(3) << 20); ++z) {
        grande += "  <Zona id=\"Appartamento " + QByteArray::number(z) + "\">\n";
        for (int e = 0; e < 40; ++e)
            grande += "    <Opaco n=\"" + QByteArray::number(e) + "\"><Descrizione>Parete \xE0 nord \x80 " +
                      QByteArray::number(e) + "</Descrizione><Trasmittanza>0.35</Trasmittanza><Nota /></Opaco>\n";
        grande += "  </Zona>\n";
    }
    grande += "</dataroot>\n";
    enum Passi { Pochi, Molti, InOgniFase };   // what the hook must see on the way
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        Passi passi;
    };
    QByteArray utf16le("\xFF\xFE", 2);
    {
        const QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r><a>") + kAccenti
                          + QStringLiteral("</a></r>");
        utf16le.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    }
    const Caso casi[] = {
        {"progetto grande in iso-8859-1", grande, InOgniFase},
        // Valid UTF-8 needs no decoding: that phase is a jump.
        {"progetto grande in utf-8",
         QString::fromLatin1(grande).replace(QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8")).toUtf8(), Molti},
        {"utf8 con un byte non valido", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <a>Perch\xC3\xA9 \xFF</a>\n</r>",
         Pochi},
        {"latin1 senza dichiarazione", "<r><a>Perch\xE9 \x80 \x93ok\x94</a></r>", Pochi},
        {"utf16 con BOM", utf16le, Pochi},
        {"caratteri di controllo", "<dataroot><Zona><Descrizione>Parete&#0; nord&#7; \x01!</Descrizione>"
                                   "<Note a=\"x&#8;y\">&#65;</Note></Zona></dataroot>",
         Pochi},
        {"chiusura sbagliata", "<?xml version=\"1.0\"?>\n<r>\n  <a>testo</b>\n</r>", Pochi},
        {"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x \"A\">]><r>&x;</r>", Pochi},
        {"minore in un attributo", "<r>\n<a v=\"1<2\"/></r>", Pochi},
        {"vuoto", "", Pochi},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = Percorso("lettura.xml");
        Scrivi(p, c.byte);
        XmlNode senza = XmlNode::NuovoDocumento("Originale");
        EsitoCaricamentoXml esitoSenza;
        const bool caricatoSenza = senza.LoadXmlFile(p, &esitoSenza);

        XmlNode con = XmlNode::NuovoDocumento("Originale");
        EsitoCaricamentoXml esitoCon;
        QList<int> passi;
        const bool caricatoCon = con.LoadXmlFile(p, &esitoCon, [&passi](int fatti, int totali) {
            EXPECT_EQ(totali, 1000);
            passi << fatti;
        });

        ASSERT_EQ(caricatoCon, caricatoSenza);
        EXPECT_EQ(con.GetXml(), senza.GetXml());
        EXPECT_EQ(con.GetEncoding(), senza.GetEncoding());
        EXPECT_EQ(esitoCon.errore, esitoSenza.errore);
        EXPECT_EQ(esitoCon.riga, esitoSenza.riga);
        EXPECT_EQ(esitoCon.colonna, esitoSenza.colonna);
        EXPECT_EQ(esitoCon.descrizione, esitoSenza.descrizione);
        EXPECT_EQ(esitoCon.avvisi, esitoSenza.avvisi);
        EXPECT_EQ(esitoCon.byte, esitoSenza.byte);
        EXPECT_EQ(esitoCon.elementi, esitoSenza.elementi);

        for (int i = 1; i < passi.size(); ++i)
            EXPECT_GT(passi[i], passi[i - 1]) << "step " << i << " did not go forward";
        ASSERT_FALSE(passi.isEmpty());
        EXPECT_EQ(passi.front(), 0);
        if (caricatoCon)
            EXPECT_EQ(passi.back(), 1000);
        else
            EXPECT_LT(passi.back(), 1000) << "a refused file told a finished read";
        if (c.passi != Pochi)
            EXPECT_GE(passi.size(), 100);
        if (c.passi == InOgniFase) {
            // Every phase moves on its way: the pieces read, the decoding,
            // the preparing, the tree's build (the parse is one call, told
            // at its start and end).
            const int fasi[][2] = {{0, 90}, {90, 170}, {170, 260}, {610, 1000}};
            for (const auto& f : fasi)
                EXPECT_GE(std::count_if(passi.begin(), passi.end(), [&](int v) { return v > f[0] && v < f[1]; }), 2)
                    << "no steps between " << f[0] << " and " << f[1];
        }
    }
}

TEST_F(XmlFile, AFileFarLargerThanAnyDocumentIsRefusedBeforeItIsBuilt)
{
    // Five million empty elements (20 MB of text) would take gigabytes as a
    // tree: the estimate refuses them at once.
    const qint64 quanti = 5'000'000;
    QByteArray byte;
    byte.reserve(quanti * 4 + 16);
    byte += "<r>";
    for (qint64 i = 0; i < quanti; ++i)
        byte += "<a/>";
    byte += "</r>";
    const QString p = Percorso("enorme.xml");
    Scrivi(p, byte);
    XmlNode doc = XmlNode::NuovoDocumento("Originale");
    doc.NewChild("figlio");
    EsitoCaricamentoXml esito;
    EXPECT_FALSE(doc.LoadXmlFile(p, &esito));
    EXPECT_EQ(esito.errore, EsitoCaricamentoXml::Errore::TroppoGrande);
    EXPECT_EQ(esito.elementi, quanti + 1);
    EXPECT_EQ(esito.byte, byte.size());
    EXPECT_EQ(doc.GetNumChildren(), 1);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(XmlFile, RunningOutOfMemoryIsAFailedLoadNotTheEndOfTheProgram)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory cannot live under the limit this test sets";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's own memory cannot live under the limit this test sets";
#endif
#endif
    // Within the estimate but beyond the memory the process may have.
    const qint64 quanti = 2'000'000;
    QByteArray byte;
    byte.reserve(quanti * 20 + 16);
    byte += "<r>";
    for (qint64 i = 0; i < quanti; ++i)
        byte += "<a b=\"x\">testo</a>";
    byte += "</r>";
    const QString p = Percorso("grande.xml");
    Scrivi(p, byte);
    byte = QByteArray();
    XmlNode doc = XmlNode::NuovoDocumento("Originale");
    doc.NewChild("figlio");
    rlimit lim{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &lim), 0);
    rlimit stretto = lim;
    stretto.rlim_cur = rlim_t(400) << 20; // the test program itself needs far less
    ASSERT_EQ(setrlimit(RLIMIT_AS, &stretto), 0);
    EsitoCaricamentoXml esito;
    const bool ok = doc.LoadXmlFile(p, &esito);
    setrlimit(RLIMIT_AS, &lim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(esito.errore, EsitoCaricamentoXml::Errore::MemoriaInsufficiente);
    EXPECT_EQ(doc.GetNumChildren(), 1);
}
#endif


} // namespace

// What a project file may hold that the program does not carry out is named
// at the open: a reference to an entity nobody declared (read as text) and
// an XInclude (never followed). The five entities of XML, character
// references and what comments and CDATA hold are no such thing.
TEST_F(XmlFile, EntitaNonDefiniteEInclusioniSonoNominate)
{
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        const char* avviso;   // a part of the warning; "" for none
    };
    const Caso casi[] = {
        {"entità nel testo", "<r><a>Parete &nord; e &sud;</a></r>", "entità non definite (&nord;, &sud;)"},
        {"entità in un attributo", "<r><a v=\"x&y;\"/></r>", "(&y;)"},
        {"xinclude",
         "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"/etc/passwd\" parse=\"text\"/></r>",
         "XInclude"},
        {"entità di XML e riferimenti numerici", "<r><a v=\"&quot;&apos;\">&amp;&lt;&gt;&#65;&#x42;</a></r>", ""},
        {"commento e CDATA", "<r><!-- &x; --><a><![CDATA[&y;]]></a></r>", ""},
        {"e commerciale da sola", "<r><a>Rossi &amp; C. &amp;</a></r>", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = Percorso("entita.xml");
        Scrivi(p, c.byte);
        XmlNode d = XmlNode::NuovoDocumento("Originale");
        EsitoCaricamentoXml esito;
        ASSERT_TRUE(d.LoadXmlFile(p, &esito)) << esito.descrizione.toStdString();
        const QString avvisi = esito.avvisi.join(u'\n');
        if (*c.avviso)
            EXPECT_TRUE(avvisi.contains(QString::fromUtf8(c.avviso))) << avvisi.toStdString();
        else
            EXPECT_TRUE(avvisi.isEmpty()) << avvisi.toStdString();
    }
}
