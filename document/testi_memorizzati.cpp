#include "document/testi_memorizzati.h"

#include "document/sezioni/sezioni_comuni.h"

#include <QHash>
#include <QList>

#include <cmath>
#include <optional>
#include <utility>

namespace mTestiMemorizzati {

namespace {

const QString kCodice = QStringLiteral("Codice");
const QString kDescrizione = QStringLiteral("Descrizione");

struct Numero
{
    double valore = 0.0;
    int cifre = 0;  // significant digits written
};

// A number in a plain form: blanks around, "-" or nothing, digits with one
// "." or one "," (never both), an exponent "e" or "E" with its sign. The
// exotic forms some readers also take ("+", "%", "&H", grouped thousands)
// are left out, since not every reader takes them alike.
std::optional<Numero> NumeroSemplice(QStringView testo)
{
    const QStringView t = testo.trimmed();
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'-')
        ++i;
    int cifre = 0;
    int significative = 0;
    int zeriInAttesa = 0;  // zeros after the last other digit
    bool separatore = false;
    bool iniziata = false;  // a digit other than a leading zero seen
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 0x80) {
            ++cifre;
            if (c != u'0') {
                significative += zeriInAttesa + 1;
                zeriInAttesa = 0;
                iniziata = true;
            } else if (iniziata) {
                ++zeriInAttesa;
            }
        } else if ((c == u'.' || c == u',') && !separatore) {
            separatore = true;
        } else {
            break;
        }
    }
    // Zeros that close the integer part are digits of the value ("1000").
    if (!separatore)
        significative += zeriInAttesa;
    if (cifre == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            ++i;
        const qsizetype inizio = i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80)
            ++i;
        if (i == inizio)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double v = t.toString().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return Numero{v, significative};
}

bool Foglia(const XmlNode& e)
{
    return e.GetNumChildren() == 0;
}

// An element with nothing in it (the blank record of a list).
bool Vuoto(const XmlNode& e)
{
    return Foglia(e) && e.NumAttributes() == 0 && e.VistaContenuto().isEmpty();
}

bool StessoValore(QStringView memorizzato, QStringView scritto)
{
    if (memorizzato == scritto)
        return true;
    const std::optional<Numero> a = NumeroSemplice(memorizzato);
    if (!a)
        return false;
    const std::optional<Numero> b = NumeroSemplice(scritto);
    if (!b)
        return false;
    if (a->valore == b->valore)
        return true;
    // A value the writer gives in single precision (seven digits at most)
    // holds no more than a single: a stored text with more digits that reads
    // as the single written so is the same value.
    if (b->cifre > 7)
        return false;
    const float singolo = static_cast<float>(a->valore);
    return QString::number(static_cast<double>(singolo), 'g', 7).toDouble() == b->valore;
}

// A list choice: an element of a "Codice", a number, and a "Descrizione"
// alone (a layer's material code beside its description is no choice: the
// description comes from the archive).
bool Scelta(const XmlNode& elemento)
{
    return elemento.GetNumChildren() == 2 && elemento.FirstChild().TagEquals(kCodice)
           && elemento.LastChild().TagEquals(kDescrizione)
           && NumeroSemplice(elemento.FirstChild().VistaContenuto()).has_value();
}

