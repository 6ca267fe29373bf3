// The heating and cooling distribution page: prospetti 21 and 22, the table
// picks, the field checks, the pump and fan blocks, Save with the three
// methods (the Appendix A pipe data computed and stored by the same OK), the
// grid and Apply.
#include "supporto_input.h"

#include "document/pagine/impianto_distribuzione.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_wpo.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

using namespace input_test;

namespace {

QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

class DistrRiscaldamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmDistrRiscaldamento>(*c, stato);
        pagina->ZonaClimatizzata = [this] { return climatizzata; };
        pagina->resize(1300, 900);
        MostraAttiva(*pagina);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*pagina);
        c.messaggi.ClearReportlist();
    }

    frmDistrRiscaldamento& p() { return *pagina; }
    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }
    QString Msg(QWidget* campo, int codice) const { return StandardDi(*pagina, campo, codice); }

    // The field's check as the user leaving it: true when refused.
    bool Rifiutato(QWidget* campo)
    {
        c.messaggi.ClearReportlist();
        return p().ValidateField(campo);
    }

    void Manuale(const QString& descrizione, float risc, float raff)
    {
        p().txtDescrizioneZonaDist->setText(descrizione);
        p().cboInvEst->setCurrentIndex(0);
        p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
        p().TxtEtaD->setText(N(risc));
        p().txtEtadE->setText(N(raff));
    }

    // A pipe section in the plant room: bare pipe, DN 50, 20 m, water at
    // 60 °C typed in, two pumps, one valve, four flanges.
    void CentraleTermica(const QString& descrizione)
    {
        p().txtDescrizioneZonaDist->setText(descrizione);
        p().cboInvEst->setCurrentIndex(1);
        p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneAppendiceA));
        frmAppendiceA& a = *p().frmAppA;
        a.txtLunghezze->setText(QStringLiteral("20"));
        a.cboPosTubazioni->setCurrentIndex(3);
        a.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
        a.cboTipoTubazioni->setCurrentIndex(0);
        a.txtDiametroEst->setText(QStringLiteral("50"));
        a.txtPompe->setText(QStringLiteral("2"));
        a.txtValvole->setText(QStringLiteral("1"));
        a.txtFlange->setText(QStringLiteral("4"));
        a.cboTipoCalcolo->ImpostaTesto(frmAppendiceA::InserimentoManuale);
        a.TxtTAvg->setText(QStringLiteral("60"));
    }

    ContestoProva c;
    PaginaDistrRiscaldamento stato;
    bool climatizzata = true;
    std::unique_ptr<frmDistrRiscaldamento> pagina;
};

} // namespace

TEST(Prospetto21, ValoriECorrezioni)
{
    struct Caso {
        int tipo, distribuzione, isolamento, piani, tipologia;
        float atteso;
    };
    const Caso casi[] = {
        {0, -1, 2, -1, 1, 0.97365f},  // autonomous, radiators at variable temperature
        {2, 1, 1, 2, 2, 0.9562f},     // risers, "3 piani", fan coils
        {1, -1, 0, 1, 0, 0.99f},      // horizontal, "Oltre 3 piani"
        {2, 2, 1, 1, 0, 0.925f},      // risers type 2, "2 piani": above insulation 0
        {2, 2, 0, 1, 0, 0.913f},
        {2, 0, 0, 4, 3, 0.995f},      // risers type 0, "5 piani e più", panels
        {2, 1, 1, -1, 1, 0.0f},       // no floors class
        {1, -1, -1, 0, 2, 0.0f},      // no insulation
        // Combinations the table lacks: no value, and no correction either.
        {2, 0, 1, 2, 1, 0.0f},
        {2, -1, 0, 2, 3, 0.0f},
        {1, -1, 0, -1, 2, 0.0f},
        {3, 0, 0, 0, 1, 0.0f},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << k.tipo << ' ' << k.distribuzione << ' ' << k.isolamento << ' ' << k.piani
                                        << ' ' << k.tipologia);
        EXPECT_FLOAT_EQ(
            frmDistrRiscaldamento::CalcolaEtaDProspetto21(k.tipo, k.distribuzione, k.isolamento, k.piani, k.tipologia),
            k.atteso);
    }
    // Beside a combination the table lacks, the same risers uninsulated have a value.
    EXPECT_GT(frmDistrRiscaldamento::CalcolaEtaDProspetto21(2, 0, 0, 2, 0), 0.0f);
}

