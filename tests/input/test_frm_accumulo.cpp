// The storage pages: the switch, the loss origin, the hourly losses, the
// solar instance's fixed choices, and the page state written by OK.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_accumulo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>

using namespace input_test;

namespace {

// The standard message, possibly after the name of the field.
bool Messaggio(const QString& testo, int codice)
{
    return testo.endsWith(Standard(codice).mid(1), Qt::CaseInsensitive);
}

} // namespace

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

struct ProvaPagina
{
    explicit ProvaPagina(PaginaAccumulo::Ambito tipo = PaginaAccumulo::Ambito::ACS)
        : stato(tipo), pagina(*c, stato)
    {
    }
    ContestoProva c;
    PaginaAccumulo stato;
    frmAccumulo pagina;
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    void Formula()
    {
        ucCalcoloAccumulo* uc = pagina.UcCalcoloAccumulo;
        uc->cboOrigineDati->setCurrentIndex(0);
        uc->txtSupEsterna->setText(N(2.5));
        uc->txtSpessoreIso->setText(N(0.05));
        uc->txtConduttivita->setText(N(0.04));
        uc->txtTempMedia->setText(N(60));
        uc->txtTempAmbiente->setText(N(20));
    }
};

} // namespace

TEST(frmAccumulo, StatoIniziale)
{
    for (auto tipo : {PaginaAccumulo::Ambito::Riscaldamento, PaginaAccumulo::Ambito::ACS}) {
        ProvaPagina t(tipo);
        EXPECT_FALSE(t.pagina.fraAccumulo->isChecked());
        EXPECT_EQ(t.pagina.cboOrigineDati->currentIndex(), 0);
        EXPECT_EQ(t.pagina.cboOrigineDati->itemText(0), QStringLiteral("UNI/TS 11300-2:2008  6.9.3 formula 31"));
        EXPECT_EQ(t.pagina.UcCalcoloAccumulo->cboOrigineDati->currentText(), QStringLiteral("Inserimento manuale"));
        EXPECT_FALSE(t.pagina.UcCalcoloAccumulo->GBoxKBoll->isEnabled());
        // Unticked: usable whatever the fields hold, without a message.
        t.pagina.txtQls->setText(N(0));
        EXPECT_TRUE(t.pagina.Apply());
        EXPECT_EQ(t.c.messaggi.Numero(), 0);
    }
}

TEST(frmAccumulo, PerditeOrarie)
{
    ProvaPagina t;
    t.pagina.fraAccumulo->setChecked(true);
    t.pagina.cboOrigineDati->setCurrentIndex(1);
    EXPECT_TRUE(t.pagina.TabAccumulo->isHidden());
    EXPECT_FALSE(t.pagina.crnRigaQls->isHidden());

    struct Caso { QString testo; int messaggio; };
    const Caso casi[] = {{QString(), 1}, {N(0), 1}, {N(10000000), 2}, {N(9999999), 0}};
    for (const Caso& caso : casi) {
        t.pagina.txtQls->setText(caso.testo);
        t.c.messaggi.ClearReportlist();
        EXPECT_EQ(t.pagina.Apply(), caso.messaggio == 0) << caso.testo.toStdString();
        if (caso.messaggio)
            EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), caso.messaggio));
    }

    // Qls rounded half to the even whole Wh.
    struct Arrotondamento { double qls; float atteso; };
    for (const Arrotondamento& a : {Arrotondamento{12.5, 12.0f}, Arrotondamento{13.5, 14.0f}}) {
        t.pagina.txtQls->setText(N(a.qls));
        ASSERT_TRUE(t.pagina.btnSalva_Click());
        EXPECT_EQ(t.stato.Dati.PerditeOrarie, a.atteso);
        EXPECT_EQ(t.stato.Dati.OrigineAccumulo, 1);
    }
    EXPECT_TRUE(t.stato.AccumuloPresente);

    // A failing OK leaves the state as it was.
    const PaginaAccumulo prima = t.stato;
    t.pagina.txtQls->clear();
    EXPECT_FALSE(t.pagina.btnSalva_Click());
    EXPECT_EQ(t.stato, prima);
}

TEST(frmAccumulo, FormulaControllaIlControllo)
{
    ProvaPagina t;
    t.pagina.fraAccumulo->setChecked(true);
    // The hourly losses of an earlier choice are never checked with origin 0.
    t.pagina.cboOrigineDati->setCurrentIndex(1);
    t.pagina.txtQls->setText(N(0));
    t.pagina.cboOrigineDati->setCurrentIndex(0);
    // The control cleared by the switch: Ust typed in and empty.
    EXPECT_FALSE(t.pagina.Apply());
    EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), 1));

    t.Formula();
    t.pagina.chkAmbienteRisc->setChecked(true);
    ASSERT_TRUE(t.pagina.Apply());
    EXPECT_EQ(t.stato.Dati.KBoll, 2.0f);
    EXPECT_EQ(t.stato.Dati.OrigineKBoll, 0);
    EXPECT_EQ(t.stato.Dati.TMediaAccumulo, 60.0f);
    EXPECT_EQ(t.stato.Dati.InAmbienteNonRiscaldato, 1);
    EXPECT_TRUE(t.stato.AmbienteNonRiscaldato);
    EXPECT_EQ(t.stato.OrigineDati, 0);

    // The page state shown again: the same fields.
    frmAccumulo copia(*t.c, t.stato);
    EXPECT_TRUE(copia.fraAccumulo->isChecked());
    EXPECT_EQ(copia.UcCalcoloAccumulo->txtSupEsterna->text(), N(2.5));
    EXPECT_EQ(copia.UcCalcoloAccumulo->txtKBoll->text(), N(2));
    EXPECT_TRUE(copia.chkAmbienteRisc->isChecked());
}

