#pragma once
// The picker of a component of the user's archive: the import takes the code
// of a listed component, the export asks for a new code that the archive does
// not hold yet. It only reads the archive; the editor copies.

#include <QString>

#include <functional>

class ContestoApplicazione;
class QWidget;

namespace mSelettoreArchivioStrutture {

// The export code trimmed and upper-cased; empty, with the reason posted as
// an error, when it is empty or already in the archive.
QString ControllaCodice(ContestoApplicazione& contesto, const QString& codice);

// The picker in use (tests and the full dialog replace it): the chosen code,
// empty when cancelled.
extern std::function<QString(ContestoApplicazione& contesto, bool esportazione, QWidget* genitore)> Selettore;

// Shows the picker modally.
QString ScegliCodice(ContestoApplicazione& contesto, bool esportazione, QWidget* genitore);

} // namespace mSelettoreArchivioStrutture
