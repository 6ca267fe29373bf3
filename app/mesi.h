#pragma once
// The months of the monthly series, counted 1 = January ... 12 = December: their
// days, their names as the pages show them and as the monthly attributes of the
// documents spell them.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace mGlobalFunctions {

// Days of the month, 1 .. 12 (February 28); 0 for any other number.
std::int16_t GiorniMese(int mese);

// "Gennaio" ... "Dicembre" for 1 .. 12; "" for any other number.
QString NomeMese(int mese);

} // namespace mGlobalFunctions

namespace mGlobal {

// The three-letter month names of the monthly attributes: "gen" ... "dic" for
// 1 .. 12; "" for any other number.
QString SiglaMese(int mese);

// The month (1 .. 12) of a name given by SiglaMese or NomeMese, any letter
// case; 0 when none.
int MeseDaNome(QStringView nome);

} // namespace mGlobal
