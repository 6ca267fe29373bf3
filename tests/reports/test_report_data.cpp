// The merge-field values: tables of field codes and expected values on small
// project, results, certificate, report and component documents written in
// the tests, and on a project calculated by the engine. Numbers are checked
// in the locale the test runs under (registered for it_IT and en_US).

#include "reports/report_data.h"

#include "app/contesto_applicazione.h"
#include "app/simboli_locale.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "app/messaggi.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QTemporaryDir>

#include "progetto_calcolato.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace brx::report;

namespace {

// A number text written with "." shown with the locale's separator.
QString D(const char* testo)
{
    // Under it_IT "30.000" becomes "30,000", under en_US it stays as it is. Every dot is replaced
    // and no thousands separator is added, so the expected texts are written with one dot at most
    // and with the exact number of decimals the field prints.
    QString t = QString::fromUtf8(testo);
    return t.replace(QLatin1Char('.'), SimboliLocale::Correnti().decimale);
}

XmlNode Documento(const char* xml)
{
    // A text that does not parse is reported together with its XML, but the test goes on, because
    // a fatal assertion cannot be used in a function that returns a value.
    XmlNode d = XmlNode::NuovoDocumento();
    EXPECT_TRUE(d.LoadXml(QString::fromUtf8(xml))) << xml;
    return d;
}

// Where a code given a value, missing from the printed fields, is added.
constexpr const char* kDoveIlCodice =
    "Aggiungere il codice alla sequenza di scrittura, Sequenza() in reports/report_data.cpp, dopo il codice "
    "stampato prima di lui (se apre un nuovo gruppo del selettore dei campi, anche in Soglie(), "
    "tools/catalogo_campi.cpp); poi riscrivere i dati: cmake --build build --target dati_modelli.";

// The program's documents of one small project.
struct Progetto
{
    // The order of the members matters: they are destroyed from the last to the first, so the
    // compiler goes before the context and the component node it was built on, and the folder
    // holding the settings file goes last.
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    // The compiler receives the address of this node, so a test chooses the component to print by
    // assigning it here before the next merge. Left as it is, it means that no component is
    // printed.
    XmlNode struttura;
    std::unique_ptr<CompilatoreReportData> compilatore;
    XmlNode report;

    Progetto()
    {
        // Each document starts as an empty root, which stands for pages never filled in. The
        // results document is not set here at all: a test that does not assign it checks a project
        // that was never calculated.
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        contesto->DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        contesto->DocZone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
        contesto->DocAttestati = XmlNode::NuovoDocumento(QStringLiteral("Attestati"));
        contesto->DocRelazioneL10 = XmlNode::NuovoDocumento(QStringLiteral("Relazione_L10"));
        contesto->DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        contesto->DocCampiSicee = XmlNode::NuovoDocumento();
        // The certificate pages store codes, and these lists turn them into words. The program's
        // own data file is loaded, so the Piemonte expectations follow its entries.
        contesto->DocCampiSicee.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/campi_sicee.xml"));
        compilatore = std::make_unique<CompilatoreReportData>(*contesto, &struttura);
        // The print date is taken from this function. Fixing it to 5 March 2010 lets DATA_STAMPA
        // be compared with a constant text.
        compilatore->Oggi = [] { return QDate(2010, 3, 5); };
    }

    // Gives the project a calculation, in place of any earlier one. It has to be called before
    // Compila, which reads the results at the moment of the merge.
    void Risultati(const char* xml) { contesto->DocRisultati = Documento(xml); }

    // Merges for the subject; the values by code (first child wins).
    XmlNode Compila(const QString& soggetto = QStringLiteral("Edificio"))
    {
        // Each merge fills a new report, so nothing printed for an earlier subject can satisfy a
        // later check. The compiler stays the same across merges, so a value it wrongly kept from
        // the previous subject would show.
        report = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
        compilatore->CompilaReportData(report, soggetto);
        // Every value the compiler gives has its place in the printed sequence.
        EXPECT_FALSE(contesto->MessaggiInAttesa().Contiene(QStringLiteral("senza posto"), TipoMessaggio::Errore))
            << contesto->MessaggiInAttesa().Testi(TipoMessaggio::Errore).join(u'\n').toStdString()
            << "\n" << kDoveIlCodice;
        return report;
    }
    // Reads from the report of the last merge, so Compila must have run. A code written twice can
    // be checked here only in its first place.
    QString V(const char* codice) const { return report.GetChildContent(QString::fromLatin1(codice)); }
};

// One expected field: the code as the templates name it and the whole printed text. Numbers go
// through D, while texts, dates and figures printed as stored are given literally.
struct Atteso
{
    const char* codice;
    QString valore;
};

// The checks are not fatal and each one carries its code, so a single run lists every field that
// differs.
void Verifica(const Progetto& p, std::initializer_list<Atteso> attesi)
{
    for (const Atteso& a : attesi)
        EXPECT_EQ(p.V(a.codice), a.valore) << a.codice;
}

// The results most tests start from. The building has every service and a scale of seven bounds;
// the zone Negozio has only an EPi of 10, an area of 20, a volume of 0 and limit code 2, with no
// limits, global index or scale. Some tests replace pieces of this text literally, so changing its
// wording or spacing here can leave those replacements without a match.
const char* const kRisultati = R"(<Output_11300>
  <Data_Elaborazione>12/01/2026 10:30</Data_Elaborazione>
  <EP>
    <Gradi_Giorno>2000</Gradi_Giorno>
    <Classificazione><Codice>1</Codice></Classificazione>
    <Calcolo_Prestazione_Energetica><Descrizione>D.Lgs. 192/05</Descrizione><Riferimento>2010</Riferimento></Calcolo_Prestazione_Energetica>
    <Edificio>
      <Volume_Lordo>300</Volume_Lordo>
      <Riscaldamento>
        <EPi>50</EPi><Superficie_Utile>100</Superficie_Utile><Superficie_Disperdente>210.5</Superficie_Disperdente>
        <Rapporto_SV>0.7016</Rapporto_SV><EPilim>80.5</EPilim><Etae>0.95</Etae><Etac>0.97</Etac><Etad>0.98</Etad>
        <Etag>0.9</Etag><Etagms>0.8523</Etagms><Etagms_limite>0.75</Etagms_limite><Epiinvol>40.25</Epiinvol>
        <QPi>5000</QPi><Verifica_EPi>Verificato</Verifica_EPi><Classe_Energetica>C</Classe_Energetica>
        <Rapporto_Strasparente_Su>0.125</Rapporto_Strasparente_Su><Qhi>4000.5</Qhi>
        <Trasmittanza_Media_Opachi>0.35</Trasmittanza_Media_Opachi>
      </Riscaldamento>
      <Raffrescamento><Epeinvol>12.5</Epeinvol><EPe>12.5</EPe><EPelim>30</EPelim><Verifica_EPe>Verificato</Verifica_EPe>
        <Qualita_Prestazionale>III</Qualita_Prestazionale><Qc>1200</Qc><Prestazioni>Media</Prestazioni></Raffrescamento>
      <Acqua_Calda_Sanitaria><Etagacs>0.8</Etagacs><Classe_Energetica>D</Classe_Energetica><EPacs>18</EPacs>
        <EPacslim>25</EPacslim><QPacs>1800</QPacs><QpW>2000</QpW></Acqua_Calda_Sanitaria>
      <Globale><EPgl>68</EPgl><EPgllim>105.5</EPgllim><Classe_Energetica>c</Classe_Energetica><CO2eq>14.2</CO2eq>
        <Riferimento_EPgl>68.04</Riferimento_EPgl><Consumo_Combustibile_Riscaldamento>550.1234</Consumo_Combustibile_Riscaldamento>
        <Scala a="20" b="40" c="60" d="80" e="100" f="130" g="160"/></Globale>
    </Edificio>
    <Zona id="Negozio">
      <Volume_Lordo>0</Volume_Lordo>
      <Limiti><Codice>2</Codice></Limiti>
      <Riscaldamento><EPi>10</EPi><Superficie_Utile>20</Superficie_Utile></Riscaldamento>
    </Zona>
  </EP>
</Output_11300>)";

// The general page's building as kRisultati was calculated from: 300 m³, the
// areas typed (S 210,5 m², Su 100 m²), residential.
const char* const kEdificioPagina =
    "<Edificio><Limiti><Codice>1</Codice><Descrizione>Edifici residenziali</Descrizione></Limiti>"
    "<Volume_Lordo>300</Volume_Lordo>"
    "<Superficie_Disperdente><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>210.5</Valore>"
    "</Superficie_Disperdente>"
    "<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>100</Valore></Superficie_Utile>";

} // namespace

