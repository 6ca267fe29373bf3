// The special merge fields on small model documents built in the tests:
// tick pictures, quality marks, removals that let the merge go on, the layer
// and hygrothermal tables, the recommendation tables and the lists.

#include "reports/report_data.h"
#include "reports/speciali/campi_speciali.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/simboli_locale.h"

#include "progetto_calcolato.h"
#include "supporto_report.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

using namespace brx::report;

namespace {

// Lets the expected figures be written with a point and still match in a locale with another
// separator: with a comma as decimale, D("0.130") gives "0,130".
QString D(const char* testo)
{
    // Decoded as UTF-8 because some expected texts carry a unit outside ASCII, such as "45.000
    // m³".
    QString t = QString::fromUtf8(testo);
    // Replaces each point in the text, not just the one between digits, so a text with an
    // abbreviation point or a grouping point must not go through D.
    return t.replace(QLatin1Char('.'), SimboliLocale::Correnti().decimale);
}

// Text at the end of the document.
void Accoda(DocumentoTestoRicco& d, const QString& t)
{
    // A start of -1 stands for the end of the text; the other helpers use it in the same way
    // before they append.
    d.SetSelectionStart(-1);
    d.SetSelectionText(t);
}

// A merge field at the caret.
int Campo(TextControl& c, const QString& codice)
{
    // The visible text of an unmerged field is its code between « and ». The save as a model is
    // later checked against this same form, so the two must change together.
    const int id = c.InsertField(QStringLiteral("\u00ab") + codice + QStringLiteral("\u00bb"));
    // The field data carries the code again, after a tab. The visible text is replaced by a merge,
    // so it can't serve as the lasting record of which code the field stands for.
    c.SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
    c.SetFieldKind(TipoCampo::Unione);
    // Data and kind go to the current field, so the reset to 0 has to come after both. A test that
    // wants the field later must select it again by the returned id.
    c.SetCurrentFieldId(0);
    return id;
}

// A table with a field in one of its cells.
void TabellaConCampo(DocumentoTestoRicco& d, int id, int righe, int colonne, int riga, int colonna, const QString& codice)
{
    // Tables are appended one after the other, so a test can build several in one document and
    // tell them apart by the id it passes. Rows and columns count from 1.
    d.SetSelectionStart(-1);
    // A fatal assertion leaves just this helper, not the test that called it: the failure is
    // recorded, the field is not inserted, and the test runs on.
    ASSERT_TRUE(d.TableInsert(righe, colonne, AllaPosizione, id));
    // The cell start is lowered by one to get the caret position, as is done with
    // CurrentFieldStart further down. Without it the field would go in one character too far.
    d.SetSelectionStart(d.TableCellStart(id, riga, colonna) - 1);
    Campo(d, codice);
    // Takes the caret out of the cell again. Tests that call Campo straight after this helper rely
    // on it to get a field that follows the table instead of one inside it.
    d.SetSelectionStart(-1);
}

// One complete merge bench: context, panel, document and the objects that fill the fields. Members
// are destroyed in reverse order, so stampe goes before the panel and context it was built with,
// and eccezioni before the values and tick pictures it was built with. Keep that order when adding
// a member.
struct Banco
{
    // Holds the settings file of the context, so a test run neither reads nor changes the user's
    // own settings. Declared first, the folder outlives the context.
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    RegistroMessaggi messaggi;
    PannelloStampeInMemoria pannello;
    DocumentoTestoRicco documento;
    XmlNode struttura;
    std::unique_ptr<CompilatoreReportData> valori;
    ImmaginiSpunte spunte;
    std::unique_ptr<mEccezioni> eccezioni;
    std::unique_ptr<mStampePersonalizzate> stampe;

    Banco()
    {
        report_test::Applicazione();
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        // Warnings raised during a merge end up in messaggi, where a test can read them through
        // Righe().
        contesto->ImpostaSinkMessaggi(&messaggi);
        // Project and results start as bare roots, so a test loads just the data its field needs.
        // Other documents, such as certificates or project structures, are created by the tests
        // that use them.
        contesto->DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        contesto->DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        pannello.origine = &documento;
        // Must exist before valori, which takes the address of its StrutturaInStampa. Tests later
        // assign a new node to that same member, so the address stays good and the value builder
        // sees the component under test.
        stampe = std::make_unique<mStampePersonalizzate>(*contesto, pannello);
        valori = std::make_unique<CompilatoreReportData>(*contesto, &stampe->StrutturaInStampa);
        // An EXPECT and not an ASSERT, since a fatal assertion returns from the function and can't
        // be used in a constructor.
        EXPECT_TRUE(spunte.Prepara());
        eccezioni = std::make_unique<mEccezioni>(*contesto, *valori, spunte);
        // Plain pointers: the bench keeps ownership through valori and eccezioni, and both have to
        // stay alive as long as stampe merges.
        stampe->ReportData = valori.get();
        stampe->CampiSpeciali = eccezioni.get();
    }

    // Runs the whole merge for one subject: the building by default, or a zone given by its name.
    void Unisci(const QString& soggetto = QStringLiteral("Edificio"))
    {
        // The merge is handed a named local string, so the caller's constant argument is not what
        // it works on.
        QString nome = soggetto;
        // The true asks for values in place of codes. The test on repeated merges passes false
        // here to turn a merged text back into a model.
        stampe->CompilaCampi(documento, true, nome, false);
    }

    // The pictures in the document, by their file.
    int Immagini() const { return documento.Text().count(QChar(0xFFFC)); }
};

} // namespace

// Checks the four tick pictures as drawn, then the life of their files: these exist from Prepara
// until the object that made them is destroyed.
TEST(CampiSpeciali, ImmaginiDelleSpunte)
{
    // Entries 0 and 1 are the 13 pixel pair, 2 and 3 the 16 pixel pair. Within a pair the two
    // states must share one size, or text would shift when a value changes.
    for (int v = 0; v < 4; ++v) {
        const QImage img = ImmaginiSpunte::Disegna(v);
        EXPECT_EQ(img.width(), v < 2 ? 13 : 16) << v;
        EXPECT_EQ(img.height(), img.width()) << v;
    }
    // Ticked and empty differ in the middle of the box.
    EXPECT_NE(ImmaginiSpunte::Disegna(0).pixelColor(6, 6), ImmaginiSpunte::Disegna(1).pixelColor(6, 6));
    // The sampled pixel is half the side, rounded down: 13 / 2 gives 6 for the first pair, 16 / 2
    // gives 8 for this one.
    EXPECT_NE(ImmaginiSpunte::Disegna(2).pixelColor(8, 8), ImmaginiSpunte::Disegna(3).pixelColor(8, 8));
    // Kept outside the inner block, because the path is needed after the object that made the file
    // has gone.
    QString primo;
    {
        ImmaginiSpunte s;
        ASSERT_TRUE(s.Prepara());
        primo = s.Percorso(0);
        EXPECT_TRUE(QFile::exists(primo));
        // A second call has to succeed and leave the path as it was, so that a path handed out
        // earlier can still be used.
        EXPECT_TRUE(s.Prepara());
        EXPECT_EQ(s.Percorso(0), primo);
    }
    // The object has left its scope here, and its file must have gone with it.
    EXPECT_FALSE(QFile::exists(primo));
}

