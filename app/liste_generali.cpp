#include "app/liste_generali.h"

namespace ModuloA {

// General and climatic data pages (CaricaListeGenerali)

const QStringList& ListaZoneGeografiche()
{
    static const QStringList lista{
        QStringLiteral("Italia settentrionale transpadana"),
        QStringLiteral("Italia settentrionale cispadana"),
        QStringLiteral("Italia centrale e meridionale"),
        QStringLiteral("Sicilia"),
        QStringLiteral("Sardegna"),
    };
    return lista;
}

const QStringList& NomiMesiBrevi()
{
    static const QStringList lista{
        QStringLiteral("gen"),
        QStringLiteral("feb"),
        QStringLiteral("mar"),
        QStringLiteral("apr"),
        QStringLiteral("mag"),
        QStringLiteral("giu"),
        QStringLiteral("lug"),
        QStringLiteral("ago"),
        QStringLiteral("set"),
        QStringLiteral("ott"),
        QStringLiteral("nov"),
        QStringLiteral("dic"),
    };
    return lista;
}

const QStringList& ListaTipiEdificio()
{
    static const QStringList lista{
        QStringLiteral("Edifici residenziali"),
        QStringLiteral("Edifici non residenziali"),
    };
    return lista;
}

const QStringList& ListaAmbitiIntervento()
{
    static const QStringList lista{
        QStringLiteral("1|Edificio di nuova costruzione"),
        QStringLiteral("2|Ristrutturazione integrale degli elementi edilizi di edifici esistenti (sup. utile > 1000 m²)"),
        QStringLiteral("3|Demolizione e ricostruzione di edifici esistenti (sup. utile > 1000 m²)"),
        QStringLiteral("4|Ampliamento dell'edificio (volume ampliato > 20% dell'esistente)"),
        QStringLiteral("5|Ristrutturazione totale o parziale, manutenzione straordinaria (s.u. < 1000 m² e ampliamento vol. < 20%)"),
        QStringLiteral("6|Nuova installazione di impianti termici in edifici esistenti o ristrutturatazione degli impianti"),
        QStringLiteral("7|Sostituzione di generatore di calore"),
        QStringLiteral("10|Attestato di certificazione energetica"),
    };
    return lista;
}

const QStringList& ListaMetodiCalcolo()
{
    static const QStringList lista{
        QStringLiteral("Metodo calcolato di progetto"),
        QStringLiteral("Metodo di calcolo da rilievo sull'edificio o standard"),
    };
    return lista;
}

const QStringList& ListaOriginiSuperficieDisperdente()
{
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Automatico (somma delle superfici disperdenti)"),
    };
    return lista;
}

const QStringList& ListaOriginiSuperficieUtile()
{
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Automatico (somma superfici definite in \"Apporti termici interni\")"),
    };
    return lista;
}

const QStringList& ListaOriginiDato()
{
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("Automatico"),
    };
    return lista;
}

const QStringList& ListaOriginiConduttivitaTerreno()
{
    static const QStringList lista{
        QStringLiteral("UNI EN ISO 13370:2007 tabella 1"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaCategorieTerreno()
{
    static const QStringList lista{
        QStringLiteral("Argilla o fango"),
        QStringLiteral("Sabbia o ghiaia"),
        QStringLiteral("Roccia omogenea"),
    };
    return lista;
}

const QStringList& ListaOriginiGradiGiorno()
{
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("UNI 10349"),
    };
    return lista;
}

std::span<const VoceAmbitoIntervento> TabellaAmbitiIntervento()
{
    static const VoceAmbitoIntervento tabella[] = {
        {1, u"Edificio di nuova costruzione"},
        {2, u"Ristrutturazione integrale degli elementi edilizi di edifici esistenti (sup. utile > 1000 m²)"},
        {3, u"Demolizione e ricostruzione di edifici esistenti (sup. utile > 1000 m²)"},
        {4, u"Ampliamento dell'edificio (volume ampliato > 20% dell'esistente)"},
        {5, u"Ristrutturazione totale o parziale, manutenzione straordinaria (s.u. < 1000 m² e ampliamento vol. < 20%)"},
        {6, u"Nuova installazione di impianti termici in edifici esistenti o ristrutturatazione degli impianti"},
        {7, u"Sostituzione di generatore di calore"},
        {10, u"Attestato di certificazione energetica"},
    };
    return tabella;
}

} // namespace ModuloA