TEST_F(DistrRiscaldamento, PaginaNuovaEUnTrattoVuoto)
{
    ASSERT_EQ(stato.Elementi.size(), 1u);
    {
        // The blank place holder is no element: no row (the page of the
        // fixture shows the one "Aggiungi" made of it).
        PaginaDistrRiscaldamento vuota;
        frmDistrRiscaldamento nuova(*c, vuota);
        ASSERT_EQ(vuota.Elementi.size(), 1u);
        EXPECT_EQ(nuova.rptZDistribuzione->NumeroRighe(), 0);
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(p().rptZDistribuzione->Testo(0, i).isEmpty()) << i;
    EXPECT_EQ(p().cboMetodoCalcolo->currentText(), QString::fromLatin1(MetodoDistribuzioneManuale));
    EXPECT_EQ(p().cboInvEst->currentIndex(), 0);
    EXPECT_EQ(p().cboTipologiaimp->currentIndex(), 0);
    EXPECT_EQ(p().cboTipoImp->count(), 3);
    EXPECT_EQ(p().cboNumPiani->count(), 5);
    EXPECT_EQ(p().cboNumPiani->itemText(4), QStringLiteral("5 piani e più"));
    EXPECT_FALSE(p().chkPompe->isChecked());
    EXPECT_FALSE(p().cboFvPompa->isEnabled());
    EXPECT_FALSE(p().chkVent->isChecked());
    EXPECT_EQ(p().cboOrigineDatiWvn->currentIndex(), 1);
    EXPECT_FALSE(p().PBApplica->isEnabled());
    EXPECT_FALSE(p().chkCP->isVisible());
    EXPECT_EQ(p().frmAppA->PercentualeRecuperoDefault(), 80);
    // Nine characters, no sign in the typed numbers, and no more significant
    // digits than the project file keeps (seven): the 8 and 9 are refused,
    // the closing 0 is taken.
    p().chkVent->setChecked(true);
    for (CasellaNumerica* n : {p().TxtEtaD, p().txtEtadE, p().TxtWvn}) {
        n->clear();
        n->setFocus();
        QTest::keyClicks(n, QStringLiteral("-1234567890"));
        EXPECT_EQ(n->text(), QStringLiteral("12345670"));
        n->clear();
        QTest::keyClicks(n, QStringLiteral("1000000000"));
        EXPECT_EQ(n->text(), QStringLiteral("100000000"));
    }
}

TEST_F(DistrRiscaldamento, MetodiEModalita)
{
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneProspetti));
    p().cboInvEst->setCurrentIndex(2);
    EXPECT_FALSE(p().GBoxP21->isVisible());
    EXPECT_TRUE(p().GBoxPA9->isVisible());
    EXPECT_FALSE(p().chkCP->isVisible());
    p().cboInvEst->setCurrentIndex(0);
    EXPECT_TRUE(p().GBoxP21->isVisible());
    EXPECT_TRUE(p().GBoxPA9->isVisible());
    EXPECT_FALSE(p().frmAppA->isVisible());

    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneAppendiceA));
    EXPECT_TRUE(p().frmAppA->isVisible());
    EXPECT_TRUE(p().chkCP->isVisible());
    EXPECT_TRUE(p().PBApplica->isEnabled());
    EXPECT_FALSE(p().crnProspetto21->isVisible());
    p().cboInvEst->setCurrentIndex(1);
    EXPECT_TRUE(p().frmAppA->TabTempMedia->isVisible());
    EXPECT_FALSE(p().frmAppA->TabTempMediaEst->isVisible());
    // A primary circuit types its mean temperature in.
    EXPECT_EQ(p().frmAppA->cboTipoCalcolo->count(), 3);
    p().chkCP->setChecked(true);
    EXPECT_EQ(p().frmAppA->cboTipoCalcolo->count(), 1);
    p().chkCP->setChecked(false);
    EXPECT_EQ(p().frmAppA->cboTipoCalcolo->count(), 3);

    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
    EXPECT_TRUE(p().GBoxEtaDRisc->isVisible());
    EXPECT_FALSE(p().GBoxEtaDRaff->isVisible());
    EXPECT_FALSE(p().PBApplica->isEnabled());

    // Plant type: the floors list follows it; type 1 keeps the distribution
    // choice in a disabled list, type 0 clears both.
    p().cboTipoImp->setCurrentIndex(2);
    p().cboTipoDistribuzione->setCurrentIndex(1);
    p().cboTipoImp->setCurrentIndex(1);
    EXPECT_EQ(p().cboNumPiani->count(), 2);
    EXPECT_FALSE(p().cboTipoDistribuzione->isEnabled());
    EXPECT_EQ(p().cboTipoDistribuzione->currentIndex(), 1);
    p().cboTipoImp->setCurrentIndex(0);
    EXPECT_FALSE(p().cboNumPiani->isEnabled());
    EXPECT_EQ(p().cboTipoDistribuzione->currentIndex(), -1);
}

