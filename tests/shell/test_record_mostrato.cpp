// What a page shows is what the program keeps: a value typed into a page and
// not confirmed with its OK is in the project after every command that
// reads, writes or leaves the record (the calculation, the saves, the
// export, another zone, page or row, a new element, the project closed), or
// the command stopped naming the field. Every workspace page of the page
// table is walked, so a page added later is covered by itself; the field
// typed into on each is given in one place. The same walk with the rule
// switched off must lose what it kept and go on where it stopped, so that
// no case passes by accident. Then the list pages typed at
// human speed right after "Aggiungi" and "Duplica", and F9 with the caret in
// an element's field.

#include "aiuti_impianto.h"
#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"

#include "document/file_progetto.h"
#include "document/zone.h"
#include "app/procedura.h"
#include "app/simboli_locale.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/strutture/frm_import_export_stru.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/zone/frm_ordina_zone.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_quote_millesimali.h"
#include "input/ui/verificatore_campi.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "tests/tastiera.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// What the window does after a gesture before the next one (posted events,
// layouts, paints, deferred deletions), until nothing is left to do: the
// pause between two gestures of a user, with no fixed wait (a wait per case,
// spent in repaints and timers, cost a fifth of the tables' time). Where a
// check follows, a deferred move gets its fixed wait still.
void Assesta()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

using shell_test::LeggiFile;
using shell_test::ScriviFile;

// The field typed into on each page, and how: appended to what it holds
// (a description) or in its place (a number, given in the project's form).
struct Campo
{
    const char* nome;
    const char* testo = nullptr;   // typed in place of the field's text ("#" a figure); null: a token appended
    // How the project writes it, with its element's bounds: a bare figure
    // may stand among the results a calculation stored.
    const char* nelProgetto = nullptr;
};

// Every page not listed types a token at the end of its "txtDescrizione";
// a page lists its fields in the order tried: the first one the shown
// element lets the user type into (a description given by the element's
// component is not typed) is used.
const std::map<QString, std::vector<Campo>>& CampiDellePagine()
{
    // A figure no fixture holds, written with its decimal point. It is typed
    // with "." too, the decimal separator's key in every locale: under
    // C.UTF-8 a "," is the thousands separator, which a number box refuses.
    const Campo superficie{"txtSuperficie", "1#7.25", ">1#7.25<"};
    static const std::map<QString, std::vector<Campo>> campi{
        {QString(mPagine::General), {{"txtDescrizioneProgetto"}}},
        {QString(mPagine::DatiProgettista), {{"txtAQENome"}}},
        {QString(mPagine::ZoneGenerale), {{"txtTempInvernale", "21.3#", "<Temperatura>21.3#<"}}},
        {QString(mPagine::InvolucroTrasparente),
         {{"txtNumeroSerramenti", "1#", "<Numero_Serramenti>1#</Numero_Serramenti>"}}},
        {QString(mPagine::Pavimenti), {{"txtDescrizione"}, superficie}},
        {QString(mPagine::CapacitaTermica), {{"txtDescrizione"}, superficie}},
        {QString(mPagine::PontiTermici), {{"txtDescrizione"}, {"txtLunghezza", "1#7.25", ">1#7.25<"}}},
        {QString(mPagine::StruttureProgetto), {{"txtDescrizione"}}},
        {QString(mPagine::EmissioneRegolazione), {{"txtDescrizioneZ"}}},
        {QString(mPagine::ACSQhw), {{"txtDescrizioneZVw"}}},
        {QString(mPagine::DistrRiscaldamento), {{"txtDescrizioneZonaDist"}}},
        {QString(mPagine::ACSDistribuzione), {{"txtACSDescrizioneD"}}},
        // The plant's pages hold no description: a figure in place.
        {QString(mPagine::RiscAccumulo), {{"txtQls", "2#4", "<Perdite_Orarie_Accumulo>2#4<"}}},
        {QString(mPagine::ACSAccumulo), {{"txtQls", "2#4", "<Perdite_Orarie_Accumulo>2#4<"}}},
        {QString(mPagine::RiscAccumuloSolare), {{"txtKBoll", "#.75", "<KBoll>#.75<"}}},
        {QString(mPagine::ACSCircuitoPrimario), {{"txtLunghezze", "1#.25", "<Lunghezza_Elementi>1#.25<"}}},
        {QString(mPagine::GeneratoreRiscaldamento), {{"txtPotenzaNominale", "2#.5", "<Potenza_Termica_Utile>2#.5<"}}},
        {QString(mPagine::GeneratoreACS), {{"txtPotenzaTermicaResa", "#.35", "<Pnom>#.35<"}}},
        {QString(mPagine::ST), {{"txtSuperficieApertura", "1#.5", "<Superficie>1#.5<"}}},
    };
    return campi;
}

// The pages whose values are not the project's: the user archives (their own
// files) and the pages that show results or documents.
bool FuoriDalProgetto(const QString& nome)
{
    static const std::set<QString> fuori{
        QString(mPagine::Materiali), QString(mPagine::StruttureArchivio), QString(mPagine::DatiClimatici),
        QString(mPagine::Subalterni)};
    return fuori.count(nome) > 0;
}

// The adjacent building each zone of the fixture holds, given what its page
// asks of an element (a description, a dividing element, the constant
// temperature), so that the page's list shows it and the table types into
// an element that its page takes. Hia = 10 m² x 0.5 W/m²K = 5 W/K, as the
// fixture holds.
void EdificioAdiacenteCompleto(const QString& percorso)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode divisori = XmlNode::NuovoDocumento();
    ASSERT_TRUE(divisori.LoadXml(QStringLiteral(
        "<Elementi_Divisori_Verso_Edificio_Adiacente><Elemento><Codice_Struttura/>"
        "<Descrizione>Parete verso il negozio</Descrizione><Superficie>10</Superficie>"
        "<Trasmittanza_Termica>0.500</Trasmittanza_Termica></Elemento></Elementi_Divisori_Verso_Edificio_Adiacente>")));
    int edifici = 0;
    for (XmlNode e = doc.SearchForTag(XmlNode(), QStringLiteral("Edificio")); e;
         e = doc.SearchForTag(e, QStringLiteral("Edificio"))) {
        if (!e.HasChildWithTag(QStringLiteral("Hia")))
            continue;
        e.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Negozio confinante"));
        e.UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("10"));
        e.UpdateChildContent(QStringLiteral("Temperatura_Costante_Mensile"), QStringLiteral("18"));
        ASSERT_TRUE(e.AddChildTree(divisori));
        ++edifici;
    }
    ASSERT_GT(edifici, 0);
    ASSERT_TRUE(doc.SaveXml(percorso));
}

struct Caso;

class RecordMostrato : public shell_test::AmbienteShell
{
public:
    QString Percorso() const { return Documenti() + QStringLiteral("/Alloggio.xml"); }

    // The table's project, fresh from its file, in the table's window.
    frmMain& Apri()
    {
        // Made once; written again before each case, whose saves change it.
        if (progettoDellaTabella_.isEmpty()) {
            shell_test::CopiaProgettoConZonaCopiata(Percorso(), QStringLiteral("Seconda"), true);
            EdificioAdiacenteCompleto(Percorso());
            shell_test::AggiungiImpiantoCompleto(Percorso());
            progettoDellaTabella_ = LeggiFile(Percorso());
        } else {
            ScriviFile(Percorso(), progettoDellaTabella_);
        }
        frmMain& f = ApriNellaFinestra(Percorso());
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        Assesta();
        // What the general pages ask before a calculation: F9 then reaches
        // the page typed into (the plant's last of all) instead of stopping
        // on the project's method of calculation.
        PagineGenerali(f);
        if (lombardia)
            Lombardia(f);
        if (emilia)
            EmiliaRomagna(f);
        appenaAperto_ = true;
        return f;
    }

    // The same, unless the project the last Apri opened is still as opened
    // (the case that closed a page's walk opened it again for the next, or
    // a page had no field or cell to type into): opening it once more would
    // give the same project. Whatever types, chooses or runs a command marks
    // it used with Usato() first; showing a page does not.
    frmMain& ApriSeUsato()
    {
        if (!appenaAperto_ || !finestra_ || !finestra_->isVisible())
            return Apri();
        return *finestra_;
    }
    void Usato() { appenaAperto_ = false; }

    // The project at `percorso` opened from its file in the table's window:
    // one window for all the cases of a test, started again only after a
    // case closed it (a new start per case cost most of the tables' time).
    // The project a case leaves is dropped unasked, with what its pages
    // show unconfirmed, as closing the window does; the opening then loads
    // every page afresh, as it does for a user's next project.
    frmMain& ApriNellaFinestra(const QString& percorso)
    {
        if (!finestra_ || !finestra_->isVisible()) {
            finestra_ = &Riavvia();
            finestra_->showNormal();
            finestra_->resize(1400, 900);
        }
        frmMain& f = *finestra_;
        f.ProgettoAperto().ProgettoModificato = false;
        for (auto a : {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente, ArchivioUtente::Opzioni})
            f.SegnaArchivioModificato(a, false);
        {
            const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
            f.EseguiComando(35003, percorso);
        }
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso) << shell_test::Messaggi(f);
        return f;
    }

    // What the general pages ask before a calculation; under the
    // Emilia-Romagna procedure the project's comune is in that region, as the
    // climate page requires of it.
    void PagineGenerali(frmMain& f)
    {
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        if (!emilia)
            return;
        auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
        ASSERT_TRUE(clima);
        shell_test::SitoABologna(*clima);
    }

    // The Emilia-Romagna procedure chosen with the keyboard in the general
    // page's list and its OK clicked: the window then hosts that region's
    // certificate and Law 10 report on the "Elaborati" tab.
    void EmiliaRomagna(frmMain& f)
    {
        f.EseguiComando(101);
        auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
        ASSERT_TRUE(generale);
        const int emiliaRomagna = generale->cboProcedura->findData(3);
        ASSERT_GE(emiliaRomagna, 0);
        // An entry the arrows pass on the way asks about the reference of the
        // verification it empties: "Sì".
        DimenticaDomande();
        for (int passo = 0; passo < emiliaRomagna + 1; ++passo)
            Rispondi(DialogoAttivita::IdSi);
        tastiera::Scegli(generale->cboProcedura, emiliaRomagna);
        DimenticaDomande();
        QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
        ASSERT_EQ(f.Contesto().CodiceProcedura, QStringLiteral("3")) << shell_test::Messaggi(f);
        DimenticaDomande();
    }

    // The procedure whose projects list sub-units, chosen on the general
    // page and confirmed; two sub-units typed and confirmed with OK.
    void Lombardia(frmMain& f)
    {
        auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
        ASSERT_TRUE(generale && generale->cboProcedura->SelezionaItemData(2));
        Risposte.push_back(ModuloC::IdOkCambioProcedura);
        QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
        Risposte.clear();
        ASSERT_EQ(f.Contesto().CodiceProcedura, QStringLiteral("2")) << shell_test::Messaggi(f);
        f.EseguiComando(105);
        Assesta();
        auto* pagina = qobject_cast<PaginaInput*>(f.Form(QString(mPagine::Subalterni)));
        ASSERT_TRUE(pagina && pagina->isVisible());
        for (const char* codice : {"S1", "S2"}) {
            QTest::mouseClick(pagina->findChild<PannelloAttivita*>(QStringLiteral("btnGrid"))->Voce(PannelloAttivita::Aggiungi),
                              Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(codice));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Alloggio ") + QString::fromLatin1(codice));
            QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
        }
        ASSERT_EQ(f.ProgettoAperto().Subalterni.Elementi.size(), 2u) << shell_test::Messaggi(f);
    }

    // The pages the tables walk: every page of the project's values, or
    // under that procedure its sub-units' page alone.
    bool Percorsa(const QString& form) const
    {
        return lombardia ? form == QString(mPagine::Subalterni) : !FuoriDalProgetto(form);
    }
    void TabellaDeiComandi();
    void AggiungiEDuplicaConTastiSubito();

    bool lombardia = false;
    // The cell tables walk the Emilia-Romagna documents' grids instead (the
    // certificate's recommendations, the Law 10 report's tables), which only
    // that procedure hosts.
    bool emilia = false;

    // The project as the pages' states hold it now (no page is asked anything).
    QByteArray ProgettoInMemoria()
    {
        mFileOp::CostruisciProgetto(F().ProgettoAperto());
        return C().DocProgetto.GetXml().toUtf8();
    }
    void Rispondi(qint16 r) { Risposte.push_back(r); }
    // No answer left over for a later question, none of the questions kept.
    void DimenticaDomande()
    {
        Risposte.clear();
        Domande.clear();
    }
    void SalvaConNome(frmMain& f, const QString& percorso)
    {
        FileScelto = percorso;
        f.EseguiComando(50004);
    }
    void Percorri(bool senzaRegola, const std::function<void(const Caso&)>& esito);
    // The same over every cell table: a value typed into a grid cell of
    // every page, its editor left open or closed with Tab, then each command.
    void PercorriCelle(bool senzaRegola, bool conTab, const std::function<void(const Caso&)>& esito);
    void TabellaDelleCelle(bool conTab);
    // The cell tables walk the grids of no list's element panel instead:
    // those of the pages outside the list kit (the solar page, the
    // generator, the components editor) and of a list page outside its panel.
    bool fuoriDaiPannelli = false;

