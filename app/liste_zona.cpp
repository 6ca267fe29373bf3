/*
 * Holds the fixed choices for describing a building zone: use, exposure, glazing, generator,
 * unheated spaces, heat capacity, opaque and transparent elements, floors and ventilation. Each
 * list is a function-local static filled on first call and handed out by const reference, so no
 * start-up order matters and callers share one unchanging copy. Two functions go further:
 * TabellaMaggiorazioniPontiTermici pairs texts with numeric percentages, and
 * ListaAmbientiDestinazione turns a position in ListaDestinazioniUso into the matching room list.
 * Several lists depend on each other's order, so moving an entry in one can silently break
 * another.
 */
#include "app/liste_zona.h"

namespace ModuloB {

// Building use, exposures, glazing (CaricaListeEdificio)

const QStringList& ListaDestinazioniUso()
{
    // The order is tied to the switch in ListaAmbientiDestinazione, which works on these
    // zero-based positions: "E.2" is at index 3 and case 3 returns the office rooms. Inserting an
    // entry above it would make offices show hospital rooms unless the cases move too.
    static const QStringList lista{
        QStringLiteral("E.1 (1) - Abitazioni civili e rurali, collegi, conventi, case di pena, caserme"),
        QStringLiteral("E.1 (2) - Abitazioni adibite a residenza con occupazione saltuaria"),
        QStringLiteral("E.1 (3) - Edifici adibiti ad albergo, pensione ed attività similari"),
        QStringLiteral("E.2 - Edifici adibiti a uffici e assimilabili"),
        QStringLiteral("E.3 - Edifici adibiti ad ospedali, cliniche, case di cura e assimilabili"),
        QStringLiteral("E.4 (1) - Cinema, teatri, sale di riunione per congressi"),
        QStringLiteral("E.4 (2) - Mostre, musei, biblioteche, luoghi di culto"),
        QStringLiteral("E.4 (3) - Bar, ristoranti, sale da ballo"),
        QStringLiteral("E.5 - Edifici adibiti ad attività commerciali e assimilabili"),
        QStringLiteral("E.6 (1) - Piscine, saune e assimilabili"),
        QStringLiteral("E.6 (2) - Palestre e assimilabili"),
        QStringLiteral("E.6 (3) - Servizi di supporto alle attività sportive"),
        QStringLiteral("E.7 - Edifici adibiti ad attività scolastiche e assimilabili"),
        QStringLiteral("E.8 - Edifici adibiti ad attività industriali ed artigianali e assimilabili"),
    };
    return lista;
}

const QStringList& ListaEsposizioni()
{
    // The two horizontal surfaces come first, then the eight compass points clockwise in steps of
    // 45 degrees. For an index of 2 or more the angle from north is (index - 2) * 45: "Sud" is at
    // 6 and gives 180.
    static const QStringList lista{
        QStringLiteral("Orizzontale (copertura)"),
        QStringLiteral("Orizzontale (pavimento)"),
        QStringLiteral("Nord"),
        QStringLiteral("Nord/Est"),
        QStringLiteral("Est"),
        QStringLiteral("Sud/Est"),
        QStringLiteral("Sud"),
        QStringLiteral("Sud/Ovest"),
        QStringLiteral("Ovest"),
        QStringLiteral("Nord/Ovest"),
    };
    return lista;
}

const QStringList& ListaGruppiZoneClimatiche()
{
    // Each entry stands for two climatic zones at once, so a single zone letter has to be mapped
    // to its pair before it can be looked up here.
    static const QStringList lista{
        QStringLiteral("C o D"),
        QStringLiteral("E o F"),
    };
    return lista;
}

const QStringList& ListaAnniCostruzione()
{
    // The two spans adjoin without overlap: 1985 belongs to the first and 1986 to the second.
    // Years before 1976 or after 1991 have no entry.
    static const QStringList lista{
        QStringLiteral("1976-1985"),
        QStringLiteral("1986-1991"),
    };
    return lista;
}

const QStringList& ListaTipiVetro()
{
    // The components editor shows this same list, so its order also fixes the codes stored with
    // components: "Triplo vetro normale" is at index 3 and is stored as code 4.
    static const QStringList lista{
        QStringLiteral("Vetro singolo"),
        QStringLiteral("Doppio vetro normale"),
        QStringLiteral("Doppio vetro con rivestimento basso-emissivo"),
        QStringLiteral("Triplo vetro normale"),
        QStringLiteral("Triplo vetro con doppio rivestimento basso-emissivo"),
        QStringLiteral("Doppia finestra"),
    };
    return lista;
}

const QStringList& ListaOriginiTrasmittanzaSolare()
{
    // Manual entry is at index 1 here, but that is no general rule for origin lists: it is at 2 in
    // ListaOriginiBtrx and at 0 in ListaOriginiTrasmittanzaPavimenti. Test the index against the
    // list it came from.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 prospetto 13"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

// Directive-method generator (CaricaListeGeneratori)

const QStringList& ListaTipiGeneratore()
{
    static const QStringList lista{
        QStringLiteral("Standard"),
        QStringLiteral("Bassa temperatura"),
        QStringLiteral("A condensazione"),
    };
    return lista;
}

const QStringList& ListaTipiBruciatore()
{
    static const QStringList lista{
        QStringLiteral("Bruciatore atmosferico"),
        QStringLiteral("Bruciatore ad aria soffiata"),
    };
    return lista;
}

const QStringList& ListaUbicazioniGeneratore()
{
    static const QStringList lista{
        QStringLiteral("All'aperto"),
        QStringLiteral("In centrale termica"),
        QStringLiteral("Entro lo spazio riscaldato"),
    };
    return lista;
}

// Unheated spaces (CaricaListeAmbientiNonClimatizzati)

const QStringList& ListaOriginiBtrx()
{
    // The second text ends in a blank that belongs to the string, so a comparison with a trimmed
    // text fails.
    static const QStringList lista{
        QStringLiteral("Calcolo analitico"),
        QStringLiteral("UNI/TS 11300-1:2008 prospetto 5 "),
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Zona non climatizzata"),
    };
    return lista;
}

const QStringList& ListaTipiAmbienteNonClimatizzato()
{
    // The words before " - " only group the entries for the reader; the index runs straight
    // through. Rooms take 0-3, basements 4-5, attics 6-8 and circulation areas 9-10, so a new
    // entry inside a group shifts all later ones.
    static const QStringList lista{
        QStringLiteral("Ambiente - con parete esterna"),
        QStringLiteral("Ambiente - senza serramenti esterni e con almeno due pareti esterne"),
        QStringLiteral("Ambiente - con serramenti esterni e con almeno due pareti esterne"),
        QStringLiteral("Ambiente - con tre pareti esterne"),
        QStringLiteral("Piano interrato o seminterrato - senza finestre o serramenti esterni"),
        QStringLiteral("Piano interrato o seminterrato - con finestre o serramenti esterni"),
        QStringLiteral("Sottotetto - tasso di ventilazione del sottotetto elevato senza rivestimento con feltro o assistito"),
        QStringLiteral("Sottotetto - altro tetto non isolato"),
        QStringLiteral("Sottotetto - tetto isolato"),
        QStringLiteral("Aree interne di circolazione"),
        QStringLiteral("Aree interne di circolazione liberamente ventilate"),
    };
    return lista;
}

// Internal gains (CaricaListeApporti)

const QStringList& ListaOriginiApporti()
{
    static const QStringList lista{
        QStringLiteral("Valutazione di progetto o standard"),
        QStringLiteral("Valutazione adattata all'utenza"),
    };
    return lista;
}

// Heat capacity (CaricaListeCapacitaTermica)

const QStringList& ListaOriginiCapacitaTermica()
{
    // Same layout as ListaOriginiTrasmittanzaOpachi and ListaOriginiTrasmittanzaTrasparenti: table
    // at 0, manual entry at 1, project data at 2.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 prospetto 16"),
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Da progetto"),
    };
    return lista;
}

const QStringList& ListaIntonaci()
{
    // The plaster decides how finely the external walls are divided: two classes for "Gesso" in
    // ListaParetiEsterneGesso, three for "Malta" in ListaParetiEsterneMalta.
    static const QStringList lista{
        QStringLiteral("Gesso"),
        QStringLiteral("Malta"),
    };
    return lista;
}

const QStringList& ListaIsolamenti()
{
    // Missing and external insulation are a single choice, so index 1 cannot tell which of the two
    // is present.
    static const QStringList lista{
        QStringLiteral("Interno"),
        QStringLiteral("Assente/Esterno"),
    };
    return lista;
}

const QStringList& ListaParetiEsterneGesso()
{
    // Medium and heavy walls share index 1 here, while ListaParetiEsterneMalta separates them into
    // 1 and 2. An index kept across a change of plaster would therefore alter its meaning, or
    // point past the end of this list when it is 2.
    static const QStringList lista{
        QStringLiteral("Leggere/Blocchi"),
        QStringLiteral("Medie/Pesnti"),
    };
    return lista;
}

const QStringList& ListaParetiEsterneMalta()
{
    static const QStringList lista{
        QStringLiteral("Leggere/Blocchi"),
        QStringLiteral("Medie"),
        QStringLiteral("Pesanti"),
    };
    return lista;
}

const QStringList& ListaRivestimentiPavimento()
{
    static const QStringList lista{
        QStringLiteral("Tessile"),
        QStringLiteral("Legno"),
        QStringLiteral("Piastrelle"),
    };
    return lista;
}

const QStringList& ListaNumeroPianiCapacita()
{
    // The last entry is open-ended and not a number: QString::toInt fails on ">=3" and returns 0.
    // Use the position instead, where index + 1 gives 1, 2, or 3 for three floors and more.
    static const QStringList lista{
        QStringLiteral("1"),
        QStringLiteral("2"),
        QStringLiteral(">=3"),
    };
    return lista;
}

const QStringList& ListaLati()
{
    static const QStringList lista{
        QStringLiteral("Interno"),
        QStringLiteral("Esterno"),
    };
    return lista;
}

// Opaque elements (CaricaListeOpachi). ListaProspettiOpachi and ListaSpessoriOpachi are the
// start contents: the opaque page rebuilds them for each element.

const QStringList& ListaOriginiTrasmittanzaOpachi()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 prospetti appendice A"),
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Da progetto"),
    };
    return lista;
}

