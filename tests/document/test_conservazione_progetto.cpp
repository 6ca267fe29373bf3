// What the pages do not show or cannot take stays in the project: a choice
// no entry of its list has keeps every other value of its section (and
// itself) through an open and a save, in every section of the project and
// of a zone; an element another program added is kept and named at every
// level of the file.
#include "test_progetto_supporto.h"

#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Pieno = QStringLiteral(BRX_TEST_FIXTURES "/progetto/pieno.xml");

XmlNode Carica(const QString& percorso)
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    EXPECT_TRUE(doc.LoadXmlFile(percorso)) << percorso.toStdString();
    return doc;
}

XmlNode PrimaZona(const XmlNode& radice)
{
    return radice.GetChildWithTag(QStringLiteral("Zone")).GetChildWithTag(QStringLiteral("Zona"));
}

// The file's parts, each by its place: the sections under the root (but the
// program's own Config, written anew) and the sections of each zone.
std::map<QString, QString> Parti(const XmlNode& radice)
{
    std::map<QString, QString> parti;
    int n = 0;
    for (XmlNode f = radice.FirstChild(); f; f = f.NextSibling(), ++n) {
        const QString nome = QStringLiteral("%1 %2").arg(n).arg(f.GetTag());
        if (f.TagEquals(QStringLiteral("Config")))
            continue;
        if (!f.TagEquals(QStringLiteral("Zone"))) {
            parti[nome] = f.GetXml();
            continue;
        }
        int z = 0;
        for (XmlNode zona = f.FirstChild(); zona; zona = zona.NextSibling(), ++z) {
            int k = 0;
            for (XmlNode s = zona.FirstChild(); s; s = s.NextSibling(), ++k)
                parti[QStringLiteral("Zona %1 / %2 %3").arg(z).arg(k).arg(s.GetTag())] = s.GetXml();
        }
    }
    return parti;
}

// The parts that differ, by name: empty when the two files hold the same.
QStringList Differenze(const XmlNode& atteso, const XmlNode& letto)
{
    const std::map<QString, QString> a = Parti(atteso);
    const std::map<QString, QString> b = Parti(letto);
    QStringList diverse;
    for (const auto& [nome, testo] : a)
        if (!b.contains(nome) || b.at(nome) != testo)
            diverse << nome;
    for (const auto& [nome, testo] : b)
        if (!a.contains(nome))
            diverse << nome;
    return diverse;
}

// The first list choice (a Codice beside a Descrizione) under `e`.
XmlNode PrimaScelta(const XmlNode& e)
{
    for (XmlNode f = e.FirstChild(); f; f = f.NextSibling()) {
        if (f.HasChildWithTag(QStringLiteral("Codice")) && f.HasChildWithTag(QStringLiteral("Descrizione")))
            return f;
        if (const XmlNode dentro = PrimaScelta(f))
            return dentro;
    }
    return {};
}

// The fixture with a value in every section, as this program writes it.
QString Base(Ambiente& a)
{
    EXPECT_TRUE(mFileOp::CaricaProgetto(a.p(), CopiaNellaCartella(a, Pieno)));
    const QString base = a.Percorso(QStringLiteral("base.xml"));
    EXPECT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), base));
    mFileOp::NuovoProgetto(a.p());
    return base;
}

// `file` opened into a fresh project and saved with a plain Save: the
// messages of the open, the document saved.
struct Riaperto
{
    QStringList avvisi;
    XmlNode salvato;
};

Riaperto ApriESalva(const QString& file)
{
    Ambiente b;
    Riaperto r;
    EXPECT_TRUE(mFileOp::CaricaProgetto(b.p(), file));
    r.avvisi = b.messaggi.Testi(TipoMessaggio::Avviso);
    EXPECT_TRUE(mFileOp::SalvaProgetto(b.p()));
    r.salvato = Carica(file);
    return r;
}

} // namespace

