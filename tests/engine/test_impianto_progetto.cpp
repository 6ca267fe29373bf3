// The two-zone project with a complete plant, through the whole calculation
// (steps 1 to 11), for each generator method and with a solar plant, also
// under the Piemonte procedure with its second run for Turin.

#include "aiuti_motore.h"
#include "test_impianto_aiuti.h"

#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/solar/solare_termico.h"
#include "engine/utilita_calcolo.h"

#include "document/nota_rendimenti.h"
#include "document/unita_risultati.h"

#include "app/mesi.h"
#include "app/messaggi.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace mCalcolo;
using aiutiImpianto::mese;
using aiutiImpianto::numero;

namespace {

struct Esecuzione
{
    StatoCalcolo stato;
    RegistroMessaggi messaggi;
    XmlNode risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    bool ok = false;
};

// The indices step's variables for a run on the plant project, its
// warnings told into the run's messages.
VariabiliIndici variabiliIndici(Esecuzione& e)
{
    VariabiliIndici v;
    v.Verifiche = aiuti::caricaFixture(QStringLiteral("verifiche.xml"));
    v.Messaggi = &e.messaggi;
    v.RiferimentoLimiti = QStringLiteral("2010");
    return v;
}

// The project with the plant; `variante` names a "Generatore" or "Solare_Termico" of the
// variants fixture that takes the place of the project's own.
XmlNode progetto(const QStringList& varianti = {})
{
    const XmlNode p = aiuti::caricaFixture(QStringLiteral("impianto/progetto_impianto.xml"));
    const XmlNode elenco = aiuti::caricaFixture(QStringLiteral("impianto/varianti.xml"));
    for (const QString& v : varianti) {
        for (XmlNode e = elenco.FirstChild(); e; e = e.NextSibling())
            if (e.GetAttrValue(QStringLiteral("id")) == v) {
                p.RemoveChild(e.GetTag());
                CopiaNodo(e, p);
            }
    }
    return p;
}

// Every step the program registers (the plant and the indices); the hooks
// before the run belong to the component layer.
AgganciCalcolo agganciCompleti()
{
    AgganciCalcolo agganci;
    RegistraPassiImpianto(agganci);
    const XmlNode verifiche = aiuti::caricaFixture(QStringLiteral("verifiche.xml"));
    RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
    agganci.VerificaGiaciture = [](AmbienteCalcolo&) { return true; };
    agganci.EseguiAllineamento = [](AmbienteCalcolo&) { return true; };
    return agganci;
}

// F9 on the project with the steps of `agganci`, every one by default.
void eseguiF9(Esecuzione& e, const XmlNode& progetto, const AgganciCalcolo& agganci = agganciCompleti(),
                       bool silenzioso = true)
{
    AmbienteCalcolo ambiente;
    ambiente.Progetto = progetto;
    ambiente.Tabelle = aiuti::caricaFixture(QStringLiteral("brx4700.tabe"));
    ambiente.Verifiche = aiuti::caricaFixture(QStringLiteral("verifiche.xml"));
    ambiente.Risultati = e.risultati;
    ambiente.Messaggi = &e.messaggi;
    ambiente.Stato = &e.stato;
    ambiente.Agganci = &agganci;
    e.ok = EseguiControlloCalcolo(ambiente, silenzioso);
}

// F9 with the plant steps alone, without the indices.
void esegui(Esecuzione& e, const XmlNode& progetto)
{
    AgganciCalcolo agganci;
    RegistraPassiImpianto(agganci);
    agganci.SoloPassiPresenti = true;
    eseguiF9(e, progetto, agganci);
}

XmlNode sezione(const Esecuzione& e, const QString& t1, const TagPercorso& t2 = std::nullopt, const TagPercorso& t3 = std::nullopt,
                const TagPercorso& t4 = std::nullopt)
{
    return TrovaNodo(e.risultati, t1, t2, t3, t4);
}

double arrotonda(double v)
{
    return mGlobal::ArrotondaBancario(v, 0);
}

} // namespace


