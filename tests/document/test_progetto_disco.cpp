// The project file against the disk: unreadable numbers, files changed by
// another program, a second instance, exact failure messages, running out
// of memory. Nothing of the user's work may be lost.
#include "test_progetto_supporto.h"
#include "tests/file_speciali.h"

#include "document/sezioni/sezioni_comuni.h"
#include "xml/file_atomico.h"
#include "xml/percorsi_xml.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A saved project with one opaque element, and its path.
QString ProgettoConOpaco(Ambiente& a, const QString& nome)
{
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete nord"), 20.5f)};
    const QString percorso = a.Percorso(nome);
    EXPECT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    return percorso;
}

// The file's text with the first opaque element's area replaced.
void SostituisciSuperficie(const QString& percorso, const QString& testo)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode opachi = doc.SearchForTag(XmlNode(), QStringLiteral("Opachi"));
    ASSERT_FALSE(opachi.isNull());
    opachi.FirstChild().UpdateChildContent(QStringLiteral("Superficie"), testo);
    ASSERT_TRUE(doc.SaveXml(percorso));
}

TEST(ProgettoDisco, UnreadableStoredNumbersAreReportedAndLeftEmpty)
{
    struct Caso
    {
        QString testo;
        bool leggibile;
        float valore;
        // Read, and told: a form the program never writes.
        const char* avviso = nullptr;
    };
    const Caso casi[] = {
        {QStringLiteral("nan"), false, 0},
        {QStringLiteral("inf"), false, 0},
        {QStringLiteral("-Infinity"), false, 0},
        {QStringLiteral("0x10"), false, 0},
        {QStringLiteral("1") + QString(399, u'9'), false, 0},
        // Only part of the text is a number: reading that part would change the value.
        {QStringLiteral("1.5.3"), false, 0},
        {QStringLiteral("1e"), false, 0},
        {QStringLiteral("1.000,5"), false, 0},
        {QStringLiteral("1,234.5"), false, 0},
        {QStringLiteral("1 000"), false, 0},
        {QStringLiteral("12abc"), false, 0},
        // Too small for the type: it would come back as 0.
        {QStringLiteral("1e-320"), false, 0},
        {QStringLiteral("1e-40"), false, 0},
        // The element is there, its number is not.
        {QString(), false, 0},
        {QStringLiteral("  "), false, 0},
        // What the program and older files write.
        {QStringLiteral("12,5"), true, 12.5f},
        {QStringLiteral("+40"), true, 40.0f, "è scritto con il segno \"+\" (\"+40\"), come il programma non lo "
                                             "scrive: è stato letto come 40"},
        {QStringLiteral("+1.5E3"), true, 1500.0f, "è scritto con il segno \"+\""},
        {QStringLiteral("-40"), true, -40.0f},
        {QStringLiteral(" -0.25 "), true, -0.25f},
        {QStringLiteral("1.5E3"), true, 1500.0f},
        {QStringLiteral("2D-1"), true, 0.2f},
        {QStringLiteral("50%"), true, 50.0f},
        {QStringLiteral("&H1F"), true, 31.0f},
        {QStringLiteral(".5"), true, 0.5f},
        {QStringLiteral("0"), true, 0.0f},
        {QStringLiteral("0e-400"), true, 0.0f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.left(20).toStdString());
        Ambiente a;
        const QString percorso = ProgettoConOpaco(a, QStringLiteral("numeri.xml"));
        SostituisciSuperficie(percorso, c.testo);

        Ambiente b;
        ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
        ASSERT_EQ(b.p().Zona.InvolucroOpaco.Elementi.size(), 1u);
        const float letto = b.p().Zona.InvolucroOpaco.Elementi[0].Superficie;
        const QStringList avvisi = b.messaggi.Testi(TipoMessaggio::Avviso);
        if (c.leggibile) {
            EXPECT_EQ(letto, c.valore);
            if (c.avviso) {
                ASSERT_EQ(avvisi.size(), 1) << avvisi.join(u'\n').toStdString();
                EXPECT_TRUE(avvisi.first().contains(QStringLiteral("\"Superficie\" ") + QString::fromUtf8(c.avviso)))
                    << avvisi.first().toStdString();
            } else {
                EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'\n').toStdString();
            }
            continue;
        }
        EXPECT_TRUE(std::isnan(letto));
        ASSERT_EQ(avvisi.size(), 1) << avvisi.join(u'\n').toStdString();
        EXPECT_TRUE(avvisi.first().startsWith(
            QStringLiteral("Zona \"Nuova zona\": strutture opache, elemento 1: il valore di \"Superficie\" (")))
            << avvisi.first().toStdString();
        EXPECT_TRUE(avvisi.first().contains(QStringLiteral("lasciato vuoto")));

        // Saved back as the file held it, never as 0.
        ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
        XmlNode salvato = XmlNode::NuovoDocumento();
        ASSERT_TRUE(salvato.LoadXmlFile(percorso));
        const XmlNode opaco = salvato.SearchForTag(XmlNode(), QStringLiteral("Opachi")).FirstChild();
        EXPECT_TRUE(opaco.HasChildWithTag(QStringLiteral("Superficie")));
        EXPECT_EQ(opaco.GetChildContent(QStringLiteral("Superficie")).trimmed(), c.testo.trimmed());
    }
}

