// Leaving a field the way a person does (clicked into, typed, Tab) checks it
// wherever the Tab leads: also out of a page's or an embedded panel's last
// field, towards the page's buttons or the window around the panel. A refused
// value is told at once, named as its label shows it (Greek letters, not
// character codes), and marked while the focus goes on; an accepted one runs its
// recalculation.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/impianto_solare.h"
#include "document/progetto.h"
#include "document/file_progetto.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/uc_calcolo_accumulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <functional>

using namespace input_test;

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

void Attendi()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Clicked into, its text replaced by typing, left with Tab.
void DigitaEEsci(QLineEdit* campo, const QString& testo)
{
    QTest::mouseClick(campo, Qt::LeftButton);
    campo->setFocus(Qt::MouseFocusReason);
    Attendi();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
    QTest::keyClick(campo, Qt::Key_Tab);
    Attendi();
}

// A window around an embedded panel, as a page or a dialog holds it: the
// panel, then a field of the window and its OK button.
struct Cornice
{
    explicit Cornice(QWidget* pannello)
    {
        auto* l = new QVBoxLayout(&finestra);
        pannello->setParent(&finestra);
        l->addWidget(pannello);
        dopo = new QLineEdit(&finestra);
        l->addWidget(dopo);
        ok = new QPushButton(QStringLiteral("OK"), &finestra);
        l->addWidget(ok);
        finestra.resize(1000, 900);
    }
    QWidget finestra;
    QLineEdit* dopo = nullptr;
    QPushButton* ok = nullptr;
};

// One case: a field at the end of its page or panel, a value it refuses and
// the caption its message starts with.
struct CasoRifiutato
{
    const char* nome;
    // Builds the page or panel in `c`, shows it and gives the field.
    std::function<QLineEdit*(ContestoProva& c, std::shared_ptr<void>& tiene)> prepara;
    double valore;
    const char* didascalia;
};

} // namespace

TEST(UscitaUltimoCampo, UnValoreRifiutatoESegnalatoAllUscitaConTab)
{
    const CasoRifiutato casi[] = {
        {"perdite a carico nullo degli ausiliari (generatore 92/42)",
         [](ContestoProva& c, std::shared_ptr<void>& tiene) {
             struct T
             {
                 StatoGeneratori stato;
                 std::unique_ptr<frmGeneratore> h;
             };
             auto t = std::make_shared<T>();
             t->h = std::make_unique<frmGeneratore>(*c, t->stato, frmGeneratore::RuoloRiscaldamento);
             tiene = t;
             t->h->resize(1100, 900);
             MostraAttiva(*t->h);
             auto* d = qobject_cast<frmGeneratoreDirettiva*>(t->h->PaginaMetodo(1));
             return static_cast<QLineEdit*>(d->txtPotAuxPo);
         },
         100000.0, "Potenza elettrica degli ausiliari a carico (potenza erogata) nullo, Waux,Po [W]"},
        {"temperatura del locale dell'accumulo",
         [](ContestoProva& c, std::shared_ptr<void>& tiene) {
             struct T
             {
                 T(ContestoProva& c) : stato(PaginaAccumulo::Ambito::ACS), pagina(*c, stato) {}
                 PaginaAccumulo stato;
                 frmAccumulo pagina;
             };
             auto t = std::make_shared<T>(c);
             tiene = t;
             t->pagina.resize(1000, 900);
             MostraAttiva(t->pagina);
             t->pagina.fraAccumulo->setChecked(true);
             t->pagina.cboOrigineDati->setCurrentIndex(0);
             ucCalcoloAccumulo* uc = t->pagina.UcCalcoloAccumulo;
             uc->cboOrigineDati->setCurrentIndex(0);
             Attendi();
             return static_cast<QLineEdit*>(uc->txtTempAmbiente);
         },
         51.0, nullptr},
        {"temperatura media dell'acqua nel pannello delle tubazioni",
         [](ContestoProva& c, std::shared_ptr<void>& tiene) {
             struct T
             {
                 T(ContestoProva& c) : pannello(new frmAppendiceA(*c.contesto)), cornice(pannello) {}
                 frmAppendiceA* pannello;
                 Cornice cornice;
             };
             auto t = std::make_shared<T>(c);
             tiene = t;
             frmAppendiceA& p = *t->pannello;
             p.DefaultPercRec(80);
             p.AbilitaComboTMedia(0);
             p.CaptionTabTMediaInv(QStringLiteral("per riscaldamento"));
             p.PosizioneCorniciInvEst(0);
             p.AzzeraDatiAppendiceA();
             MostraAttiva(t->cornice.finestra);
             p.cboPosTubazioni->setCurrentIndex(0);
             p.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
             p.cboTipoTubazioni->setCurrentIndex(0);
             p.txtDiametroEst->setText(QStringLiteral("50"));
             p.cboTipoCalcolo->setCurrentIndex(1);
             Attendi();
             return static_cast<QLineEdit*>(p.TxtTAvg);
         },
         10000.0, "Temperatura media dell'acqua nelle tubazioni (°C)"},
    };
    for (const CasoRifiutato& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ContestoProva c;
        std::shared_ptr<void> tiene;
        QLineEdit* campo = caso.prepara(c, tiene);
        ASSERT_TRUE(campo->isVisible() && campo->isEnabled());
        c.messaggi.ClearReportlist();
        DigitaEEsci(campo, N(caso.valore));
        const QList<QString> errori = c.messaggi.Testi(TipoMessaggio::Errore);
        ASSERT_EQ(errori.size(), 1) << errori.join(u'|').toStdString();
        EXPECT_TRUE(errori.first().endsWith(Standard(2).mid(1))) << errori.first().toStdString();
        if (caso.didascalia)
            EXPECT_TRUE(errori.first().startsWith(QString::fromUtf8(caso.didascalia) + QStringLiteral(": ")))
                << errori.first().toStdString();
        // The field is marked until it holds a value it accepts; the focus
        // goes on.
        EXPECT_NE(QApplication::focusWidget(), campo);
        EXPECT_TRUE(VerificatoreCampi::NonValido(campo));
        // Mended and left again: nothing more to say.
        c.messaggi.ClearReportlist();
        DigitaEEsci(campo, N(20));
        EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{});
        EXPECT_NE(QApplication::focusWidget(), campo);
        EXPECT_FALSE(VerificatoreCampi::NonValido(campo));
    }
}

