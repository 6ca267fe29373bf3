// A save writes the same text for the same data, whichever pages were shown:
// a calculated project, as the program saved it, is opened and saved again
// after showing every element of every zone, after a calculation (twice),
// and after a zone duplicated and its copy deleted; the input sections of
// every file are the same text, byte by byte, as those of a plain open and
// save. Among the projects one has a window taken from a project component
// with shutters stored by their code alone.

#include "aiuti_progetto_completo.h"

#include "document/file_progetto.h"
#include "document/impronta_dati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/pagina_input.h"
#include "shell/ui/barra_multifunzione.h"

#include "app/contesto_applicazione.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using shell_test::AmbienteShell;

// The text of the input sections: the file's settings (program version and
// locale) and the results (with their date) left out.
QString Ingressi(const QString& file)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (!doc.LoadXmlFile(file))
        return QStringLiteral("(non letto: %1)").arg(file);
    QString testo;
    for (XmlNode s = doc.FirstChild(); s; s = s.NextSibling())
        if (!s.TagEquals(QStringLiteral("Config")) && !s.TagEquals(QStringLiteral("Output_11300")))
            testo += s.GetXml();
    return testo;
}

// The first lines that differ, for the failure message.
std::string Differenza(const QString& a, const QString& b)
{
    const QStringList ra = a.split(u'\n');
    const QStringList rb = b.split(u'\n');
    QStringList d;
    for (qsizetype i = 0; i < std::max(ra.size(), rb.size()) && d.size() < 12; ++i) {
        const QString x = ra.value(i, QStringLiteral("(niente)")).trimmed();
        const QString y = rb.value(i, QStringLiteral("(niente)")).trimmed();
        if (x != y)
            d << QStringLiteral("riga %1: %2  |  %3").arg(i + 1).arg(x, y);
    }
    return d.join(u'\n').toStdString();
}

// The last cell of the row the user can see (the first ones may be season
// boxes, which a click ticks).
QModelIndex CellaVisibile(QTableView* vista, int riga)
{
    for (int c = vista->model()->columnCount() - 1; c >= 0; --c)
        if (!vista->isColumnHidden(c) && vista->columnWidth(c) > 0)
            return vista->model()->index(riga, c);
    return {};
}

// A row of a list clicked with the mouse, apart from the click before.
void CliccaRiga(GrigliaElementi* griglia, int riga)
{
    QTableView* vista = griglia->Vista();
    const QModelIndex indice = CellaVisibile(vista, riga);
    vista->scrollTo(indice);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, vista->visualRect(indice).center(),
                      QApplication::doubleClickInterval() + 10);
    QCoreApplication::processEvents();
}

PaginaInput* PaginaInVista(frmMain& f)
{
    for (PaginaInput* p : f.findChildren<PaginaInput*>())
        if (p->isVisible())
            return p;
    return nullptr;
}

struct ProgettoDiProva
{
    const char* nome;
    const char* file;  // under the test folders
};

