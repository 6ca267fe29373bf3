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
void libera(XmlElemento* x) noexcept
{
    Arena* a = x->arena;
    if (!a) {
        delete x;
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

void aggancia(XmlElemento& padre, Rif figlio, std::size_t pos)
{
    auto& f = padre.figli;
    pos = std::min(pos, f.size());
    figlio->padre = &padre;
    figlio->indiceHint = std::uint32_t(pos);
    f.insert(f.begin() + std::ptrdiff_t(pos), std::move(figlio));
}

void staccaFigli(XmlElemento& e)
{
    // Moved out first: releasing a child may free it right away.
    std::vector<Rif> figli = std::move(e.figli);
    e.figli.clear();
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

Rif copiaProfonda(const XmlElemento& sorgente)
{
    Rif radice = Rif::nuovo();
    if (sorgente.figli.empty()) {
        // A single element (a monthly series, a leaf): no walk to set up.
        radice->tag = sorgente.tag;
        radice->contenuto = sorgente.contenuto;
        radice->attributi = sorgente.attributi;
        radice->utf8 = sorgente.utf8;
        return radice;
    }
    // The builder's own count keeps the arena while the copy is made.
    Arena* arena = !senzaArena() && copiaGrande(sorgente) ? new Arena : nullptr;
    auto nuovo = [arena]() {
        if (!arena)
            return Rif::nuovo();
        auto* e = new (arena->prendi(sizeof(XmlElemento))) XmlElemento;
        e->arena = arena;
        arena->aggiungi();
        return Rif(e);
    };
    std::vector<std::pair<const XmlElemento*, XmlElemento*>> pila;
    pila.emplace_back(&sorgente, radice.get());
    try {
        while (!pila.empty()) {
            auto [s, d] = pila.back();
            pila.pop_back();
            d->tag = s->tag;
            d->contenuto = s->contenuto;
            d->attributi = s->attributi;
            d->utf8 = s->utf8;
            d->figli.reserve(s->figli.size());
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
