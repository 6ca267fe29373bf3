// Open and save of a large project through the project object, against the
// bare load and save of the same file by the XML layer, in the same run.
// The project: 50 zones, each with 30 opaque elements, 20 windows, 10
// thermal bridges and 5 floors.

#include "app/contesto_applicazione.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "document/zone.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Each zone gets 30 + 20 + 10 + 5 = 65 elements, so the 50 zones hold 3,250 in all. Zone is also
// the count that main expects back after the last reload.
constexpr int Zone = 50;
constexpr int Opachi = 30;
constexpr int Finestre = 20;
constexpr int Ponti = 10;
constexpr int Pavimenti = 5;
constexpr int Ripetizioni = 7;

// Replaces the four envelope lists of z with generated records. The zone number goes only into the
// descriptions, so zones differ in their texts while their figures repeat.
void RiempiZona(StatoZona& z, int zona)
{
    auto& opachi = z.InvolucroOpaco.Elementi;
    opachi.assign(Opachi, DatiOpaco{});
    for (int i = 0; i < Opachi; ++i) {
        DatiOpaco& d = opachi[static_cast<std::size_t>(i)];
        // Runs before the assignments below, so nothing it writes to the record can overwrite
        // them.
        PaginaInvolucroOpaco::AzzeraRecord(d);
        d.Descrizione = QStringLiteral("Parete %1.%2").arg(zona).arg(i);
        d.Superficie = 10.0f + static_cast<float>(i) * 0.25f;
        // Cycles through 2 to 9: i = 0 gives 2, i = 7 gives 9 and i = 8 starts again at 2.
        d.Esposizione = i % 8 + 2;
        d.Trasmittanza_Termica = 0.3f + static_cast<float>(i % 5) * 0.01f;
        d.Fattore_assorbimento_solare = 0.6f;
    }
    auto& finestre = z.InvolucroTrasparente.Elementi;
    finestre.assign(Finestre, DatiTrasparente{});
    for (int i = 0; i < Finestre; ++i) {
        DatiTrasparente& d = finestre[static_cast<std::size_t>(i)];
        PaginaInvolucroTrasparente::AzzeraRecord(d);
        d.Descrizione = QStringLiteral("Finestra %1.%2").arg(zona).arg(i);
        d.Numero_Serramenti = 1 + i % 3;
        d.Superficie_Serramento = 1.8f;
        d.Esposizione = i % 8 + 2;
        d.Trasmittanza_Termica = 1.4f;
        d.Ggl = 0.6f;
    }
    auto& ponti = z.PontiTermici.Elementi;
    ponti.assign(Ponti, DatiPonteTermico{});
    for (int i = 0; i < Ponti; ++i) {
        DatiPonteTermico& d = ponti[static_cast<std::size_t>(i)];
        PaginaPontiTermici::AzzeraRecord(d);
        d.Descrizione = QStringLiteral("Ponte %1.%2").arg(zona).arg(i);
        d.Lunghezza = 3.5f + static_cast<float>(i);
        d.Trasmittanza = 0.15f;
    }
    auto& pavimenti = z.Pavimenti.Elementi;
    pavimenti.assign(Pavimenti, DatiPavimento{});
    for (int i = 0; i < Pavimenti; ++i) {
        DatiPavimento& d = pavimenti[static_cast<std::size_t>(i)];
        PaginaPavimenti::AzzeraRecord(d);
        d.Descrizione = QStringLiteral("Pavimento %1.%2").arg(zona).arg(i);
        d.Superficie = 40.0f;
        d.Trasmittanza = 0.8f;
    }
}

double Secondi(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs azione Ripetizioni times and returns the shortest run in seconds, the one least disturbed
// by other load on the machine. The first run that returns false ends the series with -1.0, which
// no real time can equal.
template <typename Azione>
double Minimo(Azione azione)
{
    std::vector<double> tempi;
    for (int i = 0; i < Ripetizioni; ++i) {
        const auto inizio = std::chrono::steady_clock::now();
        if (!azione())
            return -1.0;
        tempi.push_back(Secondi(std::chrono::steady_clock::now() - inizio));
    }
    // Dereferencing is valid because Ripetizioni is above zero, so tempi has at least one entry
    // here.
    return *std::min_element(tempi.begin(), tempi.end());
}

} // namespace

int main()
{
    // Declared first and so destroyed last: the folder with the settings and project files
    // outlives the objects that use it.
    QTemporaryDir cartella;
    if (!cartella.isValid())
        return 1;
    ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
    RegistroMessaggi messaggi;
    contesto.ImpostaSinkMessaggi(&messaggi);
    Progetto progetto(contesto);
    mFileOp::NuovoProgetto(progetto);

    // Zone 1 is filled without an AggiungiZona call, so the loop starts at 2 and adds 49 more.
    RiempiZona(progetto.Zona, 1);
    for (int z = 2; z <= Zone; ++z) {
        mZone::AggiungiZona(progetto);
        RiempiZona(progetto.Zona, z);
    }
    // This save is not timed; its file is the input that both measurements load.
    const QString file = cartella.filePath(QStringLiteral("grande.xml"));
    if (!mFileOp::SalvaProgettoConNome(progetto, file)) {
        std::fprintf(stderr, "salvataggio non riuscito\n");
        return 1;
    }
    std::printf("progetto: %d zone, %lld byte\n", static_cast<int>(progetto.ListaZone.size()),
                static_cast<long long>(QFileInfo(file).size()));

    const QString copiaXml = cartella.filePath(QStringLiteral("copia_xml.xml"));
    // The baseline starts from a new document in each run. If the load fails, the save is skipped
    // and Minimo gives -1.0.
    const double xml = Minimo([&] {
        const XmlNode doc = XmlNode::NuovoDocumento();
        return doc.LoadXmlFile(file) && doc.SaveXml(copiaXml);
    });

    const QString copiaProgetto = cartella.filePath(QStringLiteral("copia_progetto.xml"));
    const double progettoSec = Minimo([&] {
        // Cleared in every run, so each load starts from the same flag whatever the filling or the
        // preceding save left in it.
        progetto.ProgettoModificato = false;
        return mFileOp::CaricaProgetto(progetto, file) && mFileOp::SalvaProgettoConNome(progetto, copiaProgetto);
    });
    // Catches the -1.0 of a failed run, and also a zero time, since xml is the divisor of the
    // ratio below.
    if (xml <= 0.0 || progettoSec <= 0.0) {
        std::fprintf(stderr, "apertura o salvataggio non riusciti\n");
        return 1;
    }
    // The list now comes from the last timed load, so this checks that the zones survived saving
    // and reopening.
    if (progetto.ListaZone.size() != Zone) {
        std::fprintf(stderr, "zone lette: %d\n", static_cast<int>(progetto.ListaZone.size()));
        return 1;
    }

    // The peak covers the whole process, filling included. Linux gives ru_maxrss in kilobytes,
    // hence the division by 1024.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("xml load+save: %.1f ms\n", xml * 1000.0);
    std::printf("project open+save: %.1f ms\n", progettoSec * 1000.0);
    std::printf("peak_rss_mb: %.1f\n", static_cast<double>(uso.ru_maxrss) / 1024.0);
    // For example, 0.2 s against 0.05 s prints 4.00.
    std::printf("open_save_ratio: %.2f\n", progettoSec / xml);
    return 0;
}
