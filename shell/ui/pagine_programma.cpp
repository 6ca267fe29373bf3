#include "shell/ui/pagine_programma.h"
#include "import/ui/frm_velatrix.h"
#include "import/ui/pagine_importazione.h"

#include "document/progetto.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/attestati/frm_attestati.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/attestati/frm_piemonte.h"
#include "input/ui/relazione/frm_lex10_emilia.h"
#include "input/ui/relazione/frm_lex10_generale.h"
#include "document/galleria_attestati.h"
#include "app/messaggi.h"
#include "app/procedura.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/accumulo/pagine_accumulo.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"
#include "input/ui/circuito_primario/frm_acs_circuito_primario.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/generale/pagine_home.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/pagine_generatori.h"
#include "input/ui/pagina_input.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/solare/frm_st.h"
#include "components/allineamento.h"
#include "components/elenco_strutture.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/materiali/frm_strumenti.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/strutture/selettore_archivio_strutture.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/solare/pagine_solare.h"
#include "document/sezioni/impianto_solare.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "input/ui/zone/frm_dati_progettista.h"
#include "input/ui/zone/frm_quote_millesimali.h"
#include "input/ui/zone/frm_subalterni.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "results/ui/risultati.h"
#include "results/ui/frm_indicatori.h"
#include "results/ui/frm_risultati.h"
#include "results/ui/frm_totali.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_input_box.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/pagina_stampe.h"
#include "shell/ui/registro_pagine.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <optional>
#include <utility>

namespace mPagineProgramma {

namespace {

// What another page shows, while the tick that keeps it with this page's
// record is set (PaginaInput::ValoriAltrove): a choice here that drops it
// names its values.
std::function<QStringList()> ValoriDellaPaginaUnita(QPointer<frmMain> f, const QAbstractButton* spunta,
                                                    const QString& altra)
{
    return [f, spunta, altra]() -> QStringList {
        if (!f || !spunta->isChecked())
            return {};
        if (auto* p = qobject_cast<PaginaInput*>(f->Form(altra)))
            return p->ValoriMostrati();
        return {};
    };
}

// An input page brings itself forward through the main window and marks the
// open project modified.
void Collega(PaginaInput& pagina, AmbientePagina& ambiente)
{
    auto* finestra = qobject_cast<frmMain*>(ambiente.Finestra);
    if (!finestra)
        return;
    pagina.PortaAvanti = [finestra](PaginaInput& p) {
        finestra->PortaAvantiPagina(p.SchedaRibbon, p.GruppoSpazioLavoro, p.IndicePagina);
    };
    Progetto* progetto = &ambiente.ProgettoAperto;
    pagina.SegnalaModifica = [progetto]() { progetto->ProgettoModificato = true; };
}

// A zone element page: the project's season filter, the current zone shown
// again whenever the zone pages hold another zone, and the grid kept in step
// with the compaction of the envelope before a save.
template <typename Pagina>
Pagina* ElencoDellaZona(Pagina* pagina, AmbientePagina& a)
{
    Progetto* progetto = &a.ProgettoAperto;
    Collega(*pagina, a);
    pagina->FiltroElementi = [progetto] { return progetto->FiltroElementi; };
    if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
        QObject::connect(finestra, &frmMain::zonaCaricata, pagina, &Pagina::RicaricaZona);
    VoceSezioneZona involucro = progetto->Sezioni.Voce(SezioneZona::Involucro);
    involucro.Compatta = [p = QPointer<Pagina>(pagina), prima = involucro.Compatta] {
        if (p && p->Gestore() && !ConfermaElementoPrimaDelSalvataggio(*p, *p->Gestore()))
            return false;
        const bool esito = prima ? prima() : true;
        if (p)
            p->RicaricaZona();
        return esito;
    };
    progetto->Sezioni.Registra(SezioneZona::Involucro, involucro);
    return pagina;
}

// A page shows the project's state again (the climate page with its results table).
template <typename Pagina>
void MostraStato(Pagina& pagina)
{
    pagina.LeggiStato();
    if constexpr (std::is_same_v<Pagina, frmDatiClimatici>)
        pagina.SetReportRisultati();
}

template <typename Pagina>
void MostraLeggiStato(QWidget* w, AmbientePagina&)
{
    if (auto* pagina = qobject_cast<Pagina*>(w))
        MostraStato(*pagina);
}

// A page whose "Aggiungi"/"Duplica" follow the procedure's switch, also when
// made after it.
template <typename Pagina>
void SeguiAggiungiDuplica(frmMain* finestra, Pagina* pagina)
{
    QObject::connect(finestra, &frmMain::aggiungiDuplicaAbilitati, pagina, &Pagina::AbilitaAggiungiDuplica);
    if (const std::optional<bool> disponibili = finestra->AggiungiDuplicaAbilitati())
        pagina->AbilitaAggiungiDuplica(*disponibili);
}

// Runs `aggiorna` after the project's section is read or reset.
void DopoLetturaEAzzeramento(Progetto& progetto, SezioneProgetto sezione, const std::function<void()>& aggiorna)
{
    VoceSezione voce = progetto.Sezioni.Voce(sezione);
    voce.Leggi = [aggiorna, prima = voce.Leggi](const XmlNode& radice, QString* messaggio) {
        const bool ok = prima ? prima(radice, messaggio) : true;
        aggiorna();
        return ok;
    };
    voce.Azzera = [aggiorna, prima = voce.Azzera] {
        if (prima)
            prima();
        aggiorna();
    };
    progetto.Sezioni.Registra(sezione, voce);
}

// Until the page is made, the ribbon command follows the stored section after
// each read and reset, as a page made on it would set it.
void ComandoSegueSezione(AmbientePagina& a, const QString& pagina, int comando, SezioneProgetto sezione,
                         const std::function<bool(const Progetto&)>& abilitato)
{
    QPointer<frmMain> finestra = qobject_cast<frmMain*>(a.Finestra);
    if (!finestra)
        return;
    Progetto* progetto = &a.ProgettoAperto;
    DopoLetturaEAzzeramento(*progetto, sezione, [finestra, progetto, pagina, comando, abilitato] {
        if (!finestra || finestra->FormCreata(pagina))
            return;
        if (QAction* azione = finestra->Ribbon().Azione(comando))
            azione->setEnabled(abilitato(*progetto));
    });
}

// The "Ok"/"Annulla" question of a page; the answer's id.
qint16 ChiediOkAnnulla(frmMain* finestra, const QString& testo)
{
    DomandaDialogo d;
    d.titolo = QStringLiteral("BRX4700");
    d.markup = ModuloC::MarkupDialogo(testo);
    d.icona = 1;
    d.pulsanti = {{1, QStringLiteral("Ok")}, {ModuloC::IdAnnulla, QStringLiteral("Annulla")}};
    return finestra->TD().Chiedi(d);
}

// The building's use as the general page shows it, else as stored.
int ClassificazioneEdificio(frmMain* finestra)
{
    if (auto* generale = qobject_cast<frmGeneral*>(finestra->FormCreata(mPagine::General)))
        return generale->cboClassificazioneEdificio->currentIndex();
    return finestra->ProgettoAperto().Generale.ClassificazioneEdificio;
}

// --- The zone general page, the sub-units and the designers ----------------------

// The zone sections that only a conditioned zone has: ribbon commands and
// their tabs in the zone group, in the order they are switched.
constexpr std::pair<int, int> kSezioniClimatizzate[] = {{163, 10}, {164, 11}, {155, 3}, {160, 7}, {161, 8}};

void AbilitaSezioniZona(frmMain& finestra, bool climatizzata)
{
    for (const auto& [comando, scheda] : kSezioniClimatizzate) {
        if (QAction* azione = finestra.Ribbon().Azione(comando))
            azione->setEnabled(climatizzata);
        if (QTabWidget* gruppo = finestra.Area().Gruppo(1); gruppo && scheda < gruppo->count())
            gruppo->setTabEnabled(scheda, climatizzata);
    }
}

void RegistraPagineZone()
{
    // Until the zone page is made, the zone's sections follow the stored flag.
    mRegistroPagine::RegistraAvvio(mPagine::ZoneGenerale, [](AmbientePagina& a) {
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return;
        Progetto* progetto = &a.ProgettoAperto;
        QObject::connect(finestra, &frmMain::zonaCaricata, finestra, [finestra, progetto] {
            if (!finestra->FormCreata(mPagine::ZoneGenerale))
                AbilitaSezioniZona(*finestra, progetto->Zona.ZoneGenerale.Dati.Climatizzata);
        });
    });
    mRegistroPagine::Registra(mPagine::ZoneGenerale, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmZoneGenerale(a.ProgettoAperto, a.Genitore);
        Collega(*pagina, a);
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return pagina;
        pagina->InputBox = [finestra](const QString& titolo, const QString& prompt, int lunghezza, QString& testo) {
            frmInputBox box(finestra);
            box.Title = titolo;
            box.Prompt = prompt;
            box.txtInput->setMaxLength(lunghezza);
            box.Default = testo;
            box.Display();
            if (box.ButtonClicked() != frmInputBox::PulsanteOK)
                return false;
            testo = box.Testo();
            return true;
        };
        pagina->ChiediConferma = [finestra](const QString& testo) { return ChiediOkAnnulla(finestra, testo); };
        pagina->AbilitaSezioniZona = [finestra](bool climatizzata) { AbilitaSezioniZona(*finestra, climatizzata); };
        // The general page's choices as they stand, unsaved edits included.
        pagina->DatiGenerale = [finestra]() {
            Progetto& p = finestra->ProgettoAperto();
            auto* generale = qobject_cast<frmGeneral*>(finestra->FormCreata(mPagine::General));
            if (!generale)
                return p.Generale;
            const PaginaGenerale salvata = p.Generale;
            generale->ScriviStato();
            const PaginaGenerale attuale = p.Generale;
            p.Generale = salvata;
            return attuale;
        };
        // The ventilation page's ISO 13789 table is for unconditioned zones:
        // its button follows the saved flag.
        pagina->DopoSalvataggio = [finestra](bool) {
            if (auto* ventilazione = qobject_cast<frmVentilazione*>(finestra->FormCreata(mPagine::Ventilazione)))
                ventilazione->AggiornaPulsante13789();
        };
        QObject::connect(finestra, &frmMain::zonaCaricata, pagina, &frmZoneGenerale::ZonaCaricata);
        QObject::connect(finestra, &frmMain::subalterniVisibili, pagina, &frmZoneGenerale::MostraSubalterni);
        pagina->ZonaCaricata();
        return pagina;
    });
    mRegistroPagine::Registra(mPagine::Subalterni, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmSubalterni(a.ProgettoAperto, a.Genitore);
        CollegaSubalterni(a.ProgettoAperto, *pagina);
        Collega(*pagina, a);
        return pagina;
    });
    mRegistroPagine::Registra(mPagine::DatiProgettista, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmDatiProgettista(a.ProgettoAperto, a.Genitore);
        CollegaDatiProgettista(a.ProgettoAperto, *pagina);
        Collega(*pagina, a);
        return pagina;
    }, MostraLeggiStato<frmDatiProgettista>);
    // A dialog made afresh at each showing, owned by the main window.
    mRegistroPagine::Registra(mPagine::QuoteMillesimali, [](AmbientePagina& a) -> QWidget* {
        return new frmQuoteMillesimali(a.ProgettoAperto, a.Genitore);
    });
}

