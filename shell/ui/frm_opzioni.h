#pragma once
// The options dialog: the projects and user tables folders, the default
// technician and certifier, the print and resources pages, and whether the
// component alignment runs before a calculation. Modeless; OK writes the
// options into DocOpzioni and "Opzioni.xml" and the folders into the context.

#include "document/pagine/pagina_dati_progettista.h"

#include <QDialog>

#include <functional>

class ContestoApplicazione;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;

class frmOpzioni : public QDialog
{
    Q_OBJECT
public:
    explicit frmOpzioni(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // Shows the page of the item at that position (1 to 5).
    void MostraPagina(int posizione);
    int PaginaCorrente() const;
    // The designer fields as a page state, and back.
    PaginaDatiProgettista DatiProgettista() const;
    void ImpostaDatiProgettista(const PaginaDatiProgettista& dati);

    // OK: folders, options document, file. False when the file could not be
    // written (the options stay in effect in memory and the user is told).
    bool cmdOK_Click();

    // The folder picker (tests replace it): title, start folder -> chosen folder, "" cancelled.
    std::function<QString(const QString&, const QString&)> SceltaCartella;

    QListWidget* tp = nullptr;
    QLineEdit* txtPercorsoProgettiDefault = nullptr;
    QLineEdit* txtPercorsoTabelleDefault = nullptr;
    QComboBox* cboACECertificatore = nullptr;
    QLineEdit* txtACENOme = nullptr;
    QLineEdit* txtACEIndirizzo = nullptr;
    QLineEdit* txtACETelefono = nullptr;
    QLineEdit* txtACETitolo = nullptr;
    QLineEdit* txtACEOrdine = nullptr;
    QPlainTextEdit* txtACEDichiarazione = nullptr;
    QPlainTextEdit* txtACEInfo = nullptr;
    QLineEdit* txtAQENome = nullptr;
    QLineEdit* TxtAQEIndirizzo = nullptr;
    QLineEdit* txtAQETelefono = nullptr;
    QLineEdit* txtAQETitolo = nullptr;
    QLineEdit* txtAQEOrdine = nullptr;
    QLineEdit* txtAQERuolo = nullptr;
    QCheckBox* chkAllineamento = nullptr;
    // The maker's data of the SICEE files (settings, not the options file).
    QLineEdit* txtSiceeEmail = nullptr;
    QPlainTextEdit* txtSiceeRispondenza = nullptr;

    void cmdSfogliaPercorsoProgettiDefault_Click();
    void cmdSfogliaPercorsoTabelleDefault_Click();

signals:
    // The buttons of the "Stampe" and "Risorse" pages.
    void RichiestaModelli();
    void RichiestaStampante();
    void RichiestaVerificaAggiornamenti();
    void RichiestaContatti();
    // After OK: whether "Opzioni.xml" was written.
    void OpzioniSalvate(bool scritto);

private:
    QWidget* CreaPagina(const QString& titolo, const QIcon& icona, QWidget*& contenuto);
    QWidget* PaginaSalvataggio();
    QWidget* PaginaStampe();
    QWidget* PaginaProfessionisti();
    QWidget* PaginaRisorse();
    QWidget* PaginaCalcolo();
    QWidget* Blocco(const QString& titolo, const QString& descrizione, const QString& pulsante,
                    void (frmOpzioni::*segnale)());

    ContestoApplicazione& contesto_;
    QStackedWidget* pagine_ = nullptr;
};
