#pragma once
// What the plant, report and certificate sections have in common beyond the
// rules every section follows (sezioni_comuni.h): number boxes that may be
// empty, look-ups that report what they miss, the second form of the
// record-array reader and the monthly attributes.

#include "document/pagine/impianto_campi.h"
#include "document/sezioni/sezioni_comuni.h"
#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

namespace SezioniImpianto {

using Sezioni::EsitoLettura;

// --- Writing -------------------------------------------------------------------

// A number box: empty for no value, else the value in its canonical "." form
// (up to 15 significant digits), whatever the locale it was typed in.
QString TestoCampo(const CampoNumero& campo);
QString TestoCampo(const CampoSingolo& campo);
// The same with a pattern ("0.00", "0.000", "0.0000").
QString TestoCampoFormato(const CampoNumero& campo, const char* formato);
// A free text box that normally holds a number: a number in the locale's form
// is written in its canonical "." form; any other text keeps its words, with
// the decimal comma turned into "." so that it reads back as the number it
// starts with.
QString TestoNumericoInFile(const QString& testo);
// A check-box value as the generator sections write it: "1" or "0".
inline QString TestoSpunta(int valore) { return QString::number(valore); }

// Appends an element with the text.
inline XmlNode Foglia(const XmlNode& padre, const char* tag, const QString& testo)
{
    return padre.NewChild(QString::fromLatin1(tag), testo);
}

// Text leaves appended in the order given.
using CampoTesto = std::pair<const char*, const QString*>;
inline void ScriviTesti(const XmlNode& padre, std::initializer_list<CampoTesto> campi)
{
    for (const CampoTesto& c : campi)
        Foglia(padre, c.first, *c.second);
}
inline XmlNode Contenitore(const XmlNode& padre, const char* tag)
{
    return padre.NewChild(QString::fromLatin1(tag));
}

// The twelve month attributes "gen" .. "dic", in month order.
void ScriviMesi(const XmlNode& elemento, const std::array<QString, 12>& valori);

// --- Reading -------------------------------------------------------------------

inline QString T(const char* tag) { return QString::fromLatin1(tag); }

// The first element with the tag in the subtree (the node itself first, then
// level by level); none when there is none.
XmlNode Sotto(const XmlNode& nodo, const char* tag);
// The same, reporting a missing element.
XmlNode Richiesto(const XmlNode& nodo, const char* tag, EsitoLettura& esito);

// A stored number read into a box: an empty element is an empty box.
CampoNumero CampoDaFile(const QString& testo, EsitoLettura& esito, const char* tag);
float Singolo(const XmlNode& nodo, const char* tag, EsitoLettura& esito);  // direct child
// A direct child read into a box kept in single precision: an empty element
// is an empty box (a missing one reads 0).
CampoSingolo SingoloFacoltativo(const XmlNode& nodo, const char* tag, EsitoLettura& esito);
double Doppio(const XmlNode& nodo, const char* tag, EsitoLettura& esito);  // direct child
// A direct child of a box the page takes only above 0 (written by
// Sezioni::NumeroOVuoto): an empty element is the box emptied, 0, and no fault.
float SingoloOVuoto(const XmlNode& nodo, const char* tag, EsitoLettura& esito);
double DoppioOVuoto(const XmlNode& nodo, const char* tag, EsitoLettura& esito);
int Intero(const XmlNode& nodo, const char* tag, int predefinito, EsitoLettura& esito);  // direct child

// A Boolean of form A from a direct child; a missing child or a text that is
// no Boolean is reported and keeps `valore`.
void BooleanoA(const XmlNode& nodo, const char* tag, bool& valore, EsitoLettura& esito);
// The index of the choice element found below the node (Codice - 1); a
// missing choice or a code that is not a number or is outside the list is
// reported and gives -1.
int Scelta(const XmlNode& nodo, const char* tag, int numeroVoci, EsitoLettura& esito);
// A choice of the list by the one rule of every stored choice
// (Sezioni::LeggiIndiceScelta): its code, or its description alone.
int Scelta(const XmlNode& nodo, const char* tag, const QStringList& lista, EsitoLettura& esito);
// The same when a missing choice is no fault: -1 without a report.
int SceltaFacoltativa(const XmlNode& nodo, const char* tag, int numeroVoci, EsitoLettura& esito);
int SceltaFacoltativa(const XmlNode& nodo, const char* tag, const QStringList& lista, EsitoLettura& esito);

// The month attribute of an element (month 1 .. 12), "" when missing.
QString Mese(const XmlNode& elemento, int mese);

// The second form of the record-array reader (the two distribution lists):
// `azzera` makes the list one record of zeros before anything is looked at;
// nothing more happens when the section is missing, has no record element or
// its first record element is empty. Otherwise every record element from the
// first on is a record: `assicura(n)` grows the list to reach n and gives
// record n the page's blank values, `riempi` fills it. True when records were
// read (the page then rebuilds its grid).
bool LeggiElencoSecondaForma(const XmlNode& sezione, const char* tagRecord, const std::function<void()>& azzera,
                             const std::function<void(int)>& assicura,
                             const std::function<void(const XmlNode&, int)>& riempi, EsitoLettura& esito);

// The values of a block the page shows (their faults reported) or hides
// (behind an unticked box or another choice). A hidden value is taken when
// it is stored and readable, so that the next save writes it back as it was
// and the user who shows the block again finds it; it never stops a read.
class LetturaBlocco
{
public:
    // While one lives (on its thread), every stored value a reader takes
    // from a hidden block is noted: its element and, for a choice, the
    // list it was read by (empty when read by its count alone); a record
    // kept whole (the pipe data of a method not chosen) is noted as one.
    // The declarations of the readers are so the registry of the values a
    // page does not show and a save keeps: tests are made from it.
    class Nota
    {
    public:
        enum class Tipo { Numero, Scelta, Record };
        struct Valore
        {
            XmlNode elemento;
            Tipo tipo = Tipo::Numero;
            QStringList voci;
        };
        Nota();
        ~Nota();
        Nota(const Nota&) = delete;
        Nota& operator=(const Nota&) = delete;
        const QList<Valore>& Valori() const { return m_valori; }
        static void Annota(const XmlNode& elemento, Tipo tipo, const QStringList& voci = {});

    private:
        QList<Valore> m_valori;
        Nota* m_precedente = nullptr;
    };

    LetturaBlocco(bool visibile, EsitoLettura& esito) : visibile_(visibile), esito_(esito) {}

    XmlNode Blocco(const XmlNode& nodo, const char* tag) const;
    // A number of the block: an empty element is a box emptied, 0.
    void Numero(const XmlNode& nodo, const char* tag, float& valore) const;
    // A box that may be empty: an empty element is the box empty.
    void Campo(const XmlNode& nodo, const char* tag, CampoNumero& valore) const;
    void Indice(const XmlNode& nodo, const char* tag, int voci, int& valore, bool facoltativo = false) const;
    void Indice(const XmlNode& nodo, const char* tag, const QStringList& lista, int& valore) const;

    // A hidden value stored with no number in it: named, not taken (for a
    // reader that tries a hidden block whole).
    static void NonUnNumero(EsitoLettura& esito, const XmlNode& nodo, const char* tag);

private:
    bool visibile_;
    EsitoLettura& esito_;
};

} // namespace SezioniImpianto
