// The thermal bridges page through its controls: the catalogue block (family,
// case picture, values, dimension system), the origins and what they lock,
// the checks and their messages, Save with the shared flag, project
// components (typed, dropped), moves under the season filter, the families
// figure of the table picker and the installed pictures.

#include "supporto_input.h"

#include "document/pagine/catalogo_ponti_termici.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "xml/xml_node.h"

#include <array>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QStyleHints>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>

using namespace input_test;

namespace {

const char* kStrutture = R"(<Strutture>
  <Struttura id="PTCAT">
    <Descrizione>Balcone a sbalzo</Descrizione>
    <Tipo_Di_Componente><Codice>3</Codice><Descrizione>Ponte termico</Descrizione></Tipo_Di_Componente>
    <Dati_Componente>
      <Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>
      <Tipo_Di_Ponte_Termico><Codice>2</Codice></Tipo_Di_Ponte_Termico>
      <Immagine_Ponte_Termico>3</Immagine_Ponte_Termico>
      <Dimensioni_Ponte_Termico><Codice>3</Codice></Dimensioni_Ponte_Termico>
      <Trasmittanza_Termica>0.8765</Trasmittanza_Termica>
    </Dati_Componente>
  </Struttura>
  <Struttura id="PT035">
    <Descrizione>Gronda</Descrizione>
    <Tipo_Di_Componente><Codice>3</Codice><Descrizione>Ponte termico</Descrizione></Tipo_Di_Componente>
    <Dati_Componente>
      <Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>
      <Tipo_Di_Ponte_Termico><Codice>1</Codice></Tipo_Di_Ponte_Termico>
      <Immagine_Ponte_Termico>4</Immagine_Ponte_Termico>
      <Dimensioni_Ponte_Termico><Codice>3</Codice></Dimensioni_Ponte_Termico>
      <Trasmittanza_Termica>0.35</Trasmittanza_Termica>
    </Dati_Componente>
  </Struttura>
  <Struttura id="PTMAN">
    <Descrizione>Ponte calcolato</Descrizione>
    <Tipo_Di_Componente><Codice>3</Codice><Descrizione>Ponte termico</Descrizione></Tipo_Di_Componente>
    <Dati_Componente>
      <Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>
      <Trasmittanza_Termica>0.42</Trasmittanza_Termica>
    </Dati_Componente>
  </Struttura>
  <Struttura id="MURO">
    <Descrizione>Muratura</Descrizione>
    <Tipo_Di_Componente><Codice>1</Codice><Descrizione>Opaco</Descrizione></Tipo_Di_Componente>
  </Struttura>
</Strutture>)";

struct Pagina
{
    Pagina()
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXml(QString::fromUtf8(kStrutture)));
        c.contesto->CartellaImmagini = QStringLiteral(BRX_DATA_DIR "/Immagini");
        p = new frmPontiTermici(*c, stato);
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1200, 900);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    ~Pagina() { delete p; }

    // A typed bridge with catalogue psi: family, case, dimension system.
    void Catalogo(const QString& descrizione, double lunghezza, int famiglia, int caso, int dimensioni)
    {
        p->cboOrigineDatiStruttura->setCurrentIndex(1);
        p->txtDescrizione->setText(descrizione);
        p->txtLunghezza->setText(Locale(lunghezza, "0.00"));
        p->cboOrigineDati->setCurrentIndex(0);
        p->cboTipoPonteTermico->setCurrentIndex(famiglia);
        p->Scroll->setValue(caso);
        p->cboDimensioni->setCurrentIndex(dimensioni);
    }
    void Manuale(const QString& descrizione, double lunghezza, double psi)
    {
        p->cboOrigineDatiStruttura->setCurrentIndex(1);
        p->txtDescrizione->setText(descrizione);
        p->txtLunghezza->setText(Locale(lunghezza, "0.00"));
        p->cboOrigineDati->setCurrentIndex(1);
        p->txtTrasmittanza->setText(Locale(psi, "0.000"));
    }
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    QString Cella(int record, int cella) const { return p->rptPontiTermici->Testo(record, cella); }

    ContestoProva c;
    PaginaPontiTermici stato;
    frmPontiTermici* p;
    int modifiche = 0;
};

} // namespace

