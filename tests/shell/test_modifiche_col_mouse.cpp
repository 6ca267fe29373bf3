// Edits made with the mouse alone mark the project changed, as typed ones do:
// on every workspace page, from a just-saved project, a choice clicked in a
// list, a tick, a radio button, a number box's arrow, the wheel on a number
// box clicked into and a tick in an element grid. Closing the window then asks
// "Salvare le modifiche?"; before, some of these edits were lost without a
// question.

#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"
#include "pagine_percorse.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "shell/comandi_ribbon.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <set>

namespace {

const std::string kDove = "ModificheColMouse (tests/shell/test_modifiche_col_mouse.cpp)";

// The pages of the home, zone and plant tabs (the workspace's groups 0 to 2),
// each by its ribbon button, but these.
bool DelProgetto(const mPagine::DescrittorePagina& d)
{
    return d.posti.front().gruppo <= 2;
}
const shell_test::PaginaEsclusa kEscluse[] = {
    {mPagine::RiscAccumuloSolare, "il suo pulsante resta spento finché l'impianto solare non ha un accumulo, che "
                                  "il progetto completo non ha: il clic non la mostra"},
    {mPagine::GeneratoreACS, "il suo pulsante resta spento finché il generatore del riscaldamento non ne ha uno "
                             "dedicato all'ACS, che il progetto completo non ha: il clic non la mostra"},
};

void Clic(frmMain& f, int id)
{
    QAction* azione = f.Ribbon().Azione(id);
    ASSERT_NE(azione, nullptr) << id;
    azione->trigger();
    QApplication::processEvents();
}

bool Usabile(const QWidget* w)
{
    return w->isVisible() && w->isEnabled();
}

// The control's page, for the messages.
QString Dove(const QWidget* w)
{
    QString pagina;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const PaginaInput*>(p)) {
            pagina = p->metaObject()->className();
            break;
        }
    return pagina + QStringLiteral("::") + w->objectName() + QStringLiteral(" (") + w->metaObject()->className()
           + QStringLiteral(")");
}

// A mouse edit on a control: true when the control now holds another value.
// Null when the control is not one of its kind.
using Modifica = std::function<bool(QWidget*)>;

// Another enabled item of a list, -1 when none.
int AltraVoce(const QComboBox* c)
{
    if (c->isEditable() || c->count() < 2)
        return -1;
    for (int i = 0; i < c->count(); ++i)
        if (i != c->currentIndex() && (c->model()->flags(c->model()->index(i, 0)) & Qt::ItemIsEnabled))
            return i;
    return -1;
}

bool VoceCliccata(QWidget* w)
{
    auto* c = qobject_cast<QComboBox*>(w);
    const int voce = c ? AltraVoce(c) : -1;
    if (voce < 0)
        return false;
    const int prima = c->currentIndex();
    // The list opened with a click, the item clicked in its popup.
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    QApplication::processEvents();
    QAbstractItemView* vista = c->view();
    if (!vista->isVisible())
        return false;
    const QPoint punto = vista->visualRect(c->model()->index(voce, 0)).center();
    QMouseEvent moto(QEvent::MouseMove, punto, vista->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vista->viewport(), &moto);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
    if (vista->isVisible())
        c->hidePopup();
    return c->currentIndex() != prima;
}

// The wheel over a number box the user clicked into, the pointer still on it
// (a list never changes from the wheel).
bool RotellaSullaCasellaCliccata(QWidget* w)
{
    auto* s = qobject_cast<QAbstractSpinBox*>(w);
    if (!s || s->isReadOnly())
        return false;
    const QString prima = s->text();
    s->activateWindow();
    const QPoint punto(s->width() / 3, s->height() / 2);
    QWidget* sotto = s->childAt(punto) ? s->childAt(punto) : s;
    const QPoint locale = sotto->mapFrom(s, punto);
    QTest::mouseClick(sotto, Qt::LeftButton, {}, locale);
    QApplication::processEvents();
    for (int scatto : {120, -120}) {
        QWheelEvent rotella(punto, s->mapToGlobal(punto), QPoint(), QPoint(0, scatto), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &rotella);
        QApplication::processEvents();
        if (s->text() != prima)
            return true;
    }
    return false;
}

