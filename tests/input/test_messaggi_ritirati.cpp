// The messages of the components editor as the "Messaggi" pane shows them:
// a message names the layer, row or box it is about, stands once however
// often the user tries again, and goes once its cause is mended (or the
// component is loaded again with "Ripristina"). Also the law checks'
// position, a list cell, opening with one click.

#include "supporto_input.h"
#include "tests/tastiera.h"

#include "components/allineamento.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/strutture/frm_strutture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace input_test;

namespace {

QPoint Centro(QAbstractItemView* g, int r, int c)
{
    return g->visualRect(g->model()->index(r, c)).center();
}

void Clic(QAbstractItemView* g, int r, int c)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, r, c));
    QTest::qWait(10);
}

// A value typed into a grid cell as a user does: a click, the keys, Enter.
void DigitaInCella(PaginaInput& pagina, QTableWidget* g, int r, int c, const QString& testo)
{
    pagina.vp()->ensureWidgetVisible(g);
    g->scrollTo(g->model()->index(r, c));
    QApplication::processEvents();
    Clic(g, r, c);
    for (const QChar ch : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(ch));
        QTest::qWait(5);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(10);
}

void Materiale(XmlNode& doc, const char* id, std::initializer_list<std::pair<const char*, const char*>> campi)
{
    XmlNode m = doc.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    for (const auto& [tag, valore] : campi)
        m.NewChild(QString::fromLatin1(tag), QString::fromUtf8(valore));
}

class MessaggiDelComponente : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ContestoApplicazione& c = *contesto;
        c.ImpostaSinkMessaggi(&pannello);
        c.ProceduraLimitiU = QStringLiteral("1");
        c.AnnoLimitiU = QStringLiteral("2010");
        c.IrradianzaLimite = 290.0f;
        c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        c.DocValoriClimatici.NewChild(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
        c.DocValoriClimatici.NewChild(QStringLiteral("Massima_insolazione"))
            .AddAttribute(QStringLiteral("Valore"), QStringLiteral("320"));
        c.DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Base"));
        Materiale(base, "INT", {{"Categoria", "INT"}, {"Descrizione", "Intonaco di calce"}, {"Intonaco", "True"},
                                {"ConduttivitaCalcolo", "0.7"}, {"Massa_Volumica", "1400"},
                                {"Capacita_Termica_Specifica", "1000"}, {"ResVapDry", "10"}});
        Materiale(base, "LAT", {{"Categoria", "MUR"}, {"Descrizione", "Mattone forato"}, {"Intonaco", "False"},
                                {"ConduttivitaCalcolo", "0.5"}, {"Massa_Volumica", "800"},
                                {"Capacita_Termica_Specifica", "840"}, {"ResVapDry", "10"}});
        Materiale(base, "LHS40", {{"Categoria", "MUR"},
                                  {"Descrizione", "Laterizio forato semplice sp. 40-60 mm, lambda equiv. a 40 mm"},
                                  {"Intonaco", "False"}, {"ConduttivitaCalcolo", "0.445"}, {"Massa_Volumica", "1000"},
                                  {"Capacita_Termica_Specifica", "1000"}, {"ResVapDry", "10"}});
        c.DocMateriali = base;
        c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
        f = std::make_unique<frmStrutture>(c, true);
        f->resize(1300, 900);
        MostraAttiva(*f);
        // The first component, opened as the user does.
        AggiungiSeVuoto(*f);
    }
    void TearDown() override
    {
        f.reset();
        contesto.contesto->ImpostaSinkMessaggi(nullptr);
    }

    // A wall of the given layers typed in, no law check ticked ("Aggiungi"
    // first on a list emptied again).
    void Parete(std::initializer_list<std::pair<const char*, double>> strati, int giacitura = 0)
    {
        AggiungiSeVuoto(*f);
        f->cboComponente->setCurrentIndex(0);
        f->txtCodice->setText(QStringLiteral("M1"));
        f->txtDescrizione->setText(QStringLiteral("Muratura"));
        f->cboGiacitura->setCurrentIndex(giacitura);
        f->txtFattoreAssorbimentoSolare1->setText(Locale(0.6, "0.00"));
        int i = 0;
        for (const auto& [codice, spessore] : strati) {
            if (i > 0)
                f->ToolBarComponenti(QStringLiteral("aggiungi"));
            f->rptComposizione->item(i, 1)->setText(QString::fromLatin1(codice));
            f->rptComposizione->item(i, 5)->setText(Locale(spessore, "0.000"));
            ++i;
        }
        for (int k = 0; k < 4; ++k)
            f->rc->item(1, k)->setCheckState(Qt::Unchecked);
        f->TabComposizione->ImpostaCompressa(false);
        QApplication::processEvents();
    }

    ContestoProva contesto{true};
    PannelloMessaggi pannello;
    std::unique_ptr<frmStrutture> f;
};

