// The alignment as the calculation command runs it: registered into the
// command's hooks, on the documents of the application context.

#include "test_allineamento_aiuti.h"

#include "app/contesto_applicazione.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "engine/driver/controllo_calcolo.h"

#include <QTemporaryDir>

using namespace aiuti_allineamento;
using namespace mAllineamentoStrutture;

namespace {

class CalcoloConAllineamento : public ::testing::Test
{
public:
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::StatoCalcolo stato;
    RegistroMessaggi messaggi;

    void SetUp() override
    {
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath("impostazioni.ini"));
        ContestoApplicazione& c = *contesto;
        c.DocProgetto = Carica("progetto.xml");
        c.DocStruttureProgetto = Carica("strutture.xml");
        c.DocMateriali = Carica("materiali.xml");
        c.DocMaterialiUtente = Carica("materiali_utente.xml");
        c.DocVerifiche = Carica("verifiche.xml");
        c.DocTabelle = Carica("brx4700.tabe");
        // The climate values the climate page applied, as the project keeps a copy of them.
        c.DocValoriClimatici = mCalcolo::TrovaNodo(c.DocProgetto, "Dati_Climatici", "Valori").Clone();
        c.DocZone = mCalcolo::TrovaNodo(c.DocProgetto, "Zone").Clone();
        c.CodiceProcedura = "1";
        c.ProceduraLimitiU = "1";
        c.AnnoLimitiU = "2010";
        c.ImpostaSinkMessaggi(&messaggi);
        RegistraAllineamento(agganci);
        agganci.SoloPassiPresenti = true; // the alignment and the first steps
    }
    void TearDown() override { contesto->ImpostaSinkMessaggi(nullptr); }

    bool Calcola()
    {
        mCalcolo::AmbienteCalcolo a;
        a.Contesto = contesto.get();
        a.Progetto = contesto->DocProgetto;
        a.Tabelle = contesto->DocTabelle;
        a.Verifiche = contesto->DocVerifiche;
        a.Risultati = XmlNode::NuovoDocumento("Output_11300");
        a.StruttureProgetto = contesto->DocStruttureProgetto;
        a.Opzioni = contesto->DocOpzioni;
        a.Messaggi = &messaggi;
        a.Stato = &stato;
        a.Agganci = &agganci;
        const bool ok = mCalcolo::EseguiControlloCalcolo(a, true);
        risultati = a.Risultati;
        return ok;
    }
    XmlNode risultati;

    XmlNode Parete(const QString& zona, int n) const
    {
        const XmlNode z = contesto->DocProgetto.SearchForAttribute(XmlNode(), "Zona", "id", zona);
        return Nodo(z, "Involucro/Opachi").GetChild(n);
    }
    QString Hd() const
    {
        const XmlNode z = Nodo(risultati, "Scambi_Termici/Zone").GetChild(0);
        return Testo(z, "Riscaldamento/Hd");
    }
};

} // namespace

TEST_F(CalcoloConAllineamento, IlCalcoloUsaLeUAllineate)
{
    // Alignment off: the calculation takes the zones as they were stored.
    contesto->DocOpzioni.NewChild("Calcolo").NewChild("Esegui_Allineamento", "False");
    ASSERT_TRUE(Calcola()) << s(messaggi.Testi().join(u'\n'));
    EXPECT_EQ(Testo(Parete("Appartamento", 0), "Trasmittanza_Termica/Valore"), QStringLiteral("0.4"));
    const QString hdVecchio = Hd();
    ASSERT_FALSE(hdVecchio.isEmpty());

    // On: every zone element carries the wall's U of its layers, and so does the calculation.
    contesto->DocOpzioni.RemoveAllChildren();
    ASSERT_TRUE(Calcola()) << s(messaggi.Testi().join(u'\n'));
    for (const auto& [zona, n] : {std::pair{"Appartamento", 0}, std::pair{"Appartamento", 3}, std::pair{"Cantina", 0}})
        EXPECT_EQ(Testo(Parete(zona, n), "Trasmittanza_Termica/Valore"), QStringLiteral("0.415")) << zona << n;
    EXPECT_NE(Hd(), hdVecchio);
    // The zones document is the project's own Zone element again.
    EXPECT_EQ(contesto->DocZone, contesto->DocProgetto.GetChildWithTag("Zone"));
    // The summer threshold was read again for the procedure in force.
    EXPECT_FLOAT_EQ(contesto->IrradianzaLimite, 290.0f);
    EXPECT_EQ(Testo(Nodo(contesto->DocStruttureProgetto, "Struttura/Dati_Componente/Output"), "Verifica_Irradianza/Verifica_Richiesta"),
              QStringLiteral("Si"));
}

