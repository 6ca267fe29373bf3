#pragma once
// A page's steps wrapped around those of the project section it edits: the
// fields into the page state before the section writes, the state into the
// fields after it reads or resets, the page's check before a calculation.
// Each wrapper keeps the step registered before it and holds the page
// weakly, so a closed page leaves the section working on its own.
//
// Works on a project section (VoceSezione) and on a zone section
// (VoceSezioneZona) alike. A step of the page is a member function or
// anything called with the page (`[](frmX& p) { ... }`).
//
// What a step leaves in an input page's state is the record its Restore
// gives back (PaginaInput::RecordConfermato): as read, reset, written or
// checked for a calculation.

#include "document/progetto.h"
#include "input/ui/pagina_input.h"
#include "xml/xml_node.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>

namespace mSezionePagina {

// The page's state as the step left it is its record as confirmed; edits
// waiting for the page's own OK are confirmed by that OK only.
template<class Pagina>
void Confermato(Pagina& pagina)
{
    if constexpr (std::is_base_of_v<PaginaInput, Pagina>)
        if (!pagina.ModificheDaConfermare())
            pagina.RecordConfermato();
}

// The page's step, then the section's write.
template<class Voce, class Pagina, class Passo>
void PrimaDiScrivere(Voce& voce, Pagina& pagina, Passo passo)
{
    voce.Scrivi = [p = QPointer<Pagina>(&pagina), passo, prima = voce.Scrivi](const XmlNode& nodo) {
        if (p) {
            std::invoke(passo, *p);
            Confermato(*p);
        }
        if (prima)
            prima(nodo);
    };
}

// The page's check before a calculation: refused, it stops it; passed,
// what the page took is the record Ripristina gives back.
template<class Voce, class Pagina>
void PrimaDelCalcolo(Voce& voce, Pagina& pagina)
{
    voce.Applica = [p = QPointer<Pagina>(&pagina)] {
        if (!p)
            return true;
        if (!p->Apply())
            return false;
        Confermato(*p);
        return true;
    };
}

// The section's read, then the page's step; the read's answer stands.
template<class Voce, class Pagina, class Passo>
void DopoLaLettura(Voce& voce, Pagina& pagina, Passo passo)
{
    voce.Leggi = [p = QPointer<Pagina>(&pagina), passo, prima = voce.Leggi](const XmlNode& nodo, QString* messaggio) {
        const bool ok = prima ? prima(nodo, messaggio) : true;
        if (p) {
            std::invoke(passo, *p);
            Confermato(*p);
        }
        return ok;
    };
}

// The section's reset, then the page's step.
template<class Voce, class Pagina, class Passo>
void DopoAzzeramento(Voce& voce, Pagina& pagina, Passo passo)
{
    voce.Azzera = [p = QPointer<Pagina>(&pagina), passo, prima = voce.Azzera] {
        if (prima)
            prima();
        if (p) {
            std::invoke(passo, *p);
            Confermato(*p);
        }
    };
}

// The section's check first, then the page's Apply; the first refusal stops.
template<class Voce, class Pagina>
void ApplicaDopo(Voce& voce, Pagina& pagina)
{
    voce.Applica = [p = QPointer<Pagina>(&pagina), prima = voce.Applica] {
        if (prima && !prima())
            return false;
        if (!p)
            return true;
        if (!p->Apply())
            return false;
        Confermato(*p);
        return true;
    };
}

// The usual page: ScriviStato before the write, LeggiStato after the read,
// `azzera` after the reset, its Apply after the section's check (unless
// `applica` is false), and its edits mark the project modified.
template<class Pagina, class Passo>
void CollegaStato(Progetto& progetto, SezioneProgetto sezione, Pagina& pagina, Passo azzera, bool applica = true)
{
    VoceSezione voce = progetto.Sezioni.Voce(sezione);
    PrimaDiScrivere(voce, pagina, &Pagina::ScriviStato);
    DopoLaLettura(voce, pagina, &Pagina::LeggiStato);
    DopoAzzeramento(voce, pagina, azzera);
    if (applica)
        ApplicaDopo(voce, pagina);
    progetto.Sezioni.Registra(sezione, voce);
    Progetto* pr = &progetto;
    pagina.SegnalaModifica = [pr] { pr->ProgettoModificato = true; };
}

} // namespace mSezionePagina
