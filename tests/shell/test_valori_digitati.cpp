// What the user types stays what was typed. A list typed into picks the entry
// whose text was typed, before a longer one that starts the same ("Sud",
// never the "Sud/Est" listed before it); a number box holding the caret
// keeps its text through F9 and Ctrl+S ("33", not "33,00"), so that the next
// digit lands where the user expects it. Every page of the page table is
// walked, as the pages show a project with a whole plant.

#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/dialogo_attivita.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace {

class ValoriDigitati : public shell_test::AmbienteShell
{
protected:
    frmMain& Apri()
    {
        const QString percorso = Documenti() + QStringLiteral("/Digitati.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        shell_test::AggiungiImpiantoCompleto(percorso);
        frmMain& f = Riavvia();
        f.showNormal();
        f.resize(1400, 900);
        f.EseguiComando(35003, percorso);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        // What the general pages ask before a calculation.
        shell_test::CompilaPagineGenerali(f);
        f.EseguiComando(50003);
        return f;
    }
};

// The pages of the page table that hold values typed for the project.
std::vector<const mPagine::DescrittorePagina*> PagineDaPercorrere()
{
    std::vector<const mPagine::DescrittorePagina*> pagine;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
        if (!d.posti.empty() && d.posti.front().gruppo <= 2)
            pagine.push_back(&d);
    return pagine;
}

PaginaInput* Mostra(frmMain& f, const mPagine::DescrittorePagina& d)
{
    // The window in front again (a list's popup or a dialog took it).
    if (!f.isActiveWindow()) {
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }
    f.Area().Mostra({d.posti.front().gruppo, d.posti.front().pagina});
    QApplication::processEvents();
    return qobject_cast<PaginaInput*>(f.Form(d.nome));
}

// The entries of the list that start another entry of it, longer.
QStringList InizioDiAltre(const QComboBox* lista)
{
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i)
        for (int j = 0; j < lista->count(); ++j) {
            const QString corta = lista->itemText(i).trimmed();
            if (i != j && !corta.isEmpty() && lista->itemText(j).size() > corta.size()
                && lista->itemText(j).startsWith(corta, Qt::CaseInsensitive) && !voci.contains(corta)) {
                voci << corta;
                break;
            }
        }
    return voci;
}

// The word typed into the list as a person does: its first letter after a
// pause longer than the list waits for, the others at once (the interval is
// set for each, so that a slow machine types the same words).
void DigitaNellaLista(QComboBox* lista, const QString& parola)
{
    const int intervallo = QApplication::keyboardInputInterval();
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::setKeyboardInputInterval(0);
    QTest::qWait(5);
    QTest::keyClicks(lista, parola.left(1));
    QApplication::setKeyboardInputInterval(60000);
    QTest::keyClicks(lista, parola.mid(1));
    QApplication::setKeyboardInputInterval(intervallo);
    QApplication::processEvents();
}

} // namespace

TEST_F(ValoriDigitati, LaVoceDigitataPrimaDiUnaPiuLunga)
{
    frmMain& f = Apri();
    int casi = 0;
    std::vector<std::string> liste;
    for (const mPagine::DescrittorePagina* descrittore : PagineDaPercorrere()) {
        const mPagine::DescrittorePagina& d = *descrittore;
        PaginaInput* pagina = Mostra(f, d);
        if (!pagina)
            continue;
        std::vector<QPointer<QComboBox>> elenco;
        for (QComboBox* l : pagina->findChildren<QComboBox*>())
            if (!l->isEditable() && l->window() == &f)
                elenco.emplace_back(l);
        for (const QPointer<QComboBox>& lista : elenco) {
            if (!lista)
                continue;
            for (const QString& voce : InizioDiAltre(lista)) {
                // A list the page shows and lets the user choose in now.
                if (!lista || !lista->isVisible() || !lista->isEnabled())
                    break;
                SCOPED_TRACE(d.nome.toStdString() + " / " + lista->objectName().toStdString() + " / \""
                             + voce.toStdString() + "\"");
                // A choice that empties values asks: "Sì".
                Risposte.assign(16, DialogoAttivita::IdSi);
                DigitaNellaLista(lista, voce);
                Risposte.clear();
                if (!lista)
                    break;
                ++casi;
                EXPECT_EQ(lista->currentText().trimmed().toStdString(), voce.toStdString());
                liste.push_back(lista->objectName().toStdString());
            }
        }
    }
    // The exposures of the envelope's walls and windows are among them.
    EXPECT_GT(casi, 3);
    if (qEnvironmentVariableIsSet("BRX_MOSTRA_LISTE"))
        ADD_FAILURE() << testing::PrintToString(liste);
}

// On every page, the first number box the user can type into: "33" typed,
// then F9 or Ctrl+S with the caret there, then "5": the box shows "335".
TEST_F(ValoriDigitati, IlComandoNonRiscriveLaCasellaAlCursore)
{
    frmMain& f = Apri();
    int casi = 0;
    for (const mPagine::DescrittorePagina* d : PagineDaPercorrere()) {
        PaginaInput* pagina = Mostra(f, *d);
        if (!pagina)
            continue;
        CasellaNumerica* casella = nullptr;
        QPoint primo;
        for (CasellaNumerica* c : pagina->findChildren<CasellaNumerica*>()) {
            const QPoint posto = c->mapTo(pagina, QPoint(0, 0));
            if (c->isVisible() && c->isEnabled() && !c->isReadOnly() && c->maxLength() >= 3
                && (!casella || std::pair(posto.y(), posto.x()) < std::pair(primo.y(), primo.x()))) {
                casella = c;
                primo = posto;
            }
        }
        if (!casella)
            continue;
        for (const auto& [nome, tasto] : {std::pair("F9", Qt::Key_F9), std::pair("Ctrl+S", Qt::Key_S)}) {
            SCOPED_TRACE(d->nome.toStdString() + " / " + casella->objectName().toStdString() + " / " + nome);
            pagina = Mostra(f, *d);
            QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(casella->width() - 4, casella->height() / 2));
            QTest::keyClick(casella, Qt::Key_Home);
            QTest::keyClick(casella, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(casella, QStringLiteral("33"));
            QTest::keyClick(casella, tasto, tasto == Qt::Key_S ? Qt::ControlModifier : Qt::NoModifier);
            QApplication::processEvents();
            // A command stopped elsewhere (a refusal on another page) took the
            // caret away: that page restored, as the user would, for the next.
            if (QWidget* fuoco = QApplication::focusWidget(); fuoco != casella) {
                for (QWidget* w = fuoco; w; w = w->parentWidget())
                    if (auto* altra = qobject_cast<PaginaInput*>(w)) {
                        QTest::mouseClick(altra->crnPulsanti()->btnRipristina, Qt::LeftButton);
                        break;
                    }
                continue;
            }
            // Refused there: the caret is put on it to type it anew.
            if (VerificatoreCampi::NonValido(casella)) {
                QTest::mouseClick(pagina->crnPulsanti()->btnRipristina, Qt::LeftButton);
                continue;
            }
            ++casi;
            EXPECT_EQ(casella->text().toStdString(), "33");
            QTest::keyClicks(casella, QStringLiteral("5"));
            EXPECT_EQ(casella->text().toStdString(), "335");
        }
    }
    EXPECT_GT(casi, 10);
}
