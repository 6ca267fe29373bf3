// Start-up: folders, settings, the locale refusal, the documents loaded (or
// left empty with their preset roots), unreadable files told apart from
// missing ones, the user's unreadable archives never written over, the model
// clean-up and the small converters.
#include "test_avvio_supporto.h"
#include "tests/file_speciali.h"

#include "app/avvio.h"
#include "app/cartelle.h"
#include "app/simboli_locale.h"

#include <QFileInfo>

using namespace avvio_test;

namespace {

struct FileInstallato
{
    const char* percorso; // under the data folder
    const char* radice;
};

const FileInstallato Installati[] = {
    {"db/brx4700.tabe", "Tabelle"},
    {"db/verifiche.xml", "Verifiche"},
    {"db/campi_sicee.xml", "Campi_Sicee"},
    {"db/xml_campi_progetto.xml", "Campi_Progetto"},
    {"Tabelle/RetinoMateriali.xml", "Retini"},
    {"Tabelle/Categorie.xml", "Categorie"},
    {"Tabelle/Materiali.xml", "Materiali"},
};

const QByteArray XmlRovinato = "<?xml version=\"1.0\"?>\n<Radice><Aperto></Radice>\n";

class Avvio : public CasaTemporanea
{
protected:
    QString Dati(const QString& relativo = QString()) const
    {
        return relativo.isEmpty() ? Casa("dati") : QDir(Casa("dati")).filePath(relativo);
    }
    QString Documenti(const QString& relativo) const
    {
        return QDir(Casa("Documents")).filePath(relativo);
    }
    QString TabelleUtente(const QString& file) const
    {
        return Documenti("Vorlan/Brenso/Tabelle/" + file);
    }

    // Every installed file with a small valid content, but those listed as
    // missing (left out) or damaged (not well-formed).
    void PreparaDati(const QStringList& mancanti = {}, const QStringList& rovinati = {})
    {
        QDir().mkpath(Dati("db"));
        for (const auto& file : Installati) {
            const QString relativo = QString::fromLatin1(file.percorso);
            if (mancanti.contains(relativo))
                continue;
            const QByteArray contenuto =
                rovinati.contains(relativo)
                    ? XmlRovinato
                    : "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<" + QByteArray(file.radice)
                          + "><Voce>1</Voce></" + QByteArray(file.radice) + ">\n";
            ScriviFile(Dati(relativo), contenuto);
        }
    }

    RisultatoAvvio Avvia(const AgganciAvvio& agganci = AgganciAvvio())
    {
        OpzioniAvvio opzioni;
        opzioni.CartellaDati = Dati();
        opzioni.Agganci = agganci;
        return mStart::Avvia(Contesto(), opzioni);
    }

