#pragma once
// The text-block library "Blocchi di testo": the user's blocks listed by
// name (letter case ignored) beside a read-only preview. Insert mode puts
// the chosen block at the caret of the target editor; management mode
// creates, modifies, duplicates and deletes blocks through the block editor.

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>

#include <functional>

class ContestoApplicazione;
class InterfacciaDialoghi;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace brx::report {

class frmBlocchiEditor;

class frmBlocchiGestione : public QDialog
{
    Q_OBJECT
public:
    explicit frmBlocchiGestione(ContestoApplicazione& contesto, QWidget* genitore = nullptr);
    ~frmBlocchiGestione() override;

    // Prepares the window in the mode for the target and shows it modally.
    void SetupForm(bool inserimento, EditorTestoRicco* destinazione);
    // The same without showing it (the window's set-up).
    void Prepara(bool inserimento, EditorTestoRicco* destinazione);

    // Loads the named block into the control (replacing its text) and keeps
    // its bytes; false when there is no such block or text.
    bool CaricaBlocco(const QString& nome, TextControl& controllo);
    void CaricaListaBlocchi();

    void Nuovo();
    void ModificaBlocco(const QString& nome);
    void DuplicaBlocco(const QString& nome);
    void EliminaBlocco(const QString& nome);
    // Inserts the block shown at the target's caret and closes the window.
    void Inserisci();

    // Where the questions go (the model editor's dialog when it opened the
    // library); null: the main window's.
    InterfacciaDialoghi* Dialogo = nullptr;
    // Runs the block editor; null: modally. Tests fill it in and confirm.
    std::function<void(frmBlocchiEditor&)> EseguiEditor;

    QListWidget* Lista() const { return lista_; }
    DocumentoTestoRicco& Anteprima() { return anteprima_; }
    QByteArray Contenuto() const { return contenuto_; }
    QString NomeSelezionato() const;
    QPushButton* Pulsante(const QString& nome) const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void selezione();
    void abilita(bool si);
    void eseguiEditor(frmBlocchiEditor& editor);

    ContestoApplicazione& contesto_;
    DocumentoTestoRicco anteprima_;
    EditorTestoRicco* vistaAnteprima_ = nullptr;
    QPointer<EditorTestoRicco> destinazione_;
    QByteArray contenuto_;
    QListWidget* lista_ = nullptr;
    QGroupBox* gbGestione_ = nullptr;
    QWidget* crnNuovo_ = nullptr;
    QWidget* crnInserisci_ = nullptr;
    QPushButton* btnChiudi_ = nullptr;
};

} // namespace brx::report
