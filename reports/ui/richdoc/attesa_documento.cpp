#include "reports/ui/richdoc/attesa_documento.h"

#include "reports/avanzamento.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

namespace brx::report {

namespace {

int livello = 0;
int volte = 0;
constexpr int kRitardoMs = 500;

} // namespace

AttesaDocumento::AttesaDocumento(QWidget* finestra) : finestra_(finestra)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    esterna_ = livello++ == 0;
    if (!esterna_)
        return;
    inizio_.start();
    precedente_ = ImpostaGestoreAvanzamento([this] { battito(); });
}

AttesaDocumento::~AttesaDocumento()
{
    if (esterna_) {
        ImpostaGestoreAvanzamento(std::move(precedente_));
        delete avanzamento_;
    }
    --livello;
    QApplication::restoreOverrideCursor();
}

int AttesaDocumento::VolteMostrata() { return volte; }

QString AttesaDocumento::Testo() { return QStringLiteral("Elaborazione del documento in corso..."); }

void AttesaDocumento::battito()
{
    if (inizio_.elapsed() < kRitardoMs)
        return;
    if (!avanzamento_) {
        QWidget* genitore = finestra_ ? finestra_->window() : nullptr;
        avanzamento_ = new QProgressDialog(Testo(), QString(), 0, 0, genitore);
        avanzamento_->setObjectName(QStringLiteral("AvanzamentoDocumento"));
        avanzamento_->setWindowTitle(QStringLiteral("BRX4700"));
        avanzamento_->setWindowModality(Qt::WindowModal);
        avanzamento_->setMinimumDuration(0);
        avanzamento_->setAutoClose(false);
        avanzamento_->setAutoReset(false);
        avanzamento_->show();
        ++volte;
    }
    // A busy bar, moved by its own timer: paints and timers run, the user's
    // clicks and keys wait for the end of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace brx::report
