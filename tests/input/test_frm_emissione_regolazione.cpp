// The emission and regulation page: the terminal list by room height, the
// regulation table through the controls and the picker, the field checks,
// the list commands with the season filter, the grid rebuild and Apply.
#include "supporto_input.h"
#include "tests/tastiera.h"

#include "app/liste_impianti.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QToolButton>

using namespace input_test;

namespace {

const QString kCalc = QStringLiteral("CALC");

int Voce(const QStringList& lista, const char* testo)
{
    return int(lista.indexOf(QString::fromUtf8(testo)));
}

QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

class EmissioneRegolazione : public ::testing::Test
{
protected:
    void SetUp() override { Nuova(); }

    void Nuova()
    {
        pagina.reset();
        pagina = std::make_unique<frmEmissioneRegolazione>(*c, stato);
        pagina->ZonaClimatizzata = [this] { return climatizzata; };
        pagina->FiltroElementi = [this] { return filtro; };
        pagina->resize(1300, 900);
        MostraAttiva(*pagina);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*pagina);
        c.messaggi.ClearReportlist();
    }

    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }

    // The panel of a complete sub-system: radiators in a room up to 4 m,
    // emission from the tables, regulator "Solo ambiente" proportional.
    void Completo(const QString& descrizione = QStringLiteral("Radiatori"))
    {
        pagina->txtDescrizioneZ->setText(descrizione);
        pagina->txtVolumeLordo->setText(QStringLiteral("250"));
        pagina->txtAltezzaLocale->setText(Locale(2.7, "0.0"));
        pagina->txtPotenzaTotaleTerminali->setText(QStringLiteral("12"));
        pagina->cboTipoCalcoloEmissione->setCurrentIndex(0);
        pagina->cboTipoTerminali->setCurrentIndex(1);
        pagina->cboTipoCalcoloRegolazione->setCurrentIndex(0);
        pagina->cboTipoRegolazione->setCurrentIndex(2);
        pagina->cboCaratteristicheReg->setCurrentIndex(1);
    }

    // Entries named by description (blank defaults otherwise), the grid rebuilt.
    void Voci(std::initializer_list<const char*> descrizioni)
    {
        stato.Elementi.clear();
        for (const char* d : descrizioni) {
            DatiSottosistemaER e;
            PaginaEmissioneRegolazione::AzzeraRecord(e);
            e.Descrizione = QString::fromUtf8(d);
            stato.Elementi.push_back(e);
        }
        pagina->ZonaCaricata();
    }

    ContestoProva c;
    PaginaEmissioneRegolazione stato;
    std::unique_ptr<frmEmissioneRegolazione> pagina;
    bool climatizzata = true;
    QString filtro = QStringLiteral("<i> <e>");
};

TEST_F(EmissioneRegolazione, ListaTerminaliSecondoAltezza)
{
    struct Caso
    {
        double altezza;
        int voci;
        const char* primo;
    } casi[] = {
        {4.0, 9, "Radiatori su parete esterna isolata"},
        {4.01, 7, "Generatore d'aria calda singolo a basamento o pensile"},
        {0.0, 9, "Radiatori su parete esterna isolata"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.altezza);
        pagina->txtAltezzaLocale->setText(Locale(k.altezza, "0.00"));
        EXPECT_EQ(pagina->cboTipoTerminali->count(), k.voci);
        EXPECT_EQ(pagina->cboTipoTerminali->itemText(0), QString::fromUtf8(k.primo));
        EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), -1);
    }
    // A change on the same side of 4 m keeps the list and the choice; across
    // 4 m the list changes and the choice goes.
    pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
    pagina->cboTipoTerminali->setCurrentIndex(2);
    pagina->txtAltezzaLocale->setText(Locale(3.5, "0.0"));
    EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), 2);
    pagina->txtAltezzaLocale->setText(Locale(4.5, "0.0"));
    EXPECT_EQ(pagina->cboTipoTerminali->count(), 7);
    EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), -1);
}

