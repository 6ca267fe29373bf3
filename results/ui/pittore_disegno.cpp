/*
 * Paints a drawing, which is a frame with a list of shapes in its own units, into a pixel image,
 * and takes such an image on to a PNG file or a text document. One transform maps the frame onto
 * the picture, and the shapes are painted in list order, so later ones cover earlier ones. Texts
 * and the dial picture are placed in pixels instead, so that a frame with its y axis pointing up
 * does not turn them over. Sizes derive from twips per pixel, 1440 twips to the inch, so
 * rendering, saving and inserting one picture must use the same value.
 */
#include "results/ui/pittore_disegno.h"

#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace mPittore {

namespace {

using namespace mDisegno;

QColor C(const Colore& c)
{
    return QColor(c.r, c.g, c.b);
}

QPen PennaQt(const Penna& p, double scala)
{
    if (!p.visibile)
        return Qt::NoPen;
    QPen pen(C(p.colore));
    // A cosmetic pen is measured in pixels and ignores the painter's transform, so a line is
    // equally thick in both directions on an unevenly scaled frame. The scale is therefore applied
    // here: thickness 2 at scale 0.2 gives 0.4, raised to 1 pixel.
    pen.setCosmetic(true);
    pen.setWidthF(std::max(1.0, p.spessore * scala));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush PennelloQt(const Pennello& p)
{
    switch (p.stile) {
    case Riempimento::Nessuno: return Qt::NoBrush;
    // The pattern paints only its lines; what was drawn earlier shows between them.
    case Riempimento::TratteggioIncrociato: return QBrush(C(p.colore), Qt::DiagCrossPattern);
    case Riempimento::Pieno: break;
    }
    return QBrush(C(p.colore));
}

QFont FontTesto(const Testo& testo, double scalaY)
{
    QFont font(testo.font.trimmed().isEmpty() ? QStringLiteral("Arial") : testo.font.trimmed());
    // Qt accepts only pixel sizes above zero, and a small text on a small picture can round to 0,
    // hence the minimum of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(testo.dimensione * scalaY))));
    font.setBold(testo.grassetto);
    return font;
}

void DisegnaTesto(QPainter& p, const QTransform& t, double scalaY, const Testo& testo)
{
    p.save();
    // From here on the units are pixels. Only the anchor point goes through the frame's transform,
    // so the glyphs are neither stretched nor mirrored.
    p.resetTransform();
    const QFont font = FontTesto(testo, scalaY);
    p.setFont(font);
    p.setPen(C(testo.colore));
    const QFontMetricsF fm(font);
    const QPointF a = t.map(testo.punto);
    const QStringList righe = testo.testo.split(u'\n');
    for (int i = 0; i < righe.size(); ++i) {
        const double larghezza = fm.horizontalAdvance(righe.at(i));
        // Each line is aligned by its own width, so centred lines of different length share the
        // anchor as their middle.
        double x = a.x();
        if (testo.allineamento == Allineamento::Centro)
            x -= larghezza / 2;
        else if (testo.allineamento == Allineamento::Destra)
            x -= larghezza;
        // drawText expects the baseline while the anchor is the top of the first line. With the
        // anchor at y 100, ascent 10 and line spacing 14 the baselines are 110 and 124.
        p.drawText(QPointF(x, a.y() + i * fm.lineSpacing() + fm.ascent()), righe.at(i));
    }
    p.restore();
}

} // namespace

// Finds how far right the texts reach, in the frame's units, and gives the left edge when there is
// no text. It repeats the scaling and font choice of Renderizza, so the two must change together
// or the measured width will differ from the drawn one.
double DestraTesti(const Disegno& d, double twipPerPixel)
{
    const double tpp = twipPerPixel > 0 ? twipPerPixel : TwipPerPixelVideo;
    const double w = std::max(1.0, std::round(d.larghezzaTwip / tpp));
    const double h = std::max(1.0, std::round(d.altezzaTwip / tpp));
    // A frame without extent has no scale; the divisions below would be by zero.
    if (d.larghezza == 0.0 || d.altezza == 0.0)
        return d.sinistra;
    const double sx = w / d.larghezza, sy = h / d.altezza;
    const double scalaTesto = std::sqrt(std::abs(sx * sy));
    double destra = d.sinistra;
    for (const Forma& f : d.forme) {
        const auto* testo = std::get_if<Testo>(&f);
        if (!testo)
            continue;
        const QFontMetricsF fm(FontTesto(*testo, scalaTesto));
        for (const QString& riga : testo->testo.split(u'\n')) {
            // Pixels back to the frame's units, from the text's anchor.
            const double larga = fm.horizontalAdvance(riga) / std::abs(sx);
            // A line of 50 pixels at sx 0.5 is 100 units long. Anchored at 300 it ends at 400 when
            // left aligned, at 350 when centred and at 300 when right aligned.
            double fine = testo->punto.x() + larga;
            if (testo->allineamento == Allineamento::Centro)
                fine -= larga / 2;
            else if (testo->allineamento == Allineamento::Destra)
                fine -= larga;
            destra = std::max(destra, fine);
        }
    }
    return destra;
}

QImage Renderizza(const Disegno& d, double twipPerPixel)
{
    const double tpp = twipPerPixel > 0 ? twipPerPixel : TwipPerPixelVideo;
    // At least one pixel keeps the image valid, and the upper limit bounds the memory a huge
    // drawing can ask for.
    const int w = std::clamp(static_cast<int>(std::lround(d.larghezzaTwip / tpp)), 1, 16000);
    const int h = std::clamp(static_cast<int>(std::lround(d.altezzaTwip / tpp)), 1, 16000);
    QImage img(w, h, QImage::Format_RGB32);
    // Dots per metre from twips per pixel: 15 twips give 96 dots per inch, and 96 / 0.0254 rounds
    // to 3780.
    img.setDotsPerMeterX(static_cast<int>(std::lround(1440.0 / tpp / 0.0254)));
    img.setDotsPerMeterY(img.dotsPerMeterX());
    // A new QImage holds undefined pixels, so the fill is needed even when a frame without extent
    // returns right after it.
    img.fill(Qt::white);
    if (d.larghezza == 0.0 || d.altezza == 0.0)
        return img;

    const double sx = w / d.larghezza, sy = h / d.altezza;
    // Sends the corner (sinistra, alto) to pixel (0, 0) and the opposite corner to (w, h). A
    // negative height turns the y axis up: with alto 10, altezza -10 and h 100, sy is -10, so y 10
    // lands on 0 and y 0 on 100.
    const QTransform t(sx, 0, 0, sy, -d.sinistra * sx, -d.alto * sy);
    const double scala = std::abs(sy);
    // Texts keep their proportions: on a frame stretched unevenly (the label)
    // their height follows the mean of the two scales.
    const double scalaTesto = std::sqrt(std::abs(sx * sy));

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Forma& f : d.forme) {
        // Set again for each shape, because the dial branch resets the transform and leaves it so.
        p.setTransform(t);
        if (const auto* poligono = std::get_if<Poligono>(&f)) {
            p.setPen(PennaQt(poligono->penna, scala));
            p.setBrush(PennelloQt(poligono->pennello));
            p.drawPolygon(QPolygonF(QList<QPointF>(poligono->punti.begin(), poligono->punti.end())));
        } else if (const auto* linea = std::get_if<Linea>(&f)) {
            QPen pen = PennaQt(linea->penna, scala);
            // Flat caps end the line exactly at its points, where the default square cap would add
            // half the pen's width at each end.
            if (pen.style() != Qt::NoPen)
                pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(linea->da, linea->a);
        } else if (const auto* cerchio = std::get_if<Cerchio>(&f)) {
            p.setPen(PennaQt(cerchio->penna, scala));
            p.setBrush(PennelloQt(cerchio->pennello));
            // The radius is in frame units, so on an unevenly scaled frame the circle comes out as
            // an ellipse.
            p.drawEllipse(cerchio->centro, cerchio->raggio, cerchio->raggio);
        } else if (const auto* rettangolo = std::get_if<Rettangolo>(&f)) {
            p.setPen(PennaQt(rettangolo->penna, scala));
            p.setBrush(PennelloQt(rettangolo->pennello));
            // The two corners may come in either order; normalizing avoids a negative width or
            // height.
            p.drawRect(QRectF(rettangolo->da, rettangolo->a).normalized());
        } else if (const auto* testo = std::get_if<Testo>(&f)) {
            DisegnaTesto(p, t, scalaTesto, *testo);
        } else if (const auto* quadrante = std::get_if<mDisegno::ImmagineQuadrante>(&f)) {
            // Mapped by hand: with the y axis up the picture must not turn over.
            const QRectF r = t.mapRect(QRectF(quadrante->da, quadrante->a).normalized());
            p.resetTransform();
            p.drawImage(r, ImmagineQuadrante());
        }
    }
    return img;
}

