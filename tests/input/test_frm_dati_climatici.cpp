// The climate page on the small fixture tables.
#include "supporto_input.h"
#include "tests/tastiera.h"

#include "app/numeri.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "document/sezioni/sezione_edificio.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_modificabile.h"
#include "xml/percorsi_xml.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace input_test;

namespace {

class Clima : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmDatiClimatici>(*c, stato);
        pagina->CodiceProcedura = [this] { return procedura; };
        MostraAttiva(*pagina);
    }

    // Region, province (its check defaults the reference localities) and
    // municipality (its check fills the site's values).
    void Scegli(const QString& regione, const QString& provincia, const QString& comune)
    {
        ASSERT_GE(pagina->cboRegione->ImpostaTesto(regione), 0) << regione.toStdString();
        ASSERT_GE(pagina->cboProvincia->ImpostaTesto(provincia), 0) << provincia.toStdString();
        EXPECT_FALSE(pagina->ValidateField(pagina->cboProvincia));
        ASSERT_GE(pagina->cboComune->ImpostaTesto(comune), 0) << comune.toStdString();
        pagina->ValidateField(pagina->cboComune);
    }
    // Ground category and wind typed by hand: what a site without UNI 10349
    // wind data needs to pass.
    void CompletaTerrenoEVento()
    {
        pagina->cmbCategoriaTerreno->setCurrentIndex(0);
        pagina->cboWindSpeed->setCurrentIndex(0);
        pagina->txtVelocitaVento->setText(Locale(3.0, "0.00"));
    }
    QString ApplyMessaggio()
    {
        c.messaggi.ClearReportlist();
        const bool ok = pagina->Apply();
        const QList<QString> errori = c.messaggi.Testi(TipoMessaggio::Errore);
        EXPECT_LE(errori.size(), 1);
        EXPECT_EQ(ok, errori.isEmpty());
        return errori.isEmpty() ? QString() : errori.first();
    }

    ContestoProva c;
    PaginaDatiClimatici stato;
    int procedura = 1;
    std::unique_ptr<frmDatiClimatici> pagina;
};

QStringList Voci(const ComboScelta* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

} // namespace

TEST_F(Clima, StatoDopoResetForm)
{
    EXPECT_EQ(Voci(pagina->cboRegione),
              (QStringList{"Emilia-Romagna", "Lombardia", "Piemonte", QStringLiteral("Trentino-Alto Adige/Südtirol"),
                           "Valle d'Aosta"}));
    EXPECT_EQ(pagina->cboRegione->currentIndex(), -1);
    EXPECT_FALSE(pagina->cboProvincia->isEnabled());
    EXPECT_FALSE(pagina->cboComune->isEnabled());
    EXPECT_EQ(Voci(pagina->cboLrif).size(), 6);
    EXPECT_EQ(pagina->cboLrif->itemText(5), QStringLiteral("VALLE D'AOSTA"));
    EXPECT_EQ(pagina->cmbOrigineGradiGiorno->currentIndex(), 1);
    EXPECT_FALSE(pagina->txtGradiGiorno->isEnabled());
    EXPECT_FALSE(pagina->txtHslm->isEnabled());
    EXPECT_FALSE(pagina->txtZonaClimatica->isEnabled());
    EXPECT_EQ(pagina->cmbOrigineConduttivitaTerreno->currentIndex(), 0);
    EXPECT_FALSE(pagina->crnProspettoCategoriaTerreno->isHidden());
    EXPECT_FALSE(pagina->txtConduttivitaTerreno->isEnabled());
    EXPECT_EQ(pagina->cboWindSpeed->currentIndex(), 1);
    EXPECT_TRUE(pagina->txtZonaVento->isEnabled());
    EXPECT_FALSE(pagina->txtVelocitaVento->isEnabled());
    EXPECT_FALSE(pagina->cboDirezionePrevalenteVento->isEnabled());
    EXPECT_EQ(pagina->rpt->Testo(0, 2), Locale(0, "0.00"));
    EXPECT_EQ(pagina->rpt->Testo(9, 13), QStringLiteral("0"));
    EXPECT_EQ(pagina->rpt->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Gen"));
    // An empty page stops at the region.
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->cboRegione, 1));
    EXPECT_TRUE(pagina->cboRegione->hasFocus());
}

TEST_F(Clima, CascataEComuneOmonimoDiAltraProvincia)
{
    pagina->cboRegione->ImpostaTesto(QStringLiteral("Piemonte"));
    EXPECT_TRUE(pagina->cboProvincia->isEnabled());
    EXPECT_EQ(Voci(pagina->cboProvincia), QStringList{"Torino"});
    pagina->cboProvincia->ImpostaTesto(QStringLiteral("Torino"));
    EXPECT_EQ(Voci(pagina->cboComune), (QStringList{"Samone", "Torino"}));
    Scegli(QStringLiteral("Piemonte"), QStringLiteral("Torino"), QStringLiteral("Samone"));
    EXPECT_EQ(pagina->txtHslm->text(), QStringLiteral("247"));
    EXPECT_EQ(pagina->txtLatitudine->text(), mGlobal::TestoNumeroLocale(45.4506));
    EXPECT_EQ(pagina->txtGradiGiorno->text(), QStringLiteral("2728"));
    EXPECT_EQ(pagina->txtZonaClimatica->text(), QStringLiteral("E"));
    EXPECT_EQ(pagina->cboLrif->TestoCorrente(), QStringLiteral("TORINO"));
    EXPECT_TRUE(pagina->cboLrif->isEnabled());

    // The Samone of Trento province has its own values.
    Scegli(QStringLiteral("Trentino-Alto Adige/Südtirol"), QStringLiteral("Trento"), QStringLiteral("Samone"));
    EXPECT_EQ(pagina->txtHslm->text(), QStringLiteral("673"));
    EXPECT_EQ(pagina->txtGradiGiorno->text(), QStringLiteral("3441"));
    EXPECT_EQ(pagina->txtZonaClimatica->text(), QStringLiteral("F"));
    EXPECT_EQ(pagina->cboLrif1->TestoCorrente(), QStringLiteral("TRENTO"));

    // A new province empties the site's altitude and latitude and the references.
    pagina->cboRegione->ImpostaTesto(QStringLiteral("Lombardia"));
    EXPECT_TRUE(pagina->txtHslm->text().isEmpty());
    EXPECT_TRUE(pagina->txtLatitudine->text().isEmpty());
    EXPECT_EQ(pagina->cboLrif->currentIndex(), -1);
    EXPECT_EQ(pagina->cboProvincia->currentIndex(), -1);
    // Delete on the region clears the three choices.
    pagina->cboProvincia->ImpostaTesto(QStringLiteral("Milano"));
    pagina->cboRegione->setFocus();
    QTest::keyClick(pagina->cboRegione, Qt::Key_Delete);
    EXPECT_EQ(pagina->cboRegione->currentIndex(), -1);
    EXPECT_EQ(pagina->cboProvincia->currentIndex(), -1);
    EXPECT_FALSE(pagina->cboProvincia->isEnabled());
}

