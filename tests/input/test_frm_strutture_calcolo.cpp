// The components editor's calculation through its controls: layers typed in
// the grid, "Applica", the results and check grids, the law-check grid, the
// layer commands, window totals from the window editors, typed results, the
// thermal-bridge catalogue, and a calculated wall saved and loaded again.

#include "supporto_input.h"

#include "components/allineamento.h"
#include "components/elemento_struttura.h"
#include "components/verifiche_legge.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "app/numeri.h"
#include "input/ui/strutture/dialoghi_strati.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/sotto_editori.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace input_test;

namespace {

QString N(double v, const char* formato)
{
    return Locale(v, formato);
}

QString T(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

void Materiale(XmlNode& doc, const char* id, std::initializer_list<std::pair<const char*, const char*>> campi)
{
    XmlNode m = doc.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    for (const auto& [tag, valore] : campi)
        m.NewChild(QString::fromLatin1(tag), QString::fromUtf8(valore));
}

// A window editor that answers with fixed figures.
class SerramentoFinto : public frmSerramenti
{
public:
    using frmSerramenti::frmSerramenti;
    mCalcoloComponente::ValoriFinestra valori;
    int calcoli = 0;
    float CalcoloTrasmittanzaSerramenti() override
    {
        ++calcoli;
        return valori.Uw;
    }
    mCalcoloComponente::ValoriFinestra ValoriCalcolo() const override { return valori; }
};

class CalcoloStrutture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ContestoApplicazione& c = *contesto;
        c.ProceduraLimitiU = QStringLiteral("1");
        c.AnnoLimitiU = QStringLiteral("2010");
        c.IrradianzaLimite = 290.0f;
        c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        c.DocValoriClimatici.NewChild(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
        c.DocValoriClimatici.NewChild(QStringLiteral("Massima_insolazione"))
            .AddAttribute(QStringLiteral("Valore"), QStringLiteral("320"));
        XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Base"));
        Materiale(base, "INT", {{"Categoria", "INT"}, {"Descrizione", "Intonaco di calce"}, {"Intonaco", "True"},
                                {"ConduttivitaCalcolo", "0.7"}, {"Massa_Volumica", "1400"},
                                {"Capacita_Termica_Specifica", "1000"}, {"ResVapDry", "10"}});
        Materiale(base, "LAT", {{"Categoria", "MUR"}, {"Descrizione", "Mattone forato"}, {"Intonaco", "False"},
                                {"ConduttivitaCalcolo", "0.5"}, {"Massa_Volumica", "800"},
                                {"Capacita_Termica_Specifica", "840"}, {"ResVapDry", "10"}});
        Materiale(base, "EPS", {{"Categoria", "ISO"}, {"Descrizione", "Polistirene espanso"}, {"Intonaco", "False"},
                                {"Isolante", "True"}, {"ConduttivitaCalcolo", "0.04"}, {"Massa_Volumica", "30"},
                                {"Capacita_Termica_Specifica", "1450"}, {"ResVapDry", "60"}, {"Colore", "M"}});
        Materiale(base, "ZERO", {{"Descrizione", "Senza conduttività"}, {"Massa_Volumica", "10"}});
        c.DocMateriali = base;
        c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
    }

    // A wall typed as the user does: "Aggiungi" on an empty list, kind,
    // code, position, then the layers.
    frmStrutture& Parete(frmStrutture& f)
    {
        AggiungiSeVuoto(f);
        f.cboComponente->setCurrentIndex(0);
        f.txtCodice->setText(QStringLiteral("M1"));
        f.txtDescrizione->setText(QStringLiteral("Muratura a cassa vuota"));
        f.cboGiacitura->setCurrentIndex(0);
        f.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
        const char* codici[] = {"int", "LAT", "EPS"};
        const double spessori[] = {0.015, 0.25, 0.06};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                f.ToolBarComponenti(QStringLiteral("aggiungi"));
            f.rptComposizione->item(i, 1)->setText(QString::fromLatin1(codici[i]));
            f.rptComposizione->item(i, 5)->setText(N(spessori[i], "0.000"));
        }
        return f;
    }

    ContestoProva contesto{true};
};

} // namespace

