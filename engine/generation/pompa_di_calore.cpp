#include "engine/generation/metodi_generatore.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/numeri.h"

namespace ModuloB {

using namespace mCalcolo;

double CopMese(double cop, double tref, double te)
{
    return cop * (te + 20.0) / (tref + 20.0) * (tref + 80.0) / (te + 80.0);
}

bool CalcolaPompaDiCalore(AmbienteGeneratore& ambiente, const XmlNode& generatore, const XmlNode& uscita,
                          const Mensile64& q, const Mensile64& /*ore*/)
{
    const XmlNode p = generatore.SearchForTag(XmlNode(), QStringLiteral("Pdc_Uni_10348"));
    if (!p) {
        ambiente.Errore = QStringLiteral("mancano i dati della pompa di calore");
        return false;
    }
    const int energia = CodicePercorso(p, QStringLiteral("Tipo_Energia_Utilizzata"), QStringLiteral("Codice")) - 1;
    const bool variabile = CodicePercorso(p, QStringLiteral("Tipo_Sorgente_Esterna"), QStringLiteral("Codice")) - 1 != 0;
    const double cop = NumeroPercorso(p, QStringLiteral("Cop"));
    const double tref = NumeroPercorso(p, QStringLiteral("Tref"));
    const std::int16_t combustibile = CodicePercorso(p, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Codice"));

    Mensile64 copMese{}, qgnin{};
    for (int m = 1; m <= 12; ++m) {
        if (q[m] == 0.0)
            continue;
        if (variabile) {
            const double te = ambiente.Stato.TemperatureEsterneMensili[m];
            if (tref + 20.0 == 0.0 || te + 80.0 == 0.0) {
                ambiente.Errore = QStringLiteral("la temperatura di riferimento della pompa di calore non permette di correggere il COP");
                return false;
            }
            copMese[m] = CopMese(cop, tref, te);
        } else {
            copMese[m] = cop;
        }
        if (!(copMese[m] > 0.0)) {
            ambiente.Errore = QStringLiteral("il COP della pompa di calore deve essere maggiore di 0 (mese %1)").arg(m);
            return false;
        }
        qgnin[m] = q[m] / copMese[m];
    }

    const XmlNode tipoEnergia = uscita.NewChild(QStringLiteral("Tipo_Energia_Utilizzata"));
    tipoEnergia.NewChild(QStringLiteral("Codice"), LeggiContenuto(p, QStringLiteral("Tipo_Energia_Utilizzata"), QStringLiteral("Codice")));
    tipoEnergia.NewChild(QStringLiteral("Descrizione"),
                         LeggiContenuto(p, QStringLiteral("Tipo_Energia_Utilizzata"), QStringLiteral("Descrizione")));
    const XmlNode tipo = uscita.NewChild(QStringLiteral("Tipo_Combustibile"));
    tipo.NewChild(QStringLiteral("Codice"), LeggiContenuto(p, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Codice")));
    tipo.NewChild(QStringLiteral("Descrizione"), LeggiContenuto(p, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Descrizione")));
    uscita.NewChild(QStringLiteral("Fattore_Emissione_CO2_Eq"), p.GetChildContent(QStringLiteral("Fattore_Emissione_CO2_Eq")));
    // A fuel-driven heat pump: the default lower heating value of its fuel, in kWh per unit.
    const QString pci = energia != 0 ? TestoGenerale(PotereCalorificoCombustibile(combustibile) / 1000.0f) : QStringLiteral("0");
    uscita.NewChild(QStringLiteral("Potere_Calorifico_Inferiore"), pci);
    const Mensile64 zero{};
    ScriviSerieIntera(uscita, QStringLiteral("Qgnout"), q);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnaux"), zero);
    ScriviSerieIntera(uscita, QStringLiteral("Tagn"), zero);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnlt"), zero);
    ScriviSerieArrotondata(uscita, QStringLiteral("Etagn"), copMese, 3);
    ScriviSerieIntera(uscita, QStringLiteral("Qbr"), zero);
    ScriviSerieIntera(uscita, QStringLiteral("Qaf"), zero);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnin"), qgnin);
    return true;
}

} // namespace ModuloB
