// Calculation procedure set-up: the procedure globals, the irradiance
// threshold, the window effects, and the zones: cut or de-classified once when
// the user confirms a change of procedure, only checked and reported on open
// and before a calculation.
#include "test_avvio_supporto.h"

#include "app/procedura.h"

#include <QStringList>

#include <functional>

using namespace avvio_test;

namespace {

const QString Fixture(const char* nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/procedura/") + QString::fromLatin1(nome);
}

class ShellFinta : public InterfacciaShellProcedura
{
public:
    void MostraControllo(int id, bool visibile) override
    {
        chiamate << QStringLiteral("Controllo %1 %2").arg(id).arg(visibile);
    }
    void AbilitaGalleriaAttestati(bool d) override { chiamate << QStringLiteral("Galleria %1").arg(d); }
    void OspitaFormElaborato(int pagina, FormElaborato form) override
    {
        static const char* nomi[] = {"Attestati", "EmiliaRomagna", "Piemonte", "Lex10Generale", "Lex10Emilia"};
        chiamate << QStringLiteral("Pagina %1 %2").arg(pagina).arg(nomi[int(form)]);
    }
    void ImpostaEsportaXml(bool visibile, const QString& didascalia, int immagine) override
    {
        chiamate << QStringLiteral("Esporta %1 %2 %3").arg(visibile).arg(didascalia).arg(immagine);
    }
    void AbilitaAggiungiDuplica(bool d) override { chiamate << QStringLiteral("AggiungiDuplica %1").arg(d); }
    void MostraSubalterni(bool v) override { chiamate << QStringLiteral("Subalterni %1").arg(v); }
    void AbilitaStampe(bool d) override { chiamate << QStringLiteral("Stampe %1").arg(d); }
    bool StampeORelazioneVisibili() override { return stampeVisibili; }
    void SelezionaPaginaElaborati(int p) override { chiamate << QStringLiteral("Seleziona %1").arg(p); }

    QStringList chiamate;
    bool stampeVisibili = false;
};

class ZoneFinte : public InterfacciaGestioneZone
{
public:
    explicit ZoneFinte(ContestoApplicazione& c) : contesto(c) {}
    void SalvaZonaCorrente() override
    {
        chiamate << "Salva";
        if (paginaCorrente)
            paginaCorrente(contesto.DocZone);
    }
    void CaricaPrimaZona() override
    {
        chiamate << "CaricaPrima";
        zoneAlCaricamento = contesto.DocZone.GetXml();
    }
    int RigheDistribuzioneRiscaldamento() override { return righeDistribuzione; }
    void RiduciDistribuzioneRiscaldamento() override
    {
        chiamate << "Riduci";
        righeDistribuzione = std::min(righeDistribuzione, 1);
    }

    ContestoApplicazione& contesto;
    QStringList chiamate;
    int righeDistribuzione = 3;
    QString zoneAlCaricamento;
    // What the pages of the current zone hold and write when it is stored.
    std::function<void(const XmlNode&)> paginaCorrente;
};

class DialogoFinto : public InterfacciaDialoghi
{
public:
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        richieste.append(r);
        return risposta;
    }
    QList<RichiestaDialogo> richieste;
    qint16 risposta = ModuloC::IdOkCambioProcedura;
};

XmlNode Zona(const XmlNode& zone, const QString& id)
{
    return zone.SearchForAttribute(XmlNode(), "Zona", "id", id);
}

QStringList Voci(const XmlNode& zone, const QString& id, const QString& contenitore,
                 const QString& voce, const QString& campo = "Descrizione",
                 const QString& sotto = QString())
{
    XmlNode lista = Zona(zone, id).GetChildWithTag(contenitore);
    if (!sotto.isEmpty())
        lista = lista.GetChildWithTag(sotto);
    QStringList testi;
    for (int i = 0; i < lista.NumChildrenHavingTag(voce); ++i)
        testi << lista.GetNthChildWithTag(voce, i).GetChildContent(campo);
    return testi;
}

QString Classificazione(const XmlNode& zone, const QString& id)
{
    return Zona(zone, id).GetChildWithTag("Dati_Generali").GetChildContent("Classificazione");
}

