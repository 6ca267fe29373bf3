#include "engine/generation/metodi_generatore.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/numeri.h"

namespace mCalcolo {

const QString MessaggioFattoreCarico =
    QStringLiteral("Attenzione! Il generatore non è dimensionato correttamente (verificare il fattore di carico).");

namespace {

// Prospetto 23 by generator type 1 .. 11: base efficiency (%), base of a
// generator older than 1996 (-1: none), then the corrections outdoors,
// chimney above 10 m, high mean temperature, single stage, no combustion-air
// shut-off.
struct TipoGeneratore
{
    int base, baseAntecedente, esterno, camino, temperaturaMedia, monostadio, chiusuraAria;
};
constexpr TipoGeneratore prospetto23[11] = {
    {88, 84, -9, -2, -2, 0, 0},  // 1 atmospheric type B, 1 star
    {90, 84, -9, -2, -2, 0, 0},  // 2 atmospheric type B, 2 stars
    {93, -1, -4, 0, -1, 0, 0},   // 3 sealed type C, 3 stars
    {88, 86, -1, 0, -1, -1, -2}, // 4 forced draught, modulating, 1 star
    {90, 86, -1, 0, -1, -1, -2}, // 5 forced draught, modulating, 2 stars
    {0, -1, -1, 0, 0, 0, 0},     // 6 condensing gas, 4 stars (base from the flue-water difference)
    {90, -1, -3, 0, 0, 0, 0},    // 7 warm air, on-off
    {90, -1, -3, 0, 0, 0, 0},    // 8 warm air, sealed, on-off
    {93, -1, -2, 0, 0, 0, 0},    // 9 warm air, two-stage or modulating
    {93, -1, -2, 0, 0, 0, 0},    // 10 warm air, sealed, two-stage or modulating
    {100, -1, -1, 0, 0, 0, 0},   // 11 warm air, condensing, modulating
};

// Flue-water temperature difference 1 .. 3: base and single-stage correction.
constexpr int prospettoDT[3][2] = {{104, -3}, {101, -3}, {99, -2}};

// Power ratio 1 .. 3 by type group (1-2, 3, 4-5, 6-11).
constexpr int prospettoRapporto[3][4] = {{0, 0, 0, 0}, {-2, -2, -1, 0}, {-6, -5, -2, 0}};

// Return temperature 1 .. 4 by flue-water difference 1 .. 3.
constexpr int prospettoRitorno[4][3] = {{0, 0, 0}, {-4, -2, -1}, {-6, -3, -2}, {-7, -4, -3}};

int gruppoRapporto(int tipo)
{
    if (tipo == 1 || tipo == 2)
        return 0;
    if (tipo == 3)
        return 1;
    if (tipo == 4 || tipo == 5)
        return 2;
    return 3;
}

} // namespace

float PotereCalorificoCombustibile(std::int16_t codiceCombustibile)
{
    switch (codiceCombustibile) {
    case 1: return 9940.0f;  // natural gas, per Nm3
    case 2: return 28988.0f; // LPG, per Nm3
    case 3: return 11870.0f; // gas oil, per kg
    default: return 0.0f;
    }
}

void ScriviCombustibile(const XmlNode& uscita, const XmlNode& combustibile, const XmlNode& vettore)
{
    const XmlNode tipo = uscita.NewChild(QStringLiteral("Tipo_Combustibile"));
    tipo.NewChild(QStringLiteral("Codice"), combustibile.GetChildContent(QStringLiteral("Codice")));
    tipo.NewChild(QStringLiteral("Descrizione"), combustibile.GetChildContent(QStringLiteral("Descrizione")));
    for (const char16_t* tag : {u"Fattore_Conversione_Energia_Primaria", u"Fattore_Emissione_CO2_Eq", u"Potere_Calorifico_Inferiore"})
        uscita.NewChild(QString::fromUtf16(tag), vettore.GetChildContent(QString::fromUtf16(tag)));
}

std::int16_t SommaRendimentoPrecalcolato(const XmlNode& p)
{
    const int tipo = CodicePercorso(p, QStringLiteral("Classificazione_Generatore"), QStringLiteral("Codice"));
    const XmlNode f = p.GetChildWithTag(QStringLiteral("Fattori_Di_Correzione"));
    auto flag = [&](const char16_t* tag) { return CodicePercorso(f, QString::fromUtf16(tag)) == 1; };
    const int rapporto = CodicePercorso(f, QStringLiteral("Rapporto_Potenze"), QStringLiteral("Codice"));
    const int dt = CodicePercorso(f, QStringLiteral("DT_Fumi_Acqua"), QStringLiteral("Codice"));
    const int ritorno = CodicePercorso(f, QStringLiteral("Temperatura_Ritorno_In_Caldaia"), QStringLiteral("Codice"));

    TipoGeneratore t{0, -1, 0, 0, 0, 0, 0};
    if (tipo >= 1 && tipo <= 11)
        t = prospetto23[tipo - 1];
    int base = t.base;
    int monostadio = t.monostadio;
    if (flag(u"Gen_Antecedente_Al_1996") && t.baseAntecedente >= 0)
        base = t.baseAntecedente;
    const bool conDT = dt >= 1 && dt <= 3;
    if (conDT) {
        base = prospettoDT[dt - 1][0];
        monostadio = prospettoDT[dt - 1][1];
    }
    const bool accumuloEsterno = flag(u"Gen_Condensazione_accumulo_Esterno");
    const int esterno = accumuloEsterno ? -3 : t.esterno;

    int somma = base;
    if (tipo >= 1 && tipo <= 11 && rapporto >= 1 && rapporto <= 3)
        somma += prospettoRapporto[rapporto - 1][gruppoRapporto(tipo)];
    if (flag(u"Gen_Installato_Esterno") || accumuloEsterno)
        somma += esterno;
    if (flag(u"Camino_Maggiore_10m"))
        somma += t.camino;
    if (flag(u"Temperatura_Media_caldaia"))
        somma += t.temperaturaMedia;
    if (flag(u"Generatore_Monostadio"))
        somma += monostadio;
    if (flag(u"Assenza_Chiusura_Aria_Comburente"))
        somma += t.chiusuraAria;
    if (conDT && ritorno >= 1 && ritorno <= 4)
        somma += prospettoRitorno[ritorno - 1][dt - 1];
    return static_cast<std::int16_t>(somma);
}

bool CalcolaRendimentiPrecalcolati(AmbienteGeneratore& ambiente, const XmlNode& generatore, const XmlNode& uscita,
                                   const Mensile64& q, const Mensile64& ore)
{
    const XmlNode p = generatore.SearchForTag(XmlNode(), QStringLiteral("Calcolo_Rendimenti_Precalcolati"));
    if (!p) {
        ambiente.Errore = QStringLiteral("mancano i dati del generatore (rendimenti precalcolati)");
        return false;
    }
    const XmlNode generali = p.GetChildWithTag(QStringLiteral("Dati_Generali"));
    const double pnKw = NumeroPercorso(generali, QStringLiteral("Potenza_Termica_Utile"));
    const double pn = pnKw * 1000.0;
    double paux = NumeroPercorso(generali, QStringLiteral("Potenza_Ausiliari_Potenza_Nominale"));
    if (CodicePercorso(generali, QStringLiteral("Presenza_Pompa_Primaria")) != 0)
        paux = 2.0 * pnKw + 100.0 + paux;
    const bool esterno = CodicePercorso(p, QStringLiteral("Fattori_Di_Correzione"), QStringLiteral("Gen_Installato_Esterno")) != 0;

    const std::int16_t somma = SommaRendimentoPrecalcolato(p);
    const double eta = somma / 100.0;
    if (!(eta > 0.0)) {
        ambiente.Errore = QStringLiteral("il rendimento del generatore (rendimenti precalcolati) è %1 %: manca il tipo di generatore").arg(somma);
        return false;
    }

    Mensile64 tagn{}, qgnaux{}, qgnlt{}, qbr{}, qgnin{}, etagn{};
    for (int m = 1; m <= 12; ++m) {
        tagn[m] = esterno ? static_cast<double>(ambiente.Stato.TemperatureEsterneMensili[m]) : 20.0;
        qgnlt[m] = (1.0 - eta) / eta * q[m];
        if (ore[m] > 0.0) {
            if (!(pn > 0.0)) {
                ambiente.Errore = QStringLiteral("manca la potenza termica utile del generatore (rendimenti precalcolati)");
                return false;
            }
            const double fc = q[m] / (pn * ore[m]);
            qgnaux[m] = fc * paux * ore[m];
        }
        qgnin[m] = qgnlt[m] + q[m] - qbr[m];
        etagn[m] = eta;
    }

    ScriviCombustibile(uscita, TrovaNodo(p, QStringLiteral("Vettore_Energetico"), QStringLiteral("Tipo_Combustibile")),
                       p.GetChildWithTag(QStringLiteral("Vettore_Energetico")));
    ScriviSerieIntera(uscita, QStringLiteral("Qgnout"), q);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnaux"), qgnaux);
    ScriviSerieArrotondata(uscita, QStringLiteral("Tagn"), tagn, 2);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnlt"), qgnlt);
    ScriviSerieIntera(uscita, QStringLiteral("Qbr"), qbr);
    ScriviSerieIntera(uscita, QStringLiteral("Qaf"), Mensile64{});
    ScriviSerieArrotondata(uscita, QStringLiteral("Etagn"), etagn, 4);
    ScriviSerieIntera(uscita, QStringLiteral("Qgnin"), qgnin);
    return true;
}

} // namespace mCalcolo
