// Every list with a panel shows one element: the row highlighted is the
// panel's element, a row change the page refused keeps both on it, and
// "Elimina", OK, a tab and Ctrl+S act on it (the question naming it);
// "Duplica" then a row typed at once names the copy; an empty list greys its
// commands on an element. The lists are taken from
// the workspace's pages (each page with a task panel beside a list), the
// kit's and those that keep their own rows alike: a list page added later is
// walked by itself, and one the table cannot read fails it.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"

#include "components/archivio_materiali.h"
#include "components/elenco_strutture.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/strutture/frm_strutture.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

using shell_test::LeggiFile;

// A list with its panel, as the table reads it whatever keeps its rows.
struct ListaConPannello
{
    QAbstractItemView* vista = nullptr;
    PannelloAttivita* attivita = nullptr;
    QWidget* pannello = nullptr;
    // The field the element shown is known by (its code, else its first
    // typed field), now.
    std::function<QLineEdit*()> campoChiave;
    // The key of the element of a row, as the list keeps it.
    std::function<QString(int riga)> chiaveRiga;
    // The panel shows the element of the row.
    std::function<bool(int riga)> mostra;
    // OK of the element shown ("Applica" of the components editor, which
    // calculates and stores it).
    QAbstractButton* ok = nullptr;
    QAbstractButton* ripristina = nullptr;
    bool archivio = false; // the user's own file, not the project's
};

QAbstractItemView* VistaAccanto(PannelloAttivita* attivita)
{
    return attivita ? attivita->parentWidget()->findChild<QAbstractItemView*>() : nullptr;
}

// The page's list with a panel; nothing when the page has no task panel. A
// list the table cannot read fails the test.
std::optional<ListaConPannello> Leggi(PaginaInput& pagina)
{
    auto* attivita = pagina.findChild<PannelloAttivita*>(QStringLiteral("btnGrid"));
    QAbstractItemView* vista = VistaAccanto(attivita);
    if (!attivita || !vista)
        return std::nullopt;
    ListaConPannello l;
    l.vista = vista;
    l.attivita = attivita;
    l.ok = pagina.crnPulsanti()->btnSalva;
    l.ripristina = pagina.crnPulsanti()->btnRipristina;
    for (GestoreElenco* g : pagina.findChildren<GestoreElenco*>())
        if (g->Griglia() && g->Griglia()->Vista() == vista) {
            l.pannello = g->Dettaglio();
            l.campoChiave = [g] { return qobject_cast<QLineEdit*>(g->CampoDiIngresso()); };
            l.chiaveRiga = [g](int riga) { return g->Elenco().Chiave(g->Griglia()->RecordDiRiga(riga)); };
            l.mostra = [g](int riga) { return g->Griglia()->RigaDiRecord(g->RecordNelPannello()) == riga; };
            return l;
        }
    if (auto* s = qobject_cast<frmStrutture*>(&pagina)) {
        l.pannello = s->Corpo();
        l.campoChiave = [s] { return s->txtCodice; };
        l.chiaveRiga = [s](int riga) { return s->CodiceRiga(riga); };
        l.mostra = [s](int riga) { return s->txtCodice->text() == s->CodiceRiga(riga); };
        l.ok = s->Strutture_Progetto ? static_cast<QAbstractButton*>(s->PBApplica) : l.ok;
        l.archivio = !s->Strutture_Progetto;
        return l;
    }
    if (auto* m = qobject_cast<frmMateriali*>(&pagina)) {
        l.pannello = m->Corpo();
        l.campoChiave = [m] { return m->txtCodice; };
        l.chiaveRiga = [m](int riga) { return m->Cella(riga, frmMateriali::cCodice); };
        l.mostra = [m](int riga) { return m->txtCodice->text() == m->Cella(riga, frmMateriali::cCodice); };
        l.ok = m->PBSalva;
        l.ripristina = m->PBRipristina;
        l.archivio = true;
        return l;
    }
    ADD_FAILURE() << pagina.objectName().toStdString() << ": a list with a panel the table does not know";
    return std::nullopt;
}

// The rows as the list shows them (every cell of a row).
QStringList Righe(QAbstractItemView* vista)
{
    QStringList righe;
    const QAbstractItemModel* m = vista->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < m->columnCount(); ++c)
            celle << m->index(r, c).data().toString();
        righe << celle.join(u'|');
    }
    return righe;
}

