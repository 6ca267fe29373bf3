// The thermal capacity page through its controls: the prospetto 16 table, the
// manual limits, the project components (opaque sides, floors, other kinds),
// the table pick, Save and the list commands marking the project modified.

#include "supporto_input.h"

#include "document/pagine/pagina_capacita_termica.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "xml/xml_node.h"

#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>

using namespace input_test;

namespace {

// Drives the page's lists, text fields, picker and list commands, then checks what the page shows,
// what it stores and which message it reports. Each test builds its own Pagina, which loads the
// component fixture, counts the calls to SegnalaModifica and opens a first element. Origine picks
// the source of the capacity (0 table, 1 manual, 2 project component) and so decides which fields
// the next steps can use. Input goes from the controls through btnSalva_Click into stato.Elementi,
// while refusals end up in c.messaggi.
struct Pagina
{
    Pagina()
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        // A constructor cannot hold a fatal GoogleTest assertion, so a fixture that fails to load
        // is recorded as a failure and the test still runs on.
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_progetto.xml")));
        p = new frmCapacitaTermica(*c, stato);
        // Hooked before the first element is opened, so a signal raised by the opening would be
        // counted too. The tests that expect 0 or 1 afterwards rely on the opening raising none.
        // The lambda captures this, so the fixture must stay where it was built.
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1100, 800);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    // The body runs before the members are destroyed, so the page goes while the context and the
    // state it was built on still exist.
    ~Pagina() { delete p; }

    // Element 0 through the origin list: table, manual or component.
    void Origine(int origine) { p->cmbOrigineCapacita->setCurrentIndex(origine); }
    // The order matters: plaster and insulation rebuild the list of external walls, so the wall
    // index has a meaning only after both are set. An index of -1 leaves that list without a
    // choice.
    void Tabella(int intonaco, int isolamento, int pareti, int pavimento, int piani)
    {
        p->cmbIntonaci->setCurrentIndex(intonaco);
        p->cmbIsolamento->setCurrentIndex(isolamento);
        p->cmbParetiEsterne->setCurrentIndex(pareti);
        p->cmbPavimenti->setCurrentIndex(pavimento);
        p->cmbNumeroPiani->setCurrentIndex(piani);
    }
    // The code typed and the field left.
    void Codice(const QString& codice)
    {
        p->txtCodiceStruttura->setText(codice);
        // Calls the field's check directly, so the tests that use it need neither a visible page
        // nor a real focus change.
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
    }
    // With no messages it returns an empty string instead of calling last() on an empty list, so a
    // comparison with an expected message fails cleanly.
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }

    ContestoProva c;
    PaginaCapacitaTermica stato;
    frmCapacitaTermica* p;
    int modifiche = 0;
};

// Returns the entries in list order, so comparisons check the order and any repeated entry as well
// as the texts.
QStringList Voci(const ComboScelta* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

} // namespace

TEST(CapacitaTermica, ProspettoSediciPerNumeroDiPiani)
{
    Pagina t;
    t.Origine(0);
    // With the table as origin the capacity is a result, so its field is locked and the table
    // button is the way in.
    EXPECT_FALSE(t.p->txtCapacitaTermica->isEnabled());
    EXPECT_TRUE(t.p->btnProspettoCapacita->isEnabled());
    // Gesso, Assente/Esterno, Medie/Pesnti, Tessile: the value falls with the storeys.
    t.Tabella(0, 1, 1, 0, -1);
    EXPECT_EQ(t.p->cmbParetiEsterne->currentText(), QStringLiteral("Medie/Pesnti"));
    // Four lists are chosen but the storeys are at -1: the figure stays empty until all five are
    // set.
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), QString());
    const double attesi[] = {105, 95, 95};
    for (int piani = 0; piani < 3; ++piani) {
        t.p->cmbNumeroPiani->setCurrentIndex(piani);
        EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(attesi[piani], "0.000")) << piani;
    }
    // A list cleared with storeys chosen: no figure, and Save stops at that list.
    t.p->cmbPavimenti->AzzeraSelezione();
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), QString());
    t.p->txtDescrizione->setText(QStringLiteral("Involucro"));
    // Description and area are filled so that the cleared floor list is the only thing left for
    // Save to refuse.
    t.p->txtSuperficie->setText(Locale(50, "0.00"));
    EXPECT_FALSE(t.p->btnSalva_Click());
    // Message 1 is the one for a mandatory field left without a value.
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbPavimenti, 1));
    EXPECT_EQ(t.modifiche, 0);
}

