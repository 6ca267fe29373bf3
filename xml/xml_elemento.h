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
#include <iterator>
#include <new>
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

// A text of an element (tag, content, attribute name or value) in one word
// instead of the 24 bytes of a QString: a large project holds millions of
// them. The word keeps what the QString shared, without a copy of the
// characters: the address of its shared block (or of its static
// characters) in the low 48 bits and the length in the top 16. A text that
// does not fit (65,536 units or more, a block shared from an offset, an
// address above 48 bits) is kept whole in a QString of its own.
// Immutable: an edit assigns a new text. Copies share the block the same way
// QString copies do, with the same atomic count, so reading from several
// threads is as safe as with QString.
class Testo
{
    static_assert(sizeof(std::uintptr_t) == 8, "texts are packed into 64-bit words");

public:
    Testo() noexcept = default;
    Testo(const QString& s) : m_v(codifica(s)) {} // NOLINT: converts like a QString
    Testo(QString&& s) : m_v(codificaSpostando(s)) {} // NOLINT: takes the string's reference over
    Testo(const Testo& altro) : m_v(copia(altro.m_v)) {}
    Testo(Testo&& altro) noexcept : m_v(std::exchange(altro.m_v, 0)) {}
    Testo& operator=(const Testo& altro)
    {
        Testo t(altro);
        std::swap(m_v, t.m_v);
        return *this;
    }
    Testo& operator=(Testo&& altro) noexcept
    {
        std::swap(m_v, altro.m_v);
        return *this;
    }
    Testo& operator=(const QString& s) { return *this = Testo(s); }
    Testo& operator=(QString&& s) { return *this = Testo(std::move(s)); }
    ~Testo() { libera(m_v); }

    QStringView vista() const noexcept
    {
        switch (m_v & kTipo) {
        case kBlocco:
            return m_v ? QStringView(inizio(blocco(m_v)), qsizetype(m_v >> 48)) : QStringView();
        case kScatola:
            return QStringView(*scatola(m_v));
        default: // kGrezzo
            return QStringView(reinterpret_cast<const char16_t*>(m_v & kIndirizzo & ~std::uintptr_t(1)), qsizetype(m_v >> 48));
        }
    }
    QString qstring() const;
    explicit operator QString() const { return qstring(); }
    qsizetype size() const noexcept { return vista().size(); }
    bool isEmpty() const noexcept { return size() == 0; }
    void clear() noexcept { libera(std::exchange(m_v, 0)); }
    friend void swap(Testo& a, Testo& b) noexcept { std::swap(a.m_v, b.m_v); }

private:
    using Blocco = QTypedArrayData<char16_t>;
    // Low bits: a block pointer is 8-aligned and static characters are
    // 2-aligned, so bit 0 marks static characters and bit 1 a QString of its own.
    static constexpr std::uintptr_t kTipo = 3;
    static constexpr std::uintptr_t kBlocco = 0;
    static constexpr std::uintptr_t kGrezzo = 1;
    static constexpr std::uintptr_t kScatola = 2;
    static constexpr std::uintptr_t kIndirizzo = (std::uintptr_t(1) << 48) - 1;

    static char16_t* inizio(Blocco* d) noexcept { return Blocco::dataStart(d, alignof(Blocco::AlignmentDummy)); }
    static Blocco* blocco(std::uintptr_t v) noexcept { return reinterpret_cast<Blocco*>(v & kIndirizzo); }
    static QString* scatola(std::uintptr_t v) noexcept { return reinterpret_cast<QString*>(v & ~kTipo); }
    static std::uintptr_t codifica(const QString& s);
    static std::uintptr_t codificaSpostando(QString& s);
    static std::uintptr_t copia(std::uintptr_t v);
    static void libera(std::uintptr_t v) noexcept
    {
        if (v)
            liberaNonNullo(v);
    }
    static void liberaNonNullo(std::uintptr_t v) noexcept;

    std::uintptr_t m_v = 0; // 0: the null text
};

inline bool stessoNome(QStringView a, QStringView b) noexcept
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* x = a.data();
    const QChar* y = b.data();
    return x == y || n == 0 || std::memcmp(x, y, std::size_t(n) * sizeof(QChar)) == 0;
}
inline bool stessoNome(const Testo& a, const QString& b) noexcept { return stessoNome(a.vista(), QStringView(b)); }