// Painted on the first call and kept for the life of the program; callers share this one image by
// reference.
const QImage& ImmagineQuadrante()
{
    static const QImage quadrante = [] {
        QImage img(200, 102, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(99.5, 99.5);
        QPainterPath anello;
        // One closed outline: the outer arc runs counterclockwise from 0 to 180 degrees over the
        // top, a line steps in to radius 75, and the inner arc returns with a sweep of -180.
        anello.moveTo(c.x() + 100, c.y());
        anello.arcTo(QRectF(c.x() - 100, c.y() - 100, 200, 200), 0, 180);
        anello.lineTo(c.x() - 75, c.y());
        anello.arcTo(QRectF(c.x() - 75, c.y() - 75, 150, 150), 180, -180);
        anello.closeSubpath();
        // Orange up to x 75, green from x 132, a straight blend between.
        QLinearGradient sfumatura(75, 0, 132, 0);
        sfumatura.setColorAt(0, QColor(251, 109, 0));
        sfumatura.setColorAt(1, QColor(25, 255, 0));
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(sfumatura);
        p.drawPath(anello);
        // Shadow under the feet.
        p.setPen(QPen(QColor(152, 152, 152), 1));
        p.drawLine(QPointF(0.5, 100.5), QPointF(25.5, 100.5));
        p.drawLine(QPointF(174.5, 100.5), QPointF(199.5, 100.5));
        // Ticks from the inner edge towards the centre.
        p.setPen(QPen(QColor(30, 30, 30), 2, Qt::SolidLine, Qt::FlatCap));
        for (int gradi = 0; gradi <= 180; gradi += 30) {
            const double a = gradi * M_PI / 180.0;
            // The sine is negated because y grows downwards in the image. At 90 degrees the
            // direction is (0, -1), so the tick runs from (99.5, 24.5) to (99.5, 30.5).
            const QPointF dir(std::cos(a), -std::sin(a));
            p.drawLine(c + dir * 75, c + dir * 69);
        }
        return img;
    }();
    return quadrante;
}

bool SalvaPng(const QImage& immagine, const QString& percorso, double twipPerPixel)
{
    if (immagine.isNull() || percorso.isEmpty())
        return false;
    // The resolution is set on a copy, which leaves the caller's image unchanged.
    QImage copia = immagine;
    const int dpm = static_cast<int>(std::lround(1440.0 / twipPerPixel / 0.0254));
    copia.setDotsPerMeterX(dpm);
    copia.setDotsPerMeterY(dpm);
    QImageWriter scrittore(percorso, "png");
    return scrittore.write(copia);
}

void InserisciImmagine(QTextCursor& cursore, const QString& percorso, const QImage& immagine,
                       double twipPerPixel, int percentoX, int percentoY)
{
    if (cursore.isNull() || immagine.isNull())
        return;
    // The picture is registered under the same path that the format uses as its name, so the
    // document finds it in memory by that key.
    if (QTextDocument* doc = cursore.document())
        doc->addResource(QTextDocument::ImageResource, QUrl(percorso), immagine);
    QTextImageFormat formato;
    formato.setName(percorso);
    // Natural size: the picture's twips at 96 dots per inch.
    const double fattore = twipPerPixel / TwipPerPixelVideo;
    // Width and height have their own percentages, so unequal values change the picture's
    // proportions.
    formato.setWidth(immagine.width() * fattore * percentoX / 100.0);
    formato.setHeight(immagine.height() * fattore * percentoY / 100.0);
    cursore.insertImage(formato);
}

} // namespace mPittore
