#pragma once
// The import window of the sibling program Velatrix, in its two modes
// (property or ImpostaModo "CosaImporto": 1 a project, 0 the archives). In
// project mode the user opens a project database, picks the heating and the
// DHW plant, sets the two surface multipliers and imports; the notes of the
// import then fill the window. In archives mode the user picks which
// archives and which code ranges to copy from the tables database.

#include "import/database_sibling.h"
#include "import/importazione_velatrix.h"
#include "import/strutture_velatrix.h"

#include <QDialog>

#include <functional>
#include <memory>

class ContestoApplicazione;
class Progetto;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmVelatrix : public QDialog
{
    Q_OBJECT
public:
    frmVelatrix(ContestoApplicazione& contesto, Progetto& progetto, InterfacciaImportazioneVelatrix& pagine,
                QWidget* parent = nullptr);
    ~frmVelatrix() override;

    // 1 project, 0 archives; the window lays itself out for the mode.
    void ImpostaModo(int cosaImporto);
    int CosaImporto = -1;

    // --- Replaceable for tests --------------------------------------------------------
    // The open dialog; empty when cancelled.
    std::function<QString(const QString& cartella)> ScegliFile;
    // The folder dialog of the tables; empty when cancelled.
    std::function<QString(const QString& cartella)> ScegliCartella;
    // Fills the database from a file (mdbtools by default).
    std::function<bool(DatabaseSibling& db, const QString& percorso, const QStringList& tabelle, QString* errore)>
        CaricaDatabase;
    // The sibling folders (settings of the sibling programs by default).
    QString CartellaProgettiSorgente;
    QString CartellaTabelleSorgente;

    // --- Events --------------------------------------------------------------------------
    void cmdOpenProj_Click();
    void btnImporta_Click();
    void btnImportaArchivi_Click();
    bool ApriProgetto();
    // The notes of a finished import over the window.
    void MostraAvvisiImportazione();

    StatoImportazioneVelatrix& Stato() { return stato_; }
    // What the last archive import did.
    mImportaVelatrix::EsitoImportaArchivi EsitoArchivi;
    DatabaseSibling* ConnessioneTabelle() const { return tabelle_.get(); }
    // Why the tables database is not available ("" when it is).
    const QString& ErroreTabelle() const { return erroreTabelle_; }

    // --- Controls --------------------------------------------------------------------
    QWidget* crnImportazione = nullptr;
    QLabel* lblIntestazione = nullptr;
    QPushButton* cmdOpenProj = nullptr;
    QLabel* lblProgetto = nullptr;
    QGroupBox* GBoxImpianto = nullptr;
    QComboBox* TDBImpiantoRisc = nullptr;
    QComboBox* TDBImpiantoACS = nullptr;
    QFrame* GBoxCoeff = nullptr;
    QLineEdit* txtCoeffVE = nullptr;
    QLineEdit* txtCoeffOR = nullptr;
    QGroupBox* fpImportaMateriali = nullptr;
    QCheckBox* chkSovrascrivi = nullptr;
    QPushButton* btnImporta = nullptr;

    QWidget* crnImportazioneArchivi = nullptr;
    QLabel* lblIntestazioneArchivi = nullptr;
    QLabel* lblTabelle = nullptr;
    QPushButton* cmdCartellaTabelle = nullptr;
    QGroupBox* GBoxArchivi = nullptr;
    QCheckBox* chkStrutture = nullptr;
    QComboBox* cboInizioS = nullptr;
    QComboBox* cboFineS = nullptr;
    QCheckBox* chkMateriali = nullptr;
    QComboBox* cboInizioM = nullptr;
    QComboBox* cboFineM = nullptr;
    QPushButton* btnImportaArchivi = nullptr;

    QTableWidget* vsReport = nullptr;

    // The two headers (markup of the sibling window turned into rich text).
    static QString IntestazioneProgetto();
    static QString IntestazioneArchivi();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CostruisciProgetto();
    void CostruisciArchivi();
    void ApriTabelle();
    // The chosen project, or why it was refused, under the open button.
    void MostraProgetto(const QString& testo);
    // The window made as tall as its controls need at its width.
    void AdattaAltezza();
public:
    // "Cartella delle tabelle di Velatrix...": the folder chosen is read at once.
    void ScegliCartellaTabelle();

private:
    void RiempiImpianti();
    void ControllaCoeff(QLineEdit* casella);

    ContestoApplicazione& contesto_;
    Progetto& progetto_;
    InterfacciaImportazioneVelatrix& pagine_;
    StatoImportazioneVelatrix stato_;
    std::unique_ptr<DatabaseSibling> progettoDb_;
    std::unique_ptr<DatabaseSibling> tabelle_;
    QString erroreTabelle_;
};

// The name of the sibling tables database in a folder, matched ignoring
// case ("Velatab.mdb"); empty when the folder has none.
QString TrovaVelatab(const QString& cartella);
