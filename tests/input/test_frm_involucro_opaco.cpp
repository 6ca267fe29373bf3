// The opaque elements page through its controls: the Appendix A block, the
// picks, the component codes, the limits, Save with its derived values, the
// list commands, and the obstructions grid.

#include "supporto_input.h"

#include "document/pagine/pagina_involucro_opaco.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/verificatore_campi.h"
#include "xml/xml_node.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace input_test;

namespace {

struct Pagina
{
    Pagina()
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_progetto.xml")));
        p = new frmInvolucroOpaco(*c, stato);
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1100, 900);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    ~Pagina() { delete p; }

    void Tabelle(int esposizione, int prospetto)
    {
        p->cmbOrigineTrasmittanza->setCurrentIndex(0);
        p->cmbEsposizione->setCurrentIndex(esposizione);
        p->cmbProspetto->setCurrentIndex(prospetto);
    }
    void Codice(const QString& codice)
    {
        p->txtCodiceStruttura->setText(codice);
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
    }
    QString U() const { return p->txtTrasmittanza->text(); }
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    // A manual element that passes every check.
    void Manuale(const QString& descrizione, int esposizione, double u, double alfa, double area)
    {
        p->cmbOrigineTrasmittanza->setCurrentIndex(1);
        p->txtDescrizione->setText(descrizione);
        p->cmbEsposizione->setCurrentIndex(esposizione);
        p->txtSuperficie->setText(Locale(area, "0.00"));
        p->txtTrasmittanza->setText(Locale(u, "0.000"));
        p->txtFattoreAssorbimentoSolare->setText(Locale(alfa, "0.00"));
    }

    ContestoProva c;
    PaginaInvolucroOpaco stato;
    frmInvolucroOpaco* p;
    int modifiche = 0;
};

} // namespace