// Every section of the project and of the zone shown, one list choice in it
// given a code and a text no entry has: the open names it, and a plain save
// writes back the file as it was, that choice and every other value of its
// section included; the calculation refuses the section until it is mended.
TEST(ConservazioneProgetto, UnaSceltaFuoriElencoNonFaPerdereAltriValori)
{
    Ambiente a;
    const QString base = Base(a);
    // Opened and saved as it is, the file is the same: the ground of the cases.
    ASSERT_EQ(Differenze(Carica(base), ApriESalva(base).salvato), QStringList());

    struct Caso
    {
        QString nome;
        std::function<XmlNode(const XmlNode&)> sezione;
    };
    std::vector<Caso> casi;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura)
        casi.push_back({TagSezione(s), [s](const XmlNode& r) { return r.GetChildWithTag(TagSezione(s)); }});
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        casi.push_back({QStringLiteral("Zona / ") + TagSezione(s),
                        [s](const XmlNode& r) { return PrimaZona(r).GetChildWithTag(TagSezione(s)); }});

    QStringList senzaScelte;
    int provati = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const XmlNode doc = Carica(base);
        // The zones' list is a section of its own, the zone's sections follow.
        const XmlNode sezione = c.nome == QLatin1String("Zone") ? XmlNode() : c.sezione(doc);
        const XmlNode scelta = sezione ? PrimaScelta(sezione) : XmlNode();
        if (!scelta) {
            senzaScelte << c.nome;
            continue;
        }
        ++provati;
        scelta.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("9999"));
        scelta.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud-Sud"));
        const QString file = a.Percorso(QStringLiteral("una_scelta.xml"));
        ASSERT_TRUE(doc.SaveXml(file));
        const XmlNode atteso = Carica(file);

        const Riaperto r = ApriESalva(file);
        EXPECT_EQ(Differenze(atteso, r.salvato), QStringList())
            << "parts of the file the save changed; the open said:\n" << r.avvisi.join(u'\n').toStdString();
    }
    // The fixture has a choice in most sections: a case lost would go unseen.
    EXPECT_GE(provati, 12) << "sections without a choice: " << senzaScelte.join(u',').toStdString();
}

// A choice refused in the zone shown: the calculation refuses the section
// whether the zone is shown or not, the save keeps the choice, and once the
// user chose an entry on the page the page's value is written.
TEST(ConservazioneProgetto, UnaSceltaFuoriElencoRestaRifiutataFinoAllaCorrezione)
{
    Ambiente a;
    const QString base = Base(a);
    const XmlNode doc = Carica(base);
    const XmlNode opaco = PrimaZona(doc)
                              .GetChildWithTag(QStringLiteral("Involucro"))
                              .GetChildWithTag(QStringLiteral("Opachi"))
                              .GetChildWithTag(QStringLiteral("Opaco"));
    ASSERT_TRUE(opaco);
    const XmlNode esposizione = opaco.GetChildWithTag(QStringLiteral("Esposizione"));
    ASSERT_TRUE(esposizione);
    esposizione.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("99"));
    esposizione.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud-Sud"));
    const QString file = a.Percorso(QStringLiteral("esposizione.xml"));
    ASSERT_TRUE(doc.SaveXml(file));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), file));
    const QStringList avvisi = b.messaggi.Testi(TipoMessaggio::Avviso);
    // Named once: by the reader, not again among the values kept.
    EXPECT_EQ(avvisi.join(u'\n').count(QStringLiteral("\"99\"")), 1) << avvisi.join(u'\n').toStdString();
    EXPECT_FALSE(avvisi.join(u'\n').contains(QStringLiteral("non lo conserverà")));
    EXPECT_FALSE(mFileOp::VerificaSezioniLette(b.p()));
    const QStringList zone = b.p().ListaZone;
    if (zone.size() > 1) {
        mZone::CambiaZona(b.p(), zone.at(1), false);
        EXPECT_FALSE(mFileOp::VerificaSezioniLette(b.p())) << "the zone not shown";
        mZone::CambiaZona(b.p(), zone.at(0), false);
    }
    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    EXPECT_EQ(mCalcolo::LeggiContenuto(PrimaZona(Carica(file)), QStringLiteral("Involucro"), QStringLiteral("Opachi"),
                                       QStringLiteral("Opaco"), QStringLiteral("Esposizione"), QStringLiteral("Codice")),
              QStringLiteral("99"));

    // Mended on its page: the entry chosen is written, the rest stays.
    ASSERT_FALSE(b.p().Zona.InvolucroOpaco.Elementi.empty());
    b.p().Zona.InvolucroOpaco.Elementi[0].Esposizione = 2;
    EXPECT_TRUE(mFileOp::VerificaSezioniLette(b.p()));
    ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
    const XmlNode salvato = Carica(file);
    EXPECT_EQ(mCalcolo::LeggiContenuto(PrimaZona(salvato), QStringLiteral("Involucro"), QStringLiteral("Opachi"),
                                       QStringLiteral("Opaco"), QStringLiteral("Esposizione"), QStringLiteral("Codice")),
              QStringLiteral("3"));
}

