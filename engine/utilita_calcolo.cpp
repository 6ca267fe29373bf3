#include "engine/utilita_calcolo.h"

#include "app/liste_generali.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <array>
#include <cmath>

namespace mCalcolo {

namespace {

const QStringList& mesi()
{
    return ModuloA::NomiMesiBrevi();
}

// Days before the first of each month of a non-leap year (index 1 .. 12).
constexpr std::array<int, 13> giorniPrimaDelMese{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

} // namespace

double LeggiNumeroFiglio(const XmlNode& nodo, const QString& tag)
{
    return mGlobalFunctions::LeggiNumero(QStringView(nodo.GetChildContent(tag)));
}

float LeggiSingleFiglio(const XmlNode& nodo, const QString& tag)
{
    return static_cast<float>(LeggiNumeroFiglio(nodo, tag));
}

bool LeggiFlagTesto(const QString& testo, bool& valore)
{
    const QString t = testo.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
        valore = true;
        return true;
    }
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
        valore = false;
        return true;
    }
    if (IniziaConNumero(t)) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok && std::isfinite(v)) {
            valore = v != 0.0;
            return true;
        }
    }
    return false;
}

bool LeggiFlagFiglio(const XmlNode& nodo, const QString& tag, bool& valore, QString& errore)
{
    const XmlNode figlio = nodo.GetChildWithTag(tag);
    if (!figlio) {
        errore = QStringLiteral("manca il campo \"%1\"").arg(tag);
        return false;
    }
    const QString testo = figlio.GetContent();
    if (!LeggiFlagTesto(testo, valore)) {
        errore = QStringLiteral("il campo \"%1\" vale \"%2\" invece di True o False").arg(tag, testo);
        return false;
    }
    return true;
}

bool IniziaConNumero(const QString& testo)
{
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && testo[i].isSpace())
        ++i;
    if (i < n && (testo[i] == u'-' || testo[i] == u'+'))
        ++i;
    if (i < n && testo[i] == u'.')
        ++i;
    return i < n && testo[i] >= u'0' && testo[i] <= u'9';
}

bool LeggiSerieMensile(const XmlNode& serie, Mensile& valori, int& mese)
{
    for (int m = 1; m <= 12; ++m) {
        const QString testo = serie.GetAttributeValue(m - 1);
        if (!IniziaConNumero(testo)) {
            mese = m;
            return false;
        }
        valori[m] = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(testo)));
    }
    return true;
}

void LeggiSerieMensileZero(const XmlNode& serie, Mensile& valori)
{
    for (int m = 1; m <= 12; ++m)
        valori[m] = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(serie.GetAttributeValue(m - 1))));
}

QString TestoGenerale(float valore)
{
    return mGlobal::TestoNumero(valore);
}

QString TestoGenerale(double valore)
{
    return mGlobal::TestoNumero(valore);
}

QString TestoDecimale3(double valore)
{
    return mGlobal::TestoDecimale(mGlobal::ArrotondaBancario(valore, 3));
}

XmlNode ScriviSerieMensile(const XmlNode& padre, const QString& tag, const Mensile& valori)
{
    const XmlNode e = padre.NewChild(tag);
    for (int m = 1; m <= 12; ++m)
        e.AddAttribute(mesi()[m - 1], TestoGenerale(valori[m]));
    return e;
}

XmlNode ScriviSerieMensile(const XmlNode& padre, const QString& tag, const Mensile64& valori)
{
    const XmlNode e = padre.NewChild(tag);
    for (int m = 1; m <= 12; ++m)
        e.AddAttribute(mesi()[m - 1], TestoGenerale(valori[m]));
    return e;
}

XmlNode ScriviSerieMensileDecimale(const XmlNode& padre, const QString& tag, const Mensile64& valori)
{
    const XmlNode e = padre.NewChild(tag);
    for (int m = 1; m <= 12; ++m)
        e.AddAttribute(mesi()[m - 1], TestoDecimale3(valori[m]));
    return e;
}

int GiornoAnno(int giorno, int mese)
{
    int anno = 0;
    while (mese < 1) {
        mese += 12;
        --anno;
    }
    while (mese > 12) {
        mese -= 12;
        ++anno;
    }
    return anno * 365 + giorniPrimaDelMese[mese] + giorno;
}

int DistanzaGiorni(int g1, int m1, int a1, int g2, int m2, int a2)
{
    const int d1 = (a1 - 2010) * 365 + GiornoAnno(g1, m1);
    const int d2 = (a2 - 2010) * 365 + GiornoAnno(g2, m2);
    return d2 > d1 ? d2 - d1 : d1 - d2;
}

QString TestoData(int giorno, int mese)
{
    return QStringLiteral("%1/%2").arg(giorno, 2, 10, QChar(u'0')).arg(mese, 2, 10, QChar(u'0'));
}

QString DescriviZona(const XmlNode& zona)
{
    QString nome = zona.GetChildContent(QStringLiteral("Descrizione"));
    if (nome.isEmpty())
        nome = zona.GetAttrValue(QStringLiteral("id"));
    return QStringLiteral("zona \"%1\"").arg(nome);
}

QString DescriviElemento(const QString& tipo, int numero, const XmlNode& elemento)
{
    QString testo = QStringLiteral("%1 n. %2").arg(tipo).arg(numero);
    const QString descrizione = elemento.GetChildContent(QStringLiteral("Descrizione"));
    if (!descrizione.isEmpty())
        testo += QStringLiteral(" (\"%1\")").arg(descrizione);
    return testo;
}

} // namespace mCalcolo