TEST_F(EmissioneRegolazione, RendimentoRegolazioneDalProspetto20)
{
    const QStringList alti = mArrayCombo::VociTerminaliEmissione(5.0f);
    const QStringList bassi = mArrayCombo::VociTerminaliEmissione(3.0f);
    const QStringList& tipi = mArrayCombo::ListaTipiRegolazione();
    const QStringList& car = mArrayCombo::ListaCaratteristicheRegolazione();
    struct Caso
    {
        double altezza;
        int terminale, pannelli, tipo, caratteristica;
        QString atteso;
    } casi[] = {
        {5.0, Voce(alti, "Pannelli a pavimento annegati"), 0, Voce(tipi, "Solo ambiente con regolatore"),
         Voce(car, "On off"), N(0.92f)},
        {5.0, Voce(alti, "Pannelli a pavimento annegati"), 1, Voce(tipi, "Solo ambiente con regolatore"),
         Voce(car, "On off"), N(0.88f)},
        {5.0, Voce(alti, "Pannelli a pavimento annegati"), -1, Voce(tipi, "Solo ambiente con regolatore"),
         Voce(car, "On off"), N(0.88f)},
        {5.0, Voce(alti, "Riscaldatori ad infrarossi"), -1, Voce(tipi, "Solo ambiente con regolatore"),
         Voce(car, "On off"), N(0.94f)},
        {3.0, Voce(bassi, "Pannelli a parete"), 0, Voce(tipi, "Climatica + zona con regolatore"),
         Voce(car, "Proporzionale (PI o PID)"), N(0.98f)},
        {3.0, Voce(bassi, "Radiatori su parete interna"), -1, Voce(tipi, "Solo climatica (compensazione con sonda esterna)"),
         -1, kCalc},
        // A regulator without its characteristic gives no efficiency until it
        // is chosen: the box stays empty, not 0.
        {3.0, 1, -1, 2, -1, QString()},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.atteso.toStdString() + " " + std::to_string(k.terminale));
        pagina->txtAltezzaLocale->setText(Locale(k.altezza, "0.0"));
        pagina->cboTipoTerminali->setCurrentIndex(k.terminale);
        pagina->cboTipoPannelli->setCurrentIndex(k.pannelli);
        pagina->cboTipoRegolazione->setCurrentIndex(k.tipo);
        pagina->cboCaratteristicheReg->setCurrentIndex(k.caratteristica);
        EXPECT_EQ(pagina->txtEtaRg->text(), k.atteso);
    }
    // The page's table is the calculation's.
    EXPECT_FLOAT_EQ(frmEmissioneRegolazione::CalcoloRendimentoRegolazione(3.0f, 8, 0, 5, 1), 0.98f);
    EXPECT_FLOAT_EQ(frmEmissioneRegolazione::CalcoloRendimentoRegolazione(3.0f, 9, 0, 5, 1), 0.0f);
    EXPECT_FLOAT_EQ(frmEmissioneRegolazione::CalcoloRendimentoRegolazione(3.0f, 1, -1, 6, 1), 0.0f);
}

TEST_F(EmissioneRegolazione, PrelievoDalProspetto20EFuoriElenco)
{
    pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
    pagina->cboTipoTerminali->setCurrentIndex(1);
    pagina->Prospetto_RitornaRisultato(pagina->cboTipoRegolazione, QStringLiteral("1?vlx?-1"));
    EXPECT_EQ(pagina->cboTipoRegolazione->currentIndex(), 1);
    EXPECT_EQ(pagina->txtEtaRg->text(), kCalc);
    EXPECT_FALSE(pagina->cboCaratteristicheReg->isEnabled());
    pagina->Prospetto_RitornaRisultato(pagina->cboTipoRegolazione, QStringLiteral("3?vlx?2"));
    EXPECT_EQ(pagina->cboCaratteristicheReg->currentIndex(), 2);
    EXPECT_EQ(pagina->txtEtaRg->text(), N(0.99f));

    // Rows outside the lists change nothing.
    for (const char* riga : {"6?vlx?0", "2?vlx?5", "-1?vlx?0", "x?vlx?1", ""}) {
        SCOPED_TRACE(riga);
        pagina->Prospetto_RitornaRisultato(pagina->cboTipoRegolazione, QString::fromLatin1(riga));
        EXPECT_EQ(pagina->cboTipoRegolazione->currentIndex(), 3);
        EXPECT_EQ(pagina->cboCaratteristicheReg->currentIndex(), 2);
    }
    for (const char* riga : {"9", "-2", "a"}) {
        SCOPED_TRACE(riga);
        pagina->Prospetto_RitornaRisultato(pagina->cboTipoTerminali, QString::fromLatin1(riga));
        EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), 1);
    }
    pagina->Prospetto_RitornaRisultato(pagina->cboTipoTerminali, QStringLiteral("8"));
    EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), 8);

    // Manual origin: the lists and the "CALC" field are emptied.
    pagina->Prospetto_RitornaRisultato(pagina->cboTipoRegolazione, QStringLiteral("1?vlx?-1"));
    pagina->cboTipoCalcoloRegolazione->setCurrentIndex(1);
    EXPECT_EQ(pagina->txtEtaRg->text(), QString());
    EXPECT_EQ(pagina->cboTipoRegolazione->currentIndex(), -1);
    EXPECT_TRUE(pagina->txtEtaRg->isEnabled());
    EXPECT_FALSE(pagina->btnProspetto20->isEnabled());
}

