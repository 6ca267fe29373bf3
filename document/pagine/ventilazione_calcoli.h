#pragma once
// The computations of the ventilation page that do not need its widgets: the
// UNI 10339 look-up of the air change by use and room, the reduced outdoor air
// of crowded rooms, the design air flow of an entry and the arrangement of the
// detail panel as a function of its four choices.

#include <QStringList>

#include <functional>

namespace mVentilazione {

// Use classes (index in ListaDestinazioniUso).
// E.1 (1), E.1 (2), E.8: the air change is V n whatever the origin.
bool UsoResidenziale(int uso);
// E.6 (3): no room list; the air change is always typed.
constexpr int UsoSenzaAmbienti = 11;
// E.8: a mechanical kind forces the typed air change.
constexpr int UsoIndustriale = 13;

// Natural ventilation with the standard source: the conventional air change.
constexpr float RicambioConvenzionale = 0.3f;

// The list of the air-change origin of an entry, shown by the page and
// written in the project: its standard source (index 0) is the one the entry
// is worked out with, "UNI/TS 11300-1:2008 12.1.1" (the conventional air
// change) for natural ventilation of a dwelling or of E.8, "UNI 10339
// prospetti III e VIII" (the tables) otherwise. No use chosen yet: by the
// kind alone. Index 1 is manual entry in both.
const QStringList& OriginiTassoRicambio(int uso, int tipo);
// The other list, whose texts earlier files may hold for the same entries.
const QStringList& AltreOriginiTassoRicambio(int uso, int tipo);

// The effective outdoor air per person [l/s] of a crowded room: q up to 15
// people, the reduced value from 45 people on, a straight line in between.
// 0 when the area or the volume is 0 (nothing to compute with).
float PortataAriaEffettiva(float q, float ns, float area, float volume);

// The look-up of a (use, room) pair: what the four boxes of the page show.
struct RicambioTabella {
    enum class Esito {
        Nessuno,        // no row, or nothing to compute with: nothing written
        NonDisponibile, // row without a value while the origin is the table
        Estrazione,     // fixed extraction rate
        Persone,        // outdoor air per person (crowded rooms too)
        Superficie,     // extraction per floor area
    };
    Esito esito = Esito::Nessuno;
    float Ricambio = 0.0f;   // n [1/h], two decimals
    float QopOraria = 0.0f;  // Qop x 3.6 [m3/h per person]
    float QosOraria = 0.0f;  // Qos x 3.6 [m3/h m2]
    float Ns = 0.0f;         // crowding index [persons/m2]
    bool Affollato = false;  // the room's Qop is reduced for crowding
    // V n [m3/h] with two decimals; 0 for Nessuno, -1 for NonDisponibile.
    float Portata = 0.0f;
};

// `origineTabella`: the air change comes from the UNI 10339 tables (origin 0).
// `percentuale`: 60 for natural ventilation, 100 for the mechanical kinds.
// Every look-up starts afresh: nothing of an earlier one is kept.
RicambioTabella CalcolaRicambioAria(int uso, int ambiente, bool origineTabella, int percentuale, float area,
                                    float volume);

// Whether the room's Qop is reduced for crowding (the caption "Qope").
bool AmbienteAffollato(int uso, int ambiente);

// The design air flow [m3/h] of an entry. `tabella(p)` is the look-up's
// Portata at the percentage p, called only for the table origin of the
// non-dwelling uses.
enum class EsitoPortata {
    Calcolata,
    Invariata,             // no kind or no origin: the previous value stays
    TabellaNonDisponibile, // the look-up gave no flow: nothing may be stored
};
EsitoPortata CalcolaPortataProgetto(int uso, int origine, int tipo, float volume, float ricambio, float k,
                                    float rendimento, const std::function<float(int)>& tabella, float& portata);

// The detail panel for (use, kind, origin, origin of k): which blocks are
// shown and which fields are enabled. The same choices always give the same
// panel, whatever order they were made in.
struct DisposizioneVentilazione {
    int Origine = -1;               // the origin in force (forced to 1 when locked)
    bool OrigineBloccata = false;   // origin combo disabled on "Inserimento manuale"
    bool OriginiNaturali = false;   // the origin list of natural ventilation
    bool AmbienteVisibile = false;  // room type block (combo enabled with it)
    bool AreaVisibile = false;      // floor area block
    bool TabellaVisibile = false;   // the three table boxes (always read-only)
    bool RicambioAbilitato = false; // the air change is typed
    bool RicambioConvenzionale = false; // n = 0.3, read-only
    bool DidascaliaNaturale = false;    // "(affollamento pari al 60%)"
    bool PulsanteTabella13789 = false;  // allowed by the choices (the zone must be unconditioned too)
    bool BveAbilitato = true;
    bool SempliceFlusso = false;    // the k frame
    bool Recuperatore = false;      // heat recovery frame
    bool VentilazioneNotturna = false;
    bool SistemaAbilitato = false;  // system combo (k preset)
    bool KAbilitato = false;        // k typed, with its arrows

    bool operator==(const DisposizioneVentilazione&) const = default;
};
DisposizioneVentilazione Disposizione(int uso, int tipo, int origine, int origineK);

// k preset by the ventilation system: 1 for a fixed flow, 0.6 for a variable one.
float CoefficienteKSistema(int sistema);

} // namespace mVentilazione
