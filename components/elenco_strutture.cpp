#include "components/elenco_strutture.h"

#include "app/testi_numerici.h"
#include "document/componenti_archivio.h"

#include <QSet>

namespace {
const QString TagStruttura = QStringLiteral("Struttura");
const QString Id = QStringLiteral("id");
} // namespace

QStringList mElencoStrutture::Codici(const XmlNode& documento)
{
    QStringList c;
    const XmlNode radice = documento.GetRoot();
    for (int i = 0; i < radice.GetNumChildren(); ++i)
        if (radice.GetChild(i).TagEquals(TagStruttura))
            c.append(radice.GetChild(i).GetAttrValue(Id));
    return c;
}

XmlNode mElencoStrutture::Trova(const XmlNode& documento, const QString& codice)
{
    const XmlNode radice = documento.GetRoot();
    for (int i = 0; i < radice.GetNumChildren(); ++i) {
        const XmlNode s = radice.GetChild(i);
        if (s.TagEquals(TagStruttura) && s.GetAttrValue(Id) == codice)
            return s;
    }
    return {};
}

QString mElencoStrutture::CodiceDuplicato(const XmlNode& documento, bool progetto)
{
    const QString prefisso = progetto ? QStringLiteral("===(") : QStringLiteral("---(");
    QSet<int> presi;
    QSet<QString> codici;
    for (const QString& c : Codici(documento)) {
        codici.insert(c);
        if (!c.startsWith(prefisso, Qt::CaseInsensitive))
            continue;
        const int chiusa = c.indexOf(QLatin1Char(')'), prefisso.size());
        bool ok = false;
        const int n = c.mid(prefisso.size(), chiusa < 0 ? -1 : chiusa - prefisso.size()).toInt(&ok);
        if (ok)
            presi.insert(n);
    }
    for (int n = 1; n <= 9999; ++n) {
        if (presi.contains(n))
            continue;
        const QString codice = prefisso + QStringLiteral("%1").arg(n, n <= 999 ? 3 : 4, 10, QLatin1Char('0')) + QLatin1Char(')');
        if (!codici.contains(codice))
            return codice;
    }
    return {};
}

XmlNode mElencoStrutture::DuplicaComponente(const XmlNode& documento, const QString& codice, bool progetto,
                                            QString* nuovoCodice)
{
    const XmlNode sorgente = Trova(documento, codice);
    const QString nuovo = CodiceDuplicato(documento, progetto);
    if (!sorgente || nuovo.isEmpty())
        return {};
    XmlNode copia = sorgente.Clone();
    copia.UpdateAttribute(Id, nuovo);
    const XmlNode radice = documento.GetRoot();
    radice.AddChildTree(copia);
    if (nuovoCodice)
        *nuovoCodice = nuovo;
    return radice.LastChild();
}

bool mElencoStrutture::SpostaComponente(const XmlNode& documento, const QString& codice, bool su)
{
    const XmlNode s = Trova(documento, codice);
    if (!s)
        return false;
    XmlNode vicino = su ? s.PreviousSibling() : s.NextSibling();
    while (vicino && !vicino.TagEquals(TagStruttura))
        vicino = su ? vicino.PreviousSibling() : vicino.NextSibling();
    if (!vicino)
        return false;
    return s.SwapNode(vicino);
}

bool mElencoStrutture::EliminaComponente(const XmlNode& documento, const QString& codice)
{
    const XmlNode s = Trova(documento, codice);
    if (!s)
        return false;
    s.RemoveFromTree();
    return true;
}

void mElencoStrutture::AzzeraDocumento(const XmlNode& documento, bool progetto)
{
    const XmlNode radice = documento.GetRoot();
    radice.RemoveAllChildren();
    radice.RemoveAllAttributes();
    radice.SetTag(QStringLiteral("Strutture"));
    if (!progetto)
        radice.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
}

// --- The list rows, the export and the references -----------------------------------------

namespace {

// Content of a path of children; "" when any step is missing.
QString Contenuto(const XmlNode& da, std::initializer_list<const char*> percorso)
{
    XmlNode n = da;
    for (const char* t : percorso) {
        n = n.GetChildWithTag(QString::fromLatin1(t));
        if (!n)
            return {};
    }
    return n.GetContent();
}

} // namespace

QString mElencoStrutture::TestoTipo(const XmlNode& struttura)
{
    const QString tipo = Contenuto(struttura, {"Tipo_Di_Componente", "Descrizione"});
    if (tipo != QLatin1String("Speciale"))
        return tipo;
    // The attribute and "Tipo_Speciale" hold the same sub-kind; an element
    // written elsewhere may lack the attribute.
    const QString attributo = struttura.GetAttrValue(QStringLiteral("Tipo_Di_Componente"));
    if (!attributo.isEmpty() && attributo != QLatin1String("Speciale"))
        return attributo;
    const QString speciale = Contenuto(struttura, {"Tipo_Speciale", "Descrizione"});
    return speciale.isEmpty() ? tipo : speciale;
}

