/*
 * Checks the heat loss of four kinds of ground floor: slab on ground, floor over a ventilated
 * space, heated basement and unheated basement. Tests start from one reference slab, change the
 * inputs that matter to the case, and compare the intermediate thicknesses and transmittances as
 * well as the final U and Hg, so a failure points at the step that went wrong. The remaining tests
 * cover the failure path, where the call returns false, gives a message and leaves the results at
 * zero, and the reuse of one results object across calls.
 */
#include "components/physics/pavimenti_13370.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mAllineamentoStrutture;

namespace {

// The expected figures were worked out in double precision from the
// formulas of EN ISO 13370; the routines keep single-precision results.
void Vicino(float valore, double atteso, const char* cosa)
{
    // The tolerance is relative above 1 and absolute below it: 12400 may be off by 0.248, 0.28688
    // by 2e-5.
    EXPECT_NEAR(valore, atteso, 2e-5 * std::max(1.0, std::fabs(atteso))) << cosa;
}

// Reference slab. With ground conductivity 2, B' = 100 / (0.5 x 40) = 5 and dt = 0.3 + 2 x (0.17 +
// 2 + 0.04) = 4.72. As dt is below B', the logarithmic formula applies. Hg = 100 x 0.28688 + 40 x
// 0.1 = 32.688, the last term being the perimeter times Psi.
DatiCalcolo13370 Lastra()
{
    DatiCalcolo13370 d;
    d.A = 100;
    d.P = 40;
    d.C = 50;
    d.w = 0.3;
    d.Rsif = 0.17f;
    d.Rf = 2.0f;
    d.Rsef = 0.04f;
    d.Psi = 0.1f;
    return d;
}

} // namespace

TEST(Pavimenti13370, PavimentoSuTerreno)
{
    struct Caso {
        const char* nome;
        std::function<void(DatiCalcolo13370&)> modifica;
        double B, dt, U, psiGe, Hg;
    };
    const Caso casi[] = {
        {"senza isolamento di bordo", [](DatiCalcolo13370&) {}, 5.0, 4.72, 0.28688, 0.0, 32.688047},
        {"isolamento orizzontale",
         [](DatiCalcolo13370& d) {
             // Edge insulation adds 2 x PsiGe / B' to U: 0.28688 - 2 x 0.042922 / 5 = 0.269712.
             d.IsolamentoOrizzontale = true;
             d.LambdaOrizzontale = 0.035f;
             d.SpessoreOrizzontale = 0.05f;
             d.LarghezzaOrizzontale = 1.0f;
         },
         5.0, 4.72, 0.269712, -0.042922, 30.97118},
        {"isolamento verticale",
         [](DatiCalcolo13370& d) {
             // Vertical insulation counts twice its depth, here 1.6 m against the 1 m width of the
             // horizontal case, hence the larger correction.
             d.IsolamentoVerticale = true;
             d.LambdaVerticale = 0.035f;
             d.SpessoreVerticale = 0.05f;
             d.ProfonditaVerticale = 0.8f;
         },
         5.0, 4.72, 0.261626, -0.063136, 30.162621},
        {"entrambi: il piu' negativo",
         [](DatiCalcolo13370& d) {
             // With both kinds present the corrections are not added up; the result equals the
             // vertical case alone.
             d.IsolamentoOrizzontale = true;
             d.LambdaOrizzontale = 0.035f;
             d.SpessoreOrizzontale = 0.05f;
             d.LarghezzaOrizzontale = 1.0f;
             d.IsolamentoVerticale = true;
             d.LambdaVerticale = 0.035f;
             d.SpessoreVerticale = 0.05f;
             d.ProfonditaVerticale = 0.8f;
         },
         5.0, 4.72, 0.261626, -0.063136, 30.162621},
        {"isolamento senza conduttivita'",
         [](DatiCalcolo13370& d) {
             // The conductivity is left unset, so the insulation is ignored instead of being
             // divided by zero.
             d.IsolamentoOrizzontale = true;
             d.SpessoreOrizzontale = 0.05f;
             d.LarghezzaOrizzontale = 1.0f;
         },
         5.0, 4.72, 0.28688, 0.0, 32.688047},
        // dt equal to B' is a well-insulated floor: lambda / (0.457 B' + dt).
        {"dt uguale a B'",
         [](DatiCalcolo13370& d) {
             // B' = 40 / (0.5 x 20) = 4 and dt = 2 x (0.5 + 1.5) = 4. Both resistances are exact
             // in single precision, so this really tests equality. U = 2 / (0.457 x 4 + 4) =
             // 0.343171.
             d.A = 40;
             d.P = 20;
             d.w = 0;
             d.Rsif = 0.5f;
             d.Rf = 1.5f;
             d.Rsef = 0;
             d.Psi = 0;
             d.C = 0;
         },
         4.0, 4.0, 0.343171, 0.0, 13.726836},
        {"dt appena sotto B'",
         [](DatiCalcolo13370& d) {
             // dt = 2 x 1.9995 = 3.999 falls back to the logarithmic formula. Near this limit the
             // two formulas differ by about 4e-5, twice the tolerance, so taking the wrong branch
             // still fails the test.
             d.A = 40;
             d.P = 20;
             d.w = 0;
             d.Rsif = 0.5f;
             d.Rf = 1.4995f;
             d.Rsef = 0;
             d.Psi = 0;
             d.C = 0;
         },
         4.0, 3.999, 0.343191, 0.0, 13.727626},
    };
    for (const Caso& c : casi) {
        DatiCalcolo13370 d = Lastra();
        c.modifica(d);
        RisultatiCalcolo13370 r;
        QString err;
        ASSERT_TRUE(CalcolaPavimentoSuTerreno(2.0f, d, r, &err)) << c.nome << err.toStdString();
        Vicino(r.B, c.B, c.nome);
        Vicino(r.dt, c.dt, c.nome);
        Vicino(r.U, c.U, c.nome);
        Vicino(r.PsiGe, c.psiGe, c.nome);
        Vicino(r.Hg, c.Hg, c.nome);
    }
}

