// Sections of the project (building, climate, designers) and of a zone's
// general data, ventilation and internal gains.

#include "document/pagine/pagina_dati_climatici.h"
#include "document/pagine/pagina_dati_progettista.h"
#include "document/pagine/pagina_generale.h"
#include "document/pagine/stato_zona.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezione_dati_generali_zona.h"
#include "document/sezioni/sezione_edificio.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezione_ventilazione.h"

#include "app/simboli_locale.h"
#include "tests/elenco_atteso.h"

#include <gtest/gtest.h>

using mCalcolo::LeggiContenuto;

namespace {

XmlNode Nodo(const char* tag = "Zona")
{
    return XmlNode::NuovoDocumento(QStringLiteral("radice")).NewChild(QString::fromLatin1(tag));
}

XmlNode Carica(const QString& testo)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(testo)) << testo.toStdString();
    return doc;
}

QStringList Figli(const XmlNode& nodo)
{
    QStringList tag;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling())
        tag << f.GetTag();
    return tag;
}

PaginaZoneGenerale ZonaClassificata()
{
    PaginaZoneGenerale p;
    DatiGeneraliZona& d = p.Dati;
    d.Climatizzata = true;
    d.CodiceSubalterno = QStringLiteral("SUB1");
    d.DescrizioneSubalterno = QStringLiteral("Appartamento 1");
    d.IndiceDestinazioneUso = 3;
    d.IndiceOrigineTempInvernale = 0;
    d.IndiceOrigineTempEstiva = 1;
    d.TempInvernale = 20.0f;
    d.TempEstiva = 26.5f;
    d.Classificazione = true;
    d.IndiceTipoVerifica = 1;
    d.TestoTipoVerifica = QStringLiteral("Edifici non residenziali");
    d.AltezzaLocale = 3.25f;
    d.VolumeLordo = 1250.5f;
    d.IndiceOrigineSuperficie = 0;
    d.TestoOrigineSuperficie = QStringLiteral("Inserimento manuale");
    d.Superficie = 410.75f;
    d.IndiceOrigineSuperficieUtile = 0;
    d.TestoOrigineSuperficieUtile = QStringLiteral("Inserimento manuale");
    d.SuperficieUtile = 300.25f;
    d.IndiceRipartizione = 1;
    d.TestoRipartizione = QStringLiteral("Tabelle millesimali");
    d.Millesimi = 125.5f;
    d.ServizioRiscaldamento = true;
    d.ServizioACS = true;
    return p;
}

} // namespace

TEST(SezioniGenerali, DatiGeneraliZonaAndataERitorno)
{
    const PaginaZoneGenerale p = ZonaClassificata();
    const XmlNode zona = Nodo();
    mZone::ScriviDatiGeneraliZona(zona, p, QStringLiteral("2"));
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    EXPECT_EQ(Figli(dg), (QStringList{"Zona_Climatizzata", "Subalterno", "Destinazione_Uso", "Temperatura_Interna",
                                      "Tempo_Di_Attivazione", "Classificazione", "Limiti", "Altezza_Media_Locale",
                                      "Volume_Lordo", "Superficie_Disperdente", "Superficie_Utile",
                                      "Indice_Prestazione_Energetica", "Classificazione_En_Globale_Edificio"}));
    EXPECT_EQ(LeggiContenuto(dg, QStringLiteral("Tempo_Di_Attivazione"), QStringLiteral("Raffrescamento"),
                             QStringLiteral("Valore")),
              QStringLiteral("24"));
    EXPECT_EQ(LeggiContenuto(dg, QStringLiteral("Temperatura_Interna"), QStringLiteral("Riscaldamento"),
                             QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Descrizione")),
              QStringLiteral("UNI/TS 11300-1:2008 8.1.1"));

    PaginaZoneGenerale letta;
    letta.Dati.Climatizzata = false;
    QString messaggio;
    ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(zona, letta, QStringLiteral("2"), &messaggio)) << messaggio.toStdString();
    EXPECT_EQ(letta.Dati, p.Dati);
    EXPECT_TRUE(letta.DatiZonaCaricati);

    // Without procedure "2" the sub-unit is neither written nor read.
    const XmlNode altra = Nodo();
    mZone::ScriviDatiGeneraliZona(altra, p, QStringLiteral("1"));
    EXPECT_FALSE(altra.SearchForTag(XmlNode(), QStringLiteral("Subalterno")));
}

