// The general data page on the fixture procedures and limits.
#include "supporto_input.h"

#include "document/pagine/pagina_generale.h"
#include "document/sezioni/sezione_edificio.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_general.h"
#include "app/emilia_romagna.h"
#include "app/simboli_locale.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace input_test;

namespace {

// Fixture that puts the page on a test context and a state object, and gives it values that pass
// Apply, so a test that spoils one field knows which message to expect. The tests edit the
// controls, run Apply through ApplyMessaggio and compare the single message, or read what Apply
// left in stato.
class Generale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmGeneral>(*c, stato);
        // Visibility and focus are tested later. Qt reports isVisible only for a widget shown with
        // its parents, and hasFocus only in the active window.
        MostraAttiva(*pagina);
        // A page that passes Apply.
        pagina->txtDescrizioneProgetto->setText(QStringLiteral("Villa"));
        pagina->txtVolumeLordo->setText(QStringLiteral("500"));
        pagina->txtSuperficie->setText(QStringLiteral("300"));
        pagina->txtSuperficieUtile->setText(QStringLiteral("150"));
        // Drops whatever was reported while the page was built and filled, so tests start from an
        // empty list.
        c.messaggi.ClearReportlist();
    }

    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }
    // Apply with one message at most; the message posted ("" none).
    QString ApplyMessaggio()
    {
        // Emptied first, so the count below belongs to this Apply alone.
        c.messaggi.ClearReportlist();
        const bool ok = pagina->Apply();
        EXPECT_LE(c.messaggi.Numero(), 1);
        // The return value and the list must agree: true exactly when nothing was posted. Being
        // EXPECT checks, both let the helper go on and return the text.
        EXPECT_EQ(ok, c.messaggi.Numero() == 0);
        // The count is tested first because first() must not be called on an empty list.
        return c.messaggi.Numero() ? c.messaggi.Righe().first().testo : QString();
    }
    // Selects by the procedure's code, not by position: code 3 is at index 1. A failed ASSERT
    // leaves only this helper, so the calling test would go on with the old procedure.
    void ScegliProcedura(int codice) { ASSERT_TRUE(pagina->cboProcedura->SelezionaItemData(codice)); }

    // Declared before the page, which works on both the context and stato: members are destroyed
    // in reverse order, so the page goes first.
    ContestoProva c;
    PaginaGenerale stato;
    std::unique_ptr<frmGeneral> pagina;
};

} // namespace

TEST_F(Generale, ListeDalleVerificheEValoriPredefiniti)
{
    // Only listed and active procedures, with their codes.
    QStringList testi;
    QList<int> codici;
    for (int i = 0; i < pagina->cboProcedura->count(); ++i) {
        testi << pagina->cboProcedura->itemText(i);
        codici << pagina->cboProcedura->itemData(i).toInt();
    }
    EXPECT_EQ(testi, (QStringList{"Nazionale", "Emilia-Romagna", "Piemonte", "Prova"}));
    // Code 2 is not listed, so codes and positions part from the second entry on: index 1 holds
    // code 3, index 3 holds code 5.
    EXPECT_EQ(codici, (QList<int>{1, 3, 4, 5}));
    EXPECT_EQ(pagina->CodiceProcedura(), 1);
    // The EPi references: active ones; the default entry.
    EXPECT_EQ(pagina->cboRiferimentoVerificaEPi->count(), 3);
    EXPECT_EQ(pagina->cboRiferimentoVerificaEPi->TestoCorrente(), QStringLiteral("2010")); // last after a reset
    // Transmittance sets of active procedures only.
    EXPECT_EQ(pagina->cboVerificaU->count(), 2);
    EXPECT_EQ(pagina->cboRiferimentoVerificaU->TestoCorrente(), QStringLiteral("2010"));
    // The expected text goes through the same formatter, so the test does not depend on the
    // decimal separator in use.
    EXPECT_EQ(pagina->txtFpel->text(), Locale(0.187, "0.0000"));
    EXPECT_EQ(pagina->txtFem->text(), Locale(0.4332, "0.0000"));
    EXPECT_TRUE(pagina->chkACERisc->isChecked() && pagina->chkACERAff->isChecked() && pagina->ChkACEAcs->isChecked());
    EXPECT_FALSE(pagina->ChkACEIll->isChecked());
    EXPECT_FALSE(pagina->gbDatiAggiuntiviProcedura->isVisible());
    EXPECT_EQ(pagina->cboAmbitoIntervento->ItemDataCorrente(), 1);

    // A procedure's default reference is chosen; without one, the last entry.
    ScegliProcedura(3);
    EXPECT_EQ(pagina->cboRiferimentoVerificaEPi->TestoCorrente(), QStringLiteral("DAL 156 bis"));
    ScegliProcedura(1);
    // Procedure 1 showed 2010 when the page was new. Choosing it explicitly picks its default
    // reference instead, 2008.
    EXPECT_EQ(pagina->cboRiferimentoVerificaEPi->TestoCorrente(), QStringLiteral("2008"));
    // A list with entries requires a choice.
    pagina->cboRiferimentoVerificaEPi->setCurrentIndex(-1);
    // StandardDi gives the expected standard text for a field and a code. In these tests 1 is a
    // missing value or choice and 2 a value out of range.
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->cboRiferimentoVerificaEPi, 1));
    // No limits installed: an empty reference list, nothing to choose; the
    // calculation reports the missing limits.
    ScegliProcedura(5);
    EXPECT_EQ(pagina->cboRiferimentoVerificaEPi->count(), 0);
    EXPECT_EQ(ApplyMessaggio(), QString());
}

