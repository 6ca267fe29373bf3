// What nobody typed shows empty: every input page of a new project, and of a
// zone duplicated from it, shows no number the user did not type (a box or a
// grid cell showing 0 for a value that is not known); a box emptied and
// saved comes back empty from the file.

#include "aiuti_progetto_completo.h"
#include "pagine_percorse.h"

#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/pagina_input.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

namespace {

QString S(const char* testo) { return QString::fromUtf8(testo); }

// The pages of the page table a project is typed into: all but those named
// here, each with its reason.
const shell_test::PaginaEsclusa kNonDiInput[] = {
    {mPagine::Materiali, "the materials archive: each material's figures as the archive holds them"},
    {mPagine::Risultati, "the calculation's results: a 0 there is a figure worked out"},
    {mPagine::Totali, "the calculation's totals: a 0 there is a figure worked out"},
};
constexpr const char* kDove = "CaselleVuote";

bool Tutte(const mPagine::DescrittorePagina&) { return true; }

std::vector<shell_test::PaginaPercorsa> PagineDiInput()
{
    EXPECT_TRUE(shell_test::EscluseDelRegistro(Tutte, kNonDiInput, kDove));
    return shell_test::PagineDaPercorrere(Tutte, kNonDiInput);
}

// A list of more entries than this is a look-up (places, materials), not a
// choice that shows or hides boxes: it is not walked entry by entry.
constexpr int kVociScelta = 40;

// The values a choice takes in the walk: a list's entries, a check's two
// states, a radio button's selection; 0 for what is no choice to walk now.
int Valori(QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled())
        return 0;
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() || c->count() > kVociScelta ? 0 : c->count();
    if (qobject_cast<QCheckBox*>(w))
        return 2;
    if (qobject_cast<QRadioButton*>(w))
        return 1;
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->isCheckable() ? 2 : 0;
    return 0;
}

// The choice's value i chosen as the user does: a list's entry, a click on a
// check or a radio button (a check's second value puts it back).
QString Scegli(QWidget* w, int i)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(i);
        return c->itemText(i);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        return b->isChecked() ? QStringLiteral("sì") : QStringLiteral("no");
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setChecked(!g->isChecked());
        return g->isChecked() ? QStringLiteral("sì") : QStringLiteral("no");
    }
    return {};
}

// A widget's name; one without a name by the caption on its left.
QString Nome(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget* p = w->parentWidget();
    if (!p)
        return {};
    const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
    for (const QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect e(l->mapTo(p, QPoint(0, 0)), l->size());
        if (l != w && e.right() <= r.left() && e.center().y() >= r.top() && e.center().y() <= r.bottom())
            return u'"' + l->text().simplified() + u'"';
    }
    return Nome(p) + u'/' + QString::fromLatin1(w->metaObject()->className());
}

QString NomeScelta(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
        return b->text().simplified();
    if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
        return g->title().simplified();
    return Nome(w);
}

bool Zero(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    bool numero = false;
    for (const QChar c : t)
        if (c.isDigit())
            numero = true;
        else if (c != u',' && c != u'.' && c != u'-' && c != u'+')
            return false;
    return numero && mGlobalFunctions::LeggiNumeroLocale(t) == 0.0;
}

// The boxes where a 0 is a figure the page takes from a table or works out,
// not a value missing: each with the pages it stands on and why. A box is
// named as the walk names it (its name, or the caption on its left).
struct ZeroDelProspetto {
    std::vector<const char*> pagine;
    const char* casella;
    const char* motivo;
};

