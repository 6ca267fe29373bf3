// Thermal zones: names of new and duplicated zones, rename with the
// certificate data, delete, order, switching from reset pages, the derived
// lists, and zones read from a file.

#include "test_progetto_supporto.h"
#include "tests/elenco_atteso.h"

#include "app/simboli_locale.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <QScopedValueRollback>

#include <functional>
#include <string>

namespace {

XmlNode ZonaDi(Ambiente& a, const QString& nome)
{
    return mZone::TrovaZonaPerNome(a.c().DocZone, nome);
}

// Zones named as given, put straight into the zones document.
void ImpostaZone(Ambiente& a, const QStringList& nomi)
{
    a.c().DocZone.Clear();
    for (const QString& nome : nomi) {
        const XmlNode z = a.c().DocZone.NewChild(QStringLiteral("Zona"));
        z.AddAttribute(QStringLiteral("id"), nome);
        z.NewChild(QStringLiteral("Descrizione"), nome);
    }
    ModuloB::CaricaListaZone(a.p());
}

QStringList TagFigli(const XmlNode& nodo)
{
    QStringList tag;
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling())
        tag << f.GetTag();
    return tag;
}

} // namespace

TEST(Zone, TogliSuffissoNumerico)
{
    struct Caso { const char16_t* testo; const char16_t* atteso; };
    const Caso casi[] = {
        {u"Nuova zona (2)", u"Nuova zona"},
        {u"Nuova zona   (12)", u"Nuova zona"},
        {u"Zona (0)", u"Zona (0)"},
        {u"Zona (a)", u"Zona (a)"},
        {u"Zona ()", u"Zona ()"},
        {u"  Zona  ", u"Zona"},
        {u"Zona (2) bis", u"Zona (2) bis"},
        {u" Zona 2)", u"Zona 2)"},          // ends with ")" but has no "(": trimmed
        {u"(3)", u""},
        {u"a (1) (x)", u"a (1) (x)"},
        {u"a (x) (4)", u"a (x)"},
        {u"", u""},
    };
    for (const auto& s : {SimboliLocale::Italiani(), SimboliLocale::Inglesi()}) {
        SimboliLocale::Temporanei simboli(s);
        for (const auto& c : casi)
            EXPECT_EQ(ModuloB::TogliSuffissoNumerico(QString::fromUtf16(c.testo)),
                      QString::fromUtf16(c.atteso))
                << QString::fromUtf16(c.testo).toStdString();
    }
    SimboliLocale::Temporanei it(SimboliLocale::Italiani());
    EXPECT_EQ(ModuloB::TogliSuffissoNumerico(QStringLiteral("Zona (1,5)")), u"Zona");
    SimboliLocale::Temporanei en(SimboliLocale::Inglesi());
    EXPECT_EQ(ModuloB::TogliSuffissoNumerico(QStringLiteral("Zona (1,5)")), u"Zona (1,5)");
}

TEST(Zone, NomiDelleNuoveZone)
{
    struct Caso
    {
        QStringList esistenti;
        QString atteso;
    };
    const Caso casi[] = {
        {{QStringLiteral("Nuova zona")}, QStringLiteral("Nuova zona (2)")},
        {{QStringLiteral("Nuova zona"), QStringLiteral("Nuova zona (2)")}, QStringLiteral("Nuova zona (3)")},
        {{QStringLiteral("Nuova zona"), QStringLiteral("Nuova zona (3)")}, QStringLiteral("Nuova zona (2)")},
        // The add test is exact.
        {{QStringLiteral("nuova zona")}, QStringLiteral("Nuova zona")},
    };
    for (const Caso& k : casi) {
        Ambiente a;
        ImpostaZone(a, k.esistenti);
        a.p().ProgettoModificato = false;
        ASSERT_TRUE(mZone::AggiungiZona(a.p()));
        EXPECT_EQ(a.p().ZonaCorrente, k.atteso);
        EXPECT_EQ(a.p().ListaZone.last(), k.atteso);
        EXPECT_EQ(a.shell.SelettoreCorrente, k.atteso);
        EXPECT_TRUE(a.p().ProgettoModificato);
        EXPECT_FALSE(ZonaDi(a, k.atteso).isNull());
    }
}

TEST(Zone, NessunNomeLiberoPerUnaNuovaZona)
{
    Ambiente a;
    QStringList nomi{QStringLiteral("Nuova zona")};
    for (int n = 2; n <= mZone::MassimoSuffisso; ++n)
        nomi << QStringLiteral("Nuova zona (%1)").arg(n);
    ImpostaZone(a, nomi);
    a.p().ProgettoModificato = false;
    a.messaggi.ClearReportlist();
    EXPECT_FALSE(mZone::AggiungiZona(a.p()));
    EXPECT_EQ(a.p().ListaZone.size(), mZone::MassimoSuffisso);
    EXPECT_FALSE(a.p().ProgettoModificato);
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Impossibile aggiungere una nuova zona"), TipoMessaggio::Errore));
}

TEST(Zone, NomiDeiDuplicati)
{
    struct Caso
    {
        QStringList esistenti;
        QString copiata;
        QString atteso;
    };
    const Caso casi[] = {
        {{QStringLiteral("Zona A")}, QStringLiteral("Zona A"), QStringLiteral("Zona A (2)")},
        {{QStringLiteral("Zona A"), QStringLiteral("Zona A (2)")}, QStringLiteral("Zona A (2)"),
         QStringLiteral("Zona A (3)")},
        // Case and surrounding blanks are ignored by the duplicate test.
        {{QStringLiteral("Zona A"), QStringLiteral(" zona a (2) ")}, QStringLiteral("Zona A"),
         QStringLiteral("Zona A (3)")},
    };
    for (const Caso& k : casi) {
        Ambiente a;
        ImpostaZone(a, k.esistenti);
        a.p().ProgettoModificato = false;
        ASSERT_TRUE(mZone::DuplicaZona(a.p(), k.copiata));
        EXPECT_EQ(a.p().ZonaCorrente, k.atteso);
        EXPECT_EQ(a.p().ListaZone.last(), k.atteso);
        EXPECT_TRUE(a.p().ProgettoModificato);
        const XmlNode copia = ZonaDi(a, k.atteso);
        ASSERT_FALSE(copia.isNull());
        EXPECT_EQ(copia.GetAttrValue(QStringLiteral("id")), k.atteso);
    }
}

