// The heating and DHW storage pages in the program: filled through the
// storage-loss control, saved, opened again with the same values; Ripristina
// reads the saved storage back.

#include "aiuti_progetto_completo.h"

#include "app/testi_numerici.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "app/numeri.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <array>

#include <QCheckBox>

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

class PagineAccumulo : public shell_test::AmbienteShell
{
protected:
    static frmAccumulo* Pagina(frmMain& f, const char* nome)
    {
        return qobject_cast<frmAccumulo*>(f.Form(QString::fromLatin1(nome)));
    }
};

} // namespace

TEST_F(PagineAccumulo, DalleCaselleAlFileERitorno)
{
    const QString percorso = Documenti() + QStringLiteral("/Accumulo.xml");
    PaginaAccumulo riscaldamento, acs;
    {
        frmMain& f = Avvia();
        frmAccumulo* r = Pagina(f, "frmRiscAccumulo");
        frmAccumulo* a = Pagina(f, "frmACSAccumulo");
        ASSERT_NE(r, nullptr);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(Pagina(f, "frmRiscAccumuloSolare"), nullptr);

        // Heating: losses from the control, Ust by formula 32.
        r->fraAccumulo->setChecked(true);
        r->cboOrigineDati->setCurrentIndex(0);
        ucCalcoloAccumulo* uc = r->UcCalcoloAccumulo;
        uc->cboOrigineDati->setCurrentIndex(0);
        uc->txtSupEsterna->setText(N(2.5));
        uc->txtSpessoreIso->setText(N(0.05));
        uc->txtConduttivita->setText(N(0.04));
        uc->txtTempMedia->setText(N(60));
        uc->txtTempAmbiente->setText(N(15));
        r->chkAmbienteRisc->setChecked(true);
        ASSERT_TRUE(r->btnSalva_Click());
        EXPECT_EQ(f.ProgettoAperto().Impianto.RiscAccumulo.Dati.KBoll, 2.0f);

        // DHW: Ust typed in.
        a->fraAccumulo->setChecked(true);
        a->cboOrigineDati->setCurrentIndex(0);
        a->UcCalcoloAccumulo->cboOrigineDati->setCurrentIndex(1);
        a->UcCalcoloAccumulo->txtKBoll->setText(N(1.8));
        a->UcCalcoloAccumulo->txtTempMedia->setText(N(55));
        a->UcCalcoloAccumulo->txtTempAmbiente->setText(N(20));
        // Not OK'd: the save takes the fields as they stand.
        riscaldamento = f.ProgettoAperto().Impianto.RiscAccumulo;

        FileScelto = Documenti() + QStringLiteral("/Accumulo");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
        acs = f.ProgettoAperto().Impianto.ACSAccumulo;
        EXPECT_TRUE(acs.AccumuloPresente);
        EXPECT_EQ(acs.Dati.KBoll, 1.8f);
        EXPECT_EQ(acs.Dati.OrigineKBoll, 1);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmAccumulo* r = Pagina(f, "frmRiscAccumulo");
        frmAccumulo* a = Pagina(f, "frmACSAccumulo");
        ASSERT_NE(r, nullptr);
        ASSERT_NE(a, nullptr);
        const PaginaAccumulo& rl = f.ProgettoAperto().Impianto.RiscAccumulo;
        EXPECT_TRUE(rl.AccumuloPresente);
        EXPECT_EQ(rl.Dati.KBoll, 2.0f);
        EXPECT_EQ(rl.Dati.SuperficieEsterna, 2.5f);
        EXPECT_EQ(rl.Dati.TAmbiente, 15.0f);
        EXPECT_TRUE(rl.AmbienteNonRiscaldato);
        EXPECT_TRUE(r->fraAccumulo->isChecked());
        EXPECT_EQ(r->UcCalcoloAccumulo->txtSpessoreIso->text(), N(0.05));
        EXPECT_EQ(r->UcCalcoloAccumulo->txtKBoll->text(), N(2));
        EXPECT_TRUE(r->chkAmbienteRisc->isChecked());
        EXPECT_TRUE(a->fraAccumulo->isChecked());
        EXPECT_EQ(a->UcCalcoloAccumulo->cboOrigineDati->currentIndex(), 1);
        EXPECT_EQ(a->UcCalcoloAccumulo->txtKBoll->text(), N(1.8));
        EXPECT_EQ(a->UcCalcoloAccumulo->txtTempMedia->text(), N(55));

        // Edits thrown away by Ripristina: the saved storage again.
        a->fraAccumulo->setChecked(false);
        a->btnRipristina_Click();
        EXPECT_TRUE(a->fraAccumulo->isChecked());
        EXPECT_EQ(a->UcCalcoloAccumulo->txtKBoll->text(), N(1.8));
        r->UcCalcoloAccumulo->txtSupEsterna->setText(N(7));
        r->btnRipristina_Click();
        EXPECT_EQ(r->UcCalcoloAccumulo->txtSupEsterna->text(), N(2.5));

    }
}

