/*
 * Builds the monthly climate document of a site from the comma-separated data strings of the
 * tables. DatiLocalita finds and splits the string of one locality and posts a message for a
 * missing value; the calculations read its fields by position and write their series under the
 * document node they are given. The steps are tied together through that document: the vapour
 * pressure reads back the Tmae series written by the temperatures, and the maximum insolation
 * reads back the Hor series written by the irradiation. RicostruisciValoriClimatici empties the
 * document and runs them in the order this needs.
 */
#include "engine/climate/parametri_climatici.h"

#include "engine/utilita_calcolo.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/mesi.h"
#include "app/liste_generali.h"
#include "app/messaggi.h"
#include "app/numeri.h"

#include <array>
#include <cmath>
#include <vector>

namespace mCalcolo {

// The lookup takes two hops: the name gives an id in localitariferimento, and the id gives the row
// of uni10349 whose dati is returned. In both tables the first matching row wins. An empty string
// stands for a failure at either hop, so the caller cannot tell an unknown name from a row without
// data.
QString LeggiDatiUNI10349(const XmlNode& tabelle, const QString& localita)
{
    const XmlNode elenco = tabelle.GetChildWithTag(QStringLiteral("localitariferimento"));
    if (!elenco)
        return {};
    // The tables hold names with the XML special characters encoded, so the name is encoded before
    // the comparison; a locality with an apostrophe would not be found by its plain text.
    const QString nome = ModuloA::CodificaEntitaXml(localita, true);
    // Exact comparison (the search helpers treat "*" as a wildcard).
    XmlNode riga;
    for (XmlNode r = elenco.FirstChild(); r; r = r.NextSibling()) {
        if (r.GetTag() == u"riga" && r.GetAttrValue(QStringLiteral("nome")) == nome) {
            riga = r;
            break;
        }
    }
    if (!riga)
        return {};
    // The id goes through a 16-bit number and back to text, so the second search compares its
    // plain decimal form. An id that comes out as 0 counts as missing.
    const std::int16_t id = mGlobal::ArrotondaIntero16(mGlobal::ConvertiNumeroLocale(
        QStringView(riga.GetAttrValue(QStringLiteral("id")))));
    if (id == 0)
        return {};
    const XmlNode dati = tabelle.GetChildWithTag(QStringLiteral("uni10349"));
    const QString testoId = QString::number(id);
    for (XmlNode r = dati.FirstChild(); r; r = r.NextSibling())
        if (r.GetTag() == u"riga" && r.GetAttrValue(QStringLiteral("id")) == testoId)
            return r.GetAttrValue(QStringLiteral("dati"));
    return {};
}

QString LeggiDatiUNI10349(const ContestoApplicazione& contesto, const QString& localita)
{
    return LeggiDatiUNI10349(contesto.DocTabelle, localita);
}

} // namespace mCalcolo

