// The thermal capacity page in the program, as a new user tries it: two table
// elements and one element from a project component entered through the
// controls, the project saved and opened again, the same elements back, and
// the calculation giving the zone's heat capacity as the sum of their
// Capacita x Superficie.

#include "aiuti_shell.h"

#include "document/pagine/pagina_capacita_termica.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/verificatore_campi.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"
#include "app/testi_numerici.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

const char* const kMuro = R"(<Struttura id="MURO1">
  <Descrizione>Muro in laterizio</Descrizione>
  <Tipo_Di_Componente><Codice>1</Codice><Descrizione>Opaco</Descrizione></Tipo_Di_Componente>
  <Dati_Componente>
    <Giacitura><Codice>1</Codice></Giacitura>
    <Output>
      <Trasmittanza_Termica>0.4</Trasmittanza_Termica>
      <Capacita_Termica_Specifica><Internal>60.5</Internal><External>35</External></Capacita_Termica_Specifica>
    </Output>
  </Dati_Componente>
</Struttura>)";

QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaCapacita : public shell_test::AmbienteShell
{
protected:
    frmCapacitaTermica* Pagina(frmMain& f)
    {
        return qobject_cast<frmCapacitaTermica*>(f.Form(QStringLiteral("frmCapacitaTermica")));
    }

    // One table element typed as the user does: origin, the five lists, description, area, Save.
    static void ElementoTabella(frmCapacitaTermica& p, const QString& descrizione, double superficie,
                                std::array<int, 5> scelte)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        p.cmbOrigineCapacita->setCurrentIndex(0);
        p.cmbIntonaci->setCurrentIndex(scelte[0]);
        p.cmbIsolamento->setCurrentIndex(scelte[1]);
        p.cmbParetiEsterne->setCurrentIndex(scelte[2]);
        p.cmbPavimenti->setCurrentIndex(scelte[3]);
        p.cmbNumeroPiani->setCurrentIndex(scelte[4]);
        p.txtDescrizione->setText(descrizione);
        p.txtSuperficie->setText(L(superficie, "0.00"));
        ASSERT_TRUE(p.btnSalva_Click());
    }
};

} // namespace

TEST_F(PaginaCapacita, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Capacita.xml");
    std::vector<DatiCapacitaTermica> inseriti;
    {
        frmMain& f = Avvia();
        frmCapacitaTermica* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        // The component as the components editor would have stored it.
        XmlNode muro = XmlNode::NuovoDocumento();
        ASSERT_TRUE(muro.LoadXml(QString::fromUtf8(kMuro)));
        ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(muro));
        f.ProgettoAperto().ProgettoModificato = false;

        // Gesso, Assente/Esterno, Medie/Pesnti, Tessile, 1 storey: 105.
        ElementoTabella(*p, QStringLiteral("Pareti perimetrali"), 100, {0, 1, 1, 0, 0});
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        EXPECT_EQ(p->rptCapacitaTermica->Testo(0, 7), L(105, "0.000"));
        // Malta, Interno, Qualsiasi, Legno, >=3: 135.
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        ElementoTabella(*p, QStringLiteral("Solai"), 50, {1, 0, 0, 1, 2});
        EXPECT_EQ(p->rptCapacitaTermica->Testo(1, 7), L(135, "0.000"));
        // The component: the code typed in lower case, the field left.
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        EXPECT_EQ(p->cmbOrigineCapacita->currentIndex(), 2);
        p->txtCodiceStruttura->setText(QStringLiteral("muro1"));
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
        EXPECT_EQ(p->cmbLato->currentText(), QStringLiteral("Interno"));
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Muro in laterizio"));
        p->txtSuperficie->setText(L(20, "0.00"));
        ASSERT_TRUE(p->btnSalva_Click());
        ASSERT_EQ(p->rptCapacitaTermica->NumeroRighe(), 3);
        // The floor slabs count for heating only; the ribbon's cooling filter hides them.
        const QModelIndex raffrescamento = p->rptCapacitaTermica->Vista()->model()->index(1, 2);
        p->rptCapacitaTermica->Vista()->model()->setData(raffrescamento, Qt::Unchecked, Qt::CheckStateRole);
        f.ApplicaFiltroElementi(QStringLiteral("<e>"));
        EXPECT_EQ(p->rptCapacitaTermica->NumeroRighe(), 2);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        EXPECT_EQ(p->rptCapacitaTermica->NumeroRighe(), 3);
        inseriti = f.ProgettoAperto().Zona.CapacitaTermica.Elementi;
        EXPECT_FALSE(inseriti[1].Raffrescamento);
        ASSERT_EQ(inseriti.size(), 3u);
        EXPECT_EQ(inseriti[2].Codice_Struttura, QStringLiteral("MURO1"));
        EXPECT_FLOAT_EQ(inseriti[2].Capacita, 60.5f);

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Capacita"), percorso));
    }
    // The climate of a site, as the climate page would have built it.
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        // Opened again: the same elements, in the grid and in the panel.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmCapacitaTermica* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(f.ProgettoAperto().Zona.CapacitaTermica.Elementi, inseriti);
        ASSERT_EQ(p->rptCapacitaTermica->NumeroRighe(), 3);
        EXPECT_EQ(p->rptCapacitaTermica->Testo(0, 5), QStringLiteral("Pareti perimetrali"));
        EXPECT_EQ(p->rptCapacitaTermica->Testo(2, 4), QStringLiteral("MURO1"));
        EXPECT_EQ(p->cmbParetiEsterne->currentText(), QStringLiteral("Medie/Pesnti"));
        EXPECT_EQ(p->txtCapacitaTermica->text(), L(105, "0.000"));
        EXPECT_EQ(p->txtSuperficie->text(), L(100, "0.00"));
        p->rptCapacitaTermica->FocalizzaRiga(2);
        EXPECT_EQ(p->txtCodiceStruttura->text(), QStringLiteral("MURO1"));
        EXPECT_EQ(p->cmbLato->currentText(), QStringLiteral("Interno"));
        EXPECT_EQ(p->txtCapacitaTermica->text(), L(60.5, "0.000"));
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        // F9 on the saved project (the general page of this new project is
        // still blank, so the run takes the saved sections as they are).
        frmMain& f = Riavvia(false);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        const XmlNode cm = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Cm"));
        ASSERT_FALSE(cm.isNull());
        EXPECT_DOUBLE_EQ(cm.GetAttrValue(QStringLiteral("Riscaldamento")).toDouble(),
                         100.0 * 105.0 + 50.0 * 135.0 + 20.0 * 60.5);
        EXPECT_DOUBLE_EQ(cm.GetAttrValue(QStringLiteral("Raffrescamento")).toDouble(), 100.0 * 105.0 + 20.0 * 60.5);
    }
}