// An element another program added, at every level of the file: under the
// root, in a section of the project, in a zone, in an element of a zone's
// list and of a project's list. The open names it once, the save keeps it
// where it stood, and a second open and save keep it again.
TEST(ConservazioneProgetto, UnElementoSconosciutoRestaEVieneNominato)
{
    Ambiente a;
    const QString base = Base(a);
    struct Livello
    {
        const char* nome;
        std::function<XmlNode(const XmlNode&)> padre;
    };
    const Livello livelli[] = {
        {"radice", [](const XmlNode& r) { return r; }},
        {"edificio", [](const XmlNode& r) { return r.GetChildWithTag(QStringLiteral("Edificio")); }},
        {"dati climatici", [](const XmlNode& r) { return r.GetChildWithTag(QStringLiteral("Dati_Climatici")); }},
        {"generatore", [](const XmlNode& r) { return r.GetChildWithTag(QStringLiteral("Generatore")); }},
        {"zona", [](const XmlNode& r) { return PrimaZona(r); }},
        {"elemento della zona",
         [](const XmlNode& r) {
             return PrimaZona(r)
                 .GetChildWithTag(QStringLiteral("Involucro"))
                 .GetChildWithTag(QStringLiteral("Opachi"))
                 .GetChildWithTag(QStringLiteral("Opaco"));
         }},
        {"elemento del progetto",
         [](const XmlNode& r) { return r.GetChildWithTag(QStringLiteral("Subalterni")).FirstChild(); }},
    };
    for (const Livello& l : livelli) {
        SCOPED_TRACE(l.nome);
        const XmlNode doc = Carica(base);
        const XmlNode padre = l.padre(doc);
        ASSERT_TRUE(padre);
        // In the middle of its brothers, where another program would add it.
        const int posto = padre.GetNumChildren() / 2;
        const XmlNode nuovo = XmlNode::NuovoDocumento(QStringLiteral("Nota_Altro_Programma"));
        nuovo.SetContent(QStringLiteral("Annotazione 42"));
        ASSERT_TRUE(padre.InsertChildTreeBefore(posto, nuovo));
        const QString file = a.Percorso(QStringLiteral("sconosciuto.xml"));
        ASSERT_TRUE(doc.SaveXml(file));
        const XmlNode atteso = Carica(file);

        for (int volta = 0; volta < 2; ++volta) {
            SCOPED_TRACE(volta);
            const Riaperto r = ApriESalva(file);
            const QString avvisi = r.avvisi.join(u'\n');
            EXPECT_EQ(avvisi.count(QStringLiteral("Annotazione 42")), 1) << avvisi.toStdString();
            EXPECT_EQ(Differenze(atteso, r.salvato), QStringList());
            const XmlNode dopo = l.padre(r.salvato);
            ASSERT_TRUE(dopo);
            EXPECT_EQ(dopo.GetChild(posto).GetTag(), QStringLiteral("Nota_Altro_Programma"));
        }
    }
}

