// Every kind of file the program writes and reads again, through the one
// writer: a save killed before any step leaves the next read the old content
// or the new, or a read that names the torn file and the complete copy beside
// it and offers it, as it offers a newer copy beside the old file (the
// settings take it by themselves); and no file read as XML is taken whole
// with anything after its root element.
#include "supporto_report.h"

#include "app/avvio.h"
#include "app/contesto_applicazione.h"
#include "app/controllo_archivi.h"
#include "app/impostazioni_utente.h"
#include "app/messaggi.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "tests/salvataggio_ucciso.h"
#include "xml/file_atomico.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace brx::report;
using salvataggio_ucciso::Fine;
using salvataggio_ucciso::Passo;
using salvataggio_ucciso::ScriviEUccidi;

QByteArray LeggiByte(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ScriviByte(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(byte) == byte.size();
}

// Questions answered as the user would: yes or no, each one kept.
class Dialoghi : public InterfacciaDialoghi
{
public:
    bool accetta = false;
    QList<RichiestaDialogo> richieste;
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        richieste << r;
        return accetta ? r.idOk : qint16(ModuloC::IdAnnulla);
    }
};

// What a read of the program got.
struct Letto
{
    bool letto = false;
    int quanti = -1;         // the size of what was read, telling old from new
    QStringList detto;       // messages and questions, with the reader's own refusal
    QStringList domande;     // the questions asked, with their OK button
};

// A file kind: its name in a folder, the bytes of one holding `quanti` units
// as the program's own writer makes them, and the program's read of it.
struct TipoFile
{
    QString nome;
    QString file;
    bool xml = true;          // read as XML (the settings are INI text)
    bool offreCopia = true;   // the reader has a window to ask from
    std::function<QByteArray(const QString& cartella, int quanti)> contenuto;
    std::function<Letto(const QString& cartella, bool accetta)> leggi;
};

// A context on a folder of its own, messages and questions kept.
struct Contesto
{
    RegistroMessaggi messaggi;
    Dialoghi dialoghi;
    std::unique_ptr<ContestoApplicazione> c;
    explicit Contesto(const QString& cartella, const QString& impostazioni = QString())
    {
        c = std::make_unique<ContestoApplicazione>(
            impostazioni.isEmpty() ? cartella + QStringLiteral("/.prova.ini") : impostazioni);
        c->ImpostaSinkMessaggi(&messaggi);
        c->Dialoghi = &dialoghi;
        c->CartellaTabelleUtente = cartella;
        c->CartellaModelliPersonalizzati = cartella;
    }
    void Riporta(Letto& l) const
    {
        l.detto << messaggi.Testi();
        for (const RichiestaDialogo& r : dialoghi.richieste) {
            l.detto << r.testo;
            l.domande << r.testoOk;
        }
    }
};

QString Testo(int quanti)
{
    return QString(quanti, u'x');
}

