// Draws the pictures of the program into data/Immagini: the ribbon icons
// (ribbon/<id>.png, 32 x 32), the program icon, the splash picture and its
// badge. Run once by the developer after a change; the PNG files are kept
// in the sources.
//
//   genera_icone <data/Immagini folder>
//   genera_icone --verifica <data/Immagini folder>
//
// --verifica writes nothing: it fails naming each ribbon icon it draws that
// the folder lacks (or that is no 32 x 32 picture) and each file of ribbon/
// it does not draw, one added by hand. The pixels are not compared: they
// depend on the fonts of the machine.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

const QColor Blu(42, 90, 156);
const QColor Azzurro(92, 160, 220);
const QColor Verde(52, 150, 70);
const QColor Rosso(200, 50, 40);
const QColor Arancio(230, 140, 30);
const QColor Giallo(240, 200, 60);
const QColor Grigio(110, 115, 125);
const QColor Mattone(180, 80, 50);

using Disegno = std::function<void(QPainter&)>;

void Pagina(QPainter& p, const QColor& bordo = Grigio)
{
    QPainterPath foglio;
    foglio.moveTo(7, 3);
    foglio.lineTo(20, 3);
    foglio.lineTo(26, 9);
    foglio.lineTo(26, 29);
    foglio.lineTo(7, 29);
    foglio.closeSubpath();
    p.setPen(QPen(bordo, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(foglio);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void Testo(QPainter& p, const QString& testo, const QColor& colore, int punti, const QRectF& r = QRectF(0, 0, 32, 32))
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(punti);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colore);
    p.drawText(r, Qt::AlignCenter, testo);
}

void Tondo(QPainter& p, const QColor& colore)
{
    QRadialGradient g(12, 10, 18);
    g.setColorAt(0, colore.lighter(140));
    g.setColorAt(1, colore);
    p.setPen(QPen(colore.darker(130), 1.2));
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, 26, 26));
}

void Quadro(QPainter& p, const QColor& colore)
{
    QLinearGradient g(0, 3, 0, 29);
    g.setColorAt(0, colore.lighter(135));
    g.setColorAt(1, colore);
    p.setPen(QPen(colore.darker(130), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
}

void Casa(QPainter& p, const QColor& colore, const QRectF& r = QRectF(4, 4, 24, 24))
{
    QPainterPath tetto;
    tetto.moveTo(r.left(), r.top() + r.height() * 0.45);
    tetto.lineTo(r.center().x(), r.top());
    tetto.lineTo(r.right(), r.top() + r.height() * 0.45);
    p.setPen(QPen(colore.darker(140), 1.5));
    p.setBrush(colore);
    p.drawPath(tetto);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.45, r.width() * 0.7, r.height() * 0.55));
    p.setBrush(colore);
    p.drawRect(QRectF(r.center().x() - r.width() * 0.1, r.top() + r.height() * 0.7, r.width() * 0.2, r.height() * 0.3));
}

void Mattoni(QPainter& p, const QColor& colore)
{
    p.setPen(QPen(colore.darker(150), 1));
    for (int riga = 0; riga < 5; ++riga)
        for (int col = -1; col < 4; ++col) {
            const double x = 4 + col * 8 + (riga % 2 ? 4 : 0);
            QRectF r(x, 4 + riga * 5, 8, 5);
            r = r.intersected(QRectF(4, 4, 24, 25));
            if (!r.isEmpty()) {
                p.setBrush(riga % 2 ? colore : colore.lighter(115));
                p.drawRect(r);
            }
        }
}