// Choices whose code and description disagree: one read by its code, one by
// its description beside a code no entry has. The open
// tells each by what it was read, and never says of all that the code won.
TEST(ConservazioneProgetto, SceltaDiscordeDettaPerCioCheVale)
{
    Ambiente a;
    const QString base = Base(a);
    const XmlNode doc = Carica(base);
    const XmlNode zone = doc.GetChildWithTag(QStringLiteral("Zone"));
    QList<XmlNode> esposizioni;
    std::function<void(const XmlNode&)> cerca = [&](const XmlNode& e) {
        for (XmlNode f = e.FirstChild(); f; f = f.NextSibling()) {
            if (f.TagEquals(QStringLiteral("Esposizione")) && f.HasChildWithTag(QStringLiteral("Codice")))
                esposizioni << f;
            cerca(f);
        }
    };
    cerca(zone);
    ASSERT_GE(esposizioni.size(), 2);
    const QString descrizione = esposizioni[0].GetChildContent(QStringLiteral("Descrizione"));
    ASSERT_FALSE(descrizione.isEmpty());
    esposizioni[0].UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("42"));
    // The second: the code of another entry than its description.
    const int codice = esposizioni[1].GetChildContent(QStringLiteral("Codice")).toInt();
    esposizioni[1].UpdateChildContent(QStringLiteral("Codice"), QString::number(codice % 8 + 1));
    const QString file = a.Percorso(QStringLiteral("discordi.xml"));
    ASSERT_TRUE(doc.SaveXml(file));

    Ambiente b;
    ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), file));
    QString detto;
    for (const QString& t : b.messaggi.Testi(TipoMessaggio::Avviso))
        if (t.contains(QStringLiteral("codice 42")))
            detto = t;
    ASSERT_FALSE(detto.isEmpty()) << b.messaggi.Testi(TipoMessaggio::Avviso).join(u'\n').toStdString();
    EXPECT_TRUE(detto.contains(QStringLiteral("vale la descrizione, \"") + descrizione)) << detto.toStdString();
    EXPECT_TRUE(detto.contains(QStringLiteral("vale il codice"))) << detto.toStdString();
    EXPECT_FALSE(detto.contains(QStringLiteral("non secondo la descrizione"))) << detto.toStdString();
}

// A file this program wrote, and the projects of the other tests, hold
// nothing their pages do not: their open names no value as kept.
TEST(ConservazioneProgetto, UnFileDelProgrammaNonHaValoriConservati)
{
    Ambiente a;
    const QString base = Base(a);
    const QStringList file{base, CopiaNellaCartella(a, Pieno),
                           CopiaNellaCartella(a, QStringLiteral(BRX_TEST_FIXTURES "/../../e2e/fixtures/due_zone.xml"))};
    for (const QString& f : file) {
        SCOPED_TRACE(f.toStdString());
        Ambiente b;
        ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), f));
        for (const QString& t : b.messaggi.Testi(TipoMessaggio::Avviso))
            EXPECT_FALSE(t.contains(QStringLiteral("non è mostrato dalle pagine"))
                         || t.contains(QStringLiteral("non sono mostrati dalle pagine")))
                << t.toStdString();
        EXPECT_TRUE(b.p().PartiProgettoConservate.isEmpty());
    }
}

