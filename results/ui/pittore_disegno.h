#pragma once
// Renders the drawings of the results pictures (energy-class label, gauges,
// legend) on a QPainter: the logical frame is stretched over the surface,
// shapes follow the frame's scale, texts keep their proportions with a height
// taken from the mean of the two scales. Also the gauge's dial picture and the
// insertion of a picture file into a text document.

#include "results/disegno_vettoriale.h"

#include <QImage>
#include <QString>

class QTextCursor;

namespace mPittore {

// Print pictures: 192 dots per inch (7.5 twips a pixel); screen: 96 (15).
constexpr double TwipPerPixelStampa = 7.5;
constexpr double TwipPerPixelVideo = 15.0;

// The drawing as a picture of its surface's size at the given resolution
// (at least one pixel each way), white background.
QImage Renderizza(const mDisegno::Disegno& disegno, double twipPerPixel);

// Where the drawing's texts end on the right, in its logical units, as
// Renderizza draws them at that resolution (the fonts' own widths).
double DestraTesti(const mDisegno::Disegno& disegno, double twipPerPixel);

// The dial of the gauge: 200 x 102 pixels on white, a half ring of inner
// radius 75 and outer radius 100 around (99.5, 99.5), orange on the left
// blending into green on the right, dark edges, seven ticks every 30 degrees
// and a grey shadow under the ring's feet.
const QImage& ImmagineQuadrante();

// Writes the picture as PNG, with its resolution recorded; false when the file
// cannot be written.
bool SalvaPng(const QImage& immagine, const QString& percorso, double twipPerPixel);

// Inserts the picture file at the cursor's position as a character, scaled in
// per cent of its natural size (the size in twips at 96 dots per inch). The
// picture is also handed to the document, so it shows without reading the file.
void InserisciImmagine(QTextCursor& cursore, const QString& percorso, const QImage& immagine,
                       double twipPerPixel, int percentoX, int percentoY);

} // namespace mPittore
