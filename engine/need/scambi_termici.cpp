/*
 * Works out the monthly heating and cooling need of each conditioned zone, and for unconditioned
 * zones the reduction factor and monthly gains. CalcolaScambiTermici collects a zone's
 * coefficients in two BilancioStagione records, one per season; calcolaTermini turns them into
 * monthly heat, the utilisation functions derive Gamma and Etagn from that heat, and only then is
 * Qnd taken. Each step reads fields filled by the one before, so their order is fixed.
 * StatoCalcolo carries climate data in and building totals out. A failure returns false with a
 * text in errore that names the zone.
 */
#include "engine/need/scambi_termici.h"

#include "engine/need/termini_zona.h"
#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mCalcolo {

namespace {

double arrotonda(double valore, int decimali)
{
    return mGlobal::ArrotondaBancario(valore, decimali);
}

double tempoMese(int m)
{
    return double(mGlobalFunctions::GiorniMese(m)) * double(SecondiGiorno);
}

// Visits the zones of the project in order, skipping blank records.
template <typename Funzione>
bool perOgniZona(const XmlNode& zone, Funzione&& funzione)
{
    // A false from the callback stops the walk at once and is passed up, which is how an error in
    // one zone ends the calculation.
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        if (zona.GetNumChildren() == 0)
            continue;
        if (!funzione(zona))
            return false;
    }
    return true;
}

bool zonaClimatizzata(const XmlNode& zona, bool& climatizzata, QString& errore)
{
    const QString testo = LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata"));
    if (!LeggiFlagTesto(testo, climatizzata)) {
        errore = DescriviZona(zona) + QStringLiteral(": il campo \"Zona_Climatizzata\" vale \"%1\" invece di True o False").arg(testo);
        return false;
    }
    return true;
}

// Monthly terms of one season: coefficients, heat transferred, gains, time constant.
void calcolaTermini(BilancioStagione& b, float tint, const Mensile& te)
{
    for (int m = 1; m <= 12; ++m) {
        // dt turns negative when the outside is warmer than the set point: 26 inside and 28
        // outside give -2. The monthly heat is then negative too, and the utilisation functions
        // have a branch for it.
        const double dt = double(tint - te[m]);
        b.Htradj[m] = b.Hd + b.Hg + b.Hu + b.Ha[m];
        b.Hveadj[m] = b.Hve;
        const double t = tempoMese(m);
        // A term is written only when its coefficient is above zero, so the monthly series must
        // arrive already zeroed.
        if (b.Hd > 0.0)
            b.Qd[m] = arrotonda(dt * b.Hd * t, 3);
        if (b.Hg > 0.0)
            b.Qg[m] = arrotonda(dt * b.Hg * t, 3);
        if (b.Hu > 0.0)
            b.Qu[m] = arrotonda(dt * b.Hu * t, 3);
        if (b.Ha[m] > 0.0)
            b.Qa[m] = arrotonda(dt * b.Ha[m] * t, 3);
        // Xtra is multiplied by time alone, without dt, because it is already a heat flow and not
        // a coefficient per degree.
        if (b.Xtra > 0.0)
            b.Qxs[m] = arrotonda(b.Xtra * t, 3);
        if (b.Hve > 0.0)
            b.Qve[m] = arrotonda(dt * b.Hve * t, 3);
        if (b.PhiInt > 0.0)
            b.Qint[m] = arrotonda(b.PhiInt * t + b.QintU[m], 3);
        // SolareGiornaliero is a daily amount, hence days and not seconds; QsolU is already
        // monthly and is added as it is. Either alone is enough to fill the month.
        if (b.SolareGiornaliero[m] > 0.0 || b.QsolU[m] > 0.0)
            b.Qsol[m] = arrotonda(double(mGlobalFunctions::GiorniMese(m)) * b.SolareGiornaliero[m] + b.QsolU[m], 3);
        const double h = b.Htradj[m] + b.Hveadj[m];
        // Guards the division; a month with no coefficients keeps the Tau it arrived with. With Cm
        // 36000 and h 200, Tau is 36000 / 3.6 / 200 = 50.
        if (h > 0.0)
            b.Tau[m] = static_cast<float>(arrotonda(b.Cm / 3.6 / h, 4));
    }
}

