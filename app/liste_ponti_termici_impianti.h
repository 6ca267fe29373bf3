#pragma once
// Option lists of the thermal bridges after EN ISO 14683 (origin of psi, the nine families,
// the dimension systems), of the UNI/TS 11300-2 plant pages (pumps, fans, storage, domestic
// hot water, heating and cooling distribution) and of the apportionment criteria, the
// certificate data, the certifier types and the surface positions of a component.
// Each list is built once, on first use, and never changes. Pages fill their combos in
// list order; the project file stores a choice as Codice = index + 1 (0 for none) and
// Descrizione = the entry's text, so order and texts (odd spellings and double blanks
// included) are part of the file format: never "correct" them.

#include <QStringList>

namespace mArrayCombo1 {

// Pumps, storage and domestic hot water
const QStringList& ListaOriginiPotenzaPompa();
const QStringList& ListaOriginiPerditeAccumulo();
const QStringList& ListaOriginiAccumuloAcs();
const QStringList& ListaOriginiDistribuzioneAcs();
const QStringList& ListaOriginiErogazioneAcs();
const QStringList& ListaOriginiFabbisognoAcs();
const QStringList& ListaAttivitaAcs();
const QStringList& ListaMetodiDistribuzioneAcs();
const QStringList& ListaSistemiDistribuzioneAcs();
const QStringList& ListaCollegamentiCircuitoPrimario();

// Thermal bridges after EN ISO 14683 (origin of psi, families, dimension systems)
const QStringList& ListaOriginiPsiPonteTermico();
const QStringList& ListaTipiPonteTermico();
const QStringList& ListaDimensioniPonteTermico();

// Heating and cooling distribution
const QStringList& ListaFunzionamentoPompa();
const QStringList& ListaVelocitaPompa();
const QStringList& ListaModalitaFunzionamento();
const QStringList& ListaMetodiDistribuzione();
const QStringList& ListaTipiDistribuzione();
const QStringList& ListaTipiImpianto();
const QStringList& ListaIsolamentoDistribuzione();
const QStringList& ListaCorrezioniDistribuzione();
const QStringList& ListaFunzionamentoVentilatoreDistribuzione();
const QStringList& ListaVelocitaVentilatore();
const QStringList& ListaOriginiPotenzaVentilatore();
const QStringList& ListaRendimentoVentilatoreNoto();
const QStringList& ListaTipiVentilatore();
const QStringList& ListaTipiDistribuzioneRaffrescamento();
const QStringList& ListaNumeroPianiRaffrescamento();

// Apportionment, certificate, certifier, surface position of a component
const QStringList& ListaCriteriRipartizione();
const QStringList& ListaOriginiDatiAttestato();
const QStringList& ListaTipiSoggettoCertificatore();
const QStringList& ListaPosizioniSuperficie();

} // namespace mArrayCombo1
