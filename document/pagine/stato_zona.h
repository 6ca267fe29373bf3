#pragma once
// The page states that hold the current zone: a zone switch writes them into
// the zone's element and reads the next zone into them.

#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/pagina_capacita_termica.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/pagina_pavimenti.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "document/pagine/pagina_ventilazione.h"
#include "document/pagine/pagina_zone_generale.h"

// The envelope pages of a zone: what the zone's "Involucro" is written from
// (SystemInfo::ScriviInvolucro reads these pages and nothing else). A copy
// kept beside the element last written tells whether the pages hold anything
// else since, whatever changed them; being the zone state's own part, a page
// added here is copied and compared with the others.
struct StatoInvolucro {
    PaginaInvolucroOpaco InvolucroOpaco;
    PaginaInvolucroTrasparente InvolucroTrasparente;
    PaginaCapacitaTermica CapacitaTermica;
    PaginaPontiTermici PontiTermici;
    PaginaAmbientiNonClimatizzati AmbientiNonClimatizzati;
    PaginaEdificiAdiacenti EdificiAdiacenti;
    PaginaPavimenti Pavimenti;

    bool operator==(const StatoInvolucro&) const = default;
};

struct StatoZona : StatoInvolucro {
    PaginaZoneGenerale ZoneGenerale;
    PaginaVentilazione Ventilazione;
    PaginaApportiTermici ApportiTermici;

    // Every zone page back to its new-zone state, in the order the zone
    // pages are reset. A zone load starts from here, so that nothing of the
    // previous zone survives in a section the file does not hold.
    void ResetForm();
    // Drops the blank records of every list before the project is written.
    bool CompattaZone();
    const StatoInvolucro& Involucro() const { return *this; }
};
