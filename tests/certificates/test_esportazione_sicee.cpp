// The schema check on libxml2 and the SICEE export that only replaces the
// user's file by a file that passed it.

#include "tests/certificates/sicee_prova.h"

#include "certificates/convalida_xml.h"
#include "certificates/dati_sicee.h"
#include "document/pagine/pagina_piemonte.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace {

// Case names and expected messages contain accents, so the bytes of the literals must be read as
// UTF-8 to match the texts of the program.
QString L(const char* s) { return QString::fromUtf8(s); }

// BRX_DATA_DIR has to be a string literal given by the build, since it is joined to the rest of
// the path at compile time. A relative path is resolved from the program's own folder, which
// cartella_di_lavoro.cpp makes the current one before the tests run.
QString Schema() { return QStringLiteral(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd"); }

// A file that cannot be opened gives empty bytes, like an empty file. The tests compare the result
// with content known not to be empty, so a missing file still fails them.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failure ends this helper and not the test that
// called it. The file is closed when the function returns, so its bytes are there for the parser
// that opens it next.
void Scrivi(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
}

using sicee_prova::PaginaCompleta;
using sicee_prova::Produttore;
using sicee_prova::Progetto;
using sicee_prova::Risultati;

// A certificate as the export writes it.
XmlNode Certificato(const PaginaPiemonte& p = PaginaCompleta())
{
    // Page, results, project and maker's data are the ones the export accepts, so a test can spoil
    // one element and know that the refusal comes from that change alone.
    const XmlNode doc = XmlNode::NuovoDocumento(L("certificato"));
    mPiemonte::ScriviDatiSicee(doc, L("Edificio"), p, Risultati(), Progetto(), Produttore());
    return doc;
}

// Stands in for the user: it keeps each request and answers OK at once, so no window waits during
// a test and the number of messages can be counted.
class DialogoRegistrato : public InterfacciaDialoghi
{
public:
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        richieste.append(r);
        // The answer is the OK code carried by the request itself, not a fixed number.
        return r.idOk;
    }
    QList<RichiestaDialogo> richieste;
};

TEST(ConvalidaXml, SchemaSostitutivo)
{
    QTemporaryDir dir;
    // The change is applied to the tree before it is saved, so the writer's own rules cannot
    // correct the wrong value. A null reason marks a case that must be accepted.
    struct Caso {
        const char* nome;
        std::function<void(const XmlNode&)> guasta;   // none: the export as written
        const char* motivo;                           // part of libxml2's first reason
    };
    // Each refusal changes one thing, and the reason must name the element concerned. Several
    // cases sit just past a limit whose last accepted value appears in the two accepted cases at
    // the end: 2001 characters of notes against 2000, a share of 100.01 against 100.00, an
    // emission efficiency of 1.2 against 1.
    const Caso casi[] = {
        {"valido", nullptr, nullptr},
        {"radice errata", [](const XmlNode& d) { d.SetTag(L("attestato")); }, "attestato"},
        {"elemento in più", [](const XmlNode& d) { d.NewChild(L("extra"), L("1")); }, "extra"},
        {"fuori ordine",
         [](const XmlNode& d) {
             // The copy is taken before the element is removed, then added at the end. The content
             // is unchanged and nothing is missing in number, so the order alone is wrong.
             const XmlNode capAce = d.GetChildWithTag(L("capAce"));
             const XmlNode copia = capAce.Clone();
             capAce.RemoveFromTree();
             d.AddChildTree(copia);
         },
         "capAce"},
        {"mancante", [](const XmlNode& d) { d.RemoveChild(L("quotaEnergiaCopertaFontiRinnovabili")); },
         "quotaEnergiaCopertaFontiRinnovabili"},
        {"data parziale", [](const XmlNode& d) { d.UpdateChildContent(L("dataSopralluogo"), L("11-1/-/1")); },
         "dataSopralluogo"},
        {"bandiera", [](const XmlNode& d) { d.UpdateChildContent(L("bollinoImpianto"), L("s")); }, "bollinoImpianto"},
        // Content: what the registry refuses, the schema refuses too.
        {"codice obbligatorio vuoto", [](const XmlNode& d) { d.UpdateChildContent(L("destinazioneUso"), L("")); },
         "destinazioneUso"},
        {"codice fuori elenco", [](const XmlNode& d) { d.UpdateChildContent(L("tipoImpianto"), L("7")); },
         "tipoImpianto"},
        {"combustibile non per riscaldamento",
         [](const XmlNode& d) { d.UpdateChildContent(L("fonteEnergeticaUtilizzataRiscaldamento"), L("9")); },
         "fonteEnergeticaUtilizzataRiscaldamento"},
        {"gradi giorno non numerici", [](const XmlNode& d) { d.UpdateChildContent(L("gradiGiorno"), L("abc")); },
         "gradiGiorno"},
        {"numero con la virgola", [](const XmlNode& d) { d.UpdateChildContent(L("superficieUtile"), L("12,5")); },
         "superficieUtile"},
        {"nan", [](const XmlNode& d) { d.UpdateChildContent(L("indicePrestazioneEnergGlobaleEplordo"), L("nan")); },
         "indicePrestazioneEnergGlobaleEplordo"},
        {"data inesistente", [](const XmlNode& d) { d.UpdateChildContent(L("dataSopralluogo"), L("2011-13-45")); },
         "dataSopralluogo"},
        {"classe energetica", [](const XmlNode& d) { d.UpdateChildContent(L("codiceClasseEnergica"), L("10")); },
         "codiceClasseEnergica"},
        {"anno zero", [](const XmlNode& d) { d.UpdateChildContent(L("annoCostruzione"), L("0")); }, "annoCostruzione"},
        {"tipologia vuota", [](const XmlNode& d) { d.UpdateChildContent(L("tipologiaEdificio"), L("")); },
         "tipologiaEdificio"},
        {"email del produttore vuota", [](const XmlNode& d) {
             // The e-mail is a child of aziendaCertificata and not of the root, so the change has
             // to be made on that block.
             d.GetChildWithTag(L("aziendaCertificata")).UpdateChildContent(L("email"), L(""));
         }, "email"},
        {"rispondenza vuota", [](const XmlNode& d) { d.UpdateChildContent(L("rispondenzaUNITS11300"), L("")); },
         "rispondenzaUNITS11300"},
        // Ranges and lengths: what the form cannot type and the registry refuses.
        {"superficie negativa", [](const XmlNode& d) { d.UpdateChildContent(L("superficieUtile"), L("-140.5")); },
         "superficieUtile"},
        {"volume negativo", [](const XmlNode& d) { d.UpdateChildContent(L("volumeLordoRiscaldato"), L("-1")); },
         "volumeLordoRiscaldato"},
        {"numero sempre scritto vuoto",
         [](const XmlNode& d) { d.UpdateChildContent(L("coefficientePrestazionePompaCalore"), L("")); },
         "coefficientePrestazionePompaCalore"},
        {"potenza di 15 caratteri",
         [](const XmlNode& d) { d.UpdateChildContent(L("potenzaNominaleComplessivaAcs"), L("1234567890.1234")); },
         "potenzaNominaleComplessivaAcs"},
        {"potenza negativa",
         [](const XmlNode& d) { d.UpdateChildContent(L("potenzaNominaleComplessivaRiscaldamento"), L("-28")); },
         "potenzaNominaleComplessivaRiscaldamento"},
        {"quota oltre il cento",
         [](const XmlNode& d) { d.UpdateChildContent(L("quotaEnergiaCopertaFontiRinnovabili"), L("100.01")); },
         "quotaEnergiaCopertaFontiRinnovabili"},
        {"cap vuoto", [](const XmlNode& d) { d.UpdateChildContent(L("capAce"), L("")); }, "capAce"},
        {"cap lungo", [](const XmlNode& d) { d.UpdateChildContent(L("capAce"), L("101210")); }, "capAce"},
        {"indirizzo vuoto", [](const XmlNode& d) { d.UpdateChildContent(L("indirizzoAce"), L("")); }, "indirizzoAce"},
        {"indirizzo di 300 caratteri",
         [](const XmlNode& d) { d.UpdateChildContent(L("indirizzoAce"), QString(300, QLatin1Char('a'))); }, "indirizzoAce"},
        {"nome del co-certificatore di 300 caratteri",
         [](const XmlNode& d) { d.UpdateChildContent(L("nomeCoCertificatore"), QString(300, QLatin1Char('a'))); },
         "nomeCoCertificatore"},
        {"note oltre 2000 caratteri",
         [](const XmlNode& d) { d.UpdateChildContent(L("noteAce"), QString(2001, QLatin1Char('a'))); }, "noteAce"},
        {"piano di quattro cifre", [](const XmlNode& d) { d.UpdateChildContent(L("piano"), L("1000")); }, "piano"},
        // Values that cannot be true.
        {"cap di lettere", [](const XmlNode& d) { d.UpdateChildContent(L("capAce"), L("NOVAR")); }, "capAce"},
        {"cap di una cifra", [](const XmlNode& d) { d.UpdateChildContent(L("capAce"), L("0")); }, "capAce"},
        {"anno di costruzione 9999", [](const XmlNode& d) { d.UpdateChildContent(L("annoCostruzione"), L("9999")); },
         "annoCostruzione"},
        {"anno di costruzione di tre cifre",
         [](const XmlNode& d) { d.UpdateChildContent(L("annoCostruzione"), L("975")); }, "annoCostruzione"},
        {"ristrutturazione nel 2100",
         [](const XmlNode& d) { d.UpdateChildContent(L("annoUltimaRistrutturazione"), L("2100")); },
         "annoUltimaRistrutturazione"},
        {"generatore installato nell'anno 12",
         [](const XmlNode& d) { d.UpdateChildContent(L("annoInstallazioneGeneratoreAcs"), L("12")); },
         "annoInstallazioneGeneratoreAcs"},
        {"rendimento di generazione 7,5",
         [](const XmlNode& d) { d.UpdateChildContent(L("rendimentoGenerazione"), L("7.5")); }, "rendimentoGenerazione"},
        {"rendimento di emissione oltre 1",
         [](const XmlNode& d) { d.UpdateChildContent(L("rendimentoEmissione"), L("1.2")); }, "rendimentoEmissione"},
        {"rendimento globale infinito",
         [](const XmlNode& d) { d.UpdateChildContent(L("rendimentoMedioGlobaleImpiantoTermicoEtag"), L("INF")); },
         "rendimentoMedioGlobaleImpiantoTermicoEtag"},
        {"superficie nulla", [](const XmlNode& d) { d.UpdateChildContent(L("superficieUtile"), L("0")); },
         "superficieUtile"},
        {"superficie di 1e308", [](const XmlNode& d) { d.UpdateChildContent(L("superficieDisperdenteTot"), L("1e308")); },
         "superficieDisperdenteTot"},
        {"volume vuoto", [](const XmlNode& d) { d.UpdateChildContent(L("volumeLordoRiscaldato"), L("")); },
         "volumeLordoRiscaldato"},
        {"volume nullo", [](const XmlNode& d) { d.UpdateChildContent(L("volumeLordoRiscaldato"), L("0")); },
         "volumeLordoRiscaldato"},
        // What the program writes from a calculation or the form is accepted.
        {"valori tipici",
         [](const XmlNode& d) {
             d.UpdateChildContent(L("gradiGiorno"), L("2404"));
             d.UpdateChildContent(L("zonaClimatica"), L("E"));
             d.UpdateChildContent(L("superficieUtile"), L("120.5"));
             // Calculated figures may come with an exponent, so the numeric types must accept this
             // form as well as the plain one.
             d.UpdateChildContent(L("emissioniGasSerra"), L("1.25E-05"));
             d.UpdateChildContent(L("dataSopralluogo"), L("2011-02-28"));
             // A floor below ground is negative, so the sign is allowed here although it is
             // refused for areas, volumes and powers.
             d.UpdateChildContent(L("piano"), L("-1"));
             // Code 9 is the one the writer gives for "NC", the last code accepted: the refused
             // case above uses 10.
             d.UpdateChildContent(L("codiceClasseEnergica"), L("9"));
             d.UpdateChildContent(L("quotaEnergiaCopertaFontiRinnovabili"), L("40.00"));
             d.UpdateChildContent(L("annoUltimaRistrutturazione"), L("2008"));
             d.UpdateChildContent(L("annoInstallazione"), L("1200"));
             // A heat pump: generation and global efficiencies above 1.
             d.UpdateChildContent(L("rendimentoGenerazione"), L("3.2"));
             d.UpdateChildContent(L("rendimentoMedioGlobaleImpiantoTermicoEtag"), L("2.75"));
             // Emission efficiency may reach 1 but not pass it, unlike the generation and global
             // efficiencies, which a heat pump takes above 1.
             d.UpdateChildContent(L("rendimentoEmissione"), L("1"));
             d.UpdateChildContent(L("rendimentoDistribuzione"), L("0.93"));
             // This is 15000 written with an exponent. The form must pass for the volume too,
             // while 0, a negative and an empty volume are refused.
             d.UpdateChildContent(L("volumeLordoRiscaldato"), L("1.5E+04"));
         },
         nullptr},
        {"testi alla loro lunghezza",
         [](const XmlNode& d) {
             // Texts exactly as long as the form lets them be. If a limit of the schema is made
             // shorter than its field, this case fails, and with it the export of a page the user
             // could fill in.
             d.UpdateChildContent(L("indirizzoAce"), QString(160, QLatin1Char('a')));
             d.UpdateChildContent(L("nomeCoCertificatore"), QString(20, QLatin1Char('a')));
             d.UpdateChildContent(L("noteAce"), QString(2000, QLatin1Char('a')));
             // Eight characters with closing zeros: the length of a power is limited (15
             // characters are refused above), but zeros after the decimals are no reason to refuse
             // it.
             d.UpdateChildContent(L("potenzaNominaleComplessivaRiscaldamento"), L("348.8000"));
             d.UpdateChildContent(L("quotaEnergiaCopertaFontiRinnovabili"), L("100.00"));
             // Three characters with the sign are accepted, while the four digits of "1000" are
             // refused above.
             d.UpdateChildContent(L("piano"), L("-12"));
         },
         nullptr},
    };
    for (const Caso& c : casi) {
        // A new certificate for every case, because the change alters the tree and would otherwise
        // be carried into the following cases.
        const XmlNode doc = Certificato();
        if (c.guasta)
            c.guasta(doc);
        const QString file = dir.filePath(L(c.nome) + L(".xml"));
        ASSERT_TRUE(doc.SaveXml(file));
        const xmlTools::EsitoConvalida esito = xmlTools::ControllaXml(file, Schema());
        // The accepted cases print the reason if they fail, since it names the element the schema
        // did not like.
        if (!c.motivo) {
            EXPECT_TRUE(esito.Valido()) << esito.motivo.toStdString();
            continue;
        }
        // The state matters as much as the refusal: NonValido blames the file, while a schema that
        // could not be loaded has a state of its own. Without this check a broken schema would
        // pass for a correct refusal.
        EXPECT_EQ(esito.stato, xmlTools::EsitoConvalida::Stato::NonValido) << c.nome;
        EXPECT_TRUE(esito.motivo.contains(L(c.motivo))) << c.nome << ": " << esito.motivo.toStdString();
    }

    // A missing file, a file that is not XML, a DTD with an external entity.
    Scrivi(dir.filePath(L("rotto.xml")), "<certificato><a></certificato>");
    // The document asks the parser to replace an entity with the content of a local file. It must
    // be refused, and that content must not appear in the reason.
    Scrivi(dir.filePath(L("entita.xml")),
           "<!DOCTYPE certificato [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><certificato>&x;</certificato>");
    for (const char* nome : {"assente.xml", "rotto.xml", "entita.xml"}) {
        const xmlTools::EsitoConvalida esito = xmlTools::ControllaXml(dir.filePath(L(nome)), Schema());
        EXPECT_EQ(esito.stato, xmlTools::EsitoConvalida::Stato::NonValido) << nome;
        EXPECT_FALSE(esito.motivo.isEmpty()) << nome;
        // On usual systems the password file begins with "root:", so these characters in the
        // reason would show that the entity had been read and expanded.
        EXPECT_FALSE(esito.motivo.contains(L("root:"))) << nome;
    }
}

// The schema's code types follow the installed SICEE lists: every code the
// page can choose passes, one past the list does not.
TEST(ConvalidaXml, CodiciDegliElenchiSicee)
{
    QTemporaryDir dir;
    const XmlNode campi = XmlNode::NuovoDocumento();
    // The lists are the installed ones and not a test copy, so a code added to them without a
    // change in the schema makes this test fail.
    ASSERT_TRUE(campi.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/campi_sicee.xml")));
    // Links a vocabulary to the element that holds its codes. The flag is for the one element that
    // accepts a part of its vocabulary, the fuels marked for heating.
    struct Elenco {
        const char* vocabolario;
        const char* elemento;
        bool soloRiscaldamento;
    };
    // Fuels and efficiency classes appear twice because two elements, one for heating and one for
    // hot water, take their codes from the same vocabulary.
    const Elenco elenchi[] = {
        {"motivo_rilascio", "motivazioneRilascio", false},
        {"destinazione_uso", "destinazioneUso", false},
        {"dati_ingresso", "datiRedazioneSopralluogo", false},
        {"combustibile", "fonteEnergeticaUtilizzataAcs", false},
        {"combustibile", "fonteEnergeticaUtilizzataRiscaldamento", true},
        {"classe_efficienza", "classeEfficienzaEnergeticaRiscaldamento", false},
        {"classe_efficienza", "classeEfficienzaEnergeticaAcs", false},
        {"tipo_impianto", "tipoImpianto", false},
    };
    const QString file = dir.filePath(L("c.xml"));
    // Changes one code in an otherwise accepted certificate, so the verdict depends on that code.
    // The same file is written over each time.
    const auto valido = [&](const char* elemento, const QString& codice) {
        const XmlNode doc = Certificato();
        doc.UpdateChildContent(L(elemento), codice);
        EXPECT_TRUE(doc.SaveXml(file));
        return xmlTools::ControllaXml(file, Schema()).Valido();
    };
    for (const Elenco& e : elenchi) {
        const XmlNode v = campi.GetRoot().GetChildWithTag(L(e.vocabolario));
        ASSERT_TRUE(v) << e.vocabolario;
        int massimo = 0;
        for (XmlNode voce = v.FirstChild(); voce; voce = voce.NextSibling()) {
            const QString id = voce.GetAttrValue(L("id"));
            // The highest code is sought over the whole list, so the entries need not be in order.
            massimo = std::max(massimo, id.toInt());
            // The expected verdict follows the rule the page uses: a heating fuel is offered when
            // its flag is exactly "S". The other fuels are then expected to be refused by the
            // schema for that element, not just skipped.
            const bool offerto = !e.soloRiscaldamento || voce.GetAttrValue(L("flg_risc")) == L("S");
            EXPECT_EQ(valido(e.elemento, id), offerto) << e.elemento << " " << id.toStdString();
        }
        // The highest code plus one is outside the list even when there are gaps between the
        // codes: with codes 1, 2 and 5 it would try 6.
        EXPECT_FALSE(valido(e.elemento, QString::number(massimo + 1))) << e.elemento;
        EXPECT_FALSE(valido(e.elemento, L("x"))) << e.elemento;
    }
}

TEST(ConvalidaXml, SchemaAssenteONonValido)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(L("c.xml"));
    ASSERT_TRUE(Certificato().SaveXml(file));
    // The element is left open, so this schema is not well-formed XML. The next one is well-formed
    // but names a type that is defined nowhere, so it fails later, when the schema is compiled.
    // With the absent file they cover the three ways a schema can fail to load.
    Scrivi(dir.filePath(L("rotto.xsd")), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    Scrivi(dir.filePath(L("strano.xsd")),
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"a\" type=\"nessuno\"/></xs:schema>");
    for (const char* xsd : {"assente.xsd", "rotto.xsd", "strano.xsd"}) {
        const xmlTools::EsitoConvalida esito = xmlTools::ControllaXml(file, dir.filePath(L(xsd)));
        // The XML file is a good one, so the state must put the blame on the schema.
        EXPECT_EQ(esito.stato, xmlTools::EsitoConvalida::Stato::SchemaNonValido) << xsd;
        EXPECT_TRUE(esito.motivo.startsWith(L("File XSD inesistente o non valido: "))) << esito.motivo.toStdString();
        // The fixed opening has 35 characters, so a size above 36 means that at least two more
        // follow it: the cause is told and not just the failure.
        EXPECT_GT(esito.motivo.size(), 36) << xsd;
    }
}

TEST(ConvalidaXml, MessaggioAllUtente)
{
    QTemporaryDir dir;
    ContestoApplicazione contesto(dir.filePath(L("impostazioni.ini")));
    DialogoRegistrato dialogo;
    // The context is given the address of a local object, so the messages of the calls below end
    // up in the list of this test.
    contesto.Dialoghi = &dialogo;
    const XmlNode doc = Certificato();
    // An element unknown to the schema, added to an otherwise good certificate, gives one sure
    // reason for refusal.
    doc.NewChild(L("extra"));
    const QString file = dir.filePath(L("c.xml"));
    ASSERT_TRUE(doc.SaveXml(file));
    EXPECT_TRUE(xmlTools::ValidaXml(contesto, dir.filePath(L("c.xml")), Schema()) == false);
    ASSERT_EQ(dialogo.richieste.size(), 1);
    // The expected reason is asked of ControllaXml instead of being written here, so the test
    // fixes the text put around it and does not depend on the words of the parser.
    const QString motivo = xmlTools::ControllaXml(file, Schema()).motivo;
    EXPECT_EQ(dialogo.richieste[0].testo, L("Errore nel documento XML: \r\n\r\n") + motivo
                                              + L("\r\nVerificare la correttezza dei dati inseriti!!!"));
    // The message informs and asks nothing: there is no cancel button, so the user has no choice
    // that could change the result.
    EXPECT_EQ(dialogo.richieste[0].icona, 0);
    EXPECT_FALSE(dialogo.richieste[0].conAnnulla);

    // A schema that cannot be loaded: no dialog, the error to the caller.
    QString errore;
    EXPECT_FALSE(xmlTools::ValidaXml(contesto, file, dir.filePath(L("assente.xsd")), &errore));
    // The count is still 1, left by the message before: for a schema that cannot be loaded the
    // caller gets the text in errore and decides how to show it.
    EXPECT_EQ(dialogo.richieste.size(), 1);
    EXPECT_TRUE(errore.startsWith(L("File XSD inesistente o non valido: ")));

    // A conforming file: no message.
    ASSERT_TRUE(Certificato().SaveXml(file));
    EXPECT_TRUE(xmlTools::ValidaXml(contesto, file, Schema()));
    EXPECT_EQ(dialogo.richieste.size(), 1);
}

TEST(EsportaSicee, SoloUnFileValidoSostituisceIlPrecedente)
{
    QTemporaryDir dir;
    const QString destinazione = dir.filePath(L("Progetto1_sicee.xml"));
    // The caller owns this node and the export fills it, so the tree can be looked at after each
    // call, even when the file was refused.
    XmlNode docSicee;
    PaginaPiemonte p = PaginaCompleta();
    p.Data4 = L("25/03/2011");
    p.txt1Note = L("prima");
    auto esito = mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) << esito.motivo.toStdString();
    // The bytes of the first good export are kept as the reference: after each failed export the
    // destination must still be identical to them.
    const QByteArray buono = Leggi(destinazione);
    // The file declares ISO-8859-1, so a change of the encoding used for saving shows in this line
    // before any content is read.
    EXPECT_TRUE(buono.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    const XmlNode letto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(letto.CaricaDaByte(buono));
    EXPECT_EQ(letto.GetTag(), L("certificato"));
    EXPECT_EQ(letto.GetNumChildren(), 106);
    EXPECT_EQ(letto.GetChildContent(L("dataSopralluogo")), L("2011-03-25"));
    // Hidden files are counted as well, so a temporary file left behind by the export would make
    // the count 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A date the mask left half typed: refused, kept apart, the good file intact.
    p.Data4 = L("25/03/");
    p.txt1Note = L("seconda");
    // The destination already exists and is valid, the case in which writing straight onto it
    // would lose the user's good file.
    esito = mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::NonValido);
    EXPECT_TRUE(esito.motivo.contains(L("dataSopralluogo"))) << esito.motivo.toStdString();
    EXPECT_EQ(Leggi(destinazione), buono);
    // The refused file takes the name of the destination with ".invalid" before the extension, in
    // the same folder, so the user finds the two side by side.
    EXPECT_EQ(esito.fileNonValido, dir.filePath(L("Progetto1_sicee.invalid.xml")));
    // The kept file holds the second note, so it is the one just refused and not a copy of the
    // good export.
    EXPECT_TRUE(Leggi(esito.fileNonValido).contains("seconda"));
    // The message says where the refused file is and that the good one stayed.
    const QString messaggio = mPiemonte::MessaggioEsportazione(esito, destinazione);
    EXPECT_TRUE(messaggio.startsWith(L("Il file generato per SICEE non è valido. Verificare l'inserimento dei dati.")))
        << messaggio.toStdString();
    // Paths are shown with the separators of the platform, so the check converts them in the same
    // way.
    EXPECT_TRUE(messaggio.contains(QDir::toNativeSeparators(esito.fileNonValido))) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(QDir::toNativeSeparators(destinazione))) << messaggio.toStdString();
    // The tree of the export stays in the document.
    EXPECT_EQ(docSicee.GetChildContent(L("noteAce")), L("seconda"));

    // No schema: nothing replaced, nothing deleted, its own message.
    p.Data4.clear();
    // The half typed date was cleared first, so the data are good again and the schema is the one
    // cause of this failure.
    esito = mPiemonte::EsportaSicee(docSicee, destinazione, dir.filePath(L("assente.xsd")), L("Edificio"), p,
                                    Risultati(), Progetto(), Produttore());
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::SchemaNonValido);
    EXPECT_EQ(Leggi(destinazione), buono);
    EXPECT_TRUE(mPiemonte::MessaggioEsportazione(esito, destinazione).contains(L("File XSD inesistente o non valido: ")));
    // Two files are left: the good export and the refused one of the step before. The failed run
    // added none and removed none.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A folder that cannot be written.
    esito = mPiemonte::EsportaSicee(docSicee, dir.filePath(L("manca/a.xml")), Schema(), L("Edificio"), p, Risultati(),
                                    Progetto(), Produttore());
    // The folder "manca" does not exist, and the export reports it as a failed write instead of
    // making the folder.
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::ScritturaFallita);
    EXPECT_TRUE(mPiemonte::MessaggioEsportazione(esito, dir.filePath(L("manca/a.xml")))
                    .startsWith(L("Impossibile scrivere il file per SICEE")));
}

