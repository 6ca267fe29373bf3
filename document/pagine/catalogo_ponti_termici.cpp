/*
 * Turns a family and a 1-based case number into an index in the flat table from Casi(), then reads
 * the psi values, the code and the picture name from that record.
 */
#include "document/pagine/catalogo_ponti_termici.h"

namespace CatalogoPontiTermici {

namespace {
// Cases per family; family 8 (over a ventilated space) continues the
// numbering of family 7 (on the ground): its case 1 is GF9.
constexpr int kNumero[NumeroFamiglie] = {12, 4, 8, 8, 6, 4, 18, 8, 8};

// Sums the counts of the families before this one: family 8 starts at 68, so its case 1 is entry
// 68.
int Inizio(int famiglia)
{
    int inizio = 0;
    for (int f = 0; f < famiglia; ++f)
        inizio += kNumero[f];
    return inizio;
}
} // namespace

int NumeroCasi(int famiglia)
{
    return famiglia >= 0 && famiglia < NumeroFamiglie ? kNumero[famiglia] : 0;
}

std::optional<CasoPonteTermico> Caso(int famiglia, int n)
{
    // An unknown family counts 0 cases, so any n fails here and Inizio never reads past kNumero.
    if (n < 1 || n > NumeroCasi(famiglia))
        return std::nullopt;
    const std::size_t i = std::size_t(Inizio(famiglia) + n - 1);
    const auto casi = Casi();
    if (i >= casi.size())
        return std::nullopt;
    return casi[i];
}

std::optional<double> Valore(const CasoPonteTermico& caso, int dimensioni)
{
    // The index order, internal first, is the reverse of the record's field order.
    switch (dimensioni) {
    case 0: return caso.PsiInterne;
    case 1: return caso.PsiTotaliInterne;
    case 2: return caso.PsiEsterne;
    default: return std::nullopt;
    }
}

QString Codice(int famiglia, int n)
{
    const auto caso = Caso(famiglia, n);
    return caso ? QString::fromLatin1(caso->Codice) : QString();
}

QString NomeImmagine(int famiglia, int n)
{
    const QString codice = Codice(famiglia, n);
    return codice.isEmpty() ? QString() : QStringLiteral("PontiTermici/%1.png").arg(codice);
}

} // namespace CatalogoPontiTermici
