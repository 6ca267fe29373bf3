// The command dispatcher of the main window: every ribbon control, menu
// entry, key binding and quick-access copy arrives here with its id.

#include "shell/ui/frm_main.h"

#include "app/pagina_ospitata.h"
#include "document/file_progetto.h"
#include "document/risultati_attuali.h"
#include "document/zone.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/attestati/frm_attestati.h"
#include "input/ui/attestati/frm_piemonte.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_ordina_zone.h"
#include "shell/comandi_ribbon.h"
#include "shell/convertitore.h"
#include "shell/cronologia_modifiche.h"
#include "reports/avanzamento.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "results/ui/riga_non_aggiornati.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_check_version.h"
#include "shell/ui/frm_contatti.h"
#include "shell/ui/frm_modelli_editor.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/frm_opzioni.h"
#include "shell/ui/frm_task_dialog.h"
#include "shell/ui/registro_pagine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>

#include <new>
#include <optional>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using mMappaComandi::RegolaTitolo;

// The calls of the calculation to the input pages: each page's Apply as its
// section registered it (a page not plugged in has nothing to apply).
class PagineCalcoloFinestra : public mCalcolo::PagineCalcolo
{
public:
    PagineCalcoloFinestra(Progetto& progetto, std::function<void()> aggiornaStampe,
                          std::function<bool()> verificheTraPagine = {})
        : p_(progetto), aggiornaStampe_(std::move(aggiornaStampe)), verificheTraPagine_(std::move(verificheTraPagine))
    {
    }

    bool ApplicaGenerale() override { return Applica(SezioneProgetto::Edificio); }
    bool ApplicaDatiClimatici() override { return Applica(SezioneProgetto::DatiClimatici); }
    bool ApplicaACSQhw() override { return mZone::ApplicaACSQhw(p_); }
    bool ApplicaImpiantoRiscaldamento() override { return ModuloC::ApplicaImpiantoRiscaldamento(p_); }
    bool ApplicaImpiantoAcs() override { return ModuloC::ApplicaImpiantoAcs(p_); }
    bool ApplicaGeneratori() override { return ModuloB::ApplicaGeneratori(p_); }
    bool CostruisciProgetto() override
    {
        letture_ = p_.LettureZona;
        costruito_ = true;
        return mFileOp::CostruisciProgetto(p_, true);
    }
    bool SezioniLette() override { return mFileOp::VerificaSezioniLette(p_); }
    bool VerificheTraPagine() override { return !verificheTraPagine_ || verificheTraPagine_(); }
    // The build of this run stored the current zone; unless the run read a
    // zone into the pages since (the alignment shows the aligned zone), the
    // pages would write it again as it stands.
    QString ImprontaDati() override
    {
        impronta_ = mFileOp::ImprontaDatiAttuali(p_, costruito_ && p_.LettureZona == letture_);
        return impronta_;
    }
    // The fingerprint the run marked its results with ("" before the mark).
    const QString& ImprontaSegnata() const { return impronta_; }
    void VerificaVersioneRisultati() override { ModuloC::VerificaVersioneRisultati(p_.Contesto()); }
    void AggiornaDopoCalcolo() override
    {
        if (aggiornaStampe_)
            aggiornaStampe_();
    }
    void ImpostaProgettoModificato() override { p_.ProgettoModificato = true; }
    void Avanzamento(int fatti, int totali) override
    {
        // What a stage does in turn (a zone read again for the alignment,
        // the shown document merged again) tells its steps within the
        // stage's share: the bar never goes back.
        stadio_.reset();
        brx::report::Avanzamento(fatti, totali);
        if (totali > 0 && fatti < totali)
            stadio_.emplace(fatti * 1000 / totali, (fatti + 1) * 1000 / totali);
    }
    void ImpostaPuntatoreMouse(int puntatore) override
    {
        if (puntatore == 11 && !attesa_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            attesa_ = true;
        } else if (puntatore == 0 && attesa_) {
            QApplication::restoreOverrideCursor();
            attesa_ = false;
        }
    }
    ~PagineCalcoloFinestra() override { ImpostaPuntatoreMouse(0); }

private:
    bool Applica(SezioneProgetto sezione)
    {
        const auto& applica = p_.Sezioni.Voce(sezione).Applica;
        return applica ? applica() : true;
    }