TEST(SezioniGenerali, DatiGeneraliZonaRegoleDiLettura)
{
    PaginaZoneGenerale p = ZonaClassificata();
    p.Dati.TempInvernale = 20.456f;
    p.Dati.AltezzaLocale = 0.0f;
    p.CambiaOrigineSuperficie(1);
    XmlNode zona = Nodo();
    mZone::ScriviDatiGeneraliZona(zona, p, QStringLiteral("1"));
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    EXPECT_EQ(LeggiContenuto(dg, QStringLiteral("Temperatura_Interna"), QStringLiteral("Riscaldamento"),
                             QStringLiteral("Temperatura")),
              QStringLiteral("20.456"));
    EXPECT_EQ(dg.GetChildContent(QStringLiteral("Altezza_Media_Locale")), QString());

    PaginaZoneGenerale letta;
    ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(zona, letta, QStringLiteral("1")));
    EXPECT_FLOAT_EQ(letta.Dati.TempInvernale, 20.46f);
    EXPECT_FLOAT_EQ(letta.Dati.AltezzaLocale, 0.0f);
    EXPECT_FLOAT_EQ(letta.Dati.Superficie, 0.0f); // automatic origin: the value is not read

    // Procedure "4": never classified, the frame is disabled.
    ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(zona, letta = PaginaZoneGenerale(), QStringLiteral("4")));
    EXPECT_FALSE(letta.Dati.Classificazione);
    EXPECT_FALSE(letta.FrameClassificazioneAbilitato);
    EXPECT_FLOAT_EQ(letta.Dati.VolumeLordo, 0.0f);

    // Nothing chosen: Codice "0", empty text, index -1 again.
    PaginaZoneGenerale vuota;
    zona = Nodo();
    mZone::ScriviDatiGeneraliZona(zona, vuota, QStringLiteral("1"));
    EXPECT_EQ(LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Destinazione_Uso"),
                             QStringLiteral("Codice")),
              QStringLiteral("0"));
    letta = ZonaClassificata();
    ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(zona, letta, QStringLiteral("1")));
    EXPECT_EQ(letta.Dati.IndiceDestinazioneUso, -1);

    // Without "Classificazione" and "Zona_Climatizzata".
    const XmlNode minima = Carica(
        "<Zona><Dati_Generali><Destinazione_Uso><Codice>1</Codice></Destinazione_Uso>"
        "<Temperatura_Interna><Riscaldamento><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
        "<Temperatura>20</Temperatura></Riscaldamento><Raffrescamento><Origine_Dei_Dati><Codice>1</Codice>"
        "</Origine_Dei_Dati><Temperatura>26</Temperatura></Raffrescamento></Temperatura_Interna>"
        "</Dati_Generali></Zona>");
    letta = ZonaClassificata();
    letta.Dati.Climatizzata = false;
    ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(minima, letta, QStringLiteral("1")));
    EXPECT_TRUE(letta.Dati.Climatizzata);
    EXPECT_FLOAT_EQ(letta.Dati.VolumeLordo, 0.0f);
    EXPECT_EQ(letta.Dati.IndiceOrigineSuperficie, -1);
    EXPECT_EQ(letta.Dati.IndiceRipartizione, -1);
}

// A zone that is not classified, stored without an apportionment ("Codice"
// 0, as after unticking) or with the new zone's default (2): read into a
// page fresh from its reset and written again, it is written as it was.
TEST(SezioniGenerali, ZonaNonClassificataRiscrittaUguale)
{
    const auto modalita = [](const XmlNode& z) {
        return LeggiContenuto(z, QStringLiteral("Dati_Generali"), QStringLiteral("Indice_Prestazione_Energetica"),
                              QStringLiteral("Modalita"), QStringLiteral("Codice"));
    };
    struct Caso
    {
        bool tolta;   // the classification ticked and unticked
        const char* codice;
        int indice;
    };
    for (const Caso& k : {Caso{true, "0", -1}, Caso{false, "2", 1}}) {
        SCOPED_TRACE(k.codice);
        PaginaZoneGenerale p;
        p.ResetForm();
        if (k.tolta)
            p.CambiaClassificazione(false, PaginaGenerale());
        const XmlNode zona = Nodo();
        mZone::ScriviDatiGeneraliZona(zona, p, QStringLiteral("1"));
        ASSERT_EQ(modalita(zona), QString::fromLatin1(k.codice));
        PaginaZoneGenerale letta;
        letta.ResetForm();
        ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(zona, letta, QStringLiteral("1")));
        EXPECT_EQ(letta.Dati.IndiceRipartizione, k.indice);
        const XmlNode riscritta = Nodo();
        mZone::ScriviDatiGeneraliZona(riscritta, letta, QStringLiteral("1"));
        EXPECT_EQ(modalita(riscritta), QString::fromLatin1(k.codice));
    }
}

TEST(SezioniGenerali, DatiGeneraliZonaMalformati)
{
    struct Caso {
        const char* nome;
        const char* xml;
    };
    const Caso casi[] = {
        {"senza destinazione", "<Zona><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata></Dati_Generali></Zona>"},
        {"codice fuori lista", "<Zona><Dati_Generali><Destinazione_Uso><Codice>15</Codice></Destinazione_Uso>"
                               "</Dati_Generali></Zona>"},
        {"codice negativo", "<Zona><Dati_Generali><Destinazione_Uso><Codice>-3</Codice></Destinazione_Uso>"
                            "</Dati_Generali></Zona>"},
        {"booleano strano", "<Zona><Dati_Generali><Zona_Climatizzata>Vero</Zona_Climatizzata></Dati_Generali></Zona>"},
        {"numero enorme", "<Zona><Dati_Generali><Classificazione>True</Classificazione>"
                          "<Volume_Lordo>1e400</Volume_Lordo></Dati_Generali></Zona>"},
    };
    for (const Caso& c : casi) {
        PaginaZoneGenerale p;
        QString messaggio;
        EXPECT_FALSE(mZone::LeggiDatiGeneraliZona(Carica(QString::fromLatin1(c.xml)), p, QStringLiteral("1"), &messaggio))
            << c.nome;
        // The section and the fields in words, not as the file's tags.
        EXPECT_TRUE(messaggio.startsWith(QStringLiteral("Sezione \"Dati Generali\""))) << messaggio.toStdString();
        EXPECT_FALSE(messaggio.contains(u'_')) << messaggio.toStdString() << " " << c.nome;
        EXPECT_GE(p.Dati.IndiceDestinazioneUso, -1);
        EXPECT_LT(p.Dati.IndiceDestinazioneUso, 14);
        EXPECT_TRUE(p.DatiZonaCaricati);
    }
}

