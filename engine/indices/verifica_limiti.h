#pragma once
// Transmittance limits of components, from the verification tables
// (DocVerifiche Limiti/Trasmittanza_Termica), and the position check of the
// project's opaque components before a calculation.
//
// The limit set is the one chosen in the general data: the set of the
// transmittance verification (ProceduraLimitiU, the Limite's id_proc), its
// reference year (AnnoLimitiU, the Anno's id) and whether the building is
// public (EdificioPubblico). Callers: the components editor, the law checks
// of the structure alignment, the upgrade of old projects, the calculation
// command.
//
// Missing is not zero: LimiteTrasmittanza answers 0 for a limit the tables
// do not hold, as the editor's lists expect; a check that gives a verdict
// uses CercaLimiteTrasmittanza, which says what is missing instead.

#include "xml/xml_node.h"

#include <QString>

#include <optional>

class SinkMessaggi;
class ContestoApplicazione;

namespace mVerificaLimiti {

// The chosen limit set and the tables it is read from.
struct InsiemeLimiti
{
    XmlNode Verifiche;          // root of DocVerifiche
    QString ProceduraLimitiU;   // id_proc of the set
    QString AnnoLimitiU;        // id of the reference year
    bool EdificioPubblico = false;
};

// The set in force in the application context.
InsiemeLimiti InsiemeDelContesto(const ContestoApplicazione& contesto);

// "|" then "#n;Giacitura|" for every entry of the type, n its 1-based place
// among all entries of the year; "|" alone when there is none.
QString ElencoGiaciture(const InsiemeLimiti& insieme, const QString& tipo);
// True when the year holds an entry of type "Vetro" (a glazing limit).
bool EsisteLimiteVetro(const InsiemeLimiti& insieme);
// True when the year holds an entry of that type and position (exact, case-sensitive).
bool EsisteLimite(const InsiemeLimiti& insieme, const QString& tipo, const QString& giacitura);
// The position a component of that kind is checked as when none was chosen:
// the entry of the tables that fits its position (`giacitura`, the place in
// the list of positions: 0 VE, 1 SE, 2 PE, 3 VI, 4 SI, 5 PI, 6 VT, 7 PT). A
// wall is checked as a vertical closure, a ceiling or roof as the roof (or the
// horizontal closure, as a set names it), a floor as a floor; a kind with a
// single entry (windows, floors on the ground) as that entry. "" when the
// tables hold none for it. The components editor, the alignment before a
// calculation and the upgrade of old components all take it from here.
QString GiacituraVerificheAutomatica(const InsiemeLimiti& insieme, const QString& tipo, int giacitura);
// The limit [W/(m2 K)] of the first entry of that type and position in the
// climatic zone, reduced by Perc_Ed_Pubblico per cent for a public building
// when the entry says so; 0 when the tables hold none.
float LimiteTrasmittanza(const InsiemeLimiti& insieme, const QString& tipo, const QString& giacitura,
                         const QString& zona);
// The same, telling a missing limit apart: none, with `mancante` naming what
// the tables lack (the set, the year, the entry, the zone's value, or, for a
// public building, the reduction that applies to the entry).
std::optional<float> CercaLimiteTrasmittanza(const InsiemeLimiti& insieme, const QString& tipo,
                                             const QString& giacitura, const QString& zona,
                                             QString* mancante = nullptr);
// The same, posting a warning that names what is missing.
std::optional<float> CercaLimiteTrasmittanza(const InsiemeLimiti& insieme, const QString& tipo,
                                             const QString& giacitura, const QString& zona, SinkMessaggi& messaggi);

// The forms on the application context.
QString ElencoGiaciture(const ContestoApplicazione& contesto, const QString& tipo);
bool EsisteLimiteVetro(const ContestoApplicazione& contesto);
bool EsisteLimite(const ContestoApplicazione& contesto, const QString& tipo, const QString& giacitura);
float LimiteTrasmittanza(const ContestoApplicazione& contesto, const QString& tipo, const QString& giacitura,
                         const QString& zona);

// Before a calculation: every opaque component (Tipo_Di_Componente/Codice 1)
// of the project's components has a position. At the first one without, an
// error naming it and false; true otherwise (also with no components).
bool VerificaGiaciture(const XmlNode& struttureProgetto, SinkMessaggi& messaggi);
bool VerificaGiaciture(ContestoApplicazione& contesto);

} // namespace mVerificaLimiti
