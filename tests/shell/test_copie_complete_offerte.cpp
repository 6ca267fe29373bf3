// The complete copy a killed save left beside a file is offered in the
// window's own dialog, answered with a click as the user does: a user
// archive left torn is offered once the window is up at start-up, and a
// project file left old beside the newer copy of a later save is offered
// at "Apri". With BRX_SCHERMATE naming a folder, under a real display
// server, the start-up offer is also saved as a picture there.

#include "aiuti_shell.h"

#include "xml/file_atomico.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using shell_test::LeggiFile;
using shell_test::ScriviFile;

// Watches for the window's next modal dialog with a button captioned
// `pulsante` and clicks it, once; `prima` sees the dialog first. Polls the
// event loop the dialog runs in: the dialog may come after other events.
class RispostaConClic
{
public:
    RispostaConClic(const QString& pulsante, std::function<void(QWidget*)> prima = {})
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, pulsante, prima] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d)
                return;
            for (QPushButton* b : d->findChildren<QPushButton*>()) {
                if (b->text() != pulsante)
                    continue;
                timer_.stop();
                domanda = d->findChildren<QLabel*>().isEmpty() ? QString() : TestoDi(d);
                if (prima)
                    prima(d);
                QTest::mouseClick(b, Qt::LeftButton);
                premuto = true;
                return;
            }
        });
        timer_.start(20);
    }

    bool premuto = false;
    QString domanda;

private:
    static QString TestoDi(QWidget* d)
    {
        QStringList testi;
        for (QLabel* l : d->findChildren<QLabel*>())
            testi << l->text();
        return testi.join(u'\n');
    }
    QTimer timer_;
};

QString RighePannello(frmMain& f)
{
    QStringList r;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        r << f.MSG().TestoRiga(i);
    return r.join(u'\n');
}

// The picture of the screen, the window and the dialog on it.
void Fotografa(QWidget* dialogo, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        return;
    QDir().mkpath(cartella);
    QApplication::processEvents();
    if (QScreen* schermo = dialogo->screen())
        schermo->grabWindow(0).save(cartella + u'/' + nome);
}

class CopieCompleteOfferte : public shell_test::AmbienteShell
{
};

} // namespace

// A user's materials archive left torn by a save killed while it rewrote the
// file in place: the start-up names it in the pane, and once the window is up
// its own dialog offers the complete copy; "Apri la copia completa" writes
// the copy into the file and the archive is read.
TEST_F(CopieCompleteOfferte, UnArchivioStrappatoEOffertoAllAvvio)
{
    QString archivio;
    {
        frmMain& f = Avvia(false);
        archivio = C().PercorsoArchivio(ArchivioUtente::MaterialiUtente);
        f.SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
        f.ProgettoAperto().ProgettoModificato = false;
        ASSERT_TRUE(f.close());
    }
    const QByteArray intero = LeggiFile(archivio);
    ASSERT_FALSE(intero.isEmpty());
    // The new content whole in the copy, the file cut half-way.
    QByteArray nuovo = intero;
    nuovo.insert(nuovo.indexOf("?>") + 2, "\n<!-- salvataggio interrotto -->");
    const QFileInfo info(archivio);
    const QString copia = info.absoluteDir().filePath(QLatin1Char('.') + info.fileName()
                                                      + mFileAtomico::MarcaCompleto + QStringLiteral("kQz4tB"));
    ScriviFile(copia, nuovo);
    ScriviFile(archivio, nuovo.left(nuovo.size() / 2));
    ASSERT_EQ(mFileAtomico::CopiaDaRecuperare(archivio), copia);

    RispostaConClic risposta(QStringLiteral("Apri la copia completa"),
                             [](QWidget* d) { Fotografa(d, QStringLiteral("archivio_offerto.png")); });
    frmMain& f = Riavvia(false);
    ASSERT_TRUE(risposta.premuto) << "no offer in the window";
    EXPECT_TRUE(risposta.domanda.contains(QDir::toNativeSeparators(copia).toHtmlEscaped())
                || risposta.domanda.contains(QDir::toNativeSeparators(copia)))
        << risposta.domanda.toStdString();
    EXPECT_EQ(LeggiFile(archivio), nuovo);
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(C().ArchivioNonCaricato(ArchivioUtente::MaterialiUtente));
    EXPECT_TRUE(RighePannello(f).contains(QStringLiteral("è stato riscritto con la copia completa")))
        << RighePannello(f).toStdString();
}

// Declined, the archive stays unread and unwritten, the copy beside it, and
// the pane keeps the start-up's row that names both.
TEST_F(CopieCompleteOfferte, UnArchivioStrappatoRifiutatoRestaComE)
{
    QString archivio;
    {
        frmMain& f = Avvia(false);
        archivio = C().PercorsoArchivio(ArchivioUtente::MaterialiUtente);
        f.SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
        ASSERT_TRUE(f.close());
    }
    const QByteArray nuovo = LeggiFile(archivio);
    const QFileInfo info(archivio);
    const QString copia = info.absoluteDir().filePath(QLatin1Char('.') + info.fileName()
                                                      + mFileAtomico::MarcaCompleto + QStringLiteral("kQz4tB"));
    ScriviFile(copia, nuovo);
    const QByteArray strappato = nuovo.left(nuovo.size() / 2);
    ScriviFile(archivio, strappato);

    RispostaConClic risposta(QStringLiteral("Annulla"));
    frmMain& f = Riavvia(false);
    ASSERT_TRUE(risposta.premuto);
    EXPECT_EQ(LeggiFile(archivio), strappato);
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_TRUE(C().ArchivioNonCaricato(ArchivioUtente::MaterialiUtente));
    EXPECT_EQ(RighePannello(f).count(QDir::toNativeSeparators(copia)), 1) << RighePannello(f).toStdString();
}