mElencoStrutture::RigaElencoStrutture mElencoStrutture::RigaDi(const XmlNode& s, bool progetto)
{
    using Icona = RigaElencoStrutture::Icona;
    RigaElencoStrutture r;
    r.Testi[0] = s.GetAttrValue(Id);
    r.Testi[1] = s.GetChildContent(QStringLiteral("Descrizione"));
    r.Testi[2] = s.GetChildContent(QStringLiteral("Descrizione1"));
    r.Testi[3] = TestoTipo(s);
    // The U the component holds, or none: a window saved before its totals
    // were computed has no U, not one of 0.
    const std::optional<double> u = ModuloC::TrasmittanzaComponenteNota(s, r.Testi[3]);
    r.Testi[4] = u ? mGlobal::FormattaNumeroLocale(*u, "0.000") : QString();
    if (!progetto)
        return r;
    struct Verifica
    {
        const char* flag;
        std::initializer_list<const char*> esito;
    };
    const Verifica verifiche[5] = {
        {"Trasmittanza_Termica", {"Dati_Componente", "Output", "Verifica_Trasmittanza", "Verifica"}},
        {"Massa", {"Dati_Componente", "Output", "Verifica_Massa", "Verifica"}},
        {"Sfasamento", {"Dati_Componente", "Output", "Verifica_Trasmittanza_Periodica", "Verifica"}},
        {"Verifica_Igrometrica",
         {"Dati_Componente", "Verifica_Igrometrica", "Condensa_Superficiale", "Esito", "Verifica"}},
        {"Verifica_Igrometrica",
         {"Dati_Componente", "Verifica_Igrometrica", "Condensa_Interstiziale", "Esito", "Verifica"}},
    };
    for (int i = 0; i < 5; ++i) {
        const std::size_t cella = std::size_t(5 + i);
        const QString flag = Contenuto(s, {"Dati_Componente", "Verifiche", verifiche[i].flag});
        if (flag != QLatin1String("True")) {
            r.Testi[cella] = QStringLiteral("-");
            r.Icone[cella] = Icona::Trattino;
            continue;
        }
        const QString esito = Contenuto(s, verifiche[i].esito);
        if (esito == QLatin1String("Positiva")) {
            r.Icone[cella] = Icona::Positiva;
            r.Suggerimenti[cella] = QStringLiteral("Verifica positiva");
        } else if (esito == QLatin1String("Negativa")) {
            r.Icone[cella] = Icona::Negativa;
            r.Suggerimenti[cella] = QStringLiteral("Verifica negativa");
        } else if (i > 0) {
            r.Icone[cella] = Icona::NonRichiesta;
            r.Suggerimenti[cella] = QStringLiteral("Verifica non richiesta");
        }
    }
    return r;
}

XmlNode mElencoStrutture::EsportaComponente(const XmlNode& progetto, const XmlNode& archivio, const QString& codice,
                                            const QString& nuovoCodice)
{
    const XmlNode sorgente = Trova(progetto, codice);
    if (!sorgente || nuovoCodice.isEmpty() || !archivio || Trova(archivio, nuovoCodice))
        return {};
    XmlNode copia = sorgente.Clone();
    copia.UpdateAttribute(Id, nuovoCodice);
    if (XmlNode dati = copia.GetChildWithTag(QStringLiteral("Dati_Componente"))) {
        while (dati.RemoveChild(QStringLiteral("Verifiche"))) {
        }
        while (dati.RemoveChild(QStringLiteral("Verifica_Igrometrica"))) {
        }
        if (XmlNode out = dati.GetChildWithTag(QStringLiteral("Output")))
            for (const char* t : {"Verifica_Trasmittanza", "Verifica_Irradianza", "Verifica_Massa",
                                  "Verifica_Trasmittanza_Periodica", "Verifica_Vetri"})
                while (out.RemoveChild(QString::fromLatin1(t))) {
                }
    }
    XmlNode radice = archivio.GetRoot();
    radice.AddChildTree(copia);
    return radice.LastChild();
}

QStringList mElencoStrutture::Riferimenti(const XmlNode& documentoZone, const QString& codice)
{
    QStringList dove;
    if (!documentoZone || codice.isEmpty())
        return dove;
    const XmlNode radice = documentoZone.GetRoot();
    XmlNode n;
    while ((n = radice.SearchForContent(n, QStringLiteral("Codice_Struttura"), codice))) {
        if (n.GetContent() != codice)
            continue; // "*" in a code is a pattern of the search: keep exact matches only
        QString zona, sezione;
        for (XmlNode p = n.GetParent(); p; p = p.GetParent()) {
            if (sezione.isEmpty() && p.GetParent() && p.GetParent().TagEquals(QStringLiteral("Involucro")))
                sezione = p.GetTag();
            if (p.TagEquals(QStringLiteral("Zona"))) {
                // A zone is named by its "id"; older documents may hold a "Nome".
                zona = p.GetAttrValue(QStringLiteral("id"));
                if (zona.isEmpty())
                    zona = p.GetChildContent(QStringLiteral("Nome"));
                if (zona.isEmpty())
                    zona = p.GetAttrValue(QStringLiteral("Nome"));
                break;
            }
        }
        QString testo = QStringLiteral("Zona ") + zona;
        if (!sezione.isEmpty())
            testo += QStringLiteral(": ") + sezione;
        if (!dove.contains(testo))
            dove.append(testo);
    }
    return dove;
}

QString mElencoStrutture::ProteggiMarkup(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case '<': r += QStringLiteral("&#x003c;"); break;
        case '>': r += QStringLiteral("&#x003e;"); break;
        case '&': r += QStringLiteral("&#x0026;"); break;
        case '"': r += QStringLiteral("&#x0022;"); break;
        case '\'': r += QStringLiteral("&#x0027;"); break;
        default: r += c;
        }
    }
    return r;
}
