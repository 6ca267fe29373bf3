/*
 * Carries the climate data of an imported project into the open climate page and refreshes the
 * pages that show imported data. Pages are found by name through pagina_; one that is missing or
 * of another type gives null from qobject_cast, and its step is skipped or left to the base class.
 * After an archive import SegnaArchivi is told what changed first, and only then do the editors
 * reload.
 */
#include "import/ui/pagine_importazione.h"

#include "app/nomi_pagine.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/strutture/frm_strutture.h"

namespace {

// A combo set by its text as the user picks it (ignoring case, like the
// sibling's lists); nothing selected when the text is not in the list.
void ImpostaTesto(ComboScelta* c, const QString& testo)
{
    const int i = c->findText(testo, Qt::MatchFixedString);
    c->setCurrentIndex(i);
}

} // namespace

bool PagineImportazioneVelatrix::ApplicaClima(Progetto& progetto, const SitoImportato& sito)
{
    auto* clima = pagina_ ? qobject_cast<frmDatiClimatici*>(pagina_(mPagine::DatiClimatici)) : nullptr;
    if (!clima)
        return InterfacciaImportazioneVelatrix::ApplicaClima(progetto, sito);
    clima->ResetForm();
    // The place goes in from region to province to town, because the page's lists follow one
    // another. An empty region leaves that combo as ResetForm left it instead of searching for an
    // empty text.
    if (!sito.Regione.isEmpty())
        ImpostaTesto(clima->cboRegione, sito.Regione);
    ImpostaTesto(clima->cboProvincia, sito.Provincia);
    ImpostaTesto(clima->cboComune, sito.Comune);
    ImpostaTesto(clima->cboLrif, sito.Lrif);
    ImpostaTesto(clima->cboLrif1, sito.Lrif1);
    ImpostaTesto(clima->cboLrif2, sito.Lrif2);
    clima->cboZonaGeografica->setCurrentIndex(sito.ZonaGeografica);
    clima->cmbOrigineConduttivitaTerreno->setCurrentIndex(1);
    clima->txtConduttivitaTerreno->setText(mGlobal::TestoNumeroLocale(sito.ConduttivitaTerreno));
    clima->cboWindSpeed->setCurrentIndex(0);
    clima->cboDirezionePrevalenteVento->setCurrentIndex(sito.DirezioneVento);
    clima->txtVelocitaVento->setText(mGlobal::TestoNumeroLocale(sito.VelocitaVento));
    return clima->Apply2();
}

void PagineImportazioneVelatrix::PagineAggiornate(Progetto& progetto)
{
    // With no page lookup at all, the Shell call at the end is skipped too.
    if (!pagina_)
        return;
    if (auto* generale = qobject_cast<frmGeneral*>(pagina_(mPagine::General)))
        generale->LeggiStato();
    if (auto* clima = qobject_cast<frmDatiClimatici*>(pagina_(mPagine::DatiClimatici))) {
        clima->LeggiStato();
        clima->SetReportRisultati();
    }
    // The components editor lists the imported components.
    if (auto* strutture = qobject_cast<frmStrutture*>(pagina_(mPagine::StruttureProgetto)))
        strutture->CaricaGrigliaStrutture();
    if (progetto.Shell)
        progetto.Shell->ZonaCaricata();
}

void PagineImportazioneVelatrix::MaterialiAggiornati(Progetto&)
{
    if (SegnaArchivi)
        SegnaArchivi(true, false);
    RicaricaMateriali();
}

void PagineImportazioneVelatrix::RicaricaMateriali()
{
    auto* materiali = pagina_ ? qobject_cast<frmMateriali*>(pagina_(mPagine::Materiali)) : nullptr;
    if (!materiali)
        return;
    // A material being edited and not yet saved stays on screen: the list is
    // then left as it is rather than dropping those edits.
    if (!materiali->FormModificato())
        materiali->InizializzaGrigliaMateriali();
    // Runs even when the grid was left alone, since only reloading the grid would drop the user's
    // edits.
    if (materiali->AggiornaStrumentiMateriali)
        materiali->AggiornaStrumentiMateriali();
}

void PagineImportazioneVelatrix::ArchiviAggiornati(bool materiali, bool strutture)
{
    // Marking comes before the page checks, so changed archives are flagged for saving even when
    // no editor is open. With materiali false and strutture true, only the components archive page
    // reloads.
    if (SegnaArchivi)
        SegnaArchivi(materiali, strutture);
    if (materiali)
        RicaricaMateriali();
    if (!pagina_ || !strutture)
        return;
    if (auto* archivio = qobject_cast<frmStrutture*>(pagina_(mPagine::StruttureArchivio)))
        archivio->CaricaGrigliaStrutture();
}