    const RegistroMessaggi& Messaggi() { return Contesto().MessaggiInAttesa(); }
};

TEST_F(Avvio, CartellePredefiniteSottoIDocumenti)
{
    PreparaDati();
    const RisultatoAvvio risultato = Avvia();
    ASSERT_TRUE(risultato.Avviato);
    const ContestoApplicazione& c = Contesto();

    EXPECT_EQ(c.CartellaDati, QDir::cleanPath(Dati()));
    EXPECT_EQ(c.CartellaProspetti, Dati("Prospetti"));
    EXPECT_EQ(c.CartellaModelli, Dati("Modelli"));
    EXPECT_EQ(c.CartellaImmagini, Dati("Immagini"));
    EXPECT_EQ(c.CartellaTabelleBase, Dati("Tabelle"));
    EXPECT_EQ(c.CartellaDb, Dati("db"));

    EXPECT_EQ(c.CartellaTabelleUtente, Documenti("Vorlan/Brenso/Tabelle"));
    EXPECT_EQ(c.CartellaModelliPersonalizzati, Documenti("Vorlan/Brenso/Tabelle/Modelli_Personalizzati"));
    EXPECT_TRUE(QFileInfo(c.CartellaModelliPersonalizzati).isDir());
    EXPECT_EQ(c.CartellaProgetti, Documenti("Vorlan/Brenso"));

    EXPECT_EQ(c.VersioneProgramma, QStringLiteral("1.35 PRO"));
    EXPECT_EQ(c.NomeFileBlocchiTesto, QStringLiteral("Blocchi_Testo.xml"));
    EXPECT_TRUE(Messaggi().Righe().isEmpty()) << Messaggi().Testi().join('\n').toStdString();
}

TEST_F(Avvio, CartelleDalleImpostazioni)
{
    PreparaDati();
    const QString tabelle = Casa("altrove/Tabelle mie");
    const QString progetti = Casa("altrove/Progetti");
    Contesto().ScriviImpostazione("TablesPath", tabelle + "/");
    Contesto().ScriviImpostazione("ProjectsPath", progetti);
    ASSERT_TRUE(Avvia().Avviato);

    EXPECT_EQ(Contesto().CartellaTabelleUtente, tabelle);
    EXPECT_TRUE(QFileInfo(tabelle + "/Modelli_Personalizzati").isDir());
    EXPECT_EQ(Contesto().CartellaProgetti, progetti);
    // The projects folder is never created, the default user folders are not touched.
    EXPECT_FALSE(QFileInfo::exists(progetti));
    EXPECT_FALSE(QFileInfo::exists(Documenti("Vorlan")));
}

TEST_F(Avvio, SeparatoreDecimaleDellaLocale)
{
    PreparaDati();
    {
        SimboliLocale::Temporanei it(SimboliLocale::Italiani());
        ASSERT_TRUE(Avvia().Avviato);
        EXPECT_EQ(Contesto().SeparatoreDecimale, QStringLiteral(","));
    }
    {
        SimboliLocale::Temporanei en(SimboliLocale::Inglesi());
        ASSERT_TRUE(Avvia().Avviato);
        EXPECT_EQ(Contesto().SeparatoreDecimale, QStringLiteral("."));
    }
}

TEST_F(Avvio, LocaleConSimboliUgualiRifiutata)
{
    PreparaDati();
    SimboliLocale::Temporanei uguali({u'.', u'.', u'-'});
    const RisultatoAvvio risultato = Avvia();

    EXPECT_FALSE(risultato.Avviato);
    EXPECT_EQ(risultato.MessaggioRifiuto,
              QStringLiteral("Nel sistema in uso, il medesimo simbolo è associato sia al separatore "
                             "delle migliaia sia al separatore decimale.\n\nQuesto potrebbe portare "
                             "ad errori importanti nella valutazione dei numeri. Verrà pertanto "
                             "inibito il funzionamento di questo software.\n\nModificare le "
                             "impostazioni in 'Pannello di Controllo'."));
    // Nothing was loaded.
    EXPECT_EQ(Contesto().DocVerifiche.GetNumChildren(), 0);
    EXPECT_EQ(Contesto().DocTabelle().GetNumChildren(), 0);
}

TEST_F(Avvio, DocumentiCaricati)
{
    PreparaDati();
    ScriviFile(TabelleUtente("Strutture.xml"), "<Strutture><Struttura id=\"M1\"/></Strutture>");
    ScriviFile(TabelleUtente("MaterialiUtente.xml"),
               "<Materiali_Utente><Materiale id=\"X\"/></Materiali_Utente>");
    ScriviFile(TabelleUtente("Opzioni.xml"), "<Opzioni><Allineamento>True</Allineamento></Opzioni>");
    ASSERT_TRUE(Avvia().Avviato);
    ContestoApplicazione& c = Contesto();

    EXPECT_EQ(c.DocTabelle().GetTag(), "Tabelle");
    EXPECT_EQ(c.DocVerifiche.GetTag(), "Verifiche");
    EXPECT_EQ(c.DocCampiSicee.GetTag(), "Campi_Sicee");
    EXPECT_EQ(c.DocCampiProgetto.GetTag(), "Campi_Progetto");
    EXPECT_EQ(c.DocRetinoMateriali.GetTag(), "Retini");
    EXPECT_EQ(c.DocCategorie.GetTag(), "Categorie");
    EXPECT_EQ(c.DocMateriali.GetTag(), "Materiali");
    EXPECT_EQ(c.DocArchivioStrutture.GetChild(0).GetAttrValue("id"), "M1");
    EXPECT_EQ(c.DocMaterialiUtente.GetChild(0).GetAttrValue("id"), "X");
    EXPECT_EQ(c.DocOpzioni.GetChildContent("Allineamento"), "True");
    for (auto archivio : {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente, ArchivioUtente::Opzioni})
        EXPECT_FALSE(c.ArchivioNonCaricato(archivio));
    EXPECT_TRUE(Messaggi().Righe().isEmpty()) << Messaggi().Testi().join('\n').toStdString();

    // Project documents start empty with their roots.
    EXPECT_EQ(c.DocProgetto.GetTag(), "dataroot");
    EXPECT_EQ(c.DocZone.GetTag(), "Zone");
    EXPECT_EQ(c.DocZone.GetNumChildren(), 0);
    EXPECT_EQ(c.DocStruttureProgetto.GetTag(), "Strutture");
    EXPECT_FALSE(c.DocRisultati.HasChildWithTag("Dati_Climatici"));
}

TEST_F(Avvio, ArchiviUtenteMancanti)
{
    PreparaDati();
    ASSERT_TRUE(Avvia().Avviato);
    ContestoApplicazione& c = Contesto();

    EXPECT_EQ(c.DocArchivioStrutture.GetTag(), "Strutture");
    EXPECT_EQ(c.DocArchivioStrutture.GetNumChildren(), 0);
    EXPECT_EQ(c.DocMaterialiUtente.GetTag(), "Materiali_Utente");
    EXPECT_EQ(c.DocMaterialiUtente.GetNumChildren(), 0);
    EXPECT_EQ(c.DocOpzioni.GetNumChildren(), 0);
    EXPECT_TRUE(Messaggi().Righe().isEmpty());

    // A missing archive is not a damaged one: it can be saved.
    c.DocArchivioStrutture.NewChild("Struttura").AddAttribute("id", "N1");
    EXPECT_TRUE(c.SalvaArchivioUtente(ArchivioUtente::Strutture));
    XmlNode riletto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(riletto.LoadXmlFile(TabelleUtente("Strutture.xml")));
    EXPECT_EQ(riletto.GetChild(0).GetAttrValue("id"), "N1");
}

// A damaged archive of the user is reported, left empty in memory and never
// written back over the file, whatever is edited meanwhile.
TEST_F(Avvio, ArchivioUtenteRovinatoNonVieneSovrascritto)
{
    struct Caso
    {
        ArchivioUtente archivio;
        const char* file;
        const char* radice;
    };
    const Caso casi[] = {
        {ArchivioUtente::Strutture, "Strutture.xml", "Strutture"},
        {ArchivioUtente::MaterialiUtente, "MaterialiUtente.xml", "Materiali_Utente"},
        {ArchivioUtente::Opzioni, "Opzioni.xml", "unnamed"},
    };
    PreparaDati();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        contesto_.reset();
        const QString percorso = TabelleUtente(caso.file);
        const QByteArray rovinato = "<" + QByteArray(caso.radice) + "><Voce>non chiuso</"
                                    + QByteArray(caso.radice) + ">";
        ScriviFile(percorso, rovinato);

        ASSERT_TRUE(Avvia().Avviato);
        ContestoApplicazione& c = Contesto();
        EXPECT_TRUE(c.ArchivioNonCaricato(caso.archivio));
        XmlNode& documento = c.DocumentoArchivio(caso.archivio);
        EXPECT_EQ(documento.GetTag(), caso.radice);
        EXPECT_EQ(documento.GetNumChildren(), 0);
        ASSERT_EQ(Messaggi().Righe().size(), 1);
        EXPECT_EQ(Messaggi().Righe()[0].tipo, TipoMessaggio::Errore);
        EXPECT_TRUE(Messaggi().Righe()[0].testo.contains(caso.file));
        EXPECT_TRUE(Messaggi().Righe()[0].testo.contains("non verrà sovrascritto"));

        documento.NewChild("Nuovo");
        EXPECT_FALSE(c.SalvaArchivioUtente(caso.archivio));
        EXPECT_EQ(Messaggi().Righe().size(), 2);
        EXPECT_EQ(LeggiFile(percorso), rovinato);

        QFile::remove(percorso);
    }
}

