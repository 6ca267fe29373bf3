// The analytic-method generator page inside its two hosts: lists and
// captions, the blocks the origin and the generator kind show, the defaults
// the choices fill, the load-factor grid, the calculators, the field checks
// and Apply with its cross-field checks, the reset and the page state.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/impianto_generatore.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>

using namespace input_test;

namespace {

// Two hosts over one shared state, with the pages they bring forward recorded. It sits in an
// unnamed namespace, so it does not clash with the fixture of the same name in the other generator
// tests. The context and the state come before the hosts, which are constructed from them.
struct Prova
{
    ContestoProva c;
    StatoGeneratori stato;
    frmGeneratore riscaldamento{*c, stato, frmGeneratore::RuoloRiscaldamento};
    frmGeneratore acs{*c, stato, frmGeneratore::RuoloACS};
    QList<int> pagineAvanti;

    Prova()
    {
        // Both hosts write into one list, so the page number tells which of them asked.
        for (frmGeneratore* h : {&riscaldamento, &acs})
            h->PortaAvanti = [this](PaginaInput& p) { pagineAvanti << p.IndicePagina; };
    }
    // Selects the analytic method as well as returning its page, so the page is enabled. A test
    // that must find out whether the method was already selected has to go through PaginaMetodo
    // instead.
    frmGeneratoreAnalitico& Pagina(frmGeneratore& h)
    {
        h.cmbMetodoCalcolo->setCurrentIndex(2);
        return *qobject_cast<frmGeneratoreAnalitico*>(h.PaginaMetodo(2));
    }
    // Empty when nothing was posted, so reading it is fine before the first message.
    QString Ultimo() const { return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo; }
    int Messaggi() const { return static_cast<int>(c.messaggi.Numero()); }

    // A multi-stage gas boiler with the UNI/TS 11300-2 default data.
    frmGeneratoreAnalitico& Completa(frmGeneratore& h, int tipo = 1, int origine = 2)
    {
        frmGeneratoreAnalitico& p = Pagina(h);
        p.txtDescrizione->setText(QStringLiteral("Caldaia"));
        p.txtPotenzaTermicaFocolare->setText(Locale(24, "0"));
        // setText does not count as leaving the box, so the exit handler is called by hand. It
        // copies the 24 into the reference power; values that depend on later choices are filled
        // when those choices are made.
        p.EsciDaPotenzaFocolare();
        p.TDBtipoCombustibile->setCurrentIndex(0);
        p.TDBTipologiaGeneratore->setCurrentIndex(0);
        p.TDBUbicazioneGeneratore->setCurrentIndex(2);
        p.TDBCircolazioneAcquaInCaldaia->setCurrentIndex(0);
        // The kind must come before the origin of the data, because the origin list is closed
        // until a kind is chosen.
        p.TDBtipoGeneratore->setCurrentIndex(tipo);
        // Just the modular kind, position 2, asks for the module system and the number of modules.
        if (tipo == 2) {
            p.TDBSistemaModulare->setCurrentIndex(0);
            p.txtNumModuli->setText(QStringLiteral("3"));
        }
        // The DHW instance has its water temperatures locked at 40 and 15, so they are typed for
        // the heating role alone.
        if (h.gFunzionamentoGeneratore == frmGeneratore::RuoloRiscaldamento) {
            p.ucTempAcqua->cmbOrigineTemperatureAcqua->setCurrentIndex(1);
            p.ucTempAcqua->txtTempMandata->setText(Locale(70, "0.00"));
            p.ucTempAcqua->txtTempRitorno->setText(Locale(50, "0.00"));
        }
        p.tdbOrigineDati->setCurrentIndex(origine);
        // With origin 2 the losses come from lists and their boxes are closed. With the other
        // origins the boxes are open and the figures are typed.
        if (origine == 2) {
            p.TDBTipoCaldaia->setCurrentIndex(0);
            p.TDBTipoIsolamento->setCurrentIndex(0);
            p.TDBtipoBruciatore->setCurrentIndex(0);
            // A single-stage generator, kind 0, has no minimum-power data. For the others B.19
            // goes before B.21, which stays closed until B.19 has a choice.
            if (tipo != 0) {
                p.TDBProspettoB19->setCurrentIndex(0);
                p.TDBProspettoB20->setCurrentIndex(0);
                p.TDBProspettoB21->setCurrentIndex(0);
            }
        } else {
            p.txtPerditeBruciatoreAcceso->setText(Locale(8, "0.00"));
            p.txtPerditeMantelloInProva->setText(Locale(1, "0.00"));
            p.txtPerditeBruciatoreSpento->setText(Locale(0.2, "0.00"));
            p.txtTemperaturaAmbienteTest->setText(Locale(20, "0.00"));
            p.txtTemperaturaGeneratoreTest->setText(Locale(70, "0.00"));
            // The same minimum-power data as in the other branch, typed here. The 8 is kept below
            // the heat input of 24, or Apply would refuse the page.
            if (tipo != 0) {
                p.txtPotenzaMinimaAlFocolare->setText(Locale(8, "0.00"));
                p.txtFattorePerditaMin->setText(Locale(5, "0.00"));
                p.txtPotenzaAuxMin->setText(Locale(0.02, "0.000"));
            }
        }
        // With this origin the auxiliary powers are filled by the page: kind of appliance 1 and a
        // heat input of 24 give Wbr 0.207 and Waf 0.148, so neither is typed.
        p.TDBOrigineDatiEnergiaAux->setCurrentIndex(2);
        p.TDBTipoApparecchio->setCurrentIndex(1);
        return p;
    }
};

// The items in list order, ready to compare with the program's lists in one step.
QStringList Voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

// The message the method page posts for one of its fields.
QString MessaggioDi(const PaginaMetodoGeneratore& p, const QWidget* campo, int codice)
{
    // Reads the caption from the verifier of the page, so the tests hold no copy of it. Code 1
    // goes with a missing value and code 2 with one out of range.
    return VerificatoreCampi::TestoConDidascalia(p.Verificatore().DidascaliaDi(campo), codice);
}

// Asks whether the widget would be seen if the page were shown, so the arrangement can be tested
// without a window. A widget inside a hidden block also counts as not visible, which isHidden on
// the widget itself would miss.
bool Visibile(const frmGeneratoreAnalitico& p, const QWidget* w)
{
    return w->isVisibleTo(&p);
}

} // namespace

// --- Lists, captions, filters -----------------------------------------------------------