private:
    QPointer<frmMain> finestra_;
    QByteArray progettoDellaTabella_;
    bool appenaAperto_ = false;
};

QWidget* MostraPagina(frmMain& f, const mMappaComandi::PaginaAreaLavoro& p)
{
    f.Area().Mostra(p.indirizzo);
    Assesta();
    return f.Form(p.form);
}

// The field of the page's table, shown and enabled; null when missing.
QLineEdit* CampoDellaPagina(QWidget* pagina, const Campo& campo)
{
    for (QLineEdit* e : pagina->findChildren<QLineEdit*>(QString::fromLatin1(campo.nome)))
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly())
            return e;
    return nullptr;
}

// The field typed into on the page now (null when none of its fields is
// there), and how. An empty list's element is the one "Aggiungi" opens.
std::pair<QLineEdit*, Campo> CampoDaScrivere(QWidget* pagina, const QString& nome)
{
    if (pagina)
        shell_test::AggiungiSeVuoto(*pagina);
    const auto trovato = CampiDellePagine().find(nome);
    const std::vector<Campo> campi =
        trovato != CampiDellePagine().end() ? trovato->second : std::vector<Campo>{Campo{"txtDescrizione"}};
    for (const Campo& campo : campi)
        if (QLineEdit* e = CampoDellaPagina(pagina, campo))
            return {e, campo};
    return {nullptr, campi.front()};
}

// Types into the field as a user does (a click into it, then the keys), and
// no OK: what the project must hold afterwards.
QByteArray Scrivi(QLineEdit* e, const Campo& campo, int n)
{
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    if (campo.testo) {
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
        // "#" is a figure that differs from case to case.
        const QString cifra = QString::number(n % 9 + 1);
        QTest::keyClicks(e, QString::fromLatin1(campo.testo).replace(u'#', cifra));
        return QString::fromLatin1(campo.nelProgetto).replace(u'#', cifra).toLatin1();
    }
    const QString token = QStringLiteral("Kq%1w").arg(n);
    // The tokens of the commands before fill the field up: a full field
    // takes the token alone.
    QTest::keyClick(e, Qt::Key_End);
    if (e->text().size() + token.size() > e->maxLength())
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, token);
    return token.toLatin1();
}

// The line of `testo` that holds `segno`, for a failure's message: a mark
// met in another element (a figure among a calculation's results) is no
// value kept.
std::string RigaCon(const QByteArray& testo, const QByteArray& segno)
{
    const qsizetype dove = testo.indexOf(segno);
    if (dove < 0)
        return {};
    const qsizetype inizio = testo.lastIndexOf('\n', dove) + 1;
    const qsizetype fine = testo.indexOf('\n', dove);
    return testo.mid(inizio, (fine < 0 ? testo.size() : fine) - inizio).trimmed().left(240).toStdString();
}

// Keys typed at once, each to the widget that has the focus when it comes
// (a grid's first key opens the cell's editor, which takes the next ones).
void TastiAlFuoco(const QString& testo)
{
    for (const QChar c : testo)
        if (QWidget* fuoco = QApplication::focusWidget())
            QTest::keyClicks(fuoco, QString(c));
}

// The general pages filled and the unheated spaces page shown, the space
// named "Autorimessa" and a divider typed by hand into row 1 of its grid as a
// user does: description and area (20) left with Tab, the U (0,5) typed
// into the cell's editor, still open. `griglia` is that grid.
void AutorimessaConDivisore(frmMain& f, QAbstractItemView*& griglia)
{
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    QWidget* pagina = nullptr;
    for (const auto& voce : mMappaComandi::PagineAreaLavoro())
        if (voce.form == QString(mPagine::AmbientiNonClimatizzati))
            pagina = MostraPagina(f, voce);
    ASSERT_TRUE(pagina);
    griglia = pagina->findChild<QAbstractItemView*>(QStringLiteral("gridDivisori1"));
    ASSERT_TRUE(griglia);
    pagina->findChild<QScrollArea*>(QStringLiteral("vp"))->ensureWidgetVisible(griglia);
    auto* descrizione = pagina->findChild<QLineEdit*>(QStringLiteral("txtDescrizione"));
    ASSERT_TRUE(descrizione);
    QTest::mouseClick(descrizione, Qt::LeftButton);
    QTest::keyClicks(descrizione, QStringLiteral("Autorimessa"));
    const QModelIndex cella = griglia->model()->index(1, 1);
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
    TastiAlFuoco(QStringLiteral("Parete garage"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TastiAlFuoco(QLocale().toString(20));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TastiAlFuoco(QLocale().toString(0.5));
}

PannelloAttivita* Attivita(QWidget& p)
{
    return p.findChild<PannelloAttivita*>(QStringLiteral("btnGrid"));
}

// The list beside the task panel.
QAbstractItemView* Lista(QWidget& p)
{
    PannelloAttivita* attivita = Attivita(p);
    return attivita ? attivita->parentWidget()->findChild<QAbstractItemView*>() : nullptr;
}

// A click on a row of the list.
void CliccaRiga(QAbstractItemView* lista, int riga)
{
    const QModelIndex indice = lista->model()->index(riga, lista->model()->columnCount() - 1);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
}

// A click on another row of the list.
void CliccaAltraRiga(QAbstractItemView* lista)
{
    CliccaRiga(lista, lista->currentIndex().row() == 0 && lista->model()->rowCount() > 1 ? 1 : 0);
}

struct Comando
{
    const char* nome;
    bool soloElenchi = false;
    bool chiude = false; // the project is no longer open afterwards
    // Runs the command on the window; the project's text to look into after it.
    std::function<QByteArray(RecordMostrato&, frmMain&, PaginaInput&)> esegui;
    // Run before the value is typed.
    std::function<void(RecordMostrato&, frmMain&)> prima = {};
};

std::vector<Comando> Comandi()
{
    const auto progetto = [](RecordMostrato& t, frmMain&, PaginaInput&) { return t.ProgettoInMemoria(); };
    return {
        {"F9", false, false,
         [](RecordMostrato&, frmMain& f, PaginaInput&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
             // The calculation's input.
             return f.Contesto().DocProgetto.GetXml().toUtf8();
         },
         // What the general pages ask before a calculation is there: the
         // run goes on to read the page typed into.
         [](RecordMostrato& t, frmMain& f) { t.PagineGenerali(f); }},
        {"esportazione", false, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             f.EseguiComando(50016);
             return progetto(t, f, p);
         }},
        {"altra pagina", false, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             f.EseguiComando(p.GruppoSpazioLavoro == 0 && p.IndicePagina == 0 ? 102 : 101);
             return progetto(t, f, p);
         }},
        {"scheda di un'altra pagina", false, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             QTabBar* barra = f.Area().Gruppo(p.GruppoSpazioLavoro)->tabBar();
             const int altra = barra->currentIndex() == 0 ? 1 : 0;
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(altra).center());
             return progetto(t, f, p);
         }},
        {"altra zona", false, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             const QString altra = f.ProgettoAperto().ZonaCorrente == QStringLiteral("Seconda")
                                       ? f.ProgettoAperto().ListaZone.first()
                                       : QStringLiteral("Seconda");
             f.EseguiComando(149, altra);
             return progetto(t, f, p);
         }},
        {"Aggiungi", true, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             QTest::mouseClick(Attivita(p)->Voce(PannelloAttivita::Aggiungi), Qt::LeftButton);
             return progetto(t, f, p);
         }},
        {"Duplica", true, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             QTest::mouseClick(Attivita(p)->Voce(PannelloAttivita::Duplica), Qt::LeftButton);
             return progetto(t, f, p);
         }},
        {"altra riga", true, false,
         [progetto](RecordMostrato& t, frmMain& f, PaginaInput& p) {
             CliccaAltraRiga(Lista(p));
             return progetto(t, f, p);
         }},
        {"Ctrl+S", false, false,
         [](RecordMostrato&, frmMain& f, PaginaInput&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
             return LeggiFile(f.ProgettoAperto().PercorsoProgetto);
         }},
        {"Salva con nome", false, false,
         [](RecordMostrato& t, frmMain& f, PaginaInput&) {
             const QString altro = t.Percorso() + QStringLiteral(".copia.xml");
             QFile::remove(altro);
             t.SalvaConNome(f, altro);
             return LeggiFile(altro);
         }},
        {"chiusura del progetto", false, true,
         [](RecordMostrato& t, frmMain& f, PaginaInput&) {
             const QString file = f.ProgettoAperto().PercorsoProgetto;
             t.Rispondi(DialogoAttivita::IdSi);
             f.EseguiComando(50001);
             return LeggiFile(file);
         }},
        {"Esci", false, true,
         [](RecordMostrato& t, frmMain& f, PaginaInput&) {
             const QString file = f.ProgettoAperto().PercorsoProgetto;
             t.Rispondi(DialogoAttivita::IdSi);
             f.close();
             return LeggiFile(file);
         }},
    };
}

// The page a ribbon command brings forward, brought forward.
PaginaInput* PaginaDelComando(frmMain& f, int comando)
{
    f.EseguiComando(comando);
    Assesta();
    const mMappaComandi::ComandoPagina* c = mMappaComandi::PaginaDelComando(comando);
    for (const auto& p : mMappaComandi::PagineAreaLavoro())
        if (c && p.indirizzo.gruppo == c->indirizzo.gruppo && p.indirizzo.pagina == c->indirizzo.pagina)
            return qobject_cast<PaginaInput*>(f.Form(p.form));
    return nullptr;
}

// The command stopped on a field a page refused: the caret is there.
bool FermatoSulCampo(frmMain& f)
{
    const QWidget* fuoco = f.focusWidget();
    return fuoco && VerificatoreCampi::NonValido(fuoco);
}

// The same, where the page tells the refusal in its own words (a
// component's missing kind, a code in no archive, a grid with no complete
// row): a refusal among the messages since `primo`, the caret on a field of
// the page.
bool FermatoConMessaggio(frmMain& f, const QWidget& pagina, int primo)
{
    // A refusal on another page is no word about the value typed here.
    const QWidget* fuoco = f.focusWidget();
    if (!fuoco || !pagina.isAncestorOf(fuoco))
        return false;
    if (FermatoSulCampo(f))
        return true;
    for (int i = primo; i < f.MSG().NumeroRighe(); ++i) {
        const QString riga = f.MSG().TestoRiga(i);
        if (riga.contains(QStringLiteral("Non è possibile proseguire")) || riga.contains(QStringLiteral("non valido!"))
            || f.MSG().IconaRiga(i) == 0)
            return true;
    }
    return false;
}

// One case of the table: a value typed on a page, a command run.
struct Caso
{
    QString pagina;
    std::string comando;
    bool tenuto = false;  // the value is in what the command read or wrote
    bool fermato = false; // the command stopped on a field the page refused
    std::string messaggi; // what was typed, what the window said
    // Of a grid cell: the page waits for its OK, and the cell's editor was
    // still open after the command (no focus leaving the grid closed it).
    bool attendeOk = true;
    bool cellaAperta = false;
};

} // namespace

