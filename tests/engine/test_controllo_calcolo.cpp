#include "engine/driver/controllo_calcolo.h"

#include "aiuti_motore.h"

#include "app/contesto_applicazione.h"
#include "app/controllo_archivi.h"
#include "app/messaggi.h"
#include "app/simboli_locale.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/sezioni/sezioni_comuni.h"
#include "engine/driver/controllo_dati.h"
#include "tests/elenco_atteso.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace mCalcolo;

namespace {

// Pages that record the calls and refuse at a chosen one.
class PagineFinte : public PagineCalcolo
{
public:
    QStringList chiamate;
    QString rifiuta;
    std::function<void()> costruisci; // what the project build does

    bool ApplicaGenerale() override { return chiama(QStringLiteral("ApplicaGenerale")); }
    bool ApplicaDatiClimatici() override { return chiama(QStringLiteral("ApplicaDatiClimatici")); }
    bool ApplicaACSQhw() override { return chiama(QStringLiteral("ApplicaACSQhw")); }
    bool ApplicaImpiantoRiscaldamento() override { return chiama(QStringLiteral("ApplicaImpiantoRiscaldamento")); }
    bool ApplicaImpiantoAcs() override { return chiama(QStringLiteral("ApplicaImpiantoAcs")); }
    bool ApplicaGeneratori() override { return chiama(QStringLiteral("ApplicaGeneratori")); }
    bool CostruisciProgetto() override
    {
        if (costruisci)
            costruisci();
        return chiama(QStringLiteral("CostruisciProgetto"));
    }
    void VerificaVersioneRisultati() override { chiamate << QStringLiteral("VerificaVersioneRisultati"); }
    void AggiornaDopoCalcolo() override { chiamate << QStringLiteral("AggiornaDopoCalcolo"); }
    void ImpostaProgettoModificato() override { chiamate << QStringLiteral("ImpostaProgettoModificato"); }
    void ImpostaPuntatoreMouse(int p) override { chiamate << QStringLiteral("Puntatore%1").arg(p); }
    // What the window's progress bar was told, and after which call.
    QList<std::pair<int, int>> avanzamento;
    QStringList dopo;
    void Avanzamento(int fatti, int totali) override
    {
        avanzamento.append({fatti, totali});
        dopo << chiamate.value(chiamate.size() - 1);
    }

private:
    bool chiama(const QString& nome)
    {
        chiamate << nome;
        return nome != rifiuta;
    }
};

class ControlloCalcolo : public ::testing::Test
{
protected:
    StatoCalcolo stato;
    AgganciCalcolo agganci;
    RegistroMessaggi messaggi;
    AmbienteCalcolo ambiente;

    void SetUp() override
    {
        ambiente.Progetto = aiuti::caricaFixture(QStringLiteral("progetto_due_zone.xml"));
        ambiente.Tabelle = aiuti::caricaFixture(QStringLiteral("brx4700.tabe"));
        ambiente.Verifiche = aiuti::caricaFixture(QStringLiteral("verifiche.xml"));
        ambiente.Risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        ambiente.Messaggi = &messaggi;
        ambiente.Stato = &stato;
        agganci.SoloPassiPresenti = true; // the first steps alone, unless a test registers more
        ambiente.Agganci = &agganci;
    }

    void procedura(const QString& codice)
    {
        TrovaNodo(ambiente.Progetto, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"))
            .UpdateChildContent(QStringLiteral("Codice"), codice);
    }

    XmlNode valori() const { return TrovaNodo(ambiente.Progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori")); }
};

// The zone's first element of a list (of the envelope, or of the zone), its
// boxes set as given ("A/B": B inside A), written where missing.
using Caselle = std::vector<std::pair<QString, QString>>;
void scriviCaselle(const XmlNode& zona, const char* lista, const Caselle& caselle)
{
    const QString tag = QString::fromLatin1(lista);
    XmlNode elenco = zona.GetChildWithTag(tag);
    if (!elenco)
        elenco = TrovaNodo(zona, QStringLiteral("Involucro"), tag);
    for (const auto& [percorso, testo] : caselle) {
        XmlNode nodo = elenco.FirstChild();
        const QStringList passi = percorso.split(u'/');
        for (qsizetype i = 0; i + 1 < passi.size(); ++i)
            nodo = nodo.GetChildWithTag(passi[i]) ? nodo.GetChildWithTag(passi[i]) : nodo.NewChild(passi[i]);
        nodo.UpdateChildContent(passi.last(), testo);
    }
}

const QStringList sezioniComplete{"Dati_Climatici",  "Fattori_Di_Ombreggiatura", "Zone_Non_Climatizzate", "Scambi_Termici",
                                  "Dati_Dimensionali", "Durata_Stagione",        "Data_Elaborazione",     "Versione"};

} // namespace

TEST_F(ControlloCalcolo, CalcoloCompleto)
{
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente)) << aiuti::s(messaggi.Testi().join(u'\n'));
    const XmlNode r = ambiente.Risultati;
    EXPECT_EQ(r.GetTag(), QStringLiteral("Output_11300"));
    EXPECT_EQ(aiuti::tagFigli(r), sezioniComplete);
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Versione")), QStringLiteral("1.35"));
    EXPECT_FALSE(r.GetChildContent(QStringLiteral("Data_Elaborazione")).isEmpty());
    EXPECT_EQ(messaggi.Testi(), QList<QString>({QStringLiteral("Controllo/Calcolo OK")}));
    EXPECT_EQ(messaggi.Righe()[0].tipo, TipoMessaggio::Informazione);

    // Dati_Climatici: the project's values, then latitude and degree days.
    const QStringList clima = aiuti::tagFigli(r.GetChildWithTag(QStringLiteral("Dati_Climatici")));
    EXPECT_EQ(clima.first(), QStringLiteral("Hdh"));
    EXPECT_EQ(clima.mid(clima.size() - 2), QStringList({"Latitudine_Progetto", "Gradi_Giorno"}));
    // Run values read from it.
    EXPECT_EQ(stato.MeseAccensione, 10);
    EXPECT_EQ(stato.GiornoSpegnimento, 15);
    EXPECT_FLOAT_EQ(stato.LatitudineCalcolo, 45.4f);
    EXPECT_EQ(stato.ZonaClimaticaCalcolo, QStringLiteral("E"));
    EXPECT_EQ(stato.IdProceduraCalcolo, 1);
    EXPECT_EQ(stato.RiferimentoLimiti, QStringLiteral("DLgs 192/2005"));
    EXPECT_DOUBLE_EQ(stato.FpelCalcolo, 0.187);   // empty fpel
    EXPECT_DOUBLE_EQ(stato.FemCO2Calcolo, 0.4332); // FemCO2 0
    // October of the heating season is the mean over 15 to 31 October.
    EXPECT_NEAR(stato.TemperatureEsterneStagione[10], ((6 + (12 - 6) * 15.0 / 31) + (6 + (12 - 6) * 32.0 / 31)) / 2, 1e-5);
    EXPECT_EQ(TrovaNodo(r, QStringLiteral("Durata_Stagione"), QStringLiteral("Riscaldamento"), QStringLiteral("Giorni_Attivazione")).GetContent(),
              QStringLiteral("183"));
    EXPECT_EQ(TrovaNodo(r, QStringLiteral("Dati_Dimensionali"), QStringLiteral("Impianto"), QStringLiteral("Sdh")).GetContent(),
              QStringLiteral("148"));

    // Silent: the same results, no message.
    RegistroMessaggi zitto;
    ambiente.Messaggi = &zitto;
    const QString primo = TrovaNodo(r, QStringLiteral("Scambi_Termici")).GetXml();
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente, true));
    EXPECT_EQ(zitto.Numero(), 0);
    EXPECT_EQ(TrovaNodo(ambiente.Risultati, QStringLiteral("Scambi_Termici")).GetXml(), primo);
}

TEST_F(ControlloCalcolo, PagineNellOrdine)
{
    PagineFinte pagine;
    ambiente.Pagine = &pagine;
    QStringList agganciChiamati;
    agganci.VerificaGiaciture = [&](AmbienteCalcolo&) {
        agganciChiamati << QStringLiteral("VerificaGiaciture");
        pagine.chiamate << QStringLiteral("VerificaGiaciture");
        return true;
    };
    agganci.EseguiAllineamento = [&](AmbienteCalcolo&) {
        pagine.chiamate << QStringLiteral("EseguiAllineamento");
        return true;
    };
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente));
    EXPECT_EQ(pagine.chiamate,
              QStringList({"Puntatore11", "ApplicaGenerale", "ApplicaDatiClimatici", "VerificaGiaciture", "ApplicaACSQhw",
                           "ApplicaImpiantoRiscaldamento", "ApplicaImpiantoAcs", "ApplicaGeneratori", "CostruisciProgetto",
                           "EseguiAllineamento", "VerificaVersioneRisultati", "Puntatore0", "AggiornaDopoCalcolo",
                           "ImpostaProgettoModificato"}));
}

// The window's bar follows the command stage by stage: it moves after each
// page applies, after the build, the alignment, the checks and the steps,
// and is full only once the results are stamped; a page that refuses leaves
// it short of the end.
TEST_F(ControlloCalcolo, AvanzamentoPassoPerPasso)
{
    PagineFinte pagine;
    ambiente.Pagine = &pagine;
    agganci.EseguiAllineamento = [&](AmbienteCalcolo&) {
        pagine.chiamate << QStringLiteral("EseguiAllineamento");
        return true;
    };
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente)) << aiuti::s(messaggi.Testi().join(u'\n'));
    ASSERT_EQ(pagine.avanzamento.size(), 12);
    for (int i = 0; i < pagine.avanzamento.size(); ++i)
        EXPECT_EQ(pagine.avanzamento[i], std::make_pair(i + 1, 12)) << i;
    EXPECT_EQ(pagine.dopo.mid(0, 8),
              QStringList({"ApplicaGenerale", "ApplicaDatiClimatici", "ApplicaACSQhw", "ApplicaImpiantoRiscaldamento",
                           "ApplicaImpiantoAcs", "ApplicaGeneratori", "CostruisciProgetto", "EseguiAllineamento"}));
    // Full before the window is told the results are there.
    EXPECT_EQ(pagine.chiamate.indexOf(QStringLiteral("VerificaVersioneRisultati")), pagine.chiamate.size() - 4);

    PagineFinte rifiuta;
    rifiuta.rifiuta = QStringLiteral("ApplicaImpiantoAcs");
    ambiente.Pagine = &rifiuta;
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    ASSERT_FALSE(rifiuta.avanzamento.isEmpty());
    EXPECT_EQ(rifiuta.avanzamento.last(), std::make_pair(4, 12));
}

TEST_F(ControlloCalcolo, UnaPaginaRifiutaIRisultatiRestano)
{
    const QString precedente = QStringLiteral("<Output_11300><Versione>1.35</Versione></Output_11300>");
    for (const char* pagina : {"ApplicaGenerale", "ApplicaImpiantoAcs", "CostruisciProgetto"}) {
        ambiente.Risultati.LoadXml(precedente);
        PagineFinte pagine;
        pagine.rifiuta = QString::fromLatin1(pagina);
        ambiente.Pagine = &pagine;
        EXPECT_FALSE(EseguiControlloCalcolo(ambiente)) << pagina;
        EXPECT_EQ(pagine.chiamate.last(), QStringLiteral("Puntatore0")) << pagina;
        EXPECT_FALSE(pagine.chiamate.contains(QStringLiteral("ImpostaProgettoModificato")));
        EXPECT_EQ(ambiente.Risultati.GetChildContent(QStringLiteral("Versione")), QStringLiteral("1.35")) << "untouched";
        EXPECT_EQ(messaggi.Numero(), 0) << "the page posts its own message";
    }
}

// The results before a run are moved aside as it starts writing, not
// copied: when the run cannot end for want of memory, the caller puts them
// back in the same document; a run stopped before writing leaves them in place.
TEST_F(ControlloCalcolo, IRisultatiPrecedentiRestanoDaRimettere)
{
    const QString precedente = QStringLiteral("<Output_11300 Impronta_Dati=\"abc\"><Versione>1.34</Versione></Output_11300>");
    class MemoriaFinita : public PagineFinte
    {
    public:
        QString ImprontaDati() override { throw std::bad_alloc(); }
    };
    struct Caso
    {
        const char* nome;
        std::function<bool(RisultatiAccantonati&)> esegui;
        bool spostati;
    };
    const Caso casi[] = {
        {"calcolo riuscito",
         [&](RisultatiAccantonati& p) {
             PagineFinte pagine;
             ambiente.Pagine = &pagine;
             ambiente.Precedenti = &p;
             const bool fatto = EseguiControlloCalcolo(ambiente);
             EXPECT_TRUE(fatto);
             return fatto;
         },
         true},
        {"memoria esaurita dopo i passi",
         [&](RisultatiAccantonati& p) {
             MemoriaFinita pagine;
             ambiente.Pagine = &pagine;
             ambiente.Precedenti = &p;
             EXPECT_THROW(EseguiControlloCalcolo(ambiente), std::bad_alloc);
             return false;
         },
         true},
        {"pagina che rifiuta",
         [&](RisultatiAccantonati& p) {
             PagineFinte pagine;
             pagine.rifiuta = QStringLiteral("ApplicaGenerale");
             ambiente.Pagine = &pagine;
             ambiente.Precedenti = &p;
             return EseguiControlloCalcolo(ambiente);
         },
         false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(ambiente.Risultati.LoadXml(precedente));
        const XmlNode documento = ambiente.Risultati;
        RisultatiAccantonati precedenti;
        const bool ok = caso.esegui(precedenti);
        ambiente.Precedenti = nullptr;
        ASSERT_EQ(precedenti.Spostati, caso.spostati);
        EXPECT_TRUE(ambiente.Risultati == documento) << "the same document";
        if (!precedenti.Spostati) {
            EXPECT_EQ(documento.GetChildContent(QStringLiteral("Versione")), QStringLiteral("1.34"));
            continue;
        }
        EXPECT_EQ(precedenti.Documento.GetChildContent(QStringLiteral("Versione")), QStringLiteral("1.34"));
        EXPECT_EQ(precedenti.Documento.GetAttrValue(QStringLiteral("Impronta_Dati")), QStringLiteral("abc"));
        EXPECT_EQ(documento.GetTag(), QStringLiteral("Output_11300"));
        EXPECT_FALSE(documento.HasAttribute(QStringLiteral("Impronta_Dati")));
        if (ok) {
            EXPECT_EQ(documento.GetChildContent(QStringLiteral("Versione")), QStringLiteral("1.35"));
            continue;
        }
        // Put back, as the window does.
        ASSERT_TRUE(documento.SwapNode(precedenti.Documento));
        EXPECT_EQ(documento.GetXml(), ([&] {
                      const XmlNode atteso = XmlNode::NuovoDocumento();
                      atteso.LoadXml(precedente);
                      return atteso.GetXml();
                  }()));
    }
}

TEST_F(ControlloCalcolo, ProgettoRicostruitoDalContesto)
{
    // The pages rebuild the project into a new document: the run must read the new one.
    ContestoApplicazione contesto(QStringLiteral("/tmp/brx_test_motore.ini"));
    contesto.DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot")); // stale, empty
    contesto.DocTabelle = ambiente.Tabelle;
    contesto.DocVerifiche = ambiente.Verifiche;
    PagineFinte pagine;
    const XmlNode nuovo = ambiente.Progetto;
    pagine.costruisci = [&] { contesto.DocProgetto = nuovo; };
    StatoCalcoloProgramma() = StatoCalcolo();
    // The program's hooks, which this engine test leaves empty: the first steps alone.
    AgganciRegistrati().SoloPassiPresenti = true;
    const bool ok = EseguiControlloCalcolo(contesto, &pagine);
    AgganciRegistrati().SoloPassiPresenti = false;
    ASSERT_TRUE(ok) << aiuti::s(contesto.MessaggiInAttesa().Testi().join(u'\n'));
    EXPECT_EQ(aiuti::tagFigli(contesto.DocRisultati), sezioniComplete);
    EXPECT_TRUE(contesto.MessaggiInAttesa().Contiene(QStringLiteral("Controllo/Calcolo OK"), TipoMessaggio::Informazione));
}

TEST_F(ControlloCalcolo, DateDelRiscaldamentoMancanti)
{
    // A first run fills the climate of the run; the second must not reuse it.
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente, true));
    struct Caso
    {
        const char* nome;
        std::function<void()> guasta;
    };
    const Caso casi[] = {
        {"senza Durata_DPR412", [&] { valori().RemoveChild(QStringLiteral("Durata_DPR412")); }},
        {"date vuote", [&] {
             const XmlNode d = valori().GetChildWithTag(QStringLiteral("Durata_DPR412"));
             d.UpdateAttribute(QStringLiteral("accensione"), QString());
             d.UpdateAttribute(QStringLiteral("spegnimento"), QString());
         }},
    };
    for (const Caso& c : casi) {
        SetUp();
        ambiente.Messaggi = &messaggi;
        messaggi.ClearReportlist();
        c.guasta();
        EXPECT_FALSE(EseguiControlloCalcolo(ambiente)) << c.nome;
        ASSERT_EQ(messaggi.Numero(), 1) << c.nome;
        EXPECT_EQ(messaggi.Righe()[0].tipo, TipoMessaggio::Errore);
        EXPECT_TRUE(messaggi.Righe()[0].testo.startsWith(QStringLiteral("Controllo/Calcolo interrotto al passo 1 (dati climatici mensili): mancano le date")))
            << aiuti::s(messaggi.Righe()[0].testo);
        EXPECT_FALSE(ambiente.Risultati.GetChildWithTag(QStringLiteral("Versione"))) << c.nome;
        EXPECT_EQ(aiuti::tagFigli(ambiente.Risultati), QStringList({"Dati_Climatici"}));
    }
}

