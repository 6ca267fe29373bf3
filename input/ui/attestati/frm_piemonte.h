#pragma once
// The certificate page of the Piemonte procedure ("4"): the data of the
// subject's certificate that the calculation cannot supply, in eight groups,
// stored per subject in the SICEE vocabulary and exported as the registry's
// import file (checked against its schema before it replaces any file).

#include "input/ui/attestati/pagina_attestato.h"
#include "xml/xml_node.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CasellaNumerica;
class ComboScelta;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SezioneComprimibile;
struct PaginaPiemonte;

class frmPiemonte : public PaginaAttestato
{
    Q_OBJECT
public:
    // The page keeps its own working state: the store of record is the
    // certificate document (DocAttestati), read at every change of subject.
    frmPiemonte(ContestoApplicazione& contesto, QString& attestatoCorrente, QWidget* parent = nullptr);
    ~frmPiemonte() override;

    // --- Set by the main window -------------------------------------------------------
    // The selected building classification (0 residential, 1 not; -1 none).
    std::function<int()> ClassificazioneEdificio;
    // The project's name, for the proposed export file name.
    std::function<QString()> NomeProgetto;
    // The save dialog of the export: the chosen path, "" when cancelled.
    std::function<QString(const QString& nomeProposto)> ChiediFileEsportazione;
    // Before the certificate takes the results: false stops the export (the
    // results are not the data's and the user did not calculate them anew).
    // Unset: the results are taken as they are.
    std::function<bool()> RisultatiPronti;

    // The unit of the achievable performance after the building's classification.
    void Aggiorna() override;
    // The SICEE export of the current subject (btnXML_Click): checks the
    // page, asks for the file, writes and checks it. True when a checked file
    // was written.
    bool EsportaXml();
    // The page's checks in their order: true when all pass; otherwise the
    // first failing field's message is posted and the field has the focus.
    bool ValidateForm();
    // Every field emptied (the class lists on their first entry).
    void AzzeraDati() { btnAzzera_Click(); }

    void LeggiStato();
    void ScriviStato();
    PaginaPiemonte& Stato() const { return stato_; }

    SezioneComprimibile* Gbox1Edificio = nullptr;
    SezioneComprimibile* GBox2CoCert = nullptr;
    SezioneComprimibile* Gbox3DatiGenerali = nullptr;
    SezioneComprimibile* GBox4Sopralluoghi = nullptr;
    SezioneComprimibile* GBox5Normative = nullptr;
    SezioneComprimibile* GBox6Impianti = nullptr;
    SezioneComprimibile* GBox8Consumi = nullptr;
    SezioneComprimibile* GBox9FER = nullptr;
    QLabel* lblPresEnRagg = nullptr;
    QPushButton* btnXML = nullptr;

    ComboScelta *cbo3Dest = nullptr, *cbo3Motivazione = nullptr, *cbo4Redazione = nullptr;
    ComboScelta *cbo6ClasseRisc = nullptr, *cbo6FonteRisc = nullptr, *cbo6TipoImpianto = nullptr;
    ComboScelta *cbo6ClasseAcs = nullptr, *cbo6FonteAcs = nullptr;
    QLineEdit *Data4 = nullptr, *Data5 = nullptr;
    QCheckBox *chk5Obblighi = nullptr, *chk6Bollino = nullptr, *chk6Contabilizzazione = nullptr;

    // Any field by its control name (text, number, notes, list, date, check).
    QWidget* Campo(const QString& nome) const;

protected:
    void AzzeraCampi() override;
    void LeggiCampi(const XmlNode& docAttestati, const QString& tipo, const QString& nome) override;
    void ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome) override;
    QWidget* AreaDati() const override;
    bool ConvalidaSalvataggio() override { return ValidateForm(); }

private:
    void RiempiListe();
    void ImpostaRegole();

    std::unique_ptr<PaginaPiemonte> statoProprio_;
    PaginaPiemonte& stato_;
    QWidget* area_ = nullptr;
    XmlNode docSicee_;
    QList<QWidget*> ordine_;
    std::vector<std::pair<QString PaginaPiemonte::*, QLineEdit*>> testi_;
    std::vector<std::pair<QString PaginaPiemonte::*, QPlainTextEdit*>> note_;
    std::vector<std::pair<std::optional<int> PaginaPiemonte::*, ComboScelta*>> liste_;
    std::vector<std::pair<int PaginaPiemonte::*, QCheckBox*>> spunte_;
};