TEST(ImpiantoProgetto, RendimentiPrecalcolatiCombinato)
{
    Esecuzione e;
    esegui(e, progetto());
    ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
    EXPECT_EQ(aiuti::tagFigli(e.risultati),
              QStringList({"Dati_Climatici", "Fattori_Di_Ombreggiatura", "Zone_Non_Climatizzate", "Scambi_Termici", "Dati_Dimensionali",
                           "Durata_Stagione", "Acqua_Calda_Sanitaria", "Recupero_Da_Perdite_ACS", "Energia_Termica_Utile_Effettiva",
                           "Fabbisogno_Termico", "Gruppo_Termico", "Fabbisogno_Energia_Primaria", "Data_Elaborazione", "Versione"}));

    // Hot water: 100 l/day, eta_er 0.9, central network by prospetto 30 (0.12 / 0.5).
    const XmlNode acs = sezione(e, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Impianto_Centralizzato"));
    EXPECT_EQ(mese(acs, QStringLiteral("Qhw"), 1), QStringLiteral("90055"));
    EXPECT_EQ(mese(acs, QStringLiteral("QlWer"), 1), QStringLiteral("10006"));
    EXPECT_EQ(mese(acs, QStringLiteral("QlWd"), 1), QStringLiteral("12007"));  // (10006 + 90055) x 0.12
    EXPECT_EQ(mese(acs, QStringLiteral("QrhWd"), 1), QStringLiteral("6004"));  // half of 12007.32
    EXPECT_EQ(mese(acs, QStringLiteral("QrhWd"), 10), QStringLiteral("3292")); // 17 heating days of 31
    // Everything recovered goes to the only centrally served zone.
    const XmlNode recupero = sezione(e, QStringLiteral("Recupero_Da_Perdite_ACS"), QStringLiteral("Zona"));
    EXPECT_EQ(recupero.GetAttrValue(QStringLiteral("id")), QStringLiteral("Appartamento"));
    EXPECT_EQ(mese(recupero, QStringLiteral("Qwlrh"), 1), QStringLiteral("6004"));

    // Zone: Qh from Qnd (MJ), Q1h = Qh - Qwlrh, radiators at 33.3 W/m3 (0.92), climatic + room PI (0.995).
    const XmlNode scambi = sezione(e, QStringLiteral("Scambi_Termici"), QStringLiteral("Zone"), QStringLiteral("Zona"),
                                   QStringLiteral("Riscaldamento"));
    const double qnd = numero(scambi, QStringLiteral("Qnd"), 1);
    const XmlNode r = sezione(e, QStringLiteral("Energia_Termica_Utile_Effettiva"), QStringLiteral("Zona"), QStringLiteral("Riscaldamento"));
    const double qh = arrotonda(static_cast<float>(qnd * 1000 / 3.6));
    EXPECT_EQ(numero(r, QStringLiteral("Qh"), 1), qh);
    const double q1h = qh - 6004;
    EXPECT_EQ(numero(r, QStringLiteral("Q1h"), 1), q1h);
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Carico_Termico")), QStringLiteral("33.3333015441895"));
    const double qle = arrotonda((1 - 0.92f) / 0.92f * q1h);
    const double qlrg = arrotonda((q1h + qle) * (1 - 0.995f) / 0.995f);
    EXPECT_EQ(numero(r, QStringLiteral("Qle"), 1), qle);
    EXPECT_EQ(numero(r, QStringLiteral("Qlrg"), 1), qlrg);
    EXPECT_EQ(numero(r, QStringLiteral("Qhr"), 1), q1h + qle + qlrg);
    // October is a partial month: Qnd x 17 / 31.
    EXPECT_EQ(numero(r, QStringLiteral("Qh"), 10),
              arrotonda(static_cast<float>(numero(scambi, QStringLiteral("Qnd"), 10) * 17 / 31 * 1000 / 3.6)));

    // Distribution 0.9 from the tables on Qhr, pump of 30 W always running, tank losing 10 W in a heated room.
    const XmlNode f = sezione(e, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Riscaldamento"));
    const double qhr = q1h + qle + qlrg;
    const double qld = arrotonda((1 - 0.9f) / 0.9f * qhr);
    EXPECT_EQ(numero(f, QStringLiteral("Qld"), 1), qld);
    EXPECT_EQ(numero(f, QStringLiteral("Qauxd"), 1), 30.0 * 24 * 31);
    EXPECT_EQ(numero(f, QStringLiteral("Qauxdlrh"), 1), 0.0); // table efficiency: the pump's heat is in it
    EXPECT_EQ(numero(f, QStringLiteral("Qls"), 1), 7440.0);
    EXPECT_EQ(numero(f, QStringLiteral("Qrhs"), 1), 7440.0);
    const double qgnoutH = qld + qhr;
    EXPECT_EQ(numero(f, QStringLiteral("Qgnout"), 1), qgnoutH);
    const double qgnoutW = 10006 + 90055 + 12007;
    EXPECT_EQ(numero(sezione(e, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Qgnout"), 1),
              qgnoutW);

    // Combined two-star boiler (90 %) on heating plus hot water, whole months.
    const XmlNode g = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(numero(g, QStringLiteral("Qgnout"), 1), qgnoutH + qgnoutW);
    EXPECT_EQ(numero(g, QStringLiteral("Qgnout"), 7), qgnoutW);
    const double qgnin = arrotonda((qgnoutH + qgnoutW) / 0.9);
    EXPECT_EQ(numero(g, QStringLiteral("Qgnin"), 1), qgnin);
    EXPECT_EQ(mese(g, QStringLiteral("Etagn"), 1), QStringLiteral("0.9"));
    const XmlNode quota = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Quota_Combinato"));
    const double ph = numero(quota, QStringLiteral("PH"), 1);
    EXPECT_NEAR(ph, qgnoutH / (qgnoutH + qgnoutW), 5e-6);

    // Primary energy: the generator's input split by the shares, factor 1; auxiliaries at fpel 0.187.
    const XmlNode p = sezione(e, QStringLiteral("Fabbisogno_Energia_Primaria"));
    EXPECT_EQ(numero(p, QStringLiteral("QHc"), 1), arrotonda(qgnin * ph));
    EXPECT_EQ(numero(p, QStringLiteral("QWc"), 7), qgnin * 0 + numero(g, QStringLiteral("Qgnin"), 7));
    const double qhaux = numero(g, QStringLiteral("Qgnaux"), 1) * 0 + arrotonda(numero(g, QStringLiteral("Qgnaux"), 1) * ph) + 22320;
    EXPECT_EQ(numero(p, QStringLiteral("QHaux"), 1), qhaux);
    EXPECT_EQ(numero(p, QStringLiteral("QpHaux"), 1), arrotonda(qhaux * 0.187 * 11.86));
    EXPECT_EQ(p.GetChildContent(QStringLiteral("fpel")), QStringLiteral("0.187"));
    double gas = 0;
    for (int m = 1; m <= 12; ++m)
        gas += numero(g, QStringLiteral("Qgnin"), m) / 9940.0;
    EXPECT_NEAR(p.GetChildContent(QStringLiteral("Consumo_Combustibile_Riscaldamento")).toDouble()
                    + p.GetChildContent(QStringLiteral("Consumo_Combustibile_ACS")).toDouble(),
                gas, 0.01);
    // The building totals the indices use.
    EXPECT_EQ(e.stato.QhEdificio[1], qh);
    EXPECT_EQ(e.stato.QgnoutAcsEdificio[1], qgnoutW);
}

TEST(ImpiantoProgetto, DirettivaConScaldacquaAPompaDiCalore)
{
    Esecuzione e;
    esegui(e, progetto({QStringLiteral("direttiva")}));
    ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
    const XmlNode gruppo = sezione(e, QStringLiteral("Gruppo_Termico"));
    EXPECT_EQ(aiuti::tagFigli(gruppo), QStringList({"Solare_Termico", "Riscaldamento", "Acqua_Calda_Sanitaria"}));
    const XmlNode f = sezione(e, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Riscaldamento"));
    const XmlNode r = gruppo.GetChildWithTag(QStringLiteral("Riscaldamento"));
    EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 1), mese(f, QStringLiteral("Qgnout"), 1));
    EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 7), QStringLiteral("0"));
    // Outdoor-temperature regulation on 5 kW of terminals: FC = Q / (744 x 5000); 70 / 55 on a curve of 1.3.
    const double fc = numero(f, QStringLiteral("Qgnout"), 1) / (744.0 * 5000.0);
    const double k = std::pow(fc, 1 / 1.3);
    EXPECT_EQ(mese(r, QStringLiteral("Tgnwr"), 1), TestoGenerale(mGlobal::ArrotondaBancario(double(float(20 + k * 35)), 2)));
    EXPECT_EQ(mese(r, QStringLiteral("Tgnwavg"), 1),
              TestoGenerale(mGlobal::ArrotondaBancario((double(float(20 + k * 50)) + double(float(20 + k * 35))) / 2, 2)));
    EXPECT_EQ(mese(r, QStringLiteral("Tagn"), 1), QStringLiteral("20"));
    const double eta = numero(r, QStringLiteral("Etagn"), 1);
    EXPECT_GT(eta, 1.0); // condensing at low return temperature
    EXPECT_LT(eta, 1.15);
    // Dedicated heat pump, COP 3.1 on whole months.
    const XmlNode w = gruppo.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    EXPECT_EQ(mese(w, QStringLiteral("Qgnout"), 7), QStringLiteral("112068"));
    EXPECT_EQ(mese(w, QStringLiteral("Qgnin"), 7), QStringLiteral("36151"));
    EXPECT_EQ(mese(w, QStringLiteral("Etagn"), 7), QStringLiteral("3.1"));
    const XmlNode p = sezione(e, QStringLiteral("Fabbisogno_Energia_Primaria"));
    EXPECT_EQ(numero(p, QStringLiteral("QWc"), 7), arrotonda(0.187 * 36151 * 11.86));
    EXPECT_EQ(numero(p, QStringLiteral("QHc"), 7), 0.0);
}

TEST(ImpiantoProgetto, AnaliticoCombinato)
{
    Esecuzione e;
    esegui(e, progetto({QStringLiteral("analitico")}));
    ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
    const XmlNode r = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(LeggiContenuto(r, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Descrizione")), QStringLiteral("Gas G20"));
    for (int m : {1, 7}) {
        const double q = numero(r, QStringLiteral("Qgnout"), m);
        const double qgnin = numero(r, QStringLiteral("Qgnin"), m);
        EXPECT_GT(q, 0.0) << m;
        EXPECT_GT(qgnin, 0.88 * q) << m; // condensing: up to about 1.12 on the lower heating value
        EXPECT_LT(qgnin, 1.1 * q) << m;
        // Balance: Qgnlt = Qgnin - Q + Qbr + Qaf.
        EXPECT_NEAR(numero(r, QStringLiteral("Qgnlt"), m),
                    qgnin - q + numero(r, QStringLiteral("Qbr"), m) + numero(r, QStringLiteral("Qaf"), m), 2.0)
            << m;
    }
    // July has no heating days: the boiler only heats the hot water, with no
    // storage at its delivery temperature, never at the mains' 15 °C.
    EXPECT_EQ(mese(r, QStringLiteral("Tgnwavg"), 7), QStringLiteral("40"));
    EXPECT_EQ(mese(r, QStringLiteral("Tgnwr"), 7), QStringLiteral("40"));
    // A month with no output keeps the delivery and mains temperatures.
    for (int m = 1; m <= 12; ++m) {
        const double qgnin = numero(r, QStringLiteral("Qgnin"), m);
        if (!(qgnin > 0.0))
            continue;
        // Natural gas: 1.65 kg of water per m³ burned, latent heat 0.6947
        // kWh/kg, lower heating value 9.94 kWh/m³. The heat of the burner's
        // and fan's electricity is not the fuel's.
        const double massimo = 1.0 + 1.65 * 0.6947 / 9.94;
        const double daCombustibile =
            numero(r, QStringLiteral("Qgnout"), m) - numero(r, QStringLiteral("Qbr"), m) - numero(r, QStringLiteral("Qaf"), m);
        EXPECT_LT(daCombustibile / qgnin, massimo) << m;
    }
}

// A combined condensing boiler charging the hot-water tank works, in the
// months without heating, at the tank's mean temperature: less latent heat
// comes back than at the delivery temperature of an instant heater.
TEST(ImpiantoProgetto, AnaliticoCombinatoSuAccumuloAcs)
{
    Esecuzione istantaneo, accumulo;
    esegui(istantaneo, progetto({QStringLiteral("analitico")}));
    ASSERT_TRUE(istantaneo.ok) << aiuti::s(istantaneo.messaggi.Testi().join(u'\n'));
    XmlNode p = progetto({QStringLiteral("analitico")});
    const XmlNode acs = p.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    acs.RemoveChild(QStringLiteral("Accumulo"));
    const XmlNode a = acs.NewChild(QStringLiteral("Accumulo"));
    a.NewChild(QStringLiteral("Accumulo_SiNo"), QStringLiteral("True"));
    const XmlNode perdite = a.NewChild(QStringLiteral("Perdite_Accumulo"));
    perdite.NewChild(QStringLiteral("Origine_Dei_Dati")).NewChild(QStringLiteral("Codice"), QStringLiteral("2"));
    perdite.NewChild(QStringLiteral("Perdite_Orarie_Accumulo"), QStringLiteral("0"));
    perdite.NewChild(QStringLiteral("TMedia_Accumulo"), QStringLiteral("55"));
    perdite.NewChild(QStringLiteral("T_Ambiente"), QStringLiteral("20"));
    perdite.NewChild(QStringLiteral("In_Ambiente_Non_Risc"), QStringLiteral("False"));
    esegui(accumulo, p);
    ASSERT_TRUE(accumulo.ok) << aiuti::s(accumulo.messaggi.Testi().join(u'\n'));
    const XmlNode ri = sezione(istantaneo, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    const XmlNode ra = sezione(accumulo, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(mese(ra, QStringLiteral("Tgnwavg"), 7), QStringLiteral("55"));
    EXPECT_EQ(mese(ra, QStringLiteral("Tgnwr"), 7), QStringLiteral("55"));
    const auto rendimento = [](const XmlNode& r, int m) {
        return numero(r, QStringLiteral("Qgnout"), m) / numero(r, QStringLiteral("Qgnin"), m);
    };
    EXPECT_LT(rendimento(ra, 7), rendimento(ri, 7));
    // January is a heating month: the tank does not change its water.
    EXPECT_EQ(mese(ra, QStringLiteral("Tgnwr"), 1), mese(ri, QStringLiteral("Tgnwr"), 1));
}

// Combustion data that would give back more than the fuel holds (flue gas
// far colder than the water, wet air in large excess, a fuel making little
// water) stop the calculation, naming the generator.
TEST(ImpiantoProgetto, AnaliticoOltreIlCombustibile)
{
    Esecuzione e;
    XmlNode p = progetto({QStringLiteral("analitico")});
    const XmlNode a = TrovaNodo(p, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"), QStringLiteral("Calcolo_Analitico"));
    for (const auto& [tag, valore] : {std::pair{"Produzione_Stechiometrica_Vapor_Acqua", "0.3"}, std::pair{"Umidita_Aria", "100"},
                                      std::pair{"O2fldry", "15"}, std::pair{"O2fldryMin", "15"},
                                      std::pair{"Differenza_Temperatura_Fumi_Acqua_Pn", "-60"},
                                      std::pair{"Differenza_Temperatura_Fumi_Acqua_Pmin", "-60"}})
        a.UpdateChildContent(QString::fromLatin1(tag), QString::fromLatin1(valore));
    esegui(e, p);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("generatore di riscaldamento: a "), TipoMessaggio::Errore))
        << aiuti::s(e.messaggi.Testi().join(u'\n'));
    EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("oltre il massimo che il combustibile può dare"), TipoMessaggio::Errore))
        << aiuti::s(e.messaggi.Testi().join(u'\n'));
}

TEST(ImpiantoProgetto, PompaDiCaloreElettrica)
{
    Esecuzione e;
    esegui(e, progetto({QStringLiteral("pompa_di_calore")}));
    ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
    const XmlNode r = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    // Variable source, COP 3.2 at 7 degrees; January at 0 degrees.
    const double cop = 3.2 * 20 / 27 * 87 / 80;
    EXPECT_EQ(mese(r, QStringLiteral("Etagn"), 1), TestoGenerale(mGlobal::ArrotondaBancario(cop, 3)));
    const double q = numero(r, QStringLiteral("Qgnout"), 1);
    EXPECT_EQ(numero(r, QStringLiteral("Qgnin"), 1), arrotonda(q / cop));
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Potere_Calorifico_Inferiore")), QStringLiteral("0"));
    const XmlNode p = sezione(e, QStringLiteral("Fabbisogno_Energia_Primaria"));
    EXPECT_EQ(numero(p, QStringLiteral("QHc"), 1), arrotonda(0.187 * numero(r, QStringLiteral("Qgnin"), 1) * 11.86));
    EXPECT_EQ(p.GetChildContent(QStringLiteral("Consumo_Combustibile_Riscaldamento")), QStringLiteral("0"));
    // No generator for the hot water: its heat reaches no generator, and the user is told.
    EXPECT_EQ(numero(p, QStringLiteral("QWc"), 7), 0.0);
    EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("Nessun generatore produce l'acqua calda sanitaria"), TipoMessaggio::Avviso));
}

