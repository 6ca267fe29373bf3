// A save killed at any step of its way to the disk: the project file is then
// the old one, the new one, or opening it offers the complete new copy the
// save left beside it, and no clean-up takes that copy away.
#include "test_progetto_supporto.h"

#include "tests/salvataggio_ucciso.h"
#include "xml/file_atomico.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <set>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using salvataggio_ucciso::Fine;
using salvataggio_ucciso::Passo;
using salvataggio_ucciso::ScriviEUccidi;

constexpr uid_t kNessuno = 65534;
constexpr gid_t kNessunGruppo = 65534;

// The bytes of a saved project with `elementi` opaque elements.
QByteArray ProgettoConElementi(Ambiente& a, int elementi)
{
    std::vector<DatiOpaco> opachi;
    for (int i = 0; i < elementi; ++i)
        opachi.push_back(Opaco(QStringLiteral("Parete %1").arg(i + 1), 10.0f + float(i)));
    a.p().Zona.InvolucroOpaco.Elementi = opachi;
    const QString scratch = a.Percorso(QStringLiteral("scratch.xml"));
    EXPECT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), scratch));
    const QByteArray byte = LeggiByte(scratch);
    mFileOp::NuovoProgetto(a.p());
    QFile::remove(scratch);
    return byte;
}

const char* NomePasso(Passo p)
{
    switch (p) {
    case Passo::Scrittura: return "scrittura del temporaneo";
    case Passo::SincroniaProvvisorio: return "sync del temporaneo";
    case Passo::Attributi: return "attributi";
    case Passo::Rinomina: return "rinomina";
    case Passo::RinominaCompleto: return "rinomina in copia completa";
    case Passo::SincroniaCartella: return "sync della cartella";
    case Passo::ScritturaSulPosto: return "scrittura sul posto";
    case Passo::Troncamento: return "troncamento";
    case Passo::SincroniaSulPosto: return "sync sul posto";
    case Passo::RimozioneCompleto: return "rimozione della copia";
    case Passo::Fine: return "fine";
    }
    return "?";
}

