// The project file and the project commands: build and load, round trips,
// the version check, refused files that leave the open project alone, save
// failures and the save path rules, titles, names and recent files.

#include "campi_pagine.h"
#include "test_progetto_supporto.h"
#include "tests/elenco_atteso.h"

#include "app/impostazioni_utente.h"
#include "document/impronta_dati.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezioni_comuni.h"

#include <QFileInfo>
#include <QSettings>

#include <map>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The folder comes from a macro set by the build, so the tests find their fixtures from any
// working directory.
const QString Fixtures = QStringLiteral(BRX_TEST_FIXTURES "/progetto");

// Two zones with envelope, ventilation and general data, project pages filled.
void RiempiProgetto(Progetto& p)
{
    // The angle brackets and the ampersand must be escaped in the file and restored on reading, so
    // the round trips using this project cover that too.
    p.Generale.DescrizioneProgetto = QStringLiteral("Casa Rossi <via Roma & C.>");
    p.Generale.VolumeLordo = 512.25;
    p.DatiClimatici.Comune = QStringLiteral("Bologna");
    p.DatiClimatici.GradiGiorno = 2259.0;
    p.DatiProgettista.ACENome = QStringLiteral("Ing. Bianchi");

    auto& opachi = p.Zona.InvolucroOpaco.Elementi;
    opachi = {Opaco(QStringLiteral("Parete nord"), 20.5f), Opaco(QStringLiteral("Parete sud"), 18.0f)};
    p.Zona.Ventilazione.Elementi[0].Descrizione = QStringLiteral("Soggiorno");
    p.Zona.Ventilazione.Elementi[0].Volume = 120.0f;
    p.Impianto.EmissioneRegolazione.Elementi[0].Descrizione = QStringLiteral("Radiatori");
    p.Impianto.EmissioneRegolazione.Elementi[0].Volume = 300.0f;
    p.Impianto.ACSQhw.Elementi[0].Descrizione = QStringLiteral("Bagni");
    p.Impianto.ACSQhw.Elementi[0].Vw = 80.0f;
    p.Impianto.DistrRiscaldamento.Elementi[0].Descrizione = QStringLiteral("Rete principale");
    p.Impianto.ACSDistribuzione.Elementi[0].Descrizione = QStringLiteral("Ricircolo");

    // Adding a zone stores the pages of the current one and makes the new zone current. The
    // assignments above therefore belong to "Nuova zona" and those below to "Nuova zona (2)".
    ASSERT_TRUE(mZone::AggiungiZona(p));
    ASSERT_EQ(p.ZonaCorrente, QStringLiteral("Nuova zona (2)"));
    p.Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Copertura"), 55.0f)};
    p.Zona.PontiTermici.Elementi[0].Descrizione = QStringLiteral("Balcone");
    p.Zona.PontiTermici.Elementi[0].Lunghezza = 4.5f;
    p.Zona.Pavimenti.Elementi[0].Descrizione = QStringLiteral("Solaio a terra");
    p.Zona.Pavimenti.Elementi[0].Superficie = 60.0f;
    p.Impianto.EmissioneRegolazione.Elementi[0].Descrizione = QStringLiteral("Pannelli");
}

// Builds the project document from the current state and returns it as bytes. These equal what a
// save writes, so tests can compare them directly with a file. The build also updates DocProgetto,
// which callers then read.
QByteArray Costruito(Progetto& p)
{
    mFileOp::CostruisciProgetto(p);
    return p.Contesto().DocProgetto.SalvaInByte();
}

// A project file whose Config/Version is the given text.
QString FileConVersione(Ambiente& a, const QString& nome, const QString& versione, bool conVersione = true)
{
    // A project of its own supplies the content, so the one open in the caller's environment is
    // not rebuilt or renamed; only the caller's folder is used.
    Ambiente sorgente;
    mFileOp::CostruisciProgetto(sorgente.p());
    const XmlNode config = sorgente.c().DocProgetto.GetChildWithTag(QStringLiteral("Config"));
    // An empty version text and a missing Version element are different files, which is why
    // removal has its own flag.
    if (conVersione)
        config.UpdateChildContent(QStringLiteral("Version"), versione);
    else
        config.RemoveChild(QStringLiteral("Version"));
    const QString percorso = a.Percorso(nome);
    // An EXPECT because an ASSERT cannot be used in a function that returns a value; a failed
    // write is still reported here.
    EXPECT_TRUE(sorgente.c().DocProgetto.SaveXml(percorso));
    return percorso;
}

// What must not change when an open is refused.
struct Istantanea
{
    // Node and text are both kept: the node shows that the document was not replaced by another,
    // the text that its content was not edited in place.
    XmlNode docZone;
    QString xmlZone;
    QString nome;
    QString percorso;
    bool modificato;
    QString zonaCorrente;
    QStringList lista;
    std::vector<DatiOpaco> opachi;

    // Takes the state at construction, so it has to be created right before the action under test.
    explicit Istantanea(Ambiente& a)
        : docZone(a.c().DocZone), xmlZone(a.c().DocZone.GetXml()), nome(a.p().NomeProgetto),
          percorso(a.p().PercorsoProgetto), modificato(a.p().ProgettoModificato), zonaCorrente(a.p().ZonaCorrente),
          lista(a.p().ListaZone), opachi(a.p().Zona.InvolucroOpaco.Elementi)
    {
    }

    // The checks are EXPECTs, so one call lists each part of the state that moved instead of
    // stopping at the first.
    void Verifica(Ambiente& a) const
    {
        EXPECT_EQ(a.c().DocZone, docZone);
        EXPECT_EQ(a.c().DocZone.GetXml(), xmlZone);
        EXPECT_EQ(a.p().NomeProgetto, nome);
        EXPECT_EQ(a.p().PercorsoProgetto, percorso);
        EXPECT_EQ(a.p().ProgettoModificato, modificato);
        EXPECT_EQ(a.p().ZonaCorrente, zonaCorrente);
        EXPECT_EQ(a.p().ListaZone, lista);
        EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi, opachi);
    }
};

} // namespace

// Looks at the state straight after the environment is built, with no file and no edit, through
// three views that must agree: the project's fields, the window title and the zone document.
TEST(Progetto, NuovoProgettoHaUnaZonaEIlTitolo)
{
    Ambiente a;
    Progetto& p = a.p();
    EXPECT_EQ(p.ListaZone, QStringList{QStringLiteral("Nuova zona")});
    EXPECT_EQ(p.ZonaCorrente, QStringLiteral("Nuova zona"));
    EXPECT_EQ(p.FiltroElementi, QStringLiteral("<i> <e>"));
    EXPECT_EQ(a.shell.Filtro, QStringLiteral("<i> <e>"));
    EXPECT_FALSE(p.ProgettoModificato);
    // "Progetto1" is a working name, not a file: as long as this flag is false a save has to ask
    // for a path.
    EXPECT_FALSE(p.ProgettoConNome);
    EXPECT_EQ(p.NomeProgetto, QStringLiteral("Progetto1"));
    EXPECT_EQ(a.shell.Titolo, QStringLiteral("Progetto1 - Brenso BRX4700 1.35 PRO"));
    // These lists are not empty but hold one empty text, so a check on their size must expect 1.
    EXPECT_EQ(p.ElencoZoneNonClimatizzate, QStringList{QString()});
    EXPECT_EQ(p.ElencoZoneClassificate, QStringList{QString()});

    const XmlNode zona = a.c().DocZone.GetChildWithTag(QStringLiteral("Zona"));
    ASSERT_FALSE(zona.isNull());
    EXPECT_EQ(zona.GetAttrValue(QStringLiteral("id")), QStringLiteral("Nuova zona"));
    // Collects the tags in document order, because a missing section and a misplaced one both have
    // to show.
    QStringList tag;
    for (XmlNode f = zona.FirstChild(); !f.isNull(); f = f.NextSibling())
        tag << f.GetTag();
    // A section of the Zona (SezioneZona) new to the file is added to this list.
    EXPECT_TRUE(StessoElenco(tag,
                             {QStringLiteral("Descrizione"), QStringLiteral("Dati_Generali"),
                              QStringLiteral("Ventilazione"), QStringLiteral("Apporti_Termici_Interni"),
                              QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Emissione_Regolazione"),
                              QStringLiteral("Involucro")},
                             "Progetto.NuovoProgettoHaUnaZonaEIlTitolo, i tag della Zona "
                             "(tests/document/test_progetto.cpp)"));

    // New on a modified project starts again from the same state.
    p.ProgettoModificato = true;
    // Gives the old project a second zone, so that a new project which failed to drop it would
    // show two names below.
    mZone::AggiungiZona(p);
    // Called directly, NuovoProgetto replaces the project even though it is marked as modified.
    mFileOp::NuovoProgetto(p);
    EXPECT_EQ(p.ListaZone, QStringList{QStringLiteral("Nuova zona")});
    EXPECT_FALSE(p.ProgettoModificato);
}