TEST(ValoriStampa, EdificioCalcolato)
{
    // The tag "<EP>" occurs once in the results, so replacing it with a block that ends in the
    // same tag puts the thermal group just before the indices and leaves the rest as it was.
    Progetto p;
    // The calculated plant is the project's electric heat pump.
    p.contesto->DocRisultati = Documento(QString::fromLatin1(kRisultati)
                                             .replace(QStringLiteral("<EP>"),
                                                      QStringLiteral("<Gruppo_Termico><Riscaldamento><Metodo_calcolo_perdite>"
                                                                     "<Codice>4</Codice></Metodo_calcolo_perdite><Tipo_Energia_Utilizzata>"
                                                                     "<Codice>1</Codice></Tipo_Energia_Utilizzata></Riscaldamento>"
                                                                     "</Gruppo_Termico><EP>"))
                                             .toUtf8()
                                             .constData());
    // The shared building text leaves its Edificio element open, so that a test can add children
    // of its own. Whoever uses it must close the element, as the end of the classification block
    // does here.
    p.contesto->DocProgetto.LoadXml(QStringLiteral(
        "<dataroot><Dati_Climatici><Comune>Milano</Comune><Provincia>MI</Provincia><Gradi_Giorno>2000</Gradi_Giorno>"
        "<Valori><Zona_Climatica>E</Zona_Climatica></Valori></Dati_Climatici>") + QString::fromLatin1(kEdificioPagina)
        + QStringLiteral("<Metodo_Di_Calcolo><Descrizione>UNI/TS 11300</Descrizione></Metodo_Di_Calcolo>"
        "<Classificazione_En_Globale_Edificio><Riscaldamento>True</Riscaldamento><Raffrescamento>False</Raffrescamento>"
        "<Acqua_Calda_Sanitaria>True</Acqua_Calda_Sanitaria></Classificazione_En_Globale_Edificio></Edificio>"
        "<Generatore><Riscaldamento><Pdc_Uni_10348><Cop>3.2</Cop></Pdc_Uni_10348></Riscaldamento></Generatore>"
        "<Dati_Progettista><Soggetto_Certificatore><Nome>Ing. Rossi</Nome><Categoria><Codice>2</Codice></Categoria>"
        "</Soggetto_Certificatore></Dati_Progettista></dataroot>"));
    // The value has three decimals and the field prints two, so 245.678 must come out as 245.68.
    p.contesto->DocValoriClimatici.LoadXml(
        QStringLiteral("<dataroot><Massima_insolazione Valore=\"245.678\"/></dataroot>"));
    // The expectations also fix how the stored figures are scaled and rounded. Efficiencies are
    // stored as fractions and printed as percentages: Etagms 0.8523 gives 85.23 in NGMS and 85.230
    // in the seasonal efficiency. The ratio 0.7016 gives 0.702, the global class "c" is printed as
    // a capital, and the dashboard codes keep the stored text, 68 and 12.5. Certifier category 2
    // ticks the qualified technician and no public body.
    p.Compila();
    // FEN with k = 1: 50 x 100 x 3600 / (300 x 2000).
    Verifica(p, {{"COMUNE", QStringLiteral("Milano")},
                 {"PROVINCIA", QStringLiteral("MI")},
                 {"GRADI_GIORNO", QStringLiteral("2000")},
                 {"FEN", D("30.000")},
                 {"EPI", D("50.000")},
                 {"EPILIM", D("80.500")},
                 {"VOLUME_LORDO", D("300.00")},
                 {"SUPERFICIE_UTILE", D("100.00")},
                 {"SUPERFICIE_ESTERNA", D("210.50")},
                 {"RAPPORTO_SV", D("0.702")},
                 {"NE", D("95.00")},
                 {"NGMS", D("85.23")},
                 {"NGMS_LIM", D("75.00")},
                 {"NGMS_ACS", D("80.00")},
                 {"UMEPI", QStringLiteral("kWh/(m²·a)")},
                 {"STR_SUPERFICIE_VOLUME", QStringLiteral("Superficie calpestabile")},
                 {"UNITA_MISURA_M2_M3", QStringLiteral("m²")},
                 {"SUPERFICIE_UTILE_VOLUME", D("100.00")},
                 {"CLASSIFICAZIONE_EDIFICIO", QStringLiteral("Edifici residenziali")},
                 {"UNITA_MISURA_KWH", QStringLiteral("kWh/m²")},
                 {"RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO", D("85.230")},
                 {"COP_POMPA_CALORE", D("3.200")},
                 {"COP_LIMITE_POMPA_CALORE", QString()},
                 {"DATA_STAMPA", QStringLiteral("05/03/2010")},
                 {"IRRADIANZA", D("245.68")},
                 {"VERIFICA_LIMITI", QStringLiteral("D.Lgs. 192/05 - Anno 2010")},
                 {"CO2_RISC", D("550.123")},
                 {"CO2_ACS", D("0.000")},
                 {"DATA_ELABORAZIONE", QStringLiteral("12/01/2026 10:30")},
                 {"CLASSE_ENERGETICA_GLOBALE", QStringLiteral("C")},
                 {"CLASSE_ENERGETICA_RISC", QStringLiteral("C")},
                 {"CRUSCOTTO_GLOBALE", QStringLiteral("68")},
                 {"CRUSCOTTO_RAFFRESCAMENTO", QStringLiteral("12.5")},
                 {"EPGL", D("68.000")},
                 {"EPGLLIM", D("105.500")},
                 {"RIFERIMENTO_EPGL", D("68.040")},
                 {"EMISSIONI_CO2", D("14.200")},
                 {"IMG_EMISSIONI_CO2", D("14.200")},
                 {"IMG_QHND", D("4000.5")},
                 {"QHND", D("4000.500")},
                 {"RAFF_QUALITA_PRESTAZIONALE", QStringLiteral("III")},
                 {"QUALITA_PRESTAZIONALE_3", QStringLiteral("III")},
                 {"SERVIZI_ENERGETICI_RISCALDAMENTO", QStringLiteral("True")},
                 {"SERVIZI_ENERGETICI_RAFFRESCAMENTO", QStringLiteral("False")},
                 {"SERVIZI_ENERGETICI_ACS", QStringLiteral("True")},
                 {"CERTIFICATORE_TECNICO_ABILITATO", QStringLiteral("True")},
                 {"CERTIFICATORE_ENTE_PUBBLICO", QStringLiteral("False")},
                 {"SOGGETTO_CERTIFICATORE", QStringLiteral("Ing. Rossi")},
                 {"METODOLOGIE_CALCOLO_ADOTTATE", QStringLiteral("UNI/TS 11300")},
                 {"ZONA_CLIMATICA", QStringLiteral("E")},
                 {"CK_NUOVA_COSTRUZIONE", QStringLiteral("False")},
                 // Pages never filled: empty, never 0.
                 {"IMPIANTO_RISCALDAMENTO_POTENZA_NOMINALE", QString()},
                 // A heat pump (its ambient heat is not counted), no collectors.
                 {"RISCALDAMENTO_FONTI_RINNOVABILI",
                  QStringLiteral("non calcolato (il calcolo non conta l'energia rinnovabile della pompa di calore)")},
                 {"EPH", QString()},
                 {"CLASSE_TO", QString()},
                 {"TRASMITTANZA_MEDIA_OPACHI", QString()},
                 {"RISPETTO_OBBLIGHI", QString()},
                 {"CODICE_COMPONENTE", QString()},
                 {"KW", QString()}});
    // The scale has seven bounds, a to g, for eight places. On the national scale a = 20 goes to
    // place 0 and g = 160 to place 6, and the last place repeats g, since the worst class has no
    // upper bound of its own.
    const ValoriAttestato& a = p.compilatore->Unione().Valori;
    EXPECT_EQ(a.LimitiScala[0], D("20.000"));
    EXPECT_EQ(a.LimitiScala[6], D("160.000"));
    EXPECT_EQ(a.LimitiScala[7], D("160.000"));
    EXPECT_EQ(a.QualitaEstiva, QStringLiteral("III"));
    // The index for the scale drawing keeps the stored text, unlike EPGL, which prints the same
    // figure as 68.000.
    EXPECT_EQ(a.EPglScala, QStringLiteral("68"));
}

TEST(ValoriStampa, OrdineECodiciDoppi)
{
    Progetto p;
    p.Risultati(kRisultati);
    const XmlNode r = p.Compila();
    // The printed sequence does not depend on the project, so the list of codes can be compared
    // child by child with a merge of any subject.
    const QStringList attesi = CompilatoreReportData::CodiciScritti();
    // The counts must agree before the loop, which reads the report by the positions of the list.
    ASSERT_EQ(r.GetNumChildren(), attesi.size());
    // A code added or lost in the middle shifts all those after it, so the loop stops at the first
    // difference, which is the one that tells where the sequence changed.
    for (int i = 0; i < attesi.size(); ++i)
        ASSERT_EQ(r.GetChild(i).GetTag(), attesi.at(i)) << i;
    // These two codes are written in two places of the sequence on purpose. They account for the
    // difference of two in the last check of this test; giving another code a second place means
    // changing that number as well.
    EXPECT_EQ(r.NumChildrenHavingTag(QStringLiteral("PROVINCIA")), 2);
    EXPECT_EQ(r.NumChildrenHavingTag(QStringLiteral("RIC_ARIA_ZONE_AQE")), 2);
    EXPECT_EQ(attesi.first(), QStringLiteral("COMUNE"));
    EXPECT_EQ(attesi.last(), QStringLiteral("DATA_STAMPA"));
    // The component run sits between the Turin values and the ER data.
    EXPECT_EQ(attesi.indexOf(QStringLiteral("CODICE_COMPONENTE")), attesi.indexOf(QStringLiteral("BOSCO_EQ")) + 1);
    EXPECT_EQ(attesi.indexOf(QStringLiteral("PIANO_INTERNO")), attesi.indexOf(QStringLiteral("KW")) + 1);
    EXPECT_EQ(attesi.indexOf(QStringLiteral("IRRADIANZA")), attesi.indexOf(QStringLiteral("UMIDITA_REL")) + 1);
    // Every code but the two written twice appears once.
    EXPECT_EQ(QSet<QString>(attesi.begin(), attesi.end()).size(), attesi.size() - 2);
}