TEST_F(Generale, ApplyEsaminaICampiNellOrdineEUnSoloMessaggio)
{
    // Shows that the fixture's values pass, so the messages below come from the edits.
    EXPECT_EQ(ApplyMessaggio(), QString());
    // Blank description and a bad volume: one message, for the description,
    // which is left empty and takes the focus.
    pagina->txtDescrizioneProgetto->setText(QStringLiteral("   "));
    // On its own this would give message 2 for the volume. That it is not reported shows that
    // Apply stops at the first bad field.
    pagina->txtVolumeLordo->setText(QStringLiteral("0"));
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtDescrizioneProgetto, 1));
    EXPECT_TRUE(pagina->txtDescrizioneProgetto->text().isEmpty());
    EXPECT_TRUE(pagina->txtDescrizioneProgetto->hasFocus());
    pagina->txtDescrizioneProgetto->setText(QStringLiteral("  Villa  "));
    // The description is valid once trimmed, so the check now gets as far as the volume, still 0.
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtVolumeLordo, 2));
    EXPECT_TRUE(pagina->txtVolumeLordo->hasFocus());
    // The trimmed text is back in the box even though Apply failed on a later field.
    EXPECT_EQ(pagina->txtDescrizioneProgetto->text(), QStringLiteral("Villa"));
}

// One row of the table: a field, the number typed into it and the code of the message expected
// from Apply.
struct CasoNumero
{
    // The widget's object name, since the test finds the box with findChild.
    const char* campo;
    double valore;
    int messaggio; // 0 valid
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoNumero. A failing row then prints as txtFem=1.5 instead of raw bytes.
void PrintTo(const CasoNumero& c, std::ostream* os)
{
    *os << c.campo << "=" << c.valore;
}

// Generale already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GeneraleNumeri : public Generale, public ::testing::WithParamInterface<CasoNumero>
{
};

TEST_P(GeneraleNumeri, LimitiDeiCampiNumerici)
{
    const CasoNumero& caso = GetParam();
    const QString nome = QString::fromLatin1(caso.campo);
    // The height is checked only for the non-residential entry. Without this the rows 30.01 and 0
    // would pass with no message.
    if (nome == QLatin1String("txtAltezzaLocale"))
        pagina->cboClassificazioneEdificio->setCurrentIndex(1);
    auto* campo = pagina->findChild<CasellaNumerica*>(nome);
    // Must stop here: the pointer is used on the next line, and a misspelt name in the table gives
    // null.
    ASSERT_NE(campo, nullptr);
    campo->setText(mGlobal::TestoNumeroLocale(caso.valore));
    // Code 0 expects no message at all. For example 30.01 in txtAltezzaLocale expects the text of
    // message 2 for that box, while 30 expects an empty string.
    EXPECT_EQ(ApplyMessaggio(), caso.messaggio ? StandardDi(*pagina, campo, caso.messaggio) : QString()) << caso.campo << " " << caso.valore;
}

// Several rows sit in pairs on either side of a limit: height 30 and 30.01, fp,el 1 and 1.0001,
// volume 9999999 and 10000000. A typed 0 counts as missing (1) for the height and fp,el, but as
// out of range (2) for the volume and the useful area.
INSTANTIATE_TEST_SUITE_P(Tabella, GeneraleNumeri,
                         ::testing::Values(CasoNumero{"txtAltezzaLocale", 30, 0},
                                           CasoNumero{"txtAltezzaLocale", 30.01, 2},
                                           CasoNumero{"txtAltezzaLocale", 0, 1},
                                           CasoNumero{"txtFpel", 1, 0}, CasoNumero{"txtFpel", 1.0001, 2},
                                           CasoNumero{"txtFpel", 0, 1}, CasoNumero{"txtFem", 0.47, 0},
                                           CasoNumero{"txtFem", 1.5, 2},
                                           CasoNumero{"txtVolumeLordo", 9999999, 0},
                                           CasoNumero{"txtVolumeLordo", 10000000, 2},
                                           CasoNumero{"txtVolumeLordo", 0, 2},
                                           CasoNumero{"txtSuperficie", 0.01, 0},
                                           CasoNumero{"txtSuperficieUtile", 0, 2}));

// An empty volume or area is a missing value ("dato obbligatorio"), a 0
// typed one out of range.
TEST_F(Generale, CasellaVuotaDatoObbligatorio)
{
    for (CasellaNumerica* campo : {pagina->txtVolumeLordo, pagina->txtSuperficie, pagina->txtSuperficieUtile}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        // Kept so the field can be made valid again at the end of the round. A volume left at 0
        // would be reported first and hide the messages of the two areas.
        const QString prima = campo->text();
        campo->clear();
        EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, campo, 1));
        campo->setText(QStringLiteral("0"));
        EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, campo, 2));
        campo->setText(prima);
    }
}

