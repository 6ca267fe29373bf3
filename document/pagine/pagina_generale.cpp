#include "document/pagine/pagina_generale.h"

void PaginaGenerale::ResetForm()
{
    DescrizioneProgetto.clear();
    AmbitoIntervento = 1;
    MetodoDiCalcolo = 0;
    Prospetto_OnClick(2);
    // The CO2 rule looks at the procedure selected before the reset.
    ImpostaFattoreEmissione();
    CodiceProcedura = 1;
    CodiceVerificaU = 1;
    EdificioPubblico = false;
    ClassificazioneEdificio = 0;
    AltezzaLocale = 0.0;
    CentroStorico = false;
    DestinazioneUsoEPacs = -1;
    TestoDestinazioneUsoEPacs.clear();
    MoltiplicatoreEPacs = 0.0;
    OrigineSuperficie = 0;
    OrigineSuperficieUtile = 0;
    VolumeLordo = 0.0;
    Superficie = 0.0;
    SuperficieUtile = 0.0;
    ACERisc = true;
    ACERAff = true;
    ACEAcs = true;
    ACEIll = false;
}

void PaginaGenerale::Prospetto_OnClick(int valore)
{
    if (valore == 1)
        Fpel = 0.2108;
    else if (valore == 2)
        Fpel = 0.187;
}

void PaginaGenerale::ImpostaFattoreEmissione()
{
    Fem = (PosizioneProcedura == 3) ? 0.47 : 0.4332;
}

void PaginaGenerale::CambiaOrigineSuperficie(int indice)
{
    OrigineSuperficie = indice;
    if (indice != 0)
        Superficie = 0.0;
}

void PaginaGenerale::CambiaOrigineSuperficieUtile(int indice)
{
    OrigineSuperficieUtile = indice;
    if (indice != 0)
        SuperficieUtile = 0.0;
}

void PaginaGenerale::CambiaDestinazioneUsoEPacs(int indice)
{
    DestinazioneUsoEPacs = indice;
    if (indice <= 0)
        MoltiplicatoreEPacs = 0.0;
}