// --- The storage pages: heating, DHW and solar --------------------------------------

void RegistraPagineAccumulo()
{
    mRegistroPagine::Registra(mPagine::RiscAccumulo, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = CreaPaginaAccumulo(a.Contesto, a.ProgettoAperto.Impianto.RiscAccumulo, a.Genitore);
        Collega(*pagina, a);
        CollegaAccumuloRiscaldamento(a.ProgettoAperto, *pagina);
        return pagina;
    }, MostraLeggiStato<frmAccumulo>);
    mRegistroPagine::Registra(mPagine::ACSAccumulo, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = CreaPaginaAccumulo(a.Contesto, a.ProgettoAperto.Impianto.ACSAccumulo, a.Genitore);
        Collega(*pagina, a);
        CollegaAccumuloACS(a.ProgettoAperto, *pagina);
        return pagina;
    }, MostraLeggiStato<frmAccumulo>);
    mRegistroPagine::Registra(mPagine::RiscAccumuloSolare, [](AmbientePagina& a) -> QWidget* {
        auto* pagina =
            CreaPaginaAccumulo(a.Contesto, a.ProgettoAperto.ImpiantoElaborati.AccumuloSolare, a.Genitore);
        Collega(*pagina, a);
        CollegaAccumuloSolare(a.ProgettoAperto, *pagina);
        return pagina;
    }, MostraLeggiStato<frmAccumulo>);
}

// --- The heating and cooling distribution page ------------------------------------------

// The building's distribution sections: the project's list, the current
// zone's conditioned flag for the warning of Apply, and the procedure's
// switch of "Aggiungi"/"Duplica" (the list was cut to one section then).
void RegistraPaginaDistribuzione()
{
    mRegistroPagine::Registra(mPagine::DistrRiscaldamento, [](AmbientePagina& a) -> QWidget* {
        Progetto* progetto = &a.ProgettoAperto;
        frmDistrRiscaldamento* pagina =
            CreaPaginaDistrRiscaldamento(a.Contesto, progetto->Impianto.DistrRiscaldamento, a.Genitore);
        Collega(*pagina, a);
        pagina->ZonaClimatizzata = [progetto] { return progetto->Zona.ZoneGenerale.Dati.Climatizzata; };
        pagina->ZonaRaffrescata = [progetto] { return progetto->Zona.ZoneGenerale.Dati.ServizioRaffrescamento; };
        CollegaDistribuzione(*progetto, *pagina);
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra)) {
            QObject::connect(finestra, &frmMain::aggiungiDuplicaAbilitati, pagina, [pagina](bool disponibili) {
                pagina->AbilitaAggiungiDuplica(disponibili);
                if (!disponibili)
                    pagina->ElencoCaricato();
            });
            // Made after the procedure's switch: it follows it as well.
            if (const std::optional<bool> disponibili = finestra->AggiungiDuplicaAbilitati()) {
                pagina->AbilitaAggiungiDuplica(*disponibili);
                if (!*disponibili)
                    pagina->ElencoCaricato();
            }
        }
        return pagina;
    });
}

// --- The DHW plant pages: distribution network and primary circuit ----------------