// A choice's description: a "Descrizione" beside a "Codice" of the same value.
bool StessaScelta(const XmlNode& memorizzato, const XmlNode& scritto)
{
    if (!scritto.TagEquals(kDescrizione))
        return false;
    if (!Scelta(memorizzato.GetParent()) || !Scelta(scritto.GetParent()))
        return false;
    const QStringView prima = memorizzato.VistaContenuto().trimmed();
    if (!prima.isEmpty() && prima.compare(scritto.VistaContenuto().trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    const XmlNode padrePrima = memorizzato.GetParent();
    const XmlNode padre = scritto.GetParent();
    const XmlNode codicePrima = padrePrima.GetChildWithTag(kCodice);
    const XmlNode codice = padre.GetChildWithTag(kCodice);
    if (!codicePrima || !codice || !Foglia(codicePrima) || !Foglia(codice))
        return false;
    return StessoValore(codicePrima.VistaContenuto(), codice.VistaContenuto());
}

void Attributi(const XmlNode& memorizzato, const XmlNode& scritto)
{
    const int n = scritto.NumAttributes();
    for (int i = 0; i < n; ++i) {
        const QString nome = scritto.GetAttributeName(i);
        if (!memorizzato.HasAttribute(nome))
            continue;
        const QString prima = memorizzato.GetAttrValue(nome);
        const QString ora = scritto.GetAttributeValue(i);
        if (prima != ora && StessoValore(prima, ora))
            scritto.SetAttributeValue(i, prima);
    }
}

void Mantieni(const XmlNode& memorizzato, const XmlNode& scritto)
{
    if (scritto.NumAttributes() > 0)
        Attributi(memorizzato, scritto);
    if (Foglia(scritto)) {
        if (!Foglia(memorizzato))
            return;
        const QStringView prima = memorizzato.VistaContenuto();
        const QStringView ora = scritto.VistaContenuto();
        if (prima != ora && (StessoValore(prima, ora) || StessaScelta(memorizzato, scritto)))
            scritto.SetContent(prima.toString());
        return;
    }
    // The children in the same order of tags are paired by place, the usual
    // case; from the first difference on, by tag and place among the
    // brothers with that tag.
    XmlNode figlio = scritto.FirstChild();
    XmlNode accanto = memorizzato.FirstChild();
    bool appaiati = true;
    QHash<QString, QList<XmlNode>> perTag;
    QHash<QString, int> visti;
    for (; figlio; figlio = figlio.NextSibling()) {
        const QStringView tag = figlio.VistaTag();
        XmlNode compagno;
        // A blank record of a list that the save dropped: the records after
        // it stay paired with their own stored text.
        if (appaiati && !Foglia(figlio)) {
            while (accanto && accanto.VistaTag() == tag && Vuoto(accanto)) {
                const XmlNode dopo = accanto.NextSibling();
                if (!dopo || dopo.VistaTag() != tag)
                    break;
                accanto = dopo;
            }
        }
        if (appaiati && accanto && accanto.VistaTag() == tag) {
            compagno = std::move(accanto);
            accanto = compagno.NextSibling();
        } else {
            if (appaiati) {
                appaiati = false;
                for (XmlNode m = memorizzato.FirstChild(); m; m = m.NextSibling())
                    perTag[m.GetTag()].append(m);
                for (XmlNode s = scritto.FirstChild(); s != figlio; s = s.NextSibling())
                    ++visti[s.GetTag()];
            }
            const QString nome = tag.toString();
            const int posto = visti[nome]++;
            const QList<XmlNode> stessi = perTag.value(nome);
            if (posto < stessi.size())
                compagno = stessi.at(posto);
        }
        if (compagno)
            Mantieni(compagno, figlio);
    }
}

// A value of a group of brothers: its path ("Tag[n]/Tag[n]/...", an
// attribute "/@name"), its text, its element (null for an attribute) and its
// path in words.
struct Valore
{
    QString percorso;
    QString testo;
    XmlNode elemento;
    QString parole;
};

// Every text and attribute below the element, in the order of the file.
void Valori(const XmlNode& nodo, const QString& percorso, const QString& parole, QList<Valore>& valori)
{
    for (int a = 0; a < nodo.NumAttributes(); ++a)
        valori.append({percorso + QStringLiteral("/@") + nodo.GetAttributeName(a), nodo.GetAttributeValue(a), XmlNode(),
                       parole + QStringLiteral(" / ") + nodo.GetAttributeName(a)});
    if (Foglia(nodo)) {
        valori.append({percorso, nodo.GetContent(), nodo, parole});
        return;
    }
    QHash<QString, int> contati;
    QHash<QString, int> totali;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling())
        ++totali[f.GetTag()];
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        const QString tag = f.GetTag();
        const int n = ++contati[tag];
        QString nome = Sezioni::NomeLeggibile(tag);
        if (totali.value(tag) > 1)
            nome += QStringLiteral(" %1").arg(n);
        Valori(f, percorso + u'/' + tag + u'[' + QString::number(n) + u']', parole + QStringLiteral(" / ") + nome,
               valori);
    }
}

