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
