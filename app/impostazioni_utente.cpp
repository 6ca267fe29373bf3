#include "app/impostazioni_utente.h"

#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

bool Esadecimale(uint c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int ValoreEsadecimale(uint c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

// A key or section name: letters, digits, '_', '-' and '.' as they are, '/'
// as '\', anything else as %XX (up to 255) or %UXXXX.
QByteArray ChiaveScritta(QStringView chiave)
{
    static const char cifre[] = "0123456789ABCDEF";
    QByteArray r;
    for (const QChar qc : chiave) {
        const uint c = qc.unicode();
        if (c == '/')
            r += '\\';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                 || c == '.')
            r += char(c);
        else if (c <= 0xFF) {
            r += '%';
            r += cifre[c / 16];
            r += cifre[c % 16];
        } else {
            r += "%U";
            for (int s = 12; s >= 0; s -= 4)
                r += cifre[(c >> s) & 0xF];
        }
    }
    return r;
}

QString ChiaveLetta(const QByteArray& testo)
{
    QString r;
    QByteArray corsa; // plain bytes, decoded together
    const auto chiudi = [&] {
        r += QString::fromUtf8(corsa);
        corsa.clear();
    };
    for (qsizetype i = 0; i < testo.size();) {
        const char c = testo.at(i);
        if (c == '\\') {
            chiudi();
            r += u'/';
            ++i;
        } else if (c == '%' && i + 5 < testo.size() + 0 && testo.at(i + 1) == 'U' && Esadecimale(uchar(testo.at(i + 2)))
                   && Esadecimale(uchar(testo.at(i + 3))) && Esadecimale(uchar(testo.at(i + 4)))
                   && Esadecimale(uchar(testo.at(i + 5)))) {
            chiudi();
            uint v = 0;
            for (int k = 2; k <= 5; ++k)
                v = v * 16 + uint(ValoreEsadecimale(uchar(testo.at(i + k))));
            r += QChar(char16_t(v));
            i += 6;
        } else if (c == '%' && i + 2 < testo.size() && Esadecimale(uchar(testo.at(i + 1)))
                   && Esadecimale(uchar(testo.at(i + 2)))) {
            chiudi();
            r += QChar(char16_t(ValoreEsadecimale(uchar(testo.at(i + 1))) * 16 + ValoreEsadecimale(uchar(testo.at(i + 2)))));
            i += 3;
        } else {
            corsa += c;
            ++i;
        }
    }
    chiudi();
    return r;
}

// One text as a value: control characters, quotes and backslashes escaped,
// quoted when it holds ';', ',' or '=' or starts or ends with a space.
void TestoScritto(const QString& s, QByteArray& r)
{
    const qsizetype inizio = r.size();
    const bool utf8 = !(s.startsWith(QLatin1String("@ByteArray(")) || s.startsWith(QLatin1String("@Variant(")));
    bool virgolette = false;
    bool cifraDopo = false; // an escape by number must not run into a following digit
    QString corsa;
    const auto chiudi = [&] {
        r += corsa.toUtf8();
        corsa.clear();
    };
    for (const QChar qc : s) {
        const uint c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            virgolette = true;
        if (cifraDopo && Esadecimale(c)) {
            chiudi();
            r += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        cifraDopo = false;
        const char* sequenza = nullptr;
        switch (c) {
        case '\0': sequenza = "\\0"; cifraDopo = true; break;
        case '\a': sequenza = "\\a"; break;
        case '\b': sequenza = "\\b"; break;
        case '\f': sequenza = "\\f"; break;
        case '\n': sequenza = "\\n"; break;
        case '\r': sequenza = "\\r"; break;
        case '\t': sequenza = "\\t"; break;
        case '\v': sequenza = "\\v"; break;
        case '"': sequenza = "\\\""; break;
        case '\\': sequenza = "\\\\"; break;
        default: break;
        }
        if (sequenza) {
            chiudi();
            r += sequenza;
        } else if (c <= 0x1F || (c >= 0x7F && !utf8)) {
            chiudi();
            r += "\\x" + QByteArray::number(c, 16);
            cifraDopo = true;
        } else if (utf8) {
            corsa += qc;
        } else {
            r += char(c);
        }
    }
    chiudi();
    if (virgolette || (inizio < r.size() && (r.at(inizio) == ' ' || r.at(r.size() - 1) == ' '))) {
        r.insert(inizio, '"');
        r += '"';
    }
}

// A text as the store writes it before escaping: a leading '@' doubled, so
// that it is never taken for a type mark.
QString ConMarca(const QString& s)
{
    return s.startsWith(u'@') ? QLatin1Char('@') + s : s;
}

QVariant SenzaMarca(const QString& s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    if (s == QLatin1String("@Invalid()"))
        return QVariant();
    if (s.startsWith(QLatin1String("@ByteArray(")) && s.endsWith(u')'))
        return s.mid(11, s.size() - 12).toLatin1();
    // Another type of Qt's (a rectangle, a binary value): kept as its text.
    return s;
}

void TagliaSpazi(QString& s, qsizetype limite)
{
    while (s.size() > limite && (s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
}

// The texts of one stored value: one, or a list when commas stand outside quotes.
bool TestiLetti(const QByteArray& v, QString& testo, QStringList& elenco)
{
    bool lista = false;
    bool traVirgolette = false;
    bool citato = false;
    qsizetype i = 0;
    const qsizetype n = v.size();
    const auto saltaSpazi = [&] {
        while (i < n && (v.at(i) == ' ' || v.at(i) == '\t'))
            ++i;
    };
    saltaSpazi();
    qsizetype limite = 0;
    while (i < n) {
        const char c = v.at(i);
        if (c == '\\') {
            ++i;
            if (i >= n)
                break;
            const char e = v.at(i++);
            switch (e) {
            case 'a': testo += u'\a'; break;
            case 'b': testo += u'\b'; break;
            case 'f': testo += u'\f'; break;
            case 'n': testo += u'\n'; break;
            case 'r': testo += u'\r'; break;
            case 't': testo += u'\t'; break;
            case 'v': testo += u'\v'; break;
            case '"': testo += u'"'; break;
            case '?': testo += u'?'; break;
            case '\'': testo += u'\''; break;
            case '\\': testo += u'\\'; break;
            case 'x': {
                uint valore = 0;
                while (i < n && Esadecimale(uchar(v.at(i))))
                    valore = valore * 16 + uint(ValoreEsadecimale(uchar(v.at(i++))));
                testo += QChar(char16_t(valore));
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    uint valore = uint(e - '0');
                    while (i < n && v.at(i) >= '0' && v.at(i) <= '7')
                        valore = valore * 8 + uint(v.at(i++) - '0');
                    testo += QChar(char16_t(valore));
                } else if (e == '\n' || e == '\r') {
                    if (i < n && (v.at(i) == '\n' || v.at(i) == '\r') && v.at(i) != e)
                        ++i;
                }
                break;
            }
            limite = testo.size();
        } else if (c == '"') {
            ++i;
            citato = true;
            traVirgolette = !traVirgolette;
            if (!traVirgolette) {
                saltaSpazi();
                limite = testo.size();
            }
        } else if (c == ',' && !traVirgolette) {
            if (!citato)
                TagliaSpazi(testo, limite);
            if (!lista) {
                lista = true;
                elenco.clear();
            }
            elenco << testo;
            testo.clear();
            citato = false;
            ++i;
            saltaSpazi();
            limite = 0;
        } else {
            qsizetype j = i + 1;
            while (j < n && v.at(j) != '\\' && v.at(j) != '"' && v.at(j) != ',')
                ++j;
            testo += QString::fromUtf8(v.constData() + i, j - i);
            i = j;
        }
    }
    if (!citato)
        TagliaSpazi(testo, limite);
    if (lista)
        elenco << testo;
    return lista;
}

// The value of a line "key=value": up to a ';' that stands outside quotes.
QByteArray SenzaCommento(const QByteArray& v)
{
    bool traVirgolette = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v.at(i);
        if (c == '\\')
            ++i;
        else if (c == '"')
            traVirgolette = !traVirgolette;
        else if (c == ';' && !traVirgolette)
            return v.left(i);
    }
    return v;
}

} // namespace

QByteArray ImpostazioniUtente::ValoreScritto(const QVariant& valore)
{
    QByteArray r;
    if (valore.typeId() == QMetaType::QStringList || valore.typeId() == QMetaType::QVariantList) {
        const QStringList elenco = valore.toStringList();
        if (elenco.size() != 1) {
            // An empty list is stored as no value, which reads back as an empty list.
            if (elenco.isEmpty())
                r = "@Invalid()";
            for (qsizetype i = 0; i < elenco.size(); ++i) {
                if (i)
                    r += ", ";
                TestoScritto(ConMarca(elenco.at(i)), r);
            }
            return r;
        }
        TestoScritto(ConMarca(elenco.first()), r);
        return r;
    }
    if (!valore.isValid()) {
        r = "@Invalid()";
        return r;
    }
    if (valore.typeId() == QMetaType::QByteArray) {
        TestoScritto(QStringLiteral("@ByteArray(") + QString::fromLatin1(valore.toByteArray()) + u')', r);
        return r;
    }
    TestoScritto(ConMarca(valore.toString()), r);
    return r;
}

QVariant ImpostazioniUtente::ValoreLetto(const QByteArray& scritto)
{
    QString testo;
    QStringList elenco;
    if (!TestiLetti(scritto, testo, elenco))
        return SenzaMarca(testo);
    QStringList r;
    for (const QString& s : elenco)
        r << SenzaMarca(s).toString();
    return r;
}

QByteArray ImpostazioniUtente::TestoIni(const QMap<QString, QByteArray>& voci)
{
    // Section by section, the keys without one under [General] first.
    QMap<QString, QList<QPair<QString, QByteArray>>> sezioni;
    for (auto it = voci.cbegin(); it != voci.cend(); ++it) {
        const qsizetype barra = it.key().indexOf(u'/');
        const QString sezione = barra < 0 ? QString() : it.key().left(barra);
        sezioni[sezione].append({barra < 0 ? it.key() : it.key().mid(barra + 1), it.value()});
    }
    QByteArray r;
    bool prima = true;
    for (auto s = sezioni.cbegin(); s != sezioni.cend(); ++s) {
        if (!prima)
            r += '\n';
        prima = false;
        QByteArray nome = s.key().isEmpty() ? QByteArray("General") : ChiaveScritta(s.key());
        if (!s.key().isEmpty() && nome.compare("general", Qt::CaseInsensitive) == 0)
            nome.prepend('%');
        r += '[' + nome + "]\n";
        for (const auto& [chiave, valore] : s.value())
            r += ChiaveScritta(chiave) + '=' + valore + '\n';
    }
    return r;
}

QMap<QString, QByteArray> ImpostazioniUtente::VociIni(const QByteArray& testo)
{
    QMap<QString, QByteArray> voci;
    QString sezione;
    QByteArray riga;
    const QList<QByteArray> righe = testo.split('\n');
    for (qsizetype k = 0; k < righe.size(); ++k) {
        riga += righe.at(k);
        if (riga.endsWith('\r'))
            riga.chop(1);
        // A backslash at the end of a line goes on with the next.
        if (riga.endsWith('\\') && k + 1 < righe.size()) {
            riga += '\n';
            continue;
        }
        const QByteArray r = riga.trimmed();
        riga.clear();
        if (r.isEmpty() || r.startsWith(';') || r.startsWith('#'))
            continue;
        if (r.startsWith('[')) {
            const qsizetype fine = r.indexOf(']');
            QByteArray nome = r.mid(1, fine < 0 ? -1 : fine - 1).trimmed();
            const QString letto = ChiaveLetta(nome);
            if (letto.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                sezione.clear();
            else if (letto.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                sezione = letto.mid(1) + u'/';
            else
                sezione = letto + u'/';
            continue;
        }
        const qsizetype uguale = r.indexOf('=');
        if (uguale <= 0)
            continue;
        const QString chiave = sezione + ChiaveLetta(r.left(uguale).trimmed());
        voci.insert(chiave, SenzaCommento(r.mid(uguale + 1)).trimmed());
    }
    return voci;
}

QMap<QString, QByteArray> ImpostazioniUtente::LeggiFile(const QString& file, QString* avviso)
{
    if (file.isEmpty())
        return {};
    // A text of settings cut anywhere still reads as settings: whenever a
    // save killed while it rewrote the file left its whole new content
    // beside it, that content is read, and given back to the file.
    QString sorgente = file;
    const QString copia = avviso ? mFileAtomico::CopiaDaRecuperare(file) : QString();
    if (!copia.isEmpty())
        sorgente = copia;
    QFile f(sorgente);
    if (!mFileRegolare::ApriInLettura(f))
        return {};
    QMap<QString, QByteArray> voci = VociIni(f.readAll());
    if (copia.isEmpty())
        return voci;
    QString causa;
    const QString nomeFile = QDir::toNativeSeparators(file), nomeCopia = QDir::toNativeSeparators(copia);
    *avviso = mFileAtomico::RipristinaDaCopia(file, copia, &causa)
                  ? QStringLiteral("Il file delle impostazioni \"%1\" era rimasto a metà di un salvataggio "
                                   "interrotto: sono state lette le impostazioni della copia completa \"%2\", "
                                   "che ora sono di nuovo nel file.")
                        .arg(nomeFile, nomeCopia)
                  : QStringLiteral("Il file delle impostazioni \"%1\" era rimasto a metà di un salvataggio "
                                   "interrotto: sono state lette le impostazioni della copia completa \"%2\", "
                                   "che resta accanto al file perché non è stato possibile riscriverlo: %3.")
                        .arg(nomeFile, nomeCopia, causa);
    return voci;
}

ImpostazioniUtente::ImpostazioniUtente(const QString& file, const QString& riserva)
    : file_(file)
    , voci_(LeggiFile(file, &avviso_))
    , riserva_(LeggiFile(riserva))
{
}

QString ImpostazioniUtente::PrendiAvviso()
{
    return std::exchange(avviso_, QString());
}

QVariant ImpostazioniUtente::value(const QString& chiave, const QVariant& predefinito) const
{
    auto it = voci_.constFind(chiave);
    if (it == voci_.cend()) {
        it = riserva_.constFind(chiave);
        if (it == riserva_.cend())
            return predefinito;
    }
    return ValoreLetto(it.value());
}

void ImpostazioniUtente::setValue(const QString& chiave, const QVariant& valore)
{
    const QByteArray scritto = ValoreScritto(valore);
    voci_.insert(chiave, scritto);
    modifiche_.insert(chiave, scritto);
}

void ImpostazioniUtente::remove(const QString& chiave)
{
    // A key and everything under it, as a group; also what another
    // instance wrote under it meanwhile.
    const QString gruppo = chiave + u'/';
    for (auto it = voci_.begin(); it != voci_.end();) {
        if (it.key() == chiave || it.key().startsWith(gruppo)) {
            modifiche_.insert(it.key(), std::nullopt);
            it = voci_.erase(it);
        } else {
            ++it;
        }
    }
    modifiche_.insert(chiave, std::nullopt);
}

bool ImpostazioniUtente::contains(const QString& chiave) const
{
    return voci_.contains(chiave) || riserva_.contains(chiave);
}

bool ImpostazioniUtente::sync(QString* errore)
{
    if (modifiche_.isEmpty() || file_.isEmpty())
        return true;
    QMap<QString, QByteArray> voci = LeggiFile(file_, &avviso_);
    for (auto it = modifiche_.cbegin(); it != modifiche_.cend(); ++it) {
        if (it.value())
            voci.insert(it.key(), *it.value());
        else
            voci.remove(it.key());
    }
    // The keys set here stay set; the groups removed here go whole.
    for (auto it = modifiche_.cbegin(); it != modifiche_.cend(); ++it) {
        if (it.value())
            continue;
        const QString gruppo = it.key() + u'/';
        for (auto v = voci.begin(); v != voci.end();) {
            const auto m = modifiche_.constFind(v.key());
            if (v.key().startsWith(gruppo) && (m == modifiche_.cend() || !m.value()))
                v = voci.erase(v);
            else
                ++v;
        }
    }
    const QString cartella = QFileInfo(file_).absolutePath();
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) {
        if (errore)
            *errore = QFileInfo(cartella).exists() ? QStringLiteral("una parte del percorso non è una cartella")
                                                   : QStringLiteral("la cartella non esiste e non può essere creata");
        return false;
    }
    if (!mFileAtomico::Scrivi(file_, TestoIni(voci), errore))
        return false;
    voci_ = voci;
    modifiche_.clear();
    return true;
}