// The exported file is the user's like any other file: the umask's
// permissions for a new one, its own for one replaced (never the 0600 of a
// temporary file).
TEST(EsportaSicee, IlFileHaIPermessiSolitiDellUtente)
{
    QTemporaryDir dir;
    const QString destinazione = dir.filePath(L("permessi_sicee.xml"));
    XmlNode docSicee;
    PaginaPiemonte p = PaginaCompleta();
    p.Data4 = L("25/03/2011");
    // The umask belongs to the whole process. It is set to a known value for the export and put
    // back before the first ASSERT, which would leave the function and carry the test's value into
    // the following tests.
    const mode_t prima = ::umask(022);
    const auto esito = mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    ::umask(prima);
    ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) << esito.motivo.toStdString();
    struct stat s{};
    ASSERT_EQ(::stat(QFile::encodeName(destinazione).constData(), &s), 0);
    // A new file asks for 0666 and the umask 022 removes the write bits of group and others: 0666
    // without 022 is 0644. The mask 0777 leaves the file type out of the comparison.
    EXPECT_EQ(s.st_mode & 0777, 0644u);

    // The mode 0664 differs both from the 0644 of a new file under umask 022 and from the 0600 of
    // a temporary one, so the next check can tell a kept mode from these two.
    ASSERT_EQ(::chmod(QFile::encodeName(destinazione).constData(), 0664), 0);
    ASSERT_EQ(mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore()).stato,
              mPiemonte::EsitoEsportazioneSicee::Stato::Esportato);
    ASSERT_EQ(::stat(QFile::encodeName(destinazione).constData(), &s), 0);
    // The export replaces the file by a new one that passed the schema, so the old mode has to be
    // carried over on purpose.
    EXPECT_EQ(s.st_mode & 0777, 0664u);
}