const QStringList& ListaMaggiorazioniPontiTermici()
{
    // The bracketed percentages are display text. TabellaMaggiorazioniPontiTermici holds the same
    // eight cases in the same order with the percentage as a number, so index 6 reads "[20%]" here
    // and 20 there. Change both together, or the page shows one surcharge and the table yields
    // another.
    static const QStringList lista{
        QStringLiteral("Nessuna maggiorazione"),
        QStringLiteral("Parete con isolamento dall'esterno (a cappotto) senza aggetti/balconi e ponti termici corretti [5%]"),
        QStringLiteral("Parete con isolamento dall'esterno (a cappotto) con aggetti/balconi [15%]"),
        QStringLiteral("Parete omogenea in mattoni pieni o in pietra (senza isolante) [5%]"),
        QStringLiteral("Parete a cassa vuota con mattoni forati (senza isolante) [10%]"),
        QStringLiteral("Parete a cassa vuota con isolamento nell'intercapedine (ponte termico corretto) [10%]"),
        QStringLiteral("Parete a cassa vuota con isolamento nell'intercapedine (ponte termico non corretto) [20%]"),
        QStringLiteral("Pannello prefabbricato in calcestruzzo con pannello isolante all'interno [30%]"),
    };
    return lista;
}

const QStringList& ListaProspettiOpachi()
{
    // The order does not follow the table numbers: A.2 comes after A.4 and A.7. Identify a table
    // by its text or its position, not by sorting.
    static const QStringList lista{
        QStringLiteral("Prospetto A.4 - Trasmittanza termica delle coperture piane e a falde"),
        QStringLiteral("Prospetto A.7 - Trasmittanza termica delle strutture coibentate"),
        QStringLiteral("Prospetto A.2 - Trasmittanza termica dei cassonetti"),
    };
    return lista;
}