// Calls the routine of a tick field directly, without a merge. The value that a merge would have
// put in the field is therefore written by hand first, and the routine must turn that text into a
// picture.
TEST(CampiSpeciali, CaselleERadio)
{
    struct Caso
    {
        const char* codice;
        QString valore;
        int voce;
    };
    // The match is exact: "True" gives the ticked picture, while "False", "true" in lower case, an
    // empty value and a blank all give the empty one. Boxes and radio buttons follow the same rule
    // with different pictures.
    const Caso casi[] = {
        {"CK_NUOVA_COSTRUZIONE", QStringLiteral("True"), ImmaginiSpunte::CasellaSpuntata},
        {"CK_NUOVA_COSTRUZIONE", QStringLiteral("False"), ImmaginiSpunte::CasellaVuota},
        {"CK_NUOVA_COSTRUZIONE", QStringLiteral("true"), ImmaginiSpunte::CasellaVuota},
        {"CK_NUOVA_COSTRUZIONE", QString(), ImmaginiSpunte::CasellaVuota},
        {"CERTIFICATORE_ENTE_PUBBLICO", QStringLiteral("True"), ImmaginiSpunte::RadioScelto},
        {"CERTIFICATORE_ENTE_PUBBLICO", QStringLiteral(" "), ImmaginiSpunte::RadioVuoto},
    };
    // A new bench for each case keeps the count of pictures at 1; with a shared document the
    // pictures of earlier cases would add up.
    for (const Caso& k : casi) {
        Banco b;
        DocumentoTestoRicco& d = b.documento;
        const int id = Campo(d, QString::fromLatin1(k.codice));
        // Campo left no field selected, and the routine works on the current one.
        d.SetCurrentFieldId(id);
        d.SetCurrentFieldText(k.valore);
        // The lookup result is dereferenced at once, so a case added to the table needs a code
        // that has a routine.
        ChiamataSpeciale chiamata{*RoutineDelCampo(QString::fromLatin1(k.codice)), QString::fromLatin1(k.codice), {}, -1};
        b.eccezioni->Esegui(d, chiamata);
        // The routine must leave the same field current, with its value text gone, so that "True"
        // is not printed beside the picture.
        EXPECT_EQ(d.CurrentFieldId(), id) << k.codice;
        EXPECT_EQ(d.CurrentFieldText(), QString()) << k.codice;
        // The picture inserted is the one of the expected entry.
        QByteArray byte;
        d.SaveToBytes(byte, FormatoTesto::Rtf);
        // A second document with nothing but the expected picture, inserted from the same file and
        // saved in the same format, gives the bytes to compare with.
        DocumentoTestoRicco atteso;
        atteso.InsertPicture(b.spunte.Percorso(k.voce), -1, 100, 100);
        QByteArray byteAtteso;
        atteso.SaveToBytes(byteAtteso, FormatoTesto::Rtf);
        EXPECT_EQ(b.Immagini(), 1) << k.codice << " " << k.valore.toStdString();
        // Compares 600 bytes from the start of the picture data, since the text around it differs
        // between the two documents. Without a picture the result is an empty array, a case the
        // count of pictures above settles.
        const auto png = [](const QByteArray& rtf) {
            const int i = rtf.indexOf("\\pngblip");
            return i < 0 ? QByteArray() : rtf.mid(i, 600);
        };
        EXPECT_EQ(png(byte), png(byteAtteso)) << k.codice << " " << k.valore.toStdString();
    }
}

// Five fields stand for the five quality classes and one stored numeral picks the one to mark:
// "iii" must make the third bold and underlined and leave the other four plain.
TEST(CampiSpeciali, ClasseQualitaInGrassettoSottolineato)
{
    Banco b;
    b.contesto->DocRisultati.LoadXml(QStringLiteral(
        "<Output_11300><EP><Edificio><Raffrescamento><Qualita_Prestazionale>iii</Qualita_Prestazionale>"
        "</Raffrescamento></Edificio></EP></Output_11300>"));
    DocumentoTestoRicco& d = b.documento;
    int ids[5];
    for (int i = 0; i < 5; ++i) {
        ids[i] = Campo(d, QStringLiteral("QUALITA_PRESTAZIONALE_%1").arg(i + 1));
        // The blank lies between two fields, so the selection made below for one of them doesn't
        // touch the next.
        d.SetSelectionStart(-1);
        d.SetSelectionText(QStringLiteral(" "));
    }
    b.Unisci();
    for (int i = 0; i < 5; ++i) {
        d.SetCurrentFieldId(ids[i]);
        // Selects the whole field text by its start and length; the format questions below are
        // answered for that selection.
        d.SetSelectionStart(d.CurrentFieldStart() - 1);
        d.SetSelectionLength(d.CurrentFieldText().size());
        // Index 2 is field QUALITA_PRESTAZIONALE_3, because the codes count from 1 and the array
        // from 0.
        EXPECT_EQ(d.SelectionBold(), i == 2) << i;
        EXPECT_EQ(d.SelectionUnderline(), i == 2) << i;
        // The font is expected on the five fields alike, marked or not.
        EXPECT_EQ(d.SelectionFontName(), QStringLiteral("Lucida Console")) << i;
    }
}

// Some routines remove the row or the table that holds their own field. Both parts put a field
// after the table and look for it afterwards, because a merge that loses its place on a removal
// would show there.
TEST(CampiSpeciali, RimozioneELaFusioneProsegue)
{
    // ESITO empty: its row goes and the next field is still merged.
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    // The field stands in the middle one of three rows. The results hold nothing for it, so that
    // row is dropped and two remain.
    TabellaConCampo(d, 5, 3, 2, 2, 2, QStringLiteral("ESITO"));
    // The id is kept because positions change when the row goes, while the id still finds the
    // field.
    const int dopo = Campo(d, QStringLiteral("COMUNE"));
    b.contesto->DocProgetto.LoadXml(
        QStringLiteral("<dataroot><Dati_Climatici><Comune>Torino</Comune></Dati_Climatici></dataroot>"));
    b.Unisci();
    EXPECT_EQ(d.TableRowCount(5), 2);
    d.SetCurrentFieldId(dopo);
    EXPECT_EQ(d.CurrentFieldText(), QStringLiteral("Torino"));

    // A transmittance check that is off removes the whole table.
    Banco v;
    TabellaConCampo(v.documento, 6, 2, 3, 1, 2, QStringLiteral("VERIFICA_DI_TRASMITTANZA_TERMICA"));
    const int altro = Campo(v.documento, QStringLiteral("PROVINCIA"));
    v.stampe->StrutturaInStampa = XmlNode::NuovoDocumento(QStringLiteral("Struttura"));
    // The flag is "true" in lower case, which doesn't count as switched on: the table is expected
    // to go just as for a check that is off.
    v.stampe->StrutturaInStampa.LoadXml(QStringLiteral(
        "<Struttura id=\"A\"><Dati_Componente><Verifiche><Trasmittanza_Termica>true</Trasmittanza_Termica>"
        "</Verifiche></Dati_Componente></Struttura>"));
    v.Unisci();
    EXPECT_FALSE(v.documento.TableIds().contains(6));
    v.documento.SetCurrentFieldId(altro);
    // No province is loaded, so there is no value to compare. What counts is that the field can
    // still be found after the table before it was removed.
    EXPECT_TRUE(v.documento.CurrentFieldStart() > 0);
}

namespace {

// Component shared by four tests, so a change here moves the expected figures of them all. Its
// layers run from the inside outwards. Monthly values are attributes a to l, a being January. Some
// elements are left out of single layers, such as Conduttanza in the first, to show what an absent
// value prints.
const char* const kStrati = R"(<Struttura id="M3" Tipo_Di_Componente="Opaco"><Descrizione>Muro</Descrizione>
<Dati_Componente><Origine_Dei_Dati><Descrizione>Da stratigrafia</Descrizione></Origine_Dei_Dati>
<Output><Rsi>0.13</Rsi><Rse>0.04</Rse><Verifica_Massa><Verifica>Si</Verifica></Verifica_Massa></Output>
<Layers>
<Layer><Codice>INT</Codice><Descrizione>Intonaco</Descrizione><Spessore>0.015</Spessore><ConduttivitaCalcolo>0.7</ConduttivitaCalcolo><Resistenza>0.021</Resistenza><ResVapDry>10</ResVapDry><Sd>0.15</Sd></Layer>
<Layer><Codice>LAT</Codice><Descrizione>Laterizio</Descrizione><Spessore>0.25</Spessore><Conduttanza>1.8</Conduttanza><Massa_Volumica>800</Massa_Volumica><Capacita_Termica>840</Capacita_Termica><Resistenza>0.556</Resistenza></Layer>
<Layer><Codice>EPS</Codice><Descrizione>Isolante</Descrizione><Spessore>0.035</Spessore><ConduttivitaCalcolo>0.035</ConduttivitaCalcolo><Resistenza>1</Resistenza></Layer>
</Layers>
<Verifica_Igrometrica>
<Condizioni_Al_Contorno><Struttura_Leggera>False</Struttura_Leggera>
<Interno><Pressione><Origine_Dei_Dati><Codice>3</Codice></Origine_Dei_Dati><Ricambio_Costante>0.5</Ricambio_Costante>
<Produzione_vapore_Interna>0.2</Produzione_vapore_Interna><Volume_Ambiente>45</Volume_Ambiente></Pressione>
<Umidita_Critica>80</Umidita_Critica></Interno>
<Esterno><Media_Temperature_Esterne_Minime_Annuali>-5</Media_Temperature_Esterne_Minime_Annuali></Esterno>
<Temperatura_Esterna a="1.5" b="2" c="3" d="4" e="5" f="6" g="7" h="8" i="9" j="10" k="11" l="-2.25"/>
</Condizioni_Al_Contorno>
<Condensa_Interstiziale>
<Esterno><Temperatura a="-2.50" b="0" c="0" d="0" e="0" f="0" g="0" h="0" i="0" j="0" k="0" l="0"/></Esterno>
<Superficie_Esterna><Pressione_Vapore a="512.30" b="1" c="1" d="1" e="1" f="1" g="1" h="1" i="1" j="1" k="1" l="1"/>
<Gc a="0.001" b="0.002" c="0" d="0" e="0" f="0" g="0" h="0" i="0" j="0" k="0" l="0"/>
<Condensa a="True" b="False" c="False" d="False" e="False" f="False" g="False" h="False" i="False" j="False" k="False" l="False"/></Superficie_Esterna>
<Interfacce><Interfaccia><Codice>A</Codice></Interfaccia><Interfaccia><Codice>B</Codice></Interfaccia><Interfaccia><Codice>C</Codice></Interfaccia></Interfacce>
</Condensa_Interstiziale>
</Verifica_Igrometrica>
</Dati_Componente></Struttura>)";

} // namespace

