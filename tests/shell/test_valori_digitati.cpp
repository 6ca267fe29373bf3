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
#include "input/ui/combo_scelta.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "../tastiera.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QPointer>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolTip>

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

// The word typed into the list as a person does (a pause before its first
// letter, the others at once).
void DigitaNellaLista(QComboBox* lista, const QString& parola)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    tastiera::ParolaInElenco(lista, parola);
    QApplication::processEvents();
}

// The lists of the page the user picks from (not typed into), in the window.
std::vector<QPointer<QComboBox>> ElenchiDellaPagina(const frmMain& f, const PaginaInput& pagina)
{
    std::vector<QPointer<QComboBox>> elenco;
    for (QComboBox* l : pagina.findChildren<QComboBox*>())
        if (!l->isEditable() && l->window() == &f)
            elenco.emplace_back(l);
    return elenco;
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
        const std::vector<QPointer<QComboBox>> elenco = ElenchiDellaPagina(f, *pagina);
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

namespace {

// The words typed into a list for the table below, each with the entry it
// picks: every entry that begins another, typed whole; every entry of two
// words parted by a slash, typed with a dash and in lower case with a space.
std::vector<std::pair<QString, QString>> ParoleDaDigitare(const QComboBox* lista)
{
    std::vector<std::pair<QString, QString>> parole;
    for (const QString& voce : InizioDiAltre(lista))
        parole.emplace_back(voce, voce);
    for (int i = 0; i < lista->count(); ++i) {
        const QString voce = lista->itemText(i).trimmed();
        const QStringList parti = voce.split(u'/');
        if (parti.size() != 2 || parti.at(0).isEmpty() || parti.at(1).isEmpty())
            continue;
        parole.emplace_back(parti.join(u'-'), voce);
        parole.emplace_back(parti.join(u' ').toLower(), voce);
    }
    return parole;
}

// The pages of the page table the user types into: the project's, the
// zone's, the plant's and the certificates'.
std::vector<const mPagine::DescrittorePagina*> PagineConElenchi()
{
    std::vector<const mPagine::DescrittorePagina*> pagine;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
        if (!d.posti.empty() && (d.posti.front().gruppo <= 2 || d.posti.front().gruppo == 4))
            pagine.push_back(&d);
    return pagine;
}

} // namespace

// The climate page's place: lists filled from the installed tables by name.
bool ElencoDelLuogo(const QWidget* w)
{
    static const QStringList luogo{QStringLiteral("cboRegione"), QStringLiteral("cboProvincia"),
                                   QStringLiteral("cboComune"),  QStringLiteral("cboLrif"),
                                   QStringLiteral("cboLrif1"),   QStringLiteral("cboLrif2")};
    return luogo.contains(w->objectName());
}

// A word no entry of the list begins with: the first letter of its first
// entry, then letters no entry holds, so that the first letter alone would
// highlight an entry on the way.
QString ParolaDiNessuna(const QComboBox* lista)
{
    const QString iniziale = lista->count() > 0 ? lista->itemText(0).trimmed().left(1) : QString();
    return (iniziale.isEmpty() ? QStringLiteral("Q") : iniziale) + QStringLiteral("qzxw");
}

// Every list of every page, from the empty list (emptied with Delete, as a
// user empties one) and from every entry it can show: each word of
// `ParoleDaDigitare` typed into the closed list, and into the list opened
// with a click and taken with Return and with Tab, picks its entry ("Sud",
// never "Sud/Est"; "Nord-Est" and "nord est", "Nord/Est"); a word no entry
// begins with leaves the list as it was (empty stays empty), whatever the
// opening highlighted (from the empty list and from an entry). Every list there is the program's own, whose letters
// follow that rule.
TEST_F(ValoriDigitati, OgniElencoDaOgniVoceChiusoEAperto)
{
    frmMain& f = Apri();
    enum class Modo { Chiusa, ApertaInvio, ApertaTab };
    const std::pair<Modo, const char*> modi[] = {
        {Modo::Chiusa, "closed"}, {Modo::ApertaInvio, "opened, Return"}, {Modo::ApertaTab, "opened, Tab"}};
    int casi = 0;
    int elenchi = 0;
    int vuote = 0;
    for (const mPagine::DescrittorePagina* descrittore : PagineConElenchi()) {
        const mPagine::DescrittorePagina& d = *descrittore;
        PaginaInput* pagina = Mostra(f, d);
        if (!pagina)
            continue;
        shell_test::AggiungiSeVuoto(*pagina);
        const std::vector<QPointer<QComboBox>> elenco = ElenchiDellaPagina(f, *pagina);
        for (const QPointer<QComboBox>& lista : elenco) {
            if (!lista)
                continue;
            const std::string nome = d.nome.toStdString() + " / " + lista->objectName().toStdString();
            // A list left empty is reported as each field is left: the pane
            // keeps no more than a list's messages (a long pane redraws at
            // every line).
            f.MSG().ClearReportlist();
            EXPECT_NE(qobject_cast<ComboScelta*>(lista), nullptr)
                << nome << " is a plain " << lista->metaObject()->className() << ", not the program's list";
            ++elenchi;
            // A list with no entry has nothing to type.
            if (lista->count() == 0)
                continue;
            auto parole = ParoleDaDigitare(lista);
            // The entry it picks: none, the list stays as it was. Tried from
            // the empty list and from its first entry (any other starts as
            // that one does). The climate page's place, each change of which
            // reads a locality anew, starts from its entries only.
            const QString nessuna = ParolaDiNessuna(lista);
            const bool luogo = ElencoDelLuogo(lista);
            if (!luogo)
                parole.emplace_back(nessuna, QString());
            for (int partenza = luogo ? 0 : -1; lista && partenza < lista->count(); ++partenza) {
                for (const auto& [parola, voceParola] : parole) {
                    if (parola == nessuna && partenza > 0)
                        continue;
                    for (const auto& [modo, nomeModo] : modi) {
                        // A list the page shows and lets the user choose in now.
                        if (!lista || !lista->isVisible() || !lista->isEnabled())
                            break;
                        const QString voce = parola == nessuna ? lista->itemText(partenza) : voceParola;
                        SCOPED_TRACE(nome + ": \"" + parola.toStdString() + "\" from \""
                                     + (partenza < 0 ? std::string("(empty)") : lista->itemText(partenza).toStdString())
                                     + "\", " + nomeModo);
                        // A choice that empties values asks: "Sì".
                        Risposte.assign(16, DialogoAttivita::IdSi);
                        // A word no entry begins with left the list where
                        // it was: the next way of typing starts from there.
                        if (parola == nessuna && lista->currentIndex() == partenza) {
                        } else if (partenza < 0) {
                            // Emptied as a user does; a list that holds an
                            // entry always has no empty start.
                            lista->setFocus(Qt::TabFocusReason);
                            QApplication::processEvents();
                            QTest::keyClick(lista, Qt::Key_Delete);
                            QApplication::processEvents();
                        } else {
                            tastiera::Scegli(lista, partenza);
                        }
                        if (!lista || lista->currentIndex() != partenza)
                            break;
                        if (partenza < 0)
                            ++vuote;
                        lista->setFocus(Qt::TabFocusReason);
                        QApplication::processEvents();
                        if (modo == Modo::Chiusa) {
                            tastiera::ParolaInElenco(lista, parola);
                        } else {
                            QAbstractItemView* vista = tastiera::ParolaNellElencoAperto(lista, parola);
                            EXPECT_EQ(vista->currentIndex().data().toString().trimmed().toStdString(),
                                      voce.trimmed().toStdString())
                                << "highlighted";
                            QTest::keyClick(vista, modo == Modo::ApertaTab ? Qt::Key_Tab : Qt::Key_Return);
                            if (vista->isVisible())
                                QTest::keyClick(vista, Qt::Key_Escape);
                        }
                        QApplication::processEvents();
                        Risposte.clear();
                        // The tip a word no entry begins with shows.
                        QToolTip::hideText();
                        if (!lista)
                            break;
                        ++casi;
                        EXPECT_EQ(lista->currentText().trimmed().toStdString(), voce.trimmed().toStdString());
                        if (parola == nessuna)
                            EXPECT_EQ(lista->currentIndex(), partenza) << "a word no entry begins with changed the list";
                    }
                }
            }
        }
    }
    EXPECT_GT(elenchi, 100);
    // The empty start was reached on many lists (a list that cannot be
    // emptied has none).
    EXPECT_GT(vuote, 100);
    // The exposures of the envelope's walls and windows are among them.
    EXPECT_GT(casi, 200);
}

// The windows page's exposure list opened with a click, "Sud" typed: "Sud"
// is highlighted, not "Sud/Est" above it. With BRX_SCHERMATA_ELENCO set to a
// PNG path the window and its open list are saved there before Return:
//   BRX_SCHERMATA_ELENCO=/tmp/elenco_sud.png xvfb-run -a -s "-screen 0 1600x1000x24" \
//     test_shell --gtest_filter='ValoriDigitati.SudEvidenziatoNellElencoAperto'
TEST_F(ValoriDigitati, SudEvidenziatoNellElencoAperto)
{
    frmMain& f = Apri();
    const mPagine::DescrittorePagina* d = mPagine::Pagina(QStringLiteral("frmInvolucroTrasparente"));
    ASSERT_NE(d, nullptr);
    PaginaInput* pagina = Mostra(f, *d);
    ASSERT_NE(pagina, nullptr);
    shell_test::AggiungiSeVuoto(*pagina);
    auto* lista = pagina->findChild<ComboScelta*>(QStringLiteral("cmbEsposizione"));
    ASSERT_NE(lista, nullptr);
    tastiera::Scegli(lista, QStringLiteral("Nord"));
    pagina->vp()->ensureWidgetVisible(lista);
    lista->setFocus(Qt::TabFocusReason);
    QAbstractItemView* vista = tastiera::ParolaNellElencoAperto(lista, QStringLiteral("Sud"));
    EXPECT_EQ(vista->currentIndex().data().toString(), QStringLiteral("Sud"));
    const QString schermata = qEnvironmentVariable("BRX_SCHERMATA_ELENCO");
    if (!schermata.isEmpty()) {
        // The window, and the open list drawn over it where it shows.
        QTest::qWait(200);
        QPixmap foto = f.grab();
        {
            QWidget* elenco = vista->window();
            QPainter pittore(&foto);
            pittore.drawPixmap(f.mapFromGlobal(elenco->mapToGlobal(QPoint(0, 0))), elenco->grab());
        }
        EXPECT_TRUE(foto.save(schermata));
    }
    QTest::keyClick(vista, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(lista->currentText(), QStringLiteral("Sud"));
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
