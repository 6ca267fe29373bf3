#include "shell/ui/avvio_programma.h"

#include "app/avvio.h"
#include "app/cartelle.h"
#include "app/emilia_romagna.h"
#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "components/allineamento.h"
#include "document/versioni.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "shell/ui/frm_about.h"
#include "input/ui/materiali/frm_strumenti.h"
#include "input/ui/strutture/frm_strutture.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/lingua_finestre.h"
#include "shell/ui/pagine_programma.h"
#include "shell/ui/stile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

AvvioProgramma::AvvioProgramma(const OpzioniProgramma& opzioni)
    : opzioni_(opzioni)
    , contesto_(std::make_unique<ContestoApplicazione>(opzioni.FileImpostazioni))
{
}

AvvioProgramma::~AvvioProgramma()
{
    // The alignment hook refers to the window's project.
    if (finestra_)
        mCalcolo::AgganciRegistrati().EseguiAllineamento = {};
    finestra_.reset();
}

namespace {

// Blocks up to 32 MB from the heap, and up to 64 MB freed at its top kept.
// Drawing a long document to PDF makes and frees large buffers by the
// thousand: left to the system's own thresholds, each export of the same
// report ran slower than the one before it (by a tenth after five); with
// these they all take the time of the first, itself about a sixth shorter.
void ImpostaMemoria()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace

bool AvvioProgramma::Avvia(QApplication& applicazione)
{
    ImpostaMemoria();
    ContestoApplicazione& c = *contesto_;
    // The standard dialogs and buttons in Italian, and every title naming the
    // program once.
    mLinguaFinestre::CaricaTraduzioniQt(applicazione);
    mLinguaFinestre::InstallaTitoli(applicazione);
    c.FontInterfaccia = mStile::ScegliFontInterfaccia();
    mStile::ApplicaStileApplicazione(applicazione, c.FontInterfaccia);

    // The splash needs the version and the pictures: the data folder first.
    std::unique_ptr<frmAbout> splash;
    if (opzioni_.Splash) {
        const QString dati =
            opzioni_.Avvio.CartellaDati.isEmpty() ? mStart::LeggiCartellaDati() : opzioni_.Avvio.CartellaDati;
        splash = std::make_unique<frmAbout>(QStringLiteral("1.35 PRO"), dati + QStringLiteral("/Immagini"));
        splash->show();
        QCoreApplication::processEvents();
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer tempo;
    tempo.start();
    OpzioniAvvio avvio = opzioni_.Avvio;
    // An upgraded archive is written back at exit; one that had no file yet
    // has nothing of the user's to keep.
    mVersioni::CollegaAvvio(avvio.Agganci, [this](ContestoApplicazione& contesto) {
        archivioAggiornato_ = QFileInfo::exists(contesto.PercorsoArchivio(ArchivioUtente::Strutture));
    });
    if (splash && !avvio.Agganci.Avanzamento)
        avvio.Agganci.Avanzamento = [s = splash.get()](const QString& testo) { s->MostraAvanzamento(testo); };
    if (!avvio.Agganci.CaricaDestinazioniUsoEPacs)
        avvio.Agganci.CaricaDestinazioniUsoEPacs = &mEmiliaRomagna::CaricaDestinazioniUsoEPacs;
    const RisultatoAvvio risultato = mStart::Avvia(c, avvio);
    msTabelle_ = static_cast<double>(tempo.nsecsElapsed()) / 1.0e6;
    QApplication::restoreOverrideCursor();
    if (!risultato.Avviato) {
        if (splash)
            splash->close();
        QMessageBox::critical(nullptr, QStringLiteral("BRX4700"), risultato.MessaggioRifiuto);
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (opzioni_.Pagine)
        mPagineProgramma::Registra();
    else
        mPagineProgramma::Rimuovi();
    if (opzioni_.DopoRegistrazionePagine)
        opzioni_.DopoRegistrazionePagine();
    // The calculation steps of the plant, the indices and the alignment of
    // the components join the Check/Calculate command.
    mCalcolo::RegistraPassiImpianto();
    mCalcolo::RegistraIndiciPrestazione(c);
    mCalcolo::ControllaTabelleEPi(c.DocVerifiche, c.Messaggi());
    finestra_ = std::make_unique<frmMain>(c);
    // The alignment rewrites the project's components: their list follows.
    mAllineamentoStrutture::RegistraAllineamento(finestra_->ProgettoAperto(), [f = finestra_.get()] {
        if (auto* p = qobject_cast<frmStrutture*>(f->Form(mPagine::StruttureProgetto)))
            p->AggiornaDopoAllineamento();
    });
    // Every step of the calculation is registered by now; one missing is said
    // at once rather than at the first calculation.
    const QStringList mancanti = mCalcolo::PassiMancanti(mCalcolo::AgganciRegistrati());
    if (!mancanti.isEmpty())
        c.Messaggi().Messaggio(QStringLiteral("Il programma non ha i passi di calcolo %1: il calcolo non sarà eseguito.")
                                   .arg(mancanti.join(QStringLiteral(", "))),
                               TipoMessaggio::Errore);
    if (archivioAggiornato_)
        finestra_->SegnaArchivioModificato(ArchivioUtente::Strutture);
    // The lists of the archives fill the panes: with a large archive, seconds.
    if (splash)
        splash->MostraAvanzamento(QStringLiteral("Preparazione della finestra principale..."));
    finestra_->Avvia(splash.get());
    // Now that the window can ask: the torn archives the start-up only named.
    for (const ArchivioUtente archivio : ModuloC::OffriCopieArchivi(c)) {
        // The panes that list the archive read it again.
        if (archivio == ArchivioUtente::Strutture && avvio.Agganci.AggiornaArchivioStrutture)
            avvio.Agganci.AggiornaArchivioStrutture(c);
        if (auto* materiali = qobject_cast<frmStrumenti*>(finestra_->FormCreata(mPagine::StrumentiMateriali));
            materiali && archivio == ArchivioUtente::MaterialiUtente)
            materiali->CaricaMaterialiUtente();
        if (auto* strutture = qobject_cast<frmStrumenti*>(finestra_->FormCreata(mPagine::StrumentiStrutture));
            strutture && archivio == ArchivioUtente::Strutture)
            strutture->CaricaStruttureBase();
    }
    QApplication::restoreOverrideCursor();
    return true;
}
