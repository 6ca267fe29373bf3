// Law 10/91 report data (national and Emilia-Romagna) and certificate data
// (national, Emilia-Romagna, Piemonte): element trees, the numbers written
// with ".", old comma files, the subject look-up and the save that swaps the
// new element in only once it is built.

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/elaborati_attestati.h"
#include "document/sezioni/elaborati_relazione.h"

#include "app/simboli_locale.h"

#include <QStringList>

#include "tests/document/aiuti_impianto.h"

#include <gtest/gtest.h>

namespace {

using namespace AiutiImpianto;

// Returns a fresh page on each call, so the test can write one copy and later build an equal one
// to compare with what was read. The figures use a decimal comma, so Italian symbols have to be in
// force when the page is written.
PaginaLex10Emilia Emilia()
{
    PaginaLex10Emilia p;
    p.txt1ProgettoPer = S("Nuova costruzione");
    p.txt1Classificazione = S("E.1 (1)");
    p.chk2Prospetti = 1;
    p.txt3TempMin = S("-5,5");
    p.txt3TempMax = S("32");
    p.txt4TempIntInv = S("20,5");
    // Left empty on purpose: the round trip must bring it back empty, and a reader that turned it
    // into 0 would break the page comparison.
    p.txt4UmRelEst = S("");
    p.Cbo5aTipologia = S("Impianto autonomo");
    p.cbo5aSistemiAcs = S("generatore per la produzione separata acqua calda sanitaria");
    p.vs5bEta100 = {S("93"), S("98"), S("70"), S("50"), S("93,5"), S("91")};
    // Row 0 is a heading and never reaches the file. The figures 10 to 50 in rows 1 to 5 are what
    // the round trip compares.
    p.vs5bEtaBio = {S("caption"), S("10"), S("20"), S("30"), S("40"), S("50")};
    p.txt5bEtaBio = S("85");
    p.cbo5cConduzione = S("intermittente");
    p.vs5_1_e = {S("4"), S("radiatori"), S("12"), S("0")};
    p.txt5_1_h = S("isolamento secondo allegato B");
    p.vs6_7_a = {S("1200"), S("2400"), S("50")};
    p.vs6_7_c = {S("3"), S("1")};
    p.txt7 = S("nessuna deroga");
    p.txt9Altro = S("relazione geologica");
    return p;
}

// Sample national page, returned by value so that a test can change its own copy. It mixes fields
// kept as typed, such as "24,5", with one written as a number, "12,5", so both treatments are
// covered by one save.
PaginaAttestati Nazionale()
{
    PaginaAttestati p;
    p.chkNuovaCostruzione = 2;  // greyed
    p.chkRiqualif = 1;
    p.txtRiferimentiCat = S("Foglio 12 mappale 345");
    p.TxtIndirizzo = S("Via Roma 1");
    p.txtAnno = S("1975");
    p.txtPotNomRisc = S("24,5");
    p.txtCombACS = S("metano");
    p.txtPotNomRinn = S("1200");
    p.txtEMailProp = S("rossi@example.org");
    p.txtTelefDLav = S("051 123456");
    // Each row gets its own description and temperature: k = 0 gives "Intervento 1" and "3", k = 4
    // gives "Intervento 5" and "7". Rows swapped on the way to the file or back would fail the
    // comparison.
    for (std::size_t k = 0; k < 5; ++k) {
        p.txtIntervento[k] = QStringLiteral("Intervento %1").arg(k + 1);
        p.txtPrestEn[k] = S("C");
        p.txtTemp[k] = QString::number(k + 3);
    }
    p.txtPrestEnRagg = S("12,5");
    p.txtTempRagg = S("8");
    // A zero-based list index, while the file holds index plus one: 1 is stored as code 2, and -1,
    // nothing chosen, as code 0.
    p.cboTipoLavoro = 1;
    p.txtProvenienza = S("rilievo");
    p.txtAQENote = S("note AQE");
    p.txtACECodiceCert = S("ACE-1");
    p.txtACESopralluoghi2 = S("12/03/2010");
    return p;
}

} // namespace

// --- Reports ---------------------------------------------------------------------------------