// Every page of the table × every command, each case handed to `esito`.
// `senzaRegola`: the rule switched off, on the pages whose boxes wait for
// their OK (the others keep what they show without it).
void RecordMostrato::Percorri(bool senzaRegola, const std::function<void(const Caso&)>& esito)
{
    const QScopedValueRollback<bool> sospesa(PaginaInput::RegolaSospesa, senzaRegola);
    // A walk starts from a project opened under its own rule.
    Usato();
    const std::vector<Comando> comandi = Comandi();
    std::set<QString> viste;
    int n = 0;
    for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
        // Results and documents hold nothing typed for the project.
        if (voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second || !Percorsa(voce.form))
            continue;
        frmMain* f = &ApriSeUsato();
        for (const Comando& comando : comandi) {
            SCOPED_TRACE(voce.form.toStdString() + " / " + comando.nome);
            auto* pagina = qobject_cast<PaginaInput*>(MostraPagina(*f, voce));
            // A placeholder of a section this build lacks holds nothing. Without
            // the rule, a page whose boxes reach the project as they stand keeps
            // what is typed anyway: the general page too, whose confirmation only
            // puts in force the procedure it shows.
            if (!pagina || (senzaRegola && (!pagina->ConfermaRecord || voce.form == mPagine::General)))
                break;
            if (comando.soloElenchi && !Lista(*pagina))
                continue;
            // The calculation and the export of a project under the procedure
            // that lists sub-units stop before they read it until each zone
            // belongs to one of them; the sub-units reach the file through
            // the saves and the other commands.
            if (lombardia && (QString::fromLatin1(comando.nome) == u"F9" || QString::fromLatin1(comando.nome) == u"esportazione"))
                continue;
            // A list command the list does not offer now runs nothing.
            if (QString::fromLatin1(comando.nome) == u"Duplica"
                && !Attivita(*pagina)->Voce(PannelloAttivita::Duplica)->isVisibleTo(Attivita(*pagina)))
                continue;
            if (QString::fromLatin1(comando.nome) == u"Duplica"
                && !Attivita(*pagina)->Voce(PannelloAttivita::Duplica)->isEnabled())
                continue;
            if (QString::fromLatin1(comando.nome) == u"altra riga" && Lista(*pagina)->model()->rowCount() < 2)
                continue;
            if (comando.prima) {
                Usato();
                comando.prima(*this, *f);
                pagina = qobject_cast<PaginaInput*>(MostraPagina(*f, voce));
            }
            const auto [e, campo] = CampoDaScrivere(pagina, voce.form);
            if (!e) {
                // A page that waits for no OK (its boxes reach the project as
                // they stand) and names no field here has nothing to check;
                // without the rule a list may have gone on to an element the
                // table did not choose.
                if (senzaRegola || (!pagina->ConfermaRecord && CampiDellePagine().count(voce.form) == 0))
                    break;
                ADD_FAILURE() << "the page " << voce.form.toStdString() << " has no field " << campo.nome
                              << " to type into: name it in CampiDellePagine";
                break;
            }
            Domande.clear();
            Usato();
            const QByteArray atteso = Scrivi(e, campo, ++n);
            f->MSG().ClearReportlist();
            const QByteArray letto = comando.esegui(*this, *f, *pagina);
            Caso caso{voce.form, comando.nome, false, false, {}};
            caso.tenuto = letto.contains(atteso);
            caso.fermato = f->isVisible() && FermatoConMessaggio(*f, *pagina, 0);
            caso.messaggi = "typed " + atteso.toStdString() + "; " + shell_test::Messaggi(*f);
            if (caso.tenuto)
                caso.messaggi += "; found in: " + RigaCon(letto, atteso);
            esito(caso);
            // The typed value is confirmed, never asked about.
            for (const DomandaDialogo& d : Domande)
                EXPECT_FALSE(d.markup.contains(QStringLiteral("modifiche non salvate"))) << d.markup.toStdString();
            if (comando.chiude || caso.fermato)
                f = &Apri();
        }
    }
}

// Every page of the table × every command: the typed value is in what the
// command reads or writes, or the command stopped with the field named.
// Then the same table with the rule switched off: each case that kept the
// value loses it, each that stopped goes on, so that no case passes by
// accident (a figure the file held already, a command that reads something
// else, a refusal that is not the page's).
TEST_F(RecordMostrato, OgniPaginaOgniComandoTieneIlValoreScritto)
{
    TabellaDeiComandi();
}

// The same on the sub-units' page, which the procedure that lists sub-units
// shows.
TEST_F(RecordMostrato, SubalterniOgniComandoTieneIlValoreScritto)
{
    lombardia = true;
    TabellaDeiComandi();
}

void RecordMostrato::TabellaDeiComandi()
{
    int n = 0, tenuti = 0, fermati = 0;
    std::map<std::pair<QString, std::string>, Caso> conRegola;
    Percorri(false, [&](const Caso& caso) {
        ++n;
        EXPECT_TRUE(caso.tenuto || caso.fermato)
            << caso.pagina.toStdString() << " / " << caso.comando
            << ": neither kept nor the command stopped on a refused field; " << caso.messaggi;
        (caso.tenuto ? tenuti : fermati)++;
        conRegola[{caso.pagina, caso.comando}] = caso;
    });
    if (lombardia) {
        // Every command but those three reaches the page ("Duplica" the page
        // does not offer); the value typed into a sub-unit without its code
        // stops the next row's choice.
        EXPECT_EQ(n, int(Comandi().size()) - 3);
        EXPECT_GE(tenuti, n - 1);
    } else {
        EXPECT_GT(n, 100);
        // The two pages whose list panels once took typed keys for no edit keep
        // what is typed into an element they take.
        for (const QLatin1StringView nome : {mPagine::EdificiAdiacenti, mPagine::ApportiTermici})
            EXPECT_TRUE(std::any_of(conRegola.begin(), conRegola.end(),
                                    [nome](const auto& c) { return c.first.first == nome && c.second.tenuto; }))
                << nome.data();
        // Both ends are walked: many of the fixture's records pass their pages'
        // checks and are kept, others (written by hand, without their origins)
        // are refused and stop the command.
        EXPECT_GT(tenuti, n / 3);
        EXPECT_GT(fermati, 0);
    }

    int confrontati = 0;
    Percorri(true, [&](const Caso& caso) {
        const auto c = conRegola.find({caso.pagina, caso.comando});
        if (c == conRegola.end())
            return;
        ++confrontati;
        const std::string nome = caso.pagina.toStdString() + " / " + caso.comando;
        if (c->second.tenuto)
            EXPECT_FALSE(caso.tenuto) << nome << ": the value is kept without the rule too; " << caso.messaggi;
        else
            EXPECT_FALSE(caso.fermato) << nome << ": the command stops without the rule too; " << caso.messaggi;
    });
    EXPECT_GT(confrontati, n / 2);
}

namespace {

// The grids of an element's panel the user types into (`fuoriDaiPannelli`:
// those of the page outside any list's panel, the lists excepted): shown,
// enabled, opening an editor on some key or click. The obstructions' grid
// is left to its own tests: its cells are stored as the angles they give,
// not as typed, so the typed text is no mark to look for in the file; so is
// the pipe calculator's layer table, whose result the page stores.
GestoreElenco* GestoreDellaLista(PaginaInput& pagina);

std::vector<QAbstractItemView*> GriglieDellaPagina(PaginaInput& pagina, bool fuoriDaiPannelli)
{
    std::vector<QAbstractItemView*> griglie;
    const QAbstractItemView* lista = Lista(pagina);
    const GestoreElenco* gestore = GestoreDellaLista(pagina);
    const QWidget* pannello = gestore ? gestore->Dettaglio() : nullptr;
    const auto nelPannello = [pannello](const QWidget* v) { return pannello && pannello->isAncestorOf(v); };
    for (QAbstractItemView* v : pagina.findChildren<QAbstractItemView*>())
        if (v != lista && nelPannello(v) != fuoriDaiPannelli && v->window() == pagina.window() && v->isVisible()
            && v->isEnabled()
            && v->editTriggers() != QAbstractItemView::NoEditTriggers && v->objectName() != u"gridOstruzioni"
            && v->objectName() != u"rptTrasmittanza")
            griglie.push_back(v);
    return griglie;
}

// The cell editor holding the caret in `griglia`, if one is open.
QWidget* EditorAperto(QAbstractItemView* griglia)
{
    QWidget* fuoco = QApplication::focusWidget();
    return fuoco && fuoco != griglia && griglia->viewport()->isAncestorOf(fuoco) ? fuoco : nullptr;
}

// What the cell's editor takes: numbers (a number box), an entry of a list,
// or text.
enum class TipoCella { Numero, Testo, Lista };
TipoCella TipoDellaCella(QAbstractItemView* griglia, const QModelIndex& cella)
{
    QAbstractItemDelegate* delegato = griglia->itemDelegateForIndex(cella);
    QWidget prova;
    QWidget* editor = delegato ? delegato->createEditor(&prova, QStyleOptionViewItem(), cella) : nullptr;
    if (qobject_cast<CasellaNumerica*>(editor))
        return TipoCella::Numero;
    return qobject_cast<QComboBox*>(editor) ? TipoCella::Lista : TipoCella::Testo;
}

// In a list cell's open editor, the keyboard steps to an entry that no cell
// of the grid shows; the entry's description (its text after " - ", as the
// project writes it beside the value) is what the project must hold. Empty
// when every entry is shown somewhere.
QString SceltaNuova(QAbstractItemView* griglia, QComboBox* lista)
{
    QSet<QString> mostrati;
    for (int r = 0; r < griglia->model()->rowCount(); ++r)
        for (int c = 0; c < griglia->model()->columnCount(); ++c)
            mostrati.insert(griglia->model()->index(r, c).data().toString());
    for (int passi = 0; passi < lista->count(); ++passi) {
        QTest::keyClick(lista, lista->currentIndex() + 1 < lista->count() ? Qt::Key_Down : Qt::Key_Home);
        if (!mostrati.contains(lista->currentText())) {
            const qsizetype trattino = lista->currentText().indexOf(QLatin1String(" - "));
            return trattino < 0 ? lista->currentText() : lista->currentText().mid(trattino + 3);
        }
    }
    return {};
}

// Types into a cell of the grid as a user does: a click on the cell, then
// the keys (the first one opens its editor, its text selected; a list's
// editor is opened with F2 and stepped with the arrows), and Tab when
// asked. The cells tried in turn: those holding a number first (a row the
// page takes whole), then text, then lists; the first whose editor opens.
// What the project must hold afterwards; empty when no cell took the keys.
// `solo`: the cells of that kind alone. `comeMostrato`: the page stores a
// number cell's text as it shows it (the locale's decimal separator), not
// as a number.
QByteArray ScriviInCella(QAbstractItemView* griglia, int n, bool conTab, std::optional<TipoCella> solo = {},
                         bool comeMostrato = false)
{
    QAbstractItemModel* m = griglia->model();
    std::vector<std::pair<int, QModelIndex>> celle;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            const auto* tabella = qobject_cast<const QTableView*>(griglia);
            if ((tabella && (tabella->isRowHidden(r) || tabella->isColumnHidden(c))) || !(m->flags(i) & Qt::ItemIsEditable))
                continue;
            const TipoCella tipo = TipoDellaCella(griglia, i);
            if (solo && tipo != *solo)
                continue;
            const bool pieno = !i.data().toString().trimmed().isEmpty();
            celle.emplace_back(2 * int(tipo) + (pieno ? 0 : 1), i);
        }
    std::stable_sort(celle.begin(), celle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QString cifra = QString::number(n % 6 + 1);
    for (const auto& [ordine, cella] : celle) {
        const bool numero = ordine < 2;
        const QString testo = numero ? cifra + QStringLiteral(".37") : QStringLiteral("Kq%1w").arg(n);
        griglia->scrollTo(cella);
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
        if (griglia->currentIndex() != cella)
            continue;
        if (TipoCella(ordine / 2) == TipoCella::Lista) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            auto* lista = qobject_cast<QComboBox*>(EditorAperto(griglia));
            const QString scelta = lista ? SceltaNuova(griglia, lista) : QString();
            if (scelta.isEmpty())
                continue;
            if (conTab)
                QTest::keyClick(lista, Qt::Key_Tab);
            // The page marks a list's key once it is handled, as the next
            // event a user makes comes after it.
            QCoreApplication::processEvents();
            return ('"' + scelta + '"').toUtf8();
        }
        QTest::keyClicks(QApplication::focusWidget(), testo.left(1));
        QWidget* editor = EditorAperto(griglia);
        if (!editor)
            continue;
        QTest::keyClicks(editor, testo.mid(1));
        if (conTab)
            QTest::keyClick(editor, Qt::Key_Tab);
        if (numero && comeMostrato)
            return (QStringLiteral(">") + cifra + SimboliLocale::Correnti().decimale + QStringLiteral("37<")).toUtf8();
        return (numero ? QStringLiteral(">") + testo + QStringLiteral("<") : testo).toLatin1();
    }
    return {};
}

// What brings a page's hidden grids into view, as a user does, before each
// command (once more after a command that opened the project again): each
// entry is walked as a page of its own. A page not listed is walked as shown.
struct Preparazione
{
    const char* nome;
    std::function<void(RecordMostrato&, PaginaInput&)> prepara;
};

// The list's entry `indice` chosen with the keyboard (the caret brought to
// the list as Tab does, Home and the arrows: a click would open its drop-down
// window, which leaves the main window inactive once closed under the test
// platform), "Sì" to a question it asks.
void ScegliConLaTastiera(RecordMostrato& t, PaginaInput& p, QComboBox* lista, int indice)
{
    if (!lista || lista->currentIndex() == indice || indice >= lista->count())
        return;
    p.vp()->ensureWidgetVisible(lista);
    lista->setFocus(Qt::TabFocusReason);
    // Each entry passed may ask about what it drops (a generator's method).
    for (int i = 0; i <= indice; ++i)
        t.Rispondi(DialogoAttivita::IdSi);
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < indice; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QCoreApplication::processEvents();
    t.DimenticaDomande();
}

