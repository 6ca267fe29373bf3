// Print documents and models from files nobody checked: every one is read in
// bounded time and memory or refused with the file and the cause; pictures
// come only from the document itself; page settings that cannot be laid out
// are refused.

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include "supporto_report.h"
#include "tests/file_speciali.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

QString Fixture(const QString& nome)
{
    return QDir::cleanPath(QStringLiteral(BRX_TEST_FIXTURES "/txw/") + nome);
}

QByteArray LeggiFixture(const QString& nome)
{
    QFile f(Fixture(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

QByteArray LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DocumentoOstile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report_test::Applicazione();
        ASSERT_TRUE(dir.isValid());
    }

    // A document with some text, to see that a refused load leaves it as it was.
    void Riempi(DocumentoTestoRicco& d)
    {
        d.SetSelectionText(QStringLiteral("Documento aperto prima"));
        ASSERT_TRUE(d.SaveToBytes(prima, FormatoTesto::NativoSalva));
    }

    void ComePrima(DocumentoTestoRicco& d)
    {
        QByteArray dopo;
        ASSERT_TRUE(d.SaveToBytes(dopo, FormatoTesto::NativoSalva));
        EXPECT_EQ(dopo, prima);
    }

    QString Scrivi(const QString& nome, const QByteArray& byte)
    {
        const QString percorso = dir.filePath(nome);
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
        return percorso;
    }

    QTemporaryDir dir;
    QByteArray prima;
};

} // namespace

TEST_F(DocumentoOstile, FileOstiliRifiutatiConIlNomeELaCausa)
{
    struct Caso
    {
        const char* file;
        const char* causa;
    };
    const Caso casi[] = {
        {"celle_troppe.txw", "le tabelle hanno in tutto più di 200000 celle"},
        {"tabelle_annidate.txw", "su più di 8 livelli"},
        {"pagina_negativa.txw", "la pagina misura -21#0 × 29#7 cm: ogni lato deve misurare da 1 a 127 cm."},
        {"pagina_zero.txw", "la pagina misura 21#0 × 0#0 cm"},
        {"margini_oltre_pagina.txw", "i margini sinistro e destro (15#9 e 15#9 cm) non lasciano spazio al testo"},
        {"byte_latino.txw", "alla riga 11, colonna 33 c'è un byte (0xE9)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        DocumentoTestoRicco d;
        Riempi(d);
        EXPECT_FALSE(d.Load(Fixture(QString::fromLatin1(c.file)), FormatoTesto::NativoCarica));
        const QString atteso =
            QStringLiteral("Il documento \"%1\" non è leggibile: ").arg(QString::fromLatin1(c.file));
        EXPECT_TRUE(d.UltimoErrore().startsWith(atteso)) << d.UltimoErrore().toStdString();
        EXPECT_TRUE(d.UltimoErrore().contains(QString::fromUtf8(c.causa).replace(u'#', QLocale().decimalPoint())))
            << d.UltimoErrore().toStdString();
        ComePrima(d);
    }
}

TEST_F(DocumentoOstile, UnByteLatinoNonPassaPerUnAltroTipoDiFile)
{
    // The stray byte stands before the root element too: still told as what it is.
    QByteArray byte = LeggiFixture(QStringLiteral("byte_latino.txw"));
    byte.replace("<txw versione", "<txw a=\"\xe8\" versione");
    DocumentoTestoRicco d;
    EXPECT_FALSE(d.LoadFromBytes(byte, FormatoTesto::NativoCarica));
    EXPECT_FALSE(d.UltimoErrore().contains(QStringLiteral("non è un documento di testo"))) << d.UltimoErrore().toStdString();
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("riga 2, colonna 9 c'è un byte (0xE8)")))
        << d.UltimoErrore().toStdString();
}

