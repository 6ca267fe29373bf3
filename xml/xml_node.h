#pragma once
// Small XML object model used by every document of the program.
//
// An XmlNode is a handle to one element (shared ownership): copying a handle
// copies the reference, never the element, so an edit made through one handle
// is seen through all of them, and a handle keeps its element and subtree
// alive after the element has left its tree or its document was cleared.
// A document is simply a handle to its root element. A handle to an inner
// element also keeps its document alive while the element stays in it, so
// its parent and siblings remain reachable after the document handle is gone.
//
// A default-constructed XmlNode is "none" (isNull()). Every operation is safe
// on a none handle: readers give "", 0, false or none, editors do nothing.
//
// Because an XmlNode behaves like a pointer, the operations that edit the
// element are const (they do not change which element the handle refers to);
// only the *InPlace operations, which move the handle itself, are non-const.
//
// Indices are 0-based. Tag and attribute comparisons are exact (case-sensitive).
//
// Files: SaveXml writes the declared encoding (SetEncoding, "ISO-8859-1" by
// default); characters the encoding cannot hold are written as numeric
// character references, so nothing is lost. Every saved file is XML 1.0: the
// characters it cannot hold (control characters other than tab, line feed
// and carriage return, U+FFFE, U+FFFF) are never written. LoadXmlFile decodes
// by the file's declaration (a BOM wins): a file declared as UTF-8 keeps every
// valid character and an invalid byte becomes U+FFFD (reported with its line
// and column); bytes 0x80-0x9F of an ISO-8859-1 file are read as
// Windows-1252, and so is a file without declaration that is not valid
// UTF-8. A numeric reference to a character XML 1.0 cannot hold is dropped
// from a file's text, with a warning naming the element. A tag or attribute
// name that ISO-8859-1 cannot hold makes SaveXml write that file in UTF-8,
// declared as such. U+0000 cannot be stored in XML and is dropped. No DTD is
// ever processed: a file with a DOCTYPE is refused; only the five predefined
// entities and numeric character references are expanded. A file whose
// estimated memory exceeds what one document may take is refused before the
// tree is built, and running out of memory while reading is a failed load,
// never the end of the program. A failed load leaves the element as it was;
// a failed save leaves the previous file untouched.

#include "xml/esito_caricamento.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

namespace brx::xml {
struct XmlElemento;
}

class XmlNode
{
public:
    // --- Handles -----------------------------------------------------------
    XmlNode() = default;                       // none
    // A new, separate document: a root element with the given tag.
    static XmlNode NuovoDocumento(const QString& tag = QStringLiteral("unnamed"));

    bool isNull() const { return m_e == nullptr; }
    explicit operator bool() const { return m_e != nullptr; }
    // Same element (not equal content). Two none handles are equal.
    bool operator==(const XmlNode& altro) const { return m_e == altro.m_e; }
    bool operator!=(const XmlNode& altro) const { return m_e != altro.m_e; }

    // An independent deep copy of this element and its subtree, as a new
    // document (no parent). None for a none handle.
    XmlNode Clone() const;
    // Same tag, text, attributes (in order) and children, all the way down, as
    // the element; a copy of it reads the texts it shares without comparing
    // their characters. Two none handles are the same.
    bool StessoContenuto(const XmlNode& altro) const;

    // --- Tag and content ------------------------------------------------------
    QString GetTag() const;
    void SetTag(const QString& tag) const;
    bool TagEquals(const QString& tag) const;
    QString GetContent() const;                // the element's own text
    void SetContent(const QString& testo) const;
    // The tag and the text without a copy, for comparing many elements: valid
    // while the element lives and keeps them (no edit of tag or text).
    QStringView VistaTag() const;
    QStringView VistaContenuto() const;
    // The leading whole number of the content (like atoi: blanks, sign, digits;
    // 0 when there is none; clamped to the int range).
    int GetContentInt() const;

    // --- Children -------------------------------------------------------------
    int GetNumChildren() const;
    XmlNode GetChild(int indice) const;        // none when out of range
    QString GetChildContent(const QString& tag) const;       // "" when absent
    int GetChildIntValue(const QString& tag) const;          // 0 when absent
    QString GetChildContentByIndex(int indice) const;        // "" when out of range
    XmlNode GetChildWithTag(const QString& tag) const;       // first direct child; none when absent
    XmlNode FindChild(const QString& tag) const;             // same as GetChildWithTag
    bool HasChildWithTag(const QString& tag) const;
    int NumChildrenHavingTag(const QString& tag) const;
    XmlNode GetNthChildWithTag(const QString& tag, int n) const;  // n-th (0-based) direct child with the tag