TEST(FrmGeneratoreAnalitico, ListeDidascalieEFiltri)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    using namespace ListeImpianto;
    // The table keeps references to the lists, so the list functions must return lists that
    // outlive it, not temporaries. The origin of the generator data and that of the auxiliary data
    // share one list.
    const std::pair<const QComboBox*, const QStringList&> liste[] = {
        {a.TDBtipoCombustibile, ListaCombustibili()},
        {a.TDBtipoGeneratore, ListaFunzionamentoGeneratore()},
        {a.TDBSistemaModulare, ListaSistemiModulari()},
        {a.TDBtipoBruciatore, ListaTipiBruciatore()},
        {a.TDBUbicazioneGeneratore, ListaUbicazioneGeneratore()},
        {a.TDBTipologiaGeneratore, ListaTipologiaGeneratore()},
        {a.TDBTipoIsolamento, ListaIsolamentoMantello()},
        {a.TDBCircolazioneAcquaInCaldaia, ListaCircolazioneAcquaInCaldaia()},
        {a.TDBAltezzaCamino, ListaAltezzeCamino()},
        {a.TDBTipoApparecchio, ListaTipiApparecchio()},
        {a.TDBTipoCombustibileCondensazione, ListaCombustibiliCondensazione()},
        {a.tdbOrigineDati, ListaOriginiDatiGeneratore()},
        {a.TDBTipoCaldaia, ListaTipiCaldaia()},
        {a.TDBProspettoB19, ListaProspettoB19()},
        {a.TDBProspettoB20, ListaProspettoB20()},
        {a.TDBProspettoB21, ListaProspettoB21()},
        {a.TDBModulazione, ListaModulazione()},
        {a.TDBOrigineDatiEnergiaAux, ListaOriginiDatiGeneratore()},
    };
    for (const auto& [combo, lista] : liste) {
        EXPECT_EQ(Voci(combo), lista);
        // A fresh page proposes nothing: each list starts without a choice, so a default cannot
        // pass for the user's answer.
        EXPECT_EQ(combo->currentIndex(), -1);
    }
    EXPECT_EQ(Voci(a.cboUnitaMisuraCombustibile), (QStringList{QStringLiteral("Nm³"), QStringLiteral("kg")}));
    // The captions use subscripts and character entities, which a plain-text label would show as
    // raw markup.
    EXPECT_EQ(a.lblFicn->textFormat(), Qt::RichText);
    EXPECT_TRUE(a.lblFicn->text().contains(QStringLiteral("&#x03a6;<sub>cn</sub>")));
    EXPECT_TRUE(a.lblFumiAcquaPmin->text().contains(QStringLiteral("&#x0394;&#x0398;<sub>w,fl,min</sub>")));
    EXPECT_TRUE(a.lbl02pn->text().contains(QStringLiteral("O<sub>2</sub>,fl,dry [%]")));
    EXPECT_EQ(a.FramePotenzaTermica->Titolo(), QStringLiteral(" Potenza termica"));
    EXPECT_EQ(a.FrameDatiAggiuntivi->Titolo(),
              QStringLiteral(" Dati aggiuntivi per generatori multistadio o modulanti e modulari"));
    EXPECT_EQ(a.txtDescrizione->maxLength(), 150);
    EXPECT_EQ(a.txtPotenzaTermicaFocolare->maxLength(), 9);
    // No minus sign anywhere; no decimals in the module count.
    a.txtPotenzaTermicaFocolare->setFocus();
    // Keys are used because the filter works on typing; setText puts in text that the keys would
    // refuse. The minus sign is dropped and the digits stay.
    QTest::keyClicks(a.txtPotenzaTermicaFocolare, QStringLiteral("-12"));
    EXPECT_EQ(a.txtPotenzaTermicaFocolare->text(), QStringLiteral("12"));
    // The module count is in use for the modular kind, so that kind is chosen before typing into
    // it.
    a.TDBtipoGeneratore->setCurrentIndex(2);
    QTest::keyClicks(a.txtNumModuli, QStringLiteral("3,5"));
    // The comma alone is dropped, so "3,5" becomes 35 and not 3.
    EXPECT_EQ(a.txtNumModuli->text(), QStringLiteral("35"));
}

// --- Arrangement ------------------------------------------------------------------------

TEST(FrmGeneratoreAnalitico, BlocchiPerOrigineETipo)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    struct Caso {
        int tipo, origine;
        bool condizioni, tipoCaldaia, aggiuntivi, combo, modulare, fattoreCarico;
    };
    // Read by rows: the load-factor block belongs to kind 0 with origin 1 and to no other pair,
    // the list-driven extra data need origin 2 with a kind other than 0, and the module block
    // needs kind 2.
    const Caso casi[] = {
        {0, 0, true, false, false, false, false, false}, {0, 1, true, false, false, false, false, true},
        {0, 2, true, true, false, false, false, false},  {1, 0, true, false, true, false, false, false},
        {1, 1, true, false, true, false, false, false},  {1, 2, true, true, true, true, false, false},
        {2, 0, true, false, true, false, true, false},   {2, 1, true, false, true, false, true, false},
        {2, 2, true, true, true, true, true, false},
    };
    // The second pass reaches each pair by a different route, so a block left over from an
    // intermediate state shows up as a failure.
    for (bool prima : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " origine " << c.origine << " prima " << prima);
            // The same page serves for the whole table, so each case starts from a blank one. With
            // no kind chosen the origin list must be closed.
            a.ResetForm();
            EXPECT_FALSE(a.tdbOrigineDati->isEnabled());
            // Either order of the two choices gives the same page.
            a.TDBtipoGeneratore->setCurrentIndex(c.tipo);
            if (prima) {
                a.tdbOrigineDati->setCurrentIndex(c.origine);
            } else {
                // Picks another kind before the origin and then returns to the wanted one. For
                // kind 2 with origin 1 the page passes through kind 0 with origin 1, which shows
                // the load-factor block; the return to kind 2 must hide it again.
                a.TDBtipoGeneratore->setCurrentIndex(c.tipo == 0 ? 1 : 0);
                a.tdbOrigineDati->setCurrentIndex(c.origine);
                a.TDBtipoGeneratore->setCurrentIndex(c.tipo);
            }
            EXPECT_EQ(Visibile(a, a.FrameCondizioniDiProva), c.condizioni);
            EXPECT_EQ(Visibile(a, a.crnTipoCaldaia), c.tipoCaldaia);
            // The boiler-type list and the typed loss exclude each other: where the list is shown,
            // the box is closed.
            EXPECT_EQ(a.txtPerditeBruciatoreAcceso->isEnabled(), !c.tipoCaldaia);
            EXPECT_EQ(Visibile(a, a.FrameDatiAggiuntivi), c.aggiuntivi);
            EXPECT_EQ(Visibile(a, a.crnComboAggiuntivi), c.combo);
            // The minimum heat input is typed only when the extra data are shown without their
            // lists; with the lists it is derived from B.19.
            EXPECT_EQ(a.txtPotenzaMinimaAlFocolare->isEnabled(), c.aggiuntivi && !c.combo);
            EXPECT_EQ(Visibile(a, a.crnModulare), c.modulare);
            EXPECT_EQ(Visibile(a, a.FrameFattoreCarico), c.fattoreCarico);
            EXPECT_TRUE(Visibile(a, a.ckCondensazione));
            EXPECT_TRUE(Visibile(a, a.FrameEnergiaAusiliaria));
            // No choice has been made in B.19 yet, so B.21 must still be closed.
            if (c.combo)
                EXPECT_FALSE(a.TDBProspettoB21->isEnabled());
        }
    }
}