TEST_F(ControlloCalcolo, ErroriDeiPassiNominanoPassoEdElemento)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const XmlNode&)> guasta;
        const char* testo;
        QStringList sezioni;
    };
    auto appartamento = [](const XmlNode& p) { return TrovaNodo(p, QStringLiteral("Zone"), QStringLiteral("Zona")); };
    const QStringList finoAScambi{"Dati_Climatici", "Fattori_Di_Ombreggiatura", "Zone_Non_Climatizzate", "Scambi_Termici"};
    const Caso casi[] = {
        {"zona climatica",
         [](const XmlNode& p) {
             TrovaNodo(p, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori")).UpdateChildContent(QStringLiteral("Zona_Climatica"), QStringLiteral("G"));
         },
         "passo 5 (durata della stagione): zona climatica \"G\" non valida",
         QStringList(finoAScambi) << QStringLiteral("Dati_Dimensionali")},
        {"flag di un opaco",
         [&](const XmlNode& p) {
             TrovaNodo(appartamento(p), QStringLiteral("Involucro"), QStringLiteral("Opachi"), QStringLiteral("Opaco"))
                 .UpdateChildContent(QStringLiteral("Riscaldamento"), QStringLiteral("Vero"));
         },
         "passo 4 (scambi termici): zona \"Appartamento\", elemento opaco n. 1 (\"Parete sud\"): il campo \"Riscaldamento\" vale \"Vero\"",
         finoAScambi},
        {"esposizione",
         [&](const XmlNode& p) {
             // By its text alone, as the page reads it then: the code would name the entry.
             const XmlNode esposizione =
                 TrovaNodo(appartamento(p), QStringLiteral("Involucro"), QStringLiteral("Trasparenti"),
                           QStringLiteral("Trasparente"))
                     .GetChildWithTag(QStringLiteral("Esposizione"));
             esposizione.RemoveChild(QStringLiteral("Codice"));
             esposizione.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud-sud-est"));
         },
         "passo 4 (scambi termici): zona \"Appartamento\", elemento trasparente n. 1 (\"Finestra sud\"): esposizione \"Sud-sud-est\" non riconosciuta",
         finoAScambi},
        {"zona non climatizzata",
         [](const XmlNode& p) {
             TrovaNodo(p, QStringLiteral("Zone")).GetChild(1).GetChildWithTag(QStringLiteral("Dati_Generali"))
                 .UpdateChildContent(QStringLiteral("Zona_Climatizzata"), QString());
         },
         "passo 3 (zone non climatizzate): zona \"Cantina\": il campo \"Zona_Climatizzata\" vale \"\"",
         QStringList({"Dati_Climatici", "Fattori_Di_Ombreggiatura", "Zone_Non_Climatizzate"})},
        {"serie climatica",
         [](const XmlNode& p) { TrovaNodo(p, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori")).RemoveChild(QStringLiteral("Heo")); },
         "passo 1 (dati climatici mensili): manca la serie mensile \"Heo\"", QStringList({"Dati_Climatici"})},
    };
    for (const Caso& c : casi) {
        SetUp();
        ambiente.Messaggi = &messaggi;
        messaggi.ClearReportlist();
        c.guasta(ambiente.Progetto);
        EXPECT_FALSE(EseguiControlloCalcolo(ambiente)) << c.nome;
        ASSERT_EQ(messaggi.Numero(), 1) << c.nome;
        EXPECT_TRUE(messaggi.Contiene(QString::fromUtf8(c.testo), TipoMessaggio::Errore)) << c.nome << ": " << aiuti::s(messaggi.Righe()[0].testo);
        EXPECT_EQ(aiuti::tagFigli(ambiente.Risultati), c.sezioni) << c.nome;
    }
}

TEST_F(ControlloCalcolo, SudItaliaConLeTabelleInstallate)
{
    // The installed shading table has nothing at 36-42 degrees for Fov and Ffin and
    // for most months of Fhor: a building without obstructions still calculates
    // at Palermo; an overhang that needs a missing value stops with its name.
    const XmlNode installate = XmlNode::NuovoDocumento();
    ASSERT_TRUE(installate.LoadXmlFile(QStringLiteral(BRX_DATA_DIR) + QStringLiteral("/db/brx4700.tabe")));
    auto preparaPalermo = [&]() {
        SetUp();
        ambiente.Tabelle.RemoveChild(QStringLiteral("uni11300-1_app_d"));
        ASSERT_TRUE(ambiente.Tabelle.AddChildTree(installate.GetChildWithTag(QStringLiteral("uni11300-1_app_d"))));
        TrovaNodo(ambiente.Progetto, QStringLiteral("Dati_Climatici")).UpdateChildContent(QStringLiteral("Latitudine_Progetto"), QStringLiteral("38.1"));
        for (XmlNode zona = TrovaNodo(ambiente.Progetto, QStringLiteral("Zone")).FirstChild(); zona; zona = zona.NextSibling())
            for (const char* lista : {"Opachi", "Trasparenti"})
                for (XmlNode e = TrovaNodo(zona, QStringLiteral("Involucro"), QString::fromLatin1(lista)).FirstChild(); e; e = e.NextSibling()) {
                    e.RemoveChild(QStringLiteral("Ostruzioni"));
                    e.RemoveChild(QStringLiteral("Aggetti"));
                }
        messaggi.ClearReportlist();
    };

    preparaPalermo();
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente)) << aiuti::s(messaggi.Testi().join(u'\n'));
    EXPECT_EQ(messaggi.Testi(), QList<QString>({QStringLiteral("Controllo/Calcolo OK")}));
    EXPECT_FLOAT_EQ(stato.LatitudineCalcolo, 38.1f);
    // The section: the 0 degree column is 1, a missing value an empty month, a present one its value.
    const XmlNode sud = TrovaNodo(ambiente.Risultati, QStringLiteral("Fattori_Di_Ombreggiatura"), QStringLiteral("Fhor"), QStringLiteral("S"));
    EXPECT_EQ(sud.GetChild(0).GetAttrValue(QStringLiteral("gen")), QStringLiteral("1"));
    EXPECT_EQ(sud.GetChild(1).GetAttrValue(QStringLiteral("gen")), QString());
    EXPECT_FALSE(sud.GetChild(1).GetAttrValue(QStringLiteral("ott")).isEmpty());
    EXPECT_EQ(TrovaNodo(ambiente.Risultati, QStringLiteral("Fattori_Di_Ombreggiatura"), QStringLiteral("Fov"), QStringLiteral("S"))
                  .GetChild(2).GetAttrValue(QStringLiteral("lug")),
              QString());

    // A 30 degree overhang on the south window of the flat.
    preparaPalermo();
    const XmlNode finestra = TrovaNodo(ambiente.Progetto, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Involucro"),
                                       QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"));
    finestra.NewChild(QStringLiteral("Aggetti")).NewChild(QStringLiteral("Orizzontale_Angolo"), QStringLiteral("30"));
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    ASSERT_EQ(messaggi.Numero(), 1);
    EXPECT_EQ(messaggi.Righe()[0].testo,
              QStringLiteral("Controllo/Calcolo interrotto al passo 4 (scambi termici): zona \"Appartamento\", elemento "
                             "trasparente n. 1 (\"Finestra sud\"): le tabelle installate non hanno il fattore di "
                             "ombreggiatura Fov (aggetto orizzontale) per la latitudine 38,1° N nei mesi di gennaio, "
                             "febbraio, marzo, aprile, maggio, giugno, luglio, agosto, settembre, ottobre, novembre, "
                             "dicembre; non è possibile calcolare gli apporti solari dell'elemento."));
    EXPECT_FALSE(ambiente.Risultati.GetChildWithTag(QStringLiteral("Versione")));

    // An obstruction of 10 degrees: Fhor exists at 36-46 for October to December only.
    preparaPalermo();
    const XmlNode parete = TrovaNodo(ambiente.Progetto, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Involucro"),
                                     QStringLiteral("Opachi"), QStringLiteral("Opaco"));
    parete.NewChild(QStringLiteral("Ostruzioni")).NewChild(QStringLiteral("Angolo"), QStringLiteral("10"));
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    ASSERT_EQ(messaggi.Numero(), 1);
    EXPECT_TRUE(messaggi.Righe()[0].testo.contains(
        QStringLiteral("elemento opaco n. 1 (\"Parete sud\"): le tabelle installate non hanno il fattore di ombreggiatura "
                       "Fhor (ostruzione esterna) per la latitudine 38,1° N nei mesi di gennaio, febbraio, marzo, aprile, "
                       "maggio, giugno, luglio, agosto, settembre;")))
        << aiuti::s(messaggi.Righe()[0].testo);
}

TEST_F(ControlloCalcolo, DatiInaccettabiliRifiutatiPrimaDeiPassi)
{
    auto appartamento = [](const XmlNode& p) { return TrovaNodo(p, QStringLiteral("Zone"), QStringLiteral("Zona")); };
    auto generali = [&](const XmlNode& p) { return appartamento(p).GetChildWithTag(QStringLiteral("Dati_Generali")); };
    auto parete = [&](const XmlNode& p) {
        return TrovaNodo(appartamento(p), QStringLiteral("Involucro"), QStringLiteral("Opachi"), QStringLiteral("Opaco"));
    };
    auto aggiungi = [](const XmlNode& padre, const QString& xml) { padre.AddChildTree(aiuti::daTesto(xml)); };
    auto sottosistema = [&](const XmlNode& p, const QString& emissione, const QString& regolazione) {
        aggiungi(appartamento(p),
                 QStringLiteral("<Emissione_Regolazione><Sottosistema><Emissione><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                                "<Rendimento_Emissione>%1</Rendimento_Emissione></Emissione><Regolazione><Origine_Dei_Dati><Codice>2</Codice>"
                                "</Origine_Dei_Dati><Rendimento_Regolazione>%2</Rendimento_Regolazione></Regolazione></Sottosistema>"
                                "</Emissione_Regolazione>")
                     .arg(emissione, regolazione));
    };
    auto caldaia = [&](const XmlNode& p, const QString& rendimento) {
        aggiungi(p, QStringLiteral("<Generatore><Combinato>False</Combinato><Riscaldamento><Metodo_calcolo_perdite><Codice>2</Codice>"
                                   "</Metodo_calcolo_perdite><Calcolo_Direttiva><Potenza_Termica_Utile>24</Potenza_Termica_Utile>"
                                   "<Rendimento_Pn>%1</Rendimento_Pn></Calcolo_Direttiva>"
                                   "</Riscaldamento></Generatore>")
                        .arg(rendimento));
    };
    // The site's altitude as the climate page stores it.
    auto altitudine = [](const char* origine, const QString& hslm) {
        return [origine, hslm](const XmlNode& p) {
            const XmlNode clima = p.GetChildWithTag(QStringLiteral("Dati_Climatici"));
            clima.UpdateChildContent(QStringLiteral("Origine_Hslm"), QString::fromLatin1(origine));
            clima.UpdateChildContent(QStringLiteral("Hslm_Progetto"), hslm);
        };
    };
    // A solar plant with its monthly output typed by hand, the cells given.
    auto solareManuale = [&](const char* utilizzo, const QString& celle) {
        return [&, utilizzo, celle](const XmlNode& p) {
            aggiungi(p, QStringLiteral("<Solare_Termico><Utilizzo><Codice>%1</Codice></Utilizzo><Origine_Dei_Dati><Codice>1</Codice>"
                                       "</Origine_Dei_Dati>%2<Accumulo_SiNo>False</Accumulo_SiNo></Solare_Termico>")
                            .arg(QString::fromLatin1(utilizzo), aiuti::serie(QStringLiteral("Qsolout"), celle)));
        };
    };
    // The zone's apportionment as its general page stores it.
    auto millesimi = [&](const char* classificata, const char* modalita, const QString& quota) {
        return [&, classificata, modalita, quota](const XmlNode& p) {
            generali(p).UpdateChildContent(QStringLiteral("Classificazione"), QString::fromLatin1(classificata));
            generali(p).RemoveChild(QStringLiteral("Indice_Prestazione_Energetica"));
            aggiungi(generali(p), QStringLiteral("<Indice_Prestazione_Energetica><Modalita><Codice>%1</Codice></Modalita>"
                                                 "<Quota_Millesimale>%2</Quota_Millesimale></Indice_Prestazione_Energetica>")
                                      .arg(QString::fromLatin1(modalita), quota));
        };
    };
    // One DHW need entry of the flat, calculated the way given.
    auto acs = [&](int origine, const QString& dati) {
        return [&, origine, dati](const XmlNode& p) {
            appartamento(p).RemoveChild(QStringLiteral("Acqua_Calda_Sanitaria"));
            aggiungi(appartamento(p),
                     QStringLiteral("<Acqua_Calda_Sanitaria><Fabbisogno_ACS><Zona><Descrizione_Zona>Bagni</Descrizione_Zona>"
                                    "<Origine_Dei_Dati><Codice>%1</Codice></Origine_Dei_Dati><Tipo_Attivita><Codice>1</Codice>"
                                    "</Tipo_Attivita>%2</Zona><Zona/></Fabbisogno_ACS></Acqua_Calda_Sanitaria>")
                         .arg(origine)
                         .arg(dati));
        };
    };
    // A DHW pump typed by hand, inside the elements opened and closed as given.
    auto pompaAcs = [&](const char* apri, const char* chiudi, const char* presenti, const QString& potenza) {
        return [&, apri, chiudi, presenti, potenza](const XmlNode& p) {
            p.RemoveChild(QStringLiteral("Acqua_Calda_Sanitaria"));
            aggiungi(p, QStringLiteral("<Acqua_Calda_Sanitaria><%1><Ausiliari_Dist_ACS><Ad_Acqua><Ausiliari_Presenti>%2"
                                       "</Ausiliari_Presenti><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                                       "<Potenza_Elettrica_Pompa>%3</Potenza_Elettrica_Pompa></Ad_Acqua></Ausiliari_Dist_ACS>"
                                       "</%4></Acqua_Calda_Sanitaria>")
                            .arg(QString::fromLatin1(apri), QString::fromLatin1(presenti), potenza, QString::fromLatin1(chiudi)));
        };
    };
    // A DHW network calculated by the table's method, its coefficients as
    // given; `metodo` 2 is the table's, 1 Appendix A's.
    auto reteAcs = [&](int metodo, const QString& perdita, const QString& recupero) {
        return [&, metodo, perdita, recupero](const XmlNode& p) {
            p.RemoveChild(QStringLiteral("Acqua_Calda_Sanitaria"));
            aggiungi(p, QStringLiteral("<Acqua_Calda_Sanitaria><Distribuzione><Zona><Rendimento_Distribuzione_ACS>"
                                       "<Metodo_Di_Calcolo><Codice>%1</Codice></Metodo_Di_Calcolo><Dati_Da_Prospetto_30>"
                                       "<Coefficiente_Perdita>%2</Coefficiente_Perdita><Coefficiente_Recupero>%3"
                                       "</Coefficiente_Recupero></Dati_Da_Prospetto_30></Rendimento_Distribuzione_ACS>"
                                       "</Zona></Distribuzione></Acqua_Calda_Sanitaria>")
                            .arg(metodo)
                            .arg(perdita, recupero));
        };
    };
    // The flat's own water heater, its network by the table's method.
    auto scaldaAcqua = [&](const char* presente, const QString& perdita,
                           const QString& recupero = QStringLiteral("0.5")) {
        return [&, presente, perdita, recupero](const XmlNode& p) {
            appartamento(p).RemoveChild(QStringLiteral("Acqua_Calda_Sanitaria"));
            aggiungi(appartamento(p),
                     QStringLiteral("<Acqua_Calda_Sanitaria><Generatore_ACS><Generatore_ACS_Presente>%1"
                                    "</Generatore_ACS_Presente></Generatore_ACS><Distribuzione><Origine_Dei_Dati><Codice>1"
                                    "</Codice></Origine_Dei_Dati><Dati_Da_Prospetto_30><Coefficiente_Perdita>%2"
                                    "</Coefficiente_Perdita><Coefficiente_Recupero>%3</Coefficiente_Recupero>"
                                    "</Dati_Da_Prospetto_30></Distribuzione></Acqua_Calda_Sanitaria>")
                         .arg(QString::fromLatin1(presente), perdita, recupero));
        };
    };
    // The site's latitude as the climate page stores it.
    auto latitudine = [](const QString& testo) {
        return [testo](const XmlNode& p) {
            p.GetChildWithTag(QStringLiteral("Dati_Climatici")).UpdateChildContent(QStringLiteral("Latitudine_Progetto"), testo);
        };
    };
    // A heating distribution entry with its pumps.
    auto pompa = [&](const char* presenti, int origine, const QString& potenza, const QString& portata = QStringLiteral("900")) {
        return [&, presenti, origine, potenza, portata](const XmlNode& p) {
            aggiungi(p, QStringLiteral("<Distribuzione><Rete><Modalita_Funzionamento><Codice>1</Codice></Modalita_Funzionamento>"
                                       "<Ausiliari_Distribuzione><Ad_Acqua><Ausiliari_Presenti>%1</Ausiliari_Presenti>"
                                       "<Origine_Dei_Dati><Codice>%2</Codice></Origine_Dei_Dati><Portata_Acqua>%3</Portata_Acqua>"
                                       "<Prevalenza_Richiesta>2</Prevalenza_Richiesta><Potenza_Elettrica_Pompa>%4"
                                       "</Potenza_Elettrica_Pompa></Ad_Acqua></Ausiliari_Distribuzione></Rete></Distribuzione>")
                            .arg(QString::fromLatin1(presenti))
                            .arg(origine)
                            .arg(portata, potenza));
        };
    };
    // A heating network after Appendix A, its mean water temperature by the
    // origin given (code and text), the terminals' temperatures as given.
    auto temperatureTerminali = [&](int origine, const char* testo, const QString& mandata, const QString& ritorno) {
        return [&, origine, testo, mandata, ritorno](const XmlNode& p) {
            aggiungi(p, QStringLiteral("<Distribuzione><Rete><Modalita_Funzionamento><Codice>1</Codice></Modalita_Funzionamento>"
                                       "<Rendimento_Distribuzione><Metodo_Di_Calcolo><Codice>2</Codice></Metodo_Di_Calcolo>"
                                       "<Appendice_A><Dati_Temperatura_Media><Riscaldamento><Origine_Dei_Dati><Codice>%1"
                                       "</Codice><Descrizione>%2</Descrizione></Origine_Dei_Dati><Appendice_A4>"
                                       "<Temperatura_Mandata>%3</Temperatura_Mandata><Temperatura_Ritorno>%4"
                                       "</Temperatura_Ritorno></Appendice_A4></Riscaldamento></Dati_Temperatura_Media>"
                                       "</Appendice_A></Rendimento_Distribuzione></Rete></Distribuzione>")
                            .arg(origine)
                            .arg(QString::fromLatin1(testo), mandata, ritorno));
        };
    };
    // The mean water temperature of a network's pipes, typed (code 2, or
    // Prospetto A.1's code 3) as given, in the heating network, the DHW
    // network or the DHW primary circuit.
    auto temperaturaMedia = [&](const char* dove, int origine, const char* testo, const QString& media) {
        return [&, dove, origine, testo, media](const XmlNode& p) {
            const QString appendice =
                QStringLiteral("<Appendice_A><Dati_Temperatura_Media><Riscaldamento><Origine_Dei_Dati><Codice>%1</Codice>"
                               "<Descrizione>%2</Descrizione></Origine_Dei_Dati><Temp_Media>%3</Temp_Media></Riscaldamento>"
                               "</Dati_Temperatura_Media></Appendice_A>")
                    .arg(origine)
                    .arg(QString::fromLatin1(testo), media);
            const QString rete = QString::fromLatin1(dove);
            p.RemoveChild(rete == u"riscaldamento" ? QStringLiteral("Distribuzione") : QStringLiteral("Acqua_Calda_Sanitaria"));
            if (rete == u"riscaldamento")
                aggiungi(p, QStringLiteral("<Distribuzione><Rete><Modalita_Funzionamento><Codice>1</Codice></Modalita_Funzionamento>"
                                           "<Rendimento_Distribuzione><Metodo_Di_Calcolo><Codice>2</Codice></Metodo_Di_Calcolo>%1"
                                           "</Rendimento_Distribuzione></Rete></Distribuzione>")
                                .arg(appendice));
            else if (rete == u"acs")
                aggiungi(p, QStringLiteral("<Acqua_Calda_Sanitaria><Distribuzione><Zona><Rendimento_Distribuzione_ACS>"
                                           "<Metodo_Di_Calcolo><Codice>1</Codice></Metodo_Di_Calcolo>%1"
                                           "</Rendimento_Distribuzione_ACS></Zona></Distribuzione></Acqua_Calda_Sanitaria>")
                                .arg(appendice));
            else
                aggiungi(p, QStringLiteral("<Acqua_Calda_Sanitaria><Circuito_Primario><Circuito_Primario_Presente>True"
                                           "</Circuito_Primario_Presente><Collegamento_Serbatoio_Generatore><Codice>2</Codice>"
                                           "</Collegamento_Serbatoio_Generatore>%1</Circuito_Primario></Acqua_Calda_Sanitaria>")
                                .arg(appendice));
        };
    };
    // The flat's first element of a list, its boxes set as given.
    auto voce = [&](const char* lista, const Caselle& caselle) {
        return [&, lista, caselle](const XmlNode& p) { scriviCaselle(appartamento(p), lista, caselle); };
    };
    // A floor component of the project, for the capacity taken from one.
    auto pavimentoDiProgetto = [&](const XmlNode& p) {
        ambiente.StruttureProgetto = aiuti::daTesto(
            QStringLiteral("<Strutture><Struttura id=\"PAV01\"><Tipo_Di_Componente><Codice>4</Codice></Tipo_Di_Componente>"
                           "<Tipo_Speciale><Codice>1</Codice></Tipo_Speciale></Struttura></Strutture>"));
        voce("Capacita_Termica", {{"Origine_Dei_Dati/Codice", "3"}, {"Codice_Struttura", "pav01"}, {"Superficie", "0"}})(p);
    };
    struct Caso
    {
        const char* nome;
        std::function<void(const XmlNode&)> guasta;
        const char* testo; // "" : accepted
    };
    const Caso casi[] = {
        // The boxes of a list's element its page requires, where it asks for them.
        {"parete: superficie 0", voce("Opachi", {{"Superficie", "0"}}),
         "zona \"Appartamento\", elemento opaco n. 1 (\"Parete sud\"): \"Superficie\" manca o vale 0; inserire il valore "
         "nella pagina \"Componenti opachi verso ambiente esterno\"."},
        {"parete: superficie vuota", voce("Opachi", {{"Superficie", ""}}), "elemento opaco n. 1 (\"Parete sud\"): \"Superficie\" manca"},
        {"parete: assorbimento 0 con U digitata", voce("Opachi", {{"Origine_Dei_Dati/Codice", "2"}, {"Fattore_assorbimento_solare", "0"}}),
         "elemento opaco n. 1 (\"Parete sud\"): \"Fattore di assorbimento solare\" manca o vale 0"},
        {"parete: assorbimento vuoto con U dai prospetti", voce("Opachi", {{"Origine_Dei_Dati/Codice", "1"}, {"Fattore_assorbimento_solare", ""}}),
         "\"Fattore di assorbimento solare\" manca o vale 0"},
        {"parete da componente: l'assorbimento è del componente", voce("Opachi", {{"Origine_Dei_Dati/Codice", "3"}, {"Fattore_assorbimento_solare", "0"}}), ""},
        {"parete verticale: Fr 0", voce("Opachi", {{"Esposizione/Codice", "7"}, {"Fr", "0"}}),
         "elemento opaco n. 1 (\"Parete sud\"): \"Fattore di forma tra componente e volta celeste, Fr\" manca o vale 0"},
        {"pavimento esposto verso il basso: Fr 0 fissato", voce("Opachi", {{"Esposizione/Codice", "2"}, {"Fr", "0"}}), ""},
        {"finestra: nessun serramento", voce("Trasparenti", {{"Numero_Serramenti", "0"}}),
         "zona \"Appartamento\", elemento trasparente n. 1 (\"Finestra sud\"): \"Numero serramenti\" manca o vale 0; inserire il "
         "valore nella pagina \"Trasparente\"."},
        {"finestra: superficie del serramento vuota", voce("Trasparenti", {{"Superficie_Serramento", ""}}), "\"Superficie serramento\" manca o vale 0"},
        {"finestra: superficie vetrata 0", voce("Trasparenti", {{"Superficie_Vetro", "0"}}), "\"Superficie vetrata\" manca o vale 0"},
        {"finestra da componente: le superfici sono del componente",
         voce("Trasparenti", {{"Origine_Dei_Dati/Codice", "3"}, {"Superficie_Serramento", "0"}, {"Superficie_Vetro", ""}}), ""},
        {"finestra verticale: Fr vuoto", voce("Trasparenti", {{"Fr", ""}}),
         "elemento trasparente n. 1 (\"Finestra sud\"): \"Fattore di forma tra componente e volta celeste, Fr\" manca o vale 0"},
        {"lucernario orizzontale: Fr fissato", voce("Trasparenti", {{"Esposizione/Codice", "1"}, {"Fr", ""}}), ""},
        {"ponte termico: lunghezza 0", voce("Ponti_Termici", {{"Lunghezza_PT", "0"}}),
         "zona \"Appartamento\", ponte termico n. 1: \"Lunghezza\" manca o vale 0; inserire il valore nella pagina \"Ponti termici\"."},
        {"pavimento: superficie vuota", voce("Pavimenti", {{"Superficie", ""}}),
         "pavimento n. 1: \"Superficie disperdente del pavimento\" manca o vale 0; inserire il valore nella pagina \"Pavimenti\"."},
        {"capacità: superficie 0", voce("Capacita_Termica", {{"Superficie", "0"}}),
         "elemento di capacità termica n. 1: \"Superficie di involucro\" manca o vale 0; inserire il valore nella pagina "
         "\"Capacità termica\"."},
        {"capacità da un componente pavimento: nessuna superficie propria", pavimentoDiProgetto, ""},
        {"ventilazione: volume 0", voce("Ventilazione", {{"Volume", "0"}}),
         "zona \"Appartamento\", voce di ventilazione n. 1: \"Volume netto, V\" manca o vale 0; inserire il valore nella pagina "
         "\"Ventilazione\"."},
        {"ventilazione: volume vuoto", voce("Ventilazione", {{"Volume", ""}}), "\"Volume netto, V\" manca o vale 0"},
        {"ventilazione: volume dato", voce("Ventilazione", {{"Volume", "120"}}), ""},
        // U typed or from the tables; a component brings its own.
        {"parete: U digitata 0", voce("Opachi", {{"Origine_Dei_Dati/Codice", "2"}, {"Trasmittanza_Termica/Valore", "0.000"}}),
         "zona \"Appartamento\", elemento opaco n. 1 (\"Parete sud\"): \"Trasmittanza termica\" manca o vale 0; inserire il "
         "valore nella pagina \"Componenti opachi verso ambiente esterno\"."},
        {"parete: U dai prospetti vuota", voce("Opachi", {{"Origine_Dei_Dati/Codice", "1"}, {"Trasmittanza_Termica/Valore", ""}}),
         "elemento opaco n. 1 (\"Parete sud\"): \"Trasmittanza termica\" manca o vale 0"},
        {"parete: U digitata", voce("Opachi", {{"Origine_Dei_Dati/Codice", "2"}, {"Trasmittanza_Termica/Valore", "0.350"}}), ""},
        {"parete da componente: U del componente", voce("Opachi", {{"Origine_Dei_Dati/Codice", "3"}, {"Trasmittanza_Termica/Valore", "0"}}), ""},
        {"pavimento: U digitata 0", voce("Pavimenti", {{"Origine_Dei_Dati/Codice", "1"}, {"Trasmittanza_Termica/Valore", "0.000"}}),
         "zona \"Appartamento\", pavimento n. 1: \"Trasmittanza termica\" manca o vale 0; inserire il valore nella pagina "
         "\"Pavimenti\"."},
        {"pavimento: U dai prospetti vuota", voce("Pavimenti", {{"Origine_Dei_Dati/Codice", "2"}, {"Trasmittanza_Termica/Valore", ""}}),
         "pavimento n. 1: \"Trasmittanza termica\" manca o vale 0"},
        {"pavimento: U digitata", voce("Pavimenti", {{"Origine_Dei_Dati/Codice", "3"}, {"Trasmittanza_Termica/Valore", "0.8"}}), ""},
        {"pavimento da componente: U del componente", voce("Pavimenti", {{"Origine_Dei_Dati/Codice", "4"}, {"Trasmittanza_Termica/Valore", "0"}}), ""},
        // The air change rate always; bve for mechanical ventilation; k where typed.
        {"ventilazione: ricambio 0", voce("Ventilazione", {{"Tasso_Ricambio_Aria", "0"}}),
         "zona \"Appartamento\", voce di ventilazione n. 1: \"Ricambio d'aria\" manca o vale 0; inserire il valore nella "
         "pagina \"Ventilazione\"."},
        {"ventilazione: ricambio vuoto", voce("Ventilazione", {{"Tasso_Ricambio_Aria", ""}}), "\"Ricambio d'aria\" manca o vale 0"},
        {"ventilazione: ricambio dato", voce("Ventilazione", {{"Tasso_Ricambio_Aria", "0.5"}}), ""},
        {"ventilazione meccanica: bve 0", voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "2"}, {"Bve", "0"}}),
         "voce di ventilazione n. 1: \"Fattore di correzione della temperatura, bve,k\" manca o vale 0"},
        {"ventilazione meccanica: bve dato", voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "3"}, {"Bve", "1"}}), ""},
        {"ventilazione naturale: nessun bve", voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "1"}, {"Bve", "0"}}), ""},
        {"ventilazione meccanica: k digitato vuoto",
         voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "3"}, {"Bve", "1"}, {"Ventilazione_Meccanica/Origine_K/Codice", "2"},
                               {"Ventilazione_Meccanica/Coefficiente_K", ""}}),
         "voce di ventilazione n. 1: \"Coefficiente di contemporaneità, k\" manca o vale 0"},
        {"ventilazione meccanica: k digitato",
         voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "2"}, {"Bve", "1"}, {"Ventilazione_Meccanica/Origine_K/Codice", "2"},
                               {"Ventilazione_Meccanica/Coefficiente_K", "0.6"}}),
         ""},
        {"ventilazione meccanica: k dal sistema scelto",
         voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "2"}, {"Bve", "1"}, {"Ventilazione_Meccanica/Origine_K/Codice", "1"},
                               {"Ventilazione_Meccanica/Coefficiente_K", "0"}}),
         ""},
        {"ventilazione naturale: nessun k",
         voce("Ventilazione", {{"Tipo_Ventilazione/Codice", "1"}, {"Ventilazione_Meccanica/Origine_K/Codice", "2"},
                               {"Ventilazione_Meccanica/Coefficiente_K", "0"}}),
         ""},
        // btr,x of an unconditioned space where it is typed.
        {"ambiente non climatizzato: btr,x digitato 0",
         voce("Ambienti_Non_Climatizzati", {{"Fattore_Di_Correzione_Btrx/Origine_Dei_Dati/Codice", "3"},
                                            {"Fattore_Di_Correzione_Btrx/Valore", "0"}}),
         "zona \"Appartamento\", ambiente non climatizzato n. 1: \"Fattore di correzione, btr,x\" manca o vale 0; inserire il "
         "valore nella pagina \"Ambienti non climatizzati\"."},
        {"ambiente non climatizzato: btr,x digitato vuoto",
         voce("Ambienti_Non_Climatizzati", {{"Fattore_Di_Correzione_Btrx/Origine_Dei_Dati/Codice", "3"},
                                            {"Fattore_Di_Correzione_Btrx/Valore", ""}}),
         "ambiente non climatizzato n. 1: \"Fattore di correzione, btr,x\" manca o vale 0"},
        {"ambiente non climatizzato: btr,x digitato",
         voce("Ambienti_Non_Climatizzati", {{"Fattore_Di_Correzione_Btrx/Origine_Dei_Dati/Codice", "3"},
                                            {"Fattore_Di_Correzione_Btrx/Valore", "0.8"}}),
         ""},
        {"ambiente non climatizzato: btr,x dalla zona",
         voce("Ambienti_Non_Climatizzati", {{"Fattore_Di_Correzione_Btrx/Origine_Dei_Dati/Codice", "4"},
                                            {"Fattore_Di_Correzione_Btrx/Valore", "0"}}),
         ""},
        {"apporti: nessuna unità immobiliare", voce("Apporti_Termici_Interni", {{"Numero_Unita", "0"}}),
         "zona \"Appartamento\", voce di apporti interni n. 1: \"Numero di unità immobiliari\" manca o vale 0; inserire il valore "
         "nella pagina \"Apporti termici interni\"."},
        {"apporti: superficie vuota, la zona con la sua",
         [&](const XmlNode& p) {
             aggiungi(generali(p), QStringLiteral("<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
                                                  "<Valore>90</Valore></Superficie_Utile>"));
             voce("Apporti_Termici_Interni", {{"Superficie_Utile_Di_Pavimento", ""}})(p);
         },
         "voce di apporti interni n. 1: \"Superficie utile di pavimento, Af\" manca o vale 0"},
        // An empty month is no output known to be nil: named, not read as 0.
        {"solare manuale senza nessun mese", solareManuale("1", QString(11, u' ')),
         "impianto solare termico: manca l'energia termica prodotta in tutti i mesi (inserimento manuale); inserirla nella "
         "pagina \"Solare termico\", anche 0 per un mese senza produzione."},
        {"solare manuale con due mesi vuoti", solareManuale("3", QStringLiteral(" 20 30 45 55 65 70 75 70 55 40 ")),
         "impianto solare termico: manca l'energia termica prodotta nei mesi di gennaio, dicembre (inserimento manuale)"},
        {"solare manuale con un mese di soli spazi", solareManuale("2", QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 \t")),
         "impianto solare termico: manca l'energia termica prodotta nel mese di dicembre (inserimento manuale)"},
        {"solare manuale con ogni mese, anche 0", solareManuale("1", QStringLiteral("0 0 45 55 65 70 75 70 55 40 0 0")), ""},
        {"solare non previsto con la griglia vuota", solareManuale("0", QString(11, u' ')), ""},
        // The site's altitude as the climate page stores it: typed by hand and
        // left empty it is named, never read as 0 m; 0 typed is a real altitude.
        {"altitudine manuale vuota", altitudine("Inserimento manuale", QString()),
         "dati climatici: manca l'altezza sul livello del mare (inserimento manuale); inserirla nella pagina \"Dati Climatici\"."},
        {"altitudine manuale di soli spazi", altitudine("Inserimento manuale", QStringLiteral("  ")),
         "dati climatici: manca l'altezza sul livello del mare"},
        {"altitudine manuale 0", altitudine("Inserimento manuale", QStringLiteral("0")), ""},
        {"altitudine del comune vuota", altitudine("Automatico", QString()), ""},
        // The zone's area sums its heating entries: one counting for cooling alone adds none.
        {"superficie utile nulla",
         [&](const XmlNode& p) {
             TrovaNodo(appartamento(p), QStringLiteral("Apporti_Termici_Interni"), QStringLiteral("Apporto"))
                 .UpdateChildContent(QStringLiteral("Riscaldamento"), QStringLiteral("False"));
         },
         "zona \"Appartamento\": la superficie utile di pavimento vale 0 m²; una zona climatizzata deve averne una maggiore di 0: "
         "inserirla nelle voci della pagina \"Apporti termici interni\"."},
        {"superficie utile inserita vuota",
         [&](const XmlNode& p) {
             aggiungi(generali(p), QStringLiteral("<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
                                                  "<Valore></Valore></Superficie_Utile>"));
         },
         "zona \"Appartamento\": la superficie utile di pavimento vale 0 m²; una zona climatizzata deve averne una maggiore di 0: "
         "inserirne il valore nella pagina \"Generale\" della zona."},
        // The per-mille share counts only where the indices are apportioned by tables.
        {"quota millesimale 0", millesimi("True", "2", QStringLiteral("0")),
         "zona \"Appartamento\": la quota millesimale manca o vale 0; inserire il valore nella pagina \"Generale\" della zona."},
        {"quota millesimale vuota", millesimi("True", "2", QString()), "zona \"Appartamento\": la quota millesimale manca o vale 0"},
        {"quota millesimale data", millesimi("True", "2", QStringLiteral("1000")), ""},
        {"ripartizione per potenza senza quota", millesimi("True", "1", QString()), ""},
        {"zona fuori classificazione senza quota", millesimi("False", "2", QStringLiteral("0")), ""},
        // A DHW entry takes the data of its way of calculation, as its page does.
        {"acs: Vw inserito 0", acs(3, QStringLiteral("<Vw>0</Vw>")),
         "zona \"Appartamento\", fabbisogno ACS \"Bagni\": il volume dell'acqua richiesta Vw manca o vale 0; inserire il valore "
         "nella pagina \"Fabbisogno ACS\"."},
        {"acs: Vw inserito vuoto", acs(3, QStringLiteral("<Vw></Vw>")), "il volume dell'acqua richiesta Vw manca o vale 0"},
        {"acs: Vw inserito", acs(3, QStringLiteral("<Vw>120</Vw>")), ""},
        {"acs: superficie 0 per un'abitazione", acs(1, QStringLiteral("<Numero_Unita>1</Numero_Unita><Superficie_Utile>0</Superficie_Utile><Vw>0</Vw>")),
         "fabbisogno ACS \"Bagni\": la superficie utile manca o vale 0"},
        {"acs: nessuna unità per un'abitazione", acs(1, QStringLiteral("<Numero_Unita>0</Numero_Unita><Superficie_Utile>90</Superficie_Utile>")),
         "fabbisogno ACS \"Bagni\": il numero di unità immobiliari manca o vale 0"},
        {"acs: nessun letto", acs(2, QStringLiteral("<Numero_Di_Letti>0</Numero_Di_Letti><Vw>0</Vw>")),
         "fabbisogno ACS \"Bagni\": il numero di letti manca o vale 0"},
        {"acs: Vw 0 calcolato dai letti", acs(2, QStringLiteral("<Numero_Di_Letti>12</Numero_Di_Letti><Vw>0</Vw>")), ""},
        // The pumps of a heating distribution, when present.
        {"pompa: potenza inserita 0", pompa("True", 2, QStringLiteral("0")),
         "distribuzione n. 1: la potenza elettrica della pompa manca o vale 0; inserire il valore nella pagina \"Tubazioni\"."},
        {"pompa: potenza inserita vuota", pompa("True", 2, QString()), "distribuzione n. 1: la potenza elettrica della pompa manca o vale 0"},
        {"pompa: potenza 0 se calcolata da portata e prevalenza", pompa("True", 1, QStringLiteral("0")), ""},
        {"pompa: portata 0", pompa("True", 1, QStringLiteral("0"), QStringLiteral("0")),
         "distribuzione n. 1: la portata d'acqua della pompa manca o vale 0"},
        {"pompa assente con potenza 0", pompa("False", 2, QStringLiteral("0")), ""},
        // The terminals' temperatures of the mean water temperature per
        // terminal: empty is none given, 0 °C a temperature.
        {"terminali: mandata vuota", temperatureTerminali(1, "UNI/TS 11300-2:2008  Appendice A.3.1", QString(), QStringLiteral("55")),
         "distribuzione n. 1: manca la temperatura di mandata dei terminali (Appendice A.3.1); inserirla nella pagina "
         "\"Tubazioni\"."},
        {"terminali: ritorno vuoto", temperatureTerminali(1, "UNI/TS 11300-2:2008  Appendice A.3.1", QStringLiteral("70"), QString()),
         "distribuzione n. 1: manca la temperatura di ritorno dei terminali"},
        {"terminali: 0 °C", temperatureTerminali(1, "UNI/TS 11300-2:2008  Appendice A.3.1", QStringLiteral("0"), QStringLiteral("0")), ""},
        {"temperatura media inserita: terminali vuoti", temperatureTerminali(2, "Inserimento manuale", QString(), QString()), ""},
        {"testo inserimento manuale sul codice dei terminali: terminali vuoti",
         temperatureTerminali(1, "Inserimento manuale", QString(), QString()), ""},
        // The mean water temperature typed: empty is none given, 0 °C a temperature.
        {"temperatura media inserita vuota", temperaturaMedia("riscaldamento", 2, "Inserimento manuale", QString()),
         "distribuzione n. 1: manca la temperatura media dell'acqua nelle tubazioni; inserirla nella pagina \"Tubazioni\"."},
        {"temperatura media del prospetto A.1 vuota",
         temperaturaMedia("riscaldamento", 3, "UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)", QString()),
         "distribuzione n. 1: manca la temperatura media dell'acqua nelle tubazioni"},
        {"temperatura media inserita 0 °C", temperaturaMedia("riscaldamento", 2, "Inserimento manuale", QStringLiteral("0")), ""},
        {"temperatura media dai terminali: media vuota non usata",
         temperaturaMedia("riscaldamento", 1, "UNI/TS 11300-2:2008  Appendice A.3.1", QString()), ""},
        {"distribuzione ACS dall'appendice A: temperatura media vuota",
         temperaturaMedia("acs", 1, "Inserimento manuale", QString()),
         "distribuzione ACS n. 1: manca la temperatura media dell'acqua nelle tubazioni; inserirla nella pagina "
         "\"Distribuzione\"."},
        {"distribuzione ACS dall'appendice A: temperatura media data",
         temperaturaMedia("acs", 1, "Inserimento manuale", QStringLiteral("45")), ""},
        {"circuito primario: temperatura media vuota", temperaturaMedia("primario", 1, "Inserimento manuale", QString()),
         "circuito primario ACS: manca la temperatura media dell'acqua nelle tubazioni; inserirla nella pagina "
         "\"Circuito primario\"."},
        {"pompa della distribuzione ACS: potenza 0", pompaAcs("Distribuzione><Zona", "Zona></Distribuzione", "True", QStringLiteral("0")),
         "distribuzione ACS n. 1: la potenza elettrica della pompa manca o vale 0; inserire il valore nella pagina \"Distribuzione\"."},
        {"pompa del circuito primario: potenza vuota",
         pompaAcs("Circuito_Primario><Circuito_Primario_Presente>True</Circuito_Primario_Presente", "Circuito_Primario", "True", QString()),
         "circuito primario ACS: la potenza elettrica della pompa manca o vale 0; inserire il valore nella pagina \"Circuito primario\"."},
        {"circuito primario assente con potenza 0",
         pompaAcs("Circuito_Primario><Circuito_Primario_Presente>False</Circuito_Primario_Presente", "Circuito_Primario", "True",
                  QStringLiteral("0")),
         ""},
        // The coefficients of a DHW network by the table's method: empty is
        // none given; 0 is a coefficient.
        {"distribuzione ACS dal prospetto 30: perdita vuota", reteAcs(2, QString(), QStringLiteral("0.5")),
         "distribuzione ACS n. 1: manca il coefficiente di perdita del prospetto 30; inserirlo nella pagina \"Distribuzione\"."},
        {"distribuzione ACS dal prospetto 30: recupero vuoto", reteAcs(2, QStringLiteral("0.08"), QString()),
         "distribuzione ACS n. 1: manca il coefficiente di recupero del prospetto 30"},
        {"distribuzione ACS dal prospetto 30: recupero 0", reteAcs(2, QStringLiteral("0.08"), QStringLiteral("0")), ""},
        {"distribuzione ACS dall'appendice A: coefficienti vuoti", reteAcs(1, QString(), QString()), ""},
        {"scaldacqua della zona dal prospetto 30: perdita vuota", scaldaAcqua("True", QString()),
         "zona \"Appartamento\", distribuzione ACS: manca il coefficiente di perdita del prospetto 30; inserirlo nella "
         "pagina \"Fabbisogno ACS\"."},
        {"zona senza scaldacqua: coefficienti non usati", scaldaAcqua("False", QString()), ""},
        // The recovery coefficient is a share of the losses: from 0 to 1.
        {"scaldacqua della zona: recupero oltre 1", scaldaAcqua("True", QStringLiteral("0.08"), QStringLiteral("9876543")),
         "zona \"Appartamento\", distribuzione ACS: il coefficiente di recupero del prospetto 30 vale 9876543, fuori "
         "dall'intervallo ammesso (da 0 a 1); correggerlo nella pagina \"Fabbisogno ACS\"."},
        {"scaldacqua della zona: recupero negativo", scaldaAcqua("True", QStringLiteral("0.08"), QStringLiteral("-507.37")),
         "zona \"Appartamento\", distribuzione ACS: il coefficiente di recupero del prospetto 30 vale -507,37"},
        {"scaldacqua della zona: recupero 1", scaldaAcqua("True", QStringLiteral("0.08"), QStringLiteral("1")), ""},
        {"distribuzione ACS dal prospetto 30: recupero 1,5", reteAcs(2, QStringLiteral("0.08"), QStringLiteral("1.5")),
         "distribuzione ACS n. 1: il coefficiente di recupero del prospetto 30 vale 1,5, fuori dall'intervallo ammesso "
         "(da 0 a 1); correggerlo nella pagina \"Distribuzione\"."},
        {"zona senza scaldacqua: recupero non usato", scaldaAcqua("False", QStringLiteral("0.08"), QStringLiteral("5")), ""},
        // The latitude emptied (another region chosen) is named, never read as the equator.
        {"latitudine vuota", latitudine(QString()),
         "dati climatici: manca la latitudine; inserirla nella pagina \"Dati Climatici\"."},
        {"latitudine 0", latitudine(QStringLiteral("0")), "dati climatici: manca la latitudine"},
        {"superficie utile inserita negativa",
         [&](const XmlNode& p) {
             aggiungi(generali(p), QStringLiteral("<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
                                                  "<Valore>-5</Valore></Superficie_Utile>"));
         },
         "zona \"Appartamento\": la superficie utile di pavimento vale -5 m²"},
        {"volume mancante", [&](const XmlNode& p) { generali(p).RemoveChild(QStringLiteral("Volume_Lordo")); },
         "zona \"Appartamento\": il volume lordo vale 0 m³; una zona climatizzata deve averne uno maggiore di 0."},
        {"volume negativo", [&](const XmlNode& p) { generali(p).UpdateChildContent(QStringLiteral("Volume_Lordo"), QStringLiteral("-1")); },
         "zona \"Appartamento\": il volume lordo vale -1 m³"},
        {"temperatura di riscaldamento mancante",
         [&](const XmlNode& p) { generali(p).GetChildWithTag(QStringLiteral("Temperatura_Interna")).RemoveChild(QStringLiteral("Riscaldamento")); },
         "zona \"Appartamento\": manca la temperatura interna di progetto per il riscaldamento."},
        {"temperatura di riscaldamento nulla",
         [&](const XmlNode& p) {
             TrovaNodo(generali(p), QStringLiteral("Temperatura_Interna"), QStringLiteral("Riscaldamento"))
                 .UpdateChildContent(QStringLiteral("Temperatura"), QStringLiteral("0"));
         },
         "zona \"Appartamento\": la temperatura interna di progetto per il riscaldamento vale 0 °C; deve essere maggiore di 0 °C e non superiore a 40 °C."},
        {"temperatura di raffrescamento oltre 40",
         [&](const XmlNode& p) {
             TrovaNodo(generali(p), QStringLiteral("Temperatura_Interna"), QStringLiteral("Raffrescamento"))
                 .UpdateChildContent(QStringLiteral("Temperatura"), QStringLiteral("45"));
         },
         "la temperatura interna di progetto per il raffrescamento vale 45 °C"},
        // The zones' section's own attributes are read as every element's.
        {"attributo della sezione delle zone",
         [&](const XmlNode& p) { TrovaNodo(p, QStringLiteral("Zone")).AddAttribute(QStringLiteral("Fattore"), QStringLiteral("nan")); },
         "zone: zone (fattore) vale \"nan\", che non è un numero."},
        {"identificativo della sezione delle zone",
         [&](const XmlNode& p) { TrovaNodo(p, QStringLiteral("Zone")).AddAttribute(QStringLiteral("id"), QStringLiteral("nan")); }, ""},
        {"superficie nan",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("nan")); },
         "zona \"Appartamento\", elemento \"Parete sud\": superficie vale \"nan\", che non è un numero."},
        {"superficie 1e308",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1e308")); },
         "zona \"Appartamento\", elemento \"Parete sud\": superficie vale \"1e308\", un numero fuori da ogni valore fisico."},
        {"esponente con la d oltre ogni valore",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral(" 2,5D12\t")); },
         "superficie vale \"2,5D12\", un numero fuori da ogni valore fisico."},
        // Numbers of nine whole digits at most are read without conversion; the
        // tenth digit goes through the full reading again.
        {"dieci cifre oltre il limite fisico",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("-0001000000000.5")); },
         "superficie vale \"-0001000000000.5\", un numero fuori da ogni valore fisico."},
        {"dieci cifre entro il limite fisico",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1000000000")); }, ""},
        {"nove cifre con zeri davanti",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("000999999999,9")); }, ""},
        // Plain decimals of nine characters and words are told at a glance; one
        // character more, or a first letter a non-number word starts with, takes
        // the full reading.
        {"nove caratteri entro il limite fisico",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("999999999")); }, ""},
        {"dieci caratteri appena oltre il limite fisico",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1000000001")); },
         "superficie vale \"1000000001\", un numero fuori da ogni valore fisico."},
        {"infinito per esteso",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("Infinity")); },
         "superficie vale \"Infinity\", che non è un numero."},
        {"infinito scritto da un altro programma",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1.#INF")); },
         "superficie vale \"1.#INF\", che non è un numero."},
        {"infinito con segno tra spazi",
         [&](const XmlNode& p) { parete(p).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("\n -INFINITY ")); },
         "superficie vale \"-INFINITY\", che non è un numero."},
        {"trasmittanza infinita",
         [&](const XmlNode& p) {
             parete(p).GetChildWithTag(QStringLiteral("Trasmittanza_Termica")).UpdateChildContent(QStringLiteral("Valore"), QStringLiteral("inf"));
         },
         "elemento \"Parete sud\": trasmittanza termica (valore) vale \"inf\", che non è un numero."},
        {"serie mensile con nan",
         [&](const XmlNode& p) {
             TrovaNodo(appartamento(p), QStringLiteral("Involucro"), QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"))
                 .GetChildWithTag(QStringLiteral("Asol"))
                 .UpdateAttribute(QStringLiteral("mar"), QStringLiteral("NaN"));
         },
         "elemento \"Finestra sud\": asol (marzo) vale \"NaN\", che non è un numero."},
        // Without them the zone would be calculated with no capacity (utilisation
        // factor 1) or no internal gains: a need too high, with "OK".
        {"nessun elemento di capacità termica",
         [&](const XmlNode& p) {
             const XmlNode capacita = TrovaNodo(appartamento(p), QStringLiteral("Involucro"), QStringLiteral("Capacita_Termica"));
             while (capacita.GetNumChildren() > 0)
                 capacita.RemoveChildByIndex(0);
         },
         "zona \"Appartamento\": non ha nessun elemento di capacità termica; inserirlo nella pagina \"Capacità termica\"."},
        {"sezione di capacità termica assente",
         [&](const XmlNode& p) {
             appartamento(p).GetChildWithTag(QStringLiteral("Involucro")).RemoveChild(QStringLiteral("Capacita_Termica"));
         },
         "zona \"Appartamento\": non ha nessun elemento di capacità termica; inserirlo nella pagina \"Capacità termica\"."},
        {"superficie utile inserita e nessuna voce di apporti interni",
         [&](const XmlNode& p) {
             aggiungi(generali(p), QStringLiteral("<Superficie_Utile><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
                                                  "<Valore>90</Valore></Superficie_Utile>"));
             const XmlNode apporti = appartamento(p).GetChildWithTag(QStringLiteral("Apporti_Termici_Interni"));
             while (apporti.GetNumChildren() > 0)
                 apporti.RemoveChildByIndex(0);
             apporti.NewChild(QStringLiteral("Apporto")); // what an empty page writes
         },
         "zona \"Appartamento\": non ha nessuna voce di apporti termici interni; inserirla nella pagina "
         "\"Apporti termici interni\"."},
        // Without one the zone would lose no heat by air change (Hve 0).
        {"nessuna voce di ventilazione",
         [&](const XmlNode& p) {
             const XmlNode ventilazione = appartamento(p).GetChildWithTag(QStringLiteral("Ventilazione"));
             while (ventilazione.GetNumChildren() > 0)
                 ventilazione.RemoveChildByIndex(0);
             ventilazione.NewChild(QStringLiteral("Zona_Ventilazione")); // what an empty page writes
         },
         "zona \"Appartamento\": non ha nessuna voce di ventilazione; inserirla nella pagina \"Ventilazione\"."},
        {"sezione di ventilazione assente",
         [&](const XmlNode& p) { appartamento(p).RemoveChild(QStringLiteral("Ventilazione")); },
         "zona \"Appartamento\": non ha nessuna voce di ventilazione; inserirla nella pagina \"Ventilazione\"."},
        {"zona non climatizzata senza ventilazione",
         [&](const XmlNode& p) { appartamento(p).NextSibling().RemoveChild(QStringLiteral("Ventilazione")); }, ""},
        {"zona non climatizzata senza capacità né apporti",
         [&](const XmlNode& p) {
             const XmlNode cantina = appartamento(p).NextSibling();
             cantina.RemoveChild(QStringLiteral("Apporti_Termici_Interni"));
         },
         ""},
        {"nessuna zona climatizzata",
         [&](const XmlNode& p) { generali(p).UpdateChildContent(QStringLiteral("Zona_Climatizzata"), QStringLiteral("False")); },
         "il progetto non ha nessuna zona climatizzata."},
        {"rendimento di emissione oltre 1", [&](const XmlNode& p) { sottosistema(p, QStringLiteral("1.2"), QStringLiteral("0.95")); },
         "zona \"Appartamento\", sottosistema di emissione n. 1: il rendimento di emissione inserito vale 1,2; deve essere maggiore di 0 e non superiore a 1."},
        {"rendimento di regolazione nullo", [&](const XmlNode& p) { sottosistema(p, QStringLiteral("0.95"), QStringLiteral("0")); },
         "sottosistema di emissione n. 1: il rendimento di regolazione inserito vale 0;"},
        // A box the page emptied is written empty: missing, not a 0 typed.
        {"rendimento di regolazione svuotato", [&](const XmlNode& p) { sottosistema(p, QStringLiteral("0.95"), QString()); },
         "zona \"Appartamento\", sottosistema di emissione n. 1: il rendimento di regolazione non è inserito; deve essere "
         "maggiore di 0 e non superiore a 1."},
        {"rendimenti di emissione e regolazione validi", [&](const XmlNode& p) { sottosistema(p, QStringLiteral("1"), QStringLiteral("0.93")); }, ""},
        {"rendimento di distribuzione nullo",
         [&](const XmlNode& p) {
             aggiungi(p, QStringLiteral("<Distribuzione><Rete><Modalita_Funzionamento><Codice>1</Codice></Modalita_Funzionamento>"
                                        "<Rendimento_Distribuzione><Metodo_Di_Calcolo><Codice>3</Codice></Metodo_Di_Calcolo>"
                                        "<Inserimento_Manuale><Riscaldamento>0</Riscaldamento></Inserimento_Manuale>"
                                        "</Rendimento_Distribuzione></Rete></Distribuzione>"));
         },
         "distribuzione n. 1: il rendimento di distribuzione inserito vale 0;"},
        {"rendimento di distribuzione svuotato",
         [&](const XmlNode& p) {
             aggiungi(p, QStringLiteral("<Distribuzione><Rete><Modalita_Funzionamento><Codice>1</Codice></Modalita_Funzionamento>"
                                        "<Rendimento_Distribuzione><Metodo_Di_Calcolo><Codice>3</Codice></Metodo_Di_Calcolo>"
                                        "<Inserimento_Manuale><Riscaldamento /></Inserimento_Manuale>"
                                        "</Rendimento_Distribuzione></Rete></Distribuzione>"));
         },
         "distribuzione n. 1: il rendimento di distribuzione non è inserito;"},
        {"rendimento di distribuzione da prospetto svuotato",
         [&](const XmlNode& p) {
             aggiungi(p, QStringLiteral("<Distribuzione><Rete><Modalita_Funzionamento><Codice>1</Codice></Modalita_Funzionamento>"
                                        "<Rendimento_Distribuzione><Metodo_Di_Calcolo><Codice>1</Codice></Metodo_Di_Calcolo>"
                                        "<Valori_Da_Prospetti><Riscaldamento><Valore /></Riscaldamento></Valori_Da_Prospetti>"
                                        "</Rendimento_Distribuzione></Rete></Distribuzione>"));
         },
         "distribuzione n. 1: il rendimento di distribuzione non è inserito;"},
        {"caldaia con rendimento nullo", [&](const XmlNode& p) { caldaia(p, QStringLiteral("0")); },
         "generatore (riscaldamento): il rendimento di generazione a potenza nominale (%) inserito vale 0; deve essere maggiore di 0 e non superiore a 120."},
        {"caldaia a condensazione oltre 100", [&](const XmlNode& p) { caldaia(p, QStringLiteral("107")); }, ""},
        {"codice di subalterno lungo",
         [&](const XmlNode& p) { aggiungi(generali(p), QStringLiteral("<Subalterno><Codice>12345678901234</Codice></Subalterno>")); }, ""},
        {"numeri di telefono nei dati del progettista",
         [&](const XmlNode& p) { aggiungi(p, QStringLiteral("<Dati_Progettista><Telefono>3331234567</Telefono></Dati_Progettista>")); }, ""},
        {"caldaia senza potenza: la dice il passo di generazione", [&](const XmlNode& p) {
             caldaia(p, QStringLiteral("0"));
             TrovaNodo(p, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"), QStringLiteral("Calcolo_Direttiva"))
                 .UpdateChildContent(QStringLiteral("Potenza_Termica_Utile"), QStringLiteral("0"));
         }, ""},
    };
    // Plant steps that do nothing: the plant checks apply only when the run has them.
    auto passoVuoto = [](ContestoPasso&) { return true; };
    auto conImpianto = [&] {
        agganci.EnergiaTermicaUtileEffettiva = agganci.FabbisognoTermico = agganci.Generazione = agganci.AcquaCaldaSanitaria =
            passoVuoto;
    };
    for (const Caso& c : casi) {
        SetUp();
        conImpianto();
        messaggi.ClearReportlist();
        // The results of an earlier run must survive a refusal.
        ambiente.Risultati.NewChild(QStringLiteral("Versione"), QStringLiteral("precedente"));
        ambiente.StruttureProgetto = XmlNode();
        c.guasta(ambiente.Progetto);
        const bool atteso = *c.testo == '\0';
        EXPECT_EQ(EseguiControlloCalcolo(ambiente), atteso) << c.nome << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
        if (atteso) {
            EXPECT_EQ(messaggi.Testi(), QList<QString>({QStringLiteral("Controllo/Calcolo OK")})) << c.nome;
            continue;
        }
        ASSERT_EQ(messaggi.Numero(), 1) << c.nome << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
        EXPECT_EQ(messaggi.Righe()[0].tipo, TipoMessaggio::Errore) << c.nome;
        EXPECT_TRUE(messaggi.Righe()[0].testo.startsWith(QStringLiteral("Controllo/Calcolo interrotto: "))) << c.nome;
        EXPECT_TRUE(messaggi.Righe()[0].testo.contains(QString::fromUtf8(c.testo)))
            << c.nome << ": " << aiuti::s(messaggi.Righe()[0].testo);
        EXPECT_EQ(aiuti::tagFigli(ambiente.Risultati), QStringList({"Versione"})) << c.nome;
        EXPECT_EQ(ambiente.Risultati.GetChildContent(QStringLiteral("Versione")), QStringLiteral("precedente")) << c.nome;
    }

    // Several faults: one message each.
    SetUp();
    messaggi.ClearReportlist();
    generali(ambiente.Progetto).RemoveChild(QStringLiteral("Volume_Lordo"));
    parete(ambiente.Progetto).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("nan"));
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_EQ(messaggi.Numero(), 2) << aiuti::s(messaggi.Testi().join(u'\n'));

    // One faulty text shared by two values (a copy shares its characters), and
    // a sound one shared around them: each fault is told where it stands.
    SetUp();
    messaggi.ClearReportlist();
    const QString guasto = QStringLiteral("nan");
    const QString buono = QStringLiteral("12");
    parete(ambiente.Progetto).UpdateChildContent(QStringLiteral("Superficie"), buono);
    parete(ambiente.Progetto).GetChildWithTag(QStringLiteral("Trasmittanza_Termica")).UpdateChildContent(QStringLiteral("Valore"), guasto);
    const XmlNode finestra =
        TrovaNodo(appartamento(ambiente.Progetto), QStringLiteral("Involucro"), QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"));
    finestra.UpdateChildContent(QStringLiteral("Superficie_Serramento"), buono);
    finestra.GetChildWithTag(QStringLiteral("Asol")).UpdateAttribute(QStringLiteral("mar"), guasto);
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    ASSERT_EQ(messaggi.Numero(), 2) << aiuti::s(messaggi.Testi().join(u'\n'));
    EXPECT_TRUE(messaggi.Righe()[0].testo.contains(QStringLiteral("elemento \"Parete sud\": trasmittanza termica (valore) vale \"nan\"")))
        << aiuti::s(messaggi.Righe()[0].testo);
    EXPECT_TRUE(messaggi.Righe()[1].testo.contains(QStringLiteral("elemento \"Finestra sud\": asol (marzo) vale \"nan\"")))
        << aiuti::s(messaggi.Righe()[1].testo);

    // Inside the window the C library reads numbers with the user's separator:
    // a stored "1.5e400" is still beyond sense there.
    const std::string prima = setlocale(LC_NUMERIC, nullptr);
    if (setlocale(LC_NUMERIC, "it_IT.UTF-8")) {
        SetUp();
        messaggi.ClearReportlist();
        parete(ambiente.Progetto).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1.5e400"));
        EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
        EXPECT_TRUE(messaggi.Testi().join(u'\n').contains(QStringLiteral("un numero fuori da ogni valore fisico")))
            << aiuti::s(messaggi.Testi().join(u'\n'));
        setlocale(LC_NUMERIC, prima.c_str());
    }
}

