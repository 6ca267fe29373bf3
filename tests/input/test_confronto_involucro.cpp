// The seven envelope list pages driven by keys and clicks (rows typed, saved,
// added, duplicated and moved), then pictures of each page and its detail
// panel, the messages posted and the project saved through it, so that a
// change of the pages' code can be compared byte for byte with the build
// before it. Runs only when BRX_CONFRONTO names a folder:
//   BRX_CONFRONTO=/tmp/prima QT_QPA_PLATFORM=offscreen test_input --gtest_filter='ConfrontoInvolucro.*'
#include "supporto_input.h"

#include "tests/tastiera.h"

#include "document/file_progetto.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/pagina_capacita_termica.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/pagina_pavimenti.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "document/progetto.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace input_test;
using tastiera::Digita;
using tastiera::Scegli;

namespace {

// Drives each envelope list page as a user would and leaves the outcome on disk. A Banco gives one
// test its own project, with structures loaded from a fixture, and the folder that receives the
// output. The test builds a page on one list of that project, fills and saves rows through the
// widgets, duplicates and moves a row, then hands the page, its grid and its detail panel to Fine,
// which writes the files. The page must be declared after the Banco, because it refers to the
// project and context inside it and has to be destroyed first.
struct Banco
{
    Banco() : progetto(*c)
    {
        // The structures document is replaced after NuovoProgetto, so that the fixture is what the
        // page finds and nothing set up for a new project can take its place.
        mFileOp::NuovoProgetto(progetto);
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        // A non-fatal check, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
        cartella = qEnvironmentVariable("BRX_CONFRONTO");
        // mkpath also creates missing parent folders and accepts a folder that already exists. If
        // the folder cannot be made, the picture saves in Fine fail the test.
        QDir().mkpath(cartella);
    }
    // Saving goes through the button's own click rather than a direct call, so the page reacts
    // just as it does to a user. Messages it posts stay in c.messaggi until Fine writes them.
    void Salva(PaginaInput& p) { QTest::mouseClick(p.crnPulsanti()->btnSalva, Qt::LeftButton); }
    // Writes the record of one test: page and detail panel with row 1 focused, the detail panel
    // again with row 0 focused, the messages and the project. The name is the prefix of the output
    // files, so it must differ between tests or one would overwrite the other.
    void Fine(PaginaInput& p, GrigliaElementi* g, QWidget* dettaglio, const QString& nome)
    {
        g->FocalizzaRiga(1);
        QApplication::processEvents();
        // Gives delayed repaints and short timers time to finish, so that the picture does not
        // depend on how fast the machine is.
        QTest::qWait(50);
        EXPECT_TRUE(p.grab().save(cartella + u'/' + nome + QStringLiteral("_pagina.png")));
        EXPECT_TRUE(dettaglio->grab().save(cartella + u'/' + nome + QStringLiteral("_dettaglio.png")));
        // A second row shows that the detail panel follows the focused row; one picture alone
        // would not tell a refreshed panel from a stale one.
        g->FocalizzaRiga(0);
        QApplication::processEvents();
        EXPECT_TRUE(dettaglio->grab().save(cartella + u'/' + nome + QStringLiteral("_dettaglio0.png")));
        // Opening with WriteOnly truncates, so a rerun leaves no old text behind. The messages are
        // read before the project is saved below, so anything that saving posts is not in this
        // file.
        QFile m(cartella + u'/' + nome + QStringLiteral("_messaggi.txt"));
        if (m.open(QIODevice::WriteOnly))
            m.write(c.messaggi.Testi().join(u'\n').toUtf8());
        EXPECT_TRUE(mFileOp::SalvaProgettoConNome(progetto, cartella + u'/' + nome + QStringLiteral(".xml")));
        p.hide();
    }
    // Must stay declared before progetto, which is built from *c: members are initialised in
    // declaration order and destroyed in reverse.
    ContestoProva c{true};
    Progetto progetto;
    QString cartella;
};

} // namespace

