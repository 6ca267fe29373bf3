// The converter's window, offscreen: dialogs are replaced by answers.
#include "supporto_converter.h"

#include "converter/ui/frm_conversione_cened.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using converter_test::Applicazione;
using converter_test::Fixture;

namespace {

QStringList Righe(const frmConversioneCened& w)
{
    QStringList righe;
    for (int i = 0; i < w.ReportControl->count(); ++i)
        righe << w.ReportControl->item(i)->text();
    return righe;
}

} // namespace

TEST(Finestra, AspettoEProgettoDallaRigaDiComando)
{
    Applicazione();
    // The main program passes the path as it is; an old launcher in quotes.
    frmConversioneCened w(QStringLiteral("\"C:\\Progetti\\casa.xml\""));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Conversione per il software CENED"));
    EXPECT_EQ(w.minimumSize(), QSize(800, 330));
    EXPECT_EQ(w.PercorsoFile, QStringLiteral("C:\\Progetti\\casa.xml"));
    EXPECT_EQ(w.NomeFile, QStringLiteral("casa"));
    EXPECT_EQ(w.NomeProposto(), QStringLiteral("casa_cened"));
    EXPECT_FALSE(w.btnApri->isEnabled());
    EXPECT_EQ(w.btnApri->text(), QStringLiteral("Seleziona progetto BRX4700"));
    EXPECT_EQ(w.btnSalva->text(), QStringLiteral("Salva progetto compatibile con CENED+"));
    EXPECT_EQ(w.btnGuida->text(), QStringLiteral("Guida"));
    // The file does not exist here: refused with the load message, no save.
    EXPECT_FALSE(w.btnSalva->isEnabled());
    ASSERT_EQ(Righe(w).size(), 1);
    EXPECT_TRUE(Righe(w)[0].contains(QStringLiteral("non esiste")));

    frmConversioneCened v(QStringLiteral("C:\\Pro\"getti\\ca\"sa.xml"));
    EXPECT_EQ(v.PercorsoFile, QStringLiteral("C:\\Progetti\\casa.xml"));
}

TEST(Finestra, ConversioneAllAvvioESalvataggi)
{
    Applicazione();
    QTemporaryDir cartella;
    frmConversioneCened w(Fixture(QStringLiteral("subalterni.xml")));
    EXPECT_TRUE(w.btnSalva->isEnabled());
    EXPECT_EQ(Righe(w), QStringList{mConversione::AvvisoSuccesso});

    QStringList proposti;
    QString risposta;
    w.ChiediFileCened = [&](const QString& proposto) {
        proposti << QFileInfo(proposto).fileName();
        return risposta;
    };
    QStringList errori;
    w.MostraErrore = [&](const QString& testo) { errori << testo; };

    // Cancelled: nothing written, the project's path kept.
    w.btnSalva->click();
    EXPECT_EQ(w.PercorsoFile, Fixture(QStringLiteral("subalterni.xml")));

    risposta = cartella.filePath(QStringLiteral("subalterni_cened.xml"));
    w.btnSalva->click();
    EXPECT_TRUE(QFileInfo::exists(risposta));
    EXPECT_EQ(w.PercorsoFile, risposta);
    // The second save proposes the name of the file just written.
    risposta = cartella.filePath(QStringLiteral("manca/altro.xml"));
    w.btnSalva->click();
    EXPECT_EQ(proposti, (QStringList{"subalterni_cened.xml", "subalterni_cened.xml", "subalterni_cened_cened.xml"}));
    // A failed write is told, in the list and to the user.
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("Impossibile salvare il file"))) << qPrintable(errori[0]);
    EXPECT_EQ(Righe(w).last(), errori[0]);
    EXPECT_EQ(w.PercorsoFile, cartella.filePath(QStringLiteral("subalterni_cened.xml")));
}

