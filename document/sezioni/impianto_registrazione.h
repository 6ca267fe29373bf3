#pragma once
// Plug-in of the generator, solar thermal, sub-unit, report and certificate
// sections into the project's section registry: the page states it owns and
// the closures that write, read and reset them with the project.

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_solare.h"

class Progetto;

// The pages of the generators, of the solar thermal plant with its storage,
// of the two Law 10/91 reports and of the national and Emilia-Romagna
// certificates.
struct StatoImpiantoElaborati {
    StatoGeneratori Generatori;
    PaginaSolareTermico SolareTermico;
    PaginaAccumulo AccumuloSolare{PaginaAccumulo::Ambito::Solare};
    PaginaLex10Generale Lex10Generale;
    PaginaLex10Emilia Lex10Emilia;
    PaginaAttestati Attestati;
    PaginaEmiliaRomagna EmiliaRomagna;
    // The certificate subject being edited: "Edificio" or a zone's name
    // (empty until the gallery chose one).
    QString AttestatoCorrente;
};

// Registers "Subalterni", "Generatore" and "Solare_Termico", and chains the
// page readers and resets of "Relazione_L10" and "Attestati" to the entries
// already there (which keep copying the two documents). The state must
// outlive the project's use of the registry.
//
// Call it once per project, after the project's own registrations (it
// chains to the report and certificate entries).
void RegistraSezioniImpianto(Progetto& progetto, StatoImpiantoElaborati& stato);