TEST(PontiTermici, NuovoPonteEControlli)
{
    Pagina t;
    ASSERT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.p->rptPontiTermici->NumeroCelle(), 12);
    EXPECT_EQ(t.Cella(0, 0), QStringLiteral("<i> <e>"));
    EXPECT_TRUE(t.p->rptPontiTermici->Spunta(0, 1));
    EXPECT_TRUE(t.p->rptPontiTermici->Spunta(0, 2));
    EXPECT_EQ(t.p->cboOrigineDatiStruttura->currentText(), QStringLiteral("Da progetto"));
    EXPECT_EQ(t.p->cboOrigineDati->currentText(), QStringLiteral("UNI EN ISO 14683:2008"));
    EXPECT_EQ(t.p->cboTipoPonteTermico->currentIndex(), -1);
    EXPECT_EQ(t.p->cboDimensioni->currentIndex(), -1);
    EXPECT_EQ(t.p->cboTipoPonteTermico->count(), 9);
    EXPECT_EQ(t.p->Scroll->value(), 0);
    EXPECT_FALSE(t.p->chkPtCondiviso->isChecked());
    for (QLabel* e : {t.p->lblCodice, t.p->lblInt, t.p->LblTotInt, t.p->lblEst})
        EXPECT_EQ(e->text(), QStringLiteral("---"));
    // A project bridge: the component fills everything but length and sharing.
    EXPECT_FALSE(t.p->txtDescrizione->isEnabled());
    EXPECT_FALSE(t.p->cboTipoPonteTermico->isEnabled());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    EXPECT_TRUE(t.p->txtLunghezza->isEnabled());
    EXPECT_TRUE(t.p->chkPtCondiviso->isEnabled());
    // Field limits: length without sign, psi with sign, no thousands separators.
    EXPECT_EQ(t.p->txtCodiceStruttura->maxLength(), 20);
    EXPECT_EQ(t.p->txtDescrizione->maxLength(), 64);
    EXPECT_EQ(t.p->txtLunghezza->maxLength(), 10);
    EXPECT_EQ(t.p->txtTrasmittanza->maxLength(), 9);
    EXPECT_FALSE(t.p->txtLunghezza->InserisciTesto(QStringLiteral("-1")));
    t.p->txtTrasmittanza->clear();
    EXPECT_TRUE(t.p->txtTrasmittanza->InserisciTesto(QStringLiteral("-1")));
}

// A catalogue bridge shown and saved, then "Aggiungi": the new bridge has no
// case, and its panel shows none (no case code, values, picture, family),
// never the bridge shown before; back on the first bridge its case shows.
TEST(PontiTermici, NuovoPonteConIlPannelloVuoto)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.Catalogo(QStringLiteral("Balcone"), 4.0, 6, 2, 0);
    ASSERT_TRUE(t.p->btnSalva_Click());
    ASSERT_EQ(t.p->lblCodice->text(), QStringLiteral("W2"));
    ASSERT_FALSE(t.p->imgPT->pixmap().isNull());
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        QToolButton* aggiungi = t.p->btnGrid->Voce(PannelloAttivita::Aggiungi);
        QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
        // The row added the time before, left blank for the first, is gone.
        QApplication::processEvents();
        ASSERT_EQ(t.stato.Elementi.size(), 2u);
        EXPECT_EQ(t.p->cboOrigineDatiStruttura->currentIndex(), 0);
        EXPECT_TRUE(t.p->txtCodiceStruttura->text().isEmpty());
        EXPECT_TRUE(t.p->txtDescrizione->text().isEmpty());
        EXPECT_EQ(t.p->cboTipoPonteTermico->currentIndex(), -1);
        EXPECT_EQ(t.p->cboDimensioni->currentIndex(), -1);
        EXPECT_EQ(t.p->Scroll->value(), 0);
        EXPECT_TRUE(t.p->imgPT->pixmap().isNull());
        for (QLabel* e : {t.p->lblCodice, t.p->lblInt, t.p->LblTotInt, t.p->lblEst})
            EXPECT_EQ(e->text(), QStringLiteral("---")) << e->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), t.p->txtCodiceStruttura);
        // Back on the catalogue bridge: its case again.
        t.p->rptPontiTermici->FocalizzaRiga(0);
        EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("W2"));
        EXPECT_EQ(t.p->lblInt->text(), Locale(1.0, "0.00"));
        EXPECT_FALSE(t.p->imgPT->pixmap().isNull());
        t.p->rptPontiTermici->FocalizzaRiga(t.p->rptPontiTermici->NumeroRighe() - 1);
        EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("---"));
        t.p->rptPontiTermici->FocalizzaRiga(0);
    }
}