TEST(Zone, DuplicatoCopiaIDatiEDaUnNomeDiAlPiu64Caratteri)
{
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete"), 12.0f)};
    const QString lungo = QString(63, u'L');
    ASSERT_TRUE(mZone::RinominaZonaCorrente(a.p(), lungo));
    ASSERT_TRUE(mZone::DuplicaZona(a.p(), lungo));
    const QString primo = a.p().ZonaCorrente;
    EXPECT_EQ(primo.size(), 64);
    EXPECT_TRUE(primo.endsWith(QStringLiteral(" (2)")));
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione, QStringLiteral("Parete"));
    // Cutting first and checking after: every copy keeps a name of its own.
    ASSERT_TRUE(mZone::DuplicaZona(a.p(), lungo));
    EXPECT_EQ(a.p().ZonaCorrente.size(), 64);
    EXPECT_NE(a.p().ZonaCorrente, primo);
    EXPECT_EQ(a.p().ListaZone.size(), 3);
    EXPECT_EQ(QSet<QString>(a.p().ListaZone.begin(), a.p().ListaZone.end()).size(), 3);

    // The dialog may choose another name; a taken one is refused.
    a.shell.NomeDuplicato = lungo.toLower();
    a.messaggi.ClearReportlist();
    EXPECT_FALSE(mZone::DuplicaZona(a.p(), lungo));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Descrizione zona già esistente"), TipoMessaggio::Errore));
    a.shell.NomeDuplicato = QStringLiteral("Scelta");
    EXPECT_TRUE(mZone::DuplicaZona(a.p(), lungo));
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Scelta"));
    // A cancelled dialog adds nothing.
    a.shell.NomeDuplicato.clear();
    a.shell.AccettaDuplicazione = false;
    EXPECT_FALSE(mZone::DuplicaZona(a.p(), lungo));
    EXPECT_EQ(a.p().ListaZone.size(), 4);
}

TEST(Zone, NessunNomeLiberoPerUnDuplicato)
{
    Ambiente a;
    QStringList nomi{QStringLiteral("Zona A")};
    for (int n = 2; n <= mZone::MassimoSuffisso; ++n)
        nomi << QStringLiteral("Zona A (%1)").arg(n);
    ImpostaZone(a, nomi);
    a.messaggi.ClearReportlist();
    EXPECT_FALSE(mZone::DuplicaZona(a.p(), QStringLiteral("Zona A")));
    EXPECT_EQ(a.p().ListaZone.size(), mZone::MassimoSuffisso);
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Impossibile duplicare la zona"), TipoMessaggio::Errore));
}

TEST(Zone, VerificaDelNome)
{
    Ambiente a;
    ImpostaZone(a, {QStringLiteral("Zona A"), QStringLiteral("Zona B")});
    struct Caso
    {
        QString nuovo;
        bool ammesso;
    };
    const Caso casi[] = {
        {QStringLiteral(" EDIFICIO "), false}, {QStringLiteral("zona a"), true},   {QStringLiteral("ZONA B"), false},
        {QString(), false},                    {QStringLiteral("   "), false},     {QStringLiteral("Zona C"), true},
        {QStringLiteral("Zona*"), true},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(mZone::VerificaNomeZona(a.p(), k.nuovo, QStringLiteral("Zona A")), k.ammesso) << k.nuovo.toStdString();
}

TEST(Zone, RinominaAncheLAttestato)
{
    Ambiente a;
    ImpostaZone(a, {QStringLiteral("Zona A"), QStringLiteral("Zona B")});
    const XmlNode zoneAttestati = a.c().DocAttestati.NewChild(QStringLiteral("Zone"));
    zoneAttestati.NewChild(QStringLiteral("Zona")).AddAttribute(QStringLiteral("id"), QStringLiteral("Zona A"));
    zoneAttestati.NewChild(QStringLiteral("Zona")).AddAttribute(QStringLiteral("id"), QStringLiteral("Zona B"));

    ASSERT_TRUE(mZone::RinominaZonaCorrente(a.p(), QStringLiteral("  Soggiorno  ")));
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Soggiorno"));
    EXPECT_EQ(a.p().Zona.ZoneGenerale.Dati.DescrizioneZona, QStringLiteral("Soggiorno"));
    EXPECT_EQ(a.p().ListaZone, (QStringList{QStringLiteral("Soggiorno"), QStringLiteral("Zona B")}));
    const XmlNode z = ZonaDi(a, QStringLiteral("Soggiorno"));
    ASSERT_FALSE(z.isNull());
    EXPECT_EQ(z.GetAttrValue(QStringLiteral("id")), QStringLiteral("Soggiorno"));
    EXPECT_EQ(zoneAttestati.GetChild(0).GetAttrValue(QStringLiteral("id")), QStringLiteral("Soggiorno"));
    EXPECT_EQ(zoneAttestati.GetChild(1).GetAttrValue(QStringLiteral("id")), QStringLiteral("Zona B"));

    // The certificate data travel with the saved project.
    const QString percorso = a.Percorso(QStringLiteral("r.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_FALSE(mZone::TrovaZonaPerId(mCalcolo::TrovaNodo(b.c().DocAttestati, QStringLiteral("Zone")),
                                       QStringLiteral("Soggiorno"))
                     .isNull());

    struct Caso
    {
        QString testo;
        QString messaggio;
    };
    const Caso rifiuti[] = {
        {QStringLiteral(" Edificio "), QStringLiteral("Attenzione! Impossibile assegnare questa descrizione a una zona.")},
        {QStringLiteral("zona b"),
         QStringLiteral("Attenzione! Impossibile rinominare la zona. Descrizione zona già esistente.")},
        {QStringLiteral(""), QStringLiteral("Attenzione! La descrizione della zona non può essere vuota.")},
    };
    for (const Caso& k : rifiuti) {
        a.messaggi.ClearReportlist();
        EXPECT_FALSE(mZone::RinominaZonaCorrente(a.p(), k.testo));
        EXPECT_EQ(a.messaggi.Testi(TipoMessaggio::Errore), QStringList{k.messaggio});
        EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Soggiorno"));
    }
    // Its own name in another case is accepted.
    EXPECT_TRUE(mZone::RinominaZonaCorrente(a.p(), QStringLiteral("SOGGIORNO")));
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("SOGGIORNO"));
}

