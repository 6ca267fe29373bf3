// The custom print documents: records, merge, models, upgrade of field
// names, building/zone scope, procedure check and the components document.
// Models are small fixtures written by the tests into a temporary folder.

#include "reports/collegamento_stampe.h"
#include "reports/stampe_personalizzate.h"
#include "reports/testo_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "results/file_temporanei_stampa.h"

#include "../document/test_progetto_supporto.h"
#include "supporto_report.h"
#include "tests/file_speciali.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// Model name given to CreaDocumento for a document that starts empty. CaricamentoModelli also
// expects it back from CaricaModello when the requested model has no file.
const QString kVuoto = QStringLiteral("Documento vuoto");

// A merge field at the caret of the addressed part.
int Campo(TextControl& c, const QString& codice, const QString& prefisso = QStringLiteral("MERGEFIELD"))
{
    // The visible text is the code between guillemets, while the data is the prefix, a Tab and the
    // code: for COMUNE, "MERGEFIELD", Tab, "COMUNE". The calls that follow name no id because they
    // act on the field just inserted.
    const int id = c.InsertField(QStringLiteral("\u00ab") + codice + QStringLiteral("\u00bb"));
    c.SetFieldData(prefisso + QLatin1Char('\t') + codice);
    c.SetFieldKind(TipoCampo::Unione);
    // Leaves no current field and puts the caret at the end of the part (-1), so what the caller
    // inserts next lands after this field and not inside it.
    c.SetCurrentFieldId(0);
    c.SetSelectionStart(-1);
    return id;
}

// (code, text) of every field of a part, in text order.
QList<QPair<QString, QString>> Campi(TextControl& c, int parte = Parte::Principale)
{
    QList<QPair<QString, QString>> campi;
    // Field calls work on the selected part, so the part is chosen before the walk and the main
    // text is selected again afterwards. Callers can then go on without selecting a part
    // themselves.
    c.SetHeaderFooterSelect(parte);
    // NextField(0) gives the first field and 0 ends the walk. There is no check for an id that
    // comes round again, so the fields of the part need distinct ids; Percorso below is the walk
    // for documents where that is in question.
    for (int id = c.NextField(0); id != 0; id = c.NextField(id)) {
        c.SetCurrentFieldId(id);
        // The code is what follows the Tab. Data without a Tab, as in a page number field, gives
        // an empty code, but the field still takes a place in the list and shifts the indices of
        // those after it.
        campi.append({c.FieldData().section(QLatin1Char('\t'), 1), c.CurrentFieldText()});
    }
    c.SetHeaderFooterSelect(Parte::Principale);
    return campi;
}

// Values by code; records the names it was asked for.
class ValoriFinti : public InterfacciaReportData
{
public:
    // Each entry becomes a child of the report data, with the key as its tag. A code left out of
    // the map has no node at all, which is how the tests leave a field without a value.
    QMap<QString, QString> valori;
    QStringList nomi;
    std::function<QString()> extra;   // value of "CODICE"
    void CompilaReportData(const XmlNode& d, const QString& nome) override
    {
        nomi << nome;
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            d.NewChild(it.key(), it.value());
        // Evaluated at every request and not stored beforehand, so the value follows the state at
        // that moment. DocumentoComponenti relies on this to print the id of the component being
        // merged.
        if (extra)
            d.NewChild(QStringLiteral("CODICE"), extra());
    }
};

// Records the special routines called; "ESITO" with an empty value deletes its field.
class SpecialiFinti : public InterfacciaCampiSpeciali
{
public:
    // Codes in the order the routines were called; the tests on the order of the parts and on
    // deleted fields read their result from here.
    QStringList chiamate;
    QList<ChiamataSpeciale> dettagli;
    void Esegui(TextControl& c, const ChiamataSpeciale& ch) override
    {
        chiamate << ch.codice;
        dettagli << ch;
        // A field holding nothing but zero-width spaces counts as empty, so these are removed
        // before the test. Deleting the current field in the middle of a merge puts the caller's
        // walk to the proof, since the field it stands on is gone when the call returns.
        if (ch.routine == RoutineSpeciale::RimuoviEsitoVuoto && c.CurrentFieldText().remove(u'\u200B').isEmpty())
            c.DeleteCurrentField();
    }
};

// A complete print setup on an in-memory panel: project environment, three text controls, the
// document store, and fakes for values and special routines. The panel and the SegnaModificato
// callback hold pointers into the object, so a bench must stay where it was built.
struct Banco
{
    Ambiente a;
    DocumentoTestoRicco origine, appoggio, appoggio2;
    PannelloStampeInMemoria pannello;
    // Declared after the environment, the text controls and the panel it is built on. Members are
    // destroyed in reverse order, so the store goes before them.
    std::unique_ptr<mStampePersonalizzate> s;
    ValoriFinti valori;
    SpecialiFinti speciali;
    // Counts the calls of SegnaModificato, which tells a second marking from a project that was
    // already marked. A test that counts from a given point sets it back to 0 first.
    int modificato = 0;

    Banco()
    {
        report_test::Applicazione();
        pannello.origine = &origine;
        pannello.appoggio = &appoggio;
        pannello.appoggio2 = &appoggio2;
        // Both folders lie under the environment's own paths, so the models a test writes are not
        // mixed with installed ones.
        a.c().CartellaModelli = a.Percorso(QStringLiteral("Modelli"));
        a.c().CartellaModelliPersonalizzati = a.Percorso(QStringLiteral("Modelli_Personalizzati"));
        QDir().mkpath(a.c().CartellaModelli);
        s = std::make_unique<mStampePersonalizzate>(a.c(), pannello);
        // Ties the store to the project, so that the mFileOp calls for saving, loading and
        // starting a project reach the documents as well.
        CollegaStampeAlProgetto(a.p(), *s);
        // Assigned after the store has been linked to the project, so this callback is the one in
        // force. It counts the call and still sets the project's flag, which several tests read.
        s->SegnaModificato = [this] {
            ++modificato;
            a.p().ProgettoModificato = true;
        };
        s->ReportData = &valori;
        s->CampiSpeciali = &speciali;
        // Comes last, when the panel, the callbacks and the fakes are all in place, so the reset
        // already works on the finished bench.
        s->AzzeraStampe();
    }

    mStampePersonalizzate& st() { return *s; }
    XmlNode Doc(const QString& nome) { return s->TrovaDocumento(nome); }

    // A model file: a text, fields, an optional header.
    QString Modello(const QString& nome, const QString& intestazione, const QString& testo,
                    const QStringList& codici = {}, const QString& cartella = {})
    {
        // The model is composed in a control of its own, so the texts held by the bench do not
        // change while fixtures are written.
        DocumentoTestoRicco m;
        m.SetText(testo);
        m.SetSelectionStart(-1);
        for (const QString& c : codici)
            Campo(m, c);
        // The header is stored as a document property and not as text. It has up to three parts
        // separated by "?vlx?": a name, the version of the field names and the scope, as in
        // "Base?vlx?1.00?vlx?ZONA".
        m.SetProperty(ProprietaIntestazioneModello, intestazione);
        // An empty folder argument means the folder of the installed models. The file name without
        // ".txw" is the name CaricaModello is later asked for.
        const QString percorso = (cartella.isEmpty() ? a.c().CartellaModelli : cartella) + QLatin1Char('/') + nome
                                 + QStringLiteral(".txw");
        EXPECT_TRUE(m.Save(percorso, FormatoTesto::NativoSalva)) << m.UltimoErrore().toStdString();
        return percorso;
    }

    // A new ordinary document from the empty model, holding the text.
    void Nuovo(const QString& nome, const QString& testo = QStringLiteral("Testo"))
    {
        // The order matters: loading the empty model sets DatiModelloCorrente but also clears the
        // control, so the text is put in afterwards. CreaDocumento then stores what the control
        // holds.
        st().CaricaModello(origine, a.c().CartellaModelli, kVuoto);
        origine.SetText(testo);
        st().CreaDocumento(nome, kVuoto);
        // Makes the new document the current one in the panel, as it would be after the user
        // created it.
        pannello.SetNomeStampaCorrente(nome);
    }
};

} // namespace

