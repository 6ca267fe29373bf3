// The list pages in the program's window, used the way a user does: "Aggiungi"
// clicked and the new element typed at once, every key landing in the field
// the element is known by, on every page with a list; Tab going from field to
// field; another zone chosen, its pages open at the top rather than where the
// previous zone's pages were left.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "pagine_percorse.h"

#include "app/procedura.h"
#include "document/pagine/elenco_elementi.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

const std::string kDove = "GestiElenchiProgramma (tests/shell/test_gesti_elenchi_programma.cpp)";

// The pages of the zone and of the plant (the workspace's groups 1 and 2),
// but these, each without a list of elements.
bool DellaZonaEDellImpianto(const mPagine::DescrittorePagina& d)
{
    return d.posti.front().gruppo == 1 || d.posti.front().gruppo == 2;
}
const shell_test::PaginaEsclusa kSenzaElenco[] = {
    {mPagine::ZoneGenerale, "nessun elenco: i dati generali della zona"},
    {mPagine::RiscAccumulo, "nessun elenco: un accumulo"},
    {mPagine::ACSAccumulo, "nessun elenco: un accumulo"},
    {mPagine::ACSCircuitoPrimario, "nessun elenco: un circuito"},
    {mPagine::GeneratoreRiscaldamento, "nessun elenco: un generatore"},
    {mPagine::GeneratoreACS, "nessun elenco: un generatore"},
    {mPagine::ST, "nessun elenco: un impianto solare"},
    {mPagine::RiscAccumuloSolare, "nessun elenco: un accumulo"},
};

// The list pages, from the table of the pages.
std::vector<shell_test::PaginaPercorsa> PagineElenco()
{
    EXPECT_TRUE(shell_test::EscluseDelRegistro(DellaZonaEDellImpianto, kSenzaElenco, kDove));
    return shell_test::PagineDaPercorrere(DellaZonaEDellImpianto, kSenzaElenco);
}

class GestiElenchiProgramma : public shell_test::AmbienteShell
{
protected:
    frmMain& Apri(const QSize& dimensione)
    {
        const QString percorso = Documenti() + QStringLiteral("/Alloggio.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        frmMain& f = Riavvia();
        f.showNormal();
        f.resize(dimensione);
        f.EseguiComando(35003, percorso);
        // Every element shows, whatever season the file was left on.
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        QTest::qWait(50);
        return f;
    }

    // The program as it starts: a new project, its one zone and every list
    // empty, the way a new user meets the pages.
    frmMain& Nuovo(const QSize& dimensione)
    {
        frmMain& f = Riavvia();
        f.showNormal();
        f.resize(dimensione);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        QTest::qWait(50);
        return f;
    }

    // A complete project opened, or a new one.
    frmMain& Inizio(bool nuovo, const QSize& dimensione) { return nuovo ? Nuovo(dimensione) : Apri(dimensione); }
};

PaginaInput* PaginaInVista(frmMain& f)
{
    for (PaginaInput* p : f.findChildren<PaginaInput*>())
        if (p->isVisible())
            return p;
    return nullptr;
}

// The list kit of the page's grid in view.
GestoreElenco* ElencoInVista(PaginaInput& pagina)
{
    for (GestoreElenco* g : pagina.findChildren<GestoreElenco*>())
        if (g->Griglia()->isVisible())
            return g;
    return nullptr;
}

// The rows the grid shows whose record is no element (a place holder: its
// key blank and nothing else set).
int RigheSenzaElemento(GestoreElenco& g)
{
    int vuote = 0;
    for (int riga = 0; riga < g.Griglia()->NumeroRighe(); ++riga)
        vuote += g.Elenco().Segnaposto(g.Griglia()->RecordDiRiga(riga)) ? 1 : 0;
    return vuote;
}

// The rows the grid shows whose record has a blank key.
int RigheSenzaDescrizione(GestoreElenco& g)
{
    int n = 0;
    for (int riga = 0; riga < g.Griglia()->NumeroRighe(); ++riga)
        n += ElencoElementi::TestoVuoto(g.Elenco().Chiave(g.Griglia()->RecordDiRiga(riga))) ? 1 : 0;
    return n;
}

int Elementi(GestoreElenco& g)
{
    int n = 0;
    for (int r = 0; r < g.Elenco().Numero(); ++r)
        n += g.Elenco().Segnaposto(r) ? 0 : 1;
    return n;
}

void ClickRiga(GrigliaElementi& griglia, int riga)
{
    QAbstractItemView* vista = griglia.Vista();
    int colonna = 0;
    // A text cell: a click on a season box ticks it instead.
    while (colonna < vista->model()->columnCount()
           && (vista->visualRect(vista->model()->index(riga, colonna)).isEmpty()
               || (vista->model()->flags(vista->model()->index(riga, colonna)) & Qt::ItemIsUserCheckable)))
        ++colonna;
    vista->scrollTo(vista->model()->index(riga, colonna));
    QApplication::processEvents();
    const QRect cella = vista->visualRect(vista->model()->index(riga, colonna));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, cella.center());
    QApplication::processEvents();
}

} // namespace

