/*
 * Translates codes and texts of another program into list indices, factors and display texts, each
 * function working from its arguments through a switch, a small table or a search. Callers must
 * know each function's fallback: many unknown inputs give 0, which is also a valid index, while
 * others give -1, false, an empty optional or an empty text. The plant item functions form a pair,
 * one building the text from which the other recovers the code.
 */
#include "import/conversioni_velatrix.h"

#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <QVariant>

#include <cmath>

namespace mImportaVelatrix {

std::int16_t ConvertiCaratteristicheRegolazione(std::int16_t codice)
{
    switch (codice) {
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// Codes 1 to 5 are reordered one by one; from 6 on the index is the code less one, so 6 gives 5, 9
// gives 8 and 10 gives -1.
std::int16_t ConvertiTerminale(std::int16_t codice)
{
    switch (codice) {
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 1;
    case 5:
        return 0;
    default:
        break;
    }
    if (codice <= 0)
        return 0;
    // The terminal list holds nine entries (0..8).
    return codice - 1 <= 8 ? std::int16_t(codice - 1) : std::int16_t(-1);
}

float ResistenzaChiusuraOscurante(std::int16_t tipoTapp, const QString& permAria)
{
    static const float valori[4][3] = {
        {0.09f, 0.12f, 0.15f},
        {0.12f, 0.16f, 0.22f},
        {0.13f, 0.19f, 0.26f},
        {0.14f, 0.22f, 0.30f},
    };
    // Stays -1 for any letter but lower-case a, m or b, and the test below then returns 0 before
    // the table is indexed. Type 2 with "m" reads valori[1][1], 0.16.
    int colonna = -1;
    if (permAria == QLatin1String("a"))
        colonna = 0;
    else if (permAria == QLatin1String("m"))
        colonna = 1;
    else if (permAria == QLatin1String("b"))
        colonna = 2;
    if (tipoTapp < 1 || tipoTapp > 4 || colonna < 0)
        return 0.0f;
    return valori[tipoTapp - 1][colonna];
}

float ConvertiTipoVetro(std::int16_t tipoVetro)
{
    switch (tipoVetro) {
    case 3:
        return 1;
    case 4:
    case 5:
        return 2;
    case 6:
        return 3;
    case 7:
    case 8:
        return 4;
    default:
        return 0;
    }
}

std::int16_t ConvertiMaggiorazionePontiTermici(float percento)
{
    // Exact comparison works because these whole percentages are exact in a float; 5.1 matches
    // nothing and gives 0. The indices do not follow the size of the percentage: 10 gives 4, 15
    // gives 2.
    if (percento == 5.0f)
        return 1;
    if (percento == 10.0f)
        return 4;
    if (percento == 15.0f)
        return 2;
    if (percento == 20.0f)
        return 6;
    if (percento == 30.0f)
        return 7;
    return 0;
}

std::int16_t ConvertiEsposizione(const QString& esposizione)
{
    // The position in the table is the result ("S" gives 6), so the order must not change, and the
    // loop bound must match the number of entries.
    static const char* const testi[] = {"OR", "", "N", "NE", "E", "SE", "S", "SO", "O", "NO"};
    const QString t = esposizione.trimmed();
    if (t.isEmpty())
        return 0;
    for (int i = 0; i < 10; ++i)
        if (t == QLatin1String(testi[i]))
            return std::int16_t(i);
    return 0;
}

bool ConvertiSchermatura(std::int16_t& tipo, std::int16_t& trasmissione, std::int16_t& posizione,
                         const QString& tipoSchermo, const QString& posSchermo, float& fattore)
{
    struct Voce {
        const char* codice;
        std::int16_t tipo, trasmissione;
        float interna, esterna;
    };
    static const Voce tabella[] = {
        {"V1", 0, 0, 0.25f, 0.10f}, {"V2", 0, 1, 0.30f, 0.15f}, {"V3", 0, 2, 0.45f, 0.35f},
        {"T1", 1, 0, 0.65f, 0.55f}, {"T2", 1, 1, 0.80f, 0.75f}, {"T3", 1, 2, 0.95f, 0.95f},
        {"C1", 2, 0, 0.42f, 0.17f}, {"C2", 2, 1, 0.57f, 0.37f}, {"C3", 2, 2, 0.77f, 0.57f},
        {"L1", 3, 0, 0.20f, 0.08f},
    };
    // Any position other than "I" counts as external: "T2" with "I" gives 1, 1, 0 and 0.80, with
    // another text 1, 1, 1 and 0.75.
    const bool interna = posSchermo == QLatin1String("I");
    for (const Voce& v : tabella) {
        if (tipoSchermo == QLatin1String(v.codice)) {
            tipo = v.tipo;
            trasmissione = v.trasmissione;
            posizione = interna ? 0 : 1;
            fattore = interna ? v.interna : v.esterna;
            return true;
        }
    }
    return false;
}

std::optional<std::int16_t> CodiceSibling(double valore)
{
    // The range is tested before the cast, since converting a double that does not fit the integer
    // type is undefined. Infinity equals its own floor, hence the separate finite test.
    if (!std::isfinite(valore) || valore != std::floor(valore) || valore < -32768.0 || valore > 32767.0)
        return std::nullopt;
    return std::int16_t(valore);
}

std::int16_t CategoriaZona(const QString& categoria, bool* trovata)
{
    // Set first so that every early return reports success; only falling out of the search clears
    // it, which tells a real index 0 from the fallback.
    if (trovata)
        *trovata = true;
    const QString t = categoria.trimmed();
    if (t == QLatin1String("E.1"))
        return 0;
    if (t == QLatin1String("E.4"))
        return 5;
    if (t == QLatin1String("E.6"))
        return 9;
    const QStringList& elenco = ModuloB::ListaDestinazioniUso();
    for (int i = 0; i < elenco.size(); ++i) {
        const QString& voce = elenco.at(i);
        const qsizetype p = voce.indexOf(u'-');
        if (p < 0)
            continue;
        // The key is the text before the first hyphen, less the character next to it, with blanks
        // removed: "E.1 (2) - x" gives "E.1(2)". The searched code is only trimmed, so one with
        // inner blanks does not match.
        QString chiave = voce.left(qMax<qsizetype>(0, p - 1)).trimmed();
        chiave.remove(u' ');
        if (chiave == t)
            return std::int16_t(i);
    }
    if (trovata)
        *trovata = false;
    return 0;
}

int IndiceZonaGeografica(qlonglong zonaGeo)
{
    // The range is checked on the 64-bit value, before narrowing could turn a large code into a
    // valid one.
    return zonaGeo >= 1 && zonaGeo <= 5 ? int(zonaGeo - 1) : -1;
}

QString VoceImpianto(const QString& mkey, const QString& descrizione)
{
    return mkey + QStringLiteral(" :: ") + descrizione;
}

QString CodiceDaVoceImpianto(const QString& voce)
{
    const qsizetype p = voce.indexOf(QStringLiteral("::"));
    if (p < 0)
        return {};
    // For "12 :: X", p is 3 and two characters remain. The lower bound matters when "::" opens the
    // text: left() with a negative length would return the whole string.
    return voce.left(qMax<qsizetype>(0, p - 1));
}

bool ImpiantoRiscaldamento(const QVariant& tipo)
{
    // Type 2 passes both this test and the hot water one; type 1 passes only the latter.
    return !tipo.isValid() || tipo.isNull() || tipo.toLongLong() != 1;
}

bool ImpiantoACS(const QVariant& tipo)
{
    if (!tipo.isValid() || tipo.isNull())
        return false;
    const qlonglong t = tipo.toLongLong();
    return t == 1 || t == 2;
}

QString ControllaMoltiplicatore(const QString& testo)
{
    const double v = mGlobalFunctions::LeggiNumeroLocale(testo);
    if (v < 1.0 || v > 1.5)
        return mGlobal::FormattaNumeroLocale(1.0, "0.00");
    // An accepted text goes back exactly as typed, not reformatted; both limits are included.
    return testo;
}

QString NomeZonaImportata(const QString& descrizione, const QString& chiave)
{
    // The hyphen is added even when a part is empty.
    return descrizione.trimmed() + u'-' + chiave.trimmed();
}

} // namespace mImportaVelatrix
