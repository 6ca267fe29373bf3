// The windows page's shutters, glass and screens blocks with their tables and
// picks, the window data taken from a project component, and the checks of the
// panel with their messages and focus.

#include "supporto_input.h"

#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/prospetti_finestre.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/verificatore_campi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"
#include "tests/tastiera.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace input_test;

namespace {

// Drives a live windows page control by control and reads the results back from its boxes, combo
// states, messages and saved record. Tests that need the page build their own Pagina, which loads
// a file of project components and opens a first element, so nothing carries over between tests.
// Within a test the state does carry over, and many steps rely on what an earlier one left chosen
// or typed. An origin combo is set before the values it governs, because changing it can clear,
// lock or refill them. The picker test works without a page and compares the installed table files
// with the lookup functions.
struct Pagina
{
    Pagina()
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        // EXPECT is used because an ASSERT contains a return that a constructor cannot compile. If
        // the file fails to load, the test still runs on, and later failures on component codes
        // are only a consequence.
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("finestre_progetto.xml")));
        p = new frmInvolucroTrasparente(*c, stato);
        p->resize(1100, 900);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*p);
    }
    // The page is built on c and stato by reference, so it is deleted here, in the destructor
    // body, before those two members are destroyed.
    ~Pagina() { delete p; }

    // Gives the newest message, or an empty string when there is none, since last() must not be
    // called on an empty list. Messages accumulate, so an old one can satisfy a comparison unless
    // the list is cleared first.
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    // Enters a component code and has the verifier check that one field directly, without moving
    // the focus. On return the callers expect either the component's data in the panel or a
    // message about the code.
    void Codice(const QString& codice)
    {
        p->txtCodiceStruttura->setText(codice);
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
    }
    // Fills in a window that passes Apply: 1.5 of glass in an area of 2, with no shutters or
    // screens set here. Tests start from it so that a later refusal comes from the one value they
    // change.
    void Manuale()
    {
        // The origin comes first: switching to typed entry after a table lookup empties the
        // transmittance box, so a value written earlier could be lost.
        p->cmbOrigineTrasmittanza->setCurrentIndex(1);
        p->txtDescrizione->setText(QStringLiteral("Finestra"));
        p->txtSuperficieSerramento->setText(Locale(2, "0.00"));
        // Index 6 is a vertical exposure, which also sets Fr to 0.50 when it finds 0, so Fr needs
        // no line of its own.
        p->cmbEsposizione->setCurrentIndex(6);
        p->txtTrasmittanza->setText(Locale(2, "0.000"));
        p->txtSuperficieVetro->setText(Locale(1.5, "0.00"));
        p->cmbOrigineGgln->setCurrentIndex(1);
        p->txtggl->setText(Locale(0.75, "0.00"));
    }

    ContestoProva c;
    PaginaInvolucroTrasparente stato;
    frmInvolucroTrasparente* p;
};

} // namespace