TEST(SezioniGenerali, EdificioAndataERitorno)
{
    PaginaGenerale p;
    p.DescrizioneProgetto = QStringLiteral("Scuola & palestra \"Verdi\"");
    p.AmbitoIntervento = 10;
    p.MetodoDiCalcolo = 1;
    p.CodiceProcedura = 3;
    p.DescrizioneProcedura = QStringLiteral("Emilia-Romagna");
    p.RiferimentoVerificaEPi = QStringLiteral("DAL 156/2008");
    p.CodiceVerificaU = 1;
    p.DescrizioneVerificaU = QStringLiteral("Nazionale");
    p.RiferimentoVerificaU = QStringLiteral("2010");
    p.EdificioPubblico = true;
    p.ClassificazioneEdificio = 1;
    p.AltezzaLocale = 3.5;
    p.CentroStorico = true;
    p.DestinazioneUsoEPacs = 12;
    p.TestoDestinazioneUsoEPacs = QStringLiteral("Scuole (E.7)");
    p.MoltiplicatoreEPacs = 2.5;
    p.Fpel = 0.2108;
    p.Fem = 0.47;
    p.VolumeLordo = 5400.25;
    p.OrigineSuperficie = 0;
    p.Superficie = 1800.5;
    p.OrigineSuperficieUtile = 1;
    p.SuperficieUtile = 0.0;
    p.ACEIll = true;
    p.ACERAff = false;
    const XmlNode progetto = Nodo("dataroot");
    ModuloA::ScriviEdificio(progetto, p);
    const XmlNode e = progetto.GetChildWithTag(QStringLiteral("Edificio"));
    EXPECT_TRUE(StessoElenco(Figli(e),
                             {"Nome", "Ambito_Intervento", "Metodo_Di_Calcolo", "Calcolo_Prestazione_Energetica",
                              "Verifica_Trasmittanza_Termica", "Edificio_Pubblico", "Limiti", "Altezza_Media_Locale",
                              "Emilia_Romagna", "fpel", "FemCO2", "Volume_Lordo", "Superficie_Disperdente",
                              "Superficie_Utile", "Classificazione_En_Globale_Edificio"},
                             "SezioniGenerali.EdificioAndataERitorno (tests/document/test_sezioni_generali.cpp)"));
    EXPECT_EQ(LeggiContenuto(e, QStringLiteral("Ambito_Intervento"), QStringLiteral("Descrizione")),
              QStringLiteral("Attestato di certificazione energetica"));
    EXPECT_EQ(LeggiContenuto(e, QStringLiteral("Emilia_Romagna"), QStringLiteral("Tipo_Attivita"), QStringLiteral("Codice")),
              QStringLiteral("12"));
    PaginaGenerale letta;
    QString messaggio;
    ASSERT_TRUE(ModuloA::LeggiEdificio(progetto, letta, &messaggio)) << messaggio.toStdString();
    letta.PosizioneProcedura = p.PosizioneProcedura;
    EXPECT_EQ(letta, p);
}

TEST(SezioniGenerali, EdificioRegoleDiLettura)
{
    PaginaGenerale p;
    p.Fpel = 0.0;
    p.Fem = 0.0;
    p.CodiceProcedura = 1;
    p.CentroStorico = true;
    const XmlNode progetto = Nodo("dataroot");
    ModuloA::ScriviEdificio(progetto, p);
    EXPECT_FALSE(progetto.SearchForTag(XmlNode(), QStringLiteral("Emilia_Romagna")));
    PaginaGenerale letta;
    ASSERT_TRUE(ModuloA::LeggiEdificio(progetto, letta));
    EXPECT_DOUBLE_EQ(letta.Fpel, 0.187);
    EXPECT_DOUBLE_EQ(letta.Fem, 0.4332);

    // Ambito 0 selects code 1; no services element ticks heating, cooling and DHW.
    const XmlNode vecchio = Carica(
        "<dataroot><Edificio><Ambito_Intervento><Codice>0</Codice></Ambito_Intervento>"
        "<Calcolo_Prestazione_Energetica><Codice>1</Codice></Calcolo_Prestazione_Energetica>"
        "<Verifica_Trasmittanza_Termica><Codice>1</Codice></Verifica_Trasmittanza_Termica>"
        "<Emilia_Romagna><Edificio_Centro_Storico>True</Edificio_Centro_Storico></Emilia_Romagna>"
        "<Superficie_Disperdente><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Valore>99</Valore>"
        "</Superficie_Disperdente></Edificio></dataroot>");
    letta.AmbitoIntervento = 5;
    letta.ACERAff = false;
    letta.CentroStorico = false;
    ASSERT_TRUE(ModuloA::LeggiEdificio(vecchio, letta));
    EXPECT_EQ(letta.AmbitoIntervento, 1);
    EXPECT_TRUE(letta.ACERAff);
    // Read under every procedure: the page holds it for the day the region's
    // procedure is chosen (the calculation reads it under that one only).
    EXPECT_TRUE(letta.CentroStorico);
    EXPECT_EQ(letta.OrigineSuperficie, 1);
    EXPECT_DOUBLE_EQ(letta.Superficie, 0.0);

    // A transmittance-limit code that is not a number is reported.
    const XmlNode rotto = Carica("<dataroot><Edificio><Verifica_Trasmittanza_Termica><Codice>x</Codice>"
                                 "</Verifica_Trasmittanza_Termica><Ambito_Intervento><Codice>8</Codice>"
                                 "</Ambito_Intervento></Edificio></dataroot>");
    QString messaggio;
    EXPECT_FALSE(ModuloA::LeggiEdificio(rotto, letta, &messaggio));
    EXPECT_TRUE(messaggio.contains(QStringLiteral("Edificio")));
}

