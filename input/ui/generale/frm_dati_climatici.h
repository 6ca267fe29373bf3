#pragma once
// The climate page ("Dati Climatici", second page of the "Home" group): the
// site (region, province, municipality over the tables document), its
// altitude, latitude, degree days and climatic zone, the UNI 10349 reference
// localities, the geographic zone, the ground conductivity and the wind. Apply
// checks the page and rebuilds the project's monthly climate values
// (DocValoriClimatici), shown in the monthly table.
//
// The page edits a PaginaDatiClimatici (the project's page state): LeggiStato
// shows it as a project reader left it, ScriviStato stores the fields.

#include "input/ui/pagina_input.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class frmProspettoHTML;
class GrigliaModificabile;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class SezioneComprimibile;
class XmlNode;
struct EsitoCampo;
struct PaginaDatiClimatici;

// The wind-speed factor between the reference locality's wind zone (rows) and
// the site's (columns), zones "1" to "4"; 1 for any other zone.
float FattoreZonaVento(const QString& zonaRiferimento, const QString& zonaSito);

class frmDatiClimatici : public PaginaInput
{
    Q_OBJECT
public:
    frmDatiClimatici(ContestoApplicazione& contesto, PaginaDatiClimatici& stato, QWidget* parent = nullptr);
    ~frmDatiClimatici() override;

    // The code of the procedure chosen on the general page (its item data);
    // without it, the procedure in force.
    std::function<int()> CodiceProcedura;

    // --- Shared members -------------------------------------------------------
    void ResetForm();
    // The whole-page check, then the monthly climate rebuilt and shown. False
    // when a field fails, when the region does not fit the procedure and when
    // the climate values cannot be computed ("Attenzione! Mancano i dati
    // climatici!").
    bool Apply();
    // After an import has filled the page: the municipality and the
    // temperature reference checked, the climate rebuilt.
    bool Apply2();
    // The monthly table from DocValoriClimatici.
    void SetReportRisultati();
    // A value picked in a numbered table (key "1": geographic zones 1 .. 5,
    // key "2": wind zones 1 .. 4).
    void Prospetto_OnClick(int valore);
    // A value picked in the ground table: "value?vlx?category index".
    void Prospetto2_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);

    bool btnSalva_Click() { return Apply(); }
    void btnRipristina_Click();
    void btnProspettoII_10349_Click();
    void btnZoneVento_Click();
    void btnProspettoCategoriaTerreno_Click();

    // --- Checks ---------------------------------------------------------------
    // True when the field is rejected (message, page forward, focus).
    bool ValidateField(QWidget* campo);
    bool ValidateForm();

    // --- Page state ------------------------------------------------------------
    void LeggiStato();
    void ScriviStato();
    PaginaDatiClimatici& Stato() const { return stato_; }

    // Hidden data of the temperature reference locality.
    QString ZonaVentoRiferimento;
    QString VelocitaVentoRiferimento;
    // The wind data (zone, speed, direction) and the vapour pressure that the
    // installed UNI 10349 data lack for the temperature reference locality,
    // as the note of the wind group names them; empty when nothing is missing.
    QStringList DatiVentoMancanti() const { return ventoMancante_; }

    // --- Fields ------------------------------------------------------------------
    ComboScelta* cboRegione = nullptr;
    ComboScelta* cboProvincia = nullptr;
    ComboScelta* cboComune = nullptr;
    CasellaNumerica* txtLatitudine = nullptr;
    QLineEdit* txtZonaClimatica = nullptr;
    ComboScelta* cmbOrigineGradiGiorno = nullptr;
    CasellaNumerica* txtGradiGiorno = nullptr;
    ComboScelta* cmbOrigineAltezzaLivelloMare = nullptr;
    CasellaNumerica* txtHslm = nullptr;
    ComboScelta* cboLrif1 = nullptr;
    ComboScelta* cboLrif2 = nullptr;
    ComboScelta* cboLrif = nullptr;
    ComboScelta* cboZonaGeografica = nullptr;
    QToolButton* btnProspettoII_10349 = nullptr;
    ComboScelta* cmbOrigineConduttivitaTerreno = nullptr;
    QWidget* crnProspettoCategoriaTerreno = nullptr;
    ComboScelta* cmbCategoriaTerreno = nullptr;
    QToolButton* btnProspettoCategoriaTerreno = nullptr;
    QWidget* crnValoreConduttivita = nullptr;
    CasellaNumerica* txtConduttivitaTerreno = nullptr;
    ComboScelta* cboWindSpeed = nullptr;
    CasellaNumerica* txtZonaVento = nullptr;
    QSpinBox* udZonaVento = nullptr;
    QToolButton* btnZoneVento = nullptr;
    ComboScelta* cboDirezionePrevalenteVento = nullptr;
    CasellaNumerica* txtVelocitaVento = nullptr;
    // Labels of the wind fields: a required field's label ends with " *".
    QLabel* lblZonaVento = nullptr;
    QLabel* lblDirezioneVento = nullptr;
    QLabel* lblVelocitaVento = nullptr;
    // What the installed data lack for the reference locality and what to enter.
    QLabel* lblDatiVentoMancanti = nullptr;
    // The site's monthly vapour pressure [Pa], January first: shown and enabled
    // only while the installed data of the temperature reference locality lack
    // it; all twelve typed, or none (the hygrothermal checks then do not run).
    QWidget* crnPressioneVapore = nullptr;
    QLabel* lblPressioneVapore = nullptr;
    std::array<CasellaNumerica*, 12> txtPressioneVapore{};
    GrigliaModificabile* rpt = nullptr;

    frmProspettoHTML* Prospetto = nullptr;
    frmMarkup* Prospetto2 = nullptr;
    // The key of the last numbered table opened ("1" or "2").
    QString ChiaveProspetto;

