// The plant sections inside the project: the registry plug-in (sub-units
// under every procedure, generators, solar thermal, report pages) through a
// save and an open, and the complete plant fixture that the calculation's
// tests read: written from page states, read back and written again
// unchanged.

#include "test_progetto_supporto.h"

#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_solare.h"
#include "document/pagine/pagina_zone_generale.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/elaborati_relazione.h"
#include "document/sezioni/impianto_accumulo.h"
#include "document/sezioni/impianto_acs.h"
#include "document/sezioni/impianto_distribuzione.h"
#include "document/sezioni/impianto_emissione_regolazione.h"
#include "document/sezioni/impianto_generatore.h"
#include "document/sezioni/impianto_registrazione.h"
#include "document/sezioni/impianto_solare.h"

#include <functional>

#include "tests/document/aiuti_impianto.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace AiutiImpianto;

// Every plant page of a small two-storey house with radiators, a
// condensing boiler, a DHW heat pump and solar collectors.
struct Impianto {
    // The three storage pages below share one class and differ by the scope given at construction,
    // so each must keep its own: heating, domestic hot water and solar are written by three
    // different section writers.
    PaginaEmissioneRegolazione Emissione;
    PaginaACSQhw Qhw;
    PaginaZoneGenerale Generale;
    PaginaDistrRiscaldamento Distribuzione;
    PaginaAccumulo Accumulo{PaginaAccumulo::Ambito::Riscaldamento};
    StatoGeneratori Generatori;
    PaginaACSDistribuzione DistribuzioneACS;
    PaginaAccumulo AccumuloACS{PaginaAccumulo::Ambito::ACS};
    PaginaACSCircuitoPrimario Circuito;
    PaginaSolareTermico Solare;
    PaginaAccumulo AccumuloSolare{PaginaAccumulo::Ambito::Solare};
};

// Builds the pipe record used by the heating ring, the hot water recirculation and the primary
// circuit. The callers vary position and length; everything else is the same, so a change here
// alters all three places in the written XML.
DatiAppendiceA Tubi(int posizione, float lunghezza)
{
    DatiAppendiceA a;
    // The reset comes first, so that fields not assigned below hold their reset values; done
    // later, it would wipe the assignments.
    AzzeraAppendiceA(a);
    a.PosizioneTubazioni = posizione;
    a.OrigineTrasmittanza = 0;
    a.TipoTubazioni = 1;
    a.DiametroEsterno = 0.028f;
    // The layer count is a separate number and has to agree with the layers filled in: one here,
    // at index 0.
    a.NumeroStrati = 1.0f;
    a.Strati[0] = {1, 0.02f, TestoOrigineStrato(S("UNI/TS 11300-2:2008  Prospetto A2")), 0.04f};
    a.Lunghezza = lunghezza;
    a.PercentualeRecupero = 80;
    a.OrigineTempMedia = 1;
    a.DescrizioneOrigineTempMedia = S("Inserimento manuale");
    a.TempMediaRiscaldamento = 60.0f;
    return a;
}