// An attribute another program added, on the root (a namespace and a schema,
// as a tool writes them), on every section of the project and of the zone
// shown and on the first element with children of each: the open names it
// once, a plain save keeps it where it stood and changes nothing else, a
// second open and save keep it again.
TEST(ConservazioneProgetto, UnAttributoSconosciutoRestaEVieneNominato)
{
    Ambiente a;
    const QString base = Base(a);
    struct Caso
    {
        QString nome;
        std::function<XmlNode(const XmlNode&)> elemento;
        // In a section carried as a copy from the file to the file (the
        // components, the results, the zones' list, the documents of the
        // certificates and reports, one no page reads here) nothing is
        // written anew: the attribute stays without a word, as an element.
        bool nominato = true;
    };
    std::vector<Caso> casi{{QStringLiteral("radice"), [](const XmlNode& r) { return r; }}};
    const auto primoConFigli = [](const XmlNode& e) {
        for (XmlNode f = e ? e.FirstChild() : XmlNode(); f; f = f.NextSibling())
            if (f.FirstChild() && !f.FirstChild().GetTag().isEmpty())
                return f;
        return XmlNode();
    };
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura) {
        const auto sezione = [s](const XmlNode& r) { return r.GetChildWithTag(TagSezione(s)); };
        const bool copia = s == SezioneProgetto::Strutture || s == SezioneProgetto::Output11300
                           || s == SezioneProgetto::Zone || s == SezioneProgetto::Attestati
                           || s == SezioneProgetto::RelazioneL10 || s == SezioneProgetto::StampePersonalizzate
                           || !a.p().Sezioni.Voce(s).Leggi || !a.p().Sezioni.Voce(s).Scrivi;
        casi.push_back({TagSezione(s), sezione, !copia});
        // The first element of the zones' list is the zone, named as such.
        casi.push_back({TagSezione(s) + QStringLiteral(" / primo elemento"),
                        [=](const XmlNode& r) { return primoConFigli(sezione(r)); },
                        !copia || s == SezioneProgetto::Zone});
    }
    casi.push_back({QStringLiteral("Zona"), [](const XmlNode& r) { return PrimaZona(r); }});
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona) {
        const auto sezione = [s](const XmlNode& r) { return PrimaZona(r).GetChildWithTag(TagSezione(s)); };
        casi.push_back({QStringLiteral("Zona / ") + TagSezione(s), sezione});
        casi.push_back({QStringLiteral("Zona / ") + TagSezione(s) + QStringLiteral(" / primo elemento"),
                        [=](const XmlNode& r) { return primoConFigli(sezione(r)); }});
    }
    const std::pair<QString, QString> attributi[] = {
        {QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")},
        {QStringLiteral("Nota_Altro_Programma"), QStringLiteral("Annotazione 42")},
    };
    QStringList senzaElemento;
    int provati = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const XmlNode doc = Carica(base);
        const XmlNode elemento = c.elemento(doc);
        if (!elemento) {
            senzaElemento << c.nome;
            continue;
        }
        ++provati;
        // The root gets both, every other element the second.
        for (const auto& [nome, valore] : attributi)
            if (c.nome == QLatin1String("radice") || nome != QLatin1String("xmlns:xsi"))
                ASSERT_TRUE(elemento.AddAttribute(nome, valore));
        const QString file = a.Percorso(QStringLiteral("attributo.xml"));
        ASSERT_TRUE(doc.SaveXml(file));
        const XmlNode atteso = Carica(file);

        for (int volta = 0; volta < 2; ++volta) {
            SCOPED_TRACE(volta);
            const Riaperto r = ApriESalva(file);
            const QString avvisi = r.avvisi.join(u'\n');
            EXPECT_EQ(avvisi.count(QStringLiteral("Annotazione 42")), c.nominato ? 1 : 0) << avvisi.toStdString();
            EXPECT_EQ(Differenze(atteso, r.salvato), QStringList());
            const XmlNode dopo = c.elemento(r.salvato);
            ASSERT_TRUE(dopo);
            for (const auto& [nome, valore] : attributi)
                if (c.nome == QLatin1String("radice") || nome != QLatin1String("xmlns:xsi"))
                    EXPECT_EQ(dopo.GetAttrValue(nome), valore) << nome.toStdString();
        }
    }
    // Every section of the fixture and most of their lists have an element to try.
    EXPECT_GE(provati, 40) << "without an element: " << senzaElemento.join(u',').toStdString();
}

