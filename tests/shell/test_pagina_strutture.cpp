// The components editor in the program: both instances reached from the
// ribbon, a component typed as a new user would, New emptying the project's
// editor, and (with BRX_SCHERMATE set) pictures of a wall, a double window and
// a thermal bridge.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "components/elenco_strutture.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/strutture/frm_strutture.h"
#include "shell/ui/area_lavoro.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace {

// Text typed into the boxes and text expected back from them both pass through here, so no test
// fixes a decimal separator: a value such as 0.6 is written and compared in whatever form the
// program's own formatter gives it.
QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaStrutture : public shell_test::AmbienteShell
{
protected:
    // The two editors are instances of one class, told apart by form name. The cast gives nullptr
    // when the form is absent or of another class, so callers assert the result before using it.
    static frmStrutture* Editor(frmMain& f, bool progetto)
    {
        return qobject_cast<frmStrutture*>(
            f.Form(progetto ? QStringLiteral("frmStruttureProgetto") : QStringLiteral("frmStruttureArchivio")));
    }

    // Fills the form with a complete wall but does not save it. The caller goes on to validate,
    // save or photograph it, and the tests that save several components first put the editor on a
    // new one.
    static void Parete(frmStrutture& e)
    {
        // Entry 0 is the wall; the tests below use 1 for the window, 2 for the thermal bridge and
        // 3 for the shutter box. The archive's editor has only three entries, so index 3 works in
        // the project's editor alone.
        e.cboComponente->setCurrentIndex(0);
        e.txtCodice->setText(QStringLiteral("M30"));
        e.txtDescrizione->setText(QStringLiteral("Muratura in laterizio da 30 cm"));
        // Choosing the position is what fills the two surface resistances. They are not typed
        // here, and the first test relies on that when it expects 0.13 and 0.04.
        e.cboGiacitura->setCurrentIndex(0);
        e.txtFattoreAssorbimentoSolare1->setText(L(0.6, "0.00"));
        // A wall is saved with its layers: one defined in place.
        StratoMostrato strato;
        // Thickness is in metres, so 0.3 matches the 30 cm of the description. By hand the layer
        // has a resistance of 0.3 / 0.5 = 0.6 m²K/W and a surface mass of 800 x 0.3 = 240 kg/m².
        strato.Codice = QStringLiteral("#M30");
        strato.Descrizione = QStringLiteral("Laterizio");
        strato.Conduttivita = L(0.5, "0.000");
        strato.Spessore = L(0.3, "0.00000");
        strato.MassaVolumica = L(800, "0.000");
        strato.CapacitaTermica = QStringLiteral("840");
        // The layer goes straight into the editor's element, replacing whatever list it held, and
        // not through the grid. MostraStrati must follow so that the widgets show what the element
        // now contains.
        e.Elemento().Strati = {strato};
        e.MostraStrati();
        // No irradiance threshold in a new project: the periodic check is not asked here.
        e.rc->item(1, 2)->setCheckState(Qt::Unchecked);
    }
};

