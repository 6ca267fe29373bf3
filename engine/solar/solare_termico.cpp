/*
 * Turns the project's solar plant data into monthly solar heat and pump electricity for space
 * heating (H) and hot water (W), and then into the losses that the plant adds.
 * CalcolaSolareTermico first splits the plant between the two uses, then either distributes the
 * hand-entered output or gathers climate and collector data and applies a polynomial correlation
 * per month and use. CalcolaPerditeSolare is a separate step that takes loads and solar outputs as
 * arguments, so it needs those outputs first. It also reads the heating season held in
 * StatoCalcolo. Monthly arrays run from 1 to 12, while XML attribute positions start at 0.
 */
#include "engine/solar/solare_termico.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "app/numeri.h"

#include <cmath>

namespace mSolareTermico {

using namespace mCalcolo;

namespace {

// Correlation coefficients c1 .. c6 with and without storage.
constexpr double coefficientiConAccumulo[6] = {1.029, -0.065, -0.245, 0.0018, 0.0215, 0.0};
// The position in either table fixes the term it multiplies in CalcolaSolareTermico: Y, X, Y², X²,
// Y³, X³. Reordering a table without the polynomial would change the results silently.
constexpr double coefficientiSenzaAccumulo[6] = {0.863, -0.147, -0.263, 0.008, 0.029, 0.025};

// Zero-loss efficiency by collector type 1 .. 4 when the loop efficiency is
// taken from prospetto C.2.
double etaZeroPredefinito(double tipo)
{
    // Exact comparison of doubles works because the type is a small whole-number code. A code
    // outside 1 .. 4 falls through to 0.
    if (tipo == 1.0 || tipo == 2.0)
        return 0.9;
    if (tipo == 3.0)
        return 0.78;
    if (tipo == 4.0)
        return 0.76;
    return 0.0;
}

// Only the exact text "True" counts as set; the comparison is case-sensitive, so "true" or "1"
// reads as false.
bool flag(const XmlNode& nodo, const QString& tag)
{
    return nodo.GetChildContent(tag) == u"True";
}

// "dd/mm": day and month, 0 for what is missing.
void leggiGiornoMese(const QString& testo, int& giorno, int& mese)
{
    // "15/10" gives day 15 and month 10. Without a slash the whole text is taken as the day and
    // the month is read from an empty string.
    const int barra = testo.indexOf(u'/');
    const QString g = barra >= 0 ? testo.left(barra) : testo;
    const QString m = barra >= 0 ? testo.mid(barra + 1) : QString();
    giorno = mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumero(QStringView(g)));
    mese = mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumero(QStringView(m)));
}

// Days of month m inside a heating season that starts on g1/m1 and ends on g2/m2 of the following
// year, both days included. From 15/10 to 15/4: October gives 31 - 15 + 1 = 17, April 15, January
// 31 and July 0.
int giorniStagione(int m, int g1, int m1, int g2, int m2)
{
    // Excludes the months strictly between the end and the start, which presumes a season across
    // the new year. With both months 0 nothing is excluded and each month counts in full.
    if (m2 < m && m < m1)
        return 0;
    if (m == m1)
        return mGlobalFunctions::GiorniMese(m) - g1 + 1;
    if (m == m2)
        return g2;
    return mGlobalFunctions::GiorniMese(m);
}

// Fills the message and returns the outcome together, so that a failed check can leave the
// calculation in a single return statement.
EsitoSolare errore(QString& destinazione, const QString& testo)
{
    destinazione = QStringLiteral("solare termico: ") + testo;
    return EsitoSolare::Errore;
}

} // namespace

