#include "document/testi_memorizzati.h"

#include <algorithm>

#include <QHash>
#include <QRegularExpression>

#include "document/sezioni/sezioni_comuni.h"

#include <QHash>
#include <QList>

#include <charconv>
#include <cmath>
#include <limits>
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
    // Read from the characters where they are (this runs for every value an
    // alignment writes): a plain form reads to the same nearest double either
    // way; zero with a sign, the edge of the range and beyond take the
    // general reading.
    if (t.size() < 64) {
        char testo[64];
        for (qsizetype k = 0; k < t.size(); ++k) {
            const char16_t c = t[k].unicode();
            testo[k] = c == u',' ? '.' : char(c);
        }
        double v = 0.0;
        const auto [fine, errore] = std::from_chars(testo, testo + t.size(), v, std::chars_format::general);
        if (errore == std::errc() && fine == testo + t.size() && std::isfinite(v)
            && (v == 0.0 ? t.front() != u'-' : std::fabs(v) >= std::numeric_limits<double>::min()))
            return Numero{v, significative};
    }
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
    // Older files hold some entries with two blanks between words ("UNI/TS
    // 11300-2:2008  Prospetto 30"): the same entry, kept as the file held it.
    const QString prima = memorizzato.GetContent().simplified();
    if (!prima.isEmpty() && prima.compare(scritto.GetContent().simplified(), Qt::CaseInsensitive) != 0)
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

// A number in a form the readers take ("+40", "50%", ".5") written again in
// the writers' form: the same value, in double or in single precision.
bool StessoNumeroLetto(const QString& memorizzato, const QString& scritto)
{
    if (scritto.trimmed().isEmpty())
        return false;
    const std::optional<double> prima = Sezioni::NumeroLeggibile(memorizzato);
    const std::optional<double> ora = Sezioni::NumeroLeggibile(scritto);
    return prima && ora && (*prima == *ora || static_cast<float>(*prima) == static_cast<float>(*ora));
}

bool StessoTesto(const QString& memorizzato, const QString& scritto)
{
    return memorizzato == scritto || StessoValore(memorizzato, scritto) || StessoNumeroLetto(memorizzato, scritto);
}

// A stored 0 written again empty: the same box. A box the pages take only
// above 0 reads a stored 0 as emptied and writes it empty, and so does a
// figure they do not read (an area its automatic origin leaves out): the 0
// of a file written before is no value the page leaves out.
bool ZeroRiscrittoVuoto(const QString& memorizzato, const XmlNode& scritto)
{
    return scritto.VistaContenuto().trimmed().isEmpty() && Sezioni::NumeroLeggibile(memorizzato) == 0.0;
}

// The description of a list entry written beside the same code as stored.
bool DescrizioneDellaStessaVoce(const XmlNode& memorizzato, const XmlNode& scritto)
{
    if (!scritto.TagEquals(kDescrizione) || scritto.VistaContenuto().trimmed().isEmpty())
        return false;
    const XmlNode codicePrima = memorizzato.GetParent().GetChildWithTag(kCodice);
    const XmlNode codice = scritto.GetParent().GetChildWithTag(kCodice);
    if (!codicePrima || !codice || !Foglia(codicePrima) || !Foglia(codice))
        return false;
    const std::optional<Numero> voce = NumeroSemplice(codice.VistaContenuto());
    return voce && voce->valore >= 1.0 && StessoValore(codicePrima.VistaContenuto(), codice.VistaContenuto());
}

// The path of a stored element in words, from the group down: a tag, with
// its place where brothers share it.
QString Parole(const XmlNode& elemento, const XmlNode& radice, const QString& gruppo, qsizetype postoRadice,
               qsizetype elementiGruppo)
{
    QStringList parti;
    for (XmlNode e = elemento; e && e != radice; e = e.GetParent()) {
        const XmlNode padre = e.GetParent();
        int posto = 0;
        int stessi = 0;
        for (XmlNode f = padre ? padre.FirstChild() : XmlNode(); f; f = f.NextSibling()) {
            if (!f.TagEquals(e.GetTag()))
                continue;
            ++stessi;
            if (f == e)
                posto = stessi;
        }
        QString nome = Sezioni::NomeLeggibile(e.GetTag());
        if (stessi > 1)
            nome += QStringLiteral(" %1").arg(posto);
        parti.prepend(nome);
    }
    QString testa = gruppo;
    if (elementiGruppo > 1)
        testa += QStringLiteral(" %1").arg(postoRadice + 1);
    parti.prepend(testa);
    return parti.join(QStringLiteral(" / "));
}

struct Confronto
{
    XmlNode radice;
    QString gruppo;
    qsizetype posto = 0;
    qsizetype elementi = 0;
    int mostrati = 0;
    ValoriPersi persi;