TEST_F(PaginaStrutture, DueEditoriDallaBarraENuovoProgetto)
{
    frmMain& f = Avvia();
    frmStrutture* progetto = Editor(f, true);
    frmStrutture* archivio = Editor(f, false);
    ASSERT_NE(progetto, nullptr);
    ASSERT_NE(archivio, nullptr);
    // This flag separates the project's instance from the archive's; the checks that follow depend
    // on the two pointers not being swapped.
    EXPECT_TRUE(progetto->Strutture_Progetto);
    EXPECT_FALSE(archivio->Strutture_Progetto);

    // Command 104 brings up the project's editor and 107 the archive's. They are pages 6 and 5 of
    // the same ribbon group, 0, so only the page changes between the two calls.
    f.EseguiComando(104);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 0);
    EXPECT_EQ(f.Area().PaginaSelezionata(0), 6);
    f.EseguiComando(107);
    EXPECT_EQ(f.Area().PaginaSelezionata(0), 5);
    EXPECT_EQ(archivio->cboComponente->count(), 3);
    EXPECT_EQ(progetto->cboComponente->count(), 4);

    // A wall as a new user types it: the position fills the resistances.
    f.EseguiComando(104);
    Parete(*progetto);
    // Parete never writes these two boxes: the values can only come from the position it selects.
    // 0.13 and 0.04 are the usual internal and external surface resistances for horizontal heat
    // flow.
    EXPECT_EQ(progetto->txtRsi->text(), L(0.13, "0.00"));
    EXPECT_EQ(progetto->txtRse->text(), L(0.04, "0.00"));
    EXPECT_TRUE(progetto->ValidateForm());

    // New: the editor of the project's components is emptied; the archive's is not touched.
    archivio->txtCodice->setText(QStringLiteral("ARCH"));
    // The modified flag and the queued answer have to be in place before the command, because New
    // looks at them while it runs.
    f.ProgettoAperto().ProgettoModificato = false;
    Risposte.push_back(14);
    f.EseguiComando(50001);
    // An emptied editor has no type selected, which is -1; 0 would mean a wall. Not every box ends
    // up blank, though: the critical humidity goes back to its starting value of 80.
    EXPECT_EQ(progetto->cboComponente->currentIndex(), -1);
    EXPECT_TRUE(progetto->txtCodice->text().isEmpty());
    EXPECT_TRUE(progetto->txtRsi->text().isEmpty());
    EXPECT_EQ(progetto->txtUmCritica->text(), QStringLiteral("80"));
    EXPECT_EQ(archivio->txtCodice->text(), QStringLiteral("ARCH"));
}

TEST_F(PaginaStrutture, Schermate)
{
    // The pictures are made only on request. The variable names the target folder, which is
    // created with its parents when missing; without it the test is reported as skipped, not as
    // passed.
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmStrutture* progetto = Editor(f, true);
    frmStrutture* archivio = Editor(f, false);
    ASSERT_NE(progetto, nullptr);
    ASSERT_NE(archivio, nullptr);
    // A set window size keeps the pictures comparable between runs, and the window is shown so
    // that its pages get a real layout before anything is grabbed or scrolled.
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();

    f.EseguiComando(104);
    Parete(*progetto);
    progetto->rc->item(1, 0)->setCheckState(Qt::Checked);
    progetto->rc->item(1, 3)->setCheckState(Qt::Checked);
    // The wait runs the event loop, letting pending layout and repaint work finish. Grabbing
    // straight after the edits could catch the form half updated.
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureProgetto_parete.png")));

    // The same editor is used for the next picture, so the wall's values are cleared first and
    // cannot show up in the window's form.
    progetto->ResetForm();
    progetto->cboComponente->setCurrentIndex(1);
    progetto->txtCodice->setText(QStringLiteral("F120"));
    progetto->txtDescrizione->setText(QStringLiteral("Finestra doppia soggiorno"));
    progetto->cboTipoSerramento->setCurrentIndex(1);
    progetto->cboGiacitura->setCurrentIndex(0);
    progetto->txtDistanzaTelai->setText(QStringLiteral("120"));
    progetto->cboTipoVetro->setCurrentIndex(5);
    QTest::qWait(200);
    // Scrolling works on the current geometry, so it comes after the first wait, when the window's
    // sections have been laid out. The second wait lets the scrolled view repaint.
    progetto->vp()->ensureWidgetVisible(progetto->TabApportiSolari);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureProgetto_finestra_doppia.png")));

    f.EseguiComando(107);
    archivio->cboComponente->setCurrentIndex(2);
    archivio->txtCodice->setText(QStringLiteral("PT01"));
    archivio->txtDescrizione->setText(QStringLiteral("Balcone a sbalzo"));
    archivio->cboTipoPonteTermico->setCurrentIndex(1);
    archivio->cboDimensioni->setCurrentIndex(2);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureArchivio_ponte_termico.png")));
}