TEST_F(Generale, AltezzaSoloPerEdificiNonResidenzialiFuoriDallaProcedura3)
{
    // Residential: the height is hidden and never validated.
    EXPECT_FALSE(pagina->txtAltezzaLocale->isVisible());
    EXPECT_EQ(ApplyMessaggio(), QString());
    pagina->cboClassificazioneEdificio->setCurrentIndex(1);
    EXPECT_TRUE(pagina->txtAltezzaLocale->isVisible());
    pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
    EXPECT_EQ(ApplyMessaggio(), QString());
    // A successful Apply rewrites the box in its own format, so a typed 3 comes back with two
    // decimals.
    EXPECT_EQ(pagina->txtAltezzaLocale->text(), Locale(3, "0.00"));
    // Switching to procedure 3 leaves the field as it was, but Apply no
    // longer checks it.
    pagina->txtAltezzaLocale->setText(QStringLiteral("99"));
    ScegliProcedura(3);
    EXPECT_TRUE(pagina->txtAltezzaLocale->isVisible());
    // Entry 0 is the use without a limit, so no multiplier is asked for. The height 99, over the
    // limit of 30, is then the only value that could be refused.
    pagina->cboDestinazioneUsoEPacs->setCurrentIndex(0);
    EXPECT_EQ(ApplyMessaggio(), QString());
    // Choosing the classification again applies the rule: hidden and emptied.
    pagina->cboClassificazioneEdificio->setCurrentIndex(0);
    // Passing through entry 0 makes this a real change; a Qt combo box signals nothing when it is
    // set to the index it already has.
    pagina->cboClassificazioneEdificio->setCurrentIndex(1);
    EXPECT_FALSE(pagina->txtAltezzaLocale->isVisible());
    EXPECT_TRUE(pagina->txtAltezzaLocale->text().isEmpty());
}

