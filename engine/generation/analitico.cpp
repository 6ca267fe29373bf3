/*
 * Computes the monthly fuel input, losses and electricity of a heat generator from the output
 * asked of it. CalcolaGeneratoreAnalitico builds one Generatore for the run and takes it through
 * Leggi, Calcola, the Fallito test, EntroIlCombustibile and Scrivi in that order, since the later
 * steps use fields that the earlier ones fill. Calcola picks a single-stage, multistage or modular
 * path; these share perditeCarico and the load-factor iteration, which pass results to each other
 * through the working fields. A run fails in two ways: with a text in ambiente_.Errore, or with
 * the flag fallito_, which ends in a warning.
 */
#include "engine/generation/metodi_generatore.h"
#include "engine/generation/temperature_acqua.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/interpolazione.h"
#include "app/mesi.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <array>
#include <cmath>

namespace ProceduraAnalitica {

using namespace mCalcolo;

namespace {

// Iterations converge in a few passes on physical data; beyond this the data
// are inconsistent.
constexpr int passiMassimi = 1000;

// The calculation of one analytic generator: its data, the monthly arrays and
// the working values of a loss evaluation.
class Generatore
{
public:
    // Keeps references to the environment and to both series, not copies, so these must outlive
    // the object.
    Generatore(AmbienteGeneratore& ambiente, const Mensile64& q, const Mensile64& ore)
        : ambiente_(ambiente), q_(q), h_(ore)
    {
    }

    bool Leggi(const XmlNode& a);
    bool Calcola();
    void Scrivi(const XmlNode& a, const XmlNode& uscita) const;
    bool Fallito() const { return fallito_; }
    // Whether every month's output stays within what the fuel can give.
    bool EntroIlCombustibile();

private:
    // Loss percentages at load factor fc in month m.
    void perditeCarico(int m, double fc, double p1, const Mensile64& tgn, const Mensile64& cond, double wb);
    double aggiornaFattoreCarico(int m, double pf, double pr, double wb, bool& ok);
    bool iteraFattoreCarico(int m, double pf, double pr, double p1, const Mensile64& tgn, const Mensile64& cond, double wb,
                            double& fc);
    void energiaIngresso(int m, double pf, double fc);
    bool monostadio();
    bool multistadio(int mese, double pfNominale, double pMinima);
    bool modulare();
    bool modulazione(int m, double pf, double pMinima);
    bool caloreCondensazione(int m, double thetaFumi, double o2, double& recupero);
    // Returns false so that a caller can store the text and leave in one statement.
    bool errore(const QString& testo)
    {
        ambiente_.Errore = testo;
        return false;
    }

    AmbienteGeneratore& ambiente_;
    const Mensile64& q_;
    const Mensile64& h_;

    // Data.
    double pfoc_ = 0, pref_ = 0, pmin_ = 0;
    // These hold the code in the data minus one, so code 1 is stored as 0, and -1 matches none of
    // the cases tested below.
    int tipologia_ = -1, ubicazione_ = -1, circolazione_ = -1, funzionamento_ = -1, sistemaModulare_ = -1;
    int moduli_ = 0;
    double p1chon_ = 0, p1gnenv_ = 0, p1choff_ = 0, p1chonmin_ = 0;
    double thetaATest_ = 0, thetaGnTest_ = 0;
    double wbrmin_ = 0, wbr_ = 0, waf_ = 0;
    bool condensazione_ = false;
    double dtFumiPn_ = 0, dtFumiMin_ = 0, o2Pn_ = 0, o2Min_ = 0, umiditaAria_ = 0, umiditaFumi_ = 0;
    double hi_ = 0, vAriaSt_ = 0, vFumiSt_ = 0, acquaSt_ = 0;
    bool caricoImpostato_ = false;
    Mensile64 fcImpostato_{};
    double expA_ = 0, expB_ = 0, expC_ = 0, k_ = 0;

    // Monthly arrays.
    Mensile64 tflow_{}, tret_{}, tavg_{}, tagn_{}, tgnPn_{}, tgnMin_{}, condPn_{}, condMin_{};
    Mensile64 qgnin_{}, qgnlt_{}, qbr_{}, qaf_{}, qgnaux_{};

