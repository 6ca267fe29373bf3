// The certificate and Law 10/91 pages in the program: the gallery of the
// "Elaborati" tab lists the building and the zones with their marks, a click
// shows the subject on the certificate page; what the user typed and
// confirmed comes back after Save As and a new open, and edits not yet
// confirmed are not lost by a project save.

#include "aiuti_shell.h"
#include "shell/ui/dialogo_attivita.h"
#include "aiuti_pagine.h"

#include "document/galleria_attestati.h"
#include "document/zone.h"
#include "input/ui/attestati/frm_attestati.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/attestati/frm_piemonte.h"
#include "input/ui/relazione/frm_lex10_emilia.h"
#include "app/procedura.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/relazione/frm_lex10_generale.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"

#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Decodes the literal as UTF-8, so accented text such as "Città di Torino" reaches the widgets
// intact whatever the locale's 8-bit encoding is.
QString S(const char* t) { return QString::fromUtf8(t); }
// The multiplication sign U+00D7, the caption the gallery test expects beside a marked subject; an
// unmarked one has an empty caption there.
const QString X = QString(QChar(0x00D7));

class ElaboratiProgramma : public shell_test::AmbienteShell
{
protected:
    // Looks the page up by name in the current window and casts it. A wrong name or class gives
    // null, so callers assert the result before using it. The pointer belongs to that window:
    // after Riavvia() it must be fetched again.
    template <typename T>
    T* Pagina(const char* nome)
    {
        return qobject_cast<T*>(F().Form(QString::fromLatin1(nome)));
    }
    // Flattens the gallery into its captions, two per subject: first the mark, then the name. With
    // the building and two zones the list has six entries, the names at 1-based positions 2, 4 and
    // 6, which are also the arguments command 604 takes below to choose a subject.
    QStringList Galleria()
    {
        QStringList l;
        for (const ElementoGalleria& e : F().Ribbon().ElementiGalleria())
            l << e.didascalia;
        return l;
    }
};

} // namespace

