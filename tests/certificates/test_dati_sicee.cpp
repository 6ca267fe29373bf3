// The Piemonte certificate in the SICEE vocabulary: the writer's element list
// and value rules, the reader, the commands on the page state.

#include "certificates/campi_sicee.h"
#include "certificates/dati_sicee.h"
#include "document/pagine/pagina_piemonte.h"

#include "app/contesto_applicazione.h"
#include "app/testi_numerici.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Literals are decoded as UTF-8, so the accents in the page texts reach the code under test
// whatever the locale of the machine.
QString L(const char* s) { return QString::fromUtf8(s); }

// Walks the direct children only, in document order, so comparing the returned list checks names,
// count and order at once. Grandchildren, such as those inside the firm's block, need a call of
// their own.
QStringList Figli(const XmlNode& n)
{
    QStringList tag;
    for (XmlNode f = n.FirstChild(); f; f = f.NextSibling())
        tag << f.GetTag();
    return tag;
}

// Every call starts from a new document, so nothing is left over from an earlier write. The
// default null nodes stand for a project without calculation, and the default maker data are empty
// texts: the test of the empty page relies on all three defaults.
XmlNode Scrivi(const PaginaPiemonte& p, const QString& soggetto = L("Edificio"), const XmlNode& risultati = {},
               const XmlNode& progetto = {}, const mPiemonte::DatiProduttoreSicee& produttore = {})
{
    const XmlNode doc = XmlNode::NuovoDocumento(L("certificato"));
    mPiemonte::ScriviDatiSicee(doc, soggetto, p, risultati, progetto, produttore);
    return doc;
}

// The check is an EXPECT because a GoogleTest ASSERT returns without a value and cannot be used in
// a function that returns one. After a failed parse the test goes on, so this is the first failure
// to read.
XmlNode Documento(const char* xml)
{
    const XmlNode d = XmlNode::NuovoDocumento();
    EXPECT_TRUE(d.LoadXml(QString::fromUtf8(xml)));
    return d;
}

// A small vocabulary whose entries are chosen for the edge cases. Among the four fuels the heating
// flag is "S", "s", "N" and absent, and just the first counts for heating. The efficiency classes
// start at 7, so a page reset to the first class cannot be confused with one left at 0. The input
// data have a code 0, which an empty element can match.
const char* kCampiSicee = R"X(<campi>
  <motivo_rilascio><v id="1" descr="Compravendita"/><v id="2" descr="Locazione"/></motivo_rilascio>
  <destinazione_uso><v id="11" sigla="E.1(1)"/><v id="12" sigla="E.1(2)"/></destinazione_uso>
  <dati_ingresso><v id="0" descr="Rilievo"/><v id="1" descr="Progetto"/></dati_ingresso>
  <combustibile><v id="1" descr="Metano" flg_risc="S"/><v id="2" descr="Legna" flg_risc="s"/>
    <v id="3" descr="Elettrica" flg_risc="N"/><v id="4" descr="Sole"/></combustibile>
  <classe_efficienza><v id="7" descr="Non nota"/><v id="8" descr="Classe 1"/></classe_efficienza>
  <tipo_impianto><v id="1" descr="Autonomo"/><v id="2" descr="Centralizzato"/></tipo_impianto>
</campi>)X";