double perdite(const BilancioStagione& b, int m)
{
    return b.Qg[m] + b.Qd[m] + b.Qu[m] + b.Qa[m] + b.Qve[m] + b.Qxs[m];
}

// (1 - g^p) / (1 - g^q) for g > 0, g != 1; rewritten when the powers overflow.
double rapportoPotenze(double g, double p, double q)
{
    // With g = 2, p = 2 and q = 3 this is (1 - 4) / (1 - 8) = 0.4286. At g = 1 it would be 0 / 0,
    // so both callers handle that case themselves.
    const double diretto = (1.0 - std::pow(g, p)) / (1.0 - std::pow(g, q));
    if (std::isfinite(diretto))
        return diretto;
    // Multiply both terms by g^-q.
    const double gq = std::pow(g, -q);
    // When g^q is too large for a double the first form gives infinity over infinity. Here g^-q
    // tends to 0 instead: with p = a and q = a + 1 the result settles at 1 / g.
    const double riscritto = (gq - std::pow(g, p - q)) / (gq - 1.0);
    return std::isfinite(riscritto) ? riscritto : 0.0;
}

// Call it after Qnd is set, since the values are written out at once. conXtra controls only the
// Xtra element: the Qxs series is written in both seasons.
void scriviBlocco(const XmlNode& zona, const QString& tag, const BilancioStagione& b, bool conXtra)
{
    const XmlNode blocco = zona.NewChild(tag);
    blocco.NewChild(QStringLiteral("Hd"), TestoGenerale(b.Hd));
    blocco.NewChild(QStringLiteral("Hg"), TestoGenerale(b.Hg));
    blocco.NewChild(QStringLiteral("Hu"), TestoGenerale(b.Hu));
    ScriviSerieMensile(blocco, QStringLiteral("Ha"), b.Ha);
    blocco.NewChild(QStringLiteral("Hve"), TestoGenerale(b.Hve));
    if (conXtra)
        blocco.NewChild(QStringLiteral("Xtra"), TestoGenerale(b.Xtra));
    ScriviSerieMensile(blocco, QStringLiteral("Htradj"), b.Htradj);
    ScriviSerieMensile(blocco, QStringLiteral("Hveadj"), b.Hveadj);
    ScriviSerieMensileDecimale(blocco, QStringLiteral("Qd"), b.Qd);
    ScriviSerieMensileDecimale(blocco, QStringLiteral("Qg"), b.Qg);
    ScriviSerieMensileDecimale(blocco, QStringLiteral("Qu"), b.Qu);
    ScriviSerieMensileDecimale(blocco, QStringLiteral("Qa"), b.Qa);
    ScriviSerieMensileDecimale(blocco, QStringLiteral("Qve"), b.Qve);
    ScriviSerieMensile(blocco, QStringLiteral("Qxs"), b.Qxs);
    ScriviSerieMensile(blocco, QStringLiteral("Qint"), b.Qint);
    ScriviSerieMensile(blocco, QStringLiteral("Qsol"), b.Qsol);
    ScriviSerieMensile(blocco, QStringLiteral("Tau"), b.Tau);
    ScriviSerieMensile(blocco, QStringLiteral("Gamma"), b.Gamma);
    ScriviSerieMensile(blocco, QStringLiteral("Etagn"), b.Etagn);
    ScriviSerieMensileDecimale(blocco, QStringLiteral("Qnd"), b.Qnd);
}