TEST_F(DistrRiscaldamento, SceltaDaiProspetti)
{
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneProspetti));
    // Table 21 without a plant type.
    p().btnProspetto21_Click();
    EXPECT_EQ(Errori(), QStringList{frmDistrRiscaldamento::MessaggioTipoImpianto});

    p().cboTipoImp->setCurrentIndex(2);
    p().Prospetto_RitornaRisultato(p().cboTipoIsolamento, QStringLiteral("1?vlx?2?vlx?3"));
    EXPECT_EQ(p().cboTipoIsolamento->currentIndex(), 1);
    EXPECT_EQ(p().cboTipoDistribuzione->currentIndex(), 2);
    EXPECT_EQ(p().cboNumPiani->currentIndex(), 3);
    EXPECT_EQ(p().TxtEtaD21->text(), N(0.936f));

    // The button clears floors and distribution before the pick.
    p().btnProspetto21_Click();
    EXPECT_EQ(p().cboNumPiani->currentIndex(), -1);
    EXPECT_EQ(p().cboTipoDistribuzione->currentIndex(), -1);
    p().Prospetto_RitornaRisultato(p().cboTipoIsolamento, QStringLiteral("2"));
    EXPECT_EQ(p().cboTipoIsolamento->currentIndex(), 2);
    EXPECT_EQ(p().cboNumPiani->currentIndex(), -1);
    EXPECT_EQ(p().cboTipoDistribuzione->currentIndex(), -1);
    EXPECT_EQ(p().TxtEtaD21->text(), N(0.0f));
    // More than three fields choose nothing.
    p().Prospetto_RitornaRisultato(p().cboTipoIsolamento, QStringLiteral("0?vlx?0?vlx?0?vlx?0"));
    EXPECT_EQ(p().cboTipoIsolamento->currentIndex(), 2);

    // Table 22: panels, factor 0.25.
    p().cboTipoImp->setCurrentIndex(0);
    p().cboTipoIsolamento->setCurrentIndex(2);
    p().Prospetto_RitornaRisultato(p().cboTipologiaimp, QStringLiteral("3"));
    EXPECT_EQ(p().cboTipologiaimp->currentText(), QStringLiteral("Impianto a pannelli"));
    EXPECT_EQ(p().TxtEtaD21->text(), N(static_cast<float>(1.0 - (1.0 - 0.969) * 0.25)));

    // Table A.9: floors and network.
    p().Prospetto_RitornaRisultato(p().cboNumPianiE, QStringLiteral("4?vlx?1"));
    EXPECT_EQ(p().cboNumPianiE->currentIndex(), 4);
    EXPECT_EQ(p().cboTipoDistribuzioneE->currentIndex(), 1);
}