    // --- Navigation (none at the end / for a root) -----------------------------
    XmlNode FirstChild() const;
    XmlNode LastChild() const;
    XmlNode NextSibling() const;
    XmlNode PreviousSibling() const;
    XmlNode GetParent() const;
    XmlNode GetRoot() const;                   // the topmost ancestor (the element itself for a root)

    // Move this handle; false (handle unchanged) when there is no such element.
    bool FirstChildInPlace();
    bool LastChildInPlace();
    bool NextSiblingInPlace();
    bool PreviousSiblingInPlace();
    bool GetParentInPlace();
    bool GetChildInPlace(int indice);
    bool GetChildWithTagInPlace(const QString& tag);
    void GetRootInPlace();

    // --- Searches --------------------------------------------------------------
    // The subtree is visited level by level: the element itself first, then its
    // children in document order, then all grandchildren in document order, and
    // so on; the first match wins. `after` none or this element itself searches
    // the whole subtree; any other element of the subtree continues the visit
    // right after it (pass the previous match to list every match); an `after`
    // that is not in the subtree gives none.
    // Patterns: a tag "*" matches any tag; in values and contents "*" stands for
    // any run of characters (none included); otherwise comparisons are exact.
    XmlNode SearchForTag(const XmlNode& after, const QString& tag) const;
    bool SearchForTagInPlace(const XmlNode& after, const QString& tag);
    XmlNode SearchForAttribute(const XmlNode& after, const QString& tag,
                               const QString& attributo, const QString& valore) const;
    bool SearchForAttributeInPlace(const XmlNode& after, const QString& tag,
                                   const QString& attributo, const QString& valore);
    XmlNode SearchForContent(const XmlNode& after, const QString& tag,
                             const QString& contenuto) const;
    bool SearchForContentInPlace(const XmlNode& after, const QString& tag,
                                 const QString& contenuto);
    // Any tag whose content matches.
    XmlNode SearchAllForContent(const XmlNode& after, const QString& contenuto) const;
    bool SearchAllForContentInPlace(const XmlNode& after, const QString& contenuto);

    // --- Building and editing -------------------------------------------------
    // Appends a new last child and returns it (none on a none handle).
    XmlNode NewChild(const QString& tag, const QString& contenuto = QString()) const;
    // New child at position `indice` (Before; 0 = first) or `indice` + 1 (After);
    // a position past the last child appends, a negative one inserts first.
    XmlNode NewChildBefore(int indice, const QString& tag, const QString& contenuto = QString()) const;
    XmlNode NewChildAfter(int indice, const QString& tag, const QString& contenuto = QString()) const;
    // Appends a new last child bearing `quanti` attributes, `nomi[i]` =
    // `valori[i]` in that order, made in one go (a series of figures); the
    // names must differ from one another. None on a none handle.
    XmlNode NewChildWithAttributes(const QString& tag, const QString* nomi, const QString* valori, int quanti) const;
    // Attach an INDEPENDENT COPY of `albero` (the same positions as above);
    // false when either handle is none.
    bool AddChildTree(const XmlNode& albero) const;
    bool InsertChildTreeBefore(int indice, const XmlNode& albero) const;
    bool InsertChildTreeAfter(int indice, const XmlNode& albero) const;
    // Attaches the element `albero` ITSELF (no copy) as the last child: it
    // leaves the tree it stood in, and every handle to it or into it sees it
    // in its new place. False (nothing changes) when either handle is none or
    // `albero` is this element or one of its ancestors.
    bool MoveChildTree(const XmlNode& albero) const;
    // Sets the content of the first child with the tag; appends that child
    // when there is none.
    void UpdateChildContent(const QString& tag, const QString& contenuto) const;
    // Removes the first direct child with the tag; false when there is none.
    bool RemoveChild(const QString& tag) const;
    bool RemoveChildByIndex(int indice) const;
    // Detaches the element (and its subtree) from its parent; a handle keeps it.
    void RemoveFromTree() const;
    void RemoveAllChildren() const;
    // The two elements exchange places: each keeps tag, attributes, content and
    // children, and afterwards each handle refers to the element now standing at
    // the handle's former place. False (nothing changes) when either is none or
    // one contains the other.
    bool SwapNode(const XmlNode& altro) const;
    // Stable sort of the children by the text of an attribute (children without
    // it count as ""), ordinal comparison.
    void SortByAttribute(const QString& attributo, bool crescente) const;
    // Removes children, attributes and content; the tag and encoding stay.
    void Clear() const;
    // Clear, for a document that is then written whole again (the results of
    // a calculation): the elements added to it from now on are carved one
    // after the other from blocks of its own, which go back all at once when
    // the next such clear drops them. Near one another in memory, they are
    // made, read and freed faster than elements allocated one by one. On an
    // element that is no document root, the same as Clear.
    void SvuotaPerRiscrivere() const;