    // Working values.
    double pchon_ = 0, pgnenv_ = 0, pchoff_ = 0;
    double pr_ = 0; // reference power of the percentages
    // Set when the load factor or burner power leaves its range. It differs from an error: methods
    // still return true, perditeCarico stops updating, and modulazione clears it when it takes
    // over a month.
    bool fallito_ = false;
};

// Fills the data fields and refuses what would later break a formula. Powers are multiplied by
// 1000 on reading, so 24 in the data becomes 24000 here; percentages and temperatures are taken as
// they are.
bool Generatore::Leggi(const XmlNode& a)
{
    auto num = [&](const char16_t* tag) { return NumeroPercorso(a, QString::fromUtf16(tag)); };
    auto indice = [&](const char16_t* tag) {
        const XmlNode e = a.SearchForTag(XmlNode(), QString::fromUtf16(tag));
        return CodicePercorso(e, QStringLiteral("Codice")) - 1;
    };
    pfoc_ = num(u"Potenza_Termica_Focolare") * 1000.0;
    pref_ = num(u"Potenza_Termica_Riferimento") * 1000.0;
    tipologia_ = indice(u"Tipologia");
    ubicazione_ = indice(u"Ubicazione");
    circolazione_ = indice(u"Circolazione_Acqua_In_Caldaia");
    funzionamento_ = indice(u"Tipo_Generatore_Per_Funzionamento");
    sistemaModulare_ = indice(u"Sistema_Modulare");
    moduli_ = mGlobal::ArrotondaIntero16(num(u"Numero_Moduli"));
    p1chon_ = num(u"P1chon");
    p1gnenv_ = num(u"P1gnenv");
    p1choff_ = num(u"P1choff");
    thetaATest_ = num(u"Temperatura_Ambiente_Test");
    thetaGnTest_ = num(u"Temperatura_Generatore_Test");
    pmin_ = num(u"PcnMin") * 1000.0;
    p1chonmin_ = num(u"P1chonmin");
    wbrmin_ = num(u"Wbrmin") * 1000.0;
    wbr_ = num(u"Wbr") * 1000.0;
    waf_ = num(u"Waf") * 1000.0;
    condensazione_ = num(u"Funzionamento_In_Condensazione") != 0.0;
    if (condensazione_) {
        dtFumiPn_ = num(u"Differenza_Temperatura_Fumi_Acqua_Pn");
        dtFumiMin_ = num(u"Differenza_Temperatura_Fumi_Acqua_Pmin");
    }
    o2Pn_ = num(u"O2fldry");
    o2Min_ = num(u"O2fldryMin");
    umiditaAria_ = num(u"Umidita_Aria");
    umiditaFumi_ = num(u"Umidita_Fumi");
    hi_ = num(u"Potere_Calorifico_Inferiore");
    vAriaSt_ = num(u"Volume_Aria_Stechiometrica");
    vFumiSt_ = num(u"Volume_Stechiometrico_Fumi_Secchi");
    acquaSt_ = num(u"Produzione_Stechiometrica_Vapor_Acqua");
    const XmlNode impostato = a.GetChildWithTag(QStringLiteral("Fattore_Carico_Impostato"));
    bool valore = false;
    if (impostato && !LeggiFlagTesto(impostato.GetContent(), valore))
        return errore(QStringLiteral("il campo \"Fattore_Carico_Impostato\" vale \"%1\" invece di True o False")
                          .arg(impostato.GetContent()));
    caricoImpostato_ = valore;
    if (caricoImpostato_)
        for (int m = 1; m <= 12; ++m) {
            // Month m is the attribute at position m - 1 of the same node. Negative factors are
            // refused because perditeCarico raises the factor to fractional powers, which has no
            // real result below 0.
            fcImpostato_[m] = mGlobalFunctions::LeggiNumero(QStringView(impostato.GetAttributeValue(m - 1)));
            if (fcImpostato_[m] < 0.0)
                return errore(QStringLiteral("il fattore di carico impostato per il mese %1 è negativo (metodo analitico)").arg(m));
        }

    // The exponents say how strongly each loss follows the load. Another code leaves them at 0,
    // and a power of 0 is 1, so those losses stay at their full-load percentage.
    switch (tipologia_) {
    case 0: expA_ = 0.05; expB_ = 0.15; expC_ = 0.15; break; // wall-hung / aluminium
    case 1: expA_ = 0.1; expB_ = 0.1; expC_ = 0.1; break;    // steel
    case 2: expA_ = 0.15; expB_ = 0.05; expC_ = 0.05; break; // cast iron
    default: break;
    }
    if (circolazione_ == 0)
        expB_ = expC_ = 0.0; // permanent circulation: casing and off-cycle losses do not follow the load
    for (int m = 1; m <= 12; ++m) {
        // The place of installation sets the air temperature around the generator and the share k_
        // of the casing loss that counts. Only case 3 varies by month; k_ is rewritten with the
        // same value on each pass.
        switch (ubicazione_) {
        case 0: tagn_[m] = 20.0; k_ = 0.1; break;
        case 1: tagn_[m] = 20.0; k_ = 0.2; break;
        case 2: tagn_[m] = 15.0; k_ = 0.7; break;
        case 3: tagn_[m] = ambiente_.Stato.TemperatureEsterneMensili[m]; k_ = 1.0; break;
        default: tagn_[m] = 0.0; k_ = 0.0; break;
        }
    }

    ModuloB::DatiTemperatureAcqua temperature;
    if (!ModuloB::LeggiTemperatureAcqua(ambiente_.Stato, temperature, a, q_, h_, ambiente_.Errore))
        return false;
    for (int m = 1; m <= 12; ++m) {
        tflow_[m] = temperature.TemperatureMandata[m];
        tret_[m] = temperature.TemperatureRitorno[m];
        tavg_[m] = (tflow_[m] + tret_[m]) / 2.0;
    }

    // Checks of the divisors the method meets.
    if (thetaGnTest_ == thetaATest_)
        return errore(QStringLiteral("la temperatura del generatore e quella dell'ambiente di prova sono uguali (metodo analitico)"));
    // These divisors are met in caloreCondensazione, so the tests apply to condensing generators
    // alone. The oxygen at minimum power is tested for operation 1 and 2, the cases in which
    // Calcola uses it.
    if (condensazione_) {
        if (hi_ == 0.0)
            return errore(QStringLiteral("manca il potere calorifico inferiore del combustibile (metodo analitico)"));
        if (o2Pn_ >= 20.94 || ((funzionamento_ == 1 || funzionamento_ == 2) && o2Min_ >= 20.94))
            return errore(QStringLiteral("l'ossigeno nei fumi secchi deve essere inferiore al 20,94 % (metodo analitico)"));
    }
    return true;
}

// Gives the recovered latent heat as a percentage of the lower heating value. Water brought by the
// air plus water made by combustion, less the vapour the flue gas still carries off, is what
// condenses.
bool Generatore::caloreCondensazione(int m, double thetaFumi, double o2, double& recupero)
{
    // Oxygen left in the dry flue gas reveals the excess air: 3 % gives 20.94 / 17.94 = 1.167
    // times the stoichiometric volume. That excess is added to the air volume on the next line.
    const double vFumi = vFumiSt_ * 20.94 / (20.94 - o2);
    const double vAria = vFumi - vFumiSt_ + vAriaSt_;
    const double acquaAria = vAria * ContenutoSaturazione(static_cast<float>(tagn_[m])) * umiditaAria_ / 100.0;
    const double acquaFumi = ContenutoSaturazione(static_cast<float>(thetaFumi)) * vFumi * umiditaFumi_ / 100.0;
    const double condensata = acquaAria + acquaSt_ - acquaFumi;
    // A negative balance means nothing condenses, hence 0. At 50 degrees the factor is 0.6947 -
    // 0.0338 = 0.6609, so 1.0 of condensed water with hi_ 10 recovers 6.609 %.
    recupero = condensata < 0.0 ? 0.0 : condensata * (0.6947 - 676e-6 * thetaFumi) * 100.0 / hi_;
    return true;
}

// Leaves its results in pchon_, pgnenv_ and pchoff_ for aggiornaFattoreCarico and in the month's
// electrical series. After a failure it does nothing, so the last values stand.
void Generatore::perditeCarico(int m, double fc, double p1, const Mensile64& tgn, const Mensile64& cond, double wb)
{
    if (fallito_)
        return;
    // Scales the test losses to the real temperature difference: a generator at 60 in a room at
    // 20, tested at 70 and 20, gives 40 / 50 = 0.8.
    const double delta = (tgn[m] - tagn_[m]) / (thetaGnTest_ - thetaATest_);
    pchon_ = std::pow(fc, expA_) * (0.045 * (tgn[m] - thetaGnTest_) + p1) - cond[m];
    pgnenv_ = std::pow(fc, expB_) * delta * p1gnenv_ * k_;
    pchoff_ = std::pow(fc, expC_) * delta * p1choff_;
    // A share of 0.8 of the burner and pump electricity counts as heat recovered, while qgnaux_
    // takes the whole: wb 100 for 200 hours at factor 0.5 gives 8000 here and 10000 there.
    qbr_[m] = wb * 0.8 * h_[m] * fc;
    qaf_[m] = waf_ * 0.8 * h_[m] * fc;
    qgnaux_[m] = h_[m] * (waf_ + wb) * fc;
}

// Solves the month's heat balance for the load factor. The chimney loss is a percentage of pf
// while burning, the casing loss one of pr at any time, the off-cycle loss one of pr for the idle
// share 1 - fc; gathering the terms in fc gives the denominator. With pf and pr 10000, 100 hours,
// d 450000, wb 0, pchon_ 10 and the other two 1, fc is 47 / 91 = 0.516.
double Generatore::aggiornaFattoreCarico(int m, double pf, double pr, double wb, bool& ok)
{
    ok = true;
    const double d = q_[m] - qaf_[m];
    if (d < 0.0 || h_[m] <= 0.0)
        return 0.0;
    const double denominatore = pchoff_ + (0.8 * wb + pf) / pr * 100.0 - (pf / pr) * pchon_;
    if (denominatore == 0.0) {
        ok = errore(QStringLiteral("il fattore di carico del generatore non si può calcolare (metodo analitico, mese %1)").arg(m));
        return 0.0;
    }
    const double fc = (d * 100.0 / (h_[m] * pr) + pchoff_ + pgnenv_) / denominatore;
    // The value is still returned. As perditeCarico now changes nothing, the next pass gives the
    // same number and the iteration ends; multistadio then reads a value above 1 as the sign to
    // modulate.
    if (fc < 0.0 || fc > 1.0)
        fallito_ = true;
    return fc;
}

// Losses depend on the load factor and the factor on the losses, so both are repeated until two
// factors differ by less than 0.01. The first pass takes the losses at full load.
bool Generatore::iteraFattoreCarico(int m, double pf, double pr, double p1, const Mensile64& tgn, const Mensile64& cond,
                                    double wb, double& fc)
{
    // Written as a negated comparison so that a value that is not a number is refused as well; pr
    // is a divisor in the update.
    if (!(pr > 0.0))
        return errore(QStringLiteral("manca la potenza termica di riferimento del generatore (metodo analitico)"));
    double corrente = 1.0;
    double precedente = 0.0;
    int passi = 0;
    while (std::fabs(corrente - precedente) >= 0.01) {
        if (++passi > passiMassimi)
            return errore(QStringLiteral("il fattore di carico del generatore non converge (metodo analitico, mese %1)").arg(m));
        if (corrente == 1.0) {
            if (precedente == 0.0)
                precedente = 1.0;
            perditeCarico(m, precedente, p1, tgn, cond, wb);
        } else {
            perditeCarico(m, corrente, p1, tgn, cond, wb);
            precedente = corrente;
        }
        bool ok = true;
        corrente = aggiornaFattoreCarico(m, pf, pr, wb, ok);
        if (!ok)
            return false;
    }
    // Brings the losses and electrical series to the final factor, because the loop left them at
    // the one before.
    perditeCarico(m, corrente, p1, tgn, cond, wb);
    fc = corrente;
    return true;
}

// Needs qbr_ and qaf_ of the same month already filled by perditeCarico. The loss closes the
// balance: fuel plus recovered electricity equals output plus loss.
void Generatore::energiaIngresso(int m, double pf, double fc)
{
    qgnin_[m] = h_[m] * pf * fc;
    qgnlt_[m] = qgnin_[m] - q_[m] + qbr_[m] + qaf_[m];
}

// Months without demand are skipped and keep their zeros. A load factor given in the data replaces
// the iteration, and this is the one path that uses it.
bool Generatore::monostadio()
{
    pchon_ = pgnenv_ = pchoff_ = 0.0;
    for (int m = 1; m <= 12; ++m) {
        if (!(q_[m] > 0.0))
            continue;
        if (caricoImpostato_) {
            perditeCarico(m, fcImpostato_[m], p1chon_, tgnPn_, condPn_, wbr_);
            energiaIngresso(m, pfoc_, fcImpostato_[m]);
            continue;
        }
        double fc = 0.0;
        if (!iteraFattoreCarico(m, pfoc_, pref_, p1chon_, tgnPn_, condPn_, wbr_, fc))
            return false;
        energiaIngresso(m, pfoc_, fc);
    }
    return true;
}

// Takes a month that the minimum power cannot cover and seeks the steady burner power phi between
// minimum and nominal. The burner runs through the hours of the month, so no load factor enters
// here. Clearing fallito_ first is essential, since the attempt at minimum power has just set it.
bool Generatore::modulazione(int m, double pf, double pMinima)
{
    fallito_ = false;
    if (pf == pMinima)
        return errore(QStringLiteral("la potenza minima al focolare è uguale a quella nominale: il campo di modulazione è nullo (metodo analitico)"));
    if (!(h_[m] > 0.0))
        return errore(QStringLiteral("il generatore non ha ore di funzionamento nel mese %1 (metodo analitico)").arg(m));
    const double delta = (tgnPn_[m] - tagn_[m]) / (thetaGnTest_ - thetaATest_);
    const double pgnenv = delta * p1gnenv_ * k_;
    const double pchonMin = 0.045 * (tgnMin_[m] - thetaGnTest_) + p1chonmin_ - condMin_[m];
    const double pchonPn = 0.045 * (tgnPn_[m] - thetaGnTest_) + p1chon_ - condPn_[m];
    qaf_[m] = waf_ * 0.8 * h_[m];

    double phi = pMinima;
    double precedente = 0.0;
    double wbrPhi = wbrmin_;
    int passi = 0;
    while (std::fabs(phi - precedente) >= 0.01) {
        if (fallito_)
            return true; // the month stays unwritten; the failure is reported by the caller
        if (++passi > passiMassimi)
            return errore(QStringLiteral("la potenza al focolare del generatore non converge (metodo analitico, mese %1)").arg(m));
        const double x = (phi - pMinima) / (pf - pMinima);
        // Chimney loss and burner electricity lie on a straight line between the two powers. From
        // 10000 to 30000, a phi of 15000 gives x = 0.25, and losses of 4 and 8 % give 5 %.
        const double pchonPhi = pchonMin + (pchonPn - pchonMin) * x;
        wbrPhi = wbrmin_ + (wbr_ - wbrmin_) * x;
        precedente = phi;
        const double d = q_[m] - qaf_[m];
        // The pumps' recovered heat alone exceeds the demand. Setting phi to 0 lets the loop come
        // round to the failure test at its top.
        if (d < 0.0) {
            fallito_ = true;
            phi = 0.0;
            continue;
        }
        const double denominatore = 1.0 - pchonPhi / 100.0;
        if (denominatore == 0.0)
            return errore(QStringLiteral("la potenza al focolare del generatore non si può calcolare (metodo analitico, mese %1)").arg(m));
        // Power balance: burner power less chimney loss, plus recovered burner electricity, covers
        // the mean output and the casing loss. The latter is a percentage of pr_, which
        // multistadio has set to the minimum power.
        phi = (d / h_[m] + pgnenv / 100.0 * pr_ - 0.8 * wbrPhi) / denominatore;
        if (phi < 0.0 || phi > pf)
            fallito_ = true;
    }
    qgnin_[m] = h_[m] * phi;
    qgnaux_[m] = (wbrPhi + waf_) * h_[m];
    qbr_[m] = wbrPhi * 0.8 * h_[m];
    qgnlt_[m] = qgnin_[m] - q_[m] + qbr_[m] + qaf_[m];
    return true;
}

// First treats the generator as a single stage at minimum power; a factor above 1 means that is
// not enough and passes the month to modulazione. mese 0 runs the whole year and stops at the
// first failure, while another value runs that month and leaves the failure to modulare.
bool Generatore::multistadio(int mese, double pfNominale, double pMinima)
{
    pr_ = pMinima;
    if (!(pMinima > 0.0))
        return errore(QStringLiteral("manca la potenza minima al focolare del generatore (metodo analitico)"));
    const int primo = mese > 0 ? mese : 1;
    const int ultimo = mese > 0 ? mese : 12;
    for (int m = primo; m <= ultimo; ++m) {
        if (!(q_[m] > 0.0))
            continue;
        pchon_ = pgnenv_ = pchoff_ = 0.0;
        double fc = 0.0;
        if (!iteraFattoreCarico(m, pMinima, pr_, p1chonmin_, tgnPn_, condPn_, wbrmin_, fc))
            return false;
        if (fc <= 1.0) {
            energiaIngresso(m, pMinima, fc);
        } else if (!modulazione(m, pfNominale, pMinima)) {
            return false;
        }
        if (mese == 0 && fallito_)
            break;
    }
    return true;
}

bool Generatore::modulare()
{
    // The modules act as one large generator with the summed powers. With no modules the minimum
    // power is 0, which multistadio refuses.
    if (sistemaModulare_ == 0)
        return multistadio(0, moduli_ * pfoc_, moduli_ * pmin_);
    if (sistemaModulare_ != 1 && sistemaModulare_ != 2)
        return true;
    if (moduli_ <= 0)
        return errore(QStringLiteral("manca il numero dei moduli del generatore modulare (metodo analitico)"));
    for (int m = 1; m <= 12; ++m) {
        if (!(q_[m] > 0.0))
            continue;
        const double pTutti = sistemaModulare_ == 1 ? moduli_ * pfoc_ : moduli_ * pmin_;
        const double p1 = sistemaModulare_ == 1 ? p1chon_ : p1chonmin_;
        double fcTutti = 0.0;
        if (!iteraFattoreCarico(m, pTutti, pTutti, p1, tgnPn_, condPn_, wbr_, fcTutti))
            return false;
        // The factor with the whole set running tells how many modules are needed: 4 modules at
        // 0.6 give floor(3.4) = 3. At factor 1 the formula gives 5, hence the limit.
        int inFunzione = static_cast<int>(std::floor(moduli_ * fcTutti + 1.0));
        if (inFunzione > moduli_)
            inFunzione = moduli_;
        // The range runs from the minimum of one module to the nominal power of those in use.
        if (!multistadio(m, inFunzione * pfoc_, pmin_))
            return false;
        if (fallito_)
            break;
    }
    return true;
}

// Prepares the generator temperatures and condensation gains before the method for the operating
// mode runs, since perditeCarico and modulazione read them. The single stage refers its losses to
// pref_; multistadio sets its own reference.
bool Generatore::Calcola()
{
    // Generator temperatures and condensation.
    for (int m = 1; m <= 12; ++m) {
        tgnPn_[m] = tgnMin_[m] = tavg_[m];
        if (!condensazione_)
            continue;
        if (funzionamento_ < 0 || funzionamento_ > 2) {
            continue;
        }
        caloreCondensazione(m, tret_[m] + dtFumiPn_, o2Pn_, condPn_[m]);
        // The return water governs when condensation takes place: with flow 50 and return 30 the
        // generator counts as 30, otherwise as the mean 40.
        tgnPn_[m] = condPn_[m] > 0.0 ? tret_[m] : tavg_[m];
        if (funzionamento_ == 1 || funzionamento_ == 2) {
            caloreCondensazione(m, tret_[m] + dtFumiMin_, o2Min_, condMin_[m]);
            tgnMin_[m] = condMin_[m] > 0.0 ? tret_[m] : tavg_[m];
        }
    }
    switch (funzionamento_) {
    case 0: pr_ = pref_; return monostadio();
    case 1: return multistadio(0, pfoc_, pmin_);
    case 2: return modulare();
    default: return true;
    }
}

bool Generatore::EntroIlCombustibile()
{
    // The most a fuel gives on its lower heating value is its higher one:
    // the latent heat of all the water its combustion makes, recovered. The
    // heat of the burner's and fan's electricity comes on top.
    if (!condensazione_ || !(hi_ > 0.0) || !(acquaSt_ > 0.0))
        return true;
    // With 1.6 of water and a heating value of 10 the limit is 1 + 1.6 x 0.6947 / 10 = 1.111.
    const double massimo = 1.0 + acquaSt_ * 0.6947 / hi_;
    for (int m = 1; m <= 12; ++m) {
        if (!(qgnin_[m] > 0.0))
            continue;
        const double rendimento = (q_[m] - qbr_[m] - qaf_[m]) / qgnin_[m];
        if (rendimento > massimo)
            return errore(QStringLiteral("a %1 il rendimento di generazione sul potere calorifico inferiore risulta %2, oltre "
                                         "il massimo che il combustibile può dare (%3, rapporto fra potere calorifico "
                                         "superiore e inferiore): verificare i dati di combustione e di condensazione "
                                         "(metodo analitico)")
                              .arg(mGlobalFunctions::NomeMese(m).toLower(),
                                   mGlobal::FormattaNumeroLocale(rendimento, QLatin1StringView("0.000")),
                                   mGlobal::FormattaNumeroLocale(massimo, QLatin1StringView("0.000"))));
    }
    return true;
}

// Etagn is output over fuel alone, without taking off the recovered electricity as
// EntroIlCombustibile does, so it can be the higher of the two. Months without output or fuel keep
// 0.
void Generatore::Scrivi(const XmlNode& a, const XmlNode& uscita) const
{
    Mensile64 eta{};
    for (int m = 1; m <= 12; ++m)
        if (q_[m] > 0.0 && qgnin_[m] > 0.0)
            eta[m] = q_[m] / qgnin_[m];
    ScriviCombustibile(uscita, a.GetChildWithTag(QStringLiteral("Tipo_Combustibile")),
                       a.GetChildWithTag(QStringLiteral("Vettore_Energetico")));
    ScriviSerieIntera(uscita, QStringLiteral("Qgnout"), q_);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnaux"), qgnaux_);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tagn"), tagn_, 2);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tgnwavg"), tavg_, 2);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tgnwr"), tret_, 2);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnlt"), qgnlt_);
    ScriviSerieIntera(uscita, QStringLiteral("Qbr"), qbr_);
    ScriviSerieIntera(uscita, QStringLiteral("Qaf"), qaf_);
    ScriviSerieArrotondata(uscita, QStringLiteral("Etagn"), eta, 3);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnin"), qgnin_);
}

} // namespace