TEST_F(Clima, CapoluogoLocalitaDiRiferimentoBloccaLeTreListe)
{
    Scegli(QStringLiteral("Lombardia"), QStringLiteral("Milano"), QStringLiteral("Milano"));
    for (ComboScelta* l : {pagina->cboLrif, pagina->cboLrif1, pagina->cboLrif2}) {
        EXPECT_EQ(l->TestoCorrente(), QStringLiteral("MILANO"));
        EXPECT_FALSE(l->isEnabled());
    }
    EXPECT_EQ(pagina->cboZonaGeografica->currentIndex(), -1);
    EXPECT_FALSE(pagina->cboZonaGeografica->isEnabled());
    // The wind data of the locality (zone 1, 1.7 m/s, SW).
    EXPECT_EQ(pagina->ZonaVentoRiferimento, QStringLiteral("1"));
    EXPECT_EQ(pagina->VelocitaVentoRiferimento, QStringLiteral("1.7"));
    EXPECT_EQ(pagina->cboDirezionePrevalenteVento->TestoCorrente(), QStringLiteral("SW"));
    EXPECT_EQ(pagina->txtZonaVento->text(), QStringLiteral("1"));

    pagina->cmbCategoriaTerreno->setCurrentIndex(1);
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_EQ(pagina->txtVelocitaVento->text(), Locale(1.7f, "0.00"));
    // The climate is rebuilt and shown.
    const XmlNode valori = (*c).DocValoriClimatici;
    const XmlNode tmae = valori.GetChildWithTag(QStringLiteral("Tmae"));
    ASSERT_TRUE(tmae);
    EXPECT_EQ(pagina->rpt->Testo(0, 2),
              mGlobal::FormattaNumeroLocale(mGlobal::ValoreIniziale(tmae.GetAttributeValue(0)), "0.00"));
    EXPECT_EQ(pagina->rpt->Testo(1, 7), mGlobal::FormattaNumeroLocale(
                                            mGlobal::ValoreIniziale(valori.GetChild(0).GetAttributeValue(5)), "0.00"));
    const XmlNode pvap = valori.GetChildWithTag(QStringLiteral("Pvapmae"));
    ASSERT_TRUE(pvap);
    EXPECT_EQ(pagina->rpt->Testo(9, 2), pvap.GetAttributeValue(0));
    EXPECT_NE(pagina->rpt->Testo(0, 2), Locale(0, "0.00"));

    // Another municipality of the province unlocks them and needs a zone.
    pagina->cboComune->ImpostaTesto(QStringLiteral("Sesto San Giovanni"));
    EXPECT_TRUE(pagina->cboLrif->isEnabled());
    EXPECT_TRUE(pagina->cboZonaGeografica->isEnabled());
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->cboZonaGeografica, 1));
    EXPECT_TRUE(pagina->cboZonaGeografica->hasFocus());
    pagina->cboZonaGeografica->setCurrentIndex(0);
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_EQ(pagina->txtHslm->text(), QStringLiteral("140"));
}

TEST_F(Clima, NomeConCaratteriSpecialiCercatoNellaFormaMemorizzata)
{
    Scegli(QStringLiteral("Valle d'Aosta"), QStringLiteral("Valle d'Aosta"), QStringLiteral("Saint-Vincent"));
    EXPECT_EQ(pagina->txtHslm->text(), QStringLiteral("575"));
    EXPECT_EQ(pagina->cboLrif->TestoCorrente(), QStringLiteral("VALLE D'AOSTA"));
    CompletaTerrenoEVento();
    pagina->cboZonaGeografica->setCurrentIndex(0);
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_TRUE((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")));
}

struct CasoRegione
{
    int procedura;
    const char* regione;
    const char* provincia;
    const char* comune;
    bool valida;
};

void PrintTo(const CasoRegione& c, std::ostream* os)
{
    *os << "procedura" << c.procedura << ":" << c.comune;
}

class ClimaRegione : public Clima, public ::testing::WithParamInterface<CasoRegione>
{
};

TEST_P(ClimaRegione, RegioneControllataSullaProcedura)
{
    const CasoRegione& k = GetParam();
    procedura = k.procedura;
    Scegli(QString::fromUtf8(k.regione), QString::fromUtf8(k.provincia), QString::fromUtf8(k.comune));
    CompletaTerrenoEVento();
    pagina->cboZonaGeografica->setCurrentIndex(1);
    c.messaggi.ClearReportlist();
    pagina->cboRegione->setFocus();
    EXPECT_EQ(pagina->Apply(), k.valida);
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), k.valida ? QList<QString>{} : QList<QString>{Standard(12)});
}

INSTANTIATE_TEST_SUITE_P(Tabella, ClimaRegione,
                         ::testing::Values(CasoRegione{3, "Emilia-Romagna", "Bologna", "Imola", true},
                                           CasoRegione{3, "Lombardia", "Milano", "Sesto San Giovanni", false},
                                           CasoRegione{1, "Lombardia", "Milano", "Sesto San Giovanni", true},
                                           CasoRegione{2, "Lombardia", "Milano", "Sesto San Giovanni", true},
                                           CasoRegione{2, "Piemonte", "Torino", "Torino", false},
                                           CasoRegione{4, "Piemonte", "Torino", "Samone", true},
                                           CasoRegione{4, "Emilia-Romagna", "Bologna", "Bologna", false}));

TEST_F(Clima, GradiGiornoDigitatiControllatiEZonaClimatica)
{
    Scegli(QStringLiteral("Emilia-Romagna"), QStringLiteral("Bologna"), QStringLiteral("Imola"));
    CompletaTerrenoEVento();
    pagina->cboZonaGeografica->setCurrentIndex(1);
    pagina->cmbOrigineGradiGiorno->setCurrentIndex(0);
    ASSERT_TRUE(pagina->txtGradiGiorno->isEnabled());
    const std::pair<const char*, const char*> zone[] = {
        {"600", "A"}, {"601", "B"}, {"900", "B"}, {"1400", "C"}, {"2100", "D"}, {"3000", "E"}, {"3001", "F"}};
    for (const auto& [gg, zona] : zone) {
        pagina->txtGradiGiorno->setText(QString::fromLatin1(gg));
        EXPECT_FALSE(pagina->ValidateField(pagina->cboComune));
        EXPECT_EQ(pagina->txtZonaClimatica->text(), QString::fromLatin1(zona)) << gg;
        EXPECT_EQ(ApplyMessaggio(), QString()) << gg;
    }
    // No degree days is no zone, and Apply refuses them; so do values no
    // site has, however large.
    for (const char* gg : {"", "0", "299", "10000", "40000"}) {
        pagina->txtGradiGiorno->setText(QString::fromLatin1(gg));
        EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtGradiGiorno, 2)) << gg;
        EXPECT_TRUE(pagina->txtGradiGiorno->hasFocus());
    }
    pagina->txtGradiGiorno->clear();
    EXPECT_TRUE(pagina->txtZonaClimatica->text().isEmpty());
    pagina->txtGradiGiorno->setText(QStringLiteral("40000"));
    EXPECT_EQ(pagina->txtZonaClimatica->text(), QStringLiteral("F"));
    // The typed box is checked when the focus leaves it: refused, it is
    // marked and the focus goes on.
    pagina->txtGradiGiorno->setFocus();
    QTest::keyClick(pagina->txtGradiGiorno, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pagina->txtGradiGiorno->hasFocus());
    EXPECT_TRUE(VerificatoreCampi::NonValido(pagina->txtGradiGiorno));
    // "Automatico" takes the municipality's value again.
    pagina->cmbOrigineGradiGiorno->setCurrentIndex(1);
    EXPECT_EQ(pagina->txtGradiGiorno->text(), QStringLiteral("2292"));
    EXPECT_EQ(pagina->txtZonaClimatica->text(), QStringLiteral("E"));
}

