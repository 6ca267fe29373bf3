// The certificate and Law 10/91 report pages on their own: the Law 10
// general page and its category picker, the national and Emilia-Romagna
// certificate pages (save, restore, clear, unmarked subjects, the copy
// panel) and the Emilia-Romagna report with its hints.

#include "supporto_input.h"

#include "app/simboli_locale.h"
#include "document/galleria_attestati.h"
#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "input/ui/attestati/frm_attestati.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/relazione/frm_lex10_emilia.h"
#include "input/ui/relazione/frm_lex10_generale.h"
#include "input/ui/sezione_comprimibile.h"
#include "xml/percorsi_xml.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QStyleHints>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

using namespace input_test;

namespace {

// Decodes the literal as UTF-8, so texts such as "m³" compare correctly with what the widgets and
// the XML hold.
QString S(const char* t) { return QString::fromUtf8(t); }

// Reads the text stored under n by following up to four tag names. Names left out go on as
// nullopt, so a shorter path just stops earlier. The names are taken as Latin-1, and the result is
// the raw stored text: a test comparing numbers has to spell the stored decimal separator.
QString Leggi(const XmlNode& n, const char* a, const char* b = nullptr, const char* c = nullptr,
              const char* d = nullptr)
{
    return mCalcolo::LeggiContenuto(n, a ? mCalcolo::TagPercorso(QString::fromLatin1(a)) : std::nullopt,
                                    b ? mCalcolo::TagPercorso(QString::fromLatin1(b)) : std::nullopt,
                                    c ? mCalcolo::TagPercorso(QString::fromLatin1(c)) : std::nullopt,
                                    d ? mCalcolo::TagPercorso(QString::fromLatin1(d)) : std::nullopt);
}

} // namespace

// --- Law 10/91 general data ------------------------------------------------------------------

TEST(Lex10Generale, CategoriaCodiceESalvataggio)
{
    ContestoProva c;
    PaginaLex10Generale stato;
    // Declared after the context and the state it is built on, so it is destroyed before them.
    frmLex10Generale pagina(*c, stato);
    int modifiche = 0;
    pagina.SegnalaModifica = [&] { ++modifiche; };
    // The order is part of the contract, not only the texts. E.2 is at index 3: the picker selects
    // it with "3", while the document stores code 4, the index plus one, because 0 is kept for no
    // choice.
    EXPECT_EQ(frmLex10Generale::CodiciCategorie(),
              (QStringList{S("E.1(1)"), S("E.1(2)"), S("E.1(3)"), S("E.2"), S("E.3"), S("E.4(1)"), S("E.4(2)"),
                           S("E.4(3)"), S("E.5"), S("E.6(1)"), S("E.6(2)"), S("E.6(3)"), S("E.7"), S("E.8")}));

    // Nothing chosen: code 0 and an empty description.
    pagina.btnSalva_Click();
    // Fetched once and read again after the later saves, so the test also requires the page to
    // write into this same tree rather than put a new one in its place.
    const XmlNode doc = c.contesto->DocRelazioneL10;
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Classificazione_Edificio_In_Base_Alla_Categoria", "Codice"),
              S("0"));
    EXPECT_EQ(modifiche, 1) << "OK marks the project modified";

    pagina.txtProgettoPer->setText(S("Ampliamento uffici"));
    pagina.cboCategoria->setCurrentIndex(pagina.cboCategoria->findText(S("E.2")));
    pagina.chkProspetti->setChecked(true);
    // Typed with a comma and expected below as "20.5": this page turns the figure into the point
    // form before storing it.
    pagina.txtTempInt->setText(S("20,5"));
    pagina.btnSalva_Click();
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Classificazione_Edificio_In_Base_Alla_Categoria", "Codice"),
              S("4"));
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Classificazione_Edificio_In_Base_Alla_Categoria",
                    "Descrizione"),
              S("E.2 - Edifici adibiti a uffici e assimilabili"));
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Temperatura_Interna"), S("20.5"));
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Prospetti_E_Sezioni"), S("True"));

    // Reset clears the page only; Ripristina brings the stored values back.
    pagina.ResetForm();
    EXPECT_TRUE(pagina.txtProgettoPer->text().isEmpty());
    EXPECT_EQ(pagina.cboCategoria->currentIndex(), -1);
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Progetto_Per_La_Realizzazione_Di"), S("Ampliamento uffici"));
    pagina.btnRipristina_Click();
    EXPECT_EQ(pagina.txtProgettoPer->text(), S("Ampliamento uffici"));
    EXPECT_EQ(pagina.cboCategoria->currentText(), S("E.2"));
    EXPECT_TRUE(pagina.chkProspetti->isChecked());
    // The stored "20.5" is shown again with the separator of the running locale, hence an expected
    // text built by Locale instead of a fixed one.
    EXPECT_EQ(pagina.txtTempInt->text(), Locale(20.5, "0.0"));

    // Pending edits are applied once, then there are none.
    EXPECT_FALSE(pagina.Modificata());
    pagina.txtSitoIn->setText(S("Bologna"));
    // QLineEdit::setText does not emit textEdited, which Qt keeps for the user's typing. The
    // signal is raised by hand so that the page sees the change as a user's edit and reports it in
    // Modificata.
    emit pagina.txtSitoIn->textEdited(pagina.txtSitoIn->text());
    ASSERT_TRUE(pagina.Modificata());
    // Applies the pending edit without the OK button. The flag has to drop as well, or the same
    // edit would be applied again at the next call.
    pagina.ApplicaModifiche();
    EXPECT_FALSE(pagina.Modificata());
    EXPECT_EQ(Leggi(doc, "Legge_10_Informazioni_Generali", "Sito_In"), S("Bologna"));
}