TEST(ProgettoDisco, AMissingNumberElementStaysSilent)
{
    // Files of older versions lack elements added later: not an error.
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("senza.xml"));
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    doc.SearchForTag(XmlNode(), QStringLiteral("Opachi")).FirstChild().RemoveChild(QStringLiteral("Superficie"));
    ASSERT_TRUE(doc.SaveXml(percorso));
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    ASSERT_EQ(b.p().Zona.InvolucroOpaco.Elementi.size(), 1u);
    EXPECT_EQ(b.p().Zona.InvolucroOpaco.Elementi[0].Superficie, 0.0f);
    EXPECT_TRUE(b.messaggi.Testi(TipoMessaggio::Avviso).isEmpty());
}

TEST(ProgettoDisco, SeveralUnreadableFieldsOfOneElementAreToldOnce)
{
    Sezioni::EsitoLettura esito(QStringLiteral("Trasparenti"));
    esito.ImpostaElemento(2);
    EXPECT_TRUE(std::isnan(Sezioni::LeggiSingolo(QStringLiteral("nan"), esito, QStringLiteral("Superficie"))));
    EXPECT_TRUE(std::isnan(Sezioni::LeggiDoppio(QStringLiteral("inf"), esito, QStringLiteral("Trasmittanza_Termica"))));
    EXPECT_EQ(Sezioni::LeggiSingolo(QStringLiteral("3"), esito, QStringLiteral("Altezza")), 3.0f);
    esito.ImpostaElemento(3);
    EXPECT_TRUE(std::isnan(Sezioni::LeggiSingolo(QStringLiteral("0X1F"), esito, QStringLiteral("Larghezza"))));
    EXPECT_FALSE(esito.Riuscita());
    EXPECT_EQ(esito.Messaggio(),
              QStringLiteral("strutture trasparenti, elemento 2: i valori di \"Superficie\" (nan) e \"Trasmittanza "
                             "Termica\" (inf) non sono numeri leggibili e sono stati lasciati vuoti. strutture "
                             "trasparenti, elemento 3: il valore di \"Larghezza\" (0X1F) non è un numero leggibile ed "
                             "è stato lasciato vuoto."));
}

// Another program writes the file while the project is open.
void CambiaSulDisco(const QString& percorso, const QByteArray& byte)
{
    ASSERT_TRUE(ScriviByte(percorso, byte));
    // A different modification time even on a coarse file system.
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
}

TEST(ProgettoDisco, SaveAsksBeforeOverwritingAFileChangedOnDisk)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("condiviso.xml"));
    const QByteArray altrui = LeggiByte(percorso) + "<!-- altrui -->\n";

    // Saved twice by this project: nothing to ask.
    ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
    EXPECT_TRUE(a.shell.FileModificati.isEmpty());

    // Cancel (also what a save without a window does): the other file stays.
    CambiaSulDisco(percorso, altrui);
    a.p().ProgettoModificato = true;
    EXPECT_FALSE(mFileOp::SalvaProgetto(a.p()));
    EXPECT_EQ(a.shell.FileModificati, QStringList{percorso});
    EXPECT_EQ(LeggiByte(percorso), altrui);
    EXPECT_TRUE(a.p().ProgettoModificato);
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("è stato modificato da un altro programma"), TipoMessaggio::Avviso));

    // Save elsewhere: the other file stays, the project moves to the new one.
    a.shell.SceltaModificato = SceltaFileModificato::SalvaAltrove;
    a.shell.PercorsoSalvataggio = a.Percorso(QStringLiteral("mia_copia.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
    EXPECT_EQ(LeggiByte(percorso), altrui);
    EXPECT_EQ(a.p().PercorsoProgetto, a.shell.PercorsoSalvataggio);
    EXPECT_FALSE(a.p().ProgettoModificato);

    // Overwrite: the user's choice.
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    CambiaSulDisco(percorso, altrui + "<!-- ancora -->\n");
    b.shell.SceltaModificato = SceltaFileModificato::Sovrascrivi;
    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_EQ(b.shell.FileModificati.size(), 1);
    EXPECT_FALSE(LeggiByte(percorso).contains("ancora"));
    // ...after which the file is this project's again.
    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_EQ(b.shell.FileModificati.size(), 1);

    // A file deleted meanwhile is simply written again.
    ASSERT_TRUE(QFile::remove(percorso));
    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_TRUE(QFileInfo(percorso).isFile());
}

// The lock file another instance (process `pid`, program `nome`) would leave.
void ScriviBloccoAltrui(const QString& percorsoBlocco, qint64 pid, const QString& nome)
{
    // Host and machine lines as Qt writes them, taken from a lock of our own.
    const QString modello = percorsoBlocco + QStringLiteral(".modello");
    {
        QLockFile proprio(modello);
        ASSERT_TRUE(proprio.tryLock(0));
        QFile f(modello);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> righe = f.readAll().split('\n');
        ASSERT_GE(righe.size(), 3);
        righe[0] = QByteArray::number(pid);
        righe[1] = nome.toUtf8();
        proprio.unlock();
        ASSERT_TRUE(ScriviByte(percorsoBlocco, righe.join('\n')));
    }
}

TEST(ProgettoDisco, ALockBesideTheProjectWarnsASecondInstance)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        GTEST_SKIP() << "no sleep program to stand for another instance";
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("bloccato.xml"));
    const QString blocco = percorso + QStringLiteral(".lock");
    EXPECT_TRUE(QFileInfo(blocco).isFile()); // Save As takes it
    a.progetto.reset();                       // closing removes it
    EXPECT_FALSE(QFileInfo(blocco).exists());

    // Another instance, alive, holds the project.
    QProcess altra;
    altra.start(sleep, {QStringLiteral("30")});
    ASSERT_TRUE(altra.waitForStarted());
    ScriviBloccoAltrui(blocco, altra.processId(), QFileInfo(sleep).fileName());

    Ambiente b;
    const QString zonaPrima = b.p().ZonaCorrente;
    b.dialogo.Risposta = 0; // Annulla
    EXPECT_FALSE(mFileOp::CaricaProgetto(b.p(), percorso));
    ASSERT_EQ(b.dialogo.Richieste.size(), 1);
    EXPECT_TRUE(b.dialogo.Richieste.first().testo.contains(QStringLiteral("già aperto in un'altra istanza")));
    EXPECT_TRUE(b.dialogo.Richieste.first().conAnnulla);
    EXPECT_EQ(b.dialogo.Richieste.first().testoOk, QStringLiteral("Apri comunque"));
    EXPECT_FALSE(b.p().ProgettoConNome);
    EXPECT_EQ(b.p().ZonaCorrente, zonaPrima);

    b.dialogo.SempreOk = true; // Apri comunque
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(b.p().Zona.InvolucroOpaco.Elementi.size(), 1u);
    EXPECT_EQ(LeggiByte(blocco).split('\n').value(0).toLongLong(), altra.processId()); // still the other's

    // The other instance ends without removing its lock: the next open takes it over.
    altra.kill();
    altra.waitForFinished();
    Ambiente c;
    ASSERT_TRUE(mFileOp::CaricaProgetto(c.p(), percorso));
    EXPECT_TRUE(c.dialogo.Richieste.isEmpty());
    EXPECT_EQ(LeggiByte(blocco).split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
    mFileOp::NuovoProgetto(c.p()); // a new project closes the file
    EXPECT_FALSE(QFileInfo(blocco).exists());
}

