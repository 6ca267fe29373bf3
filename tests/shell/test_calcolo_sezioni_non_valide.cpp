// The calculation as the user runs it on a project file: a section the pages
// could not read whole (a value out of what the page can hold) is never
// calculated as if it were right; each run replaces the messages of the one
// before; a dwelling whose hot water is produced but that has no DHW need is
// told and noted in the results.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_progetto_completo.h"

#include "app/testi_numerici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/griglia_elementi.h"
#include "shell/mappa_comandi.h"
#include "reports/report_data.h"
#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "results/albero_indicatori.h"
#include "results/ui/frm_totali.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <functional>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class CalcoloSezioniNonValide : public shell_test::AmbienteShell
{
protected:
    QStringList Righe(frmMain& f)
    {
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe;
    }
    bool Contiene(frmMain& f, const QString& parte) { return !Righe(f).filter(parte).isEmpty(); }

    // The complete project with one change made in its file.
    QString FileProgetto(const std::function<void(const XmlNode&)>& cambia)
    {
        const QString percorso = Documenti() + QStringLiteral("/Alloggio.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        const XmlNode progetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(progetto.LoadXmlFile(percorso));
        cambia(progetto);
        EXPECT_TRUE(progetto.SaveXml(percorso));
        return percorso;
    }
    static XmlNode VoceAcs(const XmlNode& progetto)
    {
        const XmlNode zona = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild();
        return mCalcolo::TrovaNodo(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Fabbisogno_ACS"))
            .FirstChild();
    }
    // The results page's rows, "section/caption", as the window shows them.
    QStringList RigheTotali(frmMain& f)
    {
        auto* totali = qobject_cast<frmTotali*>(f.Form(QStringLiteral("frmTotali")));
        EXPECT_NE(totali, nullptr);
        QStringList righe;
        auto* albero = totali ? totali->findChild<QTreeWidget*>(QStringLiteral("ReportControl1")) : nullptr;
        EXPECT_NE(albero, nullptr);
        for (int i = 0; albero && i < albero->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* sezione = albero->topLevelItem(i);
            for (int j = 0; j < sezione->childCount(); ++j)
                righe << sezione->text(0) + u'/' + sezione->child(j)->text(0);
        }
        return righe;
    }
    // The printed results of the project, as the print page makes them.
    // The value the results page shows beside a caption of a section.
    QString ValoreTotali(frmMain& f, const QString& sezione, const QString& didascalia)
    {
        auto* totali = qobject_cast<frmTotali*>(f.Form(QStringLiteral("frmTotali")));
        auto* albero = totali ? totali->findChild<QTreeWidget*>(QStringLiteral("ReportControl1")) : nullptr;
        for (int i = 0; albero && i < albero->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* s = albero->topLevelItem(i);
            if (s->text(0) != sezione)
                continue;
            for (int j = 0; j < s->childCount(); ++j)
                if (s->child(j)->text(0) == didascalia)
                    return s->child(j)->text(albero->columnCount() - 1);
        }
        return QStringLiteral("(nessuna riga)");
    }
    // The value a merge of the building gives a field.
    QString Campo(const QString& codice)
    {
        const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
        brx::report::CompilatoreReportData(C()).CompilaReportData(doc, QStringLiteral("Edificio"));
        return doc.GetChildContent(codice);
    }
    QString Stampa(frmMain& f)
    {
        brx::report::DocumentoTestoRicco d;
        EXPECT_TRUE(frmStampa(f.ProgettoAperto()).CreaAnteprimaTotali(3, true, true, true, true, d));
        return d.Text();
    }
    void Calcola(frmMain& f)
    {
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
    }
};

} // namespace

// 40000 dwelling units in the DHW section: the page can hold no such number,
// so the zone's DHW data are not those of the file. The calculation refuses
// them, naming the zone and the section, until the page has been corrected.
TEST_F(CalcoloSezioniNonValide, UnValoreFuoriDalTipoNonDaMaiCalcoloOK)
{
    const QString percorso = FileProgetto([](const XmlNode& progetto) {
        VoceAcs(progetto).UpdateChildContent(QStringLiteral("Numero_Unita"), QStringLiteral("40000"));
    });
    frmMain& f = Avvia();
    f.MSG().ClearReportlist();
    f.EseguiComando(35003, percorso);
    // Told at the open, as a warning.
    EXPECT_TRUE(Contiene(f, QStringLiteral("40000"))) << shell_test::Messaggi(f);
    shell_test::CompilaPagineGenerali(f);

    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        Calcola(f);
        EXPECT_FALSE(Contiene(f, QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
        const QStringList errori = Righe(f).filter(QStringLiteral("Controllo/Calcolo interrotto"));
        ASSERT_EQ(errori.size(), 1) << shell_test::Messaggi(f);
        EXPECT_TRUE(errori.first().contains(QStringLiteral("\"Appartamento\""))) << errori.first().toStdString();
        EXPECT_TRUE(errori.first().contains(QStringLiteral("acqua calda sanitaria"))) << errori.first().toStdString();
    }

    // The user corrects the entry on the DHW page and confirms it: the
    // calculation runs, and its pane holds this run's messages only.
    auto* acs = qobject_cast<frmACSQhw*>(f.Form(QStringLiteral("frmACSQhw")));
    ASSERT_NE(acs, nullptr);
    f.EseguiComando(164);
    QCoreApplication::processEvents();
    // The entry typed anew: a description, the volume typed by hand.
    shell_test::AggiungiSeVuoto(*acs);
    acs->txtDescrizioneZVw->setText(QStringLiteral("Alloggio"));
    acs->cboACSCalcoloPer->setCurrentIndex(2);
    acs->txtACSVw->setFocus(Qt::MouseFocusReason);
    acs->txtACSVw->selectAll();
    QTest::keyClicks(acs->txtACSVw, mGlobal::TestoNumeroLocale(120.0));
    QTest::keyClick(acs->txtACSVw, Qt::Key_Tab);
    QTest::mouseClick(acs->crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    Calcola(f);
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(Contiene(f, QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    EXPECT_FALSE(Contiene(f, QStringLiteral("interrotto"))) << shell_test::Messaggi(f);
    EXPECT_FALSE(Contiene(f, QStringLiteral("40000"))) << shell_test::Messaggi(f);
}

// A dwelling served by the central DHW plant without any DHW need: the run
// goes on, tells it and notes it in the zone's DHW results.
TEST_F(CalcoloSezioniNonValide, AbitazioneSenzaFabbisognoACSSegnalata)
{
    // No need entry at all: a typed Vw of 0 is refused by the page and by F9.
    const QString percorso = FileProgetto([](const XmlNode& progetto) {
        const XmlNode fabbisogno = VoceAcs(progetto).GetParent();
        while (fabbisogno.GetNumChildren() > 0)
            fabbisogno.RemoveChildByIndex(0);
    });
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    shell_test::CompilaPagineGenerali(f);
    f.MSG().ClearReportlist();
    Calcola(f);
    EXPECT_TRUE(Contiene(f, QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    const QStringList avvisi = Righe(f).filter(QStringLiteral("fabbisogno di acqua calda sanitaria è nullo"));
    ASSERT_EQ(avvisi.size(), 1) << shell_test::Messaggi(f);
    EXPECT_TRUE(avvisi.first().contains(QStringLiteral("Zona \"Appartamento\""))) << avvisi.first().toStdString();
    const XmlNode zone = mCalcolo::TrovaNodo(C().DocRisultati, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Zone"));
    ASSERT_FALSE(zone.isNull());
    EXPECT_EQ(zone.FirstChild().GetChildContent(QStringLiteral("Avviso")), avvisi.first());

    // The class stands on the missing need: none, on the results page and
    // in the certificate, and the note stands beside it on the results page
    // and in the printed results.
    const QString nota = mIndicatori::NotaSenzaFabbisognoAcs(QStringLiteral("Appartamento"));
    EXPECT_TRUE(nota.contains(QStringLiteral("\"Appartamento\"")));
    f.EseguiComando(601);
    if (const QString cartella = qEnvironmentVariable("BRX_SCHERMATE"); !cartella.isEmpty()) {
        f.resize(1400, 900);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/totali_senza_fabbisogno_acs.png")));
    }
    const QStringList pagina = RigheTotali(f);
    const int classe = pagina.indexOf(QStringLiteral("Acqua calda sanitaria/Classe energetica"));
    ASSERT_GE(classe, 0) << pagina.join(u'\n').toStdString();
    ASSERT_LT(classe + 1, pagina.size());
    EXPECT_EQ(pagina.at(classe + 1), QStringLiteral("Acqua calda sanitaria/") + nota) << pagina.join(u'\n').toStdString();
    EXPECT_EQ(ValoreTotali(f, QStringLiteral("Acqua calda sanitaria"), QStringLiteral("Classe energetica")),
              QStringLiteral("non disponibile"));
    EXPECT_EQ(Campo(QStringLiteral("CLASSE_ENERGETICA_ACS")), QStringLiteral("non disponibile"));
    // On the zone's hot water page and on the building's.
    EXPECT_EQ(Stampa(f).count(nota), 2);

    // With its need the same dwelling is calculated without a word.
    auto* acs = qobject_cast<frmACSQhw*>(f.Form(QStringLiteral("frmACSQhw")));
    ASSERT_NE(acs, nullptr);
    f.EseguiComando(164);
    QCoreApplication::processEvents();
    // The entry typed anew: a description, the volume typed by hand.
    shell_test::AggiungiSeVuoto(*acs);
    acs->txtDescrizioneZVw->setText(QStringLiteral("Alloggio"));
    acs->cboACSCalcoloPer->setCurrentIndex(2);
    acs->txtACSVw->setFocus(Qt::MouseFocusReason);
    acs->txtACSVw->selectAll();
    QTest::keyClicks(acs->txtACSVw, mGlobal::TestoNumeroLocale(100.0));
    QTest::keyClick(acs->txtACSVw, Qt::Key_Tab);
    QTest::mouseClick(acs->crnPulsanti()->btnSalva, Qt::LeftButton);
    Calcola(f);
    EXPECT_TRUE(Contiene(f, QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    EXPECT_FALSE(Contiene(f, QStringLiteral("fabbisogno di acqua calda sanitaria è nullo"))) << shell_test::Messaggi(f);
    f.EseguiComando(601);
    EXPECT_TRUE(RigheTotali(f).filter(nota).isEmpty()) << RigheTotali(f).join(u'\n').toStdString();
    EXPECT_FALSE(Stampa(f).contains(nota));
    const QString classeCalcolata =
        ValoreTotali(f, QStringLiteral("Acqua calda sanitaria"), QStringLiteral("Classe energetica"));
    EXPECT_NE(classeCalcolata, QStringLiteral("non disponibile"));
    EXPECT_EQ(Campo(QStringLiteral("CLASSE_ENERGETICA_ACS")), classeCalcolata);
}

// The path a new user takes: a dwelling whose boiler is ticked as combined on
// the generator page, with no hot-water network, no heater of its own and no
// DHW need entered. The run goes on, with the warning in "Messaggi".
TEST_F(CalcoloSezioniNonValide, AbitazioneConCaldaiaCombinataSenzaFabbisognoACS)
{
    const QString percorso = FileProgetto([](const XmlNode& progetto) {
        progetto.GetChildWithTag(QStringLiteral("Generatore")).UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("False"));
        const XmlNode rete = mCalcolo::TrovaNodo(progetto, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Distribuzione"));
        while (rete && rete.GetNumChildren() > 0)
            rete.RemoveChildByIndex(0);
        for (XmlNode zona = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); zona; zona = zona.NextSibling()) {
            const XmlNode acs = zona.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
            const XmlNode fabbisogno = acs.GetChildWithTag(QStringLiteral("Fabbisogno_ACS"));
            while (fabbisogno && fabbisogno.GetNumChildren() > 0)
                fabbisogno.RemoveChildByIndex(0);
            mCalcolo::TrovaNodo(acs, QStringLiteral("Generatore_ACS"))
                .UpdateChildContent(QStringLiteral("Generatore_ACS_Presente"), QStringLiteral("False"));
        }
    });
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    shell_test::CompilaPagineGenerali(f);
    auto* generatore = qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
    ASSERT_NE(generatore, nullptr);
    ASSERT_FALSE(generatore->ckCombinato->isChecked());
    generatore->ckCombinato->click();
    ASSERT_TRUE(generatore->ckCombinato->isChecked());
    f.MSG().ClearReportlist();
    Calcola(f);
    EXPECT_TRUE(Contiene(f, QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    const QStringList avvisi = Righe(f).filter(QStringLiteral("fabbisogno di acqua calda sanitaria è nullo"));
    ASSERT_EQ(avvisi.size(), 1) << shell_test::Messaggi(f);
    EXPECT_TRUE(avvisi.first().startsWith(QStringLiteral("Attenzione! Zona \"Appartamento\": l'acqua calda sanitaria è "
                                                         "prodotta (generatore combinato)")))
        << avvisi.first().toStdString();
    EXPECT_TRUE(f.ProgettoAperto().ImpiantoElaborati.Generatori.Combinato);
    // No class drawn from the need the warning calls missing.
    f.EseguiComando(601);
    EXPECT_EQ(ValoreTotali(f, QStringLiteral("Acqua calda sanitaria"), QStringLiteral("Classe energetica")),
              QStringLiteral("non disponibile"));
    EXPECT_EQ(Campo(QStringLiteral("CLASSE_ENERGETICA_ACS")), QStringLiteral("non disponibile"));
}

// Calculated, saved, then every element of the list pages looked at:
// nothing was changed, so nothing is to be saved. (A calculation itself
// leaves new results to save.)
TEST_F(CalcoloSezioniNonValide, SalvatoEGuardatoNonHaModificheDaSalvare)
{
    const QString percorso = FileProgetto([](const XmlNode&) {});
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    shell_test::CompilaPagineGenerali(f);
    Calcola(f);
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    f.EseguiComando(50003);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    for (const QString& nome : mFiltroStagioni::PagineElementi()) {
        QWidget* pagina = f.Form(nome);
        ASSERT_NE(pagina, nullptr) << nome.toStdString();
        for (GrigliaElementi* g : pagina->findChildren<GrigliaElementi*>())
            for (int r = g->NumeroRighe() - 1; r >= 0; --r)
                g->FocalizzaRiga(r);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << nome.toStdString();
    }
}
