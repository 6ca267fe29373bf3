#include "engine/utilita_calcolo.h"

#include "app/liste_generali.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/letture_figli.h"

#include <array>
#include <bit>
#include <charconv>
#include <string>
#include <cmath>
#include <cstdint>
#include <utility>

namespace mCalcolo {

namespace {

const QStringList& mesi()
{
    return ModuloA::NomiMesiBrevi();
}

// Days before the first of each month of a non-leap year (index 1 .. 12).
constexpr std::array<int, 13> giorniPrimaDelMese{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

} // namespace

double LeggiNumeroTesto(const QString& testo)
{
    return LeggiNumeroTesto(QStringView(testo));
}

double LeggiNumeroTesto(QStringView testo)
{
    // Plain decimal texts ("-12.5", "0.04", "20"), which is what the project
    // writers store, are read directly; anything else goes through the
    // stored-number reader. Both give the same value for a plain text.
    const qsizetype n = testo.size();
    if (n > 0 && n < 32) {
        char buf[32];
        bool punto = false;
        bool cifre = false;
        bool semplice = true;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = testo[i].unicode();
            if (c >= u'0' && c <= u'9') {
                cifre = true;
            } else if (c == u'.' && !punto) {
                punto = true;
            } else if (!(c == u'-' && i == 0)) {
                semplice = false;
                break;
            }
            buf[i] = char(c);
        }
        if (semplice && cifre) {
            // Up to 15 digits: the digits make an integer that a double holds
            // exactly, and so does the power of ten of the decimals; their
            // quotient is then rounded once, to the same double any correct
            // reader gives (the shortcut every decimal reader takes).
            std::uint64_t intero = 0;
            int numeroCifre = 0;
            int decimali = 0;
            bool dopoPunto = false;
            for (qsizetype i = 0; i < n; ++i) {
                const char c = buf[i];
                if (c == '.') {
                    dopoPunto = true;
                } else if (c != '-') {
                    intero = intero * 10 + std::uint64_t(c - '0');
                    ++numeroCifre;
                    if (dopoPunto)
                        ++decimali;
                }
            }
            if (numeroCifre <= 15) {
                static constexpr double potenze[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
                if (intero == 0)
                    return 0.0;
                const double v = double(intero) / potenze[decimali];
                return buf[0] == '-' ? -v : v;
            }
            double valore = 0.0;
            const char* inizio = buf;
            std::string conZero;
            if (buf[0] == '.' || (buf[0] == '-' && n > 1 && buf[1] == '.')) {
                conZero.assign(buf, std::size_t(n));
                conZero.insert(buf[0] == '-' ? 1 : 0, 1, '0');
                inizio = conZero.data();
            }
            const char* fine = inizio == buf ? buf + n : conZero.data() + conZero.size();
            const auto r = std::from_chars(inizio, fine, valore);
            if (r.ec == std::errc() && r.ptr == fine && std::isfinite(valore))
                return valore == 0.0 ? 0.0 : valore;
        }
    }
    return mGlobalFunctions::LeggiNumero(testo);
}

double LeggiNumeroFiglio(const XmlNode& nodo, const QString& tag)
{
    return LeggiNumeroTesto(nodo.GetChildContent(tag));
}

float LeggiSingleFiglio(const XmlNode& nodo, const QString& tag)
{
    return static_cast<float>(LeggiNumeroFiglio(nodo, tag));
}

bool LeggiFlagTesto(const QString& testo, bool& valore)
{
    return LeggiFlagTesto(QStringView(testo), valore);
}

bool LeggiFlagTesto(QStringView testo, bool& valore)
{
    // What the project writers store, recognised before any copy or case folding.
    if (testo == u"True" || testo == u"False") {
        valore = testo.size() == 4;
        return true;
    }
    const QStringView t = testo.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
        valore = true;
        return true;
    }
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
        valore = false;
        return true;
    }
    if (IniziaConNumero(t)) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok && std::isfinite(v)) {
            valore = v != 0.0;
            return true;
        }
    }
    return false;
}

bool LeggiFlagFiglio(const XmlNode& nodo, const QString& tag, bool& valore, QString& errore)
{
    const XmlNode figlio = nodo.GetChildWithTag(tag);
    if (!figlio) {
        errore = QStringLiteral("manca il campo \"%1\"").arg(tag);
        return false;
    }
    const QString testo = figlio.GetContent();
    if (!LeggiFlagTesto(testo, valore)) {
        errore = QStringLiteral("il campo \"%1\" vale \"%2\" invece di True o False").arg(tag, testo);
        return false;
    }
    return true;
}

