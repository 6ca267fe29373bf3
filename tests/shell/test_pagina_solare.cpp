// The solar thermal page in the program: a plant from Appendix C with two
// obstructions and a storage entered through the controls (the storage's
// losses on the solar storage page its command opens), saved, opened again
// with the same values, then F9 gives the solar contribution.

#include "aiuti_progetto_completo.h"
#include "aiuti_pagine.h"
#include "tests/tastiera.h"

#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

QString C2(double v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.00");
}

class PaginaSolare : public shell_test::AmbienteShell
{
protected:
    static frmST* Solare(frmMain& f) { return qobject_cast<frmST*>(f.Form(QStringLiteral("frmST"))); }
    static frmAccumulo* Accumulo(frmMain& f)
    {
        return qobject_cast<frmAccumulo*>(f.Form(QStringLiteral("frmRiscAccumuloSolare")));
    }
};

// A number typed as the user types it, in the locale's form.
void Digita(QLineEdit* casella, double valore)
{
    casella->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(casella, N(valore));
    QApplication::processEvents();
}

void Spunta(QCheckBox* casella)
{
    QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(6, casella->height() / 2));
    QApplication::processEvents();
}

// The warnings and errors in the messages pane about the solar plant or its
// storage (the complete project's zones have notices of their own).
QStringList AvvisiSolare(frmMain& f)
{
    QStringList avvisi;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i) {
        const QString testo = f.MSG().TestoRiga(i);
        if (f.MSG().IconaRiga(i) <= 1
            && (testo.contains(QStringLiteral("solare"), Qt::CaseInsensitive)
                || testo.contains(QStringLiteral("accumulo"), Qt::CaseInsensitive)))
            avvisi << testo;
    }
    return avvisi;
}

