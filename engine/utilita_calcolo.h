#pragma once
// Reading and writing helpers shared by the calculation steps: numbers and
// flags of the project document, monthly series of the results, the two text
// forms of the results (general and 3-decimal), and the wording of the
// messages that name the element a step stopped on.

#include "engine/stato_calcolo.h"

#include "xml/xml_node.h"

#include <QHash>
#include <QString>

#include <array>

namespace mCalcolo {

// --- Reading ---------------------------------------------------------------

// The number in the content of the first child with the tag (stored-number
// reading; "" and a missing child read 0).
double LeggiNumeroFiglio(const XmlNode& nodo, const QString& tag);
// A stored number (as mGlobalFunctions::LeggiNumero), with a direct path for
// plain decimal texts.
double LeggiNumeroTesto(const QString& testo);
// The same for a text read in place (a view of an element's own text).
double LeggiNumeroTesto(QStringView testo);
float LeggiSingleFiglio(const XmlNode& nodo, const QString& tag);

// A flag child ("True"/"False", any letter case, or a number: non-zero is
// true). False, `valore` untouched, when the child is missing or holds
// anything else; `errore` then says which flag and what it held.
bool LeggiFlagFiglio(const XmlNode& nodo, const QString& tag, bool& valore, QString& errore);
// The same for a text already read.
bool LeggiFlagTesto(const QString& testo, bool& valore);
bool LeggiFlagTesto(QStringView testo, bool& valore);

// Twelve month attributes taken by position (first attribute = January).
// False when an attribute is missing or its text is not a number; `mese`
// then holds the first such month.
bool LeggiSerieMensile(const XmlNode& serie, Mensile& valori, int& mese);
// The same, tolerant: a missing attribute reads 0 (for series the project
// writers always fill, such as Asol of a window).
void LeggiSerieMensileZero(const XmlNode& serie, Mensile& valori);

// True when the text holds a number from its first non-blank character
// (optional sign, digits or a point followed by a digit).
bool IniziaConNumero(QStringView testo);

// The direct children of a section or list by a key, read once for a run that
// looks every zone up in turn (a walk over all the children per zone grows
// with the square of the zones). `Trova` gives what a walk from the first
// child gives: the first child whose key is that text.
class FigliPerChiave
{
public:
    FigliPerChiave() = default;
    // Key: the value of the attribute of the children with the tag.
    static FigliPerChiave PerAttributo(const XmlNode& padre, const QString& tag, const QString& attributo);
    // Key: the content of the first child with the tag `figlio` (empty when
    // it has none), for every child whatever its tag.
    static FigliPerChiave PerContenutoFiglio(const XmlNode& padre, const QString& figlio);
    XmlNode Trova(const QString& chiave) const { return m_figli.value(chiave); }

private:
    void aggiungi(const QString& chiave, const XmlNode& figlio)
    {
        if (!m_figli.contains(chiave))
            m_figli.insert(chiave, figlio);
    }
    QHash<QString, XmlNode> m_figli;
};

// --- Writing ---------------------------------------------------------------

// General text form: 7 significant digits for a single, 15 for a double,
// "." as the decimal separator.
QString TestoGenerale(float valore);
QString TestoGenerale(double valore);
// The general form of a single computed in integer arithmetic (the same text
// as the general converter, many times faster); false, text untouched, for a
// value outside the range it handles.
bool TestoSingoloRapido(float valore, QString& testo);
// The value rounded to 3 decimals (halves to even), written as a plain
// decimal number without exponent or trailing zeros.
QString TestoDecimale3(double valore);

// A monthly series: an empty element with the attributes "gen" .. "dic".
// A new last child of `padre` with the twelve month attributes ("gen" ..
// "dic"), empty and in order, for SetAttributeValue by the month's index.
XmlNode NuovaSerieMensile(const XmlNode& padre, const QString& tag);
// A new last child of `padre` with the twelve month attributes holding the
// texts of January to December, made in one go.
XmlNode ScriviSerieTesti(const XmlNode& padre, const QString& tag, const std::array<QString, 12>& testi);
XmlNode ScriviSerieMensile(const XmlNode& padre, const QString& tag, const Mensile& valori);
XmlNode ScriviSerieMensile(const XmlNode& padre, const QString& tag, const Mensile64& valori);
XmlNode ScriviSerieMensileDecimale(const XmlNode& padre, const QString& tag, const Mensile64& valori);

// --- Time ----------------------------------------------------------------

// One day in millions of seconds, 10^-6 x 86400 held as a single.
constexpr float SecondiGiorno = 0.0864f;
// Day of a non-leap year (1 = 1 January) of a day and month; day 0 and month 0
// carry back (0/0 is 30 November of the year before, day -31).
int GiornoAnno(int giorno, int mese);
// Days from (g1, m1, a1) to (g2, m2, a2), absolute; the years are only the
// reference years 2009 .. 2011 (none is a leap year).
int DistanzaGiorni(int g1, int m1, int a1, int g2, int m2, int a2);
// "dd/mm".
QString TestoData(int giorno, int mese);

// --- Messages ---------------------------------------------------------------

// "zona \"Z\"" and the element of a list: "elemento opaco n. 3 (\"Parete\")".
QString DescriviZona(const XmlNode& zona);
QString DescriviElemento(const QString& tipo, int numero, const XmlNode& elemento);

} // namespace mCalcolo
