#include "xml/xml_io.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <new>
#include <limits>
#include <string>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>

namespace brx::xml {

namespace {

// ---------------------------------------------------------------------------
// Decoding
// ---------------------------------------------------------------------------

// Windows-1252 for the bytes 0x80-0x9F; the five undefined ones map to the
// C1 control of the same value, so no byte is ever lost.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The passes over the bytes go by blocks, the progress told between them.
constexpr qsizetype kBlocco = qsizetype(1) << 18;

// windows-1252 to UTF-8 in the same buffer: the buffer grows by the extra
// bytes, the text moves to its tail and is converted forwards (the write
// position never passes the read position).
void cp1252InUtf8(QByteArray& buf, brx::xml::PassiLettura& passi)
{
    const qsizetype n = buf.size();
    const auto* p = reinterpret_cast<const unsigned char*>(buf.constData());
    // Counting, then converting: half of the phase each.
    qsizetype extra = 0;
    for (qsizetype a = 0; a < n; a += kBlocco) {
        passi.Passo(a, 2 * n);
        const qsizetype b = std::min(n, a + kBlocco);
        for (qsizetype k = a; k < b; ++k)
            if (p[k] >= 0x80)
                extra += (p[k] < 0xA0 && kCp1252[p[k] - 0x80] >= 0x800) ? 2 : 1;
    }
    if (extra == 0)
        return;
    buf.resize(n + extra);
    auto* d = reinterpret_cast<unsigned char*>(buf.data());
    std::memmove(d + extra, d, size_t(n));
    const unsigned char* src = d + extra;
    unsigned char* q = d;
    for (qsizetype a = 0; a < n; a += kBlocco) {
        passi.Passo(n + a, 2 * n);
        const qsizetype fine = std::min(n, a + kBlocco);
        for (qsizetype i = a; i < fine; ++i) {
            const unsigned char b = src[i];
            if (b < 0x80) {
                *q++ = b;
                continue;
            }
            const char16_t c = (b < 0xA0) ? kCp1252[b - 0x80] : char16_t(b);
            if (c < 0x800) {
                *q++ = static_cast<unsigned char>(0xC0 | (c >> 6));
                *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            } else {
                *q++ = static_cast<unsigned char>(0xE0 | (c >> 12));
                *q++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *q++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            }
        }
    }
    Q_ASSERT(q == d + n + extra);
}

enum class CodificaLetta { Nessuna, Utf8, Cp1252, Altra };

bool spazioXml(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The encoding named by a leading <?xml ... encoding="..."?>.
CodificaLetta codificaDichiarata(QByteArrayView b)
{
    if (!b.startsWith("<?xml") || b.size() < 6 || !spazioXml(b[5]))
        return CodificaLetta::Nessuna;
    const QByteArrayView testa = b.first(std::min<qsizetype>(b.size(), 1024));
    const qsizetype fine = testa.indexOf("?>");
    if (fine < 0)
        return CodificaLetta::Nessuna;
    const QByteArrayView decl = testa.first(fine);
    qsizetype k = decl.indexOf("encoding");
    if (k < 0)
        return CodificaLetta::Nessuna;
    k += 8;
    while (k < decl.size() && spazioXml(decl[k]))
        ++k;
    if (k >= decl.size() || decl[k] != '=')
        return CodificaLetta::Nessuna;
    ++k;
    while (k < decl.size() && spazioXml(decl[k]))
        ++k;
    if (k >= decl.size() || (decl[k] != '"' && decl[k] != '\''))
        return CodificaLetta::Nessuna;
    const char apice = decl[k++];
    const qsizetype chiusa = decl.indexOf(apice, k);
    if (chiusa < 0)
        return CodificaLetta::Nessuna;
    const QByteArray nome = decl.sliced(k, chiusa - k).toByteArray().trimmed().toLower();
    if (nome == "utf-8" || nome == "utf8")
        return CodificaLetta::Utf8;
    static const char* const latini[] = {
        "iso-8859-1", "iso8859-1", "iso_8859-1", "iso-8859-1:1987", "latin1", "latin-1", "l1",
        "cp819", "ibm819", "iso-ir-100", "windows-1252", "cp1252", "x-cp1252", "us-ascii", "ascii",
    };
    for (const char* l : latini)
        if (nome == l)
            return CodificaLetta::Cp1252;
    return CodificaLetta::Altra;
}

// Length of the valid UTF-8 sequence at p (1 to 4), 0 when the byte there
// cannot start one (no overlong forms, no encoded surrogates, nothing above
// U+10FFFF); with punto, the code point it holds.
int sequenzaUtf8(const unsigned char* p, const unsigned char* fine, char32_t* punto = nullptr)
{
    const unsigned char b = *p;
    if (b < 0x80) {
        if (punto)
            *punto = b;
        return 1;
    }
    int lunghezza = 0;
    char32_t cp = 0;
    char32_t minimo = 0;
    if ((b & 0xE0) == 0xC0) {
        lunghezza = 2;
        cp = b & 0x1F;
        minimo = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        lunghezza = 3;
        cp = b & 0x0F;
        minimo = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        lunghezza = 4;
        cp = b & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    if (fine - p < lunghezza)
        return 0;
    for (int k = 1; k < lunghezza; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    if (punto)
        *punto = cp;
    return lunghezza;
}

// UTF-8 with invalid bytes: each becomes U+FFFD, every valid character stays;
// the count and the place of the first go to the user.
void riparaUtf8(QByteArray& buf, EsitoCaricamentoXml* esito)
{
    const auto* inizio = reinterpret_cast<const unsigned char*>(buf.constData());
    const auto* fine = inizio + buf.size();
    QByteArray out;
    out.reserve(buf.size() + 64);
    qint64 nonValidi = 0;
    int riga = 1, colonna = 1, primaRiga = 0, primaColonna = 0;
    for (const unsigned char* p = inizio; p < fine;) {
        const int n = sequenzaUtf8(p, fine);
        if (n == 0) {
            if (nonValidi++ == 0) {
                primaRiga = riga;
                primaColonna = colonna;
            }
            out.append("\xEF\xBF\xBD", 3);
            ++p;
            ++colonna;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), n);
        if (*p == '\n') {
            ++riga;
            colonna = 1;
        } else {
            ++colonna;
        }
        p += n;
    }
    buf = std::move(out);
    if (esito && nonValidi > 0) {
        esito->avvisi << (nonValidi == 1
                              ? QStringLiteral("Il file contiene un byte non valido per la codifica UTF-8 alla riga "
                                               "%1, colonna %2: è stato sostituito dal carattere \u00AB\uFFFD\u00BB; "
                                               "tutto il resto del testo è stato letto com'è.")
                                    .arg(primaRiga)
                                    .arg(primaColonna)
                              : QStringLiteral("Il file contiene %1 byte non validi per la codifica UTF-8 (il primo alla "
                                               "riga %2, colonna %3): sono stati sostituiti dal carattere "
                                               "\u00AB\uFFFD\u00BB; tutto il resto del testo è stato letto com'è.")
                                    .arg(nonValidi)
                                    .arg(primaRiga)
                                    .arg(primaColonna));
    }
}

// ---------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------

bool soloSpazi(const char* s)
{
    for (; *s; ++s)
        if (!spazioXml(*s))
            return false;
    return true;
}

} // namespace

// UTF-8 to a QString, keeping a leading U+FEFF (QString::fromUtf8 drops it
// as a byte order mark, which would empty a tag made of it). Invalid
// sequences, overlong forms and encoded surrogates become U+FFFD.
QString daUtf8(const char* s, std::size_t n)
{
    QString out(qsizetype(n), Qt::Uninitialized);
    char16_t* q = reinterpret_cast<char16_t*>(out.data());
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* fine = p + n;
    while (p < fine) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *q++ = b;
            ++p;
            continue;
        }
        char32_t cp = 0;
        const int lunghezza = sequenzaUtf8(p, fine, &cp);
        if (lunghezza == 0) {
            *q++ = 0xFFFD;
            ++p;
            continue;
        }
        p += lunghezza;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *q++ = char16_t(0xD800 + (cp >> 10));
            *q++ = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *q++ = char16_t(cp);
        }
    }
    out.resize(q - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

namespace {

class Costruttore
{
public:
    // Small texts (copies of a subtree, short documents) get plain elements
    // and a small name cache: an arena block would outweigh them.
    explicit Costruttore(std::size_t byteTesto, QStringList* avvisi = nullptr)
        : m_arena(byteTesto >= kSogliaArena ? new Arena : nullptr),
          m_cache(byteTesto >= kSogliaArena ? kVoci : kVociPiccolo),
          m_avvisi(avvisi)
    {
    }
    ~Costruttore()
    {
        if (m_arena)
            m_arena->togli();
    }
    Costruttore(const Costruttore&) = delete;
    Costruttore& operator=(const Costruttore&) = delete;

    // `elementi`: how many the text holds at most, for the steps told.
    Rif costruisci(pugi::xml_node radice, PassiLettura& passi, qint64 elementi)
    {
        qint64 fatti = 0;
        qint64 prossimo = passi.Passo(0, elementi);
        Rif e = nuovo();
        struct Lavoro
        {
            pugi::xml_node n;
            XmlElemento* e; // owned by its parent (or by `e` for the root)
        };
        std::vector<Lavoro> pila;
        pila.push_back({radice, e.get()});
        while (!pila.empty()) {
            const Lavoro l = pila.back();
            pila.pop_back();
            if (++fatti >= prossimo)
                prossimo = passi.Passo(fatti, elementi);
            XmlElemento& el = *l.e;
            el.tag = nome(l.n.name());
            std::size_t nAttributi = 0;
            for (pugi::xml_attribute a = l.n.first_attribute(); a; a = a.next_attribute())
                ++nAttributi;
            if (nAttributi) {
                el.attributi.reserve(nAttributi);
                for (pugi::xml_attribute a = l.n.first_attribute(); a; a = a.next_attribute())
                    el.attributi.push_back({nome(a.name()), testo(a.value())});
            }
            std::size_t quanti = 0;
            bool primoTesto = true;
            for (pugi::xml_node c = l.n.first_child(); c; c = c.next_sibling()) {
                switch (c.type()) {
                case pugi::node_element:
                    ++quanti;
                    break;
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    if (primoTesto)
                        el.contenuto = testo(c.value());
                    else
                        el.contenuto = el.contenuto.qstring() + testo(c.value());
                    primoTesto = false;
                    break;
                default:
                    break;
                }
            }
            if (m_avvisi)
                togliMarcati(el);
            if (quanti == 0)
                continue;
            el.figli.reserve(quanti);
            for (pugi::xml_node c = l.n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element)
                    continue;
                Rif f = nuovo();
                f->padre = &el;
                f->indiceHint = std::uint32_t(el.figli.size());
                pila.push_back({c, f.get()});
                el.figli.push_back(std::move(f));
            }
        }
        if (m_avvisi && m_elementiAltri > 0)
            *m_avvisi << QStringLiteral("Caratteri non ammessi in XML sono stati tolti anche da altri %1 elementi.")
                             .arg(m_elementiAltri);
        return e;
    }

private:
    // Characters marked by preparaFile (U+FFFF) leave the texts; the rest of
    // each text stays. Reported once per element, with its path.
    void togliMarcati(XmlElemento& el)
    {
        const QChar marcatore(char16_t(0xFFFF));
        auto togli = [&](Testo& t) {
            const qsizetype k = t.vista().count(marcatore);
            if (k)
                t = t.qstring().remove(marcatore);
            return k;
        };
        qsizetype tolti = togli(el.contenuto);
        for (std::size_t i = 0; i < el.attributi.size(); ++i)
            if (el.attributi[i].valore.vista().contains(marcatore))
                tolti += togli(el.attributi.modifica(i).valore);
        if (tolti == 0)
            return;
        if (m_elementiSegnalati >= kMassimoSegnalati) {
            ++m_elementiAltri;
            return;
        }
        ++m_elementiSegnalati;
        QStringList percorso;
        for (const XmlElemento* x = &el; x; x = x->padre)
            percorso.prepend(x->tag.qstring());
        *m_avvisi << (tolti == 1 ? QStringLiteral("Nell'elemento \"%1\" (%2) è stato tolto un carattere che XML 1.0 "
                                                  "non ammette (carattere di controllo); il resto del testo è stato "
                                                  "conservato.")
                                       .arg(el.tag.qstring(), percorso.join(QStringLiteral(" > ")))
                                 : QStringLiteral("Nell'elemento \"%1\" (%2) sono stati tolti %3 caratteri che XML 1.0 "
                                                  "non ammette (caratteri di controllo); il resto del testo è stato "
                                                  "conservato.")
                                       .arg(el.tag.qstring(), percorso.join(QStringLiteral(" > ")))
                                       .arg(tolti));
    }

    Rif nuovo()
    {
#if defined(__SANITIZE_ADDRESS__)
        return Rif::nuovo(); // one allocation each, so the sanitizer sees every element
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return Rif::nuovo();
#endif
#endif
        if (!m_arena)
            return Rif::nuovo();
        auto* e = new (m_arena->prendi(sizeof(XmlElemento))) XmlElemento;
        e->impostaArena(m_arena);
        m_arena->aggiungi();
        return Rif(e);
    }

    // Short texts ("True", "False", "0", list codes) repeat a lot; longer ones
    // are converted each time.
    QString testo(const char* s)
    {
        if (!*s)
            return QString();
        std::size_t n = 0;
        while (n <= kTestoBreve && s[n])
            ++n;
        if (n <= kTestoBreve)
            return condiviso(s, n);
        n += std::strlen(s + n);
        return daUtf8(s, n);
    }

    // Tags and attribute names: one shared string per name.
    QString nome(const char* s) { return condiviso(s, std::strlen(s)); }

    // A direct-mapped cache of recent strings (keys point into the parse buffer).
    QString condiviso(const char* s, std::size_t n)
    {
        std::uint32_t h = 2166136261u;
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ std::uint8_t(s[i])) * 16777619u;
        Voce& v = m_cache[(h ^ (h >> 15)) & (m_cache.size() - 1)];
        if (v.n == n && v.chiave && std::memcmp(v.chiave, s, n) == 0)
            return v.testo;
        v.chiave = s;
        v.n = n;
        v.testo = daUtf8(s, n);
        return v.testo;
    }

    struct Voce
    {
        const char* chiave = nullptr;
        std::size_t n = 0;
        QString testo;
    };
    static constexpr std::size_t kTestoBreve = 8;
    static constexpr std::size_t kVoci = 2048;       // powers of two
    static constexpr std::size_t kVociPiccolo = 64;
    static constexpr std::size_t kSogliaArena = std::size_t(64) << 10;
    static constexpr int kMassimoSegnalati = 20;
    Arena* m_arena;
    std::vector<Voce> m_cache;
    QStringList* m_avvisi;
    int m_elementiSegnalati = 0;
    qint64 m_elementiAltri = 0;
};

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

enum class Destinazione { Latin1, Utf8, Testo };

constexpr int kRientroMassimo = 32; // deeper levels share the same indentation

// Growable output without zero filling; writers reserve the worst case of
// a piece, then fill it through a raw pointer.
template <typename U>
class Buffer
{
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { std::free(m_dati); }

