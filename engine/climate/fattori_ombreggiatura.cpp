#include "engine/climate/fattori_ombreggiatura.h"

#include "engine/utilita_calcolo.h"

#include "app/interpolazione.h"
#include "app/liste_generali.h"
#include "app/mesi.h"
#include "app/numeri.h"

#include <array>
#include <cmath>
#include <limits>

namespace mCalcolo {

namespace {

constexpr std::array<float, 7> asseLatitudini{0.0f, 36.0f, 38.0f, 40.0f, 42.0f, 44.0f, 46.0f};
const std::array<QString, 6> nomiGruppi{QString(), QStringLiteral("S"), QStringLiteral("E-O"), QStringLiteral("N"),
                                        QStringLiteral("NE-NO"), QStringLiteral("SE-SO")};

constexpr float mancante = std::numeric_limits<float>::quiet_NaN();

// The parts of `testo` between the separators, as QString::split gives them
// (empty parts kept): how many there are; the first N go to `parti`.
template <std::size_t N>
qsizetype dividi(QStringView testo, char16_t separatore, std::array<QStringView, N>& parti)
{
    qsizetype quante = 0;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i <= testo.size(); ++i) {
        if (i < testo.size() && testo[i] != separatore)
            continue;
        if (quante < qsizetype(N))
            parti[std::size_t(quante)] = testo.mid(inizio, i - inizio);
        ++quante;
        inizio = i + 1;
    }
    return quante;
}

template <typename Tabella>
bool leggiTabella(const XmlNode& elemento, const QString& nome, int colonne, float latitudine, Tabella& tabella,
                  QString& errore)
{
    int mese = 0;
    for (XmlNode nodoMese = elemento.FirstChild(); nodoMese; nodoMese = nodoMese.NextSibling()) {
        if (++mese > 12) {
            errore = QStringLiteral("la tabella \"%1\" dei fattori di ombreggiatura ha più di dodici mesi").arg(nome);
            return false;
        }
        int colonna = 0;
        for (XmlNode angolo = nodoMese.FirstChild(); angolo; angolo = angolo.NextSibling()) {
            if (++colonna > colonne) {
                errore = QStringLiteral("la tabella \"%1\" dei fattori di ombreggiatura ha più di %2 angoli per %3")
                             .arg(nome)
                             .arg(colonne)
                             .arg(mGlobalFunctions::NomeMese(mese).toLower());
                return false;
            }
            const QString dati = angolo.GetAttrValue(QStringLiteral("dati"));
            // Views of the text: the tables are read again at every calculation.
            std::array<QStringView, 6> parti;
            if (dividi(dati, u'|', parti) != 6) {
                errore = QStringLiteral("la tabella \"%1\" dei fattori di ombreggiatura (%2, angolo %3) non ha sei latitudini")
                             .arg(nome, mGlobalFunctions::NomeMese(mese).toLower())
                             .arg(colonna);
                return false;
            }
            for (int gruppo = 1; gruppo <= 3; ++gruppo) {
                std::array<float, 7> valori{};
                for (int l = 1; l <= 6; ++l) {
                    std::array<QStringView, 3> numeri;
                    if (dividi(parti[std::size_t(l - 1)], u',', numeri) != 3) {
                        errore = QStringLiteral("la tabella \"%1\" dei fattori di ombreggiatura (%2, angolo %3) non ha tre gruppi per la latitudine %4")
                                     .arg(nome, mGlobalFunctions::NomeMese(mese).toLower())
                                     .arg(colonna)
                                     .arg(asseLatitudini[std::size_t(l)]);
                        return false;
                    }
                    const QStringView testo = numeri[std::size_t(gruppo - 1)].trimmed();
                    if (testo.isEmpty()) {
                        valori[std::size_t(l)] = mancante; // a gap of the published table
                        continue;
                    }
                    if (!IniziaConNumero(testo)) {
                        errore = QStringLiteral("il fattore di ombreggiatura \"%1\" (%2, angolo %3, latitudine %4) vale \"%5\"")
                                     .arg(nome, mGlobalFunctions::NomeMese(mese).toLower())
                                     .arg(colonna)
                                     .arg(asseLatitudini[std::size_t(l)])
                                     .arg(testo.toString());
                        return false;
                    }
                    valori[std::size_t(l)] = float(mGlobal::ValoreIniziale(QStringView(testo)));
                }
                // No obstruction, no shading: the 0 degree column is 1 whatever the table holds.
                const float v = colonna == 1 ? 1.0f : ModuloB::InterpolaLineareConLacune(asseLatitudini, valori, 6, latitudine);
                tabella[std::size_t(mese)][std::size_t(colonna)][std::size_t(gruppo)] = mGlobal::ArrotondaBancario(v, 3);
            }
        }
        if (colonna != colonne) {
            errore = QStringLiteral("la tabella \"%1\" dei fattori di ombreggiatura ha %2 angoli invece di %3 per %4")
                         .arg(nome)
                         .arg(colonna)
                         .arg(colonne)
                         .arg(mGlobalFunctions::NomeMese(mese).toLower());
            return false;
        }
    }
    if (mese != 12) {
        errore = QStringLiteral("la tabella \"%1\" dei fattori di ombreggiatura ha %2 mesi invece di dodici").arg(nome).arg(mese);
        return false;
    }
    // Derived groups (missing when either of their groups is: NaN carries through).
    for (int m = 1; m <= 12; ++m) {
        for (int c = 1; c <= colonne; ++c) {
            auto& v = tabella[std::size_t(m)][std::size_t(c)];
            const float neno = (v[2] + v[3]) / 2.0f;
            const float seso = (v[2] + v[1]) / 2.0f;
            v[4] = mGlobal::ArrotondaBancario(neno, 3);
            v[5] = mGlobal::ArrotondaBancario(seso, 3);
        }
    }
    return true;
}

template <typename Tabella>
void scriviTabella(const XmlNode& sezione, const QString& nome, const std::array<int, 6>& angoli, int colonne,
                   const Tabella& tabella)
{
    const QStringList& mesi = ModuloA::NomiMesiBrevi();
    // Each row in one go: the angle, then the twelve months.
    std::array<QString, 13> nomi;
    nomi[0] = QStringLiteral("Angolo");
    for (int m = 1; m <= 12; ++m)
        nomi[std::size_t(m)] = mesi[m - 1];
    const XmlNode nodo = sezione.NewChild(nome);
    for (int g = 1; g <= 5; ++g) {
        const XmlNode gruppo = nodo.NewChild(nomiGruppi[std::size_t(g)]);
        for (int c = 1; c <= colonne; ++c) {
            std::array<QString, 13> valori;
            valori[0] = QString::number(angoli[std::size_t(c)]);
            for (int m = 1; m <= 12; ++m)
            {
                // A missing value is an empty month, never 0: readers take the month by position.
                const float v = tabella[std::size_t(m)][std::size_t(c)][std::size_t(g)];
                valori[std::size_t(m)] = std::isnan(v) ? QString() : TestoGenerale(v);
            }
            gruppo.NewChildWithAttributes(QStringLiteral("z"), nomi.data(), valori.data(), 13);
        }
    }
}

} // namespace