std::vector<Preparazione> PreparazioniDellaPagina(const QString& form)
{
    if (form == QString(mPagine::ST))
        return {{"", {}},
                // The energy typed month by month: the first origin.
                {"manuale", [](RecordMostrato& t, PaginaInput& p) {
                     if (auto* solare = qobject_cast<frmST*>(&p))
                         ScegliConLaTastiera(t, p, solare->cboOrigineDati, 0);
                 }}};
    if (form == QString(mPagine::GeneratoreRiscaldamento))
        // The analytic method's load factor typed by month: a generator of the
        // first type with data from its tests, the factor's box ticked.
        return {{"fattore di carico", [](RecordMostrato& t, PaginaInput& p) {
                     auto* generatore = qobject_cast<frmGeneratore*>(&p);
                     if (!generatore)
                         return;
                     ScegliConLaTastiera(t, p, generatore->cmbMetodoCalcolo, 2);
                     auto* analitico = qobject_cast<frmGeneratoreAnalitico*>(generatore->PaginaMetodo(2));
                     if (!analitico)
                         return;
                     ScegliConLaTastiera(t, p, analitico->TDBtipoGeneratore, 0);
                     ScegliConLaTastiera(t, p, analitico->tdbOrigineDati, 1);
                     if (analitico->FrameFattoreCarico->isVisible() && !analitico->FrameFattoreCarico->isChecked()) {
                         analitico->FrameFattoreCarico->setFocus(Qt::TabFocusReason);
                         t.Rispondi(DialogoAttivita::IdSi);
                         QTest::keyClick(analitico->FrameFattoreCarico, Qt::Key_Space);
                         QCoreApplication::processEvents();
                         t.DimenticaDomande();
                     }
                 }}};
    if (form == QString(mPagine::StruttureProgetto)) {
        // The editor of an opaque component (its layers) and of a window
        // (its glazings); the fixture's project has no component of its own,
        // so "Aggiungi" opens a new one in the editor.
        const auto tipo = [](int indice) {
            return [indice](RecordMostrato& t, PaginaInput& p) {
                if (auto* strutture = qobject_cast<frmStrutture*>(&p)) {
                    shell_test::AggiungiSeVuoto(*strutture);
                    ScegliConLaTastiera(t, p, strutture->cboComponente, indice);
                }
            };
        };
        return {{"opaco", tipo(0)}, {"trasparente", tipo(1)}};
    }
    return {{"", {}}};
}

// A page the cell tables walk, under the name its cases bear, and how a
// user brings it forward with its grids in view (again before each command).
struct PaginaDelleCelle
{
    QString nome;
    std::function<PaginaInput*(RecordMostrato&, frmMain&)> mostra;
};

// A document of the "Elaborati" tab as a user reaches it: the ribbon's tab
// clicked, the certificate's subject (the building) clicked in its gallery,
// then the tab's button of the document (`comando`).
PaginaInput* MostraElaborato(frmMain& f, int comando, QLatin1StringView nome)
{
    QTabBar* schede = f.Ribbon().BarraSchede();
    QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(4).center());
    Assesta();
    if (QListWidget* galleria = f.Ribbon().Galleria(604))
        for (QListWidgetItem* voce : galleria->findItems(QStringLiteral("Edificio"), Qt::MatchExactly))
            QTest::mouseClick(galleria->viewport(), Qt::LeftButton, {}, galleria->visualItemRect(voce).center());
    f.EseguiComando(comando);
    Assesta();
    auto* pagina = qobject_cast<PaginaInput*>(f.Form(QString(nome)));
    return pagina && pagina->isVisible() ? pagina : nullptr;
}

std::vector<PaginaDelleCelle> PagineDelleCelle(const RecordMostrato& t)
{
    std::vector<PaginaDelleCelle> pagine;
    if (t.emilia) {
        pagine.push_back({QString(mPagine::EmiliaRomagna),
                          [](RecordMostrato& t, frmMain& f) {
                              t.Usato();
                              return MostraElaborato(f, 602, mPagine::EmiliaRomagna);
                          }});
        pagine.push_back({QString(mPagine::Lex10Emilia),
                          [](RecordMostrato& t, frmMain& f) {
                              t.Usato();
                              return MostraElaborato(f, 606, mPagine::Lex10Emilia);
                          }});
        return pagine;
    }
    std::set<QString> viste;
    for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
        if (voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second || !t.Percorsa(voce.form))
            continue;
        for (const Preparazione& preparazione :
             t.fuoriDaiPannelli ? PreparazioniDellaPagina(voce.form) : std::vector<Preparazione>{{"", {}}})
            pagine.push_back({voce.form + (*preparazione.nome ? u'(' + QString::fromLatin1(preparazione.nome) + u')' : QString()),
                              [voce, prepara = preparazione.prepara](RecordMostrato& r, frmMain& f) {
                                  auto* p = qobject_cast<PaginaInput*>(MostraPagina(f, voce));
                                  if (p && prepara) {
                                      r.Usato();
                                      prepara(r, *p);
                                  }
                                  return p;
                              }});
    }
    return pagine;
}

// The kinds of cell the grid has for the user to type into, each walked on
// its own (the Emilia-Romagna documents keep a number cell's text as typed,
// beside free texts of the same grid).
std::vector<std::optional<TipoCella>> TipiDaScrivere(QAbstractItemView* griglia, bool ognuno)
{
    if (!ognuno)
        return {std::nullopt};
    std::set<TipoCella> tipi;
    const QAbstractItemModel* m = griglia->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->flags(m->index(r, c)) & Qt::ItemIsEditable)
                tipi.insert(TipoDellaCella(griglia, m->index(r, c)));
    return std::vector<std::optional<TipoCella>>(tipi.begin(), tipi.end());
}

const char* NomeTipo(TipoCella tipo)
{
    return tipo == TipoCella::Numero ? "numero" : tipo == TipoCella::Testo ? "testo" : "lista";
}

} // namespace

void RecordMostrato::PercorriCelle(bool senzaRegola, bool conTab, const std::function<void(const Caso&)>& esito)
{
    const QScopedValueRollback<bool> sospesa(PaginaInput::RegolaSospesa, senzaRegola);
    // A walk starts from a project opened under its own rule.
    Usato();
    const std::vector<Comando> comandi = Comandi();
    // The documents' grids are not of an element's panel.
    const bool fuori = fuoriDaiPannelli || emilia;
    int n = 0;
    for (const PaginaDelleCelle& daPercorrere : PagineDelleCelle(*this)) {
        const QString& nomePagina = daPercorrere.nome;
        const auto mostra = [&](frmMain& finestra) { return daPercorrere.mostra(*this, finestra); };
        frmMain* f = &ApriSeUsato();
        auto* pagina = mostra(*f);
        if (!pagina)
            continue;
        // Each grid once per kind of cell, under the Emilia-Romagna procedure.
        std::vector<std::pair<std::size_t, std::optional<TipoCella>>> griglie;
        const std::vector<QAbstractItemView*> primaVolta = GriglieDellaPagina(*pagina, fuori);
        // A click on the selected cell opens no editor: Qt would open it again
        // after the double-click interval, selecting what was typed meanwhile.
        for (QAbstractItemView* griglia : primaVolta)
            EXPECT_FALSE(griglia->editTriggers().testFlag(QAbstractItemView::SelectedClicked))
                << nomePagina.toStdString() << " / " << griglia->objectName().toStdString();
        for (std::size_t g = 0; g < primaVolta.size(); ++g)
            for (const std::optional<TipoCella>& tipo : TipiDaScrivere(primaVolta[g], emilia))
                griglie.emplace_back(g, tipo);
        for (const auto& [g, tipo] : griglie) {
            for (const Comando& comando : comandi) {
                const std::string nomeComando = comando.nome;
                pagina = mostra(*f);
                if (!pagina)
                    break;
                const std::vector<QAbstractItemView*> presenti = GriglieDellaPagina(*pagina, fuori);
                if (g >= presenti.size())
                    break;
                QAbstractItemView* griglia = presenti[g];
                const QString nomeGriglia = griglia->objectName() + (tipo ? u'(' + QString::fromLatin1(NomeTipo(*tipo)) + u')' : QString());
                SCOPED_TRACE(nomePagina.toStdString() + " / " + nomeGriglia.toStdString() + " / " + nomeComando
                             + (conTab ? " / Tab" : " / cella aperta"));
                if (comando.soloElenchi && !Lista(*pagina))
                    continue;
                if (nomeComando == "Duplica" && !Attivita(*pagina)->Voce(PannelloAttivita::Duplica)->isEnabled())
                    continue;
                if (nomeComando == "altra riga" && Lista(*pagina)->model()->rowCount() < 2)
                    continue;
                if (comando.prima) {
                    Usato();
                    comando.prima(*this, *f);
                    pagina = mostra(*f);
                    griglia = GriglieDellaPagina(*pagina, fuori).at(g);
                }
                Domande.clear();
                Usato();
                const QByteArray atteso = ScriviInCella(griglia, ++n, conTab, tipo, emilia);
                // A grid with no cell the user types into (a list shown by the page).
                if (atteso.isEmpty())
                    break;
                f->MSG().ClearReportlist();
                const bool attendeOk = bool(pagina->ConfermaRecord);
                const QPointer<QAbstractItemView> vista = griglia;
                const QString zona = f->ProgettoAperto().ZonaCorrente;
                const QByteArray letto = comando.esegui(*this, *f, *pagina);
                Caso caso;
                caso.pagina = nomePagina + u'/' + nomeGriglia;
                caso.comando = nomeComando;
                caso.attendeOk = attendeOk;
                caso.cellaAperta = vista && vista->indexWidget(vista->currentIndex()) != nullptr;
                // A number is an element's text or an attribute's value (a month of a series).
                caso.tenuto = letto.contains(atteso)
                              || (atteso.startsWith('>') && letto.contains(QByteArray('"' + atteso.mid(1, atteso.size() - 2) + '"')));
                caso.fermato = f->isVisible() && FermatoConMessaggio(*f, *pagina, 0);
                // Another zone shown is a command that went on, whatever the
                // zone's own reading told (the fixture's second zone lacks data).
                if (nomeComando == "altra zona" && f->isVisible() && f->ProgettoAperto().ZonaCorrente != zona)
                    caso.fermato = false;
                caso.messaggi = "typed " + atteso.toStdString() + "; " + shell_test::Messaggi(*f);
                if (caso.tenuto)
                    caso.messaggi += "; found in: " + RigaCon(letto, atteso);
                esito(caso);
                for (const DomandaDialogo& d : Domande)
                    EXPECT_FALSE(d.markup.contains(QStringLiteral("modifiche non salvate"))) << d.markup.toStdString();
                if (comando.chiude || caso.fermato)
                    f = &Apri();
            }
        }
    }
}

// Every grid cell of every page × every command, the cell's editor still
// open or left with Tab, never the page's OK: the value typed is in what
// the command reads or writes, or the command stopped on the refused cell.
// Without the rule each kept value is lost, each stop goes on.
TEST_F(RecordMostrato, OgniCellaDiGrigliaApertaOgniComandoTieneIlValoreScritto)
{
    TabellaDelleCelle(false);
}

TEST_F(RecordMostrato, OgniCellaDiGrigliaLasciataConTabOgniComandoTieneIlValoreScritto)
{
    TabellaDelleCelle(true);
}

// The same over the grids outside the list kit's panels.
TEST_F(RecordMostrato, OgniCellaFuoriDaiPannelliApertaOgniComandoTieneIlValoreScritto)
{
    fuoriDaiPannelli = true;
    TabellaDelleCelle(false);
}

TEST_F(RecordMostrato, OgniCellaFuoriDaiPannelliLasciataConTabOgniComandoTieneIlValoreScritto)
{
    fuoriDaiPannelli = true;
    TabellaDelleCelle(true);
}

// The same over the grids of the Emilia-Romagna documents, that procedure
// chosen on the general page: the certificate's recommendations (a free
// text and figures kept as typed) and the Law 10 report's value tables.
TEST_F(RecordMostrato, OgniCellaDegliElaboratiEmiliaRomagnaApertaOgniComandoTieneIlValoreScritto)
{
    emilia = true;
    TabellaDelleCelle(false);
}

TEST_F(RecordMostrato, OgniCellaDegliElaboratiEmiliaRomagnaLasciataConTabOgniComandoTieneIlValoreScritto)
{
    emilia = true;
    TabellaDelleCelle(true);
}