    Progetto& p_;
    std::function<void()> aggiornaStampe_;
    std::function<bool()> verificheTraPagine_;
    bool attesa_ = false;
    bool costruito_ = false;
    quint64 letture_ = 0;
    QString impronta_;
    std::optional<brx::report::TrattoAvanzamento> stadio_;
};

} // namespace

bool frmMain::Calcola(bool silenzioso)
{
    // The calculation reads what the pages show, confirmed, or does not start.
    if (!ConfermaPagine())
        return false;
    // The wait pointer at once, a progress window after half a second.
    const brx::report::AttesaDocumento attesa(this, QStringLiteral("Controllo/Calcolo in corso..."));
    // Every page the calculation applies is there, as the project shows it.
    // Those not made yet (the first calculation of a session, the per-mille
    // dialog's first) take a while on a large project: a share of the bar,
    // a step each.
    QStringList daCreare;
    for (const QString& nome : mPagine::PagineDelCalcolo())
        if (mRegistroPagine::Fabbrica(nome) && !FormCreata(nome))
            daCreare << nome;
    const int inizioCalcolo = daCreare.isEmpty() ? 0 : 150;
    if (!daCreare.isEmpty()) {
        const brx::report::TrattoAvanzamento pagineNuove(0, inizioCalcolo);
        brx::report::Avanzamento(0, int(daCreare.size()));
        for (int i = 0; i < daCreare.size(); ++i) {
            Form(daCreare.at(i));
            brx::report::Avanzamento(i + 1, int(daCreare.size()));
        }
    }
    CreaPagineCalcolo();
    // The zone read again by the run shows the elements the user had in view.
    const ElementoMostratoFermo fermo;
    // Running out of memory in a calculation ends it, never the program:
    // the pages are untouched and the previous results come back (moved
    // aside by the run as it starts writing, never copied).
    mCalcolo::RisultatiAccantonati precedenti;
    bool ok = false;
    QString impronta;
    // The custom prints refresh the shown document with the new results once
    // the run is over: merged again, a long document shown (a certificate)
    // takes a good part of the wait, and has its own share of the bar.
    auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(FormCreata(mPagine::StampePersonalizzate));
    const int fineCalcolo = stampe && stampe->PannelloVisibile() ? 600 : 950;
    bool aggiornaStampe = false;
    // The stages of the calculation, then the results shown again.
    std::optional<brx::report::TrattoAvanzamento> tratto(std::in_place, inizioCalcolo, fineCalcolo);
    try {
        PagineCalcoloFinestra pagine(
            *progetto_, [&aggiornaStampe] { aggiornaStampe = true; },
            [this] {
                auto* solare = qobject_cast<frmST*>(FormCreata(mPagine::ST));
                return !solare || solare->VerificaAccumuloSolare();
            });
        ok = mCalcolo::EseguiControlloCalcolo(contesto_, &pagine, silenzioso, &precedenti);
        impronta = pagine.ImprontaSegnata();
        if (aggiornaStampe) {
            tratto.emplace(fineCalcolo, 950);
            if (auto* mostrate = qobject_cast<brx::report::frmStampePersonalizzate*>(
                    FormCreata(mPagine::StampePersonalizzate)))
                mostrate->AggiornaDopoCalcolo();
        }
    } catch (const std::bad_alloc&) {
        if (precedenti.Spostati)
            contesto_.DocRisultati.SwapNode(precedenti.Documento);
        else if (contesto_.DocRisultati.isNull())
            contesto_.DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        msg_->Messaggio(QStringLiteral("Memoria insufficiente per completare il calcolo: il calcolo è stato interrotto. "
                                       "I dati del progetto non sono stati modificati e restano i risultati del "
                                       "calcolo precedente. Chiudere altri programmi e riprovare."),
                        TipoMessaggio::Errore);
        return false;
    }
    tratto.emplace(950, 1000);
    // The results' zone list follows the zones just calculated (a new project's
    // list starts empty), the zone chosen there staying chosen.
    if (ribbon_) {
        QComboBox* zone = ribbon_->Combo(149);
        QComboBox* elenco = ribbon_->Combo(522);
        if (zone && elenco) {
            QStringList attuali, calcolate;
            for (int i = 0; i < elenco->count(); ++i)
                attuali << elenco->itemText(i);
            for (int i = 0; i < zone->count(); ++i)
                calcolate << zone->itemText(i);
            if (attuali != calcolate) {
                const QString scelta = elenco->currentText();
                CopiaElencoZoneRisultati();
                const int indice = elenco->findText(scelta);
                if (indice >= 0) {
                    const QSignalBlocker blocco(elenco);
                    elenco->setCurrentIndex(indice);
                }
            }
        }
    }
    AggiornaRisultatiMostrati();
    // The verdict on the new results, from the fingerprint they were just
    // marked with: what follows the mark (the results shown, the prints
    // refreshed) changes no data, and taking it again doubled the work of F9
    // on a large project.
    if (ok) {
        if (impronta.isEmpty())
            mRisultatiAttuali::Verifica(*progetto_);
        else
            mRisultatiAttuali::Verifica(*progetto_, impronta);
        RigaRisultatiNonAggiornati::AggiornaTutte(this);
    }
    return ok;
}

