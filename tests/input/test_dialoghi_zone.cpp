// The zone dialogs driven as a user would: duplication with its name check,
// the orientation preview, the ordering of the zones and the per-mille shares
// written into the zones document and shown by the zone page.
#include "supporto_input.h"

#include "app/liste_zona.h"
#include "document/file_progetto.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/progetto.h"
#include "engine/envelope/formule_involucro.h"
#include "document/zone.h"
#include "xml/percorsi_xml.h"
#include "input/ui/zone/frm_ordina_zone.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_quote_millesimali.h"
#include "input/ui/zone/frm_zone_generale.h"

#include "input/ui/casella_numerica.h"

#include <QApplication>
#include <QGroupBox>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <functional>

using namespace input_test;

namespace {

// The window side: the real dialogs, each driven by a script once it shows.
class ShellDialoghi : public InterfacciaShellProgetto
{
public:
    // Has to be set before a dialog is asked for, because Mostra dereferences it.
    Progetto* P = nullptr;
    // Null until SetUp has built the page.
    frmZoneGenerale* Pagina = nullptr;
    // The last zone list and current zone passed to the selector, kept so that a test can compare
    // them.
    QStringList Selettore;
    QString SelettoreCorrente;
    // Script for the next dialog. It must be set before any call that opens one, as calling an
    // empty std::function throws, and it must end by closing the dialog, because the call under
    // test waits for that.
    std::function<void(frmOrientamentoZona&)> Copione;

    // Passes the notice on to the zone page. Calls that arrive before the page exists are dropped.
    void ZonaCaricata() override
    {
        if (Pagina)
            Pagina->ZonaCaricata();
    }
    void AggiornaSelettoreZone(const QStringList& zone, const QString& corrente) override
    {
        Selettore = zone;
        SelettoreCorrente = corrente;
    }
    // Opens the real dialog and lets Copione work it. The timer is armed before
    // SetOrientamentoZona takes control, and with zero delay it fires as soon as events are
    // processed there, when the dialog is up. With the dialog as its context the timer cannot fire
    // after the dialog is gone. The result and the name are handed back as the dialog gives them.
    bool Mostra(const XmlNode& zona, int azione, QString& nome)
    {
        frmOrientamentoZona dialogo(*P);
        QTimer::singleShot(0, &dialogo, [this, &dialogo] { Copione(dialogo); });
        return dialogo.SetOrientamentoZona(zona, azione, nome);
    }
    bool DuplicazioneZona(const XmlNode& copia, QString& nome) override
    {
        return Mostra(copia, frmOrientamentoZona::AzioneDuplicazione, nome);
    }
    bool OrientamentoZona(const XmlNode& zona) override
    {
        // Turning a zone does not rename it; this string only fills the reference that Mostra
        // needs.
        QString nessuno;
        return Mostra(zona, frmOrientamentoZona::AzioneOrientamento, nessuno);
    }
};

// Sets up a project of three zones joined to a real zone page and to the scripted shell. The tests
// call mZone or open a dialog directly, then read the outcome back from the zones document, the
// project and the messages.
class DialoghiZone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shell is connected before the page is built and before NuovoProgetto runs, so
        // notices sent while the project is being loaded already reach the page.
        shell.P = &progetto;
        progetto.Shell = &shell;
        pagina = std::make_unique<frmZoneGenerale>(progetto);
        shell.Pagina = pagina.get();
        mFileOp::NuovoProgetto(progetto);
        // The new project brings one zone and these calls add two. A fatal failure here keeps the
        // test body from running.
        ASSERT_TRUE(mZone::AggiungiZona(progetto));
        ASSERT_TRUE(mZone::AggiungiZona(progetto));
        // Building the project counts as neither a change nor a source of messages, so the flag
        // and the messages a test finds later come from its own steps.
        progetto.ProgettoModificato = false;
        c.messaggi.ClearReportlist();
    }

    // Zone ids in document order, read afresh from the zones document at each call, so they show
    // what has been written and not what a dialog displays.
    QStringList Ids() const
    {
        QStringList l;
        const XmlNode& zone = c.contesto->DocZone;
        for (XmlNode z = zone.GetChildWithTag(QStringLiteral("Zona")); !z.isNull(); z = z.NextSibling())
            l << z.GetAttrValue(QStringLiteral("id"));
        return l;
    }

    // The order of these members matters: the project is built from *c, and the page, declared
    // last, is destroyed while the project and the shell it uses still exist.
    ContestoProva c;
    Progetto progetto{*c};
    ShellDialoghi shell;
    std::unique_ptr<frmZoneGenerale> pagina;
};

} // namespace