// A folder (mode 0755) or a program (0775) where the file should go: the
// refused file beside the folder takes a new file's permissions, never the
// folder's execute bits; the file the user chose to replace keeps every mode
// bit it had, as every save keeps them; the valid export over the folder
// fails in Italian.
TEST(EsportaSicee, CartellaOProgrammaAlPostoDelFile)
{
    QTemporaryDir dir;
    const QString destinazione = dir.filePath(L("cartella_sicee.xml"));
    // The folder has the very name of the destination, so what stands there exists but cannot be
    // replaced by a file.
    ASSERT_TRUE(QDir().mkdir(destinazione));
    ASSERT_EQ(::chmod(QFile::encodeName(destinazione).constData(), 0755), 0);
    XmlNode docSicee;
    PaginaPiemonte p = PaginaCompleta();
    // The date is cut short so that the first export is refused and has to write its file beside
    // the folder. The valid export comes after.
    p.Data4 = L("25/03/");
    const mode_t prima = ::umask(022);
    auto esito = mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::NonValido);
    struct stat s{};
    ASSERT_EQ(::stat(QFile::encodeName(esito.fileNonValido).constData(), &s), 0) << esito.fileNonValido.toStdString();
    // The expected mode is worked out from the umask and not copied from what stands at the
    // destination: the 0755 of the folder would make the refused file executable.
    EXPECT_EQ(s.st_mode & 0777, 0644u);

    p.Data4 = L("25/03/2011");
    // The data are now good and the schema accepts them, so the failure comes from putting the
    // file in place. The folder must still be there afterwards.
    esito = mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::ScritturaFallita);
    EXPECT_TRUE(QFileInfo(destinazione).isDir());
    const QString messaggio = mPiemonte::MessaggioEsportazione(esito, destinazione);
    // The message must use the Italian word. The second check looks for "directory" in any case,
    // so a system text such as "Is a directory" cannot slip in.
    EXPECT_TRUE(messaggio.contains(L("cartella"))) << messaggio.toStdString();
    EXPECT_FALSE(messaggio.contains(L("directory"), Qt::CaseInsensitive)) << messaggio.toStdString();

    // Through a link to the folder: the link is not replaced by the file.
    const QString collegamento = dir.filePath(L("collegamento_sicee.xml"));
    // The destination is now a link that leads to the folder. A plain rename would replace the
    // link itself and succeed, so the export has to look at what the link points to.
    ASSERT_TRUE(QFile::link(destinazione, collegamento));
    esito = mPiemonte::EsportaSicee(docSicee, collegamento, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::ScritturaFallita);
    EXPECT_TRUE(QFileInfo(collegamento).isSymLink());
    EXPECT_TRUE(mPiemonte::MessaggioEsportazione(esito, collegamento).contains(L("cartella")));

    const QString programma = dir.filePath(L("programma_sicee.xml"));
    ASSERT_TRUE(XmlNode::NuovoDocumento(L("x")).SaveXml(programma));
    // The mode 0775 has execute bits that a new data file would not get. Finding them again after
    // the export shows that the old mode was kept whole and not passed through the umask 022,
    // which would leave 0755.
    ASSERT_EQ(::chmod(QFile::encodeName(programma).constData(), 0775), 0);
    esito = mPiemonte::EsportaSicee(docSicee, programma, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    ::umask(prima);
    ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) << esito.motivo.toStdString();
    ASSERT_EQ(::stat(QFile::encodeName(programma).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0775u);
}

