#include "shell/ui/frm_main.h"

#include <QLabel>
#include <QStatusBar>

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("BRX4700"));
    auto* pagina = new QLabel(QStringLiteral("Nessun progetto aperto"), this);
    pagina->setAlignment(Qt::AlignCenter);
    setCentralWidget(pagina);
    statusBar()->showMessage(QStringLiteral("Pronto"));
    resize(1024, 700);
}