// Builds the document in memory and walks the root's children, so the order of the sections is
// checked without saving a file.
TEST(Progetto, CostruzioneNellOrdineDelleSezioni)
{
    Ambiente a;
    a.p().FiltroElementi = QStringLiteral("<i>");
    // The Lombardy procedure writes every section (the sub-units only there).
    a.c().CodiceProcedura = QStringLiteral("2");
    // The build takes the calculation type from FiltroElementi, "<i>" above, which gives
    // "Invernale" in Config.
    mFileOp::CostruisciProgetto(a.p());
    const XmlNode radice = a.c().DocProgetto;
    EXPECT_EQ(radice.GetTag(), QStringLiteral("dataroot"));
    QStringList tag;
    for (XmlNode f = radice.FirstChild(); !f.isNull(); f = f.NextSibling())
        tag << f.GetTag();
    // A section (SezioneProgetto) new to the file is added to this list, in writing order.
    EXPECT_TRUE(StessoElenco(tag,
                             {QStringLiteral("Config"), QStringLiteral("Edificio"),
                              QStringLiteral("Dati_Progettista"), QStringLiteral("Dati_Climatici"),
                              QStringLiteral("Subalterni"), QStringLiteral("Strutture"), QStringLiteral("Zone"),
                              QStringLiteral("Distribuzione"), QStringLiteral("Accumulo"),
                              QStringLiteral("Generatore"), QStringLiteral("Acqua_Calda_Sanitaria"),
                              QStringLiteral("Solare_Termico"), QStringLiteral("Output_11300"),
                              QStringLiteral("Attestati"), QStringLiteral("Relazione_L10"),
                              QStringLiteral("Stampe_Personalizzate")},
                             "Progetto.CostruzioneNellOrdineDelleSezioni "
                             "(tests/document/test_progetto.cpp)"));
    const XmlNode config = radice.GetChildWithTag(QStringLiteral("Config"));
    QStringList figli;
    for (XmlNode f = config.FirstChild(); !f.isNull(); f = f.NextSibling())
        figli << f.GetTag();
    // The order of the Config children is part of the format as well, so the list is compared as a
    // whole and not tag by tag.
    EXPECT_EQ(figli, (QStringList{QStringLiteral("Version"), QStringLiteral("DB_Version"),
                                  QStringLiteral("Number-Grouping-Separator"), QStringLiteral("Decimal-Separator"),
                                  QStringLiteral("Tipo_Di_Calcolo")}));
    EXPECT_EQ(config.GetChildContent(QStringLiteral("Version")), QStringLiteral("BRX4700 1.35 PRO"));
    EXPECT_EQ(config.GetChildContent(QStringLiteral("DB_Version")), QStringLiteral("1.20"));
    EXPECT_EQ(config.GetChildContent(QStringLiteral("Tipo_Di_Calcolo")), QStringLiteral("Invernale"));
    // Only its presence is checked, so the test does not depend on which decimal separator is
    // written.
    EXPECT_FALSE(config.GetChildContent(QStringLiteral("Decimal-Separator")).isEmpty());
}

// Covers both directions of the mapping. Writing knows three outcomes: a text, an empty element
// for "<>", and no element for a filter it does not recognise. Reading turns anything it does not
// know into "<>".
TEST(Progetto, TipoDiCalcolo)
{
    struct Caso
    {
        const char* filtro;
        bool scritto;
        const char* tipo;
    };
    for (const Caso& k : {Caso{"<i>", true, "Invernale"}, Caso{"<e>", true, "Estivo"},
                          Caso{"<i> <e>", true, "Invernale/Estivo"}, Caso{"<>", true, ""}, Caso{"altro", false, ""}}) {
        // A new root for each case, since an element written by the case before would hide one
        // that writes nothing.
        const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        radice.NewChild(QStringLiteral("Config"));
        ModuloB::ScriviTipoCalcolo(radice, QString::fromLatin1(k.filtro));
        const XmlNode config = radice.GetChildWithTag(QStringLiteral("Config"));
        // Presence is tested apart from content because a missing element and an empty one both
        // read as an empty text.
        EXPECT_EQ(config.HasChildWithTag(QStringLiteral("Tipo_Di_Calcolo")), k.scritto) << k.filtro;
        EXPECT_EQ(config.GetChildContent(QStringLiteral("Tipo_Di_Calcolo")), QString::fromLatin1(k.tipo));
    }
    EXPECT_EQ(ModuloB::FiltroDaTipoCalcolo(QStringLiteral("Invernale/Estivo")), QStringLiteral("<i> <e>"));
    EXPECT_EQ(ModuloB::FiltroDaTipoCalcolo(QStringLiteral("Invernale")), QStringLiteral("<i>"));
    EXPECT_EQ(ModuloB::FiltroDaTipoCalcolo(QStringLiteral("Estivo")), QStringLiteral("<e>"));
    EXPECT_EQ(ModuloB::FiltroDaTipoCalcolo(QString()), QStringLiteral("<>"));
    // The match is case-sensitive: "invernale" is treated like an unknown text.
    EXPECT_EQ(ModuloB::FiltroDaTipoCalcolo(QStringLiteral("invernale")), QStringLiteral("<>"));
}