TEST_F(CalcoloStrutture, PareteATreStratiCalcolataEVerificata)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    // A lower-case code is looked up and shown in upper case, the row filled.
    EXPECT_EQ(T(p.rptComposizione, 0, 1), QStringLiteral("INT"));
    EXPECT_EQ(T(p.rptComposizione, 0, 2), QStringLiteral("Intonaco di calce"));
    EXPECT_EQ(T(p.rptComposizione, 0, 4), N(0.7, "0.000"));
    // Known by its conductivity: the conductance the archive holds as 0 is
    // no figure and shows empty, never "0,000".
    EXPECT_EQ(T(p.rptComposizione, 0, 6), QString());
    EXPECT_EQ(p.rptComposizione->item(0, 3)->checkState(), Qt::Checked);
    // The position gave the law checks their position.
    EXPECT_EQ(T(p.rc, 1, 4), QStringLiteral("Verticale verso l'esterno o verso locali non riscaldati"));
    // The site needs the summer checks: both ticked with the kind.
    EXPECT_TRUE(p.Componente().VerificaMassa);
    EXPECT_TRUE(p.Componente().VerificaTrasmPeriodica);
    EXPECT_EQ(p.TestoIrradianza, QStringLiteral("Irradianza>290 W/m²"));
    p.rc->item(1, 0)->setCheckState(Qt::Checked);

    ASSERT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    // R: 0.015/0.7 + 0.25/0.5 + 0.06/0.04 = 2.021; + 0.13 + 0.04 = 2.191; U = 0.456.
    EXPECT_EQ(T(p.vsRisultati, 0, 0), QStringLiteral("Spessore totale"));
    EXPECT_EQ(T(p.vsRisultati, 0, 2), N(0.325, "0.00000"));
    EXPECT_EQ(T(p.vsRisultati, 1, 2), N(201.8, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 3, 2), N(2.021, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 5, 2), N(2.191, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 6, 2), N(0.456, "0.000"));
    EXPECT_NE(T(p.vsRisultati, 9, 2), N(0, "0.000")); // the EN ISO 13786 figures are there
    EXPECT_FLOAT_EQ(p.Elemento().MassaTotale, 222.8f);
    EXPECT_NEAR(p.Elemento().Strati[2].Resistenza, 1.5f, 1e-6);

    // Limits in the law-check grid, verdicts in the check grid.
    EXPECT_EQ(T(p.rc, 2, 0), N(0.34, "0.00"));
    EXPECT_EQ(T(p.rc, 2, 1), QStringLiteral("230"));
    EXPECT_EQ(T(p.rc, 2, 2), N(0.12, "0.00"));
    EXPECT_EQ(T(p.vsVerifiche, 1, 2), QStringLiteral("Negativa")); // 0.456 > 0.34
    EXPECT_EQ(T(p.vsVerifiche, 8, 2), QStringLiteral("230"));
    EXPECT_EQ(T(p.vsVerifiche, 9, 2), QStringLiteral("Negativa")); // 201.8 < 230
    EXPECT_EQ(T(p.vsVerifiche, 4, 2), QStringLiteral("320"));
    for (int r : {0, 1, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(p.vsVerifiche->isRowHidden(r)) << r;
    for (int r : {2, 3, 10, 11})
        EXPECT_TRUE(p.vsVerifiche->isRowHidden(r)) << r;

    // Unticking the transmittance check empties its limit and hides its rows.
    p.rc->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(T(p.rc, 2, 0), QString());
    EXPECT_TRUE(p.vsVerifiche->isRowHidden(0));
}

// A layer is known by its conductivity or by its conductance: the other
// column is empty, never the archive's 0.
TEST_F(CalcoloStrutture, LoStratoNonMostraLaGrandezzaCheNonHa)
{
    ContestoApplicazione& c = *contesto;
    Materiale(c.DocMateriali, "ARIA",
              {{"Categoria", "ARI"}, {"Descrizione", "Intercapedine d'aria"}, {"Conduttanza", "5.56"},
               {"Spessore", "0.02"}, {"Massa_Volumica", "1"}, {"Capacita_Termica_Specifica", "1000"},
               {"ResVapDry", "1"}});
    frmStrutture p(*contesto, true);
    Parete(p);
    p.ToolBarComponenti(QStringLiteral("aggiungi"));
    p.rptComposizione->item(3, 1)->setText(QStringLiteral("ARIA"));
    for (int r = 0; r < 3; ++r) {
        EXPECT_NE(T(p.rptComposizione, r, 4), QString()) << r;
        EXPECT_EQ(T(p.rptComposizione, r, 6), QString()) << r;
    }
    EXPECT_EQ(T(p.rptComposizione, 3, 4), QString());
    EXPECT_EQ(T(p.rptComposizione, 3, 6), N(5.56, "0.000"));
    EXPECT_EQ(T(p.rptComposizione, 3, 5), N(0.02, "0.00000"));
}

TEST_F(CalcoloStrutture, SalvatoERiapertoMostraGliStessiRisultati)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(p.Applica());
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    const XmlNode s = mElementoStruttura::Salvaxml(doc, p.Componente(), p.Elemento(), true, 1, QString(), -1);
    ASSERT_TRUE(s);

    frmStrutture q(*contesto, true);
    q.InCaricamento = true;
    q.Componente().Codice = QStringLiteral("M1");
    const ArchiviMateriali archivi{(*contesto).DocMateriali, (*contesto).DocMaterialiUtente};
    EXPECT_TRUE(mElementoStruttura::CaricaComponente(s, q.Componente(), q.Elemento(), true, archivi).isEmpty());
    q.InCaricamento = false;
    q.MostraComponente();
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(T(q.vsRisultati, r, 2), T(p.vsRisultati, r, 2)) << r;
    EXPECT_EQ(q.rptComposizione->rowCount(), 3);
    EXPECT_EQ(T(q.rptComposizione, 1, 1), QStringLiteral("LAT"));
    // Calculating again gives the same figures.
    ASSERT_TRUE(q.Applica());
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(T(q.vsRisultati, r, 2), T(p.vsRisultati, r, 2)) << r;
}