    void Perso(const XmlNode& elemento, const QString& attributo, const QString& testo)
    {
        // Only the values told are put in words: a long list may lose
        // thousands, and naming each walks its brothers.
        if (persi.numero++ >= mostrati)
            return;
        QString parole = Parole(elemento, radice, gruppo, posto, elementi);
        if (!attributo.isEmpty())
            parole += QStringLiteral(" / ") + attributo;
        QString mostrato = testo.trimmed();
        if (mostrato.size() > 40)
            mostrato = mostrato.left(37) + QStringLiteral("...");
        persi.primi << QStringLiteral("%1 (\"%2\")").arg(parole, mostrato);
    }

    // Every value of `memorizzato` that `scritto` (null: none) does not hold.
    void Confronta(const XmlNode& memorizzato, const XmlNode& scritto)
    {
        for (int i = 0; i < memorizzato.NumAttributes(); ++i) {
            const QString valore = memorizzato.GetAttributeValue(i);
            if (valore.trimmed().isEmpty())
                continue;
            const QString nome = memorizzato.GetAttributeName(i);
            if (!scritto || !scritto.HasAttribute(nome) || !StessoTesto(valore, scritto.GetAttrValue(nome)))
                Perso(memorizzato, nome, valore);
        }
        if (Foglia(memorizzato)) {
            const QStringView testo = memorizzato.VistaContenuto();
            if (testo.trimmed().isEmpty())
                return;
            if (scritto && Foglia(scritto)
                && (StessoTesto(testo.toString(), scritto.GetContent()) || DescrizioneDellaStessaVoce(memorizzato, scritto)
                    || ZeroRiscrittoVuoto(testo.toString(), scritto)))
                return;
            Perso(memorizzato, QString(), testo.toString());
            return;
        }
        // Brothers in the same order of tags are paired by place, the usual
        // case; from the first difference on, by tag and place among the
        // brothers with that tag.
        XmlNode accanto = scritto ? scritto.FirstChild() : XmlNode();
        bool appaiati = true;
        QHash<QString, QList<XmlNode>> perTag;
        QHash<QString, int> visti;
        for (XmlNode figlio = memorizzato.FirstChild(); figlio; figlio = figlio.NextSibling()) {
            XmlNode compagno;
            if (appaiati && accanto && accanto.VistaTag() == figlio.VistaTag()) {
                compagno = accanto;
                accanto = accanto.NextSibling();
            } else if (scritto) {
                if (appaiati) {
                    appaiati = false;
                    for (XmlNode s = scritto.FirstChild(); s; s = s.NextSibling())
                        perTag[s.GetTag()].append(s);
                    for (XmlNode m = memorizzato.FirstChild(); m != figlio; m = m.NextSibling())
                        ++visti[m.GetTag()];
                }
                const QString tag = figlio.GetTag();
                const int n = visti[tag]++;
                const QList<XmlNode> stessi = perTag.value(tag);
                if (n < stessi.size())
                    compagno = stessi.at(n);
            }
            Confronta(figlio, compagno);
        }
    }
};

} // namespace

ValoriPersi ValoriNonRiscritti(const QList<XmlNode>& memorizzati, const QList<XmlNode>& scritti, const QString& gruppo,
                               int mostrati)
{
    Confronto c;
    c.gruppo = gruppo;
    c.mostrati = mostrati;
    c.elementi = memorizzati.size();
    for (qsizetype i = 0; i < memorizzati.size(); ++i) {
        c.radice = memorizzati.at(i);
        c.posto = i;
        c.Confronta(memorizzati.at(i), i < scritti.size() ? scritti.at(i) : XmlNode());
    }
    return c.persi;
}

namespace {

// The element as text without its blank records and empty fields, which the
// compaction of a list before a save or a calculation drops without changing
// a value; false, nothing added, when nothing is left of it.
bool Impronta(const XmlNode& e, QString& testo)
{
    const qsizetype inizio = testo.size();
    testo += u'<';
    testo += e.VistaTag();
    bool pieno = false;
    for (int i = 0; i < e.NumAttributes(); ++i) {
        testo += u' ' + e.GetAttributeName(i) + QStringLiteral("=\"") + e.GetAttributeValue(i) + u'"';
        pieno = true;
    }
    testo += u'>';
    const QStringView contenuto = e.VistaContenuto();
    if (!contenuto.trimmed().isEmpty()) {
        testo += contenuto;
        pieno = true;
    }
    for (XmlNode f = e.FirstChild(); f; f = f.NextSibling())
        pieno = Impronta(f, testo) || pieno;
    testo += QStringLiteral("</>");
    if (!pieno)
        testo.truncate(inizio);
    return pieno;
}

} // namespace

// The children of a section with one tag.
QList<XmlNode> FigliConTag(const XmlNode& sezione, const QString& tag)
{
    QList<XmlNode> figli;
    for (XmlNode f = sezione ? sezione.FirstChild() : XmlNode(); f; f = f.NextSibling())
        if (f.TagEquals(tag))
            figli.append(f);
    return figli;
}

QString TestoFigli(const QList<XmlNode>& figli)
{
    QString testo;
    for (const XmlNode& f : figli)
        Impronta(f, testo);
    return testo;
}


