// A floor on the ground typed in the program's components editor: after
// "Applica" its results grid shows the floor's figures, the component saved
// with the project and opened again shows the same boxes and figures, and the
// calculation (F9) recomputes the floor to the same transmittance.

#include "aiuti_shell.h"
#include "aiuti_pagine.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/elenco_strutture.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/strutture/frm_strutture.h"
#include "xml/percorsi_xml.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QTableWidget>

namespace {

using CP = CampoPavimento;

QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

QString Messaggi(frmMain& f)
{
    QStringList righe;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        righe << f.MSG().TestoRiga(i);
    return righe.join(QLatin1Char('\n'));
}

QStringList ColonnaValori(const QTableWidget* g)
{
    QStringList v;
    for (int r = 0; r < g->rowCount(); ++r)
        v << (g->item(r, 2) ? g->item(r, 2)->text() : QString());
    return v;
}

class PavimentoProgramma : public shell_test::AmbienteShell
{
protected:
    static frmStrutture* Editor(frmMain& f)
    {
        return qobject_cast<frmStrutture*>(f.Form(QStringLiteral("frmStruttureProgetto")));
    }
    static frmStruPavimentiEditor* Pavimento(frmStrutture& e)
    {
        return dynamic_cast<frmStruPavimentiEditor*>(e.frmStruPav);
    }
};

} // namespace

TEST_F(PavimentoProgramma, RisultatiInGrigliaSalvaRiapriECalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Interrato.xml");
    QStringList valori;
    CampiPavimento campi;
    {
        frmMain& f = Avvia();
        shell_test::CompilaGeneraleEClima(f, QStringLiteral("Villetta con piano interrato"));
        if (HasFatalFailure())
            return;
        frmStrutture* p = Editor(f);
        ASSERT_NE(p, nullptr);
        f.EseguiComando(104);
        shell_test::AggiungiSeVuoto(*p);
        frmStruPavimentiEditor* e = Pavimento(*p);
        ASSERT_NE(e, nullptr);
        // A heated basement typed by hand, as a new user would.
        p->cboComponente->setCurrentIndex(3);
        p->cboSpeciali->setCurrentIndex(0);
        p->cboTipoPavimento->setCurrentIndex(2);
        p->txtCodice->setText(QStringLiteral("PAV-INT"));
        p->txtDescrizione->setText(QStringLiteral("Pavimento del piano interrato"));
        e->cboOrigineDatiOR->setCurrentIndex(1);
        e->cboOrigineDatiVE->setCurrentIndex(1);
        const std::pair<CP, double> caselle[] = {
            {CP::AreaPav, 120},     {CP::PerimetroPav, 44}, {CP::RsiOR, 0.17},       {CP::RseOR, 0.04},
            {CP::CapTermicaOR, 55}, {CP::ResPavimento, 2.3}, {CP::SpessoreMuroVE, 0.38}, {CP::ResParete, 1.83},
            {CP::RsiVE, 0.13},      {CP::RseVE, 0.04},      {CP::CapTermicaVE, 60},  {CP::Z, 2.5},
            {CP::LunghezzaVE, 44}};
        for (const auto& [campo, valore] : caselle)
            e->Casella(campo)->setText(mGlobal::TestoNumeroLocale(valore));
        ASSERT_TRUE(p->Applica()) << Messaggi(f).toStdString();

        // The rows of a heated basement with their figures.
        const RisultatiCalcolo13370& r = frmStruPavimentiEditor::RisultatiPavimentoCorrente();
        ASSERT_GT(r.U, 0.0f);
        valori = ColonnaValori(p->vsRisultati);
        ASSERT_EQ(valori.size(), 12);
        EXPECT_EQ(p->vsRisultati->item(9, 0)->text(), QStringLiteral("Trasmittanza termica effettiva, U"));
        EXPECT_EQ(valori[0], L(120, "0.00"));
        EXPECT_EQ(valori[1], L(44, "0.00"));
        EXPECT_EQ(valori[2], L(120 / 22.0, "0.000"));
        EXPECT_EQ(valori[3], L(120 + 44 * 2.5, "0.000"));   // the walls below ground count
        EXPECT_EQ(valori[7], L(r.Uf, "0.000"));             // Ubf of the basement floor
        EXPECT_EQ(valori[8], L(r.Ubw, "0.000"));
        EXPECT_EQ(valori[9], L(r.U, "0.000"));
        EXPECT_EQ(valori[11], L(r.Hg, "0.000"));
        for (const QString& v : valori)
            EXPECT_FALSE(v.isEmpty());
        campi = e->Campi();
        ASSERT_TRUE(p->PBSalva_Click());
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Interrato"), percorso));
        const XmlNode s = mElencoStrutture::Trova(C().DocStruttureProgetto, QStringLiteral("PAV-INT"));
        EXPECT_EQ(mCalcolo::LeggiContenuto(s, QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
                                           QStringLiteral("Trasmittanza_Termica")),
                  mGlobalFunctions::ConvertiVirgolaInPunto(valori[9]));
    }
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
    {
        // Opened again: the same boxes and the same figures, before any calculation.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmStrutture* p = Editor(f);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->RigheMostrate(), 1);
        p->rptStrutture->setCurrentIndex(p->rptStrutture->model()->index(0, 0));
        EXPECT_EQ(p->cboTipoPavimento->currentIndex(), 2);
        EXPECT_EQ(ColonnaValori(p->vsRisultati), valori);
        const CampiPavimento riletti = Pavimento(*p)->Campi();
        for (CP c : mCampiPavimento::CampiDaVerificare(2))
            EXPECT_EQ(riletti.Numero(c), campi.Numero(c)) << static_cast<int>(c);
        EXPECT_EQ(riletti.OrigineOR, 1);
        EXPECT_EQ(riletti.OrigineVE, 1);

        // F9 recalculates the floor from its stored inputs: the same U and surface.
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        const XmlNode s = mElencoStrutture::Trova(C().DocStruttureProgetto, QStringLiteral("PAV-INT"));
        const auto uscita = [&s](const char* tag) {
            return mCalcolo::LeggiContenuto(s, QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
                                            QString::fromLatin1(tag));
        };
        EXPECT_EQ(uscita("Trasmittanza_Termica"), mGlobalFunctions::ConvertiVirgolaInPunto(valori[9]));
        EXPECT_EQ(uscita("Superficie_Disperdente"), mGlobalFunctions::ConvertiVirgolaInPunto(valori[3]));
        EXPECT_EQ(uscita("Uf"), mGlobalFunctions::ConvertiVirgolaInPunto(valori[7]));
        EXPECT_EQ(uscita("Uw"), mGlobalFunctions::ConvertiVirgolaInPunto(valori[8]));
    }
}