TEST(Lex10Generale, ProspettoCategorieECaselleNumeriche)
{
    ContestoProva c;
    PaginaLex10Generale stato;
    frmLex10Generale pagina(*c, stato);

    // The installed table: one link per category, the 0-based index.
    QFile file(QStringLiteral(BRX_DATA_DIR "/Prospetti/") + QString::fromLatin1(FileProspettoCategorie));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    QList<int> indici;
    // Captures the digits of links such as href="valore:3". A change in how the table writes its
    // links has to be matched here, or no index is found and the count below fails.
    static const QRegularExpression link(QStringLiteral("href=\"valore:(\\d+)\""));
    for (auto m = link.globalMatch(testo); m.hasNext();) {
        const int i = m.next().captured(1).toInt();
        // An index linked more than once counts once, at its first appearance. The list therefore
        // keeps the order of the table, and the checks on first and last are about that order.
        if (!indici.contains(i))
            indici << i;
    }
    // Fourteen is the number of codes in CodiciCategorie. The count is asserted because first()
    // and last() need a list that is not empty.
    ASSERT_EQ(indici.size(), 14);
    EXPECT_EQ(indici.first(), 0);
    EXPECT_EQ(indici.last(), 13);
    EXPECT_TRUE(testo.contains(S("Edifici adibiti a uffici e assimilabili")));

    // The picker hands back the index as text: "3" is the fourth entry, E.2. The next call starts
    // from this choice, so "99" has something it could wrongly change.
    pagina.Prospetto_RitornaRisultato(pagina.cboCategoria, S("3"));
    EXPECT_EQ(pagina.cboCategoria->currentText(), S("E.2"));
    pagina.Prospetto_RitornaRisultato(pagina.cboCategoria, S("99"));
    EXPECT_EQ(pagina.cboCategoria->currentText(), S("E.2")) << "an index out of the list changes nothing";

    // The three number boxes: a sign only in the outdoor temperature, nine
    // characters at most.
    struct Caso {
        CasellaNumerica* casella;
        QString testo;
        bool accettato;
    };
    // Pairs the same text with different boxes where the rule differs: "-5" is accepted outdoors
    // and refused both for the indoor temperature and for the humidity.
    const Caso casi[] = {
        {pagina.txtTempEst, S("-5"), true},          {pagina.txtTempInt, S("-5"), false},
        {pagina.txtUmidita, S("-5"), false},         {pagina.txtTempInt, Locale(20.5, "0.0"), true},
        {pagina.txtUmidita, S("abc"), false},        {pagina.txtTempEst, S("1234567"), true},
        // The printed report reads these values in single precision: seven digits.
        {pagina.txtTempEst, S("12345678"), false},
    };
    for (const Caso& k : casi) {
        // Boxes are reused between cases, so each case starts from an empty one; otherwise the
        // "-5" accepted by txtTempEst would still be there when "1234567" is tried.
        k.casella->clear();
        EXPECT_EQ(k.casella->InserisciTesto(k.testo), k.accettato) << k.casella->objectName().toStdString()
                                                                  << " " << k.testo.toStdString();
    }
    // Nine characters are enough for seven digits plus a sign and a decimal separator, so the
    // length limit does not cut short a figure the digit limit allows.
    EXPECT_EQ(pagina.txtTempEst->maxLength(), 9);
}

