// Law checks of the project's components: transmittance limits by position
// and climatic zone, the glazing limit, the summer requirements.

#include "test_allineamento_aiuti.h"

#include "components/verifiche_legge.h"

using namespace aiuti_allineamento;
using namespace mAllineamentoStrutture;

namespace {

class VerificheLegge : public Allineamento
{
public:
    XmlNode Output(const QString& codice) const { return Nodo(Dati(codice), "Output"); }
    XmlNode Verifiche(const QString& codice) const { return Nodo(Dati(codice), "Verifiche"); }
    // An opaque component turned into one whose results were typed by hand.
    void Manuale(const QString& codice, const char* u, const char* massa, const char* periodica)
    {
        Nodo(Dati(codice), "Origine_Dei_Dati").UpdateChildContent("Codice", "2");
        Output(codice).UpdateChildContent("Trasmittanza_Termica", QString::fromLatin1(u));
        Output(codice).UpdateChildContent("Massa_Superficiale", QString::fromLatin1(massa));
        Nodo(Output(codice), "Periodic_Thermal_Transmittance").UpdateChildContent("Value", QString::fromLatin1(periodica));
    }
};

} // namespace

TEST_F(VerificheLegge, TrasmittanzaDelleParetiEDelleCoperture)
{
    EseguiBene();
    // Wall 0.415 against 0.34, roof 0.364 against 0.30 (zone E).
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.340"));
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Negativa"));
    EXPECT_EQ(Testo(Output("PCOP"), "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.300"));
    EXPECT_EQ(Testo(Output("PCOP"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Negativa"));
    // A thicker insulation passes: the verdict follows the recalculated U.
    Strato("PPAR", 3).UpdateChildContent("Spessore", "0.10");
    EseguiBene();
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Positiva"));
    // A public building: 10 % less for the entries that say so.
    ambiente.Verifiche.Limiti.EdificioPubblico = true;
    EseguiBene();
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.306"));
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Positiva"));
}

TEST_F(VerificheLegge, ComponenteManualeConfrontaLaSuaUATreDecimali)
{
    // 0.3404 reads 0.340, equal to the limit: passes; 0.3456 reads 0.346: fails.
    for (const auto& [u, verdetto] : {std::pair{"0.3404", "Positiva"}, std::pair{"0.3456", "Negativa"}}) {
        SetUp();
        Manuale("PPAR", u, "250", "0.05");
        EseguiBene();
        EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Verifica"), QString::fromLatin1(verdetto)) << u;
        // Nothing of a typed component is recalculated.
        EXPECT_EQ(Testo(Output("PPAR"), "Trasmittanza_Termica"), QString::fromLatin1(u));
        // Its own mass and periodic transmittance, not the previous component's.
        EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Massa/Verifica"), QStringLiteral("Positiva"));
        EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza_Periodica/Verifica"), QStringLiteral("Positiva"));
    }
}

TEST_F(VerificheLegge, RequisitiEstivi)
{
    EseguiBene();
    const XmlNode out = Output("PPAR");
    // 312.5 W/m2 above the threshold of 290: required.
    EXPECT_EQ(Testo(out, "Verifica_Irradianza/Irradianza"), QStringLiteral("312.5"));
    EXPECT_EQ(Testo(out, "Verifica_Irradianza/Verifica_Richiesta"), QStringLiteral("Si"));
    // Mass without the plaster: 0.25 x 800 + 0.06 x 30 = 201.8, below 230.
    EXPECT_EQ(Testo(out, "Massa_Superficiale"), QStringLiteral("201.800"));
    EXPECT_EQ(Testo(out, "Verifica_Massa/Limite_Di_Legge"), QStringLiteral("230"));
    EXPECT_EQ(Testo(out, "Verifica_Massa/Verifica"), QStringLiteral("Negativa"));
    EXPECT_EQ(Testo(out, "Verifica_Trasmittanza_Periodica/Limite_Di_Legge"), QStringLiteral("0.12"));
    const float periodica = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(Testo(out, "Periodic_Thermal_Transmittance/Value"))));
    EXPECT_EQ(Testo(out, "Verifica_Trasmittanza_Periodica/Verifica"),
              periodica <= 0.12f ? QStringLiteral("Positiva") : QStringLiteral("Negativa"));

    // Zone F waives both requirements.
    Nodo(progetto, "Dati_Climatici/Valori/Zona_Climatica").SetContent("F");
    EseguiBene();
    EXPECT_EQ(Testo(out, "Verifica_Irradianza/Verifica_Richiesta"), QStringLiteral("No"));
    EXPECT_EQ(Testo(out, "Verifica_Massa/Verifica"), QStringLiteral("Non richiesta"));
    EXPECT_EQ(Testo(out, "Verifica_Trasmittanza_Periodica/Verifica"), QStringLiteral("Non richiesta"));
    EXPECT_EQ(Testo(out, "Verifica_Massa/Limite_Di_Legge"), QStringLiteral("230"));
}

TEST_F(VerificheLegge, FunzioniEstive)
{
    TabelleVerifiche t;
    t.Limiti.Verifiche = Carica("verifiche.xml");
    t.ValoriClimatici = XmlNode::NuovoDocumento("dataroot");
    t.ValoriClimatici.NewChild("Massima_insolazione").AddAttribute("Valore", "290");
    t.CodiceProcedura = "1";
    t.IrradianzaLimite = 290.0f;
    RegistroMessaggi m;
    t.Messaggi = &m;
    const QString vert = QStringLiteral("Strutture opache verticali");
    struct Esito
    {
        float irradianza = -1, limite = -1;
        QString richiesta, verdetto;
    };
    auto massa = [&](float valore, const QString& zona, const QString& giacitura) {
        Esito e;
        EXPECT_TRUE(VerificaMassaSuperficiale(t, e.irradianza, e.richiesta, giacitura, e.limite, e.verdetto, valore, zona));
        return e;
    };
    auto periodica = [&](float valore, const QString& zona) {
        Esito e;
        EXPECT_TRUE(VerificaTrasmittanzaPeriodica(t, e.irradianza, e.richiesta, vert, e.limite, valore, e.verdetto, zona));
        return e;
    };
    // Irradiance equal to the threshold: not required.
    EXPECT_EQ(massa(250, "E", vert).richiesta, QStringLiteral("No"));
    EXPECT_EQ(massa(250, "E", vert).verdetto, QStringLiteral("Non richiesta"));
    t.ValoriClimatici.GetChildWithTag("Massima_insolazione").UpdateAttribute("Valore", "291");
    // Mass equal to the limit fails, one unit above passes; periodic equal passes.
    EXPECT_EQ(massa(230, "E", vert).verdetto, QStringLiteral("Negativa"));
    EXPECT_EQ(massa(231, "E", vert).verdetto, QStringLiteral("Positiva"));
    EXPECT_FLOAT_EQ(massa(231, "E", vert).limite, 230.0f);
    EXPECT_EQ(periodica(0.12f, "E").verdetto, QStringLiteral("Positiva"));
    EXPECT_EQ(periodica(0.121f, "E").verdetto, QStringLiteral("Negativa"));
    EXPECT_FLOAT_EQ(periodica(0.1f, "E").irradianza, 291.0f);
    // A position without a limit: not required, limit untouched.
    const Esito senza = massa(100, "E", "Coperture");
    EXPECT_EQ(senza.richiesta, QStringLiteral("No"));
    EXPECT_EQ(senza.verdetto, QStringLiteral("Non richiesta"));
    EXPECT_FLOAT_EQ(senza.limite, -1.0f);
    // Zone F: not required, the limit is still given.
    const Esito f = massa(100, "F", vert);
    EXPECT_EQ(f.richiesta, QStringLiteral("No"));
    EXPECT_EQ(f.verdetto, QStringLiteral("Non richiesta"));
    EXPECT_FLOAT_EQ(f.limite, 230.0f);
    // A procedure without summer limits requires no summer check, whatever
    // the site's irradiance against its threshold of 0.
    t.CodiceProcedura = "7";
    t.IrradianzaLimite = 0.0f;
    EXPECT_EQ(massa(100, "E", vert).richiesta, QStringLiteral("No"));
    EXPECT_EQ(massa(100, "E", vert).verdetto, QStringLiteral("Non richiesta"));
    EXPECT_EQ(m.Numero(), 0);
    // No irradiance in the climate data: message 11, nothing set.
    t.ValoriClimatici.RemoveAllChildren();
    Esito e;
    EXPECT_FALSE(VerificaTrasmittanzaPeriodica(t, e.irradianza, e.richiesta, vert, e.limite, 0.1f, e.verdetto, "E"));
    EXPECT_EQ(e.verdetto, QString());
    EXPECT_EQ(m.Testi(TipoMessaggio::Errore), QStringList{"Attenzione! Mancano i dati climatici!"});

    EXPECT_TRUE(VerificaLimite(2.0f, 2.0f));
    EXPECT_FALSE(VerificaLimite(1.999f, 2.0f));
}

TEST_F(VerificheLegge, SenzaIrradianzaLaVerificaEstivaNonFermaIlCalcolo)
{
    Nodo(progetto, "Dati_Climatici/Valori").RemoveChild("Massima_insolazione");
    const QString prima = Testo(Output("PPAR"), "Verifica_Massa/Verifica");
    EseguiBene();
    EXPECT_TRUE(Errori().contains("Attenzione! Mancano i dati climatici!"));
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Massa/Verifica"), prima);
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Negativa"));
}

TEST_F(VerificheLegge, SenzaZonaClimaticaLaVerificaDiTrasmittanzaSiFerma)
{
    Nodo(progetto, "Dati_Climatici/Valori").RemoveChild("Zona_Climatica");
    EXPECT_FALSE(Esegui());
    EXPECT_EQ(Errori(), QStringList{"Attenzione! Mancano i dati climatici!"});
    EXPECT_EQ(ricariche, 0);
    // A component asking only the periodic check needs no zone letter.
    SetUp();
    Nodo(progetto, "Dati_Climatici/Valori").RemoveChild("Zona_Climatica");
    for (const char* codice : {"PPAR", "PCOP", "F01", "PAV1", "PAV2", "PAV4"}) {
        Verifiche(codice).UpdateChildContent("Trasmittanza_Termica", "False");
        Verifiche(codice).UpdateChildContent("Massa", "False");
    }
    EseguiBene();
    EXPECT_FALSE(Testo(Output("PPAR"), "Verifica_Trasmittanza_Periodica/Verifica").isEmpty());
}

TEST_F(VerificheLegge, GiacituraSenzaLimiteFermaIlCalcolo)
{
    Verifiche("PCOP").UpdateChildContent("Giacitura", "Tetti a falde");
    EXPECT_FALSE(Esegui());
    EXPECT_EQ(Errori(), QStringList{"Verificare la giacitura per le verifiche di legge per il componente PCOP!"});
    // An empty position is no failure: with no limit for it the verdict is negative, and the user is told why.
    SetUp();
    Verifiche("PCOP").UpdateChildContent("Giacitura", "");
    EseguiBene();
    EXPECT_EQ(Testo(Output("PCOP"), "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.000"));
    EXPECT_EQ(Testo(Output("PCOP"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Negativa"));
    EXPECT_TRUE(messaggi.Contiene("Limite di trasmittanza non disponibile per il componente PCOP (Opaco)", TipoMessaggio::Avviso));
}

TEST_F(VerificheLegge, LimiteMancantePerLaZonaClimatica)
{
    Nodo(progetto, "Dati_Climatici/Valori/Zona_Climatica").SetContent("A");
    EseguiBene();
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.000"));
    EXPECT_EQ(Testo(Output("PPAR"), "Verifica_Trasmittanza/Verifica"), QStringLiteral("Negativa"));
    EXPECT_TRUE(messaggi.Contiene("Limite di trasmittanza non disponibile per il componente PPAR", TipoMessaggio::Avviso));
}

TEST_F(VerificheLegge, FinestreEPavimenti)
{
    EseguiBene();
    const XmlNode out = Output("F01");
    const float totale = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(Testo(out, "Trasmittanza_Totale"))));
    EXPECT_EQ(Testo(out, "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("2.200"));
    EXPECT_EQ(Testo(out, "Verifica_Trasmittanza/Verifica"), totale <= 2.2f ? QStringLiteral("Positiva") : QStringLiteral("Negativa"));
    // The glazing of two plain panes is above 1.7.
    EXPECT_EQ(Testo(out, "Verifica_Vetri/Limite_Di_Legge"), QStringLiteral("1.700"));
    EXPECT_EQ(Testo(out, "Verifica_Vetri/Verifica"), QStringLiteral("Negativa"));
    // Floors against 0.33.
    for (const char* codice : {"PAV1", "PAV2", "PAV4"}) {
        const float u = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(Testo(Output(codice), "Trasmittanza_Termica"))));
        EXPECT_EQ(Testo(Output(codice), "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.330")) << codice;
        EXPECT_EQ(Testo(Output(codice), "Verifica_Trasmittanza/Verifica"),
                  u <= 0.33f ? QStringLiteral("Positiva") : QStringLiteral("Negativa"))
            << codice;
    }
}

// A transmittance not worked out (the glass without its Ug, the window
// without its Uw) gives no verdict: neither passed nor failed, its limit
// still shown.
TEST_F(VerificheLegge, SenzaTrasmittanzaNessunVerdetto)
{
    EseguiBene();
    const XmlNode struttura = Componente(QStringLiteral("F01"));
    const XmlNode out = Output(QStringLiteral("F01"));
    struct Caso
    {
        const char* nome;
        const char* verifica;
        const char* ug;
        float uw;
    };
    const Caso casi[] = {
        {"vetro senza Ug", "Verifica_Vetri/Verifica", "", 1.5f},
        {"vetro con Ug 0", "Verifica_Vetri/Verifica", "0", 1.5f},
        {"serramento senza Uw", "Verifica_Trasmittanza/Verifica", "1.1", 0.0f},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Nodo(out, "Serramento").UpdateChildContent(QStringLiteral("Kg"), QString::fromLatin1(k.ug));
        ASSERT_TRUE(VerificheLeggeSerramento(ambiente.Verifiche, struttura, QStringLiteral("F01"),
                                             QStringLiteral("Trasparente"), k.uw, 1));
        EXPECT_EQ(Testo(out, k.verifica), QString());
        EXPECT_FALSE(Testo(out, "Verifica_Vetri/Limite_Di_Legge").isEmpty());
    }
}