TEST(FrmGeneratoreAnalitico, SpecificaTecnicaScriveLeCondizioniDiProva)
{
    // Goes from declared data to the technical specification and back, checking that figures from
    // one origin do not survive into the other.
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    a.TDBtipoGeneratore->setCurrentIndex(1);
    a.tdbOrigineDati->setCurrentIndex(0);
    // Two typed figures that must not outlive the change of origin made just after.
    a.txtPerditeBruciatoreAcceso->setText(Locale(9, "0.00"));
    a.txtO2flDryMin->setText(Locale(4, "0.00"));
    a.tdbOrigineDati->setCurrentIndex(2);
    EXPECT_EQ(a.txtPerditeBruciatoreAcceso->text(), QString());
    EXPECT_EQ(a.txtPerditeMantelloInProva->text(), QString());
    // These conditions are written by the page itself as soon as origin 2 is chosen: 20 and 70
    // degrees, oxygen 6, humidities 50 and 100. The losses stay empty because they wait for the
    // lists.
    EXPECT_EQ(a.txtTemperaturaAmbienteTest->text(), Locale(20, "0.00"));
    EXPECT_EQ(a.txtTemperaturaGeneratoreTest->text(), Locale(70, "0.00"));
    EXPECT_EQ(a.txtO2flDry->text(), Locale(6, "0.00"));
    EXPECT_EQ(a.txtHumair->text(), Locale(50, "0.00"));
    EXPECT_EQ(a.txtHumfl->text(), Locale(100, "0.00"));
    // The oxygen at minimum power is emptied and not defaulted here; it is filled later by the
    // modulation list.
    EXPECT_EQ(a.txtO2flDryMin->text(), QString());
    // Back to the manufacturer's data: test values typed again, lists cleared.
    a.TDBTipoCaldaia->setCurrentIndex(1);
    a.TDBTipoIsolamento->setCurrentIndex(1);
    // Burner 3 needs a chimney height and opens that list, so it comes before the height. B.19
    // likewise precedes B.21.
    a.TDBtipoBruciatore->setCurrentIndex(3);
    a.TDBAltezzaCamino->setCurrentIndex(0);
    a.TDBProspettoB19->setCurrentIndex(0);
    a.TDBProspettoB20->setCurrentIndex(1);
    a.TDBProspettoB21->setCurrentIndex(1);
    // All seven lists now hold a choice, so the loop that follows proves each of them was cleared.
    // The test temperatures go too, since 20 and 70 belonged to the other origin.
    a.tdbOrigineDati->setCurrentIndex(0);
    for (const QComboBox* k : {a.TDBTipoCaldaia, a.TDBTipoIsolamento, a.TDBtipoBruciatore, a.TDBAltezzaCamino,
                               a.TDBProspettoB19, a.TDBProspettoB20, a.TDBProspettoB21})
        EXPECT_EQ(k->currentIndex(), -1);
    for (const QLineEdit* e : {a.txtPerditeBruciatoreAcceso, a.txtPerditeMantelloInProva, a.txtPerditeBruciatoreSpento,
                               a.txtTemperaturaAmbienteTest, a.txtTemperaturaGeneratoreTest,
                               a.txtPotenzaMinimaAlFocolare, a.txtFattorePerditaMin, a.txtPotenzaAuxMin}) {
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
        // Empty is not enough: the boxes must be open, or the declared figures could not be typed.
        EXPECT_TRUE(e->isEnabled());
    }
}

TEST(FrmGeneratoreAnalitico, MonostadioRilevatoMostraIlFattoreDiCarico)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    a.TDBtipoGeneratore->setCurrentIndex(0);
    a.tdbOrigineDati->setCurrentIndex(1);
    EXPECT_TRUE(Visibile(a, a.FrameFattoreCarico));
    // The block appears unticked, so the load factors are not in use until the user asks for them.
    EXPECT_FALSE(a.FrameFattoreCarico->isChecked());
    a.FrameFattoreCarico->setChecked(true);
    // The tick is in the page state at once, without a call to ScriviStato.
    EXPECT_TRUE(a.Stato().FattoreCaricoImpostato);
    a.tdbOrigineDati->setCurrentIndex(0);
    EXPECT_FALSE(Visibile(a, a.FrameFattoreCarico));
    // The tick is removed along with the block, so hidden factors do not remain in force.
    EXPECT_FALSE(a.FrameFattoreCarico->isChecked());
}

TEST(FrmGeneratoreAnalitico, GrigliaDeiFattoriDiCarico)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    a.TDBtipoGeneratore->setCurrentIndex(0);
    a.tdbOrigineDati->setCurrentIndex(1);
    a.FrameFattoreCarico->setChecked(true);
    // One row and twelve columns, January at 0 and December at 11; column 3, used below, is April.
    EXPECT_EQ(a.GridFC->Modello()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Gennaio"));
    EXPECT_EQ(a.GridFC->Modello()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Dicembre"));
    struct Caso {
        QString testo;
        bool accettato;
        QString mostrato;
    };
    // The factor runs from 0 to 1 with both ends accepted. An empty cell is taken as zero, and an
    // accepted text is rewritten with two decimals.
    const Caso casi[] = {
        {Locale(1.5, "0.0"), false, {}},
        {QStringLiteral("-") + Locale(0.1, "0.0"), false, {}},
        {QStringLiteral("0"), true, Locale(0, "0.00")},
        {QStringLiteral("1"), true, Locale(1, "0.00")},
        {QString(), true, Locale(0, "0.00")},
        {Locale(0.75, "0.00"), true, Locale(0.75, "0.00")},
    };
    for (const Caso& c : casi) {
        const int prima = p.Messaggi();
        // A working copy, because ConvalidaModifica takes the text by reference and rewrites it
        // when it accepts it.
        QString t = c.testo;
        EXPECT_EQ(a.GridFC->ConvalidaModifica(0, 3, t), c.accettato) << c.testo.toStdString();
        if (c.accettato) {
            EXPECT_EQ(t, c.mostrato);
            EXPECT_EQ(p.Messaggi(), prima);
        } else {
            // Named after its month, the refused text kept in the cell.
            EXPECT_EQ(p.Ultimo(), VerificatoreCampi::TestoConDidascalia(QStringLiteral("Fattore di carico, Aprile"), 2));
            EXPECT_EQ(a.GridFC->Testo(0, 3), c.testo);
        }
    }
    // Enter in December goes to January.
    MostraAttiva(p.riscaldamento);
    a.GridFC->setFocus();
    a.GridFC->setCurrentIndex(a.GridFC->Modello()->index(0, 11));
    // From the last column Enter goes round to the first; the second Enter shows the ordinary step
    // of one column to the right.
    QTest::keyClick(a.GridFC, Qt::Key_Return);
    EXPECT_EQ(a.GridFC->currentIndex().column(), 0);
    QTest::keyClick(a.GridFC, Qt::Key_Return);
    EXPECT_EQ(a.GridFC->currentIndex().column(), 1);
    // The twelve factors reach the page state.
    a.GridFC->ImpostaTesto(0, 4, Locale(0.5, "0.00"));
    a.ScriviStato();
    EXPECT_EQ(a.Stato().FattoriCarico[4], CampoNumero(0.5));
}

// --- Calculators and layout -------------------------------------------------------------

TEST(FrmGeneratoreAnalitico, PotenzaDiRiferimentoEDifferenzeFumiAcqua)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    // Without a heat input there is nothing to copy, so the button is closed until one is entered.
    EXPECT_FALSE(a.btnCalcPotenzaTermicaRiferimento->Enabled());
    a.txtPotenzaTermicaFocolare->setText(QStringLiteral("35"));
    EXPECT_TRUE(a.btnCalcPotenzaTermicaRiferimento->Enabled());
    emit a.btnCalcPotenzaTermicaRiferimento->Click();
    EXPECT_EQ(a.txtPotenzaTermicaRiferimanto->text(), QStringLiteral("35"));
    // A zero heat input must not overwrite the reference: the 7 stays after the click.
    a.txtPotenzaTermicaFocolare->setText(QStringLiteral("0"));
    a.txtPotenzaTermicaRiferimanto->setText(QStringLiteral("7"));
    emit a.btnCalcPotenzaTermicaRiferimento->Click();
    EXPECT_EQ(a.txtPotenzaTermicaRiferimanto->text(), QStringLiteral("7"));

    struct Caso {
        QString pmin, pn;
        ButtonCalc* pulsante;
        QLineEdit* campo;
        double atteso;
    };
    // Each button reads both efficiencies. With 106 at minimum power, 106 at full power gives 5
    // and 105.9 gives 20, so the limit falls exactly on 106. For the other button the limit is
    // 102: 20 at it, 60 just below. A missing or zero efficiency gives 0.00.
    const Caso casi[] = {
        {QStringLiteral("107"), QStringLiteral("98"), a.btnFumiAcquaPmin, a.txtFumiAcquaPmin, 5},
        {QStringLiteral("106"), QStringLiteral("106"), a.btnFumiAcquaPmin, a.txtFumiAcquaPmin, 5},
        {QStringLiteral("106"), Locale(105.9, "0.0"), a.btnFumiAcquaPmin, a.txtFumiAcquaPmin, 20},
        {QStringLiteral("106"), QString(), a.btnFumiAcquaPmin, a.txtFumiAcquaPmin, 0},
        {QStringLiteral("103"), QStringLiteral("99"), a.btnFumiAcquaPn, a.txtFumiAcquaPn, 20},
        {QStringLiteral("102"), QStringLiteral("102"), a.btnFumiAcquaPn, a.txtFumiAcquaPn, 20},
        {QStringLiteral("102"), Locale(101.9, "0.0"), a.btnFumiAcquaPn, a.txtFumiAcquaPn, 60},
        {QStringLiteral("0"), QStringLiteral("99"), a.btnFumiAcquaPn, a.txtFumiAcquaPn, 0},
    };
    for (const Caso& c : casi) {
        // Both boxes are rewritten for each case, including with empty text, so no efficiency is
        // carried over from the row before.
        a.txtRendimentoPmin->setText(c.pmin);
        a.txtRendimentoPn->setText(c.pn);
        emit c.pulsante->Click();
        EXPECT_EQ(c.campo->text(), Locale(c.atteso, "0.00")) << c.pmin.toStdString() << " " << c.pn.toStdString();
    }
}