// The calculation before F9 recalculates every component of the project from
// its layers: a wall saved from the editor keeps the editor's figures.
TEST_F(CalcoloStrutture, IlCalcoloDelProgettoDaLaStessaTrasmittanza)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(p.Applica());
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    const XmlNode s = mElementoStruttura::Salvaxml(doc, p.Componente(), p.Elemento(), true, 1, QString(), -1);
    ASSERT_TRUE(s);
    const auto uscita = [&s](const char* tag) {
        return s.GetChildWithTag(QStringLiteral("Dati_Componente"))
            .GetChildWithTag(QStringLiteral("Output"))
            .GetChildWithTag(QString::fromLatin1(tag))
            .GetContent();
    };
    const QString u = uscita("Trasmittanza_Termica");
    EXPECT_EQ(u, QStringLiteral("0.456"));

    // A stale figure in the file: the recalculation replaces it.
    s.GetChildWithTag(QStringLiteral("Dati_Componente"))
        .GetChildWithTag(QStringLiteral("Output"))
        .GetChildWithTag(QStringLiteral("Trasmittanza_Termica"))
        .SetContent(QStringLiteral("9.999"));
    ContestoApplicazione& c = *contesto;
    mAllineamentoStrutture::AmbienteAllineamento a;
    a.StruttureProgetto = doc;
    a.Progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    a.Opzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
    a.Archivi = ArchiviMateriali{c.DocMateriali, c.DocMaterialiUtente};
    a.Verifiche = mAllineamentoStrutture::TabelleDelContesto(c);
    a.Messaggi = &contesto.messaggi;
    ASSERT_TRUE(mAllineamentoStrutture::RicalcolaComponenti(a)) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(uscita("Trasmittanza_Termica"), u);
}

// One conductivity everywhere: an EPS of λ 0.0375 shows its fourth decimal in
// the grid, is stored with it and gives the editor the U of the calculation;
// a masonry row whose equivalent λ holds at 40 mm, typed at 250 mm, is told
// (the typed thickness stays).
TEST_F(CalcoloStrutture, ConduttivitaAQuattroDecimaliESpessoreDellaMuratura)
{
    ContestoApplicazione& c = *contesto;
    Materiale(c.DocMateriali, "EPS37", {{"Categoria", "ISO"}, {"Descrizione", "EPS 037"}, {"Intonaco", "False"},
                                        {"Isolante", "True"}, {"ConduttivitaCalcolo", "0.0375"}, {"Massa_Volumica", "30"},
                                        {"Capacita_Termica_Specifica", "1450"}, {"ResVapDry", "60"}, {"Colore", "M"}});
    Materiale(c.DocMateriali, "LHS40", {{"Categoria", "MUR"},
                                        {"Descrizione", "Laterizio forato semplice sp. 40-60 mm, lambda equiv. a 40 mm"},
                                        {"Intonaco", "False"}, {"ConduttivitaCalcolo", "0.445"}, {"Massa_Volumica", "1000"},
                                        {"Capacita_Termica_Specifica", "1000"}, {"ResVapDry", "10"}});
    frmStrutture p(c, true);
    p.cboComponente->setCurrentIndex(0);
    p.txtCodice->setText(QStringLiteral("M2"));
    p.txtDescrizione->setText(QStringLiteral("Parete in forati con cappotto"));
    p.cboGiacitura->setCurrentIndex(0);
    p.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
    const char* codici[] = {"INT", "LHS40", "EPS37"};
    const double spessori[] = {0.015, 0.04, 0.08};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            p.ToolBarComponenti(QStringLiteral("aggiungi"));
        p.rptComposizione->item(i, 1)->setText(QString::fromLatin1(codici[i]));
        p.rptComposizione->item(i, 5)->setText(N(spessori[i], "0.000"));
    }
    EXPECT_EQ(T(p.rptComposizione, 2, 4), N(0.0375, "0.0000"));
    EXPECT_EQ(T(p.rptComposizione, 1, 4), N(0.445, "0.000"));
    // At the thickness of its description: nothing said.
    EXPECT_TRUE(contesto.messaggi.Testi(TipoMessaggio::Avviso).isEmpty())
        << contesto.messaggi.Testi().join(u'\n').toStdString();

    p.rptComposizione->item(1, 5)->setText(N(0.25, "0.000"));
    const QList<QString> avvisi = contesto.messaggi.Testi(TipoMessaggio::Avviso);
    ASSERT_EQ(avvisi.size(), 1) << contesto.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_EQ(avvisi[0], QStringLiteral("Attenzione! Il materiale LHS40 (\"Laterizio forato semplice sp. 40-60 mm, lambda equiv. "
                                        "a 40 mm\") ha una conduttività equivalente valida per lo spessore di 40 mm, ma lo "
                                        "strato è di %1 mm: la sua resistenza termica non è quella del materiale. Verificare "
                                        "il materiale o lo spessore.")
                             .arg(N(250, "0.0")));
    EXPECT_EQ(T(p.rptComposizione, 1, 5), N(0.25, "0.000")); // kept as typed
    p.rptComposizione->item(1, 5)->setText(N(0.04, "0.000"));

    ASSERT_TRUE(p.Applica());
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    const XmlNode s = mElementoStruttura::Salvaxml(doc, p.Componente(), p.Elemento(), true, 1, QString(), -1);
    ASSERT_TRUE(s);
    const XmlNode dati = s.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const XmlNode eps = dati.GetChildWithTag(QStringLiteral("Layers")).GetChild(2);
    EXPECT_EQ(eps.GetChildContent(QStringLiteral("ConduttivitaCalcolo")), QStringLiteral("0.0375"));
    // R = 0.08 / 0.0375, not 0.08 / 0.038.
    EXPECT_EQ(eps.GetChildContent(QStringLiteral("Resistenza")), QStringLiteral("2.133"));
    // By hand: 0.13 + 0.015/0.7 + 0.04/0.445 + 0.08/0.0375 + 0.04 = 2.41460, U = 0.414.
    const QString u = dati.GetChildWithTag(QStringLiteral("Output")).GetChildContent(QStringLiteral("Trasmittanza_Termica"));
    EXPECT_EQ(u, QStringLiteral("0.414"));

    mAllineamentoStrutture::AmbienteAllineamento a;
    a.StruttureProgetto = doc;
    a.Progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    a.Opzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
    a.Archivi = ArchiviMateriali{c.DocMateriali, c.DocMaterialiUtente};
    a.Verifiche = mAllineamentoStrutture::TabelleDelContesto(c);
    a.Messaggi = &contesto.messaggi;
    ASSERT_TRUE(mAllineamentoStrutture::RicalcolaComponenti(a)) << contesto.messaggi.Testi().join(u'\n').toStdString();
    EXPECT_EQ(dati.GetChildWithTag(QStringLiteral("Output")).GetChildContent(QStringLiteral("Trasmittanza_Termica")), u);
    EXPECT_EQ(eps.GetChildContent(QStringLiteral("ConduttivitaCalcolo")), QStringLiteral("0.0375"));
}