bool CalcolaFattoriOmbreggiatura(StatoCalcolo& stato, const XmlNode& tabelle, float latitudine,
                                 const XmlNode& sezione, QString& errore)
{
    const XmlNode appendice = tabelle.GetChildWithTag(QStringLiteral("uni11300-1_app_d"));
    if (!appendice) {
        errore = QStringLiteral("manca la tabella dei fattori di ombreggiatura (uni11300-1_app_d) nelle tabelle");
        return false;
    }
    // Read all three before anything changes: a failed step leaves no table half-filled.
    TabellaFhor fhor{};
    TabellaFovFfin fov{};
    TabellaFovFfin ffin{};
    const std::array<QString, 3> nomi{QStringLiteral("fhor"), QStringLiteral("fov"), QStringLiteral("ffin")};
    for (const QString& nome : nomi) {
        const XmlNode elemento = appendice.GetChildWithTag(nome);
        if (!elemento) {
            errore = QStringLiteral("manca la tabella \"%1\" dei fattori di ombreggiatura").arg(nome);
            return false;
        }
        const bool ok = nome == u"fhor" ? leggiTabella(elemento, nome, 5, latitudine, fhor, errore)
                        : nome == u"fov" ? leggiTabella(elemento, nome, 4, latitudine, fov, errore)
                                         : leggiTabella(elemento, nome, 4, latitudine, ffin, errore);
        if (!ok)
            return false;
    }
    stato.FattoriFhor = fhor;
    stato.FattoriFov = fov;
    stato.FattoriFfin = ffin;
    scriviTabella(sezione, QStringLiteral("Fhor"), {0, 0, 10, 20, 30, 40}, 5, stato.FattoriFhor);
    scriviTabella(sezione, QStringLiteral("Fov"), {0, 0, 30, 45, 60, 0}, 4, stato.FattoriFov);
    scriviTabella(sezione, QStringLiteral("Ffin"), {0, 0, 30, 45, 60, 0}, 4, stato.FattoriFfin);
    return true;
}

} // namespace mCalcolo