TEST(EsportaSicee, NomeProposto)
{
    // The suggestion is the project's name with a suffix and no extension, so whoever uses it must
    // add ".xml".
    EXPECT_EQ(mPiemonte::NomeFileProposto(L("Progetto1")), L("Progetto1_sicee"));
}

} // namespace

// A file the schema refuses is told in Italian, naming the form field the
// user has to mend (or the element, when it comes from no field), never with
// the parser's English text.
TEST(EsportaSicee, RifiutoDelloSchemaNominaIlCampo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(L("c.xml"));
    // The field and the cause are checked as separate pieces of the message, so the words between
    // them can change without breaking the test.
    struct Caso {
        const char* nome;
        std::function<void(XmlNode&)> guasta;
        const char* campo;   // the words naming it
        const char* causa;
    };
    // When an element is missing, the schema stops at the one that follows: without civicoAce it
    // complains of capAce. The message must name both, the missing field first, or the user would
    // be sent to a postal code that is right. An element that comes from no field, such as
    // "extra", is named by its tag.
    const Caso casi[] = {
        {"data a metà", [](XmlNode& d) { d.GetChildWithTag(L("dataSopralluogo")).SetContent(L("25/03/")); },
         "campo \"Data effettuazione\" (Sopralluoghi) (elemento dataSopralluogo)", "il valore non"},
        {"anno con una lettera", [](XmlNode& d) { d.GetChildWithTag(L("annoCostruzione")).SetContent(L("19x5")); },
         "campo \"Anno di costruzione\" (Dati generali) (elemento annoCostruzione)", "il valore non"},
        {"elemento mancante", [](XmlNode& d) { d.RemoveChild(L("civicoAce")); },
         "manca prima il campo \"Numero civico\" (Anagrafica edificio) (elemento civicoAce)",
         "campo \"CAP\" (Anagrafica edificio) (elemento capAce)"},
        {"elemento in più", [](XmlNode& d) { d.NewChild(L("extra")); }, "nell'elemento extra",
         "non è previsto"},
        // A figure of the calculation is named by its own words, not as a field.
        {"zona climatica", [](XmlNode& d) { d.GetChildWithTag(L("zonaClimatica")).SetContent(L("Z")); },
         "rispetta lo schema per la zona climatica (Dati climatici) (elemento zonaClimatica)", "il valore non"},
    };
    for (const Caso& k : casi) {
        XmlNode doc = Certificato();
        k.guasta(doc);
        ASSERT_TRUE(doc.SaveXml(file)) << k.nome;
        const xmlTools::EsitoConvalida c = xmlTools::ControllaXml(file, Schema());
        ASSERT_EQ(c.stato, xmlTools::EsitoConvalida::Stato::NonValido) << k.nome;
        // The raw result of the check is turned into the user's text here, apart from the export,
        // so a failure shows whether the translation or the export is at fault.
        const QString motivo = mPiemonte::MotivoSchemaSicee(c);
        EXPECT_TRUE(motivo.startsWith(L("Il file per SICEE non rispetta lo schema"))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(L(k.campo))) << k.nome << ": " << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(L(k.causa))) << k.nome << ": " << motivo.toStdString();
        // "Element" and "expected" are words of the parser's English messages. The search respects
        // capitals, so the Italian "elemento" used in the text does not trip it.
        EXPECT_FALSE(motivo.contains(L("Element"))) << motivo.toStdString();
        EXPECT_FALSE(motivo.contains(L("expected"))) << motivo.toStdString();
    }

    // The export itself carries that text as its reason.
    PaginaPiemonte p = PaginaCompleta();
    // The same half typed date as in the first case, now passed through the page, to see that the
    // export carries the translated reason and not the raw one.
    p.Data4 = L("25/03/");
    XmlNode docSicee;
    const auto esito = mPiemonte::EsportaSicee(docSicee, dir.filePath(L("e.xml")), Schema(), L("Edificio"), p,
                                               Risultati(), Progetto(), Produttore());
    ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::NonValido);
    EXPECT_TRUE(esito.motivo.contains(L("\"Data effettuazione\" (Sopralluoghi)"))) << esito.motivo.toStdString();
}

