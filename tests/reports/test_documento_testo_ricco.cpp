// The rich-text document: fields, tables, formatting, find, undo, the
// native bytes, RTF, PDF and the DOC converter.

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include "supporto_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// Packs a colour with red in the lowest byte, then green, then blue, the order in which
// AttributiDelleCelle unpacks it again. Rgb(200, 10, 20) gives 200 + 10 * 256 + 20 * 65536 =
// 1313480. Nothing is masked, so each component must lie in 0..255 or it spills into the next one.
constexpr std::uint32_t Rgb(int r, int g, int b) { return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16); }

// Gives each test its own temporary folder with a small picture in it. GoogleTest builds a new
// fixture object per test, and QTemporaryDir removes the folder when that object goes, so files
// written by one test are not found by another.
class DocumentoProva : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object comes first, because the documents and the picture code rest on
        // Qt's GUI classes. A failed ASSERT in SetUp keeps the test body from running, so the
        // tests can count on the folder and the picture.
        report_test::Applicazione();
        ASSERT_TRUE(dir.isValid());
        immagine = dir.filePath(QStringLiteral("figura.png"));
        ASSERT_TRUE(report_test::ScriviImmagine(immagine));
    }

    // A merge field with the code, shown «CODE», as the code mode leaves it.
    int CampoUnione(DocumentoTestoRicco& d, const QString& codice)
    {
        // The setters below take no id: they act on the current field, which InsertField has just
        // made the new one. Another insertion or a change of current field between these lines
        // would put the data and the flags on the wrong field.
        const int id = d.InsertField(QStringLiteral("\u00ab") + codice + QStringLiteral("\u00bb"));
        // The code follows a tab, and the walks below get it back with section('\t', 1):
        // "MERGEFIELD\tCOMUNE" gives "COMUNE".
        d.SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
        d.SetFieldDeleteable(true);
        d.SetFieldEditable(false);
        d.SetFieldAttribute(16);
        return id;
    }

    // The document of the round trip: header, footer with the page number,
    // tables 12 and 100, a merge field, a picture at 40 %, property 6.
    void Completo(DocumentoTestoRicco& d)
    {
        d.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
        // Typing goes into the selected part, so each part is selected before it is written.
        // ASSERT macros return from the function they stand in, which must therefore return void;
        // a failure here ends Completo but not the test that called it.
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Intestazione));
        d.SetSelectionText(QStringLiteral("Relazione tecnica"));
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::PiePagina));
        d.SetParagraphAlignment(1);
        d.SetSelectionText(QStringLiteral("Pagina "));
        d.InsertField(QStringLiteral("1"));
        d.SetFieldKind(TipoCampo::NumeroPagina);
        // Back to the main text before the body is written; without this the tables and the merge
        // field would end up in the footer.
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Principale));

        d.SetSelectionBold(true);
        d.SetSelectionText(QStringLiteral("Comune: "));
        d.SetSelectionBold(false);
        CampoUnione(d, QStringLiteral("COMUNE"));
        d.SetSelectionText(QStringLiteral("\n"));
        ASSERT_TRUE(d.TableInsert(2, 3, AllaPosizione, 12));
        ASSERT_TRUE(d.SetTableCellText(12, 1, 1, QStringLiteral("Mese")));
        // Row or column 0 stands for the whole range: (1, 0) is the entire first row, (0, 0) the
        // entire table, (0, 1) the first column. The round trip reads these values back from other
        // cells of the range, such as (1, 3) for this one.
        ASSERT_TRUE(d.SetTableCellAttribute(12, 1, 0, AttributoCella::Sfondo, int(Rgb(221, 221, 221))));
        ASSERT_TRUE(d.SetTableCellAttribute(12, 0, 0, AttributoCella::DistanzaSopra, 60));
        ASSERT_TRUE(d.SetTableCellAttribute(12, 0, 1, AttributoCella::Larghezza, 2000));
        ASSERT_TRUE(d.SetTableCellAttribute(12, 2, 0, AttributoCella::AllineamentoVerticale, 1));
        // -1 moves the caret to the end of the text, out of the table. Without it the next text
        // would be typed where the caret was left, inside the table, and not after it.
        d.SetSelectionStart(-1);
        d.SetSelectionText(QStringLiteral("Dopo la tabella"));
        d.SetSelectionText(QStringLiteral("\n"));
        ASSERT_TRUE(d.TableInsert(1, 2, AllaPosizione, 100));
        ASSERT_TRUE(d.SetTableCellText(100, 1, 2, QStringLiteral("\u03b7 rendimento")));
        ASSERT_TRUE(d.SetTableCellAttribute(100, 1, 2, AttributoCella::LineaSotto, 1));
        d.SetSelectionStart(-1);
        // The two 40s are percentages of width and height. The picture is 50 x 30 pixels, so it is
        // shown at 20 x 12, the size that the native and the RTF tests look for.
        ASSERT_TRUE(d.InsertPicture(immagine, AllaPosizione, 40, 40));
        d.SetProperty(ProprietaIntestazioneModello, QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO_ZONA"));
    }

    QTemporaryDir dir;
    QString immagine;
};

// The runs of a part with their field ids.
QString Descrivi(DocumentoTestoRicco& d)
{
    // Turns the document into one string, so that two documents can be compared with a single
    // EXPECT_EQ that shows the difference. It works through the selected part and the current
    // field, and so changes both in the document it describes.
    QString s;
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        // A header or footer that the document does not have cannot be selected, as
        // PartiEProprieta shows, so it is passed over instead of being described with another
        // part's text.
        if (parte != Parte::Principale && !(d.HeaderFooter() & parte))
            continue;
        s += QStringLiteral("[%1]").arg(parte);
        d.SetHeaderFooterSelect(parte);
        s += d.Text();
        // NextField(0) gives the first field of the selected part and 0 marks the end, so 0 is
        // never the id of a field.
        for (int id = d.NextField(0); id; id = d.NextField(id)) {
            d.SetCurrentFieldId(id);
            // The two texts go in with one arg call, which fills both places in one pass, so a
            // percent sign in the first cannot swallow the second. For the merge field of Completo
            // the tail reads 0|1|16 and then its start: not editable, deleteable, attribute 16.
            s += QStringLiteral("{%1|%2|%3|%4|%5|%6|%7|%8}")
                     .arg(id)
                     .arg(d.CurrentFieldText(), d.FieldData())
                     .arg(d.FieldKind())
                     .arg(d.FieldEditable())
                     .arg(d.FieldDeleteable())
                     .arg(d.FieldAttribute())
                     .arg(d.CurrentFieldStart());
        }
    }
    // Leaves the main text selected, because the callers go on to read fields and tables of the
    // main text.
    d.SetHeaderFooterSelect(Parte::Principale);
    return s;
}

} // namespace

