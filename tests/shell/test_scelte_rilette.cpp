// Every list of every page reads back as the entry chosen: on a complete
// project each page is walked entry by entry (the first entry of every list
// the page shows, then the second, and so on), each chosen with the keys as a
// user does; the project is saved and opened again, and every list shows the
// entry it was left on, with no notice at the open. The page table is walked,
// so a page or a list added later is covered by itself.

#include "aiuti_acs_solare.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"

#include "app/nomi_pagine.h"
#include "app/simboli_locale.h"
#include "document/sezioni/sezioni_comuni.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

using shell_test::AmbienteShell;

// The pages whose lists are not the project's (the user's archives) and the
// lists filled from the installed tables by name (the place of the climate
// page), which the file keeps as texts, not as entries of a list.
bool FuoriDalProgetto(const QString& pagina)
{
    static const std::set<QString> fuori{QString(mPagine::Materiali), QString(mPagine::StruttureArchivio)};
    return fuori.count(pagina) > 0;
}

bool TickDiAltreListe(const QString& nome)
{
    return nome == QLatin1String("chkRicircolo") || nome == QLatin1String("chkCP");
}

// A notice of the open about a stored value read otherwise than written
// (a choice's code and text naming two entries) or not taken. Elements the
// complete project's file lacks are told too, and stay so: those are not the
// pages' choices.
bool AvvisoDiLettura(const QString& testo)
{
    return testo.contains(QStringLiteral("vale il codice")) || testo.contains(QStringLiteral("scelte del progetto"))
           || Sezioni::ValoriNonPresi(testo);
}

bool ListaDelleTabelle(const QComboBox* lista)
{
    static const std::set<QString> luogo{QStringLiteral("cboRegione"), QStringLiteral("cboProvincia"),
                                         QStringLiteral("cboComune"),  QStringLiteral("cboLrif"),
                                         QStringLiteral("cboLrif1"),   QStringLiteral("cboLrif2")};
    return luogo.count(lista->objectName()) > 0;
}

// A list the user can choose in as the page stands.
bool Sceglibile(const QWidget* pagina, const QComboBox* lista)
{
    return lista->isVisibleTo(pagina) && lista->isEnabled() && !lista->isEditable() && lista->count() > 0
           && !ListaDelleTabelle(lista);
}

QString Nome(const QComboBox* lista)
{
    return lista->objectName().isEmpty() ? QStringLiteral("(lista senza nome)") : lista->objectName();
}

// The entry chosen with the keys: Home, then Down.
void ScegliConITasti(QComboBox* lista, int voce)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < voce && lista->currentIndex() < voce; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QApplication::processEvents();
}

// Every list of the page shows an element in its panel.
bool ConElemento(const PaginaInput& pagina)
{
    const QList<GestoreElenco*> elenchi = pagina.findChildren<GestoreElenco*>();
    return std::none_of(elenchi.begin(), elenchi.end(), [](const GestoreElenco* g) { return !g->ElementoNelPannello(); });
}

// The row each element list of the page shows: the element is chosen
// again by a click on it after the open, which shows the first.
std::vector<int> RigheMostrate(const PaginaInput& pagina)
{
    std::vector<int> righe;
    for (const VistaGriglia* v : pagina.findChildren<VistaGriglia*>())
        righe.push_back(v->currentIndex().row());
    return righe;
}

void MostraRighe(PaginaInput& pagina, const std::vector<int>& righe)
{
    const QList<VistaGriglia*> viste = pagina.findChildren<VistaGriglia*>();
    for (int i = 0; i < int(viste.size()) && i < int(righe.size()); ++i) {
        VistaGriglia* v = viste[i];
        if (righe[size_t(i)] <= 0 || !v->isVisibleTo(&pagina) || righe[size_t(i)] >= v->model()->rowCount())
            continue;
        // The first column the grid shows that holds no tick (a click there
        // would tick or untick the element's use instead).
        const int riga = righe[size_t(i)];
        int colonna = 0;
        while (colonna < v->model()->columnCount()
               && (v->isColumnHidden(colonna) || v->model()->flags(v->model()->index(riga, colonna)).testFlag(Qt::ItemIsUserCheckable)
                   || v->model()->index(riga, colonna).data(Qt::CheckStateRole).isValid()))
            ++colonna;
        const QModelIndex cella = v->model()->index(riga, colonna);
        v->scrollTo(cella);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cella).center());
        QApplication::processEvents();
        EXPECT_EQ(v->currentIndex().row(), riga) << "il clic non mostra l'elemento salvato";
    }
}