// The rows highlighted.
std::set<int> Evidenziate(QAbstractItemView* vista)
{
    std::set<int> r;
    for (const QModelIndex& i : vista->selectionModel()->selectedRows())
        r.insert(i.row());
    return r;
}

// A click on a text cell of a row (a click on a season box ticks it).
void CliccaRiga(QAbstractItemView* vista, int riga)
{
    int colonna = 0;
    while (colonna < vista->model()->columnCount()
           && (vista->visualRect(vista->model()->index(riga, colonna)).isEmpty()
               || (vista->model()->flags(vista->model()->index(riga, colonna)) & Qt::ItemIsUserCheckable)))
        ++colonna;
    const QModelIndex i = vista->model()->index(riga, colonna);
    vista->scrollTo(i);
    QApplication::processEvents();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
    QTest::qWait(20);
}

// The first row with a key (else the first), the first one of the user's on the
// materials' page, which lets the user edit it; on the components' pages a
// thermal bridge, whose stored data its page's checks take as they are.
int RigaDaModificare(PaginaInput& pagina, const ListaConPannello& l)
{
    const int righe = l.vista->model()->rowCount();
    const auto adatta = [&](int r) {
        if (l.chiaveRiga(r).trimmed().isEmpty())
            return false;
        if (auto* m = qobject_cast<frmMateriali*>(&pagina))
            return m->Cella(r, frmMateriali::cArchivio) == u"Utente";
        if (qobject_cast<frmStrutture*>(&pagina))
            return l.vista->model()->index(r, 3).data().toString().startsWith(QStringLiteral("Ponte"));
        return true;
    };
    for (int r = 0; r < righe; ++r)
        if (adatta(r))
            return r;
    for (int r = 0; r < righe; ++r)
        if (!l.chiaveRiga(r).trimmed().isEmpty())
            return r;
    return righe > 0 ? 0 : -1;
}

// Keys typed at once, each to the widget holding the focus when it comes.
void TastiAlFuoco(const QString& testo)
{
    for (const QChar c : testo)
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClicks(fuoco, QString(c));
}

class ElenchiConPannello : public shell_test::AmbienteShell
{
protected:
    QString Percorso() const { return Documenti() + QStringLiteral("/Alloggio.xml"); }

    // A complete project with the acceptance run's components, and user
    // archives with two elements of the user's each; or the program as it
    // starts, every list of the project empty.
    frmMain& Inizio(bool nuovo)
    {
        if (!nuovo && archiviScritti_) {
            // The user archives are those the first page's walk wrote. The
            // window a walk left open takes the project again, the one it
            // changed dropped unasked with what its pages show unconfirmed
            // (the opening loads every page afresh); one with a user archive
            // changed is started again, which reads the archives' files.
            const bool archivioModificato = std::any_of(std::begin(kArchivi), std::end(kArchivi),
                                                        [this](ArchivioUtente a) { return F().ArchivioModificato(a); });
            frmMain* f = F().isVisible() && !archivioModificato ? &F() : &Riavvia();
            shell_test::CopiaProgettoCompleto(Percorso());
            ConComponenti(Percorso());
            f->ProgettoAperto().ProgettoModificato = false;
            {
                const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
                f->EseguiComando(35003, Percorso());
            }
            return Mostra(*f);
        }
        frmMain* f = &Riavvia();
        bool tolti = false;
        for (const ArchivioUtente a : {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente})
            tolti = QFile::remove(C().PercorsoArchivio(a)) || tolti;
        if (tolti)
            f = &Riavvia();
        if (!nuovo) {
            shell_test::CopiaProgettoCompleto(Percorso());
            ConComponenti(Percorso());
            f->EseguiComando(35003, Percorso());
            for (const auto& [codice, archivio] : {std::pair{"PTP1", "ARC1"}, {"MURO1", "ARC2"}})
                EXPECT_TRUE(mElencoStrutture::EsportaComponente(C().DocStruttureProgetto, C().DocArchivioStrutture,
                                                                QString::fromLatin1(codice),
                                                                QString::fromLatin1(archivio)));
            const XmlNode base = C().DocMateriali.GetChildWithTag(QStringLiteral("Materiali"));
            EXPECT_TRUE(base);
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(mArchivioMateriali::DuplicaMateriale(C().DocMaterialiUtente, base,
                                                                 QStringLiteral("MIO%1").arg(i + 1)));
            EXPECT_TRUE(C().SalvaArchivioUtente(ArchivioUtente::Strutture));
            EXPECT_TRUE(C().SalvaArchivioUtente(ArchivioUtente::MaterialiUtente));
            f = &Riavvia();
            f->EseguiComando(35003, Percorso());
            archiviScritti_ = true;
        }
        return Mostra(*f);
    }

