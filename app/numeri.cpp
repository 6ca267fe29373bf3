/*
 * Turns text into numbers along two paths and rounds the results. Stored text has its commas
 * normalised first, then goes to a tolerant reader that takes the leading number and falls back to
 * 0. Typed text goes through a strict reader driven by the locale's symbols, which rejects the
 * whole text on a single misplaced character. Both build a plain ASCII string and hand it to the
 * same conversion, so range limits and negative zero are treated alike. The rounding functions
 * work in double precision, even for single-precision values.
 */
#include "app/numeri.h"

#include "app/simboli_locale.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool daIgnorare(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads a decimal number cleaned into "[-][digits][.digits][e[-]digits]" (at
// least one digit). False when no double holds it (overflow, or underflow to 0).
bool convertiDecimale(std::string& s, double& valore)
{
    const std::size_t segno = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (s.size() > segno && s[segno] == '.')
        s.insert(segno, 1, '0');
    // from_chars leaves its target untouched on failure, so this zero is what remains in valore
    // when the number is out of range.
    valore = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), valore,
                                           std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(valore))
        return false;
    if (valore == 0.0)
        valore = 0.0;   // no negative zero
    return true;
}

double daTesto(std::string& s)
{
    double valore = 0.0;
    return convertiDecimale(s, valore) ? valore : 0.0;
}

// Reads on from i, the position just after the H or O, and stops at the first character that is no
// digit of the base.
double leggiInteroBase(QStringView t, qsizetype i, int base)
{
    const qsizetype n = t.size();
    std::uint64_t v = 0;
    bool cifre = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (daIgnorare(c))
            continue;
        int d = 0;
        if (!mGlobal::CifraInBase(c, base, d))
            break;
        cifre = true;
        v = v * base + d;
        // Testing after each digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit accumulator cannot wrap however long the text is.
        if (v > 0xFFFFFFFFull)
            return 0.0;   // beyond 32 bits: no number
    }
    if (!cifre)
        return 0.0;
    // The sign depends on the value, not on how many digits were written: 8000 hex gives 32768 -
    // 65536 = -32768, and 0000FFFF gives -1 just as FFFF does, while 10000 hex stays 65536.
    if (v <= 0xFFFFull)
        return v >= 0x8000ull ? double(std::int64_t(v) - 0x10000) : double(v);
    return v >= 0x80000000ull ? double(std::int64_t(v) - 0x100000000ll) : double(v);
}

bool separatoreMigliaia(QChar c, const SimboliNumerici& s)
{
    // The decimal separator is tested first, so it wins if both symbols are the same character.
    if (c == s.decimale)
        return false;
    if (c == s.migliaia)
        return true;
    // A locale that groups with a (no-break) space also takes a plain blank.
    return s.migliaia.isSpace() && c == u' ';
}

// The user's form: [sign] integer part [decimal separator [digits]], the
// integer part plain or grouped by three when grouping is allowed.
std::optional<double> leggiUtente(QStringView testo, const SimboliNumerici& s, bool migliaia)
{
    const QStringView t = testo.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    std::string buf;
    if (i < n && (t[i] == u'+' || t[i] == u'-' || t[i] == s.negativo)) {
        // A plus sign is accepted but not copied, because from_chars does not take a leading "+".
        if (t[i] != u'+')
            buf += '-';
        ++i;
    }
    int cifre = 0;
    int nelGruppo = 0;
    bool raggruppato = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (cifra(c)) {
            buf += char(c.unicode());
            ++cifre;
            ++nelGruppo;
        } else if (migliaia && separatoreMigliaia(c, s)) {
            // The first group may have one to three digits, later ones exactly three. With "." as
            // separator, "1.234.567" passes, while "1234.567" stops here with four digits counted.
            if (raggruppato ? nelGruppo != 3 : (nelGruppo < 1 || nelGruppo > 3))
                return std::nullopt;
            raggruppato = true;
            nelGruppo = 0;
        } else {
            break;
        }
    }
    // The loop checks a group only when a separator follows it, so the last one is checked here;
    // this refuses "1.23" when "." groups thousands.
    if (raggruppato && nelGruppo != 3)
        return std::nullopt;
    if (i < n && t[i] == s.decimale) {
        ++i;
        buf += '.';
        for (; i < n && cifra(t[i]); ++i) {
            buf += char(t[i].unicode());
            ++cifre;
        }
    }
    // Leftover characters make the text malformed. Digits on both sides of the separator count, so
    // ",5" is accepted with a decimal comma and "," alone is not.
    if (i != n || cifre == 0)
        return std::nullopt;
    if (buf.back() == '.')
        buf.pop_back();
    double valore = 0.0;
    if (!convertiDecimale(buf, valore))
        return std::nullopt;
    return valore;
}