// Without the regional tables the calculation gives no class and no limits:
// the file still conforms and is written, and the export says which figures
// are empty and that the registry will need them.
TEST(EsportaSicee, ClassiELimitiVuotiDettiAllEsportazione)
{
    QTemporaryDir dir;
    const QString destinazione = dir.filePath(L("vuoti_sicee.xml"));
    XmlNode docSicee;
    const auto esito =
        mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), PaginaCompleta(), Risultati(),
                                Progetto(), Produttore());
    ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) << esito.motivo.toStdString();
    // The results used here hold no class, no quality and no limits, so these eight elements have
    // nothing to take their value from. The first three are written as code 0 and still count as
    // empty.
    const QStringList elementi{L("codiceClasseEnergica"), L("classeEnergGlobaleNazionaleEdificio"),
                               L("qualitaTermicaEstivaEdificio"),
                               L("limNormativoRegionale"), L("limiteNormativaRegionaleTorino"),
                               L("indicePrestazioneEnergGlobaleLimiteTorino"),
                               L("limiteNormativoNazionaleRiscaldamento"),
                               L("limiteNormativoRegionaleImpiantoTermico")};
    // The same number of entries, together with each name found in the loop below, shows that the
    // warning lists these eight and no others.
    ASSERT_EQ(esito.vuoti.size(), elementi.size()) << esito.vuoti.join(L("\n")).toStdString();
    const QString avviso = mPiemonte::AvvisoElementiVuoti(esito.vuoti);
    for (const QString& e : elementi)
        EXPECT_TRUE(avviso.contains(L("(elemento ") + e + L(")"))) << e.toStdString();
    EXPECT_TRUE(avviso.contains(L("la classe energetica globale nazionale"))) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains(L("Il catasto SICEE li richiede"))) << avviso.toStdString();
    EXPECT_TRUE(avviso.startsWith(L("Esportazione SICEE: nel file questi dati sono vuoti"))) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains(L("la qualità prestazionale estiva"))) << avviso.toStdString();

    // Each figure alone: a class code, a limit, a limit of zero.
    struct Caso {
        // The flag says whether the element has to be reported as empty with that value.
        const char* elemento;
        const char* valore;
        bool vuoto;
    };
    // A code 0 means no class and a limit of 0 means no limit, so both are reported like an empty
    // text, while a real figure such as 61.25 is not.
    const Caso casi[] = {{"codiceClasseEnergica", "3", false}, {"codiceClasseEnergica", "0", true},
                         {"qualitaTermicaEstivaEdificio", "0", true}, {"qualitaTermicaEstivaEdificio", "2", false},
                         {"limNormativoRegionale", "61.25", false}, {"limNormativoRegionale", "0", true},
                         {"limNormativoRegionale", "", true}};
    for (const Caso& k : casi) {
        // The value is set on the finished tree, so the check is tested by itself, whatever the
        // writer would have written there.
        XmlNode doc = Certificato();
        doc.GetChildWithTag(L(k.elemento)).SetContent(L(k.valore));
        const QStringList vuoti = mPiemonte::ElementiVuotiPerIlCatasto(doc);
        // The entries are sentences for the user, so the element is sought in its brackets. The
        // closing bracket keeps a name from matching a longer one that begins in the same way.
        const bool nominato = std::any_of(vuoti.begin(), vuoti.end(), [&k](const QString& v) {
            return v.contains(L("(elemento ") + L(k.elemento) + L(")"));
        });
        EXPECT_EQ(nominato, k.vuoto) << k.elemento << "=" << k.valore;
    }
    // Nothing to say when the tables gave every figure.
    EXPECT_TRUE(mPiemonte::AvvisoElementiVuoti({}).isEmpty());
}

