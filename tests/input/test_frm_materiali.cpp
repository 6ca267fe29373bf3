// The materials editor, the archive browser and the section drawing, driven
// through their widgets on small archives.

#include "supporto_input.h"

#include "app/numeri.h"
#include "components/archivio_materiali.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/materiali/frm_disegno_componente.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/materiali/frm_strumenti.h"
#include "input/ui/pannello_attivita.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace input_test;

namespace {

// Two materials that between them cover both ways of giving thermal data: LAT1 has a conductivity
// and a conductance of 0, ARIA a conductance of 5.555, a thickness of 0.00125 and a conductivity
// of 0. LAT1 stands first here although the grid has to list ARIA first, so a list that merely
// kept the document order would fail the sorting test. Both count as base rows, which the editor
// does not let a user change.
const char* kMateriali = R"(<Archivio_Materiali>
<Materiali id="LAT1"><Provenienza_Archivio>Base</Provenienza_Archivio><Descrizione>Mattone pieno</Descrizione>
<Origine_Dei_Dati>UNI</Origine_Dei_Dati><Categoria>LAT</Categoria><Colore>M</Colore><Intonaco>False</Intonaco>
<Intercapedine>False</Intercapedine><Isolante>False</Isolante><ConduttivitaRif>0.72</ConduttivitaRif>
<Maggiorazione>0</Maggiorazione><ConduttivitaCalcolo>0.72</ConduttivitaCalcolo><Conduttanza>0</Conduttanza>
<Spessore>0</Spessore><Massa_Volumica>1800</Massa_Volumica><Capacita_Termica_Specifica>840</Capacita_Termica_Specifica>
<ResVapDry>10</ResVapDry><ResVapWet>10</ResVapWet><PvaDry>0</PvaDry><PvuWet>0</PvuWet><Retino>LAT</Retino>
<Disponi_Retino>1</Disponi_Retino></Materiali>
<Materiali id="ARIA"><Provenienza_Archivio>Base</Provenienza_Archivio><Descrizione>Intercapedine</Descrizione>
<Origine_Dei_Dati>UNI</Origine_Dei_Dati><Categoria>ARI</Categoria><Colore/><Intonaco>False</Intonaco>
<Intercapedine>True</Intercapedine><Isolante>False</Isolante><ConduttivitaRif>0</ConduttivitaRif>
<Maggiorazione>0</Maggiorazione><ConduttivitaCalcolo>0</ConduttivitaCalcolo><Conduttanza>5.555</Conduttanza>
<Spessore>0.00125</Spessore><Massa_Volumica>1.2</Massa_Volumica><Capacita_Termica_Specifica>1000</Capacita_Termica_Specifica>
<ResVapDry>0</ResVapDry><ResVapWet>0</ResVapWet><PvaDry>187.52</PvaDry><PvuWet>187.52</PvuWet><Retino>ARI</Retino>
<Disponi_Retino>0</Disponi_Retino></Materiali>
</Archivio_Materiali>)";

// The order matters: CompilaNuovo picks index 0 of the category combo and the save test expects
// "LAT" from it, so a category put in front of Laterizi would change what is stored.
const char* kCategorie = R"(<Categorie>
<Categoria><Codice>LAT</Codice><Descrizione>Laterizi</Descrizione></Categoria>
<Categoria><Codice>ARI</Codice><Descrizione>Aria</Descrizione></Categoria>
</Categorie>)";

// Three hatches for three outcomes of loading a picture: lat.png is a real image, manca.png is
// never written to disk, and rotto.png exists but holds plain text. Laterizi's hatch comes first
// because CompilaNuovo selects index 0 here too.
const char* kRetini = R"(<Retini>
<Retino><Codice>LAT</Codice><Descrizione>Laterizio</Descrizione><Percorso_Immagine>lat.png</Percorso_Immagine></Retino>
<Retino><Codice>ARI</Codice><Descrizione>Aria</Descrizione><Percorso_Immagine>manca.png</Percorso_Immagine></Retino>
<Retino><Codice>ROT</Codice><Descrizione>Rotto</Descrizione><Percorso_Immagine>rotto.png</Percorso_Immagine></Retino>
</Retini>)";