TEST_F(DistrRiscaldamento, ControlliDeiRendimenti)
{
    Manuale(QStringLiteral("Rete"), 0.9f, 0.9f);
    struct Caso {
        QString testo;
        int messaggio;      // 0: accepted
        QString risultato;  // the text after the check
    };
    const Caso casi[] = {
        {QString(), 1, QString()},
        {N(0.0f), 1, N(0.0f)},
        {N(1.5f), 2, N(1.5f)},
        {N(1.0f), 0, N(1.0f)},
        {N(0.87654f), 0, N(0.877f)},
        {N(0.9f), 0, N(0.9f)},
    };
    for (CasellaNumerica* campo : {p().TxtEtaD, p().txtEtadE})
        for (const Caso& k : casi) {
            SCOPED_TRACE(k.testo.toStdString());
            campo->setText(k.testo);
            EXPECT_EQ(Rifiutato(campo), k.messaggio != 0);
            EXPECT_EQ(Errori(), k.messaggio ? QStringList{Msg(campo, k.messaggio)} : QStringList{});
            EXPECT_EQ(campo->text(), k.risultato);
        }
    // Heating only: the cooling efficiency is not in use, nor rounded.
    p().cboInvEst->setCurrentIndex(1);
    p().txtEtadE->setText(N(0.87654f));
    EXPECT_FALSE(Rifiutato(p().txtEtadE));
    EXPECT_EQ(p().txtEtadE->text(), N(0.87654f));

    // Tables method: the floors class is needed for types 1 and 2, the
    // distribution type for type 2; risers of type 0 need insulation 0.
    p().cboInvEst->setCurrentIndex(0);
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneProspetti));
    p().cboTipoImp->setCurrentIndex(2);
    p().cboTipoIsolamento->setCurrentIndex(1);
    EXPECT_TRUE(Rifiutato(p().cboNumPiani));
    EXPECT_EQ(Errori(), QStringList{Msg(p().cboNumPiani, 1)});
    p().cboNumPiani->setCurrentIndex(2);
    EXPECT_TRUE(Rifiutato(p().cboTipoDistribuzione));
    p().cboTipoDistribuzione->setCurrentIndex(0);
    EXPECT_TRUE(Rifiutato(p().cboTipoDistribuzione));
    EXPECT_EQ(Errori(), QStringList{Msg(p().cboTipoDistribuzione, 2)});
    p().cboTipoDistribuzione->setCurrentIndex(1);
    EXPECT_FALSE(Rifiutato(p().cboTipoDistribuzione));
    EXPECT_EQ(p().TxtEtaD21->text(), N(0.927f));
    // Cooling only: the heating lists are not in use.
    p().cboInvEst->setCurrentIndex(2);
    p().cboTipoImp->AzzeraSelezione();
    EXPECT_FALSE(Rifiutato(p().cboTipoImp));
    EXPECT_TRUE(Rifiutato(p().cboNumPianiE));
    // The correction recomputes whatever the method.
    p().cboInvEst->setCurrentIndex(0);
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
    p().cboTipoImp->setCurrentIndex(0);
    p().cboTipoIsolamento->setCurrentIndex(2);
    p().cboTipologiaimp->setCurrentIndex(1);
    EXPECT_FALSE(Rifiutato(p().cboTipologiaimp));
    EXPECT_EQ(p().TxtEtaD21->text(), N(0.97365f));
}

TEST_F(DistrRiscaldamento, ControlliDegliAusiliari)
{
    Manuale(QStringLiteral("Rete"), 0.9f, 0.9f);
    p().chkVent->setChecked(true);
    p().cboOrigineDatiWvn->setCurrentIndex(0);
    p().cboTipoCalcoloWvn->setCurrentIndex(0);
    EXPECT_TRUE(p().crnWvnConRendimento->isVisible());
    EXPECT_FALSE(p().crnWvnSenzaRendimento->isVisible());
    EXPECT_FALSE(p().crnWvn->isVisible());
    struct Caso {
        CasellaNumerica* campo;
        QString testo;
        int messaggio;
        QString risultato;
    };
    const Caso casi[] = {
        {p().txtPortataAria, QStringLiteral("9999999"), 0, QStringLiteral("9999999")},
        {p().txtPortataAria, QStringLiteral("10000000"), 2, QStringLiteral("10000000")},
        {p().txtPressioneTotale, QString(), 1, QString()},
        {p().txtRendimentoElettroventilatore, N(1.0f), 0, N(1.0f)},
        {p().txtRendimentoElettroventilatore, N(1.2f), 2, N(1.2f)},
        {p().txtRendimentoElettroventilatore, N(0.8125f), 0, N(0.812f)},
        // Not in use with the efficiency known.
        {p().txtCosFi, QString(), 0, QString()},
        {p().TxtWvn, QString(), 0, QString()},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.campo->objectName().toStdString() + " " + k.testo.toStdString());
        k.campo->setMaxLength(12);
        k.campo->setText(k.testo);
        EXPECT_EQ(Rifiutato(k.campo), k.messaggio != 0);
        EXPECT_EQ(Errori(), k.messaggio ? QStringList{Msg(k.campo, k.messaggio)} : QStringList{});
        EXPECT_EQ(k.campo->text(), k.risultato);
    }
    p().cboTipoCalcoloWvn->setCurrentIndex(1);
    EXPECT_TRUE(p().crnWvnSenzaRendimento->isVisible());
    p().txtCosFi->setText(N(1.0f));
    EXPECT_FALSE(Rifiutato(p().txtCosFi));
    p().txtCosFi->setText(N(1.1f));
    EXPECT_TRUE(Rifiutato(p().txtCosFi));
    p().txtCorrenteAss->clear();
    EXPECT_TRUE(Rifiutato(p().txtCorrenteAss));
    EXPECT_EQ(Errori(), QStringList{Msg(p().txtCorrenteAss, 1)});
    EXPECT_FALSE(Rifiutato(p().txtPortataAria));
    // Typed power: only TxtWvn is in use.
    p().cboOrigineDatiWvn->setCurrentIndex(1);
    EXPECT_TRUE(p().crnWvn->isVisible());
    EXPECT_FALSE(Rifiutato(p().txtCorrenteAss));
    p().TxtWvn->setText(QStringLiteral("0"));
    EXPECT_TRUE(Rifiutato(p().TxtWvn));
    EXPECT_EQ(Errori(), QStringList{Msg(p().TxtWvn, 1)});

    // Unticking empties and disables the fan block, origin back to typed.
    p().TxtWvn->setText(QStringLiteral("40"));
    p().chkVent->setChecked(false);
    EXPECT_TRUE(p().TxtWvn->text().isEmpty());
    EXPECT_FALSE(p().TxtWvn->isEnabled());
    EXPECT_EQ(p().cboOrigineDatiWvn->currentIndex(), 1);
    EXPECT_FALSE(Rifiutato(p().TxtWvn));

    // A pump failure opens the auxiliaries, then the pumps, before the focus.
    p().chkPompe->setChecked(true);
    p().cboFunzionamentoPompa->setCurrentIndex(0);
    p().TabWpo->ImpostaCompressa(true);
    p().TabAusiliari->ImpostaCompressa(true);
    QStringList aperte;
    for (SezioneComprimibile* s : {p().TabAusiliari, p().TabWpo})
        QObject::connect(s, &SezioneComprimibile::CompressaCambiata, s, [&aperte, s](bool compressa) {
            if (!compressa)
                aperte << s->objectName();
        });
    EXPECT_TRUE(Rifiutato(p().cboFvPompa));
    EXPECT_EQ(aperte, (QStringList{QStringLiteral("TabAusiliari"), QStringLiteral("TabWpo")}));
    EXPECT_EQ(QApplication::focusWidget(), p().cboFvPompa);
    // Nothing else than the 26 fields is judged.
    EXPECT_FALSE(Rifiutato(p().chkPompe));
    EXPECT_FALSE(Rifiutato(p().TxtEtaD21));
}