bool CaselaSpuntata(QWidget* w)
{
    auto* b = qobject_cast<QCheckBox*>(w);
    if (!b)
        return false;
    const bool prima = b->isChecked();
    // On the box, at the left of the caption.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QApplication::processEvents();
    return b->isChecked() != prima;
}

bool RiquadroSpuntato(QWidget* w)
{
    auto* g = qobject_cast<QGroupBox*>(w);
    if (!g || !g->isCheckable())
        return false;
    const bool prima = g->isChecked();
    // The tick of the group's title, where the style draws it.
    QStyleOptionGroupBox opzioni;
    opzioni.initFrom(g);
    opzioni.text = g->title();
    opzioni.lineWidth = 1;
    opzioni.textAlignment = Qt::Alignment(g->alignment());
    opzioni.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
    const QRect spunta = g->style()->subControlRect(QStyle::CC_GroupBox, &opzioni, QStyle::SC_GroupBoxCheckBox, g);
    QTest::mouseClick(g, Qt::LeftButton, {}, spunta.center());
    QApplication::processEvents();
    return g->isChecked() != prima;
}

bool FrecciaDellaCasella(QWidget* w)
{
    auto* s = qobject_cast<QAbstractSpinBox*>(w);
    if (!s || s->isReadOnly())
        return false;
    const QString prima = s->text();
    // The up arrow at the right of the box, the down one when it cannot step up.
    for (int y : {s->height() / 4, s->height() * 3 / 4}) {
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 4, y));
        QApplication::processEvents();
        if (s->text() != prima)
            return true;
    }
    return false;
}

// A task of an element list clicked with a row of its grid clicked first:
// true when the grid has another number of rows.
bool Attivita(QWidget* w, int numero)
{
    auto* pannello = qobject_cast<PannelloAttivita*>(w);
    if (!pannello || !pannello->Visibile(numero))
        return false;
    GrigliaElementi* griglia = nullptr;
    for (QWidget* p = pannello->parentWidget(); p && !griglia; p = p->parentWidget())
        for (GrigliaElementi* g : p->findChildren<GrigliaElementi*>())
            if (Usabile(g)) {
                griglia = g;
                break;
            }
    if (!griglia)
        return false;
    QAbstractItemView* vista = griglia->Vista();
    const int prima = vista->model()->rowCount();
    if (prima > 0) {
        const QRect cella = vista->visualRect(vista->model()->index(0, vista->model()->columnCount() - 1));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, cella.center());
        QApplication::processEvents();
    }
    QToolButton* voce = pannello->Voce(numero);
    if (!voce || !Usabile(voce))
        return false;
    QTest::mouseClick(voce, Qt::LeftButton, {}, voce->rect().center());
    QApplication::processEvents();
    return vista->model()->rowCount() != prima;
}

struct Gesto
{
    const char* nome;
    std::function<QList<QWidget*>(QWidget*)> controlli;
    Modifica modifica;
};

template <typename T>
QList<QWidget*> Tutti(QWidget* pagina)
{
    QList<QWidget*> l;
    for (T* w : pagina->findChildren<T*>())
        if (Usabile(w))
            l << w;
    return l;
}

const std::vector<Gesto>& Gesti()
{
    static const std::vector<Gesto> gesti = {
        {"VoceCliccataNellaLista", Tutti<QComboBox>, VoceCliccata},
        {"RotellaSullaCasellaNumericaCliccata", Tutti<QAbstractSpinBox>, RotellaSullaCasellaCliccata},
        {"CasellaSpuntata", Tutti<QCheckBox>, CaselaSpuntata},
        {"RiquadroSpuntato", Tutti<QGroupBox>, RiquadroSpuntato},
        {"FrecciaDellaCasellaNumerica", Tutti<QAbstractSpinBox>, FrecciaDellaCasella},
        {"AggiungiNellElenco", Tutti<PannelloAttivita>, [](QWidget* w) { return Attivita(w, PannelloAttivita::Aggiungi); }},
        {"DuplicaNellElenco", Tutti<PannelloAttivita>, [](QWidget* w) { return Attivita(w, PannelloAttivita::Duplica); }},
    };
    return gesti;
}