void RegistraPagineImpiantoACS()
{
    mRegistroPagine::Registra(mPagine::ACSDistribuzione, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = CreaPaginaACSDistribuzione(a.Contesto, a.ProgettoAperto.Impianto.ACSDistribuzione, a.Genitore);
        Collega(*pagina, a);
        CollegaACSDistribuzione(a.ProgettoAperto, *pagina);
        return pagina;
    }, [](QWidget* w, AmbientePagina&) {
        if (auto* pagina = qobject_cast<frmACSDistribuzione*>(w))
            pagina->ListaCaricata();
    });
    mRegistroPagine::Registra(mPagine::ACSCircuitoPrimario, [](AmbientePagina& a) -> QWidget* {
        auto* pagina =
            CreaPaginaACSCircuitoPrimario(a.Contesto, a.ProgettoAperto.Impianto.ACSCircuitoPrimario, a.Genitore);
        Collega(*pagina, a);
        CollegaACSCircuitoPrimario(a.ProgettoAperto, *pagina);
        return pagina;
    }, MostraLeggiStato<frmACSCircuitoPrimario>);
    // They read each other's choices: made together.
    mRegistroPagine::RegistraInsieme({mPagine::ACSDistribuzione, mPagine::ACSAccumulo,
                                      mPagine::ACSCircuitoPrimario});
}

// --- The zone's DHW need page -----------------------------------------------------------

void RegistraPaginaFabbisognoACS()
{
    mRegistroPagine::Registra(mPagine::ACSQhw, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = CreaPaginaACSQhw(a.Contesto, a.ProgettoAperto.Impianto.ACSQhw, a.Genitore);
        Collega(*pagina, a);
        CollegaACSQhw(a.ProgettoAperto, *pagina);
        return pagina;
    });
}

// --- The solar thermal page --------------------------------------------------------------

// The solar storage page's ribbon command follows the page's use and storage
// box.
void RegistraPaginaSolare()
{
    // Until the page is made, its storage command follows the stored use and
    // storage box, as a page made on them would set it.
    mRegistroPagine::RegistraAvvio(mPagine::ST, [](AmbientePagina& a) {
        ComandoSegueSezione(a, mPagine::ST, 209, SezioneProgetto::SolareTermico,
                            [](const Progetto& p) { return p.ImpiantoElaborati.SolareTermico.AccumuloPresente(); });
    });
    mRegistroPagine::Registra(mPagine::ST, [](AmbientePagina& a) -> QWidget* {
        StatoImpiantoElaborati& stato = a.ProgettoAperto.ImpiantoElaborati;
        auto* pagina = CreaPaginaSolareTermico(a.Contesto, stato.SolareTermico, a.Genitore);
        Collega(*pagina, a);
        CollegaSolareTermico(a.ProgettoAperto, *pagina);
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return pagina;
        QPointer<frmMain> f(finestra);
        pagina->AbilitaComandoAccumulo = [f](bool abilitato) {
            if (f)
                if (QAction* comando = f->Ribbon().Azione(209))
                    comando->setEnabled(abilitato);
        };
        pagina->AggiornaComandoAccumulo();
        // The storage page's fields when it was opened, else what the project holds.
        pagina->DatiAccumuloSolare = [f, &stato] {
            if (f)
                if (auto* accumulo = qobject_cast<frmAccumulo*>(f->Form(mPagine::RiscAccumuloSolare)))
                    return accumulo->DatiInVista();
            return stato.AccumuloSolare.Dati;
        };
        // The storage page's values go with the storage: a choice that takes
        // it away names them (the page made to show them as it would).
        // (The tick, not AccumuloPresente: the use chosen stands already when
        // its choice is asked about.)
        pagina->ValoriAltrove = ValoriDellaPaginaUnita(f, pagina->chkAccumuloAcqua, mPagine::RiscAccumuloSolare);
        // "Sì" to such a choice empties them on that page and in the project:
        // the storage ticked again starts blank.
        pagina->SvuotaAltrove = [f, &stato] {
            auto* accumulo = f ? qobject_cast<frmAccumulo*>(f->FormCreata(mPagine::RiscAccumuloSolare)) : nullptr;
            if (!accumulo) {
                stato.AccumuloSolare.ResetForm();
                return;
            }
            accumulo->ResetForm();
            accumulo->RecordLetto(false);
        };
        return pagina;
    });
}

// --- The generator pages: heating and dedicated DHW generator ---------------------

void RegistraPagineGeneratori()
{
    // Until the heating page is made, the DHW generator's command follows the
    // stored choice of a dedicated generator, as the page would set it.
    mRegistroPagine::RegistraAvvio(mPagine::GeneratoreRiscaldamento, [](AmbientePagina& a) {
        QPointer<frmMain> finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return;
        Progetto* progetto = &a.ProgettoAperto;
        ComandoSegueSezione(a, mPagine::GeneratoreRiscaldamento, 253, SezioneProgetto::Generatore,
                            [](const Progetto& p) { return p.ImpiantoElaborati.Generatori.GeneratoreACSDedicato; });
        // The generator pages complete a blank generator as they show it (the
        // water temperatures' origin): a project is built with them in place,
        // so its file is the same whether they were opened or not. "Config"
        // is the first section written.
        VoceSezione config = progetto->Sezioni.Voce(SezioneProgetto::Config);
        config.Scrivi = [finestra, progetto, prima = config.Scrivi](const XmlNode& radice) {
            if (finestra && !finestra->FormCreata(mPagine::GeneratoreRiscaldamento))
                finestra->Form(mPagine::GeneratoreRiscaldamento);
            if (prima)
                prima(radice);
            else if (const XmlNode& conservata = progetto->SezioneConservata(SezioneProgetto::Config); !conservata.isNull())
                radice.AddChildTree(conservata);
        };
        progetto->Sezioni.Registra(SezioneProgetto::Config, config);
    });
    mRegistroPagine::RegistraInsieme({mPagine::GeneratoreRiscaldamento, mPagine::GeneratoreACS});
    for (int ruolo : {frmGeneratore::RuoloRiscaldamento, frmGeneratore::RuoloACS}) {
        const bool acs = ruolo == frmGeneratore::RuoloACS;
        const QString nome = acs ? mPagine::GeneratoreACS : mPagine::GeneratoreRiscaldamento;
        const QString altro = acs ? mPagine::GeneratoreRiscaldamento : mPagine::GeneratoreACS;
        mRegistroPagine::Registra(nome, [ruolo, altro](AmbientePagina& a) -> QWidget* {
            auto* pagina = new frmGeneratore(a.Contesto, a.ProgettoAperto.ImpiantoElaborati.Generatori, ruolo, a.Genitore);
            Collega(*pagina, a);
            CollegaGeneratore(a.ProgettoAperto, *pagina);
            auto* finestra = qobject_cast<frmMain*>(a.Finestra);
            if (!finestra)
                return pagina;
            // The DHW generator's page is reachable only while the heating
            // page says there is a dedicated generator.
            if (ruolo == frmGeneratore::RuoloRiscaldamento) {
                pagina->AbilitaComandoACS = [finestra](bool dedicato) {
                    if (QAction* azione = finestra->Ribbon().Azione(253))
                        azione->setEnabled(dedicato);
                };
                pagina->LeggiStato();
                // The dedicated generator's page goes with its tick (a
                // combined generator takes it away): a choice that drops it
                // names what that page holds.
                pagina->ValoriAltrove =
                    ValoriDellaPaginaUnita(QPointer<frmMain>(finestra), pagina->ckACS, mPagine::GeneratoreACS);
                // "Sì" to it empties that generator there and in the project:
                // ticked again, the dedicated generator starts blank.
                pagina->SvuotaAltrove = [f = QPointer<frmMain>(finestra), &stato = pagina->Stato()] {
                    stato.AzzeraGeneratore(stato.ACS);
                    if (auto* acs = f ? qobject_cast<frmGeneratore*>(f->FormCreata(mPagine::GeneratoreACS)) : nullptr) {
                        acs->LeggiStato();
                        acs->RecordLetto(false);
                    }
                };
            }
            if (auto* compagna = qobject_cast<frmGeneratore*>(finestra->FormCreata(altro))) {
                if (ruolo == frmGeneratore::RuoloRiscaldamento)
                    CollegaRipristinoGeneratori(*pagina, *compagna);
                else
                    CollegaRipristinoGeneratori(*compagna, *pagina);
            }
            return pagina;
        });
    }
}