// Every number of every storage the losses read, against the range its page
// accepts (one table for both), in every mode that writes it: a value no tank
// has, read from a file, is named with the storage and the page and nothing is
// calculated; one inside the range passes. Then a fuel without its heating
// value: the run goes on (the quantity of fuel is what it cannot give) and
// the check names what to type.
TEST_F(ControlloCalcolo, AccumuliFuoriIntervalloEPotereCalorifico)
{
    auto passoVuoto = [](ContestoPasso&) { return true; };
    auto conImpianto = [&] {
        agganci.EnergiaTermicaUtileEffettiva = agganci.FabbisognoTermico = agganci.Generazione = agganci.AcquaCaldaSanitaria =
            passoVuoto;
    };
    struct Accumulo
    {
        const char* sezione; // "" : the project's own storage
        const char* nome;
        const char* pagina;
    };
    const Accumulo accumuli[] = {{"", "accumulo del riscaldamento", "Accumulo"},
                                 {"Acqua_Calda_Sanitaria", "accumulo dell'acqua calda sanitaria", "Accumulo"},
                                 {"Solare_Termico", "accumulo dell'impianto solare termico", "Accumulo solare"}};
    // A storage as its page writes it in the mode given (1 formula, 2 Kboll
    // typed): the boxes that mode hides are empty.
    const auto scrivi = [](const XmlNode& progetto, const Accumulo& a, int modo, const IntervalloAccumulo& i, const QString& valore) {
        XmlNode padre = progetto;
        if (*a.sezione) {
            progetto.RemoveChild(QString::fromLatin1(a.sezione));
            padre = progetto.NewChild(QString::fromLatin1(a.sezione));
        } else {
            progetto.RemoveChild(QStringLiteral("Accumulo"));
        }
        const XmlNode accumulo = padre.NewChild(QStringLiteral("Accumulo"));
        accumulo.NewChild(QStringLiteral("Accumulo_SiNo"), QStringLiteral("True"));
        const XmlNode perdite = accumulo.NewChild(QStringLiteral("Perdite_Accumulo"));
        const bool orarie = i.modo == IntervalloAccumulo::Modo::PerditeOrarie;
        perdite.NewChild(QStringLiteral("Origine_Dei_Dati")).NewChild(QStringLiteral("Codice"), orarie ? QStringLiteral("2") : QStringLiteral("1"));
        const XmlNode k = perdite.NewChild(QStringLiteral("Calcolo_KBoll"));
        k.NewChild(QStringLiteral("Origine_Dei_Dati")).NewChild(QStringLiteral("Codice"), QString::number(modo));
        const bool formula = modo == 1 && !orarie;
        k.NewChild(QStringLiteral("Superficie_Esterna"), formula ? QStringLiteral("2.5") : QString());
        k.NewChild(QStringLiteral("Spessore_Isolante_Acc"), formula ? QStringLiteral("0.05") : QString());
        k.NewChild(QStringLiteral("Conduttivita_Isolante"), formula ? QStringLiteral("0.04") : QString());
        k.NewChild(QStringLiteral("KBoll"), orarie ? QString() : QStringLiteral("2"));
        perdite.NewChild(QStringLiteral("TMedia_Accumulo"), orarie ? QString() : QStringLiteral("60"));
        perdite.NewChild(QStringLiteral("T_Ambiente"), orarie ? QString() : QStringLiteral("20"));
        perdite.NewChild(QStringLiteral("In_Ambiente_Non_Risc"), QStringLiteral("False"));
        perdite.NewChild(QStringLiteral("Perdite_Orarie_Accumulo"), orarie ? QStringLiteral("50") : QString());
        XmlNode foglia = perdite;
        for (const QString& passo : QString::fromLatin1(i.percorso).split(u'/'))
            foglia = foglia.GetChildWithTag(passo);
        foglia.SetContent(valore);
    };
    int rifiutati = 0;
    for (const Accumulo& a : accumuli)
        for (const IntervalloAccumulo& i : IntervalliAccumulo())
            for (const int modo : {1, 2}) {
                // The formula's boxes are read with Ust from the formula alone.
                if (i.modo == IntervalloAccumulo::Modo::FormulaUst && modo != 1)
                    continue;
                // The solar storage's losses are always computed.
                if (i.modo == IntervalloAccumulo::Modo::PerditeOrarie && a.pagina == accumuli[2].pagina)
                    continue;
                const double fuori = static_cast<double>(i.massimo) * 10.0;
                for (const double valore : {fuori, (static_cast<double>(i.minimo) + i.massimo) / 2.0}) {
                    const bool rifiutato = valore == fuori;
                    SCOPED_TRACE(std::string(a.nome) + " " + i.percorso + " modo " + std::to_string(modo) + " " + std::to_string(valore));
                    SetUp();
                    conImpianto();
                    messaggi.ClearReportlist();
                    scrivi(ambiente.Progetto, a, modo, i, QString::number(valore, 'f', 2));
                    EXPECT_EQ(EseguiControlloCalcolo(ambiente), !rifiutato) << aiuti::s(messaggi.Testi().join(u'\n'));
                    if (!rifiutato)
                        continue;
                    ++rifiutati;
                    ASSERT_EQ(messaggi.Numero(), 1) << aiuti::s(messaggi.Testi().join(u'\n'));
                    const QString testo = messaggi.Righe()[0].testo;
                    EXPECT_TRUE(testo.startsWith(QStringLiteral("Controllo/Calcolo interrotto: %1: \"%2\" vale ")
                                                     .arg(QString::fromUtf8(a.nome), QString::fromUtf8(i.campo))))
                        << aiuti::s(testo);
                    EXPECT_TRUE(testo.endsWith(QStringLiteral("fuori dall'intervallo ammesso (%1 %2 a %3); correggerlo nella pagina \"%4\".")
                                                   .arg(i.zeroMancante ? QStringLiteral("oltre") : QStringLiteral("da"),
                                                        QString::number(static_cast<qlonglong>(i.minimo)),
                                                        QString::number(static_cast<qlonglong>(i.massimo)),
                                                        QString::fromUtf8(a.pagina))))
                        << aiuti::s(testo);
                }
            }
    // The issue's tank: 9 876 543 °C with Kboll typed.
    EXPECT_EQ(rifiutati, 3 * (3 + 2 * 3) + 2 * 2);
    SetUp();
    conImpianto();
    messaggi.ClearReportlist();
    scrivi(ambiente.Progetto, accumuli[0], 2, *IntervalloAccumuloDi("TMedia_Accumulo"), QStringLiteral("9876543"));
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_TRUE(messaggi.Testi().join(u'\n').contains(QStringLiteral(
        "accumulo del riscaldamento: \"Temperatura media dell'acqua nell'accumulo [°C]\" vale 9876543, fuori dall'intervallo "
        "ammesso (da -10 a 100)")))
        << aiuti::s(messaggi.Testi().join(u'\n'));

    // A fuel without its heating value, as the choice "Biomasse" leaves it.
    const auto generatore = [](const XmlNode& progetto, const QString& potere) {
        progetto.RemoveChild(QStringLiteral("Generatore"));
        progetto.AddChildTree(aiuti::daTesto(
            QStringLiteral("<Generatore><Combinato>True</Combinato><Generatore_Dedicato_Acs>False</Generatore_Dedicato_Acs>"
                           "<Riscaldamento><Metodo_calcolo_perdite><Codice>1</Codice></Metodo_calcolo_perdite>"
                           "<Calcolo_Rendimenti_Precalcolati><Vettore_Energetico><Tipo_Combustibile><Codice>5</Codice>"
                           "<Descrizione>Biomasse</Descrizione></Tipo_Combustibile>"
                           "<Fattore_Conversione_Energia_Primaria>0.0000</Fattore_Conversione_Energia_Primaria>"
                           "<Potere_Calorifico_Inferiore>%1</Potere_Calorifico_Inferiore></Vettore_Energetico>"
                           "</Calcolo_Rendimenti_Precalcolati></Riscaldamento></Generatore>")
                .arg(potere)));
    };
    for (const char* potere : {"", "0", "4.9"}) {
        SCOPED_TRACE(potere);
        SetUp();
        conImpianto();
        messaggi.ClearReportlist();
        generatore(ambiente.Progetto, QString::fromLatin1(potere));
        EXPECT_TRUE(EseguiControlloCalcolo(ambiente)) << aiuti::s(messaggi.Testi().join(u'\n'));
        const QStringList avvisi = messaggi.Testi().filter(QStringLiteral("potere calorifico"));
        if (QLatin1String(potere) == QLatin1String("4.9")) {
            EXPECT_EQ(avvisi, QStringList());
            continue;
        }
        ASSERT_EQ(avvisi.size(), 1) << aiuti::s(messaggi.Testi().join(u'\n'));
        EXPECT_EQ(avvisi[0], QStringLiteral("Generatore (riscaldamento): manca il potere calorifico inferiore del combustibile "
                                            "\"Biomasse\"; il fabbisogno di combustibile non è calcolato. Inserirlo nella "
                                            "pagina del generatore."));
    }
}