TEST(ProgettoDisco, OpenFailuresSayWhatIsWrong)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("buono.xml"));
    const QByteArray buono = LeggiByte(percorso);
    a.p().ProgettoModificato = true;
    struct Caso
    {
        const char* nome;
        QByteArray byte; // empty: no file
        QString atteso;
    };
    const Caso casi[] = {
        {"mancante", {}, QStringLiteral("il file non esiste")},
        {"non xml", "<?xml version=\"1.0\"?>\n<dataroot>\n<Config></Conf>", QStringLiteral("non è un documento XML valido: tag di chiusura")},
        {"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE dataroot SYSTEM \"x.dtd\"><dataroot/>",
         QStringLiteral("contiene una dichiarazione DOCTYPE")},
        {"altro programma", "<dataroot><Config><Version>Altro 1.0</Version></Config></dataroot>",
         mFileOp::MessaggioNonProgetto()},
        // The version check alone would take it: the root says it is no project.
        {"altra radice", "<Strutture><Config><Version>BRX4700 1.35</Version></Config><Zone/></Strutture>",
         QStringLiteral("il suo elemento principale è \"Strutture\" invece di \"dataroot\"")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = a.Percorso(QStringLiteral("cattivo_%1.xml").arg(QString::fromLatin1(c.nome).replace(u' ', u'_')));
        if (!c.byte.isEmpty())
            ASSERT_TRUE(ScriviByte(p, c.byte));
        a.messaggi.ClearReportlist();
        EXPECT_FALSE(mFileOp::CaricaProgetto(a.p(), p));
        ASSERT_EQ(a.messaggi.Testi(TipoMessaggio::Errore).size(), 1);
        EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).first().contains(c.atteso))
            << a.messaggi.Testi(TipoMessaggio::Errore).first().toStdString();
        // The open project is as it was.
        EXPECT_EQ(a.p().PercorsoProgetto, percorso);
        EXPECT_TRUE(a.p().ProgettoModificato);
        EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 1u);
    }
    // A path that exists as links but leads nowhere is not "missing": the
    // message says it cannot be resolved, or where the link leads.
    const QString anello1 = a.Percorso(QStringLiteral("anello1.xml")), anello2 = a.Percorso(QStringLiteral("anello2.xml"));
    ASSERT_TRUE(QFile::link(anello2, anello1));
    ASSERT_TRUE(QFile::link(anello1, anello2));
    const QString pendente = a.Percorso(QStringLiteral("pendente.xml"));
    ASSERT_TRUE(QFile::link(a.Percorso(QStringLiteral("sparito.xml")), pendente));
    const std::pair<QString, QString> collegamenti[] = {
        {anello1, QStringLiteral("il percorso non può essere risolto: i suoi collegamenti simbolici rimandano")},
        {pendente, QStringLiteral("il percorso è un collegamento simbolico a \"%1\", che non esiste")
                       .arg(a.Percorso(QStringLiteral("sparito.xml")))},
    };
    for (const auto& [collegamento, atteso] : collegamenti) {
        SCOPED_TRACE(collegamento.toStdString());
        a.messaggi.ClearReportlist();
        EXPECT_FALSE(mFileOp::CaricaProgetto(a.p(), collegamento));
        const QStringList errori = a.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1);
        EXPECT_TRUE(errori.first().contains(atteso)) << errori.first().toStdString();
        EXPECT_FALSE(errori.first().contains(QStringLiteral("il file non esiste"))) << errori.first().toStdString();
        EXPECT_EQ(a.p().PercorsoProgetto, percorso);
    }

    const QString riga = a.Percorso(QStringLiteral("riga.xml"));
    ASSERT_TRUE(ScriviByte(riga, "<?xml version=\"1.0\"?>\n<dataroot>\n  <Config></Conf>\n</dataroot>"));
    EXPECT_FALSE(mFileOp::CaricaProgetto(a.p(), riga));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("alla riga 3, colonna"), TipoMessaggio::Errore));

    EsitoCaricamentoXml grande;
    grande.errore = EsitoCaricamentoXml::Errore::TroppoGrande;
    grande.byte = qint64(300) << 20;
    grande.elementi = 9'000'000;
    EXPECT_EQ(mFileOp::MessaggioApertura(QStringLiteral("/p/enorme.xml"), grande),
              QStringLiteral("Il file \"/p/enorme.xml\" (300,0 MB, 9000000 elementi) è troppo grande per essere un "
                             "progetto di BRX4700: aprirlo richiederebbe più di 1024 MB di memoria. Il progetto aperto "
                             "non è stato modificato."));
    EXPECT_EQ(LeggiByte(percorso), buono);
}