const QStringList& ListaTipiChiusuraVerticale()
{
    static const QStringList lista{
        QStringLiteral("Muratura di pietrame intonacata"),
        QStringLiteral("Muratura di mattoni pieni intonacati sulle due facce"),
        QStringLiteral("Muratura di mattoni semipieni o tufo"),
        QStringLiteral("Pannello prefabbricato in calcestruzzo non isolato"),
        QStringLiteral("Parete a cassa vuota con mattoni forati"),
    };
    return lista;
}

const QStringList& ListaSpessoriOpachi()
{
    static const QStringList lista{
        QStringLiteral("0,20"),
        QStringLiteral("0,25"),
        QStringLiteral("0,30"),
        QStringLiteral("0,35"),
    };
    return lista;
}

const QStringList& ListaTipiCopertura()
{
    static const QStringList lista{
        QStringLiteral("Soletta piana in laterocemento"),
        QStringLiteral("Tetto a falda in laterizio"),
        QStringLiteral("Tetto in legno"),
    };
    return lista;
}

const QStringList& ListaTipiStruttura()
{
    static const QStringList lista{
        QStringLiteral("Coperture piane"),
        QStringLiteral("Coperture a falde"),
        QStringLiteral("Basamenti su pilotis"),
    };
    return lista;
}