void Freccia(QPainter& p, const QPointF& da, const QPointF& a, const QColor& colore)
{
    p.setPen(QPen(colore, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(da, a);
    const QLineF l(a, da);
    QLineF ala1 = l;
    ala1.setLength(7);
    ala1.setAngle(l.angle() + 35);
    QLineF ala2 = l;
    ala2.setLength(7);
    ala2.setAngle(l.angle() - 35);
    p.drawLine(ala1);
    p.drawLine(ala2);
}

void Dischetto(QPainter& p, const QColor& colore)
{
    p.setPen(QPen(colore.darker(140), 1.2));
    p.setBrush(colore);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(colore.lighter(150));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void Goccia(QPainter& p, const QColor& colore)
{
    QPainterPath g;
    g.moveTo(16, 3);
    g.cubicTo(24, 14, 27, 19, 16, 29);
    g.cubicTo(5, 19, 8, 14, 16, 3);
    p.setPen(QPen(colore.darker(140), 1.2));
    p.setBrush(colore);
    p.drawPath(g);
}

void Fiamma(QPainter& p)
{
    QPainterPath f;
    f.moveTo(16, 2);
    f.cubicTo(28, 14, 26, 28, 16, 30);
    f.cubicTo(6, 28, 4, 16, 12, 10);
    f.cubicTo(12, 16, 14, 18, 16, 18);
    f.cubicTo(14, 12, 16, 6, 16, 2);
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, Giallo);
    g.setColorAt(1, Rosso);
    p.setPen(QPen(Rosso.darker(130), 1));
    p.setBrush(g);
    p.drawPath(f);
}

void Fiocco(QPainter& p)
{
    p.setPen(QPen(Azzurro.darker(120), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        QLineF l(16, 16, 16, 3);
        l.setAngle(90 + i * 60);
        const QLineF opposta(l.p2(), QPointF(32 - l.p2().x(), 32 - l.p2().y()));
        p.drawLine(opposta);
    }
}

void Serbatoio(QPainter& p, const QColor& colore)
{
    QLinearGradient g(6, 0, 26, 0);
    g.setColorAt(0, colore.darker(120));
    g.setColorAt(0.5, colore.lighter(140));
    g.setColorAt(1, colore.darker(120));
    p.setPen(QPen(colore.darker(150), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 3, 16, 26), 7, 4);
}

void Tubi(QPainter& p, const QColor& colore)
{
    p.setPen(QPen(colore, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath t;
    t.moveTo(4, 8);
    t.lineTo(20, 8);
    t.lineTo(20, 24);
    t.lineTo(28, 24);
    p.drawPath(t);
    p.setPen(QPen(colore.darker(150), 2));
    p.drawLine(12, 5, 12, 11);
    p.drawLine(17, 18, 23, 18);
}

void Barre(QPainter& p)
{
    const QColor colori[] = {Verde, Giallo, Arancio, Rosso};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(colori[i]);
        p.drawRect(QRectF(4, 4 + i * 6.5, 10 + i * 4.5, 5));
    }
}

void Ingranaggio(QPainter& p, const QColor& colore)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        p.rotate(i * 45);
        p.drawRect(QRectF(-2.5, -14, 5, 6));
        p.restore();
    }
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 4, 4);
}

void Aggiorna(QPainter& p, const QColor& colore)
{
    p.setPen(QPen(colore, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    QPolygonF punta;
    punta << QPointF(22, 3) << QPointF(29, 11) << QPointF(20, 13);
    p.drawPolygon(punta);
}

std::map<int, Disegno> Disegni()
{
    std::map<int, Disegno> d;
    d[50001] = [](QPainter& p) { Pagina(p); Testo(p, QStringLiteral("+"), Verde, 16, QRectF(8, 10, 18, 18)); };
    d[1401] = d[50001];
    d[50002] = [](QPainter& p) {
        p.setPen(QPen(Arancio.darker(140), 1.2));
        p.setBrush(Giallo);
        p.drawRect(QRectF(3, 9, 26, 19));
        p.drawRect(QRectF(3, 6, 10, 4));
        p.setBrush(Giallo.lighter(120));
        QPolygonF aletta;
        aletta << QPointF(7, 14) << QPointF(30, 14) << QPointF(27, 28) << QPointF(3, 28);
        p.drawPolygon(aletta);
    };
    d[50003] = [](QPainter& p) { Dischetto(p, Blu); };
    d[1402] = d[50003];
    d[50004] = [](QPainter& p) { Dischetto(p, Blu); Testo(p, QStringLiteral("..."), Giallo, 12, QRectF(4, 16, 24, 12)); };
    d[50013] = [](QPainter& p) {
        Tondo(p, Verde);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(10, 16) << QPointF(14, 21) << QPointF(22, 11));
    };
    d[1403] = d[50013];
    d[50008] = d[50013];
    d[50014] = [](QPainter& p) { Aggiorna(p, Verde); };
    d[50016] = [](QPainter& p) { Pagina(p); Testo(p, QStringLiteral("XML"), Blu, 8, QRectF(7, 12, 19, 12)); };
    d[40001] = [](QPainter& p) { Pagina(p); Testo(p, QStringLiteral("XML"), Verde, 8, QRectF(7, 12, 19, 12)); };
    d[40002] = [](QPainter& p) { Pagina(p); Testo(p, QStringLiteral("XML"), Rosso, 8, QRectF(7, 12, 19, 12)); };
    d[50010] = [](QPainter& p) { Pagina(p); Freccia(p, QPointF(2, 18), QPointF(16, 18), Verde); };
    d[50051] = d[50010];
    d[50052] = [](QPainter& p) { Mattoni(p, Mattone); Freccia(p, QPointF(2, 16), QPointF(18, 16), Verde); };
    d[1200] = [](QPainter& p) { Pagina(p, Qt::white); };
    d[1202] = [](QPainter& p) {
        Quadro(p, Rosso);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(11, 11, 21, 21);
        p.drawLine(21, 11, 11, 21);
    };
    d[1203] = [](QPainter& p) { Ingranaggio(p, Grigio); };
    d[1300] = [](QPainter& p) { Tondo(p, Azzurro); Testo(p, QStringLiteral("?"), Qt::white, 18); };
    for (int id : {1301, 1302, 1304})
        d[id] = d[1300];
    for (int id : {1305, 1306, 1307})
        d[id] = [](QPainter& p) { Pagina(p, Rosso); Testo(p, QStringLiteral("PDF"), Rosso, 8, QRectF(7, 12, 19, 12)); };

    d[101] = [](QPainter& p) { Casa(p, Blu); };
    d[102] = [](QPainter& p) {
        p.setPen(QPen(Arancio, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            QLineF raggio(16, 16, 16, 2);
            raggio.setAngle(i * 45);
            p.drawLine(QLineF(raggio.pointAt(0.65), raggio.p2()));
        }
        p.setPen(QPen(Arancio.darker(130), 1));
        p.setBrush(Giallo);
        p.drawEllipse(QPointF(16, 16), 8, 8);
    };
    d[103] = [](QPainter& p) {
        p.setPen(QPen(Blu.darker(130), 1.2));
        p.setBrush(Azzurro);
        p.drawEllipse(QPointF(16, 10), 6, 6);
        p.drawRoundedRect(QRectF(6, 17, 20, 12), 6, 6);
    };
    d[104] = [](QPainter& p) {
        const QColor strati[] = {Mattone, Giallo.lighter(120), Grigio.lighter(150), Mattone.lighter(130)};
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(Grigio.darker(130), 1));
            p.setBrush(strati[i]);
            p.drawRect(QRectF(5 + i * 6, 4, 6, 24));
        }
    };
    d[107] = d[104];
    d[105] = [](QPainter& p) {
        p.setPen(QPen(Blu.darker(130), 1));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setBrush((r + c) % 2 ? Azzurro : Azzurro.lighter(140));
                p.drawRect(QRectF(5 + c * 8, 5 + r * 8, 7, 7));
            }
    };
    d[106] = [](QPainter& p) { Mattoni(p, Mattone); };
    d[115] = [](QPainter& p) { Dischetto(p, Arancio); };
    d[150] = [](QPainter& p) {
        Tondo(p, Verde);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(16, 9, 16, 23);
        p.drawLine(9, 16, 23, 16);
    };
    d[151] = [](QPainter& p) {
        Tondo(p, Rosso);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(11, 11, 21, 21);
        p.drawLine(21, 11, 11, 21);
    };
    d[165] = [](QPainter& p) {
        p.setPen(QPen(Grigio, 1.3));
        p.setBrush(Azzurro.lighter(150));
        p.drawRect(QRectF(4, 4, 16, 18));
        p.setBrush(Azzurro.lighter(120));
        p.drawRect(QRectF(12, 10, 16, 18));
    };
    d[166] = [](QPainter& p) {
        p.setPen(QPen(Grigio, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(Qt::NoPen);
        p.setBrush(Rosso);
        p.drawPolygon(QPolygonF() << QPointF(16, 4) << QPointF(20, 16) << QPointF(12, 16));
        p.setBrush(Grigio);
        p.drawPolygon(QPolygonF() << QPointF(16, 28) << QPointF(20, 16) << QPointF(12, 16));
    };
    d[167] = [](QPainter& p) {
        Freccia(p, QPointF(11, 28), QPointF(11, 5), Blu);
        Freccia(p, QPointF(21, 4), QPointF(21, 27), Arancio);
    };
    d[168] = [](QPainter& p) { Quadro(p, Azzurro); Testo(p, QString(QChar(0x2030)), Qt::white, 16); };
    d[163] = [](QPainter& p) {
        Mattoni(p, Grigio.lighter(130));
        Testo(p, QStringLiteral("C"), Rosso, 18);
    };
    d[164] = [](QPainter& p) { Goccia(p, Rosso.lighter(120)); };
    d[154] = [](QPainter& p) {
        p.setPen(QPen(Arancio.darker(130), 1.2));
        p.setBrush(Giallo);
        p.drawEllipse(QPointF(16, 13), 9, 9);
        p.setBrush(Grigio);
        p.drawRect(QRectF(12, 22, 8, 7));
    };
    d[155] = [](QPainter& p) {
        p.setPen(QPen(Grigio.darker(120), 1));
        p.setBrush(Qt::white);
        for (int i = 0; i < 5; ++i)
            p.drawRoundedRect(QRectF(4 + i * 5, 6, 4, 21), 2, 2);
        p.setPen(QPen(Rosso, 2));
        p.drawLine(3, 8, 29, 8);
    };
    d[156] = [](QPainter& p) { Mattoni(p, Mattone); };
    d[157] = [](QPainter& p) {
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(Azzurro.lighter(130));
        p.drawRect(QRectF(5, 4, 22, 24));
        p.drawLine(16, 4, 16, 28);
        p.drawLine(5, 16, 27, 16);
        p.setPen(QPen(Grigio, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 3, 24, 26));
    };
    d[159] = [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Grigio.lighter(140));
        p.drawRect(QRectF(4, 4, 8, 24));
        p.drawRect(QRectF(4, 20, 24, 8));
        p.setBrush(Rosso);
        p.drawEllipse(QPointF(8, 24), 5, 5);
    };
    d[162] = [](QPainter& p) {
        p.setPen(QPen(Grigio, 1));
        p.setBrush(Grigio.lighter(150));
        p.drawRect(QRectF(3, 12, 26, 7));
        p.setPen(QPen(QColor(140, 100, 60), 1.5));
        for (int x = 3; x < 30; x += 5)
            p.drawLine(x, 27, x + 4, 21);
    };
    d[160] = [](QPainter& p) { Casa(p, Grigio); };
    d[161] = [](QPainter& p) {
        Casa(p, Grigio, QRectF(2, 8, 16, 20));
        Casa(p, Blu, QRectF(14, 4, 16, 24));
    };
    d[153] = [](QPainter& p) {
        p.setPen(QPen(Azzurro.darker(120), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            QPainterPath onda;
            const double y = 8 + i * 8;
            onda.moveTo(4, y);
            onda.cubicTo(12, y - 4, 18, y + 4, 28, y);
            p.drawPath(onda);
        }
    };
    d[509] = [](QPainter& p) { Tubi(p, Rosso); };
    d[506] = [](QPainter& p) { Serbatoio(p, Grigio.lighter(120)); };
    d[505] = [](QPainter& p) { Tubi(p, Azzurro); };
    d[507] = [](QPainter& p) {
        p.setPen(QPen(Rosso, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 5, 22, 22));
        Freccia(p, QPointF(16, 5), QPointF(24, 5), Rosso);
    };
    d[501] = [](QPainter& p) { Fiamma(p); };
    d[502] = [](QPainter& p) { Fiocco(p); };
    d[503] = [](QPainter& p) { Goccia(p, Azzurro); };
    d[207] = [](QPainter& p) {
        p.save();
        p.translate(16, 18);
        p.shear(-0.4, 0);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Blu);
        p.drawRect(QRectF(-10, -9, 22, 18));
        p.drawLine(QPointF(1, -9), QPointF(1, 9));
        p.drawLine(QPointF(-10, 0), QPointF(12, 0));
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(Giallo);
        p.drawEllipse(QPointF(26, 6), 4, 4);
    };
    d[508] = [](QPainter& p) {
        p.setPen(QPen(Arancio.darker(140), 1));
        p.setBrush(Giallo);
        p.drawPolygon(QPolygonF() << QPointF(19, 2) << QPointF(7, 18) << QPointF(15, 18) << QPointF(12, 30)
                                  << QPointF(25, 13) << QPointF(17, 13));
    };
    d[504] = [](QPainter& p) { Aggiorna(p, Blu); };
    d[601] = [](QPainter& p) { Barre(p); };
    d[602] = [](QPainter& p) {
        Pagina(p, Blu);
        Barre(p);
    };
    d[606] = [](QPainter& p) {
        Pagina(p, Blu);
        p.setPen(QPen(Grigio, 1.5));
        for (int y = 12; y < 27; y += 4)
            p.drawLine(10, y, 23, y);
    };
    // --- The "Stampe" tab: documents, editing, paragraph, insert, find, fields.
    const auto righe = [](QPainter& p, const std::vector<std::pair<double, double>>& tratti, double y0 = 7,
                          double passo = 5, const QColor& colore = Grigio) {
        p.setPen(QPen(colore, 2.2, Qt::SolidLine, Qt::FlatCap));
        double y = y0;
        for (const auto& [da, a] : tratti) {
            p.drawLine(QPointF(da, y), QPointF(a, y));
            y += passo;
        }
    };
    const auto lettera = [](QPainter& p, const QString& t, bool corsivo, bool sottolineato) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(24);
        f.setBold(true);
        f.setItalic(corsivo);
        f.setUnderline(sottolineato);
        p.setFont(f);
        p.setPen(QColor(30, 30, 40));
        p.drawText(QRectF(0, 0, 32, 30), Qt::AlignCenter, t);
    };
    const auto campo = [](QPainter& p) {
        p.setPen(QPen(Blu, 1.2));
        p.setBrush(QColor(225, 235, 248));
        p.drawRoundedRect(QRectF(3, 9, 26, 14), 3, 3);
        Testo(p, QStringLiteral("{ }"), Blu, 10, QRectF(3, 9, 26, 14));
    };
    d[723] = [](QPainter& p) {
        p.setPen(QPen(Grigio.darker(130), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(Grigio.lighter(150));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 10));
        p.setBrush(Verde);
        p.drawEllipse(QPointF(25, 15), 1.5, 1.5);
    };
    d[724] = [](QPainter& p) { Pagina(p); Freccia(p, QPointF(12, 20), QPointF(29, 20), Verde); };
    d[805] = [righe](QPainter& p) {
        Pagina(p);
        p.fillRect(QRectF(9, 10, 15, 17), QColor(150, 190, 235));
        righe(p, {{10, 23}, {10, 23}, {10, 23}, {10, 19}}, 12, 4, Blu.darker(120));
    };
    d[824] = [righe](QPainter& p) {
        p.setPen(QPen(Grigio, 1.2));
        p.setBrush(Giallo.lighter(130));
        p.drawRect(QRectF(3, 4, 18, 12));
        p.setBrush(QColor(225, 235, 248));
        p.drawRect(QRectF(11, 16, 18, 12));
        righe(p, {{6, 18}, {6, 15}}, 8, 4);
        righe(p, {{14, 26}, {14, 23}}, 20, 4, Blu);
    };
    d[825] = d[824];
    d[800] = [](QPainter& p) {
        p.setPen(QPen(Grigio.darker(130), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 3), QPointF(20, 20));
        p.drawLine(QPointF(21, 3), QPointF(12, 20));
        p.setPen(QPen(Rosso, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 24), 4.5, 4.5);
        p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
    };
    d[801] = [righe](QPainter& p) {
        p.setPen(QPen(Grigio, 1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 16, 20));
        p.drawRect(QRectF(12, 9, 16, 20));
        righe(p, {{15, 25}, {15, 25}, {15, 22}}, 14, 4, Blu);
    };
    d[802] = [righe](QPainter& p) {
        p.setPen(QPen(Mattone.darker(130), 1.3));
        p.setBrush(Mattone.lighter(130));
        p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
        p.setBrush(Grigio.lighter(160));
        p.drawRect(QRectF(9, 2, 10, 6));
        p.setPen(QPen(Grigio, 1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 12, 16, 18));
        righe(p, {{16, 26}, {16, 26}, {16, 23}}, 17, 4, Blu);
    };
    const auto curva = [](QPainter& p, bool indietro) {
        QPainterPath arco;
        if (indietro) {
            arco.moveTo(9, 12);
            arco.cubicTo(16, 5, 28, 8, 26, 20);
            arco.cubicTo(25, 25, 20, 27, 16, 27);
        } else {
            arco.moveTo(23, 12);
            arco.cubicTo(16, 5, 4, 8, 6, 20);
            arco.cubicTo(7, 25, 12, 27, 16, 27);
        }
        p.setPen(QPen(Blu, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arco);
        p.setPen(Qt::NoPen);
        p.setBrush(Blu);
        const double x = indietro ? 9 : 23, verso = indietro ? -1 : 1;
        p.drawPolygon(QPolygonF() << QPointF(x + verso * 5, 4) << QPointF(x + verso * 5, 16)
                                  << QPointF(x - verso * 5, 14));
    };
    d[729] = [curva](QPainter& p) { curva(p, true); };
    d[730] = [curva](QPainter& p) { curva(p, false); };
    d[735] = [](QPainter& p) { Aggiorna(p, Verde); };
    d[709] = [lettera](QPainter& p) { lettera(p, QStringLiteral("G"), false, false); };
    d[710] = [lettera](QPainter& p) { lettera(p, QStringLiteral("C"), true, false); };
    d[711] = [lettera](QPainter& p) { lettera(p, QStringLiteral("S"), false, true); };
    d[712] = [righe](QPainter& p) {
        for (int i = 0; i < 3; ++i)
            Testo(p, QString::number(i + 1), Blu, 9, QRectF(2, 3 + i * 9, 8, 9));
        righe(p, {{12, 29}, {12, 29}, {12, 29}}, 7.5, 9);
    };
    d[713] = [righe](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Blu);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(6, 7.5 + i * 9), 2.5, 2.5);
        righe(p, {{12, 29}, {12, 29}, {12, 29}}, 7.5, 9);
    };
    d[816] = [](QPainter& p) {
        Testo(p, QStringLiteral("x"), QColor(30, 30, 40), 20, QRectF(1, 8, 18, 22));
        Testo(p, QStringLiteral("2"), Blu, 12, QRectF(17, 1, 12, 14));
    };
    d[817] = [](QPainter& p) {
        Testo(p, QStringLiteral("x"), QColor(30, 30, 40), 20, QRectF(1, 2, 18, 22));
        Testo(p, QStringLiteral("2"), Blu, 12, QRectF(17, 17, 12, 14));
    };
    d[714] = [](QPainter& p) { Testo(p, QStringLiteral("¶"), Blu, 24); };
    d[715] = [righe](QPainter& p) { righe(p, {{3, 29}, {3, 21}, {3, 29}, {3, 17}, {3, 25}}); };
    d[716] = [righe](QPainter& p) { righe(p, {{3, 29}, {7, 25}, {3, 29}, {9, 23}, {5, 27}}); };
    d[717] = [righe](QPainter& p) { righe(p, {{3, 29}, {11, 29}, {3, 29}, {15, 29}, {7, 29}}); };
    d[718] = [righe](QPainter& p) { righe(p, {{3, 29}, {3, 29}, {3, 29}, {3, 29}, {3, 18}}); };
    d[806] = [](QPainter& p) {
        p.setPen(QPen(Blu.darker(120), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.fillRect(QRectF(3.6, 5.6, 24.8, 5.4), QColor(190, 210, 235));
        for (const double y : {11.0, 16.5, 22.0})
            p.drawLine(QPointF(3, y), QPointF(29, y));
        for (const double x : {11.7, 20.3})
            p.drawLine(QPointF(x, 5), QPointF(x, 27));
    };
    d[818] = [](QPainter& p) {
        p.setPen(QPen(Grigio, 1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 1, 18, 11));
        p.drawRect(QRectF(7, 20, 18, 11));
        p.setPen(QPen(Blu, 2, Qt::DashLine));
        p.drawLine(QPointF(2, 16), QPointF(30, 16));
    };
    d[819] = [righe](QPainter& p) {
        Pagina(p);
        p.fillRect(QRectF(8, 4.5, 12, 6), QColor(150, 190, 235));
        righe(p, {{10, 23}, {10, 23}, {10, 20}}, 16, 4);
    };
    d[820] = [righe](QPainter& p) {
        Pagina(p);
        righe(p, {{10, 23}, {10, 23}, {10, 20}}, 11, 4);
        p.fillRect(QRectF(8, 22, 17, 6), QColor(150, 190, 235));
    };
    const auto lente = [](QPainter& p) {
        p.setPen(QPen(Grigio.darker(130), 2.2));
        p.setBrush(QColor(225, 240, 255));
        p.drawEllipse(QPointF(17, 12), 7, 7);
        p.setPen(QPen(Grigio.darker(150), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 17), QPointF(28, 23));
    };
    d[731] = [lente](QPainter& p) { lente(p); Freccia(p, QPointF(14, 26), QPointF(3, 26), Blu); };
    d[732] = [lente](QPainter& p) { lente(p); Freccia(p, QPointF(3, 26), QPointF(14, 26), Blu); };
    d[704] = [campo](QPainter& p) {
        campo(p);
        p.setPen(QPen(Verde, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25, 19), QPointF(25, 29));
        p.drawLine(QPointF(20, 24), QPointF(30, 24));
    };
    d[705] = [campo](QPainter& p) {
        campo(p);
        p.setPen(QPen(Rosso, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, 20), QPointF(29, 28));
        p.drawLine(QPointF(29, 20), QPointF(21, 28));
    };
    d[706] = [campo](QPainter& p) {
        campo(p);
        Freccia(p, QPointF(15, 28), QPointF(29, 28), Verde);
    };
    return d;
}

bool Salva(const QImage& immagine, const QString& percorso)
{
    if (immagine.save(percorso))
        return true;
    std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(percorso));
    return false;
}

