/*
 * Works in resistances for two tasks: sizing one layer against a transmittance limit, and finding
 * the conductivity of a single layer. CalcolaSpessore takes the other layers off the resistance
 * the limit demands and passes the remaining thickness to VerificaSpessore, which rounds or
 * refuses it. ConduttivitaDaTrasmittanza relies on DetResistenza and treats a zero result as
 * failure.
 */
#include "components/strumenti_strati.h"

#include <cmath>

namespace mStrumentiStrati {

QString MessaggioSpessoreNegativo()
{
    return QStringLiteral("I dati inseriti non permettono un corretto calcolo di questo spessore.");
}

QString MessaggioTrasmittanzaAlta()
{
    return QStringLiteral("La trasmittanza termica richiesta è troppo alta per questa struttura.");
}

QString MessaggioDatoNonCorretto()
{
    return QStringLiteral("Dato non corretto. Non è possibile proseguire.");
}

int StratoPreselezionato(const QList<StratoLimite>& strati)
{
    for (int i = 0; i < strati.size(); ++i)
        if (strati.at(i).Conduttivita <= 0.05f)
            return i;
    return strati.isEmpty() ? -1 : 0;
}

int StratoSenzaResistenza(const QList<StratoLimite>& strati)
{
    for (int i = 0; i < strati.size(); ++i)
        if (strati.at(i).Conduttanza == 0.0f && strati.at(i).Conduttivita == 0.0f)
            return i;
    return -1;
}

EsitoSpessore VerificaSpessore(float t)
{
    EsitoSpessore e;
    e.t = t;
    if (t < 0.0f) {
        e.Errore = MessaggioSpessoreNegativo();
        return e;
    }
    // A t of 0.1234 gives floor(13.33), so 0.13; 0.12005 gives floor(12.995), so 0.12.
    const float cm = std::floor(100.0f * t + 0.99f) / 100.0f;
    // Zero here means the other layers already meet the limit without this one.
    if (cm == 0.0f) {
        e.Errore = MessaggioTrasmittanzaAlta();
        return e;
    }
    e.Spessore = cm;
    return e;
}

EsitoSpessore CalcolaSpessore(const QList<StratoLimite>& strati, int scelto, float limite, float ai, float ae)
{
    const float r = 1.0f / limite - ai - ae;
    float s = 0.0f;
    for (int i = 0; i < strati.size(); ++i) {
        if (i == scelto)
            continue;
        const StratoLimite& x = strati.at(i);
        // Conductance takes precedence when a layer carries both values.
        if (x.Conduttanza != 0.0f)
            s += 1.0f / x.Conduttanza;
        else if (x.Conduttivita != 0.0f)
            s += x.Spessore / x.Conduttivita;
    }
    // The index must be valid: the -1 StratoPreselezionato returns for an empty list must not get
    // here.
    const StratoLimite& c = strati.at(scelto);
    // A layer given by conductance gets an equivalent conductivity: 0.1 m at 0.5 W/(m2 K) counts
    // as 0.05.
    const float lambda = c.Conduttivita != 0.0f ? c.Conduttivita : c.Spessore * c.Conduttanza;
    const float rn = r - s;
    // VerificaSpessore returns a fresh record, so the resistances are filled in afterwards, for
    // refused thicknesses too.
    EsitoSpessore e = VerificaSpessore(rn * lambda);
    e.R = r;
    e.S = s;
    e.Rn = rn;
    return e;
}

float DetResistenza(float trasmittanza, float ae, float ai)
{
    float x = trasmittanza > 0.0f ? 1.0f / trasmittanza : 0.0f;
    if (ae > 0.0f)
        x -= ae;
    if (ai > 0.0f)
        x -= ai;
    return x < 0.0f ? 0.0f : x;
}

bool ConduttivitaDaTrasmittanza(float trasmittanza, float spessore, float rsi, float rse, float& conduttivita,
                                float* resistenza)
{
    const float r = DetResistenza(trasmittanza, rse, rsi);
    // Written before the test, so the caller gets the resistance on failure as well.
    if (resistenza)
        *resistenza = r;
    if (r <= 0.0f) {
        conduttivita = 0.0f;
        return false;
    }
    conduttivita = spessore / r;
    return true;
}

} // namespace mStrumentiStrati