// --- The certificates and the Law 10/91 report pages ("Elaborati") ---------------------

// The current zone's mark comes from the zone page's live box: it may not be
// stored yet.
QList<ModuloC::ZonaGalleria> ZoneDellaGalleria(frmMain* finestra)
{
    Progetto& p = finestra->ProgettoAperto();
    std::optional<bool> corrente;
    if (auto* zona = qobject_cast<frmZoneGenerale*>(finestra->FormCreata(mPagine::ZoneGenerale)))
        corrente = zona->FrameClassificazione->isChecked();
    return ModuloC::ZoneGalleria(p.Contesto().DocZone, p.ZonaCorrente, corrente);
}

// The certificate page of the active procedure.
PaginaAttestato* PaginaAttestatoAttiva(frmMain* finestra)
{
    const QString& codice = finestra->ProgettoAperto().Contesto().CodiceProcedura;
    const QString nome = codice == QLatin1String("3")   ? mPagine::EmiliaRomagna
                         : codice == QLatin1String("4") ? mPagine::Piemonte
                                                        : mPagine::Attestati;
    return qobject_cast<PaginaAttestato*>(finestra->FormCreata(nome));
}

// A subject chosen in the gallery (or again after a restore or a copy).
void ClickGalleriaAttestati(frmMain* finestra, const QString& soggetto, bool marcato)
{
    Progetto& p = finestra->ProgettoAperto();
    // The page is about to show another subject (or the same one again after
    // a gallery rebuild): edits not yet saved are saved or dropped on the
    // user's word, never dropped silently.
    PaginaAttestato* mostrata = PaginaAttestatoAttiva(finestra);
    const QString precedente = p.ImpiantoElaborati.AttestatoCorrente;
    if (mostrata && mostrata->Modificata() && !precedente.isEmpty()) {
        DomandaDialogo d;
        d.titolo = QStringLiteral("BRX4700");
        d.markup = QStringLiteral("I dati dell'attestato di %1 sono stati modificati. Salvare le modifiche?")
                       .arg(precedente.toHtmlEscaped());
        d.icona = TipoMessaggio::Avviso;
        d.pulsanti = {{DialogoAttivita::IdSi, QStringLiteral("&Sì")}, {DialogoAttivita::IdNo, QStringLiteral("&No")}};
        // "Sì" stores them through OK's checks: refused, the subject stays
        // in view with the caret on the field.
        if (finestra->TD().Chiedi(d) == DialogoAttivita::IdSi && mostrata->ConfermaRecord
            && !mostrata->ConfermaRecord())
            return;
    }
    p.ImpiantoElaborati.AttestatoCorrente = soggetto;
    ModuloB::AggiornaStatoElaborati(p.Contesto(), soggetto);
    if (PaginaAttestato* pagina = PaginaAttestatoAttiva(finestra))
        pagina->GalleryClickAttestati(soggetto, marcato);
    if (!marcato)
        finestra->SelezionaPaginaElaborati(0);
}

void AggiornaGalleriaAttestati(frmMain* finestra)
{
    BarraMultifunzione& ribbon = finestra->Ribbon();
    ModuloC::GalleriaAttestati galleria;
    for (const ElementoGalleria& e : ribbon.ElementiGalleria())
        galleria.Voci.append({e.didascalia, e.selezionabile});
    galleria.Selezionata = ribbon.ElementoSelezionatoGalleria();
    const ModuloC::SoggettoGalleria scelto = ModuloC::AggiornaGalleriaAttestati(galleria, ZoneDellaGalleria(finestra));
    QList<ElementoGalleria> elementi;
    for (const ModuloC::VoceGalleriaAttestati& v : std::as_const(galleria.Voci))
        elementi.append({v.Didascalia, v.Abilitata});
    ribbon.ImpostaElementiGalleria(elementi);
    ribbon.SelezionaElementoGalleria(galleria.Selezionata);
    ClickGalleriaAttestati(finestra, scelto.Soggetto, scelto.Marcato);
}

// A regional certificate page hosted once the procedure is chosen shows the
// current subject (the building when none is chosen yet).
void MostraSoggettoCorrente(PaginaAttestato& pagina, frmMain* finestra, const QString& corrente)
{
    const QString soggetto = corrente.isEmpty() ? QStringLiteral("Edificio") : corrente;
    std::optional<bool> marcato = soggetto == QLatin1String("Edificio") ? std::optional<bool>(true) : std::nullopt;
    if (!marcato)
        for (const ModuloC::ZonaGalleria& z : ZoneDellaGalleria(finestra))
            if (z.Nome == soggetto)
                marcato = z.Marcata;
    pagina.GalleryClickAttestati(soggetto, marcato.value_or(false));
}

// Every certificate page made shows the current subject of the project now
// open (the building when that subject is no longer one): a command that
// reads a page (the SICEE export, the prints) never reads the fields of the
// project before, nor the empty fields a new project left on it.
void MostraAttestatiDelProgetto(frmMain* finestra)
{
    QString& corrente = finestra->ProgettoAperto().ImpiantoElaborati.AttestatoCorrente;
    bool marcato = true;
    if (!corrente.isEmpty() && corrente != QLatin1String("Edificio")) {
        const QList<ModuloC::ZonaGalleria> zone = ZoneDellaGalleria(finestra);
        const auto zona = std::find_if(zone.begin(), zone.end(),
                                       [&corrente](const ModuloC::ZonaGalleria& z) { return z.Nome == corrente; });
        if (zona == zone.end())
            corrente = QStringLiteral("Edificio");
        else
            marcato = zona->Marcata;
    }
    if (corrente.isEmpty())
        corrente = QStringLiteral("Edificio");
    for (QLatin1StringView nome : {mPagine::Attestati, mPagine::EmiliaRomagna, mPagine::Piemonte})
        if (auto* pagina = qobject_cast<PaginaAttestato*>(finestra->FormCreata(nome)))
            pagina->GalleryClickAttestati(corrente, marcato);
}

void CollegaPaginaAttestato(PaginaAttestato& pagina, frmMain* finestra)
{
    pagina.SoggettiMarcati = [finestra] {
        QStringList soggetti{QStringLiteral("Edificio")};
        for (const ModuloC::ZonaGalleria& z : ZoneDellaGalleria(finestra))
            if (z.Marcata)
                soggetti << z.Nome;
        return soggetti;
    };
    pagina.AbilitaGalleria = [finestra](bool attiva) {
        if (QListWidget* galleria = finestra->Ribbon().Galleria(604))
            galleria->setEnabled(attiva);
    };
    pagina.ClickGalleria = [finestra](const QString& soggetto, bool marcato) {
        ClickGalleriaAttestati(finestra, soggetto, marcato);
    };
    pagina.ChiediConferma = [finestra](const QString& testo) { return ChiediOkAnnulla(finestra, testo) == 1; };
    // Another subject: the panel belongs to the one it was opened for.
    QObject::connect(finestra, &frmMain::galleriaAttestatiScelta, &pagina,
                     [p = &pagina](const QString&, bool) { p->NascondiCopiaDa(); });
}

