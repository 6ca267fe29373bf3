// Load + save time of the XML document layer on a ~5 MB project-like file, as
// a ratio to pugixml's bare parse + save of the same bytes, measured in the
// same run. Both sides write the same way: the layer saves every file through
// the atomic writer (a temporary file, synced to disk, renamed over the
// target), so pugixml's text goes through that writer too; a plain fopen
// and fwrite on one side only would measure the sync, not the two libraries.
// Likewise for memory: the layer keeps its read buffer and element blocks
// from one load to the next, while pugixml gives its buffers back to the
// system and takes fresh pages (a page fault each 4 KB) at every load; the
// allocator is told to keep freed memory for both sides.
// Last line: "load_save_ratio: X".
#include "xml/file_atomico.h"
#include "xml/xml_node.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Orologio = std::chrono::steady_clock;

double ms(Orologio::time_point a, Orologio::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimo(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// pugixml's output straight into the device of the atomic writer.
class ScrittorePugi : public pugi::xml_writer
{
public:
    explicit ScrittorePugi(QIODevice& uscita) : uscita_(uscita) {}
    void write(const void* dati, size_t quanti) override
    {
        if (uscita_.write(static_cast<const char*>(dati), qint64(quanti)) != qint64(quanti))
            ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    QIODevice& uscita_;
    bool ok_ = true;
};

const char* const kMesi[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                             "lug", "ago", "set", "ott", "nov", "dic"};

void serieMensile(const XmlNode& padre, const QString& tag, double base)
{
    XmlNode s = padre.NewChild(tag);
    for (int m = 0; m < 12; ++m)
        s.AddAttribute(QString::fromLatin1(kMesi[m]), QString::number(base + m * 1.37, 'f', 3));
}

void sceltaLista(const XmlNode& padre, const QString& tag, int codice, const QString& descrizione)
{
    XmlNode n = padre.NewChild(tag);
    n.NewChild(QStringLiteral("Codice"), QString::number(codice));
    n.NewChild(QStringLiteral("Descrizione"), descrizione);
}

// A project with nested zones, envelope elements, monthly series and Italian text.
XmlNode generaProgetto(int zone, int elementiPerZona)
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    doc.SetEncoding(QStringLiteral("ISO-8859-1"));
    XmlNode config = doc.NewChild(QStringLiteral("Config"));
    config.NewChild(QStringLiteral("Version"), QStringLiteral("1.35"));
    config.NewChild(QStringLiteral("Tipo_Calcolo"), QStringLiteral("Invernale/Estivo"));
    XmlNode clima = doc.NewChild(QStringLiteral("Dati_Climatici"));
    clima.NewChild(QStringLiteral("Comune"), QString::fromUtf8("Forlì"));
    clima.NewChild(QStringLiteral("Provincia"), QString::fromUtf8("Forlì-Cesena"));
    XmlNode valori = clima.NewChild(QStringLiteral("Valori"));
    serieMensile(valori, QStringLiteral("Tmae"), -1.5);
    serieMensile(valori, QStringLiteral("Pvapmae"), 520.0);
    XmlNode zoneEl = doc.NewChild(QStringLiteral("Zone"));
    for (int z = 0; z < zone; ++z) {
        const QString nome = QString::fromUtf8("Zona n°%1 – unità abitativa più grande").arg(z + 1);
        XmlNode zona = zoneEl.NewChild(QStringLiteral("Zona"));
        zona.AddAttribute(QStringLiteral("id"), nome);
        zona.NewChild(QStringLiteral("Descrizione"), nome);
        XmlNode dg = zona.NewChild(QStringLiteral("Dati_Generali"));
        dg.NewChild(QStringLiteral("Zona_Climatizzata"), QStringLiteral("True"));
        sceltaLista(dg, QStringLiteral("Destinazione_Uso"), 1,
                    QString::fromUtf8("E.1 (1) abitazioni adibite a residenza con carattere continuativo"));
        XmlNode t = dg.NewChild(QStringLiteral("Temperatura_Interna")).NewChild(QStringLiteral("Riscaldamento"));
        t.NewChild(QStringLiteral("Temperatura"), QStringLiteral("20.00"));
        XmlNode opachi = zona.NewChild(QStringLiteral("Involucro")).NewChild(QStringLiteral("Opachi"));
        for (int e = 0; e < elementiPerZona; ++e) {
            XmlNode o = opachi.NewChild(QStringLiteral("Opaco"));
            o.NewChild(QStringLiteral("Riscaldamento"), QStringLiteral("True"));
            o.NewChild(QStringLiteral("Raffrescamento"), QStringLiteral("True"));
            sceltaLista(o, QStringLiteral("Origine_Dei_Dati"), 3, QStringLiteral("Da progetto"));
            o.NewChild(QStringLiteral("Codice_Struttura"), QStringLiteral("M%1").arg(e % 40, 3, 10, QLatin1Char('0')));
            o.NewChild(QStringLiteral("Descrizione"),
                       QString::fromUtf8("Parete perimetrale verso l'esterno, lato città – €/m² “nuova”"));
            o.NewChild(QStringLiteral("Superficie"), QString::number(12.5 + e * 0.25, 'f', 2));
            sceltaLista(o, QStringLiteral("Esposizione"), 3 + e % 8, QStringLiteral("Sud/Est"));
            o.NewChild(QStringLiteral("Trasmittanza_Termica")).NewChild(QStringLiteral("Valore"), QStringLiteral("0.345"));
            serieMensile(o, QStringLiteral("Asol"), 0.1 * e);
            XmlNode ost = o.NewChild(QStringLiteral("Ostruzioni"));
            ost.NewChild(QStringLiteral("Distanza"), QStringLiteral("0"));
            ost.NewChild(QStringLiteral("Altezza"), QStringLiteral("0"));
            ost.NewChild(QStringLiteral("Angolo"), QStringLiteral("0"));
            o.NewChild(QStringLiteral("Dter"), QString::fromUtf8("25.0"));
        }
    }
    return doc;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Large blocks from the heap, and the heap kept, for both sides alike.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString sorgente = dir.filePath(QStringLiteral("progetto.xml"));
    const QString nostro = dir.filePath(QStringLiteral("nostro.xml"));
    const QString filePugi = dir.filePath(QStringLiteral("pugi.xml"));

    // Grow the document until the file is about 5 MB.
    {
        const XmlNode doc = generaProgetto(60, 75);
        if (!doc.SaveXml(sorgente)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sorgente));
            return 1;
        }
    }
    if (argc > 1) // keep a copy of the generated file for profiling
        QFile::copy(sorgente, QString::fromLocal8Bit(argv[1]));
    const qint64 byte = QFileInfo(sorgente).size();
    const QByteArray percorsoSorgente = QFile::encodeName(sorgente);

    // Round 0 warms the caches and the allocator up and is not counted. The
    // headline is the ratio of the medians; the minima are printed too.
    const int ripetizioni = 11;
    std::vector<double> caricaNostro, salvaNostro, caricaPugi, salvaPugi, totNostro, totPugi;
    for (int r = 0; r <= ripetizioni; ++r) {
        {
            XmlNode doc = XmlNode::NuovoDocumento();
            const auto t0 = Orologio::now();
            const bool ok = doc.LoadXmlFile(sorgente);
            const auto t1 = Orologio::now();
            const bool ok2 = doc.SaveXml(nostro);
            const auto t2 = Orologio::now();
            doc = XmlNode(); // releasing the tree is part of the cost
            const auto t3 = Orologio::now();
            if (!ok || !ok2) {
                std::fprintf(stderr, "load or save failed\n");
                return 1;
            }
            if (r == 0)
                continue;
            caricaNostro.push_back(ms(t0, t1));
            salvaNostro.push_back(ms(t1, t2));
            totNostro.push_back(ms(t0, t3));
        }
        {
            const auto t0 = Orologio::now();
            pugi::xml_document* d = new pugi::xml_document;
            const pugi::xml_parse_result res = d->load_file(percorsoSorgente.constData());
            const auto t1 = Orologio::now();
            const bool ok = mFileAtomico::Scrivi(filePugi, [d](QIODevice& uscita, QString&) {
                ScrittorePugi scrittore(uscita);
                d->save(scrittore, "  ", pugi::format_default, pugi::encoding_latin1);
                return scrittore.ok();
            });
            const auto t2 = Orologio::now();
            delete d;
            const auto t3 = Orologio::now();
            if (!res || !ok) {
                std::fprintf(stderr, "pugixml load or save failed\n");
                return 1;
            }
            if (r == 0)
                continue;
            caricaPugi.push_back(ms(t0, t1));
            salvaPugi.push_back(ms(t1, t2));
            totPugi.push_back(ms(t0, t3));
        }
    }

    // The file written by the layer must read back equal.
    {
        XmlNode a = XmlNode::NuovoDocumento();
        XmlNode b = XmlNode::NuovoDocumento();
        if (!a.LoadXmlFile(sorgente) || !b.LoadXmlFile(nostro) || a.GetXml() != b.GetXml()) {
            std::fprintf(stderr, "round trip differs\n");
            return 1;
        }
    }

    const double rapporto = mediana(totNostro) / mediana(totPugi);
    std::printf("file: %.2f MB, %d repetitions; times in ms (minimum / median)\n", double(byte) / 1e6,
                ripetizioni);
    std::printf("layer   (read, decode, parse, build tree | write, atomic save with sync | release):\n");
    std::printf("         load %.1f / %.1f  save %.1f / %.1f  total %.1f / %.1f\n", minimo(caricaNostro),
                mediana(caricaNostro), minimo(salvaNostro), mediana(salvaNostro), minimo(totNostro),
                mediana(totNostro));
    std::printf("pugixml (load_file | save latin1, atomic save with sync | release):\n");
    std::printf("         load %.1f / %.1f  save %.1f / %.1f  total %.1f / %.1f\n", minimo(caricaPugi),
                mediana(caricaPugi), minimo(salvaPugi), mediana(salvaPugi), minimo(totPugi), mediana(totPugi));
    std::printf("ratio of minima: %.2f\n", minimo(totNostro) / minimo(totPugi));
    std::printf("load_save_ratio: %.2f\n", rapporto);
    return 0;
}
