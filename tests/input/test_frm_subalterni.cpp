// The sub-units page and the technician and certifier page on a project.
#include "supporto_input.h"

#include "document/file_progetto.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "xml/percorsi_xml.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/zone/frm_dati_progettista.h"
#include "input/ui/zone/frm_subalterni.h"

#include <QFile>
#include <QLineEdit>

using namespace input_test;

namespace {

// Drives two project pages through their widgets and compares three things: the records or XML
// that result, the messages raised, and the project's modified flag. For the sub-units page, a row
// is added blank, filled by a save and refused on clash, dash or blank; tests read the project's
// own list rather than the grid to see what was stored. For the technician page, values pass from
// the boxes to the XML document and back through build, save and load. Pages are connected to the
// project during setup, so that creating or loading a project refreshes them, and messages and the
// flag are reset before each step whose effect is asserted.
const QString kCodiceNonValido =
    QStringLiteral("Carattere non valido. Il campo codice non può contenere il carattere \"-\".");

// Members are destroyed in reverse order of declaration, so the page goes first, then the project
// it was built on, then the context under both. Keep that order when adding members. Each test
// begins with one blank, unsaved row and an empty message list.
class Subalterni : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFileOp::NuovoProgetto(progetto);
        c.contesto->CodiceProcedura = QStringLiteral("2");
        pagina = std::make_unique<frmSubalterni>(progetto);
        // Without this connection the page would not follow a project that is replaced later; the
        // list test creates and loads projects while keeping this same page.
        CollegaSubalterni(progetto, *pagina);
        MostraAttiva(*pagina);
        // The first sub-unit, opened as the user does.
        AggiungiSeVuoto(*pagina);
        // Opening the first row must not leave messages behind, because the tests compare the
        // complete error list with an exact expected one.
        c.messaggi.ClearReportlist();
    }

    // Adds a row and saves it with the two texts; true when stored.
    bool Aggiungi(const QString& codice, const QString& descrizione)
    {
        // The row exists from this click on, before the save is tried. If the save is refused the
        // row stays in the list with an empty code, so a retry must call Salva, not Aggiungi, or a
        // second blank row appears.
        pagina->btnGrid->Clic(PannelloAttivita::Aggiungi);
        return Salva(codice, descrizione);
    }
    bool Salva(const QString& codice, const QString& descrizione)
    {
        // Setting the text from code does not emit the line edit's textEdited signal, so this
        // stands for content, not for typing. Tests about what happens while the user types use
        // key clicks instead.
        pagina->txtCodice->setText(codice);
        pagina->txtDescrizione->setText(descrizione);
        return pagina->PBSalva_Click();
    }
    QStringList Codici() const
    {
        // Built from the stored records in list order. A row that was added but not saved shows up
        // as an empty string, which lets a test see both the row and the refusal.
        QStringList l;
        for (const DatiSubalterno& d : progetto.Subalterni.Elementi)
            l << d.Codice;
        return l;
    }

    ContestoProva c;
    Progetto progetto{*c};
    std::unique_ptr<frmSubalterni> pagina;
};

} // namespace

