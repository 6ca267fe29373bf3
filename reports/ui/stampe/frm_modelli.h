#pragma once
// "Scegliere un modello": the dialog every new custom document of the
// project and every new user model starts from. Tab "Generale" lists the
// empty document, the utility documents (documents only) and the installed
// models the calculation procedure accepts; tab "Personalizzati" the user's
// models. The chosen model is shown merged with the current building or
// zone; the name is checked before anything is built.

#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace brx::report {

class AnteprimaTestoRicco;

class frmModelli : public QDialog
{
    Q_OBJECT
public:
    explicit frmModelli(mStampePersonalizzate& motore, QWidget* genitore = nullptr);
    ~frmModelli() override;

    // Prepares the dialog for a new model (true) or document and shows it
    // modally; returns when it is closed.
    void SetupForm(bool nuovoModello);
    // The same without showing it (the caller or a test drives it).
    void Prepara(bool nuovoModello);
    // The proposed name of a new document ("Nuovo documento", "(2)", ...).
    QString GetNomeDocumento() const;
    // The first of base, base (2) ... base (9999) not among the entries
    // (exact comparison); "" when all are taken.
    static QString NomeProposto(const QString& base, const QStringList& voci);

    // Runs the confirmation of the OK button.
    void Conferma();
    // True when the last confirmation built a document or a model.
    bool Creato() const { return creato_; }

    // The document pane's "Anteprima" tab is selected: a new document from an
    // ordinary model is merged at once. The shell wires it.
    std::function<bool()> SchedaAnteprima;

    // Tests: called at each step of the making of a new document (1 the
    // model read, 2 the document made, about to be stored), with the progress
    // window on screen when RitardoMs of the export's progress is 0: a
    // test clicks its "Annulla" there.
    static std::function<void(int passo)> PassoCostruzione;

    QTabWidget* TabModelli() const { return tab_; }
    QListWidget* ListaBase() const { return listaBase_; }
    QListWidget* ListaPersonalizzati() const { return listaPers_; }
    QLineEdit* NomeModello() const { return nome_; }
    QLabel* EtichettaNome() const { return etichettaNome_; }
    QPushButton* PulsanteOk() const { return ok_; }
    DocumentoTestoRicco& TC_base() { return tcBase_; }
    DocumentoTestoRicco& TC_personalizzati() { return tcPers_; }
    AnteprimaTestoRicco* VistaBase() const { return vistaBase_; }
    AnteprimaTestoRicco* VistaPersonalizzati() const { return vistaPers_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QString getNomeModello() const;
    void caricaListeModelli();
    void annullaCostruzione(TextControl& t, const QString& mostrato, int scheda, const QString& modelloPrima);
    void sceltaBase();
    void sceltaPersonalizzato();
    void cambioScheda(int scheda);
    void costruisciAnteprima(const QString& cartella, const QString& nome, DocumentoTestoRicco& destinazione,
                             AnteprimaTestoRicco* vista);
    bool nomeModelloAccettato(const QString& nome);
    bool nomeDocumentoAccettato(const QString& nome);
    void costruisci(const QString& nome, const QString& sorgente, bool personalizzato);
    void messaggio(const QString& testo);

    mStampePersonalizzate& motore_;
    bool nuovoModello_ = false;
    bool creato_ = false;
    DocumentoTestoRicco tcBase_, tcPers_, appoggio_;
    QTabWidget* tab_ = nullptr;
    QListWidget* listaBase_ = nullptr;
    QListWidget* listaPers_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QLabel* etichettaNome_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* nonDispBase_ = nullptr;
    QLabel* nonDispPers_ = nullptr;
    AnteprimaTestoRicco* vistaBase_ = nullptr;
    AnteprimaTestoRicco* vistaPers_ = nullptr;
};

} // namespace brx::report
