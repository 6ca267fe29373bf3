#pragma once
// A drawing in logical units, as the picture painters lay it out: the logical
// frame stretched over a surface of a given size in twips, and the list of
// shapes in drawing order. The window layer renders it on a QPainter; tests
// read the geometry here.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

namespace mDisegno {

struct Colore
{
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Colore&, const Colore&) = default;
};

constexpr Colore Nero{0, 0, 0};
constexpr Colore Bianco{255, 255, 255};

enum class Riempimento { Nessuno, Pieno, TratteggioIncrociato };
enum class Allineamento { Sinistra, Centro, Destra };

struct Penna
{
    Colore colore = Nero;
    double spessore = 1.0;  // logical units; 0 = the thinnest line
    bool visibile = true;
};

struct Pennello
{
    Colore colore = Nero;
    Riempimento stile = Riempimento::Pieno;
};

struct Poligono
{
    std::vector<QPointF> punti;  // closed back to the first
    Penna penna;
    Pennello pennello;
};

struct Linea
{
    QPointF da, a;
    Penna penna;
};

struct Cerchio
{
    QPointF centro;
    double raggio = 0.0;
    Penna penna;
    Pennello pennello;
};

struct Rettangolo
{
    QPointF da, a;  // opposite corners
    Penna penna;
    Pennello pennello;
};

// A text placed by its top edge at `punto` (left end, centre or right end by
// the alignment); "\n" starts a new line below.
struct Testo
{
    QPointF punto;
    QString testo;
    QString font = QStringLiteral("Arial");
    double dimensione = 200.0;  // height in logical units
    bool grassetto = false;
    Allineamento allineamento = Allineamento::Sinistra;
    Colore colore = Nero;
};

// The gauge's dial picture stretched into a rectangle (corners in any order).
struct ImmagineQuadrante
{
    QPointF da, a;
};

using Forma = std::variant<Poligono, Linea, Cerchio, Rettangolo, Testo, ImmagineQuadrante>;

struct Disegno
{
    // The logical frame: left, top, width, height. A negative height puts the
    // y axis upwards (top is then the largest y).
    double sinistra = 0.0, alto = 0.0, larghezza = 1.0, altezza = 1.0;
    // The surface it is stretched over, in twips.
    double larghezzaTwip = 1.0, altezzaTwip = 1.0;
    std::vector<Forma> forme;

    template <typename T>
    std::vector<T> Tutte() const
    {
        std::vector<T> trovate;
        for (const Forma& f : forme)
            if (const T* t = std::get_if<T>(&f))
                trovate.push_back(*t);
        return trovate;
    }

    // The frame as a rectangle with positive sizes.
    QRectF Cornice() const
    {
        return QRectF(QPointF(sinistra, alto), QPointF(sinistra + larghezza, alto + altezza)).normalized();
    }
};

} // namespace mDisegno
