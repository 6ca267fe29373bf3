#pragma once
// Small stateless helpers: file look-up by pattern, texts, and lists of
// numbers stored as texts.
//
// Arrays of numbers are indexed from 1 as the stored lists count their fields:
// a container passed as std::span holds an element 0 that is neither read nor
// written, and elements 1 .. size()-1 (so a monthly series is a
// std::array<float, 13> with 1 = January ... 12 = December).
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>

namespace mGlobalFunctions {

// True when a file or folder matches the path; "*" and "?" in its last part
// match as wildcards. Never fails: an empty or invalid path is false.
bool EsisteFile(const QString& percorso);

// The text split at `separatore`: field k (from 1) read as a stored number,
// with "," read as "." (leading-number reading), goes into element k. An empty
// text writes nothing; fields beyond the array's last element are ignored.
void LeggiListaNumeri(QStringView testo, std::span<float> vettore, QChar separatore = u';');

// Elements 1 .. size()-1 in their general single-precision form ("." decimal
// separator), joined with ";": {_, 1.5, 2, 0.25} -> "1.5;2;0.25".
void ScriviListaNumeri(std::span<const float> vettore, QString& testo);
QString ScriviListaNumeri(std::span<const float> vettore);

} // namespace mGlobalFunctions

namespace mGlobal {

// The text with its first character in upper case.
QString MaiuscolaIniziale(const QString& testo);

// Blanks only (not tabs or line breaks) trimmed, as the stored names are.
QStringView SenzaSpaziFinali(QStringView testo);
QStringView SenzaSpazi(QStringView testo);

} // namespace mGlobal

namespace ModuloA {

// Replaces the five characters " & ' < > by character references, in
// hexadecimal (&#x3C;) when `esadecimale`, else in decimal (&#60;). Every other
// character is kept as it is (the XML writer turns what its encoding cannot
// hold into references). A text that is empty or only blanks comes back as it
// is.
QString CodificaEntitaXml(const QString& testo, bool esadecimale = true);

} // namespace ModuloA