// The archives and the picture folder a test works on. Each test builds its own, so materials
// saved or deleted in one do not show up in another. Declare it before the Editor or browser that
// uses it: locals are destroyed in reverse order, so the widgets go while the context they refer
// to still exists.
struct Ambiente
{
    // The member prova is declared further down but is already constructed when this body runs, so
    // its context and its temporary folder can be filled here.
    Ambiente()
    {
        ContestoApplicazione& c = *prova;
        c.DocMateriali = XmlNode::NuovoDocumento();
        c.DocMateriali.LoadXml(QString::fromUtf8(kMateriali));
        c.DocCategorie = XmlNode::NuovoDocumento();
        c.DocCategorie.LoadXml(QString::fromUtf8(kCategorie));
        c.DocRetinoMateriali = XmlNode::NuovoDocumento();
        c.DocRetinoMateriali.LoadXml(QString::fromUtf8(kRetini));
        // The user archive starts with a root and no children, so the tests can read
        // GetNumChildren as the number of materials they saved themselves.
        c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
        // The pictures written below go into this same folder, because the archive gives only bare
        // file names such as lat.png.
        c.CartellaImmagini = prova.cartella.path();
        // A black picture 40 x 20, and a file that is no picture.
        QImage figura(40, 20, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it has to be filled before it is saved. Solid
        // black lets a single pixel tell a drawn hatch from the white background.
        figura.fill(Qt::black);
        figura.save(prova.cartella.filePath(QStringLiteral("lat.png")));
        // The text is flushed to disk when this QFile is destroyed at the end of the constructor,
        // so the file is complete before a test reads it.
        QFile rotto(prova.cartella.filePath(QStringLiteral("rotto.png")));
        rotto.open(QIODevice::WriteOnly);
        rotto.write("non e' una figura");
    }
    ContestoProva prova;
};

// The editor with the callbacks of the main window recorded.
struct Editor
{
    // The callbacks are set after the page is built, so the counters start at 0 and leave out
    // whatever the page does while it is being constructed. The lambdas hold this, so an Editor
    // has to stay where it was created.
    explicit Editor(ContestoApplicazione& c) : pagina(c)
    {
        pagina.ArchivioModificato = [this] { ++archivioModificato; };
        pagina.AggiornaStrumentiMateriali = [this] { ++browserAggiornato; };
        pagina.resize(1000, 800);
    }
    frmMateriali pagina;
    int archivioModificato = 0;
    int browserAggiornato = 0;
};

// Finds the row by scanning the code column from the top and returns -1 when no row has the code.
// Look a row up again after a save, a deletion or a search, since the list is ordered by code and
// indexes move: saving ISO1 between ARIA and LAT1 pushes LAT1 from row 1 to row 2.
int RigaDi(const frmMateriali& p, const QString& codice)
{
    for (int r = 0; r < p.NumeroRighe(); ++r)
        if (p.Cella(r, frmMateriali::cCodice) == codice)
            return r;
    return -1;
}

// Fills the form with values that pass validation, so a test can then spoil or change a single
// field. It leaves the data mode, the conductance and the thickness alone; a test that needs those
// sets them after this call. The combo indexes are tied to stored values: category 0 is saved as
// "LAT", colour 2 as "C", hatch 0 as "LAT" and layout 1 as "1".
void CompilaNuovo(frmMateriali& p, const QString& codice)
{
    p.txtCodice->setText(codice);
    p.txtDescrizione->setText(QStringLiteral("Isolante di prova"));
    p.txtOrigineDati->setText(QStringLiteral("Scheda tecnica"));
    p.cbocategoria->setCurrentIndex(0);
    p.cbocolore->setCurrentIndex(2);
    p.chkISO->setChecked(true);
    // Decimals go through Locale so that the text has the form the boxes themselves use. With the
    // increase of 10 set next, 0.8 gives a useful conductivity of 0.8 x 1.10 = 0.88.
    p.txtConduttivitaRif->setText(Locale(0.8, "0.0"));
    p.txtMaggiorazione->setText(QStringLiteral("10"));
    p.txtMassaVol->setText(QStringLiteral("30"));
    p.txtCapacitaTermSpec->setText(QStringLiteral("1400"));
    p.txtResVaporeMu->setText(QStringLiteral("60"));
    p.cboCategoriaRetino->setCurrentIndex(0);
    p.cboDisponiRetino->setCurrentIndex(1);
}

// Checks the form for a base material of each kind. The first row is already loaded when the page
// opens, so the ARIA values are read without selecting anything; LAT1 is then selected by hand.
TEST(frmMateriali, ElencoOrdinatoEComandiPerArchivio)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    // An assertion rather than an expectation, because the cells read below exist only if both
    // rows are there.
    ASSERT_EQ(p.NumeroRighe(), 2);
    EXPECT_EQ(p.Cella(0, frmMateriali::cCodice), u"ARIA");
    EXPECT_EQ(p.Cella(1, frmMateriali::cCodice), u"LAT1");
    EXPECT_EQ(p.Cella(0, frmMateriali::cArchivio), u"Base");
    EXPECT_EQ(p.rptMateriali->verticalHeader()->defaultSectionSize(), 19);
    // A conductance material shows its conductance and five decimals of thickness.
    EXPECT_EQ(p.Cella(0, frmMateriali::cSpessore), Locale(0.00125, "0.00000"));
    // Index 1 of this combo is the conductance mode and index 0 the conductivity mode, which is
    // why it reads 0 once LAT1 is selected.
    EXPECT_EQ(p.cboDatiDisponibili->currentIndex(), 1);
    EXPECT_EQ(p.txtSpessore->text(), Locale(0.00125, "0.00000"));
    EXPECT_EQ(p.txtConduttanza->text(), Locale(5.555, "0.000"));
    // ARIA has both vapour resistances at 0 and its permeabilities at 187.52, so the vapour combo
    // moves to its second entry as well.
    EXPECT_EQ(p.CboDatiDisponibiliMu->currentIndex(), 1);
    EXPECT_EQ(p.cbocategoria->TestoCorrente(), u"Aria");
    // Base rows are read only, but can be copied.
    EXPECT_FALSE(p.PBSalva->isEnabled());
    EXPECT_FALSE(p.PBRipristina->isEnabled());
    EXPECT_FALSE(p.btnGrid->Abilitato(PannelloAttivita::Elimina));
    EXPECT_TRUE(p.btnGrid->Abilitato(PannelloAttivita::Duplica));
    p.SelezionaRiga(1);
    EXPECT_EQ(p.txtCodice->text(), u"LAT1");
    EXPECT_EQ(p.cboDatiDisponibili->currentIndex(), 0);
    EXPECT_EQ(p.txtConduttivitaRif->text(), Locale(0.72, "0.000"));
    EXPECT_EQ(p.txtResVaporeMu->text(), u"10");
    // Index 1 stands for the "M" stored in LAT1, just as index 2 is saved as "C" for a new
    // material.
    EXPECT_EQ(p.cbocolore->currentIndex(), 1);
    EXPECT_EQ(p.cboCategoriaRetino->TestoCorrente(), u"Laterizio");
    EXPECT_EQ(p.cboDisponiRetino->currentIndex(), 1);
}

