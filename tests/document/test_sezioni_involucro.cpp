// Envelope sections of a zone: round trips on the page states, the element
// order of the opaque and window sections, the two reader forms, the worked
// figures and malformed files.

#include "document/pagine/stato_zona.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/simboli_locale.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns the Zona element, not the document that holds it. The local doc handle ends with this
// function, so the callers depend on the returned node staying usable by itself.
XmlNode NuovaZona()
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    XmlNode zona = doc.NewChild(QStringLiteral("Zona"));
    zona.AddAttribute(QStringLiteral("id"), QStringLiteral("Zona 1"));
    return zona;
}

// Returns the document node above the root element, so tests that use it call the readers one
// level higher than those that pass Zona itself. The load is checked with EXPECT because ASSERT
// needs a void function: after a failed parse the test is marked as failed but goes on with
// whatever the document holds.
XmlNode Carica(const QString& testo)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(testo)) << testo.toStdString();
    return doc;
}

// BRX_TEST_FIXTURES must expand to a string literal, since it is joined to "/sezioni/" at compile
// time. A file that cannot be opened is reported by name and gives an empty string, so the text
// comparison that follows normally fails too.
QString LeggiFixture(const char* nome)
{
    QFile f(QStringLiteral(BRX_TEST_FIXTURES "/sezioni/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// A filled opaque record that the tests copy and then vary. AzzeraRecord runs first, so a field
// not assigned here, such as Codice_Struttura, keeps the blank value of the page; calling it later
// would undo the assignments.
DatiOpaco OpacoCompleto()
{
    DatiOpaco d;
    PaginaInvolucroOpaco::AzzeraRecord(d);
    d.Descrizione = QStringLiteral("Parete nord, piano terra");
    d.Superficie = 23.75f;
    d.Esposizione = 2;
    d.Fattore_assorbimento_solare = 0.6f;
    d.Maggiorazione_Ponti_Termici = 3;
    // Kept to three decimals on purpose: the writer rounds this value to three, so 0.3456 would
    // come back as 0.346 and the round trip would not compare equal.
    d.Trasmittanza_Termica = 0.346f;
    d.Origine_Dei_Dati = 0;
    d.Ostruzioni_Distanza = 10.0f;
    d.Ostruzioni_Altezza = 5.0f;
    // The angles agree with the lengths above them: atan(5 / 10) = 26.57 degrees here, and
    // atan(1.2 / 0.5) = 67.38 for the horizontal overhang. They are plain stored values, so
    // whoever changes a length has to change the angle by hand.
    d.Ostruzioni_Angolo = 26.57f;
    d.Orizzontale_Distanza = 0.5f;
    d.Orizzontale_Profondita = 1.2f;
    d.Orizzontale_Angolo = 67.38f;
    d.Verticale_Distanza = 0.0f;
    d.Verticale_Profondita = 0.0f;
    d.Verticale_Angolo = 0.0f;
    d.Raffrescamento = false;
    d.Asol = 0.1973f;
    d.Fr = 0.5f;
    d.Prospetto_Selezionato = 0;
    d.Tipo_Chiusura_Verticale = 2;
    d.Spessore = 4;
    return d;
}

// The window counterpart of OpacoCompleto, with the same rule: blank the record first, then fill
// it with values short enough to pass through the file text unchanged. The obstruction angle again
// follows from its lengths, atan(3 / 4) = 36.87 degrees.
DatiTrasparente TrasparenteCompleto()
{
    DatiTrasparente d;
    PaginaInvolucroTrasparente::AzzeraRecord(d);
    d.Codice_Struttura = QStringLiteral("F01");
    d.Descrizione = QStringLiteral("Finestra soggiorno");
    d.Numero_Serramenti = 2;
    d.Superficie_Serramento = 1.5f;
    d.Esposizione = 6;
    d.Trasmittanza_Termica = 1.235f;
    d.Chiusure_Oscuranti_Origine = 0;
    d.Resistenza_Termica_Addizionale = 0.19f;
    d.Trasmittanza_Energia_Solare_Origine = 0;
    d.Ggl = 0.67f;
    d.Superficie_Vetro = 1.2f;
    d.Schermatura_Permanente_Origine = 0;
    d.Fglsh = 0.3f;
    d.Ostruzioni_Distanza = 4.0f;
    d.Ostruzioni_Altezza = 3.0f;
    d.Ostruzioni_Angolo = 36.87f;
    d.Gglsh = 0.1809f;
    d.Fr = 0.5f;
    d.Chiusure_Oscuranti_Stato = true;
    d.Schermatura_Permanente_Stato = true;
    d.Schermatura_Mobile_Stato = true;
    d.Tipo_Chiusura = 1;
    d.Permeabilita_Chiusura = 2;
    d.Tipo_Vetro = 2;
    d.Tipo_Tenda = 2;
    d.Trasmissione_Tenda = 1;
    d.Posizione_Tenda = 0;
    d.Origine_Dei_Dati = 2;
    d.Prospetto_Selezionato = 1;
    d.Tipo_Vetrata = 1;
    d.Ug = 20;
    d.Uf = 12;
    // The twelve months run from 0.5 to 0.5 + 0.125 * 11 = 1.875. Each differs from the others, so
    // a shifted or swapped month shows up, and steps of 1/8 are exact in binary, so text and float
    // agree.
    for (int m = 0; m < 12; ++m)
        d.Asol[static_cast<std::size_t>(m)] = 0.5f + 0.125f * static_cast<float>(m);
    return d;
}

// A zone state with two elements of every list (the second list entry is
// filled differently), so that a round trip compares real data.
StatoZona StatoCompleto()
{
    // Later tests address these records by position: the first thermal bridge, the second unheated
    // room, the second floor and the second capacity. Put new records at the end of a list, or
    // adapt those tests.
    StatoZona z;
    z.InvolucroOpaco.Elementi = {OpacoCompleto()};
    DatiOpaco tetto = OpacoCompleto();
    tetto.Descrizione = QStringLiteral("Copertura");
    tetto.Esposizione = 0;
    tetto.Origine_Dei_Dati = 2;
    tetto.Codice_Struttura = QStringLiteral("TETTO01");
    // The value -1 stands for no choice made, which differs from index 0, the first entry. The
    // round trip has to bring back -1 in these three fields.
    tetto.Prospetto_Selezionato = -1;
    tetto.Tipo_Chiusura_Verticale = -1;
    tetto.Spessore = -1;
    tetto.Maggiorazione_Ponti_Termici = 0;
    tetto.Riscaldamento = false;
    tetto.Raffrescamento = true;
    z.InvolucroOpaco.Elementi.push_back(tetto);

    z.InvolucroTrasparente.Elementi = {TrasparenteCompleto()};
    DatiTrasparente porta = TrasparenteCompleto();
    porta.Descrizione = QStringLiteral("Porta finestra");
    // Glazing type 0 is the single glazing, for which the writer puts a fixed Ug text, while the
    // record keeps the index 20 copied from the first window. The permanent screen is switched off
    // below but its type and transmission stay filled, so the record also tests values that sit
    // behind a disabled option.
    porta.Tipo_Vetrata = 0;
    porta.Tipo_Tenda = 3;
    porta.Trasmissione_Tenda = 0;
    porta.Schermatura_Permanente_Stato = false;
    z.InvolucroTrasparente.Elementi.push_back(porta);

    DatiPonteTermico pt;
    PaginaPontiTermici::AzzeraRecord(pt);
    pt.Descrizione = QStringLiteral("Angolo nord-est");
    pt.OrigineDatiStruttura = 1;
    pt.OrigineDati = 0;
    // The file code of this field is the index plus one, so 2 is written as "3". The picture index
    // on the next line is written without a shift, 3 as "3"; ValoriDelleParti checks both.
    pt.TipoPonteTermico = 2;
    pt.ImmaginePonteTermico = 3;
    pt.DimensioniPonteTermico = 2;
    pt.Lunghezza = 6.3f;
    pt.Trasmittanza = 0.1f;
    pt.PonteTermicoCondiviso = true;
    // For the shared bridge the effective value is half the transmittance, 0.1 / 2 = 0.05. The
    // second bridge is not shared, so its effective value equals the full 0.1.
    pt.ValoreEffettivo = 0.05f;
    DatiPonteTermico pt2 = pt;
    pt2.Descrizione = QStringLiteral("Pilastro");
    pt2.OrigineDatiStruttura = 0;
    pt2.CodiceStruttura = QStringLiteral("PT07");
    pt2.OrigineDati = 1;
    pt2.TipoPonteTermico = -1;
    pt2.ImmaginePonteTermico = 0;
    pt2.DimensioniPonteTermico = -1;
    pt2.PonteTermicoCondiviso = false;
    pt2.ValoreEffettivo = 0.1f;
    z.PontiTermici.Elementi = {pt, pt2};

    DatiAmbienteNonClimatizzato a;
    PaginaAmbientiNonClimatizzati::AzzeraRecord(a);
    a.Descrizione = QStringLiteral("Vano scala");
    a.OrigineBtrx = 0;
    a.DivisoriVersoZona[0] = {QStringLiteral("M01"), QStringLiteral("Muro vano scala"), 10.0f, 1.0f};
    a.DivisoriVersoZona[1] = {QString(), QStringLiteral("Porta"), 2.1f, 2.5f};
    // An element without a component code still counts as present. The second room is a copy of
    // this one and inherits this wall, which AmbienteNonCalcolatoConservaGliElementiVersoEsterno
    // relies on.
    a.DivisoriVersoEsterno[0] = {QString(), QStringLiteral("Muro esterno"), 20.0f, 0.5f};
    a.Volume = 120.0f;
    a.TassoRicambioAria = 0.5f;
    // Fills the derived values of the room. With volume 120 and air change rate 0.5 the product is
    // 60, and the Hv of 20 expected below is a third of that.
    PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(a);
    // Values a file holds with 7 digits come back exactly only when they have
    // no more; the round trip below uses such values.
    EXPECT_FLOAT_EQ(a.Hv, 20.0f);
    // Set after AggiornaDatiAmbiente, so that call cannot replace it. 10.0625 is 161/16, exact in
    // binary and only six digits long, so it passes through the text without loss.
    a.Hu = 10.0625f;
    DatiAmbienteNonClimatizzato b = a;
    b.Descrizione = QStringLiteral("Sottotetto");
    // The origin changes but the elements copied from the first room stay in the record, including
    // the one toward outside. The derived values are then updated again, because they were copied
    // from a room with another origin.
    b.OrigineBtrx = 1;
    b.AmbienteConfinante = 8;
    b.Btrx = 0.7f;
    b.Raffrescamento = false;
    PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(b);
    DatiAmbienteNonClimatizzato c = a;
    c.Descrizione = QStringLiteral("Garage");
    c.OrigineBtrx = 3;
    c.ZonaNonClimatizzata = QStringLiteral("Autorimessa");
    PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(c);
    z.AmbientiNonClimatizzati.Elementi = {a, b, c};

    DatiEdificioAdiacente e;
    PaginaEdificiAdiacenti::AzzeraRecord(e);
    e.Descrizione = QStringLiteral("Negozio adiacente");
    e.Divisori[0] = {QStringLiteral("M02"), QStringLiteral("Muro di confine"), 30.0f, 0.8f};
    e.TemperaturaCostante = 18.0f;
    // The dereference needs the optional to be filled, which the line above does. All twelve
    // months get 18 and index 6 is then set to 26.5, so the months are not merely a repetition of
    // the constant.
    e.TemperatureMensili.fill(*e.TemperaturaCostante);
    e.TemperatureMensili[6] = 26.5f;
    PaginaEdificiAdiacenti::AggiornaDatiEdificio(e);
    z.EdificiAdiacenti.Elementi = {e};

    DatiPavimento pav;
    PaginaPavimenti::AzzeraRecord(pav);
    pav.Descrizione = QStringLiteral("Solaio controterra");
    pav.OrigineTrasmittanza = 1;
    pav.Superficie = 80.0f;
    pav.Trasmittanza = 1.9f;
    pav.AmbienteConfinante = 0;
    pav.ProspettoSelezionato = 0;
    pav.SpessoreSolaio = 2;
    pav.TipoSolaio = 1;
    PaginaPavimenti::CalcolaValoriDerivati(pav);
    // Assigned after CalcolaValoriDerivati so that the calculation does not overwrite it. 68.5 is
    // exact in binary and short in decimal, which the exact comparison after the round trip needs.
    pav.Hg = 68.5f;
    DatiPavimento pav2 = pav;
    pav2.Descrizione = QStringLiteral("Da archivio");
    pav2.OrigineTrasmittanza = 3;
    pav2.CodiceStruttura = QStringLiteral("PAV01");
    // No adjacent environment: -1 in the record, Codice "0" in the file. The derived values are
    // calculated after this and the other changes, since the copy still carries those of the first
    // floor.
    pav2.AmbienteConfinante = -1;
    PaginaPavimenti::CalcolaValoriDerivati(pav2, 12.5f);
    z.Pavimenti.Elementi = {pav, pav2};

    DatiCapacitaTermica cap;
    PaginaCapacitaTermica::AzzeraRecord(cap);
    cap.Descrizione = QStringLiteral("Involucro, tramezzi e solai");
    cap.Origine_Dei_Dati = 0;
    cap.Superficie = 120.0f;
    cap.Intonaco = 1;
    cap.Isolamento = 1;
    cap.Pareti_Esterne = 2;
    cap.Pavimento = 2;
    cap.Numero_Piani = 1;
    // The arguments repeat the five indices set above, in the same order. Change both together,
    // otherwise the capacity no longer belongs to the choices stored next to it.
    cap.Capacita = PaginaCapacitaTermica::CalcolaCapacitaProspetto(1, 1, 2, 2, 1);
    DatiCapacitaTermica cap2 = cap;
    cap2.Descrizione = QStringLiteral("Parete in laterizio");
    cap2.Origine_Dei_Dati = 2;
    cap2.Codice_Struttura = QStringLiteral("M03");
    cap2.Lato = 1;
    // With an origin other than 0 the file holds "0" for these five fields, and that reads back as
    // -1. A valid index left over from the copied record would therefore not match after loading.
    cap2.Intonaco = cap2.Isolamento = cap2.Pareti_Esterne = cap2.Pavimento = cap2.Numero_Piani = -1;
    cap2.Capacita = 48.5f;
    z.CapacitaTermica.Elementi = {cap, cap2};
    return z;
}

// Compares the state that was written with the one read back. Most lists are compared whole;
// windows and unheated rooms go record by record, because their records also hold values that the
// file does not carry.
void ConfrontaInvolucro(const StatoZona& atteso, const StatoZona& letto)
{
    EXPECT_EQ(atteso.InvolucroOpaco.Elementi, letto.InvolucroOpaco.Elementi);
    // ASSERT leaves this helper before the loop can index past a shorter list. It ends only the
    // helper, not the test that called it.
    ASSERT_EQ(atteso.InvolucroTrasparente.Elementi.size(), letto.InvolucroTrasparente.Elementi.size());
    for (std::size_t i = 0; i < atteso.InvolucroTrasparente.Elementi.size(); ++i) {
        // The frame fraction and the monthly screen factors are page-only values.
        DatiTrasparente a = atteso.InvolucroTrasparente.Elementi[i];
        // The page-only values are cleared on the expected copy alone. The record read back must
        // therefore hold 0 and an empty list by itself, and a reader that left something else
        // there would fail.
        a.Frazione_Telaio = 0.0f;
        a.Fattore_Schermatura_Mensile.clear();
        EXPECT_EQ(a, letto.InvolucroTrasparente.Elementi[i]) << i;
    }
    EXPECT_EQ(atteso.PontiTermici.Elementi, letto.PontiTermici.Elementi);
    EXPECT_EQ(atteso.AmbientiNonClimatizzati.Elementi.size(), letto.AmbientiNonClimatizzati.Elementi.size());
    for (std::size_t i = 0; i < atteso.AmbientiNonClimatizzati.Elementi.size(); ++i) {
        // H_ue is a page value the section does not carry.
        DatiAmbienteNonClimatizzato a = atteso.AmbientiNonClimatizzati.Elementi[i];
        a.Hue = 0.0f;
        EXPECT_EQ(a, letto.AmbientiNonClimatizzati.Elementi[i]) << i;
    }
    EXPECT_EQ(atteso.EdificiAdiacenti.Elementi, letto.EdificiAdiacenti.Elementi);
    EXPECT_EQ(atteso.Pavimenti.Elementi, letto.Pavimenti.Elementi);
    EXPECT_EQ(atteso.CapacitaTermica.Elementi, letto.CapacitaTermica.Elementi);
}

} // namespace

TEST(SezioniInvolucro, AndataERitornoDiTutteLeListe)
{
    const StatoZona stato = StatoCompleto();
    const XmlNode zona = NuovaZona();
    SystemInfo::ScriviInvolucro(zona, stato);
    // Through the file text as well: what is read is what a saved file holds.
    const XmlNode riletta = Carica(zona.GetXml());
    StatoZona letto;
    QString messaggio;
    // Success means both a true result and an empty message. The message is printed on failure
    // because it names the section concerned.
    EXPECT_TRUE(SystemInfo::LeggiInvolucro(riletta, letto, &messaggio)) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.isEmpty());
    ConfrontaInvolucro(stato, letto);
}

// A round trip passes as soon as writer and reader agree with each other, even on a wrong format.
// Comparing the text with stored files also fixes the tag names, the order of the elements and the
// way numbers are written.
TEST(SezioniInvolucro, OrdineDegliElementiOpachiETrasparenti)
{
    StatoZona z;
    z.InvolucroOpaco.Elementi = {OpacoCompleto()};
    z.InvolucroTrasparente.Elementi = {TrasparenteCompleto()};
    const XmlNode inv = NuovaZona().NewChild(QStringLiteral("Involucro"));
    Involucro::ScriviOpachi(inv, z.InvolucroOpaco);
    Involucro::ScriviTrasparenti(inv, z.InvolucroTrasparente);
    // Removes carriage returns and outer blanks, so the line endings of a checked-out fixture do
    // not matter, while indentation inside the text still counts. The parameter is taken by value
    // because remove() changes the string in place.
    const auto normale = [](QString t) { return t.remove(u'\r').trimmed(); };
    EXPECT_EQ(normale(inv.GetChildWithTag(QStringLiteral("Opachi")).GetXml()), normale(LeggiFixture("opachi.xml")));
    EXPECT_EQ(normale(inv.GetChildWithTag(QStringLiteral("Trasparenti")).GetXml()),
              normale(LeggiFixture("trasparenti.xml")));
}

TEST(SezioniInvolucro, ElencoConElementoVuotoInMezzoEInFondo)
{
    PaginaInvolucroOpaco p;
    DatiOpaco vuoto;
    PaginaInvolucroOpaco::AzzeraRecord(vuoto);
    DatiOpaco a = OpacoCompleto();
    DatiOpaco b = OpacoCompleto();
    b.Descrizione = QStringLiteral("B");
    p.Elementi = {a, vuoto, b};
    XmlNode zona = NuovaZona();
    XmlNode inv = zona.NewChild(QStringLiteral("Involucro"));
    Involucro::ScriviOpachi(inv, p);
    const XmlNode opachi = inv.GetChildWithTag(QStringLiteral("Opachi"));
    ASSERT_EQ(opachi.GetNumChildren(), 3);
    // A blank record is written as an element without children. That empty element is what holds
    // the place, so the third record is not moved to second position on reading.
    EXPECT_EQ(opachi.GetChild(1).GetNumChildren(), 0);

    PaginaInvolucroOpaco letta;
    ASSERT_TRUE(Involucro::LeggiOpachi(zona, letta));
    ASSERT_EQ(letta.Elementi.size(), 3u);
    EXPECT_EQ(letta.Elementi[0], a);
    EXPECT_EQ(letta.Elementi[1], DatiOpaco{}); // a gap keeps its place, all zero
    EXPECT_EQ(letta.Elementi[2], b);

    // [A, blank]: the trailing empty element adds nothing.
    p.Elementi = {a, vuoto};
    zona = NuovaZona();
    Involucro::ScriviOpachi(zona.NewChild(QStringLiteral("Involucro")), p);
    // The page still holds the three records of the previous read. The size of 1 below therefore
    // shows two things: the trailing blank is dropped, and reading replaces the list instead of
    // adding to it.
    ASSERT_TRUE(Involucro::LeggiOpachi(zona, letta));
    ASSERT_EQ(letta.Elementi.size(), 1u);
    EXPECT_EQ(letta.Elementi[0], a);

    // A section without records gives one blank record, also after a longer list.
    letta.Elementi = {a, b};
    ASSERT_TRUE(Involucro::LeggiOpachi(Carica("<Zona><Involucro><Opachi/></Involucro></Zona>"), letta));
    ASSERT_EQ(letta.Elementi.size(), 1u);
    // The reference is the record a new page starts with, whereas the gap in the middle was
    // compared with a value-initialised DatiOpaco.
    EXPECT_EQ(letta.Elementi[0], PaginaInvolucroOpaco().Elementi[0]);

    // No section at all: the page stays as it was.
    ASSERT_TRUE(Involucro::LeggiOpachi(Carica("<Zona/>"), letta));
    EXPECT_EQ(letta.Elementi.size(), 1u);
}

TEST(SezioniInvolucro, ValoriDelleParti)
{
    PaginaInvolucroOpaco opaco;
    opaco.Elementi = {OpacoCompleto()};
    // The fourth decimal is there to be lost: 0.3456 is written as "0.346", and the reader then
    // returns 0.346.
    opaco.Elementi[0].Trasmittanza_Termica = 0.3456f;
    opaco.Elementi[0].Origine_Dei_Dati = 1;
    // A code left over from an earlier choice, while the origin is now manual. The writer still
    // puts it in the file and the reader drops it, so the two checks below expect different
    // results.
    opaco.Elementi[0].Codice_Struttura = QStringLiteral("VECCHIO");
    opaco.Elementi[0].Maggiorazione_Ponti_Termici = 0;
    XmlNode zona = NuovaZona();
    Involucro::ScriviOpachi(zona.NewChild(QStringLiteral("Involucro")), opaco);
    using mCalcolo::TrovaNodo;
    const XmlNode o = zona.SearchForTag(XmlNode(), QStringLiteral("Opaco"));
    EXPECT_EQ(o.GetChildWithTag(QStringLiteral("Trasmittanza_Termica")).GetChildContent(QStringLiteral("Valore")),
              QStringLiteral("0.346"));
    const XmlNode mpt = o.GetChildWithTag(QStringLiteral("Maggiorazione_Ponti_Termici"));
    EXPECT_EQ(mpt.GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Nessuna maggiorazione"));
    EXPECT_EQ(mpt.GetChildContent(QStringLiteral("Maggiorazione")), QStringLiteral("0"));
    EXPECT_EQ(o.GetChildContent(QStringLiteral("Codice_Struttura")), QStringLiteral("VECCHIO"));
    PaginaInvolucroOpaco letta;
    ASSERT_TRUE(Involucro::LeggiOpachi(zona, letta));
    EXPECT_TRUE(letta.Elementi[0].Codice_Struttura.isEmpty()); // manual origin: no component code
    EXPECT_FLOAT_EQ(letta.Elementi[0].Trasmittanza_Termica, 0.346f);

    // Windows: single glazing writes Ug "5.7" whatever the list says; U to three decimals.
    PaginaInvolucroTrasparente tr;
    tr.Elementi = {TrasparenteCompleto()};
    tr.Elementi[0].Tipo_Vetrata = 0;
    tr.Elementi[0].Trasmittanza_Termica = 1.2345f;
    tr.Elementi[0].Superficie_Serramento = 1.5f;
    // A named local, so it lives until the end of the test and the checks further down run under
    // it too. Italian uses a decimal comma, yet the file text must keep the point: "1.5" and not
    // "1,5".
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    zona = NuovaZona();
    Involucro::ScriviTrasparenti(zona.NewChild(QStringLiteral("Involucro")), tr);
    const XmlNode t = zona.SearchForTag(XmlNode(), QStringLiteral("Trasparente"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(t, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Ug"),
                                       QStringLiteral("Descrizione")),
              QStringLiteral("5.7"));
    // 1.2345 lies halfway between two values of three decimals, and the expected text is the upper
    // one.
    EXPECT_EQ(mCalcolo::LeggiContenuto(t, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")),
              QStringLiteral("1.235"));
    EXPECT_EQ(t.GetChildContent(QStringLiteral("Superficie_Serramento")), QStringLiteral("1.5"));

    // A shared bridge: psi 0.1, effective 0.05, both kept.
    StatoZona z = StatoCompleto();
    zona = NuovaZona();
    SystemInfo::ScriviInvolucro(zona, z);
    const XmlNode pt = zona.SearchForTag(XmlNode(), QStringLiteral("Ponte_Termico"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(pt, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore_Effettivo")),
              QStringLiteral("0.05"));
    // Index 2 of the first bridge becomes code 3, because code 0 is left free for no choice.
    EXPECT_EQ(mCalcolo::LeggiContenuto(pt, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Tipo_Di_Ponte_Termico"),
                                       QStringLiteral("Codice")),
              QStringLiteral("3"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(pt, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Immagine_Ponte_Termico")),
              QStringLiteral("3"));

    // Capacity with the table origin and internal insulation: "Qualsiasi".
    const XmlNode el = zona.SearchForTag(XmlNode(), QStringLiteral("Capacita_Termica")).FirstChild();
    // Only the insulation changes; the wall index stays at 2. The description must nevertheless
    // become "Qualsiasi", so the wall text depends on the insulation and not on the wall index
    // alone. The zone has to be written again, as nodes already written do not follow the state.
    z.CapacitaTermica.Elementi[0].Isolamento = 0;
    zona = NuovaZona();
    SystemInfo::ScriviInvolucro(zona, z);
    const XmlNode cc = zona.SearchForTag(XmlNode(), QStringLiteral("Caratteristiche_Costruttive"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(cc, QStringLiteral("Pareti_Esterne"), QStringLiteral("Descrizione")),
              QStringLiteral("Qualsiasi"));
    EXPECT_TRUE(el);
    // Another origin writes the five characteristics as "0" and they read back as none.
    const XmlNode cc2 = zona.SearchForTag(XmlNode(), QStringLiteral("Capacita_Termica")).GetChild(1)
                            .GetChildWithTag(QStringLiteral("Caratteristiche_Costruttive"));
    for (int i = 0; i < cc2.GetNumChildren(); ++i)
        EXPECT_EQ(cc2.GetChild(i).GetChildContent(QStringLiteral("Codice")), QStringLiteral("0"));

    // A floor without an adjacent environment writes Codice "0".
    const XmlNode pav2 = zona.SearchForTag(XmlNode(), QStringLiteral("Pavimenti")).GetChild(1);
    EXPECT_EQ(mCalcolo::LeggiContenuto(pav2, QStringLiteral("Ambiente_confinante"), QStringLiteral("Codice")),
              QStringLiteral("0"));
}

TEST(SezioniInvolucro, AmbienteNonCalcolatoConservaGliElementiVersoEsterno)
{
    StatoZona z = StatoCompleto();
    // The attic (prospetto 5) still holds the elements toward outside.
    ASSERT_TRUE(z.AmbientiNonClimatizzati.Elementi[1].DivisoriVersoEsterno[0].Presente());
    XmlNode zona = NuovaZona();
    SystemInfo::ScriviInvolucro(zona, z);
    StatoZona letto;
    ASSERT_TRUE(SystemInfo::LeggiInvolucro(zona, letto));
    EXPECT_EQ(letto.AmbientiNonClimatizzati.Elementi[1].DivisoriVersoEsterno,
              z.AmbientiNonClimatizzati.Elementi[1].DivisoriVersoEsterno);
    // A second store and load keeps them too.
    zona = NuovaZona();
    // Writes the state that was read, not the original one. A reader that kept the elements in a
    // form the writer skips would show the loss only in this second pass.
    SystemInfo::ScriviInvolucro(zona, letto);
    StatoZona ancora;
    ASSERT_TRUE(SystemInfo::LeggiInvolucro(zona, ancora));
    EXPECT_EQ(ancora.AmbientiNonClimatizzati.Elementi[1].DivisoriVersoEsterno[0].Descrizione,
              QStringLiteral("Muro esterno"));
}

TEST(SezioniInvolucro, ElementiDivisoriCompattatiELimitatiADieci)
{
    PaginaAmbientiNonClimatizzati p;
    // A reference into the list, valid as long as the list is not resized. A new page already has
    // a first record to work on.
    DatiAmbienteNonClimatizzato& a = p.Elementi[0];
    a.Descrizione = QStringLiteral("Cantina");
    a.OrigineBtrx = 2;
    a.DivisoriVersoZona[0] = {QString(), QStringLiteral("uno"), 5.0f, 1.0f};
    // Slot 1 stays blank, so after the round trip "tre" is found in slot 1 and slot 2 is empty.
    // Gaps close up inside a group of elements, unlike blank records in the middle of a section,
    // which keep their place.
    a.DivisoriVersoZona[2] = {QString(), QStringLiteral("tre"), 3.0f, 1.0f};
    XmlNode zona = NuovaZona();
    Involucro::ScriviAmbientiNonClimatizzati(zona.NewChild(QStringLiteral("Involucro")), p);
    PaginaAmbientiNonClimatizzati letta;
    ASSERT_TRUE(Involucro::LeggiAmbientiNonClimatizzati(zona, letta));
    EXPECT_EQ(letta.Elementi[0].DivisoriVersoZona[1].Descrizione, QStringLiteral("tre"));
    EXPECT_FALSE(letta.Elementi[0].DivisoriVersoZona[2].Presente());

    // Twelve elements in a group: the first ten are read, the rest ignored.
    QString elementi;
    // One arg() call replaces both %1 marks, so element i has the description Ei and the area i,
    // which tells the elements apart after reading.
    for (int i = 1; i <= 12; ++i)
        elementi += QStringLiteral("<Elemento><Descrizione>E%1</Descrizione><Superficie>%1</Superficie>"
                                   "<Trasmittanza_Termica>1</Trasmittanza_Termica></Elemento>")
                        .arg(i);
    const XmlNode doc = Carica(QStringLiteral("<Zona><Involucro><Edifici_Adiacenti><Edificio>"
                                              "<Riscaldamento>True</Riscaldamento><Raffrescamento>True</Raffrescamento>"
                                              "<Descrizione>Vicino</Descrizione>"
                                              "<Elementi_Divisori_Verso_Edificio_Adiacente>%1"
                                              "</Elementi_Divisori_Verso_Edificio_Adiacente>"
                                              "</Edificio></Edifici_Adiacenti></Involucro></Zona>")
                                   .arg(elementi));
    PaginaEdificiAdiacenti edifici;
    // The two surplus elements are ignored without an error: the result is still true. This
    // differs from the limit on records in a section, where going over it makes the reader return
    // false.
    ASSERT_TRUE(Involucro::LeggiEdificiAdiacenti(doc, edifici));
    EXPECT_EQ(edifici.Elementi[0].Divisori[9].Descrizione, QStringLiteral("E10"));
    // No monthly temperatures among its direct children: all twelve are 0.
    for (float t : edifici.Elementi[0].TemperatureMensili)
        EXPECT_FLOAT_EQ(t, 0.0f);
}

// The file holds all the sections, written from a full state, but Dati_Generali declares the zone
// unconditioned. The reader must then ignore the stored rooms, buildings and capacities and put
// those pages back to the state of a new page, while the opaque elements are still read.
TEST(SezioniInvolucro, ZonaNonClimatizzataAzzeraLePagineCheNonUsa)
{
    StatoZona z = StatoCompleto();
    XmlNode zona = NuovaZona();
    XmlNode dg = zona.NewChild(QStringLiteral("Dati_Generali"));
    dg.NewChild(QStringLiteral("Zona_Climatizzata"), QStringLiteral("False"));
    SystemInfo::ScriviInvolucro(zona, z);
    // Starts from a full state instead of an empty one; otherwise a reader that merely skipped
    // these pages, leaving the old records in place, would pass.
    StatoZona letto = StatoCompleto(); // what the previous zone left
    ASSERT_TRUE(SystemInfo::LeggiInvolucro(zona, letto));
    EXPECT_EQ(letto.InvolucroOpaco.Elementi, z.InvolucroOpaco.Elementi);
    EXPECT_EQ(letto.AmbientiNonClimatizzati.Elementi, PaginaAmbientiNonClimatizzati().Elementi);
    EXPECT_EQ(letto.EdificiAdiacenti.Elementi, PaginaEdificiAdiacenti().Elementi);
    EXPECT_EQ(letto.CapacitaTermica.Elementi, PaginaCapacitaTermica().Elementi);

    // "false" in another letter case counts as conditioned.
    dg.GetChildWithTag(QStringLiteral("Zona_Climatizzata")).SetContent(QStringLiteral("false"));
    // Reads into the same state, whose capacity page has just been reset. Finding the stored
    // records there again shows that the section was really read this time.
    ASSERT_TRUE(SystemInfo::LeggiInvolucro(zona, letto));
    EXPECT_EQ(letto.CapacitaTermica.Elementi, z.CapacitaTermica.Elementi);
}

TEST(SezioniInvolucro, FileMalformatiNonFannoDanni)
{
    struct Caso {
        const char* nome;
        const char* xml;
    };
    // Every case must be reported and still leave usable lists. The texts are placed inside
    // Involucro, so each one holds a single section; nome serves to identify the case in a
    // failure.
    const Caso casi[] = {
        {"codice enorme", "<Opachi><Opaco><Riscaldamento>True</Riscaldamento><Raffrescamento>True</Raffrescamento>"
                          "<Origine_Dei_Dati><Codice>99999999999</Codice></Origine_Dei_Dati>"
                          "<Descrizione>X</Descrizione><Esposizione><Codice>-5</Codice></Esposizione></Opaco></Opachi>"},
        {"codice non numerico", "<Opachi><Opaco><Riscaldamento>forse</Riscaldamento>"
                                "<Origine_Dei_Dati><Codice>abc</Codice></Origine_Dei_Dati>"
                                "<Descrizione>X</Descrizione></Opaco></Opachi>"},
        {"numeri fuori scala", "<Trasparenti><Trasparente><Descrizione>F</Descrizione>"
                               "<Numero_Serramenti>1e12</Numero_Serramenti>"
                               "<Superficie_Serramento>1e300</Superficie_Serramento>"
                               "<Esposizione><Codice>11</Codice></Esposizione></Trasparente></Trasparenti>"},
        {"indice tenda fuori lista", "<Trasparenti><Trasparente><Descrizione>F</Descrizione>"
                                     "<Schermatura_Permanente><Tipo_Tenda><Codice>9</Codice></Tipo_Tenda>"
                                     "<Trasmissione_Tenda><Codice>3</Codice></Trasmissione_Tenda>"
                                     "</Schermatura_Permanente><Asol gen=\"x\"/></Trasparente></Trasparenti>"},
        {"ponte senza trasmittanza", "<Ponti_Termici><Ponte_Termico><Descrizione>P</Descrizione>"
                                     "</Ponte_Termico></Ponti_Termici>"},
        {"ambiente senza btrx", "<Ambienti_Non_Climatizzati><Ambiente><Descrizione>A</Descrizione>"
                                "<Elementi_Divisori_Verso_Ambiente_Non_Climatizzato><Elemento>"
                                "<Superficie>-1e40</Superficie></Elemento>"
                                "</Elementi_Divisori_Verso_Ambiente_Non_Climatizzato></Ambiente>"
                                "</Ambienti_Non_Climatizzati>"},
        {"capacita con pareti fuori lista", "<Capacita_Termica><Elemento><Descrizione>C</Descrizione>"
                                            "<Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
                                            "<Caratteristiche_Costruttive><Intonaco><Codice>1</Codice></Intonaco>"
                                            "<Isolamento><Codice>2</Codice></Isolamento>"
                                            "<Pareti_Esterne><Codice>3</Codice></Pareti_Esterne>"
                                            "</Caratteristiche_Costruttive></Elemento></Capacita_Termica>"},
    };
    for (const Caso& c : casi) {
        const XmlNode zona =
            Carica(QStringLiteral("<Zona><Involucro>%1</Involucro></Zona>").arg(QString::fromUtf8(c.xml)));
        // A new state for each case, so nothing read from one malformed text can hide or cause a
        // failure in the next.
        StatoZona stato;
        QString messaggio;
        // A false result does not mean that nothing was read. It comes with a message naming the
        // section, and the loops below still inspect the records.
        EXPECT_FALSE(SystemInfo::LeggiInvolucro(zona, stato, &messaggio)) << c.nome;
        EXPECT_FALSE(messaggio.isEmpty()) << c.nome;
        EXPECT_TRUE(messaggio.contains(QStringLiteral("Sezione \""))) << messaggio.toStdString();
        // Whatever was read, the lists are usable and indices are in range or -1.
        for (const DatiOpaco& o : stato.InvolucroOpaco.Elementi) {
            // Covers the code -5 and the code 99999999999, which exceeds a 32-bit integer. The
            // lower limit is -1 and not 0 because -1 is the regular value for no choice.
            EXPECT_GE(o.Esposizione, -1);
            EXPECT_LT(o.Esposizione, 10);
            EXPECT_GE(o.Origine_Dei_Dati, -1);
            EXPECT_LT(o.Origine_Dei_Dati, 3);
        }
        // These checks also run for cases without windows, where the list holds what a new state
        // starts with, so the limits have to suit blank records as well.
        for (const DatiTrasparente& t : stato.InvolucroTrasparente.Elementi) {
            EXPECT_LT(t.Esposizione, 10);
            EXPECT_LT(t.Tipo_Tenda, 4);
            EXPECT_LT(t.Trasmissione_Tenda, 3);
            EXPECT_GE(t.Numero_Serramenti, 0);
            EXPECT_LE(t.Numero_Serramenti, 1);   // 1e12 does not fit: the blank value stays
            // Unreadable: empty (NaN), never a number nobody typed.
            EXPECT_TRUE(t.Superficie_Serramento == 0.0f || std::isnan(t.Superficie_Serramento));
        }
        for (const DatiCapacitaTermica& k : stato.CapacitaTermica.Elementi)
            EXPECT_LT(k.Pareti_Esterne, 3);
    }
}

TEST(SezioniInvolucro, TroppiElementiVengonoLimitati)
{
    // The limit of every list (its last place a record), and six elements past it.
    QString opachi;
    for (int i = 0; i < Sezioni::MaxRecordSezione - 1; ++i)
        opachi += QStringLiteral("<Opaco/>");
    // The filled record is needed for the list to reach the limit: trailing empty elements add
    // nothing, so blanks alone would not show where reading stops.
    opachi += QStringLiteral("<Opaco><Descrizione>entro</Descrizione></Opaco>");
    for (int i = 0; i < 5; ++i)
        opachi += QStringLiteral("<Opaco/>");
    // Together with the five blanks before it this makes six elements past the limit, the number
    // expected in the message. Empty elements beyond the limit are therefore counted too.
    opachi += QStringLiteral("<Opaco><Descrizione>ultimo</Descrizione></Opaco>");
    // Here Opachi stands directly under Zona, without the Involucro level used in the other tests,
    // and the reader has to find it all the same.
    const XmlNode zona = Carica(QStringLiteral("<Zona><Opachi>%1</Opachi></Zona>").arg(opachi));
    PaginaInvolucroOpaco p;
    QString messaggio;
    EXPECT_FALSE(Involucro::LeggiOpachi(zona, p, &messaggio));
    // ASSERT, since back() on an empty list would be undefined. The list is filled up to the limit
    // even though the reader returned false.
    ASSERT_EQ(p.Elementi.size(), std::size_t(Sezioni::MaxRecordSezione));
    EXPECT_EQ(p.Elementi.back().Descrizione, QStringLiteral("entro"));
    EXPECT_TRUE(messaggio.contains(QStringLiteral("6 elementi oltre il limite di %1 elementi per elenco non sono "
                                                  "stati letti")
                                       .arg(Sezioni::MaxRecordSezione)))
        << messaggio.toStdString();
    // Whether elements were left out is recognised from the message text alone, so a change to the
    // wording has to be made in the check as well.
    EXPECT_TRUE(Sezioni::ElementiTralasciati(messaggio));
}