TEST(ImpiantoProgetto, SolareTermico)
{
    // Entered output for hot water only: it comes off the combined generator's demand.
    {
        Esecuzione e;
        esegui(e, progetto({QStringLiteral("manuale")}));
        ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
        EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("Il calcolo del solare termico"), TipoMessaggio::Avviso));
        const XmlNode s = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
        EXPECT_EQ(mese(s, QStringLiteral("QsolOutW"), 1), QStringLiteral("20000"));
        EXPECT_EQ(mese(s, QStringLiteral("PW"), 1), QStringLiteral("1.00000"));
        const XmlNode f = sezione(e, QStringLiteral("Fabbisogno_Termico"));
        const XmlNode r = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
        EXPECT_EQ(numero(r, QStringLiteral("Qgnout"), 1),
                  numero(f.GetChildWithTag(QStringLiteral("Riscaldamento")), QStringLiteral("Qgnout"), 1) + 112068 - 20000);
        // 40 W for 2000 hours over the year, shared by the monthly output.
        double aux = 0;
        for (int m = 1; m <= 12; ++m)
            aux += numero(s, QStringLiteral("QsolAuxW"), m);
        EXPECT_NEAR(aux, 80000.0, 6.0);
    }
    // Computed output, combined use, with storage, back-up heater and an obstruction.
    {
        Esecuzione e;
        esegui(e, progetto({QStringLiteral("calcolato")}));
        ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
        const XmlNode s = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
        EXPECT_GT(numero(s, QStringLiteral("QsolOutW"), 7), 0.0);
        EXPECT_GT(numero(s, QStringLiteral("QsolOutH"), 1), 0.0);
        EXPECT_EQ(mese(s, QStringLiteral("QsolOutH"), 7), QStringLiteral("0")); // no heating in July
        EXPECT_GT(numero(s, QStringLiteral("QWsolstls"), 7), 0.0);
        EXPECT_GT(numero(s, QStringLiteral("QWbudisls"), 7), 0.0);
        // The generator's demand: what the sun leaves plus the solar plant's losses.
        const XmlNode r = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
        const double perdite = numero(s, QStringLiteral("QWsolstls"), 7) + numero(s, QStringLiteral("QWbustls"), 7)
                               + numero(s, QStringLiteral("QWbudisls"), 7);
        EXPECT_EQ(numero(r, QStringLiteral("Qgnout"), 7), 112068 - numero(s, QStringLiteral("QsolOutW"), 7) + perdite);
        // The solar pump's electricity reaches the auxiliaries.
        const XmlNode p = sezione(e, QStringLiteral("Fabbisogno_Energia_Primaria"));
        EXPECT_GE(numero(p, QStringLiteral("QWaux"), 7), numero(s, QStringLiteral("QsolAuxW"), 7));
    }
}