// A FIFO, a folder, a link to a device or a socket named as a project (or
// as any XML document) is refused at once with its cause, the open project
// untouched; the XML layer tells the kind to every reader above it.
TEST(ProgettoDisco, FileNonOrdinariRifiutatiSubito)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("buono.xml"));
    a.p().ProgettoModificato = true;
    for (const file_speciali::FileSpeciale& f : file_speciali::Crea(a.cartella.path(), QStringLiteral(".xml"))) {
        SCOPED_TRACE(f.tipo);
        a.messaggi.ClearReportlist();
        bool aperto = true;
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] { aperto = mFileOp::CaricaProgetto(a.p(), f.percorso); }));
        EXPECT_FALSE(aperto);
        ASSERT_EQ(a.messaggi.Testi(TipoMessaggio::Errore).size(), 1);
        const QString testo = a.messaggi.Testi(TipoMessaggio::Errore).first();
        EXPECT_TRUE(testo.contains(f.causa)) << testo.toStdString();
        EXPECT_TRUE(testo.contains(f.percorso)) << testo.toStdString();
        EXPECT_EQ(a.p().PercorsoProgetto, percorso);
        EXPECT_TRUE(a.p().ProgettoModificato);

        XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("prima"));
        EsitoCaricamentoXml esito;
        bool caricato = true;
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] { caricato = doc.LoadXmlFile(f.percorso, &esito); }));
        EXPECT_FALSE(caricato);
        EXPECT_EQ(esito.errore, EsitoCaricamentoXml::Errore::NonFileRegolare);
        EXPECT_TRUE(CausaCaricamento(esito).contains(f.causa)) << CausaCaricamento(esito).toStdString();
        EXPECT_EQ(doc.GetTag(), QStringLiteral("prima"));
    }
    // A link to a project is the project.
    const QString collegamento = a.Percorso(QStringLiteral("collegamento.xml"));
    ASSERT_TRUE(QFile::link(percorso, collegamento));
    Ambiente b;
    EXPECT_TRUE(mFileOp::CaricaProgetto(b.p(), collegamento));
}

