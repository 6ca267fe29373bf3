// Damaged projects: every number the converter would write, copied or
// computed, refuses the project when it is unreadable or absurd, through the
// library, the program without window and the window alike.
#include "supporto_converter.h"

#include "converter/ui/frm_conversione_cened.h"
#include "converter/valori_copiati.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mConversione;
using converter_test::Applicazione;
using converter_test::Fixture;

namespace {

// One damaged value: the fixture, the stored text replaced (every occurrence),
// its replacement and what the refusal must say.
struct Danno
{
    const char* fixture;
    // Ends with "</" in the rows that replace an element's value, so the whole value has to match:
    // "<Spessore>0.35</" does not touch a 0.355.
    const char* da;
    // An empty string removes the text, as the rows on a missing btr,x do.
    const char* a;
    // A fragment of the message, not all of it: the tests look for it with contains, so a row may
    // stop before the part it does not care about.
    const char* avviso;
};

// The fixtures are Latin-1: the replacement is made on the bytes.
QString Danneggia(const QTemporaryDir& cartella, const Danno& d)
{
    QFile in(Fixture(QString::fromLatin1(d.fixture)));
    // The checks in this function are EXPECT because it returns a value, which rules out ASSERT.
    // After a failure it goes on and the caller still gets a path.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray testo = in.readAll();
    // The literals of the table are read as UTF-8 and turned into Latin-1, the encoding of the
    // fixture's bytes. For plain ASCII text the bytes are the same in both.
    const QByteArray da = QString::fromUtf8(d.da).toLatin1();
    // A row whose text is no longer in the fixture would leave the project intact and the refusal
    // would never come. This check shows that the row is stale, and prints the text sought.
    EXPECT_TRUE(testo.contains(da)) << d.da;
    testo.replace(da, QString::fromUtf8(d.a).toLatin1());
    // The name is fixed, so a second call on the same folder overwrites the first project. The
    // path returned is good only while the caller keeps the temporary folder alive, because
    // QTemporaryDir deletes its contents when destroyed.
    const QString percorso = cartella.filePath(QStringLiteral("danneggiato.xml"));
    QFile out(percorso);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(testo);
    // Closed by hand, since the file must be complete on disk before SegnaCalcolato works on it by
    // path; the destructor would run too late.
    out.close();
    // Calculated as it is now: the converter takes only current results.
    EXPECT_TRUE(converter_test::SegnaCalcolato(percorso));
    return percorso;
}

// The damage is of two kinds: text that is no finite number ("nan", "-inf", "abc", "1.5.3") and
// numbers outside the range of their field, such as 2 for a factor from 0 to 1 or 93 in place of
// 0.93. One row damages a computed value: with Hiu 2.4 and the surface changed from 12 to 1e-9,
// the quotient is 2.4 / 0.000000001 = 2400000000, which is refused although both stored numbers
// can be read. The first row is also used by the window test, which opens involucro.xml intact
// beforehand.
const Danno kDanni[] = {
    // Components of the catalogue.
    {"involucro.xml", "<Trasmittanza_Termica>0.287</", "<Trasmittanza_Termica>nan</",
     "il componente 'A' (Solaio di copertura) ha trasmittanza termica \"nan\", che non è un numero"},
    {"involucro.xml", "<Spessore>0.35</", "<Spessore>-inf</", "il componente 'A' (Solaio di copertura) ha spessore \"-inf\""},
    {"involucro.xml", "<Fattore_assorbimento_solare>0.8</", "<Fattore_assorbimento_solare>1.5.3</",
     "il componente 'A' (Solaio di copertura) ha fattore di assorbimento solare \"1.5.3\""},
    {"involucro.xml", "<Trasmittanza_Termica>0.31</", "<Trasmittanza_Termica>abc</",
     "il componente 'F' (Platea) ha trasmittanza termica \"abc\""},
    {"involucro.xml", "<Dt>0.45</", "<Dt>1e308</",
     "il componente 'F' (Platea) ha spessore (Dt) \"1e308\", che è fuori dall'intervallo ammesso"},
    {"involucro.xml", "<Ggl>0.67</", "<Ggl>nan</", "il componente 'W1' (Finestra legno) ha trasmittanza solare del vetro (Ggl) \"nan\""},
    {"involucro.xml", "<Kw>1.4</", "<Kw>1e308</",
     "il componente 'W1' (Finestra legno) ha trasmittanza del serramento (Kw) in Serramento \"1e308\""},
    {"involucro.xml", "<Kg>1.1</", "<Kg>-inf</", "ha trasmittanza del vetro (Kg) in Serramento \"-inf\""},
    {"involucro.xml", "<Ag>1.2</", "<Ag>abc</", "ha area del vetro (Ag) in Serramento \"abc\""},
    {"involucro.xml", "<Af>0.3</", "<Af>-0.3</", "ha area del telaio (Af) in Serramento \"-0.3\""},
    {"involucro.xml", "<Ap>0</", "<Ap>1.5.3</", "ha area del pannello (Ap) in Serramento \"1.5.3\""},
    {"finestre.xml", "<Distanza>10.5</", "<Distanza>nan</",
     "il componente 'B' (Doppia finestra) ha distanza tra i serramenti \"nan\""},
    {"finestre.xml", "<Emissivita_Superficie_Esterna>0.04</", "<Emissivita_Superficie_Esterna>1.5.3</",
     "il componente 'B' (Doppia finestra) ha emissività della lastra 2 \"1.5.3\""},
    {"finestre.xml", "<Kw>5.1</", "<Kw>inf</", "ha trasmittanza del serramento (Kw) in Serramento_Esterno \"inf\""},
    {"finestre.xml", "<Fattore_assorbimento_solare>0.3</", "<Fattore_assorbimento_solare>2</",
     "il componente 'D' (Cassonetto) ha fattore di assorbimento solare \"2\", che è fuori dall'intervallo ammesso (da 0 a 1)"},
    {"finestre.xml", "<Valore>1.8</", "<Valore>abc</", "il componente 'D' (Cassonetto) ha trasmittanza termica \"abc\""},
    {"capacita.xml", "<Area>100</", "<Area>nan</", "il componente 'PAV01' ha area \"nan\""},
    {"capacita.xml", "<Perimetro>40</", "<Perimetro>-40</", "il componente 'PAV01' ha perimetro \"-40\""},
    {"capacita.xml", "<Capacita_Termica>120</", "<Capacita_Termica>1e308</", "ha capacità termica del pavimento \"1e308\""},
    {"capacita.xml", "<Capacita_Termica>80</", "<Capacita_Termica>x</", "ha capacità termica delle pareti interrate \"x\""},
    {"capacita.xml", "<Profondita>2.5</", "<Profondita>2.5.1</", "ha profondità delle pareti interrate \"2.5.1\""},
    // Elements and spaces of the zones.
    {"involucro.xml", "<Fattore_assorbimento_solare>0.5</", "<Fattore_assorbimento_solare>-inf</",
     "nella zona 'Alloggio' l'elemento opaco 'Parete sud' ha fattore di assorbimento solare \"-inf\""},
    {"involucro.xml", "<Hiu>2.4</", "<Hiu>nan</",
     "nella zona 'Mansarda' l'ambiente non climatizzato 'Vano scala' ha coefficiente di scambio Hiu \"nan\""},
    {"involucro.xml", "<Valore>0.5</", "<Valore>1e308</",
     "l'ambiente non climatizzato 'Vano scala' ha fattore di correzione btr,x \"1e308\""},
    {"involucro.xml", "<Superficie>12</Superficie><Hiu>2.4</", "<Superficie>1e-9</Superficie><Hiu>2.4</",
     "l'ambiente non climatizzato 'Vano scala' ha trasmittanza (Hiu / superficie) \"2400000000\", che è fuori"},
    {"involucro.xml", "<Hia>10</", "<Hia>abc</", "l'edificio adiacente 'Condominio' ha coefficiente di scambio Hia \"abc\""},
    {"involucro.xml", "gen=\"12.5\"", "gen=\"nan\"",
     "l'edificio adiacente 'Condominio' ha la temperatura media mensile di gennaio \"nan\""},
    {"involucro.xml", "dic=\"12.25\"", "dic=\"1.5.3\"", "ha la temperatura media mensile di dicembre \"1.5.3\""},
    {"involucro.xml", "<btrx>0.1</", "<btrx>-inf</",
     "il progetto ha nei risultati il fattore btr,x della zona non climatizzata 'Cantina' \"-inf\""},
    // The btr,x of an unheated zone the results lack or hold empty: no
    // temperature is made up beyond the wall.
    {"involucro.xml", "<btrx>0.8</btrx>", "",
     "nei risultati del progetto manca il fattore btr,x della zona non climatizzata 'Soffitta', da cui la zona "
     "'Mansarda' prende la temperatura oltre la parete verso l'ambiente non climatizzato 'Sottotetto'"},
    {"involucro.xml", "<btrx>0.8</btrx>", "<btrx></btrx>",
     "nei risultati del progetto il fattore btr,x della zona non climatizzata 'Soffitta' è vuoto (\"\")"},
    {"involucro.xml", "<btrx>0.8</btrx>", "<btrx>  </btrx>",
     "il fattore btr,x della zona non climatizzata 'Soffitta' è vuoto (\"  \")"},
    {"involucro.xml", "<Riscaldamento><btrx>0.8</btrx></Riscaldamento>", "",
     "nei risultati del progetto manca il fattore btr,x della zona non climatizzata 'Soffitta'"},
    {"involucro.xml", "<Temperatura>20</", "<Temperatura>abc</",
     "la zona 'Alloggio' ha temperatura interna di riscaldamento \"abc\""},
    {"capacita.xml", "<Capacita>1500.5</", "<Capacita>nan</",
     "nella zona 'Ordinaria' l'elemento della capacità termica 'M01' ha capacità termica \"nan\""},
    {"capacita.xml", "<Superficie>30</", "<Superficie>1e308</",
     "l'elemento della capacità termica 'M01' ha superficie \"1e308\""},
    // Zone data and results.
    {"impianto_combinato.xml", "<Volume_Lordo>320.5</", "<Volume_Lordo>-1200</", "ha volume lordo \"-1200\""},
    {"impianto_combinato.xml", "<Volume>240</", "<Volume>nan</", "ha volume netto \"nan\""},
    {"impianto_combinato.xml", "<Tasso_Ricambio_Aria>0.3</", "<Tasso_Ricambio_Aria>1.5.3</",
     "ha tasso di ricambio d'aria \"1.5.3\""},
    {"impianto_combinato.xml", "<Altezza_Locale>2.70</", "<Altezza_Locale>inf</", "ha altezza media netta \"inf\""},
    {"impianto_combinato.xml", "<Rendimento_Emissione>0.93</", "<Rendimento_Emissione>93</",
     "ha rendimento di emissione \"93\", che è fuori"},
    {"impianto_combinato.xml", "<Rendimento_Regolazione>0.97</", "<Rendimento_Regolazione>abc</",
     "ha rendimento di regolazione \"abc\""},
    {"impianto_combinato.xml", "<Numero_Di_Letti>40</", "<Numero_Di_Letti>-40</", "ha numero di letti \"-40\""},
    {"impianto_combinato.xml", "<Suh>55.5</", "<Suh>nan</", "nei risultati la superficie utile della zona 'Albergo' \"nan\""},
    {"acs_dedicato_misto.xml", "<Potenza_Totale_Terminali>8.50</", "<Potenza_Totale_Terminali>1e308</",
     "ha potenza totale dei terminali \"1e308\""},
    {"acs_dedicato_misto.xml", "<Fabbisogni_Elettrici>150.5</", "<Fabbisogni_Elettrici>-inf</",
     "ha fabbisogno elettrico degli ausiliari di emissione \"-inf\""},
    // Climate, plants and networks.
    {"pompa_calore.xml", "apr=\"7\"", "apr=\"abc\"", "nei dati climatici la temperatura esterna media di aprile \"abc\""},
    {"pompa_calore.xml", "<Tref>7</", "<Tref>nan</", "ha temperatura di riferimento della pompa di calore \"nan\""},
    {"pompa_calore.xml", "<Cop>3</", "<Cop>1.5.3</", "ha COP della pompa di calore \"1.5.3\""},
    {"pompa_calore.xml", "<Pnom>12.50</", "<Pnom>1e308</", "ha potenza nominale della pompa di calore \"1e308\""},
    {"pompa_calore.xml", "<Valore>0.9</", "<Valore>inf</", "ha rendimento di distribuzione \"inf\""},
    {"impianto_combinato.xml", "<KBoll>1.5</", "<KBoll>nan</", "ha dispersione termica dell'accumulo \"nan\""},
    {"impianto_combinato.xml", "<TMedia_Accumulo>60</", "<TMedia_Accumulo>1e308</",
     "ha temperatura media dell'accumulo \"1e308\""},
    {"impianto_combinato.xml", "<T_Ambiente>15</", "<T_Ambiente>abc</", "ha temperatura dell'ambiente dell'accumulo \"abc\""},
    {"acs_dedicato_misto.xml", "<Lunghezza_Elementi>12.50</", "<Lunghezza_Elementi>-12.5</",
     "ha lunghezza delle tubazioni (Acqua_Calda_Sanitaria/Circuito_Primario/Appendice_A/Lunghezza_Elementi) \"-12.5\""},
    {"acs_dedicato_misto.xml", "<Trasmittanza_Elementi>0.2</", "<Trasmittanza_Elementi>nan</",
     "ha trasmittanza delle tubazioni ("},
    {"acs_dedicato_misto.xml", "<Fattore_Di_Correzione_Btrx>0.5</", "<Fattore_Di_Correzione_Btrx>1.5.3</",
     "ha fattore di correzione btr,x delle tubazioni ("},
    {"acs_dedicato_misto.xml", "<Temp_Media>70.0</", "<Temp_Media>inf</", "ha temperatura media del circuito primario ("},
    {"acs_dedicato_misto.xml", "<Potenza_Elettrica_Pompa>25</", "<Potenza_Elettrica_Pompa>abc</",
     "ha potenza elettrica della pompa ("},
};

// Standard output is enough here, as that is where the program prints the refusal of a project.
struct EsitoProgramma { int codice; QString uscita; };

// Runs the program on the given arguments, waits for it and returns its exit code with the text it
// printed.
EsitoProgramma Selvaport(const QStringList& argomenti)
{
    QProcess p;
    p.start(QStringLiteral(BRX_SELVAPORT), argomenti);
    // A program that does not end within 60 seconds is recorded as a failure, and the caller's own
    // checks still run.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

// Each fixture converts as it stands: the damage, not the fixture, refuses.
TEST(ValoriCopiati, LeFixtureIntatteSiConvertono)
{
    Applicazione();
    // These are the six fixtures named in kDanni. A row that uses another fixture needs it added
    // here, or its refusal could come from the fixture itself and not from the damage.
    for (const char* f : {"involucro.xml", "finestre.xml", "capacita.xml", "impianto_combinato.xml",
                          "acs_dedicato_misto.xml", "pompa_calore.xml"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(ConvertiProgetto(Fixture(QString::fromLatin1(f))).riuscita);
    }
}

// Goes through the table by calling the library directly: the conversion must fail, say why and
// leave no document behind.
TEST(ValoriCopiati, OgniValoreDannoRifiutaIlProgettoNellaLibreria)
{
    Applicazione();
    for (const Danno& d : kDanni) {
        // The first operand is made a std::string because two C strings cannot be joined with +.
        // The trace tells which row failed, as the loop is the same for all of them.
        SCOPED_TRACE(std::string(d.fixture) + ": " + d.a);
        // A new folder for each row, since Danneggia writes under the same name every time.
        QTemporaryDir cartella;
        const EsitoConversione esito = ConvertiProgetto(Danneggia(cartella, d));
        EXPECT_FALSE(esito.riuscita);
        // The next check reads the first message, so an empty list has to stop the test here.
        ASSERT_FALSE(esito.avvisi.isEmpty());
        // The first message must open with the general refusal, whatever the value at fault.
        EXPECT_TRUE(esito.avvisi[0].startsWith(QStringLiteral("Impossibile esportare: "))) << qPrintable(esito.avvisi[0]);
        // The fragment is looked for in all the messages together: the replacement touches every
        // occurrence of the text, so one row can damage several values and the expected message
        // need not be the first.
        EXPECT_TRUE(esito.avvisi.join(u'\n').contains(QString::fromUtf8(d.avviso))) << qPrintable(esito.avvisi.join(u'\n'));
        EXPECT_FALSE(esito.avvisi.contains(AvvisoSuccesso));
        // A refused project gives an empty document, so a caller that ignored riuscita would not
        // find a half-converted one to save.
        EXPECT_EQ(esito.documento.GetNumChildren(), 0);
    }
}

// The same table through the program, with one process for each row. Here the message has to reach
// standard output and the exit code has to be 1, the one for a refused project, not 2 for a failed
// save.
TEST(ValoriCopiati, OgniValoreDannoEsceConUnoSenzaFile)
{
    for (const Danno& d : kDanni) {
        SCOPED_TRACE(std::string(d.fixture) + ": " + d.a);
        QTemporaryDir cartella;
        const QString progetto = Danneggia(cartella, d);
        // The folder is new and holds only the damaged project, so a file found under this name
        // could only come from this run.
        const QString uscita = cartella.filePath(QStringLiteral("uscita_cened.xml"));
        const EsitoProgramma e = Selvaport({QStringLiteral("--out"), uscita, progetto});
        EXPECT_EQ(e.codice, 1);
        EXPECT_TRUE(e.uscita.contains(QString::fromUtf8(d.avviso))) << qPrintable(e.uscita);
        EXPECT_FALSE(QFileInfo::exists(uscita));
    }
}

// Opens a good project and then a damaged one in the same window, to check that the second
// withdraws the permission to save given by the first.
TEST(ValoriCopiati, LaFinestraLasciaSalvaDisattivato)
{
    Applicazione();
    QTemporaryDir cartella;
    // Created after the call to Applicazione: Qt does not allow a widget to be built before the
    // application object exists.
    frmConversioneCened w;
    QString scelta = Fixture(QStringLiteral("involucro.xml"));
    // Takes the place of the question to the user about which project to open. The variable is
    // captured by reference, so assigning a new path to scelta is enough to change what the next
    // click opens.
    w.ChiediProgetto = [&] { return scelta; };
    w.btnApri->click();
    // The button has to be enabled first; otherwise finding it disabled later would prove nothing
    // about the damaged project.
    ASSERT_TRUE(w.btnSalva->isEnabled());
    // Row 0 damages involucro.xml, the project just opened, so the only difference between the two
    // clicks is the thermal transmittance turned into "nan".
    scelta = Danneggia(cartella, kDanni[0]);
    w.btnApri->click();
    EXPECT_FALSE(w.btnSalva->isEnabled());
    // Reading item 0 below needs at least one line in the report.
    ASSERT_GT(w.ReportControl->count(), 0);
    // The refusal must be in the first line, so messages left from the good project may not stand
    // before it.
    EXPECT_TRUE(w.ReportControl->item(0)->text().contains(QString::fromUtf8(kDanni[0].avviso)));
}

// Plain forms a project holds still pass: the old decimal comma, blanks, an
// exponent, the bounds of a range, an empty value.
TEST(ValoriCopiati, FormeAmmesse)
{
    // The text, the two bounds passed to VerificaNumero and the answer expected from it.
    struct Caso { const char* testo; double minimo; double massimo; bool valido; };
    // The bounds belong to the range: with 0 and 1, both "0" and "1" pass while "1.0000001" and
    // "-0.1" do not. "0,5" and "5e-1" are both read as 0.5. Hexadecimal, an exponent without
    // digits and two numbers in one text are refused. "1e400" exceeds what a double can hold, so
    // it fails even with 1e308 as the upper bound. The empty text passes here, while the table
    // above expects an empty btr,x to be refused: that rule is not part of this check on the
    // number.
    const Caso casi[] = {
        {"0,5", 0, 1, true},    {" 0.5 ", 0, 1, true},  {"5e-1", 0, 1, true}, {"0", 0, 1, true},
        {"1", 0, 1, true},      {"", 0, 1, true},       {"+0.5", 0, 1, true}, {".5", 0, 1, true},
        {"1.0000001", 0, 1, false}, {"-0.1", 0, 1, false}, {"0x1", 0, 1, false}, {"1e", 0, 1, false},
        {"0.5 0.6", 0, 1, false},   {"nan", 0, 1, false},  {"infinity", 0, 1, false}, {"1e400", 0, 1e308, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        // A new list for each case, so a message from an earlier one cannot be counted against it.
        QStringList avvisi;
        EXPECT_EQ(VerificaNumero(QString::fromUtf8(c.testo), QStringLiteral("campo"), c.minimo, c.massimo,
                                 QStringLiteral("il progetto"), avvisi),
                  c.valido);
        // The answer and the list must agree: an accepted value adds no message, and a refused one
        // always leaves the user a reason.
        EXPECT_EQ(avvisi.isEmpty(), c.valido);
    }
}
