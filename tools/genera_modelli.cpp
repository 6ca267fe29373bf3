// Writes the installed print content into a data folder:
//   db/xml_campi_progetto.xml   the merge-field catalogue, from the value
//                               builder's code lists and the special fields
//   Modelli/<name>.txw          the installed models, through the rich-text layer
//
//   genera_modelli CARTELLA_DATI [--verifica]
//
// Every model is checked before anything is written: its header names the
// model itself, every field is a catalogue code that is not obsolete, and
// every special field sits in a table at least as large as its routine
// fills (a smaller one would lose rows at the merge). A failed check writes
// nothing and exits with 1. --verifica writes nothing either and exits with
// 1 when the files in the folder differ from what would be written, or when
// Modelli/ holds a file it does not write.

#include "catalogo_campi.h"
#include "modelli_stampa.h"
#include "modelli_regionali.h"

#include "reports/stampe_personalizzate.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <cstdio>

using namespace brx::report;
using namespace genera_modelli;

namespace {

void Errore(const QString& testo)
{
    std::fprintf(stderr, "genera_modelli: %s\n", qPrintable(testo));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argomenti = app.arguments().mid(1);
    const bool verifica = argomenti.contains(QStringLiteral("--verifica"));
    QStringList cartelle = argomenti;
    cartelle.removeAll(QStringLiteral("--verifica"));
    if (cartelle.size() != 1) {
        Errore(QStringLiteral("uso: genera_modelli CARTELLA_DATI [--verifica]"));
        return 2;
    }
    const QDir dati(cartelle.first());

    // Every file as bytes, checked, before anything is written.
    QList<QPair<QString, QByteArray>> file;
    const std::vector<VoceCatalogo> voci = Catalogo();
    QHash<QString, bool> catalogo;
    for (const VoceCatalogo& v : voci)
        catalogo.insert(v.codice, v.obsoleto);
    file.append({QStringLiteral("db/xml_campi_progetto.xml"), CatalogoXml(voci)});

    bool sano = true;
    std::vector<Modello> modelli = Modelli();
    for (Modello& m : ModelliRegionali())
        modelli.push_back(std::move(m));
    for (const Modello& m : modelli) {
        Autore a;
        m.scrivi(a);
        DocumentoTestoRicco& d = a.Documento();
        d.SetProperty(ProprietaIntestazioneModello, IntestazioneDi(m));
        QByteArray byte;
        if (!d.SaveToBytes(byte, FormatoTesto::NativoSalva)) {
            Errore(QStringLiteral("%1: %2").arg(m.nome, d.UltimoErrore()));
            sano = false;
            continue;
        }
        // What is checked is what a load of the file gives.
        DocumentoTestoRicco riletto;
        if (!riletto.LoadFromBytes(byte, FormatoTesto::NativoCarica)) {
            Errore(QStringLiteral("%1: non si rilegge: %2").arg(m.nome, riletto.UltimoErrore()));
            sano = false;
            continue;
        }
        for (const QString& e : ControllaModello(riletto, IntestazioneDi(m), catalogo)) {
            Errore(QStringLiteral("%1: %2").arg(m.nome, e));
            sano = false;
        }
        file.append({QStringLiteral("Modelli/") + m.nome + Stampe::EstensioneModello, byte});
    }
    if (!sano)
        return 1;

    if (verifica) {
        int diversi = 0;
        QSet<QString> scritti;
        for (const auto& [nome, byte] : file) {
            scritti.insert(nome);
            QFile f(dati.filePath(nome));
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != byte) {
                Errore(QStringLiteral("%1 non è aggiornato: rigenerare con genera_modelli").arg(nome));
                ++diversi;
            }
        }
        // A model put in the folder by hand is installed as well, with no source
        // and none of the checks above.
        const QDir cartellaModelli(dati.filePath(QStringLiteral("Modelli")));
        for (const QString& nome : cartellaModelli.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (!scritti.contains(QStringLiteral("Modelli/") + nome)) {
                Errore(QStringLiteral("Modelli/%1: non lo scrive genera_modelli: scrivi il modello come sorgente "
                                      "in tools/modelli_stampa.cpp (o tools/modelli_regionali.cpp) e rigenera, "
                                      "o toglilo")
                           .arg(nome));
                ++diversi;
            }
        }
        return diversi == 0 ? 0 : 1;
    }
    for (const auto& [nome, byte] : file) {
        const QString percorso = dati.filePath(nome);
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(byte) != byte.size()) {
            Errore(QStringLiteral("%1: scrittura non riuscita").arg(percorso));
            return 1;
        }
    }
    return 0;
}