TEST(ImpiantoProgetto, ZonaSenzaPotenzaDeiTerminali)
{
    const XmlNode p = progetto();
    TrovaNodo(p, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Emissione_Regolazione"), QStringLiteral("Sottosistema"))
        .UpdateChildContent(QStringLiteral("Potenza_Totale_Terminali"), QStringLiteral("0"));
    Esecuzione e;
    esegui(e, p);
    EXPECT_FALSE(e.ok);
    const QList<QString> errori = e.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("Controllo/Calcolo interrotto al passo 8 (energia termica utile): zona \"Appartamento\": la potenza totale dei terminali")))
        << aiuti::s(errori[0]);
    // The sections up to the failing step stay, nothing after it.
    EXPECT_FALSE(e.risultati.GetChildWithTag(QStringLiteral("Fabbisogno_Termico")));
}

namespace {

// The sum over the months of a series below `padre`.
double somma(const XmlNode& padre, const QString& tag)
{
    double s = 0;
    for (int m = 1; m <= 12; ++m)
        s += numero(padre, tag, m);
    return s;
}

// Each zone's series of the useful heating energy, summed.
double sommaZone(const Esecuzione& e, const QString& tag)
{
    double s = 0;
    const XmlNode utile = sezione(e, QStringLiteral("Energia_Termica_Utile_Effettiva"));
    for (XmlNode z = utile.FirstChild(); z; z = z.NextSibling())
        s += somma(z.GetChildWithTag(QStringLiteral("Riscaldamento")), tag);
    return s;
}

} // namespace

