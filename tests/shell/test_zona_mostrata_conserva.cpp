// A zone shown for the first time, its pages visited and left, keeps every
// value its file holds, also those stored in a form the pages do not read (as
// a hand or another program writes them): a surcharge without its list code,
// an element the program does not know; a record with data and no
// description is an element its page shows. The
// file saved afterwards holds them as they stood; a part the user then edits
// on its page is the page's.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"

#include "app/liste_zona.h"
#include "document/impronta_dati.h"
#include "document/progetto.h"
#include "document/sezioni/sezioni_comuni.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "shell/ui/barra_multifunzione.h"

#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using shell_test::AmbienteShell;

const QString kCopia = QStringLiteral("Appartamento 2");

// "path = text" of every text and attribute below the node. A blank record
// holds nothing and takes no place (a save drops it); the description of a
// list choice is left out where the code beside it is a list entry: the pages
// write the entry's own text.
void Appiattisci(const XmlNode& nodo, const QString& percorso, QMap<QString, QString>& righe)
{
    QMap<QString, int> contatori;
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling()) {
        if (!f.FirstChild() && f.NumAttributes() == 0 && f.GetContent().trimmed().isEmpty())
            continue;
        const QString nome = percorso + u'/' + f.GetTag() + QStringLiteral("[%1]").arg(++contatori[f.GetTag()]);
        for (int a = 0; a < f.NumAttributes(); ++a)
            righe[nome + QStringLiteral("/@") + f.GetAttributeName(a)] = f.GetAttributeValue(a);
        if (f.TagEquals(QStringLiteral("Descrizione")) && nodo.GetChildContent(QStringLiteral("Codice")).toInt() >= 1)
            continue;
        if (!f.FirstChild() && !f.GetContent().trimmed().isEmpty())
            righe[nome] = f.GetContent();
        Appiattisci(f, nome, righe);
    }
}

XmlNode Zona(const XmlNode& progetto, const QString& id)
{
    for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
        if (z.GetAttrValue(QStringLiteral("id")) == id)
            return z;
    return {};
}

QMap<QString, QString> ValoriZona(const QString& file, const QString& id)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (doc.LoadXmlFile(file))
        if (const XmlNode z = Zona(doc, id))
            Appiattisci(z, QString(), righe);
    return righe;
}

// The values of `prima` that `dopo` does not hold alike.
QStringList Differenze(const QMap<QString, QString>& prima, const QMap<QString, QString>& dopo)
{
    QStringList diverse;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        if (dopo.value(it.key()) != it.value())
            diverse << QStringLiteral("%1: \"%2\" -> %3")
                           .arg(it.key(), it.value(),
                                dopo.contains(it.key()) ? u'"' + dopo.value(it.key()) + u'"' : QStringLiteral("(assente)"));
    return diverse;
}

XmlNode Sotto(const XmlNode& zona, const QString& percorso)
{
    XmlNode n = zona;
    for (const QString& tag : percorso.split(u'/'))
        n = n.GetChildWithTag(tag);
    return n;
}

// Adds a child under the path with the given text (a whole element when the
// text is XML).
void Aggiungi(const XmlNode& zona, const QString& percorso, const QString& xml)
{
    const XmlNode frammento = XmlNode::NuovoDocumento();
    ASSERT_TRUE(frammento.LoadXml(xml)) << xml.toStdString();
    const XmlNode padre = Sotto(zona, percorso);
    ASSERT_FALSE(padre.isNull()) << percorso.toStdString();
    padre.AddChildTree(frammento);
}

struct Forma
{
    const char* nome;
    // Changes the copy zone of a project the program saved.
    std::function<void(const XmlNode& zona)> scrivi;
    // The path (from the zone) of a value of the form, checked by itself too.
    const char* percorso;
    const char* valore;
    // A choice the page shows after all (stored by its description alone,
    // which is a list entry): the code the page writes beside it, from the zone.
    const char* codiceMostrato = nullptr;
    const char* codice = nullptr;
    // A record with data and no description: an element its page shows as it
    // stands, so no value of it is told as not shown.
    bool mostrato = false;
};

void TogliFiglio(const XmlNode& padre, const QString& tag)
{
    ASSERT_TRUE(padre.RemoveChild(tag)) << tag.toStdString();
}