// --- National certificate --------------------------------------------------------------------

namespace {

// The national page with its callbacks connected to plain members that a test can read or set.
// Members are initialised in declaration order, so c, stato and corrente must stay above pagina,
// which is built from them. The callbacks capture this, so the object has to stay where it was
// built.
struct PaginaNazionale {
    ContestoProva c;
    PaginaAttestati stato;
    QString corrente;
    frmAttestati pagina{*c, stato, corrente};
    int modifiche = 0;
    // The confirmation questions in the order they were asked. Nothing empties the list between
    // steps, so a test clears it before counting again.
    QStringList domande;
    // The reply given to every question, true unless a test changes it. It holds until set again.
    bool risposta = true;

    PaginaNazionale()
    {
        pagina.SegnalaModifica = [this] { ++modifiche; };
        // Takes the same two steps as Mostra, so a change of subject requested by the page itself
        // ends in the same state as one made by the test.
        pagina.ClickGalleria = [this](const QString& s, bool m) {
            corrente = s;
            pagina.GalleryClickAttestati(s, m);
        };
        pagina.ChiediConferma = [this](const QString& t) {
            domande << t;
            return risposta;
        };
    }
    // Shows a subject as a click in the gallery would. corrente is set first, because the page was
    // built on it and must find the new name there while it handles the click.
    void Mostra(const QString& soggetto, bool marcato)
    {
        corrente = soggetto;
        pagina.GalleryClickAttestati(soggetto, marcato);
    }
};

} // namespace

TEST(Attestati, SalvaRipristinaAzzera)
{
    PaginaNazionale p;
    frmAttestati& f = p.pagina;
    EXPECT_FALSE(f.TAbAttestati->isEnabled()) << "disabled until a subject is shown";
    EXPECT_FALSE(f.btnSalva_Click()) << "no subject: nothing saved";

    p.Mostra(S("Edificio"), true);
    EXPECT_TRUE(f.TAbAttestati->isEnabled());
    f.TxtIndirizzo->setText(S("Via Roma 1"));
    f.chkRiqualif->setChecked(true);
    f.txtIntervento[0]->setText(S("Cappotto"));
    f.txtPrestEnRagg->setText(S("45,5"));
    f.cboTipoLavoro->setCurrentIndex(1);
    ASSERT_TRUE(f.btnSalva_Click());
    EXPECT_EQ(p.modifiche, 1);

    p.Mostra(S("A"), true);
    EXPECT_TRUE(f.TxtIndirizzo->text().isEmpty()) << "a zone without data shows empty fields";
    f.TxtIndirizzo->setText(S("Via Roma 1, scala A"));
    ASSERT_TRUE(f.btnSalva_Click());
    ASSERT_TRUE(f.btnSalva_Click()) << "saved twice: still one element";
    const XmlNode doc = p.c.contesto->DocAttestati;
    // Fixes the layout the later reads depend on: the building's data are the first child,
    // Impianto, and the zones sit together in Zone, the last child. Reading doc.FirstChild() as
    // the building is valid only while this holds.
    EXPECT_EQ(doc.FirstChild().GetTag(), S("Impianto"));
    EXPECT_EQ(doc.GetChildWithTag(S("Zone")).GetNumChildren(), 1);
    EXPECT_EQ(doc.GetChild(doc.GetNumChildren() - 1).GetTag(), S("Zone"));
    // The comma typed in txtPrestEnRagg becomes a point here, unlike on the Emilia-Romagna page,
    // which stores its figures as typed.
    EXPECT_EQ(Leggi(doc.FirstChild(), "Generale", "Raccomandazioni", "Prestazione_Energetica_Raggiungibile",
                    "Prestazione_Energetica"),
              S("45.5"));

    // Clear, then restore: the stored values come back.
    p.Mostra(S("Edificio"), true);
    EXPECT_EQ(f.TxtIndirizzo->text(), S("Via Roma 1"));
    EXPECT_TRUE(f.chkRiqualif->isChecked());
    EXPECT_EQ(f.cboTipoLavoro->currentIndex(), 1);
    // Clears the widgets only. The address found again after btnRipristina_Click shows that the
    // stored element was not touched.
    f.btnAzzera_Click();
    EXPECT_TRUE(f.TxtIndirizzo->text().isEmpty());
    EXPECT_FALSE(f.chkRiqualif->isChecked());
    EXPECT_EQ(f.cboTipoLavoro->currentIndex(), -1);
    f.btnRipristina_Click();
    EXPECT_EQ(f.TxtIndirizzo->text(), S("Via Roma 1"));
    EXPECT_EQ(f.txtIntervento[0]->text(), S("Cappotto"));

    // The unit of the achievable performance follows the classification.
    f.ClassificazioneEdificio = [] { return 1; };
    // Replacing the callback does not notify the page, so the label is refreshed explicitly.
    // Classification 1 gives the unit per m³ and 0 the unit per m²; going from 1 back to 0 shows
    // that the label follows both ways.
    f.AggiornaUnitaPrestazione();
    EXPECT_EQ(f.lblPresEnRagg->text(), S("Prestazione energetica raggiungibile  [kWh/(m³·anno)]"));
    f.ClassificazioneEdificio = [] { return 0; };
    f.AggiornaUnitaPrestazione();
    EXPECT_EQ(f.lblPresEnRagg->text(), S("Prestazione energetica raggiungibile  [kWh/(m²·anno)]"));
}