// One long scenario in which each stage feeds the next: mark a zone, fill the certificates of two
// subjects, fill the Law 10 page, save, restart, reopen and compare. The texts typed for the
// building and the zone differ on purpose, so data stored under the wrong subject shows up as a
// mismatch.
TEST_F(ElaboratiProgramma, GalleriaCompilaSalvaRiapri)
{
    frmMain& f = Avvia();
    shell_test::CompilaGeneraleEClima(f, S("Palazzina uffici"));
    // A fatal assertion inside a helper returns from the helper alone, so the test has to stop
    // itself here or it would go on with a half-filled project.
    if (HasFatalFailure())
        return;
    auto* zona = Pagina<frmZoneGenerale>("frmZoneGenerale");
    auto* attestati = Pagina<frmAttestati>("frmAttestati");
    auto* lex10 = Pagina<frmLex10Generale>("frmLex10Generale");
    ASSERT_TRUE(zona && attestati && lex10);

    // A second zone, not marked; the first marked on the zone page (not yet
    // stored): the tab's activation shows both marks at once.
    mZone::AggiungiZona(f.ProgettoAperto());
    // Brings the first zone to the zone page, so the check box set next marks that zone and not
    // the one just added.
    f.EseguiComando(149, S("Nuova zona"));
    zona->FrameClassificazione->setChecked(true);
    f.Ribbon().SelezionaScheda(4);
    // The added zone's name is made by the program, so it is read back from the project; the
    // assertion below keeps an empty name from passing as a valid caption.
    const QString seconda = f.ProgettoAperto().ListaZone.value(1);
    ASSERT_FALSE(seconda.isEmpty());
    // Read in pairs: building marked, first zone marked, second zone with an empty mark. The
    // zone's mark is here although nothing on the zone page was confirmed.
    EXPECT_EQ(Galleria(), (QStringList{X, S("Edificio"), X, S("Nuova zona"), S(""), seconda}));
    EXPECT_EQ(f.ProgettoAperto().ImpiantoElaborati.AttestatoCorrente, S("Edificio"));
    EXPECT_TRUE(attestati->TAbAttestati->isEnabled());

    // The building, then the marked zone through the gallery.
    attestati->TxtIndirizzo->setText(S("Via Roma 1"));
    // The ampersand is a reserved character in XML, so this text also checks escaping on the way
    // to the file and back.
    attestati->txtIntervento[0]->setText(S("Cappotto & serramenti"));
    attestati->crnPulsanti()->btnSalva->click();
    f.EseguiComando(604, 4);
    EXPECT_EQ(f.ProgettoAperto().ImpiantoElaborati.AttestatoCorrente, S("Nuova zona"));
    EXPECT_TRUE(attestati->TAbAttestati->isEnabled());
    // The zone has no certificate data yet: an address here would be the building's, left over
    // from the previous subject.
    EXPECT_TRUE(attestati->TxtIndirizzo->text().isEmpty());
    attestati->TxtIndirizzo->setText(S("Via Roma 1, piano 2"));
    attestati->crnPulsanti()->btnSalva->click();
    // The unmarked zone: disabled, nothing of the others shown.
    f.EseguiComando(604, 6);
    EXPECT_FALSE(attestati->TAbAttestati->isEnabled());
    // Choosing a disabled subject still leaves the first page of tab 4, the certificates,
    // selected.
    EXPECT_EQ(f.Area().PaginaSelezionata(4), 0);
    // Storing the zone's certificate must neither replace the building's element nor come before
    // it: the building keeps its "Impianto" tag and stays the first child.
    EXPECT_EQ(mAttestati::ElementoSoggetto(C().DocAttestati, S("Edificio")).GetTag(), S("Impianto"));
    EXPECT_EQ(C().DocAttestati.FirstChild().GetTag(), S("Impianto"));

    // The Law 10 page: confirmed data, then one more edit left pending.
    lex10->txtProgettoPer->setText(S("Ristrutturazione"));
    // findText gives -1 for an unknown entry, which would clear the combo; the comparison after
    // reopening would then fail.
    lex10->cboCategoria->setCurrentIndex(lex10->cboCategoria->findText(S("E.2")));
    lex10->chkPiante->setChecked(true);
    lex10->txtTempEst->setText(S("-8"));
    lex10->crnPulsanti()->btnSalva->click();
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    lex10->txtCommittente->setText(S("Comune di Bologna"));
    // QLineEdit::setText does not emit textEdited, which Qt reserves for the user's typing, so the
    // signal is sent by hand to make this count as an edit.
    emit lex10->txtCommittente->textEdited(lex10->txtCommittente->text());

    // The path the file dialog will answer with, set before the command that asks for it. It has
    // no extension: "Uffici" must end up on disk as "Uffici.xml".
    FileScelto = Documenti() + S("/Uffici");
    f.EseguiComando(50004);
    const QString percorso = Documenti() + S("/Uffici.xml");
    ASSERT_TRUE(QFileInfo::exists(percorso));

    frmMain& g = Riavvia();
    g.EseguiComando(35003, percorso);
    // The earlier pointers refer to the pages of the window before the restart, so both are
    // fetched anew from the current one.
    attestati = Pagina<frmAttestati>("frmAttestati");
    lex10 = Pagina<frmLex10Generale>("frmLex10Generale");
    ASSERT_TRUE(attestati && lex10);
    EXPECT_EQ(lex10->txtProgettoPer->text(), S("Ristrutturazione"));
    EXPECT_EQ(lex10->cboCategoria->currentText(), S("E.2"));
    EXPECT_TRUE(lex10->chkPiante->isChecked());
    EXPECT_EQ(lex10->txtTempEst->text(), S("-8"));
    EXPECT_EQ(lex10->txtCommittente->text(), S("Comune di Bologna")) << "the pending edit was saved";

    g.Ribbon().SelezionaScheda(4);
    // Tab 4 opens on the building after a reopen, so its address is expected before any gallery
    // choice.
    EXPECT_EQ(attestati->TxtIndirizzo->text(), S("Via Roma 1"));
    EXPECT_EQ(attestati->txtIntervento[0]->text(), S("Cappotto & serramenti"));
    g.EseguiComando(604, 4);
    EXPECT_EQ(attestati->TxtIndirizzo->text(), S("Via Roma 1, piano 2"));
}