XmlNode nuovoElementoConAttributi(const XmlNode& padre, const QString& tag, const QString& riscaldamento,
                                  const QString& raffrescamento)
{
    static const QString nomi[] = {QStringLiteral("Riscaldamento"), QStringLiteral("Raffrescamento")};
    const QString valori[] = {riscaldamento, raffrescamento};
    return padre.NewChildWithAttributes(tag, nomi, valori, 2);
}

} // namespace

float Massimo(double inizio, std::initializer_list<double> valori)
{
    // The start value is a floor: Massimo(0.0, {-12.5}) gives 0. A NaN in the list fails the
    // comparison and is skipped. The result is a float, so a need that passes through here keeps
    // only float precision.
    float massimo = static_cast<float>(inizio);
    for (double v : valori)
        if (v > double(massimo))
            massimo = static_cast<float>(v);
    return massimo;
}

// Etagn is the share of the gains that offsets losses. With losses 1000, gains 500 and Tau 45,
// gamma is 0.5 and a is 4, so Etagn is (1 - 0.0625) / (1 - 0.03125) = 0.9677.
void CalcolaFattoreUtilizzazioneRiscaldamento(BilancioStagione& b)
{
    for (int m = 1; m <= 12; ++m) {
        b.Gamma[m] = 0.0f;
        const float l = static_cast<float>(perdite(b, m));
        const float g = static_cast<float>(b.Qsol[m] + b.Qint[m]);
        float gamma = 0.0f;
        // With zero losses gamma stays 0, and no branch below handles 0, so Etagn keeps the value
        // it arrived with and is only rounded.
        if (l != 0.0f)
            gamma = g / l;
        const float a = b.Tau[m] / 15.0f + 1.0f;
        // Gamma is negative when the net losses are. 1 / gamma equals losses over gains, so gains
        // times Etagn cancel the losses: -200 and 400 give gamma -2, Etagn -0.5 and a need of -200
        // + 200 = 0.
        if (gamma < 0.0f)
            b.Etagn[m] = 1.0f / gamma;
        else if (gamma == 1.0f)
            b.Etagn[m] = a + 1.0f != 0.0f ? a / (a + 1.0f) : 0.0f; // a = -1 only with a negative capacity
        else if (gamma > 0.0f)
            b.Etagn[m] = static_cast<float>(rapportoPotenze(gamma, a, double(a) + 1.0));
        b.Gamma[m] = mGlobal::ArrotondaBancario(gamma, 4);
        b.Etagn[m] = mGlobal::ArrotondaBancario(b.Etagn[m], 4);
    }
}

// Here Etagn applies to the losses, not the gains. With losses 1000, gains 2000 and a = 10, gamma
// is 2 and Etagn is (1 - 2^-10) / (1 - 2^-11) = 0.9995, leaving a need of 2000 - 999.5 = 1000.5.
void CalcolaFattoreUtilizzazioneRaffrescamento(BilancioStagione& b)
{
    for (int m = 1; m <= 12; ++m) {
        b.Gamma[m] = 0.0f;
        const float l = static_cast<float>(perdite(b, m));
        const float g = static_cast<float>(b.Qsol[m] + b.Qint[m]);
        float gamma = 0.0f;
        if (l != 0.0f)
            gamma = g / l;
        float a = b.Tau[m] / 17.0f + 8.1f;
        // A larger Aw / Af lowers the exponent: Tau 51 gives 11.1, and Aw 10 over Af 100 takes off
        // 1.3 to leave 9.8. The test avoids a division by zero.
        if (b.Af > 0.0f)
            a = a - 13.0f * b.Aw / b.Af;
        // Keeps the exponent from going negative when Aw / Af is large: Tau 17 and a ratio of 0.8
        // give 9.1 - 10.4 = -1.3, taken as 0. It also means a + 1 below cannot be zero.
        if (a < 0.0f)
            a = 0.0f;
        // Negative losses are heat coming in, so they count in full: losses -200 and gains 400
        // give a need of 400 + 200 = 600.
        if (gamma < 0.0f)
            b.Etagn[m] = 1.0f;
        else if (gamma == 1.0f)
            b.Etagn[m] = a / (a + 1.0f);
        else if (gamma > 0.0f)
            b.Etagn[m] = static_cast<float>(rapportoPotenze(gamma, -double(a), -(double(a) + 1.0)));
        b.Gamma[m] = mGlobal::ArrotondaBancario(gamma, 4);
        b.Etagn[m] = mGlobal::ArrotondaBancario(b.Etagn[m], 4);
    }
}