TEST_F(EmissioneRegolazione, ControlliDeiCampi)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
        CasellaNumerica* frmEmissioneRegolazione::*campo;
        QString testo;
        int codice; // 0: passes
        QString dopo; // the box after a passing check (empty: as typed)
    };
    const auto manuale = [this] { pagina->cboTipoCalcoloEmissione->setCurrentIndex(1); };
    const auto ausiliari = [this] {
        pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
        pagina->cboTipoTerminali->setCurrentIndex(2); // fan coils: the electric needs apply
        pagina->CboTipoCalcoloQauxE->setCurrentIndex(1);
    };
    const auto niente = [] {};
    const std::vector<Caso> casi = {
        {"eta 1", manuale, &frmEmissioneRegolazione::txtEtaE, QStringLiteral("1"), 0, QStringLiteral("1")},
        {"eta 1,001", manuale, &frmEmissioneRegolazione::txtEtaE, Locale(1.001, "0.000"), 2, {}},
        {"eta 0", manuale, &frmEmissioneRegolazione::txtEtaE, QStringLiteral("0"), 1, {}},
        {"eta vuoto", manuale, &frmEmissioneRegolazione::txtEtaE, QString(), 1, {}},
        {"eta arrotondato", manuale, &frmEmissioneRegolazione::txtEtaE, Locale(0.98765, "0.00000"), 0, Locale(0.988, "0.000")},
        {"eta tabelle", [this] { pagina->cboTipoCalcoloEmissione->setCurrentIndex(0); }, &frmEmissioneRegolazione::txtEtaE,
         QStringLiteral("7"), 0, QStringLiteral("7")},
        {"altezza 99", niente, &frmEmissioneRegolazione::txtAltezzaLocale, QStringLiteral("99"), 0, QStringLiteral("99")},
        {"altezza 99,5", niente, &frmEmissioneRegolazione::txtAltezzaLocale, Locale(99.5, "0.0"), 2, {}},
        {"altezza 0", niente, &frmEmissioneRegolazione::txtAltezzaLocale, QStringLiteral("0"), 1, {}},
        {"Wvn 9999999", ausiliari, &frmEmissioneRegolazione::txtWvnE, QStringLiteral("9999999"), 0, QStringLiteral("9999999")},
        {"Wvn 10000000", ausiliari, &frmEmissioneRegolazione::txtWvnE, QStringLiteral("10000000"), 2, {}},
        {"Wvn 0", ausiliari, &frmEmissioneRegolazione::txtWvnE, QStringLiteral("0"), 1, {}},
        {"etaRg manuale 1,5", [this] { pagina->cboTipoCalcoloRegolazione->setCurrentIndex(1); }, &frmEmissioneRegolazione::txtEtaRg,
         Locale(1.5, "0.0"), 2, {}},
        {"etaRg manuale", [this] { pagina->cboTipoCalcoloRegolazione->setCurrentIndex(1); }, &frmEmissioneRegolazione::txtEtaRg,
         Locale(0.9256, "0.0000"), 0, Locale(0.926, "0.000")},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // A fresh page each time: a field left rejected keeps the focus.
        Nuova();
        k.prepara();
        QLineEdit* campo = pagina.get()->*k.campo;
        campo->setText(k.testo);
        c.messaggi.ClearReportlist();
        const bool rifiutato = pagina->ValidaCampo(campo);
        EXPECT_EQ(rifiutato, k.codice != 0);
        if (k.codice != 0)
            EXPECT_EQ(Errori(), QStringList{StandardDi(*pagina, campo, k.codice)});
        else {
            EXPECT_TRUE(Errori().isEmpty());
            EXPECT_EQ(campo->text(), k.dopo);
        }
    }
}