TEST_F(Subalterni, CodiceUnicoSenzaTrattinoEFissoDopoIlSalvataggio)
{
    // The first row "Aggiungi" made: the code is open.
    EXPECT_TRUE(pagina->txtCodice->isEnabled());
    EXPECT_EQ(pagina->txtCodice->maxLength(), 12);
    EXPECT_EQ(pagina->txtDescrizione->maxLength(), 64);
    // Cleared so that the true value checked after the save can only come from the save itself.
    progetto.ProgettoModificato = false;
    ASSERT_TRUE(Salva(QStringLiteral("AB1"), QStringLiteral("Appartamento")));
    EXPECT_TRUE(progetto.ProgettoModificato);
    EXPECT_EQ(pagina->rptSubalterni->Testo(0, 0), QStringLiteral("AB1"));
    EXPECT_EQ(pagina->rptSubalterni->Testo(0, 1), QStringLiteral("Appartamento"));
    // Saved: the code is fixed; saving it again with its own code is fine.
    EXPECT_FALSE(pagina->txtCodice->isEnabled());
    // The clash check has to leave out the row being saved; otherwise a saved sub-unit could never
    // have its description changed, since its fixed code would always match itself.
    EXPECT_TRUE(Salva(QStringLiteral("AB1"), QStringLiteral("Appartamento al piano terra")));

    // "ab1" clashes with "AB1": message 6, nothing stored.
    EXPECT_FALSE(Aggiungi(QStringLiteral("ab1"), QStringLiteral("Altro")));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{Standard(6)});
    // The second element is the row added by the refused call: still present, its code still
    // empty, with the typed "ab1" left in the box only.
    EXPECT_EQ(Codici(), (QStringList{QStringLiteral("AB1"), QString()}));
    // The code is fixed by a successful save, not by an attempt, so the user can still correct it
    // after a clash.
    EXPECT_TRUE(pagina->txtCodice->isEnabled());

    // Twelve characters go in, the thirteenth is not taken.
    MostraAttiva(*pagina);
    pagina->txtCodice->clear();
    pagina->txtCodice->setFocus();
    // Thirteen letters are sent as key events against a limit of 12, so the final M is dropped and
    // the box ends with L.
    QTest::keyClicks(pagina->txtCodice, QStringLiteral("ABCDEFGHIJKLM"));
    EXPECT_EQ(pagina->txtCodice->text(), QStringLiteral("ABCDEFGHIJKL"));
    pagina->txtDescrizione->setText(QStringLiteral("Negozio"));
    c.messaggi.ClearReportlist();
    ASSERT_TRUE(pagina->PBSalva_Click());
    // Two codes, not three: the save filled the row left over from the clash.
    EXPECT_EQ(Codici(), (QStringList{QStringLiteral("AB1"), QStringLiteral("ABCDEFGHIJKL")}));

    // A dash and blank fields are refused.
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(Aggiungi(QStringLiteral("C-3"), QStringLiteral("Cantina")));
    // Comparing the entire list also proves that the dash raises one message only, with its own
    // text instead of a numbered standard one.
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{kCodiceNonValido});
    c.messaggi.ClearReportlist();
    // Reuses the row left by the refused "C-3". The description of three spaces has to count as
    // empty, and the message names that field.
    EXPECT_FALSE(Salva(QStringLiteral("C3"), QStringLiteral("   ")));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore),
              QList<QString>{StandardDi(*pagina, pagina->txtDescrizione, 1)});
    EXPECT_TRUE(Salva(QStringLiteral("C3"), QStringLiteral("Cantina")));
}

TEST_F(Subalterni, InvioPassaAlCampoSeguenteESegnaLaModifica)
{
    // No save takes place in this test, so the flag seen as true further down must come from the
    // typing and the Return key alone.
    progetto.ProgettoModificato = false;
    pagina->txtCodice->setFocus();
    QTest::keyClicks(pagina->txtCodice, QStringLiteral("D4"));
    QTest::keyClick(pagina->txtCodice, Qt::Key_Return);
    EXPECT_TRUE(pagina->txtDescrizione->hasFocus());
    EXPECT_TRUE(progetto.ProgettoModificato);
    // Leaving the code typed with a dash marks it, with its message, and the
    // focus goes on (only a field the user worked in is checked on leaving).
    pagina->txtDescrizione->setText(QStringLiteral("Deposito"));
    pagina->txtCodice->clear();
    pagina->txtCodice->setFocus();
    QTest::keyClicks(pagina->txtCodice, QStringLiteral("D-4"));
    // The dash does get into the box: the character is judged when the field is left, not at the
    // key press. Without this assertion the later checks could pass for another reason.
    ASSERT_EQ(pagina->txtCodice->text(), QStringLiteral("D-4"));
    c.messaggi.ClearReportlist();
    QTest::keyClick(pagina->txtCodice, Qt::Key_Return);
    // Lets events still queued by the change of focus run before the mark and the message are
    // read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pagina->txtDescrizione->hasFocus());
    EXPECT_TRUE(VerificatoreCampi::NonValido(pagina->txtCodice));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{kCodiceNonValido});
}