// Each page with a list: "Aggiungi" clicked with the mouse, then the keys
// typed at once go into the field the new element is known by (its component
// code, else its first typed field), never into a list box; they are still
// there a moment later. Typed at once and typed after the window has caught
// up, as a consultant does 0,3-0,6 s after the click; on a complete project
// and on a new one, whose lists are empty.
TEST_F(GestiElenchiProgramma, AggiungiPoiTastiNelCampoDelCodice)
{
    // The sub-units page is there under the Lombardy procedure only: a new
    // run, its general page and climate filled, the procedure chosen there
    // and saved, the change confirmed.
    const auto Lombardia = [this]() -> frmMain& {
        frmMain& g = Riavvia();
        g.resize(1400, 900);
        shell_test::CompilaGeneraleEClima(g, QStringLiteral("Bifamiliare"));
        g.EseguiComando(101);
        auto* generale = qobject_cast<frmGeneral*>(g.Form(QStringLiteral("frmGeneral")));
        EXPECT_TRUE(generale && generale->cboProcedura->SelezionaItemData(2));
        Risposte.push_back(ModuloC::IdOkCambioProcedura);
        QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
        Risposte.clear();
        EXPECT_EQ(C().CodiceProcedura, QStringLiteral("2"));
        return g;
    };
    struct Caso
    {
        int comando;
        const char* campo;
    };
    const Caso casi[] = {
        {156, "txtCodiceStruttura"}, {157, "txtCodiceStruttura"}, {159, "txtCodiceStruttura"},
        {160, "txtDescrizione"},     {161, "txtDescrizione"},     {162, "txtCodiceStruttura"},
        {163, "txtCodiceStruttura"}, {153, "txtDescrizione"},     {154, "txtDescrizione"},
        {155, "txtDescrizioneZ"},    {164, "txtDescrizioneZVw"},  {201, "txtDescrizioneZonaDist"},
        {250, "txtACSDescrizioneD"}, {106, "txtCodice"},          {104, "txtCodice"},
        {107, "txtCodice"},          {105, "txtCodice"},
    };
    for (const auto& [nuovo, attesa] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(attesa ? "keys after the window caught up" : "keys at once");
        SCOPED_TRACE(nuovo ? "new project" : "complete project");
        Inizio(nuovo, {1400, 900});
        for (const Caso& k : casi) {
            SCOPED_TRACE(k.comando);
            frmMain& f = k.comando == 105 ? Lombardia() : F();
            f.EseguiComando(k.comando);
            QTest::qWait(20);
            PaginaInput* pagina = PaginaInVista(f);
            ASSERT_NE(pagina, nullptr);
            PannelloAttivita* attivita = nullptr;
            for (PannelloAttivita* a : pagina->findChildren<PannelloAttivita*>())
                if (a->isVisible())
                    attivita = a;
            ASSERT_NE(attivita, nullptr);
            QToolButton* aggiungi = attivita->Voce(PannelloAttivita::Aggiungi);
            ASSERT_TRUE(aggiungi->isVisible() && aggiungi->isEnabled());
            QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
            if (attesa)
                QApplication::processEvents();
            // What the list boxes hold once the new element shows.
            std::vector<std::pair<QComboBox*, int>> liste;
            for (QComboBox* c : pagina->findChildren<QComboBox*>())
                liste.emplace_back(c, c->currentIndex());
            QWidget* fuoco = QApplication::focusWidget();
            ASSERT_NE(fuoco, nullptr);
            EXPECT_EQ(fuoco->objectName(), QString::fromLatin1(k.campo));
            EXPECT_TRUE(pagina->isAncestorOf(fuoco));
            // Each key goes wherever the focus is at that moment.
            for (const QChar ch : QStringLiteral("MURO1"))
                QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            auto* campo = qobject_cast<QLineEdit*>(fuoco);
            ASSERT_NE(campo, nullptr) << fuoco->metaObject()->className();
            EXPECT_EQ(campo->text(), QStringLiteral("MURO1"));
            QTest::qWait(k.comando == 105 ? 1100 : 20);
            EXPECT_EQ(campo->text(), QStringLiteral("MURO1"));
            EXPECT_EQ(QApplication::focusWidget(), campo);
            for (const auto& [lista, indice] : liste)
                EXPECT_EQ(lista->currentIndex(), indice) << lista->objectName().toStdString();
            // The typed code names no component: the new element is dropped
            // with "Ripristina", else the next page would first be refused it.
            QTest::mouseClick(pagina->crnPulsanti()->btnRipristina, Qt::LeftButton);
        }
        ChiudiSenzaDomande();
    }
}