// The terminals' electric power taken from the table locks its box, yet the
// calculation reads it: a sub-system holding one no terminal has (from a
// file) is refused at OK, naming the box; one in range passes.
TEST_F(EmissioneRegolazione, FabbisognoElettricoDalProspettoNelSuoIntervallo)
{
    for (const char* potenza : {"10000000", "500"}) {
        SCOPED_TRACE(potenza);
        Nuova();
        Completo(QStringLiteral("Ventilconvettori"));
        pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
        pagina->cboTipoTerminali->setCurrentIndex(2); // fan coils: the electric needs apply
        pagina->CboTipoCalcoloQauxE->setCurrentIndex(0);
        pagina->cboFunzVentilatore->setCurrentIndex(0);
        pagina->txtWvnE->setText(QString::fromLatin1(potenza));
        ASSERT_FALSE(pagina->txtWvnE->isEnabled());
        c.messaggi.ClearReportlist();
        const bool fuori = QLatin1String(potenza) == QLatin1String("10000000");
        EXPECT_EQ(pagina->ValidaDettaglio(), !fuori) << Errori().join(u'\n').toStdString();
        EXPECT_EQ(Errori(), fuori ? QStringList{StandardDi(*pagina, pagina->txtWvnE, 2)} : QStringList());
    }
}

TEST_F(EmissioneRegolazione, ControlloApreLaSezioneChiusa)
{
    pagina->TabEtaEmissione->ImpostaCompressa(true);
    pagina->cboTipoTerminali->AzzeraSelezione();
    EXPECT_TRUE(pagina->ValidaCampo(pagina->cboTipoTerminali));
    EXPECT_FALSE(pagina->TabEtaEmissione->Compressa());
    EXPECT_TRUE(pagina->cboTipoTerminali->hasFocus());
}

TEST_F(EmissioneRegolazione, Prospetto25ArrotondatoEMancante)
{
    pagina->Prospetto_RitornaRisultato(pagina->txtWvnE, QStringLiteral("12,6"));
    EXPECT_EQ(pagina->txtWvnE->text(), QStringLiteral("13"));

    // A folder of tables holding the one of the terminals' electric needs.
    QTemporaryDir conTabella;
    ASSERT_TRUE(conTabella.isValid());
    {
        QFile f(conTabella.filePath(QStringLiteral("11300-2_Prospetto_25.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Terminale;W\nVentilconvettori;40\n");
    }
    const QString senzaTabella = c.contesto->CartellaProspetti;
    ASSERT_FALSE(QFileInfo::exists(senzaTabella + QStringLiteral("/11300-2_Prospetto_25.txt")));
    const QString didascalia = QStringLiteral("Origine dei dati del fabbisogno di energia elettrica dei terminali");
    struct Caso
    {
        const char* nome;
        QString cartella;
        QString messaggio;
    };
    const Caso casi[] = {
        {"tabella installata", conTabella.path(), didascalia + QStringLiteral(": dato da prospetto non inserito")},
        {"tabella mancante", senzaTabella,
         didascalia
             + QStringLiteral(": dato da prospetto non inserito. Il prospetto 25 della UNI/TS 11300-2 non è "
                              "installato: scegliere \"Dati forniti dal fabbricante\" e inserire i fabbisogni "
                              "elettrici dei terminali.")},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        c.contesto->CartellaProspetti = k.cartella;
        pagina.reset();
        stato = PaginaEmissioneRegolazione{};
        Nuova();
        // Table origin and no value: leaving the list passes, Save refuses
        // with a message naming which "Origine dei dati" it is about.
        Completo();
        pagina->cboTipoTerminali->setCurrentIndex(2); // fan coils
        pagina->cboFunzVentilatore->setCurrentIndex(0);
        pagina->CboTipoCalcoloQauxE->setCurrentIndex(0);
        pagina->txtWvnE->clear();
        c.messaggi.ClearReportlist();
        EXPECT_FALSE(pagina->ValidaCampo(pagina->CboTipoCalcoloQauxE));
        EXPECT_FALSE(pagina->PBSalva_Click());
        EXPECT_EQ(Errori(), QStringList{k.messaggio});
        EXPECT_TRUE(pagina->CboTipoCalcoloQauxE->hasFocus());
        EXPECT_TRUE(stato.Elementi.empty() || stato.Elementi[0].Descrizione.isEmpty());
        // Once picked the entry is stored with its electric needs.
        pagina->Prospetto_RitornaRisultato(pagina->txtWvnE, QStringLiteral("40"));
        c.messaggi.ClearReportlist();
        EXPECT_TRUE(pagina->PBSalva_Click()) << Errori().join(u'\n').toStdString();
        ASSERT_FALSE(stato.Elementi.empty());
        EXPECT_TRUE(stato.Elementi[0].AusiliariPresenti);
        EXPECT_FLOAT_EQ(stato.Elementi[0].FabbisogniElettrici, 40.0f);
    }
    c.contesto->CartellaProspetti = senzaTabella;
}

// The three lists captioned "Origine dei dati" are told apart in messages.
TEST_F(EmissioneRegolazione, OriginiDeiDatiDistinteNeiMessaggi)
{
    const VerificatoreCampi& v = pagina->Verificatore();
    const QStringList nomi{v.DidascaliaDi(pagina->cboTipoCalcoloEmissione), v.DidascaliaDi(pagina->CboTipoCalcoloQauxE),
                           v.DidascaliaDi(pagina->cboTipoCalcoloRegolazione)};
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("Origine dei dati del rendimento di emissione"),
                                 QStringLiteral("Origine dei dati del fabbisogno di energia elettrica dei terminali"),
                                 QStringLiteral("Origine dei dati del rendimento di regolazione")}));
}

