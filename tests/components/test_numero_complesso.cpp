/*
 * Checks complex arithmetic and the 2x2 complex matrix product against results worked out by hand.
 * The operations take both operands as arguments, so the object they are called on only gives
 * access to them. Division returns a value that must be tested before it is read.
 */
#include "components/physics/numero_complesso.h"

#include <gtest/gtest.h>

TEST(NumeroComplesso, OperazioniDiBase)
{
    const CComplexNumber z;
    const CComplexNumber a{1, 2};
    const CComplexNumber b{3, 4};
    // (1 + 2i)(3 + 4i) = (3 - 8) + (4 + 6)i; dividing by b then has to give a back.
    const CComplexNumber p = z.MultiplyZ(a, b);
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.Y, 10);
    const auto q = z.DivideZ(p, b);
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(q->x, 1);
    EXPECT_DOUBLE_EQ(q->Y, 2);
    EXPECT_EQ(z.AddZ(a, b).x, 4);
    EXPECT_EQ(z.SubtractZ(a, b).Y, -2);
    // Operands are left alone.
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(b.Y, 4);
}

TEST(NumeroComplesso, DivisoreNulloDaErroreSenzaQuoziente)
{
    const CComplexNumber z;
    // A tiny divisor still divides: 1 / (1e-9 i) = -1e9 i. Only the zero divisor below is refused.
    const auto piccolo = z.DivideZ({1, 0}, {0, 1e-9});
    ASSERT_TRUE(piccolo);
    EXPECT_DOUBLE_EQ(piccolo->x, 0);
    EXPECT_DOUBLE_EQ(piccolo->Y, -1e9);

    QString errore;
    EXPECT_FALSE(z.DivideZ({1, 0}, {0, 0}, &errore));
    EXPECT_EQ(errore, "Division by zero error. [ComplexNumber Class]");
}

TEST(NumeroComplesso, ProdottoDiMatriciNonCommuta)
{
    CComplexMatrix m1;
    m1.z11 = {1, 0};
    m1.z12 = {2, 0};
    m1.z21 = {0, 0};
    m1.z22 = {1, 0};
    CComplexMatrix m2;
    m2.z11 = {1, 0};
    m2.z12 = {0, 0};
    m2.z21 = {3, 1};
    m2.z22 = {1, 0};
    const CComplexMatrix ab = m1.MultiplyMZ(m1, m2);
    // Swapped order: z22 = (3 + i) x 2 + 1 = 7 + 2i, while z11 stays 1.
    const CComplexMatrix ba = m1.MultiplyMZ(m2, m1);
    EXPECT_EQ(ab.z11.x, 7);  // 1 + 2 x 3
    EXPECT_EQ(ab.z11.Y, 2);
    EXPECT_EQ(ba.z11.x, 1);
    EXPECT_EQ(ba.z22.x, 7);

    const CComplexMatrix nuova;
    EXPECT_EQ(nuova.z12.x, 0);
    EXPECT_EQ(nuova.z21.Y, 0);
}
