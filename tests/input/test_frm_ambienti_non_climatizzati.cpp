// The unheated spaces page through its controls: the figures of the analytic
// btr,x, prospetto 5 by type and by pick, the manual range, the unheated zone
// origin, the checks before a save and the list cells.

#include "supporto_input.h"

#include "input/ui/verificatore_campi.h"

#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "xml/xml_node.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace input_test;

namespace {

struct Pagina
{
    explicit Pagina(QStringList zone = {QString()})
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
        zoneNonClimatizzate = std::move(zone);
        p = new frmAmbientiNonClimatizzati(*c, stato);
        p->ZoneNonClimatizzate = [this] { return zoneNonClimatizzate; };
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1100, 900);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    ~Pagina() { delete p; }

    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    // A space with one element toward the zone (10 m², U 1) and the origin.
    void Spazio(int origine)
    {
        p->txtDescrizione->setText(QStringLiteral("Vano scala"));
        ASSERT_TRUE(p->gridDivisori1->ConfermaModifica(1, 1, QStringLiteral("Parete vano scala")));
        ASSERT_TRUE(p->gridDivisori1->ConfermaModifica(1, 2, Locale(10, "0.00")));
        ASSERT_TRUE(p->gridDivisori1->ConfermaModifica(1, 3, Locale(1, "0.000")));
        p->cmbOrigineBtrx->setCurrentIndex(origine);
    }
    void Esterno()
    {
        ASSERT_TRUE(p->gridDivisori2->ConfermaModifica(1, 1, QStringLiteral("Parete esterna")));
        ASSERT_TRUE(p->gridDivisori2->ConfermaModifica(1, 2, Locale(20, "0.00")));
        ASSERT_TRUE(p->gridDivisori2->ConfermaModifica(1, 3, Locale(0.5, "0.000")));
    }

    ContestoProva c;
    PaginaAmbientiNonClimatizzati stato;
    QStringList zoneNonClimatizzate;
    frmAmbientiNonClimatizzati* p;
    int modifiche = 0;
};

} // namespace

TEST(AmbientiNonClimatizzati, CalcoloAnalitico)
{
    Pagina t;
    t.Spazio(0);
    EXPECT_TRUE(t.p->FrameDivisori2->isEnabled());
    EXPECT_TRUE(t.p->FrameVentilazione->isEnabled());
    EXPECT_FALSE(t.p->txtBtrx->isEnabled());
    t.Esterno();
    t.p->txtTassoRicambio->setText(Locale(0.5, "0.00"));
    t.p->txtVolume->setText(Locale(100, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    const DatiAmbienteNonClimatizzato& d = t.stato.Elementi.at(0);
    EXPECT_FLOAT_EQ(d.Hiu, 10.0f);
    EXPECT_FLOAT_EQ(d.Ht, 10.0f);
    EXPECT_NEAR(d.Hv, 16.6667f, 1e-4);
    EXPECT_NEAR(d.Hue, 26.6667f, 1e-4);
    EXPECT_FLOAT_EQ(d.Btrx, 0.73f);
    EXPECT_FLOAT_EQ(d.Hu, 7.3f);
    EXPECT_FLOAT_EQ(d.Superficie, 10.0f);
    EXPECT_EQ(t.p->txtBtrx->text(), Locale(0.73, "0.00"));
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(0, 6), Locale(0.73, "0.00"));
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(0, 7), Locale(7.3, "0.00"));
    EXPECT_EQ(t.modifiche, 1);
}

TEST(AmbientiNonClimatizzati, AnaliticoChiedeVolumeEAvvisaSenzaRicambio)
{
    Pagina t;
    t.Spazio(0);
    t.Esterno();
    t.p->txtVolume->clear();
    t.p->txtTassoRicambio->setText(Locale(0.5, "0.00"));
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtVolume, 1));
    t.p->txtVolume->setText(Locale(0, "0.00"));
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtVolume, 2));
    EXPECT_TRUE(t.stato.Elementi.at(0).Descrizione.isEmpty());
    // No air change: saved, with a warning.
    t.p->txtVolume->setText(Locale(100, "0.00"));
    t.p->txtTassoRicambio->setText(Locale(0, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_TRUE(t.c.messaggi.Contiene(QStringLiteral("Ricambio d'aria nullo"), TipoMessaggio::Avviso));
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).Btrx, 0.5f);
    // Without an element toward outside the save stops at that grid.
    Pagina u;
    u.Spazio(0);
    u.p->txtVolume->setText(Locale(100, "0.00"));
    EXPECT_FALSE(u.p->btnSalva_Click());
    EXPECT_EQ(u.UltimoMessaggio(), QStringLiteral("E' richiesto l'inserimento di almeno un elemento divisorio"));
}

