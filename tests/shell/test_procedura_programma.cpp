// The procedure in the program, as a user changes it: chosen on the general
// page and saved there. Under Lombardy an open, a zone added and a zone
// copied leave the user on the page they were on; going back to a national
// procedure takes the sub-units page away and leaves no zone with a sub-unit
// in the saved file.

#include "aiuti_shell.h"
#include "aiuti_pagine.h"

#include "app/procedura.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/verificatore_campi.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_subalterni.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "xml/percorsi_xml.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class ProceduraProgramma : public shell_test::AmbienteShell
{
protected:
    QString Messaggi()
    {
        QStringList righe;
        for (int i = 0; i < F().MSG().NumeroRighe(); ++i)
            righe << F().MSG().TestoRiga(i);
        return righe.join(QLatin1Char('\n'));
    }

    // The general page brought forward by its command, the procedure chosen
    // in its list and the page's "Salva" clicked; the change to Lombardy is
    // confirmed when asked.
    void ScegliProcedura(frmMain& f, int procedura)
    {
        f.EseguiComando(101);
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(procedura));
        Risposte.push_back(ModuloC::IdOkCambioProcedura);
        QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
        Risposte.clear();
        ASSERT_EQ(C().CodiceProcedura, QString::number(procedura)) << Messaggi().toStdString();
    }

    // A Lombardy project of two zones, each tied to the sub-unit "S1" of the
    // project's list, saved and opened again in a new run.
    QString ProgettoLombardo()
    {
        frmMain& f = Avvia();
        shell_test::CompilaGeneraleEClima(f, S("Bifamiliare Cremona"));
        ScegliProcedura(f, 2);
        f.Ribbon().Azione(150)->trigger();
        const QString percorso = Documenti() + S("/Bifamiliare.xml");
        SalvaCome(f, Documenti() + S("/Bifamiliare"), percorso);
        // The sub-units as the zone page's picker and the sub-units page would
        // have written them.
        const XmlNode progetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(progetto.LoadXmlFile(percorso));
        progetto.RemoveChild(S("Subalterni"));
        const XmlNode elenco = progetto.NewChild(S("Subalterni")).NewChild(S("Subalterno"));
        elenco.NewChild(S("Codice"), S("S1"));
        elenco.NewChild(S("Descrizione"), S("Appartamento piano terra"));
        int zone = 0;
        for (XmlNode z = progetto.GetChildWithTag(S("Zone")).FirstChild(); z; z = z.NextSibling()) {
            const XmlNode dg = z.GetChildWithTag(S("Dati_Generali"));
            dg.RemoveChild(S("Subalterno"));
            const XmlNode sub = dg.NewChild(S("Subalterno"));
            sub.NewChild(S("Codice"), S("S1"));
            sub.NewChild(S("Descrizione"), S("Appartamento piano terra"));
            ++zone;
        }
        EXPECT_EQ(zone, 2);
        EXPECT_TRUE(progetto.SaveXml(percorso));
        // The certificates seen once in the new run, then back to the first page.
        frmMain& g = Riavvia();
        g.EseguiComando(600);
        g.EseguiComando(101);
        g.EseguiComando(35003, percorso);
        EXPECT_EQ(C().CodiceProcedura, S("2"));
        return percorso;
    }

    // The page in front: group, page and the work area's title.
    struct PaginaInVista
    {
        int gruppo;
        int pagina;
        QString titolo;
        bool operator==(const PaginaInVista&) const = default;
    };
    PaginaInVista InVista()
    {
        AreaLavoro& a = F().Area();
        return {a.GruppoSelezionato(), a.PaginaSelezionata(a.GruppoSelezionato()), a.Titolo()};
    }
};

} // namespace

