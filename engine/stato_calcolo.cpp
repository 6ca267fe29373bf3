#include "engine/stato_calcolo.h"

#include "app/mesi.h"

namespace mCalcolo {

std::int16_t StatoCalcolo::CalcolaGiorniRiscaldamento(int mese) const
{
    if (mese < 1 || mese > 12)
        return 0;
    // A month between the end and the start of a season across the new year.
    if (mese < MeseInizioRiscaldamento && mese > MeseFineRiscaldamento)
        return 0;
    if (mese == MeseInizioRiscaldamento)
        return static_cast<std::int16_t>(mGlobalFunctions::GiorniMese(mese) - GiornoInizioRiscaldamento + 1);
    if (mese == MeseFineRiscaldamento)
        return GiornoFineRiscaldamento;
    return mGlobalFunctions::GiorniMese(mese);
}

StatoCalcolo& StatoCalcoloProgramma()
{
    static StatoCalcolo stato;
    return stato;
}

std::int16_t CalcolaGiorniRiscaldamento(int mese)
{
    return StatoCalcoloProgramma().CalcolaGiorniRiscaldamento(mese);
}

} // namespace mCalcolo