namespace {

// The commands that neither read, write nor leave the record a page shows:
// they never wait for its confirmation. A new or another project asks
// whether to save, and only a save confirms.
bool LasciaIlRecord(int id)
{
    switch (id) {
    case 1301:
    case 1302:
    case 1304:
    case 1305:
    case 1306:
    case 1307:
    case 50001:
    case 50002:
    case 50015:
    case mComandiRibbon::IdFileRecente:
    case mComandiRibbon::IdEliminaMessaggi:
    case mComandiRibbon::IdPersonalizzaAccessoRapido:
        return false;
    default:
        return true;
    }
}

} // namespace

void frmMain::EseguiComando(int id, const QVariant& parametro)
{
    using namespace mMappaComandi;
    // The parts of a command wait as one; the next command waits on its own.
    brx::report::AttesaDocumento::NuovoComando();
    bool paginaMostrata = false;
    // The box under the caret keeps the text typed (a page's save shows its
    // value again in its pattern).
    const TestoAlCursoreFermo testoFermo;

    // Another page, zone, list or a command that reads the project: the
    // shown record's edits are confirmed first, or the command stops. The
    // calculation does it itself as it starts (Calcola): once is enough.
    const bool calcolo = id == 521 || id == 50008;
    // Another certificate subject from the gallery asks about the shown
    // subject's edits itself, "No" dropping them (ClickGalleriaAttestati).
    const bool soggetto = id == 604;
    if (LasciaIlRecord(id) && !calcolo && !soggetto && !ConfermaPagine()) {
        // The ribbon's tab moved with the click: it names the page kept.
        if (id == mComandiRibbon::IdSchedaSelezionata && area_)
            ribbon_->SelezionaScheda(area_->GruppoSelezionato(), true);
        return;
    }
    bool verifica = LasciaIlRecord(id);

    // A save or an export writes the project as the pages show it: each list
    // shows the element it showed, under the caret, not its first one.
    std::optional<ElementoMostratoFermo> fermo;
    if (id == 50003 || id == 50004 || id == 50016)
        fermo.emplace();

    // Commands that bring a page forward (602 and 606 too, without a title).
    if (const ComandoPagina* comando = PaginaDelComando(id)) {
        if (id == 253 && !ribbon_->Azione(253)->isEnabled())
            return;
        if (!comando->guida.isEmpty())
            MostraPaginaGuida(comando->guida);
        area_->Mostra(comando->indirizzo);
        paginaMostrata = true;
        if (id >= 505 && id <= 512) {
            reportRisultati_ = id;
            mRegistroPagine::Ospitata(FormCreata(mPagine::Risultati)).ShowReport(id);
        } else if (id == 601) {
            mRegistroPagine::Ospitata(FormCreata(mPagine::Totali)).Aggiorna();
        }
    } else {
        switch (id) {
        case 115:
            SalvaArchiviUtente();
            break;
        case 149: {
            const QString nome = parametro.isValid() ? parametro.toString()
                                                     : (ribbon_->Combo(149) ? ribbon_->Combo(149)->currentText() : QString());
            if (!nome.isEmpty() && progetto_->ListaZone.contains(nome)) {
                const brx::report::AttesaDocumento attesa(this, QStringLiteral("Cambio della zona in corso..."));
                mZone::CambiaZona(*progetto_, nome, false);
            }
            break;
        }
        case 150:
            if (mZone::AggiungiZona(*progetto_) && AggiornaGalleriaAttestati)
                AggiornaGalleriaAttestati();
            break;
        case 151:
            EliminaZonaCorrente();
            break;
        case 165:
            if (mZone::DuplicaZona(*progetto_, progetto_->ZonaCorrente) && AggiornaGalleriaAttestati)
                AggiornaGalleriaAttestati();
            break;
        case 166:
            mZone::OrientaZona(*progetto_, progetto_->ZonaCorrente);
            break;
        case 167:
            OrdinaZone();
            break;
        case 168:
            QuoteMillesimali();
            break;
        case 171:
        case 172: {
            // The action's trigger has already inverted the executed box's tick.
            const QAction* riscaldamento = ribbon_->TrovaControllo(TipoControllo::CasellaControllo, 171);
            const QAction* raffrescamento = ribbon_->TrovaControllo(TipoControllo::CasellaControllo, 172);
            progetto_->FiltroElementi = mFiltroStagioni::FiltroDaSpunte(riscaldamento && riscaldamento->isChecked(),
                                                                        raffrescamento && raffrescamento->isChecked());
            ApplicaFiltroElementi();
            break;
        }
        case mComandiRibbon::IdEliminaMessaggi:
            msg_->ClearReportlist();
            break;
        case 504:
            MostraPaginaGuida(QStringLiteral("schedafabbisogno.html"));
            CopiaElencoZoneRisultati();
            reportRisultati_ = 504;
            mRegistroPagine::Ospitata(FormCreata(mPagine::Risultati)).ShowReport(504);
            break;
        case 521:
        case 50008:
            // A completed calculation has judged its own results.
            if (Calcola(false))
                verifica = false;
            AggiornaIndicatori();
            break;
        case 522:
            MostraPaginaGuida(QStringLiteral("schedafabbisogno.html"));
            reportRisultati_ = 522;
            mRegistroPagine::Ospitata(FormCreata(mPagine::Risultati)).ShowReport(522);
            break;
        case 600:
            MostraPaginaGuida(QStringLiteral("schedaelaborati.html"));
            mRegistroPagine::Ospitata(FormCreata(mPagine::Attestati)).Aggiorna();
            mRegistroPagine::Ospitata(FormCreata(mPagine::Piemonte)).Aggiorna();
            area_->SelezionaGruppo(4);
            break;
        case 604:
            SceltaGalleria(parametro.toInt());
            break;
        case 1301:
        case 1302:
            MostraGuida(id == 1301 ? 1 : 3);
            break;
        case 1304: {
            frmTaskDialog cronologia(contesto_.VersioneProgramma, this);
            cronologia.daHelp = true;
            cronologia.MostraPannelloAggiornamenti(contesto_.CartellaDati + QStringLiteral("/")
                                                   + QString::fromLatin1(mCronologia::NomeFile));
            break;
        }
        case 1305:
            ApriDocumento(QStringLiteral("Certificato_CTI_BRX4700.pdf"));
            break;
        case 1306:
            ApriDocumento(QStringLiteral("SinotticoDPR59.pdf"));
            break;
        case 1307:
            ApriDocumento(QStringLiteral("Conversione_CENED.pdf"));
            break;
        case mComandiRibbon::IdSchedaSelezionata:
            SelezionaScheda(parametro.isValid() ? parametro.toInt() : ribbon_->SchedaSelezionata());
            break;
        case mComandiRibbon::IdPersonalizzaAccessoRapido: {
            QMenu menu(this);
            int posizione = 0;
            for (const auto& copia : mComandiRibbon::AccessoRapido()) {
                QAction* voce = menu.addAction(mComandiRibbon::SenzaTastoAccesso(ribbon_->Azione(copia.id)->text()));
                voce->setCheckable(true);
                voce->setChecked(ribbon_->CopiaVisibile(posizione));
                connect(voce, &QAction::toggled, this, [this, posizione](bool v) { ribbon_->MostraCopia(posizione, v); });
                ++posizione;
            }
            menu.exec(QCursor::pos());
            break;
        }
        case mComandiRibbon::IdFileRecente:
            ApriProgettoRecente(parametro.toString());
            break;
        case 50001:
            NuovoProgettoConConferma();
            break;
        case 50002:
            ApriProgettoConConferma();
            break;
        case 50003:
            mFileOp::SalvaProgetto(*progetto_);
            break;
        case 50004:
            SalvaConNome();
            break;
        case 50015:
            MostraOpzioni();
            break;
        case 50016:
            EsportaXml();
            break;
        case 50051:
            ImportaVelatrix(1);
            break;
        case 50052:
            ImportaVelatrix(0);
            break;
        case 57665:
            close();
            break;
        case 50010: // the face of the import button runs nothing
            break;
        default:
            if (EseguiComandoStampe)
                EseguiComandoStampe(id, parametro);
            // The documents' commands change no data of the calculation
            // (their print and export take the verdict themselves).
            verifica = false;
            break;
        }
    }
    // The command may have stored a page or changed the data: the results
    // are judged again against them. A new or another project judges its
    // own as it comes.
    if (verifica)
        VerificaRisultati();

    // The workspace pane title after the command.
    switch (RegolaTitoloComando(id)) {
    case RegolaTitolo::Imposta:
        if (paginaMostrata)
            if (QAction* azione = ribbon_->Azione(id))
                area_->ImpostaTitolo(TitoloPannello(azione->text(), azione->property("gruppo").toString()));
        break;
    case RegolaTitolo::Azzera:
        // A command that acts on the project leaves its page in view: the
        // title keeps naming it.
        area_->AggiornaTitoloAreaLavoro(area_->GruppoSelezionato());
        break;
    case RegolaTitolo::Invariato:
        break;
    }
}

