/*
 * Resets by assigning a fresh page that carries over the grid arrays; a field not copied here is
 * cleared.
 */
#include "document/pagine/elaborati_relazione.h"

void PaginaLex10Emilia::ResetForm()
{
    PaginaLex10Emilia vuota;
    vuota.vs5bEta100 = vs5bEta100;
    vuota.vs5bEta30 = vs5bEta30;
    vuota.vs5bEtaBio = vs5bEtaBio;
    vuota.vs5_1_e = vs5_1_e;
    vuota.vs6_7_a = vs6_7_a;
    vuota.vs6_7_b = vs6_7_b;
    vuota.vs6_7_c = vs6_7_c;
    *this = vuota;
}