TEST(PontiTermici, CasiDelCatalogoNelPannello)
{
    Pagina t;
    t.p->cboOrigineDatiStruttura->setCurrentIndex(1);
    // A dimension system before any case: the psi box reads "---".
    t.p->cboDimensioni->setCurrentIndex(0);
    EXPECT_EQ(t.p->txtTrasmittanza->text(), QStringLiteral("---"));
    // W2: all three values 1.00, whatever the system.
    t.p->cboTipoPonteTermico->setCurrentIndex(6);
    EXPECT_EQ(t.p->Scroll->minimum(), 1);
    EXPECT_EQ(t.p->Scroll->maximum(), 18);
    t.p->Scroll->setValue(2);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("W2"));
    for (int d = 0; d < 3; ++d) {
        t.p->cboDimensioni->setCurrentIndex(d);
        EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(1.0, "0.00")) << d;
    }
    ASSERT_FALSE(t.p->imgPT->pixmap().isNull());
    EXPECT_EQ(t.p->imgPT->pixmap().size(), QSize(221, 221));
    // C1: external -0.05, internal 0.15.
    t.p->cboTipoPonteTermico->setCurrentIndex(2);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("C1"));
    t.p->cboDimensioni->setCurrentIndex(2);
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(-0.05, "0.00"));
    t.p->cboDimensioni->setCurrentIndex(0);
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(0.15, "0.00"));
    t.p->cboDimensioni->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(0.15, "0.00"));
    // No system: the psi box keeps its text.
    t.p->cboDimensioni->AzzeraSelezione();
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(0.15, "0.00"));
    // IW4: 0.00 / 0.00 / 0.20.
    t.p->cboTipoPonteTermico->setCurrentIndex(4);
    t.p->Scroll->setValue(4);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("IW4"));
    EXPECT_EQ(t.p->lblEst->text(), Locale(0.0, "0.00"));
    EXPECT_EQ(t.p->LblTotInt->text(), Locale(0.0, "0.00"));
    EXPECT_EQ(t.p->lblInt->text(), Locale(0.20, "0.00"));
    // GF numbering across the two ground families; a new family while the
    // position stood on 1 still shows its case 1 and refreshes psi.
    t.p->cboDimensioni->setCurrentIndex(2);
    t.p->cboTipoPonteTermico->setCurrentIndex(7);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("GF1"));
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(0.65, "0.00"));
    t.p->cboTipoPonteTermico->setCurrentIndex(8);
    EXPECT_EQ(t.p->Scroll->value(), 1);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("GF9"));
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(0.75, "0.00"));
    t.p->Scroll->setValue(8);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("GF16"));
    // The scroll bar cannot leave the family's range.
    t.p->Scroll->setValue(9);
    EXPECT_EQ(t.p->Scroll->value(), 8);
    // No family: picture cleared, position 0, labels kept.
    t.p->cboTipoPonteTermico->AzzeraSelezione();
    EXPECT_TRUE(t.p->imgPT->pixmap().isNull());
    EXPECT_EQ(t.p->Scroll->value(), 0);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("GF16"));
}