// The smallest round trip: an untouched project is saved, opened in another environment and built
// again. Equal bytes mean that opening neither adds nor loses anything, not even an order or a
// default.
TEST(Progetto, NuovoSalvaApriStessiByte)
{
    Ambiente a;
    const QString percorso = a.Percorso(QStringLiteral("nuovo.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    const QByteArray salvato = LeggiByte(percorso);
    ASSERT_FALSE(salvato.isEmpty());

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    // A file just written by the program must open without a single message; the texts are printed
    // when there are some.
    EXPECT_TRUE(b.messaggi.Righe().isEmpty()) << b.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_EQ(Costruito(b.p()), salvato);
    // Saved before any calculation: no results come back.
    EXPECT_EQ(b.c().DocRisultati.GetNumChildren(), 0);
}

// The zones have to survive two ways: through the file, and through the switch from one zone to
// the other after opening. The expected lists are therefore taken from the first environment
// before it switches or saves.
TEST(Progetto, DueZoneAndataERitorno)
{
    Ambiente a;
    RiempiProgetto(a.p());
    // These are copies, not references: the switch below replaces the lists of the current zone.
    const auto opachi2 = a.p().Zona.InvolucroOpaco.Elementi;
    const auto ponti2 = a.p().Zona.PontiTermici.Elementi;
    const auto pavimenti2 = a.p().Zona.Pavimenti.Elementi;
    const auto emissione2 = a.p().Impianto.EmissioneRegolazione.Elementi;
    // Stores the second zone and loads the first, so the lists read next belong to "Nuova zona".
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona"), false);
    const auto opachi1 = a.p().Zona.InvolucroOpaco.Elementi;
    const auto ventilazione1 = a.p().Zona.Ventilazione.Elementi;
    const auto emissione1 = a.p().Impianto.EmissioneRegolazione.Elementi;
    const auto acs1 = a.p().Impianto.ACSQhw.Elementi;
    // Confirms that the switch really brought back the first zone; otherwise the comparisons after
    // opening could match on the wrong data.
    EXPECT_EQ(emissione1[0].Descrizione, QStringLiteral("Radiatori"));
    const QString percorso = a.Percorso(QStringLiteral("due zone.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    const QByteArray salvato = LeggiByte(percorso);

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    Progetto& p = b.p();
    // The project name is the file name without its extension, with the space kept.
    EXPECT_EQ(p.NomeProgetto, QStringLiteral("due zone"));
    EXPECT_EQ(b.shell.Titolo, QStringLiteral("due zone - Brenso BRX4700 1.35 PRO"));
    EXPECT_EQ(p.ListaZone, (QStringList{QStringLiteral("Nuova zona"), QStringLiteral("Nuova zona (2)")}));
    // The first zone is current after opening, which is why the pages are compared with the first
    // zone's copies.
    EXPECT_EQ(p.ZonaCorrente, QStringLiteral("Nuova zona"));
    EXPECT_EQ(p.Generale, a.p().Generale);
    EXPECT_EQ(p.DatiClimatici, a.p().DatiClimatici);
    EXPECT_EQ(p.DatiProgettista, a.p().DatiProgettista);
    EXPECT_EQ(p.Zona.InvolucroOpaco.Elementi, opachi1);
    EXPECT_EQ(p.Zona.Ventilazione.Elementi, ventilazione1);
    EXPECT_EQ(p.Impianto.EmissioneRegolazione.Elementi, emissione1);
    EXPECT_EQ(p.Impianto.ACSQhw.Elementi, acs1);
    EXPECT_EQ(p.Impianto.DistrRiscaldamento.Elementi[0].Descrizione, QStringLiteral("Rete principale"));
    EXPECT_EQ(p.Impianto.ACSDistribuzione.Elementi, a.p().Impianto.ACSDistribuzione.Elementi);
    EXPECT_EQ(p.Impianto.RiscAccumulo, a.p().Impianto.RiscAccumulo);
    // Building from the opened pages gives back the saved bytes, so the fields not compared one by
    // one above are covered as far as the file holds them.
    EXPECT_EQ(Costruito(p), salvato);

    mZone::CambiaZona(p, QStringLiteral("Nuova zona (2)"), false);
    EXPECT_EQ(p.Zona.InvolucroOpaco.Elementi, opachi2);
    EXPECT_EQ(p.Zona.PontiTermici.Elementi, ponti2);
    EXPECT_EQ(p.Zona.Pavimenti.Elementi, pavimenti2);
    EXPECT_EQ(p.Impianto.EmissioneRegolazione.Elementi, emissione2);
    // Switching stores and reloads: the file does not change.
    EXPECT_EQ(Costruito(p), salvato);
    // Going from zone to zone stores pages but is no change by the user, so the project must not
    // ask to be saved.
    EXPECT_FALSE(p.ProgettoModificato);
}

// The project document built anew takes the zones themselves (no copy):
// DocZone is then its "Zone" element. Every user of the build sees the same
// text as from a copy: the save, a second build, the fingerprint built
// aside (which leaves the built document alone), and the zones edited after
// a build, which the next build writes.
TEST(Progetto, LaCostruzionePrendeLeZoneSenzaCopiarle)
{
    Ambiente a;
    RiempiProgetto(a.p());
    const QByteArray primo = Costruito(a.p());
    ContestoApplicazione& c = a.c();
    const XmlNode zone = c.DocProgetto.GetChildWithTag(QStringLiteral("Zone"));
    ASSERT_FALSE(zone.isNull());
    // Compares the nodes themselves: DocZone must be the very element inside the built document,
    // where a copy with equal text would fail.
    EXPECT_TRUE(c.DocZone == zone);
    EXPECT_EQ(Costruito(a.p()), primo) << "a second build";
    // After a second build DocZone must belong to the new document and not to the one before.
    EXPECT_TRUE(c.DocZone == c.DocProgetto.GetChildWithTag(QStringLiteral("Zone")));

    // The fingerprint taken aside equals that of the built document, which it
    // leaves as it was.
    const QString impronta = mFileOp::ImprontaDatiAttuali(a.p());
    // ImprontaDatiAttuali does not need a build beforehand, but its result must match a
    // fingerprint of the built document, or an unchanged project would seem changed.
    EXPECT_EQ(impronta, mImprontaDati::Calcola(c.DocProgetto));
    EXPECT_EQ(c.DocProgetto.SalvaInByte(), primo);
    // Building aside needs the zones as well, so this checks that they are back under the project
    // document afterwards.
    EXPECT_TRUE(c.DocZone.GetParent() == c.DocProgetto);

    // A saved file holds the same text, and opens to the same build.
    const QString percorso = a.Percorso(QStringLiteral("zone.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(LeggiByte(percorso), primo);
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(Costruito(b.p()), primo);
    EXPECT_EQ(mFileOp::ImprontaDatiAttuali(b.p()), impronta);

    // Pages edited after a build reach the next one, and the document of the
    // build before is no part of it.
    a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione = QStringLiteral("Parete est");
    // Keeps a hold on the earlier document while the next one is built, so both exist at the
    // moment the zones pass from one to the other.
    const XmlNode vecchio = c.DocProgetto;
    const QByteArray secondo = Costruito(a.p());
    EXPECT_NE(secondo, primo);
    EXPECT_TRUE(secondo.contains("Parete est"));
    // The edit changes the fingerprint, and the line below checks that the two ways of getting it
    // still agree after the edit.
    EXPECT_NE(mFileOp::ImprontaDatiAttuali(a.p()), impronta);
    EXPECT_EQ(mFileOp::ImprontaDatiAttuali(a.p()), mImprontaDati::Calcola(c.DocProgetto));
}

TEST(Progetto, SezioniNonRegistrateAttraversanoApriESalva)
{
    // Two sections with no page behind them: what the file holds must survive.
    const auto senzaPagine = [](Progetto& p) {
        // Replaces the entries with empty ones, which have no writer, reader or reset. What the
        // file holds for these sections is then carried over as it was read. Both environments
        // need this, or the pages' own writers would take part.
        p.Sezioni.Registra(SezioneProgetto::Generatore, VoceSezione{});
        p.Sezioni.Registra(SezioneProgetto::SolareTermico, VoceSezione{});
    };
    Ambiente a;
    senzaPagine(a.p());
    mZone::AggiungiZona(a.p());
    mFileOp::CostruisciProgetto(a.p());
    const XmlNode radice = a.c().DocProgetto;
    // Sections with data of their own, at their place in the file.
    int acs = 0;
    // Finds the index of the section and fails at the end of the children instead of running past
    // them when the section is missing.
    while (!radice.GetChild(acs).TagEquals(QStringLiteral("Acqua_Calda_Sanitaria")))
        ASSERT_LT(++acs, radice.GetNumChildren());
    // Inserting before index acs moves Acqua_Calda_Sanitaria to acs + 1, which is why the next
    // insertion goes after acs + 1. With the section at 8, Generatore takes 8,
    // Acqua_Calda_Sanitaria 9 and Solare_Termico 10, the order the project file uses.
    radice.NewChildBefore(acs, QStringLiteral("Generatore")).NewChild(QStringLiteral("Caldaia"), QStringLiteral("B"));
    radice.NewChildAfter(acs + 1, QStringLiteral("Solare_Termico"))
        .NewChild(QStringLiteral("Collettori"), QStringLiteral("2"));
    const QString percorso = a.Percorso(QStringLiteral("impianti.xml"));
    // Writes the edited document as it stands. Saving through mFileOp would build it anew first
    // and lose the elements inserted by hand.
    ASSERT_TRUE(radice.SaveXml(percorso));
    const QByteArray salvato = LeggiByte(percorso);

    Ambiente b;
    senzaPagine(b.p());
    // A zone section nobody reads yet keeps its data and its place as well.
    b.p().Sezioni.Registra(SezioneZona::EmissioneRegolazione, VoceSezioneZona{});
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    // Goes to the other zone and back, so both zones are stored from the pages once. A zone
    // section without a reader would be lost here if the store wrote only what the pages know.
    mZone::CambiaZona(b.p(), QStringLiteral("Nuova zona (2)"), false);
    mZone::CambiaZona(b.p(), QStringLiteral("Nuova zona"), false);
    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    // Equal bytes cover the place of the kept sections too, not only their content.
    EXPECT_EQ(LeggiByte(percorso), salvato);

    const XmlNode riletto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(riletto.LoadXmlFile(percorso));
    EXPECT_EQ(mCalcolo::LeggiContenuto(riletto, QStringLiteral("Generatore"), QStringLiteral("Caldaia")), QStringLiteral("B"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(riletto, QStringLiteral("Solare_Termico"), QStringLiteral("Collettori")),
              QStringLiteral("2"));
    const XmlNode z1 = mCalcolo::TrovaNodo(riletto, QStringLiteral("Zone"), QStringLiteral("Zona"));
    EXPECT_FALSE(z1.GetChildWithTag(QStringLiteral("Emissione_Regolazione")).isNull());
    // Involucro must still close the Zona: a kept section that was appended at the end would have
    // taken its place.
    EXPECT_EQ(z1.GetChild(z1.GetNumChildren() - 1).GetTag(), QStringLiteral("Involucro"));

    // A new project forgets them.
    mFileOp::NuovoProgetto(b.p());
    // The entries are still empty, so nothing writes these sections; a Generatore here could only
    // be the one kept from the old file.
    mFileOp::CostruisciProgetto(b.p());
    EXPECT_TRUE(b.c().DocProgetto.GetChildWithTag(QStringLiteral("Generatore")).isNull());
}

// Follows the three functions of an entry through a save and a load, with a local text standing in
// for the page. The lambdas refer to the locals, so the text set just before a save is the one
// written.
TEST(Progetto, UnaSezioneRegistrataScriveELegge)
{
    Ambiente a;
    QString valore = QStringLiteral("prima");
    int azzerata = 0;
    VoceSezione voce;
    voce.Scrivi = [&](const XmlNode& radice) { radice.NewChild(QStringLiteral("Generatore"), valore); };
    // A reader refuses a section by returning false and putting the reason in the message, and the
    // caller reports that text.
    voce.Leggi = [&](const XmlNode& radice, QString* m) {
        valore = radice.GetChildContent(QStringLiteral("Generatore"));
        if (valore == QLatin1String("rotto")) {
            *m = QStringLiteral("Sezione \"Generatore\" del progetto non valida: prova.");
            return false;
        }
        return true;
    };
    // Empties the text besides counting, so the value found after a load can only come from the
    // file.
    voce.Azzera = [&] {
        ++azzerata;
        valore.clear();
    };
    // Replaces the generator pages' own entry.
    EXPECT_TRUE(a.p().Sezioni.Registra(SezioneProgetto::Generatore, voce).Scrivi);
    const QString percorso = a.Percorso(QStringLiteral("g.xml"));
    valore = QStringLiteral("caldaia");
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), percorso));
    EXPECT_EQ(valore, QStringLiteral("caldaia"));
    // The load called the reset once, before the reader, while the save did not call it.
    EXPECT_EQ(azzerata, 1);

    // The text is written without complaint and only refused on reading. The load still succeeds,
    // and the refused section shows up as a warning instead of keeping the whole file closed.
    valore = QStringLiteral("rotto");
    ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
    ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), percorso));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Generatore"), TipoMessaggio::Avviso));
}

// A section value written after Numero_ compiles, but has no place in the
// registry: its registration stops the program, saying where the value goes,
// rather than write past the end of the registry.
TEST(ProgettoDeathTest, SezioneDopoIlNumeroFermaIlProgramma)
{
    // In this style the death test runs the program again for the statement, which is more
    // reliable than a plain fork when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RegistroSezioni registro;
    // The count converted back to the enumeration is the first value past the last section. The
    // pattern leaves the number open, so the test holds when sections are added.
    EXPECT_DEATH(registro.Registra(static_cast<SezioneProgetto>(NumeroSezioniProgetto), VoceSezione{}),
                 "SezioneProgetto value [0-9]+ is after Numero_: put it before Numero_ in document/progetto.h");
    EXPECT_DEATH(registro.Registra(static_cast<SezioneZona>(NumeroSezioniZona), VoceSezioneZona{}),
                 "SezioneZona value [0-9]+ is after Numero_: put it before Numero_ in document/progetto.h");
    EXPECT_DEATH(TagSezione(static_cast<SezioneProgetto>(NumeroSezioniProgetto + 3)), "after Numero_");
    // The last section, whichever it is, still has its place and its tag.
    constexpr auto ultima = static_cast<SezioneProgetto>(NumeroSezioniProgetto - 1);
    // The check must not be one too strict: the last real value still has a tag and can be
    // registered.
    EXPECT_FALSE(TagSezione(ultima).isEmpty());
    // Registra returns the entry it replaced. In a registry just created that one is empty, so it
    // has no writer.
    EXPECT_FALSE(registro.Registra(ultima, VoceSezione{}).Scrivi);
}

// Each case goes through a real file and checks the return value, the message and the title of the
// dialog, so the two kinds of refusal cannot be confused.
TEST(Progetto, ControlloDellaVersione)
{
    struct Caso
    {
        const char* versione;
        int esito; // 0 opens, 1 not a project, 2 later version
    };
    // The number is compared as a decimal: 1.4 is later than 1.35 and refused, though as separate
    // parts 4 would come before 35. The text after the number does not matter, and a missing
    // number passes. The prefix must match in full and in case.
    const Caso casi[] = {
        {"BRX4700 1.35 PRO", 0}, {"BRX4700 1.35", 0}, {"BRX4700 1.2", 0}, {"BRX4700", 0},
        {"BRX4700 1.00", 0},     {"BRX4700 1.36", 2}, {"BRX4700 1.4", 2}, {"BRX4700 2", 2},
        {"brx4700 1.35", 1},     {"", 1},             {"ALTRO 1.35", 1},  {"BRX470", 1},
    };
    for (const Caso& k : casi) {
        // A new environment for each case: messages and dialog requests add up, and those of an
        // earlier case would satisfy these checks.
        Ambiente a;
        const QString percorso = FileConVersione(a, QStringLiteral("v.xml"), QString::fromLatin1(k.versione));
        const bool aperto = mFileOp::CaricaProgetto(a.p(), percorso);
        EXPECT_EQ(aperto, k.esito == 0) << k.versione;
        // Compared with the expected outcome in both directions, so an accepted file must show
        // neither message and a refused one exactly the right one.
        EXPECT_EQ(a.messaggi.Contiene(mFileOp::MessaggioNonProgetto(), TipoMessaggio::Errore), k.esito == 1)
            << k.versione;
        EXPECT_EQ(a.messaggi.Contiene(mFileOp::MessaggioVersioneSuccessiva(), TipoMessaggio::Errore), k.esito == 2)
            << k.versione;
        if (k.esito == 1) {
            ASSERT_EQ(a.dialogo.Richieste.size(), 1);
            EXPECT_EQ(a.dialogo.Richieste[0].titolo, QStringLiteral("Errore"));
        } else if (k.esito == 2) {
            ASSERT_EQ(a.dialogo.Richieste.size(), 1);
            EXPECT_EQ(a.dialogo.Richieste[0].titolo, QStringLiteral("BRX4700"));
        }
    }
    // No Version element at all.
    Ambiente a;
    const QString percorso = FileConVersione(a, QStringLiteral("nv.xml"), QString(), false);
    // Without the element the outcome is the same as with an empty version text.
    EXPECT_FALSE(mFileOp::CaricaProgetto(a.p(), percorso));
    EXPECT_TRUE(a.messaggi.Contiene(mFileOp::MessaggioNonProgetto(), TipoMessaggio::Errore));

    EXPECT_EQ(mFileOp::MessaggioNonProgetto(), QStringLiteral("Il file selezionato non è un progetto di BRX4700 valido!"));
    EXPECT_EQ(mFileOp::MessaggioVersioneSuccessiva(),
              QStringLiteral("Si sta cercando di aprire un archivio creato con una versione successiva di BRX4700.\n"
                             "Per evitare perdite di dati e/o errori bloccanti, viene impedito l'accesso al file."));
}

// The open project has been saved and then changed, so there is something to lose. Each file is
// refused at a different point, from a path that does not exist to a version that is too new, and
// after each the whole snapshot must match.
TEST(Progetto, FileRifiutatiLascianoIlProgettoComEra)
{
    Ambiente a;
    RiempiProgetto(a.p());
    const QString aperto = a.Percorso(QStringLiteral("aperto.xml"));
    // Gives the project a path and puts it at the head of the recent files, which the last check
    // in the loop relies on.
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), aperto));
    // A change that exists in the pages alone and in no file; a load that started before the file
    // was accepted would wipe it out.
    a.p().Zona.InvolucroOpaco.Elementi.push_back(Opaco(QStringLiteral("Non salvato"), 1.0f));
    a.p().ProgettoModificato = true;
    a.dialogo.SempreOk = true; // "proceed" to the unsaved-changes question

    // Made before the loop and in another environment, so writing these files leaves the open
    // project and its recent files as they are.
    const QString successiva = FileConVersione(a, QStringLiteral("successiva.xml"), QStringLiteral("BRX4700 1.36"));
    const QString minuscolo = FileConVersione(a, QStringLiteral("minuscolo.xml"), QStringLiteral("brx4700 1.35"));
    struct Caso
    {
        QString percorso;
        QString messaggio;
    };
    const Caso casi[] = {
        {Fixtures + QStringLiteral("/malformato.xml"), QStringLiteral("non è un documento XML valido")},
        {Fixtures + QStringLiteral("/non_progetto.xml"), mFileOp::MessaggioNonProgetto()},
        {a.Percorso(QStringLiteral("inesistente.xml")), QStringLiteral("Impossibile aprire il file")},
        {successiva, mFileOp::MessaggioVersioneSuccessiva()},
        {minuscolo, mFileOp::MessaggioNonProgetto()},
    };
    for (const Caso& k : casi) {
        // Taken again for each file, so a failure points at the file that caused the change.
        const Istantanea prima(a);
        // Two of the cases expect the same message; without clearing the list, the first would
        // make the second pass.
        a.messaggi.ClearReportlist();
        EXPECT_FALSE(mFileOp::ApriProgetto(a.p(), k.percorso)) << k.percorso.toStdString();
        EXPECT_TRUE(a.messaggi.Contiene(k.messaggio, TipoMessaggio::Errore)) << k.percorso.toStdString();
        prima.Verifica(a);
        // A refused file must not enter the recent files. value(0) gives an empty text for an
        // empty list, so the check fails cleanly instead of reading out of range.
        EXPECT_EQ(mFileOp::FileRecenti(a.c()).value(0), aperto);
    }
}