bool IniziaConNumero(QStringView testo)
{
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && testo[i].isSpace())
        ++i;
    if (i < n && (testo[i] == u'-' || testo[i] == u'+'))
        ++i;
    if (i < n && testo[i] == u'.')
        ++i;
    return i < n && testo[i] >= u'0' && testo[i] <= u'9';
}

bool LeggiSerieMensile(const XmlNode& serie, Mensile& valori, int& mese)
{
    std::array<QStringView, 12> testi;
    LeggiValoriAttributi(serie, testi.data(), testi.size());
    for (int m = 1; m <= 12; ++m) {
        const QStringView testo = testi[std::size_t(m - 1)];
        if (!IniziaConNumero(testo)) {
            mese = m;
            return false;
        }
        valori[m] = static_cast<float>(LeggiNumeroTesto(testo));
    }
    return true;
}

void LeggiSerieMensileZero(const XmlNode& serie, Mensile& valori)
{
    std::array<QStringView, 12> testi;
    LeggiValoriAttributi(serie, testi.data(), testi.size());
    for (int m = 1; m <= 12; ++m)
        valori[m] = static_cast<float>(LeggiNumeroTesto(testi[std::size_t(m - 1)]));
}

FigliPerChiave FigliPerChiave::PerAttributo(const XmlNode& padre, const QString& tag, const QString& attributo)
{
    FigliPerChiave indice;
    indice.m_figli.reserve(padre.GetNumChildren());
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling())
        if (f.TagEquals(tag) && f.HasAttribute(attributo))
            indice.aggiungi(f.GetAttrValue(attributo), f);
    return indice;
}

FigliPerChiave FigliPerChiave::PerContenutoFiglio(const XmlNode& padre, const QString& figlio)
{
    FigliPerChiave indice;
    indice.m_figli.reserve(padre.GetNumChildren()); // one table, not grown child by child
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling())
        indice.aggiungi(f.GetChildContent(figlio), f);
    return indice;
}

QString TestoGenerale(float valore)
{
    // The same values recur across the elements of a project (factors of 1,
    // the irradiation of an exposure, areas): a small cache lets the results
    // share one text instead of allocating it again.
    struct Voce
    {
        std::uint32_t bit = 0;
        bool piena = false;
        QString testo;
    };
    thread_local std::array<Voce, 4096> cache;
    const auto bit = std::bit_cast<std::uint32_t>(valore);
    Voce& voce = cache[(bit ^ (bit >> 12) ^ (bit >> 24)) & 4095u];
    if (voce.piena && voce.bit == bit)
        return voce.testo;
    QString testo;
    if (!TestoSingoloRapido(valore, testo))
        testo = mGlobal::TestoNumero(valore);
    voce.bit = bit;
    voce.piena = true;
    voce.testo = testo;
    return testo;
}

