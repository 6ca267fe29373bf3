/*
 * Builds the two pages and splices them into the project's section callbacks. For each section,
 * the linking step copies the registered entry, wraps its write, read and reset callbacks around
 * the earlier ones, and registers the copy in its place. Pages are held through QPointer, so once
 * one is destroyed its wrappers just pass through to the earlier callbacks. Linking the same
 * project twice would nest the wrappers and repeat the page steps.
 */
#include "input/ui/generale/pagine_home.h"

#include "app/contesto_applicazione.h"
#include "document/progetto.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"

#include <QPointer>

frmGeneral* CreaPaginaGenerale(ContestoApplicazione& contesto, PaginaGenerale& stato, QWidget* parent)
{
    return new frmGeneral(contesto, stato, parent);
}

frmDatiClimatici* CreaPaginaDatiClimatici(ContestoApplicazione& contesto, PaginaDatiClimatici& stato,
                                          frmGeneral* generale, QWidget* parent)
{
    auto* pagina = new frmDatiClimatici(contesto, stato, parent);
    if (generale) {
        QPointer<frmGeneral> g(generale);
        // The context is captured by reference and must outlive this callback.
        pagina->CodiceProcedura = [g, &contesto] {
            return g ? g->CodiceProcedura() : contesto.CodiceProcedura.toInt();
        };
    }
    return pagina;
}

void CollegaPagineHome(Progetto& progetto, frmGeneral& generale, frmDatiClimatici& climatici)
{
    QPointer<frmGeneral> g(&generale);
    QPointer<frmDatiClimatici> c(&climatici);

    VoceSezione edificio = progetto.Sezioni.Voce(SezioneProgetto::Edificio);
    VoceSezione nuovaEdificio = edificio;
    // The page stores its fields first; otherwise the earlier writer would run before the latest
    // edits reach the state.
    nuovaEdificio.Scrivi = [g, prima = edificio.Scrivi](const XmlNode& radice) {
        if (g)
            g->ScriviStato();
        if (prima)
            prima(radice);
    };
    nuovaEdificio.Leggi = [g, prima = edificio.Leggi](const XmlNode& radice, QString* messaggio) {
        // Reading runs the other way round, and the page is refreshed even when the earlier reader
        // returns false; that result is still passed on.
        const bool ok = prima ? prima(radice, messaggio) : true;
        if (g)
            g->LeggiStato();
        return ok;
    };
    nuovaEdificio.Azzera = [g, prima = edificio.Azzera] {
        if (prima)
            prima();
        if (g)
            g->ResetForm();
    };
    // Unlike the other callbacks, this replaces any earlier check instead of chaining it; a
    // destroyed page counts as valid.
    nuovaEdificio.Applica = [g] { return g ? g->Apply() : true; };
    progetto.Sezioni.Registra(SezioneProgetto::Edificio, nuovaEdificio);

    VoceSezione clima = progetto.Sezioni.Voce(SezioneProgetto::DatiClimatici);
    VoceSezione nuovaClima = clima;
    nuovaClima.Scrivi = [c, prima = clima.Scrivi](const XmlNode& radice) {
        if (c)
            c->ScriviStato();
        if (prima)
            prima(radice);
    };
    nuovaClima.Leggi = [c, prima = clima.Leggi](const XmlNode& radice, QString* messaggio) {
        const bool ok = prima ? prima(radice, messaggio) : true;
        if (c) {
            c->LeggiStato();
            c->SetReportRisultati();
        }
        return ok;
    };
    nuovaClima.Azzera = [c, prima = clima.Azzera] {
        if (prima)
            prima();
        if (c)
            c->ResetForm();
    };
    nuovaClima.Applica = [c] { return c ? c->Apply() : true; };
    progetto.Sezioni.Registra(SezioneProgetto::DatiClimatici, nuovaClima);

    Progetto* p = &progetto;
    generale.SegnalaModifica = [p] { p->ProgettoModificato = true; };
    climatici.SegnalaModifica = [p] { p->ProgettoModificato = true; };
    // Overrides the callback set at creation, so a climate page created without a general page now
    // follows this one.
    climatici.CodiceProcedura = [g, p] {
        return g ? g->CodiceProcedura() : p->Contesto().CodiceProcedura.toInt();
    };
}
