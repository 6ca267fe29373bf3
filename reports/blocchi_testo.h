#pragma once
// The user's text blocks: reusable pieces of formatted text kept in
// "Blocchi_Testo.xml" of the user tables folder (root "Blocchi", one "Blocco"
// per block with its name in "id", its creation date and its packed text).
// The library and the block editor windows work through these routines.

#include "reports/controllo_testo.h"
#include "xml/xml_node.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ContestoApplicazione;

namespace brx::report::mBlocchiTesto {

inline const QString Radice = QStringLiteral("Blocchi");
inline const QString TagBlocco = QStringLiteral("Blocco");

// CartellaTabelleUtente / NomeFileBlocchiTesto.
QString PercorsoFile(const ContestoApplicazione& contesto);

// Reloads DocBlocchi from the file and gives the names in file order. No
// file: DocBlocchi stays as it is. A file that exists but cannot be read (or
// is not a blocks file): no names, DocBlocchi emptied, a message in the pane.
QStringList CaricaBlocchi(ContestoApplicazione& contesto);

// The block with exactly that name (compared as written, no patterns); none when absent.
XmlNode TrovaBlocco(const XmlNode& documento, const QString& nome);

// The stored bytes of the block's text; false (empty bytes) without block,
// without "Testo" or with a text that cannot be unpacked.
bool LeggiBlocco(const XmlNode& documento, const QString& nome, QByteArray& contenuto);

// Writes the document to the blocks file (atomically). Refused, with a
// message, when the file on disk exists but cannot be read: writing would
// wipe blocks the program could not show. A failed write keeps the old file.
bool SalvaXmlBlocchi(ContestoApplicazione& contesto, const XmlNode& documento);
bool SalvaXmlBlocchi(ContestoApplicazione& contesto);

// Name check of the block editor: the name is blank, or another block holds
// it (outer blanks ignored; in modify mode the block's own name is allowed).
enum class EsitoNomeBlocco { Valido, Vuoto, GiaUsato };
EsitoNomeBlocco VerificaNomeBlocco(const XmlNode& documento, const QString& nome, bool nuovo,
                                   const QString& precedente);
QString MessaggioNomeBlocco(EsitoNomeBlocco esito);

// Stores the control's text as a block and writes the file. New (and
// duplicate) blocks go last with today's date; a modified block keeps its
// place and date. DocBlocchi changes only when the file was written.
bool SalvaBlocco(ContestoApplicazione& contesto, bool nuovo, const QString& precedente, const QString& nome,
                 TextControl& testo);

// Removes the block and writes the file; false when absent or not written.
bool EliminaBlocco(ContestoApplicazione& contesto, const QString& nome);

// The date of a new block: the user's short date and the time (left out at midnight).
QString DataElaborazione();

} // namespace brx::report::mBlocchiTesto