TEST(AmbientiNonClimatizzati, ProspettoCinque)
{
    const double attesi[] = {0.4, 0.5, 0.6, 0.8, 0.5, 0.8, 1.0, 0.9, 0.7, 0, 1.0};
    Pagina t;
    t.Spazio(1);
    EXPECT_TRUE(t.p->crnAmbienteConfinante->isEnabled());
    EXPECT_FALSE(t.p->txtBtrx->isEnabled());
    for (int i = 0; i <= 10; ++i) {
        t.p->cmbAmbienteConfinante->setCurrentIndex(i);
        EXPECT_EQ(t.p->txtBtrx->text(), Locale(attesi[i], "0.00")) << i;
        EXPECT_FLOAT_EQ(TrovaFattoreCorrezioneBtrx(i), float(attesi[i])) << i;
    }
    // A pick from the table file: value and type index.
    t.p->Prospetto_RitornaRisultato(t.p->txtBtrx, QStringLiteral("0,6?vlx?2"));
    EXPECT_EQ(t.p->cmbAmbienteConfinante->currentIndex(), 2);
    EXPECT_EQ(t.p->txtBtrx->text(), Locale(0.6, "0.00"));
    // Without the index the panel stays as it is.
    t.p->Prospetto_RitornaRisultato(t.p->txtBtrx, QStringLiteral("0,9"));
    EXPECT_EQ(t.p->cmbAmbienteConfinante->currentIndex(), 2);
    EXPECT_EQ(t.p->txtBtrx->text(), Locale(0.6, "0.00"));
    // The air-change table returns a rate alone.
    t.p->Prospetto_RitornaRisultato(t.p->txtTassoRicambio, QStringLiteral("0,5"));
    EXPECT_EQ(t.p->txtTassoRicambio->text(), Locale(0.5, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).Btrx, 0.6f);
    EXPECT_EQ(t.stato.Elementi.at(0).AmbienteConfinante, 2);
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).Hu, 6.0f);
    // Origin 1 with no type chosen: the type is asked for.
    Pagina u;
    u.Spazio(1);
    EXPECT_FALSE(u.p->btnSalva_Click());
    EXPECT_EQ(u.UltimoMessaggio(), StandardDi(*u.p, u.p->cmbAmbienteConfinante, 1));
}

TEST(AmbientiNonClimatizzati, InserimentoManuale)
{
    struct Caso
    {
        double btrx;
        bool accettato;
    };
    for (const Caso k : {Caso{0, false}, Caso{1.01, false}, Caso{1, true}, Caso{0.01, true}}) {
        Pagina t;
        t.Spazio(2);
        ASSERT_TRUE(t.p->txtBtrx->isEnabled());
        t.p->txtBtrx->setText(Locale(k.btrx, "0.00"));
        EXPECT_EQ(t.p->btnSalva_Click(), k.accettato) << k.btrx;
        if (!k.accettato)
            EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtBtrx, 2));
        else
            EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).Btrx, float(k.btrx));
    }
    // Volume and air change on leaving the fields.
    Pagina t;
    t.Spazio(0);
    struct Campo
    {
        CasellaNumerica* casella;
        double valore;
        bool valido;
    };
    for (const Campo k : {Campo{t.p->txtVolume, 9999999, true}, Campo{t.p->txtVolume, 10000000, false},
                          Campo{t.p->txtTassoRicambio, 99, true}, Campo{t.p->txtTassoRicambio, 99.5, false}}) {
        k.casella->setText(Locale(k.valore, "0"));
        if (k.valore == 99.5)
            k.casella->setText(Locale(k.valore, "0.0"));
        EXPECT_EQ(t.p->Verificatore().ValidateField(k.casella), !k.valido) << k.valore;
    }
}

