#include "document/nota_rendimenti.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/unita_risultati.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace mNotaRendimenti {

namespace {

XmlNode Figlio(const XmlNode& n, const char* tag)
{
    return n ? n.GetChildWithTag(QString::fromLatin1(tag)) : XmlNode();
}

} // namespace

bool PerditeAcsRecuperate(const XmlNode& radice)
{
    const XmlNode utile = Figlio(radice, "Energia_Termica_Utile_Effettiva");
    for (XmlNode z = utile ? utile.FirstChild() : XmlNode(); z; z = z.NextSibling()) {
        const XmlNode serie = Figlio(Figlio(z, "Riscaldamento"), "Qwlrh");
        for (int i = 0; serie && i < serie.NumAttributes(); ++i)
            if (mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(i)) > 0.0)
                return true;
    }
    return false;
}

CauseRendimento CauseRendimentoStagionale(const XmlNode& radice)
{
    using mUnitaRisultati::Unita;
    CauseRendimento c;
    const XmlNode utile = Figlio(radice, "Energia_Termica_Utile_Effettiva");
    for (XmlNode z = utile ? utile.FirstChild() : XmlNode(); z; z = z.NextSibling())
        c.PerditeAcsRecuperate += mUnitaRisultati::SommaAnnua(Figlio(Figlio(z, "Riscaldamento"), "Qwlrh"), Unita::kWh);

    const XmlNode gruppo = Figlio(radice, "Gruppo_Termico");
    const XmlNode generatore = Figlio(gruppo, "Riscaldamento");
    // Generation losses below zero over the year are heat the generator gives
    // beyond its fuel's lower heating value: the condensing recovery. A
    // combined generator's months count for heating by the heating share.
    const XmlNode perdite = Figlio(generatore, "Qgnlt");
    const XmlNode quota = Figlio(Figlio(gruppo, "Quota_Combinato"), "PH");
    const std::optional<Unita> unita = mUnitaRisultati::UnitaSerie(perdite);
    if (perdite && unita && perdite.NumAttributes() == 12) {
        double somma = 0.0;
        for (int m = 0; m < 12; ++m) {
            const double parte =
                quota && quota.NumAttributes() == 12 ? mGlobalFunctions::LeggiNumero(quota.GetAttributeValue(m)) : 1.0;
            somma += mGlobalFunctions::LeggiNumero(perdite.GetAttributeValue(m)) * parte;
        }
        if (somma < 0.0)
            c.RecuperoCondensazione = mUnitaRisultati::Converti(-somma, *unita, Unita::kWh);
    }
    c.SolareTermico = mUnitaRisultati::SommaAnnua(Figlio(Figlio(gruppo, "Solare_Termico"), "QsolOutH"), Unita::kWh);
    const XmlNode metodo = Figlio(generatore, "Metodo_calcolo_perdite");
    c.PompaDiCalore = metodo && metodo.GetChildContent(QStringLiteral("Codice")).trimmed() == u"4";
    return c;
}

QString NotaRendimentoStagionale(const XmlNode& radice)
{
    const XmlNode risc = Figlio(Figlio(Figlio(radice, "EP"), "Edificio"), "Riscaldamento");
    const double etagms = mGlobalFunctions::LeggiNumero(risc ? risc.GetChildContent(QStringLiteral("Etagms")) : QString());
    if (!(etagms > 1.0))
        return QString();
    // Why it is above, as the results of this project tell: each cause
    // present with the heat it brings in the year, so that the user reads
    // which one weighs.
    const auto kWh = [](double valore) -> QString {
        return mGlobal::FormattaNumeroLocale(valore, QLatin1StringView("#,##0")) + QStringLiteral(" kWh nell'anno");
    };
    const CauseRendimento c = CauseRendimentoStagionale(radice);
    // The causes with their heat, the weightiest first.
    std::vector<std::pair<double, QString>> pesate;
    if (c.RecuperoCondensazione > 0.0)
        pesate.emplace_back(c.RecuperoCondensazione,
                            QStringLiteral("il generatore a condensazione recupera il calore latente dei fumi, oltre il "
                                           "potere calorifico inferiore del combustibile (%1)")
                                .arg(kWh(c.RecuperoCondensazione)));
    if (c.PerditeAcsRecuperate > 0.0)
        pesate.emplace_back(c.PerditeAcsRecuperate,
                            QStringLiteral("il calore chiesto al generatore è ridotto dalle perdite dell'acqua calda "
                                           "sanitaria recuperate per il riscaldamento (%1)")
                                .arg(kWh(c.PerditeAcsRecuperate)));
    if (c.SolareTermico > 0.0)
        pesate.emplace_back(c.SolareTermico,
                            QStringLiteral("i collettori solari termici coprono parte del fabbisogno di riscaldamento (%1)")
                                .arg(kWh(c.SolareTermico)));
    std::stable_sort(pesate.begin(), pesate.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList cause;
    for (const auto& [calore, testo] : pesate)
        cause << testo;
    if (c.PompaDiCalore)
        cause << QStringLiteral("la pompa di calore rende più calore dell'energia primaria che consuma");
    if (cause.isEmpty())
        cause << QStringLiteral("l'energia primaria è minore del fabbisogno di energia utile (fonti rinnovabili o fattore "
                                "di conversione del vettore energetico)");
    // "a; b e c": the last cause joined by "e".
    QString causa = cause.constFirst();
    for (qsizetype i = 1; i < cause.size(); ++i) {
        causa.append(i + 1 == cause.size() ? QStringLiteral(" e ") : QStringLiteral("; "));
        causa.append(cause.at(i));
    }
    return QStringLiteral("Nota: il rendimento globale medio stagionale supera il 100 % perché %1; è il rapporto fra il "
                          "fabbisogno di energia utile e l'energia primaria per il riscaldamento, non il rendimento di un "
                          "generatore.")
        .arg(causa);
}

} // namespace mNotaRendimenti