    frmMain& Mostra(frmMain& finestra)
    {
        frmMain* f = &finestra;
        f->showNormal();
        f->resize(1400, 900);
        f->ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f->activateWindow();
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f, 1000);
        QTest::qWait(20);
        return *f;
    }

    bool archiviScritti_ = false;
    bool cambiata_ = false;
    static constexpr ArchivioUtente kArchivi[] = {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente,
                                                  ArchivioUtente::Opzioni};

    static void ConComponenti(const QString& percorso)
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        const XmlNode componenti = XmlNode::NuovoDocumento();
        ASSERT_TRUE(componenti.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../e2e/fixtures/componenti.xml")));
        progetto.RemoveChild(QStringLiteral("Strutture"));
        int zone = 0;
        while (zone < progetto.GetNumChildren() && !progetto.GetChild(zone).TagEquals(QStringLiteral("Zone")))
            ++zone;
        ASSERT_TRUE(progetto.InsertChildTreeBefore(zone, componenti.GetRoot()));
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }

    // The workspace's pages with a list beside a task panel, each shown in
    // turn on the window `apri` gives (one window per page walk: a case sets
    // `cambiata_` once it changed anything there).
    void PerOgniLista(const std::function<frmMain&()>& apri,
                      const std::function<void(frmMain&, PaginaInput&, ListaConPannello&, const mMappaComandi::PaginaAreaLavoro&)>& caso)
    {
        std::set<QString> viste;
        // A window a walk changed is opened again; one that only showed a
        // page serves the next page.
        frmMain* finestra = nullptr;
        for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
            if (voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second)
                continue;
            SCOPED_TRACE(voce.form.toStdString());
            if (!finestra)
                finestra = &apri();
            frmMain& f = *finestra;
            f.Area().Mostra(voce.indirizzo);
            QTest::qWait(20);
            auto* pagina = qobject_cast<PaginaInput*>(f.Form(voce.form));
            if (!pagina)
                continue;
            std::optional<ListaConPannello> lista = Leggi(*pagina);
            if (!lista)
                continue;
            cambiata_ = false;
            caso(f, *pagina, *lista, voce);
            if (cambiata_)
                finestra = nullptr;
        }
    }
};

} // namespace

