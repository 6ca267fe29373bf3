#include "components/physics/pavimenti_13370.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace mAllineamentoStrutture {

namespace {

constexpr double PiGreco = 3.14159265358979;

bool Fallisci(QString* errore, RisultatiCalcolo13370& r, const QString& testo)
{
    r = RisultatiCalcolo13370{};
    if (errore)
        *errore = QStringLiteral("Calcolo del pavimento (UNI EN ISO 13370): ") + testo;
    return false;
}

// The inputs every floor needs: without a ground conductivity the floor would
// lose nothing; without area or perimeter B' has no value.
bool ControllaDati(float lambda, const DatiCalcolo13370& d, RisultatiCalcolo13370& r, QString* errore)
{
    r = RisultatiCalcolo13370{};
    if (!(lambda > 0.0f) || !std::isfinite(lambda))
        return Fallisci(errore, r, QStringLiteral("la conduttività termica del terreno deve essere maggiore di zero."));
    if (!(d.A > 0.0f) || !std::isfinite(d.A))
        return Fallisci(errore, r, QStringLiteral("l'area del pavimento deve essere maggiore di zero."));
    if (!(d.P > 0.0f) || !std::isfinite(d.P))
        return Fallisci(errore, r, QStringLiteral("il perimetro disperdente deve essere maggiore di zero."));
    return true;
}

bool Finiti(const RisultatiCalcolo13370& r)
{
    for (float v : {r.B, r.Ctot, r.dt, r.U, r.Uw, r.PsiGe, r.Hg, r.dg, r.dw, r.Uf, r.Ubf, r.Ubw, r.Ug, r.Ux}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

bool Concludi(RisultatiCalcolo13370& r, QString* errore)
{
    if (!Finiti(r))
        return Fallisci(errore, r, QStringLiteral("i dati inseriti non danno un risultato valido."));
    return true;
}

// Edge-insulation psi of EN ISO 13370 (horizontal: fattore 1; vertical: 2).
bool PsiIsolamento(float lambda, float dt, float lambdaN, float dn, float D, double fattore, double& psi)
{
    psi = 0.0;
    if (!(dt > 0.0f))
        return true;
    const double rPrimo = lambdaN > 0.0f && lambda > 0.0f ? static_cast<double>(dn) / lambdaN - static_cast<double>(dn) / lambda : 0.0;
    const double dtIsolato = dt + rPrimo * lambda;
    if (!(dtIsolato > 0.0))
        return false;
    psi = -(lambda / PiGreco) * (std::log(fattore * D / dt + 1.0) - std::log(fattore * D / dtIsolato + 1.0));
    return true;
}

} // namespace

float CalcolaUbf(float dt, float z, float B, float lambda)
{
    const float a = static_cast<float>(static_cast<double>(dt) + z / 2.0);
    if (a >= B) {
        const float b = static_cast<float>(0.457 * B + dt + z / 2.0);
        return b > 0.0f ? static_cast<float>(lambda / static_cast<double>(b)) : 0.0f;
    }
    if (B > 0.0f && static_cast<float>(static_cast<double>(dt) + z) > 0.0f && a > 0.0f) {
        const double meta = dt + z / 2.0;
        return static_cast<float>(2.0 * lambda / (PiGreco * B + meta) * std::log(PiGreco * B / meta + 1.0));
    }
    return 0.0f;
}

float CalcolaUbw(float lambda, float z, float dt, float dw)
{
    const double d = dw >= dt ? dt : dw;
    if (z > 0.0f && dw > 0.0f && d + z != 0.0)
        return static_cast<float>((2.0 * lambda / (PiGreco * z)) * (1.0 + 0.5 * d / (d + z)) *
                                  std::log(static_cast<double>(z) / dw + 1.0));
    return 0.0f;
}

bool CalcolaPavimentoSuTerreno(float lambda, const DatiCalcolo13370& d, RisultatiCalcolo13370& r, QString* errore)
{
    if (!ControllaDati(lambda, d, r, errore))
        return false;
    r.Ctot = static_cast<float>(static_cast<double>(d.C) * d.A);
    r.B = static_cast<float>(d.A / (0.5 * d.P));
    r.dt = static_cast<float>(d.w + static_cast<double>(lambda) * (static_cast<double>(d.Rsif) + d.Rf + d.Rsef));

    double u0 = 0.0;
    if (r.dt >= r.B)
        u0 = lambda / (0.457 * r.B + r.dt);
    else if (r.dt > 0.0f)
        u0 = 2.0 * lambda / (PiGreco * r.B + r.dt) * std::log(PiGreco * r.B / r.dt + 1.0);

    double psiH = 0.0;
    double psiV = 0.0;
    if (d.IsolamentoOrizzontale &&
        !PsiIsolamento(lambda, r.dt, d.LambdaOrizzontale, d.SpessoreOrizzontale, d.LarghezzaOrizzontale, 1.0, psiH))
        return Fallisci(errore, r, QStringLiteral("i dati dell'isolamento di bordo orizzontale non sono validi."));
    if (d.IsolamentoVerticale &&
        !PsiIsolamento(lambda, r.dt, d.LambdaVerticale, d.SpessoreVerticale, d.ProfonditaVerticale, 2.0, psiV))
        return Fallisci(errore, r, QStringLiteral("i dati dell'isolamento di bordo verticale non sono validi."));
    double psiGe = 0.0;
    if (d.IsolamentoOrizzontale && d.IsolamentoVerticale)
        psiGe = std::min(psiH, psiV);
    else if (d.IsolamentoOrizzontale)
        psiGe = psiH;
    else if (d.IsolamentoVerticale)
        psiGe = psiV;
    r.PsiGe = static_cast<float>(psiGe);

    r.U = static_cast<float>(u0 + 2.0 * r.PsiGe / r.B);
    r.Hg = static_cast<float>(static_cast<double>(d.A) * r.U + static_cast<double>(d.P) * d.Psi);
    return Concludi(r, errore);
}

bool CalcolaPavimentoSuSpazioAerato(float lambda, float v, const DatiCalcolo13370& d, RisultatiCalcolo13370& r,
                                    QString* errore)
{
    if (!ControllaDati(lambda, d, r, errore))
        return false;
    r.B = static_cast<float>(d.A / (0.5 * d.P));
    r.Ctot = static_cast<float>(static_cast<double>(d.C) * d.A);
    const float sommaF = d.Rsif + d.Rs + d.Rsef;
    if (sommaF != 0.0f)
        r.Uf = 1.0f / sommaF;
    r.dg = static_cast<float>(d.w + static_cast<double>(lambda) * (static_cast<double>(d.Rsig) + d.Rg + d.Rseg));

    const float z = d.zSpazio;
    if (z <= 0.5f) {
        if (r.dg > 0.0f)
            r.Ug = static_cast<float>(2.0 * lambda / (PiGreco * r.B + r.dg) * std::log(PiGreco * r.B / r.dg + 1.0));
    } else {
        // A deep underfloor space is treated as a basement.
        const float ubf = CalcolaUbf(r.dg, z, r.B, lambda);
        const float dw = static_cast<float>(lambda * (static_cast<double>(d.Rsiw) + d.Rw + d.Rsew));
        const float ubw = CalcolaUbw(lambda, z, r.dg, dw);
        r.Ug = static_cast<float>(ubf + static_cast<double>(z) * d.P * ubw / d.A);
    }

    if (r.B > 0.0f) {
        const float sommaW = d.Rsiw + d.Rw + d.Rsew;
        const double uw = sommaW != 0.0f ? 1.0 / sommaW : 0.0;
        r.Ux = static_cast<float>(1450.0 * d.Epsilon * v * d.fw / r.B + 2.0 * d.h * uw / r.B);
    }
    const float uTerreno = r.Ug + r.Ux;
    if (uTerreno != 0.0f && r.Uf != 0.0f) {
        const double inversa = 1.0 / uTerreno + 1.0 / r.Uf;
        if (inversa == 0.0)
            return Fallisci(errore, r, QStringLiteral("i dati inseriti non danno un risultato valido."));
        r.U = static_cast<float>(1.0 / inversa);
    }
    r.Hg = static_cast<float>(static_cast<double>(d.A) * r.U + static_cast<double>(d.P) * d.Psi);
    return Concludi(r, errore);
}

bool CalcolaPianoInterrato(float lambda, const DatiCalcolo13370& d, RisultatiCalcolo13370& r, QString* errore)
{
    if (!ControllaDati(lambda, d, r, errore))
        return false;
    const float z = d.zInterrato;
    r.B = static_cast<float>(d.A / (0.5 * d.P));
    r.dt = static_cast<float>(d.w + static_cast<double>(lambda) * (static_cast<double>(d.Rsif) + d.Rf + d.Rsef));
    r.dw = static_cast<float>(lambda * (static_cast<double>(d.Rsiw) + d.Rw + d.Rsew));
    r.Ubw = CalcolaUbw(lambda, z, r.dt, r.dw);
    r.Uf = CalcolaUbf(r.dt, z, r.B, lambda);
    const double pareti = static_cast<double>(z) * d.Pw;
    const float superficie = static_cast<float>(d.A + pareti);
    if (superficie != 0.0f)
        r.U = static_cast<float>((static_cast<double>(d.A) * r.Uf + pareti * r.Ubw) / superficie);
    r.Hg = static_cast<float>(static_cast<double>(d.A) * r.Uf + pareti * r.Ubw + static_cast<double>(d.P) * d.Psi);
    r.Ctot = static_cast<float>(pareti * d.Cw + static_cast<double>(d.A) * d.C);
    return Concludi(r, errore);
}

bool CalcolaPianoInterratoNonRiscaldato(float lambda, const DatiCalcolo13370& d, RisultatiCalcolo13370& r,
                                        QString* errore)
{
    if (!ControllaDati(lambda, d, r, errore))
        return false;
    const float z = d.zInterrato;
    r.B = static_cast<float>(d.A / (0.5 * d.P));
    const float sommaF = d.Rsif + d.Rf + d.Rsef;
    if (sommaF != 0.0f)
        r.Uf = 1.0f / sommaF;
    const double sommaW = static_cast<double>(d.Rsiw) + d.Rw + 0.04;
    if (sommaW != 0.0)
        r.Uw = static_cast<float>(1.0 / sommaW);
    r.dt = static_cast<float>(d.w + static_cast<double>(lambda) * (static_cast<double>(d.Rsig) + d.Rg + d.Rseg));
    r.dw = static_cast<float>(lambda * (static_cast<double>(d.Rsiw) + d.Rw + d.Rsew));
    r.Ubw = CalcolaUbw(lambda, z, r.dt, r.dw);
    r.Ubf = CalcolaUbf(r.dt, z, r.B, lambda);
    const double volume = static_cast<double>(d.A) * (static_cast<double>(z) + d.h);
    if (static_cast<float>(static_cast<double>(d.A) * r.Uf) != 0.0f) {
        const double scambio = static_cast<double>(d.A) * r.Ubf + static_cast<double>(z) * d.Pw * r.Ubw +
                               static_cast<double>(d.h) * d.Pw * r.Uw + 0.33 * d.n * volume;
        if (scambio == 0.0)
            return Fallisci(errore, r, QStringLiteral("il piano interrato non scambia calore con il terreno né con "
                                                      "l'esterno (area, pareti e ricambi d'aria nulli)."));
        const double inversa = 1.0 / r.Uf + d.A / scambio;
        if (inversa == 0.0)
            return Fallisci(errore, r, QStringLiteral("i dati inseriti non danno un risultato valido."));
        r.U = static_cast<float>(1.0 / inversa);
    }
    r.Hg = static_cast<float>(static_cast<double>(d.A) * r.U + static_cast<double>(d.P) * d.Psi);
    r.Ctot = static_cast<float>(static_cast<double>(d.A) * d.C);
    return Concludi(r, errore);
}

bool CalcolaPavimento(std::int16_t tipo, float lambda, float velocitaVento, const DatiCalcolo13370& dati,
                      RisultatiCalcolo13370& risultati, QString* errore)
{
    switch (tipo) {
    case 1:
        return CalcolaPavimentoSuTerreno(lambda, dati, risultati, errore);
    case 2:
        return CalcolaPavimentoSuSpazioAerato(lambda, velocitaVento, dati, risultati, errore);
    case 3:
        return CalcolaPianoInterrato(lambda, dati, risultati, errore);
    case 4:
        return CalcolaPianoInterratoNonRiscaldato(lambda, dati, risultati, errore);
    default:
        return Fallisci(errore, risultati, QStringLiteral("tipo di pavimento non previsto (") +
                                               QString::number(tipo) + QStringLiteral(")."));
    }
}

} // namespace mAllineamentoStrutture
