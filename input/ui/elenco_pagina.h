#pragma once
// What the list pages share around GestoreElenco: one description of the
// grid's columns (caption, width, how a record reads in the cell) and one
// helper that builds the grid beside its task panel, keeps the records in a
// list the kit drives, and wires the page's detail panel and its Save and
// Restore buttons. A page file keeps only its columns and its panel.
//
//   ElencoPagina<DatiX> elenco_{stato.Elementi, {.Nome = "rptX", .Colonne = {...}, ...}};
//   rptX = elenco_.CostruisciGriglia(sezione->Contenuto(), {8, 6, 8, 8});
//   gestore_ = elenco_.Collega(*this, {.Pannello = frame, .PrimoCampo = ..., .Carica = ...});

#include "app/testi_numerici.h"
#include "input/ui/gestore_elenco.h"

#include <QMargins>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class GrigliaElementi;
class PaginaInput;
class PannelloAttivita;
class QWidget;

// A column of a list page's grid (after the season columns on the zone pages).
template <typename T>
struct ColonnaElenco {
    QString Didascalia;  // rich text; "\n" breaks the caption
    int Larghezza = 0;   // pixels
    std::function<QString(const T&)> Leggi = {};
    bool Ridimensionabile = true;
    QString Suggerimento = {};
};

// The usual ways a record reads in a cell.
namespace Cella {

template <typename T>
std::function<QString(const T&)> Testo(QString T::*campo)
{
    return [campo](const T& d) { return d.*campo; };
}

// The value in the locale's separators after a pattern ("0.00").
template <typename T, typename N>
std::function<QString(const T&)> Numero(N T::*campo, const char* formato)
{
    return [campo, formato](const T& d) { return mGlobal::FormattaNumeroLocale(double(d.*campo), formato); };
}

// The same, and a blank cell for 0 (a value not given yet).
template <typename T, typename N>
std::function<QString(const T&)> NumeroNonNullo(N T::*campo, const char* formato)
{
    return [campo, formato](const T& d) {
        return d.*campo == N(0) ? QString() : mGlobal::FormattaNumeroLocale(double(d.*campo), formato);
    };
}

// The entry of an option list; blank for no choice (-1) or an index beyond it.
template <typename T, typename Lista>
std::function<QString(const T&)> Voce(int T::*campo, Lista lista)
{
    return [campo, lista](const T& d) { return lista().value(d.*campo); };
}

} // namespace Cella

// The grid of a list page and the records behind it.
template <typename T>
struct DescrizioneElenco {
    QString Nome;  // the grid's object name
    std::vector<ColonnaElenco<T>> Colonne = {};
    // The key text and a blank record.
    std::function<QString(const T&)> Chiave = {};
    // The field the key is. Set: a record with a blank key is a place holder
    // only when it holds nothing else (ElencoElementi::Segnaposto), so that an
    // element with data and no description shows. Not set: a blank key alone
    // makes a place holder.
    QString T::*CampoChiave = nullptr;
    std::function<void(T&)> Azzera = {};
    // Both set: the zone element pages' tag and season columns, and the season filter.
    bool T::*Riscaldamento = nullptr;
    bool T::*Raffrescamento = nullptr;
    int LarghezzaStagioni = 18;
    QString TestoVuoto = {};  // what an empty grid says; blank: the grid's own
    int RigheVisibili = 8;
};

// The page's part of the wiring: its detail panel and what it does with a record.
struct DettaglioElenco {
    QWidget* Pannello = nullptr;  // disabled while no row shows
    QWidget* PrimoCampo = nullptr;  // the field an element is known by (GestoreElenco::PrimoCampo)
    std::function<void(int r)> Carica = {};
    std::function<void()> Azzera = {};
    std::function<void(int r)> Memorizza = {};
    std::function<bool()> Applica = {};  // none: always valid
    QString TestoElimina = {};  // blank: the kit's own confirmations
    QString TestoAzzera = {};
    // The page runs the task-panel items itself (the kit does not listen to the panel).
    bool AttivitaDallaPagina = false;
    // The page's Save and Restore buttons; none: not connected.
    std::function<void()> Salva = {};
    std::function<void()> Ripristina = {};
};

// --- The untyped part (elenco_pagina.cpp) ------------------------------------

struct ColonnaGriglia {
    QString Didascalia;
    int Larghezza = 0;
    bool Ridimensionabile = true;
    QString Suggerimento;
};