// Edits of a certificate not yet saved when the gallery shows another
// subject: the user is asked; "Sì" stores them under their own subject, "No"
// drops them.
TEST_F(ElaboratiProgramma, CambioSoggettoChiedeDiSalvare)
{
    frmMain& f = Avvia();
    shell_test::CompilaGeneraleEClima(f, S("Palazzina uffici"));
    if (HasFatalFailure())
        return;
    auto* zona = Pagina<frmZoneGenerale>("frmZoneGenerale");
    auto* attestati = Pagina<frmAttestati>("frmAttestati");
    ASSERT_TRUE(zona && attestati);
    mZone::AggiungiZona(f.ProgettoAperto());
    f.EseguiComando(149, S("Nuova zona"));
    zona->FrameClassificazione->setChecked(true);
    f.Ribbon().SelezionaScheda(4);
    ASSERT_EQ(f.ProgettoAperto().ImpiantoElaborati.AttestatoCorrente, S("Edificio"));

    attestati->TxtIndirizzo->setText(S("Via Roma 1"));
    emit attestati->TxtIndirizzo->textEdited(attestati->TxtIndirizzo->text());
    // Without a pending edit the change of subject would have nothing to ask about, so this is
    // checked before the question is provoked.
    ASSERT_TRUE(attestati->Modificata());
    // Emptied so that the count below covers this change of subject alone. The answer is queued
    // before the command because the question comes up while the command runs.
    Domande.clear();
    Risposte.push_back(DialogoAttivita::IdSi);
    f.EseguiComando(604, 4);
    ASSERT_EQ(Domande.size(), 1u);
    // The question must name the subject being left, whose edits are at stake, not the zone just
    // chosen.
    EXPECT_TRUE(Domande[0].markup.contains(S("Edificio")));
    EXPECT_EQ(f.ProgettoAperto().ImpiantoElaborati.AttestatoCorrente, S("Nuova zona"));
    EXPECT_TRUE(attestati->TxtIndirizzo->text().isEmpty());

    attestati->TxtIndirizzo->setText(S("Via Roma 1, piano 2"));
    emit attestati->TxtIndirizzo->textEdited(attestati->TxtIndirizzo->text());
    Risposte.push_back(DialogoAttivita::IdNo);
    f.EseguiComando(604, 2);
    // Going back to the building proves two things: "Sì" stored the address under the building,
    // and the zone's rejected text did not overwrite it.
    EXPECT_EQ(attestati->TxtIndirizzo->text(), S("Via Roma 1")) << "the building's address was saved";
    f.EseguiComando(604, 4);
    EXPECT_TRUE(attestati->TxtIndirizzo->text().isEmpty()) << "the zone's edit was dropped";
}

