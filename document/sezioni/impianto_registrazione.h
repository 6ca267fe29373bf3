#pragma once
// The page states of the generator, solar thermal, report and certificate
// sections, held by the project (Progetto::ImpiantoElaborati), which
// registers their sections with the others (document/progetto.cpp).

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_solare.h"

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
