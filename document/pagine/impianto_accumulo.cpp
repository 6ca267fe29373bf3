/*
 * Keeps the storage switch, the loss values and the solar instance's fixed choices consistent, and
 * tells which loss values are missing or out of range. Resetting and switching off both clear the
 * control through AzzeraDatiAccumulo. The range table is built once and searched by path.
 */
#include "document/pagine/impianto_accumulo.h"

#include <cstring>

void PaginaAccumulo::AzzeraDatiAccumulo()
{
    Dati = DatiAccumulo{};
    // A default record has origin 0, formula 32; a cleared control has to start from Ust entered
    // by hand.
    Dati.OrigineKBoll = 1;
}

void PaginaAccumulo::ResetForm()
{
    OrigineDati = 0;
    AzzeraDatiAccumulo();
    AmbienteNonRiscaldato = false;
    Qls.reset();
    AccumuloPresente = false;
    // Must come after the general reset, which has just switched off the two flags set here.
    if (Tipo == Ambito::Solare) {
        AccumuloPresente = true;
        AmbienteNonRiscaldato = true;
    }
}

void PaginaAccumulo::ImpostaAccumuloPresente(bool presente)
{
    // Forced before the flag is stored, so for the solar instance the clearing branch below never
    // runs.
    if (Tipo == Ambito::Solare)
        presente = true;
    AccumuloPresente = presente;
    if (!presente) {
        AzzeraDatiAccumulo();
        AmbienteNonRiscaldato = false;
        Qls.reset();
    }
}

QStringList PerditeAccumuloMancanti(const DatiAccumulo& d)
{
    QStringList mancanti;
    // Origin -1 also takes the other branch and asks for Ust.
    if (d.OrigineKBoll == 0) {
        // The negated comparison catches an empty box, zero and a negative number alike.
        if (!(d.SuperficieEsterna.value_or(0.0f) > 0.0f))
            mancanti << QStringLiteral("Superficie esterna dell'accumulo");
        if (!(d.SpessoreIsolante.value_or(0.0f) > 0.0f))
            mancanti << QStringLiteral("Spessore dello strato isolante");
        if (!(d.ConduttivitaIsolante.value_or(0.0f) > 0.0f))
            mancanti << QStringLiteral("Conduttività dello strato isolante");
    } else if (!(d.KBoll.value_or(0.0f) > 0.0f)) {
        mancanti << QStringLiteral("Coefficiente di perdita termica, Ust");
    }
    // An empty box, or the 0 °C older files wrote for it: no tank is kept at
    // freezing point.
    if (d.TMediaAccumulo.value_or(0.0f) == 0.0f)
        mancanti << QStringLiteral("Temperatura media dell'acqua nell'accumulo");
    return mancanti;
}

const QList<IntervalloAccumulo>& IntervalliAccumulo()
{
    // The bool tells whether 0 means missing: it is false for the two temperatures, whose ranges
    // from -10 include 0 as a real reading.
    static const QList<IntervalloAccumulo> tabella{
        {"Calcolo_KBoll/Superficie_Esterna", "Superficie esterna dell'accumulo [m²]", 0.0f, true, 9999.0f,
         IntervalloAccumulo::Modo::FormulaUst},
        {"Calcolo_KBoll/Spessore_Isolante_Acc", "Spessore dello strato isolante [m]", 0.0f, true, 999.0f,
         IntervalloAccumulo::Modo::FormulaUst},
        {"Calcolo_KBoll/Conduttivita_Isolante", "Conduttività dello strato isolante [W/(m· K)]", 0.0f, true, 999.0f,
         IntervalloAccumulo::Modo::FormulaUst},
        {"Calcolo_KBoll/KBoll", "Coefficiente di perdita termica, Ust [W/K]", 0.0f, true, 9999999.0f,
         IntervalloAccumulo::Modo::PerditeCalcolate},
        {"TMedia_Accumulo", "Temperatura media dell'acqua nell'accumulo [°C]", -10.0f, false, 100.0f,
         IntervalloAccumulo::Modo::PerditeCalcolate},
        {"T_Ambiente", "Temperatura ambiente del locale di installazione dell'accumulo [°C]", -10.0f, false, 50.0f,
         IntervalloAccumulo::Modo::PerditeCalcolate},
        {"Perdite_Orarie_Accumulo", "Perdite di accumulo orarie [Wh]", 0.0f, true, 9999999.0f,
         IntervalloAccumulo::Modo::PerditeOrarie},
    };
    return tabella;
}

const IntervalloAccumulo* IntervalloAccumuloDi(const char* percorso)
{
    // Iterates by reference because the address of the entry is returned; it stays valid since the
    // table is static. The match is exact and case-sensitive.
    for (const IntervalloAccumulo& i : IntervalliAccumulo())
        if (std::strcmp(i.percorso, percorso) == 0)
            return &i;
    return nullptr;
}