// Each page with a list, as it opens and after "Aggiungi", on a complete
// project and on a new one: Tab from every field of its panel lands on a
// field, never on a button (a table picker, "Importa da archivio") that the
// next key, a space, would press.
TEST_F(GestiElenchiProgramma, TabDaUnCampoAlCampoSeguente)
{
    for (const bool progettoNuovo : {false, true}) {
        SCOPED_TRACE(progettoNuovo ? "new project" : "complete project");
        frmMain& f = Inizio(progettoNuovo, {1400, 900});
        for (const int comando : {156, 157, 159, 160, 161, 162, 163, 153, 154, 155, 164, 201, 250, 106, 104, 107}) {
            SCOPED_TRACE(comando);
            f.EseguiComando(comando);
            QTest::qWait(20);
            PaginaInput* pagina = PaginaInVista(f);
            ASSERT_NE(pagina, nullptr);
            PannelloAttivita* attivita = nullptr;
            for (PannelloAttivita* a : pagina->findChildren<PannelloAttivita*>())
                if (a->isVisible())
                    attivita = a;
            ASSERT_NE(attivita, nullptr);
            for (const bool nuovo : {false, true}) {
                SCOPED_TRACE(nuovo ? "new element" : "first element");
                // An empty list's first element: its panel opens with "Aggiungi".
                if (!nuovo)
                    shell_test::AggiungiSeVuoto(*pagina);
                if (nuovo) {
                    QToolButton* aggiungi = attivita->Voce(PannelloAttivita::Aggiungi);
                    QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
                    QApplication::processEvents();
                }
                int campi = 0;
                for (QWidget* w : pagina->vp()->widget()->findChildren<QWidget*>()) {
                    const bool campo = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                                       || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w);
                    if (!campo || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                        continue;
                    bool inGriglia = false;
                    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                        inGriglia = inGriglia || qobject_cast<QAbstractItemView*>(p);
                    if (inGriglia || (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr))
                        continue;
                    ++campi;
                    w->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    if (QApplication::focusWidget() != w)
                        continue;
                    QTest::keyClick(w, Qt::Key_Tab);
                    QWidget* dopo = QApplication::focusWidget();
                    ASSERT_NE(dopo, nullptr);
                    const bool pulsante = qobject_cast<QPushButton*>(dopo) || qobject_cast<QToolButton*>(dopo);
                    EXPECT_FALSE(pulsante && pagina->vp()->isAncestorOf(dopo))
                        << w->objectName().toStdString() << " -> " << dopo->objectName().toStdString();
                }
                EXPECT_GT(campi, 1);
            }
            // The panel's unsaved edits are dropped when the next page is chosen.
            QTest::mouseClick(pagina->crnPulsanti()->btnRipristina, Qt::LeftButton);
        }
        ChiudiSenzaDomande();
    }
}