TEST(RelazioneL10, NazionaleAndataERitorno)
{
    // Put in force before anything is written or read, because the page holds figures with a
    // decimal comma and the reader gives them back with the sign of the current symbols.
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    PaginaLex10Generale p;
    p.txtProgettoPer = S("Ampliamento");
    p.DTP = S("01/02/2010");
    // Index 3 in the list becomes code 4 in the file, since codes start at 1 and 0 is kept for
    // "nothing chosen". The reader takes the one off again.
    p.cboCategoria = 3;
    p.chkPiante = 1;
    p.txtTempEst = S("-5");
    p.txtTempInt = S("20,50");
    p.txtUmidita = S("");
    // Starts with a foreign root tag and a leftover child. The writer has to rename the root and
    // drop the old content, or the count of two children below would not hold.
    const XmlNode doc = XmlNode::NuovoDocumento(S("x"));
    doc.NewChild(S("vecchio"));
    ModuloB::ScriviRelazioneL10(doc, p);
    EXPECT_EQ(doc.GetTag(), S("Relazione_L10"));
    ASSERT_EQ(doc.GetNumChildren(), 2);
    EXPECT_EQ(doc.GetChild(0).GetTag(), S("Document_Path"));
    EXPECT_EQ(doc.GetChild(0).GetContent(), S(""));
    const XmlNode e = doc.GetChild(1);
    EXPECT_EQ(Contenuto(e, "Classificazione_Edificio_In_Base_Alla_Categoria", "Codice"), S("4"));
    EXPECT_EQ(Contenuto(e, "Classificazione_Edificio_In_Base_Alla_Categoria", "Descrizione"),
              S("E.2 - Edifici adibiti a uffici e assimilabili"));
    EXPECT_EQ(Contenuto(e, "Temperatura_Esterna"), S("-5"));
    // The text passes through a number on its way to the file: "20,50" loses its trailing zero and
    // its comma and is stored as "20.5". Reading gives "20,5", not the text first typed.
    EXPECT_EQ(Contenuto(e, "Temperatura_Interna"), S("20.5"));
    EXPECT_EQ(Contenuto(e, "Umidita_Interna"), S(""));
    // This box was never set on the page. The element is still written, with "False", rather than
    // left out.
    EXPECT_EQ(Contenuto(e, "Prospetti_E_Sezioni"), S("False"));

    PaginaLex10Generale letta;
    ASSERT_TRUE(SystemInfo::LeggiRelazioneGenerale(doc, letta));
    EXPECT_EQ(letta.cboCategoria, 3);
    EXPECT_EQ(letta.chkPiante, 1);
    EXPECT_EQ(letta.txtTempInt, S("20,5"));
    EXPECT_EQ(letta.txtUmidita, QString()) << "a figure left empty stays unknown, not 0";
    EXPECT_EQ(letta.DTP, S("01/02/2010"));

    // Nothing chosen: code 0, empty text, read back as nothing chosen.
    PaginaLex10Generale vuota;
    // Written over the same document, so the earlier code 4 has to give way to 0 instead of
    // standing beside it.
    ModuloB::ScriviRelazioneL10(doc, vuota);
    EXPECT_EQ(Contenuto(doc, "Legge_10_Informazioni_Generali", "Classificazione_Edificio_In_Base_Alla_Categoria",
                        "Codice"),
              S("0"));
    // The page still holds index 3 from the previous read. Getting -1 therefore shows that the
    // reader resets the choice and does not just skip a code of 0.
    ASSERT_TRUE(SystemInfo::LeggiRelazioneGenerale(doc, letta));
    EXPECT_EQ(letta.cboCategoria, -1);

    // The Emilia-Romagna sections leave the national page as it is.
    PaginaLex10Generale intatta = p;
    // The page to protect is a filled copy, not a blank one, so a reader that blanked fields for
    // want of the national section would be caught. The read still returns true: the absence of
    // that section is no error.
    const XmlNode emilia = XmlNode::NuovoDocumento(S("Relazione_L10"));
    ModuloC::ScriviRelazioneL10Emilia(emilia, Emilia());
    ASSERT_TRUE(SystemInfo::LeggiRelazioneGenerale(emilia, intatta));
    EXPECT_EQ(intatta, p);
}

