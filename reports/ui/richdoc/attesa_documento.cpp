#include "reports/ui/richdoc/attesa_documento.h"

#include "reports/avanzamento.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>

namespace brx::report {

namespace {

int livello = 0;
int esportazioni = 0;
int volte = 0;
constexpr int kRitardoMs = 500;
// A command's work often comes in parts, each with its own wait (the
// document made, then its pages laid out once the command has returned):
// a wait that starts this soon after the last one ended goes on from that
// one's start, so that the user, who waits for all of them, sees the window
// after half a second of the whole.
constexpr int kContinuaMs = 300;

// The waits' clock: milliseconds since the first wait.
qint64 Adesso()
{
    static QElapsedTimer orologio;
    if (!orologio.isValid())
        orologio.start();
    return orologio.elapsed();
}

qint64 inizioUltima = -1, fineUltima = -1;
QProgressDialog* finestraAperta = nullptr;

void MostraProgresso(QProgressDialog* d)
{
    if (!d)
        return;
    const int millesimi = MillesimiAvanzamento();
    if (millesimi < 0) {
        if (d->maximum() != 0)
            d->setRange(0, 0);
        return;
    }
    if (d->maximum() != 1000)
        d->setRange(0, 1000);
    // Each part of the work (a document read, then laid out) fills it anew.
    d->setValue(millesimi);
}

} // namespace

int AttesaDocumento::RitardoMs = kRitardoMs;

AttesaDocumento::AttesaDocumento(QWidget* finestra, const QString& testo)
    : finestra_(finestra), testo_(testo.isEmpty() ? Testo() : testo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    esterna_ = livello++ == 0;
    if (!esterna_)
        return;
    const qint64 adesso = Adesso();
    inizio_ = fineUltima >= 0 && adesso - fineUltima <= kContinuaMs ? inizioUltima : adesso;
    AzzeraMillesimiAvanzamento();
    precedente_ = ImpostaGestoreAvanzamento([this] { battito(); });
}

AttesaDocumento::~AttesaDocumento()
{
    if (esterna_) {
        ImpostaGestoreAvanzamento(std::move(precedente_));
        finestraAperta = nullptr;
        AzzeraMillesimiAvanzamento();
        delete avanzamento_;
        inizioUltima = inizio_;
        fineUltima = Adesso();
    }
    --livello;
    QApplication::restoreOverrideCursor();
}

void AttesaDocumento::Progresso(int fatti, int totali)
{
    if (livello <= 0 || totali <= 0)
        return;
    Avanzamento(fatti, totali);
    MostraProgresso(finestraAperta);
}

int AttesaDocumento::VolteMostrata() { return volte; }

bool AttesaDocumento::LavoroInCorso() { return livello > 0 || esportazioni > 0; }

QString AttesaDocumento::Testo() { return QStringLiteral("Elaborazione del documento in corso..."); }

void AttesaDocumento::battito()
{
    if (Adesso() - inizio_ < RitardoMs)
        return;
    if (!avanzamento_) {
        QWidget* genitore = finestra_ ? finestra_->window() : nullptr;
        avanzamento_ = new QProgressDialog(testo_, QString(), 0, 0, genitore);
        avanzamento_->setObjectName(QStringLiteral("AvanzamentoDocumento"));
        avanzamento_->setWindowTitle(QStringLiteral("BRX4700"));
        avanzamento_->setWindowModality(Qt::WindowModal);
        avanzamento_->setMinimumDuration(0);
        avanzamento_->setAutoClose(false);
        avanzamento_->setAutoReset(false);
        finestraAperta = avanzamento_;
        MostraProgresso(avanzamento_);
        avanzamento_->show();
        ++volte;
    }
    MostraProgresso(avanzamento_);
    // A busy bar (until the work tells how far it is) moves by its own
    // timer: paints and timers run, the user's clicks and keys wait for the
    // end of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int AvanzamentoEsportazione::RitardoMs = kRitardoMs;

AvanzamentoEsportazione::AvanzamentoEsportazione(QWidget* finestra, const QString& testo)
    : finestra_(finestra), testo_(testo)
{
    ++esportazioni;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    inizio_.start();
    // The merges before each file report too: the window moves meanwhile.
    precedente_ = ImpostaGestoreAvanzamento([this] { Passo(0, 0); });
}

AvanzamentoEsportazione::~AvanzamentoEsportazione()
{
    --esportazioni;
    ImpostaGestoreAvanzamento(std::move(precedente_));
    delete avanzamento_.data();
    if (cursoreAttesa_)
        QApplication::restoreOverrideCursor();
}

void AvanzamentoEsportazione::ImpostaTesto(const QString& testo)
{
    testo_ = testo;
    if (avanzamento_)
        avanzamento_->setLabelText(testo);
}

bool AvanzamentoEsportazione::Passo(int fatti, int totali)
{
    if (annullata_)
        return false;
    if (inizio_.elapsed() < RitardoMs)
        return true;
    if (!avanzamento_) {
        QWidget* genitore = finestra_ ? finestra_->window() : nullptr;
        avanzamento_ = new QProgressDialog(testo_, QStringLiteral("Annulla"), 0, 1000, genitore);
        avanzamento_->setObjectName(QStringLiteral("AvanzamentoEsportazione"));
        avanzamento_->setWindowTitle(QStringLiteral("BRX4700"));
        // Modal to the whole program: the clicks that reach a window go to
        // this one alone while the export runs.
        avanzamento_->setWindowModality(Qt::ApplicationModal);
        avanzamento_->setMinimumDuration(0);
        avanzamento_->setAutoClose(false);
        avanzamento_->setAutoReset(false);
        QObject::connect(avanzamento_, &QProgressDialog::canceled, [this] { annullata_ = true; });
        avanzamento_->show();
        ++volte;
        // The wait pointer would stand over "Annulla" too.
        if (cursoreAttesa_) {
            QApplication::restoreOverrideCursor();
            cursoreAttesa_ = false;
        }
    }
    // Every step told moves the bar, however soon after the last beat: the
    // layout beats just before it tells how far it is, and a step left out
    // there left the bar where it stood through the whole layout. Only the
    // events wait for the next beat.
    if (totali > 0)
        avanzamento_->setValue(int(qint64(std::clamp(fatti, 0, totali)) * 1000 / totali));
    if (ultimo_.isValid() && ultimo_.elapsed() < 40)
        return !annullata_;
    ultimo_.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !annullata_;
}

} // namespace brx::report