void frmMain::SelezionaScheda(int scheda)
{
    using mMappaComandi::GuidaScheda;
    switch (scheda) {
    case 0:
    case 1:
    case 2:
        area_->SelezionaGruppo(scheda);
        AggiornaTitoloAreaLavoro(scheda);
        MostraPaginaGuida(GuidaScheda(scheda));
        break;
    case 3:
        area_->SelezionaGruppo(3);
        AggiornaTitoloAreaLavoro(3);
        MostraPaginaGuida(GuidaScheda(3));
        mRegistroPagine::Ospitata(FormCreata(mPagine::Risultati)).ShowReport(-1);
        break;
    case 4:
        area_->SelezionaGruppo(4);
        AggiornaTitoloAreaLavoro(4);
        MostraPaginaGuida(GuidaScheda(4));
        if (auto* attestati = qobject_cast<PaginaAttestato*>(FormCreata(mPagine::Attestati)))
            attestati->NascondiCopiaDa();
        if (AggiornaGalleriaAttestati)
            AggiornaGalleriaAttestati();
        if (auto* attestati = qobject_cast<frmAttestati*>(FormCreata(mPagine::Attestati)))
            attestati->RiordinaZone();
        break;
    case 5:
        area_->Mostra({5, 0});
        MostraPaginaGuida(GuidaScheda(5));
        AggiornaTitoloAreaLavoro(5);
        ModuloC::VerificaVersioneRisultati(contesto_);
        if (auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(FormCreata(mPagine::StampePersonalizzate)))
            stampe->AggiornaScheda();
        if (AggiornaGalleriaAttestati)
            AggiornaGalleriaAttestati();
        break;
    default:
        break;
    }
}