// Every field of the page with a value of its kind, none at its default.
PaginaPiemonte PaginaPiena()
{
    PaginaPiemonte p;
    const QString numero = mGlobal::TestoNumeroLocale(12.5);
    int k = 0;
    // Each field gets its own number, so two fields swapped between writer and reader make the
    // pages differ. The accents test the encoding and "<&>" the escaping of the XML, since the
    // round trip goes through the bytes of the file.
    for (QString* t : {&p.Txt1Indirizzo, &p.txt1Numero, &p.txt1CAP, &p.txt1Sezione, &p.txt1Foglio, &p.txt1Particella,
                       &p.txt1Subalterno, &p.txt1Piano, &p.txt1Piani, &p.txt1NumApp, &p.txt1Scala, &p.txt1Interno,
                       &p.txt1Note, &p.txt2NomeCo, &p.txt2CognomeCo, &p.txt2Matr, &p.txt3AnnoCostr,
                       &p.txt3AnnoUltimaRistrutturazione, &p.txt3TipologiaEdificio, &p.txt3UlterioriInfo,
                       &p.txt4Note, &p.txt5SeNoPerche, &p.txt5Note, &p.txt6Bollino, &p.txt6CodImpianto,
                       &p.txt6AnnoInstRisc, &p.txt6Unita, &p.txt6TipoTerminali, &p.txt6TipoDistr, &p.txt6TipoReg,
                       &p.txt6AnnoInstACS, &p.txt9Tecno, &p.txt9AnnoInst})
        *t = QStringLiteral("testo %1 àè <&>").arg(++k);
    // The counter starts again for the numeric fields: the first gets 12345679.9, the second
    // 12345680.9 and so on. They are written as the locale writes them because the reader gives
    // figures back in that form, and the pages are compared as text.
    k = 0;
    for (QString* n : {&p.txt3FerACS, &p.txt3FERAcsTo, &p.txt3PrestazioneEnergeticaRaggiungibile, &p.txt6PnRisc,
                       &p.txt6PnAcs, &p.txt8AnnualeTermico, &p.txt8AnnualeElettrico, &p.txt8AnnualeTermicoFER,
                       &p.txt8AbnnualeElettricoFer, &p.txt8MedioTermico, &p.txt8MedioEle, &p.txt9EnergiaTerm,
                       &p.txt9EnergiaEle, &p.txt9AutoCTermico, &p.txt9AutoCEle, &p.txt9QuotaFER})
        *n = mGlobal::TestoNumeroLocale(12345678.9 + ++k);
    Q_UNUSED(numero);
    // These codes must all exist in kCampiSicee, and the heating fuel must carry the flag "S"
    // (code 1 does). The reader drops a code it cannot find, or leaves the class on the first one,
    // and the page read back would no longer equal this one.
    p.cbo3Dest = 12;
    p.cbo3Motivazione = 2;
    p.cbo4Redazione = 1;
    p.cbo6ClasseRisc = 8;
    p.cbo6FonteRisc = 1;
    p.cbo6TipoImpianto = 2;
    p.cbo6ClasseAcs = 8;
    p.cbo6FonteAcs = 4;
    // Dates are held on the page as day/month/year and stored as year-month-day. Day 25 cannot be
    // a month, so a swap of the two parts would show.
    p.Data4 = L("25/03/2011");
    p.Data5 = L("07/11/2011");
    // The ticked state is 1 here, unlike Qt::CheckState, where 2 is checked. A 2 would be stored
    // as "N" and come back as 0, which would break the round trip.
    p.chk5Obblighi = 1;
    p.chk6Bollino = 1;
    p.chk6Contabilizzazione = 1;
    return p;
}

TEST(CodificaSicee, ClassiQualitaENumeri)
{
    // The codes follow the order of the classes, from "A+" as 1 to "G" as 8, with "NC" as 9. The
    // match is exact: a small letter or a trailing space gives "0", the same code as an empty
    // text.
    const std::pair<const char*, const char*> classi[] = {
        {"A+", "1"}, {"A", "2"}, {"B", "3"}, {"G", "8"}, {"NC", "9"}, {"a+", "0"}, {"", "0"}, {"A ", "0"}};
    for (const auto& [testo, codice] : classi)
        EXPECT_EQ(mPiemonte::CodiceClasse(L(testo)), L(codice)) << testo;
    const std::pair<const char*, const char*> qualita[] = {
        {"I", "1"}, {"III", "3"}, {"V", "5"}, {"iii", "0"}, {"", "0"}, {"VI", "0"}};
    for (const auto& [testo, codice] : qualita)
        EXPECT_EQ(mPiemonte::CodiceQualita(L(testo)), L(codice)) << testo;
    // The short form drops the trailing zeros, and the point too when nothing follows it: "3.20"
    // becomes "3.2" and "4.0" becomes "4". A decimal comma becomes a point, and a text that is no
    // number gives "0" rather than an empty value.
    const std::pair<const char*, const char*> cop[] = {
        {"3.20", "3.2"}, {"4.0", "4"}, {"", "0"}, {"abc", "0"}, {"12,5", "12.5"}, {"3.456", "3.456"}};
    for (const auto& [testo, breve] : cop)
        EXPECT_EQ(mPiemonte::NumeroBreve(L(testo)), L(breve)) << testo;
}

