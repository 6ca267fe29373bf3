// The pump-power and storage-loss controls: the records they give and take,
// their checks and their messages.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "input/ui/uc_calcolo_wpo.h"

#include <QCoreApplication>
#include <QLayout>
#include <QSignalSpy>

using namespace input_test;

namespace {

// The standard message, possibly after the name of the field.
bool Messaggio(const QString& testo, int codice)
{
    return testo.endsWith(Standard(codice).mid(1), Qt::CaseInsensitive);
}

} // namespace

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

struct ProvaControllo
{
    ContestoProva c;
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
};

} // namespace

TEST(ucCalcoloWpo, RecordDalTipo)
{
    ProvaControllo t;
    ucCalcoloWpo uc(*t.c);
    EXPECT_EQ(uc.cboTipoCalcolo->currentIndex(), 1);
    EXPECT_EQ(uc.cboTipoCalcolo->itemText(0), QStringLiteral("UNI/TS 11300-2:2008  6.7.3 formula 23"));

    uc.cboTipoCalcolo->setCurrentIndex(0);
    uc.txtPortataH2O->setText(N(1500));
    uc.txtHidr->setText(N(3));
    uc.txtWpo->setText(N(77));
    EXPECT_EQ(uc.CaricaDatiWpo(), (DatiWpo{0, 1.0f, 1500.0f, 3.0f, 0.0f}));

    uc.cboTipoCalcolo->setCurrentIndex(1);
    uc.txtWpo->setText(N(45));
    EXPECT_EQ(uc.CaricaDatiWpo(), (DatiWpo{1, 1.0f, 0.0f, 0.0f, 45.0f}));

    // A text that is not a number reads 0.
    uc.txtWpo->setText(QStringLiteral("abc"));
    EXPECT_EQ(uc.CaricaDatiWpo().PotenzaElettrica, 0.0f);

    uc.AssegnaDatiWpo(DatiWpo{0, 1.0f, 800.0f, 2.0f, 0.0f});
    EXPECT_EQ(uc.cboTipoCalcolo->currentIndex(), 0);
    EXPECT_FALSE(uc.crnDatiWpo->isHidden());
    EXPECT_TRUE(uc.crnWpo->isHidden());
    EXPECT_EQ(uc.txtPortataH2O->text(), N(800));
    EXPECT_EQ(uc.txtHidr->text(), N(2));
    // The power nobody typed shows empty, never 0.
    EXPECT_EQ(uc.txtWpo->text(), QString());
}

TEST(ucCalcoloWpo, Controlli)
{
    ProvaControllo t;
    ucCalcoloWpo uc(*t.c);
    QSignalSpy avanti(&uc, &ucCalcoloWpo::SetCurrentTabItemUC);
    uc.AzzeraDatiWpo();
    EXPECT_EQ(uc.cboTipoCalcolo->currentIndex(), 1);
    EXPECT_FALSE(uc.Valido());
    EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), 1));
    EXPECT_EQ(avanti.count(), 1);

    struct Caso { int tipo; CasellaNumerica* campo; double valore; int messaggio; };
    const Caso casi[] = {
        {1, uc.txtWpo, 9999999, 0},       {1, uc.txtWpo, 10000000, 2},
        {0, uc.txtPortataH2O, 10000000, 2}, {0, uc.txtHidr, 10000000, 2},
        {0, uc.txtHidr, 0, 1},
    };
    for (const Caso& caso : casi) {
        uc.AzzeraDatiWpo();
        uc.cboTipoCalcolo->setCurrentIndex(caso.tipo);
        if (caso.tipo == 0) {
            uc.txtPortataH2O->setText(N(1500));
            uc.txtHidr->setText(N(3));
        }
        caso.campo->setText(N(caso.valore));
        t.c.messaggi.ClearReportlist();
        EXPECT_EQ(uc.Valido(), caso.messaggio == 0) << caso.valore;
        if (caso.messaggio)
            EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), caso.messaggio));
        else
            EXPECT_EQ(t.c.messaggi.Numero(), 0);
    }

    // No type: the list is refused first.
    uc.cboTipoCalcolo->setCurrentIndex(-1);
    t.c.messaggi.ClearReportlist();
    EXPECT_FALSE(uc.Valido());
    EXPECT_EQ(t.c.messaggi.Numero(), 1);
    EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), 1));
}

TEST(ucCalcoloWpo, AbilitaDisabilita)
{
    ProvaControllo t;
    ucCalcoloWpo uc(*t.c);
    uc.cboTipoCalcolo->setCurrentIndex(0);
    uc.txtPortataH2O->setText(N(1500));
    uc.txtHidr->setText(N(3));
    uc.AbilitaDisabilitaControlli(true);
    EXPECT_EQ(uc.cboTipoCalcolo->currentIndex(), 0);
    EXPECT_EQ(uc.txtPortataH2O->text(), N(1500));
    uc.AbilitaDisabilitaControlli(false);
    EXPECT_FALSE(uc.txtWpo->isEnabled());
    EXPECT_EQ(uc.cboTipoCalcolo->currentText(), QStringLiteral("Inserimento manuale"));
    for (CasellaNumerica* c : {uc.txtPortataH2O, uc.txtHidr, uc.txtWpo})
        EXPECT_EQ(c->text(), QString());
    uc.AbilitaDisabilitaControlli(true);
    EXPECT_TRUE(uc.txtWpo->isEnabled());
    EXPECT_EQ(uc.txtWpo->text(), QString());
}

