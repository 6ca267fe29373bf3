#pragma once
// The condominium the window benches work on: the engine's calculated
// two-zone fixture with its heated zone copied to 30 flats (31 zones with the
// cellar), each flat's described envelope elements repeated, and the first
// flat's opaque list grown to a thousand elements, as a user enters every
// wall of a large block with "Duplica": about 3,000 envelope elements,
// calculated and saved as the program saves a project after F9.

#include "progetto_zone.h"

// The shell tests' complete project and the page fields they type before F9.
#include "tests/shell/aiuti_progetto_completo.h"

#include "app/contesto_applicazione.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_msg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <ctime>

namespace bench {

struct Condominio
{
    int Zone = 0;
    int Elementi = 0;     // envelope elements of every zone
    int OpachiGrande = 0; // opaque elements of the first flat
    QString Grande;       // its name
    QString Piccola;      // the name of another flat
};

// The described elements of `elenco` copied in turn, each description
// numbered, until the list holds `quanti` elements.
inline void CresciElenco(const XmlNode& elenco, int quanti)
{
    QList<XmlNode> descritti;
    for (XmlNode e = elenco.FirstChild(); e; e = e.NextSibling())
        if (!e.GetChildContent(QStringLiteral("Descrizione")).isEmpty())
            descritti.append(e);
    for (int k = 1; !descritti.isEmpty() && elenco.GetNumChildren() < quanti; ++k)
        for (const XmlNode& e : std::as_const(descritti)) {
            if (elenco.GetNumChildren() >= quanti)
                break;
            XmlNode copia = e.Clone();
            copia.UpdateChildContent(QStringLiteral("Descrizione"),
                                     e.GetChildContent(QStringLiteral("Descrizione")) + QStringLiteral(" [%1]").arg(k));
            elenco.AddChildTree(copia);
        }
}

// Writes the condominium, not calculated yet, to `percorso`; false when it
// could not be written. The project is that of the shell tests, which the
// program calculates to the end.
inline bool ScriviCondominio(const QString& percorso, Condominio& esito, int appartamenti = 30, int copie = 15,
                             int opachiGrande = 1000)
{
    shell_test::CopiaProgettoCompleto(percorso);
    XmlNode progetto = XmlNode::NuovoDocumento();
    if (!progetto.LoadXmlFile(percorso))
        return false;
    // Both seasons shown, as a project saved by the program: the element
    // pages show every element.
    progetto.GetChildWithTag(QStringLiteral("Config"))
        .UpdateChildContent(QStringLiteral("Tipo_Di_Calcolo"), QStringLiteral("Invernale/Estivo"));
    MoltiplicaZone(progetto, appartamenti);
    MoltiplicaElementi(progetto, copie);
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    const XmlNode grande = zone.FirstChild();
    CresciElenco(grande.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QStringLiteral("Opachi")),
                 opachiGrande);
    esito = {};
    for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling()) {
        ++esito.Zone;
        const XmlNode involucro = z.GetChildWithTag(QStringLiteral("Involucro"));
        for (XmlNode elenco = involucro ? involucro.FirstChild() : XmlNode(); elenco; elenco = elenco.NextSibling())
            if (elenco.TagEquals(QStringLiteral("Opachi")) || elenco.TagEquals(QStringLiteral("Trasparenti"))
                || elenco.TagEquals(QStringLiteral("Ponti_Termici")) || elenco.TagEquals(QStringLiteral("Pavimenti")))
                esito.Elementi += elenco.GetNumChildren();
    }
    esito.Grande = grande.GetAttrValue(QStringLiteral("id"));
    esito.OpachiGrande =
        grande.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QStringLiteral("Opachi")).GetNumChildren();
    esito.Piccola = esito.Grande + QStringLiteral(" 2");
    return progetto.SaveXml(percorso);
}

// The condominium opened in the window, the fields the general and climate
// pages ask typed, calculated with F9 and saved under the same name by the
// program: the project as a user has it after a session. False, with the
// window's messages on stderr, when any step fails.
inline bool PreparaNellaFinestra(frmMain& finestra, const QString& percorso)
{
    Progetto& p = finestra.ProgettoAperto();
    if (!mFileOp::CaricaProgetto(p, percorso))
        return false;
    // The zone in view in the pages' own form, as a user who typed it in has
    // it: the hand-written forms of the shell tests' project, which the pages
    // do not read and the program keeps, make way for the pages' data.
    p.PartiConservate.clear();
    shell_test::CompilaPagineGenerali(finestra);
    finestra.MSG().ClearReportlist();
    finestra.EseguiComando(50008);
    bool ok = false;
    for (int i = 0; i < finestra.MSG().NumeroRighe(); ++i)
        ok = ok || finestra.MSG().TestoRiga(i) == QStringLiteral("Controllo/Calcolo OK");
    if (!ok) {
        std::fprintf(stderr, "F9 in the window failed:\n%s\n", shell_test::Messaggi(finestra).c_str());
        return false;
    }
    return mFileOp::SalvaProgettoConNome(p, percorso);
}

// A whole-number option of the command line ("-n 3"), or its default.
inline int Opzione(const char* nome, int predefinito)
{
    const QStringList argomenti = QCoreApplication::arguments();
    const int i = argomenti.indexOf(QString::fromLatin1(nome));
    return i >= 0 && i + 1 < argomenti.size() ? argomenti.at(i + 1).toInt() : predefinito;
}

// What the window posted or painted after a command.
inline void Svuota()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Processor time of this thread, ms: on a busy machine the wall time
// counts the other programs too.
inline double MsProcessore()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The start of both window benches: the condominium written in a temporary
// folder, the program started offscreen on it with its own settings, then
// opened, calculated and saved by the program (`PreparaNellaFinestra`).
struct BancoCondominio
{
    QTemporaryDir temporanea;
    OpzioniProgramma opzioni;
    QString percorso;
    Condominio condominio;
    std::unique_ptr<AvvioProgramma> programma;

    bool Prepara(QApplication& app)
    {
        if (!temporanea.isValid())
            return false;
        opzioni.FileImpostazioni = temporanea.filePath(QStringLiteral("impostazioni.ini"));
        opzioni.Avvio.CartellaDocumenti = temporanea.path();
        percorso = temporanea.filePath(QStringLiteral("Condominio.xml"));
        if (!ScriviCondominio(percorso, condominio, Opzione("--appartamenti", 30), 15, Opzione("--opachi", 1000))) {
            std::fprintf(stderr, "progetto non scritto\n");
            return false;
        }
        std::printf("project: %d zones, %d envelope elements (%d opaque in \"%s\"), %.1f MB\n", condominio.Zone,
                    condominio.Elementi, condominio.OpachiGrande, qPrintable(condominio.Grande),
                    double(QFileInfo(percorso).size()) / (1024.0 * 1024.0));
        programma = std::make_unique<AvvioProgramma>(opzioni);
        if (!programma->Avvia(app))
            return false;
        Svuota();
        if (!PreparaNellaFinestra(*programma->Finestra(), percorso))
            return false;
        std::printf("saved by the program: %.1f MB\n", double(QFileInfo(percorso).size()) / (1024.0 * 1024.0));
        return true;
    }
};

} // namespace bench