// Three components saved in the program, the project saved and opened again:
// the same list and values. One exported to the archive and the archive
// saved: after a restart it stands in Strutture.xml, without its checks.
TEST_F(PaginaStrutture, SalvaRiapriEdEsporta)
{
    const QString percorso = Documenti() + QStringLiteral("/Componenti.xml");
    // Holds what the editor showed for each component just after saving, keyed by code, for
    // comparison once the project has been reopened.
    QMap<QString, QStringList> campi;
    // Reads nine boxes whatever the component type, so the comparison also catches a value that
    // turns up in a box belonging to another type. The values are compared as displayed text, with
    // selections as index numbers.
    const auto Leggi = [](frmStrutture& e) {
        return QStringList{e.txtCodice->text(), e.txtDescrizione->text(), QString::number(e.cboComponente->currentIndex()),
                           e.txtRsi->text(), e.txtRse->text(), e.txtFattoreAssorbimentoSolare1->text(),
                           e.TxtTrasmittanzaPT->text(), e.txtTrasmittanzaCass->text(),
                           QString::number(e.cboSpeciali->currentIndex())};
    };
    {
        // Each run of the program has its own block. Riavvia starts the program afresh, so the
        // form and editor references of one run must not be used in the next.
        frmMain& f = Avvia();
        frmStrutture* p = Editor(f, true);
        ASSERT_NE(p, nullptr);
        f.EseguiComando(104);
        shell_test::AggiungiSeVuoto(*p);
        Parete(*p);
        // The transmittance check needs the project's climatic zone: not here.
        ASSERT_TRUE(p->PBSalva_Click()) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(f.MSG().NumeroRighe() - 1).toStdString() : "");
        // Read after the save and not before, so that anything saving itself settles in the boxes
        // is part of the expected values.
        campi.insert(QStringLiteral("M30"), Leggi(*p));
        // Starts a new component, so that the next save adds a row and leaves M30 as it is. Three
        // rows are expected after reopening.
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        p->cboComponente->setCurrentIndex(2);
        p->txtCodice->setText(QStringLiteral("PT1"));
        p->txtDescrizione->setText(QStringLiteral("Angolo"));
        p->cboOrigineDatiPonteTermico->setCurrentIndex(1);
        p->TxtTrasmittanzaPT->setText(L(0.15, "0.000"));
        ASSERT_TRUE(p->PBSalva_Click());
        campi.insert(QStringLiteral("PT1"), Leggi(*p));
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        p->cboComponente->setCurrentIndex(3);
        p->cboSpeciali->setCurrentIndex(1);
        p->txtCodice->setText(QStringLiteral("CAS"));
        p->txtDescrizione->setText(QStringLiteral("Cassonetto"));
        p->txtFattoreAssorbimentoSolare1->setText(L(0.6, "0.00"));
        p->cboOriginecassonetti->setCurrentIndex(1);
        p->txtTrasmittanzaCass->setText(L(1.5, "0.000"));
        ASSERT_TRUE(p->PBSalva_Click());
        campi.insert(QStringLiteral("CAS"), Leggi(*p));
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        // An ASSERT inside the helper would only leave the helper; this wrapper makes such a
        // failure end the test too. The first path has no extension and the second is the file
        // expected from it.
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Componenti"), percorso));
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmStrutture* p = Editor(f, true);
        ASSERT_NE(p, nullptr);
        // Asserted because the loop below addresses rows 0 to 2 directly.
        ASSERT_EQ(p->RigheMostrate(), 3);
        for (int r = 0; r < 3; ++r) {
            p->rptStrutture->setCurrentIndex(p->rptStrutture->model()->index(r, 0));
            // Selecting the row has loaded its component into the form. The expected values are
            // found by code, so row order does not matter, and an unknown code yields an empty
            // list that cannot equal nine values.
            const QString codice = p->CodiceRiga(r);
            EXPECT_EQ(Leggi(*p), campi.value(codice)) << codice.toStdString();
        }
        // Exported under a new code, the archive saved by the ribbon.
        p->rptStrutture->setCurrentIndex(p->rptStrutture->model()->index(0, 0));
        // Supplies the archive code in place of asking the user for it, so it must be set before
        // the export is triggered.
        p->ScegliCodiceArchivio = [](bool) { return QStringLiteral("ARCH-M30"); };
        p->btnGrid->Clic(PannelloAttivita::Esporta);
        f.EseguiComando(115);
    }
    {
        frmMain& f = Riavvia();
        // The lookup is made after a restart, so finding the code proves that the export reached
        // the archive on disk and not just the document in memory.
        const XmlNode s = mElencoStrutture::Trova(C().DocArchivioStrutture, QStringLiteral("ARCH-M30"));
        ASSERT_TRUE(s);
        EXPECT_FALSE(s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Verifiche")));
        frmStrutture* a = Editor(f, false);
        ASSERT_NE(a, nullptr);
        // The exported component is expected at the end of the archive's list, hence the last
        // index, the row count less one.
        const int riga = a->RigheMostrate() - 1;
        EXPECT_EQ(a->CodiceRiga(riga), QStringLiteral("ARCH-M30"));
    }
}