TEST(ScriviDatiSicee, PaginaVuotaSenzaCalcolo)
{
    PaginaPiemonte p;
    const XmlNode doc = Scrivi(p);
    // The count covers the direct children of the root. The three elements inside
    // aziendaCertificata are not among them, which is why the expected list is split below.
    ASSERT_EQ(doc.GetNumChildren(), 106);
    QStringList tag{L("aziendaCertificata")};
    for (const QString& t : Figli(doc).mid(1))
        tag << t;
    // ElementiSicee is a flat list in which the three children of the firm follow its own name.
    // They are taken out with mid before remove drops them; what stays is the order of the root's
    // children.
    QStringList attesi = mPiemonte::ElementiSicee();
    const QStringList figliAzienda = attesi.mid(1, 3);
    attesi.remove(1, 3);
    EXPECT_EQ(tag, attesi);
    const XmlNode azienda = doc.GetChild(0);
    // The firm's block is compared by itself, with the three names cut out of the flat list.
    EXPECT_EQ(Figli(azienda), figliAzienda);
    EXPECT_EQ(azienda.GetChildContent(L("ragioneSociale")), L("Vorlan SpA"));
    EXPECT_EQ(azienda.GetChildContent(L("software")), L("BRX Impianti 4700"));
    EXPECT_EQ(azienda.GetChildContent(L("email")), QString());

    // Values that are written even when the page is empty and nothing was calculated: the flags as
    // "N", the class codes and the heat pump figures as "0", the fixed texts of the program. An
    // element added with a default of its own belongs in this table, or the loop below fails on
    // it.
    const std::pair<const char*, const char*> fissi[] = {
        {"edificioPubblico", "N"},
        {"rispettoObblighiNormativi", "N"},
        {"bollinoImpianto", "N"},
        {"contabilizzazioneRipartizione", "N"},
        {"codiceClasseEnergica", "0"},
        {"classeEnergGlobaleNazionaleEdificio", "0"},
        {"qualitaTermicaEstivaEdificio", "0"},
        {"coefficientePrestazionePompaCalore", "0"},
        {"limiteNormativoPrestazionePompa", "0"},
        {"metodologiaCalcoloAdottata", "UNI/TS 11300"},
        {"softwareUtilizzato", "BRX Impianti 4700"},
        {"denominazioneProduttore", "VORLAN SpA"},
        // The maker's conformity sentence is never made up.
        {"rispondenzaUNITS11300", ""},
    };
    // The names checked here are collected so that the second loop can demand an empty content of
    // all the others.
    QStringList controllati;
    for (const auto& [tag, valore] : fissi) {
        EXPECT_EQ(doc.GetChildContent(L(tag)), L(valore)) << tag;
        controllati << L(tag);
    }
    // Starts from the second child because the first is the firm's block, already checked. An
    // unknown figure must come out empty and not as 0, which could be read as a result.
    for (XmlNode f = doc.GetChild(1); f; f = f.NextSibling()) {
        if (!controllati.contains(f.GetTag()))
            EXPECT_EQ(f.GetContent(), QString()) << f.GetTag().toStdString();
    }
}

