// Lists that depend on another choice, and the data paired with list entries.
#include "app/liste_opzioni.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// The list depends only on whether the height exceeds 4 m: nine entries up to and including it,
// seven above. Zero, negative and NaN heights must all give the normal-room list, so an unset or
// unusable height still offers a full choice.
TEST(ListeVariabili, TerminaliSecondoAltezzaLocale)
{
    struct Caso
    {
        float altezza;
        qsizetype voci;
        const char16_t* prima;
    };
    // NaN compares false with every number, so a plain "greater than 4" test puts it with the
    // normal rooms, while infinity passes that test and gets the tall-room list.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Caso casi[] = {
        {4.0f, 9, u"Radiatori su parete esterna isolata"}, // 4 m exactly is still a normal room
        {4.01f, 7, u"Generatore d'aria calda singolo a basamento o pensile"},
        {1.0f, 9, u"Radiatori su parete esterna isolata"},
        {0.0f, 9, u"Radiatori su parete esterna isolata"},
        {-3.0f, 9, u"Radiatori su parete esterna isolata"},
        {nan, 9, u"Radiatori su parete esterna isolata"},
        {inf, 7, u"Generatore d'aria calda singolo a basamento o pensile"},
    };
    for (const Caso& caso : casi) {
        const QStringList voci = mArrayCombo::VociTerminaliEmissione(caso.altezza);
        // The size has to be asserted before first() is called, because first() must not be used
        // on an empty list. A failure here also ends the test, so the remaining heights are not
        // tried.
        ASSERT_EQ(voci.size(), caso.voci) << caso.altezza;
        EXPECT_EQ(voci.first(), QStringView(caso.prima)) << caso.altezza;
    }
    // The loop sees only the size and the first entry. These checks pin a middle entry and the
    // last one of both lists, so a reordering further down is noticed too.
    const QStringList normali = mArrayCombo::VociTerminaliEmissione(2.7f);
    EXPECT_EQ(normali.at(2), QStringLiteral("Ventilconvettori, valori riferiti a Tmedia acqua=45\u00b0C"));
    EXPECT_EQ(normali.last(), QStringLiteral("Pannelli a parete"));
    EXPECT_EQ(mArrayCombo::VociTerminaliEmissione(6.0f).last(), QStringLiteral("Pannelli a pavimento (isolati)"));
}

// Selector -> expected entries; no entries means the builder leaves the list as it was.
struct CasoSelettore
{
    qint16 selettore;
    // An empty list here stands for "the builder returns no value". A builder that returned a list
    // with no entries would fail the check, since the two outcomes are kept apart.
    QStringList voci;
};

// Runs one builder over a table of selectors. It takes a plain function pointer, so a builder fits
// only if it accepts a qint16 and returns an optional list; the selector is printed with each
// failure.
void Verifica(std::optional<QStringList> (*costruttore)(qint16), const std::vector<CasoSelettore>& casi)
{
    for (const CasoSelettore& caso : casi) {
        const std::optional<QStringList> voci = costruttore(caso.selettore);
        // value_or turns a missing list into an empty one, so a builder that wrongly returns
        // nothing shows up as a failed comparison and the loop goes on to the next selector.
        if (caso.voci.isEmpty())
            EXPECT_FALSE(voci.has_value()) << caso.selettore;
        else
            EXPECT_EQ(voci.value_or(QStringList()), caso.voci) << caso.selettore;
    }
}

// Selectors 0 and 1 share the gas entries, and 2 offers a single dash rather than no list at all.
// Either side of the range 0 to 3, and at the top of qint16, nothing is returned.
TEST(ListeVariabili, VersioniApparecchioAcs)
{
    const QStringList gas{QStringLiteral("Tipo B con pilota permanente"), QStringLiteral("Tipo B senza pilota"),
                          QStringLiteral("Tipo C senza pilota")};
    Verifica(mArrayCombo::VociVersioniApparecchioAcs,
             {{0, gas},
              {1, gas},
              {2, {QStringLiteral("-")}},
              {3, {QStringLiteral("A camera aperta"), QStringLiteral("A condensazione")}},
              {-1, {}},
              {4, {}},
              {32767, {}}});
}

// Here the selector counts from 1, so 0 is already out of range, unlike in the neighbouring lists
// where 0 is the first valid choice.
TEST(ListeVariabili, NumeroPiani)
{
    Verifica(mArrayCombo::VociNumeroPiani,
             {{1, {QStringLiteral("Fino a 3 piani"), QStringLiteral("Oltre 3 piani")}},
              {2,
               {QStringLiteral("1 piano"), QStringLiteral("2 piani"), QStringLiteral("3 piani"), QStringLiteral("4 piani"),
                QStringLiteral("5 piani e pi\u00f9")}},
              {0, {}},
              {3, {}},
              {-1, {}}});
}