TEST(InvolucroTrasparenteDati, VetroChiusureETende)
{
    Pagina t;
    // With typed entry the glass and shutter controls stay usable; a window taken from a component
    // would lock them.
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    // Glass from prospetto 13.
    t.p->cmbOrigineGgln->setCurrentIndex(0);
    EXPECT_FALSE(t.p->txtggl->isEnabled());
    EXPECT_TRUE(t.p->crnTipoVetro->isEnabled());
    // Items are found by their label. If a label were missing, findText would give -1, the combo
    // would be cleared and the value check below would fail.
    t.p->cmbTipoVetro->setCurrentIndex(t.p->cmbTipoVetro->findText(QStringLiteral("Triplo vetro normale")));
    EXPECT_EQ(t.p->txtggl->text(), Locale(0.70, "0.00"));
    t.p->cmbTipoVetro->setCurrentIndex(t.p->cmbTipoVetro->findText(QStringLiteral("Doppia finestra")));
    EXPECT_EQ(t.p->txtggl->text(), Locale(0.75, "0.00"));
    t.p->cmbOrigineGgln->setCurrentIndex(1);
    EXPECT_TRUE(t.p->txtggl->isEnabled());
    // The glass type is dropped on the change to typed entry, so no table choice remains beside a
    // value that no longer comes from it.
    EXPECT_EQ(t.p->cmbTipoVetro->currentIndex(), -1);

    // Shutters from C.4.
    t.p->frameChiusureOscuranti->setChecked(true);
    // The origin is chosen after the frame is ticked, because ticking empties it.
    t.p->cmbOrigineDR->setCurrentIndex(0);
    t.p->cmbTipoChiusura->setCurrentIndex(
        t.p->cmbTipoChiusura->findText(QStringLiteral("Chiusure in legno da 25 mm a 30 mm di spessore")));
    t.p->cmbPermeabilita->setCurrentIndex(t.p->cmbPermeabilita->findText(QStringLiteral("Bassa permeabilità all'aria")));
    EXPECT_EQ(t.p->txtDR->text(), Locale(0.30, "0.00"));
    // The resistance needs both type and permeability. With one of them cleared the box is
    // emptied, not left showing 0.30.
    t.p->cmbPermeabilita->AzzeraSelezione();
    EXPECT_EQ(t.p->txtDR->text(), QString());
    // Asks the table function directly, without the page; the arguments are the type index and
    // then the permeability index.
    EXPECT_FLOAT_EQ(ModuloB::TrovaResistenzaChiusura(2, 1), 0.19f);
    // Typed entry after a table choice: an empty box to type in, the table block gone.
    t.p->cmbPermeabilita->setCurrentIndex(2);
    // The closure type is still chosen, so picking a permeability again has completed the pair.
    // The change of origin therefore has a table value to remove.
    t.p->cmbOrigineDR->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtDR->text(), QString());
    EXPECT_TRUE(t.p->txtDR->isEnabled());
    EXPECT_FALSE(t.p->crnProspettoc4->isEnabled());
    // Ticking or unticking the frame empties the value and the origin.
    t.p->txtDR->setText(Locale(0.2, "0.00"));
    t.p->frameChiusureOscuranti->setChecked(false);
    EXPECT_TRUE(t.p->txtDR->text().isEmpty());
    EXPECT_EQ(t.p->cmbOrigineDR->currentIndex(), -1);

    // Screens from prospetto 14.
    t.p->frameSchermaturePermanenti->setChecked(true);
    EXPECT_TRUE(t.p->txtRiduzioneSchermatPerm_Fglsh->text().isEmpty());
    t.p->cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(0);
    t.p->cmbTipoTenda->setCurrentIndex(t.p->cmbTipoTenda->findText(QStringLiteral("Tessuti rivestiti di alluminio")));
    // ASSERT stops the test here if the list is wrong, since the next lines use item 0.
    ASSERT_EQ(t.p->cmbTrasmissione->count(), 1);
    // The transmissions are fixed strings with a decimal comma, so a literal is compared; the
    // numeric boxes are compared through Locale.
    EXPECT_EQ(t.p->cmbTrasmissione->itemText(0), QStringLiteral("0,05"));
    t.p->cmbTrasmissione->setCurrentIndex(0);
    // The factor needs type, transmission and position, so it appears with this last choice: 0.08
    // in position 1 and 0.20 in position 0.
    t.p->cmbPosizioneTenda->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.08, "0.00"));
    t.p->cmbPosizioneTenda->setCurrentIndex(0);
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.20, "0.00"));
    // Another curtain type: its transmissions, none chosen, the factor unchanged.
    t.p->cmbTipoTenda->setCurrentIndex(t.p->cmbTipoTenda->findText(QStringLiteral("Tende bianche")));
    EXPECT_EQ(t.p->cmbTrasmissione->currentIndex(), -1);
    // Unlike the shutter table, an incomplete choice here keeps the old factor. The box shows 0.20
    // until a transmission of the new curtain is picked.
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.20, "0.00"));
    t.p->cmbTrasmissione->setCurrentIndex(t.p->cmbTrasmissione->findText(QStringLiteral("0,9")));
    // The position is still 0 from the earlier step, so choosing the transmission completes the
    // three choices and the factor is looked up at once.
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.95, "0.00"));
    t.p->cmbPosizioneTenda->setCurrentIndex(1);
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.95, "0.00"));
    t.p->cmbTipoTenda->setCurrentIndex(2);
    EXPECT_EQ(PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(2),
              (QStringList{QStringLiteral("0,1"), QStringLiteral("0,3"), QStringLiteral("0,5")}));
    EXPECT_EQ(t.p->cmbTrasmissione->count(), 3);
    // A type outside the list keeps the transmissions of the last one.
    t.p->SetArrayTrasmissioneTenda(-1);
    // The list still belongs to type 2, whose third and last item is 0,5.
    EXPECT_EQ(t.p->cmbTrasmissione->itemText(2), QStringLiteral("0,5"));
    // Unticked: factor 1, g(gl+sh) = 0.9 ggl,n.
    t.p->txtggl->setText(Locale(0.7, "0.00"));
    // Unticking must refresh both boxes: the factor goes back to 1 and the product becomes 0.9 x
    // 0.70 x 1 = 0.63.
    t.p->frameSchermaturePermanenti->setChecked(false);
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(1, "0.00"));
    EXPECT_EQ(t.p->txtgglsh->text(), Locale(0.63, "0.00"));
}

