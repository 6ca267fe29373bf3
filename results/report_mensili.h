#pragma once
// The eight monthly reports of the results viewer: one engine that turns a
// declarative table of rows into the fifteen cells of every row (caption,
// unit, total, twelve months) from the results document.
//
// A monthly series is an element with twelve attributes, taken by position
// (0 = January), each read as a stored number; a missing section, zone,
// element or attribute reads as zero and the row is still shown. Totals add
// the values as read, before the display rounds them. Texts are formatted
// with the locale's symbols (SimboliLocale), halves away from zero.

#include "xml/xml_node.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace mReportMensili {

// What a row shows.
enum class TipoRiga : quint8 {
    Mensile,           // twelve months, and the total when the row has one
    ScalareContenuto,  // the text of the element, in the total cell; months empty
    ScalareAttributo,  // the element's first attribute, in the total cell; months empty
    Intestazione,      // a heading: caption only, fourteen empty cells
};

enum class Totale : quint8 { Somma, Vuoto };

// Arithmetic applied to the values read.
enum class Conversione : quint8 {
    Nessuna,
    DivisoMille,  // each shown value (months, total, scalar) divided by 1000
    MJinWh,       // each month MJ / 3.6 * 1000, rounded half to even, before it is summed
};

struct DefinizioneRiga
{
    const char* didascalia;          // caption, with its markup
    const char* unita = "";          // "" for none
    int genitore = 0;                // index into the parents the report finds
    const char* tag = "";
    const char* formato = "0";       // number pattern of the cells
    Totale totale = Totale::Somma;
    TipoRiga tipo = TipoRiga::Mensile;
    Conversione conversione = Conversione::Nessuna;
    int condizione = -1;             // -1 always; else the index of a condition of the report
    bool didascaliaSemplice = false; // caption shown as plain text
    bool unitaMarkup = false;        // unit drawn as rich text
    // A ratio: the series of the same parent it divides by; a month where
    // that series is 0 has no value and its cell stays empty.
    const char* definitaDa = "";
};

// The parent elements of a report and its conditions, found afresh at every fill.
struct Genitori
{
    std::array<XmlNode, 4> nodi;
    std::array<bool, 2> condizioni{};
};

using TrovaGenitori = Genitori (*)(const XmlNode& radice, const QString& zona);

struct DefinizioneReport
{
    qint16 id;
    int griglia;             // 1 to 8
    const char* titolo;
    bool diZona;             // reads the zone of the results zone selector
    int rigaEnfatizzata;     // index of the bold row, -1 for none
    std::span<const DefinizioneRiga> righe;
    TrovaGenitori trova;
};

// One row as the grid shows it: every cell already a text.
struct RigaReport
{
    QString didascalia;              // markup (or plain text when !didascaliaMarkup)
    bool didascaliaMarkup = true;
    QString unita;
    bool unitaMarkup = false;
    QString totale;
    std::array<QString, 12> mesi;
};

constexpr qint16 PrimoReport = 505;
constexpr qint16 UltimoReportId = 512;
constexpr int NumeroColonne = 15;

// The report of an id 505 to 512; null for any other id.
const DefinizioneReport* Report(qint16 id);
// The report shown in a grid 1 to 8; null for any other number.
const DefinizioneReport* ReportDellaGriglia(int griglia);

// The rows of a report from the results document (a none document reads as
// empty). `zona` is the name chosen in the results zone selector; the
// building reports ignore it.
std::vector<RigaReport> CostruisciRighe(const DefinizioneReport& report, const XmlNode& documento,
                                         const QString& zona);

// The first "Zona" at any depth below the element whose "id" is exactly the
// name; none for an empty name or when there is no such zone.
XmlNode TrovaZona(const XmlNode& sezione, const QString& zona);

// The series by which a month of a row is known, for the rows that are no
// quantity of energy: a month where that series is not above 0 has no value,
// on screen and in the printed tables alike. An efficiency or utilisation
// factor is known by itself (the calculation leaves it at 0 where nothing
// flows: a month without need, a plant without primary circuit), the
// temperature of the generator's room by the generator's losses (a heat pump
// has none, and no such temperature). "" for any other series.
QString SerieDefinente(const QString& tag);

// A stored flag ("True"/"False") as the reports read it: "true" in any case
// or a non-zero number is true; everything else false.
bool LeggiVero(const QString& testo);

} // namespace mReportMensili