TEST(ConfrontoInvolucro, Opaco)
{
    // The guard stands in the test body because GTEST_SKIP only returns from the function it is
    // in. Coming before the Banco, it also keeps a skipped run from creating a folder. A variable
    // that is set but empty counts as missing.
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmInvolucroOpaco p(*b.c, b.progetto.Zona.InvolucroOpaco);
    // The fixed size, given before the page is shown, keeps the layout and the picture dimensions
    // equal from run to run.
    p.resize(1400, 1000);
    MostraAttiva(p);
    // The three rows use three origins of the transmittance: index 1 has the value typed in, index
    // 0 picks it through lists, index 2 takes a structure code. The origin is chosen first, and
    // the fields filled after it belong to that choice.
    Scegli(p.cmbOrigineTrasmittanza, 1);
    Digita(p.txtDescrizione, QStringLiteral("Parete nord"));
    Scegli(p.cmbEsposizione, 2);
    Digita(p.txtSuperficie, Locale(40, "0.00"));
    Digita(p.txtTrasmittanza, Locale(0.345, "0.000"));
    Scegli(p.cmbMaggiorazioniPontiTermici, 2);
    Digita(p.txtFattoreAssorbimentoSolare, Locale(0.6, "0.00"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineTrasmittanza, 0);
    Digita(p.txtDescrizione, QStringLiteral("Parete sud"));
    Scegli(p.cmbEsposizione, 5);
    Digita(p.txtSuperficie, Locale(12.5, "0.00"));
    Scegli(p.cmbProspetto, 0);
    Scegli(p.cmbTipoChiusuraVerticale, 1);
    Scegli(p.cmbSpessore, 2);
    Digita(p.txtFattoreAssorbimentoSolare, Locale(0.3, "0.00"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineTrasmittanza, 2);
    // Description and exposure are not entered for this row, so the record also shows what the
    // page does with a row given only a code and an area.
    Digita(p.txtCodiceStruttura, QStringLiteral("se2"));
    Digita(p.txtSuperficie, Locale(80, "0.00"));
    b.Salva(p);
    // No save click follows these two buttons, so the project file shows what duplicating and
    // moving leave in the project by themselves.
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptInvolucroOpaco, p.frameDatiElemento, QStringLiteral("opaco"));
}

TEST(ConfrontoInvolucro, Trasparente)
{
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmInvolucroTrasparente p(*b.c, b.progetto.Zona.InvolucroTrasparente);
    p.resize(1400, 1000);
    MostraAttiva(p);
    // Two independent origins are covered here, one for the transmittance and one for the ggl
    // value. The first row types both values (index 1 for each), the second picks both through
    // lists (index 0 for each).
    Scegli(p.cmbOrigineTrasmittanza, 1);
    Digita(p.txtDescrizione, QStringLiteral("Finestra cucina"));
    Digita(p.txtNumeroSerramenti, QStringLiteral("2"));
    Digita(p.txtSuperficieSerramento, Locale(1.75, "0.00"));
    Scegli(p.cmbEsposizione, 3);
    Digita(p.txtTrasmittanza, Locale(1.4, "0.000"));
    Digita(p.txtSuperficieVetro, Locale(1.2, "0.00"));
    Scegli(p.cmbOrigineGgln, 1);
    Digita(p.txtggl, Locale(0.67, "0.00"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineTrasmittanza, 0);
    Digita(p.txtDescrizione, QStringLiteral("Porta finestra"));
    // The number of windows is not typed for this row, so the value the page gives a new row ends
    // up in the record.
    Digita(p.txtSuperficieSerramento, Locale(2.4, "0.00"));
    Scegli(p.cmbEsposizione, 6);
    Scegli(p.cmbProspettoF1F2, 0);
    Scegli(p.cmbTipoVetrata, 1);
    Scegli(p.cmbUg, 2);
    Scegli(p.cmbUf, 3);
    Digita(p.txtSuperficieVetro, Locale(1.8, "0.00"));
    Scegli(p.cmbOrigineGgln, 0);
    Scegli(p.cmbTipoVetro, 1);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptInvolucroTr, p.frameDatiElemento, QStringLiteral("trasparente"));
}

TEST(ConfrontoInvolucro, Pavimenti)
{
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmPavimenti p(*b.c, b.progetto.Zona.Pavimenti);
    p.resize(1400, 1000);
    MostraAttiva(p);
    // Origins 2, 1 and 3 are used in turn: a typed transmittance, a choice through lists and a
    // structure code.
    Scegli(p.cmbOrigineTrasmittanza, 2);
    Digita(p.txtDescrizione, QStringLiteral("Pavimento cantina"));
    Digita(p.txtSuperficie, Locale(55.5, "0.00"));
    Digita(p.txtTrasmittanza, Locale(0.8, "0.000"));
    Scegli(p.cmbAmbienteConfinante, 1);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineTrasmittanza, 1);
    Digita(p.txtDescrizione, QStringLiteral("Pavimento tabella"));
    Digita(p.txtSuperficie, Locale(20, "0.00"));
    Scegli(p.cmbProspetto, 0);
    Scegli(p.cmbTipoSolaio, 1);
    Scegli(p.cmbSpessore, 1);
    Scegli(p.cmbAmbienteConfinante, 0);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineTrasmittanza, 3);
    // Only the code is entered, with no area, unlike the coded row of the opaque page. What the
    // page answers to the save is kept in the messages file.
    Digita(p.txtCodiceStruttura, QStringLiteral("pav2"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptPavimenti, p.frameDatiElemento, QStringLiteral("pavimenti"));
}