// Follows a new material from the blank row to the user archive, then checks the stored element,
// the notices to the main window and the refusal of codes already taken.
TEST(frmMateriali, NuovoMaterialeSalvatoNellArchivioUtente)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.Aggiungi();
    ASSERT_EQ(p.NumeroRighe(), 3);
    EXPECT_TRUE(p.PBSalva->isEnabled());
    // The new row has no stored material behind it yet, so there is nothing to copy. The command
    // comes back after the save.
    EXPECT_FALSE(p.btnGrid->Abilitato(PannelloAttivita::Duplica));
    // The spaces and the lower case are deliberate: the material has to be found below as "ISO1",
    // so the code is normalised before it is stored.
    CompilaNuovo(p, QStringLiteral("  iso1 "));
    p.PBSalva_Click();
    // On failure the text after the stream operator lists every recorded message, which shows
    // which field check stopped the save.
    EXPECT_TRUE(a.prova.messaggi.Testi(TipoMessaggio::Errore).isEmpty()) << a.prova.messaggi.Testi().join('|').toStdString();
    const XmlNode m = mArchivioMateriali::CercaInArchivio(a.prova.contesto->DocMaterialiUtente, QStringLiteral("ISO1"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Categoria")), u"LAT");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Colore")), u"C");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Isolante")), u"True");
    // The archive keeps a point as decimal separator whatever the boxes show. The reference is
    // stored as "0.8", while the derived value 0.8 x 1.10 is stored with three decimals as
    // "0.880".
    EXPECT_EQ(m.GetChildContent(QStringLiteral("ConduttivitaRif")), u"0.8");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("ConduttivitaCalcolo")), u"0.880");
    // In conductivity mode the conductance is stored as 0, mirroring what happens to the
    // conductivity in conductance mode.
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Conduttanza")), u"0");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("ResVapWet")), u"60");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("PvaDry")), u"0");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Retino")), u"LAT");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Disponi_Retino")), u"1");
    EXPECT_TRUE(p.ModificatoXMLMateriali);
    // One save gives exactly one notice of each kind, so a second signal from the same click would
    // fail here.
    EXPECT_EQ(e.archivioModificato, 1);
    EXPECT_EQ(e.browserAggiornato, 1);
    const int r = RigaDi(p, QStringLiteral("ISO1"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(p.Cella(r, frmMateriali::cArchivio), u"Utente");
    EXPECT_TRUE(p.btnGrid->Abilitato(PannelloAttivita::Duplica));

    // A second new material with a code of either archive is refused.
    for (const char* codice : {"ISO1", "LAT1"}) {
        // Each pass starts a new material while the previous one may still be pending after its
        // refusal. ISO1 collides with the user archive and LAT1 with the base archive, and each
        // has its own message.
        p.Aggiungi();
        CompilaNuovo(p, QString::fromLatin1(codice));
        p.PBSalva_Click();
    }
    EXPECT_TRUE(a.prova.messaggi.Contiene(QStringLiteral("Codice materiale già esistente nell'archivio utente!"),
                                          TipoMessaggio::Errore));
    EXPECT_TRUE(a.prova.messaggi.Contiene(QStringLiteral("Codice materiale già esistente nell'archivio base!"),
                                          TipoMessaggio::Errore));
    // Still only ISO1: a refused save leaves no partial element behind.
    EXPECT_EQ(a.prova.contesto->DocMaterialiUtente.GetNumChildren(), 1);
}

// Runs the field checks one by one through the validator, then the check of the whole form.
TEST(frmMateriali, ControlliDeiCampi)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.Aggiungi();
    CompilaNuovo(p, QStringLiteral("X1"));
    // Mind the direction of the results: ValidateField returns true when the field is refused,
    // whereas ValidateForm, used at the end of this test, returns true when the form is
    // acceptable.
    VerificatoreCampi& v = p.Verificatore();

    // codice selects the standard message expected for a refusal. It is not read for accepted
    // values, which therefore carry 0.
    struct Caso { CasellaNumerica* campo; double valore; bool rifiutato; int codice; };
    // The upper limits are inclusive: 9999 passes and 9999.5 is refused, 500 passes and 500.5 is
    // refused. The useful conductivity of 0 fails from below and so expects message 1 instead of
    // 2.
    const Caso casi[] = {
        {p.txtConduttivitaRif, 9999, false, 0},
        {p.txtConduttivitaRif, 9999.5, true, 2},
        {p.txtMaggiorazione, 500, false, 0},
        {p.txtMaggiorazione, 500.5, true, 2},
        {p.txtConduttivitaUtile, 0, true, 1},
    };
    for (const Caso& c : casi) {
        // Refilling the form wipes the value left by the previous case, such as the refused
        // 9999.5.
        CompilaNuovo(p, QStringLiteral("X1"));
        // With a reference present the useful conductivity is computed, so a 0 put there would not
        // stay the value under test. The reference is therefore cleared before the field of the
        // case is set; in the reverse order the cases on the reference itself would lose their
        // value.
        p.txtConduttivitaRif->setText(QStringLiteral("0"));
        c.campo->setText(Locale(c.valore, "0.0"));
        // Cleared after the fields are set, so that only messages raised by the validation below
        // are counted for this case.
        a.prova.messaggi.ClearReportlist();
        EXPECT_EQ(v.ValidateField(c.campo), c.rifiutato) << c.valore;
        if (c.rifiutato)
            EXPECT_TRUE(a.prova.messaggi.Contiene(StandardDi(p, c.campo, c.codice), TipoMessaggio::Errore)) << c.valore;
    }
    // Under "Conduttanza" the conductivity boxes are not tested.
    p.cboDatiDisponibili->setCurrentIndex(1);
    // The same 0 was refused in the table above; the data mode alone makes the difference.
    p.txtConduttivitaUtile->setText(QStringLiteral("0"));
    EXPECT_FALSE(v.ValidateField(p.txtConduttivitaUtile));
    p.txtConduttanza->setText(QStringLiteral("0"));
    EXPECT_TRUE(v.ValidateField(p.txtConduttanza));
    p.cboDatiDisponibili->setCurrentIndex(0);

    // The useful conductivity follows the reference and the increase.
    p.txtConduttivitaRif->setText(Locale(0.8, "0.0"));
    // 0.8 raised by 10 per cent is 0.88, shown with three decimals once the increase has been
    // validated.
    p.txtMaggiorazione->setText(QStringLiteral("10"));
    EXPECT_FALSE(v.ValidateField(p.txtMaggiorazione));
    EXPECT_EQ(p.txtConduttivitaUtile->text(), Locale(0.88, "0.000"));

    // Code rules: trimmed and upper-cased; reserved starts refused.
    p.txtCodice->setText(QStringLiteral(" ab "));
    EXPECT_FALSE(v.ValidateField(p.txtCodice));
    EXPECT_EQ(p.txtCodice->text(), u"AB");
    // This is the form of code that Duplica generates for its copies, so a user may not keep or
    // type it as a final code.
    p.txtCodice->setText(QStringLiteral("---(001)"));
    EXPECT_TRUE(v.ValidateField(p.txtCodice));
    p.txtCodice->setText(QStringLiteral("#A"));
    EXPECT_TRUE(v.ValidateField(p.txtCodice));
    EXPECT_TRUE(a.prova.messaggi.Contiene(QStringLiteral("Il codice materiale non può iniziare con \"#\"!"),
                                          TipoMessaggio::Errore));

    // The whole form stops at the first empty field: one message.
    p.txtCodice->setText(QStringLiteral("AB"));
    p.txtDescrizione->clear();
    // A second bad field on purpose: with the description empty and the mass at 0, a form check
    // that went on after the first failure would report more than one message.
    p.txtMassaVol->setText(QStringLiteral("0"));
    a.prova.messaggi.ClearReportlist();
    EXPECT_FALSE(p.ValidateForm());
    EXPECT_EQ(a.prova.messaggi.Numero(), 1);
}

