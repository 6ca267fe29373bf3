/*
 * Reads the version file when the dialog is first shown and puts the outcome in the text browser.
 * VerificaAggiornamenti starts one request at a time, and a non-null risposta_ marks it as
 * running. Time-outs and oversized answers abort the request, which then ends through the same
 * finished handler as a good one. Each started check comes to Concludi, which fills the widgets
 * and emits VerificaConclusa, unless the dialog is destroyed first.
 */
#include "shell/ui/frm_check_version.h"

#include "app/contesto_applicazione.h"
#include "shell/ui/pulsante_chiudi.h"

#include <QGridLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The version file is tiny: anything larger is not it.
constexpr qint64 DimensioneMassima = 64 * 1024;
} // namespace

// A time of zero or less becomes 10000 ms. Nothing is requested here.
frmCheckVersion::frmCheckVersion(const QUrl& indirizzo, QWidget* parent, int tempoMassimoMs)
    : QDialog(parent)
    , indirizzo_(indirizzo)
    , tempoMassimoMs_(tempoMassimoMs > 0 ? tempoMassimoMs : 10000)
{
    setObjectName(QStringLiteral("frmCheckVersion"));
    setWindowTitle(QStringLiteral("Verifica disponibilità aggiornamenti"));
    setStyleSheet(QStringLiteral("QDialog#frmCheckVersion { background: rgb(242, 242, 242); }"));
    resize(520, 360);
    auto* v = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Versione installata:"), this), 0, 0);
    lblVersioneInstallata = new QLabel(QString::fromLatin1(ContestoApplicazione::Versione), this);
    lblVersioneInstallata->setObjectName(QStringLiteral("lblVersioneInstallata"));
    griglia->addWidget(lblVersioneInstallata, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Versione disponibile:"), this), 1, 0);
    lblVersioneDisponibile = new QLabel(this);
    lblVersioneDisponibile->setObjectName(QStringLiteral("lblVersioneDisponibile"));
    // The server's text: never rendered as rich text (no markup, no images, no links).
    lblVersioneDisponibile->setTextFormat(Qt::PlainText);
    lblVersioneDisponibile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    griglia->addWidget(lblVersioneDisponibile, 1, 1);
    griglia->setColumnStretch(1, 1);
    v->addLayout(griglia);
    wb = new QTextBrowser(this);
    wb->setObjectName(QStringLiteral("wb"));
    wb->setOpenExternalLinks(true);
    v->addWidget(wb, 1);
    mPulsanteChiudi::Aggiungi(*this, *v, QStringLiteral("btnChiudi"));
}

frmCheckVersion::~frmCheckVersion()
{
    if (risposta_) {
        // Disconnected first because abort emits finished at once, and the handler would then work
        // on a dialog being destroyed.
        risposta_->disconnect(this);
        risposta_->abort();
    }
}

void frmCheckVersion::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Showing the dialog again does not repeat the check, and neither does showing it after a
    // direct call to VerificaAggiornamenti.
    if (!avviata_)
        VerificaAggiornamenti();
}

QString frmCheckVersion::VersioneDisponibile() const
{
    return lblVersioneDisponibile->text();
}

void frmCheckVersion::VerificaAggiornamenti()
{
    if (risposta_)
        return;
    avviata_ = true;
    wb->setPlainText(QStringLiteral("Ricerca degli aggiornamenti in corso..."));
    lblVersioneDisponibile->clear();
    if (!indirizzo_.isValid() || indirizzo_.isEmpty()) {
        // Put off to the event loop so that VerificaConclusa comes after this call has returned,
        // as with a real read. InCorso stays false meanwhile.
        QTimer::singleShot(0, this, [this]() { Concludi({}); });
        return;
    }
    if (!rete_)
        rete_ = new QNetworkAccessManager(this);
    QNetworkRequest richiesta(indirizzo_);
    richiesta.setTransferTimeout(tempoMassimoMs_);
    // Redirects are followed except from https to plain http.
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    risposta_ = rete_->get(richiesta);
    // A second guard: a server that keeps sending slowly ends too.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, [this]() {
            if (risposta_)
                risposta_->abort();
        });
    }
    // This limit covers the whole read, while the transfer time-out starts again whenever data
    // arrives. With 10000 ms it fires at 11000, leaving a stalled connection to the transfer
    // time-out.
    timer_->start(tempoMassimoMs_ + 1000);
    connect(risposta_, &QNetworkReply::downloadProgress, this, [this](qint64 ricevuti, qint64) {
        // Past 65536 bytes the read is aborted; the reply then carries an error and its content is
        // not parsed.
        if (ricevuti > DimensioneMassima && risposta_)
            risposta_->abort();
    });
    connect(risposta_, &QNetworkReply::finished, this, [this]() {
        QNetworkReply* risposta = risposta_;
        // Cleared before Concludi emits its signal, so a receiver finds InCorso false and may
        // start another check.
        risposta_ = nullptr;
        if (timer_)
            timer_->stop();
        mAggiornamenti::FileVersione file;
        // After any error the file keeps its default value. The read is capped as well, since a
        // quick answer may be complete before the size check stops it.
        if (risposta->error() == QNetworkReply::NoError)
            file = mAggiornamenti::LeggiFileVersione(risposta->read(DimensioneMassima));
        // The reply is still emitting its signal here, so it must not be deleted directly.
        risposta->deleteLater();
        Concludi(file);
    });
}

void frmCheckVersion::Concludi(const mAggiornamenti::FileVersione& file)
{
    lblVersioneDisponibile->setText(file.letto ? file.versione : QString());
    risultato_ = mAggiornamenti::TestoRisultato(QString::fromLatin1(ContestoApplicazione::Versione), file);
    // A result whose first character opens a tag is shown as HTML, anything else literally.
    if (risultato_.startsWith(QLatin1Char('<')))
        wb->setHtml(risultato_);
    else
        wb->setPlainText(risultato_);
    emit VerificaConclusa();
}
