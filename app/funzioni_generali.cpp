/*
 * Looks up files by wildcard, converts lists of numbers between text and arrays, and trims,
 * capitalises or entity-codes texts. Reading and formatting a single number is left to the mGlobal
 * helpers; the code here splits and joins the fields and keeps values within single precision.
 */
#include "app/funzioni_generali.h"

#include <QDir>
#include <QFileInfo>

#include <cfloat>
#include <cmath>

namespace {

// "*" any run of characters, "?" any one character; linear backtracking on the
// last star, so no pattern makes it loop long.
bool corrisponde(QStringView nome, QStringView schema)
{
    // `stella` is the last star's place in the pattern, `ripresa` where the name resumes after the
    // run it covers. For "abcb" and "*b", the first "b" matches too early, so the star's run grows
    // until the last "b" ends both texts.
    qsizetype n = 0, s = 0, stella = -1, ripresa = 0;
    while (n < nome.size()) {
        if (s < schema.size() && (schema[s] == u'?' || schema[s] == nome[n])) {
            ++n;
            ++s;
        } else if (s < schema.size() && schema[s] == u'*') {
            stella = s++;
            ripresa = n;
        } else if (stella >= 0) {
            s = stella + 1;
            n = ++ripresa;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run; any other character left over means the name was too
    // short.
    while (s < schema.size() && schema[s] == u'*')
        ++s;
    return s == schema.size();
}

// A double that a single cannot hold gives 0, like any number too large.
float inSingola(double v)
{
    // Tested before the cast, since converting a double outside the float range is undefined. NaN
    // gives 0 too.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return 0.0f;
    return static_cast<float>(v);
}


} // namespace

namespace mGlobalFunctions {

bool EsisteFile(const QString& percorso)
{
    if (percorso.isEmpty() || percorso.contains(QChar(0)))
        return false;
    const QFileInfo info(percorso);
    QString schema = info.fileName();
    if (!schema.contains(u'*') && !schema.contains(u'?'))
        return info.exists();
    // Taken literally, "*.*" would miss names without a dot.
    if (schema == u"*.*")
        schema = QStringLiteral("*");
    const QDir cartella = info.dir();
    if (!cartella.exists())
        return false;
    // "." and ".." are left out, otherwise "*" would find something even in an empty folder.
    const QStringList voci = cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                | QDir::NoDotAndDotDot);
    for (const QString& voce : voci)
        if (corrisponde(voce, schema))
            return true;
    return false;
}

void LeggiListaNumeri(QStringView testo, std::span<float> vettore, QChar separatore)
{
    if (testo.isEmpty())
        return;
    std::size_t k = 1;
    qsizetype inizio = 0;
    // "1,5;2" into four elements sets [1] to 1.5 and [2] to 2 and leaves [3] as it was. A
    // separator at the end counts as one more, empty field.
    while (k < vettore.size()) {
        qsizetype fine = testo.indexOf(separatore, inizio);
        if (fine < 0)
            fine = testo.size();
        QString campo = testo.mid(inizio, fine - inizio).toString();
        // Done after the split, so a comma can also serve as `separatore`.
        campo.replace(u',', u'.');
        vettore[k] = inSingola(mGlobal::ValoreIniziale(campo));
        ++k;
        if (fine >= testo.size())
            break;
        inizio = fine + 1;
    }
}

QString ScriviListaNumeri(std::span<const float> vettore)
{
    QString testo;
    for (std::size_t k = 1; k < vettore.size(); ++k) {
        if (k > 1)
            testo += u';';
        testo += mGlobal::TestoNumero(vettore[k]);
    }
    return ConvertiVirgolaInPunto(testo);
}

void ScriviListaNumeri(std::span<const float> vettore, QString& testo)
{
    testo = ScriviListaNumeri(vettore);
}


} // namespace mGlobalFunctions

namespace mGlobal {

QString MaiuscolaIniziale(const QString& testo)
{
    if (testo.isEmpty())
        return testo;
    // A surrogate pair is one character in two units; taking only the first would leave it without
    // its upper case.
    const qsizetype primo = (testo.size() > 1 && testo[0].isHighSurrogate()
                             && testo[1].isLowSurrogate()) ? 2 : 1;
    return testo.left(primo).toUpper() + testo.mid(primo);
}

QStringView SenzaSpaziFinali(QStringView t)
{
    // Only the view shrinks: the result points into the caller's text, which must outlive it.
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t;
}

QStringView SenzaSpazi(QStringView t)
{
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    return SenzaSpaziFinali(t);
}

} // namespace mGlobal

namespace ModuloA {

QString CodificaEntitaXml(const QString& testo, bool esadecimale)
{
    if (mGlobal::SenzaSpazi(testo).isEmpty())
        return testo;
    QString r;
    r.reserve(testo.size() + 16);
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        // Each character is looked at once, so the "&" of a new reference is not coded again.
        // Coding a text twice does alter it: "&#x3C;" would become "&#x26;#x3C;".
        if (u == u'"' || u == u'&' || u == u'\'' || u == u'<' || u == u'>') {
            r += esadecimale ? QStringLiteral("&#x") + QString::number(u, 16).toUpper()
                             : QStringLiteral("&#") + QString::number(u);
            r += u';';
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace ModuloA