namespace {

// The slab typed by its figures, as a user who has them from elsewhere.
void SolaioManuale(frmStrutture& p, double resistenza)
{
    p.cboComponente->setCurrentIndex(0);
    p.txtCodice->setText(QStringLiteral("SOL1"));
    p.txtDescrizione->setText(QStringLiteral("Solaio a terra"));
    p.cboGiacitura->setCurrentIndex(2);
    p.cboOrigineDatiOpaco->setCurrentIndex(1);
    p.txtFattoreAssorbimentoSolare1->setText(mGlobal::TestoNumeroLocale(0.6));
    const double rsi = 0.17, rse = 0.04, totale = rsi + resistenza + rse;
    const std::pair<int, double> righe[] = {{0, 0.40}, {1, 300},     {2, rsi},          {3, resistenza},
                                            {4, rse},  {5, totale},  {6, 1.0 / totale}, {7, 60},
                                            {8, 60}};
    for (const auto& [riga, valore] : righe)
        p.vsRisultati->item(riga, 2)->setText(mGlobal::TestoNumeroLocale(valore));
}

} // namespace

// The slab a floor on the ground is built on, saved again with another
// resistance: the floor component and the zone's floor row built on it show
// the new U at once, before any calculation, also in a session where the
// floors page was not opened yet (the project opened from its file).
TEST_F(PavimentoProgramma, SolaioRisalvatoAggiornaLaRigaDellaZona)
{
    const QString percorso = Documenti() + QStringLiteral("/Platea.xml");
    QString prima;
    const auto uPavimento = [this] {
        return mGlobalFunctions::LeggiNumero(
            mCalcolo::LeggiContenuto(mElencoStrutture::Trova(C().DocStruttureProgetto, QStringLiteral("PAV1")),
                                     QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
                                     QStringLiteral("Trasmittanza_Termica")));
    };
    const auto solaio = [](frmMain& f, frmStrutture& p, double resistenza) {
        f.EseguiComando(104);
        p.rptStrutture->setCurrentIndex(p.rptStrutture->model()->index(0, 0));
        ASSERT_EQ(p.txtCodice->text(), QStringLiteral("SOL1"));
        SolaioManuale(p, resistenza);
        ASSERT_TRUE(p.PBSalva_Click());
    };
    double u1 = 0.0;
    {
        frmMain& f = Avvia();
        shell_test::CompilaGeneraleEClima(f, QStringLiteral("Casa su platea"));
        if (HasFatalFailure())
            return;
        frmStrutture* p = Editor(f);
        ASSERT_NE(p, nullptr);
        f.EseguiComando(104);
        shell_test::AggiungiSeVuoto(*p);
        SolaioManuale(*p, 1.0);
        ASSERT_TRUE(p->PBSalva_Click()) << Messaggi(f).toStdString();

        // The floor built on it.
        p->ComandoElenco(PannelloAttivita::Aggiungi);
        frmStruPavimentiEditor* e = Pavimento(*p);
        p->cboComponente->setCurrentIndex(3);
        p->cboSpeciali->setCurrentIndex(0);
        p->cboTipoPavimento->setCurrentIndex(0);
        p->txtCodice->setText(QStringLiteral("PAV1"));
        p->txtDescrizione->setText(QStringLiteral("Platea del soggiorno"));
        e->cboOrigineDatiOR->setCurrentIndex(0);
        e->Casella(CP::CodicePavimento)->setText(QStringLiteral("SOL1"));
        ASSERT_FALSE(e->ValidateField(e->Casella(CP::CodicePavimento))) << Messaggi(f).toStdString();
        e->cboOrigineDatiVE->setCurrentIndex(1);
        const std::pair<CP, double> caselle[] = {{CP::AreaPav, 80}, {CP::PerimetroPav, 36}, {CP::SpessoreMuroVE, 0.3},
                                                 {CP::RsiVE, 0.13}, {CP::RseVE, 0.04}};
        for (const auto& [campo, valore] : caselle)
            e->Casella(campo)->setText(mGlobal::TestoNumeroLocale(valore));
        ASSERT_TRUE(p->PBSalva_Click()) << Messaggi(f).toStdString();
        u1 = uPavimento();
        ASSERT_GT(u1, 0.0);

        // The zone's floor on that component (a new zone's empty list: its
        // panel opens with "Aggiungi").
        auto* zona = qobject_cast<frmPavimenti*>(f.Form(QStringLiteral("frmPavimenti")));
        ASSERT_NE(zona, nullptr);
        shell_test::AggiungiSeVuoto(*zona);
        ASSERT_EQ(zona->cmbOrigineTrasmittanza->currentIndex(), 3);
        zona->txtCodiceStruttura->setText(QStringLiteral("PAV1"));
        zona->Verificatore().ValidateField(zona->txtCodiceStruttura);
        ASSERT_TRUE(zona->btnSalva_Click()) << Messaggi(f).toStdString();
        ASSERT_EQ(zona->rptPavimenti->NumeroRighe(), 1);
        EXPECT_FLOAT_EQ(f.ProgettoAperto().Zona.Pavimenti.Elementi.at(0).Trasmittanza, u1);
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Platea"), percorso));
    }
    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    ASSERT_EQ(f.FormCreata(QStringLiteral("frmPavimenti")), nullptr);
    const auto uRiga = [&f] { return f.ProgettoAperto().Zona.Pavimenti.Elementi.at(0).Trasmittanza; };
    ASSERT_FLOAT_EQ(uRiga(), u1);
    frmStrutture* p = Editor(f);
    ASSERT_NE(p, nullptr);

    // The slab better insulated, the floors page not opened yet.
    ASSERT_NO_FATAL_FAILURE(solaio(f, *p, 3.0)) << Messaggi(f).toStdString();
    const double u2 = uPavimento();
    ASSERT_LT(u2, u1);
    EXPECT_FLOAT_EQ(uRiga(), u2);
    auto* zona = qobject_cast<frmPavimenti*>(f.Form(QStringLiteral("frmPavimenti")));
    ASSERT_NE(zona, nullptr);
    EXPECT_EQ(zona->rptPavimenti->Testo(0, 7), L(u2, "0.000"));
    EXPECT_EQ(zona->txtTrasmittanza->text(), L(u2, "0.000"));

    // The row saved again from its panel keeps it; the slab changed once
    // more with the page open: the row follows at once too.
    ASSERT_TRUE(zona->btnSalva_Click()) << Messaggi(f).toStdString();
    EXPECT_FLOAT_EQ(uRiga(), u2);
    ASSERT_NO_FATAL_FAILURE(solaio(f, *p, 2.0)) << Messaggi(f).toStdString();
    const double u3 = uPavimento();
    ASSERT_GT(u3, u2);
    EXPECT_FLOAT_EQ(uRiga(), u3);
    EXPECT_EQ(zona->rptPavimenti->Testo(0, 7), L(u3, "0.000"));
}

