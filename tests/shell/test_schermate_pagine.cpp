// Screenshots of the ribbon tabs and of every workspace page a ribbon
// command brings forward, and the project file saved after visiting them,
// for a look and a byte comparison between two builds. Runs only when
// BRX_SCHERMATE names a folder, under a real display server:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" \
//     test_shell --gtest_filter='SchermatePagine.*'

#include "aiuti_shell.h"

#include "shell/ui/barra_multifunzione.h"

#include <QFile>
#include <QTest>

namespace {

class SchermatePagine : public shell_test::AmbienteShell
{};

TEST_F(SchermatePagine, SchedeEPagineDelloSpazioDiLavoro)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    QTest::qWait(200);
    for (int scheda = 0; scheda < 6; ++scheda) {
        f.Ribbon().SelezionaScheda(scheda);
        QTest::qWait(100);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/scheda_%1.png").arg(scheda)));
    }
    // One command per page, tab by tab.
    const int comandi[] = {101, 102, 103, 104, 105, 106, 107, 152, 153, 154, 155, 156, 157, 159, 160, 161,
                           162, 163, 164, 201, 203, 204, 208, 209, 250, 251, 252, 253, 505, 601, 602, 606};
    for (int id : comandi) {
        f.EseguiComando(id);
        QTest::qWait(100);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/comando_%1.png").arg(id)));
    }
    const QString percorso = Documenti() + QStringLiteral("/Pagine.xml");
    SalvaCome(f, Documenti() + QStringLiteral("/Pagine"), percorso);
    QFile::remove(cartella + QStringLiteral("/Pagine.xml"));
    EXPECT_TRUE(QFile::copy(percorso, cartella + QStringLiteral("/Pagine.xml")));
}

} // namespace