// Two passes are needed: the Hiu of an unconditioned zone is a sum over the conditioned zones that
// name it, and these may stand later in the project. The sum has to be complete before btrx is
// taken.
bool CalcolaZoneNonClimatizzate(const StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& sezione,
                                QString& errore)
{
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));

    // Pass 1: Hiu of every unheated zone named by the conditioned zones, per season.
    struct Somme
    {
        // Text of Zona_Non_Climatizzata; pass 2 compares it with the zone's id attribute, so the
        // two must be spelled alike.
        QString nome;
        double riscaldamento = 0.0;
        double raffrescamento = 0.0;
    };
    std::vector<Somme> somme;
    const bool okSomme = perOgniZona(zone, [&](const XmlNode& zona) {
        bool climatizzata = false;
        if (!zonaClimatizzata(zona, climatizzata, errore))
            return false;
        if (!climatizzata)
            return true;
        const XmlNode ambienti = TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Ambienti_Non_Climatizzati"));
        int numero = 0;
        for (XmlNode e = ambienti.FirstChild(); e; e = e.NextSibling()) {
            ++numero;
            if (e.GetNumChildren() == 0)
                continue;
            const QString descrizione = DescriviZona(zona) + QStringLiteral(", ")
                + DescriviElemento(QStringLiteral("ambiente non climatizzato"), numero, e);
            const XmlNode codice = TrovaNodo(e, QStringLiteral("Fattore_Di_Correzione_Btrx"),
                                             QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
            if (!codice) {
                errore = descrizione + QStringLiteral(": manca l'origine del fattore di correzione btr,x");
                return false;
            }
            // Only records with origin code 4 feed the sums. Others are left here, before their
            // season flags are read, so bad flags in them raise no error.
            if (codice.GetContentInt() != 4)
                continue;
            bool r = false;
            bool c = false;
            QString dettaglio;
            if (!LeggiFlagFiglio(e, QStringLiteral("Riscaldamento"), r, dettaglio)
                || !LeggiFlagFiglio(e, QStringLiteral("Raffrescamento"), c, dettaglio)) {
                errore = descrizione + QStringLiteral(": ") + dettaglio;
                return false;
            }
            const QString nome = e.GetChildContent(QStringLiteral("Zona_Non_Climatizzata"));
            const double h = LeggiNumeroFiglio(e, QStringLiteral("Hiu"));
            auto voce = std::find_if(somme.begin(), somme.end(), [&](const Somme& s) { return s.nome == nome; });
            if (voce == somme.end()) {
                // Rounded at each addition, not once at the end, which can change the last digit:
                // 1.2344 twice gives 1.234 + 1.2344 = 2.4684, so 2.468, while the plain sum 2.4688
                // would give 2.469.
                somme.push_back({nome, r ? arrotonda(h, 3) : 0.0, c ? arrotonda(h, 3) : 0.0});
            } else {
                if (r)
                    voce->riscaldamento = arrotonda(voce->riscaldamento + h, 3);
                if (c)
                    voce->raffrescamento = arrotonda(voce->raffrescamento + h, 3);
            }
        }
        return true;
    });
    if (!okSomme)
        return false;

    // Pass 2: each unconditioned zone.
    const XmlNode appoggio = XmlNode::NuovoDocumento(QStringLiteral("Appoggio"));
    return perOgniZona(zone, [&](const XmlNode& zona) {
        bool climatizzata = false;
        if (!zonaClimatizzata(zona, climatizzata, errore))
            return false;
        if (climatizzata)
            return true;
        double hveH = 0, hveC = 0, hdH = 0, hdC = 0, xtraH = 0, xtraC = 0, hgH = 0, hgC = 0, phiH = 0, phiC = 0;
        float awH = 0, awC = 0, sdh = 0, awh = 0, afH = 0, afC = 0;
        Mensile64 solH{};
        Mensile64 solC{};
        QString dettaglio;
        appoggio.Clear();
        if (!CalcolaScambiVentilazione(zona, hveH, hveC, dettaglio)
            || !CalcolaScambiInvolucro(zona, hdH, hdC, xtraH, xtraC, awH, awC, sdh, awh, dettaglio)
            || !CalcolaScambiPavimenti(zona, hgH, hgC, sdh, dettaglio)
            || !CalcolaApportiInterni(zona, phiH, phiC, afH, afC, dettaglio)
            || !CalcolaApportiSolari(stato, zona, solH, solC, appoggio, dettaglio)) {
            errore = DescriviZona(zona) + QStringLiteral(", ") + dettaglio;
            return false;
        }
        const double hueH = hveH + hdH + hgH;
        const double hueC = hveC + hdC + hgC;
        const QString id = zona.GetAttrValue(QStringLiteral("id"));
        // Made even when no conditioned zone names this one; the Hiu values then stay 0 and the
        // element carries its id alone.
        const XmlNode uscita = sezione.NewChild(QStringLiteral("Zona"));
        uscita.AddAttribute(QStringLiteral("id"), id);
        double hiuH = 0.0;
        double hiuC = 0.0;
        for (const Somme& s : somme) {
            if (s.nome == id) {
                hiuH = s.riscaldamento;
                hiuC = s.raffrescamento;
                break;
            }
        }
        auto scrivi = [&](const QString& tag, double hiu, double hue, double phi, const Mensile64& sol) {
            if (!(hiu > 0.0))
                return;
            // Hue as a share of Hue plus Hiu: 30 and 90 give 30 / 120 = 0.25. It stays 0 when Hue
            // is not positive.
            double btrx = 0.0;
            if (hue > 0.0)
                btrx = arrotonda(hue / (hue + hiu), 3);
            const XmlNode blocco = uscita.NewChild(tag);
            blocco.NewChild(QStringLiteral("Hiu"), TestoGenerale(hiu));
            blocco.NewChild(QStringLiteral("Hue"), TestoGenerale(hue));
            blocco.NewChild(QStringLiteral("btrx"), TestoGenerale(btrx));
            Mensile64 qint{};
            Mensile64 qsol{};
            for (int m = 1; m <= 12; ++m) {
                const float giorni = float(mGlobalFunctions::GiorniMese(m));
                const double tempo = double(giorni * SecondiGiorno);
                qint[m] = arrotonda(tempo * phi, 3);
                qsol[m] = arrotonda(double(giorni) * sol[m], 3);
            }
            ScriviSerieMensile(blocco, QStringLiteral("Qint"), qint);
            ScriviSerieMensile(blocco, QStringLiteral("Qsol"), qsol);
        };
        scrivi(QStringLiteral("Riscaldamento"), hiuH, hueH, phiH, solH);
        scrivi(QStringLiteral("Raffrescamento"), hiuC, hueC, phiC, solC);
        return true;
    });
}