TEST(RelazioneL10, EmiliaRomagnaNumeriConIlPunto)
{
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    const XmlNode doc = XmlNode::NuovoDocumento(S("Relazione_L10"));
    ModuloC::ScriviRelazioneL10Emilia(doc, Emilia());
    // Joining the tags into one string checks number, names and order of the sections at once: a
    // missing, extra or misplaced one changes the text.
    QStringList tag;
    for (int i = 0; i < doc.GetNumChildren(); ++i)
        tag << doc.GetChild(i).GetTag();
    EXPECT_EQ(tag.join(u','), S("Document_Path,Informazioni_generali,Fattori_Tipologici,Parametri_Climatici,"
                                "Dati_Tecnici,Dati_Relativi_Impianti,Principali_Risultati_Calcoli,"
                                "Elementi_Specifici,Valutazioni_Specifiche,Documentazione_Allegata"));
    EXPECT_EQ(doc.GetChildWithTag(S("Dati_Relativi_Impianti")).GetAttrValue(S("id")), S("1"));
    EXPECT_EQ(Contenuto(doc, "Parametri_Climatici", "Temperatura_Minima_Invernale"), S("-5.5"));
    EXPECT_EQ(Contenuto(doc, "Dati_Tecnici", "Temperatura_Interna_Inv"), S("20.5"));
    EXPECT_EQ(Contenuto(doc, "Dati_Relativi_Impianti", "Specifiche-Isolamento"), S("isolamento secondo allegato B"));
    EXPECT_EQ(Contenuto(doc, "Dati_Relativi_Impianti", "Specifiche_Generatore", "Rendimento_Biomasse",
                        "Rendimento_Generatore"),
              S("85"));
    // Six children: the five figures from 10 to 50 plus the generator's 85. A stored caption row
    // would make it seven.
    EXPECT_EQ(doc.SearchForTag(XmlNode(), S("Rendimento_Biomasse")).GetNumChildren(), 6);
    EXPECT_EQ(Contenuto(doc, "Principali_Risultati_Calcoli", "Impianti_FER", "Impianti_FER_ACS",
                        "Percentuale_Copertura"),
              S("50"));

    PaginaLex10Emilia letta;
    ASSERT_TRUE(SystemInfo::LeggiRelazioneEmilia(doc, letta));
    PaginaLex10Emilia attesa = Emilia();
    // These two assignments restate what Emilia() already holds: the file has "-5.5" and "20.5",
    // and the reader must turn the point back into a comma.
    attesa.txt3TempMin = S("-5,5");
    attesa.txt4TempIntInv = S("20,5");
    // The figures left empty come back empty, not 0.
    attesa.vs5bEtaBio[0].clear();  // the caption row is never stored
    // Cleared on both sides so that row 0 drops out of the comparison, whatever the reader left
    // there, while all other fields still have to match.
    letta.vs5bEtaBio[0].clear();
    EXPECT_EQ(letta, attesa);

    // An older file holding the decimal comma still reads back.
    doc.SearchForTag(XmlNode(), S("Temperatura_Interna_Inv")).SetContent(S("20,5"));
    ASSERT_TRUE(SystemInfo::LeggiRelazioneEmilia(doc, letta));
    EXPECT_EQ(letta.txt4TempIntInv, S("20,5"));
    {
        // The file still holds "20,5" here. The comma is understood under English symbols too, and
        // the page gets "20.5": the form shown follows the current symbols, not the sign found in
        // the file.
        SimboliLocale::Temporanei inglesi(SimboliLocale::Inglesi());
        ASSERT_TRUE(SystemInfo::LeggiRelazioneEmilia(doc, letta));
        EXPECT_EQ(letta.txt4TempIntInv, S("20.5"));
    }

    // A national document leaves the page as it is; a missing section is reported.
    PaginaLex10Emilia intatta;
    const XmlNode nazionale = XmlNode::NuovoDocumento(S("Relazione_L10"));
    ModuloB::ScriviRelazioneL10(nazionale, PaginaLex10Generale{});
    ASSERT_TRUE(SystemInfo::LeggiRelazioneEmilia(nazionale, intatta));
    EXPECT_EQ(intatta, PaginaLex10Emilia{});
    // Here the other regional sections are still present, so the gap counts as a damaged report
    // and gives false with a message. A document with none of them, as just above, is accepted.
    doc.RemoveChild(S("Dati_Tecnici"));
    QString messaggio;
    EXPECT_FALSE(SystemInfo::LeggiRelazioneEmilia(doc, letta, &messaggio));
    EXPECT_FALSE(messaggio.isEmpty());
}

// --- Certificates ------------------------------------------------------------------------------