TEST_F(DocumentoOstile, OgniRifiutoDiceCheCosaNonVa)
{
    DocumentoTestoRicco completo;
    completo.SetHeaderFooter(Parte::Intestazione);
    completo.SetHeaderFooterSelect(Parte::Intestazione);
    completo.SetSelectionText(QStringLiteral("Intestazione"));
    completo.SetHeaderFooterSelect(Parte::Principale);
    completo.SetSelectionBold(true);
    completo.SetSelectionText(QStringLiteral("Testo\n"));
    ASSERT_TRUE(completo.TableInsert(2, 2, AllaPosizione, 7));
    ASSERT_TRUE(completo.SetTableCellText(7, 2, 2, QStringLiteral("Cella")));
    QByteArray buono;
    ASSERT_TRUE(completo.SaveToBytes(buono, FormatoTesto::NativoSalva));

    // Cut short or broken where each part of the reader stops.
    const auto taglia = [&](const char* dopo) { return buono.left(buono.indexOf(dopo) + int(qstrlen(dopo))); };
    const QByteArray casi[] = {
        taglia("<formati>"),
        taglia("<formato n=\"1\""),
        taglia("<parte numero=\"0\">"),
        taglia("<tabella"),
        taglia("<cella riga=\"1\" colonna=\"1\""),
        taglia(">Cella"),
        QByteArray(buono).replace("</r>", "</x>"),
        QByteArray(buono).replace("<v>", "<v><"),
        QByteArray(buono).replace("</formati>", ""),
        QByteArray(),
        QByteArray("   \n"),
    };
    for (const QByteArray& b : casi) {
        SCOPED_TRACE(b.right(60).toStdString());
        DocumentoTestoRicco d;
        EXPECT_FALSE(d.LoadFromBytes(b, FormatoTesto::NativoCarica));
        const QString e = d.UltimoErrore();
        const QString inizio = QStringLiteral("Il documento non è leggibile: ");
        ASSERT_TRUE(e.startsWith(inizio)) << e.toStdString();
        const QString causa = e.mid(inizio.size());
        EXPECT_GT(causa.size(), 10) << e.toStdString();
        EXPECT_FALSE(causa.contains(QStringLiteral("non è un documento di testo"))) << e.toStdString();
    }
}

// Entities: one the file never defines, or a DOCTYPE that would define some,
// would leave text out (or put other text in) without a word: the load is
// refused, naming the entity or the declaration, and the shown document stays.
TEST_F(DocumentoOstile, EntitaEDichiarazioniDiTipoDette)
{
    DocumentoTestoRicco completo;
    completo.SetSelectionText(QStringLiteral("Testo del documento"));
    QByteArray buono;
    ASSERT_TRUE(completo.SaveToBytes(buono, FormatoTesto::NativoSalva));
    ASSERT_TRUE(buono.contains("Testo del documento"));
    const qsizetype radice = buono.indexOf("<txw");
    ASSERT_GE(radice, 0);
    const auto conDtd = [&](const QByteArray& dtd) {
        return QByteArray(buono).insert(radice, dtd + "\n").replace("Testo del documento", "Testo &voce; fine");
    };
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        const char* causa;
    };
    const Caso casi[] = {
        {"esterna", conDtd("<!DOCTYPE txw [<!ENTITY voce SYSTEM \"file:///etc/hostname\">]>"),
         "dichiarazione di tipo (<!DOCTYPE"},
        {"interna", conDtd("<!DOCTYPE txw [<!ENTITY voce \"altro testo\">]>"), "dichiarazione di tipo (<!DOCTYPE"},
        {"senza DTD", QByteArray(buono).replace("Testo del documento", "Testo &voce; fine"),
         "il testo usa l'entità \"&voce;\", che non è definita"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentoTestoRicco d;
        Riempi(d);
        EXPECT_FALSE(d.LoadFromBytes(c.byte, FormatoTesto::NativoCarica));
        EXPECT_TRUE(d.UltimoErrore().contains(QString::fromUtf8(c.causa))) << d.UltimoErrore().toStdString();
        ComePrima(d);
    }
}