// The heat-pump figures the schema wants and the program does not compute
// are written 0 (the schema refuses an empty one): the export says so, so
// that the 0 is not taken for a result.
TEST(EsportaSicee, PompaDiCaloreNonCalcolataDettaNellAvviso)
{
    XmlNode doc = Certificato();
    // All calls work on the same certificate and replace the COP left by the call before. The
    // limit is not touched, so it keeps the 0 checked just below in each call.
    const auto avviso = [&doc](const char* cop) {
        doc.GetChildWithTag(L("coefficientePrestazionePompaCalore")).SetContent(L(cop));
        return mPiemonte::AvvisoValoriNonCalcolati(doc);
    };
    ASSERT_EQ(doc.GetChildContent(L("limiteNormativoPrestazionePompa")), L("0"));
    // With both figures at 0 the text is in the plural and names the two of them. With a real COP
    // it names the limit alone and changes to the singular, which the check on "non è calcolato"
    // catches.
    const QString senzaPompa = avviso("0");
    EXPECT_TRUE(senzaPompa.startsWith(L("Esportazione SICEE: "))) << senzaPompa.toStdString();
    for (const char* parole : {"coefficientePrestazionePompaCalore", "limiteNormativoPrestazionePompa",
                               "non sono calcolati", "non ammette un valore vuoto", "riporta 0"})
        EXPECT_TRUE(senzaPompa.contains(L(parole))) << parole << ": " << senzaPompa.toStdString();
    // A heat pump's COP is a result: only its limit is told.
    const QString conPompa = avviso("3.2");
    EXPECT_FALSE(conPompa.contains(L("coefficientePrestazionePompaCalore"))) << conPompa.toStdString();
    EXPECT_TRUE(conPompa.contains(L("limiteNormativoPrestazionePompa")) && conPompa.contains(L("non è calcolato")))
        << conPompa.toStdString();
    // Without a record there is nothing to warn about: a null node gives an empty text, so the
    // caller has no message to show.
    EXPECT_TRUE(mPiemonte::AvvisoValoriNonCalcolati(XmlNode()).isEmpty());
}