    U* riserva(std::size_t n)
    {
        if (m_capacita - m_usati < n) {
            std::size_t nuova = std::max<std::size_t>(m_capacita * 2, 1 << 16);
            while (nuova - m_usati < n)
                nuova *= 2;
            U* d = static_cast<U*>(std::realloc(m_dati, nuova * sizeof(U)));
            if (!d)
                throw std::bad_alloc();
            m_dati = d;
            m_capacita = nuova;
        }
        return m_dati + m_usati;
    }
    void fatto(U* fine) { m_usati = std::size_t(fine - m_dati); }
    void svuota() { m_usati = 0; }
    const U* dati() const { return m_dati; }
    std::size_t size() const { return m_usati; }

private:
    U* m_dati = nullptr;
    std::size_t m_capacita = 0;
    std::size_t m_usati = 0;
};

template <Destinazione D>
class Scrittore
{
public:
    using Unita = std::conditional_t<D == Destinazione::Testo, char16_t, char>;
    Buffer<Unita> out;
    bool nomeNonRappresentabile = false;
    // Byte output may go to a device as it is produced, a piece at a time.
    QIODevice* uscita = nullptr;
    bool erroreUscita = false;

    void scarica()
    {
        if constexpr (D != Destinazione::Testo) {
            if (uscita && out.size() > 0) {
                if (uscita->write(out.dati(), qint64(out.size())) != qint64(out.size()))
                    erroreUscita = true;
                out.svuota();
            }
        }
    }
    void scaricaSeServe()
    {
        if (uscita && out.size() >= kPezzo)
            scarica();
    }
    static constexpr std::size_t kPezzo = std::size_t(64) << 10;