// The pending edits reach the documents before any project build; a new
// project and an open show the pages again.
void CollegaSezioniElaborati(Progetto& progetto, frmMain* finestra)
{
    VoceSezione attestati = progetto.Sezioni.Voce(SezioneProgetto::Attestati);
    attestati.Scrivi = [finestra, prima = attestati.Scrivi](const XmlNode& radice) {
        if (PaginaAttestato* pagina = finestra ? PaginaAttestatoAttiva(finestra) : nullptr)
            pagina->ApplicaModifiche();
        if (prima)
            prima(radice);
    };
    attestati.Azzera = [finestra, prima = attestati.Azzera] {
        if (prima)
            prima();
        for (QLatin1StringView nome : {mPagine::Attestati, mPagine::EmiliaRomagna, mPagine::Piemonte})
            if (auto* pagina = qobject_cast<PaginaAttestato*>(finestra->FormCreata(nome)))
                pagina->ResetForm();
        // The new project's building, not the subject of the project dropped.
        finestra->ProgettoAperto().ImpiantoElaborati.AttestatoCorrente.clear();
        MostraAttestatiDelProgetto(finestra);
    };
    progetto.Sezioni.Registra(SezioneProgetto::Attestati, attestati);

    VoceSezione relazione = progetto.Sezioni.Voce(SezioneProgetto::RelazioneL10);
    relazione.Scrivi = [finestra, prima = relazione.Scrivi](const XmlNode& radice) {
        const bool emilia = finestra->ProgettoAperto().Contesto().CodiceProcedura == QLatin1String("3");
        if (emilia) {
            if (auto* pagina = qobject_cast<frmLex10Emilia*>(finestra->FormCreata(mPagine::Lex10Emilia)))
                pagina->ApplicaModifiche();
        } else if (auto* pagina = qobject_cast<frmLex10Generale*>(finestra->FormCreata(mPagine::Lex10Generale))) {
            pagina->ApplicaModifiche();
        }
        if (prima)
            prima(radice);
    };
    const auto mostra = [finestra] {
        if (auto* pagina = qobject_cast<frmLex10Generale*>(finestra->FormCreata(mPagine::Lex10Generale)))
            pagina->LeggiStato();
        if (auto* pagina = qobject_cast<frmLex10Emilia*>(finestra->FormCreata(mPagine::Lex10Emilia)))
            pagina->LeggiStato();
    };
    progetto.Sezioni.Registra(SezioneProgetto::RelazioneL10, relazione);
    DopoLetturaEAzzeramento(progetto, SezioneProgetto::RelazioneL10, mostra);
}

void RegistraPagineElaborati()
{
    mRegistroPagine::Registra(mPagine::Attestati, [](AmbientePagina& a) -> QWidget* {
        StatoImpiantoElaborati& stato = a.ProgettoAperto.ImpiantoElaborati;
        auto* pagina = new frmAttestati(a.Contesto, stato.Attestati, stato.AttestatoCorrente, a.Genitore);
        Collega(*pagina, a);
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return pagina;
        CollegaPaginaAttestato(*pagina, finestra);
        pagina->DidascalieGalleria = [finestra] {
            QStringList didascalie;
            for (const ElementoGalleria& e : finestra->Ribbon().ElementiGalleria())
                didascalie << e.didascalia;
            return didascalie;
        };
        pagina->AggiornaGalleria = [finestra] { AggiornaGalleriaAttestati(finestra); };
        pagina->ClassificazioneEdificio = [finestra] { return ClassificazioneEdificio(finestra); };
        QObject::connect(finestra, &frmMain::progettoCaricato, pagina, &frmAttestati::Aggiorna);
        return pagina;
    }, [](QWidget* w, AmbientePagina&) { mRegistroPagine::Ospitata(w).Aggiorna(); });
    // The gallery and the certificate sections work for the window from the
    // start, with or without the page.
    mRegistroPagine::RegistraAvvio(mPagine::Attestati, [](AmbientePagina& a) {
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return;
        finestra->AggiornaGalleriaAttestati = [finestra] { AggiornaGalleriaAttestati(finestra); };
        QObject::connect(finestra, &frmMain::galleriaAttestatiScelta, finestra,
                         [finestra](const QString& soggetto, bool marcato) {
                             ClickGalleriaAttestati(finestra, soggetto, marcato);
                         });
        CollegaSezioniElaborati(a.ProgettoAperto, finestra);
        // Once every section of an opened project is read, zones included.
        QObject::connect(finestra, &frmMain::progettoCaricato, finestra,
                         [finestra] { MostraAttestatiDelProgetto(finestra); });
    });
    mRegistroPagine::Registra(mPagine::EmiliaRomagna, [](AmbientePagina& a) -> QWidget* {
        StatoImpiantoElaborati& stato = a.ProgettoAperto.ImpiantoElaborati;
        auto* pagina = new frmEmiliaRomagna(a.Contesto, stato.EmiliaRomagna, stato.AttestatoCorrente, a.Genitore);
        Collega(*pagina, a);
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra)) {
            CollegaPaginaAttestato(*pagina, finestra);
            MostraSoggettoCorrente(*pagina, finestra, stato.AttestatoCorrente);
        }
        return pagina;
    });
    // The Piemonte certificate page (procedure "4").
    mRegistroPagine::Registra(mPagine::Piemonte, [](AmbientePagina& a) -> QWidget* {
        StatoImpiantoElaborati& stato = a.ProgettoAperto.ImpiantoElaborati;
        auto* pagina = new frmPiemonte(a.Contesto, stato.AttestatoCorrente, a.Genitore);
        Collega(*pagina, a);
        Progetto* progetto = &a.ProgettoAperto;
        pagina->NomeProgetto = [progetto] { return progetto->NomeProgetto; };
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra)) {
            pagina->RisultatiPronti = [finestra] { return finestra->RisultatiPerStampa(); };
            CollegaPaginaAttestato(*pagina, finestra);
            pagina->ClassificazioneEdificio = [finestra] { return ClassificazioneEdificio(finestra); };
            MostraSoggettoCorrente(*pagina, finestra, stato.AttestatoCorrente);
        }
        return pagina;
    });
    mRegistroPagine::Registra(mPagine::Lex10Generale, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmLex10Generale(a.Contesto, a.ProgettoAperto.ImpiantoElaborati.Lex10Generale, a.Genitore);
        Collega(*pagina, a);
        return pagina;
    });
    mRegistroPagine::Registra(mPagine::Lex10Emilia, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmLex10Emilia(a.Contesto, a.ProgettoAperto.ImpiantoElaborati.Lex10Emilia, a.Genitore);
        Collega(*pagina, a);
        return pagina;
    });
}

// --- The components editor: the project's components and the user's archive ------------