TEST(Attestati, ZonaNonMarcataConservaIDati)
{
    PaginaNazionale p;
    frmAttestati& f = p.pagina;
    p.Mostra(S("B"), true);
    f.TxtIndirizzo->setText(S("Via B"));
    ASSERT_TRUE(f.btnSalva_Click());

    // B no longer marked: its data stay, shown on a disabled page.
    f.TAbAttestati->setCurrentIndex(2);
    p.Mostra(S("B"), false);
    // ElementoSoggetto is used as a yes or no here: the result is true while the subject has an
    // element in the document. Removing the mark must not delete it.
    EXPECT_TRUE(mAttestati::ElementoSoggetto(p.c.contesto->DocAttestati, S("B")));
    EXPECT_EQ(f.TxtIndirizzo->text(), S("Via B"));
    EXPECT_FALSE(f.TAbAttestati->isEnabled());
    EXPECT_FALSE(f.crnPulsanti()->btnSalva->isEnabled());
    EXPECT_FALSE(f.PBCopia->isEnabled());
    // The third tab was selected before the click, so finding the first one here proves that
    // showing an unmarked subject moves the page back.
    EXPECT_EQ(f.TAbAttestati->currentIndex(), 0);
    // Nothing pending is applied for an unmarked subject.
    f.ApplicaModifiche();
    EXPECT_EQ(Leggi(mAttestati::ElementoSoggetto(p.c.contesto->DocAttestati, S("B")), "Generale", "Edificio", "Indirizzo"),
              S("Via B"));
}