SceltaProcedura Scelta(const QString& codice)
{
    SceltaProcedura s;
    s.CodiceProcedura = codice;
    s.ProceduraLimitiU = "1";
    s.AnnoLimitiU = "2010";
    s.EdificioPubblico = true;
    return s;
}

class Procedura : public CasaTemporanea
{
protected:
    void SetUp() override
    {
        CasaTemporanea::SetUp();
        ContestoApplicazione& c = Contesto();
        ASSERT_TRUE(c.DocVerifiche.LoadXmlFile(Fixture("verifiche.xml")));
        ASSERT_TRUE(c.DocZone.LoadXmlFile(Fixture("zone.xml")));
        zone_ = std::make_unique<ZoneFinte>(c);
        c.ShellProcedura = &shell_;
        c.GestioneZone = zone_.get();
        c.Dialoghi = &dialogo_;
        c.CodiceProcedura = "1";
    }
    const RegistroMessaggi& Messaggi() { return Contesto().MessaggiInAttesa(); }

    ShellFinta shell_;
    std::unique_ptr<ZoneFinte> zone_;
    DialogoFinto dialogo_;
};

TEST_F(Procedura, SogliaDiIrradianza)
{
    struct Caso
    {
        const char* codice;
        float soglia;
    };
    // The heating branch has a Procedura "2" too: only Raffrescamento counts.
    const Caso casi[] = {{"1", 290.0f}, {"2", 250.5f}, {"3", 300.0f}, {"9", 0.0f}, {"", 0.0f}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.codice);
        Contesto().IrradianzaLimite = 77.0f;
        ModuloC::ImpostaProcedura(Contesto(), Scelta(caso.codice));
        EXPECT_EQ(Contesto().IrradianzaLimite, caso.soglia);
    }

    // No Limiti/Raffrescamento at all: the threshold in force stays.
    Contesto().DocVerifiche.LoadXml("<Verifiche><Limiti><Riscaldamento/></Limiti></Verifiche>");
    ModuloC::ImpostaProcedura(Contesto(), Scelta("1"));
    EXPECT_EQ(Contesto().IrradianzaLimite, 0.0f);
    Contesto().IrradianzaLimite = 123.0f;
    ModuloC::ImpostaProcedura(Contesto(), Scelta("2"));
    EXPECT_EQ(Contesto().IrradianzaLimite, 123.0f);
    // The branch without any Procedura: none for the code, so 0.
    Contesto().DocVerifiche.LoadXml("<Verifiche><Limiti><Raffrescamento/></Limiti></Verifiche>");
    ModuloC::ImpostaProcedura(Contesto(), Scelta("2"));
    EXPECT_EQ(Contesto().IrradianzaLimite, 0.0f);
}

