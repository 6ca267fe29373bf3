// Pictures of the two questions that guard a project file, taken from the
// real dialogs of the program: the file changed on disk since it was opened,
// and the project held by another instance on another computer. Runs only
// when BRX_SCHERMATE names a folder, under a real display server:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" \
//     test_shell --gtest_filter='SchermateFile.*'

#include "aiuti_shell.h"

#include "document/file_progetto.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

class SchermateFile : public shell_test::AmbienteShell
{
protected:
    // Grabs the next modal dialog into `file` and closes it without an answer.
    void FotografaDomanda(const QString& file, bool& vista)
    {
        QTimer::singleShot(300, [file, &vista] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d)
                return;
            vista = true;
            d->grab().save(file);
            static_cast<QDialog*>(d)->reject();
        });
    }
};

} // namespace

TEST_F(SchermateFile, DomandeSulFileDelProgetto)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    const QString percorso = Documenti() + QStringLiteral("/Condominio Aurora.xml");
    {
        frmMain& f = Avvia();
        f.resize(1400, 900);
        f.show();
        FileScelto = Documenti() + QStringLiteral("/Condominio Aurora");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
        // Another program appends to the file; the next Save asks first.
        {
            QFile file(percorso);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("\n<!-- modificato altrove -->\n");
        }
        f.ProgettoAperto().ProgettoModificato = true;
        f.TD().ImpostaRisponditore(nullptr);
        bool vista = false;
        FotografaDomanda(cartella + QStringLiteral("/file_modificato_su_disco.png"), vista);
        f.EseguiComando(50003);
        EXPECT_TRUE(vista);
        EXPECT_TRUE(ChiudiSenzaDomande());
    }
    {
        frmMain& f = Riavvia();
        // A live lock of another computer's instance beside the project.
        shell_test::ScriviFile(percorso + QStringLiteral(".lock"), QByteArray("4242\nBRX4700\nSTUDIO-02\n"));
        f.resize(1400, 900);
        f.show();
        f.TD().ImpostaRisponditore(nullptr);
        bool vista = false;
        FotografaDomanda(cartella + QStringLiteral("/progetto_gia_aperto.png"), vista);
        f.EseguiComando(35003, percorso);
        EXPECT_TRUE(vista);

    }
}