TEST_F(DialoghiZone, DuplicazioneComeUnNuovoUtente)
{
    const QStringList prima = Ids();
    ASSERT_EQ(prima.size(), 3);
    // Kept apart because a successful duplication changes the current zone.
    const QString corrente = progetto.ZonaCorrente;

    // Another zone's name in other case: refused, the dialog stays; then Annulla.
    bool restaAperto = false;
    QString titolo;
    shell.Copione = [&](frmOrientamentoZona& d) {
        titolo = d.windowTitle();
        EXPECT_TRUE(d.GbRinomina->isVisibleTo(&d));
        // Upper case and two trailing spaces: neither may make an existing name pass as a new one.
        d.txtDescrizioneZona->setText(prima.first().toUpper() + QStringLiteral("  "));
        d.btnOk->click();
        // Read before Annulla closes the dialog. An accepted name would already have hidden it and
        // left this false.
        restaAperto = d.isVisible();
        d.btnAnnulla->click();
    };
    EXPECT_FALSE(mZone::DuplicaZona(progetto, corrente));
    EXPECT_EQ(titolo, QStringLiteral("Duplica zona"));
    EXPECT_TRUE(restaAperto);
    // Exactly one message: the refusal posts it and cancelling adds none.
    ASSERT_EQ(c.messaggi.Numero(), 1);
    EXPECT_EQ(c.messaggi.Righe().first().testo,
              QStringLiteral("Attenzione! Impossibile rinominare la zona. Descrizione zona già esistente."));
    EXPECT_EQ(Ids(), prima);

    // The proposed name as it stands, turned "Asse N - S" + 90: the copy is made.
    QString proposto;
    shell.Copione = [&](frmOrientamentoZona& d) {
        proposto = d.txtDescrizioneZona->text();
        d.optSpecchio[1]->click();
        d.optRotazione[2]->click();
        // The mirror comes first, then 90 degrees clockwise. North stays north on that axis and
        // then turns to E; south-east becomes south-west and then NO.
        EXPECT_EQ(d.vsPreview->item(1, 1)->text(), QStringLiteral("E"));
        EXPECT_EQ(d.vsPreview->item(4, 1)->text(), QStringLiteral("NO"));
        d.btnOk->click();
    };
    EXPECT_TRUE(mZone::DuplicaZona(progetto, corrente));
    EXPECT_FALSE(proposto.isEmpty());
    // The copy goes to the end of the list, the other zones keep their places, and the copy
    // becomes the current zone.
    EXPECT_EQ(Ids(), prima + QStringList{proposto});
    EXPECT_EQ(progetto.ZonaCorrente, proposto);
    EXPECT_TRUE(progetto.ProgettoModificato);
}