// Every page with a list, on a new project and on one opened from its file:
// no row is there that is not an element (a new project's lists show none,
// their panel blank and closed); "Aggiungi" adds exactly one row,
// focused, with the caret in the field the element is known by, and on a new
// list it takes the list's place holder, so that no empty record comes before
// the element. A row added and left blank for another row goes.
TEST_F(GestiElenchiProgramma, NessunaRigaCheNonSiaUnElemento)
{
    for (const bool nuovo : {true, false}) {
        SCOPED_TRACE(nuovo ? "new project" : "complete project");
        frmMain& f = Inizio(nuovo, {1400, 900});
        for (const shell_test::PaginaPercorsa& p : PagineElenco()) {
            const int comando = p.comando;
            SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
            f.EseguiComando(comando);
            QTest::qWait(20);
            PaginaInput* pagina = PaginaInVista(f);
            ASSERT_NE(pagina, nullptr);
            GestoreElenco* g = ElencoInVista(*pagina);
            ASSERT_NE(g, nullptr) << "nessun elenco nella pagina";
            GrigliaElementi& griglia = *g->Griglia();
            const int righe = griglia.NumeroRighe();
            EXPECT_EQ(RigheSenzaElemento(*g), 0);
            EXPECT_EQ(righe, Elementi(*g));
            ASSERT_NE(g->Dettaglio(), nullptr);
            if (nuovo)
                EXPECT_EQ(righe, 0);
            if (righe == 0)
                EXPECT_FALSE(g->Dettaglio()->isEnabled());
            const int record = g->Elenco().Numero();
            // A list that ends with a blank record (a new list's place holder)
            // has it taken by the element added.
            const bool segnaposto = record > 0 && g->Elenco().Segnaposto(record - 1);

            QToolButton* aggiungi = g->Pannello() ? g->Pannello()->Voce(PannelloAttivita::Aggiungi) : nullptr;
            if (!aggiungi)
                for (PannelloAttivita* a : pagina->findChildren<PannelloAttivita*>())
                    if (a->isVisible())
                        aggiungi = a->Voce(PannelloAttivita::Aggiungi);
            ASSERT_NE(aggiungi, nullptr);
            QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
            QApplication::processEvents();
            EXPECT_EQ(griglia.NumeroRighe(), righe + 1);
            EXPECT_EQ(griglia.RigaFocalizzata(), righe);
            EXPECT_EQ(RigheSenzaElemento(*g), 1);
            EXPECT_TRUE(g->Dettaglio()->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), g->CampoDiIngresso());
            EXPECT_EQ(g->Elenco().Numero(), segnaposto ? record : record + 1);
            if (nuovo)
                EXPECT_EQ(g->Elenco().Numero(), 1);

            if (righe > 0) {
                // Left blank for the first row: the row added goes, and so does its record.
                ClickRiga(griglia, 0);
                QTest::qWait(10);
                EXPECT_EQ(griglia.NumeroRighe(), righe);
                EXPECT_EQ(griglia.RigaFocalizzata(), 0);
                EXPECT_EQ(RigheSenzaElemento(*g), 0);
                EXPECT_EQ(g->Elenco().Numero(), record);
            }
            QTest::mouseClick(pagina->crnPulsanti()->btnRipristina, Qt::LeftButton);
        }
        ChiudiSenzaDomande();
    }
}

// Every page with a list, scrolled to the top, the middle and the bottom:
// "Duplica" and OK clicked; the page stays where it is (OK refused for a
// field the file leaves blank may bring that field into view: it is named
// in the messages, and only then may the page move).
TEST_F(GestiElenchiProgramma, DuplicaEOkLascianoFermaLaPagina)
{
    frmMain& f = Apri({1024, 700});
    for (const int comando : {156, 157, 159, 160, 161, 162, 163, 153, 154, 155, 164, 201, 250, 105}) {
        SCOPED_TRACE(comando);
        f.EseguiComando(comando);
        QTest::qWait(20);
        PaginaInput* pagina = PaginaInVista(f);
        ASSERT_NE(pagina, nullptr);
        PannelloAttivita* attivita = nullptr;
        for (PannelloAttivita* a : pagina->findChildren<PannelloAttivita*>())
            if (a->isVisible())
                attivita = a;
        ASSERT_NE(attivita, nullptr);
        QScrollBar* barra = pagina->vp()->verticalScrollBar();
        // The top, the middle, the bottom, and the list's first row just
        // above the visible part when the list scrolls with the page.
        QList<int> posizioni{0, barra->maximum() / 2, barra->maximum()};
        for (QAbstractItemView* vista : pagina->vp()->widget()->findChildren<QAbstractItemView*>())
            if (vista->isVisible() && attivita->parentWidget()->isAncestorOf(vista))
                posizioni << vista->mapTo(pagina->vp()->widget(), QPoint(0, 0)).y() + 30;
        for (const int posizione : posizioni) {
            SCOPED_TRACE(posizione);
            if (posizione > barra->maximum())
                continue;
            barra->setValue(posizione);
            QApplication::processEvents();
            const int prima = barra->value();
            QToolButton* duplica = attivita->Voce(PannelloAttivita::Duplica);
            if (duplica->isVisible() && duplica->isEnabled()) {
                QTest::mouseClick(duplica, Qt::LeftButton, Qt::NoModifier, duplica->rect().center());
                QTest::qWait(10);
                EXPECT_EQ(barra->value(), prima) << "Duplica";
            }
            f.MSG().ClearReportlist();
            QPushButton* ok = pagina->crnPulsanti()->btnSalva;
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            QTest::qWait(10);
            if (f.MSG().NumeroRighe() == 0)
                EXPECT_EQ(barra->value(), prima) << "OK";
        }
    }
    ChiudiSenzaDomande();
}

