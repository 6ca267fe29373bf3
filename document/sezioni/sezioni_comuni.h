#pragma once
// Rules shared by the section writers and readers of the project document:
// list choices as Codice/Descrizione, numbers in their "." form, Booleans
// "True"/"False", record arrays with an empty element for a blank record, and
// a reader that never trusts what the file holds.

#include "document/pagine/elenco_elementi.h"
#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Sezioni {

// Records read from one list section at most (the limit of every list):
// further elements are left out and reported with their number.
inline constexpr int MaxRecordSezione = ElencoElementi::MassimoElementi;

// --- Writing -------------------------------------------------------------------

QString TestoBooleano(bool valore);
// A Single or a Double in its general "." form (7 or 15 significant digits).
QString TestoNumero(float valore);
QString TestoNumero(double valore);
// A box the page takes only above 0: 0 is the box emptied (by the user, or by
// a choice that clears it), written empty so that it never reads back as a
// value typed.
QString NumeroOVuoto(float valore);
QString NumeroOVuoto(double valore);
// A value with a pattern ("0.00", "0.000", "0.0000"), "." decimal separator.
QString TestoFormato(double valore, const char* formato);

// A list choice: Codice = index + 1, Descrizione = the list's text; "0" and
// an empty text for no choice (-1) or an index the list does not hold.
XmlNode ScriviScelta(const XmlNode& padre, const QString& tag, int indice, const QStringList& lista);
// A list choice whose code and text are given.
XmlNode ScriviSceltaTesto(const XmlNode& padre, const QString& tag, int codice, const QString& descrizione);
void ScriviCodiceDescrizione(const XmlNode& nodo, int codice, const QString& descrizione);

// --- Reading -----------------------------------------------------------------

// A section or field name of the file as the messages show it: words, not
// tags ("Dati_Climatici" -> "Dati Climatici").
QString NomeLeggibile(const QString& tag);
// The reader's words for a field whose stored value cannot be taken.
QString ValoreNonValido(const QString& tag, const QString& testo);
// The same for a stored choice that names no entry of its list: it says too
// that the page does not show it and the next save drops it.
QString SceltaNonConservata(const QString& tag, const QString& testo);
// True when a reader's message tells of a stored value it could not take (out
// of its type or list, or no number), not only of elements the file lacks:
// the page then holds something else than the file.
bool ValoriNonPresi(const QString& messaggio);
// True when a reader's message tells of elements of a list left out beyond
// the limit: saving the project would write the list without them.
bool ElementiTralasciati(const QString& messaggio);

// Collects what a reader found wrong in one section. The reader goes on with
// the next value; the caller gets false and the message.
class EsitoLettura
{
public:
    explicit EsitoLettura(QString sezione);
    void Segnala(const QString& dettaglio);
    // A value read otherwise than the file may seem to say (a choice whose
    // code and description name different entries): the value is taken, and
    // the user is told which one. The read still counts as complete, but the
    // reader gives false so that its caller shows the message.
    void Avvisa(const QString& dettaglio);
    // The notices of a reader's own trial read, told here.
    void RiportaAvvisi(const EsitoLettura& prova);
    // The faults of a trial read of a part the page does not show, told
    // here as one notice that does not stop the read: the values it names
    // were left out.
    void AvvisaNonLetti(const EsitoLettura& prova, const QString& parte);
    // A stored number that could not be read (left empty): the fields of one
    // element are told together, once, with the element's path in words.
    void SegnalaNumero(const QString& tag, const QString& testo);
    // Names the record (1-based) that the following reports concern; 0 for
    // the section as a whole.
    void ImpostaElemento(int numero) { m_elemento = numero; }
    bool Riuscita() const { return m_problemi.isEmpty() && m_numeri.isEmpty(); }
    QString Messaggio() const;
    // Copies the message into *messaggio (when given) and gives the outcome.
    bool Concludi(QString* messaggio) const;

private:
    QString m_sezione;
    int m_elemento = 0;
    QStringList m_problemi;
    QStringList m_avvisi;
    // Unreadable numbers by element (0: the section itself), in reading order.
    QList<QPair<int, QStringList>> m_numeri;
};