std::vector<int> MesiProduzioneManualeMancanti(const XmlNode& solare)
{
    std::vector<int> mesi;
    if (!solare)
        return mesi;
    const int utilizzo = CodicePercorso(solare, QStringLiteral("Utilizzo"), QStringLiteral("Codice"));
    // Only a plant in use (codes 1 .. 3) with manual data origin (code 1) can have missing months.
    // In other cases the empty list means there is nothing to ask for.
    if (utilizzo < 1 || utilizzo > 3 || CodicePercorso(solare, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 1)
        return mesi;
    const XmlNode qsolout = solare.GetChildWithTag(QStringLiteral("Qsolout"));
    // A missing "Qsolout" node reports all twelve months. A typed 0 is not blank, so it counts as
    // entered.
    for (int m = 1; m <= 12; ++m)
        if (!qsolout || qsolout.GetAttributeValue(m - 1).trimmed().isEmpty())
            mesi.push_back(m);
    return mesi;
}

// Expects at least one month: the wording distinguishes all twelve, exactly one, and a
// comma-separated list, and has no form for an empty list.
QString TestoProduzioneManualeMancante(const std::vector<int>& mesi)
{
    QStringList nomi;
    for (int m : mesi)
        nomi << mGlobalFunctions::NomeMese(m).toLower();
    const QString quando = mesi.size() == 12 ? QStringLiteral("in tutti i mesi")
        : mesi.size() == 1                   ? QStringLiteral("nel mese di ") + nomi.first()
                                             : QStringLiteral("nei mesi di ") + nomi.join(QStringLiteral(", "));
    return QStringLiteral("manca l'energia termica prodotta %1 (inserimento manuale); inserirla nella pagina "
                          "\"Solare termico\", anche 0 per un mese senza produzione")
        .arg(quando);
}

// The caller should pass a freshly initialised r, because entries for an unused use or an absent
// pump may not be written. NonPrevisto leaves r untouched; after Errore it may be partly filled,
// so its values count only with Calcolato.
EsitoSolare CalcolaSolareTermico(const StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& risultati,
                                 const Mensile64& fabbisognoH, const Mensile64& fabbisognoW, RisultatoSolare& r,
                                 QString& testoErrore)
{
    const XmlNode s = progetto.GetChildWithTag(QStringLiteral("Solare_Termico"));
    if (!s || s.GetNumChildren() == 0)
        return EsitoSolare::NonPrevisto;
    const int utilizzo = CodicePercorso(s, QStringLiteral("Utilizzo"), QStringLiteral("Codice"));
    if (utilizzo < 1 || utilizzo > 3)
        return EsitoSolare::NonPrevisto;
    // PH and PW are the fractions of collector area and storage volume assigned to each use. Code
    // 1 serves hot water only, code 2 heating only, and code 3 divides by load: 300 kWh of heating
    // and 100 kWh of hot water give 0.75 and 0.25.
    for (int m = 1; m <= 12; ++m) {
        const double totale = fabbisognoH[m] + fabbisognoW[m];
        if (utilizzo == 1) {
            r.PH[m] = 0.0;
            r.PW[m] = 1.0;
        } else if (utilizzo == 2) {
            r.PH[m] = 1.0;
            r.PW[m] = 0.0;
        } else if (totale == 0.0) {
            // Without any load the proportional split would be 0/0, so fixed shares stand in for
            // it. The manual branch below replaces them with halves.
            r.PH[m] = r.PW[m] = 1.0;
        } else {
            r.PH[m] = fabbisognoH[m] / totale;
            r.PW[m] = fabbisognoW[m] / totale;
        }
    }

    const bool accumulo = flag(s, QStringLiteral("Accumulo_SiNo"));
    double vnom = 0.0, vbu = 0.0;
    bool ausiliario = false;
    int integrazione = 0;
    if (accumulo) {
        const XmlNode a = s.GetChildWithTag(QStringLiteral("Accumulo_Solare"));
        if (!a)
            return errore(testoErrore, QStringLiteral("è indicato un accumulo ma ne mancano i dati"));
        vnom = NumeroPercorso(a, QStringLiteral("Vnom"));
        // Manual output never uses the volume, so a zero is accepted there. The negated comparison
        // also rejects NaN.
        if (!(vnom > 0.0) && CodicePercorso(s, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 1)
            return errore(testoErrore, QStringLiteral("il volume dell'accumulo solare è 0"));
        ausiliario = flag(a, QStringLiteral("Riscaldatore_Ausiliario_SiNo"));
        if (ausiliario) {
            integrazione = CodicePercorso(a, QStringLiteral("Riscaldatore_Ausiliario"), QStringLiteral("Tipo_Integrazione"),
                                          QStringLiteral("Codice"));
            vbu = NumeroPercorso(a, QStringLiteral("Riscaldatore_Ausiliario"), QStringLiteral("Vbu"));
        }
    }
    const bool pompa = flag(s, QStringLiteral("Circolazione_Forzata_Acqua"));
    const double paux = pompa ? NumeroPercorso(s, QStringLiteral("Fabbisogno_Ausiliari"), QStringLiteral("Valore")) : 0.0;

    // Manual output.
    if (CodicePercorso(s, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 1) {
        // An empty month is not read as 0: the data check names it before the run.
        const std::vector<int> mancanti = MesiProduzioneManualeMancanti(s);
        // This has to precede the reading loop, which accesses "Qsolout" without checking that the
        // node exists.
        if (!mancanti.empty())
            return errore(testoErrore, TestoProduzioneManualeMancante(mancanti));
        const XmlNode qsolout = s.GetChildWithTag(QStringLiteral("Qsolout"));
        double sommaH = 0.0, sommaW = 0.0;
        for (int m = 1; m <= 12; ++m) {
            const double q = mGlobalFunctions::LeggiNumero(QStringView(qsolout.GetAttributeValue(m - 1)));
            // A month without demand for a combined plant: the output is split in two, not
            // credited whole to both uses.
            if (utilizzo == 3 && fabbisognoH[m] + fabbisognoW[m] == 0.0)
                r.PH[m] = r.PW[m] = 0.5;
            r.QsolOutH[m] = q * r.PH[m];
            r.QsolOutW[m] = q * r.PW[m];
            sommaH += r.QsolOutH[m];
            sommaW += r.QsolOutW[m];
        }
        // Needs the yearly sums, hence a second loop after the outputs are complete. Each month
        // gets the part of 2000 hours matching its part of the year's output: with paux 50 W and a
        // month holding 10 %, 50 * 200 / 1000 = 10 kWh. A use with no yearly output gets 0 instead
        // of a division by zero.
        if (pompa)
            for (int m = 1; m <= 12; ++m) {
                r.QsolAuxH[m] = sommaH != 0.0 ? paux * (2000.0 * r.QsolOutH[m] / sommaH) / 1000.0 : 0.0;
                r.QsolAuxW[m] = sommaW != 0.0 ? paux * (2000.0 * r.QsolOutW[m] / sommaW) / 1000.0 : 0.0;
            }
        return EsitoSolare::Calcolato;
    }

    // Calculated output: climate of the run.
    const XmlNode clima = risultati ? risultati.GetChildWithTag(QStringLiteral("Dati_Climatici")) : XmlNode();
    const XmlNode tmae = clima ? clima.GetChildWithTag(QStringLiteral("Tmae")) : XmlNode();
    const XmlNode hdhNodo = clima ? clima.GetChildWithTag(QStringLiteral("Hdh")) : XmlNode();
    const XmlNode hbhNodo = clima ? clima.GetChildWithTag(QStringLiteral("Hbh")) : XmlNode();
    const XmlNode latitudineNodo = clima ? clima.GetChildWithTag(QStringLiteral("Latitudine_Progetto")) : XmlNode();
    const XmlNode durata = clima ? clima.GetChildWithTag(QStringLiteral("Durata_DPR412")) : XmlNode();
    // The Turin run of procedure 4 has no project latitude in its climate: it
    // is at the theoretical location's.
    const bool torino = stato.DocRisultatiTorino && risultati == stato.DocRisultatiTorino;
    // A missing latitude is tolerated only when `risultati` is the Turin document; the fallback
    // constant then applies. For another run it is an error, so that Turin's latitude is not used
    // unnoticed.
    if (!tmae || !hdhNodo || !hbhNodo || (!latitudineNodo && !torino) || !durata)
        return errore(testoErrore, QStringLiteral("mancano i dati climatici del calcolo (temperature medie mensili, irradiazione solare sul piano "
                                                   "orizzontale, latitudine, stagione di riscaldamento)"));
    const Mensile64 thetaE64 = LeggiSerie64(tmae);
    const Mensile64 hdh = LeggiSerie64(hdhNodo);
    const Mensile64 hbh = LeggiSerie64(hbhNodo);
    const double latitudine =
        latitudineNodo ? mGlobalFunctions::LeggiNumero(QStringView(latitudineNodo.GetContent())) : LatitudineTorino;
    int g1 = 0, m1 = 0, g2 = 0, m2 = 0;
    // These dates come from the climate of the results and limit the heating pump days.
    // CalcolaPerditeSolare instead takes its days from the season in StatoCalcolo, so the two can
    // differ.
    leggiGiornoMese(durata.GetAttributeValue(0), g1, m1);
    leggiGiornoMese(durata.GetAttributeValue(1), g2, m2);

    const XmlNode collettore = s.GetChildWithTag(QStringLiteral("Dati_Collettore"));
    const XmlNode etaLoopNodo = s.GetChildWithTag(QStringLiteral("EtaLoop"));
    const XmlNode uLoop = TrovaNodo(s, QStringLiteral("X"), QStringLiteral("ULoop"));
    const XmlNode y = s.GetChildWithTag(QStringLiteral("Y"));
    const XmlNode riflettanza = TrovaNodo(y, QStringLiteral("Riflettanza"), QStringLiteral("Valore"));
    if (!collettore)
        return errore(testoErrore, QStringLiteral("mancano i dati del collettore"));
    if (!etaLoopNodo)
        return errore(testoErrore, QStringLiteral("manca il rendimento del circuito dei collettori"));
    if (!uLoop)
        return errore(testoErrore, QStringLiteral("mancano i coefficienti di perdita del circuito dei collettori"));
    if (!y || !riflettanza)
        return errore(testoErrore, QStringLiteral("mancano il fattore IAM o la riflettanza del terreno"));
    const double area = NumeroPercorso(collettore, QStringLiteral("Superficie"));
    const double inclinazione = NumeroPercorso(collettore, QStringLiteral("Inclinazione"));
    const double azimut = NumeroPercorso(collettore, QStringLiteral("Azimut"));
    // Area is later a divisor in the loop loss coefficient, so zero, negative and NaN values must
    // stop here.
    if (!(area > 0.0))
        return errore(testoErrore, QStringLiteral("manca la superficie dei collettori in m²"));
    // An empty tilt or azimuth is no horizontal or south-facing collector.
    if (LeggiContenuto(collettore, QStringLiteral("Inclinazione")).trimmed().isEmpty())
        return errore(testoErrore, QStringLiteral("manca l'inclinazione dei collettori"));
    if (LeggiContenuto(collettore, QStringLiteral("Azimut")).trimmed().isEmpty())
        return errore(testoErrore, QStringLiteral("manca l'azimut dei collettori"));
    const int origineLoop = CodicePercorso(etaLoopNodo, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    double eta0 = 0.0, uaHx = 0.0, etaLoopDato = 0.0;
    // With code 3 the loop efficiency is given directly and eta0 comes from the collector type.
    // With other codes the efficiency is derived for each month and use from eta0, A1 and (U·A)hx,
    // which is why a zero exchange coefficient is refused only there.
    if (origineLoop == 3) {
        etaLoopDato = NumeroPercorso(etaLoopNodo, QStringLiteral("Valore"));
        eta0 = etaZeroPredefinito(NumeroPercorso(collettore, QStringLiteral("Tipologia"), QStringLiteral("Codice")));
    } else {
        eta0 = NumeroPercorso(etaLoopNodo, QStringLiteral("EtaZero"));
        uaHx = NumeroPercorso(etaLoopNodo, QStringLiteral("Usthx"));
        if (uaHx == 0.0)
            return errore(testoErrore, QStringLiteral("il coefficiente di scambio (U·A)hx è 0"));
    }
    const double a1 = NumeroPercorso(uLoop, QStringLiteral("A1"));
    const double a2 = NumeroPercorso(uLoop, QStringLiteral("A2"));
    const double iam = NumeroPercorso(y, QStringLiteral("IAM"), QStringLiteral("Valore"));
    Mensile64 rho{};
    for (int m = 1; m <= 12; ++m)
        rho[m] = mGlobalFunctions::LeggiNumero(QStringView(riflettanza.GetAttrValue(mGlobal::SiglaMese(m))));
    const double* c = accumulo ? coefficientiConAccumulo : coefficientiSenzaAccumulo;

    // Irradiation on the collector plane.
    const XmlNode ostruzioni = y.GetChildWithTag(QStringLiteral("Ostruzioni"));
    Mensile64 irradianza{};
    double sommaI = 0.0;
    for (int m = 1; m <= 12; ++m) {
        const auto ht = CalcolaIrradiazioneCollettore(m, hdh[m], hbh[m], azimut, latitudine, rho[m], inclinazione, ostruzioni);
        if (!ht)
            return errore(testoErrore, QStringLiteral("il numero delle ostruzioni non corrisponde al loro elenco"));
        // Converts a daily mean in MJ/m² into a mean power in W/m²: 8.64 MJ/m² per day becomes 100
        // W/m².
        irradianza[m] = static_cast<double>(*ht) * 1.0e6 / 86400.0;
        // Weighted by days so that sommaI covers the whole year; the pump hours below are shared
        // out against it.
        sommaI += mGlobalFunctions::GiorniMese(m) * irradianza[m];
    }
    // sommaI is a divisor only in the pump electricity, so a year without irradiation is an error
    // only for a plant with a pump.
    if (pompa && !(sommaI > 0.0))
        return errore(testoErrore, QStringLiteral("l'irradiazione sul piano dei collettori è nulla in tutti i mesi"));

    for (int m = 1; m <= 12; ++m) {
        // Hours and outdoor temperature pass through single precision before entering the double
        // formulas. Dropping the casts can shift the last digits of the results.
        const float ore = static_cast<float>(24 * mGlobalFunctions::GiorniMese(m));
        const float thetaE = static_cast<float>(thetaE64[m]);
        for (int uso = 0; uso < 2; ++uso) {
            const bool riscaldamento = uso == 0;
            if (riscaldamento ? utilizzo == 1 : utilizzo == 2)
                continue; // not a use of this plant
            const double quota = riscaldamento ? r.PH[m] : r.PW[m];
            const double q = riscaldamento ? fabbisognoH[m] : fabbisognoW[m];
            double& uscita = riscaldamento ? r.QsolOutH[m] : r.QsolOutW[m];
            double& aux = riscaldamento ? r.QsolAuxH[m] : r.QsolAuxW[m];
            // Besides giving a definite zero, this exit protects the division by `ak` below, which
            // would be zero with no share.
            if (quota == 0.0) {
                uscita = 0.0;
                aux = 0.0;
                continue;
            }
            // Reference temperature difference for X. Heating uses 100 - thetaE; the hot water
            // constants add up to 116.7 - 3.32 * thetaE, so at 10 °C the values are 90 and 83.5.
            const double dt = riscaldamento ? 100.0 - thetaE
                                            : 11.6 + 1.18 * 40.0 + 3.86 * 15.0 - 2.32 * thetaE - thetaE;
            const double ak = area * quota;
            // The last term spreads the pipe losses over the area, so smaller collectors lose more
            // per m². With a1 3.5, a2 0.015 and ak 4 m²: 3.5 + 0.6 + 7 / 4 = 5.85.
            const double uLoopK = a1 + 40.0 * a2 + (5.0 + 0.5 * ak) / ak;
            const double etaLoop = origineLoop == 3 ? etaLoopDato : 1.0 - eta0 * ak * a1 / uaHx;
            double fst = 1.0;
            if (accumulo) {
                const double v = vnom * quota;
                double vsol = v;
                if (ausiliario) {
                    const double k = integrazione == 1 ? 1.0 : integrazione == 2 ? 0.7 : integrazione == 3 ? 0.3 : 0.0;
                    // Takes the part of the volume reserved for the auxiliary heater out of the
                    // solar volume. With v 300, vbu 100 and integration code 2, 300 - 0.7 * 100 =
                    // 230 remains.
                    vsol = v - k * vbu;
                }
                // A reserve that exactly cancels the volume falls back to the full share, since
                // vsol is the next divisor. If that is zero too, the calculation stops.
                if (vsol == 0.0)
                    vsol = v;
                if (vsol == 0.0)
                    return errore(testoErrore, QStringLiteral("il volume dell'accumulo solare è 0"));
                const double rapporto = 75.0 * ak / vsol;
                // Storage correction, equal to 1 at 75 litres per m² of collector. A reserve
                // larger than the tank makes the ratio negative, and a fractional power of it
                // would be NaN, so the lower limit is used directly.
                fst = rapporto < 0.0 ? 0.25 : std::clamp(std::pow(rapporto, 0.25), 0.25, 2.0);
            }
            double x = 0.0, yy = 0.0;
            // X compares loop losses, and Y absorbed solar energy, with the load; the factor 1000
            // brings kWh to Wh. Without a load both stay 0, which makes the output 0 as well.
            if (q != 0.0) {
                x = ak * uLoopK * etaLoop * dt * fst * ore / (1000.0 * q);
                yy = iam * ak * eta0 * etaLoop * irradianza[m] * ore / (1000.0 * q);
            }
            // Keeps the polynomial within a bounded range, as its cubic terms would otherwise
            // dominate. A negative load or temperature difference also ends up at 0 here.
            x = std::clamp(x, 0.0, 18.0);
            yy = std::clamp(yy, 0.0, 3.0);
            const double f = c[0] * yy + c[1] * x + c[2] * yy * yy + c[3] * x * x + c[4] * yy * yy * yy + c[5] * x * x * x;
            // The solar heat can neither be negative nor exceed the load. With storage, Y = 1 and
            // X = 2 give f = 0.6827, so a 200 kWh load receives about 136.5 kWh. The inner max
            // keeps the upper bound from falling below 0, which std::clamp requires.
            uscita = std::clamp(f * q, 0.0, std::max(q, 0.0));
            if (pompa) {
                // Heating runs the pump only on season days, hot water throughout the month. The
                // 2000 yearly hours are weighted by this month's irradiation and the use's share.
                const int giorni = riscaldamento ? giorniStagione(m, g1, m1, g2, m2) : mGlobalFunctions::GiorniMese(m);
                aux = giorni == 0 ? 0.0 : paux * (2000.0 * quota * giorni * irradianza[m] / sommaI) / 1000.0;
            }
        }
    }
    return EsitoSolare::Calcolato;
}

void CalcolaPerditeSolare(const StatoCalcolo& stato, const XmlNode& solare, const Mensile64& fabbisognoH,
                          const Mensile64& fabbisognoW, const Mensile64& qsolOutH, const Mensile64& qsolOutW,
                          PerditeSolare& p)
{
    if (!solare)
        return;
    const XmlNode accumulo = solare.GetChildWithTag(QStringLiteral("Accumulo"));
    if (flag(solare, QStringLiteral("Accumulo_SiNo")) && accumulo) {
        const float kboll = SinglePercorso(accumulo, QStringLiteral("Perdite_Accumulo"), QStringLiteral("Calcolo_KBoll"),
                                           QStringLiteral("KBoll"));
        const float tMedia = SinglePercorso(accumulo, QStringLiteral("Perdite_Accumulo"), QStringLiteral("TMedia_Accumulo"));
        const float tAmbiente = SinglePercorso(accumulo, QStringLiteral("Perdite_Accumulo"), QStringLiteral("T_Ambiente"));
        // Standing loss of the tank in W, from its temperature excess over the room: (60 - 20) * 2
        // W/K = 80 W. The subtraction and product are done in single precision before widening.
        const double h = static_cast<double>((tMedia - tAmbiente) * kboll);
        for (int m = 1; m <= 12; ++m) {
            const double totale = static_cast<double>(static_cast<float>(fabbisognoH[m] + fabbisognoW[m]));
            // The total divides the shares below, so a month without load keeps the values p came
            // in with.
            if (totale <= 0.0)
                continue;
            const double d = mGlobalFunctions::GiorniMese(m);
            // Days come from the season in `stato`, so the season must be set beforehand. While
            // its months are still 0, each month counts in full.
            const double g = stato.CalcolaGiorniRiscaldamento(m);
            // The tank loss is split by use and by source, solar or auxiliary. With loads of 100 W
            // and 300 H, solar hot water of 50, h 80 W and 30 days, the solar part is 50 / 400 *
            // 80 * 30 * 24 = 7200 Wh. Heating parts use season days, and max removes negative
            // results.
            p.QWsolstls[m] = std::max(0.0, qsolOutW[m] / totale * h * d * 24.0);
            p.QHsolstls[m] = std::max(0.0, qsolOutH[m] / totale * h * g * 24.0);
            p.QWbustls[m] = std::max(0.0, (fabbisognoW[m] - qsolOutW[m]) / totale * h * d * 24.0);
            p.QHbustls[m] = std::max(0.0, (fabbisognoH[m] - qsolOutH[m]) / totale * h * g * 24.0);
        }
    }

    const XmlNode solareAccumulo = solare.GetChildWithTag(QStringLiteral("Accumulo_Solare"));
    // Distribution losses below concern only a tank with an auxiliary heater. Leaving here keeps
    // the storage losses already written to p.
    if (!solareAccumulo || !flag(solareAccumulo, QStringLiteral("Riscaldatore_Ausiliario_SiNo")))
        return;
    const int tubazioni = CodicePercorso(solareAccumulo, QStringLiteral("Riscaldatore_Ausiliario"),
                                         QStringLiteral("Tipo_Tubazioni"), QStringLiteral("Codice"));
    for (int m = 1; m <= 12; ++m) {
        const double qs = static_cast<double>(static_cast<float>(qsolOutH[m] + qsolOutW[m]));
        if (qs <= 0.0)
            continue;
        // The piping code selects a loss of 2 % or 5 % of the solar output, or none, divided in
        // proportion to the uses. With code 2 and outputs of 800 and 200 Wh, the 50 Wh lost become
        // 40 for heating and 10 for hot water.
        const double perdita = tubazioni == 1 ? 0.02 * qs : tubazioni == 2 ? 0.05 * qs : 0.0;
        p.QHbudisls[m] = qsolOutH[m] / qs * perdita;
        p.QWbudisls[m] = qsolOutW[m] / qs * perdita;
    }
}

} // namespace mSolareTermico
