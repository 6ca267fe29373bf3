#include "document/impronta_dati.h"

#include "xml/visita_xml.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>
#include <mutex>
#include <string>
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

// The stream the hash reads, written straight from the elements' own texts:
// every text goes in with its length in UTF-8 bytes ("12:"), so no two
// different trees give the same stream; an element is "<", its tag, its
// attributes sorted by name ("@" name value), its value ("=" value, a
// container's value without the blanks around its children), its children
// and ">".
class Flusso : public VisitatoreAlbero
{
public:
    explicit Flusso(std::string& byte) : byte_(byte) {}

    void Apri(const ElementoLetto& e) override
    {
        byte_.push_back('<');
        Testo(e.Tag());
        // Attributes by name: their order in the file carries nothing.
        if (const int quanti = e.NumAttributi(); quanti > 0) {
            attributi_.clear();
            for (int i = 0; i < quanti; ++i)
                attributi_.emplace_back(e.NomeAttributo(i), e.ValoreAttributo(i));
            std::sort(attributi_.begin(), attributi_.end(), [](const auto& a, const auto& b) {
                if (const int c = a.first.compare(b.first); c != 0)
                    return c < 0;
                return a.second.compare(b.second) < 0;
            });
            for (const auto& [nome, valore] : attributi_) {
                byte_.push_back('@');
                Testo(nome);
                Testo(valore);
            }
        }
        // A value is taken exactly; the blanks between the children of a
        // container are layout.
        const QStringView valore = e.HaFigli() ? e.Contenuto().trimmed() : e.Contenuto();
        if (!valore.isEmpty()) {
            byte_.push_back('=');
            Testo(valore);
        }
    }
    void Chiudi(const ElementoLetto&) override { byte_.push_back('>'); }

private:
    void Lunghezza(qsizetype n)
    {
        char cifre[24];
        char* fine = cifre + sizeof cifre;
        char* p = fine;
        *--p = ':';
        do {
            *--p = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        byte_.append(p, std::size_t(fine - p));
    }
    void Testo(QStringView testo)
    {
        // Nearly every text is plain ASCII: its bytes are its units, copied
        // as they are checked; any other text goes through the conversion.
        const char16_t* u = testo.utf16();
        const qsizetype n = testo.size();
        const std::size_t inizio = byte_.size();
        Lunghezza(n);
        const std::size_t dati = byte_.size();
        byte_.resize(dati + std::size_t(n));
        char* d = byte_.data() + dati;
        char16_t oltre = 0;
        for (qsizetype k = 0; k < n; ++k) {
            oltre |= u[k];
            d[k] = char(u[k]);
        }
        if (oltre < 0x80)
            return;
        byte_.resize(inizio);
        const QByteArray utf8 = testo.toUtf8();
        Lunghezza(utf8.size());
        byte_.append(utf8.constData(), std::size_t(utf8.size()));
    }

    std::string& byte_;
    std::vector<std::pair<QStringView, QStringView>> attributi_;
};

// The last stream hashed and its fingerprint. A project calculated again
// without a change gives the same stream, byte for byte: its fingerprint is
// known without hashing megabytes again. Kept by content alone, so it serves
// any document.
struct UltimoFlusso
{
    std::mutex guardia;
    std::string byte;
    QString impronta;
    // The buffer of the last stream written, for the next one: megabytes
    // grown again from nothing at every calculation cost more than writing them.
    std::string riserva;
};

UltimoFlusso& Ultimo()
{
    static UltimoFlusso ultimo;
    return ultimo;
}

} // namespace

Calcolatore::Calcolatore()
{
    UltimoFlusso& ultimo = Ultimo();
    const std::lock_guard<std::mutex> blocco(ultimo.guardia);
    byte_.swap(ultimo.riserva);
    byte_.clear();
    byte_.reserve(ultimo.byte.size() + ultimo.byte.size() / 8);
}

Calcolatore::~Calcolatore()
{
    UltimoFlusso& ultimo = Ultimo();
    const std::lock_guard<std::mutex> blocco(ultimo.guardia);
    if (byte_.capacity() > ultimo.riserva.capacity()) {
        byte_.clear();
        ultimo.riserva.swap(byte_);
    }
}

void Calcolatore::Aggiungi(const XmlNode& sezione)
{
    if (!SezioneDiIngresso(sezione.GetTag()))
        return;
    Flusso flusso(byte_);
    VisitaAlbero(sezione, flusso);
}

QString Calcolatore::Risultato() const
{
    UltimoFlusso& ultimo = Ultimo();
    {
        const std::lock_guard<std::mutex> blocco(ultimo.guardia);
        if (!ultimo.impronta.isEmpty() && ultimo.byte == byte_)
            return ultimo.impronta;
    }
    const QString impronta = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(byte_.data(), qsizetype(byte_.size())), QCryptographicHash::Sha256)
            .toHex());
    const std::lock_guard<std::mutex> blocco(ultimo.guardia);
    ultimo.byte = byte_;
    ultimo.impronta = impronta;
    return impronta;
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
