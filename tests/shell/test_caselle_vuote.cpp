// What nobody typed shows empty: every input page of a new project, and of a
// zone duplicated from it, shows no number the user did not type (a box or a
// grid cell showing 0 for a value that is not known); a box emptied and
// saved comes back empty from the file.

#include "aiuti_progetto_completo.h"

#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "shell/ui/barra_multifunzione.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/area_lavoro.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <set>

namespace {

QString S(const char* testo) { return QString::fromUtf8(testo); }

// A page, or one method or kind of it, put on screen.
struct Vista
{
    QString nome;
    std::function<QWidget*(frmMain&)> mostra;
};

QWidget* Pagina(frmMain& f, const mMappaComandi::PaginaAreaLavoro& p)
{
    f.Area().Mostra(p.indirizzo);
    QTest::qWait(10);
    return f.Form(p.form);
}

// Every workspace page of the page table, each method of the generator
// pages, each kind of component of the structure editors.
std::vector<Vista> Viste()
{
    std::vector<Vista> viste;
    std::set<QString> visti;
    for (const auto& p : mMappaComandi::PagineAreaLavoro()) {
        if (!visti.insert(p.form).second)
            continue;
        const QString nome = p.form;
        if (nome.startsWith(QLatin1String("frmGeneratore"))) {
            for (int m = 0; m < frmGeneratore::NumeroMetodi; ++m)
                viste.push_back({nome + QStringLiteral(" metodo %1").arg(m), [p, m](frmMain& f) -> QWidget* {
                                     auto* g = qobject_cast<frmGeneratore*>(Pagina(f, p));
                                     if (!g || m >= g->cmbMetodoCalcolo->count())
                                         return nullptr;
                                     g->cmbMetodoCalcolo->setCurrentIndex(m);
                                     QTest::qWait(10);
                                     return g;
                                 }});
        } else if (nome.startsWith(QLatin1String("frmStrutture"))) {
            for (int t = 0; t < 4; ++t)
                viste.push_back({nome + QStringLiteral(" tipo %1").arg(t), [p, t](frmMain& f) -> QWidget* {
                                     auto* s = qobject_cast<frmStrutture*>(Pagina(f, p));
                                     if (!s || t >= s->cboComponente->count())
                                         return nullptr;
                                     s->cboComponente->setCurrentIndex(t);
                                     QTest::qWait(10);
                                     return s;
                                 }});
        } else {
            viste.push_back({nome, [p](frmMain& f) { return Pagina(f, p); }});
        }
    }
    return viste;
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

// The views whose numbers are no project's input, each with the reason: the
// only places a 0 shown is not checked.
const std::map<QString, const char*>& Eccezioni()
{
    static const std::map<QString, const char*> eccezioni{
        {QStringLiteral("frmMateriali"), "the materials archive: each material's figures as the archive holds them"},
    };
    return eccezioni;
}

// Where a page shows 0 though nobody typed it: "box (label)" for each visible
// number box, "grid[row,column]" for each visible grid cell.
QStringList ZeriMostrati(QWidget* pagina)
{
    QStringList zeri;
    for (CasellaNumerica* c : pagina->findChildren<CasellaNumerica*>())
        if (c->isVisible() && Zero(c->text()))
            zeri << c->objectName();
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

    // Every view walked: the zeros shown, one line per view that shows any.
    static QStringList Percorri(frmMain& f)
    {
        QStringList righe;
        for (const Vista& v : Viste()) {
            if (Eccezioni().count(v.nome))
                continue;
            QWidget* w = v.mostra(f);
            if (!w || !w->isVisible())
                continue;
            const QStringList zeri = ZeriMostrati(w);
            if (!zeri.isEmpty())
                righe << v.nome + QStringLiteral(": ") + zeri.join(QStringLiteral(", "));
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
