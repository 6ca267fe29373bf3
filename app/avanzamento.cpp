#include "app/avanzamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace mAvanzamento {

namespace {

std::function<void()>& Gestore()
{
    static std::function<void()> gestore;
    return gestore;
}

std::function<void(int)>& GestoreValore()
{
    static std::function<void(int)> gestore;
    return gestore;
}

std::function<qint64()>& OrologioProva()
{
    static std::function<qint64()> orologio;
    return orologio;
}

// The last call of the handler, on the waits' clock (-1: none yet).
qint64 ultimoBattito = -1;
int epoca = 0;

int millesimi = -1;
// The share the steps told fill, per mille of the whole, and how many
// shares hold it.
double base = 0.0, ampiezza = 1000.0;
int tratti = 0;

// The user interface thread only: the handlers paint (work on other
// threads, such as the previews laid out apart, passes by).
bool ThreadFinestra()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void Imposta(int valore)
{
    if (valore == millesimi)
        return;
    millesimi = valore;
    if (GestoreValore())
        GestoreValore()(valore);
}

} // namespace

void Avanzamento(int fatti, int totali)
{
    if (!ThreadFinestra())
        return;
    if (totali > 0) {
        const int valore = int(std::lround(base + ampiezza * double(std::clamp(fatti, 0, totali)) / totali));
        // Within a share, a part that starts again (a text read twice) holds
        // the bar where it is; outside any, each part fills the bar anew.
        Imposta(tratti > 0 ? std::max(valore, millesimi) : valore);
    }
    Avanzamento();
}

std::function<qint64()> ImpostaOrologio(std::function<qint64()> orologio)
{
    std::function<qint64()> prima = std::move(OrologioProva());
    OrologioProva() = std::move(orologio);
    // Times of the other clock mean nothing on this one.
    ultimoBattito = -1;
    ++epoca;
    return prima;
}

int EpocaOrologio() { return epoca; }

qint64 AdessoMs()
{
    if (OrologioProva())
        return OrologioProva()();
    static QElapsedTimer orologio;
    if (!orologio.isValid())
        orologio.start();
    return orologio.elapsed();
}

int MillesimiAvanzamento() { return millesimi; }

void AzzeraMillesimiAvanzamento()
{
    millesimi = -1;
    base = 0.0;
    ampiezza = 1000.0;
    tratti = 0;
}

bool DentroUnTratto() { return tratti > 0; }

std::function<void()> ImpostaGestoreAvanzamento(std::function<void()> gestore)
{
    std::function<void()> prima = std::move(Gestore());
    Gestore() = std::move(gestore);
    return prima;
}

std::function<void(int)> ImpostaGestoreValore(std::function<void(int)> gestore)
{
    std::function<void(int)> prima = std::move(GestoreValore());
    GestoreValore() = std::move(gestore);
    return prima;
}

void Avanzamento()
{
    if (!ThreadFinestra())
        return;
    static bool dentro = false;
    if (!Gestore() || dentro)
        return;
    const qint64 adesso = AdessoMs();
    if (ultimoBattito >= 0 && adesso >= ultimoBattito && adesso - ultimoBattito < 40)
        return;
    dentro = true;
    Gestore()();
    ultimoBattito = AdessoMs();
    dentro = false;
}

TrattoAvanzamento::TrattoAvanzamento(int dal, int al)
{
    if (!ThreadFinestra())
        return;
    attivo_ = true;
    base_ = base;
    ampiezza_ = ampiezza;
    ++tratti;
    dal = std::clamp(dal, 0, 1000);
    al = std::clamp(al, dal, 1000);
    base = base_ + ampiezza_ * dal / 1000.0;
    ampiezza = ampiezza_ * (al - dal) / 1000.0;
}

TrattoAvanzamento::TrattoAvanzamento(DelResto resto)
{
    if (!ThreadFinestra())
        return;
    attivo_ = true;
    base_ = base;
    ampiezza_ = ampiezza;
    const double fine = base_ + ampiezza_;
    ++tratti;
    const double qui = std::clamp(double(millesimi), base_, fine);
    base = qui;
    ampiezza = (fine - qui) * std::clamp(resto.millesimi, 0, 1000) / 1000.0;
}

TrattoAvanzamento::~TrattoAvanzamento()
{
    if (!attivo_)
        return;
    const int fine = int(std::lround(base + ampiezza));
    base = base_;
    ampiezza = ampiezza_;
    tratti = std::max(0, tratti - 1);
    // A part that ends earlier than it told (a stop, a short cut) leaves
    // the bar where the next part starts; never back.
    Imposta(std::max(millesimi, fine));
    Avanzamento();
}

} // namespace mAvanzamento
