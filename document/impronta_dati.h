#pragma once
// The fingerprint of a project's input data: the sections the calculation
// reads, as stored. A successful calculation marks its results with the
// fingerprint of the data it was run on; a save keeps the mark only while the
// data are still those (see mFileOp), so whoever reads a saved project (the
// converter) can tell current results from results older than the data.
//
// Left out: the results themselves and what the calculation never reads
// (file settings, designer, certificate and report data), so that printing
// data or saving on another machine does not make the results look stale.

#include "xml/xml_node.h"

#include <QString>

#include <cstddef>
#include <memory>

namespace mImprontaDati {

// The attribute of the results element ("Output_11300") holding the mark.
inline const QString AttributoImpronta = QStringLiteral("Impronta_Dati");

// True for a section of the project root that goes into the fingerprint.
bool SezioneDiIngresso(const QString& tag);

// The fingerprint (hex text) of the input sections below the project root
// ("dataroot"); the same for the same data however the file is indented.
QString Calcola(const XmlNode& progetto);

// The same fingerprint taken section by section, for sections that stand
// in no common root: Calcola(radice) equals the result of Aggiungi() on
// each child of `radice` in turn.
class Calcolatore
{
public:
    Calcolatore();
    ~Calcolatore();
    Calcolatore(const Calcolatore&) = delete;
    Calcolatore& operator=(const Calcolatore&) = delete;
    // A section of the project root; one that is no input is left out.
    void Aggiungi(const XmlNode& sezione);
    QString Risultato() const;

    // The stream's bytes, grown without being cleared first (a string
    // zeroes every byte it grows by, megabytes at every calculation).
    struct Byte {
        std::unique_ptr<char[]> dati;
        std::size_t usati = 0;
        std::size_t capienza = 0;
    };

private:
    // The whole stream, hashed at the end in one call (one call per text
    // would cost more than the hash itself).
    Byte byte_;
};

// The mark of a results element; "" when it carries none.
QString Letta(const XmlNode& risultati);
// Marks the results element (a null element is left alone).
void Segna(const XmlNode& risultati, const QString& impronta);

} // namespace mImprontaDati