// g(gl+sh) follows the screen factor as soon as prospetto 14 gives it,
// whether the curtain is chosen in the lists or picked in the table.
TEST(InvolucroTrasparenteDati, GglshSegueIlFattoreDelProspetto14)
{
    Pagina t;
    MostraAttiva(*t.p);
    t.Manuale();
    t.p->cmbOrigineGgln->setCurrentIndex(1);
    tastiera::Digita(t.p->txtggl, Locale(0.7, "0.00"));
    t.p->frameSchermaturePermanenti->setChecked(true);
    t.p->cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(0);
    tastiera::Scegli(t.p->cmbTipoTenda, QStringLiteral("Tessuti rivestiti di alluminio"));
    tastiera::Scegli(t.p->cmbTrasmissione, 0);
    tastiera::Scegli(t.p->cmbPosizioneTenda, 0);
    ASSERT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.20, "0.00"));
    // 0.9 x 0.7 x 0.2 = 0.126, shown as 0.13. The pick below gives 0.9 x 0.7 x 0.15 = 0.0945,
    // shown as 0.09, so the two stay distinct after rounding.
    EXPECT_EQ(t.p->txtgglsh->text(), Locale(0.9 * 0.7 * 0.2, "0.00"));
    t.p->Prospetto_RitornaRisultato(t.p->txtRiduzioneSchermatPerm_Fglsh, QStringLiteral("0,15?vlx?2?vlx?0?vlx?1"));
    ASSERT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.15, "0.00"));
    EXPECT_EQ(t.p->txtgglsh->text(), Locale(0.9 * 0.7 * 0.15, "0.00"));
}

