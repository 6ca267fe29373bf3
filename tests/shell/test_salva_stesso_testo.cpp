// A save writes the same text for the same data, whichever pages were shown:
// a calculated project, as the program saved it, is opened and saved again
// after showing every element of every zone, after a calculation (twice),
// and after a zone duplicated and its copy deleted; the input sections of
// every file are the same text, byte by byte, as those of a plain open and
// save. Among the projects one has a window taken from a project component
// with shutters stored by their code alone. A project written otherwise (by
// an older version or by hand: numbers with other digits, choices without
// their description) keeps its own text along every path too, and a value
// the user changes is written in the program's form, alone.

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
#include <QMap>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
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

// A number as an older version or a hand may have written it: "0.294" as
// "0.29400", "60" as "60.00", every third one with an exponent ("28" as
// "2.8e1"). Codes and whole numbers of counts stay as they are.
QString FormaVecchia(const QString& testo, int& contatore)
{
    bool ok = false;
    const double v = testo.toDouble(&ok);
    if (!ok || testo.isEmpty() || testo.contains(u'e') || testo.contains(u'E'))
        return testo;
    if (++contatore % 3 == 0 && v != 0.0)
        return QString::number(v, 'e', 6);
    return testo.contains(u'.') ? testo + QStringLiteral("00") : testo + QStringLiteral(".00");
}

// The zones of a project rewritten in older forms: the numbers of every
// element, attribute and list (not the codes of the choices, nor the counts
// and the flags the readers take as whole numbers), and the description of
// every choice of the windows' shutters left empty.
void RiscriviInFormaVecchia(const XmlNode& nodo, int& contatore, int& cambiati)
{
    static const QStringList interi{QStringLiteral("Codice"), QStringLiteral("Numero_Serramenti"),
                                    QStringLiteral("Immagine_Ponte_Termico")};
    for (int a = 0; a < nodo.NumAttributes(); ++a) {
        const QString prima = nodo.GetAttributeValue(a);
        const QString dopo = FormaVecchia(prima, contatore);
        if (dopo != prima && nodo.GetAttributeName(a) != u"id") {
            nodo.SetAttributeValue(a, dopo);
            ++cambiati;
        }
    }
    if (!nodo.FirstChild()) {
        const QString prima = nodo.GetContent();
        const XmlNode padre = nodo.GetParent();
        // Descriptions are texts, whatever they look like ("1.4" is an entry of a list).
        if (nodo.TagEquals(QStringLiteral("Descrizione"))) {
            if (padre.HasChildWithTag(QStringLiteral("Codice"))
                && padre.GetParent().TagEquals(QStringLiteral("Chiusure_Oscuranti")) && !prima.isEmpty()) {
                nodo.SetContent(QString());
                ++cambiati;
            }
            return;
        }
        if (interi.contains(nodo.GetTag()))
            return;
        const QString dopo = FormaVecchia(prima, contatore);
        if (dopo != prima) {
            nodo.SetContent(dopo);
            ++cambiati;
        }
        return;
    }
    for (XmlNode f = nodo.FirstChild(); f; f = f.NextSibling())
        RiscriviInFormaVecchia(f, contatore, cambiati);
}

using shell_test::Appiattisci;