// The procedure and the transmittance verification are chosen by the id of
// the limits file's procedures: a stored description that is no procedure's
// text is named once (the page writes the procedure's; the page state keeps
// the file's for a save without it); the text itself, or a shortening of it,
// is no notice.
TEST(SezioniGenerali, EdificioDescrizioneDiNessunaProceduraNominata)
{
    const XmlNode verifiche = Carica("<dataroot><Procedure><Procedura id=\"1\" Descrizione=\"Nazionale\"/>"
                                     "<Procedura id=\"2\" Descrizione=\"Regionale\"/></Procedure></dataroot>");
    const XmlNode progetto = Carica(
        "<dataroot><Edificio><Ambito_Intervento><Codice>1</Codice></Ambito_Intervento>"
        "<Calcolo_Prestazione_Energetica><Codice>1</Codice><Descrizione>Voce di nessun elenco</Descrizione>"
        "</Calcolo_Prestazione_Energetica>"
        "<Verifica_Trasmittanza_Termica><Codice>2</Codice><Descrizione>Regio</Descrizione>"
        "</Verifica_Trasmittanza_Termica></Edificio></dataroot>");
    PaginaGenerale letta;
    QString messaggio;
    EXPECT_FALSE(ModuloA::LeggiEdificio(progetto, letta, &messaggio, verifiche));
    EXPECT_EQ(messaggio.count(QStringLiteral("\"Voce di nessun elenco\"")), 1) << messaggio.toStdString();
    EXPECT_FALSE(messaggio.contains(QStringLiteral("Regio"))) << messaggio.toStdString();
    EXPECT_EQ(letta.CodiceProcedura, 1);
    EXPECT_EQ(letta.DescrizioneProcedura, QStringLiteral("Voce di nessun elenco"));
    EXPECT_EQ(letta.CodiceVerificaU, 2);
    EXPECT_EQ(letta.DescrizioneVerificaU, QStringLiteral("Regio"));
}

TEST(SezioniGenerali, DatiProgettistaAndataERitorno)
{
    PaginaDatiProgettista p;
    p.ACECertificatore = 3;
    p.ACENome = QStringLiteral("Studio Rossi");
    p.ACEIndirizzo = QStringLiteral("Via Roma 1");
    p.ACETelefono = QStringLiteral("051 000000");
    p.ACETitolo = QStringLiteral("Ing.");
    p.ACEOrdine = QStringLiteral("BO 1234");
    p.ACEDichiarazione = QStringLiteral("Nessun conflitto");
    p.ACEInfo = QStringLiteral("-");
    p.AQENome = QStringLiteral("Anna Bianchi");
    p.AQEIndirizzo = QStringLiteral("Via Po 2");
    p.AQETelefono = QStringLiteral("a@b.it");
    p.AQETitolo = QStringLiteral("Arch.");
    p.AQEOrdine = QStringLiteral("MO 99");
    p.AQERuolo = QStringLiteral("Progettista");
    const XmlNode nodo = Nodo("dataroot");
    ModuloB::ScriviDatiProgettista(nodo, p);
    EXPECT_EQ(LeggiContenuto(nodo, QStringLiteral("Dati_Progettista"), QStringLiteral("Soggetto_Certificatore"),
                             QStringLiteral("Categoria"), QStringLiteral("Descrizione")),
              QStringLiteral("Organismo/Società"));
    PaginaDatiProgettista letta;
    ASSERT_TRUE(ModuloB::LeggiDatiProgettista(nodo, letta));
    EXPECT_EQ(letta, p);

    // A section without one of its blocks is reported; the other block is read.
    const XmlNode monco = Carica("<r><Dati_Progettista><Tecnico_Abilitato><Nome>X</Nome></Tecnico_Abilitato>"
                                 "</Dati_Progettista></r>");
    QString messaggio;
    EXPECT_FALSE(ModuloB::LeggiDatiProgettista(monco, letta, &messaggio));
    EXPECT_EQ(letta.AQENome, QStringLiteral("X"));
}

TEST(SezioniGenerali, DatiClimaticiNumeriConIlPunto)
{
    // The user's locale must not leak into the file.
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    PaginaDatiClimatici p;
    p.Regione = QStringLiteral("Emilia-Romagna");
    p.Provincia = QStringLiteral("Bologna");
    p.Comune = QStringLiteral("Bologna");
    p.OrigineAltezzaLivelloMare = 0;
    p.Hslm = 1234.5;
    p.Latitudine = 44.49;
    p.Lrif1 = p.Lrif2 = p.Lrif = QStringLiteral("Bologna");
    p.OrigineGradiGiorno = 0;
    p.GradiGiorno = 2259;
    p.ZonaClimatica = QStringLiteral("E");
    p.ZonaGeografica = 1;
    p.OrigineConduttivitaTerreno = 0;
    p.CategoriaTerreno = 1;
    p.ConduttivitaTerreno = 2.0;
    p.OrigineVelocitaVento = 1;
    p.ZonaVento = QStringLiteral("1");
    p.DirezionePrevalenteVento = 5;
    p.VelocitaVento = 1.75;
    XmlNode valori = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    XmlNode tmae = valori.NewChild(QStringLiteral("Tmae"));
    tmae.AddAttribute(QStringLiteral("gen"), QStringLiteral("2.1"));
    valori.NewChild(QStringLiteral("Pvapmae"), QStringLiteral("x"));

    const XmlNode progetto = Nodo("dataroot");
    ModuloA::ScriviDatiClimatici(progetto, p, valori);
    const XmlNode c = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"));
    EXPECT_EQ(c.GetChildContent(QStringLiteral("Hslm_Progetto")), QStringLiteral("1234.5"));
    EXPECT_EQ(c.GetChildContent(QStringLiteral("Gradi_Giorno")), QStringLiteral("2259"));
    EXPECT_EQ(c.GetChildContent(QStringLiteral("Latitudine")), QStringLiteral("44.49"));
    EXPECT_EQ(Figli(c.GetChildWithTag(QStringLiteral("Valori"))), (QStringList{"Tmae", "Pvapmae"}));

    PaginaDatiClimatici letta;
    XmlNode valoriLetti = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    valoriLetti.NewChild(QStringLiteral("Vecchio"));
    QString messaggio;
    ASSERT_TRUE(ModuloA::LeggiDatiClimatici(progetto, letta, valoriLetti, &messaggio)) << messaggio.toStdString();
    EXPECT_EQ(letta, p);
    EXPECT_EQ(Figli(valoriLetti), (QStringList{"Tmae", "Pvapmae"}));
    EXPECT_EQ(valoriLetti.FirstChild().GetAttrValue(QStringLiteral("gen")), QStringLiteral("2.1"));
}