TEST_F(Procedura, CambioACenedConfermatoTagliaUnaVolta)
{
    ContestoApplicazione& c = Contesto();
    // The current zone's pages hold an edit of its first ventilation entry not
    // yet stored in the zones document.
    zone_->paginaCorrente = [](const XmlNode& zone) {
        Zona(zone, "Piano terra").GetChildWithTag("Ventilazione").GetChild(0)
            .UpdateChildContent("Descrizione", "V1 modificata");
    };

    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("2")));

    ASSERT_EQ(dialogo_.richieste.size(), 1);
    const RichiestaDialogo& domanda = dialogo_.richieste[0];
    EXPECT_EQ(domanda.testo, "Attenzione! <LineBreak/>Selezionando la procedura CENED su un progetto "
                             "esistente, si potrebbe verificare una perdita di dati. Continuare?");
    EXPECT_EQ(domanda.titolo, "BRX 4700");
    EXPECT_EQ(domanda.idOk, 15);
    EXPECT_TRUE(domanda.conAnnulla);
    EXPECT_EQ(domanda.icona, 1);

    EXPECT_EQ(c.CodiceProcedura, "2");
    EXPECT_EQ(c.ProceduraLimitiU, "1");
    EXPECT_EQ(c.AnnoLimitiU, "2010");
    EXPECT_TRUE(c.EdificioPubblico);
    EXPECT_EQ(c.IrradianzaLimite, 250.5f);

    const XmlNode& z = c.DocZone;
    EXPECT_EQ(Voci(z, "Piano terra", "Ventilazione", "Zona_Ventilazione"), QStringList{"V1 modificata"});
    EXPECT_EQ(Voci(z, "Piano terra", "Emissione_Regolazione", "Sottosistema"), QStringList{"S1"});
    EXPECT_EQ(Voci(z, "Piano terra", "Acqua_Calda_Sanitaria", "Zona", "Descrizione_Zona", "Fabbisogno_ACS"),
              QStringList{"W1"});
    EXPECT_EQ(Voci(z, "Piano terra", "Apporti_Termici_Interni", "Apporto"), QStringList{"A1"});
    EXPECT_EQ(Voci(z, "Primo piano", "Apporti_Termici_Interni", "Apporto"), QStringList{"A1"});
    // Only the lists are cut: what stands beside them stays.
    EXPECT_TRUE(Zona(z, "Piano terra").GetChildWithTag("Acqua_Calda_Sanitaria").HasChildWithTag("Erogazione"));
    EXPECT_TRUE(Zona(z, "Primo piano").HasChildWithTag("Involucro"));
    EXPECT_FALSE(Zona(z, "Primo piano").HasChildWithTag("Emissione_Regolazione"));
    EXPECT_EQ(Classificazione(z, "Piano terra"), "True");

    // Stored first, first zone reloaded from the cut document, distribution cut.
    EXPECT_EQ(zone_->chiamate, (QStringList{"Salva", "CaricaPrima", "Riduci"}));
    EXPECT_EQ(zone_->zoneAlCaricamento, z.GetXml());
    EXPECT_EQ(zone_->righeDistribuzione, 1);

    EXPECT_EQ(shell_.chiamate,
              (QStringList{"Controllo 602 0", "Galleria 0", "Pagina 0 Attestati", "Pagina 1 Lex10Generale",
                           "Esporta 1 Esporta XML per CENED+ 40002", "Subalterni 1", "AggiungiDuplica 0",
                           "Controllo 105 1"}));
    EXPECT_TRUE(Messaggi().Righe().isEmpty());
}

TEST_F(Procedura, CambioAnnullatoNonToccaNulla)
{
    const QString prima = Contesto().DocZone.GetXml();
    for (const char* codice : {"2", "4"}) {
        SCOPED_TRACE(codice);
        dialogo_.risposta = ModuloC::IdAnnulla;
        EXPECT_FALSE(ModuloC::ApplicaSceltaProcedura(Contesto(), Scelta(codice)));
        EXPECT_EQ(Contesto().CodiceProcedura, "1");
        EXPECT_EQ(Contesto().DocZone.GetXml(), prima);
        EXPECT_TRUE(shell_.chiamate.isEmpty());
        EXPECT_TRUE(zone_->chiamate.isEmpty());
        // Closed without a button: no as well.
        dialogo_.risposta = 0;
        EXPECT_FALSE(ModuloC::ApplicaSceltaProcedura(Contesto(), Scelta(codice)));
        EXPECT_EQ(Contesto().DocZone.GetXml(), prima);
    }
    EXPECT_EQ(dialogo_.richieste.size(), 4);
}

TEST_F(Procedura, SecondoSalvataggioConCenedNonChiedeNeTaglia)
{
    ContestoApplicazione& c = Contesto();
    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("2")));
    ASSERT_EQ(dialogo_.richieste.size(), 1);

    // A second ventilation entry comes in afterwards (e.g. from an import).
    Zona(c.DocZone, "Primo piano").GetChildWithTag("Ventilazione").NewChild("Zona_Ventilazione")
        .NewChild("Descrizione", "V2");
    zone_->chiamate.clear();
    const QString prima = c.DocZone.GetXml();

    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("2")));
    EXPECT_EQ(dialogo_.richieste.size(), 1);
    EXPECT_EQ(c.DocZone.GetXml(), prima);
    EXPECT_TRUE(zone_->chiamate.isEmpty());
    ASSERT_EQ(Messaggi().Numero(), 1);
    EXPECT_EQ(Messaggi().Righe()[0],
              (RigaMessaggio{"Zona \"Primo piano\": l'elenco \"Ventilazione\" contiene 2 voci, ma la "
                             "procedura CENED ne prevede una sola. Nessuna voce è stata eliminata: "
                             "ridurre l'elenco a una voce.",
                             TipoMessaggio::Avviso}));
}