// --- File commands ------------------------------------------------------------------------

void frmMain::NuovoProgettoConConferma()
{
    if (progetto_->ProgettoModificato) {
        // Unsaved changes: save, drop them or stay.
        if (!ChiediSalvataggio())
            return;
    } else if (ModuloC::MostraMessaggio(contesto_,
                                        QStringLiteral("Continuando saranno azzerati tutti i campi.<LineBreak/>Si "
                                                       "desidera proseguire?"),
                                        14, true, 1)
               != 14) {
        return;
    }
    // The messages were about the project that is dropped.
    msg_->ClearReportlist();
    // A large project's pages take a moment to empty: the wait shows.
    const brx::report::AttesaDocumento attesa(this, QStringLiteral("Chiusura del progetto in corso..."));
    mFileOp::NuovoProgetto(*progetto_);
}

QString frmMain::CartellaUltimoProgetto() const
{
    // The open project's folder when it has a file, else that of the most
    // recent project still there, else the projects folder.
    if (progetto_->ProgettoConNome && !progetto_->CartellaProgetto.isEmpty()
        && QFileInfo(progetto_->CartellaProgetto).isDir())
        return progetto_->CartellaProgetto;
    for (const QString& recente : mFileOp::FileRecenti(contesto_)) {
        const QFileInfo file(recente);
        if (file.absoluteDir().exists())
            return file.absolutePath();
    }
    return contesto_.CartellaProgetti;
}