namespace mParametriClimatici {

namespace {

using mCalcolo::IniziaConNumero;

constexpr double PiGreco = 3.14159265358979;
constexpr double DuePiGreco = 6.28318530717958;

QString nomeMese(int mese)
{
    return mGlobalFunctions::NomeMese(mese).toLower();
}

// The data string of one locality, split into its fields, with the messages
// that name the locality and the value that is missing.
class DatiLocalita
{
public:
    // At most one message is posted here, for a blank name or for a locality without data;
    // trovata_ then stays false and the object has no fields. The sink is held by reference and
    // must outlive the object.
    DatiLocalita(const XmlNode& tabelle, const QString& nome, SinkMessaggi& messaggi)
        : nome_(nome), messaggi_(messaggi)
    {
        if (nome.trimmed().isEmpty()) {
            messaggi_.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici! Località di riferimento non indicata."),
                                TipoMessaggio::Errore);
            return;
        }
        const QString dati = mCalcolo::LeggiDatiUNI10349(tabelle, nome);
        if (dati.isEmpty()) {
            messaggi_.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici! Località \"%1\" non presente nei dati UNI 10349.")
                                    .arg(nome),
                                TipoMessaggio::Errore);
            return;
        }
        // The split keeps empty parts, so a gap does not shift what follows it: "a,,c" gives three
        // fields with the second one empty. Fields are counted from 0.
        campi_ = dati.split(u',');
        trovata_ = true;
    }

    bool Trovata() const { return trovata_; }

    bool Presente(int campo) const
    {
        return campo < campi_.size() && !campi_[campo].trimmed().isEmpty();
    }

    // The field as a number; false after a message when the field is empty,
    // beyond the end of the string or not a number.
    bool Leggi(int campo, const QString& descrizione, double& valore) const
    {
        if (!Presente(campo)) {
            // The field's number is for whoever checks the tables: the log.
            qInfo("Dati UNI 10349 di \"%s\": campo %d vuoto", qUtf8Printable(nome_), campo);
            messaggi_.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici! Località \"%1\": manca %2 nei dati UNI 10349.")
                                    .arg(nome_, descrizione),
                                TipoMessaggio::Errore);
            return false;
        }
        if (!IniziaConNumero(campi_[campo])) {
            qInfo("Dati UNI 10349 di \"%s\": campo %d non numerico", qUtf8Printable(nome_), campo);
            messaggi_.Messaggio(QStringLiteral("Attenzione! Dati climatici non validi! Località \"%1\": %2 vale \"%3\" nei dati UNI 10349.")
                                    .arg(nome_, descrizione, campi_[campo].trimmed()),
                                TipoMessaggio::Errore);
            return false;
        }
        // The output is assigned on success alone; after a failure the caller's variable keeps the
        // value it had.
        valore = mGlobal::ValoreIniziale(QStringView(campi_[campo]));
        return true;
    }

    // The same without a message: nothing when the field is missing or not a number.
    std::optional<double> Facoltativo(int campo) const
    {
        if (!Presente(campo) || !IniziaConNumero(campi_[campo]))
            return std::nullopt;
        return mGlobal::ValoreIniziale(QStringView(campi_[campo]));
    }

    const QString& Nome() const { return nome_; }

private:
    QString nome_;
    SinkMessaggi& messaggi_;
    QStringList campi_;
    bool trovata_ = false;
};

// The series are indexed by month, 1 to 12. Element 0 is a filler that stays 0.
struct IrradiazioneLocalita
{
    float Latitudine = 0.0f;
    Mensile Hdh{};
    Mensile Hbh{};
};

// Stops at the first field that cannot be read, so a locality with several gaps posts one message.
// On false, r may be partly filled and must be discarded.
bool leggiIrradiazione(const DatiLocalita& dati, IrradiazioneLocalita& r)
{
    if (!dati.Trovata())
        return false;
    double gradi = 0.0;
    double primi = 0.0;
    if (!dati.Leggi(10, QStringLiteral("la latitudine (gradi)"), gradi)
        || !dati.Leggi(11, QStringLiteral("la latitudine (primi)"), primi))
        return false;
    // Degrees and minutes become decimal degrees: 45 degrees and 30 minutes give 45 + 30 * 100 /
    // 60 / 100 = 45.5.
    r.Latitudine = float(gradi) + float(primi) * 100.0f / 60.0f / 100.0f;
    for (int m = 1; m <= 12; ++m) {
        // Diffuse and direct values alternate month by month from field 29: January takes 29 and
        // 30, February 31 and 32, December 51 and 52.
        double hdh = 0.0;
        double hbh = 0.0;
        if (!dati.Leggi(29 + 2 * (m - 1), QStringLiteral("l'irradiazione solare diffusa sul piano orizzontale di %1").arg(nomeMese(m)), hdh)
            || !dati.Leggi(30 + 2 * (m - 1), QStringLiteral("l'irradiazione solare diretta sul piano orizzontale di %1").arg(nomeMese(m)), hbh))
            return false;
        r.Hdh[m] = float(hdh);
        r.Hbh[m] = float(hbh);
    }
    return true;
}

