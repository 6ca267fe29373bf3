/*
 * Routes the request for an archive code to a replaceable dialog function and holds the check for
 * new export codes. ScegliCodice reads the Selettore variable at each call, so a replacement takes
 * effect from the next request.
 */
#include "input/ui/strutture/selettore_archivio_strutture.h"

#include "input/ui/strutture/frm_import_export_stru.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "components/elenco_strutture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mSelettoreArchivioStrutture {

QString ControllaCodice(ContestoApplicazione& contesto, const QString& codice)
{
    // Normalised before both tests, so " ab1 " is looked up and returned as "AB1"; callers must
    // keep the returned code, not the typed text.
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty()) {
        contesto.Messaggi().Messaggio(QStringLiteral("Inserire il codice del componente!"), TipoMessaggio::Errore);
        return {};
    }
    if (mElencoStrutture::Trova(contesto.DocArchivioStrutture, c)) {
        contesto.Messaggi().Messaggio(QStringLiteral("Il codice ") + c
                                          + QStringLiteral(" è già presente in archivio! Impossibile proseguire!"),
                                      TipoMessaggio::Errore);
        return {};
    }
    return c;
}

// The archive's picker dialog (frmImportExportStru).
std::function<QString(ContestoApplicazione&, bool, QWidget*)> Selettore =
    [](ContestoApplicazione& contesto, bool esportazione, QWidget* genitore) {
        return esportazione ? ChiediCodiceEsportazione(contesto, genitore) : ScegliComponenteArchivio(contesto, genitore);
    };

QString ScegliCodice(ContestoApplicazione& contesto, bool esportazione, QWidget* genitore)
{
    // Calling an empty std::function would throw, so an unset picker gives the same empty result
    // as a cancelled one.
    return Selettore ? Selettore(contesto, esportazione, genitore) : QString();
}

} // namespace mSelettoreArchivioStrutture