TEST_F(EmissioneRegolazione, SalvataggioConTabelleAzzeraIlRendimentoDigitato)
{
    Completo();
    pagina->cboTipoCalcoloEmissione->setCurrentIndex(1);
    pagina->txtEtaE->setText(Locale(0.9, "0.0"));
    ASSERT_TRUE(pagina->PBSalva_Click()) << Errori().join(u'\n').toStdString();
    EXPECT_FLOAT_EQ(stato.Elementi[0].RendimentoEmissione, 0.9f);
    EXPECT_EQ(pagina->rptZEmissReg->Testo(0, 9), N(0.9f));
    EXPECT_EQ(pagina->rptZEmissReg->Testo(0, 10), N(0.99f));

    pagina->cboTipoCalcoloEmissione->setCurrentIndex(0);
    ASSERT_TRUE(pagina->PBSalva_Click());
    EXPECT_EQ(stato.Elementi[0].OrigineEmissione, 0);
    EXPECT_FLOAT_EQ(stato.Elementi[0].RendimentoEmissione, 0.0f);
    pagina->VisualizzaGriglia();
    EXPECT_EQ(pagina->rptZEmissReg->Testo(0, 9), kCalc);
    EXPECT_FLOAT_EQ(stato.Elementi[0].RendimentoRegolazione, 0.99f);
}

TEST_F(EmissioneRegolazione, RicostruzioneGriglia)
{
    Voci({"Capannone", "Uffici"});
    stato.Elementi[0].AltezzaLocale = 5.0f;
    stato.Elementi[0].Terminali = 1;
    stato.Elementi[1].AltezzaLocale = 3.0f;
    stato.Elementi[1].Terminali = 1;
    stato.Elementi[1].TipoRegolazione = 4;
    stato.Elementi[1].CaratteristicheRegolazione = 3;
    stato.Elementi[1].RendimentoRegolazione = 0.98f;
    pagina->VisualizzaGriglia();
    EXPECT_EQ(pagina->rptZEmissReg->Testo(0, 6), QStringLiteral("Aerotermi ad acqua"));
    EXPECT_EQ(pagina->rptZEmissReg->Testo(1, 6), QStringLiteral("Radiatori su parete interna"));
    EXPECT_EQ(pagina->rptZEmissReg->Testo(1, 7), QStringLiteral("Solo zona con regolatore"));
    EXPECT_EQ(pagina->rptZEmissReg->Testo(1, 8), QStringLiteral("Proporzionale banda  1°C"));
    EXPECT_EQ(pagina->rptZEmissReg->Testo(1, 9), kCalc);
    EXPECT_EQ(pagina->rptZEmissReg->Testo(1, 10), N(0.98f));
    EXPECT_EQ(pagina->rptZEmissReg->Testo(0, 4), N(5.0f));
}