const QStringList& ListaTipologieCassonetto()
{
    static const QStringList lista{
        QStringLiteral("Cassonetto non isolato"),
        QStringLiteral("Cassonetto isolato"),
    };
    return lista;
}

// Windows (CaricaListeTrasparenti). ListaTrasmissioneTenda holds the start contents (first
// curtain type): the window page rebuilds it for the chosen curtain type.

const QStringList& ListaOriginiChiusure()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 prospetto C.4"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiSchermature()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 prospetto 14"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaTipiChiusura()
{
    // mListeStrutture::ListaTipiTapparella returns this same object, and
    // ListaPermeabilitaTapparella does likewise with the permeabilities below. A change to either
    // list reaches both the windows page and the components editor.
    static const QStringList lista{
        QStringLiteral("Chiusure avvolgibili in alluminio"),
        QStringLiteral("Chiusure avvolgibili in legno e plastica senza riempimento in schiuma"),
        QStringLiteral("Chiusure avvolgibili in plastica con riempimento in schiuma"),
        QStringLiteral("Chiusure in legno da 25 mm a 30 mm di spessore"),
    };
    return lista;
}

const QStringList& ListaPermeabilitaChiusura()
{
    // Runs from the leakiest to the tightest shutter, so a higher index means less air passing
    // through.
    static const QStringList lista{
        QStringLiteral("Alta permeabilità all'aria"),
        QStringLiteral("Media permeabilità all'aria"),
        QStringLiteral("Bassa permeabilità all'aria"),
    };
    return lista;
}

const QStringList& ListaTipiTenda()
{
    // "Veneziane bianche" must stay first as long as ListaTrasmissioneTenda starts with the values
    // of the first curtain type; otherwise the initial type and its values no longer belong
    // together.
    static const QStringList lista{
        QStringLiteral("Veneziane bianche"),
        QStringLiteral("Tende bianche"),
        QStringLiteral("Tessuti colorati"),
        QStringLiteral("Tessuti rivestiti di alluminio"),
    };
    return lista;
}

const QStringList& ListaTrasmissioneTenda()
{
    // The number of decimals varies, so a search by text must use "0,1" and not "0,10". The list
    // itself is constant: a page that rebuilds the values for another curtain type needs a list of
    // its own.
    static const QStringList lista{
        QStringLiteral("0,05"),
        QStringLiteral("0,1"),
        QStringLiteral("0,3"),
    };
    return lista;
}