TEST(ScriviDatiSicee, ValoriDellaPagina)
{
    PaginaPiemonte p;
    // A figure typed with a decimal comma is expected with a point: "12,5" becomes "12.5".
    p.txt6PnRisc = L("12,5");
    p.txt9QuotaFER = L("1.234,5");   // only commas are touched
    p.Data4 = L("25/03/2011");
    p.cbo3Dest = 12;
    p.chk6Bollino = 2;               // greyed: not ticked
    p.chk5Obblighi = 1;
    p.txt1Note = L("  come scritto ");
    // The empty braces pass no results and no project, so what is checked comes from the page,
    // apart from the two texts of the maker given last.
    const XmlNode doc = Scrivi(p, L("Edificio"), {}, {}, {L("assistenza@esempio.it"), L("Certificato n. 1")});
    EXPECT_EQ(doc.GetChildContent(L("potenzaNominaleComplessivaRiscaldamento")), L("12.5"));
    EXPECT_EQ(doc.GetChildContent(L("quotaEnergiaCopertaFontiRinnovabili")), L("1.234.5"));
    EXPECT_EQ(doc.GetChildContent(L("dataSopralluogo")), L("2011-03-25"));
    // Data5 was never set, and an empty date stays an empty element instead of turning into
    // separators with nothing between them.
    EXPECT_EQ(doc.GetChildContent(L("dataRichiestaTitoloAbilitativoCostrRistr")), QString());
    EXPECT_EQ(doc.GetChildContent(L("destinazioneUso")), L("12"));
    // A list in which nothing was chosen writes an empty element, so it can be told from a choice
    // with code 0.
    EXPECT_EQ(doc.GetChildContent(L("datiRedazioneSopralluogo")), QString());
    EXPECT_EQ(doc.GetChildContent(L("bollinoImpianto")), L("N"));
    EXPECT_EQ(doc.GetChildContent(L("rispettoObblighiNormativi")), L("S"));
    EXPECT_EQ(doc.GetChildContent(L("noteAce")), L("  come scritto "));
    EXPECT_EQ(doc.GetChild(0).GetChildContent(L("email")), L("assistenza@esempio.it"));
    EXPECT_EQ(doc.GetChildContent(L("rispondenzaUNITS11300")), L("Certificato n. 1"));
}

// The building and the zone Z1 hold different figures for the same element, so a value taken from
// the wrong block shows: EPi_r is 80 for the building and 60 for the zone. The zone "Z*" stands
// before Z1 and has neither an EPi_r nor a class: if names were matched as patterns, it would
// answer for Z1 and those rows would come out wrong.
const char* kRisultati = R"X(<Output_11300><EP>
  <Zona_Climatica>E</Zona_Climatica><Gradi_Giorno>2617</Gradi_Giorno>
  <Edificio>
    <Volume_Lordo>1000</Volume_Lordo>
    <Riscaldamento><Superficie_Disperdente>500</Superficie_Disperdente><Superficie_Utile>280</Superficie_Utile><Trasmittanza_Media_Opachi>0.4</Trasmittanza_Media_Opachi>
      <Etag>0.9</Etag><EPi_r>80</EPi_r><Etagms_limite_Piemonte>0.75</Etagms_limite_Piemonte></Riscaldamento>
    <Globale><Classe_Energetica>C</Classe_Energetica><EPgl>95</EPgl></Globale>
    <Raffrescamento><Qualita_Prestazionale>III</Qualita_Prestazionale></Raffrescamento>
    <Localizzazione_Teorica_Torino><EPh_Progetto>70</EPh_Progetto><EPgl_TO>99</EPgl_TO>
      <Classe_Energetica_TO>A+</Classe_Energetica_TO><EPgl_Limite_TO>120</EPgl_Limite_TO></Localizzazione_Teorica_Torino>
  </Edificio>
  <Zone><Zona id="Z*"><Volume_Lordo>1</Volume_Lordo></Zona>
    <Zona id="Z1"><Volume_Lordo>400</Volume_Lordo><Riscaldamento><EPi_r>60</EPi_r></Riscaldamento>
      <Globale><Classe_Energetica>NC</Classe_Energetica></Globale></Zona></Zone>
</EP></Output_11300>)X";