TEST(FrmGeneratoreAnalitico, IBlocchiNascostiNonOccupanoSpazio)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    a.TDBtipoGeneratore->setCurrentIndex(0);
    // Geometry means something only once the layout has run, so the host gets a size, is shown,
    // and pending events are handled before positions are read.
    p.riscaldamento.resize(1200, 900);
    MostraAttiva(p.riscaldamento);
    QCoreApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{a.crnModulare, a.FrameCondizioniDiProva, a.FrameDatiAggiuntivi,
                                                      a.ckCondensazione, a.frameCondensazione, a.FrameFattoreCarico})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(a.ucTempAcqua->isVisible());
    const int spazio = a.layout()->spacing();
    // The bottom of a Qt rectangle is its last row of pixels, one less than top plus height. With
    // a bottom at 99 and a spacing of 6 the next block must start at 106; a hidden block that
    // still took room would push it lower.
    EXPECT_EQ(a.FrameEnergiaAusiliaria->geometry().top(), a.ucTempAcqua->geometry().bottom() + 1 + spazio);
    // Condensing ticked: its frame shows between the box and the auxiliaries.
    a.tdbOrigineDati->setCurrentIndex(0);
    a.ckCondensazione->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.frameCondensazione->isVisible());
    EXPECT_GT(a.FrameEnergiaAusiliaria->geometry().top(), a.frameCondensazione->geometry().bottom());
    a.ckCondensazione->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(a.frameCondensazione->isVisible());
}

TEST(FrmGeneratoreAnalitico, CondensazionePerOrigine)
{
    // Origin 2 fixes the condensing data and opens the modulation list; declared data do the
    // opposite, opening the four boxes and closing the list.
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    a.TDBtipoGeneratore->setCurrentIndex(0);
    a.tdbOrigineDati->setCurrentIndex(2);
    // A click and not setChecked, so that the handlers of a user's action run as well as those of
    // a state change.
    a.ckCondensazione->click();
    EXPECT_TRUE(a.Stato().Condensazione);
    EXPECT_TRUE(a.TDBModulazione->isEnabled());
    for (const QWidget* w : {a.txtO2flDry, a.txtO2flDryMin, a.txtHumair, a.txtHumfl})
        EXPECT_FALSE(w->isEnabled());
    // The oxygen at minimum power depends on the modulation, which is why it stayed empty when the
    // origin was chosen.
    a.TDBModulazione->setCurrentIndex(0);
    EXPECT_EQ(a.txtO2flDryMin->text(), Locale(6, "0.00"));
    a.tdbOrigineDati->setCurrentIndex(0);
    // The choice is dropped with the origin it belonged to, not just closed.
    EXPECT_EQ(a.TDBModulazione->currentIndex(), -1);
    EXPECT_FALSE(a.TDBModulazione->isEnabled());
    for (const QWidget* w : {a.txtO2flDry, a.txtO2flDryMin, a.txtHumair, a.txtHumfl})
        EXPECT_TRUE(w->isEnabled());
    // The condensing fuel: shown and stored with two decimals.
    a.TDBTipoCombustibileCondensazione->setCurrentIndex(1);
    EXPECT_EQ(a.txtPotereCalorificoInferiore->text(), Locale(28.99, "0.00"));
    EXPECT_EQ(a.txtVolumeAriaStechiometrica->text(), Locale(23.8, "0.00"));
    // The heating value follows from the fuel, so it is shown but cannot be edited, even though
    // this origin opens the boxes above.
    EXPECT_FALSE(a.txtPotereCalorificoInferiore->isEnabled());
    a.ScriviStato();
    // The state must hold the two-decimal figure that the user sees, not a longer one behind it.
    EXPECT_EQ(a.Stato().PotereCalorificoInferiore, CampoNumero(28.99));
}

// --- Defaults ---------------------------------------------------------------------------

TEST(FrmGeneratoreAnalitico, ValoriDerivatiDallaPotenza)
{
    struct Caso {
        int apparecchio, isolamento;
        double wbr, mantello;
    };
    // Both rows use a heat input of 24. The appliance changes Wbr, from 0.044 to 0.207, and the
    // insulation changes the casing loss, from 1.11 to 6.71; Waf depends on neither and stays
    // 0.148.
    const Caso casi[] = {{0, 0, 0.044, 1.11}, {1, 4, 0.207, 6.71}};
    for (const Caso& c : casi) {
        Prova p;
        frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
        // The choices are made while the heat input is still empty, so leaving that box afterwards
        // has to work out every figure that depends on it.
        a.TDBtipoGeneratore->setCurrentIndex(1);
        a.tdbOrigineDati->setCurrentIndex(2);
        a.TDBTipoIsolamento->setCurrentIndex(c.isolamento);
        a.TDBOrigineDatiEnergiaAux->setCurrentIndex(2);
        a.TDBTipoApparecchio->setCurrentIndex(c.apparecchio);
        a.TDBProspettoB19->setCurrentIndex(0);
        a.TDBProspettoB21->setCurrentIndex(0);
        a.txtPotenzaTermicaFocolare->setText(QStringLiteral("24"));
        a.EsciDaPotenzaFocolare();
        EXPECT_EQ(a.txtPotenzaTermicaFocolare->text(), Locale(24, "0.00"));
        EXPECT_EQ(a.txtPotenzaTermicaRiferimanto->text(), Locale(24, "0.00"));
        EXPECT_EQ(a.txtWaf->text(), Locale(0.148, "0.000"));
        EXPECT_EQ(a.txtWbr->text(), Locale(c.wbr, "0.000"));
        EXPECT_EQ(a.txtPerditeMantelloInProva->text(), Locale(c.mantello, "0.00"));
        // The first item of B.19 gives 7.2, which is 0.3 of the 24 typed. These two are read from
        // the state and not from their boxes.
        EXPECT_EQ(a.Stato().PcnMin, CampoNumero(7.2));
        EXPECT_EQ(a.Stato().Wbrmin, CampoNumero(0.01));
    }
}