// Both tables start with a heading and one model row and must grow to six: heading, two surface
// resistances and three layers. The first lists them from the inside outwards, the second the
// other way round.
TEST(CampiSpeciali, TabelleDegliStrati)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    // The field sits in row 2, the one below the heading, where the filling is to start.
    TabellaConCampo(d, 10, 2, 9, 2, 3, QStringLiteral("TABELLA_MATERIALI_OPACO"));
    TabellaConCampo(d, 11, 2, 6, 2, 2, QStringLiteral("TABELLA_PROPRIETA_MATERIALI"));
    b.stampe->StrutturaInStampa = XmlNode::NuovoDocumento();
    // Fatal, so a slip in the XML text stops the test here instead of showing up as a row of wrong
    // cells.
    ASSERT_TRUE(b.stampe->StrutturaInStampa.LoadXml(QString::fromUtf8(kStrati)));
    b.Unisci();
    // 1 heading + 1 inner surface + 3 layers + 1 outer surface = 6. Fatal, because the cell checks
    // below count on these positions.
    ASSERT_EQ(d.TableRowCount(10), 6);
    EXPECT_EQ(d.TableCellText(10, 2, 9), D("0.130"));
    // Layer numbers have two digits and begin below the inner surface row, so layer 1 is in row 3.
    EXPECT_EQ(d.TableCellText(10, 3, 1), QStringLiteral("01"));
    EXPECT_EQ(d.TableCellText(10, 4, 1), QStringLiteral("02"));
    EXPECT_EQ(d.TableCellText(10, 5, 1), QStringLiteral("03"));
    EXPECT_EQ(d.TableCellText(10, 5, 2), QStringLiteral("EPS"));
    EXPECT_EQ(d.TableCellText(10, 5, 4), D("0.03500"));
    // The figures given for this layer are all above zero, so the 0.000 comes from an element it
    // lacks: in a layer row an absent value prints as zero, not as an empty cell.
    EXPECT_EQ(d.TableCellText(10, 3, 6), D("0.000"));
    EXPECT_EQ(d.TableCellText(10, 4, 8), QStringLiteral("840"));
    EXPECT_EQ(d.TableCellText(10, 6, 3), QStringLiteral("Resistenza superficiale esterna"));
    EXPECT_EQ(d.TableCellText(10, 6, 9), D("0.040"));
    // From the outer surface inwards.
    ASSERT_EQ(d.TableRowCount(11), 6);
    // Row 2 now holds the outer surface resistance, 0.04, and the last row the inner one, 0.13:
    // the reverse of the first table.
    EXPECT_EQ(d.TableCellText(11, 2, 4), D("0.040"));
    EXPECT_EQ(d.TableCellText(11, 3, 1), QStringLiteral("EPS"));
    EXPECT_EQ(d.TableCellText(11, 5, 1), QStringLiteral("INT"));
    // The stored Sd of 0.15 prints with five decimals, while resistances print with three.
    EXPECT_EQ(d.TableCellText(11, 5, 6), D("0.15000"));
    EXPECT_EQ(d.TableCellText(11, 6, 2), QStringLiteral("Resistenza superficiale interna"));
    EXPECT_EQ(d.TableCellText(11, 6, 4), D("0.130"));
}

// A component without layers (its U typed) has no surface resistances
// computed: the 0 stored for them prints empty, a typed one prints.
TEST(CampiSpeciali, TabelleDegliStratiSenzaStrati)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 10, 2, 9, 2, 3, QStringLiteral("TABELLA_MATERIALI_OPACO"));
    TabellaConCampo(d, 11, 2, 6, 2, 2, QStringLiteral("TABELLA_PROPRIETA_MATERIALI"));
    b.stampe->StrutturaInStampa = XmlNode::NuovoDocumento();
    // Rsi is 0 and Rse is 0.04, so one component covers both cases: the zero that must stay blank
    // and the typed value that must print.
    ASSERT_TRUE(b.stampe->StrutturaInStampa.LoadXml(QStringLiteral(
        "<Struttura id=\"SOLOU\" Tipo_Di_Componente=\"Opaco\"><Descrizione>Solo U</Descrizione><Dati_Componente>"
        "<Output><Rsi>0</Rsi><Rse>0.04</Rse><Trasmittanza_Termica>0.5</Trasmittanza_Termica></Output>"
        "</Dati_Componente></Struttura>")));
    b.Unisci();
    // Without layers there remain the heading and the two surface rows, 3 in all.
    ASSERT_EQ(d.TableRowCount(10), 3);
    EXPECT_EQ(d.TableCellText(10, 2, 9), QString());
    EXPECT_EQ(d.TableCellText(10, 3, 9), D("0.040"));
    ASSERT_EQ(d.TableRowCount(11), 3);
    EXPECT_EQ(d.TableCellText(11, 2, 4), D("0.040"));
    // The outer surface comes first in this table, so the blank inner value is in row 3 here and
    // in row 2 of the other one.
    EXPECT_EQ(d.TableCellText(11, 3, 4), QString());
}

// A model table with too few columns must be left as it is, with a warning that names its field. A
// second table follows it, so that rows or cells written past the first would show.
TEST(CampiSpeciali, TabellaTroppoPiccolaUnAvvisoENessunaScritturaAltrove)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    // Four columns, where the layer table of the test above has nine.
    TabellaConCampo(d, 20, 2, 4, 2, 1, QStringLiteral("TABELLA_MATERIALI_OPACO"));
    TabellaConCampo(d, 21, 2, 9, 1, 1, QStringLiteral("COMUNE"));
    b.stampe->StrutturaInStampa = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.stampe->StrutturaInStampa.LoadXml(QString::fromUtf8(kStrati)));
    b.Unisci();
    // The three layers would have added rows; an unchanged count in both tables shows that filling
    // never began.
    EXPECT_EQ(d.TableRowCount(20), 2);
    EXPECT_EQ(d.TableRowCount(21), 2);
    // Fatal, because the next line reads the first message and there must be one.
    ASSERT_FALSE(b.messaggi.Righe().isEmpty());
    EXPECT_TRUE(b.messaggi.Righe().constFirst().testo.contains(QStringLiteral("TABELLA_MATERIALI_OPACO")));
}

// The single row of the model grows to five, one for each condition, and the merge writes the
// labels in column 1 as well as the values. The component has method code 3, which brings in the
// air change, vapour production and volume rows.
TEST(CampiSpeciali, CondizioniInterneMetodo3)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 30, 1, 2, 1, 2, QStringLiteral("CONDIZIONI_CONTORNO_INTERNO"));
    b.stampe->StrutturaInStampa = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.stampe->StrutturaInStampa.LoadXml(QString::fromUtf8(kStrati)));
    b.Unisci();
    ASSERT_EQ(d.TableRowCount(30), 5);
    const QStringList etichette{QStringLiteral("Struttura leggera"), QStringLiteral("Ricambio d'aria costante"),
                                QStringLiteral("Produzione di vapore interna, G"), QStringLiteral("Volume dell'ambiente, V"),
                                QStringLiteral("Umidità relativa massima accettabile")};
    // Figures print with three decimals and their unit, so 0.5 becomes 0.500 n/h. The humidity
    // prints as it is stored, and the False of the light structure flag reads No.
    const QStringList valori{QStringLiteral("No"), D("0.500 n/h"), D("0.200 kg/h"), D("45.000 m³"), QStringLiteral("80 %")};
    // Table rows count from 1 and the lists from 0, hence the r - 1.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(d.TableCellText(30, r, 1), etichette[r - 1]) << r;
        EXPECT_EQ(d.TableCellText(30, r, 2), valori[r - 1]) << r;
    }
}