TEST_F(Clima, ComuneSenzaValoriDiLeggeChiedeIlValore)
{
    Scegli(QStringLiteral("Trentino-Alto Adige/Südtirol"), QStringLiteral("Trento"), QStringLiteral("Borgo Lares"));
    // Neither the altitude nor the degree days become 0 (nor the zone "A"):
    // the user is told and the boxes open for typing.
    const QList<QString> errori = c.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori.first().contains(QStringLiteral("Borgo Lares")));
    EXPECT_EQ(pagina->cmbOrigineAltezzaLivelloMare->currentIndex(), 0);
    EXPECT_EQ(pagina->cmbOrigineGradiGiorno->currentIndex(), 0);
    EXPECT_TRUE(pagina->txtHslm->isEnabled() && pagina->txtHslm->text().isEmpty());
    EXPECT_TRUE(pagina->txtGradiGiorno->isEnabled() && pagina->txtGradiGiorno->text().isEmpty());
    EXPECT_TRUE(pagina->txtZonaClimatica->text().isEmpty());
    EXPECT_EQ(pagina->txtLatitudine->text(), mGlobal::TestoNumeroLocale(46.0167));
    EXPECT_TRUE(pagina->txtHslm->hasFocus());
    // Typed, they pass.
    pagina->txtHslm->setText(QStringLiteral("800"));
    pagina->txtGradiGiorno->setText(QStringLiteral("3500"));
    CompletaTerrenoEVento();
    pagina->cboZonaGeografica->setCurrentIndex(0);
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_EQ(pagina->txtZonaClimatica->text(), QStringLiteral("F"));
    EXPECT_EQ(pagina->txtHslm->text(), QStringLiteral("800"));
}

TEST_F(Clima, ApplyFallisceSeIDatiClimaticiMancano)
{
    Scegli(QStringLiteral("Emilia-Romagna"), QStringLiteral("Bologna"), QStringLiteral("Lacunosa"));
    for (ComboScelta* l : {pagina->cboLrif, pagina->cboLrif1, pagina->cboLrif2})
        l->ImpostaTesto(QStringLiteral("LACUNOSA"));
    CompletaTerrenoEVento();
    const QString messaggio = ApplyMessaggio();
    EXPECT_TRUE(messaggio.startsWith(Standard(11))) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(QStringLiteral("LACUNOSA"))) << messaggio.toStdString();
    EXPECT_FALSE((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")));
    // The variant used after an import fails the same way.
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(pagina->Apply2());
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).value(0).startsWith(Standard(11)));
    // With the locality's real data the same page passes.
    for (ComboScelta* l : {pagina->cboLrif, pagina->cboLrif1, pagina->cboLrif2})
        l->ImpostaTesto(QStringLiteral("BOLOGNA"));
    pagina->cboZonaGeografica->setCurrentIndex(1);
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_TRUE(pagina->Apply2());
}

TEST(FattoreZonaVento, TabellaDeiRapporti)
{
    const std::tuple<const char*, const char*, float> casi[] = {
        {"1", "1", 1.0f},   {"1", "2", 1.78f},  {"1", "4", 4.0f},    {"2", "1", 0.562f}, {"3", "4", 1.44f},
        {"4", "2", 0.445f}, {"4", "3", 0.694f}, {"3", "3", 1.0f},    {"5", "2", 1.0f},   {"1", "0", 1.0f},
        {"", "2", 1.0f},    {" 2", "3 ", 1.56f}};
    for (const auto& [rif, sito, fattore] : casi)
        EXPECT_FLOAT_EQ(FattoreZonaVento(QString::fromLatin1(rif), QString::fromLatin1(sito)), fattore)
            << rif << "/" << sito;
}

TEST_F(Clima, VelocitaDelVentoDallaZonaDelSito)
{
    pagina->ZonaVentoRiferimento = QStringLiteral("1");
    pagina->VelocitaVentoRiferimento = QStringLiteral("4");
    pagina->txtZonaVento->setText(QStringLiteral("2"));
    EXPECT_FALSE(pagina->ValidateField(pagina->txtZonaVento));
    EXPECT_EQ(pagina->txtVelocitaVento->text(), Locale(7.12f, "0.00"));
    pagina->ZonaVentoRiferimento = QStringLiteral("3");
    pagina->txtZonaVento->setText(QStringLiteral("3"));
    EXPECT_FALSE(pagina->ValidateField(pagina->txtZonaVento));
    EXPECT_EQ(pagina->txtVelocitaVento->text(), Locale(4.0f, "0.00"));
    pagina->ZonaVentoRiferimento = QStringLiteral("5");
    pagina->txtZonaVento->setText(QStringLiteral("1"));
    EXPECT_FALSE(pagina->ValidateField(pagina->txtZonaVento));
    EXPECT_EQ(pagina->txtVelocitaVento->text(), Locale(4.0f, "0.00"));
    // An empty zone box is refused while the zone comes from UNI 10349: as
    // missing, never as a wrong value; a zone out of 1 .. 4 is the wrong one.
    pagina->txtZonaVento->clear();
    EXPECT_TRUE(pagina->ValidateField(pagina->txtZonaVento));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore).last(), StandardDi(*pagina, pagina->txtZonaVento, 1));
    pagina->txtZonaVento->setText(QStringLiteral("5"));
    EXPECT_TRUE(pagina->ValidateField(pagina->txtZonaVento));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore).last(), StandardDi(*pagina, pagina->txtZonaVento, 2));

    // Typed speed and conductivity: bounds.
    pagina->cboWindSpeed->setCurrentIndex(0);
    pagina->cmbOrigineConduttivitaTerreno->setCurrentIndex(1);
    const std::tuple<CasellaNumerica*, double, bool> casi[] = {
        {pagina->txtVelocitaVento, 9.99, true},      {pagina->txtVelocitaVento, 10, false},
        {pagina->txtConduttivitaTerreno, 0, true},   {pagina->txtConduttivitaTerreno, 999, true},
        {pagina->txtConduttivitaTerreno, 999.01, false}};
    for (const auto& [campo, valore, valido] : casi) {
        campo->setText(mGlobal::TestoNumeroLocale(valore));
        EXPECT_EQ(pagina->ValidateField(campo), !valido) << valore;
    }
}