    static Unita* copia(Unita* p, const char* s)
    {
        for (; *s; ++s)
            *p++ = Unita(*s);
        return p;
    }

    void ascii(const char* s)
    {
        Unita* p = out.riserva(std::strlen(s));
        out.fatto(copia(p, s));
    }
    void ascii(char c)
    {
        Unita* p = out.riserva(1);
        *p++ = Unita(c);
        out.fatto(p);
    }

    static Unita* riferimento(Unita* q, char32_t cp)
    {
        char buf[16];
        char* r = buf + sizeof buf;
        *--r = '\0';
        *--r = ';';
        do {
            *--r = char('0' + cp % 10);
            cp /= 10;
        } while (cp);
        *--r = '#';
        *--r = '&';
        return copia(q, r);
    }

    void riferimento(char32_t cp) { out.fatto(riferimento(out.riserva(12), cp)); }

    // A character beyond ASCII (at most 10 units).
    static Unita* codice(Unita* q, char32_t cp)
    {
        if constexpr (D == Destinazione::Testo) {
            if (cp >= 0x10000) {
                cp -= 0x10000;
                *q++ = char16_t(0xD800 + (cp >> 10));
                *q++ = char16_t(0xDC00 + (cp & 0x3FF));
            } else {
                *q++ = char16_t(cp);
            }
        } else if constexpr (D == Destinazione::Latin1) {
            // 0x80-0x9F would be read back as windows-1252.
            if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
                *q++ = char(cp);
            else
                q = riferimento(q, cp);
        } else {
            if (cp < 0x80) {
                *q++ = char(cp);
            } else if (cp < 0x800) {
                *q++ = char(0xC0 | (cp >> 6));
                *q++ = char(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                *q++ = char(0xE0 | (cp >> 12));
                *q++ = char(0x80 | ((cp >> 6) & 0x3F));
                *q++ = char(0x80 | (cp & 0x3F));
            } else {
                *q++ = char(0xF0 | (cp >> 18));
                *q++ = char(0x80 | ((cp >> 12) & 0x3F));
                *q++ = char(0x80 | ((cp >> 6) & 0x3F));
                *q++ = char(0x80 | (cp & 0x3F));
            }
        }
        return q;
    }

    // Escaped text or attribute value. Characters that the XML text could not
    // carry as themselves become references, so the parse gives them back.
    void testo(QStringView s, bool attributo)
    {
        const char16_t* p = s.utf16();
        const char16_t* fine = p + s.size();
        // Worst case: "&#1114111;" for a pair, "&#65533;" or "&quot;" for one unit.
        Unita* q = out.riserva(std::size_t(s.size()) * 8 + 16);
        while (p < fine) {
            const char16_t c = *p++;
            if (c >= 0x20 && c < 0x7F) {
                switch (c) {
                case u'&': q = copia(q, "&amp;"); break;
                case u'<': q = copia(q, "&lt;"); break;
                case u'>': q = copia(q, "&gt;"); break;
                case u'"':
                    if (attributo)
                        q = copia(q, "&quot;");
                    else
                        *q++ = Unita(c);
                    break;
                default: *q++ = Unita(c); break;
                }
                continue;
            }
            if (c < 0x20) {
                if (c == 0)
                    continue; // U+0000 cannot be stored in XML
                // A file is XML 1.0, which holds no other control character, not
                // even as a reference; a text copy in memory keeps them all.
                if constexpr (D != Destinazione::Testo)
                    if (c != u'\n' && c != u'\t' && c != u'\r')
                        continue;
                if ((c == u'\n' || c == u'\t') && !attributo)
                    *q++ = Unita(c);
                else
                    q = riferimento(q, c);
                continue;
            }
            if constexpr (D != Destinazione::Testo)
                if (c == 0xFFFE || c == 0xFFFF)
                    continue;
            char32_t cp = c;
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (p < fine && *p >= 0xDC00 && *p <= 0xDFFF) {
                    cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p) - 0xDC00);
                    ++p;
                } else {
                    cp = 0xFFFD;
                }
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                cp = 0xFFFD;
            }
            q = codice(q, cp);
        }
        out.fatto(q);
    }

    // Tag and attribute names are written as they are.
    void nome(QStringView s)
    {
        const char16_t* p = s.utf16();
        const char16_t* fine = p + s.size();
        Unita* q = out.riserva(std::size_t(s.size()) * 4 + 4);
        while (p < fine) {
            const char16_t c = *p++;
            if constexpr (D == Destinazione::Testo) {
                *q++ = c;
            } else if constexpr (D == Destinazione::Latin1) {
                if (c >= 0x80 && (c < 0xA0 || c > 0xFF)) {
                    nomeNonRappresentabile = true;
                    *q++ = '?';
                } else {
                    *q++ = char(c);
                }
            } else {
                char32_t cp = c;
                if (c >= 0xD800 && c <= 0xDBFF && p < fine && *p >= 0xDC00 && *p <= 0xDFFF)
                    cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                else if (c >= 0xD800 && c <= 0xDFFF)
                    cp = 0xFFFD; // a lone half of a pair
                q = codice(q, cp);
            }
        }
        out.fatto(q);
    }

    void rientro(int livello)
    {
        const std::size_t n = std::size_t(std::min(livello, kRientroMassimo)) * 2;
        Unita* q = out.riserva(n);
        std::fill(q, q + n, Unita(' '));
        out.fatto(q + n);
    }

    static bool tuttoSpazi(QStringView s)
    {
        for (const QChar c : s)
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return false;
        return true;
    }

    void apertura(const XmlElemento& e)
    {
        ascii('<');
        nome(e.tag.vista());
        for (const Attributo& a : e.attributi) {
            ascii(' ');
            nome(a.nome.vista());
            ascii("=\"");
            testo(a.valore.vista(), true);
            ascii('"');
        }
    }

    // Content of an element that also has children. Blank text between child
    // elements is dropped by the reader as indentation, so blanks alone are
    // written as references, which the reader keeps.
    void contenutoMisto(QStringView c)
    {
        if (tuttoSpazi(c)) {
            for (const QChar ch : c)
                riferimento(ch.unicode());
        } else {
            testo(c, false);
        }
    }

    // Indented layout; an element with both content and children is written
    // with its whole subtree on one line, so no indentation enters its text.
    void elemento(const XmlElemento& radice)
    {
        struct Cornice
        {
            const XmlElemento* e;
            std::size_t prossimo;
            int livello;
            bool compattoDentro;
            bool compattoFuori;
        };
        std::vector<Cornice> pila;

        auto apri = [&](const XmlElemento& e, int livello, bool compatto) {
            if (!compatto)
                rientro(livello);
            apertura(e);
            if (e.figli.empty()) {
                if (e.contenuto.isEmpty()) {
                    ascii(" />");
                } else {
                    ascii('>');
                    testo(e.contenuto.vista(), false);
                    ascii("</");
                    nome(e.tag.vista());
                    ascii('>');
                }
                if (!compatto)
                    ascii('\n');
                return;
            }
            ascii('>');
            const bool dentro = compatto || !e.contenuto.isEmpty();
            if (!e.contenuto.isEmpty())
                contenutoMisto(e.contenuto.vista());
            if (!dentro)
                ascii('\n');
            pila.push_back({&e, 0, livello, dentro, compatto});
        };

        apri(radice, 0, false);
        while (!pila.empty()) {
            Cornice& c = pila.back();
            scaricaSeServe();
            if (c.prossimo < c.e->figli.size()) {
                const XmlElemento& f = *c.e->figli[c.prossimo++];
                apri(f, c.livello + 1, c.compattoDentro); // may invalidate c
                continue;
            }
            if (!c.compattoDentro)
                rientro(c.livello);
            ascii("</");
            nome(c.e->tag.vista());
            ascii('>');
            const bool fuori = c.compattoFuori;
            pila.pop_back();
            if (!fuori)
                ascii('\n');
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------

namespace {

QString descrizioneErrore(pugi::xml_parse_status stato)
{
    switch (stato) {
    case pugi::status_unrecognized_tag: return QStringLiteral("tag non riconoscibile");
    case pugi::status_bad_pi: return QStringLiteral("istruzione di elaborazione non valida");
    case pugi::status_bad_comment: return QStringLiteral("commento non valido");
    case pugi::status_bad_cdata: return QStringLiteral("sezione CDATA non valida");
    case pugi::status_bad_doctype: return QStringLiteral("dichiarazione DOCTYPE non valida");
    case pugi::status_bad_pcdata: return QStringLiteral("testo non valido");
    case pugi::status_bad_start_element: return QStringLiteral("tag di apertura non valido");
    case pugi::status_bad_attribute: return QStringLiteral("attributo non valido");
    case pugi::status_bad_end_element: return QStringLiteral("tag di chiusura non valido");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("tag di chiusura che non corrisponde a quello di apertura, o elemento non chiuso");
    case pugi::status_no_document_element: return QStringLiteral("nessun elemento radice");
    default: return QStringLiteral("testo non leggibile come XML");
    }
}

void rifiuta(EsitoCaricamentoXml* esito, EsitoCaricamentoXml::Errore errore, const QString& descrizione,
             qsizetype offset)
{
    if (!esito)
        return;
    esito->errore = errore;
    esito->descrizione = descrizione;
    esito->riga = 0;
    esito->colonna = int(std::min<qsizetype>(std::max<qsizetype>(offset, -1), std::numeric_limits<int>::max()));
    // The caller turns the offset (kept in colonna, riga 0) into a line and
    // a column on the text as it was before the parse changed it.
}

} // namespace

namespace {

// The parse is one call of the parser, a good part of a large file's read:
// it tells how far it is through the memory it takes for its tree, page by
// page, against what the text's tags make (a node for about every "<"), so
// that a bar moves with it rather than standing still until it returns.
struct AnalisiInCorso
{
    PassiLettura* passi;
    qint64 presi, attesi, prossimo;
};
thread_local AnalisiInCorso* analisiInCorso = nullptr;

void* PrendiMemoriaAnalisi(size_t byte)
{
    void* memoria = std::malloc(byte);
    AnalisiInCorso* a = analisiInCorso;
    if (!a || !memoria)
        return memoria;
    a->presi += qint64(byte);
    if (a->presi >= a->prossimo) {
        // What the handler reads meanwhile (the screen painted) is no part
        // of this parse; and nothing it throws goes through the parser.
        analisiInCorso = nullptr;
        try {
            a->prossimo = a->passi->Passo(std::min(a->presi, a->attesi), a->attesi);
        } catch (...) {
            a->prossimo = std::numeric_limits<qint64>::max();
        }
        analisiInCorso = a;
    }
    return memoria;
}

void RendiMemoriaAnalisi(void* memoria) { std::free(memoria); }

// The parser's allocator, set before any thread parses: malloc and free, as
// its default, counted while a parse is followed.
[[maybe_unused]] const bool allocatoreAnalisi =
    (pugi::set_memory_management_functions(PrendiMemoriaAnalisi, RendiMemoriaAnalisi), true);

// While it lives, the parser's pages are counted for `passi`.
class ContaAnalisi
{
public:
    ContaAnalisi(PassiLettura& passi, const QByteArray& testo)
    {
        if (!passi.Attivo())
            return;
        // A node of the parser takes 64 bytes.
        const qint64 segni = std::count(testo.cbegin(), testo.cend(), '<');
        conta_ = {&passi, 0, std::max<qint64>(1, segni * 64), 0};
        precedente_ = std::exchange(analisiInCorso, &conta_);
        attivo_ = true;
    }
    ~ContaAnalisi()
    {
        if (attivo_)
            analisiInCorso = precedente_;
    }
    ContaAnalisi(const ContaAnalisi&) = delete;
    ContaAnalisi& operator=(const ContaAnalisi&) = delete;

private:
    AnalisiInCorso conta_{};
    AnalisiInCorso* precedente_ = nullptr;
    bool attivo_ = false;
};

} // namespace

Rif analizzaUtf8(QByteArray& utf8, EsitoCaricamentoXml* esito, bool togliMarcati, PassiLettura* passi)
{
    using Errore = EsitoCaricamentoXml::Errore;
    PassiLettura nessuno;
    PassiLettura& pa = passi ? *passi : nessuno;
    if (utf8.isEmpty()) {
        rifiuta(esito, Errore::NonXml, QStringLiteral("il file è vuoto"), -1);
        return {};
    }
    if (const void* nul = std::memchr(utf8.constData(), 0, size_t(utf8.size()))) {
        rifiuta(esito, Errore::NonXml, QStringLiteral("carattere nullo: non è un file di testo"),
                static_cast<const char*>(nul) - utf8.constData());
        return {};
    }
    // The parse is one call: its phase is told at its start, as it takes
    // memory (ContaAnalisi) and at its end.
    pa.Fase(fasi_lettura::Analizzato);
    pugi::xml_document doc;
    // No DTD processing: a DOCTYPE is parsed only to be refused below; only the
    // predefined entities and character references are expanded. Parsed as a
    // fragment so that text outside the root shows up and can be refused.
    const unsigned opzioni = pugi::parse_fragment | pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol
                             | pugi::parse_wconv_attribute | pugi::parse_ws_pcdata_single
                             | pugi::parse_doctype;
    pugi::xml_parse_result r;
    {
        const ContaAnalisi conta(pa, utf8);
        r = doc.load_buffer_inplace(utf8.data(), size_t(utf8.size()), opzioni, pugi::encoding_utf8);
    }
    if (r.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (r.status != pugi::status_ok) {
        rifiuta(esito, Errore::NonXml, descrizioneErrore(r.status), qsizetype(r.offset));
        return {};
    }
    pugi::xml_node radice;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_element:
            if (radice) { // a document has one root
                rifiuta(esito, Errore::NonXml, QStringLiteral("più di un elemento radice"), n.offset_debug());
                return {};
            }
            radice = n;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!soloSpazi(n.value())) {
                rifiuta(esito, Errore::NonXml, QStringLiteral("testo fuori dall'elemento radice"), n.offset_debug());
                return {};
            }
            break;
        case pugi::node_doctype:
            rifiuta(esito, Errore::Doctype, QStringLiteral("dichiarazione DOCTYPE"), n.offset_debug());
            return {};
        default:
            break;
        }
    }
    if (!radice) {
        rifiuta(esito, Errore::NonXml, descrizioneErrore(pugi::status_no_document_element), -1);
        return {};
    }
    QStringList scarto;
    QStringList* avvisi = togliMarcati ? (esito ? &esito->avvisi : &scarto) : nullptr;
    pa.Fase(fasi_lettura::Costruito);
    return Costruttore(std::size_t(utf8.size()), avvisi).costruisci(radice, pa, esito ? esito->elementi : 0);
}