// The internal gains of an entry follow its area as soon as the user leaves
// the area, the panel's last field, with Tab.
TEST(UscitaUltimoCampo, GliApportiInterniSeguonoLAreaAllUscitaConTab)
{
    ContestoProva c;
    Progetto progetto(*c);
    mFileOp::NuovoProgetto(progetto);
    frmApportiTermici pagina(*c, progetto.Zona.ApportiTermici);
    pagina.resize(1000, 900);
    MostraAttiva(pagina);
    AggiungiSeVuoto(pagina);
    pagina.txtDescrizione->setText(QStringLiteral("Alloggio"));
    pagina.cmbOrigineDati->setCurrentIndex(0);
    pagina.cmbDestinazioneUso->setCurrentIndex(0);
    pagina.txtNumUnita->setText(QStringLiteral("1"));
    DigitaEEsci(pagina.txtArea, N(100));
    EXPECT_EQ(pagina.txtApportiInterni->text(), Locale(373.7, "0.00"));
    DigitaEEsci(pagina.txtArea, N(80));
    EXPECT_EQ(pagina.txtApportiInterni->text(), Locale(323.87, "0.00"));
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{});
}

// Every caption a message names a field with reads as its label shows it:
// Greek letters and subscripts as text, never "#x03a6;" or "&".
TEST(UscitaUltimoCampo, LeDidascalieDeiMessaggiMostranoLeLettereGreche)
{
    ContestoProva c;
    StatoGeneratori generatori;
    frmGeneratore riscaldamento(*c, generatori, frmGeneratore::RuoloRiscaldamento);
    auto* direttiva = qobject_cast<frmGeneratoreDirettiva*>(riscaldamento.PaginaMetodo(1));
    riscaldamento.cmbMetodoCalcolo->setCurrentIndex(2);
    auto* analitico = qobject_cast<frmGeneratoreAnalitico*>(riscaldamento.PaginaMetodo(2));
    PaginaSolareTermico solare;
    frmST st(*c, solare);
    Progetto progetto(*c);
    frmApportiTermici apporti(*c, progetto.Zona.ApportiTermici);
    ASSERT_TRUE(direttiva && analitico);

    int conGreche = 0;
    struct Pagina
    {
        const QWidget* radice;
        const VerificatoreCampi& verificatore;
    };
    const Pagina pagine[] = {{direttiva, direttiva->Verificatore()},
                             {analitico, analitico->Verificatore()},
                             {&st, st.Verificatore()},
                             {&apporti, apporti.Verificatore()}};
    for (const Pagina& pagina : pagine) {
        for (const QWidget* campo : pagina.radice->findChildren<QWidget*>()) {
            if (!qobject_cast<const QLineEdit*>(campo) && !qobject_cast<const QComboBox*>(campo))
                continue;
            const QString didascalia = pagina.verificatore.DidascaliaDi(campo);
            EXPECT_FALSE(didascalia.contains(QStringLiteral("#x")) || didascalia.contains(u'&')
                         || didascalia.contains(u'<'))
                << pagina.radice->objectName().toStdString() << ": " << didascalia.toStdString();
            if (didascalia.contains(QRegularExpression(QStringLiteral("[\\x{0391}-\\x{03c9}]"))))
                ++conGreche;
        }
    }
    EXPECT_GE(conGreche, 10);

    // As the user meets it: a refused efficiency, typed and left.
    riscaldamento.cmbMetodoCalcolo->setCurrentIndex(1);
    riscaldamento.resize(1100, 900);
    MostraAttiva(riscaldamento);
    c.messaggi.ClearReportlist();
    DigitaEEsci(direttiva->txtRendPotenzaNominale, N(500));
    const QList<QString> errori = c.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 1) << errori.join(u'|').toStdString();
    EXPECT_TRUE(errori.first().startsWith(QStringLiteral("Rendimento a potenza nominale, \u03b7gn,Pn [%]: ")))
        << errori.first().toStdString();
    EXPECT_EQ(direttiva->Verificatore().DidascaliaDi(direttiva->txtPotenzaUtileIntermedia),
              QStringLiteral("Potenza termica utile intermedia, \u03a6Pint [kW]"));
    EXPECT_EQ(st.Verificatore().DidascaliaDi(st.txtAzimut),
              QStringLiteral("Azimut (angolo tra pannello e sud), \u03b3 [°]"));
}