// The project behind kRisultati, changed since: the building's volume typed
// again (1200, the results say 1000), its dispersing area typed (600), its
// useful one left to the calculation, the degree days of another site.
// The sizes and the site are written as the project holds them, like every
// document prints them; an area the calculation computes, from the results.
const char* kProgetto = R"X(<dataroot>
  <Dati_Climatici><Zona_Climatica>E</Zona_Climatica><Gradi_Giorno>2404</Gradi_Giorno></Dati_Climatici>
  <Edificio><Edificio_Pubblico>True</Edificio_Pubblico><Volume_Lordo>1200</Volume_Lordo>
    <Superficie_Disperdente><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>600</Valore></Superficie_Disperdente>
    <Superficie_Utile><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati></Superficie_Utile></Edificio>
  <Zone><Zona id="Z1"><Dati_Generali><Classificazione>True</Classificazione><Zona_Climatizzata>True</Zona_Climatizzata>
    <Volume_Lordo>450</Volume_Lordo></Dati_Generali></Zona></Zone>
  <Generatore><Riscaldamento><Pdc_Uni_10348><Cop>3.20</Cop></Pdc_Uni_10348></Riscaldamento></Generatore></dataroot>)X";

TEST(ScriviDatiSicee, RisultatiDellEdificioEDellaZona)
{
    const XmlNode risultati = Documento(kRisultati);
    const XmlNode progetto = Documento(kProgetto);
    // The subject is "Edificio" for the whole building, otherwise the id of a zone. The pairs are
    // the element and its expected text.
    struct Caso {
        const char* soggetto;
        std::vector<std::pair<const char*, const char*>> valori;
    };
    // For the building, the typed volume 1200 wins over the 1000 of the results and the typed area
    // 600 over 500, while the useful area, with code 2, is the calculated 280. The shape factor
    // 0.5 agrees with 600 / 1200. The class code "1" comes from Turin's "A+", the national "4"
    // from "C", the summer quality "3" from "III", and the COP "3.20" is shortened to "3.2".
    const Caso casi[] = {
        {"Edificio",
         {{"volumeLordoRiscaldato", "1200"}, {"superficieDisperdenteTot", "600"}, {"fattoreForma", "0.5"},
          {"superficieUtile", "280"}, {"trasmittanzaSupOpache", "0.4"},
          {"zonaClimatica", "E"}, {"gradiGiorno", "2404"}, {"rendimentoGenerazione", "0.9"},
          {"indicePrestazioneEnergRiscaldamentoEpi", "80"}, {"fabbisognoEnergiaUtileIdealeTorino", "70"},
          {"indicePrestazioneEnergGlobaleEplordoTorino", "99"}, {"codiceClasseEnergica", "1"},
          {"classeEnergGlobaleNazionaleEdificio", "4"}, {"qualitaTermicaEstivaEdificio", "3"},
          {"limiteNormativoRegionaleImpiantoTermico", "0.75"}, {"indicePrestazioneEnergGlobaleLimiteTorino", "120"},
          {"edificioPubblico", "S"}, {"coefficientePrestazionePompaCalore", "3.2"}}},
        // A zone: its own block (the name is no pattern), the building's and Turin rows.
        {"Z1",
         {{"volumeLordoRiscaldato", "450"}, {"superficieDisperdenteTot", ""}, {"trasmittanzaSupOpache", "0.4"},
          {"zonaClimatica", "E"}, {"rendimentoGenerazione", "0.9"}, {"indicePrestazioneEnergRiscaldamentoEpi", "60"},
          {"fabbisognoEnergiaUtileIdealeTorino", "70"}, {"codiceClasseEnergica", "1"},
          {"classeEnergGlobaleNazionaleEdificio", "9"}, {"qualitaTermicaEstivaEdificio", "0"},
          {"indicePrestazioneEnergGlobaleLimiteTorino", ""}}},
        // A zone the results do not know.
        {"Nuova", {{"volumeLordoRiscaldato", ""}, {"trasmittanzaSupOpache", "0.4"}, {"codiceClasseEnergica", "1"},
                   {"classeEnergGlobaleNazionaleEdificio", "0"}}},
    };
    // The page is left empty in each case, so every expected value comes from the results and the
    // project. The count of 106 must hold for an unknown zone too: missing figures empty their
    // elements and do not remove them.
    for (const Caso& c : casi) {
        const XmlNode doc = Scrivi(PaginaPiemonte{}, L(c.soggetto), risultati, progetto);
        EXPECT_EQ(doc.GetNumChildren(), 106);
        for (const auto& [tag, valore] : c.valori)
            EXPECT_EQ(doc.GetChildContent(L(tag)), L(valore)) << c.soggetto << " " << tag;
    }
}