TEST(PontiTermici, OriginiEBlocchi)
{
    Pagina t;
    t.p->show();
    t.p->cboOrigineDatiStruttura->setCurrentIndex(1);
    EXPECT_FALSE(t.p->crnCodiceStruttura->isVisible());
    EXPECT_TRUE(t.p->txtDescrizione->isEnabled());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());  // psi from the catalogue
    t.p->cboOrigineDati->setCurrentIndex(1);
    EXPECT_FALSE(t.p->crnUNI->isVisible());
    EXPECT_FALSE(t.p->chkPtCondiviso->isVisible());
    EXPECT_TRUE(t.p->txtTrasmittanza->isEnabled());
    // Back to a project bridge: the typed psi is locked again.
    t.p->cboOrigineDatiStruttura->setCurrentIndex(0);
    EXPECT_TRUE(t.p->crnCodiceStruttura->isVisible());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    EXPECT_FALSE(t.p->cboOrigineDati->isEnabled());
    EXPECT_TRUE(t.p->txtLunghezza->isEnabled());
}

TEST(PontiTermici, CondivisoDimezzaLaTrasmittanza)
{
    Pagina t;
    // A project bridge on case R4 whose own psi is 0.35, shared with another zone.
    t.p->txtCodiceStruttura->setText(QStringLiteral("PT035"));
    t.p->txtLunghezza->setText(Locale(12.5, "0.00"));
    t.p->chkPtCondiviso->setChecked(true);
    ASSERT_TRUE(t.p->btnSalva_Click());
    const DatiPonteTermico& d = t.stato.Elementi[0];
    EXPECT_TRUE(d.PonteTermicoCondiviso);
    EXPECT_FLOAT_EQ(d.Trasmittanza, 0.35f);
    EXPECT_FLOAT_EQ(d.ValoreEffettivo, 0.175f);
    EXPECT_EQ(d.TipoPonteTermico, 0);
    EXPECT_EQ(d.ImmaginePonteTermico, 4);
    EXPECT_EQ(d.DimensioniPonteTermico, 2);
    EXPECT_EQ(d.CodiceStruttura, QStringLiteral("PT035"));
    EXPECT_EQ(t.Cella(0, 3), QStringLiteral("Da progetto"));
    EXPECT_EQ(t.Cella(0, 6), Locale(12.5, "0.00"));
    EXPECT_EQ(t.Cella(0, 7), QStringLiteral("Coperture (R)"));
    EXPECT_EQ(t.Cella(0, 8), QStringLiteral("esterne"));
    EXPECT_EQ(t.Cella(0, 9), Locale(0.35, "0.000"));
    EXPECT_EQ(t.Cella(0, 10), QStringLiteral("x"));
    EXPECT_EQ(t.Cella(0, 11), Locale(0.175, "0.000"));
    EXPECT_EQ(t.modifiche, 1);
}

TEST(PontiTermici, PsiDigitataNonCondivisa)
{
    Pagina t;
    t.p->cboOrigineDatiStruttura->setCurrentIndex(1);
    t.p->cboTipoPonteTermico->setCurrentIndex(1);
    t.p->cboDimensioni->setCurrentIndex(0);
    t.p->chkPtCondiviso->setChecked(true);
    t.Manuale(QStringLiteral("Spalla finestra"), 3, 0.25);
    ASSERT_TRUE(t.p->btnSalva_Click());
    const DatiPonteTermico& d = t.stato.Elementi[0];
    EXPECT_FALSE(d.PonteTermicoCondiviso);
    EXPECT_EQ(d.TipoPonteTermico, -1);
    EXPECT_EQ(d.DimensioniPonteTermico, -1);
    EXPECT_FLOAT_EQ(d.ValoreEffettivo, 0.25f);
    EXPECT_EQ(t.Cella(0, 7), QStringLiteral("---"));
    EXPECT_EQ(t.Cella(0, 8), QStringLiteral("---"));
    EXPECT_TRUE(t.Cella(0, 10).isEmpty());
}

