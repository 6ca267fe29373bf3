#include "engine/indices/aiuti_indici.h"

#include "xml/letture_figli.h"

#include "engine/indices/indici_prestazione.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "document/unita_risultati.h"
#include "engine/utilita_calcolo.h"

#include <QLoggingCategory>

#include <cmath>
#include <optional>

// The missing path of the limit tables comes once per zone per calculation:
// developer's detail, off unless QT_LOGGING_RULES="brx.limiti.info=true".
// The user reads the summary among the calculation's warnings.
Q_LOGGING_CATEGORY(registroLimiti, "brx.limiti", QtWarningMsg)

namespace mCalcolo {

void VariabiliIndici::Segnala(const QString& testo)
{
    QString completo = testo;
    if (!Luogo.isEmpty())
        completo += QStringLiteral(" (") + Luogo + u')';
    if (Segnalati.contains(completo))
        return;
    Segnalati.append(completo);
    if (Messaggi)
        Messaggi->Messaggio(completo, TipoMessaggio::Avviso);
}

namespace indici {

QString TabelleLeggibili(const QString& mancante)
{
    if (!mancante.contains(QStringLiteral("verifiche.xml")))
        return mancante;
    qCInfo(registroLimiti, "Tabelle dei limiti di legge: %s", qUtf8Printable(mancante));
    if (mancante.contains(QStringLiteral("ambigue")))
        return QStringLiteral("le tabelle dei limiti di legge installate sono ambigue");
    if (mancante.contains(QStringLiteral(" manca ")))
        return QStringLiteral("le tabelle dei limiti di legge installate non contengono i valori richiesti");
    return QStringLiteral("le tabelle dei limiti di legge installate sono incomplete");
}

double Arr4(double valore)
{
    if (!std::isfinite(valore))
        return 0.0;
    return mGlobal::ArrotondaBancario(valore, 4);
}

double Numero(const QString& testo)
{
    const double v = LeggiNumeroTesto(testo);
    return std::isfinite(v) ? v : 0.0;
}

double NumeroPercorso(const XmlNode& nodo, const QString& t1, const QString& t2, const QString& t3, const QString& t4)
{
    XmlNode n = nodo;
    const QString tag[] = {t1, t2, t3, t4};
    int ultimo = 0;
    for (int i = 0; i < 4; ++i)
        if (!tag[i].isEmpty())
            ultimo = i;
    for (int i = 0; i < ultimo; ++i)
        n = n.GetChildWithTag(tag[i]);
    return Numero(n.GetChildContent(tag[ultimo]));
}

std::int32_t Codice(const QString& testo)
{
    return mGlobal::ArrotondaIntero(Numero(testo));
}

namespace {

// The unit a summed series is kept in. Every energy series the calculation
// writes is declared; one that is not is a programming fault, and is taken
// for Wh, the unit the plant steps write.
mUnitaRisultati::Unita UnitaDellaSerie(const XmlNode& serie)
{
    const std::optional<mUnitaRisultati::Unita> unita = mUnitaRisultati::UnitaSerie(serie);
    Q_ASSERT_X(!serie || unita, "SommaSerie", "serie senza unità dichiarata");
    return unita.value_or(mUnitaRisultati::Unita::Wh);
}

} // namespace

double SommaSerie(const XmlNode& serie)
{
    if (!serie)
        return 0.0;
    double somma = 0.0;
    for (int m = 0; m < 12; ++m)
        somma += Numero(serie.GetAttributeValue(m));
    return mUnitaRisultati::Converti(somma, UnitaDellaSerie(serie), mUnitaRisultati::Unita::Wh);
}

float SommaSerieSingle(const XmlNode& serie)
{
    if (!serie)
        return 0.0f;
    float somma = 0.0f;
    for (int m = 0; m < 12; ++m)
        somma += static_cast<float>(Numero(serie.GetAttributeValue(m)));
    const mUnitaRisultati::Unita unita = UnitaDellaSerie(serie);
    if (unita == mUnitaRisultati::Unita::Wh)
        return somma;
    return static_cast<float>(mUnitaRisultati::Converti(somma, unita, mUnitaRisultati::Unita::Wh));
}

QString TestoS(float valore)
{
    return TestoGenerale(valore);
}

QString TestoD(double valore)
{
    return TestoGenerale(valore);
}

XmlNode PrimoDiscendente(const XmlNode& radice, const std::function<bool(const XmlNode&)>& test)
{
    XmlNode n = radice.FirstChild();
    while (n) {
        if (test(n))
            return n;
        if (XmlNode figlio = n.FirstChild()) {
            n = figlio;
            continue;
        }
        for (;;) {
            if (XmlNode fratello = n.NextSibling()) {
                n = fratello;
                break;
            }
            n = n.GetParent();
            if (!n || n == radice)
                return {};
        }
    }
    return {};
}

XmlNode PrimoConAttributo(const XmlNode& radice, const QString& tag, const QString& attributo, const QString& valore)
{
    return PrimoDiscendenteConAttributo(radice, tag, attributo, valore);
}

XmlNode FiglioConAttributo(const XmlNode& padre, const QString& tag, const QString& attributo, const QString& valore)
{
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling())
        if (f.TagEquals(tag) && f.HasAttrWithValue(attributo, valore))
            return f;
    return {};
}

QString TestoCodice(std::int32_t codice)
{
    return codice == 2 ? QStringLiteral("2") : QStringLiteral("1");
}

bool Vero(const QString& testo)
{
    return testo.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
}

QString Verdetto(double indice, double limite)
{
    return indice <= limite ? QStringLiteral("Positiva") : QStringLiteral("Negativa");
}

} // namespace indici
} // namespace mCalcolo
