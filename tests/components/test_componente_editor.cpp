// The working copy of the components editor: surface resistances by position,
// g by glazing, the shutters' added resistance, the field rules, the panels of
// each kind in both editors, the reset defaults and the standard-table answers.
// Texts are compared in the locale's symbols the test runs under.
#include "components/componente_editor.h"

#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_strutture.h"
#include "app/liste_zona.h"
#include "app/simboli_locale.h"

#include <gtest/gtest.h>

namespace {

using namespace TipoStruttura;
using C = CampoStruttura;

// A number text as the boxes show it: "." written as the locale's separator.
QString L(const char* testo)
{
    // Swaps the dots of the literal for the locale's decimal sign, so one literal serves under any
    // locale: "0.13" becomes "0,13" where the sign is a comma. An empty literal stays empty, which
    // the tests use for cleared boxes.
    QString t = QString::fromUtf8(testo);
    t.replace(u'.', SimboliLocale::Correnti().decimale);
    return t;
}

// Opaque component of the project's editor. Origin 0 takes the data from composition and tables, 1
// means they are typed by hand. It is assigned after the kind is chosen, so nothing that choice
// writes can override it.
ComponenteEditor Opaco(int origine = 0)
{
    ComponenteEditor c;
    // The qualifier is needed: inside this namespace the helper Opaco() hides the constant that
    // the using-directive brings in.
    c.ScegliTipoComponente(TipoStruttura::Opaco, true);
    c.OrigineDatiOpaco = origine;
    return c;
}

// Window of the project's editor, with the origins left as the editor starts them; tests that need
// manual data set the origin themselves.
ComponenteEditor Finestra()
{
    ComponenteEditor c;
    c.ScegliTipoComponente(Trasparente, true);
    return c;
}

TEST(ComponenteEditor, ResistenzeSuperficialiPerGiacitura)
{
    struct Caso
    {
        int giacitura;
        const char* rsi;
        const char* rse;
    };
    // Positions 4 and 5 expect empty boxes, because there the user must supply both values.
    // Positions 6 and 7 expect a written "0.00", which is a real value and not a missing one.
    const Caso casi[] = {{0, "0.13", "0.04"}, {1, "0.10", "0.04"}, {2, "0.17", "0.04"}, {3, "0.13", "0.13"},
                         {4, "", ""},         {5, "", ""},         {6, "0.13", "0.00"}, {7, "0.17", "0.00"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.giacitura);
        ComponenteEditor c = Opaco();
        // The 9 matches no expected value, so a case passes only if the choice really writes or
        // clears both boxes. Without it the empty results of positions 4 and 5 could come from
        // boxes that were never touched.
        c.Rsi = c.Rse = QStringLiteral("9");
        c.ScegliGiacitura(caso.giacitura);
        EXPECT_EQ(c.Rsi, L(caso.rsi));
        EXPECT_EQ(c.Rse, L(caso.rse));
    }
    // No position: the boxes keep what they hold.
    ComponenteEditor c = Opaco();
    c.Rsi = L("0.12");
    // An index of -1 means no selection. 0.12 is in none of the table rows, so its survival shows
    // that nothing was written.
    c.ScegliGiacitura(-1);
    EXPECT_EQ(c.Rsi, L("0.12"));
}

TEST(ComponenteEditor, SolaiInterniChiedonoEntrambeLeResistenze)
{
    // Choosing 4 or 5 empties both boxes, so each loop starts with both values missing and fills
    // them one at a time, checking that each rule looks at its own box.
    for (int giacitura : {4, 5}) {
        ComponenteEditor c = Opaco();
        c.ScegliGiacitura(giacitura);
        EXPECT_EQ(ValidaCampoStruttura(c, C::txtRsi).Codice, 1);
        c.Rsi = L("0.10");
        EXPECT_FALSE(ValidaCampoStruttura(c, C::txtRsi).Rifiutato);
        // An Rse of 0 would be taken as a wall toward outside: refused too.
        EXPECT_EQ(ValidaCampoStruttura(c, C::txtRse).Codice, 1);
        // A typed 0 must give the same answer as the empty box, code 1; only a positive value such
        // as 0.10 gets through for these two positions.
        c.Rse = QStringLiteral("0");
        EXPECT_EQ(ValidaCampoStruttura(c, C::txtRse).Codice, 1);
        c.Rse = L("0.10");
        EXPECT_FALSE(ValidaCampoStruttura(c, C::txtRse).Rifiutato);
    }
    // Toward the ground Rse 0 is the table's own value.
    ComponenteEditor c = Opaco();
    // The choice writes Rse as "0.00". The same zero that is refused for positions 4 and 5 is
    // accepted here, so the rule has to look at the position and not at the number alone.
    c.ScegliGiacitura(6);
    EXPECT_FALSE(ValidaCampoStruttura(c, C::txtRse).Rifiutato);
}

TEST(ComponenteEditor, GPerTipoDiVetro)
{
    // The index in this array is the glazing type, in the order of the editor's list; types 1 and
    // 5 share the value 0.75, so g alone does not identify the type.
    const char* attesi[] = {"0.85", "0.75", "0.67", "0.70", "0.50", "0.75"};
    for (int i = 0; i < 6; ++i) {
        ComponenteEditor c = Finestra();
        c.ScegliTipoVetro(i);
        EXPECT_EQ(c.Ggl, L(attesi[i])) << i;
    }
    ComponenteEditor c = Finestra();
    c.Ggl = L("0.33");
    // With no glazing type the g already in the box stays, as surface resistances do with no
    // position.
    c.ScegliTipoVetro(-1);
    EXPECT_EQ(c.Ggl, L("0.33"));
    // Manual origin: no glazing type, empty g; back to the table nothing comes back.
    c.ScegliTipoVetro(2);
    // The editor holds type 2 and g 0.67 at this point, so both clearings can be seen.
    c.ScegliOrigineGgln(1);
    EXPECT_EQ(c.TipoVetro, -1);
    EXPECT_TRUE(c.Ggl.isEmpty());
    // Returning to origin 0 does not bring back type 2 or its 0.67; g is filled again only once a
    // glazing type is chosen.
    c.ScegliOrigineGgln(0);
    EXPECT_EQ(c.TipoVetro, -1);
    EXPECT_TRUE(c.Ggl.isEmpty());
}

TEST(ComponenteEditor, ResistenzaAggiuntivaDelleChiusure)
{
    ComponenteEditor c = Finestra();
    // The shutters are ticked before the other fields are set. Those fields are then written
    // directly, so the test has to ask for the added resistance to be worked out after each
    // change.
    c.ScegliTapparelle(true);
    c.OrigineTapparelle = 0;
    c.TipoTapparella = 0;
    c.AggiornaResistenzaTapparelle();
    EXPECT_EQ(c.DR, QString()) << "no permeability yet: no figure, not 0";
    // Both indexes are needed for a figure: kind 0 with permeability 2 gives 0.15, and below kind
    // 3 with permeability 1 gives 0.22.
    c.Permeabilita = 2;
    c.AggiornaResistenzaTapparelle();
    EXPECT_EQ(c.DR, L("0.15"));
    c.TipoTapparella = 3;
    c.Permeabilita = 1;
    c.AggiornaResistenzaTapparelle();
    EXPECT_EQ(c.DR, L("0.22"));
    // Shutters switched off: the five fields go back to their reset values.
    c.ScegliTapparelle(false);
    // Origin was set to 0 above, so finding 1 here shows a real reset; kind 3 and permeability 1
    // likewise fall back to -1, the mark for no choice.
    EXPECT_EQ(c.OrigineTapparelle, 1);
    EXPECT_EQ(c.TipoTapparella, -1);
    EXPECT_EQ(c.Permeabilita, -1);
    EXPECT_EQ(c.FShut, L("0.6"));
    EXPECT_TRUE(c.DR.isEmpty());
}

TEST(ComponenteEditor, OrigineCassonettoBloccaLaCasella)
{
    ComponenteEditor c;
    c.ScegliTipoComponente(Speciale, true);
    c.TipoSpeciale = Cassonetto;
    // Origin 1 leaves the box to the user, origin 0 takes the value from the table. The sequence
    // 1, 0, 1 shows that the typed 1.5 is dropped on the way to the table and is not restored on
    // the way back.
    c.ScegliOrigineCassonetti(1);
    c.TrasmittanzaCassonetto = L("1.5");
    c.ScegliOrigineCassonetti(0);
    EXPECT_TRUE(c.TrasmittanzaCassonetto.isEmpty());
    EXPECT_FALSE(c.CassonettoModificabile());
    c.ScegliOrigineCassonetti(1);
    EXPECT_TRUE(c.CassonettoModificabile());
    EXPECT_TRUE(c.TrasmittanzaCassonetto.isEmpty());
}

TEST(ComponenteEditor, TipoEGiaciture)
{
    ComponenteEditor c = Opaco();
    // An assert, because the later comparisons make sense only if the opaque kind starts with the
    // full list.
    ASSERT_EQ(c.VociGiacitura, mListeStrutture::ListaGiaciture());
    // Position 7 lies outside the first six entries (0 to 5) offered to a window, so the change of
    // kind has to drop it. Keeping the index would leave a selection pointing past the end of the
    // shorter list.
    c.ScegliGiacitura(7);
    c.GiacituraVerifiche = QStringLiteral("Copertura");
    c.ScegliTipoComponente(Trasparente, true);
    EXPECT_EQ(c.VociGiacitura, mListeStrutture::ListaGiaciture().mid(0, 6));
    EXPECT_EQ(c.Giacitura, -1) << "a ground position is not offered to a window";
    EXPECT_TRUE(c.GiacituraVerifiche.isEmpty());
    EXPECT_TRUE(c.StrutturaLeggera) << "a window is a light structure in the project";
    EXPECT_EQ(c.VociVerso, (QStringList{QStringLiteral("Esterno"), QStringLiteral("Interno")}));
    c.ScegliTipoComponente(PonteTermico, true);
    EXPECT_EQ(c.VociGiacitura.size(), 6) << "other kinds leave the list as it is";
    c.ScegliTipoComponente(TipoStruttura::Opaco, true);
    EXPECT_EQ(c.VociGiacitura, mListeStrutture::ListaGiaciture());
    // The internal side reads "Interno" after any rebuild.
    EXPECT_EQ(c.VociVerso, mListeStrutture::ListaVersi());
    // After the lists have been rebuilt the selected side is the first entry, not an empty
    // selection.
    EXPECT_EQ(c.Verso, 0);

    // The second argument tells the project's editor (true) from the archive's (false); the
    // light-structure flag is raised for a window only in the first.
    ComponenteEditor archivio;
    archivio.ScegliTipoComponente(Trasparente, false);
    EXPECT_FALSE(archivio.StrutturaLeggera);
}

TEST(ComponenteEditor, AzzeraVideataScriveIPredefiniti)
{
    // The fields set here are given values that differ from their defaults, so the reset has
    // something to undo: frame type 2 must return to 0, glazing 3 to -1, box origin 0 to 1.
    ComponenteEditor c = Finestra();
    c.Codice = QStringLiteral("X");
    c.Rsi = L("0.13");
    c.TipoSerramento = 2;
    c.OrigineCassonetti = 0;
    c.TipoVetro = 3;
    c.VerificaCondensa = true;
    c.GiacituraVerifiche = QStringLiteral("Copertura");
    c.Tapparelle = true;
    c.AzzeraVideata();
    EXPECT_EQ(c.UmCritica, QStringLiteral("80"));
    EXPECT_EQ(c.FShut, L("0.6"));
    EXPECT_EQ(c.Emissivita, L("0.837"));
    EXPECT_TRUE(c.Codice.isEmpty());
    EXPECT_TRUE(c.Rsi.isEmpty());
    EXPECT_EQ(c.TipoSerramento, 0);
    // The defaults of the origins are not uniform: shutters and roller-shutter boxes go back to 1,
    // the others checked here to 0. The list choices below go to -1, no selection.
    EXPECT_EQ(c.OrigineTapparelle, 1);
    EXPECT_EQ(c.OrigineCassonetti, 1);
    EXPECT_EQ(c.OrigineDatiOpaco, 0);
    EXPECT_EQ(c.OrigineDatiFinestrati, 0);
    EXPECT_EQ(c.OrigineGgln, 0);
    EXPECT_EQ(c.OrigineDatiPonteTermico, 0);
    EXPECT_EQ(c.TipoPavimento, 0);
    EXPECT_EQ(c.TipoComponente, -1);
    EXPECT_EQ(c.TipoSpeciale, -1);
    EXPECT_EQ(c.Giacitura, -1);
    EXPECT_EQ(c.TipoVetro, -1);
    EXPECT_FALSE(c.VerificaCondensa);
    EXPECT_TRUE(c.GiacituraVerifiche.isEmpty());
    // The tick is set directly above and survives, although the shutter origin beside it is reset.
    // Code that needs the shutters off after a reset has to untick them itself.
    EXPECT_TRUE(c.Tapparelle) << "the shutters frame keeps its tick";
}

// The field rules: value, expected message (0: accepted), text after the rule.
TEST(ComponenteEditor, RegoleDeiCampi)
{
    struct Caso
    {
        const char* nome;
        // Receives a newly built editor and brings it to the state under test, either by calling
        // its methods or by replacing it whole.
        std::function<void(ComponenteEditor&)> prepara;
        C campo;
        // Expected message code; 0 also requires that the field is not refused.
        int codice;
        // Reads the text to compare after the rule has run. Left null when the case does not look
        // at the text, and then the expected text is not read either.
        std::function<QString(const ComponenteEditor&)> testo;
        const char* atteso;
    };
    // Turns a pointer to a text field into a reader for the table. The pointer is captured by
    // value because the inner lambda outlives this call.
    const auto conTesto = [](QString ComponenteEditor::*m) {
        return [m](const ComponenteEditor& c) { return c.*m; };
    };
    const auto opaco = [](const char* rse) {
        return [rse](ComponenteEditor& c) {
            c = Opaco();
            c.Rse = L(rse);
        };
    };
    // The editor is replaced first and the field written afterwards; in the opposite order the
    // assignment would wipe out the value under test.
    const auto finestra = [](QString ComponenteEditor::*m, const char* v) {
        return [m, v](ComponenteEditor& c) {
            c = Finestra();
            c.*m = L(v);
        };
    };
    // Origin 1 makes psi a typed value. Both -99 and 99 are accepted and -99.5 gets code 2; an
    // accepted text is rewritten with three decimals, so "-99" reads "-99.000".
    const auto ponte = [](const char* psi) {
        return [psi](ComponenteEditor& c) {
            c.ScegliTipoComponente(PonteTermico, true);
            c.OrigineDatiPonteTermico = 1;
            c.TrasmittanzaPT = L(psi);
        };
    };
    // The origin decides what an empty box means: code 1 when the user should have typed the
    // value, code 7 when it should have come from the table. The upper limit is inclusive: 7
    // passes, 7.001 does not.
    const auto cassonetto = [](int origine, const char* u) {
        return [origine, u](ComponenteEditor& c) {
            c.ScegliTipoComponente(Speciale, true);
            c.TipoSpeciale = Cassonetto;
            c.OrigineCassonetti = origine;
            c.TrasmittanzaCassonetto = L(u);
        };
    };
    // The condensation check is switched on because these inputs are judged only then: with the
    // tick off, the cleared critical humidity further down is accepted. The critical humidity
    // cases pass false for a light structure, the mean temperature cases true.
    const auto igro = [](bool leggera, QString ComponenteEditor::*m, const char* v) {
        return [leggera, m, v](ComponenteEditor& c) {
            c = Opaco();
            c.VerificaCondensa = true;
            c.StrutturaLeggera = leggera;
            c.*m = L(v);
        };
    };
    // Limits are tested in pairs, the last accepted value and one just past it: Rse 1 and 1.01,
    // critical humidity 100 and 100.5. Code 2 marks a value out of range, but the mean temperature
    // answers 1 at -40.5. A refusal may still write to the box: an empty critical humidity gives
    // code 1 and leaves "80", and the two air change terms leave 0.2 and 0.04.
    const Caso casi[] = {
        {"Rse 1", opaco("1"), C::txtRse, 0, nullptr, nullptr},
        {"Rse 1.01", opaco("1.01"), C::txtRse, 2, nullptr, nullptr},
        {"Rse 0 toward outside", opaco("0"), C::txtRse, 0, nullptr, nullptr},
        {"Rsi 0", [](ComponenteEditor& c) { c = Opaco(); }, C::txtRsi, 1, nullptr, nullptr},
        {"Rsi 0 typed by hand", [](ComponenteEditor& c) { c = Opaco(1); }, C::txtRsi, 0, nullptr, nullptr},
        {"Rsi 1.5", [](ComponenteEditor& c) { c = Opaco(); c.Rsi = L("1.5"); }, C::txtRsi, 2, nullptr, nullptr},
        {"emissivity 0", finestra(&ComponenteEditor::Emissivita, "0"), C::txtEmissivita, 2, nullptr, nullptr},
        {"emissivity 1", finestra(&ComponenteEditor::Emissivita, "1"), C::txtEmissivita, 2, nullptr, nullptr},
        {"emissivity 0.837", finestra(&ComponenteEditor::Emissivita, "0.837"), C::txtEmissivita, 0, nullptr, nullptr},
        {"psi -99", ponte("-99"), C::TxtTrasmittanzaPT, 0, conTesto(&ComponenteEditor::TrasmittanzaPT), "-99.000"},
        {"psi -99.5", ponte("-99.5"), C::TxtTrasmittanzaPT, 2, nullptr, nullptr},
        {"psi 99", ponte("99"), C::TxtTrasmittanzaPT, 0, nullptr, nullptr},
        {"box U 7", cassonetto(1, "7"), C::txtTrasmittanzaCass, 0,
         conTesto(&ComponenteEditor::TrasmittanzaCassonetto), "7.000"},
        {"box U 7.001", cassonetto(1, "7.001"), C::txtTrasmittanzaCass, 2, nullptr, nullptr},
        {"box U empty, manual", cassonetto(1, ""), C::txtTrasmittanzaCass, 1, nullptr, nullptr},
        {"box U empty, table", cassonetto(0, ""), C::txtTrasmittanzaCass, 7, nullptr, nullptr},
        {"critical humidity empty", igro(false, &ComponenteEditor::UmCritica, ""), C::txtUmCritica, 1,
         conTesto(&ComponenteEditor::UmCritica), "80"},
        {"critical humidity 100", igro(false, &ComponenteEditor::UmCritica, "100"), C::txtUmCritica, 0, nullptr, nullptr},
        {"critical humidity 100.5", igro(false, &ComponenteEditor::UmCritica, "100.5"), C::txtUmCritica, 2, nullptr,
         nullptr},
        {"mean temperature -40", igro(true, &ComponenteEditor::MediaTemp, "-40"), C::txtMediaTemp, 0, nullptr, nullptr},
        {"mean temperature -40.5", igro(true, &ComponenteEditor::MediaTemp, "-40.5"), C::txtMediaTemp, 1, nullptr,
         nullptr},
        {"condensation check cleared", [](ComponenteEditor& c) { c = Opaco(); c.UmCritica.clear(); },
         C::txtUmCritica, 0, nullptr, nullptr},
        {"air change terms", [](ComponenteEditor& c) { c = Opaco(); c.VerificaCondensa = true; c.OrigineDatiPressInt = 3; },
         C::txtRic1, 1, conTesto(&ComponenteEditor::Ric1), "0.2"},
        {"air change second term", [](ComponenteEditor& c) { c = Opaco(); c.VerificaCondensa = true; c.OrigineDatiPressInt = 3; },
         C::txtRic2, 1, conTesto(&ComponenteEditor::Ric2), "0.04"},
        {"no rule", [](ComponenteEditor& c) { c = Opaco(); c.G = QStringLiteral("abc"); }, C::txtG, 0, nullptr, nullptr},
        {"code", [](ComponenteEditor& c) { c.Codice = QStringLiteral("  ab-12 "); }, C::txtCodice, 0,
         conTesto(&ComponenteEditor::Codice), "AB-12"},
        {"blank code", [](ComponenteEditor& c) { c.Codice = QStringLiteral("   "); }, C::txtCodice, 1,
         conTesto(&ComponenteEditor::Codice), ""},
        {"description of blanks", [](ComponenteEditor& c) { c.Descrizione = QStringLiteral(" "); }, C::txtDescrizione, 0,
         nullptr, nullptr},
        {"no kind", [](ComponenteEditor&) {}, C::cboComponente, 1, nullptr, nullptr},
        {"absorption 1", [](ComponenteEditor& c) { c = Opaco(); c.FattoreAssorbimento = L("1"); },
         C::txtFattoreAssorbimentoSolare1, 0, conTesto(&ComponenteEditor::FattoreAssorbimento), "1.00"},
        {"absorption toward the ground", [](ComponenteEditor& c) { c = Opaco(); c.Giacitura = 6; },
         C::txtFattoreAssorbimentoSolare1, 0, nullptr, nullptr},
        // An internal wall (toward an unheated space) has no surface in the sun.
        {"absorption of an internal wall", [](ComponenteEditor& c) { c = Opaco(); c.Giacitura = 3; },
         C::txtFattoreAssorbimentoSolare1, 0, nullptr, nullptr},
        {"absorption of an internal ceiling", [](ComponenteEditor& c) { c = Opaco(); c.Giacitura = 4; },
         C::txtFattoreAssorbimentoSolare1, 0, nullptr, nullptr},
        // A box showing 0,00 holds a wrong value, not a missing one, and keeps it.
        {"absorption shown as zero", [](ComponenteEditor& c) { c = Opaco(); c.FattoreAssorbimento = L("0.00"); },
         C::txtFattoreAssorbimentoSolare1, 2, conTesto(&ComponenteEditor::FattoreAssorbimento), "0.00"},
        {"absorption left empty", [](ComponenteEditor& c) { c = Opaco(); c.FattoreAssorbimento.clear(); },
         C::txtFattoreAssorbimentoSolare1, 1, conTesto(&ComponenteEditor::FattoreAssorbimento), ""},
        {"roller-shutter box absorption", [](ComponenteEditor& c) {
             c.ScegliTipoComponente(Speciale, true);
             c.TipoSpeciale = Cassonetto;
             // Position 3 excuses an opaque wall from the absorption factor, as a case above
             // shows; a roller-shutter box in the same position must still have one.
             c.Giacitura = 3;
         },
         C::txtFattoreAssorbimentoSolare1, 1, nullptr, nullptr},
        {"g typed 0", [](ComponenteEditor& c) { c = Finestra(); c.OrigineGgln = 1; }, C::txtggl, 1, nullptr, nullptr},
        {"g from the table", [](ComponenteEditor& c) { c = Finestra(); }, C::cboTipoVetro, 1, nullptr, nullptr},
        {"shutter use factor", [](ComponenteEditor& c) { c = Finestra(); c.Tapparelle = true; c.FShut = L("1.2"); },
         C::txtFShut, 2, nullptr, nullptr},
        {"shutter kind", [](ComponenteEditor& c) { c = Finestra(); c.Tapparelle = true; c.OrigineTapparelle = 0; },
         C::cboTipotapparella, 1, nullptr, nullptr},
        {"added resistance 1.2", finestra(&ComponenteEditor::DR, "1.2"), C::txtDR, 2, nullptr, nullptr},
        {"bridge dimensions", [](ComponenteEditor& c) { c.ScegliTipoComponente(PonteTermico, true); },
         C::cboDimensioni, 1, nullptr, nullptr},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ComponenteEditor c;
        caso.prepara(c);
        // Called without an environment, so no layer colour is available to fill the absorption
        // factor; that path is tested separately. The rule can change the editor, which is why the
        // text is read only after this call.
        const EsitoRegolaStruttura e = ValidaCampoStruttura(c, caso.campo);
        EXPECT_EQ(e.Codice, caso.codice);
        // Keeps the two results in step: a code other than 0 must come with a refusal, and code 0
        // without one.
        EXPECT_EQ(e.Rifiutato, caso.codice != 0);
        if (caso.testo)
            EXPECT_EQ(caso.testo(c), L(caso.atteso));
    }
}

TEST(ComponenteEditor, EffettiDelleRegole)
{
    // The box from the table: the focus goes to its origin.
    ComponenteEditor c;
    c.ScegliTipoComponente(Speciale, true);
    c.TipoSpeciale = Cassonetto;
    // With the table as origin and no transmittance obtained, the box itself cannot be typed in,
    // so the cure lies in the origin field and the focus is sent there.
    c.OrigineCassonetti = 0;
    EXPECT_TRUE(ValidaCampoStruttura(c, C::txtTrasmittanzaCass).FuocoOrigineCassonetti);

    // Absorption factor left at zero: the colour of the outer layer fills it.
    ComponenteEditor o = Opaco();
    AmbienteRegole a;
    // The environment supplies the colour's factor through a callback. The field is still refused
    // with code 1, but the box now holds 0.60, so the user sees the proposed value and the next
    // check finds a number.
    a.FattoreDaColore = [] { return 0.6; };
    EXPECT_EQ(ValidaCampoStruttura(o, C::txtFattoreAssorbimentoSolare1, a).Codice, 1);
    EXPECT_EQ(o.FattoreAssorbimento, L("0.60"));

    // A code typed with no kind looks the archive up, never during the whole check.
    ComponenteEditor n;
    n.Codice = QStringLiteral("w1");
    EXPECT_TRUE(ValidaCampoStruttura(n, C::txtCodice).CaricaDaArchivio);
    // The flag tells the rule that the whole component is being checked; a lookup at that point
    // could load over the data under check. The colour callback still set in the same environment
    // plays no part in the code's rule.
    a.ValidazioneInCorso = true;
    EXPECT_FALSE(ValidaCampoStruttura(n, C::txtCodice, a).CaricaDaArchivio);
    // Once a kind is chosen, the same code is simply the code of the component being edited, so no
    // lookup is asked for.
    ComponenteEditor k = Opaco();
    k.Codice = QStringLiteral("w1");
    EXPECT_FALSE(ValidaCampoStruttura(k, C::txtCodice).CaricaDaArchivio);

    // The hygrothermal inputs open their section; the glazing type the solar gains.
    ComponenteEditor h = Opaco();
    h.VerificaCondensa = true;
    EXPECT_TRUE(ValidaCampoStruttura(h, C::cboClasseUm).ApriIgrometrica);
    // The origin of g is still the table and no glazing type is chosen, so the rule refuses the
    // field and asks for the section that holds it.
    ComponenteEditor f = Finestra();
    EXPECT_TRUE(ValidaCampoStruttura(f, C::cboTipoVetro).ApriApportiSolari);
    // A manual opaque component has no hygrothermal check.
    h.OrigineDatiOpaco = 1;
    EXPECT_FALSE(ValidaCampoStruttura(h, C::cboClasseUm).Rifiutato);
}

TEST(ComponenteEditor, CampiDellaVerificaCompleta)
{
    ComponenteEditor c;
    // With no kind chosen the list of fields is empty, so an empty list does not mean that a
    // component is complete.
    EXPECT_TRUE(CampiDaVerificare(c, true).isEmpty());
    c = Opaco();
    const QList<C> opaco = CampiDaVerificare(c, true);
    // The size is asserted first because the slices below rely on fixed places. The order of the
    // fields is part of the result, not just their presence.
    ASSERT_EQ(opaco.size(), 17);
    EXPECT_EQ(opaco.mid(0, 8), (QList<C>{C::txtCodice, C::txtDescrizione, C::cboComponente, C::cboSpeciali,
                                         C::cboGiacitura, C::txtRsi, C::txtRse, C::txtFattoreAssorbimentoSolare1}));
    EXPECT_EQ(opaco.mid(11, 3), (QList<C>{C::txtRic1, C::txtRic2, C::txtG})) << "air changes before production";
    // The eight fields left are as many as the opening group checked above; the other nine belong
    // to the project's editor.
    EXPECT_EQ(CampiDaVerificare(c, false).size(), 8) << "the archive has no hygrothermal check";
    c = Finestra();
    const QList<C> finestra = CampiDaVerificare(c, true);
    // A window's hygrothermal fields begin at place 13 and follow another order than the opaque
    // ones: here txtG comes at 16, right after the constant air change, and txtV at 17.
    EXPECT_EQ(finestra.mid(13, 3), (QList<C>{C::cboClasseUm, C::txtUmRel, C::txtRicambioCost}));
    EXPECT_EQ(finestra.mid(16, 2), (QList<C>{C::txtG, C::txtV})) << "production before air changes";
    ComponenteEditor s;
    s.ScegliTipoComponente(Speciale, true);
    s.TipoSpeciale = Cassonetto;
    // After the four opening fields a roller-shutter box has just two of its own: no position, no
    // surface resistances and no hygrothermal inputs.
    EXPECT_EQ(CampiDaVerificare(s, true).mid(4),
              (QList<C>{C::txtFattoreAssorbimentoSolare1, C::txtTrasmittanzaCass}));
}

TEST(ComponenteEditor, GiacituraRichiestaDalleVerifiche)
{
    ComponenteEditor c = Opaco();
    EXPECT_FALSE(GiacituraRichiesta(c));
    // It is the ticked check that makes the position compulsory, not the opaque kind: the same
    // component did not need one a line earlier.
    c.VerificaTrasmPeriodica = true;
    EXPECT_TRUE(GiacituraRichiesta(c));
    ComponenteEditor p;
    p.ScegliTipoComponente(Speciale, true);
    p.TipoSpeciale = Pavimento;
    // For a floor the mass check alone does not call for a position, while adding the
    // transmittance check does. The thermal bridge below stays exempt even with that check ticked.
    p.VerificaMassa = true;
    EXPECT_FALSE(GiacituraRichiesta(p));
    p.VerificaTrasmittanza = true;
    EXPECT_TRUE(GiacituraRichiesta(p));
    ComponenteEditor b;
    b.ScegliTipoComponente(PonteTermico, true);
    b.VerificaTrasmittanza = true;
    EXPECT_FALSE(GiacituraRichiesta(b));
}

TEST(ComponenteEditor, SerramentoManualeRifiutaValoriNonPositivi)
{
    struct Caso
    {
        int tipo;
        // The digit is the row of the grid the text belongs to, 2 or 3. An empty text stands for a
        // cell left blank.
        const char* ag2;
        const char* uw2;
        const char* ag3;
        const char* uw3;
        // Cell expected to be reported, or -1 and -1 when the data are accepted. Column 1 holds
        // the glass area, column 9 the transmittance of the frame.
        int riga, colonna;
    };
    // Blank, zero and negative entries are all turned away. Row 3 counts only for type 1: with
    // that type a blank third row is reported at 3, 1, while types 0 and 2 pass with the same
    // blank row.
    const Caso casi[] = {
        {0, "1.2", "1.8", "", "", -1, -1}, {0, "", "1.8", "", "", 2, 1},      {0, "1.2", "0", "", "", 2, 9},
        {0, "-1", "1.8", "", "", 2, 1},    {0, "1.2", "-1.8", "", "", 2, 9},  {2, "1.2", "1.8", "", "", -1, -1},
        {1, "1.2", "1.8", "", "", 3, 1},   {1, "1.2", "1.8", "1", "-2", 3, 9}, {1, "1.2", "1.8", "1", "2", -1, -1},
    };
    for (const Caso& caso : casi) {
        // Stands in for the grid: row 2 gives the first pair of texts and any other row the
        // second, column 1 the area and any other column the transmittance.
        const auto cella = [&](int r, int c) {
            const char* v = r == 2 ? (c == 1 ? caso.ag2 : caso.uw2) : (c == 1 ? caso.ag3 : caso.uw3);
            return L(v);
        };
        const EsitoSerramentoManuale e = VerificaSerramentoManuale(caso.tipo, cella);
        EXPECT_EQ(e.Riga, caso.riga) << caso.ag2 << " " << caso.uw2;
        EXPECT_EQ(e.Colonna, caso.colonna);
        // The message depends on the column alone; a bad glass area reads the same in row 2 and in
        // row 3.
        if (caso.colonna == 1)
            EXPECT_EQ(e.Messaggio, QStringLiteral("Inserire l'area del vetro!"));
        if (caso.colonna == 9)
            EXPECT_EQ(e.Messaggio, QStringLiteral("Inserire la trasmittanza del serramento!"));
    }
}

// Panels by kind, in the project's editor and in the archive's.
TEST(ComponenteEditor, PannelliPerTipo)
{
    ComponenteEditor nessuno;
    for (bool progetto : {true, false}) {
        const DisposizioneStruttura d = DisponiPannelli(nessuno, progetto);
        // The flags are joined with "or" inside a negative check, so a single visible panel is
        // enough to fail it.
        EXPECT_FALSE(d.GBoxRisultati || d.crnOpaco || d.fraPT || d.TabSerramenti || d.crnGiacitura || d.GBoxVerifiche);
    }

    ComponenteEditor o = Opaco();
    // The tick is on before both editors are tried, so the missing hygrothermal tab in the archive
    // comes from the editor and not from the component.
    o.VerificaCondensa = true;
    DisposizioneStruttura d = DisponiPannelli(o, true);
    EXPECT_TRUE(d.crnOriginedatiOpaco && d.crnGiacitura && d.GBoxRs && d.GBoxVerifiche && d.crnOpaco &&
                d.TabComposizione && d.GBoxFattoreSolare && d.TabVerificaIgrometrica && d.GBoxRisultati);
    EXPECT_FALSE(d.GBoxTrasmittanzaCass || d.TabSerramenti || d.fraPT || d.crnSerramentoDoppio || d.RisultatiModificabili);
    EXPECT_TRUE(d.Colonna1 && d.Colonna2 && d.Colonna3);
    // The other calls leave the third argument at its default; passing 0.0 removes the first
    // result column.
    EXPECT_FALSE(DisponiPannelli(o, true, 0.0).Colonna1) << "no summer irradiance limit";
    d = DisponiPannelli(o, false);
    EXPECT_FALSE(d.GBoxVerifiche || d.TabVerificaIgrometrica);
    // Manual data replace the calculation: the composition and the surface resistances go, the
    // results become editable and their frame takes another title. The frame for the solar factor
    // stays, since that value is still entered by hand.
    o.OrigineDatiOpaco = 1;
    d = DisponiPannelli(o, true);
    EXPECT_FALSE(d.GBoxRs || d.TabComposizione || d.TabVerificaIgrometrica || d.Colonna3);
    EXPECT_TRUE(d.GBoxFattoreSolare && d.RisultatiModificabili && d.GBoxVerifiche);
    EXPECT_EQ(d.TitoloRisultati, QStringLiteral(" Dati componente"));

    ComponenteEditor f = Finestra();
    d = DisponiPannelli(f, true);
    EXPECT_TRUE(d.crnSerramentoDoppio && d.crnGiacitura && d.GBoxRs && d.TabSerramenti && d.TabResTapparelle &&
                d.TabApportiSolari && d.GBoxRisultati && d.Colonna3);
    EXPECT_FALSE(d.crnDistanzaTelai || d.SecondaScheda || d.crnOpaco || d.crnOriginedatiOpaco || d.Colonna2);
    EXPECT_EQ(d.TitoloScheda0, QStringLiteral("Dati serramento"));
    // Types 1 and 2 both open the second tab and the distance field, but the wording differs: type
    // 1 speaks of two frames, type 2 of two panes, and with type 2 the first tab returns to the
    // plain title.
    f.TipoSerramento = 1;
    d = DisponiPannelli(f, true);
    EXPECT_TRUE(d.crnDistanzaTelai && d.SecondaScheda);
    EXPECT_EQ(d.TitoloScheda0, QStringLiteral("Dati serramento interno"));
    EXPECT_EQ(d.TitoloScheda1, QStringLiteral("Dati serramento esterno"));
    EXPECT_EQ(d.EtichettaDistanza, QStringLiteral("Distanza tra i due telai [mm]"));
    f.TipoSerramento = 2;
    d = DisponiPannelli(f, true);
    EXPECT_EQ(d.TitoloScheda0, QStringLiteral("Dati serramento"));
    EXPECT_EQ(d.TitoloScheda1, QStringLiteral("Dati vetro esterno"));
    EXPECT_EQ(d.EtichettaDistanza, QStringLiteral("Distanza tra i due vetri [mm]"));
    // Manual window data take away the frame grid but not the shutters tab or the position.
    f.OrigineDatiFinestrati = 1;
    d = DisponiPannelli(f, false);
    EXPECT_FALSE(d.GBoxRs || d.TabSerramenti || d.GBoxVerifiche);
    EXPECT_TRUE(d.crnGiacitura && d.TabResTapparelle && d.RisultatiModificabili);

    ComponenteEditor p;
    p.ScegliTipoComponente(PonteTermico, true);
    d = DisponiPannelli(p, true);
    EXPECT_TRUE(d.fraPT && d.crnUNIPT);
    EXPECT_FALSE(d.GBoxRisultati || d.crnGiacitura || d.GBoxRs || d.GBoxVerifiche);
    // The frame for the table data of a bridge goes as soon as psi is typed by hand.
    p.OrigineDatiPonteTermico = 1;
    EXPECT_FALSE(DisponiPannelli(p, true).crnUNIPT);

    ComponenteEditor s;
    s.ScegliTipoComponente(Speciale, true);
    // Until the special kind is chosen only its selector is shown. The layout is worked out from
    // the editor's current state at each call, so setting the field directly is enough to change
    // it.
    d = DisponiPannelli(s, true);
    EXPECT_TRUE(d.crnSpeciali);
    EXPECT_FALSE(d.crnGiacitura || d.crnTipoPavimento || d.GBoxRisultati || d.crnOpaco);
    s.TipoSpeciale = Pavimento;
    d = DisponiPannelli(s, true);
    EXPECT_TRUE(d.crnTipoPavimento && d.TabPavimenti && d.GBoxRisultati && d.vsVerifiche && d.GBoxVerifiche);
    EXPECT_FALSE(d.crnGiacitura || d.GBoxRs);
    // The box shares the opaque frame for its absorption factor, yet has no composition, no
    // results and no checks.
    s.TipoSpeciale = Cassonetto;
    d = DisponiPannelli(s, true);
    EXPECT_TRUE(d.crnOpaco && d.GBoxFattoreSolare && d.GBoxTrasmittanzaCass);
    EXPECT_FALSE(d.TabComposizione || d.GBoxRisultati || d.GBoxVerifiche || d.TabPavimenti);
}

TEST(ComponenteEditor, RisposteDeiProspetti)
{
    using D = DestinazioneProspetto;
    ComponenteEditor c = Finestra();
    // An answer packs its values in one text separated by "?vlx?"; here they are the resistance,
    // the shutter kind and the permeability, so "0.15", "0" and "2" fill three fields at once.
    EXPECT_TRUE(RispostaProspetto(c, D::txtDR, QStringLiteral("0.15?vlx?0?vlx?2")));
    EXPECT_EQ(c.DR, L("0.15"));
    EXPECT_EQ(c.TipoTapparella, 0);
    EXPECT_EQ(c.Permeabilita, 2);

    // A comma is read as the decimal sign just like the dot; the result is then shown with the
    // locale's own sign.
    EXPECT_TRUE(RispostaProspetto(c, D::txtggl, QStringLiteral("0,75?vlx?3")));
    EXPECT_EQ(c.Ggl, L("0.75"));
    EXPECT_EQ(c.TipoVetro, 3);

    // For surface resistances the first value says how many follow: 2 writes Rsi and then Rse,
    // whichever box asked; 1 writes only the box that asked, leaving the other as it was.
    EXPECT_TRUE(RispostaProspetto(c, D::txtRse, QStringLiteral("2?vlx?0.13?vlx?0.04")));
    EXPECT_EQ(c.Rsi, L("0.13"));
    EXPECT_EQ(c.Rse, L("0.04"));
    EXPECT_TRUE(RispostaProspetto(c, D::txtRsi, QStringLiteral("1?vlx?0.10")));
    EXPECT_EQ(c.Rsi, L("0.10"));
    EXPECT_EQ(c.Rse, L("0.04"));
    EXPECT_TRUE(RispostaProspetto(c, D::txtRse, QStringLiteral("1?vlx?0.10")));
    EXPECT_EQ(c.Rsi, L("0.10"));
    EXPECT_EQ(c.Rse, L("0.10"));
    // A leading 3 is refused although two good numbers follow it.
    EXPECT_FALSE(RispostaProspetto(c, D::txtRsi, QStringLiteral("3?vlx?0.2?vlx?0.2")));
    EXPECT_EQ(c.Rsi, L("0.10"));

    EXPECT_TRUE(RispostaProspetto(c, D::txtTrasmittanzaCass, QStringLiteral("1.2")));
    EXPECT_EQ(c.TrasmittanzaCassonetto, L("1.200"));
    EXPECT_TRUE(RispostaProspetto(c, D::Altro, QStringLiteral("0.6")));
    EXPECT_EQ(c.FattoreAssorbimento, L("0.60"));
    // The entry is compared by its text and not by its index, so the check holds however the
    // answer's number is turned into a list position.
    EXPECT_TRUE(RispostaProspetto(c, D::cboTipoPonteTermico, QStringLiteral("5")));
    EXPECT_EQ(mArrayCombo1::ListaTipiPonteTermico().value(c.TipoPonteTermico), QStringLiteral("Pilastri (P)"));

    // Malformed values are ignored whole: nothing written, no list indexed with them.
    const ComponenteEditor prima = c;
    // The faults are missing parts, texts that are not numbers, indexes outside the lists (glazing
    // 6, where the types end at 5) and a count of 2 followed by one value. "2a" shows that a
    // number with a tail is refused whole and not read as 2.
    const std::pair<D, const char*> guasti[] = {
        {D::txtDR, "0.30"},           {D::txtDR, "0.30?vlx?1"},      {D::txtDR, "0.30?vlx?x?vlx?1"},
        {D::txtDR, "0.30?vlx?9?vlx?1"}, {D::txtDR, "0.30?vlx?1?vlx?-1"}, {D::txtggl, "0.5"},
        {D::txtggl, "0.5?vlx?6"},     {D::txtggl, "0.5?vlx?2a"},     {D::cboTipoPonteTermico, "9"},
        {D::cboTipoPonteTermico, ""}, {D::cboTipoPonteTermico, "uno"}, {D::txtRsi, "2?vlx?0.1"},
        {D::txtRse, "x?vlx?0.1?vlx?0.2"}, {D::txtRsi, "0.13"},
    };
    // The same editor goes through every case. The first value is often good, as 0.30 for a box
    // that holds 0.15, so a function that wrote before checking the remaining parts would be
    // caught.
    for (const auto& [d, testo] : guasti) {
        EXPECT_FALSE(RispostaProspetto(c, d, QString::fromLatin1(testo))) << testo;
        EXPECT_EQ(c.DR, prima.DR);
        EXPECT_EQ(c.TipoTapparella, prima.TipoTapparella);
        EXPECT_EQ(c.Permeabilita, prima.Permeabilita);
        EXPECT_EQ(c.Ggl, prima.Ggl);
        EXPECT_EQ(c.TipoVetro, prima.TipoVetro);
        EXPECT_EQ(c.TipoPonteTermico, prima.TipoPonteTermico);
        EXPECT_EQ(c.Rsi, prima.Rsi);
        EXPECT_EQ(c.Rse, prima.Rse);
    }
}

TEST(ComponenteEditor, ListeCondiviseEGiunzioni)
{
    // Both modules must give the same positions in the same order, because the editor keeps the
    // position as an index into the list.
    EXPECT_EQ(mListeStrutture::ListaGiaciture(), mArrayCombo1::ListaPosizioniSuperficie());
    // The project offers a fourth kind, while the archive's list stops at three and has no special
    // components.
    EXPECT_EQ(mListeStrutture::TipiComponenteOfferti(true).size(), 4);
    EXPECT_EQ(mListeStrutture::TipiComponenteOfferti(false),
              (QStringList{QStringLiteral("Opaco"), QStringLiteral("Trasparente"), QStringLiteral("Ponte termico")}));
    // One blank between the standard's year and the table reference.
    EXPECT_EQ(mListeStrutture::ListaOriginiDatiTapparelle().first(), QStringLiteral("UNI/TS 11300-1:2008 Prospetto C.4"));
    EXPECT_EQ(mListeStrutture::ListaOriginiCassonetti().first(), QStringLiteral("UNI/TS 11300-1:2008 Prospetto A.2"));
    EXPECT_EQ(ModuloB::ListaOriginiTrasmittanzaSolare().first(), QStringLiteral("UNI/TS 11300-1:2008 prospetto 13"));
    EXPECT_EQ(mArrayCombo1::ListaOriginiPsiPonteTermico().first(), QStringLiteral("UNI EN ISO 14683:2008"));
    EXPECT_EQ(mArrayCombo1::ListaTipiPonteTermico().filter(QStringLiteral("(GF)")).size(), 2);
}

} // namespace
