#include "engine/climate/clima_calcolo.h"

#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "xml/percorsi_xml.h"

namespace mCalcolo {

namespace {

struct SerieClimatica
{
    const char16_t* tag;
    Mensile StatoCalcolo::*mensile;
    Mensile StatoCalcolo::*stagione;
};

constexpr SerieClimatica serieClimatiche[] = {
    {u"Hdh", &StatoCalcolo::IrradiazioneMensileHdh, &StatoCalcolo::IrradiazioneStagioneHdh},
    {u"Hbh", &StatoCalcolo::IrradiazioneMensileHbh, &StatoCalcolo::IrradiazioneStagioneHbh},
    {u"Hor", &StatoCalcolo::IrradiazioneMensileHor, &StatoCalcolo::IrradiazioneStagioneHor},
    {u"Hs", &StatoCalcolo::IrradiazioneMensileHs, &StatoCalcolo::IrradiazioneStagioneHs},
    {u"Hsose", &StatoCalcolo::IrradiazioneMensileHsose, &StatoCalcolo::IrradiazioneStagioneHsose},
    {u"Heo", &StatoCalcolo::IrradiazioneMensileHeo, &StatoCalcolo::IrradiazioneStagioneHeo},
    {u"Hnone", &StatoCalcolo::IrradiazioneMensileHnone, &StatoCalcolo::IrradiazioneStagioneHnone},
    {u"Hn", &StatoCalcolo::IrradiazioneMensileHn, &StatoCalcolo::IrradiazioneStagioneHn},
    {u"Tmae", &StatoCalcolo::TemperatureEsterneMensili, &StatoCalcolo::TemperatureEsterneStagione},
};

bool dataValida(int giorno, int mese)
{
    return mese >= 1 && mese <= 12 && giorno >= 1 && giorno <= mGlobalFunctions::GiorniMese(mese);
}

} // namespace

float MediaParzialeMese(const Mensile& valori, float span, float t1, float t2, int daMese, int aMese)
{
    if (!(span > 0.0f))
        return 0.0f;
    const float base = valori[std::size_t(daMese)];
    const float diff = valori[std::size_t(aMese)] - base;
    const float v1 = base + diff * t1 / span;
    const float v2 = base + diff * t2 / span;
    return (v1 + v2) / 2.0f;
}

bool CaricaDatiClimaticiMensili(StatoCalcolo& stato, const XmlNode& datiClimatici, std::int16_t meseSpegnimento,
                                std::int16_t meseAccensione, std::int16_t giornoSpegnimento,
                                std::int16_t giornoAccensione, QString& errore)
{
    if (meseAccensione <= 0 || meseSpegnimento <= 0) {
        errore = QStringLiteral("mancano le date del periodo di riscaldamento (Durata_DPR412) nei dati climatici");
        return false;
    }
    if (!dataValida(giornoAccensione, meseAccensione) || !dataValida(giornoSpegnimento, meseSpegnimento)) {
        errore = QStringLiteral("le date del periodo di riscaldamento (Durata_DPR412) non sono valide (%1 - %2)")
                     .arg(TestoData(giornoAccensione, meseAccensione), TestoData(giornoSpegnimento, meseSpegnimento));
        return false;
    }

    // Every series is read before any array changes: a failed load leaves nothing half-updated.
    std::array<Mensile, std::size(serieClimatiche)> letti{};
    for (std::size_t i = 0; i < std::size(serieClimatiche); ++i) {
        const QString tag = QString::fromUtf16(serieClimatiche[i].tag);
        const XmlNode serie = datiClimatici.GetChildWithTag(tag);
        if (!serie) {
            errore = QStringLiteral("manca la serie mensile \"%1\" nei dati climatici").arg(tag);
            return false;
        }
        int mese = 0;
        if (!LeggiSerieMensile(serie, letti[i], mese)) {
            errore = QStringLiteral("la serie mensile \"%1\" dei dati climatici non ha un valore numerico per %2")
                         .arg(tag, mGlobalFunctions::NomeMese(mese).toLower());
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(serieClimatiche); ++i)
        stato.*(serieClimatiche[i].mensile) = letti[i];

    const int fine = meseSpegnimento;
    const int inizio = meseAccensione;
    for (const SerieClimatica& s : serieClimatiche)
        (stato.*(s.stagione)).fill(0.0f);

    for (int m = 1; m <= 12; ++m) {
        const bool bordo = fine <= m && m <= inizio && (m == fine || m == inizio);
        bool intero = true;
        if (bordo && m == fine) {
            if (giornoSpegnimento != mGlobalFunctions::GiorniMese(m)) {
                intero = false;
                // Heated from day 1 to the last day of the season.
                int p = fine - 1;
                int annoP = 2010;
                if (p < 1) {
                    p = 12;
                    annoP = 2009;
                }
                const float span = float(DistanzaGiorni(15, p, annoP, 15, fine, 2010));
                const float t1 = float(DistanzaGiorni(15, p, annoP, mGlobalFunctions::GiorniMese(p), p, annoP));
                const float t2 = float(DistanzaGiorni(15, p, annoP, giornoSpegnimento, fine, 2010));
                for (const SerieClimatica& s : serieClimatiche)
                    (stato.*(s.stagione))[m] = MediaParzialeMese(stato.*(s.mensile), span, t1, t2, p, fine);
            }
        } else if (bordo && m == inizio) {
            if (giornoAccensione != 1) {
                intero = false;
                // Heated from the first day of the season to the end of the month.
                int nx = inizio + 1;
                int annoN = 2010;
                if (nx > 12) {
                    nx = 1;
                    annoN = 2011;
                }
                const float span = float(DistanzaGiorni(15, nx, annoN, 15, inizio, 2010));
                const float t1 =
                    float(DistanzaGiorni(15, nx, annoN, mGlobalFunctions::GiorniMese(inizio), inizio, 2010));
                const float t2 = float(DistanzaGiorni(15, nx, annoN, giornoAccensione - 1, inizio, 2010));
                for (const SerieClimatica& s : serieClimatiche)
                    (stato.*(s.stagione))[m] = MediaParzialeMese(stato.*(s.mensile), span, t1, t2, nx, inizio);
            }
        }
        if (intero)
            for (const SerieClimatica& s : serieClimatiche)
                (stato.*(s.stagione))[m] = (stato.*(s.mensile))[m];
    }
    return true;
}

void TemperatureGiornaliere(std::array<float, 366>& giornaliere, const Mensile& mensili)
{
    for (int i = 1; i <= 12; ++i) {
        const int prossimo = i == 12 ? 1 : i + 1;
        const int n = mGlobalFunctions::GiorniMese(i);
        const int giorno15 = GiornoAnno(15, i);
        giornaliere[std::size_t(giorno15)] = mensili[std::size_t(i)];
        const float diff = mensili[std::size_t(prossimo)] - mensili[std::size_t(i)];
        for (int k = 1; k <= n - 1; ++k) {
            int giorno = giorno15 + k;
            if (giorno > 365)
                giorno -= 365;
            giornaliere[std::size_t(giorno)] = mensili[std::size_t(i)] + diff * float(k + 1) / float(n + 1);
        }
    }
}

bool CalcolaDurataStagione(StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& radice,
                           const QString& zonaClimatica, QString& errore)
{
    std::array<float, 366> te{};
    TemperatureGiornaliere(te, stato.TemperatureEsterneMensili);

    QString zona = zonaClimatica.trimmed();
    if (zona.isEmpty())
        zona = LeggiContenuto(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Zona_Climatica"));
    struct Calendario
    {
        const char16_t* zona;
        int gi, mi, gf, mf;
    };
    static constexpr Calendario calendario[] = {
        {u"A", 1, 12, 15, 3}, {u"B", 1, 12, 31, 3}, {u"C", 15, 11, 31, 3},
        {u"D", 1, 11, 15, 4}, {u"E", 15, 10, 15, 4}, {u"F", 5, 10, 22, 4},
    };
    const Calendario* scelto = nullptr;
    for (const Calendario& c : calendario)
        if (zona == QStringView(c.zona))
            scelto = &c;
    if (!scelto) {
        errore = zona.isEmpty()
            ? QStringLiteral("manca la zona climatica del sito (A - F): periodo di riscaldamento non determinabile")
            : QStringLiteral("zona climatica \"%1\" non valida (A - F): periodo di riscaldamento non determinabile")
                  .arg(zona);
        return false;
    }
    const XmlNode durata = radice.NewChild(QStringLiteral("Durata_Stagione"));

    stato.GiornoInizioRiscaldamento = std::int16_t(scelto->gi);
    stato.MeseInizioRiscaldamento = std::int16_t(scelto->mi);
    stato.GiornoFineRiscaldamento = std::int16_t(scelto->gf);
    stato.MeseFineRiscaldamento = std::int16_t(scelto->mf);
    stato.GiorniRiscaldamento = std::int16_t(DistanzaGiorni(scelto->gi, scelto->mi, 2010, scelto->gf, scelto->mf, 2011) + 1);

    const XmlNode riscaldamento = durata.NewChild(QStringLiteral("Riscaldamento"));
    riscaldamento.NewChild(QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Decreto Presidente Repubblica 412/1993"));
    riscaldamento.NewChild(QStringLiteral("Data_Inizio"),
                           TestoData(stato.GiornoInizioRiscaldamento, stato.MeseInizioRiscaldamento));
    riscaldamento.NewChild(QStringLiteral("Data_Fine"), TestoData(stato.GiornoFineRiscaldamento, stato.MeseFineRiscaldamento));
    riscaldamento.NewChild(QStringLiteral("Giorni_Attivazione"), QString::number(stato.GiorniRiscaldamento));

    // Cooling season: the first run of days whose temperature reaches the
    // threshold at which the gains balance the losses towards 26 C.
    // An adjacent building enters H through the equivalent coefficient
    // Hia (Tint - Ta) / (Tint - Te), which swings with the month's outside
    // temperature (it grows as Te nears Tint and changes sign past it) while
    // the heat it takes follows the neighbour's own temperature. Taken as a
    // monthly step, that coefficient moved the threshold on the 1st of a month
    // and cut a summer to a day; so its heat flow at the month's temperature
    // is spread over the days like the gains, and the rest of H (the same
    // every month) divides them. Without adjacent buildings this is the plain
    // monthly threshold.
    Mensile guadagni{};
    Mensile adiacenti{};
    Mensile coefficiente{};
    for (int m = 1; m <= 12; ++m) {
        guadagni[m] = float((stato.QintEdificioRaffrescamento[m] + stato.QsolEdificioRaffrescamento[m])
                            / double(mGlobalFunctions::GiorniMese(m)));
        const double ha = stato.HaEdificioRaffrescamento[m];
        coefficiente[m] = float(stato.HtradjEdificioRaffrescamento[m] + stato.HveadjEdificioRaffrescamento[m] - ha);
        adiacenti[m] = float(ha * double(SecondiGiorno) * (26.0 - double(stato.TemperatureEsterneMensili[m])));
    }
    std::array<float, 366> gd{};
    TemperatureGiornaliere(gd, guadagni);
    std::array<float, 366> ad{};
    TemperatureGiornaliere(ad, adiacenti);
    std::array<float, 366> hd{};
    TemperatureGiornaliere(hd, coefficiente);

    stato.GiornoInizioRaffrescamento = 0;
    stato.MeseInizioRaffrescamento = 0;
    stato.GiornoFineRaffrescamento = 0;
    stato.MeseFineRaffrescamento = 0;
    stato.GiorniRaffrescamento = 0;
    bool inStagione = false;
    int mese = 1;
    int giornoMese = 1;
    for (int giorno = 1; giorno <= 365; ++giorno) {
        if (giorno > 1 && ++giornoMese > mGlobalFunctions::GiorniMese(mese)) {
            giornoMese = 1;
            ++mese;
        }
        const std::size_t g = std::size_t(giorno);
        float soglia = 26.0f;
        if (hd[g] > 0.0f)
            soglia = 26.0f - (gd[g] - ad[g]) / (hd[g] * SecondiGiorno);
        if (!inStagione) {
            if (te[g] >= soglia) {
                stato.GiornoInizioRaffrescamento = std::int16_t(giornoMese);
                stato.MeseInizioRaffrescamento = std::int16_t(mese);
                inStagione = true;
            }
        } else if (te[g] < soglia) {
            stato.GiornoFineRaffrescamento = std::int16_t(giornoMese);
            stato.MeseFineRaffrescamento = std::int16_t(mese);
            inStagione = false;
            break;
        }
    }
    if (inStagione && stato.GiornoFineRaffrescamento == 0) {
        stato.GiornoFineRaffrescamento = 31;
        stato.MeseFineRaffrescamento = 12;
    }
    if (stato.MeseInizioRaffrescamento != 0 || stato.MeseFineRaffrescamento != 0)
        stato.GiorniRaffrescamento = std::int16_t(DistanzaGiorni(stato.GiornoInizioRaffrescamento, stato.MeseInizioRaffrescamento,
                                                                 2010, stato.GiornoFineRaffrescamento,
                                                                 stato.MeseFineRaffrescamento, 2010));

    const XmlNode raffrescamento = durata.NewChild(QStringLiteral("Raffrescamento"));
    raffrescamento.NewChild(QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Calcolo secondo UNI/TS 11300-1:2008 10.2"));
    raffrescamento.NewChild(QStringLiteral("Data_Inizio"),
                            TestoData(stato.GiornoInizioRaffrescamento, stato.MeseInizioRaffrescamento));
    raffrescamento.NewChild(QStringLiteral("Data_Fine"),
                            TestoData(stato.GiornoFineRaffrescamento, stato.MeseFineRaffrescamento));
    raffrescamento.NewChild(QStringLiteral("Giorni_Attivazione"), QString::number(stato.GiorniRaffrescamento));
    return true;
}

} // namespace mCalcolo