// Where an archive should be, a FIFO, a folder, a link to a device or a
// socket: start-up goes on at once, the message names the file and the
// cause, and the archive is never written over.
TEST_F(Avvio, ArchivioUtenteNonOrdinarioRifiutatoSubito)
{
    struct Caso
    {
        ArchivioUtente archivio;
        const char* file;
    };
    const Caso casi[] = {
        {ArchivioUtente::Strutture, "Strutture.xml"},
        {ArchivioUtente::MaterialiUtente, "MaterialiUtente.xml"},
        {ArchivioUtente::Opzioni, "Opzioni.xml"},
    };
    PreparaDati();
    for (const Caso& caso : casi) {
        for (file_speciali::Genere genere : file_speciali::Generi) {
            contesto_.reset();
            const QString percorso = TabelleUtente(caso.file);
            QDir().mkpath(QFileInfo(percorso).absolutePath());
            file_speciali::FileSpeciale f;
            if (!file_speciali::CreaCome(genere, percorso, f))
                continue;
            SCOPED_TRACE(std::string(caso.file) + ", " + f.tipo);
            bool avviato = false;
            EXPECT_TRUE(file_speciali::Leggi({f}, [&] { avviato = Avvia().Avviato; }, 3000));
            EXPECT_TRUE(avviato);
            ContestoApplicazione& c = Contesto();
            EXPECT_TRUE(c.ArchivioNonCaricato(caso.archivio));
            ASSERT_EQ(Messaggi().Righe().size(), 1);
            const QString testo = Messaggi().Righe()[0].testo;
            EXPECT_TRUE(testo.contains(caso.file)) << testo.toStdString();
            EXPECT_TRUE(testo.contains(f.causa)) << testo.toStdString();
            EXPECT_FALSE(testo.contains(QStringLiteral("è vuoto"))) << testo.toStdString();
            c.DocumentoArchivio(caso.archivio).NewChild("Nuovo");
            EXPECT_FALSE(c.SalvaArchivioUtente(caso.archivio));
            if (genere == file_speciali::Genere::Cartella)
                QDir(percorso).removeRecursively();
            else
                QFile::remove(percorso);
        }
    }
}

// Damaged archives: the message names the file and the real cause.
TEST_F(Avvio, ArchivioUtenteRovinatoDiceLaCausa)
{
    struct Caso
    {
        const char* nome;
        QByteArray byte;
        const char* causa;
    };
    const Caso casi[] = {
        {"vuoto", "", "non è un documento XML valido: il file è vuoto"},
        {"troncato", "<Strutture><Struttura id=\"A\"><Descrizione>Muro", "non è un documento XML valido"},
        {"doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE Strutture [<!ENTITY x \"A\">]><Strutture/>",
         "contiene una dichiarazione DOCTYPE (riga 2)"},
    };
    PreparaDati();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        contesto_.reset();
        const QString percorso = TabelleUtente("Strutture.xml");
        ScriviFile(percorso, caso.byte);
        ASSERT_TRUE(Avvia().Avviato);
        ASSERT_EQ(Messaggi().Righe().size(), 1);
        const QString testo = Messaggi().Righe()[0].testo;
        EXPECT_TRUE(testo.contains(QStringLiteral("Strutture.xml"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QString::fromUtf8(caso.causa))) << testo.toStdString();
        EXPECT_TRUE(Contesto().ArchivioNonCaricato(ArchivioUtente::Strutture));
        QFile::remove(percorso);
    }
}

