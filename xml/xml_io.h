#pragma once
// Reading and writing XML text for the object model (not part of the public
// interface).

#include "xml/esito_caricamento.h"
#include "xml/xml_elemento.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>

class QIODevice;

namespace brx::xml {

// How far the read of a file is, told to the caller's hook in per mille of
// the whole read. Each phase (the bytes read, decoded, prepared, parsed, the
// tree built) fills its own share, told a few dozen times as it goes, so a
// progress bar moves all through a large file. Without a hook nothing is
// told and a loop's check is one comparison.
class PassiLettura
{
public:
    using Gestore = std::function<void(int fatti, int totali)>;
    PassiLettura() = default;
    explicit PassiLettura(const Gestore& gestore) : m_gestore(gestore ? &gestore : nullptr) {}

    // The next phase fills the share from where the last ended up to `al`.
    void Fase(int al)
    {
        m_dal = m_al;
        m_al = al;
        Dici(m_dal);
    }
    // `fatti` of the phase's `totali` units done: told when the bar would
    // move. Gives the count at which to tell again (never, without a hook).
    qint64 Passo(qint64 fatti, qint64 totali)
    {
        if (!m_gestore || totali <= 0)
            return std::numeric_limits<qint64>::max();
        fatti = std::clamp<qint64>(fatti, 0, totali);
        Dici(m_dal + int(double(m_al - m_dal) * double(fatti) / double(totali)));
        return fatti + std::max<qint64>(1, totali / kPassiPerFase);
    }
    // Someone is told (a bar follows the read).
    bool Attivo() const { return m_gestore != nullptr; }
    // The read is over.
    void Fine()
    {
        m_dal = m_al = 1000;
        Dici(1000);
    }

private:
    void Dici(int millesimi)
    {
        if (!m_gestore || millesimi <= m_ultimo)
            return;
        m_ultimo = millesimi;
        (*m_gestore)(millesimi, 1000);
    }
    static constexpr qint64 kPassiPerFase = 64;
    const Gestore* m_gestore = nullptr;
    int m_dal = 0, m_al = 0, m_ultimo = -1;
};

// The shares of the phases of a file's read, per mille: about what each
// takes on a large project.
namespace fasi_lettura {
inline constexpr int Letto = 90, Decodificato = 170, Preparato = 260, Analizzato = 610, Costruito = 1000;
}

// Parses UTF-8 text in place (the buffer is modified). Null when the text is
// not one well-formed element, or has a DOCTYPE or a NUL character; the
// reason and the offset where the parser stopped go into *esito.
// With `togliMarcati` (preparaFile marked some characters), the marked
// characters are taken out of the texts and reported, naming the element.
// With `passi`, the parse and the tree's build tell their phases.
Rif analizzaUtf8(QByteArray& utf8, EsitoCaricamentoXml* esito = nullptr, bool togliMarcati = false,
                 PassiLettura* passi = nullptr);

// The bytes of a file turned into UTF-8 in the same buffer: by the byte
// order mark, else by the declaration (ISO-8859-1 and windows-1252 read as
// windows-1252). A file declared (or marked by its BOM as) UTF-8 keeps every
// valid character; an invalid byte becomes U+FFFD and is reported with its
// line and column. Without a declaration, text that is not valid UTF-8 is
// read as windows-1252.
void decodificaInUtf8(QByteArray& buf, EsitoCaricamentoXml* esito = nullptr, PassiLettura* passi = nullptr);

// The decoded text of a file made ready for analizzaUtf8(..., true): the
// numeric references to characters XML 1.0 cannot hold, and such characters
// written raw (in CDATA too), are marked for removal; comments are left
// alone. Counts the elements the text can hold at most into esito.elementi.
// Gives the number of characters marked, or -1 when the text cannot be a
// document (a "<" inside an attribute value, a control character inside a
// tag): the reason and the place are then in esito.
qint64 preparaFile(QByteArray& utf8, EsitoCaricamentoXml& esito, PassiLettura* passi = nullptr);

// What a text of that size and element count takes while it is read and
// built (compared with MemoriaMassimaDocumentoXml).
qint64 StimaMemoria(qint64 byte, qint64 elementi);

// Line and column (1-based, in characters) of a byte offset of UTF-8 text.
void posizioneNelTesto(QByteArrayView utf8, qsizetype offset, int& riga, int& colonna);

// The subtree as indented text, without declaration.
QString scriviTesto(const XmlElemento& radice);

// The document as the bytes of a file, declaration included.
QByteArray scriviFile(const XmlElemento& radice);
// The same written to a device piece by piece; false when a write fails.
bool scriviFile(const XmlElemento& radice, QIODevice& uscita);

// Leading whole number of a text (blanks, sign, digits), clamped to int.
int interoIniziale(QStringView testo);

// "*" stands for any run of characters; otherwise exact.
bool corrispondeModello(QStringView testo, QStringView modello);

QString decodificaEntita(const QString& testo);

// UTF-8 to text, keeping a leading U+FEFF; invalid bytes become U+FFFD.
QString daUtf8(const char* s, std::size_t n);

} // namespace brx::xml
