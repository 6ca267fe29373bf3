#include "engine/generation/metodi_generatore.h"
#include "engine/generation/temperature_acqua.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/messaggi.h"

#include <cmath>

namespace ProceduraDirettiva {

using namespace mCalcolo;

namespace {

struct Costanti
{
    double fPn = 0.0, thetaInt = 0.0, fPint = 0.0;
};

Costanti costantiTipo(int tipo, int combustibile)
{
    switch (tipo) {
    case 1: return {0.04, 50.0, 0.05};  // standard
    case 2: return {0.04, 40.0, 0.05};  // low temperature
    case 3:                             // condensing
        return combustibile == 1 ? Costanti{0.2, 30.0, 0.2} : Costanti{0.1, 70.0, 0.1};
    default: return {};
    }
}

} // namespace

bool CalcolaGeneratoreDirettiva(AmbienteGeneratore& ambiente, const XmlNode& generatore, const XmlNode& uscita,
                                const Mensile64& q, const Mensile64& ore)
{
    const XmlNode d = generatore.SearchForTag(XmlNode(), QStringLiteral("Calcolo_Direttiva"));
    if (!d) {
        ambiente.Errore = QStringLiteral("mancano i dati del generatore (Direttiva 92/42/CEE)");
        return false;
    }
    const int tipo = CodicePercorso(d, QStringLiteral("Tipo_Generatore_Per_Funzionamento"), QStringLiteral("Codice"));
    const XmlNode combustibile = d.SearchForTag(XmlNode(), QStringLiteral("Tipo_Combustibile"));
    const int codiceCombustibile = CodicePercorso(combustibile, QStringLiteral("Codice"));
    const int ubicazione = CodicePercorso(d, QStringLiteral("Ubicazione"), QStringLiteral("Codice"));
    const double pn = NumeroPercorso(d, QStringLiteral("Potenza_Termica_Utile")) * 1000.0;
    const double etaPn = NumeroPercorso(d, QStringLiteral("Rendimento_Pn"));
    const double pint = NumeroPercorso(d, QStringLiteral("Potenza_utile_Intermedia")) * 1000.0;
    const double etaPint = NumeroPercorso(d, QStringLiteral("Rendimento_Potenza_Intermedia"));
    const double fenv = NumeroPercorso(d, QStringLiteral("Frazione_Perdite_Carico_Nullo"));
    const double p0 = NumeroPercorso(d, QStringLiteral("Perdite_Carico_Nullo"));
    const double wn = NumeroPercorso(d, QStringLiteral("Potenza_Ausiliari_Potenza_Nominale"));
    const double wint = NumeroPercorso(d, QStringLiteral("Potenza_Ausiliari_Potenza_Intermedia"));
    const double w0 = NumeroPercorso(d, QStringLiteral("Potenza_Ausiliari_Carico_Nullo"));

    if (!(pn > 0.0)) {
        ambiente.Errore = QStringLiteral("manca la potenza termica utile del generatore (Direttiva 92/42/CEE)");
        return false;
    }
    if (pint < 0.0 || pint > pn) {
        ambiente.Errore = QStringLiteral("la potenza utile intermedia del generatore deve essere compresa fra 0 e la potenza termica utile (Direttiva 92/42/CEE)");
        return false;
    }

    ModuloB::DatiTemperatureAcqua temperature;
    if (!ModuloB::LeggiTemperatureAcqua(ambiente.Stato, temperature, d, q, ore, ambiente.Errore))
        return false;

    const Costanti k0 = costantiTipo(tipo, codiceCombustibile);
    double k = 0.0;
    Mensile64 tagn{}, tavg{}, tret{};
    for (int m = 1; m <= 12; ++m) {
        switch (ubicazione) {
        case 1: tagn[m] = ambiente.Stato.TemperatureEsterneMensili[m]; k = 1.0; break; // outdoors
        case 2: tagn[m] = 15.0; k = 0.3; break;                                        // plant room
        case 3: tagn[m] = 20.0; k = 0.0; break;                                        // heated space
        default: tagn[m] = 0.0; k = 0.0; break;
        }
        tret[m] = temperature.TemperatureRitorno[m];
        tavg[m] = (static_cast<double>(temperature.TemperatureMandata[m]) + tret[m]) / 2.0;
    }

    Mensile64 qgnlt{}, qgnaux{}, qbr{}, qgnin{}, eta{};
    const double fcInt = pint / pn;
    for (int m = 1; m <= 12; ++m) {
        if (!(q[m] > 0.0))
            continue;
        const double tw = tipo == 3 ? tret[m] : tavg[m];
        const double phi = ore[m] > 0.0 ? q[m] / ore[m] : 0.0;
        const double fc = phi / pn;
        const double etaPnC = etaPn + k0.fPn * (70.0 - tw);
        const double etaPintC = etaPint + k0.fPint * (k0.thetaInt - tw);
        if (!(etaPnC > 0.0) || (pint > 0.0 && !(etaPintC > 0.0))) {
            ambiente.Errore = QStringLiteral("i rendimenti del generatore corretti per la temperatura dell'acqua non sono positivi (Direttiva 92/42/CEE)");
            return false;
        }
        const double plPn = (100.0 - etaPnC) / etaPnC * pn;
        const double plPint = pint > 0.0 ? (100.0 - etaPintC) / etaPintC * pint : 0.0;
        double p0c = 0.0;
        if (tw - tagn[m] > 0.0)
            p0c = std::pow((tw - tagn[m]) / 50.0, 1.25) * p0;
        double pl = 0.0;
        if (phi >= 0.0 && phi < pint)
            pl = p0c + phi / pint * (plPint - p0c);
        else if (phi >= pint && phi <= pn)
            pl = pn == pint ? plPint : plPint + (phi - pint) / (pn - pint) * (plPn - plPint);
        qgnlt[m] = pl * ore[m];

        double waux = 0.0;
        if (fc >= 0.0 && fc < fcInt)
            waux = fcInt == 0.0 ? w0 : w0 + fc / fcInt * (wint - w0);
        else
            waux = fcInt == 1.0 ? wint : wint + (fc - fcInt) * (wn - wint) / (1.0 - fcInt);
        qgnaux[m] = ore[m] * waux;
        qbr[m] = qgnaux[m] * 0.25 * (1.0 - k);
        const double involucro = (1.0 - k) * p0c * fenv * ore[m];
        qgnin[m] = qgnlt[m] + q[m] - (involucro + qbr[m]);
    }

    for (int m = 1; m <= 12; ++m)
        if (q[m] - pn * ore[m] > 0.0) {
            ambiente.Messaggi.Messaggio(MessaggioFattoreCarico, TipoMessaggio::Avviso);
            return false;
        }
    for (int m = 1; m <= 12; ++m)
        if (q[m] > 0.0 && qgnin[m] > 0.0)
            eta[m] = q[m] / qgnin[m];

    const XmlNode vettore = d.GetChildWithTag(QStringLiteral("Vettore_Energetico"));
    ScriviCombustibile(uscita, vettore.GetChildWithTag(QStringLiteral("Tipo_Combustibile")), vettore);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnout"), q);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnaux"), qgnaux);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tagn"), tagn, 2);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tgnwavg"), tavg, 2);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tgnwr"), tret, 2);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnlt"), qgnlt);
    ScriviSerieArrotondata(uscita, QStringLiteral("Etagn"), eta, 3);
    ScriviSerieIntera(uscita, QStringLiteral("Qbr"), qbr);
    ScriviSerieIntera(uscita, QStringLiteral("Qaf"), Mensile64{});
    ScriviSerieIntera(uscita, QStringLiteral("Qgnin"), qgnin);
    return true;
}

} // namespace ProceduraDirettiva