bool TestoSingoloRapido(float valore, QString& testo)
{
    // The exact value |valore| = M x 2^E rounded to 7 significant digits,
    // halves away from zero, in integer arithmetic; then the general layout
    // (exponent form below 1E-04 and from 1E+07). Outside the range where the
    // integers fit, the caller uses the general converter.
    if (!std::isfinite(valore))
        return false;
    if (valore == 0.0f) {
        testo = QStringLiteral("0");
        return true;
    }
    int e2 = 0;
    const float m = std::frexp(std::fabs(valore), &e2);
    const auto mantissa = static_cast<unsigned __int128>(std::ldexp(m, 24)); // 2^23 <= M < 2^24
    const int esponente2 = e2 - 24;
    int k = static_cast<int>(std::floor(std::log10(std::fabs(double(valore)))));
    unsigned __int128 cifre = 0;
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        const int n = 6 - k;
        unsigned __int128 quoziente = 0;
        bool suPiu = false;
        if (n >= 0) {
            if (n > 30)
                return false;
            unsigned __int128 numeratore = mantissa;
            for (int i = 0; i < n; ++i)
                numeratore *= 10;
            if (esponente2 >= 0) {
                if (esponente2 > 20)
                    return false;
                quoziente = numeratore << esponente2;
            } else {
                const int s = -esponente2;
                if (s >= 126)
                    return false;
                quoziente = numeratore >> s;
                const unsigned __int128 resto = numeratore & ((static_cast<unsigned __int128>(1) << s) - 1);
                suPiu = resto >= (static_cast<unsigned __int128>(1) << (s - 1));
            }
        } else {
            if (esponente2 < 0 || esponente2 > 100 || -n > 30)
                return false;
            const unsigned __int128 numeratore = mantissa << esponente2;
            unsigned __int128 divisore = 1;
            for (int i = 0; i < -n; ++i)
                divisore *= 10;
            quoziente = numeratore / divisore;
            suPiu = 2 * (numeratore % divisore) >= divisore;
        }
        if (quoziente < 1000000) {
            --k;
            continue;
        }
        if (quoziente >= 10000000) {
            ++k;
            continue;
        }
        cifre = quoziente + (suPiu ? 1 : 0);
        break;
    }
    if (cifre == 0)
        return false;
    if (cifre == 10000000) {
        cifre = 1000000;
        ++k;
    }
    char d[8];
    auto v = static_cast<unsigned>(cifre);
    for (int i = 6; i >= 0; --i) {
        d[i] = char('0' + v % 10);
        v /= 10;
    }
    int nd = 7;
    while (nd > 1 && d[nd - 1] == '0')
        --nd;

    char buf[32];
    int p = 0;
    if (valore < 0.0f)
        buf[p++] = '-';
    if (k < -4 || k >= 7) {
        buf[p++] = d[0];
        if (nd > 1) {
            buf[p++] = '.';
            for (int i = 1; i < nd; ++i)
                buf[p++] = d[i];
        }
        buf[p++] = 'E';
        buf[p++] = k < 0 ? '-' : '+';
        const int a = k < 0 ? -k : k;
        if (a >= 100)
            buf[p++] = char('0' + a / 100);
        buf[p++] = char('0' + (a / 10) % 10);
        buf[p++] = char('0' + a % 10);
    } else if (k >= 0) {
        for (int i = 0; i <= k; ++i)
            buf[p++] = i < nd ? d[i] : '0';
        if (nd > k + 1) {
            buf[p++] = '.';
            for (int i = k + 1; i < nd; ++i)
                buf[p++] = d[i];
        }
    } else {
        buf[p++] = '0';
        buf[p++] = '.';
        for (int i = 0; i < -k - 1; ++i)
            buf[p++] = '0';
        for (int i = 0; i < nd; ++i)
            buf[p++] = d[i];
    }
    testo = QString::fromLatin1(buf, p);
    return true;
}

namespace {

// Recent texts of doubles, shared as for singles.
template <typename Converti>
QString testoDoppioInCache(double valore, int tipo, Converti&& converti)
{
    struct Voce
    {
        std::uint64_t bit = 0;
        int tipo = -1;
        QString testo;
    };
    thread_local std::array<Voce, 2048> cache;
    const auto bit = std::bit_cast<std::uint64_t>(valore);
    const std::uint64_t h = bit ^ (bit >> 17) ^ (bit >> 35) ^ (bit >> 52) ^ std::uint64_t(tipo);
    Voce& voce = cache[h & 2047u];
    if (voce.tipo == tipo && voce.bit == bit)
        return voce.testo;
    voce.bit = bit;
    voce.tipo = tipo;
    voce.testo = converti(valore);
    return voce.testo;
}

} // namespace

QString TestoGenerale(double valore)
{
    return testoDoppioInCache(valore, 0, [](double v) { return mGlobal::TestoNumero(v); });
}

QString TestoDecimale3(double valore)
{
    return testoDoppioInCache(valore, 1, [](double v) { return mGlobal::TestoDecimale(mGlobal::ArrotondaBancario(v, 3)); });
}

// The series element is copied from a model in one go rather than grown one
// attribute at a time.
XmlNode NuovaSerieMensile(const XmlNode& padre, const QString& tag)
{
    thread_local const XmlNode modello = [] {
        const XmlNode m = XmlNode::NuovoDocumento(QStringLiteral("Serie"));
        for (const QString& mese : mesi())
            m.AddAttribute(mese, QString());
        return m;
    }();
    modello.SetTag(tag);
    padre.AddChildTree(modello);
    return padre.LastChild();
}

XmlNode ScriviSerieTesti(const XmlNode& padre, const QString& tag, const std::array<QString, 12>& testi)
{
    const QStringList& nomi = mesi();
    Q_ASSERT(nomi.size() == 12);
    return padre.NewChildWithAttributes(tag, nomi.constData(), testi.data(), 12);
}