TEST(Attestati, PannelloCopiaDa)
{
    PaginaNazionale p;
    frmAttestati& f = p.pagina;
    bool galleria = true;
    f.AbilitaGalleria = [&](bool a) { galleria = a; };
    // Contains characters that are special in XML and in rich text. The name must come through
    // unchanged both as a subject in the document and as an entry of the list.
    const QString strana = S("Uffici & <archivio>");
    // Gives the rows of the panel in this order, which the row numbers below rely on: 0 is the
    // building, 1 is A, 2 is the odd name.
    f.SoggettiMarcati = [strana] { return QStringList{S("Edificio"), S("A"), strana}; };

    p.Mostra(S("Edificio"), true);
    f.TxtIndirizzo->setText(S("Via Roma 1"));
    ASSERT_TRUE(f.btnSalva_Click());
    p.Mostra(strana, true);
    f.TxtIndirizzo->setText(S("Via Archivio"));
    ASSERT_TRUE(f.btnSalva_Click());

    // Building onto A (A has nothing yet: no question).
    p.Mostra(S("A"), true);
    // Opens the panel with A as the destination; the selected row is the source. The copy itself
    // happens in PBOk_Click.
    f.btnCopia_Click();
    EXPECT_TRUE(f.CopiaDaVisibile());
    EXPECT_FALSE(galleria) << "the gallery is off while the panel is open";
    ASSERT_EQ(f.LBoxCopiaZone->count(), 3);
    EXPECT_EQ(f.LBoxCopiaZone->currentRow(), 0);
    EXPECT_EQ(f.LBoxCopiaZone->item(2)->data(Qt::UserRole).toString(), strana) << "names kept whole";
    ASSERT_TRUE(f.PBOk_Click());
    EXPECT_TRUE(p.domande.isEmpty());
    EXPECT_FALSE(f.CopiaDaVisibile());
    EXPECT_TRUE(galleria);
    EXPECT_EQ(f.TxtIndirizzo->text(), S("Via Roma 1"));

    // The odd name onto A, which now has data: asked first; declined, nothing changes.
    f.btnCopia_Click();
    f.LBoxCopiaZone->setCurrentRow(2);
    // A refusal must leave the function false and the panel open with its selection, which is why
    // the next PBOk_Click needs neither a new opening nor a new choice of row.
    p.risposta = false;
    EXPECT_FALSE(f.PBOk_Click());
    ASSERT_EQ(p.domande.size(), 1);
    EXPECT_TRUE(p.domande.first().contains(S("sostituiti")));
    EXPECT_TRUE(f.CopiaDaVisibile()) << "the panel stays open";
    p.risposta = true;
    ASSERT_TRUE(f.PBOk_Click());
    EXPECT_EQ(f.TxtIndirizzo->text(), S("Via Archivio"));

    // Back to the building from A, through the panel.
    p.Mostra(S("Edificio"), true);
    f.btnCopia_Click();
    f.LBoxCopiaZone->setCurrentRow(1);
    // The building already has data, so this copy asks too; risposta is still true from the step
    // before.
    ASSERT_TRUE(f.PBOk_Click());
    EXPECT_EQ(f.TxtIndirizzo->text(), S("Via Archivio"));
    EXPECT_EQ(p.c.contesto->DocAttestati.FirstChild().GetTag(), S("Impianto"));
    // The saves are those of the building and of the odd name; the copies are building to A, odd
    // name to A and A to building. The declined copy does not count.
    EXPECT_EQ(p.modifiche, 5) << "two saves and three copies";

    // A subject without data onto one with data wipes it only when confirmed.
    f.SoggettiMarcati = [] { return QStringList{S("Edificio"), S("Vuota")}; };
    p.Mostra(S("A"), true);
    f.btnCopia_Click();
    f.LBoxCopiaZone->setCurrentRow(1);
    // Three questions have been recorded by now. The list is emptied so that the size checked
    // below is about this copy alone.
    p.domande.clear();
    ASSERT_TRUE(f.PBOk_Click());
    ASSERT_EQ(p.domande.size(), 1);
    EXPECT_TRUE(p.domande.first().contains(S("non ha dati salvati")));
    // The element is gone, not just emptied: copying from a subject without data brings A back to
    // the state of a zone never saved. The page stays enabled because A was shown as marked.
    EXPECT_FALSE(mAttestati::ElementoSoggetto(p.c.contesto->DocAttestati, S("A")));
    EXPECT_TRUE(f.TxtIndirizzo->text().isEmpty());
    EXPECT_TRUE(f.TAbAttestati->isEnabled());
}

// --- Emilia-Romagna certificate --------------------------------------------------------------