// Opening a project (or calculating) with procedure "2": what does not fit is
// reported, zone by zone and list by list, and nothing is deleted.
TEST_F(Procedura, AperturaConCenedSegnalaSenzaEliminare)
{
    ContestoApplicazione& c = Contesto();
    c.CodiceProcedura.clear();
    const QString prima = c.DocZone.GetXml();

    ModuloC::ImpostaProcedura(c, Scelta("2"), ModoAdattamento::Verifica);

    EXPECT_EQ(c.DocZone.GetXml(), prima);
    EXPECT_TRUE(zone_->chiamate.isEmpty());
    EXPECT_EQ(zone_->righeDistribuzione, 3);
    EXPECT_TRUE(dialogo_.richieste.isEmpty());

    const auto avvisi = Messaggi().Testi(TipoMessaggio::Avviso);
    ASSERT_EQ(avvisi.size(), 5) << avvisi.join('\n').toStdString();
    EXPECT_TRUE(avvisi[0].startsWith("Zona \"Piano terra\": l'elenco \"Emissione e regolazione\" contiene 2 voci"));
    EXPECT_TRUE(avvisi[1].startsWith("Zona \"Piano terra\": l'elenco \"Ventilazione\" contiene 3 voci"));
    EXPECT_TRUE(avvisi[2].startsWith(
        "Zona \"Piano terra\": l'elenco \"Fabbisogno di acqua calda sanitaria\" contiene 2 voci"));
    EXPECT_TRUE(avvisi[3].startsWith("Zona \"Primo piano\": l'elenco \"Apporti termici interni\" contiene 2 voci"));
    EXPECT_TRUE(avvisi[4].startsWith(
        "L'elenco della distribuzione dell'impianto di riscaldamento contiene 3 voci"));
    // The window still follows the procedure.
    EXPECT_TRUE(shell_.chiamate.contains("AggiungiDuplica 0"));
    EXPECT_TRUE(shell_.chiamate.contains("Controllo 105 1"));
}

TEST_F(Procedura, CambioAPiemonteConfermatoToglieClassificazioni)
{
    ContestoApplicazione& c = Contesto();
    // The current zone ("Primo piano") is stored before the edit.
    zone_->paginaCorrente = [](const XmlNode& zone) {
        Zona(zone, "Primo piano").UpdateChildContent("Nota", "salvata");
    };

    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("4")));

    ASSERT_EQ(dialogo_.richieste.size(), 1);
    EXPECT_EQ(dialogo_.richieste[0].testo, "Attenzione! <LineBreak/>Selezionando questa procedura verrà "
                                           "eliminata la classificazione per zona. Continuare?");
    EXPECT_EQ(Classificazione(c.DocZone, "Piano terra"), "False");
    EXPECT_EQ(Classificazione(c.DocZone, "Primo piano"), "False");
    EXPECT_EQ(Zona(c.DocZone, "Primo piano").GetChildContent("Nota"), "salvata");
    EXPECT_FALSE(Zona(c.DocZone, "Cantina").HasChildWithTag("Dati_Generali"));
    // The lists are not procedure "2"'s business here.
    EXPECT_EQ(Voci(c.DocZone, "Piano terra", "Ventilazione", "Zona_Ventilazione").size(), 3);

    EXPECT_EQ(zone_->chiamate, (QStringList{"Salva", "CaricaPrima"}));
    EXPECT_EQ(zone_->zoneAlCaricamento, c.DocZone.GetXml());
    EXPECT_EQ(shell_.chiamate,
              (QStringList{"Controllo 602 1", "Galleria 1", "Pagina 0 Piemonte", "Pagina 1 Lex10Generale",
                           "Esporta 1 Esporta XML per SICEE 40001", "Subalterni 0", "AggiungiDuplica 1",
                           "Controllo 105 0"}));
}

TEST_F(Procedura, AperturaConPiemonteSegnalaZoneClassificate)
{
    ContestoApplicazione& c = Contesto();
    c.CodiceProcedura = "4";
    const QString prima = c.DocZone.GetXml();
    ModuloC::ImpostaProcedura(c, Scelta("4"));

    EXPECT_EQ(c.DocZone.GetXml(), prima);
    EXPECT_TRUE(zone_->chiamate.isEmpty());
    EXPECT_EQ(Messaggi().Testi(TipoMessaggio::Avviso),
              (QList<QString>{"Zona \"Piano terra\": la zona risulta classificata, ma la procedura di "
                              "calcolo selezionata non prevede la classificazione per zona.",
                              "Zona \"Primo piano\": la zona risulta classificata, ma la procedura di "
                              "calcolo selezionata non prevede la classificazione per zona."}));
}