// After File › Apri, a zone added and a zone copied under Lombardy the work
// area shows the page the user was on, never the Law 10 report.
TEST_F(ProceduraProgramma, LombardiaApriAggiungiDuplicaLascianoLaPaginaInVista)
{
    ProgettoLombardo();
    if (HasFatalFailure())
        return;
    frmMain& f = F();
    // The open starts on the first page of the first group.
    EXPECT_EQ(InVista().gruppo, 0);
    EXPECT_EQ(InVista().pagina, 0);
    EXPECT_FALSE(InVista().titolo.contains(S("Relazione"))) << InVista().titolo.toStdString();

    struct Caso
    {
        const char* nome;
        int pagina;  // command bringing the page forward
        int comando; // ribbon command
    };
    for (const Caso& caso : {Caso{"Aggiungi sulla pagina Generale della zona", 152, 150},
                             Caso{"Duplica sulla pagina Generale della zona", 152, 165},
                             Caso{"Aggiungi sulla pagina Ventilazione", 153, 150},
                             Caso{"Duplica sulla pagina Ventilazione", 153, 165}}) {
        SCOPED_TRACE(caso.nome);
        f.EseguiComando(caso.pagina);
        const PaginaInVista prima = InVista();
        ASSERT_EQ(prima.gruppo, 1);
        const int zone = f.ProgettoAperto().ListaZone.size();
        // Duplica asks for the copy's name and orientation: OK as proposed.
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<frmOrientamentoZona*>(QApplication::activeModalWidget()))
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        f.Ribbon().Azione(caso.comando)->trigger();
        EXPECT_EQ(f.ProgettoAperto().ListaZone.size(), zone + 1) << Messaggi().toStdString();
        const PaginaInVista dopo = InVista();
        EXPECT_EQ(dopo.gruppo, prima.gruppo);
        EXPECT_EQ(dopo.pagina, prima.pagina);
        EXPECT_FALSE(dopo.titolo.contains(S("Relazione"))) << dopo.titolo.toStdString();
    }
}

// Back to the national procedure: the sub-units page is no longer offered
// (ribbon button and workspace tab), and no zone keeps a sub-unit, in the
// zones document or in the saved file.
TEST_F(ProceduraProgramma, ProceduraNazionaleTogliePaginaESubalterniDiOgniZona)
{
    const QString percorso = ProgettoLombardo();
    if (HasFatalFailure())
        return;
    frmMain& f = F();
    QTabWidget* home = f.Area().Gruppo(0);
    ASSERT_TRUE(home);
    const int scheda = 3;
    ASSERT_EQ(home->tabText(scheda), S("Subalterni"));
    EXPECT_TRUE(home->isTabVisible(scheda));
    EXPECT_TRUE(home->isTabEnabled(scheda));
    EXPECT_TRUE(f.Ribbon().Azione(105)->isVisible());
    // The second zone shown and edited, the first one left as read.
    f.EseguiComando(152);
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(S("frmZoneGenerale")));
    ASSERT_TRUE(zona);
    EXPECT_TRUE(zona->txtsubalterno->text().startsWith(S("S1"))) << zona->txtsubalterno->text().toStdString();

    ScegliProcedura(f, 1);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(f.Ribbon().Azione(105)->isVisible());
    EXPECT_FALSE(home->isTabVisible(scheda));
    EXPECT_FALSE(home->isTabEnabled(scheda));
    int conSubalterno = 0;
    for (XmlNode z = C().DocZone.FirstChild(); z; z = z.NextSibling())
        conSubalterno += z.GetChildWithTag(S("Dati_Generali")).GetChildWithTag(S("Subalterno")).isNull() ? 0 : 1;
    EXPECT_EQ(conSubalterno, 0) << C().DocZone.GetXml().toStdString();

    FileScelto = percorso;
    f.EseguiComando(50003);
    const XmlNode salvato = XmlNode::NuovoDocumento();
    ASSERT_TRUE(salvato.LoadXmlFile(percorso));
    int zone = 0;
    for (XmlNode z = salvato.GetChildWithTag(S("Zone")).FirstChild(); z; z = z.NextSibling(), ++zone)
        EXPECT_TRUE(z.GetChildWithTag(S("Dati_Generali")).GetChildWithTag(S("Subalterno")).isNull())
            << "zona " << z.GetAttrValue(S("id")).toStdString();
    EXPECT_EQ(zone, 2);
    EXPECT_TRUE(salvato.GetChildWithTag(S("Subalterni")).isNull());
}