TEST_F(DocumentoProva, SalvaECaricaIlFormatoNativo)
{
    DocumentoTestoRicco d;
    Completo(d);
    QByteArray primo;
    ASSERT_TRUE(d.SaveToBytes(primo, FormatoTesto::NativoSalva)) << d.UltimoErrore().toStdString();

    DocumentoTestoRicco l;
    // A value set before loading must be gone afterwards: a load replaces the properties along
    // with the text. ClearAll behaves differently and keeps them, as PartiEProprieta checks.
    l.SetProperty(7, QStringLiteral("di un altro documento"));
    ASSERT_TRUE(l.LoadFromBytes(primo, FormatoTesto::NativoCarica)) << l.UltimoErrore().toStdString();
    EXPECT_EQ(l.Property(7), QString());
    QByteArray secondo;
    ASSERT_TRUE(l.SaveToBytes(secondo, FormatoTesto::NativoSalva));
    EXPECT_EQ(secondo, primo);   // byte-stable

    // Equal bytes alone would not prove enough: something the writer leaves out would be missing
    // from both saves alike. Comparing the loaded document with the one built by hand catches such
    // a loss, and so do the single values checked below.
    EXPECT_EQ(Descrivi(l), Descrivi(d));
    EXPECT_EQ(l.HeaderFooter(), Parte::Intestazione | Parte::PiePagina);
    EXPECT_EQ(l.Property(6), QStringLiteral("Documento vuoto?vlx?1.01?vlx?EDIFICIO_ZONA"));
    EXPECT_EQ(l.TableIds(), (QList<int>{12, 100}));
    EXPECT_EQ(l.TableCellText(12, 1, 1), QStringLiteral("Mese"));
    EXPECT_EQ(l.TableCellText(100, 1, 2), QStringLiteral("\u03b7 rendimento"));
    // Read from column 3 although it was set with column 0, so the value must have reached each
    // cell of the row and survived the file there. The next two checks do the same for a value set
    // on the whole table and for a column width.
    EXPECT_EQ(l.TableCellAttribute(12, 1, 3, AttributoCella::Sfondo), int(Rgb(221, 221, 221)));
    EXPECT_EQ(l.TableCellAttribute(12, 2, 2, AttributoCella::DistanzaSopra), 60);
    EXPECT_EQ(l.TableCellAttribute(12, 2, 1, AttributoCella::Larghezza), 2000);
    EXPECT_EQ(l.TableCellAttribute(12, 2, 3, AttributoCella::AllineamentoVerticale), 1);
    EXPECT_EQ(l.TableCellAttribute(100, 1, 2, AttributoCella::LineaSotto), 1);
    EXPECT_EQ(l.PageWidth(), d.PageWidth());
    EXPECT_EQ(l.PageMarginTop(), d.PageMarginTop());

    // The merge field, shown «COMUNE», with its flags and attribute.
    l.SetCurrentFieldId(l.NextField(0));
    EXPECT_EQ(l.CurrentFieldText(), QStringLiteral("\u00abCOMUNE\u00bb"));
    EXPECT_EQ(l.FieldData(), QStringLiteral("MERGEFIELD\tCOMUNE"));
    EXPECT_EQ(l.FieldKind(), TipoCampo::Unione);
    EXPECT_TRUE(l.FieldDeleteable());
    EXPECT_FALSE(l.FieldEditable());
    EXPECT_EQ(l.FieldAttribute(), 16);

    // The picture: its bytes and its 40 % size.
    ASSERT_EQ(l.Immagini().size(), 1);
    QFile f(immagine);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stored bytes must equal the file on disk, so the picture is kept as it was read and not
    // encoded again.
    EXPECT_EQ(l.Immagini().first(), f.readAll());
    QTextImageFormat fi;
    // Looks for the picture in the Qt document itself, run by run, because its shown size is kept
    // in the image format of its run. If no run held a picture, fi would stay empty and both size
    // checks below would fail.
    for (QTextBlock b = l.DocumentoParte(0)->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                fi = it.fragment().charFormat().toImageFormat();
    EXPECT_DOUBLE_EQ(fi.width(), 20.0);
    EXPECT_DOUBLE_EQ(fi.height(), 12.0);

    // Inside the program format 5 bytes are the native bytes, fields kept.
    QByteArray cinque;
    // The same format constant behaves differently with a path: Save to a file writes real RTF, as
    // RtfConTestataTabelleCampiEImmagini shows, while the byte calls keep the native form and with
    // it the fields.
    ASSERT_TRUE(l.SaveToBytes(cinque, FormatoTesto::Rtf));
    EXPECT_EQ(cinque, primo);
    DocumentoTestoRicco daCinque;
    ASSERT_TRUE(daCinque.LoadFromBytes(cinque, FormatoTesto::Rtf));
    EXPECT_EQ(Descrivi(daCinque), Descrivi(d));

    // To a file and back.
    const QString file = dir.filePath(QStringLiteral("documento.txw"));
    ASSERT_TRUE(l.Save(file, FormatoTesto::NativoSalva));
    DocumentoTestoRicco daFile;
    ASSERT_TRUE(daFile.Load(file, FormatoTesto::NativoCarica));
    QByteArray terzo;
    ASSERT_TRUE(daFile.SaveToBytes(terzo, FormatoTesto::NativoSalva));
    EXPECT_EQ(terzo, primo);
}

TEST_F(DocumentoProva, InserireUnDocumentoDaNuoviIdAiCampiEAlleTabelleGiaUsati)
{
    // Two models written apart both number their fields and tables from 1;
    // appended one to the other, every field is still reached by the walk and
    // every table by its own id.
    const auto modello = [this](const QString& codice, int tabella) {
        // A fresh document for each model makes its numbering start again, which is what produces
        // the clashes. The checks in this lambda are EXPECT and not ASSERT because it returns a
        // value, and ASSERT needs a void function.
        DocumentoTestoRicco m;
        CampoUnione(m, codice);
        m.SetSelectionStart(-1);
        m.SetSelectionText(QStringLiteral("\n"));
        EXPECT_TRUE(m.TableInsert(1, 2, AllaPosizione, tabella));
        EXPECT_TRUE(m.SetTableCellText(tabella, 1, 1, codice));
        QByteArray b;
        EXPECT_TRUE(m.SaveToBytes(b, FormatoTesto::NativoSalva));
        return b;
    };
    DocumentoTestoRicco d;
    ASSERT_TRUE(d.LoadFromBytes(modello(QStringLiteral("PRIMO"), 1), FormatoTesto::NativoCarica));
    d.SetSelectionStart(-1);
    // The last argument makes the load insert at the caret instead of replacing the document. The
    // caret is therefore moved to the end first, so that the texts follow one another in the order
    // PRIMO, SECONDO, TERZO.
    ASSERT_TRUE(d.LoadFromBytes(modello(QStringLiteral("SECONDO"), 1), FormatoTesto::NativoCarica, true));
    d.SetSelectionStart(-1);
    ASSERT_TRUE(d.LoadFromBytes(modello(QStringLiteral("TERZO"), 7), FormatoTesto::NativoCarica, true));

    QStringList codici;
    QSet<int> ids;
    // The ids already seen also end the loop: if two fields shared an id, the walk could return to
    // an earlier field and never reach 0. A repeated id then shows up as a wrong list of codes and
    // not as a test that hangs.
    for (int id = d.NextField(0); id != 0 && !ids.contains(id); id = d.NextField(id)) {
        ids.insert(id);
        d.SetCurrentFieldId(id);
        codici << d.FieldData().section(QLatin1Char('\t'), 1);
    }
    EXPECT_EQ(codici, (QStringList{"PRIMO", "SECONDO", "TERZO"}));
    // The first table keeps 1, the clashing one gets a new id, the free one keeps 7.
    const QList<int> tabelle = d.TableIds();
    // The size is asserted because the lines below index the list. Nothing is said about the value
    // of the new id, just that the three differ and that the table at index 1 holds the text of
    // the second model.
    ASSERT_EQ(tabelle.size(), 3);
    EXPECT_EQ(tabelle[0], 1);
    EXPECT_EQ(tabelle[2], 7);
    EXPECT_EQ(QSet<int>(tabelle.begin(), tabelle.end()).size(), 3);
    EXPECT_EQ(d.TableCellText(tabelle[1], 1, 1), QStringLiteral("SECONDO"));
}

// A text inserted with more fields than the document holds: the ids its
// clashing fields take are free in both texts, so no id stands for two
// fields and the walk by id reaches every field once, in the text's order.
TEST_F(DocumentoProva, TestoInseritoConPiuCampiDelDocumento)
{
    // One case: how many fields the loaded document has, and how many the text inserted after it
    // has.
    struct Caso
    {
        int nelDocumento;
        int inseriti;
    };
    // In {1, 3} the document uses id 1 and the inserted text 1, 2 and 3. Looking at the document
    // alone, 2 would seem free for the clashing field, yet the inserted text already uses it. {3,
    // 1} turns the sizes round, {2, 2} clashes throughout and {0, 2} has no clash.
    const Caso casi[] = {{1, 3}, {2, 5}, {3, 1}, {2, 2}, {0, 2}};
    const auto testo = [this](const QString& prefisso, int campi) {
        DocumentoTestoRicco m;
        for (int i = 1; i <= campi; ++i) {
            CampoUnione(m, prefisso + QString::number(i));
            // The caret goes past the field before the space is typed, so the space stays outside
            // it and keeps neighbouring fields apart.
            m.SetSelectionStart(-1);
            m.SetSelectionText(QStringLiteral(" "));
        }
        m.SetSelectionText(QStringLiteral("fine\n"));
        QByteArray b;
        EXPECT_TRUE(m.SaveToBytes(b, FormatoTesto::NativoSalva));
        return b;
    };
    for (const Caso& k : casi) {
        // Adds the sizes, such as "1 + 3", to failure messages, since the same checks run for each
        // case.
        SCOPED_TRACE(testing::Message() << k.nelDocumento << " + " << k.inseriti);
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.LoadFromBytes(testo(QStringLiteral("A"), k.nelDocumento), FormatoTesto::NativoCarica));
        d.SetSelectionStart(-1);
        ASSERT_TRUE(d.LoadFromBytes(testo(QStringLiteral("B"), k.inseriti), FormatoTesto::NativoCarica, true));
        // The expected order is the document's own fields, then the inserted ones: 1 + 3 gives A1,
        // B1, B2, B3.
        QStringList attesi;
        for (int i = 1; i <= k.nelDocumento; ++i)
            attesi << QStringLiteral("A") + QString::number(i);
        for (int i = 1; i <= k.inseriti; ++i)
            attesi << QStringLiteral("B") + QString::number(i);
        QStringList codici;
        QSet<int> ids;
        for (int id = d.NextField(0); id != 0 && !ids.contains(id); id = d.NextField(id)) {
            ids.insert(id);
            d.SetCurrentFieldId(id);
            codici << d.FieldData().section(QLatin1Char('\t'), 1);
        }
        EXPECT_EQ(codici, attesi);
        // Reads the ids straight from the Qt document, without NextField. The walk above stops at
        // a repeated id, so this second count is what tells a duplicate from a missing field: with
        // a duplicate the set is smaller than the list.
        const QList<int> nelTesto = DocumentoTestoRicco::CampiInOrdine(d.DocumentoParte(Parte::Principale));
        EXPECT_EQ(nelTesto.size(), attesi.size());
        EXPECT_EQ(QSet<int>(nelTesto.cbegin(), nelTesto.cend()).size(), nelTesto.size());
    }
}