// On failure the output is left partial: sezione and the dimensions document may hold the zones
// already done, and Impianto is not written. Callers must test the return before using either.
bool CalcolaScambiTermici(StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& sezione, QString& errore)
{
    if (!stato.DocDatiDimensionali)
        stato.DocDatiDimensionali = XmlNode::NuovoDocumento(QStringLiteral("Dati_Dimensionali"));
    const XmlNode dimensionali = stato.DocDatiDimensionali;
    // The document lives in stato across runs, so it is emptied each time; the encoding and the
    // root tag are then set again.
    dimensionali.Clear();
    dimensionali.SetEncoding(QStringLiteral("ISO-8859-1"));
    dimensionali.SetTag(QStringLiteral("Dati_Dimensionali"));

    float sdhEdificio = 0.0f;
    float suhEdificio = 0.0f;
    float sucEdificio = 0.0f;
    float awhEdificio = 0.0f;
    // Zones add to these with +=, so without the reset a second run on the same stato would count
    // them twice.
    stato.HtradjEdificioRaffrescamento.fill(0.0);
    stato.HveadjEdificioRaffrescamento.fill(0.0);
    stato.HaEdificioRaffrescamento.fill(0.0);
    stato.QintEdificioRaffrescamento.fill(0.0);
    stato.QsolEdificioRaffrescamento.fill(0.0);
    // Totals the plant steps add into, and the season dates that step 5 sets again.
    stato.QhEdificio.fill(0.0);
    stato.Q1hEdificio.fill(0.0);
    stato.QhrEdificio.fill(0.0);
    stato.QcEdificio.fill(0.0);
    stato.PotenzaTerminaliEdificio = 0.0f;
    stato.FattoreCaricoEmissione.fill(0.0f);
    stato.GiornoInizioRiscaldamento = stato.MeseInizioRiscaldamento = 0;
    stato.GiornoFineRiscaldamento = stato.MeseFineRiscaldamento = 0;
    stato.GiornoInizioRaffrescamento = stato.MeseInizioRaffrescamento = 0;
    stato.GiornoFineRaffrescamento = stato.MeseFineRaffrescamento = 0;

    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    if (zone) {
        const XmlNode zoneUscita = sezione.NewChild(QStringLiteral("Zone"));
        const bool ok = perOgniZona(zone, [&](const XmlNode& zona) {
            BilancioStagione h;
            BilancioStagione c;
            const QString id = zona.GetChildContent(QStringLiteral("Descrizione"));
            // Added before the conditioning test, so an unconditioned zone appears in the results
            // with its id alone; the dimensions document holds only conditioned zones.
            const XmlNode risultati = zoneUscita.NewChild(QStringLiteral("Zona"));
            risultati.AddAttribute(QStringLiteral("id"), id);
            bool climatizzata = false;
            if (!zonaClimatizzata(zona, climatizzata, errore))
                return false;
            if (!climatizzata)
                return true;

            const XmlNode dimZona = dimensionali.NewChild(QStringLiteral("Zona"));
            dimZona.AddAttribute(QStringLiteral("id"), id);
            const float tintH = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(
                zona, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"), QStringLiteral("Riscaldamento"),
                QStringLiteral("Temperatura")))));
            const float tintC = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(
                zona, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"), QStringLiteral("Raffrescamento"),
                QStringLiteral("Temperatura")))));

            float sdh = 0.0f;
            float awh = 0.0f;
            QString dettaglio;
            auto fallito = [&] {
                errore = DescriviZona(zona) + QStringLiteral(", ") + dettaglio;
                return false;
            };
            // sdh goes through all three calls before it is added to the building total, so the
            // sum below has to stay after them.
            if (!CalcolaScambiInvolucro(zona, h.Hd, c.Hd, h.Xtra, c.Xtra, h.Aw, c.Aw, sdh, awh, dettaglio)
                || !CalcolaScambiPavimenti(zona, h.Hg, c.Hg, sdh, dettaglio)
                || !CalcolaScambiAmbientiNonClimatizzati(stato, zona, h.Hu, c.Hu, sdh, dettaglio))
                return fallito();
            sdhEdificio += sdh;
            dimZona.NewChild(QStringLiteral("Sdh"), TestoGenerale(sdh));
            awhEdificio += awh;
            dimZona.NewChild(QStringLiteral("Awh"), TestoGenerale(awh));
            if (!CalcolaScambiEdificiAdiacenti(stato, zona, tintH, tintC, h.Ha, c.Ha, dettaglio)
                || !CalcolaScambiVentilazione(zona, h.Hve, c.Hve, dettaglio)
                || !CalcolaApportiInterni(zona, h.PhiInt, c.PhiInt, h.Af, c.Af, dettaglio))
                return fallito();
            suhEdificio += h.Af;
            dimZona.NewChild(QStringLiteral("Suh"), TestoGenerale(h.Af));
            sucEdificio += c.Af;
            dimZona.NewChild(QStringLiteral("Suc"), TestoGenerale(c.Af));
            // Completes the two records: QintU and QsolU enter the monthly gains and Cm enters
            // Tau, so calcolaTermini cannot run earlier.
            if (!CalcolaApportiSolari(stato, zona, h.SolareGiornaliero, c.SolareGiornaliero, risultati, dettaglio)
                || !CalcolaApportiAmbientiNonClimatizzati(stato, zona, h.QintU, h.QsolU, c.QintU, c.QsolU, dettaglio)
                || !CalcolaCapacitaTermica(zona, h.Cm, c.Cm, dettaglio))
                return fallito();
            nuovoElementoConAttributi(risultati, QStringLiteral("Cm"), TestoGenerale(h.Cm), TestoGenerale(c.Cm));
            nuovoElementoConAttributi(risultati, QStringLiteral("Af"), TestoGenerale(h.Af), TestoGenerale(c.Af));
            nuovoElementoConAttributi(risultati, QStringLiteral("Aw"), TestoGenerale(h.Aw), TestoGenerale(c.Aw));

            // Heating uses TemperatureEsterneStagione and cooling TemperatureEsterneMensili. Both
            // are passed the same way, so a swap would compile.
            calcolaTermini(h, tintH, stato.TemperatureEsterneStagione);
            CalcolaFattoreUtilizzazioneRiscaldamento(h);
            // Losses less the usable gains, with a floor of zero: losses 1000, gains 500 and Etagn
            // 0.9677 leave 1000 - 483.85 = 516.15.
            for (int m = 1; m <= 12; ++m)
                h.Qnd[m] = Massimo(0.0, {arrotonda(perdite(h, m) - (h.Qsol[m] + h.Qint[m]) * double(h.Etagn[m]), 3)});

            calcolaTermini(c, tintC, stato.TemperatureEsterneMensili);
            CalcolaFattoreUtilizzazioneRaffrescamento(c);
            for (int m = 1; m <= 12; ++m) {
                c.Qnd[m] = Massimo(0.0, {arrotonda(c.Qsol[m] + c.Qint[m] - perdite(c, m) * double(c.Etagn[m]), 3)});
                // Only the cooling balance is totalled for the building here; the heating one
                // stays in the zone's block.
                stato.HtradjEdificioRaffrescamento[m] += c.Htradj[m];
                stato.HveadjEdificioRaffrescamento[m] += c.Hveadj[m];
                stato.HaEdificioRaffrescamento[m] += c.Ha[m];
                stato.QintEdificioRaffrescamento[m] += c.Qint[m];
                stato.QsolEdificioRaffrescamento[m] += c.Qsol[m];
            }

            scriviBlocco(risultati, QStringLiteral("Riscaldamento"), h, true);
            scriviBlocco(risultati, QStringLiteral("Raffrescamento"), c, false);
            return true;
        });
        if (!ok)
            return false;
    }

    // Reached only when no zone failed, so the totals cover all the conditioned zones. A project
    // without Zone also gets here, with totals of 0.
    const XmlNode impianto = dimensionali.NewChild(QStringLiteral("Impianto"));
    impianto.NewChild(QStringLiteral("Sdh"), TestoGenerale(sdhEdificio));
    impianto.NewChild(QStringLiteral("Suh"), TestoGenerale(suhEdificio));
    impianto.NewChild(QStringLiteral("Suc"), TestoGenerale(sucEdificio));
    impianto.NewChild(QStringLiteral("Awh"), TestoGenerale(awhEdificio));
    return true;
}

} // namespace mCalcolo