// [sign] d{1,3} (G ddd)+ D digits*, blanks/tabs/line feeds ignored.
bool raggruppamentoValido(QStringView t, QChar gruppo, QChar decimale)
{
    // Blanks are taken out before the groups are measured, because ValoreIniziale will ignore them
    // too.
    QString s;
    s.reserve(t.size());
    for (QChar c : t)
        if (!daIgnorare(c))
            s += c;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int nelGruppo = 0;
    int gruppi = 0;
    for (; i < n; ++i) {
        if (cifra(s[i])) {
            ++nelGruppo;
        } else if (s[i] == gruppo) {
            if (gruppi == 0 ? (nelGruppo < 1 || nelGruppo > 3) : nelGruppo != 3)
                return false;
            ++gruppi;
            nelGruppo = 0;
        } else {
            break;
        }
    }
    // At least one separator, a full last group and the decimal symbol are all required, so
    // "1.234" alone does not count as grouped.
    if (gruppi == 0 || nelGruppo != 3 || i >= n || s[i] != decimale)
        return false;
    for (++i; i < n; ++i)
        if (!cifra(s[i]))
            return false;
    return true;
}

// The stored form of a number with the comma rules of LeggiNumero applied.
QString normalizzaMemorizzato(QString t)
{
    const bool virgola = t.contains(u',');
    if (!virgola)
        return t;
    if (!t.contains(u'.'))
        return t.replace(u',', u'.');
    // At most one of the two checks can succeed, since the group symbol must come before the
    // decimal one. "1.234,5" passes here and becomes "1234.5"; "1,234.5" fails at its first comma
    // and passes the next check.
    if (raggruppamentoValido(t, u'.', u','))
        return t.remove(u'.').replace(u',', u'.');
    if (raggruppamentoValido(t, u',', u'.'))
        return t.remove(u',');
    return t.replace(u',', u'.');
}

double potenzaDieci(int n)
{
    // Powers of ten up to 1e22 are exactly representable as doubles, so the table adds no error of
    // its own; other exponents, including negative ones, go through std::pow.
    static constexpr double esatte[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n <= 22)
        return esatte[n];
    return std::pow(10.0, n);
}

} // namespace

namespace mGlobal {

// Use d only when the result is true: for "9" in base 8 it has already been set to 9 when false is
// returned.
bool CifraInBase(QChar c, int base, int& d)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    else
        return false;
    return d < base;
}

double ValoreIniziale(QStringView t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto salta = [&] {
        while (i < n && daIgnorare(t[i]))
            ++i;
    };
    salta();
    if (i < n && t[i] == u'&') {
        ++i;
        salta();
        if (i < n && (t[i] == u'H' || t[i] == u'h'))
            return leggiInteroBase(t, i + 1, 16);
        if (i < n && (t[i] == u'O' || t[i] == u'o'))
            return leggiInteroBase(t, i + 1, 8);
        return 0.0;
    }
    std::string s;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            s += '-';
        ++i;
    }
    bool punto = false;
    bool cifre = false;
    // Blanks are skipped before the first digit and after each step, so "1 234.5" reads as 1234.5.
    // A second point ends the number.
    for (salta(); i < n; ++i, salta()) {
        const QChar c = t[i];
        if (cifra(c)) {
            s += char(c.unicode());
            cifre = true;
        } else if (c == u'.' && !punto) {
            s += '.';
            punto = true;
        } else {
            break;
        }
    }
    if (!cifre)
        return 0.0;
    if (s.back() == '.')
        s.pop_back();
    // D is accepted like E, but the cleaned text is always written with "e", the form from_chars
    // understands.
    if (i < n && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        qsizetype j = i + 1;
        while (j < n && daIgnorare(t[j]))
            ++j;
        std::string esp = "e";
        if (j < n && (t[j] == u'+' || t[j] == u'-')) {
            if (t[j] == u'-')
                esp += '-';
            ++j;
        }
        bool cifreEsp = false;
        // The length limit keeps esp short; leading zeros are skipped without using up room, so
        // "1E0005" still gives "e5".
        for (; j < n && esp.size() < 12; ++j) {
            if (daIgnorare(t[j]))
                continue;
            if (!cifra(t[j]))
                break;
            if (!cifreEsp && t[j] == u'0')
                continue;   // leading zeros of the exponent add nothing
            esp += char(t[j].unicode());
            cifreEsp = true;
        }
        // "1E", "1E+" and "1E000" leave the mantissa as it is; an exponent of
        // a dozen digits is beyond any double either way.
        if (cifreEsp)
            s += esp;
    }
    return daTesto(s);
}