float arrotonda(float valore, int decimali)
{
    return mGlobal::ArrotondaBancario(valore, decimali);
}

// Angle of the surface from south, in degrees and without sign. East and west can share a value
// because the two are mirror images around noon and receive the same daily total. South and a text
// that is not recognised both give 0.
double angoloSuperficie(const QString& orientamento)
{
    const QString o = orientamento.trimmed().toUpper();
    if (o == u"SE" || o == u"SO")
        return 45.0;
    if (o == u"E" || o == u"O")
        return 90.0;
    if (o == u"NE" || o == u"NO")
        return 135.0;
    if (o == u"N")
        return 180.0;
    return 0.0;
}

} // namespace

void AzzeraParametriClimatici(const XmlNode& doc)
{
    doc.Clear();
    doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    doc.SetTag(QStringLiteral("dataroot"));
}

// Works on one representative day per month. The daily direct irradiation on the surface is
// compared with that on the horizontal to get the ratio rb; the direct part is scaled by it, then
// the diffuse sky part and the part reflected by the ground are added. An empty result means that
// the geometry or the arithmetic gave no usable number, while a month outside 1 to 12 gives 0.
std::optional<float> CalcolaIrradiazioneSuperficie(int mese, float hdh, float hbh, const QString& orientamento,
                                                   double latitudine, float riflettanza, float inclinazione)
{
    // Day of the year that represents each month; index 0 is a filler so that the month can be
    // used as it is. The range check on the month has to come before this array is read.
    static constexpr std::array<int, 13> giornoTipo{0, 17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344};
    const double gammaGradi = angoloSuperficie(orientamento);
    if (mese < 1 || mese > 12)
        return 0.0f;
    const double n = giornoTipo[std::size_t(mese)];
    // Solar declination in radians. For July n is 198, the sine is about 0.903 and delta about
    // 0.370, that is 21.2 degrees.
    const double delta = 0.40927971 * std::sin((284.0 + n) * DuePiGreco / 365.0);
    const double phi = latitudine * PiGreco / 180.0;
    const double beta = double(inclinazione) * PiGreco / 180.0;
    const double gamma = gammaGradi * PiGreco / 180.0;

    // The cosine of the angle between the sun and the surface's normal is a + b cos w + c sin w at
    // hour angle w, with w = 0 at noon and negative in the morning. The rest of the method finds
    // where this is positive and integrates it.
    const double a = std::sin(delta) * (std::sin(phi) * std::cos(beta) - std::cos(phi) * std::sin(beta) * std::cos(gamma));
    const double b = std::cos(delta) * (std::cos(phi) * std::cos(beta) + std::sin(phi) * std::sin(beta) * std::cos(gamma));
    const double c = std::cos(delta) * std::sin(beta) * std::sin(gamma);

    // Sunset hour angle.
    const double x = -std::tan(delta) * std::tan(phi);
    const double radicando = 1.0 - x * x;
    // Written as a negated test so that a latitude that is not a number is refused too.
    if (!(radicando > 0.0))
        return std::nullopt; // no sunrise or no sunset on the representative day
    // This is the arc cosine of x written through the arc tangent. At latitude 45 in July x is
    // about -0.388 and ws about 1.97 radians, or 113 degrees either side of noon.
    const double ws = std::atan(-x / std::sqrt(radicando)) + PiGreco / 2.0;

    // Hour angles where the surface starts and stops seeing the sun.
    double r1 = ws;
    double r2 = ws;
    // With t = tan(w / 2), setting a + b cos w + c sin w to zero becomes (a - b) t² + 2 c t + (a +
    // b) = 0, and d is its reduced discriminant. A positive d means that the sun crosses the plane
    // of the surface at two hour angles.
    const double d = c * c + b * b - a * a;
    if (d > 0.0) {
        const double den = a - b;
        if (den == 0.0)
            return std::nullopt;
        const double w1 = 2.0 * std::atan((-c - std::sqrt(d)) / den);
        const double w2 = 2.0 * std::atan((-c + std::sqrt(d)) / den);
        // The tested expression is the derivative of the cosine at w1. Where it is positive the
        // sun is coming in front of the surface, so w1 is the start r1 and the other root the end
        // r2.
        if (c * std::cos(w1) - b * std::sin(w1) > 0.0) {
            r1 = w1;
            r2 = w2;
        } else {
            r1 = w2;
            r2 = w1;
        }
    } else if (a + b > 0.0) {
        // Without two crossings the sign never changes, and its value at noon, a + b, decides for
        // the whole day: positive means lit from sunrise to sunset. Otherwise r1 and r2 both stay
        // at ws, which gives an interval of zero length.
        r1 = -ws;
        r2 = ws;
    }

    struct Intervallo
    {
        double l;
        double u;
    };
    // The lit span is cut to the hours between sunrise and sunset. When r1 comes after r2 the
    // surface is lit at both ends of the day instead of in the middle: a north wall at latitude 45
    // in July has r1 at about 67 and r2 at about -67 degrees with ws at 113, so it gets the two
    // intervals -113 to -67 and 67 to 113.
    std::vector<Intervallo> intervalli;
    if (r1 <= -ws) {
        intervalli.push_back({-ws, r2 <= ws ? r2 : ws});
    } else if (r2 > ws) {
        intervalli.push_back({r1, ws});
    } else if (r1 <= r2) {
        intervalli.push_back({r1, r2});
    } else if (r1 > ws) {
        if (r2 > -ws)
            intervalli.push_back({-ws, r2});
    } else if (r2 < -ws) {
        intervalli.push_back({r1, ws});
    } else {
        intervalli.push_back({-ws, r2});
        intervalli.push_back({r1, ws});
    }
    // Exact integral of a + b cos w + c sin w over each interval; the minus before c comes from
    // integrating the sine.
    double s = 0.0;
    for (const Intervallo& i : intervalli)
        s += a * (i.u - i.l) + b * (std::sin(i.u) - std::sin(i.l)) - c * (std::cos(i.u) - std::cos(i.l));

    // The same integral for a horizontal surface from -ws to ws. It is the denominator of rb,
    // hence the zero test before dividing.
    const double denRb = 2.0 * (std::cos(delta) * std::cos(phi) * std::sin(ws) + ws * std::sin(delta) * std::sin(phi));
    if (denRb == 0.0)
        return std::nullopt;
    const double rb = s / denRb;

    const double hd = hdh;
    const double hb = hbh;
    const double h = hd + hb;
    const double rho = riflettanza;
    // Has to come before the formula below, which divides by h.
    if (h == 0.0)
        return static_cast<float>(0.0051); // a month without sun: only the constant of the method
    // For a vertical wall with reflectance 0.2 this is half the diffuse, plus rb times the direct,
    // plus a tenth of the total. With 8 diffuse, 12 direct and rb 0.4: 4 + 4.8 + 2 + 0.0051 =
    // 10.8051.
    const double risultato =
        h * (hd / h * (1.0 + std::cos(beta)) / 2.0 + rb * hb / h + rho / 2.0 * (1.0 - std::cos(beta))) + 0.0051;
    if (!std::isfinite(risultato))
        return std::nullopt;
    return static_cast<float>(risultato);
}