// The terminals' electric power of an emission sub-system is read by the
// calculation whichever origin filled it (the table's or typed) while the
// auxiliaries are present: a power no terminal has, read from a file, is
// named in both origins; one in range passes, and so does any without
// auxiliaries.
TEST_F(ControlloCalcolo, FabbisognoElettricoTerminaliInOgniOrigine)
{
    auto passoVuoto = [](ContestoPasso&) { return true; };
    const double fuori = static_cast<double>(kMassimoFabbisogniElettriciEmissione) * 10.0;
    int rifiutati = 0;
    for (const char* origine : {"1", "2"})
        for (const bool presenti : {true, false})
            for (const double w : {fuori, 150.0}) {
                SCOPED_TRACE(std::string("origine ") + origine + (presenti ? " con" : " senza") + " ausiliari "
                             + std::to_string(w));
                SetUp();
                agganci.EnergiaTermicaUtileEffettiva = agganci.FabbisognoTermico = passoVuoto;
                messaggi.ClearReportlist();
                const XmlNode zona = TrovaNodo(ambiente.Progetto, QStringLiteral("Zone"), QStringLiteral("Zona"));
                zona.RemoveChild(QStringLiteral("Emissione_Regolazione"));
                zona.AddChildTree(aiuti::daTesto(
                    QStringLiteral("<Emissione_Regolazione><Sottosistema><Emissione><Origine_Dei_Dati><Codice>1</Codice>"
                                   "</Origine_Dei_Dati><Ausiliari><Ausiliari_Presenti>%1</Ausiliari_Presenti>"
                                   "<Origine_Dei_Dati><Codice>%2</Codice></Origine_Dei_Dati>"
                                   "<Fabbisogni_Elettrici>%3</Fabbisogni_Elettrici></Ausiliari></Emissione>"
                                   "</Sottosistema></Emissione_Regolazione>")
                        .arg(presenti ? QStringLiteral("True") : QStringLiteral("False"), QString::fromLatin1(origine),
                             QString::number(w, 'f', 1))));
                const bool rifiutato = presenti && w == fuori;
                EXPECT_EQ(EseguiControlloCalcolo(ambiente), !rifiutato) << aiuti::s(messaggi.Testi().join(u'\n'));
                if (!rifiutato)
                    continue;
                ++rifiutati;
                ASSERT_EQ(messaggi.Numero(), 1) << aiuti::s(messaggi.Testi().join(u'\n'));
                EXPECT_TRUE(messaggi.Righe()[0].testo.endsWith(
                    QStringLiteral("sottosistema di emissione n. 1: il fabbisogno elettrico dei terminali vale 99999990 W, "
                                   "fuori dall'intervallo ammesso (da 0 a 9999999 W); correggerlo nella pagina "
                                   "\"Emissione e regolazione\".")))
                    << aiuti::s(messaggi.Righe()[0].testo);
            }
    EXPECT_EQ(rifiutati, 2);
}