const ZeroDelProspetto kZeriDeiProspetti[] = {
    {{"frmStruttureArchivio", "frmStruttureProgetto"}, "txtRse",
     "a structure against the ground has no outer surface resistance: Rse 0"},
    {{"frmStruttureArchivio", "frmStruttureProgetto", "frmPontiTermici"}, "TxtTrasmittanzaPT",
     "the ψ of a catalogued thermal bridge: the catalogue holds 0 for some cases"},
    {{"frmPontiTermici"}, "txtTrasmittanza", "the ψ of a catalogued thermal bridge, 0 for some cases"},
    {{"frmStruttureArchivio", "frmStruttureProgetto", "frmPontiTermici"}, "LblTotInt",
     "the catalogue's ψ of the case shown, 0 for some cases"},
    {{"frmStruttureArchivio", "frmStruttureProgetto", "frmPontiTermici"}, "lblEst",
     "the catalogue's ψ of the case shown, 0 for some cases"},
    {{"frmStruttureArchivio", "frmStruttureProgetto", "frmPontiTermici"}, "lblInt",
     "the catalogue's ψ of the case shown, 0 for some cases"},
    {{"frmInvolucroOpaco", "frmInvolucroTrasparente"}, "txtFr", "a floor sees no sky: its view factor is 0"},
    {{"frmAmbientiNonClimatizzati"}, "txtBtrx", "the table's btr of internal circulation areas is 0"},
    {{"frmDistrRiscaldamento", "frmACSDistribuzione", "frmACSCircuitoPrimario"}, "txtPercentualeRec",
     "pipes not inside the building recover nothing: 0 %"},
    {{"frmGeneratoreRiscaldamento", "frmGeneratoreACS"}, "\"Fattore di conversione in energia primaria",
     "biomass in the fuels' table: renewable, factor 0"},
    {{"frmGeneratoreRiscaldamento", "frmGeneratoreACS"}, "\"Fattore di emissione CO",
     "biomass in the fuels' table: renewable, emission 0"},
    {{"frmST"}, "\"Coefficiente di perdita globale del collettore solare del secondo ordine",
     "unglazed collectors in the collectors' table: a2 0"},
};

bool ZeroDiProspetto(const QString& pagina, const QString& casella)
{
    for (const ZeroDelProspetto& z : kZeriDeiProspetti)
        if (casella.startsWith(QString::fromUtf8(z.casella)))
            for (const char* p : z.pagine)
                if (pagina == QLatin1String(p))
                    return true;
    return false;
}

// Where a page shows 0 though nobody typed it: the name of each visible box
// or label, "grid[row,column] heading" for each visible grid cell.
QStringList ZeriMostrati(QWidget* pagina)
{
    QStringList zeri;
    for (QLineEdit* c : pagina->findChildren<QLineEdit*>())
        if (c->isVisible() && !qobject_cast<QComboBox*>(c->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(c->parentWidget()) && Zero(c->text()))
            zeri << Nome(c);
    // A figure a label shows alone (a Uw worked out from the boxes).
    for (QLabel* l : pagina->findChildren<QLabel*>())
        if (l->isVisible() && Zero(l->text()))
            zeri << Nome(l);
    for (QTableView* t : pagina->findChildren<QTableView*>()) {
        if (!t->isVisible() || !t->model())
            continue;
        const QAbstractItemModel* m = t->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int k = 0; k < m->columnCount(); ++k)
                if (!t->isColumnHidden(k) && !t->isRowHidden(r) && Zero(m->index(r, k).data().toString()))
                    zeri << QStringLiteral("%1[%2,%3] %4")
                                .arg(t->objectName())
                                .arg(r)
                                .arg(k)
                                .arg(m->headerData(k, Qt::Horizontal).toString().simplified());
    }
    return zeri;
}

class CaselleVuote : public shell_test::AmbienteShell
{
protected:
    frmMain& Nuovo()
    {
        frmMain& f = Avvia();
        f.showNormal();
        f.resize(1400, 900);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        return f;
    }