struct Attributo
{
    Testo nome;
    Testo valore;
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

// Memory for a list (children or attributes) of an element of a document
// that is written whole again: carved from that document's nursery, which
// the list then keeps alive, so that emptying the document gives no list
// back to the allocator one by one. The arena is written in the 16 bytes
// before the list. Null when the list is too large for it (it then goes to
// the allocator) or there is no arena.
void* prendiLista(Arena* arena, std::size_t byte);
// The arena of a list carved by prendiLista.
inline Arena* arenaDiLista(const void* dati) noexcept
{
    return *reinterpret_cast<Arena* const*>(static_cast<const char*>(dati) - 16);
}

// The children of an element: pointer, size and capacity in 16 bytes
// (a std::vector takes 24). The top bit of the capacity tells a list carved
// from an arena.
class ListaFigli
{
public:
    using iterator = Rif*;
    using const_iterator = const Rif*;

    ListaFigli() noexcept = default;
    ListaFigli(const ListaFigli&) = delete;
    ListaFigli& operator=(const ListaFigli&) = delete;
    ListaFigli(ListaFigli&& altro) noexcept
        : m_dati(std::exchange(altro.m_dati, nullptr)), m_n(std::exchange(altro.m_n, 0)), m_cap(std::exchange(altro.m_cap, 0))
    {
    }
    ListaFigli& operator=(ListaFigli&& altro) noexcept
    {
        ListaFigli t(std::move(altro));
        swap(*this, t);
        return *this;
    }
    ~ListaFigli()
    {
        clear();
        liberaDati();
    }
    friend void swap(ListaFigli& a, ListaFigli& b) noexcept
    {
        std::swap(a.m_dati, b.m_dati);
        std::swap(a.m_n, b.m_n);
        std::swap(a.m_cap, b.m_cap);
    }

    std::size_t size() const noexcept { return m_n; }
    bool empty() const noexcept { return m_n == 0; }
    std::size_t capacity() const noexcept { return m_cap & kCapacita; }
    Rif* begin() noexcept { return m_dati; }
    Rif* end() noexcept { return m_dati + m_n; }
    const Rif* begin() const noexcept { return m_dati; }
    const Rif* end() const noexcept { return m_dati + m_n; }
    std::reverse_iterator<const Rif*> rbegin() const noexcept { return std::reverse_iterator<const Rif*>(end()); }
    std::reverse_iterator<const Rif*> rend() const noexcept { return std::reverse_iterator<const Rif*>(begin()); }
    Rif& operator[](std::size_t i) noexcept { return m_dati[i]; }
    const Rif& operator[](std::size_t i) const noexcept { return m_dati[i]; }
    Rif& front() noexcept { return m_dati[0]; }
    const Rif& front() const noexcept { return m_dati[0]; }
    Rif& back() noexcept { return m_dati[m_n - 1]; }
    const Rif& back() const noexcept { return m_dati[m_n - 1]; }

    // `arena`: where a list that grows takes its new memory (see prendiLista).
    void reserve(std::size_t n, Arena* arena = nullptr);
    void push_back(Rif r, Arena* arena = nullptr)
    {
        if (m_n == capacity())
            cresci(arena);
        new (m_dati + m_n) Rif(std::move(r));
        ++m_n;
    }
    Rif* insert(const Rif* pos, Rif r, Arena* arena = nullptr);
    Rif* erase(const Rif* pos) noexcept;
    void clear() noexcept
    {
        while (m_n > 0)
            m_dati[--m_n].~Rif();
    }

private:
    static constexpr std::uint32_t kInArena = 0x80000000u;
    static constexpr std::uint32_t kCapacita = 0x7FFFFFFFu;
    void cresci(Arena* arena);
    void rialloca(std::size_t cap, Arena* arena);
    void liberaDati() noexcept;
    Rif* m_dati = nullptr;
    std::uint32_t m_n = 0;
    std::uint32_t m_cap = 0;
};

// The attributes of an element behind one pointer, null when there are none
// (most elements): count, size and capacity live in the block. A copy shares
// the block (a copied monthly series takes no allocation and no copy of its
// twelve texts); the first edit through a list that shares it gives that list
// a block of its own. The count is atomic, as a text's, so reading from
// several threads stays safe; reads never make a copy.
class ListaAttributi
{
public:
    ListaAttributi() noexcept = default;
    ListaAttributi(const ListaAttributi& altro) noexcept : m_b(altro.m_b)
    {
        if (m_b)
            m_b->riferimenti.fetch_add(1, std::memory_order_relaxed);
    }
    ListaAttributi(ListaAttributi&& altro) noexcept : m_b(std::exchange(altro.m_b, nullptr)) {}
    ListaAttributi& operator=(const ListaAttributi& altro) noexcept
    {
        ListaAttributi t(altro);
        std::swap(m_b, t.m_b);
        return *this;
    }
    ListaAttributi& operator=(ListaAttributi&& altro) noexcept
    {
        std::swap(m_b, altro.m_b);
        return *this;
    }
    ~ListaAttributi() { libera(); }
    friend void swap(ListaAttributi& a, ListaAttributi& b) noexcept { std::swap(a.m_b, b.m_b); }

