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

struct StatoZona {
    PaginaZoneGenerale ZoneGenerale;
    PaginaVentilazione Ventilazione;
    PaginaApportiTermici ApportiTermici;
    PaginaInvolucroOpaco InvolucroOpaco;
    PaginaInvolucroTrasparente InvolucroTrasparente;
    PaginaCapacitaTermica CapacitaTermica;
    PaginaPontiTermici PontiTermici;
    PaginaAmbientiNonClimatizzati AmbientiNonClimatizzati;
    PaginaEdificiAdiacenti EdificiAdiacenti;
    PaginaPavimenti Pavimenti;

    // Every zone page back to its new-zone state, in the order the zone
    // pages are reset. A zone load starts from here, so that nothing of the
    // previous zone survives in a section the file does not hold.
    void ResetForm();
    // Drops the blank records of every list before the project is written.
    bool CompattaZone();
};

// The envelope pages of a zone as values: what the zone's "Involucro" is
// written from (SystemInfo::ScriviInvolucro reads these pages and nothing
// else). Kept beside the element last written, it tells whether the pages
// hold anything else since, whatever changed them.
struct StatoInvolucro {
    PaginaInvolucroOpaco InvolucroOpaco;
    PaginaInvolucroTrasparente InvolucroTrasparente;
    PaginaCapacitaTermica CapacitaTermica;
    PaginaPontiTermici PontiTermici;
    PaginaAmbientiNonClimatizzati AmbientiNonClimatizzati;
    PaginaEdificiAdiacenti EdificiAdiacenti;
    PaginaPavimenti Pavimenti;

    // Takes the pages' values (the copies' storage kept where it fits).
    void Copia(const StatoZona& stato);
    // True when every value of the envelope pages is the one copied.
    bool Uguale(const StatoZona& stato) const;
};