TEST(ValoriStampa, NormalizzatoPerVolumeEZeri)
{
    // The inputs are texts because they are put into the XML as they stand: degree days,
    // classification code, EPi, floor area and gross volume, then the FEN expected from them.
    struct Caso
    {
        const char* nome;
        QString gg, codice, epi, su, vol;
        QString fen;
    };
    // k = 2: EPi x 3600 / GG; V x GG = 0 gives 0, never a division.
    const Caso casi[] = {
        {"volume", QStringLiteral("2400"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("100"),
         QStringLiteral("300"), D("18.000")},
        {"gradi giorno nulli", QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("100"),
         QStringLiteral("300"), D("0.000")},
        {"volume nullo", QStringLiteral("2000"), QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("100"),
         QStringLiteral("0"), D("0.000")},
        {"altro codice", QStringLiteral("2000"), QStringLiteral("3"), QStringLiteral("50"), QStringLiteral("100"),
         QStringLiteral("300"), D("0.000")},
    };
    for (const Caso& c : casi) {
        Progetto p;
        // The same code is put in the project's limits and in the results' classification, so that
        // the captions and the formula cannot follow two different choices within one case.
        p.contesto->DocProgetto.LoadXml(
            QStringLiteral("<dataroot><Edificio><Limiti><Codice>%1</Codice></Limiti></Edificio></dataroot>").arg(c.codice));
        // The placeholders are filled by number and not by position: the volume is the fifth
        // argument although its element comes before those of EPi and the area.
        p.contesto->DocRisultati = Documento(
            QStringLiteral("<Output_11300><EP><Gradi_Giorno>%1</Gradi_Giorno><Classificazione><Codice>%2</Codice>"
                           "</Classificazione><Edificio><Volume_Lordo>%5</Volume_Lordo><Riscaldamento><EPi>%3</EPi>"
                           "<Superficie_Utile>%4</Superficie_Utile></Riscaldamento></Edificio></EP></Output_11300>")
                .arg(c.gg, c.codice, c.epi, c.su, c.vol)
                .toUtf8()
                .constData());
        p.Compila();
        EXPECT_EQ(p.V("FEN"), c.fen) << c.nome;
        // Code 2 refers the indices to the volume, so the caption, the unit and the index's unit
        // change together. They hold for the case with volume 0 too, where only the figure falls
        // to zero.
        if (c.codice == QLatin1String("2")) {
            EXPECT_EQ(p.V("STR_SUPERFICIE_VOLUME"), QStringLiteral("Volume lordo")) << c.nome;
            EXPECT_EQ(p.V("UNITA_MISURA_M2_M3"), QStringLiteral("m³")) << c.nome;
            EXPECT_EQ(p.V("UMEPI"), QStringLiteral("kWh/(m³·a)")) << c.nome;
        }
        // With a code that is neither 1 nor 2 there is no reference quantity, so no unit is
        // printed.
        if (c.codice == QLatin1String("3"))
            EXPECT_EQ(p.V("UMEPI"), QString()) << c.nome;
    }
}

TEST(ValoriStampa, SenzaCalcolo)
{
    // No results are assigned and the project's root has no children. What still prints does not
    // come from a calculation: the residential category and the unit per square metre taken by
    // default, the dashes for the heat pump, the print date and the unticked boxes.
    Progetto p;
    p.Compila();
    // Nothing calculated and nothing typed: nothing printed, not 0.
    Verifica(p, {{"GRADI_GIORNO", QString()},
                 {"FEN", QString()},
                 {"EPILIM", QString()},
                 {"EPI_LIMITE_LEGGE", QString()},
                 {"NE", QString()},
                 {"NGMS_LIM", QString()},
                 {"UMEPI", QString()},
                 {"STR_SUPERFICIE_VOLUME", QString()},
                 {"SUPERFICIE_UTILE_VOLUME", QString()},
                 {"VERIFICA_LIMITI", QString()},
                 {"CO2_RISC", QString()},
                 {"QPH", QString()},
                 {"CLASSIFICAZIONE_EDIFICIO", QStringLiteral("Edifici residenziali")},
                 {"UNITA_MISURA_CO2", QStringLiteral("KgCO2/(m²·a)")},
                 {"EPH_TO", QString()},
                 {"CLASSE_TO", QString()},
                 {"VOLUME_LORDO", QString()},
                 {"EPI", QString()},
                 {"QCND", QString()},
                 {"EPGL", QString()},
                 {"IMG_QHND", QString()},
                 {"EPGLLIM", QString()},
                 {"IRRADIANZA", QString()},
                 // No heat pump: "---" twice.
                 {"COP_POMPA_CALORE", QStringLiteral("---")},
                 {"COP_LIMITE_POMPA_CALORE", QStringLiteral("---")},
                 {"DATA_STAMPA", QStringLiteral("05/03/2010")},
                 {"CK_EDIFICIO_PUBBLICO", QStringLiteral(" ")},
                 {"TEMPERATURA_MINIMA_PROGETTO", QString()},
                 {"TEMPERATURA_MIN_INV", QString()},
                 {"SERVIZI_ENERGETICI_ACS", QStringLiteral("False")}});
}

// A project not calculated yet prints the figures its pages hold: the degree
// days of its climate page, the building's volume and the areas typed on
// the general page (never the zones' summed: a zone the page does not
// classify stores 0), and their ratio; a classified zone its own; an area the
// program computes from the envelope, and the indices and limits, nothing.
TEST(ValoriStampa, SenzaCalcoloLeCifreDelProgetto)
{
    Progetto p;
    // The building's own figures differ from the sums over the zones added below: 1536 against 0 +
    // 536 + 400 = 936 for the volume, and 876.8 against 376.3 for the envelope area. A merge that
    // added up the zones would fail the checks.
    p.contesto->DocProgetto.LoadXml(QStringLiteral(
        "<dataroot><Dati_Climatici><Gradi_Giorno>2139</Gradi_Giorno></Dati_Climatici>"
        "<Edificio><Limiti><Codice>1</Codice></Limiti><Volume_Lordo>1536</Volume_Lordo>"
        "<Superficie_Disperdente><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>876.8</Valore>"
        "</Superficie_Disperdente>"
        "<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>450</Valore></Superficie_Utile>"
        "</Edificio></dataroot>"));
    // Adds one climatized zone to the zones document. The two areas share the origin code: 1 for a
    // typed area, 2 for one the program works out from the envelope, whose stored value says
    // nothing before a calculation.
    const auto zona = [&](const char* nome, const char* classificata, const char* v, const char* origine, const char* s,
                          const char* su) {
        XmlNode z = p.contesto->DocZone.GetRoot().NewChild(QStringLiteral("Zona"));
        z.NewChild(QStringLiteral("Descrizione"), QString::fromLatin1(nome));
        XmlNode dg = z.NewChild(QStringLiteral("Dati_Generali"));
        dg.NewChild(QStringLiteral("Zona_Climatizzata"), QStringLiteral("True"));
        dg.NewChild(QStringLiteral("Classificazione"), QString::fromLatin1(classificata));
        dg.NewChild(QStringLiteral("Volume_Lordo"), QString::fromLatin1(v));
        // Both areas have the same structure, an origin code beside the value, so they are built
        // in one loop from their tag and their figure.
        for (const auto& [tag, valore] : {std::pair{"Superficie_Disperdente", s}, std::pair{"Superficie_Utile", su}}) {
            XmlNode a = dg.NewChild(QString::fromLatin1(tag));
            a.NewChild(QStringLiteral("Origine_Dei_Dati")).NewChild(QStringLiteral("Codice"), QString::fromLatin1(origine));
            a.NewChild(QStringLiteral("Valore"), QString::fromLatin1(valore));
        }
    };
    // The three zones cover the three states a zone can be in before the calculation: not
    // classified, so its zeros are no sizes; classified with typed areas; classified with areas
    // still to be computed.
    zona("Piano terra", "False", "0", "1", "0", "0");
    zona("Piano primo", "True", "536", "1", "376.3", "150");
    zona("Sottotetto", "True", "400", "2", "0", "0");
    p.Compila();
    // S/V = 876.8 / 1536 = 0.5708.
    Verifica(p, {{"GRADI_GIORNO", QStringLiteral("2139")},
                 {"VOLUME_LORDO", D("1536.00")},
                 {"SUPERFICIE_ESTERNA", D("876.80")},
                 {"SUPERFICIE_UTILE", D("450.00")},
                 {"RAPPORTO_SV", D("0.571")},
                 {"SUPERFICIE_UTILE_VOLUME", D("450.00")},
                 {"STR_SUPERFICIE_VOLUME", QStringLiteral("Superficie calpestabile")},
                 {"EPI", QString()},
                 {"EPILIM", QString()},
                 {"EPI_LIMITE_LEGGE", QString()},
                 {"EPACS", QString()},
                 {"EMISSIONI_CO2", QString()},
                 {"NGMS", QString()},
                 {"RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO", QString()}});
    // A zone's own: 376.3 / 536 = 0.7021.
    p.Compila(QStringLiteral("Piano primo"));
    // The same compiler now serves a zone after the building, so these figures also show that the
    // building's 1536 and 876.8 were not kept.
    Verifica(p, {{"VOLUME_LORDO", D("536.00")},
                 {"SUPERFICIE_ESTERNA", D("376.30")},
                 {"SUPERFICIE_UTILE", D("150.00")},
                 {"RAPPORTO_SV", D("0.702")}});
    // A zone the page does not classify has no sizes of its own, not 0.
    p.Compila(QStringLiteral("Piano terra"));
    Verifica(p, {{"VOLUME_LORDO", QString()}, {"SUPERFICIE_ESTERNA", QString()}, {"RAPPORTO_SV", QString()}});
    // Areas computed from the envelope are known after F9 only.
    p.Compila(QStringLiteral("Sottotetto"));
    // The typed volume prints although the areas do not. The ratio needs both terms, so it stays
    // empty instead of becoming 0 / 400.
    Verifica(p, {{"VOLUME_LORDO", D("400.00")},
                 {"SUPERFICIE_ESTERNA", QString()},
                 {"SUPERFICIE_UTILE", QString()},
                 {"RAPPORTO_SV", QString()}});
    // Without a site, no degree days: never 0.
    p.contesto->DocProgetto.GetRoot().RemoveChild(QStringLiteral("Dati_Climatici"));
    p.Compila();
    // Only the climate element was removed, so the building page is still filled in. The degree
    // days must be blank for want of a site, not because the whole project is empty.
    Verifica(p, {{"GRADI_GIORNO", QString()}, {"EPACS", QString()}, {"EMISSIONI_CO2", QString()}});
}

// A figure the results do not give (a limit one of whose terms is missing, a
// class drawn from a missing need, a service never computed) prints as such,
// never as 0; a limit the results give prints where it is asked for.
TEST(ValoriStampa, IgnotoMaiComeZero)
{
    // The results are kept unchanged here, and each case works on a copy altered in one point, so
    // a message that appears can only come from that alteration.
    const QString base = QString::fromUtf8(kRisultati);
    // Collectors that give the heating 5 kWh in January.
    const char* const kSolare = "<Gruppo_Termico><Solare_Termico><QsolOutH gen=\"5000\"/></Solare_Termico>"
                                "</Gruppo_Termico><EP>";
    // This block, like the collectors' one, ends with "<EP>" because it is put in place of that
    // tag: the results then hold the plant's data just before the indices. The warning stands for
    // a dwelling whose hot-water need came out as nothing.
    const QString senzaFabbisogno =
        QStringLiteral("<Acqua_Calda_Sanitaria><Zone><Zona id=\"Negozio\"><Avviso>fabbisogno nullo</Avviso></Zona>"
                       "</Zone></Acqua_Calda_Sanitaria><EP>");
    // A case names the situation, then gives the results, the procedure code, the subject, one
    // field and its whole text. The explanation in brackets is part of what is checked, because it
    // tells the reader why the figure is lacking.
    struct Caso
    {
        const char* nome;
        QString risultati;
        QString procedura;
        QString soggetto;
        const char* codice;
        QString atteso;
    };
    // Removes a piece of the results. The text must match the fixture to the letter, otherwise
    // nothing is taken away and the case runs on the complete results.
    const auto senza = [&](const char* tolto) { return QString(base).remove(QString::fromUtf8(tolto)); };
    // Replaces a piece of the results, with the same need for an exact match. It returns a new
    // text, so one of the Turin cases can chain a second replacement onto it.
    const auto con = [&](const char* da, const char* a) {
        return QString(base).replace(QString::fromUtf8(da), QString::fromUtf8(a));
    };
    const QString edificio = QStringLiteral("Edificio");
    // The cases tell an absent element from an empty one. Without EPacslim the procedure does not
    // foresee the limit; with the element present but empty the regional tables are not there to
    // supply it. Either way the global limit, 80.5 + 25 = 105.5 when both terms are known, must
    // not be printed as the one term that is left. A true zero still prints as 0.000, as for
    // renewables in a building without collectors.
    const Caso casi[] = {
        // EPgl limit = EPi limit + EPacs limit.
        {"both limits known", base, "1", edificio, "EPGLLIM", D("105.500")},
        {"no EPacs limit (outside Emilia-Romagna)", senza("<EPacslim>25</EPacslim>"), "1", edificio, "EPGLLIM",
         QStringLiteral("non disponibile (non previsto dalla procedura)")},
        {"no EPacs limit, its own row", senza("<EPacslim>25</EPacslim>"), "1", edificio, "EPACSLIM",
         QStringLiteral("non disponibile (non previsto dalla procedura)")},
        {"EPacs limit left empty", con("<EPacslim>25</EPacslim>", "<EPacslim/>"), "1", edificio, "EPGLLIM",
         QStringLiteral("non disponibile (tabelle regionali non installate)")},
        {"EPi limit left empty", con("<EPilim>80.5</EPilim>", "<EPilim/>"), "1", edificio, "EPGLLIM",
         QStringLiteral("non disponibile (tabelle regionali non installate)")},
        // Lighting and the renewables for cooling are never computed.
        {"lighting index", base, "1", edificio, "EPILL", QStringLiteral("non calcolato")},
        {"lighting limit", base, "1", edificio, "EPILL_LIMITE_LEGGE", QStringLiteral("non calcolato")},
        {"lighting renewables", base, "1", edificio, "ILLUMINAZIONE_FONTI_RINNOVABILI", QStringLiteral("non calcolato")},
        {"cooling renewables", base, "1", edificio, "RAFFRESCAMENTO_FONTI_RINNOVABILI", QStringLiteral("non calcolato")},
        // A zone's share of the collectors' yield is its share of the
        // building's needs: a zone without one says so; without any
        // renewable source it has none.
        {"heating renewables of a zone, no renewable source", base, "1", QStringLiteral("Negozio"),
         "RISCALDAMENTO_FONTI_RINNOVABILI", D("0.000")},
        {"heating renewables of a zone, collectors", con("<EP>", kSolare), "1", QStringLiteral("Negozio"),
         "RISCALDAMENTO_FONTI_RINNOVABILI",
         QStringLiteral("non calcolato (la zona non ha una quota millesimale dei fabbisogni dell'edificio)")},
        {"hot-water renewables of a zone, collectors for heating alone", con("<EP>", kSolare), "1",
         QStringLiteral("Negozio"), "ACS_FONTI_RINNOVABILI", D("0.000")},
        {"heating renewables of the building, no collectors", base, "1", edificio, "RISCALDAMENTO_FONTI_RINNOVABILI",
         D("0.000")},
        // The hot-water class stands on the need.
        {"hot-water class with its need", base, "1", edificio, "CLASSE_ENERGETICA_ACS", QStringLiteral("D")},
        {"hot-water class, a dwelling without need", con("<EP>", senzaFabbisogno.toUtf8().constData()), "1", edificio,
         "CLASSE_ENERGETICA_ACS", QStringLiteral("non disponibile")},
        // The cooling limit, as the screen shows it.
        {"cooling limit known", base, "1", edificio, "EPE_INVOL_LIMITE_DPR59_ART4", D("30.000")},
        {"cooling limit missing", con("<EPelim>30</EPelim>", "<EPelim/>"), "1", edificio, "EPE_INVOL_LIMITE_DPR59_ART4",
         QStringLiteral("non disponibile (manca la zona climatica)")},
        {"cooling limit of a zone the results do not give", base, "1", QStringLiteral("Negozio"),
         "EPE_INVOL_LIMITE_DPR59_ART4", QStringLiteral("non disponibile (manca la zona climatica)")},
        // A merge without a subject is the building's.
        {"no subject: the building's floor area", base, "1", QString(), "SUPERFICIE_UTILE_VOLUME", D("100.00")},
        {"no subject: the building's caption", base, "1", QString(), "STR_SUPERFICIE_VOLUME",
         QStringLiteral("Superficie calpestabile")},
        // The Turin limit divides by the Piemonte limit efficiency.
        {"Turin limit without the Piemonte efficiency",
         con("<Globale><EPgl>68</EPgl>",
             "<Localizzazione_Teorica_Torino><EPgl_Limite_TO>0</EPgl_Limite_TO></Localizzazione_Teorica_Torino>"
             "<Globale><EPgl>68</EPgl>"),
         "4", edificio, "EPGL_LIM_TO", QStringLiteral("non disponibile (manca la potenza del generatore)")},
        {"Turin limit with it",
         con("<Globale><EPgl>68</EPgl>",
             "<Localizzazione_Teorica_Torino><EPgl_Limite_TO>95.5</EPgl_Limite_TO></Localizzazione_Teorica_Torino>"
             "<Globale><EPgl>68</EPgl>")
             .replace(QStringLiteral("<Etagms_limite>"),
                      QStringLiteral("<Etagms_limite_Piemonte>0.81</Etagms_limite_Piemonte><Etagms_limite>")),
         "4", edificio, "EPGL_LIM_TO", D("95.500")},
    };
    for (const Caso& c : casi) {
        Progetto p;
        // The procedure is chosen before the merge, which reads it to decide what to print: the
        // Turin cases need code 4, the others run with code 1.
        p.contesto->CodiceProcedura = c.procedura;
        // The project holds the building page with its typed sizes, so the cases without a subject
        // can show that an empty name prints the building's 100 and its caption.
        p.contesto->DocProgetto.LoadXml(QStringLiteral("<dataroot>") + QString::fromLatin1(kEdificioPagina)
                                        + QStringLiteral("</Edificio></dataroot>"));
        p.contesto->DocRisultati = Documento(c.risultati.toUtf8().constData());
        ASSERT_TRUE(p.contesto->DocRisultati) << c.nome;
        p.Compila(c.soggetto);
        EXPECT_EQ(p.V(c.codice), c.atteso) << c.nome << ": " << c.codice;
    }
}

TEST(ValoriStampa, ZonaESuoiServizi)
{
    Progetto p;
    p.Risultati(kRisultati);
    // The building's page has code 1 and an area of 100, while the zone below has code 2 and an
    // area of 20. The two sets of figures cannot be confused in the checks.
    p.contesto->DocProgetto.LoadXml(QStringLiteral("<dataroot>") + QString::fromLatin1(kEdificioPagina)
                                    + QStringLiteral("</Edificio></dataroot>"));
    // The first zone counts all three services and Negozio only heating. Cooling printed as not
    // counted therefore shows that the flags were read from the zone asked for and not from the
    // first one in the list.
    p.contesto->DocZone.LoadXml(QStringLiteral(
        "<Zone><Zona><Descrizione>Appartamenti</Descrizione><Dati_Generali><Classificazione_En_Globale_Edificio>"
        "<Riscaldamento>True</Riscaldamento><Raffrescamento>True</Raffrescamento><Acqua_Calda_Sanitaria>True"
        "</Acqua_Calda_Sanitaria></Classificazione_En_Globale_Edificio></Dati_Generali></Zona>"
        "<Zona><Descrizione>Negozio</Descrizione><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
        "<Classificazione>True</Classificazione><Limiti><Codice>2</Codice></Limiti><Volume_Lordo>0</Volume_Lordo>"
        "<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>20</Valore></Superficie_Utile>"
        "<Classificazione_En_Globale_Edificio>"
        "<Riscaldamento>True</Riscaldamento><Raffrescamento>False</Raffrescamento><Acqua_Calda_Sanitaria>False"
        "</Acqua_Calda_Sanitaria></Classificazione_En_Globale_Edificio></Dati_Generali></Zona></Zone>"));
    // The zone's results hold its EPi but no EPi limit, so 10.000 is printed beside the building's
    // limit of 80.500. FEN would be 10 x 20 x 3600 / (0 x 2000), which is why it must come out as
    // 0.
    p.Compila(QStringLiteral("Negozio"));
    // The zone's own classification for the units, the building's for FEN
    // (zone volume 0: no division).
    Verifica(p, {{"CLASSIFICAZIONE_EDIFICIO", QStringLiteral("Edifici non residenziali")},
                 {"UNITA_MISURA_GRANDEZZE_EPI", QStringLiteral("kWh/(m³·a)")},
                 {"UMEPI", QStringLiteral("kWh/(m²·a)")},
                 {"EPI", D("10.000")},
                 {"EPILIM", D("80.500")},
                 {"FEN", D("0.000")},
                 {"SUPERFICIE_UTILE_VOLUME", D("20.00")},
                 // The zone has no global limit: not one of 0.
                 {"EPGLLIM", QStringLiteral("non disponibile (tabelle regionali non installate)")},
                 // Nor a scale, so no reference of the scale.
                 {"RIFERIMENTO_EPGL", QStringLiteral("non disponibile")},
                 {"SERVIZI_ENERGETICI_RISCALDAMENTO", QStringLiteral("True")},
                 {"SERVIZI_ENERGETICI_RAFFRESCAMENTO", QStringLiteral("False")}});
    // Without a scale in the zone's results the bounds stay at a plain "0". The building's scale,
    // which the same results contain, must not be lent to the zone.
    EXPECT_EQ(p.compilatore->Unione().Valori.LimitiScala[7], QStringLiteral("0"));

    // A zone missing from the zones document counts no service (not the
    // last zone's).
    p.Compila(QStringLiteral("Magazzino"));
    // The results do not name this zone either. Its global limit is then blank, while Negozio,
    // which is in the results without a limit, gets a text saying that the limit is not available:
    // an unknown subject and a lacking figure are kept apart.
    Verifica(p, {{"SERVIZI_ENERGETICI_RISCALDAMENTO", QStringLiteral("False")},
                 {"SERVIZI_ENERGETICI_RAFFRESCAMENTO", QStringLiteral("False")},
                 {"SERVIZI_ENERGETICI_ACS", QStringLiteral("False")},
                 {"CLASSIFICAZIONE_EDIFICIO", QStringLiteral("Edifici residenziali")},
                 {"EPGLLIM", QString()}});
}

TEST(ValoriStampa, ServiziEdificioLettiUnoPerUno)
{
    // An empty heating flag does not hide the others.
    Progetto p;
    // The empty flag is the first of the three. If reading stopped there, hot water would be lost
    // too, so its True is the result that proves each flag is read by itself.
    p.contesto->DocProgetto.LoadXml(QStringLiteral(
        "<dataroot><Edificio><Classificazione_En_Globale_Edificio><Riscaldamento></Riscaldamento>"
        "<Raffrescamento>True</Raffrescamento><Acqua_Calda_Sanitaria>True</Acqua_Calda_Sanitaria>"
        "</Classificazione_En_Globale_Edificio></Edificio></dataroot>"));
    p.Compila();
    // The summer need never enters EPgl: cooling is never ticked.
    Verifica(p, {{"SERVIZI_ENERGETICI_RISCALDAMENTO", QStringLiteral("False")},
                 {"SERVIZI_ENERGETICI_RAFFRESCAMENTO", QStringLiteral("False")},
                 {"SERVIZI_ENERGETICI_ACS", QStringLiteral("True")}});
}

TEST(ValoriStampa, AttestatoNazionaleEInterventi)
{
    Progetto p;
    p.Risultati(kRisultati);
    QString interventi;
    // Five interventions are built with their number in the description and in the payback time;
    // both placeholders have the same number, so one argument fills them. The number in each text
    // then shows whether a row was printed in the wrong place.
    for (int i = 1; i <= 5; ++i)
        interventi += QStringLiteral("<Intervento><Descrizione>Int %1</Descrizione><Classe_A_Valle_Singolo_Intervento>B"
                                     "</Classe_A_Valle_Singolo_Intervento><Tempo_Di_Ritorno>%1 anni</Tempo_Di_Ritorno>"
                                     "</Intervento>")
                          .arg(i);
    // The two ticks are spelled differently on purpose: "True" ticks the box and "true" does not,
    // because the comparison minds the case. Work type 2 stands for the survey of the building, so
    // the survey box is ticked and the energy project box is not.
    p.contesto->DocAttestati.LoadXml(
        QStringLiteral("<Attestati><Impianto><Generale><Informazioni_generali><Nuova_Costruzione>True</Nuova_Costruzione>"
                       "<Passaggio_Proprieta>true</Passaggio_Proprieta><Riferimenti_Catastali>Fg. 3</Riferimenti_Catastali>"
                       "</Informazioni_generali><Edificio><Indirizzo>Via Roma 1</Indirizzo></Edificio>"
                       "<Impianti><Riscaldamento><Potenza_Nominale>24.5</Potenza_Nominale></Riscaldamento></Impianti>"
                       "<Proprieta><Nome>Bianchi</Nome></Proprieta>"
                       "<Dati_Ingresso><Tipo_Di_Lavoro><Codice>2</Codice></Tipo_Di_Lavoro></Dati_Ingresso>"
                       "<Raccomandazioni>%1<Prestazione_Energetica_Raggiungibile><Prestazione_Energetica>45.5"
                       "</Prestazione_Energetica><Tempo_Di_Ritorno>8</Tempo_Di_Ritorno>"
                       "</Prestazione_Energetica_Raggiungibile></Raccomandazioni></Generale>"
                       "<Certificazione><Informazioni_generali><Codice_Certificato>ACE-1</Codice_Certificato>"
                       "</Informazioni_generali><Note>nota</Note><Sopralluoghi><Sopralluogo_2>visita</Sopralluogo_2>"
                       "</Sopralluoghi></Certificazione></Impianto></Attestati>")
            .arg(interventi));
    // An intervention's energy performance is printed from the class reached after that
    // intervention alone, hence the "B" expected for the first one. The overall performance,
    // stored as 45.5, prints with three decimals.
    p.Compila();
    Verifica(p, {{"INDIRIZZO_EDIFICIO", QStringLiteral("Via Roma 1")},
                 {"CK_NUOVA_COSTRUZIONE", QStringLiteral("True")},
                 {"CK_PASSAGGIO_PROPRIETA", QStringLiteral("False")},
                 {"RIFERIMENTI_CATASTALI", QStringLiteral("Fg. 3")},
                 {"CODICE_CERTIFICATO", QStringLiteral("ACE-1")},
                 {"NOTA_ACE", QStringLiteral("nota")},
                 {"DESCRIZIONE_SOPRALLUOGO_2", QStringLiteral("visita")},
                 {"PROPRIETA", QStringLiteral("Bianchi")},
                 {"IMPIANTO_RISCALDAMENTO_POTENZA_NOMINALE", D("24.50")},
                 {"DATI_INGRESSO_RILIEVO_EDIFICIO", QStringLiteral("True")},
                 {"DATI_INGRESSO_PROGETTO_ENERGETICO", QStringLiteral("False")},
                 {"PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE", D("45.500")},
                 {"TEMPO_DI_RITORNO", QStringLiteral("8")},
                 {"INTERVENTO_3_TEMPO_RITORNO", QStringLiteral("3 anni")},
                 {"INTERVENTO_5_DESCRIZIONE", QStringLiteral("Int 5")},
                 {"INTERVENTO_1_PRESTAZIONE_ENERGETICA", QStringLiteral("B")}});
    // The five interventions fill places 0 to 4 of this list and the overall reachable performance
    // goes to place 5, with its payback time of 8 and no description. The other list of
    // recommendations must stay empty here, even though both hold the same kind of rows.
    const ContestoUnione& u = p.compilatore->Unione();
    EXPECT_EQ(u.RaccomandazioniAttestatoEmilia[5].Tempo_Di_Ritorno, QStringLiteral("8"));
    EXPECT_EQ(u.RaccomandazioniAttestatoEmilia[5].Descrizione, QString());
    EXPECT_EQ(u.RaccomandazioniAttestatoEmilia[0].Descrizione, QStringLiteral("Int 1"));
    EXPECT_EQ(u.RaccomandazioniAttestato[0].Descrizione, QString());
    // The merge context keeps the figure as it was typed, while the printed field formats the same
    // value as 45.500.
    EXPECT_EQ(u.Valori.PrestazioneRaggiungibile, QStringLiteral("45.5"));
}

TEST(ValoriStampa, Piemonte)
{
    Progetto p;
    p.Risultati(kRisultati);
    // Code 4 selects the Piemonte certificate, whose page keeps its data in flat elements directly
    // under Impianto instead of the sections of the national one.
    p.contesto->CodiceProcedura = QStringLiteral("4");
    // Most of these values are changed before they are printed. Codes become words, such as use 4
    // as "E.2" and plant type 2 as "Centralizzato"; the date 2011-03-05 is turned into 05/03/2011;
    // the street and the number are joined as "Via Po 7"; the four cadastral parts make up one
    // line. Energy source 9 is given for both services because it exists in the hot-water list and
    // not in the heating one.
    p.contesto->DocAttestati.LoadXml(QStringLiteral(
        "<Attestati><Impianto><indirizzoAce>Via Po</indirizzoAce><civicoAce>7</civicoAce><sezione>A</sezione>"
        "<foglio>12</foglio><particella>345</particella><subalterno>6</subalterno><piano>2</piano>"
        "<destinazioneUso>4</destinazioneUso><tipoImpianto>2</tipoImpianto><motivazioneRilascio>4</motivazioneRilascio>"
        "<fonteEnergeticaUtilizzataRiscaldamento>9</fonteEnergeticaUtilizzataRiscaldamento>"
        "<fonteEnergeticaUtilizzataAcs>9</fonteEnergeticaUtilizzataAcs>"
        "<dataRichiestaTitoloAbilitativoCostrRistr>2011-03-05</dataRichiestaTitoloAbilitativoCostrRistr>"
        "<rispettoObblighiNormativi>S</rispettoObblighiNormativi>"
        "<fabbisognoEnergiaUtileAcsFontiRinno>12.5</fabbisognoEnergiaUtileAcsFontiRinno>"
        "<annoInstallazioneGeneratoreRiscaldamento>1998</annoInstallazioneGeneratoreRiscaldamento>"
        "<potenzaNominaleComplessivaRiscaldamento>348.8000</potenzaNominaleComplessivaRiscaldamento>"
        "<potenzaNominaleComplessivaAcs>24</potenzaNominaleComplessivaAcs>"
        "<indicePrestazioneEnergRaggiungibile>33.3</indicePrestazioneEnergRaggiungibile></Impianto></Attestati>"));
    // The mean transmittance of 0.35 comes from the same results that leave this field blank for
    // the national certificate, so it also checks that the field depends on the procedure.
    p.Compila();
    Verifica(p, {{"INDIRIZZO_EDIFICIO", QStringLiteral("Via Po 7")},
                 {"RIFERIMENTI_CATASTALI", QStringLiteral("Sez.: A Foglio: 12 Part.: 345 Sub.: 6")},
                 {"DATA_TITOLO", QStringLiteral("05/03/2011")},
                 {"RISPETTO_OBBLIGHI", QStringLiteral("SI")},
                 {"PIANO", QStringLiteral("2")},
                 {"DESTINAZIONE_USO", QStringLiteral("E.2")},
                 {"TIPOLOGIA_IMPIANTO", QStringLiteral("Centralizzato")},
                 {"MOTIVAZIONI_ACE", QStringLiteral("Compravendita")},
                 // Solar heat is no heating fuel on the page's heating list.
                 {"FONTI_ENERGETICHE_UTILIZZATE_RISC", QString()},
                 {"FONTI_ENERGETICHE_UTILIZZATE_ACS", QStringLiteral("Solare termico")},
                 {"ACS_FER", D("12.500")},
                 {"ACS_FER_TO", QString()},
                 {"ANNO_INST_RISC", QStringLiteral("1998")},
                 {"PN_ACS", D("24.00")},
                 {"PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE", D("33.300")},
                 {"TRASMITTANZA_MEDIA_OPACHI", D("0.35")},
                 {"CODICE_CERTIFICATO", QString()},
                 {"CK_NUOVA_COSTRUZIONE", QStringLiteral("False")},
                 {"PIANO_INTERNO", QString()},
                 // Powers as the other certificates print them, not as stored.
                 {"PN_RISC", D("348.80")},
                 // No Turin block: the scale reference, its limits, class
                 // and figures cannot be computed; none prints blank.
                 {"RIFERIMENTO_EPGL", QStringLiteral("non disponibile")},
                 {"EPGL_LIM_TO", QStringLiteral("non disponibile (manca il calcolo per Torino)")},
                 {"CLASSE_TO", QStringLiteral("non disponibile")},
                 {"EPGL_TO", QStringLiteral("non disponibile")},
                 {"QHW_TO", QStringLiteral("non disponibile")}});
    // The results do contain the building's scale, whose first bound is 20, but this procedure
    // uses the one calculated for Turin. Without that block the bounds stay at "0".
    EXPECT_EQ(p.compilatore->Unione().Valori.LimitiScala[0], QStringLiteral("0"));

    // The lookups leave the code lists as they were.
    const XmlNode lista = p.contesto->DocCampiSicee.GetRoot().GetChildWithTag(QStringLiteral("tipo_impianto"));
    // The list is checked after a merge that has looked up a plant type in it. The context shares
    // this document between merges, so a lookup that moved or added nodes would spoil the
    // following ones.
    EXPECT_EQ(lista.GetNumChildren(), 3);
    // Only the capital "S" means that the obligations are met. The same project with a small
    // letter must print "NO", and not the "SI" of the merge before.
    p.contesto->DocAttestati.GetRoot().GetChildWithTag(QStringLiteral("Impianto")).UpdateChildContent(
        QStringLiteral("rispettoObblighiNormativi"), QStringLiteral("s"));
    p.Compila();
    EXPECT_EQ(p.V("RISPETTO_OBBLIGHI"), QStringLiteral("NO"));
}

// Emilia-Romagna's scale has seven classes when the indices refer to the volume, and its bounds
// then sit one place further on than in the national scale.
TEST(ValoriStampa, ScalaSetteClassiEmilia)
{
    Progetto p;
    p.contesto->CodiceProcedura = QStringLiteral("3");
    QString r = QString::fromUtf8(kRisultati);
    // The replaced text includes the parent tag, so only the classification of the results
    // changes; the zone's own limit code has a different parent.
    r.replace(QStringLiteral("<Classificazione><Codice>1</Codice>"), QStringLiteral("<Classificazione><Codice>2</Codice>"));
    p.contesto->DocRisultati = Documento(r.toUtf8().constData());
    p.Compila();
    const ValoriAttestato& a = p.compilatore->Unione().Valori;
    EXPECT_TRUE(a.ScalaSetteClassi);
    // The first place has no class and stays at a plain "0". The bounds a to f then fill places 1
    // to 6, so a = 20 is at 1 and f = 130 at 6, and the last place repeats f. The bound g = 160,
    // used by the national scale, does not appear.
    EXPECT_EQ(a.LimitiScala[0], QStringLiteral("0"));
    EXPECT_EQ(a.LimitiScala[1], D("20.000"));
    EXPECT_EQ(a.LimitiScala[6], D("130.000"));
    EXPECT_EQ(a.LimitiScala[7], D("130.000"));
}

TEST(ValoriStampa, RelazioneNazionale)
{
    Progetto p;
    p.contesto->DocProgetto.LoadXml(
        QStringLiteral("<dataroot><Edificio><Edificio_Pubblico>True</Edificio_Pubblico></Edificio></dataroot>"));
    // The boxes are given in three spellings: "True" ticks the box, while "true" and "False" both
    // print a single space, which is what an unticked box holds. The two outdoor temperatures, -5
    // and -7, differ so that the printed one reveals its source.
    p.contesto->DocRelazioneL10.LoadXml(QStringLiteral(
        "<Relazione_L10><Legge_10_Informazioni_Generali><Progetto_Per_La_Realizzazione_Di>Villa</Progetto_Per_La_Realizzazione_Di>"
        "<Data>3/4/2011</Data><Classificazione_Edificio_In_Base_Alla_Categoria><Codice>1</Codice><Descrizione>E.1(1)"
        "</Descrizione></Classificazione_Edificio_In_Base_Alla_Categoria><Piante>True</Piante><Prospetti_E_Sezioni>true"
        "</Prospetti_E_Sezioni><Elaborati>False</Elaborati><Temperatura_Esterna>-5</Temperatura_Esterna>"
        "<Temperatura_Interna>20</Temperatura_Interna><Umidita_Interna>65.456</Umidita_Interna>"
        "</Legge_10_Informazioni_Generali><Parametri_Climatici><Temperatura_Minima_Invernale>-7</Temperatura_Minima_Invernale>"
        "</Parametri_Climatici></Relazione_L10>"));
    // No document contains this zone. The report's data belong to the whole project, so they must
    // print whatever the subject is.
    p.Compila(QStringLiteral("Zona 1"));
    Verifica(p, {{"REALIZZAZIONE", QStringLiteral("Villa")},
                 {"CONCESSIONE_DEL", QStringLiteral("3/4/2011")},
                 {"DESTINAZIONE_USO_PREVALENTE", QStringLiteral("E.1(1)")},
                 {"CK_EDIFICIO_PUBBLICO", QStringLiteral("True")},
                 {"CK_PIANTE", QStringLiteral("True")},
                 {"CK_PROSPETTI", QStringLiteral(" ")},
                 {"CK_ELABORATI", QStringLiteral(" ")},
                 {"TEMPERATURA_MINIMA_PROGETTO", D("-5.00")},
                 {"TEMPERATURA_PROGETTO", D("20.00")},
                 {"UMIDITA_PROGETTO", D("65.46")},
                 // The Emilia-Romagna sections are not read nationally: the
                 // winter minimum is the national page's outdoor design value.
                 {"TEMPERATURA_MIN_INV", D("-5.00")},
                 {"CK_IMP_CENTR", QString()}});
}

// Each zone's ventilation rows print once, under that zone's name: a copy
// made with "Duplica zona" keeps its rows' descriptions (the first zone's
// name), and a ventilation section may hold other elements after its rows.
TEST(ValoriStampa, VentilazioneDiOgniZonaUnaVolta)
{
    // Builds a ventilation row with a fixed volume of 200 m³, so the expected air flow is 200
    // times the rate: 0.3 gives 60.00. Type 1 is natural ventilation, which prints no flow; type 3
    // is mechanical with heat recovery, which prints the flow, the recovered flow and the
    // efficiency.
    const auto riga = [](const char* descrizione, const char* tasso, const char* tipo, const char* eta) {
        return QStringLiteral("<Zona_Ventilazione><Descrizione>%1</Descrizione><Volume>200</Volume>"
                              "<Tasso_Ricambio_Aria>%2</Tasso_Ricambio_Aria><Tipo_Ventilazione><Codice>%3</Codice>"
                              "</Tipo_Ventilazione><Ventilazione_Meccanica><Rendimento_Recuperatore>%4"
                              "</Rendimento_Recuperatore></Ventilazione_Meccanica></Zona_Ventilazione>")
            .arg(QString::fromUtf8(descrizione), QString::fromLatin1(tasso), QString::fromLatin1(tipo),
                 QString::fromLatin1(eta));
    };
    // The name is used both as the identifier and as the description, as the one placeholder
    // number shows. The rows go inside as text, so a case can add other elements after them.
    const auto zona = [](const char* nome, const QString& ventilazione) {
        return QStringLiteral("<Zona id=\"%1\"><Descrizione>%1</Descrizione><Ventilazione>%2</Ventilazione></Zona>")
            .arg(QString::fromUtf8(nome), ventilazione);
    };
    // The four expected texts belong to four fields: air changes, mechanical flow, recovered flow
    // and recovery efficiency. The first lists all the rows, the others only those with the
    // equipment concerned, or a sentence when there is none.
    struct Caso
    {
        const char* forma;
        QString zone;
        QString ricambi, meccanica, recupero, rendimento;
    };
    const QString naturale = QStringLiteral("nessuna (ventilazione naturale)");
    const QString nessuno = QStringLiteral("nessun recuperatore di calore");
    // A row is labelled with its zone's name, followed by its own description only when that adds
    // something. "Soggiorno" gives "Appartamento, Soggiorno"; a description that is empty or that
    // names a zone is left out, even in other letter case, as "piano primo" within Piano terra. In
    // the case with another element after the rows, that element carries type 3: reading it as a
    // row would turn natural ventilation into a mechanical one.
    const Caso casi[] = {
        {"a copy of the zone, its row named after the first zone",
         zona("Appartamento", riga("Appartamento", "0.5", "1", "0"))
             + zona("Appartamento (2)", riga("Appartamento", "0.3", "3", "0.7")),
         QStringLiteral("Appartamento: ") + D("0.50") + QStringLiteral("; Appartamento (2): ") + D("0.30"),
         QStringLiteral("Appartamento (2): ") + D("60.00"), QStringLiteral("Appartamento (2): ") + D("60.00"),
         QStringLiteral("Appartamento (2): ") + D("0.70")},
        {"the first zone's row named after the second zone",
         zona("Piano terra", riga("piano primo", "0.5", "1", "0")) + zona("Piano primo", riga("", "0.4", "1", "0")),
         QStringLiteral("Piano terra: ") + D("0.50") + QStringLiteral("; Piano primo: ") + D("0.40"), naturale, nessuno,
         nessuno},
        {"another element after the rows",
         zona("Appartamento", riga("Soggiorno", "0.5", "1", "0")
                                  + QStringLiteral("<Ricambi><Descrizione>Soggiorno</Descrizione><Tasso_Ricambio_Aria>0.5"
                                                   "</Tasso_Ricambio_Aria><Tipo_Ventilazione><Codice>3</Codice>"
                                                   "</Tipo_Ventilazione></Ricambi>")),
         QStringLiteral("Appartamento, Soggiorno: ") + D("0.50"), naturale, nessuno, nessuno},
        {"two rows of one zone with their own descriptions",
         zona("Appartamento", riga("Giorno", "0.5", "1", "0") + riga("Notte", "0.3", "1", "0")),
         QStringLiteral("Appartamento, Giorno: ") + D("0.50") + QStringLiteral("; Appartamento, Notte: ") + D("0.30"),
         naturale, nessuno, nessuno},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.forma);
        Progetto p;
        // The zones are placed in the project document, under its root, and not in the separate
        // zones document used for the services.
        ASSERT_TRUE(p.contesto->DocProgetto.LoadXml(QStringLiteral("<dataroot><Zone>%1</Zone></dataroot>").arg(c.zone)))
            << c.forma;
        p.Compila();
        // The air changes appear under two codes in two parts of the printed sequence, and both
        // must carry the same text.
        Verifica(p, {{"RIC_ARIA_ZONE", c.ricambi},
                     {"PORT_ARIA_RIC_MECC", c.meccanica},
                     {"PORT_ARIA_RECUP", c.recupero},
                     {"ETA_RECUP", c.rendimento},
                     {"RIC_ARIA_ZONE_AQE", c.ricambi}});
    }
}

