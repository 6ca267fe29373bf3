// Every fixed option list: size, first and last entry, a digest of the whole list, and the
// entries whose odd spelling, blanks or symbols must survive untouched (they are stored in
// project files and read back by text).
#include "app/liste_opzioni.h"
#include "app/liste_strutture.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// What one list is expected to be. The count and the two end entries give a readable failure for
// the common edits, and the digest covers everything between them. The module and list names serve
// twice: they label failures here, and they are matched against the registry of lists, so one row
// ties together an accessor, its registry entry and its content.
struct CasoLista
{
    // Compared character by character with the module text of the registry entry, so the spelling
    // and the case have to match exactly.
    const char* modulo;
    // The registry is searched by this name alone, without the module. It must therefore be unique
    // over the whole table, not just within its module: two rows with the same name would both
    // find the first registry entry, and one of the two lists would go unchecked.
    const char* nome;
    // A plain function pointer, so that it can be compared with the pointer the registry holds; a
    // lambda wrapped around the accessor would have another address and fail that comparison.
    // Returning a reference matters as well, since the tests check that two calls give the same
    // object.
    const QStringList& (*lista)();
    // The same signed type that QStringList::size() returns, so the comparison mixes no signed and
    // unsigned values. It is at least 1 in each row, which is what makes reading the first and
    // last entry valid once the count has matched.
    qsizetype voci;
    // Accented letters are typed directly here, as in "Unità con il ventilatore sempre in
    // funzione". If the compiler misread the source charset, this text and the list could be wrong
    // in the same way and still agree; the digest, being plain ASCII, would not.
    QString prima;
    QString ultima;
    // Forty lower-case hexadecimal digits, as QByteArray::toHex() writes them. The comparison is
    // on bytes, so the same digest in upper case would count as different.
    const char* sha1; // of the UTF-8 entries joined by "\n"
};