TEST(LeggiDatiSicee, ValoriPerTipo)
{
    // One record that gathers the edge cases of every kind of value: empty elements, codes with
    // decimals, a code too large, a code missing from its list, a small "s" as a flag, and the
    // same fuel code 2 for heating and for hot water.
    const XmlNode att = Documento(R"X(<Attestati><Impianto>
      <dataSopralluogo>2010-05-31</dataSopralluogo><dataRichiestaTitoloAbilitativoCostrRistr/>
      <potenzaNominaleComplessivaRiscaldamento/><potenzaNominaleComplessivaAcs>12.5</potenzaNominaleComplessivaAcs>
      <txt>x</txt><bollinoImpianto>s</bollinoImpianto><contabilizzazioneRipartizione>S</contabilizzazioneRipartizione>
      <destinazioneUso>12.4</destinazioneUso><motivazioneRilascio>2.5</motivazioneRilascio>
      <tipoImpianto>40000</tipoImpianto><classeEfficienzaEnergeticaRiscaldamento>99</classeEfficienzaEnergeticaRiscaldamento>
      <fonteEnergeticaUtilizzataRiscaldamento>2</fonteEnergeticaUtilizzataRiscaldamento>
      <fonteEnergeticaUtilizzataAcs>2</fonteEnergeticaUtilizzataAcs>
      <datiRedazioneSopralluogo></datiRedazioneSopralluogo><indirizzoAce>Via Roma</indirizzoAce>
    </Impianto></Attestati>)X");
    const XmlNode campi = Documento(kCampiSicee);
    PaginaPiemonte p;
    // The page has to be reset first, with the first efficiency class of the lists. The reader
    // leaves the class alone when the stored code is unknown, so the 7 expected below for code 99
    // comes from this reset.
    p.AzzeraDati(mPiemonte::PrimaClasseEfficienza(campi));
    // The building's record is found by its tag with an empty id; a zone needs the tag "Zona" and
    // its id, as in the last part of this test.
    ASSERT_TRUE(mPiemonte::LeggiDatiSicee(att, L("Impianto"), QString(), p, campi));
    EXPECT_EQ(p.Data4, L("31/05/2010"));
    EXPECT_EQ(p.Data5, QString());
    EXPECT_EQ(p.txt6PnRisc, QString());   // a figure stored empty stays unknown, not 0
    EXPECT_EQ(p.txt6PnAcs, mGlobal::TestoNumeroLocale(12.5));
    // The flag is compared exactly: a small "s" reads as not ticked, the capital one of the next
    // element as ticked.
    EXPECT_EQ(p.chk6Bollino, 0);
    EXPECT_EQ(p.chk6Contabilizzazione, 1);
    EXPECT_EQ(p.cbo3Dest, 12);                      // 12.4 rounds to 12
    EXPECT_EQ(p.cbo3Motivazione, 2);                // 2.5: halves to even
    EXPECT_EQ(p.cbo6TipoImpianto, std::nullopt);    // outside 16 bits
    EXPECT_EQ(p.cbo6ClasseRisc, 7);                 // no such class: stays on the first
    EXPECT_EQ(p.cbo6FonteRisc, std::nullopt);       // "s" is not a heating fuel
    // The same code 2 that was dropped for heating is accepted here, because the heating flag does
    // not limit the fuels for hot water.
    EXPECT_EQ(p.cbo6FonteAcs, 2);
    EXPECT_EQ(p.cbo4Redazione, 0);                  // empty reads as code 0, which the list has
    EXPECT_EQ(p.Txt1Indirizzo, L("Via Roma"));
    EXPECT_EQ(p.txt1Numero, QString());

    // When the record is not there the reader returns false and must leave the page as it was: it
    // still equals a new one.
    PaginaPiemonte nessuna;
    EXPECT_FALSE(mPiemonte::LeggiDatiSicee(att, L("Zona"), L("Z1"), nessuna, campi));
    EXPECT_EQ(nessuna, PaginaPiemonte{});
    EXPECT_FALSE(mPiemonte::LeggiDatiSicee(Documento("<Attestati/>"), L("Impianto"), {}, nessuna));
}