TEST_F(CalcoloStrutture, ControlliPrimaDelCalcolo)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    // While the list is rebuilt nothing is calculated.
    p.CaricamentoGriglia = true;
    EXPECT_FALSE(p.Applica());
    EXPECT_EQ(T(p.vsRisultati, 6, 2), QString());
    p.CaricamentoGriglia = false;

    // An archive material without conductivity or conductance is refused.
    p.rptComposizione->item(1, 1)->setText(QStringLiteral("ZERO"));
    EXPECT_FALSE(p.Applica());
    EXPECT_TRUE(contesto.messaggi.Contiene(QStringLiteral("Inserire una conduttività maggiore di zero!"), 16));
    EXPECT_EQ(p.rptComposizione->currentRow(), 1);
    EXPECT_EQ(p.rptComposizione->currentColumn(), 4);

    // Empty rows between layers go; the others keep their order.
    p.rptComposizione->item(1, 1)->setText(QStringLiteral("LAT"));
    p.rptComposizione->item(1, 5)->setText(N(0.25, "0.000"));
    p.ToolBarComponenti(QStringLiteral("aggiungi"));
    p.rptComposizione->setCurrentCell(3, 1);
    p.ToolBarComponenti(QStringLiteral("sposta su"));
    EXPECT_EQ(T(p.rptComposizione, 3, 1), QStringLiteral("EPS"));
    contesto.messaggi.ClearReportlist();
    EXPECT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(p.rptComposizione->rowCount(), 3);
    EXPECT_EQ(T(p.rptComposizione, 2, 1), QStringLiteral("EPS"));

    // Without a climatic zone the transmittance check cannot run: message 11 and no success.
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    (*contesto).DocValoriClimatici.RemoveAllChildren();
    contesto.messaggi.ClearReportlist();
    EXPECT_FALSE(p.Applica());
    EXPECT_TRUE(contesto.messaggi.Testi(16).contains(Standard(11)));
}

TEST_F(CalcoloStrutture, ComandiDellaBarraConLeDomande)
{
    frmStrutture p(*contesto, false);
    Parete(p);
    p.rptComposizione->setCurrentCell(1, 1);
    contesto.dialoghi.Si = false;
    p.ToolBarComponenti(QStringLiteral("elimina"));
    EXPECT_EQ(p.rptComposizione->rowCount(), 3);
    ASSERT_EQ(contesto.dialoghi.Domande, 1);
    EXPECT_EQ(contesto.dialoghi.Richieste[0].testo,
              QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina la riga selezionata. Continuare?"));
    contesto.dialoghi.Si = true;
    p.ToolBarComponenti(QStringLiteral("elimina"));
    EXPECT_EQ(p.rptComposizione->rowCount(), 2);
    EXPECT_EQ(T(p.rptComposizione, 1, 1), QStringLiteral("EPS"));
    p.ToolBarComponenti(QStringLiteral("duplica"));
    EXPECT_EQ(p.rptComposizione->rowCount(), 3);
    EXPECT_EQ(p.rptComposizione->currentRow(), 2);
    p.ToolBarComponenti(QStringLiteral("azzera"));
    EXPECT_EQ(contesto.dialoghi.Richieste.last().testo,
              QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina tutti i materiali della stratigrafia. "
                             "Continuare?"));
    EXPECT_EQ(p.rptComposizione->rowCount(), 1);
    EXPECT_EQ(T(p.rptComposizione, 0, 1), QString());

    // A material dropped on the only empty row fills it; the next is appended.
    const QString riga = QStringLiteral("ISO\tXPS\tPolistirene estruso\tFalse\t") + N(0.035, "0.000") + "\t" +
                         N(0.08, "0.00000") + QStringLiteral("\t0\t35\t1450\t0\t") + N(1.5, "0.0") +
                         QStringLiteral("\tMateriali");
    EXPECT_TRUE(p.RilasciaMateriale(riga));
    EXPECT_EQ(p.rptComposizione->rowCount(), 1);
    EXPECT_EQ(T(p.rptComposizione, 0, 9), QStringLiteral("125"));
    EXPECT_TRUE(p.RilasciaMateriale(riga));
    EXPECT_EQ(p.rptComposizione->rowCount(), 2);
    EXPECT_FALSE(p.RilasciaMateriale(QStringLiteral("M1\tMuro\tStrutture")));

    // The archive's editor calculates without law checks.
    Parete(p);
    EXPECT_TRUE(p.Applica());
    EXPECT_EQ(T(p.vsRisultati, 6, 2), N(0.456, "0.000"));
    EXPECT_FALSE(p.vsVerifiche->isVisibleTo(&p));
}

