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
#include "input/ui/griglia_elementi.h"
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
                    QTableView* vista = g->Vista();
                    for (int r = 0; r < g->NumeroRighe(); ++r) {
                        const QModelIndex indice = vista->model()->index(r, 0);
                        vista->scrollTo(indice);
                        const QRect rettangolo = vista->visualRect(indice);
                        if (rettangolo.isEmpty())
                            continue;
                        QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, rettangolo.center());
                        QCoreApplication::processEvents();
                    }
                }
            }
        }
        // Back to the first zone, where an open leaves the project.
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
        ASSERT_TRUE(doc.SaveXml(copia));
    }
    frmMain& f = Avvia();
    // The project as the program keeps it: opened, every zone shown once
    // (a hand-written zone takes the pages' form), calculated with the last
    // zone on the pages, saved. The other zones keep the text the
    // calculation wrote into them.
    const QString base = documenti.filePath(QStringLiteral("calcolato.xml"));
    ASSERT_TRUE(Apri(f, copia));
    MostraOgniElemento(f);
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
        {"calcolato", [&] { ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f); }},
        {"ogni elemento mostrato, poi calcolato",
         [&] {
             MostraOgniElemento(f);
             ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
         }},
        {"zona duplicata ed eliminata",
         [&] {
             for (const QString& zona : f.ProgettoAperto().ListaZone)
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