TEST(CapacitaTermica, PareteEsternaSegueIntonacoEIsolamento)
{
    Pagina t;
    t.Origine(0);
    // Plaster twice before the insulation: the last plaster's classes, once.
    t.p->cmbIntonaci->setCurrentIndex(1);
    // Plaster 1 alone would offer three wall classes and plaster 0 offers two. Exactly two entries
    // show that the second choice replaced the first list instead of adding to it.
    t.p->cmbIntonaci->setCurrentIndex(0);
    EXPECT_EQ(Voci(t.p->cmbParetiEsterne), (QStringList{"Leggere/Blocchi", "Medie/Pesnti"}));
    t.p->cmbIsolamento->setCurrentIndex(0);
    EXPECT_EQ(Voci(t.p->cmbParetiEsterne), QStringList{"Qualsiasi"});
    // A list reduced to its single entry selects it by itself, so the capacity can be found
    // without the user touching the wall list.
    EXPECT_EQ(t.p->cmbParetiEsterne->currentIndex(), 0);
    // Internal insulation: the wall class does not matter.
    t.p->cmbPavimenti->setCurrentIndex(1);
    t.p->cmbNumeroPiani->setCurrentIndex(2);
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(105, "0.000"));
    t.p->cmbIntonaci->setCurrentIndex(1);
    EXPECT_EQ(Voci(t.p->cmbParetiEsterne), QStringList{"Qualsiasi"});
    t.p->cmbIsolamento->setCurrentIndex(1);
    EXPECT_EQ(Voci(t.p->cmbParetiEsterne), (QStringList{"Leggere/Blocchi", "Medie", "Pesanti"}));
    // Going from one entry to three drops the automatic choice: index 0 would now mean
    // "Leggere/Blocchi", which nobody picked.
    EXPECT_EQ(t.p->cmbParetiEsterne->currentIndex(), -1);
    // Insulation back to none leaves the list as it is.
    t.p->cmbIsolamento->AzzeraSelezione();
    EXPECT_EQ(Voci(t.p->cmbParetiEsterne).size(), 3);
}