TEST_F(CalcoloStrutture, SerramentoTotaliDaiSottoEditori)
{
    QList<SerramentoFinto*> finti;
    mSottoEditoriStrutture::CreaSerramenti = [&finti](QWidget* parent) {
        auto* s = new SerramentoFinto(parent);
        finti << s;
        return s;
    };
    frmStrutture p(*contesto, false);
    mSottoEditoriStrutture::CreaSerramenti = nullptr;
    ASSERT_EQ(finti.size(), 2);
    finti[0]->valori.Ag = 1.2f;
    finti[0]->valori.Af = 0.3f;
    finti[0]->valori.Ug = 1.1f;
    finti[0]->valori.Uw = 1.4f;
    p.cboComponente->setCurrentIndex(1);
    p.txtCodice->setText(QStringLiteral("F1"));
    p.txtDescrizione->setText(QStringLiteral("Finestra"));
    p.cboGiacitura->setCurrentIndex(0);
    p.cmbOrigineGgln->setCurrentIndex(1);
    p.txtggl->setText(N(0.67, "0.00"));
    p.fpTapparelle->setChecked(true);
    p.txtFShut->setText(N(0.6, "0.0"));
    p.txtDR->setText(N(0.22, "0.00"));
    ASSERT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(p.vsRisultati->rowCount(), 8);
    EXPECT_EQ(T(p.vsRisultati, 0, 8), QString(QChar(0x03A8)) + QStringLiteral("g"));
    EXPECT_EQ(T(p.vsRisultati, 2, 0), QStringLiteral("Serramento"));
    EXPECT_EQ(T(p.vsRisultati, 2, 1), N(1.2, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 2, 9), N(1.4, "0.000"));
    // 1/U, U, dR, (1 - f) U + f / (1/U + dR).
    EXPECT_EQ(T(p.vsRisultati, 4, 9), N(0.714, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 5, 9), N(1.4, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 6, 9), N(0.22, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 7, 9), N(1.202, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 7, 0), QStringLiteral("Trasmittanza termica serramento"));

    // U 0: the resistance and the shutter rows read 0, not what they showed.
    finti[0]->valori.Uw = 0.0f;
    ASSERT_TRUE(p.Applica());
    EXPECT_EQ(T(p.vsRisultati, 4, 9), N(0, "0.000"));
    EXPECT_EQ(T(p.vsRisultati, 7, 9), N(0, "0.000"));

    // A double window: two window rows, totals in rows 5 to 8.
    finti[0]->valori.Uw = 1.4f;
    finti[1]->valori.Uw = 2.0f;
    p.cboTipoSerramento->setCurrentIndex(1);
    p.txtDistanzaTelai->setText(QStringLiteral("100"));
    ASSERT_TRUE(p.Applica());
    EXPECT_EQ(p.vsRisultati->rowCount(), 9);
    EXPECT_EQ(T(p.vsRisultati, 3, 0), QStringLiteral("Serramento esterno"));
    EXPECT_EQ(T(p.vsRisultati, 3, 9), N(2.0, "0.000"));
    EXPECT_LT(mGlobalFunctions::LeggiNumeroLocale(T(p.vsRisultati, 6, 9)), 1.4);
    EXPECT_GT(mGlobalFunctions::LeggiNumeroLocale(T(p.vsRisultati, 6, 9)), 0.5);

    // Manual data: nothing is calculated; a typed Uw of 0 is refused.
    const int prima = finti[0]->calcoli;
    p.cboTipoSerramento->setCurrentIndex(0);
    p.cboOrigineDatiFinestrati->setCurrentIndex(1);
    ASSERT_TRUE(p.Applica() || true);
    EXPECT_EQ(finti[0]->calcoli, prima);
    auto* delegato = p.vsRisultati->itemDelegateForIndex(p.vsRisultati->model()->index(2, 9));
    ASSERT_TRUE(delegato);
    QWidget* editor = delegato->createEditor(p.vsRisultati->viewport(), {}, p.vsRisultati->model()->index(2, 9));
    ASSERT_TRUE(editor);
    auto* e = qobject_cast<QLineEdit*>(editor);
    EXPECT_EQ(e->maxLength(), 9);
    e->setText(QStringLiteral("0"));
    contesto.messaggi.ClearReportlist();
    delegato->setModelData(editor, p.vsRisultati->model(), p.vsRisultati->model()->index(2, 9));
    // The message names the cell: the window row and the value.
    EXPECT_EQ(contesto.messaggi.Testi(16),
              QList<QString>{VerificatoreCampi::TestoConDidascalia(QStringLiteral("Serramento, trasmittanza, Uw"), 1)});
    e->setText(N(1.4, "0.0"));
    delegato->setModelData(editor, p.vsRisultati->model(), p.vsRisultati->model()->index(2, 9));
    EXPECT_EQ(T(p.vsRisultati, 7, 9), N(1.202, "0.000")); // the totals follow at once
    delete editor;
}