const QString kSpessoreNullo = QStringLiteral("Lo spessore del materiale deve essere maggiore di zero!");

} // namespace

// A layer given a thickness of 0: its message names the layer and stands
// once after five attempts to calculate; the thickness typed again takes it
// away, and so does "Ripristina" (the stored component shown again).
TEST_F(MessaggiDelComponente, SpessoreNulloNominatoUnaVoltaERitirato)
{
    for (const bool ripristina : {false, true}) {
        SCOPED_TRACE(ripristina);
        pannello.ClearReportlist();
        f->ResetForm();
        Parete({{"INT", 0.015}, {"LAT", 0.25}});
        if (ripristina)
            ASSERT_TRUE(f->PBSalva_Click()) << pannello.Tutti().toStdString();
        DigitaInCella(*f, f->rptComposizione, 1, 5, QStringLiteral("0"));
        for (int tentativo = 0; tentativo < 5; ++tentativo)
            EXPECT_FALSE(f->Applica());
        ASSERT_EQ(pannello.Conta(kSpessoreNullo), 1) << pannello.Tutti().toStdString();
        EXPECT_EQ(pannello.Testi(kSpessoreNullo).value(0),
                  QStringLiteral("Strato 2 (LAT), Spessore [m]: ") + kSpessoreNullo);
        if (ripristina)
            f->crnPulsanti()->btnRipristina->click();
        else
            DigitaInCella(*f, f->rptComposizione, 1, 5, Locale(0.25, "0.00"));
        EXPECT_EQ(pannello.Conta(kSpessoreNullo), 0) << pannello.Tutti().toStdString();
        EXPECT_TRUE(f->Applica()) << pannello.Tutti().toStdString();
        EXPECT_EQ(pannello.Conta(QStringLiteral("Strato")), 0) << pannello.Tutti().toStdString();
    }
}

// The check before the calculation finding a layer set to 0 by the program
// (not typed): named, once, and gone when the layer is typed again.
TEST_F(MessaggiDelComponente, StratoRifiutatoDalControlloRitiratoQuandoLoStratoCambia)
{
    Parete({{"INT", 0.015}, {"LAT", 0.25}});
    f->rptComposizione->item(1, 5)->setText(QStringLiteral("0"));
    for (int tentativo = 0; tentativo < 3; ++tentativo)
        EXPECT_FALSE(f->Applica());
    ASSERT_EQ(pannello.Conta(kSpessoreNullo), 1) << pannello.Tutti().toStdString();
    EXPECT_TRUE(pannello.Testi(kSpessoreNullo).value(0).startsWith(QStringLiteral("Strato 2 (LAT), Spessore [m]: ")));
    DigitaInCella(*f, f->rptComposizione, 1, 5, Locale(0.3, "0.00"));
    EXPECT_EQ(pannello.Conta(kSpessoreNullo), 0) << pannello.Tutti().toStdString();
}

// A masonry material typed away from the thickness its conductivity holds
// at, five times: the warning stands once; the thickness of its description
// takes it away; a layer moved takes its warning along.
TEST_F(MessaggiDelComponente, AvvisoDellaMuraturaUnaVoltaERitirato)
{
    const QString avviso = QStringLiteral("ha una conduttività equivalente valida");
    Parete({{"INT", 0.015}, {"LHS40", 0.04}});
    ASSERT_EQ(pannello.Conta(avviso), 0);
    for (const double spessore : {0.25, 0.2, 0.25, 0.12, 0.25})
        DigitaInCella(*f, f->rptComposizione, 1, 5, Locale(spessore, "0.00"));
    ASSERT_EQ(pannello.Conta(avviso), 1) << pannello.Tutti().toStdString();
    EXPECT_TRUE(pannello.Testi(avviso).value(0).contains(QStringLiteral("LHS40")));
    EXPECT_TRUE(pannello.Testi(avviso).value(0).contains(Locale(250, "0.0") + QStringLiteral(" mm")));

    // Moved up: still the same layer, still told once.
    f->rptComposizione->setCurrentCell(1, 1);
    f->ToolBarComponenti(QStringLiteral("sposta su"));
    EXPECT_EQ(pannello.Conta(avviso), 1) << pannello.Tutti().toStdString();
    ASSERT_EQ(f->rptComposizione->item(0, 1)->text(), QStringLiteral("LHS40"));

    DigitaInCella(*f, f->rptComposizione, 0, 5, Locale(0.04, "0.00"));
    EXPECT_EQ(pannello.Conta(avviso), 0) << pannello.Tutti().toStdString();
}