class ModificheColMouse : public shell_test::AmbienteShell, public ::testing::WithParamInterface<Gesto>
{
protected:
    frmMain& ApriProgetto()
    {
        frmMain& f = Avvia();
        percorso_ = Documenti() + QStringLiteral("/Progetto.xml");
        shell_test::CopiaProgettoCompleto(percorso_);
        f.EseguiComando(mComandiRibbon::IdFileRecente, percorso_);
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso_);
        Salva(f);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
        return f;
    }

    // Ctrl+S where the focus is. An element edited in its panel is stored
    // first; one its page refuses stops the save, and is dropped with the
    // page's "Ripristina" before saving again, as a user would.
    void Salva(frmMain& f)
    {
        Domande.clear();
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : &f, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        if (!f.ProgettoAperto().ProgettoModificato)
            return;
        for (PaginaInput* pagina : f.findChildren<PaginaInput*>())
            if (pagina->ModificheDaConfermare()) {
                QPushButton* ripristina = pagina->crnPulsanti()->btnRipristina;
                EXPECT_TRUE(Usabile(ripristina)) << pagina->metaObject()->className() << ": \"Ripristina\" spento";
                QTest::mouseClick(ripristina, Qt::LeftButton, {}, ripristina->rect().center());
                QApplication::processEvents();
            }
        w = QApplication::focusWidget();
        QTest::keyClick(w ? w : &f, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }

    QString percorso_;
};

} // namespace

TEST_P(ModificheColMouse, SegnanoIlProgettoModificato)
{
    frmMain& f = ApriProgetto();
    const Gesto& gesto = GetParam();
    int modifiche = 0;
    std::string ultima;
    ASSERT_TRUE(shell_test::EscluseDelRegistro(DelProgetto, kEscluse, kDove));
    for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(DelProgetto, kEscluse)) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        const int id = p.comando;
        // The last page's edit saved before leaving it: one its page refuses
        // would keep the window on that page.
        if (f.ProgettoAperto().ProgettoModificato)
            Salva(f);
        Clic(f, id);
        const QWidget* mostrata = f.FormCreata(p.nome);
        ASSERT_TRUE(mostrata && mostrata->isVisible()) << "il pulsante non mostra la pagina";
        std::set<QWidget*> visti;
        for (PaginaInput* pagina : f.findChildren<PaginaInput*>()) {
            // The project's pages; the archives' editors keep their own flag.
            if (!pagina->isVisible() || !pagina->SegnalaModifica)
                continue;
            // Each control once, the first of the page that changes.
            for (QWidget* w : gesto.controlli(pagina)) {
                if (!visti.insert(w).second)
                    continue;
                if (f.ProgettoAperto().ProgettoModificato)
                    Salva(f);
                if (f.ProgettoAperto().ProgettoModificato) {
                    ADD_FAILURE() << "pagina " << id << ": il salvataggio non riesce";
                    break;
                }
                if (!Usabile(w) || !gesto.modifica(w))
                    continue;
                ++modifiche;
                ultima = Dove(w).toStdString();
                EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato)
                    << "pagina " << id << ": " << Dove(w).toStdString() << " cambiato col mouse non segna il progetto";
                break;
            }
        }
    }
    EXPECT_GT(modifiche, 0) << "nessun controllo del genere nelle pagine";
    if (!f.ProgettoAperto().ProgettoModificato)
        return;
    // The window closed with the X asks about the changes.
    Domande.clear();
    Risposte.clear();
    f.MSG().ClearReportlist();
    EXPECT_FALSE(f.close());
    ASSERT_FALSE(Domande.empty()) << "ultima modifica: " << ultima << "\n" << shell_test::Messaggi(f);
    EXPECT_TRUE(Domande.back().markup.contains(QStringLiteral("Salvare le modifiche"))) << Domande.back().markup.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gesti, ModificheColMouse, ::testing::ValuesIn(Gesti()),
                         [](const ::testing::TestParamInfo<Gesto>& i) { return std::string(i.param.nome); });