TEST_F(PaginaStrutture, SchermataElencoConCinqueComponenti)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmStrutture* p = Editor(f, true);
    ASSERT_NE(p, nullptr);
    // Five components with check flags and outcomes, as a calculation leaves them.
    XmlNode doc = C().DocStruttureProgetto;
    // The columns are code, description, type, transmittance outcome and interstitial condensation
    // outcome. An empty string means no outcome: M20 fails on transmittance and has none for
    // condensation, while COP passes the first and fails the second.
    const char* righe[][5] = {{"M30", "Muratura in laterizio da 30 cm", "Opaco", "Positiva", "Positiva"},
                              {"M20", "Tramezza verso vano scala", "Opaco", "Negativa", ""},
                              {"COP", "Copertura in legno ventilata", "Opaco", "Positiva", "Negativa"},
                              {"F120", "Finestra doppia soggiorno", "Trasparente", "Positiva", ""},
                              {"PT1", "Balcone a sbalzo", "Ponte termico", "", ""}};
    for (const auto& r : righe) {
        ComponenteEditor c;
        // The position in this list is the type number used from here on: 0 opaque, 1 transparent,
        // 2 thermal bridge. The texts in the table must match these exactly, since an unmatched
        // one would give -1.
        const int tipo = QStringList{QStringLiteral("Opaco"), QStringLiteral("Trasparente"), QStringLiteral("Ponte termico")}
                             .indexOf(QString::fromUtf8(r[2]));
        c.ScegliTipoComponente(tipo, true);
        c.TipoComponente = tipo;
        c.Codice = QString::fromUtf8(r[0]);
        c.Descrizione = QString::fromUtf8(r[1]);
        c.Giacitura = 0;
        c.Rsi = L(0.13, "0.00");
        c.Rse = L(0.04, "0.00");
        c.FattoreAssorbimento = L(0.6, "0.00");
        c.OrigineDatiPonteTermico = 1;
        c.TrasmittanzaPT = L(0.35, "0.000");
        // The flags follow the type: a wall asks for all three checks, the window F120 only for
        // transmittance, and the bridge PT1 for none.
        c.VerificaTrasmittanza = tipo != 2;
        c.VerificaMassa = tipo == 0;
        c.VerificaCondensa = tipo == 0;
        ElementoMostrato m;
        m.Azzera();
        m.Verifiche.Valori[0] = L(0.34, "0.00");
        m.Verifiche.Valori[1] = QString::fromUtf8(r[3]);
        m.Risultati = QStringList{L(1.2, "0.000"), L(0.312, "0.000")};
        // All five components get the same three layers, 0.335 m in total. The results are figures
        // for display and are not worked out from these layers, so changing one does not call for
        // changing the other.
        m.Strati = {StratoMostrato{QString(), QStringLiteral("INT01"), QStringLiteral("Intonaco di calce e gesso"),
                                   QStringLiteral("Si"), L(0.7, "0.000"), L(0.015, "0.000"), QString(), L(1400, "0"),
                                   L(1000, "0"), QStringLiteral("10")},
                    StratoMostrato{QString(), QStringLiteral("LAT30"), QStringLiteral("Blocco di laterizio alveolato"),
                                   QStringLiteral("No"), L(0.25, "0.000"), L(0.3, "0.000"), QString(), L(800, "0"),
                                   L(840, "0"), QStringLiteral("7")},
                    StratoMostrato{QString(), QStringLiteral("INT02"), QStringLiteral("Intonaco esterno"),
                                   QStringLiteral("Si"), L(0.9, "0.000"), L(0.02, "0.000"), QString(), L(1800, "0"),
                                   L(1000, "0"), QStringLiteral("20")}};
        // The component is written directly into the project's document without passing through
        // the form. The returned node is kept so that the outcomes of a calculation can be added
        // to it below.
        const XmlNode s = mElementoStruttura::Salvaxml(doc, c, m, true, 1, QString(), -1);
        if (tipo != 2)
            s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Output"))
                .UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), tipo == 0 ? QStringLiteral("0.312") : QStringLiteral("1.650"));
        if (tipo == 0) {
            XmlNode ig = s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Verifica_Igrometrica"));
            // Reuses the node when saving has already made one and creates it otherwise. Emptying
            // it next keeps the outcomes added below from standing beside earlier ones.
            if (!ig)
                ig = s.GetChildWithTag(QStringLiteral("Dati_Componente")).NewChild(QStringLiteral("Verifica_Igrometrica"));
            ig.RemoveAllChildren();
            ig.NewChild(QStringLiteral("Condensa_Superficiale")).NewChild(QStringLiteral("Esito")).NewChild(QStringLiteral("Verifica"), QStringLiteral("Positiva"));
            ig.NewChild(QStringLiteral("Condensa_Interstiziale")).NewChild(QStringLiteral("Esito")).NewChild(QStringLiteral("Verifica"), QString::fromUtf8(r[4]));
        }
    }
    // The document was filled without the editor's knowledge, so its list has to be loaded again
    // before the window is shown.
    p->CaricaGrigliaStrutture();
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    f.EseguiComando(104);
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureProgetto_elenco.png")));
    p->vp()->ensureWidgetVisible(p->rptComposizione);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureProgetto_elenco_strati.png")));
}

} // namespace

