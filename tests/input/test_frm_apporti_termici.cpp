// The internal gains page on the zone's page state, through its controls.
#include "supporto_input.h"

#include "app/liste_zona.h"
#include "app/numeri.h"
#include "document/file_progetto.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/need/termini_zona.h"
#include "xml/percorsi_xml.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/generale/pagine_home.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace input_test;

namespace {

// Text as a user would type it into a field; F below gives the form the page writes back. The
// tests use T for input and F for what they read after the page has formatted it.
QString T(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Two fixed decimals with the separators in force, so 373.7 reads "373,70" under Italian symbols.
// Expected texts go through here rather than being literals, so they follow whichever symbols are
// current.
QString F(double v)
{
    return Locale(v, "0.00");
}

// A page wired to a fresh project. It is a local in each test, so every test starts from its own
// context, project and message list.
struct Pagina
{
    explicit Pagina(bool tabelleInstallate = false) : c(tabelleInstallate), progetto(*c)
    {
        pagina = std::make_unique<frmApportiTermici>(*c, progetto.Zona.ApportiTermici);
        CollegaApportiTermici(progetto, *pagina);
        // The callback captures this, so the fixture must stay where it was constructed while the
        // page can still call it.
        pagina->PortaAvanti = [this](PaginaInput&) { ++portataAvanti; };
        // Runs after the page is connected, so the page takes part in the creation of the new
        // project. The tests rely on the list already holding its blank place holder at this
        // point.
        mFileOp::NuovoProgetto(progetto);
        // Cleared last, so that a flag found set later comes from the test's own actions and not
        // from the set-up.
        progetto.ProgettoModificato = false;
    }

    // An entry typed into the panel (a number of units and gains left empty
    // when not given).
    void Compila(const QString& descrizione, int origine, int uso, double area, const QString& unita = "1")
    {
        frmApportiTermici& p = *pagina;
        // An empty list's panel opens with "Aggiungi", as the user does.
        AggiungiSeVuoto(p);
        // The origin goes in before the use, because the use list is disabled until an origin is
        // chosen. Nothing is stored here: the caller still has to save.
        p.txtDescrizione->setText(descrizione);
        p.cmbOrigineDati->setCurrentIndex(origine);
        p.cmbDestinazioneUso->setCurrentIndex(uso);
        p.txtNumUnita->setText(unita);
        p.txtArea->setText(T(area));
    }
    QString Cella(int riga, int cella) const
    {
        // Testo wants a record index, not a row. The two can differ, since the season filter and
        // the blank place holder leave records without a row. The tests read description, use,
        // area and Φint from cells 3 to 6.
        GrigliaElementi* g = pagina->rptApportiTermici;
        return g->Testo(g->RecordDiRiga(riga), cella);
    }
    // The live list, not a copy. Adding an entry may reallocate the vector, so a reference to one
    // element must not be kept across Aggiungi or Duplica; calling this again is the way to reach
    // it.
    std::vector<DatiApporto>& Elementi() { return progetto.Zona.ApportiTermici.Elementi; }

    // Declaration order matters: the project is built from the context and the page from both.
    // Members are destroyed in reverse, so the page goes first, while the objects it was given
    // still exist.
    ContestoProva c;
    Progetto progetto;
    std::unique_ptr<frmApportiTermici> pagina;
    int portataAvanti = 0;
};

} // namespace

TEST(FrmApportiTermici, PaginaNuova)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    EXPECT_EQ(p.cmbOrigineDati->count(), 2);
    EXPECT_EQ(p.cmbDestinazioneUso->count(), 14);
    // An index of -1 means no choice yet, which differs from origin 0, a real choice.
    EXPECT_EQ(p.cmbOrigineDati->currentIndex(), -1);
    // The use waits for an origin; G is shown, never typed, until origin 1.
    EXPECT_FALSE(p.cmbDestinazioneUso->isEnabled());
    EXPECT_FALSE(p.txtApportiGlobali->isEnabled());
    EXPECT_FALSE(p.txtApportiInterni->isEnabled());
    // isHidden tells whether the frame itself was hidden. The page is never shown in this test, so
    // isVisible would be false for every control and prove nothing.
    EXPECT_TRUE(p.CrnApportiOccupanti->isHidden());
    EXPECT_EQ(p.txtNumUnita->text(), QStringLiteral("1"));
    EXPECT_EQ(t.Elementi().size(), 1u);
    // Its blank place holder is no element: no row.
    EXPECT_EQ(p.rptApportiTermici->NumeroRighe(), 0);
    // Read by record index directly, as there is no row to go through. The text carries both
    // season marks, the same ones that the project's FiltroElementi uses.
    EXPECT_EQ(p.rptApportiTermici->Testo(0, 0), QStringLiteral("<i> <e>"));
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(p.btnGrid->Visibile(n)) << n;
    EXPECT_EQ(p.SchedaRibbon, 1);
    EXPECT_EQ(p.GruppoSpazioLavoro, 1);
    EXPECT_EQ(p.IndicePagina, 2);
}

