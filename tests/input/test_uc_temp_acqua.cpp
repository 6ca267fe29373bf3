// The water-temperature control: its blocks by origin and regulation, its
// checks and messages, the network temperature of prospetto A.1, the record
// it fills and shows, and the DHW lock.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/uc_temp_acqua.h"

using namespace input_test;

namespace {

// Manual entry is refused with this text when the return exceeds the flow. It is compared whole,
// while standard messages are built with Di().
const QString kRitorno =
    QStringLiteral("Attenzione! La temperatura di ritorno non può essere maggiore della temperatura di mandata.");
// Counterpart of kRitorno for the design pair, expected with a flow of 75 and a return of 80.
const QString kProgetto =
    QStringLiteral("Attenzione! La temperatura di mandata non può essere inferiore della temperatura di ritorno.");

// A control with its own message list and signal counter, so each instance starts with nothing
// reported. Members are built in declaration order: c must stay above uc, which is constructed
// from it.
struct Prova
{
    ContestoProva c;
    ucTempAcqua uc{*c};
    int portaAvanti = 0;
    Prova()
    {
        // The captured this stays valid for as long as the signal can fire, because the sender uc
        // is a member and its destruction ends the connection.
        QObject::connect(&uc, &ucTempAcqua::UcSetCurrentTabItem, [this] { ++portaAvanti; });
    }
    QStringList Messaggi() const { return c.messaggi.Testi(); }
    // Takes the caption from the control's own verifier, so a comparison proves which field and
    // which message code were reported, not how the caption is worded.
    QString Di(const QWidget* campo, int codice) const
    {
        return VerificatoreCampi::TestoConDidascalia(uc.Verificatore().DidascaliaDi(campo), codice);
    }
    // Regulation by outdoor temperature with valid design data.
    void Climatica()
    {
        // The origin is not set here: a new control already stands on 0, the computed origin, as
        // the record test reads back.
        uc.cmbTipoRegolazione->setCurrentIndex(0);
        uc.txtTempMandataProgetto->setText(Locale(75, "0.00"));
        uc.txtTempRitornoProgetto->setText(Locale(60, "0.00"));
        uc.txtEsponenteCurvaCaratt->setText(Locale(1.3, "0.00"));
        uc.txtPotTermicaUnitaTerminali->setText(Locale(20, "0.00"));
        uc.txtTempAmbiente->setText(Locale(20, "0.00"));
    }
};

} // namespace

TEST(UcTempAcqua, Manuale)
{
    struct Caso {
        double mandata, ritorno;
        QString atteso;  // empty: passes
        bool suRitorno;
    };
    // Equal temperatures pass, and a return higher by 0.01, one step at two decimals, does not. In
    // the last row the return of 50 also exceeds the flow of 0, yet only the flow's own message 2
    // may appear.
    const Caso casi[] = {
        {70, 70, {}, false},
        {70, 70.01, kRitorno, true},
        {0, 50, QStringLiteral("2"), false},
    };
    for (const Caso& k : casi) {
        Prova p;
        p.uc.cmbOrigineTemperatureAcqua->setCurrentIndex(1);
        p.uc.txtTempMandata->setText(Locale(k.mandata, "0.00"));
        p.uc.txtTempRitorno->setText(Locale(k.ritorno, "0.00"));
        EXPECT_EQ(p.uc.Apply(), k.atteso.isEmpty()) << k.ritorno;
        if (k.atteso.isEmpty()) {
            EXPECT_TRUE(p.Messaggi().isEmpty());
            continue;
        }
        ASSERT_EQ(p.Messaggi().size(), 1);
        // "2" is a marker for standard message 2 on the flow field; other expected texts are
        // compared as they stand.
        EXPECT_EQ(p.Messaggi().last(), k.atteso == "2" ? p.Di(p.uc.txtTempMandata, 2) : k.atteso);
        EXPECT_GE(p.portaAvanti, 1);
    }
}

TEST(UcTempAcqua, Progetto)
{
    Prova p;
    p.Climatica();
    EXPECT_TRUE(p.uc.Apply());
    p.uc.txtTempMandataProgetto->setText(Locale(19.99, "0.00"));
    // ValidateField answers true when the field is refused, the opposite of Apply. The 19.99 is
    // also below the return of 60, but the last message must be the range one, not kProgetto.
    EXPECT_TRUE(p.uc.Verificatore().ValidateField(p.uc.txtTempMandataProgetto));
    EXPECT_EQ(p.Messaggi().last(), p.Di(p.uc.txtTempMandataProgetto, 2));
    p.uc.txtTempMandataProgetto->setText(Locale(20, "0.00"));
    // The return comes down too, since a flow of 20 against the earlier 60 would fail the
    // comparison of the pair. With both at 20, the lower limit and equality are accepted together.
    p.uc.txtTempRitornoProgetto->setText(Locale(20, "0.00"));
    EXPECT_FALSE(p.uc.Verificatore().ValidateField(p.uc.txtTempMandataProgetto));
    // Design return above design flow: the message comes on the flow field only.
    p.uc.txtTempMandataProgetto->setText(Locale(75, "0.00"));
    p.uc.txtTempRitornoProgetto->setText(Locale(80, "0.00"));
    EXPECT_FALSE(p.uc.Verificatore().ValidateField(p.uc.txtTempRitornoProgetto));
    EXPECT_TRUE(p.uc.Verificatore().ValidateField(p.uc.txtTempMandataProgetto));
    EXPECT_EQ(p.Messaggi().last(), kProgetto);
}