// File › Nuovo, Lombardy chosen, OK with the volume empty: refused as a
// missing value, and the procedure is not applied; Ctrl+S stops on the
// volume. Typed, Ctrl+S then writes the page's procedure, and the window follows what it wrote as an open of the
// file does: the sub-units page is offered, the zones are named for their
// missing sub-unit, nothing is deleted, and no question is asked.
TEST_F(ProceduraProgramma, OkRifiutatoPoiSalvaLaFinestraSegueIlFile)
{
    frmMain& f = Avvia();
    Risposte = {14};
    f.EseguiComando(50001);
    Domande.clear();
    f.EseguiComando(101);
    auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
    ASSERT_TRUE(generale);
    generale->txtDescrizioneProgetto->setText(S("Bifamiliare Brescia"));
    generale->txtSuperficie->setText(S("500"));
    generale->txtSuperficieUtile->setText(S("280"));
    ASSERT_TRUE(generale->txtVolumeLordo->text().isEmpty());
    ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(2));
    QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
    EXPECT_TRUE(Messaggi().contains(
        VerificatoreCampi::TestoConDidascalia(S("Volume lordo riscaldato"), 1)))
        << Messaggi().toStdString();
    EXPECT_EQ(C().CodiceProcedura, S("1"));
    QTabWidget* home = f.Area().Gruppo(0);
    ASSERT_TRUE(home);
    const int scheda = 3;
    ASSERT_EQ(home->tabText(scheda), S("Subalterni"));
    EXPECT_FALSE(home->isTabVisible(scheda));

    const QString percorso = Documenti() + S("/Bifamiliare_Brescia.xml");
    FileScelto = percorso;
    // The refused volume holds the save: nothing written, the box marked.
    f.EseguiComando(50003);
    EXPECT_FALSE(QFileInfo::exists(percorso));
    EXPECT_TRUE(VerificatoreCampi::NonValido(generale->txtVolumeLordo));
    generale->txtVolumeLordo->setText(S("1500"));
    f.EseguiComando(50003);
    const XmlNode salvato = XmlNode::NuovoDocumento();
    ASSERT_TRUE(salvato.LoadXmlFile(percorso));
    EXPECT_EQ(salvato.GetChildWithTag(S("Edificio"))
                  .GetChildWithTag(S("Calcolo_Prestazione_Energetica"))
                  .GetChildContent(S("Codice")),
              S("2"));
    // The window as the file says.
    EXPECT_EQ(C().CodiceProcedura, S("2"));
    EXPECT_TRUE(home->isTabVisible(scheda));
    EXPECT_TRUE(home->isTabEnabled(scheda));
    EXPECT_TRUE(f.Ribbon().Azione(105)->isVisible());
    EXPECT_TRUE(Messaggi().contains(S("non appartiene ad alcun subalterno"))) << Messaggi().toStdString();
    EXPECT_TRUE(Domande.empty()) << Domande.front().markup.toStdString();

    // Opened again: the same window.
    frmMain& g = Riavvia();
    g.EseguiComando(35003, percorso);
    EXPECT_EQ(C().CodiceProcedura, S("2"));
    EXPECT_TRUE(g.Area().Gruppo(0)->isTabVisible(scheda));
}

// Lombardy chosen on the general page and its OK clicked, then "Annulla" to
// the question about the data the change may lose: the procedure in force
// stays, the page shows it again, and no later command puts the refused one
// in force, neither a tab of the ribbon nor Ctrl+S, whose file keeps it.
TEST_F(ProceduraProgramma, AnnullaAllaDomandaLasciaLaProceduraInVigore)
{
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    shell_test::CompilaGeneraleEClima(f, S("Bifamiliare Cremona"));
    ASSERT_FALSE(HasFatalFailure());
    f.EseguiComando(101);
    auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
    ASSERT_TRUE(generale);
    ASSERT_EQ(C().CodiceProcedura, S("1"));
    const QString riferimento = generale->cboRiferimentoVerificaEPi->TestoCorrente();
    const int lombardia = generale->cboProcedura->findData(2);
    ASSERT_GE(lombardia, 0);
    tastiera::Scegli(generale->cboProcedura, lombardia);
    ASSERT_EQ(generale->CodiceProcedura(), 2);
    Domande.clear();
    Risposte = {ModuloC::IdAnnulla};
    QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
    Risposte.clear();
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.front().markup.contains(S("procedura CENED"))) << Domande.front().markup.toStdString();
    EXPECT_EQ(C().CodiceProcedura, S("1"));
    EXPECT_EQ(generale->CodiceProcedura(), 1);
    EXPECT_EQ(generale->cboRiferimentoVerificaEPi->TestoCorrente(), riferimento);

    QTabBar* schede = f.Ribbon().BarraSchede();
    QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(4).center());
    QTest::qWait(20);
    EXPECT_EQ(C().CodiceProcedura, S("1")) << Messaggi().toStdString();

    const QString percorso = Documenti() + S("/Annullata.xml");
    SalvaCome(f, percorso, percorso);
    const XmlNode salvato = XmlNode::NuovoDocumento();
    ASSERT_TRUE(salvato.LoadXmlFile(percorso));
    EXPECT_EQ(salvato.GetChildWithTag(S("Edificio"))
                  .GetChildWithTag(S("Calcolo_Prestazione_Energetica"))
                  .GetChildContent(S("Codice")),
              S("1"));
    EXPECT_EQ(C().CodiceProcedura, S("1"));
    EXPECT_EQ(Domande.size(), 1u) << "nothing more asked";
}
