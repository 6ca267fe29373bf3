#pragma once
// The technician and certifier page ("Professionisti", Home group page 2):
// the qualified technician and the certifying subject named in the
// project's documents. Free texts, nothing checked.
//
// The page's controls are its store: before the project's
// "Dati_Progettista" is written the page copies them into its state
// (ScriviStato), after it is read the page shows the state (LeggiStato).

#include "input/ui/pagina_input.h"

class ComboScelta;
class Progetto;
class QLineEdit;
class QPushButton;
class SezioneComprimibile;
struct PaginaDatiProgettista;

class frmDatiProgettista : public PaginaInput
{
    Q_OBJECT
public:
    frmDatiProgettista(Progetto& progetto, QWidget* parent = nullptr);
    ~frmDatiProgettista() override;

    // Every box empty, no category.
    void ResetForm();
    // "Predefiniti": the user's defaults of the options document, only when
    // the options file exists.
    void btnImporta_Click();
    // "Ripristina": the page as last confirmed (PaginaInput::TieniConfermato).
    void btnRipristina_Click();
    // "OK": nothing to store, the project build reads the controls.
    void btnSalva_Click();

    void LeggiStato();
    void ScriviStato();
    PaginaDatiProgettista& Stato() const;

    // Technician block.
    SezioneComprimibile* FrameTecnico = nullptr;
    QLineEdit* txtAQENome = nullptr;
    QLineEdit* TxtAQEIndirizzo = nullptr;
    QLineEdit* txtAQETelefono = nullptr;
    QLineEdit* txtAQETitolo = nullptr;
    QLineEdit* txtAQEOrdine = nullptr;
    QLineEdit* txtAQERuolo = nullptr;
    // Certifier block.
    SezioneComprimibile* FrameSoggetto = nullptr;
    ComboScelta* cboACECertificatore = nullptr;
    QLineEdit* txtACENOme = nullptr;
    QLineEdit* txtACEIndirizzo = nullptr;
    QLineEdit* txtACETelefono = nullptr;
    QLineEdit* txtACETitolo = nullptr;
    QLineEdit* txtACEOrdine = nullptr;
    QLineEdit* txtACEDichiarazione = nullptr;
    QLineEdit* txtACEInfo = nullptr;
    QPushButton* btnImporta = nullptr;

private:
    Progetto& progetto_;
};

// Ties the page to the project: the page's values before the section is
// written, shown after it is read, reset with a new project.
void CollegaDatiProgettista(Progetto& progetto, frmDatiProgettista& pagina);