void decodificaInUtf8(QByteArray& buf, EsitoCaricamentoXml* esito, PassiLettura* passi)
{
    PassiLettura nessuno;
    PassiLettura& pa = passi ? *passi : nessuno;
    pa.Fase(fasi_lettura::Decodificato);
    const QByteArrayView b(buf);
    if (b.startsWith("\xEF\xBB\xBF")) {
        buf.remove(0, 3);
        if (!QByteArrayView(buf).isValidUtf8())
            riparaUtf8(buf, esito);
        return;
    }
    auto utf16 = [&](QStringConverter::Encoding enc, qsizetype salta) {
        QStringDecoder dec(enc, QStringConverter::Flag::Stateless);
        const QString s = dec.decode(b.sliced(salta));
        buf = s.toUtf8();
    };
    if (b.startsWith("\xFF\xFE"))
        return utf16(QStringConverter::Utf16LE, 2);
    if (b.startsWith("\xFE\xFF"))
        return utf16(QStringConverter::Utf16BE, 2);
    if (b.size() >= 4 && b[0] == '<' && b[1] == '\0' && b[2] == '?' && b[3] == '\0')
        return utf16(QStringConverter::Utf16LE, 0);
    if (b.size() >= 4 && b[0] == '\0' && b[1] == '<' && b[2] == '\0' && b[3] == '?')
        return utf16(QStringConverter::Utf16BE, 0);

    switch (codificaDichiarata(b)) {
    case CodificaLetta::Cp1252:
        return cp1252InUtf8(buf, pa);
    case CodificaLetta::Utf8:
        // One stray byte must not turn every accented letter of the file
        // into two others: only that byte is lost, and the user is told where.
        if (!b.isValidUtf8())
            riparaUtf8(buf, esito);
        return;
    case CodificaLetta::Nessuna:
    case CodificaLetta::Altra:
        break;
    }
    // Hand-edited files often say nothing but hold single-byte accented
    // letters: read those as windows-1252 rather than lose them.
    if (!b.isValidUtf8())
        cp1252InUtf8(buf, pa);
}

