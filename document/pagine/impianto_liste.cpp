/*
 * Supplies the fixed choices of the plant, solar and report pages as string lists. Some accessors
 * hand on a list owned by the shared modules; the others build theirs here through one macro, at
 * the first call, and return a reference to that single object from then on. Pages hold a choice
 * as its position, and code such as the reactions in metodo_analitico.cpp indexes its tables by
 * that position, so the order of entries binds as much as their text. The ground surfaces work
 * differently: one table of numbers and texts feeds two formatters, one following the locale and
 * one with a fixed decimal comma.
 */
#include "document/pagine/impianto_liste.h"

#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/testi_numerici.h"

// Writes a whole accessor from a name and its entries. The list is a function-local static, so it
// is built when first asked for, not at program start, and the language makes that first
// construction thread-safe. The returned reference stays valid until the program ends. The entries
// are variadic because their commas would otherwise split them into separate macro parameters.
// Where an entry below runs over two source lines, the two literals join into one text; a comma
// put between them would split the entry and shift every position after it.
#define LISTA(nome, ...)                                                                                              \
    const QStringList& nome()                                                                                         \
    {                                                                                                                 \
        static const QStringList lista{__VA_ARGS__};                                                                  \
        return lista;                                                                                                 \
    }

namespace ListeImpianto {

// Passes the shared list on instead of repeating its texts here, so a change made in the shared
// module shows in both places. Since a reference is handed out, the list behind it has to outlive
// the call.
const QStringList& ListaOriginiTrasmittanzaTubazioni() { return mArrayCombo::ListaOriginiTrasmittanzaTubi(); }
const QStringList& ListaOriginiLambdaG() { return mArrayCombo::ListaOriginiConduttivitaTerrenoTubi(); }
const QStringList& ListaOriginiProfonditaIncasso() { return mArrayCombo::ListaOriginiProfonditaIncasso(); }
const QStringList& ListaOriginiTempMedia() { return mArrayCombo::ListaMetodiTemperaturaMedia(); }
// For cooling there is a single origin, so position 0 is the one choice; code that reads the
// heating list's positions must not be applied to this one.
LISTA(ListaOriginiTempMediaRaffrescamento, QStringLiteral("Inserimento manuale"))

LISTA(ListaOriginiPerditeAccumulo, QStringLiteral("UNI/TS 11300-2:2008  6.9.3 formula 31"),
      QStringLiteral("Inserimento manuale"))
const QStringList& ListaOriginiKBoll() { return mArrayCombo1::ListaOriginiPerditeAccumulo(); }

// The blank at the end of the first text belongs to it. A trimmed copy would no longer compare
// equal to this entry.
LISTA(ListaOriginiTemperatureAcqua, QStringLiteral("UNI/TS 11300-2:2008 "), QStringLiteral("Inserimento manuale"))
LISTA(ListaTipiRegolazioneTemperature, QStringLiteral("Regolazione in base alla temperatura esterna"),
      QStringLiteral("Regolazione con valvole termostatiche"),
      QStringLiteral("Regolazione in base alla temperatura ambiente"))
LISTA(ListaOriginiTemperaturaRete, QStringLiteral("UNI/TS 11300-2:2008 prospetto A.1"),
      QStringLiteral("Inserimento manuale"))
const QStringList& ListaTipiRete() { return mArrayCombo::ListaTerminaliCircuito(); }

// The standard is written "UNI TS/11300-2" here and "UNI/TS 11300-2" in the lists above. To a
// string comparison these are different texts, so making them uniform would change what belongs to
// the file format.
LISTA(ListaMetodiGenerazione, QStringLiteral("UNI TS/11300-2:2008 Prospetto 23 (Rendimenti precalcolati)"),
      QStringLiteral("UNI TS/11300-2:2008 Appendice B.2 (Direttiva 92/42/CEE)"),
      QStringLiteral("UNI TS/11300-2:2008 Appendice B.3 (Metodo analitico)"),
      QStringLiteral("Pompa di calore (UNI 10348 7.2)"))
LISTA(ListaTipiGeneratorePrecalcolati,
      QStringLiteral("Generatori di calore atmosferici tipo B classificati * (1 stella)"),
      QStringLiteral("Generatori di calore atmosferici tipo B classificati ** (2 stelle)"),
      QStringLiteral("Generatori di calore a camera stagna tipo C per impianti autonomi classificati *** (3 stelle)"),
      QStringLiteral("Generatori di calore a gas o gasolio, bruciatore ad aria soffiata o premiscelati, modulanti, "
                     "classificati * (1 stella)"),
      QStringLiteral("Generatori di calore a gas o gasolio, bruciatore ad aria soffiata o premiscelati, modulanti, "
                     "classificati ** (2 stelle)"),
      QStringLiteral("Generatori di calore a gas a condensazione, classificati **** (4 stelle)"),
      QStringLiteral("Generatori di aria calda a gas o gasolio con bruciatore ad aria soffiata o premiscelato, "
                     "funzionamento on-off"),
      QStringLiteral("Generatori di aria calda a gas a camera stagna con ventilatore nel circuito di combustione di "
                     "tipo B o C, funzionamento on-off"),
      QStringLiteral("Generatori di aria calda a gas o gasolio, bruciatore ad aria soffiata o premiscelato, "
                     "funzionamento bistadio o modulante"),
      QStringLiteral("Generatori di aria calda a camera stagna con ventilatore nel circuito di combustione installato "
                     "in verisone di tipo B o C, bistadio o modulazione aria gas"),
      QStringLiteral("Generatori di aria calda a gas a condensazione regolazione modulante aria gas"))

const QStringList& ListaRapportoPotenze(int tipoGeneratore)
{
    // One static list for each group of classes, so a reference obtained for one class stays
    // intact when another class is asked for.
    static const QStringList bassi{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
    static const QStringList medi{QStringLiteral("1"), QStringLiteral("1,25"), QStringLiteral("1,5")};
    // Differs from the list above in the middle entry alone, 1,3 against 1,25; position 1
    // therefore means another ratio in each group.
    static const QStringList altri{QStringLiteral("1"), QStringLiteral("1,3"), QStringLiteral("1,5")};
    // Positions 0 to 2 of ListaTipiGeneratorePrecalcolati are the two atmospheric type B classes
    // and the sealed type C one. Inserting a class in that list means moving these bounds too.
    if (tipoGeneratore >= 0 && tipoGeneratore <= 2)
        return bassi;
    // Positions 3 to 5 are the two modulating classes with forced-air or premixed burner and the
    // condensing one with four stars.
    if (tipoGeneratore >= 3 && tipoGeneratore <= 5)
        return medi;
    // Serves the warm-air generators, positions 6 to 10, and also -1 or any other number outside
    // the list. The result is thus never empty, even with no class chosen.
    return altri;
}

// The three ranges meet without a gap or an overlap: 12 °C and 24 °C themselves both fall in the
// middle entry.
LISTA(ListaDTFumiAcqua, QStringLiteral("<12 °C"), QStringLiteral("Da 12 °C fino a 24 °C"), QStringLiteral(">24 °C"))
LISTA(ListaTemperatureRitornoCaldaia, QStringLiteral("40 °C"), QStringLiteral("50 °C"), QStringLiteral("60 °C"),
      QStringLiteral(">60 °C"))
LISTA(ListaUnitaMisuraCombustibile, QStringLiteral("Nm³"), QStringLiteral("kg"))
LISTA(ListaTipiEnergiaPompaCalore, QStringLiteral("Energia elettrica"), QStringLiteral("Energia chimica"))
LISTA(ListaTipiSorgenteEsterna, QStringLiteral("Temperatura esterna costante"),
      QStringLiteral("Temperatura esterna variabile"))

LISTA(ListaFunzionamentoGeneratore, QStringLiteral("Monostadio"), QStringLiteral("Multistadio o Modulante"),
      QStringLiteral("Modulare"))
LISTA(ListaTipologiaGeneratore, QStringLiteral("Generatore a parete /alluminio"), QStringLiteral("Acciaio"),
      QStringLiteral("Ghisa"))
LISTA(ListaIsolamentoMantello, QStringLiteral("Generatore alto rendimento, ben isolato"),
      QStringLiteral("Generatore ben isolato e mantenuto"), QStringLiteral("Generatore vecchio, isolamento medio"),
      QStringLiteral("Generatore vecchio, isolamento scadente"), QStringLiteral("Generatore non isolato"))
LISTA(ListaUbicazioneGeneratore, QStringLiteral("Entro lo spazio riscaldato"),
      QStringLiteral("Tipo B installato entro lo spazio riscaldato"), QStringLiteral("In centrale termica"),
      QStringLiteral("All'aperto"))
LISTA(ListaCircolazioneAcquaInCaldaia, QStringLiteral("Circolazione permanente di acqua in caldaia"),
      QStringLiteral("Interruzione della circolazione in caldaia a temperatura ambiente raggiunta"))
LISTA(ListaTipiBruciatore, QStringLiteral("Bruciatore ad aria soffiata con chiusura dell'aria comburente all'arresto"),
      QStringLiteral("Bruciatore soffiato a premiscelazione totale"), QStringLiteral("Generatore con scarico a parete"),
      QStringLiteral("Bruciatore ad aria soffiata senza chiusura dell'aria comburente all'arresto"),
      QStringLiteral("Bruciatore atmosferico a gas"))
LISTA(ListaCombustibili, QStringLiteral("Gas naturale"), QStringLiteral("GPL"), QStringLiteral("Gasolio"),
      QStringLiteral("Olio Combustibile"), QStringLiteral("Biomasse"))
LISTA(ListaCombustibiliCondensazione, QStringLiteral("Gas G20"), QStringLiteral("Propano"), QStringLiteral("Butano"),
      QStringLiteral("Gasolio"))
LISTA(ListaAltezzeCamino, QStringLiteral("Altezza inferiore ai 10 m"), QStringLiteral("Altezza superiore ai 10 m"))
LISTA(ListaTipiApparecchio, QStringLiteral("Generatore con bruciatore atmosferico"),
      QStringLiteral("Generatore con bruciatore ad aria soffiata"))
LISTA(ListaSistemiModulari, QStringLiteral("Senza intercettazione idraulica di moduli"),
      QStringLiteral("Con intercettazione idraulica dei moduli ed inserimento del minimo numero possibile di moduli"),
      QStringLiteral("Con intercettazione idraulica dei moduli ed inserimento del massimo numero possibile di moduli"))
LISTA(ListaOriginiDatiGeneratore, QStringLiteral("Dichiarazione del costruttore"),
      QStringLiteral("Rilevamento in opera"), QStringLiteral("Specifica tecnica (UNI/TS 11300-2:2008)"))
LISTA(ListaTipiCaldaia, QStringLiteral("Generatore Atmosferico tipo B"),
      QStringLiteral("Generatore di tipo C11 (tiraggio forzato)"),
      QStringLiteral("Caldaia a gas con bruciatore ad aria soffiata"),
      QStringLiteral("Caldaia a gasolio/biodiesel con bruciatore ad aria soffiata"))
LISTA(ListaProspettoB19, QStringLiteral("Con bruciatore di gas"), QStringLiteral("Con bruciatore  di combustibile liquido"))
LISTA(ListaProspettoB20, QStringLiteral("Generatore atmosferico tipo B"),
      QStringLiteral("Generatore di tipo C11 (tiraggio forzato)"),
      QStringLiteral("Caldaia a gas con bruciatore ad aria soffiata"), QStringLiteral("Caldaia a condensazione"),
      QStringLiteral("Caldaia a gasolio/biodiesel con bruciatore ad aria soffiata"))
LISTA(ListaProspettoB21, QStringLiteral("Ventilatore aria comburente ed ausiliari bruciatore (gas)"),
      QStringLiteral("Ventilatore aria comburente ed ausiliari bruciatore (gasolio)"),
      QStringLiteral("Ventilatore aria comburente ed ausiliari bruciatore (olio combustibile), senza riscaldatore"),
      QStringLiteral("Ventilatore aria comburente ed ausiliari bruciatore (olio combustibile), con riscaldatore"))
LISTA(ListaModulazione, QStringLiteral("Aria e gas"), QStringLiteral("Solo di gas"))

LISTA(ListaUtilizziSolare, QStringLiteral("Sola produzione di acqua calda sanitaria"),
      QStringLiteral("Solo riscaldamento ambienti"),
      QStringLiteral("Produzione combinata di acqua calda sanitaria e riscaldamento di ambienti"),
      QStringLiteral("Non previsto"))
LISTA(ListaOriginiSolare, QStringLiteral("Inserimento manuale"),
      QStringLiteral("UNI/TS 11300-4 Appendice C (Inchiesta pubblica)"))
LISTA(ListaTipologieCollettore, QStringLiteral("Collettori a tubi sottovuoto con assorbitore piano"),
      QStringLiteral("Collettori a tubi sottovuoto con assorbitore circolare"), QStringLiteral("Collettori piani vetrati"),
      QStringLiteral("Collettori non vetrati"))
LISTA(ListaCalcoloPerSolare, QStringLiteral("Superficie in m²"), QStringLiteral("Percentuale del fabbisogno"))
LISTA(ListaOriginiNloop, QStringLiteral("Inserimento manuale"), QStringLiteral("Valori predefiniti"),
      QStringLiteral("UNI/TS 11300-4 Appendice C, prospetto C.2"))
LISTA(ListaOriginiUloop, QStringLiteral("Inserimento manuale"), QStringLiteral("UNI/TS 11300-4 Appendice C, prospetto C.2"))
LISTA(ListaOriginiIAM, QStringLiteral("Inserimento manuale"), QStringLiteral("UNI/TS 11300-4 Appendice C, prospetto C.2"))
LISTA(ListaIntegrazioni, QStringLiteral("Permanente"), QStringLiteral("Notturna"), QStringLiteral("Di emergenza"))
LISTA(ListaPerditeDistribuzioneSolare, QStringLiteral("Con tubazioni isolate"), QStringLiteral("Con tubazioni non isolate"))
LISTA(ListaOriginiPotenzaAusiliariSolare, QStringLiteral("Inserimento manuale"), QStringLiteral("UNI/TS 11300-4 Appendice C"))

const SuperficieRiflettente* SuperficiRiflettenti()
{
    // The order fixes the meaning of the stored ground types: type n is element n - 1, so the
    // default type 13 is element 12, "Pietrisco" with 0.20. A reflectance does not identify a
    // surface, because 0.07, 0.20 and 0.26 each occur twice. Each text starts with its own " - ",
    // so value and text can be joined directly. An initializer with fewer rows than the declared
    // size would still compile and leave null texts at the end, so the rows and
    // NumeroSuperficiRiflettenti have to change together.
    static const SuperficieRiflettente superfici[NumeroSuperficiRiflettenti] = {
        {0.75, " - Neve (caduta di fresco o con film di ghiaccio)"},
        {0.07, " - Superfici acquose"},
        {0.14, " - Suolo (creta,marne)"},
        {0.04, " - Strade sterrate"},
        {0.07, " - Bosco di conifere d'inverno"},
        {0.26, " - Bosco in autunno/campi con raccolti maturi e piante"},
        {0.10, " - Asfalto invecchiato"},
        {0.22, " - Calcestruzzo invecchiato"},
        {0.30, " - Foglie morte"},
        {0.20, " - Erba secca"},
        {0.26, " - Erba verde"},
        {0.13, " - Tetti o terrazzi in bitume"},
        {0.20, " - Pietrisco"},
        {0.27, " - Superfici scure di edifici (mattoni scuri, vernici scure, ecc.)"},
        {0.60, " - Superfici chiare di edifici (mattoni chiari, vernici chiare, ecc.)"},
    };
    // The pointer leads to static storage, so nobody frees it. It carries no length: callers bound
    // their index with NumeroSuperficiRiflettenti.
    return superfici;
}

// Returns a fresh list by value at each call, unlike the accessors above. A static list would keep
// the number format that was in force when it was first built.
QStringList ListaRiflettanza()
{
    // The manual entry takes position 0 and so pushes the surfaces to 1 .. 15, the same numbers
    // the page keeps as ground types. Without it every choice would be off by one.
    QStringList lista{QStringLiteral("Inserimento manuale")};
    const SuperficieRiflettente* s = SuperficiRiflettenti();
    // Element k lands at position k + 1. With k = 12 and a locale that uses the comma, 0.2 becomes
    // "0,20" and the item reads "0,20 - Pietrisco" at position 13.
    for (int k = 0; k < NumeroSuperficiRiflettenti; ++k)
        lista << mGlobal::FormattaNumeroLocale(s[k].Riflettanza, QStringLiteral("0.00")) + QString::fromUtf8(s[k].Testo);
    // Sixteen entries in all: the manual one and the fifteen surfaces.
    return lista;
}

// Takes the same numbering as the combo, where the first surface is 1, and formats the one row
// without building the whole list.
QString TestoSuperficieGriglia(int tipo)
{
    // Tested before the table is touched, because 0 (manual entry) would read element -1 and 16
    // would read past the end. Both give an empty text.
    if (tipo < 1 || tipo > NumeroSuperficiRiflettenti)
        return {};
    // From the one-based type to the zero-based element: 13 reads element 12.
    const SuperficieRiflettente& s = SuperficiRiflettenti()[tipo - 1];
    // The replacement runs on the number before the text is joined to it. Done on the finished
    // string, it would also turn the point of "ecc." in types 14 and 15 into a comma.
    return mGlobal::FormattaNumero(s.Riflettanza, QStringLiteral("0.00")).replace(u'.', u',')
           + QString::fromUtf8(s.Testo);
}

// Fourteen entries, with subcategories listed one by one, so a position is not the category's
// number: E.2 stands at 3, E.5 at 8 and E.8 at 13.
LISTA(ListaCategorieDPR412,
      QStringLiteral("E.1 (1) - Abitazioni civili e rurali, collegi, conventi, case di pena, caserme"),
      QStringLiteral("E.1 (2) - Abitazioni adibite a residenza con occupazione saltuaria"),
      QStringLiteral("E.1 (3) - Edifici adibiti ad albergo, pensione ed attività similari"),
      QStringLiteral("E.2 - Edifici adibiti a uffici e assimilabili"),
      QStringLiteral("E.3 - Edifici adibiti ad ospedali, cliniche, case di cura e assimilabili"),
      QStringLiteral("E.4 (1) - Cinema, teatri, sale di riunione per congressi"),
      QStringLiteral("E.4 (2) - Mostre, musei, biblioteche, luoghi di culto"),
      QStringLiteral("E.4 (3) - Bar, ristoranti, sale da ballo"),
      QStringLiteral("E.5 - Edifici adibiti ad attività commerciali e assimilabili"),
      QStringLiteral("E.6 (1) - Piscine, saune e assimilabili"), QStringLiteral("E.6 (2) - Palestre e assimilabili"),
      QStringLiteral("E.6 (3) - Servizi di supporto alle attività sportive"),
      QStringLiteral("E.7 - Edifici adibiti ad attività scolastiche e assimilabili"),
      QStringLiteral("E.8 - Edifici adibiti ad attività industriali ed artigianali e assimilabili"))
LISTA(ListaTipiLavoro, QStringLiteral("Progetto energetico"), QStringLiteral("Rilievo sull'edificio"))
LISTA(ListaTipologieImpiantoEmilia, QStringLiteral("Impianto centralizzato"), QStringLiteral("Impianto autonomo"))
LISTA(ListaSistemiAcsEmilia, QStringLiteral("produzione combinata riscaldamento + acqua calda sanitaria"),
      QStringLiteral("generatore per la produzione separata acqua calda sanitaria"))
LISTA(ListaConduzioniEmilia, QStringLiteral("continua con attenuazione notturna"), QStringLiteral("intermittente"))

} // namespace ListeImpianto