// The page takes no latitude at 0: one emptied (another region chosen) is
// written empty in both elements and read back as none, never as 0.
TEST(SezioniGenerali, LatitudineSvuotataScrittaVuota)
{
    for (const double latitudine : {0.0, 38.1234}) {
        SCOPED_TRACE(latitudine);
        PaginaDatiClimatici p;
        p.Latitudine = latitudine;
        const XmlNode progetto = Nodo("dataroot");
        ModuloA::ScriviDatiClimatici(progetto, p, XmlNode::NuovoDocumento(QStringLiteral("dataroot")));
        const XmlNode c = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"));
        const QString atteso = latitudine == 0.0 ? QString() : QStringLiteral("38.1234");
        EXPECT_EQ(c.GetChildContent(QStringLiteral("Latitudine")), atteso);
        EXPECT_EQ(c.GetChildContent(QStringLiteral("Latitudine_Progetto")), atteso);
        PaginaDatiClimatici letta;
        QString messaggio;
        ASSERT_TRUE(ModuloA::LeggiDatiClimatici(progetto, letta, XmlNode::NuovoDocumento(QStringLiteral("dataroot")), &messaggio))
            << messaggio.toStdString();
        EXPECT_EQ(letta.Latitudine, latitudine);
    }
}

TEST(SezioniGenerali, DatiClimaticiFileVecchi)
{
    struct Caso {
        const char* hslm;
        const char* gg;
        double attesoHslm;
        double attesoGg;
    };
    const Caso casi[] = {{"239", "2617", 239.0, 2617.0}, {"12,5", "2259", 12.5, 2259.0}, {"-5", "", -5.0, 0.0}};
    for (const Caso& c : casi) {
        const XmlNode progetto =
            Carica(QStringLiteral("<dataroot><Dati_Climatici><Hslm_Progetto>%1</Hslm_Progetto>"
                                  "<Gradi_Giorno>%2</Gradi_Giorno></Dati_Climatici></dataroot>")
                       .arg(QString::fromLatin1(c.hslm), QString::fromLatin1(c.gg)));
        PaginaDatiClimatici letta;
        XmlNode valori = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        valori.NewChild(QStringLiteral("Vecchio"));
        ModuloA::LeggiDatiClimatici(progetto, letta, valori);
        EXPECT_DOUBLE_EQ(letta.Hslm.value_or(0.0), c.attesoHslm) << c.hslm;
        EXPECT_DOUBLE_EQ(letta.GradiGiorno, c.attesoGg) << c.gg;
        EXPECT_EQ(valori.GetNumChildren(), 0); // no "Valori": the document is emptied
    }

    // A code outside its list is skipped: the field keeps its value.
    const XmlNode rotto = Carica("<dataroot><Dati_Climatici><Zona_Geografica><Codice>9</Codice></Zona_Geografica>"
                                 "</Dati_Climatici></dataroot>");
    PaginaDatiClimatici letta;
    letta.ZonaGeografica = 2;
    QString messaggio;
    EXPECT_FALSE(ModuloA::LeggiDatiClimatici(rotto, letta, XmlNode::NuovoDocumento(), &messaggio));
    EXPECT_EQ(letta.ZonaGeografica, 2);
    EXPECT_TRUE(messaggio.contains(QStringLiteral("valore non valido per \"Zona Geografica\" (\"9\")")))
        << messaggio.toStdString();

    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(600), QStringLiteral("A"));
    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(601), QStringLiteral("B"));
    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(900), QStringLiteral("B"));
    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(3000), QStringLiteral("E"));
    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(3001), QStringLiteral("F"));
    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(-10), QStringLiteral("A"));
    EXPECT_EQ(ModuloA::CalcolaZonaClimatica(100000), QStringLiteral("F"));
}

namespace {

DatiZonaVentilazione VoceVentilazione(int tipo)
{
    DatiZonaVentilazione d;
    PaginaVentilazione::AzzeraRecord(d);
    d.Descrizione = QStringLiteral("Uffici piano 1");
    d.DestinazioneUso = 3;
    d.Volume = 250.0f;
    d.OrigineTassoRicambio = 0;
    d.Ambiente = 1;
    d.Area = 90.5f;
    d.TassoRicambioAria = 0.75f;
    d.Qop = QStringLiteral("---");
    d.Qos = QStringLiteral("---");
    d.Ns = QStringLiteral("---");
    d.TipoVentilazione = tipo;
    d.Bve = 0.875f;
    d.QveDes = 0.0625f;
    d.QveExtra = 0.03125f;
    d.Qve = 0.09375f;
    d.Hveadj = 98.4375f;
    d.Raffrescamento = false;
    if (tipo > 0) {
        d.OrigineK = 1;
        d.SistemaVentilazione = 1;
        d.CoefficienteK = 0.5f;
        d.VentilazioneNotturna = true;
        d.TassoRicambioNotturno = 2.0f;
    }
    if (tipo == 2)
        d.RendimentoRecuperatore = 0.75f;
    return d;
}

} // namespace

