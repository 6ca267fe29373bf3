/*
 * Turns the layers of a component into a section drawing. CreaImgStratigrafia reads the layers
 * from the element, Immagine prepares a white picture scaled from drawing units to pixels, and
 * DisegnaStratigrafia lets mDisegnoStratigrafia::Calcola work out bands, lines and labels and
 * paints them in that order. Each band is filled on a small canvas of its own, coarser than the
 * drawing units, and then stretched onto its rectangle. Nothing is kept between calls, and the
 * caller's painter gets its state back at the end.
 */
#include "input/ui/materiali/frm_disegno_componente.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "components/archivio_materiali.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryFile>

namespace frmDisegnoComponente {

namespace {

QImage CaricaFigura(const QString& percorso)
{
    // An unknown material arrives here as an empty path. The null picture returned makes
    // DisponiRetino leave the band untouched.
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return {};
    QImage figura(percorso);
    if (figura.isNull() || figura.width() <= 0 || figura.height() <= 0)
        return {};
    return figura.convertToFormat(QImage::Format_RGB32);
}

// A white canvas with the picture at its own size from the top left.
QImage Tela(int larghezza, int altezza, const QImage& figura)
{
    QImage tela(larghezza, altezza, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill comes before the painting. Where the
    // picture is smaller the white stays; where it is larger it is cut at the edge.
    tela.fill(Qt::white);
    QPainter p(&tela);
    p.drawImage(0, 0, figura);
    return tela;
}

QFont Carattere(int dimensione)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // Set in pixels, not points, so that the painter's scale applies to it: 150 drawing units come
    // out as 30 pixels at 5 units per pixel, whatever the screen's resolution.
    f.setPixelSize(dimensione);
    return f;
}

void Scrivi(QPainter& p, const mDisegnoStratigrafia::Scritta& s)
{
    p.save();
    p.setFont(Carattere(150));
    p.setPen(s.Blu ? QColor(0, 0, 255) : QColor(255, 0, 0));
    const QFontMetrics fm(p.font());
    const int larghezza = fm.horizontalAdvance(s.Testo);
    // The origin moves to the label's point before the rotation, so the text turns about that
    // point. With the order reversed the offset itself would be rotated.
    p.translate(s.x, s.y);
    if (s.Verticale)
        p.rotate(-90.0);
    // Right alignment ends the text at the point: a text 300 wide placed at x 1000 covers 700 to
    // 1000. For a vertical label the same shift acts along the upward writing direction.
    const QRect r(s.AllineaDestra ? -larghezza : 0, 0, larghezza, fm.height());
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, s.Testo);
    p.restore();
}

} // namespace

QString DeterminaPercorsoDaCodice(const ContestoApplicazione& contesto, const QString& idMateriale,
                                  int& disposizione, QString& codiceRetino)
{
    const ArchiviMateriali archivi{contesto.DocMateriali, contesto.DocMaterialiUtente};
    const XmlNode m = mArchivioMateriali::Cerca(archivi, idMateriale);
    if (!m) {
        codiceRetino.clear();
        disposizione = 0;
        return {};
    }
    codiceRetino = m.GetChildContent(QStringLiteral("Retino"));
    // Blank or non-numeric text gives 0, which is the stretched layout.
    disposizione = m.GetChildContent(QStringLiteral("Disponi_Retino")).trimmed().toInt();
    return mArchivioMateriali::PercorsoRetino(contesto.DocRetinoMateriali, contesto.CartellaImmagini, codiceRetino);
}

void DisponiRetino(const QImage& figura, int disposizione, QImage& banda, bool giacituraVerticale,
                   const QString& codiceRetino)
{
    const int bw = banda.width();
    const int bh = banda.height();
    if (figura.isNull() || figura.width() <= 0 || figura.height() <= 0 || bw <= 0 || bh <= 0)
        return;
    if (disposizione == 0) {
        if (!giacituraVerticale && !mArchivioMateriali::RetinoNonTrasposto(codiceRetino)) {
            // Mirrored about the diagonal, not scaled: a pattern drawn for a
            // tall wall band lies along a wide floor band.
            const QImage tela = Tela(bh, bw, figura);
            // The canvas is bh wide and bw high, so its rows are counted with bw. For a band of
            // 200 x 30 the canvas is 30 x 200, and its row 150 becomes column 150 of the band.
            for (int y = 0; y < bw; ++y) {
                const auto* riga = reinterpret_cast<const QRgb*>(tela.constScanLine(y));
                for (int x = 0; x < bh; ++x)
                    banda.setPixel(y, x, riga[x]);
            }
            return;
        }
        QPainter p(&banda);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, bw, bh), figura);
        return;
    }
    const mArchivioMateriali::GeometriaPiastrelle g =
        mArchivioMateriali::PiastrelleBanda(figura.width(), figura.height(), bw, bh, !giacituraVerticale);
    // The last row and column are inclusive indexes, so 0 still means one tile and a negative
    // value means none.
    if (!g.Valida || g.UltimaRiga < 0 || g.UltimaColonna < 0)
        return;
    // Sizes are cut down to whole pixels, and the step between tiles follows from the cut values.
    // A tile 40.7 wide becomes 40, with columns starting at 0, 38 and 76; rows follow each other
    // without overlap.
    const int tw = static_cast<int>(g.LarghezzaTile);
    const int th = static_cast<int>(g.AltezzaTile);
    const QImage tile = Tela(tw, th, figura);
    QPainter p(&banda);
    for (int i = 0; i <= g.UltimaRiga; ++i)
        for (int j = 0; j <= g.UltimaColonna; ++j)
            p.drawImage(j * (tw - 2), i * th, tile);
}

