#include "components/strumenti_strati.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mStrumentiStrati;

namespace {

QList<StratoLimite> Parete()
{
    // Plaster, brick, insulation.
    return {{QStringLiteral("INT"), {}, 0.7f, 0.0f, 0.015f},
            {QStringLiteral("MAT"), {}, 0.5f, 0.0f, 0.25f},
            {QStringLiteral("ISO"), {}, 0.035f, 0.0f, 0.05f}};
}

} // namespace

TEST(LimitaTrasmittanza, IsolanteDimensionatoPerIlLimite)
{
    const QList<StratoLimite> strati = Parete();
    const int scelto = StratoPreselezionato(strati);
    ASSERT_EQ(scelto, 2);   // first layer with lambda <= 0.05
    const EsitoSpessore e = CalcolaSpessore(strati, scelto, 0.34f, 0.13f, 0.04f);
    EXPECT_NEAR(e.R, 2.7712, 1e-4);
    EXPECT_NEAR(e.S, 0.5214, 1e-4);
    EXPECT_NEAR(e.Rn, 2.2497, 1e-4);
    EXPECT_NEAR(e.t, 0.07874, 1e-5);
    EXPECT_FLOAT_EQ(e.Spessore, 0.08f);
    EXPECT_TRUE(e.Errore.isEmpty());
}

TEST(LimitaTrasmittanza, LimiteGiaRispettatoDagliAltriStrati)
{
    const EsitoSpessore e = CalcolaSpessore(Parete(), 2, 2.0f, 0.13f, 0.04f);
    EXPECT_EQ(e.Errore, MessaggioSpessoreNegativo());
    EXPECT_EQ(e.Spessore, 0.0f);
}

TEST(LimitaTrasmittanza, ArrotondamentoAlCentimetro)
{
    struct Caso { float t; float atteso; bool errore; } casi[] = {
        {0.12f, 0.12f, false}, {0.1202f, 0.13f, false}, {0.12005f, 0.12f, false}, {0.00009f, 0.0f, true}};
    for (const Caso& c : casi) {
        const EsitoSpessore e = VerificaSpessore(c.t);
        EXPECT_FLOAT_EQ(e.Spessore, c.atteso) << c.t;
        EXPECT_EQ(e.Errore, c.errore ? MessaggioTrasmittanzaAlta() : QString()) << c.t;
    }
}

TEST(LimitaTrasmittanza, StratiPerConduttanza)
{
    QList<StratoLimite> strati = Parete();
    // An air layer given by its conductance, before the insulation: it has
    // conductivity 0 and is the one preselected.
    strati.insert(1, {QStringLiteral("ARIA"), {}, 0.0f, 5.0f, 0.02f});
    EXPECT_EQ(StratoPreselezionato(strati), 1);
    const EsitoSpessore e = CalcolaSpessore(strati, 3, 0.34f, 0.13f, 0.04f);
    EXPECT_NEAR(e.S, 0.5214 + 0.2, 1e-4);
    // The chosen layer by its conductance: lambda = thickness x conductance.
    const EsitoSpessore c = CalcolaSpessore(strati, 1, 0.34f, 0.13f, 0.04f);
    EXPECT_NEAR(c.t, (2.7712 - 0.5214 - 0.05 / 0.035) * 0.02 * 5.0, 1e-4);

    // A layer with neither has no resistance: found before the dialog opens,
    // and skipped rather than divided by zero.
    strati[0].Conduttivita = 0.0f;
    EXPECT_EQ(StratoSenzaResistenza(strati), 0);
    EXPECT_EQ(StratoSenzaResistenza(Parete()), -1);
    EXPECT_TRUE(std::isfinite(CalcolaSpessore(strati, 3, 0.34f, 0.13f, 0.04f).t));
}

TEST(CalcoloConduttivita, DaTrasmittanza)
{
    float lambda = 0, r = 0;
    ASSERT_TRUE(ConduttivitaDaTrasmittanza(0.5f, 0.30f, 0.13f, 0.04f, lambda, &r));
    EXPECT_NEAR(r, 1.83, 1e-5);
    EXPECT_NEAR(lambda, 0.1639, 1e-4);
    // No surface resistances: lambda = U x s.
    ASSERT_TRUE(ConduttivitaDaTrasmittanza(0.5f, 0.30f, 0.0f, 0.0f, lambda));
    EXPECT_NEAR(lambda, 0.15, 1e-6);
}

TEST(CalcoloConduttivita, NessunaResistenzaRifiutata)
{
    float lambda = 1;
    EXPECT_FALSE(ConduttivitaDaTrasmittanza(0.0f, 0.30f, 0.13f, 0.04f, lambda));   // U 0
    EXPECT_FALSE(ConduttivitaDaTrasmittanza(6.0f, 0.30f, 0.13f, 0.04f, lambda));   // Rsi + Rse > 1/U
    EXPECT_FALSE(ConduttivitaDaTrasmittanza(5.0f, 0.30f, 0.16f, 0.04f, lambda));   // exactly 1/U
    EXPECT_EQ(lambda, 0.0f);
    EXPECT_EQ(DetResistenza(5.0f, 0.04f, 0.17f), 0.0f);
    EXPECT_NEAR(DetResistenza(0.5f, -1.0f, 0.13f), 1.87, 1e-6);   // negative resistances ignored
}