const Forma kForme[] = {
    {"PavimentoSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Involucro/Pavimenti"),
                  QStringLiteral("<Pavimento><Trasmittanza_Termica><Valore>0.8</Valore></Trasmittanza_Termica>"
                                 "<Superficie>50</Superficie><Btrg>0.5</Btrg><Riscaldamento>True</Riscaldamento>"
                                 "<Raffrescamento>True</Raffrescamento></Pavimento>"));
     },
     "/Involucro[1]/Pavimenti[1]/Pavimento[1]/Superficie[1]", "50", nullptr, nullptr, true},
    {"PonteTermicoSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Involucro/Ponti_Termici"),
                  QStringLiteral("<Ponte_Termico><Codice_Struttura>PT1</Codice_Struttura><Trasmittanza_Termica>"
                                 "<Valore>0.1</Valore><Valore_Effettivo>0.1</Valore_Effettivo></Trasmittanza_Termica>"
                                 "<Lunghezza_PT>10</Lunghezza_PT><Riscaldamento>True</Riscaldamento>"
                                 "<Raffrescamento>True</Raffrescamento></Ponte_Termico>"));
     },
     "/Involucro[1]/Ponti_Termici[1]/Ponte_Termico[1]/Lunghezza_PT[1]", "10", nullptr, nullptr, true},
    {"VentilazioneSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Ventilazione"),
                  QStringLiteral("<Zona_Ventilazione><Hveadj>25</Hveadj><Riscaldamento>True</Riscaldamento>"
                                 "<Raffrescamento>True</Raffrescamento></Zona_Ventilazione>"));
     },
     "/Ventilazione[1]/Zona_Ventilazione[1]/Hveadj[1]", "25", nullptr, nullptr, true},
    {"AmbienteNonClimatizzatoSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Involucro/Ambienti_Non_Climatizzati"),
                  QStringLiteral("<Ambiente><Superficie>10</Superficie><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati>"
                                 "<Codice>2</Codice><Descrizione>UNI/TS 11300-1:2008 prospetto 5</Descrizione>"
                                 "</Origine_Dei_Dati></Fattore_Di_Correzione_Btrx><Hiu>0</Hiu><Hu>3.5</Hu>"
                                 "<Riscaldamento>True</Riscaldamento><Raffrescamento>False</Raffrescamento>"
                                 "</Ambiente>"));
     },
     // After the zone's own two spaces without a description, which the
     // program's save keeps.
     "/Involucro[1]/Ambienti_Non_Climatizzati[1]/Ambiente[3]/Hu[1]", "3.5", nullptr, nullptr, true},
    {"MaggiorazioneSenzaCodice",
     [](const XmlNode& z) {
         const XmlNode m = Sotto(z, QStringLiteral("Involucro/Opachi/Opaco/Maggiorazione_Ponti_Termici"));
         ASSERT_FALSE(m.isNull());
         TogliFiglio(m, QStringLiteral("Codice"));
         TogliFiglio(m, QStringLiteral("Descrizione"));
         m.UpdateChildContent(QStringLiteral("Maggiorazione"), QStringLiteral("10"));
     },
     "/Involucro[1]/Opachi[1]/Opaco[1]/Maggiorazione_Ponti_Termici[1]/Maggiorazione[1]", "10"},
    {"CodiceStrutturaSenzaOrigine",
     [](const XmlNode& z) {
         const XmlNode o = Sotto(z, QStringLiteral("Involucro/Opachi/Opaco"));
         ASSERT_FALSE(o.isNull());
         TogliFiglio(o, QStringLiteral("Origine_Dei_Dati"));
         o.UpdateChildContent(QStringLiteral("Codice_Struttura"), QStringLiteral("PPAR"));
     },
     "/Involucro[1]/Opachi[1]/Opaco[1]/Codice_Struttura[1]", "PPAR"},
    {"EsposizioneSenzaCodice",
     [](const XmlNode& z) {
         const XmlNode e = Sotto(z, QStringLiteral("Involucro/Opachi/Opaco/Esposizione"));
         ASSERT_FALSE(e.isNull());
         TogliFiglio(e, QStringLiteral("Codice"));
         e.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud"));
     },
     "/Involucro[1]/Opachi[1]/Opaco[1]/Esposizione[1]/Descrizione[1]", "Sud",
     // Shown as the list's "Sud", as the calculation reads it, and saved with its code.
     "/Involucro[1]/Opachi[1]/Opaco[1]/Esposizione[1]/Codice[1]", "7"},
    {"VetroSenzaTrasmittanzaSolare",
     [](const XmlNode& z) {
         const XmlNode t = Sotto(z, QStringLiteral("Involucro/Trasparenti/Trasparente"));
         ASSERT_FALSE(t.isNull());
         TogliFiglio(t, QStringLiteral("Trasmittanza_Energia_Solare"));
         t.UpdateChildContent(QStringLiteral("Superficie_Vetro"), QStringLiteral("1.1"));
     },
     "/Involucro[1]/Trasparenti[1]/Trasparente[1]/Superficie_Vetro[1]", "1.1"},
    {"ElementoSconosciuto",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Involucro/Opachi/Opaco"), QStringLiteral("<Nota_Rilievo>Misurata in sito</Nota_Rilievo>"));
     },
     "/Involucro[1]/Opachi[1]/Opaco[1]/Nota_Rilievo[1]", "Misurata in sito"},
    // The whole zone as the calculation's own test project writes it by hand.
    {"ZonaScrittaAMano",
     [](const XmlNode& z) {
         const XmlNode doc = XmlNode::NuovoDocumento();
         ASSERT_TRUE(doc.LoadXmlFile(shell_test::ProgettoCompleto()));
         const XmlNode mano = doc.GetChildWithTag(QStringLiteral("Zone")).FirstChild();
         for (const char* tag : {"Involucro", "Ventilazione"}) {
             const QString t = QString::fromLatin1(tag);
             while (z.RemoveChild(t)) {
             }
             z.AddChildTree(mano.GetChildWithTag(t));
         }
     },
     "/Involucro[1]/Opachi[1]/Opaco[1]/Maggiorazione_Ponti_Termici[1]/Maggiorazione[1]", "10"},
};