// The window refuses to save the document over the project it was made
// from (even through a link) or over a folder, tells why, and leaves the
// project as it was, without first asking whether to replace it; saving
// again over its own output asks, and writes only on yes.
TEST(Finestra, SalvataggioSulProgettoRifiutato)
{
    Applicazione();
    QTemporaryDir cartella;
    const QString progetto = cartella.filePath(QStringLiteral("subalterni.xml"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("subalterni.xml")), progetto));
    QFile::setPermissions(progetto, QFile::ReadOwner | QFile::WriteOwner);
    const QString collegamento = cartella.filePath(QStringLiteral("collegamento.xml"));
    ASSERT_TRUE(QFile::link(progetto, collegamento));
    QFile f(progetto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prima = f.readAll();
    f.close();

    frmConversioneCened w(progetto);
    ASSERT_TRUE(w.btnSalva->isEnabled());
    QString risposta;
    w.ChiediFileCened = [&](const QString&) { return risposta; };
    QStringList errori;
    w.MostraErrore = [&](const QString& testo) { errori << testo; };
    QStringList domande;
    bool sostituisci = false;
    w.ConfermaSostituzione = [&](const QString& percorso) {
        domande << percorso;
        return sostituisci;
    };
    const QString cartellaXml = cartella.filePath(QStringLiteral("cartella.xml"));
    ASSERT_TRUE(QDir().mkpath(cartellaXml));
    for (const QString& r : {progetto, collegamento, cartellaXml}) {
        risposta = r;
        w.btnSalva->click();
    }
    EXPECT_TRUE(domande.isEmpty()) << qPrintable(domande.join(u','));
    ASSERT_EQ(errori.size(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(errori[i].contains(QStringLiteral("è il progetto da convertire"))) << qPrintable(errori[i]);
    EXPECT_TRUE(errori[2].contains(QStringLiteral("esiste già una cartella con questo nome"))) << qPrintable(errori[2]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), prima);
    f.close();
    EXPECT_EQ(w.PercorsoFile, progetto);

    // A new file is written without a question; an existing one only after yes.
    risposta = cartella.filePath(QStringLiteral("uscita.xml"));
    w.btnSalva->click();
    EXPECT_TRUE(domande.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(risposta));
    {
        QFile uscita(risposta);
        ASSERT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Truncate));
        uscita.write("vecchio");
    }
    w.btnSalva->click();
    EXPECT_EQ(domande, QStringList{risposta});
    EXPECT_EQ(converter_test::LeggiTesto(risposta), QStringLiteral("vecchio"));
    sostituisci = true;
    w.btnSalva->click();
    EXPECT_EQ(domande.size(), 2);
    EXPECT_TRUE(converter_test::LeggiTesto(risposta).startsWith(QStringLiteral("<?xml")));
    EXPECT_EQ(errori.size(), 3);
}

// A project changed after its last calculation: the window lists why and
// offers no save.
TEST(Finestra, RisultatiVecchiSenzaSalvataggio)
{
    Applicazione();
    QTemporaryDir cartella;
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(Fixture(QStringLiteral("capacita.xml"))));
    const XmlNode zona = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild();
    zona.AddOrUpdateAttribute(QStringLiteral("id"), QStringLiteral("Rinominata"));
    const QString percorso = cartella.filePath(QStringLiteral("progetto.xml"));
    ASSERT_TRUE(progetto.SaveXml(percorso));
    frmConversioneCened w(percorso);
    EXPECT_FALSE(w.btnSalva->isEnabled());
    ASSERT_EQ(Righe(w).size(), 1);
    EXPECT_TRUE(Righe(w)[0].contains(QStringLiteral("modificato dopo l'ultimo calcolo"))) << qPrintable(Righe(w)[0]);
    EXPECT_TRUE(Righe(w)[0].contains(QStringLiteral("Eseguire il calcolo (F9)")));
}