TEST(Attestati, NazionaleAndataERitorno)
{
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    const XmlNode doc = XmlNode::NuovoDocumento(S("Attestati"));
    // Builds the callback that SalvaAttestato runs on the new element. The page, type and name are
    // captured by value, so the callback does not depend on the arguments still existing when it
    // runs.
    const auto scrivi = [](const PaginaAttestati& pagina, const QString& tipo, const QString& nome) {
        return [pagina, tipo, nome](const XmlNode& elemento, QString*) {
            // The element was created by the save; fill a twin and move its
            // children over.
            const XmlNode bozza = XmlNode::NuovoDocumento(S("Attestati"));
            SystemInfo::ScriviAttestato(bozza, tipo, nome, pagina);
            // The plant element is a direct child of the root, but a zone sits one level deeper,
            // inside "Zone", so it is searched for by tag. The draft holds a single certificate,
            // which makes the first match the right one.
            const XmlNode fatto = tipo == QLatin1String("Impianto")
                                      ? bozza.GetChildWithTag(S("Impianto"))
                                      : bozza.SearchForTag(XmlNode(), S("Zona"));
            for (int i = 0; i < fatto.GetNumChildren(); ++i)
                elemento.AddChildTree(fatto.GetChild(i));
            return true;
        };
    };
    const PaginaAttestati p = Nazionale();
    ASSERT_TRUE(SystemInfo::SalvaAttestato(doc, S("Edificio"), scrivi(p, S("Impianto"), QString())));
    // The second save of the same subject must replace the first: one "Impianto" stays, not two.
    // The subject "Edificio" leads to that element, while other names lead to a zone with that id.
    ASSERT_TRUE(SystemInfo::SalvaAttestato(doc, S("Edificio"), scrivi(p, S("Impianto"), QString())));
    EXPECT_EQ(doc.NumChildrenHavingTag(S("Impianto")), 1);
    EXPECT_EQ(doc.GetChild(0).GetTag(), S("Impianto"));
    const XmlNode g = doc.GetChild(0).GetChildWithTag(S("Generale"));
    // The page held 2, but the file knows just "True" and "False". The greyed state is lost here,
    // which is why the expected page below is corrected to 1.
    EXPECT_EQ(Contenuto(g, "Informazioni_generali", "Nuova_Costruzione"), S("True"));
    // This field is written as a number, so "12,5" becomes "12.5", unlike the nominal power
    // checked below, which keeps its comma.
    EXPECT_EQ(Contenuto(g, "Raccomandazioni", "Prestazione_Energetica_Raggiungibile", "Prestazione_Energetica"),
              S("12.5"));
    EXPECT_EQ(Contenuto(g, "Dati_Ingresso", "Tipo_Di_Lavoro", "Codice"), S("2"));
    EXPECT_EQ(Contenuto(g, "Dati_Ingresso", "Tipo_Di_Lavoro", "Descrizione"), S("Rilievo sull'edificio"));
    EXPECT_EQ(Contenuto(g, "Impianti", "Riscaldamento", "Potenza_Nominale"), S("24,5")) << "texts stay as typed";
    // In the national certificate this element is a child of the plant element itself. The
    // Emilia-Romagna writer places it inside "Generale" instead.
    EXPECT_EQ(doc.GetChild(0).GetChild(1).GetTag(), S("Qualificazione"));

    PaginaAttestati letta;
    ASSERT_TRUE(SystemInfo::LeggiAttestato(doc, S("Impianto"), QString(), letta));
    PaginaAttestati attesa = p;
    attesa.chkNuovaCostruzione = 1;  // a greyed box comes back ticked
    EXPECT_EQ(letta, attesa);

    // Zones: the first zone certificate creates "Zone", re-saving moves the
    // zone to the end, an unknown name reads nothing.
    ASSERT_TRUE(SystemInfo::SalvaAttestato(doc, S("Zona A"), scrivi(p, S("Zona"), S("Zona A"))));
    PaginaAttestati b = p;
    // The one difference between the two zones' pages, so reading "Zona B" further down proves
    // that the reader picked the zone by its id.
    b.txtAQENote = S("zona B");
    ASSERT_TRUE(SystemInfo::SalvaAttestato(doc, S("Zona B"), scrivi(b, S("Zona"), S("Zona B"))));
    ASSERT_TRUE(SystemInfo::SalvaAttestato(doc, S("Zona A"), scrivi(p, S("Zona"), S("Zona A"))));
    const XmlNode zone = doc.GetChildWithTag(S("Zone"));
    // Three saves leave two zones: the old "Zona A" goes when its replacement comes in. The order
    // runs from A, B to B, A, so a zone's position says nothing about when it was first created.
    ASSERT_EQ(zone.GetNumChildren(), 2);
    EXPECT_EQ(zone.GetChild(0).GetAttrValue(S("id")), S("Zona B"));
    EXPECT_EQ(zone.GetChild(1).GetAttrValue(S("id")), S("Zona A"));
    PaginaAttestati lb;
    ASSERT_TRUE(SystemInfo::LeggiAttestato(doc, S("Zona"), S("Zona B"), lb));
    EXPECT_EQ(lb.txtAQENote, S("zona B"));
    PaginaAttestati nessuna;
    // True means that nothing was malformed, not that the zone was found. A caller cannot tell an
    // absent certificate from an empty one by the result alone.
    ASSERT_TRUE(SystemInfo::LeggiAttestato(doc, S("Zona"), S("Zona C"), nessuna));
    EXPECT_EQ(nessuna, PaginaAttestati{});

    // No job type chosen, an empty reachable performance.
    PaginaAttestati vuota;
    const XmlNode d2 = XmlNode::NuovoDocumento(S("Attestati"));
    SystemInfo::ScriviAttestato(d2, S("Impianto"), QString(), vuota);
    // The element has no text of its own. The choice is in its children, where "Codice" holds 0
    // for an index of -1.
    EXPECT_EQ(Contenuto(d2, "Impianto", "Generale", "Dati_Ingresso", "Tipo_Di_Lavoro"), S(""));
    EXPECT_EQ(d2.SearchForTag(XmlNode(), S("Tipo_Di_Lavoro")).GetChildContent(S("Codice")), S("0"));
    PaginaAttestati lv;
    ASSERT_TRUE(SystemInfo::LeggiAttestato(d2, S("Impianto"), QString(), lv));
    EXPECT_EQ(lv.cboTipoLavoro, -1);
    EXPECT_EQ(lv.txtPrestEnRagg, QString()) << "left empty, read back empty: not 0";
}