TEST_F(DistrRiscaldamento, SalvaITreMetodiEIFattoriDiVelocita)
{
    // 1. Tables, constant speed pumps with a typed power.
    p().txtDescrizioneZonaDist->setText(QStringLiteral("Montanti"));
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneProspetti));
    p().cboInvEst->setCurrentIndex(0);
    p().cboTipoImp->setCurrentIndex(2);
    p().cboTipoIsolamento->setCurrentIndex(1);
    p().cboNumPiani->setCurrentIndex(2);
    p().cboTipoDistribuzione->setCurrentIndex(1);
    p().cboTipologiaimp->setCurrentIndex(2);
    p().cboNumPianiE->setCurrentIndex(1);
    p().cboTipoDistribuzioneE->setCurrentIndex(0);
    p().chkPompe->setChecked(true);
    p().cboFunzionamentoPompa->setCurrentIndex(1);
    p().cboFvPompa->setCurrentIndex(0);
    p().ucCalcoloWpoDist->cboTipoCalcolo->setCurrentIndex(1);
    p().ucCalcoloWpoDist->txtWpo->setText(QStringLiteral("85"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    const DatiDistribuzioneZona& t = stato.Elementi[0];
    EXPECT_EQ(t.MetodoDiCalcolo, QString::fromLatin1(MetodoDistribuzioneProspetti));
    EXPECT_EQ(t.TipoImpianto, 2);
    EXPECT_EQ(t.NumeroPiani, 2);
    EXPECT_FLOAT_EQ(t.ValoreProspetto, 0.9562f);
    EXPECT_EQ(t.NumeroPianiRaffrescamento, 1);
    EXPECT_TRUE(t.PompePresenti);
    EXPECT_EQ(t.FvPompa, 1.0f);
    EXPECT_EQ(t.Wpo.PotenzaElettrica, 85.0f);
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 1), QStringLiteral("Valori da prospetto"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 2), QStringLiteral("--"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 5), N(85.0f));

    // 2. Manual, variable speed pumps, fans by formula.
    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    Manuale(QStringLiteral("Ventilconvettori"), 0.95f, 0.97f);
    p().chkPompe->setChecked(true);
    p().cboFunzionamentoPompa->setCurrentIndex(0);
    p().cboFvPompa->setCurrentIndex(1);
    p().ucCalcoloWpoDist->cboTipoCalcolo->setCurrentIndex(1);
    p().ucCalcoloWpoDist->txtWpo->setText(QStringLiteral("40"));
    p().chkVent->setChecked(true);
    p().cboFunzionamentoElettroventilatore->setCurrentIndex(0);
    p().cboFvVentilatore->setCurrentIndex(0);
    p().cboOrigineDatiWvn->setCurrentIndex(0);
    p().cboTipoCalcoloWvn->setCurrentIndex(1);
    p().cboTipoVentilatore->setCurrentIndex(1);
    p().txtCorrenteAss->setText(N(1.5f));
    p().txtTensione->setText(QStringLiteral("400"));
    p().txtCosFi->setText(N(0.85f));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    ASSERT_EQ(stato.Elementi.size(), 2u);
    const DatiDistribuzioneZona& m = stato.Elementi[1];
    EXPECT_FLOAT_EQ(m.RendimentoRiscaldamento, 0.95f);
    EXPECT_FLOAT_EQ(m.RendimentoRaffrescamento, 0.97f);
    EXPECT_EQ(m.TipoImpianto, -1);
    EXPECT_EQ(m.FvPompa, 0.6f);
    EXPECT_EQ(m.FvVentilatore, 1.0f);
    EXPECT_EQ(m.OrigineWvn, 0);
    EXPECT_EQ(m.ConoscoRendimento, 1);
    EXPECT_EQ(m.TipoVentilatore, 1);
    EXPECT_FLOAT_EQ(m.CorrenteAssorbita, 1.5f);
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 1), QStringLiteral("Inserimento manuale"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 6), N(0.0f));

    // No speed chosen: 0.6 (the pump check refuses it, so set it on the record path).
    p().cboFvPompa->AzzeraSelezione();
    EXPECT_FALSE(p().PBSalva_Click());
    EXPECT_EQ(stato.Elementi[1].FvPompa, 0.6f);
    EXPECT_EQ(FattoreVelocita(-1), 0.6f);

    // Ripristina shows the stored record; switching to manual keeps the table choices.
    p().rptZDistribuzione->FocalizzaRiga(0);
    EXPECT_EQ(p().cboTipoImp->currentIndex(), 2);
    EXPECT_EQ(p().cboTipoDistribuzione->currentIndex(), 1);
    EXPECT_EQ(p().TxtEtaD21->text(), N(0.9562f));
    EXPECT_EQ(p().ucCalcoloWpoDist->txtWpo->text(), N(85.0f));
    p().txtDescrizioneZonaDist->setText(QStringLiteral("Cambiato"));
    p().PBRipristina_Click();
    EXPECT_EQ(p().txtDescrizioneZonaDist->text(), QStringLiteral("Montanti"));
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
    p().TxtEtaD->setText(N(0.9f));
    p().txtEtadE->setText(N(0.9f));
    // The pipe data the file holds behind another method.
    stato.Elementi[0].AppendiceA.PercentualeRecupero = 55;
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    // The tables' data and the pipe data stay, hidden: choosing their
    // method again finds them.
    EXPECT_EQ(stato.Elementi[0].TipoImpianto, 2);
    EXPECT_EQ(stato.Elementi[0].ValoreProspetto, 0.9562f);
    EXPECT_EQ(stato.Elementi[0].AppendiceA.PercentualeRecupero, 55);
}

