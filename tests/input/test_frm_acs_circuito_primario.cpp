// The DHW primary circuit page: the circuit switched off and on, the
// connection that shows the pipe panel, the pump checks, Apply validating
// before it copies, ResetForm and Ripristina.
#include "supporto_input.h"

#include "document/pagine/impianto_acs.h"
#include "document/sezioni/impianto_acs.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/circuito_primario/frm_acs_circuito_primario.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "xml/xml_node.h"

#include <QCheckBox>
#include <QPushButton>

using namespace input_test;

namespace {

QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

class CircuitoPrimario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmACSCircuitoPrimario>(*c, stato);
        pagina->resize(1300, 900);
        MostraAttiva(*pagina);
        c.messaggi.ClearReportlist();
    }

    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }
    frmACSCircuitoPrimario& p() { return *pagina; }

    // Connection type 1 with typed-in pipe data and a constant-speed pump of 40 W.
    void Compila()
    {
        p().fraCP->setChecked(true);
        p().cboDistanzaSerbGenCP->setCurrentIndex(1);
        frmAppendiceA& a = *p().frmAppACP;
        a.cboPosTubazioni->setCurrentIndex(3);
        a.cboOrigineDatiTrasmittanza->setCurrentIndex(1);
        a.txtTrasmittanze->setText(N(0.3f));
        a.txtLunghezze->setText(QStringLiteral("8"));
        a.TxtTAvg->setText(QStringLiteral("65"));
        p().chkPompe->setChecked(true);
        p().cboFvPompa->setCurrentIndex(0);
        p().ucCalcoloWpoACS->cboTipoCalcolo->setCurrentIndex(1);
        p().ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("40"));
    }

    ContestoProva c;
    PaginaACSCircuitoPrimario stato;
    std::unique_ptr<frmACSCircuitoPrimario> pagina;
};

} // namespace

TEST_F(CircuitoPrimario, SpentoApplyVeroEStatoInvariato)
{
    EXPECT_FALSE(p().fraCP->isChecked());
    EXPECT_FALSE(p().cboDistanzaSerbGenCP->isEnabled());
    EXPECT_FALSE(p().chkPompe->isEnabled());
    EXPECT_TRUE(p().crnPulsanti()->btnRipristina->isEnabled());
    EXPECT_EQ(p().frmAppACP->txtPercentualeRec->text(), QStringLiteral("50"));
    // Whatever the (disabled) fields hold.
    p().frmAppACP->txtLunghezze->setText(QStringLiteral("99"));
    const PaginaACSCircuitoPrimario prima = stato;
    EXPECT_TRUE(p().Apply());
    EXPECT_EQ(stato, prima);
    EXPECT_TRUE(Errori().isEmpty());
}

TEST_F(CircuitoPrimario, CollegamentoMostraIlPannello)
{
    p().fraCP->setChecked(true);
    EXPECT_EQ(p().cboDistanzaSerbGenCP->currentIndex(), -1);
    struct Caso {
        int collegamento;
        bool pannello;
    } casi[] = {{0, false}, {1, true}, {2, true}, {0, false}};
    for (const Caso& k : casi) {
        p().cboDistanzaSerbGenCP->setCurrentIndex(k.collegamento);
        EXPECT_EQ(p().TabACSDistribuzioneCP->isVisible(), k.pannello) << k.collegamento;
        EXPECT_EQ(p().PBApplica->isEnabled(), k.pannello) << k.collegamento;
    }
    // Connection 0: the panel is not validated (its length is empty).
    p().frmAppACP->txtLunghezze->clear();
    EXPECT_TRUE(p().Apply()) << Errori().join(u'\n').toStdString();
    EXPECT_TRUE(stato.Presente);
    EXPECT_EQ(stato.Collegamento, 0);
    EXPECT_FALSE(stato.PompePresenti);
}

TEST_F(CircuitoPrimario, PompeSenzaFunzionamento)
{
    p().fraCP->setChecked(true);
    p().cboDistanzaSerbGenCP->setCurrentIndex(0);
    p().cboFvPompa->setCurrentIndex(1);
    // Ticking the pumps clears an operation chosen before.
    p().chkPompe->setChecked(true);
    EXPECT_EQ(p().cboFvPompa->currentIndex(), -1);
    p().ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("25"));
    p().TabAusiliariCP->ImpostaCompressa(true);
    const PaginaACSCircuitoPrimario prima = stato;
    EXPECT_FALSE(p().Apply());
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().cboFvPompa, 1)});
    EXPECT_FALSE(p().TabAusiliariCP->Compressa());
    EXPECT_EQ(QApplication::focusWidget(), p().cboFvPompa);
    EXPECT_EQ(stato, prima);

    // No connection at all: message 1 on the connection first.
    c.messaggi.ClearReportlist();
    p().cboDistanzaSerbGenCP->AzzeraSelezione();
    EXPECT_FALSE(p().Apply());
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().cboDistanzaSerbGenCP, 1)});
}

