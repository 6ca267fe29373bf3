#pragma once
// Option lists of the components editor: kinds, opaque and window data origins,
// positions, window kinds, shutters, floors, roller-shutter boxes and the
// hygrothermal check. Each list is built once, on first use, and never
// changes. The editor fills its combos in list order and a component stores a
// choice as Codice = index + 1 with Descrizione = the entry's text, so order
// and texts are part of the file format: never "correct" them.
//
// The glazing, solar-transmittance origin and thermal-bridge lists the editor
// shows are the shared ones (ModuloB::ListaTipiVetro,
// ModuloB::ListaOriginiTrasmittanzaSolare, mArrayCombo1::ListaOriginiPsiPonteTermico,
// ListaTipiPonteTermico, ListaDimensioniPonteTermico).

#include <QStringList>

namespace mListeStrutture {

// "Opaco", "Trasparente", "Ponte termico", "Speciale"; the archive of
// components offers the first three only.
const QStringList& ListaTipiComponente();
// The kinds a components editor offers: all four for the project's
// components, the first three for the user's archive.
QStringList TipiComponenteOfferti(bool progetto);
const QStringList& ListaTipiSpeciale();
const QStringList& ListaOriginiDatiOpaco();
// The eight positions of a component; the first three face outside, the
// last two the ground. Windows offer the first six.
const QStringList& ListaGiaciture();
const QStringList& ListaTipiSerramento();
const QStringList& ListaOriginiDatiFinestrati();
const QStringList& ListaOriginiDatiTapparelle();
const QStringList& ListaTipiTapparella();
const QStringList& ListaPermeabilitaTapparella();
const QStringList& ListaTipiPavimento();
const QStringList& ListaOriginiCassonetti();
// Outer side of the hygrothermal check: "Esterno", "Interno", "Terreno".
const QStringList& ListaVersi();
const QStringList& ListaOriginiTemperaturaInterna();
const QStringList& ListaOriginiPressioneInterna();
const QStringList& ListaClassiUmidita();

} // namespace mListeStrutture