// The pipe data, their transmittance and the fittings' equivalent
// transmittance go into the section with the OK that computed them.
TEST_F(DistrRiscaldamento, AppendiceAConLoStessoOK)
{
    CentraleTermica(QStringLiteral("Centrale"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    const DatiAppendiceA& a = stato.Elementi[0].AppendiceA;
    EXPECT_EQ(a.PosizioneTubazioni, 3);
    EXPECT_EQ(a.Lunghezza, 20.0f);
    EXPECT_GT(a.Trasmittanza, 0.0f);
    EXPECT_GT(a.TrasmittanzaEquivalente, 0.0f);
    EXPECT_FLOAT_EQ(a.LunghezzaEquivalente, 1.6f);
    EXPECT_EQ(p().frmAppA->txtTrasmEq->text(), Locale(a.TrasmittanzaEquivalente, "0.0000"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 1), QStringLiteral("Appendice A"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 2), N(a.Trasmittanza));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 3), N(20.0f));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 4), QStringLiteral("Tubazioni in centrale termica"));

    // A warmer network: its fittings' transmittance is stored by the next OK at once.
    const float prima = a.TrasmittanzaEquivalente;
    p().frmAppA->TxtTAvg->setText(QStringLiteral("70"));
    ASSERT_TRUE(p().PBSalva_Click());
    EXPECT_GT(stato.Elementi[0].AppendiceA.TrasmittanzaEquivalente, prima);
    EXPECT_EQ(p().frmAppA->txtTrasmEq->text(), Locale(stato.Elementi[0].AppendiceA.TrasmittanzaEquivalente, "0.0000"));

    // "Applica" computes into the panel only.
    p().frmAppA->TxtTAvg->setText(QStringLiteral("80"));
    const DatiDistribuzioneZona salvato = stato.Elementi[0];
    EXPECT_TRUE(p().PBApplica_Click());
    EXPECT_EQ(stato.Elementi[0], salvato);
    EXPECT_NE(p().frmAppA->txtTrasmEq->text(), Locale(salvato.AppendiceA.TrasmittanzaEquivalente, "0.0000"));
}