TEST_F(DialoghiZone, OrientamentoAnnullatoNonCambiaNulla)
{
    // The whole document is compared as text, so a change in any zone would show, not only one in
    // the zone being turned.
    const QString xml = c.contesto->DocZone.GetXml();
    // Annulla, or Esc after Enter has moved on from a choice: nothing turns.
    for (const bool tastiera : {false, true}) {
        QString titolo;
        bool restaAperto = false;
        shell.Copione = [&](frmOrientamentoZona& d) {
            titolo = d.windowTitle();
            EXPECT_FALSE(d.GbRinomina->isVisibleTo(&d));
            // A choice is made in both passes before leaving; otherwise cancelling would have
            // nothing to discard.
            d.optSpecchio[3]->click();
            if (!tastiera) {
                d.btnAnnulla->click();
                // Leaves only the script. In this pass restaAperto stays false, which is why it is
                // compared with tastiera below.
                return;
            }
            d.optSpecchio[3]->setFocus();
            // Enter on a choice has to move the focus to another widget and keep the dialog open,
            // not confirm it. Esc is then sent to the widget that received the focus.
            QTest::keyClick(d.optSpecchio[3], Qt::Key_Return);
            restaAperto = d.isVisible();
            QWidget* successivo = d.focusWidget();
            ASSERT_NE(successivo, nullptr);
            EXPECT_NE(successivo, d.optSpecchio[3]);
            QTest::keyClick(successivo, Qt::Key_Escape);
        };
        EXPECT_FALSE(mZone::OrientaZona(progetto, progetto.ZonaCorrente)) << tastiera;
        EXPECT_EQ(titolo, QStringLiteral("Orientamento zona"));
        EXPECT_EQ(restaAperto, tastiera);
        EXPECT_FALSE(progetto.ProgettoModificato);
        EXPECT_EQ(c.contesto->DocZone.GetXml(), xml);
    }
}

TEST_F(DialoghiZone, OrdinamentoSuEGiu)
{
    const QStringList prima = Ids();
    frmOrdinaZone d(progetto);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ordinamento zone"));
    EXPECT_EQ(d.Ids(), prima);
    EXPECT_EQ(d.ListaZone->currentRow(), 0);

    // The first zone up, the last one down: nothing moves.
    d.btnSu->click();
    EXPECT_EQ(Ids(), prima);
    d.ListaZone->setCurrentRow(2);
    d.btnGiu->click();
    EXPECT_EQ(Ids(), prima);
    // A move that is not possible must not mark the project as changed either.
    EXPECT_FALSE(progetto.ProgettoModificato);

    // Down twice and up once: one place lower, still selected.
    d.ListaZone->setCurrentRow(0);
    d.btnGiu->click();
    d.btnGiu->click();
    d.btnSu->click();
    const QStringList attesi{prima.at(1), prima.at(0), prima.at(2)};
    EXPECT_EQ(Ids(), attesi);
    EXPECT_EQ(d.ListaZone->currentRow(), 1);
    EXPECT_EQ(d.ListaZone->currentItem()->text(), prima.at(0));
    EXPECT_TRUE(progetto.ProgettoModificato);

    // Read before OrdinaZone, to show that reordering leaves the current zone as it was.
    const QString corrente = progetto.ZonaCorrente;
    d.btnChiudi->click();
    mZone::OrdinaZone(progetto);
    EXPECT_EQ(shell.Selettore, attesi);
    EXPECT_EQ(shell.SelettoreCorrente, corrente);
}

namespace {

// Adds a child whose attributes m0 to m11 each hold a twelfth of the yearly figure; 3000 gives
// twelve times 250. Seventeen significant digits let a double be read back unchanged, so the
// months add up to the year again but for rounding.
void Serie(const XmlNode& padre, const QString& tag, double annuo)
{
    const XmlNode s = padre.NewChild(tag);
    for (int m = 0; m < 12; ++m)
        s.AddAttribute(QStringLiteral("m%1").arg(m), QString::number(annuo / 12.0, 'g', 17));
}

} // namespace