void RimettiFigli(const XmlNode& nuova, const QList<XmlNode>& memorizzati, const QString& tag, bool copia)
{
    const QList<XmlNode> scritte = FigliConTag(nuova, tag);
    QList<XmlNode> memorizzate;
    for (const XmlNode& f : memorizzati)
        if (f.TagEquals(tag))
            memorizzate.append(copia ? f.Clone() : f);
    // Where they go: in the place of the written ones; a part the page
    // does not write at all (an element this program does not know)
    // after the written children of the tag that stood before it.
    XmlNode dopoDi;
    if (scritte.isEmpty() && !memorizzate.isEmpty()) {
        qsizetype primo = 0;
        while (primo < memorizzati.size() && !memorizzati.at(primo).TagEquals(tag))
            ++primo;
        for (qsizetype i = primo - 1; i >= 0 && !dopoDi; --i)
            if (const QList<XmlNode> gemelle = FigliConTag(nuova, memorizzati.at(i).GetTag()); !gemelle.isEmpty())
                dopoDi = gemelle.last();
    }
    QList<XmlNode> ordine;
    bool messe = false;
    const auto metti = [&] {
        ordine.append(memorizzate);
        messe = true;
    };
    if (scritte.isEmpty() && !dopoDi)
        metti();
    for (XmlNode f = nuova.FirstChild(); f; f = f.NextSibling()) {
        if (f.TagEquals(tag)) {
            if (!messe)
                metti();
            continue;
        }
        ordine.append(f);
        if (f == dopoDi)
            metti();
    }
    if (!messe)
        metti();
    for (const XmlNode& f : scritte)
        f.RemoveFromTree();
    for (const XmlNode& f : std::as_const(ordine))
        nuova.MoveChildTree(f);
}

bool ElementiNonScritti(const QList<XmlNode>& memorizzati, const QList<XmlNode>& scritti)
{
    QHash<QString, int> visti;
    for (const XmlNode& m : memorizzati) {
        const int n = visti[m.GetTag()]++;
        XmlNode compagno;
        int stessi = 0;
        for (const XmlNode& s : scritti)
            if (s.TagEquals(m.GetTag()) && stessi++ == n) {
                compagno = s;
                break;
            }
        if (!compagno) {
            QString testo;
            if (Impronta(m, testo))
                return true;
            continue;
        }
        if (AttributiNonScritti(m, compagno))
            return true;
        QList<XmlNode> figliM, figliS;
        for (XmlNode f = m.FirstChild(); f; f = f.NextSibling())
            figliM.append(f);
        for (XmlNode f = compagno.FirstChild(); f; f = f.NextSibling())
            figliS.append(f);
        if (!figliM.isEmpty() && ElementiNonScritti(figliM, figliS))
            return true;
    }
    return false;
}

XmlNode AttributiNonScritti(const XmlNode& memorizzato, const XmlNode& scritto)
{
    XmlNode attributi;
    for (int i = 0; memorizzato && i < memorizzato.NumAttributes(); ++i) {
        const QString nome = memorizzato.GetAttributeName(i);
        const QString valore = memorizzato.GetAttributeValue(i);
        if (valore.trimmed().isEmpty() || (scritto && scritto.HasAttribute(nome)))
            continue;
        if (!attributi)
            attributi = XmlNode::NuovoDocumento(memorizzato.GetTag());
        attributi.AddAttribute(nome, valore);
    }
    return attributi;
}

void RimettiAttributi(const XmlNode& memorizzato, const XmlNode& scritto)
{
    for (int i = 0; memorizzato && scritto && i < memorizzato.NumAttributes(); ++i)
        if (const QString nome = memorizzato.GetAttributeName(i); !scritto.HasAttribute(nome))
            scritto.AddAttribute(nome, memorizzato.GetAttributeValue(i));
}

int TogliGiaNominati(ValoriPersi& persi, const QStringList& rifiuti)
{
    if (rifiuti.isEmpty())
        return 0;
    return int(persi.primi.removeIf([&](const QString& voce) {
        const qsizetype inizio = voce.lastIndexOf(QStringLiteral("(\""));
        if (inizio < 0 || !voce.endsWith(QStringLiteral("\")")))
            return false;
        QString testo = voce.mid(inizio + 2, voce.size() - inizio - 4);
        // A long text is cut in both, each its own way: its start tells it.
        const bool tagliato = testo.endsWith(QStringLiteral("..."));
        if (tagliato)
            testo = testo.left(20);
        // Or said as a word of its own ("ambito di intervento 42 sconosciuto").
        const QRegularExpression parola(QStringLiteral("(^|[\\s\"(])") + QRegularExpression::escape(testo)
                                        + QStringLiteral("($|[\\s\").,;:])"));
        const bool nominato = std::any_of(rifiuti.cbegin(), rifiuti.cend(), [&](const QString& m) {
            if (tagliato)
                return m.contains(u'(' + testo) || m.contains(QStringLiteral("(\"") + testo);
            return m.contains(u'(' + testo + u')') || m.contains(QStringLiteral("(\"") + testo + QStringLiteral("\")"))
                   || (testo.size() > 1 && m.contains(parola));
        });
        if (nominato)
            --persi.numero;
        return nominato;
    }));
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