// A pick is one string, split at ?vlx?: first the value, then the index for each combo of the
// block. The box passed as first argument decides which block receives it.
TEST(InvolucroTrasparenteDati, PickDeiProspetti)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    t.p->frameChiusureOscuranti->setChecked(true);
    t.p->cmbOrigineDR->setCurrentIndex(0);
    // Type 1 with permeability 2 gives 0.22 in the table. The pick carries 0,16 on purpose, to
    // show that the lookup set off by the combos does not replace the picked value.
    t.p->Prospetto_RitornaRisultato(t.p->txtDR, QStringLiteral("0,16?vlx?1?vlx?2"));
    EXPECT_EQ(t.p->cmbTipoChiusura->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbPermeabilita->currentIndex(), 2);
    EXPECT_EQ(t.p->txtDR->text(), Locale(0.16, "0.00"));  // the picked value, written last
    // Fr has no combos behind it, so its pick holds the value alone.
    t.p->Prospetto_RitornaRisultato(t.p->txtFr, QStringLiteral("0,35"));
    EXPECT_EQ(t.p->txtFr->text(), Locale(0.35, "0.00"));
    t.p->frameSchermaturePermanenti->setChecked(true);
    t.p->cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(0);
    // The type has to be applied before the transmission, because it refills that list: index 1
    // means 0,3 only among the items of type 2.
    t.p->Prospetto_RitornaRisultato(t.p->txtRiduzioneSchermatPerm_Fglsh, QStringLiteral("0,57?vlx?2?vlx?1?vlx?0"));
    EXPECT_EQ(t.p->cmbTipoTenda->currentIndex(), 2);
    EXPECT_EQ(t.p->cmbTrasmissione->currentText(), QStringLiteral("0,3"));
    EXPECT_EQ(t.p->cmbPosizioneTenda->currentIndex(), 0);
    EXPECT_EQ(t.p->txtRiduzioneSchermatPerm_Fglsh->text(), Locale(0.57, "0.00"));
    // An index outside the combo's list leaves that combo as it is, never out of range.
    t.p->Prospetto_RitornaRisultato(t.p->txtRiduzioneSchermatPerm_Fglsh, QStringLiteral("0,2?vlx?3?vlx?7?vlx?x"));
    EXPECT_EQ(t.p->cmbTipoTenda->currentIndex(), 3);
    // Type 3 is valid and refills the transmissions with none chosen; 7 lies outside that list, so
    // the combo stays at -1. The position keeps its earlier 0 because x is not a number.
    EXPECT_EQ(t.p->cmbTrasmissione->currentIndex(), -1);
    EXPECT_EQ(t.p->cmbPosizioneTenda->currentIndex(), 0);
    t.p->cmbOrigineGgln->setCurrentIndex(0);
    // This value is written with a decimal point, and the pick accepts it just like a comma.
    t.p->Prospetto_RitornaRisultato(t.p->txtggl, QStringLiteral("0.67?vlx?2"));
    EXPECT_EQ(t.p->cmbTipoVetro->currentIndex(), 2);
    EXPECT_EQ(t.p->txtggl->text(), Locale(0.67, "0.00"));
}

