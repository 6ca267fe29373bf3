// The windows page through its controls: the appendix F block and its
// origins, the exposure rule for Fr, the glazed-area calculator, the count of
// windows, Save with its derived values, the list commands and the season
// filter, and the load that does not depend on the element shown before.

#include "supporto_input.h"

#include "document/pagine/pagina_involucro_trasparente.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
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
        p = new frmInvolucroTrasparente(*c, stato);
        p->SegnalaModifica = [this] { ++modifiche; };
        p->resize(1100, 900);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    ~Pagina() { delete p; }

    void Tabelle(int prospetto, int vetrata, int ug, int uf)
    {
        p->cmbOrigineTrasmittanza->setCurrentIndex(0);
        p->cmbProspettoF1F2->setCurrentIndex(prospetto);
        p->cmbTipoVetrata->setCurrentIndex(vetrata);
        p->cmbUg->setCurrentIndex(ug);
        p->cmbUf->setCurrentIndex(uf);
    }
    QString U() const { return p->txtTrasmittanza->text(); }
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    // A window typed by hand that passes every check: no shutters, no screens.
    void Manuale(const QString& descrizione, int esposizione, double aw, double ag, int numero, double u,
                 double ggln)
    {
        p->cmbOrigineTrasmittanza->setCurrentIndex(1);
        p->txtDescrizione->setText(descrizione);
        p->txtNumeroSerramenti->setText(QString::number(numero));
        p->txtSuperficieSerramento->setText(Locale(aw, "0.00"));
        p->cmbEsposizione->setCurrentIndex(esposizione);
        p->txtTrasmittanza->setText(Locale(u, "0.000"));
        p->txtSuperficieVetro->setText(Locale(ag, "0.00"));
        p->cmbOrigineGgln->setCurrentIndex(1);
        p->txtggl->setText(Locale(ggln, "0.00"));
    }

    ContestoProva c;
    PaginaInvolucroTrasparente stato;
    frmInvolucroTrasparente* p;
    int modifiche = 0;
};

} // namespace

TEST(InvolucroTrasparente, ProspettiF1F2DalleScelte)
{
    Pagina t;
    t.Tabelle(0, 1, 0, 0);
    EXPECT_EQ(t.U(), Locale(2.7, "0.000"));
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    t.Tabelle(1, 1, 28, 12);
    EXPECT_EQ(t.U(), Locale(1.9, "0.000"));
    t.Tabelle(1, 1, 7, 8);
    EXPECT_EQ(t.U(), Locale(2.6, "0.000"));
    // Single glazing offers only "5,7", already chosen.
    t.p->cmbTipoVetrata->setCurrentIndex(0);
    ASSERT_EQ(t.p->cmbUg->count(), 1);
    EXPECT_EQ(t.p->cmbUg->currentText(), QStringLiteral("5,7"));
    t.p->cmbProspettoF1F2->setCurrentIndex(0);
    t.p->cmbUf->setCurrentIndex(6);
    EXPECT_EQ(t.U(), Locale(4.6, "0.000"));
    t.p->cmbProspettoF1F2->setCurrentIndex(1);
    t.p->cmbUf->setCurrentIndex(12);
    EXPECT_EQ(t.U(), Locale(6.0, "0.000"));
    // Back to double glazing: the 29 values, none chosen, so no figure until a Ug is picked.
    t.p->cmbTipoVetrata->setCurrentIndex(1);
    EXPECT_EQ(t.p->cmbUg->count(), 29);
    EXPECT_EQ(t.p->cmbUg->currentIndex(), -1);
    EXPECT_EQ(t.U(), QString());
    // Without a Uf the value stays as it is.
    t.p->cmbUf->AzzeraSelezione();
    t.p->txtTrasmittanza->setText(Locale(1.234, "0.000"));
    t.p->cmbUg->setCurrentIndex(3);
    t.p->cmbProspettoF1F2->setCurrentIndex(0);
    EXPECT_EQ(t.U(), Locale(1.234, "0.000"));
}