// Positions 0 and 3 must give the same four laying types; position 4 switches to the two buried
// ones, and 5 is past the end.
TEST(ListeVariabili, TipiPosaTubazioni)
{
    const QStringList inAria{QStringLiteral("Tubazioni non isolate correnti in aria"),
                             QStringLiteral("Tubazione isolata corrente in aria"),
                             QStringLiteral("Tubazione singola incassata nella muratura"),
                             QStringLiteral("Tubazioni in coppia incassate nella muratura")};
    Verifica(mArrayCombo::VociTipiPosaTubazioni,
             {{0, inAria},
              {3, inAria},
              {4, {QStringLiteral("Tubazioni singole interrate"), QStringLiteral("Tubazioni in coppia interrate")}},
              {5, {}},
              {-1, {}}});
    // Position 4 of the pipe positions is the underground one.
    EXPECT_EQ(mArrayCombo::ListaPosizioniTubazioni().at(4), QStringLiteral("interrate"));
}

// An unknown position gives an empty name instead of a fallback, on both sides of the range.
TEST(ListeVariabili, NomePosizioneTubazioni)
{
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(0),
              u"Tubazioni all'interno o in murature affacciate all'interno");
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(4), u"Tubazioni interrate");
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(5), u"");
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(-1), u"");
}

// The list shows each entry as code, bar, text, and the table holds the same entries split up.
// Joining code and text again must give the list entry at the same index.
TEST(ListeAbbinate, AmbitiInterventoCodiceETesto)
{
    const QStringList& lista = ModuloA::ListaAmbitiIntervento();
    const auto tabella = ModuloA::TabellaAmbitiIntervento();
    ASSERT_EQ(qsizetype(tabella.size()), lista.size());
    // The codes are not the index plus one throughout: the last entry, at index 7, has code 10.
    // Code that needs the number must take it from the table, not from the position.
    const int codici[] = {1, 2, 3, 4, 5, 6, 7, 10};
    for (size_t i = 0; i < tabella.size(); ++i) {
        EXPECT_EQ(tabella[i].Codice, codici[i]);
        EXPECT_EQ(QString::number(tabella[i].Codice) + u'|' + tabella[i].Testo, lista.at(qsizetype(i)));
    }
    EXPECT_EQ(tabella.back().Testo, QStringLiteral("Attestato di certificazione energetica"));
}

// Each percentage must agree with the bracket that ends its list entry: at index 2 the table holds
// 15, so the entry has to end in " [15%]".
TEST(ListeAbbinate, MaggiorazioniPontiTermiciPercentualeDallaParentesi)
{
    const QStringList& lista = ModuloB::ListaMaggiorazioniPontiTermici();
    const auto tabella = ModuloB::TabellaMaggiorazioniPontiTermici();
    ASSERT_EQ(qsizetype(tabella.size()), lista.size());
    EXPECT_EQ(tabella[0].Percentuale, 0);
    EXPECT_EQ(tabella[0].Descrizione, lista.at(0));
    EXPECT_FALSE(lista.at(0).contains(u'['));
    const int percentuali[] = {0, 5, 15, 5, 10, 10, 20, 30};
    // Entry 0 is checked apart above because it has no bracket: its percentage is 0 and its
    // description is the whole entry. Rebuilding it with " [0%]" would not match.
    for (size_t i = 1; i < tabella.size(); ++i) {
        EXPECT_EQ(tabella[i].Percentuale, percentuali[i]);
        EXPECT_EQ(tabella[i].Descrizione + QStringLiteral(" [") + QString::number(tabella[i].Percentuale)
                      + QStringLiteral("%]"),
                  lista.at(qsizetype(i)));
    }
}

TEST(ListeAbbinate, AmbientiPerDestinazioneUso)
{
    struct Caso
    {
        int destinazione;
        const QStringList& (*lista)();
    };
    // Classes 0, 1 and 13 share the residential rooms, and the out-of-range values -1 and 14 fall
    // back to them too. Class 11 is left out because its list is empty and is checked after the
    // loop.
    const Caso casi[] = {
        {0, ModuloB::ListaAmbientiResidenziali},  {1, ModuloB::ListaAmbientiResidenziali},
        {2, ModuloB::ListaAmbientiAlberghi},      {3, ModuloB::ListaAmbientiUffici},
        {4, ModuloB::ListaAmbientiOspedali},      {5, ModuloB::ListaAmbientiSpettacolo},
        {6, ModuloB::ListaAmbientiMusei},         {7, ModuloB::ListaAmbientiRistoranti},
        {8, ModuloB::ListaAmbientiCommercio},     {9, ModuloB::ListaAmbientiPiscine},
        {10, ModuloB::ListaAmbientiSport},        {12, ModuloB::ListaAmbientiScuole},
        {13, ModuloB::ListaAmbientiResidenziali}, {-1, ModuloB::ListaAmbientiResidenziali},
        {14, ModuloB::ListaAmbientiResidenziali},
    };
    // Comparing addresses, not contents, demands that the very same list object is returned, so a
    // copy with equal entries would fail.
    for (const Caso& caso : casi)
        EXPECT_EQ(&ModuloB::ListaAmbientiDestinazione(caso.destinazione), &caso.lista()) << caso.destinazione;
    EXPECT_TRUE(ModuloB::ListaAmbientiDestinazione(11).isEmpty());
    // Class 11 is the one without rooms.
    EXPECT_EQ(ModuloB::ListaDestinazioniUso().at(11), QStringLiteral("E.6 (3) - Servizi di supporto alle attivit\u00e0 sportive"));
}

} // namespace