TEST_F(Clima, TerrenoDaProspettoOManuale)
{
    pagina->cmbCategoriaTerreno->setCurrentIndex(2);
    EXPECT_EQ(pagina->txtConduttivitaTerreno->text(), Locale(3.5, "0.00"));
    pagina->cmbOrigineConduttivitaTerreno->setCurrentIndex(1);
    EXPECT_EQ(pagina->cmbCategoriaTerreno->currentIndex(), -1);
    EXPECT_TRUE(pagina->crnProspettoCategoriaTerreno->isHidden());
    EXPECT_TRUE(pagina->txtConduttivitaTerreno->isEnabled());
    pagina->txtConduttivitaTerreno->setText(QStringLiteral("1"));
    // Back to the table: emptied and locked until a category is picked.
    pagina->cmbOrigineConduttivitaTerreno->setCurrentIndex(0);
    EXPECT_TRUE(pagina->txtConduttivitaTerreno->text().isEmpty());
    EXPECT_FALSE(pagina->txtConduttivitaTerreno->isEnabled());
    EXPECT_TRUE(pagina->ValidateField(pagina->cmbCategoriaTerreno));
    // The ground table returns "value?vlx?category".
    pagina->Prospetto2_RitornaRisultato(pagina->txtConduttivitaTerreno, QStringLiteral("2.0?vlx?1"));
    EXPECT_EQ(pagina->cmbCategoriaTerreno->currentIndex(), 1);
    EXPECT_EQ(pagina->txtConduttivitaTerreno->text(), Locale(2.0, "0.00"));
    pagina->Prospetto2_RitornaRisultato(pagina->txtConduttivitaTerreno, QStringLiteral("0,75"));
    EXPECT_EQ(pagina->txtConduttivitaTerreno->text(), Locale(0.75, "0.00"));
    EXPECT_EQ(pagina->cmbCategoriaTerreno->currentIndex(), 1);
}

TEST_F(Clima, ValoriDeiProspettiNumerati)
{
    pagina->ChiaveProspetto = QStringLiteral("1");
    pagina->Prospetto_OnClick(6);
    EXPECT_EQ(pagina->cboZonaGeografica->currentIndex(), -1);
    pagina->Prospetto_OnClick(5);
    EXPECT_EQ(pagina->cboZonaGeografica->TestoCorrente(), QStringLiteral("Sardegna"));
    pagina->ChiaveProspetto = QStringLiteral("2");
    pagina->Prospetto_OnClick(5);
    EXPECT_TRUE(pagina->txtZonaVento->text().isEmpty());
    pagina->Prospetto_OnClick(3);
    EXPECT_EQ(pagina->txtZonaVento->text(), QStringLiteral("3"));
    EXPECT_EQ(pagina->cboZonaGeografica->currentIndex(), 4);
}

TEST_F(Clima, StatoAndataERitornoPerLaSezioneDatiClimatici)
{
    Scegli(QStringLiteral("Lombardia"), QStringLiteral("Milano"), QStringLiteral("Sesto San Giovanni"));
    pagina->cboZonaGeografica->setCurrentIndex(0);
    pagina->cmbCategoriaTerreno->setCurrentIndex(1);
    ASSERT_EQ(ApplyMessaggio(), QString());
    EXPECT_EQ(stato.Comune, QStringLiteral("Sesto San Giovanni"));
    EXPECT_DOUBLE_EQ(stato.Hslm.value_or(-1.0), 140);

    const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ModuloA::ScriviDatiClimatici(progetto, stato, (*c).DocValoriClimatici);

    ContestoProva altro;
    PaginaDatiClimatici altroStato;
    frmDatiClimatici altra(*altro, altroStato);
    ASSERT_TRUE(ModuloA::LeggiDatiClimatici(progetto, altroStato, (*altro).DocValoriClimatici));
    altra.LeggiStato();
    altra.SetReportRisultati();
    EXPECT_EQ(altra.cboRegione->TestoCorrente(), QStringLiteral("Lombardia"));
    EXPECT_EQ(altra.cboComune->TestoCorrente(), QStringLiteral("Sesto San Giovanni"));
    EXPECT_EQ(altra.txtHslm->text(), QStringLiteral("140"));
    // The latitude comes back as it was stored.
    EXPECT_EQ(altra.txtLatitudine->text(), mGlobal::TestoNumeroLocale(45.5333));
    EXPECT_EQ(altra.cboLrif->TestoCorrente(), QStringLiteral("MILANO"));
    EXPECT_EQ(altra.cboZonaGeografica->currentIndex(), 0);
    EXPECT_EQ(altra.txtZonaClimatica->text(), QStringLiteral("E"));
    EXPECT_EQ(altra.txtConduttivitaTerreno->text(), Locale(2.0, "0.00"));
    EXPECT_EQ(altra.txtVelocitaVento->text(), pagina->txtVelocitaVento->text());
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(altra.rpt->Testo(r, 5), pagina->rpt->Testo(r, 5)) << r;
    EXPECT_TRUE(altra.ValidateForm());

    // A locality without vapour pressure: the row empties, it never keeps the
    // previous locality's pressures.
    ASSERT_FALSE(altra.rpt->Testo(9, 5).isEmpty());
    (*altro).DocValoriClimatici.RemoveChild(QStringLiteral("Pvapmae"));
    altra.SetReportRisultati();
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(altra.rpt->Testo(9, m + 2), QString()) << m;
    EXPECT_FALSE(altra.rpt->Testo(0, 5).isEmpty());
}

