#pragma once
// Long work (opening a project, changing zone, reading and writing a print
// document, merging its fields, laying pages out) calls Avanzamento() as it
// goes. A window that waits for the work sets a handler that shows a
// progress indication and lets the screen paint; with no handler the call
// costs next to nothing.
//
// Work made of parts gives each part its share of the bar with a
// TrattoAvanzamento: what the part tells as its own steps lands in that
// share, so that the bar of one wait moves on from part to part and never
// goes back.

#include <QtGlobal>

#include <functional>

namespace mAvanzamento {

// The waits' clock, in milliseconds (monotonic): the pace of the handler
// below and how long a wait has lasted before its window shows read it.
// Tests put a clock of their own in its place and move it themselves, so
// that what they check never hangs on how fast the machine runs; an empty
// one puts the real clock back. Returns the clock it replaces.
std::function<qint64()> ImpostaOrologio(std::function<qint64()> orologio);
qint64 AdessoMs();
// How many times the clock was replaced: a time kept from another clock
// compares with nothing read now.
int EpocaOrologio();

// The handler, called at most every few tens of milliseconds; an empty one
// removes it. Returns the handler it replaces.
std::function<void()> ImpostaGestoreAvanzamento(std::function<void()> gestore);
// Told at once of every step that changes how far the work is (per mille of
// the whole), however close to the last: a bar takes every step. Returns the
// handler it replaces.
std::function<void(int millesimi)> ImpostaGestoreValore(std::function<void(int millesimi)> gestore);

void Avanzamento();
// The same, telling how far the work (or the part of it under way) is:
// steps done of the steps in all, for a progress window's bar.
void Avanzamento(int fatti, int totali);
// How far the work last told it is, per mille of the whole; -1 when not told
// since the last reset.
int MillesimiAvanzamento();
// Back to "not told", the whole bar for the next work.
void AzzeraMillesimiAvanzamento();
// A share of the bar is open (a TrattoAvanzamento lives): parts told within
// it fill it in turn, the bar never going back.
bool DentroUnTratto();

// While it lives, the steps told fill the share from `dal` to `al` (per
// mille of the share around it, the whole bar outside any); at its end the
// bar stands at the share's end, whatever the part told.
class TrattoAvanzamento
{
public:
    TrattoAvanzamento(int dal, int al);
    // A part of unknown weight among others told one after another (the
    // lists of a zone's pages filled in turn): from where the bar stands, a
    // share of `millesimi` per mille of what is left of the share around it.
    struct DelResto
    {
        int millesimi;
    };
    explicit TrattoAvanzamento(DelResto resto);
    ~TrattoAvanzamento();
    TrattoAvanzamento(const TrattoAvanzamento&) = delete;
    TrattoAvanzamento& operator=(const TrattoAvanzamento&) = delete;

private:
    double base_ = 0.0, ampiezza_ = 1000.0;   // the share around it
    bool attivo_ = false;   // made on the user interface thread
};

} // namespace mAvanzamento