TEST_F(EmissioneRegolazione, ComandiDellElenco)
{
    // Compaction keeps the named entries in order.
    Voci({"", "A", "   ", "B"});
    EXPECT_TRUE(pagina->CompattaZoneER());
    ASSERT_EQ(stato.Elementi.size(), 2u);
    EXPECT_EQ(stato.Elementi[0].Descrizione, QStringLiteral("A"));
    EXPECT_EQ(stato.Elementi[1].Descrizione, QStringLiteral("B"));
    EXPECT_EQ(pagina->rptZEmissReg->RigaFocalizzata(), 0);

    // "Elimina" at position 3 of 5 focuses position 2.
    Voci({"A", "B", "C", "D", "E"});
    pagina->rptZEmissReg->FocalizzaRiga(3);
    pagina->btnGrid->Clic(PannelloAttivita::Elimina);
    ASSERT_EQ(stato.Elementi.size(), 4u);
    EXPECT_EQ(stato.Elementi[3].Descrizione, QStringLiteral("E"));
    EXPECT_EQ(pagina->rptZEmissReg->RigaFocalizzata(), 2);
    EXPECT_EQ(pagina->txtDescrizioneZ->text(), QStringLiteral("C"));

    // "Duplica" is offered below 64 characters only.
    Voci({"", ""});
    stato.Elementi[0].Descrizione = QString(64, QLatin1Char('x'));
    stato.Elementi[1].Descrizione = QString(63, QLatin1Char('x'));
    pagina->VisualizzaGriglia();
    pagina->rptZEmissReg->FocalizzaRiga(0);
    EXPECT_FALSE(pagina->btnGrid->Abilitato(PannelloAttivita::Duplica));
    pagina->rptZEmissReg->FocalizzaRiga(1);
    EXPECT_TRUE(pagina->btnGrid->Abilitato(PannelloAttivita::Duplica));
    pagina->btnGrid->Clic(PannelloAttivita::Duplica);
    ASSERT_EQ(stato.Elementi.size(), 3u);
    EXPECT_EQ(stato.Elementi[2], stato.Elementi[1]);
}

// Under the Lombardy procedure the list keeps one sub-system: "Aggiungi" and
// "Duplica" are off, and selecting an entry never offers "Duplica" again.
TEST_F(EmissioneRegolazione, ProceduraLombardaSenzaAggiungiEDuplica)
{
    (*c).CodiceProcedura = QStringLiteral("2");
    Nuova();
    Voci({"A"});
    pagina->rptZEmissReg->FocalizzaRiga(0);
    EXPECT_FALSE(pagina->btnGrid->Abilitato(PannelloAttivita::Aggiungi));
    EXPECT_FALSE(pagina->btnGrid->Abilitato(PannelloAttivita::Duplica));
    pagina->AbilitaAggiungiDuplica(true);
    pagina->rptZEmissReg->FocalizzaRiga(0);
    EXPECT_TRUE(pagina->btnGrid->Abilitato(PannelloAttivita::Aggiungi));
    EXPECT_TRUE(pagina->btnGrid->Abilitato(PannelloAttivita::Duplica));
}

TEST_F(EmissioneRegolazione, SpostamentiConFiltroStagionale)
{
    Voci({"X", "Y", "Z"});
    stato.Elementi[0].Riscaldamento = false; // X: cooling only
    stato.Elementi[1].Raffrescamento = false;
    stato.Elementi[2].Raffrescamento = false;
    filtro = QStringLiteral("<i>");
    pagina->ZonaCaricata();
    ASSERT_EQ(pagina->rptZEmissReg->NumeroRighe(), 2);
    // Y is the first row shown: "Sposta su" does nothing although X precedes it.
    pagina->rptZEmissReg->FocalizzaRiga(0);
    pagina->btnGrid->Clic(PannelloAttivita::SpostaSu);
    EXPECT_EQ(stato.Elementi[0].Descrizione, QStringLiteral("X"));
    EXPECT_EQ(stato.Elementi[1].Descrizione, QStringLiteral("Y"));
    pagina->btnGrid->Clic(PannelloAttivita::SpostaGiu);
    EXPECT_EQ(stato.Elementi[1].Descrizione, QStringLiteral("Z"));
    EXPECT_EQ(stato.Elementi[2].Descrizione, QStringLiteral("Y"));
    EXPECT_EQ(pagina->txtDescrizioneZ->text(), QStringLiteral("Y"));

    // Unticking the only ticked season ticks it again; the flags stay.
    emit pagina->rptZEmissReg->SpuntaRichiesta(2, 1, false);
    EXPECT_TRUE(stato.Elementi[2].Riscaldamento);
    EXPECT_FALSE(stato.Elementi[2].Raffrescamento);
    EXPECT_TRUE(pagina->rptZEmissReg->Spunta(2, 1));
}