TEST_F(Clima, CambioDiLocalitaSvuotaTabellaEVentoFinoAlNuovoCalcolo)
{
    Scegli(QStringLiteral("Lombardia"), QStringLiteral("Milano"), QStringLiteral("Milano"));
    pagina->cmbCategoriaTerreno->setCurrentIndex(1);
    ASSERT_EQ(ApplyMessaggio(), QString());
    ASSERT_NE(pagina->rpt->Testo(0, 2), QString());
    ASSERT_EQ(pagina->txtVelocitaVento->text(), Locale(1.7f, "0.00"));

    // Reading the page back from the project keeps what was computed.
    pagina->LeggiStato();
    EXPECT_TRUE((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")));
    EXPECT_NE(pagina->rpt->Testo(0, 2), QString());

    // Another municipality: nothing of Milan's climate or wind stays in view.
    pagina->cboComune->ImpostaTesto(QStringLiteral("Sesto San Giovanni"));
    for (int r = 0; r < 10; ++r)
        for (int m = 0; m < 12; ++m)
            ASSERT_EQ(pagina->rpt->Testo(r, m + 2), QString()) << r << "/" << m;
    EXPECT_FALSE((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")));
    EXPECT_EQ(pagina->txtZonaVento->text(), QString());
    EXPECT_EQ(pagina->txtVelocitaVento->text(), QString());
    EXPECT_EQ(pagina->cboDirezionePrevalenteVento->currentIndex(), -1);
    EXPECT_EQ(pagina->ZonaVentoRiferimento, QString());

    // Computed again: the new site's values.
    pagina->cboZonaGeografica->setCurrentIndex(0);
    EXPECT_EQ(ApplyMessaggio(), QString());
    EXPECT_NE(pagina->rpt->Testo(0, 2), QString());
    EXPECT_EQ(pagina->txtZonaVento->text(), QStringLiteral("1"));
    EXPECT_EQ(pagina->txtVelocitaVento->text(), Locale(1.7f, "0.00"));

    // A reference locality changed by hand drops the table too; with a wind
    // typed by hand, the typed speed stays.
    pagina->cboWindSpeed->setCurrentIndex(0);
    pagina->txtVelocitaVento->setText(Locale(3.5f, "0.00"));
    pagina->cboLrif1->ImpostaTesto(QStringLiteral("BOLOGNA"));
    EXPECT_EQ(pagina->rpt->Testo(0, 2), QString());
    pagina->cboProvincia->ImpostaTesto(QStringLiteral("Milano"));
    pagina->cboComune->ImpostaTesto(QStringLiteral("Milano"));
    EXPECT_EQ(pagina->txtVelocitaVento->text(), Locale(3.5f, "0.00"));
}

namespace {

// Focus the field as a user does, type, leave it with Tab.
void Digita(QWidget* campo, const QString& testo)
{
    campo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(campo, testo);
    QTest::keyClick(campo, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

bool ContieneValoreNonValido(const RegistroMessaggi& m)
{
    for (const RigaMessaggio& r : m.Righe())
        if (r.testo.contains(QStringLiteral("valore non valido"), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// A site whose UNI 10349 locality has no wind data in the installed tables
// (most of Italy): the page names what is missing, switches the wind to manual
// entry with the speed marked as required, refuses an empty speed as missing,
// and passes with the values the user types; what it stores survives the file.
TEST(ClimaInstallato, PalermoConIlVentoDigitato)
{
    ContestoProva c(true);
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);
    ASSERT_GE(pagina.cboRegione->ImpostaTesto(QStringLiteral("Sicilia")), 0);
    ASSERT_GE(pagina.cboProvincia->ImpostaTesto(QStringLiteral("Palermo")), 0);
    ASSERT_GE(pagina.cboComune->ImpostaTesto(QStringLiteral("Palermo")), 0);
    ASSERT_GE(pagina.cmbCategoriaTerreno->ImpostaTesto(QStringLiteral("Argilla o fango")), 0);

    // First OK: the speed is asked for, named, as missing.
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ContieneValoreNonValido(c.messaggi));
    const QList<QString> errori = c.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_EQ(errori.first(), StandardDi(pagina, pagina.txtVelocitaVento, 1));
    EXPECT_EQ(pagina.cboWindSpeed->currentIndex(), 0);
    EXPECT_TRUE(pagina.txtVelocitaVento->isEnabled());
    EXPECT_TRUE(pagina.txtVelocitaVento->hasFocus());
    EXPECT_TRUE(pagina.lblVelocitaVento->text().endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(pagina.lblZonaVento->text().endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(pagina.lblDatiVentoMancanti->isHidden());
    const QString nota = pagina.lblDatiVentoMancanti->text();
    for (const char* parte : {"PALERMO", "la zona di vento", "la velocità del vento", "la direzione prevalente del vento",
                              "la pressione parziale del vapore d'acqua"})
        EXPECT_TRUE(nota.contains(QString::fromUtf8(parte))) << parte << " / " << nota.toStdString();
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Informazione).join(u' ').contains(QStringLiteral("PALERMO")));
    EXPECT_EQ(pagina.DatiVentoMancanti().size(), 4);

    // Typed as a user does: speed, then the direction; OK passes.
    Digita(pagina.txtVelocitaVento, Locale(3.5, "0.00"));
    EXPECT_EQ(pagina.txtVelocitaVento->text(), Locale(3.5, "0.00"));
    pagina.cboDirezionePrevalenteVento->setFocus(Qt::TabFocusReason);
    ASSERT_GE(pagina.cboDirezionePrevalenteVento->ImpostaTesto(QStringLiteral("NW")), 0);
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).isEmpty()) << c.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_FALSE(ContieneValoreNonValido(c.messaggi));
    EXPECT_TRUE((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")));
    EXPECT_EQ(stato.Comune, QStringLiteral("Palermo"));
    EXPECT_EQ(stato.OrigineVelocitaVento, 0);
    EXPECT_DOUBLE_EQ(stato.VelocitaVento, 3.5);
    EXPECT_EQ(DirezioniVento().value(stato.DirezionePrevalenteVento), QStringLiteral("NW"));

    // Written to a file and read back into a new page: the typed wind stays and
    // the page passes again.
    const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ModuloA::ScriviDatiClimatici(progetto, stato, (*c).DocValoriClimatici);
    const QString file = c.cartella.filePath(QStringLiteral("clima.xml"));
    ASSERT_TRUE(progetto.SaveXml(file));
    const XmlNode letto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ASSERT_TRUE(letto.LoadXmlFile(file));
    ContestoProva altro(true);
    PaginaDatiClimatici altroStato;
    frmDatiClimatici altra(*altro, altroStato);
    ASSERT_TRUE(ModuloA::LeggiDatiClimatici(letto, altroStato, (*altro).DocValoriClimatici));
    altra.LeggiStato();
    EXPECT_EQ(altra.cboWindSpeed->currentIndex(), 0);
    EXPECT_EQ(altra.txtVelocitaVento->text(), Locale(3.5, "0.00"));
    EXPECT_EQ(altra.cboDirezionePrevalenteVento->TestoCorrente(), QStringLiteral("NW"));
    EXPECT_TRUE(altra.Apply()) << altro.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_FALSE(ContieneValoreNonValido(altro.messaggi));
}

// With the wind origin put back to the table, a zone alone gives no speed
// where the locality has none: the zone check says so and points to the origin.
TEST(ClimaInstallato, ZonaSenzaVelocitaDiRiferimento)
{
    ContestoProva c(true);
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);
    pagina.cboRegione->ImpostaTesto(QStringLiteral("Sicilia"));
    pagina.cboProvincia->ImpostaTesto(QStringLiteral("Palermo"));
    pagina.cboComune->ImpostaTesto(QStringLiteral("Palermo"));
    pagina.cmbCategoriaTerreno->ImpostaTesto(QStringLiteral("Argilla o fango"));
    EXPECT_FALSE(pagina.Apply());
    pagina.cboWindSpeed->setCurrentIndex(1);
    EXPECT_TRUE(pagina.lblZonaVento->text().endsWith(QStringLiteral(" *")));
    Digita(pagina.txtZonaVento, QStringLiteral("3"));
    const QString ultimo = c.messaggi.Testi(TipoMessaggio::Errore).value(c.messaggi.Testi(TipoMessaggio::Errore).size() - 1);
    EXPECT_TRUE(ultimo.startsWith(QStringLiteral("Zona di vento:"))) << ultimo.toStdString();
    EXPECT_TRUE(ultimo.contains(QStringLiteral("PALERMO")));
    EXPECT_TRUE(ultimo.contains(QStringLiteral("\"Inserimento manuale\"")));
    EXPECT_FALSE(ContieneValoreNonValido(c.messaggi));
    EXPECT_TRUE(pagina.txtVelocitaVento->text().isEmpty());

    // A locality with its wind data (Milano) keeps the table's wind and no note.
    pagina.cboRegione->ImpostaTesto(QStringLiteral("Lombardia"));
    pagina.cboProvincia->ImpostaTesto(QStringLiteral("Milano"));
    pagina.cboComune->ImpostaTesto(QStringLiteral("Milano"));
    pagina.cmbCategoriaTerreno->ImpostaTesto(QStringLiteral("Argilla o fango"));
    c.messaggi.ClearReportlist();
    EXPECT_TRUE(pagina.Apply()) << c.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_EQ(pagina.cboWindSpeed->currentIndex(), 1);
    EXPECT_TRUE(pagina.lblDatiVentoMancanti->isHidden());
    EXPECT_FALSE(pagina.txtVelocitaVento->text().isEmpty());
}

// The manual wind the page chose for a locality without wind data is not kept
// for the next site that has them, unless the user typed a speed meanwhile.
TEST(ClimaInstallato, VentoManualeSceltoDallaPaginaTornaAllaTabella)
{
    ContestoProva c(true);
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);
    const auto sito = [&pagina](const char* regione, const char* provincia) {
        pagina.cboRegione->ImpostaTesto(QString::fromUtf8(regione));
        pagina.cboProvincia->ImpostaTesto(QString::fromUtf8(provincia));
        pagina.cboComune->ImpostaTesto(QString::fromUtf8(provincia));
        pagina.cmbCategoriaTerreno->ImpostaTesto(QStringLiteral("Sabbia o ghiaia"));
    };
    sito("Sicilia", "Palermo");
    EXPECT_FALSE(pagina.Apply());
    EXPECT_EQ(pagina.cboWindSpeed->currentIndex(), 0);
    sito("Lombardia", "Milano");
    EXPECT_TRUE(pagina.Apply()) << c.messaggi.Testi(TipoMessaggio::Errore).join(u'\n').toStdString();
    EXPECT_EQ(pagina.cboWindSpeed->currentIndex(), 1);

    // Chosen by the user, the manual entry stays.
    sito("Sicilia", "Palermo");
    EXPECT_FALSE(pagina.Apply());
    pagina.cboWindSpeed->setCurrentIndex(1);
    pagina.cboWindSpeed->setCurrentIndex(0);
    pagina.txtVelocitaVento->setText(Locale(2.5, "0.00"));
    sito("Lombardia", "Milano");
    EXPECT_TRUE(pagina.Apply()) << c.messaggi.Testi(TipoMessaggio::Errore).join(u'\n').toStdString();
    EXPECT_EQ(pagina.cboWindSpeed->currentIndex(), 0);
    EXPECT_EQ(pagina.txtVelocitaVento->text(), Locale(2.5, "0.00"));
}

// The municipality's own values appear as soon as it is picked with the
// keyboard, before the field is left or the page confirmed.
TEST_F(Clima, DatiDelComuneMostratiAllaScelta)
{
    const auto scegli = [](ComboScelta* lista, const QString& voce) {
        const int indice = lista->findText(voce);
        ASSERT_GE(indice, 0) << voce.toStdString();
        lista->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(lista, Qt::Key_Home);
        while (lista->currentIndex() < indice)
            QTest::keyClick(lista, Qt::Key_Down);
        QApplication::processEvents();
    };
    scegli(pagina->cboRegione, QStringLiteral("Piemonte"));
    scegli(pagina->cboProvincia, QStringLiteral("Torino"));
    EXPECT_TRUE(pagina->txtLatitudine->text().isEmpty());
    EXPECT_TRUE(pagina->txtZonaClimatica->text().isEmpty());
    scegli(pagina->cboComune, QStringLiteral("Samone"));
    EXPECT_TRUE(pagina->cboComune->hasFocus());
    EXPECT_EQ(pagina->txtLatitudine->text(), mGlobal::TestoNumeroLocale(45.4506));
    EXPECT_EQ(pagina->txtGradiGiorno->text(), QStringLiteral("2728"));
    EXPECT_EQ(pagina->txtZonaClimatica->text(), QStringLiteral("E"));
    EXPECT_EQ(pagina->txtHslm->text(), QStringLiteral("247"));
    // The next municipality brings its own.
    scegli(pagina->cboComune, QStringLiteral("Torino"));
    EXPECT_NE(pagina->txtLatitudine->text(), mGlobal::TestoNumeroLocale(45.4506));
    EXPECT_FALSE(pagina->txtGradiGiorno->text().isEmpty());
    EXPECT_FALSE(pagina->txtZonaClimatica->text().isEmpty());
}

namespace {

// Monthly vapour pressures of a coastal Sicilian site [Pa].
const int kPressioneSito[12] = {1050, 1040, 1100, 1270, 1560, 1900, 2150, 2230, 2000, 1650, 1330, 1130};

// The page written into a project file and read back into a new page, as a
// save and an open do.
struct Riaperta
{
    explicit Riaperta(ContestoProva& c, const PaginaDatiClimatici& stato, const QString& nome)
        : altro(true), pagina(*altro, altroStato)
    {
        const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        ModuloA::ScriviDatiClimatici(progetto, stato, (*c).DocValoriClimatici);
        file = c.cartella.filePath(nome);
        EXPECT_TRUE(progetto.SaveXml(file));
        const XmlNode letto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        EXPECT_TRUE(letto.LoadXmlFile(file));
        EXPECT_TRUE(ModuloA::LeggiDatiClimatici(letto, altroStato, (*altro).DocValoriClimatici));
        pagina.LeggiStato();
        pagina.SetReportRisultati();
        MostraAttiva(pagina);
    }
    ContestoProva altro;
    PaginaDatiClimatici altroStato;
    frmDatiClimatici pagina;
    QString file;
};

QString TestoSerie(const XmlNode& serie)
{
    QStringList v;
    for (int m = 0; m < serie.NumAttributes(); ++m)
        v << serie.GetAttributeValue(m);
    return v.join(u' ');
}

} // namespace

// Where the installed data lack the vapour pressure (Palermo), the page offers
// twelve monthly boxes: all or none, each within what air can hold at the
// month's temperature. Typed, they are the project's vapour pressure: shown,
// written to the file, read back into the boxes and used again.
TEST(ClimaInstallato, PressioneVaporeDigitataDoveMancaNeiDati)
{
    ContestoProva c(true);
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);
    ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(pagina.cboRegione, QStringLiteral("Sicilia")));
    ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(pagina.cboProvincia, QStringLiteral("Palermo")));
    ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(pagina.cboComune, QStringLiteral("Palermo")));
    ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(pagina.cmbCategoriaTerreno, QStringLiteral("Argilla o fango")));
    Digita(pagina.txtVelocitaVento, Locale(3.5, "0.00"));
    ASSERT_TRUE(pagina.crnPressioneVapore->isVisible());
    EXPECT_TRUE(pagina.lblPressioneVapore->text().contains(QStringLiteral("PALERMO")));
    for (CasellaNumerica* casella : pagina.txtPressioneVapore)
        EXPECT_TRUE(casella->isEnabled() && casella->text().isEmpty());

    // None typed: the page passes, and the calculation says what is missing
    // and where to type it.
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).isEmpty()) << c.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_FALSE((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Pvapmae")));
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Avviso).join(u' ').contains(QStringLiteral("pagina Dati Climatici")));

    // January alone: February is asked for, by name.
    Digita(pagina.txtPressioneVapore[0], QString::number(kPressioneSito[0]));
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    ASSERT_EQ(c.messaggi.Testi(TipoMessaggio::Errore).size(), 1);
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore).first(), StandardDi(pagina, pagina.txtPressioneVapore[1], 1));
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).first().contains(QStringLiteral("febbraio")));
    EXPECT_TRUE(pagina.txtPressioneVapore[1]->hasFocus());

    // The twelve typed in turn; more vapour than saturated air holds in July
    // is refused on leaving the box, and marked until corrected.
    for (int m = 1; m < 12; ++m)
        Digita(pagina.txtPressioneVapore[std::size_t(m)], QString::number(kPressioneSito[m]));
    c.messaggi.ClearReportlist();
    Digita(pagina.txtPressioneVapore[6], QStringLiteral("9000"));
    ASSERT_EQ(c.messaggi.Testi(TipoMessaggio::Errore).size(), 1) << c.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).first().contains(QStringLiteral("luglio")));
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).first().contains(QStringLiteral("saturazione")));
    EXPECT_FALSE(pagina.txtPressioneVapore[6]->hasFocus());
    EXPECT_TRUE(VerificatoreCampi::NonValido(pagina.txtPressioneVapore[6]));
    pagina.txtPressioneVapore[6]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pagina.txtPressioneVapore[6], Qt::Key_A, Qt::ControlModifier);
    Digita(pagina.txtPressioneVapore[6], QString::number(kPressioneSito[6]));

    // OK passes without any message, the series is the typed one.
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    EXPECT_TRUE(c.messaggi.Testi().isEmpty()) << c.messaggi.Testi().join(u'\n').toStdString();
    QStringList attesi;
    for (int v : kPressioneSito)
        attesi << QString::number(v);
    const XmlNode pvap = (*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Pvapmae"));
    ASSERT_TRUE(pvap);
    EXPECT_EQ(TestoSerie(pvap), attesi.join(u' '));
    EXPECT_EQ(pagina.rpt->Testo(9, 2), QStringLiteral("1050"));
    EXPECT_EQ(pagina.rpt->Testo(9, 9), QStringLiteral("2230"));
    // Under Xvfb a picture of the page can be asked for.
    if (!qEnvironmentVariableIsEmpty("BRX_SCHERMATA")) {
        pagina.resize(1300, 900);
        QCoreApplication::processEvents();
        pagina.vp()->ensureWidgetVisible(pagina.txtVelocitaVento, 20, 20);
        pagina.vp()->ensureWidgetVisible(pagina.lblPressioneVapore, 20, 20);
        QCoreApplication::processEvents();
        pagina.grab().save(qEnvironmentVariable("BRX_SCHERMATA"));
    }

    // Saved and opened again: the boxes hold the typed values and the page
    // passes with them.
    {
        Riaperta r(c, stato, QStringLiteral("palermo.xml"));
        EXPECT_FALSE(r.pagina.crnPressioneVapore->isHidden());
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(r.pagina.txtPressioneVapore[std::size_t(m)]->text(), QString::number(kPressioneSito[m])) << m;
        EXPECT_EQ(r.pagina.rpt->Testo(9, 13), QStringLiteral("1130"));
        EXPECT_TRUE(r.pagina.Apply()) << r.altro.messaggi.Testi().join(u'\n').toStdString();
        EXPECT_TRUE(r.altro.messaggi.Testi().isEmpty()) << r.altro.messaggi.Testi().join(u'\n').toStdString();
        EXPECT_EQ(TestoSerie((*r.altro).DocValoriClimatici.GetChildWithTag(QStringLiteral("Pvapmae"))),
                  attesi.join(u' '));
    }

    // Typed after the last OK and saved straight away: the file has them.
    pagina.txtPressioneVapore[0]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pagina.txtPressioneVapore[0], Qt::Key_A, Qt::ControlModifier);
    Digita(pagina.txtPressioneVapore[0], QStringLiteral("1060"));
    pagina.ScriviStato();
    {
        Riaperta r(c, stato, QStringLiteral("palermo2.xml"));
        EXPECT_EQ(r.pagina.txtPressioneVapore[0]->text(), QStringLiteral("1060"));
    }

    // A locality whose data have the vapour pressure hides the boxes and
    // computes it; the typed values are not stored for it.
    pagina.cboRegione->ImpostaTesto(QStringLiteral("Lombardia"));
    pagina.cboProvincia->ImpostaTesto(QStringLiteral("Milano"));
    pagina.cboComune->ImpostaTesto(QStringLiteral("Milano"));
    pagina.cmbCategoriaTerreno->ImpostaTesto(QStringLiteral("Argilla o fango"));
    EXPECT_TRUE(pagina.crnPressioneVapore->isHidden());
    c.messaggi.ClearReportlist();
    EXPECT_TRUE(pagina.Apply()) << c.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_NE(TestoSerie((*c).DocValoriClimatici.GetChildWithTag(QStringLiteral("Pvapmae"))), attesi.join(u' '));
    EXPECT_EQ(stato.PressioneVaporeSito, (std::array<float, 12>{}));
}

