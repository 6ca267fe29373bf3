#include "app/funzioni_generali.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cfloat>
#include <cmath>

namespace {

// "*" any run of characters, "?" any one character; linear backtracking on the
// last star, so no pattern makes it loop long.
bool corrisponde(QStringView nome, QStringView schema)
{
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
    while (s < schema.size() && schema[s] == u'*')
        ++s;
    return s == schema.size();
}

// Trim of blanks only, as the stored names are trimmed.
QStringView senzaSpaziFinali(QStringView t)
{
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t;
}

QStringView senzaSpazi(QStringView t)
{
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    return senzaSpaziFinali(t);
}

// A double that a single cannot hold gives 0, like any number too large.
float inSingola(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return 0.0f;
    return static_cast<float>(v);
}

const char16_t* const kMesi[] = {u"Gennaio", u"Febbraio", u"Marzo",     u"Aprile",
                                 u"Maggio",  u"Giugno",   u"Luglio",    u"Agosto",
                                 u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"};
const char16_t* const kSigleMesi[] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                      u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};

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
    if (schema == u"*.*")
        schema = QStringLiteral("*");
    const QDir cartella = info.dir();
    if (!cartella.exists())
        return false;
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
    while (k < vettore.size()) {
        qsizetype fine = testo.indexOf(separatore, inizio);
        if (fine < 0)
            fine = testo.size();
        QString campo = testo.mid(inizio, fine - inizio).toString();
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

void RiempiVettore(float valore, std::span<float> vettore)
{
    for (std::size_t k = 1; k < vettore.size(); ++k)
        vettore[k] = valore;
}

std::int16_t GiorniMese(int mese)
{
    static constexpr std::int16_t giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (mese >= 1 && mese <= 12) ? giorni[mese - 1] : 0;
}

QString NomeMese(int mese)
{
    return (mese >= 1 && mese <= 12) ? QString::fromUtf16(kMesi[mese - 1]) : QString();
}

int TrovaVoceLista(const QStringList& voci, QStringView testo)
{
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i] == testo)
            return i;
    return 0;
}

} // namespace mGlobalFunctions

namespace mGlobal {

QString MaiuscolaIniziale(const QString& testo)
{
    if (testo.isEmpty())
        return testo;
    const qsizetype primo = (testo.size() > 1 && testo[0].isHighSurrogate()
                             && testo[1].isLowSurrogate()) ? 2 : 1;
    return testo.left(primo).toUpper() + testo.mid(primo);
}

QString SiglaMese(int mese)
{
    return (mese >= 1 && mese <= 12) ? QString::fromUtf16(kSigleMesi[mese - 1]) : QString();
}

int MeseDaNome(QStringView nome)
{
    for (int m = 1; m <= 12; ++m)
        if (nome.compare(QString::fromUtf16(kSigleMesi[m - 1]), Qt::CaseInsensitive) == 0
            || nome.compare(QString::fromUtf16(kMesi[m - 1]), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

} // namespace mGlobal

namespace TempFile {

QString CartellaTemporanea()
{
    QString cartella = QDir::tempPath();
    if (cartella.isEmpty())
        return cartella;   // the system reports none
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    return cartella;
}

QString NomeFileTemporaneo()
{
    const QString cartella = CartellaTemporanea();
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        return QString();
    QTemporaryFile file(cartella + QStringLiteral("bxXXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString nome = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    return nome;
}

} // namespace TempFile

namespace ModuloA {

QString CodificaEntitaXml(const QString& testo, bool esadecimale)
{
    if (senzaSpazi(testo).isEmpty())
        return testo;
    QString r;
    r.reserve(testo.size() + 16);
    for (QChar c : testo) {
        const char16_t u = c.unicode();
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

namespace ModuloB {

bool NormalizzaNomeFile(QString& nome)
{
    for (QChar& c : nome) {
        switch (c.unicode()) {
        case u'\\': case u'/': case u':': case u'*': case u'?':
        case u'"': case u'<': case u'>': case u'|':
            c = u'_';
            break;
        default:
            break;
        }
    }
    return true;
}

QString TogliSuffissoNumerico(const QString& testo)
{
    if (testo.isEmpty())
        return testo;
    if (!testo.endsWith(u')') || !testo.contains(u'('))
        return senzaSpazi(testo).toString();
    const qsizetype aperta = testo.lastIndexOf(u'(');
    const QStringView dentro = QStringView(testo).mid(aperta + 1, testo.size() - aperta - 2);
    if (mGlobalFunctions::LeggiNumeroLocale(dentro) != 0.0)
        return senzaSpaziFinali(QStringView(testo).left(aperta)).toString();
    return testo;
}

std::int32_t CentimetriInTwips(QStringView testo)
{
    const std::optional<double> cm = mGlobalFunctions::LeggiNumeroUtente(testo);
    if (!cm)
        return 0;
    return mGlobal::ArrotondaIntero(*cm * 567.0);
}

std::int32_t CentimetriInTwips(float centimetri)
{
    const double cm = QString::number(double(centimetri), 'g', 7).toDouble();
    return mGlobal::ArrotondaIntero(cm * 567.0);
}

} // namespace ModuloB

namespace mCommonForm {

void SegnaModificato(int& codiceTasto, QStringView tipoControlloAttivo, bool& progettoModificato)
{
    (void)codiceTasto;
    if (tipoControlloAttivo.compare(u"vsflexgrid", Qt::CaseInsensitive) != 0)
        progettoModificato = true;
}

} // namespace mCommonForm

namespace mRiscaldamento {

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
