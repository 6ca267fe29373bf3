#include "components/physics/calcolo_13786.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/physics/numero_complesso.h"

#include <cmath>

namespace m13786 {

namespace {

const double PiGreco = 4.0 * std::atan(1.0);

QString Prefisso()
{
    return QStringLiteral("Calcolo delle caratteristiche dinamiche (UNI EN ISO 13786): ");
}

bool Fallisci(QString* errore, const QString& testo)
{
    if (errore)
        *errore = Prefisso() + testo;
    return false;
}

double Modulo(const CComplexNumber& z)
{
    return std::sqrt(z.Y * z.Y + z.x * z.x);
}

// Phase in (-pi, pi], with the thresholds and literals the stored results
// were always computed with.
double Fase(const CComplexNumber& z)
{
    if (std::fabs(z.x) < 1e-7) {
        if (std::fabs(z.Y) >= 1e-7)
            return z.Y > 0 ? PiGreco / 2.0 : -1.5707963267949;
        return 0.0;
    }
    const double a = std::atan(z.Y / z.x);
    if (z.x >= 0)
        return a;
    return z.Y >= 0 ? a + 3.14159265358979 : a - 3.14159265358979;
}

QString Testo(double valore, int decimali)
{
    return mGlobalFunctions::ConvertiVirgolaInPunto(
        mGlobal::TestoNumero(mGlobal::ArrotondaBancario(valore, decimali)));
}

void ElementoPolare(const XmlNode& padre, const QString& tag, double modulo, int decModulo, double sfasamento,
                    int decSfasamento)
{
    const XmlNode e = padre.NewChild(tag);
    e.AddAttribute(QStringLiteral("Modulus"), Testo(modulo, decModulo));
    e.AddAttribute(QStringLiteral("TimeShift"), Testo(sfasamento, decSfasamento));
}

double LeggiValore(const XmlNode& strato, const QString& tag)
{
    return mGlobal::ValoreIniziale(strato.GetChildContent(tag));
}

} // namespace

bool CalcolaMatriceTrasferimento(const XmlNode& radice, QString* errore)
{
    if (radice.isNull())
        return Fallisci(errore, QStringLiteral("documento di calcolo mancante."));
    const double periodo = mGlobal::ValoreIniziale(radice.GetChildContent(QStringLiteral("Period")));
    const XmlNode layers = radice.GetChildWithTag(QStringLiteral("Layers"));
    if (layers.isNull())
        return Fallisci(errore, QStringLiteral("elenco degli strati mancante."));

    std::vector<StratoCalcolo> strati;
    strati.reserve(static_cast<size_t>(layers.GetNumChildren()));
    for (XmlNode l = layers.FirstChild(); !l.isNull(); l = l.NextSibling()) {
        StratoCalcolo s;
        s.Tipo = static_cast<int>(mGlobal::ValoreIniziale(l.GetChildContent(QStringLiteral("Type"))));
        if (s.Tipo == 1) {
            s.Resistenza = LeggiValore(l, QStringLiteral("Thermal_resistance"));
        } else if (s.Tipo == 2) {
            s.Densita = LeggiValore(l, QStringLiteral("Density"));
            s.Conduttivita = LeggiValore(l, QStringLiteral("Thermal_conductivity"));
            s.CapacitaTermica = LeggiValore(l, QStringLiteral("Specific_heat_capacity"));
            s.Spessore = LeggiValore(l, QStringLiteral("Thickness"));
        }
        strati.push_back(s);
    }
    return CalcolaOutput(periodo, strati, radice, errore);
}

bool CalcolaOutput(double periodo, const std::vector<StratoCalcolo>& strati, const XmlNode& radice,
                   QString* errore)
{
    if (!(periodo > 0.0) || !std::isfinite(periodo))
        return Fallisci(errore, QStringLiteral("periodo mancante o nullo."));
    if (strati.empty())
        return Fallisci(errore, QStringLiteral("nessuno strato."));

    // Transfer matrix of each layer, multiplied from the left in document order:
    // Z = Z(last) x ... x Z(first).
    CComplexMatrix prodotto;
    double sommaResistenze = 0.0;
    int numeroStrato = 0;
    for (size_t k = 0; k < strati.size(); ++k) {
        const StratoCalcolo& s = strati[k];
        CComplexMatrix m;
        if (s.Tipo == 1) {
            m.z11 = {1.0, 0.0};
            m.z12 = {-s.Resistenza, 0.0};
            m.z21 = {0.0, 0.0};
            m.z22 = {1.0, 0.0};
            sommaResistenze += s.Resistenza;
        } else if (s.Tipo == 2) {
            ++numeroStrato;
            const QString quale = QStringLiteral("lo strato ") + QString::number(numeroStrato);
            if (!(s.Conduttivita > 0.0) && !(s.Conduttivita < 0.0))
                return Fallisci(errore, quale + QStringLiteral(" ha conduttività nulla."));
            const double rc = s.Densita * s.CapacitaTermica;
            if (rc == 0.0 || !std::isfinite(rc))
                return Fallisci(errore, quale + QStringLiteral(" ha densità o capacità termica specifica nulla."));
            const double radicando = 3600.0 * periodo * s.Conduttivita / (PiGreco * rc);
            if (!(radicando > 0.0) || !std::isfinite(radicando))
                return Fallisci(errore, quale + QStringLiteral(" ha dati non validi."));
            const double delta = std::sqrt(radicando);  // penetration depth
            const double xi = s.Spessore / delta;
            const double ep = std::exp(xi);
            const double em = std::exp(-xi);
            if (!std::isfinite(ep) || !std::isfinite(em))
                return Fallisci(errore, quale + QStringLiteral(" è troppo spesso per il calcolo."));
            const double ch = (ep + em) / 2.0;
            const double sh = (ep - em) / 2.0;
            const double co = std::cos(xi);
            const double si = std::sin(xi);
            m.z11 = {ch * co, sh * si};
            m.z22 = m.z11;
            const double f12 = -(delta / (2.0 * s.Conduttivita));
            m.z12 = {f12 * (si * ch + co * sh), f12 * (si * ch - co * sh)};
            const double f21 = -(s.Conduttivita / delta);
            m.z21 = {f21 * (co * sh - si * ch), f21 * (si * ch + co * sh)};
            sommaResistenze += s.Spessore / s.Conduttivita;
        }
        // Any other type keeps the zero matrix.
        prodotto = k == 0 ? m.CopyMz() : prodotto.MultiplyMZ(m, prodotto);
    }
    if (!prodotto.z11.Finito() || !prodotto.z12.Finito() || !prodotto.z21.Finito() || !prodotto.z22.Finito())
        return Fallisci(errore, QStringLiteral("gli strati sono troppo spessi per il calcolo."));

    const CComplexNumber& z11 = prodotto.z11;
    const CComplexNumber& z12 = prodotto.z12;
    const CComplexNumber& z21 = prodotto.z21;
    const CComplexNumber& z22 = prodotto.z22;
    const CComplexNumber uno{1.0, 0.0};
    QString errDiv;
    const auto ammInt = uno.DivideZ(z11, z12, &errDiv);
    const auto ammEst = uno.DivideZ(z22, z12, &errDiv);
    const auto capInt = uno.DivideZ(CComplexNumber{z11.x - 1.0, z11.Y}, z12, &errDiv);
    const auto capEst = uno.DivideZ(CComplexNumber{z22.x - 1.0, z22.Y}, z12, &errDiv);
    const auto periodica = uno.DivideZ(uno, z12, &errDiv);
    if (!ammInt || !ammEst || !capInt || !capEst || !periodica) {
        // With a resistance the layers are only too thick (or too insulating)
        // for the periodic figures: saying "no resistance" would mislead.
        if (sommaResistenze > 0.0 && std::isfinite(sommaResistenze))
            return Fallisci(errore, QStringLiteral("gli strati sono troppo spessi per il calcolo delle caratteristiche "
                                                   "dinamiche (la trasmittanza periodica risulta nulla)."));
        return Fallisci(errore, QStringLiteral("il componente non ha resistenza termica (") + errDiv +
                                    QStringLiteral(")."));
    }
    if (!(sommaResistenze > 0.0) && !(sommaResistenze < 0.0))
        return Fallisci(errore, QStringLiteral("resistenza termica totale nulla."));

    const double t2pi = periodo / (2.0 * PiGreco);
    const double capacita = 3600.0 * periodo / (2.0 * PiGreco);
    const double u = 1.0 / sommaResistenze;
    const double valore = Modulo(*periodica);
    const double attenuazione = u > 0 ? valore / u : 0.0;

    const double valori[] = {Modulo(z11), Modulo(z21), Modulo(z12), Modulo(z22), Modulo(*ammInt),
                             Modulo(*ammEst), capacita * Modulo(*capInt) / 1000.0,
                             capacita * Modulo(*capEst) / 1000.0, u, valore, attenuazione,
                             -t2pi * (Fase(z12) + PiGreco)};
    for (double v : valori) {
        if (!std::isfinite(v))
            return Fallisci(errore, QStringLiteral("risultato non valido."));
    }

    const XmlNode out = radice.NewChild(QStringLiteral("Output"));
    out.NewChild(QStringLiteral("Period"),
                 mGlobalFunctions::ConvertiVirgolaInPunto(mGlobal::TestoNumero(periodo)));
    const XmlNode tm = out.NewChild(QStringLiteral("Transfer_Matrix"));
    ElementoPolare(tm, QStringLiteral("Z11"), Modulo(z11), 4, t2pi * Fase(z11), 2);
    ElementoPolare(tm, QStringLiteral("Z21"), Modulo(z21), 4, t2pi * Fase(z21), 2);
    ElementoPolare(tm, QStringLiteral("Z12"), Modulo(z12), 4, t2pi * Fase(z12), 2);
    ElementoPolare(tm, QStringLiteral("Z22"), Modulo(z22), 4, t2pi * Fase(z22), 2);
    const XmlNode amm = out.NewChild(QStringLiteral("Admittance"));
    ElementoPolare(amm, QStringLiteral("Internal"), Modulo(*ammInt), 4, t2pi * (Fase(*ammInt) + PiGreco), 4);
    ElementoPolare(amm, QStringLiteral("External"), Modulo(*ammEst), 4, t2pi * (Fase(*ammEst) + PiGreco), 2);
    const XmlNode cap = out.NewChild(QStringLiteral("HeatCapacity"));
    cap.NewChild(QStringLiteral("Internal"), Testo(capacita * Modulo(*capInt) / 1000.0, 4));
    cap.NewChild(QStringLiteral("External"), Testo(capacita * Modulo(*capEst) / 1000.0, 4));
    out.NewChild(QStringLiteral("U-Value"), Testo(u, 4));
    const XmlNode ptt = out.NewChild(QStringLiteral("Periodic_Thermal_Transmittance"));
    ptt.NewChild(QStringLiteral("Value"), Testo(valore, 4));
    ptt.NewChild(QStringLiteral("DecrementFactor"), Testo(attenuazione, 4));
    ptt.NewChild(QStringLiteral("TimeShift"), Testo(-t2pi * (Fase(z12) + PiGreco), 2));
    return true;
}

} // namespace m13786