// "Aggiungi" of the page clicked, and a code typed into the field the new
// element is known by, as a user starts an element.
bool AggiungiElemento(PaginaInput& pagina)
{
    PannelloAttivita* attivita = nullptr;
    for (PannelloAttivita* a : pagina.findChildren<PannelloAttivita*>())
        if (a->isVisible())
            attivita = a;
    if (!attivita)
        return false;
    QToolButton* aggiungi = attivita->Voce(PannelloAttivita::Aggiungi);
    if (!aggiungi || !aggiungi->isVisible() || !aggiungi->isEnabled())
        return false;
    QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
    QApplication::processEvents();
    if (auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget()); campo && pagina.isAncestorOf(campo))
        QTest::keyClicks(campo, QStringLiteral("E1"));
    // An element of dividing elements holds one at least: typed into the
    // first row of the page's first grid of them (description, area, U).
    for (GrigliaDivisori* divisori : pagina.findChildren<GrigliaDivisori*>()) {
        if (!divisori->isVisibleTo(&pagina))
            continue;
        const QModelIndex cella = divisori->model()->index(1, GrigliaDivisori::ColonnaDescrizione);
        divisori->scrollTo(cella);
        QTest::mouseClick(divisori->viewport(), Qt::LeftButton, {}, divisori->visualRect(cella).center());
        QApplication::processEvents();
        const QString decimale = SimboliLocale::Correnti().decimale;
        for (const QString& testo : {QStringLiteral("Parete"), QStringLiteral("10"), QString(QStringLiteral("0") + decimale + QStringLiteral("5"))}) {
            for (const QChar c : testo)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        break;
    }
    return true;
}

class ScelteRilette : public AmbienteShell
{
protected:
    QWidget* Mostra(frmMain& f, const mMappaComandi::PaginaAreaLavoro& p)
    {
        f.Area().Mostra(p.indirizzo);
        QTest::qWait(10);
        return f.Form(p.form);
    }
    // The warnings and errors posted since the pane held `prima` rows.
    static QStringList Avvisi(frmMain& f, int prima)
    {
        QStringList avvisi;
        for (int i = 0; i < f.MSG().NumeroRighe() - prima; ++i)
            if (f.MSG().IconaRiga(i) <= 1)
                avvisi << f.MSG().TestoRiga(i);
        return avvisi;
    }
};

} // namespace

