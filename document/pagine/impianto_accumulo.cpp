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
        if (!(d.SuperficieEsterna > 0.0f))
            mancanti << QStringLiteral("Superficie esterna dell'accumulo");
        if (!(d.SpessoreIsolante > 0.0f))
            mancanti << QStringLiteral("Spessore dello strato isolante");
        if (!(d.ConduttivitaIsolante > 0.0f))
            mancanti << QStringLiteral("Conduttività dello strato isolante");
    } else if (!(d.KBoll > 0.0f)) {
        mancanti << QStringLiteral("Coefficiente di perdita termica, Ust");
    }
    // 0 °C is the empty box: no tank is kept at freezing point.
    if (d.TMediaAccumulo == 0.0f)
        mancanti << QStringLiteral("Temperatura media dell'acqua nell'accumulo");
    return mancanti;
}