// A list longer than the limit: the file is read with the elements up to it,
// the message names the zone, the section and how many were left out, and
// saving asks first; a "no" leaves the file whole, a "yes" writes the shorter
// list once. The places between the first element and the last one within the
// limit are empty elements, which the reader keeps as blank records.
TEST(ProgettoDisco, ElencoOltreIlLimite)
{
    const int limite = ElencoElementi::MassimoElementi;
    ASSERT_EQ(Sezioni::MaxRecordSezione, limite);
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("lungo.xml"));
    {
        // The file written by hand: no page lets a list grow past the limit.
        XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        const XmlNode opachi = mCalcolo::TrovaNodo(doc, QStringLiteral("Zone"), QStringLiteral("Zona"),
                                                   QStringLiteral("Involucro"), QStringLiteral("Opachi"));
        const XmlNode primo = opachi.GetChildWithTag(QStringLiteral("Opaco"));
        ASSERT_FALSE(primo.isNull());
        for (int i = 1; i < limite - 1; ++i)
            opachi.NewChild(QStringLiteral("Opaco"));
        for (int i = limite - 1; i < limite + 40; ++i) {
            XmlNode copia = primo.Clone();
            copia.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Parete %1").arg(i + 1));
            opachi.AddChildTree(copia);
        }
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    const QByteArray intero = LeggiByte(percorso);
    const QString ultima = QStringLiteral("Parete %1").arg(limite);

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    ASSERT_EQ(b.p().Zona.InvolucroOpaco.Elementi.size(), std::size_t(limite));
    EXPECT_EQ(b.p().Zona.InvolucroOpaco.Elementi.back().Descrizione, ultima);
    const QStringList avvisi = b.messaggi.Testi(TipoMessaggio::Avviso);
    ASSERT_EQ(avvisi.size(), 1) << avvisi.join(u'\n').toStdString();
    EXPECT_TRUE(avvisi[0].contains(QStringLiteral("Zona \"%1\"").arg(b.p().ZonaCorrente))) << avvisi[0].toStdString();
    EXPECT_TRUE(avvisi[0].contains(QStringLiteral("Opachi"))) << avvisi[0].toStdString();
    EXPECT_TRUE(avvisi[0].contains(QStringLiteral("40 elementi oltre il limite di %1 elementi per elenco").arg(limite)))
        << avvisi[0].toStdString();

    b.dialogo.Risposta = 0;
    EXPECT_FALSE(mFileOp::SalvaProgetto(b.p()));
    ASSERT_EQ(b.dialogo.Richieste.size(), 1);
    EXPECT_TRUE(b.dialogo.Richieste[0].testo.contains(QStringLiteral("Salvare comunque?")));
    EXPECT_TRUE(b.dialogo.Richieste[0].testo.contains(QStringLiteral("Opachi")));
    EXPECT_EQ(LeggiByte(percorso), intero);
    // Save As asks as well.
    EXPECT_FALSE(mFileOp::SalvaProgettoConNome(b.p(), b.Percorso(QStringLiteral("altro.xml"))));
    EXPECT_EQ(b.dialogo.Richieste.size(), 2);

    b.dialogo.SempreOk = true;
    EXPECT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_EQ(b.dialogo.Richieste.size(), 3);
    EXPECT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_EQ(b.dialogo.Richieste.size(), 3);
    // The blank places go at the save; what was within the limit stays.
    Ambiente c;
    ASSERT_TRUE(mFileOp::CaricaProgetto(c.p(), percorso));
    ASSERT_EQ(c.p().Zona.InvolucroOpaco.Elementi.size(), 2u);
    EXPECT_EQ(c.p().Zona.InvolucroOpaco.Elementi.back().Descrizione, ultima);
    EXPECT_TRUE(c.p().ElenchiRidotti.isEmpty());
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Avviso).isEmpty());
}

// A project without zones opens (nothing in it is wrong to read), and the
// user is told why the zone pages are empty; one with zones says nothing.
TEST(ProgettoDisco, AProjectWithoutZonesOpensWithAMessage)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("con_zone.xml"));
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode zone = doc.GetChildWithTag(QStringLiteral("Zone"));
    ASSERT_FALSE(zone.isNull());
    const QString senza = a.Percorso(QStringLiteral("senza_zone.xml"));
    const QString mancante = a.Percorso(QStringLiteral("senza_sezione.xml"));
    while (zone.GetNumChildren() > 0)
        zone.RemoveChildByIndex(0);
    ASSERT_TRUE(doc.SaveXml(senza));
    doc.RemoveChild(QStringLiteral("Zone"));
    ASSERT_TRUE(doc.SaveXml(mancante));

    for (const QString& p : {senza, mancante}) {
        SCOPED_TRACE(p.toStdString());
        a.messaggi.ClearReportlist();
        ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), p));
        EXPECT_TRUE(a.p().ListaZone.isEmpty());
        EXPECT_EQ(a.messaggi.Testi(TipoMessaggio::Avviso), QList<QString>{mFileOp::MessaggioSenzaZone(p)})
            << a.messaggi.Testi().join(u'\n').toStdString();
        EXPECT_TRUE(mFileOp::MessaggioSenzaZone(p).contains(p));
    }
    a.messaggi.ClearReportlist();
    ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), percorso));
    EXPECT_FALSE(a.p().ListaZone.isEmpty());
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Avviso).isEmpty()) << a.messaggi.Testi().join(u'\n').toStdString();
}

