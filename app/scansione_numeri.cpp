#include "app/scansione_numeri.h"

#include "app/numeri.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace mGlobal {

namespace {

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

NumeroScandito interoBase(QStringView t, int base)
{
    NumeroScandito r;
    const qsizetype massimo = base == 16 ? 8 : 11;
    if (t.isEmpty() || t.size() > massimo)
        return r;
    std::uint64_t v = 0;
    for (QChar c : t) {
        int d = 0;
        if (!CifraInBase(c, base, d))
            return r;
        v = v * std::uint64_t(base) + std::uint64_t(d);
        r.cifreNonNulle = r.cifreNonNulle || d != 0;
    }
    if (v > 0xFFFFFFFFull)   // eleven octal digits reach 33 bits
        return r;
    r.forma = true;
    r.rappresentabile = true;
    if (v <= 0xFFFFull)
        r.valore = v >= 0x8000ull ? double(std::int64_t(v) - 0x10000) : double(v);
    else
        r.valore = v >= 0x80000000ull ? double(std::int64_t(v) - 0x100000000ll) : double(v);
    return r;
}

} // namespace

NumeroScandito ScandisciNumero(QStringView testo, FormeNumero forme)
{
    NumeroScandito r;
    QStringView t = testo.trimmed();
    if (forme.esadecimaleOttale && t.size() >= 2 && t[0] == u'&') {
        const QChar b = t[1];
        if (b == u'H' || b == u'h')
            return interoBase(t.mid(2), 16);
        if (b == u'O' || b == u'o')
            return interoBase(t.mid(2), 8);
        return r;
    }
    if (forme.percento && !t.isEmpty() && t.back() == u'%')
        t.chop(1);
    const qsizetype n = t.size();
    // ASCII only from here on: one byte a character, in the form C reads.
    std::string s;
    s.reserve(std::size_t(n) + 1);
    qsizetype i = 0;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            s += '-';
        ++i;
    }
    int cifre = 0;
    bool separatore = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (cifra(c)) {
            s += char(c.unicode());
            ++cifre;
            r.cifreNonNulle = r.cifreNonNulle || c != u'0';
        } else if (!separatore && (c == u'.' || (forme.virgolaDecimale && c == u','))) {
            separatore = true;
            s += '.';
        } else {
            break;
        }
    }
    if (cifre == 0)
        return r;
    if (s.back() == '.')
        s.pop_back();   // "5." is 5
    if (i < n && (t[i] == u'E' || t[i] == u'e' || (forme.esponenteD && (t[i] == u'D' || t[i] == u'd')))) {
        s += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            if (t[i] == u'-')
                s += '-';
            ++i;
        }
        const qsizetype inizio = i;
        for (; i < n && cifra(t[i]); ++i)
            s += char(t[i].unicode());
        if (i == inizio)
            return r;
    }
    if (i != n)
        return r;
    r.forma = true;
    // from_chars wants a digit before the point and ignores the locale.
    const std::size_t segno = s[0] == '-' ? 1 : 0;
    if (s[segno] == '.')
        s.insert(segno, 1, '0');
    double v = 0.0;
    const auto [fine, errore] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (errore != std::errc() || fine != s.data() + s.size() || !std::isfinite(v))
        return r;   // beyond a double, or a non-zero number below its smallest
    if (r.cifreNonNulle && v == 0.0)
        return r;
    r.rappresentabile = true;
    r.valore = v == 0.0 ? 0.0 : v;   // no negative zero
    return r;
}

bool ParolaNonNumero(QStringView testo)
{
    QStringView t = testo.trimmed();
    if (!t.isEmpty() && (t.front() == u'+' || t.front() == u'-'))
        t = t.mid(1);
    if (t.isEmpty())
        return false;
    // Every one starts with "n", "i" or "1.#": any other first character
    // (nearly every stored number) tells them apart at once.
    const char16_t primo = t.front().unicode();
    if (primo != u'n' && primo != u'N' && primo != u'i' && primo != u'I' && primo != u'1')
        return false;
    return t.compare(u"nan", Qt::CaseInsensitive) == 0 || t.compare(u"inf", Qt::CaseInsensitive) == 0
           || t.compare(u"infinity", Qt::CaseInsensitive) == 0 || t.startsWith(u"1.#")
           || t.startsWith(u"nan(", Qt::CaseInsensitive);
}

} // namespace mGlobal