    // Every input page of the page table, and on each every choice that
    // shows or hides boxes set to each of its values in turn (a choice shown
    // only under another's value is walked under it): the zeros shown, one
    // line per page and box, with the choices that showed it. The page is
    // put back as stored after its walk.
    QStringList Percorri(frmMain& f)
    {
        QStringList righe;
        std::set<QString> viste;
        const auto guarda = [&](const QString& pagina, QWidget* w, const QString& percorso) {
            for (const QString& z : ZeriMostrati(w))
                if (!ZeroDiProspetto(pagina, z) && viste.insert(pagina + u' ' + z).second)
                    righe << pagina + QStringLiteral(": ") + z + (percorso.isEmpty() ? QString() : u' ' + percorso);
        };
        // A window a choice opens (a question, a table) is closed: the walk
        // looks at the page.
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        chiudi.start(100);
        for (const shell_test::PaginaPercorsa& p : PagineDiInput()) {
            SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
            f.EseguiComando(p.comando);
            QApplication::processEvents();
            QWidget* pagina = f.Form(p.nome);
            if (!pagina || !pagina->isVisible())
                continue;
            // An empty list's panel, closed, shows its boxes once "Aggiungi"
            // gives it an element.
            shell_test::AggiungiSeVuoto(*pagina);
            QApplication::processEvents();
            guarda(p.nome, pagina, QString());
            std::set<QWidget*> percorse;
            std::function<void(const QString&)> scelte = [&](const QString& percorso) {
                QList<QPointer<QWidget>> ora;
                for (QWidget* w : pagina->findChildren<QWidget*>())
                    if (w->window() == &f && !percorse.count(w) && Valori(w) > 0)
                        ora << w;
                for (const QPointer<QWidget>& w : ora) {
                    if (!w || percorse.count(w) || Valori(w) == 0)
                        continue;
                    percorse.insert(w);
                    const int n = Valori(w);
                    for (int i = 0; i < n && w && Valori(w) > 0; ++i) {
                        // A choice that empties values asks: "Sì".
                        Risposte.assign(16, DialogoAttivita::IdSi);
                        const QString valore = Scegli(w, i);
                        QApplication::processEvents();
                        Risposte.clear();
                        const QString qui = percorso + QStringLiteral("[%1 = %2]").arg(NomeScelta(w), valore);
                        guarda(p.nome, pagina, qui);
                        scelte(qui);
                    }
                }
            };
            scelte(QString());
            // As stored again, for the next page.
            if (auto* input = qobject_cast<PaginaInput*>(pagina); input && input->crnPulsanti())
                QTest::mouseClick(input->crnPulsanti()->btnRipristina, Qt::LeftButton);
            QApplication::processEvents();
        }
        return righe;
    }
};

} // namespace

// Every view of a new project, then of its zone duplicated: no box or cell
// shows 0.
TEST_F(CaselleVuote, NuovoProgettoNonMostraZeriNonDigitati)
{
    frmMain& f = Nuovo();
    EXPECT_EQ(Percorri(f), QStringList());
    // "Duplica zona", its name confirmed; the copy is the current zone.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<frmOrientamentoZona*>(QApplication::activeModalWidget())) {
            d->txtDescrizioneZona->setFocus();
            d->txtDescrizioneZona->selectAll();
            QTest::keyClicks(d->txtDescrizioneZona, S("Copia"));
            QTest::keyClick(d->txtDescrizioneZona, Qt::Key_Return);
        }
    });
    f.EseguiComando(165);
    ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, S("Copia"));
    EXPECT_EQ(Percorri(f), QStringList());
}

