#pragma once
// The waits' clock (mAvanzamento::AdessoMs) in a test's hands, for as long
// as it lives: it stands where the test puts it, or moves by `passo` ms at
// each reading, so that a progress window shows, a beat comes or a part of
// the work counts with the next one by the test's own count of time, not by
// how fast a loaded machine runs.

#include "app/avanzamento.h"

#include <QtGlobal>

#include <functional>
#include <utility>

namespace orologio_attese {

class Finto
{
public:
    // `passo`: how far each reading moves it (0: it stands until told).
    explicit Finto(qint64 passo = 0) : passo_(passo)
    {
        precedente_ = mAvanzamento::ImpostaOrologio([this] { return std::exchange(ms_, ms_ + passo_); });
    }
    ~Finto() { mAvanzamento::ImpostaOrologio(std::move(precedente_)); }
    Finto(const Finto&) = delete;
    Finto& operator=(const Finto&) = delete;

    void Avanza(qint64 ms) { ms_ += ms; }
    qint64 Adesso() const { return ms_; }

private:
    qint64 ms_ = 0;
    qint64 passo_;
    std::function<qint64()> precedente_;
};

} // namespace orologio_attese