// A picture of the page in the program with the picker open under the code
// field, for a look under a real display server. Runs only when
// BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaCapacita.Schermata*'
TEST_F(PaginaCapacita, SchermataConIlSelettoreAperto)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmCapacitaTermica* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    const char* const componenti[] = {
        kMuro,
        R"(<Struttura id="MURO2"><Descrizione>Muro a cassa vuota</Descrizione>
           <Tipo_Di_Componente><Codice>1</Codice><Descrizione>Opaco</Descrizione></Tipo_Di_Componente>
           <Dati_Componente><Giacitura><Codice>1</Codice></Giacitura><Output><Trasmittanza_Termica>0.62</Trasmittanza_Termica>
           <Capacita_Termica_Specifica><Internal>48</Internal><External>30</External></Capacita_Termica_Specifica></Output></Dati_Componente></Struttura>)",
        R"(<Struttura id="PAV1"><Descrizione>Pavimento su terreno</Descrizione>
           <Tipo_Di_Componente><Codice>4</Codice><Descrizione>Speciale</Descrizione></Tipo_Di_Componente>
           <Tipo_Speciale><Codice>1</Codice><Descrizione>Pavimento</Descrizione></Tipo_Speciale>
           <Dati_Componente><Output><Trasmittanza_Termica>0.45</Trasmittanza_Termica>
           <Capacita_Termica_Specifica>2350</Capacita_Termica_Specifica></Output></Dati_Componente></Struttura>)",
        R"(<Struttura id="FIN1"><Descrizione>Finestra doppia</Descrizione>
           <Tipo_Di_Componente><Codice>2</Codice><Descrizione>Trasparente</Descrizione></Tipo_Di_Componente></Struttura>)",
    };
    for (const char* testo : componenti) {
        XmlNode s = XmlNode::NuovoDocumento();
        ASSERT_TRUE(s.LoadXml(QString::fromUtf8(testo)));
        ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(s));
    }
    ElementoTabella(*p, QStringLiteral("Pareti perimetrali"), 100, {0, 1, 1, 0, 0});
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    ElementoTabella(*p, QStringLiteral("Solai"), 50, {1, 0, 0, 1, 2});
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    QTest::qWait(200);
    p->txtCodiceStruttura->setFocus();
    p->CampoCodice->ApriChiudi();
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmCapacitaTermica_selettore.png")));
    // The table element in the panel, picker closed.
    p->rptCapacitaTermica->FocalizzaRiga(0);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmCapacitaTermica_prospetto.png")));
    // A floor component.
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    p->txtCodiceStruttura->setText(QStringLiteral("PAV1"));
    p->Verificatore().ValidateField(p->txtCodiceStruttura);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmCapacitaTermica_pavimento.png")));
}