TEST(Zone, NomiConCaratteriSpeciali)
{
    Ambiente a;
    ImpostaZone(a, {QStringLiteral("Zona A"), QStringLiteral("Zona*")});
    // A name is never a search pattern.
    EXPECT_EQ(mZone::TrovaZonaPerId(a.c().DocZone, QStringLiteral("Zona*")).GetAttrValue(QStringLiteral("id")),
              QStringLiteral("Zona*"));
    ASSERT_TRUE(mZone::RinominaZona(a.p(), QStringLiteral("Zona*"), QStringLiteral("<Bagno & \"wc\">")));
    EXPECT_FALSE(ZonaDi(a, QStringLiteral("Zona A")).isNull());

    // The delete question escapes the name for the dialog's markup.
    const QString domanda = mZone::TestoConfermaEliminazione(QStringLiteral("<Bagno & \"wc\">"));
    EXPECT_FALSE(domanda.contains(QStringLiteral("<Bagno")));
    EXPECT_TRUE(domanda.startsWith(
        QStringLiteral("Continuando saranno azzerati tutti i dati della zona:<LineBreak/><LineBreak/><Bold>")));
    EXPECT_TRUE(domanda.endsWith(QStringLiteral("</Bold>.<LineBreak/><LineBreak/>Si desidera proseguire?")));

    // Saved and read back unchanged.
    const QString percorso = a.Percorso(QStringLiteral("speciali.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(b.p().ListaZone, (QStringList{QStringLiteral("Zona A"), QStringLiteral("<Bagno & \"wc\">")}));
}

TEST(Zone, Eliminazione)
{
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
    mZone::AggiungiZona(a.p());
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete B"), 10.0f)};
    mZone::AggiungiZona(a.p());
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete C"), 10.0f)};
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona (2)"), false);

    // Answer "Annulla": nothing happens.
    a.dialogo.Risposta = ModuloC::IdAnnulla;
    EXPECT_FALSE(mZone::EliminaZonaConConferma(a.p(), QStringLiteral("Nuova zona (2)")));
    EXPECT_EQ(a.p().ListaZone.size(), 3);

    a.dialogo.SempreOk = true;
    a.p().ProgettoModificato = false;
    ASSERT_TRUE(mZone::EliminaZonaConConferma(a.p(), QStringLiteral("Nuova zona (2)")));
    EXPECT_EQ(a.dialogo.Richieste.last().idOk, 1957);
    EXPECT_EQ(a.p().ListaZone, (QStringList{QStringLiteral("Nuova zona"), QStringLiteral("Nuova zona (3)")}));
    // The first remaining zone is loaded without storing the deleted one into it.
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Nuova zona"));
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione, QStringLiteral("Parete A"));
    EXPECT_TRUE(a.p().ProgettoModificato);

    // Deleting a zone that is not current keeps the current one and its pages.
    a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione = QStringLiteral("Parete A modificata");
    ASSERT_TRUE(mZone::EliminaZona(a.p(), QStringLiteral("Nuova zona (3)")));
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Nuova zona"));
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione, QStringLiteral("Parete A modificata"));

    // The only zone: DocZone is emptied, the pages reset; the ribbon adds a fresh one.
    ASSERT_TRUE(mZone::EliminaZona(a.p(), QStringLiteral("Nuova zona")));
    EXPECT_EQ(a.c().DocZone.GetNumChildren(), 0);
    EXPECT_TRUE(a.p().ZonaCorrente.isEmpty());
    EXPECT_TRUE(a.p().ListaZone.isEmpty());
    EXPECT_TRUE(a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione.isEmpty());
    ASSERT_TRUE(mZone::AggiungiZona(a.p()));
    EXPECT_EQ(a.p().ListaZone, QStringList{QStringLiteral("Nuova zona")});
    EXPECT_EQ(a.p().FiltroElementi, QStringLiteral("<i> <e>"));
    EXPECT_FALSE(mZone::EliminaZona(a.p(), QStringLiteral("Sconosciuta")));
    mZone::CambiaZona(a.p(), QStringLiteral("  "), false);
    EXPECT_EQ(a.p().ListaZone, QStringList{QStringLiteral("Nuova zona")});
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Nuova zona"));
}

