/*
 * Implements the handles through which callers read, search, edit, load and save an XML tree. A
 * handle holds a counted reference to one element and, when that element has a parent, another to
 * the root of its tree, so walking up through padre stays possible while the handle lives. Methods
 * are const because they change the shared element, not the handle, and other handles on that
 * element see the change. Edits pass through a few local helpers that allocate from the parent's
 * arena and keep padre in step with figli. Loading builds a separate tree first and moves it into
 * the element only on success.
 */
#include "xml/xml_node.h"

#include "xml/xml_accesso.h"
#include "xml/xml_elemento.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"
#include "xml/xml_io.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <new>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

using brx::xml::Attributo;
using brx::xml::Rif;
using brx::xml::XmlElemento;

namespace {

// Climbs the padre links to the one element without a parent. The argument must not be null, since
// it is dereferenced at once.
XmlElemento* radiceDi(XmlElemento* e)
{
    while (e->padre)
        e = e->padre;
    return e;
}

// 64-bit so that an index near INT_MAX plus one does not overflow.
std::size_t posizione(qint64 pos, std::size_t quanti)
{
    // Clamps instead of refusing: with three children, -1 gives 0 (the front), while 3 or the
    // largest qint64 gives 3 (the end).
    if (pos < 0)
        return 0;
    return std::min<std::size_t>(std::size_t(pos), quanti);
}

// Gives the first attribute with that name, so where a list holds a name twice the later one is
// not seen by name. The pointer goes into the element's own list and is meant to be used before
// that list changes.
const Attributo* attributo(const XmlElemento& e, const QString& nome)
{
    for (const Attributo& a : e.attributi)
        if (brx::xml::stessoNome(a.nome, nome))
            return &a;
    return nullptr;
}

XmlElemento* primoFiglio(const XmlElemento& e, const QString& tag)
{
    return brx::xml::primoFiglioConTag(e, tag);
}

// Only the searches give "*" its special meaning. The child lookups by tag, such as
// NumChildrenHavingTag, compare through stessoNome without this case.
bool tagCorrisponde(const XmlElemento& e, const QString& tag)
{
    return (tag.size() == 1 && tag.front() == u'*') || brx::xml::stessoNome(e.tag, tag);
}

// Level order (the element itself, then its children, then the grandchildren,
// each level in document order). `dopo` null or the start element: every
// element is a candidate; otherwise only those visited after `dopo`.
template <typename Pred>
XmlElemento* cercaPerLivelli(XmlElemento* inizio, const XmlElemento* dopo, Pred pred)
{
    // The queue is never shortened: testa moves along it while children are added at the end. For
    // a root a with children b and c, and d under b, it becomes a, b, c, d.
    std::vector<XmlElemento*> coda;
    coda.push_back(inizio);
    // With `dopo` equal to the start, the start itself is tested again, so a loop that passes back
    // each result must expect that when the start matches.
    bool attivo = dopo == nullptr || dopo == inizio;
    for (std::size_t testa = 0; testa < coda.size(); ++testa) {
        XmlElemento* e = coda[testa];
        // Tested before attivo is switched on below, so `dopo` itself is not returned. In the
        // order a, b, c, d with `dopo` at b, only c and d are tested. If `dopo` is not under the
        // start, attivo stays false and the result is null.
        if (attivo && pred(*e))
            return e;
        if (!attivo && e == dopo)
            attivo = true;
        // Children are queued even while attivo is still false, because elements after `dopo` may
        // lie below ones that come before it.
        for (const Rif& f : e->figli)
            coda.push_back(f.get());
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------

XmlNode::XmlNode(XmlElemento* e) noexcept : m_e(e)
{
    // The constructor adds no count for e itself, though the destructor releases one, so the
    // pointer must arrive already counted. Only an element with a parent gets m_radice; for a root
    // it stays null, as m_e already holds the tree.
    if (m_e && m_e->padre) {
        m_radice = radiceDi(m_e);
        brx::xml::acquisisci(m_radice);
    }
}

XmlNode::~XmlNode()
{
    brx::xml::rilascia(m_e);
    brx::xml::rilascia(m_radice);
}

XmlNode::XmlNode(const XmlNode& altro) : m_e(altro.m_e), m_radice(altro.m_radice)
{
    brx::xml::acquisisci(m_e);
    brx::xml::acquisisci(m_radice);
}

// The counts travel with the pointers, and the source is left null so that its destructor does not
// release them a second time.
XmlNode::XmlNode(XmlNode&& altro) noexcept
    : m_e(std::exchange(altro.m_e, nullptr)), m_radice(std::exchange(altro.m_radice, nullptr))
{
}

XmlNode& XmlNode::operator=(const XmlNode& altro)
{
    // The copy takes its references before the old ones are given up, so assigning a handle to
    // itself, or to one inside the same tree, works.
    XmlNode copia(altro);
    *this = std::move(copia);
    return *this;
}

XmlNode& XmlNode::operator=(XmlNode&& altro) noexcept
{
    // The old references are not released here but go to `altro`, and are released when that
    // handle is destroyed or assigned again.
    std::swap(m_e, altro.m_e);
    std::swap(m_radice, altro.m_radice);
    return *this;
}

XmlNode XmlNode::NuovoDocumento(const QString& tag)
{
    Rif e = Rif::nuovo();
    e->tag = tag;
    return XmlAccesso::crea(std::move(e));
}

// The copy is a tree of its own: it has no link to the parent of the original, and later edits to
// one do not show in the other.
XmlNode XmlNode::Clone() const
{
    if (!m_e)
        return {};
    return XmlAccesso::crea(brx::xml::copiaProfonda(*m_e));
}

bool XmlNode::StessoContenuto(const XmlNode& altro) const
{
    // Two null handles count as equal; a null one and a real element do not.
    if (!m_e || !altro.m_e)
        return !m_e && !altro.m_e;
    using brx::xml::stessoNome;
    // A stack instead of recursion: a very deep tree cannot exhaust the call
    // stack. The first entries on the call's own stack: the elements the
    // alignment compares before every calculation need no allocation.
    using Coppia = std::pair<const XmlElemento*, const XmlElemento*>;
    constexpr std::size_t kVicini = 64;
    Coppia vicini[kVicini];
    std::size_t quanti = 0;
    std::vector<Coppia> altri;
    // Pairs go to the vector only while the array is full, and the loop below takes from the
    // vector first. So the vector holds something only when quanti is 64, which is why the loop
    // can test quanti alone and why the last pair added is still the first taken.
    auto metti = [&](const XmlElemento* a, const XmlElemento* b) {
        if (quanti < kVicini)
            vicini[quanti++] = {a, b};
        else
            altri.emplace_back(a, b);
    };
    metti(m_e, altro.m_e);
    while (quanti > 0) {
        Coppia c;
        if (!altri.empty()) {
            c = altri.back();
            altri.pop_back();
        } else {
            c = vicini[--quanti];
        }
        const auto [a, b] = c;
        // The same element on both sides needs no descent: its whole subtree is equal to itself.
        if (a == b)
            continue;
        if (!stessoNome(a->tag.vista(), b->tag.vista()) || !stessoNome(a->contenuto.vista(), b->contenuto.vista()))
            return false;
        // Both counts are compared before any indexing, so the loops below can use a's sizes for
        // b's lists. Attributes and children are then paired by position: the same attributes in
        // another order make the elements different.
        const std::size_t attributi = a->attributi.size();
        if (attributi != b->attributi.size() || a->figli.size() != b->figli.size())
            return false;
        if (a->attributi.begin() != b->attributi.begin()) { // a shared list is the same
            for (std::size_t i = 0; i < attributi; ++i) {
                const Attributo& x = a->attributi[i];
                const Attributo& y = b->attributi[i];
                if (!stessoNome(x.nome.vista(), y.nome.vista()) || !stessoNome(x.valore.vista(), y.valore.vista()))
                    return false;
            }
        }
        // The children asked for from memory now, all at once, rather than
        // each when its turn comes (see VisitaElementi).
        for (std::size_t i = a->figli.size(); i-- > 0;) {
            __builtin_prefetch(a->figli[i].get());
            __builtin_prefetch(b->figli[i].get());
            metti(a->figli[i].get(), b->figli[i].get());
        }
        // And the child lists of a pair compared a little later, whose
        // elements were asked for earlier (see VisitaElementi).
        if (altri.empty() && quanti > 3) {
            // The top of the array is quanti - 1, so this pair's turn comes after two others, or
            // later if those add children. The test for more than three keeps the index in range,
            // and the vector must be empty because its pairs would be taken before these.
            const auto [x, y] = vicini[quanti - 3];
            if (!x->figli.empty() && !y->figli.empty()) {
                __builtin_prefetch(x->figli.begin());
                __builtin_prefetch(y->figli.begin());
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Tag and content
// ---------------------------------------------------------------------------

QString XmlNode::GetTag() const { return m_e ? m_e->tag.qstring() : QString(); }

void XmlNode::SetTag(const QString& tag) const
{
    // On a null handle the setters do nothing and the getters give an empty value, so callers may
    // chain lookups without testing each step.
    if (m_e)
        m_e->tag = tag;
}

bool XmlNode::TagEquals(const QString& tag) const { return m_e && brx::xml::stessoNome(m_e->tag, tag); }

QString XmlNode::GetContent() const { return m_e ? m_e->contenuto.qstring() : QString(); }

QStringView XmlNode::VistaTag() const { return m_e ? m_e->tag.vista() : QStringView(); }

QStringView XmlNode::VistaContenuto() const { return m_e ? m_e->contenuto.vista() : QStringView(); }

void XmlNode::SetContent(const QString& testo) const
{
    if (m_e)
        m_e->contenuto = testo;
}

int XmlNode::GetContentInt() const { return m_e ? brx::xml::interoIniziale(m_e->contenuto.vista()) : 0; }

// ---------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------

int XmlNode::GetNumChildren() const
{
    if (!m_e)
        return 0;
    // The list counts in size_t; the result is capped so that a huge list does not become a
    // negative int.
    return int(std::min<std::size_t>(m_e->figli.size(), std::numeric_limits<int>::max()));
}

XmlNode XmlNode::GetChild(int indice) const
{
    if (!m_e || indice < 0 || std::size_t(indice) >= m_e->figli.size())
        return {};
    return XmlAccesso::crea(m_e->figli[std::size_t(indice)].get());
}

// A missing child and a child without text both give an empty string; HasChildWithTag tells them
// apart.
QString XmlNode::GetChildContent(const QString& tag) const
{
    if (!m_e)
        return {};
    const XmlElemento* f = primoFiglio(*m_e, tag);
    return f ? f->contenuto.qstring() : QString();
}

int XmlNode::GetChildIntValue(const QString& tag) const
{
    // No test for a null handle is needed here: GetChildContent then gives an empty string, which
    // goes through the same number reading as any other text.
    return brx::xml::interoIniziale(GetChildContent(tag));
}

QString XmlNode::GetChildContentByIndex(int indice) const
{
    if (!m_e || indice < 0 || std::size_t(indice) >= m_e->figli.size())
        return {};
    return m_e->figli[std::size_t(indice)]->contenuto.qstring();
}

XmlNode XmlNode::GetChildWithTag(const QString& tag) const
{
    if (!m_e)
        return {};
    return XmlAccesso::crea(primoFiglio(*m_e, tag));
}

XmlNode XmlNode::FindChild(const QString& tag) const { return GetChildWithTag(tag); }

bool XmlNode::HasChildWithTag(const QString& tag) const
{
    return m_e && primoFiglio(*m_e, tag) != nullptr;
}

int XmlNode::NumChildrenHavingTag(const QString& tag) const
{
    if (!m_e)
        return 0;
    int n = 0;
    for (const Rif& f : m_e->figli)
        if (brx::xml::stessoNome(f->tag, tag) && n < std::numeric_limits<int>::max())
            ++n;
    return n;
}

XmlNode XmlNode::GetNthChildWithTag(const QString& tag, int n) const
{
    if (!m_e || n < 0)
        return {};
    // n counts from 0 and goes down only on a matching tag, because && evaluates n-- last. For
    // children a, b, a and n = 1, the first a lowers n to 0, b leaves it alone, and the second a
    // is returned.
    for (const Rif& f : m_e->figli)
        if (brx::xml::stessoNome(f->tag, tag) && n-- == 0)
            return XmlAccesso::crea(f.get());
    return {};
}

// ---------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------

XmlNode XmlNode::FirstChild() const
{
    if (!m_e || m_e->figli.empty())
        return {};
    return XmlAccesso::crea(m_e->figli.front().get());
}

XmlNode XmlNode::LastChild() const
{
    if (!m_e || m_e->figli.empty())
        return {};
    return XmlAccesso::crea(m_e->figli.back().get());
}

XmlNode XmlNode::NextSibling() const
{
    if (!m_e)
        return {};
    const XmlElemento* p = m_e->padre;
    if (!p)
        return {};
    // An element does not store its own index, so it is looked up in the parent's list at every
    // step. The answer is negative when the element is not found there.
    const std::ptrdiff_t i = brx::xml::posizioneFiglio(*p, m_e);
    if (i < 0 || std::size_t(i + 1) >= p->figli.size())
        return {};
    return XmlAccesso::crea(p->figli[std::size_t(i + 1)].get());
}

XmlNode XmlNode::PreviousSibling() const
{
    if (!m_e)
        return {};
    const XmlElemento* p = m_e->padre;
    if (!p)
        return {};
    const std::ptrdiff_t i = brx::xml::posizioneFiglio(*p, m_e);
    // Covers both the first child, at 0, and an element not found in the parent's list.
    if (i <= 0)
        return {};
    return XmlAccesso::crea(p->figli[std::size_t(i - 1)].get());
}

XmlNode XmlNode::GetParent() const
{
    if (!m_e)
        return {};
    // At a root padre is null, and the handle made from it is a null one.
    return XmlAccesso::crea(m_e->padre);
}

XmlNode XmlNode::GetRoot() const
{
    if (!m_e)
        return {};
    return XmlAccesso::crea(radiceDi(m_e));
}

namespace {
// Shared by the InPlace methods: when the step leads nowhere the handle stays where it was and the
// result is false. A loop on NextSiblingInPlace therefore ends with the handle on the last
// sibling, not on null.
bool sposta(XmlNode& handle, XmlNode&& nuovo)
{
    if (nuovo.isNull())
        return false;
    handle = std::move(nuovo);
    return true;
}
} // namespace

bool XmlNode::FirstChildInPlace() { return sposta(*this, FirstChild()); }
bool XmlNode::LastChildInPlace() { return sposta(*this, LastChild()); }
bool XmlNode::NextSiblingInPlace() { return sposta(*this, NextSibling()); }
bool XmlNode::PreviousSiblingInPlace() { return sposta(*this, PreviousSibling()); }
bool XmlNode::GetParentInPlace() { return sposta(*this, GetParent()); }
bool XmlNode::GetChildInPlace(int indice) { return sposta(*this, GetChild(indice)); }
bool XmlNode::GetChildWithTagInPlace(const QString& tag) { return sposta(*this, GetChildWithTag(tag)); }

void XmlNode::GetRootInPlace()
{
    // The new handle is on an element without a parent, so m_radice becomes null. The old
    // references are held by the temporary until the assignment is done.
    if (m_e)
        *this = GetRoot();
}

// ---------------------------------------------------------------------------
// Searches
// ---------------------------------------------------------------------------

XmlNode XmlNode::SearchForTag(const XmlNode& after, const QString& tag) const
{
    if (!m_e)
        return {};
    return XmlAccesso::crea(cercaPerLivelli(m_e, after.m_e, [&](const XmlElemento& e) {
        return tagCorrisponde(e, tag);
    }));
}

bool XmlNode::SearchForTagInPlace(const XmlNode& after, const QString& tag)
{
    return sposta(*this, SearchForTag(after, tag));
}

XmlNode XmlNode::SearchForAttribute(const XmlNode& after, const QString& tag,
                                    const QString& attributo, const QString& valore) const
{
    if (!m_e)
        return {};
    return XmlAccesso::crea(cercaPerLivelli(m_e, after.m_e, [&](const XmlElemento& e) {
        if (!tagCorrisponde(e, tag))
            return false;
        // The :: is needed because the parameter of the same name hides the function.
        const Attributo* a = ::attributo(e, attributo);
        // An element without the attribute does not match, even when `valore` is "*". The pattern
        // applies to the value only; the attribute's name is compared as a name.
        return a && brx::xml::corrispondeModello(a->valore.vista(), valore);
    }));
}

bool XmlNode::SearchForAttributeInPlace(const XmlNode& after, const QString& tag,
                                        const QString& attributo, const QString& valore)
{
    return sposta(*this, SearchForAttribute(after, tag, attributo, valore));
}

XmlNode XmlNode::SearchForContent(const XmlNode& after, const QString& tag,
                                  const QString& contenuto) const
{
    if (!m_e)
        return {};
    return XmlAccesso::crea(cercaPerLivelli(m_e, after.m_e, [&](const XmlElemento& e) {
        return tagCorrisponde(e, tag) && brx::xml::corrispondeModello(e.contenuto.vista(), contenuto);
    }));
}

bool XmlNode::SearchForContentInPlace(const XmlNode& after, const QString& tag,
                                      const QString& contenuto)
{
    return sposta(*this, SearchForContent(after, tag, contenuto));
}

XmlNode XmlNode::SearchAllForContent(const XmlNode& after, const QString& contenuto) const
{
    // The "*" tag lets every element through, leaving the content pattern as the only test.
    return SearchForContent(after, QStringLiteral("*"), contenuto);
}

bool XmlNode::SearchAllForContentInPlace(const XmlNode& after, const QString& contenuto)
{
    return sposta(*this, SearchAllForContent(after, contenuto));
}

// ---------------------------------------------------------------------------
// Building and editing
// ---------------------------------------------------------------------------

namespace {
XmlNode nuovoFiglio(XmlElemento* padre, qint64 pos, const QString& tag, const QString& contenuto)
{
    if (!padre)
        return {};
    // The element, its place in the list and later its attributes are allocated with the arena of
    // the tree it joins, so the arena is found from the parent before anything is created.
    brx::xml::Arena* vivaio = brx::xml::vivaioDi(padre);
    Rif e = brx::xml::nuovoIn(vivaio);
    e->tag = tag;
    e->contenuto = contenuto;
    // Taken before the move below, after which `e` can no longer be relied on to point at the
    // element. The tree holds the element by then, and the returned handle is made from this
    // pointer.
    XmlElemento* grezzo = e.get();
    brx::xml::aggancia(*padre, std::move(e), posizione(pos, padre->figli.size()), vivaio);
    return XmlAccesso::crea(grezzo);
}

// Inserts a copy, so handles on the source go on pointing at the source and not at what was
// inserted. Handles on the copy have to be obtained from the parent afterwards.
bool inserisciCopia(XmlElemento* padre, qint64 pos, const XmlElemento* sorgente)
{
    if (!padre || !sorgente)
        return false;
    // The copy is taken before the insert, so a tree attached to itself works.
    brx::xml::Arena* vivaio = brx::xml::vivaioDi(padre);
    Rif copia = brx::xml::copiaProfonda(*sorgente, vivaio);
    brx::xml::aggancia(*padre, std::move(copia), posizione(pos, padre->figli.size()), vivaio);
    return true;
}
} // namespace

XmlNode XmlNode::NewChild(const QString& tag, const QString& contenuto) const
{
    // The largest position is cut down to the number of children, which means the end of the list.
    return nuovoFiglio(m_e, std::numeric_limits<qint64>::max(), tag, contenuto);
}

XmlNode XmlNode::NewChildBefore(int indice, const QString& tag, const QString& contenuto) const
{
    return nuovoFiglio(m_e, qint64(indice), tag, contenuto);
}

XmlNode XmlNode::NewChildAfter(int indice, const QString& tag, const QString& contenuto) const
{
    // Widened before adding one, so the largest int does not overflow. An index of -1 gives
    // position 0 and puts the child first.
    return nuovoFiglio(m_e, qint64(indice) + 1, tag, contenuto);
}

// Both arrays must hold at least `quanti` strings. Names are not checked against each other, so a
// repeated one is stored twice, and lookups by name find the first.
XmlNode XmlNode::NewChildWithAttributes(const QString& tag, const QString* nomi, const QString* valori, int quanti) const
{
    if (!m_e)
        return {};
    brx::xml::Arena* vivaio = brx::xml::vivaioDi(m_e);
    Rif e = brx::xml::nuovoIn(vivaio);
    e->tag = tag;
    if (quanti > 0) {
        // Room for the whole list is taken once, so the loop can add without passing the arena
        // again.
        e->attributi.reserve(std::size_t(quanti), vivaio);
        for (int i = 0; i < quanti; ++i)
            e->attributi.push_back(Attributo{nomi[i], valori[i]});
    }
    XmlElemento* grezzo = e.get();
    brx::xml::aggancia(*m_e, std::move(e), m_e->figli.size(), vivaio);
    return XmlAccesso::crea(grezzo);
}

bool XmlNode::AddChildTree(const XmlNode& albero) const
{
    return inserisciCopia(m_e, std::numeric_limits<qint64>::max(), albero.m_e);
}

bool XmlNode::MoveChildTree(const XmlNode& albero) const
{
    if (!m_e || !albero.m_e)
        return false;
    // Starts at this element itself: moving an element into itself or into one of its descendants
    // would close a loop of parents, and climbing to the root would never end.
    for (const XmlElemento* a = m_e; a; a = a->padre)
        if (a == albero.m_e)
            return false;
    Rif spostato(albero.m_e); // holds it while it leaves its parent
    if (XmlElemento* p = albero.m_e->padre) {
        const std::ptrdiff_t i = brx::xml::posizioneFiglio(*p, albero.m_e);
        if (i >= 0)
            p->figli.erase(p->figli.begin() + i);
        albero.m_e->padre = nullptr;
    }
    // The size is read after the element has left its old parent. Moving b within a, b, c
    // therefore appends to a list of two and gives a, c, b.
    brx::xml::aggancia(*m_e, std::move(spostato), m_e->figli.size(), brx::xml::vivaioDi(m_e));
    return true;
}

bool XmlNode::InsertChildTreeBefore(int indice, const XmlNode& albero) const
{
    return inserisciCopia(m_e, qint64(indice), albero.m_e);
}

bool XmlNode::InsertChildTreeAfter(int indice, const XmlNode& albero) const
{
    return inserisciCopia(m_e, qint64(indice) + 1, albero.m_e);
}

void XmlNode::UpdateChildContent(const QString& tag, const QString& contenuto) const
{
    if (!m_e)
        return;
    // Only the first child with the tag is changed; further ones keep their text. Without one, a
    // new child goes at the end.
    if (XmlElemento* f = primoFiglio(*m_e, tag))
        f->contenuto = contenuto;
    else
        NewChild(tag, contenuto);
}

bool XmlNode::RemoveChild(const QString& tag) const
{
    if (!m_e)
        return false;
    auto& f = m_e->figli;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (brx::xml::stessoNome(f[i]->tag, tag))
            return RemoveChildByIndex(int(i));
    return false;
}

bool XmlNode::RemoveChildByIndex(int indice) const
{
    if (!m_e || indice < 0 || std::size_t(indice) >= m_e->figli.size())
        return false;
    auto& f = m_e->figli;
    Rif tolto = std::move(f[std::size_t(indice)]); // released after the erase
    f.erase(f.begin() + indice);
    // A handle elsewhere may still hold the element. With padre cleared it sees a root, rather
    // than climbing into a tree that no longer lists it.
    tolto->padre = nullptr;
    return true;
}

void XmlNode::RemoveFromTree() const
{
    if (!m_e)
        return;
    XmlElemento* p = m_e->padre;
    if (!p)
        return;
    // Looked up while padre is still set, since the parent's list is the only way to find the
    // element's place.
    const std::ptrdiff_t i = brx::xml::posizioneFiglio(*p, m_e);
    if (i >= 0) {
        Rif tolto = std::move(p->figli[std::size_t(i)]); // this handle still holds it
        p->figli.erase(p->figli.begin() + i);
    }
    m_e->padre = nullptr;
    // The element is a root of its own now; the old root is released last.
    brx::xml::rilascia(std::exchange(m_radice, nullptr));
}

void XmlNode::RemoveAllChildren() const
{
    if (m_e)
        brx::xml::staccaFigli(*m_e);
}

namespace {
bool contiene(const XmlElemento* antenato, const XmlElemento* e)
{
    // Starts from the parent, so an element does not count as containing itself.
    for (const XmlElemento* p = e->padre; p; p = p->padre)
        if (p == antenato)
            return true;
    return false;
}
} // namespace

bool XmlNode::SwapNode(const XmlNode& altro) const
{
    if (!m_e || !altro.m_e)
        return false;
    if (m_e == altro.m_e)
        return true;
    // Exchanging an element with its own ancestor would put that ancestor among its own
    // descendants, so such pairs are refused.
    if (contiene(m_e, altro.m_e) || contiene(altro.m_e, m_e))
        return false;
    XmlElemento& a = *m_e;
    XmlElemento& b = *altro.m_e;
    // The data changes places, not the elements: both keep their parent, their position and their
    // handles. A handle that was on the first element therefore shows the second one's tag, text,
    // attributes and children afterwards.
    std::swap(a.tag, b.tag);
    std::swap(a.contenuto, b.contenuto);
    std::swap(a.attributi, b.attributi);
    std::swap(a.figli, b.figli);
    // The child lists were exchanged whole, so each child still names its former parent until
    // these two loops set it.
    for (Rif& f : a.figli)
        f->padre = &a;
    for (Rif& f : b.figli)
        f->padre = &b;
    return true;
}

void XmlNode::SortByAttribute(const QString& attributo, bool crescente) const
{
    if (!m_e)
        return;
    // An element without the attribute sorts as empty text: first when ascending, last when
    // descending.
    auto valore = [&](const Rif& e) -> QStringView {
        const Attributo* a = ::attributo(*e, attributo);
        return a ? a->valore.vista() : QStringView();
    };
    auto& f = m_e->figli;
    if (crescente)
        std::stable_sort(f.begin(), f.end(), [&](const Rif& x, const Rif& y) {
            // The values are compared as text, not as numbers: "10" comes before "9".
            return valore(x).compare(valore(y)) < 0;
        });
    else
        std::stable_sort(f.begin(), f.end(), [&](const Rif& x, const Rif& y) {
            // The operands are exchanged rather than the result negated. That keeps a strict
            // order, as the sort requires, and leaves elements with equal values in document order
            // in this direction too.
            return valore(y).compare(valore(x)) < 0;
        });
}

void XmlNode::Clear() const
{
    if (!m_e)
        return;
    // The tag and the element's place in its tree are kept; only children, attributes and text go.
    brx::xml::staccaFigli(*m_e);
    m_e->attributi.clear();
    m_e->contenuto.clear();
}

void XmlNode::SvuotaPerRiscrivere() const
{
    // Emptied first, so that the arena is renewed for an element that no longer has children,
    // attributes or text.
    Clear();
    if (m_e)
        brx::xml::rinnovaVivaio(*m_e);
}

// ---------------------------------------------------------------------------
// Attributes
// ---------------------------------------------------------------------------

bool XmlNode::AddAttribute(const QString& nome, const QString& valore) const
{
    // Adding a name that is already there replaces its value, so this and UpdateAttribute do the
    // same thing and neither makes a duplicate.
    return AddOrUpdateAttribute(nome, valore);
}

bool XmlNode::UpdateAttribute(const QString& nome, const QString& valore) const
{
    return AddOrUpdateAttribute(nome, valore);
}

bool XmlNode::AddOrUpdateAttribute(const QString& nome, const QString& valore) const
{
    if (!m_e)
        return false;
    auto& v = m_e->attributi;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (brx::xml::stessoNome(v[i].nome, nome)) {
            // Attribute lists can be shared between elements (see StessoContenuto), so a value is
            // written through modifica and not through the list's plain reading access.
            v.modifica(i).valore = valore;
            return true;
        }
    }
    m_e->attributi.push_back({nome, valore}, brx::xml::vivaioDi(m_e));
    return true;
}

bool XmlNode::SetAttributeValue(int indice, const QString& valore) const
{
    if (!m_e || indice < 0 || std::size_t(indice) >= m_e->attributi.size())
        return false;
    m_e->attributi.modifica(std::size_t(indice)).valore = valore;
    return true;
}

bool XmlNode::RemoveAttribute(const QString& nome) const
{
    if (!m_e)
        return false;
    auto& v = m_e->attributi;
    const auto it = std::find_if(v.begin(), v.end(), [&](const Attributo& a) { return brx::xml::stessoNome(a.nome, nome); });
    // Only the first attribute with the name is removed.
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

void XmlNode::RemoveAllAttributes() const
{
    if (m_e)
        m_e->attributi.clear();
}

int XmlNode::NumAttributes() const { return m_e ? int(m_e->attributi.size()) : 0; }

QString XmlNode::GetAttributeName(int indice) const
{
    if (!m_e || indice < 0 || std::size_t(indice) >= m_e->attributi.size())
        return {};
    return m_e->attributi[std::size_t(indice)].nome.qstring();
}

QString XmlNode::GetAttributeValue(int indice) const
{
    if (!m_e || indice < 0 || std::size_t(indice) >= m_e->attributi.size())
        return {};
    return m_e->attributi[std::size_t(indice)].valore.qstring();
}

int XmlNode::GetAttributeValueInt(int indice) const
{
    return brx::xml::interoIniziale(GetAttributeValue(indice));
}

// Gives an empty string both for a missing attribute and for an empty value; HasAttribute tells
// the two apart.
QString XmlNode::GetAttrValue(const QString& nome) const
{
    if (!m_e)
        return {};
    const Attributo* a = attributo(*m_e, nome);
    return a ? a->valore.qstring() : QString();
}

int XmlNode::GetAttrValueInt(const QString& nome) const
{
    return brx::xml::interoIniziale(GetAttrValue(nome));
}

bool XmlNode::HasAttribute(const QString& nome) const
{
    return m_e && attributo(*m_e, nome) != nullptr;
}

bool XmlNode::HasAttrWithValue(const QString& nome, const QString& valore) const
{
    if (!m_e)
        return false;
    const Attributo* a = attributo(*m_e, nome);
    // An exact comparison, without the "*" of the searches. A missing attribute gives false even
    // when `valore` is empty.
    return a && a->valore.vista() == QStringView(valore);
}

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

QString XmlNode::DecodeEntities(const QString& testo) { return brx::xml::decodificaEntita(testo); }

bool XmlNode::PackContent() const
{
    if (!m_e)
        return false;
    // qCompress puts the length of the original in front as four bytes, highest first, which
    // UnpackContent reads back. Base64 is plain ASCII, so the result can be stored as text without
    // loss.
    m_e->contenuto = QString::fromLatin1(qCompress(m_e->contenuto.vista().toUtf8(), 9).toBase64());
    return true;
}

bool XmlNode::UnpackContent() const
{
    if (!m_e)
        return false;
    // A character outside Latin-1 becomes "?", which is not a base64 character, so the decoding
    // stops with an error instead of skipping it.
    const auto dec = QByteArray::fromBase64Encoding(m_e->contenuto.vista().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // Four bytes are the length header alone. That much is accepted, because qCompress packs an
    // empty text as just four zero bytes.
    if (!dec || dec.decoded.size() < 4)
        return false;
    const QByteArray& z = dec.decoded;
    // Each byte passes through uchar because char may be signed: 0x80 would otherwise fill the
    // upper bits with ones. The bytes 00 00 01 00 give 256.
    const quint32 attesa = (quint32(uchar(z[0])) << 24) | (quint32(uchar(z[1])) << 16)
                           | (quint32(uchar(z[2])) << 8) | quint32(uchar(z[3]));
    // zlib cannot expand more than about 1032 to 1: refuse a header that
    // claims more, instead of allocating what it asks for.
    if (quint64(attesa) > quint64(z.size()) * 1100 + 64)
        return false;
    const QByteArray chiaro = qUncompress(z);
    // qUncompress gives an empty array on failure as well as for an empty original; the length in
    // the header tells them apart. The element's content has not been touched at this point.
    if (chiaro.isEmpty() && attesa != 0)
        return false;
    m_e->contenuto = brx::xml::daUtf8(chiaro.constData(), std::size_t(chiaro.size()));
    return true;
}

// ---------------------------------------------------------------------------
// Text and files
// ---------------------------------------------------------------------------

QString XmlNode::GetXml() const
{
    if (!m_e)
        return {};
    return brx::xml::scriviTesto(*m_e);
}

namespace {
// Moves the parsed element's data into `e`, which keeps its place and handles.
bool sostituisci(XmlElemento* e, Rif nuovo)
{
    // Tested before anything is removed, so a failed load leaves the old tag, text, attributes and
    // children as they were.
    if (!nuovo)
        return false;
    brx::xml::staccaFigli(*e);
    e->tag = std::move(nuovo->tag);
    e->contenuto = std::move(nuovo->contenuto);
    e->attributi = std::move(nuovo->attributi);
    e->figli = std::move(nuovo->figli);
    // The children still name the temporary element as their parent, and that one goes away when
    // this function ends.
    for (Rif& f : e->figli)
        f->padre = e;
    return true;
}
} // namespace

bool XmlNode::LoadXml(const QString& testo) const
{
    if (!m_e)
        return false;
    // The parser changes its input in place, so it gets a buffer of its own.
    QByteArray utf8 = testo.toUtf8();
    return sostituisci(m_e, brx::xml::analizzaUtf8(utf8));
}

bool XmlNode::CopiaDa(const XmlNode& altro) const
{
    if (!m_e || !altro.m_e || m_e == altro.m_e)
        return false;
    // The copy is complete before sostituisci removes anything, so `altro` may lie inside this
    // element.
    return sostituisci(m_e, brx::xml::copiaProfonda(*altro.m_e, brx::xml::vivaioDi(m_e)));
}

namespace {

using Errore = EsitoCaricamentoXml::Errore;

// Decodes, checks the estimated memory, parses. `rileggi` gives the bytes
// again when the parser stopped: its line and column are counted on the text
// as it was before the parse changed it in place.
Rif analizzaFile(QByteArray& buf, EsitoCaricamentoXml& esito, const std::function<QByteArray()>& rileggi,
                 brx::xml::PassiLettura* passi = nullptr)
{
    // The size as given, before the decoding changes the length of the buffer.
    esito.byte = buf.size();
    brx::xml::decodificaInUtf8(buf, &esito, passi);
    const qint64 marcati = brx::xml::preparaFile(buf, esito, passi);
    // The reason and the place are already in esito, so nothing more is filled in here.
    if (marcati < 0)
        return {};
    // Uses the decoded size and the upper bound on elements just counted by preparaFile, so an
    // oversized document is refused before its tree is allocated.
    if (brx::xml::StimaMemoria(buf.size(), esito.elementi) > MemoriaMassimaDocumentoXml) {
        esito.errore = Errore::TroppoGrande;
        return {};
    }
    Rif nuovo = brx::xml::analizzaUtf8(buf, &esito, marcati > 0, passi);
    // With riga still 0, colonna does not hold a column but the byte offset where the parser
    // stopped. It is turned into a real line and column here.
    if (!nuovo && esito.riga == 0 && esito.colonna >= 0
        && (esito.errore == Errore::NonXml || esito.errore == Errore::Doctype)) {
        const qsizetype offset = esito.colonna;
        esito.colonna = 0;
        QByteArray testo = rileggi();
        // The decoding and marking are repeated only to get back the text the offset refers to.
        // Their reports go into a throwaway result, otherwise each would appear twice in esito.
        EsitoCaricamentoXml scarto;
        brx::xml::decodificaInUtf8(testo, &scarto);
        brx::xml::preparaFile(testo, scarto);
        brx::xml::posizioneNelTesto(testo, offset, esito.riga, esito.colonna);
    } else if (!nuovo && esito.riga == 0) {
        // For the other failures there is no place to show, so a leftover offset must not be taken
        // for a column.
        esito.colonna = 0;
    }
    return nuovo;
}

} // namespace

bool XmlNode::CaricaDaByte(const QByteArray& byte, EsitoCaricamentoXml* esito) const
{
    if (!m_e)
        return false;
    EsitoCaricamentoXml locale;
    EsitoCaricamentoXml& e = esito ? *esito : locale;
    // The caller's result is reset, so nothing from an earlier load remains in it.
    e = EsitoCaricamentoXml();
    try {
        // The two arrays share their data until the first write, when Qt gives buf its own copy.
        // So `byte` keeps the original text, which the function passed below hands back for
        // counting lines.
        QByteArray buf = byte;
        return sostituisci(m_e, analizzaFile(buf, e, [&byte]() { return byte; }));
    } catch (const std::bad_alloc&) {
        e.errore = Errore::MemoriaInsufficiente;
        return false;
    }
}

namespace {
// The read buffer of the last file is kept for the next one (up to 64 MB):
// fresh memory costs a page fault per 4 KB.
class ScortaLettura
{
public:
    // Takes the buffer out and leaves an empty one, so two loads at the same time never work on
    // the same memory; the second simply allocates its own.
    QByteArray prendi()
    {
        std::lock_guard<std::mutex> blocco(m_mutex);
        return std::exchange(m_buf, QByteArray());
    }
    void rendi(QByteArray buf)
    {
        // A larger buffer is freed on return, so one huge file does not hold its memory for the
        // rest of the run.
        if (buf.capacity() > (qsizetype(64) << 20))
            return;
        buf.resize(0); // keeps the capacity
        std::lock_guard<std::mutex> blocco(m_mutex);
        // Of two buffers returned by loads that overlapped, the one with more room is kept.
        if (buf.capacity() > m_buf.capacity())
            m_buf = std::move(buf);
    }

private:
    std::mutex m_mutex;
    QByteArray m_buf;
};

ScortaLettura& scortaLettura()
{
    // Created on first use and never deleted, so it stays usable while other static objects are
    // being destroyed.
    static auto* s = new ScortaLettura;
    return *s;
}
} // namespace

// Reads the whole file into a spare buffer, parses it there and takes over the result. On false,
// `esito` tells why, except on a null handle, where it is left untouched.
bool XmlNode::LoadXmlFile(const QString& percorso, EsitoCaricamentoXml* esito,
                          const std::function<void(int, int)>& avanzamento) const
{
    if (!m_e)
        return false;
    EsitoCaricamentoXml locale;
    EsitoCaricamentoXml& e = esito ? *esito : locale;
    e = EsitoCaricamentoXml();
    QFile f(percorso);
    mFileRegolare::Tipo tipo = mFileRegolare::Tipo::Regolare;
    if (!mFileRegolare::ApriInLettura(f, &tipo)) {
        const QFileInfo info(percorso);
        // The causes are tried from the most specific to the most general. A path that is not a
        // regular file comes first, since it does exist and would otherwise end up as merely
        // unreadable.
        if (tipo != mFileRegolare::Tipo::Regolare && tipo != mFileRegolare::Tipo::Mancante) {
            e.errore = Errore::NonFileRegolare;
            e.descrizione = mFileRegolare::Motivo(tipo);
        } else if (const QString causa = mFileRegolare::MotivoIrrisolvibile(percorso); !causa.isEmpty()) {
            e.errore = Errore::NonFileRegolare;
            e.descrizione = causa;
        } else if (!info.exists())
            e.errore = Errore::FileMancante;
        else if (f.error() == QFileDevice::PermissionsError || !info.isReadable())
            e.errore = Errore::PermessoNegato;
        else
            e.errore = Errore::Illeggibile;
        return false;
    }
    // Before anything is read: a file whose bytes alone would take more than
    // a document may is refused at once.
    e.byte = f.size();
    // Zero elements gives the lowest estimate for this size; the full check, with the elements
    // counted, follows in analizzaFile.
    if (brx::xml::StimaMemoria(e.byte, 0) > MemoriaMassimaDocumentoXml) {
        e.errore = Errore::TroppoGrande;
        return false;
    }
    try {
        brx::xml::PassiLettura passi(avanzamento);
        passi.Fase(brx::xml::fasi_lettura::Letto);
        QByteArray buf = scortaLettura().prendi();
        buf.resize(f.size());
        // By pieces, each told: a large file takes a while even from the cache.
        constexpr qint64 kPezzo = qint64(1) << 20;
        for (qint64 letti = 0; letti < buf.size();) {
            // For a file of 2.5 MiB the pieces are 1, 1 and 0.5 MiB. As the read phase fills 90
            // per mille, the hook is told 36, 72 and 90 after them.
            const qint64 pezzo = std::min(kPezzo, buf.size() - letti);
            // A piece shorter than asked for, as when the file shrinks during the read, counts as
            // a failure; the rest of the buffer would hold leftover bytes. The buffer goes back to
            // the reserve first.
            if (f.read(buf.data() + letti, pezzo) != pezzo) {
                scortaLettura().rendi(std::move(buf));
                e.errore = Errore::Illeggibile;
                return false;
            }
            letti += pezzo;
            passi.Passo(letti, buf.size());
        }
        Rif nuovo = analizzaFile(
            buf, e,
            [&percorso]() {
                // Opened again because the parse has changed the buffer. If that fails the text is
                // empty, and the place is counted on an empty text.
                QFile di(percorso);
                return mFileRegolare::ApriInLettura(di) ? di.readAll() : QByteArray();
            },
            &passi);
        // Given back before the tree is taken over, and on a failed parse too. This requires that
        // the tree keep no pointers into the buffer, since the next load overwrites it.
        scortaLettura().rendi(std::move(buf));
        if (!sostituisci(m_e, std::move(nuovo)))
            return false;
        // Told only on success: after a failure the progress stays where it stopped.
        passi.Fine();
        return true;
    } catch (const std::bad_alloc&) {
        e.errore = Errore::MemoriaInsufficiente;
        return false;
    }
}

QByteArray XmlNode::SalvaInByte() const
{
    if (!m_e)
        return {};
    // Writes this element as the document's root, even when it sits inside a larger tree; its
    // parents and siblings are not included.
    return brx::xml::scriviFile(*m_e);
}

bool XmlNode::SaveXml(const QString& percorso, QString* errore) const
{
    // These two cases return without writing anything to `errore`.
    if (!m_e || percorso.isEmpty())
        return false;
    const XmlElemento& radice = *m_e;
    // The document is produced piece by piece into the device it is given, so the whole text need
    // not be in memory at once as it is with SalvaInByte.
    return mFileAtomico::Scrivi(
        percorso, [&radice](QIODevice& uscita, QString&) { return brx::xml::scriviFile(radice, uscita); }, errore);
}

void XmlNode::SetEncoding(const QString& codifica) const
{
    if (!m_e)
        return;
    // Only two outcomes are stored: " UTF8 " is trimmed and lowered and counts as UTF-8, while any
    // other name, "windows-1252" included, is reported by GetEncoding as ISO-8859-1. The flag is
    // set on this element, not on its root.
    const QString c = codifica.trimmed().toLower();
    m_e->impostaUtf8(c == QLatin1String("utf-8") || c == QLatin1String("utf8"));
}

QString XmlNode::GetEncoding() const
{
    if (!m_e)
        return {};
    return m_e->utf8() ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1");
}