// A wall whose summer checks the site does not require (irradiance under the
// procedure's threshold), saved and shown again from the file: the check
// grids show the irradiance, the requirement and both limits the file holds,
// each outcome beside the icon the component list gives it, and the file
// keeps the time shift as the calculation of the project writes it.
TEST_F(PaginaStrutture, VerificheEstiveRimostrateDalFile)
{
    const QString percorso = Documenti() + QStringLiteral("/Estive.xml");
    // Returns nine texts: six from the third column of the checks grid, rows 4 to 9, then three
    // outcomes from the other grid. A missing cell gives an empty text, so positions stay fixed
    // and two readings can be compared directly.
    const auto griglia = [](frmStrutture& e) {
        QStringList v;
        for (int r : {4, 5, 6, 7, 8, 9})
            v << (e.vsVerifiche->item(r, 2) ? e.vsVerifiche->item(r, 2)->text() : QString());
        for (int k : {0, 1, 2})
            v << (e.rc->item(2, k) ? e.rc->item(2, k)->text() : QString());
        return v;
    };
    QStringList calcolate;
    {
        frmMain& f = Avvia();
        frmStrutture* p = Editor(f, true);
        ASSERT_NE(p, nullptr);
        // The site as the climate page leaves it: zone E, July's irradiance
        // under the national 290 W/m².
        XmlNode clima = C().DocValoriClimatici;
        // The site data goes in before the wall is saved, because saving is what produces the
        // results read below. With 269.58 against the limit of 290, the summer checks come out as
        // not required.
        clima.UpdateChildContent(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
        XmlNode massima = clima.NewChild(QStringLiteral("Massima_insolazione"));
        massima.AddAttribute(QStringLiteral("Mese"), QStringLiteral("7"));
        massima.AddAttribute(QStringLiteral("Valore"), QStringLiteral("269.58"));
        ASSERT_FLOAT_EQ(C().IrradianzaLimite, 290.0f);
        f.EseguiComando(104);
        shell_test::AggiungiSeVuoto(*p);
        Parete(*p);
        // Includes column 2, which Parete has just switched off: here the summer check must be
        // asked for, so that the answer is that the site does not require it.
        for (int k : {0, 1, 2})
            p->rc->item(1, k)->setCheckState(Qt::Checked);
        ASSERT_TRUE(p->PBSalva_Click()) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(f.MSG().NumeroRighe() - 1).toStdString() : "");
        calcolate = griglia(*p);
        // Not required: the irradiance, the answer, the two limits of the
        // tables for a vertical wall, and no verdict on them.
        EXPECT_EQ(calcolate.mid(0, 6), (QStringList{L(269.58, "0.00"), QStringLiteral("No"), L(0.12, "0.00"),
                                                     QStringLiteral("Non richiesta"), QStringLiteral("230"),
                                                     QStringLiteral("Non richiesta")}));
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Estive"), percorso));
    }
    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    frmStrutture* p = Editor(f, true);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->RigheMostrate(), 1);
    p->rptStrutture->setCurrentIndex(p->rptStrutture->model()->index(0, 0));
    ASSERT_EQ(p->txtCodice->text(), QStringLiteral("M30"));
    EXPECT_EQ(griglia(*p), calcolate);
    // The outcome's icon is the list's for the same check: not required.
    const auto immagine = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
    // Each pair joins a row of the checks grid to the list column for the same check. Rows 7 and 9
    // are the two that read as not required above.
    for (const auto& [riga, colonna] : {std::pair{9, 6}, std::pair{7, 7}}) {
        const QIcon elenco = p->rptStrutture->model()->index(0, colonna).data(Qt::DecorationRole).value<QIcon>();
        // Without this, two missing icons would both give empty images and the comparison would
        // pass. Icons have no equality of their own, which is why their 16 x 16 pictures are
        // compared.
        ASSERT_FALSE(elenco.isNull()) << colonna;
        EXPECT_EQ(immagine(p->vsVerifiche->item(riga, 1)->icon()), immagine(elenco)) << riga;
    }
    // One time shift in the file: the lag of the calculation, with its sign,
    // as the EN ISO 13786 output beside it holds it.
    const XmlNode s = mElencoStrutture::Trova(C().DocStruttureProgetto, QStringLiteral("M30"));
    const XmlNode out = s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Output"));
    const QString salvato = out.GetChildWithTag(QStringLiteral("Periodic_Thermal_Transmittance"))
                                .GetChildContent(QStringLiteral("TimeShift"));
    const QString calcolato = out.GetChildWithTag(QStringLiteral("Risultati_13786"))
                                  .GetChildWithTag(QStringLiteral("Periodic_Thermal_Transmittance"))
                                  .GetChildContent(QStringLiteral("TimeShift"));
    // An empty text would convert to 0, so its absence is ruled out first. The sign is then
    // checked, and the value kept beside it must be the same number at three decimals: -9.8765
    // would be stored as -9.877, with a point in any locale.
    ASSERT_FALSE(calcolato.isEmpty());
    EXPECT_LT(calcolato.toDouble(), 0.0);
    EXPECT_EQ(salvato, QString::number(calcolato.toDouble(), 'f', 3));
}