class ZonaMostrata : public AmbienteShell
{
protected:
    // The complete project with its heated zone copied as "Appartamento 2",
    // in the pages' own form: every zone read into the pages and written
    // back from them, what they do not read left out; saved by the program.
    QString SalvatoDalProgramma(frmMain& f)
    {
        const QDir documenti(Documenti());
        const QString scritto = documenti.filePath(QStringLiteral("scritto.xml"));
        shell_test::CopiaProgettoConZonaCopiata(scritto, kCopia, true);
        f.EseguiComando(35003, scritto);
        Progetto& p = f.ProgettoAperto();
        QStringList zone = p.ListaZone;
        zone << zone.value(0);
        for (const QString& zona : std::as_const(zone)) {
            f.EseguiComando(149, zona);
            p.PartiConservate.clear();
        }
        const QString percorso = documenti.filePath(QStringLiteral("programma.xml"));
        SalvaCome(f, percorso, percorso);
        return percorso;
    }
    // Every page of the zone brought forward with its ribbon button.
    void VisitaPagine(frmMain& f)
    {
        for (const int comando : {152, 153, 154, 155, 156, 157, 159, 160, 161, 162, 163, 164}) {
            QAction* azione = f.Ribbon().Azione(comando);
            ASSERT_NE(azione, nullptr) << comando;
            azione->trigger();
            QCoreApplication::processEvents();
        }
    }
    frmMain& AvviaAttiva()
    {
        frmMain& f = Avvia();
        f.showNormal();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        return f;
    }
    // The program's file with the copy zone changed as `scrivi` says.
    QString FileConForma(frmMain& f, const std::function<void(const XmlNode&)>& scrivi)
    {
        const QString base = SalvatoDalProgramma(f);
        const QString percorso = QDir(Documenti()).filePath(QStringLiteral("forma.xml"));
        const XmlNode doc = XmlNode::NuovoDocumento();
        EXPECT_TRUE(doc.LoadXmlFile(base));
        const XmlNode zona = Zona(doc, kCopia);
        EXPECT_FALSE(zona.isNull());
        scrivi(zona);
        EXPECT_TRUE(doc.SaveXml(percorso));
        return percorso;
    }
};

class ZonaMostrataConserva : public ZonaMostrata, public ::testing::WithParamInterface<Forma>
{
};

} // namespace

TEST_P(ZonaMostrataConserva, LaZonaMostrataESalvataTieneIValoriDelFile)
{
    const Forma& forma = GetParam();
    frmMain& f = AvviaAttiva();
    const QString percorso = FileConForma(f, forma.scrivi);
    if (HasFailure())
        return;
    const QMap<QString, QString> prima = ValoriZona(percorso, kCopia);
    ASSERT_EQ(prima.value(QString::fromLatin1(forma.percorso)), QString::fromLatin1(forma.valore));

    // Opened as the user does; the copy shown for the first time, its pages
    // visited, left, shown and left again; then saved.
    f.EseguiComando(35003, percorso);
    ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
    f.MSG().ClearReportlist();
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, kCopia));
    ASSERT_NO_FATAL_FAILURE(VisitaPagine(f));
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, QStringLiteral("Appartamento")));
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, kCopia));
    // Told, naming the zone and the value kept; a value the page shows is not one kept.
    const QString messaggi = QString::fromStdString(shell_test::Messaggi(f));
    const bool detto = messaggi.contains(QStringLiteral("Zona \"Appartamento 2\": "))
                       && messaggi.contains(QStringLiteral("(\"%1\")").arg(QString::fromLatin1(forma.valore)));
    EXPECT_EQ(detto, forma.codiceMostrato == nullptr && !forma.mostrato) << messaggi.toStdString();
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, QStringLiteral("Appartamento")));
    const QString salvato = QDir(Documenti()).filePath(QStringLiteral("salvato.xml"));
    SalvaCome(f, salvato, salvato);
    // Saved once more with the copy in view: the same.
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, kCopia));
    const QString ancora = QDir(Documenti()).filePath(QStringLiteral("ancora.xml"));
    SalvaCome(f, ancora, ancora);

    for (const QString& file : {salvato, ancora}) {
        SCOPED_TRACE(file.toStdString());
        const QMap<QString, QString> dopo = ValoriZona(file, kCopia);
        QMap<QString, QString> attesi = prima;
        if (forma.codiceMostrato) {
            // The description stands beside its code now, as the pages write every choice.
            EXPECT_EQ(dopo.value(QString::fromLatin1(forma.codiceMostrato)), QString::fromLatin1(forma.codice));
            attesi.remove(QString::fromLatin1(forma.percorso));
            const XmlNode doc = XmlNode::NuovoDocumento();
            ASSERT_TRUE(doc.LoadXmlFile(file));
            EXPECT_EQ(Sotto(Zona(doc, kCopia), QStringLiteral("Involucro/Opachi/Opaco/Esposizione"))
                          .GetChildContent(QStringLiteral("Descrizione")),
                      QString::fromLatin1(forma.valore));
        } else {
            EXPECT_EQ(dopo.value(QString::fromLatin1(forma.percorso)), QString::fromLatin1(forma.valore));
        }
        // An exposure stored with code "0" beside an entry's text is that
        // entry for the pages and the calculation: saved with its code.
        for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
            if (!it.key().endsWith(QStringLiteral("/Esposizione[1]/Codice[1]")) || it.value() != QLatin1String("0"))
                continue;
            const QString descrizione = it.key().chopped(int(qstrlen("Codice[1]"))) + QStringLiteral("Descrizione[1]");
            const int voce = Sezioni::LeggiScelta(it.value(), prima.value(descrizione), ModuloB::ListaEsposizioni()).indice;
            if (voce < 0)
                continue;
            attesi[it.key()] = QString::number(voce + 1);
            attesi.remove(descrizione);
        }
        const QStringList diverse = Differenze(attesi, dopo);
        EXPECT_TRUE(diverse.isEmpty()) << diverse.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Forme, ZonaMostrataConserva, ::testing::ValuesIn(kForme),
                         [](const ::testing::TestParamInfo<Forma>& i) { return std::string(i.param.nome); });

