/*
 * Holds the texts that the plant pages offer in their combos, each fixed list as a function-local
 * static that is built on its first call and handed out by const reference. The Voci functions
 * choose between such static lists from a selector and return a copy, or an empty optional when
 * the selector has no list of its own. The index selectors are zero-based positions, not the
 * stored Codice, so the order of the appliance and pipe position lists also steers the branches
 * further down. Moving an entry there means changing those branches with it.
 */
#include "app/liste_impianti.h"

namespace mArrayCombo {

// Emission and regulation page

const QStringList& ListaOriginiCaricoTermico()
{
    // C++ makes the first initialisation of a local static thread-safe, and the returned reference
    // stays valid until program exit. QStringLiteral lays the text out at compile time, so
    // building the list copies no characters.
    static const QStringList lista{
        QStringLiteral("Calcolo da potenza termica di progetto"),
        QStringLiteral("Calcolo automatico secondo UNI/TS 11300-2:2008, Prospetto 17"),
    };
    return lista;
}

const QStringList& ListaTipiPannelli()
{
    static const QStringList lista{
        QStringLiteral("Pannelli integrati nelle strutture e disaccoppiati termicamente"),
        QStringLiteral("Pannelli annegati nelle strutture e non disaccoppiati termicamente"),
    };
    return lista;
}

const QStringList& ListaTipiRegolazione()
{
    // From position 1 on, the odd positions are the variants with climatic compensation: 1 alone,
    // 3 with room control, 5 with zone control. An inserted entry would shift the later positions
    // and change the meaning of codes already saved.
    static const QStringList lista{
        QStringLiteral("Regolazione manuale (termostato di caldaia)"),
        QStringLiteral("Solo climatica (compensazione con sonda esterna)"),
        QStringLiteral("Solo ambiente con regolatore"),
        QStringLiteral("Climatica + ambiente con regolatore"),
        QStringLiteral("Solo zona con regolatore"),
        QStringLiteral("Climatica + zona con regolatore"),
    };
    return lista;
}

const QStringList& ListaCaratteristicheRegolazione()
{
    // The comma in "0,5" is part of the text and does not separate entries. The degree sign
    // becomes UTF-16 at compile time, so the source must stay in the encoding the compiler reads.
    static const QStringList lista{
        QStringLiteral("On off"),
        QStringLiteral("Proporzionale (PI o PID)"),
        QStringLiteral("Proporzionale banda 0,5°C"),
        QStringLiteral("Proporzionale banda  1°C"),
        QStringLiteral("Proporzionale banda  2°C"),
    };
    return lista;
}

const QStringList& ListaOriginiRendimentoRegolazione()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.6.2 Prospetto 20"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiRendimentoEmissione()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.6.1 Prospetti 17/18"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaFunzionamentoVentilatore()
{
    // Codice 1 is the fan that keeps running and 2 the one that stops.
    // mArrayCombo1::ListaFunzionamentoVentilatoreDistribuzione has the two cases the other way
    // round, so a code from one list must not be read with the other.
    static const QStringList lista{
        QStringLiteral("Unità con il ventilatore sempre in funzione"),
        QStringLiteral("Unità con arresto del ventilatore al raggiungimento della temperatura prefissata"),
    };
    return lista;
}

const QStringList& ListaOriginiAusiliariEmissione()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.7.1 Prospetto 25"),
        QStringLiteral("Dati forniti dal fabbricante"),
    };
    return lista;
}

// Domestic hot water generation page

const QStringList& ListaOriginiRendimentoGeneratoreAcs()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  6.9.6 - 3 Prospetto 31"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaTipiApparecchioAcs()
{
    // VociVersioniApparecchioAcs switches on these positions: 0 and 1 are the gas appliances, 2
    // the electric one, 3 the direct-fired one.
    static const QStringList lista{
        QStringLiteral("Generatore a gas di tipo istantaneo per sola produzione di acqua calda sanitaria"),
        QStringLiteral("Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria"),
        QStringLiteral("Bollitore elettrico ad accumulo"),
        QStringLiteral("Bollitori ad accumulo a fuoco diretto"),
    };
    return lista;
}

// Appendix A pipe panel