TEST_F(CalcoloConAllineamento, UnAllineamentoFallitoFermaIlCalcolo)
{
    Nodo(contesto->DocProgetto, "Dati_Climatici/Conduttivita_Terreno/Valore").SetContent("");
    const XmlNode zoneIniziali = contesto->DocZone;
    EXPECT_FALSE(Calcola());
    EXPECT_TRUE(messaggi.Contiene("Il componente PAV1 non può essere calcolato", TipoMessaggio::Errore));
    EXPECT_FALSE(messaggi.Contiene("Controllo/Calcolo OK", TipoMessaggio::Informazione));
    // No calculation step ran, and the zones document is the one from before.
    EXPECT_FALSE(risultati.GetChildWithTag("Scambi_Termici"));
    EXPECT_EQ(contesto->DocZone, zoneIniziali);
}

TEST_F(CalcoloConAllineamento, LePagineDellaZonaMostranoIValoriAllineati)
{
    Progetto progetto(*contesto);
    mCalcolo::AgganciCalcolo conPagine;
    RegistraAllineamento(conPagine, &progetto);
    conPagine.SoloPassiPresenti = true;
    agganci = conPagine;
    mZone::CambiaZona(progetto, "Appartamento", true);
    ASSERT_EQ(progetto.ZonaCorrente, QStringLiteral("Appartamento"));
    ASSERT_FALSE(progetto.Zona.InvolucroOpaco.Elementi.empty());
    EXPECT_FLOAT_EQ(progetto.Zona.InvolucroOpaco.Elementi[0].Trasmittanza_Termica, 0.4f);
    ASSERT_TRUE(Calcola()) << s(messaggi.Testi().join(u'\n'));
    EXPECT_FLOAT_EQ(progetto.Zona.InvolucroOpaco.Elementi[0].Trasmittanza_Termica, 0.415f);
}

// Calculated again, an element the last alignment left as it stood is
// passed over; one changed since, or one whose component changed, is
// aligned again.
TEST_F(CalcoloConAllineamento, UnCalcoloRipetutoRiallineaCioCheECambiato)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Calcola()) << s(messaggi.Testi().join(u'\n'));
    const QString hd = Hd();
    ASSERT_EQ(Testo(Parete("Appartamento", 0), "Trasmittanza_Termica/Valore"), QStringLiteral("0.415"));
    ASSERT_EQ(Testo(Parete("Appartamento", 0), "Descrizione"), QStringLiteral("Parete esterna"));

    // The element edited (as a page would store an old value): its U is the component's again.
    Nodo(Parete("Appartamento", 0), "Trasmittanza_Termica/Valore").SetContent("0.4");
    ASSERT_TRUE(Calcola()) << s(messaggi.Testi().join(u'\n'));
    EXPECT_EQ(Testo(Parete("Appartamento", 0), "Trasmittanza_Termica/Valore"), QStringLiteral("0.415"));
    EXPECT_EQ(Hd(), hd);

    // The component renamed: every element built on it takes the new name, the untouched ones too.
    const XmlNode parete = contesto->DocStruttureProgetto.SearchForAttribute(XmlNode(), "Struttura", "id", "PPAR");
    ASSERT_TRUE(parete);
    parete.UpdateChildContent("Descrizione", "Parete rinnovata");
    ASSERT_TRUE(Calcola()) << s(messaggi.Testi().join(u'\n'));
    for (const auto& [zona, n] : {std::pair{"Appartamento", 0}, std::pair{"Appartamento", 3}, std::pair{"Cantina", 0}})
        EXPECT_EQ(Testo(Parete(zona, n), "Descrizione"), QStringLiteral("Parete rinnovata")) << zona << n;
    EXPECT_EQ(Hd(), hd);
}

TEST(RegistrazioneAllineamento, NegliAgganciDelProgramma)
{
    QTemporaryDir cartella;
    ContestoApplicazione contesto(cartella.filePath("impostazioni.ini"));
    Progetto progetto(contesto);
    mCalcolo::AgganciCalcolo& programma = mCalcolo::AgganciRegistrati();
    const auto precedente = programma.EseguiAllineamento;
    RegistraAllineamento(progetto);
    EXPECT_TRUE(static_cast<bool>(programma.EseguiAllineamento));
    programma.EseguiAllineamento = precedente;
}
