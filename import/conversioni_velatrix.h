#pragma once
// The sibling program's codes turned into the positions of this program's
// option lists, and the small text rules of the import window. Pure
// functions: no state, no database, no message.

#include <QString>

#include <optional>

#include <cstdint>

namespace mImportaVelatrix {

// Regulator product code (TProdotto) -> regulation-characteristics index.
std::int16_t ConvertiCaratteristicheRegolazione(std::int16_t codice);
// Terminal code -> emission-terminal index (nine entries); -1 for a code
// whose index would fall beyond the list (10 and above): the field stays unset.
std::int16_t ConvertiTerminale(std::int16_t codice);
// Closed-shutter additional resistance [m²K/W] (UNI/TS 11300-1 prospetto C.4).
float ResistenzaChiusuraOscurante(std::int16_t tipoTapp, const QString& permAria);
// Glass code -> glass-type index.
float ConvertiTipoVetro(std::int16_t tipoVetro);
// Thermal-bridge surcharge [%] -> surcharge list index.
std::int16_t ConvertiMaggiorazionePontiTermici(float percento);
// Exposure text (trimmed) -> exposure index.
std::int16_t ConvertiEsposizione(const QString& esposizione);
// Screen code and position -> screen type, transmission index, position and
// reduction factor (UNI/TS 11300-1 prospetto 14). False, nothing written,
// for a screen code that is not in the table.
bool ConvertiSchermatura(std::int16_t& tipo, std::int16_t& trasmissione, std::int16_t& posizione,
                         const QString& tipoSchermo, const QString& posSchermo, float& fattore);

// Use-category code ("E.1(2)", "E.4"...) -> index of the 14 use categories; 0
// for a code found nowhere.
// `trovata` (when given) tells whether the code was found.
std::int16_t CategoriaZona(const QString& categoria, bool* trovata = nullptr);

// A code column read as a whole number: nothing for a fraction or a value
// beyond the 16-bit codes the lists use (a cast would wrap 2^31 onto 0).
std::optional<std::int16_t> CodiceSibling(double valore);

// Geographic zone code (1..5) -> list index; -1 (unset) for any other code.
int IndiceZonaGeografica(qlonglong zonaGeo);

// A plant item of the plant lists: mkey, " :: ", descrizione.
QString VoceImpianto(const QString& mkey, const QString& descrizione);
// The plant code of an item: the text before the blank that precedes the
// first "::". Empty for a text without "::".
QString CodiceDaVoceImpianto(const QString& voce);
// The heating list takes the marked plants of tipo other than 1 (Null
// included), the DHW list those of tipo 1 or 2.
bool ImpiantoRiscaldamento(const QVariant& tipo);
bool ImpiantoACS(const QVariant& tipo);

// A surface multiplier as typed: a value from 1 to 1.5 (locale number)
// stands, anything else becomes 1 with two decimals ("1,00" in Italian).
QString ControllaMoltiplicatore(const QString& testo);

// The name of an imported zone: description, "-", key, each trimmed.
QString NomeZonaImportata(const QString& descrizione, const QString& chiave);

} // namespace mImportaVelatrix