TEST(UcTempAcqua, IntervalliDeiCampi)
{
    struct Caso {
        // Fields are given by name because their pointers belong to a Prova that is created anew
        // for each case.
        const char* campo;
        const char* testo;  // a number, or "" for an empty field
        int messaggio;      // 0 passes
    };
    // Limits are inclusive: 10 passes for the exponent and 10.01 does not. An empty exponent gives
    // message 1 and a typed 0 gives message 2, so the two must not be confused.
    const Caso casi[] = {
        {"esponente", "10", 0},  {"esponente", "10.01", 2}, {"esponente", "0", 2},  {"esponente", "", 1},
        {"ambiente", "30", 0},   {"ambiente", "30.01", 2},  {"potenza", "999", 0},  {"potenza", "999.01", 2},
        {"mandata", "999", 0},   {"ritorno", "1000", 2},
        {"rete", "100", 0},      {"rete", "100.01", 2},     {"setpoint", "999", 0}, {"setpoint", "999.5", 2},
    };
    for (const Caso& k : casi) {
        Prova p;
        const QString nome = QString::fromLatin1(k.campo);
        CasellaNumerica* campo = nullptr;
        if (nome == "mandata" || nome == "ritorno") {
            p.uc.cmbOrigineTemperatureAcqua->setCurrentIndex(1);
            // With the flow at 999, a return of 1000 breaks both its range and the comparison with
            // the flow; message 2 shows that the range is what gets reported.
            p.uc.txtTempMandata->setText(QStringLiteral("999"));
            campo = nome == "mandata" ? p.uc.txtTempMandata : p.uc.txtTempRitorno;
        } else if (nome == "rete" || nome == "setpoint") {
            p.uc.cmbTipoRegolazione->setCurrentIndex(1);
            // Origin 1 makes the network temperature a typed value; with origin 0 it follows the
            // network type and its box is disabled.
            p.uc.cmbOrigineTempReti->setCurrentIndex(1);
            campo = nome == "rete" ? p.uc.txtTempMediaStagionaleRete : p.uc.txtTempSetPoint;
        } else {
            p.Climatica();
            campo = nome == "esponente" ? p.uc.txtEsponenteCurvaCaratt
                    : nome == "ambiente" ? p.uc.txtTempAmbiente
                                         : p.uc.txtPotTermicaUnitaTerminali;
        }
        const QString testo = QString::fromLatin1(k.testo);
        campo->setText(testo.isEmpty() ? QString() : Locale(testo.toDouble(), "0.00"));
        EXPECT_EQ(p.uc.Verificatore().ValidateField(campo), k.messaggio != 0) << k.campo << " " << k.testo;
        if (k.messaggio != 0) {
            EXPECT_EQ(p.Messaggi().last(), p.Di(campo, k.messaggio)) << k.campo;
        }
    }
}

TEST(UcTempAcqua, ValvoleTermostaticheUnSoloMessaggio)
{
    Prova p;
    p.uc.cmbTipoRegolazione->setCurrentIndex(1);
    p.uc.txtTempAmbiente->setText(Locale(20, "0.00"));
    p.uc.cmbOrigineTempReti->setCurrentIndex(0);
    p.uc.cmbTipoReti->setCurrentIndex(4);  // "Circuiti primari a temperatura costante", 70
    EXPECT_EQ(p.uc.txtTempMediaStagionaleRete->text(), Locale(70, "0.00"));
    // 60 is well under the upper limit of 999 but below the network's 70, and is refused with
    // message 2.
    p.uc.txtTempSetPoint->setText(Locale(60, "0.00"));
    EXPECT_FALSE(p.uc.Apply());
    // The failing set point stops the check: one message, on that field.
    ASSERT_EQ(p.Messaggi().size(), 1);
    EXPECT_EQ(p.Messaggi().first(), p.Di(p.uc.txtTempSetPoint, 2));
}