void DisponiRetino(const QString& percorso, int disposizione, QImage& banda, bool giacituraVerticale,
                   const QString& codiceRetino)
{
    DisponiRetino(CaricaFigura(percorso), disposizione, banda, giacituraVerticale, codiceRetino);
}

void DisegnaStratigrafia(const ContestoApplicazione& contesto, QPainter& p, int indiceGiacitura,
                         const QList<mDisegnoStratigrafia::StratoDisegno>& strati)
{
    const mDisegnoStratigrafia::Disegno d = mDisegnoStratigrafia::Calcola(indiceGiacitura, strati);
    p.save();
    for (const mDisegnoStratigrafia::Banda& b : d.Bande) {
        int disposizione = 0;
        QString codiceRetino;
        const QString percorso = DeterminaPercorsoDaCodice(contesto, b.Codice, disposizione, codiceRetino);
        if (b.larghezza > 0 && b.altezza > 0) {
            // The integer division could give 0 for a thin band, and a canvas of no size cannot be
            // painted: 12 units make 2 pixels, 3 units are raised to 1.
            QImage tela(std::max(1, b.larghezza / UnitaPerPixel), std::max(1, b.altezza / UnitaPerPixel),
                        QImage::Format_RGB32);
            // Needed even though a hatch may follow, because DisponiRetino returns without
            // painting when there is no usable picture.
            tela.fill(Qt::white);
            // Wall bands take only the vector patterns.
            const bool figuraAmmessa = d.Orizzontale || QFileInfo(percorso).suffix().compare(u"svg", Qt::CaseInsensitive) == 0;
            if (figuraAmmessa)
                DisponiRetino(percorso, disposizione, tela, !d.Orizzontale, codiceRetino);
            p.drawImage(QRect(b.x, b.y, b.larghezza, b.altezza), tela);
        }
        // Thickness label: beside a floor band, centred on its height; under a
        // wall band, centred when the band is wide enough.
        p.setFont(Carattere(200));
        p.setPen(Qt::black);
        const QFontMetrics fm(p.font());
        const int lw = fm.horizontalAdvance(b.Etichetta);
        if (d.Orizzontale) {
            // The rectangle starts half a text height above yEtichetta, which puts the middle of
            // the text on it.
            p.drawText(QRect(b.xEtichetta, b.yEtichetta - fm.height() / 2, lw + 10, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, b.Etichetta);
        } else {
            // A band at 1000, 400 wide, with a label of 200 gets its text at 1000 + 200 - 100 =
            // 1100. Up to 250 units the label starts at the band's left edge.
            const int x = b.larghezza > 250 ? b.x + b.larghezza / 2 - lw / 2 : b.x;
            p.drawText(QRect(x, b.yEtichetta, lw + 10, fm.height()), Qt::AlignLeft | Qt::AlignTop, b.Etichetta);
        }
    }
    // Lines and labels come after the bands, otherwise the opaque canvases would cover them. The
    // pen is 6 drawing units wide, a little over one pixel in the saved picture.
    QPen penna(Qt::black);
    penna.setWidth(6);
    p.setPen(penna);
    for (const mDisegnoStratigrafia::Linea& l : d.Linee)
        p.drawLine(l.x1, l.y1, l.x2, l.y2);
    for (const mDisegnoStratigrafia::Scritta& s : d.Scritte)
        Scrivi(p, s);
    p.restore();
}

QImage Immagine(const ContestoApplicazione& contesto, int indiceGiacitura,
                const QList<mDisegnoStratigrafia::StratoDisegno>& strati)
{
    QImage immagine(LarghezzaSpazio / UnitaPerPixel, AltezzaSpazio / UnitaPerPixel, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are drawing units: the 5000 x 3500 space falls on a picture of 1000
    // x 700 pixels.
    p.scale(1.0 / UnitaPerPixel, 1.0 / UnitaPerPixel);
    DisegnaStratigrafia(contesto, p, indiceGiacitura, strati);
    return immagine;
}

QString CreaImgStratigrafia(const ContestoApplicazione& contesto, const XmlNode& xNodeComponente)
{
    QList<mDisegnoStratigrafia::StratoDisegno> strati;
    int indice = -1;
    if (!xNodeComponente || !mDisegnoStratigrafia::LeggiComponente(xNodeComponente, strati, indice))
        return {};
    const QImage immagine = Immagine(contesto, indice, strati);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/bxXXXXXX.png"));
    // The file has to outlive this object, so its removal is left to whoever receives the path.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // The unique name exists only once open() has replaced the X's, so it is read after that. The
    // file is then closed because save() opens the path on its own.
    const QString percorso = file.fileName();
    file.close();
    if (!immagine.save(percorso, "PNG")) {
        // open() has already created the file, so a failed save would leave it behind in the
        // temporary folder.
        QFile::remove(percorso);
        return {};
    }
    return percorso;
}

} // namespace frmDisegnoComponente
