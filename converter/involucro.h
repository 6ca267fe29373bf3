#pragma once
// The envelope of a thermal zone in the CENED+ document: the zone's catalogue
// of walls and windows (`pareti`) and the elements (`elementi`) that name its
// entries by number, plus the building-wide list of the spaces beyond the
// zone (`zone_ambiente_circostante`).
//
// The catalogue is rebuilt for every zone from all the project's components;
// an index from component code to catalogue number lets the element writers
// point at the right entry. Elements entered by hand, unheated spaces and
// adjacent buildings add entries of their own.

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <array>

namespace mConversione {

// True for the notes on an element whose data the user completes in CENED+
// (a component missing from the project, for an opaque element, a floor or a
// window; an unheated space or adjacent building of zero area): real faults
// of the project, told so the element is completed, yet what is written is
// whole and the conversion still succeeds.
bool NotaDaCompletareInCened(const QString& avviso);

// --- Values copied into the document -------------------------------------------

// Checks the values the element writers copy as stored or compute from
// (areas, hand-typed transmittances and absorption factors, shading, window
// counts, Hiu, btr,x, Hia, the adjacent buildings' monthly temperatures) of
// every conditioned zone under `zone`: each must be a plain number within the
// range a building may have.
// False, with one refusal per faulty value in the list, when any is not.
bool VerificaValoriInvolucro(const XmlNode& zone, QStringList& avvisi);

// Checks that the results of `progetto` hold the btr,x of every unheated zone
// an unheated space of a conditioned zone takes its factor from: the
// temperatures beyond the wall are computed from it, and a figure the results
// lack is never made up. False, with one refusal per missing or empty factor
// naming the unheated zone, the space and its zone, when any is not there.
bool VerificaBtrxCalcolati(const XmlNode& progetto, QStringList& avvisi);

// --- Catalogue ----------------------------------------------------------------

// The catalogue part that comes from the project's components, in the order of
// the project's list; `indice` is emptied and then lists every catalogued
// component (Struttura id=code with Parete_Opaca, or Parete_Trasparente_Interna
// and Parete_Trasparente_Esterna).
void EsportaPareti(const XmlNode& progetto, const XmlNode& pareti, const XmlNode& indice);

// Appends an opaque entry; gives its number (its position in the catalogue).
int AggiungiPareteOpaca(const XmlNode& pareti, const QString& descrizione, int posizione,
                        const QString& assorbimento, const QString& trasmittanza, const QString& spessore,
                        const QString& tipoParete);

// Appends a window entry; gives its number.
int AggiungiPareteTrasparente(const XmlNode& pareti, const QString& descrizione, const QString& kg,
                              const QString& kw, const QString& area, const QString& fattoreSolare);

// One index entry: the opaque number when above 0, otherwise the inner and
// outer window numbers.
void RegistraStruttura(const XmlNode& indice, const QString& codice, int opaca, int interna, int esterna);

// Finish class 1, 2 or 3 of a solar absorption factor.
int GradoFinitura(float assorbimento);

// The catalogue's text of a position code 1..8; empty for any other code.
QString TipologiaComponente(int posizione);

// The index entry of a component code. Components are stored upper case while
// elements may keep the code as typed: the codes are compared upper-cased.
XmlNode VoceIndice(const XmlNode& indice, const QString& codice);

// --- Elements -------------------------------------------------------------------

// The zone's opaque elements; a manual one gets a catalogue entry of its own.
void EsportaElementiOpachi(const XmlNode& elementi, const XmlNode& pareti, const XmlNode& zona,
                           const XmlNode& indice, QStringList& avvisi);

// The zone's floors.
void EsportaPavimenti(const XmlNode& elementi, const XmlNode& pareti, const XmlNode& zona,
                      const XmlNode& indice, QStringList& avvisi);

// The zone's unheated spaces: a catalogue entry, a `zona` of
// `zone_ambiente_circostante` with twelve temperatures and the element that
// joins them. b comes from the project's results when the space is an
// unheated zone of the project.
void EsportaAmbientiNonClimatizzati(const XmlNode& progetto, const XmlNode& elementi, const XmlNode& pareti,
                                    const XmlNode& zoneAmbiente, const XmlNode& zona,
                                    const std::array<float, 12>& temperatureEsterne, QStringList& avvisi);

// The zone's adjacent buildings, in the same three parts.
void EsportaEdificiAdiacenti(const XmlNode& elementi, const XmlNode& pareti, const XmlNode& zoneAmbiente,
                             const XmlNode& zona, QStringList& avvisi);

// The zone's windows built on a window component of the project; the others
// are left out with one warning per zone.
void EsportaElementiTrasparenti(const XmlNode& progetto, const XmlNode& elementi, const XmlNode& zona,
                                const XmlNode& indice, QStringList& avvisi);

// Emissivity class 0.1, 0.2, 0.4 or 0.8 (the lower one on a tie).
float ClasseEmissivita(float emissivita);

// Gap class 6, 9, 12, 15 or 50 mm (the lower one on a tie).
float ClasseIntercapedine(float distanza);

// The warning for the windows of a zone that were not built on a component.
QString AvvisoTrasparentiNonDaProgetto(const QString& zona);

} // namespace mConversione