class SalvaStessoTesto : public AmbienteShell, public ::testing::WithParamInterface<ProgettoDiProva>
{
protected:
    bool Apri(frmMain& f, const QString& file)
    {
        FileScelto = file;
        f.ProgettoAperto().ProgettoModificato = false;
        f.EseguiComando(50002);
        return f.ProgettoAperto().PercorsoProgetto == file;
    }
    bool SalvaCome(frmMain& f, const QString& file)
    {
        FileScelto = file;
        f.EseguiComando(50004);
        return QFileInfo::exists(file);
    }
    // F9, as the user presses it; true when the calculation ended well.
    bool Calcola(frmMain& f)
    {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            if (f.MSG().TestoRiga(i).contains(QStringLiteral("Controllo/Calcolo OK")))
                return true;
        return false;
    }
    // Every zone chosen in the ribbon, every element page of it shown and
    // every row of its lists clicked with the mouse.
    void MostraOgniElemento(frmMain& f)
    {
        const QStringList zone = f.ProgettoAperto().ListaZone;
        for (const QString& zona : zone) {
            f.Ribbon().Esegui(149, zona);
            ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, zona);
            for (const int comando : {153, 154, 155, 156, 157, 159, 160, 161, 162, 163, 164}) {
                SCOPED_TRACE(comando);
                f.EseguiComando(comando);
                QCoreApplication::processEvents();
                PaginaInput* pagina = PaginaInVista(f);
                if (!pagina)
                    continue;
                for (GrigliaElementi* g : pagina->findChildren<GrigliaElementi*>()) {
                    if (!g->isVisible())
                        continue;
                    for (int r = 0; r < g->NumeroRighe(); ++r) {
                        CliccaRiga(g, r);
                        EXPECT_EQ(g->RigaFocalizzata(), r) << g->objectName().toStdString();
                    }
                }
            }
        }
        // Back to the first zone, where an open leaves the project.
        f.Ribbon().Esegui(149, zone.value(0));
    }
    // On the windows page of every zone, the count of each window taken from
    // a project component typed again as it stands and the element saved
    // with OK: nothing changed.
    void RiconfermaFinestre(frmMain& f)
    {
        int confermate = 0;
        const QStringList zone = f.ProgettoAperto().ListaZone;
        for (const QString& zona : zone) {
            f.Ribbon().Esegui(149, zona);
            f.EseguiComando(157);
            QCoreApplication::processEvents();
            auto* pagina = qobject_cast<frmInvolucroTrasparente*>(PaginaInVista(f));
            ASSERT_NE(pagina, nullptr);
            GrigliaElementi* griglia = nullptr;
            // The list of windows: the first grid of the page.
            for (GrigliaElementi* g : pagina->findChildren<GrigliaElementi*>())
                if (g->isVisible() && !griglia)
                    griglia = g;
            ASSERT_NE(griglia, nullptr);
            for (int r = 0; r < griglia->NumeroRighe(); ++r) {
                CliccaRiga(griglia, r);
                ASSERT_EQ(griglia->RigaFocalizzata(), r);
                // The windows taken from a project component.
                if (pagina->txtDescrizione->text().isEmpty() || pagina->cmbOrigineTrasmittanza->currentIndex() != 2)
                    continue;
                const QString numero = pagina->txtNumeroSerramenti->text();
                pagina->txtNumeroSerramenti->setFocus(Qt::MouseFocusReason);
                pagina->txtNumeroSerramenti->selectAll();
                QTest::keyClicks(pagina->txtNumeroSerramenti, numero);
                QTest::keyClick(pagina->txtNumeroSerramenti, Qt::Key_Tab);
                ASSERT_TRUE(pagina->crnPulsanti()->btnSalva->isEnabled());
                // OK, as the button's own click (it may lie outside the
                // offscreen window's area).
                pagina->crnPulsanti()->btnSalva->click();
                QCoreApplication::processEvents();
                ++confermate;
            }
        }
        EXPECT_GT(confermate, 0);
        f.Ribbon().Esegui(149, zone.value(0));
    }
    // The zone duplicated through its dialog (OK), then the copy deleted.
    void DuplicaEElimina(frmMain& f, const QString& zona)
    {
        Progetto& p = f.ProgettoAperto();
        f.Ribbon().Esegui(149, zona);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmOrientamentoZona*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            visto = true;
            d->btnOk->click();
        });
        const QStringList prima = p.ListaZone;
        f.EseguiComando(165);
        ASSERT_TRUE(visto);
        ASSERT_EQ(p.ListaZone.size(), prima.size() + 1);
        const QString copia = p.ZonaCorrente;
        ASSERT_FALSE(prima.contains(copia));
        Risposte = {1957};
        f.EseguiComando(151);
        Risposte.clear();
        ASSERT_EQ(p.ListaZone, prima);
        f.Ribbon().Esegui(149, prima.value(0));
    }
};

} // namespace

