#include "document/impronta_dati.h"

#include "xml/visita_xml.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>
#include <cstring>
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
    explicit Flusso(Calcolatore::Byte& byte) : byte_(byte) {}

    void Apri(const ElementoLetto& e) override
    {
        Spazio(1);
        byte_.dati[byte_.usati++] = '<';
        Testo(e.Tag());
        // Attributes by name: their order in the file carries nothing.
        if (const int quanti = e.NumAttributi(); quanti == 1) {
            Spazio(1);
            byte_.dati[byte_.usati++] = '@';
            Testo(e.NomeAttributo(0));
            Testo(e.ValoreAttributo(0));
        } else if (quanti > 1) {
            attributi_.clear();
            for (int i = 0; i < quanti; ++i)
                attributi_.emplace_back(e.NomeAttributo(i), e.ValoreAttributo(i));
            std::sort(attributi_.begin(), attributi_.end(), [](const auto& a, const auto& b) {
                if (const int c = a.first.compare(b.first); c != 0)
                    return c < 0;
                return a.second.compare(b.second) < 0;
            });
            for (const auto& [nome, valore] : attributi_) {
                Spazio(1);
                byte_.dati[byte_.usati++] = '@';
                Testo(nome);
                Testo(valore);
            }
        }
        // A value is taken exactly; the blanks between the children of a
        // container are layout.
        const QStringView valore = e.HaFigli() ? e.Contenuto().trimmed() : e.Contenuto();
        if (!valore.isEmpty()) {
            Spazio(1);
            byte_.dati[byte_.usati++] = '=';
            Testo(valore);
        }
    }
    void Chiudi(const ElementoLetto&) override
    {
        Spazio(1);
        byte_.dati[byte_.usati++] = '>';
    }

private:
    // Room for `n` more bytes.
    void Spazio(std::size_t n)
    {
        if (byte_.capienza - byte_.usati >= n)
            return;
        const std::size_t capienza = std::max({byte_.capienza * 2, byte_.usati + n, std::size_t(1) << 16});
        std::unique_ptr<char[]> dati(new char[capienza]);
        if (byte_.usati > 0)
            std::memcpy(dati.get(), byte_.dati.get(), byte_.usati);
        byte_.dati = std::move(dati);
        byte_.capienza = capienza;
    }
    // Room for it reserved by the caller.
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
        const std::size_t quanti = std::size_t(fine - p);
        std::memcpy(byte_.dati.get() + byte_.usati, p, quanti);
        byte_.usati += quanti;
    }
    void Testo(QStringView testo)
    {
        // Nearly every text is plain ASCII: its bytes are its units, copied
        // as they are checked; any other text goes through the conversion.
        const char16_t* u = testo.utf16();
        const qsizetype n = testo.size();
        // Its length, at most 20 digits and ":", and its units.
        Spazio(std::size_t(n) + 24);
        const std::size_t inizio = byte_.usati;
        Lunghezza(n);
        char* d = byte_.dati.get() + byte_.usati;
        char16_t oltre = 0;
        for (qsizetype k = 0; k < n; ++k) {
            oltre |= u[k];
            d[k] = char(u[k]);
        }
        if (oltre < 0x80) {
            byte_.usati += std::size_t(n);
            return;
        }
        byte_.usati = inizio;
        const QByteArray utf8 = testo.toUtf8();
        Spazio(std::size_t(utf8.size()) + 24);
        Lunghezza(utf8.size());
        std::memcpy(byte_.dati.get() + byte_.usati, utf8.constData(), std::size_t(utf8.size()));
        byte_.usati += std::size_t(utf8.size());
    }

    Calcolatore::Byte& byte_;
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
    Calcolatore::Byte riserva;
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
    std::swap(byte_, ultimo.riserva);
    byte_.usati = 0;
}

Calcolatore::~Calcolatore()
{
    UltimoFlusso& ultimo = Ultimo();
    const std::lock_guard<std::mutex> blocco(ultimo.guardia);
    if (byte_.capienza > ultimo.riserva.capienza)
        std::swap(ultimo.riserva, byte_);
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
        if (!ultimo.impronta.isEmpty() && ultimo.byte.size() == byte_.usati
            && (byte_.usati == 0 || std::memcmp(ultimo.byte.data(), byte_.dati.get(), byte_.usati) == 0))
            return ultimo.impronta;
    }
    const QString impronta = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(byte_.dati.get(), qsizetype(byte_.usati)), QCryptographicHash::Sha256)
            .toHex());
    const std::lock_guard<std::mutex> blocco(ultimo.guardia);
    ultimo.byte.assign(byte_.dati.get(), byte_.usati);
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