QList<Valore> ValoriGruppo(const QList<XmlNode>& elementi, const QString& gruppo)
{
    QList<Valore> valori;
    for (qsizetype i = 0; i < elementi.size(); ++i) {
        QString parole = gruppo;
        if (elementi.size() > 1)
            parole += QStringLiteral(" %1").arg(i + 1);
        Valori(elementi.at(i), QString::number(i + 1), parole, valori);
    }
    return valori;
}

// The description of a list entry written beside the same code as stored.
bool DescrizioneDellaStessaVoce(const Valore& memorizzato, const Valore& scritto)
{
    if (!memorizzato.elemento || !scritto.elemento || !scritto.elemento.TagEquals(kDescrizione)
        || scritto.testo.trimmed().isEmpty())
        return false;
    const XmlNode codicePrima = memorizzato.elemento.GetParent().GetChildWithTag(kCodice);
    const XmlNode codice = scritto.elemento.GetParent().GetChildWithTag(kCodice);
    if (!codicePrima || !codice || !Foglia(codicePrima) || !Foglia(codice))
        return false;
    const std::optional<Numero> voce = NumeroSemplice(codice.VistaContenuto());
    return voce && voce->valore >= 1.0 && StessoValore(codicePrima.VistaContenuto(), codice.VistaContenuto());
}

// A number in a form the readers take ("+40", "50%", ".5") written again in
// the writers' form: the same value, in double or in single precision.
bool StessoNumeroLetto(const QString& memorizzato, const QString& scritto)
{
    if (scritto.trimmed().isEmpty())
        return false;
    const std::optional<double> prima = Sezioni::NumeroLeggibile(memorizzato);
    const std::optional<double> ora = Sezioni::NumeroLeggibile(scritto);
    return prima && ora
           && (*prima == *ora || static_cast<float>(*prima) == static_cast<float>(*ora));
}

} // namespace

QStringList ValoriNonRiscritti(const QList<XmlNode>& memorizzati, const QList<XmlNode>& scritti, const QString& gruppo)
{
    if (memorizzati.size() == scritti.size()) {
        bool uguali = true;
        for (qsizetype i = 0; i < memorizzati.size() && uguali; ++i)
            uguali = memorizzati.at(i).GetXml() == scritti.at(i).GetXml();
        if (uguali)
            return {};
    }
    QHash<QString, Valore> dopo;
    for (Valore& v : ValoriGruppo(scritti, gruppo))
        dopo.insert(v.percorso, std::move(v));
    QStringList persi;
    for (const Valore& v : ValoriGruppo(memorizzati, gruppo)) {
        if (v.testo.trimmed().isEmpty())
            continue;
        const auto scritto = dopo.constFind(v.percorso);
        if (scritto != dopo.cend()
            && (scritto->testo == v.testo || StessoNumeroLetto(v.testo, scritto->testo)
                || DescrizioneDellaStessaVoce(v, *scritto)))
            continue;
        QString testo = v.testo.trimmed();
        if (testo.size() > 40)
            testo = testo.left(37) + QStringLiteral("...");
        persi << QStringLiteral("%1 (\"%2\")").arg(v.parole, testo);
    }
    return persi;
}

bool StessoNumero(const QString& memorizzato, const QString& scritto)
{
    return StessoValore(memorizzato, scritto);
}

void MantieniTesti(const XmlNode& memorizzato, const XmlNode& scritto)
{
    if (!memorizzato || !scritto || !memorizzato.TagEquals(scritto.GetTag()))
        return;
    Mantieni(memorizzato, scritto);
}

} // namespace mTestiMemorizzati