TEST(Pavimenti13370, LeAltreTipologie)
{
    DatiCalcolo13370 sospeso = Lastra();
    sospeso.Rs = 2.5f;
    sospeso.Rsef = 0.17f;
    sospeso.Rsig = 0.17f;
    sospeso.Rseg = 0.04f;
    sospeso.Rsiw = 0.13f;
    sospeso.Rw = 0.5f;
    sospeso.Rsew = 0.04f;
    sospeso.h = 0.3f;
    sospeso.Epsilon = 0.003f;
    sospeso.fw = 0.05f;
    sospeso.C = 0;

    RisultatiCalcolo13370 r;
    // Up to 0.5 m the underfloor space uses the slab formula; deeper, the basement ones.
    sospeso.zSpazio = 0.5f;
    // The ground side has its own resistances: dg = 0.3 + 2 x (0.17 + 0.04) = 0.72. The floor uses
    // Rs, not Rf: Uf = 1 / (0.17 + 2.5 + 0.17). Ug and Ux act in parallel, then in series with Uf:
    // 1/U = 2.84 + 1 / (0.761504 + 0.353104).
    ASSERT_TRUE(CalcolaPavimentoSuSpazioAerato(2.0f, 4.0f, sospeso, r));
    Vicino(r.dg, 0.72, "z 0.5 dg");
    Vicino(r.Uf, 0.352113, "z 0.5 Uf");
    Vicino(r.Ug, 0.761504, "z 0.5 Ug");
    Vicino(r.Ux, 0.353104, "z 0.5 Ux");
    Vicino(r.U, 0.267582, "z 0.5 U");
    Vicino(r.Hg, 30.758171, "z 0.5 Hg");
    sospeso.zSpazio = 0.51f;
    ASSERT_TRUE(CalcolaPavimentoSuSpazioAerato(2.0f, 4.0f, sospeso, r));
    EXPECT_NEAR(r.Ug, 0.893195, 2e-5);
    EXPECT_NEAR(r.U, 0.274546, 2e-5);

    DatiCalcolo13370 interrato = Lastra();
    interrato.Pw = 40;
    interrato.C = 60;
    interrato.Cw = 80;
    interrato.Rf = 1.0f;
    interrato.Rsiw = 0.13f;
    interrato.Rw = 1.0f;
    interrato.Rsew = 0.04f;
    interrato.zInterrato = 2.0f;
    // U' is the area-weighted mean of floor and buried wall: (100 x 0.340332 + 2 x 40 x 0.499271)
    // / (100 + 80) = 0.410971. Ctot weights the capacities by the same areas: 100 x 60 + 80 x 80 =
    // 12400.
    ASSERT_TRUE(CalcolaPianoInterrato(2.0f, interrato, r));
    Vicino(r.dt, 2.72, "interrato dt");
    Vicino(r.dw, 2.34, "interrato dw");
    Vicino(r.Uf, 0.340332, "interrato Ubf");
    Vicino(r.Ubw, 0.499271, "interrato Ubw");
    Vicino(r.U, 0.410971, "interrato U'");
    Vicino(r.Hg, 77.974862, "interrato Hg");
    Vicino(r.Ctot, 12400, "interrato Ctot");
    // At zero depth the wall has no area, so the mean reduces to the floor alone.
    interrato.zInterrato = 0.0f;
    ASSERT_TRUE(CalcolaPianoInterrato(2.0f, interrato, r));
    EXPECT_EQ(r.Ubw, 0.0f);
    EXPECT_EQ(r.U, r.Uf);

    DatiCalcolo13370 freddo = Lastra();
    freddo.Pw = 40;
    freddo.C = 60;
    freddo.Rf = 1.5f;
    freddo.Rsef = 0.17f;
    freddo.Rsig = 0.17f;
    freddo.Rg = 0.2f;
    freddo.Rseg = 0.04f;
    freddo.Rsiw = 0.13f;
    freddo.Rw = 0.8f;
    freddo.Rsew = 0.04f;
    freddo.h = 0.5f;
    freddo.n = 0.3f;
    freddo.zInterrato = 1.5f;
    // dt comes from the basement floor (Rsig, Rg, Rseg), Uf from the floor above it. The basement
    // loses heat through its floor, buried walls, exposed walls and air change: 50.989 + 35.407 +
    // 20.619 + 0.33 x 0.3 x 200 = 126.81, the volume being 100 x (0.5 + 1.5). Then 1/U = 1.84 +
    // 100 / 126.81.
    ASSERT_TRUE(CalcolaPianoInterratoNonRiscaldato(2.0f, freddo, r));
    Vicino(r.dt, 1.12, "non riscaldato dt");
    Vicino(r.Uf, 0.543478, "non riscaldato Uf");
    Vicino(r.Uw, 1.030928, "non riscaldato Uw");
    Vicino(r.Ubf, 0.50989, "non riscaldato Ubf");
    Vicino(r.Ubw, 0.590113, "non riscaldato Ubw");
    Vicino(r.U, 0.380437, "non riscaldato U");
    Vicino(r.Hg, 42.043726, "non riscaldato Hg");
    // No floor resistance at all: Uf and U are 0.
    freddo.Rsif = freddo.Rf = freddo.Rsef = 0;
    ASSERT_TRUE(CalcolaPianoInterratoNonRiscaldato(2.0f, freddo, r));
    EXPECT_EQ(r.Uf, 0.0f);
    EXPECT_EQ(r.U, 0.0f);
}

