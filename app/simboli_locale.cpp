#include "app/simboli_locale.h"

#include <QLocale>
#include <QString>

#include <atomic>
#include <cstdint>

namespace {

// The three symbols packed into one word, so readers on any thread see a
// consistent set without a lock. Bit 63 marks a set value.
constexpr std::uint64_t kPresente = std::uint64_t{1} << 63;

std::atomic<std::uint64_t> g_simboli{0};   // 0: not read yet
std::atomic<bool> g_impostati{false};      // true: set by Imposta

std::uint64_t impacchetta(const SimboliNumerici& s)
{
    return kPresente | std::uint64_t{s.decimale.unicode()}
           | (std::uint64_t{s.migliaia.unicode()} << 16)
           | (std::uint64_t{s.negativo.unicode()} << 32);
}

SimboliNumerici spacchetta(std::uint64_t v)
{
    return {QChar(char16_t(v & 0xFFFF)), QChar(char16_t((v >> 16) & 0xFFFF)),
            QChar(char16_t((v >> 32) & 0xFFFF))};
}

// Some locales decorate a symbol with direction marks: keep the visible one.
QChar simbolo(const QString& testo, bool ultimo, QChar predefinito)
{
    QChar trovato;
    for (QChar c : testo) {
        if (c.category() == QChar::Other_Format)
            continue;
        trovato = c;
        if (!ultimo)
            break;
    }
    return trovato.isNull() ? predefinito : trovato;
}

} // namespace

namespace SimboliLocale {

SimboliNumerici DiSistema()
{
    const QLocale locale = QLocale::system();
    SimboliNumerici s;
    s.decimale = simbolo(locale.decimalPoint(), false, u'.');
    s.migliaia = simbolo(locale.groupSeparator(), false, u',');
    s.negativo = simbolo(locale.negativeSign(), true, u'-');
    return s;
}

SimboliNumerici Correnti()
{
    std::uint64_t v = g_simboli.load(std::memory_order_acquire);
    if (v == 0) {
        std::uint64_t atteso = 0;
        const std::uint64_t letti = impacchetta(DiSistema());
        if (g_simboli.compare_exchange_strong(atteso, letti, std::memory_order_acq_rel))
            v = letti;
        else
            v = atteso;
    }
    return spacchetta(v);
}

void Imposta(const SimboliNumerici& simboli)
{
    g_simboli.store(impacchetta(simboli), std::memory_order_release);
    g_impostati.store(true, std::memory_order_release);
}

void Ripristina()
{
    g_impostati.store(false, std::memory_order_release);
    g_simboli.store(impacchetta(DiSistema()), std::memory_order_release);
}

bool Coincidenti(const SimboliNumerici& simboli)
{
    return simboli.decimale == simboli.migliaia;
}

Temporanei::Temporanei(const SimboliNumerici& simboli)
    : precedenti_(Correnti()), impostati_(g_impostati.load(std::memory_order_acquire))
{
    Imposta(simboli);
}

Temporanei::~Temporanei()
{
    if (impostati_)
        Imposta(precedenti_);
    else
        Ripristina();
}

} // namespace SimboliLocale