TEST_F(DocumentoOstile, DocumentiEnormiRifiutatiPrimaDiCostruirli)
{
    const QByteArray testa = LeggiFixture(QStringLiteral("pagina_zero.txw"))
                                 .replace("altezza=\"0\"", "altezza=\"16840\"")
                                 .replace("</parte>", "@</parte>");
    struct Caso
    {
        const char* nome;
        QByteArray corpo;
        const char* causa;
    };
    // 40 MB of text in few elements; 600000 empty paragraphs.
    QByteArray lungo = "<b f=\"0\" c=\"1\"><r f=\"1\">";
    lungo += QByteArray(40 << 20, 'x');
    lungo += "</r></b>";
    QByteArray molti;
    for (int i = 0; i < 600000; ++i)
        molti += "<b f=\"0\" c=\"1\"/>";
    const Caso casi[] = {
        {"testo_enorme.txw", lungo, "il testo del documento occupa 40#0 MB"},
        {"paragrafi_enormi.txw", molti, "più di quanti ne possa avere un documento (al massimo 500000)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray byte = testa;
        byte.replace("@", c.corpo);
        const QString percorso = Scrivi(QString::fromLatin1(c.nome), byte);
        byte.clear();
        DocumentoTestoRicco d;
        Riempi(d);
        EXPECT_FALSE(d.Load(percorso, FormatoTesto::NativoCarica));
        EXPECT_TRUE(d.UltimoErrore().startsWith(
            QStringLiteral("Il documento \"%1\" non è leggibile: ").arg(QString::fromLatin1(c.nome))))
            << d.UltimoErrore().toStdString();
        EXPECT_TRUE(d.UltimoErrore().contains(QString::fromUtf8(c.causa).replace(u'#', QLocale().decimalPoint())))
            << d.UltimoErrore().toStdString();
        ComePrima(d);
        QFile::remove(percorso);
    }
}

TEST_F(DocumentoOstile, TabelleAnnidateFinoAlLimite)
{
    // As deep as a document may go: built, saved, read back.
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("Livello 0"));
    for (int livello = 1; livello <= LivelliTabelleAnnidate; ++livello) {
        d.SetSelectionText(QStringLiteral("\n"));
        ASSERT_TRUE(d.TableInsert(1, 2, AllaPosizione, livello)) << livello << d.UltimoErrore().toStdString();
        ASSERT_TRUE(d.SetTableCellText(livello, 1, 1, QStringLiteral("Livello %1").arg(livello)));
        d.SetSelectionStart(d.TableCellStart(livello, 1, 1) - 1 + d.TableCellLength(livello, 1, 1));
    }
    // One level more is refused where it would be made.
    d.SetSelectionText(QStringLiteral("\n"));
    EXPECT_FALSE(d.TableInsert(1, 2, AllaPosizione, 99));
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("al massimo 8"))) << d.UltimoErrore().toStdString();

    QByteArray byte;
    ASSERT_TRUE(d.SaveToBytes(byte, FormatoTesto::NativoSalva)) << d.UltimoErrore().toStdString();
    DocumentoTestoRicco riletto;
    ASSERT_TRUE(riletto.LoadFromBytes(byte, FormatoTesto::NativoCarica)) << riletto.UltimoErrore().toStdString();
    EXPECT_EQ(riletto.TableIds().size(), LivelliTabelleAnnidate);
    EXPECT_GE(riletto.CurrentPages(), 1);
}