TEST_F(Procedura, DaCenedANazionale)
{
    ContestoApplicazione& c = Contesto();
    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("2")));
    const QString tagliate = c.DocZone.GetXml();
    shell_.chiamate.clear();
    zone_->chiamate.clear();

    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("1")));
    EXPECT_EQ(dialogo_.richieste.size(), 1);
    EXPECT_EQ(shell_.chiamate,
              (QStringList{"Controllo 602 1", "Galleria 1", "Pagina 0 Attestati", "Pagina 1 Lex10Generale",
                           "Esporta 0  0", "Subalterni 0", "AggiungiDuplica 1", "Controllo 105 0"}));
    EXPECT_EQ(c.DocZone.GetXml(), tagliate);
    EXPECT_TRUE(zone_->chiamate.isEmpty());
    EXPECT_TRUE(Messaggi().Righe().isEmpty());
}

// Leaving Lombardy for any other procedure: no zone keeps its sub-unit, the
// zone on screen (stored first, with its other edits) like every other one;
// the same procedure saved again changes nothing.
TEST_F(Procedura, LasciandoCenedNessunaZonaTieneIlSubalterno)
{
    ContestoApplicazione& c = Contesto();
    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("2")));
    const auto conSubalterno = [&c] {
        QStringList zone;
        for (XmlNode z = c.DocZone.FirstChild(); z; z = z.NextSibling())
            if (z.GetChildWithTag("Dati_Generali").HasChildWithTag("Subalterno"))
                zone << z.GetAttrValue("id");
        return zone;
    };
    for (const char* verso : {"1", "3", "4"}) {
        SCOPED_TRACE(verso);
        c.CodiceProcedura = "2";
        for (XmlNode z = c.DocZone.FirstChild(); z; z = z.NextSibling())
            if (const XmlNode dg = z.GetChildWithTag("Dati_Generali"); dg && !dg.HasChildWithTag("Subalterno"))
                dg.NewChild("Subalterno").NewChild("Codice", "S1");
        ASSERT_EQ(conSubalterno(), (QStringList{"Piano terra", "Primo piano"}));
        zone_->chiamate.clear();
        // The current zone's page holds an edit not yet stored.
        zone_->paginaCorrente = [](const XmlNode& zone) {
            Zona(zone, "Primo piano").UpdateChildContent("Nota", "salvata");
        };
        ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta(verso)));
        EXPECT_EQ(conSubalterno(), QStringList());
        EXPECT_EQ(Zona(c.DocZone, "Primo piano").GetChildContent("Nota"), "salvata");
        EXPECT_EQ(zone_->chiamate.first(), "Salva");
        zone_->paginaCorrente = {};
    }
    // No sub-unit left: a later change stores nothing on their account.
    zone_->chiamate.clear();
    ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(c, Scelta("3")));
    EXPECT_TRUE(zone_->chiamate.isEmpty());
}

TEST_F(Procedura, EmiliaRomagnaOspitaLeSuePagine)
{
    ModuloC::ImpostaProcedura(Contesto(), Scelta("3"));
    EXPECT_TRUE(shell_.chiamate.contains("Pagina 0 EmiliaRomagna"));
    EXPECT_TRUE(shell_.chiamate.contains("Pagina 1 Lex10Emilia"));
    EXPECT_TRUE(shell_.chiamate.contains("Esporta 0  0"));
}