// One file is opened under four conditions: question cancelled, no dialog available, question
// confirmed, and nothing to lose.
TEST(Progetto, ApriChiedePrimaDiPerdereLeModifiche)
{
    Ambiente a;
    const QString percorso = a.Percorso(QStringLiteral("altro.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    // Drops the name that saving gave, so ProgettoConNome is false and a successful open will turn
    // it true.
    mFileOp::NuovoProgetto(a.p());
    a.p().ProgettoModificato = true;

    a.dialogo.Risposta = ModuloC::IdAnnulla;
    EXPECT_FALSE(mFileOp::ApriProgetto(a.p(), percorso));
    ASSERT_EQ(a.dialogo.Richieste.size(), 1);
    EXPECT_TRUE(a.dialogo.Richieste[0].testo.contains(QStringLiteral("modifiche non salvate")));
    // Cancelling keeps the modified flag and the unnamed state, so the project was left before any
    // part of the load began.
    EXPECT_TRUE(a.p().ProgettoModificato);
    EXPECT_FALSE(a.p().ProgettoConNome);

    // Headless (no dialog): no answer, nothing happens.
    a.c().Dialoghi = nullptr;
    EXPECT_FALSE(mFileOp::ApriProgetto(a.p(), percorso));
    // The dialog has to be put back, otherwise the confirmed open below would also end without an
    // answer.
    a.c().Dialoghi = &a.dialogo;

    a.dialogo.SempreOk = true;
    EXPECT_TRUE(mFileOp::ApriProgetto(a.p(), percorso));
    // The opened file is the new reference, so the flag set for the old project must not carry
    // over.
    EXPECT_FALSE(a.p().ProgettoModificato);
    EXPECT_TRUE(a.p().ProgettoConNome);

    // Without unsaved changes nothing is asked.
    a.dialogo.Richieste.clear();
    // The project now has a name and no changes; the cleared request list shows that this open did
    // not ask.
    EXPECT_TRUE(mFileOp::ApriProgetto(a.p(), percorso));
    EXPECT_TRUE(a.dialogo.Richieste.isEmpty());
}

// Two failures with different things at stake: a first save that must not give the project a name
// or path, and a later save that must leave the existing file intact. The modified flag has to
// stay set in both.
TEST(Progetto, SalvataggioNonRiuscito)
{
    Ambiente a;
    // A plain file where the path needs a folder makes the save fail for any user, root included,
    // with no permissions involved.
    ASSERT_TRUE(ScriviByte(a.Percorso(QStringLiteral("un file")), "x"));
    const QString impossibile = a.Percorso(QStringLiteral("un file/progetto.xml"));
    a.p().ProgettoModificato = true;
    a.messaggi.ClearReportlist();
    EXPECT_FALSE(mFileOp::SalvaProgettoConNome(a.p(), impossibile));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Impossibile salvare il progetto"), TipoMessaggio::Errore));
    EXPECT_TRUE(a.p().ProgettoModificato);
    EXPECT_FALSE(a.p().ProgettoConNome);
    EXPECT_EQ(a.p().NomeProgetto, QStringLiteral("Progetto1"));
    // The failed path must not be offered later as a recent file.
    EXPECT_TRUE(mFileOp::FileRecenti(a.c()).isEmpty());

    // A project with a file whose folder became read-only: the old file stays.
    const QString cartella = a.Percorso(QStringLiteral("sola lettura"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString percorso = cartella + QStringLiteral("/casa.xml");
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    // The bytes of the good file, compared after the failed save and again after the one that
    // succeeds.
    const QByteArray prima = LeggiByte(percorso);
    a.p().Generale.DescrizioneProgetto = QStringLiteral("cambiata");
    a.p().ProgettoModificato = true;
    // Root is not stopped by folder permissions, as happens when tests run in a container, so the
    // failure has to be produced in another way there.
    if (geteuid() != 0) {
        // Only the folder loses its write permission, so casa.xml itself could still be
        // overwritten in place. The save is expected to fail because it needs to create a file in
        // the folder, and this is what keeps the old file whole.
        ASSERT_TRUE(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        a.messaggi.ClearReportlist();
        EXPECT_FALSE(mFileOp::SalvaProgetto(a.p()));
        // Restored at once, because the last save of this test and the removal of the temporary
        // folder need write access.
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
        // Root writes anywhere: make the folder a file instead.
        ASSERT_TRUE(QFile::rename(percorso, a.Percorso(QStringLiteral("casa.tmp"))));
        // The folder is removed and a file takes its name, so no path below it can be written. The
        // project file was moved away first and comes back with the steps after the save.
        ASSERT_TRUE(QDir(cartella).removeRecursively());
        ASSERT_TRUE(ScriviByte(cartella, "x"));
        a.messaggi.ClearReportlist();
        EXPECT_FALSE(mFileOp::SalvaProgetto(a.p()));
        ASSERT_TRUE(QFile::remove(cartella));
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_TRUE(QFile::rename(a.Percorso(QStringLiteral("casa.tmp")), percorso));
    }
    // The message names the file that could not be written.
    EXPECT_TRUE(a.messaggi.Contiene(percorso, TipoMessaggio::Errore));
    EXPECT_TRUE(a.p().ProgettoModificato);
    EXPECT_EQ(LeggiByte(percorso), prima);
    // Once the cause is gone the same project saves without further steps: the failure kept its
    // path and its changes.
    ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
    EXPECT_FALSE(a.p().ProgettoModificato);
    EXPECT_NE(LeggiByte(percorso), prima);
}

// Save As may complete the name it is given, while Save must write exactly the file that was
// opened. The names used are those where the two rules would give different files.
TEST(Progetto, RegoleDelPercorsoDiSalvataggio)
{
    Ambiente a;
    // Save As adds ".xml" only when it is missing.
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), a.Percorso(QStringLiteral("x"))));
    EXPECT_TRUE(QFileInfo::exists(a.Percorso(QStringLiteral("x.xml"))));
    EXPECT_FALSE(QFileInfo::exists(a.Percorso(QStringLiteral("x"))));
    // The project keeps the completed path and not the typed one, so a later Save goes to the file
    // that was really written.
    EXPECT_EQ(a.p().PercorsoProgetto, a.Percorso(QStringLiteral("x.xml")));
    EXPECT_EQ(a.p().NomeProgetto, QStringLiteral("x"));
    EXPECT_EQ(a.p().CartellaProgetto, a.cartella.path());
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), a.Percorso(QStringLiteral("y.XML"))));
    // The extension is recognised in any case, so no second one is added to "y.XML".
    EXPECT_TRUE(QFileInfo::exists(a.Percorso(QStringLiteral("y.XML"))));

    // Save writes the file that was opened, whatever its name.
    for (const QString& nome : {QStringLiteral("casa.backup.xml"), QStringLiteral("casa")}) {
        const QString percorso = a.Percorso(nome);
        // Written directly from the document: Save As would have turned "casa" into "casa.xml".
        ASSERT_TRUE(a.c().DocProgetto.SaveXml(percorso));
        ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), percorso));
        a.p().Generale.DescrizioneProgetto = nome;
        ASSERT_TRUE(mFileOp::SalvaProgetto(a.p()));
        // The description was set to the file's own name, so finding it in the bytes shows that
        // the save reached this file.
        EXPECT_TRUE(LeggiByte(percorso).contains(nome.toLatin1())) << nome.toStdString();
    }
    // A stray file next to the opened one would mean that Save had applied the rule of Save As.
    EXPECT_FALSE(QFileInfo::exists(a.Percorso(QStringLiteral("casa.backup.xml.xml"))));
    EXPECT_TRUE(QFileInfo::exists(a.Percorso(QStringLiteral("casa.backup.xml"))));
    EXPECT_FALSE(QFileInfo::exists(a.Percorso(QStringLiteral("casa.xml"))));
    EXPECT_EQ(a.p().NomeProgetto, QStringLiteral("casa"));

    // Save of a project without a file is Save As on the dialog's path.
    mFileOp::NuovoProgetto(a.p());
    // The test window has no path to offer yet, which acts as a cancelled dialog, and the save
    // reports false.
    EXPECT_FALSE(mFileOp::SalvaProgetto(a.p())); // dialog cancelled
    a.shell.PercorsoSalvataggio = a.Percorso(QStringLiteral("scelto"));
    EXPECT_TRUE(mFileOp::SalvaProgetto(a.p()));
    // A path chosen in this dialog is completed with the extension like any other Save As.
    EXPECT_TRUE(QFileInfo::exists(a.Percorso(QStringLiteral("scelto.xml"))));
    EXPECT_TRUE(a.p().ProgettoConNome);
}