TEST(Zone, OrdinamentoNelFile)
{
    Ambiente a;
    ImpostaZone(a, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_FALSE(mZone::SpostaZona(a.p(), QStringLiteral("A"), -1));
    EXPECT_FALSE(mZone::SpostaZona(a.p(), QStringLiteral("C"), +1));
    ASSERT_TRUE(mZone::SpostaZona(a.p(), QStringLiteral("C"), -1));
    ASSERT_TRUE(mZone::SpostaZona(a.p(), QStringLiteral("A"), +1));
    mZone::OrdinaZone(a.p());
    const QStringList atteso{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_EQ(a.p().ListaZone, atteso);
    EXPECT_EQ(a.shell.Selettore, atteso);

    const QString percorso = a.Percorso(QStringLiteral("ordine.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), percorso));
    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_EQ(b.p().ListaZone, atteso);
    EXPECT_EQ(b.p().ZonaCorrente, QStringLiteral("C"));
}

TEST(Zone, CambioZonaPartendoDaPagineAzzerate)
{
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
    a.p().Zona.Ventilazione.Elementi[0].Descrizione = QStringLiteral("Ventilazione A");
    mZone::AggiungiZona(a.p());
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona"), false);

    // Zone 2 lost its envelope and ventilation sections (an older or edited file).
    const XmlNode z2 = ZonaDi(a, QStringLiteral("Nuova zona (2)"));
    z2.RemoveChild(QStringLiteral("Involucro"));
    z2.RemoveChild(QStringLiteral("Ventilazione"));
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona (2)"), false);
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 1u);
    EXPECT_TRUE(a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione.isEmpty());
    EXPECT_TRUE(a.p().Zona.Ventilazione.Elementi[0].Descrizione.isEmpty());

    // Away and back: the same sections, nothing accumulates.
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona"), false);
    const QString prima = ZonaDi(a, QStringLiteral("Nuova zona")).GetXml();
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona (2)"), false);
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona"), false);
    EXPECT_EQ(ZonaDi(a, QStringLiteral("Nuova zona")).GetXml(), prima);
    // A section of the Zona (SezioneZona) new to the file is added to this list.
    EXPECT_TRUE(StessoElenco(TagFigli(ZonaDi(a, QStringLiteral("Nuova zona (2)"))),
                             {QStringLiteral("Descrizione"), QStringLiteral("Dati_Generali"),
                              QStringLiteral("Ventilazione"), QStringLiteral("Apporti_Termici_Interni"),
                              QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Emissione_Regolazione"),
                              QStringLiteral("Involucro")},
                             "Zone.CambioZonaPartendoDaPagineAzzerate (tests/document/test_zone.cpp)"));
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione, QStringLiteral("Parete A"));
}

TEST(Zone, ZonaNonClimatizzata)
{
    Ambiente a;
    a.p().Zona.ApportiTermici.Elementi[0].Descrizione = QStringLiteral("Apporto A");
    mZone::AggiungiZona(a.p());
    a.p().Zona.ApportiTermici.Elementi[0].Descrizione = QStringLiteral("Apporto B");
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona"), false);
    // Zone 2 becomes unconditioned in the file, its gains still stored.
    const XmlNode dg = ZonaDi(a, QStringLiteral("Nuova zona (2)")).GetChildWithTag(QStringLiteral("Dati_Generali"));
    dg.UpdateChildContent(QStringLiteral("Zona_Climatizzata"), QStringLiteral("False"));
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona (2)"), false);
    EXPECT_TRUE(a.p().Zona.ApportiTermici.Elementi[0].Descrizione.isEmpty());
    EXPECT_EQ(a.p().ElencoZoneNonClimatizzate, QStringList{QStringLiteral("Nuova zona (2)")});
    EXPECT_EQ(a.shell.Selettore.size(), 2);
}

TEST(Zone, ZoneClassificate)
{
    Ambiente a;
    ImpostaZone(a, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (const QString& nome : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        ZonaDi(a, nome).NewChild(QStringLiteral("Dati_Generali")).NewChild(
            QStringLiteral("Classificazione"), nome == QLatin1String("B") ? QStringLiteral("True") : QStringLiteral("False"));
    mZone::AggiornaZoneClassificate(a.p(), false);
    EXPECT_EQ(a.p().ElencoZoneClassificate, (QStringList{QString(), QStringLiteral("B"), QString()}));
    ModuloB::AggiornaZoneNonClimatizzate(a.p());
    EXPECT_EQ(a.p().ElencoZoneNonClimatizzate, QStringList{QString()});
}

TEST(Zone, OrientamentoZona)
{
    Ambiente a;
    EXPECT_FALSE(mZone::OrientaZona(a.p(), QStringLiteral("Nuova zona")));
    EXPECT_FALSE(a.shell.ZonaOrientata.isNull());
    a.shell.AccettaOrientamento = true;
    a.p().ProgettoModificato = false;
    EXPECT_TRUE(mZone::OrientaZona(a.p(), QStringLiteral("Nuova zona")));
    EXPECT_TRUE(a.p().ProgettoModificato);
}

TEST(Zone, NomiNonValidiNelFile)
{
    // Two zones with one name and one without a name: each gets a name of its
    // own, so that no store overwrites another zone.
    Ambiente a;
    mZone::AggiungiZona(a.p());
    mZone::AggiungiZona(a.p());
    mFileOp::CostruisciProgetto(a.p());
    const XmlNode zone = a.c().DocProgetto.GetChildWithTag(QStringLiteral("Zone"));
    XmlNode z = zone.GetChildWithTag(QStringLiteral("Zona"));
    z.NextSibling().UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Nuova zona"));
    z.NextSibling().NextSibling().UpdateChildContent(QStringLiteral("Descrizione"), QString());
    const QString percorso = a.Percorso(QStringLiteral("doppi.xml"));
    ASSERT_TRUE(a.c().DocProgetto.SaveXml(percorso));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    const QStringList lista = b.p().ListaZone;
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], QStringLiteral("Nuova zona"));
    EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()).size(), 3);
    for (const QString& nome : lista) {
        EXPECT_FALSE(nome.trimmed().isEmpty());
        EXPECT_EQ(ZonaDi(b, nome).GetAttrValue(QStringLiteral("id")), nome);
    }
    EXPECT_TRUE(b.messaggi.Contiene(QStringLiteral("Sezione \"Zone\""), TipoMessaggio::Avviso));
}

// A name with a line break or a tab in the file: put on one line when read
// and told, so that saving does not change it without a word; a name that
// then equals another one is still made unique.
TEST(Zone, NomiSuPiuRigheNelFile)
{
    struct Caso
    {
        QString nomeNelFile;
        QString altraZona;
        QString atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("Piano\nterra"), QStringLiteral("Sottotetto"), QStringLiteral("Piano terra")},
        {QStringLiteral("Piano\r\n\tterra "), QStringLiteral("Sottotetto"), QStringLiteral("Piano terra")},
        {QStringLiteral("Piano\nterra"), QStringLiteral("Piano terra"), QStringLiteral("Piano terra (2)")},
    };
    for (const Caso& k : casi) {
        Ambiente a;
        mZone::AggiungiZona(a.p());
        mFileOp::CostruisciProgetto(a.p());
        const XmlNode zone = a.c().DocProgetto.GetChildWithTag(QStringLiteral("Zone"));
        const XmlNode z = zone.GetChildWithTag(QStringLiteral("Zona"));
        z.UpdateChildContent(QStringLiteral("Descrizione"), k.altraZona);
        z.NextSibling().UpdateChildContent(QStringLiteral("Descrizione"), k.nomeNelFile);
        const QString percorso = a.Percorso(QStringLiteral("righe.xml"));
        ASSERT_TRUE(a.c().DocProgetto.SaveXml(percorso));

        Ambiente b;
        ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
        EXPECT_EQ(b.p().ListaZone, QStringList({k.altraZona, k.atteso})) << k.nomeNelFile.toStdString();
        EXPECT_EQ(ZonaDi(b, k.atteso).GetAttrValue(QStringLiteral("id")), k.atteso);
        EXPECT_TRUE(b.messaggi.Contiene(QStringLiteral("contiene un a capo o una tabulazione"), TipoMessaggio::Avviso))
            << k.nomeNelFile.toStdString();
        // What is saved is what the list shows.
        mFileOp::CostruisciProgetto(b.p());
        const XmlNode salvata = b.c().DocProgetto.GetChildWithTag(QStringLiteral("Zone")).GetChildWithTag(QStringLiteral("Zona")).NextSibling();
        EXPECT_EQ(salvata.GetChildContent(QStringLiteral("Descrizione")), k.atteso);
    }
}