// The solar plant and its storage: a box emptied is written empty and shows
// empty when the project is opened again, never 0; an empty required box
// (the collectors' tilt, the tank's Ust), as a file may hold it, stops F9
// naming it, and nothing is calculated.
TEST_F(CaselleVuote, SolareEAccumuloVuotiRestanoVuoti)
{
    const QString percorso = Documenti() + QStringLiteral("/Solare vuoto.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    const auto N = [](double v) { return mGlobal::TestoNumeroLocale(v); };
    {
        frmMain& f = Avvia();
        f.EseguiComando(35003, percorso);
        auto* s = qobject_cast<frmST*>(f.Form(QStringLiteral("frmST")));
        auto* acc = qobject_cast<frmAccumulo*>(f.Form(QStringLiteral("frmRiscAccumuloSolare")));
        ASSERT_TRUE(s && acc);
        s->cboUtilizzo->setCurrentIndex(2);
        s->cboOrigineDati->setCurrentIndex(1);
        s->cboTipologiaCollettore->setCurrentIndex(2);
        s->txtSuperficieApertura->setText(N(4));
        s->txtInclinazione->setText(N(30));
        s->txtAzimut->setText(N(-15));
        s->cboNloop->setCurrentIndex(2);
        s->cboUloop->setCurrentIndex(1);
        s->cboIAM->setCurrentIndex(1);
        s->chkAccumuloAcqua->setChecked(true);
        s->txtVnom->setText(N(300));
        s->chkCircolazioneForzata->setChecked(true);
        s->cboPotenzaNominaleAusiliari->setCurrentIndex(1);
        ucCalcoloAccumulo* uc = acc->UcCalcoloAccumulo;
        uc->cboOrigineDati->setCurrentIndex(1);
        uc->txtKBoll->setText(N(2));
        uc->txtTempMedia->setText(N(50));
        uc->txtTempAmbiente->setText(N(15));
        // The room's temperature emptied, as a user does.
        uc->txtTempAmbiente->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(uc->txtTempAmbiente, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(uc->txtTempAmbiente, Qt::Key_Delete);
        ASSERT_TRUE(acc->btnSalva_Click()) << shell_test::Messaggi(f);
        ASSERT_TRUE(s->Apply()) << shell_test::Messaggi(f);
        SalvaCome(f, percorso, percorso);
    }
    const QByteArray salvato = shell_test::LeggiFile(percorso);
    EXPECT_TRUE(salvato.contains("<T_Ambiente />") || salvato.contains("<T_Ambiente></T_Ambiente>"));
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        auto* acc = qobject_cast<frmAccumulo*>(f.Form(QStringLiteral("frmRiscAccumuloSolare")));
        ASSERT_TRUE(acc);
        EXPECT_EQ(acc->UcCalcoloAccumulo->txtTempAmbiente->text(), QString());
        EXPECT_EQ(acc->UcCalcoloAccumulo->txtKBoll->text(), N(2));
    }
    // The tilt and Ust left empty in the file.
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        const XmlNode solare = doc.SearchForTag(XmlNode(), QStringLiteral("Solare_Termico"));
        const XmlNode inclinazione = solare.SearchForTag(XmlNode(), QStringLiteral("Inclinazione"));
        const XmlNode kBoll = solare.SearchForTag(XmlNode(), QStringLiteral("KBoll"));
        ASSERT_TRUE(inclinazione && kBoll);
        inclinazione.SetContent(QString());
        kBoll.SetContent(QString());
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    auto* s = qobject_cast<frmST*>(f.Form(QStringLiteral("frmST")));
    auto* acc = qobject_cast<frmAccumulo*>(f.Form(QStringLiteral("frmRiscAccumuloSolare")));
    ASSERT_TRUE(s && acc);
    EXPECT_EQ(s->txtInclinazione->text(), QString());
    EXPECT_EQ(acc->UcCalcoloAccumulo->txtKBoll->text(), QString());
    shell_test::CompilaPagineGenerali(f);
    // F9 stops on each in turn, naming it.
    const auto calcola = [&f] {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        return QString::fromStdString(shell_test::Messaggi(f));
    };
    QString messaggi = calcola();
    EXPECT_FALSE(messaggi.contains(S("Controllo/Calcolo OK"))) << messaggi.toStdString();
    EXPECT_TRUE(messaggi.contains(S("Inclinazione"))) << messaggi.toStdString();
    s->txtInclinazione->setText(N(30));
    messaggi = calcola();
    EXPECT_FALSE(messaggi.contains(S("Controllo/Calcolo OK"))) << messaggi.toStdString();
    EXPECT_TRUE(messaggi.contains(S("Ust"))) << messaggi.toStdString();
    EXPECT_TRUE(C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("QsolOutW")).isNull());
}

// The adjacent building's constant temperature, a box that only fills the
// months: left empty in the file it stays empty after F9 and after a save,
// never 0.
TEST_F(CaselleVuote, TemperaturaCostanteVuotaDopoIlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Adiacente.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(percorso));
        int edifici = 0;
        for (XmlNode e = doc.SearchForTag(XmlNode(), QStringLiteral("Edificio")); e;
             e = doc.SearchForTag(e, QStringLiteral("Edificio"))) {
            if (!e.HasChildWithTag(QStringLiteral("Hia")))
                continue;
            e.UpdateChildContent(QStringLiteral("Descrizione"), S("Negozio confinante"));
            e.UpdateChildContent(QStringLiteral("Temperatura_Costante_Mensile"), QString());
            ++edifici;
        }
        ASSERT_GT(edifici, 0);
        ASSERT_TRUE(doc.SaveXml(percorso));
    }
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    // Every season's elements shown.
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    f.Ribbon().Azione(50008)->trigger();
    f.EseguiComando(161);
    QApplication::processEvents();
    auto* pagina = qobject_cast<frmEdificiAdiacenti*>(f.Form(QString(mPagine::EdificiAdiacenti)));
    ASSERT_TRUE(pagina);
    ASSERT_EQ(pagina->txtDescrizione->text(), S("Negozio confinante"));
    EXPECT_EQ(pagina->txtTemperaturaCostante->text(), QString());
    SalvaCome(f, percorso, percorso);
    const XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode costante = doc.SearchForTag(XmlNode(), QStringLiteral("Temperatura_Costante_Mensile"));
    ASSERT_TRUE(costante);
    EXPECT_EQ(costante.GetContent(), QString());
}
