#pragma once
// The indicator tree of the results: up to five sections of the building's
// energy-performance indicators read from the "EP" section of the results
// document, with the units chosen by the unit basis (per m² or per m³).

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mIndicatori {

struct RigaIndicatore
{
    QString didascalia;
    bool didascaliaMarkup = false;
    QString unita;
    bool unitaMarkup = false;
    QString valore;
    // A note: its caption takes the whole row.
    bool nota = false;
};

struct SezioneIndicatori
{
    int codice = 0;        // 1 to 5
    QString didascalia;
    std::vector<RigaIndicatore> righe;
};

struct ColoreSezione
{
    int r, g, b;
};

constexpr const char* TitoloTotali = "Indicatori di prestazione energetica di impianto";

// The colour of a section code (5's colour for any code but 1 to 4).
ColoreSezione Colore(int codice);

// The unit basis code: EP/Classificazione/Codice (1 when absent), replaced by
// EP/Limiti/Codice when that exists; rounded half to even.
int CodiceBaseUnita(const XmlNode& ep);

// What a limit row shows when the results hold no limit (tables without one).
QString TestoNonDisponibile();

// The zones whose DHW results carry the note that their dwelling has no DHW
// need (Acqua_Calda_Sanitaria/Zone/Zona/Avviso), below the results root.
QStringList ZoneSenzaFabbisognoAcs(const XmlNode& radice);
// The note shown and printed beside the DHW index and class for such a zone.
QString NotaSenzaFabbisognoAcs(const QString& zona);

// The sections of the tree, in order; empty when the document has no "EP".
std::vector<SezioneIndicatori> CaricaIndicatori(const XmlNode& documento);

} // namespace mIndicatori