TEST(SezioniGenerali, VentilazioneAndataERitorno)
{
    PaginaVentilazione p;
    DatiZonaVentilazione vuoto;
    PaginaVentilazione::AzzeraRecord(vuoto);
    p.Elementi = {VoceVentilazione(0), vuoto, VoceVentilazione(2)};
    XmlNode zona = Nodo();
    Ventilazione::ScriviVentilazione(zona, p);
    const XmlNode sezione = zona.GetChildWithTag(QStringLiteral("Ventilazione"));
    ASSERT_EQ(sezione.GetNumChildren(), 3);
    EXPECT_EQ(sezione.GetChild(1).GetNumChildren(), 0);
    EXPECT_EQ(Figli(sezione.FirstChild()),
              (QStringList{"Riscaldamento", "Raffrescamento", "Descrizione", "Destinazione_Uso", "Volume", "Bve",
                           "Origine_Tasso_Ricambio", "Ambiente", "Area", "Tasso_Ricambio_Aria", "Qop", "Qos", "Ns",
                           "Tipo_Ventilazione", "Ventilazione_Meccanica", "Qve_Des", "Qve_Extra", "Qve", "Hveadj"}));
    // Natural ventilation: the mechanical choices are written as "0".
    EXPECT_EQ(LeggiContenuto(sezione.FirstChild(), QStringLiteral("Ventilazione_Meccanica"), QStringLiteral("Origine_K"),
                             QStringLiteral("Codice")),
              QStringLiteral("0"));

    PaginaVentilazione letta;
    QString messaggio;
    ASSERT_TRUE(Ventilazione::LeggiVentilazione(zona, letta, &messaggio)) << messaggio.toStdString();
    ASSERT_EQ(letta.Elementi.size(), 3u);
    EXPECT_EQ(letta.Elementi[0], p.Elementi[0]);
    EXPECT_EQ(letta.Elementi[1], DatiZonaVentilazione{});
    EXPECT_EQ(letta.Elementi[2], p.Elementi[2]);

    // A single-flow entry does not get its recovery efficiency back.
    DatiZonaVentilazione semplice = VoceVentilazione(1);
    semplice.RendimentoRecuperatore = 0.5f;
    p.Elementi = {semplice};
    zona = Nodo();
    Ventilazione::ScriviVentilazione(zona, p);
    ASSERT_TRUE(Ventilazione::LeggiVentilazione(zona, letta));
    EXPECT_FLOAT_EQ(letta.Elementi[0].RendimentoRecuperatore, 0.0f);
    EXPECT_TRUE(letta.Elementi[0].VentilazioneNotturna);
    EXPECT_FLOAT_EQ(letta.Elementi[0].TassoRicambioNotturno, 2.0f);
}

// The mechanical boxes a kind of ventilation leaves empty (all of them for
// natural ventilation, the recovery for a single flow), or a box emptied,
// are written empty: the page takes none of them at 0.
TEST(SezioniGenerali, VentilazioneCaselleVuoteScritteVuote)
{
    struct Caso
    {
        const char* nome;
        DatiZonaVentilazione voce;
        const char* k;
        const char* recupero;
        const char* notturno;
    };
    DatiZonaVentilazione senzaNotturno = VoceVentilazione(2);
    senzaNotturno.TassoRicambioNotturno = 0.0f;
    const Caso casi[] = {
        {"naturale", VoceVentilazione(0), "", "", ""},
        {"semplice flusso", VoceVentilazione(1), "0.5", "", "2"},
        {"con recuperatore", VoceVentilazione(2), "0.5", "0.75", "2"},
        {"ricambio notturno svuotato", senzaNotturno, "0.5", "0.75", ""},
    };
    const QString vm = QStringLiteral("Ventilazione_Meccanica");
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        PaginaVentilazione p;
        p.Elementi = {k.voce};
        const XmlNode zona = Nodo();
        Ventilazione::ScriviVentilazione(zona, p);
        const XmlNode e = zona.SearchForTag(XmlNode(), QStringLiteral("Zona_Ventilazione"));
        EXPECT_EQ(LeggiContenuto(e, vm, QStringLiteral("Coefficiente_K")), QString::fromLatin1(k.k));
        EXPECT_EQ(LeggiContenuto(e, vm, QStringLiteral("Rendimento_Recuperatore")), QString::fromLatin1(k.recupero));
        EXPECT_EQ(LeggiContenuto(e, vm, QStringLiteral("Ventilazione_Notturna"), QStringLiteral("Tasso_Ricambio_Aria")),
                  QString::fromLatin1(k.notturno));
        PaginaVentilazione letta;
        QString messaggio;
        ASSERT_TRUE(Ventilazione::LeggiVentilazione(zona, letta, &messaggio)) << messaggio.toStdString();
        EXPECT_FLOAT_EQ(letta.Elementi[0].CoefficienteK, k.voce.TipoVentilazione > 0 ? k.voce.CoefficienteK : 0.0f);
    }
}