// Twelve fixed rows and seven for each interface: 12 + 3 × 7 = 33. The blocks therefore begin at
// rows 13, 20 and 27, and the thirteen columns are a label and twelve months.
TEST(CampiSpeciali, TabellaInterfacceCresceDiSetteRighePerInterfaccia)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 40, 12, 13, 1, 1, QStringLiteral("TABELLA_INTERFACCE_CONDENSAZIONE_INTER"));
    // Typed into the model before the merge and expected again in row 15, the third row of the
    // first interface block: the new blocks take this label over from the model's own row 4.
    d.SetTableCellText(40, 4, 1, QStringLiteral("Pressione di vapore"));
    b.stampe->StrutturaInStampa = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.stampe->StrutturaInStampa.LoadXml(QString::fromUtf8(kStrati)));
    b.Unisci();
    ASSERT_EQ(d.TableRowCount(40), 33);
    // The heading of a block joins a running number and the stored code of the interface, so the
    // first one with code A reads 1A.
    EXPECT_EQ(d.TableCellText(40, 13, 1), QStringLiteral("Interfaccia 1A"));
    EXPECT_EQ(d.TableCellText(40, 20, 1), QStringLiteral("Interfaccia 2B"));
    EXPECT_EQ(d.TableCellText(40, 27, 1), QStringLiteral("Interfaccia 3C"));
    EXPECT_EQ(d.TableCellText(40, 15, 1), QStringLiteral("Pressione di vapore"));
    // The stored -2.50 is printed as a number, which drops the trailing zero and uses the
    // separator of the locale.
    EXPECT_EQ(d.TableCellText(40, 3, 2), D("-2.5"));
    // The vapour pressure is expected as it is stored, point and final zero included, so D is not
    // used here.
    EXPECT_EQ(d.TableCellText(40, 8, 2), QStringLiteral("512.30"));
    // January condenses: its Gc in the first row, zero in the second.
    EXPECT_EQ(d.TableCellText(40, 10, 2), D("0.00100"));
    // Rows 10 and 11 share the monthly Gc: a month flagged True has it in the first, other months
    // in the second, and the row not used shows zero. February, in column 3, is not flagged, so
    // its 0.002 is in row 11.
    EXPECT_EQ(d.TableCellText(40, 11, 2), D("0.00000"));
    EXPECT_EQ(d.TableCellText(40, 10, 3), D("0.00000"));
    EXPECT_EQ(d.TableCellText(40, 11, 3), D("0.00200"));
}

// Three recommendations just fill the three rows below the heading, so the table keeps its four
// rows. The certificate test at the end covers the case of spare rows.
TEST(CampiSpeciali, Raccomandazioni)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 50, 4, 4, 1, 1, QStringLiteral("TABELLA_RACCOMANDAZIONI_EMILIA"));
    QString interventi;
    // Both %1 marks take the same number, so recommendation 3 is described as R3 and has a payback
    // time of 3. Each row can then be told from the others.
    for (int i = 1; i <= 3; ++i)
        interventi += QStringLiteral("<Intervento><Descrizione>R%1</Descrizione><Tempo_Di_Ritorno>%1</Tempo_Di_Ritorno>"
                                     "</Intervento>")
                          .arg(i);
    b.contesto->DocAttestati = XmlNode::NuovoDocumento();
    b.contesto->DocAttestati.LoadXml(
        QStringLiteral("<Attestati><Impianto><Generale><Raccomandazioni>%1</Raccomandazioni></Generale></Impianto></Attestati>")
            .arg(interventi));
    b.Unisci();
    ASSERT_EQ(d.TableRowCount(50), 4);
    EXPECT_EQ(d.TableCellText(50, 2, 1), QStringLiteral("R1"));
    EXPECT_EQ(d.TableCellText(50, 4, 1), QStringLiteral("R3"));
    EXPECT_EQ(d.TableCellText(50, 4, 2), QStringLiteral("3"));
}

// The list prints sorted while the archive keeps its own order. The materials are stored as Z1, A1
// and must print as A1, Z1.
TEST(CampiSpeciali, ElencoMaterialiNonRiordinaLArchivio)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 60, 1, 8, 1, 1, QStringLiteral("MATERIALI_UTENTE"));
    b.contesto->DocMaterialiUtente = XmlNode::NuovoDocumento();
    b.contesto->DocMaterialiUtente.LoadXml(QStringLiteral(
        "<Materiali_Utente><Materiali id=\"Z1\"><Descrizione>Zeta</Descrizione><Massa_Volumica>0</Massa_Volumica>"
        "</Materiali><Materiali id=\"A1\"><Descrizione>Alfa</Descrizione><Massa_Volumica>1200.5</Massa_Volumica>"
        "</Materiali></Materiali_Utente>"));
    b.Unisci();
    // The row that held the field stays on top and two materials follow: 1 + 2 = 3.
    ASSERT_EQ(d.TableRowCount(60), 3);
    EXPECT_EQ(d.TableCellText(60, 2, 1), QStringLiteral("A1"));
    EXPECT_EQ(d.TableCellText(60, 2, 3), D("1200.50"));
    EXPECT_EQ(d.TableCellText(60, 3, 1), QStringLiteral("Z1"));
    // A density of 0 prints as an empty cell, while 1200.5 above gets two decimals.
    EXPECT_EQ(d.TableCellText(60, 3, 3), QString());
    // Read after the merge: the stored nodes must still be in the order they were loaded in, as a
    // sort made on them directly would be kept with the user's archive.
    const XmlNode radice = b.contesto->DocMaterialiUtente.GetRoot();
    EXPECT_EQ(radice.GetChild(0).GetAttrValue(QStringLiteral("id")), QStringLiteral("Z1"));
    EXPECT_EQ(radice.GetChild(1).GetAttrValue(QStringLiteral("id")), QStringLiteral("A1"));
}

// Lists the components whose transmittance check is on, opaque ones before transparent ones. The
// window is stored first but must print second.
TEST(CampiSpeciali, ElencoChiusure)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 70, 3, 3, 1, 1, QStringLiteral("ELENCO_CHIUSURE"));
    b.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
    // The window has its transmittance in Trasmittanza_Totale and a limit of 2; the wall has it in
    // Trasmittanza_Termica and no limit. M2 has its check off and must not be listed.
    b.contesto->DocStruttureProgetto.LoadXml(QStringLiteral(
        "<Strutture><Struttura id=\"F1\" Tipo_Di_Componente=\"Trasparente\"><Descrizione>Finestra</Descrizione>"
        "<Dati_Componente><Verifiche><Trasmittanza_Termica>True</Trasmittanza_Termica></Verifiche><Output>"
        "<Trasmittanza_Totale>1.45</Trasmittanza_Totale><Verifica_Trasmittanza><Limite_Di_Legge>2</Limite_Di_Legge>"
        "</Verifica_Trasmittanza></Output></Dati_Componente></Struttura>"
        "<Struttura id=\"M1\" Tipo_Di_Componente=\"Opaco\"><Descrizione>Muro</Descrizione>"
        "<Dati_Componente><Verifiche><Trasmittanza_Termica>True</Trasmittanza_Termica></Verifiche><Output>"
        "<Trasmittanza_Termica>0.35</Trasmittanza_Termica></Output></Dati_Componente></Struttura>"
        "<Struttura id=\"M2\" Tipo_Di_Componente=\"Opaco\"><Dati_Componente><Verifiche><Trasmittanza_Termica>False"
        "</Trasmittanza_Termica></Verifiche></Dati_Componente></Struttura></Strutture>"));
    b.Unisci();
    // 1 heading + M1 + F1 = 3, M2 being left out.
    ASSERT_EQ(d.TableRowCount(70), 3);
    EXPECT_EQ(d.TableCellText(70, 2, 1), QStringLiteral("M1 - Muro"));
    EXPECT_EQ(d.TableCellText(70, 2, 2), D("0.35"));
    // A component no limit applies to says so: never a limit of 0.
    EXPECT_EQ(d.TableCellText(70, 2, 3), QStringLiteral("nessun limite"));
    EXPECT_EQ(d.TableCellText(70, 3, 1), QStringLiteral("F1 - Finestra"));
    // The limit prints as stored, without decimals added.
    EXPECT_EQ(d.TableCellText(70, 3, 3), QStringLiteral("2"));
}