// A computation the panel refuses stores nothing: the record and its row
// stay as they were.
TEST_F(DistrRiscaldamento, AppendiceARifiutataNonSalva)
{
    CentraleTermica(QStringLiteral("Interrata"));
    ASSERT_TRUE(p().PBSalva_Click());
    const DatiDistribuzioneZona salvato = stato.Elementi[0];
    const QString cella2 = p().rptZDistribuzione->Testo(0, 2);
    // A buried single pipe whose insulated radius passes the depth.
    frmAppendiceA& a = *p().frmAppA;
    a.cboPosTubazioni->setCurrentIndex(4);
    a.cboTipoTubazioni->setCurrentIndex(0);
    a.txtDiametroEst->setText(QStringLiteral("300"));
    GrigliaModificabile* g = a.rptTrasmittanza;
    ASSERT_GE(g->Righe(), 1);
    g->Modello()->item(0, 2)->setText(frmAppendiceA::InserimentoManuale);
    g->Modello()->item(0, 1)->setText(QStringLiteral("20"));
    g->Modello()->item(0, 3)->setText(N(0.04f));
    a.cboOrigineDatiZ->setCurrentIndex(1);
    a.txtZ->setText(QStringLiteral("100"));
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(p().PBSalva_Click());
    EXPECT_FALSE(Errori().isEmpty());
    EXPECT_EQ(stato.Elementi[0], salvato);
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 2), cella2);
}

TEST_F(DistrRiscaldamento, ApplyAvvisaSenzaTratti)
{
    const QString avviso = frmDistrRiscaldamento::MessaggioNessunTratto;
    climatizzata = false;
    EXPECT_TRUE(p().Apply());
    EXPECT_EQ(c.messaggi.Numero(), 0);
    climatizzata = true;
    EXPECT_TRUE(p().Apply());
    EXPECT_TRUE(p().Apply());
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Avviso), (QStringList{avviso, avviso}));
    // A section added: it takes the blank place holder; no warning.
    c.messaggi.ClearReportlist();
    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    Manuale(QStringLiteral("Rete"), 0.9f, 0.9f);
    ASSERT_TRUE(p().PBSalva_Click());
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_TRUE(p().Apply());
    EXPECT_EQ(c.messaggi.Numero(), 0);
    // Compaction keeps it; the grid follows.
    EXPECT_TRUE(p().CompattaZoneD());
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_EQ(p().rptZDistribuzione->NumeroRighe(), 1);
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 0), QStringLiteral("Rete"));
    p().ResetForm();
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_TRUE(stato.Elementi[0].Descrizione.isEmpty());
    EXPECT_TRUE(p().txtDescrizioneZonaDist->text().isEmpty());
}