// A file of another kind where an archive should be (a project saved under
// the archive's name, the other archive) is refused like a damaged one: not
// loaded, never written over, the message naming the file and both roots.
TEST_F(Avvio, ArchivioUtenteConRadiceEstraneaRifiutato)
{
    struct Caso
    {
        ArchivioUtente archivio;
        const char* file;
        const char* contenuto;
        const char* trovata;
        const char* attesa;
    };
    const Caso casi[] = {
        {ArchivioUtente::Strutture, "Strutture.xml",
         "<dataroot><Config><Version>BRX4700 1.35</Version></Config><Struttura id=\"A\"/></dataroot>", "dataroot",
         "Strutture"},
        {ArchivioUtente::MaterialiUtente, "MaterialiUtente.xml",
         "<Strutture><Versione>1.00</Versione><Materiali id=\"A\"/></Strutture>", "Strutture", "Materiali_Utente"},
    };
    PreparaDati();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        contesto_.reset();
        const QString percorso = TabelleUtente(caso.file);
        ScriviFile(percorso, caso.contenuto);

        ASSERT_TRUE(Avvia().Avviato);
        ContestoApplicazione& c = Contesto();
        EXPECT_TRUE(c.ArchivioNonCaricato(caso.archivio));
        XmlNode& documento = c.DocumentoArchivio(caso.archivio);
        EXPECT_EQ(documento.GetTag(), caso.attesa);
        EXPECT_EQ(documento.GetNumChildren(), 0);
        const auto errori = Messaggi().Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1) << Messaggi().Testi().join('\n').toStdString();
        EXPECT_TRUE(errori[0].contains(percorso)) << errori[0].toStdString();
        EXPECT_TRUE(errori[0].contains(QStringLiteral("\"%1\" invece di \"%2\"").arg(caso.trovata, caso.attesa)))
            << errori[0].toStdString();

        documento.NewChild("Struttura");
        EXPECT_FALSE(c.SalvaArchivioUtente(caso.archivio));
        EXPECT_EQ(LeggiFile(percorso), QByteArray(caso.contenuto));
        QFile::remove(percorso);
    }
}

// Inside a readable archive: codes used twice, values that are no number or
// too large for any, a stray byte. Each is told with the file and the
// element; the values are left empty, as a project's are.
TEST_F(Avvio, ArchivioUtenteDifettiSegnalati)
{
    struct Caso
    {
        const char* nome;
        ArchivioUtente archivio;
        const char* file;
        QByteArray contenuto;
        QStringList attesi;  // pieces of the one warning
        const char* vuotato; // path of children from the root's first entry, emptied
    };
    const Caso casi[] = {
        {"duplicate codes", ArchivioUtente::Strutture, "Strutture.xml",
         "<Strutture><Versione>1.00</Versione><Struttura id=\"P1\"/><Struttura id=\"P2\"/>"
         "<Struttura id=\"p1\"/><Struttura id=\"P1\"/></Strutture>",
         {"il codice \"P1\" è usato da 3 elementi \"Struttura\" (n. 2, 4, 5)"},
         nullptr},
        {"material numbers", ArchivioUtente::MaterialiUtente, "MaterialiUtente.xml",
         "<Materiali_Utente><Materiali id=\"M1\"><Descrizione>nan</Descrizione>"
         "<ConduttivitaCalcolo>nan</ConduttivitaCalcolo><Massa_Volumica>1e308</Massa_Volumica>"
         "<Spessore>0,05</Spessore><PvaDry>abc</PvaDry></Materiali></Materiali_Utente>",
         {"Materiali \"M1\", elemento \"ConduttivitaCalcolo\": il valore \"nan\"",
          "Materiali \"M1\", elemento \"Massa_Volumica\": il valore \"1e308\"",
          "Materiali \"M1\", elemento \"PvaDry\": il valore \"abc\""},
         "ConduttivitaCalcolo"},
        {"component numbers", ArchivioUtente::Strutture, "Strutture.xml",
         "<Strutture><Struttura id=\"C1\"><Descrizione>Inf</Descrizione><Dati_Componente>"
         "<Trasmittanza_Termica>-inf</Trasmittanza_Termica></Dati_Componente></Struttura></Strutture>",
         {"Struttura \"C1\", elemento \"Dati_Componente > Trasmittanza_Termica\": il valore \"-inf\""},
         "Dati_Componente/Trasmittanza_Termica"},
        {"stray byte", ArchivioUtente::Strutture, "Strutture.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strutture>\n<Struttura id=\"S1\"><Descrizione>Mur\xff"
         "o</Descrizione></Struttura></Strutture>",
         {"byte non valido", "riga 3"},
         nullptr},
    };
    PreparaDati();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        contesto_.reset();
        const QString percorso = TabelleUtente(caso.file);
        ScriviFile(percorso, caso.contenuto);

        ASSERT_TRUE(Avvia().Avviato);
        ContestoApplicazione& c = Contesto();
        EXPECT_FALSE(c.ArchivioNonCaricato(caso.archivio));
        const auto avvisi = Messaggi().Testi(TipoMessaggio::Avviso);
        ASSERT_EQ(avvisi.size(), 1) << Messaggi().Testi().join('\n').toStdString();
        EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("Archivio dell'utente \"%1\": ").arg(percorso)))
            << avvisi[0].toStdString();
        for (const QString& atteso : caso.attesi)
            EXPECT_TRUE(avvisi[0].contains(atteso)) << avvisi[0].toStdString() << "\n  missing: " << atteso.toStdString();
        // Free text that looks like a number word is no number: left alone.
        EXPECT_FALSE(avvisi[0].contains(QStringLiteral("\"Descrizione\""))) << avvisi[0].toStdString();
        if (caso.vuotato) {
            XmlNode n = c.DocumentoArchivio(caso.archivio).GetChild(0);
            for (const QString& tag : QString::fromLatin1(caso.vuotato).split(u'/'))
                n = n.GetChildWithTag(tag);
            ASSERT_FALSE(n.isNull());
            EXPECT_EQ(n.GetContent(), QString());
        }
        QFile::remove(percorso);
    }

    // A sound archive says nothing, with decimal commas of older files and exponents.
    contesto_.reset();
    ScriviFile(TabelleUtente("MaterialiUtente.xml"),
               "<Materiali_Utente><Materiali id=\"M1\"><ConduttivitaCalcolo>0,035</ConduttivitaCalcolo>"
               "<Massa_Volumica>1.2E3</Massa_Volumica><Spessore></Spessore><Categoria>INF</Categoria></Materiali>"
               "<Materiali id=\"M2\"/></Materiali_Utente>");
    ASSERT_TRUE(Avvia().Avviato);
    EXPECT_TRUE(Messaggi().Righe().isEmpty()) << Messaggi().Testi().join('\n').toStdString();
}

