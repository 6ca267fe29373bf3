#pragma once
// The locale's number symbols. Everything that reads or writes a number in the
// user's form asks this one provider, so a test can switch the whole program
// between Italian and English separators without touching the environment.
#include <QChar>

struct SimboliNumerici
{
    QChar decimale = u'.';  // decimal separator
    QChar migliaia = u',';  // thousands separator
    QChar negativo = u'-';  // negative sign

    friend bool operator==(const SimboliNumerici&, const SimboliNumerici&) = default;
};

namespace SimboliLocale {

// The symbols in force: those set by Imposta, else the system locale's
// (QLocale::system(), which follows LC_ALL / LC_NUMERIC / LANG).
SimboliNumerici Correnti();

// The system locale's symbols, read afresh.
SimboliNumerici DiSistema();

// Replaces the symbols for the whole program (tests, start-up checks).
void Imposta(const SimboliNumerici& simboli);

// Back to the system locale's symbols.
void Ripristina();

// The two usual sets.
constexpr SimboliNumerici Italiani() { return {u',', u'.', u'-'}; }
constexpr SimboliNumerici Inglesi() { return {u'.', u',', u'-'}; }

// A locale whose thousands and decimal symbols coincide cannot be used: no
// number typed in it could be read back.
bool Coincidenti(const SimboliNumerici& simboli);

// Sets the symbols for the life of the object and puts back the previous ones
// (for tests).
class Temporanei
{
public:
    explicit Temporanei(const SimboliNumerici& simboli);
    ~Temporanei();
    Temporanei(const Temporanei&) = delete;
    Temporanei& operator=(const Temporanei&) = delete;

private:
    SimboliNumerici precedenti_;
    bool impostati_;
};

} // namespace SimboliLocale
