#include "shell/ui/frm_main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QApplication::setApplicationName(QStringLiteral("BRX4700"));
    frmMain finestra;
    finestra.show();
    return app.exec();
}