TEST_F(Avvio, DatabaseMancanteERovinatoSonoDistinti)
{
    PreparaDati({"db/verifiche.xml"}, {"db/brx4700.tabe", "Tabelle/Materiali.xml"});
    ASSERT_TRUE(Avvia().Avviato);
    // The program's tables are read, and found damaged, when first needed.
    EXPECT_EQ(Contesto().DocTabelle().GetNumChildren(), 0);

    // A damaged file is an error of its own; a missing one is a data set not
    // installed yet, told in the start-up's information line.
    const auto errori = Messaggi().Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 2) << errori.join('\n').toStdString();
    auto trova = [&](const QString& file) {
        for (const auto& testo : errori)
            if (testo.contains(QDir::toNativeSeparators(Dati(file))))
                return testo;
        return QString();
    };
    EXPECT_TRUE(trova("db/brx4700.tabe").contains("danneggiati")) << errori.join('\n').toStdString();
    EXPECT_TRUE(trova("Tabelle/Materiali.xml").contains("archivio materiali")) << errori.join('\n').toStdString();
    const auto note = Messaggi().Testi(TipoMessaggio::Informazione);
    ASSERT_EQ(note.size(), 1);
    EXPECT_TRUE(note[0].contains("tabelle dei limiti di legge")) << note[0].toStdString();
    EXPECT_FALSE(note[0].contains("verifiche.xml")) << note[0].toStdString();

    // The other documents still load; the failed ones stay empty.
    EXPECT_EQ(Contesto().DocVerifiche.GetNumChildren(), 0);
    EXPECT_EQ(Contesto().DocTabelle().GetNumChildren(), 0);
    EXPECT_EQ(Contesto().DocCategorie.GetTag(), "Categorie");
}