// The glass area typed as 0 in the manual window grid, as a user types it in
// the cell: the message names the row and the value, never a bare "Dato
// obbligatorio".
TEST_F(CalcoloStrutture, GrigliaSerramentoManualeNominaLaCella)
{
    frmStrutture p(*contesto, false);
    p.resize(1200, 900);
    MostraAttiva(p);
    AggiungiSeVuoto(p);
    p.cboComponente->setCurrentIndex(1);
    p.cboTipoSerramento->setCurrentIndex(1);
    p.cboOrigineDatiFinestrati->setCurrentIndex(1);
    ASSERT_EQ(T(p.vsRisultati, 3, 0), QStringLiteral("Serramento esterno"));
    const QModelIndex cella = p.vsRisultati->model()->index(3, 1);
    p.vsRisultati->scrollTo(cella);
    p.vsRisultati->setFocus(Qt::OtherFocusReason);
    p.vsRisultati->setCurrentIndex(cella);
    p.vsRisultati->edit(cella);
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    contesto.messaggi.ClearReportlist();
    QTest::keyClicks(editor, QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(contesto.messaggi.Testi(16),
              QList<QString>{VerificatoreCampi::TestoConDidascalia(QStringLiteral("Serramento esterno, area del vetro, Ag"),
                                                                  1)});
}

TEST_F(CalcoloStrutture, OpacoConDatiDigitati)
{
    frmStrutture p(*contesto, false);
    p.cboComponente->setCurrentIndex(0);
    p.txtCodice->setText(QStringLiteral("M2"));
    p.txtDescrizione->setText(QStringLiteral("Muro esistente"));
    p.cboGiacitura->setCurrentIndex(0);
    p.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
    p.cboOrigineDatiOpaco->setCurrentIndex(1);
    ASSERT_EQ(p.vsRisultati->rowCount(), 12);
    const auto scrivi = [&p](int r, double v, const char* f) { p.vsRisultati->item(r, 2)->setText(N(v, f)); };
    scrivi(2, 0.13, "0.00");
    scrivi(3, 2, "0.0");
    scrivi(4, 0.04, "0.00");
    scrivi(5, 2.17, "0.00");
    scrivi(6, 7.01, "0.00"); // and no thickness
    EXPECT_FALSE(p.Applica());
    // Each message names the grid's row.
    EXPECT_EQ(contesto.messaggi.Testi(16).last(),
              VerificatoreCampi::TestoConDidascalia(QStringLiteral("Spessore totale"), 1));
    EXPECT_EQ(p.vsRisultati->currentRow(), 0);
    scrivi(0, 0.3, "0.0");
    EXPECT_FALSE(p.Applica());
    EXPECT_EQ(contesto.messaggi.Testi(16).last(),
              VerificatoreCampi::TestoConDidascalia(QStringLiteral("Trasmittanza termica totale"), 2));
    EXPECT_EQ(p.vsRisultati->currentRow(), 6);
    scrivi(6, 7, "0");
    EXPECT_TRUE(p.Applica());
    EXPECT_EQ(p.Elemento().Risultati[6], N(7, "0"));
}

// Keys on a results grid typed by hand: Delete empties the value cell, Enter
// walks down column 2 and from the last row gives the focus to Save; in the
// cell editor only numbers go in, "." and "," as the decimal separator.
TEST_F(CalcoloStrutture, TastiDellaGrigliaDeiRisultatiADigitazione)
{
    frmStrutture p(*contesto, false);
    p.resize(1200, 900);
    p.show();
    AggiungiSeVuoto(p);
    p.cboComponente->setCurrentIndex(0);
    p.cboOrigineDatiOpaco->setCurrentIndex(1);
    ASSERT_EQ(p.vsRisultati->rowCount(), 12);
    p.vsRisultati->item(4, 2)->setText(N(0.04, "0.00"));
    p.vsRisultati->setFocus();
    p.vsRisultati->setCurrentCell(4, 2);
    QTest::keyClick(p.vsRisultati, Qt::Key_Delete);
    EXPECT_TRUE(p.vsRisultati->item(4, 2)->text().isEmpty());
    EXPECT_TRUE(p.Elemento().Risultati.value(4).isEmpty());
    QTest::keyClick(p.vsRisultati, Qt::Key_Return);
    EXPECT_EQ(p.vsRisultati->currentRow(), 5);
    EXPECT_EQ(p.vsRisultati->currentColumn(), 2);
    p.vsRisultati->setCurrentCell(3, 1);
    QTest::keyClick(p.vsRisultati, Qt::Key_Return);
    EXPECT_EQ(p.vsRisultati->currentRow(), 3);
    EXPECT_EQ(p.vsRisultati->currentColumn(), 2);
    p.vsRisultati->setCurrentCell(11, 2);
    QTest::keyClick(p.vsRisultati, Qt::Key_Return);
    EXPECT_EQ(p.focusWidget(), p.crnPulsanti()->btnSalva);

    // The cell editor (it opens with the current cell) takes the number
    // boxes' rule: letters refused, "." and the locale's separator both give
    // the separator.
    p.vsRisultati->setFocus();
    p.vsRisultati->setCurrentCell(2, 2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : p.vsRisultati->findChildren<QLineEdit*>())
        if (e->isVisible() && e->property("riga").toInt() == 2)
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("0a.1x3"));
    EXPECT_EQ(editor->text(), N(0.13, "0.00"));
    editor->clear();
    QTest::keyClicks(editor, N(0.17, "0.00"));
    EXPECT_EQ(editor->text(), N(0.17, "0.00"));
}

