#pragma once
// Inner element of the XML object model (not part of the public interface).
//
// Elements are reference counted (intrusively: one allocation per element,
// no control block). A child points to its parent with a plain pointer; the
// parent clears it when it releases the child, so the pointer is either null
// or valid.

#include <QString>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace brx::xml {

// Tags and attribute names are short and compared all the time while a
// calculation walks its documents: a size check and a plain compare of the
// UTF-16 units, inlined, cost far less than the general string comparison.
// Same result as ==, a null string equal to an empty one.
inline bool stessoNome(const QString& a, const QString& b) noexcept
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    return x == y || std::memcmp(x, y, std::size_t(n) * sizeof(QChar)) == 0;
}

struct Attributo
{
    QString nome;
    QString valore;
};

struct XmlElemento;

void acquisisci(XmlElemento* e) noexcept;
void rilascia(XmlElemento* e) noexcept;

// Owning reference to an element.
class Rif
{
public:
    Rif() = default;
    explicit Rif(XmlElemento* e) noexcept : m_p(e) { acquisisci(m_p); }
    static Rif adotta(XmlElemento* e) noexcept // takes over a reference already counted
    {
        Rif r;
        r.m_p = e;
        return r;
    }
    static Rif nuovo();
    Rif(const Rif& altro) noexcept : m_p(altro.m_p) { acquisisci(m_p); }
    Rif(Rif&& altro) noexcept : m_p(std::exchange(altro.m_p, nullptr)) {}
    Rif& operator=(Rif altro) noexcept
    {
        std::swap(m_p, altro.m_p);
        return *this;
    }
    ~Rif() { rilascia(m_p); }

    XmlElemento* get() const noexcept { return m_p; }
    XmlElemento* operator->() const noexcept { return m_p; }
    XmlElemento& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    XmlElemento* lascia() noexcept { return std::exchange(m_p, nullptr); } // gives the reference up

private:
    XmlElemento* m_p = nullptr;
};

// Storage for the elements of one parsed document: carved out of blocks of
// 64 KB instead of one allocation each. Freeing a tree of a hundred thousand
// elements then gives the allocator a few hundred blocks back, which it
// reuses at once, instead of flooding its bins with small chunks (which made
// the next load several times slower). The arena lives while any of its
// elements does.
class Arena
{
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* prendi(std::size_t n);
    void aggiungi() noexcept { m_vivi.fetch_add(1, std::memory_order_relaxed); }
    void togli() noexcept
    {
        if (m_vivi.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    ~Arena();
    std::atomic<std::size_t> m_vivi{1}; // the builder's own count
    std::vector<void*> m_blocchi;
    char* m_libero = nullptr;
    std::size_t m_resto = 0;
};

struct XmlElemento
{
    std::atomic<std::uint32_t> riferimenti{0};
    // Where this element last stood among its parent's children: makes a walk
    // over the siblings linear instead of quadratic. Always verified.
    std::uint32_t indiceHint = 0;
    XmlElemento* padre = nullptr;
    QString tag;
    QString contenuto;
    std::vector<Attributo> attributi;
    std::vector<Rif> figli;
    // Declared encoding when the element is saved as a document.
    bool utf8 = false;
    Arena* arena = nullptr; // null: allocated on its own
};

inline void acquisisci(XmlElemento* e) noexcept
{
    if (e)
        e->riferimenti.fetch_add(1, std::memory_order_relaxed);
}

// Frees an element whose count reached zero, and every descendant nobody else
// holds, without recursion (a very deep tree cannot exhaust the stack).
void distruggi(XmlElemento* e) noexcept;

inline void rilascia(XmlElemento* e) noexcept
{
    if (e && e->riferimenti.fetch_sub(1, std::memory_order_acq_rel) == 1)
        distruggi(e);
}

inline Rif Rif::nuovo()
{
    return Rif(new XmlElemento);
}

// Attaches `figlio` under `padre` at `pos` (clamped to the end).
void aggancia(XmlElemento& padre, Rif figlio, std::size_t pos);

// Detaches every child (each becomes a root of its own if still held).
void staccaFigli(XmlElemento& e);

// Position of `e` among the children of `padre`, or -1.
std::ptrdiff_t posizioneFiglio(const XmlElemento& padre, const XmlElemento* e);

// Deep copy without recursion; the copy has no parent.
Rif copiaProfonda(const XmlElemento& sorgente);

} // namespace brx::xml