TEST(Zone, FileSenzaZone)
{
    Ambiente a;
    mFileOp::CostruisciProgetto(a.p());
    a.c().DocProgetto.RemoveChild(QStringLiteral("Zone"));
    const QString percorso = a.Percorso(QStringLiteral("senza zone.xml"));
    ASSERT_TRUE(a.c().DocProgetto.SaveXml(percorso));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
    EXPECT_TRUE(b.p().ListaZone.isEmpty());
    EXPECT_TRUE(b.p().ZonaCorrente.isEmpty());
    EXPECT_TRUE(b.shell.Selettore.isEmpty());
    mFileOp::CostruisciProgetto(b.p());
    EXPECT_EQ(b.c().DocProgetto.GetChildWithTag(QStringLiteral("Zone")).GetNumChildren(), 0);
    ASSERT_TRUE(mZone::AggiungiZona(b.p()));
    EXPECT_EQ(b.p().ListaZone, QStringList{QStringLiteral("Nuova zona")});
}

TEST(Zone, LaProceduraSalvaEAggiornaLaZonaCorrente)
{
    // The context's zone hook is the project's zone manager.
    Ambiente a;
    ASSERT_NE(a.c().GestioneZone, nullptr);
    a.p().Zona.Ventilazione.Elementi[0].Descrizione = QStringLiteral("Non ancora salvata");
    a.c().GestioneZone->SalvaZonaCorrente();
    EXPECT_EQ(mCalcolo::LeggiContenuto(ZonaDi(a, QStringLiteral("Nuova zona")), QStringLiteral("Ventilazione"),
                                       QStringLiteral("Zona_Ventilazione"), QStringLiteral("Descrizione")),
              QStringLiteral("Non ancora salvata"));
    mZone::AggiungiZona(a.p());
    a.c().GestioneZone->CaricaPrimaZona();
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Nuova zona"));
    EXPECT_EQ(a.c().GestioneZone->RigheDistribuzioneRiscaldamento(), 1);
    {
        Progetto altro(a.c());
        EXPECT_NE(a.c().GestioneZone, &a.p().Zone());
    }
    EXPECT_EQ(a.c().GestioneZone, nullptr);
}

TEST(Zone, CambioConfermatoAllaProceduraCened)
{
    // Confirmed by the user, procedure "2" cuts the lists through the zone
    // manager: the current zone is stored first, then the first zone shown.
    Ambiente a;
    a.p().Zona.Ventilazione.AggiungiRiga();
    a.p().Zona.Ventilazione.Elementi[0].Descrizione = QStringLiteral("V1");
    a.p().Zona.Ventilazione.Elementi[1].Descrizione = QStringLiteral("V2");
    a.p().Impianto.DistrRiscaldamento.AggiungiRiga();
    a.p().Impianto.DistrRiscaldamento.AggiungiRiga();
    mZone::AggiungiZona(a.p());
    a.p().Zona.Ventilazione.AggiungiRiga();
    a.p().Zona.Ventilazione.Elementi[0].Descrizione = QStringLiteral("W1");
    a.p().Zona.Ventilazione.Elementi[1].Descrizione = QStringLiteral("W2");
    ASSERT_EQ(a.c().GestioneZone->RigheDistribuzioneRiscaldamento(), 3);

    SceltaProcedura scelta = a.p().SceltaDaPagina();
    scelta.CodiceProcedura = QStringLiteral("2");
    ModuloC::ImpostaProcedura(a.c(), scelta, ModoAdattamento::Applica);
    EXPECT_EQ(a.p().ZonaCorrente, QStringLiteral("Nuova zona"));
    ASSERT_EQ(a.p().Zona.Ventilazione.Elementi.size(), 1u);
    EXPECT_EQ(a.p().Zona.Ventilazione.Elementi[0].Descrizione, QStringLiteral("V1"));
    EXPECT_EQ(a.p().Impianto.DistrRiscaldamento.Elementi.size(), 1u);
    mZone::CambiaZona(a.p(), QStringLiteral("Nuova zona (2)"), true);
    ASSERT_EQ(a.p().Zona.Ventilazione.Elementi.size(), 1u);
    EXPECT_EQ(a.p().Zona.Ventilazione.Elementi[0].Descrizione, QStringLiteral("W1"));
}

