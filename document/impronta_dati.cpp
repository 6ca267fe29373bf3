#include "document/impronta_dati.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>
#include <cstdio>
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
void Aggiungi(QCryptographicHash& h, QStringView testo)
{
    const QByteArray byte = testo.toUtf8();
    char numero[24];
    const int cifre = std::snprintf(numero, sizeof numero, "%lld:", static_cast<long long>(byte.size()));
    h.addData(QByteArrayView(numero, cifre));
    h.addData(byte);
}

void AggiungiElemento(QCryptographicHash& h, const XmlNode& e)
{
    h.addData(QByteArrayView("<"));
    Aggiungi(h, e.GetTag());
    // Attributes by name: their order in the file carries nothing.
    if (const int quanti = e.NumAttributes(); quanti > 0) {
        std::vector<std::pair<QString, QString>> attributi;
        attributi.reserve(std::size_t(quanti));
        for (int i = 0; i < quanti; ++i)
            attributi.emplace_back(e.GetAttributeName(i), e.GetAttributeValue(i));
        std::sort(attributi.begin(), attributi.end());
        for (const auto& [nome, valore] : attributi) {
            h.addData(QByteArrayView("@"));
            Aggiungi(h, nome);
            Aggiungi(h, valore);
        }
    }
    const XmlNode primo = e.FirstChild();
    // A value is taken exactly; the blanks between the children of a
    // container are layout.
    const QString contenuto = e.GetContent();
    const QStringView valore = primo ? QStringView(contenuto).trimmed() : QStringView(contenuto);
    if (!valore.isEmpty()) {
        h.addData(QByteArrayView("="));
        Aggiungi(h, valore);
    }
    for (XmlNode figlio = primo; figlio; figlio = figlio.NextSibling())
        AggiungiElemento(h, figlio);
    h.addData(QByteArrayView(">"));
}

} // namespace

Calcolatore::Calcolatore() : h_(QCryptographicHash::Sha256) {}

void Calcolatore::Aggiungi(const XmlNode& sezione)
{
    if (SezioneDiIngresso(sezione.GetTag()))
        AggiungiElemento(h_, sezione);
}

QString Calcolatore::Risultato() const
{
    return QString::fromLatin1(h_.resultView().toByteArray().toHex());
}

QString Calcola(const XmlNode& progetto)
{
    Calcolatore calcolo;
    for (XmlNode sezione = progetto.FirstChild(); sezione; sezione = sezione.NextSibling())
        calcolo.Aggiungi(sezione);
    return calcolo.Risultato();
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