// Runs a failing save against an existing plant certificate and an existing zone, since the two
// are stored in different places and both must survive.
TEST(Attestati, SalvataggioCheFallisceLasciaIlVecchio)
{
    const XmlNode doc = XmlNode::NuovoDocumento(S("Attestati"));
    SystemInfo::ScriviAttestato(doc, S("Impianto"), QString(), Nazionale());
    SystemInfo::ScriviAttestato(doc, S("Zona"), S("Z1"), Nazionale());
    // The whole tree as text, so the later comparison also notices a changed order, an extra empty
    // element or a half-built certificate left behind.
    const QString prima = doc.GetXml();

    // Adds a child before it gives up, so the failure comes with a partly filled element that must
    // not reach the document. The message pointer may be null and is checked before use.
    const auto fallisce = [](const XmlNode& e, QString* m) {
        e.NewChild(S("aziendaCertificata"));
        if (m)
            *m = S("Risultati del calcolo mancanti");
        return false;
    };
    QString messaggio;
    EXPECT_FALSE(SystemInfo::SalvaAttestato(doc, S("Edificio"), fallisce, &messaggio));
    EXPECT_FALSE(SystemInfo::SalvaAttestato(doc, S("Z1"), fallisce, &messaggio));
    // The callback's own words come through the save unchanged, so whoever writes the callback
    // decides what the caller is told.
    EXPECT_EQ(messaggio, S("Risultati del calcolo mancanti"));
    EXPECT_EQ(doc.GetXml(), prima) << "the old certificates are untouched";
    EXPECT_FALSE(SystemInfo::SalvaAttestato(doc, QString(), fallisce)) << "no subject, no save";

    // The Piemonte element: no "Generale", the SICEE elements directly below.
    const auto sicee = [](const XmlNode& e, const QString&, const QString& nome, QString*) {
        e.NewChild(S("aziendaCertificata"));
        // Writes the name it was handed, so the check below proves that the subject reaches the
        // callback. The type and the message pointer are not used here.
        e.NewChild(S("indirizzoAce"), nome);
        return true;
    };
    const XmlNode d2 = XmlNode::NuovoDocumento(S("Attestati"));
    ASSERT_TRUE(ModuloB::ScriviAttestatoPiemonte(d2, S("Impianto"), S("Edificio"), sicee));
    EXPECT_EQ(Contenuto(d2, "Impianto", "indirizzoAce"), S("Edificio"));
    PaginaAttestati letta;
    // With no "Generale" to read from, the national reader succeeds and leaves the page at its
    // defaults: nothing of the Piemonte content is carried over.
    ASSERT_TRUE(SystemInfo::LeggiAttestato(d2, S("Impianto"), QString(), letta));
    EXPECT_EQ(letta, PaginaAttestati{});
}