bool CalcolaIrradiazioneMensile(const XmlNode& tabelle, const QString& localita1, const QString& localita2,
                                float latitudineProgetto, const XmlNode& doc, SinkMessaggi& messaggi)
{
    Mensile hdh{};
    Mensile hbh{};
    float latitudine = 0.0f;

    // Equal names mean a single reference locality: its series are used unrounded and the project
    // latitude plays no part.
    if (localita1 == localita2) {
        IrradiazioneLocalita l;
        if (!leggiIrradiazione(DatiLocalita(tabelle, localita1, messaggi), l))
            return false;
        hdh = l.Hdh;
        hbh = l.Hbh;
        latitudine = l.Latitudine;
    } else {
        IrradiazioneLocalita l1;
        IrradiazioneLocalita l2;
        if (!leggiIrradiazione(DatiLocalita(tabelle, localita1, messaggi), l1)
            || !leggiIrradiazione(DatiLocalita(tabelle, localita2, messaggi), l2))
            return false;
        latitudine = l2.Latitudine;
        const float phi = latitudineProgetto;
        // The first test also keeps the division below from having a zero denominator when both
        // localities lie at the same latitude. A project exactly at one locality's latitude takes
        // that locality's values as they are, without rounding.
        if (l2.Latitudine - l1.Latitudine == 0.0f || phi == l1.Latitudine) {
            hdh = l1.Hdh;
            hbh = l1.Hbh;
        } else if (phi == l2.Latitudine) {
            hdh = l2.Hdh;
            hbh = l2.Hbh;
        } else {
            // Between the two latitudes t runs from 0 to 1; outside them it goes beyond and the
            // line is extended. With localities at 44 and 46 and the project at 45.5, t is 0.75,
            // so values of 10 and 12 give 11.5.
            const float t = (phi - l1.Latitudine) / (l2.Latitudine - l1.Latitudine);
            for (int m = 1; m <= 12; ++m) {
                hdh[m] = arrotonda(l1.Hdh[m] + (l2.Hdh[m] - l1.Hdh[m]) * t, 3);
                hbh[m] = arrotonda(l1.Hbh[m] + (l2.Hbh[m] - l1.Hbh[m]) * t, 3);
            }
        }
    }

    // The two arrays are paired by index, and so are the rows of verticali: a change to one needs
    // the same change in the other. One orientation stands for its mirror image, so SO also gives
    // the value for SE.
    static const std::array<QString, 5> orientamenti{QStringLiteral("S"), QStringLiteral("SO"), QStringLiteral("E"),
                                                     QStringLiteral("NO"), QStringLiteral("N")};
    static const std::array<QString, 5> nomiSerie{QStringLiteral("Hs"), QStringLiteral("Hsose"), QStringLiteral("Heo"),
                                                  QStringLiteral("Hnone"), QStringLiteral("Hn")};
    std::array<Mensile, 5> verticali{};
    Mensile hor{};
    for (int m = 1; m <= 12; ++m) {
        hor[m] = hdh[m] + hbh[m];
        for (std::size_t o = 0; o < orientamenti.size(); ++o) {
            const std::optional<float> h = CalcolaIrradiazioneSuperficie(m, hdh[m], hbh[m], orientamenti[o],
                                                                         double(latitudine), 0.2f, 90.0f);
            if (!h) {
                messaggi.Messaggio(QStringLiteral("Attenzione! Irradiazione non calcolabile per la latitudine %1 (%2, esposizione %3).")
                                       .arg(mCalcolo::TestoGenerale(latitudine), nomeMese(m), orientamenti[o]),
                                   TipoMessaggio::Errore);
                return false;
            }
            verticali[o][m] = arrotonda(*h, 3);
        }
    }

    // Writing starts after each month and orientation has been calculated, so a failure above
    // leaves the document without a partial set of series.
    mCalcolo::ScriviSerieMensile(doc, QStringLiteral("Hdh"), hdh);
    mCalcolo::ScriviSerieMensile(doc, QStringLiteral("Hbh"), hbh);
    mCalcolo::ScriviSerieMensile(doc, QStringLiteral("Hor"), hor);
    for (std::size_t o = 0; o < nomiSerie.size(); ++o)
        mCalcolo::ScriviSerieMensile(doc, nomiSerie[o], verticali[o]);
    return true;
}

