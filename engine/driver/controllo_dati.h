#pragma once
// The input check of Check/Calculate: after the pages have rebuilt the project
// and the alignment has copied the components into the zones, and before any
// step writes a result, the project is refused when a number would make the
// figures meaningless instead of merely unusual:
//  - no conditioned zone at all;
//  - a conditioned zone with no useful floor area, or, when it takes part in
//    the classification, no gross volume;
//  - a conditioned zone with no internal-gains entry, or no thermal-capacity
//    element (it would be calculated with no gains, or with no capacity and
//    so a utilisation factor of 1): the message names the page to fill;
//  - a heating set-point (and a cooling one, when some element of the zone
//    counts for cooling) that is missing, not above 0 °C or above 40 °C;
//  - an emission, regulation or heating-distribution efficiency entered by hand
//    that is not above 0 or is above 1; a boiler's efficiency after Directive
//    92/42 (per cent: a condensing boiler may exceed 100) not above 0 or above
//    120, once its power is entered (a generator without power is the
//    generation step's to report). Each only when the step that reads it is
//    part of the run;
//  - a box of a zone's list element (an opaque wall's area, a window's count,
//    a bridge's length, a ventilation's volume, ...) that its page requires
//    where it asks for it, held empty or 0: the message names the element,
//    the box as the page captions it and the page;
//  - the site's altitude chosen to be typed by hand and left empty;
//  - a stored number that is not a number ("nan", "inf") or is beyond any
//    physical sense (magnitude above 1e9) in the climate, zone and plant
//    sections (the registry data, with telephone and VAT numbers, are not read
//    by the steps and are left alone).
// Each fault is one error message naming the zone (or plant section), the
// element and the quantity in words.
// A project that passes is still warned (never stopped) when the building's
// typed gross volume or useful area differs by more than 1 % from the sum of
// its conditioned zones: the indices per m² or m³ would be off by as much.

#include "engine/driver/controllo_calcolo.h"

#include "xml/xml_node.h"

class SinkMessaggi;

namespace mCalcolo {

// True when the project can be calculated with the steps of `agganci`;
// otherwise false, with one error message per fault posted to `messaggi`.
// `struttureProgetto`, the project's components, tells which elements take
// their data from a component that leaves a box out.
bool ControllaDatiDiIngresso(const XmlNode& progetto, const AgganciCalcolo& agganci, SinkMessaggi& messaggi,
                             const XmlNode& struttureProgetto = XmlNode());

} // namespace mCalcolo
