#pragma once
// Fixed option lists of the zone pages: building use, envelope (opaque elements, windows,
// floors, unheated spaces, heat capacity), internal gains, ventilation and the
// directive-method generator.
// Each list is built once, on first use, and never changes. Pages fill their combos in
// list order; the project file stores a choice as Codice = index + 1 (0 for none) and
// Descrizione = the entry's text, so order and texts (odd spellings and double blanks
// included) are part of the file format: never "correct" them.

#include <QStringList>
#include <QStringView>

#include <span>

namespace ModuloB {

// Building use, exposures, glazing (CaricaListeEdificio)
const QStringList& ListaDestinazioniUso();
const QStringList& ListaEsposizioni();
const QStringList& ListaGruppiZoneClimatiche();
const QStringList& ListaAnniCostruzione();
const QStringList& ListaTipiVetro();
const QStringList& ListaOriginiTrasmittanzaSolare();

// Directive-method generator (CaricaListeGeneratori)
const QStringList& ListaTipiGeneratore();
const QStringList& ListaTipiBruciatore();
const QStringList& ListaUbicazioniGeneratore();

// Unheated spaces (CaricaListeAmbientiNonClimatizzati)
const QStringList& ListaOriginiBtrx();
const QStringList& ListaTipiAmbienteNonClimatizzato();

// Internal gains (CaricaListeApporti)
const QStringList& ListaOriginiApporti();

// Heat capacity (CaricaListeCapacitaTermica)
const QStringList& ListaOriginiCapacitaTermica();
const QStringList& ListaIntonaci();
const QStringList& ListaIsolamenti();
const QStringList& ListaParetiEsterneGesso();
const QStringList& ListaParetiEsterneMalta();
const QStringList& ListaRivestimentiPavimento();
const QStringList& ListaNumeroPianiCapacita();
const QStringList& ListaLati();

// Opaque elements (CaricaListeOpachi). ListaProspettiOpachi and ListaSpessoriOpachi are the
// start contents: the opaque page rebuilds them for each element.
const QStringList& ListaOriginiTrasmittanzaOpachi();
const QStringList& ListaMaggiorazioniPontiTermici();
const QStringList& ListaProspettiOpachi();
const QStringList& ListaTipiChiusuraVerticale();
const QStringList& ListaSpessoriOpachi();
const QStringList& ListaTipiCopertura();
const QStringList& ListaTipiStruttura();
const QStringList& ListaTipologieCassonetto();

// Windows (CaricaListeTrasparenti). ListaTrasmissioneTenda holds the start contents (first
// curtain type): the window page rebuilds it for the chosen curtain type.
const QStringList& ListaOriginiChiusure();
const QStringList& ListaOriginiSchermature();
const QStringList& ListaTipiChiusura();
const QStringList& ListaPermeabilitaChiusura();
const QStringList& ListaTipiTenda();
const QStringList& ListaTrasmissioneTenda();
const QStringList& ListaPosizioniTenda();
const QStringList& ListaTipiVetrata();
const QStringList& ListaValoriUg();
const QStringList& ListaValoriUf();
const QStringList& ListaOriginiTrasmittanzaTrasparenti();
const QStringList& ListaProspettiTrasparenti();

// Floors (CaricaListePavimenti)
const QStringList& ListaOriginiTrasmittanzaPavimenti();
const QStringList& ListaAmbientiConfinantiPavimenti();
const QStringList& ListaProspettiPavimenti();
const QStringList& ListaSpessoriSolai();
const QStringList& ListaTipiSolaio();

// Ventilation (CaricaListeVentilazione)
const QStringList& ListaAmbientiAlberghi();
const QStringList& ListaAmbientiUffici();
const QStringList& ListaAmbientiOspedali();
const QStringList& ListaAmbientiSpettacolo();
const QStringList& ListaAmbientiMusei();
const QStringList& ListaAmbientiRistoranti();
const QStringList& ListaAmbientiCommercio();
const QStringList& ListaAmbientiPiscine();
const QStringList& ListaAmbientiSport();
const QStringList& ListaAmbientiScuole();
const QStringList& ListaTipiVentilazione();
const QStringList& ListaAmbientiResidenziali();
const QStringList& ListaOriginiTassoRicambioResidenziale();
const QStringList& ListaOriginiTassoRicambio();
const QStringList& ListaOriginiCoefficienteK();
const QStringList& ListaSistemiVentilazione();

// Surcharge of each entry of ListaMaggiorazioniPontiTermici: the text before the bracket and
// the percentage in it (0 for "Nessuna maggiorazione", which has no bracket).
struct VoceMaggiorazionePontiTermici
{
    QStringView Descrizione;
    int Percentuale;
};
std::span<const VoceMaggiorazionePontiTermici> TabellaMaggiorazioniPontiTermici();

// Room types offered for a use class (index in ListaDestinazioniUso): E.6 (3) (index 11)
// has none and gets an empty list; classes without a list of their own (E.1 (1), E.1 (2),
// E.8, and no class chosen) get ListaAmbientiResidenziali, as the ventilation page does.
const QStringList& ListaAmbientiDestinazione(int indiceDestinazione);

} // namespace ModuloB