const QStringList& ListaPosizioniTenda()
{
    static const QStringList lista{
        QStringLiteral("Tenda interna"),
        QStringLiteral("Tenda esterna"),
    };
    return lista;
}

const QStringList& ListaTipiVetrata()
{
    // Double and triple glazing are one class here, while ListaTipiVetro tells six kinds apart.
    // Indexes of the two lists are not interchangeable: 1 means "Doppia o tripla" here and "Doppio
    // vetro normale" there.
    static const QStringList lista{
        QStringLiteral("Singola"),
        QStringLiteral("Doppia o tripla"),
    };
    return lista;
}

const QStringList& ListaValoriUg()
{
    // Falls evenly by 0.1 from 3.3 to 0.5 over 29 entries, so the value is 3.3 - 0.1 * index:
    // index 13 gives 2.0. Whole values keep their ",0", which a search by text has to reproduce.
    static const QStringList lista{
        QStringLiteral("3,3"),
        QStringLiteral("3,2"),
        QStringLiteral("3,1"),
        QStringLiteral("3,0"),
        QStringLiteral("2,9"),
        QStringLiteral("2,8"),
        QStringLiteral("2,7"),
        QStringLiteral("2,6"),
        QStringLiteral("2,5"),
        QStringLiteral("2,4"),
        QStringLiteral("2,3"),
        QStringLiteral("2,2"),
        QStringLiteral("2,1"),
        QStringLiteral("2,0"),
        QStringLiteral("1,9"),
        QStringLiteral("1,8"),
        QStringLiteral("1,7"),
        QStringLiteral("1,6"),
        QStringLiteral("1,5"),
        QStringLiteral("1,4"),
        QStringLiteral("1,3"),
        QStringLiteral("1,2"),
        QStringLiteral("1,1"),
        QStringLiteral("1,0"),
        QStringLiteral("0,9"),
        QStringLiteral("0,8"),
        QStringLiteral("0,7"),
        QStringLiteral("0,6"),
        QStringLiteral("0,5"),
    };
    return lista;
}

const QStringList& ListaValoriUf()
{
    // Rises, unlike ListaValoriUg, and in uneven steps: 0.2 up to "2,2" (index 7), 0.4 up to "3,8"
    // (index 11), then a jump to "7,0". No formula yields the value from the index, so read the
    // text.
    static const QStringList lista{
        QStringLiteral("0,8"),
        QStringLiteral("1,0"),
        QStringLiteral("1,2"),
        QStringLiteral("1,4"),
        QStringLiteral("1,6"),
        QStringLiteral("1,8"),
        QStringLiteral("2,0"),
        QStringLiteral("2,2"),
        QStringLiteral("2,6"),
        QStringLiteral("3,0"),
        QStringLiteral("3,4"),
        QStringLiteral("3,8"),
        QStringLiteral("7,0"),
    };
    return lista;
}

const QStringList& ListaOriginiTrasmittanzaTrasparenti()
{
    static const QStringList lista{
        QStringLiteral("UNI EN ISO 10077-1:2007 prospetti appendice F"),
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Da progetto"),
    };
    return lista;
}

const QStringList& ListaProspettiTrasparenti()
{
    // The frame share falls as the index rises: index 0 is 30% frame, leaving 70% of the window,
    // and index 1 is 20%, leaving 80%.
    static const QStringList lista{
        QStringLiteral("Prospetto F.1 - Finestre con area del telaio pari al 30% dell'area dell'intera finestra"),
        QStringLiteral("Prospetto F.2 - Finestre con area del telaio pari al 20% dell'area dell'intera finestra"),
    };
    return lista;
}

// Floors (CaricaListePavimenti)

const QStringList& ListaOriginiTrasmittanzaPavimenti()
{
    // The order differs from the opaque and window origins: manual entry is at 0 and project data
    // at 3. Index 2 is also typed in by hand, but under the heading of missing reliable data, so a
    // test for manual input has to consider both 0 and 2.
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Assenza dati attendibili (UNI/TS 11300-1:2008 prospetti appendice A)"),
        QStringLiteral("Assenza dati attendibili (inserimento manuale)"),
        QStringLiteral("Da progetto"),
    };
    return lista;
}