TEST(SezioniGenerali, VentilazioneTestiDelleTabelle)
{
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    PaginaVentilazione p;
    DatiZonaVentilazione d = VoceVentilazione(0);
    d.Qop = QStringLiteral("2,5");
    d.Qos = QStringLiteral("0");
    d.Ns = QStringLiteral("-1");
    d.Area = 0.0f;
    d.DestinazioneUso = 11; // E.6 (3): no room type
    d.Ambiente = -1;
    p.Elementi = {d};
    const XmlNode zona = Nodo();
    Ventilazione::ScriviVentilazione(zona, p);
    const XmlNode e = zona.SearchForTag(XmlNode(), QStringLiteral("Zona_Ventilazione"));
    EXPECT_EQ(e.GetChildContent(QStringLiteral("Qop")), QStringLiteral("2.5"));
    EXPECT_EQ(e.GetChildContent(QStringLiteral("Qos")), QString());
    EXPECT_EQ(e.GetChildContent(QStringLiteral("Ns")), QString());
    EXPECT_EQ(e.GetChildContent(QStringLiteral("Area")), QString());
    EXPECT_FALSE(e.GetChildWithTag(QStringLiteral("Ambiente")));
    PaginaVentilazione letta;
    ASSERT_TRUE(Ventilazione::LeggiVentilazione(zona, letta));
    EXPECT_EQ(letta.Elementi[0].Qop, QStringLiteral("2,5"));
    EXPECT_EQ(letta.Elementi[0].Qos, QStringLiteral("---"));
    EXPECT_EQ(letta.Elementi[0].Ambiente, -1);
}

TEST(SezioniGenerali, ApportiAndataERitorno)
{
    PaginaApportiTermici p;
    DatiApporto d;
    PaginaApportiTermici::AzzeraRecord(d);
    d.OrigineDeiDati = QStringLiteral("1");
    d.Descrizione = QStringLiteral("Alloggio");
    d.DestinazioneUso = 0;
    d.ApportiGlobali = 4.5f;
    d.NumeroUnita = 3;
    d.SuperficieUtileDiPavimento = 85.25f;
    d.ApportiInterni = 1150.5f;
    DatiApporto vuoto;
    PaginaApportiTermici::AzzeraRecord(vuoto);
    p.Elementi = {d, vuoto};
    const XmlNode zona = Nodo();
    ApportiTermici::ScriviApporti(zona, p);
    const XmlNode a = zona.SearchForTag(XmlNode(), QStringLiteral("Apporto"));
    EXPECT_EQ(LeggiContenuto(a, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")), QStringLiteral("2"));
    EXPECT_EQ(LeggiContenuto(a, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Descrizione")),
              QStringLiteral("Valutazione adattata all'utenza"));
    PaginaApportiTermici letta;
    ASSERT_TRUE(ApportiTermici::LeggiApporti(zona, letta));
    ASSERT_EQ(letta.Elementi.size(), 1u); // the trailing blank adds nothing
    EXPECT_EQ(letta.Elementi[0], d);
}

// A gain per m² the user left empty, or that a file written by hand does not
// give, reads back empty; a stored 0 (an older file wrote every gain) is a 0.
TEST(SezioniGenerali, ApportiPerMetroQuadroVuotiONonDati)
{
    const struct
    {
        const char* nelFile; // null: no element
        CampoSingolo letto;
    } casi[] = {{nullptr, std::nullopt}, {"", std::nullopt}, {"0", 0.0f}, {"2.5", 2.5f}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nelFile ? caso.nelFile : "(assente)");
        QString guadagni;
        if (caso.nelFile)
            for (const char* tag : {"Apporti_Globali", "Apporti_Occupanti", "Apporti_Apparecchiature"})
                guadagni += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), QLatin1String(caso.nelFile));
        const XmlNode zona = Carica(
            QStringLiteral("<Zona><Apporti_Termici_Interni><Apporto><Riscaldamento>True</Riscaldamento>"
                           "<Raffrescamento>True</Raffrescamento><Origine_Dei_Dati><Codice>2</Codice>"
                           "</Origine_Dei_Dati><Descrizione>Uffici</Descrizione><Destinazione_Uso><Codice>4</Codice>"
                           "</Destinazione_Uso>%1<Numero_Unita>1</Numero_Unita><Superficie_Utile_Di_Pavimento>100"
                           "</Superficie_Utile_Di_Pavimento><Apporti_Interni>250</Apporti_Interni></Apporto>"
                           "</Apporti_Termici_Interni></Zona>")
                .arg(guadagni));
        PaginaApportiTermici letta;
        ASSERT_TRUE(ApportiTermici::LeggiApporti(zona, letta));
        ASSERT_EQ(letta.Elementi.size(), 1u);
        const DatiApporto& d = letta.Elementi[0];
        EXPECT_EQ(d.ApportiGlobali, caso.letto);
        EXPECT_EQ(d.ApportiOccupanti, caso.letto);
        EXPECT_EQ(d.ApportiApparecchiature, caso.letto);
        // Written again as read: empty stays empty, 0 stays 0.
        const XmlNode scritta = Nodo();
        ApportiTermici::ScriviApporti(scritta, letta);
        const XmlNode a = scritta.SearchForTag(XmlNode(), QStringLiteral("Apporto"));
        EXPECT_EQ(a.GetChildContent(QStringLiteral("Apporti_Occupanti")),
                  caso.letto ? QString::number(double(*caso.letto)) : QString());
    }
}

