// Time and memory of a zone whose opaque element list holds N elements: the
// figures the limit of a list is chosen from.
//   elenchi N [N...]   for each N, in a child process of its own (so that
//                      each peak is its own): build the project, save it,
//                      open it, build it again as Check/Calculate does,
//                      save it again; prints the times, the file size and
//                      the peak resident memory.
// N beyond the limit measures the reading of a file the reader cuts.

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "document/sezioni/sezioni_comuni.h"
#include "document/zone.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long PiccoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double Secondi(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int Misura(int n)
{
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("elenco.xml"));
    double costruzione = 0, salvataggio = 0, apertura = 0, ricostruzione = 0, risalvataggio = 0;
    {
        ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
        RegistroMessaggi messaggi;
        contesto.ImpostaSinkMessaggi(&messaggi);
        Progetto p(contesto);
        mFileOp::NuovoProgetto(p);
        auto t0 = std::chrono::steady_clock::now();
        auto& opachi = p.Zona.InvolucroOpaco.Elementi;
        opachi.assign(std::size_t(n), DatiOpaco{});
        for (int i = 0; i < n; ++i) {
            PaginaInvolucroOpaco::AzzeraRecord(opachi[std::size_t(i)]);
            opachi[std::size_t(i)].Descrizione = QStringLiteral("Parete %1").arg(i + 1);
            opachi[std::size_t(i)].Superficie = 10.0f + float(i % 50);
        }
        costruzione = Secondi(t0);
        t0 = std::chrono::steady_clock::now();
        if (!mFileOp::SalvaProgettoConNome(p, file))
            return 2;
        salvataggio = Secondi(t0);
    }
    ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni2.ini")));
    RegistroMessaggi messaggi;
    contesto.ImpostaSinkMessaggi(&messaggi);
    Progetto p(contesto);
    mFileOp::NuovoProgetto(p);
    auto t0 = std::chrono::steady_clock::now();
    if (!mFileOp::CaricaProgetto(p, file))
        return 3;
    apertura = Secondi(t0);
    const std::size_t letti = p.Zona.InvolucroOpaco.Elementi.size();
    t0 = std::chrono::steady_clock::now();
    mFileOp::CostruisciProgetto(p);
    ricostruzione = Secondi(t0);
    t0 = std::chrono::steady_clock::now();
    p.ElenchiRidotti.clear();   // the bench answers the save question itself
    const bool risalvato = mFileOp::SalvaProgetto(p);
    risalvataggio = Secondi(t0);
    std::printf("%7d elements (limit %d, %zu read): file %6.1f MB, build %.2f s, save %.2f s, open %.2f s, "
                "rebuild %.2f s, save again %.2f s%s, peak %.0f MB\n",
                n, Sezioni::MaxRecordSezione, letti, double(QFileInfo(file).size()) / 1048576.0, costruzione,
                salvataggio, apertura, ricostruzione, risalvataggio, risalvato ? "" : " (failed)",
                double(PiccoKb()) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: elenchi N [N...]\n");
        return 1;
    }
    int esito = 0;
    for (int i = 1; i < argc; ++i) {
        std::fflush(stdout);
        const pid_t figlio = fork();
        if (figlio == 0) {
            const int r = Misura(std::atoi(argv[i]));
            std::fflush(stdout);
            std::_Exit(r);
        }
        int stato = 0;
        waitpid(figlio, &stato, 0);
        if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
            esito = 1;
    }
    return esito;
}