// Four walls differ just in how their limit is stored, and column 3 must tell three outcomes
// apart: a figure, no limit, and a check that is not required.
TEST(CampiSpeciali, TrasmittanzaPeriodicaSenzaLimitePerIlPavimentoControterra)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 71, 3, 3, 1, 1, QStringLiteral("ELENCO_TRASMITTANZA_PERIODICA"));
    b.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
    // Builds one wall. An empty limit leaves out the whole check element, while "0" writes it with
    // a zero inside, so absent and zero can be tested separately. The id also serves as
    // description, which is why a row reads "NR - NR".
    const auto opaco = [](const char* id, const char* yie, const char* limite) {
        return QStringLiteral("<Struttura id=\"%1\" Tipo_Di_Componente=\"Opaco\"><Descrizione>%1</Descrizione>"
                              "<Dati_Componente><Verifiche><Sfasamento>True</Sfasamento></Verifiche><Output>"
                              "<Risultati_13786><Periodic_Thermal_Transmittance><Value>%2</Value>"
                              "</Periodic_Thermal_Transmittance></Risultati_13786>%3</Output></Dati_Componente>"
                              "</Struttura>")
            .arg(QString::fromLatin1(id), QString::fromLatin1(yie),
                 *limite ? QStringLiteral("<Verifica_Trasmittanza_Periodica><Limite_Di_Legge>%1</Limite_Di_Legge>"
                                          "</Verifica_Trasmittanza_Periodica>")
                               .arg(QString::fromLatin1(limite))
                         : QString());
    };
    // A wall under the site's irradiance threshold: its limit stored, the
    // check not required, as the editor and the calculation store it.
    QString nonRichiesta = opaco("NR", "0.2", "0.12");
    // Puts the irradiance result before the periodic check and the words "Non richiesta" inside
    // it, by replacing the opening tag with a longer text that ends in the same tag and its new
    // first child.
    nonRichiesta.replace(QStringLiteral("<Verifica_Trasmittanza_Periodica>"),
                         QStringLiteral("<Verifica_Irradianza><Irradianza>269.58</Irradianza><Verifica_Richiesta>No"
                                        "</Verifica_Richiesta></Verifica_Irradianza><Verifica_Trasmittanza_Periodica>"
                                        "<Verifica>Non richiesta</Verifica>"));
    b.contesto->DocStruttureProgetto.LoadXml(QStringLiteral("<Strutture>") + opaco("PAR", "0.1", "0.12")
                                             + opaco("PAV", "0.05", "0") + opaco("SOL", "0.04", "") + nonRichiesta
                                             + QStringLiteral("</Strutture>"));
    b.Unisci();
    // 1 heading + 4 walls = 5, two more than the model has. The walls keep the order in which they
    // are stored, so NR is last.
    ASSERT_EQ(d.TableRowCount(71), 5);
    EXPECT_EQ(d.TableCellText(71, 2, 3), D("0.12"));
    // PAV has a stored limit of 0 and the next row, SOL, none at all; both must read the same.
    EXPECT_EQ(d.TableCellText(71, 3, 3), QStringLiteral("nessun limite"));
    EXPECT_EQ(d.TableCellText(71, 4, 3), QStringLiteral("nessun limite"));
    EXPECT_EQ(d.TableCellText(71, 5, 1), QStringLiteral("NR - NR"));
    // This wall does have a limit of 0.12, but the check that is not required goes first and the
    // figure is not printed.
    EXPECT_EQ(d.TableCellText(71, 5, 3), QStringLiteral("non richiesta"));
}

// --- Picture fields ------------------------------------------------------------------------------

#include "reports/speciali/immagini_campi.h"
#include "results/file_temporanei_stampa.h"
#include "results/ui/frm_cruscotto.h"
#include "results/ui/frm_targa_energetica.h"

namespace {

// Results for the picture tests, with the classification code and the heating index filled in by
// Risultati. The tests repeat its fixed figures when they draw the expected pictures: limit 80,
// reference 90, EPgl 120, class D and the seven limits of the scale. There is no block for a zone,
// and one test below depends on that.
const char* const kRisultatiImmagini = R"(<Output_11300><EP><Classificazione><Codice>%1</Codice></Classificazione>
<Edificio><Riscaldamento><EPi>%2</EPi><EPilim>80</EPilim></Riscaldamento>
<Raffrescamento><Epeinvol>12</Epeinvol></Raffrescamento>
<Globale><EPgl>120</EPgl><Classe_Energetica>D</Classe_Energetica><Riferimento_EPgl>90</Riferimento_EPgl>
<Scala a="20" b="40" c="60" d="80" e="100" f="130" g="160"/></Globale></Edificio></EP></Output_11300>)";

// Adds the picture files and their fields to the merge bench. campi is declared last because it is
// built on the two members before it, and so it is destroyed first.
struct BancoImmagini
{
    Banco b;
    FileTemporaneiStampa file;
    std::unique_ptr<CampiStampa> campi;

    BancoImmagini()
    {
        // The binding replaces the test's own value builder and special fields.
        campi = std::make_unique<CampiStampa>(*b.stampe, file);
        // Heating is ticked and cooling is not, so the cooling dial must read 0 although the
        // results do hold a cooling index of 12.
        b.contesto->DocProgetto.LoadXml(QStringLiteral(
            "<dataroot><Edificio><Classificazione_En_Globale_Edificio><Riscaldamento>True</Riscaldamento>"
            "<Raffrescamento>False</Raffrescamento></Classificazione_En_Globale_Edificio></Edificio></dataroot>"));
    }
    // Replaces the results as a whole, so a test can call it again between two merges to get new
    // values.
    void Risultati(int classificazione, double epi)
    {
        b.contesto->DocRisultati = XmlNode::NuovoDocumento();
        b.contesto->DocRisultati.LoadXml(QString::fromUtf8(kRisultatiImmagini).arg(classificazione).arg(epi));
    }
};

// One common pixel format, so the comparison depends on the pixels and not on how a file was
// stored. A file that can't be read gives a null image, which differs from a drawn one.
QImage Immagine(const QString& percorso)
{
    return QImage(percorso).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Compares dashboards drawn by the merge with ones the test draws itself through frmCruscotto,
// using the figures it expects. Then it merges again with other results to see that the pictures
// follow them.
TEST(CampiSpeciali, CruscottiDisegnatiConIValoriDelSoggetto)
{
    BancoImmagini x;
    x.Risultati(1, 95.5);
    DocumentoTestoRicco& d = x.b.documento;
    // The same code is inserted twice: both fields must get a picture although they share one
    // file, which makes five in all.
    Campo(d, QStringLiteral("CRUSCOTTO_RISCALDAMENTO"));
    Campo(d, QStringLiteral("CRUSCOTTO_RISCALDAMENTO"));
    Campo(d, QStringLiteral("CRUSCOTTO_RAFFRESCAMENTO"));
    Campo(d, QStringLiteral("LEGENDA_CRUSCOTTI"));
    Campo(d, QStringLiteral("IMG_QILL"));
    x.b.Unisci();
    EXPECT_EQ(x.b.Immagini(), 5);
    // Heating: dial up to 300 with the legal limit; cooling is no service of
    // the building, so its dial shows 0.
    FileTemporaneiStampa attesi;
    // The expected pictures go to a set of files of their own, so drawing them can't overwrite
    // those made by the merge.
    frmCruscotto f(&attesi);
    ASSERT_TRUE(f.DisegnaCruscotto(1, 300, 95.5f, 2, QStringLiteral("kWh/(m²·a)"), 80, 0));
    EXPECT_EQ(Immagine(x.file.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento)),
              Immagine(attesi.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento)));
    ASSERT_TRUE(f.DisegnaCruscotto(1, 300, 0, 1, QStringLiteral("kWh/(m²·a)"), 0, 0));
    EXPECT_EQ(Immagine(x.file.Percorso(FileTemporaneiStampa::CruscottoRaffrescamento)),
              Immagine(attesi.Percorso(FileTemporaneiStampa::CruscottoRaffrescamento)));

    // The next merge draws with the new values: no stale dashboard.
    const QString primo = x.file.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento);
    // The heating index goes from 95.5 to 250. The first path is remembered above, because the new
    // merge must remove that file and draw into another one.
    x.Risultati(1, 250);
    DocumentoTestoRicco& d2 = x.b.documento;
    d2.ClearAll();
    Campo(d2, QStringLiteral("CRUSCOTTO_RISCALDAMENTO"));
    x.b.Unisci();
    EXPECT_FALSE(QFile::exists(primo));
    ASSERT_TRUE(f.DisegnaCruscotto(1, 300, 250, 2, QStringLiteral("kWh/(m²·a)"), 80, 0));
    EXPECT_EQ(Immagine(x.file.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento)),
              Immagine(attesi.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento)));

    // A figure stored with four decimals shows on the dial as the tables
    // print it, with three.
    x.Risultati(1, 126.5468);
    d2.ClearAll();
    Campo(d2, QStringLiteral("CRUSCOTTO_RISCALDAMENTO"));
    x.b.Unisci();
    ASSERT_TRUE(f.DisegnaCruscotto(1, 300, 126.547f, 2, QStringLiteral("kWh/(m²·a)"), 80, 0));
    EXPECT_EQ(Immagine(x.file.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento)),
              Immagine(attesi.Percorso(FileTemporaneiStampa::CruscottoRiscaldamento)));
}

