#include "xml/xml_elemento.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

namespace brx::xml {

namespace {

constexpr std::size_t kBlocco = std::size_t(64) << 10;

// Blocks of released arenas are kept for the next document (up to 32 MB):
// fresh memory costs a page fault per 4 KB, which on a busy or virtual
// machine made a reload several times slower than the parse itself.
class ScortaBlocchi
{
public:
    void* prendi()
    {
        {
            std::lock_guard<std::mutex> blocco(m_mutex);
            if (!m_liberi.empty()) {
                void* b = m_liberi.back();
                m_liberi.pop_back();
                return b;
            }
        }
        return std::malloc(kBlocco);
    }
    void rendi(void* b)
    {
        {
            std::lock_guard<std::mutex> blocco(m_mutex);
            if (m_liberi.size() < kMassimo) {
                m_liberi.push_back(b);
                return;
            }
        }
        std::free(b);
    }

private:
    static constexpr std::size_t kMassimo = 512;
    std::mutex m_mutex;
    std::vector<void*> m_liberi;
};

ScortaBlocchi& scorta()
{
    static auto* s = new ScortaBlocchi; // never destroyed: arenas may outlive static destruction
    return *s;
}

} // namespace

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

namespace {
constexpr std::uintptr_t kMassimaLunghezza = 0xFFFF;
}

std::uintptr_t Testo::codifica(const QString& s)
{
    const QStringPrivate& d = s.data_ptr();
    if (!d.d && !d.ptr)
        return 0;
    const auto indirizzo = reinterpret_cast<std::uintptr_t>(d.d ? static_cast<const void*>(d.d) : d.ptr);
    if (std::uintptr_t(d.size) <= kMassimaLunghezza && (indirizzo & ~kIndirizzo) == 0 && (indirizzo & 1) == 0) {
        const std::uintptr_t lunghezza = std::uintptr_t(d.size) << 48;
        if (!d.d) // static characters (a literal, raw data): nothing to count
            return indirizzo | kGrezzo | lunghezza;
        if (d.ptr == inizio(d.d)) {
            d.d->ref();
            return indirizzo | kBlocco | lunghezza;
        }
    }
    return reinterpret_cast<std::uintptr_t>(new QString(s)) | kScatola;
}

std::uintptr_t Testo::codificaSpostando(QString& s)
{
    QStringPrivate& d = s.data_ptr();
    const auto indirizzo = reinterpret_cast<std::uintptr_t>(d.d);
    if (d.d && std::uintptr_t(d.size) <= kMassimaLunghezza && (indirizzo & ~kIndirizzo) == 0 && d.ptr == inizio(d.d)) {
        const std::uintptr_t v = indirizzo | kBlocco | (std::uintptr_t(d.size) << 48);
        // The string's own reference passes to the text: no count to touch.
        d.d = nullptr;
        d.ptr = nullptr;
        d.size = 0;
        return v;
    }
    return codifica(s);
}

std::uintptr_t Testo::copia(std::uintptr_t v)
{
    switch (v & kTipo) {
    case kBlocco:
        if (v)
            blocco(v)->ref();
        return v;
    case kScatola:
        return reinterpret_cast<std::uintptr_t>(new QString(*scatola(v))) | kScatola;
    default:
        return v;
    }
}

void Testo::liberaNonNullo(std::uintptr_t v) noexcept
{
    switch (v & kTipo) {
    case kBlocco: {
        // Adopted by a QString's own data, which releases it the way QString does.
        Blocco* d = blocco(v);
        QStringPrivate adottato(d, inizio(d), qsizetype(v >> 48));
        break;
    }
    case kScatola:
        delete scatola(v);
        break;
    default:
        break;
    }
}

QString Testo::qstring() const
{
    switch (m_v & kTipo) {
    case kBlocco: {
        if (!m_v)
            return QString();
        Blocco* d = blocco(m_v);
        d->ref();
        return QString(QStringPrivate(d, inizio(d), qsizetype(m_v >> 48)));
    }
    case kScatola:
        return *scatola(m_v);
    default: {
        const QStringView v = vista();
        return QString(QStringPrivate(nullptr, const_cast<char16_t*>(v.utf16()), v.size()));
    }
    }
}

// ---------------------------------------------------------------------------
// Children and attributes
// ---------------------------------------------------------------------------

namespace {
// Larger lists go to the allocator: an arena's block would hold too few.
constexpr std::size_t kMassimaListaInArena = 4096;
} // namespace

void* prendiLista(Arena* arena, std::size_t byte)
{
    if (!arena || byte > kMassimaListaInArena)
        return nullptr;
    char* p = static_cast<char*>(arena->prendi(16 + byte));
    *reinterpret_cast<Arena**>(p) = arena;
    arena->aggiungi();
    return p + 16;
}

void ListaFigli::rialloca(std::size_t cap, Arena* arena)
{
    if (cap > kCapacita)
        throw std::bad_alloc();
    auto* nuovi = static_cast<Rif*>(prendiLista(arena, cap * sizeof(Rif)));
    const bool inArena = nuovi != nullptr;
    if (!nuovi)
        nuovi = static_cast<Rif*>(::operator new(cap * sizeof(Rif)));
    for (std::uint32_t i = 0; i < m_n; ++i) {
        new (nuovi + i) Rif(std::move(m_dati[i]));
        m_dati[i].~Rif();
    }
    liberaDati();
    m_dati = nuovi;
    m_cap = std::uint32_t(cap) | (inArena ? kInArena : 0u);
}

void ListaFigli::liberaDati() noexcept
{
    if (!m_dati)
        return;
    if (m_cap & kInArena)
        arenaDiLista(m_dati)->togli();
    else
        ::operator delete(m_dati);
    m_dati = nullptr;
    m_cap = 0;
}

void ListaFigli::reserve(std::size_t n, Arena* arena)
{
    if (n > capacity())
        rialloca(n, arena);
}

void ListaFigli::cresci(Arena* arena)
{
    const std::size_t cap = capacity();
    rialloca(cap < 4 ? 4 : cap * 2, arena);
}

Rif* ListaFigli::insert(const Rif* pos, Rif r, Arena* arena)
{
    const std::size_t i = std::size_t(pos - m_dati);
    push_back(std::move(r), arena);
    std::rotate(m_dati + i, m_dati + m_n - 1, m_dati + m_n);
    return m_dati + i;
}

Rif* ListaFigli::erase(const Rif* pos) noexcept
{
    Rif* p = m_dati + (pos - m_dati);
    std::move(p + 1, end(), p);
    m_dati[--m_n].~Rif();
    return p;
}

void ListaAttributi::rialloca(std::size_t cap, Arena* arena)
{
    if (cap > 0xFFFFFFFFu)
        throw std::bad_alloc();
    const std::size_t byte = sizeof(Testa) + cap * sizeof(Attributo);
    auto* b = static_cast<Testa*>(prendiLista(arena, byte));
    const bool inArena = b != nullptr;
    if (!b)
        b = static_cast<Testa*>(::operator new(byte));
    new (&b->riferimenti) std::atomic<std::uint32_t>(1);
    b->n = 0;
    b->cap = std::uint32_t(cap);
    b->inArena = inArena ? 1 : 0;
    auto* nuovi = reinterpret_cast<Attributo*>(b + 1);
    if (m_b) {
        Attributo* vecchi = dati();
        const std::uint32_t n = m_b->n;
        if (m_b->riferimenti.load(std::memory_order_acquire) == 1) {
            for (std::uint32_t i = 0; i < n; ++i) {
                new (nuovi + i) Attributo(std::move(vecchi[i]));
                vecchi[i].~Attributo();
            }
            m_b->n = 0;
        } else {
            // Shared with other lists: they keep the old block as it is.
            try {
                for (; b->n < n; ++b->n)
                    new (nuovi + b->n) Attributo(vecchi[b->n]);
            } catch (...) {
                rilasciaBlocco(b);
                throw;
            }
        }
        b->n = n;
        rilasciaBlocco(m_b);
    }
    m_b = b;
}

void ListaAttributi::rilasciaBlocco(Testa* b) noexcept
{
    if (b->riferimenti.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    auto* a = reinterpret_cast<Attributo*>(b + 1);
    for (std::uint32_t i = 0; i < b->n; ++i)
        a[i].~Attributo();
    if (b->inArena)
        arenaDiLista(b)->togli();
    else
        ::operator delete(b);
}

void ListaAttributi::reserve(std::size_t n, Arena* arena)
{
    if (n > capacity())
        rialloca(n, arena);
}

void ListaAttributi::push_back(Attributo a, Arena* arena)
{
    const std::size_t n = size();
    if (n == capacity())
        rialloca(n < 2 ? 2 : n * 2, arena);
    else
        propria();
    new (dati() + n) Attributo(std::move(a));
    ++m_b->n;
}

void ListaAttributi::copiaDa(const ListaAttributi& altro, Arena* arena)
{
    if (!altro.m_b || !altro.m_b->inArena || arenaDiLista(altro.m_b) == arena) {
        *this = altro;
        return;
    }
    ListaAttributi copia;
    const std::uint32_t n = altro.m_b->n;
    copia.rialloca(n, arena);
    for (std::uint32_t i = 0; i < n; ++i) {
        new (copia.dati() + i) Attributo(altro.dati()[i]);
        ++copia.m_b->n;
    }
    *this = std::move(copia);
}

void ListaAttributi::erase(const Attributo* pos)
{
    const std::size_t i = std::size_t(pos - dati());
    propria();
    Attributo* p = dati() + i;
    std::move(p + 1, dati() + size(), p);
    dati()[size() - 1].~Attributo();
    if (--m_b->n == 0)
        libera();
}

void* Arena::prendi(std::size_t n)
{
    n = (n + 15) & ~std::size_t(15);
    if (n > m_resto) {
        if (n > kBlocco)
            throw std::bad_alloc(); // elements only: far smaller than a block
        void* b = scorta().prendi();
        if (!b)
            throw std::bad_alloc();
        m_blocchi.push_back(b);
        m_libero = static_cast<char*>(b);
        m_resto = kBlocco;
    }
    void* p = m_libero;
    m_libero += n;
    m_resto -= n;
    return p;
}

Arena::~Arena()
{
    for (void* b : m_blocchi)
        scorta().rendi(b);
}

namespace {

bool senzaArena();

// Elements made one by one and dropped (every figure a calculation writes,
// and the whole results document it empties before the next run) come back
// from a list of the thread's freed ones instead of the allocator, which
// spent more time on them than the calculation on its figures. The list is
// plain data, still usable while the thread's objects are destroyed; its
// guard gives the memory back when the thread ends.
struct ElementiLiberi
{
    void* testa;
    std::uint32_t quanti;
    bool chiusa;
};
thread_local ElementiLiberi t_liberi{nullptr, 0, false};
constexpr std::uint32_t kMassimoLiberi = 1u << 16; // 4 MB

struct GuardiaElementiLiberi
{
    GuardiaElementiLiberi() = default;
    GuardiaElementiLiberi(const GuardiaElementiLiberi&) = delete;
    GuardiaElementiLiberi& operator=(const GuardiaElementiLiberi&) = delete;
    ~GuardiaElementiLiberi()
    {
        t_liberi.chiusa = true;
        while (void* p = t_liberi.testa) {
            t_liberi.testa = *static_cast<void**>(p);
            ::operator delete(p);
        }
        t_liberi.quanti = 0;
    }
};

} // namespace

void* prendiElemento()
{
    if (void* p = t_liberi.testa) {
        t_liberi.testa = *static_cast<void**>(p);
        --t_liberi.quanti;
        return p;
    }
    return ::operator new(sizeof(XmlElemento));
}

void rendiElemento(void* p) noexcept
{
    if (t_liberi.chiusa || t_liberi.quanti >= kMassimoLiberi || senzaArena()) {
        ::operator delete(p);
        return;
    }
    thread_local GuardiaElementiLiberi guardia;
    *static_cast<void**>(p) = t_liberi.testa;
    t_liberi.testa = p;
    ++t_liberi.quanti;
}

namespace {
void libera(XmlElemento* x) noexcept
{
    if (Arena* v = x->vivaio())
        v->togli();
    Arena* a = x->arena();
    if (!a) {
        x->~XmlElemento();
        rendiElemento(x);
        return;
    }
    x->~XmlElemento();
    a->togli();
}
} // namespace

void distruggi(XmlElemento* e) noexcept
{
    std::vector<XmlElemento*> pila;
    pila.push_back(e);
    while (!pila.empty()) {
        XmlElemento* x = pila.back();
        pila.pop_back();
        for (Rif& f : x->figli) {
            XmlElemento* c = f.lascia();
            // A child still held elsewhere survives as a root of its own.
            c->padre = nullptr;
            if (c->riferimenti.fetch_sub(1, std::memory_order_acq_rel) == 1)
                pila.push_back(c);
        }
        x->figli.clear();
        libera(x);
    }
}

void aggancia(XmlElemento& padre, Rif figlio, std::size_t pos, Arena* vivaio)
{
    auto& f = padre.figli;
    pos = std::min(pos, f.size());
    figlio->padre = &padre;
    figlio->indiceHint = std::uint32_t(pos);
    f.insert(f.begin() + std::ptrdiff_t(pos), std::move(figlio), vivaio);
}

void staccaFigli(XmlElemento& e)
{
    // Moved out first: releasing a child may free it right away.
    ListaFigli figli = std::move(e.figli);
    for (Rif& f : figli)
        f->padre = nullptr;
}

std::ptrdiff_t posizioneFiglio(const XmlElemento& padre, const XmlElemento* e)
{
    const auto& f = padre.figli;
    if (e->indiceHint < f.size() && f[e->indiceHint].get() == e)
        return std::ptrdiff_t(e->indiceHint);
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i].get() == e) {
            const_cast<XmlElemento*>(e)->indiceHint = std::uint32_t(i);
            return std::ptrdiff_t(i);
        }
    }
    return -1;
}