TEST(StampePersonalizzate, AmbitoDalModelloDiPartenza)
{
    struct Caso
    {
        const char* modello;
        const char* intestazione;
        const char* edificio;
        const char* zona;
        // Whether the record holds a text of its own. It is false for the utility documents, which
        // also show neither the "Modifica" nor the "Origine" tab.
        bool testo;
    };
    // The scope comes from the third part of the header: ZONA gives False for the building and
    // True for the zones. A header with a name alone counts as building only, while no header or
    // an unknown scope gives neither. "Documento vuoto" serves both even with a blank header, and
    // the utility models serve neither whatever their header says.
    const Caso casi[] = {
        {"Documento vuoto", "", "True", "True", true},
        {"M", "M?vlx?1.01?vlx?ZONA", "False", "True", true},
        {"M", "M?vlx?1.01?vlx?EDIFICIO", "True", "False", true},
        {"M", "M?vlx?1.01?vlx?EDIFICIO_ZONA", "True", "True", true},
        {"M", "M", "True", "False", true},
        {"M", "", "False", "False", true},
        {"M", "M?vlx?1.01?vlx?ALTRO", "False", "False", true},
        {"Util-Risultati di calcolo", "X?vlx?1.01?vlx?EDIFICIO", "False", "False", false},
        {"Util-Componenti", "X?vlx?1.01?vlx?EDIFICIO_ZONA", "False", "False", false},
    };
    for (const Caso& c : casi) {
        // A new bench for each row, because the checks below expect "D" to be the only entry of
        // the chooser and to have index 0.
        Banco b;
        // Set by hand in place of loading a model, so that the header is the only input that
        // changes from row to row.
        b.st().DatiModelloCorrente = QString::fromUtf8(c.intestazione);
        b.st().CreaDocumento(QStringLiteral("D"), QString::fromUtf8(c.modello));
        const XmlNode d = b.Doc(QStringLiteral("D"));
        ASSERT_FALSE(d.isNull());
        EXPECT_EQ(d.GetChildContent(QStringLiteral("Relazione_Edificio")), QLatin1String(c.edificio)) << c.intestazione;
        EXPECT_EQ(d.GetChildContent(QStringLiteral("Relazione_Zona")), QLatin1String(c.zona)) << c.intestazione;
        // The record gets the current version of the field names even when the header carries
        // none, as in the rows with "M" or an empty header.
        EXPECT_EQ(d.GetChildContent(QStringLiteral("Versione_Campi")), QStringLiteral("1.01"));
        EXPECT_EQ(d.GetChildContent(QStringLiteral("Modello_Di_Partenza")), QString::fromUtf8(c.modello));
        EXPECT_EQ(!d.GetChildWithTag(QStringLiteral("Testo")).isNull(), c.testo) << c.modello;
        EXPECT_FALSE(d.GetChildContent(QStringLiteral("Data_Elaborazione")).isEmpty());
        EXPECT_EQ(b.pannello.selettore, QStringList{QStringLiteral("D")});
        EXPECT_EQ(b.pannello.voceSelezionata, 0);
        EXPECT_EQ(b.pannello.schedaVisibile[SchedaStampa::Modifica], c.testo);
        EXPECT_EQ(b.pannello.schedaVisibile[SchedaStampa::Origine], c.testo);
        EXPECT_TRUE(b.a.p().ProgettoModificato);
        // The row passes a blank header, so the full one found here was filled in by CreaDocumento
        // itself.
        if (QLatin1String(c.modello) == kVuoto)
            EXPECT_EQ(b.st().DatiModelloCorrente, QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO_ZONA"));
        // A utility document is never stored.
        if (!c.testo)
            EXPECT_FALSE(b.st().SalvaDocumentoCorrente(QStringLiteral("D")));
    }
}

TEST(StampePersonalizzate, RinominaENomiValidi)
{
    Banco b;
    b.Nuovo(QStringLiteral("Relazione"));
    b.Nuovo(QStringLiteral("Altro"));
    // Selects the document about to be renamed; after the accepted rename the selection must still
    // be on entry 0.
    b.pannello.SelezionaVoce(0);
    struct Caso
    {
        QString nuovo;
        const char* messaggio;   // nullptr: accepted
    };
    // Names are compared without case and without outer spaces, and the document's own name counts
    // as taken. So "RELAZIONE" and "Relazione " are both refused for "Relazione", and " altro"
    // collides with "Altro". A name that is blank once trimmed gets the other message.
    const Caso casi[] = {
        {QStringLiteral("RELAZIONE"), "Attenzione! Nome già utilizzato."},
        {QStringLiteral("Relazione "), "Attenzione! Nome già utilizzato."},
        {QStringLiteral(" altro"), "Attenzione! Nome già utilizzato."},
        {QStringLiteral("   "), "Attenzione! Nome non valido."},
        {QString(), "Attenzione! Nome non valido."},
    };
    for (const Caso& c : casi) {
        // The messages of the previous row are dropped, since the check below compares the whole
        // list of errors.
        b.a.messaggi.ClearReportlist();
        EXPECT_FALSE(b.st().RinominaDocumento(QStringLiteral("Relazione"), c.nuovo));
        EXPECT_EQ(b.a.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(b.st().ElencoDocumenti(), (QStringList{QStringLiteral("Relazione"), QStringLiteral("Altro")}));
    }
    b.a.messaggi.ClearReportlist();
    // The renamed document keeps its place: the store and the chooser still list it before
    // "Altro".
    EXPECT_TRUE(b.st().RinominaDocumento(QStringLiteral("Relazione"), QStringLiteral("Relazione finale")));
    EXPECT_TRUE(b.a.messaggi.Righe().isEmpty());
    EXPECT_EQ(b.st().ElencoDocumenti(), (QStringList{QStringLiteral("Relazione finale"), QStringLiteral("Altro")}));
    EXPECT_EQ(b.pannello.selettore, (QStringList{QStringLiteral("Relazione finale"), QStringLiteral("Altro")}));
    EXPECT_EQ(b.pannello.voceSelezionata, 0);

    // Deleting looks for the exact name. "altro" finds nothing here although the rename check
    // above treats it as equal to "Altro", and an empty name is refused too.
    EXPECT_FALSE(b.st().EliminaDocumento(QString()));
    EXPECT_FALSE(b.st().EliminaDocumento(QStringLiteral("altro")));
    EXPECT_TRUE(b.st().EliminaDocumento(QStringLiteral("Altro")));
    EXPECT_EQ(b.st().ElencoDocumenti(), QStringList{QStringLiteral("Relazione finale")});
}

TEST(StampePersonalizzate, SalvataggioDelDocumentoMostrato)
{
    Banco b;
    b.Nuovo(QStringLiteral("D"), QStringLiteral("Prima versione"));
    // Creating the document has already marked the project, so the count starts again from here.
    b.modificato = 0;
    // Unchanged: stored, the project is not marked.
    EXPECT_TRUE(b.st().SalvaDocumentoCorrente(QStringLiteral("D")));
    // The save returns true because the text is stored; whether the project gets marked is a
    // separate question, answered by comparing with the text stored before.
    EXPECT_EQ(b.modificato, 0);
    // Changed: stored and marked.
    b.origine.SetText(QStringLiteral("Seconda versione"));
    EXPECT_TRUE(b.st().SalvaDocumentoCorrente(QStringLiteral("D")));
    EXPECT_EQ(b.modificato, 1);
    // Emptied by the user: stored empty, the old text does not come back.
    b.origine.SetText(QString());
    EXPECT_TRUE(b.st().SalvaDocumentoCorrente(QStringLiteral("D")));
    // Puts other text in the control first, so that finding it empty after MostraDocumento can
    // only come from the stored record.
    b.origine.SetText(QStringLiteral("altro"));
    b.st().MostraDocumento(QStringLiteral("D"), b.origine);
    EXPECT_TRUE(b.origine.Text().isEmpty());
    // No such record.
    EXPECT_FALSE(b.st().SalvaDocumentoCorrente(QStringLiteral("d")));
}

TEST(StampePersonalizzate, TestoDanneggiatoMostratoVuotoERecordIntatto)
{
    Banco b;
    b.Nuovo(QStringLiteral("Buono"), QStringLiteral("Testo buono"));
    b.Nuovo(QStringLiteral("Rotto"));
    // The node refers to the stored record itself: writing through it damages the document, and
    // reading it at the end shows whether a save has changed it.
    const XmlNode testo = b.Doc(QStringLiteral("Rotto")).GetChildWithTag(QStringLiteral("Testo"));
    // Stored texts are compressed, so plain words in their place cannot be unpacked.
    testo.SetContent(QStringLiteral("questo non è un testo compresso"));
    b.a.messaggi.ClearReportlist();
    b.origine.SetText(QStringLiteral("altro"));
    b.st().MostraDocumento(QStringLiteral("Rotto"), b.origine);
    EXPECT_TRUE(b.origine.Text().isEmpty());
    // Mode 2 is also what SalvaERiapriIlProgetto finds when a project is open and no document has
    // been chosen; a document shown normally has mode 0.
    EXPECT_EQ(b.origine.EditMode(), 2);
    ASSERT_EQ(b.a.messaggi.Testi(TipoMessaggio::Errore).size(), 1);
    // The error quotes the document's name, so the user knows which of several documents cannot be
    // shown.
    EXPECT_TRUE(b.a.messaggi.Testi(TipoMessaggio::Errore).front().contains(QStringLiteral("\"Rotto\"")));
    // Storing (document switch, project save) does not overwrite it.
    EXPECT_FALSE(b.st().SalvaDocumentoCorrente(QStringLiteral("Rotto")));
    EXPECT_EQ(testo.GetContent(), QStringLiteral("questo non è un testo compresso"));
    // The other documents are unaffected.
    b.st().MostraDocumento(QStringLiteral("Buono"), b.origine);
    EXPECT_EQ(b.origine.Text(), QStringLiteral("Testo buono"));
}

// Covers the two ways of filling fields. With the second argument false CompilaCampi shows the
// codes, with true it puts in the values; the last argument forces the values even on a tab that
// shows codes.
TEST(StampePersonalizzate, ModiCodiciERiempimento)
{
    Banco b;
    DocumentoTestoRicco& d = b.appoggio;
    d.SetText(QStringLiteral("Comune: "));
    d.SetSelectionStart(-1);
    Campo(d, QStringLiteral("comune"));
    // The prefix is compared with its case, so "mergefield" does not make a merge field even
    // though Campo gives it the same kind as the others.
    Campo(d, QStringLiteral("PROVINCIA"), QStringLiteral("mergefield"));
    b.valori.valori = {{QStringLiteral("comune"), QStringLiteral("Torino")}};

    QString nome = QStringLiteral("Edificio");
    b.st().CompilaCampi(d, false, nome, false);
    auto campi = Campi(d);
    // Going back to codes rebuilds the text from the field's data in capitals: the code was
    // inserted as "comune" and is now shown as COMUNE.
    EXPECT_EQ(campi.at(0).second, QStringLiteral("\u00abCOMUNE\u00bb"));
    EXPECT_EQ(campi.at(1).second, QStringLiteral("\u00abPROVINCIA\u00bb"));   // not a merge field: untouched
    // The caret was at the end after the insertions; filling the fields takes it back to the start
    // of the text.
    EXPECT_EQ(d.SelectionStart(), 0);

    // The "Origine" tab shows codes: a merge that is not forced keeps them.
    b.pannello.scheda = SchedaStampa::Origine;
    b.st().CompilaCampi(d, true, nome, false);
    EXPECT_EQ(Campi(d).at(0).second, QStringLiteral("\u00abCOMUNE\u00bb"));
    // Same document, same tab and same values as the merge just before; only the last argument
    // differs, and now the value replaces the code.
    b.st().CompilaCampi(d, true, nome, true);
    EXPECT_EQ(Campi(d).at(0).second, QStringLiteral("Torino"));

    // An empty name takes the chooser's entry and hands it back.
    b.pannello.scheda = SchedaStampa::Modifica;
    b.pannello.zone = {QStringLiteral("Edificio"), QStringLiteral("Zona A")};
    // Index 1 is "Zona A". The name passed below is an in-out argument: empty on entry, it returns
    // the subject that was really used.
    b.pannello.zonaSelezionata = 1;
    QString vuoto;
    b.st().CompilaCampi(d, true, vuoto, false);
    EXPECT_EQ(vuoto, QStringLiteral("Zona A"));
    // The report data was asked for the same name, so the values and the name handed back belong
    // to one subject.
    EXPECT_EQ(b.valori.nomi.last(), QStringLiteral("Zona A"));
    EXPECT_EQ(b.a.c().DocReportData.GetTag(), QStringLiteral("Report_Data"));
}

TEST(StampePersonalizzate, CampoRimossoDaUnaRoutineNonFermaIlPercorso)
{
    Banco b;
    DocumentoTestoRicco& d = b.appoggio;
    // ESITO appears twice in a row and once between two ordinary fields. The pair checks that the
    // walk survives two deletions one after the other; the single one checks that SECONDO and
    // TERZO are still reached.
    for (const char* c : {"PRIMO", "ESITO", "ESITO", "SECONDO", "ESITO", "TERZO"}) {
        d.SetSelectionStart(-1);
        // A space before each field keeps it apart from the one before.
        d.SetSelectionText(QStringLiteral(" "));
        Campo(d, QString::fromLatin1(c));
    }
    // ESITO gets no value on purpose: its text is then empty, and SpecialiFinti deletes the field.
    b.valori.valori = {{QStringLiteral("PRIMO"), QStringLiteral("1")},
                       {QStringLiteral("SECONDO"), QStringLiteral("2")},
                       {QStringLiteral("TERZO"), QStringLiteral("3")}};
    QString nome = QStringLiteral("Edificio");
    b.st().CompilaCampi(d, true, nome, false);
    const auto campi = Campi(d);
    ASSERT_EQ(campi.size(), 3);
    EXPECT_EQ(campi.at(0).second, QStringLiteral("1"));
    EXPECT_EQ(campi.at(1).second, QStringLiteral("2"));
    EXPECT_EQ(campi.at(2).second, QStringLiteral("3"));
    // The three calls show that each ESITO was reached and handled, not merely that the text ended
    // up without them.
    EXPECT_EQ(b.speciali.chiamate.count(QStringLiteral("ESITO")), 3);
}

// The order of the parts is read from the calls of the special routines, so each part holds one
// code that has a routine. An ordinary merge field would leave no trace in SpecialiFinti.
TEST(StampePersonalizzate, PiePaginaPrimaDellIntestazione)
{
    Banco b;
    DocumentoTestoRicco& d = b.appoggio;
    Campo(d, QStringLiteral("CK_PIANTE"));
    // The header and footer are created before they are selected, and the main text is selected
    // again before the merge.
    d.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
    d.SetHeaderFooterSelect(Parte::Intestazione);
    Campo(d, QStringLiteral("CK_PROSPETTI"));
    d.SetHeaderFooterSelect(Parte::PiePagina);
    Campo(d, QStringLiteral("CK_ELABORATI"));
    d.SetHeaderFooterSelect(Parte::Principale);
    QString nome = QStringLiteral("Edificio");
    b.st().CompilaCampi(d, true, nome, false);
    // The fields were inserted in main text, header, footer order, but the merge calls them as
    // main text, footer, header. The result therefore cannot be a mere echo of the insertion
    // order.
    EXPECT_EQ(b.speciali.chiamate,
              (QStringList{QStringLiteral("CK_PIANTE"), QStringLiteral("CK_ELABORATI"), QStringLiteral("CK_PROSPETTI")}));

    // Only a header: main text, then header.
    Banco h;
    Campo(h.appoggio, QStringLiteral("CK_PIANTE"));
    h.appoggio.SetHeaderFooter(Parte::Intestazione);
    h.appoggio.SetHeaderFooterSelect(Parte::Intestazione);
    Campo(h.appoggio, QStringLiteral("CK_PROSPETTI"));
    h.appoggio.SetHeaderFooterSelect(Parte::Principale);
    h.st().CompilaCampi(h.appoggio, true, nome, false);
    EXPECT_EQ(h.speciali.chiamate, (QStringList{QStringLiteral("CK_PIANTE"), QStringLiteral("CK_PROSPETTI")}));
}

TEST(StampePersonalizzate, TabellaDeiCampiSpeciali)
{
    // The sizes are fixed numbers, so adding or removing a special code, or changing which ones
    // carry a picture, means updating them here as well.
    EXPECT_EQ(CodiciSpeciali().size(), 59);
    // removeDuplicates returns how many entries it took out, so 0 means that no code is listed
    // twice.
    EXPECT_EQ(CodiciSpeciali().removeDuplicates(), 0);
    int immagini = 0;
    // A true result counts as 1 in the sum, so this gives the number of codes that carry a
    // picture.
    for (const QString& c : CodiciSpeciali())
        immagini += mStampePersonalizzate::CampoConImmagine(c);
    EXPECT_EQ(immagini, 25);
    EXPECT_FALSE(mStampePersonalizzate::CampoConImmagine(QStringLiteral("CK_IMP_AUTO")));
    // Codes are matched with their case: the lower-case spelling is not a picture field, just as
    // "esito" below has no routine.
    EXPECT_FALSE(mStampePersonalizzate::CampoConImmagine(QStringLiteral("ck_nuova_costruzione")));
    EXPECT_FALSE(RoutineDelCampo(QStringLiteral("esito")).has_value());
    EXPECT_EQ(RoutineDelCampo(QStringLiteral("CERTIFICATORE_ENERGY_MANAGER")), RoutineSpeciale::InserisciRadio);

    // What the routines receive besides the control.
    Banco b;
    // Set before the calls because CompilaCampoSpeciale hands the current component to the
    // routines that need it.
    b.st().StrutturaInStampa = XmlNode::NuovoDocumento(QStringLiteral("Struttura"));
    // The order of this list gives the indices used below: the user's materials get archive 1 and
    // the base ones archive 0, the table of opaque materials receives the component, and the last
    // code receives a null node although a component is set.
    for (const char* c : {"MATERIALI_UTENTE", "MATERIALI_BASE", "TABELLA_MATERIALI_OPACO", "CRUSCOTTO_ACS"})
        b.st().CompilaCampoSpeciale(b.appoggio, QString::fromLatin1(c));
    ASSERT_EQ(b.speciali.dettagli.size(), 4);
    EXPECT_EQ(b.speciali.dettagli.at(0).archivio, 1);
    EXPECT_EQ(b.speciali.dettagli.at(1).archivio, 0);
    EXPECT_EQ(b.speciali.dettagli.at(2).struttura, b.st().StrutturaInStampa);
    EXPECT_TRUE(b.speciali.dettagli.at(3).struttura.isNull());
    EXPECT_EQ(b.speciali.dettagli.at(3).codice, QStringLiteral("CRUSCOTTO_ACS"));
}

TEST(StampePersonalizzate, CopiaNellOrigineInModifica)
{
    Banco b;
    Campo(b.appoggio, QStringLiteral("CK_NUOVA_COSTRUZIONE"));
    Campo(b.appoggio, QStringLiteral("CK_IMP_AUTO"));
    b.pannello.scheda = SchedaStampa::Modifica;
    b.st().CopiaDocumento(b.appoggio, b.origine, true, false);
    // Collected in text order. After the copy the first field can be edited and the second cannot,
    // while both carry the same attribute.
    QList<bool> flag;
    for (int id = b.origine.NextField(0); id != 0; id = b.origine.NextField(id)) {
        b.origine.SetCurrentFieldId(id);
        flag << b.origine.FieldEditable();
        EXPECT_EQ(b.origine.FieldAttribute(), 16);
    }
    EXPECT_EQ(flag, (QList<bool>{true, false}));
}

TEST(StampePersonalizzate, AggiornamentoNomiCampi)
{
    struct Caso
    {
        const char* versione;
        bool aggiorna;
    };
    // Names are updated for versions below 1.01, and a missing version counts as old. The row
    // "1.005" shows that a version is not read as a decimal number: its second part counts as 5,
    // which is above 1, so it is newer than 1.01.
    const Caso casi[] = {{"1.00", true}, {"0.9", true}, {"", true}, {"1.01", false}, {"2.00", false}, {"1.005", false}};
    for (const Caso& c : casi) {
        EXPECT_EQ(mVersioniCampi::DaAggiornare(QString::fromLatin1(c.versione)), c.aggiorna) << c.versione;
        report_test::Applicazione();
        DocumentoTestoRicco d;
        // Placed before the merge field so that the walk meets data it cannot split and must still
        // go on to the next field. It also makes the merge field number 1 in the list below.
        d.InsertField(QStringLiteral("1"));   // a page number: no Tab in its data
        d.SetFieldKind(TipoCampo::NumeroPagina);
        d.SetSelectionStart(-1);
        Campo(d, QStringLiteral("CERTIFICATORE_ENERGY_MANEGER"));
        // The footer gets the same old name, so one call shows both what is updated and what is
        // left alone.
        d.SetHeaderFooter(Parte::PiePagina);
        d.SetHeaderFooterSelect(Parte::PiePagina);
        Campo(d, QStringLiteral("CERTIFICATORE_ENERGY_MANEGER"));
        d.SetHeaderFooterSelect(Parte::Principale);
        mVersioniCampi::AggiornaCampi(d, QString::fromLatin1(c.versione));
        const QString atteso = c.aggiorna ? QStringLiteral("CERTIFICATORE_ENERGY_MANAGER")
                                          : QStringLiteral("CERTIFICATORE_ENERGY_MANEGER");
        const auto campi = Campi(d);
        ASSERT_EQ(campi.size(), 2);
        EXPECT_EQ(campi.at(1).first, atteso) << c.versione;
        // The visible text must change together with the data; otherwise the user would read the
        // old code in a field that already uses the new one.
        EXPECT_EQ(campi.at(1).second, QStringLiteral("\u00ab") + atteso + QStringLiteral("\u00bb"));
        // The footer is not walked.
        EXPECT_EQ(Campi(d, Parte::PiePagina).at(0).first, QStringLiteral("CERTIFICATORE_ENERGY_MANEGER"));
    }
}

TEST(StampePersonalizzate, CaricamentoModelli)
{
    Banco b;
    // The header's name, "Base", differs from the file's name, "Vecchio", so the checks can tell
    // which of the two each call gives back.
    b.Modello(QStringLiteral("Vecchio"), QStringLiteral("Base?vlx?1.00?vlx?ZONA"), QStringLiteral("Certificatore: "),
              {QStringLiteral("CERTIFICATORE_ENERGY_MANEGER")});
    // The same old field name but no header: with no version to judge by, the names are not
    // updated.
    b.Modello(QStringLiteral("Senza"), QString(), QStringLiteral("Testo libero"), {QStringLiteral("CERTIFICATORE_ENERGY_MANEGER")});
    QStringList nomiEditor;
    b.st().SetNomeModelloCorrente = [&](const QString& n) { nomiEditor << n; };

    // CaricaModello returns the name in the header, not the one it was asked for. The field names
    // are brought up to date, and the header in memory moves from 1.00 to 1.01 with its scope
    // unchanged.
    EXPECT_EQ(b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, QStringLiteral("Vecchio")), QStringLiteral("Base"));
    EXPECT_EQ(b.st().DatiModelloCorrente, QStringLiteral("Base?vlx?1.01?vlx?ZONA"));
    EXPECT_EQ(Campi(b.origine).at(0).first, QStringLiteral("CERTIFICATORE_ENERGY_MANAGER"));
    EXPECT_TRUE(b.origine.Text().startsWith(QStringLiteral("Certificatore: ")));

    EXPECT_EQ(b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, QStringLiteral("Senza")), QString());
    EXPECT_TRUE(b.st().DatiModelloCorrente.isEmpty());
    EXPECT_EQ(Campi(b.origine).at(0).first, QStringLiteral("CERTIFICATORE_ENERGY_MANEGER"));

    // No file has this name. The result is the same as for the empty model: its name, no text and
    // a header that covers building and zones.
    EXPECT_EQ(b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, QStringLiteral("Manca")), kVuoto);
    EXPECT_TRUE(b.origine.Text().isEmpty());
    EXPECT_EQ(b.st().DatiModelloCorrente, QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO_ZONA"));
    // The callback receives the file names requested and not the header's name, and it is not
    // called for the model that does not exist.
    EXPECT_EQ(nomiEditor, (QStringList{QStringLiteral("Vecchio"), QStringLiteral("Senza")}));

    // A model that cannot be read: an empty document, and the message says why.
    const struct
    {
        const char* nome;
        // The two contents fail at different points: the first is not XML at all, the second
        // starts as a proper model and breaks off inside a tag.
        QByteArray byte;
    } rotti[] = {{"Testo", "non sono un modello"}, {"Troncato", "<?xml version=\"1.0\"?><txw versione=\"1\"><parti><parte"}};
    for (const auto& r : rotti) {
        const QString nome = QString::fromLatin1(r.nome);
        QFile f(b.a.c().CartellaModelli + QLatin1Char('/') + nome + QStringLiteral(".txw"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.byte);
        f.close();
        b.a.messaggi.ClearReportlist();
        b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, nome);
        EXPECT_TRUE(b.origine.Text().isEmpty()) << r.nome;
        const QString inizio = QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: ").arg(nome);
        const QStringList testi = b.a.messaggi.Testi();
        ASSERT_EQ(testi.size(), 1) << r.nome;
        EXPECT_TRUE(testi[0].startsWith(inizio)) << testi[0].toStdString();
        // The text must go beyond the fixed opening by more than three characters, so a message
        // that ends with a bare colon or a full stop does not pass.
        EXPECT_GT(testi[0].size(), inizio.size() + 3) << "the reason follows: " << testi[0].toStdString();
        // A document made from it still serves the building and the zones,
        // so it can be printed and exported.
        EXPECT_EQ(b.st().DatiModelloCorrente, QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO_ZONA")) << r.nome;
        // The model name passed here is the file's own and not "Documento vuoto", so the True
        // values below come from the header the failed load left behind.
        b.st().CreaDocumento(nome, nome);
        EXPECT_EQ(b.Doc(nome).GetChildContent(QStringLiteral("Relazione_Edificio")), QStringLiteral("True")) << r.nome;
        EXPECT_EQ(b.Doc(nome).GetChildContent(QStringLiteral("Relazione_Zona")), QStringLiteral("True")) << r.nome;
        // Loaded for a preview, it posts nothing.
        b.a.messaggi.ClearReportlist();
        b.st().MessaggiSospesi = true;
        b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, nome);
        // Switched back at once, because the next unreadable model in the loop is expected to post
        // its message.
        b.st().MessaggiSospesi = false;
        EXPECT_EQ(b.a.messaggi.Testi(), QStringList()) << r.nome;
    }
    nomiEditor.clear();

    // A new document from the zone-only model takes its scope.
    b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, QStringLiteral("Vecchio"));
    // CreaDocumento uses the header left by the load just above; without that load the scope would
    // still be the one of the last unreadable model.
    b.st().CreaDocumento(QStringLiteral("Z"), QStringLiteral("Vecchio"));
    EXPECT_EQ(b.Doc(QStringLiteral("Z")).GetChildContent(QStringLiteral("Relazione_Edificio")), QStringLiteral("False"));
    EXPECT_EQ(b.Doc(QStringLiteral("Z")).GetChildContent(QStringLiteral("Relazione_Zona")), QStringLiteral("True"));
}