// A wall duplicated and made a floor on the ground, as a user starts one from
// a component at hand: the results grid shows the floor's rows with no
// figure until "Applica" computes them (the wall's thickness, U and mass are
// not the floor's area, U and Hg), and no verdict of the wall's checks.
// With BRX_SCHERMATE naming a folder, the editor is also saved as a picture.
TEST_F(PavimentoProgramma, DuplicatoFattoPavimentoNonMostraLeFigureDelMuro)
{
    frmMain& f = Avvia();
    shell_test::CompilaGeneraleEClima(f, QStringLiteral("Casa su platea"));
    if (HasFatalFailure())
        return;
    frmStrutture* p = Editor(f);
    ASSERT_NE(p, nullptr);
    f.EseguiComando(104);
    shell_test::AggiungiSeVuoto(*p);
    SolaioManuale(*p, 2.0);
    ASSERT_TRUE(p->PBSalva_Click()) << Messaggi(f).toStdString();
    ASSERT_FALSE(ColonnaValori(p->vsRisultati).join(QString()).isEmpty());

    p->btnGrid->Clic(PannelloAttivita::Duplica);
    ASSERT_EQ(p->RigheMostrate(), 2);
    ASSERT_FALSE(ColonnaValori(p->vsRisultati).join(QString()).isEmpty());
    p->cboComponente->setCurrentIndex(3);
    p->cboSpeciali->setCurrentIndex(0);
    EXPECT_EQ(p->vsRisultati->item(0, 0)->text(), QStringLiteral("Area del pavimento"));
    for (const QString& v : ColonnaValori(p->vsRisultati))
        EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    for (int r = 0; r < p->vsVerifiche->rowCount(); ++r)
        EXPECT_TRUE(p->vsVerifiche->item(r, 2)->text().isEmpty()) << r;
    // Another floor type: still nothing until computed.
    p->cboTipoPavimento->setCurrentIndex(2);
    for (const QString& v : ColonnaValori(p->vsRisultati))
        EXPECT_TRUE(v.isEmpty()) << v.toStdString();

    if (const QString cartella = qEnvironmentVariable("BRX_SCHERMATE"); !cartella.isEmpty()) {
        p->cboTipoPavimento->setCurrentIndex(0);
        QDir().mkpath(cartella);
        f.resize(1400, 900);
        f.show();
        QTest::qWait(200);
        // The kind chosen, the floor editor and the results under it, in one picture.
        const QList<QPixmap> parti{p->GBoxGenerale->grab(), p->TabPavimenti->grab(), p->GBoxRisultati->grab()};
        int larghezza = 0, altezza = 0;
        for (const QPixmap& x : parti) {
            larghezza = std::max(larghezza, x.width());
            altezza += x.height();
        }
        QImage immagine(larghezza, altezza, QImage::Format_RGB32);
        immagine.fill(Qt::white);
        QPainter pittore(&immagine);
        int y = 0;
        for (const QPixmap& x : parti) {
            pittore.drawPixmap(0, y, x);
            y += x.height();
        }
        pittore.end();
        EXPECT_TRUE(immagine.save(cartella + QStringLiteral("/pavimento_duplicato.png")));
    }
}