// The model's attributes are the months in order: each value goes to its place.
// Series that recur with the same tag and values (the irradiation of an
// exposure, the shading factors of an angle, factors of 1) are copied whole,
// texts included, from a copy of the last one written with them; the key is
// the tag and the bits of all twelve values. The table is large enough to
// keep a zone's recurring series until the next zone writes them again.
XmlNode ScriviSerieMensile(const XmlNode& padre, const QString& tag, const Mensile& valori)
{
    struct Voce
    {
        QString tag;
        std::array<std::uint32_t, 12> bit{};
        XmlNode serie; // none until the values come a second time
    };
    thread_local std::array<Voce, 1024> recenti;
    std::array<std::uint32_t, 12> bit{};
    std::uint32_t h = std::uint32_t(tag.size()) * 0x9E3779B9u;
    for (int m = 1; m <= 12; ++m) {
        bit[std::size_t(m - 1)] = std::bit_cast<std::uint32_t>(valori[m]);
        h = (h ^ bit[std::size_t(m - 1)]) * 0x01000193u;
    }
    if (!tag.isEmpty())
        h ^= std::uint32_t(tag.back().unicode()) * 0x85EBCA6Bu;
    Voce& voce = recenti[(h ^ (h >> 16)) & 1023u];
    // The same tag is nearly always the same literal: its characters are not compared again.
    const bool ripetuta =
        voce.bit == bit && (voce.tag.constData() == tag.constData() ? voce.tag.size() == tag.size() : voce.tag == tag);
    if (ripetuta && voce.serie) {
        if (!padre.AddChildTree(voce.serie))
            return {};
        return padre.LastChild();
    }
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = TestoGenerale(valori[m]);
    if (ripetuta && padre) {
        // Coming a second time, the series is kept on its own, in memory
        // the results' copies share: one carved from the results would hold
        // all of them past their emptying. It is made under a document of
        // the thread's, with no blocks of its own, and taken out of it.
        thread_local const XmlNode deposito = XmlNode::NuovoDocumento(QStringLiteral("Serie"));
        voce.serie = ScriviSerieTesti(deposito, tag, testi);
        voce.serie.RemoveFromTree();
        if (!padre.AddChildTree(voce.serie))
            return {};
        return padre.LastChild();
    }
    const XmlNode e = ScriviSerieTesti(padre, tag, testi);
    if (!ripetuta) {
        voce.tag = tag;
        voce.bit = bit;
        voce.serie = XmlNode();
    }
    return e;
}

XmlNode ScriviSerieMensile(const XmlNode& padre, const QString& tag, const Mensile64& valori)
{
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = TestoGenerale(valori[m]);
    return ScriviSerieTesti(padre, tag, testi);
}

XmlNode ScriviSerieMensileDecimale(const XmlNode& padre, const QString& tag, const Mensile64& valori)
{
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = TestoDecimale3(valori[m]);
    return ScriviSerieTesti(padre, tag, testi);
}

int GiornoAnno(int giorno, int mese)
{
    int anno = 0;
    while (mese < 1) {
        mese += 12;
        --anno;
    }
    while (mese > 12) {
        mese -= 12;
        ++anno;
    }
    return anno * 365 + giorniPrimaDelMese[mese] + giorno;
}

int DistanzaGiorni(int g1, int m1, int a1, int g2, int m2, int a2)
{
    const int d1 = (a1 - 2010) * 365 + GiornoAnno(g1, m1);
    const int d2 = (a2 - 2010) * 365 + GiornoAnno(g2, m2);
    return d2 > d1 ? d2 - d1 : d1 - d2;
}

QString TestoData(int giorno, int mese)
{
    return QStringLiteral("%1/%2").arg(giorno, 2, 10, QChar(u'0')).arg(mese, 2, 10, QChar(u'0'));
}

QString DescriviZona(const XmlNode& zona)
{
    QString nome = zona.GetChildContent(QStringLiteral("Descrizione"));
    if (nome.isEmpty())
        nome = zona.GetAttrValue(QStringLiteral("id"));
    return QStringLiteral("zona \"%1\"").arg(nome);
}

QString DescriviElemento(const QString& tipo, int numero, const XmlNode& elemento)
{
    QString testo = QStringLiteral("%1 n. %2").arg(tipo).arg(numero);
    const QString descrizione = elemento.GetChildContent(QStringLiteral("Descrizione"));
    if (!descrizione.isEmpty())
        testo += QStringLiteral(" (\"%1\")").arg(descrizione);
    return testo;
}

} // namespace mCalcolo