TEST(InvolucroTrasparente, OrigineImpostaIBlocchi)
{
    Pagina t;
    t.Tabelle(0, 1, 0, 0);
    EXPECT_TRUE(t.p->crnProspettiF1F2->isEnabled());
    EXPECT_FALSE(t.p->crnCodiceStruttura->isEnabled());
    // Manual entry after a look-up: the four choices cleared, the box empty and editable.
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    for (ComboScelta* c : {t.p->cmbProspettoF1F2, t.p->cmbTipoVetrata, t.p->cmbUg, t.p->cmbUf})
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    EXPECT_EQ(t.U(), QString());
    EXPECT_TRUE(t.p->txtTrasmittanza->isEnabled());
    EXPECT_FALSE(t.p->crnProspettiF1F2->isEnabled());
    // The tables again: nothing chosen, the typed value kept until a Uf is chosen.
    t.p->txtTrasmittanza->setText(Locale(1.8, "0.000"));
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(0);
    EXPECT_EQ(t.U(), Locale(1.8, "0.000"));
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    t.p->cmbUf->setCurrentIndex(2);
    EXPECT_EQ(t.U(), QString());
    // A project component: the choices kept (hidden), the code block shown, the areas locked.
    t.Tabelle(0, 1, 0, 0);
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(2);
    EXPECT_EQ(t.p->cmbUf->currentIndex(), 0);
    EXPECT_TRUE(t.p->crnCodiceStruttura->isEnabled());
    EXPECT_FALSE(t.p->crnProspettiF1F2->isEnabled());
    EXPECT_FALSE(t.p->txtTrasmittanza->isEnabled());
    EXPECT_FALSE(t.p->txtSuperficieSerramento->isEnabled());
    EXPECT_FALSE(t.p->txtDescrizione->isEnabled());
    EXPECT_TRUE(t.p->cmbEsposizione->isEnabled());
}

TEST(InvolucroTrasparente, PickDaiProspettiF1F2)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(0);
    t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QStringLiteral("2,4?vlx?1?vlx?1?vlx?9?vlx?1"));
    EXPECT_EQ(t.p->cmbProspettoF1F2->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbTipoVetrata->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbUg->currentIndex(), 9);
    EXPECT_EQ(t.p->cmbUf->currentIndex(), 1);
    EXPECT_EQ(t.U(), Locale(2.4, "0.00"));
    // A single-glazing pick: its Ug is the one item.
    t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QStringLiteral("4,3?vlx?0?vlx?0?vlx?0?vlx?2"));
    EXPECT_EQ(t.p->cmbUg->currentText(), QStringLiteral("5,7"));
    EXPECT_EQ(t.U(), Locale(4.3, "0.00"));
    // An index outside a list leaves that combo as it was.
    t.p->Prospetto_RitornaRisultato(t.p->txtTrasmittanza, QStringLiteral("3?vlx?0?vlx?0?vlx?0?vlx?40"));
    EXPECT_EQ(t.p->cmbUf->currentIndex(), 2);
}

TEST(InvolucroTrasparente, EsposizioneFrECalcolatrice)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    t.p->cmbEsposizione->setCurrentIndex(0);
    EXPECT_EQ(t.p->txtFr->text(), Locale(1, "0.00"));
    EXPECT_FALSE(t.p->txtFr->isEnabled());
    EXPECT_FALSE(t.p->btnFr->isEnabled());
    t.p->cmbEsposizione->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtFr->text(), Locale(0, "0.00"));
    // A vertical exposure finding 0 gives 0.50; a typed Fr stays.
    t.p->cmbEsposizione->setCurrentIndex(2);
    EXPECT_EQ(t.p->txtFr->text(), Locale(0.5, "0.00"));
    EXPECT_TRUE(t.p->txtFr->isEnabled());
    t.p->txtFr->setText(Locale(0.8, "0.00"));
    t.p->cmbEsposizione->setCurrentIndex(6);
    EXPECT_EQ(t.p->txtFr->text(), Locale(0.8, "0.00"));
    // Ag = 0.8 Aw.
    t.p->txtSuperficieSerramento->setText(Locale(2.35, "0.00"));
    emit t.p->BtnCalcSuperficieVetrata->Click();
    EXPECT_EQ(t.p->txtSuperficieVetro->text(), Locale(1.88, "0.00"));
}