TEST_F(Generale, GruppoAggiuntivoEMoltiplicatoreEPacs)
{
    ScegliProcedura(3);
    EXPECT_TRUE(pagina->gbDatiAggiuntiviProcedura->isVisible());
    // Residential: only the historic-centre box; the EPacs fields are not checked.
    EXPECT_TRUE(pagina->chkCentroStorico->isVisible());
    EXPECT_FALSE(pagina->cboDestinazioneUsoEPacs->isVisible());
    EXPECT_EQ(ApplyMessaggio(), QString());
    // Non-residential: they show and are checked.
    pagina->cboClassificazioneEdificio->setCurrentIndex(1);
    EXPECT_TRUE(pagina->cboDestinazioneUsoEPacs->isVisible());
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->cboDestinazioneUsoEPacs, 1)); // no use chosen
    // Positions in the list of uses, which are also the combo's indexes. The asserts below tie
    // each one to its text, so a reordered list stops the test here instead of checking the wrong
    // use.
    const int scuole = 12, negozi = 16, uffici = 15;
    ASSERT_EQ(mEmiliaRomagna::DestinazioniUsoEPacs().at(scuole), QStringLiteral("Scuole (E.7)"));
    ASSERT_EQ(mEmiliaRomagna::DestinazioniUsoEPacs().at(negozi), QStringLiteral("Negozi"));
    ASSERT_EQ(mEmiliaRomagna::DestinazioniUsoEPacs().at(uffici), QStringLiteral("Uffici (E.2)"));
    ASSERT_EQ(mEmiliaRomagna::DestinazioniUsoEPacs().size(), 19);
    // The same 0 stays in the box for the next three uses: accepted for schools and shops, refused
    // for offices.
    pagina->txtMoltiplicatoreEPacs->setText(QStringLiteral("0"));
    for (int uso : {scuole, negozi}) {
        pagina->cboDestinazioneUsoEPacs->setCurrentIndex(uso);
        EXPECT_EQ(ApplyMessaggio(), QString()) << uso;
    }
    pagina->cboDestinazioneUsoEPacs->setCurrentIndex(uffici);
    // Code 2, not 1, also shows that changing the use did not empty the box.
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtMoltiplicatoreEPacs, 2));
    pagina->txtMoltiplicatoreEPacs->setText(QStringLiteral("12"));
    EXPECT_EQ(ApplyMessaggio(), QString());
    // "No limit" disables the multiplier, and the next Apply empties it.
    pagina->cboDestinazioneUsoEPacs->setCurrentIndex(0);
    EXPECT_FALSE(pagina->txtMoltiplicatoreEPacs->isEnabled());
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_TRUE(pagina->txtMoltiplicatoreEPacs->text().isEmpty());
}

// The EPacs units of a use, as typed: refused with the check's message, or
// stored and written as typed (an emptied box as nothing, never as 0), and
// shown the same when the section is read again.
TEST_F(Generale, MoltiplicatoreEPacsSvuotatoMaiComeZero)
{
    const int scuole = 12, negozi = 16, uffici = 15, nessunLimite = 0;
    // One row: a use, the text typed as its multiplier, and either the refusal or the content
    // written to the file.
    struct Caso
    {
        int uso;
        const char* testo;
        int rifiuto;        // the standard message's code, 0 none
        const char* nelFile; // what the section writes
    };
    // An empty box is a missing value for every use with a limit; 0 a value
    // only where the limit may have no units.
    const Caso casi[] = {
        {scuole, "", 1, nullptr},    {scuole, "0", 0, "0"},    {scuole, "2,5", 0, "2.5"},
        {negozi, "", 1, nullptr},    {negozi, "0", 0, "0"},    {uffici, "", 1, nullptr},
        {uffici, "0", 2, nullptr},   {uffici, "12", 0, "12"},  {nessunLimite, "", 0, ""},
        {nessunLimite, "3", 0, ""},
    };
    ScegliProcedura(3);
    pagina->cboClassificazioneEdificio->setCurrentIndex(1);
    for (const Caso& k : casi) {
        // The table is written with a comma, which is replaced by the separator in use, so "2,5"
        // is typed as the user would type it.
        const QString testo = QString::fromUtf8(k.testo).replace(u',', SimboliLocale::Correnti().decimale);
        SCOPED_TRACE(std::to_string(k.uso) + " \"" + testo.toStdString() + "\"");
        pagina->cboDestinazioneUsoEPacs->setCurrentIndex(k.uso);
        // setText works on a disabled box too. That is how the last row gets a 3 in under the use
        // without a limit, and Apply has to drop it.
        pagina->txtMoltiplicatoreEPacs->setText(testo);
        const QString messaggio = ApplyMessaggio();
        if (k.rifiuto) {
            EXPECT_EQ(messaggio, StandardDi(*pagina, pagina->txtMoltiplicatoreEPacs, k.rifiuto));
            // A refused row has no content to compare, and its nelFile is null, so it must not
            // reach the checks below.
            continue;
        }
        ASSERT_EQ(messaggio, QString());
        // A new document for each row, so the section read back cannot be one written by an
        // earlier row.
        const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        ModuloA::ScriviEdificio(progetto, stato);
        const XmlNode er = progetto.GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(QStringLiteral("Emilia_Romagna"));
        // The file uses a point whatever the box shows: "2,5" is written as 2.5.
        EXPECT_EQ(er.GetChildContent(QStringLiteral("Unita_Misura")), QString::fromLatin1(k.nelFile));
        PaginaGenerale letto;
        ASSERT_TRUE(ModuloA::LeggiEdificio(progetto, letto));
        EXPECT_EQ(letto.MoltiplicatoreEPacs, stato.MoltiplicatoreEPacs);
        PaginaGenerale altroStato;
        frmGeneral altra(*c, altroStato);
        // The page keeps working on altroStato itself, so the state read from the file is assigned
        // into that object and LeggiStato then brings it to the controls.
        altroStato = letto;
        altra.LeggiStato();
        // Without a limit the box stays empty, even in the row where 3 was typed.
        EXPECT_EQ(altra.txtMoltiplicatoreEPacs->text(), k.uso == nessunLimite ? QString() : testo);
    }
}

