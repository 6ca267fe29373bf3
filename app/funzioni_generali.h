#pragma once
// Small stateless helpers: files and folders, temporary files, texts, lists of
// numbers stored as texts, months, list look-up and a unit conversion.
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

// Sets elements 1 .. size()-1 to the value.
void RiempiVettore(float valore, std::span<float> vettore);

// Days of the month, 1 .. 12 (February 28); 0 for any other number.
std::int16_t GiorniMese(int mese);

// "Gennaio" ... "Dicembre" for 1 .. 12; "" for any other number.
QString NomeMese(int mese);

// Index of the first item equal to the text (case counts); 0 when none is.
int TrovaVoceLista(const QStringList& voci, QStringView testo);

} // namespace mGlobalFunctions

namespace mGlobal {

// The text with its first character in upper case.
QString MaiuscolaIniziale(const QString& testo);

// The three-letter month names of the monthly attributes: "gen" ... "dic" for
// 1 .. 12; "" for any other number.
QString SiglaMese(int mese);

// The month (1 .. 12) of a name given by SiglaMese or NomeMese, any letter
// case; 0 when none.
int MeseDaNome(QStringView nome);

} // namespace mGlobal

namespace TempFile {

// The user's temporary folder, with its final separator ("" when the system
// reports none).
QString CartellaTemporanea();

// A new empty file named "bx....tmp" in the temporary folder, created here;
// its full path, or "" when it cannot be created.
QString NomeFileTemporaneo();

} // namespace TempFile

namespace ModuloA {

// Replaces the five characters " & ' < > by character references, in
// hexadecimal (&#x3C;) when `esadecimale`, else in decimal (&#60;). Every other
// character is kept as it is (the XML writer turns what its encoding cannot
// hold into references). A text that is empty or only blanks comes back as it
// is.
QString CodificaEntitaXml(const QString& testo, bool esadecimale = true);

} // namespace ModuloA

namespace ModuloB {

// Replaces \ / : * ? " < > | by "_" in the caller's text; always true.
bool NormalizzaNomeFile(QString& nome);

// Removes a numeric suffix in brackets: "Nuova zona (2)" -> "Nuova zona";
// "Zona (0)", "Zona (a)", "Zona ()" stay as they are; a text without a final
// bracketed part comes back trimmed.
QString TogliSuffissoNumerico(const QString& testo);

// Centimetres typed by the user (locale symbols) to twips: value x 567 rounded
// to the nearest integer, halves to even; 0 when the text is not a number.
std::int32_t CentimetriInTwips(QStringView testo);
// The same for a single-precision value: it is read as its 7-digit text, as
// a typed value would be (21 -> 11907, 29.7 -> 16840).
std::int32_t CentimetriInTwips(float centimetri);

} // namespace ModuloB

namespace mCommonForm {

// Key-press hook of the input windows: marks the project changed unless the
// active control is an editable grid (type name "vsflexgrid", any case),
// which marks its own changes. The key code passes on unchanged.
void SegnaModificato(int& codiceTasto, QStringView tipoControlloAttivo, bool& progettoModificato);

} // namespace mCommonForm

namespace mRiscaldamento {

// The text of a pipe position 0 .. 4; "" for any other number.
QString NomePosizioneTubazioni(int posizione);

} // namespace mRiscaldamento