TEST_F(DocumentoProva, ByteRottiLascianoIlDocumentoComEra)
{
    DocumentoTestoRicco d;
    Completo(d);
    QByteArray prima;
    ASSERT_TRUE(d.SaveToBytes(prima, FormatoTesto::NativoSalva));
    // The damaged inputs come from a good save. QByteArray(prima) makes a copy first, because
    // replace changes the array it is called on and prima must stay intact as the reference. The
    // text searched for must really occur in the save: if the writer changed its spelling, replace
    // would do nothing and the load would succeed.
    const QByteArray casi[] = {
        QByteArray(),
        QByteArray("non xml"),
        QByteArray("<altro/>"),
        prima.left(prima.size() / 2),                                            // cut short
        QByteArray(prima).replace("<r f=\"", "<r f=\"99"),                       // unknown format
        QByteArray(prima).replace("righe=\"2\"", "righe=\"0\""),                 // bad table
        QByteArray(prima).replace("<immagine nome=\"brx-img:1\">", "<immagine nome=\"brx-img:1\">**"),
    };
    // The same document goes through the whole list, so a load has to leave it untouched when it
    // fails, even if the fault lies far into the data, as in the half file. Anything left behind
    // by one case would also show in the comparisons of the later ones.
    for (const QByteArray& b : casi) {
        EXPECT_FALSE(d.LoadFromBytes(b, FormatoTesto::NativoCarica)) << b.left(40).toStdString();
        EXPECT_FALSE(d.UltimoErrore().isEmpty());
        QByteArray dopo;
        ASSERT_TRUE(d.SaveToBytes(dopo, FormatoTesto::NativoSalva));
        EXPECT_EQ(dopo, prima);
    }
}

TEST_F(DocumentoProva, UnaProprietaNonSalvabileFaFallireIlSalvataggio)
{
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("testo"));
    // A plain QTextCursor on the Qt document goes round the control's own setters, which is how a
    // property unknown to the native format can get into the text.
    QTextCursor c(d.DocumentoParte(0));
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setTextOutline(QPen(Qt::red, 2));   // not a property the format keeps
    c.mergeCharFormat(f);
    QByteArray b;
    // Saving must fail with an error text instead of dropping the outline silently. A new kind of
    // character formatting therefore needs support in the native format before documents that use
    // it can be saved.
    EXPECT_FALSE(d.SaveToBytes(b, FormatoTesto::NativoSalva));
    EXPECT_FALSE(d.UltimoErrore().isEmpty());
}