// The folder is declared before the context because members are built in that order and the
// context needs its path. They are destroyed in the reverse order, so the folder outlasts the
// context.
struct ContestoPiemonte {
    QTemporaryDir cartella;
    ContestoApplicazione contesto{cartella.filePath(QStringLiteral("impostazioni.ini"))};
    ContestoPiemonte()
    {
        // The certificates start as a bare root, so the Impianto and Zone elements found later
        // were made by the save command itself.
        contesto.DocAttestati = XmlNode::NuovoDocumento(QStringLiteral("Attestati"));
        contesto.DocCampiSicee = Documento(kCampiSicee);
        contesto.DocRisultati = Documento(kRisultati);
        contesto.DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    }
};

TEST(ComandiPiemonte, SalvaERipristinaRestituisconoLaPagina)
{
    ContestoPiemonte c;
    // The saved page has no field at its default, so one that is not stored or not read back makes
    // the comparison fail.
    const PaginaPiemonte piena = PaginaPiena();
    bool modificato = false;
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Edificio"), piena, modificato));
    EXPECT_TRUE(modificato);
    // The zone's page differs from the building's in the note alone, which is enough to show if
    // one subject's record is loaded for the other.
    PaginaPiemonte zona = piena;
    zona.txt1Note = L("zona");
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Z1"), zona, modificato));

    // Through the project file's bytes, as a save and a reopen would.
    const XmlNode riletto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(riletto.CaricaDaByte(c.contesto.DocAttestati.SalvaInByte()));
    c.contesto.DocAttestati = riletto;

    // One page object takes both loads without a reset between them, so the second load must
    // replace what the first one left.
    PaginaPiemonte letta;
    mPiemonte::CaricaAttestatoPiemonte(c.contesto, L("Edificio"), letta);
    EXPECT_EQ(letta, piena);
    mPiemonte::CaricaAttestatoPiemonte(c.contesto, L("Z1"), letta);
    EXPECT_EQ(letta, zona);
    EXPECT_EQ(c.contesto.DocAttestati.SearchForTag({}, L("Impianto")).GetNumChildren(), 106);

    // Clear empties the page and keeps the stored data; restore brings them back.
    mPiemonte::AzzeraAttestatoPiemonte(c.contesto, letta);
    // The list of classes goes back to the first entry of the vocabulary, 7, while the texts
    // become empty.
    EXPECT_EQ(letta.txt1Note, QString());
    EXPECT_EQ(letta.cbo6ClasseRisc, 7);
    mPiemonte::CaricaAttestatoPiemonte(c.contesto, L("Z1"), letta);
    EXPECT_EQ(letta, zona);
}

TEST(ComandiPiemonte, OrdineDegliElementiSalvati)
{
    ContestoPiemonte c;
    bool modificato = false;
    PaginaPiemonte p;
    // The zone is saved before the building on purpose: the building's record must still end up
    // first under the root.
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Z1"), p, modificato));
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Edificio"), p, modificato));
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Z2"), p, modificato));
    // The second round saves subjects that already have a record. Each must be replaced, not
    // doubled, which the counts below check.
    p.txt1Note = L("seconda");
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Edificio"), p, modificato));
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Z1"), p, modificato));
    const XmlNode radice = c.contesto.DocAttestati;
    EXPECT_EQ(Figli(radice), (QStringList{L("Impianto"), L("Zone")}));
    EXPECT_EQ(radice.GetChild(0).GetChildContent(L("noteAce")), L("seconda"));
    const XmlNode zone = radice.GetChildWithTag(L("Zone"));
    ASSERT_EQ(zone.GetNumChildren(), 2);
    // A zone saved again goes to the end: the order was Z1, Z2 and becomes Z2, Z1. Code that looks
    // for a zone must therefore go by its id and not by its place.
    EXPECT_EQ(zone.GetChild(0).GetAttrValue(L("id")), L("Z2"));
    EXPECT_EQ(zone.GetChild(1).GetAttrValue(L("id")), L("Z1"));
    EXPECT_EQ(zone.GetChild(1).GetChildContent(L("noteAce")), L("seconda"));

    // No subject: nothing stored, the project unchanged.
    modificato = false;
    // The earlier saves left the flag true, so it had to be set to false before this call for the
    // next check to mean something.
    EXPECT_FALSE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, QString(), p, modificato));
    EXPECT_FALSE(modificato);
}