// Over a saved project changed since, over a new project changed and over
// a new project nobody touched: each is what it was, its data whole.
TEST(ProgettoDisco, RunningOutOfMemoryWhileThePagesAreFilledKeepsTheOpenProject)
{
    Ambiente a;
    const QString altro = ProgettoConOpaco(a, QStringLiteral("altro.xml"));
    const QString nuovo = mFileOp::ImprontaDatiAttuali(Ambiente().p());

    struct Caso
    {
        const char* nome;
        bool salvato;
        bool modificato;
    };
    const Caso casi[] = {
        {"salvato e poi modificato", true, true},
        {"nuovo modificato", false, true},
        {"nuovo intatto", false, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Ambiente b;
        QString mio;
        if (k.modificato)
            b.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Mio"), 7.0f), Opaco(QStringLiteral("Mio 2"), 8.0f)};
        if (k.salvato) {
            mio = b.Percorso(QStringLiteral("mio.xml"));
            ASSERT_TRUE(mFileOp::SalvaProgettoConNome(b.p(), mio));
            mZone::AggiungiZona(b.p());
        }
        b.p().ProgettoModificato = k.modificato;
        const QStringList zone = b.p().ListaZone;
        const QString nome = b.p().NomeProgetto;
        const QString dati = mFileOp::ImprontaDatiAttuali(b.p());
        ASSERT_EQ(dati == nuovo, !k.modificato);

        // The solar thermal reader runs out of memory, once.
        bool lancia = true;
        VoceSezione voce = b.p().Sezioni.Voce(SezioneProgetto::SolareTermico);
        const auto leggi = voce.Leggi;
        voce.Leggi = [&lancia, leggi](const XmlNode& radice, QString* messaggio) {
            if (std::exchange(lancia, false))
                throw std::bad_alloc();
            return leggi ? leggi(radice, messaggio) : true;
        };
        b.p().Sezioni.Registra(SezioneProgetto::SolareTermico, voce);

        EXPECT_FALSE(mFileOp::CaricaProgetto(b.p(), altro));
        EXPECT_FALSE(lancia);
        EXPECT_TRUE(b.messaggi.Contiene(QStringLiteral("Memoria insufficiente per aprire il file"), TipoMessaggio::Errore));
        EXPECT_EQ(b.p().PercorsoProgetto, mio);
        EXPECT_EQ(b.p().ProgettoConNome, k.salvato);
        EXPECT_EQ(b.p().NomeProgetto, nome);
        EXPECT_EQ(b.p().ProgettoModificato, k.modificato);
        EXPECT_EQ(b.p().ListaZone, zone);
        EXPECT_EQ(mFileOp::ImprontaDatiAttuali(b.p()), dati);
        mZone::CambiaZona(b.p(), zone.first(), false);
        if (k.modificato) {
            ASSERT_EQ(b.p().Zona.InvolucroOpaco.Elementi.size(), 2u);
            EXPECT_EQ(b.p().Zona.InvolucroOpaco.Elementi[1].Descrizione, QStringLiteral("Mio 2"));
        }
        EXPECT_EQ(QFileInfo(mio + QStringLiteral(".lock")).isFile(), k.salvato);
    }
}

TEST(ProgettoDisco, SaveFailuresSayWhyAndKeepThePreviousFile)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("salvato.xml"));
    const QByteArray prima = LeggiByte(percorso);

    // The target is a folder.
    const QString cartella = a.Percorso(QStringLiteral("cartella.xml"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    EXPECT_FALSE(mFileOp::SalvaProgettoConNome(a.p(), cartella));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("esiste già una cartella con questo nome"), TipoMessaggio::Errore));
    EXPECT_EQ(a.p().PercorsoProgetto, percorso);

    // The folder is gone.
    EXPECT_FALSE(mFileOp::SalvaProgettoConNome(a.p(), a.Percorso(QStringLiteral("manca/x.xml"))));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("la cartella non esiste"), TipoMessaggio::Errore));

    // No permission (root may write anywhere).
    if (geteuid() != 0) {
        QFile::setPermissions(percorso, QFileDevice::ReadOwner);
        EXPECT_FALSE(mFileOp::SalvaProgetto(a.p()));
        EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("non si dispone dei permessi di scrittura"), TipoMessaggio::Errore));
        QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A full file system: a small tmpfs of its own (needs the right to mount).
    const QString piccolo = a.Percorso(QStringLiteral("piccolo"));
    ASSERT_TRUE(QDir().mkpath(piccolo));
    if (::mount("tmpfs", piccolo.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString pieno = piccolo + QStringLiteral("/progetto.xml");
    const QByteArray vecchio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<dataroot />\n";
    EXPECT_TRUE(ScriviByte(pieno, vecchio));
    for (int i = 0; i < 200; ++i)
        a.p().Zona.InvolucroOpaco.Elementi.push_back(Opaco(QStringLiteral("Parete %1").arg(i), 1.0f + i));
    a.p().ProgettoModificato = true;
    a.messaggi.ClearReportlist();
    const bool salvato = mFileOp::SalvaProgettoConNome(a.p(), pieno);
    const QByteArray rimasto = LeggiByte(pieno);

    // A small project on a disk with no room left: all of it fits in the
    // write buffer, so only the last flush fails; that is a failure too.
    {
        QFile riempi(piccolo + QStringLiteral("/riempi"));
        ASSERT_TRUE(riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (riempi.write(QByteArray(1, 'r')) == 1) {
        }
    }
    a.p().Zona.InvolucroOpaco.Elementi.resize(1);
    const QStringList primaDelPiccolo = a.messaggi.Testi(TipoMessaggio::Errore);
    const bool piccoloSalvato = mFileOp::SalvaProgettoConNome(a.p(), pieno);
    const QStringList erroriPiccolo = a.messaggi.Testi(TipoMessaggio::Errore).mid(primaDelPiccolo.size());
    const QByteArray rimastoPiccolo = LeggiByte(pieno);
    QFile::remove(piccolo + QStringLiteral("/riempi"));

    const QStringList resto = QDir(piccolo).entryList(QDir::Files | QDir::Hidden);
    ::umount2(piccolo.toLocal8Bit().constData(), MNT_DETACH);
    EXPECT_FALSE(piccoloSalvato);
    ASSERT_EQ(erroriPiccolo.size(), 1);
    EXPECT_TRUE(erroriPiccolo[0].contains(QStringLiteral("il disco è pieno"))) << erroriPiccolo[0].toStdString();
    EXPECT_EQ(rimastoPiccolo, vecchio);
    EXPECT_FALSE(salvato);
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("il disco è pieno"), TipoMessaggio::Errore))
        << a.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("l'eventuale file precedente non è stato modificato"),
                                    TipoMessaggio::Errore));
    EXPECT_EQ(rimasto, vecchio);
    EXPECT_EQ(resto, QStringList{QStringLiteral("progetto.xml")});
    EXPECT_EQ(a.p().PercorsoProgetto, percorso);
    EXPECT_TRUE(a.p().ProgettoModificato);
    EXPECT_EQ(LeggiByte(percorso), prima);

    // A file with a second name is written in place: the temporary fits, the
    // file grown over its old blocks does not. Said in the same words as when
    // the temporary does not fit, and the old file stays.
    const QString sulPosto = a.Percorso(QStringLiteral("sul_posto"));
    ASSERT_TRUE(QDir().mkpath(sulPosto));
    ASSERT_EQ(::mount("tmpfs", sulPosto.toLocal8Bit().constData(), "tmpfs", 0, "size=1m"), 0);
    const QString doppio = sulPosto + QStringLiteral("/progetto.xml");
    ASSERT_TRUE(ScriviByte(doppio, vecchio));
    ASSERT_EQ(::link(QFile::encodeName(doppio).constData(), QFile::encodeName(sulPosto + QStringLiteral("/secondo.xml")).constData()), 0);
    a.p().Zona.InvolucroOpaco.Elementi.resize(1);
    for (int i = 0; i < 60; ++i)
        a.p().Zona.InvolucroOpaco.Elementi.push_back(Opaco(QStringLiteral("Parete %1").arg(i), 1.0f + i));
    ASSERT_TRUE(mFileOp::CostruisciProgetto(a.p()));
    const qint64 nuovi = a.p().Contesto().DocProgetto.SalvaInByte().size();
    ASSERT_GT(nuovi, 3 * 4096);
    {
        // Room for the temporary and a page more, not for the file grown too.
        QFile riempi(sulPosto + QStringLiteral("/riempi"));
        ASSERT_TRUE(riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (QStorageInfo(sulPosto).bytesAvailable() > nuovi + 2 * 4096
               && riempi.write(QByteArray(4096, 'r')) == 4096) {
        }
    }
    a.messaggi.ClearReportlist();
    EXPECT_FALSE(mFileOp::SalvaProgettoConNome(a.p(), doppio));
    const QStringList erroriSulPosto = a.messaggi.Testi(TipoMessaggio::Errore);
    const QByteArray rimastoSulPosto = LeggiByte(doppio);
    ::umount2(sulPosto.toLocal8Bit().constData(), MNT_DETACH);
    ASSERT_EQ(erroriSulPosto.size(), 1);
    EXPECT_TRUE(erroriSulPosto[0].contains(QStringLiteral(": il disco è pieno. Liberare spazio")))
        << erroriSulPosto[0].toStdString();
    EXPECT_EQ(rimastoSulPosto, vecchio);
}

