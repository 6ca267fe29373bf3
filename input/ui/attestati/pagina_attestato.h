#pragma once
// What the two certificate pages (national and Emilia-Romagna) share: the
// subject shown (the building "Edificio" or a zone, chosen in the ribbon's
// certificates gallery), OK/Ripristina/"Azze&ra campi", and the "Copia da"
// panel that fills the current subject with another subject's stored data.
//
// The store of record is the certificate document (DocAttestati); the page
// holds the edits of one subject until "OK". A project save applies pending
// edits first (ApplicaModifiche). The data of a zone that is not marked for
// certification are kept, shown disabled.

#include "input/ui/pagina_input.h"

#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class XmlNode;

class PaginaAttestato : public PaginaInput
{
    Q_OBJECT
public:
    // `attestatoCorrente`: the subject being edited, shared with the gallery.
    PaginaAttestato(ContestoApplicazione& contesto, QString& attestatoCorrente, QWidget* parent = nullptr);
    ~PaginaAttestato() override;

    // --- Set by the main window -------------------------------------------------------
    // The building and the zones marked for certification, in zone order.
    std::function<QStringList()> SoggettiMarcati;
    // Turns the gallery on and off (off while the copy panel is open).
    std::function<void(bool)> AbilitaGalleria;
    // Makes a subject current through the gallery (restore, after a copy).
    std::function<void(const QString& soggetto, bool marcato)> ClickGalleria;
    // A yes/no question; no handler: yes.
    std::function<bool(const QString& testo)> ChiediConferma;

    // --- Subject ------------------------------------------------------------------------
    // Shows the subject's stored data (empty fields when none); the page is
    // enabled only for a marked subject. Stored data are never dropped here.
    void GalleryClickAttestati(const QString& soggetto, bool marcato);
    const QString& AttestatoCorrente() const { return attestatoCorrente_; }
    bool Marcato() const { return marcato_; }

    // "OK": the fields replace the subject's stored element; the project is
    // modified. False when there is no subject.
    bool btnSalva_Click();
    // "Ripristina": the subject's stored data again.
    void btnRipristina_Click();
    // "Azze&ra campi": every field empty; nothing stored changes.
    void btnAzzera_Click();
    // New project: empty fields, page disabled.
    void ResetForm();

    bool Modificata() const { return modificata_; }
    // Stores the pending edits of a marked subject (as "OK", refused by the
    // same checks).
    void ApplicaModifiche();

    // --- Copy panel -----------------------------------------------------------------------
    void btnCopia_Click();
    // Copies the chosen subject's stored data onto the current one. False
    // (panel left open) without a choice or when the user declines.
    bool PBOk_Click();
    void NascondiCopiaDa();
    bool CopiaDaVisibile() const;

    QPushButton* PBCopia = nullptr;
    QPushButton* PBAzzera = nullptr;
    QFrame* crnCopiaDa = nullptr;
    QLabel* lblCopiaDa = nullptr;
    QListWidget* LBoxCopiaZone = nullptr;
    QPushButton* PBOk = nullptr;
    QPushButton* PBAnnulla = nullptr;

protected:
    // --- What each page does ----------------------------------------------------------
    virtual void AzzeraCampi() = 0;
    // The subject's element of the document into the fields (kind "Impianto"
    // or "Zona").
    virtual void LeggiCampi(const XmlNode& docAttestati, const QString& tipo, const QString& nome) = 0;
    // The fields as a new element below the target (the writer creates it).
    virtual void ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome) = 0;
    // The fields that hold the data (enabled with the page).
    virtual QWidget* AreaDati() const = 0;
    // After a subject was shown (the building has more groups, say).
    virtual void SoggettoMostrato() {}
    // The fields checked before "OK" stores them; false: nothing is stored
    // (the page has posted why and focused the field).
    virtual bool ConvalidaSalvataggio() { return true; }

    // Called once the page's fields exist: the edit tracking and the panel.
    void CompletaPaginaAttestato();
    void AbilitaComandi(bool attiva);
    void SegnaModificata() { modificata_ = true; }
    void resizeEvent(QResizeEvent* evento) override;

private:
    void PosizionaCopiaDa();

    QString& attestatoCorrente_;
    bool marcato_ = false;
    bool modificata_ = false;
    bool caricando_ = false;
};