// Pictures of the four pages filled for a real building. Runs only when
// BRX_SCHERMATE names a folder, under a real display server:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" \
//     test_shell --gtest_filter='ElaboratiProgramma.Schermate'
TEST_F(ElaboratiProgramma, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    shell_test::CompilaGeneraleEClima(f, S("Scuola media Carducci"));
    if (HasFatalFailure())
        return;
    // Lets pending events and repaints finish before grabbing the whole window, otherwise the
    // picture could show a half-updated page. The image format follows from the file name's
    // extension.
    const auto foto = [&](const char* nome) {
        QApplication::processEvents();
        QTest::qWait(200);
        f.grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(nome));
    };
    f.Ribbon().SelezionaScheda(4);
    auto* attestati = Pagina<frmAttestati>("frmAttestati");
    ASSERT_TRUE(attestati);
    attestati->chkNuovaCostruzione->setChecked(true);
    attestati->txtRiferimentiCat->setText(S("Foglio 12, particella 345, sub. 2"));
    attestati->TxtIndirizzo->setText(S("Via Carducci 14, Torino"));
    attestati->txtTipologiaEdilizia->setText(S("Edificio isolato su tre piani"));
    attestati->txtTipologiaCostrutt->setText(S("Telaio in c.a., tamponamenti in laterizio"));
    attestati->txtAnno->setText(S("1972"));
    attestati->txtNumAppartamenti->setText(S("0"));
    attestati->txtDestUso->setText(S("E.7 Scuola"));
    attestati->Casella(S("txtTipologiaRisc"))->setText(S("Caldaia a condensazione"));
    attestati->Casella(S("txtCombRisc"))->setText(S("Metano"));
    attestati->Casella(S("txtAnnoInstRisc"))->setText(S("2015"));
    attestati->Casella(S("txtPotNomRisc"))->setText(S("320"));
    attestati->crnPulsanti()->btnSalva->click();
    // The pair is tab and page within it: {4, 0} is the certificates page, {4, 1} the Law 10 page.
    f.Area().Mostra({4, 0});
    foto("attestati_nazionale.png");
    attestati->btnCopia_Click();
    foto("attestati_copia_da.png");
    // Closes the panel opened for the previous picture, so that it is not still open when the page
    // is used again.
    attestati->NascondiCopiaDa();

    auto* lex10 = Pagina<frmLex10Generale>("frmLex10Generale");
    ASSERT_TRUE(lex10);
    lex10->txtProgettoPer->setText(S("Riqualificazione energetica della scuola media"));
    lex10->txtSitoIn->setText(S("Torino, via Carducci 14"));
    lex10->txtPermesso->setText(S("PdC 2024/118"));
    lex10->DTP->setText(S("12/03/2024"));
    lex10->cboCategoria->setCurrentIndex(12);
    lex10->txtNumUnita->setText(S("1"));
    lex10->txtCommittente->setText(S("Città di Torino"));
    lex10->txtProgettista->setText(S("Ing. Anna Bianchi"));
    lex10->txtDirettore->setText(S("Arch. Marco Rossi"));
    lex10->chkPiante->setChecked(true);
    lex10->txtTempEst->setText(S("-8"));
    lex10->txtTempInt->setText(S("20"));
    lex10->txtUmidita->setText(S("50"));
    f.Area().Mostra({4, 1});
    foto("lex10_generale.png");

    // The Emilia-Romagna pages, hosted as the procedure hosts them.
    C().CodiceProcedura = S("3");
    // Position 0 takes the certificates page and position 1 the Law 10 page. The pages are looked
    // up after this, once they are hosted.
    f.OspitaFormElaborato(0, FormElaborato::EmiliaRomagna);
    f.OspitaFormElaborato(1, FormElaborato::Lex10Emilia);
    auto* emilia = Pagina<frmEmiliaRomagna>("frmEmiliaRomagna");
    auto* lex10Emilia = Pagina<frmLex10Emilia>("frmLex10Emilia");
    ASSERT_TRUE(emilia && lex10Emilia);
    // Called directly in place of a gallery click, to give the page a subject before its fields
    // are filled.
    emilia->GalleryClickAttestati(S("Edificio"), true);
    emilia->Casella(S("TxtIndirizzo"))->setText(S("Via Emilia 120, Bologna"));
    emilia->Casella(S("txtPianoInterno"))->setText(S("PT-1"));
    emilia->Casella(S("txtFoglioParticellaSub"))->setText(S("45-210-3"));
    emilia->Casella(S("txtProprieta"))->setText(S("Comune di Bologna"));
    emilia->Casella(S("txtDestUso"))->setText(S("Scuola primaria"));
    emilia->Casella(S("txtOrigineDatiPrj"))->setText(S("Progetto esecutivo"));
    emilia->gridRaccomandazioni->item(0, 0)->setText(S("Isolamento a cappotto delle pareti"));
    emilia->gridRaccomandazioni->item(0, 1)->setText(S("9"));
    emilia->gridRaccomandazioni->item(0, 2)->setText(S("38"));
    emilia->gridRaccomandazioni->item(0, 3)->setText(S("4200"));
    emilia->gridRaccomandazioni->item(1, 0)->setText(S("Sostituzione dei serramenti"));
    emilia->gridRaccomandazioni->item(1, 1)->setText(S("14"));
    f.Area().Mostra({4, 0});
    foto("attestato_emilia.png");

    lex10Emilia->ImpostaTestoCampo(S("txt1ProgettoPer"), S("Ampliamento della scuola primaria"));
    lex10Emilia->ImpostaTestoCampo(S("txt1Permesso"), S("PdC 77/2024"));
    lex10Emilia->ImpostaTestoCampo(S("txt1Data"), S("05/02/2024"));
    lex10Emilia->ImpostaTestoCampo(S("txt1Num"), S("1"));
    lex10Emilia->ImpostaTestoCampo(S("txt1Committente"), S("Comune di Bologna"));
    lex10Emilia->ImpostaTestoCampo(S("txt1Progettista"), S("Ing. Luca Verdi"));
    lex10Emilia->ImpostaTestoCampo(S("txt1Direttore"), S("Ing. Luca Verdi"));
    lex10Emilia->chk2Piante->setChecked(true);
    lex10Emilia->ImpostaTestoCampo(S("txt3TempMin"), S("-5"));
    lex10Emilia->ImpostaTestoCampo(S("txt3TempMax"), S("33"));
    lex10Emilia->ImpostaTestoCampo(S("txt3UmRel"), S("50"));
    lex10Emilia->ImpostaTestoCampo(S("txt4TempIntInv"), S("20"));
    f.Area().Mostra({4, 1});
    foto("lex10_emilia.png");
    if (auto* area = lex10Emilia->vp()) {
        // Scrolls the long form down to this table, which the grab would otherwise leave out if it
        // lies below the visible part.
        area->ensureWidgetVisible(lex10Emilia->vs5bEta100);
        lex10Emilia->vs5bEta100->item(0, 1)->setText(S("95,2"));
        lex10Emilia->vs5bEta100->item(4, 1)->setText(S("95,2"));
        foto("lex10_emilia_sezione5.png");
    }
}

// Under procedure "4" the certificates position hosts the Piemonte page and
// the gallery's clicks reach it, not the national page.
TEST_F(ElaboratiProgramma, PiemonteOspitataERaggiuntaDallaGalleria)
{
    frmMain& f = Avvia();
    C().CodiceProcedura = S("4");
    f.OspitaFormElaborato(0, FormElaborato::Piemonte);
    auto* piemonte = Pagina<frmPiemonte>("frmPiemonte");
    ASSERT_TRUE(piemonte);
    // Sent from the main window, as a gallery click would be, rather than by calling the page: the
    // test is about the signal reaching whichever page is hosted. The name must arrive as the
    // current subject, and the true mark must leave the address field enabled.
    emit f.galleriaAttestatiScelta(S("Edificio"), true);
    EXPECT_EQ(piemonte->AttestatoCorrente(), S("Edificio"));
    EXPECT_TRUE(piemonte->Campo(S("Txt1Indirizzo"))->isEnabled());
}
