/*
 * Lays out a frameless window of fixed size by absolute coordinates: picture above, version below
 * it, progress line along the bottom and an optional mark in the corner. The start-up code feeds
 * it through MostraAvanzamento, which paints without waiting for the event loop. Changes of
 * activation drive its closing, with eraAttiva_ remembering that it has once been active.
 */
#include "shell/ui/frm_about.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
// At 15 twips a pixel: the label 2280 twips from the top, 705 high, the
// window 2985 high and 360 pixels wide.
constexpr int Larghezza = 360;
// 2280 / 15 = 152 pixels.
constexpr int AltoEtichetta = 152;
// 705 / 15 = 47 pixels; 152 + 47 = 199, which is also 2985 / 15, the height of the window.
constexpr int AltezzaEtichetta = 47;
} // namespace

frmAbout::frmAbout(const QString& versioneProgramma, const QString& cartellaImmagini, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing only hides the window, so a pointer to it stays valid after changeEvent has closed
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, Qt::white);
    setPalette(tavolozza);
    setFixedSize(Larghezza, AltoEtichetta + AltezzaEtichetta);

    auto* immagine = new QLabel(this);
    immagine->setObjectName(QStringLiteral("Image1"));
    immagine->setGeometry(2, 2, Larghezza - 4, AltoEtichetta - 2);
    immagine->setAlignment(Qt::AlignCenter);
    const QPixmap logo(cartellaImmagini + QStringLiteral("/splash.png"));
    // A missing picture leaves the label empty. The space is 356 by 150: a picture of 712 by 150
    // is shown at 356 by 75.
    if (!logo.isNull())
        immagine->setPixmap(logo.scaled(immagine->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    Label1 = new QLabel(QStringLiteral("BRX4700 ") + versioneProgramma, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, AltoEtichetta, Larghezza, AltezzaEtichetta);
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPointSize(10);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setStyleSheet(QStringLiteral("color: rgb(51, 51, 27); background: transparent;"));

    // Under the version, clear of it, in a smaller type.
    lblAvanzamento = new QLabel(this);
    lblAvanzamento->setObjectName(QStringLiteral("lblAvanzamento"));
    // Top at 152 + 47 - 16 = 183 and 14 high, so the line ends at 197, just inside the 2-pixel
    // border of a window 199 high.
    lblAvanzamento->setGeometry(0, AltoEtichetta + AltezzaEtichetta - 16, Larghezza, 14);
    lblAvanzamento->setAlignment(Qt::AlignCenter);
    QFont piccolo(QStringLiteral("Trebuchet MS"));
    piccolo.setPointSize(7);
    lblAvanzamento->setFont(piccolo);
    lblAvanzamento->setStyleSheet(QStringLiteral("color: rgb(102, 102, 102); background: transparent;"));

    const QPixmap marchio(cartellaImmagini + QStringLiteral("/marchio.png"));
    // Made last, the mark lies above the labels where they overlap, 3 pixels from the right and
    // bottom edges.
    if (!marchio.isNull()) {
        auto* imgCTI = new QLabel(this);
        imgCTI->setObjectName(QStringLiteral("imgCTI"));
        imgCTI->setPixmap(marchio);
        imgCTI->resize(marchio.size());
        imgCTI->move(width() - marchio.width() - 3, height() - marchio.height() - 3);
    }
}

QString frmAbout::Testo() const
{
    return Label1->text();
}

void frmAbout::MostraAvanzamento(const QString& testo)
{
    lblAvanzamento->setText(testo);
    // Before the window is shown the text is only stored, and the first paint picks it up.
    if (isVisible())
        repaint();
}

QString frmAbout::Avanzamento() const
{
    return lblAvanzamento->text();
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setPen(QPen(QColor(102, 102, 102), 2));
    // The 2-pixel pen is centred on the rectangle's line, hence the inset of 1: the stroke covers
    // the outermost two pixels on each side and is not cut off.
    pittore.drawRect(QRect(1, 1, width() - 2, height() - 2));
}

void frmAbout::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ActivationChange) {
        // An activation change that comes before the window was ever active must not close it;
        // only a loss after a gain does.
        if (isActiveWindow())
            eraAttiva_ = true;
        else if (eraAttiva_)
            close();
    }
    QWidget::changeEvent(evento);
}