bool CalcolaTemperatureEsterne(const XmlNode& tabelle, const QString& localita, float altitudine,
                               std::int16_t zonaGeografica, const XmlNode& doc, SinkMessaggi& messaggi,
                               Mensile* temperatureEsterne)
{
    // Cleared first, so that a failure leaves zeros in the caller's array and not the temperatures
    // of an earlier site.
    if (temperatureEsterne)
        temperatureEsterne->fill(0.0f);
    float gradiente = 0.0f;
    switch (zonaGeografica) {
    case 1: gradiente = 1.0f / 178.0f; break;
    case 2: gradiente = 1.0f / 200.0f; break;
    case 3: gradiente = 1.0f / 147.0f; break;
    case 4: gradiente = 1.0f / 174.0f; break;
    case 5: gradiente = 1.0f / 192.0f; break;
    default: break;
    }
    const DatiLocalita dati(tabelle, localita, messaggi);
    if (!dati.Trovata())
        return false;
    float delta = 0.0f;
    // With no gradient the altitude field is not read at all, so its absence is no obstacle. In
    // zone 2 a site at 500 m with a reference at 100 m gives delta = 400 / 200 = 2, and each month
    // becomes 2 degrees colder; a site below its reference becomes warmer.
    if (gradiente != 0.0f) {
        double quota = 0.0;
        if (!dati.Leggi(2, QStringLiteral("l'altitudine della località"), quota))
            return false;
        delta = (altitudine - float(quota)) * gradiente;
    }
    Mensile tmae{};
    for (int m = 1; m <= 12; ++m) {
        double t = 0.0;
        if (!dati.Leggi(15 + m, QStringLiteral("la temperatura media di %1").arg(nomeMese(m)), t))
            return false;
        tmae[m] = static_cast<float>(mGlobal::ArrotondaBancario(t - double(delta), 3));
    }
    if (temperatureEsterne)
        *temperatureEsterne = tmae;
    mCalcolo::ScriviSerieMensile(doc, QStringLiteral("Tmae"), tmae);

    // Summer design day, when the data have it.
    const std::optional<double> massima = dati.Facoltativo(73);
    const std::optional<double> escursione = dati.Facoltativo(74);
    if (massima && escursione) {
        // Share of the daily range to take off the maximum at each hour, index 0 unused. Hour 15
        // has 0 and is the hottest, hour 5 has 1 and is the coldest: a maximum of 32 with a range
        // of 12 gives 32 and 20. The altitude correction moves the maximum and leaves the range
        // alone.
        static constexpr std::array<float, 25> frazione{0,    0.87f, 0.92f, 0.96f, 0.99f, 1.00f, 0.98f, 0.93f, 0.84f,
                                                        0.71f, 0.56f, 0.39f, 0.23f, 0.11f, 0.03f, 0.0f,  0.03f, 0.10f,
                                                        0.21f, 0.34f, 0.47f, 0.58f, 0.68f, 0.76f, 0.82f};
        const float thetaMax = float(*massima) - delta;
        const float range = float(*escursione);
        const XmlNode estiva = doc.NewChild(QStringLiteral("Temperatura_Massima_Estiva"));
        for (int h = 1; h <= 24; ++h)
            estiva.AddAttribute(QStringLiteral("z%1").arg(h), mCalcolo::TestoGenerale(thetaMax - frazione[h] * range));
    }
    return true;
}

