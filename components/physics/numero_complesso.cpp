#include "components/physics/numero_complesso.h"

#include <cmath>

std::optional<CComplexNumber> CComplexNumber::DivideZ(const CComplexNumber& z1, const CComplexNumber& z2,
                                                      QString* errore) const
{
    if (z2.x == 0.0 && z2.Y == 0.0) {
        if (errore)
            *errore = MessaggioDivisioneZero();
        return std::nullopt;
    }
    const double denominatore = z2.x * z2.x + z2.Y * z2.Y;
    // A divisor so small that its squared modulus underflows to 0 cannot be
    // divided by in this form either.
    if (denominatore == 0.0 || !std::isfinite(denominatore)) {
        if (errore)
            *errore = MessaggioDivisioneZero();
        return std::nullopt;
    }
    return CComplexNumber{(z1.x * z2.x + z1.Y * z2.Y) / denominatore,
                          (z1.Y * z2.x - z1.x * z2.Y) / denominatore};
}

bool CComplexNumber::Finito() const
{
    return std::isfinite(x) && std::isfinite(Y);
}

QString CComplexNumber::MessaggioDivisioneZero()
{
    return QStringLiteral("Division by zero error. [ComplexNumber Class]");
}

CComplexMatrix CComplexMatrix::MultiplyMZ(const CComplexMatrix& M1, const CComplexMatrix& M2) const
{
    const CComplexNumber z;
    CComplexMatrix r;
    r.z11 = z.AddZ(z.MultiplyZ(M1.z11, M2.z11), z.MultiplyZ(M1.z12, M2.z21));
    r.z12 = z.AddZ(z.MultiplyZ(M1.z11, M2.z12), z.MultiplyZ(M1.z12, M2.z22));
    r.z21 = z.AddZ(z.MultiplyZ(M1.z21, M2.z11), z.MultiplyZ(M1.z22, M2.z21));
    r.z22 = z.AddZ(z.MultiplyZ(M1.z21, M2.z12), z.MultiplyZ(M1.z22, M2.z22));
    return r;
}