// A manual wind needs its speed: an empty box (or a speed of 0, which is how
// an empty box used to be saved) is refused by name, whether typed on the
// page or found in an opened file.
TEST_F(Clima, VentoManualeSenzaVelocitaRifiutato)
{
    Scegli(QStringLiteral("Lombardia"), QStringLiteral("Milano"), QStringLiteral("Milano"));
    pagina->cmbCategoriaTerreno->setCurrentIndex(1);
    // The user chooses manual entry where the table has the wind.
    pagina->cboWindSpeed->setCurrentIndex(0);
    EXPECT_TRUE(pagina->lblVelocitaVento->text().endsWith(QStringLiteral(" *")));
    pagina->txtVelocitaVento->clear();
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtVelocitaVento, 1));
    EXPECT_TRUE(pagina->txtVelocitaVento->hasFocus());
    EXPECT_TRUE(pagina->txtVelocitaVento->text().isEmpty());
    const struct
    {
        QString digitato;
        int codice; // 0: accepted
    } casi[] = {
        {QStringLiteral("0"), 2},
        {Locale(0.004, "0.000"), 2},
        {Locale(9.995, "0.000"), 2}, // shown and kept as 10.00
        {Locale(9.99, "0.00"), 0},
        {Locale(0.01, "0.00"), 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.digitato.toStdString());
        c.messaggi.ClearReportlist();
        pagina->txtVelocitaVento->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pagina->txtVelocitaVento, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pagina->txtVelocitaVento, Qt::Key_Backspace);
        QTest::keyClicks(pagina->txtVelocitaVento, k.digitato);
        QTest::keyClick(pagina->txtVelocitaVento, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (k.codice == 0) {
            EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
            EXPECT_EQ(ApplyMessaggio(), QString());
        } else {
            EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore).value(0),
                      StandardDi(*pagina, pagina->txtVelocitaVento, k.codice));
            EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtVelocitaVento, k.codice));
        }
    }

    // A file of an earlier version: manual wind, the empty speed stored as 0.
    const QString file = c.cartella.filePath(QStringLiteral("vecchio.xml"));
    {
        const XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        ModuloA::ScriviDatiClimatici(progetto, stato, (*c).DocValoriClimatici);
        const XmlNode vv = mCalcolo::TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Velocita_Vento"));
        ASSERT_TRUE(vv);
        vv.UpdateChildContent(QStringLiteral("Valore"), QStringLiteral("0"));
        ASSERT_TRUE(progetto.SaveXml(file));
    }
    ContestoProva altro;
    PaginaDatiClimatici altroStato;
    frmDatiClimatici aperta(*altro, altroStato);
    MostraAttiva(aperta);
    const XmlNode letto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ASSERT_TRUE(letto.LoadXmlFile(file));
    ASSERT_TRUE(ModuloA::LeggiDatiClimatici(letto, altroStato, (*altro).DocValoriClimatici));
    aperta.LeggiStato();
    EXPECT_EQ(aperta.cboWindSpeed->currentIndex(), 0);
    EXPECT_TRUE(aperta.txtVelocitaVento->text().isEmpty());
    altro.messaggi.ClearReportlist();
    EXPECT_FALSE(aperta.Apply());
    EXPECT_EQ(altro.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{StandardDi(aperta, aperta.txtVelocitaVento, 1)});
    EXPECT_TRUE(StandardDi(aperta, aperta.txtVelocitaVento, 1).startsWith(QStringLiteral("Velocità del vento")));
}