TEST(CapacitaTermica, SceltaDalProspettoImpostaLeListeEIlValore)
{
    Pagina t;
    t.Origine(0);
    // Malta, Assente/Esterno, Pesanti, Tessile, 2 storeys.
    t.p->Prospetto_RitornaRisultato(t.p->txtCapacitaTermica, QStringLiteral("135?vlx?1?vlx?1?vlx?2?vlx?0?vlx?1"));
    // The pick is six parts separated by "?vlx?": the value, then the indexes of plaster,
    // insulation, wall, floor and storeys. Here 135 comes with 1, 1, 2, 0, 1. Wall index 2 exists
    // only in the three-entry list that plaster 1 and insulation 1 produce, so those two must be
    // applied before it.
    EXPECT_EQ(t.p->cmbIntonaci->currentText(), QStringLiteral("Malta"));
    EXPECT_EQ(t.p->cmbIsolamento->currentText(), QStringLiteral("Assente/Esterno"));
    EXPECT_EQ(t.p->cmbParetiEsterne->currentText(), QStringLiteral("Pesanti"));
    EXPECT_EQ(t.p->cmbPavimenti->currentText(), QStringLiteral("Tessile"));
    EXPECT_EQ(t.p->cmbNumeroPiani->currentText(), QStringLiteral("2"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(135, "0.000"));

    // A text of fewer parts changes nothing.
    t.p->Prospetto_RitornaRisultato(t.p->txtCapacitaTermica, QStringLiteral("75?vlx?0?vlx?0"));
    // The short pick carries plaster 0 and the value 75, so applying even a part of it would show
    // here as "Gesso" or as a changed figure.
    EXPECT_EQ(t.p->cmbIntonaci->currentText(), QStringLiteral("Malta"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(135, "0.000"));

    // Every link of the installed table agrees with the page's own table.
    QFile file(QStringLiteral(BRX_DATA_DIR "/Prospetti/11300-1_Prospetto_16.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    // Captures what follows "valore:" up to the closing quote, which is the same pick text that
    // the page's handler takes.
    QRegularExpression collegamento(QStringLiteral("href=\"valore:([^\"]+)\""));
    int n = 0;
    for (auto it = collegamento.globalMatch(testo); it.hasNext(); ++n) {
        const QString pick = it.next().captured(1);
        t.p->Prospetto_RitornaRisultato(t.p->txtCapacitaTermica, pick);
        EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(pick.section(QStringLiteral("?vlx?"), 0, 0).toDouble(), "0.000"))
            << pick.toStdString();
    }
    // Without this count a pattern that matched nothing would pass with no link checked. The
    // number fits seven wall choices (1 + 2 for Gesso, 1 + 3 for Malta) times nine pairs of floor
    // and storeys.
    EXPECT_EQ(n, 63);

    // The table button shows the installed table; a click on a value fills the page.
    t.p->btnProspettoCapacita->click();
    ASSERT_TRUE(t.p->Prospetto->isVisible());
    EXPECT_TRUE(t.p->Prospetto->TestoMarkup().contains(QStringLiteral("Medie/Pesnti")));
    t.p->Prospetto->HyperClick(QStringLiteral("125?vlx?0?vlx?1?vlx?0?vlx?2?vlx?1"));
    // Taking a value closes the table, and the fields below were filled through the table's own
    // click instead of a direct call to the page.
    EXPECT_FALSE(t.p->Prospetto->isVisible());
    EXPECT_EQ(t.p->cmbIntonaci->currentText(), QStringLiteral("Gesso"));
    EXPECT_EQ(t.p->cmbParetiEsterne->currentText(), QStringLiteral("Leggere/Blocchi"));
    EXPECT_EQ(t.p->cmbPavimenti->currentText(), QStringLiteral("Piastrelle"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(125, "0.000"));
}

TEST(CapacitaTermica, LimitiDellInserimentoManuale)
{
    Pagina t;
    t.Origine(1);
    EXPECT_TRUE(t.p->txtCapacitaTermica->isEnabled());
    EXPECT_FALSE(t.p->crnCodice->isVisible() && t.p->crnCodice->isEnabled());
    t.p->txtDescrizione->setText(QStringLiteral("Solai"));
    struct Caso
    {
        double superficie;
        double capacita;
        int messaggio;  // 0: saved
        bool suSuperficie; // the message names the area, else the capacity
    };
    // Each refused row has one wrong value, so the message can be tied to one field. The accepted
    // row, at the upper limit of 999, comes last because the checks after the loop read the
    // element it saved.
    const Caso casi[] = {
        {0, 100, 2, true},          // area 0
        {10000000, 100, 2, true},   // area above 9999999
        {20, 999.5, 2, false},      // capacity above 999
        {20, 0, 2, false},
        {20, 999, 0, false},
    };
    for (const Caso& c : casi) {
        // Emptied for each row, otherwise the last message could be the one left by the row
        // before.
        t.c.messaggi.ClearReportlist();
        t.p->txtSuperficie->setText(Locale(c.superficie, "0.00"));
        t.p->txtCapacitaTermica->setText(Locale(c.capacita, "0.000"));
        EXPECT_EQ(t.p->btnSalva_Click(), c.messaggio == 0) << c.superficie << " " << c.capacita;
        if (c.messaggio)
            EXPECT_EQ(t.UltimoMessaggio(),
                      StandardDi(*t.p, c.suSuperficie ? static_cast<QWidget*>(t.p->txtSuperficie)
                                                      : static_cast<QWidget*>(t.p->txtCapacitaTermica),
                                 c.messaggio));
    }
    EXPECT_FLOAT_EQ(t.stato.Elementi[0].Capacita, 999.0f);
    EXPECT_EQ(t.stato.Elementi[0].Origine_Dei_Dati, 1);
    // Five attempts but one successful save: the refused ones must not mark the project.
    EXPECT_EQ(t.modifiche, 1);
    // An empty capacity is mandatory.
    t.p->txtCapacitaTermica->clear();
    EXPECT_FALSE(t.p->Apply());
    // An empty field gives message 1, missing, and not message 2, which the loop above gets for a
    // 0.
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCapacitaTermica, 1));
}

TEST(CapacitaTermica, ComponentiOpachiPavimentiEAltriTipi)
{
    Pagina t;
    t.Origine(2);
    // An opaque component toward outside: side "Interno", its inner capacity.
    t.Codice(QStringLiteral("xab1"));
    // The code typed in lower case finds the component and is shown as XAB1.
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("XAB1"));
    EXPECT_EQ(t.p->cmbLato->currentText(), QStringLiteral("Interno"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(60.5, "0.000"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Muratura esterna"));
    t.p->cmbLato->setCurrentIndex(1);
    // The component has one capacity for each side, 60.5 inside and 40.25 on the other, and
    // changing the side replaces the figure at once.
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(40.25, "0.000"));

    // An internal floor (position 5): no side preset, nothing until a side is chosen.
    t.p->txtCapacitaTermica->clear();
    t.Codice(QStringLiteral("INT5"));
    EXPECT_EQ(t.p->cmbLato->currentIndex(), -1);
    // The field was emptied before the code was entered, so an empty text proves that INT5 wrote
    // nothing and that the 40.25 of XAB1 is not still there.
    EXPECT_TRUE(t.p->txtCapacitaTermica->text().isEmpty());
    t.p->txtSuperficie->setText(Locale(12, "0.00"));
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbLato, 1));
    t.p->cmbLato->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(20, "0.000"));

    // A floor component: its whole capacity, area 1.00 hidden, side "Interno" fixed.
    t.Codice(QStringLiteral("PAV1"));
    // A floor gives a total in kJ/K, not a value per square metre. The area is therefore held at
    // 1, and 1 × 1234.5 leaves the total unchanged.
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(1234.5, "0.000"));
    EXPECT_EQ(t.p->txtSuperficie->text(), Locale(1, "0.00"));
    // isHidden reads the widget's own flag, so the answer does not depend on the page being on
    // screen.
    EXPECT_TRUE(t.p->crnSuperficie->isHidden());
    EXPECT_FALSE(t.p->txtSuperficie->isEnabled());
    EXPECT_EQ(t.p->cmbLato->currentText(), QStringLiteral("Interno"));
    EXPECT_FALSE(t.p->cmbLato->isEnabled());
    EXPECT_EQ(t.p->lblCapacitaTermica->text(), QStringLiteral("Capacità termica [kJ/K]"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_FLOAT_EQ(t.stato.Elementi[0].Superficie, 1.0f);
    EXPECT_FLOAT_EQ(t.stato.Elementi[0].Capacita, 1234.5f);
    // The side and the area are locked but still stored with the element; 0 is the index of
    // "Interno".
    EXPECT_EQ(t.stato.Elementi[0].Lato, 0);

    // A window or an unknown code: message 8.
    for (const char* codice : {"FIN1", "NONCE"}) {
        // The messages are cleared for each code, so the second cannot pass on the message 8 of
        // the first.
        t.c.messaggi.ClearReportlist();
        t.Codice(QString::fromLatin1(codice));
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCodiceStruttura, 8)) << codice;
    }
}

