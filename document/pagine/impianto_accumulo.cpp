#include "document/pagine/impianto_accumulo.h"

void PaginaAccumulo::AzzeraDatiAccumulo()
{
    Dati = DatiAccumulo{};
    Dati.OrigineKBoll = 1;
}

void PaginaAccumulo::ResetForm()
{
    OrigineDati = 0;
    AzzeraDatiAccumulo();
    AmbienteNonRiscaldato = false;
    Qls.reset();
    AccumuloPresente = false;
    if (Tipo == Ambito::Solare) {
        AccumuloPresente = true;
        AmbienteNonRiscaldato = true;
    }
}

void PaginaAccumulo::ImpostaAccumuloPresente(bool presente)
{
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
    if (d.OrigineKBoll == 0) {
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
