#pragma once
// The Law 10/91 report of the Emilia-Romagna procedure (second page of the
// "Elaborati" group under procedure "3"): nine numbered sections of mostly
// descriptive text, three fixed lists, three check boxes and seven two-column
// value tables. Long fields show the wording the report expects as a grey
// italic hint while empty; a hint is never stored.
//
// The page edits a PaginaLex10Emilia; "OK" writes its nine sections of the
// report document (DocRelazioneL10) and leaves a national report alone. A
// project save applies the pending edits first.

#include "input/ui/pagina_input.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class ComboScelta;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class SezioneComprimibile;
struct PaginaLex10Emilia;

class frmLex10Emilia : public PaginaInput
{
    Q_OBJECT
public:
    frmLex10Emilia(ContestoApplicazione& contesto, PaginaLex10Emilia& stato, QWidget* parent = nullptr);
    ~frmLex10Emilia() override;

    // Every field empty, every list without a choice, boxes unticked; the
    // value tables keep their values.
    void ResetForm();
    void btnSalva_Click();
    void btnRipristina_Click();

    bool Modificata() const { return modificata_; }
    void ApplicaModifiche();

    void LeggiStato();
    void ScriviStato();
    PaginaLex10Emilia& Stato() const { return stato_; }

    // A text field (one line or multi-line) by its control name.
    QWidget* Campo(const QString& nome) const;
    // The field's text ("" for a field showing its hint).
    QString TestoCampo(const QString& nome) const;
    void ImpostaTestoCampo(const QString& nome, const QString& testo);
    // The hint of a field ("" for a field without one).
    static QString Suggerimento(const QString& nome);

    ComboScelta* Cbo5aTipologia = nullptr;
    ComboScelta* cbo5aSistemiAcs = nullptr;
    ComboScelta* cbo5cConduzione = nullptr;
    QCheckBox* chk2Piante = nullptr;
    QCheckBox* chk2Prospetti = nullptr;
    QCheckBox* chk2Elaborati = nullptr;
    QWidget* crnGeneratoreAcs = nullptr;
    QTableWidget* vs5bEta100 = nullptr;
    QTableWidget* vs5bEta30 = nullptr;
    QTableWidget* vs5bEtaBio = nullptr;
    QTableWidget* vs5_1_e = nullptr;
    QTableWidget* vs6_7_a = nullptr;
    QTableWidget* vs6_7_b = nullptr;
    QTableWidget* vs6_7_c = nullptr;

private:
    void SistemiAcsCambiato(int indice);

    PaginaLex10Emilia& stato_;
    bool modificata_ = false;
    bool caricando_ = false;
    // Text fields: the state's member and the control (QLineEdit or QPlainTextEdit).
    std::vector<std::pair<QString PaginaLex10Emilia::*, QWidget*>> testi_;
    // Value tables: the control and the state's value of a row.
    std::vector<std::pair<QTableWidget*, std::function<QString&(int riga)>>> tabelle_;
};