// A zone written by an older version or by hand, shown and left: the values
// the pages hold unchanged keep their text; a changed value is written in
// the writers' form, alone.
TEST(Zone, UnaZonaMostrataTieneIlTestoDeiValoriInvariati)
{
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f), Opaco(QStringLiteral("Parete B"), 12.5f)};
    mZone::AggiungiZona(a.p());
    const QString prima = QStringLiteral("Nuova zona");
    const QString seconda = QStringLiteral("Nuova zona (2)");
    ASSERT_EQ(a.p().ZonaCorrente, seconda);

    const XmlNode opachi = mCalcolo::TrovaNodo(ZonaDi(a, prima), QStringLiteral("Involucro"), QStringLiteral("Opachi"));
    const XmlNode parete = opachi.GetNthChildWithTag(QStringLiteral("Opaco"), 0);
    const XmlNode altra = opachi.GetNthChildWithTag(QStringLiteral("Opaco"), 1);
    ASSERT_TRUE(parete && altra);
    parete.UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("10.00"));
    altra.UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1.25e1"));
    parete.GetChildWithTag(QStringLiteral("Esposizione")).UpdateChildContent(QStringLiteral("Descrizione"), QString());
    const QString vecchia = ZonaDi(a, prima).GetXml();

    // Shown and left, twice.
    for (int volta = 0; volta < 2; ++volta) {
        mZone::CambiaZona(a.p(), prima, false);
        mZone::CambiaZona(a.p(), seconda, false);
        EXPECT_EQ(ZonaDi(a, prima).GetXml(), vecchia);
    }

    // One value changed on its page.
    mZone::CambiaZona(a.p(), prima, false);
    ASSERT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 2u);
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi[1].Superficie, 12.5f);
    a.p().Zona.InvolucroOpaco.Elementi[1].Superficie = 13.0f;
    mZone::CambiaZona(a.p(), seconda, false);
    altra.UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("13"));
    const XmlNode ora = mCalcolo::TrovaNodo(ZonaDi(a, prima), QStringLiteral("Involucro"), QStringLiteral("Opachi"));
    EXPECT_EQ(ora.GetNthChildWithTag(QStringLiteral("Opaco"), 1).GetChildContent(QStringLiteral("Superficie")), u"13");
    EXPECT_EQ(ora.GetXml(), opachi.GetXml());
}

// A section whose values could not all be read keeps them as the file held
// them, the value refused and the texts of the others, and the calculation
// still refuses it, shown or not, until the page is changed.
TEST(Zone, UnaSezioneLettaInParteConservaIValoriEResteRifiutata)
{
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f), Opaco(QStringLiteral("Parete B"), 12.5f)};
    mZone::AggiungiZona(a.p());
    const QString prima = QStringLiteral("Nuova zona");
    const QString seconda = QStringLiteral("Nuova zona (2)");
    const XmlNode opachi = mCalcolo::TrovaNodo(ZonaDi(a, prima), QStringLiteral("Involucro"), QStringLiteral("Opachi"));
    opachi.GetNthChildWithTag(QStringLiteral("Opaco"), 0).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("abc"));
    opachi.GetNthChildWithTag(QStringLiteral("Opaco"), 1).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("12.50"));

    EXPECT_FALSE(mZone::CambiaZona(a.p(), prima, false));
    mZone::CambiaZona(a.p(), seconda, false);
    const XmlNode ora = mCalcolo::TrovaNodo(ZonaDi(a, prima), QStringLiteral("Involucro"), QStringLiteral("Opachi"));
    EXPECT_EQ(ora.GetNthChildWithTag(QStringLiteral("Opaco"), 0).GetChildContent(QStringLiteral("Superficie")), u"abc");
    EXPECT_EQ(ora.GetNthChildWithTag(QStringLiteral("Opaco"), 1).GetChildContent(QStringLiteral("Superficie")), u"12.50");
    a.messaggi.ClearReportlist();
    EXPECT_FALSE(mFileOp::VerificaSezioniLette(a.p())) << "the zone not shown";
    mZone::CambiaZona(a.p(), prima, false);
    EXPECT_FALSE(mFileOp::VerificaSezioniLette(a.p())) << "the zone shown";
    // Mended on its page: the page's values from then on.
    a.p().Zona.InvolucroOpaco.Elementi[0].Superficie = 7.0f;
    mZone::CambiaZona(a.p(), seconda, false);
    EXPECT_EQ(mCalcolo::TrovaNodo(ZonaDi(a, prima), QStringLiteral("Involucro"), QStringLiteral("Opachi"))
                  .GetNthChildWithTag(QStringLiteral("Opaco"), 0)
                  .GetChildContent(QStringLiteral("Superficie")),
              u"7");
    EXPECT_TRUE(mFileOp::VerificaSezioniLette(a.p()));
}

// A new zone writes every choice it starts with as a choice the user makes
// is written: with the list's entry. A stored choice without its entry is
// kept as it stands while the code stays, so an empty entry written for a
// new zone would stay when the user confirms the same choice.
TEST(Zone, UnaNuovaZonaScriveOgniSceltaConLaSuaVoce)
{
    Ambiente a;
    mZone::AggiungiZona(a.p());
    mZone::AggiungiZona(a.p());
    const XmlNode zona = ZonaDi(a, QStringLiteral("Nuova zona"));
    ASSERT_TRUE(zona);
    QStringList senzaVoce;
    std::function<void(const XmlNode&, const QString&)> visita = [&](const XmlNode& n, const QString& percorso) {
        const XmlNode codice = n.GetChildWithTag(QStringLiteral("Codice"));
        if (n.GetNumChildren() == 2 && codice && n.HasChildWithTag(QStringLiteral("Descrizione"))) {
            bool numero = false;
            const int c = codice.GetContent().toInt(&numero);
            if (numero && c != 0 && n.GetChildContent(QStringLiteral("Descrizione")).isEmpty())
                senzaVoce << percorso + QStringLiteral(" (codice %1)").arg(c);
        }
        for (XmlNode f = n.FirstChild(); f; f = f.NextSibling())
            visita(f, percorso + u'/' + f.GetTag());
    };
    visita(zona, QStringLiteral("Zona"));
    EXPECT_TRUE(senzaVoce.isEmpty()) << senzaVoce.join(u'\n').toStdString();
}