// The complete project with the fixture's solar plant (a use, collectors by
// Appendix C) and no storage: its box unticked, as the program writes it.
void ConSolareSenzaAccumulo(const QString& percorso)
{
    shell_test::CopiaProgettoCompleto(percorso);
    const XmlNode pieno = XmlNode::NuovoDocumento();
    ASSERT_TRUE(pieno.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/pieno.xml")));
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    const XmlNode solare = progetto.GetChildWithTag(QStringLiteral("Solare_Termico"));
    ASSERT_TRUE(solare);
    ASSERT_TRUE(solare.LoadXml(pieno.GetChildWithTag(QStringLiteral("Solare_Termico")).GetXml()));
    solare.UpdateChildContent(QStringLiteral("Accumulo_SiNo"), QStringLiteral("False"));
    for (const QString& tag : {QStringLiteral("Accumulo_Solare"), QStringLiteral("Accumulo")}) {
        ASSERT_TRUE(solare.HasChildWithTag(tag)) << tag.toStdString();
        solare.RemoveChild(tag);
    }
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

} // namespace

TEST_F(PaginaSolare, DalleCaselleAlFileERitornoPoiF9)
{
    const QString percorso = Documenti() + QStringLiteral("/Solare.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    {
        frmMain& f = Avvia();
        f.EseguiComando(35003, percorso);
        frmST* s = Solare(f);
        frmAccumulo* acc = Accumulo(f);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(acc, nullptr);
        QAction* comando = f.Ribbon().Azione(209);
        ASSERT_NE(comando, nullptr);
        EXPECT_FALSE(comando->isEnabled());

        // A use alone is a plant without storage: its page stays closed.
        s->cboUtilizzo->setCurrentIndex(2);
        EXPECT_FALSE(comando->isEnabled());
        s->cboOrigineDati->setCurrentIndex(1);
        s->cboTipologiaCollettore->setCurrentIndex(2);
        s->txtSuperficieApertura->setText(N(4));
        s->txtInclinazione->setText(N(30));
        s->txtAzimut->setText(N(-15));
        s->cboNloop->setCurrentIndex(2);
        s->cboUloop->setCurrentIndex(1);
        s->cboIAM->setCurrentIndex(1);
        s->txtOstruzioni->setText(QStringLiteral("2"));
        s->rptOstruzioni->ImpostaTesto(0, 0, C2(-90));
        s->rptOstruzioni->ImpostaTesto(0, 1, C2(-45));
        s->rptOstruzioni->ImpostaTesto(0, 2, C2(10));
        s->rptOstruzioni->ImpostaTesto(1, 0, C2(45));
        s->rptOstruzioni->ImpostaTesto(1, 1, C2(90));
        s->rptOstruzioni->ImpostaTesto(1, 2, C2(20));
        s->chkAccumuloAcqua->setChecked(true);
        EXPECT_TRUE(comando->isEnabled());
        s->txtVnom->setText(N(300));
        s->chkCircolazioneForzata->setChecked(true);
        s->cboPotenzaNominaleAusiliari->setCurrentIndex(1);
        EXPECT_EQ(s->txtPotenzaNominaleAusiliariValore->text(), QStringLiteral("70"));
        // A tank whose losses are still missing: the check names the page to fill.
        f.MSG().ClearReportlist();
        EXPECT_FALSE(s->Apply());
        EXPECT_NE(shell_test::Messaggi(f).find("\"Accumulo solare\""), std::string::npos) << shell_test::Messaggi(f);

        // The solar storage: Ust by formula 32.
        ucCalcoloAccumulo* uc = acc->UcCalcoloAccumulo;
        uc->cboOrigineDati->setCurrentIndex(0);
        uc->txtSupEsterna->setText(N(2.5));
        uc->txtSpessoreIso->setText(N(0.05));
        uc->txtConduttivita->setText(N(0.04));
        uc->txtTempMedia->setText(N(50));
        uc->txtTempAmbiente->setText(N(15));
        ASSERT_TRUE(acc->btnSalva_Click());
        ASSERT_TRUE(s->Apply()) << shell_test::Messaggi(f);

        FileScelto = percorso;
        f.EseguiComando(50004);
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmST* s = Solare(f);
        frmAccumulo* acc = Accumulo(f);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->cboUtilizzo->currentIndex(), 2);
        EXPECT_EQ(s->cboOrigineDati->currentIndex(), 1);
        EXPECT_EQ(s->cboTipologiaCollettore->currentIndex(), 2);
        EXPECT_EQ(s->txtSuperficieApertura->text(), N(4));
        EXPECT_EQ(s->txtAzimut->text(), N(-15));
        EXPECT_EQ(s->cboNloop->currentIndex(), 2);
        EXPECT_EQ(s->txtA1->text(), N(3.5));
        EXPECT_EQ(s->txtIAMValore->text(), N(0.94));
        EXPECT_EQ(s->cboRiflettanza->currentIndex(), 13);
        ASSERT_EQ(s->rptOstruzioni->Righe(), 2);
        EXPECT_EQ(s->txtOstruzioni->text(), QStringLiteral("2"));
        EXPECT_EQ(s->rptOstruzioni->Testo(1, 2), C2(20));
        EXPECT_EQ(s->rptOstruzioni->Testo(0, 0), C2(-90));
        EXPECT_TRUE(s->chkAccumuloAcqua->isChecked());
        EXPECT_EQ(s->txtVnom->text(), N(300));
        EXPECT_TRUE(s->chkCircolazioneForzata->isChecked());
        EXPECT_EQ(s->cboPotenzaNominaleAusiliari->currentIndex(), 1);
        EXPECT_EQ(s->txtPotenzaNominaleAusiliariValore->text(), QStringLiteral("70"));
        EXPECT_TRUE(f.Ribbon().Azione(209)->isEnabled());
        EXPECT_EQ(acc->UcCalcoloAccumulo->txtKBoll->text(), N(2));
        EXPECT_EQ(acc->UcCalcoloAccumulo->txtTempMedia->text(), N(50));

        // Ripristina after an edit: the saved plant again.
        s->txtSuperficieApertura->setText(N(9));
        s->btnRipristina_Click();
        EXPECT_EQ(s->txtSuperficieApertura->text(), N(4));

        shell_test::CompilaPagineGenerali(f);
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        ASSERT_EQ(f.MSG().TestoRiga(0).toStdString(), "Controllo/Calcolo OK") << shell_test::Messaggi(f);
        const XmlNode solare = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Solare_Termico"));
        ASSERT_FALSE(solare.isNull());
        double acqua = 0.0, riscaldamento = 0.0;
        const XmlNode w = solare.GetChildWithTag(QStringLiteral("QsolOutW"));
        const XmlNode h = solare.GetChildWithTag(QStringLiteral("QsolOutH"));
        for (int m = 0; m < 12; ++m) {
            acqua += mGlobalFunctions::LeggiNumero(w.GetAttributeValue(m));
            riscaldamento += mGlobalFunctions::LeggiNumero(h.GetAttributeValue(m));
        }
        EXPECT_GT(acqua, 0.0);
        EXPECT_GT(riscaldamento, 0.0);
    }
}