TEST(ucCalcoloAccumulo, KBollDallaFormula)
{
    ProvaControllo t;
    ucCalcoloAccumulo uc(*t.c);
    EXPECT_EQ(uc.cboOrigineDati->currentIndex(), 0);
    EXPECT_FALSE(uc.txtKBoll->isEnabled());
    EXPECT_EQ(ucCalcoloAccumulo::CalcolaKBoll(5.0f, 0.0f, 1.0f), 0.0f);

    uc.txtSupEsterna->setText(N(2.5));
    uc.txtSpessoreIso->setText(N(0.05));
    uc.txtConduttivita->setText(N(0.04));
    uc.txtTempMedia->setText(N(60));
    uc.txtTempAmbiente->setText(N(20));
    EXPECT_TRUE(uc.Valido());
    EXPECT_EQ(uc.txtKBoll->text(), N(2));

    // The thickness still empty: the surface's check leaves Kboll with no
    // value (not a 0 nobody typed), the thickness itself is missing.
    uc.txtSpessoreIso->clear();
    EXPECT_FALSE(uc.Valido());
    EXPECT_EQ(uc.txtKBoll->text(), QString());
    EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), 1));

    // Kboll rounded to 2 decimals.
    uc.txtSupEsterna->setText(N(1));
    uc.txtSpessoreIso->setText(N(0.03));
    uc.txtConduttivita->setText(N(0.04));
    EXPECT_TRUE(uc.Valido());
    EXPECT_EQ(uc.txtKBoll->text(), N(1.33));
}

TEST(ucCalcoloAccumulo, Limiti)
{
    ProvaControllo t;
    ucCalcoloAccumulo uc(*t.c);
    struct Caso { int origine; CasellaNumerica* campo; double valore; int messaggio; };
    const Caso casi[] = {
        {0, uc.txtSupEsterna, 10000, 2},   {0, uc.txtSupEsterna, 9999, 0},
        {0, uc.txtSpessoreIso, 1000, 2},   {0, uc.txtSpessoreIso, 999, 0},
        {0, uc.txtConduttivita, 1000, 2},  {0, uc.txtConduttivita, 999, 0},
        {0, uc.txtTempMedia, 100, 0},      {0, uc.txtTempMedia, 100.5, 2},
        {0, uc.txtTempMedia, 0, 0},        {0, uc.txtTempAmbiente, 50, 0},
        {0, uc.txtTempAmbiente, 51, 2},    {0, uc.txtTempAmbiente, -10.5, 1},
        {0, uc.txtTempMedia, -10, 0},
        {1, uc.txtKBoll, 0, 1},            {1, uc.txtKBoll, 10000000, 2},
        {1, uc.txtKBoll, 9999999, 0},
        // The losses read the temperatures with Kboll typed too.
        {1, uc.txtTempMedia, 9876543, 2},  {1, uc.txtTempMedia, 60, 0},
        {1, uc.txtTempAmbiente, 51, 2},    {1, uc.txtTempAmbiente, -10.5, 1},
    };
    for (const Caso& caso : casi) {
        uc.cboOrigineDati->setCurrentIndex(caso.origine);
        uc.txtSupEsterna->setText(N(2.5));
        uc.txtSpessoreIso->setText(N(0.05));
        uc.txtConduttivita->setText(N(0.04));
        uc.txtTempMedia->setText(N(60));
        uc.txtTempAmbiente->setText(N(20));
        uc.txtKBoll->setText(N(3));
        // Stored data may hold a minus sign that the filter never lets through.
        caso.campo->setText(N(caso.valore));
        t.c.messaggi.ClearReportlist();
        EXPECT_EQ(uc.Valido(), caso.messaggio == 0) << caso.valore;
        if (caso.messaggio)
            EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), caso.messaggio)) << caso.valore;
        else
            EXPECT_EQ(t.c.messaggi.Numero(), 0) << caso.valore;
    }

    // Typed-in mode leaves the formula's boxes alone, never the temperatures.
    uc.cboOrigineDati->setCurrentIndex(1);
    uc.txtKBoll->setText(N(5));
    uc.txtTempAmbiente->setText(N(20));
    uc.txtSupEsterna->setText(N(99999));
    uc.txtSpessoreIso->clear();
    EXPECT_TRUE(uc.Valido());
    uc.txtTempAmbiente->setText(N(99));
    EXPECT_FALSE(uc.Valido());

    uc.cboOrigineDati->setCurrentIndex(-1);
    t.c.messaggi.ClearReportlist();
    EXPECT_FALSE(uc.Valido());
    EXPECT_EQ(t.c.messaggi.Numero(), 1);
}