TEST(InvolucroOpaco, ProspettiDellAppendiceA)
{
    Pagina t;
    // A.1: solid bricks 0,15 → 2.590; stone 0,15 is an empty cell: no U, an
    // empty box (never 0).
    t.Tabelle(2, 0);
    EXPECT_TRUE(t.p->crnTipoChiusuraVerticale->isVisible() || !t.p->isVisible());
    EXPECT_TRUE(t.p->crnTipoChiusuraVerticale->isEnabled());
    EXPECT_FALSE(t.p->crnTipoCopertura->isEnabled());
    t.p->cmbTipoChiusuraVerticale->setCurrentIndex(
        t.p->cmbTipoChiusuraVerticale->findText(QStringLiteral("Muratura di mattoni pieni intonacati sulle due facce")));
    t.p->cmbSpessore->setCurrentIndex(t.p->cmbSpessore->findText(QStringLiteral("0,15")));
    EXPECT_EQ(t.U(), Locale(2.59, "0.000"));
    t.p->cmbTipoChiusuraVerticale->setCurrentIndex(
        t.p->cmbTipoChiusuraVerticale->findText(QStringLiteral("Muratura di pietrame intonacata")));
    EXPECT_EQ(t.U(), QString());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    // A.2: 6 and 1, thickness hidden.
    t.p->cmbProspetto->setCurrentIndex(2);
    EXPECT_FALSE(t.p->crnSpessore->isEnabled());
    EXPECT_TRUE(t.p->crnTipologiaCassonetto->isEnabled());
    t.p->cmbTipologiaCassonetto->setCurrentIndex(0);
    EXPECT_EQ(t.U(), Locale(6, "0.000"));
    t.p->cmbTipologiaCassonetto->setCurrentIndex(1);
    EXPECT_EQ(t.U(), Locale(1, "0.000"));
    // Another vertical exposure keeps the table and the box type: their U stays.
    t.p->cmbEsposizione->setCurrentIndex(3);
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), 2);
    EXPECT_EQ(t.U(), Locale(1, "0.000"));
    // A horizontal exposure: two tables, A.2 not selected again.
    t.p->cmbEsposizione->setCurrentIndex(0);
    EXPECT_EQ(t.p->cmbProspetto->count(), 2);
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), -1);
    EXPECT_EQ(t.p->txtFr->text(), Locale(1, "0.00"));
    EXPECT_FALSE(t.p->txtFr->isEnabled());
    // A.4 wooden roof: 1.8 with the thickness emptied and disabled.
    t.p->cmbProspetto->setCurrentIndex(0);
    t.p->cmbTipoCopertura->setCurrentIndex(2);
    EXPECT_EQ(t.U(), Locale(1.8, "0.000"));
    EXPECT_EQ(t.p->cmbSpessore->currentIndex(), -1);
    EXPECT_FALSE(t.p->cmbSpessore->isEnabled());
    t.p->cmbTipoCopertura->setCurrentIndex(0);
    EXPECT_TRUE(t.p->cmbSpessore->isEnabled());
    EXPECT_EQ(t.U(), QString());
    // A.7 horizontal "Coperture a falde" "0,30" "E o F" "1986-1991" → 0.74.
    t.p->cmbProspetto->setCurrentIndex(1);
    t.p->cmbTipoStrutturaCoibentata->setCurrentIndex(1);
    t.p->cmbSpessore->setCurrentIndex(t.p->cmbSpessore->findText(QStringLiteral("0,30")));
    t.p->cmbZonaClimatica->setCurrentIndex(1);
    const QString primaDelPeriodo = t.U();
    t.p->cmbAnnoCostruzione->setCurrentIndex(1);
    EXPECT_EQ(t.U(), Locale(0.74, "0.000"));
    EXPECT_EQ(primaDelPeriodo, QString());  // no U before the period is chosen
    // Vertical: Fr 0.5 when it read 0 (here the floor's 0); A.7 "0,40" "C o D" "1976-1985" → 1.1.
    t.p->cmbEsposizione->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtFr->text(), Locale(0, "0.00"));
    t.p->cmbEsposizione->setCurrentIndex(2);
    EXPECT_EQ(t.p->txtFr->text(), Locale(0.5, "0.00"));
    EXPECT_TRUE(t.p->txtFr->isEnabled());
    t.p->txtFr->setText(Locale(0.7, "0.00"));
    t.p->cmbEsposizione->setCurrentIndex(3);
    EXPECT_EQ(t.p->txtFr->text(), Locale(0.7, "0.00"));
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), 1);
    t.p->cmbSpessore->setCurrentIndex(t.p->cmbSpessore->findText(QStringLiteral("0,40")));
    t.p->cmbZonaClimatica->setCurrentIndex(0);
    t.p->cmbAnnoCostruzione->setCurrentIndex(0);
    EXPECT_EQ(t.U(), Locale(1.1, "0.000"));
}

TEST(InvolucroOpaco, SceltaDalProspetto)
{
    Pagina t;
    t.Tabelle(6, -1);
    t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QStringLiteral("0,61?vlx?1?vlx?1?vlx?1?vlx?0"));
    EXPECT_EQ(t.p->cmbProspetto->currentText(),
              QStringLiteral("Prospetto A.7 - Trasmittanza termica delle strutture coibentate"));
    EXPECT_EQ(t.p->cmbZonaClimatica->currentText(), QStringLiteral("E o F"));
    EXPECT_EQ(t.p->cmbAnnoCostruzione->currentText(), QStringLiteral("1986-1991"));
    EXPECT_EQ(t.p->cmbSpessore->currentText(), QStringLiteral("0,25"));
    EXPECT_EQ(t.U(), Locale(0.61, "0.000"));
    t.p->Prospetto_RitornaRisultato(t.p->txtFattoreAssorbimentoSolare, QStringLiteral("0,6"));
    EXPECT_EQ(t.p->txtFattoreAssorbimentoSolare->text(), Locale(0.6, "0.000"));
}

