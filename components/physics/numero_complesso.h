#pragma once
// Complex numbers and 2x2 complex matrices for the transfer matrices of
// layered components.
//
// Both classes are plain values: every arithmetic member returns a new value
// and leaves its operands alone; only AssignComplexNumber and the public
// fields change an object in place. The operation members read only their
// arguments, so they can be called on any instance at hand.

#include <QString>

#include <optional>

class CComplexNumber
{
public:
    double x = 0.0;  // real part
    double Y = 0.0;  // imaginary part

    CComplexNumber() = default;
    CComplexNumber(double reale, double immaginaria) : x(reale), Y(immaginaria) {}

    void AssignComplexNumber(double reale, double immaginaria)
    {
        x = reale;
        Y = immaginaria;
    }
    CComplexNumber ReturnComplexNumber(double reale, double immaginaria) const
    {
        return {reale, immaginaria};
    }

    CComplexNumber AddZ(const CComplexNumber& z1, const CComplexNumber& z2) const
    {
        return {z1.x + z2.x, z1.Y + z2.Y};
    }
    CComplexNumber SubtractZ(const CComplexNumber& z1, const CComplexNumber& z2) const
    {
        return {z1.x - z2.x, z1.Y - z2.Y};
    }
    CComplexNumber MultiplyZ(const CComplexNumber& z1, const CComplexNumber& z2) const
    {
        return {z1.x * z2.x - z1.Y * z2.Y, z1.Y * z2.x + z1.x * z2.Y};
    }
    // z1 / z2. A divisor whose two parts are both 0 gives no quotient (and the
    // text MessaggioDivisioneZero in *errore): the caller decides how to report
    // it. Any other divisor, however small, is divided by directly.
    std::optional<CComplexNumber> DivideZ(const CComplexNumber& z1, const CComplexNumber& z2,
                                          QString* errore = nullptr) const;

    // True when both parts are finite numbers.
    bool Finito() const;

    static QString MessaggioDivisioneZero();
};

class CComplexMatrix
{
public:
    CComplexNumber z11;
    CComplexNumber z12;
    CComplexNumber z21;
    CComplexNumber z22;

    // M1 x M2, M1 being the left factor.
    CComplexMatrix MultiplyMZ(const CComplexMatrix& M1, const CComplexMatrix& M2) const;
    // A copy of this matrix (a value: later edits of one do not show in the other).
    CComplexMatrix CopyMz() const { return *this; }
};