// Names are taken from the path as text, so Windows and Unix separators both work on any system.
// Only the last extension goes: "b.c.xml" gives "b.c".
TEST(Progetto, NomiDaPercorsi)
{
    EXPECT_EQ(mFileOp::TitoloDaPercorso(QStringLiteral("C:/a/b.c.xml")), QStringLiteral("b.c"));
    EXPECT_EQ(mFileOp::TitoloDaPercorso(QStringLiteral("C:\\a\\b")), QStringLiteral("b"));
    EXPECT_EQ(mFileOp::TitoloDaPercorso(QStringLiteral("/home/u/casa.backup.xml")), QStringLiteral("casa.backup"));
    // The dot belongs to the folder; a search for the last dot in the whole path would cut the
    // name away.
    EXPECT_EQ(mFileOp::TitoloDaPercorso(QStringLiteral("/a.b/casa")), QStringLiteral("casa"));
    EXPECT_EQ(ModuloB::NomeFileSenzaPercorso(QStringLiteral("senza")), QStringLiteral("senza"));
    EXPECT_EQ(ModuloB::NomeFileSenzaPercorso(QString()), QString());
    // A path ending in a separator has no file name, so the result is empty and not the folder's
    // name.
    EXPECT_EQ(ModuloB::NomeFileSenzaPercorso(QStringLiteral("/a/b/")), QString());
    EXPECT_EQ(ModuloB::NomeFileSenzaEstensione(QStringLiteral("/a/doc.modello.txw")), QStringLiteral("doc.modello"));
    EXPECT_EQ(mFileOp::CartellaDaPercorso(QStringLiteral("/a/b/c.xml")), QStringLiteral("/a/b"));
    EXPECT_EQ(mFileOp::CartellaDaPercorso(QStringLiteral("c.xml")), QString());
    EXPECT_EQ(ModuloA::TitoloFinestra(QStringLiteral("  casa  "), QStringLiteral("1.35 PRO")),
              QStringLiteral("casa - Brenso BRX4700 1.35 PRO"));
    // A name of spaces counts as no name, and the separating dash goes with it.
    EXPECT_EQ(ModuloA::TitoloFinestra(QStringLiteral("   "), QStringLiteral("1.35 PRO")),
              QStringLiteral("Brenso BRX4700 1.35 PRO"));
}