    std::size_t size() const noexcept { return m_b ? m_b->n : 0; }
    bool empty() const noexcept { return size() == 0; }
    std::size_t capacity() const noexcept { return m_b ? m_b->cap : 0; }
    const Attributo* begin() const noexcept { return dati(); }
    const Attributo* end() const noexcept { return dati() + size(); }
    const Attributo& operator[](std::size_t i) const noexcept { return dati()[i]; }
    // The attribute at `i` for an edit: the list takes a block of its own first.
    Attributo& modifica(std::size_t i)
    {
        propria();
        return dati()[i];
    }

    // `arena`: where a list that grows takes its new block (see prendiLista).
    void reserve(std::size_t n, Arena* arena = nullptr);
    void push_back(Attributo a, Arena* arena = nullptr);
    void erase(const Attributo* pos); // frees the block with the last one
    void clear() noexcept { libera(); }
    // A copy of `altro` for an element whose lists come from `arena` (null:
    // from the allocator): it shares the block, as an assignment does,
    // unless the block was carved from another arena, which a shared block
    // would keep whole for as long as the copy lives; then the copy takes a
    // block of its own.
    void copiaDa(const ListaAttributi& altro, Arena* arena);

private:
    struct Testa
    {
        std::atomic<std::uint32_t> riferimenti;
        std::uint32_t n;
        std::uint32_t cap;
        std::uint32_t inArena; // carved by prendiLista
    };
    static_assert(sizeof(Testa) % alignof(Attributo) == 0);
    Attributo* dati() const noexcept { return m_b ? reinterpret_cast<Attributo*>(m_b + 1) : nullptr; }
    void propria()
    {
        if (m_b && m_b->riferimenti.load(std::memory_order_acquire) != 1)
            rialloca(m_b->cap);
    }
    void rialloca(std::size_t cap, Arena* arena = nullptr);
    void libera() noexcept
    {
        if (m_b)
            rilasciaBlocco(std::exchange(m_b, nullptr));
    }
    static void rilasciaBlocco(Testa* b) noexcept;
    Testa* m_b = nullptr;
};

struct XmlElemento
{
    std::atomic<std::uint32_t> riferimenti{0};
    // Where this element last stood among its parent's children: makes a walk
    // over the siblings linear instead of quadratic. Always verified.
    std::uint32_t indiceHint = 0;
    XmlElemento* padre = nullptr;
    Testo tag;
    Testo contenuto;
    ListaAttributi attributi;
    ListaFigli figli;