// Save As onto a device, a FIFO, a socket or a folder, or onto a link to one,
// is refused naming what the target is; the node stays what it was and the
// project keeps its file.
TEST(ProgettoDisco, SaveAsOntoADeviceOrThroughALinkToOneIsRefused)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("buono.xml"));
    const auto bersagli = file_speciali::CreaBersagli(a.cartella.path(), QStringLiteral(".xml"));
    if (bersagli.empty())
        GTEST_SKIP() << "no device node may be made in a temporary folder here";
    for (const auto& b : bersagli) {
        SCOPED_TRACE(b.tipo);
        a.messaggi.ClearReportlist();
        a.p().ProgettoModificato = true;
        bool salvato = true;
        EXPECT_TRUE(file_speciali::Leggi({{b.tipo, b.nodo, {}}},
                                         [&] { salvato = mFileOp::SalvaProgettoConNome(a.p(), b.percorso); }));
        EXPECT_FALSE(salvato);
        const QStringList errori = a.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1);
        EXPECT_TRUE(errori.first().contains(b.causa)) << errori.first().toStdString();
        EXPECT_TRUE(errori.first().contains(b.percorso)) << errori.first().toStdString();
        EXPECT_TRUE(errori.first().startsWith(QStringLiteral("Impossibile salvare il progetto"))) << errori.first().toStdString();
        EXPECT_EQ(file_speciali::GenereNodo(b.nodo), b.genere);
        EXPECT_EQ(a.p().PercorsoProgetto, percorso);
        EXPECT_TRUE(a.p().ProgettoModificato);
        EXPECT_FALSE(QFileInfo::exists(b.percorso + QStringLiteral(".lock")));
    }
}

