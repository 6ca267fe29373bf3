// Pictures of twelve list pages holding the same records, second row focused,
// so that a change of the list wiring can be compared picture by picture.
// Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb
//   xvfb-run -s "-screen 0 1400x900x24" test_input --gtest_filter='SchermateElenchi.*'
#include "supporto_input.h"

#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/pagina_capacita_termica.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/pagina_pavimenti.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "document/pagine/pagina_ventilazione.h"
#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/ventilazione/frm_ventilazione.h"

#include <QDir>
#include <QPixmap>

using namespace input_test;

namespace {

template <typename Pagina>
void Fotografa(Pagina& pagina, GrigliaElementi* griglia, const QString& file)
{
    pagina.VisualizzaGriglia();
    griglia->FocalizzaRiga(1);
    pagina.resize(1400, 900);
    MostraAttiva(pagina);
    QTest::qWait(100);
    EXPECT_TRUE(pagina.grab().save(file));
    pagina.hide();
}

} // namespace

TEST(SchermateElenchi, DodiciPagineAElenco)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    ContestoProva c(true);

    {
        PaginaPavimenti stato;
        stato.Elementi.assign(3, {});
        const float dati[3][4] = {{12.5f, 0.42f, 0.45f, 0}, {30.0f, 0.38f, 0.8f, 2}, {8.25f, 1.2f, 1.0f, 0}};
        for (int i = 0; i < 3; ++i) {
            DatiPavimento& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Pavimento %1").arg(i + 1);
            d.Superficie = dati[i][0];
            d.Trasmittanza = dati[i][1];
            d.Btrg = dati[i][2];
            d.OrigineTrasmittanza = int(dati[i][3]);
            d.Riscaldamento = true;
            d.Raffrescamento = i != 1;
        }
        stato.Elementi[2].CodiceStruttura = QStringLiteral("PAV30");
        stato.Elementi[2].OrigineTrasmittanza = 3;
        frmPavimenti pagina(*c, stato);
        Fotografa(pagina, pagina.rptPavimenti, cartella + QStringLiteral("/frmPavimenti.png"));
    }
    {
        PaginaInvolucroOpaco stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiOpaco& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = i == 0 ? QStringLiteral("Parete nord") : QStringLiteral("Copertura");
            d.Superficie = 40.0f + float(i) * 12.5f;
            d.Esposizione = i == 0 ? 0 : 8;
            d.Trasmittanza_Termica = 0.345f + float(i) * 0.1f;
            d.Maggiorazione_Ponti_Termici = i;
            d.Fattore_assorbimento_solare = 0.6f;
            d.Ostruzioni_Angolo = 15.0f * float(i);
            d.Riscaldamento = true;
            d.Raffrescamento = true;
        }
        frmInvolucroOpaco pagina(*c, stato);
        Fotografa(pagina, pagina.rptInvolucroOpaco, cartella + QStringLiteral("/frmInvolucroOpaco.png"));
    }
    {
        PaginaPontiTermici stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiPonteTermico& d = stato.Elementi[std::size_t(i)];
            d.OrigineDatiStruttura = 1;
            d.Descrizione = QStringLiteral("Ponte %1").arg(i + 1);
            d.Lunghezza = i == 0 ? 12.0f : 0.0f;
            d.OrigineDati = i;
            d.TipoPonteTermico = 1;
            d.DimensioniPonteTermico = 0;
            d.Trasmittanza = 0.15f;
            d.PonteTermicoCondiviso = i == 1;
            d.ValoreEffettivo = i == 1 ? 0.075f : 0.15f;
            d.Riscaldamento = true;
            d.Raffrescamento = i == 0;
        }
        frmPontiTermici pagina(*c, stato);
        Fotografa(pagina, pagina.rptPontiTermici, cartella + QStringLiteral("/frmPontiTermici.png"));
    }
    {
        PaginaVentilazione stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiZonaVentilazione& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Locali %1").arg(i + 1);
            d.DestinazioneUso = i;
            d.Volume = i == 0 ? 250.0f : 0.0f;
            d.TassoRicambioAria = 0.5f;
            d.TipoVentilazione = i;
            d.Riscaldamento = true;
            d.Raffrescamento = true;
        }
        frmVentilazione pagina(*c, stato);
        Fotografa(pagina, pagina.rptZonaVentilazione, cartella + QStringLiteral("/frmVentilazione.png"));
    }
    {
        PaginaEmissioneRegolazione stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiSottosistemaER& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Radiatori %1").arg(i + 1);
            d.AltezzaLocale = 2.7f + float(i);
            d.Volume = 300.0f;
            d.Terminali = 1;
            d.TipoRegolazione = i;
            d.CaratteristicheRegolazione = 1;
            d.RendimentoEmissione = 0.95f;
            d.RendimentoRegolazione = 0.97f - 0.02f * float(i);
            d.Riscaldamento = true;
            d.Raffrescamento = i == 1;
        }
        frmEmissioneRegolazione pagina(*c, stato);
        Fotografa(pagina, pagina.rptZEmissReg, cartella + QStringLiteral("/frmEmissioneRegolazione.png"));
    }
    {
        PaginaDistrRiscaldamento stato;
        stato.Elementi.assign(3, {});
        const char* const metodi[3] = {MetodoDistribuzioneAppendiceA, MetodoDistribuzioneProspetti,
                                       MetodoDistribuzioneManuale};
        for (int i = 0; i < 3; ++i) {
            DatiDistribuzioneZona& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Tratto %1").arg(i + 1);
            d.MetodoDiCalcolo = QString::fromLatin1(metodi[i]);
            d.AppendiceA.Trasmittanza = 0.25f;
            d.AppendiceA.TrasmittanzaDaCalcolare = i == 1;
            d.AppendiceA.Lunghezza = 18.5f;
            d.AppendiceA.PosizioneTubazioni = 1;
            d.Wpo.TipoCalcolo = i;
            d.Wpo.PotenzaElettrica = 45.0f;
            d.OrigineWvn = 1 - i % 2;
            d.PotenzaElettricaVentilatore = 12.5f;
        }
        frmDistrRiscaldamento pagina(*c, stato);
        Fotografa(pagina, pagina.rptZDistribuzione, cartella + QStringLiteral("/frmDistrRiscaldamento.png"));
    }
    {
        PaginaInvolucroTrasparente stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiTrasparente& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Finestra %1").arg(i + 1);
            d.Numero_Serramenti = 2 + i;
            d.Superficie_Serramento = 1.75f;
            d.Esposizione = i * 2;
            d.Trasmittanza_Termica = 1.4f;
            d.Superficie_Vetro = 1.2f;
            d.Emissivita_Superficie_Esterna = 0.837f;
            d.Ggl = 0.67f;
            d.Fglsh = 0.5f;
            d.Gglsh = i == 0 ? 0.0f : 0.35f;
            d.Riscaldamento = true;
            d.Raffrescamento = true;
        }
        frmInvolucroTrasparente pagina(*c, stato);
        Fotografa(pagina, pagina.rptInvolucroTr, cartella + QStringLiteral("/frmInvolucroTrasparente.png"));
    }
    {
        PaginaCapacitaTermica stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiCapacitaTermica& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Solaio %1").arg(i + 1);
            d.Origine_Dei_Dati = i;
            d.Superficie = 80.0f;
            d.Capacita = 165.5f;
            d.Riscaldamento = true;
            d.Raffrescamento = i == 0;
        }
        frmCapacitaTermica pagina(*c, stato);
        Fotografa(pagina, pagina.rptCapacitaTermica, cartella + QStringLiteral("/frmCapacitaTermica.png"));
    }
    {
        PaginaEdificiAdiacenti stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiEdificioAdiacente& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Edificio %1").arg(i + 1);
            d.Superficie = 35.0f * float(i + 1);
            d.Hia = 12.25f;
            d.Riscaldamento = true;
            d.Raffrescamento = true;
        }
        frmEdificiAdiacenti pagina(*c, stato);
        Fotografa(pagina, pagina.rptEdificiAdiacenti, cartella + QStringLiteral("/frmEdificiAdiacenti.png"));
    }
    {
        PaginaAmbientiNonClimatizzati stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiAmbienteNonClimatizzato& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Cantina %1").arg(i + 1);
            d.OrigineBtrx = i == 0 ? 1 : 3;
            d.Superficie = 20.0f;
            d.Hiu = 8.5f;
            d.Btrx = 0.5f;
            d.Hu = 4.25f;
            d.Riscaldamento = true;
            d.Raffrescamento = true;
        }
        frmAmbientiNonClimatizzati pagina(*c, stato);
        Fotografa(pagina, pagina.rptAmbienteNonClimatizzato,
                  cartella + QStringLiteral("/frmAmbientiNonClimatizzati.png"));
    }
    {
        PaginaACSDistribuzione stato;
        stato.Elementi.assign(2, {});
        for (int i = 0; i < 2; ++i) {
            DatiDistribuzioneACS& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Tratto ACS %1").arg(i + 1);
            d.Ricircolo = i == 0;
            d.MetodoDiCalcolo = i;
            d.AppendiceA.Trasmittanza = 0.3f;
            d.AppendiceA.Lunghezza = 10.0f;
            d.AppendiceA.PosizioneTubazioni = 2;
            d.AppendiceA.TempMediaRiscaldamento = 48.0f;
            d.Wpo.PotenzaElettrica = 30.0f;
        }
        frmACSDistribuzione pagina(*c, stato);
        Fotografa(pagina, pagina.rptZDistribuzione, cartella + QStringLiteral("/frmACSDistribuzione.png"));
    }
    {
        PaginaACSQhw stato;
        stato.Elementi.assign(3, {});
        for (int i = 0; i < 3; ++i) {
            DatiFabbisognoACS& d = stato.Elementi[std::size_t(i)];
            d.Descrizione = QStringLiteral("Utenza %1").arg(i + 1);
            d.CalcoloPer = i;
            d.TipoAttivita = i == 0 ? -1 : 1;
            d.SuperficieUtile = 95.0f;
            d.NumeroLetti = 12.0f;
            d.Vw = 150.0f;
        }
        frmACSQhw pagina(*c, stato);
        Fotografa(pagina, pagina.rptZVolumeW, cartella + QStringLiteral("/frmACSQhw.png"));
    }
}

// The energy carrier group of the three combustion generator pages.
TEST(SchermateElenchi, VettoreEnergeticoDeiGeneratori)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    ContestoProva c(true);
    const auto fotografa = [&](QWidget& pagina, QWidget* gruppo, const char* nome) {
        pagina.resize(1400, 900);
        MostraAttiva(pagina);
        QTest::qWait(100);
        EXPECT_TRUE(gruppo->grab().save(cartella + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")));
        pagina.hide();
    };
    PaginaGeneratoreDirettiva direttiva;
    frmGeneratoreDirettiva d(*c, direttiva);
    fotografa(d, d.FrameCombustibile, "VettoreDirettiva");
    PaginaGeneratoreRendPrecalcolati precalcolati;
    frmGeneratoreRendPrecalcolati r(*c, precalcolati);
    fotografa(r, r.frameCombustibile, "VettorePrecalcolati");
    PaginaGeneratoreAnalitico analitico;
    frmGeneratoreAnalitico a(*c, analitico);
    fotografa(a, a.frameCombustibile, "VettoreAnalitico");
}