// The current zone written again: its envelope, the largest section, stays
// the element the last write made while the envelope pages hold the same
// values, and is written anew for a value changed on any of its pages (a
// field, an element added or dropped), when the pages were filled again
// from a zone, or into another element. With the pages' values taken as
// unchanged whatever they hold, every change of the table is lost: the
// table would catch a mark that missed it.
TEST(Zone, InvolucroScrittoDiNuovoSoloSeCambiato)
{
    struct Caso
    {
        const char* nome;
        std::function<void(StatoZona&)> modifica;
        const char* atteso;   // in the envelope written after the change
        const char* sparito;  // gone from it (null: nothing)
    };
    const auto nomina = [](auto& pagina, const char* nome) {
        const int riga = pagina.AggiungiRiga();
        pagina.Elementi[static_cast<std::size_t>(riga)].Descrizione = QString::fromLatin1(nome);
    };
    const Caso casi[] = {
        {"superficie di un opaco", [](StatoZona& z) { z.InvolucroOpaco.Elementi[0].Superficie = 12.75f; },
         "<Superficie>12.75</Superficie>", "<Superficie>10</Superficie>"},
        {"opaco aggiunto", [](StatoZona& z) { z.InvolucroOpaco.Elementi.push_back(Opaco(QStringLiteral("Parete B"), 3.0f)); },
         "Parete B", nullptr},
        {"opaco tolto", [](StatoZona& z) { z.InvolucroOpaco.EliminaElemento(0); }, "<Opachi", "Parete A"},
        {"trasparente", [&](StatoZona& z) { nomina(z.InvolucroTrasparente, "Finestra Kq1"); }, "Finestra Kq1", nullptr},
        {"ponte termico", [&](StatoZona& z) { nomina(z.PontiTermici, "Ponte Kq2"); }, "Ponte Kq2", nullptr},
        {"pavimento", [&](StatoZona& z) { nomina(z.Pavimenti, "Pavimento Kq3"); }, "Pavimento Kq3", nullptr},
        {"capacita termica", [&](StatoZona& z) { nomina(z.CapacitaTermica, "Capacita Kq4"); }, "Capacita Kq4", nullptr},
        {"ambiente non climatizzato", [&](StatoZona& z) { nomina(z.AmbientiNonClimatizzati, "Cantina Kq5"); },
         "Cantina Kq5", nullptr},
        {"edificio adiacente", [&](StatoZona& z) { nomina(z.EdificiAdiacenti, "Negozio Kq6"); }, "Negozio Kq6",
         nullptr},
    };
    for (const bool sempreUguale : {false, true}) {
        const QScopedValueRollback<bool> forza(ModuloB::InvolucroSempreUguale, sempreUguale);
        for (const Caso& caso : casi) {
            SCOPED_TRACE(std::string(caso.nome) + (sempreUguale ? " / sempre uguale" : ""));
            Ambiente a;
            a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
            const XmlNode zona = mZone::TrovaZonaPerId(a.c().DocZone, a.p().ZonaCorrente);
            ASSERT_FALSE(zona.isNull());
            const auto involucro = [&] { return zona.GetChildWithTag(QStringLiteral("Involucro")); };
            mZone::SalvaZonaCorrente(a.p());
            const XmlNode scritto = involucro();
            ASSERT_FALSE(scritto.isNull());
            const QString testo = scritto.GetXml();
            ASSERT_TRUE(testo.contains(QStringLiteral("Parete A")));
            // Nothing changed: the same element, as it was.
            mZone::SalvaZonaCorrente(a.p());
            EXPECT_EQ(involucro(), scritto);
            EXPECT_EQ(involucro().GetXml(), testo);

            caso.modifica(a.p().Zona);
            mZone::SalvaZonaCorrente(a.p());
            const QString dopo = involucro().GetXml();
            if (sempreUguale) {
                EXPECT_EQ(dopo, testo);
                continue;
            }
            EXPECT_NE(involucro(), scritto);
            EXPECT_TRUE(dopo.contains(QString::fromLatin1(caso.atteso))) << dopo.toStdString();
            if (caso.sparito)
                EXPECT_FALSE(dopo.contains(QString::fromLatin1(caso.sparito))) << dopo.toStdString();
            // Written back from the same values, the zone reads as it was written.
            ModuloB::LeggiZona(a.p(), zona);
            mZone::SalvaZonaCorrente(a.p());
            EXPECT_EQ(involucro().GetXml(), dopo);
        }
    }

    // Whatever the pages hold, the envelope is written again once the pages
    // were filled from a zone, into an element other than the one written,
    // and when the element lost its envelope.
    const QScopedValueRollback<bool> forza(ModuloB::InvolucroSempreUguale, true);
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
    const XmlNode zona = mZone::TrovaZonaPerId(a.c().DocZone, a.p().ZonaCorrente);
    mZone::SalvaZonaCorrente(a.p());
    const XmlNode primo = zona.GetChildWithTag(QStringLiteral("Involucro"));
    ModuloB::LeggiZona(a.p(), zona);
    a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione = QStringLiteral("Parete riletta");
    mZone::SalvaZonaCorrente(a.p());
    EXPECT_NE(zona.GetChildWithTag(QStringLiteral("Involucro")), primo);
    EXPECT_TRUE(zona.GetChildWithTag(QStringLiteral("Involucro")).GetXml().contains(QStringLiteral("Parete riletta")));

    zona.RemoveChild(QStringLiteral("Involucro"));
    mZone::SalvaZonaCorrente(a.p());
    EXPECT_TRUE(zona.GetChildWithTag(QStringLiteral("Involucro")).GetXml().contains(QStringLiteral("Parete riletta")));

    a.p().Zona.InvolucroOpaco.Elementi[0].Descrizione = QStringLiteral("Parete altrove");
    const XmlNode altra = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    ModuloB::ScriviZona(a.p(), altra);
    EXPECT_TRUE(altra.GetChildWithTag(QStringLiteral("Involucro")).GetXml().contains(QStringLiteral("Parete altrove")));
}