float CalcolaPressioneSaturazione(float temperatura)
{
    const double t = temperatura;
    if (t >= 0.0)
        return static_cast<float>(610.5 * std::pow(2.718282, 17.269 * t / (237.3 + t)));
    // Past this point the denominator changes sign and the exponent would turn positive, giving an
    // enormous pressure instead of one near zero.
    if (265.5 + t <= 0.0)
        return 0.0f; // below absolute zero of the formula: no vapour
    return static_cast<float>(610.5 * std::pow(2.718282, 21.875 * t / (265.5 + t)));
}

// Asks the same question as the monthly loop of CalcolaPressioneVapore and has to stay in step
// with it. The messages go to a local register that is dropped, so asking shows nothing to the
// user; a locality that is not found gives false.
bool PressioneVaporeMancante(const XmlNode& tabelle, const QString& localita)
{
    RegistroMessaggi nessuno;
    const DatiLocalita dati(tabelle, localita, nessuno);
    if (!dati.Trovata())
        return false;
    for (int m = 1; m <= 12; ++m)
        if (!dati.Facoltativo(59 + m) || !dati.Facoltativo(15 + m))
            return true;
    return false;
}

bool CalcolaPressioneVapore(const XmlNode& tabelle, const QString& localita, float /*altitudine*/,
                            const XmlNode& doc, SinkMessaggi& messaggi, const Mensile* digitata)
{
    const DatiLocalita dati(tabelle, localita, messaggi);
    if (!dati.Trovata())
        return false;
    const XmlNode serieTmae = doc.GetChildWithTag(QStringLiteral("Tmae"));
    Mensile theta{};
    int meseMancante = 0;
    if (!serieTmae || !mCalcolo::LeggiSerieMensile(serieTmae, theta, meseMancante)) {
        messaggi.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici! Località \"%1\": mancano le temperature medie mensili del sito.")
                               .arg(localita),
                           TipoMessaggio::Errore);
        return false;
    }
    Mensile pvap{};
    for (int m = 1; m <= 12; ++m) {
        const std::optional<double> pvr = dati.Facoltativo(59 + m);
        const std::optional<double> tr = dati.Facoltativo(15 + m);
        if (!pvr || !tr) {
            // One missing month is enough to replace the whole year with the typed series; typed
            // and calculated months are not mixed.
            if (digitata) {
                // The site's own values, typed where the standard's copy has none.
                mCalcolo::ScriviSerieMensile(doc, QStringLiteral("Pvapmae"), *digitata);
                return true;
            }
            // The series is left out rather than written as 0 Pa: the rest of
            // the climate does not need it, what reads it must find it missing.
            const int campo = pvr ? 15 + m : 59 + m;
            const QString valore = pvr ? QStringLiteral("la temperatura media di %1").arg(nomeMese(m))
                                       : QStringLiteral("la pressione parziale del vapore di %1").arg(nomeMese(m));
            qInfo("Dati UNI 10349 di \"%s\": campo %d vuoto, serie Pvapmae non scritta", qUtf8Printable(localita), campo);
            messaggi.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici! Località \"%1\": manca %2 nei dati UNI 10349: la pressione parziale del vapore del sito non è calcolata. Se servono le verifiche igrometriche, inserirne i valori mensili nella pagina Dati Climatici.")
                                   .arg(localita, valore),
                               TipoMessaggio::Avviso);
            return true;
        }
        const float thetaR = float(*tr);
        // At equal temperatures the reference pressure is taken as it stands, which spares it the
        // rounding to whole pascals below.
        if (thetaR == theta[m]) {
            pvap[m] = float(*pvr);
            continue;
        }
        const float saturazioneR = CalcolaPressioneSaturazione(thetaR);
        if (saturazioneR <= 0.0f)
            return true;
        // Relative humidity at the reference, then applied to the saturation pressure at the site.
        // A reference of 1168.5 Pa at 20 degrees is about 50 %; at a site of 18 degrees, where
        // saturation is about 2063 Pa, it gives 1031 Pa.
        const float umidita = float(*pvr) / saturazioneR;
        pvap[m] = arrotonda(CalcolaPressioneSaturazione(theta[m]) * umidita, 0);
    }
    mCalcolo::ScriviSerieMensile(doc, QStringLiteral("Pvapmae"), pvap);
    return true;
}

