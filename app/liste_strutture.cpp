/*
 * Supplies the fixed texts behind the choices of the components editor, from component kind to
 * humidity class. A list owned here is a function-local static, built on the first call and
 * returned by const reference, so callers may ask in any order and keep the reference while the
 * program runs. Shutter kinds and permeabilities are forwarded from ModuloB, and the offered
 * component kinds come back by value because they may be a shortened copy.
 */
#include "app/liste_strutture.h"

#include "app/liste_zona.h"

namespace mListeStrutture {

namespace {
// The standard the table entries are joined to (one trailing blank).
QString Norma113001() { return QStringLiteral("UNI/TS 11300-1:2008 "); }
} // namespace

const QStringList& ListaTipiComponente()
{
    static const QStringList lista{
        QStringLiteral("Opaco"),
        QStringLiteral("Trasparente"),
        QStringLiteral("Ponte termico"),
        QStringLiteral("Speciale"),
    };
    return lista;
}

QStringList TipiComponenteOfferti(bool progetto)
{
    // Cutting only at the end keeps indexes equal in both variants: "Ponte termico" is 2 either
    // way, while "Speciale" (3) is absent from the archive's list.
    return progetto ? ListaTipiComponente() : ListaTipiComponente().mid(0, 3);
}

const QStringList& ListaTipiSpeciale()
{
    static const QStringList lista{
        QStringLiteral("Pavimento"),
        QStringLiteral("Cassonetto"),
    };
    return lista;
}

const QStringList& ListaOriginiDatiOpaco()
{
    static const QStringList lista{
        QStringLiteral("Da stratigrafia"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaGiaciture()
{
    static const QStringList lista{
        QStringLiteral("VE=Verticale esterno"),
        QStringLiteral("SE=Solaio esterno(flusso ascendente)"),
        QStringLiteral("PE=Pavimento esterno(flusso discendente)"),
        QStringLiteral("VI=Verticale interno"),
        QStringLiteral("SI=Solaio interno(flusso ascendente)"),
        QStringLiteral("PI=Pavimento interno(flusso discendente)"),
        QStringLiteral("VT=Verticale terreno"),
        QStringLiteral("PT=Pavimento terreno"),
    };
    return lista;
}

const QStringList& ListaTipiSerramento()
{
    static const QStringList lista{
        QStringLiteral("Finestra singola"),
        QStringLiteral("Finestra doppia"),
        QStringLiteral("Finestra accoppiata"),
    };
    return lista;
}

const QStringList& ListaOriginiDatiFinestrati()
{
    static const QStringList lista{
        QStringLiteral("Procedura analitica (UNI EN ISO 10077-1:2007)"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiDatiTapparelle()
{
    // The joined text is "UNI/TS 11300-1:2008 Prospetto C.4". ModuloB::ListaOriginiChiusure writes
    // "prospetto" in lower case, so match the two lists by index, not by text.
    static const QStringList lista{
        Norma113001() + QStringLiteral("Prospetto C.4"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

// The same shutter kinds and permeabilities as the windows page: one text each.
const QStringList& ListaTipiTapparella()
{
    // Returns the very object ModuloB owns, so an edit there changes the component shutters as
    // well.
    return ModuloB::ListaTipiChiusura();
}

const QStringList& ListaPermeabilitaTapparella()
{
    return ModuloB::ListaPermeabilitaChiusura();
}

const QStringList& ListaTipiPavimento()
{
    static const QStringList lista{
        QStringLiteral("Su terreno (UNI EN ISO 13370:2007 par. 9.1)"),
        QStringLiteral("Su spazio aerato (UNI EN ISO 13370:2007 par. 9.2)"),
        QStringLiteral("Piano interrato (UNI EN ISO 13370:2007 par. 9.3)"),
        QStringLiteral("Su piano interrato non riscaldato (UNI EN ISO 13370:2007 par. 9.4)"),
    };
    return lista;
}

const QStringList& ListaOriginiCassonetti()
{
    static const QStringList lista{
        Norma113001() + QStringLiteral("Prospetto A.2"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaVersi()
{
    // Same sequence as the groups of ListaGiaciture: its indexes 0-2 face outside, 3-5 inside and
    // 6-7 the ground.
    static const QStringList lista{
        QStringLiteral("Esterno"),
        QStringLiteral("Interno"),
        QStringLiteral("Terreno"),
    };
    return lista;
}

const QStringList& ListaOriginiTemperaturaInterna()
{
    static const QStringList lista{
        QStringLiteral("UNI EN ISO 13788 N.A. 1.2"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaOriginiPressioneInterna()
{
    // Manual entry is at index 4 here, whereas the other origin lists of this file have it at 1.
    static const QStringList lista{
        QStringLiteral("Uso delle classi di umidità interna"),
        QStringLiteral("Condizioni di umidità relativa interne costanti"),
        QStringLiteral("Ricambio d'aria costante e produzione di vapore nota"),
        QStringLiteral("Ricambio d'aria variabile e produzione di vapore nota"),
        QStringLiteral("Inserimento manuale"),
    };
    return lista;
}

const QStringList& ListaClassiUmidita()
{
    // The leading number is index + 1, so class 3 is at index 2. The fourth entry is one text
    // split over two adjacent literals; the blank after "riscaldati" keeps the words apart once
    // they are joined.
    static const QStringList lista{
        QStringLiteral("1 - Magazzini"),
        QStringLiteral("2 - Uffici, negozi"),
        QStringLiteral("3 - Alloggi con basso indice di affollamento"),
        QStringLiteral("4 - Alloggi con alto indice di affollamento, palestre, cucine, cantine, edifici riscaldati "
                       "con sistemi a gas senza camino"),
        QStringLiteral("5 - Edifici speciali (lavanderie, distillerie, piscine)"),
    };
    return lista;
}

} // namespace mListeStrutture