// The current zone after a change made to its Zona beside the pages (the
// calculation's alignment): read into the pages again when the change left
// any value other than the pages wrote, and left as it is, with its envelope
// as written, when the Zona holds what the pages wrote. A copy taken when
// the pages no longer hold what they wrote is none, and the zone is read.
TEST(Zone, RilettaDopoUnCambioSoloSeCambiata)
{
    struct Caso
    {
        const char* nome;
        std::function<void(const XmlNode& zona)> cambia; // on the Zona, after the copy
        bool riletta;
        std::function<void(const StatoZona&)> verifica; // the pages after it
    };
    const auto opaco = [](const XmlNode& zona) {
        return zona.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QStringLiteral("Opachi")).FirstChild();
    };
    const Caso casi[] = {
        {"nulla", [](const XmlNode&) {}, false,
         [](const StatoZona& z) { EXPECT_EQ(z.InvolucroOpaco.Elementi.at(0).Superficie, 10.0f); }},
        {"stesso testo riscritto",
         [&](const XmlNode& zona) {
             const XmlNode e = opaco(zona);
             e.UpdateChildContent(QStringLiteral("Descrizione"), e.GetChildContent(QStringLiteral("Descrizione")));
         },
         false, [](const StatoZona& z) { EXPECT_EQ(z.InvolucroOpaco.Elementi.at(0).Descrizione, u"Parete A"); }},
        {"superficie dell'opaco",
         [&](const XmlNode& zona) { opaco(zona).UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("12.75")); },
         true, [](const StatoZona& z) { EXPECT_EQ(z.InvolucroOpaco.Elementi.at(0).Superficie, 12.75f); }},
        {"descrizione dell'opaco",
         [&](const XmlNode& zona) {
             opaco(zona).UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Muro dal componente"));
         },
         true,
         [](const StatoZona& z) { EXPECT_EQ(z.InvolucroOpaco.Elementi.at(0).Descrizione, u"Muro dal componente"); }},
        {"opaco aggiunto",
         [&](const XmlNode& zona) {
             const XmlNode copia = opaco(zona).Clone();
             copia.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Parete B"));
             opaco(zona).GetParent().AddChildTree(copia);
         },
         true,
         [](const StatoZona& z) {
             ASSERT_EQ(z.InvolucroOpaco.Elementi.size(), 2u);
             EXPECT_EQ(z.InvolucroOpaco.Elementi.at(1).Descrizione, u"Parete B");
         }},
        {"fuori dall'involucro",
         [](const XmlNode& zona) { zona.NewChild(QStringLiteral("Sconosciuto"), QStringLiteral("x")); }, true,
         [](const StatoZona&) {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Ambiente a;
        a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
        mZone::SalvaZonaCorrente(a.p());
        const XmlNode zona = mZone::TrovaZonaPerId(a.c().DocZone, a.p().ZonaCorrente);
        ASSERT_FALSE(zona.isNull());
        const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
        const XmlNode comeScritta = mZone::ZonaCorrenteComeScritta(a.p());
        ASSERT_FALSE(comeScritta.isNull());
        EXPECT_TRUE(comeScritta.StessoContenuto(zona));
        caso.cambia(zona);
        const quint64 letture = a.p().LettureZona;
        EXPECT_TRUE(mZone::RileggiZonaCorrente(a.p(), comeScritta));
        EXPECT_EQ(a.p().LettureZona != letture, caso.riletta);
        caso.verifica(a.p().Zona);
        // Not read: the next write leaves the envelope as it stands.
        mZone::SalvaZonaCorrente(a.p());
        EXPECT_EQ(zona.GetChildWithTag(QStringLiteral("Involucro")) == involucro, !caso.riletta);
    }

    // The copy serves again while the zone holds the same: a new one once
    // the pages wrote another value, in the envelope or elsewhere, each equal
    // to the zone as then written.
    {
        Ambiente a;
        a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
        mZone::SalvaZonaCorrente(a.p());
        const XmlNode zona = mZone::TrovaZonaPerId(a.c().DocZone, a.p().ZonaCorrente);
        const XmlNode prima = mZone::ZonaCorrenteComeScritta(a.p());
        ASSERT_FALSE(prima.isNull());
        mZone::SalvaZonaCorrente(a.p());
        EXPECT_EQ(mZone::ZonaCorrenteComeScritta(a.p()), prima);
        a.p().Zona.ZoneGenerale.Dati.VolumeLordo = 321.0f;
        mZone::SalvaZonaCorrente(a.p());
        const XmlNode generale = mZone::ZonaCorrenteComeScritta(a.p());
        EXPECT_NE(generale, prima);
        EXPECT_TRUE(generale.StessoContenuto(zona));
        EXPECT_TRUE(generale.GetXml().contains(QStringLiteral("321")));
        a.p().Zona.InvolucroOpaco.Elementi[0].Superficie = 12.5f;
        mZone::SalvaZonaCorrente(a.p());
        const XmlNode involucro = mZone::ZonaCorrenteComeScritta(a.p());
        EXPECT_NE(involucro, generale);
        EXPECT_TRUE(involucro.StessoContenuto(zona));
        // Changed beside the pages, the zone no longer matches its copy: read.
        zona.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QStringLiteral("Opachi")).FirstChild()
            .UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("14"));
        const quint64 letture = a.p().LettureZona;
        EXPECT_TRUE(mZone::RileggiZonaCorrente(a.p(), involucro));
        EXPECT_NE(a.p().LettureZona, letture);
        EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.at(0).Superficie, 14.0f);
    }

    // No copy once the pages were filled again, or hold another value than
    // they wrote: the zone is read whatever it holds.
    Ambiente a;
    a.p().Zona.InvolucroOpaco.Elementi = {Opaco(QStringLiteral("Parete A"), 10.0f)};
    mZone::SalvaZonaCorrente(a.p());
    const XmlNode zona = mZone::TrovaZonaPerId(a.c().DocZone, a.p().ZonaCorrente);
    a.p().Zona.InvolucroOpaco.Elementi[0].Superficie = 11.0f;
    EXPECT_TRUE(mZone::ZonaCorrenteComeScritta(a.p()).isNull());
    mZone::SalvaZonaCorrente(a.p());
    ASSERT_FALSE(mZone::ZonaCorrenteComeScritta(a.p()).isNull());
    ModuloB::LeggiZona(a.p(), zona);
    EXPECT_TRUE(mZone::ZonaCorrenteComeScritta(a.p()).isNull());
    const quint64 letture = a.p().LettureZona;
    EXPECT_TRUE(mZone::RileggiZonaCorrente(a.p(), XmlNode()));
    EXPECT_NE(a.p().LettureZona, letture);
    EXPECT_EQ(a.p().Zona.InvolucroOpaco.Elementi.at(0).Superficie, 11.0f);
}