// A part edited on its page is the page's from then on: the wall typed over is
// saved as the page holds it, its surcharge without a list code with it, while
// the floor the user left alone keeps the values the page does not show.
TEST_F(ZonaMostrata, LaParteModificataNellaPaginaEDellaPagina)
{
    frmMain& f = AvviaAttiva();
    const QString percorso = FileConForma(f, [](const XmlNode& z) {
        // The wall as the page takes it: typed U, to the south, its absorption.
        const XmlNode muro = Sotto(z, QStringLiteral("Involucro/Opachi/Opaco"));
        for (const auto& [tag, codice, testo] :
             {std::tuple{"Origine_Dei_Dati", "2", "Inserimento manuale"}, std::tuple{"Esposizione", "7", "Sud"}}) {
            const XmlNode scelta = muro.GetChildWithTag(QString::fromLatin1(tag));
            scelta.UpdateChildContent(QStringLiteral("Codice"), QString::fromLatin1(codice));
            scelta.UpdateChildContent(QStringLiteral("Descrizione"), QString::fromLatin1(testo));
        }
        muro.UpdateChildContent(QStringLiteral("Fattore_assorbimento_solare"), QStringLiteral("0.6"));
        kForme[0].scrivi(z);  // a floor without a description
        kForme[4].scrivi(z);  // a surcharge without its code
    });
    if (HasFailure())
        return;
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, kCopia));
    f.Ribbon().Azione(156)->trigger();
    QCoreApplication::processEvents();
    auto* pagina = qobject_cast<frmInvolucroOpaco*>(f.Form(QStringLiteral("frmInvolucroOpaco")));
    ASSERT_NE(pagina, nullptr);
    QTableView* vista = pagina->rptInvolucroOpaco->Vista();
    int colonna = vista->model()->columnCount() - 1;
    while (colonna > 0 && (vista->isColumnHidden(colonna) || vista->columnWidth(colonna) <= 0))
        --colonna;
    const QModelIndex prima = vista->model()->index(0, colonna);
    vista->scrollTo(prima);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, vista->visualRect(prima).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(pagina->txtDescrizione->text(), QStringLiteral("Parete sud"));
    QTest::mouseClick(pagina->txtSuperficie, Qt::LeftButton);
    pagina->txtSuperficie->selectAll();
    QTest::keyClicks(pagina->txtSuperficie, QStringLiteral("21"));
    QTest::keyClick(pagina->txtSuperficie, Qt::Key_Tab);
    QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, QStringLiteral("Appartamento")));
    const QString salvato = QDir(Documenti()).filePath(QStringLiteral("salvato.xml"));
    SalvaCome(f, salvato, salvato);

    const QMap<QString, QString> dopo = ValoriZona(salvato, kCopia);
    EXPECT_EQ(dopo.value(QStringLiteral("/Involucro[1]/Opachi[1]/Opaco[1]/Superficie[1]")), QStringLiteral("21"));
    EXPECT_EQ(dopo.value(QStringLiteral("/Involucro[1]/Opachi[1]/Opaco[1]/Maggiorazione_Ponti_Termici[1]/Maggiorazione[1]")),
              QStringLiteral("0"));
    EXPECT_EQ(dopo.value(QString::fromLatin1(kForme[0].percorso)), QString::fromLatin1(kForme[0].valore));
}

namespace {

// The children's tags of an element, in their order.
QStringList Ordine(const XmlNode& e)
{
    QStringList tag;
    for (XmlNode f = e.FirstChild(); f; f = f.NextSibling())
        tag << f.GetTag();
    return tag;
}

// Every element with the tag below the node, in document order.
void Tutti(const XmlNode& n, const QString& tag, QList<XmlNode>& trovati)
{
    for (XmlNode f = n.FirstChild(); f; f = f.NextSibling()) {
        if (f.TagEquals(tag))
            trovati << f;
        Tutti(f, tag, trovati);
    }
}

QList<XmlNode> Tutti(const XmlNode& n, const QString& tag)
{
    QList<XmlNode> trovati;
    Tutti(n, tag, trovati);
    return trovati;
}

} // namespace