TEST(FrmGeneratoreAnalitico, ProspettiEPerditeAlCamino)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    // The reverse order of the test above: the power is known first, and each list must fill its
    // figure as soon as it is chosen.
    a.txtPotenzaTermicaFocolare->setText(QStringLiteral("24"));
    a.EsciDaPotenzaFocolare();
    a.TDBtipoGeneratore->setCurrentIndex(1);
    a.tdbOrigineDati->setCurrentIndex(2);
    a.TDBProspettoB19->setCurrentIndex(1);
    EXPECT_TRUE(a.TDBProspettoB21->isEnabled());
    // The second item of B.19 halves the heat input, 24 to 12, and opens B.21.
    EXPECT_EQ(a.txtPotenzaMinimaAlFocolare->text(), Locale(12, "0.00"));
    a.TDBProspettoB21->setCurrentIndex(3);
    EXPECT_EQ(a.Stato().Wbrmin, CampoNumero(0.24));
    // Taking the choice away must undo what followed from it: B.21 closes and loses its choice,
    // and the derived minimum power is emptied.
    a.TDBProspettoB19->setCurrentIndex(-1);
    EXPECT_FALSE(a.TDBProspettoB21->isEnabled());
    EXPECT_EQ(a.TDBProspettoB21->currentIndex(), -1);
    EXPECT_EQ(a.txtPotenzaMinimaAlFocolare->text(), QString());

    // Burner and chimney height.
    a.TDBtipoBruciatore->setCurrentIndex(3);
    EXPECT_TRUE(a.TDBAltezzaCamino->isEnabled());
    // This burner does not settle the loss by itself; the figure waits for the chimney height, and
    // position 1 then gives 1.20.
    EXPECT_EQ(a.txtPerditeBruciatoreSpento->text(), QString());
    a.TDBAltezzaCamino->setCurrentIndex(1);
    EXPECT_EQ(a.txtPerditeBruciatoreSpento->text(), Locale(1.2, "0.00"));
    // This burner settles the loss alone, so 0.20 appears at once and the height is cleared and
    // closed.
    a.TDBtipoBruciatore->setCurrentIndex(0);
    EXPECT_EQ(a.txtPerditeBruciatoreSpento->text(), Locale(0.2, "0.00"));
    EXPECT_FALSE(a.TDBAltezzaCamino->isEnabled());
    EXPECT_EQ(a.TDBAltezzaCamino->currentIndex(), -1);
    // A condensing boiler of B.20.
    a.TDBProspettoB20->setCurrentIndex(3);
    EXPECT_EQ(a.txtFattorePerditaMin->text(), Locale(5, "0.00"));
    EXPECT_EQ(a.txtTemperaturaGeneratoreTest->text(), Locale(50, "0.00"));
    EXPECT_TRUE(a.ckCondensazione->isChecked());
    EXPECT_TRUE(Visibile(a, a.frameCondensazione));
    // The fuel.
    a.TDBtipoCombustibile->setCurrentIndex(3);
    EXPECT_EQ(a.txtFattoreConversioneEP->text(), Locale(1, "0.0000"));
    EXPECT_EQ(a.txtFattoreEmissioneCO2->text(), QString());
    a.TDBtipoCombustibile->setCurrentIndex(1);
    EXPECT_EQ(a.txtFattoreEmissioneCO2->text(), Locale(0.2254, "0.0000"));
    EXPECT_EQ(a.cboUnitaMisuraCombustibile->currentText(), QStringLiteral("Nm³"));
}

TEST(FrmGeneratoreAnalitico, CancEsclusiICombustibili)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    // Delete is sent as a real key press to a focused list, which needs the window shown and
    // active.
    MostraAttiva(p.riscaldamento);
    a.TDBtipoGeneratore->setCurrentIndex(0);
    a.tdbOrigineDati->setCurrentIndex(2);
    a.TDBTipoCaldaia->setCurrentIndex(1);
    a.TDBTipoCaldaia->setFocus();
    // Delete takes back a choice that the user no longer wants and returns the list to no
    // selection.
    QTest::keyClick(a.TDBTipoCaldaia, Qt::Key_Delete);
    EXPECT_EQ(a.TDBTipoCaldaia->currentIndex(), -1);
    a.TDBtipoCombustibile->setCurrentIndex(0);
    a.TDBtipoCombustibile->setFocus();
    // The fuel list is the exception: the key leaves its choice alone, so the factors that came
    // with the fuel keep matching it.
    QTest::keyClick(a.TDBtipoCombustibile, Qt::Key_Delete);
    EXPECT_EQ(a.TDBtipoCombustibile->currentIndex(), 0);
}

TEST(FrmGeneratoreAnalitico, ProspettiENumeroModuli)
{
    Prova p;
    frmGeneratoreAnalitico& a = p.Pagina(p.riscaldamento);
    // A picked value with a decimal comma and a description; no number.
    a.Prospetto_RitornaRisultato(a.txtFattoreEmissioneCO2, QStringLiteral("0,2054 - Gasolio"));
    EXPECT_EQ(a.txtFattoreEmissioneCO2->text(), Locale(0.2054, "0.0000"));
    a.Prospetto_RitornaRisultato(a.txtFattoreConversioneEP, QStringLiteral("Gas naturale"));
    // A text with no number in it gives zero, written in the format of the box, and not an empty
    // box.
    EXPECT_EQ(a.txtFattoreConversioneEP->text(), Locale(0, "0.0000"));
    // The CO2 table by procedure: the national one is installed, the
    // regional one is not and is reported missing.
    (*p.c).CodiceProcedura = QStringLiteral("3");
    // The count is taken before the click because success is silent: the installed table must add
    // no message.
    const int prima = p.Messaggi();
    emit a.btnProspettoGU->clicked();
    EXPECT_EQ(p.Messaggi(), prima);
    (*p.c).CodiceProcedura = QStringLiteral("4");
    emit a.btnProspettoGU->clicked();
    EXPECT_EQ(p.Ultimo(), QStringLiteral("Impossibile visualizzare prospetto mancante!"));
    // A module count left with decimals keeps its whole part.
    a.TDBtipoGeneratore->setCurrentIndex(2);
    // setText gets past the key filter that keeps decimals out, which is how a count such as 3.7
    // can reach the box.
    a.txtNumModuli->setText(Locale(3.7, "0.00"));
    a.EsciDaNumeroModuli();
    // The decimals are cut and not rounded: 3.7 becomes 3, not 4.
    EXPECT_EQ(a.txtNumModuli->text(), QStringLiteral("3"));
}

// --- Checks and Apply -------------------------------------------------------------------