const QStringList& ListaAmbientiConfinantiPavimenti()
{
    static const QStringList lista{
        QStringLiteral("Pavimento controterra"),
        QStringLiteral("Parete controterra"),
        QStringLiteral("Pavimento su vespaio aerato"),
    };
    return lista;
}

const QStringList& ListaProspettiPavimenti()
{
    // The A.7 text also appears in ListaProspettiOpachi, likewise at index 1. They are separate
    // strings, so a change of wording has to be made in both places.
    static const QStringList lista{
        QStringLiteral("Prospetto A.6 - Trasmittanza termica dei solai a terra"),
        QStringLiteral("Prospetto A.7 - Trasmittanza termica delle strutture coibentate"),
    };
    return lista;
}

const QStringList& ListaSpessoriSolai()
{
    // Same four texts as ListaSpessoriOpachi but a separate object, so changing the start contents
    // of the opaque page leaves the floor thicknesses alone.
    static const QStringList lista{
        QStringLiteral("0,20"),
        QStringLiteral("0,25"),
        QStringLiteral("0,30"),
        QStringLiteral("0,35"),
    };
    return lista;
}

const QStringList& ListaTipiSolaio()
{
    static const QStringList lista{
        QStringLiteral("Soletta in laterocemento su vespaio o pilotis"),
        QStringLiteral("Basamento in calcestruzzo su terreno"),
    };
    return lista;
}

// Ventilation (CaricaListeVentilazione)

const QStringList& ListaAmbientiAlberghi()
{
    // This list and the others down to ListaAmbientiScuole are handed out by
    // ListaAmbientiDestinazione. Each has its own order, so a room index means nothing without the
    // building use: index 4 is "Camere da letto" here but "Servizi" in the office list.
    static const QStringList lista{
        QStringLiteral("Ingresso/soggiorni"),
        QStringLiteral("Sale conferenze (piccole)"),
        QStringLiteral("Auditori (grandi)"),
        QStringLiteral("Sale da pranzo"),
        QStringLiteral("Camere da letto"),
        QStringLiteral("Bagni/Servizi"),
    };
    return lista;
}

const QStringList& ListaAmbientiUffici()
{
    static const QStringList lista{
        QStringLiteral("Uffici singoli"),
        QStringLiteral("Uffici open space"),
        QStringLiteral("Locali riunione"),
        QStringLiteral("Centri elaborazione dati"),
        QStringLiteral("Servizi"),
    };
    return lista;
}

const QStringList& ListaAmbientiOspedali()
{
    // "Servizi" is last, at index 7, but its position depends on the list: 4 for offices and 5 for
    // restaurants. Code that needs the service rooms cannot use one fixed index.
    static const QStringList lista{
        QStringLiteral("Degenze (2-3 letti)"),
        QStringLiteral("Corsie"),
        QStringLiteral("Camere sterili"),
        QStringLiteral("Camere per infettivi"),
        QStringLiteral("Sale mediche/soggiorni"),
        QStringLiteral("Terapie fisiche"),
        QStringLiteral("Sale operatorie/Sale parto"),
        QStringLiteral("Servizi"),
    };
    return lista;
}

const QStringList& ListaAmbientiSpettacolo()
{
    // Meeting rooms occur twice, split by smoking: without smokers they share index 1 with stalls
    // and cinemas, with smokers they have index 3 to themselves.
    static const QStringList lista{
        QStringLiteral("Atri, sale di attesa, bar"),
        QStringLiteral("Platee,loggioni,aree per il pubblico,sale cinematografiche,sale teatrali,sale per riunioni senza fumatori"),
        QStringLiteral("Palcoscenici,studi TV"),
        QStringLiteral("Sale riunioni con fumatori"),
        QStringLiteral("Servizi"),
        QStringLiteral("Borse titoli"),
        QStringLiteral("Sale attesa stazioni e metropolitane, ecc."),
    };
    return lista;
}

