#include "reports/ui/richdoc/attesa_documento.h"

#include "reports/avanzamento.h"

#include <QApplication>
#include <QProgressBar>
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

// The waits' clock (ms), which tests move by hand.
qint64 Adesso() { return mAvanzamento::AdessoMs(); }

qint64 inizioUltima = -1, fineUltima = -1;
int epocaUltima = -1;   // the clock the last wait was timed on

// Tells the tests' observer what a bar shows.
void Osserva(const QString& testo, const QProgressBar* barra)
{
    if (AttesaDocumento::OsservaBarra && barra)
        AttesaDocumento::OsservaBarra(testo, barra->value(), barra->maximum());
}

// The bar of the work's window: busy until the work tells how far it is.
// Set on the bar itself: the dialog's own setValue would let every event
// through at each step; the bar is painted at the next beat.
void MostraProgresso(QProgressBar* barra, const QString& testo, int millesimi)
{
    if (!barra)
        return;
    if (millesimi < 0) {
        if (barra->maximum() != 0) {
            barra->setRange(0, 0);
            Osserva(testo, barra);
        }
        return;
    }
    const bool intervallo = barra->maximum() != 1000;
    if (intervallo)
        barra->setRange(0, 1000);
    if (intervallo || barra->value() != millesimi) {
        barra->setValue(millesimi);
        Osserva(testo, barra);
    }
}

} // namespace

int AttesaDocumento::RitardoMs = kRitardoMs;
std::function<void(const QString&, int, int)> AttesaDocumento::OsservaBarra;

AttesaDocumento::AttesaDocumento(QWidget* finestra, const QString& testo)
    : finestra_(finestra), testo_(testo.isEmpty() ? Testo() : testo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    esterna_ = livello++ == 0;
    if (!esterna_)
        return;
    const qint64 adesso = Adesso();
    const bool continua = fineUltima >= 0 && epocaUltima == mAvanzamento::EpocaOrologio() && adesso >= fineUltima
                          && adesso - fineUltima <= kContinuaMs;
    inizio_ = continua ? inizioUltima : adesso;
    AzzeraMillesimiAvanzamento();
    precedente_ = ImpostaGestoreAvanzamento([this] { battito(); });
    precedenteValore_ = ImpostaGestoreValore([this](int millesimi) { valore(millesimi); });
}

AttesaDocumento::~AttesaDocumento()
{
    if (esterna_) {
        ImpostaGestoreAvanzamento(std::move(precedente_));
        ImpostaGestoreValore(std::move(precedenteValore_));
        AzzeraMillesimiAvanzamento();
        const bool mostrata = avanzamento_ != nullptr;
        delete avanzamento_;
        // The window the user worked in has the keyboard again, whatever
        // the progress window did to it (a key pressed next reaches it).
        // Asked even when it seems active: the window system may not have
        // told yet that the progress window took the keyboard.
        QWidget* attiva = attivaPrima_.data();
        // No window had the keyboard when the progress window showed (the
        // window system had not told yet): the one the work stood over
        // takes it, rather than none.
        if ((!attiva || !attiva->isVisible()) && !QApplication::activeWindow() && finestra_)
            attiva = finestra_->window();
        if (mostrata && attiva && attiva->isVisible())
            attiva->activateWindow();
        inizioUltima = inizio_;
        fineUltima = Adesso();
        epocaUltima = mAvanzamento::EpocaOrologio();
    }
    --livello;
    QApplication::restoreOverrideCursor();
}

void AttesaDocumento::Progresso(int fatti, int totali)
{
    if (livello <= 0 || totali <= 0)
        return;
    Avanzamento(fatti, totali);
}

void AttesaDocumento::NuovoComando()
{
    if (livello == 0)
        fineUltima = -1;
}

int AttesaDocumento::VolteMostrata() { return volte; }

bool AttesaDocumento::LavoroInCorso() { return livello > 0 || esportazioni > 0; }

QString AttesaDocumento::Testo() { return QStringLiteral("Elaborazione del documento in corso..."); }

bool AttesaDocumento::apri()
{
    if (avanzamento_)
        return true;
    if (Adesso() - inizio_ < RitardoMs)
        return false;
    QWidget* genitore = finestra_ ? finestra_->window() : nullptr;
    attivaPrima_ = QApplication::activeWindow();
    avanzamento_ = new QProgressDialog(testo_, QString(), 0, 0, genitore);
    avanzamento_->setObjectName(QStringLiteral("AvanzamentoDocumento"));
    avanzamento_->setWindowTitle(QStringLiteral("BRX4700"));
    // Not modal, and it takes no keys (nothing to press): the window the
    // user works in keeps the keyboard, and has it the moment the work is
    // over; the clicks and keys meanwhile wait for the end of the work.
    avanzamento_->setAttribute(Qt::WA_ShowWithoutActivating);
    avanzamento_->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    avanzamento_->setMinimumDuration(0);
    avanzamento_->setAutoClose(false);
    avanzamento_->setAutoReset(false);
    barra_ = new QProgressBar(avanzamento_);
    const int millesimi = MillesimiAvanzamento();
    barra_->setRange(0, millesimi < 0 ? 0 : 1000);
    barra_->setValue(std::max(0, millesimi));
    avanzamento_->setBar(barra_);
    avanzamento_->show();
    ++volte;
    Osserva(testo_, barra_);
    return true;
}