namespace {

// U+FFFF: never a character of a well-formed file, so it can stand for one
// that is to be taken out.
constexpr char kMarcatore[] = "\xEF\xBF\xBF";

// The characters XML 1.0 allows (Char production).
bool carattereXml(char32_t cp)
{
    if (cp < 0x20)
        return cp == 0x9 || cp == 0xA || cp == 0xD;
    if (cp <= 0xD7FF)
        return true;
    if (cp < 0xE000)
        return false;
    if (cp <= 0xFFFD)
        return true;
    return cp >= 0x10000 && cp <= 0x10FFFF;
}

bool inizioNome(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

} // namespace

qint64 preparaFile(QByteArray& utf8, EsitoCaricamentoXml& esito, PassiLettura* passi)
{
    PassiLettura nessuno;
    PassiLettura& pa = passi ? *passi : nessuno;
    pa.Fase(fasi_lettura::Preparato);
    const char* p = utf8.constData();
    const qsizetype n = utf8.size();
    const QByteArrayView testo(p, n);
    qint64 elementi = 0;
    qint64 marcati = 0;
    QList<QByteArray> entitaIgnote;
    QByteArray out;
    qsizetype copiato = 0;
    auto marca = [&](qsizetype da, qsizetype a) {
        if (marcati++ == 0)
            out.reserve(n);
        out.append(p + copiato, da - copiato);
        out.append(kMarcatore, 3);
        copiato = a;
    };
    // A file the parser would take with a character that a file cannot hold
    // where it stands: refused, with the place.
    auto rifiuta = [&](qsizetype dove, const QString& descrizione) {
        esito.errore = EsitoCaricamentoXml::Errore::NonXml;
        esito.descrizione = descrizione;
        int riga = 0, colonna = 0;
        posizioneNelTesto(testo, dove, riga, colonna);
        esito.riga = riga;
        esito.colonna = colonna;
        return qint64(-1);
    };
    // U+FFFE and U+FFFF written as themselves.
    auto nonCarattere = [&](qsizetype i) {
        return static_cast<unsigned char>(p[i]) == 0xEF && i + 2 < n && static_cast<unsigned char>(p[i + 1]) == 0xBF
               && (static_cast<unsigned char>(p[i + 2]) & 0xFE) == 0xBE;
    };
    // Where the scan stands: the parser reads the same text with the same
    // structure, so every character is judged where the parser takes it.
    enum class Contesto { Testo, Tag, Valore } contesto = Contesto::Testo;
    char virgolette = 0;   // the quote that closes the attribute value
    qsizetype i = 0;
    qint64 prossimo = pa.Passo(0, n);
    while (i < n) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (contesto == Contesto::Tag) {
            if (c == '"' || c == '\'') {
                contesto = Contesto::Valore;
                virgolette = char(c);
            } else if (c == '>') {
                contesto = Contesto::Testo;
            } else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || nonCarattere(i)) {
                return rifiuta(i, QStringLiteral("carattere non ammesso in un tag"));
            }
            ++i;
            continue;
        }
        if (c == '<') {
            if (i >= prossimo)
                prossimo = pa.Passo(i, n);
            if (contesto == Contesto::Valore)
                return rifiuta(i, QStringLiteral("carattere \"<\" nel valore di un attributo"));
            if (testo.sliced(i).startsWith("<!--")) {
                const qsizetype f = testo.indexOf("-->", i + 4);
                i = f < 0 ? n : f + 3;
                continue;
            }
            if (testo.sliced(i).startsWith("<![CDATA[")) {
                // Its text is kept as it stands: no references, but the
                // characters a file cannot hold are taken out here too.
                const qsizetype f = testo.indexOf("]]>", i + 9);
                const qsizetype fine = f < 0 ? n : f;
                for (qsizetype k = i + 9; k < fine; ++k) {
                    const auto b = static_cast<unsigned char>(p[k]);
                    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0) {
                        marca(k, k + 1);
                    } else if (nonCarattere(k)) {
                        marca(k, k + 3);
                        k += 2;
                    }
                }
                i = f < 0 ? n : f + 3;
                continue;
            }
            if (i + 1 < n && p[i + 1] == '?') {
                // Processing instructions and the declaration are skipped by the parser.
                const qsizetype f = testo.indexOf("?>", i + 2);
                i = f < 0 ? n : f + 2;
                continue;
            }
            // Anything else opens a tag for the parser (or is refused by it):
            // what follows is judged as a tag, never as text.
            if (i + 1 < n && inizioNome(static_cast<unsigned char>(p[i + 1])))
                ++elementi;
            contesto = Contesto::Tag;
            ++i;
            continue;
        }
        if (contesto == Contesto::Valore && c == static_cast<unsigned char>(virgolette)) {
            contesto = Contesto::Tag;
            ++i;
            continue;
        }
        if (c == '&' && !(i + 1 < n && p[i + 1] == '#')) {
            // A reference to an entity no file of ours declares (there is
            // no DTD): the parser leaves it as text, which is told.
            qsizetype j = i + 1;
            while (j < n && j - i <= 64
                   && (std::isalnum(static_cast<unsigned char>(p[j])) || p[j] == '_' || p[j] == '-' || p[j] == '.'
                       || p[j] == ':' || static_cast<unsigned char>(p[j]) >= 0x80))
                ++j;
            if (j < n && p[j] == ';' && j > i + 1) {
                const QByteArrayView nome(p + i + 1, j - i - 1);
                if (nome != "amp" && nome != "lt" && nome != "gt" && nome != "quot" && nome != "apos"
                    && entitaIgnote.size() < 5 && !entitaIgnote.contains(nome.toByteArray()))
                    entitaIgnote << nome.toByteArray();
            }
            ++i;
            continue;
        }
        if (c == '&' && i + 2 < n && p[i + 1] == '#') {
            qsizetype j = i + 2;
            const bool esa = p[j] == 'x';
            if (esa)
                ++j;
            const qsizetype cifre = j;
            char32_t v = 0;
            bool oltre = false;
            for (; j < n; ++j) {
                const char d = p[j];
                int cifra = -1;
                if (d >= '0' && d <= '9')
                    cifra = d - '0';
                else if (esa && d >= 'a' && d <= 'f')
                    cifra = d - 'a' + 10;
                else if (esa && d >= 'A' && d <= 'F')
                    cifra = d - 'A' + 10;
                if (cifra < 0)
                    break;
                v = v * (esa ? 16 : 10) + char32_t(cifra);
                if (v > 0x10FFFF) {
                    oltre = true;
                    v = 0x110000;
                }
            }
            if (j < n && p[j] == ';' && j > cifre && (oltre || !carattereXml(v))) {
                marca(i, j + 1);
                i = j + 1;
                continue;
            }
            ++i;
            continue;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0) {
            marca(i, i + 1);
            ++i;
            continue;
        }
        if (nonCarattere(i)) {
            marca(i, i + 3);
            i += 3;
            continue;
        }
        ++i;
    }
    esito.elementi = elementi;
    if (!entitaIgnote.isEmpty()) {
        QStringList nomi;
        for (const QByteArray& e : std::as_const(entitaIgnote))
            nomi << QLatin1Char('&') + QString::fromUtf8(e) + QLatin1Char(';');
        esito.avvisi << QStringLiteral("Il file contiene riferimenti a entità non definite (%1): il programma non le "
                                       "espande e li ha letti come testo.")
                            .arg(nomi.join(QStringLiteral(", ")));
    }
    if (testo.contains("http://www.w3.org/2001/XInclude"))
        esito.avvisi << QStringLiteral("Il file contiene inclusioni XInclude, che il programma non esegue: il "
                                       "contenuto dei file inclusi non è stato letto.");
    if (marcati > 0) {
        out.append(p + copiato, n - copiato);
        utf8 = std::move(out);
    }
    return marcati;
}