// The section's name in words ("strutture opache" for "Opachi").
QString NomeSezione(const QString& tag);

// A stored number: "." read in every locale (a decimal comma of older files
// too); a missing text is 0. A text that is not wholly one number ("nan",
// "inf", "abc", "0x10", "1.5.3", "1e", "1.000,5") or one the type cannot hold
// (400 digits, "1e-320") is reported and gives NaN, the empty value, which is
// shown and saved empty: never a value that nobody typed.
float LeggiSingolo(const QString& testo, EsitoLettura& esito, const QString& tag);
double LeggiDoppio(const QString& testo, EsitoLettura& esito, const QString& tag);
// The same for the text of child `figlio` of `padre`: a child that is there
// with no number in it (empty) is reported too and gives NaN; a missing
// child is 0.
float LeggiSingolo(const XmlNode& padre, const QString& figlio, EsitoLettura& esito, const QString& tag);
double LeggiDoppio(const XmlNode& padre, const QString& figlio, EsitoLettura& esito, const QString& tag);
// The number of a stored text, or nothing when it is unreadable as above.
std::optional<double> NumeroLeggibile(const QString& testo);
// A whole number rounded halves to even; outside the 16-bit range it is
// reported and `predefinito` is kept.
int LeggiIntero16(const QString& testo, int predefinito, EsitoLettura& esito, const QString& tag);

// The list index held by a choice element (its Codice - 1). An empty or
// missing Codice gives -1. A code that is not a number or an index outside
// the list (numeroVoci >= 0) is reported and gives -1.
int LeggiIndiceScelta(const XmlNode& scelta, int numeroVoci, EsitoLettura& esito, const QString& tag);
// The same for a choice of the list `voci`, by the one rule the calculation
// follows too (SceltaDaCodiceODescrizione): the code when it names an entry;
// a choice stored by its description alone (no Codice or "0", as other
// programs write it) takes the entry of exactly that text (else of that text
// in any letter case), so that the page shows what the calculation reads; a
// description the list does not hold is reported and gives -1. A code and a
// description naming different entries: the code's entry, told with
// EsitoLettura::Avvisa. `altreVoci`: the texts other versions wrote for the
// same entries (a list chosen by another rule), taken as the same entry.
int LeggiIndiceScelta(const XmlNode& scelta, const QStringList& voci, EsitoLettura& esito, const QString& tag,
                      const QStringList& altreVoci = {});
// What a stored choice of the list `voci` names, by the one rule of the
// section readers and of the calculation: the code when it names an entry
// (1 or more); with no code (empty or "0") the entry of the description's
// text, exactly, in any letter case and blanks, or a number of the list in
// its "." form. A code and a description naming different entries: the
// code's, marked `discordante` (a description that names no entry, as a
// shortened one, is no other entry). A code no entry has beside a
// description that names one: the description's entry, marked `codiceIgnoto`.
struct SceltaMemorizzata
{
    int indice = -1;           // the entry, -1 for none
    bool nonValida = false;    // a code, or a description alone, the list does not hold
    bool discordante = false;  // the description beside the code names another entry
    bool codiceIgnoto = false; // a code no entry has beside an entry's text: that entry, to be told
    // A code that names an entry beside a description naming none (neither
    // the entry's text nor a shortening of it, nor a number a writer puts
    // beside a code): the code's entry, the description replaced, to be told.
    bool descrizioneIgnota = false;
};
SceltaMemorizzata LeggiScelta(const QString& codice, const QString& descrizione, const QStringList& voci,
                              const QStringList& altreVoci = {});
// While one lives (on its thread), every choice that LeggiIndiceScelta
// reads in another form than its code with that entry's text is noted: a
// description alone that names an entry, a code "0" beside one, a code whose
// description names another entry. Applica then writes each one into the
// document as it was read (the entry's code; beside a code that won, the
// code's own text), so that whoever reads the codes after it (the
// calculation, the pages) takes the entry the readers took, and gives the
// notices of the discordant ones, each naming where the choice stands.
class CompletamentoScelte
{
public:
    CompletamentoScelte();
    ~CompletamentoScelte();
    CompletamentoScelte(const CompletamentoScelte&) = delete;
    CompletamentoScelte& operator=(const CompletamentoScelte&) = delete;