TEST(InvolucroOpaco, OrigineImpostaIBlocchi)
{
    Pagina t;
    t.Tabelle(2, 0);
    t.p->cmbTipoChiusuraVerticale->setCurrentIndex(1);
    t.p->txtFattoreAssorbimentoSolare->setText(Locale(0.6, "0.00"));
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(2);
    EXPECT_EQ(t.p->cmbProspetto->currentIndex(), -1);
    EXPECT_EQ(t.p->cmbTipoChiusuraVerticale->currentIndex(), -1);
    EXPECT_TRUE(t.p->txtFattoreAssorbimentoSolare->text().isEmpty());
    EXPECT_FALSE(t.p->txtFattoreAssorbimentoSolare->isEnabled());
    EXPECT_TRUE(t.p->crnCodiceStruttura->isEnabled());
    EXPECT_FALSE(t.p->crnProspetto->isEnabled());
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    EXPECT_TRUE(t.p->txtTrasmittanza->isEnabled());
    EXPECT_FALSE(t.p->crnCodiceStruttura->isEnabled());
}

TEST(InvolucroOpaco, CodiciDeiComponenti)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(2);
    // A window, a thermal bridge, an internal wall, a component without position.
    for (const char* codice : {"FIN1", "PT1", "PAR3", "ab2", "NONCE"}) {
        t.c.messaggi.ClearReportlist();
        t.Codice(QString::fromLatin1(codice));
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCodiceStruttura, 8)) << codice;
    }
    // A roller-shutter box: U from its value, exposure left free.
    t.c.messaggi.ClearReportlist();
    t.Codice(QStringLiteral("cas1"));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("CAS1"));
    EXPECT_TRUE(t.UltimoMessaggio().isEmpty());
    EXPECT_EQ(t.U(), Locale(1.2, "0.000"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Cassonetto isolato"));
    EXPECT_TRUE(t.p->cmbEsposizione->isEnabled());
    float u = 0, alfa = 0;
    QString descrizione;
    int giacitura = -7;
    EXPECT_TRUE(t.p->CaricaDatiStruttura(QStringLiteral("CAS1"), u, alfa, descrizione, giacitura));
    EXPECT_EQ(giacitura, -7);
    EXPECT_TRUE(t.p->CaricaDatiStruttura(QStringLiteral("xab1"), u, alfa, descrizione, giacitura));
    EXPECT_EQ(giacitura, 1);
    EXPECT_FLOAT_EQ(u, 0.35f);
    // A dropped browser row of another kind, or of an internal wall, is ignored.
    t.p->txtCodiceStruttura->setText(QStringLiteral("CAS1"));
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Trasparente\tFIN1\tFinestra\t1.000\tStrutture\tUtente")));
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Opaco\tPAR3\tParete\t0.800\tStrutture\tUtente")));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("CAS1"));
    // An outside wall dropped: code and description taken.
    EXPECT_TRUE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Opaco\tXAB1\tMuro dal browser\t0.350\tStrutture\tUtente")));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("XAB1"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Muro dal browser"));
    EXPECT_EQ(t.U(), Locale(0.35, "0.000"));
}

TEST(InvolucroOpaco, LimitiDeiCampi)
{
    Pagina t;
    t.Manuale(QStringLiteral("Parete"), 6, 7, 0.6, 10);
    t.p->txtFr->setText(Locale(0.5, "0.00"));
    EXPECT_TRUE(t.p->Apply());
    t.p->txtTrasmittanza->setText(Locale(7.001, "0.000"));
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtTrasmittanza, 2));
    t.p->txtTrasmittanza->setText(Locale(0.5, "0.000"));
    t.p->txtSuperficie->setText(QStringLiteral("9999999"));
    EXPECT_TRUE(t.p->Apply());
    for (CasellaNumerica* campo : {t.p->txtFattoreAssorbimentoSolare, t.p->txtFr}) {
        const QString prima = campo->text();
        campo->setText(QStringLiteral("0"));
        EXPECT_FALSE(t.p->Apply()) << campo->objectName().toStdString();
        campo->setText(prima);
    }
    // No bridge choice: "Nessuna maggiorazione".
    t.p->cmbMaggiorazioniPontiTermici->AzzeraSelezione();
    EXPECT_TRUE(t.p->Apply());
    EXPECT_EQ(t.p->cmbMaggiorazioniPontiTermici->currentIndex(), 0);
}

