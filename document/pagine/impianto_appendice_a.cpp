#include "document/pagine/impianto_appendice_a.h"

QString TestoOrigineStrato(const QString& testo)
{
    return testo.left(LunghezzaOrigineStrato).leftJustified(LunghezzaOrigineStrato, u' ');
}

void AzzeraAppendiceA(DatiAppendiceA& d)
{
    d.PosizioneTubazioni = -1;
    d.FattoreBtrx = 0.0f;
    d.PercentualeRecupero = 100;
    d.OrigineTrasmittanza = 1;
    d.TipoTubazioni = -1;
    d.DiametroEsterno = 0.0f;
    d.NumeroStrati = 0.0f;
    d.Interasse = 0.0f;
    d.Strati.fill(StratoIsolante{});
    d.OrigineLambdaG = 0.0f;
    d.LambdaG = 0.7f;
    d.OrigineProfondita = 0.0f;
    d.Profondita = 0.1f;
    d.Trasmittanza = 0.0f;
    d.Lunghezza = 0.0f;
    d.TempMediaRiscaldamento = 0.0f;
    d.OrigineTempMedia = -1;
    d.TemperaturaMandata = 0.0f;
    d.TemperaturaRitorno = 0.0f;
    d.PotenzaUnitaTerminali = 0.0f;
    d.EsponenteCurvaTerminali = 0.0f;
    d.TerminaleProspettoA1 = -1;
    d.OrigineTempMediaRaffrescamento = 0;
    d.TempMediaRaffrescamento = 0.0f;
}

bool TerrenoInUso(const DatiAppendiceA& d)
{
    // Pipe types by position: buried ones (position 4) are single or in
    // pairs, the others bare or insulated in air, or single or paired in a wall.
    if (d.OrigineTrasmittanza != 0 || d.TipoTubazioni < 0)
        return false;
    return d.PosizioneTubazioni == 4 ? d.TipoTubazioni <= 1 : d.TipoTubazioni == 2 || d.TipoTubazioni == 3;
}

void AzzeraDatiWpo(DatiWpo& d)
{
    d = DatiWpo{};
    d.TipoCalcolo = 1;
}