void frmMain::ApriProgettoConConferma()
{
    const QString percorso =
        ChiediFileApertura(QStringLiteral("Apri"), CartellaUltimoProgetto(), QString::fromUtf16(FiltroProgetti));
    if (percorso.isEmpty() || !ChiediSalvataggio())
        return;
    ApriDopoLaDomanda(percorso);
}

void frmMain::ApriDopoLaDomanda(const QString& percorso)
{
    const bool scartate = modificheScartate_;
    modificheScartate_ = false;
    // The user let the changes go for the other project, not before it is
    // open: an open that fails leaves them on screen, and closing must still
    // ask for them (the open keeps what to go back to for a modified project).
    if (scartate)
        progetto_->ProgettoModificato = true;
    const brx::report::AttesaDocumento attesa(this, QStringLiteral("Apertura del progetto in corso..."));
    mFileOp::CaricaProgetto(*progetto_, percorso);
}

void frmMain::ApriProgettoRecente(const QString& percorso)
{
    if (percorso.isEmpty())
        return;
    if (!QFileInfo(percorso).isFile()) {
        // A project that is gone leaves the list without a word.
        mFileOp::RimuoviFileRecente(contesto_, percorso);
        ribbon_->RimuoviFileRecente(percorso);
        return;
    }
    if (!ChiediSalvataggio())
        return;
    ApriDopoLaDomanda(percorso);
}

void frmMain::SalvaConNome()
{
    const QString proposto = progetto_->ProgettoConNome && !progetto_->PercorsoProgetto.isEmpty()
                                 ? progetto_->PercorsoProgetto
                                 : contesto_.CartellaProgetti + QStringLiteral("/") + progetto_->NomeProgetto;
    const QString percorso =
        ChiediFileSalvataggio(QStringLiteral("Salva progetto con nome"), proposto, QString::fromUtf16(FiltroProgetti));
    if (!percorso.isEmpty())
        mFileOp::SalvaProgettoConNome(*progetto_, percorso);
}