TEST_F(DocumentoOstile, SoloLeImmaginiDelDocumentoFinisconoNelPdf)
{
    // Read before the working folder changes: the fixtures' path is relative.
    const QByteArray modello = LeggiFixture(QStringLiteral("immagine_esterna.txw"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lavoro")));
    const QString figura = dir.filePath(QStringLiteral("figura.png"));
    ASSERT_TRUE(report_test::ScriviImmagine(figura));
    // "../figura.png" is the same picture seen from the working folder.
    const QString cartellaPrima = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("lavoro"))));
    struct Ripristina
    {
        QString cartella;
        ~Ripristina() { QDir::setCurrent(cartella); }
    } ripristina{cartellaPrima};

    const auto contieneImmagine = [](const QByteArray& pdf) { return pdf.contains("/Subtype /Image"); };

    // What a document of its own shows: its picture is in the PDF.
    {
        DocumentoTestoRicco d;
        d.SetSelectionText(QStringLiteral("Con figura"));
        ASSERT_TRUE(d.InsertPicture(figura, AllaPosizione, 100, 100));
        const QString pdf = dir.filePath(QStringLiteral("propria.pdf"));
        ASSERT_TRUE(d.Save(pdf, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
        ASSERT_TRUE(contieneImmagine(LeggiFile(pdf)));
    }

    const QString riferimenti[] = {
        figura,
        QStringLiteral("../figura.png"),
        QStringLiteral("file://") + figura,
        QStringLiteral("http://127.0.0.1:9/figura.png"),
    };
    for (const QString& riferimento : riferimenti) {
        SCOPED_TRACE(riferimento.toStdString());
        QByteArray byte = modello;
        byte.replace("@IMMAGINE@", riferimento.toUtf8());
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.LoadFromBytes(byte, FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        ASSERT_EQ(d.AvvisiCaricamento().size(), 1);
        EXPECT_EQ(d.AvvisiCaricamento().first(),
                  QStringLiteral("L'immagine \"%1\" non è contenuta nel documento ed è stata tolta: un documento "
                                 "mostra e stampa solo le immagini che contiene.")
                      .arg(riferimento));
        EXPECT_EQ(d.Text(), QStringLiteral("Prima\n\nDopo"));
        const QString pdf = dir.filePath(QStringLiteral("esterna.pdf"));
        ASSERT_TRUE(d.Save(pdf, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
        EXPECT_FALSE(contieneImmagine(LeggiFile(pdf)));
    }

    // A name that reached the text some other way is never looked up either:
    // not on screen, not in the PDF.
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("Testo"));
    QTextImageFormat f;
    f.setName(figura);
    QTextCursor(d.DocumentoParte(Parte::Principale)).insertImage(f);
    EXPECT_FALSE(d.DocumentoParte(Parte::Principale)->resource(QTextDocument::ImageResource, QUrl(figura)).isValid());
    const QString pdf = dir.filePath(QStringLiteral("diretta.pdf"));
    ASSERT_TRUE(d.Save(pdf, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
    EXPECT_FALSE(contieneImmagine(LeggiFile(pdf)));
}

TEST_F(DocumentoOstile, PaginaNonImpaginabileNonSiEsportaNeSiStampa)
{
    struct Caso
    {
        const char* nome;
        void (*imposta)(DocumentoTestoRicco&);
        const char* causa;
    };
    const Caso casi[] = {
        {"margini", [](DocumentoTestoRicco& d) { d.SetPageMarginTop(9000); d.SetPageMarginBottom(9000); },
         "i margini superiore e inferiore"},
        {"negativo", [](DocumentoTestoRicco& d) { d.SetPageMarginLeft(-100); }, "un margine della pagina è negativo"},
        {"larghezza", [](DocumentoTestoRicco& d) { d.SetPageWidth(0); }, "ogni lato deve misurare da 1 a 127 cm"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentoTestoRicco d;
        d.SetSelectionText(QStringLiteral("Testo"));
        c.imposta(d);
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.nome)));
        EXPECT_FALSE(d.Save(pdf, FormatoTesto::Pdf));
        EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("Impossibile creare il documento PDF: ")))
            << d.UltimoErrore().toStdString();
        EXPECT_TRUE(d.UltimoErrore().contains(QString::fromUtf8(c.causa))) << d.UltimoErrore().toStdString();
        EXPECT_FALSE(QFile::exists(pdf));

        QPrinter stampante(QPrinter::HighResolution);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        const QString stampa = dir.filePath(QStringLiteral("stampa-%1.pdf").arg(QString::fromLatin1(c.nome)));
        stampante.setOutputFileName(stampa);
        EXPECT_FALSE(d.StampaSu(stampante, 0, 0));
        EXPECT_TRUE(d.UltimoErrore().contains(QString::fromUtf8(c.causa))) << d.UltimoErrore().toStdString();
        EXPECT_FALSE(QFile::exists(stampa));
    }
}

// A .txw that is a FIFO, a folder, a link to /dev/zero (whose size is 0 and
// whose content never ends) or a socket: refused at once with the cause, the
// open document as it was; a picture of such a kind is refused the same way.
TEST_F(DocumentoOstile, FileNonOrdinariRifiutatiSubito)
{
    for (const file_speciali::FileSpeciale& f : file_speciali::Crea(dir.path(), QStringLiteral(".txw"))) {
        SCOPED_TRACE(f.tipo);
        DocumentoTestoRicco d;
        Riempi(d);
        bool letto = true;
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] { letto = d.Load(f.percorso, FormatoTesto::NativoCarica); }));
        EXPECT_FALSE(letto);
        EXPECT_TRUE(d.UltimoErrore().contains(f.causa)) << d.UltimoErrore().toStdString();
        EXPECT_TRUE(d.UltimoErrore().contains(f.percorso)) << d.UltimoErrore().toStdString();
        ComePrima(d);

        bool inserita = true;
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] { inserita = d.InsertPicture(f.percorso, 0, 100, 100); }));
        EXPECT_FALSE(inserita);
        EXPECT_TRUE(d.UltimoErrore().contains(f.causa)) << d.UltimoErrore().toStdString();
    }
}