// Leaving the count box and saving give the same count: halves to the even neighbour.
TEST(InvolucroTrasparente, NumeroDiSerramentiUnaSolaRegola)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.Manuale(QStringLiteral("Finestra"), 6, 1.5, 1.2, 1, 2, 0.75);
    struct Caso
    {
        QString testo;
        int atteso;
    };
    for (const Caso& caso : {Caso{Locale(2.7, "0.0"), 3}, Caso{Locale(2.5, "0.0"), 2}, Caso{Locale(3.5, "0.0"), 4}}) {
        // Saved straight away.
        t.p->txtNumeroSerramenti->setText(caso.testo);
        ASSERT_TRUE(t.p->btnSalva_Click()) << caso.testo.toStdString();
        EXPECT_EQ(t.stato.Elementi[0].Numero_Serramenti, caso.atteso) << caso.testo.toStdString();
        // Left with Tab first: the box shows the same count.
        t.p->txtNumeroSerramenti->setFocus(Qt::TabFocusReason);
        t.p->txtNumeroSerramenti->setText(caso.testo);
        t.p->txtSuperficieSerramento->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(t.p->txtNumeroSerramenti->text(), QString::number(caso.atteso)) << caso.testo.toStdString();
    }
    // The box takes no decimal separator from the keyboard.
    t.p->txtNumeroSerramenti->setText(QStringLiteral("2"));
    t.p->txtNumeroSerramenti->setFocus(Qt::TabFocusReason);
    t.p->txtNumeroSerramenti->end(false);
    QTest::keyClicks(t.p->txtNumeroSerramenti, QString(QLocale().decimalPoint()) + QStringLiteral("5"));
    EXPECT_EQ(t.p->txtNumeroSerramenti->text(), QStringLiteral("25"));
}