TEST(ucCalcoloAccumulo, Trasferimento)
{
    ProvaControllo t;
    ucCalcoloAccumulo uc(*t.c);
    DatiAccumulo prima;
    prima.SuperficieEsterna = 1.5f;
    prima.SpessoreIsolante = 0.1f;
    prima.ConduttivitaIsolante = 0.03f;
    prima.PerditeOrarie = 40.0f;

    // Typed-in mode keeps S, d and lambda; empty temperatures stay empty.
    uc.AzzeraDatiAccumulo();
    uc.txtKBoll->setText(N(1.25));
    uc.txtSupEsterna->setText(N(9));
    DatiAccumulo d = uc.CaricaDatiAccumulo(prima);
    EXPECT_EQ(d.OrigineKBoll, 1);
    EXPECT_EQ(d.SuperficieEsterna, 1.5f);
    EXPECT_EQ(d.SpessoreIsolante, 0.1f);
    EXPECT_EQ(d.KBoll, 1.25f);
    EXPECT_EQ(d.TMediaAccumulo, std::nullopt);
    EXPECT_EQ(d.TAmbiente, std::nullopt);
    EXPECT_EQ(d.PerditeOrarie, 40.0f);

    DatiAccumulo f;
    f.OrigineKBoll = 0;
    f.SuperficieEsterna = 2.5f;
    f.SpessoreIsolante = 0.05f;
    f.ConduttivitaIsolante = 0.04f;
    f.KBoll = 2.0f;
    f.TMediaAccumulo = 55.0f;
    f.TAmbiente = 18.5f;
    uc.AssegnaDatiAccumulo(f);
    EXPECT_EQ(uc.cboOrigineDati->currentIndex(), 0);
    EXPECT_FALSE(uc.crnCalcoloKBoll->isHidden());
    EXPECT_EQ(uc.txtTempAmbiente->text(), N(18.5));
    EXPECT_EQ(uc.CaricaDatiAccumulo(DatiAccumulo{}), f);
}

// The storage control announces its content height on every resize and on
// every origin change; typed-in Ust shows three rows fewer, so it is lower.
TEST(ucCalcoloAccumulo, RidimensionaAdOgniRidisposizione)
{
    ProvaControllo t;
    ucCalcoloAccumulo uc(*t.c);
    QSignalSpy spia(&uc, &ucCalcoloAccumulo::Ridimensiona);

    uc.UCResize(700, 400);
    ASSERT_EQ(spia.count(), 1);
    const int formula = spia.last().at(0).toInt();
    EXPECT_EQ(formula, uc.AltezzaContenuto());
    // The same size again: still laid out and announced.
    uc.UCResize(700, 400);
    EXPECT_EQ(spia.count(), 2);

    uc.cboOrigineDati->setCurrentIndex(1);
    ASSERT_EQ(spia.count(), 3);
    const int manuale = spia.last().at(0).toInt();
    EXPECT_LT(manuale, formula);
    EXPECT_GE(formula - manuale, 3 * uc.txtSupEsterna->sizeHint().height());

    // A resize of the shown control, by its host's layout or the window.
    uc.show();
    QCoreApplication::processEvents();
    spia.clear();
    uc.resize(650, 380);
    ASSERT_GE(spia.count(), 1);
    EXPECT_EQ(spia.last().at(0).toInt(), manuale);
    // The content height is the bottom of the temperature block.
    uc.layout()->activate();
    EXPECT_EQ(manuale, uc.crnAccumulo2->geometry().bottom() + 1);
}

// The pump control announces a new height on a type change only: resizes,
// its host's included, stay silent.
TEST(ucCalcoloWpo, RidimensionaSoloAlCambioTipo)
{
    ProvaControllo t;
    // Hosted as on a tab page, which sizes it with its own routine.
    QWidget ospite;
    ucCalcoloWpo& uc = *new ucCalcoloWpo(*t.c, &ospite);
    QSignalSpy spia(&uc, &ucCalcoloWpo::Ridimensiona);

    const int potenza = uc.UCResize(600, 500);
    EXPECT_EQ(uc.height(), potenza);
    ospite.resize(700, 600);
    ospite.show();
    QCoreApplication::processEvents();
    uc.resize(620, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(spia.count(), 0);

    uc.cboTipoCalcolo->setCurrentIndex(0);
    ASSERT_EQ(spia.count(), 1);
    const int portata = spia.last().at(0).toInt();
    EXPECT_GT(portata, potenza);
    EXPECT_EQ(uc.height(), portata);
    uc.layout()->activate();
    EXPECT_GE(portata, uc.crnDatiWpo->geometry().bottom() + 1);

    uc.cboTipoCalcolo->setCurrentIndex(1);
    ASSERT_EQ(spia.count(), 2);
    EXPECT_EQ(spia.last().at(0).toInt(), potenza);
}