// Builds in memory the state that the stored fixture describes. The round trip test compares the
// two as text, so a changed value that reaches the XML needs the same change in
// impianto_completo.xml.
Impianto ImpiantoCompleto()
{
    Impianto i;
    // A new page already holds its first record, so element 0 is filled in place and nothing is
    // appended.
    DatiSottosistemaER& er = i.Emissione.Elementi[0];
    er.Descrizione = S("Radiatori");
    er.Volume = 410.0f;
    er.AltezzaLocale = 2.7f;
    er.PotenzaTotaleTerminali = 14.0f;
    er.Terminali = 0;
    er.TipoRegolazione = 3;
    er.CaratteristicheRegolazione = 1;
    er.RendimentoRegolazione = 0.975f;

    DatiFabbisognoACS& f = i.Qhw.Elementi[0];
    f.Descrizione = S("Alloggio");
    f.CalcoloPer = 0;
    f.SuperficieUtile = 120.0f;
    f.NumeroUnita = 1;
    f.Vw = 214.56f;

    // This reference points into the list. The push_back further down may move the elements, so
    // all writes through d0 have to stay before it.
    DatiDistribuzioneZona& d0 = i.Distribuzione.Elementi[0];
    d0.Descrizione = S("Anello centrale termica");
    d0.ModalitaFunzionamento = 1;
    d0.MetodoDiCalcolo = S(MetodoDistribuzioneAppendiceA);
    d0.AppendiceA = Tubi(3, 18.0f);
    d0.PompePresenti = true;
    d0.FunzionamentoPompa = 0;
    d0.VelocitaPompa = 0;
    d0.FvPompa = 1.0f;
    d0.Wpo.TipoCalcolo = 1;
    d0.Wpo.PotenzaElettrica = 45.0f;
    DatiDistribuzioneZona d1;
    // A loose record is reset explicitly before it is filled, unlike element 0, which comes with
    // the page. The second record carries a plain efficiency, where the first has the Appendix A
    // data and a pump.
    PaginaDistrRiscaldamento::AzzeraRecord(d1);
    d1.Descrizione = S("Rete alloggio");
    d1.ModalitaFunzionamento = 1;
    d1.RendimentoRiscaldamento = 0.97f;
    i.Distribuzione.Elementi.push_back(d1);

    i.Accumulo.ImpostaAccumuloPresente(true);
    i.Accumulo.OrigineDati = 0;
    i.Accumulo.Dati.OrigineKBoll = 0;
    i.Accumulo.Dati.SuperficieEsterna = 2.4f;
    i.Accumulo.Dati.SpessoreIsolante = 0.05f;
    i.Accumulo.Dati.ConduttivitaIsolante = 0.04f;
    // The value agrees with the three inputs above it: 2.4 x 0.04 / 0.05 = 1.92. Change one of
    // them and this number has to follow.
    i.Accumulo.Dati.KBoll = 1.92f;
    i.Accumulo.Dati.TMediaAccumulo = 60.0f;
    i.Accumulo.Dati.TAmbiente = 20.0f;

    PaginaGeneratoreDirettiva& dir = i.Generatori.Riscaldamento.Direttiva;
    // Method 1 goes with the Direttiva page filled here, while the hot water generator below pairs
    // method 3 with the PompaCalore page. Method and page must change together.
    i.Generatori.Riscaldamento.MetodoCalcolo = 1;
    dir.Descrizione = S("Caldaia a condensazione");
    dir.TipoGeneratore = 2;
    dir.TipoBruciatore = 1;
    dir.Ubicazione = 2;
    dir.Vettore.CambiaCombustibile(0);
    // Clear the water temperatures before assigning them; in the opposite order the values below
    // would be lost.
    dir.TemperatureAcqua.Azzera();
    dir.TemperatureAcqua.Origine = 0;
    dir.TemperatureAcqua.TipoRegolazione = 0.0;
    dir.TemperatureAcqua.EsponenteCurva = 1.3;
    dir.TemperatureAcqua.TemperaturaMandataProgetto = 70.0;
    dir.TemperatureAcqua.TemperaturaRitornoProgetto = 55.0;
    dir.TemperatureAcqua.PotenzaTerminali = 14.0;
    dir.TemperatureAcqua.TemperaturaAmbienteProgetto = 20.0;
    dir.PotenzaTermicaUtile = 24.0;
    dir.RendPotenzaNominale = 97.6;
    // The intermediate load is 30% of the nominal one: 24.0 x 0.3 = 7.2. The efficiency above 100
    // that follows is normal for a condensing boiler rated on the net calorific value.
    dir.PotenzaUtileIntermedia = 7.2;
    dir.RendPotenzaIntermedia = 107.8;
    dir.FrazionePerditeCaricoNullo = 0.5;
    dir.PerditeCaricoNullo = 0.4;
    dir.PotAuxPn = 80.0;
    dir.PotAuxPint = 30.0;
    dir.PotAuxPo = 8.0;
    // The dedicated generator is switched on before its page is filled, so the values below stand
    // whatever the switch does to that page.
    i.Generatori.CambiaGeneratoreACSDedicato(true);
    i.Generatori.ACS.MetodoCalcolo = 3;
    PaginaPompaCalore& pdc = i.Generatori.ACS.PompaCalore;
    pdc.Descrizione = S("Scaldacqua a pompa di calore");
    pdc.Pnom = 1.9;
    pdc.TipoEnergia = 0;
    pdc.TipoSorgente = 0;
    pdc.Cop = 3.1;
    pdc.FattoreEmissioneCO2 = 0.0;

    DatiDistribuzioneACS& a0 = i.DistribuzioneACS.Elementi[0];
    a0.Descrizione = S("Ricircolo");
    a0.Ricircolo = true;
    a0.MetodoDiCalcolo = 0;
    a0.AppendiceA = Tubi(0, 25.0f);
    a0.PompePresenti = true;
    a0.VelocitaPompa = 1;
    a0.FvPompa = 0.6f;
    a0.Wpo.TipoCalcolo = 1;
    a0.Wpo.PotenzaElettrica = 25.0f;

    i.AccumuloACS.ImpostaAccumuloPresente(true);
    // Origin 1 comes with the loss value alone, whereas the heating storage uses origin 0 with
    // surface, insulation and temperatures. The fixture thus covers both forms.
    i.AccumuloACS.OrigineDati = 1;
    i.AccumuloACS.Qls = 55.0;

    i.Circuito.ImpostaPresente(true);
    i.Circuito.Collegamento = 2;
    i.Circuito.AppendiceA = Tubi(2, 7.5f);
    i.Circuito.PompePresenti = true;
    i.Circuito.VelocitaPompa = 0;
    // This pump is described by flow rate and head with calculation type 0; the pumps of the two
    // distribution networks use type 1 with an electrical power.
    i.Circuito.Wpo.TipoCalcolo = 0;
    i.Circuito.Wpo.PortataAcqua = 600.0f;
    i.Circuito.Wpo.Prevalenza = 2.5f;

    PaginaSolareTermico& s = i.Solare;
    s.Utilizzo = 0;
    s.OrigineDati = 1;
    s.TipologiaCollettore = 2;
    s.CalcoloPer = 0;
    s.SuperficieApertura = 4.2;
    s.Inclinazione = 35.0;
    s.Azimut = 0.0;
    s.Nloop = 2;
    s.Uloop = 1;
    s.A1 = 3.5;
    s.A2 = 0.015;
    s.IAM = 1;
    s.IAMValore = 0.94;
    // The list has to be sized before its first entry is assigned.
    s.ImpostaNumeroOstruzioni(1);
    s.Ostruzioni[0] = {-20.0, 20.0, 10.0};
    s.AccumuloAcqua = true;
    s.Vnom = 300.0;
    s.CircolazioneForzata = true;
    s.PotenzaAusiliari = 0;
    s.PotenzaAusiliariValore = 40.0;
    // No presence call is made for this storage: the AccumuloAcqua flag on the solar page decides
    // whether it is written.
    i.AccumuloSolare.Dati.OrigineKBoll = 1;
    i.AccumuloSolare.Dati.KBoll = 1.5f;
    i.AccumuloSolare.Dati.TMediaAccumulo = 50.0f;
    i.AccumuloSolare.Dati.TAmbiente = 15.0f;
    return i;
}