// A required box is named in whichever conditioned zone holds it: here a copy
// of the flat ("Mansarda") after the unconditioned cellar, the flat itself
// sound, each kind of list element in turn.
TEST_F(ControlloCalcolo, CaselleRichiesteInUnaZonaSuccessiva)
{
    struct Caso
    {
        const char* nome;
        const char* lista;
        Caselle caselle;
        const char* testo; // "" : accepted
    };
    const Caso casi[] = {
        {"ventilazione: volume 0", "Ventilazione", {{"Volume", "0"}},
         "zona \"Mansarda\", voce di ventilazione n. 1: \"Volume netto, V\" manca o vale 0; inserire il valore nella pagina "
         "\"Ventilazione\"."},
        {"ventilazione meccanica: k digitato 0", "Ventilazione",
         {{"Tipo_Ventilazione/Codice", "2"}, {"Bve", "1"}, {"Ventilazione_Meccanica/Origine_K/Codice", "2"},
          {"Ventilazione_Meccanica/Coefficiente_K", "0"}},
         "zona \"Mansarda\", voce di ventilazione n. 1: \"Coefficiente di contemporaneità, k\" manca o vale 0"},
        {"apporti: unità vuote", "Apporti_Termici_Interni", {{"Numero_Unita", ""}},
         "zona \"Mansarda\", voce di apporti interni n. 1: \"Numero di unità immobiliari\" manca o vale 0"},
        {"parete: superficie negativa", "Opachi", {{"Superficie", "-3"}},
         "zona \"Mansarda\", elemento opaco n. 1 (\"Parete sud\"): \"Superficie\" manca o vale 0; inserire il valore nella "
         "pagina \"Componenti opachi verso ambiente esterno\"."},
        {"parete: U digitata 0", "Opachi", {{"Origine_Dei_Dati/Codice", "2"}, {"Trasmittanza_Termica/Valore", "0"}},
         "zona \"Mansarda\", elemento opaco n. 1 (\"Parete sud\"): \"Trasmittanza termica\" manca o vale 0"},
        {"parete: Fr con la virgola a 0", "Opachi", {{"Esposizione/Codice", "7"}, {"Fr", "0,0"}},
         "zona \"Mansarda\", elemento opaco n. 1 (\"Parete sud\"): \"Fattore di forma tra componente e volta celeste, Fr\""},
        {"finestra: nessun serramento", "Trasparenti", {{"Numero_Serramenti", "0"}},
         "zona \"Mansarda\", elemento trasparente n. 1 (\"Finestra sud\"): \"Numero serramenti\" manca o vale 0"},
        {"ponte termico: lunghezza vuota", "Ponti_Termici", {{"Lunghezza_PT", ""}},
         "zona \"Mansarda\", ponte termico n. 1: \"Lunghezza\" manca o vale 0; inserire il valore nella pagina \"Ponti termici\"."},
        {"ponte termico: lunghezza negativa", "Ponti_Termici", {{"Lunghezza_PT", "-2"}}, ""},
        {"pavimento: superficie 0", "Pavimenti", {{"Superficie", "0"}},
         "zona \"Mansarda\", pavimento n. 1: \"Superficie disperdente del pavimento\" manca o vale 0"},
        {"pavimento: U dai prospetti 0", "Pavimenti", {{"Origine_Dei_Dati/Codice", "2"}, {"Trasmittanza_Termica/Valore", "0.00"}},
         "zona \"Mansarda\", pavimento n. 1: \"Trasmittanza termica\" manca o vale 0"},
        {"ambiente non climatizzato: btr,x digitato vuoto", "Ambienti_Non_Climatizzati",
         {{"Fattore_Di_Correzione_Btrx/Origine_Dei_Dati/Codice", "3"}, {"Fattore_Di_Correzione_Btrx/Valore", ""}},
         "zona \"Mansarda\", ambiente non climatizzato n. 1: \"Fattore di correzione, btr,x\" manca o vale 0"},
        {"capacità: superficie 0", "Capacita_Termica", {{"Superficie", "0"}},
         "zona \"Mansarda\", elemento di capacità termica n. 1: \"Superficie di involucro\" manca o vale 0; inserire il valore "
         "nella pagina \"Capacità termica\"."},
        // A box that holds elements of its own is read by its own text all the same.
        {"parete: superficie 0 con un elemento dentro", "Opachi", {{"Superficie", "0"}, {"Superficie/Nota", "misurata"}},
         "zona \"Mansarda\", elemento opaco n. 1 (\"Parete sud\"): \"Superficie\" manca o vale 0"},
        {"parete: superficie data", "Opachi", {{"Superficie", "14.5"}}, ""},
    };
    for (const Caso& c : casi) {
        SetUp();
        messaggi.ClearReportlist();
        const XmlNode zone = TrovaNodo(ambiente.Progetto, QStringLiteral("Zone"));
        ASSERT_TRUE(zone.AddChildTree(zone.FirstChild()));
        const XmlNode mansarda = zone.LastChild();
        ASSERT_TRUE(mansarda.SetAttributeValue(0, QStringLiteral("Mansarda")));
        mansarda.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Mansarda"));
        scriviCaselle(mansarda, c.lista, c.caselle);
        const bool atteso = *c.testo == '\0';
        EXPECT_EQ(EseguiControlloCalcolo(ambiente), atteso) << c.nome << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
        if (atteso)
            continue;
        ASSERT_EQ(messaggi.Numero(), 1) << c.nome << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
        EXPECT_TRUE(messaggi.Contiene(QStringLiteral("Controllo/Calcolo interrotto: ") + QString::fromUtf8(c.testo), TipoMessaggio::Errore))
            << c.nome << ": " << aiuti::s(messaggi.Righe()[0].testo);
    }
}

