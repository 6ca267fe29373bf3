#pragma once
// The catalogue of default linear thermal transmittances of UNI EN ISO 14683:2008:
// nine families of junction cases, each case with its code and three psi values
// (external, overall internal and internal dimensions). Family, case number and
// dimension system are stored in the project file and in thermal-bridge
// components, so the order of families and cases never changes.

#include <QString>

#include <optional>
#include <span>

struct CasoPonteTermico {
    const char* Codice;     // "R1" ... "GF16"
    double PsiEsterne;      // external dimensions
    double PsiTotaliInterne; // overall internal dimensions
    double PsiInterne;      // internal dimensions
};

namespace CatalogoPontiTermici {

constexpr int NumeroFamiglie = 9;

// Every case in catalogue order (R1 ... GF16).
std::span<const CasoPonteTermico> Casi();
// Number of cases of family f (0 to 8); 0 for any other index.
int NumeroCasi(int famiglia);
// Case n (1 to NumeroCasi) of family f; nothing outside the ranges.
std::optional<CasoPonteTermico> Caso(int famiglia, int n);
// The value of dimension system d (0 internal, 1 overall internal, 2 external);
// nothing for any other index.
std::optional<double> Valore(const CasoPonteTermico& caso, int dimensioni);
// The case's code as text ("" outside the ranges).
QString Codice(int famiglia, int n);
// The picture of case n of family f in the images folder: "PontiTermici/<code>.png".
QString NomeImmagine(int famiglia, int n);

} // namespace CatalogoPontiTermici