// The plant sections in the order of a project file.
XmlNode Scrivi(Impianto& i)
{
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    // Leggi looks up this same Zone/Zona path, so the two functions must agree on it. Hot water
    // needs and emission go under the zone, the other sections directly under the root.
    const XmlNode zona = root.NewChild(S("Zone")).NewChild(S("Zona"));
    zona.AddAttribute(S("id"), S("Zona 1"));
    SystemInfo::ScriviACSZona(zona, i.Qhw, i.Generale);
    SystemInfo::ScriviEmissioneRegolazione(zona, i.Emissione);
    SystemInfo::ScriviDistribuzione(root, i.Distribuzione);
    SystemInfo::ScriviAccumuloRiscaldamento(root, i.Accumulo);
    XMLGeneratore::ScriviGeneratore(root, i.Generatori);
    SystemInfo::ScriviACSImpianto(root, i.DistribuzioneACS, i.AccumuloACS, i.Circuito);
    SolareTermico::xml_write_ST(root, i.Solare, i.AccumuloSolare);
    return root;
}

// Runs all the readers even after one has failed, joins their messages one per line, and returns
// false if at least one reported a failure. The damaged copies rely on this, as a single run then
// exercises each section.
bool Leggi(const XmlNode& root, Impianto& i, QString& messaggi)
{
    bool ok = true;
    QString m;
    const XmlNode zona = mCalcolo::TrovaNodo(root, S("Zone"), S("Zona"));
    // The reader runs while the argument is being evaluated, so m already holds its message when
    // the lambda body appends it.
    const auto conta = [&](bool riuscita) {
        if (!riuscita) {
            ok = false;
            messaggi += m + u'\n';
        }
    };
    conta(SystemInfo::LeggiACSZona(zona, i.Qhw, i.Generale, &m));
    conta(SystemInfo::LeggiEmissioneRegolazione(zona, i.Emissione, &m));
    conta(SystemInfo::LeggiDistribuzione(root, i.Distribuzione, &m));
    conta(SystemInfo::LeggiAccumuloRiscaldamento(root, i.Accumulo, &m));
    conta(SystemInfo::LeggiACSImpianto(root, i.DistribuzioneACS, i.AccumuloACS, i.Circuito, &m));
    conta(XMLGeneratore::LeggiGeneratore(root, i.Generatori, &m));
    conta(SolareTermico::xml_read_ST(root, i.Solare, i.AccumuloSolare, &m));
    return ok;
}

} // namespace