TEST(ValoriStampa, RelazioneEmiliaRomagna)
{
    Progetto p;
    p.contesto->CodiceProcedura = QStringLiteral("3");
    p.contesto->DocProgetto.LoadXml(
        QStringLiteral("<dataroot><Edificio><Edificio_Pubblico>True</Edificio_Pubblico></Edificio></dataroot>"));
    // The report holds both the national section and the regional ones, with different contents:
    // "Nazionale" against "Scuola". The regional text must win, and a field whose regional section
    // is absent stays empty instead of falling back on the national outdoor temperature of -5.
    p.contesto->DocRelazioneL10.LoadXml(QStringLiteral(
        "<Relazione_L10><Legge_10_Informazioni_Generali><Progetto_Per_La_Realizzazione_Di>Nazionale"
        "</Progetto_Per_La_Realizzazione_Di><Temperatura_Esterna>-5</Temperatura_Esterna></Legge_10_Informazioni_Generali>"
        "<Informazioni_generali><Progetto_Per_La_Realizzazione_Di>Scuola</Progetto_Per_La_Realizzazione_Di>"
        "<Classificazione_Edificio_In_Base_Alla_Categoria>E.7</Classificazione_Edificio_In_Base_Alla_Categoria>"
        "</Informazioni_generali><Fattori_Tipologici><Piante>True</Piante><Elaborati>True</Elaborati></Fattori_Tipologici>"
        "<Parametri_Climatici><Temperatura_Minima_Invernale>-5</Temperatura_Minima_Invernale>"
        "<Temperatura_Massima_Estiva></Temperatura_Massima_Estiva><Umidita_Relativa>55.4</Umidita_Relativa>"
        "</Parametri_Climatici><Dati_Relativi_Impianti><Descrizione_Impianto><Tipologia_Impianto>Impianto autonomo"
        "</Tipologia_Impianto><Sistemi_Produzione_ACS>generatore per la produzione separata acqua calda sanitaria"
        "</Sistemi_Produzione_ACS><Dati_Generatore_ACS>Boiler 80 l</Dati_Generatore_ACS><Descrizione>Caldaia</Descrizione>"
        "</Descrizione_Impianto><Specifiche_Generatore><Rendimento_100><Valore_Minimo>90</Valore_Minimo></Rendimento_100>"
        "</Specifiche_Generatore><Specifiche_Regolazione><Tipo_Conduzione>intermittente</Tipo_Conduzione><Bacs>Classe B"
        "</Bacs></Specifiche_Regolazione><Specifiche-Isolamento>isolate</Specifiche-Isolamento></Dati_Relativi_Impianti>"
        "<Principali_Risultati_Calcoli><Impianti_FER><Impianti_FER_ACS><Fabbisogno_ACS>1500</Fabbisogno_ACS>"
        "</Impianti_FER_ACS><Impianti_FER_ELE><Potenza_Elettrica_Da_FER>3</Potenza_Elettrica_Da_FER>"
        "<Energia_Termica_Utile_Prodotta_Da_FER>3600</Energia_Termica_Utile_Prodotta_Da_FER></Impianti_FER_ELE>"
        "</Impianti_FER><Ventilazione><Ricambi>0.5</Ricambi></Ventilazione></Principali_Risultati_Calcoli>"
        "<Documentazione_Allegata><N_Piante>04</N_Piante></Documentazione_Allegata></Relazione_L10>"));
    // Several regional figures are printed as the page stores them, so "0.5" keeps its dot in any
    // locale and "04" its leading zero. The relative humidity is an exception: 55.4 is rounded to
    // 55. An absent maximum temperature stays blank.
    p.Compila();
    Verifica(p, {{"REALIZZAZIONE", QStringLiteral("Scuola")},
                 {"DESTINAZIONE_USO_PREVALENTE", QStringLiteral("E.7")},
                 {"CK_EDIFICIO_PUBBLICO", QStringLiteral("True")},
                 {"CK_PIANTE", QStringLiteral("True")},
                 {"CK_PROSPETTI", QStringLiteral(" ")},
                 {"CK_ELABORATI", QStringLiteral("True")},
                 {"TEMPERATURA_MINIMA_PROGETTO", QString()},
                 {"TEMPERATURA_MIN_INV", D("-5.00")},
                 {"TEMPERATURA_MAX_EST", QString()},
                 {"UMIDITA_REL", QStringLiteral("55")},
                 // "Dati_Tecnici" missing: its codes stay empty.
                 {"TEMPERATURA_INT_INV", QString()},
                 {"CK_IMP_CENTR", QStringLiteral(" ")},
                 {"CK_IMP_AUTO", QStringLiteral("True")},
                 {"CK_IMP_COMBINATO", QStringLiteral(" ")},
                 {"CK_IMP_SOLO_ACS", QStringLiteral("True")},
                 {"DESCR_IMP_ACS", QStringLiteral("Boiler 80 l")},
                 {"DESCR_IMP", QStringLiteral("Caldaia")},
                 {"VAL_MIN_ETA_100", QStringLiteral("90")},
                 {"CONDUZIONE_INTERMITTENTE", QStringLiteral("True")},
                 {"CONDUZIONE_CONTINUA", QString()},
                 {"BACS", QStringLiteral("Classe B")},
                 {"SPECIFICHE_ISO_DISTR", QStringLiteral("isolate")},
                 {"FABB_ACS", QStringLiteral("1500")},
                 {"ENERGIA_ELE_DA_FER", QStringLiteral("3600")},
                 {"POT_ELE_DA_FER", QStringLiteral("3")},
                 {"RIC_ARIA_ZONE", QStringLiteral("0.5")},
                 {"N_PIANTE", QStringLiteral("04")}});
}