TEST(AttestatoEmilia, QualificazioneSoloEdificioERaccomandazioni)
{
    ContestoProva c;
    PaginaEmiliaRomagna stato;
    // Declared before the page built on it. No fixture updates it in this test, so it is changed
    // by hand before each GalleryClickAttestati.
    QString corrente = S("Edificio");
    frmEmiliaRomagna f(*c, stato, corrente);
    f.GalleryClickAttestati(corrente, true);
    EXPECT_FALSE(f.GBoxQual->isHidden());
    f.Casella(S("TxtIndirizzo"))->setText(S("Via Emilia 5"));
    f.Casella(S("txtTOp"))->setText(S("0,35"));
    f.Casella(S("txtTempMinInv"))->setText(S("-5"));
    QTableWidget* g = f.gridRaccomandazioni;
    ASSERT_EQ(g->rowCount(), 5);
    // Three kinds of row: description and payback time, description alone, time alone. The other
    // two rows stay empty and are not stored, so five rows give three elements.
    g->item(0, 0)->setText(S("Cappotto"));
    g->item(0, 1)->setText(S("8"));
    g->item(1, 0)->setText(S("Solo descrizione"));
    g->item(2, 1)->setText(S("12"));
    ASSERT_TRUE(f.btnSalva_Click());
    const XmlNode e = c.contesto->DocAttestati.FirstChild();
    EXPECT_EQ(Leggi(e, "Generale", "Certificazione", "Trasmittanza_Media_Opachi"), S("0,35")) << "as typed";
    EXPECT_EQ(mCalcolo::TrovaNodo(e, S("Generale"), S("Raccomandazioni")).GetNumChildren(), 3)
        << "a row with a description and no payback time is kept";

    f.btnAzzera_Click();
    EXPECT_TRUE(g->item(0, 0)->text().isEmpty());
    f.btnRipristina_Click();
    EXPECT_EQ(g->item(0, 0)->text(), S("Cappotto"));
    EXPECT_EQ(g->item(1, 0)->text(), S("Solo descrizione"));
    EXPECT_EQ(g->item(2, 0)->text(), S(""));
    // The row without a description comes back with its time, so neither column depends on the
    // other being filled.
    EXPECT_EQ(g->item(2, 1)->text(), S("12"));
    EXPECT_EQ(f.Casella(S("txtTempMinInv"))->text(), S("-5"));

    // A zone: no qualification group.
    corrente = S("Z");
    f.GalleryClickAttestati(corrente, true);
    EXPECT_TRUE(f.GBoxQual->isHidden());
    EXPECT_TRUE(f.Casella(S("TxtIndirizzo"))->text().isEmpty());
}