TEST(Progetto, FileRecenti)
{
    Ambiente a;
    ContestoApplicazione& c = a.c();
    // Adds three more than the list can hold, one after the other, so the oldest must fall out and
    // the last one added, number MassimoFileRecenti + 2, must be first.
    for (int i = 0; i < mFileOp::MassimoFileRecenti + 3; ++i)
        mFileOp::AggiungiFileRecente(c, QStringLiteral("/p/%1.xml").arg(i));
    QStringList elenco = mFileOp::FileRecenti(c);
    ASSERT_EQ(elenco.size(), mFileOp::MassimoFileRecenti);
    EXPECT_EQ(elenco.first(), QStringLiteral("/p/%1.xml").arg(mFileOp::MassimoFileRecenti + 2));

    // An entry opened again moves to the top, once.
    mFileOp::AggiungiFileRecente(c, QStringLiteral("/p/5.xml"));
    // The doubled slash is another way to write the same file: the entry is recognised as the same
    // and replaced by the spelling used last.
    mFileOp::AggiungiFileRecente(c, QStringLiteral("/p//5.xml"));
    elenco = mFileOp::FileRecenti(c);
    EXPECT_EQ(elenco.size(), mFileOp::MassimoFileRecenti);
    EXPECT_EQ(elenco.first(), QStringLiteral("/p//5.xml"));
    EXPECT_EQ(elenco.filter(QStringLiteral("5.xml")).size(), 1);

    // Removal compares files in the same way, since the entry now in the list is written with two
    // slashes. The second call returns false because nothing is left to remove.
    EXPECT_TRUE(mFileOp::RimuoviFileRecente(c, QStringLiteral("/p/5.xml")));
    EXPECT_FALSE(mFileOp::RimuoviFileRecente(c, QStringLiteral("/p/5.xml")));
    EXPECT_EQ(mFileOp::FileRecenti(c).size(), mFileOp::MassimoFileRecenti - 1);

    // Kept in the settings.
    c.Impostazioni().sync();
    // A separate settings object on the same file, so the list is read the way a later start of
    // the program would read it.
    QSettings riletto(a.Percorso(QStringLiteral("impostazioni.ini")), QSettings::IniFormat);
    EXPECT_EQ(riletto.value(QStringLiteral("FileRecenti")).toStringList(), mFileOp::FileRecenti(c));

    // Open and Save As add their file.
    const QString percorso = a.Percorso(QStringLiteral("r.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    EXPECT_EQ(mFileOp::FileRecenti(c).first(), percorso);
    // The window's own list is updated along with the settings, without a separate call.
    EXPECT_EQ(a.shell.Recenti.first(), percorso);
}

TEST(Progetto, ProceduraCenedAllApertura)
{
    // A project of procedure "2" whose zone has three ventilation entries:
    // opening it reports the entries and deletes nothing.
    Ambiente a;
    a.p().Generale.CodiceProcedura = 2;
    // Brings the application to the procedure just set on the page, so the project is saved under
    // it.
    ModuloC::ImpostaProcedura(a.c(), a.p().SceltaDaPagina(), ModoAdattamento::Verifica);
    auto& v = a.p().Zona.Ventilazione.Elementi;
    v.resize(3);
    for (int i = 0; i < 3; ++i) {
        // The records added by resize do not have the page's blank values; those have to be set
        // explicitly before the description.
        PaginaVentilazione::AzzeraRecord(v[static_cast<std::size_t>(i)]);
        v[static_cast<std::size_t>(i)].Descrizione = QStringLiteral("Locale %1").arg(i + 1);
    }
    const QString percorso = a.Percorso(QStringLiteral("cened.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(b.c().CodiceProcedura, QStringLiteral("2"));
    // The three entries are still there, and the warning is the only trace of the conflict: no
    // question was asked and the project does not count as modified.
    EXPECT_EQ(b.p().Zona.Ventilazione.Elementi.size(), 3u);
    EXPECT_TRUE(b.messaggi.Contiene(QStringLiteral("Ventilazione"), TipoMessaggio::Avviso));
    EXPECT_TRUE(b.dialogo.Richieste.isEmpty());
    EXPECT_FALSE(b.p().ProgettoModificato);
}

TEST(Progetto, ProceduraPiemonteAllApertura)
{
    // Procedure "4" keeps no classification by zone: opening a project whose
    // second zone is classified reports it and leaves the zone as it is.
    Ambiente a;
    mZone::AggiungiZona(a.p());
    a.p().Generale.CodiceProcedura = 4;
    mFileOp::CostruisciProgetto(a.p());
    // The new zone is the second Zona, so it is the next sibling of the first one found.
    const XmlNode z2 = mCalcolo::TrovaNodo(a.c().DocProgetto, QStringLiteral("Zone"), QStringLiteral("Zona")).NextSibling();
    // The flag is set in the built document because the pages under this procedure are not the way
    // to get such a file.
    z2.GetChildWithTag(QStringLiteral("Dati_Generali")).UpdateChildContent(QStringLiteral("Classificazione"),
                                                                           QStringLiteral("True"));
    const QString percorso = a.Percorso(QStringLiteral("piemonte.xml"));
    // Saved as edited; a save through mFileOp would build the document again from the pages.
    ASSERT_TRUE(a.c().DocProgetto.SaveXml(percorso));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(b.c().CodiceProcedura, QStringLiteral("4"));
    EXPECT_TRUE(b.messaggi.Contiene(QStringLiteral("Nuova zona (2)"), TipoMessaggio::Avviso));
    // The second zone is not the current one after opening, so it is read from the zone document
    // and not from the pages.
    EXPECT_EQ(mCalcolo::LeggiContenuto(mZone::TrovaZonaPerNome(b.c().DocZone, QStringLiteral("Nuova zona (2)")),
                                       QStringLiteral("Dati_Generali"), QStringLiteral("Classificazione")),
              QStringLiteral("True"));
    EXPECT_TRUE(b.dialogo.Richieste.isEmpty());
}

// Damages a valid file in many places at once: stray text, unknown elements, a nameless zone,
// impossible codes, too many records. The file must open with warnings, and the ordinary commands
// must then work on what was read.
TEST(Progetto, FileConContenutiStraniNonBloccaIlProgramma)
{
    Ambiente a;
    mZone::AggiungiZona(a.p());
    mFileOp::CostruisciProgetto(a.p());
    const XmlNode radice = a.c().DocProgetto;
    const XmlNode zone = radice.GetChildWithTag(QStringLiteral("Zone"));
    zone.SetContent(QStringLiteral("testo inatteso"));
    // An element that is no Zona but carries a zone's name, to show that the zone list goes by tag
    // and does not count it.
    zone.NewChild(QStringLiteral("Altro")).NewChild(QStringLiteral("Descrizione"), QStringLiteral("Nuova zona"));
    zone.NewChild(QStringLiteral("Zona")); // no name, no sections
    const XmlNode z1 = zone.GetChildWithTag(QStringLiteral("Zona"));
    // Codes and counts that no list holds.
    for (const QString& codice : {QStringLiteral("99999999999999"), QStringLiteral("-5"), QStringLiteral("abc")}) {
        const XmlNode dg = z1.GetChildWithTag(QStringLiteral("Dati_Generali"));
        const XmlNode uso = dg.GetChildWithTag(QStringLiteral("Destinazione_Uso"));
        uso.UpdateChildContent(QStringLiteral("Codice"), codice);
        const XmlNode involucro = z1.GetChildWithTag(QStringLiteral("Involucro"));
        const XmlNode opaco = involucro.SearchForTag(XmlNode(), QStringLiteral("Opaco"));
        // A blank project need not contain an opaque element, so the strange values are added only
        // when there is one.
        if (!opaco.isNull()) {
            opaco.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Strana"));
            opaco.NewChild(QStringLiteral("Esposizione")).NewChild(QStringLiteral("Codice"), codice);
        }
    }
    const XmlNode ventilazione = z1.GetChildWithTag(QStringLiteral("Ventilazione"));
    // Thousands of empty records followed by one with a name: the reader cannot dismiss the whole
    // run as blank, and has to respect its limit on the number of records.
    for (int i = 0; i < 3000; ++i)
        ventilazione.NewChild(QStringLiteral("Zona_Ventilazione"));
    ventilazione.NewChild(QStringLiteral("Zona_Ventilazione")).NewChild(QStringLiteral("Descrizione"),
                                                                       QStringLiteral("Lontana"));
    radice.GetChildWithTag(QStringLiteral("Config")).UpdateChildContent(QStringLiteral("Tipo_Di_Calcolo"),
                                                                        QStringLiteral("<script>"));
    radice.GetChildWithTag(QStringLiteral("Output_11300")).NewChild(QStringLiteral("Output_11300"));
    const QString percorso = a.Percorso(QStringLiteral("strano.xml"));
    ASSERT_TRUE(radice.SaveXml(percorso));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    // The calculation type is a text the reader does not know, so it falls back to no filter at
    // all.
    EXPECT_EQ(b.p().FiltroElementi, QStringLiteral("<>"));
    // The two real zones and the one without a name; the "Altro" element is not among them.
    EXPECT_EQ(b.p().ListaZone.size(), 3);
    EXPECT_FALSE(b.messaggi.Testi(TipoMessaggio::Avviso).isEmpty());
    // The bound is the reader's own constant, so the test follows it when it changes.
    EXPECT_LE(b.p().Zona.Ventilazione.Elementi.size(), static_cast<std::size_t>(Sezioni::MaxRecordSezione));
    // CambiaZona rebuilds the zone list: walk a copy of it.
    const QStringList nomi = b.p().ListaZone;
    for (const QString& nome : nomi)
        mZone::CambiaZona(b.p(), nome, false);
    // Names that live in the state the functions replace.
    mZone::CambiaZona(b.p(), b.p().ListaZone.first(), false);
    // The name passed in is the very field the function rewrites, so a function that used the
    // argument after the change would be working with the new name.
    mZone::RinominaZona(b.p(), b.p().ZonaCorrente, QStringLiteral("Rinominata"));
    EXPECT_EQ(b.p().ZonaCorrente, QStringLiteral("Rinominata"));
    EXPECT_TRUE(mZone::SpostaZona(b.p(), b.p().ListaZone.first(), 1));
    // What was read from the damaged file can also be written again.
    EXPECT_TRUE(mFileOp::SalvaProgetto(b.p()));
}

// Every section of the project file and of a Zona, as the enumerations list
// them, is registered with a reset, and a new project calls each: a section
// without one would carry the previous project's values into the next one.
TEST(Progetto, NuovoProgettoAzzeraOgniSezione)
{
    Ambiente a;
    Progetto& p = a.p();
    // Counts the reset calls by section. The entries are created at 0 when a reset is wrapped, so
    // a section that is never called stays in the map and fails the check at the end.
    std::map<QString, int> azzerate;
    QStringList senzaAzzera;
    // Wraps a reset in one that counts and then runs the original. The original is copied into the
    // new lambda before the assignment replaces it, so the wrapper does not end up calling itself.
    const auto conta = [&azzerate](const QString& nome, std::function<void()>& azzera) {
        azzerate[nome] = 0;
        azzera = [&azzerate, nome, prima = azzera] {
            ++azzerate[nome];
            prima();
        };
    };
    for (int i = 0; i < NumeroSezioniProgetto; ++i) {
        const auto s = static_cast<SezioneProgetto>(i);
        // A copy of the entry: the wrapped reset takes effect only when it is registered again
        // below, and writer and reader go back unchanged with it.
        VoceSezione voce = p.Sezioni.Voce(s);
        if (!voce.Azzera) {
            senzaAzzera << TagSezione(s);
            continue;
        }
        conta(TagSezione(s), voce.Azzera);
        p.Sezioni.Registra(s, voce);
    }
    for (int i = 0; i < NumeroSezioniZona; ++i) {
        const auto s = static_cast<SezioneZona>(i);
        VoceSezioneZona voce = p.Sezioni.Voce(s);
        if (!voce.Azzera) {
            // The prefix keeps the two levels apart, since Acqua_Calda_Sanitaria is a tag of the
            // project and of a Zona; without it one count would hide the other.
            senzaAzzera << QStringLiteral("Zona/") + TagSezione(s);
            continue;
        }
        conta(QStringLiteral("Zona/") + TagSezione(s), voce.Azzera);
        p.Sezioni.Registra(s, voce);
    }
    // Compared with an empty list, not by size, so a failure prints the tags concerned.
    EXPECT_EQ(senzaAzzera, QStringList())
        << "sections registered without a reset (or not registered): register each with its writer, reader "
           "and reset in Progetto::RegistraSezioniPredefinite (document/progetto.cpp)";
    mFileOp::NuovoProgetto(p);
    // At least once, because a reset may run more than once while a new project is made, for
    // example for the zone sections.
    for (const auto& [tag, volte] : azzerate)
        EXPECT_GE(volte, 1) << tag.toStdString() << " is not reset by a new project (mFileOp::NuovoProgetto)";
}

namespace {

// The sections of a built project, each as its element's text: the project's
// by tag, the first Zona's as "Zona/<tag>". Built under the given procedure,
// since some sections are written under one procedure only.
std::map<QString, QString> SezioniCostruite(Progetto& p, const QString& procedura)
{
    // Sets the procedure directly on the context, without adapting the project to it, because here
    // it only decides which sections the build writes.
    p.Contesto().CodiceProcedura = procedura;
    mFileOp::CostruisciProgetto(p);
    const XmlNode radice = p.Contesto().DocProgetto;
    std::map<QString, QString> sezioni;
    for (int i = 0; i < NumeroSezioniProgetto; ++i) {
        const QString tag = TagSezione(static_cast<SezioneProgetto>(i));
        sezioni[tag] = radice.GetChildWithTag(tag).GetXml();
    }
    // The sections of a Zona are read from the first zone only, so a value that another zone alone
    // holds does not appear in the map.
    const XmlNode zona = radice.GetChildWithTag(TagSezione(SezioneProgetto::Zone)).GetChildWithTag(QStringLiteral("Zona"));
    for (int i = 0; i < NumeroSezioniZona; ++i) {
        const QString tag = TagSezione(static_cast<SezioneZona>(i));
        sezioni[QStringLiteral("Zona/") + tag] = zona.GetChildWithTag(tag).GetXml();
    }
    return sezioni;
}

} // namespace

// A new project made after a project with a value in every section holds
// none of them: each section, written, is as a new project writes it.
TEST(Progetto, NuovoProgettoNonTieneValoriDelProgettoPrima)
{
    // Works in three steps: the sections of the full project, those of a project never used, and
    // those of the first one after the reset. The second set is the reference for the other two.
    Ambiente a;
    const QString pieno = QStringLiteral(BRX_TEST_FIXTURES "/progetto/pieno.xml");
    ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), CopiaNellaCartella(a, pieno)));
    const QString procedura = a.c().CodiceProcedura;
    const std::map<QString, QString> piene = SezioniCostruite(a.p(), procedura);
    Ambiente nuovo;
    // Built under the procedure of the full project: with another one, some sections could differ
    // because they are not written, and not because of their values.
    const std::map<QString, QString> vuote = SezioniCostruite(nuovo.p(), procedura);
    // Checks the fixture itself first. A section that already looks like a new one would pass the
    // reset check below without proving anything. Both maps are filled from the same enumerations,
    // so at() finds each tag.
    QStringList senzaValori;
    for (const auto& [tag, testo] : piene)
        if (testo == vuote.at(tag))
            senzaValori << tag;
    EXPECT_EQ(senzaValori, QStringList())
        << "sections the fixture leaves as a new project has them: give them values in " << pieno.toStdString();

    mFileOp::NuovoProgetto(a.p());
    const std::map<QString, QString> azzerate = SezioniCostruite(a.p(), procedura);
    // Lists each section that still differs instead of stopping at the first, so one run shows the
    // whole extent.
    QStringList rimaste;
    for (const auto& [tag, testo] : azzerate)
        if (testo != vuote.at(tag))
            rimaste << tag;
    EXPECT_EQ(rimaste, QStringList())
        << "sections whose reset leaves a value of the project before: complete their reset in "
           "Progetto::RegistraSezioniPredefinite (document/progetto.cpp)";
}

// A new project made after one with a value in every field of every page
// state (each field given one other than its own, a record more in every
// list) holds the page states of a project made afresh, field by field:
// whatever a field's switch, whether its section writes it or not.
TEST(Progetto, NuovoProgettoRiportaOgniCampoAlloStatoNuovo)
{
    // Repeated for four procedures, because what a new project sets can depend on the procedure.
    for (const QString& procedura : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        SCOPED_TRACE(procedura.toStdString());
        Ambiente a;
        a.c().CodiceProcedura = procedura;
        int n = 0;
        campi_pagine::RiempiProgetto(a.p(), n);
        Ambiente nuovo;
        nuovo.c().CodiceProcedura = procedura;
        // The reference goes through the same command, as its procedure was changed after the
        // environment was made. Both projects then differ only in what they held before.
        mFileOp::NuovoProgetto(nuovo.p());
        // Makes sure that filling the project really changed something; if it did not, the
        // comparison after the reset would pass with nothing tested.
        EXPECT_FALSE(campi_pagine::DifferenzeProgetto(a.p(), nuovo.p()).empty());

        mFileOp::NuovoProgetto(a.p());
        // The differences come as a list of texts, one for each field, so comparing with an empty
        // list prints the fields that were left over.
        EXPECT_EQ(campi_pagine::DifferenzeProgetto(a.p(), nuovo.p()), std::vector<std::string>())
            << "fields a new project leaves as the project before had them: reset them in the page's ResetForm "
               "(document/pagine/) or in the section's reset (Progetto::RegistraSezioniPredefinite, "
               "document/progetto.cpp)";
    }
}

// The project with a value in every section, saved and opened into a fresh
// project, holds the same page states, field by field: a value the page
// holds that its section does not write, or writes and does not read, is
// named by its path.
TEST(Progetto, StatiDellePagineTornanoDalFile)
{
    Ambiente a;
    ASSERT_TRUE(mFileOp::CaricaProgetto(
        a.p(), CopiaNellaCartella(a, QStringLiteral(BRX_TEST_FIXTURES "/progetto/pieno.xml"))));
    // The current zone written from its pages alone: the parts of the file
    // kept as they were read would hide a value the pages do not write.
    a.p().PartiConservate.clear();
    // Together with the lines around it this removes what was remembered of the file as read, so
    // the save below can only take the current zone's values from its pages.
    a.p().ZonaConservata = XmlNode();
    a.p().UltimoInvolucro.reset();
    const QString percorso = a.Percorso(QStringLiteral("salvato.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    // The reopened project is compared with the first one, whose pages still hold the values they
    // had when the file was written.
    EXPECT_EQ(campi_pagine::DifferenzeProgetto(b.p(), a.p()), std::vector<std::string>())
        << "fields the file gives back other than they were saved (read, then saved): their section "
           "(document/sezioni/) does not write or does not read them";
}