// The registry of the program's files written through the one writer and
// read again: the settings, every archive of the user, a print document, a
// model.
std::vector<TipoFile> FileDelProgramma()
{
    std::vector<TipoFile> tipi;
    tipi.push_back(TipoFile{
        QStringLiteral("impostazioni"), QStringLiteral("prova.ini"), false, false,
        [](const QString& cartella, int quanti) {
            const QString f = cartella + QStringLiteral("/.bozza.ini");
            QFile::remove(f);
            ImpostazioniUtente i(f);
            i.setValue(QStringLiteral("Prova/Valore"), Testo(quanti));
            EXPECT_TRUE(i.sync());
            const QByteArray byte = LeggiByte(f);
            QFile::remove(f);
            return byte;
        },
        [](const QString& cartella, bool accetta) {
            Contesto c(cartella, cartella + QStringLiteral("/prova.ini"));
            c.dialoghi.accetta = accetta;
            Letto l;
            l.letto = true;
            l.quanti = c.c->Impostazioni().value(QStringLiteral("Prova/Valore")).toString().size();
            c.Riporta(l);
            return l;
        }});
    for (const ArchivioUtente archivio : ArchiviUtente) {
        const QString radice = mArchivi::RadiceArchivio(archivio).isEmpty() ? QStringLiteral("Opzioni")
                                                                            : mArchivi::RadiceArchivio(archivio);
        const QTemporaryDir altrove;
        const QString nomeFile = QFileInfo(Contesto(altrove.path()).c->PercorsoArchivio(archivio)).fileName();
        tipi.push_back(TipoFile{
            QStringLiteral("archivio %1").arg(radice), nomeFile, true, true,
            [archivio, radice](const QString& cartella, int quanti) {
                QTemporaryDir bozza;
                Contesto c(bozza.path());
                XmlNode& d = c.c->DocumentoArchivio(archivio);
                d.Clear();
                d.SetTag(radice);
                d.NewChild(QStringLiteral("Nota"), Testo(quanti));
                EXPECT_TRUE(c.c->SalvaArchivioUtente(archivio)) << c.messaggi.Testi().join(u'\n').toStdString();
                Q_UNUSED(cartella);
                return LeggiByte(c.c->PercorsoArchivio(archivio));
            },
            [archivio, radice](const QString& cartella, bool accetta) {
                Contesto c(cartella);
                c.dialoghi.accetta = accetta;
                c.c->DocumentoArchivio(archivio).SetTag(radice);
                // As the start-up reads it: before the window, which then
                // offers the copies the reading could only name.
                c.c->Dialoghi = nullptr;
                ModuloC::CaricaArchivioUtente(*c.c, archivio);
                c.c->Dialoghi = &c.dialoghi;
                ModuloC::OffriCopieArchivi(*c.c);
                Letto l;
                l.letto = !c.c->ArchivioNonCaricato(archivio);
                if (l.letto)
                    l.quanti = c.c->DocumentoArchivio(archivio).GetChildContent(QStringLiteral("Nota")).size();
                c.Riporta(l);
                return l;
            }});
    }
    tipi.push_back(TipoFile{
        QStringLiteral("documento di stampa"), QStringLiteral("Relazione.txw"), true, false,
        [](const QString& cartella, int quanti) {
            const QString f = cartella + QStringLiteral("/.bozza.txw");
            DocumentoTestoRicco d;
            d.SetSelectionText(Testo(quanti));
            EXPECT_TRUE(d.Save(f, FormatoTesto::NativoSalva)) << d.UltimoErrore().toStdString();
            const QByteArray byte = LeggiByte(f);
            QFile::remove(f);
            return byte;
        },
        [](const QString& cartella, bool) {
            DocumentoTestoRicco d;
            Letto l;
            l.letto = d.Load(cartella + QStringLiteral("/Relazione.txw"), FormatoTesto::NativoCarica);
            if (l.letto)
                l.quanti = int(d.Text().count(u'x'));
            else
                l.detto << d.UltimoErrore();
            return l;
        }});
    tipi.push_back(TipoFile{
        QStringLiteral("modello"), QStringLiteral("Mio modello.txw"), true, true,
        [](const QString& cartella, int quanti) {
            QTemporaryDir bozza;
            Contesto c(bozza.path());
            DocumentoTestoRicco d, a1, a2;
            PannelloStampeInMemoria pannello;
            pannello.origine = &d;
            pannello.appoggio = &a1;
            pannello.appoggio2 = &a2;
            mStampePersonalizzate stampe(*c.c, pannello);
            d.SetSelectionText(Testo(quanti));
            EXPECT_TRUE(stampe.SalvaModelloPersonalizzato(d, QStringLiteral("Mio modello"), false, false))
                << c.messaggi.Testi().join(u'\n').toStdString();
            Q_UNUSED(cartella);
            return LeggiByte(bozza.filePath(QStringLiteral("Mio modello.txw")));
        },
        [](const QString& cartella, bool accetta) {
            Contesto c(cartella);
            c.dialoghi.accetta = accetta;
            DocumentoTestoRicco d, a1, a2;
            PannelloStampeInMemoria pannello;
            pannello.origine = &d;
            pannello.appoggio = &a1;
            pannello.appoggio2 = &a2;
            mStampePersonalizzate stampe(*c.c, pannello);
            // As the print pane loads it: a model not read is told in the pane.
            stampe.CaricaModello(d, cartella, QStringLiteral("Mio modello"));
            Letto l;
            l.letto = c.messaggi.Testi(TipoMessaggio::Errore).isEmpty();
            if (l.letto)
                l.quanti = int(d.Text().count(u'x'));
            c.Riporta(l);
            return l;
        }});
    return tipi;
}

bool Contiene(const QStringList& testi, const QString& parte)
{
    for (const QString& t : testi)
        if (t.contains(parte))
            return true;
    return false;
}

class FileScritti : public ::testing::Test
{
protected:
    void SetUp() override { report_test::Applicazione(); }
};