TEST(Pavimenti13370, FormuleDelPianoInterrato)
{
    // Ubw takes the smaller of dt and dw; no depth or no wall gives 0.
    const double dPiccolo = 2.0 * 2.0 / (3.14159265358979 * 2.0) * (1.0 + 0.5 * 1.0 / 3.0) * std::log(2.0 / 1.0 + 1.0);
    // The arguments are conductivity, depth, dt and dw. Here dt 3 exceeds dw 1, so 1 replaces it
    // in the factor 1 + 0.5 x dt / (dt + z).
    EXPECT_NEAR(CalcolaUbw(2.0f, 2.0f, 3.0f, 1.0f), dPiccolo, 1e-6);
    EXPECT_EQ(CalcolaUbw(2.0f, 0.0f, 3.0f, 1.0f), 0.0f);
    EXPECT_EQ(CalcolaUbw(2.0f, 2.0f, 3.0f, 0.0f), 0.0f);
    // B' 0 takes the first branch: lambda / (dt + z/2).
    EXPECT_NEAR(CalcolaUbf(1.0f, 2.0f, 0.0f, 2.0f), 1.0, 1e-6);
}

TEST(Pavimenti13370, DatiMancantiFermanoIlCalcolo)
{
    struct Caso { const char* nome; float lambda; float A; float P; const char* parola; };
    const Caso casi[] = {
        {"conduttivita' del terreno nulla", 0.0f, 100, 40, "conduttività"},
        {"conduttivita' negativa", -1.0f, 100, 40, "conduttività"},
        {"area nulla", 2.0f, 0, 40, "area"},
        {"perimetro nullo", 2.0f, 100, 0, "perimetro"},
    };
    for (const Caso& c : casi) {
        for (std::int16_t tipo = 1; tipo <= 4; ++tipo) {
            DatiCalcolo13370 d = Lastra();
            d.A = c.A;
            d.P = c.P;
            RisultatiCalcolo13370 r;
            // Filled beforehand so that the zeros checked below prove the failing call cleared
            // them.
            r.U = 9.0f;
            r.Hg = 9.0f;
            QString err;
            EXPECT_FALSE(CalcolaPavimento(tipo, c.lambda, 4.0f, d, r, &err)) << c.nome << " tipo " << tipo;
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.parola))) << err.toStdString();
            EXPECT_EQ(r.U, 0.0f);
            EXPECT_EQ(r.Hg, 0.0f);
        }
    }
    QString err;
    RisultatiCalcolo13370 r;
    // The data are valid here; the type alone, outside 1 to 4, causes the refusal.
    EXPECT_FALSE(CalcolaPavimento(5, 2.0f, 0.0f, Lastra(), r, &err));
    EXPECT_FALSE(err.isEmpty());
}

