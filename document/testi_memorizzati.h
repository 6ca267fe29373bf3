#pragma once
// The stored text of a value that did not change. The zone pages write a
// whole section at every zone change, save and calculation, and the
// calculation rewrites every element taken from a component: a project
// written by an older version or by hand ("60.00", "0.29400", "2.8e1", a
// choice without its description) would change its text in the zones that
// were shown or calculated and keep it in the others. A value written again
// with the same meaning keeps the text the project held, so the same data
// are saved as the same text whichever pages were shown; a value that did
// change is written in the writers' form.

#include "xml/xml_node.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mTestiMemorizzati {

// True when the stored text holds the same value as the one written now:
// the same text, or the same number in a plain form (sign, digits, one "."
// or, as older files hold it, one ","; an exponent) read the same by every
// reader of the project, in double precision or, for a value written in
// single precision, in single precision. An empty text is no number.
bool StessoNumero(const QString& memorizzato, const QString& scritto);

// Gives back to `scritto` (an element just written again) the text of every
// element and attribute of `memorizzato` (the same element as it stood
// before) that holds the same value: elements are matched by tag and by
// their place among the brothers with that tag. The description of a list
// choice (a "Descrizione" beside a "Codice") is kept when the code is the
// same and the stored description is empty or the same text but for blanks
// (at its ends or more of them between words) and letter case. Nothing else changes: an element of `scritto` without a
// stored match keeps its new text, and an element only `memorizzato` has
// stays out.
void MantieniTesti(const XmlNode& memorizzato, const XmlNode& scritto);

// The stored values of `memorizzati` (brothers with one tag, as they stood
// before) that `scritti` (the same brothers written again) no longer hold:
// every text and attribute that is not empty, compared at the same place
// (tags, and places among the brothers with the same tag) as the same text or
// the same number in any form the readers take. A choice's description is
// held when the same code of a list entry (1 or more) is written beside the
// entry's own text, and a stored 0 by the same element written empty (the
// box emptied, as the pages now write it). Each value is told as its path in
// words, the first element named `gruppo` (e.g. "strutture opache / Opaco 1 /
// Superficie (\"50\")"): the first `mostrati` of them, and how many they are
// in all.
struct ValoriPersi
{
    int numero = 0;
    QStringList primi;
};
ValoriPersi ValoriNonRiscritti(const QList<XmlNode>& memorizzati, const QList<XmlNode>& scritti, const QString& gruppo,
                               int mostrati);
// True when an element of `memorizzati` holding a value has no element of
// `scritti` at its place (tags, and places among the brothers with the same
// tag), or an attribute with a value that its element there lacks, at any
// depth: an element or an attribute another program added, that no writer of
// this program writes.
bool ElementiNonScritti(const QList<XmlNode>& memorizzati, const QList<XmlNode>& scritti);

// The attributes with a value that `memorizzato` (a section, or the root, as
// the file held it) has and `scritto` (the same element written again) has
// not: another program's attribute, a namespace or a schema named on the
// root. On an element of the same tag without children, in their order; none
// when every attribute is written.
XmlNode AttributiNonScritti(const XmlNode& memorizzato, const XmlNode& scritto);
// Every attribute of `memorizzato` that `scritto` lacks, put on `scritto`
// after its own.
void RimettiAttributi(const XmlNode& memorizzato, const XmlNode& scritto);

// Drops from the values told those a reader's refusal (`rifiuti`, its
// messages) named already, as "(text)" or "(\"text\")": each value kept is
// named once. How many were dropped.
int TogliGiaNominati(ValoriPersi& persi, const QStringList& rifiuti);

// The children of a section with one tag (none for a none section).
QList<XmlNode> FigliConTag(const XmlNode& sezione, const QString& tag);

// The elements as text without their blank records and empty fields, which
// the compaction of a list before a save or a calculation drops without
// changing a value: what a page wrote, to be compared with what it writes later.
QString TestoFigli(const QList<XmlNode>& figli);

// The stored children with tag `tag` (among `memorizzati`, a stored section's
// children in their order) take the place of those `nuova` (the section just
// written) has with that tag; a tag the section does not write at all goes
// after the written children of the nearest tag that stood before it, else
// where it stood among them. Moved out of the stored section, or copied when
// `copia` (a stored section written back at every save).
void RimettiFigli(const XmlNode& nuova, const QList<XmlNode>& memorizzati, const QString& tag, bool copia);

// The stored text of an element kept across an edit in place: a copy is taken
// at construction and the texts of the same value put back at destruction.
class TestiConservati
{
public:
    explicit TestiConservati(const XmlNode& elemento) : elemento_(elemento), prima_(elemento.Clone()) {}
    ~TestiConservati() { MantieniTesti(prima_, elemento_); }
    TestiConservati(const TestiConservati&) = delete;
    TestiConservati& operator=(const TestiConservati&) = delete;

private:
    XmlNode elemento_;
    XmlNode prima_;
};

} // namespace mTestiMemorizzati