// The colour for the solar radiation may stay unchosen, as the base archive's
// materials have none (the absorption factor is then typed in the components
// editor); a conductivity below the physical minimum is refused by name.
TEST(frmMateriali, ColoreFacoltativoEConduttivitaFisica)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.resize(1000, 800);
    // Validation on leaving a field depends on real focus changes, which need a window that is
    // shown and active.
    MostraAttiva(p);
    p.Aggiungi();
    CompilaNuovo(p, QStringLiteral("SENZACOL"));
    // Has to follow CompilaNuovo, which selects a colour.
    p.cbocolore->AzzeraSelezione();
    // Types as a user would: selecting everything makes the keys replace the old value, and Tab
    // leaves the field, which triggers its check. The event loop is then run so that anything
    // queued by the focus change is finished before the messages are read.
    const auto digita = [](QLineEdit* campo, const QString& testo) {
        campo->setFocus(Qt::MouseFocusReason);
        campo->selectAll();
        QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    struct Caso
    {
        double lambda;
        bool rifiutato;
    };
    // One value below the minimum, one exactly on it and one ordinary. The order counts: 0.035 is
    // typed last, so it is the value still in the box when the form is saved below.
    for (const Caso& c : {Caso{0.0005, true}, Caso{0.001, false}, Caso{0.035, false}}) {
        SCOPED_TRACE(c.lambda);
        a.prova.messaggi.ClearReportlist();
        digita(p.txtConduttivitaRif, Locale(c.lambda, "0.0000"));
        const QList<QString> errori = a.prova.messaggi.Testi(TipoMessaggio::Errore);
        if (c.rifiutato) {
            // Stops the test if the list is empty, since first() needs an element.
            ASSERT_EQ(errori.size(), 1);
            EXPECT_TRUE(errori.first().contains(QStringLiteral("il minimo ammesso è 0,001 W/(m·K)")))
                << errori.first().toStdString();
            // A refused value does not trap the user in the field: the focus moves on and the
            // field is only marked as invalid.
            EXPECT_NE(QApplication::focusWidget(), p.txtConduttivitaRif);
            EXPECT_TRUE(VerificatoreCampi::NonValido(p.txtConduttivitaRif));
        } else {
            EXPECT_EQ(errori, QList<QString>{});
        }
    }
    a.prova.messaggi.ClearReportlist();
    p.PBSalva_Click();
    EXPECT_EQ(a.prova.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{});
    const XmlNode m = mArchivioMateriali::CercaInArchivio(a.prova.contesto->DocMaterialiUtente, QStringLiteral("SENZACOL"));
    ASSERT_TRUE(m);
    // The element is stored with an empty colour, and an empty string compares equal to QString().
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Colore")), QString());
    // Compared as a number, so the test does not depend on how many decimals are written to the
    // archive.
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumero(m.GetChildContent(QStringLiteral("ConduttivitaRif"))), 0.035);
}

// The useful conductivity computed from the reference takes no keys (a typed
// value would be put back); without a reference it is typed and kept.
TEST(frmMateriali, ConduttivitaUtileCalcolataNonSiDigita)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    // Key events and focus need an exposed window, hence the wait before anything is typed.
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    p.Aggiungi();
    CompilaNuovo(p, QStringLiteral("X2"));
    // CompilaNuovo has set a reference of 0.8, so the useful value is derived and the box is
    // locked.
    ASSERT_TRUE(p.txtConduttivitaUtile->isReadOnly());
    const QString calcolata = p.txtConduttivitaUtile->text();
    p.txtConduttivitaUtile->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p.txtConduttivitaUtile, QStringLiteral("5"));
    EXPECT_EQ(p.txtConduttivitaUtile->text(), calcolata);
    // The locked box has to explain itself, so a tooltip is required; its wording is left open.
    EXPECT_FALSE(p.txtConduttivitaUtile->toolTip().isEmpty());

    // No reference: the useful value is the user's.
    p.txtConduttivitaRif->setFocus(Qt::TabFocusReason);
    // The reference is emptied with keys rather than setText, because a QLineEdit emits textEdited
    // only for changes made by the user.
    QTest::keyClick(p.txtConduttivitaRif, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(p.txtConduttivitaRif, Qt::Key_Backspace);
    // The box unlocks as soon as the reference is empty, before the focus has left the reference.
    EXPECT_FALSE(p.txtConduttivitaUtile->isReadOnly());
    p.txtConduttivitaUtile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.txtConduttivitaUtile, Qt::Key_A, Qt::ControlModifier);
    // The select-all before this makes the typed digits replace the old computed value instead of
    // being added to it.
    QTest::keyClicks(p.txtConduttivitaUtile, Locale(0.045, "0.000"));
    QTest::keyClick(p.txtConduttivitaUtile, Qt::Key_Tab);
    EXPECT_EQ(p.txtConduttivitaUtile->text(), Locale(0.045, "0.000"));
}

