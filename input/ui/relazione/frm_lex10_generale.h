#pragma once
// The general data of the national Law 10/91 report ("Dati generali", second
// page of the "Elaborati" group): what the project is for, where, the permit,
// the building's category after art. 3 of DPR 412/93, the people, the
// drawings attached and the outdoor and indoor design values.
//
// The page edits a PaginaLex10Generale; its data reach the report document
// (DocRelazioneL10) only with "OK", which writes the national element and
// leaves an Emilia-Romagna report alone. A project save applies the pending
// edits first (ApplicaModifiche), so nothing typed is lost.

#include "input/ui/pagina_input.h"

class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class QCheckBox;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
struct PaginaLex10Generale;

class frmLex10Generale : public PaginaInput
{
    Q_OBJECT
public:
    frmLex10Generale(ContestoApplicazione& contesto, PaginaLex10Generale& stato, QWidget* parent = nullptr);
    ~frmLex10Generale() override;

    // The short codes of the categories ("E.1(1)" ... "E.8"), in list order.
    static QStringList CodiciCategorie();

    // Every field empty, no category; nothing stored changes.
    void ResetForm();
    // "OK": the fields into the report document; the project is modified.
    void btnSalva_Click();
    // "Ripristina": the fields as the report document holds them.
    void btnRipristina_Click();
    // The categories table; a value picked there selects that category.
    void btnProspettoCat_Click();
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore);

    // Edits not yet stored with "OK".
    bool Modificata() const { return modificata_; }
    // Stores the pending edits (as "OK"); nothing when there are none.
    void ApplicaModifiche();

    void LeggiStato();
    void ScriviStato();
    PaginaLex10Generale& Stato() const { return stato_; }

    SezioneComprimibile* GBoxInfoGenerali = nullptr;
    SezioneComprimibile* GBoxFattoriTipologici = nullptr;
    SezioneComprimibile* GBoxDatiTecnici = nullptr;
    QLineEdit* txtProgettoPer = nullptr;
    QLineEdit* txtSitoIn = nullptr;
    QLineEdit* txtPermesso = nullptr;
    QLineEdit* DTP = nullptr;
    ComboScelta* cboCategoria = nullptr;
    QToolButton* btnProspettoCat = nullptr;
    QLineEdit* txtNumUnita = nullptr;
    QLineEdit* txtCommittente = nullptr;
    QLineEdit* txtProgettista = nullptr;
    QLineEdit* txtDirettore = nullptr;
    QCheckBox* chkPiante = nullptr;
    QCheckBox* chkProspetti = nullptr;
    QCheckBox* chkElaborati = nullptr;
    CasellaNumerica* txtTempEst = nullptr;
    CasellaNumerica* txtTempInt = nullptr;
    CasellaNumerica* txtUmidita = nullptr;

    frmMarkup* Prospetto = nullptr;

private:
    PaginaLex10Generale& stato_;
    bool modificata_ = false;
};

// The categories table, installed with the program.
inline constexpr const char* FileProspettoCategorie = "Prospetto_Categorie_Uso.txt";