// The installed pickers hand back the values the program computes with.
TEST(InvolucroTrasparenteDati, PickerInstallati)
{
    // Returns one list of fields for each link in a picker file: the value first, then the
    // indices, as in the strings the page receives. A file that does not open yields an empty
    // list, which the size checks below turn into a stop.
    const auto leggi = [](const char* nome) {
        QFile f(QStringLiteral(BRX_DATA_DIR "/Prospetti/") + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        QList<QStringList> link;
        static const QRegularExpression re(QStringLiteral("href=\"valore:([^\"]+)\""));
        for (auto it = re.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
            link << it.next().captured(1).split(QStringLiteral("?vlx?"));
        return link;
    };
    const auto numero = [](QString s) { return s.replace(u',', u'.').toDouble(); };
    const auto c4 = leggi("11300-1_Prospetto_C4.txt");
    // The count is asserted before the loop, which would otherwise pass without checking anything
    // on an empty list.
    ASSERT_EQ(c4.size(), 12);
    for (const QStringList& l : c4)
        EXPECT_NEAR(numero(l[0]),
                    ModuloB::TrovaResistenzaChiusura(std::int16_t(l[1].toInt()), std::int16_t(l[2].toInt())), 1e-6);
    const auto p13 = leggi("11300-1_Prospetto_13.txt");
    ASSERT_EQ(p13.size(), 6);
    for (const QStringList& l : p13)
        EXPECT_NEAR(numero(l[0]), ProspettiFinestre::GglnVetro(l[1].toInt()).value_or(-1), 1e-9);
    const auto p14 = leggi("11300-1_Prospetto_14.txt");
    ASSERT_EQ(p14.size(), 20);
    for (const QStringList& l : p14) {
        EXPECT_NEAR(numero(l[0]), ProspettiFinestre::FglshTenda(l[1].toInt(), l[2].toInt(), l[3].toInt()).value_or(-1),
                    1e-9);
        // The transmission index must exist in the list of its own curtain type, or the pick would
        // leave that combo unchosen.
        EXPECT_LT(l[2].toInt(), PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(l[1].toInt()).size());
    }
}

TEST(InvolucroTrasparenteDati, DatiDaComponente)
{
    Pagina t;
    XmlNode nodo;
    QString descrizione;
    // Refused: inside position, no position, an opaque component, an unknown code.
    for (const char* codice : {"FINT", "FSENZA", "MURO"}) {
        EXPECT_FALSE(t.p->CaricaDatiStruttura(QString::fromLatin1(codice), nodo, descrizione)) << codice;
        // The node is filled even on refusal, so a caller can tell a component that exists but
        // does not fit from a code that does not exist.
        EXPECT_FALSE(nodo.isNull()) << codice;
    }
    EXPECT_FALSE(t.p->CaricaDatiStruttura(QStringLiteral("NESSUNO"), nodo, descrizione));
    // The same variable held a component after the loop, so this also shows that a failed search
    // resets it.
    EXPECT_TRUE(nodo.isNull());
    // The code is given in small letters: the search ignores case.
    ASSERT_TRUE(t.p->CaricaDatiStruttura(QStringLiteral("fdoppia"), nodo, descrizione));
    EXPECT_EQ(descrizione, QStringLiteral("Finestra doppia"));

    // A roof window: exposure locked on the roof, single sash, shutters from C.4 locked with the component's R.
    t.p->cmbEsposizione->setCurrentIndex(6);
    t.Codice(QStringLiteral("ftetto"));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("FTETTO"));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Finestra da tetto"));
    // The exposure was 6 before the code was entered, so 0 here is the component's doing.
    EXPECT_EQ(t.p->cmbEsposizione->currentIndex(), 0);
    EXPECT_FALSE(t.p->cmbEsposizione->isEnabled());
    EXPECT_EQ(t.p->txtSuperficieSerramento->text(), Locale(1.3, "0.00"));
    EXPECT_EQ(t.p->txtSuperficieVetro->text(), Locale(1.0, "0.00"));
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(1.5, "0.000"));
    EXPECT_TRUE(t.p->frameChiusureOscuranti->isChecked());
    EXPECT_EQ(t.p->cmbOrigineDR->currentIndex(), 0);
    EXPECT_EQ(t.p->cmbTipoChiusura->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbPermeabilita->currentIndex(), 2);
    EXPECT_FALSE(t.p->cmbTipoChiusura->isEnabled());
    // Type 1 and permeability 2 would look up 0.22 by themselves. The component's own resistance
    // has to prevail over that lookup, and the same holds for the 0.70 of the glass below.
    EXPECT_EQ(t.p->txtDR->text(), Locale(0.25, "0.00"));  // not the table's 0.22
    EXPECT_EQ(t.p->cmbOrigineGgln->currentIndex(), 0);
    EXPECT_EQ(t.p->cmbTipoVetro->currentIndex(), 1);
    EXPECT_FALSE(t.p->btnProsp13->isEnabled());
    EXPECT_EQ(t.p->txtggl->text(), Locale(0.7, "0.00"));  // not the table's 0.75

    // A double window: the outer sash, shutters typed in (no type or permeability taken).
    t.Codice(QStringLiteral("FDOPPIA"));
    EXPECT_TRUE(t.p->cmbEsposizione->isEnabled());
    // The lock is released but the exposure stays on the roof; the 6 chosen before the roof window
    // is not restored.
    EXPECT_EQ(t.p->cmbEsposizione->currentIndex(), 0);
    EXPECT_EQ(t.p->txtSuperficieSerramento->text(), Locale(1.7, "0.00"));
    EXPECT_EQ(t.p->txtSuperficieVetro->text(), Locale(1.2, "0.00"));
    EXPECT_EQ(t.p->cmbOrigineDR->currentIndex(), 1);
    EXPECT_EQ(t.p->cmbTipoChiusura->currentIndex(), -1);
    EXPECT_EQ(t.p->txtDR->text(), Locale(0.18, "0.00"));
    EXPECT_EQ(t.p->txtEmissivita->text(), Locale(0.8, "0.000"));
    EXPECT_EQ(t.p->txtggl->text(), Locale(0.6, "0.00"));

    // A coupled window: the inner sash; "true" in small letters is no shutter.
    t.Codice(QStringLiteral("FACC"));
    EXPECT_EQ(t.p->txtSuperficieSerramento->text(), Locale(1.0, "0.00"));
    EXPECT_FALSE(t.p->frameChiusureOscuranti->isChecked());
    // The 0.18 of the previous component must go too, or it would remain as a value without
    // shutters.
    EXPECT_TRUE(t.p->txtDR->text().isEmpty());

    // A code of no window facing outside: message 8, nothing written.
    t.c.messaggi.ClearReportlist();
    t.Codice(QStringLiteral("FINT"));
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->txtCodiceStruttura, 8));
    EXPECT_EQ(t.p->txtDescrizione->text(), QStringLiteral("Finestra accoppiata"));

    // Saved and loaded again: the roof window keeps its exposure locked.
    t.Codice(QStringLiteral("FTETTO"));
    // Save needs a count within its limits; 0 and 10000 are refused.
    t.p->txtNumeroSerramenti->setText(QStringLiteral("1"));
    ASSERT_TRUE(t.p->btnSalva_Click()) << t.UltimoMessaggio().toStdString();
    const DatiTrasparente& d = t.stato.Elementi[0];
    EXPECT_EQ(d.Codice_Struttura, QStringLiteral("FTETTO"));
    EXPECT_FLOAT_EQ(d.Resistenza_Termica_Addizionale, 0.25f);
    EXPECT_FLOAT_EQ(d.Ggl, 0.7f);
    // Fr follows from the roof exposure, which fixes it at 1.
    EXPECT_FLOAT_EQ(d.Fr, 1.0f);
    // Reloads the panel from the saved record. The exposure lock must be set again on loading, and
    // 0.25 must survive the reselection of the table combos.
    t.p->btnRipristina_Click();
    EXPECT_FALSE(t.p->cmbEsposizione->isEnabled());
    EXPECT_EQ(t.p->txtDR->text(), Locale(0.25, "0.00"));
}