// A part stored twice would be read into the same text and shown and printed
// twice: the first copy is kept, the second left out, and the user is told
// which part; saved again, the document holds each part once.
TEST_F(DocumentoOstile, UnaParteScrittaDueVolteLettaUnaVoltaConAvviso)
{
    DocumentoTestoRicco completo;
    completo.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
    completo.SetHeaderFooterSelect(Parte::Intestazione);
    completo.SetSelectionText(QStringLiteral("Intestazione"));
    completo.SetHeaderFooterSelect(Parte::PiePagina);
    completo.SetSelectionText(QStringLiteral("Piede"));
    completo.SetHeaderFooterSelect(Parte::Principale);
    completo.SetSelectionText(QStringLiteral("Testo principale"));
    QByteArray buono;
    ASSERT_TRUE(completo.SaveToBytes(buono, FormatoTesto::NativoSalva));

    // The element of one part, as the writer wrote it.
    const auto parte = [&](int numero) {
        const QByteArray inizio = "<parte numero=\"" + QByteArray::number(numero) + "\"";
        const qsizetype da = buono.indexOf(inizio);
        const qsizetype a = buono.indexOf("</parte>", da) + qstrlen("</parte>");
        EXPECT_GE(da, 0);
        return buono.mid(da, a - da);
    };
    const QByteArray parti = buono.mid(buono.indexOf("<parti>"),
                                       buono.indexOf("</parti>") + qstrlen("</parti>") - buono.indexOf("<parti>"));
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        QStringList nominate;
    };
    const Caso casi[] = {
        {"testo principale", QByteArray(buono).replace(parte(Parte::Principale), QByteArray(parte(Parte::Principale) + parte(Parte::Principale))), {"il testo principale"}},
        {"intestazione", QByteArray(buono).replace(parte(Parte::Intestazione), QByteArray(parte(Parte::Intestazione) + parte(Parte::Intestazione))), {"l'intestazione"}},
        // The second copy differs: still the first one is the one read.
        {"piè di pagina", QByteArray(buono).replace(parte(Parte::PiePagina), QByteArray(parte(Parte::PiePagina) + QByteArray(parte(Parte::PiePagina)).replace("Piede", "Altro"))),
         {"il piè di pagina"}},
        {"tutte le parti", QByteArray(buono).replace(parti, QByteArray(parti + parti)),
         {"il testo principale", "l'intestazione", "il piè di pagina"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.LoadFromBytes(c.byte, FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        EXPECT_EQ(d.DocumentoParte(Parte::Principale)->toPlainText(), QStringLiteral("Testo principale"));
        EXPECT_EQ(d.DocumentoParte(Parte::Intestazione)->toPlainText(), QStringLiteral("Intestazione"));
        EXPECT_EQ(d.DocumentoParte(Parte::PiePagina)->toPlainText(), QStringLiteral("Piede"));
        const QStringList avvisi = d.AvvisiCaricamento();
        ASSERT_EQ(avvisi.size(), c.nominate.size()) << avvisi.join(u'\n').toStdString();
        for (int i = 0; i < avvisi.size(); ++i)
            EXPECT_EQ(avvisi[i], QStringLiteral("Il documento contiene due volte %1: è stata letta solo la prima copia, "
                                                "la seconda è stata ignorata. Salvando il documento resterà una copia "
                                                "sola.")
                                     .arg(c.nominate[i]));
        QByteArray salvato;
        ASSERT_TRUE(d.SaveToBytes(salvato, FormatoTesto::NativoSalva));
        EXPECT_EQ(salvato, buono);
    }
}

// Links that lead round in a loop are told as such, as the project's own
// message does, not as a lack of permissions.
TEST_F(DocumentoOstile, CollegamentiInCicloDettiComeTali)
{
    const QString a = dir.filePath(QStringLiteral("a.txw"));
    const QString b = dir.filePath(QStringLiteral("b.txw"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    DocumentoTestoRicco d;
    Riempi(d);
    EXPECT_FALSE(d.Load(a, FormatoTesto::NativoCarica));
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("i suoi collegamenti simbolici rimandano l'uno all'altro "
                                                         "senza fine")))
        << d.UltimoErrore().toStdString();
    EXPECT_FALSE(d.UltimoErrore().contains(QStringLiteral("permesso negato"))) << d.UltimoErrore().toStdString();
    ComePrima(d);
}

// What a document holds that the program reads but cannot use is named when
// it is read: a section of a later version (skipped, so gone at the next
// save), a picture Qt cannot decode (too large for the decoder's memory
// limit, or damaged), kept but shown and printed as a blank.
TEST_F(DocumentoOstile, SezioniIgnoteEImmaginiNonMostrabiliNominate)
{
    DocumentoTestoRicco base;
    base.SetSelectionText(QStringLiteral("Testo principale"));
    QByteArray buono;
    ASSERT_TRUE(base.SaveToBytes(buono, FormatoTesto::NativoSalva));
    // A PNG whose header says 60000 × 60000 pixels: far over what Qt decodes.
    const QByteArray enorme = "iVBORw0KGgoAAAANSUhEUgAA6mAAAOpgCAAAAACluSqeAAAAC0lEQVR4nGNggAEAAAoAAX+AdF4AAAAASUVORK5CYII=";
    const auto conImmagine = [&](const QByteArray& base64) {
        const QByteArray immagini = "<immagini><immagine nome=\"brx-img:7\">" + base64 + "</immagine></immagini><parti>";
        return QByteArray(buono).replace(QByteArrayLiteral("<parti>"), immagini);
    };
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        const char* avviso;   // "" for none
    };
    const Caso casi[] = {
        {"sezione sconosciuta", QByteArray(buono).replace("<parti>", "<filigrana colore=\"rosso\"/><parti>"),
         "la sezione \"filigrana\""},
        {"immagine troppo grande", conImmagine(enorme), "L'immagine \"brx-img:7\" non può essere mostrata"},
        {"immagine danneggiata", conImmagine(QByteArray("non sono un'immagine").toBase64()),
         "L'immagine \"brx-img:7\" non può essere mostrata"},
        {"documento com'è scritto", buono, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.LoadFromBytes(c.byte, FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        EXPECT_EQ(d.DocumentoParte(Parte::Principale)->toPlainText(), QStringLiteral("Testo principale"));
        const QString avvisi = d.AvvisiCaricamento().join(u'\n');
        if (*c.avviso)
            EXPECT_TRUE(avvisi.contains(QString::fromUtf8(c.avviso))) << avvisi.toStdString();
        else
            EXPECT_TRUE(avvisi.isEmpty()) << avvisi.toStdString();
    }
}

// A list of models reads each model's header from the file itself: what it
// gets from the first bytes of the file is what the bytes alone give, and it
// stops at the header, however large the rest (a model of many megabytes,
// a file of zeros larger than any document).
TEST_F(DocumentoOstile, IntestazioneLettaDaiPrimiByteDelFile)
{
    DocumentoTestoRicco d;
    d.SetProperty(ProprietaIntestazioneModello, QStringLiteral("Prova?vlx?1.01?vlx?EDIFICIO"));
    d.SetSelectionText(QString(4 << 20, u'x'));
    QByteArray byte;
    ASSERT_TRUE(d.SaveToBytes(byte, FormatoTesto::NativoSalva));
    const QString modello = Scrivi(QStringLiteral("grande.txw"), byte);
    const QString zeri = dir.filePath(QStringLiteral("zeri.txw"));
    {
        QFile f(zeri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MassimaDimensioneFileTesto + 1));
    }
    const qsizetype fineIntestazione = byte.indexOf("EDIFICIO") + 8;
    ASSERT_GT(fineIntestazione, 8);
    struct Caso
    {
        QString file;
        qint64 limite;
    };
    const Caso casi[] = {
        {modello, 20},
        {modello, fineIntestazione},
        {modello, fineIntestazione + 40},
        {modello, byte.size()},
        {modello, MassimaDimensioneFileTesto},
        {zeri, MassimaDimensioneFileTesto},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1, %2 byte").arg(QFileInfo(c.file).fileName()).arg(c.limite).toStdString());
        QFile f(c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString dalFile = QStringLiteral("prima"), daiByte = QStringLiteral("prima");
        const bool lettoDalFile = LeggiProprietaTxw(f, c.limite, ProprietaIntestazioneModello, dalFile);
        EXPECT_LT(f.pos(), 1 << 20) << "read past the header";
        const QByteArray primi = c.file == zeri ? QByteArray(1 << 20, '\0') : byte.left(c.limite);
        EXPECT_EQ(lettoDalFile, LeggiProprietaTxw(primi, ProprietaIntestazioneModello, daiByte));
        EXPECT_EQ(dalFile, daiByte);
    }
}