// The floor editor reads ground conductivity and wind speed from the
// climate page's state, as the calculation does from the project. The page's
// edits not yet stored count too: a save or a calculation stores them first,
// so the editor and F9 give the same U.
void CollegaClimaPavimenti(frmStrutture& pagina, Progetto& progetto, QWidget* finestra)
{
    auto* pavimenti = dynamic_cast<frmStruPavimentiEditor*>(pagina.frmStruPav);
    if (!pavimenti)
        return;
    auto copia = std::make_shared<PaginaDatiClimatici>();
    pavimenti->Clima = [p = &progetto, f = QPointer<frmMain>(qobject_cast<frmMain*>(finestra)),
                        copia]() -> const PaginaDatiClimatici* {
        *copia = p->DatiClimatici;
        if (auto* clima = f ? qobject_cast<frmDatiClimatici*>(f->FormCreata(mPagine::DatiClimatici)) : nullptr) {
            copia->ConduttivitaTerreno = clima->txtConduttivitaTerreno->RealNumber();
            copia->VelocitaVento = clima->txtVelocitaVento->RealNumber();
        }
        return copia.get();
    };
    if (!pagina.Strutture_Progetto)
        return;
    // Saving a component refreshes the floors built on it with the same ground
    // conductivity and wind speed the floor editor uses; what fails is left to
    // the next alignment, named here as a warning.
    ContestoApplicazione* contesto = &progetto.Contesto();
    pagina.RicalcolaPavimentiCollegati = [contesto, clima = pavimenti->Clima, p = &progetto,
                                          f = QPointer<frmMain>(qobject_cast<frmMain*>(finestra))](const QString& codice) {
        mAllineamentoStrutture::AmbienteAllineamento a = mAllineamentoStrutture::AmbienteDelContesto(*contesto);
        RegistroMessaggi registro;
        a.Messaggi = &registro;
        a.Verifiche.Messaggi = &registro;
        if (a.ImpostaProcedura)
            a.ImpostaProcedura(a);
        if (const PaginaDatiClimatici* c = clima ? clima() : nullptr) {
            a.Progetto = XmlNode::NuovoDocumento(QStringLiteral("Progetto"));
            const XmlNode dati = a.Progetto.NewChild(QStringLiteral("Dati_Climatici"));
            dati.NewChild(QStringLiteral("Conduttivita_Terreno"))
                .NewChild(QStringLiteral("Valore"), QString::number(c->ConduttivitaTerreno, 'g', 15));
            dati.NewChild(QStringLiteral("Velocita_Vento"))
                .NewChild(QStringLiteral("Valore"), QString::number(c->VelocitaVento, 'g', 15));
        }
        const QStringList aggiornati = mAllineamentoStrutture::AllineaPavimentiCollegati(a, codice);
        for (const RigaMessaggio& r : registro.Righe())
            contesto->Messaggi().Messaggio(r.testo, r.tipo == TipoMessaggio::Errore ? TipoMessaggio::Avviso : r.tipo);
        // The current zone's floors built on these components show their new U at once.
        const QStringList codici = QStringList(aggiornati) << codice;
        if (auto* zona = f ? qobject_cast<frmPavimenti*>(f->FormCreata(mPagine::Pavimenti)) : nullptr) {
            zona->AggiornaComponenti(codici);
        } else {
            // The page not made yet: its state, which it will show, follows all the same.
            for (DatiPavimento& d : p->Zona.Pavimenti.Elementi) {
                float u = 0.0f, area = 0.0f, hg = 0.0f;
                QString descrizione;
                if (d.OrigineTrasmittanza == 3 && codici.contains(d.CodiceStruttura.trimmed(), Qt::CaseInsensitive)
                    && ModuloB::CaricaDatiPavimento(*contesto, d.CodiceStruttura.trimmed().toUpper(), u, area, hg,
                                                    descrizione)) {
                    d.Trasmittanza = u;
                    d.Hg = hg;
                }
            }
        }
        // The other zones' floors too, for when they are shown.
        mAllineamentoStrutture::AggiornaPavimentiZone(contesto->DocZone, contesto->DocStruttureProgetto, codici,
                                                      p->ZonaCorrente);
        return aggiornati;
    };
}

// What both components editors ask of the main window: the archive's changed
// flag, the other instance, the import/export picker and the zones that name
// a component.
void CollegaEditorStrutture(frmStrutture& pagina, AmbientePagina& a)
{
    QPointer<frmMain> finestra = qobject_cast<frmMain*>(a.Finestra);
    ContestoApplicazione* contesto = &a.Contesto;
    pagina.ArchivioModificato = [finestra] {
        if (finestra)
            finestra->SegnaArchivioModificato(ArchivioUtente::Strutture);
    };
    pagina.EditorArchivio = [finestra]() -> frmStrutture* {
        return finestra ? qobject_cast<frmStrutture*>(finestra->FormCreata(mPagine::StruttureArchivio)) : nullptr;
    };
    pagina.ScegliCodiceArchivio = [contesto, p = QPointer<frmStrutture>(&pagina)](bool esportazione) {
        return mSelettoreArchivioStrutture::ScegliCodice(*contesto, esportazione, p);
    };
    pagina.RiferimentiComponente = [contesto](const QString& codice) {
        return mElencoStrutture::Riferimenti(contesto->DocZone, codice);
    };
    pagina.AggiornaStrumentiStrutture = [finestra] {
        if (auto* browser = finestra ? qobject_cast<frmStrumenti*>(finestra->FormCreata(mPagine::StrumentiStrutture)) : nullptr) {
            browser->CaricaStruttureBase();
            browser->CaricaStruttureUtente();
        }
    };
}

void RegistraPagineStrutture()
{
    mRegistroPagine::Registra(mPagine::StruttureProgetto, [](AmbientePagina& a) -> QWidget* {
        frmStrutture* pagina = CreaPaginaStrutture(a.Contesto, true, a.Genitore);
        Collega(*pagina, a);
        CollegaClimaPavimenti(*pagina, a.ProgettoAperto, a.Finestra);
        CollegaEditorStrutture(*pagina, a);
        // A new project empties the editor after its components; an opened
        // one lists its components.
        Progetto* progetto = &a.ProgettoAperto;
        VoceSezione voce = progetto->Sezioni.Voce(SezioneProgetto::Strutture);
        voce.Azzera = [p = QPointer<frmStrutture>(pagina), prima = voce.Azzera] {
            if (prima)
                prima();
            if (p)
                p->ResetForm();
        };
        voce.Leggi = [p = QPointer<frmStrutture>(pagina), prima = voce.Leggi](const XmlNode& radice, QString* messaggio) {
            const bool ok = prima ? prima(radice, messaggio) : true;
            if (p)
                p->CaricaGrigliaStrutture();
            return ok;
        };
        progetto->Sezioni.Registra(SezioneProgetto::Strutture, voce);
        return pagina;
    }, [](QWidget* w, AmbientePagina&) {
        if (auto* pagina = qobject_cast<frmStrutture*>(w))
            pagina->CaricaGrigliaStrutture();
    });
    mRegistroPagine::Registra(mPagine::StruttureArchivio, [](AmbientePagina& a) -> QWidget* {
        frmStrutture* pagina = CreaPaginaStrutture(a.Contesto, false, a.Genitore);
        Collega(*pagina, a);
        CollegaClimaPavimenti(*pagina, a.ProgettoAperto, a.Finestra);
        CollegaEditorStrutture(*pagina, a);
        return pagina;
    });
}

// --- The materials editor and the archive browsers -----------------------------------

