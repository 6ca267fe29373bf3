#include "document/pagine/pagina_zone_generale.h"

#include "document/pagine/pagina_generale.h"

#include "app/liste_generali.h"
#include "app/liste_ponti_termici_impianti.h"

namespace {

QString TestoLista(const QStringList& lista, int indice)
{
    return (indice >= 0 && indice < lista.size()) ? lista.at(indice) : QString();
}

} // namespace

const QStringList& ListaOriginiTemperaturaInvernale()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 ") + QStringLiteral("8.1.1"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiTemperaturaEstiva()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-1:2008 ") + QStringLiteral("8.1.2"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

TemperaturePredefinite TemperaturaPredefinita(int indiceDestinazioneUso)
{
    switch (indiceDestinazioneUso) {
    case 9:
        return {28.0f, 28.0f};
    case 10:
        return {18.0f, 24.0f};
    case 13:
        return {18.0f, 26.0f};
    default:
        return {20.0f, 26.0f};
    }
}

void PaginaZoneGenerale::ResetForm()
{
    DatiGeneraliZona& d = Dati;
    d = DatiGeneraliZona{};
    d.Climatizzata = true;
    d.IndiceDestinazioneUso = -1;
    d.IndiceOrigineTempInvernale = -1;
    d.IndiceOrigineTempEstiva = -1;
    d.IndiceTipoVerifica = -1;
    d.IndiceOrigineSuperficie = -1;
    d.IndiceOrigineSuperficieUtile = -1;
    // The apportionment a new zone starts with, written with its list entry
    // as the page writes a choice the user makes.
    d.IndiceRipartizione = 1;
    d.TestoRipartizione = TestoLista(mArrayCombo1::ListaCriteriRipartizione(), d.IndiceRipartizione);
    FrameClassificazioneAbilitato = true;
    ACSMassaH2O = 1000.0;
    ACSCaloreSpecH2O = 1.162;
    ACSTempErogazione = 40.0;
    ACSTempIngresso = 15.0;
}

void PaginaZoneGenerale::CambiaDestinazioneUso(int indice)
{
    Dati.IndiceDestinazioneUso = indice;
    const TemperaturePredefinite t = TemperaturaPredefinita(indice);
    if (Dati.IndiceOrigineTempInvernale == 0) {
        Dati.TempInvernale = t.Invernale;
        Dati.TempInvernaleAssente = false;
    }
    if (Dati.IndiceOrigineTempEstiva == 0) {
        Dati.TempEstiva = t.Estiva;
        Dati.TempEstivaAssente = false;
    }
}

void PaginaZoneGenerale::CambiaOrigineTempInvernale(int indice)
{
    Dati.IndiceOrigineTempInvernale = indice;
    if (indice < 0) {
        // No winter origin empties both temperatures: written empty, not as
        // 0 °C, so that the check before a calculation asks for them.
        Dati.TempInvernale = 0.0f;
        Dati.TempEstiva = 0.0f;
        Dati.TempInvernaleAssente = true;
        Dati.TempEstivaAssente = true;
    } else if (indice == 0) {
        Dati.TempInvernale = TemperaturaPredefinita(Dati.IndiceDestinazioneUso).Invernale;
        Dati.TempInvernaleAssente = false;
    }
}

void PaginaZoneGenerale::CambiaOrigineTempEstiva(int indice)
{
    Dati.IndiceOrigineTempEstiva = indice;
    if (indice == 0) {
        Dati.TempEstiva = TemperaturaPredefinita(Dati.IndiceDestinazioneUso).Estiva;
        Dati.TempEstivaAssente = false;
    }
}

void PaginaZoneGenerale::CambiaOrigineSuperficie(int indice)
{
    Dati.IndiceOrigineSuperficie = indice;
    Dati.TestoOrigineSuperficie = TestoLista(ModuloA::ListaOriginiSuperficieDisperdente(), indice);
    if (indice != 0)
        Dati.Superficie = 0.0f;
}

void PaginaZoneGenerale::CambiaOrigineSuperficieUtile(int indice)
{
    Dati.IndiceOrigineSuperficieUtile = indice;
    Dati.TestoOrigineSuperficieUtile = TestoLista(ModuloA::ListaOriginiSuperficieUtile(), indice);
    if (indice != 0)
        Dati.SuperficieUtile = 0.0f;
}

void PaginaZoneGenerale::CambiaModalitaRipartizione(int indice)
{
    Dati.IndiceRipartizione = indice;
    Dati.TestoRipartizione = TestoLista(mArrayCombo1::ListaCriteriRipartizione(), indice);
    if (indice == 0)
        Dati.Millesimi = 0.0f;
}

void PaginaZoneGenerale::CambiaClassificazione(bool classificata, const PaginaGenerale& generale)
{
    Dati.Classificazione = classificata;
    if (classificata) {
        CambiaOrigineSuperficie(generale.OrigineSuperficie);
        CambiaOrigineSuperficieUtile(generale.OrigineSuperficieUtile);
        Dati.IndiceTipoVerifica = generale.ClassificazioneEdificio;
        Dati.TestoTipoVerifica = TestoLista(ModuloA::ListaTipiEdificio(), generale.ClassificazioneEdificio);
        CambiaModalitaRipartizione(1);
        Dati.ServizioRiscaldamento = generale.ACERisc;
        Dati.ServizioRaffrescamento = generale.ACERAff;
        Dati.ServizioACS = generale.ACEAcs;
        Dati.ServizioIlluminazione = generale.ACEIll;
    } else {
        Dati.VolumeLordo = 0.0f;
        Dati.Superficie = 0.0f;
        Dati.SuperficieUtile = 0.0f;
        Dati.Millesimi = 0.0f;
        Dati.IndiceTipoVerifica = -1;
        Dati.TestoTipoVerifica.clear();
        Dati.AltezzaLocale = 0.0f;
        Dati.IndiceOrigineSuperficie = -1;
        Dati.TestoOrigineSuperficie.clear();
        Dati.IndiceOrigineSuperficieUtile = -1;
        Dati.TestoOrigineSuperficieUtile.clear();
        Dati.IndiceRipartizione = -1;
        Dati.TestoRipartizione.clear();
        Dati.ServizioRiscaldamento = false;
        Dati.ServizioRaffrescamento = false;
        Dati.ServizioACS = false;
        Dati.ServizioIlluminazione = false;
    }
}