namespace {

// An entry chosen with the keys, as a user walks a list: Home, then Down.
void ScegliConITasti(ComboScelta* lista, const QString& voce)
{
    const int indice = lista->findText(voce);
    ASSERT_GE(indice, 0) << voce.toStdString();
    lista->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(lista, Qt::Key_Home);
    while (lista->currentIndex() < indice)
        QTest::keyClick(lista, Qt::Key_Down);
    QCoreApplication::processEvents();
}

void EsceConTab(QWidget* campo)
{
    QTest::keyClick(campo, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

QString Errori(const RegistroMessaggi& m) { return m.Testi(TipoMessaggio::Errore).join(u'\n'); }

} // namespace

// A municipality without legal altitude and degree days, then one with them
// (both of the province of Alessandria): the first leaves the two values
// empty, asked and refused until typed, never 0; the second shows its own
// legal values again, with their origin back to the law, and what was said
// of the first leaves the messages.
TEST(ClimaInstallato, DopoUnComuneSenzaValoriDiLeggeIlComuneSeguenteHaIPropri)
{
    ContestoProva c(true);
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);
    ScegliConITasti(pagina.cboRegione, QStringLiteral("Piemonte"));
    EsceConTab(pagina.cboRegione);
    ScegliConITasti(pagina.cboProvincia, QStringLiteral("Alessandria"));
    EsceConTab(pagina.cboProvincia);
    ScegliConITasti(pagina.cboComune, QStringLiteral("Alluvioni Piovera"));
    EsceConTab(pagina.cboComune);
    ASSERT_TRUE(Errori(c.messaggi).contains(QStringLiteral("Alluvioni Piovera"))) << Errori(c.messaggi).toStdString();
    EXPECT_EQ(pagina.cmbOrigineAltezzaLivelloMare->currentIndex(), 0);
    EXPECT_TRUE(pagina.txtHslm->isEnabled());
    EXPECT_EQ(pagina.txtHslm->text(), QString());

    // OK with the altitude left empty: refused as missing, not taken as 0.
    pagina.cmbCategoriaTerreno->ImpostaTesto(QStringLiteral("Argilla o fango"));
    pagina.txtGradiGiorno->setText(QStringLiteral("2600"));
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Errore).contains(StandardDi(pagina, pagina.txtHslm, 1)))
        << Errori(c.messaggi).toStdString();
    EXPECT_EQ(pagina.txtHslm->text(), QString());
    EXPECT_NE(stato.Comune, QStringLiteral("Alluvioni Piovera"));

    // Alessandria: 95 m and its degree days, by law; nothing said of the
    // previous municipality stays.
    ScegliConITasti(pagina.cboComune, QStringLiteral("Alessandria"));
    EXPECT_EQ(pagina.cmbOrigineAltezzaLivelloMare->currentIndex(), 1);
    EXPECT_EQ(pagina.cmbOrigineGradiGiorno->currentIndex(), 1);
    EXPECT_EQ(pagina.txtHslm->text(), QStringLiteral("95"));
    EXPECT_EQ(pagina.txtGradiGiorno->text(), QStringLiteral("2559"));
    EXPECT_EQ(pagina.txtZonaClimatica->text(), QStringLiteral("E"));
    EsceConTab(pagina.cboComune);
    for (const RigaMessaggio& r : c.messaggi.Righe())
        EXPECT_FALSE(r.testo.contains(QStringLiteral("Alluvioni Piovera"))) << r.testo.toStdString();
    // The wind the installed data lack, typed as the page asks.
    if (pagina.txtVelocitaVento->isEnabled()) {
        Digita(pagina.txtVelocitaVento, Locale(2.0, "0.00"));
        pagina.cboDirezionePrevalenteVento->ImpostaTesto(QStringLiteral("NW"));
    }
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errori(c.messaggi), QString());
    EXPECT_EQ(stato.Comune, QStringLiteral("Alessandria"));
    EXPECT_DOUBLE_EQ(stato.Hslm.value_or(-1.0), 95.0);
    EXPECT_EQ(stato.OrigineAltezzaLivelloMare, 1);

    // An altitude the user chose to type stays the user's with the next
    // municipality.
    pagina.cmbOrigineAltezzaLivelloMare->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pagina.cmbOrigineAltezzaLivelloMare, Qt::Key_Home);
    ASSERT_EQ(pagina.cmbOrigineAltezzaLivelloMare->currentIndex(), 0);
    Digita(pagina.txtHslm, QStringLiteral("101"));
    ScegliConITasti(pagina.cboComune, QStringLiteral("Acqui Terme"));
    EXPECT_EQ(pagina.cmbOrigineAltezzaLivelloMare->currentIndex(), 0);
    EXPECT_EQ(pagina.txtHslm->text(), QStringLiteral("101"));
}