// A model that is a link to a device, a FIFO, a folder or a socket: the
// message names the model and the cause, at once; never an empty model
// without a word.
TEST(StampePersonalizzate, ModelloNonOrdinarioSegnalato)
{
    Banco b;
    for (const file_speciali::FileSpeciale& f : file_speciali::Crea(b.a.c().CartellaModelli, QStringLiteral(".txw"))) {
        SCOPED_TRACE(f.tipo);
        const QString nome = QFileInfo(f.percorso).completeBaseName();
        // Some text is put in first, so that an empty control at the end shows the failed load
        // cleared it.
        b.origine.SetText(QStringLiteral("prima"));
        b.a.messaggi.ClearReportlist();
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] { b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, nome); }));
        const QStringList testi = b.a.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(testi.size(), 1);
        EXPECT_TRUE(testi[0].startsWith(QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: ").arg(nome)))
            << testi[0].toStdString();
        // Each special file carries the cause expected for its type, so a general message that is
        // the same for all of them is not enough.
        EXPECT_TRUE(testi[0].contains(f.causa)) << testi[0].toStdString();
        EXPECT_TRUE(b.origine.Text().isEmpty());
    }
}

// A field whose code the catalogue does not offer (a model typed by hand, a
// code misspelt, one the catalogue keeps as obsolete) prints empty: the list
// of the fields printed blank names it with why, at every merge of the
// document (its making, each subject of an export), once, after the fields a
// page fills (the province left empty). With no catalogue loaded only those.
TEST(StampePersonalizzate, CodiceFuoriCatalogoNominato)
{
    const QString provincia = QStringLiteral("\"Provincia\" (Progetto > Dati Climatici)");
    // The order is not that of the model, where PROVINCIA comes third. The field a page can fill
    // is listed first, then the codes without a page as they appear, and CODICE_INVENTATO is
    // listed once though the model has it twice.
    const QStringList righeAttese = {
        provincia, QStringLiteral("\"CODICE_INVENTATO\" (codice assente dal catalogo dei campi)"),
        QStringLiteral("\"CERTIFICATORE_ENERGY_MANEGER\" (codice obsoleto del catalogo dei campi)")};
    // Picks the warning about blank fields out of all the messages posted, so other messages do
    // not disturb the count.
    const auto elenco = [](Banco& b) {
        QStringList righe;
        for (const QString& t : b.a.messaggi.Testi())
            if (t.contains(QStringLiteral("campi non compilati")))
                righe << t;
        return righe;
    };
    for (const bool catalogo : {true, false}) {
        SCOPED_TRACE(catalogo);
        Banco b;
        if (catalogo) {
            b.a.c().DocCampiProgetto = XmlNode::NuovoDocumento();
            ASSERT_TRUE(b.a.c().DocCampiProgetto.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/xml_campi_progetto.xml")));
        }
        // COMUNE is the only code with a value, so it must be missing from the list while each of
        // the others has a reason to be there.
        b.valori.valori = {{QStringLiteral("COMUNE"), QStringLiteral("Torino")}};
        b.Modello(QStringLiteral("Scritto a mano"), QString(), QStringLiteral("Dati: "),
                  {QStringLiteral("COMUNE"), QStringLiteral("CODICE_INVENTATO"), QStringLiteral("PROVINCIA"),
                   QStringLiteral("CERTIFICATORE_ENERGY_MANEGER"), QStringLiteral("CODICE_INVENTATO")});
        b.pannello.SetNomeStampaCorrente(QStringLiteral("Relazione"));
        b.st().CaricaModello(b.origine, b.a.c().CartellaModelli, QStringLiteral("Scritto a mano"));
        // The messages are not cleared between the merges. Finding a single line after each one,
        // even when "Edificio" is merged twice, shows that the warnings do not pile up.
        for (const char* soggetto : {"Edificio", "Edificio", "Zona A"}) {
            SCOPED_TRACE(soggetto);
            QString nome = QString::fromLatin1(soggetto);
            b.st().CompilaCampi(b.origine, true, nome, true);
            // Field 1 is CODICE_INVENTATO: an unknown code leaves the field empty and does not
            // print the code itself.
            EXPECT_EQ(Campi(b.origine).at(1).second, QString());
            const QStringList righe = elenco(b);
            ASSERT_EQ(righe.size(), 1) << righe.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(righe.front(), QStringLiteral("Documento \"Relazione\": campi non compilati, stampati vuoti: %1.")
                                         .arg(catalogo ? righeAttese.join(QStringLiteral("; ")) : provincia));
        }
    }
}

TEST(StampePersonalizzate, ModelliUtente)
{
    Banco b;
    const QString cartella = b.a.c().CartellaModelliPersonalizzati;
    // A model name becomes a file name, so path separators, dot names, colons and wildcards are
    // refused. So are blank names and names with a space at either end, while inner spaces and
    // brackets are accepted.
    for (const char* nome : {"", " ", "..", ".", "../fuori", "a/b", "a\\b", "c:d", "x*", " spazio", "fine "})
        EXPECT_FALSE(mStampePersonalizzate::NomeModelloValido(QString::fromUtf8(nome))) << nome;
    EXPECT_TRUE(mStampePersonalizzate::NomeModelloValido(QStringLiteral("Relazione (mia) v2")));

    b.origine.SetText(QStringLiteral("Modello mio"));
    b.st().DatiModelloCorrente = QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO");
    EXPECT_FALSE(b.st().SalvaModelloPersonalizzato(b.origine, QStringLiteral("../Fuori"), false, false));
    // The refused name would have put the file one level above the folder of the user's models, so
    // the check looks there.
    EXPECT_FALSE(QFileInfo::exists(b.a.c().CartellaModelliPersonalizzati + QStringLiteral("/../Fuori.txw")));
    EXPECT_TRUE(b.a.messaggi.Contiene(QStringLiteral("Attenzione! Nome modello non valido."), TipoMessaggio::Errore));

    EXPECT_TRUE(b.st().SalvaModelloPersonalizzato(b.origine, QStringLiteral("Mio"), true, false));
    // Taken: replaced only after the question, which is refused here.
    EXPECT_FALSE(b.st().SalvaModelloPersonalizzato(b.origine, QStringLiteral("mio"), true, false));
    // "mio" and "Mio" count as the same model. The refused replacement leaves one entry, with its
    // first spelling.
    EXPECT_EQ(b.st().ElencoModelliPersonalizzati(), QStringList{QStringLiteral("Mio")});
    DocumentoTestoRicco letto;
    // The header saved with the model is the one set above, so the name returned is "Documento
    // vuoto" although the file is called "Mio".
    EXPECT_EQ(b.st().CaricaModello(letto, cartella, QStringLiteral("Mio")), kVuoto);
    EXPECT_EQ(b.st().DatiModelloCorrente, QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO"));
    EXPECT_EQ(letto.Text(), QStringLiteral("Modello mio"));

    EXPECT_TRUE(b.st().EliminaModelloPersonalizzato(QStringLiteral("Mio")));
    EXPECT_TRUE(b.st().ElencoModelliPersonalizzati().isEmpty());
    // The model is already gone and no temporary one is set, so there is nothing to delete and the
    // call returns false.
    EXPECT_FALSE(b.st().EliminaModelloPersonalizzato(QStringLiteral("Mio")));
    // Without its file, the editor's temporary model goes.
    b.st().ModelloTemp = b.a.Percorso(QStringLiteral("temp.txw"));
    // With the temporary file in place the same call succeeds, because it has something to remove.
    ASSERT_TRUE(ScriviByte(b.st().ModelloTemp, "x"));
    EXPECT_TRUE(b.st().EliminaModelloPersonalizzato(QStringLiteral("Mio")));
    EXPECT_FALSE(QFileInfo::exists(b.st().ModelloTemp));
}

TEST(StampePersonalizzate, ElencoEdificioZone)
{
    // The zone without a name is never offered: from "A", "" and "C" the chooser gets only "A" and
    // "C".
    const QStringList zone = {QStringLiteral("A"), QString(), QStringLiteral("C")};
    struct Caso
    {
        const char* intestazione;
        QString precedente;      // "" none
        QStringList attese;
        QString scelta;
        bool gruppo;
    };
    // The header's scope decides which entries are offered, and the previous choice stays if it is
    // still among them. With ZONA, "C" stays selected, while "Edificio" is no longer offered and
    // the choice falls on "A", the first entry. A document with no scope empties the chooser and
    // hides the group.
    const Caso casi[] = {
        {"M?vlx?1.01?vlx?EDIFICIO_ZONA", {}, {QStringLiteral("Edificio"), QStringLiteral("A"), QStringLiteral("C")},
         QStringLiteral("Edificio"), true},
        {"M?vlx?1.01?vlx?ZONA", QStringLiteral("Edificio"), {QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("A"), true},
        {"M?vlx?1.01?vlx?ZONA", QStringLiteral("C"), {QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("C"), true},
        {"M?vlx?1.01?vlx?EDIFICIO", QStringLiteral("C"), {QStringLiteral("Edificio")}, QStringLiteral("Edificio"), true},
        {"", QStringLiteral("C"), {}, {}, false},
    };
    // A zone called "Edificio": offered after the building's own entry, and
    // the previous choice "Edificio" lands on the last equal entry.
    {
        Banco b;
        b.st().DatiModelloCorrente = QStringLiteral("M?vlx?1.01?vlx?EDIFICIO_ZONA");
        b.st().CreaDocumento(QStringLiteral("D"), QStringLiteral("M"));
        // Sets up the choice made before the update, which AggiornaListaZone must carry over into
        // the new list.
        b.pannello.zone = {QStringLiteral("Edificio")};
        b.pannello.zonaSelezionata = 0;
        b.st().AggiornaListaZone({QStringLiteral("A"), QStringLiteral("Edificio")});
        EXPECT_EQ(b.pannello.zone, (QStringList{QStringLiteral("Edificio"), QStringLiteral("A"), QStringLiteral("Edificio")}));
        EXPECT_EQ(b.pannello.zonaSelezionata, 2);
    }
    for (const Caso& c : casi) {
        Banco b;
        b.st().DatiModelloCorrente = QString::fromLatin1(c.intestazione);
        b.st().CreaDocumento(QStringLiteral("D"), QStringLiteral("M"));
        if (!c.precedente.isEmpty()) {
            b.pannello.zone = {c.precedente};
            b.pannello.zonaSelezionata = 0;
        }
        b.st().AggiornaListaZone(zone);
        EXPECT_EQ(b.pannello.zone, c.attese) << c.intestazione;
        EXPECT_EQ(b.pannello.TestoZona(), c.scelta) << c.intestazione;
        EXPECT_EQ(b.pannello.gruppoVisibile[GruppoStampe::Zone], c.gruppo);
    }
    // No documents: the chooser is emptied, the group keeps its state.
    Banco b;
    b.pannello.zone = {QStringLiteral("A")};
    b.pannello.gruppoVisibile[GruppoStampe::Zone] = false;
    b.st().AggiornaListaZone(zone);
    EXPECT_TRUE(b.pannello.zone.isEmpty());
    EXPECT_FALSE(b.pannello.gruppoVisibile[GruppoStampe::Zone]);
}

TEST(StampePersonalizzate, ValiditaPerLaProcedura)
{
    // The filter below walks this list from start to end, so the accepted models come out in this
    // order and the expected lists must follow it.
    const QStringList modelli = {QStringLiteral("Relazione_Tecnica_L10_91"),
                                 QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna"),
                                 QStringLiteral("DPR59_09_ACE"),
                                 QStringLiteral("DPR59_09_ACE (con legenda)"),
                                 QStringLiteral("DPR59_09_AQE"),
                                 QStringLiteral("DPR59_09_AQE (con legenda)"),
                                 QStringLiteral("Regione_Emilia_Romagna_Ace"),
                                 QStringLiteral("Regione_Emilia_Romagna_Aqe"),
                                 QStringLiteral("Regione_Piemonte_Ace")};
    const auto accettati = [&](const QString& procedura) {
        QStringList a;
        // The check answers whether a model is refused, hence the negation.
        for (const QString& m : modelli)
            if (!mVerificaLimiti::ModelloRifiutato(procedura, m))
                a << m;
        return a;
    };
    EXPECT_EQ(accettati(QStringLiteral("4")),
              (QStringList{QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("DPR59_09_AQE"),
                           QStringLiteral("DPR59_09_AQE (con legenda)"), QStringLiteral("Regione_Piemonte_Ace")}));
    EXPECT_EQ(accettati(QStringLiteral("2")), QStringList{QStringLiteral("Relazione_Tecnica_L10_91")});
    EXPECT_EQ(accettati(QStringLiteral("3")),
              (QStringList{QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna"),
                           QStringLiteral("Regione_Emilia_Romagna_Ace"), QStringLiteral("Regione_Emilia_Romagna_Aqe")}));
    EXPECT_EQ(accettati(QStringLiteral("1")),
              (QStringList{QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("DPR59_09_ACE"),
                           QStringLiteral("DPR59_09_ACE (con legenda)"), QStringLiteral("DPR59_09_AQE"),
                           QStringLiteral("DPR59_09_AQE (con legenda)")}));
    // Models without a rule are accepted under every procedure. Names are compared with their
    // case, so "dpr59_09_ace" is such a model, as are the utility documents and the user's own.
    for (const char* p : {"1", "2", "3", "4"})
        for (const char* m : {"dpr59_09_ace", "Documento vuoto", "Util-Componenti", "Mio modello", ""})
            EXPECT_FALSE(mVerificaLimiti::ModelloRifiutato(QString::fromLatin1(p), QString::fromLatin1(m)));

    // Refused, then accepted after a change of procedure.
    Banco b;
    // Procedure "2" accepts only Relazione_Tecnica_L10_91 from the list above, so this document is
    // refused; "4" accepts DPR59_09_AQE, so the same document passes later without being changed.
    b.a.c().CodiceProcedura = QStringLiteral("2");
    b.st().DatiModelloCorrente = QStringLiteral("DPR59_09_AQE?vlx?1.01?vlx?EDIFICIO");
    b.st().CreaDocumento(QStringLiteral("AQE"), QStringLiteral("DPR59_09_AQE"));
    b.pannello.SetNomeStampaCorrente(QStringLiteral("AQE"));
    b.a.messaggi.ClearReportlist();
    b.st().VerificaStampaProcedura(QStringLiteral("AQE"));
    // A refused document leaves only the preview: the pane moves there, the document commands are
    // hidden and both editing tabs are disabled.
    EXPECT_EQ(b.pannello.scheda, SchedaStampa::Anteprima);
    EXPECT_FALSE(b.pannello.gruppoVisibile[GruppoStampe::Documento]);
    EXPECT_FALSE(b.pannello.schedaAbilitata[SchedaStampa::Modifica]);
    EXPECT_FALSE(b.pannello.schedaAbilitata[SchedaStampa::Origine]);
    EXPECT_EQ(b.a.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{QStringLiteral("Attenzione! Stampa non valida!")});
    b.a.c().CodiceProcedura = QStringLiteral("4");
    b.st().VerificaStampaProcedura(QStringLiteral("AQE"));
    // Once accepted, the document undoes each of those changes, and the pane goes back to the
    // editing tab.
    EXPECT_EQ(b.pannello.scheda, SchedaStampa::Modifica);
    EXPECT_TRUE(b.pannello.gruppoVisibile[GruppoStampe::Documento]);
    EXPECT_TRUE(b.pannello.schedaAbilitata[SchedaStampa::Modifica]);
    EXPECT_TRUE(b.pannello.schedaAbilitata[SchedaStampa::Origine]);

    // A utility document, shown after a refused one: accepted, it gets the
    // document commands back and stays in the only tab it shows.
    b.a.c().CodiceProcedura = QStringLiteral("2");
    // Refuses the document again to bring back the hidden commands; the ASSERT makes sure the
    // utility document really starts from that state.
    b.st().VerificaStampaProcedura(QStringLiteral("AQE"));
    ASSERT_FALSE(b.pannello.gruppoVisibile[GruppoStampe::Documento]);
    b.st().CreaDocumento(QStringLiteral("Componenti"), Stampe::UtilComponenti);
    b.pannello.SetNomeStampaCorrente(QStringLiteral("Componenti"));
    b.pannello.SelezionaScheda(SchedaStampa::Anteprima);
    b.st().VerificaStampaProcedura(QStringLiteral("Componenti"));
    EXPECT_EQ(b.pannello.scheda, SchedaStampa::Anteprima);
    EXPECT_TRUE(b.pannello.gruppoVisibile[GruppoStampe::Documento]);
    EXPECT_TRUE(b.pannello.schedaAbilitata[SchedaStampa::Anteprima]);
}

TEST(StampePersonalizzate, DocumentiDiUtilita)
{
    // The two checks cover different sets that overlap: the plant indicators are both a utility
    // document and an internal model, while "Util-Componenti" is only the first. Both names are
    // matched with their case.
    EXPECT_TRUE(mStampePersonalizzate::DocumentoUtilita(QStringLiteral("Util-Componenti")));
    EXPECT_FALSE(mStampePersonalizzate::DocumentoUtilita(QStringLiteral("util-componenti")));
    EXPECT_TRUE(mStampePersonalizzate::DocumentoUtilita(QStringLiteral("Util-Indicatori di prestazione energetica di impianto")));
    EXPECT_TRUE(mStampePersonalizzate::ModelloInterno(QStringLiteral("Util-Indicatori di prestazione energetica di impianto")));
    EXPECT_TRUE(mStampePersonalizzate::ModelloInterno(QStringLiteral("Simboli_Unita_Misura")));
    EXPECT_FALSE(mStampePersonalizzate::ModelloInterno(QStringLiteral("Util-Componenti")));
}

namespace {

// Where each paragraph of the main text starts, and whether it starts a page.
QList<QPair<QString, bool>> Paragrafi(TextControl& c)
{
    QList<QPair<QString, bool>> p;
    // The carriage return and line feed pair comes first in the pattern, so it counts as one break
    // and not as two with an empty paragraph between them. U+2029 is Qt's own paragraph separator.
    const QStringList righe = c.Text().split(QRegularExpression(QStringLiteral("\r\n|\n|\u2029")));
    int pos = 0;
    for (const QString& r : righe) {
        // PageBreakBefore answers for the paragraph at the caret, so the caret is moved to each
        // start in turn. It is left at the last paragraph when the function returns.
        c.SetSelectionStart(pos);
        p.append({r, c.PageBreakBefore()});
        // The separator takes one caret position: after "Opaco a2", 8 characters long from 0, the
        // next paragraph starts at 9.
        pos += r.size() + 1;
    }
    return p;
}

} // namespace

TEST(StampePersonalizzate, DocumentoComponenti)
{
    Banco b;
    b.Modello(QStringLiteral("Componente_Opaco"), QString(), QStringLiteral("Opaco "), {QStringLiteral("CODICE")});
    b.Modello(QStringLiteral("Componente_Trasparente"), QString(), QStringLiteral("Finestra "), {QStringLiteral("CODICE")});
    b.Modello(QStringLiteral("Simboli_Unita_Misura"), QString(), QStringLiteral("Legenda"));
    // Makes the CODICE field print the id of the component being merged, so the final text tells
    // which component each report was made for.
    b.valori.extra = [&] { return b.st().StrutturaInStampa.GetAttrValue(QStringLiteral("id")); };
    const XmlNode strutture = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // Type "1" comes out with the opaque model and "2" with the window one; P1 has type "3", for
    // which no model is written here, and does not appear in the result. The ids mix capitals and
    // small letters to show how they are sorted.
    for (const auto& [id, tipo] : {std::pair{"B1", "1"}, {"A7", "2"}, {"a2", "1"}, {"P1", "3"}}) {
        const XmlNode s = strutture.NewChild(QStringLiteral("Struttura"));
        s.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
        s.NewChild(QStringLiteral("Tipo_Di_Componente")).NewChild(QStringLiteral("Codice"), QString::fromLatin1(tipo));
    }
    b.a.c().DocStruttureProgetto = strutture;

    b.st().CreaDocumentoComponenti(b.origine, true, true, true, true);
    auto p = Paragrafi(b.origine);
    QStringList testi;
    QList<bool> interruzioni;
    for (const auto& [t, i] : p) {
        testi << t;
        interruzioni << i;
    }
    // Opaque components come before windows, and within a group the ids are sorted without regard
    // to case: a2 precedes B1, though a plain character comparison would put the capital first.
    // The legend closes the document.
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Opaco a2"), QStringLiteral("Opaco B1"), QStringLiteral("Finestra A7"),
                                  QStringLiteral("Legenda")}))
        << b.origine.Text().toStdString();
    // The first report opens the document and has no page break; each later one and the legend
    // start a new page.
    EXPECT_EQ(interruzioni, (QList<bool>{false, true, true, true}));
    // No component is left for a merge after the build; the structures of
    // the project are read from a copy.
    EXPECT_EQ(b.st().StrutturaInStampa, XmlNode());
    EXPECT_TRUE(strutture.GetXml().contains(QStringLiteral("B1")));

    // Windows only: the A7 report still follows a page break (position 2).
    b.st().CreaDocumentoComponenti(b.origine, false, true, false, false);
    p = Paragrafi(b.origine);
    ASSERT_GE(p.size(), 2);
    // Read from the end of the list, so the check does not depend on what precedes the only
    // report.
    EXPECT_EQ(p.at(p.size() - 2).first, QStringLiteral("Finestra A7"));
    EXPECT_TRUE(p.at(p.size() - 2).second);
    EXPECT_EQ(p.last().first, QStringLiteral("Legenda"));
}

TEST(StampePersonalizzate, SalvaERiapriIlProgetto)
{
    Banco b;
    // Cleared first, so the flag found below was set by creating the document.
    b.a.p().ProgettoModificato = false;
    b.Nuovo(QStringLiteral("Relazione"), QStringLiteral("Comune di "));
    EXPECT_TRUE(b.a.p().ProgettoModificato);
    b.st().DatiModelloCorrente = QStringLiteral("M?vlx?1.01?vlx?ZONA");
    b.origine.SetText(QStringLiteral("Secondo"));
    b.st().CreaDocumento(QStringLiteral("Zone"), QStringLiteral("M"));
    // Back on the first one, the user types: the save stores the shown text.
    b.st().MostraDocumento(QStringLiteral("Relazione"), b.origine);
    // Showing a document and naming the current one are two steps. Both are needed here, since the
    // save has to know which record the shown text belongs to.
    b.pannello.SetNomeStampaCorrente(QStringLiteral("Relazione"));
    b.origine.SetSelectionStart(-1);
    Campo(b.origine, QStringLiteral("COMUNE"));
    b.origine.SetSelectionStart(-1);
    b.origine.SetSelectionText(QStringLiteral(" fine."));
    // Text and fields are taken before the save and without storing the document by hand, so what
    // the reopened project shows must have been stored by the save itself.
    const QString testo = b.origine.Text();
    const auto campi = Campi(b.origine);
    const QString percorso = b.a.Percorso(QStringLiteral("progetto.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(b.a.p(), percorso));

    // A second bench with its own store and panel, so that nothing found after loading can be left
    // over from the first.
    Banco c;
    ASSERT_TRUE(mFileOp::CaricaProgetto(c.a.p(), percorso));
    EXPECT_EQ(c.pannello.selettore, (QStringList{QStringLiteral("Relazione"), QStringLiteral("Zone")}));
    // Loading fills the chooser but selects nothing: no entry, no current name, and the editor in
    // mode 2 until a document is shown.
    EXPECT_EQ(c.pannello.voceSelezionata, -1);
    EXPECT_TRUE(c.pannello.nomeCorrente.isEmpty());
    EXPECT_EQ(c.origine.EditMode(), 2);
    c.pannello.SelezionaVoce(0);
    c.st().MostraDocumento(QStringLiteral("Relazione"), c.origine);
    EXPECT_EQ(testo, QStringLiteral("Comune di \u00abCOMUNE\u00bb fine."));
    EXPECT_EQ(c.origine.Text(), testo);
    EXPECT_EQ(Campi(c.origine), campi);
    EXPECT_EQ(c.origine.EditMode(), 0);
    // The header of the model is not shown anywhere, yet showing a document restores it: the scope
    // changes with each document, from EDIFICIO_ZONA here to ZONA for the second one.
    EXPECT_EQ(c.st().DatiModelloCorrente, QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO_ZONA"));
    c.st().MostraDocumento(QStringLiteral("Zone"), c.origine);
    EXPECT_EQ(c.origine.Text(), QStringLiteral("Secondo"));
    EXPECT_EQ(c.st().DatiModelloCorrente, QStringLiteral("M?vlx?1.01?vlx?ZONA"));

    // New project: the store is empty again.
    mFileOp::NuovoProgetto(c.a.p());
    EXPECT_TRUE(c.st().ElencoDocumenti().isEmpty());
    EXPECT_TRUE(c.pannello.selettore.isEmpty());
    // The store is emptied but not removed: its root node is still there, ready for new documents.
    EXPECT_EQ(c.a.c().DocStampePersonalizzate.GetTag(), QStringLiteral("Stampe_Personalizzate"));
}

TEST(StampePersonalizzate, AggiornamentoDopoIlCalcolo)
{
    Banco b;
    int eliminati = 0;
    b.st().EliminaFileTemporanei = [&] { ++eliminati; };
    eliminati = 0;
    b.Nuovo(QStringLiteral("D"), QStringLiteral("Valore: "));
    b.origine.SetSelectionStart(-1);
    Campo(b.origine, QStringLiteral("COMUNE"));
    b.valori.valori = {{QStringLiteral("COMUNE"), QStringLiteral("Asti")}};
    // The merge after a calculation takes its subject from the chooser, so an entry is selected;
    // the last check finds its name in the request for values.
    b.pannello.zone = {QStringLiteral("Edificio")};
    b.pannello.zonaSelezionata = 0;

    // Pane hidden: only the pictures go, the document is marked for later.
    b.pannello.pannelloVisibile = false;
    b.st().AggiornaDopoCalcolo();
    EXPECT_EQ(eliminati, 1);
    EXPECT_TRUE(b.pannello.aggiorna);
    EXPECT_EQ(Campi(b.origine).at(0).second, QStringLiteral("\u00abCOMUNE\u00bb"));

    // On the "Origine" tab the codes stay (not forced).
    b.pannello.pannelloVisibile = true;
    b.pannello.scheda = SchedaStampa::Origine;
    b.st().AggiornaDopoCalcolo();
    // The pending mark set while the pane was hidden is cleared even though this tab goes on
    // showing codes.
    EXPECT_FALSE(b.pannello.aggiorna);
    EXPECT_EQ(Campi(b.origine).at(0).second, QStringLiteral("\u00abCOMUNE\u00bb"));

    b.pannello.scheda = SchedaStampa::Anteprima;
    b.st().AggiornaDopoCalcolo();
    EXPECT_EQ(Campi(b.origine).at(0).second, QStringLiteral("Asti"));
    EXPECT_EQ(b.valori.nomi.last(), QStringLiteral("Edificio"));
}

TEST(StampePersonalizzate, ModelliDelComponente)
{
    Banco b;
    // Each model's text is its own file name, so the paragraphs of the result tell which models
    // were loaded and in what order. No Componente_Trasparente is written, which is what the last
    // row needs.
    for (const char* m : {"Componente_Opaco", "Verifica_Igrometrica_Opaco", "Opaco_Massa_Trasmittanza",
                          "Opaco_Massa_Trasmittanza_Struttura_Generica", "Componente_Pavimento"})
        b.Modello(QString::fromLatin1(m), QString(), QString::fromLatin1(m));
    // Builds just the nodes the rows vary: the origin of the data and the two checks.
    const auto struttura = [](const char* origine, const char* igrometrica, const char* sfasamento) {
        const XmlNode s = XmlNode::NuovoDocumento(QStringLiteral("Struttura"));
        const XmlNode dati = s.NewChild(QStringLiteral("Dati_Componente"));
        dati.NewChild(QStringLiteral("Origine_Dei_Dati")).NewChild(QStringLiteral("Descrizione"), QString::fromUtf8(origine));
        const XmlNode v = dati.NewChild(QStringLiteral("Verifiche"));
        v.NewChild(QStringLiteral("Verifica_Igrometrica"), QString::fromLatin1(igrometrica));
        v.NewChild(QStringLiteral("Sfasamento"), QString::fromLatin1(sfasamento));
        return s;
    };
    struct Caso
    {
        int tipo;
        XmlNode struttura;
        QStringList attesi;
    };
    // For type 0 the moisture model is added only when its check is True, and the origin
    // "Inserimento manuale" picks the variant of the mass model for a generic structure. With
    // "Archivio" and the check False the result is Componente_Opaco and the plain mass model. Type
    // 2 gets just its own model.
    const Caso casi[] = {
        {0, struttura("Inserimento manuale", "True", "True"),
         {QStringLiteral("Componente_Opaco"), QStringLiteral("Verifica_Igrometrica_Opaco"),
          QStringLiteral("Opaco_Massa_Trasmittanza_Struttura_Generica")}},
        {0, struttura("Archivio", "False", "True"),
         {QStringLiteral("Componente_Opaco"), QStringLiteral("Opaco_Massa_Trasmittanza")}},
        {2, struttura("Archivio", "True", "True"), {QStringLiteral("Componente_Pavimento")}},
        {1, struttura("Archivio", "True", "True"), {}},   // no window model installed: nothing added
    };
    for (const Caso& c : casi) {
        // The models are appended to this control, so the previous row's result has to be cleared
        // first.
        b.appoggio.ClearAll();
        b.st().StrutturaInStampa = c.struttura;
        b.st().CaricaModelloComponente(c.tipo);
        const auto p = Paragrafi(b.appoggio);
        QStringList testi;
        for (int i = 0; i < p.size(); ++i) {
            // Empty paragraphs between the models are skipped; what matters is the order of the
            // texts and that each one after the first starts a page.
            if (!p.at(i).first.isEmpty())
                testi << p.at(i).first;
            // Each appended model starts a page.
            if (i > 0 && !p.at(i).first.isEmpty())
                EXPECT_TRUE(p.at(i).second) << p.at(i).first.toStdString();
        }
        EXPECT_EQ(testi, c.attesi) << c.tipo;
    }
}

TEST(StampePersonalizzate, NuovoProgettoEliminaLeImmaginiTemporanee)
{
    Banco b;
    FileTemporaneiStampa file;
    b.st().EliminaFileTemporanei = [&file] { file.EliminaFile(); };
    // The picture is written by the function passed in, at the path the temporary file object
    // chooses for it.
    ASSERT_TRUE(file.Sostituisci(FileTemporaneiStampa::TargaEnergetica, [](const QString& percorso) {
        return ScriviByte(percorso, "png");
    }));
    const QString percorso = file.Percorso(FileTemporaneiStampa::TargaEnergetica);
    ASSERT_TRUE(QFileInfo::exists(percorso));
    b.Nuovo(QStringLiteral("D"));
    // Reports a change in the shown document, so the project is certainly marked when the new one
    // is started.
    b.st().DocumentoMostratoModificato();
    mFileOp::NuovoProgetto(b.a.p());
    EXPECT_FALSE(QFileInfo::exists(percorso));
    EXPECT_TRUE(b.st().ElencoDocumenti().isEmpty());
    EXPECT_EQ(b.origine.EditMode(), 2);
    // Emptying the editor for a new project must not count as the user's typing, or a project just
    // created would ask to be saved.
    EXPECT_FALSE(b.a.p().ProgettoModificato);
    // Typing in the shown document marks the project.
    b.st().DocumentoMostratoModificato();
    EXPECT_TRUE(b.a.p().ProgettoModificato);
}

namespace {

// Documents saved by older builds may hold separate fields (and tables) of a
// part under one id: text inserted into a document kept its ids.
struct CasoIdRipetuti
{
    const char* nome;
    QStringList principale;   // the merge fields of the main text, by code
    QStringList intestazione;
    // The pair {B, A} means that B is saved under A's id, while its code and text stay its own.
    QList<QPair<QString, QString>> ripetuti;   // (field, the field whose id it was given)
    QString grassetto;   // a field whose middle is bold: three runs, one field
    bool tabelle = false;   // each main field in a table of its own, every table under id 1
    bool inserito = false;   // inserted after a field "X" instead of read alone
};

// The document of the case as it was saved, and the ids its fields had
// before they were made to repeat.
QByteArray DocumentoConIdRipetuti(const CasoIdRipetuti& k, QMap<QString, int>& ids)
{
    DocumentoTestoRicco m;
    if (!k.intestazione.isEmpty()) {
        m.SetHeaderFooter(Parte::Intestazione);
        m.SetHeaderFooterSelect(Parte::Intestazione);
        for (const QString& codice : k.intestazione) {
            // Remembers the id each code had when it was inserted. The map is not changed when ids
            // are made to repeat, so the tests can tell which field should keep its id.
            ids[codice] = Campo(m, codice);
            m.SetSelectionText(QStringLiteral(" "));
        }
        m.SetHeaderFooterSelect(Parte::Principale);
    }
    for (const QString& codice : k.principale) {
        if (k.tabelle) {
            // One more than the fields recorded so far, so the tables are numbered 1, 2, 3. This
            // holds because the cases with tables have no header fields, which would be counted
            // too.
            const int tabella = int(ids.size()) + 1;
            m.SetSelectionText(QStringLiteral("\n"));
            EXPECT_TRUE(m.TableInsert(1, 2, AllaPosizione, tabella));
            // Moves the caret into the first cell, so the field goes inside the table and not
            // after it.
            m.SetSelectionStart(m.TableCellStart(tabella, 1, 1) - 1);
        }
        ids[codice] = Campo(m, codice);
        m.SetSelectionText(QStringLiteral(" "));
    }
    // Where each field's run is, found by its code (the walk by id is what is under test).
    const auto tratto = [&m](const QString& codice) {
        // Returns a cursor that selects the first run whose data ends with a Tab and the code.
        // Including the Tab keeps a code from matching the end of a longer one. On a field split
        // into several runs it would select only the first, so the bold field is not among those
        // given another id.
        for (int parte : {Parte::Principale, Parte::Intestazione}) {
            QTextDocument* doc = m.DocumentoParte(parte);
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().property(ProprietaCampo::Dati).toString().endsWith(u'\t' + codice)) {
                        QTextCursor c(doc);
                        c.setPosition(it.fragment().position());
                        c.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
                        return c;
                    }
        }
        ADD_FAILURE() << codice.toStdString();
        return QTextCursor();
    };
    if (!k.grassetto.isEmpty()) {
        QTextCursor c = tratto(k.grassetto);
        // Selects the second character only: in the three characters of «A» that is the letter,
        // which leaves one plain character on each side.
        c.setPosition(c.selectionStart() + 1);
        c.setPosition(c.position() + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        c.mergeCharFormat(f);
        int frammenti = 0;
        for (QTextBlock b = m.DocumentoParte(Parte::Principale)->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                frammenti += it.fragment().charFormat().intProperty(ProprietaCampo::Id) == ids.value(k.grassetto);
        // Qt starts a new fragment wherever the format changes, so the one field now spans three.
        // This makes sure the case really holds a split field before the reading is tested.
        EXPECT_EQ(frammenti, 3);
    }
    for (const auto& [codice, come] : k.ripetuti) {
        QTextCursor c = tratto(codice);
        QTextCharFormat f;
        // Merging a format with a single property changes the id and leaves the rest of the
        // field's format, its data included, as it was.
        f.setProperty(ProprietaCampo::Id, ids.value(come));
        c.mergeCharFormat(f);
    }
    if (k.tabelle)
        for (int id = 2; id <= k.principale.size(); ++id) {
            // Starts from table 2, as the first keeps id 1. Each table is looked up while its id
            // is still its own, so giving the earlier ones id 1 does not hide it.
            QTextTable* t = DocumentoTestoRicco::TrovaTabella(m.DocumentoParte(Parte::Principale), id);
            EXPECT_NE(t, nullptr);
            QTextTableFormat f = t->format();
            f.setProperty(ProprietaIdTabella, 1);
            t->setFormat(f);
        }
    QByteArray byte;
    EXPECT_TRUE(m.SaveToBytes(byte, FormatoTesto::NativoSalva)) << m.UltimoErrore().toStdString();
    return byte;
}

// (code, id) of every field the walk reaches in a part, each id once.
QList<QPair<QString, int>> Percorso(TextControl& c, int parte)
{
    QList<QPair<QString, int>> campi;
    QSet<int> visti;
    c.SetHeaderFooterSelect(parte);
    // With a shared id the next field could be one already seen, and the walk would go round
    // without end. Stopping at the first repeated id turns that into a short list, which the
    // comparison with the expected codes then reports.
    for (int id = c.NextField(0); id != 0 && !visti.contains(id); id = c.NextField(id)) {
        visti.insert(id);
        c.SetCurrentFieldId(id);
        campi.append({c.FieldData().section(QLatin1Char('\t'), 1), id});
    }
    c.SetHeaderFooterSelect(Parte::Principale);
    return campi;
}

} // namespace

// A stored document whose separate fields share an id is read with one id
// per field: the walk reaches each field, the merge fills each with its own
// value, each table is found by its own id; the first keeps its id and the
// others take ids no part uses. A document without repeats reads as it was.
TEST(StampePersonalizzate, CampiETabelleConLoStessoIdLettiSeparati)
{
    const QString a = QStringLiteral("A"), b_ = QStringLiteral("B"), c_ = QStringLiteral("C");
    const QString h1 = QStringLiteral("H1"), h2 = QStringLiteral("H2"), h3 = QStringLiteral("H3");
    const QString t1 = QStringLiteral("T1"), t2 = QStringLiteral("T2"), t3 = QStringLiteral("T3");
    // The alternating case gives the ids of A, B, C and D the pattern 1, 2, 1, 2, so equal ids are
    // not next to each other. The bold case is the opposite: three runs with one id that must
    // remain one field. The last row checks that a header and a split field alone cause no change.
    const CasoIdRipetuti casi[] = {
        {"due campi con un id", {a, b_}, {}, {{b_, a}}, {}},
        {"tre campi con un id", {a, b_, c_}, {}, {{b_, a}, {c_, a}}, {}},
        {"due coppie alternate", {a, b_, c_, QStringLiteral("D")}, {}, {{c_, a}, {QStringLiteral("D"), b_}}, {}},
        {"campo in grassetto nel mezzo", {a, b_}, {}, {{b_, a}}, a},
        {"ripetuti nell'intestazione", {a}, {h1, h2, h3}, {{h3, h1}}, {}},
        {"tabelle con un id", {t1, t2, t3}, {}, {}, {}, true},
        {"tabelle e campi con un id", {t1, t2}, {}, {{t2, t1}}, {}, true},
        {"inserito in un documento", {a, b_, c_}, {}, {{c_, a}}, {}, false, true},
        {"senza ripetizioni", {a, b_, c_}, {h1}, {}, b_},
    };
    for (const CasoIdRipetuti& k : casi) {
        SCOPED_TRACE(k.nome);
        Banco b;
        QMap<QString, int> ids;
        const QByteArray salvato = DocumentoConIdRipetuti(k, ids);
        DocumentoTestoRicco& d = b.appoggio;
        QStringList principale = k.principale;
        if (k.inserito) {
            // The target already has a field of its own, so the inserted ids can clash with it as
            // well as with each other.
            Campo(d, QStringLiteral("X"));
            principale.prepend(QStringLiteral("X"));
            ASSERT_TRUE(d.LoadFromBytes(salvato, FormatoTesto::NativoCarica, true)) << d.UltimoErrore().toStdString();
        } else {
            ASSERT_TRUE(d.LoadFromBytes(salvato, FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        }
        // Codes that were saved under another field's id; these are expected to come back with a
        // new one.
        QSet<QString> rinumerati;
        for (const auto& r : k.ripetuti)
            rinumerati.insert(r.first);
        // The largest id the stored document uses.
        int massimo = 0;
        // The replaced ids are left out because they are no longer in the saved document. The
        // maximum covers main text and header together, as a new id must be free in both.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            if (!rinumerati.contains(it.key()))
                massimo = std::max(massimo, it.value());

        // The parts with their fields in text order (a header only where there is one).
        QList<std::pair<int, QStringList>> parti{{Parte::Principale, principale}};
        if (!k.intestazione.isEmpty())
            parti.append({Parte::Intestazione, k.intestazione});
        EXPECT_EQ(d.HeaderFooter(), k.intestazione.isEmpty() ? 0 : Parte::Intestazione);
        for (const auto& [parte, codici] : parti) {
            SCOPED_TRACE(parte);
            // Reads the ids straight from the text document and not through NextField, so fields
            // left out by the walk and ids still repeated show up separately.
            const QList<int> inOrdine = DocumentoTestoRicco::CampiInOrdine(d.DocumentoParte(parte));
            EXPECT_EQ(inOrdine.size(), codici.size());
            EXPECT_EQ(QSet<int>(inOrdine.cbegin(), inOrdine.cend()).size(), inOrdine.size());
            const auto percorso = Percorso(d, parte);
            QStringList visitati;
            for (const auto& [codice, id] : percorso) {
                visitati << codice;
                // Reading into a document that already has fields may change any of the ids, so
                // for this case only the codes and their order are checked.
                if (k.inserito)
                    continue;
                // The first of a repeated id keeps it, the others take new ones.
                if (rinumerati.contains(codice))
                    EXPECT_GT(id, massimo) << codice.toStdString();
                else
                    EXPECT_EQ(id, ids.value(codice)) << codice.toStdString();
            }
            EXPECT_EQ(visitati, codici);
        }
        if (k.tabelle) {
            const QList<int> tabelle = d.TableIds();
            ASSERT_EQ(tabelle.size(), k.principale.size());
            EXPECT_EQ(tabelle.first(), 1);
            EXPECT_EQ(QSet<int>(tabelle.cbegin(), tabelle.cend()).size(), tabelle.size());
            // Each table is reached by its own id and its first cell must hold the matching field,
            // so ids given in the wrong order would show here.
            for (int i = 0; i < tabelle.size(); ++i)
                EXPECT_EQ(d.TableCellText(tabelle[i], 1, 1), QStringLiteral("\u00ab%1\u00bb").arg(k.principale[i]));
        }
        // Runs before the merge, which changes the text of the fields. Saving again must give the
        // same bytes, so reading a document without repeats alters nothing.
        if (k.ripetuti.isEmpty() && !k.tabelle) {
            QByteArray riletto;
            ASSERT_TRUE(d.SaveToBytes(riletto, FormatoTesto::NativoSalva));
            EXPECT_TRUE(riletto == salvato);
        }

        // The merge puts each value in its own field, in the main text and the header.
        for (const QString& codice : principale + k.intestazione)
            b.valori.valori.insert(codice, QStringLiteral("valore di ") + codice);
        // The values differ from code to code, so a value that lands in the wrong field is seen
        // and not mistaken for the right one.
        QString nome = QStringLiteral("Edificio");
        b.st().CompilaCampi(d, true, nome, false);
        for (const auto& [parte, codici] : parti) {
            QList<QPair<QString, QString>> attesi;
            for (const QString& codice : codici)
                attesi.append({codice, QStringLiteral("valore di ") + codice});
            QList<QPair<QString, QString>> uniti;
            for (const auto& [codice, id] : Percorso(d, parte)) {
                // Percorso leaves the main text selected when it returns, so the part is selected
                // again before its fields are read.
                d.SetHeaderFooterSelect(parte);
                d.SetCurrentFieldId(id);
                uniti.append({codice, d.CurrentFieldText()});
            }
            d.SetHeaderFooterSelect(Parte::Principale);
            EXPECT_EQ(uniti, attesi) << parte;
        }
        const QString testo = d.Text();
        // Counted in the whole text: a field split into three runs must receive its value once,
        // and not once for each run.
        for (const QString& codice : principale)
            EXPECT_EQ(testo.count(QStringLiteral("valore di ") + codice), 1) << codice.toStdString();
        if (k.tabelle) {
            const QList<int> tabelle = d.TableIds();
            for (int i = 0; i < tabelle.size(); ++i)
                EXPECT_EQ(d.TableCellText(tabelle[i], 1, 1), QString(QStringLiteral("valore di ") + k.principale[i]));
        }
    }
}