// A whole project as other programs write it, in every zone: the exposures and
// the ventilation types by their description alone (one exposure with a code
// and another entry's text), an element this program does not know in a zone,
// in a section and in an element, a general section without its activation
// times. Opened and every zone shown: each page shows each choice as the list
// entry the calculation reads from the project; the discordant exposure is
// told at the open, not when its zone is shown; the file saved holds every
// value of the original where it stood, the choices with the code of the
// entry shown.
TEST_F(ZonaMostrata, UnProgettoDiAltriProgrammiMostratoInOgniZonaESalvato)
{
    frmMain& f = AvviaAttiva();
    const QString& discorde = kCopia;
    const QString percorso = FileConForma(f, [](const XmlNode&) {});
    if (HasFailure())
        return;
    // Every zone written in the other forms.
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        for (XmlNode z = doc.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling()) {
            for (const XmlNode& esposizione : Tutti(z, QStringLiteral("Esposizione")))
                esposizione.RemoveChild(QStringLiteral("Codice"));
            for (const XmlNode& tipo : Tutti(z, QStringLiteral("Tipo_Ventilazione")))
                tipo.RemoveChild(QStringLiteral("Codice"));
            // Unknown elements: after the general section, between two parts of
            // the envelope, inside a wall.
            const XmlNode dg = z.GetChildWithTag(QStringLiteral("Dati_Generali"));
            ASSERT_FALSE(dg.isNull());
            const XmlNode frammento = XmlNode::NuovoDocumento();
            ASSERT_TRUE(frammento.LoadXml(QStringLiteral("<Rilievo_Altro_Programma><Data>2024-05-02</Data>"
                                                         "</Rilievo_Altro_Programma>")));
            int dopoDg = 0;
            for (XmlNode c = z.FirstChild(); c && c != dg; c = c.NextSibling())
                ++dopoDg;
            z.InsertChildTreeAfter(dopoDg, frammento);
            dg.RemoveChild(QStringLiteral("Tempo_Di_Attivazione"));
            if (const XmlNode involucro = z.GetChildWithTag(QStringLiteral("Involucro"))) {
                const XmlNode nota = XmlNode::NuovoDocumento();
                ASSERT_TRUE(nota.LoadXml(QStringLiteral("<Nota_Involucro>Rilievo del 2024</Nota_Involucro>")));
                involucro.InsertChildTreeAfter(0, nota);
                if (const XmlNode opaco = Sotto(z, QStringLiteral("Involucro/Opachi/Opaco"))) {
                    const XmlNode n = XmlNode::NuovoDocumento();
                    ASSERT_TRUE(n.LoadXml(QStringLiteral("<Nota_Parete>Misurata</Nota_Parete>")));
                    opaco.InsertChildTreeAfter(0, n);
                }
            }
        }
        // In the copy, one exposure with a code and another entry's text.
        const XmlNode esposizione = Sotto(Zona(doc, discorde), QStringLiteral("Involucro/Opachi/Opaco/Esposizione"));
        ASSERT_FALSE(esposizione.isNull());
        esposizione.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("3"));
        esposizione.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Sud"));
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    const XmlNode originale = XmlNode::NuovoDocumento();
    ASSERT_TRUE(originale.LoadXmlFile(percorso));
    // The entry a stored choice names, as the pages and the calculation read it.
    const auto voce = [](const XmlNode& scelta, const QStringList& lista) {
        return Sezioni::LeggiScelta(scelta.GetChildContent(QStringLiteral("Codice")),
                                    scelta.GetChildContent(QStringLiteral("Descrizione")), lista)
            .indice;
    };

    f.MSG().ClearReportlist();
    f.EseguiComando(35003, percorso);
    Progetto& p = f.ProgettoAperto();
    ASSERT_EQ(p.PercorsoProgetto, percorso);
    // The discordant exposure is told at the open, once, naming where it stands.
    const QString apertura = QString::fromStdString(shell_test::Messaggi(f));
    EXPECT_EQ(apertura.count(QStringLiteral("indicano voci diverse")), 1) << apertura.toStdString();
    EXPECT_TRUE(apertura.contains(QStringLiteral("Zona \"%1\", strutture opache, \"Parete sud\": per \"Esposizione\" "
                                                 "il codice 3 (\"Nord\") e la descrizione \"Sud\"")
                                      .arg(discorde)))
        << apertura.toStdString();
    const QStringList zone = p.ListaZone;
    ASSERT_GE(zone.size(), 2);
    const QStringList& esposizioni = ModuloB::ListaEsposizioni();
    int visti = 0;
    for (const QString& nome : zone) {
        SCOPED_TRACE(nome.toStdString());
        f.MSG().ClearReportlist();
        ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, nome));
        ASSERT_NO_FATAL_FAILURE(VisitaPagine(f));
        const XmlNode zona = Zona(originale, nome);
        ASSERT_FALSE(zona.isNull());
        // The walls and windows on their pages as stored, found by their
        // description (a blank record of the file takes no place on a page).
        const auto confronta = [&](const auto& elementi, const QString& sezione, const QString& tag) {
            for (const XmlNode& e : Tutti(Sotto(zona, QStringLiteral("Involucro/") + sezione), tag)) {
                const QString descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
                if (descrizione.isEmpty())
                    continue;
                ++visti;
                const auto trovato = std::find_if(elementi.cbegin(), elementi.cend(),
                                                  [&](const auto& d) { return d.Descrizione == descrizione; });
                ASSERT_NE(trovato, elementi.cend()) << descrizione.toStdString();
                const int atteso = voce(e.GetChildWithTag(QStringLiteral("Esposizione")), esposizioni);
                EXPECT_GE(atteso, 0) << descrizione.toStdString();
                EXPECT_EQ(trovato->Esposizione, atteso) << descrizione.toStdString();
            }
        };
        confronta(p.Zona.InvolucroOpaco.Elementi, QStringLiteral("Opachi"), QStringLiteral("Opaco"));
        confronta(p.Zona.InvolucroTrasparente.Elementi, QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"));
        const QList<XmlNode> ventilazioni = Tutti(zona, QStringLiteral("Zona_Ventilazione"));
        for (qsizetype i = 0; i < ventilazioni.size() && std::size_t(i) < p.Zona.Ventilazione.Elementi.size(); ++i)
            EXPECT_EQ(p.Zona.Ventilazione.Elementi[std::size_t(i)].TipoVentilazione,
                      voce(ventilazioni[i].GetChildWithTag(QStringLiteral("Tipo_Ventilazione")),
                           ModuloB::ListaTipiVentilazione()))
                << "ventilazione " << i;
        // Told at the open, not again when its zone is shown.
        const QString messaggi = QString::fromStdString(shell_test::Messaggi(f));
        EXPECT_FALSE(messaggi.contains(QStringLiteral("indicano voci diverse"))) << messaggi.toStdString();
    }

    EXPECT_GE(visti, 8) << "every wall and window of every zone";
    const QString salvato = QDir(Documenti()).filePath(QStringLiteral("salvato_altri.xml"));
    SalvaCome(f, salvato, salvato);
    const XmlNode dopo = XmlNode::NuovoDocumento();
    ASSERT_TRUE(dopo.LoadXmlFile(salvato));
    for (const QString& nome : zone) {
        SCOPED_TRACE(nome.toStdString());
        const XmlNode z0 = Zona(originale, nome);
        const XmlNode z1 = Zona(dopo, nome);
        ASSERT_FALSE(z1.isNull());
        // What the calculation reads from the project is what the pages
        // showed: each exposure names the same entry (written by its page
        // with the entry's code and text, or kept as the file held it where
        // its part holds values the page does not show).
        const QList<XmlNode> prima = Tutti(z0, QStringLiteral("Esposizione"));
        const QList<XmlNode> ora = Tutti(z1, QStringLiteral("Esposizione"));
        ASSERT_EQ(prima.size(), ora.size());
        for (qsizetype i = 0; i < ora.size(); ++i) {
            const int indice = voce(prima[i], esposizioni);
            EXPECT_EQ(voce(ora[i], esposizioni), indice) << i;
            const QString codice = ora[i].GetChildContent(QStringLiteral("Codice"));
            if (codice != prima[i].GetChildContent(QStringLiteral("Codice"))) {
                EXPECT_EQ(codice, QString::number(indice + 1)) << i;
                EXPECT_EQ(ora[i].GetChildContent(QStringLiteral("Descrizione")), esposizioni.value(indice)) << i;
            }
        }
        // The unknown elements where they stood.
        const QStringList ordineZona = Ordine(z1);
        const qsizetype dg = ordineZona.indexOf(QStringLiteral("Dati_Generali"));
        ASSERT_GE(dg, 0);
        EXPECT_EQ(ordineZona.value(dg + 1), QStringLiteral("Rilievo_Altro_Programma")) << ordineZona.join(u' ').toStdString();
        EXPECT_EQ(Ordine(z1), Ordine(z0));
        if (const XmlNode involucro = z0.GetChildWithTag(QStringLiteral("Involucro"))) {
            EXPECT_EQ(Ordine(z1.GetChildWithTag(QStringLiteral("Involucro"))), Ordine(involucro));
            if (const XmlNode opaco = Sotto(z0, QStringLiteral("Involucro/Opachi/Opaco")))
                EXPECT_EQ(Sotto(z1, QStringLiteral("Involucro/Opachi/Opaco")).GetChildContent(QStringLiteral("Nota_Parete")),
                          QStringLiteral("Misurata"));
        }
        // Every value of the original, the same, but for the texts of the
        // choices now beside their code.
        QMap<QString, QString> valoriPrima, valoriDopo;
        Appiattisci(z0, QString(), valoriPrima);
        Appiattisci(z1, QString(), valoriDopo);
        for (auto it = valoriPrima.begin(); it != valoriPrima.end();) {
            const bool scelta = it.key().contains(QStringLiteral("/Esposizione[")) || it.key().contains(QStringLiteral("/Tipo_Ventilazione["));
            it = scelta && it.key().endsWith(QStringLiteral("/Descrizione[1]")) ? valoriPrima.erase(it) : std::next(it);
        }
        const QStringList diverse = Differenze(valoriPrima, valoriDopo);
        EXPECT_TRUE(diverse.isEmpty()) << diverse.join(u'\n').toStdString();
    }
}