void RecordMostrato::TabellaDelleCelle(bool conTab)
{
    {
        SCOPED_TRACE(conTab ? "Tab" : "cella aperta");
        int n = 0, tenuti = 0;
        std::set<QString> griglie;
        std::map<std::pair<QString, std::string>, Caso> conRegola;
        PercorriCelle(false, conTab, [&](const Caso& caso) {
            ++n;
            griglie.insert(caso.pagina);
            EXPECT_TRUE(caso.tenuto || caso.fermato)
                << caso.pagina.toStdString() << " / " << caso.comando
                << ": neither kept nor the command stopped on a refused cell; " << caso.messaggi;
            tenuti += caso.tenuto;
            conRegola[{caso.pagina, caso.comando}] = caso;
        });
        const std::string tutte = QStringList(griglie.begin(), griglie.end()).join(u' ').toStdString();
        // Under the Emilia-Romagna procedure: the certificate's
        // recommendations, their type and their figures, and every table of
        // the report. Otherwise the divider grids of the unheated spaces
        // (toward the zone: the fixture's space takes its factor from a zone,
        // so its outside grid is hidden) and of the adjacent buildings, the
        // adjacent building's months at least.
        const std::vector<const char*> elaborati{
            "frmEmiliaRomagna/gridRaccomandazioni(numero)", "frmEmiliaRomagna/gridRaccomandazioni(testo)",
            "frmLex10Emilia/vs5bEta100(testo)",             "frmLex10Emilia/vs5bEta30(testo)",
            "frmLex10Emilia/vs5bEtaBio(testo)",             "frmLex10Emilia/vs5_1_e(testo)",
            "frmLex10Emilia/vs6_7_a(testo)",                "frmLex10Emilia/vs6_7_b(testo)",
            "frmLex10Emilia/vs6_7_c(testo)"};
        if (emilia)
            for (const char* nome : elaborati)
                EXPECT_EQ(griglie.count(QString::fromLatin1(nome)), 1u) << nome << ": " << tutte;
        else
            for (const char* nome : {"frmEdificiAdiacenti/gridDivisori", "frmEdificiAdiacenti/gridTemperature",
                                     "frmAmbientiNonClimatizzati/gridDivisori1"})
                EXPECT_EQ(griglie.count(QString::fromLatin1(nome)), fuoriDaiPannelli ? 0u : 1u) << nome;
        if (fuoriDaiPannelli)
            for (const char* nome : {"frmST/rptRiflettanza", "frmST/rptOstruzioni", "frmST(manuale)/rptInsManEnergia",
                                     "frmStruttureProgetto(opaco)/rptComposizione", "frmStruttureProgetto(trasparente)/vsVetri",
                                     "frmGeneratoreRiscaldamento(fattore di carico)/GridFC"})
                EXPECT_EQ(griglie.count(QString::fromLatin1(nome)), 1u) << nome << ": " << QStringList(griglie.begin(), griglie.end()).join(u' ').toStdString();
        // Outside the panels many cells are refused as typed (a load factor
        // above 1, a layer of a component not yet named) and stop the command.
        EXPECT_GT(tenuti, fuoriDaiPannelli ? n / 3 : n / 2);
        // A cell of the documents left with Tab is in its cell, which their
        // sections store whatever the rule: nothing to compare.
        if (emilia && conTab)
            return;

        int confrontati = 0;
        std::set<QString> perseSenzaRegola;
        PercorriCelle(true, conTab, [&](const Caso& caso) {
            const auto c = conRegola.find({caso.pagina, caso.comando});
            // A page that waits for no OK takes its grid as it stands: a cell
            // its editor left (Tab, or a command that took the focus, as a
            // click elsewhere does) is in the project without the rule too.
            // So do the documents' pages, whose sections store what the pages
            // show whenever they are written, OK or not.
            const bool comeSta = (emilia || !caso.attendeOk) && (conTab || !caso.cellaAperta);
            if (c == conRegola.end() || comeSta)
                return;
            ++confrontati;
            const std::string nome = caso.pagina.toStdString() + " / " + caso.comando;
            // A cell its own grid refused as typed keeps the caret and its mark
            // whatever the rule: the calculation that ran says it went on.
            const bool calcolato = caso.messaggi.find("Controllo/Calcolo OK") != std::string::npos;
            if (c->second.tenuto && !caso.tenuto)
                perseSenzaRegola.insert(caso.pagina);
            if (c->second.tenuto)
                EXPECT_FALSE(caso.tenuto) << nome << ": the value is kept without the rule too; " << caso.messaggi;
            else
                EXPECT_FALSE(caso.fermato && !calcolato) << nome << ": the command stops without the rule too; " << caso.messaggi;
        });
        // Outside the panels the pages wait for no OK: only a cell left open
        // by the command needs the rule.
        if (!fuoriDaiPannelli && !emilia)
            EXPECT_GT(confrontati, n / 2);
        else if (!conTab)
            EXPECT_GT(confrontati, 0);
        // Each of the documents' grids loses what the save or the export
        // found in its open cell.
        if (emilia)
            for (const char* nome : elaborati)
                EXPECT_EQ(perseSenzaRegola.count(QString::fromLatin1(nome)), 1u) << nome << " without the rule";
    }
}

namespace {

// The list kit of the page's list.
GestoreElenco* GestoreDellaLista(PaginaInput& pagina)
{
    for (GestoreElenco* g : pagina.findChildren<GestoreElenco*>())
        if (g->Griglia() && g->Griglia()->Vista() == Lista(pagina))
            return g;
    return nullptr;
}

// The keys of the list's rows as the grid shows them (every cell of a row).
QStringList RigheDellaLista(QAbstractItemView* lista)
{
    QStringList righe;
    const QAbstractItemModel* m = lista->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < m->columnCount(); ++c)
            celle << m->index(r, c).data().toString();
        righe << celle.join(u'|');
    }
    return righe;
}

// A click as the window gets it from the pointer (through the window, as a
// user's click arrives: a greyed button's holders see it there).
void ClicDallaFinestra(QWidget* w)
{
    QWidget* finestra = w->window();
    QTest::mouseClick(finestra->windowHandle(), Qt::LeftButton, {}, w->mapTo(finestra, w->rect().center()));
}

} // namespace

// Where the caret lands after each command, on every list page: after
// "Duplica" in the copy's code box (its first typed box), its text selected,
// as after "Aggiungi"; after Ctrl+S and F9 in the box it was in, of the same
// element and row, nothing selected; after a row change the page refused,
// on the refused box, the highlighted row the panel's one, which Elimina then
// deletes; a click on a greyed task moves no caret and takes no key.
TEST_F(RecordMostrato, IlCursoreDopoOgniComandoInOgniPaginaDiElementi)
{
    std::set<QString> viste;
    std::map<std::string, int> provati;
    for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
        if (voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second || !Percorsa(voce.form))
            continue;
        for (const std::string comando : {"Duplica", "Ctrl+S", "F9", "riga rifiutata", "Duplica spento"}) {
            SCOPED_TRACE(voce.form.toStdString() + " / " + comando);
            // A case that went no further than showing the page leaves the
            // project as opened for the next.
            frmMain& f = ApriSeUsato();
            if (comando == "F9") {
                Usato();
                ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
            }
            auto* pagina = qobject_cast<PaginaInput*>(MostraPagina(f, voce));
            if (!pagina || !Lista(*pagina))
                break;
            QAbstractItemView* lista = Lista(*pagina);
            // The project's components keep their own list (not the kit's).
            GestoreElenco* gestore = GestoreDellaLista(*pagina);
            if (!gestore)
                break;
            PannelloAttivita* attivita = Attivita(*pagina);
            QToolButton* duplica = attivita->Voce(PannelloAttivita::Duplica);
            const bool duplicaOfferto = duplica->isVisibleTo(attivita);
            if (comando == "Duplica") {
                if (!duplicaOfferto || !duplica->isEnabled() || lista->model()->rowCount() == 0)
                    continue;
                Usato();
                QLineEdit* e = CampoDaScrivere(pagina, voce.form).first;
                ASSERT_TRUE(e);
                QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
                const int righe = lista->model()->rowCount();
                QTest::mouseClick(duplica, Qt::LeftButton);
                QTest::qWait(20);
                if (lista->model()->rowCount() != righe + 1)
                    continue; // the element shown refused by its page
                auto* casella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_TRUE(casella) << QApplication::focusWidget()->metaObject()->className();
                EXPECT_EQ(casella, gestore->CampoDiIngresso());
                EXPECT_EQ(casella->selectedText(), casella->text());
                EXPECT_EQ(lista->currentIndex().row(), righe);
                QTest::keyClicks(casella, QStringLiteral("7"));
                EXPECT_EQ(casella->text(), QStringLiteral("7"));
                ++provati[comando];
            } else if (comando == "Ctrl+S" || comando == "F9") {
                Usato();
                if (lista->model()->rowCount() < 2 && duplicaOfferto && duplica->isEnabled())
                    QTest::mouseClick(duplica, Qt::LeftButton);
                if (lista->model()->rowCount() < 2)
                    continue;
                CliccaRiga(lista, 1);
                // The page's text field, and its first number box (the
                // windows' count), which selects its text when the program
                // puts the caret there.
                std::vector<QLineEdit*> caselle{CampoDaScrivere(pagina, voce.form).first};
                ASSERT_TRUE(caselle.front());
                for (CasellaNumerica* c : gestore->Dettaglio()->findChildren<CasellaNumerica*>())
                    if (c->isVisible() && c->isEnabled() && !c->isReadOnly() && c != caselle.front()) {
                        caselle.push_back(c);
                        break;
                    }
                for (QLineEdit* e : caselle) {
                    SCOPED_TRACE(e->objectName().toStdString());
                    CliccaRiga(lista, 1);
                    const QString valore = e->text();
                    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
                    QTest::qWait(20);
                    ASSERT_EQ(QApplication::focusWidget(), e);
                    // The caret at the end, nothing selected, before the command.
                    QTest::keyClick(e, Qt::Key_End);
                    if (comando == "Ctrl+S")
                        QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
                    else
                        QTest::keyClick(e, Qt::Key_F9);
                    QTest::qWait(20);
                    EXPECT_EQ(lista->currentIndex().row(), 1) << shell_test::Messaggi(f);
                    EXPECT_EQ(e->text(), valore);
                    // Refused by its page: the caret on the refused field, of the same element.
                    if (f.focusWidget() != e)
                        continue;
                    // No command selects the text the caret is in.
                    EXPECT_TRUE(e->selectedText().isEmpty()) << e->selectedText().toStdString();
                    QTest::keyClick(e, Qt::Key_1);
                    EXPECT_EQ(e->text(), valore + u'1');
                    EXPECT_EQ(lista->currentIndex().row(), 1);
                    // The digit taken back: the next box starts from the same element.
                    QTest::keyClick(e, Qt::Key_Backspace);
                    ++provati[comando];
                }
            } else if (comando == "riga rifiutata") {
                Usato();
                if (lista->model()->rowCount() < 2 && duplicaOfferto && duplica->isEnabled())
                    QTest::mouseClick(duplica, Qt::LeftButton);
                if (lista->model()->rowCount() < 2)
                    continue;
                CliccaRiga(lista, 0);
                QLineEdit* e = CampoDaScrivere(pagina, voce.form).first;
                ASSERT_TRUE(e);
                QTest::mouseClick(e, Qt::LeftButton);
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(e, Qt::Key_Delete);
                f.MSG().ClearReportlist();
                const QStringList prima = RigheDellaLista(lista);
                CliccaRiga(lista, 1);
                QTest::qWait(20);
                if (lista->currentIndex().row() != 0)
                    continue; // the element left (the page takes the field empty)
                // Refused: the panel's element stays the highlighted one.
                EXPECT_EQ(lista->currentIndex().row(), 0) << shell_test::Messaggi(f);
                const QModelIndexList scelte = lista->selectionModel()->selectedRows();
                for (const QModelIndex& i : scelte)
                    EXPECT_EQ(i.row(), 0);
                EXPECT_TRUE(FermatoConMessaggio(f, *pagina, 0)) << shell_test::Messaggi(f);
                // Elimina deletes the element the panel and the highlight show.
                Rispondi(11);
                QTest::mouseClick(attivita->Voce(PannelloAttivita::Elimina), Qt::LeftButton);
                QTest::qWait(20);
                Risposte.clear();
                const QStringList dopo = RigheDellaLista(lista);
                ASSERT_EQ(dopo.size(), prima.size() - 1);
                EXPECT_EQ(dopo.front(), prima.at(1));
                ++provati[comando];
            } else {
                // "Duplica" greyed: the row "Aggiungi" made has no key yet.
                if (!duplicaOfferto)
                    continue;
                Usato();
                QTest::mouseClick(attivita->Voce(PannelloAttivita::Aggiungi), Qt::LeftButton);
                QTest::qWait(20);
                if (duplica->isEnabled())
                    continue;
                QWidget* fuoco = QApplication::focusWidget();
                ASSERT_TRUE(fuoco);
                const int riga = lista->currentIndex().row();
                ClicDallaFinestra(duplica);
                QTest::qWait(20);
                EXPECT_EQ(QApplication::focusWidget(), fuoco) << QApplication::focusWidget()->metaObject()->className();
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q1 "));
                EXPECT_EQ(lista->currentIndex().row(), riga);
                if (auto* casella = qobject_cast<QLineEdit*>(fuoco))
                    EXPECT_TRUE(casella->text().contains(QStringLiteral("Q1"))) << casella->text().toStdString();
                ++provati[comando];
            }
        }
    }
    // Each command tried on several pages.
    for (const char* comando : {"Duplica", "Ctrl+S", "F9", "riga rifiutata", "Duplica spento"})
        EXPECT_GE(provati[comando], 2) << comando;
}