TEST(ValoriStampa, RegoleTipologiaImpiantoEmilia)
{
    // The columns are the two texts the page stores, then what the four boxes must print. The
    // trailing underscore only avoids the C++ keyword.
    struct Caso
    {
        QString tipologia, acs;
        QString centr, auto_, combinato, soloAcs;
    };
    // A box left open prints a single space, which is a different value from an empty text and
    // from "False". The three are told apart because the fields do not use the same one when they
    // do not apply.
    const QString b = QStringLiteral(" ");
    const QString t = QStringLiteral("True");
    // The recognized texts must match to the letter: "impianto autonomo" with a small initial
    // gives the same result as no plant type at all. A centralized plant leaves the autonomous box
    // empty, while an unrecognized one makes it "False". Combined production in the same way
    // empties the box for hot water alone.
    const Caso casi[] = {
        {QStringLiteral("Impianto centralizzato"),
         QStringLiteral("produzione combinata riscaldamento + acqua calda sanitaria"), t, QString(), t, QString()},
        {QString(), QString(), b, QStringLiteral("False"), b, b},
        {QStringLiteral("impianto autonomo"), QStringLiteral("altro"), b, QStringLiteral("False"), b, b},
    };
    for (const Caso& c : casi) {
        Progetto p;
        p.contesto->CodiceProcedura = QStringLiteral("3");
        p.contesto->DocRelazioneL10.LoadXml(
            QStringLiteral("<Relazione_L10><Dati_Relativi_Impianti><Descrizione_Impianto><Tipologia_Impianto>%1"
                           "</Tipologia_Impianto><Sistemi_Produzione_ACS>%2</Sistemi_Produzione_ACS><Dati_Generatore_ACS>"
                           "x</Dati_Generatore_ACS></Descrizione_Impianto></Dati_Relativi_Impianti></Relazione_L10>")
                .arg(c.tipologia, c.acs));
        p.Compila();
        EXPECT_EQ(p.V("CK_IMP_CENTR"), c.centr) << c.tipologia.toStdString();
        EXPECT_EQ(p.V("CK_IMP_AUTO"), c.auto_) << c.tipologia.toStdString();
        EXPECT_EQ(p.V("CK_IMP_COMBINATO"), c.combinato) << c.acs.toStdString();
        EXPECT_EQ(p.V("CK_IMP_SOLO_ACS"), c.soloAcs) << c.acs.toStdString();
        // The generator's data are filled in for every case but belong on paper only with separate
        // hot-water production, which none of these cases has.
        EXPECT_EQ(p.V("DESCR_IMP_ACS"), QString()) << c.acs.toStdString();
    }
}