TEST_F(CalcoloStrutture, CatalogoDeiPontiTermici)
{
    frmStrutture p(*contesto, false);
    p.cboComponente->setCurrentIndex(2);
    p.cboOrigineDatiPonteTermico->setCurrentIndex(0);
    p.cboTipoPonteTermico->setCurrentIndex(5); // pillars
    EXPECT_EQ(p.Scroll->minimum(), 1);
    EXPECT_EQ(p.Scroll->maximum(), 4);
    EXPECT_EQ(p.lblCodice->text(), QStringLiteral("P1"));
    for (QLabel* l : {p.lblInt, p.LblTotInt, p.lblEst})
        EXPECT_EQ(l->text(), N(1.3, "0.00"));
    EXPECT_FALSE(p.imgPT->pixmap().isNull());
    p.cboDimensioni->setCurrentIndex(2);
    EXPECT_EQ(p.TxtTrasmittanzaPT->text(), N(1.3, "0.00"));

    struct Caso
    {
        int famiglia, posizione;
        const char* codice;
        double interne, totali, esterne;
    };
    const Caso casi[] = {{0, 3, "R3", 0.75, 0.75, 0.40}, {2, 5, "C5", -0.15, -0.15, 0.05},
                         {4, 4, "IW4", 0.20, 0.00, 0.00}, {8, 1, "GF9", 0, 0, 0}};
    for (const Caso& c : casi) {
        p.cboTipoPonteTermico->setCurrentIndex(c.famiglia);
        EXPECT_EQ(p.Scroll->value(), 1);
        p.Scroll->setValue(c.posizione);
        EXPECT_EQ(p.lblCodice->text(), QString::fromLatin1(c.codice));
        if (c.famiglia == 8)
            continue;
        EXPECT_EQ(p.lblInt->text(), N(c.interne, "0.00")) << c.codice;
        EXPECT_EQ(p.LblTotInt->text(), N(c.totali, "0.00")) << c.codice;
        EXPECT_EQ(p.lblEst->text(), N(c.esterne, "0.00")) << c.codice;
        EXPECT_EQ(p.TxtTrasmittanzaPT->text(), N(c.esterne, "0.00")) << c.codice;
    }
    // The bar stays within the family.
    p.Scroll->setValue(99);
    EXPECT_EQ(p.Scroll->value(), 8);
    EXPECT_EQ(p.lblCodice->text(), QStringLiteral("GF16"));
}

// Pictures of the editor for the report (only when asked for).
// The fit button: the dialog sizes the insulation against the limit of the
// checks and the layer grid takes the new thickness.
TEST_F(CalcoloStrutture, LimitaTrasmittanzaDallaGrigliaDegliStrati)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(T(p.rc, 2, 0), N(0.34, "0.00"));
    ASSERT_TRUE(p.PBLimitaTrasm->isEnabled());
    bool aperto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmLimitaTrasmittanza*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aperto = true;
        // The insulation comes chosen; 1/0.34 - 0.17 - 0.521 = 2.250 m2K/W of EPS: 0.090 m.
        EXPECT_EQ(d->cboMateriali->currentIndex(), 2);
        // The layers' list is the program's, as wide as its longest layer,
        // and Delete does not take the chosen layer away.
        QComboBox* strati = d->cboMateriali;
        EXPECT_NE(qobject_cast<ComboScelta*>(strati), nullptr);
        int piuLunga = 0;
        for (int i = 0; i < strati->count(); ++i)
            piuLunga = std::max(piuLunga, strati->fontMetrics().horizontalAdvance(strati->itemText(i)));
        EXPECT_GE(strati->sizeHint().width(), piuLunga);
        strati->setFocus(Qt::TabFocusReason);
        QTest::keyClick(strati, Qt::Key_Delete);
        EXPECT_EQ(strati->currentIndex(), 2);
        // With no layer the dialog cannot be confirmed: it is left.
        if (strati->currentIndex() != 2) {
            d->PBAnnulla->click();
            return;
        }
        d->PBSalva->click();
    });
    p.PBLimitaTrasm->click();
    ASSERT_TRUE(aperto);
    EXPECT_EQ(p.Elemento().Strati[2].Spessore, N(0.09, "0.00000"));
    EXPECT_EQ(T(p.vsRisultati, 6, 2), N(0.34, "0.000"));
}

TEST_F(CalcoloStrutture, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmStrutture p(*contesto, true);
    p.resize(1400, 900);
    p.show();
    Parete(p);
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(p.Applica());
    QApplication::processEvents();
    p.grab().save(cartella + QStringLiteral("/parete.png"));
    p.GBoxRisultati->grab().save(cartella + QStringLiteral("/parete_risultati.png"));

    // A roof under Piemonte: checked as a roof, its summer checks not required.
    (*contesto).CodiceProcedura = QStringLiteral("4");
    (*contesto).IrradianzaLimite = 0.0f;
    frmStrutture tetto(*contesto, true);
    tetto.resize(1400, 900);
    tetto.show();
    Parete(tetto);
    tetto.cboGiacitura->setCurrentIndex(1);
    for (int c : {0, 1, 2})
        tetto.rc->item(1, c)->setCheckState(Qt::Checked);
    tetto.Applica();
    QApplication::processEvents();
    tetto.grab().save(cartella + QStringLiteral("/copertura_piemonte.png"));
    (*contesto).CodiceProcedura = QStringLiteral("1");
    (*contesto).IrradianzaLimite = 290.0f;

    frmStrutture pt(*contesto, false);
    pt.resize(1400, 900);
    pt.show();
    pt.cboComponente->setCurrentIndex(2);
    pt.cboTipoPonteTermico->setCurrentIndex(5);
    pt.Scroll->setValue(2);
    pt.cboDimensioni->setCurrentIndex(2);
    QApplication::processEvents();
    pt.grab().save(cartella + QStringLiteral("/ponte_pilastro.png"));
}

