#pragma once
// The text-block editor: a block's name and its formatted text on an A4
// page with a formatting bar and two rulers. New, modify and duplicate
// modes; OK checks the name (not blank, not held by another block, outer
// blanks ignored), stores the block and writes the blocks file.

#include "reports/ui/richdoc/documento_testo_ricco.h"

#include <QDialog>

class ContestoApplicazione;
class InterfacciaDialoghi;
class QLineEdit;
class QPushButton;

namespace brx::report {

class BarraFormato;
class CorniceRighelli;
class EditorTestoRicco;

class frmBlocchiEditor : public QDialog
{
    Q_OBJECT
public:
    explicit frmBlocchiEditor(ContestoApplicazione& contesto, QWidget* genitore = nullptr);
    ~frmBlocchiEditor() override;

    // 0 new, 1 modify (the name shown and kept as the former name), 2
    // duplicate; any other action changes nothing.
    void SetupForm(int azione, const QString& nome);

    // Where the name check's messages go; null: the main window's dialog.
    InterfacciaDialoghi* Dialogo = nullptr;

    DocumentoTestoRicco& TC() { return testo_; }
    EditorTestoRicco* Editor() const { return editor_; }
    CorniceRighelli* Righelli() const { return cornice_; }
    QLineEdit* NomeBlocco() const { return txtNome_; }
    QPushButton* PulsanteOk() const { return btnOk_; }

    // The name check, with its message when the name is refused.
    bool VerificaNomeBlocco(const QString& nome);
    // "OK": checked, stored and written; the window closes. False (window
    // open) when the name is refused or the file could not be written.
    bool Conferma();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    ContestoApplicazione& contesto_;
    DocumentoTestoRicco testo_;
    EditorTestoRicco* editor_ = nullptr;
    CorniceRighelli* cornice_ = nullptr;
    BarraFormato* barra_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnAnnulla_ = nullptr;
    bool nuovo_ = true;
    QString precedente_;
};

} // namespace brx::report