// The calculation does not start on a solar plant the page refuses: its
// message names the missing list.
TEST_F(PaginaSolare, F9FermatoDaUnaListaMancante)
{
    const QString percorso = Documenti() + QStringLiteral("/Solare2.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    frmST* s = Solare(f);
    ASSERT_NE(s, nullptr);
    shell_test::CompilaPagineGenerali(f);
    s->cboUtilizzo->setCurrentIndex(0);
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    bool trovato = false;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        trovato = trovato || f.MSG().TestoRiga(i).contains(QStringLiteral("Dato obbligatorio"), Qt::CaseInsensitive);
    EXPECT_TRUE(trovato);
    EXPECT_TRUE(C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("QsolOutW")).isNull());
}

// A declared tank whose losses the storage page still lacks, in a project
// whose zone is not filled in either: F9 lists the tank and the zone's
// errors together, and calculates nothing.
TEST_F(PaginaSolare, F9ElencaAccumuloMancanteInsiemeAgliAltriErrori)
{
    frmMain& f = Avvia();
    shell_test::CompilaGeneraleEClima(f, QStringLiteral("Villetta Catania"));
    shell_test::CompilaGeneratoreDirettiva(f);
    frmST* s = Solare(f);
    ASSERT_NE(s, nullptr);
    f.EseguiComando(208);
    s->cboUtilizzo->setCurrentIndex(2);
    s->cboOrigineDati->setCurrentIndex(1);
    s->cboTipologiaCollettore->setCurrentIndex(2);
    s->txtSuperficieApertura->setText(N(4));
    s->txtInclinazione->setText(N(30));
    s->txtAzimut->setText(N(-15));
    s->cboNloop->setCurrentIndex(2);
    s->cboUloop->setCurrentIndex(1);
    s->cboIAM->setCurrentIndex(1);
    s->chkAccumuloAcqua->setChecked(true);
    s->txtVnom->setText(N(300));
    s->chkCircolazioneForzata->setChecked(true);
    s->cboPotenzaNominaleAusiliari->setCurrentIndex(1);
    ASSERT_TRUE(s->VerificaDati()) << shell_test::Messaggi(f);

    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    QStringList errori;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        errori << f.MSG().TestoRiga(i);
    const auto conTesto = [&errori](const QString& testo) {
        return std::count_if(errori.cbegin(), errori.cend(), [&](const QString& r) { return r.contains(testo); });
    };
    EXPECT_EQ(conTesto(QStringLiteral("\"Accumulo solare\"")), 1) << shell_test::Messaggi(f);
    EXPECT_GE(conTesto(QStringLiteral("Nuova zona")), 2) << shell_test::Messaggi(f);
    EXPECT_EQ(conTesto(QStringLiteral("Controllo/Calcolo OK")), 0) << shell_test::Messaggi(f);
    EXPECT_FALSE(f.Contesto().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Data_Elaborazione")));
}

// The solar storage's page opens only with a storage: the plant's use alone
// leaves its command and tab unavailable, "E' presente un accumulo" ticked
// opens them. What the user types and picks there is saved and read back the
// same, with no notice; the box unticked again closes them with no question,
// as the hot water generator's box does for its page, and keeps what the
// page holds for the box ticked again. Saved without the box, the project is
// one without storage: the page stays closed when it is opened again.
TEST_F(PaginaSolare, LAccumuloSiApreConLaSuaCasellaESiRileggeUguale)
{
    const QString percorso = Documenti() + QStringLiteral("/Accumulo solare.xml");
    ConSolareSenzaAccumulo(percorso);
    ASSERT_FALSE(HasFatalFailure());
    const mMappaComandi::IndirizzoPagina indirizzo = mMappaComandi::PaginaDelComando(209)->indirizzo;
    // A click on the storage page's tab from the solar page: the page in view after it.
    const auto clicScheda = [&](frmMain& f) {
        QTabBar* barra = f.Area().Gruppo(indirizzo.gruppo)->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indirizzo.pagina).center());
        QApplication::processEvents();
        return f.Area().PaginaSelezionata(indirizzo.gruppo);
    };
    const auto disponibile = [&](frmMain& f) {
        const bool comando = f.Ribbon().Azione(209)->isEnabled();
        EXPECT_EQ(f.Area().Gruppo(indirizzo.gruppo)->isTabEnabled(indirizzo.pagina), comando);
        return comando;
    };
    const auto apri = [&](frmMain& f) {
        f.MSG().ClearReportlist();
        FileScelto = percorso;
        f.EseguiComando(35003, percorso);
        EXPECT_EQ(AvvisiSolare(f), QStringList());
    };
    const auto salva = [&](frmMain& f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    };
    const auto paginaSolare = [&](frmMain& f) {
        f.Ribbon().Azione(208)->trigger();
        QApplication::processEvents();
        return Solare(f);
    };
    const auto paginaAccumulo = [&](frmMain& f) -> frmAccumulo* {
        f.Ribbon().Azione(209)->trigger();
        QApplication::processEvents();
        if (f.Area().PaginaSelezionata(indirizzo.gruppo) != indirizzo.pagina)
            return nullptr;
        return Accumulo(f);
    };
    const double superficie = 3, spessore = 0.06, conduttivita = 0.04, media = 55, ambiente = 15;
    // Ust = S λ / d = 3 × 0.04 / 0.06 W/K.
    const double ust = 2;
    const auto valoriDellAccumulo = [&](frmAccumulo* acc) {
        ASSERT_NE(acc, nullptr);
        const ucCalcoloAccumulo* uc = acc->UcCalcoloAccumulo;
        EXPECT_EQ(uc->cboOrigineDati->currentIndex(), 0);
        EXPECT_EQ(uc->txtSupEsterna->text(), N(superficie));
        EXPECT_EQ(uc->txtSpessoreIso->text(), N(spessore));
        EXPECT_EQ(uc->txtConduttivita->text(), N(conduttivita));
        EXPECT_EQ(uc->txtKBoll->text(), N(ust));
        EXPECT_EQ(uc->txtTempMedia->text(), N(media));
        EXPECT_EQ(uc->txtTempAmbiente->text(), N(ambiente));
    };
    {
        SCOPED_TRACE("l'accumulo spuntato e compilato");
        frmMain& f = Avvia();
        apri(f);
        // A use and no storage: the page does not open, before or after the solar page is made.
        EXPECT_FALSE(disponibile(f));
        frmST* s = paginaSolare(f);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->cboUtilizzo->currentIndex(), 0);
        EXPECT_FALSE(s->chkAccumuloAcqua->isChecked());
        EXPECT_FALSE(disponibile(f));
        EXPECT_EQ(clicScheda(f), indirizzo.pagina - 1);
        EXPECT_EQ(paginaAccumulo(f), nullptr);

        paginaSolare(f);
        Spunta(s->chkAccumuloAcqua);
        ASSERT_TRUE(s->chkAccumuloAcqua->isChecked());
        EXPECT_TRUE(disponibile(f));
        Digita(s->txtVnom, 300);
        frmAccumulo* acc = paginaAccumulo(f);
        ASSERT_NE(acc, nullptr) << shell_test::Messaggi(f);
        ucCalcoloAccumulo* uc = acc->UcCalcoloAccumulo;
        // Ust from the insulation, the list's first entry, picked with the keys.
        uc->cboOrigineDati->setFocus(Qt::TabFocusReason);
        QTest::keyClick(uc->cboOrigineDati, Qt::Key_Home);
        ASSERT_EQ(uc->cboOrigineDati->currentIndex(), 0);
        Digita(uc->txtSupEsterna, superficie);
        Digita(uc->txtSpessoreIso, spessore);
        Digita(uc->txtConduttivita, conduttivita);
        Digita(uc->txtTempMedia, media);
        Digita(uc->txtTempAmbiente, ambiente);
        salva(f);
        EXPECT_TRUE(Domande.empty());
    }
    {
        SCOPED_TRACE("riaperto");
        frmMain& f = Riavvia();
        apri(f);
        EXPECT_TRUE(disponibile(f));
        ASSERT_NO_FATAL_FAILURE(valoriDellAccumulo(paginaAccumulo(f)));
        frmST* s = paginaSolare(f);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->chkAccumuloAcqua->isChecked());
        EXPECT_EQ(s->txtVnom->text(), N(300));

        // The box unticked: the save would drop the storage's values, so
        // the question names them; "Sì" and the page closes, nothing told.
        f.MSG().ClearReportlist();
        Risposte = {DialogoAttivita::IdSi};
        Spunta(s->chkAccumuloAcqua);
        ASSERT_FALSE(s->chkAccumuloAcqua->isChecked());
        EXPECT_FALSE(disponibile(f));
        EXPECT_EQ(clicScheda(f), indirizzo.pagina - 1);
        EXPECT_EQ(paginaAccumulo(f), nullptr);
        ASSERT_EQ(Domande.size(), 1u);
        EXPECT_TRUE(Domande.front().markup.contains(QStringLiteral("accumulo, Vnom [l] (") + N(300)))
            << Domande.front().markup.toStdString();
        Domande.clear();
        EXPECT_EQ(AvvisiSolare(f), QStringList());
        // Ticked again: the solar page gives back its capacity, the storage
        // page opens blank - "Sì" emptied it with the file, so no save
        // writes its old values back.
        paginaSolare(f);
        Spunta(s->chkAccumuloAcqua);
        EXPECT_TRUE(disponibile(f));
        EXPECT_EQ(s->txtVnom->text(), N(300));
        EXPECT_EQ(clicScheda(f), indirizzo.pagina);
        {
            frmAccumulo* acc = Accumulo(f);
            ASSERT_NE(acc, nullptr);
            const ucCalcoloAccumulo* uc = acc->UcCalcoloAccumulo;
            for (const QLineEdit* c : {uc->txtSupEsterna, uc->txtSpessoreIso, uc->txtConduttivita, uc->txtKBoll,
                                       uc->txtTempMedia, uc->txtTempAmbiente})
                EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString() << ": " << c->text().toStdString();
        }

        // Saved without the box: a plant without storage.
        paginaSolare(f);
        Risposte = {DialogoAttivita::IdSi};
        Spunta(s->chkAccumuloAcqua);
        ASSERT_FALSE(s->chkAccumuloAcqua->isChecked());
        salva(f);
        const XmlNode salvato = XmlNode::NuovoDocumento();
        ASSERT_TRUE(salvato.LoadXmlFile(percorso));
        const XmlNode solare = salvato.GetChildWithTag(QStringLiteral("Solare_Termico"));
        ASSERT_TRUE(solare);
        EXPECT_EQ(solare.GetChildContent(QStringLiteral("Accumulo_SiNo")), QStringLiteral("False"));
        EXPECT_FALSE(solare.HasChildWithTag(QStringLiteral("Accumulo")));
    }
    {
        SCOPED_TRACE("riaperto senza accumulo");
        frmMain& f = Riavvia();
        apri(f);
        EXPECT_FALSE(disponibile(f));
        EXPECT_EQ(paginaAccumulo(f), nullptr);
    }
}

