#include "document/pagine/ventilazione_calcoli.h"

#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/tabella_uni10339.h"

namespace mVentilazione {

namespace {

const VoceUni10339* Voce(int uso, int ambiente)
{
    for (const VoceUni10339& v : TabellaUni10339())
        if (v.Uso == uso && v.Ambiente == ambiente)
            return &v;
    return nullptr;
}

// Rounded to two decimals as the page shows it ("0.00") and read back.
float DueDecimali(double x)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(static_cast<float>(x), "0.00"))));
}

} // namespace

bool UsoResidenziale(int uso)
{
    return uso == 0 || uso == 1 || uso == UsoIndustriale;
}

namespace {

bool OrigineConvenzionale(int uso, int tipo)
{
    return tipo == 0 && (uso < 0 || UsoResidenziale(uso));
}

} // namespace

const QStringList& OriginiTassoRicambio(int uso, int tipo)
{
    return OrigineConvenzionale(uso, tipo) ? ModuloB::ListaOriginiTassoRicambioResidenziale()
                                           : ModuloB::ListaOriginiTassoRicambio();
}

const QStringList& AltreOriginiTassoRicambio(int uso, int tipo)
{
    return OrigineConvenzionale(uso, tipo) ? ModuloB::ListaOriginiTassoRicambio()
                                           : ModuloB::ListaOriginiTassoRicambioResidenziale();
}

float PortataAriaEffettiva(float q, float ns, float area, float volume)
{
    if (area == 0.0f || volume == 0.0f || ns == 0.0f)
        return 0.0f;
    const float persone = volume / (volume / area / ns);
    if (persone <= 15.0f)
        return q;
    float ridotto;
    if (q < 7.0f)
        ridotto = 4.0f;
    else if (q < 10.0f)
        ridotto = 5.5f;
    else if (q < 12.5f)
        ridotto = 7.0f;
    else
        ridotto = 8.5f;
    if (persone >= 45.0f)
        return ridotto;
    return q + (persone - 15.0f) * (ridotto - q) / 30.0f;
}

bool AmbienteAffollato(int uso, int ambiente)
{
    const VoceUni10339* v = Voce(uso, ambiente);
    return v && v->Tipo == TipoVoceUni10339::Affollato;
}

RicambioTabella CalcolaRicambioAria(int uso, int ambiente, bool origineTabella, int percentuale, float area,
                                    float volume)
{
    RicambioTabella r;
    const VoceUni10339* v = Voce(uso, ambiente);
    if (!v)
        return r;
    float qop = 0.0f;
    float qos = 0.0f;
    float ns = 0.0f;
    bool estrazione = false;
    switch (v->Tipo) {
    case TipoVoceUni10339::Persone:
        qop = v->Qop;
        ns = v->Ns;
        break;
    case TipoVoceUni10339::Affollato:
        ns = v->Ns;
        qop = PortataAriaEffettiva(v->Qop, v->Ns, area, volume);
        r.Affollato = true;
        break;
    case TipoVoceUni10339::Superficie:
        qos = v->Qos;
        break;
    case TipoVoceUni10339::Estrazione:
        estrazione = true;
        break;
    case TipoVoceUni10339::NonDisponibile:
        if (origineTabella) {
            r.esito = RicambioTabella::Esito::NonDisponibile;
            r.Portata = -1.0f;
            return r;
        }
        qop = v->Qop;
        break;
    }
    // Every branch below divides by the volume.
    if (volume <= 0.0f && !estrazione)
        return r;
    if (estrazione) {
        r.esito = RicambioTabella::Esito::Estrazione;
        r.Ricambio = v->Estrazione;
    } else if (qop > 0.0f && ns > 0.0f) {
        r.esito = RicambioTabella::Esito::Persone;
        r.Ricambio = DueDecimali(percentuale / 100.0 * (static_cast<double>(qop) * 3.6 * ns)
                                 * (static_cast<double>(area) / volume));
        r.QopOraria = static_cast<float>(qop * 3.6);
        r.Ns = ns;
    } else if (qos > 0.0f) {
        r.esito = RicambioTabella::Esito::Superficie;
        r.Ricambio = DueDecimali(static_cast<double>(qos) * 3.6 * area / volume);
        r.QosOraria = static_cast<float>(qos * 3.6);
    } else {
        return r;
    }
    r.Portata = DueDecimali(static_cast<double>(volume) * r.Ricambio);
    return r;
}

EsitoPortata CalcolaPortataProgetto(int uso, int origine, int tipo, float volume, float ricambio, float k,
                                    float rendimento, const std::function<float(int)>& tabella, float& portata)
{
    if (tipo < 0 || tipo > 2)
        return EsitoPortata::Invariata;
    const double vn = static_cast<double>(volume) * ricambio;
    if (UsoResidenziale(uso) || origine == 1) {
        switch (tipo) {
        case 0: portata = static_cast<float>(vn); break;
        case 1: portata = static_cast<float>(vn * k); break;
        default: portata = static_cast<float>(vn * (1.0 - rendimento) * k); break;
        }
        return EsitoPortata::Calcolata;
    }
    if (origine != 0 || !tabella)
        return EsitoPortata::Invariata;
    // The look-up is tested before it is multiplied: a missing value must never
    // turn into a negative or zero flow that is stored as if it were computed.
    const float t = tabella(tipo == 0 ? 60 : 100);
    if (t <= 0.0f)
        return EsitoPortata::TabellaNonDisponibile;
    switch (tipo) {
    case 0: portata = t; break;
    case 1: portata = static_cast<float>(static_cast<double>(t) * k); break;
    default: portata = static_cast<float>((1.0 - rendimento) * t * k); break;
    }
    return EsitoPortata::Calcolata;
}

DisposizioneVentilazione Disposizione(int uso, int tipo, int origine, int origineK)
{
    DisposizioneVentilazione d;
    d.OriginiNaturali = tipo == 0;
    d.OrigineBloccata = uso == UsoSenzaAmbienti || (uso == UsoIndustriale && tipo != 0);
    d.Origine = d.OrigineBloccata ? 1 : origine;
    switch (d.Origine) {
    case 0:
        if (UsoResidenziale(uso) && tipo == 0) {
            d.RicambioConvenzionale = true;
        } else {
            d.AmbienteVisibile = true;
            d.AreaVisibile = true;
            d.TabellaVisibile = true;
        }
        d.DidascaliaNaturale = uso >= 2 && uso <= 12 && tipo == 0;
        break;
    case 1:
        d.RicambioAbilitato = true;
        d.PulsanteTabella13789 = true;
        break;
    default:
        break;
    }
    d.BveAbilitato = tipo != 0;
    d.SempliceFlusso = tipo == 1 || tipo == 2;
    d.Recuperatore = tipo == 2;
    d.VentilazioneNotturna = d.SempliceFlusso;
    if (d.SempliceFlusso) {
        d.SistemaAbilitato = origineK == 0;
        d.KAbilitato = origineK == 1;
    }
    return d;
}

float CoefficienteKSistema(int sistema)
{
    switch (sistema) {
    case 0: return 1.0f;
    case 1: return 0.6f;
    default: return 0.0f;
    }
}

} // namespace mVentilazione
