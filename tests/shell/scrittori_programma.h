#pragma once
// The registry of the program's writers, in the window and through its
// library: every file the program writes through the one writer, with the
// gesture or call that writes it. The tests of what a save keeps, and of a
// save killed at each step, go through this one list, so a writer added
// here is covered by all of them.

#include "aiuti_shell.h"
#include "tests/certificates/sicee_prova.h"

#include "app/contesto_applicazione.h"
#include "converter/conversione.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "shell/ui/frm_main.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace shell_test {

using brx::report::DocumentoTestoRicco;
using brx::report::FormatoTesto;

// One writer: what it writes, and how it writes it (true when it wrote).
struct Scrittore
{
    const char* nome;
    QString bersaglio;
    std::function<bool()> scrivi;
    bool rimuoveOrfani; // its temporaries are its own: a killed one goes at the next write
    bool scrive = true; // false: it only reads (opening a project)
};

class AmbienteScrittori : public AmbienteShell
{
protected:
    // Every writer of the program, in the window and through its library,
    // with what they write kept alive as long as the list.
    struct Scrittori
    {
        DocumentoTestoRicco documento;
        XmlNode cened;
        // The print engine over a pane in memory, for the user models.
        DocumentoTestoRicco origine, appoggio, appoggio2;
        brx::report::PannelloStampeInMemoria pannello;
        std::unique_ptr<brx::report::mStampePersonalizzate> stampe;
        std::vector<Scrittore> elenco;
    };

    std::unique_ptr<Scrittori> TuttiGliScrittori(frmMain& f)
    {
        const QString cartella = Documenti();
        const QString progetto = cartella + QStringLiteral("/Casa.xml");
        const QString altro = cartella + QStringLiteral("/Progetto.xml");
        // The project has a file: "Salva" writes it again.
        SalvaCome(f, progetto, progetto);

        auto s = std::make_unique<Scrittori>();
        s->documento.SetText(QStringLiteral("Relazione tecnica"));
        DocumentoTestoRicco& documento = s->documento;
        const auto salvaDocumento = [&documento](const QString& percorso, FormatoTesto formato) {
            return documento.Save(percorso, formato);
        };
        s->cened = XmlNode::NuovoDocumento(QStringLiteral("cened"));
        s->cened.NewChild(QStringLiteral("dati"), QStringLiteral("1"));
        XmlNode& cened = s->cened;
        int volte = 0;
        s->origine.SetText(QStringLiteral("Relazione di "));
        s->pannello.origine = &s->origine;
        s->pannello.appoggio = &s->appoggio;
        s->pannello.appoggio2 = &s->appoggio2;
        s->stampe = std::make_unique<brx::report::mStampePersonalizzate>(C(), s->pannello);
        brx::report::mStampePersonalizzate& stampe = *s->stampe;
        DocumentoTestoRicco& modello = s->origine;
        QDir().mkpath(C().CartellaModelliPersonalizzati);

        s->elenco = {
            {"Salva (Ctrl+S)", progetto,
             [&f] {
                 f.ProgettoAperto().ProgettoModificato = true;
                 QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
                 return !f.ProgettoAperto().ProgettoModificato;
             },
             true},
            {"Salva con nome", altro,
             [this, &f, altro] {
                 FileScelto = altro;
                 f.EseguiComando(50004);
                 return f.ProgettoAperto().PercorsoProgetto == altro && !f.ProgettoAperto().ProgettoModificato;
             },
             true},
            {"Apri", progetto,
             [this, &f, progetto] {
                 FileScelto = progetto;
                 f.EseguiComando(50002);
                 return f.ProgettoAperto().PercorsoProgetto == progetto;
             },
             false, false},
            {"archivio delle strutture", C().PercorsoArchivio(ArchivioUtente::Strutture),
             [this] { return C().SalvaArchivioUtente(ArchivioUtente::Strutture); }, true},
            {"archivio dei materiali", C().PercorsoArchivio(ArchivioUtente::MaterialiUtente),
             [this] { return C().SalvaArchivioUtente(ArchivioUtente::MaterialiUtente); }, true},
            {"archivio delle opzioni", C().PercorsoArchivio(ArchivioUtente::Opzioni),
             [this] { return C().SalvaArchivioUtente(ArchivioUtente::Opzioni); }, true},
            {"modello", stampe.PercorsoModelloPersonalizzato(QStringLiteral("Mio modello")),
             [&stampe, &modello] {
                 return stampe.SalvaModelloPersonalizzato(modello, QStringLiteral("Mio modello"), false, false);
             },
             true},
            {"impostazioni", FileImpostazioni(),
             [this, volte]() mutable {
                 // A setting changed, as every session changes some.
                 C().ScriviImpostazione(QStringLiteral("Prova"), QString::number(++volte));
                 return C().SalvaImpostazioni().isEmpty();
             },
             true},
            {"documento .txw", cartella + QStringLiteral("/doc.txw"),
             [=] { return salvaDocumento(cartella + QStringLiteral("/doc.txw"), FormatoTesto::NativoSalva); }, true},
            {"PDF", cartella + QStringLiteral("/Relazione.pdf"),
             [=] { return salvaDocumento(cartella + QStringLiteral("/Relazione.pdf"), FormatoTesto::Pdf); }, true},
            {"RTF", cartella + QStringLiteral("/Relazione.rtf"),
             [=] { return salvaDocumento(cartella + QStringLiteral("/Relazione.rtf"), FormatoTesto::Rtf); }, true},
            {"SICEE", cartella + QStringLiteral("/Casa_sicee.xml"),
             [cartella] {
                 XmlNode doc;
                 PaginaPiemonte p = sicee_prova::PaginaCompleta();
                 p.Data4 = QStringLiteral("25/03/2011");
                 const auto esito = mPiemonte::EsportaSicee(doc, cartella + QStringLiteral("/Casa_sicee.xml"),
                                                            QStringLiteral(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd"),
                                                            QStringLiteral("Edificio"), p, sicee_prova::Risultati(), sicee_prova::Progetto(),
                                                            sicee_prova::Produttore());
                 return esito.stato == mPiemonte::EsitoEsportazioneSicee::Stato::Esportato;
             },
             true},
            {"CENED+", cartella + QStringLiteral("/c.xml"),
             [&cened, cartella] { return mConversione::SalvaDocumento(cened, cartella + QStringLiteral("/c.xml")); },
             true},
        };
        return s;
    }
};

} // namespace shell_test