// What cannot be true is refused before anything is written, each value in
// Italian naming the field of the page (or the figure of the calculation)
// and what is wrong; plausible values pass.
TEST(EsportaSicee, ValoriImpossibiliRifiutatiPrimaDiScrivere)
{
    // The year is passed in, so the rule on years still to come does not depend on the day the
    // test runs. A building of 2026 itself is accepted, while 2099 and 9999 are refused.
    constexpr int anno = 2026;
    struct Caso {
        const char* elemento;
        const char* valore;
        const char* parole;   // none: accepted
    };
    // The year of building in the certificate is 1975: a renovation in 1900 comes before it and is
    // refused, one in 1975 is accepted, and an empty one is no error because the year may be
    // unknown. The expected texts for 7.5 and 1.2 stop at the whole part, so the decimal sign of
    // the locale does not matter.
    const Caso casi[] = {
        {"capAce", "NOVAR", "il campo \"CAP\" (Anagrafica edificio) contiene \"NOVAR\": il codice di avviamento postale ha cinque cifre"},
        {"capAce", "0", "il campo \"CAP\" (Anagrafica edificio) contiene \"0\""},
        {"capAce", "", "il campo \"CAP\" (Anagrafica edificio) è vuoto"},
        {"capAce", "10121", nullptr},
        {"annoCostruzione", "9999", "il campo \"Anno di costruzione\" (Dati generali) contiene 9999, un anno che deve ancora venire"},
        {"annoCostruzione", "975", "il campo \"Anno di costruzione\" (Dati generali) contiene \"975\", che non è un anno ammesso"},
        {"annoCostruzione", "2026", nullptr},
        {"annoUltimaRistrutturazione", "1900",
         "il campo \"Anno ultima ristrutturazione\" (Dati generali) contiene 1900, prima dell'anno di costruzione (1975)"},
        {"annoUltimaRistrutturazione", "2099",
         "il campo \"Anno ultima ristrutturazione\" (Dati generali) contiene 2099, un anno che deve ancora venire"},
        {"annoUltimaRistrutturazione", "1975", nullptr},
        {"annoUltimaRistrutturazione", "", nullptr},
        {"annoInstallazioneGeneratoreRiscaldamento", "3000",
         "il campo \"Anno installazione generatore\" (Impianti, riscaldamento) contiene 3000"},
        {"rendimentoGenerazione", "7.5", "il rendimento di generazione (calcolo) vale 7"},
        {"rendimentoGenerazione", "3.2", nullptr},
        {"rendimentoEmissione", "1.2", "il rendimento di emissione (calcolo) vale 1"},
        {"rendimentoEmissione", "0.95", nullptr},
        {"superficieUtile", "0", "la superficie utile (Generale, o calcolo) vale 0"},
        {"superficieUtile", "1e308", "la superficie utile (Generale, o calcolo) vale"},
        {"superficieDisperdenteTot", "nan", "la superficie disperdente (Generale, o calcolo) vale nan"},
        {"volumeLordoRiscaldato", "", "il volume lordo riscaldato (Generale) manca"},
        {"volumeLordoRiscaldato", "0", "il volume lordo riscaldato (Generale) vale 0"},
        {"volumeLordoRiscaldato", "512.4", nullptr},
    };
    for (const Caso& k : casi) {
        const XmlNode doc = Certificato();
        doc.UpdateChildContent(L(k.elemento), L(k.valore));
        // The check works on the tree in memory and takes neither a file nor a schema, so it can
        // run before anything is written.
        const QList<mPiemonte::ValoreNonAmmessoSicee> rifiuti = mPiemonte::ValoriNonAmmessiSicee(doc, anno);
        const std::string caso = std::string(k.elemento) + "=" + k.valore;
        if (!k.parole) {
            EXPECT_TRUE(rifiuti.isEmpty()) << caso << ": " << (rifiuti.isEmpty() ? "" : rifiuti[0].messaggio.toStdString());
            continue;
        }
        // One changed value gives exactly one refusal: the other values of the certificate are
        // plausible, and one fault must not be told twice.
        ASSERT_EQ(rifiuti.size(), 1) << caso;
        EXPECT_EQ(rifiuti[0].elemento, L(k.elemento)) << caso;
        EXPECT_TRUE(rifiuti[0].messaggio.startsWith(L("Esportazione SICEE: "))) << rifiuti[0].messaggio.toStdString();
        EXPECT_TRUE(rifiuti[0].messaggio.contains(L(k.parole))) << caso << ": " << rifiuti[0].messaggio.toStdString();
    }
    // The form's fields the messages send the user to.
    EXPECT_EQ(mPiemonte::CampoPaginaSicee(L("capAce")), L("txt1CAP"));
    // The answer is the name of the page's field, so the program can lead the user to it. The
    // volume comes from the project and not from this page, so its answer is empty.
    EXPECT_EQ(mPiemonte::CampoPaginaSicee(L("annoUltimaRistrutturazione")), L("txt3AnnoUltimaRistrutturazione"));
    EXPECT_TRUE(mPiemonte::CampoPaginaSicee(L("volumeLordoRiscaldato")).isEmpty());

    // The export refuses them before writing: no file, nothing beside it.
    QTemporaryDir dir;
    const QString destinazione = dir.filePath(L("impossibile_sicee.xml"));
    PaginaPiemonte p = PaginaCompleta();
    p.txt1CAP = L("NOVAR");
    // Two faults at once, since the message has to list them all and not stop at the first. The
    // year 1900 is wrong against the 1975 of the page, so the result does not depend on today's
    // date.
    p.txt3AnnoUltimaRistrutturazione = L("1900");
    XmlNode docSicee;
    const auto esito =
        mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), p, Risultati(), Progetto(), Produttore());
    EXPECT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::ValoriNonAmmessi);
    // Unlike a refusal by the schema, this one leaves no ".invalid" file: the folder is empty,
    // hidden files included.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    const QString messaggio = mPiemonte::MessaggioEsportazione(esito, destinazione);
    EXPECT_TRUE(messaggio.contains(L("\"CAP\""))) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(L("\"Anno ultima ristrutturazione\""))) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(L("non è stato scritto"))) << messaggio.toStdString();
}

// A value refused by the schema while it is empty is told as missing, not as
// a text of the wrong length.
TEST(EsportaSicee, ValoreVuotoRifiutatoDalloSchemaDettoMancante)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(L("c.xml"));
    XmlNode doc = Certificato();
    doc.UpdateChildContent(L("tipologiaEdificio"), L(""));
    ASSERT_TRUE(doc.SaveXml(file));
    xmlTools::EsitoConvalida c = xmlTools::ControllaXml(file, Schema());
    ASSERT_EQ(c.stato, xmlTools::EsitoConvalida::Stato::NonValido);
    // The result carries the name of the element by itself, so the message can be built on it
    // without searching the text of the parser.
    ASSERT_EQ(c.elemento, L("tipologiaEdificio"));
    // Through the export: the page's building type left empty.
    PaginaPiemonte p = PaginaCompleta();
    // The empty type is not stopped by the check on impossible values: the state expected below is
    // NonValido, so the refusal comes from the schema.
    p.txt3TipologiaEdificio.clear();
    XmlNode docSicee;
    const auto esito = mPiemonte::EsportaSicee(docSicee, dir.filePath(L("e.xml")), Schema(), L("Edificio"), p,
                                               Risultati(), Progetto(), Produttore());
    ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::NonValido);
    EXPECT_TRUE(esito.motivo.contains(L("\"Tipologia edificio\" (Dati generali)"))) << esito.motivo.toStdString();
    EXPECT_TRUE(esito.motivo.contains(L("il dato manca"))) << esito.motivo.toStdString();
    // The schema refuses the empty text by its length, but a message about a text too long or too
    // short would not help someone who has to fill in an empty field.
    EXPECT_FALSE(esito.motivo.contains(L("più lungo o più corto"))) << esito.motivo.toStdString();
}