// Every list page, the shown element edited: "Aggiungi" or "Duplica" clicked
// and a whole row typed at once, as a consultant does. Nothing is asked, the
// edited element is kept, every key lands in the new element.
TEST_F(RecordMostrato, AggiungiEDuplicaConElementoModificatoETastiSubito)
{
    AggiungiEDuplicaConTastiSubito();
}

// The same on the sub-units' page, which the procedure that lists sub-units
// shows.
TEST_F(RecordMostrato, SubalterniAggiungiConElementoModificatoETastiSubito)
{
    lombardia = true;
    AggiungiEDuplicaConTastiSubito();
}

void RecordMostrato::AggiungiEDuplicaConTastiSubito()
{
    std::set<QString> viste;
    int n = 0, tenuti = 0, fermati = 0;
    for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
        if (voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second || !Percorsa(voce.form))
            continue;
        for (const int azione : {PannelloAttivita::Aggiungi, PannelloAttivita::Duplica}) {
            SCOPED_TRACE(voce.form.toStdString() + (azione == PannelloAttivita::Aggiungi ? " / Aggiungi" : " / Duplica"));
            frmMain& f = ApriSeUsato();
            auto* pagina = qobject_cast<PaginaInput*>(MostraPagina(f, voce));
            if (!pagina || !Lista(*pagina))
                break;
            // A list command the list does not offer now runs nothing.
            if (!Attivita(*pagina)->Voce(azione)->isEnabled() || !Attivita(*pagina)->Voce(azione)->isVisibleTo(Attivita(*pagina)))
                continue;
            const auto [e, campo] = CampoDaScrivere(pagina, voce.form);
            ASSERT_TRUE(e);
            Domande.clear();
            Usato();
            const QByteArray modificato = Scrivi(e, campo, ++n);
            f.MSG().ClearReportlist();
            const int righe = Lista(*pagina)->model()->rowCount();
            QTest::mouseClick(Attivita(*pagina)->Voce(azione), Qt::LeftButton);
            // Within the longest code a sub-unit takes.
            const QString riga = (lombardia ? QStringLiteral("S%1 C tes") : QStringLiteral("Nuova %1 C tes")).arg(n);
            ASSERT_TRUE(QApplication::focusWidget());
            TastiAlFuoco(riga);
            QTest::qWait(20);
            EXPECT_TRUE(Domande.empty()) << Domande.front().markup.toStdString();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            if (FermatoSulCampo(f) || (f.MSG().NumeroRighe() > 0 && Lista(*pagina)->model()->rowCount() == righe)) {
                // The edited element refused by its page's check (a record of
                // the fixture the page cannot take as it is, its component in
                // no archive): no new row, the refusal told, the caret on the
                // refused field, which got the keys.
                EXPECT_GT(f.MSG().NumeroRighe(), 0);
                ++fermati;
                EXPECT_EQ(Lista(*pagina)->model()->rowCount(), righe);
                // A refused box the keys can go into holds them.
                if (auto* rifiutato = qobject_cast<QLineEdit*>(f.focusWidget()))
                    EXPECT_TRUE(rifiutato->text().contains(riga)) << rifiutato->text().toStdString();
                continue;
            }
            ++tenuti;
            // The new element is shown, with every key typed.
            EXPECT_EQ(Lista(*pagina)->model()->rowCount(), righe + 1);
            auto* casella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(casella) << "the keys went to " << QApplication::focusWidget()->metaObject()->className();
            EXPECT_TRUE(casella->text().contains(riga)) << casella->text().toStdString();
            // The edited element stays as typed.
            EXPECT_TRUE(ProgettoInMemoria().contains(modificato));
        }
    }
    if (lombardia) {
        // "Aggiungi" (the page offers no "Duplica"), its sub-unit kept.
        EXPECT_EQ(n, 1);
        EXPECT_EQ(tenuti, 1);
    } else {
        EXPECT_GT(n, 10);
        EXPECT_GT(tenuti, fermati);
    }
}

// F9 with the caret in a field of the second element on the opaque and
// transparent pages (the area, the number of windows): the same element
// stays shown under the caret, with its own value, and the list does not go
// back to its first row.
TEST_F(RecordMostrato, F9ConIlCursoreNelCampoTieneLElementoMostrato)
{
    for (const auto& [comando, nome] : {std::pair{156, "txtSuperficie"}, {157, "txtNumeroSerramenti"}}) {
        SCOPED_TRACE(comando);
        frmMain& f = Apri();
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        // The zone is read again for the alignment, as in a user's F9.
        f.Contesto().DocOpzioni.GetChildWithTag(QStringLiteral("Calcolo"))
            .UpdateChildContent(QStringLiteral("Esegui_Allineamento"), QStringLiteral("True"));
        auto* pagina = PaginaDelComando(f, comando);
        ASSERT_TRUE(pagina);
        QAbstractItemView* lista = Lista(*pagina);
        ASSERT_TRUE(lista);
        if (lista->model()->rowCount() < 2)
            QTest::mouseClick(Attivita(*pagina)->Voce(PannelloAttivita::Duplica), Qt::LeftButton);
        ASSERT_GE(lista->model()->rowCount(), 2);
        CliccaRiga(lista, 1);
        ASSERT_EQ(lista->currentIndex().row(), 1);
        QLineEdit* e = CampoDellaPagina(pagina, Campo{nome});
        ASSERT_TRUE(e);
        const QString valore = e->text();
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), e);
        f.MSG().ClearReportlist();
        QTest::keyClick(e, Qt::Key_F9);
        // The run read the zone again (the fixture's window component is in
        // no archive, so that run stops at its alignment, after the read).
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(lista->currentIndex().row(), 1);
        // The caret where it was (the window's own focus: a progress window
        // may have taken the activation meanwhile).
        EXPECT_EQ(f.focusWidget(), e);
        EXPECT_EQ(e->text(), valore);
        // The next keys edit the element shown, which is still the second.
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_1);
        EXPECT_EQ(e->text(), valore + u'1');
        EXPECT_EQ(lista->currentIndex().row(), 1);
    }
}

// A value changed after a calculation, on every page of the table, with the
// page's OK or left for the command to confirm: the next F9 calculates with
// it and the file saved after it holds it. The first run wrote the zone and
// left its envelope's mark, so the second one writes the envelope again only
// for a change of its pages' values. The same walk with the envelope taken
// as unchanged whatever its pages hold must lose the value on the envelope's
// pages, and there only, so that no case passes by accident.
TEST_F(RecordMostrato, UnValoreCambiatoDopoIlCalcoloEntraNelCalcoloENelFile)
{
    const std::set<QString> pagineInvolucro{
        QString(mPagine::InvolucroOpaco), QString(mPagine::InvolucroTrasparente), QString(mPagine::PontiTermici),
        QString(mPagine::Pavimenti),      QString(mPagine::CapacitaTermica),      QString(mPagine::AmbientiNonClimatizzati),
        QString(mPagine::EdificiAdiacenti)};
    // Two projects: this table's, whose hand-written envelope has elements
    // its pages refuse, and the two-zone project of the end-to-end tests,
    // whose elements pass; each page is walked on both.
    const std::function<frmMain&()> progetti[] = {
        [this]() -> frmMain& { return Apri(); },
        [this]() -> frmMain& {
            const QString copia = Documenti() + QStringLiteral("/due_zone.xml");
            const XmlNode doc = XmlNode::NuovoDocumento();
            EXPECT_TRUE(doc.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../e2e/fixtures/due_zone.xml")));
            if (!doc.HasChildWithTag(QStringLiteral("Config")))
                ModuloA::ScriviConfig(doc, QString::fromLatin1(ContestoApplicazione::Versione));
            EXPECT_TRUE(doc.SaveXml(copia));
            frmMain& f = ApriNellaFinestra(copia);
            f.activateWindow();
            QApplication::setActiveWindow(&f);
            (void)QTest::qWaitForWindowActive(&f, 1000);
            return f;
        },
    };
    // A command's key to the widget with the focus; with none (after a
    // button, a run's progress window) the command from the menu. A key
    // reaches the window's shortcuts only from a widget of the window while
    // it is active: a focus left in another window (the activation the last
    // run's progress window gives back comes from the window system later)
    // is waited out, else the command comes from the menu.
    const auto Comando = [](frmMain& f, Qt::Key tasto, Qt::KeyboardModifiers modificatori, int comando) {
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco && fuoco->window() != &f) {
            (void)QTest::qWaitForWindowActive(&f, 1000);
            fuoco = QApplication::focusWidget();
        }
        if (fuoco && fuoco->window() == &f && f.isActiveWindow())
            QTest::keyClick(fuoco, tasto, modificatori);
        else
            f.Ribbon().Azione(comando)->trigger();
        QCoreApplication::processEvents();
    };
    // Per page and way of confirming (OK or not): whether the value is in
    // the calculation's input, whether it is in the file saved after it.
    using Chiave = std::pair<QString, bool>;
    std::map<Chiave, std::pair<bool, bool>> tenuti;
    std::map<Chiave, std::pair<bool, bool>> senzaSegno;
    int n = 0;
    for (const bool sempreUguale : {false, true}) {
        const QScopedValueRollback<bool> forza(ModuloB::InvolucroSempreUguale, sempreUguale);
        auto& esiti = sempreUguale ? senzaSegno : tenuti;
        for (const auto& apri : progetti) {
            std::set<QString> viste;
            for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
                if (voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second || FuoriDalProgetto(voce.form))
                    continue;
                frmMain* f = &apri();
                // Without the alignment the run leaves the pages as they are,
                // and the zone it wrote stands for the next one.
                f->Contesto().DocOpzioni.GetChildWithTag(QStringLiteral("Calcolo"))
                    .UpdateChildContent(QStringLiteral("Esegui_Allineamento"), QStringLiteral("False"));
                for (const bool ok : {true, false}) {
                    if (esiti.count({voce.form, ok}))
                        continue;
                    SCOPED_TRACE(voce.form.toStdString() + (ok ? " / OK" : " / senza OK")
                                 + (sempreUguale ? " / involucro sempre uguale" : ""));
                    auto* pagina = qobject_cast<PaginaInput*>(MostraPagina(*f, voce));
                    if (!pagina)
                        break;
                    f->MSG().ClearReportlist();
                    Comando(*f, Qt::Key_F9, {}, 50008);
                    // The run wrote the current zone (only then can its
                    // envelope be taken as it stands), unless it stopped on a
                    // record the shown page refuses.
                    if (!f->ProgettoAperto().UltimoInvolucro) {
                        EXPECT_TRUE(FermatoConMessaggio(*f, *pagina, 0)) << shell_test::Messaggi(*f);
                        break;
                    }
                    pagina = qobject_cast<PaginaInput*>(MostraPagina(*f, voce));
                    const auto [e, campo] = CampoDaScrivere(pagina, voce.form);
                    if (!e)
                        break;
                    Domande.clear();
                    const QByteArray atteso = Scrivi(e, campo, ++n);
                    if (ok) {
                        QPushButton* salva = pagina->crnPulsanti() ? pagina->crnPulsanti()->btnSalva : nullptr;
                        if (!salva || !salva->isEnabled())
                            continue;
                        QTest::mouseClick(salva, Qt::LeftButton);
                        // The page refused its element: nothing confirmed.
                        if (FermatoConMessaggio(*f, *pagina, 0))
                            break;
                    }
                    f->MSG().ClearReportlist();
                    Comando(*f, Qt::Key_F9, {}, 50008);
                    if (FermatoConMessaggio(*f, *pagina, 0))
                        break;
                    const bool calcolo = f->Contesto().DocProgetto.GetXml().toUtf8().contains(atteso);
                    Comando(*f, Qt::Key_S, Qt::ControlModifier, 50003);
                    const bool file = LeggiFile(f->ProgettoAperto().PercorsoProgetto).contains(atteso);
                    esiti[{voce.form, ok}] = {calcolo, file};
                    if (!sempreUguale) {
                        EXPECT_TRUE(calcolo) << "typed " << atteso.toStdString() << "; " << shell_test::Messaggi(*f);
                        EXPECT_TRUE(file) << "typed " << atteso.toStdString();
                    }
                }
            }
        }
    }
    // Every envelope page was walked both ways, on one project or the other.
    for (const QString& nome : pagineInvolucro)
        for (const bool ok : {true, false})
            EXPECT_EQ(tenuti.count({nome, ok}), 1u) << nome.toStdString() << (ok ? " / OK" : " / senza OK");
    EXPECT_GT(tenuti.size(), pagineInvolucro.size() * 2);
    // Taken as unchanged, the envelope loses the value both in the run and
    // in the file; every other page keeps it, its section being written
    // again at every run.
    for (const auto& [chiave, esito] : tenuti) {
        SCOPED_TRACE(chiave.first.toStdString() + (chiave.second ? " / OK" : " / senza OK"));
        const auto senza = senzaSegno.find(chiave);
        ASSERT_NE(senza, senzaSegno.end());
        const bool involucro = pagineInvolucro.count(chiave.first) > 0;
        EXPECT_EQ(senza->second.first, !involucro);
        EXPECT_EQ(senza->second.second, !involucro);
    }
}