TEST_F(DocumentoProva, PercorsoDeiCampiConUnCampoCancellato)
{
    DocumentoTestoRicco d;
    QList<int> ids;
    for (const char* c : {"A", "B", "C", "D"}) {
        // The ids are kept because the last part of this test goes back to the third field, the
        // one with code C.
        ids << CampoUnione(d, QString::fromLatin1(c));
        d.SetSelectionText(QStringLiteral(" "));
    }
    QStringList visitati;
    int id = d.NextField(0);
    while (id) {
        d.SetCurrentFieldId(id);
        visitati << d.FieldData().section(u'\t', 1);
        if (d.FieldData().endsWith(u'B')) {
            // Deleting the current field leaves no current field, so CurrentFieldId gives 0. The
            // loop still holds the old id in its own variable, and NextField must accept it and go
            // on with C, although that field no longer exists.
            ASSERT_TRUE(d.DeleteCurrentField());
            EXPECT_EQ(d.CurrentFieldId(), 0);
        }
        id = d.NextField(id);
    }
    EXPECT_EQ(visitati, (QStringList{"A", "B", "C", "D"}));
    // Two spaces stand between A and C: the one typed after A and the one typed after B. Deleting
    // a field takes away its own text and nothing around it.
    EXPECT_EQ(d.Text(), QStringLiteral("\u00abA\u00bb  \u00abC\u00bb \u00abD\u00bb "));

    // A special field that removes the table around it: the walk goes on
    // with the field after the table.
    DocumentoTestoRicco t;
    CampoUnione(t, QStringLiteral("PRIMA"));
    t.SetSelectionText(QStringLiteral("\n"));
    ASSERT_TRUE(t.TableInsert(2, 1, AllaPosizione, 3));
    // Cell starts count from 1 and the caret from 0, hence the - 1 that puts the caret at the
    // beginning of the cell. The tests below use the same step wherever they place the caret in a
    // cell.
    t.SetSelectionStart(t.TableCellStart(3, 1, 1) - 1);
    CampoUnione(t, QStringLiteral("TABELLA"));
    t.SetSelectionStart(t.TableCellStart(3, 2, 1) - 1);
    CampoUnione(t, QStringLiteral("RIGA2"));
    t.SetSelectionStart(-1);
    CampoUnione(t, QStringLiteral("DOPO"));
    QStringList visti;
    for (int id = t.NextField(0); id; id = t.NextField(id)) {
        t.SetCurrentFieldId(id);
        visti << t.FieldData().section(u'\t', 1);
        if (t.FieldData().endsWith(QStringLiteral("TABELLA"))) {
            // If the caret is not in a table, the known id 3 is used, so the deletion does not
            // depend on whether selecting the field moved the caret.
            ASSERT_TRUE(t.TableDelete(t.TableAtCaret() ? t.TableAtCaret() : 3));
            // The field just visited went away with the table, so no field is left current. RIGA2
            // was in the second row and is gone as well; the next step from the old id must
            // therefore land on DOPO.
            t.SetCurrentFieldId(0);
        }
    }
    EXPECT_EQ(visti, (QStringList{"PRIMA", "TABELLA", "DOPO"}));

    // A field emptied keeps its place and takes a picture or text later.
    d.SetCurrentFieldId(ids[2]);
    // An empty text is not a deletion: the field stays current under the same id, which allows the
    // later text to be put in its place.
    ASSERT_TRUE(d.SetCurrentFieldText(QString()));
    EXPECT_EQ(d.CurrentFieldId(), ids[2]);
    EXPECT_EQ(d.CurrentFieldText(), QString());
    ASSERT_TRUE(d.SetCurrentFieldText(QStringLiteral("Torino")));
    EXPECT_EQ(d.CurrentFieldText(), QStringLiteral("Torino"));
    // Start and caret: "start - 1" puts the caret before the field.
    d.SetSelectionStart(d.CurrentFieldStart() - 1);
    EXPECT_EQ(d.FieldAtCaret(), ids[2]);
    // Start and end count from 1 and both belong to the field, so the length is end - start + 1:
    // "Torino" starting at 10 would end at 15, which gives 6.
    d.SetSelectionLength(d.CurrentFieldEnd() - d.CurrentFieldStart() + 1);
    EXPECT_EQ(d.SelectionText(), QStringLiteral("Torino"));
    d.SetCurrentFieldId(0);
    EXPECT_EQ(d.CurrentFieldId(), 0);
    // Without a current field there is nowhere to write, and the call must refuse.
    EXPECT_FALSE(d.SetCurrentFieldText(QStringLiteral("x")));
}

TEST_F(DocumentoProva, AttributiDelleCelle)
{
    struct Caso
    {
        // The cells the attribute is set on, with 0 for a whole row or column as in Completo, then
        // the attribute and the value expected back.
        int riga, colonna, attributo, valore;
    };
    const Caso casi[] = {
        {0, 0, AttributoCella::Sfondo, int(Rgb(238, 238, 238))},
        {2, 0, AttributoCella::Sfondo, int(Rgb(221, 221, 221))},
        {1, 2, AttributoCella::LineaSopra, 1},
        {3, 0, AttributoCella::LineaSotto, 1},
        {0, 0, AttributoCella::DistanzaSopra, 60},
        {0, 3, AttributoCella::DistanzaSotto, 30},
        {0, 0, AttributoCella::AllineamentoVerticale, 1},
        {2, 1, AttributoCella::Protezione, 0},
        {0, 1, AttributoCella::Larghezza, 2835},
    };
    for (const Caso& c : casi) {
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.TableInsert(3, 3, AllaPosizione, 5));
        ASSERT_TRUE(d.SetTableCellAttribute(5, c.riga, c.colonna, c.attributo, c.valore));
        QTextTable* t = DocumentoTestoRicco::TrovaTabella(d.DocumentoParte(0), 5);
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 3; ++k) {
                // Works out which cells the setting should reach. With {2, 0} these are the three
                // cells of row 2, with {0, 3} the three of column 3, with {1, 2} a single cell.
                const bool coperta = (c.riga == 0 || c.riga == r) && (c.colonna == 0 || c.colonna == k);
                const QString dove = QStringLiteral("attributo %1 cella %2,%3").arg(c.attributo).arg(r).arg(k);
                // The cells outside the range must still read 0, which catches a setting that
                // spreads too far. This holds for the attributes listed here; DistanzaSinistra,
                // for one, reads 30 in RigheColonneEDivisioneDelleTabelle without being set there,
                // so it could not join the list as it is.
                EXPECT_EQ(d.TableCellAttribute(5, r, k, c.attributo), coperta ? c.valore : 0) << dove.toStdString();
                // Qt counts rows and columns from 0, the control from 1. This reads what Qt will
                // draw, as the getter alone could give back a stored number that never reached the
                // layout.
                const QTextTableCellFormat f = t->cellAt(r - 1, k - 1).format().toTableCellFormat();
                if (!coperta)
                    continue;
                switch (c.attributo) {
                case AttributoCella::Sfondo:
                    EXPECT_EQ(f.background().color(), QColor(c.valore & 0xFF, (c.valore >> 8) & 0xFF, c.valore >> 16));
                    break;
                case AttributoCella::LineaSopra: EXPECT_EQ(f.topBorder(), 1.0); break;
                case AttributoCella::LineaSotto: EXPECT_EQ(f.bottomBorder(), 1.0); break;
                // Distances are set in twips and drawn in pixels, 15 twips to a pixel: 60 becomes
                // 4 here, and 30 becomes 2 below.
                case AttributoCella::DistanzaSopra: EXPECT_EQ(f.topPadding(), 4.0); break;
                case AttributoCella::DistanzaSotto: EXPECT_EQ(f.bottomPadding(), 2.0); break;
                case AttributoCella::AllineamentoVerticale:
                    EXPECT_EQ(f.verticalAlignment(), QTextCharFormat::AlignMiddle);
                    break;
                default: break;
                }
            }
        // A width does not belong to one cell in Qt: it sits in the table format, one constraint
        // per column. Setting column 1 must fix that column at 2835 / 15 = 189 pixels and leave
        // the second one variable.
        if (c.attributo == AttributoCella::Larghezza) {
            const QList<QTextLength> l = t->format().columnWidthConstraints();
            ASSERT_EQ(l.size(), 3);
            EXPECT_EQ(l[0].type(), QTextLength::FixedLength);
            EXPECT_DOUBLE_EQ(l[0].rawValue(), 189.0);   // 2835 twips = 5 cm
            EXPECT_EQ(l[1].type(), QTextLength::VariableLength);
        }
    }
    DocumentoTestoRicco d;
    ASSERT_TRUE(d.TableInsert(2, 2, AllaPosizione, 5));
    EXPECT_FALSE(d.SetTableCellAttribute(5, 3, 1, AttributoCella::Sfondo, 0));   // no row 3
    EXPECT_FALSE(d.SetTableCellAttribute(6, 1, 1, AttributoCella::Sfondo, 0));   // no table 6
    EXPECT_FALSE(d.TableInsert(1, 1, AllaPosizione, 5));                        // id in use
}

