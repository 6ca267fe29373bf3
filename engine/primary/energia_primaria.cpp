#include "engine/primary/energia_primaria.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/numeri.h"

namespace mCalcolo {

namespace {

// What the step needs of one generator block.
struct Generatore
{
    XmlNode blocco;
    bool pompaElettrica = false;
    double lhv = 0.0;       // Wh per unit of fuel; 0: no fuel
    float fattore = 1.0f;   // primary-energy factor of what it takes in
    Mensile64 qgnaux{}, qgnin{};

    explicit Generatore(const XmlNode& b) : blocco(b)
    {
        if (!b)
            return;
        const int metodo = CodicePercorso(b, QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Codice"));
        const int energia = CodicePercorso(b, QStringLiteral("Tipo_Energia_Utilizzata"), QStringLiteral("Codice"));
        pompaElettrica = metodo == 4 && energia == 1;
        lhv = pompaElettrica ? 0.0 : NumeroPercorso(b, QStringLiteral("Potere_Calorifico_Inferiore")) * 1000.0;
        if (b.GetChildWithTag(QStringLiteral("Fattore_Conversione_Energia_Primaria")))
            fattore = SinglePercorso(b, QStringLiteral("Fattore_Conversione_Energia_Primaria"));
        qgnaux = LeggiSerieFiglio(b, QStringLiteral("Qgnaux"));
        qgnin = LeggiSerieFiglio(b, QStringLiteral("Qgnin"));
    }

    // Emission factor of what it takes in: the electricity's for an electric heat pump.
    double emissione(double femCO2) const
    {
        if (pompaElettrica)
            return femCO2;
        return static_cast<double>(SinglePercorso(blocco, QStringLiteral("Fattore_Emissione_CO2_Eq")));
    }
};

} // namespace

float TrovaPotereCalorificoInferiore(std::int16_t codice)
{
    if (codice == 2)
        return 11870.0f;
    if (codice == 3)
        return 28988.0f;
    return 9940.0f;
}

double EnergiaPrimariaElettrica(double energia, double fpel)
{
    return fpel * energia * 11.86;
}

bool CalcolaEnergiaPrimaria(const XmlNode& radice, double fpel, double femCO2, bool combinato)
{
    Mensile64 qhc{}, qwcDedicato{}, qwcCombinato{}, scaldaAcqua{}, qhaux{}, qwaux{};
    Mensile64 elettricitaH{}, elettricitaW{}, combustibileH{}, combustibileW{};
    double co2 = 0.0;

    // 1. Water heaters of the zones.
    const XmlNode acs = radice.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    const XmlNode zone = acs ? acs.GetChildWithTag(QStringLiteral("Zone")) : XmlNode();
    for (XmlNode z = zone ? zone.FirstChild() : XmlNode(); z; z = z.NextSibling()) {
        if (!FlagPercorso(z, QStringLiteral("ScaldaAcqua")))
            continue;
        const bool elettrico = CodicePercorso(z, QStringLiteral("Tipo_Apparecchio"), QStringLiteral("Codice")) == 3;
        const float fp = elettrico ? static_cast<float>(fpel * 11.86) : 1.0f;
        const float fe = elettrico ? static_cast<float>(femCO2) : 0.277f;
        const Mensile64 qpw = LeggiSerieFiglio(z, QStringLiteral("QpW"));
        for (int m = 1; m <= 12; ++m) {
            scaldaAcqua[m] += static_cast<double>(fp) * qpw[m];
            co2 += qpw[m] / 1000.0 * static_cast<double>(fe);
            if (elettrico)
                elettricitaW[m] += qpw[m];
            else
                combustibileW[m] += static_cast<double>(fp) * qpw[m] / static_cast<double>(TrovaPotereCalorificoInferiore(1));
        }
    }

    // 2. Central hot water auxiliaries.
    const XmlNode centrale = acs ? acs.GetChildWithTag(QStringLiteral("Impianto_Centralizzato")) : XmlNode();
    if (centrale) {
        const Mensile64 qauxd = LeggiSerieFiglio(centrale, QStringLiteral("Qauxd"));
        const Mensile64 qauxdpp = LeggiSerieFiglio(centrale, QStringLiteral("Qauxdpp"));
        for (int m = 1; m <= 12; ++m) {
            qwaux[m] = qauxd[m] + qauxdpp[m];
            elettricitaW[m] += qwaux[m];
        }
    }

    const XmlNode gruppo = radice.GetChildWithTag(QStringLiteral("Gruppo_Termico"));
    const Generatore dedicato(gruppo ? gruppo.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")) : XmlNode());
    const Generatore riscaldamento(gruppo ? gruppo.GetChildWithTag(QStringLiteral("Riscaldamento")) : XmlNode());

    // 3. Generator dedicated to hot water; its primary-energy factor applies as for heating.
    if (dedicato.blocco) {
        for (int m = 1; m <= 12; ++m) {
            qwaux[m] += dedicato.qgnaux[m];
            elettricitaW[m] += dedicato.qgnaux[m];
            qwcDedicato[m] += dedicato.qgnin[m];
            if (dedicato.lhv > 0.0)
                combustibileW[m] += dedicato.qgnin[m] / dedicato.lhv;
            qwcDedicato[m] = static_cast<double>(dedicato.fattore) * qwcDedicato[m];
        }
    }

    // 4. Heating (or combined) generator; its factor applies to all it takes in.
    if (riscaldamento.blocco) {
        if (combinato) {
            const XmlNode quota = gruppo.GetChildWithTag(QStringLiteral("Quota_Combinato"));
            const Mensile64 ph = LeggiSerieFiglio(quota, QStringLiteral("PH"));
            const Mensile64 pw = LeggiSerieFiglio(quota, QStringLiteral("PW"));
            for (int m = 1; m <= 12; ++m) {
                const double auxH = Intero(riscaldamento.qgnaux[m] * ph[m]);
                const double auxW = Intero(riscaldamento.qgnaux[m] * pw[m]);
                qhaux[m] += auxH;
                elettricitaH[m] += auxH;
                qwaux[m] += auxW;
                elettricitaW[m] += auxW;
                const double inH = Intero(riscaldamento.qgnin[m] * ph[m]);
                const double inW = Intero(riscaldamento.qgnin[m] * pw[m]);
                qhc[m] += inH;
                qwcCombinato[m] += inW;
                if (riscaldamento.lhv > 0.0) {
                    combustibileH[m] += inH / riscaldamento.lhv;
                    combustibileW[m] += inW / riscaldamento.lhv;
                }
            }
        } else {
            for (int m = 1; m <= 12; ++m) {
                qhaux[m] += riscaldamento.qgnaux[m];
                elettricitaH[m] += riscaldamento.qgnaux[m];
                qhc[m] += riscaldamento.qgnin[m];
                if (riscaldamento.lhv > 0.0)
                    combustibileH[m] += riscaldamento.qgnin[m] / riscaldamento.lhv;
            }
        }
        for (int m = 1; m <= 12; ++m) {
            qhc[m] = static_cast<double>(riscaldamento.fattore) * qhc[m];
            qwcCombinato[m] = static_cast<double>(riscaldamento.fattore) * qwcCombinato[m];
        }
        const XmlNode fabbisogno = TrovaNodo(radice, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Riscaldamento"));
        for (const QString& tag : {QStringLiteral("Qauxe"), QStringLiteral("Qauxd")}) {
            const Mensile64 v = LeggiSerieFiglio(fabbisogno, tag);
            for (int m = 1; m <= 12; ++m) {
                qhaux[m] += v[m];
                elettricitaH[m] += v[m];
            }
        }
    }

    // 5. Solar auxiliaries.
    const XmlNode solare = gruppo ? gruppo.GetChildWithTag(QStringLiteral("Solare_Termico")) : XmlNode();
    if (solare) {
        const Mensile64 auxH = LeggiSerieFiglio(solare, QStringLiteral("QsolAuxH"));
        const Mensile64 auxW = LeggiSerieFiglio(solare, QStringLiteral("QsolAuxW"));
        for (int m = 1; m <= 12; ++m) {
            qhaux[m] += auxH[m];
            elettricitaH[m] += auxH[m];
            qwaux[m] += auxW[m];
            elettricitaW[m] += auxW[m];
        }
    }

    // 6. CO2 of the generators.
    for (const Generatore* g : {&riscaldamento, &dedicato}) {
        if (!g->blocco)
            continue;
        const double fe = static_cast<double>(static_cast<float>(g->emissione(femCO2)));
        for (int m = 1; m <= 12; ++m)
            co2 += g->qgnin[m] / 1000.0 * fe;
    }
    co2 = mGlobal::ArrotondaBancario(co2, 4);

    // 7. Electric heat pumps: the electricity they take, as primary energy.
    if (riscaldamento.blocco && riscaldamento.pompaElettrica)
        for (int m = 1; m <= 12; ++m) {
            elettricitaH[m] = Intero(qhc[m] + elettricitaH[m]);
            qhc[m] = Intero(EnergiaPrimariaElettrica(qhc[m], fpel));
            if (combinato) {
                elettricitaW[m] = Intero(qwcCombinato[m] + elettricitaW[m]);
                qwcCombinato[m] = Intero(EnergiaPrimariaElettrica(qwcCombinato[m], fpel));
            }
        }
    if (dedicato.blocco && dedicato.pompaElettrica)
        for (int m = 1; m <= 12; ++m) {
            elettricitaW[m] = Intero(qwcDedicato[m] + elettricitaW[m]);
            qwcDedicato[m] = Intero(EnergiaPrimariaElettrica(qwcDedicato[m], fpel));
        }

    // 8. Auxiliaries and totals.
    Mensile64 qwc{}, qphaux{}, qpwaux{}, qp{};
    double consumoH = 0.0, consumoW = 0.0, elettricoH = 0.0, elettricoW = 0.0;
    for (int m = 1; m <= 12; ++m) {
        qwc[m] = qwcDedicato[m] + qwcCombinato[m];
        qphaux[m] = EnergiaPrimariaElettrica(qhaux[m], fpel);
        qpwaux[m] = EnergiaPrimariaElettrica(qwaux[m], fpel);
        qp[m] = qwc[m] + qhc[m] + scaldaAcqua[m] + qphaux[m] + qpwaux[m];
        co2 += (qhaux[m] + qwaux[m]) / 1000.0 * femCO2;
        consumoH += combustibileH[m];
        consumoW += combustibileW[m];
        elettricoH += elettricitaH[m];
        elettricoW += elettricitaW[m];
        qwc[m] += scaldaAcqua[m];
    }

    // 9. The section.
    const XmlNode e = radice.NewChild(QStringLiteral("Fabbisogno_Energia_Primaria"));
    ScriviSerieIntera(e, QStringLiteral("QHc"), qhc);
    ScriviSerieIntera(e, QStringLiteral("QWc"), qwc);
    ScriviSerieIntera(e, QStringLiteral("QHaux"), qhaux);
    ScriviSerieIntera(e, QStringLiteral("QWaux"), qwaux);
    e.NewChild(QStringLiteral("fpel"), TestoGenerale(fpel));
    ScriviSerieIntera(e, QStringLiteral("QpHaux"), qphaux);
    ScriviSerieIntera(e, QStringLiteral("QpWaux"), qpwaux);
    ScriviSerieIntera(e, QStringLiteral("Qp"), qp);
    e.NewChild(QStringLiteral("CO2eq"), TestoGenerale(co2));
    e.NewChild(QStringLiteral("Consumo_Combustibile_Riscaldamento"), TestoDecimale3(consumoH));
    e.NewChild(QStringLiteral("Consumo_Combustibile_ACS"), TestoDecimale3(consumoW));
    e.NewChild(QStringLiteral("Consumo_Energia_Elettrica_Riscaldamento"), TestoDecimale3(elettricoH / 1000.0));
    e.NewChild(QStringLiteral("Consumo_Energia_Elettrica_ACS"), TestoDecimale3(elettricoW / 1000.0));
    return true;
}

} // namespace mCalcolo
