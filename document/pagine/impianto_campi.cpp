/*
 * Converts between the text of a number box and its optional value: blank text becomes no value,
 * and no value becomes blank text.
 */
#include "document/pagine/impianto_campi.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <cmath>

namespace CampiNumerici {

CampoNumero DaTestoUtente(QStringView testo)
{
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(testo);
    // Infinity and NaN count as no value too, so the result is finite or empty.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

QString TestoVisualizzato(const CampoNumero& campo, const char* formato)
{
    if (!campo)
        return {};
    if (formato)
        return mGlobal::FormattaNumeroLocale(*campo, QString::fromLatin1(formato));
    return mGlobal::TestoNumeroLocale(*campo);
}

} // namespace CampiNumerici