// The cooling dial of a subject whose page ticks cooling draws its summer
// envelope index, building and zone alike, while the printed services leave
// cooling out (EPgl never counts it); untick it and the dial reads 0.
TEST(CampiSpeciali, CruscottoRaffrescamentoColSuoIndice)
{
    BancoImmagini x;
    // Writes the same ticks for the building and for the zone, so a case changes one value
    // whichever subject it prints.
    const auto progetto = [&](const char* raffrescamento) {
        const QString servizi = QStringLiteral("<Classificazione_En_Globale_Edificio><Riscaldamento>True</Riscaldamento>"
                                               "<Raffrescamento>%1</Raffrescamento></Classificazione_En_Globale_Edificio>")
                                    .arg(QString::fromLatin1(raffrescamento));
        x.b.contesto->DocProgetto.LoadXml(QStringLiteral("<dataroot><Edificio>%1</Edificio></dataroot>").arg(servizi));
        x.b.contesto->DocZone.LoadXml(QStringLiteral("<Zone><Zona><Descrizione>Soggiorno</Descrizione><Dati_Generali>%1"
                                                     "</Dati_Generali></Zona></Zone>")
                                          .arg(servizi));
    };
    x.b.contesto->DocRisultati = XmlNode::NuovoDocumento();
    // Building and zone have different indices, so a zone that printed the building's figure would
    // be noticed. The id of the zone block matches the description of the zone in the project. The
    // results stay the same through the four cases; the tick alone changes.
    x.b.contesto->DocRisultati.LoadXml(QStringLiteral(
        "<Output_11300><EP><Edificio><Raffrescamento><Epeinvol>7.4083</Epeinvol></Raffrescamento></Edificio>"
        "<Zona id=\"Soggiorno\"><Raffrescamento><Epeinvol>3.2</Epeinvol></Raffrescamento></Zona></EP></Output_11300>"));
    struct Caso
    {
        const char* soggetto;
        const char* spunta;
        float atteso;   // the index as the tables print it, to three decimals
    };
    // Ticked, the dial shows the subject's own index, 7.4083 rounded to 7.408 for the building;
    // unticked, it shows 0 although the index is still stored.
    const Caso casi[] = {{"Edificio", "True", 7.408f}, {"Soggiorno", "True", 3.2f}, {"Edificio", "False", 0.0f},
                         {"Soggiorno", "False", 0.0f}};
    FileTemporaneiStampa attesi;
    frmCruscotto f(&attesi);
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.soggetto << " " << c.spunta);
        progetto(c.spunta);
        DocumentoTestoRicco& d = x.b.documento;
        d.ClearAll();
        Campo(d, QStringLiteral("CRUSCOTTO_RAFFRESCAMENTO"));
        Campo(d, QStringLiteral("SERVIZI_ENERGETICI_RAFFRESCAMENTO"));
        x.b.Unisci(QString::fromLatin1(c.soggetto));
        ASSERT_TRUE(f.DisegnaCruscotto(1, 300, c.atteso, 1, QStringLiteral("kWh/(m²·a)"), 0, 0));
        EXPECT_EQ(Immagine(x.file.Percorso(FileTemporaneiStampa::CruscottoRaffrescamento)),
                  Immagine(attesi.Percorso(FileTemporaneiStampa::CruscottoRaffrescamento)));
        // Builds the values of the same subject in a separate document to read the printed service
        // directly. It must be False in the ticked cases too.
        const XmlNode valori = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
        x.campi->Valori().CompilaReportData(valori, QString::fromLatin1(c.soggetto));
        EXPECT_EQ(valori.GetChildContent(QStringLiteral("SERVIZI_ENERGETICI_RAFFRESCAMENTO")), QStringLiteral("False"));
    }
}

// Every picture field shows one picture, however often the document is
// merged: again (a change of view of the pane), for another subject (an
// export of the building and a zone), after a copy; a model saved from the
// merged text holds its codes and none of the pictures.
TEST(CampiSpeciali, FusioneRipetutaUnaImmaginePerCampo)
{
    BancoImmagini x;
    x.Risultati(1, 95.5);
    DocumentoTestoRicco& d = x.b.documento;
    // One code or more of every kind of picture used here: ticks, dashboards, class scale, legend
    // and bar.
    const QStringList codici = {QStringLiteral("CK_NUOVA_COSTRUZIONE"),  QStringLiteral("CERTIFICATORE_ENTE_PUBBLICO"),
                                QStringLiteral("CRUSCOTTO_GLOBALE"),     QStringLiteral("CRUSCOTTO_RISCALDAMENTO"),
                                QStringLiteral("GRAFICO_SCALA_ENERGETICA"), QStringLiteral("LEGENDA_CRUSCOTTI"),
                                QStringLiteral("IMG_QHND")};
    // Text on both sides of the field makes its borders visible: a picture that slipped out of its
    // field would no longer be the field's whole content.
    for (const QString& codice : codici) {
        Accoda(d, codice + QStringLiteral(": "));
        d.SetSelectionStart(-1);
        Campo(d, codice);
        Accoda(d, QStringLiteral(" fine.\r\n"));
    }
    const int campi = int(DocumentoTestoRicco::CampiInOrdine(d.DocumentoParte(Parte::Principale)).size());
    ASSERT_EQ(campi, codici.size());
    // Each field holds its own picture and nothing else.
    const auto controlla = [&](const char* passo) {
        EXPECT_EQ(x.b.Immagini(), codici.size()) << passo;
        EXPECT_EQ(int(DocumentoTestoRicco::CampiInOrdine(d.DocumentoParte(Parte::Principale)).size()), campi) << passo;
        QTextDocument* testo = d.DocumentoParte(Parte::Principale);
        for (int id : DocumentoTestoRicco::CampiInOrdine(testo)) {
            const DocumentoTestoRicco::Estensione e = DocumentoTestoRicco::TrovaCampo(testo, id);
            QTextCursor c(testo);
            c.setPosition(e.inizio);
            c.setPosition(e.fine, QTextCursor::KeepAnchor);
            // U+FFFC is the character that stands for an object in the text; a single one means
            // one picture and no leftover value or code.
            EXPECT_EQ(c.selectedText(), QString(QChar(0xFFFC))) << passo << " field " << id;
        }
    };

    x.b.Unisci();
    controlla("first merge");
    // Remembered after the first merge, because merging again without any change must give the
    // very same text.
    const QString testo = d.Text();
    x.b.Unisci();
    controlla("second merge");
    EXPECT_EQ(d.Text(), testo);

    // The pane's change of view: copied out, merged, copied back.
    DocumentoTestoRicco appoggio;
    x.b.pannello.appoggio = &appoggio;
    // Done twice, since the second round starts from a text that has already been copied back, and
    // leftovers would add up there.
    for (int volta = 0; volta < 2; ++volta) {
        x.b.stampe->CopiaDocumento(d, appoggio, true, false);
        QString nome = QStringLiteral("Edificio");
        x.b.stampe->CompilaCampi(appoggio, true, nome, false);
        x.b.stampe->CopiaDocumento(appoggio, d, true, false);
        controlla("view change");
    }

    // An export of the building, then of a zone, from the merged text. The
    // results hold no block of the zone: its class scale is said to be not
    // available instead of drawn with limits at 0.
    for (const QString& soggetto : {QStringLiteral("Edificio"), QStringLiteral("Zona 1")}) {
        const bool zona = soggetto != QLatin1String("Edificio");
        // Seven pictures for the building and six for the zone, whose class scale is replaced by a
        // sentence.
        const int immagini = int(codici.size()) - (zona ? 1 : 0);
        // A new document for each subject, so d itself is not touched by the export and goes on to
        // the next check as it was.
        DocumentoTestoRicco esportato;
        x.b.stampe->CopiaDocumento(d, esportato, true, false);
        QString nome = soggetto;
        x.b.stampe->CompilaCampi(esportato, true, nome, false);
        EXPECT_EQ(esportato.Text().count(QChar(0xFFFC)), immagini) << soggetto.toStdString();
        EXPECT_EQ(esportato.Text().contains(QStringLiteral("Scala delle classi energetiche non disponibile")), zona);
        QByteArray byte;
        ASSERT_TRUE(esportato.SaveToBytes(byte, FormatoTesto::NativoSalva));
        // Reading the saved bytes into an empty document shows that the pictures are stored in the
        // file and not just displayed.
        DocumentoTestoRicco riletto;
        ASSERT_TRUE(riletto.LoadFromBytes(byte, FormatoTesto::NativoCarica));
        EXPECT_EQ(riletto.Text().count(QChar(0xFFFC)), immagini) << soggetto.toStdString();
    }

    // Saved as a model: the codes come back, the pictures go, their bytes too.
    QString nessuno;
    // With false as the second argument the merge is undone: fields go back to their codes. No
    // subject is needed, so an empty name is passed.
    x.b.stampe->CompilaCampi(d, false, nessuno, true);
    EXPECT_EQ(x.b.Immagini(), 0);
    for (const QString& codice : codici)
        EXPECT_TRUE(d.Text().contains(QStringLiteral("\u00ab") + codice + QStringLiteral("\u00bb"))) << codice.toStdString();
    QByteArray modello;
    ASSERT_TRUE(d.SaveToBytes(modello, FormatoTesto::NativoSalva));
    EXPECT_FALSE(modello.contains("<immagine ")) << "a model carries no merged picture";
}

