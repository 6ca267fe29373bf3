#pragma once
// The frame of the zone element pages of the envelope (opaque and transparent
// elements, thermal bridges, unheated spaces, adjacent buildings, floors,
// heat capacity): one list of the current zone's records over a detail
// panel, edited through the list kit (ElencoPagina, GestoreElenco) with the
// project marked modified by ModificheElenco. The page builds its grid
// columns, its panel and its pickers; the list commands the main window, the
// section wiring and the Save and Restore buttons call are kept here once.
//
//   extern template class PaginaElencoZona<PaginaX, DatiX>;   // frm_x.h
//   class frmX : public PaginaElencoZona<PaginaX, DatiX> { Q_OBJECT ... };
//   template class PaginaElencoZona<PaginaX, DatiX>;          // frm_x.cpp
//   frmX::frmX(...) : PaginaElencoZona(contesto, {mPagine::X, 4}, stato, Descrizione(), parent)
//   rptX = CostruisciGrigliaElenco(QStringLiteral("Elementi"));
//   frameDatiElemento = AggiungiDettaglio(righe);
//   CollegaElenco({.Pannello = frame, .PrimoCampo = ..., .Carica = ...});
//
// The members that copy records are defined below the class; they and the
// constructor are made once, in the page's own file, where the state and the
// record types are complete.

#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/modifiche_elenco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class GrigliaElementi;
class PannelloAttivita;

// S: the page state (its records in S::Elementi); T: one record.
template <typename S, typename T>
class PaginaElencoZona : public PaginaInput
{
public:
    // The season filter of the element lists ("<i>", "<e>", "<i> <e>", "<>"); none: all.
    std::function<QString()> FiltroElementi;

    // Save: the pickers closed, the panel checked (Apply), then stored into
    // the focused record and the project marked modified. False when a field
    // fails (nothing stored).
    bool btnSalva_Click();
    // Restore: the pickers closed, the focused record loaded into the panel again.
    void btnRipristina_Click()
    {
        NascondiSelettori();
        gestore_->Ripristina();
    }
    // A blank element appended and focused.
    void AggiungiRiga();
    void VisualizzaGriglia() { gestore_->VisualizzaGriglia(); }
    // Blank records dropped (one blank record when none is left), the grid rebuilt; true.
    bool CompattaZone();
    // Id 0: the season filter applied again.
    void Action(int id) override { gestore_->Action(id, FiltroElementi); }
    // The zone pages hold another zone (or were reset): the pickers closed,
    // the grid shows it, row 0 focused.
    virtual void RicaricaZona();

    S& Stato() const { return stato_; }
    GestoreElenco* Gestore() const { return gestore_; }

    // The task panel beside the grid.
    PannelloAttivita* btnGrid = nullptr;

protected:
    // The page's name and its place among the zone pages (ribbon tab 1, workspace group 1).
    struct Identita {
        QString Nome;
        int IndicePagina = 0;
    };
    PaginaElencoZona(ContestoApplicazione& contesto, const Identita& identita, S& stato,
                     DescrizioneElenco<T> descrizione, QWidget* parent)
        : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, std::move(descrizione)),
          modifiche_(*this, stato.Elementi)
    {
        setObjectName(identita.Nome);
        SchedaRibbon = 1;
        GruppoSpazioLavoro = 1;
        IndicePagina = identita.IndicePagina;
    }

    // The grid and its task panel in a new group of the page.
    GrigliaElementi* CostruisciGrigliaElenco(const QString& titolo)
    {
        auto* sezione = AggiungiSezione(titolo, false);
        GrigliaElementi* griglia = elenco_.CostruisciGriglia(sezione->Contenuto(), {8, 6, 8, 8});
        btnGrid = elenco_.Attivita();
        return griglia;
    }
    // The detail panel: the group "Dati elemento" under the grid; its rows go one under the other into `righe`.
    SezioneComprimibile* AggiungiDettaglio(QVBoxLayout*& righe)
    {
        SezioneComprimibile* sezione = AggiungiSezione(QStringLiteral("Dati elemento"), false);
        righe = new QVBoxLayout(sezione->Contenuto());
        righe->setContentsMargins(8, 6, 8, 8);
        righe->setSpacing(8);
        return sezione;
    }
    // The records under the kit, wired to the page's panel; the Save and
    // Restore buttons run btnSalva_Click and btnRipristina_Click.
    void CollegaElenco(DettaglioElenco dettaglio);
    // The pickers that Save, Restore and a zone reload close.
    void ImpostaSelettori(std::initializer_list<QWidget*> selettori) { selettori_ = selettori; }
    void NascondiSelettori()
    {
        for (QWidget* s : selettori_)
            s->hide();
    }
    // What the page does with its panel at Save, before the check (after the pickers close).
    virtual void PrimaDelSalvataggio() {}

    S& stato_;
    ElencoPagina<T> elenco_;
    GestoreElenco* gestore_ = nullptr;
    ModificheElenco<T> modifiche_;

private:
    std::vector<QWidget*> selettori_;
};

template <typename S, typename T>
bool PaginaElencoZona<S, T>::btnSalva_Click()
{
    NascondiSelettori();
    PrimaDelSalvataggio();
    return modifiche_.Salva();
}

template <typename S, typename T>
void PaginaElencoZona<S, T>::AggiungiRiga()
{
    modifiche_.AggiungiRiga();
}

template <typename S, typename T>
bool PaginaElencoZona<S, T>::CompattaZone()
{
    return modifiche_.CompattaZone();
}

template <typename S, typename T>
void PaginaElencoZona<S, T>::RicaricaZona()
{
    NascondiSelettori();
    modifiche_.Ricarica();
}

template <typename S, typename T>
void PaginaElencoZona<S, T>::CollegaElenco(DettaglioElenco dettaglio)
{
    dettaglio.Salva = [this] { btnSalva_Click(); };
    dettaglio.Ripristina = [this] { btnRipristina_Click(); };
    gestore_ = elenco_.Collega(*this, dettaglio);
    modifiche_.Collega(*gestore_);
}