// The emission page (and the envelope's) scrolled down on one zone; another
// zone chosen: its pages show from the top. Back to the first zone: the top
// too, never the place the other zone was left at.
TEST_F(GestiElenchiProgramma, AltraZonaPagineInCima)
{
    frmMain& f = Apri({1024, 700});
    const QStringList zone = f.ProgettoAperto().ListaZone;
    ASSERT_GE(zone.size(), 2);
    for (const int comando : {155, 157}) {
        SCOPED_TRACE(comando);
        f.EseguiComando(149, zone.at(0));
        f.EseguiComando(comando);
        QTest::qWait(20);
        PaginaInput* pagina = PaginaInVista(f);
        ASSERT_NE(pagina, nullptr);
        QScrollBar* barra = pagina->vp()->verticalScrollBar();
        ASSERT_GT(barra->maximum(), 0) << "the page must scroll for the test to mean anything";
        barra->setValue(barra->maximum());
        for (const QString& zona : {zone.at(1), zone.at(0)}) {
            f.EseguiComando(149, zona);
            QTest::qWait(20);
            EXPECT_EQ(f.ProgettoAperto().ZonaCorrente, zona);
            EXPECT_EQ(barra->value(), 0) << zona.toStdString();
            barra->setValue(barra->maximum());
        }
    }
    ChiudiSenzaDomande();
}

namespace {

// The lists of a project file, as section and record tags.
const std::pair<const char*, const char*> kElenchiFile[] = {
    {"Opachi", "Opaco"},
    {"Trasparenti", "Trasparente"},
    {"Pavimenti", "Pavimento"},
    {"Ponti_Termici", "Ponte_Termico"},
    {"Capacita_Termica", "Elemento"},
    {"Ambienti_Non_Climatizzati", "Ambiente"},
    {"Edifici_Adiacenti", "Edificio"},
    {"Ventilazione", "Zona_Ventilazione"},
    {"Apporti_Termici_Interni", "Apporto"},
    {"Emissione_Regolazione", "Sottosistema"},
    {"Fabbisogno_ACS", "Zona"},
    {"Distribuzione", "Zona"},
};

// Every record element of the list `sezione`/`record` anywhere in the file.
void Records(const XmlNode& nodo, const QString& sezione, const QString& record, QList<XmlNode>& trovati)
{
    for (XmlNode c = nodo.FirstChild(); c; c = c.NextSibling()) {
        if (c.TagEquals(sezione)) {
            for (XmlNode r = c.FirstChild(); r; r = r.NextSibling())
                if (r.TagEquals(record))
                    trovati << r;
        }
        Records(c, sezione, record, trovati);
    }
}

// The records of the zones' lists and of the plant's distribution that hold
// data, list by list; and how many of them have no description.
QStringList ConData(const XmlNode& doc, int* senzaDescrizione = nullptr)
{
    QStringList righe;
    for (const auto& [sezione, record] : kElenchiFile) {
        QList<XmlNode> r;
        Records(doc.GetChildWithTag(QStringLiteral("Zone")), QString::fromLatin1(sezione), QString::fromLatin1(record), r);
        for (XmlNode c = doc.FirstChild(); c; c = c.NextSibling())
            if (c.TagEquals(QString::fromLatin1(sezione)))
                for (XmlNode e = c.FirstChild(); e; e = e.NextSibling())
                    if (e.TagEquals(QString::fromLatin1(record)))
                        r << e;
        int n = 0;
        for (const XmlNode& e : r) {
            if (e.GetNumChildren() == 0)
                continue;
            ++n;
            if (senzaDescrizione && e.GetChildContent(QStringLiteral("Descrizione")).trimmed().isEmpty())
                ++*senzaDescrizione;
        }
        righe << QStringLiteral("%1/%2: %3").arg(QString::fromLatin1(sezione), QString::fromLatin1(record)).arg(n);
    }
    return righe;
}

QString RisultatiSenzaData(const XmlNode& risultati)
{
    const XmlNode copia = risultati.Clone();
    copia.RemoveChild(QStringLiteral("Data_Elaborazione"));
    return copia.GetXml();
}

} // namespace