TEST_F(Generale, OrigineAutomaticaSvuotaEDisabilitaLaSuperficie)
{
    pagina->txtSuperficie->setText(QStringLiteral("0"));
    // With the manual origin a 0 is refused, which shows that it is the change of origin below
    // that lifts the check.
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtSuperficie, 2));
    pagina->cboOrigineSuperficie->setCurrentIndex(1);
    EXPECT_FALSE(pagina->txtSuperficie->isEnabled());
    EXPECT_TRUE(pagina->txtSuperficie->text().isEmpty());
    // The area box is now empty, which would be message 1 with the manual origin; with the
    // automatic one it is not required.
    EXPECT_EQ(ApplyMessaggio(), QString());
    pagina->cboOrigineSuperficieUtile->setCurrentIndex(1);
    EXPECT_FALSE(pagina->txtSuperficieUtile->isEnabled());
    EXPECT_TRUE(pagina->txtSuperficieUtile->text().isEmpty());
}

TEST_F(Generale, FattoreCO2DecisoDallaProceduraNonDallaPosizione)
{
    // In the fixture Piemonte (code 4) is the third entry and "Prova" (code 5)
    // the fourth: the factor follows the procedure.
    ScegliProcedura(4);
    // Guards the premise of the test: code 4 sits at index 2, so a factor chosen by position would
    // be told apart from one chosen by code.
    ASSERT_EQ(pagina->cboProcedura->currentIndex(), 2);
    pagina->btnfem_Click();
    EXPECT_EQ(pagina->txtFem->text(), Locale(0.47, "0.0000"));
    ScegliProcedura(5);
    ASSERT_EQ(pagina->cboProcedura->currentIndex(), 3);
    pagina->btnfem_Click();
    EXPECT_EQ(pagina->txtFem->text(), Locale(0.4332, "0.0000"));
    // A reset looks at the procedure chosen before it; fp,el is always 0.187.
    ScegliProcedura(4);
    // Table value 1 sets 0.2108, so the return to 0.187 after the reset is a visible change.
    pagina->Prospetto_OnClick(1);
    EXPECT_EQ(pagina->txtFpel->text(), Locale(0.2108, "0.0000"));
    // The factor is taken before the selection returns to the first procedure. This reset still
    // sees code 4 and gives 0.47; the second one sees code 1 and gives 0.4332.
    pagina->ResetForm();
    EXPECT_EQ(pagina->txtFem->text(), Locale(0.47, "0.0000"));
    EXPECT_EQ(pagina->txtFpel->text(), Locale(0.187, "0.0000"));
    EXPECT_EQ(pagina->CodiceProcedura(), 1);
    pagina->ResetForm();
    EXPECT_EQ(pagina->txtFem->text(), Locale(0.4332, "0.0000"));
    // Other table values are ignored.
    pagina->Prospetto_OnClick(3);
    // The box still holds the 0.187 left by the reset, so an ignored value changes nothing.
    EXPECT_EQ(pagina->txtFpel->text(), Locale(0.187, "0.0000"));
}

TEST_F(Generale, SalvaApplicaLaProceduraDopoLaConferma)
{
    ScegliProcedura(4);
    // The answer the test dialog will give to the confirmation; Domande counts how often it was
    // asked.
    c.dialoghi.Si = false;
    EXPECT_FALSE(pagina->btnSalva_Click());
    EXPECT_EQ(c.dialoghi.Domande, 1);
    // After a refusal the context keeps the old procedure. It holds the code as text, while the
    // page returns a number.
    EXPECT_EQ((*c).CodiceProcedura, QStringLiteral("1"));
    // The page shows the procedure in force again: chosen anew, then confirmed.
    EXPECT_EQ(pagina->CodiceProcedura(), 1);
    ScegliProcedura(4);
    c.dialoghi.Si = true;
    EXPECT_TRUE(pagina->btnSalva_Click());
    EXPECT_EQ((*c).CodiceProcedura, QStringLiteral("4"));
    // The procedure for the U limits is a separate code: with 4 in force it is 1.
    EXPECT_EQ((*c).ProceduraLimitiU, QStringLiteral("1"));
    // An invalid field stores and applies nothing.
    pagina->txtVolumeLordo->clear();
    ScegliProcedura(1);
    // The dialog would still answer yes, so only the empty volume can stop this save.
    EXPECT_FALSE(pagina->btnSalva_Click());
    EXPECT_EQ((*c).CodiceProcedura, QStringLiteral("4"));
}

