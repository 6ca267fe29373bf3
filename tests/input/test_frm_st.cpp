// The solar thermal page: the values of prospetto C.2 per collector type, the
// circulators' power, the loss-ratio test, the cells of the two typed grids,
// the obstruction count, the field ranges, the use "Non previsto", the reset,
// and the page state Apply writes (and the section written from it).

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/impianto_solare.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "xml/xml_node.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

using namespace input_test;

namespace {

// Builds both the text typed into the boxes and the text expected from them, so no test fixes a
// decimal separator. Whole results with no separator are compared as plain literals, such as "70".
QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Compares only the end of the message, without the first letter of the standard text, because the
// page puts other words in front of it. It proves which rule fired but not which field was named;
// tests that need the field compare with StandardDi or with the whole text.
bool Messaggio(const QString& testo, int codice)
{
    return testo.endsWith(Standard(codice).mid(1), Qt::CaseInsensitive);
}

// The order of the members matters: the page is built from the context and the state, so both have
// to be declared before it, and they are destroyed after it.
struct ProvaST
{
    ProvaST() : pagina(*c, stato)
    {
        // The lambda holds the address of this object, so a ProvaST must stay where it was built.
        // Calls the page makes inside its own constructor come too early to be recorded.
        pagina.AbilitaComandoAccumulo = [this](bool v) { comando = v; };
    }
    ContestoProva c;
    PaginaSolareTermico stato;
    frmST pagina;
    // Last value the page sent for the storage command. It is empty until the first call, so a
    // comparison with false also proves that the page did call.
    std::optional<bool> comando;

    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    // Use, Appendix C origin, a collector type: every collector row shown.
    void AppendiceC(int tipo = 2)
    {
        // From the outer choice to the inner one: use 3 empties the origin and origin 0 empties
        // the collector type, as later tests check, so the type comes last.
        pagina.cboUtilizzo->setCurrentIndex(0);
        pagina.cboOrigineDati->setCurrentIndex(1);
        pagina.cboTipologiaCollettore->setCurrentIndex(tipo);
    }
    // A complete plant from Appendix C, manual loop data.
    void Completo()
    {
        // These values pass the whole check. The loop ratio is 0.8 x 10 x 3.5 / 40 = 0.7, below 1,
        // while halving the exchange coefficient would take it to 1.4. Tests that want a refusal
        // start here and spoil one value.
        AppendiceC(2);
        pagina.txtSuperficieApertura->setText(N(10));
        pagina.txtInclinazione->setText(N(30));
        pagina.txtAzimut->setText(N(0));
        // Entry 0 leaves the boxes below to the user. It is chosen before typing because the other
        // entries bring in table values and lock or hide boxes.
        pagina.cboNloop->setCurrentIndex(0);
        pagina.txtRendimentoCollettore->setText(N(0.8));
        pagina.txtCoeffScambio->setText(N(40));
        pagina.cboUloop->setCurrentIndex(0);
        pagina.txtA1->setText(N(3.5));
        pagina.txtA2->setText(N(0.015));
        // Entry 1 takes the value from the table, so no text is typed; for collector type 2 it is
        // 0.94.
        pagina.cboIAM->setCurrentIndex(1);
    }
};

} // namespace

// While a list stands on its table entry, its boxes follow the collector type and are locked. The
// test changes the type with the list already on that entry, then the list with the type fixed, to
// cover both ways a value gets refreshed.
TEST(frmST, ValoriProspettoC2)
{
    ProvaST t;
    t.AppendiceC(2);
    t.pagina.cboUloop->setCurrentIndex(1);
    EXPECT_EQ(t.pagina.txtA1->text(), N(3.5));
    EXPECT_EQ(t.pagina.txtA2->text(), N(0.015));
    EXPECT_FALSE(t.pagina.txtA1->isEnabled());
    EXPECT_FALSE(t.pagina.txtA2->isEnabled());
    // Only the type changes here. Both boxes must be rewritten although cboUloop was not touched,
    // and the 0 of the second must appear as a value, not as an empty box.
    t.pagina.cboTipologiaCollettore->setCurrentIndex(3);
    EXPECT_EQ(t.pagina.txtA1->text(), QStringLiteral("15"));
    EXPECT_EQ(t.pagina.txtA2->text(), QStringLiteral("0"));

    // Evacuated tubes, default loop values: eta0 locked, (Ust)hx kept.
    t.pagina.cboTipologiaCollettore->setCurrentIndex(0);
    // Typed before the list moves, so that the last check on this box can tell a kept value from
    // one that was written over.
    t.pagina.txtCoeffScambio->setText(N(12));
    t.pagina.cboNloop->setCurrentIndex(1);
    EXPECT_EQ(t.pagina.txtRendimentoCollettore->text(), N(0.9));
    EXPECT_FALSE(t.pagina.txtRendimentoCollettore->isEnabled());
    EXPECT_FALSE(t.pagina.crnCoeffScambio->isHidden());
    // Entry 2 replaces both boxes with a single fixed value, 0.8. The exchange coefficient is only
    // hidden: its text is still 12 and is there again if the user goes back.
    t.pagina.cboNloop->setCurrentIndex(2);
    EXPECT_TRUE(t.pagina.crnRendimentoCollettore->isHidden());
    EXPECT_TRUE(t.pagina.crnCoeffScambio->isHidden());
    EXPECT_FALSE(t.pagina.crnNloopDefinito->isHidden());
    EXPECT_EQ(t.pagina.txtNloopDefinito->text(), mGlobal::FormattaNumeroLocale(0.8, "0.0"));
    EXPECT_EQ(t.pagina.txtCoeffScambio->text(), N(12));

    t.pagina.cboIAM->setCurrentIndex(1);
    EXPECT_EQ(t.pagina.txtIAMValore->text(), N(0.97));
    t.pagina.cboTipologiaCollettore->setCurrentIndex(1);
    EXPECT_EQ(t.pagina.txtIAMValore->text(), QStringLiteral("1"));
    // The values of the current type in one object: 0.9, 1.8 and 0.008, then the 1.0 just seen in
    // the IAM box. The extra parentheses are needed because the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(t.pagina.Collettore(), (frmST::ValoriCollettore{0.9, 1.8, 0.008, 1.0}));
}