TEST(Attestati, EmiliaRomagna)
{
    PaginaEmiliaRomagna p;
    p.TxtIndirizzo = S("Via Emilia 5");
    p.txtTOp = S("0,35");
    p.txtCaratteristicheInvolucroEdilizio = S("involucro");
    p.txtTempMinInv = S("-5");
    p.txt6_4EtaRec = S("0,7");
    // Interventions start at row 1. Row 0 and row 5 stay empty here, and no element is written for
    // them: the count further down is four.
    p.gridRaccomandazioni[1] = {S("Cappotto"), S("8"), S("20"), S("300")};
    p.gridRaccomandazioni[2] = {S("Caldaia"), S("5"), S("10"), S("150")};
    // The description alone is enough for the row to be written. The empty second column must come
    // back empty for the page comparison to hold.
    p.gridRaccomandazioni[3] = {S("Solo descrizione"), S(""), S("1"), S("2")};
    p.gridRaccomandazioni[4] = {S("Finestre"), S("12"), S("8"), S("90")};
    const XmlNode doc = XmlNode::NuovoDocumento(S("Attestati"));
    ModuloB::ScriviAttestatoEmilia(doc, S("Zona"), S("Z"), p);
    const XmlNode e = doc.SearchForTag(XmlNode(), S("Zona"));
    ASSERT_EQ(e.GetNumChildren(), 1);
    const XmlNode g = e.GetChildWithTag(S("Generale"));
    EXPECT_EQ(g.GetChildWithTag(S("Informazioni_generali")).GetNumChildren(), 0);
    EXPECT_EQ(g.GetChildWithTag(S("Raccomandazioni")).GetNumChildren(), 4) << "a row without payback time is kept";
    EXPECT_EQ(Contenuto(g, "Certificazione", "Trasmittanza_Media_Opachi"), S("0,35")) << "texts as typed";
    EXPECT_TRUE(g.GetChildWithTag(S("Qualificazione"))) << "written for zones too";

    PaginaEmiliaRomagna letta;
    ASSERT_TRUE(ModuloB::LeggiAttestatoEmilia(doc, S("Zona"), S("Z"), letta));
    EXPECT_EQ(letta, p);

    // Seven interventions: the sixth and seventh overwrite row 5.
    const XmlNode ra = g.GetChildWithTag(S("Raccomandazioni"));
    // Added to the four already written, these make seven. The reader puts the fifth, R5, in row
    // 5, then R6 and R7 over it, so R7 is what stays and row 4 still holds "Finestre".
    for (int k = 5; k <= 7; ++k) {
        // These get a description and nothing else, so the reader also has to accept interventions
        // whose other elements are missing.
        const XmlNode i = ra.NewChild(S("Intervento"));
        i.NewChild(S("Descrizione"), QStringLiteral("R%1").arg(k));
    }
    PaginaEmiliaRomagna sette;
    ASSERT_TRUE(ModuloB::LeggiAttestatoEmilia(doc, S("Zona"), S("Z"), sette));
    EXPECT_EQ(sette.gridRaccomandazioni[4][0], S("Finestre"));
    EXPECT_EQ(sette.gridRaccomandazioni[5][0], S("R7"));

    // The national reader reads an Emilia-Romagna element without failing.
    PaginaAttestati nazionale;
    ASSERT_TRUE(SystemInfo::LeggiAttestato(doc, S("Zona"), S("Z"), nazionale));
    EXPECT_EQ(nazionale.TxtIndirizzo, S("Via Emilia 5"));

    // Without "Progettazione" the element is malformed, never a crash.
    g.RemoveChild(S("Progettazione"));
    QString messaggio;
    EXPECT_FALSE(ModuloB::LeggiAttestatoEmilia(doc, S("Zona"), S("Z"), letta, &messaggio));
    EXPECT_FALSE(messaggio.isEmpty());
}
