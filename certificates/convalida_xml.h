#pragma once
// Checks an XML file against an XML Schema (XSD) on libxml2. Neither the
// schema nor the file may reach the network or load external entities.

#include <QString>

class ContestoApplicazione;

namespace xmlTools {

struct EsitoConvalida {
    enum class Stato { Valido, NonValido, SchemaNonValido };
    Stato stato = Stato::NonValido;
    // NonValido: the first reason the parser or the validator gave.
    // SchemaNonValido: "File XSD inesistente o non valido: " and the reason.
    QString motivo;
    // NonValido by the schema: the element the first error is about (for a
    // missing child, the child the schema expected), the kind of fault and
    // the line; empty, Nessuno and 0 when the parser says nothing of it.
    enum class Difetto { Nessuno, Intervallo, Lunghezza, Formato, Elenco, Tipo, Cifre, Mancante, NonPrevisto, Altro };
    QString elemento;
    QString atteso;   // the element the schema expected there, when it says
    Difetto difetto = Difetto::Nessuno;
    int riga = 0;
    bool Valido() const { return stato == Stato::Valido; }
};

// The check alone, without telling anyone.
EsitoConvalida ControllaXml(const QString& percorsoXml, const QString& percorsoXsd);

// The text shown when the file does not conform.
QString TestoErroreDocumento(const QString& motivo);

// Shows why the file does not conform (dialog with OK only, no icon).
void MostraErroreDocumento(ContestoApplicazione& contesto, const QString& motivo);

// The check with its message: true when the file conforms; false after the
// reason has been shown (dialog with OK only, no icon). A schema that cannot
// be loaded shows nothing: false, and its error (as in EsitoConvalida) in
// *erroreSchema for the caller to report.
bool ValidaXml(ContestoApplicazione& contesto, const QString& percorsoXml, const QString& percorsoXsd,
               QString* erroreSchema = nullptr);

} // namespace xmlTools