// The reference year of the transmittance limits, stored as no entry of its
// verification's list ("2015" beside "2008" and "2010", a text, a number no
// type holds): the open names it once as every choice no entry has, the page
// holds none, the calculation refuses the section, and a plain save keeps it
// and every other value of the file. An entry of the list is taken without a
// word, whatever its letter case.
TEST(ConservazioneProgetto, UnAnnoDeiLimitiFuoriElencoVieneNominatoEResta)
{
    Ambiente a;
    const QString base = Base(a);
    for (const QString& anno : {QStringLiteral("2015"), QStringLiteral("abc"), QStringLiteral("1e400"),
                                QStringLiteral("2010")}) {
        SCOPED_TRACE(anno.toStdString());
        const XmlNode doc = Carica(base);
        const XmlNode verifica =
            doc.GetChildWithTag(QStringLiteral("Edificio")).GetChildWithTag(QStringLiteral("Verifica_Trasmittanza_Termica"));
        ASSERT_EQ(verifica.GetChildContent(QStringLiteral("Codice")), QStringLiteral("1"));
        verifica.UpdateChildContent(QStringLiteral("Riferimento"), anno);
        const QString file = a.Percorso(QStringLiteral("anno.xml"));
        ASSERT_TRUE(doc.SaveXml(file));
        const XmlNode atteso = Carica(file);

        Ambiente b;
        b.c().DocVerifiche = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        ASSERT_TRUE(b.c().DocVerifiche.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/versioni/verifiche.xml")));
        ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), file));
        const QString avvisi = b.messaggi.Testi(TipoMessaggio::Avviso).join(u'\n');
        const bool voce = anno == QLatin1String("2010");
        EXPECT_EQ(avvisi.count(u'"' + anno + u'"'), voce ? 0 : 1) << avvisi.toStdString();
        EXPECT_EQ(b.p().Generale.RiferimentoVerificaU, voce ? anno : QString());
        EXPECT_EQ(mFileOp::VerificaSezioniLette(b.p()), voce);
        ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
        EXPECT_EQ(Differenze(atteso, Carica(file)), QStringList());
    }
}