namespace {

// The sections of the project besides the zones (walked on their own), but these.
struct SezioneEsclusa {
    SezioneProgetto sezione;
    const char* motivo;
};
const SezioneEsclusa kSezioniEscluse[] = {
    {SezioneProgetto::Zone, "percorse a parte, zona per zona"},
    {SezioneProgetto::Edificio, "il suo lettore prende una scelta dal codice soltanto: la metodologia di calcolo "
                                "scritta con la sola descrizione manca, e il calcolo si ferma"},
    {SezioneProgetto::DatiClimatici, "il suo lettore prende una scelta dal codice soltanto: l'origine della "
                                     "conduttività del terreno scritta con la sola descrizione manca, e il calcolo "
                                     "si ferma"},
    {SezioneProgetto::Output11300, "i risultati: confrontati a parte, senza la loro data (TestoRisultati)"},
};

// The tags of the sections a project keeps its choices in, from the
// registry of the sections: a section added there is walked, or excluded
// above with its reason.
QStringList SezioniFuoriDalleZone()
{
    QStringList tag;
    for (int i = 0; i < NumeroSezioniProgetto; ++i) {
        const auto sezione = static_cast<SezioneProgetto>(i);
        if (std::none_of(std::begin(kSezioniEscluse), std::end(kSezioniEscluse),
                         [sezione](const SezioneEsclusa& e) { return e.sezione == sezione; }))
            tag << TagSezione(sezione);
    }
    return tag;
}

// The list choices below the node: an element of a code and a description
// alone, the code an entry (1 or more) and the description its text.
void Scelte(const XmlNode& n, QList<XmlNode>& trovate)
{
    for (XmlNode f = n.FirstChild(); f; f = f.NextSibling()) {
        if (f.GetNumChildren() == 2 && f.HasChildWithTag(QStringLiteral("Codice"))
            && f.HasChildWithTag(QStringLiteral("Descrizione"))
            && f.GetChildContent(QStringLiteral("Codice")).toInt() >= 1
            && !f.GetChildContent(QStringLiteral("Descrizione")).trimmed().isEmpty())
            trovate << f;
        else
            Scelte(f, trovate);
    }
}

// Every list choice of the zones and of the other sections stored as other programs
// write it: by its description alone, the code taken away or "0", in turn.
// Gives how many in the zones and in the other sections.
QPair<int, int> SoloDescrizioni(const XmlNode& progetto)
{
    QPair<int, int> quante{0, 0};
    int n = 0;
    const auto togli = [&n](const QList<XmlNode>& scelte) {
        for (const XmlNode& s : scelte) {
            if (n++ % 2 == 0)
                s.RemoveChild(QStringLiteral("Codice"));
            else
                s.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("0"));
        }
        return int(scelte.size());
    };
    QList<XmlNode> zone;
    Scelte(progetto.GetChildWithTag(QStringLiteral("Zone")), zone);
    quante.first = togli(zone);
    QList<XmlNode> impianto;
    for (const QString& tag : SezioniFuoriDalleZone())
        if (const XmlNode sezione = progetto.GetChildWithTag(tag))
            Scelte(sezione, impianto);
    quante.second = togli(impianto);
    return quante;
}