// A row change the page refused (the shown element's key emptied, another
// row clicked), then each command: the highlighted row stays the panel's,
// OK, a tab of another page and Ctrl+S stop on it and change no row nor the
// file; Elimina asks naming it and deletes that element alone, the panel
// showing the row highlighted next; the file saved then holds every other.
TEST_F(ElenchiConPannello, RigaRifiutataPoiOgniComando)
{
    std::map<std::string, int> provati;
    std::set<QString> pagine;
    PerOgniLista([this]() -> frmMain& { return Inizio(false); },
                 [&](frmMain& f, PaginaInput& pagina, ListaConPannello& l, const mMappaComandi::PaginaAreaLavoro& voce) {
        QAbstractItemView* vista = l.vista;
        QToolButton* duplica = l.attivita->Voce(PannelloAttivita::Duplica);
        if (vista->model()->rowCount() < 2 && duplica->isVisibleTo(l.attivita) && duplica->isEnabled()) {
            cambiata_ = true;
            QTest::mouseClick(duplica, Qt::LeftButton);
        }
        if (vista->model()->rowCount() < 2)
            return;
        cambiata_ = true;
        const int riga = RigaDaModificare(pagina, l);
        ASSERT_GE(riga, 0);
        const int altra = riga + 1 < vista->model()->rowCount() ? riga + 1 : riga - 1;
        const QByteArray filePrima = LeggiFile(Percorso());
        for (const std::string comando : {"OK", "scheda", "Ctrl+S", "Elimina"}) {
            SCOPED_TRACE(comando);
            CliccaRiga(vista, riga);
            ASSERT_EQ(vista->currentIndex().row(), riga);
            const QString chiave = l.chiaveRiga(riga);
            QLineEdit* e = l.campoChiave();
            ASSERT_TRUE(e && e->isEnabled() && e->isVisible());
            EXPECT_TRUE(l.mostra(riga));
            const QString valore = e->text();
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
            f.MSG().ClearReportlist();
            const QStringList prima = Righe(vista);
            CliccaRiga(vista, altra);
            if (vista->currentIndex().row() != riga)
                return; // the page takes the element without its key
            pagine.insert(voce.form);
            // Refused: one element, the panel's, highlighted.
            EXPECT_EQ(Evidenziate(vista), std::set<int>{riga});
            EXPECT_EQ(Righe(vista), prima);
            if (comando == "Elimina") {
                Domande.clear();
                Risposte.push_back(11);
                QTest::mouseClick(l.attivita->Voce(PannelloAttivita::Elimina), Qt::LeftButton);
                QTest::qWait(20);
                Risposte.clear();
                ASSERT_EQ(Domande.size(), 1u);
                if (!chiave.trimmed().isEmpty())
                    EXPECT_TRUE(Domande.front().markup.contains(QStringLiteral("«") + chiave))
                        << Domande.front().markup.toStdString();
                QStringList attese = prima;
                attese.removeAt(riga);
                EXPECT_EQ(Righe(vista), attese) << shell_test::Messaggi(f);
                // The element shown next is the one highlighted.
                const int ora = vista->currentIndex().row();
                ASSERT_GE(ora, 0);
                EXPECT_EQ(Evidenziate(vista), std::set<int>{ora});
                EXPECT_TRUE(l.mostra(ora)) << l.chiaveRiga(ora).toStdString();
                if (!l.archivio) {
                    const QString salvato = Documenti() + QStringLiteral("/Salvato.xml");
                    FileScelto = salvato;
                    f.EseguiComando(50004);
                    const QByteArray dopo = LeggiFile(salvato);
                    for (int r = 0; r < vista->model()->rowCount(); ++r)
                        EXPECT_TRUE(dopo.contains(l.chiaveRiga(r).toUtf8())) << l.chiaveRiga(r).toStdString();
                }
            } else {
                if (comando == "OK") {
                    QTest::mouseClick(l.ok, Qt::LeftButton);
                } else if (comando == "scheda") {
                    QTabBar* barra = f.Area().Gruppo(voce.indirizzo.gruppo)->tabBar();
                    const int altraScheda = barra->currentIndex() == 0 ? 1 : 0;
                    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(altraScheda).center());
                } else {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
                }
                QTest::qWait(20);
                EXPECT_TRUE(pagina.isVisible());
                EXPECT_EQ(vista->currentIndex().row(), riga);
                EXPECT_EQ(Evidenziate(vista), std::set<int>{riga});
                EXPECT_EQ(Righe(vista), prima);
                EXPECT_EQ(LeggiFile(Percorso()), filePrima);
                // The edit dropped: the panel shows the stored element again.
                QTest::mouseClick(l.ripristina, Qt::LeftButton);
                QTest::qWait(20);
                EXPECT_TRUE(l.mostra(riga)) << chiave.toStdString();
                EXPECT_EQ(l.campoChiave()->text(), valore);
            }
            ++provati[comando];
        }
    });
    // The components' lists and the kit's are among those walked.
    EXPECT_TRUE(pagine.count(QString(mPagine::StruttureProgetto)));
    EXPECT_TRUE(pagine.count(QString(mPagine::StruttureArchivio)));
    EXPECT_GE(pagine.size(), 5u);
    for (const char* comando : {"OK", "scheda", "Ctrl+S", "Elimina"})
        EXPECT_EQ(provati[comando], int(pagine.size())) << comando;
}

