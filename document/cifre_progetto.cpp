#include "document/cifre_progetto.h"

#include "app/numeri.h"
#include "xml/percorsi_xml.h"

namespace mCifreProgetto {

namespace {

// A stored number as the calculation reads it (single precision); none for
// an empty text or a missing element.
std::optional<float> Valore(const XmlNode& n)
{
    if (!n)
        return std::nullopt;
    const QString testo = n.GetContent();
    if (testo.trimmed().isEmpty())
        return std::nullopt;
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(testo)));
}

int CodiceDi(const XmlNode& n)
{
    return n ? mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumero(QStringView(n.GetContent()))) : 0;
}

// An area typed on the page (origin code 1) is the project's; one the
// program computes from the envelope is the calculation's, known only from
// the subject's results block.
std::optional<float> Area(const XmlNode& datiPagina, const char* tag, const XmlNode& bloccoRisultati)
{
    const XmlNode area = mCalcolo::SeguiPercorso(datiPagina, {tag});
    if (CodiceDi(mCalcolo::SeguiPercorso(area, {"Origine_Dei_Dati", "Codice"})) == 1)
        return Valore(mCalcolo::SeguiPercorso(area, {"Valore"}));
    return Valore(mCalcolo::SeguiPercorso(bloccoRisultati, {"Riscaldamento", tag}));
}

XmlNode ZonaDelProgetto(const XmlNode& zone, const QString& soggetto)
{
    for (XmlNode z = zone ? zone.FirstChild() : XmlNode(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")) && z.GetAttrValue(QStringLiteral("id")) == soggetto)
            return z;
    for (XmlNode z = zone ? zone.FirstChild() : XmlNode(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")) && z.GetChildContent(QStringLiteral("Descrizione")) == soggetto)
            return z;
    return {};
}

XmlNode ZonaDeiRisultati(const XmlNode& ep, const QString& id)
{
    for (XmlNode z = ep ? ep.FirstChild() : XmlNode(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")) && z.GetAttrValue(QStringLiteral("id")) == id)
            return z;
    return {};
}

} // namespace

DimensioniSoggetto Dimensioni(const XmlNode& progetto, const XmlNode& zone, const XmlNode& risultati,
                              const QString& soggetto)
{
    DimensioniSoggetto d;
    const XmlNode ep = mCalcolo::SeguiPercorso(risultati, {"EP"});
    XmlNode pagina, blocco;
    if (soggetto.isEmpty() || soggetto == QLatin1String("Edificio")) {
        pagina = mCalcolo::SeguiPercorso(progetto, {"Edificio"});
        blocco = mCalcolo::SeguiPercorso(ep, {"Edificio"});
        // The calculation takes the first child of the limits as their code.
        const XmlNode limiti = mCalcolo::SeguiPercorso(pagina, {"Limiti"});
        d.Classificazione = limiti && limiti.GetNumChildren() > 0 ? CodiceDi(limiti.GetChild(0)) : 0;
    } else {
        const XmlNode zona = ZonaDelProgetto(zone, soggetto);
        pagina = mCalcolo::SeguiPercorso(zona, {"Dati_Generali"});
        // The page clears the sizes of a zone it does not classify and the
        // calculation gives it no indices: it has none of its own.
        if (!pagina || pagina.GetChildContent(QStringLiteral("Classificazione")) != QLatin1String("True")
            || pagina.GetChildContent(QStringLiteral("Zona_Climatizzata")) != QLatin1String("True"))
            return d;
        const QString id = zona.GetAttrValue(QStringLiteral("id"));
        blocco = ZonaDeiRisultati(ep, id.isEmpty() ? soggetto : id);
        d.Classificazione = CodiceDi(mCalcolo::SeguiPercorso(pagina, {"Limiti", "Codice"}));
    }
    if (!pagina)
        return d;
    d.Volume = Valore(mCalcolo::SeguiPercorso(pagina, {"Volume_Lordo"}));
    d.Superficie = Area(pagina, "Superficie_Disperdente", blocco);
    d.Utile = Area(pagina, "Superficie_Utile", blocco);
    const bool superficieCalcolata =
        CodiceDi(mCalcolo::SeguiPercorso(pagina, {"Superficie_Disperdente", "Origine_Dei_Dati", "Codice"})) != 1;
    // An area the calculation computed comes with its ratio, as it made it;
    // of a typed one the ratio is made as the indices step makes it: four
    // decimals of the double quotient, kept single.
    if (superficieCalcolata)
        d.RapportoSV = d.Superficie ? Valore(mCalcolo::SeguiPercorso(blocco, {"Riscaldamento", "Rapporto_SV"})) : std::nullopt;
    else if (d.Volume && d.Superficie && *d.Volume > 0.0f)
        d.RapportoSV = static_cast<float>(
            mGlobal::ArrotondaBancario(static_cast<double>(*d.Superficie) / static_cast<double>(*d.Volume), 4));
    return d;
}

std::optional<float> GradiGiorno(const XmlNode& progetto)
{
    // The climate page stores 0 while no site is chosen: no site has 0
    // degree days, so that is none.
    const std::optional<float> gg = Valore(mCalcolo::SeguiPercorso(progetto, {"Dati_Climatici", "Gradi_Giorno"}));
    return gg && *gg > 0.0f ? gg : std::nullopt;
}

} // namespace mCifreProgetto