TEST(PontiTermici, LimitiDiLunghezzaEPsi)
{
    struct Caso {
        double lunghezza;
        double psi;
        const char* campo;  // the rejected field, or none
        int codice;
    };
    const Caso casi[] = {
        {0, 0.1, "txtLunghezza", 1},          {10000000, 0.1, "txtLunghezza", 2}, {9999999, 0.1, nullptr, 0},
        {1, -99, nullptr, 0},                 {1, 99, nullptr, 0},                {1, -99.5, "txtTrasmittanza", 2},
        {1, 99.5, "txtTrasmittanza", 2},
    };
    for (const Caso& k : casi) {
        Pagina t;
        t.Manuale(QStringLiteral("Ponte"), k.lunghezza, k.psi);
        const bool salvato = t.p->btnSalva_Click();
        if (!k.campo) {
            EXPECT_TRUE(salvato) << k.lunghezza << " " << k.psi;
            EXPECT_EQ(t.p->txtLunghezza->text(), Locale(k.lunghezza, "0.00"));
            EXPECT_FLOAT_EQ(t.stato.Elementi[0].Trasmittanza, float(k.psi));
            continue;
        }
        EXPECT_FALSE(salvato) << k.lunghezza << " " << k.psi;
        QWidget* campo = t.p->findChild<QWidget*>(QString::fromLatin1(k.campo));
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, campo, k.codice)) << k.campo;
        EXPECT_TRUE(t.stato.Elementi[0].Descrizione.isEmpty());
    }
}

TEST(PontiTermici, ComponenteDelProgetto)
{
    Pagina t;
    // An empty code and an unknown or wrong-kind code refuse Save.
    for (const char* codice : {"", "NESSUNO", "MURO"}) {
        t.p->txtCodiceStruttura->setText(QString::fromLatin1(codice));
        t.p->txtLunghezza->setText(Locale(4, "0.00"));
        EXPECT_FALSE(t.p->btnSalva_Click()) << codice;
        EXPECT_EQ(t.UltimoMessaggio(), QStringLiteral("Codice ponte termico non valido!")) << codice;
        EXPECT_TRUE(t.stato.Elementi[0].Descrizione.isEmpty());
    }
    // A catalogue component typed in lower case: the panel is refilled from it
    // (family, case, system) and its own psi stays.
    t.p->txtCodiceStruttura->setText(QStringLiteral("ptcat"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    const DatiPonteTermico& d = t.stato.Elementi[0];
    EXPECT_EQ(d.CodiceStruttura, QStringLiteral("PTCAT"));
    EXPECT_EQ(d.Descrizione, QStringLiteral("Balcone a sbalzo"));
    EXPECT_EQ(d.TipoPonteTermico, 1);
    EXPECT_EQ(d.ImmaginePonteTermico, 3);
    EXPECT_EQ(d.DimensioniPonteTermico, 2);
    EXPECT_FLOAT_EQ(d.Trasmittanza, 0.877f);
    EXPECT_EQ(t.p->lblCodice->text(), QStringLiteral("B3"));
    EXPECT_EQ(t.Cella(0, 4), QStringLiteral("PTCAT"));
    // A browser row of another kind leaves the code alone; a bridge row is taken.
    const QString pavimento = QStringLiteral("Pavimento\tPAV1\tSolaio\t0.500\tStrutture\tUtente");
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(pavimento));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PTCAT"));
    const QString base = QStringLiteral("Ponte termico\tPTMAN\tPonte\t0.420\tStrutture\tBase");
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(base));
    EXPECT_TRUE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Ponte termico\tPTMAN\tPonte\t0.420\tStrutture\tUtente")));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("PTMAN"));
    EXPECT_EQ(t.p->cboOrigineDati->currentIndex(), 1);
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(0.42, "0.000"));
}