QImage IconaProgramma(int lato)
{
    QImage img(lato, lato, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lato / 32.0, lato / 32.0);
    Quadro(p, Blu);
    Casa(p, Arancio, QRectF(7, 6, 18, 16));
    Testo(p, QStringLiteral("BRX"), Qt::white, 7, QRectF(3, 21, 26, 8));
    return img;
}

int Verifica(const QDir& cartella)
{
    int errori = 0;
    QSet<QString> disegnate;
    for (const auto& [id, disegno] : Disegni()) {
        const QString nome = QStringLiteral("%1.png").arg(id);
        disegnate.insert(nome);
        const QImage img(cartella.filePath(QStringLiteral("ribbon/") + nome));
        if (img.size() != QSize(32, 32)) {
            std::fprintf(stderr, "ribbon/%s: manca o non è un'immagine di 32 x 32: rigenerala con genera_icone\n",
                         qPrintable(nome));
            ++errori;
        }
    }
    const QDir ribbon(cartella.filePath(QStringLiteral("ribbon")));
    for (const QString& nome : ribbon.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!disegnate.contains(nome)) {
            std::fprintf(stderr,
                         "ribbon/%s: non lo disegna genera_icone: disegnalo in Disegni() "
                         "(shell/strumenti/genera_icone.cpp) e rigenera, o toglilo\n",
                         qPrintable(nome));
            ++errori;
        }
    }
    if (errori == 0)
        std::printf("%d icone della barra, tutte disegnate da genera_icone\n", static_cast<int>(disegnate.size()));
    return errori == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList argomenti = app.arguments().mid(1);
    const bool verifica = argomenti.removeAll(QStringLiteral("--verifica")) > 0;
    if (argomenti.size() != 1) {
        std::fprintf(stderr, "uso: genera_icone [--verifica] <cartella Immagini>\n");
        return 2;
    }
    const QDir cartella(argomenti.first());
    if (verifica)
        return Verifica(cartella);
    cartella.mkpath(QStringLiteral("ribbon"));
    int scritte = 0;
    for (const auto& [id, disegno] : Disegni()) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        disegno(p);
        p.end();
        scritte += Salva(img, cartella.filePath(QStringLiteral("ribbon/%1.png").arg(id)));
    }
    scritte += Salva(IconaProgramma(128), cartella.filePath(QStringLiteral("brx4700.png")));

    // The splash picture: the program's mark on a light band.
    QImage splash(356, 150, QImage::Format_ARGB32);
    splash.fill(Qt::white);
    {
        QPainter p(&splash);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 150);
        g.setColorAt(0, QColor(221, 231, 238));
        g.setColorAt(1, Qt::white);
        p.fillRect(splash.rect(), g);
        p.drawImage(QRect(24, 27, 96, 96), IconaProgramma(96));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(34);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Blu);
        p.drawText(QRect(136, 40, 210, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brenso"));
        f.setPixelSize(14);
        f.setBold(false);
        p.setFont(f);
        p.setPen(Grigio);
        p.drawText(QRect(138, 84, 210, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Prestazione energetica"));
        p.drawText(QRect(138, 104, 210, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("degli edifici"));
    }
    scritte += Salva(splash, cartella.filePath(QStringLiteral("splash.png")));

    QImage marchio(44, 18, QImage::Format_ARGB32);
    marchio.fill(Qt::transparent);
    {
        QPainter p(&marchio);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Verde.darker(120), 1));
        p.setBrush(Verde);
        p.drawRoundedRect(QRectF(0.5, 0.5, 43, 17), 4, 4);
        Testo(p, QStringLiteral("UNI/TS"), Qt::white, 8, QRectF(0, 0, 44, 18));
    }
    scritte += Salva(marchio, cartella.filePath(QStringLiteral("marchio.png")));

    // The season pictures of the thermal-bridge list headers, in img/ beside
    // Immagini (the page looks for "img/img_invernale.jpg" in the data folder):
    // a snowflake for heating, a sun for cooling, on white (JPEG has no alpha).
    QDir(cartella.filePath(QStringLiteral(".."))).mkpath(QStringLiteral("img"));
    QImage inverno(16, 16, QImage::Format_RGB32);
    inverno.fill(Qt::white);
    {
        QPainter p(&inverno);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Azzurro.darker(130), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 3; ++k) {
            p.save();
            p.translate(8, 8);
            p.rotate(60.0 * k);
            p.drawLine(QPointF(0, -6.5), QPointF(0, 6.5));
            p.drawLine(QPointF(-2.2, -5), QPointF(0, -3));
            p.drawLine(QPointF(2.2, -5), QPointF(0, -3));
            p.drawLine(QPointF(-2.2, 5), QPointF(0, 3));
            p.drawLine(QPointF(2.2, 5), QPointF(0, 3));
            p.restore();
        }
    }
    scritte += Salva(inverno, cartella.filePath(QStringLiteral("../img/img_invernale.jpg")));
    QImage estate(16, 16, QImage::Format_RGB32);
    estate.fill(Qt::white);
    {
        QPainter p(&estate);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Arancio.darker(110), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 8; ++k) {
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * k);
            p.drawLine(QPointF(0, -7), QPointF(0, -5));
            p.restore();
        }
        p.setBrush(Giallo);
        p.drawEllipse(QPointF(8, 8), 3.6, 3.6);
    }
    scritte += Salva(estate, cartella.filePath(QStringLiteral("../img/img_estivo.jpg")));
    std::printf("%d immagini scritte in %s\n", scritte, qPrintable(cartella.absolutePath()));
    return 0;
}