// Checks three things in turn: the state writes the stored text, the stored text reads back and
// writes itself again, and the state read equals the state built. Together they catch an error
// that writer and reader might otherwise share.
TEST(ImpiantoCompleto, FixtureScrittaRilettaERiscrittaUguale)
{
    Impianto i = ImpiantoCompleto();
    const XmlNode scritto = Scrivi(i);
    const XmlNode fixture = XmlNode::NuovoDocumento();
    ASSERT_TRUE(fixture.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/impianto/impianto_completo.xml")));
    // The whole text is compared, so element order and number formatting count as well as the
    // values.
    EXPECT_EQ(scritto.GetXml(), fixture.GetXml());

    Impianto letto;
    QString messaggi;
    ASSERT_TRUE(Leggi(fixture, letto, messaggi)) << messaggi.toStdString();
    EXPECT_EQ(Scrivi(letto).GetXml(), fixture.GetXml());
    // Three parts are compared directly as state; the others are covered by the rewritten text
    // just above.
    EXPECT_EQ(letto.Generatori, i.Generatori);
    EXPECT_EQ(letto.Solare, i.Solare);
    EXPECT_EQ(letto.Emissione.Elementi, i.Emissione.Elementi);
}

TEST(ImpiantoProgetto, SezioniRegistrateNelSalvataggioENellApertura)
{
    Ambiente a;
    StatoImpiantoElaborati& stato = a.p().ImpiantoElaborati;
    // The procedure in force and the general page's choice agree, as after the page's OK.
    a.c().CodiceProcedura = S("2");
    a.p().Generale.CodiceProcedura = 2;
    // Two sub-units exist but the zone is assigned to neither, which is what brings up the warning
    // checked further down.
    a.p().Subalterni.Elementi = {{S("001"), S("Appartamento")}, {S("002"), S("Box")}};
    Impianto i = ImpiantoCompleto();
    stato.Generatori = i.Generatori;
    stato.SolareTermico = i.Solare;
    stato.AccumuloSolare = i.AccumuloSolare;
    stato.Lex10Generale.txtCommittente = S("Rossi");
    a.c().DocRelazioneL10 = XmlNode::NuovoDocumento(S("Relazione_L10"));
    // The report page is written into its own document before the save, because both the page and
    // that document are compared after the file is opened.
    ModuloB::ScriviRelazioneL10(a.c().DocRelazioneL10, stato.Lex10Generale);

    const QString percorso = a.Percorso(S("impianto.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    // Taken after the save, so it is the tree just written. The loop below asks the context again
    // after each of its own saves.
    const XmlNode radice = a.c().DocProgetto;
    const XmlNode sub = radice.GetChildWithTag(S("Subalterni"));
    ASSERT_TRUE(sub) << "sub-units are written under the Lombardy procedure";
    // Position matters as well as presence: the sub-units come straight after the climatic data,
    // and the count of one shows they were not written twice.
    EXPECT_EQ(sub.PreviousSibling().GetTag(), S("Dati_Climatici"));
    EXPECT_EQ(radice.NumChildrenHavingTag(S("Subalterni")), 1);
    EXPECT_TRUE(radice.GetChildWithTag(S("Generatore")));
    EXPECT_EQ(radice.GetChildWithTag(S("Solare_Termico")).PreviousSibling().GetTag(), S("Acqua_Calda_Sanitaria"));

    // A second environment shares no state with the first, so what it shows after loading came
    // from the file.
    Ambiente b;
    StatoImpiantoElaborati& letto = b.p().ImpiantoElaborati;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(b.p().Subalterni.Elementi, a.p().Subalterni.Elementi);
    EXPECT_EQ(letto.Generatori, stato.Generatori);
    EXPECT_EQ(letto.SolareTermico, stato.SolareTermico);
    EXPECT_EQ(letto.AccumuloSolare, stato.AccumuloSolare);
    EXPECT_EQ(letto.Lex10Generale.txtCommittente, S("Rossi"));
    EXPECT_EQ(b.c().DocRelazioneL10.GetXml(), a.c().DocRelazioneL10.GetXml());

    // The new project's conditioned zone belongs to no sub-unit: saved, and named.
    const QStringList avvisi = a.messaggi.Testi(TipoMessaggio::Avviso);
    // Stops the test unless there is exactly one warning, since the next check indexes the first.
    // The list is kept to be compared again after the national saves.
    ASSERT_EQ(avvisi.size(), 1) << avvisi.join(S("\n")).toStdString();
    EXPECT_TRUE(avvisi[0].startsWith(S("Progetto salvato, ma la zona termica \"Nuova zona\" non appartiene ad alcun "
                                       "subalterno: sceglierlo nella pagina \"Generale\" della zona")))
        << avvisi[0].toStdString();

    // Switched to a national procedure, the project no longer carries them.
    for (const char* procedura : {"1", "3", "4"}) {
        // Context and general page are changed together, so that they go on agreeing through each
        // save.
        a.c().CodiceProcedura = S(procedura);
        a.p().Generale.CodiceProcedura = QString::fromLatin1(procedura).toInt();
        ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso)) << procedura;
        EXPECT_FALSE(a.c().DocProgetto.GetChildWithTag(S("Subalterni"))) << procedura;
        // The file on disk is searched as well as the tree in memory. indexOf gives -1 when the
        // name is nowhere in the bytes, hence the test for a negative result.
        QFile salvato(percorso);
        ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
        EXPECT_LT(salvato.readAll().indexOf("Subalterni"), 0) << procedura;
    }
    EXPECT_EQ(a.messaggi.Testi(TipoMessaggio::Avviso), avvisi) << "no sub-unit asked outside Lombardy";

    // A new project resets the pages the plug-in owns.
    mFileOp::NuovoProgetto(b.p());
    EXPECT_EQ(letto.Generatori, StatoGeneratori{});
    EXPECT_EQ(letto.SolareTermico, PaginaSolareTermico{});
    EXPECT_EQ(letto.Lex10Generale, PaginaLex10Generale{});
}

// Every plant reader on damaged copies of the complete fixture: each element
// removed in turn, and each leaf given a text that is no number, Boolean or
// code. Nothing may crash, and no list may grow past its bounds.
TEST(ImpiantoCompleto, CopieDanneggiateNonFannoDanni)
{
    const XmlNode fixture = XmlNode::NuovoDocumento();
    ASSERT_TRUE(fixture.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/impianto/impianto_completo.xml")));
    // Each entry is the path to one node as child indexes from the document: {0, 2, 1} means first
    // child, then its third child, then that one's second child.
    QList<QList<int>> percorsi;
    // A std::function is needed because the visitor calls itself by name. Each call takes its path
    // by value, so siblings do not disturb one another.
    const std::function<void(const XmlNode&, QList<int>)> visita = [&](const XmlNode& n, QList<int> p) {
        for (int k = 0; k < n.GetNumChildren(); ++k) {
            QList<int> figlio = p;
            figlio << k;
            percorsi << figlio;
            visita(n.GetChild(k), figlio);
        }
    };
    // The paths are gathered once, on the intact fixture. They hold for every copy because each
    // copy is damaged after its target has been found.
    visita(fixture, {});
    const auto trova = [](const XmlNode& radice, const QList<int>& p) {
        XmlNode n = radice;
        for (int k : p)
            n = n.GetChild(k);
        return n;
    };
    int segnalati = 0;
    for (const QList<int>& p : percorsi) {
        // Mode 0 removes the node, mode 1 replaces its text. A node with children skips mode 1, so
        // it gives one case and a leaf gives two.
        for (int modo = 0; modo < 2; ++modo) {
            // Every case starts from a fresh clone; otherwise earlier removals would shift the
            // indexes and damage would pile up.
            const XmlNode copia = fixture.Clone();
            const XmlNode bersaglio = trova(copia, p);
            if (modo == 0)
                bersaglio.RemoveFromTree();
            else if (bersaglio.GetNumChildren() == 0)
                bersaglio.SetContent(S("§x9"));
            else
                continue;
            Impianto letto;
            QString messaggi;
            // Not every damage has to be reported, but a reader that fails must also say
            // something.
            if (!Leggi(copia, letto, messaggi)) {
                ++segnalati;
                EXPECT_FALSE(messaggi.trimmed().isEmpty());
            }
            // The intact file has two heating records and one for hot water, so a damaged copy may
            // yield fewer but not more.
            EXPECT_LE(letto.Distribuzione.Elementi.size(), 2u);
            EXPECT_LE(letto.DistribuzioneACS.Elementi.size(), 1u);
            EXPECT_LE(letto.Solare.Ostruzioni.size(), static_cast<std::size_t>(MaxOstruzioniSolari));
            // Indexing element 0 relies on the reader leaving at least one record, even when the
            // file has lost them.
            EXPECT_LE(letto.Distribuzione.Elementi[0].AppendiceA.NumeroStrati, 5.0f);
            Scrivi(letto);  // what was read can always be written again
        }
    }
    EXPECT_GT(segnalati, 100) << "damage is reported, not silently accepted";
}

namespace {

// The "Messaggi" pane as the user reads it: rows taken back are gone.
class PannelloConRitiro : public SinkMessaggi
{
public:
    // Plain messages carry id 0, which MessaggioRitirabile does not hand out, because it
    // increments the counter before using it.
    void Messaggio(const QString& testo, qint16) override { righe_.append({testo, 0}); }
    void ClearReportlist() override { righe_.clear(); }
    qint64 MessaggioRitirabile(const QString& testo, qint16) override
    {
        righe_.append({testo, ++ultimo_});
        return ultimo_;
    }
    // Removes the rows posted under this id; an id already withdrawn or cleared simply matches
    // nothing.
    void Ritira(qint64 id) override
    {
        righe_.removeIf([id](const std::pair<QString, qint64>& r) { return r.second == id; });
    }
    // Counts the rows containing the text, so a test can look for a fragment and ignore the zone
    // name around it.
    int Conta(const QString& parte) const
    {
        int n = 0;
        for (const auto& r : righe_)
            n += r.first.contains(parte) ? 1 : 0;
        return n;
    }

private:
    QList<std::pair<QString, qint64>> righe_;
    // Clearing the list does not restart the counter, so an old id cannot hit a row posted later.
    qint64 ultimo_ = 0;
};

} // namespace

// The save's word about a Lombardy zone without its sub-unit stands once,
// however often the project is saved, and goes once the zone has a sub-unit
// of the project or the procedure is another.
TEST(ImpiantoProgetto, AvvisoDelSubalternoMancanteVaQuandoRimediato)
{
    Ambiente a;
    PannelloConRitiro pannello;
    a.c().ImpostaSinkMessaggi(&pannello);
    a.c().CodiceProcedura = S("2");
    a.p().Generale.CodiceProcedura = 2;
    const QString percorso = a.Percorso(S("subalterni.xml"));
    const QString avviso = S("non appartiene ad alcun subalterno");

    // The project has no sub-units at all yet, and the warning is still due.
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(pannello.Conta(avviso), 1);
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(pannello.Conta(avviso), 1) << "posted again, it stands once";

    // A code that no sub-unit of the project has: still not mended.
    a.p().Zona.ZoneGenerale.Dati.CodiceSubalterno = S("009");
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(pannello.Conta(avviso), 1);

    // Both halves are needed: the list must contain the code and the zone must carry it. With
    // "009" and an empty list, a code alone was not enough.
    a.p().Subalterni.Elementi = {{S("001"), S("Appartamento")}};
    a.p().Zona.ZoneGenerale.Dati.CodiceSubalterno = S("001");
    a.p().Zona.ZoneGenerale.Dati.DescrizioneSubalterno = S("Appartamento");
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(pannello.Conta(avviso), 0);

    // Without it again, then a national procedure: the word comes and goes.
    a.p().Zona.ZoneGenerale.Dati.CodiceSubalterno.clear();
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(pannello.Conta(avviso), 1);
    // The zone still has no sub-unit here, so the warning can go only because of the procedure.
    a.c().CodiceProcedura = S("1");
    a.p().Generale.CodiceProcedura = 1;
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(pannello.Conta(avviso), 0);
    // Locals are destroyed in reverse order, so the panel goes before the environment. Detaching
    // it here leaves the context without a pointer to a dead object.
    a.c().ImpostaSinkMessaggi(nullptr);
}