TEST(PontiTermici, SpostaSottoFiltroNonToccaNascosti)
{
    Pagina t;
    QString filtro = QStringLiteral("<i> <e>");
    t.p->FiltroElementi = [&filtro] { return filtro; };
    const char* nomi[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            t.p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        t.Manuale(QString::fromLatin1(nomi[i]), 1 + i, 0.1);
        ASSERT_TRUE(t.p->btnSalva_Click());
    }
    // B counts in cooling only: the heating filter hides it.
    t.stato.Elementi[1].Riscaldamento = false;
    t.p->VisualizzaGriglia();
    filtro = QStringLiteral("<i>");
    t.p->Action(0);
    ASSERT_EQ(t.p->rptPontiTermici->NumeroRighe(), 2);
    t.p->rptPontiTermici->FocalizzaRiga(1);  // C
    const int prima = t.modifiche;
    t.p->btnGrid->Clic(PannelloAttivita::SpostaSu);
    ASSERT_EQ(t.stato.Elementi.size(), 3u);
    EXPECT_EQ(t.stato.Elementi[0].Descrizione, QStringLiteral("C"));
    EXPECT_EQ(t.stato.Elementi[1].Descrizione, QStringLiteral("B"));  // the hidden one stays
    EXPECT_EQ(t.stato.Elementi[2].Descrizione, QStringLiteral("A"));
    EXPECT_EQ(t.p->rptPontiTermici->RigaFocalizzata(), 0);
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("C"));
    EXPECT_GT(t.modifiche, prima);
    // "<>" shows nothing and disables the panel.
    filtro = QStringLiteral("<>");
    t.p->Action(0);
    EXPECT_EQ(t.p->rptPontiTermici->NumeroRighe(), 0);
    EXPECT_FALSE(t.p->fraPT->isEnabled());
}

TEST(PontiTermici, FiguraDelleFamiglie)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.p->cboOrigineDatiStruttura->setCurrentIndex(1);
    // Each link of the figure, clicked where it is drawn, returns its family.
    for (int famiglia = 0; famiglia < 9; ++famiglia) {
        t.p->btnProspettoTrasmittanza_Click();
        ASSERT_TRUE(t.p->Prospetto->isVisible());
        QTextBrowser* b = t.p->Prospetto->Browser();
        // Where the link is drawn in the window.
        const QString voluto = QStringLiteral("valore:%1").arg(famiglia);
        QPoint punto(-1, -1);
        QScrollBar* barra = b->verticalScrollBar();
        // Scrolled as the user would when the window is smaller than the figure.
        for (int pos = 0; punto.x() < 0 && pos <= barra->maximum() + barra->pageStep(); pos += barra->pageStep() / 2 + 1) {
            barra->setValue(pos);
            for (int y = 2; y < b->viewport()->height() && punto.x() < 0; y += 3)
                for (int x = 2; x < b->viewport()->width(); x += 3)
                    if (b->anchorAt(QPoint(x, y)) == voluto) {
                        punto = QPoint(x, y);
                        break;
                    }
        }
        ASSERT_GE(punto.x(), 0) << famiglia;
        // Apart by more than a double click, as a user's separate picks are.
        QTest::mouseMove(b->viewport(), punto);
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, punto,
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.p->cboTipoPonteTermico->currentIndex(), famiglia);
        EXPECT_FALSE(t.p->Prospetto->isVisible());
    }
    // The figure's picture resolves in the tables folder.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(BRX_DATA_DIR "/Prospetti/14683_Figura_1.png")));
}