// The zone is matched exactly, so a lowercase letter gets empty dates. The elements are written in
// that case as well, and the dates keep the two-digit day and month that the calculation driver
// later cuts out by position.
bool ScriviDurataDPR412(const QString& zonaClimatica, const XmlNode& doc)
{
    QString accensione;
    QString spegnimento;
    if (zonaClimatica == u"A") {
        accensione = QStringLiteral("01/12");
        spegnimento = QStringLiteral("15/03");
    } else if (zonaClimatica == u"B") {
        accensione = QStringLiteral("01/12");
        spegnimento = QStringLiteral("31/03");
    } else if (zonaClimatica == u"C") {
        accensione = QStringLiteral("15/11");
        spegnimento = QStringLiteral("31/03");
    } else if (zonaClimatica == u"D") {
        accensione = QStringLiteral("01/11");
        spegnimento = QStringLiteral("15/04");
    } else if (zonaClimatica == u"E") {
        accensione = QStringLiteral("15/10");
        spegnimento = QStringLiteral("15/04");
    } else if (zonaClimatica == u"F") {
        accensione = QStringLiteral("05/10");
        spegnimento = QStringLiteral("22/04");
    }
    doc.NewChild(QStringLiteral("Zona_Climatica"), zonaClimatica);
    const XmlNode durata = doc.NewChild(QStringLiteral("Durata_DPR412"));
    durata.AddAttribute(QStringLiteral("accensione"), accensione);
    durata.AddAttribute(QStringLiteral("spegnimento"), spegnimento);
    return true;
}