void RegistraPagineMateriali()
{
    mRegistroPagine::Registra(mPagine::Materiali, [](AmbientePagina& a) -> QWidget* {
        auto* pagina = new frmMateriali(a.Contesto, a.Genitore);
        pagina->SchedaRibbon = 0;
        pagina->GruppoSpazioLavoro = 0;
        pagina->IndicePagina = 4;
        QPointer<frmMain> finestra = qobject_cast<frmMain*>(a.Finestra);
        if (!finestra)
            return pagina;
        // The user archive is not part of the project: its edits mark the
        // archive, never the project, modified.
        pagina->PortaAvanti = [finestra](PaginaInput& p) {
            if (finestra)
                finestra->PortaAvantiPagina(p.SchedaRibbon, p.GruppoSpazioLavoro, p.IndicePagina);
        };
        pagina->ArchivioModificato = [finestra] {
            if (finestra)
                finestra->SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
        };
        pagina->AggiornaStrumentiMateriali = [finestra] {
            if (auto* browser = finestra ? qobject_cast<frmStrumenti*>(finestra->FormCreata(mPagine::StrumentiMateriali)) : nullptr)
                browser->CaricaMaterialiUtente();
        };
        return pagina;
    });
    mRegistroPagine::Registra(mPagine::StrumentiMateriali, [](AmbientePagina& a) -> QWidget* {
        return new frmStrumenti(a.Contesto, 1, a.Genitore);
    });
    mRegistroPagine::Registra(mPagine::StrumentiStrutture, [](AmbientePagina& a) -> QWidget* {
        auto* browser = new frmStrumenti(a.Contesto, 2, a.Genitore);
        // An opened or new project lists its own components.
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
            QObject::connect(finestra, &frmMain::progettoCaricato, browser, &frmStrumenti::CaricaStruttureUtente);
        return browser;
    });
}

} // namespace

// --- Import from Velatrix -----------------------------------------------------------

void RegistraImportazioneVelatrix()
{
    mRegistroPagine::Registra(mPagine::Velatrix, [](AmbientePagina& a) -> QWidget* {
        QPointer<frmMain> finestra = qobject_cast<frmMain*>(a.Finestra);
        auto* pagine = new PagineImportazioneVelatrix([finestra](const QString& nome) -> QWidget* {
            return finestra ? finestra->Form(nome) : nullptr;
        });
        pagine->SegnaArchivi = [finestra](bool materiali, bool strutture) {
            if (finestra && materiali)
                finestra->SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
            if (finestra && strutture)
                finestra->SegnaArchivioModificato(ArchivioUtente::Strutture);
        };
        auto* dialogo = new frmVelatrix(a.Contesto, a.ProgettoAperto, *pagine, a.Genitore);
        QObject::connect(dialogo, &QObject::destroyed, [pagine] { delete pagine; });
        return dialogo;
    });
}

// A home page and its section: the page's fields reach the section before a
// project build; a read or a reset shows them again; a calculation applies them.
template <typename Pagina>
void CollegaSezioneHome(Progetto& progetto, SezioneProgetto sezione, Pagina& pagina)
{
    QPointer<Pagina> g(&pagina);
    VoceSezione voce = progetto.Sezioni.Voce(sezione);
    mSezionePagina::PrimaDiScrivere(voce, pagina, &Pagina::ScriviStato);
    voce.Leggi = [g, prima = voce.Leggi](const XmlNode& radice, QString* messaggio) {
        const bool ok = prima ? prima(radice, messaggio) : true;
        if (g) {
            MostraStato(*g);
            mSezionePagina::Confermato(*g);
        }
        return ok;
    };
    voce.Azzera = [g, prima = voce.Azzera] {
        if (prima)
            prima();
        if (g) {
            g->ResetForm();
            mSezionePagina::Confermato(*g);
        }
    };
    mSezionePagina::PrimaDelCalcolo(voce, pagina);
    progetto.Sezioni.Registra(sezione, voce);
    Progetto* p = &progetto;
    pagina.SegnalaModifica = [p] { p->ProgettoModificato = true; };
}

// The climate page and "Dati_Climatici"; the page reads the procedure from
// the general page's choice while that page is there.
void CollegaSezioneClima(Progetto& progetto, frmDatiClimatici& climatici, frmGeneral* generale)
{
    CollegaSezioneHome(progetto, SezioneProgetto::DatiClimatici, climatici);
    Progetto* p = &progetto;
    QPointer<frmGeneral> g(generale);
    climatici.CodiceProcedura = [g, p] { return g ? g->CodiceProcedura() : p->Contesto().CodiceProcedura.toInt(); };
}