TEST(SezioniGenerali, CaricamentoZonaPartedaStatoAzzerato)
{
    // The previous zone had elements everywhere; the next zone's element
    // lacks most sections. After the reset nothing of the previous zone stays.
    StatoZona stato;
    stato.Ventilazione.Elementi = {VoceVentilazione(2)};
    stato.InvolucroOpaco.Elementi[0].Descrizione = QStringLiteral("Parete della zona precedente");
    stato.ZoneGenerale.Dati.Classificazione = true;
    stato.ZoneGenerale.Dati.VolumeLordo = 99.0f;
    const XmlNode zona = Carica("<Zona id=\"B\"><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
                                "<Destinazione_Uso><Codice>1</Codice></Destinazione_Uso>"
                                "<Temperatura_Interna><Riscaldamento><Origine_Dei_Dati><Codice>1</Codice>"
                                "</Origine_Dei_Dati><Temperatura>20</Temperatura></Riscaldamento><Raffrescamento>"
                                "<Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Temperatura>26</Temperatura>"
                                "</Raffrescamento></Temperatura_Interna><Classificazione>False</Classificazione>"
                                "</Dati_Generali></Zona>");
    stato.ResetForm();
    ASSERT_TRUE(mZone::LeggiDatiGeneraliZona(zona, stato.ZoneGenerale, QStringLiteral("1")));
    ASSERT_TRUE(SystemInfo::LeggiInvolucro(zona, stato));
    ASSERT_TRUE(Ventilazione::LeggiVentilazione(zona, stato.Ventilazione));
    const StatoZona nuovo;
    EXPECT_EQ(stato.Ventilazione.Elementi, nuovo.Ventilazione.Elementi);
    EXPECT_EQ(stato.InvolucroOpaco.Elementi, nuovo.InvolucroOpaco.Elementi);
    EXPECT_FLOAT_EQ(stato.ZoneGenerale.Dati.VolumeLordo, 0.0f);
    EXPECT_EQ(stato.ZoneGenerale.Dati.IndiceDestinazioneUso, 0);
}

TEST(SezioniGenerali, EdificioNonConfusoConUnEdificioAdiacente)
{
    const XmlNode progetto = Carica("<dataroot><Zone><Zona><Involucro><Edifici_Adiacenti><Edificio>"
                                    "<Descrizione>Vicino</Descrizione></Edificio></Edifici_Adiacenti></Involucro>"
                                    "</Zona></Zone></dataroot>");
    PaginaGenerale p;
    p.DescrizioneProgetto = QStringLiteral("Invariato");
    EXPECT_TRUE(ModuloA::LeggiEdificio(progetto, p));
    EXPECT_EQ(p.DescrizioneProgetto, QStringLiteral("Invariato"));

    // A zone without the internal temperatures reports it instead of
    // reading the activation-time block.
    PaginaZoneGenerale z = ZonaClassificata();
    XmlNode zona = Nodo();
    mZone::ScriviDatiGeneraliZona(zona, z, QStringLiteral("1"));
    zona.GetChildWithTag(QStringLiteral("Dati_Generali")).RemoveChild(QStringLiteral("Temperatura_Interna"));
    PaginaZoneGenerale letta;
    QString messaggio;
    EXPECT_FALSE(mZone::LeggiDatiGeneraliZona(zona, letta, QStringLiteral("1"), &messaggio));
    EXPECT_TRUE(messaggio.contains(QStringLiteral("Temperatura Interna"))) << messaggio.toStdString();
    EXPECT_EQ(letta.Dati.IndiceOrigineTempInvernale, -1);
}

// The internal temperature of a season, read and written back with the page
// untouched: a stored text stays that value, with or without its origin, and
// a temperature the zone lacks stays absent (the check before a calculation
// asks for it) instead of becoming 0 °C.
TEST(SezioniGenerali, TemperaturaInternaRiscrittaComeLetta)
{
    struct Caso {
        const char* nome;
        const char* stagione; // the season's content in the file
        float letta;
        int origine;
        const char* scritta;
    };
    const Caso casi[] = {
        {"senza origine", "<Temperatura>22</Temperatura>", 22.0f, -1, "22"},
        {"senza origine, decimali", "<Temperatura>20.5</Temperatura>", 20.5f, -1, "20.5"},
        {"assente", "", 0.0f, -1, ""},
        {"vuota con origine", "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Temperatura/>", 0.0f, 1, ""},
        {"zero scritto", "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Temperatura>0</Temperatura>", 0.0f,
         1, "0"},
        {"con origine", "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Temperatura>21</Temperatura>", 21.0f,
         1, "21"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const QString& stagione : {QStringLiteral("Riscaldamento"), QStringLiteral("Raffrescamento")}) {
            SCOPED_TRACE(stagione.toStdString());
            const QString altra = stagione == u"Riscaldamento" ? QStringLiteral("Raffrescamento")
                                                                : QStringLiteral("Riscaldamento");
            const XmlNode zona = Carica(
                QStringLiteral("<Zona><Dati_Generali><Destinazione_Uso><Codice>1</Codice></Destinazione_Uso>"
                               "<Temperatura_Interna><%1>%2</%1><%3><Origine_Dei_Dati><Codice>2</Codice>"
                               "</Origine_Dei_Dati><Temperatura>25</Temperatura></%3></Temperatura_Interna>"
                               "</Dati_Generali></Zona>")
                    .arg(stagione, QString::fromLatin1(c.stagione), altra));
            PaginaZoneGenerale p;
            mZone::LeggiDatiGeneraliZona(zona, p, QStringLiteral("1"));
            const bool inverno = stagione == u"Riscaldamento";
            EXPECT_FLOAT_EQ(inverno ? p.Dati.TempInvernale : p.Dati.TempEstiva, c.letta);
            EXPECT_EQ(inverno ? p.Dati.IndiceOrigineTempInvernale : p.Dati.IndiceOrigineTempEstiva, c.origine);
            EXPECT_FLOAT_EQ(inverno ? p.Dati.TempEstiva : p.Dati.TempInvernale, 25.0f);

            const XmlNode scritta = Nodo();
            mZone::ScriviDatiGeneraliZona(scritta, p, QStringLiteral("1"));
            const XmlNode dg = scritta.GetChildWithTag(QStringLiteral("Dati_Generali"));
            EXPECT_EQ(LeggiContenuto(dg, QStringLiteral("Temperatura_Interna"), stagione, QStringLiteral("Temperatura")),
                      QString::fromLatin1(c.scritta));
            EXPECT_EQ(LeggiContenuto(dg, QStringLiteral("Temperatura_Interna"), altra, QStringLiteral("Temperatura")),
                      QStringLiteral("25"));
        }
    }
}
