// The components editor through its controls, in the project's instance and
// in the archive's: the kinds each offers and the panels of each kind, the
// position that writes Rsi and Rse, the glazing that writes g, the window
// kinds and their two sub-editors, the reset, the field messages, the whole
// check, the standard tables it opens and the answers they give back.

#include "supporto_input.h"

#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_strutture.h"
#include "app/liste_zona.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/sotto_editori.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

#include <ostream>

using namespace input_test;

namespace {

// Expected texts go through the same Locale call with an explicit format, so the decimals count in
// every comparison: 0.6 as "0.0" and 0.6 as "0.00" are different texts.
QString N(double v, const char* formato)
{
    return Locale(v, formato);
}

// Copies the item texts in list order, so comparing two results checks content, order and count at
// once. A combo without items gives an empty list.
QStringList Voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

// Google Test builds a new fixture for each TEST_F, so each test starts from its own context and
// its own pair of editors, and nothing typed in one test reaches the next.
class Strutture : public ::testing::Test
{
protected:
    // Declared before the two editors because they are built from it. Members are destroyed in
    // reverse order, so the editors also go before the context they were given.
    ContestoProva contesto{true};
    // The second argument chooses the instance: true gives the project's editor, false the
    // archive's.
    std::unique_ptr<frmStrutture> progetto{new frmStrutture(*contesto, true)};
    std::unique_ptr<frmStrutture> archivio{new frmStrutture(*contesto, false)};
    // The first component of each empty list, opened as the user does.
    void SetUp() override
    {
        AggiungiSeVuoto(*progetto);
        AggiungiSeVuoto(*archivio);
    }