TEST(CapacitaTermica, RilascioDalBrowserDeiComponenti)
{
    Pagina t;
    t.Origine(2);
    // Hands the row straight to the field as tab-separated text, with no drag event to build. The
    // kind comes first, then the code and the description.
    const auto rilascia = [&t](const QString& testo) { t.p->CampoCodice->RilasciaTesto(testo); };
    // A window row is ignored.
    rilascia(QStringLiteral("Trasparente\tFIN1\tFinestra\t1,800\tStrutture\tUtente"));
    EXPECT_TRUE(t.p->txtCodiceStruttura->text().isEmpty());
    // A project row: code, side, capacity, then the dropped description.
    rilascia(QStringLiteral("Opaco\tXAB1\tMuro trascinato\t0,350\tStrutture\tUtente"));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("XAB1"));
    EXPECT_EQ(t.p->cmbLato->currentText(), QStringLiteral("Interno"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(60.5, "0.000"));
    // Typing XAB1 alone fills in "Muratura esterna", so the dropped description has to be written
    // after the code has been checked.
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Muro trascinato"));
    // A component the project does not hold: message 8, the description still arrives.
    t.c.messaggi.ClearReportlist();
    rilascia(QStringLiteral("Opaco\tUSR9\tDall'archivio\t0,900\tStrutture\tUtente"));
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCodiceStruttura, 8));
    // A refused code does not stop the rest of the drop.
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Dall'archivio"));
}