TEST_F(ScelteRilette, OgniVoceDiOgniListaSiRileggeUgualeESenzaAvvisi)
{
    const QString origine = Documenti() + QStringLiteral("/Completo.xml");
    shell_test::CopiaProgettoCompleto(origine);
    ASSERT_FALSE(HasFatalFailure());
    shell_test::ConGeneratoreACSESolare(origine);
    ASSERT_FALSE(HasFatalFailure());
    const QString salvato = Documenti() + QStringLiteral("/Scelte.xml");
    frmMain& f = Avvia();
    // Every question a choice asks is answered "Sì": the choice stands.
    f.TD().ImpostaRisponditore([](const DomandaDialogo&) { return DialogoAttivita::IdSi; });
    FileScelto = origine;
    f.EseguiComando(50002);
    shell_test::CompilaPagineGenerali(f);
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));

    std::set<QString> viste, percorse, conListe;
    QStringList senzaElementi, rifiutate;
    int provate = 0;
    // The solar page last: its last entry of the use is no solar plant,
    // which leaves the solar storage's page nothing to hold.
    std::vector<mMappaComandi::PaginaAreaLavoro> pagine = mMappaComandi::PagineAreaLavoro();
    std::stable_partition(pagine.begin(), pagine.end(),
                          [](const mMappaComandi::PaginaAreaLavoro& p) { return p.form != QString(mPagine::ST); });
    for (const auto& p : pagine) {
        if (!viste.insert(p.form).second || FuoriDalProgetto(p.form))
            continue;
        auto* pagina = qobject_cast<PaginaInput*>(Mostra(f, p));
        if (!pagina)
            continue;
        // A list page whose list the project leaves empty shows a blank
        // panel: the walk adds an element as a user does, and the save below
        // asks for what it lacks.
        if (!ConElemento(*pagina) && !AggiungiElemento(*pagina)) {
            // A page of boxes alone (the sub-units' code and description)
            // has no choice to read back.
            if (!pagina->findChildren<QComboBox*>().isEmpty())
                senzaElementi << p.form;
            continue;
        }
        // The walk again with a tick that offers other lists set (the
        // recirculation of a hot water network, a heating network's primary
        // circuit: each keeps its own list of methods).
        for (int variante = 0; variante < 2; ++variante) {
        if (variante == 1) {
            QCheckBox* spunta = nullptr;
            for (QCheckBox* c : pagina->findChildren<QCheckBox*>())
                if (TickDiAltreListe(c->objectName()) && c->isVisibleTo(pagina) && c->isEnabled() && !c->isChecked())
                    spunta = c;
            if (!spunta)
                break;
            spunta->setFocus(Qt::TabFocusReason);
            QTest::mouseClick(spunta, Qt::LeftButton, {}, QPoint(6, spunta->height() / 2));
            QApplication::processEvents();
            if (!spunta->isChecked()) {
                ADD_FAILURE() << p.form.toStdString() << ": " << spunta->objectName().toStdString() << " non si spunta";
                break;
            }
        }
        int voci = 0;
        for (const QComboBox* l : pagina->findChildren<QComboBox*>())
            if (Sceglibile(pagina, l))
                voci = std::max(voci, l->count());
        if (voci > 0)
            conListe.insert(p.form);
        for (int k = 0; k < voci; ++k) {
            SCOPED_TRACE(QStringLiteral("%1%3, voce %2").arg(p.form).arg(k + 1).arg(variante ? QStringLiteral(" (spuntata)") : QString()).toStdString());
            // Each list the page shows, once, as the page stands after the
            // choices before it (a choice may show or fill other lists).
            std::set<const QComboBox*> scelte;
            for (bool altra = true; altra;) {
                altra = false;
                for (QComboBox* l : pagina->findChildren<QComboBox*>()) {
                    if (scelte.count(l) || !Sceglibile(pagina, l))
                        continue;
                    scelte.insert(l);
                    if (l->count() > k)
                        ScegliConITasti(l, k);
                    altra = true;
                    break;
                }
            }
            f.MSG().ClearReportlist();
            const int righe = 0;
            FileScelto = salvato;
            f.EseguiComando(50004);
            shell_test::DaiCioCheLaPaginaChiede(f, 50004);
            std::map<QPointer<QComboBox>, QString> attese;
            for (QComboBox* l : pagina->findChildren<QComboBox*>())
                if (Sceglibile(pagina, l) && l->currentIndex() >= 0)
                    attese[l] = l->currentText();
            if (f.ProgettoAperto().ProgettoModificato) {
                // A choice that asks for a value the project lacks: the page
                // refuses it, as it should; the project as last saved for the
                // next entry.
                rifiutate << QStringLiteral("%1 %2: %3").arg(p.form).arg(k + 1).arg(Avvisi(f, righe).value(0));
                const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
                f.ProgettoAperto().ProgettoModificato = false;
                FileScelto = QFileInfo::exists(salvato) ? salvato : origine;
                f.EseguiComando(50002);
                pagina = qobject_cast<PaginaInput*>(Mostra(f, p));
                ASSERT_TRUE(pagina);
                if (!ConElemento(*pagina))
                    AggiungiElemento(*pagina);
                continue;
            }
            const std::vector<int> righeMostrate = RigheMostrate(*pagina);
            // The pane holds what the open tells, alone.
            f.MSG().ClearReportlist();
            const int primaDellApertura = 0;
            f.EseguiComando(50002);
            QStringList avvisi = Avvisi(f, primaDellApertura);
            avvisi.removeIf([](const QString& a) { return !AvvisoDiLettura(a); });
            EXPECT_EQ(avvisi, QStringList());
            pagina = qobject_cast<PaginaInput*>(Mostra(f, p));
            ASSERT_TRUE(pagina);
            MostraRighe(*pagina, righeMostrate);
            QStringList diverse;
            for (const auto& [l, testo] : attese)
                if (l && l->currentText() != testo)
                    diverse << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(Nome(l), testo, l->currentText());
            EXPECT_EQ(diverse, QStringList());
            provate += int(attese.size());
            if (!attese.empty())
                percorse.insert(p.form);
        }
        }
    }
    // Every page that shows a list was walked: a choice read back on it.
    QStringList nonPercorse;
    for (const QString& pagina : conListe)
        if (!percorse.count(pagina))
            nonPercorse << pagina;
    EXPECT_EQ(nonPercorse, QStringList()) << "pagine senza elementi: " << senzaElementi.join(u' ').toStdString()
                                          << "\nscelte rifiutate: " << rifiutate.join(u'\n').toStdString();
    EXPECT_EQ(senzaElementi, QStringList());
    // The walk reached the lists (a page table that shows none would pass).
    EXPECT_GT(provate, 200) << "pagine senza elementi: " << senzaElementi.join(u' ').toStdString()
                            << "\nscelte rifiutate: " << rifiutate.join(u'\n').toStdString();
    std::cout << "pagine percorse: " << QStringList(percorse.begin(), percorse.end()).join(u' ').toStdString() << "\n";
    std::cout << "scelte rilette: " << provate << "; pagine senza elementi: " << senzaElementi.join(u' ').toStdString()
              << "; scelte che la pagina rifiuta senza altri dati: " << rifiutate.size() << "\n"
              << rifiutate.join(u'\n').toStdString() << std::endl;
}