TEST_F(Subalterni, EliminazioneProtettaDalleZone)
{
    // This fills the row opened by the setup, so A1 is row 0 and B2, added next, is row 1. The
    // deletions below rely on those positions.
    ASSERT_TRUE(Salva(QStringLiteral("A1"), QStringLiteral("Appartamento")));
    ASSERT_TRUE(Aggiungi(QStringLiteral("B2"), QStringLiteral("Box")));
    // Two zones use B2 (the first in zone order is named), one A1.
    ASSERT_TRUE(mZone::AggiungiZona(progetto));
    ASSERT_TRUE(mZone::AggiungiZona(progetto));
    // Gives a zone its sub-unit in the required order: make the zone current, write the code into
    // the current zone's data, then store it. Writing before the switch would change the zone that
    // was current until then.
    const auto usa = [&](const QString& zona, const QString& codice) {
        mZone::CambiaZona(progetto, zona, false);
        progetto.Zona.ZoneGenerale.Dati.CodiceSubalterno = codice;
        mZone::SalvaZonaCorrente(progetto);
    };
    usa(QStringLiteral("Nuova zona (3)"), QStringLiteral("B2"));
    usa(QStringLiteral("Nuova zona (2)"), QStringLiteral("B2"));
    // Kept last on purpose: it leaves "Nuova zona" as the current zone, and the checks on unsaved
    // page data below change whichever zone is current.
    usa(QStringLiteral("Nuova zona"), QStringLiteral("A1"));
    // Moves the zone one place up, giving the order "Nuova zona", "(3)", "(2)". Both of the last
    // two use B2, so the answer is "(3)" now, where creation order would have given "(2)".
    mZone::SpostaZona(progetto, QStringLiteral("Nuova zona (3)"), -1);
    EXPECT_EQ(pagina->ZonaCheUsa(QStringLiteral("B2")), QStringLiteral("Nuova zona (3)"));
    // The current zone counts as its page holds it, stored or not.
    progetto.Zona.ZoneGenerale.Dati.CodiceSubalterno.clear();
    // The stored copy of this zone still says A1, but only the current data counts for it, and no
    // other zone uses A1, so the result is empty.
    EXPECT_EQ(pagina->ZonaCheUsa(QStringLiteral("A1")), QString());
    progetto.Zona.ZoneGenerale.Dati.CodiceSubalterno = QStringLiteral("A1");

    // The test dialogs now answer yes, so a deletion goes past its confirmation and its outcome
    // depends on the check for use.
    c.dialoghi.Si = true;
    pagina->rptSubalterni->FocalizzaRiga(1);
    progetto.ProgettoModificato = false;
    pagina->btnGrid->Clic(PannelloAttivita::Elimina);
    // Two requests in sequence: the confirmation comes first, and the refusal appears only after
    // the user has agreed.
    ASSERT_EQ(c.dialoghi.Richieste.size(), 2);
    EXPECT_EQ(c.dialoghi.Richieste[0].markup,
              ModuloC::MarkupDialogo(QStringLiteral(
                  "Attenzione! <LineBreak/>Questa operazione elimina il subalterno selezionato: «B2». Continuare?")));
    EXPECT_EQ(c.dialoghi.Richieste[1].markup,
              ModuloC::MarkupDialogo(QStringLiteral("Impossibile eliminare! <LineBreak/>Questo subalterno è "
                                                    "utilizzato nel progetto all'interno della zona Nuova zona (3)!")));
    // The refusal is a plain notice without a cancel choice, since there is nothing left to
    // decide.
    EXPECT_FALSE(c.dialoghi.Richieste[1].conAnnulla);
    EXPECT_EQ(Codici(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    // A deletion that was refused must not make the project look changed.
    EXPECT_FALSE(progetto.ProgettoModificato);

    // A row never saved has no code and is deleted, even though zones
    // without a sub-unit read as an empty code.
    pagina->btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(Codici().size(), 3);
    // Adding a row also makes it the current one, so this click removes the new blank row and
    // leaves B2 alone.
    pagina->btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(Codici(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    EXPECT_TRUE(progetto.ProgettoModificato);

    // A code no zone uses goes.
    usa(QStringLiteral("Nuova zona (3)"), QString());
    usa(QStringLiteral("Nuova zona (2)"), QString());
    // B2 is back at index 1 after the blank row went. Both zones that used it have been cleared
    // just before, so the same click that was refused now succeeds.
    pagina->rptSubalterni->FocalizzaRiga(1);
    pagina->btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(Codici(), QStringList{QStringLiteral("A1")});
}

TEST_F(Subalterni, ElencoComandiESezione)
{
    EXPECT_FALSE(pagina->btnGrid->Visibile(PannelloAttivita::Duplica));
    EXPECT_FALSE(pagina->btnGrid->Visibile(PannelloAttivita::Azzera));
    ASSERT_TRUE(Salva(QStringLiteral("A1"), QStringLiteral("Appartamento")));
    ASSERT_TRUE(Aggiungi(QStringLiteral("B2"), QStringLiteral("Box")));
    progetto.ProgettoModificato = false;
    // Acts on B2, which is current because it was added last. The two records swap places, and the
    // selection follows the moved one, as the code box shows afterwards.
    pagina->btnGrid->Clic(PannelloAttivita::SpostaSu);
    EXPECT_EQ(Codici(), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
    EXPECT_TRUE(progetto.ProgettoModificato);
    EXPECT_EQ(pagina->txtCodice->text(), QStringLiteral("B2"));
    // A move at the edge changes nothing and marks nothing.
    progetto.ProgettoModificato = false;
    pagina->btnGrid->Clic(PannelloAttivita::SpostaSu);
    EXPECT_FALSE(progetto.ProgettoModificato);

    // Restore throws the edits away.
    pagina->txtDescrizione->setText(QStringLiteral("Garage"));
    // Nothing was saved after "Garage" was entered, so the box returns to the stored "Box".
    pagina->PBRipristina_Click();
    EXPECT_EQ(pagina->txtDescrizione->text(), QStringLiteral("Box"));

    // The list goes with the project and comes back with it.
    const QString percorso = c.cartella.filePath(QStringLiteral("subalterni.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(progetto, percorso));
    mFileOp::NuovoProgetto(progetto);
    // A new project shows one blank row in the grid, not an empty grid, and the code box is empty
    // with it.
    EXPECT_EQ(pagina->rptSubalterni->NumeroRecord(), 1);
    EXPECT_TRUE(pagina->txtCodice->text().isEmpty());
    ASSERT_TRUE(mFileOp::CaricaProgetto(progetto, percorso));
    // An exact match of two codes in the moved order shows that loading replaces the blank row
    // instead of appending to it, and that the order is kept in the file.
    EXPECT_EQ(Codici(), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
    EXPECT_EQ(pagina->rptSubalterni->Testo(1, 1), QStringLiteral("Appartamento"));
    EXPECT_EQ(pagina->txtCodice->text(), QStringLiteral("B2"));
    // A code read from a file is treated as already saved, so it is fixed from the start.
    EXPECT_FALSE(pagina->txtCodice->isEnabled());

    // Duplicates in a list read from a file stop the compaction.
    progetto.Subalterni.Elementi.push_back({QStringLiteral("b2"), QStringLiteral("Doppio")});
    // The record was pushed straight into the project, because a save through the page would
    // refuse "b2" next to "B2". The grid has to be redrawn to match the list before the page works
    // on it.
    pagina->VisualizzaGriglia();
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(pagina->CompattaSubalterni());
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{Standard(6)});
    // The compaction gives up as a whole: all three records are still there, duplicates included.
    EXPECT_EQ(Codici().size(), 3);
}

// --- Technician and certifier -------------------------------------------------------

namespace {

// Built like the sub-units fixture, with the page declared last so that it is destroyed before the
// project. The user tables folder is set to the test's temporary folder, where the import test
// later creates its options file.
class Progettista : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFileOp::NuovoProgetto(progetto);
        pagina = std::make_unique<frmDatiProgettista>(progetto);
        CollegaDatiProgettista(progetto, *pagina);
        c.contesto->CartellaTabelleUtente = c.cartella.path();
    }
    // Finds the boxes by type at any depth, so a line edit added to the page later is covered by
    // the loop that checks for emptiness.
    QList<QLineEdit*> Caselle() const { return pagina->findChildren<QLineEdit*>(); }

    ContestoProva c;
    Progetto progetto{*c};
    std::unique_ptr<frmDatiProgettista> pagina;
};

} // namespace

TEST_F(Progettista, CategoriaSalvataELetta)
{
    // The fixed count keeps the loop below honest: with an empty list it would pass without
    // checking anything.
    EXPECT_EQ(Caselle().size(), 13);
    EXPECT_EQ(pagina->cboACECertificatore->count(), 4);
    EXPECT_EQ(pagina->cboACECertificatore->currentIndex(), -1);
    // A new project never built: Ripristina leaves the page empty.
    pagina->txtAQENome->setText(QStringLiteral("Ing. Rossi"));
    pagina->btnRipristina_Click();
    for (QLineEdit* t : Caselle())
        EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();

    pagina->cboACECertificatore->setCurrentIndex(3);
    pagina->txtACENOme->setText(QStringLiteral("Certifica Srl"));
    pagina->txtAQERuolo->setText(QStringLiteral("Progettista"));
    ASSERT_TRUE(mFileOp::CostruisciProgetto(progetto));
    const XmlNode dp = c.contesto->DocProgetto.GetChildWithTag(QStringLiteral("Dati_Progettista"));
    // The stored code is the list position plus one: index 3 gives "4". The description is stored
    // beside it.
    EXPECT_EQ(mCalcolo::LeggiContenuto(dp, QStringLiteral("Soggetto_Certificatore"), QStringLiteral("Categoria"),
                                       QStringLiteral("Codice")),
              QStringLiteral("4"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(dp, QStringLiteral("Soggetto_Certificatore"), QStringLiteral("Categoria"),
                                       QStringLiteral("Descrizione")),
              QStringLiteral("Organismo/Società"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(dp, QStringLiteral("Tecnico_Abilitato"),
                                       QStringLiteral("Ruolo_Rispetto_Edificio")),
              QStringLiteral("Progettista"));

    // "OK" changes no box; "Ripristina" brings back what OK confirmed, not
    // the values the project was built with.
    pagina->txtACENOme->setText(QStringLiteral("Altro"));
    pagina->cboACECertificatore->setCurrentIndex(0);
    // Confirms "Altro" and index 0 as the state to return to. The edits to "Terzo" and index 1
    // that follow are the ones thrown away.
    pagina->btnSalva_Click();
    EXPECT_EQ(pagina->txtACENOme->text(), QStringLiteral("Altro"));
    pagina->txtACENOme->setText(QStringLiteral("Terzo"));
    pagina->cboACECertificatore->setCurrentIndex(1);
    pagina->btnRipristina_Click();
    EXPECT_EQ(pagina->txtACENOme->text(), QStringLiteral("Altro"));
    EXPECT_EQ(pagina->cboACECertificatore->currentIndex(), 0);
    pagina->txtACENOme->setText(QStringLiteral("Certifica Srl"));
    pagina->cboACECertificatore->setCurrentIndex(3);

    // Saved and opened again.
    const QString percorso = c.cartella.filePath(QStringLiteral("professionisti.xml"));
    // OK is not pressed after the last two edits, yet the category at index 3 is expected after
    // loading. Saving the project therefore takes what the page holds, confirmed or not.
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(progetto, percorso));
    mFileOp::NuovoProgetto(progetto);
    EXPECT_TRUE(pagina->txtACENOme->text().isEmpty());
    EXPECT_EQ(pagina->cboACECertificatore->currentIndex(), -1);
    ASSERT_TRUE(mFileOp::CaricaProgetto(progetto, percorso));
    EXPECT_EQ(pagina->cboACECertificatore->TestoCorrente(), QStringLiteral("Organismo/Società"));
    EXPECT_EQ(pagina->txtAQERuolo->text(), QStringLiteral("Progettista"));
}

TEST_F(Progettista, PredefinitiSoloConIlFileDelleOpzioni)
{
    c.contesto->DocOpzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
    const XmlNode dp = c.contesto->DocOpzioni.NewChild(QStringLiteral("Dati_Progettista"));
    const XmlNode sc = dp.NewChild(QStringLiteral("Soggetto_Certificatore"));
    const XmlNode cat = sc.NewChild(QStringLiteral("Categoria"));
    // Code "2" must select index 1, the reverse of the plus-one rule used when the project is
    // built.
    cat.NewChild(QStringLiteral("Codice"), QStringLiteral("2"));
    cat.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Tecnico abilitato"));
    sc.NewChild(QStringLiteral("Nome"), QStringLiteral("Studio Bianchi"));
    dp.NewChild(QStringLiteral("Tecnico_Abilitato")).NewChild(QStringLiteral("Nome"), QStringLiteral("Ing. Bianchi"));
    // The options prepared above hold no value for this box. That makes it the witness for both
    // cases: kept when nothing is imported, emptied when the import runs.
    pagina->txtACEInfo->setText(QStringLiteral("note"));

    // No options file: nothing happens.
    pagina->btnImporta_Click();
    EXPECT_TRUE(pagina->txtACENOme->text().isEmpty());
    EXPECT_EQ(pagina->txtACEInfo->text(), QStringLiteral("note"));

    QFile file(c.cartella.filePath(QStringLiteral("Opzioni.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has only an empty root, while the expected names were put in the document in
    // memory. Its existence permits the import; the values come from the loaded options.
    file.write("<Opzioni/>");
    file.close();
    progetto.ProgettoModificato = false;
    pagina->btnImporta_Click();
    EXPECT_EQ(pagina->txtACENOme->text(), QStringLiteral("Studio Bianchi"));
    EXPECT_EQ(pagina->txtAQENome->text(), QStringLiteral("Ing. Bianchi"));
    EXPECT_EQ(pagina->cboACECertificatore->currentIndex(), 1);
    // A default that is empty empties the box.
    EXPECT_TRUE(pagina->txtACEInfo->text().isEmpty());
    EXPECT_TRUE(progetto.ProgettoModificato);
}
