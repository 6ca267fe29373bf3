/*
 * Holds the state changes of the three hot water pages. The two list pages pass their own
 * AzzeraRecord to the shared ElencoElementi helpers, so adding, removing the last record and
 * compacting give the same blank values. On the need page, the Cambia methods store a choice and
 * then set or clear the fields that depend on it; ResetForm goes through some of them, so a reset
 * follows the same rules.
 */
#include "document/pagine/impianto_acs.h"

#include "document/pagine/elenco_elementi.h"

#include "app/liste_impianti.h"

// --- Zone DHW need page ------------------------------------------------------------

void PaginaACSQhw::AzzeraRecord(DatiFabbisognoACS& d)
{
    d.Descrizione.clear();
    // Blank is not all zero: an entry starts as manual, with one unit and no activity.
    d.CalcoloPer = 2;
    d.SuperficieUtile = 0.0f;
    d.NumeroUnita = 1;
    d.TipoAttivita = -1;
    d.NumeroLetti = 0.0f;
    d.Vw = 0.0f;
}

void PaginaACSQhw::ResetForm()
{
    // Also fills the emission efficiency with 0.95.
    CambiaOrigineEtaEr(0);
    OrigineDistribuzione = 1;
    EtaD.reset();
    TipologiaSistema = -1;
    CoefficientePerdita.reset();
    CoefficienteRecupero.reset();
    OrigineAccumulo = 0;
    Accumulo = false;
    AmbienteNonRiscaldato = false;
    QAcc.reset();
    OrigineGn = 1;
    TipoApparecchio = -1;
    Versione = -1;
    EtaGn.reset();
    // Goes through CambiaOrigineGn(1), so the origin, type, version and efficiency end up as set
    // just above.
    CambiaGeneratore(false);
    ElencoElementi::Svuota(Elementi, AzzeraRecord);
}

void PaginaACSQhw::AzzeraZonaVw(int riga)
{
    // A row past the end grows the list: with one entry, row 3 gives four, where rows 1 and 2 stay
    // all zero and row 3 gets the blank values. A negative row or one from 5000 up does nothing.
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaACSQhw::CompattaZoneVw()
{
    ElencoElementi::Compatta(
        Elementi,
        [](const DatiFabbisognoACS& d) {
            // A blank description alone is not enough to drop an entry: its other fields must also
            // be all zero or all at the page's blank values.
            return ElencoElementi::Segnaposto(d, &DatiFabbisognoACS::Descrizione, AzzeraRecord);
        },
        AzzeraRecord);
    return true;
}

int PaginaACSQhw::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaACSQhw::EliminaRigaGriglia(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaACSQhw::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaACSQhw::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

void PaginaACSQhw::CambiaOrigineEtaEr(int indice)
{
    OrigineEtaEr = indice;
    // Other origins leave the present efficiency in place.
    if (indice == 0)
        EtaErog = 0.95;
}

void PaginaACSQhw::CambiaGeneratore(bool presente)
{
    Generatore = presente;
    if (!presente) {
        // Origin 1 clears type and version but not the efficiency, which is why that is emptied
        // separately.
        CambiaOrigineGn(1);
        EtaGn.reset();
    }
}

void PaginaACSQhw::CambiaOrigineGn(int indice)
{
    OrigineGn = indice;
    if (indice == 0) {
        EtaGn.reset();
    } else if (indice == 1) {
        TipoApparecchio = -1;
        Versione = -1;
    }
}

void PaginaACSQhw::CambiaTipoApparecchio(int indice)
{
    // Compared before the new type is stored, so choosing the same type again keeps the version.
    if (indice != TipoApparecchio)
        Versione = -1;
    TipoApparecchio = indice;
}

void PaginaACSQhw::CambiaTipologiaSistema(int indice)
{
    TipologiaSistema = indice;
    // Type 0 gives 0.12 and type 1 gives 0.08, both with recovery 0.5; any other index keeps the
    // coefficients already there.
    if (indice == 0)
        CoefficientePerdita = 0.12;
    else if (indice == 1)
        CoefficientePerdita = 0.08;
    if (indice == 0 || indice == 1)
        CoefficienteRecupero = 0.5;
}

QStringList PaginaACSQhw::VersioniApparecchio() const
{
    // Keeps the index within qint16, as the cast below would turn 32768 into a negative type.
    if (TipoApparecchio < 0 || TipoApparecchio > 32767)
        return {};
    return mArrayCombo::VociVersioniApparecchioAcs(static_cast<qint16>(TipoApparecchio)).value_or(QStringList());
}

// --- Building DHW distribution page ----------------------------------------------

void PaginaACSDistribuzione::AzzeraRecord(DatiDistribuzioneACS& d)
{
    d.Descrizione.clear();
    d.Ricircolo = false;
    d.MetodoDiCalcolo = 1;
    d.TipoDiSistema = -1;
    // No value here, whereas a default-constructed record holds 0; Segnaposto accepts either form
    // as blank.
    d.CoefficientePerdita.reset();
    d.CoefficienteRecupero.reset();
    AzzeraAppendiceA(d.AppendiceA);
    d.PompePresenti = false;
    d.FvPompa = 0.0f;
    d.VelocitaPompa = -1;
    AzzeraDatiWpo(d.Wpo);
}

void PaginaACSDistribuzione::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaACSDistribuzione::AzzeraZonaDist(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaACSDistribuzione::CompattaZoneDist()
{
    ElencoElementi::Compatta(
        Elementi,
        [](const DatiDistribuzioneACS& d) {
            // As on the need page, a section without a description stays if it holds other data,
            // pipe and pump values included.
            return ElencoElementi::Segnaposto(d, &DatiDistribuzioneACS::Descrizione, AzzeraRecord);
        },
        AzzeraRecord);
    return true;
}

int PaginaACSDistribuzione::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaACSDistribuzione::EliminaRigaGriglia(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaACSDistribuzione::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
// The copy goes to the end of the list, not next to its source; -1 is returned for a row outside
// it.
int PaginaACSDistribuzione::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

// --- DHW primary circuit page ------------------------------------------------------

void PaginaACSCircuitoPrimario::ResetForm()
{
    Presente = false;
    Collegamento = -1;
    // Starting from a default record drops the old pipe data whichever fields AzzeraAppendiceA
    // sets.
    AppendiceA = DatiAppendiceA{};
    AzzeraAppendiceA(AppendiceA);
    // The primary circuit's pipe panel recovers half of the losses and takes
    // the mean water temperature by hand only.
    AppendiceA.PercentualeRecupero = 50;
    PompePresenti = false;
    VelocitaPompa = -1;
    AzzeraDatiWpo(Wpo);
}

void PaginaACSCircuitoPrimario::ImpostaPresente(bool presente)
{
    // With connection -1 UsaAppendiceA turns false, but the pipe and pump data themselves are
    // kept. Switching on leaves the connection as it was.
    Presente = presente;
    if (!presente)
        Collegamento = -1;
}