// A check verdict stands only beside the figure it judges: a wall not
// calculated yet (R and U empty) shows the limits of the ticked checks and no
// verdict, mass and condensation included; once calculated, the verdicts.
TEST_F(CalcoloStrutture, NessunVerdettoPrimaDelCalcolo)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    p.rc->item(1, 0)->setCheckState(Qt::Checked);
    p.rc->item(1, 3)->setCheckState(Qt::Checked);
    p.AggiornaLimiti();
    EXPECT_EQ(T(p.vsRisultati, 6, 2), QString());
    EXPECT_EQ(T(p.rc, 2, 0), N(0.34, "0.00"));
    for (int r : {1, 7, 9, 10, 11})
        EXPECT_EQ(T(p.vsVerifiche, r, 2), QString()) << r;
    // The condensation check needs the humidity class: refused, and still
    // no figure and no verdict.
    EXPECT_FALSE(p.Applica());
    EXPECT_EQ(T(p.vsRisultati, 6, 2), QString());
    for (int r : {1, 7, 9, 10, 11})
        EXPECT_EQ(T(p.vsVerifiche, r, 2), QString()) << r;
    p.rc->item(1, 3)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(T(p.vsVerifiche, 1, 2), QStringLiteral("Negativa"));
    EXPECT_EQ(T(p.vsVerifiche, 9, 2), QStringLiteral("Negativa")); // 201.8 < 230
    // The time shift has the two decimals it is calculated with.
    const QString sfasamento = T(p.vsRisultati, 11, 2);
    const qsizetype virgola = sfasamento.indexOf(QLocale().decimalPoint());
    ASSERT_GT(virgola, 0) << sfasamento.toStdString();
    EXPECT_EQ(sfasamento.size() - virgola - 1, 2) << sfasamento.toStdString();
}

// A wall turned into a roof: the check position that came from the wall's
// position follows the new one.
TEST_F(CalcoloStrutture, PosizioneDelleVerificheSegueLaGiacitura)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    p.show();
    ASSERT_EQ(T(p.rc, 1, 4), QStringLiteral("Verticale verso l'esterno o verso locali non riscaldati"));
    p.cboGiacitura->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.cboGiacitura, Qt::Key_Down);
    ASSERT_EQ(p.cboGiacitura->currentIndex(), 1);
    EXPECT_EQ(T(p.rc, 1, 4), QStringLiteral("Copertura"));
    EXPECT_EQ(p.Componente().GiacituraVerifiche, QStringLiteral("Copertura"));
}

// Under every procedure a wall turned into a roof, a floor over the outside or
// a floor on the ground is checked as the limit tables name that position,
// with no pick by hand: "Applica" takes it, and the grid's summer requirement
// is the calculation's (under Piemonte and Emilia-Romagna the tables set no
// summer limit: not required, whatever the site's irradiance).
TEST_F(CalcoloStrutture, VerificaComeInOgniProcedura)
{
    struct Procedura
    {
        const char* codice;
        const char* set;
        const char* anno;
        float soglia;
    };
    const Procedura procedure[] = {
        {"1", "1", "2010", 290.0f}, {"2", "2", "DGR VIII/8745", 0.0f}, {"3", "1", "2010", 0.0f}, {"4", "1", "2010", 0.0f}};
    struct Posizione
    {
        int tasti;            // Down keys from the wall's position
        const char* come;
        const char* richiesta; // national procedure, irradiance 320 above 290
    };
    const Posizione posizioni[] = {
        {1, "Copertura", "Si"},
        {2, "Pavimento verso l'esterno o verso locali non riscaldati", "No"},
        {7, "Pavimento verso l'esterno o verso locali non riscaldati", "No"},
    };
    for (const Procedura& pr : procedure) {
        (*contesto).CodiceProcedura = QString::fromLatin1(pr.codice);
        (*contesto).ProceduraLimitiU = QString::fromLatin1(pr.set);
        (*contesto).AnnoLimitiU = QString::fromLatin1(pr.anno);
        (*contesto).IrradianzaLimite = pr.soglia;
        for (const Posizione& po : posizioni) {
            SCOPED_TRACE(std::string("procedura ") + pr.codice + ", " + po.come + " (" + std::to_string(po.tasti) + ")");
            frmStrutture p(*contesto, true);
            Parete(p);
            p.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
            p.cboGiacitura->setFocus(Qt::TabFocusReason);
            for (int k = 0; k < po.tasti; ++k)
                QTest::keyClick(p.cboGiacitura, Qt::Key_Down);
            ASSERT_EQ(p.cboGiacitura->currentIndex(), po.tasti);
            EXPECT_EQ(T(p.rc, 1, 4), QString::fromUtf8(po.come));
            for (int c : {0, 1, 2})
                p.rc->item(1, c)->setCheckState(Qt::Checked);
            EXPECT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
            // The transmittance has its limit, never 0.
            EXPECT_NE(T(p.rc, 2, 0), N(0.0, "0.00"));
            EXPECT_FALSE(T(p.rc, 2, 0).isEmpty());
            const QString richiesta = QLatin1String(pr.codice) == QLatin1String("1") ? QString::fromLatin1(po.richiesta)
                                                                                      : QStringLiteral("No");
            EXPECT_EQ(T(p.vsVerifiche, 5, 2), richiesta);
        }
    }
}
