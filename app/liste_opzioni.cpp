/*
 * Gathers the fixed option lists of the program's modules in one table and offers lookups by name
 * and by index. ListeFisse exposes the table, whose rows hold a function pointer instead of the
 * list itself, so a list is built when its function is called and not when the table is read.
 * TrovaLista walks those rows to turn a name into a list, and VoceLista turns a position in a list
 * into its text. The lists chosen by a selector, the Voci functions of mArrayCombo, take an
 * argument and so do not fit the row type.
 */
#include "app/liste_opzioni.h"

#include "app/liste_strutture.h"

namespace mListe {

// Returns a view that owns nothing. Callers walk it and call Lista on each row to get, and on
// first use build, the list behind it. Reading Modulo and Nome alone builds no list.
std::span<const ListaFissa> ListeFisse()
{
    // The array is static because the returned span points into it; an automatic array would be
    // gone once the function returns. Its rows are string literals and function addresses, all
    // constants. The compiler checks that each pointer has the right signature, but not that the
    // two texts agree with it: a row that pairs one list's name with another's function would
    // compile and send TrovaLista to the wrong list. A new fixed list needs its own row here, or
    // neither a walk over the table nor a search by name will reach it.
    static const ListaFissa elenco[] = {
        {"ModuloA", "ListaZoneGeografiche", &ModuloA::ListaZoneGeografiche},
        {"ModuloA", "NomiMesiBrevi", &ModuloA::NomiMesiBrevi},
        {"ModuloA", "ListaTipiEdificio", &ModuloA::ListaTipiEdificio},
        {"ModuloA", "ListaAmbitiIntervento", &ModuloA::ListaAmbitiIntervento},
        {"ModuloA", "ListaMetodiCalcolo", &ModuloA::ListaMetodiCalcolo},
        {"ModuloA", "ListaOriginiSuperficieDisperdente", &ModuloA::ListaOriginiSuperficieDisperdente},
        {"ModuloA", "ListaOriginiSuperficieUtile", &ModuloA::ListaOriginiSuperficieUtile},
        {"ModuloA", "ListaOriginiDato", &ModuloA::ListaOriginiDato},
        {"ModuloA", "ListaOriginiConduttivitaTerreno", &ModuloA::ListaOriginiConduttivitaTerreno},
        {"ModuloA", "ListaCategorieTerreno", &ModuloA::ListaCategorieTerreno},
        {"ModuloA", "ListaOriginiGradiGiorno", &ModuloA::ListaOriginiGradiGiorno},
        {"ModuloB", "ListaDestinazioniUso", &ModuloB::ListaDestinazioniUso},
        {"ModuloB", "ListaEsposizioni", &ModuloB::ListaEsposizioni},
        {"ModuloB", "ListaGruppiZoneClimatiche", &ModuloB::ListaGruppiZoneClimatiche},
        {"ModuloB", "ListaAnniCostruzione", &ModuloB::ListaAnniCostruzione},
        {"ModuloB", "ListaTipiVetro", &ModuloB::ListaTipiVetro},
        {"ModuloB", "ListaOriginiTrasmittanzaSolare", &ModuloB::ListaOriginiTrasmittanzaSolare},
        {"ModuloB", "ListaTipiGeneratore", &ModuloB::ListaTipiGeneratore},
        {"ModuloB", "ListaTipiBruciatore", &ModuloB::ListaTipiBruciatore},
        {"ModuloB", "ListaUbicazioniGeneratore", &ModuloB::ListaUbicazioniGeneratore},
        {"ModuloB", "ListaOriginiBtrx", &ModuloB::ListaOriginiBtrx},
        {"ModuloB", "ListaTipiAmbienteNonClimatizzato", &ModuloB::ListaTipiAmbienteNonClimatizzato},
        {"ModuloB", "ListaOriginiApporti", &ModuloB::ListaOriginiApporti},
        {"ModuloB", "ListaOriginiCapacitaTermica", &ModuloB::ListaOriginiCapacitaTermica},
        {"ModuloB", "ListaIntonaci", &ModuloB::ListaIntonaci},
        {"ModuloB", "ListaIsolamenti", &ModuloB::ListaIsolamenti},
        {"ModuloB", "ListaParetiEsterneGesso", &ModuloB::ListaParetiEsterneGesso},
        {"ModuloB", "ListaParetiEsterneMalta", &ModuloB::ListaParetiEsterneMalta},
        {"ModuloB", "ListaRivestimentiPavimento", &ModuloB::ListaRivestimentiPavimento},
        {"ModuloB", "ListaNumeroPianiCapacita", &ModuloB::ListaNumeroPianiCapacita},
        {"ModuloB", "ListaLati", &ModuloB::ListaLati},
        {"ModuloB", "ListaOriginiTrasmittanzaOpachi", &ModuloB::ListaOriginiTrasmittanzaOpachi},
        {"ModuloB", "ListaMaggiorazioniPontiTermici", &ModuloB::ListaMaggiorazioniPontiTermici},
        {"ModuloB", "ListaProspettiOpachi", &ModuloB::ListaProspettiOpachi},
        {"ModuloB", "ListaTipiChiusuraVerticale", &ModuloB::ListaTipiChiusuraVerticale},
        {"ModuloB", "ListaSpessoriOpachi", &ModuloB::ListaSpessoriOpachi},
        {"ModuloB", "ListaTipiCopertura", &ModuloB::ListaTipiCopertura},
        {"ModuloB", "ListaTipiStruttura", &ModuloB::ListaTipiStruttura},
        {"ModuloB", "ListaTipologieCassonetto", &ModuloB::ListaTipologieCassonetto},
        {"ModuloB", "ListaOriginiChiusure", &ModuloB::ListaOriginiChiusure},
        {"ModuloB", "ListaOriginiSchermature", &ModuloB::ListaOriginiSchermature},
        {"ModuloB", "ListaTipiChiusura", &ModuloB::ListaTipiChiusura},
        {"ModuloB", "ListaPermeabilitaChiusura", &ModuloB::ListaPermeabilitaChiusura},
        {"ModuloB", "ListaTipiTenda", &ModuloB::ListaTipiTenda},
        {"ModuloB", "ListaTrasmissioneTenda", &ModuloB::ListaTrasmissioneTenda},
        {"ModuloB", "ListaPosizioniTenda", &ModuloB::ListaPosizioniTenda},
        {"ModuloB", "ListaTipiVetrata", &ModuloB::ListaTipiVetrata},
        {"ModuloB", "ListaValoriUg", &ModuloB::ListaValoriUg},
        {"ModuloB", "ListaValoriUf", &ModuloB::ListaValoriUf},
        {"ModuloB", "ListaOriginiTrasmittanzaTrasparenti", &ModuloB::ListaOriginiTrasmittanzaTrasparenti},
        {"ModuloB", "ListaProspettiTrasparenti", &ModuloB::ListaProspettiTrasparenti},
        {"ModuloB", "ListaOriginiTrasmittanzaPavimenti", &ModuloB::ListaOriginiTrasmittanzaPavimenti},
        {"ModuloB", "ListaAmbientiConfinantiPavimenti", &ModuloB::ListaAmbientiConfinantiPavimenti},
        {"ModuloB", "ListaProspettiPavimenti", &ModuloB::ListaProspettiPavimenti},
        {"ModuloB", "ListaSpessoriSolai", &ModuloB::ListaSpessoriSolai},
        {"ModuloB", "ListaTipiSolaio", &ModuloB::ListaTipiSolaio},
        {"ModuloB", "ListaAmbientiAlberghi", &ModuloB::ListaAmbientiAlberghi},
        {"ModuloB", "ListaAmbientiUffici", &ModuloB::ListaAmbientiUffici},
        {"ModuloB", "ListaAmbientiOspedali", &ModuloB::ListaAmbientiOspedali},
        {"ModuloB", "ListaAmbientiSpettacolo", &ModuloB::ListaAmbientiSpettacolo},
        {"ModuloB", "ListaAmbientiMusei", &ModuloB::ListaAmbientiMusei},
        {"ModuloB", "ListaAmbientiRistoranti", &ModuloB::ListaAmbientiRistoranti},
        {"ModuloB", "ListaAmbientiCommercio", &ModuloB::ListaAmbientiCommercio},
        {"ModuloB", "ListaAmbientiPiscine", &ModuloB::ListaAmbientiPiscine},
        {"ModuloB", "ListaAmbientiSport", &ModuloB::ListaAmbientiSport},
        {"ModuloB", "ListaAmbientiScuole", &ModuloB::ListaAmbientiScuole},
        {"ModuloB", "ListaTipiVentilazione", &ModuloB::ListaTipiVentilazione},
        {"ModuloB", "ListaAmbientiResidenziali", &ModuloB::ListaAmbientiResidenziali},
        {"ModuloB", "ListaOriginiTassoRicambioResidenziale", &ModuloB::ListaOriginiTassoRicambioResidenziale},
        {"ModuloB", "ListaOriginiTassoRicambio", &ModuloB::ListaOriginiTassoRicambio},
        {"ModuloB", "ListaOriginiCoefficienteK", &ModuloB::ListaOriginiCoefficienteK},
        {"ModuloB", "ListaSistemiVentilazione", &ModuloB::ListaSistemiVentilazione},
        {"mArrayCombo", "ListaOriginiCaricoTermico", &mArrayCombo::ListaOriginiCaricoTermico},
        {"mArrayCombo", "ListaTipiPannelli", &mArrayCombo::ListaTipiPannelli},
        {"mArrayCombo", "ListaTipiRegolazione", &mArrayCombo::ListaTipiRegolazione},
        {"mArrayCombo", "ListaCaratteristicheRegolazione", &mArrayCombo::ListaCaratteristicheRegolazione},
        {"mArrayCombo", "ListaOriginiRendimentoRegolazione", &mArrayCombo::ListaOriginiRendimentoRegolazione},
        {"mArrayCombo", "ListaOriginiRendimentoEmissione", &mArrayCombo::ListaOriginiRendimentoEmissione},
        {"mArrayCombo", "ListaFunzionamentoVentilatore", &mArrayCombo::ListaFunzionamentoVentilatore},
        {"mArrayCombo", "ListaOriginiAusiliariEmissione", &mArrayCombo::ListaOriginiAusiliariEmissione},
        {"mArrayCombo", "ListaOriginiRendimentoGeneratoreAcs", &mArrayCombo::ListaOriginiRendimentoGeneratoreAcs},
        {"mArrayCombo", "ListaTipiApparecchioAcs", &mArrayCombo::ListaTipiApparecchioAcs},
        {"mArrayCombo", "ListaPosizioniTubazioni", &mArrayCombo::ListaPosizioniTubazioni},
        {"mArrayCombo", "ListaMetodiTemperaturaMedia", &mArrayCombo::ListaMetodiTemperaturaMedia},
        {"mArrayCombo", "ListaMetodiTemperaturaMediaManuale", &mArrayCombo::ListaMetodiTemperaturaMediaManuale},
        {"mArrayCombo", "ListaTerminaliCircuito", &mArrayCombo::ListaTerminaliCircuito},
        {"mArrayCombo", "ListaOriginiConduttivitaTerrenoTubi", &mArrayCombo::ListaOriginiConduttivitaTerrenoTubi},
        {"mArrayCombo", "ListaOriginiProfonditaIncasso", &mArrayCombo::ListaOriginiProfonditaIncasso},
        {"mArrayCombo", "ListaOriginiTrasmittanzaTubi", &mArrayCombo::ListaOriginiTrasmittanzaTubi},
        {"mArrayCombo", "ListaOriginiTemperaturaEsterna", &mArrayCombo::ListaOriginiTemperaturaEsterna},
        {"mArrayCombo", "ListaDatiConduttivita", &mArrayCombo::ListaDatiConduttivita},
        {"mArrayCombo", "ListaDatiVapore", &mArrayCombo::ListaDatiVapore},
        {"mArrayCombo", "ListaColoriSuperficie", &mArrayCombo::ListaColoriSuperficie},
        {"mArrayCombo", "ListaOriginiPonteTermico", &mArrayCombo::ListaOriginiPonteTermico},
        {"mArrayCombo1", "ListaOriginiPotenzaPompa", &mArrayCombo1::ListaOriginiPotenzaPompa},
        {"mArrayCombo1", "ListaOriginiPerditeAccumulo", &mArrayCombo1::ListaOriginiPerditeAccumulo},
        {"mArrayCombo1", "ListaOriginiAccumuloAcs", &mArrayCombo1::ListaOriginiAccumuloAcs},
        {"mArrayCombo1", "ListaOriginiDistribuzioneAcs", &mArrayCombo1::ListaOriginiDistribuzioneAcs},
        {"mArrayCombo1", "ListaOriginiErogazioneAcs", &mArrayCombo1::ListaOriginiErogazioneAcs},
        {"mArrayCombo1", "ListaOriginiFabbisognoAcs", &mArrayCombo1::ListaOriginiFabbisognoAcs},
        {"mArrayCombo1", "ListaAttivitaAcs", &mArrayCombo1::ListaAttivitaAcs},
        {"mArrayCombo1", "ListaMetodiDistribuzioneAcs", &mArrayCombo1::ListaMetodiDistribuzioneAcs},
        {"mArrayCombo1", "ListaSistemiDistribuzioneAcs", &mArrayCombo1::ListaSistemiDistribuzioneAcs},
        {"mArrayCombo1", "ListaCollegamentiCircuitoPrimario", &mArrayCombo1::ListaCollegamentiCircuitoPrimario},
        {"mArrayCombo1", "ListaOriginiPsiPonteTermico", &mArrayCombo1::ListaOriginiPsiPonteTermico},
        {"mArrayCombo1", "ListaTipiPonteTermico", &mArrayCombo1::ListaTipiPonteTermico},
        {"mArrayCombo1", "ListaDimensioniPonteTermico", &mArrayCombo1::ListaDimensioniPonteTermico},
        {"mArrayCombo1", "ListaFunzionamentoPompa", &mArrayCombo1::ListaFunzionamentoPompa},
        {"mArrayCombo1", "ListaVelocitaPompa", &mArrayCombo1::ListaVelocitaPompa},
        {"mArrayCombo1", "ListaModalitaFunzionamento", &mArrayCombo1::ListaModalitaFunzionamento},
        {"mArrayCombo1", "ListaMetodiDistribuzione", &mArrayCombo1::ListaMetodiDistribuzione},
        {"mArrayCombo1", "ListaTipiDistribuzione", &mArrayCombo1::ListaTipiDistribuzione},
        {"mArrayCombo1", "ListaTipiImpianto", &mArrayCombo1::ListaTipiImpianto},
        {"mArrayCombo1", "ListaIsolamentoDistribuzione", &mArrayCombo1::ListaIsolamentoDistribuzione},
        {"mArrayCombo1", "ListaCorrezioniDistribuzione", &mArrayCombo1::ListaCorrezioniDistribuzione},
        {"mArrayCombo1", "ListaFunzionamentoVentilatoreDistribuzione", &mArrayCombo1::ListaFunzionamentoVentilatoreDistribuzione},
        {"mArrayCombo1", "ListaVelocitaVentilatore", &mArrayCombo1::ListaVelocitaVentilatore},
        {"mArrayCombo1", "ListaOriginiPotenzaVentilatore", &mArrayCombo1::ListaOriginiPotenzaVentilatore},
        {"mArrayCombo1", "ListaRendimentoVentilatoreNoto", &mArrayCombo1::ListaRendimentoVentilatoreNoto},
        {"mArrayCombo1", "ListaTipiVentilatore", &mArrayCombo1::ListaTipiVentilatore},
        {"mArrayCombo1", "ListaTipiDistribuzioneRaffrescamento", &mArrayCombo1::ListaTipiDistribuzioneRaffrescamento},
        {"mArrayCombo1", "ListaNumeroPianiRaffrescamento", &mArrayCombo1::ListaNumeroPianiRaffrescamento},
        {"mArrayCombo1", "ListaCriteriRipartizione", &mArrayCombo1::ListaCriteriRipartizione},
        {"mArrayCombo1", "ListaOriginiDatiAttestato", &mArrayCombo1::ListaOriginiDatiAttestato},
        {"mArrayCombo1", "ListaTipiSoggettoCertificatore", &mArrayCombo1::ListaTipiSoggettoCertificatore},
        {"mArrayCombo1", "ListaPosizioniSuperficie", &mArrayCombo1::ListaPosizioniSuperficie},
        {"mListeStrutture", "ListaTipiComponente", &mListeStrutture::ListaTipiComponente},
        {"mListeStrutture", "ListaTipiSpeciale", &mListeStrutture::ListaTipiSpeciale},
        {"mListeStrutture", "ListaOriginiDatiOpaco", &mListeStrutture::ListaOriginiDatiOpaco},
        {"mListeStrutture", "ListaGiaciture", &mListeStrutture::ListaGiaciture},
        {"mListeStrutture", "ListaTipiSerramento", &mListeStrutture::ListaTipiSerramento},
        {"mListeStrutture", "ListaOriginiDatiFinestrati", &mListeStrutture::ListaOriginiDatiFinestrati},
        {"mListeStrutture", "ListaOriginiDatiTapparelle", &mListeStrutture::ListaOriginiDatiTapparelle},
        {"mListeStrutture", "ListaTipiTapparella", &mListeStrutture::ListaTipiTapparella},
        {"mListeStrutture", "ListaPermeabilitaTapparella", &mListeStrutture::ListaPermeabilitaTapparella},
        {"mListeStrutture", "ListaTipiPavimento", &mListeStrutture::ListaTipiPavimento},
        {"mListeStrutture", "ListaOriginiCassonetti", &mListeStrutture::ListaOriginiCassonetti},
        {"mListeStrutture", "ListaVersi", &mListeStrutture::ListaVersi},
        {"mListeStrutture", "ListaOriginiTemperaturaInterna", &mListeStrutture::ListaOriginiTemperaturaInterna},
        {"mListeStrutture", "ListaOriginiPressioneInterna", &mListeStrutture::ListaOriginiPressioneInterna},
        {"mListeStrutture", "ListaClassiUmidita", &mListeStrutture::ListaClassiUmidita},
    };
    // The span takes its length from the array type, so adding or removing a row needs no separate
    // count to be updated.
    return elenco;
}

// Finds a fixed list by its name, either bare as in "ListaLati" or with its module in front as in
// "ModuloB.ListaLati". The search is linear and stops at the first match, so the bare form relies
// on names being unique across modules. Comparison is case-sensitive and covers the whole name,
// which keeps ListaFunzionamentoVentilatore apart from ListaFunzionamentoVentilatoreDistribuzione.
// The caller gets a pointer to the shared list and must not delete it; the pointer is null when
// nothing matches.
const QStringList* TrovaLista(QStringView nome)
{
    // The first dot splits the name, and -1 means there is none. For "mArrayCombo.ListaDatiVapore"
    // the dot is at 11, so the module is the first 11 characters and the list name starts at 12.
    // With a second dot, the rest would stay in the list name and match no row.
    const qsizetype punto = nome.indexOf(u'.');
    // Both parts are views into the caller's text, so nothing is copied; they are used during this
    // call and not kept. Without a dot the module view stays empty, which here means that no
    // module was asked for.
    const QStringView modulo = punto < 0 ? QStringView() : nome.left(punto);
    // The + 1 skips the dot itself. For a name that ends in a dot this leaves an empty view, which
    // equals no row's name and so leads to a null result.
    const QStringView nomeLista = punto < 0 ? nome : nome.mid(punto + 1);
    // Copying a span copies just a pointer and a length, and the rows live in static storage, so
    // the reference to each row stays valid even though the span is a temporary.
    for (const ListaFissa& voce : ListeFisse()) {
        // The test on punto is needed because an empty module view equals no row's module: without
        // it every bare name would be rejected. It also makes ".ListaLati" fail, since there a dot
        // is present and the empty module really is compared. Equality on the whole text keeps
        // "mArrayCombo" from matching the rows of "mArrayCombo1".
        if (punto >= 0 && modulo != QLatin1StringView(voce.Modulo))
            continue;
        // QLatin1StringView wraps the plain char text of the row, so the comparison builds no
        // QString. It reads each byte as one Latin-1 character, which suits these ASCII names; a
        // row name with UTF-8 accents would not compare equal.
        if (nomeLista == QLatin1StringView(voce.Nome))
            return &voce.Lista();
    }
    // Reached for an empty or unknown name, and for a known name asked for in the wrong module,
    // such as "ModuloA.ListaLati". Callers have to test for null before they use the result.
    return nullptr;
}

// Takes a zero-based position, so a stored Codice goes in reduced by one: with
// ListaColoriSuperficie, Codice 3 becomes index 2 and gives "C=Chiaro", while Codice 0 becomes -1
// and gives an empty text. ModuloA::ListaAmbitiIntervento does not follow this rule: its codes
// jump from 7 to 10, and its entries come back here whole, with the code and the bar in front of
// the text.
QString VoceLista(const QStringList& lista, int indice)
{
    // The test has to come first because QList::at does no recovery of its own: a bad index trips
    // an assertion in debug builds and is undefined behaviour otherwise. The upper bound is
    // exclusive, so a list of three accepts 0 to 2, and an empty list rejects every index.
    if (indice < 0 || indice >= lista.size())
        return QString();
    // Returns a QString by value that shares its characters with the entry, so the copy is cheap
    // and the caller can change it without touching the list.
    return lista.at(indice);
}

} // namespace mListe
