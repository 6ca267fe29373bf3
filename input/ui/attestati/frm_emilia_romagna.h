#pragma once
// The certificate page of the Emilia-Romagna procedure (first page of the
// "Elaborati" group under procedure "3"): the building and plant
// descriptions, designers and builder, the recommended interventions, the
// envelope averages and, for the building only, the further data of the
// qualification certificate. Texts are stored as typed.

#include "input/ui/attestati/pagina_attestato.h"

#include <QString>

#include <utility>
#include <vector>

class QLineEdit;
class QTableWidget;
class SezioneComprimibile;
struct PaginaEmiliaRomagna;

class frmEmiliaRomagna : public PaginaAttestato
{
    Q_OBJECT
public:
    frmEmiliaRomagna(ContestoApplicazione& contesto, PaginaEmiliaRomagna& stato, QString& attestatoCorrente,
                     QWidget* parent = nullptr);
    ~frmEmiliaRomagna() override;

    void NascondiCopiaDa() { PaginaAttestato::NascondiCopiaDa(); }

    void LeggiStato();
    void ScriviStato();
    PaginaEmiliaRomagna& Stato() const { return stato_; }

    // Any text box by its control name.
    QLineEdit* Casella(const QString& nome) const;

    SezioneComprimibile* GboxEdificio = nullptr;
    SezioneComprimibile* GboxInterventi = nullptr;
    SezioneComprimibile* GboxCaratteristiche = nullptr;
    SezioneComprimibile* GboxProgettista = nullptr;
    SezioneComprimibile* GBoxCert = nullptr;
    SezioneComprimibile* GBoxQual = nullptr;
    // Five interventions: description, payback years, primary energy and CO2 saved.
    QTableWidget* gridRaccomandazioni = nullptr;

protected:
    void AzzeraCampi() override;
    void LeggiCampi(const XmlNode& docAttestati, const QString& tipo, const QString& nome) override;
    void ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome) override;
    QWidget* AreaDati() const override;
    void SoggettoMostrato() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    PaginaEmiliaRomagna& stato_;
    QWidget* area_ = nullptr;
    std::vector<std::pair<QString PaginaEmiliaRomagna::*, QLineEdit*>> testi_;
};