// The browser hands over a row as text with tabs between kind, code, description, transmittance,
// section and archive. A refused row must leave the code box empty.
TEST(InvolucroTrasparenteDati, RilascioDalBrowser)
{
    Pagina t;
    t.p->cmbOrigineTrasmittanza->setCurrentIndex(2);
    // A row of the base archive, or of another kind: nothing.
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(
        QStringLiteral("Trasparente\tFDOPPIA\tFinestra doppia\t1.200\tStrutture\tBase")));
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(QStringLiteral("Opaco\tMURO\tMuro\t0.300\tStrutture\tUtente")));
    EXPECT_TRUE(t.p->txtCodiceStruttura->text().isEmpty());
    // An inside window is refused too.
    EXPECT_FALSE(t.p->CampoCodice->RilasciaTesto(
        QStringLiteral("Trasparente\tFINT\tFinestra interna\t1.000\tStrutture\tUtente")));
    EXPECT_TRUE(t.p->txtCodiceStruttura->text().isEmpty());
    // This row differs from the first refused one only in its last field, Utente instead of Base,
    // so the archive alone decides. An accepted drop also loads the component's data, with no
    // separate check of the field.
    EXPECT_TRUE(t.p->CampoCodice->RilasciaTesto(
        QStringLiteral("Trasparente\tFDOPPIA\tFinestra doppia\t1.200\tStrutture\tUtente")));
    EXPECT_EQ(t.p->txtCodiceStruttura->text(), QStringLiteral("FDOPPIA"));
    EXPECT_EQ(t.p->txtTrasmittanza->text(), Locale(1.2, "0.000"));
}