namespace {

// The twelve months of a monthly series of the results (Wh).
std::array<double, 12> Serie(const XmlNode& nodo)
{
    std::array<double, 12> v{};
    for (int m = 0; m < 12 && nodo; ++m)
        v[static_cast<std::size_t>(m)] = mGlobalFunctions::LeggiNumero(nodo.GetAttributeValue(m));
    return v;
}

} // namespace

// The storage losses typed on the two pages reach the calculation: Ust by
// formula 32 on the heating page, hourly losses on the DHW page; F9 gives
// the heating storage losses Ust (Tm - Ta) over the heating hours and the DHW
// ones Qls over every day.
TEST_F(PagineAccumulo, LePerditeArrivanoAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Calcolo.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    frmAccumulo* r = Pagina(f, "frmRiscAccumulo");
    frmAccumulo* a = Pagina(f, "frmACSAccumulo");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(a, nullptr);

    r->fraAccumulo->setChecked(true);
    r->cboOrigineDati->setCurrentIndex(0);
    ucCalcoloAccumulo* uc = r->UcCalcoloAccumulo;
    uc->cboOrigineDati->setCurrentIndex(0);
    uc->txtSupEsterna->setText(N(2.5));
    uc->txtSpessoreIso->setText(N(0.05));
    uc->txtConduttivita->setText(N(0.04));
    uc->txtTempMedia->setText(N(60));
    uc->txtTempAmbiente->setText(N(15));
    ASSERT_TRUE(r->btnSalva_Click());

    a->fraAccumulo->setChecked(true);
    a->cboOrigineDati->setCurrentIndex(1);
    a->txtQls->setText(N(50));
    a->chkAmbienteRisc->setChecked(true);
    ASSERT_TRUE(a->btnSalva_Click());

    shell_test::CompilaPagineGenerali(f);
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    ASSERT_EQ(f.MSG().TestoRiga(0).toStdString(), "Controllo/Calcolo OK") << shell_test::Messaggi(f);

    const XmlNode risultati = C().DocRisultati;
    const XmlNode qls = risultati.SearchForTag(XmlNode(), QStringLiteral("Qls"));
    ASSERT_FALSE(qls.isNull());
    const std::array<double, 12> risc = Serie(qls);
    // January: all its days heat; 2 W/K x 45 K x 24 h x 31 days.
    EXPECT_NEAR(risc[0], 2.0 * 45.0 * 24.0 * 31.0, 1.0);
    EXPECT_EQ(risc[6], 0.0);  // July: no heating

    const XmlNode qlws = risultati.SearchForTag(XmlNode(), QStringLiteral("QlWs"));
    ASSERT_FALSE(qlws.isNull());
    const std::array<double, 12> acs = Serie(qlws);
    EXPECT_NEAR(acs[0], 50.0 * 24.0 * 31.0, 1.0);
    EXPECT_NEAR(acs[1], 50.0 * 24.0 * 28.0, 1.0);
    // The stored project says the same.
    const XmlNode acsDoc = C().DocProgetto.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(acsDoc, QStringLiteral("Accumulo"), QStringLiteral("Perdite_Accumulo"),
                                       QStringLiteral("Perdite_Orarie_Accumulo")),
              QStringLiteral("50"));
}