// The figure's window opens at the size of its content (picture and list side
// by side, nothing to scroll sideways), and a click on the drawing of a
// junction chooses its family, as the figure's hint says.
TEST(PontiTermici, FiguraAdattataEDisegnoCliccabile)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.p->cboOrigineDatiStruttura->setCurrentIndex(1);
    t.p->btnProspettoTrasmittanza_Click();
    ASSERT_TRUE(t.p->Prospetto->isVisible());
    QTextBrowser* b = t.p->Prospetto->Browser();
    EXPECT_GT(t.p->Prospetto->width(), 420 + 200);
    EXPECT_GT(t.p->Prospetto->height(), 300);
    EXPECT_EQ(b->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Fare clic sulla tipologia.")));

    // Where each family's junction is drawn in the window.
    std::array<QList<QPoint>, 9> punti;
    for (int y = 0; y < b->viewport()->height(); y += 2)
        for (int x = 0; x < b->viewport()->width(); x += 2)
            if (const auto v = t.p->Prospetto->ValoreInPunto(QPoint(x, y))) {
                const int famiglia = v->toInt();
                ASSERT_TRUE(famiglia >= 0 && famiglia < 9) << v->toStdString();
                punti[static_cast<std::size_t>(famiglia)] << QPoint(x, y);
            }
    const auto centro = [&](int famiglia) {
        const QList<QPoint>& p = punti[static_cast<std::size_t>(famiglia)];
        QPoint somma;
        for (const QPoint& q : p)
            somma += q;
        return p.isEmpty() ? QPoint(-1, -1) : somma / static_cast<int>(p.size());
    };
    for (int famiglia = 0; famiglia < 9; ++famiglia)
        ASSERT_FALSE(punti[static_cast<std::size_t>(famiglia)].isEmpty()) << famiglia;
    // The roof above the intermediate floor, above the floors on the ground;
    // the corner at the left, the balcony at the right.
    EXPECT_LT(centro(0).y(), centro(3).y());
    EXPECT_LT(centro(3).y(), centro(7).y());
    EXPECT_LT(punti[2].first().x(), centro(4).x());
    EXPECT_GT(centro(1).x(), centro(4).x());
    // Outside the drawing nothing is chosen.
    EXPECT_FALSE(t.p->Prospetto->ValoreInPunto(QPoint(b->viewport()->width() - 2, b->viewport()->height() - 2)));

    for (int famiglia : {8, 0, 5, 2}) {
        SCOPED_TRACE(famiglia);
        if (!t.p->Prospetto->isVisible())
            t.p->btnProspettoTrasmittanza_Click();
        // A point of its drawing (a corner is drawn twice: not their middle).
        const QList<QPoint>& suoi = punti[static_cast<std::size_t>(famiglia)];
        const QPoint punto = suoi.at(suoi.size() / 2);
        ASSERT_EQ(t.p->Prospetto->ValoreInPunto(punto), QString::number(famiglia));
        QTest::mouseMove(b->viewport(), punto);
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, punto,
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.p->cboTipoPonteTermico->currentIndex(), famiglia);
        EXPECT_FALSE(t.p->Prospetto->isVisible());
    }
}

TEST(PontiTermici, ImmaginiELegenda)
{
    Pagina t;
    // One picture of 221 x 221 for every case of the catalogue, named by its code.
    int immagini = 0;
    for (int f = 0; f < CatalogoPontiTermici::NumeroFamiglie; ++f)
        for (int n = 1; n <= CatalogoPontiTermici::NumeroCasi(f); ++n) {
            const QString percorso = t.p->PercorsoImmagine(f, n);
            ASSERT_FALSE(percorso.isEmpty()) << f << " " << n;
            EXPECT_EQ(QImage(percorso).size(), QSize(221, 221)) << percorso.toStdString();
            ++immagini;
        }
    EXPECT_EQ(immagini, 76);
    // The legend: five symbols in their order, each picture loaded.
    const QString testo = frmPontiTermici::TestoLegenda();
    const QStringList ordine{"Parete", "Parete leggera", "Strato isolante", "Soletta/Pilastro", "Telaio"};
    int da = 0;
    for (const QString& voce : ordine) {
        const int dove = testo.indexOf(voce, da);
        EXPECT_GE(dove, da) << voce.toStdString();
        da = dove;
    }
    const int lati[] = {23, 23, 23, 23, 17};
    for (int id = 301; id <= 305; ++id) {
        const QVariant risorsa =
            t.p->lblLegenda->document()->resource(QTextDocument::ImageResource, QUrl(QString::number(id)));
        EXPECT_EQ(risorsa.value<QImage>().size(), QSize(lati[id - 301], lati[id - 301])) << id;
    }
}

// Pictures for a look under a real display server; runs only when
// BRX_SCHERMATE names a folder (see test_schermate.cpp).
TEST(Schermate, PontiTermiciCasoW2EFigura)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    Pagina t;
    t.Catalogo(QStringLiteral("Finestra soggiorno, spalla"), 6.4, 6, 2, 2);
    ASSERT_TRUE(t.p->btnSalva_Click());
    t.p->resize(1400, 900);
    MostraAttiva(*t.p);
    t.p->vp()->ensureWidgetVisible(t.p->imgPT);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.p->grab().save(cartella + QStringLiteral("/frmPontiTermici_W2.png")));
    t.p->btnProspettoTrasmittanza_Click();
    QTest::qWait(200);
    // The whole screen: the picker over the page, as the user sees it.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(cartella + QStringLiteral("/14683_Figura_1.png")));
}
