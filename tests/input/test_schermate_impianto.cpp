// Pictures of the plant pages filled in, for a look under a real display
// server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" \
//       test_input --gtest_filter='SchermateImpianto.*'
#include "supporto_input.h"

#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/uc_calcolo_accumulo.h"

#include <QCheckBox>
#include <QDir>
#include <QScreen>

using namespace input_test;

namespace {

QString Cartella()
{
    return qEnvironmentVariable("BRX_SCHERMATE");
}

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

void Salva(PaginaInput& pagina, const char* nome)
{
    pagina.resize(1380, 860);
    MostraAttiva(pagina);
    QTest::qWait(150);
    EXPECT_TRUE(pagina.grab().save(Cartella() + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")));
    EXPECT_TRUE(pagina.Corpo()->grab().save(Cartella() + u'/' + QString::fromLatin1(nome)
                                            + QStringLiteral("_intera.png")));
    pagina.hide();
}

} // namespace

TEST(SchermateImpianto, AccumuloAcsConLaFormula)
{
    if (Cartella().isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(Cartella());
    ContestoProva c(true);
    PaginaAccumulo stato(PaginaAccumulo::Ambito::ACS);
    frmAccumulo pagina(*c, stato);
    pagina.fraAccumulo->setChecked(true);
    pagina.cboOrigineDati->setCurrentIndex(0);
    ucCalcoloAccumulo* uc = pagina.UcCalcoloAccumulo;
    uc->cboOrigineDati->setCurrentIndex(0);
    uc->txtSupEsterna->setText(N(2.5));
    uc->txtSpessoreIso->setText(N(0.05));
    uc->txtConduttivita->setText(N(0.04));
    uc->txtTempMedia->setText(N(60));
    uc->txtTempAmbiente->setText(N(15));
    pagina.chkAmbienteRisc->setChecked(true);
    EXPECT_TRUE(pagina.btnSalva_Click()) << c.messaggi.Testi().join(u'\n').toStdString();
    Salva(pagina, "frmACSAccumulo");
}

TEST(SchermateImpianto, SolareTermicoAppendiceC)
{
    if (Cartella().isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(Cartella());
    ContestoProva c(true);
    PaginaSolareTermico stato;
    frmST s(*c, stato);
    s.cboUtilizzo->setCurrentIndex(2);
    s.cboOrigineDati->setCurrentIndex(1);
    s.cboTipologiaCollettore->setCurrentIndex(2);
    s.txtSuperficieApertura->setText(N(4));
    s.txtInclinazione->setText(N(30));
    s.txtAzimut->setText(N(-15));
    s.cboNloop->setCurrentIndex(2);
    s.cboUloop->setCurrentIndex(1);
    s.cboIAM->setCurrentIndex(1);
    s.txtOstruzioni->setText(QStringLiteral("2"));
    const auto c2 = [](double v) { return mGlobal::FormattaNumeroLocale(v, "0.00"); };
    s.rptOstruzioni->ImpostaTesto(0, 0, c2(-90));
    s.rptOstruzioni->ImpostaTesto(0, 1, c2(-45));
    s.rptOstruzioni->ImpostaTesto(0, 2, c2(10));
    s.rptOstruzioni->ImpostaTesto(1, 0, c2(45));
    s.rptOstruzioni->ImpostaTesto(1, 1, c2(90));
    s.rptOstruzioni->ImpostaTesto(1, 2, c2(20));
    s.chkAccumuloAcqua->setChecked(true);
    s.txtVnom->setText(N(300));
    s.chkPreriscaldatoreAusiliario->setChecked(true);
    s.cboIntegrazione->setCurrentIndex(0);
    s.txtVbu->setText(N(100));
    s.cboPerditeDistribuzione->setCurrentIndex(0);
    s.chkCircolazioneForzata->setChecked(true);
    s.cboPotenzaNominaleAusiliari->setCurrentIndex(1);
    EXPECT_TRUE(s.Apply()) << c.messaggi.Testi().join(u'\n').toStdString();
    Salva(s, "frmST");
}