// Each kind of file saved over a smaller one and over a larger one, with one
// name (renamed into place) and with two (written in place), killed before
// each step of the save (each block written in place is one). After each
// kill the next read gets the old content or the new; else the complete copy
// is there, survives any clean-up, and the read names both and offers it:
// declined, nothing changes; accepted, the new content is read and the file
// holds it again. A model or an archive read whole, old beside the newer
// copy, offers it the same way ("una copia completa più recente"). The
// settings take the copy by themselves, saying so once.
TEST_F(FileScritti, UnSalvataggioInterrottoLasciaIlVecchioIlNuovoOOffreLaCopiaCompleta)
{
    constexpr int kPiccolo = 2000, kGrande = 150000; // the large one over two blocks written in place
    for (const TipoFile& tipo : FileDelProgramma()) {
        SCOPED_TRACE(tipo.nome.toStdString());
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const QString cartella = base.path();
        const QString p = cartella + u'/' + tipo.file;
        const QString secondo = cartella + QStringLiteral("/secondo nome");
        for (const auto& [daQuanti, aQuanti] : {std::pair{kPiccolo, kGrande}, std::pair{kGrande, kPiccolo}}) {
            const QByteArray vecchio = tipo.contenuto(cartella, daQuanti);
            const QByteArray nuovo = tipo.contenuto(cartella, aQuanti);
            ASSERT_FALSE(vecchio.isEmpty());
            ASSERT_FALSE(nuovo.isEmpty());
            for (const bool dueNomi : {false, true}) {
                SCOPED_TRACE(dueNomi ? "due nomi" : "un nome");
                SCOPED_TRACE(daQuanti < aQuanti ? "grande su piccolo" : "piccolo su grande");
                std::set<Passo> visti;
                int rotti = 0, offerteRecenti = 0;
                // The copy offered and accepted: the new content is read, and
                // the file holds it again.
                const auto accettata = [&, aQuanti = aQuanti] {
                    const Letto si = tipo.leggi(cartella, true);
                    EXPECT_TRUE(si.letto) << si.detto.join(u'\n').toStdString();
                    EXPECT_EQ(si.quanti, aQuanti);
                    EXPECT_EQ(LeggiByte(p), nuovo);
                    if (dueNomi)
                        EXPECT_EQ(LeggiByte(secondo), nuovo) << "both names are the same file";
                    EXPECT_TRUE(mFileAtomico::CopieComplete(p).isEmpty());
                };
                for (int k = 1;; ++k) {
                    SCOPED_TRACE(k);
                    for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System))
                        QFile::remove(cartella + u'/' + f);
                    ASSERT_TRUE(ScriviByte(p, vecchio));
                    // Saved long ago: the copy a killed save leaves is newer.
                    const timespec ieri{::time(nullptr) - 86400, 0};
                    const timespec tempi[2] = {ieri, ieri};
                    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), tempi, 0), 0);
                    if (dueNomi)
                        ASSERT_EQ(::link(QFile::encodeName(p).constData(), QFile::encodeName(secondo).constData()), 0);
                    const Fine fine = ScriviEUccidi(p, nuovo, k);
                    if (!fine.ucciso) {
                        ASSERT_TRUE(fine.riuscito);
                        EXPECT_EQ(LeggiByte(p), nuovo);
                        EXPECT_EQ(tipo.leggi(cartella, false).quanti, aQuanti);
                        break;
                    }
                    visti.insert(fine.passo);
                    const QByteArray ora = LeggiByte(p);
                    // The new content whole beside a file that does not hold it.
                    const bool copiaNuova = !mFileAtomico::CopiaDaRecuperare(p).isEmpty();
                    if (ora == vecchio || ora == nuovo) {
                        // Whole: read as it is, or (the settings) as the copy beside it.
                        const Letto l = tipo.leggi(cartella, false);
                        EXPECT_TRUE(l.letto) << l.detto.join(u'\n').toStdString();
                        EXPECT_EQ(l.quanti, ora == nuovo || (copiaNuova && !tipo.xml) ? aQuanti : daQuanti);
                        if (!copiaNuova || !tipo.xml || !tipo.offreCopia) {
                            EXPECT_TRUE(l.domande.isEmpty());
                            continue;
                        }
                        // The old file whole and the newer copy beside it,
                        // offered: declined, the file and the copy stay.
                        const QString copia = mFileAtomico::CopiaDaRecuperare(p);
                        EXPECT_EQ(ora, vecchio);
                        EXPECT_EQ(l.domande, QStringList{QStringLiteral("Apri la copia completa")});
                        EXPECT_TRUE(Contiene(l.detto, QStringLiteral("una copia completa più recente, salvata il ")))
                            << l.detto.join(u'\n').toStdString();
                        EXPECT_EQ(LeggiByte(p), vecchio);
                        EXPECT_TRUE(QFileInfo::exists(copia));
                        accettata();
                        ++offerteRecenti;
                        continue;
                    }
                    ++rotti;
                    const QStringList copie = mFileAtomico::CopieComplete(p);
                    ASSERT_EQ(copie.size(), 1);
                    EXPECT_EQ(LeggiByte(copie.first()), nuovo);
                    EXPECT_EQ(mFileAtomico::RimuoviTemporaneiOrfani(p, QDateTime::currentDateTime().addDays(1)), 0);
                    const QString nomeFile = QFileInfo(p).fileName(), nomeCopia = QDir::toNativeSeparators(copie.first());
                    if (!tipo.xml) {
                        // Taken by itself, said once, and the file whole again.
                        const Letto l = tipo.leggi(cartella, false);
                        EXPECT_EQ(l.quanti, aQuanti);
                        EXPECT_TRUE(Contiene(l.detto, nomeCopia)) << l.detto.join(u'\n').toStdString();
                        EXPECT_EQ(LeggiByte(p), nuovo);
                        EXPECT_TRUE(mFileAtomico::CopieComplete(p).isEmpty());
                        const Letto ancora = tipo.leggi(cartella, false);
                        EXPECT_EQ(ancora.quanti, aQuanti);
                        EXPECT_TRUE(ancora.detto.isEmpty()) << ancora.detto.join(u'\n').toStdString();
                        continue;
                    }
                    // Declined: nothing read, both named, nothing changed.
                    const Letto no = tipo.leggi(cartella, false);
                    EXPECT_FALSE(no.letto);
                    EXPECT_TRUE(Contiene(no.detto, nomeFile)) << no.detto.join(u'\n').toStdString();
                    EXPECT_TRUE(Contiene(no.detto, nomeCopia)) << no.detto.join(u'\n').toStdString();
                    EXPECT_EQ(LeggiByte(p), ora);
                    EXPECT_TRUE(QFileInfo::exists(copie.first()));
                    if (!tipo.offreCopia)
                        continue;
                    EXPECT_EQ(no.domande, QStringList{QStringLiteral("Apri la copia completa")});
                    accettata();
                }
                const std::set<Passo> attesi =
                    dueNomi ? std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                              Passo::RinominaCompleto, Passo::SincroniaCartella,
                                              Passo::ScritturaSulPosto, Passo::Troncamento, Passo::SincroniaSulPosto,
                                              Passo::RimozioneCompleto, Passo::Fine}
                            : std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                              Passo::Rinomina, Passo::Fine};
                EXPECT_EQ(visti, attesi);
                // Written in place, some kill left the file torn, and some
                // the old file beside the newer copy.
                EXPECT_EQ(rotti > 0, dueNomi);
                EXPECT_EQ(offerteRecenti > 0, dueNomi && tipo.xml && tipo.offreCopia);
            }
        }
    }
}

