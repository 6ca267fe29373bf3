#pragma once
// Reading numbers: the leading-number reader used everywhere, the readers of
// stored numbers and of numbers typed by the user, rounding, and the key filter
// of numeric grid cells.
//
// Three kinds of text hold numbers:
//  - stored numbers (project files, tables, lists): "." is the decimal
//    separator in every locale; read them with mGlobalFunctions::LeggiNumero or
//    mGlobal::ConvertiNumeroLocale;
//  - numbers typed by the user (edit boxes, grid cells): the locale's symbols
//    (SimboliLocale); read them with mGlobalFunctions::LeggiNumeroUtente (strict,
//    tells a malformed text apart), mGlobalFunctions::LeggiNumeroLocale (no
//    grouping, 0 when malformed) or ClsIntnatlNumeric::RealNumber;
//  - any text whose leading number matters: mGlobal::ValoreIniziale.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace mGlobal {

// The leading number of a text, read the same way in every locale: blanks,
// tabs and line feeds anywhere are ignored; then an optional sign, digits with
// at most one ".", and an optional exponent (E or D, optional sign, digits) are
// read as far as they go; "&H" and "&O" read a hexadecimal or octal integer
// (values up to FFFF are 16-bit, up to FFFFFFFF 32-bit, two's complement, so
// "&HFFFF" is -1). A comma ends the number. No number gives 0; a number too
// large for a double (or a hex/octal one beyond 32 bits) also gives 0.
double ValoreIniziale(QStringView testo);

// As mGlobalFunctions::LeggiNumero without the per-cent rule.
double ConvertiNumeroLocale(QString& testo);       // rewrites the caller's text
double ConvertiNumeroLocale(QStringView testo);

// Rounds to a number of decimals adding 0.499999 of the last kept decimal (in
// double precision) and cutting towards zero: exact halves go towards zero
// (2.5 -> 2, -2.5 -> -2, 0.125 to 2 decimals -> 0.12).
float Arrotonda(float valore, int decimali);

// Rounding to the nearest, halves to the even neighbour, of the value as
// computed: the value times 10^decimali is rounded to an integer and divided
// back, both in double precision (0.125 to 2 decimals -> 0.12, 0.375 -> 0.38;
// 1.005 -> 1 because the double stored for 1.005 times 100 stays below 100.5;
// 2.675 -> 2.68 because its product rounds to 267.5). Negative decimals round
// to tens, hundreds...
double ArrotondaBancario(double valore, int decimali);
float ArrotondaBancario(float valore, int decimali);

// The lag, in [0, 24) h, of a component's daily time shift as stored: the
// calculation's shift is negative (the inner flux comes that much later:
// -9.94 h is a lag of 9.94 h, -24 h none), a shift typed by hand is the lag
// itself; whole days drop. Not a number stays as it is.
double SfasamentoNelGiorno(double ore);

// Conversion to an integer, halves to the even neighbour (3.5 -> 4, 2.5 -> 2),
// clamped to the target range; NaN gives 0.
std::int32_t ArrotondaIntero(double valore);      // 32-bit
std::int16_t ArrotondaIntero16(double valore);    // 16-bit

// The value of c as a digit of base 8, 10 or 16 (either case), in d; false
// when c is no digit of that base.
bool CifraInBase(QChar c, int base, int& d);

} // namespace mGlobal

namespace mGlobalFunctions {

// A stored number. "." is the decimal separator whatever the locale; "%" signs
// are dropped. Old files may hold the Italian decimal comma, so a comma is read
// as follows, the same in every locale:
//  - no comma: the text as it is ("1.234" is 1.234, "1.2.3" is 1.2);
//  - commas and no ".": the comma is the decimal separator ("12,5" is 12.5);
//  - both, in a well-formed grouping: Italian "1.234,5" and English "1,234.5"
//    are both 1234.5;
//  - both, any other way: every comma becomes "." and the leading number is
//    read ("1.5,3" is 1.5).
// The text that was read (normalised, e.g. "1234.5", "50") is stored back into
// the caller's variable; the view overload leaves its argument alone.
double LeggiNumero(QString& testo);
double LeggiNumero(QStringView testo);

// A number as the user types it with the locale's symbols (SimboliLocale),
// strictly: optional sign, digits, thousands separators only between groups of
// three digits of the integer part, at most one decimal separator; blanks only
// around it. Anything else (exponent, currency, blanks inside, a separator in
// the wrong place, no digit at all) gives no value.
std::optional<double> LeggiNumeroUtente(QStringView testo);

// A number as the user types it, without thousands separators: the trimmed text
// must be an optional sign, digits and at most one locale decimal separator;
// anything else gives 0 ("1,5" is 1.5 with Italian symbols, "1.5" there is 0;
// "1e3", "12abc", "1.000" all give 0).
double LeggiNumeroLocale(QStringView testo);

// Every "," replaced by "."; nothing else changes.
QString ConvertiVirgolaInPunto(const QString& testo);

} // namespace mGlobalFunctions

namespace ModuloC {

// Key filter of numeric grid cells: backspace (8), "-" and "+" pass; "." and ","
// become the locale decimal separator; digits pass; any other code becomes 0
// (discarded). It does not look at the cell's text.
void FiltraTastoNumerico(int& codiceTasto);

} // namespace ModuloC