TEST(InvolucroTrasparenteDati, ControlliEMessaggi)
{
    Pagina t;
    // The focus checks below need an active window, since focusWidget() gives null when the
    // application has none.
    MostraAttiva(*t.p);
    t.Manuale();
    EXPECT_TRUE(t.p->Apply()) << t.UltimoMessaggio().toStdString();
    // Leaving the window area smaller than the glazed one, then the glazed area larger.
    t.p->txtSuperficieVetro->setText(Locale(2.5, "0.00"));
    // The box gets the focus before its text changes, so that moving on to the next control counts
    // as leaving it and starts its check: 2 is less than the 2.5 of glass.
    t.p->txtSuperficieSerramento->setFocus(Qt::TabFocusReason);
    t.p->txtSuperficieSerramento->setText(Locale(2, "0.00"));
    t.p->txtTrasmittanza->setFocus(Qt::TabFocusReason);
    // Two rounds, so that work queued by the focus change can run along with anything it queues in
    // turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.UltimoMessaggio(),
              QStringLiteral("La superficie del serramento non può essere inferiore della superficie vetrata."));
    // The focus stays where the user went; the box at fault is only marked as not valid.
    EXPECT_EQ(QApplication::focusWidget(), t.p->txtTrasmittanza);
    EXPECT_TRUE(VerificatoreCampi::NonValido(t.p->txtSuperficieSerramento));
    // An area of 3 settles the first conflict. Glass of 3.5 then breaks the same rule from the
    // other side, and the message is worded for the box being left.
    t.p->txtSuperficieSerramento->setText(Locale(3, "0.00"));
    t.p->txtSuperficieVetro->setFocus(Qt::TabFocusReason);
    t.p->txtSuperficieVetro->setText(Locale(3.5, "0.00"));
    t.p->txtFr->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.UltimoMessaggio(),
              QStringLiteral("La superficie vetrata non può essere maggiore della superficie del serramento."));
    EXPECT_EQ(QApplication::focusWidget(), t.p->txtFr);
    EXPECT_TRUE(VerificatoreCampi::NonValido(t.p->txtSuperficieVetro));
    t.p->txtSuperficieVetro->setText(Locale(2, "0.00"));
    EXPECT_TRUE(t.p->Apply());
    // Fglsh and Fr: 1 accepted, 0 refused.
    t.p->frameSchermaturePermanenti->setChecked(true);
    t.p->cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(1);
    for (CasellaNumerica* campo : {t.p->txtRiduzioneSchermatPerm_Fglsh, t.p->txtFr}) {
        campo->setText(Locale(1, "0.00"));
        EXPECT_TRUE(t.p->Apply()) << campo->objectName().toStdString();
        campo->setText(Locale(0, "0.00"));
        EXPECT_FALSE(t.p->Apply()) << campo->objectName().toStdString();
        EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, campo, 2));
        // Put back to 1 so that the next field is tested with this one valid.
        campo->setText(Locale(1, "0.00"));
    }
    // A table origin with its combos unchosen: the first of them with message 1.
    t.p->cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(0);
    EXPECT_FALSE(t.p->Apply());
    // All three curtain combos are unchosen, but only the first is reported, and it takes the
    // focus.
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbTipoTenda, 1));
    EXPECT_EQ(QApplication::focusWidget(), t.p->cmbTipoTenda);
    // ggl,n from the table but never filled: a missing table value, the origin focused.
    t.p->frameSchermaturePermanenti->setChecked(false);
    t.p->cmbOrigineGgln->setCurrentIndex(0);
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(), StandardDi(*t.p, t.p->cmbTipoVetro, 1));
    t.p->cmbTipoVetro->setCurrentIndex(1);
    // Choosing the type has filled the box, so it is emptied by hand to get a complete choice
    // without a value.
    t.p->txtggl->clear();
    EXPECT_FALSE(t.p->Apply());
    EXPECT_EQ(t.UltimoMessaggio(), Standard(7));
    // The box is disabled while the table is the origin and cannot take the focus, so it goes to
    // the combo that governs it.
    EXPECT_EQ(QApplication::focusWidget(), t.p->cmbOrigineGgln);
}