void frmMain::EsportaXml()
{
    const QString& codice = contesto_.CodiceProcedura;
    if (codice == QLatin1String("2")) {
        if (!Calcola(false))
            return;
        AggiornaIndicatori();
        if (!mFileOp::SalvaProgetto(*progetto_))
            return;
        const QString convertitore = mConvertitore::PercorsoConvertitore(CartellaProgramma);
        if (!QFileInfo(convertitore).isFile())
            return;
        if (!mConvertitore::AvviaConvertitore(convertitore, progetto_->PercorsoProgetto))
            msg_->Messaggio(QStringLiteral("Impossibile avviare il programma di conversione \"%1\".").arg(convertitore),
                            TipoMessaggio::Errore);
    } else if (codice == QLatin1String("4")) {
        if (!Calcola(false))
            return;
        AggiornaIndicatori();
        if (auto* piemonte = qobject_cast<frmPiemonte*>(Form(mPagine::Piemonte)))
            piemonte->EsportaXml();
    }
}

void frmMain::ApriDocumento(const QString& nome)
{
    const QString percorso = contesto_.CartellaDb + QStringLiteral("/") + nome;
    if (QFileInfo(percorso).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

void frmMain::MostraOpzioni()
{
    if (opzioni_) {
        opzioni_->show();
        opzioni_->raise();
        opzioni_->activateWindow();
        return;
    }
    auto* opzioni = new frmOpzioni(contesto_, nullptr);
    opzioni_ = opzioni;
    opzioni->setAttribute(Qt::WA_DeleteOnClose, true);
    connect(opzioni, &frmOpzioni::OpzioniSalvate, this, [this](bool scritto) {
        // Not written: kept to be written again at exit.
        SegnaArchivioModificato(ArchivioUtente::Opzioni, !scritto);
    });
    connect(opzioni, &frmOpzioni::RichiestaVerificaAggiornamenti, this, [this]() {
        QString indirizzo = contesto_.LeggiImpostazione(QString::fromLatin1(mAggiornamenti::ChiaveIndirizzo));
        if (indirizzo.isEmpty())
            indirizzo = mAggiornamenti::IndirizzoPredefinito();
        frmCheckVersion verifica(QUrl(indirizzo), Opzioni());
        verifica.exec();
    });
    connect(opzioni, &frmOpzioni::RichiestaContatti, this, [this]() {
        frmContatti contatti(contesto_.CartellaImmagini, Opzioni());
        contatti.exec();
    });
    connect(opzioni, &frmOpzioni::RichiestaStampante, this, [this]() {
        QPrinter stampante;
        QPageSetupDialog impostazione(&stampante, Opzioni());
        impostazione.exec();
    });
    connect(opzioni, &frmOpzioni::RichiestaModelli, this, [this]() {
        // One editor: when it is open it is only brought to the front.
        if (QWidget* editor = CreaForm(mPagine::ModelliEditor); editor) {
            if (editor->isVisible())
                editor->raise();
            else if (auto* modelli = qobject_cast<frmModelliEditor*>(editor))
                modelli->SetupFormModelliEditor();
            else
                editor->show();
        }
    });
    opzioni->show();
}

// --- Zones ----------------------------------------------------------------------------------

void frmMain::EliminaZonaCorrente()
{
    QComboBox* selettore = ribbon_->Combo(149);
    if (!selettore)
        return;
    // The selector is a pick list: its text is always the selected zone.
    const QString nome = selettore->currentText();
    if (nome.isEmpty() || !progetto_->ListaZone.contains(nome))
        return;
    if (mZone::EliminaZonaConConferma(*progetto_, nome) && AggiornaGalleriaAttestati)
        AggiornaGalleriaAttestati();
}

void frmMain::OrdinaZone()
{
    {
        frmOrdinaZone dialogo(*progetto_, this);
        dialogo.exec();
    }
    // The selector in the new order with the current zone, then the classified zones.
    mZone::OrdinaZone(*progetto_);
    AttivaAreaLavoro();
}

bool frmMain::DuplicazioneZona(const XmlNode& copia, QString& nome)
{
    frmOrientamentoZona dialogo(*progetto_, this);
    const bool confermato = dialogo.SetOrientamentoZona(copia, frmOrientamentoZona::AzioneDuplicazione, nome);
    AttivaAreaLavoro();
    return confermato;
}

bool frmMain::OrientamentoZona(const XmlNode& zona)
{
    frmOrientamentoZona dialogo(*progetto_, this);
    QString nessuno;
    const bool confermato = dialogo.SetOrientamentoZona(zona, frmOrientamentoZona::AzioneOrientamento, nessuno);
    AttivaAreaLavoro();
    return confermato;
}

void frmMain::QuoteMillesimali()
{
    if (!Calcola(true))
        return;
    FabbricaPagina fabbrica = mRegistroPagine::Fabbrica(mPagine::QuoteMillesimali);
    AmbientePagina ambiente{contesto_, *progetto_, this, this};
    QWidget* finestra = fabbrica ? fabbrica(ambiente) : nullptr;
    if (auto* dialogo = qobject_cast<QDialog*>(finestra)) {
        dialogo->exec();
        delete dialogo;
        return;
    }
    delete finestra;
    msg_->Messaggio(QStringLiteral("La ripartizione delle quote millesimali non è disponibile in questa versione "
                                   "del programma."),
                    TipoMessaggio::Informazione);
}

void frmMain::ImportaVelatrix(int cosa)
{
    if (cosa == 1)
        MostraPaginaGuida(QStringLiteral("Importa-da-velatrix.html"));
    FabbricaPagina fabbrica = mRegistroPagine::Fabbrica(mPagine::Velatrix);
    AmbientePagina ambiente{contesto_, *progetto_, this, this};
    QWidget* finestra = fabbrica ? fabbrica(ambiente) : nullptr;
    if (auto* dialogo = qobject_cast<QDialog*>(finestra)) {
        dialogo->setProperty("CosaImporto", cosa);
        dialogo->exec();
        delete dialogo;
        return;
    }
    delete finestra;
    msg_->Messaggio(QStringLiteral("L'importazione non è disponibile in questa versione del programma."),
                    TipoMessaggio::Informazione);
}

// --- Results and certificates -----------------------------------------------------------------

void frmMain::CopiaElencoZoneRisultati()
{
    QComboBox* zone = ribbon_->Combo(149);
    QComboBox* risultati = ribbon_->Combo(522);
    if (!zone || !risultati)
        return;
    const QSignalBlocker blocco(risultati);
    risultati->clear();
    for (int i = 0; i < zone->count(); ++i)
        risultati->addItem(zone->itemText(i));
    risultati->setCurrentIndex(risultati->count() > 0 ? 0 : -1);
}

void frmMain::SceltaGalleria(int idElemento)
{
    MostraPaginaGuida(QStringLiteral("schedaelaborati.html"));
    area_->SelezionaGruppo(4);
    const QList<ElementoGalleria> elementi = ribbon_->ElementiGalleria();
    if (idElemento < 1 || idElemento > elementi.size() || !elementi.at(idElemento - 1).selezionabile)
        return;
    ribbon_->SelezionaElementoGalleria(idElemento);
    const QString soggetto = elementi.at(idElemento - 1).didascalia;
    const bool marcato = idElemento >= 2 && elementi.at(idElemento - 2).didascalia == QString(QChar(0x00D7));
    emit galleriaAttestatiScelta(soggetto, marcato);
}

void frmMain::AggiornaGalleriaPredefinita()
{
    QList<ElementoGalleria> elementi{{QString(QChar(0x00D7)), false}, {QStringLiteral("Edificio"), true}};
    for (const QString& zona : std::as_const(progetto_->ListaZone)) {
        elementi.append({QString(), false});
        elementi.append({zona, true});
    }
    ribbon_->ImpostaElementiGalleria(elementi);
}