TEST_F(EmissioneRegolazione, ApplyAvvisaPerZonaSenzaSottosistemi)
{
    struct Caso
    {
        const char* nome;
        std::vector<const char*> voci;
        bool climatizzata;
        int avvisi;
    } casi[] = {
        {"una vuota", {""}, true, 1},
        {"due vuote", {"", ""}, true, 0},
        {"una con nome", {"A"}, true, 0},
        {"non climatizzata", {""}, false, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        stato.Elementi.clear();
        for (const char* d : k.voci) {
            DatiSottosistemaER e;
            PaginaEmissioneRegolazione::AzzeraRecord(e);
            e.Descrizione = QString::fromUtf8(d);
            stato.Elementi.push_back(e);
        }
        climatizzata = k.climatizzata;
        c.messaggi.ClearReportlist();
        EXPECT_TRUE(pagina->Apply());
        const QStringList avvisi = c.messaggi.Testi(TipoMessaggio::Avviso);
        EXPECT_EQ(avvisi.size(), k.avvisi);
        if (k.avvisi)
            EXPECT_EQ(avvisi.front(), frmEmissioneRegolazione::MessaggioNessunSottosistema);
        EXPECT_EQ(c.messaggi.Numero(), k.avvisi);
    }
}

TEST_F(EmissioneRegolazione, SalvataggioERipristino)
{
    Completo(QStringLiteral("Soggiorno"));
    pagina->chkCorrezioni[0]->setChecked(false);
    pagina->cboTipoTerminali->setCurrentIndex(0);
    ASSERT_TRUE(pagina->GBoxCorrezioni->isVisibleTo(pagina.get()));
    pagina->chkCorrezioni[2]->setChecked(true);
    ASSERT_TRUE(pagina->PBSalva_Click()) << Errori().join(u'\n').toStdString();
    const DatiSottosistemaER& d = stato.Elementi[0];
    EXPECT_EQ(d.Descrizione, QStringLiteral("Soggiorno"));
    EXPECT_FLOAT_EQ(d.Volume.value_or(0.0f), 250.0f);
    EXPECT_FLOAT_EQ(d.AltezzaLocale.value_or(0.0f), 2.7f);
    EXPECT_EQ(d.Terminali, 0);
    EXPECT_EQ(d.PerTemperaturaMandata, 1);
    EXPECT_EQ(d.TipoRegolazione, 2);
    EXPECT_EQ(d.CaratteristicheRegolazione, 1);
    EXPECT_FLOAT_EQ(d.RendimentoRegolazione, 0.99f);
    // Restore brings the saved panel back.
    pagina->txtDescrizioneZ->setText(QStringLiteral("Altro"));
    pagina->PBRipristina_Click();
    EXPECT_EQ(pagina->txtDescrizioneZ->text(), QStringLiteral("Soggiorno"));
    EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), 0);
    EXPECT_TRUE(pagina->chkCorrezioni[2]->isChecked());
    EXPECT_EQ(pagina->txtEtaRg->text(), N(0.99f));
}

// The terminal chosen first, then the regulation and the other fields typed
// as a person does (keys, Tab), then Save: the choice is still there, stored
// in the record, and no field is reported missing.
TEST_F(EmissioneRegolazione, TerminaleSceltoNonCancellatoDaAltriCampi)
{
    // Typed over the selected text, without emptying the field first.
    const auto digita = [](QLineEdit* casella, const QString& testo) {
        casella->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Tab);
        QApplication::processEvents();
    };
    struct Caso
    {
        double altezza;
        int voci;
        int terminale;
    } casi[] = {{3, 9, 1}, {2.7, 9, 1}, {6, 7, 3}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.altezza);
        Nuova();
        const QString altezza = Locale(k.altezza, "0.0");
        // The room height first decides the list; the terminal is chosen next.
        digita(pagina->txtAltezzaLocale, altezza);
        ASSERT_EQ(pagina->cboTipoTerminali->count(), k.voci);
        tastiera::Scegli(pagina->cboTipoCalcoloEmissione, 0);
        tastiera::Scegli(pagina->cboTipoTerminali, k.terminale);
        tastiera::Scegli(pagina->cboTipoCalcoloRegolazione, 0);
        tastiera::Scegli(pagina->cboTipoRegolazione, 2);
        tastiera::Scegli(pagina->cboCaratteristicheReg, 1);
        digita(pagina->txtDescrizioneZ, QStringLiteral("Zona giorno"));
        digita(pagina->txtVolumeLordo, QStringLiteral("250"));
        // The height typed again (the same list), then the power.
        digita(pagina->txtAltezzaLocale, altezza);
        digita(pagina->txtPotenzaTotaleTerminali, QStringLiteral("12"));
        EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), k.terminale);
        c.messaggi.ClearReportlist();
        ASSERT_TRUE(pagina->PBSalva_Click()) << Errori().join(u'\n').toStdString();
        EXPECT_TRUE(Errori().isEmpty()) << Errori().join(u'\n').toStdString();
        EXPECT_EQ(stato.Elementi.at(0).Terminali, k.terminale);
        EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), k.terminale);
    }
}

} // namespace