// The building's typed volume and useful area set its indices: when they no
// longer match its conditioned zones (zones added or duplicated afterwards)
// the run goes on but says so, naming both figures and the page.
TEST_F(ControlloCalcolo, TotaliDellEdificioDiversiDalleZone)
{
    // Figures in the user's form.
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    // The zone "Appartamento": 150 m³, its gains entry 50 m² for heating.
    struct Caso
    {
        const char* nome;
        const char* volume;
        int origineArea; // 1 typed, 2 sum of the zones
        const char* area;
        QStringList avvisi;
        bool zonaSenzaVolume = false; // a zone outside the classification need not give it
    };
    const QString pagina = QStringLiteral("nella pagina \"Generale\" (Progetto > Generale).");
    const Caso casi[] = {
        {"uguali", "150", 1, "50", {}},
        {"entro l'1 %", "151.4", 1, "49.6", {}},
        {"volume oltre l'1 %",
         "520",
         1,
         "50",
         {QStringLiteral("Attenzione! Il volume lordo riscaldato dell'edificio (520,00 m³) differisce di oltre l'1 % dalla "
                         "somma dei volumi lordi delle zone climatizzate (150,00 m³): verificarlo e correggerlo ")
          + pagina}},
        {"superficie oltre l'1 %",
         "150",
         1,
         "3480",
         {QStringLiteral("Attenzione! La superficie utile dell'edificio (3480,00 m²) differisce di oltre l'1 % dalla somma "
                         "delle superfici utili delle zone climatizzate (50,00 m²): verificarla e correggerla ")
          + pagina}},
        {"superficie calcolata dalle zone", "150", 2, "3480", {}},
        {"volume nullo", "0", 1, "50", {QStringLiteral("Attenzione! Il volume lordo riscaldato dell'edificio (0,00 m³)")}},
        {"volume mai scritto", "", 1, "50", {}},
        {"zona senza volume", "520", 1, "50", {}, true},
    };
    for (const Caso& c : casi) {
        SetUp();
        messaggi.ClearReportlist();
        XmlNode edificio = ambiente.Progetto.GetChildWithTag(QStringLiteral("Edificio"));
        if (!edificio)
            edificio = ambiente.Progetto.NewChild(QStringLiteral("Edificio"));
        edificio.RemoveChild(QStringLiteral("Volume_Lordo"));
        edificio.RemoveChild(QStringLiteral("Superficie_Utile"));
        edificio.NewChild(QStringLiteral("Volume_Lordo"), QString::fromUtf8(c.volume));
        if (c.zonaSenzaVolume) {
            const XmlNode dg = TrovaNodo(ambiente.Progetto, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Dati_Generali"));
            dg.UpdateChildContent(QStringLiteral("Classificazione"), QStringLiteral("False"));
            dg.RemoveChild(QStringLiteral("Volume_Lordo"));
        }
        edificio.AddChildTree(aiuti::daTesto(QStringLiteral("<Superficie_Utile><Origine_Dei_Dati><Codice>%1</Codice>"
                                                            "</Origine_Dei_Dati><Valore>%2</Valore></Superficie_Utile>")
                                                 .arg(c.origineArea)
                                                 .arg(QString::fromUtf8(c.area))));
        EXPECT_TRUE(EseguiControlloCalcolo(ambiente)) << c.nome << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
        const QList<QString> avvisi = messaggi.Testi(TipoMessaggio::Avviso);
        ASSERT_EQ(avvisi.size(), c.avvisi.size()) << c.nome << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
        for (qsizetype i = 0; i < avvisi.size(); ++i)
            EXPECT_TRUE(avvisi[i].startsWith(c.avvisi[i])) << c.nome << ": " << aiuti::s(avvisi[i]);
        EXPECT_TRUE(messaggi.Testi().contains(QStringLiteral("Controllo/Calcolo OK"))) << c.nome;
    }
}

TEST_F(ControlloCalcolo, SenzaValoriClimatici)
{
    ambiente.Progetto.GetChildWithTag(QStringLiteral("Dati_Climatici")).RemoveChild(QStringLiteral("Valori"));
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("mancano i dati climatici del progetto"), TipoMessaggio::Errore));
}