// A lock beside the project that is no regular file (a FIFO put there by
// anyone who may write in a shared folder) is never read: opening asks the
// user, Save As warns, and neither waits.
TEST(ProgettoDisco, ALockThatIsNoFileIsNeverRead)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("condiviso.xml"));
    a.progetto.reset(); // the lock goes with it
    const QString blocco = percorso + QStringLiteral(".lock");
    ASSERT_FALSE(QFileInfo::exists(blocco));

    struct Caso
    {
        const char* tipo;
        std::function<bool(const QString&)> crea;
        QString causa;
    };
    const QString dispositivo = a.Percorso(QStringLiteral("nodo"));
    const bool conDispositivo = file_speciali::CreaDispositivo(dispositivo);
    const Caso casi[] = {
        {"FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; },
         QStringLiteral("è una coda di comunicazione tra programmi (FIFO), non un file")},
        {"cartella", [](const QString& p) { return QDir().mkpath(p); }, QStringLiteral("è una cartella, non un file")},
        {"collegamento a un dispositivo",
         [&](const QString& p) { return conDispositivo && QFile::link(dispositivo, p); },
         QStringLiteral("è un collegamento simbolico, non un file")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        if (!c.crea(blocco)) {
            if (!conDispositivo && std::string(c.tipo) == "collegamento a un dispositivo")
                continue; // no device node may be made here
            ADD_FAILURE() << "cannot make the lock";
            continue;
        }
        const std::vector<file_speciali::FileSpeciale> coda = {{c.tipo, blocco, {}}};
        Ambiente b;
        b.dialogo.Risposta = 0; // Annulla
        bool aperto = true;
        EXPECT_TRUE(file_speciali::Leggi(coda, [&] { aperto = mFileOp::CaricaProgetto(b.p(), percorso); }))
            << "the open read the lock";
        EXPECT_FALSE(aperto);
        ASSERT_EQ(b.dialogo.Richieste.size(), 1);
        const QString domanda = b.dialogo.Richieste.first().testo;
        EXPECT_TRUE(domanda.contains(c.causa)) << domanda.toStdString();
        EXPECT_TRUE(domanda.contains(QStringLiteral("non è possibile sapere se il progetto"))) << domanda.toStdString();
        EXPECT_EQ(b.dialogo.Richieste.first().testoOk, QStringLiteral("Apri comunque"));
        EXPECT_FALSE(b.p().ProgettoConNome);

        b.dialogo.SempreOk = true;
        EXPECT_TRUE(file_speciali::Leggi(coda, [&] { aperto = mFileOp::CaricaProgetto(b.p(), percorso); }));
        EXPECT_TRUE(aperto);
        EXPECT_EQ(b.p().Zona.InvolucroOpaco.Elementi.size(), 1u);

        // Save As onto a name whose lock is such a thing: the file is written,
        // the lock left alone and the user told.
        const QString altro = a.Percorso(QStringLiteral("altro.xml"));
        QFile::remove(altro);
        ASSERT_EQ(::rename(QFile::encodeName(blocco).constData(),
                           QFile::encodeName(altro + QStringLiteral(".lock")).constData()),
                  0);
        const std::vector<file_speciali::FileSpeciale> altraCoda = {{c.tipo, altro + QStringLiteral(".lock"), {}}};
        b.messaggi.ClearReportlist();
        bool salvato = false;
        EXPECT_TRUE(file_speciali::Leggi(altraCoda, [&] { salvato = mFileOp::SalvaProgettoConNome(b.p(), altro); }))
            << "Save As read the lock";
        EXPECT_TRUE(salvato);
        EXPECT_TRUE(QFileInfo(altro).isFile());
        const QStringList avvisi = b.messaggi.Testi(TipoMessaggio::Avviso);
        ASSERT_EQ(avvisi.size(), 1) << b.messaggi.Testi().join(u'\n').toStdString();
        EXPECT_TRUE(avvisi.first().contains(c.causa)) << avvisi.first().toStdString();
        EXPECT_TRUE(avvisi.first().contains(altro + QStringLiteral(".lock"))) << avvisi.first().toStdString();
        const QString lasciato = altro + QStringLiteral(".lock");
        EXPECT_NE(file_speciali::GenereNodo(lasciato), mode_t(S_IFREG));
        b.progetto.reset();
        if (QFileInfo(lasciato).isDir() && !QFileInfo(lasciato).isSymLink())
            QDir().rmdir(lasciato);
        else
            QFile::remove(lasciato);
    }
}

// Opening a project deletes nothing beside it: neither the user's files,
// whatever their names, nor a temporary a killed save left, which the next
// save of the project removes alone.
TEST(ProgettoDisco, OpeningDeletesNothingTheNextSaveRemovesOnlyTheOrphan)
{
    Ambiente a;
    const QString percorso = ProgettoConOpaco(a, QStringLiteral("Casa.xml"));
    a.progetto.reset();
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString orfano = cartella + QStringLiteral("/.Casa.xml") + mFileAtomico::MarcaTemporaneo + QStringLiteral("kQz4tB");
    QStringList utente;
    for (const char* f : {"Casa.xml.Backup", "Casa.xml.Giugno", ".Casa.xml.Agosto", "Casa.xml.kQzRtB", "Casa.xml.bak"})
        utente << cartella + QLatin1Char('/') + QString::fromLatin1(f);
    for (const QString& f : utente + QStringList{orfano}) {
        ASSERT_TRUE(ScriviByte(f, "<dataroot><Config>"));
        const timespec t{QDateTime::currentSecsSinceEpoch() - 600, 0};
        const timespec tempi[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), tempi, 0), 0);
    }
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    for (const QString& f : utente + QStringList{orfano})
        EXPECT_EQ(LeggiByte(f), QByteArray("<dataroot><Config>")) << f.toStdString();
    EXPECT_TRUE(b.messaggi.Testi(TipoMessaggio::Informazione).isEmpty())
        << b.messaggi.Testi().join(u'\n').toStdString();

    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_FALSE(QFileInfo::exists(orfano));
    for (const QString& f : utente)
        EXPECT_EQ(LeggiByte(f), QByteArray("<dataroot><Config>")) << f.toStdString();
}

} // namespace