// A row clicked, "Duplica", then a code, Tab and a description typed at
// once, as a consultant names the copy: every key lands in the copy's
// fields, none in the list nor on OK; OK then stores the copy under what was
// typed (unless the page refuses it, its made-up name replaced), the
// original kept.
TEST_F(ElenchiConPannello, DuplicaPoiRigaDigitataSubito)
{
    std::set<QString> pagine;
    int n = 0;
    PerOgniLista([this]() -> frmMain& { return Inizio(false); },
                 [&](frmMain& f, PaginaInput& pagina, ListaConPannello& l, const mMappaComandi::PaginaAreaLavoro& voce) {
        QAbstractItemView* vista = l.vista;
        QToolButton* duplica = l.attivita->Voce(PannelloAttivita::Duplica);
        if (!duplica->isVisibleTo(l.attivita) || vista->model()->rowCount() == 0)
            return;
        cambiata_ = true;
        const int riga = RigaDaModificare(pagina, l);
        ASSERT_GE(riga, 0);
        CliccaRiga(vista, riga);
        if (!duplica->isEnabled())
            return;
        const QString originale = l.chiaveRiga(riga);
        const int righe = vista->model()->rowCount();
        QTest::mouseClick(duplica, Qt::LeftButton);
        QTest::qWait(20);
        ASSERT_EQ(vista->model()->rowCount(), righe + 1) << shell_test::Messaggi(f);
        const int copia = vista->currentIndex().row();
        pagine.insert(voce.form);
        // Within the shortest code box.
        const QString codice = QStringLiteral("CO9%1").arg(++n);
        TastiAlFuoco(codice);
        QLineEdit* chiave = l.campoChiave();
        ASSERT_TRUE(chiave);
        EXPECT_EQ(chiave->text().toUpper(), codice) << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* dopoTab = QApplication::focusWidget();
        ASSERT_TRUE(dopoTab);
        EXPECT_TRUE(l.pannello->isAncestorOf(dopoTab)) << dopoTab->objectName().toStdString();
        // The description, where the box after the code is one.
        auto* descrizione = qobject_cast<QLineEdit*>(dopoTab);
        const QString testo = QStringLiteral("Copertura %1").arg(n);
        if (descrizione && !qobject_cast<CasellaNumerica*>(descrizione)
            && descrizione->objectName().startsWith(QStringLiteral("txtDescrizione"))) {
            TastiAlFuoco(testo);
            EXPECT_EQ(descrizione->text(), testo);
        }
        EXPECT_EQ(vista->currentIndex().row(), copia);
        EXPECT_EQ(Evidenziate(vista), std::set<int>{copia});
        f.MSG().ClearReportlist();
        QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(vista->model()->rowCount(), righe + 1) << shell_test::Messaggi(f);
        if (pagina.RecordModificato && pagina.RecordModificato())
            return; // refused by the page (a component code that is no component)
        const QString memorizzata = l.chiaveRiga(vista->currentIndex().row()).toUpper();
        EXPECT_TRUE(memorizzata == codice || memorizzata == testo.toUpper()) << memorizzata.toStdString();
        bool tenuto = false;
        for (int r = 0; r < vista->model()->rowCount(); ++r)
            tenuto = tenuto || l.chiaveRiga(r) == originale;
        EXPECT_TRUE(tenuto) << originale.toStdString();
        if (!l.archivio) {
            // The project saved holds the copy as typed, no made-up name.
            const QString salvato = Documenti() + QStringLiteral("/Salvato.xml");
            FileScelto = salvato;
            f.EseguiComando(50004);
            const QByteArray file = LeggiFile(salvato).toUpper();
            EXPECT_TRUE(file.contains(memorizzata.toUtf8())) << memorizzata.toStdString();
            EXPECT_FALSE(file.contains("===(")) << shell_test::Messaggi(f);
        }
    });
    EXPECT_TRUE(pagine.count(QString(mPagine::StruttureProgetto)));
    EXPECT_TRUE(pagine.count(QString(mPagine::Materiali)));
    EXPECT_GE(pagine.size(), 5u);
}