// A project saved over one a third of its size, killed before each step the
// save takes (each block written in place is one), for a file with one name,
// with two, and another user's file saved by a member of its group. After
// each kill the file is old or new; when it is neither, the complete copy is
// there, survives the clean-up of the next save, and opening the file (the
// project open every window command goes through) offers it by name; the
// project opened from it is the new one, bound to the file, and saving it
// makes the file whole again.
TEST(SalvataggioInterrotto, AKilledSaveLeavesTheOldFileTheNewOneOrOffersTheCompleteCopy)
{
    Ambiente a;
    const QByteArray vecchio = ProgettoConElementi(a, 3);
    // Over three blocks of the copy in place, and longer than the old file.
    const QByteArray nuovo = ProgettoConElementi(a, 400);
    ASSERT_GT(nuovo.size(), 3 * 64 * 1024);
    ASSERT_GT(nuovo.size(), vecchio.size());

    const bool radice = ::geteuid() == 0;
    if (!radice)
        std::cerr << "[ SKIPPED  ] the file of another owner needs root: tried with one name and two\n";

    // Reachable by "nobody", who saves in the shared case.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString cartella = base.filePath(QStringLiteral("condivisa"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cartella).constData(), 0777), 0);

    struct Caso
    {
        const char* nome;
        bool secondoNome;
        bool altroProprietario; // root's file of group nogroup, saved by nobody of that group
        bool sulPosto;          // the save writes the file in place
    };
    const Caso casi[] = {
        {"un nome", false, false, false},
        {"due nomi", true, false, true},
        {"altro proprietario", false, true, true},
    };
    const uid_t io = ::geteuid();
    const gid_t mioGruppo = ::getegid();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.altroProprietario && !radice)
            continue;
        const QString p = cartella + QStringLiteral("/Casa.xml");
        const QString secondo = cartella + QStringLiteral("/Copia di Casa.xml");
        const uid_t salvatore = c.altroProprietario ? kNessuno : io;
        const gid_t gruppoSalvatore = c.altroProprietario ? kNessunGruppo : mioGruppo;

        std::set<Passo> visti;
        int rotti = 0;
        int recenti = 0; // the file old, the newer copy beside it
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            // The old file, as the user left it, and nothing beside it.
            for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System))
                QFile::remove(cartella + QLatin1Char('/') + f);
            ASSERT_TRUE(ScriviByte(p, vecchio));
            const QByteArray nomeFile = QFile::encodeName(p);
            if (c.altroProprietario) {
                ASSERT_EQ(::chown(nomeFile.constData(), 0, kNessunGruppo), 0);
                ASSERT_EQ(::chmod(nomeFile.constData(), 0664), 0);
            }
            if (c.secondoNome)
                ASSERT_EQ(::link(nomeFile.constData(), QFile::encodeName(secondo).constData()), 0);

            const Fine fine = ScriviEUccidi(p, nuovo, k, salvatore, gruppoSalvatore);
            if (!fine.ucciso) {
                // The save ran to its end: there are no more steps to stop it at.
                ASSERT_TRUE(fine.riuscito) << "the save failed, or the child could not become nobody";
                EXPECT_EQ(LeggiByte(p), nuovo);
                ASSERT_GT(k, 4);
                break;
            }
            SCOPED_TRACE(NomePasso(fine.passo));
            visti.insert(fine.passo);
            if (c.secondoNome)
                EXPECT_EQ(LeggiByte(secondo), LeggiByte(p)) << "both names are the same file";
            const QByteArray ora = LeggiByte(p);
            const QStringList copie = mFileAtomico::CopieComplete(p);
            if (ora == vecchio || ora == nuovo) {
                // Killed before the file was touched, the copy stays through the
                // clean-up of the next save's start; once the file held it, it goes.
                const bool piuRecente = ora == vecchio && !copie.isEmpty();
                if (!copie.isEmpty()) {
                    ASSERT_EQ(copie.size(), 1);
                    EXPECT_EQ(LeggiByte(copie.first()), nuovo);
                    EXPECT_EQ(mFileAtomico::RimuoviTemporaneiOrfani(p, QDateTime::currentDateTime().addDays(1)),
                              ora == nuovo ? 1 : 0);
                }
                // A whole file opens as it is, with no question, unless a newer
                // copy lies beside it: then the user is offered it. Declined, the
                // file opens and the copy is named.
                a.dialogo.Richieste.clear();
                a.dialogo.SempreOk = false;
                a.dialogo.Risposta = 0;
                a.messaggi.ClearReportlist();
                ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), p));
                ASSERT_EQ(a.dialogo.Richieste.size(), piuRecente ? 1 : 0);
                EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), ora == vecchio ? 3u : 400u);
                EXPECT_FALSE(a.p().ProgettoModificato);
                if (!piuRecente) {
                    mFileOp::NuovoProgetto(a.p());
                    continue;
                }
                const QString domanda = a.dialogo.Richieste.first().testo;
                EXPECT_TRUE(domanda.contains(QStringLiteral("una copia completa più recente, salvata il ")))
                    << domanda.toStdString();
                EXPECT_TRUE(domanda.contains(QDir::toNativeSeparators(copie.first()))) << domanda.toStdString();
                EXPECT_EQ(a.dialogo.Richieste.first().testoOk, QStringLiteral("Apri la copia completa"));
                EXPECT_TRUE(a.messaggi.Contiene(QDir::toNativeSeparators(copie.first()), TipoMessaggio::Avviso));
                EXPECT_TRUE(QFileInfo::exists(copie.first()));
                ++recenti;
                // Accepted: the newer project, bound to the file and to be saved.
                a.dialogo.SempreOk = true;
                ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), p));
                EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 400u);
                EXPECT_EQ(a.p().PercorsoProgetto, p);
                EXPECT_TRUE(a.p().ProgettoModificato);
                EXPECT_EQ(LeggiByte(p), vecchio) << "opening writes nothing";
                // Declined again and the old project saved over: the copy, older
                // than the file now, goes; the next open asks nothing.
                a.dialogo.SempreOk = false;
                ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), p));
                EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 3u);
                ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
                EXPECT_TRUE(mFileAtomico::CopieComplete(p).isEmpty());
                a.dialogo.Richieste.clear();
                ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), p));
                EXPECT_TRUE(a.dialogo.Richieste.isEmpty());
                mFileOp::NuovoProgetto(a.p());
                continue;
            }
            ++rotti;
            // Neither: the save was stopped while it wrote the file in place.
            ASSERT_EQ(copie.size(), 1);
            EXPECT_EQ(LeggiByte(copie.first()), nuovo);
            EXPECT_TRUE(QFileInfo(copie.first()).fileName().contains(mFileAtomico::MarcaCompleto));
            // Not an orphan to any clean-up, however old.
            EXPECT_EQ(mFileAtomico::RimuoviTemporaneiOrfani(p, QDateTime::currentDateTime().addDays(1)), 0);
            ASSERT_TRUE(QFileInfo::exists(copie.first()));

            // Declined, nothing changes and the copy stays.
            a.dialogo.Richieste.clear();
            a.dialogo.SempreOk = false;
            a.dialogo.Risposta = 0;
            a.messaggi.ClearReportlist();
            EXPECT_FALSE(mFileOp::CaricaProgetto(a.p(), p));
            ASSERT_EQ(a.dialogo.Richieste.size(), 1);
            const QString domanda = a.dialogo.Richieste.first().testo;
            EXPECT_TRUE(domanda.contains(QDir::toNativeSeparators(p))) << domanda.toStdString();
            EXPECT_TRUE(domanda.contains(QDir::toNativeSeparators(copie.first()))) << domanda.toStdString();
            EXPECT_TRUE(domanda.contains(QStringLiteral("non è un documento XML valido"))) << domanda.toStdString();
            EXPECT_EQ(a.dialogo.Richieste.first().testoOk, QStringLiteral("Apri la copia completa"));
            EXPECT_TRUE(a.messaggi.Contiene(QDir::toNativeSeparators(copie.first()), TipoMessaggio::Errore));
            EXPECT_NE(a.p().PercorsoProgetto, p);
            EXPECT_TRUE(QFileInfo::exists(copie.first()));
            EXPECT_EQ(LeggiByte(p), ora);

            // Accepted: the new project, bound to the file and to be saved.
            a.dialogo.Richieste.clear();
            a.dialogo.SempreOk = true;
            ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), p));
            EXPECT_EQ(a.dialogo.Richieste.size(), 1);
            EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 400u);
            EXPECT_EQ(a.p().PercorsoProgetto, p);
            EXPECT_TRUE(a.p().ProgettoModificato);
            EXPECT_EQ(LeggiByte(p), ora) << "opening writes nothing";
            ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
            EXPECT_EQ(LeggiByte(p), nuovo);
            EXPECT_TRUE(mFileAtomico::CopieComplete(p).isEmpty()) << "the file holds the copy again";
            mFileOp::NuovoProgetto(a.p());
        }
        // Every step of the path was a place to stop.
        const std::set<Passo> attesi =
            c.sulPosto ? std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                         Passo::RinominaCompleto, Passo::SincroniaCartella,
                                         Passo::ScritturaSulPosto, Passo::Troncamento, Passo::SincroniaSulPosto,
                                         Passo::RimozioneCompleto, Passo::Fine}
                       : std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                         Passo::Rinomina, Passo::Fine};
        EXPECT_EQ(visti, attesi);
        // The copy in place was stopped with the file half written, and
        // before it touched the file.
        EXPECT_EQ(rotti > 0, c.sulPosto);
        EXPECT_EQ(recenti > 0, c.sulPosto);
    }
}

} // namespace
