// The window finds its pages, and a page its panels' checkers, among those
// alive rather than by walking its widgets: the lists must hold what a walk
// finds, in the walk's order (the first refusal named rests on it). Every
// workspace page of the page table is brought forward in one window with a
// complete project; each row of its grids is shown (a component shown makes
// the editors its kind needs), each kind of component and each method of a
// generator is chosen (parts made when first needed), and each list adds,
// copies and deletes an element; after each step the lists are compared with
// a walk.

#include "aiuti_progetto_completo.h"
#include "pagine_percorse.h"

#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/verificatore_campi.h"
#include "shell/ui/dialogo_attivita.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every workspace page of the table with a command to bring it forward.
std::vector<shell_test::PaginaPercorsa> TutteLePagine()
{
    return shell_test::PagineDaPercorrere([](const mPagine::DescrittorePagina&) { return true; }, {});
}

// What a walk of the page's children finds: its own checker first, then
// those of its panels in this window (a dialog's are its own).
QList<VerificatoreCampi*> VerificatoriPercorsi(const PaginaInput& pagina)
{
    QList<VerificatoreCampi*> v{&pagina.Verificatore()};
    for (VerificatoreCampi* c : pagina.findChildren<VerificatoreCampi*>())
        if (const auto* w = qobject_cast<const QWidget*>(c->parent());
            c != &pagina.Verificatore() && w && w->window() == pagina.window())
            v.append(c);
    return v;
}

class PagineVive : public shell_test::AmbienteShell
{
protected:
    // The lists against a walk, after `passo` on the page `nome`.
    void Confronta(frmMain& f, const QString& nome, const char* passo)
    {
        SCOPED_TRACE(nome.toStdString() + ": " + passo);
        const QList<PaginaInput*> percorse = f.findChildren<PaginaInput*>();
        EXPECT_EQ(PaginaInput::PagineSotto(&f), percorse);
        for (VerificatoreCampi* c : f.findChildren<VerificatoreCampi*>())
            EXPECT_NE(std::find(VerificatoreCampi::Vivi().begin(), VerificatoreCampi::Vivi().end(), c),
                      VerificatoreCampi::Vivi().end());
        for (PaginaInput* p : percorse)
            if (p->isVisible())
                EXPECT_EQ(p->Verificatori(), VerificatoriPercorsi(*p)) << p->metaObject()->className();
    }
};

TEST_F(PagineVive, OgniPaginaTrovaLePagineEIVerificatoriCheUnPercorsoTrova)
{
    const QString percorso = Documenti() + QStringLiteral("/Alloggio.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    f.EseguiComando(35003, percorso);
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    Confronta(f, QStringLiteral("progetto aperto"), "apertura");
    const std::vector<shell_test::PaginaPercorsa> pagine = TutteLePagine();
    ASSERT_FALSE(pagine.empty());
    for (const shell_test::PaginaPercorsa& pagina : pagine) {
        f.EseguiComando(pagina.comando);
        Confronta(f, pagina.nome, "pagina fatta");
        PaginaInput* inVista = nullptr;
        for (PaginaInput* p : f.findChildren<PaginaInput*>())
            if (p->isVisible() && !inVista)
                inVista = p;
        if (!inVista)
            continue;
        // Each row of each grid shown, as a click on it shows it.
        for (QAbstractItemView* v : inVista->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible() || qobject_cast<QComboBox*>(v->parentWidget()) || !v->model())
                continue;
            const QPointer<QAbstractItemView> vista(v);
            for (int r = 0; vista && r < vista->model()->rowCount(); ++r)
                vista->setCurrentIndex(vista->model()->index(r, 0));
        }
        Confronta(f, pagina.nome, "ogni riga mostrata");
        // The parts a page makes when first needed: a component's editors
        // of each kind, a generator's method pages.
        if (auto* strutture = qobject_cast<frmStrutture*>(inVista)) {
            shell_test::AggiungiSeVuoto(*strutture);
            for (int tipo = 0; tipo < strutture->cboComponente->count(); ++tipo) {
                strutture->cboComponente->setCurrentIndex(tipo);
                Confronta(f, pagina.nome, "tipo di componente scelto");
            }
        }
        if (auto* generatore = qobject_cast<frmGeneratore*>(inVista))
            for (int metodo = 0; metodo < generatore->cmbMetodoCalcolo->count(); ++metodo) {
                Risposte.push_back(DialogoAttivita::IdSi);
                generatore->cmbMetodoCalcolo->setCurrentIndex(metodo);
                Risposte.clear();
                Confronta(f, pagina.nome, "metodo scelto");
            }
        // An element added, copied and deleted, the question answered "Sì".
        for (GestoreElenco* g : inVista->findChildren<GestoreElenco*>()) {
            if (!g->Griglia()->isVisible())
                continue;
            g->AggiungiRiga();
            Confronta(f, pagina.nome, "elemento aggiunto");
            g->Duplica();
            Confronta(f, pagina.nome, "elemento duplicato");
            Risposte.push_back(DialogoAttivita::IdSi);
            g->Elimina();
            Risposte.clear();
            Confronta(f, pagina.nome, "elemento eliminato");
        }
    }
    // A new project made over every page.
    Risposte.push_back(DialogoAttivita::IdNo);
    f.EseguiComando(50001);
    Risposte.clear();
    Confronta(f, QStringLiteral("nuovo progetto"), "nuovo");
}

} // namespace