const QStringList& ListaPosizioniTubazioni()
{
    // VociTipiPosaTubazioni and NomePosizioneTubazioni both rely on these positions, with the
    // buried pipes at 4. A new position needs a branch in each of them.
    static const QStringList lista{
        QStringLiteral("all'interno o in murature affacciate all'interno"),
        QStringLiteral("affacciate all'esterno"),
        QStringLiteral("affacciate su locali non riscaldati"),
        QStringLiteral("in centrale termica"),
        QStringLiteral("interrate"),
    };
    return lista;
}

const QStringList& ListaMetodiTemperaturaMedia()
{
    // Manual input sits in the middle, at position 1 (Codice 2), with the seasonal average after
    // it.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008  Appendice A.3.1"),
        QStringLiteral("Inserimento manuale"),
        QStringLiteral("UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)"),
    };
    return lista;
}

const QStringList& ListaMetodiTemperaturaMediaManuale()
{
    // Here manual input is position 0 (Codice 1), while ListaMetodiTemperaturaMedia has it as
    // Codice 2. A stored code therefore has to be read with the list that was on show when it was
    // saved.
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaTerminaliCircuito()
{
    static const QStringList lista{
        QStringLiteral("Radiatori alta temperatura"),
        QStringLiteral("Radiatori bassa temperatura"),
        QStringLiteral("Ventilconvettori"),
        QStringLiteral("Pannelli radianti annegati"),
        QStringLiteral("Circuiti primari a temperatura costante"),
    };
    return lista;
}

const QStringList& ListaOriginiConduttivitaTerrenoTubi()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008 Appendice A - formula A.18"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiProfonditaIncasso()
{
    // The texts equal those of ListaOriginiConduttivitaTerrenoTubi, but the two lists are separate
    // objects and a change to one does not reach the other.
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008 Appendice A - formula A.18"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiTrasmittanzaTubi()
{
    static const QStringList lista{
        QStringLiteral("UNI/TS 11300-2:2008 Appendice A.5"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiTemperaturaEsterna()
{
    // A one-entry list still tells a choice (Codice 1) from no choice (Codice 0).
    static const QStringList lista{
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

// Materials archive

const QStringList& ListaDatiConduttivita()
{
    static const QStringList lista{
        QStringLiteral("Conduttività"),
        QStringLiteral("Conduttanza"),
    };
    return lista;
}

const QStringList& ListaDatiVapore()
{
    static const QStringList lista{
        QStringLiteral("Fattore di resistenza al vapore acqueo"),
        QStringLiteral("Permeabilità al vapore"),
    };
    return lista;
}

const QStringList& ListaColoriSuperficie()
{
    // The letter and the equals sign are part of the entry, so Descrizione holds "S=Scuro" and not
    // just the colour.
    static const QStringList lista{
        QStringLiteral("S=Scuro"),
        QStringLiteral("M=Medio"),
        QStringLiteral("C=Chiaro"),
    };
    return lista;
}

// Thermal bridges page: origin of the component data

const QStringList& ListaOriginiPonteTermico()
{
    static const QStringList lista{
        QStringLiteral("Da progetto"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

// Variable lists

std::optional<QStringList> VociVersioniApparecchioAcs(qint16 tipoApparecchio)
{
    // Shared by both gas appliance types. Returning it copies the QStringList, which shares its
    // data until someone writes to it, so a caller that edits its copy leaves the static list
    // unchanged.
    static const QStringList gas{
        QStringLiteral("Tipo B con pilota permanente"),
        QStringLiteral("Tipo B senza pilota"),
        QStringLiteral("Tipo C senza pilota"),
    };
    // The single dash gives electric boilers a real entry at position 0. The optional is therefore
    // filled, unlike for an unknown type, and the caller replaces its list.
    static const QStringList elettrico{QStringLiteral("-")};
    static const QStringList fuocoDiretto{
        QStringLiteral("A camera aperta"),
        QStringLiteral("A condensazione"),
    };
    // The selector is the zero-based position, so a stored Codice must be reduced by one first:
    // Codice 4, the direct-fired type, arrives as 3 and gets two versions.
    switch (tipoApparecchio) {
    case 0:
    case 1: return gas;
    case 2: return elettrico;
    case 3: return fuocoDiretto;
    // Covers -1 for no appliance as well as numbers past the list.
    default: return std::nullopt;
    }
}

QStringList VociTerminaliEmissione(float altezzaLocale)
{
    static const QStringList localiAlti{
        QStringLiteral("Generatore d'aria calda singolo a basamento o pensile"),
        QStringLiteral("Aerotermi ad acqua"),
        QStringLiteral("Generatore d'aria calda singolo pensile a condensazione"),
        QStringLiteral("Strisce radianti ad acqua, a vapore, a fuoco diretto"),
        QStringLiteral("Riscaldatori ad infrarossi"),
        QStringLiteral("Pannelli a pavimento annegati"),
        QStringLiteral("Pannelli a pavimento (isolati)"),
    };
    static const QStringList localiNormali{
        QStringLiteral("Radiatori su parete esterna isolata"),
        QStringLiteral("Radiatori su parete interna"),
        QStringLiteral("Ventilconvettori, valori riferiti a Tmedia acqua=45°C"),
        QStringLiteral("Termoconvettori"),
        QStringLiteral("Bocchette in sistemi ad aria calda"),
        QStringLiteral("Pannelli isolati annegati a pavimento"),
        QStringLiteral("Pannelli non isolati annegati a pavimento"),
        QStringLiteral("Pannelli annegati a soffitto"),
        QStringLiteral("Pannelli a parete"),
    };
    // The comparison is strict: exactly 4.0 m still gives the normal-room list, 4.1 m the
    // tall-room one. Zero, a negative height or NaN also end in the normal-room list, so the
    // result is never empty. The same position names different terminals in the two lists: 1 is
    // "Aerotermi ad acqua" in one and "Radiatori su parete interna" in the other.
    return altezzaLocale > 4.0f ? localiAlti : localiNormali;
}

std::optional<QStringList> VociNumeroPiani(qint16 tipoImpianto)
{
    static const QStringList orizzontale{
        QStringLiteral("Fino a 3 piani"),
        QStringLiteral("Oltre 3 piani"),
    };
    static const QStringList montanti{
        QStringLiteral("1 piano"),
        QStringLiteral("2 piani"),
        QStringLiteral("3 piani"),
        QStringLiteral("4 piani"),
        QStringLiteral("5 piani e più"),
    };
    // The numbers match positions 1 and 2 of mArrayCombo1::ListaTipiImpianto, the two centralised
    // plants. Position 0, the autonomous plant, falls to the default and gives no storey list.
    // Five storeys mean position 1 for type 1 but position 4 for type 2.
    switch (tipoImpianto) {
    case 1: return orizzontale;
    case 2: return montanti;
    default: return std::nullopt;
    }
}

std::optional<QStringList> VociTipiPosaTubazioni(qint16 posizioneTubazioni)
{
    static const QStringList inAria{
        QStringLiteral("Tubazioni non isolate correnti in aria"),
        QStringLiteral("Tubazione isolata corrente in aria"),
        QStringLiteral("Tubazione singola incassata nella muratura"),
        QStringLiteral("Tubazioni in coppia incassate nella muratura"),
    };
    static const QStringList interrate{
        QStringLiteral("Tubazioni singole interrate"),
        QStringLiteral("Tubazioni in coppia interrate"),
    };
    // The four positions that are not buried share one set of layouts. Both bounds are tested, so
    // -1 for no choice does not slip in with them.
    if (posizioneTubazioni >= 0 && posizioneTubazioni <= 3)
        return inAria;
    if (posizioneTubazioni == 4)
        return interrate;
    return std::nullopt;
}

} // namespace mArrayCombo

namespace mRiscaldamento {

// Chooses a longer text for the same positions as ListaPosizioniTubazioni: each one is that list's
// entry with "Tubazioni " in front. The texts are written out twice, so a change of wording has to
// be made in both places.
QString NomePosizioneTubazioni(int posizione)
{
    switch (posizione) {
    case 0: return QStringLiteral("Tubazioni all'interno o in murature affacciate all'interno");
    case 1: return QStringLiteral("Tubazioni affacciate all'esterno");
    case 2: return QStringLiteral("Tubazioni affacciate su locali non riscaldati");
    case 3: return QStringLiteral("Tubazioni in centrale termica");
    case 4: return QStringLiteral("Tubazioni interrate");
    default: return QString();
    }
}

} // namespace mRiscaldamento
