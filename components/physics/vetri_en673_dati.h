// Written by tools/genera_gas_en673.py from tools/fonti/climate/en673-gases/: do not edit.
// EN 673:1997, Table 1: gas properties at a mean temperature of 10 C, by the
// program's gas index; the Nusselt constants Nu = A (Gr Pr)^n by orientation index.
#pragma once

#include "components/physics/vetri_en673.h"

namespace CalcoloRs::DatiEn673 {

inline constexpr ProprietaGas TabellaGas[] = {
    {1.232f, 1.761e-5f, 2.496e-2f, 1008.0f}, // 0 air
    {1.699f, 2.164e-5f, 1.684e-2f, 519.0f}, // 1 argon
    {6.36f, 1.459e-5f, 1.275e-2f, 614.0f}, // 2 SF6
    {3.560f, 2.400e-5f, 9.00e-3f, 245.0f}, // 3 krypton
    {5.689f, 2.226e-5f, 5.29e-3f, 161.0f}, // 4 xenon
};

struct CostantiNusselt
{
    float A;
    float n;
};
inline constexpr CostantiNusselt TabellaNusselt[] = {
    {0.035f, 0.38f}, // 0 vertical
    {0.16f, 0.28f}, // 1 horizontal
    {0.10f, 0.31f}, // 2 inclined at 45 degrees
};

} // namespace CalcoloRs::DatiEn673