// Thickness needs five decimals both in the archive and in the grid: with three, 0.00125 would
// come back as 0.001.
TEST(frmMateriali, SpessoreConCinqueDecimaliDopoIlSalvataggio)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.Aggiungi();
    CompilaNuovo(p, QStringLiteral("SP1"));
    // CompilaNuovo has just put 0.8 in the reference conductivity. Changing to conductance mode
    // makes that entry irrelevant, and the save stores it as 0, as checked below.
    p.cboDatiDisponibili->setCurrentIndex(1);
    p.txtConduttanza->setText(Locale(5.5, "0.0"));
    p.txtSpessore->setText(Locale(0.00125, "0.00000"));
    p.PBSalva_Click();
    const XmlNode m = mArchivioMateriali::CercaInArchivio(a.prova.contesto->DocMaterialiUtente, QStringLiteral("SP1"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m.GetChildContent(QStringLiteral("Spessore")), u"0.00125");
    EXPECT_EQ(m.GetChildContent(QStringLiteral("ConduttivitaRif")), u"0");
    const int r = RigaDi(p, QStringLiteral("SP1"));
    EXPECT_EQ(p.Cella(r, frmMateriali::cSpessore), Locale(0.00125, "0.00000"));
}

// Copies a base material, copies the copy, then deletes one of the two. A duplicate is written to
// the user archive at once, with no click on OK.
TEST(frmMateriali, DuplicaEdElimina)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.SelezionaRiga(RigaDi(p, QStringLiteral("LAT1")));
    p.Duplica();
    XmlNode copia = mArchivioMateriali::CercaInArchivio(a.prova.contesto->DocMaterialiUtente, QStringLiteral("---(001)"));
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia.GetChildContent(QStringLiteral("Provenienza_Archivio")), u"Utente");
    // The copy becomes the current row, so the next command acts on it and not on LAT1.
    EXPECT_EQ(p.txtCodice->text(), u"---(001)");
    EXPECT_EQ(p.Cella(p.RigaCorrente(), frmMateriali::cArchivio), u"Utente");
    EXPECT_EQ(e.browserAggiornato, 1);
    // The row being copied is now ---(001), yet the result is ---(002): the number moves to the
    // next free one instead of being appended to the copied code.
    p.Duplica();
    EXPECT_TRUE(mArchivioMateriali::CercaInArchivio(a.prova.contesto->DocMaterialiUtente, QStringLiteral("---(002)")));

    // Deleting asks first; "Annulla" keeps everything.
    a.prova.dialoghi.Si = false;
    // The scripted answer is no, so both copies must survive.
    p.Elimina();
    EXPECT_EQ(a.prova.contesto->DocMaterialiUtente.GetNumChildren(), 2);
    a.prova.dialoghi.Si = true;
    // Taken just before the deletion, so the check is on a difference of one row and not on a
    // fixed total.
    const int prima = p.NumeroRighe();
    p.Elimina();
    EXPECT_EQ(a.prova.contesto->DocMaterialiUtente.GetNumChildren(), 1);
    EXPECT_EQ(p.NumeroRighe(), prima - 1);
}

TEST(frmMateriali, EliminandoLUltimoRecordNessunaRigaEIlPannelloPerUnNuovo)
{
    Ambiente a;
    // The base archive is emptied and the one user material inserted before the Editor exists,
    // because the page fills its list when it is constructed.
    a.prova.contesto->DocMateriali = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
    // XmlNode acts as a handle to the document, not as a copy of it: the deletions and saves made
    // through the page are seen through this variable.
    XmlNode utente = a.prova.contesto->DocMaterialiUtente;
    DatiMateriale d;
    d.Descrizione = QStringLiteral("Unico");
    mArchivioMateriali::InserisciMateriale(utente, QStringLiteral("U1"), d);
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    ASSERT_EQ(p.NumeroRighe(), 1);
    p.Elimina();
    EXPECT_EQ(utente.GetNumChildren(), 0);
    // No row that is not a material: the panel is blank and closed, OK
    // greyed, until "Aggiungi" opens it for a new one.
    EXPECT_EQ(p.NumeroRighe(), 0);
    EXPECT_TRUE(p.txtCodice->text().isEmpty());
    EXPECT_FALSE(p.txtCodice->isEnabled());
    EXPECT_FALSE(p.PBSalva->isEnabled());
    AggiungiSeVuoto(p);
    EXPECT_TRUE(p.PBSalva->isEnabled());
    CompilaNuovo(p, QStringLiteral("U2"));
    p.PBSalva_Click();
    EXPECT_TRUE(mArchivioMateriali::CercaInArchivio(utente, QStringLiteral("U2")));
    ASSERT_EQ(p.NumeroRighe(), 1);
    EXPECT_EQ(p.Cella(0, frmMateriali::cCodice), u"U2");
    // The blank row becomes the row of the saved material, so the list ends with one row and not
    // with two.
    EXPECT_EQ(p.RigaCorrente(), 0);
}

// "Aggiungi" twice makes one blank row, not two; left blank for another row
// it goes, and the user archive never gets an element for it.
TEST(frmMateriali, RigaAggiuntaELasciataVuotaSparisce)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    // Two rows here, so the blank one gets index 2: it is appended at the end and not sorted in,
    // as it has no code yet.
    const int righe = p.NumeroRighe();
    ASSERT_GT(righe, 0);
    p.Aggiungi();
    p.Aggiungi();
    ASSERT_EQ(p.NumeroRighe(), righe + 1);
    EXPECT_EQ(p.RigaCorrente(), righe);
    EXPECT_TRUE(p.Cella(righe, frmMateriali::cCodice).isEmpty());
    p.SelezionaRiga(0);
    // Runs pending events before counting, so a removal that is queued rather than immediate is
    // also finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.NumeroRighe(), righe);
    EXPECT_EQ(p.RigaCorrente(), 0);
    for (int r = 0; r < p.NumeroRighe(); ++r)
        EXPECT_FALSE(p.Cella(r, frmMateriali::cCodice).isEmpty()) << r;
    EXPECT_EQ(a.prova.contesto->DocMaterialiUtente.GetNumChildren(), 0);
    // Adding and abandoning a row is not a change to the archive, so the main window is not told
    // of one.
    EXPECT_EQ(e.archivioModificato, 0);
}

