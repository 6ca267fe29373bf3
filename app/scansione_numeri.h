#pragma once
// The one scanner that decides whether a stored text is a number and which:
// the project reader, the archive check and the check before a calculation
// each ask it with the forms they take. The value is read the same in every
// locale (the C library's numeric locale inside the window is the user's, where
// "." would end a number).

#include <QStringView>

namespace mGlobal {

// The forms a caller takes besides the plain one (optional sign, ASCII digits
// with at most one ".", an optional exponent "E" with optional sign and digits).
struct FormeNumero
{
    bool virgolaDecimale = true;     // "," as the decimal separator (older files)
    bool percento = false;           // one closing "%", dropped ("50%" is 50)
    bool esadecimaleOttale = false;  // "&H" + 1..8 hex digits, "&O" + 1..11 octal digits
    bool esponenteD = false;         // "D" for the exponent ("1D3" is 1000)
};

struct NumeroScandito
{
    // The whole text, blanks around it aside, is one number of the forms taken.
    bool forma = false;
    // A double holds it: finite, and not a non-zero number lost to underflow.
    bool rappresentabile = false;
    // The value (0 when not representable); "&H"/"&O" as 16-bit two's
    // complement up to FFFF, 32-bit up to FFFFFFFF ("&HFFFF" is -1).
    double valore = 0.0;
    // The mantissa has a digit other than 0.
    bool cifreNonNulle = false;
};

NumeroScandito ScandisciNumero(QStringView testo, FormeNumero forme);

// "nan", "inf", "infinity" (any case, optional sign), "nan(...)" and the
// "1.#INF" family: words some writers put for a number that is none.
bool ParolaNonNumero(QStringView testo);

} // namespace mGlobal