TEST(AmbientiNonClimatizzati, ZonaNonClimatizzata)
{
    // No unconditioned zone in the project: the list is off and Save asks for another origin.
    {
        Pagina t;
        t.Spazio(3);
        EXPECT_FALSE(t.p->cmbZonaNonClimatizzata->isEnabled());
        EXPECT_FALSE(t.p->btnSalva_Click());
        EXPECT_EQ(t.UltimoMessaggio(), Standard(1));
        EXPECT_TRUE(t.p->cmbOrigineBtrx->hasFocus() || !t.p->isVisible());
    }
    Pagina t({QStringLiteral("Autorimessa"), QStringLiteral("Cantina")});
    t.Spazio(3);
    ASSERT_TRUE(t.p->cmbZonaNonClimatizzata->isEnabled());
    EXPECT_EQ(t.p->cmbZonaNonClimatizzata->count(), 2);
    EXPECT_FALSE(t.p->btnSalva_Click());
    t.p->cmbZonaNonClimatizzata->setCurrentIndex(1);
    ASSERT_TRUE(t.p->btnSalva_Click());
    const DatiAmbienteNonClimatizzato& d = t.stato.Elementi.at(0);
    EXPECT_EQ(d.Btrx, 0.0f);
    EXPECT_EQ(d.Hu, 0.0f);
    EXPECT_FLOAT_EQ(d.Hiu, 10.0f);
    EXPECT_EQ(d.ZonaNonClimatizzata, QStringLiteral("Cantina"));
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(0, 6), QStringLiteral("CALC"));
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(0, 7), QStringLiteral("CALC"));
    // The zone renamed: the warning names the stored zone, the list stays unselected.
    t.zoneNonClimatizzate = {QStringLiteral("Autorimessa")};
    t.p->CaricaZoneNonClimatizzate();
    t.p->btnRipristina_Click();
    EXPECT_EQ(t.p->cmbZonaNonClimatizzata->currentIndex(), -1);
    EXPECT_FALSE(t.p->lblAttenzione->isHidden());
    EXPECT_TRUE(t.p->lblAttenzione->text().contains(QStringLiteral("\"Cantina\"")));
}

TEST(AmbientiNonClimatizzati, RigheIncompleteENuoviElementi)
{
    Pagina t;
    t.Spazio(2);
    t.p->txtBtrx->setText(Locale(0.5, "0.00"));
    ASSERT_TRUE(t.p->gridDivisori1->ConfermaModifica(2, 2, Locale(4, "0.00")));
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(),
              VerificatoreCampi::TestoConDidascalia(
                  QStringLiteral("Elementi divisori verso ambiente non climatizzato, riga 2, Trasmittanza [W/(m²·K)]"), 1));
    EXPECT_EQ(t.p->gridDivisori1->RigaCorrente(), 2);
    EXPECT_EQ(t.p->gridDivisori1->ColonnaCorrente(), 3);
    // The outside grid counts only for the analytic origin.
    ASSERT_TRUE(t.p->gridDivisori1->ConfermaModifica(2, 3, Locale(0.8, "0.000")));
    ASSERT_TRUE(t.p->gridDivisori2->ConfermaModifica(3, 2, Locale(4, "0.00")));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).Hiu, 10.0f + 3.2f);
    EXPECT_FLOAT_EQ(t.stato.Elementi.at(0).DivisoriVersoEsterno[2].Superficie, 4.0f);
    // "Aggiungi" and "Duplica" mark the project modified.
    const int prima = t.modifiche;
    t.p->btnGrid->Clic(PannelloAttivita::Duplica);
    EXPECT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_GT(t.modifiche, prima);
    EXPECT_EQ(t.stato.Elementi.at(1).Descrizione, QStringLiteral("Vano scala"));
}

// A new space has no origin yet, so nothing gives its btr,x: the box and the
// list's cells stay empty (never "0", nor the space shown before), and so do
// the volume and the air change the user has still to type.
TEST(AmbientiNonClimatizzati, NuovoSpazioSenzaOrigineNonMostraZeri)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.Spazio(2);
    t.p->txtBtrx->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(t.p->txtBtrx, Locale(0.5, "0.00"));
    QTest::keyClick(t.p->txtBtrx, Qt::Key_Tab);
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(0, 6), Locale(0.5, "0.00"));

    QToolButton* aggiungi = t.p->btnGrid->Voce(PannelloAttivita::Aggiungi);
    QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
    ASSERT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(t.p->cmbOrigineBtrx->currentIndex(), -1);
    EXPECT_EQ(t.p->txtBtrx->text(), QString());
    EXPECT_EQ(t.p->txtVolume->text(), QString());
    EXPECT_EQ(t.p->txtTassoRicambio->text(), QString());
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(1, 6), QString());
    EXPECT_EQ(t.p->rptAmbienteNonClimatizzato->Testo(1, 7), QString());

    // The manual origin chosen: the box waits for the figure, and Save asks for it.
    t.p->txtDescrizione->setText(QStringLiteral("Cantina"));
    t.p->cmbOrigineBtrx->setCurrentIndex(2);
    EXPECT_TRUE(t.p->txtBtrx->isEnabled());
    EXPECT_EQ(t.p->txtBtrx->text(), QString());
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtBtrx, 1));
}