TEST(ComandiPiemonte, ZonaNonMarcataConservaIDati)
{
    // The project of this context is a bare root without zones, so nothing in it marks Z1 for
    // certification.
    ContestoPiemonte c;
    bool modificato = false;
    PaginaPiemonte p;
    p.txt1Note = L("dati della zona");
    ASSERT_TRUE(mPiemonte::SalvaAttestatoPiemonte(c.contesto, L("Z1"), p, modificato));
    // Loading never deletes: an unmarked zone is shown (disabled) with its data.
    PaginaPiemonte letta;
    mPiemonte::CaricaAttestatoPiemonte(c.contesto, L("Z1"), letta);
    EXPECT_EQ(letta.txt1Note, L("dati della zona"));
    EXPECT_EQ(c.contesto.DocAttestati.GetChildWithTag(L("Zone")).GetNumChildren(), 1);
}

TEST(CampiSicee, ElenchiDaUnFileDiProva)
{
    const XmlNode campi = Documento(kCampiSicee);
    // Of the four fuels just "Metano" is returned: "s", "N" and a missing flag all keep a fuel out
    // of the heating list, though the plain list still holds all four.
    const QList<mPiemonte::VoceSicee> risc = mPiemonte::CombustibiliRiscaldamento(campi);
    ASSERT_EQ(risc.size(), 1);
    EXPECT_EQ(risc[0].Descr, L("Metano"));
    EXPECT_EQ(mPiemonte::VociSicee(campi, L("combustibile")).size(), 4);
    EXPECT_EQ(mPiemonte::VociSicee(campi, L("destinazione_uso"))[1].Sigla, L("E.1(2)"));
    // A vocabulary that does not exist gives an empty list, and a null document gives no first
    // class, so callers get an answer even when the lists were not loaded.
    EXPECT_TRUE(mPiemonte::VociSicee(campi, L("assente")).isEmpty());
    EXPECT_EQ(mPiemonte::PrimaClasseEfficienza(XmlNode()), std::nullopt);
}

TEST(SystemInfo, ConvertitoriDiData)
{
    // The two converters are inverse for full dates, and an empty text stays empty, so an unset
    // date does not become a pair of separators.
    EXPECT_EQ(SystemInfo::ConvertiDataConTrattini("05/03/2010"), "2010-03-05");
    EXPECT_EQ(SystemInfo::ConvertiDataConBarre("2010-03-05"), "05/03/2010");
    EXPECT_EQ(SystemInfo::ConvertiDataConTrattini(""), "");
    EXPECT_EQ(SystemInfo::ConvertiDataConBarre(""), "");
    // Texts too short are cut by position, never read past their end.
    EXPECT_EQ(SystemInfo::ConvertiDataConTrattini("5/3"), "5/3--5/");
    EXPECT_EQ(SystemInfo::ConvertiDataConBarre("2010"), "10//2010");
}

TEST(SystemInfo, TrovaIndiceElenco)
{
    // The search is exact and the first of two equal entries wins. A text that is not found gives
    // 0, the same as the first entry, so the result alone cannot tell a caller that the text is
    // missing.
    const QStringList elenco{"a", "b", "c"};
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco(elenco, "c"), 2);
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco(elenco, "a"), 0);
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco(elenco, "z"), 0);
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco(elenco, "C"), 0);
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco({"x", "b", "b"}, "b"), 1);
    // With 1 as third argument the answer for "a" is 1 although it stands at place 0, so the
    // result is not simply a position in the list.
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco(elenco, "a", 1), 1);
    EXPECT_EQ(SystemInfo::TrovaIndiceElenco({}, ""), 0);
}

} // namespace
