#pragma once
// The floor editor of the components editor: a floor in contact with the
// ground after EN ISO 13370 (slab, suspended floor, heated basement, floor
// over an unheated basement), described by its own boxes or by pointing at
// the project's wall, floor and thermal-bridge components. The rules live in
// components/campi_pavimento.*; this widget shows the boxes, arranges the
// sections for the floor type and runs the rules on the typed texts.
//
// The host makes it `differito`: its boxes are made when it is first shown
// or asked for a value, and what the host told it until then is done then,
// in the same order and each with the floor type it had.

#include "components/campi_pavimento.h"
#include "input/ui/strutture/sotto_editori.h"

#include <QHash>

#include <array>
#include <functional>
#include <vector>

class ComboScelta;
class ContestoApplicazione;
class frmMarkup;
class QCheckBox;
class QLabel;
class QToolButton;
class RiquadroSpuntabile;
class SezioneComprimibile;
struct PaginaDatiClimatici;

class frmStruPavimentiEditor : public frmStruPavimenti
{
    Q_OBJECT
public:
    frmStruPavimentiEditor(ContestoApplicazione& contesto, QWidget* parent = nullptr, bool differito = false);

    void Prepara() override;
    void QuandoFatto(std::function<void()> azione) override { costruzione_->QuandoFatto(std::move(azione)); }
    bool Pronto() const { return costruzione_->Pronta(); }

    // The climate page's state (ground conductivity, wind speed); none: the
    // values of an empty page (conductivity 2, no wind).
    std::function<const PaginaDatiClimatici*()> Clima;

    // The last calculation of the editor (never cleared: a calculation writes
    // only the fields of its type).
    static DatiCalcolo13370& DatiPavimentoCorrente();
    static RisultatiCalcolo13370& RisultatiPavimentoCorrente();

    void SistemaVideata() override;
    void AzzeraVideata() override;
    bool ValidateForm() override;
    // True when the box's value is refused (its message shown, its section opened).
    bool ValidateField(QWidget* controllo);
    // Fills the calculation record and runs the floor routine; then ScriviInGriglia.
    void CalcoloPavimenti() override;
    // The grid's values from the last calculation: empty after a refused one.
    std::optional<QStringList> RigheRisultati(int tipo) const override;
    bool CalcoloRiuscito() const override { return calcolato_; }
    // The floor section below a component's Dati_Componente, written and read.
    void Salvaxml(const XmlNode& datiComponente) const;
    void LeggiXML(const XmlNode& datiComponente);
    // The same as the stored element keeps it: the type's input elements,
    // area and perimeter as shown.
    void LeggiXML(const XmlNode& ingressi, const QString& area, const QString& perimetro) override;
    void Salvaxml(XmlNode& ingressi, QString& area, QString& perimetro) const override;
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& risultato);

    // The boxes' texts and choices as the rules see them.
    CampiPavimento Campi() const;
    void MostraCampi(const CampiPavimento& campi);

    QLineEdit* Casella(CampoPavimento campo) const
    {
        PreparaPerLettura();
        return caselle_[static_cast<int>(campo)];
    }
    SezioneComprimibile* Sezione(SezionePavimento s) const;

    ComboScelta* cboOrigineDatiOR = nullptr;
    ComboScelta* cboOrigineDatiVE = nullptr;
    ComboScelta* cboOrigineDatiORTerr = nullptr;
    ComboScelta* cboOrigineDatiPT = nullptr;
    RiquadroSpuntabile* fpMuroPav = nullptr;
    RiquadroSpuntabile* fpIsoOR = nullptr;
    RiquadroSpuntabile* fpIsoVE = nullptr;
    SezioneComprimibile* TabStrutturaOR = nullptr;
    SezioneComprimibile* TabStrutturaVE = nullptr;
    SezioneComprimibile* TabStrutturaORTerr = nullptr;
    SezioneComprimibile* TabPTMuroPav = nullptr;
    SezioneComprimibile* TabIsoPavimenti = nullptr;
    QWidget* crnRicambi = nullptr;
    QToolButton* btnVento = nullptr;
    QWidget* btnRicambi = nullptr;
    frmMarkup* Prospetto = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    // Not made yet: the host's command kept for Prepara with the floor type
    // of now (True), else False and the caller goes on.
    bool Differisci(std::function<void()> comando) { return costruzione_->Differisci(std::move(comando)); }
    void PreparaPerLettura() const { const_cast<frmStruPavimentiEditor*>(this)->Prepara(); }
    CostruzioneDifferita* costruzione_ = nullptr;

    void Costruisci();
    QWidget* Riga(QWidget* genitore, CampoPavimento campo, const QString& didascalia, QWidget* accanto = nullptr);
    QLineEdit* NuovaCasella(QWidget* genitore, CampoPavimento campo, const char* nome);
    QToolButton* PulsanteTabella(QWidget* genitore, const char* nome, CampoPavimento destinazione, bool vento);
    QToolButton* PulsanteCodice(QWidget* genitore, const char* nome, CampoPavimento codice, int cosa);
    void SistemaOrigini();
    // A refused box's message, named after its section and caption: one row
    // per box, taken back once the box passes or another component is shown.
    void Segnala(CampoPavimento campo, EsitoCampoPavimento esito);
    QString ChiaveMessaggio(const QString& causa) const;
    void RitiraMessaggi();
    void Mostra(QWidget* riga, bool visibile);
    void ResizeAltezza();

    ContestoApplicazione& contesto_;
    std::array<QLineEdit*, NumeroCampiPavimento> caselle_{};
    QHash<const QObject*, CampoPavimento> campi_;
    QHash<int, QWidget*> righe_;   // by box: its row
    QHash<int, QString> didascalie_;   // by box: its caption, plain text
    QWidget* crnRsiVE = nullptr;
    QWidget* crnTrasmittSpazioA = nullptr;
    bool aggiornando_ = false;
    bool calcolato_ = true;
    int altezzaRiferita_ = -1;
};