TEST(CapacitaTermica, SalvataggioEComandiDellElencoSegnanoIlProgetto)
{
    Pagina t;
    t.Origine(1);
    t.p->txtDescrizione->setText(QStringLiteral("Pareti"));
    t.p->txtSuperficie->setText(Locale(30, "0.00"));
    t.p->txtCapacitaTermica->setText(Locale(120, "0.000"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_EQ(t.modifiche, 1);
    // In this list column 3 shows the origin, 5 the description and 7 the capacity.
    EXPECT_EQ(t.p->rptCapacitaTermica->Testo(0, 5), QStringLiteral("Pareti"));
    EXPECT_EQ(t.p->rptCapacitaTermica->Testo(0, 7), Locale(120, "0.000"));
    EXPECT_EQ(t.p->rptCapacitaTermica->Testo(0, 3), QStringLiteral("Inserimento manuale"));

    // Duplicate: a second element, the project modified.
    t.p->btnGrid->Clic(PannelloAttivita::Duplica);
    ASSERT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(t.modifiche, 2);
    // A cancelled delete changes nothing.
    t.c.dialoghi.Si = false;
    // Si is the answer given to the confirmation question. With false, both elements and the count
    // of changes stay at 2.
    t.p->btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(t.modifiche, 2);
    t.c.dialoghi.Si = true;
    t.p->btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.modifiche, 3);
    // A season box.
    const QModelIndex i = t.p->rptCapacitaTermica->Vista()->model()->index(0, 2);
    // Changing the check state through the model does the work of a click on the box: it reaches
    // the element directly, with no Save.
    t.p->rptCapacitaTermica->Vista()->model()->setData(i, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(t.stato.Elementi[0].Raffrescamento);
    EXPECT_EQ(t.modifiche, 4);
    // The season filter: a heating-only element stays under "<i>", goes under "<e>".
    t.p->FiltroElementi = [] { return QStringLiteral("<e>"); };
    // The list is refreshed after each change of filter and before its rows are read. The filter
    // only hides: the element stays in stato.Elementi and comes back under "<i>".
    t.p->Action(0);
    EXPECT_EQ(t.p->rptCapacitaTermica->NumeroRighe(), 0);
    // With no row in view there is no element to edit, so the detail panel is locked.
    EXPECT_FALSE(t.p->fraDettaglio->isEnabled());
    t.p->FiltroElementi = [] { return QStringLiteral("<i>"); };
    t.p->Action(0);
    EXPECT_EQ(t.p->rptCapacitaTermica->NumeroRighe(), 1);
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Pareti"));
    // Azzera: one blank element; the panel cleared on origin "Da progetto".
    t.p->btnGrid->Clic(PannelloAttivita::Azzera);
    EXPECT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_TRUE(t.stato.Elementi[0].Descrizione.isEmpty());
    // The five changes are the save, the duplicate, the confirmed delete, the season box and
    // Azzera. The cancelled delete and the two refreshes add none.
    EXPECT_EQ(t.modifiche, 5);
    EXPECT_EQ(t.p->cmbOrigineCapacita->currentIndex(), 2);
    EXPECT_TRUE(t.p->txtDescrizione->text().isEmpty());
    EXPECT_TRUE(t.p->txtCapacitaTermica->text().isEmpty());
}

TEST(CapacitaTermica, IlCaricamentoMostraOgniOrigine)
{
    Pagina t;
    DatiCapacitaTermica tabella;
    // Every field gets its blank value first, so the test needs to set just those that matter for
    // the origin being shown.
    PaginaCapacitaTermica::AzzeraRecord(tabella);
    tabella.Descrizione = QStringLiteral("Da prospetto");
    tabella.Origine_Dei_Dati = 0;
    tabella.Superficie = 80;
    tabella.Intonaco = 1;
    tabella.Isolamento = 1;
    // Index 1 is "Medie" only in the list for plaster 1 with insulation 1; under plaster 0 it
    // would be "Medie/Pesnti". Loading must therefore rebuild the wall list before selecting in
    // it.
    tabella.Pareti_Esterne = 1;
    tabella.Pavimento = 2;
    tabella.Numero_Piani = 0;
    tabella.Capacita = 155;
    DatiCapacitaTermica pavimento;
    PaginaCapacitaTermica::AzzeraRecord(pavimento);
    pavimento.Descrizione = QStringLiteral("Pavimento");
    pavimento.Origine_Dei_Dati = 2;
    pavimento.Codice_Struttura = QStringLiteral("PAV1");
    pavimento.Lato = 0;
    pavimento.Superficie = 1;
    pavimento.Capacita = 1234.5f;
    t.stato.Elementi = {tabella, pavimento};
    // The elements were written straight into the state, so the page has to be told to read them
    // again; it then shows the first one in the panel.
    t.p->RicaricaZona();
    EXPECT_EQ(t.p->rptCapacitaTermica->NumeroRighe(), 2);
    EXPECT_EQ(t.p->cmbParetiEsterne->currentText(), QStringLiteral("Medie"));
    EXPECT_EQ(t.p->cmbPavimenti->currentText(), QStringLiteral("Piastrelle"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(155, "0.000"));
    // isVisibleTo asks whether the block would appear once the page does, so it works whether or
    // not the page is on screen.
    EXPECT_FALSE(t.p->crnCodice->isVisibleTo(t.p));
    EXPECT_TRUE(t.p->crnCaratteristiche->isVisibleTo(t.p));
    t.p->rptCapacitaTermica->FocalizzaRiga(1);
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PAV1"));
    EXPECT_FALSE(t.p->crnSuperficie->isVisibleTo(t.p));
    EXPECT_FALSE(t.p->crnCaratteristiche->isVisibleTo(t.p));
    EXPECT_EQ(t.p->lblCapacitaTermica->text(), QStringLiteral("Capacità termica [kJ/K]"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(1234.5, "0.000"));
    // Nothing was edited: loading does not mark the project.
    EXPECT_EQ(t.modifiche, 0);
    // Restore discards an edit.
    t.p->txtCodiceStruttura->setText(QStringLiteral("XAB1"));
    t.p->btnRipristina_Click();
    // The new code was typed but not saved, so the element still holds PAV1 and the panel is
    // filled from it again.
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PAV1"));
}

TEST(CapacitaTermica, SceltaDalSelettoreDellaPagina)
{
    Pagina t;
    // This test needs a shown, active page, since it works with keyboard focus and real key
    // presses.
    MostraAttiva(*t.p);
    t.Origine(2);
    t.p->txtCodiceStruttura->setFocus();
    // Lets the focus change be delivered before the picker is opened from the field.
    QCoreApplication::processEvents();
    t.p->CampoCodice->ApriChiudi();
    ASSERT_TRUE(t.p->ucReport1->isVisible());
    // Opaque and floor components of the project, nothing else.
    EXPECT_EQ(t.p->ucReport1->CodiciVisibili(), (QStringList{"XAB1", "ab2", "PAR3", "INT5", "PAV1"}));
    // Typing narrows the list; Enter takes the focused row.
    t.p->txtCodiceStruttura->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(t.p->txtCodiceStruttura, QStringLiteral("pav"));
    // The match ignores case: "pav" typed in lower case leaves PAV1 and drops PAR3.
    EXPECT_EQ(t.p->ucReport1->CodiciVisibili(), QStringList{"PAV1"});
    // Enter is sent to the picker's list, not to the text field, and the one remaining row is
    // taken as if its code had been entered.
    QTest::keyClick(t.p->ucReport1->Lista(), Qt::Key_Return);
    EXPECT_FALSE(t.p->ucReport1->isVisible());
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PAV1"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Pavimento su terreno"));
    EXPECT_EQ(t.p->lblCapacitaTermica->text(), QStringLiteral("Capacità termica [kJ/K]"));
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(1234.5, "0.000"));
    // Another origin hides the picker and the component blocks.
    t.p->CampoCodice->ApriChiudi();
    // The picker was opened again just before, so that the change of origin has something to hide.
    t.Origine(1);
    EXPECT_FALSE(t.p->ucReport1->isVisible());
    EXPECT_TRUE(t.p->crnCodice->isHidden());
    EXPECT_TRUE(t.p->txtCodiceStruttura->text().isEmpty());
    // The manual entry starts from the component's value.
    EXPECT_EQ(t.p->txtCapacitaTermica->text(), Locale(1234.5, "0.000"));
    // Leaving the floor component brings back the label per square metre, while the figure in the
    // field stays the same.
    EXPECT_EQ(t.p->lblCapacitaTermica->text(), QStringLiteral("Capacità termica areica [kJ/(m²·K)]"));
}