TEST_F(ControlloCalcolo, CodiceProcedura)
{
    struct Caso
    {
        const char* codice;
        int atteso;
    };
    const Caso casi[] = {{"0", 1}, {"", 1}, {"150", 1}, {"abc", 1}, {"2", 2}, {"3.5", 4}, {"2.5", 2}, {"99", 99}};
    for (const Caso& c : casi) {
        procedura(QString::fromLatin1(c.codice));
        ASSERT_TRUE(EseguiControlloCalcolo(ambiente, true)) << c.codice;
        EXPECT_EQ(stato.IdProceduraCalcolo, c.atteso) << c.codice;
    }
}

TEST_F(ControlloCalcolo, PassiSuccessiviAgganciati)
{
    QStringList ordine;
    auto passo = [&](const char* nome, const char* sezione = nullptr) {
        return [&ordine, nome, sezione](ContestoPasso& c) {
            ordine << QString::fromLatin1(nome);
            if (sezione) {
                EXPECT_EQ(c.Sezione.GetTag(), QString::fromLatin1(sezione)) << nome;
            } else {
                EXPECT_TRUE(c.Sezione.isNull()) << nome;
            }
            return true;
        };
    };
    agganci.AcquaCaldaSanitaria = passo("6", "Acqua_Calda_Sanitaria");
    agganci.RecuperoPerditeAcs = passo("7", "Acqua_Calda_Sanitaria");
    agganci.EnergiaTermicaUtileEffettiva = passo("8");
    agganci.FabbisognoTermico = passo("9", "Fabbisogno_Termico");
    agganci.Generazione = [&](ContestoPasso& c) {
        ordine << QStringLiteral("10");
        TrovaNodo(c.Radice, QStringLiteral("Dati_Climatici")); // reads earlier sections
        c.Radice.NewChild(QStringLiteral("Gruppo_Termico")).NewChild(QStringLiteral("Riscaldamento")).NewChild(QStringLiteral("Combinato"), QStringLiteral("True"));
        return true;
    };
    agganci.EnergiaPrimaria = [&](ContestoPasso& c) {
        ordine << QStringLiteral("11");
        EXPECT_TRUE(c.Stato.GeneratoreCombinato);
        EXPECT_GT(c.Stato.CalcolaGiorniRiscaldamento(1), 0);
        return true;
    };
    agganci.IndiciPrestazione = passo("12");
    TrovaNodo(ambiente.Progetto, QStringLiteral("Edificio")).UpdateChildContent(QStringLiteral("fpel"), QStringLiteral("0.2"));
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente, true));
    EXPECT_EQ(ordine, QStringList({"6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_DOUBLE_EQ(stato.FpelCalcolo, 0.2);
    EXPECT_EQ(aiuti::tagFigli(ambiente.Risultati),
              QStringList({"Dati_Climatici", "Fattori_Di_Ombreggiatura", "Zone_Non_Climatizzate", "Scambi_Termici",
                           "Dati_Dimensionali", "Durata_Stagione", "Acqua_Calda_Sanitaria", "Fabbisogno_Termico",
                           "Gruppo_Termico", "Data_Elaborazione", "Versione"}));
}

TEST_F(ControlloCalcolo, UnPassoMancanteFermaIlCalcolo)
{
    // The steps in order, each named as its messages name it.
    QStringList nomi;
    for (const PassoAgganciato& p : PassiAgganciati())
        nomi << QStringLiteral("%1 %2").arg(p.Numero).arg(QString::fromUtf8(p.Nome));
    EXPECT_TRUE(StessoElenco(nomi,
                             {"6 acqua calda sanitaria", "7 recupero delle perdite ACS", "8 energia termica utile",
                              "9 fabbisogno termico", "10 generazione", "11 energia primaria",
                              "12 indici di prestazione"},
                             "ControlloCalcolo.UnPassoMancanteFermaIlCalcolo (tests/engine/test_controllo_calcolo.cpp)"));
    // What runs: the steps before 9 when the run stops there, every other
    // one when the run is declared partial.
    QStringList primaDelNove, tranneIlNove;
    for (const PassoAgganciato& p : PassiAgganciati()) {
        if (p.Numero < 9)
            primaDelNove << QString::number(p.Numero);
        if (p.Numero != 9)
            tranneIlNove << QString::number(p.Numero);
    }

    // Every hook but step 9: the run stops there, naming it, and is not a success.
    QStringList eseguiti;
    for (const PassoAgganciato& p : PassiAgganciati())
        agganci.*(p.Aggancio) = [&eseguiti, n = p.Numero](ContestoPasso&) {
            eseguiti << QString::number(n);
            return true;
        };
    agganci.FabbisognoTermico = {};
    agganci.VerificaGiaciture = [](AmbienteCalcolo&) { return true; };
    EXPECT_EQ(PassiMancanti(agganci), QStringList({"allineamento dei componenti", "9 fabbisogno termico"}));
    agganci.SoloPassiPresenti = false;
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_EQ(eseguiti, primaDelNove);
    EXPECT_TRUE(messaggi.Contiene(
        QStringLiteral("Controllo/Calcolo interrotto al passo 9 (fabbisogno termico): il passo non è disponibile"),
        TipoMessaggio::Errore));
    EXPECT_FALSE(messaggi.Contiene(QStringLiteral("Controllo/Calcolo OK"), TipoMessaggio::Informazione));
    EXPECT_FALSE(ambiente.Risultati.GetChildWithTag(QStringLiteral("Versione")));

    // A run declared partial skips it.
    eseguiti.clear();
    messaggi.ClearReportlist();
    agganci.SoloPassiPresenti = true;
    EXPECT_TRUE(EseguiControlloCalcolo(ambiente, true));
    EXPECT_EQ(eseguiti, tranneIlNove);
}

TEST_F(ControlloCalcolo, UnPassoCheFallisceSenzaDireNulla)
{
    agganci.EnergiaTermicaUtileEffettiva = [](ContestoPasso&) { return false; };
    agganci.Generazione = [](ContestoPasso&) {
        ADD_FAILURE() << "no step after a failure";
        return true;
    };
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_EQ(messaggi.Testi(), QList<QString>({QStringLiteral("Controllo/Calcolo interrotto al passo 8 (energia termica utile).")}));

    // A step that posts its own error is not repeated; one that describes it gets it posted.
    messaggi.ClearReportlist();
    agganci.EnergiaTermicaUtileEffettiva = [](ContestoPasso& c) {
        c.Messaggi.Messaggio(QStringLiteral("Sottosistema di emissione non definito."), TipoMessaggio::Errore);
        return false;
    };
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_EQ(messaggi.Testi(), QList<QString>({QStringLiteral("Sottosistema di emissione non definito.")}));
    messaggi.ClearReportlist();
    agganci.EnergiaTermicaUtileEffettiva = [](ContestoPasso& c) {
        c.Errore = QStringLiteral("zona \"Z\": manca il rendimento di emissione");
        return false;
    };
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_EQ(messaggi.Testi(), QList<QString>({QStringLiteral(
                                    "Controllo/Calcolo interrotto al passo 8 (energia termica utile): zona \"Z\": manca il rendimento di emissione.")}));
    messaggi.ClearReportlist();
    agganci.EnergiaTermicaUtileEffettiva = [](ContestoPasso&) -> bool { throw std::runtime_error("guasto"); };
    EXPECT_FALSE(EseguiControlloCalcolo(ambiente));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("passo 8 (energia termica utile): errore imprevisto (guasto)"), TipoMessaggio::Errore));
}