TEST_F(Generale, StatoAndataERitornoPerLaSezioneEdificio)
{
    ScegliProcedura(3);
    pagina->cboClassificazioneEdificio->setCurrentIndex(1);
    pagina->cboDestinazioneUsoEPacs->setCurrentIndex(15);
    pagina->txtMoltiplicatoreEPacs->setText(QStringLiteral("25"));
    pagina->chkCentroStorico->setChecked(true);
    pagina->cboAmbitoIntervento->SelezionaItemData(10);
    // Apply must also accept the emptied useful area, and the origin has to survive the round trip
    // for the box to be disabled on the second page.
    pagina->cboOrigineSuperficieUtile->setCurrentIndex(1);
    pagina->txtVolumeLordo->setText(Locale(512.5, "0.0"));
    pagina->ChkACEIll->setChecked(true);
    // From here on the test relies on stato, which Apply fills from the controls.
    ASSERT_TRUE(pagina->Apply());
    EXPECT_EQ(stato.CodiceProcedura, 3);
    EXPECT_EQ(stato.AmbitoIntervento, 10);
    EXPECT_DOUBLE_EQ(stato.VolumeLordo, 512.5);

    // The state goes through the XML section and back into a separate object, so a field lost in
    // writing or reading shows up on the second page.
    const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ModuloA::ScriviEdificio(progetto, stato);
    PaginaGenerale letto;
    ASSERT_TRUE(ModuloA::LeggiEdificio(progetto, letto));

    PaginaGenerale altroStato;
    frmGeneral altra(*c, altroStato);
    altroStato = letto;
    altra.LeggiStato();
    EXPECT_EQ(altra.txtDescrizioneProgetto->text(), QStringLiteral("Villa"));
    EXPECT_EQ(altra.CodiceProcedura(), 3);
    EXPECT_EQ(altra.cboRiferimentoVerificaEPi->TestoCorrente(), pagina->cboRiferimentoVerificaEPi->TestoCorrente());
    EXPECT_EQ(altra.cboDestinazioneUsoEPacs->currentIndex(), 15);
    EXPECT_EQ(altra.txtMoltiplicatoreEPacs->text(), QStringLiteral("25"));
    EXPECT_TRUE(altra.chkCentroStorico->isChecked());
    EXPECT_EQ(altra.cboAmbitoIntervento->ItemDataCorrente(), 10);
    EXPECT_EQ(altra.cboOrigineSuperficieUtile->currentIndex(), 1);
    EXPECT_FALSE(altra.txtSuperficieUtile->isEnabled());
    EXPECT_EQ(altra.txtVolumeLordo->text(), pagina->txtVolumeLordo->text());
    EXPECT_TRUE(altra.ChkACEIll->isChecked());
    // Writes the second page back without any edit. The comparison with the first state then
    // covers more than the controls checked above, as far as the equality of PaginaGenerale
    // compares them.
    altra.ScriviStato();
    EXPECT_EQ(altroStato, stato);
}

TEST_F(Generale, RipristinaMostraIlDocumentoDelProgetto)
{
    pagina->txtDescrizioneProgetto->setText(QStringLiteral("Salvata"));
    ASSERT_TRUE(pagina->Apply());
    // Apply has filled only stato; the section is written into the project's document here because
    // that is what the restore shows.
    ModuloA::ScriviEdificio((*c).DocProgetto, stato);
    pagina->txtDescrizioneProgetto->setText(QStringLiteral("Modificata"));
    // Neither edit goes through Apply, so the restore has to replace them: 77 must give way to the
    // 500 of the document.
    pagina->txtVolumeLordo->setText(QStringLiteral("77"));
    pagina->btnRipristina_Click();
    EXPECT_EQ(pagina->txtDescrizioneProgetto->text(), QStringLiteral("Salvata"));
    EXPECT_EQ(pagina->txtVolumeLordo->text(), QStringLiteral("500"));
    EXPECT_TRUE(pagina->txtDescrizioneProgetto->hasFocus());
}