TEST(frmAccumulo, SpuntaTolta)
{
    ProvaPagina t;
    t.pagina.fraAccumulo->setChecked(true);
    t.pagina.cboOrigineDati->setCurrentIndex(1);
    t.Formula();
    t.pagina.chkAmbienteRisc->setChecked(true);
    t.pagina.txtQls->setText(N(30));
    t.pagina.fraAccumulo->setChecked(false);
    // The file keeps nothing of a tank taken away: nor does the page.
    EXPECT_EQ(t.pagina.cboOrigineDati->currentIndex(), -1);
    EXPECT_EQ(t.pagina.UcCalcoloAccumulo->cboOrigineDati->currentIndex(), 1);
    EXPECT_TRUE(t.pagina.UcCalcoloAccumulo->txtSupEsterna->text().isEmpty());
    EXPECT_FALSE(t.pagina.chkAmbienteRisc->isChecked());
    EXPECT_TRUE(t.pagina.txtQls->text().isEmpty());
    // Ticking again restores none of them.
    t.pagina.fraAccumulo->setChecked(true);
    EXPECT_TRUE(t.pagina.txtQls->text().isEmpty());

    t.pagina.ResetForm();
    EXPECT_FALSE(t.pagina.fraAccumulo->isChecked());
    EXPECT_EQ(t.pagina.cboOrigineDati->currentIndex(), 0);
    EXPECT_EQ(t.stato, PaginaAccumulo(PaginaAccumulo::Ambito::ACS));
}

TEST(frmAccumulo, Solare)
{
    ProvaPagina t(PaginaAccumulo::Ambito::Solare);
    EXPECT_EQ(t.pagina.objectName(), QStringLiteral("frmRiscAccumuloSolare"));
    EXPECT_FALSE(t.pagina.fraAccumulo->isCheckable());
    EXPECT_FALSE(t.pagina.cboOrigineDati->isEnabled());
    EXPECT_EQ(t.pagina.cboOrigineDati->currentIndex(), 0);
    EXPECT_TRUE(t.pagina.chkAmbienteRisc->isChecked());
    EXPECT_FALSE(t.pagina.chkAmbienteRisc->isEnabled());
    EXPECT_TRUE(t.pagina.UcCalcoloAccumulo->GBoxKBoll->isEnabled());

    // OK checks the control only.
    EXPECT_FALSE(t.pagina.btnSalva_Click());
    t.Formula();
    ASSERT_TRUE(t.pagina.btnSalva_Click());
    EXPECT_TRUE(t.stato.AccumuloPresente);
    EXPECT_EQ(t.stato.Dati.KBoll, 2.0f);

    t.pagina.ResetForm();
    EXPECT_TRUE(t.stato.AccumuloPresente);
    EXPECT_TRUE(t.pagina.chkAmbienteRisc->isChecked());
    EXPECT_EQ(t.stato, PaginaAccumulo(PaginaAccumulo::Ambito::Solare));
}

// The tab of the storage control is as tall as the control's content, in
// formula mode and with Ust typed in, so the box and Qls follow it closely.
TEST(frmAccumulo, SchedaAltaQuantoIlControllo)
{
    ProvaPagina t;
    t.pagina.resize(900, 700);
    t.pagina.show();
    QCoreApplication::processEvents();
    t.pagina.fraAccumulo->setChecked(true);
    t.pagina.cboOrigineDati->setCurrentIndex(0);
    ucCalcoloAccumulo* uc = t.pagina.UcCalcoloAccumulo;

    uc->cboOrigineDati->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const int formula = t.pagina.TabAccumulo->height();
    EXPECT_EQ(t.pagina.TabAccumulo->maximumHeight(), formula);
    uc->cboOrigineDati->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const int manuale = t.pagina.TabAccumulo->height();
    EXPECT_LT(manuale, formula);
    // The whole content shows inside the tab.
    EXPECT_GE(uc->height(), uc->AltezzaContenuto());
    // The box row comes right below the tab.
    const int sottoScheda = t.pagina.TabAccumulo->geometry().bottom();
    EXPECT_GT(t.pagina.crnQls->geometry().top(), sottoScheda);
    EXPECT_LT(t.pagina.crnQls->geometry().top() - sottoScheda, 30);
}