TEST(InvolucroOpaco, SalvaValoriDerivatiEModifica)
{
    Pagina t;
    t.Manuale(QStringLiteral("Parete sud"), 6, 0.5, 0.6, 10);
    t.p->txtFr->setText(Locale(0.5, "0.00"));
    t.p->gridOstruzioni->ImpostaTesto(0, Locale(10, "0.000"));
    t.p->gridOstruzioni->ImpostaTesto(1, Locale(5, "0.000"));
    t.p->gridOstruzioni->ImpostaTesto(5, Locale(30, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_EQ(t.modifiche, 1);
    const DatiOpaco& d = t.stato.Elementi[0];
    EXPECT_FLOAT_EQ(d.Asol, 0.12f);
    EXPECT_FLOAT_EQ(d.Ostruzioni_Angolo, 26.57f);
    EXPECT_FLOAT_EQ(d.Orizzontale_Angolo, 30.0f);
    EXPECT_EQ(t.p->gridOstruzioni->Testo(2), Locale(26.57, "0.00"));
    EXPECT_EQ(t.p->rptInvolucroOpaco->Testo(0, 11), Locale(26.57, "0.00"));
    // A roof stores Fr 1 whatever was typed.
    t.p->cmbEsposizione->setCurrentIndex(0);
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_FLOAT_EQ(t.stato.Elementi[0].Fr, 1.0f);
    // A distance of 0 with a height: refused, nothing stored.
    t.p->gridOstruzioni->ImpostaTesto(0, QString());
    t.c.messaggi.ClearReportlist();
    EXPECT_FALSE(t.p->btnSalva_Click());
    EXPECT_EQ(t.UltimoMessaggio(), VerificatoreCampi::TestoConDidascalia(
                                       QStringLiteral("Ostruzioni e aggetti, Ostruzione esterna, Distanza [m]"), 2));
    EXPECT_TRUE(t.p->gridOstruzioni->CellaRifiutata(0));
    EXPECT_EQ(t.p->gridOstruzioni->currentColumn(), 0);
    EXPECT_FLOAT_EQ(t.stato.Elementi[0].Ostruzioni_Distanza, 10.0f);
}

TEST(InvolucroOpaco, ComandiDellElenco)
{
    Pagina t;
    // The row added takes the empty list's place holder: the records are as
    // they were; added again while still blank, it stays the one row.
    t.p->AggiungiRiga();
    EXPECT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.p->rptInvolucroOpaco->NumeroRighe(), 1);
    EXPECT_EQ(t.modifiche, 0);
    t.p->AggiungiRiga();
    EXPECT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.p->rptInvolucroOpaco->NumeroRighe(), 1);
    EXPECT_EQ(t.p->rptInvolucroOpaco->RigaFocalizzata(), 0);
    t.p->ResetForm();
    // Deleting the only element leaves one blank record tagged for both
    // seasons, and no row: the panel closed, the commands on an element
    // greyed, until "Aggiungi" opens it again.
    t.p->AggiungiRiga();
    t.p->Gestore()->Elimina();
    ASSERT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.p->rptInvolucroOpaco->Testo(0, 0), QStringLiteral("<i> <e>"));
    EXPECT_TRUE(t.p->rptInvolucroOpaco->Testo(0, 5).isEmpty());
    EXPECT_EQ(t.p->rptInvolucroOpaco->NumeroRighe(), 0);
    EXPECT_FALSE(t.p->frameDatiElemento->isEnabled());
    for (const int comando : {PannelloAttivita::Elimina, PannelloAttivita::Duplica})
        EXPECT_FALSE(t.p->btnGrid->Voce(comando)->isEnabled()) << PannelloAttivita::Didascalia(comando).toStdString();
    // "Duplica" off at 64 characters, on at 63.
    AggiungiSeVuoto(*t.p);
    EXPECT_TRUE(t.p->frameDatiElemento->isEnabled());
    t.Manuale(QString(63, u'x'), 6, 0.5, 0.6, 10);
    t.p->txtFr->setText(Locale(0.5, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_TRUE(t.p->btnGrid->Abilitato(PannelloAttivita::Duplica));
    t.stato.Elementi[0].Descrizione = QString(64, u'x');
    t.p->btnRipristina_Click();
    t.p->rptInvolucroOpaco->FocalizzaRiga(0);
    t.p->Gestore()->Ripristina();
    EXPECT_FALSE(t.p->btnGrid->Abilitato(PannelloAttivita::Duplica));
}

TEST(InvolucroOpaco, CaricamentoNonDipendeDallElementoPrecedente)
{
    Pagina t;
    DatiOpaco tabella;
    PaginaInvolucroOpaco::AzzeraRecord(tabella);
    tabella.Descrizione = QStringLiteral("Tetto");
    tabella.Origine_Dei_Dati = 0;
    tabella.Esposizione = 0;
    tabella.Prospetto_Selezionato = 1;
    tabella.Tipo_Struttura = 1;
    tabella.Zona_Climatica = 1;
    tabella.Anno_Di_Costruzione = 1;
    tabella.Spessore = 2;
    tabella.Trasmittanza_Termica = 0.74f;
    tabella.Fr = 1;
    DatiOpaco manuale = tabella;
    manuale.Descrizione = QStringLiteral("Parete");
    manuale.Origine_Dei_Dati = 1;
    manuale.Esposizione = 6;
    manuale.Prospetto_Selezionato = manuale.Tipo_Struttura = manuale.Zona_Climatica = -1;
    manuale.Anno_Di_Costruzione = manuale.Spessore = -1;
    manuale.Trasmittanza_Termica = 0.3f;
    manuale.Fr = 0.5f;
    t.stato.Elementi = {tabella, manuale, tabella};
    t.p->RicaricaZona();
    for (int r : {0, 1, 2, 0}) {
        t.p->rptInvolucroOpaco->FocalizzaRiga(r);
        const DatiOpaco& d = t.stato.Elementi[std::size_t(r)];
        EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), d.Origine_Dei_Dati) << r;
        EXPECT_EQ(t.p->cmbProspetto->currentIndex(), d.Prospetto_Selezionato) << r;
        EXPECT_EQ(t.p->cmbSpessore->currentIndex(), d.Spessore) << r;
        EXPECT_EQ(t.U(), Locale(d.Trasmittanza_Termica, "0.000")) << r;
        EXPECT_EQ(t.p->txtTrasmittanza->isEnabled(), d.Origine_Dei_Dati == 1) << r;
    }
}