double ConvertiNumeroLocale(QString& testo)
{
    testo = normalizzaMemorizzato(testo);
    return ValoreIniziale(testo);
}

// Works on a copy, so the normalised text is discarded and only the number comes back.
double ConvertiNumeroLocale(QStringView testo)
{
    QString copia = testo.toString();
    return ConvertiNumeroLocale(copia);
}

float Arrotonda(float valore, int decimali)
{
    if (!std::isfinite(valore))
        return valore;
    if (decimali > 45)
        return valore;   // below the smallest single: nothing to round
    if (decimali < -39)
        return 0.0f;     // above the largest single
    const double x = valore;
    const double s = (x > 0) - (x < 0);
    const double p = potenzaDieci(decimali);
    // The offset carries the sign of x, so both signs round symmetrically: 2.6 becomes 3.099999
    // and is cut to 3, -2.6 gives -3.
    const double r = std::trunc(p * (x + s * 0.499999 * potenzaDieci(-decimali))) / p;
    return static_cast<float>(r);
}

double SfasamentoNelGiorno(double ore)
{
    if (!std::isfinite(ore))
        return ore;
    const double lag = std::fmod(std::fabs(ore), 24.0);
    return lag == 0.0 ? 0.0 : lag;
}

double ArrotondaBancario(double valore, int decimali)
{
    if (!std::isfinite(valore))
        return valore;
    if (decimali > 330)
        return valore;
    if (decimali >= 0) {
        const double p = potenzaDieci(decimali);
        const double scalato = valore * p;
        // Doubles from 2^52 up have no fractional part. The finiteness test also covers a power of
        // ten that overflowed, where zero times infinity would give NaN.
        if (!std::isfinite(scalato) || std::fabs(scalato) >= 4503599627370496.0)   // 2^52
            return valore;   // already whole at that scale
        const double r = std::nearbyint(scalato) / p;
        return r == 0.0 ? 0.0 : r;
    }
    if (decimali < -330)
        return 0.0;
    // Dividing by a positive power keeps it exact up to 1e22: 25 to -1 decimals is 2.5, rounded to
    // 2, giving 20, and 35 gives 40.
    const double q = potenzaDieci(-decimali);
    const double r = std::nearbyint(valore / q) * q;
    return r == 0.0 ? 0.0 : r;
}

float ArrotondaBancario(float valore, int decimali)
{
    return static_cast<float>(ArrotondaBancario(static_cast<double>(valore), decimali));
}

std::int32_t ArrotondaIntero(double valore)
{
    if (std::isnan(valore))
        return 0;
    // The limits are compared after rounding and before the cast, because casting a double outside
    // the target range is undefined behaviour; infinities are clamped here as well.
    const double r = std::nearbyint(valore);
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int16_t ArrotondaIntero16(double valore)
{
    if (std::isnan(valore))
        return 0;
    const double r = std::nearbyint(valore);
    if (r >= 32767.0)
        return 32767;
    if (r <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(r);
}

} // namespace mGlobal

namespace mGlobalFunctions {

double LeggiNumero(QString& testo)
{
    testo.remove(u'%');
    return mGlobal::ConvertiNumeroLocale(testo);
}

double LeggiNumero(QStringView testo)
{
    QString copia = testo.toString();
    return LeggiNumero(copia);
}

std::optional<double> LeggiNumeroUtente(QStringView testo)
{
    return leggiUtente(testo, SimboliLocale::Correnti(), true);
}

double LeggiNumeroLocale(QStringView testo)
{
    // Malformed text and a typed zero both come back as 0; callers that must tell them apart need
    // LeggiNumeroUtente.
    return leggiUtente(testo, SimboliLocale::Correnti(), false).value_or(0.0);
}

QString ConvertiVirgolaInPunto(const QString& testo)
{
    QString r = testo;
    return r.replace(u',', u'.');
}

} // namespace mGlobalFunctions

namespace ModuloC {

// The code is changed in place, and 0 tells the caller to drop the key.
void FiltraTastoNumerico(int& codiceTasto)
{
    if (codiceTasto == 8 || codiceTasto == '-' || codiceTasto == '+')
        return;
    if (codiceTasto == '.' || codiceTasto == ',') {
        codiceTasto = SimboliLocale::Correnti().decimale.unicode();
        return;
    }
    if (codiceTasto < '0' || codiceTasto > '9')
        codiceTasto = 0;
}

} // namespace ModuloC