// A file written by hand or by another tool: in every list, the first
// element that has a description loses it and keeps its data. Every list page
// shows such an element as a row, F9 counts it, the save keeps it, and the
// project reopened calculates the same figures.
TEST_F(GestiElenchiProgramma, ElementoSenzaDescrizioneMostratoSalvatoCalcolato)
{
    const QString percorso = Documenti() + QStringLiteral("/senza_descrizione.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    {
        // Saved once by the program, so that every element is in the form it writes.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        f.EseguiComando(50003);
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    int tolte = 0;
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        for (const auto& [sezione, record] : kElenchiFile) {
            QList<XmlNode> r;
            Records(doc, QString::fromLatin1(sezione), QString::fromLatin1(record), r);
            const auto descritto = std::find_if(r.begin(), r.end(), [](const XmlNode& e) {
                return !e.GetChildContent(QStringLiteral("Descrizione")).trimmed().isEmpty();
            });
            if (descritto == r.end())
                continue;
            descritto->UpdateChildContent(QStringLiteral("Descrizione"), QString());
            ++tolte;
        }
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    // The lists with no described element to lose already hold one without.
    EXPECT_GT(tolte, 0);
    int senzaDescrizione = 0;
    QStringList attese;
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        attese = ConData(doc, &senzaDescrizione);
    }

    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    f.EseguiComando(35003, percorso);
    ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));

    // Each page shows its elements without a description as rows.
    int righeSenzaDescrizione = 0;
    for (const shell_test::PaginaPercorsa& p : PagineElenco()) {
        const int comando = p.comando;
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        f.EseguiComando(comando);
        QTest::qWait(20);
        PaginaInput* pagina = PaginaInVista(f);
        ASSERT_NE(pagina, nullptr);
        GestoreElenco* g = ElencoInVista(*pagina);
        ASSERT_NE(g, nullptr) << "nessun elenco nella pagina";
        righeSenzaDescrizione += RigheSenzaDescrizione(*g);
        EXPECT_EQ(RigheSenzaElemento(*g), 0);
    }
    // The elements that lost their description are in the zone shown.
    EXPECT_GE(righeSenzaDescrizione, tolte);
    EXPECT_GE(senzaDescrizione, tolte);

    const auto calcola = [&] {
        F().MSG().ClearReportlist();
        F().Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        return shell_test::Messaggi(F()).find("Controllo/Calcolo OK") != std::string::npos;
    };
    ASSERT_TRUE(calcola()) << shell_test::Messaggi(f);
    const QString primi = RisultatiSenzaData(C().DocRisultati);

    // Saved: every element with data is still there.
    f.EseguiComando(50003);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        EXPECT_EQ(ConData(doc).join(u'\n').toStdString(), attese.join(u'\n').toStdString());
    }

    // Reopened: the same figures.
    frmMain& g = Riavvia();
    g.showNormal();
    g.resize(1400, 900);
    g.EseguiComando(35003, percorso);
    ASSERT_EQ(g.ProgettoAperto().PercorsoProgetto, percorso);
    ASSERT_TRUE(calcola()) << shell_test::Messaggi(g);
    EXPECT_TRUE(RisultatiSenzaData(C().DocRisultati) == primi);
    ChiudiSenzaDomande();
}
