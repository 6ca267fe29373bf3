#pragma once
// The picker of the user's components archive: import lists the archive's
// components and returns the code picked; export shows the same list for
// reference and asks for a new code, refusing an empty one and one the
// archive already holds. It only reads the archive: the caller copies.

#include "xml/xml_node.h"

#include <QDialog>

class ContestoApplicazione;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class frmImportExportStru : public QDialog
{
    Q_OBJECT
public:
    // modo: "Importazione" or "Esportazione"; archivio: DocArchivioStrutture.
    frmImportExportStru(ContestoApplicazione& contesto, const QString& modo, const XmlNode& archivio,
                        QWidget* parent = nullptr);

    const QString ImportExport;
    // The chosen or new code (empty when nothing was chosen) and whether the
    // user confirmed.
    QString CodiceStru;
    bool CodiceOk = false;

    bool Esportazione() const { return ImportExport == u"Esportazione"; }
    void Conferma();
    // The export code trimmed and upper-cased into its box; true when refused.
    bool ControllaCodice();

    QWidget* crnCodice = nullptr;
    QLineEdit* txtCodice = nullptr;
    QTreeWidget* rptListaStru = nullptr;
    QPushButton* PBImportExport = nullptr;
    QPushButton* PBAnnulla = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CaricaElencoStrutture();

    ContestoApplicazione& contesto_;
    XmlNode archivio_;
};

// The modal picker on the user's archive: the code picked for import, or the
// new code confirmed for export; empty when the user cancelled.
QString ScegliComponenteArchivio(ContestoApplicazione& contesto, QWidget* parent);
QString ChiediCodiceEsportazione(ContestoApplicazione& contesto, QWidget* parent);