// A province whose name is no reference locality of the installed data
// (Verona): the three reference lists stay empty and the check names Verona;
// "VERONA" typed into a list picks no other locality that starts alike.
TEST(ClimaInstallato, ProvinciaSenzaLocalitaDiRiferimentoNominata)
{
    ContestoProva c(true);
    PaginaDatiClimatici stato;
    frmDatiClimatici pagina(*c, stato);
    MostraAttiva(pagina);
    ScegliConITasti(pagina.cboRegione, QStringLiteral("Veneto"));
    EsceConTab(pagina.cboRegione);
    ScegliConITasti(pagina.cboProvincia, QStringLiteral("Verona"));
    EsceConTab(pagina.cboProvincia);
    ScegliConITasti(pagina.cboComune, QStringLiteral("Verona"));
    EsceConTab(pagina.cboComune);
    for (ComboScelta* l : {pagina.cboLrif1, pagina.cboLrif2, pagina.cboLrif})
        EXPECT_EQ(l->currentIndex(), -1) << l->objectName().toStdString();
    c.messaggi.ClearReportlist();
    QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    const QString errori = Errori(c.messaggi);
    EXPECT_TRUE(errori.contains(QStringLiteral("Verona non è tra le località di riferimento"))) << errori.toStdString();
    EXPECT_TRUE(errori.startsWith(pagina.Verificatore().DidascaliaDi(pagina.cboLrif1) + QStringLiteral(": dato obbligatorio.")))
        << errori.toStdString();

    // The name typed: no entry starts with it, the list keeps its choice.
    const struct
    {
        const char* digitato;
        const char* scelta; // "" for none
    } casi[] = {{"VERONA", ""}, {"VERCELLI", "VERCELLI"}, {"verb", "VERBANO-CUSIO-OSSOLA"}, {"VERONA", "VERBANO-CUSIO-OSSOLA"},
                {"padova", "PADOVA"}};
    // Each word's first letter comes after a pause longer than the list
    // waits for, the others at once: the interval is set for each, so that a
    // slow machine types the same words.
    const int intervallo = QApplication::keyboardInputInterval();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.digitato);
        pagina.cboLrif1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QString parola = QString::fromLatin1(caso.digitato);
        QApplication::setKeyboardInputInterval(0);
        QTest::qWait(5);
        QTest::keyClick(pagina.cboLrif1, parola.at(0).toLatin1());
        QApplication::setKeyboardInputInterval(60000);
        QTest::keyClicks(pagina.cboLrif1, parola.mid(1));
        EXPECT_EQ(pagina.cboLrif1->TestoCorrente(), QString::fromLatin1(caso.scelta));
    }
    QApplication::setKeyboardInputInterval(intervallo);
}