// A file read as XML with anything after its root element (what a save
// written in place over a longer file and stopped before the cut leaves) is
// refused with the place, as any other damage, by every reader.
TEST_F(FileScritti, NienteDopoLElementoRadice)
{
    const char* code[] = {"<altro/>", "testo", "</Nota>", "xw>\n", "<!-- nota --><x>"};
    for (const TipoFile& tipo : FileDelProgramma()) {
        if (!tipo.xml)
            continue;
        SCOPED_TRACE(tipo.nome.toStdString());
        QTemporaryDir cartella;
        const QByteArray intero = tipo.contenuto(cartella.path(), 10);
        const QString p = cartella.filePath(tipo.file);
        ASSERT_TRUE(ScriviByte(p, intero));
        ASSERT_TRUE(tipo.leggi(cartella.path(), false).letto);
        // Blanks, comments and processing instructions after the root are
        // what XML allows there: no damage, for every reader alike.
        for (const char* ammessa : {"\n  <!-- fine -->\n", "\n<?elabora dopo la radice?>\n",
                                    "<!-- a --><?b c?>\n<!-- d -->"}) {
            SCOPED_TRACE(ammessa);
            ASSERT_TRUE(ScriviByte(p, intero + ammessa));
            EXPECT_TRUE(tipo.leggi(cartella.path(), false).letto);
        }
        for (const char* coda : code) {
            SCOPED_TRACE(coda);
            ASSERT_TRUE(ScriviByte(p, intero + coda));
            const Letto l = tipo.leggi(cartella.path(), false);
            EXPECT_FALSE(l.letto);
            EXPECT_TRUE(Contiene(l.detto, QStringLiteral("riga"))) << l.detto.join(u'\n').toStdString();
            EXPECT_TRUE(Contiene(l.detto, QStringLiteral("colonna"))) << l.detto.join(u'\n').toStdString();
            // A sentence goes on in lower case after a colon.
            static const QRegularExpression maiuscola(QStringLiteral(": \\p{Lu}"));
            for (const QString& t : l.detto)
                EXPECT_FALSE(maiuscola.match(t).hasMatch()) << t.toStdString();
            EXPECT_EQ(LeggiByte(p), intero + coda);
        }
    }
}

} // namespace
