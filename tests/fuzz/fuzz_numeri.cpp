// Number readers, the key filter and the number texts on arbitrary input: no
// crash, no undefined behaviour, and a few properties that must always hold.
#include "app/cls_intnatl_numeric.h"
#include "app/funzioni_generali.h"
#include "app/numeri.h"
#include "app/scansione_numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "document/sezioni/sezioni_comuni.h"

#include <QString>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void verifica(bool condizione)
{
    if (!condizione)
        __builtin_trap();
}

void finito(double v)
{
    verifica(std::isfinite(v));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione)
{
    if (dimensione < 1)
        return 0;
    const std::uint8_t opzioni = dati[0];
    const QString testo = (opzioni & 0x80)
        ? QString::fromUtf16(reinterpret_cast<const char16_t*>(dati + 1),
                             qsizetype((dimensione - 1) / 2))
        : QString::fromUtf8(reinterpret_cast<const char*>(dati + 1), qsizetype(dimensione - 1));

    const SimboliNumerici insiemi[] = {SimboliLocale::Italiani(), SimboliLocale::Inglesi()};
    const SimboliNumerici& simboli = insiemi[opzioni & 1];
    SimboliLocale::Temporanei temporanei(simboli);

    // Leading-number reader and stored numbers.
    const double iniziale = mGlobal::ValoreIniziale(testo);
    finito(iniziale);
    QString copia = testo;
    finito(mGlobalFunctions::LeggiNumero(copia));
    verifica(!copia.contains(u'%'));
    QString copia2 = testo;
    finito(mGlobal::ConvertiNumeroLocale(copia2));

    // The stored-number scanner: a form it takes is ASCII and whole, a value it
    // gives is finite, and a text taken with fewer forms reads the same with
    // every form.
    const mGlobal::FormeNumero tutte{true, true, true, true};
    const mGlobal::NumeroScandito pieno = mGlobal::ScandisciNumero(testo, tutte);
    for (int m = 0; m < 16; ++m) {
        const mGlobal::NumeroScandito n =
            mGlobal::ScandisciNumero(testo, mGlobal::FormeNumero{bool(m & 1), bool(m & 2), bool(m & 4), bool(m & 8)});
        verifica(n.forma || !n.rappresentabile);
        if (!n.forma)
            continue;
        finito(n.valore);
        for (QChar c : QStringView(testo).trimmed())
            verifica(c.unicode() > 32 && c.unicode() < 127);
        verifica(pieno.forma && pieno.rappresentabile == n.rappresentabile && pieno.valore == n.valore);
    }
    // With blanks only of the kinds the leading-number reader skips around
    // it, a number the scanner takes is the one that reader gives.
    if (pieno.rappresentabile) {
        QStringView t = testo;
        auto bianco = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
        while (!t.isEmpty() && bianco(t.front()))
            t = t.mid(1);
        while (!t.isEmpty() && bianco(t.back()))
            t.chop(1);
        if (t.size() == QStringView(testo).trimmed().size())
            verifica(mGlobalFunctions::LeggiNumero(t) == pieno.valore);
    }
    verifica(!mGlobal::ParolaNonNumero(testo) || !pieno.forma);

    // Stored numbers of a project file: a number read is finite, never lost
    // to underflow, and the text was wholly that number (no blank inside).
    if (const auto v = Sezioni::NumeroLeggibile(testo)) {
        finito(*v);
        verifica(*v == 0.0 || std::fabs(*v) >= DBL_MIN);   // never a subnormal
        const QString t = testo.trimmed();
        verifica(!t.contains(u' ') && !t.contains(u'\t') && !t.contains(u'\n'));
        // What the program writes reads back to the same text.
        const QString scritto = mGlobal::TestoNumero(*v);
        if (const auto riletto = Sezioni::NumeroLeggibile(scritto))
            verifica(mGlobal::TestoNumero(*riletto) == scritto);
        else
            verifica(false);
    }

    // Numbers typed by the user.
    if (const auto v = mGlobalFunctions::LeggiNumeroUtente(testo)) {
        finito(*v);
        // A plain number without grouping reads the same with the looser reader.
        if (!testo.contains(simboli.migliaia))
            verifica(mGlobalFunctions::LeggiNumeroLocale(testo) == *v);
    }
    finito(mGlobalFunctions::LeggiNumeroLocale(testo));

    // The general text of a double reads back to a number with the same text.
    if (std::fabs(iniziale) < 1e308) {
        const QString t = mGlobal::TestoNumero(iniziale);
        const double riletto = mGlobalFunctions::LeggiNumero(QStringView(t));
        verifica(mGlobal::TestoNumero(riletto) == t);
        const float singola = static_cast<float>(std::fabs(iniziale) < 3e38 ? iniziale : 0.0);
        finito(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::TestoNumero(singola))));
        mGlobal::TestoNumeroLocale(singola);
        mGlobal::TestoDecimale(iniziale);
        const float arrotondato = mGlobal::Arrotonda(singola, int(opzioni % 9) - 2);
        verifica(std::isfinite(arrotondato));
        finito(mGlobal::ArrotondaBancario(iniziale, int(opzioni % 9) - 2));
        mGlobal::ArrotondaIntero(iniziale);
        mGlobal::ArrotondaIntero16(iniziale);
    }

    // Pattern formats: the pattern is the text's first line, kept short.
    const QString formato = testo.section(u'\n', 0, 0).left(24);
    mGlobal::FormattaNumero(iniziale, formato);
    mGlobal::FormattaNumeroLocale(static_cast<float>(std::fabs(iniziale) < 3e38 ? iniziale : 0.0),
                                  formato);

    // Lists of numbers into arrays of every small size.
    std::vector<float> vettore(std::size_t(opzioni % 16), -1.0f);
    mGlobalFunctions::LeggiListaNumeri(testo, vettore, (opzioni & 2) ? u'|' : u';');
    if (!vettore.empty())
        verifica(vettore[0] == -1.0f);
    for (float v : vettore)
        verifica(std::isfinite(v));
    QString lista;
    mGlobalFunctions::ScriviListaNumeri(vettore, lista);

    // The key filter: the text typed one character after the other.
    ClsIntnatlNumeric numerico(simboli);
    numerico.Init(opzioni & 4, opzioni & 8, opzioni & 16, opzioni & 32, opzioni & 64);
    StatoCasella stato;
    stato.testo = testo.left(std::min<qsizetype>(testo.size(), 4));
    stato.inizioSelezione = int(opzioni % 7) - 1;
    stato.lunghezzaSelezione = int(opzioni % 5) - 1;
    stato = numerico.AlFuoco(stato);
    // A stale selection (outside the text) is taken as it comes; the checks
    // below hold from a sound one.
    const bool valida = stato.inizioSelezione >= 0 && stato.lunghezzaSelezione >= 0
                        && stato.inizioSelezione + stato.lunghezzaSelezione <= stato.testo.size();
    const bool pulito = stato.testo.count(simboli.decimale) <= 1;
    for (QChar c : QStringView(testo).mid(4)) {
        stato = numerico.ApplicaTasto(stato, c);
        if (valida) {
            verifica(stato.inizioSelezione >= 0 && stato.lunghezzaSelezione >= 0);
            verifica(stato.inizioSelezione + stato.lunghezzaSelezione <= stato.testo.size());
        }
        if (pulito)
            verifica(stato.testo.count(simboli.decimale) <= 1);
        int codice = c.unicode();
        ModuloC::FiltraTastoNumerico(codice);
    }
    finito(numerico.RealNumber(stato.testo));
    return 0;
}
