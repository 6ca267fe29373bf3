/*
 * Holds the general page's state changes: return to new-project values, the choice of the two
 * conversion factors, and the switch of an area's origin. The reset gets both factors through the
 * same methods as the page's own actions, so their numbers stand in one place.
 */
#include "document/pagine/pagina_generale.h"

void PaginaGenerale::ResetForm()
{
    DescrizioneProgetto.clear();
    AmbitoIntervento = 1;
    MetodoDiCalcolo = 0;
    // Choice 2 gives 0.187.
    Prospetto_OnClick(2);
    // A new project is national, and its CO2 factor with it.
    CodiceProcedura = 1;
    // Reads CodiceProcedura, so it must follow that assignment; code 1 gives 0.4332.
    ImpostaFattoreEmissione();
    CodiceVerificaU = 1;
    EdificioPubblico = false;
    ClassificazioneEdificio = 0;
    AltezzaLocale = 0.0;
    CentroStorico = false;
    DestinazioneUsoEPacs = -1;
    TestoDestinazioneUsoEPacs.clear();
    MoltiplicatoreEPacs.reset();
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
    // By the procedure itself, not by where it stands in the list.
    Fem = (CodiceProcedura == 4) ? 0.47 : 0.4332;
}

void PaginaGenerale::CambiaOrigineSuperficie(int indice)
{
    OrigineSuperficie = indice;
    // Index -1 empties the area too; only 0 keeps it.
    if (indice != 0)
        Superficie = 0.0;
}

void PaginaGenerale::CambiaOrigineSuperficieUtile(int indice)
{
    OrigineSuperficieUtile = indice;
    if (indice != 0)
        SuperficieUtile = 0.0;
}