const QStringList& ListaAmbientiMusei()
{
    static const QStringList lista{
        QStringLiteral("Sale mostre, paninoteche, musei"),
        QStringLiteral("Sale lettura biblioteche"),
        QStringLiteral("Depositi libri"),
        QStringLiteral("Luoghi di culto"),
        QStringLiteral("Servizi"),
    };
    return lista;
}

const QStringList& ListaAmbientiRistoranti()
{
    static const QStringList lista{
        QStringLiteral("Bar"),
        QStringLiteral("Pasticcerie"),
        QStringLiteral("Sale pranzo ristoranti e self-service"),
        QStringLiteral("Sale da ballo"),
        QStringLiteral("Cucine"),
        QStringLiteral("Servizi"),
    };
    return lista;
}

const QStringList& ListaAmbientiCommercio()
{
    // Department stores are split by level, basement at 0 and upper floors at 1. Unlike the office
    // and restaurant lists, this one has no separate entry for service rooms.
    static const QStringList lista{
        QStringLiteral("Grandi magazzini (piano interrato)"),
        QStringLiteral("Grandi magazzini (piani superiori)"),
        QStringLiteral("Barbieri, saloni bellezza"),
        QStringLiteral("Negozi abbigliamento, calzature, mobili, ottici, fioristi, fotografi"),
        QStringLiteral("Alimentari"),
        QStringLiteral("Lavasecco, farmacie"),
        QStringLiteral("Zone pubblico banche, quartieri fieristici"),
    };
    return lista;
}

const QStringList& ListaAmbientiPiscine()
{
    static const QStringList lista{
        QStringLiteral("Piscine (Sala vasca)"),
        QStringLiteral("Piscine (Spogliatoi/servizi)"),
        QStringLiteral("Saune"),
    };
    return lista;
}

const QStringList& ListaAmbientiSport()
{
    // Service rooms are split by user: index 4 for the athletes, together with the changing rooms,
    // and index 5 for the public.
    static const QStringList lista{
        QStringLiteral("Palazzetti sportivi"),
        QStringLiteral("Bowling"),
        QStringLiteral("Palestre - campi gioco"),
        QStringLiteral("Palestre - zona spettatori"),
        QStringLiteral("Spogliatoi/servizi atleti"),
        QStringLiteral("Servizi pubblico"),
    };
    return lista;
}

const QStringList& ListaAmbientiScuole()
{
    // Universities take three consecutive entries, 4 to 6, for lecture rooms, corridors and
    // service rooms. The school levels before them have one entry each.
    static const QStringList lista{
        QStringLiteral("Asili nido e scuole materne"),
        QStringLiteral("Aule scuole elementari"),
        QStringLiteral("Aule scuole medie inferiori"),
        QStringLiteral("Aule scuole medie superiori"),
        QStringLiteral("Aule universitarie"),
        QStringLiteral("Aule universitarie - Transiti, corridoi"),
        QStringLiteral("Aule universitarie - Servizi"),
        QStringLiteral("Biblioteche, sale lettura"),
        QStringLiteral("Aule musica e lingue"),
        QStringLiteral("Laboratori"),
        QStringLiteral("Sale insegnanti"),
    };
    return lista;
}

const QStringList& ListaTipiVentilazione()
{
    // Natural ventilation is at 0 and both mechanical kinds come after it, so for a valid choice
    // an index above 0 means mechanical.
    static const QStringList lista{
        QStringLiteral("Naturale"),
        QStringLiteral("Meccanica a semplice flusso (aspirazione) UNI/TS 11300-1:2008 12.1.1"),
        QStringLiteral("Meccanica a doppio flusso UNI/TS 11300-1:2008 12.1.1"),
    };
    return lista;
}

