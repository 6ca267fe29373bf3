#include "engine/plant/passi_impianto.h"

#include "engine/driver/controllo_calcolo.h"
#include "engine/generation/generazione.h"
#include "engine/plant/acqua_calda_sanitaria.h"
#include "engine/plant/energia_utile.h"
#include "engine/plant/fabbisogno_termico.h"
#include "engine/primary/energia_primaria.h"

namespace mCalcolo {

void RegistraPassiImpianto(AgganciCalcolo& agganci)
{
    agganci.AcquaCaldaSanitaria = [](ContestoPasso& c) {
        if (!CalcolaAcquaCaldaSanitaria(c.Stato, c.Progetto, c.Sezione, c.Errore))
            return false;
        SegnalaAbitazioniSenzaFabbisognoAcs(c.Progetto, c.Sezione, c.Messaggi);
        return true;
    };
    agganci.RecuperoPerditeAcs = [](ContestoPasso& c) { return CalcolaRecuperoPerditeAcs(c.Sezione, c.Radice); };
    agganci.EnergiaTermicaUtileEffettiva = [](ContestoPasso& c) {
        return CalcolaEnergiaTermicaUtileEffettiva(c.Stato, c.Progetto, c.Radice, c.Errore);
    };
    agganci.FabbisognoTermico = [](ContestoPasso& c) {
        return CalcolaFabbisognoTermico(c.Stato, c.Progetto, c.Sezione, c.Errore);
    };
    agganci.Generazione = [](ContestoPasso& c) {
        return CalcolaGenerazione(c.Stato, c.Messaggi, c.Progetto, c.Radice, c.Errore);
    };
    agganci.EnergiaPrimaria = [](ContestoPasso& c) {
        return CalcolaEnergiaPrimaria(c.Radice, c.Stato.FpelCalcolo, c.Stato.FemCO2Calcolo, c.Stato.GeneratoreCombinato);
    };
}

void RegistraPassiImpianto()
{
    RegistraPassiImpianto(AgganciRegistrati());
}

} // namespace mCalcolo