// After an open, DocZone is the project document's "Zone" element: the edited
// copy takes its place there, so the project document sees the cut too.
TEST_F(Procedura, ZoneDelProgettoSostituiteSulPosto)
{
    ContestoApplicazione& c = Contesto();
    XmlNode zone = XmlNode::NuovoDocumento();
    ASSERT_TRUE(zone.LoadXmlFile(Fixture("zone.xml")));
    c.DocProgetto.NewChild("Config");
    c.DocProgetto.AddChildTree(zone);
    c.DocProgetto.NewChild("Edificio");
    c.DocZone = c.DocProgetto.GetChildWithTag("Zone");

    ModuloC::ImpostaProcedura(c, Scelta("2"), ModoAdattamento::Applica);

    EXPECT_EQ(c.DocZone, c.DocProgetto.GetChildWithTag("Zone"));
    EXPECT_EQ(c.DocProgetto.GetChild(1).GetTag(), "Zone");
    EXPECT_EQ(Voci(c.DocProgetto.GetChild(1), "Piano terra", "Ventilazione", "Zona_Ventilazione"),
              QStringList{"V1"});
    EXPECT_EQ(c.DocProgetto.GetNumChildren(), 3);
}

TEST_F(Procedura, SenzaFinestreNessunaConfermaMaIlTaglioFunziona)
{
    ContestoApplicazione& c = Contesto();
    c.ShellProcedura = nullptr;
    c.GestioneZone = nullptr;
    c.Dialoghi = nullptr;
    const QString prima = c.DocZone.GetXml();
    EXPECT_FALSE(ModuloC::ApplicaSceltaProcedura(c, Scelta("2")));
    EXPECT_EQ(c.DocZone.GetXml(), prima);

    ModuloC::ImpostaProcedura(c, Scelta("2"), ModoAdattamento::Applica);
    EXPECT_EQ(Voci(c.DocZone, "Piano terra", "Ventilazione", "Zona_Ventilazione"), QStringList{"V1"});
    ModuloC::VerificaVersioneRisultati(c);
    ModuloB::AggiornaStatoElaborati(c, "Edificio");
}

TEST_F(Procedura, VersioneDeiRisultati)
{
    struct Caso
    {
        const char* risultati;
        bool disponibili;
    };
    const Caso casi[] = {
        {"<Output_11300/>", true},
        {"<Output_11300><Dati_Climatici/><Versione>1.35</Versione></Output_11300>", true},
        {"<Output_11300><Dati_Climatici/><Versione>1.34</Versione></Output_11300>", false},
        {"<Output_11300><Dati_Climatici/><Versione>1.35 </Versione></Output_11300>", false},
        {"<Output_11300><Dati_Climatici/></Output_11300>", false},
        {"<Output_11300><Versione>1.20</Versione></Output_11300>", true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.risultati);
        shell_.chiamate.clear();
        RegistroMessaggi registro;
        Contesto().ImpostaSinkMessaggi(&registro);
        ASSERT_TRUE(Contesto().DocRisultati.LoadXml(caso.risultati));

        ModuloC::VerificaVersioneRisultati(Contesto());

        EXPECT_EQ(shell_.chiamate, QStringList{QStringLiteral("Stampe %1").arg(caso.disponibili)});
        if (caso.disponibili) {
            EXPECT_EQ(registro.Numero(), 0);
        } else {
            ASSERT_EQ(registro.Numero(), 1);
            EXPECT_EQ(registro.Righe()[0],
                      (RigaMessaggio{"Attenzione! Per visualizzare le stampe è necessario eseguire la "
                                     "funzione Controllo/Calcolo!",
                                     TipoMessaggio::Errore}));
        }
        Contesto().ImpostaSinkMessaggi(nullptr);
    }
}

TEST_F(Procedura, StatoDegliElaborati)
{
    struct Caso
    {
        const char* attestato;
        const char* procedura;
        bool stampeVisibili;
        QStringList atteso;
    };
    const Caso casi[] = {
        {"Edificio", "1", true, {"Controllo 606 1"}},
        {"Piano terra", "1", true, {"Controllo 606 0", "Seleziona 0"}},
        {"Piano terra", "1", false, {"Controllo 606 0"}},
        {"Piano terra", "2", true, {"Controllo 606 0", "Seleziona 1"}},
        {"Edificio", "2", false, {"Controllo 606 1", "Seleziona 1"}},
        {"edificio", "4", true, {"Controllo 606 0", "Seleziona 0"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(std::string(caso.attestato) + " " + caso.procedura);
        shell_.chiamate.clear();
        shell_.stampeVisibili = caso.stampeVisibili;
        Contesto().CodiceProcedura = caso.procedura;
        ModuloB::AggiornaStatoElaborati(Contesto(), caso.attestato);
        EXPECT_EQ(shell_.chiamate, caso.atteso);
    }
}

} // namespace