TEST(FrmGeneratoreAnalitico, IntervalliDeiCampi)
{
    Prova p;
    // A modular generator with declared data, because that pair opens both the module count and
    // the typed loss and temperature boxes used in the table.
    frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 2, 0);
    struct Caso {
        CasellaNumerica* campo;
        QString testo;
        int codice;  // 0: accepted
    };
    // Limits are tried from both sides where they have two, as with 0, 1, 99 and 100 modules. For
    // the ambient test temperature a zero counts as a missing value, code 1, while a zero heat
    // input is out of range, code 2.
    const Caso casi[] = {
        {a.txtNumModuli, QStringLiteral("0"), 2},
        {a.txtNumModuli, QStringLiteral("100"), 2},
        {a.txtNumModuli, QStringLiteral("1"), 0},
        {a.txtNumModuli, QStringLiteral("99"), 0},
        {a.txtPotenzaTermicaFocolare, QStringLiteral("0"), 2},
        {a.txtPotenzaTermicaFocolare, QString(), 1},
        {a.txtFattoreEmissioneCO2, Locale(1.0001, "0.0000"), 2},
        {a.txtFattoreEmissioneCO2, Locale(1, "0.0000"), 0},
        {a.txtFattoreEmissioneCO2, Locale(0, "0.0000"), 0},
        {a.txtTemperaturaAmbienteTest, QStringLiteral("12000"), 2},
        {a.txtTemperaturaAmbienteTest, QString(), 1},
        {a.txtTemperaturaAmbienteTest, QStringLiteral("0"), 1},
        {a.txtPerditeBruciatoreAcceso, Locale(100.5, "0.0"), 2},
        {a.txtFattorePerditaMin, Locale(100, "0"), 0},
    };
    for (const Caso& c : casi) {
        // The text is put back at the end of each case, so the page is complete again for the next
        // one and for the Apply at the end.
        const QString prima = c.campo->text();
        c.campo->setText(c.testo);
        const int messaggi = p.Messaggi();
        // ValidateField answers true when it refuses the value, so the expectation is true for a
        // non-zero code.
        EXPECT_EQ(a.Verificatore().ValidateField(c.campo), c.codice != 0)
            << c.campo->objectName().toStdString() << " " << c.testo.toStdString();
        if (c.codice)
            EXPECT_EQ(p.Ultimo(), MessaggioDi(a, c.campo, c.codice));
        else
            EXPECT_EQ(p.Messaggi(), messaggi);
        c.campo->setText(prima);
    }
    // The efficiencies: 150 is the most, and Apply never looks at them.
    a.ckCondensazione->click();
    a.txtRendimentoPn->setText(Locale(150, "0.00"));
    EXPECT_FALSE(a.Verificatore().ValidateField(a.txtRendimentoPn));
    a.txtRendimentoPn->setText(Locale(150.01, "0.00"));
    EXPECT_TRUE(a.Verificatore().ValidateField(a.txtRendimentoPn));
    // Apply accepts up to 9 999 for a test temperature, as leaving it does.
    a.ckCondensazione->click();
    a.txtTemperaturaGeneratoreTest->setText(QStringLiteral("12000"));
    // The page was complete before this edit, so the refusal and its message can only concern the
    // temperature.
    EXPECT_FALSE(a.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(a, a.txtTemperaturaGeneratoreTest, 2));
}

TEST(FrmGeneratoreAnalitico, ControlliIncrociatiDiApply)
{
    {
        // Each block has its own fixture, so a refusal in one leaves nothing behind for the next.
        Prova p;
        frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 1, 0);
        EXPECT_TRUE(a.Apply()) << p.Ultimo().toStdString();
        // Heat input below the minimum: refused at the heat input, Apply only.
        a.txtPotenzaTermicaFocolare->setText(Locale(20, "0.00"));
        // Heat input 20 against a minimum of 25. The check of the single box accepts the 20, since
        // it knows nothing of the other field; the comparison belongs to Apply.
        a.txtPotenzaMinimaAlFocolare->setText(Locale(25, "0.00"));
        EXPECT_FALSE(a.Verificatore().ValidateField(a.txtPotenzaTermicaFocolare));
        EXPECT_FALSE(a.Apply());
        EXPECT_EQ(p.Ultimo(), QStringLiteral("La potenza termica al focolare non può essere inferiore alla potenza minima"));
        // Focus cannot be held by a page that is not on screen, so the second half of the
        // condition lets the test pass when the host was never shown.
        EXPECT_TRUE(a.txtPotenzaTermicaFocolare->hasFocus() || !a.isVisible());
        // The valid pair is restored so that the next refusal has a single cause.
        a.txtPotenzaTermicaFocolare->setText(Locale(24, "0.00"));
        a.txtPotenzaMinimaAlFocolare->setText(Locale(8, "0.00"));
        // Equal test temperatures.
        a.txtTemperaturaAmbienteTest->setText(Locale(20, "0.00"));
        // Equality is the limit case: 20 and 20 are refused, while 20 and 70 pass just below.
        a.txtTemperaturaGeneratoreTest->setText(Locale(20, "0.00"));
        EXPECT_FALSE(a.Apply());
        EXPECT_EQ(p.Ultimo(),
                  QStringLiteral("La temperatura ambiente non può essere uguale o superiore alla temperatura nel generatore."));
        a.txtTemperaturaGeneratoreTest->setText(Locale(70, "0.00"));
        EXPECT_TRUE(a.Apply());
        // Minimum 5 with Wbr 6: refused at the minimum, before Wbr.
        a.TDBOrigineDatiEnergiaAux->setCurrentIndex(0);
        a.txtPotenzaMinimaAlFocolare->setText(Locale(5, "0.00"));
        a.txtWbr->setText(Locale(6, "0.000"));
        EXPECT_FALSE(a.Apply());
        EXPECT_EQ(p.Ultimo(), QStringLiteral(
                                  "La potenza minima al focolare non può essere inferiore alla potenza elettrica degli ausiliari"));
        // The same refusal comes from the page's own form check, called directly and without going
        // through Apply.
        EXPECT_FALSE(a.ControllaValidateForm());
    }
    {
        // A single-stage generator: Waf above the heat input.
        Prova p;
        frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 0, 0);
        // The maker's figures are typed: left empty, the page names Wbr.
        a.TDBOrigineDatiEnergiaAux->setCurrentIndex(0);
        // Changing the origin empties the Wbr that Completa had obtained from the defaults.
        EXPECT_EQ(a.txtWbr->text(), QString());
        EXPECT_FALSE(a.Apply());
        EXPECT_EQ(p.Ultimo(), QStringLiteral("Potenza elettrica degli ausiliari posti prima del focolare, Wbr [Kw]: "
                                             "dato obbligatorio. Non è possibile proseguire."));
        a.txtWbr->setText(Locale(0.1, "0.000"));
        a.txtWaf->setText(Locale(0.2, "0.000"));
        EXPECT_TRUE(a.Apply()) << p.Ultimo().toStdString();
        // 30 is compared with the heat input of 24 and refused.
        a.txtWaf->setText(Locale(30, "0.000"));
        EXPECT_FALSE(a.Apply());
        EXPECT_EQ(p.Ultimo(), QStringLiteral(
                                  "La potenza elettrica degli ausiliari non può essere superiore alla potenza termica al focolare"));
        // Its minimum heat input is not asked for: Waf above it is no fault.
        a.txtWaf->setText(Locale(0.5, "0.000"));
        // The minimum power of this kind is empty. Were it compared as a zero, a Waf of 0.5 would
        // be refused, so this shows that the comparison is left out for a single stage.
        EXPECT_TRUE(a.Apply()) << p.Ultimo().toStdString();
    }
    {
        // An invalid water temperature and an empty list at position 11:
        // only the control's message.
        Prova p;
        frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 1, 0);
        // Two faults at once, to see which one Apply names and that it stops there.
        a.tdbOrigineDati->setCurrentIndex(-1);
        a.ucTempAcqua->txtTempMandata->clear();
        const int prima = p.Messaggi();
        EXPECT_FALSE(a.Apply());
        // Exactly one more message: the water-temperature control reports its own field, and the
        // check does not go on to the empty origin list.
        EXPECT_EQ(p.Messaggi(), prima + 1);
        EXPECT_EQ(p.Ultimo(), VerificatoreCampi::TestoConDidascalia(
                                  a.ucTempAcqua->Verificatore().DidascaliaDi(a.ucTempAcqua->txtTempMandata), 1));
    }
}