TEST(GrigliaOstruzioni, ModificaDelleCelle)
{
    ContestoProva c;
    GrigliaOstruzioni g(*c.contesto);
    g.resize(800, 120);
    g.show();
    // Starting to edit the angle of distance 10 and height 5 shows 26.57.
    g.ImpostaTesto(0, Locale(10, "0.000"));
    g.ImpostaTesto(1, Locale(5, "0.000"));
    g.setCurrentCell(2, 2);
    g.editItem(g.item(2, 2));
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), Locale(26.57, "0.00"));
    // Out of range: refused with message 2 named after the cell; the text
    // stays in the cell, marked, and Enter moves on.
    editor->setText(Locale(90.01, "0.00"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(g.InModifica());
    EXPECT_EQ(c.messaggi.Righe().last().testo,
              VerificatoreCampi::TestoConDidascalia(QStringLiteral("Ostruzione esterna, Angolo [°]"), 2));
    EXPECT_EQ(g.Testo(2), Locale(90.01, "0.00"));
    EXPECT_TRUE(g.CellaRifiutata(2));
    EXPECT_EQ(g.currentColumn(), 3);
    EXPECT_EQ(g.VerificaValori(), 2);
    g.setCurrentCell(2, 2);
    g.editItem(g.item(2, 2));
    editor = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("90"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(g.CellaRifiutata(2));
    EXPECT_FALSE(g.InModifica());
    EXPECT_EQ(g.Testo(2), Locale(90, "0.00"));
    EXPECT_EQ(g.currentColumn(), 3);
    // Limits as a table.
    struct Caso { int colonna; double valore; bool valido; };
    for (const Caso& k : {Caso{2, 90, true}, Caso{2, 90.01, false}, Caso{0, 999, true}, Caso{0, 999.5, false},
                          Caso{4, -1, false}})
        EXPECT_EQ(GrigliaOstruzioni::TestoValido(k.colonna, Locale(k.valore, "0.00")), k.valido) << k.valore;
    EXPECT_TRUE(GrigliaOstruzioni::TestoValido(8, QStringLiteral("abc")));  // not a number: 0
    // Store: both lengths 0 keep a typed 30; Delete empties a cell.
    g.Svuota();
    g.ImpostaTesto(2, Locale(30, "0.00"));
    EXPECT_FLOAT_EQ(g.Memorizza()[2], 30.0f);
    g.setCurrentCell(2, 2);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_TRUE(g.Testo(2).isEmpty());
    // Captions carry their tooltips; row 0 is merged per group.
    EXPECT_EQ(g.item(1, 4)->toolTip(), QStringLiteral("Profondità [m]"));
    EXPECT_EQ(g.columnSpan(0, 3), 3);
    EXPECT_EQ(g.item(0, 6)->text(), QStringLiteral("Aggetto verticale"));
}

namespace {

// One cell of the values row typed as a person does: the cell made current
// in the focused grid, the keys one at a time, Tab to leave it.
void DigitaOstruzione(GrigliaOstruzioni& g, int colonna, const QString& testo)
{
    g.setFocus(Qt::TabFocusReason);
    g.setCurrentCell(GrigliaOstruzioni::RigaValori, colonna);
    QApplication::processEvents();
    for (const QChar ch : testo) {
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace

// Each group of the grid (obstruction, overhang, fin) typed with the keys:
// the angle follows the distance and depth it is derived from; both set back
// to 0 leave no angle (no overhang, so no shading factor for the calculation
// to look up); an angle typed without lengths stays as typed.
TEST(GrigliaOstruzioni, AngoloSegueLeLunghezze)
{
    for (const int d : {0, 3, 6}) {
        SCOPED_TRACE(d);
        ContestoProva c;
        GrigliaOstruzioni g(*c.contesto);
        g.resize(800, 120);
        MostraAttiva(g);
        DigitaOstruzione(g, d, QStringLiteral("1"));
        DigitaOstruzione(g, d + 1, QStringLiteral("3"));
        EXPECT_EQ(g.Testo(d), Locale(1, "0.000"));
        EXPECT_EQ(g.Testo(d + 1), Locale(3, "0.000"));
        EXPECT_EQ(g.Testo(d + 2), Locale(71.57, "0.00"));
        // Set back: the distance first (a depth without distance is refused
        // when the grid is left), then the depth.
        DigitaOstruzione(g, d, QStringLiteral("0"));
        DigitaOstruzione(g, d + 1, QStringLiteral("0"));
        EXPECT_EQ(g.Testo(d + 2), Locale(0, "0.00"));
        EXPECT_EQ(g.VerificaValori(), -1);
        EXPECT_FLOAT_EQ(g.Memorizza()[std::size_t(d + 2)], 0.0f);
        // The depth first, then the distance.
        DigitaOstruzione(g, d, QStringLiteral("2"));
        DigitaOstruzione(g, d + 1, QStringLiteral("2"));
        EXPECT_EQ(g.Testo(d + 2), Locale(45, "0.00"));
        DigitaOstruzione(g, d + 1, QStringLiteral("0"));
        EXPECT_EQ(g.Testo(d + 2), Locale(0, "0.00"));
        DigitaOstruzione(g, d, QStringLiteral("0"));
        EXPECT_EQ(g.Testo(d + 2), Locale(0, "0.00"));
        // Delete on a length does the same.
        DigitaOstruzione(g, d, QStringLiteral("1"));
        DigitaOstruzione(g, d + 1, QStringLiteral("1"));
        EXPECT_EQ(g.Testo(d + 2), Locale(45, "0.00"));
        g.setFocus(Qt::TabFocusReason);
        for (const int k : {d + 1, d}) {
            g.setCurrentCell(GrigliaOstruzioni::RigaValori, k);
            QTest::keyClick(&g, Qt::Key_Delete);
        }
        EXPECT_EQ(g.Testo(d + 2), Locale(0, "0.00"));
        // An angle typed with no lengths is kept, also when a length is
        // typed 0 again.
        DigitaOstruzione(g, d + 2, QStringLiteral("30"));
        DigitaOstruzione(g, d, QStringLiteral("0"));
        EXPECT_EQ(g.Testo(d + 2), Locale(30, "0.00"));
        EXPECT_FLOAT_EQ(g.Memorizza()[std::size_t(d + 2)], 30.0f);
        g.hide();
    }
}

// The opaque page: an element with an overhang saved, the overhang set back
// to 0 through the grid and saved again: the element stores no angle.
TEST(InvolucroOpaco, AggettoTolto)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.Manuale(QStringLiteral("Parete sud"), 6, 0.3, 0.6, 20);
    DigitaOstruzione(*t.p->gridOstruzioni, 3, QStringLiteral("1"));
    DigitaOstruzione(*t.p->gridOstruzioni, 4, QStringLiteral("3"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_NEAR(t.stato.Elementi[0].Orizzontale_Angolo, 71.57f, 0.01f);
    DigitaOstruzione(*t.p->gridOstruzioni, 3, QStringLiteral("0"));
    DigitaOstruzione(*t.p->gridOstruzioni, 4, QStringLiteral("0"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    const DatiOpaco& d = t.stato.Elementi[0];
    EXPECT_FLOAT_EQ(d.Orizzontale_Distanza, 0.0f);
    EXPECT_FLOAT_EQ(d.Orizzontale_Profondita, 0.0f);
    EXPECT_FLOAT_EQ(d.Orizzontale_Angolo, 0.0f);
    EXPECT_EQ(t.p->gridOstruzioni->Testo(5), Locale(0, "0.00"));
}

// The focus the list gives the panel after "Aggiungi" and "Elimina": the
// component code of a new element; on an element typed by hand, whose code
// is hidden, the first text box (the description); never the origin list,
// where the next keys would choose another origin.
TEST(InvolucroOpaco, FuocoSulCampoDellElemento)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.Manuale(QStringLiteral("Parete nord"), 1, 0.3, 0.6, 20);
    ASSERT_TRUE(t.p->btnSalva_Click());
    QToolButton* aggiungi = t.p->btnGrid->Voce(PannelloAttivita::Aggiungi);
    QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
    ASSERT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), t.p->txtCodiceStruttura);
    EXPECT_EQ(t.p->Gestore()->CampoDiIngresso(), t.p->txtCodiceStruttura);
    QToolButton* elimina = t.p->btnGrid->Voce(PannelloAttivita::Elimina);
    QTest::mouseClick(elimina, Qt::LeftButton, Qt::NoModifier, elimina->rect().center());
    ASSERT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), 1);
    EXPECT_FALSE(t.p->txtCodiceStruttura->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), t.p->txtDescrizione);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" est"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Parete nord est"));
    EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), 1);
}
