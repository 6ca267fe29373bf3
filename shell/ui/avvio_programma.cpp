#include "shell/ui/avvio_programma.h"

#include "app/cartelle.h"
#include "app/contesto_applicazione.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/pagine_programma.h"
#include "shell/ui/stile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>

AvvioProgramma::AvvioProgramma(const OpzioniProgramma& opzioni)
    : opzioni_(opzioni)
    , contesto_(std::make_unique<ContestoApplicazione>(opzioni.FileImpostazioni))
{
}

AvvioProgramma::~AvvioProgramma()
{
    finestra_.reset();
}

bool AvvioProgramma::Avvia(QApplication& applicazione)
{
    ContestoApplicazione& c = *contesto_;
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
    const RisultatoAvvio risultato = mStart::Avvia(c, opzioni_.Avvio);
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
    finestra_ = std::make_unique<frmMain>(c);
    finestra_->Avvia(splash.get());
    QApplication::restoreOverrideCursor();
    return true;
}
