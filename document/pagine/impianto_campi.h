#pragma once
// Number fields of the plant, report and certificate pages.
//
// A number box of these pages may be empty, and the project file keeps the
// difference (an empty box is written as an empty element). Its page state is
// therefore an optional value: the value the user typed, at full precision,
// or nothing. The page shows it with its own pattern ("0.00"...), which is
// display only: a value read from a file with more decimals keeps them.

#include <QString>
#include <QStringView>

#include <optional>

using CampoNumero = std::optional<double>;
// The same for a value the file keeps in single precision.
using CampoSingolo = std::optional<float>;

namespace CampiNumerici {

// A text typed with the locale's symbols: empty or blank text gives no value;
// a text that is not a number in the locale's form gives no value either
// (the page's key filter never lets one through).
CampoNumero DaTestoUtente(QStringView testo);

// The text a box shows: empty for no value; otherwise the value in the
// locale's form, with the pattern when one is given ("0.00"), else in its
// shortest form.
QString TestoVisualizzato(const CampoNumero& campo, const char* formato = nullptr);

// The value, 0 for an empty box (what the page's numeric filter reads).
inline double Valore(const CampoNumero& campo) { return campo.value_or(0.0); }

} // namespace CampiNumerici