// Rows are grouped by module, but their order has no effect, as the registry is searched by name.
// The table stores accessor addresses and calls none of them while it is initialised. Equal
// digests in different rows are expected where lists hold the same texts: ListaSpessoriOpachi and
// ListaSpessoriSolai both run from 0,20 to 0,35 in four entries and share one. A deliberate change
// to a list needs its count, end entries and digest brought up to date together, and a new list
// needs both a row here and a registry entry.
const CasoLista casi[] = {
    {"mArrayCombo", "ListaOriginiCaricoTermico", &mArrayCombo::ListaOriginiCaricoTermico, 2, QStringLiteral("Calcolo da potenza termica di progetto"), QStringLiteral("Calcolo automatico secondo UNI/TS 11300-2:2008, Prospetto 17"), "d98c22dc08e6bc08308197dc01babb79fc2685a1"},
    {"mArrayCombo", "ListaTipiPannelli", &mArrayCombo::ListaTipiPannelli, 2, QStringLiteral("Pannelli integrati nelle strutture e disaccoppiati termicamente"), QStringLiteral("Pannelli annegati nelle strutture e non disaccoppiati termicamente"), "751eb1df751cd846fa408f99cce03ce0327b91b5"},
    {"mArrayCombo", "ListaTipiRegolazione", &mArrayCombo::ListaTipiRegolazione, 6, QStringLiteral("Regolazione manuale (termostato di caldaia)"), QStringLiteral("Climatica + zona con regolatore"), "d820f89639e69aa8c4d36a2ce4b99d43c4626a84"},
    {"mArrayCombo", "ListaCaratteristicheRegolazione", &mArrayCombo::ListaCaratteristicheRegolazione, 5, QStringLiteral("On off"), QStringLiteral("Proporzionale banda  2°C"), "a660b9819ecec681babb2f21137146a0626e7e3f"},
    {"mArrayCombo", "ListaOriginiRendimentoRegolazione", &mArrayCombo::ListaOriginiRendimentoRegolazione, 2, QStringLiteral("UNI/TS 11300-2:2008  6.6.2 Prospetto 20"), QStringLiteral("Inserimento manuale"), "58cd8c1c0b99ed45e058b99e2ef136ddb9927d71"},
    {"mArrayCombo", "ListaOriginiRendimentoEmissione", &mArrayCombo::ListaOriginiRendimentoEmissione, 2, QStringLiteral("UNI/TS 11300-2:2008  6.6.1 Prospetti 17/18"), QStringLiteral("Inserimento manuale"), "2eb871bf1a7dacc9e0c099fabfe4adb005ec6c09"},
    {"mArrayCombo", "ListaFunzionamentoVentilatore", &mArrayCombo::ListaFunzionamentoVentilatore, 2, QStringLiteral("Unità con il ventilatore sempre in funzione"), QStringLiteral("Unità con arresto del ventilatore al raggiungimento della temperatura prefissata"), "7fb90b75f456e3f7f144d48316a0600b31d904f3"},
    {"mArrayCombo", "ListaOriginiAusiliariEmissione", &mArrayCombo::ListaOriginiAusiliariEmissione, 2, QStringLiteral("UNI/TS 11300-2:2008  6.7.1 Prospetto 25"), QStringLiteral("Dati forniti dal fabbricante"), "ce5fb6a06cafca8d95a3ce8a4b6a9fc90d5f689d"},
    {"mArrayCombo", "ListaOriginiRendimentoGeneratoreAcs", &mArrayCombo::ListaOriginiRendimentoGeneratoreAcs, 2, QStringLiteral("UNI/TS 11300-2:2008  6.9.6 - 3 Prospetto 31"), QStringLiteral("Inserimento manuale"), "235270c669ff19fda9c164c51e097f789cf35141"},
    {"mArrayCombo", "ListaTipiApparecchioAcs", &mArrayCombo::ListaTipiApparecchioAcs, 4, QStringLiteral("Generatore a gas di tipo istantaneo per sola produzione di acqua calda sanitaria"), QStringLiteral("Bollitori ad accumulo a fuoco diretto"), "b06b5cfb963202cd854b4c76337d1ed6d00d9560"},
    {"mArrayCombo", "ListaPosizioniTubazioni", &mArrayCombo::ListaPosizioniTubazioni, 5, QStringLiteral("all'interno o in murature affacciate all'interno"), QStringLiteral("interrate"), "0adb9f20e1c609dba69e4788a850b1725175d461"},
    {"mArrayCombo", "ListaMetodiTemperaturaMedia", &mArrayCombo::ListaMetodiTemperaturaMedia, 3, QStringLiteral("UNI/TS 11300-2:2008  Appendice A.3.1"), QStringLiteral("UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)"), "fbd8aa38093732d73ffa4dfb1e5a0c67bb5a06cb"},
    {"mArrayCombo", "ListaMetodiTemperaturaMediaManuale", &mArrayCombo::ListaMetodiTemperaturaMediaManuale, 1, QStringLiteral("Inserimento manuale"), QStringLiteral("Inserimento manuale"), "69ae4564ea493ba4c80020a1c57d1962bebfa718"},
    {"mArrayCombo", "ListaTerminaliCircuito", &mArrayCombo::ListaTerminaliCircuito, 5, QStringLiteral("Radiatori alta temperatura"), QStringLiteral("Circuiti primari a temperatura costante"), "1e1395e3d64ff7d83968d8aebbcea8f1807be9e4"},
    {"mArrayCombo", "ListaOriginiConduttivitaTerrenoTubi", &mArrayCombo::ListaOriginiConduttivitaTerrenoTubi, 2, QStringLiteral("UNI/TS 11300-2:2008 Appendice A - formula A.18"), QStringLiteral("Inserimento manuale"), "322bbfc04779093ce0df3a33c3e0497031632051"},
    {"mArrayCombo", "ListaOriginiProfonditaIncasso", &mArrayCombo::ListaOriginiProfonditaIncasso, 2, QStringLiteral("UNI/TS 11300-2:2008 Appendice A - formula A.18"), QStringLiteral("Inserimento manuale"), "322bbfc04779093ce0df3a33c3e0497031632051"},
    {"mArrayCombo", "ListaOriginiTrasmittanzaTubi", &mArrayCombo::ListaOriginiTrasmittanzaTubi, 2, QStringLiteral("UNI/TS 11300-2:2008 Appendice A.5"), QStringLiteral("Inserimento manuale"), "3992e3d11d9d2c1d4611449225eb85b578911aee"},
    {"mArrayCombo", "ListaOriginiTemperaturaEsterna", &mArrayCombo::ListaOriginiTemperaturaEsterna, 1, QStringLiteral("Inserimento manuale"), QStringLiteral("Inserimento manuale"), "69ae4564ea493ba4c80020a1c57d1962bebfa718"},
    {"mArrayCombo", "ListaDatiConduttivita", &mArrayCombo::ListaDatiConduttivita, 2, QStringLiteral("Conduttività"), QStringLiteral("Conduttanza"), "f928613505d4fc90a26173a5d0bf165bfd079905"},
    {"mArrayCombo", "ListaDatiVapore", &mArrayCombo::ListaDatiVapore, 2, QStringLiteral("Fattore di resistenza al vapore acqueo"), QStringLiteral("Permeabilità al vapore"), "cd0c7a7d4223b7a877707f31c50998ec2260de27"},
    {"mArrayCombo", "ListaColoriSuperficie", &mArrayCombo::ListaColoriSuperficie, 3, QStringLiteral("S=Scuro"), QStringLiteral("C=Chiaro"), "3f258d409e49e3bf9b3cb1356f0b90d520b76ce9"},
    {"mArrayCombo", "ListaOriginiPonteTermico", &mArrayCombo::ListaOriginiPonteTermico, 2, QStringLiteral("Da progetto"), QStringLiteral("Inserimento manuale"), "fce3ad36f8363208c20633ec334827251f7a0ace"},
    {"ModuloA", "ListaZoneGeografiche", &ModuloA::ListaZoneGeografiche, 5, QStringLiteral("Italia settentrionale transpadana"), QStringLiteral("Sardegna"), "ba2bb99713d20f57165b9de361ac3214c7170991"},
    {"ModuloA", "NomiMesiBrevi", &ModuloA::NomiMesiBrevi, 12, QStringLiteral("gen"), QStringLiteral("dic"), "653ae3aee151a9f51f5007cbfb8f1b4c61bb07e5"},
    {"ModuloA", "ListaTipiEdificio", &ModuloA::ListaTipiEdificio, 2, QStringLiteral("Edifici residenziali"), QStringLiteral("Edifici non residenziali"), "9a090b1832a04149097e9ed7b07a96f369e8a923"},
    {"ModuloA", "ListaAmbitiIntervento", &ModuloA::ListaAmbitiIntervento, 8, QStringLiteral("1|Edificio di nuova costruzione"), QStringLiteral("10|Attestato di certificazione energetica"), "8e50cfa208c3dc0d37618197e2af2f46f391218d"},
    {"ModuloA", "ListaMetodiCalcolo", &ModuloA::ListaMetodiCalcolo, 2, QStringLiteral("Metodo calcolato di progetto"), QStringLiteral("Metodo di calcolo da rilievo sull'edificio o standard"), "fcebd631147e0587afe6332e1aaa9a53af46f58d"},
    {"ModuloA", "ListaOriginiSuperficieDisperdente", &ModuloA::ListaOriginiSuperficieDisperdente, 2, QStringLiteral("Inserimento manuale"), QStringLiteral("Automatico (somma delle superfici disperdenti)"), "80e9211ad22a001c83d69ec9091b1232efee5ac1"},
    {"ModuloA", "ListaOriginiSuperficieUtile", &ModuloA::ListaOriginiSuperficieUtile, 2, QStringLiteral("Inserimento manuale"), QStringLiteral("Automatico (somma superfici definite in \"Apporti termici interni\")"), "6765416f0f666fd28385d1af48a353d734451abd"},
    {"ModuloA", "ListaOriginiDato", &ModuloA::ListaOriginiDato, 2, QStringLiteral("Inserimento manuale"), QStringLiteral("Automatico"), "4dee3f7e2ffa90abd0428931db5b2d8e6aa29955"},
    {"ModuloA", "ListaOriginiConduttivitaTerreno", &ModuloA::ListaOriginiConduttivitaTerreno, 2, QStringLiteral("UNI EN ISO 13370:2007 tabella 1"), QStringLiteral("Inserimento manuale"), "d4b41a8507487d80bbce92728f6559ab5c4f69ec"},
    {"ModuloA", "ListaCategorieTerreno", &ModuloA::ListaCategorieTerreno, 3, QStringLiteral("Argilla o fango"), QStringLiteral("Roccia omogenea"), "bb9f2bbe1349fb54b58886255cfe59c7656ab79e"},
    {"ModuloA", "ListaOriginiGradiGiorno", &ModuloA::ListaOriginiGradiGiorno, 2, QStringLiteral("Inserimento manuale"), QStringLiteral("UNI 10349"), "86b4577367838a592dd15a70fd1d403b7747ac59"},
    {"ModuloB", "ListaDestinazioniUso", &ModuloB::ListaDestinazioniUso, 14, QStringLiteral("E.1 (1) - Abitazioni civili e rurali, collegi, conventi, case di pena, caserme"), QStringLiteral("E.8 - Edifici adibiti ad attività industriali ed artigianali e assimilabili"), "c1e55a21924ea2372730e5cb03ec11e574ec1823"},
    {"ModuloB", "ListaEsposizioni", &ModuloB::ListaEsposizioni, 10, QStringLiteral("Orizzontale (copertura)"), QStringLiteral("Nord/Ovest"), "d23ee1da0befabb8da0ddc14f43471b2dc21fb9b"},
    {"ModuloB", "ListaGruppiZoneClimatiche", &ModuloB::ListaGruppiZoneClimatiche, 2, QStringLiteral("C o D"), QStringLiteral("E o F"), "384930f4e4e6a793e94f611fb5a9e598f87099c3"},
    {"ModuloB", "ListaAnniCostruzione", &ModuloB::ListaAnniCostruzione, 2, QStringLiteral("1976-1985"), QStringLiteral("1986-1991"), "71677e4790ff750bf74c9e72f232ea85e569fbf4"},
    {"ModuloB", "ListaTipiVetro", &ModuloB::ListaTipiVetro, 6, QStringLiteral("Vetro singolo"), QStringLiteral("Doppia finestra"), "8d1d6f35d6db8156168c88cfd4a71cda57d16499"},
    {"ModuloB", "ListaOriginiTrasmittanzaSolare", &ModuloB::ListaOriginiTrasmittanzaSolare, 2, QStringLiteral("UNI/TS 11300-1:2008 prospetto 13"), QStringLiteral("Inserimento manuale"), "9b94c8b9b4c0d5c2098e0dce81c1b89372773089"},
    {"ModuloB", "ListaTipiGeneratore", &ModuloB::ListaTipiGeneratore, 3, QStringLiteral("Standard"), QStringLiteral("A condensazione"), "d775c59d41ed4f39c76cd659a255e560b9a6b9b7"},
    {"ModuloB", "ListaTipiBruciatore", &ModuloB::ListaTipiBruciatore, 2, QStringLiteral("Bruciatore atmosferico"), QStringLiteral("Bruciatore ad aria soffiata"), "c38f01670632db9457927362bd7a791335fe6c6b"},
    {"ModuloB", "ListaUbicazioniGeneratore", &ModuloB::ListaUbicazioniGeneratore, 3, QStringLiteral("All'aperto"), QStringLiteral("Entro lo spazio riscaldato"), "5cab9fc2a6f7dceb20e3917c759fcac0df707454"},
    {"ModuloB", "ListaOriginiBtrx", &ModuloB::ListaOriginiBtrx, 4, QStringLiteral("Calcolo analitico"), QStringLiteral("Zona non climatizzata"), "7988e545855b75d924c3a382983c612b7808919f"},
    {"ModuloB", "ListaTipiAmbienteNonClimatizzato", &ModuloB::ListaTipiAmbienteNonClimatizzato, 11, QStringLiteral("Ambiente - con parete esterna"), QStringLiteral("Aree interne di circolazione liberamente ventilate"), "8c5a0d98340d371b59ecf1b407e3340245c2a3a2"},
    {"ModuloB", "ListaOriginiApporti", &ModuloB::ListaOriginiApporti, 2, QStringLiteral("Valutazione di progetto o standard"), QStringLiteral("Valutazione adattata all'utenza"), "b29687007d61a147663d85990ba70ecc7c3bc80b"},
    {"ModuloB", "ListaOriginiCapacitaTermica", &ModuloB::ListaOriginiCapacitaTermica, 3, QStringLiteral("UNI/TS 11300-1:2008 prospetto 16"), QStringLiteral("Da progetto"), "38f71c506fa8c277724ce5ea6fc0ed78ccf0a683"},
    {"ModuloB", "ListaIntonaci", &ModuloB::ListaIntonaci, 2, QStringLiteral("Gesso"), QStringLiteral("Malta"), "99738f5360d938b5a42e151f56e53ce9a98f8949"},
    {"ModuloB", "ListaIsolamenti", &ModuloB::ListaIsolamenti, 2, QStringLiteral("Interno"), QStringLiteral("Assente/Esterno"), "7ccc4589ef0e6f238bdf0fc173fd3dae59c9695e"},
    {"ModuloB", "ListaParetiEsterneGesso", &ModuloB::ListaParetiEsterneGesso, 2, QStringLiteral("Leggere/Blocchi"), QStringLiteral("Medie/Pesnti"), "4203df1a49dfe8e0ec30329451048ab447ac9882"},
    {"ModuloB", "ListaParetiEsterneMalta", &ModuloB::ListaParetiEsterneMalta, 3, QStringLiteral("Leggere/Blocchi"), QStringLiteral("Pesanti"), "f0a166808e339e554bf6d60eeeef6c274c2dc8ae"},
    {"ModuloB", "ListaRivestimentiPavimento", &ModuloB::ListaRivestimentiPavimento, 3, QStringLiteral("Tessile"), QStringLiteral("Piastrelle"), "5be6b9529c06b808866d0fb510619302b5aad84c"},
    {"ModuloB", "ListaNumeroPianiCapacita", &ModuloB::ListaNumeroPianiCapacita, 3, QStringLiteral("1"), QStringLiteral(">=3"), "dacd8033ff0ee5ab2b05cc4b01192488b7122f7a"},
    {"ModuloB", "ListaLati", &ModuloB::ListaLati, 2, QStringLiteral("Interno"), QStringLiteral("Esterno"), "78268d2e73b3a947e1a76245162334172b7e6610"},
    {"ModuloB", "ListaOriginiTrasmittanzaOpachi", &ModuloB::ListaOriginiTrasmittanzaOpachi, 3, QStringLiteral("UNI/TS 11300-1:2008 prospetti appendice A"), QStringLiteral("Da progetto"), "e6e4b277e028305f7032cb88cf830671becbf997"},
    {"ModuloB", "ListaMaggiorazioniPontiTermici", &ModuloB::ListaMaggiorazioniPontiTermici, 8, QStringLiteral("Nessuna maggiorazione"), QStringLiteral("Pannello prefabbricato in calcestruzzo con pannello isolante all'interno [30%]"), "62fc5efa5664922f280341dd875eb6ddab3e356a"},
    {"ModuloB", "ListaProspettiOpachi", &ModuloB::ListaProspettiOpachi, 3, QStringLiteral("Prospetto A.4 - Trasmittanza termica delle coperture piane e a falde"), QStringLiteral("Prospetto A.2 - Trasmittanza termica dei cassonetti"), "b9311259371cf8380cce80d4dfcafca752305f21"},
    {"ModuloB", "ListaTipiChiusuraVerticale", &ModuloB::ListaTipiChiusuraVerticale, 5, QStringLiteral("Muratura di pietrame intonacata"), QStringLiteral("Parete a cassa vuota con mattoni forati"), "6bafcb150c2af9840efb43dfac8311b49c8060a3"},
    {"ModuloB", "ListaSpessoriOpachi", &ModuloB::ListaSpessoriOpachi, 4, QStringLiteral("0,20"), QStringLiteral("0,35"), "e1d109be3aa563e08fff9c02672013c8c8229a2c"},
    {"ModuloB", "ListaTipiCopertura", &ModuloB::ListaTipiCopertura, 3, QStringLiteral("Soletta piana in laterocemento"), QStringLiteral("Tetto in legno"), "9693d150a0265aedb8ec92cc64ba284a24b39137"},
    {"ModuloB", "ListaTipiStruttura", &ModuloB::ListaTipiStruttura, 3, QStringLiteral("Coperture piane"), QStringLiteral("Basamenti su pilotis"), "0b42fcecebfa5ad977ff438b2b251e94845f2fbd"},
    {"ModuloB", "ListaTipologieCassonetto", &ModuloB::ListaTipologieCassonetto, 2, QStringLiteral("Cassonetto non isolato"), QStringLiteral("Cassonetto isolato"), "5b72f7da92de6b7f6760746d4af7f319d3e98602"},
    {"ModuloB", "ListaOriginiChiusure", &ModuloB::ListaOriginiChiusure, 2, QStringLiteral("UNI/TS 11300-1:2008 prospetto C.4"), QStringLiteral("Inserimento manuale"), "89537a042f924a99ed5aa5d63359fe057e9760f2"},
    {"ModuloB", "ListaOriginiSchermature", &ModuloB::ListaOriginiSchermature, 2, QStringLiteral("UNI/TS 11300-1:2008 prospetto 14"), QStringLiteral("Inserimento manuale"), "d87caebcb09caa779a814f648fa68c8748fb8978"},
    {"ModuloB", "ListaTipiChiusura", &ModuloB::ListaTipiChiusura, 4, QStringLiteral("Chiusure avvolgibili in alluminio"), QStringLiteral("Chiusure in legno da 25 mm a 30 mm di spessore"), "8735bb8f22fdb9c333d03d0bc2a81b825c615487"},
    {"ModuloB", "ListaPermeabilitaChiusura", &ModuloB::ListaPermeabilitaChiusura, 3, QStringLiteral("Alta permeabilità all'aria"), QStringLiteral("Bassa permeabilità all'aria"), "43d308f28e483782f838757c06266634088728de"},
    {"ModuloB", "ListaTipiTenda", &ModuloB::ListaTipiTenda, 4, QStringLiteral("Veneziane bianche"), QStringLiteral("Tessuti rivestiti di alluminio"), "f3892ae95a3f77abca9d1ec6d7ecb2e2289e29b3"},
    {"ModuloB", "ListaTrasmissioneTenda", &ModuloB::ListaTrasmissioneTenda, 3, QStringLiteral("0,05"), QStringLiteral("0,3"), "78b8b2b1ad89b46074e2b56a3b2fac7c4d39de09"},
    {"ModuloB", "ListaPosizioniTenda", &ModuloB::ListaPosizioniTenda, 2, QStringLiteral("Tenda interna"), QStringLiteral("Tenda esterna"), "1f56d85cddb7fbf77ffe98d7c5a94eac30fcd0fa"},
    {"ModuloB", "ListaTipiVetrata", &ModuloB::ListaTipiVetrata, 2, QStringLiteral("Singola"), QStringLiteral("Doppia o tripla"), "823350019f70db0f4e593f67b60369d03446335e"},
    {"ModuloB", "ListaValoriUg", &ModuloB::ListaValoriUg, 29, QStringLiteral("3,3"), QStringLiteral("0,5"), "7d3d449ce2bc8bfb6e00d78a3223eace5c321062"},
    {"ModuloB", "ListaValoriUf", &ModuloB::ListaValoriUf, 13, QStringLiteral("0,8"), QStringLiteral("7,0"), "6ef8e7e909b9908a51fb8958e9f54c66548b297c"},
    {"ModuloB", "ListaOriginiTrasmittanzaTrasparenti", &ModuloB::ListaOriginiTrasmittanzaTrasparenti, 3, QStringLiteral("UNI EN ISO 10077-1:2007 prospetti appendice F"), QStringLiteral("Da progetto"), "49ad15b078ce3a88d6f7a050d0401a72c4bdcaec"},
    {"ModuloB", "ListaProspettiTrasparenti", &ModuloB::ListaProspettiTrasparenti, 2, QStringLiteral("Prospetto F.1 - Finestre con area del telaio pari al 30% dell'area dell'intera finestra"), QStringLiteral("Prospetto F.2 - Finestre con area del telaio pari al 20% dell'area dell'intera finestra"), "60890d56a551db0c187a600e83c54b9914ff1609"},
    {"ModuloB", "ListaOriginiTrasmittanzaPavimenti", &ModuloB::ListaOriginiTrasmittanzaPavimenti, 4, QStringLiteral("Inserimento manuale"), QStringLiteral("Da progetto"), "fffb61cbbecc14c44a83d0e0741fc012311fae55"},
    {"ModuloB", "ListaAmbientiConfinantiPavimenti", &ModuloB::ListaAmbientiConfinantiPavimenti, 3, QStringLiteral("Pavimento controterra"), QStringLiteral("Pavimento su vespaio aerato"), "eeab7aaaba7e061c62dfd3c9e356c6ccdfc41dcb"},
    {"ModuloB", "ListaProspettiPavimenti", &ModuloB::ListaProspettiPavimenti, 2, QStringLiteral("Prospetto A.6 - Trasmittanza termica dei solai a terra"), QStringLiteral("Prospetto A.7 - Trasmittanza termica delle strutture coibentate"), "8ae51686acb53d33107f2e117acb8f188fb29094"},
    {"ModuloB", "ListaSpessoriSolai", &ModuloB::ListaSpessoriSolai, 4, QStringLiteral("0,20"), QStringLiteral("0,35"), "e1d109be3aa563e08fff9c02672013c8c8229a2c"},
    {"ModuloB", "ListaTipiSolaio", &ModuloB::ListaTipiSolaio, 2, QStringLiteral("Soletta in laterocemento su vespaio o pilotis"), QStringLiteral("Basamento in calcestruzzo su terreno"), "1144056c5532a48d1c063f52f9dff8fcba8b9609"},
    {"ModuloB", "ListaAmbientiAlberghi", &ModuloB::ListaAmbientiAlberghi, 6, QStringLiteral("Ingresso/soggiorni"), QStringLiteral("Bagni/Servizi"), "44358adc3bdb0f61ed96e998a2c59ce1d0a2d489"},
    {"ModuloB", "ListaAmbientiUffici", &ModuloB::ListaAmbientiUffici, 5, QStringLiteral("Uffici singoli"), QStringLiteral("Servizi"), "e608b310ed39d93375a7fd0dc09fc5385723afd3"},
    {"ModuloB", "ListaAmbientiOspedali", &ModuloB::ListaAmbientiOspedali, 8, QStringLiteral("Degenze (2-3 letti)"), QStringLiteral("Servizi"), "3990998ceff343d6b2033baafcbcb36a57670954"},
    {"ModuloB", "ListaAmbientiSpettacolo", &ModuloB::ListaAmbientiSpettacolo, 7, QStringLiteral("Atri, sale di attesa, bar"), QStringLiteral("Sale attesa stazioni e metropolitane, ecc."), "038db1384a757ac56a8312a436c88eed8c7bfbd1"},
    {"ModuloB", "ListaAmbientiMusei", &ModuloB::ListaAmbientiMusei, 5, QStringLiteral("Sale mostre, paninoteche, musei"), QStringLiteral("Servizi"), "2241c94f4f6d68e58e5fb65517a606910a51c037"},
    {"ModuloB", "ListaAmbientiRistoranti", &ModuloB::ListaAmbientiRistoranti, 6, QStringLiteral("Bar"), QStringLiteral("Servizi"), "c53feb0ab755176d2caac43584178732e1d0cf18"},
    {"ModuloB", "ListaAmbientiCommercio", &ModuloB::ListaAmbientiCommercio, 7, QStringLiteral("Grandi magazzini (piano interrato)"), QStringLiteral("Zone pubblico banche, quartieri fieristici"), "2893164fffa4c1f015115a708c509d0e91945249"},
    {"ModuloB", "ListaAmbientiPiscine", &ModuloB::ListaAmbientiPiscine, 3, QStringLiteral("Piscine (Sala vasca)"), QStringLiteral("Saune"), "a3fde5a3ea907e2630a106626e90bc642e9bf97f"},
    {"ModuloB", "ListaAmbientiSport", &ModuloB::ListaAmbientiSport, 6, QStringLiteral("Palazzetti sportivi"), QStringLiteral("Servizi pubblico"), "96f4fc9ed5174928e77c0058b81dd62b796aecd2"},
    {"ModuloB", "ListaAmbientiScuole", &ModuloB::ListaAmbientiScuole, 11, QStringLiteral("Asili nido e scuole materne"), QStringLiteral("Sale insegnanti"), "902bd94c1fcb420374fa4cd28b43062e66554e13"},
    {"ModuloB", "ListaTipiVentilazione", &ModuloB::ListaTipiVentilazione, 3, QStringLiteral("Naturale"), QStringLiteral("Meccanica a doppio flusso UNI/TS 11300-1:2008 12.1.1"), "cac21ce5e835d5aeba97a7cbc0c8a08bb8871d25"},
    {"ModuloB", "ListaAmbientiResidenziali", &ModuloB::ListaAmbientiResidenziali, 7, QStringLiteral("Abitazioni civili: soggiorni, camere  da letto"), QStringLiteral("Altro: Bagni/servizi"), "c36299ddf269389931d41d7f4883df035743cb67"},
    {"ModuloB", "ListaOriginiTassoRicambioResidenziale", &ModuloB::ListaOriginiTassoRicambioResidenziale, 2, QStringLiteral("UNI/TS 11300-1:2008 12.1.1"), QStringLiteral("Inserimento manuale"), "27e06780c63b557e50bce1b1104b017a1fc8eae4"},
    {"ModuloB", "ListaOriginiTassoRicambio", &ModuloB::ListaOriginiTassoRicambio, 2, QStringLiteral("UNI 10339 prospetti III e VIII"), QStringLiteral("Inserimento manuale"), "75e23defec94cab1fcc76fc9f030e4ea3758095a"},
    {"ModuloB", "ListaOriginiCoefficienteK", &ModuloB::ListaOriginiCoefficienteK, 2, QStringLiteral("UNI/TS 11300-1:2008 12.1.1"), QStringLiteral("Inserimento manuale"), "27e06780c63b557e50bce1b1104b017a1fc8eae4"},
    {"ModuloB", "ListaSistemiVentilazione", &ModuloB::ListaSistemiVentilazione, 2, QStringLiteral("Sistema a portata fissa"), QStringLiteral("Sistema a portata variabile"), "4a59fc0e114adff41baf827014e891adcfe11cc5"},
    {"mArrayCombo1", "ListaOriginiPotenzaPompa", &mArrayCombo1::ListaOriginiPotenzaPompa, 2, QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 23"), QStringLiteral("Inserimento manuale"), "e2df707d8d2ad181f7b623f4aab25d62784b3e3e"},
    {"mArrayCombo1", "ListaOriginiPerditeAccumulo", &mArrayCombo1::ListaOriginiPerditeAccumulo, 2, QStringLiteral("UNI/TS 11300-2:2008 6.9.3 formula 32"), QStringLiteral("Inserimento manuale"), "6319d120f0adf3956c2c9b9cb922f21da6bb5f94"},
    {"mArrayCombo1", "ListaOriginiAccumuloAcs", &mArrayCombo1::ListaOriginiAccumuloAcs, 1, QStringLiteral("Inserimento manuale"), QStringLiteral("Inserimento manuale"), "69ae4564ea493ba4c80020a1c57d1962bebfa718"},
    {"mArrayCombo1", "ListaOriginiDistribuzioneAcs", &mArrayCombo1::ListaOriginiDistribuzioneAcs, 2, QStringLiteral("UNI/TS 11300-2:2008 Prospetto 30"), QStringLiteral("Inserimento manuale"), "c1caca5b4f02022ef9719881a45ab3b495487278"},
    {"mArrayCombo1", "ListaOriginiErogazioneAcs", &mArrayCombo1::ListaOriginiErogazioneAcs, 2, QStringLiteral("UNI/TS 11300-2:2008  6.9.1"), QStringLiteral("Inserimento manuale"), "dd4725198f3b5d1e8e9176b653fadfc99198ae46"},
    {"mArrayCombo1", "ListaOriginiFabbisognoAcs", &mArrayCombo1::ListaOriginiFabbisognoAcs, 3, QStringLiteral("Edifici destinati ad abitazioni"), QStringLiteral("Inserimento manuale"), "b7eb0d0f8bf4460f463002d00de48ec387227ec7"},
    {"mArrayCombo1", "ListaAttivitaAcs", &mArrayCombo1::ListaAttivitaAcs, 18, QStringLiteral("Hotel senza lavanderia*"), QStringLiteral("Catering e self service"), "e8ca5a9eac181b4ef440a42fb5894f4e804cea34"},
    {"mArrayCombo1", "ListaMetodiDistribuzioneAcs", &mArrayCombo1::ListaMetodiDistribuzioneAcs, 2, QStringLiteral("UNI/TS 11300-2:2008 Appendice A"), QStringLiteral("UNI/TS 11300-2:2008 Prospetto 30"), "9ecc09303d916da3de2aaf3f7aec1f8838fc7209"},
    {"mArrayCombo1", "ListaSistemiDistribuzioneAcs", &mArrayCombo1::ListaSistemiDistribuzioneAcs, 2, QStringLiteral("Sistemi installati prima dell'entrata in vigore della legge 373/76"), QStringLiteral("Sistemi installati dopo dell'entrata in vigore della legge 373/76"), "392a55052549441ba817d16601a446cb9c2285ae"},
    {"mArrayCombo1", "ListaCollegamentiCircuitoPrimario", &mArrayCombo1::ListaCollegamentiCircuitoPrimario, 3, QStringLiteral("Distanza tra serbatoio e generatore <=5 m e tubazioni di collegamento isolate"), QStringLiteral("Distanza tra serbatoio e generatore >5 m "), "6e35691502f9229d50dccf936d881ce640956eb0"},
    {"mArrayCombo1", "ListaOriginiPsiPonteTermico", &mArrayCombo1::ListaOriginiPsiPonteTermico, 2, QStringLiteral("UNI EN ISO 14683:2008"), QStringLiteral("Inserimento manuale"), "3dd88f1dc12cb810359b4bf1decf4afe167ea00c"},
    {"mArrayCombo1", "ListaTipiPonteTermico", &mArrayCombo1::ListaTipiPonteTermico, 9, QStringLiteral("Coperture (R)"), QStringLiteral("Pavimenti su spazio aerato (GF)"), "57cbaaa922abf1513d1865d310cff46f4a3624dd"},
    {"mArrayCombo1", "ListaDimensioniPonteTermico", &mArrayCombo1::ListaDimensioniPonteTermico, 3, QStringLiteral("interne"), QStringLiteral("esterne"), "1810cfc1e74ef0858623d2d659753d91a770fe42"},
    {"mArrayCombo1", "ListaFunzionamentoPompa", &mArrayCombo1::ListaFunzionamentoPompa, 2, QStringLiteral("E' previsto l'arresto della pompa alla fermata del generatore durante il tempo di attivazione"), QStringLiteral("Pompa sempre in funzione durante il tempo di attivazione del generatore"), "fb7feda8f9ca095eff083290a9bf4c6841de15a0"},
    {"mArrayCombo1", "ListaVelocitaPompa", &mArrayCombo1::ListaVelocitaPompa, 2, QStringLiteral("a velocità costante"), QStringLiteral("a velocità variabile"), "02aa0f3f4641b874291d30f81e4871022afb90a9"},
    {"mArrayCombo1", "ListaModalitaFunzionamento", &mArrayCombo1::ListaModalitaFunzionamento, 3, QStringLiteral("Riscaldamento/Raffrescamento"), QStringLiteral("Raffrescamento"), "70f94d18ea3355dc7202772f434f04a5841fa275"},
    {"mArrayCombo1", "ListaMetodiDistribuzione", &mArrayCombo1::ListaMetodiDistribuzione, 3, QStringLiteral("UNI/TS 11300-2-3 Valori da prospetto"), QStringLiteral("Inserimento manuale"), "399d33f0678dffe870d8ba1f29569b7b966b1b8e"},
    {"mArrayCombo1", "ListaTipiDistribuzione", &mArrayCombo1::ListaTipiDistribuzione, 3, QStringLiteral("Montanti in traccia nei paramenti interni.Isolamento secondo legge 10/91. Periodo di costruzione: dopo il 1993."), QStringLiteral("Montanti correnti nell'intercapedine.Senza isolamento.Periodo di costruzione: prima del 1976."), "b3a9f16391f2cbd7ab55c00f41e306d2db03b93f"},
    {"mArrayCombo1", "ListaTipiImpianto", &mArrayCombo1::ListaTipiImpianto, 3, QStringLiteral("Impianti autonomi"), QStringLiteral("Impianti centralizzati con montanti di distribuzione"), "aa6f9cbc7adfa43a50287f5885abb2fb4abc00a3"},
    {"mArrayCombo1", "ListaIsolamentoDistribuzione", &mArrayCombo1::ListaIsolamentoDistribuzione, 4, QStringLiteral("Legge 10/91. (Periodo di realizzazione dopo il 1993)"), QStringLiteral("Insufficiente. (Periodo di realizzazione prima del 1961)"), "61aa7d0fa88a77f9e0c88fc435ca8065b399fe6a"},
    {"mArrayCombo1", "ListaCorrezioniDistribuzione", &mArrayCombo1::ListaCorrezioniDistribuzione, 4, QStringLiteral("Nessuna correzione"), QStringLiteral("Impianto a pannelli"), "b85109e0038b1086b649a1b0a0a42be6f6cecdad"},
    {"mArrayCombo1", "ListaFunzionamentoVentilatoreDistribuzione", &mArrayCombo1::ListaFunzionamentoVentilatoreDistribuzione, 2, QStringLiteral("E' previsto l'arresto del ventilatore alla fermata del generatore durante il tempo di attivazione"), QStringLiteral("Ventilatore sempre in funzione durante il tempo di attivazione del generatore"), "cbebc750ea3e0a43a26d8e7dba704fe17fd1b755"},
    {"mArrayCombo1", "ListaVelocitaVentilatore", &mArrayCombo1::ListaVelocitaVentilatore, 2, QStringLiteral("a velocità costante"), QStringLiteral("a velocità variabile"), "02aa0f3f4641b874291d30f81e4871022afb90a9"},
    {"mArrayCombo1", "ListaOriginiPotenzaVentilatore", &mArrayCombo1::ListaOriginiPotenzaVentilatore, 2, QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 25/27"), QStringLiteral("Inserimento manuale"), "522ae3cc3280d743793d20fbe68cc8e89ee3a734"},
    {"mArrayCombo1", "ListaRendimentoVentilatoreNoto", &mArrayCombo1::ListaRendimentoVentilatoreNoto, 2, QStringLiteral("E' disponibile il rendimento dell'elettroventilatore"), QStringLiteral("Non è disponibile il rendimento dell'elettroventilatore"), "2d454e65c73d60876784c1f67a50d0b1c856ae21"},
    {"mArrayCombo1", "ListaTipiVentilatore", &mArrayCombo1::ListaTipiVentilatore, 2, QStringLiteral("monofase"), QStringLiteral("trifase"), "da6a6994da861f1b2627b1e6c04108e555bd1c7f"},
    {"mArrayCombo1", "ListaTipiDistribuzioneRaffrescamento", &mArrayCombo1::ListaTipiDistribuzioneRaffrescamento, 2, QStringLiteral("Rendimento di distribuzione di una rete ad anello nel piano terreno e montanti verticali"), QStringLiteral("Rendimento di distribuzione di una rete distribuzione orizzontale di piano"), "b0e59fd5c5f025617b692da19b04f2bfd1cb9b00"},
    {"mArrayCombo1", "ListaNumeroPianiRaffrescamento", &mArrayCombo1::ListaNumeroPianiRaffrescamento, 6, QStringLiteral("1 piano"), QStringLiteral("più di 5 piani"), "db4e079dbfa84ce3c8248791715900e3fdf2da50"},
    {"mArrayCombo1", "ListaCriteriRipartizione", &mArrayCombo1::ListaCriteriRipartizione, 2, QStringLiteral("Potenza impiegata"), QStringLiteral("Tabelle millesimali"), "3a9c267323a7492640f1b363d1e9acb42ede3799"},
    {"mArrayCombo1", "ListaOriginiDatiAttestato", &mArrayCombo1::ListaOriginiDatiAttestato, 2, QStringLiteral("Progetto energetico"), QStringLiteral("Rilievo sull'edificio"), "04c86381795f60431626dc8f10ac3bc73d545eb5"},
    {"mArrayCombo1", "ListaTipiSoggettoCertificatore", &mArrayCombo1::ListaTipiSoggettoCertificatore, 4, QStringLiteral("Ente/Organismo pubblico"), QStringLiteral("Organismo/Società"), "46bc3fe19f88a3e1d6d437b682455ad7d2b32592"},
    {"mArrayCombo1", "ListaPosizioniSuperficie", &mArrayCombo1::ListaPosizioniSuperficie, 8, QStringLiteral("VE=Verticale esterno"), QStringLiteral("PT=Pavimento terreno"), "a66d24c5a058d93c027dd18f1639168a527f8f0f"},
    {"mListeStrutture", "ListaTipiComponente", &mListeStrutture::ListaTipiComponente, 4, QStringLiteral("Opaco"), QStringLiteral("Speciale"), "d4df1237fdb7e218db287c460848de553852e2a9"},
    {"mListeStrutture", "ListaTipiSpeciale", &mListeStrutture::ListaTipiSpeciale, 2, QStringLiteral("Pavimento"), QStringLiteral("Cassonetto"), "f14a349242d125302e858fc249a28ea58d948a62"},
    {"mListeStrutture", "ListaOriginiDatiOpaco", &mListeStrutture::ListaOriginiDatiOpaco, 2, QStringLiteral("Da stratigrafia"), QStringLiteral("Inserimento manuale"), "3ba1a9ad1db1d6597e80bb79750a2fd30d277106"},
    {"mListeStrutture", "ListaGiaciture", &mListeStrutture::ListaGiaciture, 8, QStringLiteral("VE=Verticale esterno"), QStringLiteral("PT=Pavimento terreno"), "a66d24c5a058d93c027dd18f1639168a527f8f0f"},
    {"mListeStrutture", "ListaTipiSerramento", &mListeStrutture::ListaTipiSerramento, 3, QStringLiteral("Finestra singola"), QStringLiteral("Finestra accoppiata"), "633c9bcc1c6d33a2dde442c8bb3d2c97d68e93c4"},
    {"mListeStrutture", "ListaOriginiDatiFinestrati", &mListeStrutture::ListaOriginiDatiFinestrati, 2, QStringLiteral("Procedura analitica (UNI EN ISO 10077-1:2007)"), QStringLiteral("Inserimento manuale"), "c1bbdc5a17c3da99c7ca8d1aaed7b6e86ff4374d"},
    {"mListeStrutture", "ListaOriginiDatiTapparelle", &mListeStrutture::ListaOriginiDatiTapparelle, 2, QStringLiteral("UNI/TS 11300-1:2008 Prospetto C.4"), QStringLiteral("Inserimento manuale"), "5670de31357f01446ec1dea57dfe6d3fb5b3be91"},
    {"mListeStrutture", "ListaTipiTapparella", &mListeStrutture::ListaTipiTapparella, 4, QStringLiteral("Chiusure avvolgibili in alluminio"), QStringLiteral("Chiusure in legno da 25 mm a 30 mm di spessore"), "8735bb8f22fdb9c333d03d0bc2a81b825c615487"},
    {"mListeStrutture", "ListaPermeabilitaTapparella", &mListeStrutture::ListaPermeabilitaTapparella, 3, QStringLiteral("Alta permeabilità all'aria"), QStringLiteral("Bassa permeabilità all'aria"), "43d308f28e483782f838757c06266634088728de"},
    {"mListeStrutture", "ListaTipiPavimento", &mListeStrutture::ListaTipiPavimento, 4, QStringLiteral("Su terreno (UNI EN ISO 13370:2007 par. 9.1)"), QStringLiteral("Su piano interrato non riscaldato (UNI EN ISO 13370:2007 par. 9.4)"), "0740bf276b9818ef7065501957dbeead8b993c33"},
    {"mListeStrutture", "ListaOriginiCassonetti", &mListeStrutture::ListaOriginiCassonetti, 2, QStringLiteral("UNI/TS 11300-1:2008 Prospetto A.2"), QStringLiteral("Inserimento manuale"), "04f5ee762179ed1d72e700c5194e8a162cb3271d"},
    {"mListeStrutture", "ListaVersi", &mListeStrutture::ListaVersi, 3, QStringLiteral("Esterno"), QStringLiteral("Terreno"), "0b2442529630d15be922ad4df2efd8e0eca58c25"},
    {"mListeStrutture", "ListaOriginiTemperaturaInterna", &mListeStrutture::ListaOriginiTemperaturaInterna, 2, QStringLiteral("UNI EN ISO 13788 N.A. 1.2"), QStringLiteral("Inserimento manuale"), "820c70f45498c9ac4e7c0643fa63da5975c39bc1"},
    {"mListeStrutture", "ListaOriginiPressioneInterna", &mListeStrutture::ListaOriginiPressioneInterna, 5, QStringLiteral("Uso delle classi di umidità interna"), QStringLiteral("Inserimento manuale"), "b51b7ec9487da2a90ee6e40a09c0da47f48c839f"},
    {"mListeStrutture", "ListaClassiUmidita", &mListeStrutture::ListaClassiUmidita, 5, QStringLiteral("1 - Magazzini"), QStringLiteral("5 - Edifici speciali (lavanderie, distillerie, piscine)"), "473b9798a47aa99c5a8f46ba7b06bfd309958d6a"},
};

// Reduces a list to one value that depends on each character, on the order of the entries and on
// where one entry stops and the next starts. The separator does the last part: "a" and "b" are
// hashed as "a\nb", which differs from the single entry "ab". A line break cannot occur inside an
// entry of a registered list, because the character test below refuses codes under 0x20, so the
// joined text is unambiguous. A list of one entry has no separator at all, so its digest is that
// of the bare text.
QByteArray Impronta(const QStringList& lista)
{
    // The conversion to UTF-8 fixes the bytes whatever the local encoding is: the degree sign, for
    // instance, always goes in as C2 B0. Hashing the UTF-16 memory of the strings instead would
    // make the expected values depend on byte order. SHA-1 serves only to notice a change here.
    return QCryptographicHash::hash(lista.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
}

// Goes from the cheapest and clearest check to the strictest one, so the first message for a row
// tells as much as possible. A wrong count or end entry shows the values concerned, while a wrong
// digest says only that something in the list differs. When the digest alone fails, the change
// lies between the first and last entry, or both the row's own text and the list were misread in
// the same way.
TEST(ListeFisse, OgniListaHaVociPrimaUltimaEImprontaAttese)
{
    for (const CasoLista& caso : casi) {
        // Adds a label such as mArrayCombo.ListaTipiPannelli to each failure in this pass; without
        // it the messages would show the same variable names for all rows. The first name is
        // turned into a std::string because two plain char pointers cannot be joined with +.
        SCOPED_TRACE(std::string(caso.modulo) + "." + caso.nome);
        // Bound as a reference on purpose. A copy would hold the same texts but have its own
        // address, and the last check of the loop would then fail for a correct accessor.
        const QStringList& lista = caso.lista();
        // Has to come first and has to be an ASSERT: first() and last() need a list that is not
        // empty, and no row expects 0 entries, so passing this line guarantees one. A failure
        // leaves the whole test function, so the rows after the first wrong count are not examined
        // in that run. The checks below are EXPECTs and let the loop go on.
        ASSERT_EQ(lista.size(), caso.voci);
        EXPECT_EQ(lista.first(), caso.prima);
        // In a list of one entry this is the same element as the first one.
        // ListaOriginiTemperaturaEsterna is such a case: its row carries "Inserimento manuale"
        // twice with a count of 1.
        EXPECT_EQ(lista.last(), caso.ultima);
        // Finds what the three checks above let through. Swapping the second and third of the six
        // entries of ListaTipiRegolazione keeps the count, the first and the last entry, but gives
        // another digest. The same goes for a blank dropped in the middle of a list.
        EXPECT_EQ(Impronta(lista), QByteArray(caso.sha1));
        // Compares addresses, not contents: a second call has to return the very same object. An
        // accessor that made a new list each time could have equal texts and would still fail
        // here.
        EXPECT_EQ(&lista, &caso.lista()) << "built once";
    }
}

// Shows that the registry and the table above describe the same set of lists, with a counting
// argument. The sizes are equal, no name appears twice in the registry, and each row finds an
// entry with its name. Provided the names in the table are distinct too, no registry entry can be
// left over, so there is no need for a second search in the other direction. Take away the size
// check and an extra registered list would pass unnoticed.
TEST(ListeFisse, IlRegistroContieneOgniListaUnaVolta)
{
    // Kept in a local so that the begin() and end() used by the search below belong to one object,
    // and so that the iterator found stays usable for the checks that follow it.
    const auto registro = mListe::ListeFisse();
    // Fails when a list was registered without a row here, or the other way round. It stops the
    // test at once, because the checks that follow prove a full match only when both sides have
    // the same length.
    ASSERT_EQ(registro.size(), std::size(casi));
    std::set<std::string> nomi;
    // The second member of what insert() returns is false when the name was already in the set, so
    // a repeated name fails at its second appearance and is printed. The module plays no part: two
    // lists with one name in different modules would be reported as well, which the search by name
    // below relies on.
    for (const mListe::ListaFissa& voce : registro)
        EXPECT_TRUE(nomi.insert(voce.Nome).second) << voce.Nome;
    for (const CasoLista& caso : casi) {
        // A linear search for each row, which is cheap enough at this size and leaves the registry
        // free to keep its entries in any order. The lambda captures by reference, which is fine
        // as it is used up before the loop moves on.
        const auto trovata = std::find_if(registro.begin(), registro.end(), [&](const mListe::ListaFissa& voce) {
            // One side is made a std::string so that == compares characters. Between two char
            // pointers it would compare addresses, and equal names stored in different source
            // files may well sit at different ones.
            return std::string(voce.Nome) == caso.nome;
        });
        // The iterator is dereferenced in the next two checks, and doing so with end() is
        // undefined behaviour, so a missing name must end the test here. The message names the row
        // that found no partner.
        ASSERT_NE(trovata, registro.end()) << caso.nome;
        // Both sides are char pointers. EXPECT_STREQ compares what they point to, whereas
        // EXPECT_EQ would compare the pointers themselves.
        EXPECT_STREQ(trovata->Modulo, caso.modulo);
        // Comparing the function pointers is stricter than comparing contents.
        // ListaOriginiConduttivitaTerrenoTubi and ListaOriginiProfonditaIncasso hold the same two
        // texts, so a registry entry that named one and pointed to the other would survive a
        // comparison of the lists, but not this one.
        EXPECT_EQ(trovata->Lista, caso.lista);
    }
}

// Characters beyond ASCII come from UTF-8 source text; a wrong source charset would turn
// them into two characters each. Only these few may appear.
TEST(ListeFisse, SoloCaratteriAttesi)
{
    // Escapes keep this set correct even when the source charset is misread, which is the very
    // case to detect. The letter à is C3 A0 in UTF-8; read as Latin-1 it turns into U+00C3
    // followed by U+00A0, and neither is in the set. The degree sign and the superscript two would
    // each gain a U+00C2 in front, which is refused too. An entry that needs another accented
    // letter, such as é or ò, requires an addition here.
    const QString ammessi = QStringLiteral("\u00e0\u00e8\u00f9\u00b0\u00b2");
    // Walks the registry instead of the table of expected lists, so a newly registered list is
    // covered by this test without any change to it. The lists are reached through the stored
    // accessor, as a user of the registry would reach them.
    for (const auto& voce : mListe::ListeFisse())
        for (const QString& testo : voce.Lista()) {
            // An empty entry could not be told from a wrong index: the last test of this file
            // expects VoceLista to return an empty text when the index is outside the list. It
            // would also pass the character loop below unseen, since that loop has nothing to look
            // at in an empty text.
            EXPECT_FALSE(testo.isEmpty()) << voce.Nome;
            // Each QChar is one UTF-16 unit, so a character beyond U+FFFF arrives as two
            // surrogates and both are refused. The plain range runs from the blank, 0x20, to the
            // tilde, 0x7e, which shuts out tabs and line breaks. Double and trailing blanks do
            // pass; it takes the exact texts of the next test to hold those in place.
            for (QChar c : testo)
                EXPECT_TRUE((c.unicode() >= 0x20 && c.unicode() < 0x7f) || ammessi.contains(c))
                    << voce.Nome << ": " << testo.toStdString();
        }
}

// One entry checked by its position and its exact text. It adds to the digest of the whole list,
// which can tell that a list changed but not which entry did or how.
struct CasoVoce
{
    // Called once for each case, so several cases may name the same list, as the three for
    // ListaCaratteristicheRegolazione do. No module name is stored with it, and the expected text
    // identifies the case in failure messages.
    const QStringList& (*lista)();
    // Counts from 0, so the last valid value is the size of the list minus one: 28 for the 29
    // entries of ListaValoriUg. The test checks only the upper limit before using it, so a case
    // must not carry a negative index.
    int indice;
    QString testo; // written with escapes, independent of how the sources are encoded
};

// Holds in place single entries that look like mistakes and invite a correction, along with some
// whose position matters. A tidied text would no longer equal the one already stored in a project
// file. The comparison is exact, with no trimming and no merging of blanks, so "5 m " with its
// final blank and "5 m" are two different texts here.
TEST(ListeFisse, VociDelicate)
{
    const CasoVoce voci[] = {
        // two blanks, degree sign
        {mArrayCombo::ListaCaratteristicheRegolazione, 2, QStringLiteral("Proporzionale banda 0,5\u00b0C")},
        {mArrayCombo::ListaCaratteristicheRegolazione, 3, QStringLiteral("Proporzionale banda  1\u00b0C")},
        {mArrayCombo::ListaCaratteristicheRegolazione, 4, QStringLiteral("Proporzionale banda  2\u00b0C")},
        // joined texts: the first part ends with a blank and the second starts with one
        {mArrayCombo::ListaOriginiRendimentoRegolazione, 0, QStringLiteral("UNI/TS 11300-2:2008  6.6.2 Prospetto 20")},
        {mArrayCombo::ListaOriginiRendimentoGeneratoreAcs, 0, QStringLiteral("UNI/TS 11300-2:2008  6.9.6 - 3 Prospetto 31")},
        {mArrayCombo::ListaMetodiTemperaturaMedia, 2, QStringLiteral("UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)")},
        {mArrayCombo::ListaOriginiConduttivitaTerrenoTubi, 0, QStringLiteral("UNI/TS 11300-2:2008 Appendice A - formula A.18")},
        {mArrayCombo::ListaOriginiProfonditaIncasso, 0, QStringLiteral("UNI/TS 11300-2:2008 Appendice A - formula A.18")},
        {mArrayCombo1::ListaOriginiPotenzaPompa, 0, QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 23")},
        {mArrayCombo1::ListaOriginiPerditeAccumulo, 0, QStringLiteral("UNI/TS 11300-2:2008 6.9.3 formula 32")},
        {mArrayCombo1::ListaOriginiErogazioneAcs, 0, QStringLiteral("UNI/TS 11300-2:2008  6.9.1")},
        {mArrayCombo1::ListaOriginiPotenzaVentilatore, 0, QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 25/27")},
        {mArrayCombo1::ListaMetodiDistribuzione, 1, QStringLiteral("UNI/TS 11300-2:2008 Appendice A")},
        {ModuloB::ListaOriginiTrasmittanzaPavimenti, 1, QStringLiteral("Assenza dati attendibili (UNI/TS 11300-1:2008 prospetti appendice A)")},
        // trailing blanks
        {ModuloB::ListaOriginiBtrx, 1, QStringLiteral("UNI/TS 11300-1:2008 prospetto 5 ")},
        {mArrayCombo1::ListaCollegamentiCircuitoPrimario, 2, QStringLiteral("Distanza tra serbatoio e generatore >5 m ")},
        // typos kept as they are
        {ModuloB::ListaParetiEsterneGesso, 1, QStringLiteral("Medie/Pesnti")},
        {ModuloA::ListaAmbitiIntervento, 5, QStringLiteral("6|Nuova installazione di impianti termici in edifici esistenti o ristrutturatazione degli impianti")},
        {ModuloB::ListaAmbientiResidenziali, 0, QStringLiteral("Abitazioni civili: soggiorni, camere  da letto")},
        {mArrayCombo1::ListaSistemiDistribuzioneAcs, 1, QStringLiteral("Sistemi installati dopo dell'entrata in vigore della legge 373/76")},
        {mArrayCombo1::ListaTipiDistribuzione, 0, QStringLiteral("Montanti in traccia nei paramenti interni.Isolamento secondo legge 10/91. Periodo di costruzione: dopo il 1993.")},
        {ModuloB::ListaAmbientiSpettacolo, 1, QStringLiteral("Platee,loggioni,aree per il pubblico,sale cinematografiche,sale teatrali,sale per riunioni senza fumatori")},
        // double quotes inside an entry
        {ModuloA::ListaOriginiSuperficieUtile, 1, QStringLiteral("Automatico (somma superfici definite in \"Apporti termici interni\")")},
        // accented letters, superscript two
        {ModuloA::ListaAmbitiIntervento, 1, QStringLiteral("2|Ristrutturazione integrale degli elementi edilizi di edifici esistenti (sup. utile > 1000 m\u00b2)")},
        {ModuloA::ListaAmbitiIntervento, 4, QStringLiteral("5|Ristrutturazione totale o parziale, manutenzione straordinaria (s.u. < 1000 m\u00b2 e ampliamento vol. < 20%)")},
        {mArrayCombo::ListaFunzionamentoVentilatore, 0, QStringLiteral("Unit\u00e0 con il ventilatore sempre in funzione")},
        {mArrayCombo1::ListaRendimentoVentilatoreNoto, 1, QStringLiteral("Non \u00e8 disponibile il rendimento dell'elettroventilatore")},
        {mArrayCombo1::ListaNumeroPianiRaffrescamento, 5, QStringLiteral("pi\u00f9 di 5 piani")},
        {mArrayCombo1::ListaTipiSoggettoCertificatore, 3, QStringLiteral("Organismo/Societ\u00e0")},
        {mArrayCombo1::ListaAttivitaAcs, 3, QStringLiteral("Hotel senza lavanderia****")},
        {mArrayCombo1::ListaPosizioniSuperficie, 1, QStringLiteral("SE=Solaio esterno(flusso ascendente)")},
        // entries that the calculation and the month series look up by position
        {ModuloB::ListaEsposizioni, 2, QStringLiteral("Nord")},
        {ModuloA::NomiMesiBrevi, 0, QStringLiteral("gen")},
        {ModuloA::NomiMesiBrevi, 11, QStringLiteral("dic")},
        {ModuloB::ListaValoriUg, 28, QStringLiteral("0,5")},
        {ModuloB::ListaValoriUf, 12, QStringLiteral("7,0")},
        {ModuloA::ListaAmbitiIntervento, 7, QStringLiteral("10|Attestato di certificazione energetica")},
    };
    for (const CasoVoce& caso : voci) {
        const QStringList& lista = caso.lista();
        // at() requires an index inside the list, so a list that became too short has to stop the
        // test before the next line. The expected text goes into the message because the index
        // alone does not say which list the case belongs to. The table keeps its cases in one
        // sequence, so those after the failing one are not examined in that run.
        ASSERT_LT(caso.indice, lista.size()) << caso.testo.toStdString();
        // QString compares unit by unit, with case, blanks and accents all counting. An accented
        // letter stored as a base letter plus a combining mark would therefore differ from the
        // single code written in the table, even though both look alike on screen.
        EXPECT_EQ(lista.at(caso.indice), caso.testo);
    }
}

// Fixes what a lookup by position does when the position may be wrong: it gives an empty text
// instead of failing, so a caller can pass an index without checking it first. As the registered
// lists are tested above to have no empty entries, an empty result from one of them means that the
// index was outside it.
TEST(ListeFisse, VoceListaFuoriDaiLimitiDaTestoVuoto)
{
    // This list has ten entries, so 9 is the last valid index and 10 the first one outside. The
    // checks below sit on both sides of each end, where a comparison with <= in place of < would
    // show up.
    const QStringList& esposizioni = ModuloB::ListaEsposizioni();
    EXPECT_EQ(mListe::VoceLista(esposizioni, 9), QStringLiteral("Nord/Ovest"));
    // Index 0 has to be a normal position. A lookup that took 0 to mean "nothing chosen", or that
    // counted from 1, would fail here or on the line above.
    EXPECT_EQ(mListe::VoceLista(esposizioni, 0), QStringLiteral("Orizzontale (copertura)"));
    // The values -1 and 10 are the nearest ones outside the list; the other two are the limits of
    // a 16-bit signed integer and show that distance makes no difference. isEmpty() holds for a
    // null text as well as for an empty one, so the test leaves open which of the two is returned.
    for (int indice : {-1, 10, -32768, 32767})
        EXPECT_TRUE(mListe::VoceLista(esposizioni, indice).isEmpty()) << indice;
}

} // namespace