TEST(FrmApportiTermici, AbitazioneSalvataEMostrataNellaGriglia)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    // Origin 0 with use 0: the gains come from the floor area alone, so the frame for typing them
    // stays disabled.
    t.Compila(QStringLiteral("Alloggio"), 0, 0, 100.0);
    EXPECT_FALSE(p.CrnApportiGlobali->isEnabled());
    ASSERT_TRUE(p.btnSalva_Click()) << t.c.messaggi.Testi().join(u'\n').toStdString();
    const DatiApporto& d = t.Elementi()[0];
    EXPECT_EQ(d.Descrizione, QStringLiteral("Alloggio"));
    EXPECT_EQ(d.OrigineDeiDati, QStringLiteral("0"));
    EXPECT_EQ(d.DestinazioneUso, 0);
    EXPECT_FLOAT_EQ(d.ApportiInterni, 373.7f);
    // The stored global gain can be absent, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(d.ApportiGlobali);
    // G is stored rounded: 373.7 / 100 = 3.737 becomes 3.74. Φint therefore cannot be rebuilt from
    // it, as 3.74 × 100 would give 374 instead of 373.7.
    EXPECT_FLOAT_EQ(*d.ApportiGlobali, 3.74f);
    EXPECT_EQ(d.NumeroUnita, 1);
    EXPECT_FLOAT_EQ(d.SuperficieUtileDiPavimento, 100.0f);
    EXPECT_TRUE(d.Riscaldamento && d.Raffrescamento);
    EXPECT_EQ(t.Cella(0, 3), QStringLiteral("Alloggio"));
    EXPECT_EQ(t.Cella(0, 4), ModuloB::ListaDestinazioniUso().at(0));
    EXPECT_EQ(t.Cella(0, 5), F(100.0));
    EXPECT_EQ(t.Cella(0, 6), F(373.7));
    {
        // The row as an Italian user sees it.
        SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
        p.VisualizzaGriglia();
        EXPECT_EQ(t.Cella(0, 5), QStringLiteral("100,00"));
        EXPECT_EQ(t.Cella(0, 6), QStringLiteral("373,70"));
    }
    p.VisualizzaGriglia();
    EXPECT_EQ(p.txtApportiGlobali->text(), F(3.74));
    EXPECT_TRUE(t.progetto.ProgettoModificato);

    // Restore brings back the stored area and gains.
    p.txtArea->setText(T(80));
    // Setting the text from code does not move the focus, so the recalculation is called directly.
    p.CalcolaApportiInterni();
    // For a dwelling Φint is not proportional to the area: 80 m² gives 323.87, while 80 × 3.737
    // would be 298.96.
    EXPECT_EQ(p.txtApportiInterni->text(), F(323.87));
    p.btnRipristina_Click();
    EXPECT_EQ(p.txtArea->text(), F(100.0));
    EXPECT_EQ(p.txtApportiInterni->text(), F(373.7));

    // A zero area from a file shows a plain 0.
    t.Elementi()[0].SuperficieUtileDiPavimento = 0.0f;
    p.VisualizzaGriglia();
    EXPECT_EQ(t.Cella(0, 5), QStringLiteral("0"));
}