void AttesaDocumento::valore(int millesimi)
{
    // Every step told moves the bar, however soon after the last beat; the
    // window shows at the first step past the wait before it.
    if (apri())
        MostraProgresso(barra_, testo_, millesimi);
}

void AttesaDocumento::battito()
{
    if (!apri())
        return;
    MostraProgresso(barra_, testo_, MillesimiAvanzamento());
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
    inizio_ = Adesso();
    // The merges before each file report too: the window moves meanwhile.
    precedente_ = ImpostaGestoreAvanzamento([this] { Passo(0, 0); });
    // What they tell moves the bar within the step under way (a wait
    // around the export shows no window of its own meanwhile).
    precedenteValore_ = ImpostaGestoreValore([this](int millesimi) { dentroIlPasso(millesimi); });
}

AvanzamentoEsportazione::~AvanzamentoEsportazione()
{
    --esportazioni;
    ImpostaGestoreAvanzamento(std::move(precedente_));
    ImpostaGestoreValore(std::move(precedenteValore_));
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

void AvanzamentoEsportazione::dentroIlPasso(int millesimi)
{
    if (annullata_ || passoTotali_ <= 0 || millesimi < 0 || passoFatti_ >= passoTotali_)
        return;
    const qint64 fatti = std::clamp(passoFatti_, 0, passoTotali_);
    const int valore = int((fatti * 1000 + std::clamp(millesimi, 0, 1000)) / passoTotali_);
    if (valore > valore_)
        imposta(valore);
}

void AvanzamentoEsportazione::imposta(int valore)
{
    // Kept before the window shows too: the work told before it shows is
    // where its bar starts, not an empty bar until the next step.
    valore_ = valore;
    if (!avanzamento_)
        return;
    // On the bar itself: the dialog's own setValue lets every event through
    // and paints at each step (a page of a long PDF), where the beat does it
    // every 40 ms; the bar paints itself when what it shows changes.
    if (auto* barra = avanzamento_->findChild<QProgressBar*>())
        barra->setValue(valore);
    else
        avanzamento_->setValue(valore);
    if (AttesaDocumento::OsservaBarra)
        AttesaDocumento::OsservaBarra(testo_, valore, avanzamento_->maximum());
}

bool AvanzamentoEsportazione::Passo(int fatti, int totali)
{
    if (annullata_)
        return false;
    // Every step told moves the bar, however soon after the last beat: the
    // layout beats just before it tells how far it is, and a step left out
    // there left the bar where it stood through the whole layout. Only the
    // events wait for the next beat. A step told before the window shows is
    // kept: what the work tells within it moves the bar once it shows.
    if (totali > 0) {
        int valore = int(qint64(std::clamp(fatti, 0, totali)) * 1000 / totali);
        // The same step told again stays where the work within it brought
        // the bar; an earlier step (the next file) starts the bar again.
        if (fatti == passoFatti_ && totali == passoTotali_)
            valore = std::max(valore, valore_);
        passoFatti_ = fatti;
        passoTotali_ = totali;
        if (valore != valore_)
            imposta(valore);
    }
    if (Adesso() - inizio_ < RitardoMs)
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
        // Where the work told before already brought it (on the bar: the
        // dialog's own setValue lets every event through).
        if (auto* barra = avanzamento_->findChild<QProgressBar*>(); barra && valore_ >= 0)
            barra->setValue(valore_);
        QObject::connect(avanzamento_, &QProgressDialog::canceled, [this] { annullata_ = true; });
        avanzamento_->show();
        ++volte;
        if (AttesaDocumento::OsservaBarra)
            AttesaDocumento::OsservaBarra(testo_, avanzamento_->value(), avanzamento_->maximum());
        // The wait pointer would stand over "Annulla" too.
        if (cursoreAttesa_) {
            QApplication::restoreOverrideCursor();
            cursoreAttesa_ = false;
        }
    }
    const qint64 adesso = Adesso();
    if (ultimo_ >= 0 && adesso >= ultimo_ && adesso - ultimo_ < 40)
        return !annullata_;
    ultimo_ = adesso;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !annullata_;
}

} // namespace brx::report
