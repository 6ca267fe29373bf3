#pragma once
// Small helpers shared by the alignment's files: reading stored numbers and
// codes, writing numbers with a pattern, children made on demand.

#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "engine/utilita_calcolo.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace mAllineamentoStrutture::Comune {

// A stored number (an absent element reads 0).
inline double Numero(const QString& testo)
{
    return mGlobalFunctions::LeggiNumero(QStringView(testo));
}
inline float Singolo(const QString& testo)
{
    return static_cast<float>(Numero(testo));
}
// An integer code: the stored number rounded to the nearest integer.
inline int Codice(const QString& testo)
{
    return mGlobal::ArrotondaIntero(Numero(testo));
}

// The number of a child or a path of children.
inline float SingoloFiglio(const XmlNode& nodo, const QString& tag)
{
    return Singolo(nodo.GetChildContent(tag));
}

// The child with the tag, appended when missing (none on a none node).
inline XmlNode Figlio(const XmlNode& nodo, const QString& tag)
{
    if (!nodo)
        return {};
    XmlNode f = nodo.GetChildWithTag(tag);
    if (!f)
        f = nodo.NewChild(tag);
    return f;
}

// A value with a pattern ("0", "0.00", "0.000", "0.00000"): halves away from
// zero, "." as decimal separator. The same values recur across the elements
// and at every calculation: recent texts are kept by the value's bits and the
// pattern instead of being formatted again.
inline QString TestoConFormato(float valore, const char* formato)
{
    struct Voce
    {
        std::uint32_t bit = 0;
        const char* formato = nullptr;
        QString testo;
    };
    thread_local std::array<Voce, 2048> recenti;
    const auto bit = std::bit_cast<std::uint32_t>(valore);
    const auto chiave = bit ^ (bit >> 11) ^ (bit >> 22) ^ std::uint32_t(std::strlen(formato) * 0x9E37u);
    Voce& voce = recenti[chiave & 2047u];
    if (voce.formato == nullptr || voce.bit != bit || std::strcmp(voce.formato, formato) != 0) {
        voce.testo = mGlobal::FormattaNumero(valore, QLatin1String(formato));
        voce.bit = bit;
        voce.formato = formato; // the patterns are literals: they outlive the cache
    }
    return voce.testo;
}

inline void Scrivi(const XmlNode& nodo, const QString& tag, float valore, const char* formato)
{
    nodo.UpdateChildContent(tag, TestoConFormato(valore, formato));
}
inline void ScriviDoppio(const XmlNode& nodo, const QString& tag, double valore, const char* formato)
{
    nodo.UpdateChildContent(tag, mGlobal::FormattaNumero(valore, QLatin1String(formato)));
}
// A value written in its general (shortest) form.
inline void ScriviGenerale(const XmlNode& nodo, const QString& tag, float valore)
{
    nodo.UpdateChildContent(tag, mCalcolo::TestoGenerale(valore));
}
// The value as the pattern shows it, read back (a value rounded to the
// pattern's decimals, halves away from zero).
inline float Riletto(float valore, const char* formato)
{
    return Singolo(TestoConFormato(valore, formato));
}

// A value of a zone element as the zone pages store it: rounded to the
// pattern's decimals, without the trailing zeros ("1.60" is "1.6"). A zone
// shown on a page and saved keeps the text the calculation wrote, and a zone
// never shown is saved with the text a shown one gets; the number read back
// is the pattern's, to the last digit.
inline QString TestoDiZona(float valore, const char* formato)
{
    QString testo = TestoConFormato(valore, formato);
    if (testo.contains(u'.')) {
        while (testo.endsWith(u'0'))
            testo.chop(1);
        if (testo.endsWith(u'.'))
            testo.chop(1);
    }
    if (testo == u"-0")
        testo = QStringLiteral("0");
    return testo;
}
inline void ScriviDiZona(const XmlNode& nodo, const QString& tag, float valore, const char* formato)
{
    nodo.UpdateChildContent(tag, TestoDiZona(valore, formato));
}

inline bool Vero(const QString& testo)
{
    return testo == u"True";
}

// Messages go nowhere when no sink is given.
class SinkMuto : public SinkMessaggi
{
public:
    void Messaggio(const QString&, qint16) override {}
    void ClearReportlist() override {}
};
inline SinkMessaggi& Sink(SinkMessaggi* messaggi)
{
    static SinkMuto muto;
    return messaggi ? *messaggi : muto;
}
inline void Errore(SinkMessaggi* messaggi, const QString& testo)
{
    Sink(messaggi).Messaggio(testo, TipoMessaggio::Errore);
}
inline void Avviso(SinkMessaggi* messaggi, const QString& testo)
{
    Sink(messaggi).Messaggio(testo, TipoMessaggio::Avviso);
}

} // namespace mAllineamentoStrutture::Comune