bool CalcolaMassimaInsolazione(const XmlNode& doc, SinkMessaggi& messaggi)
{
    const XmlNode hor = doc.GetChildWithTag(QStringLiteral("Hor"));
    Mensile valori{};
    int meseMancante = 0;
    if (!hor || !mCalcolo::LeggiSerieMensile(hor, valori, meseMancante)) {
        messaggi.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici! Manca l'irradiazione sul piano orizzontale (Hor): massima insolazione non calcolabile."),
                           TipoMessaggio::Errore);
        return false;
    }
    int mese = 0;
    float massimo = 0.0f;
    for (int m = 1; m <= 12; ++m) {
        // The strict comparison keeps the earliest month when two are equal. If no value is above
        // 0, the month is written as 0 and the value as 0.
        if (valori[m] > massimo) {
            massimo = valori[m];
            mese = m;
        }
    }
    const XmlNode e = doc.NewChild(QStringLiteral("Massima_insolazione"));
    e.AddAttribute(QStringLiteral("Mese"), QString::number(mese));
    e.AddAttribute(QStringLiteral("Valore"), mCalcolo::TestoGenerale(massimo * 11.57f));
    return true;
}

bool RicostruisciValoriClimatici(const XmlNode& tabelle, const DatiSito& sito, const XmlNode& doc,
                                 SinkMessaggi& messaggi, Mensile* temperatureEsterne)
{
    AzzeraParametriClimatici(doc);
    // The chain of && sets the order and stops at the first false; what earlier steps wrote stays
    // in the document. Names are trimmed here, so that two spellings differing in outer blanks
    // count as the same locality.
    return CalcolaIrradiazioneMensile(tabelle, sito.Localita1.trimmed(), sito.Localita2.trimmed(), sito.Latitudine,
                                      doc, messaggi)
        && CalcolaTemperatureEsterne(tabelle, sito.LocalitaTemperature.trimmed(), sito.Altitudine,
                                     sito.ZonaGeografica, doc, messaggi, temperatureEsterne)
        && CalcolaPressioneVapore(tabelle, sito.LocalitaTemperature.trimmed(), sito.Altitudine, doc, messaggi,
                                  sito.PressioneVaporeDigitata ? &*sito.PressioneVaporeDigitata : nullptr)
        && ScriviDurataDPR412(sito.ZonaClimatica, doc) && CalcolaMassimaInsolazione(doc, messaggi);
}

bool RicostruisciValoriClimatici(ContestoApplicazione& contesto, const DatiSito& sito, Mensile* temperatureEsterne)
{
    if (!contesto.DocValoriClimatici)
        contesto.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    // The temperature step zeroes this array before reading, but a failure in the irradiation
    // comes earlier and leaves the old temperatures in it.
    if (!temperatureEsterne)
        temperatureEsterne = &mCalcolo::StatoCalcoloProgramma().TemperatureEsterneMensili;
    return RicostruisciValoriClimatici(contesto.DocTabelle, sito, contesto.DocValoriClimatici, contesto.Messaggi(),
                                       temperatureEsterne);
}

} // namespace mParametriClimatici