const QStringList& ListaAmbientiResidenziali()
{
    // Also the fallback of ListaAmbientiDestinazione. Indexes 0-1 are dwellings and 2-6 the
    // "Altro" cases, so a kitchen can be index 1, combined with bathrooms, or index 5 on its own.
    static const QStringList lista{
        QStringLiteral("Abitazioni civili: soggiorni, camere  da letto"),
        QStringLiteral("Abitazioni civili: cucina, bagni, servizi"),
        QStringLiteral("Altro: Sale riunioni"),
        QStringLiteral("Altro: Dormitori"),
        QStringLiteral("Altro: Camere letto"),
        QStringLiteral("Altro: Cucina"),
        QStringLiteral("Altro: Bagni/servizi"),
    };
    return lista;
}

const QStringList& ListaOriginiTassoRicambioResidenziale()
{
    // Differs from ListaOriginiTassoRicambio only in the standard named at index 0. Manual entry
    // is at 1 in both, so a test for it works with either list.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 12.1.1"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiTassoRicambio()
{
    static const QStringList lista{
        QStringLiteral("UNI 10339 prospetti III e VIII"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiCoefficienteK()
{
    // The texts equal those of ListaOriginiTassoRicambioResidenziale, yet the list is separate
    // because it concerns another quantity; either can change without the other.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 12.1.1"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaSistemiVentilazione()
{
    static const QStringList lista{
        QStringLiteral("Sistema a portata fissa"),
        QStringLiteral("Sistema a portata variabile"),
    };
    return lista;
}

// The span owns nothing and only points at the array, which therefore has to be static: a plain
// local array would be gone when the caller reads it.
std::span<const VoceMaggiorazionePontiTermici> TabellaMaggiorazioniPontiTermici()
{
    // Rows follow ListaMaggiorazioniPontiTermici index by index, without the bracketed suffix. The
    // number is a whole percentage, 15 for "[15%]". Percentages repeat (5 at rows 1 and 3, 10 at
    // rows 4 and 5), so a percentage alone does not identify its row.
    static const VoceMaggiorazionePontiTermici tabella[] = {
        {u"Nessuna maggiorazione", 0},
        {u"Parete con isolamento dall'esterno (a cappotto) senza aggetti/balconi e ponti termici corretti", 5},
        {u"Parete con isolamento dall'esterno (a cappotto) con aggetti/balconi", 15},
        {u"Parete omogenea in mattoni pieni o in pietra (senza isolante)", 5},
        {u"Parete a cassa vuota con mattoni forati (senza isolante)", 10},
        {u"Parete a cassa vuota con isolamento nell'intercapedine (ponte termico corretto)", 10},
        {u"Parete a cassa vuota con isolamento nell'intercapedine (ponte termico non corretto)", 20},
        {u"Pannello prefabbricato in calcestruzzo con pannello isolante all'interno", 30},
    };
    // The length comes from the array type, so a row added above enlarges the span with no count
    // to update.
    return tabella;
}

// Expects the zero-based position in ListaDestinazioniUso, not a code starting at 1: for "E.2"
// pass 3, since 4 would return the hospital rooms. The result is a reference to a shared list and
// stays valid after the call.
const QStringList& ListaAmbientiDestinazione(int indiceDestinazione)
{
    // Static because the function returns a reference; an automatic list would be destroyed on
    // return.
    static const QStringList nessuno;
    switch (indiceDestinazione) {
    case 2: return ListaAmbientiAlberghi();
    case 3: return ListaAmbientiUffici();
    case 4: return ListaAmbientiOspedali();
    case 5: return ListaAmbientiSpettacolo();
    case 6: return ListaAmbientiMusei();
    case 7: return ListaAmbientiRistoranti();
    case 8: return ListaAmbientiCommercio();
    case 9: return ListaAmbientiPiscine();
    case 10: return ListaAmbientiSport();
    // "E.6 (3)", the support services for sport, has no rooms of its own and gets the empty list.
    // Callers must therefore cope with a size of 0 before taking an entry.
    case 11: return nessuno;
    case 12: return ListaAmbientiScuole();
    // Covers the two dwelling uses at 0 and 1 and every value without a case, such as -1 for no
    // selection or 13, so an index out of range gives the residential rooms and no error.
    default: return ListaAmbientiResidenziali();
    }
}

} // namespace ModuloB
