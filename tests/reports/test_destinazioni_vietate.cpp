// Every writer of a file the user names, given a device, a FIFO, a socket or
// a folder, or a link to one: it refuses, its message names what the target
// is, and the node stays what it was (a save would otherwise rename its
// temporary over it: with the program run as root, a link to a device would
// replace the device itself). The devices are nodes of the test's own.
#include "certificates/dati_sicee.h"
#include "document/pagine/pagina_piemonte.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "../document/test_progetto_supporto.h"
#include "supporto_report.h"
#include "tests/file_speciali.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace brx::report;

namespace {

struct Scrittore
{
    const char* nome;
    QString file; // the name the writer writes under, in its folder
    // Writes at the path; false with the message the user reads.
    std::function<bool(Ambiente& a, const QString& cartella, const QString& percorso, QString& messaggio)> scrivi;
    // A folder at the target is told only after the document was checked
    // (here it never passes): nothing is written, the message is the check's.
    bool cartellaDopoIlControllo = false;
};

// The last error row posted, or "".
QString UltimoErrore(const Ambiente& a)
{
    const QStringList errori = a.messaggi.Testi(TipoMessaggio::Errore);
    return errori.isEmpty() ? QString() : errori.last();
}

DocumentoTestoRicco& Documento()
{
    static DocumentoTestoRicco* d = [] {
        auto* nuovo = new DocumentoTestoRicco;
        nuovo->SetText(QStringLiteral("Relazione tecnica"));
        return nuovo;
    }();
    return *d;
}

bool SalvaDocumento(const QString& percorso, FormatoTesto formato, QString& messaggio)
{
    if (Documento().Save(percorso, formato))
        return true;
    messaggio = Documento().UltimoErrore();
    return false;
}

const Scrittore Scrittori[] = {
    {"progetto", QStringLiteral("progetto.xml"),
     [](Ambiente& a, const QString&, const QString& p, QString& m) {
         const bool ok = mFileOp::SalvaProgettoConNome(a.p(), p);
         m = UltimoErrore(a);
         return ok;
     }},
    {"archivio delle strutture", QStringLiteral("Strutture.xml"),
     [](Ambiente& a, const QString& cartella, const QString&, QString& m) {
         a.c().CartellaTabelleUtente = cartella;
         const bool ok = a.c().SalvaArchivioUtente(ArchivioUtente::Strutture);
         m = UltimoErrore(a);
         return ok;
     }},
    {"impostazioni", QStringLiteral("impostazioni.ini"),
     [](Ambiente&, const QString&, const QString& p, QString& m) {
         ContestoApplicazione contesto(p);
         contesto.ScriviImpostazione(QStringLiteral("Version"), QStringLiteral("1.35"));
         m = contesto.SalvaImpostazioni();
         return m.isEmpty();
     }},
    {"documento .txw", QStringLiteral("documento.txw"),
     [](Ambiente&, const QString&, const QString& p, QString& m) {
         return SalvaDocumento(p, FormatoTesto::NativoSalva, m);
     }},
    {"esportazione RTF", QStringLiteral("documento.rtf"),
     [](Ambiente&, const QString&, const QString& p, QString& m) { return SalvaDocumento(p, FormatoTesto::Rtf, m); }},
    {"esportazione Word 97-2003", QStringLiteral("documento.doc"),
     [](Ambiente&, const QString&, const QString& p, QString& m) { return SalvaDocumento(p, FormatoTesto::Doc, m); }},
    {"esportazione PDF", QStringLiteral("documento.pdf"),
     [](Ambiente&, const QString&, const QString& p, QString& m) { return SalvaDocumento(p, FormatoTesto::Pdf, m); }},
    {"modello personalizzato", QStringLiteral("Mio modello.txw"),
     [](Ambiente& a, const QString& cartella, const QString&, QString& m) {
         a.c().CartellaModelliPersonalizzati = cartella;
         PannelloStampeInMemoria pannello;
         mStampePersonalizzate stampe(a.c(), pannello);
         DocumentoTestoRicco modello;
         modello.SetText(QStringLiteral("Modello"));
         stampe.DatiModelloCorrente = QStringLiteral("Mio modello?vlx?1.01?vlx?EDIFICIO");
         const bool ok = stampe.SalvaModelloPersonalizzato(modello, QStringLiteral("Mio modello"), false, false);
         m = UltimoErrore(a);
         return ok;
     }},
    {"file per SICEE", QStringLiteral("sicee.xml"),
     [](Ambiente&, const QString& cartella, const QString& p, QString& m) {
         XmlNode doc;
         const auto esito = mPiemonte::EsportaSicee(doc, p, QDir(cartella).filePath(QStringLiteral("assente.xsd")),
                                                    QStringLiteral("Edificio"), PaginaPiemonte{}, {}, {}, {});
         m = mPiemonte::MessaggioEsportazione(esito, p);
         return esito.stato == mPiemonte::EsitoEsportazioneSicee::Stato::Esportato;
     },
     true},
    {"risultati del calcolo", QStringLiteral("risultati.xml"),
     [](Ambiente& a, const QString&, const QString& p, QString& m) {
         XmlNode risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
         risultati.NewChild(QStringLiteral("Config"));
         a.c().DocRisultati = risultati;
         return a.c().DocRisultati.SaveXml(p, &m);
     }},
};

TEST(DestinazioniVietate, NessunoScrittoreSostituisceUnDispositivoNeUnaFifo)
{
    report_test::Applicazione();
    for (const Scrittore& s : Scrittori) {
        SCOPED_TRACE(s.nome);
        for (file_speciali::Vietato v : file_speciali::Vietati) {
            Ambiente a;
            const QString cartella = a.Percorso(QStringLiteral("uscita"));
            ASSERT_TRUE(QDir().mkpath(cartella));
            const QString percorso = QDir(cartella).filePath(s.file);
            file_speciali::BersaglioVietato b;
            if (!file_speciali::CreaBersaglio(v, percorso, b)) {
                if (v == file_speciali::Vietato::Socket)
                    continue;
                GTEST_SKIP() << "cannot make a " << b.tipo << " in a temporary folder here";
            }
            SCOPED_TRACE(b.tipo);
            a.messaggi.ClearReportlist();
            bool scritto = true;
            QString messaggio;
            EXPECT_TRUE(file_speciali::Leggi({{b.tipo, b.nodo, {}}},
                                             [&] { scritto = s.scrivi(a, cartella, percorso, messaggio); }))
                << "the writer waited on the target";
            EXPECT_FALSE(scritto);
            if (!(s.cartellaDopoIlControllo && b.genere == S_IFDIR))
                EXPECT_TRUE(messaggio.contains(b.causa)) << messaggio.toStdString();
            EXPECT_EQ(file_speciali::GenereNodo(b.nodo), b.genere);
            if (b.nodo != b.percorso)
                EXPECT_EQ(file_speciali::GenereNodo(b.percorso), mode_t(S_IFLNK));
            // Nothing of the writer's left in the folder.
            const QStringList resto = QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                               | QDir::NoDotAndDotDot);
            for (const QString& f : resto)
                EXPECT_FALSE(f.contains(QRegularExpression(QStringLiteral("\\.[A-Za-z]{6}$")))) << f.toStdString();
        }
    }
}

} // namespace
