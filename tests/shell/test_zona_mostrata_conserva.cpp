// A zone shown for the first time, its pages visited and left, keeps every
// value its file holds, also those stored in a form the pages do not read (as
// a hand or another program writes them): a record without a description, a
// surcharge without its list code, an element the program does not know. The
// file saved afterwards holds them as they stood; a part the user then edits
// on its page is the page's.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "shell/ui/barra_multifunzione.h"

#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QTest>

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
     "/Involucro[1]/Pavimenti[1]/Pavimento[1]/Superficie[1]", "50"},
    {"PonteTermicoSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Involucro/Ponti_Termici"),
                  QStringLiteral("<Ponte_Termico><Codice_Struttura>PT1</Codice_Struttura><Trasmittanza_Termica>"
                                 "<Valore>0.1</Valore><Valore_Effettivo>0.1</Valore_Effettivo></Trasmittanza_Termica>"
                                 "<Lunghezza_PT>10</Lunghezza_PT><Riscaldamento>True</Riscaldamento>"
                                 "<Raffrescamento>True</Raffrescamento></Ponte_Termico>"));
     },
     "/Involucro[1]/Ponti_Termici[1]/Ponte_Termico[1]/Lunghezza_PT[1]", "10"},
    {"VentilazioneSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Ventilazione"),
                  QStringLiteral("<Zona_Ventilazione><Hveadj>25</Hveadj><Riscaldamento>True</Riscaldamento>"
                                 "<Raffrescamento>True</Raffrescamento></Zona_Ventilazione>"));
     },
     "/Ventilazione[1]/Zona_Ventilazione[1]/Hveadj[1]", "25"},
    {"AmbienteNonClimatizzatoSenzaDescrizione",
     [](const XmlNode& z) {
         Aggiungi(z, QStringLiteral("Involucro/Ambienti_Non_Climatizzati"),
                  QStringLiteral("<Ambiente><Superficie>10</Superficie><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati>"
                                 "<Codice>2</Codice><Descrizione>UNI/TS 11300-1:2008 prospetto 5</Descrizione>"
                                 "</Origine_Dei_Dati></Fattore_Di_Correzione_Btrx><Hiu>0</Hiu><Hu>3.5</Hu>"
                                 "<Riscaldamento>True</Riscaldamento><Raffrescamento>False</Raffrescamento>"
                                 "</Ambiente>"));
     },
     "/Involucro[1]/Ambienti_Non_Climatizzati[1]/Ambiente[1]/Hu[1]", "3.5"},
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
    EXPECT_EQ(detto, forma.codiceMostrato == nullptr) << messaggi.toStdString();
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