    // isVisibleTo answers whether the widget would be seen if the form were shown. Most tests
    // never show the form, and plain isVisible would be false for every panel there.
    static bool Visibile(const frmStrutture& f, const QWidget* w) { return w->isVisibleTo(&f); }
};

TEST_F(Strutture, DueIstanzeConITipiDiComponente)
{
    EXPECT_EQ(Voci(progetto->cboComponente), mListeStrutture::ListaTipiComponente());
    // mid(0, 3) keeps indexes 0 to 2, so the kind at index 3, which the project tests pick for
    // floors and shutter boxes, must not be offered by the archive.
    EXPECT_EQ(Voci(archivio->cboComponente), mListeStrutture::ListaTipiComponente().mid(0, 3));
    EXPECT_EQ(progetto->objectName(), QStringLiteral("frmStruttureProgetto"));
    EXPECT_EQ(archivio->objectName(), QStringLiteral("frmStruttureArchivio"));
    EXPECT_EQ(progetto->IndicePagina, 6);
    EXPECT_EQ(archivio->IndicePagina, 5);
    EXPECT_TRUE(Visibile(*progetto, progetto->btnImporta));
    EXPECT_FALSE(Visibile(*archivio, archivio->btnImporta));
    EXPECT_EQ(progetto->TabSchedeVerificaIgrometrica->count(), 4);
    EXPECT_EQ(progetto->TabSchedeVerificaIgrometrica->tabText(0), QStringLiteral("Condizioni al contorno"));
    EXPECT_EQ(progetto->TabSchedeVerificaIgrometrica->tabText(3), QStringLiteral("Grafici"));
    // The archive's instance has the tab widget but no pages in it, so code shared by the two
    // instances must not reach for a page by index without checking.
    EXPECT_EQ(archivio->TabSchedeVerificaIgrometrica->count(), 0);

    // Every list as the set-up fills it, nothing chosen but the floor type.
    const frmStrutture& p = *progetto;
    EXPECT_EQ(Voci(p.cboGiacitura), mListeStrutture::ListaGiaciture());
    EXPECT_EQ(Voci(p.cmbOrigineGgln), ModuloB::ListaOriginiTrasmittanzaSolare());
    EXPECT_EQ(Voci(p.cboTipoVetro), ModuloB::ListaTipiVetro());
    EXPECT_EQ(Voci(p.cboTipoPonteTermico), mArrayCombo1::ListaTipiPonteTermico());
    EXPECT_EQ(Voci(p.cboDimensioni), mArrayCombo1::ListaDimensioniPonteTermico());
    EXPECT_EQ(Voci(p.cboOrigineDatiPonteTermico), mArrayCombo1::ListaOriginiPsiPonteTermico());
    EXPECT_EQ(Voci(p.cboVerso), mListeStrutture::ListaVersi());
    EXPECT_EQ(Voci(p.cboClasseUm), mListeStrutture::ListaClassiUmidita());
    // The floor type starts on its first entry while the component kind starts at -1. The tests
    // that need a kind therefore choose one first.
    EXPECT_EQ(p.cboTipoPavimento->currentIndex(), 0);
    EXPECT_EQ(p.cboComponente->currentIndex(), -1);

    // Sections and their exact captions; the shutters' ends with a blank.
    EXPECT_EQ(p.TabComposizione->Titolo(), QStringLiteral("Stratigrafia dall'interno verso l'esterno"));
    EXPECT_EQ(p.TabResTapparelle->Titolo(),
              QStringLiteral("Resistenza termica aggiuntiva (per finestre dotate di tapparelle abbassate) "));
    EXPECT_EQ(p.TabApportiSolari->Titolo(), QStringLiteral("Apporti solari"));
    EXPECT_EQ(p.TabVerificaIgrometrica->Titolo(), QStringLiteral("Verifica termoigrometrica"));
    EXPECT_EQ(p.TabPavimenti->Titolo(),
              QStringLiteral("Dati per il calcolo della trasmittanza termica stazionaria (UNI EN ISO 13370)"));
    EXPECT_EQ(p.TabSerramenti->tabText(0), QStringLiteral("Dati serramento"));
    // Both window pages carry the same caption until a window kind is picked; the kind then
    // renames them.
    EXPECT_EQ(p.TabSerramenti->tabText(1), QStringLiteral("Dati serramento"));
    EXPECT_EQ(p.txtCerca->text(), QStringLiteral("Cerca"));
    EXPECT_TRUE(p.txtCerca->font().italic());

    // The layer toolbar: six commands by tag.
    QStringList tag;
    // The commands are told apart by the data of each action, not by its caption, so this order
    // and these exact strings are what the handler depends on.
    for (QAction* a : p.lblToolbar->actions())
        tag << a->data().toString();
    EXPECT_EQ(tag, (QStringList{QStringLiteral("Aggiungi"), QStringLiteral("Elimina"), QStringLiteral("Sposta su"),
                                QStringLiteral("Sposta giù"), QStringLiteral("Duplica"), QStringLiteral("Azzera")}));
    QStringList ricevuti;
    // Assigning the hook replaces the handler, so the tag is recorded instead of acted on. Action
    // 3 holds "Sposta giù" and arrives as "sposta giù": the form lowers the case before calling,
    // and a handler must compare with lower-case words.
    progetto->ComandoStrati = [&](const QString& t) { ricevuti << t; };
    p.lblToolbar->actions().at(3)->trigger();
    EXPECT_EQ(ricevuti, QStringList{QStringLiteral("sposta giù")});
}

// One form is taken through the kinds in turn, so each change must also hide what the previous
// kind had shown. An EXPECT_FALSE over panels joined by "or" demands that all of them are hidden.
TEST_F(Strutture, PannelliPerTipoNelleDueIstanze)
{
    frmStrutture& p = *progetto;
    // With no kind chosen yet, neither the results nor the position are offered.
    EXPECT_FALSE(Visibile(p, p.GBoxRisultati));
    EXPECT_FALSE(Visibile(p, p.crnGiacitura));

    p.cboComponente->setCurrentIndex(0);
    EXPECT_TRUE(Visibile(p, p.crnOpaco) && Visibile(p, p.TabComposizione) && Visibile(p, p.GBoxRs) &&
                Visibile(p, p.GBoxVerifiche) && Visibile(p, p.GBoxRisultati));
    EXPECT_FALSE(Visibile(p, p.TabSerramenti) || Visibile(p, p.fraPT) || Visibile(p, p.TabVerificaIgrometrica));
    // The condensation check shows the hygrothermal section.
    p.rc->item(1, 3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Visibile(p, p.TabVerificaIgrometrica));
    // Origin 1 removes the layers, the surface resistances and the hygrothermal section, although
    // the condensation check was ticked just before. The origin goes back to 0 afterwards so that
    // the next kinds start from the calculated case.
    p.cboOrigineDatiOpaco->setCurrentIndex(1);
    EXPECT_FALSE(Visibile(p, p.TabComposizione) || Visibile(p, p.GBoxRs) || Visibile(p, p.TabVerificaIgrometrica));
    EXPECT_EQ(p.GBoxRisultati->title(), QStringLiteral(" Dati componente"));
    p.cboOrigineDatiOpaco->setCurrentIndex(0);

    p.cboComponente->setCurrentIndex(1);
    // Windows are offered the first six positions, indexes 0 to 5. The entry at index 6, used
    // below for an opaque component, disappears from the list.
    EXPECT_EQ(Voci(p.cboGiacitura), mListeStrutture::ListaGiaciture().mid(0, 6));
    EXPECT_TRUE(Visibile(p, p.TabSerramenti) && Visibile(p, p.TabResTapparelle) && Visibile(p, p.TabApportiSolari));
    EXPECT_FALSE(Visibile(p, p.crnOpaco));
    // In the project a window counts as a light structure by force: the box is ticked and locked.
    // The archive's instance leaves it unticked for the same kind.
    EXPECT_TRUE(p.chkStrutturaLeggera->isChecked());
    EXPECT_FALSE(p.chkStrutturaLeggera->isEnabled());
    EXPECT_EQ(Voci(p.cboVerso), (QStringList{QStringLiteral("Esterno"), QStringLiteral("Interno")}));
    // Page 2 of the hygrothermal tabs is hidden for windows, not removed, so the indexes of the
    // other pages stay the same.
    EXPECT_EQ(p.TabSchedeVerificaIgrometrica->isTabVisible(2), false);

    p.cboComponente->setCurrentIndex(2);
    // A thermal bridge works in a frame of its own and shares neither the results nor the position
    // with the other kinds.
    EXPECT_TRUE(Visibile(p, p.fraPT));
    EXPECT_FALSE(Visibile(p, p.GBoxRisultati) || Visibile(p, p.crnGiacitura) || Visibile(p, p.TabSerramenti));

    p.cboComponente->setCurrentIndex(3);
    EXPECT_TRUE(Visibile(p, p.crnSpeciali));
    EXPECT_FALSE(Visibile(p, p.GBoxRisultati) || Visibile(p, p.crnOpaco) || Visibile(p, p.crnGiacitura));
    // The special kind depends on a second list. Entry 0 brings the floor panels together with the
    // results; entry 1 brings the opaque panel with a transmittance box, and no layers, results or
    // checks.
    p.cboSpeciali->setCurrentIndex(0);
    EXPECT_TRUE(Visibile(p, p.TabPavimenti) && Visibile(p, p.crnTipoPavimento) && Visibile(p, p.GBoxRisultati));
    p.cboSpeciali->setCurrentIndex(1);
    EXPECT_TRUE(Visibile(p, p.crnOpaco) && Visibile(p, p.GBoxTrasmittanzaCass));
    EXPECT_FALSE(Visibile(p, p.TabComposizione) || Visibile(p, p.GBoxRisultati) || Visibile(p, p.GBoxVerifiche));

    p.cboComponente->setCurrentIndex(0);
    // Windows shortened both lists, so returning to the opaque kind has to fill them again in
    // full.
    EXPECT_EQ(Voci(p.cboGiacitura), mListeStrutture::ListaGiaciture());
    EXPECT_EQ(Voci(p.cboVerso), mListeStrutture::ListaVersi());

    frmStrutture& a = *archivio;
    // In the archive neither the opaque kind nor the window shows the legal checks or the
    // hygrothermal section, while the surface resistances stay visible for both.
    for (int tipo : {0, 1}) {
        a.cboComponente->setCurrentIndex(tipo);
        EXPECT_FALSE(Visibile(a, a.GBoxVerifiche));
        EXPECT_FALSE(Visibile(a, a.TabVerificaIgrometrica));
        EXPECT_TRUE(Visibile(a, a.GBoxRs));
        EXPECT_FALSE(a.chkStrutturaLeggera->isChecked());
    }
}

TEST_F(Strutture, GiacituraEVetroScrivonoLeCaselle)
{
    frmStrutture& p = *progetto;
    p.cboComponente->setCurrentIndex(0);
    // Position 1 writes 0.10 and 0.04. Position 6 writes 0 for Rse, which is a value, whereas
    // position 4 empties both boxes and leaves them to the user.
    p.cboGiacitura->setCurrentIndex(1);
    EXPECT_EQ(p.txtRsi->text(), N(0.10, "0.00"));
    EXPECT_EQ(p.txtRse->text(), N(0.04, "0.00"));
    p.cboGiacitura->setCurrentIndex(6);
    EXPECT_EQ(p.txtRse->text(), N(0, "0.00"));
    p.cboGiacitura->setCurrentIndex(4);
    EXPECT_TRUE(p.txtRsi->text().isEmpty());
    EXPECT_TRUE(p.txtRse->text().isEmpty());
    // Both must be typed before the component passes.
    p.txtRsi->setText(N(0.10, "0.00"));
    // Clearing the report first means the list compared below holds what this one check raised and
    // nothing older.
    contesto.messaggi.ClearReportlist();
    // ValidateField returns true when the field is refused, the opposite sense of ValidateForm,
    // which returns true when the component passes. Rse is still empty here, and that gives
    // message 1.
    EXPECT_TRUE(p.ValidateField(p.txtRse));
    EXPECT_EQ(contesto.messaggi.Testi(16), QList<QString>{StandardDi(p, p.txtRse, 1)});

    p.cboComponente->setCurrentIndex(1);
    // Glass kind 3 writes 0.70 and locks the box, since the value belongs to the table.
    p.cboTipoVetro->setCurrentIndex(3);
    EXPECT_EQ(p.txtggl->text(), N(0.70, "0.00"));
    EXPECT_FALSE(p.txtggl->isEnabled());
    // Changing the origin of g to 1 undoes the choice of glass: the value is emptied, the box
    // opens for typing, and the glass list goes back to -1 and is hidden.
    p.cmbOrigineGgln->setCurrentIndex(1);
    EXPECT_TRUE(p.txtggl->text().isEmpty());
    EXPECT_TRUE(p.txtggl->isEnabled());
    EXPECT_EQ(p.cboTipoVetro->currentIndex(), -1);
    EXPECT_FALSE(Visibile(p, p.crnTipoVetro));

    // Shutters: a kind without permeability gives no ΔR; the table locks the box.
    p.fpTapparelle->setChecked(true);
    p.cboOrigineDatiTapparelle->setCurrentIndex(0);
    EXPECT_FALSE(p.txtDR->isEnabled());
    EXPECT_TRUE(p.btnProspettoC4->isEnabled());
    // The added resistance needs both lists. Kind 1 alone leaves the box empty; kind 1 with
    // permeability 2 gives 0.22.
    p.cboTipotapparella->setCurrentIndex(1);
    EXPECT_EQ(p.txtDR->text(), QString());
    p.cboPermeabilita->setCurrentIndex(2);
    EXPECT_EQ(p.txtDR->text(), N(0.22, "0.00"));
    // Unticking the group puts the shutter choices back to their start, with origin 1, no kind and
    // no resistance, while the shutter fraction reads its default of 0.6.
    p.fpTapparelle->setChecked(false);
    EXPECT_EQ(p.cboOrigineDatiTapparelle->currentIndex(), 1);
    EXPECT_EQ(p.cboTipotapparella->currentIndex(), -1);
    EXPECT_TRUE(p.txtDR->text().isEmpty());
    EXPECT_EQ(p.txtFShut->text(), N(0.6, "0.0"));
}

TEST_F(Strutture, TipiDiSerramentoESottoEditori)
{
    frmStrutture& p = *progetto;
    p.cboComponente->setCurrentIndex(1);
    // Kind 1 is two whole windows, so the second editor works as a full window. Kind 2 has an
    // outer pane only, so the same editor drops to glass alone and the captions change with it.
    // Kind 0 is a single window and hides the second page.
    p.cboTipoSerramento->setCurrentIndex(1);
    EXPECT_TRUE(p.TabSerramenti->isTabVisible(1));
    EXPECT_EQ(p.TabSerramenti->tabText(0), QStringLiteral("Dati serramento interno"));
    EXPECT_EQ(p.TabSerramenti->tabText(1), QStringLiteral("Dati serramento esterno"));
    EXPECT_TRUE(p.frmSerramenti2->FinestraIntera());
    EXPECT_TRUE(Visibile(p, p.crnDistanzaTelai));
    p.cboTipoSerramento->setCurrentIndex(2);
    EXPECT_EQ(p.TabSerramenti->tabText(1), QStringLiteral("Dati vetro esterno"));
    EXPECT_EQ(p.lblDistanza->text(), QStringLiteral("Distanza tra i due vetri [mm]"));
    EXPECT_FALSE(p.frmSerramenti2->FinestraIntera());
    // The second page is made current before the single window is chosen, so the form has to move
    // to page 0 itself when it hides the page in use.
    p.TabSerramenti->setCurrentIndex(1);
    p.cboTipoSerramento->setCurrentIndex(0);
    EXPECT_FALSE(p.TabSerramenti->isTabVisible(1));
    EXPECT_EQ(p.TabSerramenti->currentIndex(), 0);
    EXPECT_EQ(p.TabSerramenti->tabText(0), QStringLiteral("Dati serramento"));
    EXPECT_FALSE(Visibile(p, p.crnDistanzaTelai));

    // The relays: Rsi and Rse read from the boxes (empty reads 0), the emissivity.
    float rsi = -1, rse = -1;
    // Only Rse is written. Both variables start at -1, so a 0 in rsi proves that the empty box was
    // read and stored as 0 rather than skipped.
    p.txtRse->setText(N(0.04, "0.00"));
    p.frmSerramenti1->LeggiCoefficientiRS(rsi, rse);
    EXPECT_EQ(rsi, 0.0f);
    EXPECT_FLOAT_EQ(rse, 0.04f);
    // An emissivity reported by the sub-editor is written and locked, because the glazing now
    // decides it. A report of -1 means no value: the default 0.837 returns, with three decimals,
    // and the box can be typed in again.
    p.frmSerramenti1->RecuperaEmissivita(0.84f);
    EXPECT_EQ(p.txtEmissivita->text(), N(0.84, "0.00"));
    EXPECT_FALSE(p.txtEmissivita->isEnabled());
    p.frmSerramenti2->RecuperaEmissivita(0.5f); // single window: the second is not heard
    EXPECT_EQ(p.txtEmissivita->text(), N(0.84, "0.00"));
    p.frmSerramenti1->RecuperaEmissivita(-1.0f);
    EXPECT_EQ(p.txtEmissivita->text(), N(0.837, "0.000"));
    EXPECT_TRUE(p.txtEmissivita->isEnabled());
    // With two windows the second page exists, so the second editor's call can bring its own page
    // to the front while page 0 is current.
    p.cboTipoSerramento->setCurrentIndex(1);
    p.TabSerramenti->setCurrentIndex(0);
    p.frmSerramenti2->TabSelectedSerramenti();
    EXPECT_EQ(p.TabSerramenti->currentIndex(), 1);

    // The floor editor asks for its type.
    p.cboComponente->setCurrentIndex(3);
    p.cboSpeciali->setCurrentIndex(0);
    p.cboTipoPavimento->setCurrentIndex(2);
    // Nothing is handed to the floor editor here: choosing entry 2 in the form's list is enough
    // for both calls to answer 2.
    EXPECT_EQ(p.frmStruPav->TipoCorrente(), 2);
    EXPECT_EQ(p.frmStruPav->TipoPavimento(), 2);
}

// Fields, lists, a tick and the grid's rows are first moved away from their defaults, so each
// check after the reset shows a value that was really put back.
TEST_F(Strutture, AzzeramentoERipristino)
{
    frmStrutture& p = *progetto;
    p.cboComponente->setCurrentIndex(1);
    p.txtCodice->setText(QStringLiteral("F1"));
    p.cboTipoSerramento->setCurrentIndex(2);
    p.cboOrigineDatiFinestrati->setCurrentIndex(1);
    p.txtUmCritica->setText(QStringLiteral("60"));
    p.txtEmissivita->setText(N(0.5, "0.0"));
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    p.rptComposizione->setRowCount(4);
    p.ResetForm();
    EXPECT_EQ(p.txtUmCritica->text(), QStringLiteral("80"));
    EXPECT_EQ(p.txtFShut->text(), N(0.6, "0.0"));
    EXPECT_EQ(p.txtEmissivita->text(), N(0.837, "0.000"));
    EXPECT_TRUE(p.txtCodice->text().isEmpty());
    // The kind returns to -1, not to 0, so the form ends with no component chosen and the results
    // hidden.
    EXPECT_EQ(p.cboComponente->currentIndex(), -1);
    EXPECT_EQ(p.cboTipoSerramento->currentIndex(), 0);
    EXPECT_EQ(p.cboOrigineDatiFinestrati->currentIndex(), 0);
    // The origins do not share one default: windows and g go back to 0, shutters and their boxes
    // to 1.
    EXPECT_EQ(p.cboOrigineDatiTapparelle->currentIndex(), 1);
    EXPECT_EQ(p.cboOriginecassonetti->currentIndex(), 1);
    EXPECT_EQ(p.cmbOrigineGgln->currentIndex(), 0);
    EXPECT_EQ(p.rc->item(1, 0)->checkState(), Qt::Unchecked);
    // One row stays in the layer grid after the reset, whatever the count was before.
    EXPECT_EQ(p.rptComposizione->rowCount(), 1);
    EXPECT_EQ(p.lblCodice->text(), QStringLiteral("---"));
    EXPECT_FALSE(p.TabSchedeVerificaIgrometrica->isTabEnabled(1));
    // The boundary table keeps its fixed headings through the reset, so the reset must not clear
    // the whole grid.
    EXPECT_EQ(p.vscontorno->item(0, 1)->text(), QStringLiteral("Gen"));
    EXPECT_EQ(p.vscontorno->item(4, 0)->text(), QStringLiteral("Pi [Pa]"));
    EXPECT_FALSE(Visibile(p, p.GBoxRisultati));
    archivio->ResetForm(); // no hygrothermal pages: nothing to disable
    EXPECT_EQ(archivio->txtUmCritica->text(), QStringLiteral("80"));
}

// Each step cures one refusal to reach the next. The compared lists hold a single message although
// later fields are still empty, so the whole check stops at the first field that fails.
TEST_F(Strutture, MessaggiDeiCampiEVerificaCompleta)
{
    frmStrutture& p = *progetto;
    // No kind: nothing can be stored, and the refusal names the list.
    EXPECT_FALSE(p.ValidateForm());
    EXPECT_EQ(contesto.messaggi.Testi(16),
              QList<QString>{VerificatoreCampi::TestoConDidascalia(QStringLiteral("Tipo di componente"), 1)});
    contesto.messaggi.ClearReportlist();

    p.cboComponente->setCurrentIndex(0);
    EXPECT_FALSE(p.ValidateForm());
    EXPECT_EQ(contesto.messaggi.Testi(16), QList<QString>{StandardDi(p, p.txtCodice, 1)});

    // Typed with blanks and in lower case on purpose. The check trims it and raises it to "M1",
    // and this happens even though the form is then refused for Rse.
    p.txtCodice->setText(QStringLiteral(" m1 "));
    p.txtDescrizione->setText(QStringLiteral("Muratura"));
    p.cboGiacitura->setCurrentIndex(0);
    // 1.01 is a number but lies outside what the box accepts, so it gives message 2, where an
    // empty field gives message 1.
    p.txtRse->setText(N(1.01, "0.00"));
    contesto.messaggi.ClearReportlist();
    EXPECT_FALSE(p.ValidateForm());
    EXPECT_EQ(p.txtCodice->text(), QStringLiteral("M1"));
    EXPECT_EQ(contesto.messaggi.Testi(16), QList<QString>{StandardDi(p, p.txtRse, 2)});

    p.txtRse->setText(N(0.04, "0.00"));
    p.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.0"));
    // The layers are part of the whole check: one layer defined in place.
    StratoMostrato strato;
    strato.Codice = QStringLiteral("#M");
    strato.Descrizione = QStringLiteral("Muratura");
    strato.Conduttivita = N(0.5, "0.000");
    strato.Spessore = N(0.3, "0.00000");
    strato.MassaVolumica = N(800, "0.000");
    strato.CapacitaTermica = QStringLiteral("840");
    // The layers are replaced in the element behind the form, and MostraStrati then brings the
    // grid in line with them. The check below needs the two to agree.
    p.Elemento().Strati = {strato};
    p.MostraStrati();
    // Without an irradiance threshold the periodic check comes ticked with the kind.
    p.rc->item(1, 2)->setCheckState(Qt::Unchecked);
    contesto.messaggi.ClearReportlist();
    EXPECT_TRUE(p.ValidateForm()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    // A passed check also rewrites the field in its own format: "0.6" went in with one decimal and
    // comes out with two.
    EXPECT_EQ(p.txtFattoreAssorbimentoSolare1->text(), N(0.6, "0.00"));

    // The transmittance check needs a position text the limits know.
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    // Row 1 of this grid holds the ticks and, in column 4, the position text. An empty text gives
    // the standard missing-field message; a text the limits do not list gives a message of its own
    // and makes that cell current, so the user lands on it.
    p.rc->item(1, 4)->setText(QString());
    contesto.messaggi.ClearReportlist();
    EXPECT_FALSE(p.ValidateForm());
    EXPECT_EQ(contesto.messaggi.Testi(16), QList<QString>{VerificatoreCampi::TestoConDidascalia(
                                               QStringLiteral("Giacitura per le verifiche di legge"), 1)});
    p.rc->item(1, 4)->setText(QStringLiteral("Giacitura inesistente"));
    contesto.messaggi.ClearReportlist();
    EXPECT_FALSE(p.ValidateForm());
    EXPECT_EQ(contesto.messaggi.Testi(16),
              QList<QString>{QStringLiteral("Verificare la giacitura per le verifiche di legge!")});
    EXPECT_EQ(p.rc->currentRow(), 1);
    EXPECT_EQ(p.rc->currentColumn(), 4);

    // A manual window with a negative glass area does not pass.
    frmStrutture& a = *archivio;
    a.cboComponente->setCurrentIndex(1);
    a.txtCodice->setText(QStringLiteral("F1"));
    a.txtDescrizione->setText(QStringLiteral("Finestra"));
    a.cboGiacitura->setCurrentIndex(0);
    a.cboOrigineDatiFinestrati->setCurrentIndex(1);
    a.cboTipoVetro->setCurrentIndex(1);
    // The test sizes the results grid itself because the cells it fills must exist before setItem.
    // The table takes ownership of the new items.
    a.vsRisultati->setRowCount(5);
    a.vsRisultati->setColumnCount(10);
    a.vsRisultati->setItem(2, 1, new QTableWidgetItem(N(-1.2, "0.00")));
    a.vsRisultati->setItem(2, 9, new QTableWidgetItem(N(1.8, "0.00")));
    contesto.messaggi.ClearReportlist();
    EXPECT_FALSE(a.ValidateForm());
    EXPECT_EQ(contesto.messaggi.Testi(16), QList<QString>{QStringLiteral("Inserire l'area del vetro!")});
    // Only the glass area changes, from -1.2 to 1.2, and the component passes, so the earlier
    // refusal came from that cell alone.
    a.vsRisultati->item(2, 1)->setText(N(1.2, "0.00"));
    contesto.messaggi.ClearReportlist();
    EXPECT_TRUE(a.ValidateForm()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Strutture, ProspettiEValoriScelti)
{
    frmStrutture& p = *progetto;
    p.cboComponente->setCurrentIndex(1);
    // An answer is a string of fields split by "?vlx?". For the shutters the first is the
    // resistance and the next two pick the kind and the permeability.
    p.Prospetto_RitornaRisultato(p.txtDR, QStringLiteral("0.15?vlx?0?vlx?2"));
    EXPECT_EQ(p.txtDR->text(), N(0.15, "0.00"));
    EXPECT_EQ(p.cboTipotapparella->currentText(), QStringLiteral("Chiusure avvolgibili in alluminio"));
    EXPECT_EQ(p.cboPermeabilita->currentText(), QStringLiteral("Bassa permeabilità all'aria"));
    // The answer is addressed to Rse but carries the whole row: the second field is Rsi and the
    // third is Rse, and both boxes are written.
    p.Prospetto_RitornaRisultato(p.txtRse, QStringLiteral("2?vlx?0.13?vlx?0.04"));
    EXPECT_EQ(p.txtRsi->text(), N(0.13, "0.00"));
    EXPECT_EQ(p.txtRse->text(), N(0.04, "0.00"));
    // A decimal comma is accepted as well as the point used above.
    p.Prospetto_RitornaRisultato(p.txtggl, QStringLiteral("0,75?vlx?3"));
    EXPECT_EQ(p.txtggl->text(), N(0.75, "0.00"));
    EXPECT_EQ(p.cboTipoVetro->currentText(), QStringLiteral("Triplo vetro normale"));
    // The glass index is checked before anything is written: 99 matches no entry, so the 0.5 that
    // came with it is dropped too and 0.75 stays.
    p.Prospetto_RitornaRisultato(p.txtggl, QStringLiteral("0,5?vlx?99"));
    EXPECT_EQ(p.txtggl->text(), N(0.75, "0.00")) << "an index outside the list is ignored";
    p.Prospetto_RitornaRisultato(p.cboTipoPonteTermico, QStringLiteral("5"));
    EXPECT_EQ(p.cboTipoPonteTermico->currentText(), QStringLiteral("Pilastri (P)"));

    // Each button opens its installed table; a link brings the value back.
    struct Pulsante
    {
        // The component kind to select before the click, since some buttons act only for certain
        // kinds.
        int tipo;
        std::function<void()> clic;
        // The widget the table must remember as the receiver of its answer.
        QWidget* destinazione;
        // A piece of text that shows the right table was opened. It is read as UTF-8.
        const char* frammento;
    };
    // The lambdas hold the form by reference, so the list must not outlive this test. It tries Rsi
    // with an opaque component and Rse with a window, so the resistance buttons are exercised for
    // both kinds.
    const Pulsante pulsanti[] = {
        {0, [&] { p.btnRSi_Click(); }, p.txtRsi, "0,17"},
        {1, [&] { p.btnRse_Click(); }, p.txtRse, "inclinazione"},
        {0, [&] { p.btnProspFattoreAssorbimento_Click(); }, p.txtFattoreAssorbimentoSolare1, "Medio"},
        {3, [&] { p.btnProspettoA2_Click(); }, p.txtTrasmittanzaCass, "Cassonetto isolato"},
        {1, [&] { p.btnProsp13_Click(); }, p.txtggl, "Doppia finestra"},
        {1, [&] { p.btnProspettoC4_Click(); }, p.txtDR, "alluminio"},
        {2, [&] { p.btnProspettoTrasmittanza_Click(); }, p.cboTipoPonteTermico, "Pilastri (P)"},
    };
    for (const Pulsante& b : pulsanti) {
        SCOPED_TRACE(b.frammento);
        p.cboComponente->setCurrentIndex(b.tipo);
        contesto.messaggi.ClearReportlist();
        b.clic();
        // A table that could not be opened would leave a message, so none may be present, and the
        // texts are printed if there are some.
        EXPECT_EQ(contesto.messaggi.Numero(), 0) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(p.Prospetto->NomeRis.data(), b.destinazione);
        EXPECT_TRUE(p.Prospetto->TestoMarkup().contains(QString::fromUtf8(b.frammento)));
        p.Prospetto->close();
    }
    // Rsi from the 6946 table, the whole downward row.
    p.cboComponente->setCurrentIndex(0);
    p.btnRSi_Click();
    // Following a link in the table sends its string back by the same route as above: 0,17 goes to
    // Rsi and 0,04 to Rse.
    p.Prospetto->HyperClick(QStringLiteral("2?vlx?0,17?vlx?0,04"));
    EXPECT_EQ(p.txtRsi->text(), N(0.17, "0.00"));
    EXPECT_EQ(p.txtRse->text(), N(0.04, "0.00"));
    // The resistance buttons do nothing for other kinds.
    p.cboComponente->setCurrentIndex(2);
    // The receiver left by the previous click is cleared first. Without this it would still be
    // txtRsi, and a button that did nothing could not be told from one that worked.
    p.Prospetto->setNomeRisultato(nullptr);
    p.btnRSi_Click();
    EXPECT_EQ(p.Prospetto->NomeRis.data(), nullptr);
}

// Uses real focus and key presses, because the check under test runs when the focus leaves the box
// and setting the text directly would not start it.
TEST_F(Strutture, UscitaDalCampoControllaEFormatta)
{
    frmStrutture& p = *progetto;
    // Focus changes reach widgets of the active window only, so the form must be shown and
    // activated first.
    MostraAttiva(p);
    p.cboComponente->setCurrentIndex(2);
    p.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    // Origin 1 opens the box for typing. A disabled widget takes neither focus nor keys, so the
    // test stops here if that failed.
    ASSERT_TRUE(p.TxtTrasmittanzaPT->isEnabled());
    p.TxtTrasmittanzaPT->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p.TxtTrasmittanzaPT, N(-99.5, "0.0"));
    QTest::keyClick(p.TxtTrasmittanzaPT, Qt::Key_Tab);
    // The events are run twice so that work queued by the change of focus is finished before the
    // results are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(contesto.messaggi.Testi(16), QList<QString>{StandardDi(p, p.TxtTrasmittanzaPT, 2)});
    // A refused value does not hold the user in the field: the focus moves on and the box is
    // marked as not valid instead.
    EXPECT_FALSE(p.TxtTrasmittanzaPT->hasFocus());
    EXPECT_TRUE(VerificatoreCampi::NonValido(p.TxtTrasmittanzaPT));
    p.TxtTrasmittanzaPT->setFocus(Qt::TabFocusReason);
    // Selecting everything makes the new keys replace the refused text; otherwise they would be
    // added to it.
    p.TxtTrasmittanzaPT->selectAll();
    QTest::keyClicks(p.TxtTrasmittanzaPT, QStringLiteral("-99"));
    QTest::keyClick(p.TxtTrasmittanzaPT, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // -99 is accepted where -99.5 was not, and it is written back with three decimals. The report
    // was not cleared in between, so a count of 1 shows the second exit added nothing.
    EXPECT_EQ(p.TxtTrasmittanzaPT->text(), N(-99, "0.000"));
    EXPECT_EQ(contesto.messaggi.Testi(16).size(), 1);
}

TEST_F(Strutture, UnComponenteCaricatoTieneLeSueResistenze)
{
    frmStrutture& p = *progetto;
    // A reference to the form's own component: the values set here appear in the boxes once
    // MostraComponente is called.
    ComponenteEditor& c = p.Componente();
    c.ScegliTipoComponente(TipoStruttura::Opaco, true);
    c.Giacitura = 0;
    c.Rsi = N(0.12, "0.00");
    c.Rse = N(0.04, "0.00");
    p.MostraComponente();
    EXPECT_EQ(p.cboGiacitura->currentIndex(), 0);
    // 0.12 differs on purpose from the 0.13 that position 0 writes. If showing the component let
    // the position list react as it does to the user, the loaded value would be lost.
    EXPECT_EQ(p.txtRsi->text(), N(0.12, "0.00"));
    EXPECT_TRUE(Visibile(p, p.crnOpaco));
    // The user's own pick still writes the table's values.
    p.cboGiacitura->setCurrentIndex(3);
    // The list has to leave entry 0 and come back, because setting the index it already has
    // signals no change and would write nothing.
    p.cboGiacitura->setCurrentIndex(0);
    EXPECT_EQ(p.txtRsi->text(), N(0.13, "0.00"));
}

TEST_F(Strutture, CodiceDellArchivioCaricaIlComponente)
{
    // The archive is built in memory, with a root and its version, so the test depends on no file
    // on disk.
    XmlNode archivioDoc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    archivioDoc.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
    (*contesto).DocArchivioStrutture = archivioDoc;
    ComponenteEditor pt;
    pt.ScegliTipoComponente(TipoStruttura::PonteTermico, false);
    pt.TipoComponente = TipoStruttura::PonteTermico;
    pt.Codice = QStringLiteral("PTA");
    pt.Descrizione = QStringLiteral("Angolo");
    pt.OrigineDatiPonteTermico = 1;
    pt.TrasmittanzaPT = N(0.2, "0.0");
    // The element is only cleared: what this record needs is in the component itself.
    ElementoMostrato m;
    m.Azzera();
    // The record is added after the document was given to the context, so the lookup relies on
    // both handles reaching the same document.
    mElementoStruttura::Salvaxml(archivioDoc, pt, m, false, 1, QString(), -1);

    frmStrutture& p = *progetto;
    MostraAttiva(p);
    // A code the archive does not hold changes nothing.
    p.txtCodice->setFocus(Qt::TabFocusReason);
    // The lookup runs when the focus leaves the code box. An unknown code must leave the kind at
    // -1 and the description empty.
    QTest::keyClicks(p.txtCodice, QStringLiteral("nessuno"));
    QTest::keyClick(p.txtCodice, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.cboComponente->currentIndex(), -1);
    EXPECT_TRUE(p.txtDescrizione->text().isEmpty());
    // The archive's code, typed in lower case, loads its component.
    p.txtCodice->setFocus(Qt::TabFocusReason);
    // Replaces the unknown code still in the box.
    p.txtCodice->selectAll();
    QTest::keyClicks(p.txtCodice, QStringLiteral("pta"));
    QTest::keyClick(p.txtCodice, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.txtCodice->text(), QStringLiteral("PTA"));
    // The kind's constant is also its position in the list, so it can be compared with the current
    // index directly.
    EXPECT_EQ(p.cboComponente->currentIndex(), TipoStruttura::PonteTermico);
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Angolo"));
    // Saved as text with one decimal, and shown with the three of this box.
    EXPECT_EQ(p.TxtTrasmittanzaPT->text(), N(0.2, "0.000"));
}

} // namespace

namespace {

// A row of the materials browser dragged onto the layer grid, as the drop
// delivers it: enter, move and drop on the grid's viewport at that point.
void Rilascia(QTableWidget* g, const QString& testo, QPoint punto)
{
    // Lives on the stack while the three events point to it. That holds because sendEvent returns
    // after the event is handled; posted events would outlive the data.
    QMimeData dati;
    dati.setText(testo);
    QDragEnterEvent entra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    // Events go to the viewport, the child that receives drops in a scrolling widget, and the
    // point is in its coordinates.
    QApplication::sendEvent(g->viewport(), &entra);
    QDragMoveEvent muove(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &muove);
    QDropEvent rilascio(QPointF(punto), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &rilascio);
    // Runs whatever the drop queued, such as a late scroll, before the caller measures positions.
    QApplication::processEvents();
}

// The three measures complement each other: the grid can move on the screen while both scroll bars
// keep their values, for instance when something above it changes height.
struct Posizione
{
    int pagina = 0;      // the page's scroll bar
    int griglia = 0;     // the grid's own scroll bar
    QPoint schermo;      // the grid on the screen
    // The defaulted comparison covers every member, so a measure added later is compared without
    // touching this line.
    bool operator==(const Posizione&) const = default;
};

// Lets a failed comparison print the two positions in words. It sits in the same namespace as the
// type so that Google Test can find it.
std::ostream& operator<<(std::ostream& o, const Posizione& p)
{
    return o << "pagina " << p.pagina << ", griglia " << p.griglia << ", a " << p.schermo.x() << "," << p.schermo.y();
}

Posizione PosizioneDi(const frmStrutture& f)
{
    return {f.vp()->verticalScrollBar()->value(), f.rptComposizione->verticalScrollBar()->value(),
            f.rptComposizione->mapToGlobal(QPoint())};
}

} // namespace

// Materials dragged into an opaque component's layer grid, then the first
// click into the grid: nothing moves, wherever the page was scrolled. The drag
// leaves the window as a real one does: the button still counted as held
// (the drop ends it outside the program's sight), or the window inactive
// (the pane's own window had it) and brought back by the click. With
// BRX_SCHERMATE set, pictures of the page before the drop, after it and after
// the click.
TEST_F(Strutture, PrimoClicDopoIlRilascioNonSpostaLaPagina)
{
    frmStrutture& f = *progetto;
    // Small enough that the page has to scroll; the assertion on the bar's maximum below confirms
    // it.
    f.resize(1200, 700);
    f.cboComponente->setCurrentIndex(0);
    f.TabComposizione->ImpostaCompressa(false);
    QWidget riquadro;   // the materials pane in a window of its own
    riquadro.resize(200, 200);
    riquadro.move(1300, 0);
    MostraAttiva(riquadro);
    MostraAttiva(f);
    QTableWidget* g = f.rptComposizione;
    QScrollBar* barra = f.vp()->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    // The dragged row travels as plain text with its columns split by tabs.
    const QString materiale =
        QStringLiteral("Laterizi\tLAT\tMattone\tFalse\t0.500\t0.25000\t0.000\t800.000\t840\t0\t18.752\tMateriali");
    // The page scrolled so that the grid is cut by 3 pixels at the bottom,
    // cut at the top, and wholly in view.
    QApplication::processEvents();
    // The grid's top measured inside the page's content, so the number does not depend on how far
    // the page is scrolled.
    const int cima = g->mapTo(f.vp()->widget(), QPoint()).y();
    const int vista = f.vp()->viewport()->height();
    // The grid must be shorter than the visible part, or no scroll value could show it whole.
    ASSERT_LT(g->height(), vista);
    // These are scroll values in page pixels. With the grid's top at 700, the second is 703 and
    // hides its first three rows of pixels; the third is 670 and leaves 30 pixels of page above
    // it.
    const int scorrimenti[] = {cima + g->height() + 3 - vista, cima + 3, cima - 30};
    int provati = 0;
    for (const bool altraFinestra : {false, true}) {
        for (const int valore : scorrimenti) {
            SCOPED_TRACE(std::string(altraFinestra ? "riquadro in un'altra finestra" : "pulsante ancora premuto")
                         + ", scorrimento " + std::to_string(valore));
            // A scroll bar silently clamps values outside its range, which would test another
            // position than the one named in the trace.
            ASSERT_GE(valore, 0);
            ASSERT_LE(valore, barra->maximum());
            QApplication::setActiveWindow(&f);
            // Each round starts without layers, so the single layer expected at the end is the one
            // dropped in that round.
            f.Elemento().Strati.clear();
            f.MostraStrati();
            barra->setValue(valore);
            QApplication::processEvents();
            // The first row of the grid shown in the page, clicked in its description.
            const QRect area = f.vp()->viewport()->rect();
            // A null point stands for "not found" and also ends the search as soon as a row is
            // met.
            QPoint punto;
            // Probes down the grid every 4 pixels at x 150 until a point is both on a row and
            // inside the visible page, then takes the centre of that row's cell in column 2.
            for (int y = 0; y < g->viewport()->height() && punto.isNull(); y += 4)
                if (area.contains(g->viewport()->mapTo(f.vp()->viewport(), QPoint(150, y))) && g->rowAt(y) >= 0)
                    punto = g->visualRect(g->model()->index(g->rowAt(y), 2)).center();
            ASSERT_FALSE(punto.isNull());
            // The probe may touch the visible edge of a row whose centre is hidden, so the centre
            // is checked again.
            ASSERT_TRUE(area.contains(g->viewport()->mapTo(f.vp()->viewport(), punto)));
            // The grid was worked in before the drag.
            g->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            // The two ways the drag leaves the window: another window becomes active, or a press
            // on the search box gets no release before the drop.
            if (altraFinestra)
                QApplication::setActiveWindow(&riquadro);
            else
                QTest::mousePress(f.txtCerca, Qt::LeftButton, Qt::NoModifier, f.txtCerca->rect().center());
            const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
            // Saves nothing unless the folder is set and the pane is in the other window, so each
            // scroll value gives one set of pictures, with names such as strati_670_1_prima.png.
            const auto schermata = [&](const char* nome) {
                if (cartella.isEmpty() || !altraFinestra)
                    return;
                QDir().mkpath(cartella);
                f.grab().save(cartella + QStringLiteral("/strati_%1_%2.png").arg(valore).arg(QString::fromLatin1(nome)));
            };
            // Taken after the focus and the press or window change, so any scrolling those cause
            // is not blamed on the drop. The same reading serves for the drop and for the click.
            const Posizione prima = PosizioneDi(f);
            schermata("1_prima");
            Rilascia(g, materiale, punto);
            EXPECT_EQ(PosizioneDi(f), prima) << "on the drop";
            schermata("2_rilasciato");
            if (altraFinestra)
                QApplication::setActiveWindow(&f);   // the click brings the window back first
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
            // Keeps the event loop running for a tenth of the double-click time, 40 ms if that is
            // 400, so that a delayed scroll would show before the reading.
            QTest::qWait(QApplication::doubleClickInterval() / 10);
            schermata("3_clic");
            ++provati;
            EXPECT_TRUE(g->hasFocus());
            EXPECT_EQ(PosizioneDi(f), prima);
            // The drop added one layer and the click added none.
            EXPECT_EQ(f.Elemento().Strati.size(), 1);
        }
    }
    // Two ways of leaving by three scroll values.
    EXPECT_EQ(provati, 6);
    // Tab still brings the grid into view.
    QApplication::setActiveWindow(&f);
    // Puts the focus elsewhere and the page at its top, so the move that follows starts from a
    // grid out of sight.
    f.txtDescrizione->setFocus(Qt::MouseFocusReason);
    barra->setValue(0);
    QApplication::processEvents();
    // The grid begins below the first screenful, so it cannot come into view unless the page
    // scrolls.
    ASSERT_GT(cima, f.vp()->viewport()->height());
    // The reason matters: focus by mouse must leave the page still, while focus by keyboard must
    // scroll to the grid, or a user moving with Tab would lose sight of it.
    g->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_GT(barra->value(), 0);
}