TEST_F(ControlloCalcolo, ProceduraPiemonte)
{
    procedura(QStringLiteral("4"));
    // A minimal step 12 writing what the copy of the Turin results reads.
    int esecuzione = 0;
    agganci.IndiciPrestazione = [&](ContestoPasso& c) {
        ++esecuzione;
        const XmlNode ep = c.Radice.NewChild(QStringLiteral("EP"));
        const XmlNode edificio = ep.NewChild(QStringLiteral("Edificio"));
        edificio.NewChild(QStringLiteral("Riscaldamento")).NewChild(QStringLiteral("EPh_Progetto"), QString::number(esecuzione * 10));
        const XmlNode globale = edificio.NewChild(QStringLiteral("Globale"));
        globale.NewChild(QStringLiteral("EPgl_TO"), QString::number(esecuzione * 100));
        const XmlNode scala = globale.NewChild(QStringLiteral("Scala_TO"));
        scala.AddAttribute(QStringLiteral("A"), QStringLiteral("30"));
        scala.AddAttribute(QStringLiteral("B"), QStringLiteral("60"));
        scala.AddAttribute(QStringLiteral("C"), QStringLiteral("90"));
        globale.NewChild(QStringLiteral("Classe_Energetica_TO"), esecuzione == 1 ? QStringLiteral("C") : QStringLiteral("D"));
        const XmlNode zona = ep.NewChild(QStringLiteral("Zona"));
        zona.AddAttribute(QStringLiteral("id"), QStringLiteral("Appartamento"));
        const XmlNode gz = zona.NewChild(QStringLiteral("Globale"));
        gz.NewChild(QStringLiteral("EPgl_TO"), QString::number(esecuzione));
        gz.NewChild(QStringLiteral("Classe_Energetica_TO"), esecuzione == 1 ? QStringLiteral("C") : QStringLiteral("D"));
        EXPECT_EQ(c.Stato.ZonaClimaticaCalcolo, esecuzione == 1 ? QStringLiteral("E") : QStringLiteral("E"));
        return true;
    };
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente)) << aiuti::s(messaggi.Testi().join(u'\n'));
    EXPECT_EQ(esecuzione, 2);
    EXPECT_FLOAT_EQ(stato.LatitudineCalcolo, 45.4f);
    const XmlNode edificio = TrovaNodo(ambiente.Risultati, QStringLiteral("EP"), QStringLiteral("Edificio"));
    const XmlNode torino = edificio.GetChildWithTag(QStringLiteral("Localizzazione_Teorica_Torino"));
    ASSERT_TRUE(torino);
    EXPECT_EQ(aiuti::tagFigli(torino), QStringList({"EPh_Progetto", "EPgl_TO", "Scala_TO", "Riferimento_EPgl", "Classe_Energetica_TO"}));
    EXPECT_EQ(torino.GetChildContent(QStringLiteral("EPh_Progetto")), QStringLiteral("20"));
    EXPECT_EQ(torino.GetChildContent(QStringLiteral("Riferimento_EPgl")), QStringLiteral("90"));
    EXPECT_FALSE(TrovaNodo(edificio, QStringLiteral("Globale"), QStringLiteral("EPgl_TO")));
    // Mean transmittances of the heated elements of the conditioned zone.
    EXPECT_EQ(TrovaNodo(edificio, QStringLiteral("Riscaldamento"), QStringLiteral("Trasmittanza_Media_Opachi")).GetContent(),
              QStringLiteral("0.3286")); // (0.4 x 20 + 0.3 x 50) / 70
    EXPECT_EQ(TrovaNodo(edificio, QStringLiteral("Riscaldamento"), QStringLiteral("Trasmittanza_Media_Infissi")).GetContent(),
              QStringLiteral("2"));
    const XmlNode zona = TrovaNodo(ambiente.Risultati, QStringLiteral("EP"), QStringLiteral("Zona"), QStringLiteral("Globale"));
    EXPECT_EQ(zona.GetChildContent(QStringLiteral("EPgl_TO")), QStringLiteral("2"));
    EXPECT_EQ(zona.GetChildContent(QStringLiteral("Classe_Energetica_TO")), QStringLiteral("D"));
    // The Turin run has its own results, without the stamp.
    EXPECT_FALSE(stato.DocRisultatiTorino.GetChildWithTag(QStringLiteral("Versione")));
    EXPECT_EQ(stato.DocRisultatiTorino.GetChildWithTag(QStringLiteral("Dati_Climatici")).GetNumChildren(), 11);
    EXPECT_EQ(aiuti::tagFigli(ambiente.Risultati).last(), QStringLiteral("Versione"));
    // The first run's dimensional data are a copy the Turin run did not change.
    EXPECT_EQ(TrovaNodo(ambiente.Risultati, QStringLiteral("Dati_Dimensionali"), QStringLiteral("Impianto"), QStringLiteral("Sdh")).GetContent(),
              QStringLiteral("148"));
}

TEST_F(ControlloCalcolo, ProceduraPiemonteSenzaClimaDiTorino)
{
    procedura(QStringLiteral("4"));
    ambiente.Verifiche = aiuti::daTesto(QStringLiteral("<Verifiche><Prestazione_Energetica><Procedura id=\"4\"/></Prestazione_Energetica></Verifiche>"));
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("Mancano i dati climatici della località teorica di Torino"), TipoMessaggio::Avviso));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("Controllo/Calcolo OK"), TipoMessaggio::Informazione));

    // A Turin run that fails keeps the first run's results and says so.
    messaggi.ClearReportlist();
    ambiente.Verifiche = aiuti::caricaFixture(QStringLiteral("verifiche.xml"));
    int esecuzione = 0;
    agganci.IndiciPrestazione = [&](ContestoPasso&) { return ++esecuzione == 1; };
    ASSERT_TRUE(EseguiControlloCalcolo(ambiente));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("passo 12 (indici di prestazione) - localizzazione teorica di Torino"), TipoMessaggio::Errore));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("non è stato completato"), TipoMessaggio::Avviso));
    EXPECT_EQ(aiuti::tagFigli(ambiente.Risultati).last(), QStringLiteral("Versione"));
}

TEST(TrasmittanzeMedie, FinestreEZoneNonClimatizzate)
{
    const XmlNode progetto = aiuti::daTesto(QStringLiteral(
        "<dataroot><Zone>"
        "<Zona><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata></Dati_Generali><Involucro><Trasparenti>"
        "<T><Numero_Serramenti>3</Numero_Serramenti><Superficie_Serramento>1.5</Superficie_Serramento><Trasmittanza_Termica><Valore>2.0</Valore></Trasmittanza_Termica><Riscaldamento>True</Riscaldamento></T>"
        "<T><Numero_Serramenti>1</Numero_Serramenti><Superficie_Serramento>2</Superficie_Serramento><Trasmittanza_Termica><Valore>1.0</Valore></Trasmittanza_Termica><Riscaldamento>True</Riscaldamento></T>"
        "</Trasparenti></Involucro></Zona>"
        "<Zona><Dati_Generali><Zona_Climatizzata>False</Zona_Climatizzata></Dati_Generali><Involucro><Opachi>"
        "<O><Superficie>10</Superficie><Trasmittanza_Termica><Valore>1</Valore></Trasmittanza_Termica><Riscaldamento>True</Riscaldamento></O>"
        "</Opachi></Involucro></Zona></Zone></dataroot>"));
    const XmlNode risultati = aiuti::daTesto(QStringLiteral("<Output_11300><EP><Edificio><Riscaldamento/></Edificio></EP></Output_11300>"));
    CalcolaTrasmittanzeMedie(progetto, risultati);
    const XmlNode r = TrovaNodo(risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Trasmittanza_Media_Opachi")), QStringLiteral("0"));
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Trasmittanza_Media_Infissi")), QStringLiteral("1.6923"));
    // Without EP nothing is written.
    const XmlNode vuoti = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    CalcolaTrasmittanzeMedie(progetto, vuoti);
    EXPECT_EQ(vuoti.GetNumChildren(), 0);
}

// One stored text through the three readers that decide what a number is: the
// project reader, the check of a user archive as it loads (a material's number
// and any other leaf), the check before a calculation. Each takes its own forms
// but reads the value the same way in every locale: under it_IT the C library
// stops "3.5e39" at its ".".
TEST_F(ControlloCalcolo, NumeriMemorizzatiUgualiNeiTreLettori)
{
    enum Archivio { Tenuto, Svuotato };
    enum Calcolo { Accettato, NonNumero, FuoriMisura };
    struct Caso
    {
        const char* testo;
        std::optional<double> progetto; // what the project reader gives
        Archivio materiale;             // a material's number in the user archive
        Archivio foglia;                // any other leaf of an archive entry
        Calcolo calcolo;
    };
    const double nessuno = std::numeric_limits<double>::quiet_NaN();
    auto v = [&](double x) { return std::isnan(x) ? std::optional<double>() : std::optional<double>(x); };
    const Caso casi[] = {
        {"3.5", v(3.5), Tenuto, Tenuto, Accettato},
        {" 3,5 ", v(3.5), Tenuto, Tenuto, Accettato},
        {".5", v(0.5), Tenuto, Tenuto, Accettato},
        {"5.", v(5), Tenuto, Tenuto, Accettato},
        {"-0", v(0), Tenuto, Tenuto, Accettato},
        {"1e9", v(1e9), Tenuto, Tenuto, Accettato},
        {"1.000000001e9", v(1.000000001e9), Tenuto, Tenuto, FuoriMisura},
        {"3.5e39", v(3.5e39), Svuotato, Svuotato, FuoriMisura},
        {"3,5E39", v(3.5e39), Svuotato, Svuotato, FuoriMisura},
        {"-2.5e38", v(-2.5e38), Tenuto, Tenuto, FuoriMisura},
        {"1.5e400", v(nessuno), Svuotato, Svuotato, FuoriMisura},
        {"1e-400", v(nessuno), Svuotato, Svuotato, FuoriMisura},
        // The D exponent and the closing per cent are project forms only.
        {"2,5D3", v(2500), Svuotato, Tenuto, Accettato},
        {"2,5D12", v(2.5e12), Svuotato, Tenuto, FuoriMisura},
        {"50%", v(50), Svuotato, Tenuto, Accettato},
        {"1e20%", v(1e20), Svuotato, Tenuto, FuoriMisura},
        // Hexadecimal and octal integers: flags and colours in a project.
        {"&H10", v(16), Svuotato, Tenuto, Accettato},
        {"&HFFFF", v(-1), Svuotato, Tenuto, Accettato},
        {"&O17", v(15), Svuotato, Tenuto, Accettato},
        {"&H123456789", v(nessuno), Svuotato, Tenuto, Accettato},
        {"nan", v(nessuno), Svuotato, Svuotato, NonNumero},
        {"-INFINITY", v(nessuno), Svuotato, Svuotato, NonNumero},
        {"1.#INF", v(nessuno), Svuotato, Svuotato, NonNumero},
        {"1.5.3", v(nessuno), Svuotato, Tenuto, Accettato},
        {"1,000.5", v(nessuno), Svuotato, Tenuto, Accettato},
        {"1e", v(nessuno), Svuotato, Tenuto, Accettato},
        {"1 000", v(nessuno), Svuotato, Tenuto, Accettato},
        {"\u0661", v(nessuno), Svuotato, Tenuto, Accettato},   // an Arabic-Indic one
    };
    const std::string prima = setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "it_IT.UTF-8"}) {
        if (!setlocale(LC_NUMERIC, locale)) {
            ADD_FAILURE() << "locale " << locale << " missing";
            continue;
        }
        for (const Caso& c : casi) {
            const QString testo = QString::fromUtf8(c.testo);
            const std::string dove = std::string(locale) + ", \"" + c.testo + '"';

            const std::optional<double> letto = Sezioni::NumeroLeggibile(testo);
            EXPECT_EQ(letto.has_value(), c.progetto.has_value()) << dove;
            if (letto && c.progetto)
                EXPECT_EQ(*letto, *c.progetto) << dove;

            XmlNode archivio = aiuti::daTesto(
                QStringLiteral("<Materiali_Utente><Materiali id=\"M1\"><Descrizione>Laterizio</Descrizione>"
                               "<Spessore></Spessore><Note_Tecniche></Note_Tecniche></Materiali></Materiali_Utente>"));
            const XmlNode voce = archivio.GetChildWithTag(QStringLiteral("Materiali"));
            voce.UpdateChildContent(QStringLiteral("Spessore"), testo);
            voce.UpdateChildContent(QStringLiteral("Note_Tecniche"), testo);
            const mArchivi::EsitoControlloArchivio esito = mArchivi::ControllaArchivio(ArchivioUtente::MaterialiUtente, archivio);
            EXPECT_EQ(voce.GetChildContent(QStringLiteral("Spessore")).isEmpty(), c.materiale == Svuotato) << dove;
            EXPECT_EQ(voce.GetChildContent(QStringLiteral("Note_Tecniche")).isEmpty(), c.foglia == Svuotato) << dove;
            EXPECT_EQ(esito.problemi.size(), int(c.materiale == Svuotato) + int(c.foglia == Svuotato)) << dove;

            SetUp();
            messaggi.ClearReportlist();
            // A leaf no page requires above 0: "-0" is a number there.
            TrovaNodo(ambiente.Progetto, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Involucro"),
                      QStringLiteral("Opachi"), QStringLiteral("Opaco"))
                .UpdateChildContent(QStringLiteral("Rse"), testo);
            const bool accettato = ControllaDatiDiIngresso(ambiente.Progetto, agganci, messaggi);
            EXPECT_EQ(accettato, c.calcolo == Accettato) << dove << ": " << aiuti::s(messaggi.Testi().join(u'\n'));
            const QString tutti = messaggi.Testi().join(u'\n');
            EXPECT_EQ(tutti.contains(QStringLiteral("che non è un numero")), c.calcolo == NonNumero) << dove;
            EXPECT_EQ(tutti.contains(QStringLiteral("fuori da ogni valore fisico")), c.calcolo == FuoriMisura) << dove;
        }
    }
    setlocale(LC_NUMERIC, prima.c_str());
}