TEST_F(DocumentoProva, RigheColonneEDivisioneDelleTabelle)
{
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("Prima\n"));
    ASSERT_TRUE(d.TableInsert(5, 2, AllaPosizione, 7));
    for (int r = 1; r <= 5; ++r)
        d.SetTableCellText(7, r, 1, QStringLiteral("r%1").arg(r));
    // Filling cells by row and column leaves the caret in the table where TableInsert put it.
    EXPECT_EQ(d.TableAtCaret(), 7);

    // The caret on row 3, then split before it: rows 3-5 go to table 8.
    d.SetSelectionStart(d.TableCellStart(7, 3, 1) - 1);
    EXPECT_EQ(d.TableRowAtCaret(), 3);
    EXPECT_EQ(d.TableColumnAtCaret(), 1);
    // The first argument chooses the side of the caret's row: 1 splits before it, 2 after it. The
    // second is the id of the new table, which gets the lower rows. Five rows split before row 3
    // leave 2 in table 7 and give 3 to table 8.
    ASSERT_TRUE(d.TableSplit(1, 8));
    EXPECT_EQ(d.TableRowCount(7), 2);
    EXPECT_EQ(d.TableRowCount(8), 3);
    EXPECT_EQ(d.TableColumnCount(8), 2);
    EXPECT_EQ(d.TableCellText(8, 1, 1), QStringLiteral("r3"));
    EXPECT_EQ(d.TableCellText(8, 3, 1), QStringLiteral("r5"));
    EXPECT_EQ(d.TableIds(), (QList<int>{7, 8}));

    // Split after row 1 of table 8: rows 2-3 go to table 9.
    d.SetSelectionStart(d.TableCellStart(8, 1, 2) - 1);
    ASSERT_TRUE(d.TableSplit(2, 9));
    EXPECT_EQ(d.TableRowCount(8), 1);
    EXPECT_EQ(d.TableCellText(9, 1, 1), QStringLiteral("r4"));
    d.SetSelectionStart(d.TableCellStart(8, 1, 1) - 1);
    // Table 8 is down to one row, which is both its first and its last, so neither side can be
    // split off. An empty table is never made.
    EXPECT_FALSE(d.TableSplit(2, 10));   // the last row: nothing after it
    EXPECT_FALSE(d.TableSplit(1, 10));   // the first row: nothing before it
    EXPECT_FALSE(d.TableSplit(1, 7));    // id in use

    // Rows above and below, columns left and right of the caret.
    d.SetSelectionStart(d.TableCellStart(7, 2, 1) - 1);
    ASSERT_TRUE(d.SetTableCellAttribute(7, 2, 0, AttributoCella::Sfondo, int(Rgb(238, 238, 238))));
    // 2 adds below the caret's row and 1 above it; the second argument is the number of rows. The
    // caret is in the last of two rows, so the new ones become rows 3 and 4.
    ASSERT_TRUE(d.InsertTableRows(2, 2));
    EXPECT_EQ(d.TableRowCount(7), 4);
    // Rows appended after the last one look like it.
    for (int r : {3, 4}) {
        EXPECT_EQ(d.TableCellAttribute(7, r, 1, AttributoCella::Sfondo), int(Rgb(238, 238, 238)));
        EXPECT_EQ(d.TableCellAttribute(7, r, 2, AttributoCella::DistanzaSinistra), 30);
        EXPECT_EQ(DocumentoTestoRicco::TrovaTabella(d.DocumentoParte(0), 7)
                      ->cellAt(r - 1, 0).format().toTableCellFormat().topBorder(), 1.0);
    }
    EXPECT_EQ(d.TableCellText(7, 2, 1), QStringLiteral("r2"));
    EXPECT_EQ(d.TableCellText(7, 3, 1), QString());
    // The caret has stayed in the row of "r2", so a row put above it pushes that text from row 2
    // to row 3, and the table now has 5 rows.
    ASSERT_TRUE(d.InsertTableRows(1, 1));
    EXPECT_EQ(d.TableCellText(7, 3, 1), QStringLiteral("r2"));
    // 1 adds to the left, so the old first column becomes the second and "r1" is now read from
    // column 2.
    ASSERT_TRUE(d.InsertTableColumns(1, 1));
    EXPECT_EQ(d.TableColumnCount(7), 3);
    EXPECT_EQ(d.TableCellText(7, 1, 2), QStringLiteral("r1"));

    // Cell start and length select a cell.
    d.SetSelectionStart(d.TableCellStart(7, 1, 2) - 1);
    d.SetSelectionLength(d.TableCellLength(7, 1, 2));
    EXPECT_EQ(d.SelectionText(), QStringLiteral("r1"));

    // Rows of the caret; deleting column 1 once per column removes the table.
    d.SetSelectionStart(d.TableCellStart(7, 1, 1) - 1);
    ASSERT_TRUE(d.DeleteTableRows());
    EXPECT_EQ(d.TableRowCount(7), 4);
    for (int i = 0; i < 3; ++i) {
        // The caret is placed again on each turn because the column it was in has just been
        // removed. Three turns match the three columns, and the last one takes the table with it.
        d.SetSelectionStart(d.TableCellStart(7, 1, 1) - 1);
        ASSERT_TRUE(d.DeleteTableColumns());
    }
    EXPECT_EQ(d.TableIds(), (QList<int>{8, 9}));
    ASSERT_TRUE(d.TableDelete(9));
    EXPECT_EQ(d.TableIds(), (QList<int>{8}));
    d.SetSelectionStart(0);
    // 0 means that the caret is in no table, and the row and column commands then have nothing to
    // work on and refuse.
    EXPECT_EQ(d.TableAtCaret(), 0);
    EXPECT_FALSE(d.InsertTableRows(2, 1));
}