TEST_F(CircuitoPrimario, ApplyCopiaSoloDatiValidi)
{
    Compila();
    // A refused panel field leaves the state untouched.
    p().frmAppACP->txtLunghezze->clear();
    const PaginaACSCircuitoPrimario prima = stato;
    EXPECT_FALSE(p().Apply());
    EXPECT_FALSE(Errori().isEmpty());
    EXPECT_EQ(stato, prima);

    p().frmAppACP->txtLunghezze->setText(QStringLiteral("8"));
    c.messaggi.ClearReportlist();
    ASSERT_TRUE(p().ApplicaDati()) << Errori().join(u'\n').toStdString();
    EXPECT_TRUE(stato.Presente);
    EXPECT_EQ(stato.Collegamento, 1);
    EXPECT_EQ(stato.AppendiceA.PosizioneTubazioni, 3);
    EXPECT_EQ(stato.AppendiceA.Trasmittanza, 0.3f);
    EXPECT_EQ(stato.AppendiceA.Lunghezza, 8.0f);
    // Pipes in the plant room: nothing recoverable by default.
    EXPECT_EQ(stato.AppendiceA.PercentualeRecupero, 0);
    EXPECT_TRUE(stato.PompePresenti);
    EXPECT_EQ(stato.VelocitaPompa, 0);
    EXPECT_EQ(stato.Wpo.PotenzaElettrica, 40.0f);
    EXPECT_EQ(stato.Wpo.Fattore, 1.0f);
}

TEST_F(CircuitoPrimario, SpegnereResetERipristina)
{
    Compila();
    // Unticking clears the connection, the pumps and the pipe data: no
    // circuit is written with none of them.
    p().fraCP->setChecked(false);
    EXPECT_EQ(p().cboDistanzaSerbGenCP->currentIndex(), -1);
    EXPECT_FALSE(p().chkPompe->isChecked());
    EXPECT_EQ(p().cboFvPompa->currentIndex(), -1);
    EXPECT_EQ(p().ucCalcoloWpoACS->cboTipoCalcolo->currentIndex(), -1);
    EXPECT_TRUE(p().ucCalcoloWpoACS->txtWpo->text().isEmpty());
    EXPECT_TRUE(p().frmAppACP->txtLunghezze->text().isEmpty());
    // Set again (no question in between to give values back): a new circuit.
    p().fraCP->setChecked(true);
    EXPECT_EQ(p().cboDistanzaSerbGenCP->currentIndex(), -1);
    EXPECT_FALSE(p().chkPompe->isChecked());
    EXPECT_EQ(p().ucCalcoloWpoACS->txtWpo->text(), QString());
    EXPECT_EQ(p().frmAppACP->txtPercentualeRec->text(), QStringLiteral("50"));

    // Ripristina: the circuit as its OK confirmed it, edits thrown away;
    // the project document, which holds none, is not read.
    Compila();
    p().crnPulsanti()->btnSalva->click();
    const PaginaACSCircuitoPrimario confermato = stato;
    c.contesto->DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    p().cboDistanzaSerbGenCP->setCurrentIndex(2);
    p().ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("70"));
    p().PBRipristina_Click();
    EXPECT_EQ(stato, confermato);
    EXPECT_TRUE(p().fraCP->isChecked());
    EXPECT_EQ(p().cboDistanzaSerbGenCP->currentIndex(), 1);
    EXPECT_EQ(p().ucCalcoloWpoACS->txtWpo->text(), QStringLiteral("40"));
    EXPECT_EQ(p().frmAppACP->txtLunghezze->text(), QStringLiteral("8"));

    p().ResetForm();
    EXPECT_FALSE(p().fraCP->isChecked());
    EXPECT_EQ(p().cboDistanzaSerbGenCP->currentIndex(), -1);
    EXPECT_FALSE(p().chkPompe->isChecked());
    EXPECT_FALSE(stato.Presente);
    EXPECT_TRUE(p().Apply());
}

// The pipes' insulating layer typed in as a user does: a click on a cell of
// the grid (a double click where one opens no editor), the keys, Return.
// What each cell shows after the keys is what the page's OK takes: the
// layer's number is the panel's own, so keys on it change nothing, and the
// thickness typed beside it reaches the record.
TEST_F(CircuitoPrimario, LoStratoDigitatoNellaGrigliaArrivaAlRecord)
{
    Compila();
    frmAppendiceA& a = *p().frmAppACP;
    a.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
    a.cboTipoTubazioni->setCurrentIndex(1);
    a.txtDiametroEst->setText(QStringLiteral("22"));
    a.TabTrasmittanza->ImpostaCompressa(false);
    GrigliaModificabile* g = a.rptTrasmittanza;
    ASSERT_EQ(g->Righe(), 1);
    g->ImpostaTesto(0, 2, frmAppendiceA::InserimentoManuale);
    g->ImpostaTesto(0, 3, N(0.04f));
    const auto digita = [&](int colonna, const QString& testo) {
        const QModelIndex cella = g->model()->index(0, colonna);
        g->scrollTo(cella);
        const QPoint punto = g->visualRect(cella).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        QApplication::processEvents();
        if (QApplication::focusWidget() == g)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
        QApplication::processEvents();
        for (const QChar ch : testo)
            if (QWidget* fuoco = QApplication::focusWidget())
                QTest::keyClicks(fuoco, QString(ch));
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClick(fuoco, Qt::Key_Return);
        QApplication::processEvents();
    };
    digita(0, QStringLiteral("7"));
    digita(1, QStringLiteral("30"));
    const QString numero = g->Testo(0, 0).trimmed();
    EXPECT_EQ(numero, QStringLiteral("1")) << "the layer's number took the keys";
    EXPECT_EQ(g->Testo(0, 1).trimmed(), QStringLiteral("30"));

    p().crnPulsanti()->btnSalva->click();
    ASSERT_TRUE(Errori().isEmpty()) << Errori().join(u'\n').toStdString();
    const StratoIsolante& s = stato.AppendiceA.Strati[0];
    EXPECT_EQ(g->Testo(0, 0).trimmed(), numero) << "OK changed the layer's number shown";
    EXPECT_EQ(s.NumeroStrato, numero.toInt());
    EXPECT_FLOAT_EQ(s.SpessoreStrato, 0.030f);
    EXPECT_FLOAT_EQ(s.LambdaStrato, 0.04f);
}