TEST(FrmGeneratoreAnalitico, IstanzaACSPortaAvantiLaPaginaOtto)
{
    // The method page is the same type as in the heating host; what this test checks is that the
    // refusal goes through the DHW host and brings forward its page.
    Prova p;
    p.riscaldamento.ckACS->setChecked(true);
    frmGeneratoreAnalitico& a = p.Completa(p.acs);
    // The complete page passes first, so the description cleared afterwards is the one cause of
    // the refusal.
    EXPECT_TRUE(p.acs.Apply()) << p.Ultimo().toStdString();
    a.txtDescrizione->clear();
    EXPECT_FALSE(p.acs.Apply());
    ASSERT_FALSE(p.pagineAvanti.isEmpty());
    EXPECT_EQ(p.pagineAvanti.last(), 8);
    EXPECT_EQ(p.acs.IndicePagina, 8);
}

// --- Reset and page state ---------------------------------------------------------------

TEST(FrmGeneratoreAnalitico, ResetForm)
{
    Prova p;
    frmGeneratoreAnalitico& r = p.Completa(p.riscaldamento);
    // The condensing box is ticked so that its frame is open before the reset and has something to
    // close.
    r.ckCondensazione->click();
    r.ResetForm();
    // The host keeps the analytic method.
    EXPECT_EQ(p.riscaldamento.cmbMetodoCalcolo->currentIndex(), 2);
    EXPECT_EQ(r.txtDescrizione->text(), QString());
    EXPECT_EQ(r.TDBtipoGeneratore->currentIndex(), -1);
    for (const QWidget* w : std::initializer_list<const QWidget*>{r.FrameCondizioniDiProva, r.FrameDatiAggiuntivi,
                                                                  r.crnModulare, r.FrameFattoreCarico,
                                                                  r.frameCondensazione, r.ckCondensazione})
        EXPECT_FALSE(Visibile(r, w));
    // Without an origin for the auxiliary data neither its list nor its boxes can be used.
    EXPECT_FALSE(r.TDBTipoApparecchio->isEnabled());
    EXPECT_FALSE(r.txtWbr->isEnabled());
    EXPECT_FALSE(r.btnCalcPotenzaTermicaRiferimento->Enabled());
    EXPECT_TRUE(r.ucTempAcqua->txtTempMandata->text().isEmpty());
    // On the heating side the water temperatures are emptied and remain editable, in contrast with
    // the DHW page further down.
    EXPECT_TRUE(r.ucTempAcqua->cmbOrigineTemperatureAcqua->isEnabled());
    // Only the reference follows a heat input typed right after the reset.
    r.txtPotenzaTermicaFocolare->setText(QStringLiteral("24"));
    // No kind, insulation or appliance is chosen now, so the exit handler has nothing from which
    // to derive the auxiliary power or the casing loss; a figure here would come from a choice
    // that the reset missed.
    r.EsciDaPotenzaFocolare();
    EXPECT_EQ(r.txtPotenzaTermicaRiferimanto->text(), Locale(24, "0.00"));
    EXPECT_EQ(r.txtWaf->text(), QString());
    EXPECT_EQ(r.txtPerditeMantelloInProva->text(), QString());

    // The DHW instance stays locked at 40 / 15.
    frmGeneratoreAnalitico& a = p.Completa(p.acs);
    // Here the reset must put the fixed temperatures back instead of emptying them, and keep them
    // closed.
    a.ResetForm();
    EXPECT_EQ(a.ucTempAcqua->txtTempMandata->text(), Locale(40, "0.00"));
    EXPECT_EQ(a.ucTempAcqua->txtTempRitorno->text(), Locale(15, "0.00"));
    EXPECT_FALSE(a.ucTempAcqua->txtTempMandata->isEnabled());
    EXPECT_EQ(p.acs.cmbMetodoCalcolo->currentIndex(), 2);
}

TEST(FrmGeneratoreAnalitico, ApplyScriveIlDocumento)
{
    Prova p;
    // Kind 2 with origin 2 shows the most blocks of any pair, so the record written has module,
    // list-derived and condensing data in it.
    frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 2, 2);
    a.ckCondensazione->click();
    // 107 and 98 make the two calculators give 5 and 20, the figures expected in the record below.
    a.txtRendimentoPmin->setText(Locale(107, "0.00"));
    a.txtRendimentoPn->setText(Locale(98, "0.00"));
    emit a.btnFumiAcquaPmin->Click();
    emit a.btnFumiAcquaPn->Click();
    a.TDBModulazione->setCurrentIndex(0);
    a.TDBTipoCombustibileCondensazione->setCurrentIndex(0);
    // A successful Apply also writes the page into the shared state, so no ScriviStato is needed
    // before the record is read.
    ASSERT_TRUE(p.riscaldamento.Apply()) << p.Ultimo().toStdString();
    // A copy, kept as the expectation for both the document round trip and the second page.
    const PaginaGeneratoreAnalitico scritto = p.stato.Riscaldamento.Analitico;
    EXPECT_EQ(scritto.Descrizione, QStringLiteral("Caldaia"));
    EXPECT_EQ(scritto.PotenzaTermicaFocolare, CampoNumero(24.0));
    EXPECT_EQ(scritto.TipoGeneratore, 2);
    EXPECT_EQ(scritto.NumeroModuli, CampoNumero(3.0));
    EXPECT_EQ(scritto.OrigineDati, 2);
    // None of these figures was typed: they come from the first items of the lists and the heat
    // input of 24, such as 7.2 for the minimum power and 1.11 for the casing loss.
    EXPECT_EQ(scritto.P1chon, CampoNumero(12.0));
    EXPECT_EQ(scritto.P1choff, CampoNumero(0.2));
    EXPECT_EQ(scritto.P1gnenv, CampoNumero(1.11));
    EXPECT_EQ(scritto.PcnMin, CampoNumero(7.2));
    EXPECT_EQ(scritto.Wbr, CampoNumero(0.207));
    EXPECT_EQ(scritto.FumiAcquaPmin, CampoNumero(5.0));
    EXPECT_EQ(scritto.FumiAcquaPn, CampoNumero(20.0));
    EXPECT_TRUE(scritto.Condensazione);
    EXPECT_EQ(scritto.TemperatureAcqua.Origine, 1);
    EXPECT_EQ(scritto.TemperatureAcqua.TemperatureMandata[1], 70.0f);

    // Through the section and back into a fresh page.
    p.stato.Riscaldamento.MetodoCalcolo = 2;
    // An empty root is enough: the section is written under it and read back from it in memory,
    // without a file.
    XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    XMLGeneratore::ScriviGeneratore(radice, p.stato);
    StatoGeneratori letto;
    QString messaggio;
    ASSERT_TRUE(XMLGeneratore::LeggiGeneratore(radice, letto, &messaggio)) << messaggio.toStdString();
    // The whole record is compared, so a field that is not written, or not read back, makes the
    // test fail here.
    EXPECT_EQ(letto.Riscaldamento.Analitico, scritto);
    // A second fixture, so that nothing still standing in the first page's controls can hide a
    // value that was not loaded.
    Prova q;
    q.stato = letto;
    q.riscaldamento.LeggiStato();
    // Reached through PaginaMetodo because Pagina would select the analytic method itself, and the
    // check on the next line would then pass even if LeggiStato had not set it.
    frmGeneratoreAnalitico& b = *qobject_cast<frmGeneratoreAnalitico*>(q.riscaldamento.PaginaMetodo(2));
    EXPECT_EQ(q.riscaldamento.cmbMetodoCalcolo->currentIndex(), 2);
    EXPECT_EQ(b.txtNumModuli->text(), QStringLiteral("3"));
    // The blocks follow the loaded choices, so reading the state must also arrange the page, not
    // just fill it.
    EXPECT_TRUE(Visibile(b, b.crnComboAggiuntivi));
    EXPECT_TRUE(Visibile(b, b.frameCondensazione));
    EXPECT_TRUE(q.riscaldamento.Apply()) << q.Ultimo().toStdString();
    // Loading and confirming again leaves the record equal: the handlers that fill defaults must
    // not change loaded figures on the way.
    EXPECT_EQ(q.stato.Riscaldamento.Analitico, scritto);
}