// Under Xvfb (BRX_SCHERMATE names the folder): the page with three sections.
TEST_F(DistrRiscaldamento, Schermata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    p().resize(1400, 900);
    p().txtDescrizioneZonaDist->setText(QStringLiteral("Montanti"));
    p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneProspetti));
    p().cboTipoImp->setCurrentIndex(2);
    p().Prospetto_RitornaRisultato(p().cboTipoIsolamento, QStringLiteral("1?vlx?1?vlx?2"));
    p().cboNumPianiE->setCurrentIndex(1);
    p().cboTipoDistribuzioneE->setCurrentIndex(0);
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    Manuale(QStringLiteral("Ventilconvettori"), 0.95f, 0.97f);
    ASSERT_TRUE(p().PBSalva_Click());
    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    CentraleTermica(QStringLiteral("Centrale termica"));
    p().chkPompe->setChecked(true);
    p().cboFunzionamentoPompa->setCurrentIndex(1);
    p().cboFvPompa->setCurrentIndex(1);
    p().ucCalcoloWpoDist->cboTipoCalcolo->setCurrentIndex(1);
    p().ucCalcoloWpoDist->txtWpo->setText(QStringLiteral("60"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(p().grab().save(cartella + QStringLiteral("/frmDistrRiscaldamento.png")));
}

// "Duplica" only for a section whose copy keeps a name that fits.
TEST_F(DistrRiscaldamento, DuplicaSecondoLaDescrizione)
{
    EXPECT_FALSE(p().btnGrid->Abilitato(PannelloAttivita::Duplica));
    for (const int lunghezza : {63, 64}) {
        SCOPED_TRACE(lunghezza);
        Manuale(QString(lunghezza, u'x'), 0.9f, 0.9f);
        ASSERT_TRUE(p().PBSalva_Click());
        EXPECT_EQ(p().btnGrid->Abilitato(PannelloAttivita::Duplica), lunghezza < 64);
    }
    // A duplicate carries the whole section.
    Manuale(QStringLiteral("Rete"), 0.9f, 0.8f);
    ASSERT_TRUE(p().PBSalva_Click());
    p().btnGrid->Clic(PannelloAttivita::Duplica);
    ASSERT_EQ(stato.Elementi.size(), 2u);
    EXPECT_EQ(stato.Elementi[1], stato.Elementi[0]);
    EXPECT_EQ(p().rptZDistribuzione->RigaFocalizzata(), 1);
}

// The cooling data of a section are asked for only where the zone is cooled:
// with the cooling service off, a section "Riscaldamento/Raffrescamento" saves
// with the heating efficiency alone (typed as a user does), and the message
// of a cooled zone names the cooling field.
TEST_F(DistrRiscaldamento, RaffrescamentoSpentoNonChiedeIlRendimentoEstivo)
{
    bool raffrescata = false;
    p().ZonaRaffrescata = [&raffrescata] { return raffrescata; };
    for (bool conRaffrescamento : {false, true}) {
        SCOPED_TRACE(conRaffrescamento);
        raffrescata = conRaffrescamento;
        p().txtDescrizioneZonaDist->setText(QStringLiteral("Anello"));
        p().cboInvEst->setCurrentIndex(0);
        p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
        p().txtEtadE->clear();
        p().TxtEtaD->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        p().TxtEtaD->selectAll();
        QTest::keyClicks(p().TxtEtaD, N(0.95f));
        QTest::keyClick(p().TxtEtaD, Qt::Key_Tab);
        QCoreApplication::processEvents();
        c.messaggi.ClearReportlist();
        const bool salvato = p().PBSalva_Click();
        EXPECT_EQ(salvato, !conRaffrescamento) << Errori().join(u'\n').toStdString();
        if (conRaffrescamento)
            EXPECT_EQ(Errori().value(0), Msg(p().txtEtadE, 1));
        else
            EXPECT_TRUE(Errori().isEmpty());
    }
    EXPECT_FLOAT_EQ(stato.Elementi[0].RendimentoRiscaldamento, 0.95f);
}

// Typed by hand for one season only: the other season's efficiency, never
// touched, stays empty after OK and when the section is shown again (it was
// shown as "0", a value the check refuses).
TEST_F(DistrRiscaldamento, RendimentoNonToccatoRestaVuoto)
{
    struct Caso
    {
        const char* nome;
        int modalita;           // 1 heating only, 2 cooling only
        bool invernale;         // the efficiency typed is the heating one
    };
    for (const Caso& k : {Caso{"solo riscaldamento", 1, true}, Caso{"solo raffrescamento", 2, false}}) {
        SCOPED_TRACE(k.nome);
        p().txtDescrizioneZonaDist->setText(QStringLiteral("Tratto %1").arg(k.modalita));
        p().cboInvEst->setCurrentIndex(k.modalita);
        p().cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
        CasellaNumerica* digitato = k.invernale ? p().TxtEtaD : p().txtEtadE;
        CasellaNumerica* intatto = k.invernale ? p().txtEtadE : p().TxtEtaD;
        ASSERT_TRUE(intatto->text().isEmpty());
        digitato->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(digitato, N(0.95f));
        QTest::mouseClick(p().crnPulsanti()->btnSalva, Qt::LeftButton);
        ASSERT_TRUE(Errori().isEmpty()) << Errori().join(u'|').toStdString();
        EXPECT_EQ(intatto->text(), QString()) << "after OK";
        // Both seasons shown: the untouched box is empty, as typed.
        p().cboInvEst->setCurrentIndex(0);
        EXPECT_EQ(intatto->text(), QString());
        EXPECT_EQ(digitato->text(), N(0.95f));
        p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    }
}