// The room height mended key by key inside the field: passing through a text
// of the other list (Backspace empties it) and back gives the chosen terminal
// back; a height that ends in the other list leaves none chosen.
TEST_F(EmissioneRegolazione, TerminaleSceltoResisteAlRitoccoDellAltezza)
{
    struct Caso
    {
        const char* nome;
        QString altezza;      // typed first, then the terminal is chosen
        int terminale;
        int cancellati;       // Backspaces from the end of the text
        QString poi;          // typed after them
        int voci;             // the list at the end
        int atteso;           // the terminal at the end (-1: none)
    };
    const Caso casi[] = {
        {"6, Backspace, 6", QStringLiteral("6"), 3, 1, QStringLiteral("6"), 7, 3},
        {"4,5 rifatto", Locale(4.5, "0.0"), 1, 3, Locale(4.5, "0.0"), 7, 1},
        {"3, Backspace, 3", QStringLiteral("3"), 2, 1, QStringLiteral("3"), 9, 2},
        {"6, Backspace, 12", QStringLiteral("6"), 4, 1, QStringLiteral("12"), 7, 4},
        {"6, Backspace, 3", QStringLiteral("6"), 3, 1, QStringLiteral("3"), 9, -1},
        {"3, Backspace, 5", QStringLiteral("3"), 2, 1, QStringLiteral("5"), 7, -1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Nuova();
        tastiera::Digita(pagina->txtAltezzaLocale, k.altezza);
        tastiera::Scegli(pagina->cboTipoCalcoloEmissione, 0);
        tastiera::Scegli(pagina->cboTipoTerminali, k.terminale);
        ASSERT_EQ(pagina->cboTipoTerminali->currentIndex(), k.terminale);
        // Back into the height: the caret at the end, the text mended.
        QLineEdit* h = pagina->txtAltezzaLocale;
        h->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(h, Qt::Key_End);
        for (int i = 0; i < k.cancellati; ++i)
            QTest::keyClick(h, Qt::Key_Backspace);
        QTest::keyClicks(h, k.poi);
        QTest::keyClick(h, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(pagina->cboTipoTerminali->count(), k.voci);
        EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), k.atteso);
        // Once the field is left, a later trip through the other list is a
        // new choice: the terminal is not brought back any more.
        if (k.atteso >= 0) {
            h->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(h, k.voci == 7 ? QStringLiteral("3") : QStringLiteral("6"));
            QTest::keyClick(h, Qt::Key_Tab);
            QApplication::processEvents();
            h->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClick(h, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(h, k.poi);
            QTest::keyClick(h, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), -1);
        }
    }
}

// A height its check refuses on leaving (emptied, 0, past 99 m) is still
// being mended: the old height typed back after it gives the chosen terminal
// back, whichever list the refused text showed; the page is left with the
// terminal stored as chosen.
TEST_F(EmissioneRegolazione, TerminaleSceltoResisteAUnAltezzaRifiutata)
{
    struct Caso
    {
        const char* nome;
        QString altezza; // typed first, then the terminal is chosen
        int terminale;
        QString rifiutata; // typed over it and left with Tab
    };
    const Caso casi[] = {
        {"6, vuota, 6", QStringLiteral("6"), 3, QString()},
        {"6, 0, 6", QStringLiteral("6"), 3, QStringLiteral("0")},
        {"2,7, 99999, 2,7", Locale(2.7, "0.0"), 1, QStringLiteral("99999")},
        {"2,7, vuota, 2,7", Locale(2.7, "0.0"), 1, QString()},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Nuova();
        Completo();
        CasellaNumerica* h = pagina->txtAltezzaLocale;
        tastiera::Digita(h, k.altezza);
        tastiera::Scegli(pagina->cboTipoTerminali, k.terminale);
        ASSERT_EQ(pagina->cboTipoTerminali->currentIndex(), k.terminale);
        tastiera::Digita(h, k.rifiutata);
        ASSERT_TRUE(VerificatoreCampi::NonValido(h));
        ASSERT_FALSE(h->hasFocus());
        tastiera::Digita(h, k.altezza);
        EXPECT_FALSE(VerificatoreCampi::NonValido(h));
        EXPECT_EQ(pagina->cboTipoTerminali->currentIndex(), k.terminale);
        c.messaggi.ClearReportlist();
        ASSERT_TRUE(pagina->PBSalva_Click()) << Errori().join(u'\n').toStdString();
        EXPECT_EQ(stato.Elementi.at(0).Terminali, k.terminale);
    }
}