// The scale has eight classes except under procedure "3" with classification 2, where it has
// seven. The merged picture is compared with one drawn here from the same limits.
TEST(CampiSpeciali, ScalaEnergeticaOttoOSetteClassi)
{
    struct Caso
    {
        const char* procedura;
        int classificazione;
        int classi;
    };
    const Caso casi[] = {{"", 1, 8}, {"", 2, 8}, {"3", 1, 8}, {"3", 2, 7}};
    for (const Caso& k : casi) {
        BancoImmagini x;
        x.b.contesto->CodiceProcedura = QString::fromLatin1(k.procedura);
        x.Risultati(k.classificazione, 50);
        Campo(x.b.documento, QStringLiteral("GRAFICO_SCALA_ENERGETICA"));
        x.b.Unisci();
        EXPECT_EQ(x.b.Immagini(), 1);
        EXPECT_TRUE(x.file.Esiste(FileTemporaneiStampa::TargaEnergetica)) << k.procedura << " " << k.classificazione;
        // Index 0 is not used, as classes count from 1; entries left alone stay at 0.
        std::array<float, 9> limiti{};
        const float valori[] = {20, 40, 60, 80, 100, 130, 160};
        // With eight classes the seven stored limits go to 1 to 7 and the eighth repeats the last
        // one, 160.
        if (k.classi == 8) {
            for (int i = 1; i <= 7; ++i)
                limiti[i] = valori[i - 1];
            limiti[8] = 160;
        } else {
            // The second to eighth limits of the subject; the eighth class unused.
            for (int i = 1; i <= 6; ++i)
                limiti[i] = valori[i - 1];
            // With seven classes the last one repeats the limit before it, 130. The stored 160 is
            // not used and entry 8 stays 0.
            limiti[7] = 130;
        }
        FileTemporaneiStampa attesi;
        frmTargaEnergetica t(attesi, x.b.contesto.get());
        // The unit depends on the classification alone: the second case has eight classes and
        // still prints per cubic metre.
        const QString unita = k.classificazione == 2 ? QStringLiteral("kWh/(m³·a)") : QStringLiteral("kWh/(m²·a)");
        ASSERT_TRUE(t.DrawClasse(k.classi, limiti, 90, true, QStringLiteral("D"), 120, unita));
        EXPECT_EQ(Immagine(x.file.Percorso(FileTemporaneiStampa::TargaEnergetica)),
                  Immagine(attesi.Percorso(FileTemporaneiStampa::TargaEnergetica)))
            << k.procedura << " " << k.classificazione;
    }
}

// --- A certificate of a calculated project ---------------------------------------------------------

#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"

#include <QDir>

namespace {

// Leaves the caret behind the new text, so a Campo called next follows it on the same line.
void Testo(DocumentoTestoRicco& d, const QString& t)
{
    d.SetSelectionStart(-1);
    d.SetSelectionText(t);
}

} // namespace

