#pragma once
// The user-model editor: a window of its own, modeless, with a ribbon tab
// "Modelli" that repeats the "Stampe" editing commands on its text control,
// a model selector over the user models folder, and its own message pane.
// It works on model files only, never on the project's documents.

#include "app/messaggi.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>

#include <functional>

class BarraMultifunzione;
class QComboBox;
class QMenu;
class QGridLayout;
class frmMSG;

namespace brx::report {
class EditorTestoRicco;
}

// The editor's message pane: a dock holding a message list of its own.
class PannelloMessaggiModelli : public QDockWidget, public SinkMessaggi
{
    Q_OBJECT
public:
    explicit PannelloMessaggiModelli(QWidget* genitore = nullptr);
    void Messaggio(const QString& testo, qint16 tipo) override;
    void ClearReportlist() override;
    frmMSG* Elenco() const { return elenco_; }

private:
    frmMSG* elenco_ = nullptr;
};

class frmModelliEditor : public QMainWindow, public brx::report::InterfacciaEditorModelli
{
    Q_OBJECT
public:
    // `custode`: the object that owns the engine; the editor closes with it.
    frmModelliEditor(brx::report::mStampePersonalizzate& motore, QObject* custode, QWidget* genitore = nullptr);
    ~frmModelliEditor() override;

    // Fills the selector with no entry selected and shows the window.
    void SetupFormModelliEditor();
    // The two rulers, horizontal above and vertical beside the text.
    void ImpostaRighelli(QWidget* orizzontale, QWidget* verticale);

    QString GetNomeModelloCorrente() const { return nomeCorrente_; }
    void SetNomeModelloCorrente(const QString& nome) override { nomeCorrente_ = nome; }
    bool ModelloModificato() const { return modificato_; }

    // --- Replaceable steps (tests run them without dialogs) --------------------------
    // The unsaved-changes question: QMessageBox::Yes, No or Cancel.
    std::function<int()> ChiediSalvataggio;
    // A question with OK and "Annulla" on the editor: true for OK.
    std::function<bool(const QString&)> Conferma;
    // The model chooser in model mode; null: frmModelli.
    std::function<void()> ScegliModello;
    // The save dialog in model mode: true when it saved; null: frmSalvaDocumento.
    std::function<bool()> SalvaModello;
    // The merge-field picker and the text-block library, for TC_Modelli.
    std::function<void(bool sostituisci)> ScegliCampo;
    std::function<void(bool inserisci)> BlocchiTesto;

    void EseguiComandoModelli(int id, const QVariant& parametro = QVariant());
    // The right-click menu of the text, as the document pane's.
    QMenu* MenuContestuale() const { return menu_; }
    void PreparaMenuContestuale();
    void MostraMenuContestuale(const QPoint& dove);
    void AggiornaStatoComandi();
    // A merge field at the caret (or in place of the current one).
    bool InserisciCampo(const QString& codice, bool sostituisci = false);

    BarraMultifunzione& Ribbon() const { return *ribbon_; }
    QComboBox* Selettore() const;
    PannelloMessaggiModelli* PannelloMessaggi() const { return messaggi_; }
    brx::report::DocumentoTestoRicco& Testo() { return tc_; }
    brx::report::EditorTestoRicco* Editor() const { return editor_; }

    // --- InterfacciaEditorModelli -------------------------------------------------------------
    brx::report::TextControl* TC_Modelli() override { return &tc_; }
    QStringList VociModelli() const override;
    void ImpostaVociModelli(const QStringList& voci) override;
    int ModelloSelezionato() const override;
    void SelezionaModello(int indice) override;
    SinkMessaggi& MessaggiEditor() override { return *messaggi_; }
    bool ConfermaEditor(const QString& testo) override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    int chiedi();
    bool salvaCorrente();
    void scegliModello(const QString& nome);
    void nuovoModello();
    void eliminaModello();
    void salva();
    void attivaParte(int parte);
    // False when the model could not be read (too large, damaged): the
    // editor then shows it empty and read-only, and never saves over it.
    bool caricaTesto(const QString& nome);

    brx::report::mStampePersonalizzate* motore_;
    QPointer<QObject> custode_;
    brx::report::DocumentoTestoRicco tc_;
    BarraMultifunzione* ribbon_ = nullptr;
    brx::report::EditorTestoRicco* editor_ = nullptr;
    QGridLayout* area_ = nullptr;
    QMenu* menu_ = nullptr;
    PannelloMessaggiModelli* messaggi_ = nullptr;
    QString nomeCorrente_;
    bool modificato_ = false;
    bool nonLetto_ = false;   // the model chosen could not be read
    bool caricamento_ = false;
    QString trova_;
};
