#pragma once
// The section drawing of a component built from layers: each layer a band
// filled with its material's hatch, its thickness beside it, the dimension
// line, the outline and the "INTERNO"/"ESTERNO" labels. The print documents
// take the picture file; the components editor can show the same picture.

#include "components/disegno_stratigrafia.h"

#include <QImage>
#include <QString>

class ContestoApplicazione;
class QPainter;

namespace frmDisegnoComponente {

// Size of the picture of a drawing (the drawing space is 5000 x 3500 units).
constexpr int LarghezzaSpazio = 5000;
constexpr int AltezzaSpazio = 3500;
// Drawing units per pixel of the saved picture and of the band canvases.
constexpr int UnitaPerPixel = 5;

// The hatch of a material: the picture file (empty when the material or its
// hatch is unknown), its layout and hatch code. The base archive is searched
// first.
QString DeterminaPercorsoDaCodice(const ContestoApplicazione& contesto, const QString& idMateriale,
                                  int& disposizione, QString& codiceRetino);

// Paints the picture file into the band canvas (pixels): layout 0 stretched,
// or transposed into a horizontal band unless the hatch is one of the solid
// ones; any other layout tiled from the top left, each column 2 pixels over
// the previous one. A missing, unreadable or empty picture leaves the band as
// it is.
void DisponiRetino(const QString& percorso, int disposizione, QImage& banda, bool giacituraVerticale,
                   const QString& codiceRetino);
// The same with a picture already loaded.
void DisponiRetino(const QImage& figura, int disposizione, QImage& banda, bool giacituraVerticale,
                   const QString& codiceRetino);

// Paints the drawing of the layers on a painter set to the 5000 x 3500 space.
void DisegnaStratigrafia(const ContestoApplicazione& contesto, QPainter& pittore, int indiceGiacitura,
                         const QList<mDisegnoStratigrafia::StratoDisegno>& strati);

// The drawing as a picture (white background).
QImage Immagine(const ContestoApplicazione& contesto, int indiceGiacitura,
                const QList<mDisegnoStratigrafia::StratoDisegno>& strati);

// The picture of a component element saved as PNG in the temporary folder:
// its path, or "" when the component is not built from layers or the file
// cannot be written.
QString CreaImgStratigrafia(const ContestoApplicazione& contesto, const XmlNode& xNodeComponente);

} // namespace frmDisegnoComponente