// Changes wrapped up together (as a report is written, without undo) give
// the document that the same changes give one at a time: tables made inside
// are found at once, nested, split, deleted or replaced with text.
TEST_F(DocumentoProva, ModificheRaccolteComeUnaAllaVolta)
{
    // The same script is run on two documents, so a difference in the saved bytes can come only
    // from the way the changes are grouped. It takes the base type TextControl, and returns void
    // so that it can use ASSERT.
    const auto scrivi = [](TextControl& d) {
        d.SetSelectionText(QStringLiteral("Prima\n"));
        ASSERT_TRUE(d.TableInsert(3, 2, AllaPosizione, 7));
        for (int r = 1; r <= 3; ++r)
            ASSERT_TRUE(d.SetTableCellText(7, r, 1, QStringLiteral("r%1").arg(r)));
        // Rows added one at a time, as a report adds them.
        for (int i = 1; i <= 3; ++i) {
            // The row count is asked again on each turn and must already include the row just
            // added, even while the changes are held together. Three turns bring the table from 3
            // rows to 6.
            d.SetSelectionStart(d.TableCellStart(7, d.TableRowCount(7), 2) - 1);
            ASSERT_TRUE(d.InsertTableRows(2, 1));
            ASSERT_TRUE(d.SetTableCellText(7, d.TableRowCount(7), 2, QStringLiteral("n%1").arg(i)));
        }
        // A table in a cell: the caret is in it, its cells are there.
        d.SetSelectionStart(d.TableCellStart(7, 2, 2) - 1);
        ASSERT_TRUE(d.TableInsert(2, 2, AllaPosizione, 8));
        EXPECT_EQ(d.TableAtCaret(), 8);
        ASSERT_TRUE(d.SetTableCellText(8, 2, 2, QStringLiteral("dentro")));
        ASSERT_TRUE(d.SetTableCellAttribute(8, 0, 0, AttributoCella::Sfondo, 0xEEEEEE));
        d.SetSelectionStart(-1);
        d.SetSelectionText(QStringLiteral("\nDopo\n"));
        ASSERT_TRUE(d.TableInsert(1, 3, AllaPosizione, 9));
        ASSERT_TRUE(d.SetTableCellAttribute(9, 0, 2, AttributoCella::Larghezza, 1500));
        d.SetSelectionStart(d.TableCellStart(7, 4, 1) - 1);
        // Splits before row 4, so table 10 takes rows 4 to 6, the three added above, and table 7
        // keeps the first three. Row 2 with the nested table 8 stays in table 7, where the next
        // step replaces it.
        ASSERT_TRUE(d.TableSplit(1, 10));
        ASSERT_TRUE(d.TableDelete(9));
        // The text of a cell in place of the table inside it.
        ASSERT_TRUE(d.SetTableCellText(7, 2, 2, QStringLiteral("senza tabella")));
        // Table 9 was deleted and table 8 disappeared with the cell content it was part of, so
        // neither id may still be listed, also while a run of changes is open.
        EXPECT_EQ(d.TableIds(), (QList<int>{7, 10}));
        EXPECT_EQ(d.TableRowCount(10), 3);
        d.SetHeaderFooter(Parte::Intestazione);
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Intestazione));
        ASSERT_TRUE(d.TableInsert(1, 1, AllaPosizione, 20));
        ASSERT_TRUE(d.SetTableCellText(20, 1, 1, QStringLiteral("Intestazione")));
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Principale));
    };
    DocumentoTestoRicco semplice, raccolto;
    scrivi(semplice);
    QByteArray attesi;
    ASSERT_TRUE(semplice.SaveToBytes(attesi, FormatoTesto::NativoSalva));

    // Recording is switched off before the run is opened and on again after it is closed. The run
    // is opened twice to check nesting: the first FineModifiche must not end it, just the second.
    raccolto.RegistraAnnullamenti(false);
    raccolto.IniziaModifiche();
    raccolto.IniziaModifiche();
    scrivi(raccolto);
    raccolto.FineModifiche();
    // Saved while the outer run is still open.
    QByteArray dentro;
    // A save in the middle of the open run must already contain the changes made so far, so it is
    // compared with the plain document just like the save after the end.
    ASSERT_TRUE(raccolto.SaveToBytes(dentro, FormatoTesto::NativoSalva));
    raccolto.FineModifiche();
    raccolto.RegistraAnnullamenti(true);
    QByteArray dopo;
    ASSERT_TRUE(raccolto.SaveToBytes(dopo, FormatoTesto::NativoSalva));
    EXPECT_EQ(dentro, attesi);
    EXPECT_EQ(dopo, attesi);

    // No undo steps of the writing; those of what comes after.
    EXPECT_FALSE(raccolto.CanUndo());
    raccolto.SetSelectionStart(0);
    raccolto.SetSelectionText(QStringLiteral("x"));
    EXPECT_TRUE(raccolto.CanUndo());
    raccolto.Undo();
    ASSERT_TRUE(raccolto.SaveToBytes(dopo, FormatoTesto::NativoSalva));
    EXPECT_EQ(dopo, attesi);
}

TEST_F(DocumentoProva, TabelleOltreIl16Bit)
{
    DocumentoTestoRicco d;
    // 40000 is above 32767, the largest signed 16-bit number; kept in such a type it would come
    // back as -25536 and the table would not be found by its id.
    ASSERT_TRUE(d.TableInsert(1, 1, AllaPosizione, 40000));
    EXPECT_EQ(d.TableAtCaret(), 40000);
    EXPECT_EQ(d.TableRowCount(40000), 1);
}