// The installed tables are parsed once per process, the largest only when
// first asked for; every context has a copy of its own, and a file whose
// bytes changed is read anew. The user's archives are read at every start.
TEST_F(Avvio, TabelleInstallateLetteUnaVoltaQuandoServono)
{
    PreparaDati();
    ScriviFile(TabelleUtente("MaterialiUtente.xml"), "<Materiali_Utente><Materiale id=\"A\"/></Materiali_Utente>");
    const int prima = mGlobal::TabelleInstallateAnalizzate();
    ASSERT_TRUE(Avvia().Avviato);
    // Six at the start (these files are new to the process); not the program's tables.
    EXPECT_EQ(mGlobal::TabelleInstallateAnalizzate(), prima + 6);
    EXPECT_FALSE(Contesto().DocTabelle.Pronto());
    EXPECT_EQ(Contesto().DocTabelle().GetChild(0).GetContent(), "1");
    EXPECT_TRUE(Contesto().DocTabelle.Pronto());
    EXPECT_EQ(mGlobal::TabelleInstallateAnalizzate(), prima + 7);
    // An edit in one context's copy.
    Contesto().DocVerifiche.NewChild("Modifica", "solo qui");
    Contesto().DocTabelle().GetChild(0).SetContent("2");
    const auto figli = [](const XmlNode& n) {
        QStringList tag;
        for (XmlNode f = n.FirstChild(); f; f = f.NextSibling())
            tag << f.GetTag() + "=" + f.GetContent();
        return tag;
    };

    // A fresh context, as every test and window start builds: nothing parsed
    // again, the files' contents as they are, not the other context's edits.
    contesto_.reset();
    ScriviFile(TabelleUtente("MaterialiUtente.xml"), "<Materiali_Utente><Materiale id=\"B\"/></Materiali_Utente>");
    ASSERT_TRUE(Avvia().Avviato);
    EXPECT_EQ(figli(Contesto().DocVerifiche), QStringList{"Voce=1"});
    EXPECT_EQ(figli(Contesto().DocTabelle()), QStringList{"Voce=1"});
    EXPECT_EQ(mGlobal::TabelleInstallateAnalizzate(), prima + 7);
    EXPECT_EQ(Contesto().DocMaterialiUtente.GetChild(0).GetAttrValue("id"), "B");
    EXPECT_TRUE(Messaggi().Righe().isEmpty()) << Messaggi().Testi().join('\n').toStdString();

    // An installed file written anew (same size) is read again.
    ScriviFile(Dati("db/verifiche.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Verifiche><Voce>3</Voce></Verifiche>\n");
    contesto_.reset();
    ASSERT_TRUE(Avvia().Avviato);
    EXPECT_EQ(figli(Contesto().DocVerifiche), QStringList{"Voce=3"});
    EXPECT_EQ(mGlobal::TabelleInstallateAnalizzate(), prima + 8);
}

TEST_F(Avvio, DatiNonInstallatiUnaSolaRigaInformativa)
{
    // A fresh installation without the optional data sets: one calm line that
    // names each missing set and what it disables; no error, no path.
    PreparaDati({"db/campi_sicee.xml", "db/xml_campi_progetto.xml", "Tabelle/RetinoMateriali.xml",
                 "Tabelle/Categorie.xml", "Tabelle/Materiali.xml"});
    ASSERT_TRUE(Avvia().Avviato);
    ASSERT_EQ(Messaggi().Numero(), 1) << Messaggi().Testi().join('\n').toStdString();
    const RigaMessaggio& riga = Messaggi().Righe()[0];
    EXPECT_EQ(riga.tipo, TipoMessaggio::Informazione);
    // What matters most for the calculation comes first.
    EXPECT_TRUE(riga.testo.startsWith("Dati del programma non ancora installati: archivio materiali ("))
        << riga.testo.toStdString();
    for (const char* parte : {"archivio materiali (i componenti definiti per strati non possono essere calcolati)",
                              "campi dell'esportazione SICEE", "catalogo dei campi di stampa", "retini dei materiali",
                              "categorie dei materiali"})
        EXPECT_TRUE(riga.testo.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_FALSE(riga.testo.contains(".xml")) << riga.testo.toStdString();
    EXPECT_FALSE(riga.testo.contains("reinstallare")) << riga.testo.toStdString();

    // Each loader called alone still tells about its own files.
    ContestoApplicazione altro(Casa("altro.ini"));
    altro.CartellaTabelleBase = Dati("Tabelle");
    ModuloC::CaricaArchivi(altro);
    ASSERT_EQ(altro.MessaggiInAttesa().Testi(TipoMessaggio::Informazione).size(), 1);
    EXPECT_TRUE(altro.MessaggiInAttesa().Testi(TipoMessaggio::Informazione)[0].contains("archivio materiali"));
}

TEST_F(Avvio, MessaggiDiAvvioPassanoAlRiquadro)
{
    PreparaDati({"db/campi_sicee.xml"});
    ASSERT_TRUE(Avvia().Avviato);
    ASSERT_EQ(Messaggi().Numero(), 1);

    RegistroMessaggi riquadro;
    Contesto().ImpostaSinkMessaggi(&riquadro);
    ASSERT_EQ(riquadro.Numero(), 1);
    EXPECT_TRUE(riquadro.Righe()[0].testo.contains("SICEE"));
    EXPECT_EQ(Messaggi().Numero(), 0);
    Contesto().Messaggi().Messaggio("dopo", TipoMessaggio::Informazione);
    EXPECT_EQ(riquadro.Numero(), 2);
}

TEST_F(Avvio, AggiornamentoArchivioStruttureSoloSeCaricato)
{
    PreparaDati();
    int chiamate = 0;
    AgganciAvvio agganci;
    agganci.AggiornaArchivioStrutture = [&](ContestoApplicazione& c) {
        ++chiamate;
        EXPECT_EQ(c.DocArchivioStrutture.GetTag(), "Strutture");
    };
    ASSERT_TRUE(Avvia(agganci).Avviato);
    EXPECT_EQ(chiamate, 1);

    contesto_.reset();
    ScriviFile(TabelleUtente("Strutture.xml"), XmlRovinato);
    ASSERT_TRUE(Avvia(agganci).Avviato);
    EXPECT_EQ(chiamate, 1);
}

// The step is told before each user archive that exists is read, never
// for one that is not there; when told, nothing of that archive is loaded yet.
TEST_F(Avvio, AvanzamentoPrimaDiOgniArchivioUtente)
{
    struct Caso
    {
        const char* nome;
        bool strutture;
        bool materiali;
        QStringList attesi;
    };
    const QString testoStrutture = QStringLiteral("Caricamento dell'archivio dei componenti dell'utente...");
    const QString testoMateriali = QStringLiteral("Caricamento dell'archivio dei materiali dell'utente...");
    const Caso casi[] = {
        {"nessuno", false, false, {}},
        {"solo materiali", false, true, {testoMateriali}},
        {"entrambi", true, true, {testoStrutture, testoMateriali}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        contesto_.reset();
        QFile::remove(TabelleUtente("Strutture.xml"));
        QFile::remove(TabelleUtente("MaterialiUtente.xml"));
        PreparaDati();
        if (caso.strutture)
            ScriviFile(TabelleUtente("Strutture.xml"),
                       "<Strutture><Versione>1.00</Versione><Struttura id=\"S1\"/></Strutture>");
        if (caso.materiali)
            ScriviFile(TabelleUtente("MaterialiUtente.xml"),
                       "<Materiali_Utente><Materiali id=\"M1\"/><Materiali id=\"M2\"/></Materiali_Utente>");
        QStringList detti;
        AgganciAvvio agganci;
        agganci.Avanzamento = [&](const QString& testo) {
            detti << testo;
            const ContestoApplicazione& c = Contesto();
            if (testo == testoMateriali)
                EXPECT_EQ(c.DocMaterialiUtente.GetNumChildren(), 0);
            if (testo == testoStrutture)
                EXPECT_EQ(c.DocArchivioStrutture.GetNumChildren(), 0);
        };
        ASSERT_TRUE(Avvia(agganci).Avviato);
        EXPECT_EQ(detti, caso.attesi);
        EXPECT_EQ(Contesto().DocMaterialiUtente.GetNumChildren(), caso.materiali ? 2 : 0);
    }
}

TEST_F(Avvio, ImpostazioniScritteAllUscita)
{
    PreparaDati();
    ASSERT_TRUE(Avvia().Avviato);
    mStart::ScriviImpostazioniUscita(Contesto());
    contesto_.reset();
    EXPECT_EQ(Contesto().LeggiImpostazione("Version"), "1.35");
    EXPECT_EQ(Contesto().LeggiImpostazione("TablesPath"), Documenti("Vorlan/Brenso/Tabelle"));
    EXPECT_EQ(Contesto().LeggiImpostazione("ProjectsPath"), Documenti("Vorlan/Brenso"));
}

// Settings that cannot be written are told, naming the file, once; the
// next write that works is silent again.
TEST_F(Avvio, ImpostazioniNonScrivibiliSegnalate)
{
    ScriviFile(Casa("non_cartella"), "un file, non una cartella");
    const QString percorso = Casa("non_cartella/impostazioni.ini");
    ContestoApplicazione c(percorso);
    c.ScriviImpostazione("Version", "1.35");
    const QString errore = c.SalvaImpostazioni();
    EXPECT_TRUE(errore.contains(QDir::toNativeSeparators(percorso))) << errore.toStdString();
    EXPECT_TRUE(errore.contains("una parte del percorso non è una cartella")) << errore.toStdString();
    ASSERT_EQ(c.MessaggiInAttesa().Testi(TipoMessaggio::Errore), QList<QString>{errore});
    c.ScriviImpostazione("Version", "1.36");
    EXPECT_EQ(c.SalvaImpostazioni(), errore);
    EXPECT_EQ(c.MessaggiInAttesa().Righe().size(), 1);

    ContestoApplicazione buono(FileImpostazioni());
    buono.ScriviImpostazione("Version", "1.35");
    EXPECT_EQ(buono.SalvaImpostazioni(), QString());
    EXPECT_TRUE(buono.MessaggiInAttesa().Righe().isEmpty());
    EXPECT_TRUE(LeggiFile(FileImpostazioni()).contains("1.35"));
}

// A settings file that is no regular file (a FIFO, whose read would never
// end; a link to a device, which the first save would replace) is neither
// read nor written: the program starts on the default settings with a
// message naming the file, every save says it did not happen, and the node
// stays what it was. A file that turns into one during the session is left
// alone from then on.
TEST_F(Avvio, ImpostazioniSuUnFileNonOrdinario)
{
    const QString dispositivo = Casa("nodo");
    if (!file_speciali::CreaDispositivo(dispositivo))
        GTEST_SKIP() << "no device node may be made in a temporary folder here";
    const QString coda = Casa("coda");
    ASSERT_EQ(::mkfifo(QFile::encodeName(coda).constData(), 0644), 0);
    struct Caso
    {
        const char* tipo;
        QString file;   // "" : the per-user store
        QString crea;   // the path made a link to `nodo`, or the FIFO itself
        QString nodo;
        mode_t genere;
        QString causa;
    };
    const QString parolaCoda = QStringLiteral("coda di comunicazione tra programmi (FIFO)");
    const QString parolaDispositivo = QStringLiteral("dispositivo, non un file");
    const QString utente = Casa(".config/Vorlan/BRX4700.conf");
    const Caso casi[] = {
        {"FIFO", Casa("a/impostazioni.ini"), Casa("a/impostazioni.ini"), Casa("a/impostazioni.ini"), S_IFIFO,
         parolaCoda},
        {"collegamento a un dispositivo", Casa("b/impostazioni.ini"), Casa("b/impostazioni.ini"), dispositivo,
         S_IFCHR, parolaDispositivo},
        {"collegamento a una FIFO", Casa("c/impostazioni.ini"), Casa("c/impostazioni.ini"), coda, S_IFIFO,
         parolaCoda},
        {"blocco FIFO", Casa("d/impostazioni.ini"), Casa("d/impostazioni.ini.lock"), Casa("d/impostazioni.ini.lock"),
         S_IFIFO, parolaCoda},
        {"impostazioni dell'utente FIFO", QString(), utente, utente, S_IFIFO, parolaCoda},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.crea).absolutePath()));
        if (c.crea == c.nodo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(c.crea).constData(), 0644), 0);
        else
            ASSERT_TRUE(QFile::link(c.nodo, c.crea));
        const QString nominato = c.file.isEmpty() ? utente : c.file;
        const std::vector<file_speciali::FileSpeciale> nodi = {{c.tipo, c.nodo, {}}};
        std::unique_ptr<ContestoApplicazione> contesto;
        QString valore = QStringLiteral("?");
        EXPECT_TRUE(file_speciali::Leggi(nodi, [&] {
            contesto = std::make_unique<ContestoApplicazione>(c.file);
            valore = contesto->LeggiImpostazione("Version");
        })) << "the start read the settings file";
        EXPECT_EQ(valore, QString());
        const QStringList avvisi = contesto->MessaggiInAttesa().Testi(TipoMessaggio::Avviso);
        ASSERT_EQ(avvisi.size(), 1);
        EXPECT_TRUE(avvisi.first().startsWith(
            QStringLiteral("Il file delle impostazioni del programma \"%1\" non è stato letto: ").arg(nominato)))
            << avvisi.first().toStdString();
        EXPECT_TRUE(avvisi.first().contains(c.causa)) << avvisi.first().toStdString();
        EXPECT_TRUE(avvisi.first().contains(QStringLiteral("impostazioni predefinite")));

        // The session's settings work, and are never said to be saved.
        contesto->ScriviImpostazione("Version", "1.35");
        EXPECT_EQ(contesto->LeggiImpostazione("Version"), QStringLiteral("1.35"));
        QString errore;
        EXPECT_TRUE(file_speciali::Leggi(nodi, [&] {
            errore = contesto->SalvaImpostazioni();
            contesto.reset();
        })) << "the save or the end wrote the settings file";
        EXPECT_TRUE(errore.startsWith(
            QStringLiteral("Impossibile salvare le impostazioni del programma nel file \"%1\": ").arg(nominato)))
            << errore.toStdString();
        EXPECT_TRUE(errore.contains(c.causa)) << errore.toStdString();
        EXPECT_EQ(file_speciali::GenereNodo(c.nodo), c.genere);
        QFile::remove(c.crea);
    }

    // A file that becomes a link to a device during the session.
    {
        const QString file = Casa("e/impostazioni.ini");
        ASSERT_TRUE(QDir().mkpath(Casa("e")));
        ContestoApplicazione primo(file);
        primo.ScriviImpostazione("Version", "1.34");
        ASSERT_EQ(primo.SalvaImpostazioni(), QString());
    }
    auto contesto = std::make_unique<ContestoApplicazione>(Casa("e/impostazioni.ini"));
    EXPECT_EQ(contesto->LeggiImpostazione("Version"), QStringLiteral("1.34"));
    ASSERT_TRUE(QFile::remove(Casa("e/impostazioni.ini")));
    ASSERT_TRUE(QFile::link(dispositivo, Casa("e/impostazioni.ini")));
    contesto->ScriviImpostazione("Version", "1.35");
    const QString errore = contesto->SalvaImpostazioni();
    EXPECT_TRUE(errore.contains(parolaDispositivo)) << errore.toStdString();
    EXPECT_TRUE(errore.contains(dispositivo)) << errore.toStdString();
    ASSERT_EQ(contesto->MessaggiInAttesa().Testi(TipoMessaggio::Errore), QList<QString>{errore});
    contesto.reset();
    EXPECT_EQ(file_speciali::GenereNodo(dispositivo), mode_t(S_IFCHR));
    EXPECT_EQ(file_speciali::GenereNodo(Casa("e/impostazioni.ini")), mode_t(S_IFLNK));
}