namespace {

// Components in the different states they can be saved in: a wall with all its results, a double
// window with an inner and an outer sash, one without results, windows typed by hand with or
// without a sash row, and an opaque one of which only the transmittance is known and the rest is
// stored as 0. The tests pick them by id, and some change a node for the checks that follow.
const char* const kMuro = R"(<Strutture><Struttura id="M3S" Tipo_Di_Componente="Opaco">
  <Descrizione>Muro a tre strati</Descrizione><Descrizione1>intonaco, laterizio, isolante</Descrizione1>
  <Dati_Componente>
    <Giacitura><Codice>1</Codice><Descrizione>VE=Verticale esterno</Descrizione></Giacitura>
    <Origine_Dei_Dati><Codice>1</Codice><Descrizione>Da stratigrafia</Descrizione></Origine_Dei_Dati>
    <Verifiche><Giacitura><Descrizione>Parete verticale</Descrizione></Giacitura></Verifiche>
    <Output>
      <Spessore>0.3</Spessore><Massa_Superficiale>245.5</Massa_Superficiale><Massa_Frontale>245.5</Massa_Frontale>
      <Massa_Totale>260</Massa_Totale><Resistenza_Materiali>2.6</Resistenza_Materiali>
      <Capacita_Termica_Specifica><Internal>55.123</Internal><External>20.5</External></Capacita_Termica_Specifica>
      <Resistenza>2.77</Resistenza><Trasmittanza_Termica>0.361</Trasmittanza_Termica>
      <Periodic_Thermal_Transmittance><Value>0.0451</Value><DecrementFactor>0.125</DecrementFactor><TimeShift>11.47</TimeShift></Periodic_Thermal_Transmittance>
      <Risultati_13786><Period>24</Period>
        <Transfer_Matrix><Z11 Modulus="12.3456" TimeShift="-3.456"/><Z21 Modulus="1.5" TimeShift="2"/></Transfer_Matrix>
        <Admittance><Internal Modulus="3.2" TimeShift="1.25"/></Admittance>
        <HeatCapacity><Internal>55.12345</Internal><External>20.5</External></HeatCapacity><U-Value>0.361</U-Value>
      </Risultati_13786>
      <Verifica_Trasmittanza><Limite_Di_Legge>0.34</Limite_Di_Legge><Verifica>Non verificato</Verifica></Verifica_Trasmittanza>
      <Verifica_Massa><Limite_Di_Legge>230</Limite_Di_Legge><Verifica>Verificato</Verifica></Verifica_Massa>
      <Verifica_Irradianza><Irradianza>290</Irradianza><Verifica_Richiesta>Si</Verifica_Richiesta></Verifica_Irradianza>
    </Output>
    <Verifica_Igrometrica>
      <Condizioni_Al_Contorno><Interno><Temperatura><Origine_Dei_Dati><Descrizione>UNI EN ISO 13788</Descrizione></Origine_Dei_Dati></Temperatura></Interno>
        <Esterno><Ambiente_confinante><Codice>1</Codice><Descrizione>Esterno</Descrizione></Ambiente_confinante></Esterno></Condizioni_Al_Contorno>
      <Condensa_Superficiale><Esito><Mese_Critico>Gennaio</Mese_Critico><fRsi>0.7234</fRsi><fRsi_Max>0.8</fRsi_Max>
        <Descrizione>Nessun rischio</Descrizione><Verifica>Verificato</Verifica></Esito></Condensa_Superficiale>
      <Condensa_Interstiziale><Esito><Descrizione>Condensa&lt;br&gt;evaporata</Descrizione><Verifica>Verificato</Verifica>
        <Elenco_Interfacce><Lista>Interfaccia 1</Lista><Lista>Interfaccia 2</Lista><Lista>Interfaccia 3</Lista></Elenco_Interfacce>
      </Esito></Condensa_Interstiziale>
    </Verifica_Igrometrica>
  </Dati_Componente></Struttura>
<Struttura id="F2" Tipo_Di_Componente="Trasparente"><Descrizione>Finestra doppia</Descrizione>
  <Dati_Componente><Tipo_Serramento><Codice>2</Codice><Descrizione>Finestra doppia</Descrizione></Tipo_Serramento>
    <Output><Resistenza_Termica_Aggiuntiva>0.18</Resistenza_Termica_Aggiuntiva><Trasmittanza_Totale>1.234</Trasmittanza_Totale>
      <Serramento_Interno><Ag>1.2</Ag><Af>0.4</Af><Kg>1.1</Kg><Kw>1.45678</Kw></Serramento_Interno>
      <Serramento_Esterno><Ag>9</Ag></Serramento_Esterno>
      <Verifica_Trasmittanza><Limite_Di_Legge>2</Limite_Di_Legge><Verifica>Verificato</Verifica></Verifica_Trasmittanza>
    </Output></Dati_Componente></Struttura>
<Struttura id="MAN" Tipo_Di_Componente="Opaco"><Descrizione>Manuale</Descrizione>
  <Dati_Componente><Origine_Dei_Dati><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
  <Output><Trasmittanza_Termica>0.5</Trasmittanza_Termica></Output></Dati_Componente></Struttura>
<Struttura id="NUDO"><Descrizione>Senza risultati</Descrizione></Struttura>
<Struttura id="FM1" Tipo_Di_Componente="Trasparente"><Descrizione>Finestra inserita a mano</Descrizione>
  <Dati_Componente><Tipo_Serramento><Codice>1</Codice><Descrizione>Finestra singola</Descrizione></Tipo_Serramento>
    <Origine_Dei_Dati><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
    <Resistenza_Termica_Aggiuntiva><Tapparelle_Presenti>True</Tapparelle_Presenti><F_Shut>0.6</F_Shut>
      <Resistenza_Termica_Addizionale>0.18</Resistenza_Termica_Addizionale></Resistenza_Termica_Aggiuntiva>
    <Output><Serramento><Ag>1.200</Ag><Af></Af><Ap></Ap><Lg></Lg><Kg></Kg><Kf></Kf><Kp></Kp><Kl></Kl><Kw>1.600</Kw></Serramento>
      <Resistenza>0.625</Resistenza><Trasmittanza_Termica>1.600</Trasmittanza_Termica>
      <Resistenza_Termica_Aggiuntiva>0.180</Resistenza_Termica_Aggiuntiva><Trasmittanza_Totale>1.385</Trasmittanza_Totale>
    </Output></Dati_Componente></Struttura>
<Struttura id="FM2" Tipo_Di_Componente="Trasparente"><Descrizione>Finestra con la sola trasmittanza</Descrizione>
  <Dati_Componente><Tipo_Serramento><Codice>1</Codice><Descrizione>Finestra singola</Descrizione></Tipo_Serramento>
    <Origine_Dei_Dati><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
    <Resistenza_Termica_Aggiuntiva><Tapparelle_Presenti>True</Tapparelle_Presenti><F_Shut>0.6</F_Shut>
      <Resistenza_Termica_Addizionale>0.18</Resistenza_Termica_Addizionale></Resistenza_Termica_Aggiuntiva>
    <Output><Trasmittanza_Termica>1.600</Trasmittanza_Termica><Trasmittanza_Totale>1.385</Trasmittanza_Totale></Output>
  </Dati_Componente></Struttura>
<Struttura id="SOLOU" Tipo_Di_Componente="Opaco"><Descrizione>Solo trasmittanza</Descrizione>
  <Dati_Componente><Origine_Dei_Dati><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
  <Output><Spessore>0</Spessore><Massa_Superficiale>0.000</Massa_Superficiale><Massa_Frontale>0</Massa_Frontale>
    <Massa_Totale>0</Massa_Totale><Rsi>0</Rsi><Resistenza_Materiali>0</Resistenza_Materiali><Rse>0</Rse>
    <Resistenza>2</Resistenza><Trasmittanza_Termica>0.5</Trasmittanza_Termica>
    <Capacita_Termica_Specifica><Internal>0</Internal><External>0.000</External></Capacita_Termica_Specifica>
  </Output></Dati_Componente></Struttura>
</Strutture>)";

} // namespace