// The expected powers lie on 50 + 5 x area: 4 gives 70 and 2.5 gives 62.5. The area of 10 used in
// the Apply test gives 100 by the same rule.
TEST(frmST, PotenzaDeiCircolatori)
{
    struct Caso
    {
        double superficie;
        QString atteso;
    };
    for (const Caso& k : {Caso{4, QStringLiteral("70")}, Caso{2.5, N(62.5)}}) {
        ProvaST t;
        t.AppendiceC();
        // The area goes in before the list moves to entry 1, since that move is what computes the
        // power from it.
        t.pagina.txtSuperficieApertura->setText(N(k.superficie));
        t.pagina.chkCircolazioneForzata->setChecked(true);
        t.pagina.cboPotenzaNominaleAusiliari->setCurrentIndex(1);
        EXPECT_EQ(t.pagina.txtPotenzaNominaleAusiliariValore->text(), k.atteso);
        EXPECT_FALSE(t.pagina.txtPotenzaNominaleAusiliariValore->isEnabled());
    }
    // An empty area: its check reports, the value keeps its text.
    {
        ProvaST t;
        t.AppendiceC();
        t.pagina.chkCircolazioneForzata->setChecked(true);
        // Entry 0 first, so that 33 can be typed and the next line is a real change: a combo box
        // set to the index it already has sends no change signal, and nothing would be computed.
        t.pagina.cboPotenzaNominaleAusiliari->setCurrentIndex(0);
        t.pagina.txtPotenzaNominaleAusiliariValore->setText(QStringLiteral("33"));
        t.pagina.cboPotenzaNominaleAusiliari->setCurrentIndex(1);
        EXPECT_EQ(t.pagina.txtPotenzaNominaleAusiliariValore->text(), QStringLiteral("33"));
        EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), 1)) << t.UltimoMessaggio().toStdString();
    }
    // The percentage basis (only from a stored section): "CALC", stored as 0.
    {
        ProvaST t;
        // The state is filled directly and then shown with LeggiStato, which stands in for opening
        // a stored plant. With CalcoloPer at 1 the size is a percentage of the need, so there is
        // no area to compute the power from.
        t.stato.Utilizzo = 0;
        t.stato.OrigineDati = 1;
        t.stato.TipologiaCollettore = 2;
        t.stato.CalcoloPer = 1;
        t.stato.PercentualeFabbisogno = 60.0;
        t.stato.CircolazioneForzata = true;
        t.stato.PotenzaAusiliari = 1;
        t.pagina.LeggiStato();
        // The state already asks for entry 1, so the list is moved away and back to make the
        // computation run again.
        t.pagina.cboPotenzaNominaleAusiliari->setCurrentIndex(0);
        t.pagina.cboPotenzaNominaleAusiliari->setCurrentIndex(1);
        EXPECT_EQ(t.pagina.txtPotenzaNominaleAusiliariValore->text(), QStringLiteral("CALC"));
        // "CALC" is not a number, so the state keeps the fact in a flag of its own and the section
        // writer turns it into 0.
        t.pagina.ScriviStato();
        EXPECT_TRUE(t.stato.PotenzaAusiliariCalcolata);
        const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        SolareTermico::xml_write_ST(radice, t.stato, PaginaAccumulo(PaginaAccumulo::Ambito::Solare));
        EXPECT_EQ(radice.GetChildWithTag(QStringLiteral("Solare_Termico"))
                      .GetChildWithTag(QStringLiteral("Fabbisogno_Ausiliari"))
                      .GetChildContent(QStringLiteral("Valore")),
                  QStringLiteral("0"));
    }
}