TEST(FrmApportiTermici, VerificheDelPannello)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    // The focus checks below need an active window; without one QApplication::focusWidget() would
    // not return the page's controls.
    MostraAttiva(p);
    AggiungiSeVuoto(p);

    // A description and no origin: message 1 for the origin, page forward.
    p.txtDescrizione->setText(QStringLiteral("Ufficio"));
    EXPECT_FALSE(p.btnSalva_Click());
    // The whole list of errors is compared, so exactly one message is expected. Messages pile up
    // from one attempt to the next, which is why the list is cleared before each new case.
    EXPECT_EQ(t.c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{StandardDi(p, p.cmbOrigineDati, 1)});
    EXPECT_EQ(QApplication::focusWidget(), p.cmbOrigineDati);
    EXPECT_GE(t.portataAvanti, 1);
    // A refused save leaves the record as it was: the description typed in the panel has not
    // reached the place holder.
    EXPECT_TRUE(t.Elementi()[0].Descrizione.isEmpty());

    // Origin 1 and the three gains empty: no gains, message 1 on the use list.
    t.c.messaggi.ClearReportlist();
    t.Compila(QStringLiteral("Ufficio"), 1, 3, 100.0);
    EXPECT_TRUE(p.CrnApportiOccupanti->isVisibleTo(&p));
    EXPECT_FALSE(p.btnSalva_Click());
    EXPECT_EQ(t.c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{StandardDi(p, p.cmbDestinazioneUso, 1)});
    EXPECT_EQ(QApplication::focusWidget(), p.cmbDestinazioneUso);
    EXPECT_TRUE(t.Elementi()[0].Descrizione.isEmpty());

    // The area: 9999999 is accepted, 9999999.5 refused with message 2.
    t.c.messaggi.ClearReportlist();
    // One gain is enough to get past the check on the use list, so the next refusals can only
    // concern the area. This value of 2 stays in the field for the rest of the test.
    p.txtApportiGlobali->setText(T(2));
    p.txtArea->setText(QStringLiteral("9999999"));
    EXPECT_TRUE(p.Apply()) << t.c.messaggi.Testi().join(u'\n').toStdString();
    // The decimal separator is taken from the current symbols, so the text is a valid number under
    // any locale and is refused for its size, not its form.
    p.txtArea->setText(QStringLiteral("9999999") + SimboliLocale::Correnti().decimale + QStringLiteral("5"));
    EXPECT_FALSE(p.Apply());
    EXPECT_EQ(t.c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{StandardDi(p, p.txtArea, 2)});

    // A gain per m² of 9999999 is refused; the number of units of 0 is reset to 1.
    t.c.messaggi.ClearReportlist();
    p.txtArea->setText(T(100));
    // The same figure was accepted as an area above: the upper limit is included for the area and
    // excluded for this gain.
    p.txtApportiOccupanti->setText(QStringLiteral("9999999"));
    EXPECT_FALSE(p.Apply());
    EXPECT_EQ(t.c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{StandardDi(p, p.txtApportiOccupanti, 2)});
    t.c.messaggi.ClearReportlist();
    // The refused gain is removed first, otherwise its error would be reported again and hide the
    // case of the units.
    p.txtApportiOccupanti->clear();
    p.txtNumUnita->setText(QStringLiteral("0"));
    // The check fails even though it corrects the field: the user sees the message and the value 1
    // together.
    EXPECT_FALSE(p.Apply());
    EXPECT_EQ(t.c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{StandardDi(p, p.txtNumUnita, 2)});
    EXPECT_EQ(p.txtNumUnita->text(), QStringLiteral("1"));

    // Leaving a field recomputes Φint (the user tabs in and clicks elsewhere).
    p.txtArea->setFocus(Qt::TabFocusReason);
    p.txtArea->setText(T(150));
    p.txtDescrizione->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    // G is still 2 and the other gains are empty, so 2 × 150 = 300. Both fields are also rewritten
    // with two decimals.
    EXPECT_EQ(p.txtApportiInterni->text(), F(300.0));
    EXPECT_EQ(p.txtArea->text(), F(150.0));
}