    // --- Attributes (kept in the order they were added or read) ---------------
    // Sets the attribute, appending it after the existing ones when missing
    // (an existing name keeps its place: names stay unique). False on none.
    bool AddAttribute(const QString& nome, const QString& valore) const;
    bool UpdateAttribute(const QString& nome, const QString& valore) const;
    bool AddOrUpdateAttribute(const QString& nome, const QString& valore) const;
    // The value of the attribute at `indice` (its name and place stay); false
    // out of range.
    bool SetAttributeValue(int indice, const QString& valore) const;
    bool RemoveAttribute(const QString& nome) const;
    void RemoveAllAttributes() const;
    int NumAttributes() const;
    QString GetAttributeName(int indice) const;              // "" out of range
    QString GetAttributeValue(int indice) const;             // "" out of range
    int GetAttributeValueInt(int indice) const;              // leading whole number, 0 when none
    QString GetAttrValue(const QString& nome) const;         // "" when absent
    int GetAttrValueInt(const QString& nome) const;
    bool HasAttribute(const QString& nome) const;
    bool HasAttrWithValue(const QString& nome, const QString& valore) const;

    // --- Text helpers ---------------------------------------------------------
    // Resolves &lt; &gt; &amp; &quot; &apos; and numeric references (&#233;
    // &#xE9;); anything else is left as written.
    static QString DecodeEntities(const QString& testo);
    // Replaces the content by a compressed, base64 form that is plain XML text
    // and survives saving and loading; UnpackContent restores exactly the text
    // that was packed (false, content unchanged, when it is not a packed text).
    bool PackContent() const;
    bool UnpackContent() const;

    // --- Text and files -------------------------------------------------------
    // The element and its subtree as indented XML text (no declaration).
    // Every character is kept (LoadXml(GetXml()) gives an equal copy).
    QString GetXml() const;
    // Replaces this element (tag, attributes, content, children) by the parse
    // of the text; the element stays where it is, handles to it see the new
    // content. False, nothing changed, when the text is not a well-formed
    // document (or has a DOCTYPE).
    bool LoadXml(const QString& testo) const;
    // Replaces this element (tag, attributes, content, children) by an
    // independent copy of `altro`, in place as LoadXml does: a document read
    // once and handed out to several owners, each editing its own. False,
    // nothing changed, when either handle is none or both are the same.
    bool CopiaDa(const XmlNode& altro) const;
    // LoadXml's load from the bytes of a file, decoded by its declaration.
    // With `esito`, why a load failed and what was mended on the way.
    bool CaricaDaByte(const QByteArray& byte, EsitoCaricamentoXml* esito = nullptr) const;
    // With `avanzamento`, how far the read is, told now and then as the
    // steps done of the steps in all (per mille of the whole read), up to
    // 1000 of 1000 once the document is built: a progress bar follows it
    // through a large file. What is read is the same without it.
    bool LoadXmlFile(const QString& percorso, EsitoCaricamentoXml* esito = nullptr,
                     const std::function<void(int fatti, int totali)>& avanzamento = {}) const;
    // The document as the bytes of a file: declaration of the encoding, then
    // the indented tree.
    QByteArray SalvaInByte() const;
    // Atomic: writes a temporary file and renames it over the target; false,
    // the previous file intact, when anything fails.
    // With `errore`, the reason for a failure in words ("il disco è pieno").
    bool SaveXml(const QString& percorso, QString* errore = nullptr) const;
    // "ISO-8859-1" (default) or "UTF-8" (any other name is written as
    // ISO-8859-1, which is what the program uses throughout).
    void SetEncoding(const QString& codifica) const;
    QString GetEncoding() const;

    ~XmlNode();
    XmlNode(const XmlNode& altro);
    XmlNode(XmlNode&& altro) noexcept;
    XmlNode& operator=(const XmlNode& altro);
    XmlNode& operator=(XmlNode&& altro) noexcept;

private:
    // Takes over one counted reference to `e`.
    explicit XmlNode(brx::xml::XmlElemento* e) noexcept;
    brx::xml::XmlElemento* m_e = nullptr;
    // The root of the element's tree when the handle was made (counted; null
    // when the element is a root itself): a handle to an inner element keeps
    // its whole document alive, so its parent and siblings stay reachable.
    mutable brx::xml::XmlElemento* m_radice = nullptr;
    friend struct XmlAccesso;
};