// A box emptied whose 0 no reader takes as a value (the ground's
// conductivity, typed by hand; a window's count) is written empty, never as
// a 0 nobody typed, and stays empty through an open and a save.
TEST(ConservazioneProgetto, UnaCasellaSvuotataRestaVuota)
{
    Ambiente a;
    ASSERT_TRUE(mFileOp::CaricaProgetto(a.p(), CopiaNellaCartella(a, Pieno)));
    a.p().DatiClimatici.OrigineConduttivitaTerreno = 1;
    a.p().DatiClimatici.CategoriaTerreno = -1;
    a.p().DatiClimatici.ConduttivitaTerreno = 0.0;
    ASSERT_FALSE(a.p().Zona.InvolucroTrasparente.Elementi.empty());
    a.p().Zona.InvolucroTrasparente.Elementi[0].Numero_Serramenti = 0;
    const QString file = a.Percorso(QStringLiteral("svuotate.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(a.p(), file));
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        const XmlNode salvato = Carica(file);
        EXPECT_EQ(mCalcolo::LeggiContenuto(salvato, QStringLiteral("Dati_Climatici"),
                                           QStringLiteral("Conduttivita_Terreno"), QStringLiteral("Valore")),
                  QString());
        const XmlNode trasparente = PrimaZona(salvato)
                                        .GetChildWithTag(QStringLiteral("Involucro"))
                                        .GetChildWithTag(QStringLiteral("Trasparenti"))
                                        .GetChildWithTag(QStringLiteral("Trasparente"));
        ASSERT_TRUE(trasparente.HasChildWithTag(QStringLiteral("Numero_Serramenti")));
        EXPECT_EQ(trasparente.GetChildContent(QStringLiteral("Numero_Serramenti")), QString());
        ApriESalva(file);
    }
}

// A code that names an entry beside a description that names none: the
// code's entry is taken and its text replaces the description, told once by
// the open; the entry's text shortened, or with the other decimal separator,
// is the same entry, without a word.
TEST(ConservazioneProgetto, UnaDescrizioneFuoriElencoVieneNominata)
{
    Ambiente a;
    const QString base = Base(a);
    struct Caso
    {
        QString descrizione; // "" for the entry's text cut short
        bool nominata;
    };
    for (const Caso& c : {Caso{QStringLiteral("Voce di nessun elenco"), true}, Caso{QString(), false}}) {
        SCOPED_TRACE(c.descrizione.toStdString());
        const XmlNode doc = Carica(base);
        const XmlNode scelta = PrimaScelta(PrimaZona(doc).GetChildWithTag(QStringLiteral("Involucro")));
        ASSERT_TRUE(scelta);
        const QString voce = scelta.GetChildContent(QStringLiteral("Descrizione"));
        ASSERT_GT(voce.size(), 3);
        const QString scritta = c.nominata ? c.descrizione : voce.left(voce.size() - 2);
        scelta.UpdateChildContent(QStringLiteral("Descrizione"), scritta);
        const QString file = a.Percorso(QStringLiteral("descrizione.xml"));
        ASSERT_TRUE(doc.SaveXml(file));
        const Riaperto r = ApriESalva(file);
        const QString avvisi = r.avvisi.join(u'\n');
        EXPECT_EQ(avvisi.count(u'"' + scritta + u'"'), c.nominata ? 1 : 0) << avvisi.toStdString();
    }
}

// Every list choice of the building's and the climate's sections, each in a
// file of its own, given a description no entry has beside its entry's
// code: the open names that description once, the code's entry is taken
// (the page shows it, the calculation is not refused), and a plain save
// writes the entry's own text and changes nothing else; a text the page
// keeps as the file holds it stays so, without a word.
TEST(ConservazioneProgetto, UnaDescrizioneFuoriElencoDeiDatiGeneraliVieneNominata)
{
    Ambiente a;
    const QString base = Base(a);
    const XmlNode fatto = Carica(base);
    // Each choice by the index of every element from the root down.
    QList<QList<int>> scelte;
    std::function<void(const XmlNode&, QList<int>)> cerca = [&](const XmlNode& e, const QList<int>& posto) {
        int i = 0;
        for (XmlNode f = e.FirstChild(); f; f = f.NextSibling(), ++i) {
            const QList<int> qui = posto + QList<int>{i};
            if (f.HasChildWithTag(QStringLiteral("Codice")) && f.HasChildWithTag(QStringLiteral("Descrizione"))
                && f.GetChildContent(QStringLiteral("Codice")).toInt() > 0)
                scelte << qui;
            cerca(f, qui);
        }
    };
    for (const QString& tag : {QStringLiteral("Edificio"), QStringLiteral("Dati_Climatici")}) {
        int i = 0;
        for (XmlNode f = fatto.FirstChild(); f; f = f.NextSibling(), ++i)
            if (f.TagEquals(tag))
                cerca(f, {i});
    }
    const auto trova = [](const XmlNode& radice, const QList<int>& posto) {
        XmlNode n = radice;
        for (const int i : posto)
            n = n.GetChild(i);
        return n;
    };
    QStringList provate;
    for (const QList<int>& posto : std::as_const(scelte)) {
        const XmlNode doc = Carica(base);
        const XmlNode scelta = trova(doc, posto);
        const QString nome = scelta.GetParent().GetTag() + u'/' + scelta.GetTag();
        SCOPED_TRACE(nome.toStdString());
        const QString voce = scelta.GetChildContent(QStringLiteral("Descrizione"));
        // A choice written with the code alone (a list whose texts another
        // rule gives) has no text to name.
        if (voce.isEmpty())
            continue;
        provate << nome;
        scelta.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Voce di nessun elenco"));
        const QString file = a.Percorso(QStringLiteral("descrizione_generale.xml"));
        ASSERT_TRUE(doc.SaveXml(file));

        Ambiente b;
        ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), file));
        const QString avvisi = b.messaggi.Testi().join(u'\n');
        // Named once and put right; or, where the page keeps the text the
        // file holds beside the code (the procedure's, the verification's),
        // kept as it stands with nothing to name.
        const bool nominata = avvisi.count(QStringLiteral("\"Voce di nessun elenco\"")) == 1;
        EXPECT_TRUE(nominata || !avvisi.contains(QStringLiteral("Voce di nessun elenco"))) << avvisi.toStdString();
        EXPECT_TRUE(mFileOp::VerificaSezioniLette(b.p())) << avvisi.toStdString();
        ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
        EXPECT_EQ(trova(Carica(file), posto).GetChildContent(QStringLiteral("Descrizione")),
                  nominata ? voce : QStringLiteral("Voce di nessun elenco"))
            << avvisi.toStdString();
        if (nominata)
            scelta.UpdateChildContent(QStringLiteral("Descrizione"), voce);
        EXPECT_EQ(Differenze(doc, Carica(file)), QStringList());
    }
    // The climate's zone, ground and wind, the building's method, limits
    // and surfaces.
    EXPECT_GE(provate.size(), 8) << provate.join(u',').toStdString();
}