    // The arena the element was carved from (null: allocated on its own).
    Arena* arena() const noexcept { return (m_arenaUtf8 & kVivaio) ? nullptr : puntatoreArena(); }
    void impostaArena(Arena* a) noexcept { m_arenaUtf8 = reinterpret_cast<std::uintptr_t>(a) | (m_arenaUtf8 & kUtf8); }
    // The arena the elements added to this element's tree are carved from
    // (a document root only; null: each allocated on its own). The element
    // holds the arena's own count.
    Arena* vivaio() const noexcept { return (m_arenaUtf8 & kVivaio) ? puntatoreArena() : nullptr; }
    void impostaVivaio(Arena* a) noexcept
    {
        m_arenaUtf8 = reinterpret_cast<std::uintptr_t>(a) | (m_arenaUtf8 & kUtf8) | (a ? kVivaio : 0);
    }
    // Declared encoding when the element is saved as a document.
    bool utf8() const noexcept { return m_arenaUtf8 & kUtf8; }
    void impostaUtf8(bool si) noexcept { m_arenaUtf8 = (m_arenaUtf8 & ~kUtf8) | std::uintptr_t(si); }

private:
    static constexpr std::uintptr_t kUtf8 = 1;
    static constexpr std::uintptr_t kVivaio = 2;
    Arena* puntatoreArena() const noexcept { return reinterpret_cast<Arena*>(m_arenaUtf8 & ~(kUtf8 | kVivaio)); }
    // An arena (at least 8-aligned), with the encoding flag in bit 0 and in
    // bit 1 whether it is the element's nursery rather than where it lives.
    std::uintptr_t m_arenaUtf8 = 0;
};

static_assert(sizeof(XmlElemento) == 64, "one cache line per element");

inline void acquisisci(XmlElemento* e) noexcept
{
    if (e)
        e->riferimenti.fetch_add(1, std::memory_order_relaxed);
}

// Asks memory ahead for what a read of the next two brothers of `e` will
// need (the steps and the alignment read a list's elements one after the
// other): the element after the next, and the child list of the next, whose
// element was asked for in the same way one read earlier. Changes nothing.
inline void annunciaFratelli(const XmlElemento& e) noexcept
{
    const XmlElemento* padre = e.padre;
    if (!padre)
        return;
    const std::size_t i = e.indiceHint;
    const std::size_t n = padre->figli.size();
    if (i + 1 >= n || padre->figli[i].get() != &e)
        return;
    if (i + 2 < n)
        __builtin_prefetch(padre->figli[i + 2].get());
    const XmlElemento* prossimo = padre->figli[i + 1].get();
    if (!prossimo->figli.empty())
        __builtin_prefetch(prossimo->figli.begin());
}

// The first direct child of `e` bearing `tag`, or null. A project's
// elements lie far apart in memory and a search that waits for each child in
// turn spends its time waiting: the children a few places ahead are asked for
// while the current one is compared.
inline XmlElemento* primoFiglioConTag(const XmlElemento& e, QStringView tag) noexcept
{
    constexpr std::size_t avanti = 6;
    const Rif* f = e.figli.begin();
    const Rif* fine = e.figli.end();
    for (const Rif* p = f; p != fine && p != f + avanti; ++p)
        __builtin_prefetch(p->get());
    for (; f != fine; ++f) {
        if (fine - f > std::ptrdiff_t(avanti))
            __builtin_prefetch(f[avanti].get());
        if (stessoNome(f->get()->tag.vista(), tag))
            return f->get();
    }
    return nullptr;
}

// Frees an element whose count reached zero, and every descendant nobody else
// holds, without recursion (a very deep tree cannot exhaust the stack).
void distruggi(XmlElemento* e) noexcept;

inline void rilascia(XmlElemento* e) noexcept
{
    if (e && e->riferimenti.fetch_sub(1, std::memory_order_acq_rel) == 1)
        distruggi(e);
}

// Memory for one element made on its own (not carved from an arena), and
// its return once the element is destroyed.
void* prendiElemento();
void rendiElemento(void* p) noexcept;

inline Rif Rif::nuovo()
{
    return Rif(new (prendiElemento()) XmlElemento);
}

// A new element carved from `arena` (on its own when null).
Rif nuovoIn(Arena* arena);

// The nursery of the document `e` stands in (that of its root), if any.
Arena* vivaioDi(const XmlElemento* e) noexcept;

// Gives the root `e` a new nursery; the old one goes with the last element
// carved from it. Nothing where elements are allocated one by one anyway
// (sanitizer builds).
void rinnovaVivaio(XmlElemento& e);

// Attaches `figlio` under `padre` at `pos` (clamped to the end). `vivaio`:
// the nursery of the document of `padre`, where its list grows, if any.
void aggancia(XmlElemento& padre, Rif figlio, std::size_t pos, Arena* vivaio = nullptr);

// Detaches every child (each becomes a root of its own if still held).
void staccaFigli(XmlElemento& e);

// Position of `e` among the children of `padre`, or -1.
std::ptrdiff_t posizioneFiglio(const XmlElemento& padre, const XmlElemento* e);

// Deep copy without recursion; the copy has no parent. With `vivaio`, every
// element of the copy is carved from it (the nursery of the document the
// copy goes into).
Rif copiaProfonda(const XmlElemento& sorgente, Arena* vivaio = nullptr);

} // namespace brx::xml