TEST_F(DocumentoProva, FormattazioneAlCursore)
{
    // One kind of formatting: the name for failure messages, the call that sets it on the
    // selection, and the check. The check gets both the control, for its getters, and the formats
    // Qt holds.
    struct Caso
    {
        const char* nome;
        std::function<void(DocumentoTestoRicco&)> imposta;
        std::function<bool(DocumentoTestoRicco&, const QTextCharFormat&, const QTextBlockFormat&)> verifica;
    };
    const std::vector<Caso> casi = {
        {"grassetto", [](auto& d) { d.SetSelectionBold(true); },
         [](auto& d, auto& f, auto&) { return d.SelectionBold() && f.fontWeight() == QFont::Bold; }},
        {"corsivo", [](auto& d) { d.SetSelectionItalic(true); },
         [](auto& d, auto& f, auto&) { return d.SelectionItalic() && f.fontItalic(); }},
        {"sottolineato", [](auto& d) { d.SetSelectionUnderline(true); },
         [](auto& d, auto& f, auto&) { return d.SelectionUnderline() && f.fontUnderline(); }},
        {"font", [](auto& d) { d.SetSelectionFontName(QStringLiteral("Symbol")); },
         [](auto& d, auto& f, auto&) { return d.SelectionFontName() == u"Symbol"; }},
        {"dimensione", [](auto& d) { d.SetSelectionFontSize(14); },
         [](auto& d, auto& f, auto&) { return d.SelectionFontSize() == 14 && f.fontPointSize() == 14; }},
        {"apice", [](auto& d) { d.SetBaseLine(60); },
         [](auto& d, auto& f, auto&) { return d.BaseLine() == 60 && f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"pedice", [](auto& d) { d.SetBaseLine(-40); },
         [](auto& d, auto& f, auto&) { return d.BaseLine() == -40 && f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
        {"colore", [](auto& d) { d.SetForeColor(Rgb(200, 10, 20)); },
         [](auto& d, auto& f, auto&) { return d.ForeColor() == Rgb(200, 10, 20) && f.foreground().color() == QColor(200, 10, 20); }},
        {"destra", [](auto& d) { d.SetParagraphAlignment(1); },
         [](auto& d, auto&, auto& b) { return d.ParagraphAlignment() == 1 && (b.alignment() & Qt::AlignRight); }},
        {"centro", [](auto& d) { d.SetParagraphAlignment(2); },
         [](auto& d, auto&, auto& b) { return d.ParagraphAlignment() == 2 && (b.alignment() & Qt::AlignHCenter); }},
        {"giustificato", [](auto& d) { d.SetParagraphAlignment(3); },
         [](auto& d, auto&, auto&) { return d.ParagraphAlignment() == 3; }},
        {"elenco puntato", [](auto& d) { d.SetListType(2); }, [](auto& d, auto&, auto&) { return d.ListType() == 2; }},
        {"elenco numerato", [](auto& d) { d.SetListType(4); }, [](auto& d, auto&, auto&) { return d.ListType() == 4; }},
        {"nessun elenco", [](auto& d) { d.SetListType(4); d.SetListType(1); },
         [](auto& d, auto&, auto&) { return d.ListType() == 1; }},
        {"nuova pagina", [](auto& d) { d.SetPageBreakBefore(true); },
         [](auto& d, auto&, auto& b) { return d.PageBreakBefore() && (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore); }},
    };
    for (const Caso& c : casi) {
        DocumentoTestoRicco d;
        d.SetSelectionText(QStringLiteral("uno due tre"));
        // "due" takes positions 4 to 6 of "uno due tre", with plain text on both sides.
        d.SetSelectionStart(4);
        d.SetSelectionLength(3);
        c.imposta(d);
        QTextCursor k(d.DocumentoParte(0));
        // QTextCursor::charFormat describes the character before the position, so 5 reads the "d"
        // of "due". Position 4 would read the space in front of it, which is outside the
        // selection.
        k.setPosition(5);
        EXPECT_TRUE(c.verifica(d, k.charFormat(), k.blockFormat())) << c.nome;
        // Only the selection changed: "uno" keeps the plain format.
        k.setPosition(1);
        if (std::string(c.nome) == "grassetto")
            EXPECT_EQ(k.charFormat().fontWeight(), QFont::Normal);
        // What was set survives the native bytes.
        QByteArray b;
        ASSERT_TRUE(d.SaveToBytes(b, FormatoTesto::NativoSalva)) << c.nome;
        DocumentoTestoRicco l;
        ASSERT_TRUE(l.LoadFromBytes(b, FormatoTesto::NativoCarica)) << c.nome;
        // The getters answer for the selection, which is not part of the saved bytes, so the same
        // word is selected again before the check is repeated on the loaded document.
        l.SetSelectionStart(4);
        l.SetSelectionLength(3);
        QTextCursor m(l.DocumentoParte(0));
        m.setPosition(5);
        EXPECT_TRUE(c.verifica(l, m.charFormat(), m.blockFormat())) << c.nome << " dopo il caricamento";
    }
}

TEST_F(DocumentoProva, TrovaAnnullaRipeti)
{
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("alfa beta alfa gamma"));
    // Find takes the text, the position to start from and the direction, true for forward. It
    // gives the position of the match, counted from 0, and selects it; -1 means not found.
    EXPECT_EQ(d.Find(QStringLiteral("alfa"), 0, true), 0);
    EXPECT_EQ(d.SelectionText(), QStringLiteral("alfa"));
    EXPECT_EQ(d.Find(QStringLiteral("alfa"), -1, true), 10);   // from the caret
    EXPECT_EQ(d.SelectionStart(), 10);
    EXPECT_EQ(d.SelectionLength(), 4);
    // The caret is now past the last match, and the search does not go round to the beginning: it
    // gives -1 although "alfa" occurs earlier.
    EXPECT_EQ(d.Find(QStringLiteral("alfa"), -1, true), -1);
    EXPECT_EQ(d.Find(QStringLiteral("alfa"), 9, false), 0);    // back
    EXPECT_EQ(d.Find(QStringLiteral("delta"), 0, true), -1);

    d.SetSelectionStart(-1);
    d.SetSelectionText(QStringLiteral(" delta"));
    EXPECT_TRUE(d.CanUndo());
    // One Undo must take away the whole inserted text, not a single character, and Redo must bring
    // it back whole.
    d.Undo();
    EXPECT_EQ(d.Text(), QStringLiteral("alfa beta alfa gamma"));
    EXPECT_TRUE(d.CanRedo());
    d.Redo();
    EXPECT_EQ(d.Text(), QStringLiteral("alfa beta alfa gamma delta"));
}

TEST_F(DocumentoProva, PartiEProprieta)
{
    DocumentoTestoRicco d;
    EXPECT_FALSE(d.SetHeaderFooterSelect(Parte::Intestazione));   // not there yet
    d.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
    ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Intestazione));
    d.SetSelectionText(QStringLiteral("testata"));
    EXPECT_EQ(d.Text(), QStringLiteral("testata"));
    ASSERT_TRUE(d.SetHeaderFooterActive(Parte::PiePagina));
    EXPECT_EQ(d.HeaderFooterActive(), Parte::PiePagina);
    // The footer alone: the header is dropped.
    d.SetHeaderFooter(Parte::PiePagina);
    EXPECT_EQ(d.HeaderFooter(), Parte::PiePagina);
    // After the set of parts changes, the selection must stand on a part that exists; here it is
    // back on the main text.
    EXPECT_EQ(d.HeaderFooterSelect(), Parte::Principale);
    d.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
    d.SetHeaderFooterSelect(Parte::Intestazione);
    // The header is there again but empty: dropping a part discards its text, and switching it on
    // later does not bring the text back.
    EXPECT_EQ(d.Text(), QString());
    d.SetHeaderFooterSelect(Parte::Principale);
    EXPECT_EQ(d.Text(), QString());

    d.SetProperty(6, QStringLiteral("modello"));
    d.ClearAll();
    EXPECT_EQ(d.Property(6), QStringLiteral("modello"));   // properties stay
    EXPECT_EQ(d.HeaderFooter(), 0);
}