// A stored text that holds no number where no page reads it: the hidden
// coefficient of the hot-water distribution's table while its pipe data are
// chosen, the heating distribution's typed efficiency while another method
// is, the latitude's copy written beside the latitude read. The open
// names it once and refuses nothing (no figure of the calculation waits on
// it); the save writes the page's own.
TEST(ConservazioneProgetto, UnNumeroIllegibileCheLaPaginaNonLeggeVieneNominato)
{
    Ambiente a;
    const QString base = Base(a);
    struct Caso
    {
        const char* nome;
        std::function<XmlNode(const XmlNode&)> elemento;
        QString testo;
    };
    const Caso casi[] = {
        {"coefficiente nascosto",
         [](const XmlNode& r) {
             const XmlNode acs = r.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
             const XmlNode p30 = acs.GetChildWithTag(QStringLiteral("Distribuzione"))
                                     .SearchForTag(XmlNode(), QStringLiteral("Dati_Da_Prospetto_30"));
             return p30.GetChildWithTag(QStringLiteral("Coefficiente_Perdita"));
         },
         QStringLiteral("abc")},
        {"rendimento nascosto",
         [](const XmlNode& r) {
             return r.GetChildWithTag(QStringLiteral("Distribuzione"))
                 .SearchForTag(XmlNode(), QStringLiteral("Inserimento_Manuale"))
                 .GetChildWithTag(QStringLiteral("Riscaldamento"));
         },
         QStringLiteral("abc")},
        {"copia della latitudine",
         [](const XmlNode& r) {
             return r.GetChildWithTag(QStringLiteral("Dati_Climatici")).GetChildWithTag(QStringLiteral("Latitudine"));
         },
         QStringLiteral("1e400")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode doc = Carica(base);
        const XmlNode e = c.elemento(doc);
        ASSERT_TRUE(e);
        e.SetContent(c.testo);
        const QString file = a.Percorso(QStringLiteral("illeggibile.xml"));
        ASSERT_TRUE(doc.SaveXml(file));

        Ambiente b;
        ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), file));
        const QString avvisi = b.messaggi.Testi().join(u'\n');
        EXPECT_EQ(avvisi.count(u'"' + c.testo + u'"'), 1) << avvisi.toStdString();
        EXPECT_TRUE(mFileOp::VerificaSezioniLette(b.p())) << avvisi.toStdString();
        ASSERT_TRUE(mFileOp::SalvaProgetto(b.p()));
        EXPECT_NE(c.elemento(Carica(file)).GetContent(), c.testo);
    }
}