// The results as text, without their date and the mark of the data they
// were calculated on.
QString TestoRisultati(const XmlNode& risultati)
{
    const XmlNode copia = risultati.Clone();
    copia.RemoveChild(QStringLiteral("Data_Elaborazione"));
    copia.RemoveAttribute(mImprontaDati::AttributoImpronta);
    return copia.GetXml();
}

// "path = text" of the zones and the other sections of a saved project.
QMap<QString, QString> ValoriCalcolati(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(file)) << file.toStdString();
    Appiattisci(doc.GetChildWithTag(QStringLiteral("Zone")), QStringLiteral("Zone"), righe);
    for (const QString& tag : SezioniFuoriDalleZone())
        Appiattisci(doc.GetChildWithTag(tag), tag, righe);
    return righe;
}

} // namespace

// A project whose every list choice, in each zone and in the other sections,
// is stored by its description alone (as other programs write them), one with
// a code and another entry's text. F9 right after the open, with no zone shown
// but the first, calculates what F9 calculates on the same project with every
// code, and what it calculates after every zone has been shown and its pages
// visited; the discordant choice is told once at the open, naming zone,
// section, element, field, code and text, and not again when its zone is shown;
// saved, the project holds every choice as the one with the codes does.
TEST_F(ZonaMostrata, UnProgettoDiAltriProgrammiSiCalcolaComeSiMostra)
{
    frmMain& f = AvviaAttiva();
    const auto calcola = [&]() -> QString {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        const std::string messaggi = shell_test::Messaggi(f);
        EXPECT_NE(messaggi.find("Controllo/Calcolo OK"), std::string::npos) << messaggi;
        return TestoRisultati(C().DocRisultati);
    };
    const auto salva = [&](const QString& nome) {
        const QString percorso = QDir(Documenti()).filePath(nome);
        SalvaCome(f, percorso, percorso);
        return percorso;
    };
    // The complete project with its zone copied, what the general pages ask
    // typed in, every zone shown, calculated and saved by the program: every
    // choice with its code.
    {
        const QString scritto = QDir(Documenti()).filePath(QStringLiteral("scritto.xml"));
        ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoConZonaCopiata(scritto, kCopia, true));
        f.EseguiComando(35003, scritto);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        for (const QString& nome : QStringList(f.ProgettoAperto().ListaZone))
            ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, nome));
        calcola();
        if (HasFailure())
            return;
    }
    const QString conCodici = salva(QStringLiteral("codici.xml"));
    const QString altri = QDir(Documenti()).filePath(QStringLiteral("altri.xml"));
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(conCodici));
        // The copy's wall to the north with the south's text beside its code.
        const XmlNode esposizione = Sotto(Zona(doc, kCopia), QStringLiteral("Involucro/Opachi/Opaco/Esposizione"));
        ASSERT_FALSE(esposizione.isNull());
        ASSERT_EQ(esposizione.GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Sud"));
        const auto [zone, impianto] = SoloDescrizioni(doc);
        EXPECT_GE(zone, 20);
        EXPECT_GE(impianto, 10);
        esposizione.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("7"));
        esposizione.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Nord"));
        ASSERT_TRUE(doc.SaveXml(altri));
    }

    // The project with its codes: the reference.
    f.EseguiComando(35003, conCodici);
    ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, conCodici);
    const QString attesi = calcola();
    ASSERT_FALSE(attesi.isEmpty());
    const QMap<QString, QString> valoriAttesi = ValoriCalcolati(salva(QStringLiteral("codici_salvato.xml")));

    // The other programs' form, calculated right after the open.
    f.MSG().ClearReportlist();
    f.EseguiComando(35003, altri);
    ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, altri);
    const QString apertura = QString::fromStdString(shell_test::Messaggi(f));
    EXPECT_EQ(apertura.count(QStringLiteral("indicano voci diverse")), 1) << apertura.toStdString();
    EXPECT_TRUE(apertura.contains(QStringLiteral("Zona \"%1\", strutture opache, \"Parete sud\": per \"Esposizione\" "
                                                 "il codice 7 (\"Sud\") e la descrizione \"Nord\" indicano voci "
                                                 "diverse: vale il codice, \"Sud\"")
                                      .arg(kCopia)))
        << apertura.toStdString();
    EXPECT_TRUE(calcola() == attesi) << "F9 with no zone shown";

    // Every zone shown and its pages visited: nothing more told, the same results.
    Progetto& p = f.ProgettoAperto();
    for (const QString& nome : QStringList(p.ListaZone)) {
        SCOPED_TRACE(nome.toStdString());
        f.MSG().ClearReportlist();
        ASSERT_NO_FATAL_FAILURE(shell_test::ScegliZonaConLaTastiera(f, nome));
        ASSERT_NO_FATAL_FAILURE(VisitaPagine(f));
        const std::string messaggi = shell_test::Messaggi(f);
        EXPECT_EQ(messaggi.find("indicano voci diverse"), std::string::npos) << messaggi;
    }
    EXPECT_TRUE(calcola() == attesi) << "F9 after every zone was shown";

    // Saved: every choice of the zones and of the other sections as in the project
    // with the codes, the discordant one with its code's text; but for the
    // choices that neither a page nor the calculation reads in this project
    // (the zone's own water heater of a zone without one, the activation
    // times), which the file keeps as it held them.
    const QMap<QString, QString> valori = ValoriCalcolati(salva(QStringLiteral("altri_salvato.xml")));
    const QMap<QString, QString> originali = ValoriCalcolati(altri);
    QStringList diverse;
    for (const QString& riga : Differenze(valoriAttesi, valori) + Differenze(valori, valoriAttesi)) {
        const QString percorso = riga.section(QStringLiteral(": \""), 0, 0).section(QStringLiteral(": ("), 0, 0);
        const QString scelta = percorso.section(u'/', 0, -2);
        const auto comeNelFile = [&](const char* tag) {
            const QString p = scelta + QString::fromLatin1(tag);
            return valori.value(p, QStringLiteral("(assente)")) == originali.value(p, QStringLiteral("(assente)"));
        };
        const bool tenuta = percorso.startsWith(QStringLiteral("Zone/"))
                            && !percorso.contains(QStringLiteral("/Involucro["))
                            && !percorso.contains(QStringLiteral("/Ventilazione[")) && comeNelFile("/Codice[1]")
                            && comeNelFile("/Descrizione[1]");
        if (!tenuta && !diverse.contains(riga))
            diverse << riga;
    }
    EXPECT_TRUE(diverse.isEmpty()) << diverse.join(u'\n').toStdString();
}