TEST(FrmApportiTermici, InvioPassaAlCampoSeguenteESegnaLaModifica)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    MostraAttiva(p);
    AggiungiSeVuoto(p);
    p.txtDescrizione->setFocus();
    // Real key presses, since the point is that typing alone marks the project as modified, before
    // any save.
    QTest::keyClicks(p.txtDescrizione, QStringLiteral("Alloggio"));
    EXPECT_TRUE(t.progetto.ProgettoModificato);
    QTest::keyClick(p.txtDescrizione, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p.cmbOrigineDati);
    // Moving on with Enter must not raise errors, although the panel is still incomplete.
    EXPECT_TRUE(t.c.messaggi.Testi().isEmpty());
}

TEST(FrmApportiTermici, DuplicaSecondoLaLunghezzaDellaDescrizione)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    // 63 characters is the longest description tried that still allows a copy; 64, tried below,
    // turns the command off.
    t.Compila(QString(63, u'a'), 0, 3, 10.0);
    ASSERT_TRUE(p.btnSalva_Click());
    EXPECT_TRUE(p.btnGrid->Abilitato(PannelloAttivita::Duplica));
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    ASSERT_EQ(t.Elementi().size(), 2u);
    // The copy is compared as a whole record, description included: duplicating adds nothing to
    // the name.
    EXPECT_EQ(t.Elementi()[1], t.Elementi()[0]);

    t.Compila(QString(64, u'b'), 0, 3, 10.0);
    ASSERT_TRUE(p.btnSalva_Click());
    EXPECT_FALSE(p.btnGrid->Abilitato(PannelloAttivita::Duplica));

    // Under the Lombardy procedure "Aggiungi" and "Duplica" are off.
    p.AbilitaAggiungiDuplica(false);
    EXPECT_FALSE(p.btnGrid->Abilitato(PannelloAttivita::Aggiungi));
    p.AbilitaAggiungiDuplica(true);
    // Only "Aggiungi" is checked after the switch back on. The current description still has 64
    // characters, which is enough to keep "Duplica" off.
    EXPECT_TRUE(p.btnGrid->Abilitato(PannelloAttivita::Aggiungi));
}

TEST(FrmApportiTermici, ComandiDiElencoEStagioniSegnanoIlProgettoModificato)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    // Aggiungi on the empty list takes its place holder: the records are as they were.
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(t.Elementi().size(), 1u);
    // The place holder now counts as an entry being edited, so it gains a row while the number of
    // records stays at 1.
    EXPECT_EQ(p.rptApportiTermici->NumeroRighe(), 1);
    EXPECT_FALSE(t.progetto.ProgettoModificato);
    t.Compila(QStringLiteral("Alloggio"), 0, 0, 100.0);
    ASSERT_TRUE(p.btnSalva_Click());
    // The save has set the flag; it is cleared so that the next check sees the effect of
    // "Aggiungi" alone. The same is done before each command below.
    t.progetto.ProgettoModificato = false;
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(t.Elementi().size(), 2u);
    EXPECT_TRUE(t.progetto.ProgettoModificato);

    // A refused delete changes nothing and marks nothing.
    t.progetto.ProgettoModificato = false;
    // The answer given to the confirmation question: false refuses the delete, true accepts it.
    t.c.dialoghi.Si = false;
    p.btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(t.Elementi().size(), 2u);
    EXPECT_FALSE(t.progetto.ProgettoModificato);
    t.c.dialoghi.Si = true;
    p.btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(t.Elementi().size(), 1u);
    EXPECT_TRUE(t.progetto.ProgettoModificato);

    // A season box.
    t.progetto.ProgettoModificato = false;
    GrigliaElementi* g = p.rptApportiTermici;
    // Column 2 is the cooling box. Writing the check state through the model does what a click on
    // the box does, without needing the page on screen.
    const QModelIndex i = g->Vista()->model()->index(0, 2);
    g->Vista()->model()->setData(i, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(t.Elementi()[0].Raffrescamento);
    EXPECT_TRUE(t.progetto.ProgettoModificato);

    // The season filter of the project.
    t.progetto.FiltroElementi = QStringLiteral("<e>");
    // Changing the filter does not redraw the list by itself; Action(0) makes the page apply it.
    // The entry has just lost its cooling season, so "<e>" leaves no row and the panel is
    // disabled.
    p.Action(0);
    EXPECT_EQ(g->NumeroRighe(), 0);
    EXPECT_FALSE(p.FrameApportiTermici->isEnabled());
    // With both marks in the filter an entry valid for heating only is listed again: it does not
    // need to have both seasons.
    t.progetto.FiltroElementi = QStringLiteral("<i> <e>");
    p.Action(0);
    EXPECT_EQ(g->NumeroRighe(), 1);
}

