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

// A project saved over a file with a second name, killed after its complete
// copy was on the disk and before the file was touched: the file is the old
// project, whole. "Apri" offers the newer copy in the window's dialog; the
// click opens it bound to the file, and Ctrl+S writes it there and takes the
// copy away.
TEST_F(CopieCompleteOfferte, UnaCopiaPiuRecenteEOffertaAdApri)
{
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QString progetto = Documenti() + QStringLiteral("/Casa.xml");
    const QString secondo = Documenti() + QStringLiteral("/Casa (pratica).xml");
    SalvaCome(f, progetto, progetto);
    ASSERT_EQ(::link(QFile::encodeName(progetto).constData(), QFile::encodeName(secondo).constData()), 0);
    const QByteArray vecchio = LeggiFile(progetto);
    QByteArray nuovo = vecchio;
    ASSERT_TRUE(nuovo.contains("<Descrizione>Nuova zona</Descrizione>"));
    nuovo.replace("<Descrizione>Nuova zona</Descrizione>", "<Descrizione>Soggiorno</Descrizione>");

    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        mFileAtomico::ImpostaOsservatorePassi([](mFileAtomico::PassoSalvataggio passo) {
            if (passo == mFileAtomico::PassoSalvataggio::ScritturaSulPosto)
                ::kill(::getpid(), SIGKILL);
        });
        mFileAtomico::Scrivi(progetto, nuovo);
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(stato));
    ASSERT_EQ(LeggiFile(progetto), vecchio);
    const QStringList copie = mFileAtomico::CopieComplete(progetto);
    ASSERT_EQ(copie.size(), 1);

    f.TD().ImpostaRisponditore(nullptr);
    RispostaConClic risposta(QStringLiteral("Apri la copia completa"));
    FileScelto = progetto;
    f.EseguiComando(50002);
    ASSERT_TRUE(risposta.premuto) << "no offer in the window";
    EXPECT_TRUE(risposta.domanda.contains(QStringLiteral("una copia completa più recente, salvata il ")))
        << risposta.domanda.toStdString();
    EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, progetto);
    EXPECT_TRUE(f.ProgettoAperto().ListaZone.contains(QStringLiteral("Soggiorno")));
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(LeggiFile(progetto), vecchio) << "opening writes nothing";

    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << RighePannello(f).toStdString();
    EXPECT_TRUE(LeggiFile(progetto).contains("<Descrizione>Soggiorno</Descrizione>"));
    EXPECT_EQ(LeggiFile(secondo), LeggiFile(progetto));
    EXPECT_TRUE(mFileAtomico::CopieComplete(progetto).isEmpty());
}