// A figure typed after a click on the cell already selected, with a pause
// after its first key as a user makes, keeps every key: the first one was
// replaced by the next once the double-click interval had passed.
TEST(AttestatoEmilia, UnaPausaDopoIlPrimoTastoNonLoPerde)
{
    ContestoProva c;
    PaginaEmiliaRomagna stato;
    QString corrente = S("Edificio");
    frmEmiliaRomagna f(*c, stato, corrente);
    f.GalleryClickAttestati(corrente, true);
    // The keys below are sent to QApplication::focusWidget(), so the page must be shown and active
    // for its cell editor to receive them.
    MostraAttiva(f);
    QStyleHints* suggerimenti = QGuiApplication::styleHints();
    // Restored on every way out, a failed assertion's included.
    const auto ripristina = qScopeGuard([suggerimenti, intervallo = suggerimenti->mouseDoubleClickInterval()] {
        suggerimenti->setMouseDoubleClickInterval(intervallo);
    });
    // With an interval of 1 ms the short waits below are already longer than a double click, so
    // the test needs no real pause of several hundred milliseconds.
    suggerimenti->setMouseDoubleClickInterval(1);
    QTableWidget* g = f.gridRaccomandazioni;
    const QModelIndex cella = g->model()->index(0, 1);
    g->scrollTo(cella);
    // The cell chosen and its editor left with Escape: it stays selected.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cella).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Lets the interval pass, so that the next click counts as a new single click and not as the
    // second half of a double one.
    QTest::qWait(10);
    // The situation under test needs the cell current but with no editor open. Asserted, because
    // otherwise the click below would exercise a different path.
    ASSERT_EQ(g->currentIndex(), cella);
    ASSERT_EQ(g->indexWidget(cella), nullptr);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cella).center());
    QTest::keyClicks(QApplication::focusWidget(), S("3"));
    // The pause that matters: 20 ms against an interval of 1 ms, after the first key and before
    // the others.
    QTest::qWait(20);
    QTest::keyClicks(QApplication::focusWidget(), S(".37"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The point typed is stored as the locale's separator, for example "3,37" where that is a
    // comma. Losing the first key would leave the text without its 3.
    EXPECT_EQ(g->item(0, 1)->text(), QString(S("3") + SimboliLocale::Correnti().decimale + S("37")));
}

// --- Emilia-Romagna Law 10/91 report ---------------------------------------------------------

TEST(Lex10Emilia, SuggerimentiETabelle)
{
    ContestoProva c;
    PaginaLex10Emilia stato;
    frmLex10Emilia f(*c, stato);
    int quanti = 0;
    // Suggerimento gives the hint by field name and Campo gives the widget. The widget is asserted
    // before its font is read, since a name unknown to the page would give a null pointer.
    for (const char* nome : {"txt1ProgettoPer", "txt1SitoIn", "txt1Classificazione", "txt5bCombustibile",
                             "txt5cSistemaTele", "txt5cSistemaTermoCT", "txt5cSistemaTermoZone", "txt5cDispositivi",
                             "txt5cBACS", "txt5_1_d", "txt5_1_f", "txt5_1_g", "txt5_1_h", "txt5_1_i", "txt6_7_a",
                             "txt6_7_b", "txt6_7_c", "txt6_7_d", "txt7", "txt8"}) {
        QWidget* w = f.Campo(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_FALSE(frmLex10Emilia::Suggerimento(QString::fromLatin1(nome)).isEmpty()) << nome;
        EXPECT_TRUE(w->font().italic()) << nome << ": an empty hint field is italic";
        ++quanti;
    }
    EXPECT_EQ(quanti, 20);
    // The counterpart of the loop: a field that exists but has no hint, so an empty hint is a
    // valid answer and not a sign of a wrong name.
    EXPECT_TRUE(f.Campo(S("txt1Permesso")) && frmLex10Emilia::Suggerimento(S("txt1Permesso")).isEmpty());

    // Only blanks in a hint field count as empty; a text is upright.
    f.ImpostaTestoCampo(S("txt7"), S("   "));
    f.ImpostaTestoCampo(S("txt1ProgettoPer"), S("Scuola"));
    EXPECT_FALSE(f.Campo(S("txt1ProgettoPer"))->font().italic());
    f.ImpostaTestoCampo(S("txt1Permesso"), S("  PdC 12  "));
    // Column 0 holds the fixed row text and column 1 the value. Row 4 is the one saved as
    // Rendimento_100, again with its comma as typed.
    f.vs5bEta100->item(4, 1)->setText(S("93,5"));
    EXPECT_FALSE(f.vs5bEta100->item(4, 0)->flags() & Qt::ItemIsEditable) << "the row texts are fixed";
    EXPECT_FALSE(f.vs5bEtaBio->item(0, 1)->flags() & Qt::ItemIsEditable) << "the biomass heading row";
    // Choice 1 shows the panel of the hot water generator and choice 0 hides it again further
    // down, so its visibility has to follow the list both ways.
    f.cbo5aSistemiAcs->setCurrentIndex(1);
    EXPECT_FALSE(f.crnGeneratoreAcs->isHidden());
    f.btnSalva_Click();
    const XmlNode doc = c.contesto->DocRelazioneL10;
    EXPECT_EQ(Leggi(doc, "Elementi_Specifici", "Descrizione"), S(""));
    EXPECT_EQ(Leggi(doc, "Informazioni_generali", "Progetto_Per_La_Realizzazione_Di"), S("Scuola"));
    EXPECT_EQ(Leggi(doc, "Informazioni_generali", "Permesso_Di_Costruire"), S("  PdC 12  ")) << "as typed";
    EXPECT_EQ(Leggi(doc, "Dati_Relativi_Impianti", "Specifiche_Generatore", "Rendimento_100", "Valore_Progetto"),
              S("93,5"));
    EXPECT_EQ(Leggi(doc, "Dati_Relativi_Impianti", "Descrizione_Impianto", "Tipologia_Impianto"),
              S("Impianto centralizzato"));
    // A box left unticked is written out as "False" rather than left without a value.
    EXPECT_EQ(Leggi(doc, "Fattori_Tipologici", "Piante"), S("False"));

    // Reset: lists without a choice, the tables keep their values; restore.
    f.cbo5aSistemiAcs->setCurrentIndex(0);
    EXPECT_TRUE(f.crnGeneratoreAcs->isHidden());
    f.ResetForm();
    EXPECT_EQ(f.Cbo5aTipologia->currentIndex(), -1);
    EXPECT_EQ(f.vs5bEta100->item(4, 1)->text(), S("93,5"));
    EXPECT_TRUE(f.TestoCampo(S("txt1ProgettoPer")).isEmpty());
    f.btnRipristina_Click();
    EXPECT_EQ(f.TestoCampo(S("txt1ProgettoPer")), S("Scuola"));
    EXPECT_EQ(f.cbo5aSistemiAcs->currentIndex(), 1);
    // The test never sets this list: ResetForm left it at -1, and the restore brings it back to
    // the first entry.
    EXPECT_EQ(f.Cbo5aTipologia->currentIndex(), 0);
    // txt7 received only blanks, so after the restore it must still count as empty and show its
    // hint in italics.
    EXPECT_TRUE(f.Campo(S("txt7"))->font().italic());
}