// A pellet boiler, its fuel counting 0 as the choice "Biomasse" sets it: the
// results hold ratios of the need to the auxiliaries' electricity (63,08 and
// 51,70, i.e. 5 170 %), which are no efficiencies. The record writes them
// empty, its checks pass, the file is valid against the schema and the export
// says which figures are empty and why; the same boiler with its fuel counted
// writes the figures. A project without a site writes no degree days.
TEST(EsportaSicee, CaldaiaAPelletSenzaRendimentiInventati)
{
    // Builds the results of the boiler with the given conversion factor in place of %1. All other
    // figures stay the same, so any difference between the two runs comes from how the fuel is
    // counted.
    const auto risultati = [](const char* fattore) {
        const XmlNode r = XmlNode::NuovoDocumento();
        EXPECT_TRUE(r.LoadXml(QStringLiteral(
            "<Output_11300><Gruppo_Termico><Quota_Combinato><PH gen=\"1\"/></Quota_Combinato><Riscaldamento>"
            "<Metodo_calcolo_perdite><Codice>1</Codice></Metodo_calcolo_perdite>"
            "<Tipo_Combustibile><Codice>5</Codice><Descrizione>Biomasse</Descrizione></Tipo_Combustibile>"
            "<Fattore_Conversione_Energia_Primaria>%1</Fattore_Conversione_Energia_Primaria>"
            "<Potere_Calorifico_Inferiore>4.9</Potere_Calorifico_Inferiore></Riscaldamento></Gruppo_Termico>"
            "<EP><Gradi_Giorno>2617</Gradi_Giorno><Edificio><Volume_Lordo>512.4</Volume_Lordo><Riscaldamento>"
            "<Superficie_Disperdente>401.2</Superficie_Disperdente><Rapporto_SV>0.783</Rapporto_SV>"
            "<Superficie_Utile>140.5</Superficie_Utile><Etag>63.0752</Etag><Etae>0.95</Etae><Etac>0.94</Etac>"
            "<Etad>0.96</Etad><Etagms>51.704</Etagms></Riscaldamento><Acqua_Calda_Sanitaria><Etagacs>48.2079</Etagacs>"
            "</Acqua_Calda_Sanitaria><Localizzazione_Teorica_Torino><Etagacs>47.5</Etagacs></Localizzazione_Teorica_Torino>"
            "</Edificio></EP></Output_11300>").arg(QLatin1String(fattore))));
        return r;
    };
    // The four efficiencies that depend on the fuel: generation, global for heating, and global
    // for hot water both at the site and in Turin. Emission, regulation and distribution are left
    // out because the fuel plays no part in them.
    const QStringList rendimenti{L("rendimentoGenerazione"), L("rendimentoMedioGlobaleImpiantoTermicoEtag"),
                                 L("rendimentoMedioGlobaleStagioneAcsEtagacs"), L("rendimentoMedioGlobaleAcsEtagAcsTorino")};
    // The factor 0 is the case of the fuel that does not count. The factor 1 is the counter-check:
    // the same ratios must then be treated as real efficiencies and refused for being too high.
    for (const char* fattore : {"0.0000", "1.0000"}) {
        // Adds the factor to every failure message of this round, since the same checks run for
        // both values.
        SCOPED_TRACE(fattore);
        const bool contato = QLatin1String(fattore) == QLatin1String("1.0000");
        QTemporaryDir dir;
        const QString destinazione = dir.filePath(L("pellet_sicee.xml"));
        XmlNode docSicee;
        const auto esito = mPiemonte::EsportaSicee(docSicee, destinazione, Schema(), L("Edificio"), PaginaCompleta(),
                                                   risultati(fattore), Progetto(), Produttore());
        // The boiler's ratios pass the checks only as what they are: with the
        // fuel counted, 63 is beyond any efficiency and refused.
        if (contato) {
            ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::ValoriNonAmmessi) << esito.motivo.toStdString();
            EXPECT_TRUE(esito.motivo.contains(L("il rendimento di generazione (calcolo) vale"))) << esito.motivo.toStdString();
            // The tree is filled even though the export was refused, and it shows the figure as
            // calculated, 51.704: with a counted fuel the writer does not hide it.
            EXPECT_EQ(docSicee.GetRoot().GetChildContent(L("rendimentoMedioGlobaleImpiantoTermicoEtag")), L("51.704"));
            EXPECT_TRUE(mPiemonte::AvvisoCifreNonCalcolate(risultati(fattore)).isEmpty());
            continue;
        }
        ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) << esito.motivo.toStdString();
        // The written file is read back, because what matters is what the registry will receive
        // and not the tree in memory.
        const XmlNode scritto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(scritto.LoadXmlFile(destinazione));
        for (const QString& e : rendimenti) {
            // Presence and content are checked apart: the schema wants every element in its place,
            // so a figure that is not known empties its element but must not remove it.
            EXPECT_TRUE(scritto.GetRoot().GetChildWithTag(e)) << e.toStdString();
            EXPECT_EQ(scritto.GetRoot().GetChildContent(e), QString()) << e.toStdString();
            // For each empty figure the user is told the reason, with the name of the fuel and its
            // factor 0, so the gap is not taken for a fault of the calculation.
            EXPECT_TRUE(esito.nonCalcolati.contains(L("(elemento ") + e + L(") non è calcolato perché il combustibile "
                                                                             "\"Biomasse\" ha fattore di conversione in "
                                                                             "energia primaria 0")))
                << e.toStdString() << ": " << esito.nonCalcolati.toStdString();
        }
        // What the fuel plays no part in is written.
        EXPECT_EQ(scritto.GetRoot().GetChildContent(L("rendimentoEmissione")), L("0.95"));
        EXPECT_TRUE(esito.nonCalcolati.startsWith(L("Esportazione SICEE: "))) << esito.nonCalcolati.toStdString();

        // The page's OK stores the same record in the project: no ratio either.
        QTemporaryDir impostazioni;
        // The context gets a settings file in a temporary folder of its own, so it does not use
        // the user's settings and adds nothing to the folder of the export.
        ContestoApplicazione contesto(impostazioni.filePath(L("impostazioni.ini")));
        contesto.DocAttestati = XmlNode::NuovoDocumento(L("Attestati"));
        contesto.DocRisultati = risultati(fattore);
        contesto.DocProgetto = Progetto();
        bool modificato = false;
        // The save takes the results and the project from the context, while the export received
        // them as arguments. Both ways must leave the same four figures empty, or the project
        // would keep ratios that the file does not show.
        ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(contesto, L("Edificio"), PaginaCompleta(), modificato));
        const XmlNode salvato = contesto.DocAttestati.SearchForTag({}, L("Impianto"));
        ASSERT_TRUE(salvato);
        for (const QString& e : rendimenti) {
            EXPECT_TRUE(salvato.GetChildWithTag(e)) << e.toStdString();
            EXPECT_EQ(salvato.GetChildContent(e), QString()) << e.toStdString();
        }
    }

    // No site: the climate page stores 0 degree days, which no site has.
    XmlNode senzaSito = Progetto();
    // The project is the usual one with the degree days alone set to 0, the value stored when no
    // site was chosen.
    senzaSito.GetRoot().GetChildWithTag(L("Dati_Climatici")).UpdateChildContent(L("Gradi_Giorno"), L("0"));
    const XmlNode doc = XmlNode::NuovoDocumento(L("certificato"));
    mPiemonte::ScriviDatiSicee(doc, L("Edificio"), PaginaCompleta(), Risultati(), senzaSito, Produttore());
    // The element stays in its place but holds nothing: a 0 would look like the climate of a real
    // site. The last check shows that a project with a site still writes its 2617.
    EXPECT_TRUE(doc.GetRoot().GetChildWithTag(L("gradiGiorno")));
    EXPECT_EQ(doc.GetRoot().GetChildContent(L("gradiGiorno")), QString());
    EXPECT_EQ(Certificato().GetRoot().GetChildContent(L("gradiGiorno")), L("2617"));
}