qint64 StimaMemoria(qint64 byte, qint64 elementi)
{
    // Measured on the reader (see bench/): the text read and decoded, the
    // parser's nodes, the elements with their texts.
    return 3 * byte + 256 * elementi;
}

void posizioneNelTesto(QByteArrayView utf8, qsizetype offset, int& riga, int& colonna)
{
    riga = 1;
    colonna = 1;
    const qsizetype fine = std::min(offset, utf8.size());
    for (qsizetype i = 0; i < fine; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            ++riga;
            colonna = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++colonna;
        }
    }
}

QString scriviTesto(const XmlElemento& radice)
{
    Scrittore<Destinazione::Testo> s;
    s.elemento(radice);
    return QString(reinterpret_cast<const QChar*>(s.out.dati()), qsizetype(s.out.size()));
}

namespace {
template <Destinazione D>
void scriviDocumento(Scrittore<D>& s, const XmlElemento& radice)
{
    if constexpr (D == Destinazione::Latin1)
        s.ascii("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    else
        s.ascii("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    s.elemento(radice);
}

// A tag that ISO-8859-1 cannot hold: the whole file goes in UTF-8, declared
// as such, rather than lose the name.
bool richiedeUtf8(const XmlElemento& radice)
{
    std::vector<const XmlElemento*> pila{&radice};
    auto rappresentabile = [](QStringView s) {
        for (const QChar c : s)
            if (c.unicode() >= 0x80 && (c.unicode() < 0xA0 || c.unicode() > 0xFF))
                return false;
        return true;
    };
    while (!pila.empty()) {
        const XmlElemento* e = pila.back();
        pila.pop_back();
        if (!rappresentabile(e->tag.vista()))
            return true;
        for (const Attributo& a : e->attributi)
            if (!rappresentabile(a.nome.vista()))
                return true;
        for (const Rif& f : e->figli)
            pila.push_back(f.get());
    }
    return false;
}
} // namespace

QByteArray scriviFile(const XmlElemento& radice)
{
    if (!radice.utf8()) {
        Scrittore<Destinazione::Latin1> s;
        scriviDocumento(s, radice);
        if (!s.nomeNonRappresentabile)
            return QByteArray(s.out.dati(), qsizetype(s.out.size()));
    }
    Scrittore<Destinazione::Utf8> s;
    scriviDocumento(s, radice);
    return QByteArray(s.out.dati(), qsizetype(s.out.size()));
}

bool scriviFile(const XmlElemento& radice, QIODevice& uscita)
{
    if (!radice.utf8() && !richiedeUtf8(radice)) {
        Scrittore<Destinazione::Latin1> s;
        s.uscita = &uscita;
        scriviDocumento(s, radice);
        s.scarica();
        return !s.erroreUscita;
    }
    Scrittore<Destinazione::Utf8> s;
    s.uscita = &uscita;
    scriviDocumento(s, radice);
    s.scarica();
    return !s.erroreUscita;
}

int interoIniziale(QStringView testo)
{
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && (testo[i] == u' ' || testo[i] == u'\t' || testo[i] == u'\n' || testo[i] == u'\r'))
        ++i;
    bool negativo = false;
    if (i < n && (testo[i] == u'+' || testo[i] == u'-')) {
        negativo = testo[i] == u'-';
        ++i;
    }
    qint64 v = 0;
    for (; i < n && testo[i] >= u'0' && testo[i] <= u'9'; ++i) {
        v = v * 10 + (testo[i].unicode() - u'0');
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            v = qint64(std::numeric_limits<int>::max()) + 1; // saturate, no overflow
    }
    if (negativo)
        v = -v;
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

bool corrispondeModello(QStringView testo, QStringView modello)
{
    if (!modello.contains(u'*'))
        return testo == modello;
    // Greedy match with one backtrack point: linear in practice, quadratic at worst.
    qsizetype t = 0, m = 0, stellaM = -1, stellaT = 0;
    while (t < testo.size()) {
        if (m < modello.size() && modello[m] == u'*') {
            stellaM = m++;
            stellaT = t;
        } else if (m < modello.size() && modello[m] == testo[t]) {
            ++m;
            ++t;
        } else if (stellaM >= 0) {
            m = stellaM + 1;
            t = ++stellaT;
        } else {
            return false;
        }
    }
    while (m < modello.size() && modello[m] == u'*')
        ++m;
    return m == modello.size();
}

QString decodificaEntita(const QString& testo)
{
    const qsizetype primo = testo.indexOf(u'&');
    if (primo < 0)
        return testo;
    QString out;
    out.reserve(testo.size());
    out.append(QStringView(testo).first(primo));
    qsizetype i = primo;
    const qsizetype n = testo.size();
    while (i < n) {
        const QChar c = testo[i];
        if (c != u'&') {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype pv = testo.indexOf(u';', i + 1);
        if (pv < 0 || pv - i > 12) {
            out.append(c);
            ++i;
            continue;
        }
        const QStringView nome = QStringView(testo).sliced(i + 1, pv - i - 1);
        char32_t cp = 0;
        bool ok = false;
        if (nome == u"lt") {
            cp = '<';
            ok = true;
        } else if (nome == u"gt") {
            cp = '>';
            ok = true;
        } else if (nome == u"amp") {
            cp = '&';
            ok = true;
        } else if (nome == u"quot") {
            cp = '"';
            ok = true;
        } else if (nome == u"apos") {
            cp = '\'';
            ok = true;
        } else if (nome.size() >= 2 && nome[0] == u'#') {
            const bool esa = nome[1] == u'x' || nome[1] == u'X';
            const QStringView cifre = nome.sliced(esa ? 2 : 1);
            bool conv = false;
            const uint v = cifre.isEmpty() || cifre[0] == u'+' || cifre[0] == u'-'
                               ? 0
                               : cifre.toUInt(&conv, esa ? 16 : 10);
            if (conv && v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                ok = true;
            }
        }
        if (!ok) {
            out.append(c);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            const char32_t u = cp;
            out.append(QChar::highSurrogate(u));
            out.append(QChar::lowSurrogate(u));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i = pv + 1;
    }
    return out;
}

} // namespace brx::xml