namespace {

// From this many elements on, a copy takes its elements from an arena of its
// own, as a parsed document does: copying a whole zones document then costs
// a few block allocations instead of one per element. Smaller copies (a
// series, an element of a list) are allocated one by one, so that a small
// copy kept alive never holds a whole block.
constexpr std::size_t kCopiaInArena = 2048;

bool copiaGrande(const XmlElemento& sorgente)
{
    std::size_t contati = 1;
    std::vector<const XmlElemento*> pila{&sorgente};
    while (!pila.empty()) {
        const XmlElemento* e = pila.back();
        pila.pop_back();
        contati += e->figli.size();
        if (contati >= kCopiaInArena)
            return true;
        for (const Rif& f : e->figli)
            if (!f->figli.empty())
                pila.push_back(f.get());
    }
    return false;
}

bool senzaArena()
{
#if defined(__SANITIZE_ADDRESS__)
    return true; // one allocation each, so the sanitizer sees every element
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace

Rif nuovoIn(Arena* arena)
{
    if (!arena)
        return Rif::nuovo();
    auto* e = new (arena->prendi(sizeof(XmlElemento))) XmlElemento;
    e->impostaArena(arena);
    arena->aggiungi();
    return Rif(e);
}

Arena* vivaioDi(const XmlElemento* e) noexcept
{
    if (!e)
        return nullptr;
    while (e->padre)
        e = e->padre;
    return e->vivaio();
}

void rinnovaVivaio(XmlElemento& e)
{
    if (e.padre || senzaArena())
        return;
    Arena* vecchio = e.vivaio();
    e.impostaVivaio(new Arena);
    if (vecchio)
        vecchio->togli();
}

Rif copiaProfonda(const XmlElemento& sorgente, Arena* vivaio)
{
    Rif radice = nuovoIn(vivaio);
    if (sorgente.figli.empty()) {
        // A single element (a monthly series, a leaf): no walk to set up.
        radice->tag = sorgente.tag;
        radice->contenuto = sorgente.contenuto;
        radice->attributi.copiaDa(sorgente.attributi, vivaio);
        radice->impostaUtf8(sorgente.utf8());
        return radice;
    }
    // The builder's own count keeps the arena while the copy is made.
    Arena* arena = !vivaio && !senzaArena() && copiaGrande(sorgente) ? new Arena : nullptr;
    Arena* origine = vivaio ? vivaio : arena;
    auto nuovo = [origine]() { return nuovoIn(origine); };
    std::vector<std::pair<const XmlElemento*, XmlElemento*>> pila;
    pila.emplace_back(&sorgente, radice.get());
    try {
        while (!pila.empty()) {
            auto [s, d] = pila.back();
            pila.pop_back();
            d->tag = s->tag;
            d->contenuto = s->contenuto;
            d->attributi.copiaDa(s->attributi, origine);
            d->impostaUtf8(s->utf8());
            d->figli.reserve(s->figli.size(), origine);
            for (const Rif& f : s->figli) {
                Rif c = nuovo();
                c->padre = d;
                c->indiceHint = std::uint32_t(d->figli.size());
                pila.emplace_back(f.get(), c.get());
                d->figli.push_back(std::move(c));
            }
        }
    } catch (...) {
        radice = Rif(); // frees what was copied, before the arena's own count goes
        if (arena)
            arena->togli();
        throw;
    }
    if (arena)
        arena->togli();
    return radice;
}

} // namespace brx::xml