void Registra()
{
    RegistraPagineElaborati();
    RegistraPagineZone();
    RegistraPagineAccumulo();
    RegistraPagineImpiantoACS();
    RegistraPaginaFabbisognoACS();
    RegistraPaginaSolare();
    RegistraPaginaDistribuzione();
    RegistraPagineGeneratori();
    RegistraPagineStrutture();
    RegistraPagineMateriali();
    RegistraImportazioneVelatrix();
    RegistraPaginaStampe();
    mRegistroPagine::Registra(mPagine::General, [](AmbientePagina& a) -> QWidget* {
        frmGeneral* generale = CreaPaginaGenerale(a.Contesto, a.ProgettoAperto.Generale, a.Genitore);
        Collega(*generale, a);
        CollegaSezioneHome(a.ProgettoAperto, SezioneProgetto::Edificio, *generale);
        return generale;
    }, MostraLeggiStato<frmGeneral>);
    // The climate page reads the procedure of the general page, made before it.
    mRegistroPagine::Registra(mPagine::DatiClimatici, [](AmbientePagina& a) -> QWidget* {
        auto* finestra = qobject_cast<frmMain*>(a.Finestra);
        auto* generale = finestra ? qobject_cast<frmGeneral*>(finestra->Form(mPagine::General)) : nullptr;
        frmDatiClimatici* climatici =
            CreaPaginaDatiClimatici(a.Contesto, a.ProgettoAperto.DatiClimatici, generale, a.Genitore);
        Collega(*climatici, a);
        CollegaSezioneClima(a.ProgettoAperto, *climatici, generale);
        return climatici;
    }, MostraLeggiStato<frmDatiClimatici>);
    // The thermal capacity page: the current zone's capacity elements.
    mRegistroPagine::Registra(mPagine::CapacitaTermica, [](AmbientePagina& a) -> QWidget* {
        return ElencoDellaZona(CreaPaginaCapacitaTermica(a.Contesto, a.ProgettoAperto.Zona.CapacitaTermica, a.Genitore),
                               a);
    });
    // The unheated spaces page: the current zone's spaces; its list of
    // unconditioned zones follows the project's zones.
    mRegistroPagine::Registra(mPagine::AmbientiNonClimatizzati, [](AmbientePagina& a) -> QWidget* {
        Progetto* progetto = &a.ProgettoAperto;
        frmAmbientiNonClimatizzati* ambienti = ElencoDellaZona(
            CreaPaginaAmbientiNonClimatizzati(a.Contesto, progetto->Zona.AmbientiNonClimatizzati, a.Genitore), a);
        ambienti->ZonaClimatizzata = [progetto] { return progetto->Zona.ZoneGenerale.Dati.Climatizzata; };
        ambienti->ZoneNonClimatizzate = [progetto] { return progetto->ElencoZoneNonClimatizzate; };
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
            QObject::connect(finestra, &frmMain::zoneNonClimatizzateAggiornate, ambienti,
                             [ambienti](const QStringList&) { ambienti->CaricaZoneNonClimatizzate(); });
        return ambienti;
    });
    // The adjacent buildings page: the current zone's buildings at their own
    // temperature; the calculator reads the zone page's winter temperature as
    // typed there.
    mRegistroPagine::Registra(mPagine::EdificiAdiacenti, [](AmbientePagina& a) -> QWidget* {
        Progetto* progetto = &a.ProgettoAperto;
        frmEdificiAdiacenti* adiacenti =
            ElencoDellaZona(CreaPaginaEdificiAdiacenti(a.Contesto, progetto->Zona.EdificiAdiacenti, a.Genitore), a);
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra)) {
            adiacenti->TemperaturaInvernaleZona = [finestra, progetto]() -> double {
                if (auto* zona = qobject_cast<frmZoneGenerale*>(finestra->FormCreata(mPagine::ZoneGenerale)))
                    return zona->txtTempInvernale->RealNumber();
                return progetto->Zona.ZoneGenerale.Dati.TempInvernale;
            };
        }
        return adiacenti;
    });
    // The thermal bridges page: the current zone's linear bridges.
    mRegistroPagine::Registra(mPagine::PontiTermici, [](AmbientePagina& a) -> QWidget* {
        return ElencoDellaZona(CreaPaginaPontiTermici(a.Contesto, a.ProgettoAperto.Zona.PontiTermici, a.Genitore), a);
    });
    // The opaque elements page: the current zone's walls and roofs toward outside.
    mRegistroPagine::Registra(mPagine::InvolucroOpaco, [](AmbientePagina& a) -> QWidget* {
        return ElencoDellaZona(CreaPaginaInvolucroOpaco(a.Contesto, a.ProgettoAperto.Zona.InvolucroOpaco, a.Genitore), a);
    });
    // The windows page: the current zone's transparent elements.
    mRegistroPagine::Registra(mPagine::InvolucroTrasparente, [](AmbientePagina& a) -> QWidget* {
        return ElencoDellaZona(CreaPaginaInvolucroTrasparente(a.Contesto, a.ProgettoAperto.Zona.InvolucroTrasparente, a.Genitore), a);
    });
    // The floors page: the current zone's floors toward the ground; an empty
    // component picker opens the project's components page.
    mRegistroPagine::Registra(mPagine::Pavimenti, [](AmbientePagina& a) -> QWidget* {
        frmPavimenti* pavimenti =
            ElencoDellaZona(CreaPaginaPavimenti(a.Contesto, a.ProgettoAperto.Zona.Pavimenti, a.Genitore), a);
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra)) {
            pavimenti->ApriStruttureProgetto = [f = QPointer<frmMain>(finestra)] {
                if (f)
                    f->EseguiComando(mMappaComandi::ComandoDellaPagina({0, 6}));
            };
        }
        return pavimenti;
    });
    // The ventilation page of the current zone: the season filter and the
    // zone's conditioned flag come from the project's page states; a zone
    // load shows the zone's entries.
    mRegistroPagine::Registra(mPagine::Ventilazione, [](AmbientePagina& a) -> QWidget* {
        Progetto* progetto = &a.ProgettoAperto;
        frmVentilazione* ventilazione = CreaPaginaVentilazione(a.Contesto, progetto->Zona.Ventilazione, a.Genitore);
        Collega(*ventilazione, a);
        ventilazione->FiltroElementi = [progetto] { return progetto->FiltroElementi; };
        ventilazione->ZonaClimatizzata = [progetto] { return progetto->Zona.ZoneGenerale.Dati.Climatizzata; };
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
            QObject::connect(finestra, &frmMain::zonaCaricata, ventilazione, &frmVentilazione::ZonaCaricata);
        // Dropping the blank entries before a save rebuilds the page's grid too.
        VoceSezioneZona voce = progetto->Sezioni.Voce(SezioneZona::Ventilazione);
        voce.Compatta = [pagina = QPointer<frmVentilazione>(ventilazione), prima = voce.Compatta] {
            if (pagina && pagina->Gestore() && !ConfermaElementoPrimaDelSalvataggio(*pagina, *pagina->Gestore()))
                return false;
            if (pagina)
                return pagina->CompattaZone();
            return prima ? prima() : true;
        };
        progetto->Sezioni.Registra(SezioneZona::Ventilazione, voce);
        return ventilazione;
    });
    // The emission and regulation page of the current zone: its list is read
    // and reset with the zone's section, compacted before a save and applied
    // before a calculation.
    mRegistroPagine::Registra(mPagine::EmissioneRegolazione, [](AmbientePagina& a) -> QWidget* {
        Progetto* progetto = &a.ProgettoAperto;
        frmEmissioneRegolazione* emissione =
            CreaPaginaEmissioneRegolazione(a.Contesto, progetto->Impianto.EmissioneRegolazione, a.Genitore);
        Collega(*emissione, a);
        emissione->FiltroElementi = [progetto] { return progetto->FiltroElementi; };
        emissione->ZonaClimatizzata = [progetto] { return progetto->Zona.ZoneGenerale.Dati.Climatizzata; };
        QPointer<frmEmissioneRegolazione> pagina(emissione);
        VoceSezioneZona voce = progetto->Sezioni.Voce(SezioneZona::EmissioneRegolazione);
        voce.Leggi = [pagina, prima = voce.Leggi](const XmlNode& zona, QString* messaggio) {
            const bool ok = prima ? prima(zona, messaggio) : true;
            if (pagina)
                pagina->ZonaCaricata();
            return ok;
        };
        voce.Azzera = [pagina, prima = voce.Azzera] {
            if (prima)
                prima();
            if (pagina)
                pagina->ZonaCaricata();
        };
        voce.Compatta = [pagina, prima = voce.Compatta] {
            if (pagina && pagina->Gestore() && !ConfermaElementoPrimaDelSalvataggio(*pagina, *pagina->Gestore()))
                return false;
            if (pagina)
                return pagina->CompattaZoneER();
            return prima ? prima() : true;
        };
        voce.Applica = [pagina] { return pagina ? pagina->Apply() : true; };
        progetto->Sezioni.Registra(SezioneZona::EmissioneRegolazione, voce);
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
            SeguiAggiungiDuplica(finestra, emissione);
        return emissione;
    });
    // The internal gains page of the zone group: it follows the zone section
    // of the open project and the procedure's switch of "Aggiungi"/"Duplica".
    mRegistroPagine::Registra(mPagine::ApportiTermici, [](AmbientePagina& a) -> QWidget* {
        auto* apporti = new frmApportiTermici(a.Contesto, a.ProgettoAperto.Zona.ApportiTermici, a.Genitore);
        Collega(*apporti, a);
        CollegaApportiTermici(a.ProgettoAperto, *apporti);
        if (auto* finestra = qobject_cast<frmMain*>(a.Finestra))
            SeguiAggiungiDuplica(finestra, apporti);
        return apporti;
    }, [](QWidget* w, AmbientePagina&) {
        if (auto* apporti = qobject_cast<frmApportiTermici*>(w))
            apporti->VisualizzaGriglia();
    });
    // The results: the viewer and the indicator tree in the workspace, the
    // indicators in the "Risultati" pane.
    mRegistroPagine::Registra(mPagine::Risultati, [](AmbientePagina& a) -> QWidget* {
        return CreaPaginaRisultati(a.Contesto, a.Genitore);
    });
    mRegistroPagine::Registra(mPagine::Totali, [](AmbientePagina& a) -> QWidget* {
        return CreaPaginaTotali(a.Contesto, a.Genitore);
    });
    mRegistroPagine::Registra(mPagine::Indicatori, [](AmbientePagina& a) -> QWidget* {
        return CreaPannelloIndicatori(a.Contesto, nullptr, a.Genitore);
    });
}

void Rimuovi()
{
    for (const mPagine::DescrittorePagina& pagina : mPagine::Pagine())
        mRegistroPagine::Rimuovi(pagina.nome);
}

} // namespace mPagineProgramma
