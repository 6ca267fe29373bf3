#include "reports/avanzamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace brx::report {

namespace {

std::function<void()>& Gestore()
{
    static std::function<void()> gestore;
    return gestore;
}

int millesimi = -1;

} // namespace

void Avanzamento(int fatti, int totali)
{
    if (totali > 0)
        millesimi = int(qint64(std::clamp(fatti, 0, totali)) * 1000 / totali);
    Avanzamento();
}

int MillesimiAvanzamento() { return millesimi; }

void AzzeraMillesimiAvanzamento() { millesimi = -1; }

std::function<void()> ImpostaGestoreAvanzamento(std::function<void()> gestore)
{
    std::function<void()> prima = std::move(Gestore());
    Gestore() = std::move(gestore);
    return prima;
}

void Avanzamento()
{
    // The user interface thread only: the handler paints (work on other
    // threads, such as the previews laid out apart, passes by).
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    static QElapsedTimer ultimo;
    static bool dentro = false;
    if (!Gestore() || dentro)
        return;
    if (ultimo.isValid() && ultimo.elapsed() < 40)
        return;
    dentro = true;
    Gestore()();
    ultimo.start();
    dentro = false;
}

} // namespace brx::report