// A project saved over a file with a second name (so written in place),
// killed before each step the save takes: "Apri" in the window then opens the
// old project or the new one with no question, or its own dialog offers the
// complete copy, the half-written file's or the newer one beside the old
// file, and the click opens the new project bound to the file. Ctrl+S then
// writes it there under both names, and the copy goes.
TEST_F(CopieCompleteOfferte, UnSalvataggioUccisoAOgniPassoLasciaIlVecchioIlNuovoOLaCopiaOfferta)
{
    using Passo = mFileAtomico::PassoSalvataggio;
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QString progetto = Documenti() + QStringLiteral("/Casa.xml");
    const QString secondo = Documenti() + QStringLiteral("/Casa (pratica).xml");
    SalvaCome(f, progetto, progetto);
    ASSERT_EQ(::link(QFile::encodeName(progetto).constData(), QFile::encodeName(secondo).constData()), 0);
    const QByteArray vecchio = LeggiFile(progetto);
    // The new project: its zone renamed, over two blocks of the copy in place.
    QByteArray nuovo = vecchio;
    ASSERT_TRUE(nuovo.contains("<Descrizione>Nuova zona</Descrizione>"));
    nuovo.replace("<Descrizione>Nuova zona</Descrizione>", "<Descrizione>Soggiorno</Descrizione>");
    nuovo.insert(nuovo.indexOf("?>") + 2, "\n<!-- " + QByteArray(100 * 1024, 'n') + " -->");
    f.TD().ImpostaRisponditore(nullptr);

    std::set<Passo> visti;
    int offerte = 0;
    bool salvato = false;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        // The old file, older than the save, and nothing beside it.
        for (const QString& c : mFileAtomico::CopieComplete(progetto))
            QFile::remove(c);
        ScriviFile(progetto, vecchio);
        const timespec ieri{::time(nullptr) - 86400, 0};
        const timespec tempi[2] = {ieri, ieri};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(progetto).constData(), tempi, 0), 0);

        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            ::close(tubo[0]);
            int passi = 0;
            mFileAtomico::ImpostaOsservatorePassi([&](Passo passo) {
                if (++passi != k)
                    return;
                const char c = char(passo);
                if (::write(tubo[1], &c, 1) != 1)
                    ::_exit(3);
                ::kill(::getpid(), SIGKILL);
            });
            ::_exit(mFileAtomico::Scrivi(progetto, nuovo) ? 0 : 1);
        }
        ::close(tubo[1]);
        char c = 0;
        const bool ucciso = ::read(tubo[0], &c, 1) == 1;
        ::close(tubo[0]);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        if (!ucciso) {
            ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
            break;
        }
        visti.insert(Passo(c));
        SCOPED_TRACE(int(c));
        const QByteArray ora = LeggiFile(progetto);
        const QStringList copie = mFileAtomico::CopieComplete(progetto);
        ASSERT_TRUE(ora == vecchio || ora == nuovo || !copie.isEmpty()) << "neither old nor new, and no copy";
        // A copy the file does not hold is offered, whatever the file is.
        const bool offerta = !copie.isEmpty() && LeggiFile(copie.first()) != ora;

        f.ProgettoAperto().ProgettoModificato = false;
        RispostaConClic risposta(QStringLiteral("Apri la copia completa"));
        FileScelto = progetto;
        f.EseguiComando(50002);
        ASSERT_EQ(risposta.premuto, offerta);
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, progetto);
        const bool nuovoAperto = offerta || ora == nuovo;
        EXPECT_EQ(f.ProgettoAperto().ListaZone,
                  QStringList{nuovoAperto ? QStringLiteral("Soggiorno") : QStringLiteral("Nuova zona")});
        EXPECT_EQ(LeggiFile(progetto), ora) << "opening writes nothing";
        if (!offerta)
            continue;
        ++offerte;
        if (ora == vecchio)
            EXPECT_TRUE(risposta.domanda.contains(QStringLiteral("una copia completa più recente, salvata il ")))
                << risposta.domanda.toStdString();
        if (salvato)
            continue;
        // Once: Ctrl+S writes the project opened from the copy into the file.
        salvato = true;
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << RighePannello(f).toStdString();
        EXPECT_TRUE(LeggiFile(progetto).contains("<Descrizione>Soggiorno</Descrizione>"));
        EXPECT_EQ(LeggiFile(secondo), LeggiFile(progetto));
        EXPECT_TRUE(mFileAtomico::CopieComplete(progetto).isEmpty());
    }
    // Every step of the copy in place was a place to stop, and the copy was
    // offered before the file was touched and while it was half written.
    EXPECT_EQ(visti, (std::set<Passo>{Passo::Scrittura, Passo::SincroniaProvvisorio, Passo::Attributi,
                                      Passo::RinominaCompleto, Passo::SincroniaCartella, Passo::ScritturaSulPosto,
                                      Passo::Troncamento, Passo::SincroniaSulPosto, Passo::RimozioneCompleto,
                                      Passo::Fine}));
    EXPECT_GE(offerte, 3);
}
