/*
 * Converts between month numbers and Italian month names through tables in calendar order, month m
 * at index m - 1; a number outside 1 to 12 gives 0 or an empty string, never an index past a
 * table.
 */
#include "app/mesi.h"

namespace {

const char16_t* const kMesi[] = {u"Gennaio", u"Febbraio", u"Marzo",     u"Aprile",
                                 u"Maggio",  u"Giugno",   u"Luglio",    u"Agosto",
                                 u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"};
const char16_t* const kSigleMesi[] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                      u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};

} // namespace

namespace mGlobalFunctions {

std::int16_t GiorniMese(int mese)
{
    static constexpr std::int16_t giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (mese >= 1 && mese <= 12) ? giorni[mese - 1] : 0;
}

QString NomeMese(int mese)
{
    return (mese >= 1 && mese <= 12) ? QString::fromUtf16(kMesi[mese - 1]) : QString();
}

} // namespace mGlobalFunctions

namespace mGlobal {

QString SiglaMese(int mese)
{
    return (mese >= 1 && mese <= 12) ? QString::fromUtf16(kSigleMesi[mese - 1]) : QString();
}

int MeseDaNome(QStringView nome)
{
    // Each month is tried in both spellings, and the whole name must match: "MAR" and "marzo" both
    // give 3, while "marz" runs through all twelve months and gives 0.
    for (int m = 1; m <= 12; ++m)
        if (nome.compare(QString::fromUtf16(kSigleMesi[m - 1]), Qt::CaseInsensitive) == 0
            || nome.compare(QString::fromUtf16(kMesi[m - 1]), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

} // namespace mGlobal