namespace {

// A project document with the results of a calculation for the zones given.
XmlNode DocumentoConRisultati(const XmlNode& docZone, const QStringList& ids, const QList<double>& qhr,
                              const QList<double>& qhw, const QList<double>& suh, const QList<double>& sv)
{
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    const XmlNode zone = doc.NewChild(QStringLiteral("Zone"));
    const XmlNode out = doc.NewChild(QStringLiteral("Output_11300"));
    const XmlNode energia = out.NewChild(QStringLiteral("Energia_Termica_Utile_Effettiva"));
    const XmlNode acs = out.NewChild(QStringLiteral("Acqua_Calda_Sanitaria")).NewChild(QStringLiteral("Zone"));
    const XmlNode dim = out.NewChild(QStringLiteral("Dati_Dimensionali"));
    const XmlNode ep = out.NewChild(QStringLiteral("EP"));
    // The four number lists are read by the index of the zone, so each must be at least as long as
    // ids.
    for (int i = 0; i < ids.size(); ++i) {
        // A clone goes in, so the zone in docZone stays where it is. It is taken as the zone
        // stands now, so changes to the zones have to be made before this function is called.
        zone.AddChildTree(mZone::TrovaZonaPerId(docZone, ids.at(i)).Clone());
        const XmlNode e = energia.NewChild(QStringLiteral("Zona"));
        e.AddAttribute(QStringLiteral("id"), ids.at(i));
        Serie(e.NewChild(QStringLiteral("Riscaldamento")), QStringLiteral("Qhr"), qhr.at(i));
        const XmlNode a = acs.NewChild(QStringLiteral("Zona"));
        a.AddAttribute(QStringLiteral("id"), ids.at(i));
        Serie(a, QStringLiteral("Qhw"), qhw.at(i));
        // A tenth of the yearly Qhw: 1523400 gives 152340, or 12695 a month.
        Serie(a, QStringLiteral("QlWer"), qhw.at(i) * 0.1);
        const XmlNode d = dim.NewChild(QStringLiteral("Zona"));
        d.AddAttribute(QStringLiteral("id"), ids.at(i));
        d.NewChild(QStringLiteral("Suh"), QString::number(suh.at(i)));
        const XmlNode p = ep.NewChild(QStringLiteral("Zona"));
        p.AddAttribute(QStringLiteral("id"), ids.at(i));
        p.NewChild(QStringLiteral("Riscaldamento")).NewChild(QStringLiteral("Rapporto_SV"), QString::number(sv.at(i)));
    }
    return doc;
}

// Marks the zone as classified and sets its share. Dati_Generali must already be there; the index
// node is added only when missing, so a second call updates it and does not create another. The
// share is stored as given, with a decimal point.
void Classifica(const XmlNode& zona, const QString& quota)
{
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    dg.UpdateChildContent(QStringLiteral("Classificazione"), QStringLiteral("True"));
    XmlNode ipe = dg.GetChildWithTag(QStringLiteral("Indice_Prestazione_Energetica"));
    if (ipe.isNull())
        ipe = dg.NewChild(QStringLiteral("Indice_Prestazione_Energetica"));
    ipe.UpdateChildContent(QStringLiteral("Quota_Millesimale"), quota);
}

} // namespace

// Pictures of the three dialogs, for a look under a real display server; runs
// only when BRX_SCHERMATE names a folder.
TEST_F(DialoghiZone, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE non impostata";
    QDir().mkpath(cartella);
    const QStringList vecchi = Ids();
    const QStringList nomi{QStringLiteral("Appartamento piano terra"), QStringLiteral("Appartamento primo piano"),
                           QStringLiteral("Uffici piano secondo")};
    // The old ids are read beforehand because renaming changes them; from here on the zones are
    // found by their new names.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mZone::RinominaZona(progetto, vecchi.at(i), nomi.at(i)));
    for (int i = 0; i < 3; ++i)
        Classifica(mZone::TrovaZonaPerId(c.contesto->DocZone, nomi.at(i)), QStringLiteral("333.33"));
    // Built after renaming and classifying, since the zones are cloned into it with the names and
    // shares they have at this point.
    c.contesto->DocProgetto = DocumentoConRisultati(c.contesto->DocZone, nomi, {8423150, 6120480, 9876540},
                                                    {1523400, 1498700, 402300}, {96.5, 94.2, 130.8},
                                                    {0.612, 0.485, 0.733});
    c.contesto->DocRisultati = c.contesto->DocProgetto.GetChildWithTag(QStringLiteral("Output_11300"));
    // The wait lets the window be shown and painted before it is grabbed.
    auto foto = [&](QDialog& d, const QString& file) {
        d.show();
        d.activateWindow();
        QTest::qWait(150);
        EXPECT_TRUE(d.grab().save(cartella + QLatin1Char('/') + file));
    };
    {
        frmOrientamentoZona d(progetto);
        // The action is set directly, without SetOrientamentoZona, so the dialog does not wait for
        // an answer and can be photographed in both of its forms.
        d.ImpostaAzione(frmOrientamentoZona::AzioneDuplicazione, QStringLiteral("Appartamento primo piano (2)"));
        d.optSpecchio[1]->click();
        d.optRotazione[2]->click();
        foto(d, QStringLiteral("duplica_zona.png"));
        d.ImpostaAzione(frmOrientamentoZona::AzioneOrientamento);
        foto(d, QStringLiteral("orientamento_zona.png"));
    }
    {
        frmOrdinaZone d(progetto);
        d.ListaZone->setCurrentRow(1);
        foto(d, QStringLiteral("ordina_zone.png"));
    }
    {
        frmQuoteMillesimali d(progetto);
        foto(d, QStringLiteral("quote_millesimali.png"));
        // Changes the criterion in the open dialog, so the second picture shows the shares worked
        // out again.
        d.optCalcolo[3]->click();
        foto(d, QStringLiteral("quote_millesimali_superficie.png"));
    }
}

