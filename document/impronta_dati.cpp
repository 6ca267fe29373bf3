#include "document/impronta_dati.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace mImprontaDati {

// Sections of the project root that are not input of the calculation.
bool SezioneDiIngresso(const QString& tag)
{
    static const QStringList escluse = {QStringLiteral("Config"),      QStringLiteral("Dati_Progettista"),
                                        QStringLiteral("Output_11300"), QStringLiteral("Attestati"),
                                        QStringLiteral("Relazione_L10"), QStringLiteral("Stampe_Personalizzate")};
    return !escluse.contains(tag);
}

namespace {

// Every text goes in with its length, so no two different trees give the
// same stream.
void Aggiungi(QCryptographicHash& h, const QString& testo)
{
    const QByteArray byte = testo.toUtf8();
    h.addData(QByteArray::number(byte.size()));
    h.addData(QByteArrayView(":"));
    h.addData(byte);
}

void AggiungiElemento(QCryptographicHash& h, const XmlNode& e)
{
    h.addData(QByteArrayView("<"));
    Aggiungi(h, e.GetTag());
    // Attributes by name: their order in the file carries nothing.
    std::vector<std::pair<QString, QString>> attributi;
    for (int i = 0; i < e.NumAttributes(); ++i)
        attributi.emplace_back(e.GetAttributeName(i), e.GetAttributeValue(i));
    std::sort(attributi.begin(), attributi.end());
    for (const auto& [nome, valore] : attributi) {
        h.addData(QByteArrayView("@"));
        Aggiungi(h, nome);
        Aggiungi(h, valore);
    }
    const XmlNode primo = e.FirstChild();
    // A value is taken exactly; the blanks between the children of a
    // container are layout.
    const QString contenuto = primo ? e.GetContent().trimmed() : e.GetContent();
    if (!contenuto.isEmpty()) {
        h.addData(QByteArrayView("="));
        Aggiungi(h, contenuto);
    }
    for (XmlNode figlio = primo; figlio; figlio = figlio.NextSibling())
        AggiungiElemento(h, figlio);
    h.addData(QByteArrayView(">"));
}

} // namespace

QString Calcola(const XmlNode& progetto)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (XmlNode sezione = progetto.FirstChild(); sezione; sezione = sezione.NextSibling())
        if (SezioneDiIngresso(sezione.GetTag()))
            AggiungiElemento(h, sezione);
    return QString::fromLatin1(h.result().toHex());
}

QString Letta(const XmlNode& risultati)
{
    return risultati ? risultati.GetAttrValue(AttributoImpronta) : QString();
}

void Segna(const XmlNode& risultati, const QString& impronta)
{
    if (risultati)
        risultati.AddOrUpdateAttribute(AttributoImpronta, impronta);
}

} // namespace mImprontaDati