TEST(Finestra, SceltaDelProgettoSenzaArgomento)
{
    Applicazione();
    frmConversioneCened w;
    EXPECT_TRUE(w.btnApri->isEnabled());
    EXPECT_FALSE(w.btnSalva->isEnabled());
    EXPECT_EQ(w.ReportControl->count(), 0);
    EXPECT_EQ(w.ReportControl->TestoSegnaposto(), QStringLiteral("Nessun avviso da visualizzare."));

    QString scelta;
    w.ChiediProgetto = [&] { return scelta; };
    w.btnApri->click();  // cancelled
    EXPECT_EQ(w.ReportControl->count(), 0);
    EXPECT_TRUE(w.PercorsoFile.isEmpty());

    scelta = Fixture(QStringLiteral("capacita.xml"));
    w.btnApri->click();
    EXPECT_TRUE(w.btnSalva->isEnabled());
    EXPECT_EQ(Righe(w), QStringList{mConversione::AvvisoSuccesso});

    // A refused project clears the list and disables the save.
    scelta = Fixture(QStringLiteral("nazionale.xml"));
    w.btnApri->click();
    EXPECT_FALSE(w.btnSalva->isEnabled());
    EXPECT_EQ(Righe(w), QStringList{mConversione::AvvisoProceduraNonCened});
}

TEST(Finestra, GuidaApertaSoloQuandoEsiste)
{
    Applicazione();
    frmConversioneCened w;
    QStringList aperti;
    w.ApriDocumento = [&](const QString& percorso) { aperti << percorso; return true; };
    w.btnGuida->click();
    // From a build tree the guide is the one of the source tree's data.
    const QString guida = frmConversioneCened::PercorsoGuida();
    ASSERT_FALSE(guida.isEmpty());
    EXPECT_TRUE(guida.endsWith(QStringLiteral("db/Conversione_CENED.pdf")));
    EXPECT_EQ(aperti, QStringList{guida});
    QFile pdf(guida);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

// A guide that cannot be found or opened is said, never a silent button.
TEST(Finestra, GuidaMancanteONonApribileDetta)
{
    Applicazione();
    struct Caso {
        const char* nome;
        QString percorso;   // what the search finds
        bool apre;          // the system opens it
        const char* avviso; // "" when nothing is said
    };
    const Caso casi[] = {
        {"trovata e aperta", QStringLiteral("/opt/guida/db/Conversione_CENED.pdf"), true, ""},
        {"non installata", QString(), true, "La guida della conversione non è installata"},
        {"nessun lettore PDF", QStringLiteral("/opt/guida/db/Conversione_CENED.pdf"), false,
         "Impossibile aprire la guida"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        frmConversioneCened w;
        QStringList aperti, errori;
        w.CercaGuida = [&k] { return k.percorso; };
        w.ApriDocumento = [&](const QString& percorso) {
            aperti << percorso;
            return k.apre;
        };
        w.MostraErrore = [&](const QString& testo) { errori << testo; };
        w.btnGuida->click();
        EXPECT_EQ(aperti, k.percorso.isEmpty() ? QStringList() : QStringList{k.percorso});
        if (*k.avviso == 0) {
            EXPECT_TRUE(errori.isEmpty());
            EXPECT_EQ(Righe(w), QStringList());
            continue;
        }
        ASSERT_EQ(errori.size(), 1);
        EXPECT_TRUE(errori[0].startsWith(QString::fromUtf8(k.avviso))) << errori[0].toStdString();
        EXPECT_EQ(Righe(w), errori) << "also in the window's list";
    }
}

// The file dialogs and their buttons speak Italian, as the main program's.
TEST(Finestra, TestiDiQtInItaliano)
{
    QApplication& app = Applicazione();
    ASSERT_TRUE(CaricaTraduzioniQtConvertitore(app)) << "Qt's Italian translations are not installed";
    EXPECT_TRUE(CaricaTraduzioniQtConvertitore(app)); // once only
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Salva"));
}
