#pragma once
// The cadastral sub-units page ("Subalterni", Home group page 3): the
// project's list of sub-units (code, description) in a grid with the list
// commands, the focused sub-unit in the detail panel, Save and Restore.
//
// A code is fixed once saved (delete and enter again to change it), holds
// no "-" (the zone page splits "code - description" at it) and is unique
// without regard to case. A sub-unit that a zone uses cannot be deleted.

#include "input/ui/elenco_pagina.h"
#include "input/ui/pagina_input.h"

#include "document/pagine/pagina_subalterni.h"


class GestoreElenco;
class GrigliaElementi;
class PannelloAttivita;
class Progetto;
class QGroupBox;
class QLineEdit;

class frmSubalterni : public PaginaInput
{
    Q_OBJECT
public:
    frmSubalterni(Progetto& progetto, QWidget* parent = nullptr);
    ~frmSubalterni() override;

    // Blank values of record riga.
    void AzzeraSubalterni(int riga);
    // The grid rewritten from the records (after a reader filled them); the
    // first row takes the focus.
    void VisualizzaGriglia();
    // The new-project list: one blank sub-unit.
    void ResetForm();
    // Drops the blank sub-units; false (message 6) when two codes clash.
    bool CompattaSubalterni();
    // Save and Restore of the detail panel.
    bool PBSalva_Click();
    void PBRipristina_Click();

    // The zone that uses the code ("" none): the zones in zone order, the
    // current zone as its page holds it. An empty code is no sub-unit.
    QString ZonaCheUsa(const QString& codice) const;

    PaginaSubalterni& Stato() const;
    GestoreElenco& Gestore() const { return *gestore_; }

    GrigliaElementi* rptSubalterni = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QGroupBox* GBoxGriglia = nullptr;
    QGroupBox* GBoxSubalterni = nullptr;
    QLineEdit* txtCodice = nullptr;
    QLineEdit* txtDescrizione = nullptr;

private:
    void EseguiAttivita(int numero);
    bool ConsentiEliminazione(int r);
    bool VerificaCampi();

    Progetto& progetto_;
    ElencoPagina<DatiSubalterno> elenco_;
    GestoreElenco* gestore_ = nullptr;
};

// Ties the page to the project: the grid follows the list read from a
// project and is reset with a new project.
void CollegaSubalterni(Progetto& progetto, frmSubalterni& pagina);
