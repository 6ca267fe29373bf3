// The rules of the internal-gains panel on the panel's texts, in the locale
// the suite runs under.
#include "document/pagine/apporti_interni.h"

#include "app/testi_numerici.h"

#include <gtest/gtest.h>

using namespace mApportiInterni;

namespace {

// A number typed as the user would, with the locale's separator.
QString T(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// A figure as the panel shows it: two decimals in the locale's form. Results are compared as text,
// so an expected value has to pass through here as well, and differences below the second decimal
// do not show.
QString F(double v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.00");
}

// Fills a fresh panel in the order a user would: the origin is applied before the use is chosen,
// then the use, then the gains are worked out. Globali is not typed here, so any G the tests read
// back was put there by the panel's own rules.
CampiApporto Pannello(int origine, int uso, double area, const QString& unita)
{
    CampiApporto c;
    c.Area = T(area);
    c.NumeroUnita = unita;
    c.Origine = origine;
    CambiaOrigine(c);
    c.Uso = uso;
    ApplicaDestinazioneUso(c);
    CalcolaApportiInterni(c);
    return c;
}

} // namespace

// Area is that of one unit: the gains of a unit are multiplied by the number of units, while G
// stays the gains of one unit over its area. With 200 m² and 3 units, 450 * 3 = 1350 and 450 / 200
// = 2.25.
TEST(ApportiInterni, AbitazioniConLaFormulaPerSuperficie)
{
    struct Caso {
        double area;
        const char* unita;
        double phi;
        double g;
    };
    const Caso casi[] = {
        {100.0, "1", 373.70, 3.74},
        {100.0, "2", 747.40, 3.74},
        {170.0, "1", 450.01, 2.65},   // the formula still applies at 170 m²
        {170.01, "1", 450.00, 2.65},  // the constant above it
        {200.0, "3", 1350.00, 2.25},
        {100.0, "", 373.70, 3.74},    // no units count as one
        {100.0, "0", 373.70, 3.74},
    };
    // Uses 0 and 1 are both dwellings and must give the same figures.
    for (int uso : {0, 1})
        for (const Caso& k : casi) {
            const CampiApporto c = Pannello(OrigineStandard, uso, k.area, QString::fromLatin1(k.unita));
            SCOPED_TRACE(testing::Message() << "uso " << uso << " Af " << k.area << " N " << k.unita);
            EXPECT_EQ(c.ApportiInterni, F(k.phi));
            EXPECT_EQ(c.Globali, F(k.g));
            // For dwellings the whole row of G is off, unlike the other uses, where the row stays
            // on and only the field is locked.
            EXPECT_FALSE(c.RigaGlobaliAbilitata);
            EXPECT_FALSE(c.GlobaliAbilitato);
        }
    // The unrounded values, which the two-decimal texts above cannot tell apart finely enough: at
    // 170 the formula gives 450.007, and just past it the result drops to exactly 450.
    EXPECT_DOUBLE_EQ(ApportiAbitazione(100.0), 373.7);
    EXPECT_NEAR(ApportiAbitazione(170.0), 450.007, 1e-9);
    EXPECT_EQ(ApportiAbitazione(170.0001), 450.0);
}

// A dwelling's G is its gains divided by the area, so an area typed as zero leaves nothing to show
// in either field.
TEST(ApportiInterni, AbitazioneSenzaSuperficieLasciaG)
{
    CampiApporto c = Pannello(OrigineStandard, 0, 0.0, QStringLiteral("1"));
    // No area: no gains shown, not 0.
    EXPECT_TRUE(c.ApportiInterni.isEmpty());
    EXPECT_TRUE(c.Globali.isEmpty());
}

TEST(ApportiInterni, ValoriStandardPerUso)
{
    // Watts per square metre for uses 2 to 13 in order, so use u is at index u - 2: use 7 is
    // attesi[5], 10. A use added to the loop needs its entry here.
    const int attesi[] = {6, 6, 8, 8, 8, 10, 8, 10, 5, 4, 4, 6};
    for (int uso = 2; uso <= 13; ++uso) {
        const CampiApporto c = Pannello(OrigineStandard, uso, 250.0, QStringLiteral("1"));
        SCOPED_TRACE(uso);
        EXPECT_EQ(c.Globali, F(attesi[uso - 2]));
        EXPECT_EQ(c.ApportiInterni, F(250.0 * attesi[uso - 2]));
        EXPECT_TRUE(c.RigaGlobaliAbilitata);
        EXPECT_FALSE(c.GlobaliAbilitato);
        EXPECT_FALSE(c.PickerGlobaliAbilitato);
        EXPECT_FALSE(c.PickerGlobaliVisibile);
        EXPECT_FALSE(c.RigheUtenza);
    }
    // The figures named for offices, bars, gyms, schools and hospitals.
    EXPECT_EQ(Pannello(OrigineStandard, 3, 250.0, QStringLiteral("1")).ApportiInterni, F(1500.0));
    EXPECT_EQ(Pannello(OrigineStandard, 7, 1.0, QStringLiteral("1")).Globali, F(10.0));
    EXPECT_EQ(Pannello(OrigineStandard, 10, 1.0, QStringLiteral("1")).Globali, F(5.0));
    EXPECT_EQ(Pannello(OrigineStandard, 12, 1.0, QStringLiteral("1")).Globali, F(4.0));
    EXPECT_EQ(Pannello(OrigineStandard, 4, 1.0, QStringLiteral("1")).Globali, F(8.0));

    // No use: no G, no gains.
    const CampiApporto nessuno = Pannello(OrigineStandard, -1, 100.0, QStringLiteral("1"));
    EXPECT_TRUE(nessuno.Globali.isEmpty());
    EXPECT_TRUE(nessuno.ApportiInterni.isEmpty());
}

// One panel is carried through the whole test, so each step starts from the values and states left
// by the one before; the order of the blocks matters.
TEST(ApportiInterni, ValutazioneAdattataAllUtenza)
{
    CampiApporto c;
    c.Origine = OrigineUtenza;
    CambiaOrigine(c);
    EXPECT_TRUE(c.UsoAbilitato);
    EXPECT_TRUE(c.GlobaliAbilitato);
    EXPECT_TRUE(c.RigheUtenza);
    EXPECT_TRUE(c.PickerGlobaliVisibile);
    // No use: every picker off.
    EXPECT_FALSE(c.PickerGlobaliAbilitato || c.PickerOccupantiAbilitato || c.PickerApparecchiatureAbilitato);

    c.Uso = 3;
    ApplicaDestinazioneUso(c);
    EXPECT_TRUE(c.PickerGlobaliAbilitato && c.PickerOccupantiAbilitato && c.PickerApparecchiatureAbilitato);
    c.Globali = T(2);
    c.Occupanti = T(3);
    c.Apparecchiature = T(5);
    c.Area = T(100);
    c.NumeroUnita = QStringLiteral("2");
    // The three gains are summed, then multiplied by area and units: (2 + 3 + 5) * 100 * 2 = 2000.
    CalcolaApportiInterni(c);
    EXPECT_EQ(c.ApportiInterni, F(2000.0));
    EXPECT_EQ(c.Globali, F(2.0)); // rewritten, not changed

    // Empty gains read 0.
    c.Occupanti.clear();
    c.Apparecchiature.clear();
    // Only G is left: (2 + 0 + 0) * 100 * 2 = 400. The empty field counts as 0 but is not filled
    // in.
    CalcolaApportiInterni(c);
    EXPECT_EQ(c.ApportiInterni, F(400.0));
    EXPECT_TRUE(c.Occupanti.isEmpty());

    // Hotels: the occupant and appliance pickers only; dwellings: the global one.
    c.Uso = 2;
    ApplicaDestinazioneUso(c);
    EXPECT_FALSE(c.PickerGlobaliAbilitato);
    EXPECT_TRUE(c.PickerOccupantiAbilitato && c.PickerApparecchiatureAbilitato);
    c.Uso = 1;
    ApplicaDestinazioneUso(c);
    EXPECT_TRUE(c.PickerGlobaliAbilitato);
    EXPECT_FALSE(c.PickerOccupantiAbilitato || c.PickerApparecchiatureAbilitato);
    // Fields keep their values and states under origin 1.
    EXPECT_EQ(c.Globali, F(2.0));
    EXPECT_TRUE(c.GlobaliAbilitato);

    // Back to origin 0: the typed O and A survive, hidden, and no longer count.
    c.Occupanti = T(3);
    c.Uso = 3;
    c.Origine = OrigineStandard;
    // No other call follows: changing the origin must by itself put back the standard G of use 3
    // and work the gains out again.
    CambiaOrigine(c);
    EXPECT_FALSE(c.RigheUtenza);
    EXPECT_EQ(c.Occupanti, T(3));
    EXPECT_EQ(c.Globali, F(6.0));
    EXPECT_EQ(c.ApportiInterni, F(1200.0));
}

// With no origin the typed G is kept even though a use is set: 2 * 10 = 20, where the standard 6
// of use 3 would give 60.
TEST(ApportiInterni, SenzaOrigineNienteCambiaNeiCampi)
{
    CampiApporto c;
    c.Origine = -1;
    c.Uso = 3;
    c.Globali = T(2);
    c.Area = T(10);
    CambiaOrigine(c);
    EXPECT_FALSE(c.RigheUtenza);
    EXPECT_FALSE(c.GlobaliAbilitato);
    EXPECT_EQ(c.ApportiInterni, F(20.0));
}

TEST(ApportiInterni, TabelleEValoriScelti)
{
    // File names are compared with their case, and the tables do not share one spelling
    // (prospetto_9, Prospetto_10).
    EXPECT_EQ(ProspettoGlobali(0).File, QStringLiteral("11300-1_prospetto_9.txt"));
    EXPECT_EQ(ProspettoGlobali(1).File, QStringLiteral("11300-1_prospetto_9.txt"));
    EXPECT_EQ(ProspettoGlobali(3).File, QStringLiteral("11300-1_Prospetto_10.txt"));
    EXPECT_TRUE(ProspettoGlobali(2).File.isEmpty());
    EXPECT_TRUE(ProspettoGlobali(-1).File.isEmpty());
    EXPECT_EQ(ProspettoOccupanti().File, QStringLiteral("11300-1_Prospetto_11.txt"));
    EXPECT_EQ(ProspettoApparecchiature().Didascalia,
              QStringLiteral("UNI/TS 11300-1:2008 prospetto 12: Apporti termici delle apparecchiature "
                             "(edifici non residenziali)"));

    // Comma and point are both accepted as separator whatever the locale, and the result comes
    // back in the panel's two-decimal form. Text after the leading number is ignored, and text
    // without a number gives 0.
    EXPECT_EQ(ValoreDaProspetto(QStringLiteral("6,5")), F(6.5));
    EXPECT_EQ(ValoreDaProspetto(QStringLiteral("6.5")), F(6.5));
    EXPECT_EQ(ValoreDaProspetto(QStringLiteral("9?vlx?1")), F(9.0));
    EXPECT_EQ(ValoreDaProspetto(QStringLiteral("abc")), F(0.0));
}
