#pragma once
// The national certificate page ("Attestati", first page of the "Elaborati"
// group): the data the energy certificates print beside the calculated
// values, for the building and for each zone marked for certification. Three
// tabs: "Generale", "Qualificazione", "Certificazione".

#include "input/ui/attestati/pagina_attestato.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

class CasellaNumerica;
class ComboScelta;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
struct PaginaAttestati;

class frmAttestati : public PaginaAttestato
{
    Q_OBJECT
public:
    frmAttestati(ContestoApplicazione& contesto, PaginaAttestati& stato, QString& attestatoCorrente,
                 QWidget* parent = nullptr);
    ~frmAttestati() override;

    // --- Set by the main window -------------------------------------------------------
    // The gallery's captions by position (marks and names).
    std::function<QStringList()> DidascalieGalleria;
    // Rebuilds the gallery (it chooses its subject again).
    std::function<void()> AggiornaGalleria;
    // The general page's building classification (list index, -1 none).
    std::function<int()> ClassificazioneEdificio;

    // Orders the certificate document after the gallery.
    void RiordinaZone();
    // After a project was opened and on the refresh command.
    void Aggiorna() override;
    void NascondiCopiaDa() { PaginaAttestato::NascondiCopiaDa(); }
    // "Prestazione energetica raggiungibile" per m² or, for a classification
    // by volume, per m³.
    void AggiornaUnitaPrestazione();

    void LeggiStato();
    void ScriviStato();
    PaginaAttestati& Stato() const { return stato_; }

    QTabWidget* TAbAttestati = nullptr;
    QCheckBox* chkNuovaCostruzione = nullptr;
    QCheckBox* chkPassProp = nullptr;
    QCheckBox* chkRiqualif = nullptr;
    QLineEdit* txtRiferimentiCat = nullptr;
    QLineEdit* TxtIndirizzo = nullptr;
    QLineEdit* txtTipologiaEdilizia = nullptr;
    QLineEdit* txtTipologiaCostrutt = nullptr;
    QLineEdit* txtAnno = nullptr;
    QLineEdit* txtNumAppartamenti = nullptr;
    QLineEdit* txtDestUso = nullptr;
    std::array<QLineEdit*, 5> txtIntervento{};
    std::array<QLineEdit*, 5> txtPrestEn{};
    std::array<QLineEdit*, 5> txtTemp{};
    QLabel* lblPresEnRagg = nullptr;
    CasellaNumerica* txtPrestEnRagg = nullptr;
    QLineEdit* txtTempRagg = nullptr;
    ComboScelta* cboTipoLavoro = nullptr;
    QLineEdit* txtProvenienza = nullptr;
    QPlainTextEdit* txtAQENote = nullptr;
    QLineEdit* txtACECodiceCert = nullptr;
    QLineEdit* txtACEValidita = nullptr;
    QPlainTextEdit* txtACENote = nullptr;
    QLineEdit* txtACESopralluoghi1 = nullptr;
    QLineEdit* txtACESopralluoghi2 = nullptr;
    QLineEdit* txtACESopralluoghi3 = nullptr;

    // Any text box by its control name (tests, the merge-field checks).
    QLineEdit* Casella(const QString& nome) const;

protected:
    void AzzeraCampi() override;
    void LeggiCampi(const XmlNode& docAttestati, const QString& tipo, const QString& nome) override;
    void ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome) override;
    QWidget* AreaDati() const override;
    void SoggettoMostrato() override;

private:
    PaginaAttestati& stato_;
    // The plain text boxes and the state's field each one shows.
    std::vector<std::pair<QString PaginaAttestati::*, QLineEdit*>> testi_;
};