TEST_F(DocumentoProva, RtfConTestataTabelleCampiEImmagini)
{
    DocumentoTestoRicco d;
    Completo(d);
    const QString file = dir.filePath(QStringLiteral("documento.rtf"));
    ASSERT_TRUE(d.Save(file, FormatoTesto::Rtf));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // RTF files are plain ASCII with escapes for other characters, so Latin-1 reads them byte for
    // byte.
    const QString s = QString::fromLatin1(f.readAll());

    // Groups balance; the essentials are there.
    int livello = 0, minimo = 0;
    for (int i = 0; i < s.size(); ++i) {
        // A backslash and the character after it are skipped together, so an escaped brace in the
        // text is not counted as a group. minimo goes below 0 if a group closes before it was
        // opened, which the final count alone would not show.
        if (s[i] == u'\\') {
            ++i;
            continue;
        }
        if (s[i] == u'{')
            ++livello;
        else if (s[i] == u'}')
            minimo = std::min(minimo, --livello);
    }
    EXPECT_EQ(livello, 0);
    EXPECT_EQ(minimo, 0);
    EXPECT_TRUE(s.startsWith(QStringLiteral("{\\rtf1\\ansi")));
    EXPECT_TRUE(s.contains(QStringLiteral("\\paperw11907\\paperh16840")));
    EXPECT_TRUE(s.contains(QStringLiteral("{\\header")));
    EXPECT_TRUE(s.contains(QStringLiteral("Relazione tecnica")));
    EXPECT_TRUE(s.contains(QStringLiteral("{\\footer")));
    EXPECT_TRUE(s.contains(QStringLiteral("{\\field{\\*\\fldinst PAGE}")));
    // The field as its text: «COMUNE» in Unicode escapes.
    EXPECT_TRUE(s.contains(QStringLiteral("\\u171?COMUNE\\u187?")));
    EXPECT_FALSE(s.contains(QStringLiteral("MERGEFIELD")));
    // Table 12: 2 rows of 3 cells; table 100: 1 row of 2 cells.
    EXPECT_EQ(s.count(QStringLiteral("\\trowd")), 3);
    EXPECT_EQ(s.count(QStringLiteral("\\row\n")), 3);
    EXPECT_EQ(s.count(QStringLiteral("\\cell\n")), 8);
    EXPECT_TRUE(s.contains(QStringLiteral("\\clvertalc")));
    EXPECT_TRUE(s.contains(QStringLiteral("\\clcbpat")));
    EXPECT_TRUE(s.contains(QStringLiteral("\\red221\\green221\\blue221")));
    // The right edge of the first column in twips, here equal to the width of 2000 that Completo
    // gave it.
    EXPECT_TRUE(s.contains(QStringLiteral("\\cellx2000")));
    EXPECT_TRUE(s.contains(QStringLiteral("\\clbrdrb\\brdrs")));
    EXPECT_TRUE(s.contains(QStringLiteral("\\u951? rendimento")));   // η
    // The picture, PNG, 40 % of 50 x 30 pixels.
    EXPECT_TRUE(s.contains(QStringLiteral("{\\pict\\pngblip\\picw50\\pich30\\picwgoal300\\pichgoal180")));
    // Bold is searched for with the character that follows it, a space or the next control word,
    // since "\\b" alone would also match words such as "\\blue" or "\\brdrs".
    EXPECT_TRUE(s.contains(QStringLiteral("\\b ")) || s.contains(QStringLiteral("\\b\\")));
}

TEST_F(DocumentoProva, PdfA4DiTrePagineConIlNumeroNelPiede)
{
    DocumentoTestoRicco d;
    d.SetHeaderFooter(Parte::PiePagina);
    d.SetHeaderFooterSelect(Parte::PiePagina);
    d.SetSelectionText(QStringLiteral("Pagina "));
    d.InsertField(QStringLiteral("1"));
    // The field shows "1" as typed, but its kind makes it a page number, so the printed footer
    // must follow the page: "Pagina 3" on the third one.
    d.SetFieldKind(TipoCampo::NumeroPagina);
    d.SetHeaderFooterSelect(Parte::Principale);
    d.SetSelectionText(QStringLiteral("Prima pagina"));
    for (const char* t : {"Seconda pagina", "Terza pagina"}) {
        d.SetSelectionText(QStringLiteral("\n"));
        // The break belongs to the paragraph at the caret, so the line break has to be typed
        // first; otherwise the paragraph already written would move to the next page.
        d.SetPageBreakBefore(true);
        d.SetSelectionText(QString::fromLatin1(t));
    }
    EXPECT_EQ(d.CurrentPages(), 3);

    const QString file = dir.filePath(QStringLiteral("documento.pdf"));
    ASSERT_TRUE(d.Save(file, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
    // Every page A4: 595 x 842 points.
    const QRegularExpression scatola(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    int scatole = 0;
    // Counts the page boxes while checking them, so that a pattern that finds nothing cannot pass
    // unnoticed: the count must come to 3.
    for (auto it = scatola.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); ++scatole) {
        const auto m = it.next();
        EXPECT_NEAR(m.captured(1).toDouble(), 595.0, 0.5) << m.captured(0).toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), 842.0, 0.5) << m.captured(0).toStdString();
    }
    EXPECT_EQ(scatole, 3);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text check needs an outside program. Without it the test is reported as skipped, though
    // the checks above have already run and still count.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext non installato: testo del PDF non verificato";
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the split gives one piece per page, and the
    // empty piece after the last form feed is dropped.
    const QStringList pagine = testo.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pagine.size(), 3);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Prima pagina")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Pagina 1")));
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("Terza pagina")));
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("Pagina 3")));
}

TEST_F(DocumentoProva, DocSenzaConvertitoreOFuoriTempoNonLasciaFile)
{
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("testo"));
    const QString file = dir.filePath(QStringLiteral("documento.doc"));

    // No converter.
    d.ImpostaConvertitoreDoc(dir.filePath(QStringLiteral("non-esiste")), 5);
    EXPECT_FALSE(d.Save(file, FormatoTesto::Doc));
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("LibreOffice non è installato")));
    EXPECT_FALSE(QFileInfo::exists(file));

    // Writes a shell script into the test's folder and gives back its path. The file is closed
    // before use, so its content is complete on disk, and it needs the execute permission to be
    // started as a program.
    auto script = [&](const QString& nome, const QByteArray& corpo) {
        const QString p = dir.filePath(nome);
        QFile s(p);
        s.open(QIODevice::WriteOnly);
        s.write("#!/bin/sh\n" + corpo);
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    };
    // A converter that hangs: stopped at the time limit.
    d.ImpostaConvertitoreDoc(script(QStringLiteral("lento.sh"), "sleep 30\n"), 1);
    EXPECT_FALSE(d.Save(file, FormatoTesto::Doc));
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("entro 1 secondi")));
    EXPECT_FALSE(QFileInfo::exists(file));
    // One that ends well but writes nothing.
    d.ImpostaConvertitoreDoc(script(QStringLiteral("muto.sh"), "exit 0\n"), 5);
    EXPECT_FALSE(d.Save(file, FormatoTesto::Doc));
    EXPECT_FALSE(QFileInfo::exists(file));
    // One that fails after writing half a file.
    d.ImpostaConvertitoreDoc(
        script(QStringLiteral("rotto.sh"),
               "while [ $# -gt 1 ]; do if [ \"$1\" = --outdir ]; then out=$2; fi; shift; done\n"
               "echo x > \"$out/documento.doc\"\nexit 3\n"),
        5);
    EXPECT_FALSE(d.Save(file, FormatoTesto::Doc));
    EXPECT_FALSE(QFileInfo::exists(file));
    // A converter that does its work: the arguments name the output folder
    // after "--outdir" and the RTF last.
    d.ImpostaConvertitoreDoc(
        script(QStringLiteral("buono.sh"),
               "while [ $# -gt 1 ]; do if [ \"$1\" = --outdir ]; then out=$2; fi; shift; done\n"
               "head -c 5 \"$1\" > \"$out/documento.doc\"\n"),
        5);
    ASSERT_TRUE(d.Save(file, FormatoTesto::Doc)) << d.UltimoErrore().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\\rtf"));
}

TEST_F(DocumentoProva, StampaSuUnaStampanteCheNonCe)
{
    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("testo"));
    // An unknown printer must be refused, with an error that names it, and not quietly replaced by
    // another one.
    EXPECT_FALSE(d.Print(QStringLiteral("Stampante inesistente 54"), 1, 1, 2));
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("Stampante inesistente 54")));
}