// A user material edited and not saved, then another row: the edit is
// stored through OK, nothing asked (keys typed on would answer a question).
TEST(frmMateriali, ModificheNonSalvateConfermatePrimaDiCambiareRiga)
{
    Ambiente a;
    XmlNode utente = a.prova.contesto->DocMaterialiUtente;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.Aggiungi();
    CompilaNuovo(p, QStringLiteral("U1"));
    p.PBSalva_Click();
    ASSERT_TRUE(mArchivioMateriali::CercaInArchivio(utente, QStringLiteral("U1")));
    // The first save has already counted as a change; the reset lets the last check count only the
    // save made by changing row.
    e.archivioModificato = 0;
    p.SelezionaRiga(RigaDi(p, QStringLiteral("U1")));
    p.txtDescrizione->setText(QStringLiteral("Seconda"));
    // setText on a line edit does not emit textEdited, so the signal is sent by hand to have the
    // form count the change as a user's edit.
    emit p.txtDescrizione->textEdited(QStringLiteral("Seconda"));
    ASSERT_TRUE(p.FormModificato());

    // Leaving the row is the action under test: the edit has to be saved first and the form then
    // loaded with LAT1.
    p.SelezionaRiga(RigaDi(p, QStringLiteral("LAT1")));
    EXPECT_EQ(p.txtCodice->text(), u"LAT1");
    // U1 is the only material in the user archive, so the first child with this tag is the edited
    // one.
    EXPECT_EQ(utente.GetChildWithTag(QStringLiteral("Materiali")).GetChildContent(QStringLiteral("Descrizione")), u"Seconda");
    EXPECT_FALSE(p.FormModificato());
    EXPECT_EQ(e.archivioModificato, 1);
}

// The search filters on each change of the text, also one made by the program, and loads the first
// match into the form. "MATTONE" finds LAT1 through its description "Mattone pieno".
TEST(frmMateriali, RicercaSenzaDistinzioneDiMaiuscole)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.txtCerca->setText(QStringLiteral("MATTONE"));
    ASSERT_EQ(p.NumeroRighe(), 1);
    EXPECT_EQ(p.txtCodice->text(), u"LAT1");
    EXPECT_TRUE(p.PbIcs->isEnabled());
    p.txtCerca->setText(QStringLiteral("nessuno"));
    EXPECT_EQ(p.NumeroRighe(), 0);
    EXPECT_FALSE(p.PBSalva->isEnabled());
    // Leaving the search box while nothing matches clears the filter, so both rows return and the
    // user is not left with an empty list.
    emit p.txtCerca->editingFinished();
    EXPECT_TRUE(p.txtCerca->text().isEmpty());
    EXPECT_EQ(p.NumeroRighe(), 2);
}

TEST(frmMateriali, ConduttivitaDallaTrasmittanza)
{
    Ambiente a;
    Editor e(*a.prova);
    frmMateriali& p = e.pagina;
    p.Aggiungi();
    p.txtMaggiorazione->setText(QStringLiteral("10"));
    // Stands in for the transmittance dialog: it writes its result into v and returns true when
    // the user confirms.
    p.ConduttivitaDaTrasmittanza = [](float& v) {
        v = 0.0345f;
        return true;
    };
    p.PbTrasmittanza_Click();
    EXPECT_EQ(p.txtConduttivitaRif->text(), Locale(0.0345, "0.0000"));
    // 0.0345 x 1.10 = 0.03795, which becomes 0.038 with three decimals, while the reference keeps
    // four.
    EXPECT_EQ(p.txtConduttivitaUtile->text(), Locale(0.038, "0.000"));
    // A cancelled dialog returns false, and the reference must keep the value it had.
    p.ConduttivitaDaTrasmittanza = [](float&) { return false; };
    p.txtConduttivitaRif->setText(QStringLiteral("1"));
    p.PbTrasmittanza_Click();
    EXPECT_EQ(p.txtConduttivitaRif->text(), u"1");
}