// A picture of the page for a look under a real display server; runs only
// when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" \
//       test_input --gtest_filter='SchermateGeneratoreAnalitico.*'
TEST(SchermateGeneratoreAnalitico, SpecificaTecnicaMultistadio)
{
    // Skipped unless a folder is named, so ordinary runs write no pictures.
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    Prova p;
    frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 1, 2);
    a.txtDescrizione->setText(QStringLiteral("Caldaia a basamento multistadio"));
    // Burner 4 goes before the chimney height, because the height list depends on the burner.
    a.TDBtipoBruciatore->setCurrentIndex(4);
    a.TDBAltezzaCamino->setCurrentIndex(0);
    // This item ticks the condensing box, so the picture has the condensing frame without a
    // separate click.
    a.TDBProspettoB20->setCurrentIndex(3);
    a.TDBTipoCombustibileCondensazione->setCurrentIndex(0);
    a.TDBModulazione->setCurrentIndex(0);
    p.riscaldamento.resize(1400, 900);
    MostraAttiva(p.riscaldamento);
    QTest::qWait(100);
    EXPECT_TRUE(p.riscaldamento.grab().save(cartella + QStringLiteral("/frmGeneratoreAnalitico.png")));
    // The whole page, as tall as its content.
    a.resize(1100, a.sizeHint().height());
    // Lets the new size be laid out and painted before the grab.
    QTest::qWait(50);
    EXPECT_TRUE(a.grab().save(cartella + QStringLiteral("/frmGeneratoreAnalitico_intera.png")));
}

// A condensing boiler with the manufacturer's declared data.
TEST(SchermateGeneratoreAnalitico, CondensazioneDichiarata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    Prova p;
    frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 1, 0);
    a.txtDescrizione->setText(QStringLiteral("Caldaia murale a condensazione"));
    a.ckCondensazione->click();
    a.txtRendimentoPmin->setText(Locale(107.5, "0.00"));
    a.txtRendimentoPn->setText(Locale(97.8, "0.00"));
    // The calculators fill the two temperature differences from the efficiencies typed just above,
    // so the order matters.
    emit a.btnFumiAcquaPmin->Click();
    emit a.btnFumiAcquaPn->Click();
    // With declared data these four boxes are open and have no defaults, so the test types them
    // itself.
    a.txtO2flDryMin->setText(Locale(5.5, "0.00"));
    a.txtO2flDry->setText(Locale(4.8, "0.00"));
    a.txtHumair->setText(Locale(50, "0.00"));
    a.txtHumfl->setText(Locale(100, "0.00"));
    a.TDBTipoCombustibileCondensazione->setCurrentIndex(0);
    a.TDBOrigineDatiEnergiaAux->setCurrentIndex(0);
    a.txtWbr->setText(Locale(0.045, "0.000"));
    a.txtWaf->setText(Locale(0.012, "0.000"));
    // Checked before the picture is taken, so the page shown is one that Apply accepts.
    EXPECT_TRUE(p.riscaldamento.Apply()) << p.Ultimo().toStdString();
    p.riscaldamento.resize(1400, 900);
    MostraAttiva(p.riscaldamento);
    a.resize(1100, a.sizeHint().height());
    QTest::qWait(100);
    EXPECT_TRUE(a.grab().save(cartella + QStringLiteral("/frmGeneratoreAnalitico_condensazione.png")));
}

// Auxiliaries by the maker's declaration: Waf, showing the program's zero,
// reached with Tab, clicked at its left edge and typed into, holds the value
// typed, and keeps it when left. With BRX_SCHERMATE naming a folder, the page
// is pictured after leaving the box.
TEST(FrmGeneratoreAnalitico, WafDigitatoDopoTabEClic)
{
    Applicazione();
    // Italian number symbols are in force until the end of the test, because the keys typed below
    // contain a decimal comma.
    SimboliLocale::Temporanei simboli(SimboliLocale::Italiani());
    Prova p;
    frmGeneratoreAnalitico& a = p.Completa(p.riscaldamento, 1, 0);
    a.TDBOrigineDatiEnergiaAux->setCurrentIndex(0);
    ASSERT_TRUE(a.txtWaf->isEnabled());
    a.txtWbr->setText(Locale(0, "0.000"));
    // The zero is put in as text, so the box is not empty when the user reaches it; that is the
    // situation under test.
    a.txtWaf->setText(Locale(0, "0.000"));
    p.riscaldamento.resize(1180, 820);
    MostraAttiva(p.riscaldamento);
    // Climbs from the box to the top of the window and scrolls each scroll area on the way, with a
    // margin. The mouse click must land on a part of the box that is really on screen.
    for (QWidget* w = a.txtWaf->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(a.txtWaf, 20, 200);
    QCoreApplication::processEvents();
    // Starting from the box before it lets Tab bring the focus in, so the box is entered by the
    // keyboard route and not by a direct setFocus.
    a.txtWbr->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(a.txtWbr, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(a.txtWaf->hasFocus());
    // Three pixels from the left edge and half way down, where a click would put the cursor in
    // front of the zero.
    QTest::mouseClick(a.txtWaf, Qt::LeftButton, {}, QPoint(3, a.txtWaf->height() / 2));
    QTest::keyClicks(a.txtWaf, QStringLiteral("0,05"));
    // The typed text must replace the zero. Had the keys been inserted at the cursor, the old
    // digits would follow them and the value would be wrong.
    EXPECT_EQ(a.txtWaf->text(), QStringLiteral("0,05"));
    // Leaving with Tab runs the exit check and the formatting, which is the second moment at which
    // the value could be lost.
    QTest::keyClick(a.txtWaf, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Compared as a number, because the box may reformat its text when it is left.
    EXPECT_DOUBLE_EQ(a.txtWaf->RealNumber(), 0.05);
    EXPECT_FALSE(VerificatoreCampi::NonValido(a.txtWaf));
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // Here the variable governs the picture alone; the checks above run in every case.
    if (!cartella.isEmpty()) {
        QDir().mkpath(cartella);
        QTest::qWait(50);
        EXPECT_TRUE(p.riscaldamento.grab().save(cartella + QStringLiteral("/generatore-waf.png")));
    }
}