TEST(Pavimenti13370, PianoNonRiscaldatoSenzaScambiFallisce)
{
    // Nothing between the basement and the ground or the outside: the floor's
    // U would have no value.
    DatiCalcolo13370 d;
    d.A = 100;
    d.P = 40;
    d.Rsif = 0.17f;
    d.Rf = 1.0f;
    d.Rsef = 0.17f;
    // Basement floor with no equivalent thickness and no depth (Ubf 0), no
    // walls above or below ground and no air change.
    RisultatiCalcolo13370 r;
    QString err;
    EXPECT_FALSE(CalcolaPianoInterratoNonRiscaldato(2.0f, d, r, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(r.U, 0.0f);
    // An air change is enough for a value.
    d.n = 0.5f;
    // The height is needed too, since the air volume is area times height: 0.33 x 0.5 x 200 = 33.
    d.h = 2.0f;
    EXPECT_TRUE(CalcolaPianoInterratoNonRiscaldato(2.0f, d, r, &err));
    EXPECT_GT(r.U, 0.0f);
}

TEST(Pavimenti13370, NessunRisultatoRestaDaUnCalcoloPrecedente)
{
    DatiCalcolo13370 d = Lastra();
    d.IsolamentoOrizzontale = true;
    d.LambdaOrizzontale = 0.035f;
    d.SpessoreOrizzontale = 0.05f;
    d.LarghezzaOrizzontale = 1.0f;
    RisultatiCalcolo13370 r;
    // Leaves a negative PsiGe in r, which the next calls must not carry over into a slab without
    // edge insulation or into a basement.
    ASSERT_TRUE(CalcolaPavimentoSuTerreno(2.0f, d, r));
    EXPECT_LT(r.PsiGe, 0.0f);
    ASSERT_TRUE(CalcolaPavimentoSuTerreno(2.0f, Lastra(), r));
    EXPECT_EQ(r.PsiGe, 0.0f);
    EXPECT_NEAR(r.U, 0.28688, 2e-5);
    ASSERT_TRUE(CalcolaPianoInterrato(2.0f, Lastra(), r));
    EXPECT_EQ(r.PsiGe, 0.0f);
    EXPECT_EQ(r.Ug, 0.0f);
}