TEST(frmMateriali, AnteprimaDelRetino)
{
    // A wide picture tiled: one tile row as wide as the area, the picture at its
    // own size in its top left corner, white elsewhere.
    QImage figura(20, 10, QImage::Format_RGB32);
    // Black on a white target, so each pixel read below tells whether the picture reached it: (5,
    // 5) lies inside the 20 x 10 picture and (30, 5) to the right of it.
    figura.fill(Qt::black);
    QImage d(500, 350, QImage::Format_RGB32);
    d.fill(Qt::white);
    AnteprimaRetino::DisponiRetino(figura, 1, d);
    EXPECT_EQ(d.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(d.pixel(30, 5), qRgb(255, 255, 255));
    // Stretched: the whole area.
    d.fill(Qt::white);
    AnteprimaRetino::DisponiRetino(figura, 0, d);
    // The last pixel of the 500 x 350 area, reached only if the picture is scaled in both
    // directions.
    EXPECT_EQ(d.pixel(499, 349), qRgb(0, 0, 0));
    // No picture: nothing painted.
    d.fill(Qt::white);
    AnteprimaRetino::DisponiRetino(QImage(), 1, d);
    EXPECT_EQ(d.pixel(0, 0), qRgb(255, 255, 255));

    // A missing or unreadable hatch file leaves the preview white.
    Ambiente a;
    Editor e(*a.prova);
    // "Aria" names a file that does not exist and "Rotto" one that cannot be decoded, so both ways
    // of failing are covered.
    for (const char* retino : {"Aria", "Rotto"}) {
        e.pagina.cboCategoriaRetino->ImpostaTesto(QString::fromLatin1(retino));
        EXPECT_EQ(e.pagina.vd->Immagine().pixel(10, 10), qRgb(255, 255, 255)) << retino;
    }
    // Choosing a good hatch afterwards shows that the white result came from the bad files and not
    // from a preview that never draws.
    e.pagina.cboCategoriaRetino->ImpostaTesto(QStringLiteral("Laterizio"));
    EXPECT_EQ(e.pagina.vd->Immagine().pixel(1, 1), qRgb(0, 0, 0));
}

// --- Section drawing ----------------------------------------------------------------------

TEST(frmDisegnoComponente, RiempimentoDelleBande)
{
    // 100 x 50 tiled into a floor band of 240 x 20: no row, the band stays white.
    QImage figura(100, 50, QImage::Format_RGB32);
    figura.fill(Qt::black);
    QImage banda(240, 20, QImage::Format_RGB32);
    banda.fill(Qt::white);
    // The fourth argument is false for a floor band and true for a wall band. One tile would be 50
    // high, more than the 20 available, so no whole row fits.
    frmDisegnoComponente::DisponiRetino(figura, 1, banda, false, QStringLiteral("LAT"));
    EXPECT_EQ(banda.pixel(0, 0), qRgb(255, 255, 255));

    // 40 x 80 into a wall band of 30 x 180: its top left 30 x 80, white below.
    figura = QImage(40, 80, QImage::Format_RGB32);
    figura.fill(Qt::black);
    banda = QImage(30, 180, QImage::Format_RGB32);
    banda.fill(Qt::white);
    frmDisegnoComponente::DisponiRetino(figura, 3, banda, true, QStringLiteral("LAT"));
    // The last pixel of the 30 x 80 part that is copied; the check after it reads the first row
    // below, at y = 80. The picture is cut to the width of the band, not scaled.
    EXPECT_EQ(banda.pixel(29, 79), qRgb(0, 0, 0));
    EXPECT_EQ(banda.pixel(0, 80), qRgb(255, 255, 255));

    // Layout 0 in a floor band: transposed, not scaled; the solid hatches stretched.
    figura = QImage(10, 30, QImage::Format_RGB32);
    figura.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the picture is no longer being
    // painted on when it is read below.
    QPainter(&figura).fillRect(0, 0, 10, 5, Qt::black);   // a black strip on top
    banda = QImage(60, 20, QImage::Format_RGB32);
    banda.fill(Qt::white);
    // Transposing turns 10 x 30 into 30 x 10, and the black rows 0 to 4 into black columns 0 to 4.
    // So (2, 8) falls in the strip and (8, 2) beside it.
    frmDisegnoComponente::DisponiRetino(figura, 0, banda, false, QStringLiteral("LAT"));
    EXPECT_EQ(banda.pixel(2, 8), qRgb(0, 0, 0));       // the strip now runs down the left
    EXPECT_EQ(banda.pixel(8, 2), qRgb(255, 255, 255));
    banda.fill(Qt::white);
    // Stretched from 10 x 30 to 60 x 20, the 5 black rows become about 3.3 rows across the full
    // width, so (50, 2) is black. A transposed picture only 30 wide would have left that pixel
    // white.
    frmDisegnoComponente::DisponiRetino(figura, 0, banda, false, QStringLiteral("sol"));
    EXPECT_EQ(banda.pixel(50, 2), qRgb(0, 0, 0));      // stretched along the top
}

// Builds a component with three layers. The tests use position "1" for a wall and "5" for a
// ceiling; origin "1" means the component is described by its layers, "2" that its data are typed
// in, which gives no drawing.
XmlNode Parete(ContestoApplicazione&, const char* giacitura, const char* origine = "1")
{
    XmlNode s = XmlNode::NuovoDocumento(QStringLiteral("Struttura"));
    XmlNode dati = s.NewChild(QStringLiteral("Dati_Componente"));
    dati.NewChild(QStringLiteral("Origine_Dei_Dati")).NewChild(QStringLiteral("Codice"), QString::fromLatin1(origine));
    dati.NewChild(QStringLiteral("Giacitura")).NewChild(QStringLiteral("Codice"), QString::fromLatin1(giacitura));
    XmlNode layers = dati.NewChild(QStringLiteral("Layers"));
    // One layer for each case of the drawing: a material with a picture, one whose picture file is
    // missing, and a code found in no archive.
    const std::pair<const char*, const char*> strati[] = {{"LAT1", "0.02000"}, {"ARIA", "0.30000"}, {"NESSUNO", "0.02000"}};
    for (const auto& [codice, spessore] : strati) {
        XmlNode l = layers.NewChild(QStringLiteral("Layer"));
        l.NewChild(QStringLiteral("Codice"), QString::fromLatin1(codice));
        l.NewChild(QStringLiteral("Spessore"), QString::fromLatin1(spessore));
    }
    return s;
}

TEST(frmDisegnoComponente, ImmagineDelComponente)
{
    Ambiente a;
    ContestoApplicazione& c = *a.prova;
    // A wall: a missing hatch file (ARIA) and an unknown material stay white.
    const QString file = frmDisegnoComponente::CreaImgStratigrafia(c, Parete(c, "1"));
    ASSERT_FALSE(file.isEmpty());
    QImage img(file);
    // The image is fully loaded by the QImage constructor, so the file can go at once.
    // CreaImgStratigrafia leaves its file on disk for the caller to delete.
    QFile::remove(file);
    ASSERT_EQ(img.size(), QSize(1000, 700));
    EXPECT_EQ(img.pixel(1000 / 2, 700 / 2), qRgb(255, 255, 255));
    // The first band (LAT1, x 250..514) is a raster picture: in a wall band it stays white.
    EXPECT_EQ(img.pixel(60, 100), qRgb(255, 255, 255));
    // A ceiling draws it (stretched layout: transposed into the floor band).
    mArchivioMateriali::CercaInArchivio(c.DocMateriali, QStringLiteral("LAT1"))
        .UpdateChildContent(QStringLiteral("Disponi_Retino"), QStringLiteral("0"));
    // The layout was changed in the archive itself just above, so this second drawing picks it up
    // from the context without being told.
    const QString solaio = frmDisegnoComponente::CreaImgStratigrafia(c, Parete(c, "5"));
    QImage img2(solaio);
    QFile::remove(solaio);
    EXPECT_EQ(img2.pixel(60, 55), qRgb(0, 0, 0));
    // Entered by hand: no picture.
    EXPECT_TRUE(frmDisegnoComponente::CreaImgStratigrafia(c, Parete(c, "1", "2")).isEmpty());
}

// --- Archive browser --------------------------------------------------------------------

void Mouse(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton tasto, Qt::MouseButtons tasti)
{
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), tasto, tasti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(frmStrumenti, MaterialiRaggruppatiETrascinati)
{
    Ambiente a;
    ContestoApplicazione& c = *a.prova;
    DatiMateriale d;
    d.Descrizione = QStringLiteral("Mio");
    d.Categoria = QStringLiteral("LAT");
    mArchivioMateriali::InserisciMateriale(c.DocMaterialiUtente, QStringLiteral("U1"), d);
    // The second argument picks the content: 1 shows the materials, 2 the components, and 3 gives
    // a browser with no tabs.
    frmStrumenti browser(c, 1);
    browser.resize(400, 300);
    // The grid needs a size and a layout before visualRect can give usable positions for the mouse
    // events.
    browser.show();
    ASSERT_EQ(browser.TabTabelle->count(), 2);
    EXPECT_EQ(browser.TabTabelle->tabText(1), u"Archivio utente");
    // The cast is not checked at run time, so these tests rely on the grid using a
    // QStandardItemModel.
    auto* modello = static_cast<QStandardItemModel*>(browser.fgBase->model());
    ASSERT_EQ(modello->rowCount(), 2);   // groups "Aria" and "Laterizi"
    EXPECT_EQ(modello->item(0, 1)->text(), u"Aria");
    EXPECT_TRUE(browser.fgBase->isColumnHidden(0));
    EXPECT_TRUE(browser.fgBase->isColumnHidden(11));
    // Group rows give an empty text, so only data rows have something to drag.
    EXPECT_TRUE(browser.fgBase->RigaArchivio(modello->index(0, 1)).isEmpty());

    // A data row leaves as its 12 fields once the mouse moved more than 5 pixels.
    GrigliaArchivio* g = browser.fgBase;
    // Rows under a collapsed group have no place on the screen, and the drag below needs the real
    // position of one.
    g->expandAll();
    // The first row under group 1, "Laterizi". The parent index is taken in column 0, because that
    // is where child rows hang, although the column itself is hidden.
    const QModelIndex riga = modello->index(0, 1, modello->index(1, 0));
    const QString testo = g->RigaArchivio(riga);
    EXPECT_EQ(testo.split('\t').size(), 12);
    EXPECT_TRUE(testo.startsWith(u"Laterizi\tLAT1\tMattone pieno\t"));
    EXPECT_TRUE(testo.endsWith(u"\tMateriali"));
    QStringList trascinati;
    // Replaces the start of the drag with a recorder, so the test sees what would leave the grid
    // and how many times.
    g->AvviaTrascinamento = [&](const QString& t) { trascinati << t; };
    const QPoint p = g->visualRect(riga).center();
    QWidget* vista = g->viewport();
    Mouse(vista, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    // The distance is the sum of the two offsets: 3 + 2 = 5 does not exceed the tolerance, while 3
    // + 3 = 6 does. Measured in a straight line, the second move would be about 4.2 and would not
    // start a drag.
    Mouse(vista, QEvent::MouseMove, p + QPoint(3, 2), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(trascinati.isEmpty());
    Mouse(vista, QEvent::MouseMove, p + QPoint(3, 3), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(trascinati.size(), 1);
    EXPECT_EQ(trascinati[0], testo);
    Mouse(vista, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    // The right button never drags.
    Mouse(vista, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    Mouse(vista, QEvent::MouseMove, p + QPoint(20, 0), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(trascinati.size(), 1);
    EXPECT_FALSE(GrigliaArchivio::SuperaTolleranza({0, 0}, {5, 0}));
    EXPECT_TRUE(GrigliaArchivio::SuperaTolleranza({0, 0}, {6, 0}));

    // The user tab shows the archive as it is when reloaded.
    auto* utente = static_cast<QStandardItemModel*>(browser.fgUtente->model());
    EXPECT_EQ(utente->rowCount(), 1);
    c.DocMaterialiUtente.RemoveAllChildren();
    // Emptying the document does not refresh the grid by itself; this call does. It refills the
    // existing model, so the pointer taken above stays good.
    browser.CaricaMaterialiUtente();
    EXPECT_EQ(utente->rowCount(), 0);
}

// Gives both archives the same component, so the rows can differ only in the origin written at
// their end.
TEST(frmStrumenti, Componenti)
{
    Ambiente a;
    ContestoApplicazione& c = *a.prova;
    c.DocArchivioStrutture = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    c.DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // The loop variable is a copy, but a copy of the handle, so the children are added to the
    // documents in the context. This has to happen before the browser is built, as it loads them
    // when it is constructed.
    for (XmlNode doc : {c.DocArchivioStrutture, c.DocStruttureProgetto}) {
        XmlNode s = doc.NewChild(QStringLiteral("Struttura"));
        s.AddAttribute(QStringLiteral("id"), QStringLiteral("M1"));
        s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Muro"));
        s.NewChild(QStringLiteral("Tipo_Di_Componente")).NewChild(QStringLiteral("Descrizione"), QStringLiteral("Opaco"));
    }
    frmStrumenti browser(c, 2);
    EXPECT_EQ(browser.TabTabelle->tabText(1), u"Archivio di progetto");
    auto* base = static_cast<QStandardItemModel*>(browser.fgBase->model());
    auto* progetto = static_cast<QStandardItemModel*>(browser.fgUtente->model());
    // Components are grouped by type, so the row lies under the group "Opaco", whose name is also
    // the first field of the text.
    const QString b = browser.fgBase->RigaArchivio(base->index(0, 1, base->index(0, 0)));
    const QString u = browser.fgUtente->RigaArchivio(progetto->index(0, 1, progetto->index(0, 0)));
    EXPECT_TRUE(b.startsWith(u"Opaco\tM1\tMuro\t"));
    EXPECT_TRUE(b.endsWith(u"\tStrutture\tBase"));
    // Here the text ends with the archive as well as the kind of row: M1 exists in both archives,
    // and the code alone would not tell which one was dragged.
    EXPECT_TRUE(u.endsWith(u"\tStrutture\tUtente"));
    frmStrumenti nessuno(c, 3);
    EXPECT_EQ(nessuno.TabTabelle->count(), 0);
}

} // namespace