TEST(frmST, RapportoDellePerditeDelCircuito)
{
    ProvaST t;
    t.pagina.resize(1200, 800);
    // The window has to be active, or the focus checked below would not be reported by
    // QApplication::focusWidget().
    MostraAttiva(t.pagina);
    t.Completo();
    t.pagina.txtCoeffScambio->setText(N(20));
    // 0,8 x 10 x 3,5 / 20 = 1,4: the loop loses more than it gets.
    EXPECT_FALSE(t.pagina.VerificaDati());
    EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), 2)) << t.UltimoMessaggio().toStdString();
    // The focus goes to the list that governs the loop data, not to the box whose number made the
    // ratio too high.
    EXPECT_EQ(QApplication::focusWidget(), t.pagina.cboNloop);
    // Doubling the coefficient halves the ratio to 0.7, which passes. The message count is taken
    // first because a successful check must add nothing, not even a notice.
    t.pagina.txtCoeffScambio->setText(N(40));
    const int messaggi = t.c.messaggi.Numero();
    EXPECT_TRUE(t.pagina.VerificaDati()) << t.UltimoMessaggio().toStdString();
    EXPECT_EQ(t.c.messaggi.Numero(), messaggi);
}

TEST(frmST, CelleDellEnergiaMensile)
{
    struct Caso
    {
        const char* testo;
        // Three outcomes: no value means the edit is refused, an empty text means the cell is
        // accepted as empty, and any other text is what the cell shows in place of what was typed.
        std::optional<QString> atteso;
    };
    // Negative numbers and words become 0, while a second separator is refused. Either separator
    // is read as decimal, whatever the locale. 12.125 is exact in binary and falls halfway between
    // two results: it gives 12.12, so ties are not simply rounded up.
    const Caso casi[] = {
        {"-5", Locale(0, "0.00")},      {"abc", Locale(0, "0.00")},    {"0", Locale(0, "0.00")},
        {"1.2.3", std::nullopt},        {"1,2.3", std::nullopt},       {"7.456", Locale(7.46, "0.00")},
        {"7,456", Locale(7.46, "0.00")}, {"0.5", Locale(0.5, "0.00")}, {"0,5", Locale(0.5, "0.00")},
        {"12.125", Locale(12.12, "0.00")},
        // A month emptied stays empty: the calculation names it, never reads 0.
        {"", QString()},                 {" ", QString()},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(frmST::TestoCellaEnergia(QString::fromLatin1(k.testo)), k.atteso) << k.testo;

    // Through the grid: a refused edit stays in the cell (the number filter
    // lets no second separator be typed; a text from elsewhere may hold one),
    // marked, named in the message, and the page's check refuses it until
    // the cell takes another text.
    ProvaST t;
    t.pagina.cboUtilizzo->setCurrentIndex(0);
    t.pagina.cboOrigineDati->setCurrentIndex(0);
    GrigliaModificabile* g = t.pagina.rptInsManEnergia;
    // A named variable because ConvalidaModifica also hands back the corrected text through it, as
    // the "-5" below shows. Columns count from 0, so column 1 is February.
    QString testo = QStringLiteral("1.2.3");
    EXPECT_FALSE(g->ConvalidaModifica(0, 1, testo));
    EXPECT_EQ(g->Testo(0, 1), QStringLiteral("1.2.3"));
    // The standard text follows the grid's name and the month, so its first letter is lowered to
    // continue the sentence.
    EXPECT_EQ(t.UltimoMessaggio(), QStringLiteral("Energia prodotta dall'impianto solare, Feb: ") + Standard(2).left(1).toLower()
                                       + Standard(2).mid(1));
    EXPECT_FALSE(t.pagina.VerificaDati());
    // The page's check also moves the grid to the refused cell, so the user lands on the text to
    // correct.
    EXPECT_EQ(g->currentIndex(), g->Modello()->index(0, 1));
    testo = QStringLiteral("-5");
    ASSERT_TRUE(g->ConvalidaModifica(0, 1, testo));
    EXPECT_EQ(testo, Locale(0, "0.00"));
    // The validation is called here without an editor, so the test itself puts the corrected text
    // into the model. With the new text in the cell, the page's check passes again.
    g->Modello()->setData(g->Modello()->index(0, 1), testo);
    EXPECT_TRUE(t.pagina.VerificaDati()) << t.UltimoMessaggio().toStdString();
}

// Columns 0 and 1 are the two ends of an angle from -180 to 180, and column 2 is a height from 0
// to 90. The first end may equal the second but not pass it: 20 against 10 is refused, 10 against
// 10 is accepted.
TEST(frmST, CelleDelleOstruzioni)
{
    struct Caso
    {
        int colonna;
        const char* testo;
        // Text of the other end of the angle. When it is empty there is nothing to compare with,
        // so only the column's own range counts.
        const char* altra;
        bool accettato;
    };
    const Caso casi[] = {
        {0, "-181", "", false}, {1, "181", "", false},  {0, "-180", "", true}, {2, "91", "", false},
        {2, "90", "", true},    {2, "-1", "", false},   {0, "20", "10", false}, {0, "10", "10", true},
        {1, "5", "10", false},  {1, "10", "10", true},  {0, "1.2.3", "", false}, {0, "abc", "", true},
    };
    for (const Caso& k : casi) {
        const QString altra = *k.altra ? Locale(QString::fromLatin1(k.altra).toDouble(), "0.00") : QString();
        EXPECT_EQ(frmST::TestoCellaOstruzione(k.colonna, QString::fromLatin1(k.testo), altra).has_value(), k.accettato)
            << k.colonna << " " << k.testo;
    }
    EXPECT_EQ(frmST::TestoCellaOstruzione(2, QStringLiteral("45.678"), QString()), Locale(45.68, "0.00"));
    EXPECT_EQ(frmST::TestoCellaOstruzione(0, QStringLiteral("abc"), QString()), Locale(0, "0.00"));
}

// The count box drives the grid: setting its text adds or removes rows and shows or hides the
// grid. The up and down commands only change that text, within 0 to 9, and treat an empty box as 0
// when going up.
TEST(frmST, NumeroDiOstruzioni)
{
    ProvaST t;
    t.AppendiceC();
    EXPECT_TRUE(t.pagina.txtOstruzioni->text().isEmpty());
    EXPECT_TRUE(t.pagina.rptOstruzioni->isHidden());
    t.pagina.udOstruzioni_Su();
    EXPECT_EQ(t.pagina.txtOstruzioni->text(), QStringLiteral("1"));
    EXPECT_EQ(t.pagina.rptOstruzioni->Righe(), 1);
    EXPECT_FALSE(t.pagina.rptOstruzioni->isHidden());
    t.pagina.txtOstruzioni->setText(QStringLiteral("9"));
    t.pagina.udOstruzioni_Su();
    EXPECT_EQ(t.pagina.txtOstruzioni->text(), QStringLiteral("9"));
    EXPECT_EQ(t.pagina.rptOstruzioni->Righe(), 9);

    t.pagina.txtOstruzioni->setText(QStringLiteral("3"));
    // The first and the last of three rows get a value. Going down to one row has to remove from
    // the bottom and leave the first row as it was.
    t.pagina.rptOstruzioni->ImpostaTesto(0, 0, Locale(-30, "0.00"));
    t.pagina.rptOstruzioni->ImpostaTesto(2, 0, Locale(50, "0.00"));
    t.pagina.txtOstruzioni->setText(QStringLiteral("1"));
    ASSERT_EQ(t.pagina.rptOstruzioni->Righe(), 1);
    EXPECT_EQ(t.pagina.rptOstruzioni->Testo(0, 0), Locale(-30, "0.00"));
    // An empty count changes nothing; 0 hides the grid.
    t.pagina.txtOstruzioni->clear();
    EXPECT_EQ(t.pagina.rptOstruzioni->Righe(), 1);
    t.pagina.txtOstruzioni->setText(QStringLiteral("0"));
    t.pagina.udOstruzioni_Giu();
    EXPECT_EQ(t.pagina.txtOstruzioni->text(), QStringLiteral("0"));
    EXPECT_EQ(t.pagina.rptOstruzioni->Righe(), 0);
    EXPECT_TRUE(t.pagina.rptOstruzioni->isHidden());
}

TEST(frmST, LimitiDeiCampi)
{
    struct Caso
    {
        // A pointer to member, so the table can name a box before any page exists; each case then
        // looks it up in a page of its own and cannot inherit a value from the case before.
        CasellaNumerica* frmST::*campo;
        QString testo;
        // In the other cases 1 is the message for an empty box and 2 the one for a number out of
        // range.
        int codice;  // 0: accepted
    };
    // Each range is tried on an accepted value and just past it: 180 and 180.5 for the azimuth, 1
    // and 0.5 for the area, 100 and 100.5 for a1. An azimuth of 0 is a value like any other, not a
    // missing one.
    const Caso casi[] = {
        {&frmST::txtInclinazione, N(0), 0},          {&frmST::txtInclinazione, QString(), 1},
        {&frmST::txtInclinazione, N(-1), 2},         {&frmST::txtAzimut, N(180), 0},
        {&frmST::txtAzimut, N(0), 0},                {&frmST::txtAzimut, N(180.5), 2},
        {&frmST::txtAzimut, N(-180.5), 2},           {&frmST::txtAzimut, QString(), 1},
        {&frmST::txtSuperficieApertura, N(1), 0},    {&frmST::txtSuperficieApertura, N(0.5), 2},
        {&frmST::txtSuperficieApertura, QString(), 1}, {&frmST::txtA1, N(100), 0},
        {&frmST::txtA1, N(100.5), 2},                {&frmST::txtCoeffScambio, QString(), 1},
        {&frmST::txtPercentualeFabbisogno, N(100), 0}, {&frmST::txtPercentualeFabbisogno, N(100.1), 2},
        {&frmST::txtPercentualeFabbisogno, N(0.5), 2}, {&frmST::txtPercentualeFabbisogno, QString(), 1},
    };
    for (const Caso& k : casi) {
        ProvaST t;
        t.AppendiceC();
        // Both lists on entry 0 leave the loop boxes open for typing; locked boxes are skipped by
        // the check, so the refusals expected for them would never come.
        t.pagina.cboNloop->setCurrentIndex(0);
        t.pagina.cboUloop->setCurrentIndex(0);
        CasellaNumerica* campo = t.pagina.*k.campo;
        campo->setText(k.testo);
        // ControllaCampo returns true when the field is refused, the opposite sense of
        // VerificaDati and Apply.
        const bool rifiutato = t.pagina.ControllaCampo(campo);
        EXPECT_EQ(rifiutato, k.codice != 0) << k.testo.toStdString() << " " << t.UltimoMessaggio().toStdString();
        if (k.codice != 0) {
            EXPECT_TRUE(Messaggio(t.UltimoMessaggio(), k.codice)) << t.UltimoMessaggio().toStdString();
        }
    }
    // A value locked from the table is never reported.
    ProvaST t;
    t.AppendiceC(3);
    t.pagina.cboUloop->setCurrentIndex(1);
    t.pagina.txtA2->setText(QStringLiteral("0"));
    EXPECT_FALSE(t.pagina.ControllaCampo(t.pagina.txtA2));
}

TEST(frmST, NonPrevistoNascondeTutto)
{
    ProvaST t;
    t.Completo();
    // Both boxes are ticked first, so that the change of use has something to undo and the command
    // is seen going from on to off.
    t.pagina.chkAccumuloAcqua->setChecked(true);
    EXPECT_EQ(t.comando, std::optional<bool>(true));
    t.pagina.chkCircolazioneForzata->setChecked(true);
    t.pagina.cboUtilizzo->setCurrentIndex(3);
    EXPECT_EQ(t.comando, std::optional<bool>(false));
    EXPECT_FALSE(t.pagina.chkAccumuloAcqua->isChecked());
    EXPECT_FALSE(t.pagina.chkCircolazioneForzata->isChecked());
    EXPECT_EQ(t.pagina.cboOrigineDati->currentIndex(), -1);
    // The page is not shown in this test, so isVisible would be false for every control.
    // isVisibleTo tells whether a control would appear if the page were shown. The casts give the
    // list a single element type, without which it would not compile.
    for (QWidget* w : {t.pagina.crnOrigineDati, static_cast<QWidget*>(t.pagina.gbCollettore),
                       static_cast<QWidget*>(t.pagina.gbInsManEnergia), static_cast<QWidget*>(t.pagina.gbNloop),
                       static_cast<QWidget*>(t.pagina.gbX), static_cast<QWidget*>(t.pagina.gbY),
                       static_cast<QWidget*>(t.pagina.chkAccumuloAcqua), static_cast<QWidget*>(t.pagina.gbFst),
                       static_cast<QWidget*>(t.pagina.chkCircolazioneForzata),
                       static_cast<QWidget*>(t.pagina.gbFabbisognoAusiliari)})
        EXPECT_FALSE(w->isVisibleTo(&t.pagina)) << w->metaObject()->className();
    EXPECT_TRUE(t.pagina.crnUtilizzo->isVisibleTo(&t.pagina));
    // Nothing to check: usable, no message.
    const int messaggi = t.c.messaggi.Numero();
    EXPECT_TRUE(t.pagina.Apply());
    EXPECT_EQ(t.c.messaggi.Numero(), messaggi);
    // Another use is a plant without storage until the box is ticked again:
    // the storage command stays off (the file would keep nothing of its page).
    t.pagina.cboUtilizzo->setCurrentIndex(1);
    EXPECT_EQ(t.comando, std::optional<bool>(false));
    // The change to "Non previsto" emptied the origin, and choosing another use did not bring it
    // back, so it is picked again before the box is ticked.
    t.pagina.cboOrigineDati->setCurrentIndex(1);
    t.pagina.chkAccumuloAcqua->setChecked(true);
    EXPECT_EQ(t.comando, std::optional<bool>(true));
}

// Manual origin empties the collector type and fixes the circulators' list on entry 0. Going back
// to Appendix C unlocks that list but does not restore the type, so the loop group stays hidden
// until a type is chosen.
TEST(frmST, OrigineManualeEAppendiceC)
{
    ProvaST t;
    t.AppendiceC();
    t.pagina.cboOrigineDati->setCurrentIndex(0);
    EXPECT_EQ(t.pagina.cboTipologiaCollettore->currentIndex(), -1);
    EXPECT_EQ(t.pagina.cboPotenzaNominaleAusiliari->currentIndex(), 0);
    EXPECT_FALSE(t.pagina.cboPotenzaNominaleAusiliari->isEnabled());
    EXPECT_TRUE(t.pagina.gbInsManEnergia->isVisibleTo(&t.pagina));
    EXPECT_FALSE(t.pagina.gbCollettore->isVisibleTo(&t.pagina));
    t.pagina.cboOrigineDati->setCurrentIndex(1);
    EXPECT_TRUE(t.pagina.cboPotenzaNominaleAusiliari->isEnabled());
    EXPECT_TRUE(t.pagina.gbCollettore->isVisibleTo(&t.pagina));
    EXPECT_TRUE(t.pagina.crnTipologiaCollettore->isVisibleTo(&t.pagina));
    EXPECT_FALSE(t.pagina.crnCalcoloPer->isVisibleTo(&t.pagina));
    EXPECT_FALSE(t.pagina.gbNloop->isVisibleTo(&t.pagina));
}

TEST(frmST, ResetERiflettanza)
{
    ProvaST t;
    t.Completo();
    // Any surface other than the default, which is entry 13, so that the reset has a change to
    // make.
    t.pagina.cboRiflettanza->setCurrentIndex(15);
    t.pagina.ResetForm();
    EXPECT_EQ(t.pagina.cboUtilizzo->currentText(), QStringLiteral("Non previsto"));
    EXPECT_FALSE(t.pagina.ControlloAttivo);
    EXPECT_EQ(t.pagina.cboCalcoloPer->currentIndex(), 0);
    EXPECT_FALSE(t.pagina.cboCalcoloPer->isEnabled());
    EXPECT_TRUE(t.pagina.txtOstruzioni->text().isEmpty());
    EXPECT_TRUE(t.pagina.rptOstruzioni->isHidden());
    // The list shows the value in the user's form, the cells the comma text.
    const QString pietrisco = Locale(0.20, "0.00") + QStringLiteral(" - Pietrisco");
    EXPECT_EQ(t.pagina.cboRiflettanza->currentText(), pietrisco);
    EXPECT_EQ(t.pagina.cboRiflettanza->itemText(1),
              Locale(0.75, "0.00") + QStringLiteral(" - Neve (caduta di fresco o con film di ghiaccio)"));
    // All twelve months take the surface of the list. The cell text keeps its comma in every
    // locale, hence the fixed literal here beside the localized text expected from the list.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(t.pagina.rptRiflettanza->Testo(0, m), QStringLiteral("0,20 - Pietrisco")) << m;
    EXPECT_EQ(t.comando, std::optional<bool>(false));

    // One month set apart: the list goes manual; set back: the surface again.
    QStandardItemModel* m = t.pagina.rptRiflettanza->Modello();
    // A cell carries the surface's index under a role of its own besides the visible text, so a
    // change made by hand has to set both.
    m->setData(m->index(0, 4), 15, Qt::UserRole + 1);
    m->setData(m->index(0, 4), ListeImpianto::TestoSuperficieGriglia(15));
    // Entry 0 is the manual one: the list goes there as soon as one month differs from the rest,
    // and the other months keep their surface, as month 3 shows below.
    EXPECT_EQ(t.pagina.cboRiflettanza->currentIndex(), 0);
    t.pagina.ScriviStato();
    EXPECT_EQ(t.stato.RiflettanzaMesi[4], 15);
    EXPECT_EQ(t.stato.RiflettanzaMesi[3], 13);
    m->setData(m->index(0, 4), 13, Qt::UserRole + 1);
    m->setData(m->index(0, 4), ListeImpianto::TestoSuperficieGriglia(13));
    // With all twelve months equal again the list finds their common surface by itself, without
    // being set.
    EXPECT_EQ(t.pagina.cboRiflettanza->currentIndex(), 13);
}

// Apply checks the page, and what a used plant misses is said (the lists a
// check used to leave without a message).
TEST(frmST, ApplySegnalaLeListeMancanti)
{
    // Each step fills what the step before found missing, so the last message always concerns the
    // next list. StandardDi builds the expected text for a given control, which also proves the
    // right one is named.
    ProvaST t;
    t.pagina.cboUtilizzo->setCurrentIndex(1);
    EXPECT_FALSE(t.pagina.Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(t.pagina, t.pagina.cboOrigineDati, 1));
    t.pagina.cboOrigineDati->setCurrentIndex(1);
    EXPECT_FALSE(t.pagina.Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(t.pagina, t.pagina.cboTipologiaCollettore, 1));
    t.Completo();
    t.pagina.cboNloop->AzzeraSelezione();
    EXPECT_FALSE(t.pagina.Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(t.pagina, t.pagina.cboNloop, 1));
    // Fills the page again so that cboNloop, emptied above, is valid and cboUloop is the only list
    // left without a choice.
    t.Completo();
    t.pagina.cboUloop->AzzeraSelezione();
    EXPECT_FALSE(t.pagina.Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(t.pagina, t.pagina.cboUloop, 1));
}

// Controls set, Apply, then the page state and the section written from it.
TEST(frmST, ApplyScriveLoStato)
{
    ProvaST t;
    t.Completo();
    t.pagina.cboRiflettanza->setCurrentIndex(15);
    // The count comes first because it creates the two rows the next lines write to. Each row
    // holds the two ends of the angle and then the height, for example from -40 to -10 at 15.
    t.pagina.txtOstruzioni->setText(QStringLiteral("2"));
    t.pagina.rptOstruzioni->ImpostaTesto(0, 0, Locale(-40, "0.00"));
    t.pagina.rptOstruzioni->ImpostaTesto(0, 1, Locale(-10, "0.00"));
    t.pagina.rptOstruzioni->ImpostaTesto(0, 2, Locale(15, "0.00"));
    t.pagina.rptOstruzioni->ImpostaTesto(1, 0, Locale(20, "0.00"));
    t.pagina.rptOstruzioni->ImpostaTesto(1, 1, Locale(60, "0.00"));
    t.pagina.rptOstruzioni->ImpostaTesto(1, 2, Locale(25.5, "0.00"));
    t.pagina.chkAccumuloAcqua->setChecked(true);
    t.pagina.txtVnom->setText(N(300));
    t.pagina.chkCircolazioneForzata->setChecked(true);
    // Computed from the area of 10 already on the page: 50 + 5 x 10 = 100, the value expected in
    // the state and again after reading back.
    t.pagina.cboPotenzaNominaleAusiliari->setCurrentIndex(1);
    ASSERT_TRUE(t.pagina.Apply()) << t.UltimoMessaggio().toStdString();

    const PaginaSolareTermico& s = t.stato;
    EXPECT_EQ(s.Utilizzo, 0);
    EXPECT_EQ(s.OrigineDati, 1);
    EXPECT_EQ(s.TipologiaCollettore, 2);
    EXPECT_EQ(s.SuperficieApertura, CampoNumero(10.0));
    EXPECT_EQ(s.RendimentoCollettore, CampoNumero(0.8));
    EXPECT_EQ(s.CoeffScambio, CampoNumero(40.0));
    EXPECT_EQ(s.IAM, 1);
    // Never typed: the table value of collector type 2 reaches the state together with the choice
    // that produced it.
    EXPECT_EQ(s.IAMValore, CampoNumero(0.94));
    EXPECT_EQ(s.Riflettanza, 15);
    ASSERT_EQ(s.Ostruzioni.size(), 2u);
    EXPECT_EQ(s.Ostruzioni[1].Altezza, CampoNumero(25.5));
    EXPECT_TRUE(s.AccumuloAcqua);
    EXPECT_EQ(s.Vnom, CampoNumero(300.0));
    EXPECT_EQ(s.PotenzaAusiliariValore, CampoNumero(100.0));

    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    SolareTermico::xml_write_ST(radice, s, PaginaAccumulo(PaginaAccumulo::Ambito::Solare));
    const XmlNode st = radice.GetChildWithTag(QStringLiteral("Solare_Termico"));
    EXPECT_EQ(st.GetChildWithTag(QStringLiteral("Dati_Collettore")).GetChildContent(QStringLiteral("Superficie")),
              QStringLiteral("10"));
    EXPECT_EQ(st.GetChildWithTag(QStringLiteral("Y"))
                  .GetChildWithTag(QStringLiteral("Ostruzioni"))
                  .GetChildContent(QStringLiteral("Numero_Ostruzioni")),
              QStringLiteral("2"));

    // Read back into a new page: the same controls.
    PaginaSolareTermico letto;
    PaginaAccumulo accumulo(PaginaAccumulo::Ambito::Solare);
    ASSERT_TRUE(SolareTermico::xml_read_ST(radice, letto, accumulo));
    // A second context and a second state keep the new page apart from the first, so what it shows
    // can only come from the section just read. Its constructor already shows the state, with no
    // call to LeggiStato.
    ContestoProva c2;
    frmST altra(*c2, letto);
    EXPECT_EQ(altra.txtSuperficieApertura->text(), N(10));
    EXPECT_EQ(altra.txtCoeffScambio->text(), N(40));
    EXPECT_EQ(altra.txtA1->text(), N(3.5));
    EXPECT_EQ(altra.txtIAMValore->text(), N(0.94));
    // The lock is rebuilt from the stored choice, not only the number.
    EXPECT_FALSE(altra.txtIAMValore->isEnabled());
    EXPECT_EQ(altra.cboRiflettanza->currentIndex(), 15);
    EXPECT_EQ(altra.rptOstruzioni->Righe(), 2);
    EXPECT_EQ(altra.rptOstruzioni->Testo(1, 1), Locale(60, "0.00"));
    EXPECT_TRUE(altra.chkAccumuloAcqua->isChecked());
    EXPECT_EQ(altra.txtPotenzaNominaleAusiliariValore->text(), QStringLiteral("100"));
}

namespace {

// Focus the field as a user does, type, leave it with Tab.
void Digita(QWidget* campo, const QString& testo)
{
    // Focus moves only in an active window, so callers use MostraAttiva first. Going in and out
    // with real focus changes makes the field run the work it does when left, which setText alone
    // would skip.
    campo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Selects the old text, so the typed characters replace it and are not added to it.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, testo);
    QTest::keyClick(campo, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

} // namespace

TEST(PerditeAccumuloMancanti, NominaIDatiMancanti)
{
    struct Caso
    {
        const char* nome;
        DatiAccumulo dati;
        QStringList attese;
    };
    // Coefficient typed directly: origin 1 makes KBoll itself an input, and the data of the
    // insulation do not matter.
    const auto entrato = [](float k, float t) {
        DatiAccumulo d;
        d.OrigineKBoll = 1;
        d.KBoll = k;
        d.TMediaAccumulo = t;
        d.TAmbiente = 20.0f;
        return d;
    };
    // Coefficient from the insulation: origin 0 makes surface, thickness and conductivity the
    // inputs, so a KBoll above zero must not hide a missing one.
    const auto formula = [](float s, float sp, float l) {
        DatiAccumulo d;
        d.OrigineKBoll = 0;
        d.SuperficieEsterna = s;
        d.SpessoreIsolante = sp;
        d.ConduttivitaIsolante = l;
        d.KBoll = 1.0f;  // computed before: the inputs are what counts
        d.TMediaAccumulo = 55.0f;
        return d;
    };
    // A zero stands for a value not given: temperature 0 and thickness 0 are both named as
    // missing. Tank data never filled count as typed origin, so they ask for the coefficient and
    // the mean temperature, not for the insulation.
    const Caso casi[] = {
        {"never filled", PaginaAccumulo(PaginaAccumulo::Ambito::Solare).Dati,
         {QStringLiteral("Coefficiente di perdita termica, Ust"),
          QStringLiteral("Temperatura media dell'acqua nell'accumulo")}},
        {"Ust typed, temperature missing", entrato(1.5f, 0.0f),
         {QStringLiteral("Temperatura media dell'acqua nell'accumulo")}},
        {"complete, typed", entrato(1.5f, 55.0f), {}},
        {"formula without insulation", formula(2.0f, 0.0f, 0.04f),
         {QStringLiteral("Spessore dello strato isolante")}},
        {"formula complete", formula(2.0f, 0.05f, 0.04f), {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PerditeAccumuloMancanti(c.dati), c.attese) << c.nome;
}

// A declared tank whose storage page was never filled would be calculated as
// loss-free: the check refuses it and names the page to fill; the values typed
// on the storage page count at once, before its own OK.
TEST(frmST, AccumuloDichiaratoSenzaPerditeVieneRifiutato)
{
    ProvaST t;
    PaginaAccumulo statoAccumulo(PaginaAccumulo::Ambito::Solare);
    frmAccumulo accumulo(*t.c, statoAccumulo);
    // The solar page asks for the storage data through this function at each check. It returns
    // what the storage page shows at that moment, not statoAccumulo, which is why values typed
    // there count before they are saved.
    t.pagina.DatiAccumuloSolare = [&accumulo] { return accumulo.DatiInVista(); };
    MostraAttiva(t.pagina);
    t.Completo();
    // Clicks near the left edge, where the box is drawn, because the middle of a wide check box
    // may lie outside the part that reacts.
    QTest::mouseClick(t.pagina.chkAccumuloAcqua, Qt::LeftButton, {},
                      QPoint(6, t.pagina.chkAccumuloAcqua->height() / 2));
    ASSERT_TRUE(t.pagina.chkAccumuloAcqua->isChecked());
    Digita(t.pagina.txtVnom, N(300));

    // OK on the solar page only reminds; the check refuses.
    t.c.messaggi.ClearReportlist();
    t.pagina.btnSalva_Click();
    EXPECT_TRUE(t.c.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
    ASSERT_EQ(t.c.messaggi.Testi(TipoMessaggio::Avviso).size(), 1);
    EXPECT_TRUE(t.c.messaggi.Testi(TipoMessaggio::Avviso).first().contains(QStringLiteral("\"Accumulo solare\"")));
    t.c.messaggi.ClearReportlist();
    EXPECT_FALSE(t.pagina.Apply());
    const QList<QString> errori = t.c.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori.first().contains(QStringLiteral("\"Accumulo solare\""))) << errori.first().toStdString();
    EXPECT_TRUE(errori.first().contains(QStringLiteral("Coefficiente di perdita termica, Ust")));
    EXPECT_TRUE(errori.first().contains(QStringLiteral("Temperatura media dell'acqua nell'accumulo")));
    EXPECT_FALSE(t.stato.AccumuloAcqua) << "nothing stored from a refused check";

    // The storage page filled as a user does: the same check passes.
    MostraAttiva(accumulo);
    ucCalcoloAccumulo* uc = accumulo.UcCalcoloAccumulo;
    // Entry 1 is the typed coefficient. The test stops if the page opens otherwise, since the keys
    // sent to txtKBoll below would prove nothing.
    ASSERT_EQ(uc->cboOrigineDati->currentIndex(), 1);
    Digita(uc->txtKBoll, N(1.5));
    Digita(uc->txtTempMedia, N(55));
    Digita(uc->txtTempAmbiente, N(20));
    MostraAttiva(t.pagina);
    t.c.messaggi.ClearReportlist();
    EXPECT_TRUE(t.pagina.Apply()) << t.UltimoMessaggio().toStdString();
    EXPECT_TRUE(t.c.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
    EXPECT_TRUE(t.stato.AccumuloAcqua);

    // Without a tank nothing is asked of the storage page.
    ProvaST senza;
    // These are the same unfilled data that lack two values in the test above. Apply still
    // succeeds, because with the tank's box unticked they do not count.
    senza.pagina.DatiAccumuloSolare = [] { return PaginaAccumulo(PaginaAccumulo::Ambito::Solare).Dati; };
    senza.Completo();
    EXPECT_TRUE(senza.pagina.Apply()) << senza.UltimoMessaggio().toStdString();
}