// A text typed into the element shown, then a click: on the row shown, on
// one of its season boxes, on another row or on another row's season box;
// Ctrl+S then writes the text into the file. A season box clicked on the row
// shown showed the element again and the text typed was gone without a word.
TEST_F(ElenchiConPannello, TestoDigitatoPoiClicSullElencoSalvato)
{
    enum class Clic { RigaMostrata, SpuntaRigaMostrata, AltraRiga, SpuntaAltraRiga };
    const struct
    {
        Clic clic;
        const char* nome;
    } kClic[] = {
        {Clic::RigaMostrata, "la riga mostrata"},
        {Clic::SpuntaRigaMostrata, "una stagione della riga mostrata"},
        {Clic::AltraRiga, "un'altra riga"},
        {Clic::SpuntaAltraRiga, "una stagione di un'altra riga"},
    };
    std::map<std::string, int> provati;
    int n = 0;
    PerOgniLista([this]() -> frmMain& { return Inizio(false); },
                 [&](frmMain& f, PaginaInput& pagina, ListaConPannello& l, const mMappaComandi::PaginaAreaLavoro&) {
        if (l.archivio)
            return; // its file is the user's archive, not the project
        QAbstractItemView* vista = l.vista;
        QToolButton* duplica = l.attivita->Voce(PannelloAttivita::Duplica);
        if (vista->model()->rowCount() == 1 && duplica->isVisibleTo(l.attivita) && duplica->isEnabled()) {
            cambiata_ = true;
            QTest::mouseClick(duplica, Qt::LeftButton);
            QTest::qWait(20);
        }
        const int riga = RigaDaModificare(pagina, l);
        if (riga < 0)
            return;
        cambiata_ = true;
        const int altra = riga + 1 < vista->model()->rowCount() ? riga + 1 : riga - 1;
        for (const auto& caso : kClic) {
            SCOPED_TRACE(caso.nome);
            const bool altraRiga = caso.clic == Clic::AltraRiga || caso.clic == Clic::SpuntaAltraRiga;
            if (altraRiga && altra < 0)
                continue;
            const int cliccata = altraRiga ? altra : riga;
            // The season box the click changes (an element keeps at least
            // one season ticked).
            int colonnaSpunta = -1;
            if (caso.clic == Clic::SpuntaRigaMostrata || caso.clic == Clic::SpuntaAltraRiga) {
                std::vector<int> stagioni;
                for (int c = 0; c < vista->model()->columnCount(); ++c) {
                    const QModelIndex i = vista->model()->index(cliccata, c);
                    if ((vista->model()->flags(i) & Qt::ItemIsUserCheckable) && !vista->visualRect(i).isEmpty())
                        stagioni.push_back(c);
                }
                if (stagioni.size() != 2)
                    continue; // a list without seasons
                const auto spuntata = [&](int c) {
                    return vista->model()->index(cliccata, c).data(Qt::CheckStateRole).toInt() == Qt::Checked;
                };
                colonnaSpunta = !spuntata(stagioni[1]) || spuntata(stagioni[0]) ? stagioni[1] : stagioni[0];
            }
            CliccaRiga(vista, riga);
            ASSERT_TRUE(l.mostra(riga));
            // The element's description where it has one, else the field it
            // is known by.
            QLineEdit* e = nullptr;
            for (QLineEdit* c : l.pannello->findChildren<QLineEdit*>())
                if (!e && c->objectName().startsWith(QStringLiteral("txtDescrizione")) && c->isVisible()
                    && c->isEnabled() && !c->isReadOnly() && !qobject_cast<CasellaNumerica*>(c))
                    e = c;
            if (!e)
                e = l.campoChiave();
            ASSERT_TRUE(e && e->isVisible() && e->isEnabled());
            // Within the shortest code box.
            const QString testo = QStringLiteral("DG%1").arg(++n);
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, testo);
            ASSERT_EQ(e->text().toUpper(), testo);
            f.MSG().ClearReportlist();
            // The season box's state before the click; -1 for a click on a row.
            const auto stato = [&] {
                return colonnaSpunta < 0 ? -1
                                         : vista->model()->index(cliccata, colonnaSpunta).data(Qt::CheckStateRole).toInt();
            };
            const int prima = stato();
            if (colonnaSpunta >= 0) {
                // On the box itself, wherever the style draws it in the cell:
                // clicks across the cell until one ticks it (the grid is
                // filled again after a tick: its cell is asked anew).
                vista->scrollTo(vista->model()->index(cliccata, colonnaSpunta));
                const QRect cella = vista->visualRect(vista->model()->index(cliccata, colonnaSpunta));
                for (int x = cella.left() + 1; x < cella.right() && stato() == prima; x += 3)
                    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(x, cella.center().y()));
                QTest::qWait(20);
            } else {
                CliccaRiga(vista, cliccata);
            }
            // A click that leaves the element or shows it again confirms it;
            // the page's checks refused it as it stands (a stored value they
            // take no more): the text stays in its box, the tick as it was,
            // and Ctrl+S stops there too.
            const bool rifiutato = caso.clic != Clic::RigaMostrata && pagina.ModificheDaConfermare();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_S,
                            Qt::ControlModifier);
            QTest::qWait(20);
            if (rifiutato || pagina.ModificheDaConfermare()) {
                EXPECT_TRUE(pagina.ModificheDaConfermare()) << shell_test::Messaggi(f);
                EXPECT_EQ(e->text().toUpper(), testo) << shell_test::Messaggi(f);
                EXPECT_EQ(stato(), prima);
                continue;
            }
            if (colonnaSpunta >= 0)
                EXPECT_NE(stato(), prima) << "the click did not change the season";
            EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
            EXPECT_TRUE(LeggiFile(Percorso()).toUpper().contains(testo.toUtf8()))
                << pagina.objectName().toStdString() << ", " << e->objectName().toStdString() << " = "
                << testo.toStdString() << " typed, then a click on " << caso.nome << ", Ctrl+S: not in the file";
            ++provati[caso.nome];
        }
    });
    // The kit's lists, with seasons and without, are among those walked.
    for (const auto& caso : kClic)
        EXPECT_GE(provati[caso.nome], caso.clic == Clic::RigaMostrata || caso.clic == Clic::AltraRiga ? 5 : 3)
            << caso.nome;
}

