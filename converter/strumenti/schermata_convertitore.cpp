// Developer tool, never installed: opens the converter's window on a project
// and writes a picture of it, to look at the window as the user sees it.
//
//   schermata_convertitore PROJECT OUTPUT.png
#include "converter/ui/frm_conversione_cened.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 3)
        return 2;
    frmConversioneCened finestra(app.arguments().at(1));
    finestra.show();
    finestra.CentraSulloSchermo();
    int esito = 1;
    QTimer::singleShot(800, &finestra, [&] {
        const QPixmap immagine = finestra.screen()->grabWindow(0);
        esito = immagine.save(app.arguments().at(2)) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return esito;
}