TEST_P(SalvaStessoTesto, OgniPercorsoScriveLoStessoTesto)
{
    const QString originale = QStringLiteral(BRX_TEST_FIXTURES "/../../") + QString::fromLatin1(GetParam().file);
    const QDir documenti(Documenti());
    const QString copia = documenti.filePath(QStringLiteral("originale.xml"));
    {
        // A hand-written project gets the settings this version writes.
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(originale));
        if (!doc.HasChildWithTag(QStringLiteral("Config")))
            ModuloA::ScriviConfig(doc, QString::fromLatin1(ContestoApplicazione::Versione));
        // Window components with more decimals than the windows page shows.
        const XmlNode strutture = doc.GetChildWithTag(QStringLiteral("Strutture"));
        for (XmlNode c = strutture ? strutture.FirstChild() : XmlNode(); c; c = c.NextSibling()) {
            const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
            const XmlNode r = dati ? dati.GetChildWithTag(QStringLiteral("Resistenza_Termica_Aggiuntiva")) : XmlNode();
            if (r && r.HasChildWithTag(QStringLiteral("Resistenza_Termica_Addizionale")))
                r.UpdateChildContent(QStringLiteral("Resistenza_Termica_Addizionale"), QStringLiteral("0.175"));
            const XmlNode solari = dati ? dati.GetChildWithTag(QStringLiteral("Apporti_Solari")) : XmlNode();
            if (solari && solari.HasChildWithTag(QStringLiteral("Ggl")))
                solari.UpdateChildContent(QStringLiteral("Ggl"), QStringLiteral("0.675"));
        }
        ASSERT_TRUE(doc.SaveXml(copia));
    }
    frmMain& f = Avvia();
    f.showNormal();
    f.resize(1400, 900);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f, 1000);
    // The project as the program keeps it: opened, every zone shown once
    // and its windows saved on their page (a hand-written zone takes the
    // pages' form and figures), calculated with the last zone on the pages,
    // saved. The other zones keep the text the calculation wrote into them.
    const QString base = documenti.filePath(QStringLiteral("calcolato.xml"));
    ASSERT_TRUE(Apri(f, copia));
    MostraOgniElemento(f);
    RiconfermaFinestre(f);
    ASSERT_GE(f.ProgettoAperto().ListaZone.size(), 2);
    f.Ribbon().Esegui(149, f.ProgettoAperto().ListaZone.last());
    ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
    ASSERT_TRUE(SalvaCome(f, base));

    // Opened and saved with nothing done.
    const QString semplice = documenti.filePath(QStringLiteral("semplice.xml"));
    ASSERT_TRUE(Apri(f, base));
    ASSERT_TRUE(SalvaCome(f, semplice));
    const QString atteso = Ingressi(semplice);
    EXPECT_TRUE(atteso == Ingressi(base)) << Differenza(Ingressi(base), atteso);

    struct Caso
    {
        const char* nome;
        std::function<void()> fai;
    };
    const Caso casi[] = {
        {"ogni elemento mostrato", [&] { MostraOgniElemento(f); }},
        {"finestre riconfermate", [&] { RiconfermaFinestre(f); }},
        {"calcolato", [&] { ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f); }},
        {"ogni elemento mostrato, poi calcolato",
         [&] {
             MostraOgniElemento(f);
             ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
         }},
        {"zona duplicata ed eliminata",
         [&] {
             // A copy: each duplicate and delete changes the project's list.
             const QStringList zone = f.ProgettoAperto().ListaZone;
             for (const QString& zona : zone)
                 DuplicaEElimina(f, zona);
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString uno = documenti.filePath(QStringLiteral("uno.xml"));
        const QString due = documenti.filePath(QStringLiteral("due.xml"));
        QFile::remove(uno);
        QFile::remove(due);
        ASSERT_TRUE(Apri(f, base));
        caso.fai();
        ASSERT_TRUE(SalvaCome(f, uno));
        EXPECT_TRUE(Ingressi(uno) == atteso) << Differenza(atteso, Ingressi(uno));
        // The same again on the saved project: a second calculation and save.
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        ASSERT_TRUE(SalvaCome(f, due));
        EXPECT_TRUE(Ingressi(due) == atteso) << Differenza(atteso, Ingressi(due));
        // Results calculated on these data stay marked as theirs.
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(due));
        EXPECT_EQ(mImprontaDati::Letta(doc.GetChildWithTag(QStringLiteral("Output_11300"))),
                  mImprontaDati::Calcola(doc));
    }
}

INSTANTIATE_TEST_SUITE_P(Progetti, SalvaStessoTesto,
                         ::testing::Values(ProgettoDiProva{"DueZoneConFinestraDiProgetto", "e2e/fixtures/due_zone.xml"}),
                         [](const ::testing::TestParamInfo<ProgettoDiProva>& i) { return std::string(i.param.nome); });
