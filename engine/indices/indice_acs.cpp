// The domestic hot water block: EPacs, the seasonal efficiency of DHW, and
// either the Emilia-Romagna limit check (procedure 3) or the DHW class
// (procedures 1 and 4).

#include "app/emilia_romagna.h"
#include "engine/indices/indici_prestazione.h"

#include "engine/indices/aiuti_indici.h"

#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "engine/climate/interpolazione_lineare.h"

#include <array>

namespace mCalcolo {

using namespace indici;

namespace {

// Emilia-Romagna reference values of the activities 1 .. 18 (per unit and
// day, per m3 once divided by the volume): historic centre, elsewhere.
struct ValoreAttivita
{
    float CentroStorico;
    float Altrove;
};
constexpr std::array<ValoreAttivita, 19> kAttivita{{
    {0.0f, 0.0f},   // 0 "Non è previsto alcun limite di riferimento"
    {1.16f, 0.73f}, // 1 hotel without laundry, 1 star
    {1.45f, 0.91f}, // 2 stars
    {1.74f, 1.09f}, // 3 stars
    {2.03f, 1.27f}, // 4 stars
    {1.45f, 0.91f}, // 5 hotel with laundry, 1 star
    {1.74f, 1.09f}, // 2 stars
    {2.03f, 1.27f}, // 3 stars
    {2.32f, 1.45f}, // 4 stars
    {0.81f, 0.51f}, // 9 other accommodation
    {2.61f, 1.63f}, // 10 hospitals with stay and laundry
    {0.29f, 0.18f}, // 11 day hospital
    {0.0f, 0.0f},   // 12 schools
    {0.44f, 0.27f}, // 13 nursery schools
    {2.91f, 1.82f}, // 14 sports
    {5.18f, 3.63f}, // 15 offices (x 365 / 1000)
    {0.0f, 0.0f},   // 16 shops
    {0.29f, 0.18f}, // 17 restaurants
    {0.12f, 0.07f}, // 18 catering and self service
}};

// DHW class thresholds [kWh/m2 year], classes A to F; above the last, G.
constexpr std::array<float, 6> kSoglieACS{9.0f, 12.0f, 18.0f, 21.0f, 24.0f, 30.0f};

} // namespace

void CalcolaIndiceACS(VariabiliIndici& v, const XmlNode& progetto, const XmlNode& radice, const XmlNode& edificio)
{
    const XmlNode edificioProgetto = progetto.GetChildWithTag(QStringLiteral("Edificio"));
    const XmlNode primaria = radice.GetChildWithTag(QStringLiteral("Fabbisogno_Energia_Primaria"));

    const float qpw = static_cast<float>(
        Arr4(SommaSerieSingle(TrovaNodo(radice, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Edificio"),
                                        QStringLiteral("QpW")))
             / 1000.0));
    const double qpacs = Arr4((SommaSerie(primaria.GetChildWithTag(QStringLiteral("QWc")))
                               + SommaSerie(primaria.GetChildWithTag(QStringLiteral("QpWaux"))))
                              / 1000.0);
    const float etagacs = qpacs > 0.0 ? static_cast<float>(Arr4(qpw / qpacs)) : 0.0f;
    const float su = static_cast<float>(
        Codice(LeggiContenuto(edificioProgetto, QStringLiteral("Superficie_Utile"), QStringLiteral("Origine_Dei_Dati"),
                              QStringLiteral("Codice")))
                == 1
            ? NumeroPercorso(edificioProgetto, QStringLiteral("Superficie_Utile"), QStringLiteral("Valore"))
            : NumeroPercorso(radice, QStringLiteral("Dati_Dimensionali"), QStringLiteral("Impianto"), QStringLiteral("Suh")));
    const float volume = static_cast<float>(NumeroPercorso(edificio, QStringLiteral("Volume_Lordo")));
    const std::int32_t codice = v.CodiceLimitiCalcolo;
    float epacs = 0.0f;
    if (codice == 2 && volume > 0.0f)
        epacs = static_cast<float>(Arr4(qpacs / volume));
    else if (codice != 2 && su > 0.0f)
        epacs = static_cast<float>(Arr4(qpacs / su));

    const XmlNode acs = edificio.NewChild(QStringLiteral("Acqua_Calda_Sanitaria"));
    acs.NewChild(QStringLiteral("QpW"), TestoS(qpw));
    acs.NewChild(QStringLiteral("QPacs"), TestoD(qpacs));
    acs.NewChild(QStringLiteral("Etagacs"), TestoS(etagacs));
    acs.NewChild(QStringLiteral("Su"), TestoS(su));
    acs.NewChild(QStringLiteral("Volume_Lordo"), TestoS(volume));
    acs.NewChild(QStringLiteral("EPacs"), TestoS(epacs));

    if (v.IdProceduraCalcolo == 3) {
        VerificaACSEmiliaRomagna(v, progetto, acs, epacs, su, volume);
        return;
    }
    float altezza = codice == 2
        ? static_cast<float>(NumeroPercorso(edificioProgetto, QStringLiteral("Altezza_Media_Locale")))
        : 1.0f;
    ScriviClasseACS(acs, epacs, altezza, codice, v.IdProceduraCalcolo);
}

void VerificaACSEmiliaRomagna(VariabiliIndici& v, const XmlNode& progetto, const XmlNode& nodo, float epacs, float su,
                              float volume)
{
    const XmlNode er = TrovaNodo(progetto, QStringLiteral("Edificio"), QStringLiteral("Emilia_Romagna"));
    const bool centroStorico = er.GetChildContent(QStringLiteral("Edificio_Centro_Storico")) == u"True";
    const float unita = static_cast<float>(NumeroPercorso(er, QStringLiteral("Unita_Misura")));
    const std::int16_t attivita = mGlobal::ArrotondaIntero16(NumeroPercorso(er, QStringLiteral("Tipo_Attivita"), QStringLiteral("Codice")));
    VerificaACS(v, nodo, v.CodiceLimitiCalcolo, epacs, su, volume, centroStorico, attivita, unita);
}

void VerificaACS(VariabiliIndici& v, const XmlNode& nodo, std::int32_t codice, float epacs, float su, float volume,
                 bool centroStorico, std::int16_t attivita, float unita)
{
    const std::optional<float> limite = LimiteEPacsEmiliaRomagna(codice, centroStorico, su, volume, attivita, unita);
    if (!limite) {
        v.Segnala(QStringLiteral("Limite di EPacs non disponibile: il codice di attività %1 non è tra quelli previsti (0-18). "
                                 "La verifica dell'acqua calda sanitaria non è stata eseguita.")
                      .arg(attivita));
        nodo.NewChild(QStringLiteral("EPacslim"));
        nodo.NewChild(QStringLiteral("Verifica_ACS"));
        return;
    }
    nodo.NewChild(QStringLiteral("EPacslim"), TestoS(*limite));
    // No reference limit: nothing to fail.
    nodo.NewChild(QStringLiteral("Verifica_ACS"), *limite == 0.0f ? QStringLiteral("Positiva") : Verdetto(epacs, *limite));
}

std::optional<float> LimiteEPacsEmiliaRomagna(std::int32_t codice, bool centroStorico, float su, float volume,
                                              std::int16_t attivita, float unita)
{
    if (codice == 2) {
        if (attivita >= mEmiliaRomagna::NumeroDestinazioniUsoEPacs)
            return std::nullopt;
        if (unita <= 0.0f || volume <= 0.0f || attivita < 1)
            return 0.0f;
        const ValoreAttivita& a = kAttivita[static_cast<std::size_t>(attivita)];
        double valore = centroStorico ? a.CentroStorico : a.Altrove;
        if (attivita == 15)
            valore = static_cast<float>(valore * 365.0 / 1000.0);
        return static_cast<float>(Arr4(static_cast<double>(unita) * valore / volume));
    }
    float s = su;
    if (s < 50.0f)
        s = 50.0f;
    if (s > 200.0f)
        s = 200.0f;
    cInterpolazioneLineare retta;
    retta.AddItem(50.0, centroStorico ? 19.1 : 11.95);
    retta.AddItem(200.0, centroStorico ? 13.8 : 8.65);
    return static_cast<float>(Arr4(retta.ResValue(s)));
}

void ScriviClasseACS(const XmlNode& nodo, float epacs, float& altezza, std::int32_t codice, std::int32_t procedura)
{
    if (procedura != 1 && procedura != 4)
        return;
    std::array<float, 6> soglie = kSoglieACS;
    if (codice == 2) {
        if (altezza == 0.0f)
            altezza = 1.0f;
        for (float& t : soglie)
            t = static_cast<float>(Arr4(static_cast<double>(t) / altezza));
    }
    static const char16_t* classi[7] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G"};
    int classe = 6;
    for (int i = 0; i < 6; ++i)
        if (epacs < soglie[static_cast<std::size_t>(i)]) {
            classe = i;
            break;
        }
    const XmlNode scala = nodo.NewChild(QStringLiteral("Scala"));
    for (int i = 0; i < 6; ++i)
        scala.AddAttribute(QString::fromUtf16(classi[i]), TestoS(soglie[static_cast<std::size_t>(i)]));
    nodo.NewChild(QStringLiteral("Classe_Energetica"), QString::fromUtf16(classi[classe]));
}

} // namespace mCalcolo