// A new project's empty lists: the commands on an element are greyed (a
// click on them did nothing and looked like one) and the panel takes no keys
// (what was typed there was an element nobody added, and its checks then
// held every way out until "Ripristina"): a click on its first box and keys
// typed change nothing, a tab, another page, Ctrl+S and F9 all go on. After
// "Aggiungi" the keys typed at once name the new element; deleting it gives
// the empty list back. OK and Ripristina there add nothing.
TEST_F(ElenchiConPannello, ElencoVuotoPannelloChiuso)
{
    std::set<QString> pagine;
    frmMain* finestra = nullptr;
    const QString salvato = Documenti() + QStringLiteral("/Vuoto.xml");
    PerOgniLista([&]() -> frmMain& {
        if (!finestra)
            finestra = &Inizio(true);
        return *finestra;
    },
                 [&](frmMain& f, PaginaInput& pagina, ListaConPannello& l, const mMappaComandi::PaginaAreaLavoro& voce) {
        if (l.vista->model()->rowCount() != 0)
            return;
        pagina.SetCurrentTabitem();
        pagine.insert(voce.form);
        const auto spenti = [&] {
            for (const int comando : {PannelloAttivita::Elimina, PannelloAttivita::Duplica})
                EXPECT_FALSE(l.attivita->Voce(comando)->isEnabled()) << PannelloAttivita::Didascalia(comando).toStdString();
        };
        spenti();
        // The panel's first box the user could type into, were it open.
        QLineEdit* casella = nullptr;
        for (QLineEdit* e : l.pannello->findChildren<QLineEdit*>())
            if (!casella && e->isVisibleTo(l.pannello) && !e->isReadOnly() && (e->focusPolicy() & Qt::ClickFocus))
                casella = e;
        ASSERT_TRUE(casella);
        const QString testo = casella->text();
        // Every way out goes on, each after keys typed at the panel.
        const std::vector<std::pair<const char*, std::function<void()>>> uscite{
            {"scheda",
             [&] {
                 QTabBar* barra = f.Area().Gruppo(voce.indirizzo.gruppo)->tabBar();
                 const int altra = barra->currentIndex() == 0 ? 1 : 0;
                 QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(altra).center());
                 EXPECT_FALSE(pagina.isVisible());
             }},
            {"altra pagina",
             [&] {
                 f.EseguiComando(pagina.GruppoSpazioLavoro == 0 && pagina.IndicePagina == 0 ? 102 : 101);
                 EXPECT_FALSE(pagina.isVisible());
             }},
            {"Ctrl+S",
             [&] {
                 QFile::remove(salvato);
                 FileScelto = salvato;
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
                 // Saved, or held by another page (a new project's general
                 // data are still missing), never by this one.
                 EXPECT_TRUE(QFileInfo::exists(salvato) || !pagina.isVisible()) << shell_test::Messaggi(f);
             }},
            {"F9", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9); }},
            // OK and Ripristina have no element to act on: they add none,
            // and leave the panel closed.
            {"OK",
             [&] {
                 if (l.ok->isEnabled())
                     QTest::mouseClick(l.ok, Qt::LeftButton);
                 QTest::qWait(20);
                 EXPECT_EQ(l.vista->model()->rowCount(), 0);
                 EXPECT_FALSE(l.pannello->isEnabled());
             }},
            {"Ripristina",
             [&] {
                 if (l.ripristina->isEnabled())
                     QTest::mouseClick(l.ripristina, Qt::LeftButton);
                 QTest::qWait(20);
                 EXPECT_EQ(l.vista->model()->rowCount(), 0);
                 EXPECT_FALSE(l.pannello->isEnabled());
             }},
        };
        for (const auto& [nome, uscita] : uscite) {
            SCOPED_TRACE(nome);
            f.Area().Mostra(voce.indirizzo);
            QTest::qWait(20);
            ASSERT_TRUE(pagina.isVisible());
            QTest::mouseClick(casella, Qt::LeftButton);
            TastiAlFuoco(QStringLiteral("Z9"));
            EXPECT_EQ(casella->text(), testo);
            QWidget* fuoco = QApplication::focusWidget();
            EXPECT_FALSE(fuoco && l.pannello->isAncestorOf(fuoco)) << fuoco->objectName().toStdString();
            EXPECT_FALSE(pagina.RecordModificato && pagina.RecordModificato());
            uscita();
            QTest::qWait(20);
            // Nothing held the caret in the panel, nor named a box of it.
            fuoco = QApplication::focusWidget();
            EXPECT_FALSE(fuoco && l.pannello->isAncestorOf(fuoco)) << fuoco->objectName().toStdString();
        }
        f.Area().Mostra(voce.indirizzo);
        QTest::qWait(20);
        QToolButton* aggiungi = l.attivita->Voce(PannelloAttivita::Aggiungi);
        if (!aggiungi->isVisibleTo(l.attivita) || !aggiungi->isEnabled())
            return;
        QTest::mouseClick(aggiungi, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_EQ(l.vista->model()->rowCount(), 1);
        EXPECT_TRUE(l.pannello->isEnabled());
        EXPECT_TRUE(l.attivita->Voce(PannelloAttivita::Elimina)->isEnabled());
        // The keys typed at once name the new element.
        TastiAlFuoco(QStringLiteral("ZZ1"));
        QLineEdit* chiave = l.campoChiave();
        ASSERT_TRUE(chiave);
        EXPECT_EQ(chiave->text().toUpper(), QStringLiteral("ZZ1"));
        // Deleted, the list is empty again and so is its panel.
        Risposte.push_back(11);
        QTest::mouseClick(l.attivita->Voce(PannelloAttivita::Elimina), Qt::LeftButton);
        QTest::qWait(20);
        Risposte.clear();
        EXPECT_EQ(l.vista->model()->rowCount(), 0);
        EXPECT_FALSE(l.pannello->isEnabled());
        spenti();
    });
    EXPECT_TRUE(pagine.count(QString(mPagine::StruttureProgetto)));
    EXPECT_TRUE(pagine.count(QString(mPagine::Subalterni)));
    EXPECT_GE(pagine.size(), 5u);
}