TEST(FrmApportiTermici, TabelleDiScelta)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    // An empty folder of the test's own, so the missing-table case does not depend on what is
    // installed.
    QTemporaryDir prospetti;
    (*t.c).CartellaProspetti = prospetti.path();
    t.Compila(QStringLiteral("Negozio"), 1, 8, 100.0);
    EXPECT_FALSE(p.btnProspettoGlobali->isEnabled());
    EXPECT_TRUE(p.btnProspettoOccupanti->isEnabled());
    EXPECT_TRUE(p.btnProspettoApparechiature->isEnabled());

    // No table installed: the note, and nothing else.
    p.txtApportiOccupanti->setText(T(2));
    p.btnProspettoOccupanti_Click();
    EXPECT_EQ(t.c.messaggi.Testi(), QList<QString>{QStringLiteral("Impossibile visualizzare prospetto mancante!")});
    EXPECT_FALSE(p.Prospetto->isVisible());
    EXPECT_EQ(p.txtApportiOccupanti->text(), T(2));

    // A table: the clicked value lands in the field asking for it, "0.00".
    QFile f(prospetti.filePath(QStringLiteral("11300-1_Prospetto_12.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<table><tr><td><a href=\"valore:6,5\">6,5</a></td></tr></table>");
    // Closed before the button is pressed, so the content is written out when the page opens the
    // table.
    f.close();
    p.btnProspettoApparechiature_Click();
    EXPECT_TRUE(p.Prospetto->isVisible());
    EXPECT_TRUE(p.Prospetto->windowTitle().contains(QStringLiteral("prospetto 12")));
    // Stands for the click on the link. The value arrives with a comma here and with a dot further
    // down, and both must be read as 6.5.
    p.Prospetto->HyperClick(QStringLiteral("6,5"));
    EXPECT_EQ(p.txtApportiApparecchiature->text(), F(6.5));
    // Φint waits for the next check or the Save: nothing shown meanwhile.
    EXPECT_TRUE(p.txtApportiInterni->text().isEmpty());
    p.Prospetto_RitornaRisultato(p.txtApportiGlobali, QStringLiteral("6.5"));
    EXPECT_EQ(p.txtApportiGlobali->text(), F(6.5));
    // Only the page's gains fields take a value.
    p.Prospetto_RitornaRisultato(p.txtArea, QStringLiteral("7"));
    EXPECT_EQ(p.txtArea->text(), T(100));
}

// Two entries typed as a new user would, saved with the project, read back,
// and used by the calculation.
TEST(FrmApportiTermici, AndataERitornaConIlProgettoEIlCalcolo)
{
    // This test runs a real calculation and looks up a municipality, so it asks the context for
    // the installed tables.
    Pagina t(true);
    frmApportiTermici& p = *t.pagina;
    // The Home pages of a real site, so that the project can be calculated.
    std::unique_ptr<frmGeneral> generale(CreaPaginaGenerale(*t.c, t.progetto.Generale));
    std::unique_ptr<frmDatiClimatici> clima(CreaPaginaDatiClimatici(*t.c, t.progetto.DatiClimatici, generale.get()));
    CollegaPagineHome(t.progetto, *generale, *clima);
    generale->txtDescrizioneProgetto->setText(QStringLiteral("Palazzina"));
    generale->cboAmbitoIntervento->SelezionaItemData(10);
    generale->cboClassificazioneEdificio->setCurrentIndex(0);
    generale->txtVolumeLordo->setText(QStringLiteral("1200"));
    generale->cboOrigineSuperficie->setCurrentIndex(1);
    generale->cboOrigineSuperficieUtile->setCurrentIndex(1);
    ASSERT_TRUE(generale->Apply()) << t.c.messaggi.Testi().join(u'\n').toStdString();
    // Region, province and municipality go from the widest to the narrowest, and each of the last
    // two is validated as soon as it is set, as leaving the field would do.
    clima->cboRegione->ImpostaTesto(QStringLiteral("Lombardia"));
    clima->cboProvincia->ImpostaTesto(QStringLiteral("Milano"));
    clima->ValidateField(clima->cboProvincia);
    clima->cboComune->ImpostaTesto(QStringLiteral("Sesto San Giovanni"));
    clima->ValidateField(clima->cboComune);
    clima->cboZonaGeografica->setCurrentIndex(0);
    clima->cmbCategoriaTerreno->setCurrentIndex(1);
    ASSERT_TRUE(clima->Apply()) << t.c.messaggi.Testi().join(u'\n').toStdString();
    MostraAttiva(p);
    AggiungiSeVuoto(p);
    // Types into a field as a user does. Selecting the old text makes the typing replace it, and
    // Tab leaves the field so that the page recalculates; the pending events must run before the
    // results are read.
    const auto digita = [&](QWidget* campo, const QString& testo) {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            e->selectAll();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    // A flat of 100 m², then an office of 250 m².
    digita(p.txtDescrizione, QStringLiteral("Appartamento"));
    p.cmbOrigineDati->setCurrentIndex(0);
    p.cmbDestinazioneUso->setCurrentIndex(0);
    digita(p.txtArea, QStringLiteral("100"));
    EXPECT_EQ(p.txtApportiInterni->text(), F(373.7));
    QTest::mouseClick(p.crnPulsanti()->btnSalva, Qt::LeftButton);
    ASSERT_EQ(t.Elementi()[0].Descrizione, QStringLiteral("Appartamento"));
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(QApplication::focusWidget(), p.txtDescrizione);
    digita(p.txtDescrizione, QStringLiteral("Ufficio"));
    p.cmbOrigineDati->setCurrentIndex(0);
    p.cmbDestinazioneUso->setCurrentIndex(3);
    digita(p.txtArea, QStringLiteral("250"));
    EXPECT_EQ(p.txtApportiGlobali->text(), F(6.0));
    // For the office the gain is a fixed rate: 6 × 250 = 1500.
    EXPECT_EQ(p.txtApportiInterni->text(), F(1500.0));
    QTest::mouseClick(p.crnPulsanti()->btnSalva, Qt::LeftButton);
    ASSERT_EQ(t.Elementi().size(), 2u);
    EXPECT_TRUE(t.progetto.ProgettoModificato);

    const QString percorso = t.c.cartella.filePath(QStringLiteral("apporti.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(t.progetto, percorso));
    // Empties the page before loading, so the values checked afterwards can only come from the
    // file.
    mFileOp::NuovoProgetto(t.progetto);
    EXPECT_EQ(p.rptApportiTermici->NumeroRighe(), 0);
    EXPECT_TRUE(p.txtDescrizione->text().isEmpty());

    ASSERT_TRUE(mFileOp::CaricaProgetto(t.progetto, percorso));
    ASSERT_EQ(p.rptApportiTermici->NumeroRighe(), 2);
    EXPECT_EQ(t.Cella(0, 3), QStringLiteral("Appartamento"));
    EXPECT_EQ(t.Cella(1, 6), F(1500.0));
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Appartamento"));
    EXPECT_EQ(p.txtApportiInterni->text(), F(373.7));
    EXPECT_EQ(p.txtApportiGlobali->text(), F(3.74));
    // Focusing a row loads its record into the panel. Row 1 is the office, with use 3.
    p.rptApportiTermici->FocalizzaRiga(1);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Ufficio"));
    EXPECT_EQ(p.cmbDestinazioneUso->currentIndex(), 3);
    EXPECT_EQ(p.txtApportiGlobali->text(), F(6.0));
    EXPECT_EQ(p.txtApportiInterni->text(), F(1500.0));

    // F9 on the reopened project: the building steps read both entries (the
    // later steps need a plant, which this project does not have).
    t.c.messaggi.ClearReportlist();
    mCalcolo::AgganciCalcolo soloEdificio;
    // Limits the run to the steps that are present, so the absence of a plant does not stop it.
    soloEdificio.SoloPassiPresenti = true;
    mCalcolo::AmbienteCalcolo ambiente;
    ambiente.Contesto = &*t.c;
    ambiente.Messaggi = &t.c.messaggi;
    ambiente.Agganci = &soloEdificio;
    ambiente.Progetto = (*t.c).DocProgetto;
    // The general page of this new project is blank: the set-points it would hold.
    // Nor has it the thermal capacity and the ventilation the calculation asks
    // of every conditioned zone.
    for (XmlNode zona = ambiente.Progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); zona; zona = zona.NextSibling()) {
        for (const char* stagione : {"Riscaldamento", "Raffrescamento"})
            mCalcolo::TrovaNodo(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"), QString::fromLatin1(stagione))
                .UpdateChildContent(QStringLiteral("Temperatura"), QStringLiteral("20"));
        const XmlNode capacita = zona.SearchForTag(XmlNode(), QStringLiteral("Capacita_Termica"));
        // A missing node ends the test here, rather than adding children to a null node.
        ASSERT_FALSE(capacita.isNull());
        const XmlNode elemento = capacita.NewChild(QStringLiteral("Elemento"));
        elemento.NewChild(QStringLiteral("Riscaldamento"), QStringLiteral("True"));
        elemento.NewChild(QStringLiteral("Raffrescamento"), QStringLiteral("True"));
        elemento.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Solai e pareti"));
        elemento.NewChild(QStringLiteral("Superficie"), QStringLiteral("350"));
        elemento.NewChild(QStringLiteral("Capacita"), QStringLiteral("165"));
        const XmlNode ventilazione = zona.SearchForTag(XmlNode(), QStringLiteral("Ventilazione"));
        ASSERT_FALSE(ventilazione.isNull());
        const XmlNode ricambio = ventilazione.NewChild(QStringLiteral("Zona_Ventilazione"));
        ricambio.NewChild(QStringLiteral("Riscaldamento"), QStringLiteral("True"));
        ricambio.NewChild(QStringLiteral("Raffrescamento"), QStringLiteral("True"));
        ricambio.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Ricambio naturale"));
        ricambio.NewChild(QStringLiteral("Hveadj"), QStringLiteral("20"));
    }
    ambiente.Tabelle = (*t.c).DocTabelle;
    ambiente.Verifiche = (*t.c).DocVerifiche;
    ambiente.Risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    ASSERT_TRUE(mCalcolo::EseguiControlloCalcolo(ambiente, true)) << t.c.messaggi.Testi().join(u'\n').toStdString();
    const XmlNode suh = ambiente.Risultati.SearchForTag(XmlNode(), QStringLiteral("Suh"));
    ASSERT_FALSE(suh.isNull());
    // The useful floor area of the zone is the sum of the two entries: 100 + 250 = 350.
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumero(suh.GetContent()), 350.0);
    // The monthly internal gains of the heating balance: Φint times the month.
    const XmlNode qint = ambiente.Risultati.SearchForTag(XmlNode(), QStringLiteral("Qint"));
    ASSERT_FALSE(qint.isNull());
    const double gennaio = mGlobalFunctions::LeggiNumero(qint.GetAttrValue(QStringLiteral("gen")));
    const double febbraio = mGlobalFunctions::LeggiNumero(qint.GetAttrValue(QStringLiteral("feb")));
    EXPECT_GT(gennaio, 0.0);
    // Φint is constant through the year, so two months differ only by their days: 31 / 28. Taking
    // the ratio keeps the check independent of the unit of the monthly values.
    EXPECT_NEAR(gennaio / febbraio, 31.0 / 28.0, 1e-6);
    const XmlNode zona = (*t.c).DocProgetto.GetChildWithTag(QStringLiteral("Zone")).GetChildWithTag(QStringLiteral("Zona"));
    ASSERT_FALSE(zona.isNull());
    double phiH = 0.0;
    double phiC = 0.0;
    float afH = 0.0f;
    float afC = 0.0f;
    QString errore;
    ASSERT_TRUE(mCalcolo::CalcolaApportiInterni(zona, phiH, phiC, afH, afC, errore)) << errore.toStdString();
    // 373.7 for the flat plus 1500 for the office. The tolerance is tight enough to show that the
    // flat's stored Φint is used: the rounded G would give 374 + 1500 = 1874.
    EXPECT_NEAR(phiH, 1873.7, 1e-3);
}

// Each zone has its own entries: a zone switch stores the page's list into
// the zone it leaves and shows the one it enters; an unconditioned zone shows
// an empty list and keeps the page available.
TEST(FrmApportiTermici, OgniZonaHaLeSueVoci)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    // The key of the first zone is kept now, because adding a zone makes the new one current.
    const QString prima = t.progetto.ZonaCorrente;
    t.Compila(QStringLiteral("Alloggio"), 0, 0, 100.0);
    ASSERT_TRUE(p.btnSalva_Click());

    ASSERT_TRUE(mZone::AggiungiZona(t.progetto));
    const QString seconda = t.progetto.ZonaCorrente;
    ASSERT_NE(seconda, prima);
    EXPECT_EQ(p.rptApportiTermici->NumeroRighe(), 0);
    EXPECT_TRUE(p.txtDescrizione->text().isEmpty());
    t.Compila(QStringLiteral("Ufficio"), 0, 3, 250.0);
    ASSERT_TRUE(p.btnSalva_Click());

    mZone::CambiaZona(t.progetto, prima, false);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Alloggio"));
    EXPECT_EQ(p.txtApportiInterni->text(), F(373.7));
    mZone::CambiaZona(t.progetto, seconda, false);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Ufficio"));
    EXPECT_EQ(p.txtApportiInterni->text(), F(1500.0));
    EXPECT_TRUE(p.isEnabled());

    // The second zone made unconditioned: its gains are not read back.
    t.progetto.Zona.ZoneGenerale.Dati.Climatizzata = false;
    mZone::CambiaZona(t.progetto, prima, false);
    mZone::CambiaZona(t.progetto, seconda, false);
    EXPECT_EQ(p.rptApportiTermici->NumeroRighe(), 0);
    EXPECT_TRUE(p.txtDescrizione->text().isEmpty());
    EXPECT_FALSE(p.FrameApportiTermici->isEnabled());

    // The spin button steps the units within 1 to 9999.
    AggiungiSeVuoto(p);
    // From the initial 1: up to 2, down to 1, and a second step down that stays at 1. At 9999 a
    // step up has no effect either.
    p.UD1Su->click();
    EXPECT_EQ(p.txtNumUnita->text(), QStringLiteral("2"));
    p.UD1Giu->click();
    p.UD1Giu->click();
    EXPECT_EQ(p.txtNumUnita->text(), QStringLiteral("1"));
    p.txtNumUnita->setText(QStringLiteral("9999"));
    p.UD1Su->click();
    EXPECT_EQ(p.txtNumUnita->text(), QStringLiteral("9999"));
}

// Φint is shown once the floor area it comes from is there: never 0,00 for
// gains not yet calculated.
TEST(FrmApportiTermici, ApportiInterniSoloConLArea)
{
    Pagina t;
    frmApportiTermici& p = *t.pagina;
    p.resize(1100, 800);
    p.show();
    // The page must really be on screen, because this test drives the lists and the area with the
    // keyboard alone.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    AggiungiSeVuoto(p);
    p.cmbOrigineDati->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.cmbOrigineDati, Qt::Key_Home);
    p.cmbDestinazioneUso->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.cmbDestinazioneUso, Qt::Key_Home);
    // Home selects use 0 and three steps down reach use 3, the office. Each step changes the use
    // while the area is still empty, which is when a premature 0,00 could appear.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(p.cmbDestinazioneUso, Qt::Key_Down);
    ASSERT_EQ(p.cmbDestinazioneUso->currentIndex(), 3);
    EXPECT_TRUE(p.txtApportiInterni->text().isEmpty()) << p.txtApportiInterni->text().toStdString();
    p.txtArea->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p.txtArea, QStringLiteral("100"));
    QTest::keyClick(p.txtArea, Qt::Key_Tab);
    EXPECT_FALSE(p.txtApportiInterni->text().isEmpty());
    // By now the area is 100 and Φint has been calculated, so the field holds a figure other than
    // zero.
    EXPECT_NE(p.txtApportiInterni->text(), F(0.0));
}