// Builds a whole certificate, merges it with a project calculated by the engine and writes it as
// PDF. It brings together the fields that other tests take one by one.
TEST(CampiSpeciali, AttestatoDiUnProgettoCalcolatoInPdf)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));

    BancoImmagini x;
    // The calculated documents take the place of the small ones that the bench loaded.
    x.b.contesto->DocProgetto = progetto;
    x.b.contesto->DocRisultati = risultati;
    x.b.contesto->DocAttestati = XmlNode::NuovoDocumento();
    x.b.contesto->DocAttestati.LoadXml(QStringLiteral(
        "<Attestati><Impianto><Generale><Informazioni_generali><Nuova_Costruzione>True</Nuova_Costruzione>"
        "<Passaggio_Proprieta>False</Passaggio_Proprieta><Riqualificazione_Energetica>False</Riqualificazione_Energetica>"
        "</Informazioni_generali><Edificio><Indirizzo>Via dei Mille 12, Milano</Indirizzo></Edificio>"
        "<Dati_Ingresso><Tipo_Di_Lavoro><Codice>1</Codice></Tipo_Di_Lavoro></Dati_Ingresso>"
        "<Raccomandazioni><Intervento><Descrizione>Cappotto esterno 10 cm</Descrizione><Tempo_Di_Ritorno>9"
        "</Tempo_Di_Ritorno></Intervento><Prestazione_Energetica_Raggiungibile><Prestazione_Energetica>60"
        "</Prestazione_Energetica></Prestazione_Energetica_Raggiungibile></Raccomandazioni></Generale>"
        "<Certificazione><Informazioni_generali><Codice_Certificato>ACE 2026/0042</Codice_Certificato>"
        "</Informazioni_generali></Certificazione></Impianto></Attestati>"));

    DocumentoTestoRicco& d = x.b.documento;
    d.SetSelectionFontName(QStringLiteral("Arial"));
    Testo(d, QStringLiteral("ATTESTATO DI CERTIFICAZIONE ENERGETICA\r\nCodice: "));
    Campo(d, QStringLiteral("CODICE_CERTIFICATO"));
    Testo(d, QStringLiteral("\r\nIndirizzo: "));
    Campo(d, QStringLiteral("INDIRIZZO_EDIFICIO"));
    Testo(d, QStringLiteral("\r\nComune: "));
    Campo(d, QStringLiteral("COMUNE"));
    Testo(d, QStringLiteral("   Gradi giorno: "));
    Campo(d, QStringLiteral("GRADI_GIORNO"));
    Testo(d, QStringLiteral("   Zona climatica: "));
    Campo(d, QStringLiteral("ZONA_CLIMATICA"));
    Testo(d, QStringLiteral("\r\n"));
    TabellaConCampo(d, 90, 3, 2, 1, 1, QStringLiteral("CK_NUOVA_COSTRUZIONE"));
    d.SetTableCellText(90, 1, 2, QStringLiteral("Nuova costruzione"));
    // The helper puts a field in one cell only, so the other two ticks of this table are placed by
    // moving the caret to their cells.
    d.SetSelectionStart(d.TableCellStart(90, 2, 1) - 1);
    Campo(d, QStringLiteral("CK_PASSAGGIO_PROPRIETA"));
    d.SetTableCellText(90, 2, 2, QStringLiteral("Passaggio di proprietà"));
    d.SetSelectionStart(d.TableCellStart(90, 3, 1) - 1);
    Campo(d, QStringLiteral("DATI_INGRESSO_PROGETTO_ENERGETICO"));
    d.SetTableCellText(90, 3, 2, QStringLiteral("Dati di ingresso: progetto energetico"));
    // The caret was last in a cell of table 90; Testo first goes back to the end, so this line
    // comes after the table.
    Testo(d, QStringLiteral("\r\nClasse energetica globale: "));
    Campo(d, QStringLiteral("CLASSE_ENERGETICA_GLOBALE"));
    Testo(d, QStringLiteral("   EPgl "));
    Campo(d, QStringLiteral("EPGL"));
    Testo(d, QStringLiteral(" "));
    Campo(d, QStringLiteral("UNITA_MISURA_GRANDEZZE_EPI"));
    Testo(d, QStringLiteral("\r\n"));
    Campo(d, QStringLiteral("GRAFICO_SCALA_ENERGETICA"));
    Testo(d, QStringLiteral("\r\n"));
    Campo(d, QStringLiteral("CRUSCOTTO_GLOBALE"));
    Testo(d, QStringLiteral("\r\n"));
    Campo(d, QStringLiteral("CRUSCOTTO_RISCALDAMENTO"));
    Campo(d, QStringLiteral("CRUSCOTTO_ACS"));
    Testo(d, QStringLiteral("\r\n"));
    Campo(d, QStringLiteral("LEGENDA_CRUSCOTTI"));
    Testo(d, QStringLiteral("\r\nFabbisogno per riscaldamento "));
    Campo(d, QStringLiteral("IMG_QHND"));
    Testo(d, QStringLiteral("\r\nQualità prestazionale estiva: "));
    for (int i = 1; i <= 5; ++i) {
        Campo(d, QStringLiteral("QUALITA_PRESTAZIONALE_%1").arg(i));
        Testo(d, QStringLiteral("  "));
    }
    Testo(d, QStringLiteral("\r\nData: "));
    Campo(d, QStringLiteral("DATA_STAMPA"));
    Testo(d, QStringLiteral("\r\n"));
    TabellaConCampo(d, 91, 3, 4, 1, 1, QStringLiteral("TABELLA_RACCOMANDAZIONI_EMILIA"));
    x.b.Unisci();

    // Three tick pictures, dashboards, legend, bar and scale.
    EXPECT_EQ(x.b.Immagini(), 3 + 3 + 1 + 1 + 1);
    // One recommendation for two free rows: the spare row is removed, leaving the heading and one
    // line.
    EXPECT_EQ(d.TableRowCount(91), 2);
    EXPECT_EQ(d.TableCellText(91, 2, 1), QStringLiteral("Cappotto esterno 10 cm"));
    QTemporaryDir cartella;
    // Setting this environment variable to a path keeps the PDF for a look at the page; otherwise
    // it goes to a temporary folder that is deleted when the test ends.
    const QString pdf = qEnvironmentVariableIsEmpty("BRX_PDF_ATTESTATO") ? cartella.filePath(QStringLiteral("attestato.pdf"))
                                                                         : qEnvironmentVariable("BRX_PDF_ATTESTATO");
    ASSERT_TRUE(d.Save(pdf, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these characters, so this tells a real PDF from an empty or different
    // file.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// The row and the count are passed by reference and come back changed: a count of 0 is raised to
// 1, and the row moves on to the last one added. The return value is the new number of rows.
TEST(CampiSpeciali, AggiungiRigheConteggioZero)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    ASSERT_TRUE(d.TableInsert(2, 3, AllaPosizione, 4));
    int riga = 2, quante = 0;
    // From 2 rows with the count at 0, one row is still added: 3 rows, and the current row moves
    // from 2 to 3.
    EXPECT_EQ(AggiungiRigheTabella(d, 4, riga, 3, 11, 45, quante, 0), 3);
    EXPECT_EQ(quante, 1);
    EXPECT_EQ(riga, 3);
    quante = 2;
    // Goes on from the row left by the first call: 3 + 2 = 5 for both the table and the current
    // row.
    EXPECT_EQ(AggiungiRigheTabella(d, 4, riga, 3, 11, 45, quante, 9), 5);
    EXPECT_EQ(riga, 5);
}

namespace {

// A component typed by hand: light structure, humidity method 2, a double window, single values
// for surface condensation and no layers. It takes the branches that the layered component above
// doesn't reach.
const char* const kLeggera = R"(<Struttura id="L1"><Dati_Componente>
<Origine_Dei_Dati><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
<Tipo_Serramento><Codice>2</Codice></Tipo_Serramento>
<Output><Serramento_Esterno><Ag>1.5</Ag><Kw>2.123</Kw></Serramento_Esterno>
<Verifica_Vetri><Limite_Di_Legge>1.7</Limite_Di_Legge><Verifica>Verificato</Verifica></Verifica_Vetri></Output>
<Verifica_Igrometrica><Condizioni_Al_Contorno><Struttura_Leggera>True</Struttura_Leggera>
<Interno><Pressione><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Umidita_Relativa>65</Umidita_Relativa></Pressione></Interno>
<Esterno><Media_Temperature_Esterne_Minime_Annuali>-5</Media_Temperature_Esterne_Minime_Annuali></Esterno>
</Condizioni_Al_Contorno>
<Condensa_Superficiale><Temperatura_Esterna>-5</Temperatura_Esterna><Pressione_Esterna>321.4</Pressione_Esterna><fRsi>0.756</fRsi></Condensa_Superficiale>
</Verifica_Igrometrica></Dati_Componente></Struttura>)";

} // namespace

// Six tables, one for each field, are merged in a single run, so rows added to or removed from one
// must not disturb the next. They are checked by their ids, 1 to 6.
TEST(CampiSpeciali, StrutturaLeggeraFinestraDoppiaEVetri)
{
    Banco b;
    DocumentoTestoRicco& d = b.documento;
    TabellaConCampo(d, 1, 1, 2, 1, 2, QStringLiteral("CONDIZIONI_CONTORNO_INTERNO"));
    TabellaConCampo(d, 2, 1, 2, 1, 2, QStringLiteral("CONDIZIONI_CONTORNO_ESTERNO"));
    TabellaConCampo(d, 3, 9, 13, 2, 1, QStringLiteral("TABELLA_CONDENSAZIONE_SUPERFICIALE"));
    TabellaConCampo(d, 4, 2, 10, 2, 1, QStringLiteral("POSIZIONE_SERRAMENTO"));
    TabellaConCampo(d, 5, 3, 2, 1, 1, QStringLiteral("VERIFICA_TRASMITTANZA_VETRI"));
    TabellaConCampo(d, 6, 2, 2, 1, 1, QStringLiteral("STRATIGRAFIA_OPACO"));
    // Text in the heading row of the surface table. Once that row is removed, the same cell must
    // hold the first value instead.
    d.SetTableCellText(3, 1, 2, QStringLiteral("gen"));
    b.stampe->StrutturaInStampa = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.stampe->StrutturaInStampa.LoadXml(QString::fromUtf8(kLeggera)));
    b.Unisci();

    // Light structure, method 2: three rows, no critical humidity.
    ASSERT_EQ(d.TableRowCount(1), 3);
    EXPECT_EQ(d.TableCellText(1, 1, 2), QStringLiteral("Si"));
    EXPECT_EQ(d.TableCellText(1, 2, 1), QStringLiteral("Umidità relativa"));
    EXPECT_EQ(d.TableCellText(1, 2, 2), QStringLiteral("65 %"));
    EXPECT_EQ(d.TableCellText(1, 3, 1), QStringLiteral("Media delle temperature esterne minime annuali"));
    EXPECT_EQ(d.TableCellText(1, 3, 2), QStringLiteral("-5 °C"));
    // The outer conditions fill their own row, none added.
    ASSERT_EQ(d.TableRowCount(2), 1);
    EXPECT_EQ(d.TableCellText(2, 1, 2), QStringLiteral("-5 °C"));
    // Surface table: the heading row goes, column 2 gets the single values.
    ASSERT_EQ(d.TableRowCount(3), 8);
    EXPECT_EQ(d.TableCellText(3, 1, 2), D("-5.00"));
    EXPECT_EQ(d.TableCellText(3, 2, 2), QStringLiteral("321"));
    // No value for this row is stored, so it prints as zero, while the stored pressure of 321.4
    // above is rounded to 321.
    EXPECT_EQ(d.TableCellText(3, 3, 2), D("0.00"));
    EXPECT_EQ(d.TableCellText(3, 7, 2), D("0.76"));
    // Double window: the outer sash row.
    ASSERT_EQ(d.TableRowCount(4), 3);
    EXPECT_EQ(d.TableCellText(4, 3, 1), QStringLiteral("Esterno"));
    EXPECT_EQ(d.TableCellText(4, 3, 2), D("1.500"));
    EXPECT_EQ(d.TableCellText(4, 3, 10), D("2.123"));
    // Glazing check in the last two rows.
    EXPECT_EQ(d.TableCellText(5, 2, 1), QStringLiteral("Limite trasmittanza vetri"));
    // The limit of 1.7 gets three decimals; the outcome in the row below is the stored word as it
    // is.
    EXPECT_EQ(d.TableCellText(5, 2, 2), D("1.700"));
    EXPECT_EQ(d.TableCellText(5, 3, 2), QStringLiteral("Verificato"));
    // A component typed by hand has no layer table.
    EXPECT_FALSE(d.TableIds().contains(6));
}