TEST(InvolucroTrasparente, SalvaValoriDerivati)
{
    Pagina t;
    t.Manuale(QStringLiteral("Finestra sud"), 6, 1.5, 1.2, 2, 2.2, 0.75);
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_EQ(t.modifiche, 1);
    const DatiTrasparente& d = t.stato.Elementi[0];
    EXPECT_NEAR(d.Frazione_Telaio, 0.2, 1e-6);
    EXPECT_NEAR(d.Gglsh, 0.675, 1e-6);  // ggl x Fglsh 1
    EXPECT_FLOAT_EQ(d.Fglsh, 1.0f);
    EXPECT_FALSE(d.Schermatura_Mobile_Stato);
    for (int m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(d.Fattore_Schermatura_Mensile[std::size_t(m)], 1.0f) << m;
        EXPECT_NEAR(d.Asol[std::size_t(m)], 1.62, 1e-5) << m;
    }
    EXPECT_FLOAT_EQ(d.Trasmittanza_Termica, 2.2f);
    EXPECT_EQ(d.Origine_Dei_Dati, 1);
    EXPECT_FLOAT_EQ(d.Fr, 0.5f);
    // The grid row from the record.
    EXPECT_EQ(t.p->rptInvolucroTr->Testo(0, 3), QStringLiteral("Inserimento manuale"));
    EXPECT_EQ(t.p->rptInvolucroTr->Testo(0, 5), QStringLiteral("Finestra sud"));
    EXPECT_EQ(t.p->rptInvolucroTr->Testo(0, 6), QStringLiteral("2"));
    EXPECT_EQ(t.p->rptInvolucroTr->Testo(0, 8), QStringLiteral("Sud"));
    EXPECT_EQ(t.p->rptInvolucroTr->Testo(0, 9), Locale(2.2, "0.000"));
    EXPECT_EQ(t.p->rptInvolucroTr->Testo(0, 15), Locale(d.Gglsh, "0.00"));

    // Screens on a north window: no screen use in any month, factor 1.
    t.p->cmbEsposizione->setCurrentIndex(2);
    t.p->frameSchermaturePermanenti->setChecked(true);
    t.p->cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(1);
    t.p->txtRiduzioneSchermatPerm_Fglsh->setText(Locale(0.3, "0.00"));
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_TRUE(t.stato.Elementi[0].Schermatura_Mobile_Stato);
    for (int m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(t.stato.Elementi[0].Fattore_Schermatura_Mensile[std::size_t(m)], 1.0f) << m;
}

// June on a south-east window with ggl 0.6 and g(gl+sh) 0.1.
TEST(InvolucroTrasparente, FattoreSchermatureMensile)
{
    DatiTrasparente d;
    PaginaInvolucroTrasparente::AzzeraRecord(d);
    d.Descrizione = QStringLiteral("Finestra");
    d.Esposizione = 5;  // "Sud/Est"
    d.Ggl = 0.6f / 0.9f;
    d.Fglsh = 0.1f / 0.6f;
    d.Schermatura_Permanente_Stato = true;
    d.Superficie_Serramento = 1.0f;
    const ModuloB::Mensile f = ModuloB::TrovaFrazioneSchermature(QStringLiteral("Sud/Est"));
    std::array<float, 12> frazione{};
    for (std::size_t m = 0; m < 12; ++m)
        frazione[m] = f[m + 1];
    PaginaInvolucroTrasparente::CalcolaValoriDerivati(d, frazione);
    EXPECT_NEAR(d.Fattore_Schermatura_Mensile[5], 0.4541667, 1e-6);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(d.Fattore_Schermatura_Mensile[m], (1 - f[m + 1]) + f[m + 1] * d.Fglsh, 1e-6) << m;
}

TEST(InvolucroTrasparente, ComandiStagioniEFiltroSegnanoModifiche)
{
    Pagina t;
    t.Manuale(QStringLiteral("Finestra 1"), 6, 1.5, 1.2, 1, 2, 0.75);
    ASSERT_TRUE(t.p->btnSalva_Click());
    EXPECT_EQ(t.modifiche, 1);
    t.p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    EXPECT_EQ(t.stato.Elementi.size(), 2u);
    EXPECT_EQ(t.modifiche, 2);
    t.p->btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(t.stato.Elementi.size(), 1u);
    EXPECT_EQ(t.modifiche, 3);
    // A season box: the record changes at once, the project is modified.
    emit t.p->rptInvolucroTr->SpuntaRichiesta(0, 2, false);
    EXPECT_FALSE(t.stato.Elementi[0].Raffrescamento);
    EXPECT_EQ(t.modifiche, 4);
    // "<>" shows no row: the panel cleared and disabled; "<i> <e>" shows all again.
    QString filtro = QStringLiteral("<>");
    t.p->FiltroElementi = [&filtro] { return filtro; };
    t.p->Action(0);
    EXPECT_EQ(t.p->rptInvolucroTr->NumeroRighe(), 0);
    EXPECT_FALSE(t.p->frameDatiElemento->isEnabled());
    EXPECT_TRUE(t.p->txtDescrizione->text().isEmpty());
    filtro = QStringLiteral("<i> <e>");
    t.p->Action(0);
    EXPECT_EQ(t.p->rptInvolucroTr->NumeroRighe(), 1);
    EXPECT_TRUE(t.p->frameDatiElemento->isEnabled());
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Finestra 1"));
}

TEST(InvolucroTrasparente, CaricamentoNonDipendeDallElementoPrecedente)
{
    Pagina t;
    DatiTrasparente tabella;
    PaginaInvolucroTrasparente::AzzeraRecord(tabella);
    tabella.Descrizione = QStringLiteral("Da prospetto");
    tabella.Origine_Dei_Dati = 0;
    tabella.Esposizione = 6;
    tabella.Prospetto_Selezionato = 1;
    tabella.Tipo_Vetrata = 1;
    tabella.Ug = 7;
    tabella.Uf = 8;
    tabella.Trasmittanza_Termica = 2.6f;
    tabella.Chiusure_Oscuranti_Stato = true;
    tabella.Chiusure_Oscuranti_Origine = 1;
    tabella.Resistenza_Termica_Addizionale = 0.15f;
    tabella.Fr = 0.5f;
    tabella.Superficie_Serramento = 1.5f;
    tabella.Superficie_Vetro = 1.2f;
    tabella.Trasmittanza_Energia_Solare_Origine = 1;
    tabella.Ggl = 0.75f;
    DatiTrasparente progetto = tabella;
    progetto.Descrizione = QStringLiteral("Da progetto");
    progetto.Origine_Dei_Dati = 2;
    progetto.Codice_Struttura = QStringLiteral("NONCE");
    progetto.Prospetto_Selezionato = progetto.Tipo_Vetrata = progetto.Ug = progetto.Uf = -1;
    progetto.Trasmittanza_Termica = 1.4f;
    DatiTrasparente singola = tabella;
    singola.Descrizione = QStringLiteral("Singola");
    singola.Tipo_Vetrata = 0;
    singola.Ug = 0;
    singola.Uf = 12;
    singola.Trasmittanza_Termica = 6.1f;
    singola.Chiusure_Oscuranti_Stato = false;
    t.stato.Elementi = {tabella, progetto, singola, tabella};
    t.p->RicaricaZona();
    for (int r : {0, 1, 0, 2, 3, 1, 3}) {
        t.p->rptInvolucroTr->FocalizzaRiga(r);
        const DatiTrasparente& d = t.stato.Elementi[std::size_t(r)];
        EXPECT_EQ(t.p->cmbOrigineTrasmittanza->currentIndex(), d.Origine_Dei_Dati) << r;
        EXPECT_EQ(t.p->cmbProspettoF1F2->currentIndex(), d.Prospetto_Selezionato) << r;
        EXPECT_EQ(t.p->cmbTipoVetrata->currentIndex(), d.Tipo_Vetrata) << r;
        EXPECT_EQ(t.p->cmbUg->currentIndex(), d.Ug) << r;
        EXPECT_EQ(t.p->cmbUf->currentIndex(), d.Uf) << r;
        EXPECT_EQ(t.U(), Locale(d.Trasmittanza_Termica, "0.000")) << r;
        EXPECT_EQ(t.p->frameChiusureOscuranti->isChecked(), d.Chiusure_Oscuranti_Stato) << r;
        // The shutter value of a typed-in origin is editable unless the window comes from a component.
        if (d.Chiusure_Oscuranti_Stato) {
            EXPECT_EQ(t.p->txtDR->text(), Locale(0.15, "0.00")) << r;
            EXPECT_EQ(t.p->txtDR->isEnabled(), d.Origine_Dei_Dati != 2) << r;
        }
    }
    // Loaded, the table element passes the checks as it is.
    t.p->rptInvolucroTr->FocalizzaRiga(0);
    EXPECT_TRUE(t.p->Apply()) << t.UltimoMessaggio().toStdString();
}

TEST(InvolucroTrasparente, ControlliDelPannello)
{
    Pagina t;
    t.Manuale(QStringLiteral("Finestra"), 6, 2, 1.5, 1, 2, 0.75);
    EXPECT_TRUE(t.p->Apply()) << t.UltimoMessaggio().toStdString();
    // A description of blanks: message 1 and the page brought forward.
    int avanti = 0;
    t.p->PortaAvanti = [&avanti](PaginaInput&) { ++avanti; };
    t.p->txtDescrizione->setText(QStringLiteral("   "));
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtDescrizione, 1));
    EXPECT_EQ(avanti, 1);
    t.p->txtDescrizione->setText(QStringLiteral("Finestra"));
    for (const auto& [testo, ok] : {std::pair{QStringLiteral("9999"), true}, std::pair{QStringLiteral("10000"), false},
                                    std::pair{QStringLiteral("0"), false}}) {
        t.p->txtNumeroSerramenti->setText(testo);
        EXPECT_EQ(t.p->Apply(), ok) << testo.toStdString();
    }
    t.p->txtNumeroSerramenti->setText(QStringLiteral("1"));
    t.p->txtEmissivita->setText(Locale(0.837, "0.000"));
    EXPECT_TRUE(t.p->Apply());
    t.p->txtEmissivita->setText(Locale(0.838, "0.000"));
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtEmissivita, 2));
    t.p->txtEmissivita->setText(Locale(0.837, "0.000"));
    // The glazed area larger than the window.
    t.p->txtSuperficieVetro->setText(Locale(2.5, "0.00"));
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(),
              QStringLiteral("La superficie del serramento non può essere inferiore della superficie vetrata."));
    t.p->txtSuperficieVetro->setText(Locale(2, "0.00"));
    EXPECT_TRUE(t.p->Apply());
    // Shutters from C.4 without a value: a missing table value.
    t.p->frameChiusureOscuranti->setChecked(true);
    t.p->cmbOrigineDR->setCurrentIndex(0);
    t.p->cmbTipoChiusura->setCurrentIndex(3);
    t.p->cmbPermeabilita->setCurrentIndex(2);
    EXPECT_EQ(t.p->txtDR->text(), Locale(0.3, "0.00"));
    EXPECT_TRUE(t.p->Apply());
    t.p->txtDR->clear();
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(), Standard(7));
    // Unticked, the empty shutter value is not asked for.
    t.p->frameChiusureOscuranti->setChecked(false);
    EXPECT_TRUE(t.p->Apply());
}
