#include "engine/plant/appendice_a.h"

#include "engine/plant/aiuti_impianto.h"

#include "app/mesi.h"

#include <cmath>

namespace mCalcolo {

namespace {

// 3.24 x pi and 16.5 x pi: the bare pipe in air, inside and facing outside.
constexpr double coefficienteTuboNudo = 10.17876019763092;
constexpr double coefficienteTuboEsterno = 51.83627878423154;

const QString tagAppendice = QStringLiteral("Appendice_A");
const QString tagTrasmittanza = QStringLiteral("Trasmittanza_Tubazioni_Dati_Calcolo");
const QString tagTemperatura = QStringLiteral("Dati_Temperatura_Media");

} // namespace

float TrasmittanzaTuboNudo(float diametro, double deltaTheta)
{
    const double dt = std::max(deltaTheta, 0.0);
    return static_cast<float>(std::pow(dt, 0.3) * static_cast<double>(static_cast<float>(coefficienteTuboNudo * diametro)));
}

float TrasmittanzaTuboNudoEsterno(float diametro)
{
    return static_cast<float>(coefficienteTuboEsterno * static_cast<double>(diametro));
}

float MediaTemperatureEsterne(const StatoCalcolo& stato)
{
    float somma = 0.0f;
    for (int m = 1; m <= 12; ++m)
        somma += stato.TemperatureEsterneMensili[m];
    return somma / 12.0f;
}

void CalcolaFattoreCarico(Mensile& fc, const Mensile64& q, float potenza)
{
    if (potenza == 0.0f)
        return;
    for (int m = 1; m <= 12; ++m) {
        const float divisore = static_cast<float>(mGlobalFunctions::GiorniMese(m)) * potenza * 24.0f;
        fc[m] = static_cast<float>(q[m] / 1000.0 / static_cast<double>(divisore));
    }
}

float TemperaturaMediaAcquaMese(float thetaF, float thetaR, float& fc, float n, float thetaA)
{
    if (fc < 0.0f)
        fc = 0.0f;
    if (n == 0.0f)
        return 0.0f;
    if (fc == 0.0f)
        return thetaA; // no load: the water sits at the room temperature (also for a negative exponent)
    const double potenza = std::pow(static_cast<double>(fc), 1.0 / static_cast<double>(n));
    return static_cast<float>(static_cast<double>(thetaA)
                              + potenza * (static_cast<double>(thetaF + thetaR) / 2.0 - static_cast<double>(thetaA)));
}

void CalcolaPerditeAppendiceA(const StatoCalcolo& stato, const XmlNode& contenitore, Mensile64& ql, Mensile64& qrh)
{
    ql.fill(0.0);
    qrh.fill(0.0);
    const XmlNode a = contenitore ? contenitore.GetChildWithTag(tagAppendice) : XmlNode();
    if (!a)
        return;

    const std::int16_t posizione = CodicePercorso(a, QStringLiteral("Posizione_Tubazioni"), QStringLiteral("Codice"));
    if (posizione < 1 || posizione > 5)
        return; // unknown position: no losses of its own, never those of another network
    const float btrx = SinglePercorso(a, QStringLiteral("Fattore_Di_Correzione_Btrx"));

    // 1. Ambient temperature around the pipes.
    Mensile thetaA{};
    const float media = MediaTemperatureEsterne(stato);
    for (int m = 1; m <= 12; ++m) {
        const float te = stato.TemperatureEsterneMensili[m];
        switch (static_cast<PosizioneTubazioni>(posizione)) {
        case PosizioneTubazioni::Interno: thetaA[m] = 20.0f; break;
        case PosizioneTubazioni::Esterno: thetaA[m] = te; break;
        case PosizioneTubazioni::NonRiscaldato: thetaA[m] = 20.0f - (20.0f - te) * btrx; break;
        case PosizioneTubazioni::CentraleTermica: thetaA[m] = 15.0f; break;
        case PosizioneTubazioni::Interrate: thetaA[m] = media; break;
        }
    }

    // 2. Mean water temperature.
    Mensile thetaW{};
    const QString descrizione = LeggiContenuto(a, tagTemperatura, QStringLiteral("Riscaldamento"),
                                               QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Descrizione"));
    const std::int16_t origine = CodicePercorso(a, tagTemperatura, QStringLiteral("Riscaldamento"),
                                                QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    const float tempMedia = SinglePercorso(a, tagTemperatura, QStringLiteral("Riscaldamento"), QStringLiteral("Temp_Media"));
    if (descrizione == u"Inserimento manuale" || origine == 3) {
        thetaW.fill(tempMedia);
    } else if (origine == 1) {
        const XmlNode a4 = TrovaNodo(a, tagTemperatura, QStringLiteral("Riscaldamento"), QStringLiteral("Appendice_A4"));
        const float p = SinglePercorso(a4, QStringLiteral("Potenza_Termica_Unita_Terminali"));
        const float tf = SinglePercorso(a4, QStringLiteral("Temperatura_Mandata"));
        const float tr = SinglePercorso(a4, QStringLiteral("Temperatura_Ritorno"));
        const float n = SinglePercorso(a4, QStringLiteral("Esponente_Curva"));
        Mensile fc{};
        CalcolaFattoreCarico(fc, stato.QhrEdificio, p);
        for (int m = 1; m <= 12; ++m)
            thetaW[m] = TemperaturaMediaAcquaMese(tf, tr, fc[m], n, thetaA[m]);
    }

    // 3. Linear transmittance.
    const std::int16_t tipo = CodicePercorso(a, tagTrasmittanza, QStringLiteral("Tipo_Tubazioni"), QStringLiteral("Codice"));
    Mensile u{};
    float d = 0.0f;
    if (posizione != 5 && tipo == 1) {
        d = SinglePercorso(a, tagTrasmittanza, QStringLiteral("Diametro_Esterno_Tubi"));
        for (int m = 1; m <= 12; ++m) {
            u[m] = posizione == 2 ? TrasmittanzaTuboNudoEsterno(d)
                                  : TrasmittanzaTuboNudo(d, static_cast<double>(thetaW[m] - thetaA[m]));
        }
    } else {
        u.fill(SinglePercorso(a, tagTrasmittanza, QStringLiteral("Trasmittanza_Elementi")));
    }

    // 4. Lengths and recovered share.
    const float l = SinglePercorso(a, QStringLiteral("Lunghezza_Elementi"));
    float leq = 0.0f;
    if (LeggiContenuto(a, tagTrasmittanza, QStringLiteral("Singolarita"), QStringLiteral("Staffe_Presenti")) == u"True")
        leq = SinglePercorso(a, tagTrasmittanza, QStringLiteral("Singolarita"), QStringLiteral("Lunghezza_Equivalente"));
    const std::int16_t percentuale = CodicePercorso(a, QStringLiteral("Percentuale_Di_Utilizzo_Recupero"));
    const float lct = SinglePercorso(a, tagTrasmittanza, QStringLiteral("Singolarita"), QStringLiteral("In_Centrale_Termica"),
                                     QStringLiteral("Lunghezza_Equivalente"));

    // 5-6. Monthly losses.
    for (int m = 1; m <= 12; ++m) {
        const float dt = thetaW[m] - thetaA[m];
        const float base = (l + leq) * u[m] * dt;
        const float giorni = static_cast<float>(mGlobalFunctions::GiorniMese(m));
        const float giorniRisc = static_cast<float>(stato.CalcolaGiorniRiscaldamento(m));
        ql[m] = Intero(static_cast<double>(base * giorni * 24.0f));
        if (percentuale != 0)
            qrh[m] = Intero(static_cast<double>(base * giorniRisc * 24.0f) * static_cast<double>(percentuale) / 100.0);
        if (posizione == 4) {
            const float uRaccordi = TrasmittanzaTuboNudo(d, static_cast<double>(dt));
            const float e = static_cast<float>(Intero(static_cast<double>(dt * lct * uRaccordi * giorni * 24.0f)));
            ql[m] += static_cast<double>(e);
        }
    }
}

} // namespace mCalcolo
