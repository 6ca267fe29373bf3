#pragma once
// The merge-field picker "Campi": the field catalogue as a tree of main
// sections, sections and fields (obsolete fields left out), a search by
// caption and a details row. OK, or a double-click on a field, puts the
// field at the caret of the target editor, or in place of the field the
// user selected there. The window is modeless and stays open, so fields go
// in one after another; one picker serves every editor of a main window.

#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "xml/xml_node.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace brx::report {


class frmCampi : public QDialog
{
    Q_OBJECT
public:
    // `catalogo` (the loaded field catalogue) is read at each rebuild of the
    // tree and must outlive the window; a missing catalogue gives an empty tree.
    explicit frmCampi(const XmlNode* catalogo, QWidget* genitore = nullptr);

    // The picker of a window: created on first use as its child, then reused.
    static frmCampi& DellaFinestra(QWidget* finestra, const XmlNode* catalogo);

    // 0 insert: shown when no field is selected (idCampo 0). 1 replace: the
    // selected field becomes current; shown when there is one, and idCampo
    // takes its id. Other actions do nothing. The target is kept for the
    // following insertions.
    void ActionCampi(int azione, int& idCampo, EditorTestoRicco* destinazione);
    // Selects the next node whose caption holds the text (letter case
    // ignored): from the top for a text other than the last one searched (and
    // at each opening of the window), else after the last hit, wrapping round;
    // none: nothing selected.
    void Cerca(const QString& testo);
    // Shows the window (the tree rebuilt when it was hidden) and raises it.
    void MostraCampi();
    void CaricaAlbero();
    // The field of the details row at the target's caret (see ActionCampi).
    bool InserisciCampo();

    EditorTestoRicco* Destinazione() const { return destinazione_; }
    QTreeWidget* Albero() const { return albero_; }
    QTableWidget* Dettagli() const { return dettagli_; }
    QLineEdit* TestoCerca() const { return txtCerca_; }
    QPushButton* PulsanteOk() const { return btnOk_; }
    // Captions of every node in tree order (main section, its sections, each followed by its fields).
    QStringList Nodi() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void selezione(QTreeWidgetItem* nodo);
    QList<QTreeWidgetItem*> nodiInOrdine() const;

    const XmlNode* catalogo_;
    QPointer<EditorTestoRicco> destinazione_;
    int idCampo_ = 0;
    int posizioneRicerca_ = 0;
    QString ultimaRicerca_;
    QTreeWidget* albero_ = nullptr;
    QTableWidget* dettagli_ = nullptr;
    QLineEdit* txtCerca_ = nullptr;
    QToolButton* btnCerca_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnAnnulla_ = nullptr;
};

// A field's "Obsoleto" as the catalogue writes it: "True" (any case) or a
// number other than 0; missing or any other text is not obsolete.
bool CampoObsoleto(const XmlNode& campo);

} // namespace brx::report
