#pragma once
// The bookkeeping the zone list pages share around their GestoreElenco: the
// records as last seen, so that a list command or a season box that really
// changed them marks the project modified, and the list operations that take
// the records as seen again (Save, compaction, reset, reload of the zone).

#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"

#include <QWidget>

#include <vector>

template <typename T>
class ModificheElenco
{
public:
    ModificheElenco(PaginaInput& pagina, const std::vector<T>& elementi) : pagina_(pagina), elementi_(elementi) {}
    ModificheElenco(const ModificheElenco&) = delete;
    ModificheElenco& operator=(const ModificheElenco&) = delete;

    // Binds the page's list kit: after the kit's own handling, a task-panel
    // command or a season box that changed the records marks the project modified.
    void Collega(GestoreElenco& gestore)
    {
        gestore_ = &gestore;
        QObject::connect(gestore.Pannello(), &PannelloAttivita::Attivato, &pagina_, [this](int) { Controlla(); });
        QObject::connect(gestore.Griglia(), &GrigliaElementi::SpuntaRichiesta, &pagina_,
                         [this](int, int, bool) { Controlla(); });
    }

    // The records as they stand count as seen.
    void Allinea() { ultimi_ = elementi_; }
    // Records changed since last seen: seen now, and the project marked modified.
    void Controlla()
    {
        if (elementi_ == ultimi_)
            return;
        Allinea();
        pagina_.Modificato();
    }

    // Save: the panel stored into the focused record, the project marked modified.
    bool Salva()
    {
        if (!gestore_->Salva())
            return false;
        Allinea();
        pagina_.Modificato();
        return true;
    }
    // A blank element appended (a change of the records).
    void AggiungiRiga()
    {
        gestore_->AggiungiRiga();
        Controlla();
    }
    // Blank records dropped; what is left counts as seen.
    bool CompattaZone()
    {
        const bool esito = gestore_->CompattaZone();
        Allinea();
        return esito;
    }
    // The list reset to one blank element, seen as it is.
    void AzzeraElenco()
    {
        gestore_->AzzeraElenco();
        Allinea();
    }
    // Another zone (or a reset): the grid shows it, row 0 focused with its
    // panel enabled, and its records count as seen.
    void Ricarica()
    {
        mElencoPagina::Ricarica(*gestore_);
        Allinea();
    }

private:
    PaginaInput& pagina_;
    const std::vector<T>& elementi_;
    std::vector<T> ultimi_;
    GestoreElenco* gestore_ = nullptr;
};