// Pictures for a look under a real display (BRX_SCHERMATE names the folder):
// the project's components after a row change refused (the component's code
// emptied, another row clicked), and after "Duplica" with a row typed at once.
TEST_F(ElenchiConPannello, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    for (const bool duplica : {false, true}) {
        frmMain& f = Inizio(false);
        f.EseguiComando(104);
        QTest::qWait(20);
        auto* pagina = qobject_cast<frmStrutture*>(f.Form(QString(mPagine::StruttureProgetto)));
        ASSERT_TRUE(pagina);
        std::optional<ListaConPannello> l = Leggi(*pagina);
        ASSERT_TRUE(l);
        const int riga = RigaDaModificare(*pagina, *l);
        ASSERT_GE(riga, 0);
        CliccaRiga(l->vista, riga);
        if (duplica) {
            QTest::mouseClick(l->attivita->Voce(PannelloAttivita::Duplica), Qt::LeftButton);
            TastiAlFuoco(QStringLiteral("CO90"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            TastiAlFuoco(QStringLiteral("Copertura"));
        } else {
            QTest::mouseClick(pagina->txtCodice, Qt::LeftButton);
            QTest::keyClick(pagina->txtCodice, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pagina->txtCodice, Qt::Key_Delete);
            CliccaRiga(l->vista, riga == 0 ? 1 : 0);
        }
        QTest::qWait(200);
        EXPECT_TRUE(f.grab().save(cartella + (duplica ? QStringLiteral("/strutture_duplica_tasti.png")
                                                      : QStringLiteral("/strutture_riga_rifiutata.png"))));
    }
    // A new project's empty lists: the panels closed, the commands on an
    // element greyed.
    frmMain& f = Inizio(true);
    for (const auto& voce : mMappaComandi::PagineAreaLavoro())
        if (voce.form == QString(mPagine::StruttureProgetto) || voce.form == QLatin1String("frmInvolucroOpaco")) {
            f.Area().Mostra(voce.indirizzo);
            QTest::qWait(200);
            EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/vuoto_") + voce.form + QStringLiteral(".png")));
        }
}