// The same on every page of a zone's or the plant's elements, with the caret
// in the field the tables above type into: F9 leaves the second element
// shown, and the caret in its field or out of the element's fields (a
// field the page refused, of the same element), never in the field of
// another element.
TEST_F(RecordMostrato, F9ConIlCursoreInOgniPaginaDiElementi)
{
    std::set<QString> viste;
    int provate = 0;
    for (const auto& voce : mMappaComandi::PagineAreaLavoro()) {
        if (voce.indirizzo.gruppo < 1 || voce.indirizzo.gruppo > 2 || !viste.insert(voce.form).second)
            continue;
        SCOPED_TRACE(voce.form.toStdString());
        frmMain& f = Apri();
        f.Contesto().DocOpzioni.GetChildWithTag(QStringLiteral("Calcolo"))
            .UpdateChildContent(QStringLiteral("Esegui_Allineamento"), QStringLiteral("True"));
        auto* pagina = qobject_cast<PaginaInput*>(MostraPagina(f, voce));
        if (!pagina || !Lista(*pagina))
            continue;
        QAbstractItemView* lista = Lista(*pagina);
        if (lista->model()->rowCount() < 2 && Attivita(*pagina)->Voce(PannelloAttivita::Duplica)->isEnabled())
            QTest::mouseClick(Attivita(*pagina)->Voce(PannelloAttivita::Duplica), Qt::LeftButton);
        if (lista->model()->rowCount() < 2)
            continue;
        CliccaRiga(lista, 1);
        ASSERT_EQ(lista->currentIndex().row(), 1);
        QLineEdit* e = CampoDaScrivere(pagina, voce.form).first;
        ASSERT_TRUE(e);
        const QString valore = e->text();
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), e);
        f.MSG().ClearReportlist();
        QTest::keyClick(e, Qt::Key_F9);
        ++provate;
        EXPECT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(lista->currentIndex().row(), 1) << shell_test::Messaggi(f);
        EXPECT_EQ(e->text(), valore);
        // The caret elsewhere (a field the page refused, or out of the
        // panel): still the same element, shown in the same row.
        if (f.focusWidget() != e)
            continue;
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_1);
        EXPECT_EQ(e->text(), valore + u'1');
        EXPECT_EQ(lista->currentIndex().row(), 1);
    }
    EXPECT_GE(provate, 8);
}

// The divider grid of the unheated spaces keeps its current cell through F9
// and Ctrl+S: the same space is shown again, and a key typed next lands in
// the cell the user was in, not in row 1's code.
TEST_F(RecordMostrato, LaGrigliaDeiDivisoriTieneLaCellaDopoF9ECtrlS)
{
    const struct
    {
        const char* nome;
        std::function<void(QWidget*)> tasti;
    } comandi[] = {
        {"F9", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F9); }},
        {"Ctrl+S", [](QWidget* w) { QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier); }},
    };
    for (const auto& comando : comandi) {
        SCOPED_TRACE(comando.nome);
        frmMain& f = Apri();
        QAbstractItemView* griglia = nullptr;
        ASSERT_NO_FATAL_FAILURE(AutorimessaConDivisore(f, griglia));
        // The whole divider confirmed, then the caret on row 2's area.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QModelIndex cella = griglia->model()->index(2, 2);
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
        ASSERT_EQ(griglia->currentIndex(), cella);
        ASSERT_EQ(QApplication::focusWidget(), griglia);
        f.MSG().ClearReportlist();
        comando.tasti(griglia);
        EXPECT_EQ(griglia->currentIndex().row(), 2) << shell_test::Messaggi(f);
        EXPECT_EQ(griglia->currentIndex().column(), 2);
        EXPECT_EQ(griglia->model()->index(1, 3).data().toString(), QLocale().toString(0.5, 'f', 3));
        EXPECT_EQ(griglia->model()->index(1, 0).data().toString(), QString());
    }
}

namespace {

// F9 and Ctrl+S, each giving what it wrote: the calculation's input, the file.
struct ComandoSullaCella
{
    const char* nome;
    std::function<QByteArray(frmMain&, QWidget*)> esegui;
};
const std::vector<ComandoSullaCella>& ComandiCheTengonoLaCella()
{
    static const std::vector<ComandoSullaCella> comandi = {
        {"F9",
         [](frmMain& f, QWidget* w) {
             QTest::keyClick(w, Qt::Key_F9);
             return f.Contesto().DocProgetto.GetXml().toUtf8();
         }},
        {"Ctrl+S",
         [](frmMain& f, QWidget* w) {
             QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
             return LeggiFile(f.ProgettoAperto().PercorsoProgetto);
         }},
    };
    return comandi;
}

} // namespace

// The adjacent building's grids keep their current cells through F9 and
// Ctrl+S as the divider grid of the unheated spaces does: a month typed and
// left open, or the area of the building's divider, reaches the calculation
// and the file, and the caret is still in that cell. The fixture's building
// has one divider, 10 m² x 0,5 W/m²K: 12 m² typed give Hia = 12 x 0,5 = 6 W/K.
TEST_F(RecordMostrato, LeGriglieDellEdificioAdiacenteTengonoLaCellaDopoF9ECtrlS)
{
    const auto& comandi = ComandiCheTengonoLaCella();
    const struct
    {
        const char* griglia;
        int riga, colonna;
        const char* tasti;
        QString mostrato; // the cell's text once confirmed
        const char* atteso;
    } celle[] = {
        {"gridTemperature", 0, 2, "17.5", QLocale().toString(17.5, 'f', 2), "mar=\"17.5\""},
        {"gridDivisori", 0, 2, "12", QLocale().toString(12.0, 'f', 2), "<Hia>6</Hia>"},
    };
    for (const auto& cella : celle)
        for (const auto& comando : comandi) {
            SCOPED_TRACE(std::string(cella.griglia) + " / " + comando.nome);
            frmMain& f = Apri();
            ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
            QWidget* pagina = nullptr;
            for (const auto& voce : mMappaComandi::PagineAreaLavoro())
                if (voce.form == QString(mPagine::EdificiAdiacenti))
                    pagina = MostraPagina(f, voce);
            ASSERT_TRUE(pagina);
            auto* griglia = pagina->findChild<QAbstractItemView*>(QString::fromLatin1(cella.griglia));
            ASSERT_TRUE(griglia);
            pagina->findChild<QScrollArea*>(QStringLiteral("vp"))->ensureWidgetVisible(griglia);
            const QModelIndex indice = griglia->model()->index(cella.riga, cella.colonna);
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(indice).center());
            ASSERT_EQ(griglia->currentIndex(), indice);
            // The keys typed and the editor left open: no Return, no Tab.
            TastiAlFuoco(QString::fromLatin1(cella.tasti));
            ASSERT_TRUE(EditorAperto(griglia));
            f.MSG().ClearReportlist();
            const QByteArray letto = comando.esegui(f, QApplication::focusWidget());
            EXPECT_TRUE(letto.contains(cella.atteso)) << shell_test::Messaggi(f);
            EXPECT_EQ(griglia->currentIndex(), indice) << shell_test::Messaggi(f);
            EXPECT_EQ(f.focusWidget(), griglia);
            EXPECT_EQ(indice.data().toString(), cella.mostrato);
        }
}

// The Emilia-Romagna documents' grids keep their current cells through F9
// and Ctrl+S as the adjacent building's do: a cell typed and left open (a
// recommendation's type and its payback years on the certificate, a
// generator's efficiency on the Law 10 report) reaches the calculation's
// input and the file as typed, the cell shows it, and the caret is still on
// it for the next key.
TEST_F(RecordMostrato, LeGriglieDegliElaboratiEmiliaRomagnaTengonoLaCellaDopoF9ECtrlS)
{
    emilia = true;
    const QChar decimale = SimboliLocale::Correnti().decimale;
    const auto& comandi = ComandiCheTengonoLaCella();
    const struct
    {
        int comandoPagina; // the "Elaborati" tab's button
        QLatin1StringView pagina;
        const char* griglia;
        int riga, colonna;
        QString tasti;
        QString mostrato; // the cell's text, as the file keeps it
    } celle[] = {
        {602, mPagine::EmiliaRomagna, "gridRaccomandazioni", 0, 0, QStringLiteral("Cappotto termico"),
         QStringLiteral("Cappotto termico")},
        // The decimal separator's key typed as "." gives the locale's.
        {602, mPagine::EmiliaRomagna, "gridRaccomandazioni", 0, 1, QStringLiteral("12.5"),
         QStringLiteral("12") + decimale + u'5'},
        {606, mPagine::Lex10Emilia, "vs5bEta100", 0, 1, QStringLiteral("93,4 %"), QStringLiteral("93,4 %")},
    };
    for (const auto& cella : celle)
        for (const auto& comando : comandi) {
            SCOPED_TRACE(std::string(cella.griglia) + " / " + std::to_string(cella.colonna) + " / " + comando.nome);
            frmMain& f = Apri();
            PaginaInput* pagina = MostraElaborato(f, cella.comandoPagina, cella.pagina);
            ASSERT_TRUE(pagina);
            auto* griglia = pagina->findChild<QAbstractItemView*>(QString::fromLatin1(cella.griglia));
            ASSERT_TRUE(griglia && griglia->isVisible());
            pagina->vp()->ensureWidgetVisible(griglia);
            const QModelIndex indice = griglia->model()->index(cella.riga, cella.colonna);
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(indice).center());
            ASSERT_EQ(griglia->currentIndex(), indice);
            // The keys typed and the editor left open: no Return, no Tab.
            TastiAlFuoco(cella.tasti);
            ASSERT_TRUE(EditorAperto(griglia));
            f.MSG().ClearReportlist();
            const QByteArray letto = comando.esegui(f, QApplication::focusWidget());
            EXPECT_TRUE(letto.contains(QByteArray('>' + cella.mostrato.toUtf8() + '<'))) << shell_test::Messaggi(f);
            EXPECT_EQ(griglia->currentIndex(), indice) << shell_test::Messaggi(f);
            EXPECT_EQ(f.focusWidget(), griglia);
            EXPECT_EQ(indice.data().toString(), cella.mostrato);
        }
}

// A cell typed out of its range and left open, on a page that waits for no
// OK as on a list page: each command closes it into the cell, which keeps
// the text marked, and stops there (the page still shown, the caret on the
// cell, nothing saved), instead of going on with the refused value in the
// grid for the project to take. An obstruction's azimuth lies within
// -180..180°, a load factor within 0..1, a month's temperature below 100 °C.
TEST_F(RecordMostrato, UnaCellaRifiutataFermaOgniComando)
{
    const struct
    {
        QLatin1StringView pagina;
        int preparazione; // of PreparazioniDellaPagina
        const char* griglia;
        int riga, colonna;
        const char* tasti;
    } celle[] = {
        {mPagine::ST, 0, "rptOstruzioni", 0, 0, "200"},
        {mPagine::GeneratoreRiscaldamento, 0, "GridFC", 0, 3, "1.5"},
        {mPagine::EdificiAdiacenti, 0, "gridTemperature", 0, 2, "150"},
    };
    for (const auto& cella : celle)
        for (const Comando& comando : Comandi()) {
            const std::string nome = comando.nome;
            if (nome != "F9" && nome != "Ctrl+S" && nome != "altra pagina" && nome != "scheda di un'altra pagina"
                && nome != "Salva con nome")
                continue;
            SCOPED_TRACE(std::string(cella.pagina.data()) + " / " + cella.griglia + " / " + nome);
            frmMain& f = Apri();
            PaginaInput* pagina = nullptr;
            for (const auto& voce : mMappaComandi::PagineAreaLavoro())
                if (voce.form == cella.pagina)
                    pagina = qobject_cast<PaginaInput*>(MostraPagina(f, voce));
            ASSERT_TRUE(pagina);
            const std::vector<Preparazione> preparazioni = PreparazioniDellaPagina(cella.pagina);
            if (const auto& prepara = preparazioni.at(std::size_t(cella.preparazione)).prepara)
                prepara(*this, *pagina);
            auto* griglia = pagina->findChild<QAbstractItemView*>(QString::fromLatin1(cella.griglia));
            ASSERT_TRUE(griglia && griglia->isVisible());
            pagina->vp()->ensureWidgetVisible(griglia);
            const QModelIndex indice = griglia->model()->index(cella.riga, cella.colonna);
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(indice).center());
            ASSERT_EQ(griglia->currentIndex(), indice);
            TastiAlFuoco(QString::fromLatin1(cella.tasti));
            ASSERT_TRUE(EditorAperto(griglia));
            const QByteArray file = LeggiFile(f.ProgettoAperto().PercorsoProgetto);
            f.MSG().ClearReportlist();
            (void)comando.esegui(*this, f, *pagina);
            EXPECT_TRUE(pagina->isVisible()) << shell_test::Messaggi(f);
            EXPECT_EQ(f.focusWidget(), griglia) << shell_test::Messaggi(f);
            EXPECT_EQ(griglia->currentIndex(), indice);
            // The text as typed, the decimal separator's key shown as the locale's.
            EXPECT_EQ(indice.data().toString(),
                      QString::fromLatin1(cella.tasti).replace(u'.', SimboliLocale::Correnti().decimale));
            EXPECT_TRUE(FermatoConMessaggio(f, *pagina, 0)) << shell_test::Messaggi(f);
            EXPECT_EQ(LeggiFile(f.ProgettoAperto().PercorsoProgetto), file);
        }
}