    // `dove` names a choice's place in words for its notice: called with the
    // choice element, it gives e.g. "strutture opache, \"Parete nord\"".
    QStringList Applica(const std::function<QString(const XmlNode& scelta)>& dove);

    // Used by LeggiIndiceScelta: the reading of one choice element.
    static void Annota(const XmlNode& scelta, int indice, const QString& codice, const QString& testoCodice,
                       const QString& avviso);

private:
    struct Annotazione
    {
        XmlNode scelta;
        QString codice;       // the code to write ("" to keep the one stored)
        QString descrizione;  // the text to write ("" to keep the one stored)
        QString avviso;       // the notice, for a discordant choice
    };
    QList<Annotazione> m_annotazioni;
    CompletamentoScelte* m_precedente = nullptr;
};
// The same from a Codice text.
int IndiceDaCodice(const QString& codice, int numeroVoci, EsitoLettura& esito, const QString& tag);

// Booleans, form A: "True"/"False" in any letter case or a number (0 False);
// any other text, also an empty or missing one, is reported and leaves the
// value as it was.
void LeggiBooleanoA(const QString& testo, bool& valore, EsitoLettura& esito, const QString& tag);
// Form B: exactly "True" is True, anything else False.
bool LeggiBooleanoB(const QString& testo);

// The heating and cooling flags that open a record element (form A).
void LeggiStagioni(const XmlNode& elemento, bool& riscaldamento, bool& raffrescamento, EsitoLettura& esito);
// The index of the first choice element with the tag below the element
// (level by level); a missing choice is reported and gives -1.
int IndiceSotto(const XmlNode& elemento, const QString& tag, int numeroVoci, EsitoLettura& esito);
int IndiceSotto(const XmlNode& elemento, const QString& tag, const QStringList& voci, EsitoLettura& esito,
                const QStringList& altreVoci = {});
inline int Voci(const QStringList& lista) { return static_cast<int>(lista.size()); }
// The text at an index, "" for an index the list does not hold.
QString TestoLista(const QStringList& lista, int indice);

// The obstruction ("Ostruzioni") and overhang ("Aggetti") groups of opaque
// elements and windows; a missing group leaves its fields as they were.
void ScriviOstruzioniAggetti(const XmlNode& elemento, float distanza, float altezza, float angolo, float oDistanza,
                             float oProfondita, float oAngolo, float vDistanza, float vProfondita, float vAngolo);
void LeggiOstruzioniAggetti(const XmlNode& elemento, float& distanza, float& altezza, float& angolo,
                            float& oDistanza, float& oProfondita, float& oAngolo, float& vDistanza,
                            float& vProfondita, float& vAngolo, EsitoLettura& esito);

// The first form of the record-array reader: from the first element with the
// record tag below the section, every following sibling is one record
// position; an element with children is a record (`riempi` is called with the
// element and its index, after the list has grown to reach it), an empty one
// keeps its place. `svuota` makes the list one blank record first.
void LeggiElenco(const XmlNode& sezione, const QString& tagRecord, const std::function<void()>& svuota,
                 const std::function<void(int)>& assicura, const std::function<void(const XmlNode&, int)>& riempi,
                 EsitoLettura& esito);

// The compaction of a list as its page does it before a save (blank records
// dropped, one left when nothing else is), on the list as written: from the
// first element with the record tag, the elements with that tag and no
// children are taken away, but one when none has children. So a zone not in
// view keeps the same records as one shown and saved. True when any went.
bool CompattaElenco(const XmlNode& sezione, const QString& tagRecord);

// The second form (the distribution lists): the caller has already made the
// list one all-zero record; nothing more happens when the section is missing,
// has no record element or its first record element is empty. Otherwise every
// following sibling is read, empty or not, into the record of its position
// (`assicura` grows the list and gives the record its blank values first).
void LeggiElencoSecondaForma(const XmlNode& sezione, const QString& tagRecord,
                             const std::function<void(int)>& assicura,
                             const std::function<void(const XmlNode&, int)>& riempi, EsitoLettura& esito);

} // namespace Sezioni
