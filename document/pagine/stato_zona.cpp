#include "document/pagine/stato_zona.h"

void StatoZona::ResetForm()
{
    ZoneGenerale.ResetForm();
    Ventilazione.ResetForm();
    ApportiTermici.ResetForm();
    InvolucroOpaco.ResetForm();
    InvolucroTrasparente.ResetForm();
    CapacitaTermica.ResetForm();
    PontiTermici.ResetForm();
    AmbientiNonClimatizzati.ResetForm();
    EdificiAdiacenti.ResetForm();
    Pavimenti.ResetForm();
}

bool StatoZona::CompattaZone()
{
    return Ventilazione.CompattaZone() && ApportiTermici.CompattaZone() && InvolucroOpaco.CompattaZone()
           && InvolucroTrasparente.CompattaZone() && CapacitaTermica.CompattaZone() && PontiTermici.CompattaPT()
           && AmbientiNonClimatizzati.CompattaZone() && EdificiAdiacenti.CompattaZone() && Pavimenti.CompattaZone();
}
