#pragma once
// "Stampa" / "Esporta": prints the shown custom document merged for each
// ticked building or zone as one job on the chosen printer, or exports one
// file per entry (Word 97-2003, PDF, RTF); utility documents print after
// the printer choice alone and export at once. The system's default printer
// is never changed, and an export never loses the file it replaces: it is
// written beside it first and renamed over it.

#include "reports/controllo_testo.h"

#include <QDialog>

#include <functional>
#include <memory>

class Progetto;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace brx::report {

class AvanzamentoEsportazione;
class TextControl;
class DocumentoTestoRicco;
class frmStampePersonalizzate;

class frmStampaEsporta : public QDialog
{
    Q_OBJECT
public:
    frmStampaEsporta(frmStampePersonalizzate& pannello, Progetto& progetto, QWidget* genitore = nullptr);
    ~frmStampaEsporta() override;

    // Prepares the dialog for the action code and shows it (codes 3, 5, 7, 9
    // export at once and show nothing).
    void SetupFormPrintExport(int azione);
    // The preparation alone, without showing (tests).
    void Prepara(int azione);
    // The OK button: false when the dialog stays open.
    bool Conferma();

    // Asks for the file and writes the document; true when written.
    bool EsportaDocumento(TextControl& tc, const QString& nomeDocumento);
    // Prints on the chosen printer; false, with a message, when the job failed.
    bool PrintDocument(TextControl& tc, const QString& nomeDocumento);
    // The optional footer: project name (with its folder) and page numbers.
    void AggiungiPiePagina(TextControl& tc, bool numeri, bool nome, bool percorso);

    int AzioneCorrente() const { return azione_; }

    // --- Replaceable steps, shared by every instance --------------------------------------
    // The save dialog: (title, proposed path, filter list) -> chosen path with
    // the chosen filter; "" when cancelled.
    static std::function<QString(const QString& titolo, const QString& proposto, const QString& filtri,
                                 QString& filtroScelto)> ChiediFile;
    // "… esiste già. Sostituirlo?": true to replace.
    static std::function<bool(const QString& domanda)> ConfermaSostituzione;
    // A notice with OK only ("Selezionare almeno un documento.", "Impossibile scrivere il file").
    static std::function<void(const QString& testo)> Avviso;
    // The print job itself (document, chosen printer name): true when it was
    // printed. Null: the document's own Print on that printer.
    static std::function<bool(TextControl& tc, const QString& stampante)> Stampa;
    // The folder of the last export of this run.
    static QString CartellaEsportazione;

    QComboBox* cboPrinter = nullptr;
    QGroupBox* GbStampante = nullptr;
    QGroupBox* GbZone = nullptr;
    QGroupBox* gbOpzioni = nullptr;
    QListWidget* ListaZone = nullptr;
    QCheckBox* ckNumeriPagina = nullptr;
    QCheckBox* ckNomeDocumento = nullptr;
    QCheckBox* ckPercorsoDocumento = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* BtnChiudi = nullptr;
    DocumentoTestoRicco& TC();


private:
    bool stampaDocumenti(bool esporta);
    // The export into `scelto` (asked for when empty, or when the user does
    // not replace the file there) with the export's progress window.
    bool esportaDocumento(TextControl& tc, const QString& nomeDocumento, const QString& scelto,
                          AvanzamentoEsportazione* avanzamento);
    bool sostituire(const QString& percorso);
    bool scrivi(TextControl& tc, const QString& percorso, FormatoTesto formato, AvanzamentoEsportazione* avanzamento);
    void avviso(const QString& testo);

    frmStampePersonalizzate& pannello_;
    Progetto& progetto_;
    std::unique_ptr<DocumentoTestoRicco> tc_;
    int azione_ = -1;
    QString titoloSalvataggio_;
    QString ultimoFile_;
};

} // namespace brx::report