// The dialogs of the input pages that hold a grid and an OK show, pick or
// tick in it: none has a cell the user types into, so no typed cell can be
// lost to their OK. Every cell is clicked and given a figure and F2, as a
// user trying to type into it does: no editor opens. A grid made editable
// in one of them fails here: its OK must close the open editor into its cell
// first (`PaginaInput::ChiudiCellaAperta`), and the dialog join a table of
// typed cells kept by OK.
TEST_F(RecordMostrato, IDialoghiConGrigliaNonHannoCelleDaScrivere)
{
    const struct
    {
        const char* nome;
        std::function<QDialog*(frmMain&)> crea;
    } dialoghi[] = {
        {"frmQuoteMillesimali", [](frmMain& f) { return new frmQuoteMillesimali(f.ProgettoAperto(), &f); }},
        {"frmOrientamentoZona",
         [](frmMain& f) {
             auto* d = new frmOrientamentoZona(f.ProgettoAperto(), &f);
             d->ImpostaAzione(frmOrientamentoZona::AzioneDuplicazione, QStringLiteral("Copia"));
             return d;
         }},
        {"frmOrdinaZone", [](frmMain& f) { return new frmOrdinaZone(f.ProgettoAperto(), &f); }},
        {"frmImportExportStru",
         [](frmMain& f) {
             return new frmImportExportStru(f.Contesto(), QStringLiteral("Importazione"), f.Contesto().DocArchivioStrutture,
                                            &f);
         }},
    };
    frmMain& f = Apri();
    int celle = 0;
    for (const auto& dialogo : dialoghi) {
        SCOPED_TRACE(dialogo.nome);
        std::unique_ptr<QDialog> d(dialogo.crea(f));
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d.get());
        (void)QTest::qWaitForWindowActive(d.get(), 1000);
        for (QAbstractItemView* griglia : d->findChildren<QAbstractItemView*>()) {
            if (!griglia->isVisible())
                continue;
            QAbstractItemModel* m = griglia->model();
            for (int r = 0; r < std::min(m->rowCount(), 12); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex cella = m->index(r, c);
                    const QRect posto = griglia->visualRect(cella);
                    if (posto.isEmpty())
                        continue;
                    ++celle;
                    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, posto.center());
                    QTest::keyClick(griglia, Qt::Key_5);
                    QTest::keyClick(griglia, Qt::Key_F2);
                    EXPECT_FALSE(griglia->indexWidget(griglia->currentIndex()))
                        << griglia->objectName().toStdString() << " row " << r << " column " << c;
                    EXPECT_FALSE(m->flags(cella) & Qt::ItemIsEditable && griglia->editTriggers() != QAbstractItemView::NoEditTriggers)
                        << griglia->objectName().toStdString() << " row " << r << " column " << c;
                }
        }
        d->reject();
    }
    // The zones' order and the orientation's preview show the fixture's zones.
    EXPECT_GT(celle, 10);
}

// Pictures for a look under a real display (BRX_SCHERMATE names the folder):
// "Aggiungi" and typing on the project's components and the opaque elements
// with the shown element edited, and F9 with the caret in a field.
TEST_F(RecordMostrato, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    for (const auto& [comando, nome] : {std::pair{104, "strutture_progetto"}, {156, "opachi"}}) {
        frmMain& f = Apri();
        auto* pagina = PaginaDelComando(f, comando);
        QTest::qWait(100);
        ASSERT_TRUE(pagina);
        QLineEdit* e = CampoDellaPagina(pagina, Campo{"txtDescrizione"});
        ASSERT_TRUE(e);
        Scrivi(e, Campo{"txtDescrizione"}, 1);
        QTest::mouseClick(Attivita(*pagina)->Voce(PannelloAttivita::Aggiungi), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NUOVO1"));
        QTest::qWait(200);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/aggiungi_%1.png").arg(QLatin1String(nome))));
    }
    // F9 with the caret in the area of the second wall, the number of the
    // second window: the same element stays shown under the caret.
    for (const auto& [comando, nome] : {std::pair{156, "txtSuperficie"}, {157, "txtNumeroSerramenti"}}) {
        frmMain& f = Apri();
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        f.Contesto().DocOpzioni.GetChildWithTag(QStringLiteral("Calcolo"))
            .UpdateChildContent(QStringLiteral("Esegui_Allineamento"), QStringLiteral("True"));
        auto* pagina = PaginaDelComando(f, comando);
        QTest::qWait(100);
        ASSERT_TRUE(pagina);
        QAbstractItemView* lista = Lista(*pagina);
        ASSERT_TRUE(lista);
        if (lista->model()->rowCount() < 2)
            QTest::mouseClick(Attivita(*pagina)->Voce(PannelloAttivita::Duplica), Qt::LeftButton);
        CliccaRiga(lista, 1);
        QLineEdit* e = CampoDellaPagina(pagina, Campo{nome});
        ASSERT_TRUE(e);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        QTest::keyClick(e, Qt::Key_F9);
        QTest::qWait(300);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/f9_%1.png").arg(comando)));
    }
}

// Pictures for a look under a real display (BRX_SCHERMATE names the folder):
// "Duplica" on the opaque elements with the caret in the area, then a code
// typed at once; a divider cell of the unheated spaces typed and F9 with its
// editor still open.
TEST_F(RecordMostrato, SchermateDuplicaEGriglia)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    {
        frmMain& f = Apri();
        auto* pagina = PaginaDelComando(f, 156);
        ASSERT_TRUE(pagina);
        QLineEdit* e = CampoDellaPagina(pagina, Campo{"txtSuperficie"});
        ASSERT_TRUE(e);
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        QTest::mouseClick(Attivita(*pagina)->Voce(PannelloAttivita::Duplica), Qt::LeftButton);
        QTest::qWait(50);
        TastiAlFuoco(QStringLiteral("NUOVO1"));
        QTest::qWait(200);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/duplica_opachi.png")));
    }
    {
        frmMain& f = Apri();
        QAbstractItemView* griglia = nullptr;
        // Its U still in the open editor when F9 comes.
        ASSERT_NO_FATAL_FAILURE(AutorimessaConDivisore(f, griglia));
        QTest::qWait(100);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/griglia_divisori_prima_f9.png")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QTest::qWait(300);
        EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/griglia_divisori_dopo_f9.png")));
        EXPECT_EQ(griglia->model()->index(1, 3).data().toString(), QLocale().toString(0.5, 'f', 3));
        EXPECT_TRUE(shell_test::Messaggi(f).find("Controllo/Calcolo OK") != std::string::npos) << shell_test::Messaggi(f);
    }
}

// Pictures for a look under a real display (BRX_SCHERMATE names the folder):
// the adjacent building's March typed and F9 with its editor still open (the
// caret stays in March), and a month of the solar energy typed by hand and F9.
TEST_F(RecordMostrato, SchermateMesiEdificioAdiacenteESolare)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    const struct
    {
        QLatin1StringView pagina;
        const char* griglia;
        int colonna;
        const char* tasti;
        const char* file;
    } casi[] = {
        {mPagine::EdificiAdiacenti, "gridTemperature", 2, "17.5", "edificio_adiacente_f9.png"},
        {mPagine::ST, "rptInsManEnergia", 5, "812.5", "solare_f9.png"},
    };
    for (const auto& caso : casi) {
        frmMain& f = Apri();
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        PaginaInput* pagina = nullptr;
        for (const auto& voce : mMappaComandi::PagineAreaLavoro())
            if (voce.form == caso.pagina)
                pagina = qobject_cast<PaginaInput*>(MostraPagina(f, voce));
        ASSERT_TRUE(pagina);
        for (const Preparazione& p : PreparazioniDellaPagina(caso.pagina))
            if (p.prepara)
                p.prepara(*this, *pagina);
        auto* griglia = pagina->findChild<QAbstractItemView*>(QString::fromLatin1(caso.griglia));
        ASSERT_TRUE(griglia && griglia->isVisible());
        pagina->vp()->ensureWidgetVisible(griglia);
        const QModelIndex cella = griglia->model()->index(0, caso.colonna);
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
        TastiAlFuoco(QString::fromLatin1(caso.tasti));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QTest::qWait(300);
        EXPECT_EQ(griglia->currentIndex(), cella);
        EXPECT_TRUE(f.grab().save(cartella + u'/' + QString::fromLatin1(caso.file)));
    }
}

// Pictures for a look under a real display (BRX_SCHERMATE names the folder):
// a recommendation of the Emilia-Romagna certificate typed and Ctrl+S with
// the cell's editor still open (the caret stays in the cell).
TEST_F(RecordMostrato, SchermataRaccomandazioneEmiliaRomagnaCtrlS)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    emilia = true;
    frmMain& f = Apri();
    PaginaInput* pagina = MostraElaborato(f, 602, mPagine::EmiliaRomagna);
    ASSERT_TRUE(pagina);
    auto* griglia = pagina->findChild<QAbstractItemView*>(QStringLiteral("gridRaccomandazioni"));
    ASSERT_TRUE(griglia);
    pagina->vp()->ensureWidgetVisible(griglia);
    const QModelIndex cella = griglia->model()->index(1, 0);
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualRect(cella).center());
    TastiAlFuoco(QStringLiteral("Sostituzione serramenti"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(300);
    EXPECT_EQ(griglia->currentIndex(), cella);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/raccomandazione_emilia_ctrl_s.png")));
}

// A question with a choice is answered only by a choice: the keys typed on
// for the page (letters, a space, Enter) reach it and answer nothing, and it
// says so; no button is pressed for the user. A notice keeps its OK on Enter.
TEST(DomandaDeliberata, ITastiNonRispondono)
{
    shell_test::Applicazione();
    DialogoAttivita dialoghi(nullptr);
    DomandaDialogo domanda;
    domanda.titolo = QStringLiteral("BRX4700");
    domanda.markup = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina l'elemento selezionato. Continuare?");
    domanda.pulsanti = {{11, QStringLiteral("OK")}, {DialogoAttivita::IdAnnulla, QStringLiteral("Annulla")}};
    bool avvisato = false;
    QTimer::singleShot(0, [&avvisato] {
        QWidget* dialogo = QApplication::activeModalWidget();
        QApplication::setActiveWindow(dialogo);
        QWidget* fuoco = QApplication::focusWidget() ? QApplication::focusWidget() : dialogo;
        QTest::keyClicks(fuoco, QStringLiteral("C tes "));
        QTest::keyClick(fuoco, Qt::Key_Return);
        QApplication::processEvents();
        const auto* avviso = dialogo->findChild<QLabel*>(QStringLiteral("avvisoTasti"));
        avvisato = dialogo->isVisible() && avviso && avviso->isVisible();
        if (dialogo->isVisible())
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("pulsante2")), Qt::LeftButton);
    });
    EXPECT_EQ(dialoghi.Chiedi(domanda), DialogoAttivita::IdAnnulla);
    EXPECT_TRUE(avvisato);

    // Tab reaches a button; the space then presses it, deliberately.
    QTimer::singleShot(0, [] {
        QApplication::setActiveWindow(QApplication::activeModalWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(dialoghi.Chiedi(domanda), 11);

    QTimer::singleShot(0, [] {
        QApplication::setActiveWindow(QApplication::activeModalWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    domanda.pulsanti = {{1, QStringLiteral("OK")}};
    EXPECT_EQ(dialoghi.Chiedi(domanda), 1);
}