TEST(ConfrontoInvolucro, Capacita)
{
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmCapacitaTermica p(*b.c, b.progetto.Zona.CapacitaTermica);
    p.resize(1400, 1000);
    MostraAttiva(p);
    // As on the opaque page, the rows cover a typed value, a choice through lists and a structure
    // code. The coded row also chooses a side of the structure.
    Scegli(p.cmbOrigineCapacita, 1);
    Digita(p.txtDescrizione, QStringLiteral("Solaio"));
    Digita(p.txtSuperficie, Locale(80, "0.00"));
    Digita(p.txtCapacitaTermica, Locale(165.5, "0.000"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineCapacita, 0);
    Digita(p.txtDescrizione, QStringLiteral("Tabella"));
    Digita(p.txtSuperficie, Locale(120, "0.00"));
    Scegli(p.cmbIntonaci, 1);
    Scegli(p.cmbIsolamento, 1);
    Scegli(p.cmbParetiEsterne, 1);
    Scegli(p.cmbPavimenti, 0);
    Scegli(p.cmbNumeroPiani, 1);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cmbOrigineCapacita, 2);
    Digita(p.txtCodiceStruttura, QStringLiteral("se2"));
    Scegli(p.cmbLato, 1);
    Digita(p.txtSuperficie, Locale(33, "0.00"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptCapacitaTermica, p.fraDettaglio, QStringLiteral("capacita"));
}

TEST(ConfrontoInvolucro, Ambienti)
{
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmAmbientiNonClimatizzati p(*b.c, b.progetto.Zona.AmbientiNonClimatizzati);
    p.resize(1400, 1000);
    MostraAttiva(p);
    Digita(p.txtDescrizione, QStringLiteral("Cantina"));
    // Cells are confirmed by row and column, here a text in column 1 and numbers in columns 2 and
    // 3. A refused cell ends the test at once, so no pictures are written from a half-filled grid.
    ASSERT_TRUE(p.gridDivisori1->ConfermaModifica(1, 1, QStringLiteral("Solaio")));
    ASSERT_TRUE(p.gridDivisori1->ConfermaModifica(1, 2, Locale(30, "0.00")));
    ASSERT_TRUE(p.gridDivisori1->ConfermaModifica(1, 3, Locale(0.8, "0.000")));
    // The first room has its factor typed in (origin 2); the second, below, gets it from the
    // adjoining room chosen in a list (origin 1).
    Scegli(p.cmbOrigineBtrx, 2);
    Digita(p.txtBtrx, Locale(0.5, "0.00"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Digita(p.txtDescrizione, QStringLiteral("Vano scala"));
    ASSERT_TRUE(p.gridDivisori1->ConfermaModifica(1, 1, QStringLiteral("Parete")));
    ASSERT_TRUE(p.gridDivisori1->ConfermaModifica(1, 2, Locale(18, "0.00")));
    ASSERT_TRUE(p.gridDivisori1->ConfermaModifica(1, 3, Locale(0.9, "0.000")));
    Scegli(p.cmbOrigineBtrx, 1);
    Scegli(p.cmbAmbienteConfinante, 2);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptAmbienteNonClimatizzato, p.frameDatiElemento, QStringLiteral("ambienti"));
}

TEST(ConfrontoInvolucro, PontiTermici)
{
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmPontiTermici p(*b.c, b.progetto.Zona.PontiTermici);
    p.resize(1400, 1000);
    MostraAttiva(p);
    // Both rows keep the same origin for the structure data and differ in cboOrigineDati: index 0
    // goes through type and dimensions, index 1 takes a typed transmittance.
    Scegli(p.cboOrigineDatiStruttura, 1);
    Digita(p.txtDescrizione, QStringLiteral("Angolo"));
    Digita(p.txtLunghezza, Locale(12, "0.00"));
    Scegli(p.cboOrigineDati, 0);
    Scegli(p.cboTipoPonteTermico, 1);
    Scegli(p.cboDimensioni, 0);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Scegli(p.cboOrigineDatiStruttura, 1);
    Digita(p.txtDescrizione, QStringLiteral("Balcone"));
    Digita(p.txtLunghezza, Locale(4.5, "0.00"));
    Scegli(p.cboOrigineDati, 1);
    Digita(p.txtTrasmittanza, Locale(0.35, "0.000"));
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptPontiTermici, p.fraPT, QStringLiteral("ponti"));
}

TEST(ConfrontoInvolucro, Adiacenti)
{
    if (qEnvironmentVariableIsEmpty("BRX_CONFRONTO"))
        GTEST_SKIP();
    Banco b;
    frmEdificiAdiacenti p(*b.c, b.progetto.Zona.EdificiAdiacenti);
    p.resize(1400, 1000);
    MostraAttiva(p);
    Digita(p.txtDescrizione, QStringLiteral("Condominio"));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(1, 1, QStringLiteral("Parete")));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(1, 2, Locale(10, "0.00")));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(1, 3, Locale(0.5, "0.000")));
    // The second row gets its area before its structure code, so the code arrives in a row that
    // already holds a value. The first row is filled without a code.
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(2, 2, Locale(4, "0.00")));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(2, 0, QStringLiteral("si5")));
    Digita(p.txtTemperaturaCostante, Locale(18, "0.00"));
    // This page has an OK button of its own, clicked after the temperature is typed and before the
    // row is saved.
    QTest::mouseClick(p.btnOk, Qt::LeftButton);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Aggiungi);
    Digita(p.txtDescrizione, QStringLiteral("Negozio"));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(1, 1, QStringLiteral("Muro")));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(1, 2, Locale(25, "0.00")));
    ASSERT_TRUE(p.gridDivisori->ConfermaModifica(1, 3, Locale(0.7, "0.000")));
    Digita(p.txtTemperaturaCostante, Locale(15, "0.00"));
    QTest::mouseClick(p.btnOk, Qt::LeftButton);
    b.Salva(p);
    p.btnGrid->Clic(PannelloAttivita::Duplica);
    p.btnGrid->Clic(PannelloAttivita::SpostaSu);
    b.Fine(p, p.rptEdificiAdiacenti, p.frameDatiElemento, QStringLiteral("adiacenti"));
}
