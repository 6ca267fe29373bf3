#pragma once
// Option lists of the plant pages after UNI/TS 11300-2 (emission and regulation, domestic hot
// water generation, the Appendix A pipe panel) and of a few archive and thermal-bridge fields,
// plus the four lists whose entries depend on another choice of the page.
// Each list is built once, on first use, and never changes. Pages fill their combos in
// list order; the project file stores a choice as Codice = index + 1 (0 for none) and
// Descrizione = the entry's text, so order and texts (odd spellings and double blanks
// included) are part of the file format: never "correct" them.

#include <QStringList>

#include <optional>

namespace mArrayCombo {

// Emission and regulation page
const QStringList& ListaOriginiCaricoTermico();
const QStringList& ListaTipiPannelli();
const QStringList& ListaTipiRegolazione();
const QStringList& ListaCaratteristicheRegolazione();
const QStringList& ListaOriginiRendimentoRegolazione();
const QStringList& ListaOriginiRendimentoEmissione();
const QStringList& ListaFunzionamentoVentilatore();
const QStringList& ListaOriginiAusiliariEmissione();

// Domestic hot water generation page
const QStringList& ListaOriginiRendimentoGeneratoreAcs();
const QStringList& ListaTipiApparecchioAcs();

// Appendix A pipe panel
const QStringList& ListaPosizioniTubazioni();
const QStringList& ListaMetodiTemperaturaMedia();
const QStringList& ListaMetodiTemperaturaMediaManuale();
const QStringList& ListaTerminaliCircuito();
const QStringList& ListaOriginiConduttivitaTerrenoTubi();
const QStringList& ListaOriginiProfonditaIncasso();
const QStringList& ListaOriginiTrasmittanzaTubi();
const QStringList& ListaOriginiTemperaturaEsterna();

// Materials archive
const QStringList& ListaDatiConduttivita();
const QStringList& ListaDatiVapore();
const QStringList& ListaColoriSuperficie();

// Thermal bridges page: origin of the component data
const QStringList& ListaOriginiPonteTermico();

// Lists that depend on another choice. Each builder gives the entries for a selector, or
// nothing when that selector leaves the list as it was (no appliance or pipe position chosen).
// Versions of an appliance type (index in ListaTipiApparecchioAcs).
std::optional<QStringList> VociVersioniApparecchioAcs(qint16 tipoApparecchio);
// Emission terminals for a room height in metres: above 4 m the tall-room types of prospetto
// 18, otherwise those of prospetto 17.
QStringList VociTerminaliEmissione(float altezzaLocale);
// Number of storeys for a distribution plant type (1 or 2).
std::optional<QStringList> VociNumeroPiani(qint16 tipoImpianto);
// Pipe layouts for a pipe position (index in ListaPosizioniTubazioni).
std::optional<QStringList> VociTipiPosaTubazioni(qint16 posizioneTubazioni);

} // namespace mArrayCombo

namespace mRiscaldamento {

// The text of a pipe position 0 .. 4 as the distribution lists show it (not the
// entry of ListaPosizioniTubazioni); "" for any other number.
QString NomePosizioneTubazioni(int posizione);

} // namespace mRiscaldamento