const char* const ModelliFino119[] = {"Relazione_L10_91.txw", "Ace_DM59_09.txw", "Aqe_DM59_09.txw"};
const char* const ModelliFino123[] = {
    "Aqe_DPR59_09.txw", "Ace_DPR59_09.txw", "Ace_DPR59_09 (con legenda).txw",
    "Aqe_DPR59_09 (con legenda).txw", "Indicatori di prestazione energetica di impianto.txw"};

TEST_F(Avvio, PuliziaModelliPerVersione)
{
    struct Caso
    {
        const char* versione; // nullptr: no setting at all
        bool fino119;
        bool fino123;
    };
    const Caso casi[] = {
        {"1.20", false, true}, {"1.19", true, true}, {"1.35", false, false},
        {"1.4", false, false}, {"", true, true},     {nullptr, true, true},
        {"1.23", false, true}, {"1.30", false, false}, {"1.1", true, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.versione ? caso.versione : "(assente)");
        contesto_.reset();
        QFile::remove(FileImpostazioni());
        if (caso.versione)
            Contesto().ScriviImpostazione("Version", caso.versione);
        mStart::ImpostaCartelleDati(Contesto(), Dati());
        for (const char* nome : ModelliFino119)
            ScriviFile(Dati("Modelli/") + nome, "x");
        for (const char* nome : ModelliFino123)
            ScriviFile(Dati("Modelli/") + nome, "x");
        ScriviFile(Dati("Modelli/Attuale.txw"), "x");

        mVersioni::PulisciModelli(Contesto());

        for (const char* nome : ModelliFino119)
            EXPECT_EQ(QFileInfo::exists(Dati("Modelli/") + nome), !caso.fino119) << nome;
        for (const char* nome : ModelliFino123)
            EXPECT_EQ(QFileInfo::exists(Dati("Modelli/") + nome), !caso.fino123) << nome;
        EXPECT_TRUE(QFileInfo::exists(Dati("Modelli/Attuale.txw")));
    }
}

TEST_F(Avvio, PuliziaModelliAllAvvio)
{
    PreparaDati();
    ScriviFile(Dati("Modelli/Ace_DM59_09.txw"), "x");
    Contesto().ScriviImpostazione("Version", "1.10");
    ASSERT_TRUE(Avvia().Avviato);
    EXPECT_FALSE(QFileInfo::exists(Dati("Modelli/Ace_DM59_09.txw")));
}

TEST(AvvioCartelle, DatiTrovatiNellAlberoDiCompilazione)
{
    Applicazione();
    if (!QFileInfo(QStringLiteral(BRX_DATA_DIR "/db")).isDir())
        GTEST_SKIP() << "no installed data in the source tree";
    EXPECT_EQ(QFileInfo(mStart::LeggiCartellaDati()).canonicalFilePath(),
              QFileInfo(QStringLiteral(BRX_DATA_DIR)).canonicalFilePath());
}

} // namespace