TEST(UcTempAcqua, TipoDiReteEOrigine)
{
    Prova p;
    p.uc.cmbTipoRegolazione->setCurrentIndex(1);
    p.uc.cmbOrigineTempReti->setCurrentIndex(0);
    EXPECT_FALSE(p.uc.txtTempMediaStagionaleRete->isEnabled());
    p.uc.cmbTipoReti->setCurrentIndex(2);
    EXPECT_EQ(p.uc.txtTempMediaStagionaleRete->text(), Locale(38, "0.00"));
    // A row of table A.1 returns its position.
    p.uc.Prospetto_RitornaRisultato(p.uc.txtTempMediaStagionaleRete, QStringLiteral("1"));
    EXPECT_EQ(p.uc.cmbTipoReti->currentIndex(), 1);
    EXPECT_EQ(p.uc.txtTempMediaStagionaleRete->text(), Locale(46, "0.00"));
    p.uc.txtTempSetPoint->setText(Locale(65, "0.00"));
    p.uc.txtTempAmbiente->setText(Locale(20, "0.00"));
    // A change of origin empties the nine fields and the regulation, and keeps the network choices.
    p.uc.cmbOrigineTemperatureAcqua->setCurrentIndex(1);
    // Each of these held a value before the change: 65, 20 and 46. The network temperature goes
    // empty even though the type that supplied it stays selected.
    for (CasellaNumerica* c : {p.uc.txtTempSetPoint, p.uc.txtTempAmbiente, p.uc.txtTempMediaStagionaleRete})
        EXPECT_TRUE(c->text().isEmpty());
    EXPECT_EQ(p.uc.cmbTipoRegolazione->currentIndex(), -1);
    EXPECT_EQ(p.uc.cmbOrigineTempReti->currentIndex(), 0);
    EXPECT_EQ(p.uc.cmbTipoReti->currentIndex(), 1);
    EXPECT_FALSE(p.uc.crnInserimentoTemperature->isHidden());
    EXPECT_TRUE(p.uc.crnTipoRegolazione->isHidden());
}

TEST(UcTempAcqua, RecordDaEVersoIlControllo)
{
    Prova p;
    p.Climatica();
    p.uc.CaricaDatiTemperature();
    // A copy, so the values outlive the reset below.
    DatiTemperatureAcqua d = p.uc.Dati();
    EXPECT_EQ(d.Origine, 0);
    EXPECT_EQ(d.TipoRegolazione, 0.0);
    EXPECT_DOUBLE_EQ(d.EsponenteCurva, 1.3);
    EXPECT_EQ(d.TemperaturaMandataProgetto, 75.0);
    // Computed origin: the months stay as they were.
    EXPECT_EQ(d.TemperatureMandata[1], 0.0f);
    p.uc.resetUC();
    EXPECT_TRUE(p.uc.txtTempMandataProgetto->text().isEmpty());
    EXPECT_TRUE(p.uc.crnTempProgetto->isHidden());
    // Dati() gives access to the control's own record, but the fields are filled from it only by
    // assegnaValoriUC().
    p.uc.Dati() = d;
    p.uc.assegnaValoriUC();
    EXPECT_EQ(p.uc.cmbTipoRegolazione->currentIndex(), 0);
    EXPECT_EQ(p.uc.txtTempMandataProgetto->text(), Locale(75, "0.00"));
    EXPECT_FALSE(p.uc.crnTempProgetto->isHidden());
    EXPECT_TRUE(p.uc.Apply());
    // The record cleared: the fields stay.
    p.uc.AzzeraDatiTemperature();
    EXPECT_EQ(p.uc.Dati().Origine, -1);
    EXPECT_EQ(p.uc.txtTempMandataProgetto->text(), Locale(75, "0.00"));
}

TEST(UcTempAcqua, BloccoACS)
{
    Prova p;
    // The lock fills in 40 and 15 and moves the origin to manual entry, so Apply passes with
    // nothing typed.
    p.uc.InserimentoTemperaturaSoloManuale(true);
    EXPECT_FALSE(p.uc.cmbOrigineTemperatureAcqua->isEnabled());
    EXPECT_EQ(p.uc.txtTempMandata->text(), Locale(40, "0.00"));
    EXPECT_TRUE(p.uc.Apply());
    p.uc.CaricaDatiTemperature();
    // Months sit at positions 1 to 12, so the loop does not start from 0. The single typed pair is
    // repeated in all twelve.
    for (std::size_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(p.uc.Dati().TemperatureMandata[m], 40.0f);
        EXPECT_EQ(p.uc.Dati().TemperatureRitorno[m], 15.0f);
    }
    EXPECT_EQ(p.uc.Dati().Origine, 1);
    // A reset keeps the lock's disabled fields; the host locks again after it.
    p.uc.resetUC();
    EXPECT_FALSE(p.uc.cmbOrigineTemperatureAcqua->isEnabled());
    EXPECT_FALSE(p.uc.txtTempMandata->isEnabled());
}