// The combined non-condensing boiler (90 %) of the project with a hot-water
// tank in a heated room: the losses the tank and the network give back to
// the rooms lower the heating the boiler has to give (Q'h = Qh - Qw,lrh), so
// the heating primary energy falls. The global efficiency keeps the whole
// need Qh over that primary energy, while the emission, regulation and
// distribution efficiencies stand on Q'h: the generation figure taken from
// them, ηgms / (ηe·ηrg·ηd), carries the ratio Qh / Q'h and rises above the
// boiler's own efficiency, above 1 with a tank that large. The boiler itself
// stays at 0.9 in every month.
TEST(ImpiantoProgetto, RendimentoDiGenerazioneConPerditeAcsRecuperate)
{
    const auto calcola = [](Esecuzione& e, double perditeOrarie) {
        const XmlNode p = progetto();
        if (perditeOrarie > 0) {
            const XmlNode acs = p.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
            acs.RemoveChild(QStringLiteral("Accumulo"));
            acs.AddChildTree(aiuti::daTesto(
                QStringLiteral("<Accumulo><Accumulo_SiNo>True</Accumulo_SiNo><Perdite_Accumulo><Origine_Dei_Dati><Codice>2"
                               "</Codice></Origine_Dei_Dati><In_Ambiente_Non_Risc>False</In_Ambiente_Non_Risc>"
                               "<Perdite_Orarie_Accumulo>%1</Perdite_Orarie_Accumulo></Perdite_Accumulo></Accumulo>")
                    .arg(perditeOrarie)));
        }
        esegui(e, p);
        ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
        VariabiliIndici v = variabiliIndici(e);
        ASSERT_TRUE(CalcolaIndiciPrestazione(v, p, e.risultati));
    };
    Esecuzione senza, con;
    calcola(senza, 0);
    calcola(con, 150);
    if (HasFatalFailure())
        return;

    const auto risc = [](const Esecuzione& e, const char* tag) {
        return LeggiContenuto(e.risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"),
                              QString::fromLatin1(tag))
            .toDouble();
    };
    // The tank's losses are recovered for heating, and the boiler's heating
    // input falls.
    EXPECT_GT(sommaZone(con, QStringLiteral("Qwlrh")), sommaZone(senza, QStringLiteral("Qwlrh")) + 100000.0);
    EXPECT_LT(risc(con, "QPi"), risc(senza, "QPi"));
    for (const Esecuzione* e : {&senza, &con}) {
        const XmlNode g = sezione(*e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
        for (int m = 1; m <= 12; ++m)
            if (numero(g, QStringLiteral("Qgnin"), m) > 0)
                EXPECT_EQ(mese(g, QStringLiteral("Etagn"), m), QStringLiteral("0.9")) << m;
    }
    for (const Esecuzione* e : {&senza, &con}) {
        // The figure as its definition gives it.
        const double n = risc(*e, "Etae") * risc(*e, "Etac") * risc(*e, "Etad");
        EXPECT_NEAR(risc(*e, "Etag"), mGlobal::ArrotondaBancario(risc(*e, "Etagms") / static_cast<float>(n), 4), 1e-4);
        // Without the ratio of the whole need to the need the boiler serves,
        // it is the boiler's own efficiency (near enough: the distribution's
        // auxiliaries and the heating tank weigh a little on it too).
        const double parte = sommaZone(*e, QStringLiteral("Q1h")) / sommaZone(*e, QStringLiteral("Qh"));
        EXPECT_NEAR(risc(*e, "Etag") * parte, 0.9, 0.01);
    }
    EXPECT_GT(risc(con, "Etag"), 1.0);
    EXPECT_GT(risc(con, "Etag"), risc(senza, "Etag"));
}

// The note beside a seasonal efficiency above 100 % names what raises it in
// the project, with the heat each cause brings in the year as the results'
// series give it: with a tank whose losses are recovered for heating, a
// condensing boiler (the plant's own generator replaced by the 92/42
// condensing one) names the condensing recovery and the recovered losses; the
// project's plain boiler, the recovered losses alone.
TEST(ImpiantoProgetto, NotaDelRendimentoOltreCentoConLeSueCause)
{
    const auto calcola = [](Esecuzione& e, const QStringList& varianti) {
        const XmlNode p = progetto(varianti);
        const XmlNode acs = p.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
        acs.RemoveChild(QStringLiteral("Accumulo"));
        acs.AddChildTree(aiuti::daTesto(
            QStringLiteral("<Accumulo><Accumulo_SiNo>True</Accumulo_SiNo><Perdite_Accumulo><Origine_Dei_Dati><Codice>2"
                           "</Codice></Origine_Dei_Dati><In_Ambiente_Non_Risc>False</In_Ambiente_Non_Risc>"
                           "<Perdite_Orarie_Accumulo>600</Perdite_Orarie_Accumulo></Perdite_Accumulo></Accumulo>")));
        esegui(e, p);
        ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
        VariabiliIndici v = variabiliIndici(e);
        ASSERT_TRUE(CalcolaIndiciPrestazione(v, p, e.risultati));
    };
    Esecuzione condensazione, tradizionale;
    calcola(condensazione, {QStringLiteral("direttiva")});
    calcola(tradizionale, {});
    if (HasFatalFailure())
        return;
    const auto kWh = [](double wh) -> QString {
        return mGlobal::FormattaNumeroLocale(wh / 1000.0, QLatin1StringView("#,##0")) + QStringLiteral(" kWh nell'anno");
    };
    const QString perditeAcs = QStringLiteral("perdite dell'acqua calda sanitaria recuperate per il riscaldamento");
    const QString recupero = QStringLiteral("recupera il calore latente dei fumi");
    {
        SCOPED_TRACE("caldaia a condensazione");
        const Esecuzione& e = condensazione;
        const XmlNode g = sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
        // The generator alone (not combined) gives more than its fuel: its
        // losses are below zero over the year.
        ASSERT_EQ(g.GetChildContent(QStringLiteral("Combinato")), QStringLiteral("False"));
        const double perdite = somma(g, QStringLiteral("Qgnlt"));
        ASSERT_LT(perdite, -1000.0);
        const double recuperate = sommaZone(e, QStringLiteral("Qwlrh"));
        ASSERT_GT(recuperate, 1000.0);
        ASSERT_GT(LeggiContenuto(e.risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"),
                                 QStringLiteral("Etagms"))
                      .toDouble(),
                  1.0);
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(e.risultati);
        EXPECT_TRUE(nota.contains(recupero + QStringLiteral(", oltre il potere calorifico inferiore del combustibile (")
                                  + kWh(-perdite) + u')'))
            << aiuti::s(nota);
        EXPECT_TRUE(nota.contains(perditeAcs + QStringLiteral(" (") + kWh(recuperate) + u')')) << aiuti::s(nota);
        EXPECT_FALSE(nota.contains(QStringLiteral("pompa di calore"))) << aiuti::s(nota);
    }
    {
        SCOPED_TRACE("caldaia tradizionale");
        const Esecuzione& e = tradizionale;
        ASSERT_GT(somma(sezione(e, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento")), QStringLiteral("Qgnlt")),
                  0.0);
        ASSERT_GT(LeggiContenuto(e.risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"),
                                 QStringLiteral("Etagms"))
                      .toDouble(),
                  1.0);
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(e.risultati);
        EXPECT_TRUE(nota.contains(perditeAcs + QStringLiteral(" (") + kWh(sommaZone(e, QStringLiteral("Qwlrh"))) + u')'))
            << aiuti::s(nota);
        EXPECT_FALSE(nota.contains(recupero)) << aiuti::s(nota);
    }
}

// A combined boiler burning biomass, whose factor the fuel's choice sets to
// 0: the primary energy of heating is the auxiliaries' electricity alone, and
// the ratio of the need to it (far above 1) is no efficiency. The calculation
// says so once, for both services the boiler serves, and not again on the
// theoretical Turin run; the same boiler with the factor 1 says nothing.
TEST(ImpiantoProgetto, BiomassaCheNonContaNellEnergiaPrimaria)
{
    const auto calcola = [](Esecuzione& e, const QString& fattore, const QString& luogo = {}) {
        const XmlNode p = progetto();
        const XmlNode vettore = TrovaNodo(p, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                          QStringLiteral("Calcolo_Rendimenti_Precalcolati"))
                                    .GetChildWithTag(QStringLiteral("Vettore_Energetico"));
        const XmlNode tipo = vettore.GetChildWithTag(QStringLiteral("Tipo_Combustibile"));
        tipo.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("5"));
        tipo.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Biomasse"));
        vettore.UpdateChildContent(QStringLiteral("Fattore_Conversione_Energia_Primaria"), fattore);
        esegui(e, p);
        ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
        VariabiliIndici v = variabiliIndici(e);
        ASSERT_TRUE(CalcolaIndiciPrestazione(v, p, e.risultati));
        if (!luogo.isEmpty()) {
            // The Turin run of the same project, after the project's own.
            const XmlNode torino = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
            for (XmlNode s = e.risultati.FirstChild(); s; s = s.NextSibling())
                if (!s.TagEquals(QStringLiteral("EP")))
                    CopiaNodo(s, torino);
            v.Luogo = luogo;
            ASSERT_TRUE(CalcolaIndiciPrestazione(v, p, torino));
        }
    };
    const auto avvisi = [](const Esecuzione& e) {
        return e.messaggi.Testi().filter(QStringLiteral("ha fattore di conversione in energia primaria 0"));
    };
    Esecuzione biomassa, contata;
    calcola(biomassa, QStringLiteral("0.0000"), QStringLiteral("localizzazione teorica di Torino"));
    calcola(contata, QStringLiteral("1.0000"));
    if (HasFatalFailure())
        return;
    const XmlNode primaria = sezione(biomassa, QStringLiteral("Fabbisogno_Energia_Primaria"));
    const XmlNode risc = TrovaNodo(biomassa.risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"));
    // The fuel counts 0: the heating's primary energy is its auxiliaries'.
    EXPECT_EQ(somma(primaria, QStringLiteral("QHc")), 0.0);
    EXPECT_GT(somma(sezione(biomassa, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento")), QStringLiteral("Qgnin")),
              0.0);
    EXPECT_NEAR(risc.GetChildContent(QStringLiteral("QPi")).toDouble(), somma(primaria, QStringLiteral("QpHaux")) / 1000.0, 1e-3);
    EXPECT_GT(risc.GetChildContent(QStringLiteral("Etagms")).toDouble(), 1.0);

    ASSERT_EQ(avvisi(biomassa).size(), 1) << aiuti::s(biomassa.messaggi.Testi().join(u'\n'));
    EXPECT_TRUE(avvisi(biomassa).constFirst().startsWith(
        QStringLiteral("Il combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0: l'energia primaria "
                       "del riscaldamento e dell'acqua calda sanitaria conta solo")))
        << aiuti::s(avvisi(biomassa).constFirst());
    for (const mNotaRendimenti::Servizio s : {mNotaRendimenti::Servizio::Riscaldamento, mNotaRendimenti::Servizio::Acs})
        EXPECT_EQ(mNotaRendimenti::RendimentoNonCalcolato(biomassa.risultati, s),
                  QStringLiteral("non calcolato (il combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0)"));
    EXPECT_TRUE(mNotaRendimenti::NotaRendimentoStagionale(biomassa.risultati)
                    .startsWith(QStringLiteral("Nota: il rendimento globale medio stagionale non è calcolato perché")));

    EXPECT_EQ(avvisi(contata), QStringList());
    EXPECT_EQ(mNotaRendimenti::RendimentoNonCalcolato(contata.risultati, mNotaRendimenti::Servizio::Riscaldamento), QString());
}

// The program's registrations fill every step the sequence declares, and a
// full run on the plant project (a solar plant included, so every step has
// work) runs each of them once, in their order, each leaving its results.
TEST(ImpiantoProgetto, OgniPassoDichiaratoGiraNelCalcolo)
{
    AgganciCalcolo agganci = agganciCompleti();
    EXPECT_EQ(PassiMancanti(agganci), QStringList())
        << "a step declared in BRX_PASSI_AGGANCIATI without its registration (RegistraPassiImpianto or "
           "RegistraIndiciPrestazione)";

    QStringList eseguiti;
    QStringList senzaRisultati;
    for (const PassoAgganciato& p : PassiAgganciati()) {
        FunzionePasso& aggancio = agganci.*(p.Aggancio);
        aggancio = [&eseguiti, &senzaRisultati, p, registrato = aggancio](ContestoPasso& c) {
            eseguiti << QString::number(p.Numero);
            const QString prima = c.Radice.GetXml();
            const bool ok = registrato(c);
            if (c.Radice.GetXml() == prima)
                senzaRisultati << QString::fromUtf8(p.Nome);
            return ok;
        };
    }
    ASSERT_FALSE(agganci.SoloPassiPresenti);

    Esecuzione e;
    eseguiF9(e, progetto({QStringLiteral("calcolato")}), agganci);
    ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));

    QStringList dichiarati;
    for (const PassoAgganciato& p : PassiAgganciati())
        dichiarati << QString::number(p.Numero);
    EXPECT_EQ(dichiarati, QStringList({"6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(eseguiti, dichiarati);
    EXPECT_EQ(senzaRisultati, QStringList());
    EXPECT_TRUE(TrovaNodo(e.risultati, QStringLiteral("EP"), QStringLiteral("Edificio")));
}

// Whoever sums or prints an energy series (the indices, the documents, the
// screens) converts it from the unit the results declare for it: every energy
// series (a tag that opens with Q) that the whole calculation writes, with each
// generator method, a heat pump and collectors for heating and hot water,
// has its unit declared.
TEST(ImpiantoProgetto, OgniSerieDiEnergiaHaLaSuaUnita)
{
    for (const QStringList& varianti : {QStringList{QStringLiteral("calcolato")},
                                        QStringList{QStringLiteral("pompa_di_calore"), QStringLiteral("calcolato")},
                                        QStringList{QStringLiteral("analitico"), QStringLiteral("calcolato")},
                                        QStringList{QStringLiteral("direttiva"), QStringLiteral("manuale")}}) {
        SCOPED_TRACE(varianti.join(u' ').toStdString());
        Esecuzione e;
        eseguiF9(e, progetto(varianti));
        ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));

        QStringList senzaUnita;
        int serie = 0;
        std::function<void(const XmlNode&)> visita = [&](const XmlNode& n) {
            for (XmlNode c = n.FirstChild(); c; c = c.NextSibling()) {
                if (c.NumAttributes() == 12 && c.GetTag().startsWith(u'Q')) {
                    ++serie;
                    if (!mUnitaRisultati::UnitaSerie(c))
                        senzaUnita << mUnitaRisultati::PercorsoSerie(c);
                }
                visita(c);
            }
        };
        visita(e.risultati.GetRoot());
        senzaUnita.removeDuplicates();
        EXPECT_GT(serie, 40);
        EXPECT_EQ(senzaUnita, QStringList());
    }
}

// Under the Piemonte procedure F9 runs the steps a second time on the climate
// of the theoretical Turin location, which the verification data give without
// a latitude of their own. The collectors of that run are worked out at
// Turin's latitude, on Turin's sun and temperatures and that run's demands,
// and the results carry the Turin block the certificate prints.
TEST(ImpiantoProgetto, PiemonteConCollettoriCalcolaAncheTorino)
{
    const XmlNode p = progetto({QStringLiteral("calcolato")});
    TrovaNodo(p, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"))
        .UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("4"));
    // A project away from Turin's latitude: a Turin run at the project's own would show.
    TrovaNodo(p, QStringLiteral("Dati_Climatici"), QStringLiteral("Latitudine_Progetto")).SetContent(QStringLiteral("42"));
    Esecuzione e;
    eseguiF9(e, p, agganciCompleti(), false);
    ASSERT_TRUE(e.ok) << aiuti::s(e.messaggi.Testi().join(u'\n'));
    EXPECT_EQ(e.messaggi.Testi(TipoMessaggio::Errore), QList<QString>());
    EXPECT_FALSE(e.messaggi.Contiene(QStringLiteral("non è stato completato"), TipoMessaggio::Avviso));
    const XmlNode torino = sezione(e, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Localizzazione_Teorica_Torino"));
    ASSERT_TRUE(torino);
    for (const char* tag : {"EPh_Progetto", "QpW", "EPacs", "EPgl_TO"})
        EXPECT_FALSE(torino.GetChildContent(QString::fromLatin1(tag)).isEmpty()) << tag;

    // The Turin climate as the verification data hold it.
    const XmlNode clima = aiuti::caricaFixture(QStringLiteral("verifiche.xml")).SearchForTag(XmlNode(), QStringLiteral("Dati_Climatici_Torino"));
    ASSERT_TRUE(clima);
    const XmlNode risultatiTorino = e.stato.DocRisultatiTorino;
    const XmlNode fabbisogno = risultatiTorino.GetChildWithTag(QStringLiteral("Fabbisogno_Termico"));
    const XmlNode s = TrovaNodo(risultatiTorino, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
    ASSERT_TRUE(s);
    // 6 m2 facing south at 45 degrees, ground reflectance 0.2, the project's obstruction.
    const XmlNode ostruzioni = TrovaNodo(p, QStringLiteral("Solare_Termico"), QStringLiteral("Y"), QStringLiteral("Ostruzioni"));
    Mensile64 irradianza{};
    double sommaIrradianza = 0.0;
    for (int m = 1; m <= 12; ++m) {
        const auto h = mSolareTermico::CalcolaIrradiazioneCollettore(m, numero(clima, QStringLiteral("Hdh"), m),
                                                                     numero(clima, QStringLiteral("Hbh"), m), 0.0, 45.4, 0.2, 45.0, ostruzioni);
        ASSERT_TRUE(h.has_value());
        irradianza[m] = static_cast<double>(*h) * 1e6 / 86400.0; // W/m2
        sommaIrradianza += mGlobalFunctions::GiorniMese(m) * irradianza[m];
    }
    // The heating days of Turin's season, 15 October to 15 April.
    const int giorniStagione[13] = {0, 31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const double qh = numero(fabbisogno.GetChildWithTag(QStringLiteral("Riscaldamento")), QStringLiteral("Qgnout"), m);
        const double qw = numero(fabbisogno.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Qgnout"), m);
        const double ph = qh + qw == 0.0 ? 1.0 : qh / (qh + qw);
        const double pw = qh + qw == 0.0 ? 1.0 : qw / (qh + qw);
        // The 50 W pump runs 2000 hours a year, shared out by each month's sun on the collectors (Wh).
        EXPECT_NEAR(numero(s, QStringLiteral("QsolAuxW"), m),
                    50.0 * 2000.0 * pw * mGlobalFunctions::GiorniMese(m) * irradianza[m] / sommaIrradianza, 0.51);
        EXPECT_NEAR(numero(s, QStringLiteral("QsolAuxH"), m), 50.0 * 2000.0 * ph * giorniStagione[m] * irradianza[m] / sommaIrradianza,
                    0.51);
    }

    // July's hot water by the monthly correlation with storage, from the
    // collector data, Turin's July and the hot water demand of that run.
    const int luglio = 7;
    const double qw = numero(fabbisogno.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Qgnout"), luglio) / 1000.0;
    const double qh = numero(fabbisogno.GetChildWithTag(QStringLiteral("Riscaldamento")), QStringLiteral("Qgnout"), luglio) / 1000.0;
    ASSERT_GT(qw, 0.0);
    const double pw = qw / (qh + qw);
    const double thetaE = static_cast<float>(numero(clima, QStringLiteral("Tmae"), luglio));
    const double deltaT = 11.6 + 1.18 * 40.0 + 3.86 * 15.0 - 2.32 * thetaE - thetaE;
    const double area = 6.0 * pw;
    const double uLoop = 3.5 + 40.0 * 0.015 + (5.0 + 0.5 * area) / area;
    const double etaLoop = 0.8; // prospetto C.2, glazed flat collectors: eta0 0.78
    const double eta0 = 0.78;
    const double fst = std::clamp(std::pow(75.0 * area / (300.0 * pw - 0.7 * 100.0), 0.25), 0.25, 2.0); // back-up at night on 100 l
    const double ore = 24.0 * 31;
    const double x = std::clamp(area * uLoop * etaLoop * deltaT * fst * ore / (1000.0 * qw), 0.0, 18.0);
    const double y = std::clamp(0.94 * area * eta0 * etaLoop * irradianza[luglio] * ore / (1000.0 * qw), 0.0, 3.0);
    const double f = 1.029 * y - 0.065 * x - 0.245 * y * y + 0.0018 * x * x + 0.0215 * y * y * y;
    const double atteso = std::clamp(f * qw, 0.0, qw) * 1000.0;
    EXPECT_GT(atteso, 0.0);
    EXPECT_NEAR(numero(s, QStringLiteral("QsolOutW"), luglio), atteso, 0.51);
}