private:
    void CostruisciCampi();
    void ImpostaRegole();
    void CaricaRegioni();
    void CaricaProvince(const QString& regione);
    void CaricaComuni(const QString& provincia);
    void CaricaLocalitaRiferimento();
    void RegioneCambiata();
    void ProvinciaCambiata();
    void ComuneCambiato();
    void OrigineConduttivitaCambiata(int indice);
    void CategoriaCambiata(int indice);
    void OrigineVentoCambiata(int indice);
    void CalcolaVelocitaVento();
    void DatiVentoRiferimento();
    // Reads what the UNI 10349 data of a reference locality lack (wind zone,
    // speed, direction, vapour pressure) and shows it in the wind group's
    // note; without the zone or the speed the site's speed cannot come from
    // the table, so the wind is switched to manual entry.
    void VerificaDatiVento(const QString& localita, const QStringList& campi);
    void AzzeraDatiVentoMancanti();
    // The labels of the wind fields marked as the origin requires.
    void SegnaCampiVentoObbligatori();
    // With manual wind entry the speed is the user's: an empty box (or a
    // stored 0, which is how an empty box was saved) is refused.
    bool VelocitaDaDigitare() const;
    // The vapour-pressure boxes shown when the temperature reference
    // locality's data lack the vapour pressure, hidden otherwise.
    void AggiornaPressioneVapore();
    // The check of one month's box.
    EsitoCampo VerificaPressioneVapore(int mese) const;
    bool CalcolaValoriClimatici();
    bool ValidaComune();
    bool RegioneCongruente();
    XmlNode TrovaProvincia(const QString& nome) const;
    QString ZonaClimaticaDaGradiGiorno() const;
    // The chosen municipality's latitude, altitude and degree days (with
    // their automatic origin) and climatic zone, shown as soon as it is
    // chosen; values the tables lack are left to the municipality's check.
    void MostraDatiComune();
    void AzzeraTabella();
    // The site or a reference locality changed: the climate computed for the
    // previous one is dropped (document and table), and with the site the
    // wind data taken from it, until the values are computed again.
    void LocalitaCambiata(bool sito);

    PaginaDatiClimatici& stato_;
    // The page is being filled by a reset or from the project: what it shows
    // is what was stored, nothing is dropped.
    bool ripristino_ = false;
    QStringList ventoMancante_;
    QString localitaVentoMancante_;
    // The page, not the user, chose manual wind entry for a locality without
    // wind data: a later locality with its data takes the table again while
    // nothing was typed.
    bool ventoManualeAutomatico_ = false;
    // The temperature reference locality lacks the vapour pressure: the
    // site's values are typed.
    bool pressioneRichiesta_ = false;
    bool cambioOrigineVento_ = false;
    // The page, not the user, switched the altitude or the degree days to
    // manual entry for a municipality without the legal value: the next
    // municipality takes its legal values again.
    bool altezzaManualeAutomatica_ = false;
    bool gradiGiornoManualiAutomatici_ = false;
    bool cambioOrigineComune_ = false;
};