float ContenutoSaturazione(float temperatura)
{
    // Element 0 is a filler, as the tables count from 1; the 8 passed below is the last index, not
    // the array size. At 20 degrees the content is 0.01912.
    static const std::array<float, 9> gradi{0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f};
    static const std::array<float, 9> contenuto{0.0f, 0.00493f, 0.00986f, 0.01912f, 0.03521f,
                                                0.06331f, 0.1112f, 0.1975f, 0.3596f};
    return ModuloB::InterpolaLineare(gradi, contenuto, 8, temperatura);
}

// A method code other than 3 returns false without a message. In the other cases of false, uscita
// is left untouched, because Scrivi is the last step and runs after the checks have passed.
bool CalcolaGeneratoreAnalitico(AmbienteGeneratore& ambiente, const XmlNode& generatore, const XmlNode& uscita,
                                const Mensile64& q, const Mensile64& ore)
{
    const XmlNode metodo = generatore.SearchForTag(XmlNode(), QStringLiteral("Metodo_calcolo_perdite"));
    if (CodicePercorso(metodo, QStringLiteral("Codice")) != 3)
        return false;
    const XmlNode a = generatore.SearchForTag(XmlNode(), QStringLiteral("Calcolo_Analitico"));
    if (!a) {
        ambiente.Errore = QStringLiteral("mancano i dati del generatore (metodo analitico)");
        return false;
    }
    Generatore g(ambiente, q, ore);
    if (!g.Leggi(a) || !g.Calcola())
        return false;
    if (g.Fallito()) {
        ambiente.Messaggi.Messaggio(MessaggioFattoreCarico, TipoMessaggio::Avviso);
        return false;
    }
    if (!g.EntroIlCombustibile())
        return false;
    g.Scrivi(a, uscita);
    return true;
}

} // namespace ProceduraAnalitica
