#pragma once
// The progress of long work, told by the document code as it goes
// (app/avanzamento.h, where the project's own work tells it too).

#include "app/avanzamento.h"

namespace brx::report {

using mAvanzamento::Avanzamento;
using mAvanzamento::AzzeraMillesimiAvanzamento;
using mAvanzamento::ImpostaGestoreAvanzamento;
using mAvanzamento::ImpostaGestoreValore;
using mAvanzamento::MillesimiAvanzamento;
using mAvanzamento::TrattoAvanzamento;

} // namespace brx::report