// The law checks asked for with no position for them: told once however
// often "Applica" is pressed; the position chosen in its list cell, opened
// with one click, takes the message away, and the component is saved.
TEST_F(MessaggiDelComponente, GiacituraDelleVerificheRitirataQuandoScelta)
{
    const QString manca = QStringLiteral("Giacitura per le verifiche di legge: dato obbligatorio.");
    Parete({{"INT", 0.015}, {"LAT", 0.25}}, 7);
    f->rc->item(1, 0)->setCheckState(Qt::Checked);
    // The tick brings the position the component's own gives; emptied, as
    // the user may, the checks have none.
    ASSERT_FALSE(f->rc->item(1, 4)->text().isEmpty());
    f->rc->item(1, 4)->setText(QString());
    ASSERT_TRUE(f->rc->item(1, 4)->text().isEmpty());
    for (int tentativo = 0; tentativo < 3; ++tentativo)
        EXPECT_FALSE(f->PBSalva_Click());
    ASSERT_EQ(pannello.Conta(manca), 1) << pannello.Tutti().toStdString();

    // One click opens the list of the cell, with its entries shown.
    f->vp()->ensureWidgetVisible(f->rc);
    QApplication::processEvents();
    Clic(f->rc, 1, 4);
    QTest::qWait(50);
    auto* lista = f->rc->viewport()->findChild<QComboBox*>();
    ASSERT_NE(lista, nullptr) << "the position cell did not open on a click";
    ASSERT_GT(lista->count(), 0);
    EXPECT_TRUE(lista->view()->isVisible());
    // The entry picked with the keys in the open list.
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QTest::keyClick(lista->view(), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_FALSE(lista->view()->isVisible());
    QTest::keyClick(lista, Qt::Key_Return);
    QTest::keyClick(lista, Qt::Key_Return);
    QTest::qWait(10);
    ASSERT_FALSE(f->rc->item(1, 4)->text().isEmpty());
    EXPECT_EQ(pannello.Conta(QStringLiteral("Giacitura per le verifiche")), 0) << pannello.Tutti().toStdString();
    EXPECT_TRUE(f->PBSalva_Click()) << pannello.Tutti().toStdString();
    EXPECT_EQ(pannello.Conta(QStringLiteral("iacitura")), 0) << pannello.Tutti().toStdString();
}

// A wall given by its figures with the total thickness missing: the message
// names the row, stands once, and goes once the thickness is typed.
TEST_F(MessaggiDelComponente, DatoManualeMancanteNominatoERitirato)
{
    Parete({});
    f->cboOrigineDatiOpaco->setCurrentIndex(1);
    const QString spessore = QStringLiteral("Spessore totale: dato obbligatorio");
    for (int tentativo = 0; tentativo < 3; ++tentativo)
        EXPECT_FALSE(f->Applica());
    ASSERT_EQ(pannello.Conta(spessore), 1) << pannello.Tutti().toStdString();
    DigitaInCella(*f, f->vsRisultati, 0, 2, Locale(0.3, "0.00"));
    EXPECT_EQ(f->vsRisultati->item(0, 2)->text(), Locale(0.3, "0.00"));
    EXPECT_EQ(pannello.Conta(spessore), 0) << pannello.Tutti().toStdString();
}

// The floor editor: a component code that names no floor slab of the
// project, typed and left with Tab three times, is told once, named after
// its section and box; the slab's code takes it away, and so does a
// required box once filled.
TEST_F(MessaggiDelComponente, EditorDelPavimentoNominaLaCasellaERitira)
{
    XmlNode p = (*contesto).DocStruttureProgetto;
    XmlNode s = p.NewChild(QStringLiteral("Struttura"));
    s.AddAttribute(QStringLiteral("id"), QStringLiteral("SOLAIO"));
    s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Solaio"));
    s.NewChild(QStringLiteral("Tipo_Di_Componente")).NewChild(QStringLiteral("Descrizione"), QStringLiteral("Opaco"));
    XmlNode d = s.NewChild(QStringLiteral("Dati_Componente"));
    d.NewChild(QStringLiteral("Giacitura")).NewChild(QStringLiteral("Codice"), QStringLiteral("8"));
    XmlNode o = d.NewChild(QStringLiteral("Output"));
    o.NewChild(QStringLiteral("Rsi"), QStringLiteral("0.17"));
    o.NewChild(QStringLiteral("Rse"), QStringLiteral("0.04"));
    o.NewChild(QStringLiteral("Resistenza_Materiali"), QStringLiteral("2.3"));
    o.NewChild(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.38"));

    f->cboComponente->setCurrentIndex(3);
    f->cboSpeciali->setCurrentIndex(0);
    f->cboTipoPavimento->setCurrentIndex(0);
    auto* e = dynamic_cast<frmStruPavimentiEditor*>(f->frmStruPav);
    ASSERT_NE(e, nullptr);
    QLineEdit* codice = e->Casella(CampoPavimento::CodicePavimento);
    const QString nonValido = QStringLiteral("Codice componente non valido!");
    for (const char* testo : {"NESSUNO", "ALTRO", "NESSUNO"}) {
        f->vp()->ensureWidgetVisible(codice);
        tastiera::Digita(codice, QString::fromLatin1(testo));
    }
    ASSERT_EQ(pannello.Conta(nonValido), 1) << pannello.Tutti().toStdString();
    EXPECT_EQ(pannello.Testi(nonValido).value(0),
              e->TabStrutturaOR->Titolo().simplified() + QStringLiteral(", Codice del componente: ") + nonValido);
    tastiera::Digita(codice, QStringLiteral("SOLAIO"));
    EXPECT_EQ(pannello.Conta(nonValido), 0) << pannello.Tutti().toStdString();

    // The whole check names the empty area; typed, it is gone.
    EXPECT_TRUE(e->ValidateForm());
    EXPECT_TRUE(e->ValidateForm());
    const QString area = QStringLiteral("Area del pavimento [m²]: Dato obbligatorio.");
    ASSERT_EQ(pannello.Conta(area), 1) << pannello.Tutti().toStdString();
    tastiera::Digita(e->Casella(CampoPavimento::AreaPav), Locale(80, "0.00"));
    EXPECT_EQ(pannello.Conta(area), 0) << pannello.Tutti().toStdString();
}

// Another kind chosen for the component shown: what was said of its layers
// goes with them.
TEST_F(MessaggiDelComponente, AltroComponenteMostratoRitiraIMessaggi)
{
    Parete({{"INT", 0.015}, {"LAT", 0.25}});
    DigitaInCella(*f, f->rptComposizione, 1, 5, QStringLiteral("0"));
    ASSERT_EQ(pannello.Conta(kSpessoreNullo), 1) << pannello.Tutti().toStdString();
    f->ResetForm();
    EXPECT_EQ(pannello.Conta(kSpessoreNullo), 0) << pannello.Tutti().toStdString();
}

// The calculation's word that a zone belongs to no sub-unit stands once
// however often it runs, and goes once the zone has its sub-unit.
TEST(MessaggiDelCalcolo, ZonaSenzaSubalternoRitirataQuandoLoHa)
{
    PannelloMessaggi pannello;
    mAllineamentoStrutture::AmbienteAllineamento a;
    a.Messaggi = &pannello;
    a.Verifiche.CodiceProcedura = QStringLiteral("2");
    a.Progetto = XmlNode::NuovoDocumento(QStringLiteral("Progetto"));
    XmlNode zona = a.Progetto.NewChild(QStringLiteral("Zone")).NewChild(QStringLiteral("Zona"));
    zona.AddAttribute(QStringLiteral("id"), QStringLiteral("Appartamento"));
    XmlNode generali = zona.NewChild(QStringLiteral("Dati_Generali"));
    generali.NewChild(QStringLiteral("Zona_Climatizzata"), QStringLiteral("True"));
    XmlNode subalterno = generali.NewChild(QStringLiteral("Subalterno"));
    XmlNode codice = subalterno.NewChild(QStringLiteral("Codice"));
    XmlNode s = a.Progetto.NewChild(QStringLiteral("Subalterni")).NewChild(QStringLiteral("Subalterno"));
    s.NewChild(QStringLiteral("Codice"), QStringLiteral("S1"));
    s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Piano terra"));

    const QString manca = QStringLiteral("La zona termica Appartamento non appartiene ad alcun subalterno");
    for (int volta = 0; volta < 3; ++volta)
        EXPECT_FALSE(mAllineamentoStrutture::VerificaSubalterniZone(a));
    ASSERT_EQ(pannello.Conta(manca), 1) << pannello.Tutti().toStdString();
    // The zone page gives the zone its sub-unit: the message goes at once.
    pannello.RitiraChiave(mAllineamentoStrutture::ChiaveSubalternoZona(QStringLiteral("Appartamento")));
    EXPECT_EQ(pannello.Conta(manca), 0);

    // Given one the project lacks, then the right one: the next run takes it back.
    codice.SetContent(QStringLiteral("S9"));
    EXPECT_FALSE(mAllineamentoStrutture::VerificaSubalterniZone(a));
    EXPECT_FALSE(mAllineamentoStrutture::VerificaSubalterniZone(a));
    ASSERT_EQ(pannello.Conta(QStringLiteral("S9")), 1) << pannello.Tutti().toStdString();
    codice.SetContent(QStringLiteral("S1"));
    EXPECT_TRUE(mAllineamentoStrutture::VerificaSubalterniZone(a));
    EXPECT_EQ(pannello.Conta(QStringLiteral("Appartamento")), 0) << pannello.Tutti().toStdString();
}