TEST_F(DialoghiZone, QuoteMillesimaliScritteEMostrate)
{
    // Two classified zones and an unconditioned one, with a calculation's results.
    const QStringList ids = Ids();
    // The last value belongs to the unconditioned zone and must stay out of the sum: 3000 of 4000
    // makes 750 per mille, while counting the 500 as well would give 666.67.
    const double qhr[] = {3000, 1000, 500};
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    const XmlNode zone = doc.NewChild(QStringLiteral("Zone"));
    const XmlNode out = doc.NewChild(QStringLiteral("Output_11300"));
    const XmlNode energia = out.NewChild(QStringLiteral("Energia_Termica_Utile_Effettiva"));
    const XmlNode acs = out.NewChild(QStringLiteral("Acqua_Calda_Sanitaria")).NewChild(QStringLiteral("Zone"));
    const XmlNode dim = out.NewChild(QStringLiteral("Dati_Dimensionali"));
    const XmlNode ep = out.NewChild(QStringLiteral("EP"));
    for (int i = 0; i < 3; ++i) {
        const XmlNode z = mZone::TrovaZonaPerId(c.contesto->DocZone, ids.at(i));
        XmlNode dg = z.GetChildWithTag(QStringLiteral("Dati_Generali"));
        dg.UpdateChildContent(QStringLiteral("Classificazione"), QStringLiteral("True"));
        dg.UpdateChildContent(QStringLiteral("Zona_Climatizzata"), i == 2 ? QStringLiteral("False") : QStringLiteral("True"));
        XmlNode ipe = dg.GetChildWithTag(QStringLiteral("Indice_Prestazione_Energetica"));
        if (ipe.isNull())
            ipe = dg.NewChild(QStringLiteral("Indice_Prestazione_Energetica"));
        // A starting share that no criterion tried below produces, so a value that was written can
        // be told from one left alone.
        ipe.UpdateChildContent(QStringLiteral("Quota_Millesimale"), QStringLiteral("100"));
        // Cloned after the updates above, so the project document holds the zone with its new
        // classification.
        zone.AddChildTree(z.Clone());
        for (const XmlNode& padre : {energia, acs, dim, ep}) {
            const XmlNode r = padre.NewChild(QStringLiteral("Zona"));
            r.AddAttribute(QStringLiteral("id"), ids.at(i));
            // Every branch gets an entry with the zone's id, but only some get figures. Hot water
            // is zero, so the need for heating alone decides the shares under criterion 1, and
            // equal areas of 100 give equal shares under criterion 3.
            if (padre == energia)
                Serie(r.NewChild(QStringLiteral("Riscaldamento")), QStringLiteral("Qhr"), qhr[i]);
            else if (padre == acs)
                Serie(r, QStringLiteral("Qhw"), 0);
            else if (padre == dim)
                r.NewChild(QStringLiteral("Suh"), QStringLiteral("100"));
        }
    }
    c.contesto->DocProgetto = doc;
    c.contesto->DocRisultati = out;
    progetto.ZonaCorrente = ids.first();
    // The zones were edited straight in the document, so the first one is made current again
    // through CambiaZona before the dialogs and the page are used.
    mZone::CambiaZona(progetto, ids.first(), true);
    // Reads the share from the zones document at each call, independently of what the dialog
    // shows.
    auto quota = [this](const QString& id) {
        return mCalcolo::LeggiContenuto(mZone::TrovaZonaPerId(c.contesto->DocZone, id), QStringLiteral("Dati_Generali"),
                                        QStringLiteral("Indice_Prestazione_Energetica"),
                                        QStringLiteral("Quota_Millesimale"));
    };

    // Annulla, or Esc in the grid, after switching criteria writes nothing.
    for (const bool tastoEsc : {false, true}) {
        frmQuoteMillesimali d(progetto);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ripartizione quote millesimali"));
        EXPECT_GE(d.minimumWidth(), 480);
        // Two rows for three classified zones: the unconditioned one is left out.
        ASSERT_EQ(d.RigheZone(), 2);
        d.show();
        d.optCalcolo[1]->click();
        d.optCalcolo[3]->click();
        // Criterion 3 goes by area, 100 of 200, hence 500. It differs from the stored 100, so the
        // checks below would notice if it had been written.
        EXPECT_EQ(d.Cella(0, 6), Locale(500, "0.00"));
        if (tastoEsc)
            QTest::keyClick(d.rpt, Qt::Key_Escape);
        else
            d.btnClose->click();
        EXPECT_FALSE(d.isVisible()) << tastoEsc;
        EXPECT_EQ(d.result(), QDialog::Rejected) << tastoEsc;
        EXPECT_EQ(quota(ids.at(0)), QStringLiteral("100")) << tastoEsc;
        EXPECT_FALSE(progetto.ProgettoModificato) << tastoEsc;
    }

    // Enter in the grid presses OK.
    frmQuoteMillesimali d(progetto);
    d.show();
    d.optCalcolo[1]->click();
    EXPECT_EQ(d.Cella(0, 6), Locale(750, "0.00"));
    EXPECT_EQ(d.Cella(1, 6), Locale(250, "0.00"));
    // The totals come right after the two zone rows, and the shares must add up to 1000.
    EXPECT_EQ(d.Cella(2, 0), QStringLiteral("Totali"));
    EXPECT_EQ(d.Cella(2, 6), Locale(1000, "0.00"));
    QTest::keyClick(d.rpt, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The document takes the plain number, while the grid and the page show it formatted with two
    // decimals.
    EXPECT_EQ(quota(ids.at(0)), QStringLiteral("750"));
    EXPECT_EQ(quota(ids.at(1)), QStringLiteral("250"));
    // The zone outside the calculation keeps the share it had.
    EXPECT_EQ(quota(ids.at(2)), QStringLiteral("100"));
    EXPECT_TRUE(progetto.ProgettoModificato);
    // The zone page shows the current zone's new share.
    EXPECT_EQ(pagina->txtMillesimi->text(), Locale(750, "0.00"));
}

// A window with movable screens turned from south to west, by reorienting
// the zone and by duplicating it turned: its monthly solar areas are those of
// the new exposure, in the pages and in the zone the project file is written
// from, without the window being saved again.
TEST_F(DialoghiZone, RiorientamentoRicalcolaLeAreeSolari)
{
    // Works out the twelve solar areas the window should have at an exposure. The window is taken
    // by value, so the caller's one is not touched. It uses the page's own calculation: the test
    // checks that turning a zone triggers it, not that the formula is right.
    const auto areeDi = [](DatiTrasparente d, int esposizione) {
        d.Esposizione = esposizione;
        const ModuloB::Mensile f =
            ModuloB::TrovaFrazioneSchermature(ModuloB::ListaEsposizioni().value(esposizione));
        std::array<float, 12> frazione{};
        // The screen fractions are indexed from 1 and the window's months from 0, so f[1] goes to
        // frazione[0] and f[12] to frazione[11].
        for (std::size_t m = 0; m < 12; ++m)
            frazione[m] = f[m + 1];
        PaginaInvolucroTrasparente::CalcolaValoriDerivati(d, frazione);
        return d.Asol;
    };
    const int sud = int(ModuloB::ListaEsposizioni().indexOf(QStringLiteral("Sud")));
    const int ovest = int(ModuloB::ListaEsposizioni().indexOf(QStringLiteral("Ovest")));
    // indexOf gives -1 for a name that is not in the list, which would otherwise go on as an
    // exposure.
    ASSERT_GE(sud, 0);
    ASSERT_GE(ovest, 0);
    // Both passes work on the same project, so the window is set up again each time; the first
    // pass leaves it facing west.
    for (const bool duplica : {false, true}) {
        SCOPED_TRACE(duplica ? "duplicata" : "riorientata");
        PaginaInvolucroTrasparente& t = progetto.Zona.InvolucroTrasparente;
        t.Elementi.assign(1, DatiTrasparente{});
        // The defaults come before the values below, which they would otherwise wipe out.
        t.AzzeraElemento(0);
        DatiTrasparente& d = t.Elementi[0];
        d.Descrizione = QStringLiteral("Finestra soggiorno");
        d.Codice_Struttura = QStringLiteral("F1");
        d.Numero_Serramenti = 1;
        d.Superficie_Serramento = 2.0f;
        d.Superficie_Vetro = 1.6f;
        d.Ggl = 0.67f;
        d.Fglsh = 0.3f;
        d.Schermatura_Permanente_Stato = true;
        d.Asol = areeDi(d, sud);
        d.Esposizione = sud;
        // Copies, because the call under test replaces or recalculates the window they come from.
        const std::array<float, 12> aSud = d.Asol;
        const std::array<float, 12> aOvest = areeDi(d, ovest);
        // If the two exposures gave equal areas, the checks below would pass even without a
        // recalculation.
        ASSERT_NE(aSud[0], aOvest[0]);

        shell.Copione = [](frmOrientamentoZona& dlg) {
            // 90 degrees clockwise without a mirror: south becomes west.
            dlg.optRotazione[2]->click();
            dlg.btnOk->click();
        };
        // Duplicating makes the copy current, so the id of the original has to be kept to find it
        // again afterwards.
        const QString origine = progetto.ZonaCorrente;
        ASSERT_TRUE(duplica ? mZone::DuplicaZona(progetto, origine) : mZone::OrientaZona(progetto, origine));
        // Fetched again after the call. In the duplicating pass the loaded zone is now the copy.
        const DatiTrasparente& e = progetto.Zona.InvolucroTrasparente.Elementi.at(0);
        EXPECT_EQ(e.Esposizione, ovest);
        for (std::size_t m = 0; m < 12; ++m)
            EXPECT_FLOAT_EQ(e.Asol[m], aOvest[m]) << m;
        // The zone as the file takes it.
        XmlNode corrente;
        for (XmlNode z = c.contesto->DocZone.GetChildWithTag(QStringLiteral("Zona")); z; z = z.NextSibling())
            if (z.GetAttrValue(QStringLiteral("id")) == progetto.ZonaCorrente)
                corrente = z;
        ASSERT_TRUE(corrente);
        // The zone has a single window, so the first Asol found is the one wanted; its first
        // attribute is compared with the first month.
        const XmlNode asol = corrente.SearchForTag(XmlNode(), QStringLiteral("Asol"));
        ASSERT_TRUE(asol);
        EXPECT_FLOAT_EQ(asol.GetAttributeValue(0).toFloat(), aOvest[0]);
        if (duplica) {
            // The original zone keeps its south window.
            XmlNode primo;
            for (XmlNode z = c.contesto->DocZone.GetChildWithTag(QStringLiteral("Zona")); z; z = z.NextSibling())
                if (z.GetAttrValue(QStringLiteral("id")) == origine)
                    primo = z;
            ASSERT_TRUE(primo);
            const XmlNode asolPrimo = primo.SearchForTag(XmlNode(), QStringLiteral("Asol"));
            ASSERT_TRUE(asolPrimo);
            // The previous pass left this zone facing west in the document. Finding the south
            // value shows that DuplicaZona stores the zone as it was edited in memory, and turns
            // only the copy.
            EXPECT_FLOAT_EQ(asolPrimo.GetAttributeValue(0).toFloat(), aSud[0]);
        }
    }
}
