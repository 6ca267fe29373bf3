/*
 * Shows the main window and checks that it is visible and titled; the offscreen platform is set
 * before QApplication is built, because Qt reads it then.
 */
#include "shell/ui/frm_main.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
QApplication& applicazione()
{
    static int argc = 1;
    static char nome[] = "test_shell";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}
}

TEST(frmMain, ShowsWithTitle)
{
    applicazione();
    frmMain finestra;
    finestra.show();
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("BRX4700"));
}