namespace mElencoPagina {
// The grid's records and columns: the season columns first (with `stagioni`), then the page's.
void ImpostaColonne(GrigliaElementi* griglia, bool stagioni, int larghezzaStagioni,
                    const std::vector<ColonnaGriglia>& colonne, const QString& testoVuoto, int righeVisibili);
// A grid and its task panel ("btnGrid") side by side in a new horizontal layout of `contenitore`.
std::pair<GrigliaElementi*, PannelloAttivita*> GrigliaConAttivita(QWidget* contenitore, const QMargins& margini,
                                                                   const QString& nome);
// `riquadro` first in the page's own layout (above the scrolling body).
void InCima(PaginaInput& pagina, QWidget* riquadro);
// The records read again (another zone, a file): the grid shows them, row 0
// focused with the detail panel enabled. `daCapo`: the grid records are made
// again rather than rewritten.
void Ricarica(GestoreElenco& gestore, bool daCapo = false);
// The kit on the records, wired to the page's part and buttons; a child of the page.
GestoreElenco* Collega(PaginaInput& pagina, InterfacciaElenco& elenco, GrigliaElementi* griglia,
                       PannelloAttivita* attivita, bool stagioni, const DettaglioElenco& dettaglio);
} // namespace mElencoPagina

// --- The helper ----------------------------------------------------------------

template <typename T>
class ElencoPagina
{
public:
    ElencoPagina(std::vector<T>& elementi, DescrizioneElenco<T> descrizione)
        : elementi_(elementi), d_(std::move(descrizione))
    {
    }
    ElencoPagina(const ElencoPagina&) = delete;
    ElencoPagina& operator=(const ElencoPagina&) = delete;

    bool Stagioni() const { return d_.Riscaldamento && d_.Raffrescamento; }

    // The grid and its task panel side by side in `contenitore`, the columns set.
    GrigliaElementi* CostruisciGriglia(QWidget* contenitore, const QMargins& margini)
    {
        std::tie(griglia_, attivita_) = mElencoPagina::GrigliaConAttivita(contenitore, margini, d_.Nome);
        ImpostaColonne(griglia_);
        return griglia_;
    }
    // The same in `riquadro`, put at the top of the page above its scrolling body.
    GrigliaElementi* CostruisciGrigliaInCima(PaginaInput& pagina, QWidget* riquadro, const QMargins& margini = {})
    {
        CostruisciGriglia(riquadro, margini);
        mElencoPagina::InCima(pagina, riquadro);
        return griglia_;
    }
    // The columns of a grid the page builds itself.
    void ImpostaColonne(GrigliaElementi* griglia)
    {
        griglia_ = griglia;
        std::vector<ColonnaGriglia> colonne;
        colonne.reserve(d_.Colonne.size());
        for (const ColonnaElenco<T>& c : d_.Colonne)
            colonne.push_back({c.Didascalia, c.Larghezza, c.Ridimensionabile, c.Suggerimento});
        mElencoPagina::ImpostaColonne(griglia, Stagioni(), d_.LarghezzaStagioni, colonne, d_.TestoVuoto,
                                      d_.RigheVisibili);
    }
    // The records put under the kit (an empty list gets one blank record), the
    // detail panel and the buttons wired.
    GestoreElenco* Collega(PaginaInput& pagina, const DettaglioElenco& dettaglio)
    {
        elenco_ = std::make_unique<ElencoVettore<T>>(
            elementi_, d_.Azzera, d_.Chiave, [this](const T& d) { return Celle(d); }, d_.Riscaldamento,
            d_.Raffrescamento, d_.CampoChiave);
        gestore_ = mElencoPagina::Collega(pagina, *elenco_, griglia_, attivita_, Stagioni(), dettaglio);
        return gestore_;
    }

    // The records read again: see mElencoPagina::Ricarica.
    void Ricarica(bool daCapo = false) { mElencoPagina::Ricarica(*gestore_, daCapo); }

    // The page's cells of a record, column by column.
    QStringList Celle(const T& d) const
    {
        QStringList celle;
        celle.reserve(qsizetype(d_.Colonne.size()));
        for (const ColonnaElenco<T>& c : d_.Colonne)
            celle << (c.Leggi ? c.Leggi(d) : QString());
        return celle;
    }

    // The records as the kit sees them (after Collega).
    InterfacciaElenco& Elenco() const { return *elenco_; }
    InterfacciaElenco* operator->() const { return elenco_.get(); }
    GrigliaElementi* Griglia() const { return griglia_; }
    PannelloAttivita* Attivita() const { return attivita_; }
    GestoreElenco* Gestore() const { return gestore_; }

private:
    std::vector<T>& elementi_;
    DescrizioneElenco<T> d_;
    std::unique_ptr<ElencoVettore<T>> elenco_;
    GrigliaElementi* griglia_ = nullptr;
    PannelloAttivita* attivita_ = nullptr;
    GestoreElenco* gestore_ = nullptr;
};
