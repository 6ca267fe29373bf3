#pragma once
// The materials editor: the list of the base and user materials (base ones
// read only) with Aggiungi / Elimina / Duplica, and the fields of the focused
// material below it. Only the user archive is changed, in memory; the main
// window writes it when the user archives are saved.

#include "components/archivio_materiali.h"
#include "input/ui/pagina_input.h"

#include <QImage>

#include <functional>

class CasellaNumerica;
class ComboScelta;
class PannelloAttivita;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The hatch preview: the pattern stretched over the area (layout 0) or tiled
// at the picture's proportions, as wide or as high as the area.
class AnteprimaRetino : public QWidget
{
    Q_OBJECT
public:
    explicit AnteprimaRetino(QWidget* parent = nullptr);
    // An empty or unreadable picture leaves the preview white.
    void Imposta(const QString& percorso, int disposizione);
    void Svuota();
    // The preview painted at the area's size (the destination of DisponiRetino).
    QImage Immagine() const;

    // Paints the picture into the destination (its own size kept).
    static void DisponiRetino(const QImage& figura, int disposizione, QImage& destinazione);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage figura_;
    int disposizione_ = 0;
};

class frmMateriali : public PaginaInput
{
    Q_OBJECT
public:
    explicit frmMateriali(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // Columns of the list.
    enum Colonna {
        cArchivio = 0, cCodice, cDescrizione, cOrigine, cCategoria, cColore, cIntonaco, cIntercapedine,
        cIsolante, cConduttivitaRif, cMaggiorazione, cConduttivitaCalcolo, cConduttanza, cSpessore,
        cResVapDry, cResVapWet, cPvaDry, cPvuWet, cMassaVolumica, cCapacita, cRetino, cDisponi,
        NumeroColonne
    };

    // True while the user archive has changes not yet written.
    bool ModificatoXMLMateriali = false;

    // Set by the main window: the user archive changed (marks it for saving),
    // and the browser's user tab must show it again.
    std::function<void()> ArchivioModificato;
    std::function<void()> AggiornaStrumentiMateriali;
    // The conductivity computed from a transmittance; false when cancelled.
    // By default the conductivity dialog.
    std::function<bool(float&)> ConduttivitaDaTrasmittanza;

    void InizializzaGrigliaMateriali();
    void ResetForm();
    void AggiungiRiga();
    // Validates and saves the shown material into the user archive.
    void PBSalva_Click();
    bool ValidateForm();
    void CalcolaConduttivitaUtile();
    // Task-panel commands.
    void Aggiungi();
    void Elimina();
    void Duplica();
    void PbTrasmittanza_Click();

    // The list as shown (sorted and filtered).
    int NumeroRighe() const;
    QString Cella(int riga, int colonna) const;
    int RigaCorrente() const;
    // Focuses a shown row (as a click would, with the question on unsaved edits).
    void SelezionaRiga(int riga);
    // True while the shown material has edits not saved.
    bool FormModificato() const { return modificato_; }

    QGroupBox* GBoxGriglia = nullptr;
    QTableView* rptMateriali = nullptr;
    PannelloAttivita* btnGrid = nullptr;

    QLineEdit* txtCodice = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    QLineEdit* txtOrigineDati = nullptr;
    ComboScelta* cbocategoria = nullptr;
    ComboScelta* cbocolore = nullptr;
    QCheckBox* chkINT = nullptr;
    QCheckBox* chkINA = nullptr;
    QCheckBox* chkISO = nullptr;
    ComboScelta* cboDatiDisponibili = nullptr;
    QWidget* crnConduttivita = nullptr;
    QWidget* crnConduttanza = nullptr;
    CasellaNumerica* txtConduttivitaRif = nullptr;
    CasellaNumerica* txtMaggiorazione = nullptr;
    CasellaNumerica* txtConduttivitaUtile = nullptr;
    QPushButton* PbTrasmittanza = nullptr;
    CasellaNumerica* txtConduttanza = nullptr;
    CasellaNumerica* txtSpessore = nullptr;
    ComboScelta* CboDatiDisponibiliMu = nullptr;
    QWidget* crnMu = nullptr;
    QWidget* crnPermeabilita = nullptr;
    CasellaNumerica* txtResVaporeMu = nullptr;
    CasellaNumerica* txtPermeabilita0to50 = nullptr;
    CasellaNumerica* txtMassaVol = nullptr;
    CasellaNumerica* txtCapacitaTermSpec = nullptr;
    ComboScelta* cboCategoriaRetino = nullptr;
    ComboScelta* cboDisponiRetino = nullptr;
    AnteprimaRetino* vd = nullptr;

    QLineEdit* txtCerca = nullptr;
    QToolButton* PbIcs = nullptr;
    QPushButton* PBSalva = nullptr;
    QPushButton* PBRipristina = nullptr;

private:
    void CostruisciLista();
    void CostruisciCampi();
    void ImpostaRegole();
    void ShowRecords();
    // Appends a record of 22 cells filled from the element ("" for a new row).
    int AggiungiRecord(const XmlNode& materiale, const QString& archivio);
    void ScriviRecord(int record, const XmlNode& materiale, const QString& archivio);
    void AggiornaRigaMateriale(QString codice, const QString& archivio);
    // The record (source row) of the focused row; -1 when none.
    int RecordCorrente() const;
    void FocalizzaRecord(int record);
    void SelezioneCambiata();
    void CaricaRiga(int record);
    void AbilitaComandi();
    DatiMateriale DatiDaiCampi();
    void AggiornaAnteprimaRetino();
    void PannelloTermico(int indice);
    void PannelloVapore(int indice);
    void CercaCambiato(const QString& testo);
    void SvuotaCerca();
    void SegnaArchivio();
    // Stores the shown material's unsaved edits through OK; false when refused.
    bool ConfermaUscita();
    // A row that holds no material (added, nothing saved into it yet).
    bool RecordVuoto(int record) const;
    // The blank record a new material takes: one left blank, else a new one.
    int RecordNuovo();
    // The blank rows other than the one shown go (left blank for another row).
    void TogliRigheLasciate();

    QStandardItemModel* modello_ = nullptr;
    QSortFilterProxyModel* filtro_ = nullptr;
    bool modificato_ = false;
    bool interno_ = false;       // the program moves the selection or fills the fields
    int recordMostrato_ = -1;    // the record whose material the fields show
    QString cercaPrecedente_;
};