// The energy typed month by month with the grid left empty but for July: F9
// names the eleven months and the plant, calculates nothing, and the empty
// months stay empty (never 0,00). Each month typed, 0 included, F9 gives the
// solar share of what was typed.
TEST_F(PaginaSolare, F9NominaIMesiDellEnergiaManualeLasciatiVuoti)
{
    const QString percorso = Documenti() + QStringLiteral("/Solare manuale.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    frmST* s = Solare(f);
    ASSERT_NE(s, nullptr);
    shell_test::CompilaPagineGenerali(f);
    f.EseguiComando(208);
    s->btnRipristina_Click();
    tastiera::Scegli(s->cboUtilizzo, 0); // hot water only
    tastiera::Scegli(s->cboOrigineDati, 0);
    GrigliaModificabile* g = s->rptInsManEnergia;
    ASSERT_TRUE(g->isVisible());
    const auto digitaMese = [&](int colonna, const QString& tasti) {
        // The keys go to the focus, which only the active window has (a
        // calculation's progress window may have taken it).
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        s->vp()->ensureWidgetVisible(g);
        const QModelIndex cella = g->Modello()->index(0, colonna);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cella).center());
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "colonna " << colonna;
        // Key by key to the focus: the first key opens the cell's editor.
        for (const QChar c : tasti)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    digitaMese(6, QStringLiteral("812") + SimboliLocale::Correnti().decimale + QStringLiteral("5"));
    ASSERT_EQ(g->Testo(0, 6), C2(812.5));

    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    const std::string messaggi = shell_test::Messaggi(f);
    EXPECT_NE(messaggi.find("impianto solare termico: manca l'energia termica prodotta nei mesi di gennaio, febbraio, marzo, "
                            "aprile, maggio, giugno, agosto, settembre, ottobre, novembre, dicembre (inserimento manuale)"),
              std::string::npos)
        << messaggi;
    EXPECT_EQ(messaggi.find("Controllo/Calcolo OK"), std::string::npos) << messaggi;
    EXPECT_TRUE(C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("QsolOutW")).isNull());
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(g->Testo(0, m).isEmpty(), m != 6) << m;

    for (int m = 0; m < 12; ++m)
        if (m != 6)
            digitaMese(m, QStringLiteral("0"));
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    ASSERT_EQ(f.MSG().TestoRiga(0).toStdString(), "Controllo/Calcolo OK") << shell_test::Messaggi(f);
    const XmlNode w = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("QsolOutW"));
    ASSERT_FALSE(w.isNull());
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(mGlobalFunctions::LeggiNumero(w.GetAttributeValue(m)), m == 6 ? 812.5 * 1000.0 : 0.0) << m;
}