QMap<QString, QString> ValoriIngressi(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (!doc.LoadXmlFile(file))
        return righe;
    for (XmlNode s = doc.FirstChild(); s; s = s.NextSibling())
        if (!s.TagEquals(QStringLiteral("Config")) && !s.TagEquals(QStringLiteral("Output_11300")))
            Appiattisci(s, QStringLiteral("/") + s.GetTag(), righe);
    return righe;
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
    // The project as the program keeps it: the test project opened, every
    // zone shown once and its windows saved on their page (a hand-written
    // zone takes the pages' figures), calculated with the last zone on the
    // pages, saved as `base`.
    void PreparaCalcolato(frmMain& f, const QString& base)
    {
        const QString originale = QStringLiteral(BRX_TEST_FIXTURES "/../../") + QString::fromLatin1(GetParam().file);
        const QString copia = QDir(Documenti()).filePath(QStringLiteral("originale.xml"));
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
                const XmlNode r =
                    dati ? dati.GetChildWithTag(QStringLiteral("Resistenza_Termica_Aggiuntiva")) : XmlNode();
                if (r && r.HasChildWithTag(QStringLiteral("Resistenza_Termica_Addizionale")))
                    r.UpdateChildContent(QStringLiteral("Resistenza_Termica_Addizionale"), QStringLiteral("0.175"));
                const XmlNode solari = dati ? dati.GetChildWithTag(QStringLiteral("Apporti_Solari")) : XmlNode();
                if (solari && solari.HasChildWithTag(QStringLiteral("Ggl")))
                    solari.UpdateChildContent(QStringLiteral("Ggl"), QStringLiteral("0.675"));
            }
            ASSERT_TRUE(doc.SaveXml(copia));
        }
        f.showNormal();
        f.resize(1400, 900);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        ASSERT_TRUE(Apri(f, copia));
        MostraOgniElemento(f);
        RiconfermaFinestre(f);
        ASSERT_GE(f.ProgettoAperto().ListaZone.size(), 2);
        f.Ribbon().Esegui(149, f.ProgettoAperto().ListaZone.last());
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        ASSERT_TRUE(SalvaCome(f, base));
    }
    struct Caso
    {
        const char* nome;
        std::function<void()> fai;
    };
    // Every path a user may take through the zones before a save.
    std::vector<Caso> Percorsi(frmMain& f)
    {
        return {
            {"ogni elemento mostrato", [this, &f] { MostraOgniElemento(f); }},
            {"finestre riconfermate", [this, &f] { RiconfermaFinestre(f); }},
            {"calcolato", [this, &f] { ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f); }},
            {"ogni elemento mostrato, poi calcolato",
             [this, &f] {
                 MostraOgniElemento(f);
                 ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
             }},
            {"zona duplicata ed eliminata",
             [this, &f] {
                 // A copy: each duplicate and delete changes the project's list.
                 const QStringList zone = f.ProgettoAperto().ListaZone;
                 for (const QString& zona : zone)
                     DuplicaEElimina(f, zona);
             }},
        };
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
    const QDir documenti(Documenti());
    frmMain& f = Avvia();
    // The other zones keep the text the calculation wrote into them.
    const QString base = documenti.filePath(QStringLiteral("calcolato.xml"));
    PreparaCalcolato(f, base);
    if (HasFatalFailure())
        return;

    // Opened and saved with nothing done.
    const QString semplice = documenti.filePath(QStringLiteral("semplice.xml"));
    ASSERT_TRUE(Apri(f, base));
    ASSERT_TRUE(SalvaCome(f, semplice));
    const QString atteso = Ingressi(semplice);
    EXPECT_TRUE(atteso == Ingressi(base)) << Differenza(Ingressi(base), atteso);

    for (const Caso& caso : Percorsi(f)) {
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

TEST_P(SalvaStessoTesto, UnProgettoScrittoAltroveTieneIlSuoTesto)
{
    const QDir documenti(Documenti());
    frmMain& f = Avvia();
    const QString base = documenti.filePath(QStringLiteral("calcolato.xml"));
    PreparaCalcolato(f, base);
    if (HasFatalFailure())
        return;
    // The same project as an older version or a hand wrote its zones.
    const QString vecchio = documenti.filePath(QStringLiteral("vecchio.xml"));
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(base));
        int contatore = 0;
        int cambiati = 0;
        RiscriviInFormaVecchia(doc.GetChildWithTag(QStringLiteral("Zone")), contatore, cambiati);
        ASSERT_GT(cambiati, 100);
        // The project's components too, which the calculation works out again.
        cambiati = 0;
        RiscriviInFormaVecchia(doc.GetChildWithTag(QStringLiteral("Strutture")), contatore, cambiati);
        ASSERT_GT(cambiati, 10);
        ASSERT_TRUE(doc.SaveXml(vecchio));
    }

    // Opened and saved with nothing done: the file's own text.
    const QString semplice = documenti.filePath(QStringLiteral("semplice.xml"));
    ASSERT_TRUE(Apri(f, vecchio));
    ASSERT_TRUE(SalvaCome(f, semplice));
    const QString atteso = Ingressi(semplice);
    EXPECT_TRUE(atteso == Ingressi(vecchio)) << Differenza(Ingressi(vecchio), atteso);

    for (const Caso& caso : Percorsi(f)) {
        SCOPED_TRACE(caso.nome);
        const QString uno = documenti.filePath(QStringLiteral("uno.xml"));
        const QString due = documenti.filePath(QStringLiteral("due.xml"));
        QFile::remove(uno);
        QFile::remove(due);
        ASSERT_TRUE(Apri(f, vecchio));
        caso.fai();
        ASSERT_TRUE(SalvaCome(f, uno));
        EXPECT_TRUE(Ingressi(uno) == atteso) << Differenza(atteso, Ingressi(uno));
        ASSERT_TRUE(Calcola(f)) << shell_test::Messaggi(f);
        ASSERT_TRUE(SalvaCome(f, due));
        EXPECT_TRUE(Ingressi(due) == atteso) << Differenza(atteso, Ingressi(due));
    }

    // The user changes the count of the first window of the first zone and
    // saves the window with OK: that value is written as the program writes
    // it, every other text stays the file's own.
    ASSERT_TRUE(Apri(f, vecchio));
    const QString zona = f.ProgettoAperto().ListaZone.value(0);
    f.Ribbon().Esegui(149, zona);
    f.EseguiComando(157);
    QCoreApplication::processEvents();
    auto* pagina = qobject_cast<frmInvolucroTrasparente*>(PaginaInVista(f));
    ASSERT_NE(pagina, nullptr);
    GrigliaElementi* griglia = nullptr;
    for (GrigliaElementi* g : pagina->findChildren<GrigliaElementi*>())
        if (g->isVisible() && !griglia)
            griglia = g;
    ASSERT_NE(griglia, nullptr);
    CliccaRiga(griglia, 0);
    ASSERT_EQ(griglia->RigaFocalizzata(), 0);
    const int numero = pagina->txtNumeroSerramenti->text().toInt();
    ASSERT_GT(numero, 0);
    pagina->txtNumeroSerramenti->setFocus(Qt::MouseFocusReason);
    pagina->txtNumeroSerramenti->selectAll();
    QTest::keyClicks(pagina->txtNumeroSerramenti, QString::number(numero + 1));
    QTest::keyClick(pagina->txtNumeroSerramenti, Qt::Key_Tab);
    ASSERT_TRUE(pagina->crnPulsanti()->btnSalva->isEnabled());
    pagina->crnPulsanti()->btnSalva->click();
    QCoreApplication::processEvents();
    const QString cambiato = documenti.filePath(QStringLiteral("cambiato.xml"));
    ASSERT_TRUE(SalvaCome(f, cambiato));

    // The count changed, and with it the solar areas the page works out from
    // it: each written anew in the program's form (no zeros after the last
    // digit, no exponent); every other text is the file's own.
    const QMap<QString, QString> prima = ValoriIngressi(semplice);
    const QMap<QString, QString> dopo = ValoriIngressi(cambiato);
    ASSERT_FALSE(prima.isEmpty());
    ASSERT_EQ(prima.keys(), dopo.keys());
    const QString elemento =
        QStringLiteral("/Zone/Zona[@id=%1]/Involucro[1]/Trasparenti[1]/Trasparente[1]/").arg(zona);
    const QRegularExpression formaDelProgramma(QStringLiteral("^-?[0-9]+(\\.[0-9]*[1-9])?$"));
    QStringList cambiati;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        const QString nuovo = dopo.value(it.key());
        if (nuovo == it.value())
            continue;
        SCOPED_TRACE(qPrintable(QStringLiteral("%1: %2 -> %3").arg(it.key(), it.value(), nuovo)));
        cambiati << it.key().mid(elemento.size());
        EXPECT_TRUE(it.key().startsWith(elemento + QStringLiteral("Numero_Serramenti[1]"))
                    || it.key().startsWith(elemento + QStringLiteral("Asol[1]/@")));
        EXPECT_TRUE(formaDelProgramma.match(nuovo).hasMatch());
        EXPECT_NE(it.value().toDouble(), nuovo.toDouble());
    }
    EXPECT_TRUE(cambiati.contains(QStringLiteral("Numero_Serramenti[1]"))) << qPrintable(cambiati.join(u' '));
    EXPECT_EQ(dopo.value(elemento + QStringLiteral("Numero_Serramenti[1]")), QString::number(numero + 1));
    EXPECT_EQ(cambiati.size(), 13) << qPrintable(cambiati.join(u' '));
}

INSTANTIATE_TEST_SUITE_P(Progetti, SalvaStessoTesto,
                         ::testing::Values(ProgettoDiProva{"DueZoneConFinestraDiProgetto", "e2e/fixtures/due_zone.xml"}),
                         [](const ::testing::TestParamInfo<ProgettoDiProva>& i) { return std::string(i.param.nome); });