// The printed time shift is the lag of the inner flux, 0 to 24 h, whether
// the file holds it as typed (the lag) or as a calculation of before kept it
// (with its sign: a lag is negative; -24 h is none).
TEST(ValoriStampa, SfasamentoStampatoComeRitardo)
{
    struct Caso
    {
        const char* salvato;
        const char* stampato;
    };
    // A positive value is taken as the lag already, and a negative one loses its sign, so -15.90
    // gives 15.900. A whole period of 24 h brings the wave back to where it was and counts as
    // 0.000. The empty text stays empty: a shift that is not stored is not a shift of zero.
    const Caso casi[] = {{"11.47", "11.470"}, {"-15.90", "15.900"}, {"-9.94", "9.940"}, {"-24", "0.000"},
                         {"0", "0.000"}, {"", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.salvato);
        Progetto p;
        // The value with its tags occurs once in the components, in the periodic transmittance of
        // the wall, so the time shifts of the transfer matrix, which are attributes, are not
        // touched.
        const QByteArray muro = QString::fromUtf8(kMuro)
                                    .replace(QStringLiteral("<TimeShift>11.47</TimeShift>"),
                                             QStringLiteral("<TimeShift>%1</TimeShift>").arg(QString::fromLatin1(c.salvato)))
                                    .toUtf8();
        const XmlNode strutture = Documento(muro.constData());
        // The compiler already holds the address of this node, so assigning it after the project
        // is built is enough for the next merge to print the wall.
        p.struttura = strutture.SearchForAttribute(XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"), QStringLiteral("M3S"));
        p.Compila();
        Verifica(p, {{"TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO", *c.stampato ? D(c.stampato) : QString()}});
    }
}

TEST(ValoriStampa, ComponenteStampato)
{
    Progetto p;
    const XmlNode strutture = Documento(kMuro);
    // The node returned belongs to the shared document and is not a copy: what a check changes in
    // a component is still changed when the component is taken again.
    const auto componente = [&](const char* id) {
        return strutture.SearchForAttribute(XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"),
                                            QString::fromLatin1(id));
    };

    // No component: every one of the 69 codes is there, empty.
    p.Compila();
    int vuoti = 0;
    for (int i = 0; i < p.report.GetNumChildren(); ++i) {
        // The component's codes follow one another in the printed sequence, so the count starts at
        // the first of them and reads 69 neighbours by position. A field added to that run needs
        // the number changed in both places.
        const XmlNode c = p.report.GetChild(i);
        if (c.GetTag() == QLatin1String("CODICE_COMPONENTE"))
            for (int k = 0; k < 69; ++k)
                vuoti += p.report.GetChild(i + k).GetContent().isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(vuoti, 69);

    p.struttura = componente("M3S");
    // Each field has its own number of decimals. The same internal capacity prints as 55.12 from
    // the general output and as 55.1235 from the dynamic results. The matrix shift keeps its sign,
    // -3.46, unlike the lag of the periodic transmittance. The "<br>" in the condensation text
    // becomes a carriage return and line feed, and each interface gets a line of its own beginning
    // with a dash.
    p.Compila();
    Verifica(p, {{"CODICE_COMPONENTE", QStringLiteral("M3S")},
                 {"DESCRIZIONE_COMPONENTE", QStringLiteral("Muro a tre strati")},
                 {"NOTE_COMPONENTE", QStringLiteral("intonaco, laterizio, isolante")},
                 {"SPESSORE_COMPONENTE", D("0.300")},
                 {"MASSA_SUPERFICIALE", D("245.500")},
                 {"CAPACITA_TERMICA_INT_COMPONENTE", D("55.12")},
                 {"CAPACITA_TERMICA_EST_COMPONENTE", D("20.50")},
                 {"TRASMITTANZA_TERMICA_COMPONENTE", D("0.361")},
                 {"TRASMITTANZA_TERMICA_PERIODICA", D("0.045")},
                 {"TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO", D("11.470")},
                 {"PERIODO_13786", QStringLiteral("24")},
                 {"Z11_MODULUS", D("12.346")},
                 {"Z11_TIMESHIFT", D("-3.46")},
                 {"Z21_MODULUS", D("1.500")},
                 {"Z12_MODULUS", QString()},
                 {"ADMITTANCE_INT_TIMESHIFT", D("1.25")},
                 {"ADMITTANCE_EST_MODULUS", QString()},
                 {"HEATCAPACITY_INT", D("55.1235")},
                 {"UVALUE", D("0.361")},
                 {"GIACITURA_COMPONENTE", QStringLiteral("VE=Verticale esterno")},
                 {"ORIGINE_DATI_COMPONENTE", QStringLiteral("Da stratigrafia")},
                 {"VERIFICA_LIMITI_COME", QStringLiteral("Parete verticale")},
                 {"TRASMITTANZA_TERMICA_LIMITE", D("0.34")},
                 {"VERIFICA_TRASMITTANZA_TERMICA", QStringLiteral("Non verificato")},
                 {"VALORE_CONFRONTO_MASSA_SUPERFICIALE", D("230.00")},
                 // No periodic-transmittance check stored: no figure, not 0.
                 {"VALORE_CONFRONTO_TRASMITTANZA_TERMICA_PERIODICA", QString()},
                 {"VALORE_PROGETTO_IRRADIANZA", D("290.00")},
                 {"MESE_CRITICO_CONDENSA_SUPERFICIALE", QStringLiteral("GENNAIO")},
                 {"FRSI", D("0.723")},
                 {"FRSI_MAX", D("0.800")},
                 {"DESCRIZIONE_CONDENSAZIONE_INTER", QStringLiteral("Condensa\r\nevaporata")},
                 {"ESITO", QStringLiteral("- Interfaccia 1\r\n- Interfaccia 2\r\n- Interfaccia 3")},
                 {"TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA", QStringLiteral("UNI 10349 - Media mensile")},
                 {"UMIDITA_ESTERNA_VERIFICA_IGROMETRICA", QStringLiteral("UNI 10349 - Media mensile")},
                 {"TIPO_SERRAMENTO", QString()},
                 {"POSIZIONE_SERRAMENTO", QString()},
                 // A wall has no window figures: none printed, not 0.
                 {"AG", QString()},
                 {"KW", QString()},
                 {"RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", QString()},
                 {"TRASMITTANZA_TOTALE_COMPONENTE", QString()}});

    // A double window: the inner sash.
    p.struttura = componente("F2");
    // The glazed area is 1.2 in the inner sash and 9 in the outer one, so 1.200 proves which sash
    // was read. After the wall's merge, the blank dynamic fields also show that nothing of the
    // wall was kept.
    p.Compila();
    Verifica(p, {{"TIPO_SERRAMENTO", QStringLiteral("Finestra doppia")},
                 {"POSIZIONE_SERRAMENTO", QStringLiteral("Interno")},
                 {"AG", D("1.200")},
                 {"KW", D("1.457")},
                 // No panel stored: no panel area.
                 {"AP", QString()},
                 {"RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", D("0.180")},
                 {"TRASMITTANZA_TOTALE_COMPONENTE", D("1.234")},
                 // A window has no dynamic characteristics: none printed.
                 {"PERIODO_13786", QString()},
                 {"HEATCAPACITY_INT", QString()},
                 {"Z11_MODULUS", QString()},
                 {"MESE_CRITICO_CONDENSA_SUPERFICIALE", QString()},
                 {"ESITO", QString()}});

    // A component without results prints none of them.
    p.struttura = componente("NUDO");
    // The component has a description but no data element at all, so the merge has to get through
    // the absent levels and leave the figures blank.
    p.Compila();
    Verifica(p, {{"SPESSORE_COMPONENTE", QString()},
                 {"TRASMITTANZA_TERMICA_LIMITE", QString()},
                 {"VERIFICA_TRASMITTANZA_TERMICA", QString()},
                 {"AG", QString()},
                 {"TRASMITTANZA_TOTALE_COMPONENTE", QString()}});

    // Windows typed by hand: the figures they store, as stored. The first
    // holds its Uw and glazed area in the sash row, the second only the
    // window's U; both the closure's resistance and the total.
    // Total with shutters closed 60 % of the time: 1.6 x 0.4 + 0.6 / (1 / 1.6
    // + 0.18) = 1.385.
    const double totale = 1.6 * 0.4 + 0.6 / (1.0 / 1.6 + 0.18);
    ASSERT_NEAR(totale, 1.385, 0.0005);
    for (const char* id : {"FM1", "FM2"}) {
        SCOPED_TRACE(id);
        // The window without a sash row must print the same KW as the other one, taking the 1.600
        // from its overall transmittance.
        p.struttura = componente(id);
        p.Compila();
        Verifica(p, {{"TIPO_SERRAMENTO", QStringLiteral("Finestra singola")},
                     {"POSIZIONE_SERRAMENTO", QStringLiteral("Singolo")},
                     {"KW", D("1.600")},
                     {"RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", D("0.180")},
                     {"TRASMITTANZA_TOTALE_COMPONENTE", D("1.385")},
                     // What was not typed is not 0.
                     {"KG", QString()},
                     {"KF", QString()},
                     {"KP", QString()},
                     {"KL", QString()},
                     {"LG", QString()}});
    }
    // The loop ended on the window that stores only its transmittance, so the report still holds
    // that one. The other is merged again to show that a typed glazed area does print.
    EXPECT_EQ(p.V("AG"), QString());
    p.struttura = componente("FM1");
    p.Compila();
    EXPECT_EQ(p.V("AG"), D("1.200"));

    // A component without layers, its U typed: the 0 stored for what the
    // layers would give is no thickness, mass, resistance or capacity.
    p.struttura = componente("SOLOU");
    p.Compila();
    Verifica(p, {{"SPESSORE_COMPONENTE", QString()},
                 {"MASSA_SUPERFICIALE", QString()},
                 {"MASSA_FRONTALE", QString()},
                 {"MASSA_TOTALE", QString()},
                 {"RESISTENZA_MATERIALI", QString()},
                 {"CAPACITA_TERMICA_INT_COMPONENTE", QString()},
                 {"CAPACITA_TERMICA_EST_COMPONENTE", QString()},
                 {"RESISTENZA_COMPONENTE", D("2.000")},
                 {"TRASMITTANZA_TERMICA_COMPONENTE", D("0.500")}});
    // A mass typed for it still prints.
    p.struttura.SearchForTag(XmlNode(), QStringLiteral("Massa_Superficiale")).SetContent(QStringLiteral("279"));
    p.Compila();
    EXPECT_EQ(p.V("MASSA_SUPERFICIALE"), D("279.000"));

    // Facing another room the outdoor data were typed by hand.
    p.struttura = componente("M3S");
    // Code 1, the outside, gave the standard's monthly means in the check of the wall above; code
    // 2 is another room. The change stays in the shared document, which is harmless here because
    // no later check uses the wall.
    p.struttura.SearchForTag(XmlNode(), QStringLiteral("Ambiente_confinante"))
        .UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
    p.Compila();
    EXPECT_EQ(p.V("TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA"), QStringLiteral("Inserimento manuale"));
}

namespace {

} // namespace

TEST(ValoriStampa, ProgettoCalcolatoDalMotore)
{
    // The values follow the results the engine wrote, whatever they are.
    XmlNode file, risultati;
    // The engine calculates its own project, and this call fills both documents. Without them the
    // rest has nothing to compare, so a failure ends the test.
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(file, risultati));

    Progetto p;
    p.contesto->DocProgetto = file;
    p.contesto->DocRisultati = risultati;
    p.Compila();
    const XmlNode ep = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP"));
    ASSERT_TRUE(ep);
    const XmlNode risc = ep.GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(QStringLiteral("Riscaldamento"));
    // The figures are read straight from the results, where numbers always use a dot, and compared
    // with the printed ones. No value is written in the test, so a change in the engine's results
    // does not break it.
    const double epi = risc.GetChildContent(QStringLiteral("EPi")).toDouble();
    const double gg = ep.GetChildContent(QStringLiteral("Gradi_Giorno")).toDouble();
    // A zero index or zero degree days would make the comparisons below hold for a merge that
    // prints nothing useful, and the degree days are also a divisor.
    ASSERT_GT(epi, 0);
    ASSERT_GT(gg, 0);
    // Turns a printed number back into a value: the locale's separator becomes a dot, as the
    // conversion requires. It works on a copy because the replacement changes the text in place.
    const auto numero = [](const QString& t) { return QString(t).replace(SimboliLocale::Correnti().decimale, u'.').toDouble(); };
    // Three decimals are printed, so rounding alone can move the figure by 0.0005; the tolerance
    // leaves just a little more.
    EXPECT_NEAR(numero(p.V("EPI")), epi, 0.0006);
    // The degree days are compared as text, with up to seven significant digits and no padding
    // zeros, so 2000 must not come out as 2000.000.
    EXPECT_EQ(p.V("GRADI_GIORNO"), QLocale::c().toString(gg, 'g', 7).replace(u'.', SimboliLocale::Correnti().decimale));
    // The stored fraction is printed as a percentage with two decimals, hence the factor of 100
    // and a tolerance of half the last digit.
    EXPECT_NEAR(numero(p.V("NGMS")), risc.GetChildContent(QStringLiteral("Etagms")).toDouble() * 100, 0.005);
    EXPECT_EQ(p.V("CLASSE_ENERGETICA_RISC"), risc.GetChildContent(QStringLiteral("Classe_Energetica")));
    EXPECT_FALSE(p.V("DATA_ELABORAZIONE").isEmpty());
    const double k = ep.GetChildWithTag(QStringLiteral("Classificazione")).GetChildContent(QStringLiteral("Codice")).toDouble();
    // The formula with the floor area holds for classification 1 only; with any other code the
    // check on FEN is left out. The sizes come from the results, as the merge's own do.
    if (k == 1) {
        const double su = risc.GetChildContent(QStringLiteral("Superficie_Utile")).toDouble();
        const double v = ep.GetChildWithTag(QStringLiteral("Edificio")).GetChildContent(QStringLiteral("Volume_Lordo")).toDouble();
        EXPECT_NEAR(numero(p.V("FEN")), epi * su * 3600 / (v * gg), 0.002);
    }
}

// A zone's document prints the class of the zone's own heating index on the
// zone's own scale, beside the zone's EPi: never the building's class. The
// zone takes 600 per mille of the building, so its index and class differ.
TEST(ValoriStampa, ClasseDellaZonaSulSuoIndice)
{
    XmlNode file, risultati;
    // The function passed in changes the project before it is calculated, so the new share goes
    // through the whole calculation and ends up in the zone's index.
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(file, risultati, {}, [](const XmlNode& progetto) {
        const XmlNode zona = progetto.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"),
                                                         QStringLiteral("Appartamento"));
        mCalcolo::TrovaNodo(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Indice_Prestazione_Energetica"))
            .UpdateChildContent(QStringLiteral("Quota_Millesimale"), QStringLiteral("600"));
    }));
    const XmlNode ep = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP"));
    // The search starts from the indices, because the results may name the zone in other sections
    // too and only this element holds its EPi and scale.
    const XmlNode zona = ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"),
                                               QStringLiteral("Appartamento"));
    const XmlNode risc = zona.GetChildWithTag(QStringLiteral("Riscaldamento"));
    const XmlNode scala = risc.GetChildWithTag(QStringLiteral("Scala"));
    ASSERT_TRUE(scala);
    // The class of the zone's EPi on the zone's scale: the first class whose
    // upper bound the index stays below.
    const double epi = risc.GetChildContent(QStringLiteral("EPi")).toDouble();
    // There are eight classes for seven bounds: the last one, G, is what remains when the index is
    // below none of them.
    static const char* const classi[] = {"A+", "A", "B", "C", "D", "E", "F", "G"};
    int i = 0;
    // The bounds are read by position, so the scale's attributes must be in order from a to g. The
    // comparison is strict: with bounds of 20, 40 and 60, an index of 40 passes the first two and
    // gets class B, not A.
    while (i < 7 && !(epi < scala.GetAttributeValue(i).toDouble()))
        ++i;
    const QString attesa = QString::fromLatin1(classi[i]);
    const QString edificio = mCalcolo::LeggiContenuto(ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"),
                                                      QStringLiteral("Classe_Energetica"));
    // If the zone and the building had the same class, printing the wrong one would go unnoticed.
    // The test stops here when a change in the engine or in the project makes them equal, and the
    // share above then needs another value.
    ASSERT_NE(attesa, edificio) << "EPi " << epi;

    Progetto p;
    p.contesto->DocProgetto = file;
    p.contesto->DocRisultati = risultati;
    p.Compila(QStringLiteral("Appartamento"));
    EXPECT_EQ(p.V("CLASSE_ENERGETICA_RISC"), attesa);
    // The hot-water class is compared with the one stored for the zone, without working it out
    // again as is done for heating.
    EXPECT_EQ(p.V("CLASSE_ENERGETICA_ACS"),
              mCalcolo::LeggiContenuto(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Classe_Energetica")));
    // The building's document keeps the building's.
    p.Compila();
    // The building is merged after the zone with the same compiler, so the zone's class must not
    // linger either.
    EXPECT_EQ(p.V("CLASSE_ENERGETICA_RISC"), edificio);
}

TEST(ValoriStampa, CatalogoDeiCampi)
{
    // Every code written here belongs to the field catalogue, and every
    // field of the catalogue that is not obsolete or special is written.
    const QString percorso = QStringLiteral(BRX_DATA_DIR "/db/xml_campi_progetto.xml");
    // Without the catalogue there is nothing to compare, so the test is skipped and not failed.
    // Once the file exists, failing to load it is an error.
    if (!QFileInfo::exists(percorso))
        GTEST_SKIP() << "field catalogue not installed";
    XmlNode catalogo = XmlNode::NuovoDocumento();
    ASSERT_TRUE(catalogo.LoadXmlFile(percorso));
    // Fields are "Campo" elements with the code in "id" and a Boolean "Obsoleto" child.
    QSet<QString> nelCatalogo, attivi;
    const XmlNode radice = catalogo.GetRoot();
    // Each search resumes from the field found before and the loop ends when none is left, so
    // fields at any depth of the catalogue are visited.
    for (XmlNode n = radice.SearchForTag(XmlNode(), QStringLiteral("Campo")); n;
         n = radice.SearchForTag(n, QStringLiteral("Campo"))) {
        const QString codice = n.GetAttrValue(QStringLiteral("id"));
        if (codice.isEmpty())
            continue;
        // All codes go into one set, and those not marked obsolete also into the other. A written
        // code may be obsolete, since old templates can still ask for it, but only active ones are
        // required to be written.
        nelCatalogo.insert(codice);
        if (n.GetChildContent(QStringLiteral("Obsoleto")).compare(QLatin1String("True"), Qt::CaseInsensitive) != 0)
            attivi.insert(codice);
    }
    const QStringList scritti = CompilatoreReportData::CodiciScritti();
    // The messages name the command and the source to change, because this check fails on ordinary
    // work: adding a field to the program without writing the catalogue again.
    for (const QString& c : scritti)
        EXPECT_TRUE(nelCatalogo.contains(c))
            << c.toStdString() << " è scritto ma non è nel catalogo dei campi: riscriverlo con "
            << "cmake --build build --target dati_modelli (tools/catalogo_campi.cpp; la descrizione in Descrizioni())";
    // The special codes are in the catalogue but are not among the values of this sequence, so
    // they are left out of the second comparison.
    const QStringList codiciSpeciali = CodiciSpeciali();
    const QSet<QString> speciali(codiciSpeciali.begin(), codiciSpeciali.end());
    for (const QString& c : attivi)
        if (!speciali.contains(c))
            EXPECT_TRUE(scritti.contains(c))
                << c.toStdString() << " è nel catalogo dei campi ma nessuno lo scrive: dargli un valore (Valori::Imposta "
                << "in reports/report_data*.cpp) e metterlo in Sequenza() (reports/report_data.cpp), o toglierlo dal "
                << "catalogo riscrivendolo con cmake --build build --target dati_modelli";
}
