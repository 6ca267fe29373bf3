#pragma once
// Reading the project's texts and writing the document's numbers, shared by
// every section writer of the conversion.

#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <QString>
#include <QStringView>

namespace mConversione::testi {

inline QString S(const char16_t* testo)
{
    return QString::fromUtf16(testo);
}

// A number of the project as stored ("." decimals); 0 when it is none.
inline double Numero(const QString& testo)
{
    return mGlobalFunctions::LeggiNumero(QStringView(testo));
}

inline float Singolo(const QString& testo)
{
    return static_cast<float>(Numero(testo));
}

// A code of the project's lists: a whole number, 0 when it is none.
inline int Codice(const QString& testo)
{
    return mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumeroLocale(QStringView(testo)));
}

// A number computed here, as the document writes it ("." decimals, single or
// double precision as computed).
inline QString TestoSingolo(float valore)
{
    return mGlobalFunctions::ConvertiVirgolaInPunto(mGlobal::TestoNumero(valore));
}

inline QString TestoDoppio(double valore)
{
    return mGlobalFunctions::ConvertiVirgolaInPunto(mGlobal::TestoNumero(valore));
}

} // namespace mConversione::testi
