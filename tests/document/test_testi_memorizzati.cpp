// A value written again with the same meaning keeps the text the project
// held: numbers in other forms, choices without their description; a value
// that changed takes the new text, and no text ever moves to another value.

#include "document/testi_memorizzati.h"

#include <gtest/gtest.h>

namespace {

XmlNode Carica(const QString& xml)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(xml)) << xml.toStdString();
    return doc;
}

} // namespace

TEST(TestiMemorizzati, StessoNumero)
{
    struct Caso
    {
        const char* memorizzato;
        const char* scritto;
        bool stesso;
    };
    const Caso casi[] = {
        {"60.00", "60", true},
        {"0.29400", "0.294", true},
        {"2.8e1", "28", true},
        {"2.800000e+01", "28", true},
        {"28", "28.00", true},
        {"0,294", "0.294", true},        // the decimal comma of older files
        {" 60 ", "60", true},
        {"-0", "0", true},
        {"0.1234567891", "0.1234568", true},   // more digits of the same single
        {"0.1234567891", "0.123456789", false}, // a double written again: another value
        {"60", "60.01", false},
        {"", "0", false},                 // an empty value is no number
        {"0", "", false},
        {"abc", "abc", true},
        {"abc", "ABC", false},
        {"+60", "60", false},             // forms not every reader takes alike
        {"50%", "50", false},
        {"&H10", "16", false},
        {"1.000,5", "1000.5", false},
        {"1,5.3", "1.53", false},
        {"1e", "1", false},
        {"nan", "0", false},
        {".5", "0.5", true},
        {"5.", "5", true},
        {"1E+2", "100", true},
        {"-1,25", "-1.25", true},
        // Read to the nearest double, as any correct reading does.
        {"0.1000000000000000055511151231257827", "0.1", true},
        {"9007199254740993", "9007199254740992", true},
        {"1e400", "1e400", true},         // the same text, whatever it holds
        {"1e400", "0", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(mTestiMemorizzati::StessoNumero(QString::fromLatin1(c.memorizzato), QString::fromLatin1(c.scritto)),
                  c.stesso)
            << c.memorizzato << " / " << c.scritto;
}

TEST(TestiMemorizzati, TestiRimessi)
{
    struct Caso
    {
        const char* nome;
        const char* memorizzato;
        const char* scritto;
        const char* atteso;
    };
    const Caso casi[] = {
        {"numeri e attributi dello stesso valore",
         "<E a=\"0.50\" b=\"1\"><V>60.00</V><W>1.0</W><T>Parete</T></E>",
         "<E a=\"0.5\" b=\"2\"><V>60</V><W>2</W><T>Parete</T></E>",
         "<E a=\"0.50\" b=\"2\"><V>60.00</V><W>2</W><T>Parete</T></E>"},
        {"scelta senza descrizione, stesso codice",
         "<E><S><Codice>1</Codice><Descrizione></Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>Inserimento manuale</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione></Descrizione></S></E>"},
        {"scelta senza descrizione, codice cambiato",
         "<E><S><Codice>1</Codice><Descrizione></Descrizione></S></E>",
         "<E><S><Codice>2</Codice><Descrizione>Da progetto</Descrizione></S></E>",
         "<E><S><Codice>2</Codice><Descrizione>Da progetto</Descrizione></S></E>"},
        {"scelta con un'altra descrizione",
         "<E><S><Codice>1</Codice><Descrizione>Vecchia voce</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>Inserimento manuale</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>Inserimento manuale</Descrizione></S></E>"},
        // An older file's entry with two blanks between words, or other
        // letter case: the same entry, written as the file held it.
        {"scelta con due spazi, stesso codice",
         "<E><S><Codice>1</Codice><Descrizione>UNI/TS 11300-2:2008  Prospetto 30</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>UNI/TS 11300-2:2008 Prospetto 30</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>UNI/TS 11300-2:2008  Prospetto 30</Descrizione></S></E>"},
        {"scelta in maiuscolo con spazi ai lati",
         "<E><S><Codice>2</Codice><Descrizione> INSERIMENTO MANUALE </Descrizione></S></E>",
         "<E><S><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></S></E>",
         "<E><S><Codice>2</Codice><Descrizione> INSERIMENTO MANUALE </Descrizione></S></E>"},
        {"scelta con due spazi, codice cambiato",
         "<E><S><Codice>1</Codice><Descrizione>UNI/TS 11300-2:2008  Prospetto 30</Descrizione></S></E>",
         "<E><S><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></S></E>",
         "<E><S><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></S></E>"},
        {"spazi che separano parole diverse",
         "<E><S><Codice>1</Codice><Descrizione>Prospetto 3 0</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>Prospetto 30</Descrizione></S></E>",
         "<E><S><Codice>1</Codice><Descrizione>Prospetto 30</Descrizione></S></E>"},
        // A layer's material code: its description comes from the archive.
        {"codice di un materiale",
         "<S><Codice>LATERIZIO</Codice><Descrizione></Descrizione><Spessore>0.25</Spessore></S>",
         "<S><Codice>LATERIZIO</Codice><Descrizione>Laterizio</Descrizione><Spessore>0.25</Spessore></S>",
         "<S><Codice>LATERIZIO</Codice><Descrizione>Laterizio</Descrizione><Spessore>0.25</Spessore></S>"},
        {"codice numerico con altri dati",
         "<S><Codice>1</Codice><Descrizione></Descrizione><Valore>2</Valore></S>",
         "<S><Codice>1</Codice><Descrizione>Nessuna</Descrizione><Valore>2</Valore></S>",
         "<S><Codice>1</Codice><Descrizione>Nessuna</Descrizione><Valore>2</Valore></S>"},
        {"descrizione vuota che non e' di una scelta",
         "<E><Descrizione></Descrizione></E>",
         "<E><Descrizione>Parete</Descrizione></E>",
         "<E><Descrizione>Parete</Descrizione></E>"},
        // The first row deleted: the rows are paired by place, and a row
        // takes the text of the row before it only where it means the same.
        {"riga eliminata",
         "<L><R><D>A</D><V>1.50</V></R><R><D>B</D><V>3.00</V></R><R><D>C</D><V>3.0</V></R></L>",
         "<L><R><D>B</D><V>3</V></R><R><D>C</D><V>3</V></R></L>",
         "<L><R><D>B</D><V>3</V></R><R><D>C</D><V>3.00</V></R></L>"},
        // The blank row of an older file, dropped by the save.
        {"riga vuota tolta",
         "<L><R><V>1.50</V></R><R/><R><V>2.00</V></R><N>3.0</N></L>",
         "<L><R><V>1.5</V></R><R><V>2</V></R><N>3</N></L>",
         "<L><R><V>1.50</V></R><R><V>2.00</V></R><N>3.0</N></L>"},
        {"riga vuota riempita",
         "<L><R><V>1.50</V></R><R/></L>",
         "<L><R><V>1.5</V></R><R><V>2</V></R></L>",
         "<L><R><V>1.50</V></R><R><V>2</V></R></L>"},
        {"riga aggiunta",
         "<L><R><V>1.50</V></R></L>",
         "<L><R><V>1.5</V></R><R><V>1.5</V></R></L>",
         "<L><R><V>1.50</V></R><R><V>1.5</V></R></L>"},
        // An older file lacking an element, or holding one no page writes.
        {"elementi mancanti o in piu'",
         "<E><A>1.0</A><X>9</X><C>3.0</C></E>",
         "<E><A>1</A><B>2</B><C>3</C></E>",
         "<E><A>1.0</A><B>2</B><C>3.0</C></E>"},
        {"altro ordine",
         "<E><B>2.0</B><A>1.0</A></E>",
         "<E><A>1</A><B>2</B></E>",
         "<E><A>1.0</A><B>2.0</B></E>"},
        {"ripetuti dopo un elemento diverso",
         "<E><N>x</N><R>1.0</R><R>2.0</R></E>",
         "<E><R>1</R><R>2</R><R>3</R></E>",
         "<E><R>1.0</R><R>2.0</R><R>3</R></E>"},
        // An element that became a group (or the other way) keeps nothing.
        {"foglia e gruppo",
         "<E><A><V>1.0</V></A><B>2.0</B></E>",
         "<E><A>1</A><B><V>2</V></B></E>",
         "<E><A>1</A><B><V>2</V></B></E>"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode memorizzato = Carica(QString::fromUtf8(c.memorizzato));
        const XmlNode scritto = Carica(QString::fromUtf8(c.scritto));
        mTestiMemorizzati::MantieniTesti(memorizzato, scritto);
        EXPECT_EQ(scritto.GetXml(), Carica(QString::fromUtf8(c.atteso)).GetXml());
        // The stored element is left as it was.
        EXPECT_EQ(memorizzato.GetXml(), Carica(QString::fromUtf8(c.memorizzato)).GetXml());
    }
}

TEST(TestiMemorizzati, ModificaSulPosto)
{
    const XmlNode e = Carica(QStringLiteral("<E><U>0.2800</U><A>1.50</A><S><Codice>3</Codice><Descrizione/></S></E>"));
    {
        const mTestiMemorizzati::TestiConservati conservati(e);
        e.UpdateChildContent(QStringLiteral("U"), QStringLiteral("0.28"));
        e.UpdateChildContent(QStringLiteral("A"), QStringLiteral("1.6"));
        while (e.RemoveChild(QStringLiteral("S"))) {
        }
        const XmlNode s = e.NewChild(QStringLiteral("S"));
        s.NewChild(QStringLiteral("Codice"), QStringLiteral("3"));
        s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Da progetto"));
    }
    EXPECT_EQ(e.GetXml(),
              Carica(QStringLiteral("<E><U>0.2800</U><A>1.6</A><S><Codice>3</Codice><Descrizione/></S></E>")).GetXml());
}

// The stored values a rewrite does not hold, as a zone's reader and writer
// leave them: every value of the stored element is found again at its place,
// as the same text or number, or told with its path.
TEST(TestiMemorizzati, ValoriNonRiscritti)
{
    struct Caso
    {
        const char* nome;
        const char* memorizzato;
        const char* scritto;
        QStringList persi;
    };
    const Caso casi[] = {
        {"riscritto uguale", "<L><E><V>1</V></E><E/></L>", "<L><E><V>1</V></E><E/></L>", {}},
        // "+40", "50%", "60.00" are read as the number the writer writes.
        {"numeri in altre forme", "<L><E a=\"0.50\"><V>+40</V><W>50%</W><X>60.00</X></E></L>",
         "<L><E a=\"0.5\"><V>40</V><W>50</W><X>60</X></E></L>", {}},
        {"numero cambiato", "<L><E><V>10</V></E></L>", "<L><E><V>0</V></E></L>", {"lista / E / V (\"10\")"}},
        {"elemento e attributo non scritti", "<L><E m=\"3\"><Nota>Misurata</Nota><V>1</V></E></L>",
         "<L><E><V>1</V></E></L>", {"lista / E / m (\"3\")", "lista / E / Nota (\"Misurata\")"}},
        // A record the writer leaves blank (no description).
        {"record non scritto", "<L><E><V>1</V></E><E><V>2</V></E></L>", "<L><E><V>1</V></E><E/></L>",
         {"lista / E 2 / V (\"2\")"}},
        {"descrizione della stessa voce", "<L><S><Codice>2</Codice><Descrizione>Calcolata</Descrizione></S></L>",
         "<L><S><Codice>2</Codice><Descrizione>Automatico</Descrizione></S></L>", {}},
        // No list entry (code 0 or none): the description is the stored value.
        {"descrizione senza voce", "<L><S><Codice>0</Codice><Descrizione>Sud</Descrizione></S></L>",
         "<L><S><Codice>0</Codice><Descrizione></Descrizione></S></L>", {"lista / S / Descrizione (\"Sud\")"}},
        {"descrizione senza codice", "<L><S><Descrizione>Sud</Descrizione></S></L>",
         "<L><S><Codice>0</Codice><Descrizione></Descrizione></S></L>", {"lista / S / Descrizione (\"Sud\")"}},
        {"codice cambiato", "<L><S><Codice>3</Codice><Descrizione>Est</Descrizione></S></L>",
         "<L><S><Codice>0</Codice><Descrizione></Descrizione></S></L>",
         {"lista / S / Codice (\"3\")", "lista / S / Descrizione (\"Est\")"}},
        // Another order of the children: paired by tag and place.
        {"altro ordine", "<L><E><W>2</W><V>1</V></E></L>", "<L><E><V>1</V><W>2</W></E></L>", {}},
        {"testo vuoto", "<L><E><V></V><W> </W></E></L>", "<L><E/></L>", {}},
        // A 0 written again empty is the box left empty; not written at all,
        // or written as another number, it is a value the rewrite dropped.
        {"zero riscritto vuoto", "<L><E><V>0</V><W>0.00</W></E></L>", "<L><E><V></V><W/></E></L>", {}},
        {"zero non scritto", "<L><E><V>0</V><W>0</W></E></L>", "<L><E><W>1</W></E></L>",
         {"lista / E / V (\"0\")", "lista / E / W (\"0\")"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode prima = Carica(QString::fromUtf8(c.memorizzato));
        const XmlNode dopo = Carica(QString::fromUtf8(c.scritto));
        const mTestiMemorizzati::ValoriPersi persi =
            mTestiMemorizzati::ValoriNonRiscritti({prima}, {dopo}, QStringLiteral("lista"), 10);
        EXPECT_EQ(persi.primi, c.persi);
        EXPECT_EQ(persi.numero, c.persi.size());
    }
    // Only the first values are put in words; all are counted.
    const XmlNode prima = Carica(QStringLiteral("<L><V>1</V><V>2</V><V>3</V></L>"));
    const XmlNode dopo = Carica(QStringLiteral("<L/>"));
    const mTestiMemorizzati::ValoriPersi persi =
        mTestiMemorizzati::ValoriNonRiscritti({prima}, {dopo}, QStringLiteral("lista"), 2);
    EXPECT_EQ(persi.numero, 3);
    EXPECT_EQ(persi.primi, QStringList({"lista / V 1 (\"1\")", "lista / V 2 (\"2\")"}));
    // Missing in the rewrite altogether.
    EXPECT_EQ(mTestiMemorizzati::ValoriNonRiscritti({prima}, {}, QStringLiteral("lista"), 0).numero, 3);
}
