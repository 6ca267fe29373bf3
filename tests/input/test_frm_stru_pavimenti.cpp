// The floor editor inside the components editor (sections by floor type,
// codes of project components and materials, checks, calculation, the floor
// inputs through the stored element), the layer fitting, the conductivity
// calculator and the archive's import/export picker.

#include "supporto_input.h"

#include "components/elemento_struttura.h"
#include "components/strumenti_strati.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "xml/percorsi_xml.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/dialoghi_strati.h"
#include "input/ui/strutture/frm_import_export_stru.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/strutture/selettore_pavimento.h"
#include "input/ui/selettore_componenti.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>

using namespace input_test;
using C = CampoPavimento;

namespace {

// Text of a number in the current locale. Typed input and expected box contents both go through
// it, so the tests pass whether the decimal separator is a comma or a point.
QString L(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Appends a component with its id, description and type, and returns the new element so that the
// caller can add the data below it. PT9 in the archive test is left without any Dati_Componente.
XmlNode Struttura(const XmlNode& doc, const char* id, const char* tipo)
{
    XmlNode s = doc.NewChild(QStringLiteral("Struttura"));
    s.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Componente ") + QString::fromLatin1(id));
    XmlNode t = s.NewChild(QStringLiteral("Tipo_Di_Componente"));
    t.NewChild(QStringLiteral("Descrizione"), QString::fromLatin1(tipo));
    return s;
}

// Builds on Struttura() and adds the position and the calculated outputs. The numbers are passed
// as the text to store, with a decimal point, not in the locale form of L(). Position 7 takes Rsi
// 0.13, every other position 0.17.
void Opaco(const XmlNode& doc, const char* id, int giacitura, const char* res, const char* u, const char* spessore)
{
    XmlNode d = Struttura(doc, id, "Opaco").NewChild(QStringLiteral("Dati_Componente"));
    d.NewChild(QStringLiteral("Giacitura")).NewChild(QStringLiteral("Codice"), QString::number(giacitura));
    XmlNode o = d.NewChild(QStringLiteral("Output"));
    o.NewChild(QStringLiteral("Rsi"), giacitura == 7 ? QStringLiteral("0.13") : QStringLiteral("0.17"));
    o.NewChild(QStringLiteral("Rse"), QStringLiteral("0.04"));
    o.NewChild(QStringLiteral("Resistenza_Materiali"), QString::fromLatin1(res));
    o.NewChild(QStringLiteral("Trasmittanza_Termica"), QString::fromLatin1(u));
    o.NewChild(QStringLiteral("Spessore"), QString::fromLatin1(spessore));
    o.NewChild(QStringLiteral("Capacita_Termica_Specifica")).NewChild(QStringLiteral("Internal"), QStringLiteral("55"));
}

// Common ground of all the tests here: a project with one floor, one wall and one bridge, a
// material archive with one insulating material, and the components page whose floor editor is
// exercised.
class EditorPavimenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XmlNode p = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        Opaco(p, "SOLAIO", 8, "2.3", "0.38", "0.45");
        // The wall has a stored resistance of 0 and a U of 0.5, which forces its resistance to be
        // worked out from U. The floor above carries its resistance, 2.3, directly.
        Opaco(p, "MURO", 7, "0", "0.5", "0.38");
        Struttura(p, "PT1", "Ponte termico").NewChild(QStringLiteral("Dati_Componente"))
            .NewChild(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.15"));
        contesto.contesto->DocStruttureProgetto = p;
        XmlNode m = XmlNode::NuovoDocumento(QStringLiteral("Materiali"));
        XmlNode eps = m.NewChild(QStringLiteral("Materiali"));
        eps.AddAttribute(QStringLiteral("id"), QStringLiteral("EPS"));
        eps.NewChild(QStringLiteral("Isolante"), QStringLiteral("True"));
        // Four decimals on purpose: the conductivity box is expected to show 0.035, so the tests
        // also see the rounding.
        eps.NewChild(QStringLiteral("ConduttivitaCalcolo"), QStringLiteral("0.0354"));
        contesto.contesto->DocMateriali = m;
        contesto.contesto->DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
        // Created only after the documents are in the context, so that the page starts from them.
        pagina.reset(new frmStrutture(*contesto, true));
        editor = dynamic_cast<frmStruPavimentiEditor*>(pagina->frmStruPav);
        // A fatal failure inside SetUp keeps the test body from running, so no test goes on with a
        // null editor.
        ASSERT_NE(editor, nullptr);
        // Stands in for the write to the grid and only counts the calls. It belongs to this
        // editor: a page built later in a test has to be given its own.
        editor->ScriviInGriglia = [this] { ++griglia; };
    }

    // Brings the page to the floor editor and then picks the floor type. The argument is the index
    // in cboTipoPavimento, 0 to 3, the same number that TipoCorrente() gives back.
    void Tipo(int tipo)
    {
        pagina->cboComponente->setCurrentIndex(3);
        pagina->cboSpeciali->setCurrentIndex(0);
        pagina->cboTipoPavimento->setCurrentIndex(tipo);
    }
    // isVisibleTo() answers whether the widget would show if the editor did, so the sections can
    // be checked without opening a window.
    bool Visibile(const QWidget* w) const { return w->isVisibleTo(editor); }
    // Writes a code and checks it at once. ValidateField() returns true when it refuses the value,
    // hence the negation: Codice() is true when the code was accepted.
    bool Codice(C campo, const char* codice)
    {
        editor->Casella(campo)->setText(QString::fromLatin1(codice));
        return !editor->ValidateField(editor->Casella(campo));
    }
    // A heated basement from the project's floor, wall and bridge.
    void Interrato()
    {
        // The type comes first because it decides which sections are in use. A failed ASSERT in
        // this helper leaves only the helper, not the test that called it.
        Tipo(2);
        editor->Casella(C::AreaPav)->setText(L(120));
        editor->Casella(C::PerimetroPav)->setText(L(44));
        ASSERT_TRUE(Codice(C::CodicePavimento, "solaio"));
        ASSERT_TRUE(Codice(C::CodiceMuroVe, "MURO"));
        // The bridge section is ticked before its code is entered; unticking it empties the code
        // and the value again, as ControlliDeiCampi shows.
        editor->fpMuroPav->setChecked(true);
        ASSERT_TRUE(Codice(C::CodicePT, "PT1"));
        editor->Casella(C::Z)->setText(L(2.5));
        editor->Casella(C::LunghezzaVE)->setText(L(44));
    }

    // Declared before the page, so it is destroyed after it: members go in reverse order and the
    // page is built on this context.
    ContestoProva contesto{true};
    std::unique_ptr<frmStrutture> pagina;
    // Points to the editor inside pagina and is valid only as long as that page. Whoever replaces
    // pagina must read it again.
    frmStruPavimentiEditor* editor = nullptr;
    int griglia = 0;
};

} // namespace

// Goes through the four floor types and compares the visible sections with a table, then checks
// the length limits of some boxes.
TEST_F(EditorPavimenti, SezioniPerTipoDiPavimento)
{
    // One row per floor type, in index order. Types 0 and 2 carry the title of a floor on the
    // ground, types 1 and 3 that of a raised floor. The wall resistance has no column because its
    // rule is simple: it is hidden for type 0 only.
    struct Atteso { bool terreno, isolamento, ricambi, aperture, lunghezza; const char* titolo; } attesi[] = {
        {false, true, false, false, false, "Dati del componente orizzontale (pavimento su terreno)"},
        {true, false, false, true, false, "Dati del componente orizzontale (solaio)"},
        {false, false, false, false, true, "Dati del componente orizzontale (pavimento su terreno)"},
        {true, false, true, false, true, "Dati del componente orizzontale (solaio)"},
    };
    for (int tipo = 0; tipo < 4; ++tipo) {
        Tipo(tipo);
        const Atteso& a = attesi[tipo];
        EXPECT_EQ(editor->TipoCorrente(), tipo);
        EXPECT_EQ(Visibile(editor->TabStrutturaORTerr), a.terreno) << tipo;
        EXPECT_EQ(Visibile(editor->TabIsoPavimenti), a.isolamento) << tipo;
        EXPECT_EQ(Visibile(editor->crnRicambi), a.ricambi) << tipo;
        EXPECT_EQ(Visibile(editor->Casella(C::AreaAperture)), a.aperture) << tipo;
        EXPECT_EQ(Visibile(editor->Casella(C::LunghezzaVE)), a.lunghezza) << tipo;
        EXPECT_EQ(Visibile(editor->Casella(C::ResParete)), tipo != 0) << tipo;
        EXPECT_EQ(editor->TabStrutturaOR->Titolo(), QString::fromUtf8(a.titolo));
    }
    // Number boxes: 5 characters for the surface resistances and the wind factor.
    EXPECT_EQ(editor->Casella(C::RsiOR)->maxLength(), 5);
    EXPECT_EQ(editor->Casella(C::CoeffVento)->maxLength(), 5);
    EXPECT_EQ(editor->Casella(C::AreaPav)->maxLength(), 9);
    EXPECT_EQ(editor->Casella(C::CodicePavimento)->maxLength(), 20);
}

// Checks that the codes of the project fill the boxes, then that the calculation uses the ground
// conductivity of the climate page.
TEST_F(EditorPavimenti, InterratoDaiComponentiDelProgetto)
{
    Interrato();
    // The values of the components, disabled while they come from the project.
    EXPECT_EQ(editor->Casella(C::CodicePavimento)->text(), QStringLiteral("SOLAIO"));
    EXPECT_EQ(editor->Casella(C::ResPavimento)->text(), L(2.3));
    EXPECT_EQ(editor->Casella(C::RsiVE)->text(), L(0.13));
    // The wall stores no resistance, so it comes from U less the surface resistances: 1/0.5 - 0.13
    // - 0.04 = 1.83.
    EXPECT_EQ(editor->Casella(C::ResParete)->text(), mGlobal::FormattaNumeroLocale(1.83, "0.000"));   // from U
    EXPECT_EQ(editor->Casella(C::SpessoreMuroVE)->text(), L(0.38));
    EXPECT_EQ(editor->Casella(C::KPt)->text(), L(0.15));
    EXPECT_FALSE(editor->Casella(C::RsiOR)->isEnabled());
    // ValidateForm() follows the same convention as ValidateField(): false means that nothing was
    // refused.
    EXPECT_FALSE(editor->ValidateForm());

    // The climate page's ground: none is an empty page (2 W/(m K)).
    editor->CalcoloPavimenti();
    EXPECT_EQ(griglia, 1);
    // The results are static, shared by all editors, so U is copied before the next calculation
    // replaces it.
    const float u2 = frmStruPavimentiEditor::RisultatiPavimentoCorrente().U;
    DatiCalcolo13370 d;
    RisultatiCalcolo13370 r;
    // The same input is calculated directly with 2 W/(m K). The two U must be identical, not just
    // close, which shows that the editor used that conductivity when no climate page was set.
    ASSERT_TRUE(mAllineamentoStrutture::CalcolaPianoInterrato(2.0f, frmStruPavimentiEditor::DatiPavimentoCorrente(), r));
    EXPECT_EQ(u2, r.U);
    EXPECT_GT(u2, 0.0f);
    PaginaDatiClimatici clima;
    clima.ConduttivitaTerreno = 1.5;
    // The function returns the address of a local page, so that page must exist whenever the
    // editor calculates.
    editor->Clima = [&clima] { return &clima; };
    editor->CalcoloPavimenti();
    // Ground that conducts less, 1.5 instead of 2, lets less heat through, so U must fall.
    EXPECT_LT(frmStruPavimentiEditor::RisultatiPavimentoCorrente().U, u2);
    (void)d;
}

// The picker buttons beside the code boxes: the project's floors, walls and
// bridges by position and kind, the insulating materials; a code picked is
// written and checked as if typed.
TEST_F(EditorPavimenti, SelettoreDeiCodici)
{
    // A new component (the one shown is never offered: see below).
    pagina->btnGrid->Clic(PannelloAttivita::Aggiungi);
    Tipo(2);
    pagina->resize(1200, 900);
    // The window must be really shown and active here: the test relies on isVisible() and on focus
    // changes, which a hidden window does not give.
    MostraAttiva(*pagina);
    // Finds a button by object name and clicks it. The ASSERT returns from the lambda only, so a
    // missing button is reported and the test carries on.
    const auto clic = [this](const char* nome) {
        auto* b = editor->findChild<QToolButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    };
    clic("btnUcOr");
    // The same picker serves all the code boxes: the pointer taken here is used for floors, walls
    // and materials, and only its contents change.
    ucReport* r = mSelettorePavimento::Selettore(*pagina);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    // The wall and the bridge are in the project too, but only the floor may be offered for this
    // box.
    EXPECT_EQ(r->CodiciVisibili(), QStringList{QStringLiteral("SOLAIO")});
    // Part of a code in lower case is enough to reach SOLAIO. Its resistance arrives as well, so
    // the pick went through the same check as a typed code.
    r->FiltraComponenti(QStringLiteral("sol"), true);
    EXPECT_EQ(editor->Casella(C::CodicePavimento)->text(), QStringLiteral("SOLAIO"));
    EXPECT_EQ(editor->Casella(C::ResPavimento)->text(), L(2.3));
    // A second click on the same button leaves the list closed.
    clic("btnUcOr");
    EXPECT_FALSE(r->isVisible());

    clic("btnUCVe");
    EXPECT_EQ(r->CodiciVisibili(), QStringList{QStringLiteral("MURO")});
    // Typing in the box narrows the open list.
    editor->Casella(C::CodiceMuroVe)->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(r->isVisible());
    // No code matches X, so the list has no visible rows.
    editor->Casella(C::CodiceMuroVe)->setText(QStringLiteral("X"));
    EXPECT_EQ(r->NumeroRigheVisibili(), 0);
    // The focus elsewhere closes it.
    editor->Casella(C::Z)->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(r->isVisible());

    Tipo(0);
    // The edge insulation is ticked first, as its code box and button belong to that section.
    editor->fpIsoOR->setChecked(true);
    clic("btnUcISOOr");
    EXPECT_EQ(r->CodiciVisibili(), QStringList{QStringLiteral("EPS")});
    r->FiltraComponenti(QStringLiteral("EPS"), true);
    EXPECT_EQ(editor->Casella(C::ConduttivitaIsoOR)->text(), L(0.035));
}

// A project component of the floor's kind being turned into a floor: the
// picker offers the other components of the position, never itself.
TEST_F(EditorPavimenti, SelettoreSenzaIlComponenteStesso)
{
    // Position 3 counts as a floor just like position 8, so this component is a valid alternative
    // to SOLAIO. It is added before the page is built again.
    Opaco(contesto.contesto->DocStruttureProgetto, "SOLAIO2", 3, "1.8", "0.45", "0.35");
    // The old page is deleted here together with its editor, so the fixture's pointer has to be
    // taken again on the next line.
    pagina.reset(new frmStrutture(*contesto, true));
    editor = dynamic_cast<frmStruPavimentiEditor*>(pagina->frmStruPav);
    pagina->resize(1200, 900);
    MostraAttiva(*pagina);
    // The page opens on SOLAIO. The test depends on it, since this is the code that must be absent
    // from the list below.
    ASSERT_EQ(pagina->txtCodice->text(), QStringLiteral("SOLAIO"));
    Tipo(2);
    auto* b = editor->findChild<QToolButton*>(QStringLiteral("btnUcOr"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    ucReport* r = mSelettorePavimento::Selettore(*pagina);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CodiciVisibili(), QStringList{QStringLiteral("SOLAIO2")});
}

// Follows the checks of single fields and of the whole form. Each refused value is put right
// before the next step, so that a later refusal can come only from the field being tested.
TEST_F(EditorPavimenti, ControlliDeiCampi)
{
    Interrato();
    // Drops whatever was reported while filling in the basement, so the messages looked for below
    // come from these checks.
    contesto.messaggi.ClearReportlist();
    // Nine digits, exactly what the box accepts, so the value gets in whole and it is the check
    // that refuses it.
    editor->Casella(C::AreaPav)->setText(QStringLiteral("999999999"));
    EXPECT_TRUE(editor->ValidateForm());
    EXPECT_TRUE(contesto.messaggi.Contiene(
        QStringLiteral("E' stato inserito un valore non valido. Non è possibile proseguire."), TipoMessaggio::Errore));
    editor->Casella(C::AreaPav)->clear();
    EXPECT_TRUE(editor->ValidateForm());
    EXPECT_TRUE(contesto.messaggi.Contiene(QStringLiteral("Dato obbligatorio. Non è possibile proseguire."),
                                           TipoMessaggio::Errore));
    editor->Casella(C::AreaPav)->setText(L(120));

    // A wall code naming a floor; a floor code naming the bridge.
    EXPECT_FALSE(Codice(C::CodiceMuroVe, "SOLAIO"));
    EXPECT_FALSE(Codice(C::CodicePavimento, "PT1"));
    EXPECT_TRUE(contesto.messaggi.Contiene(QStringLiteral("Codice componente non valido!"), TipoMessaggio::Errore));
    // Refused in a closed section: the section opens.
    editor->TabStrutturaOR->ImpostaCompressa(true);
    EXPECT_FALSE(Codice(C::CodicePavimento, "NESSUNO"));
    EXPECT_FALSE(editor->TabStrutturaOR->Compressa());
    // The valid codes go back in, because the form is checked as a whole further down.
    ASSERT_TRUE(Codice(C::CodicePavimento, "SOLAIO"));
    ASSERT_TRUE(Codice(C::CodiceMuroVe, "MURO"));

    // Manual origin: the boxes are typed and checked.
    editor->cboOrigineDatiOR->setCurrentIndex(1);
    EXPECT_TRUE(editor->Casella(C::RsiOR)->isEnabled());
    EXPECT_FALSE(editor->Casella(C::CodicePavimento)->isVisibleTo(editor));
    // The limit includes 1: 1.01 is refused and 1 is accepted.
    editor->Casella(C::RsiOR)->setText(L(1.01));
    EXPECT_TRUE(editor->ValidateForm());
    editor->Casella(C::RsiOR)->setText(L(1));
    EXPECT_FALSE(editor->ValidateForm());

    // Unticking the bridge empties it and returns its origin to the project.
    editor->cboOrigineDatiPT->setCurrentIndex(1);
    editor->fpMuroPav->setChecked(false);
    EXPECT_TRUE(editor->Casella(C::KPt)->text().isEmpty());
    EXPECT_TRUE(editor->Casella(C::CodicePT)->text().isEmpty());
    EXPECT_EQ(editor->cboOrigineDatiPT->currentIndex(), 0);

    // Edge insulation of a slab: a material code fills the conductivity.
    Tipo(0);
    editor->fpIsoOR->setChecked(true);
    // The leading blank and the lower case are accepted: the code is still recognised as EPS.
    ASSERT_TRUE(Codice(C::CodIsoOR, " eps"));
    EXPECT_EQ(editor->Casella(C::ConduttivitaIsoOR)->text(), L(0.035));
    EXPECT_FALSE(editor->Casella(C::ConduttivitaIsoOR)->isEnabled());
    EXPECT_FALSE(Codice(C::CodIsoOR, "XYZ"));
    EXPECT_TRUE(contesto.messaggi.Contiene(QStringLiteral("Inserire un codice materiale valido!"), TipoMessaggio::Errore));
    // An empty code is valid and means that no material is chosen, so the conductivity can be
    // typed by hand again.
    ASSERT_TRUE(Codice(C::CodIsoOR, ""));
    EXPECT_TRUE(editor->Casella(C::ConduttivitaIsoOR)->isEnabled());
}

// Checks the text returned by the reference tables, from which the boxes are filled, and the
// button that proposes the air changes.
TEST_F(EditorPavimenti, ProspettiECalcolatrice)
{
    // Type 3 shows the ground side, the wall and the air changes together, so one type covers all
    // the boxes used below.
    Tipo(3);
    editor->cboOrigineDatiVE->setCurrentIndex(1);
    // The table writes "0,13": a number in every locale.
    editor->Prospetto_RitornaRisultato(editor->Casella(C::RseVE), QStringLiteral("2?vlx?0,13?vlx?0,04"));
    EXPECT_EQ(editor->Casella(C::RsiVE)->text(), mGlobal::FormattaNumeroLocale(0.13, "0.00"));
    EXPECT_EQ(editor->Casella(C::RseVE)->text(), mGlobal::FormattaNumeroLocale(0.04, "0.00"));
    // With a single value after the row number, only the named box is written. The wind factor
    // below comes as a bare value with no separator.
    editor->Prospetto_RitornaRisultato(editor->Casella(C::RsiTerr), QStringLiteral("1?vlx?0,17"));
    EXPECT_EQ(editor->Casella(C::RsiTerr)->text(), mGlobal::FormattaNumeroLocale(0.17, "0.00"));
    editor->Prospetto_RitornaRisultato(editor->Casella(C::CoeffVento), QStringLiteral("0,05"));
    EXPECT_EQ(editor->Casella(C::CoeffVento)->text(), mGlobal::FormattaNumeroLocale(0.05, "0.00"));
    // The wind table is installed and its links give one value each.
    QFile tabella(QStringLiteral(BRX_DATA_DIR "/Prospetti/13370_Tabella2.txt"));
    ASSERT_TRUE(tabella.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(tabella.readAll());
    for (const char* v : {"valore:0,02", "valore:0,05", "valore:0,10"})
        EXPECT_TRUE(testo.contains(QString::fromLatin1(v))) << v;
    // Starts from 2 so that the 0.3 found afterwards can only have been written by the button.
    editor->Casella(C::Ricambi)->setText(L(2));
    // The slot is called by its name as text, so renaming it is not caught when compiling; the
    // check on the next line would fail instead.
    QMetaObject::invokeMethod(editor->btnRicambi, "Click");
    EXPECT_EQ(editor->Casella(C::Ricambi)->text(), L(0.3));
}

// Takes a basement from the boxes to the stored element, to a document, and back into a second
// editor, and expects the same fields and the same U.
TEST_F(EditorPavimenti, SalvaERiapriDalComponente)
{
    Interrato();
    editor->CalcoloPavimenti();
    // Copied now, because the second editor writes its results in the same static place.
    const float u = frmStruPavimentiEditor::RisultatiPavimentoCorrente().U;
    const CampiPavimento prima = editor->Campi();

    // Into the stored element, and the element into a document.
    ElementoMostrato& m = pagina->Elemento();
    // Saving takes two steps: the editor first writes its boxes into the element shown by the
    // page, then the element is written into the document. Without the first step the document
    // would not hold the current boxes.
    editor->Salvaxml(m.InputPavimento, m.AreaPavimento, m.PerimetroPavimento);
    pagina->Componente().Codice = QStringLiteral("PAVI");
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    const XmlNode elemento =
        mElementoStruttura::Salvaxml(doc, pagina->Componente(), m, true, 1, QString(), 0);
    ASSERT_TRUE(elemento);
    // The stored code is 1 for the project origin, which the combo box shows at index 0.
    EXPECT_EQ(mCalcolo::LeggiContenuto(elemento, QStringLiteral("Dati_Componente"), QStringLiteral("Struttura_OR"),
                                       QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")),
              QStringLiteral("1"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(elemento, QStringLiteral("Dati_Componente"), QStringLiteral("Struttura_VE"),
                                       QStringLiteral("Perimetro_VE")),
              QStringLiteral("44"));

    // A second editor loads it: the same fields and the same U.
    frmStrutture altra(*contesto, true);
    auto* riletto = dynamic_cast<frmStruPavimentiEditor*>(altra.frmStruPav);
    ASSERT_NE(riletto, nullptr);
    altra.Componente().Codice = QStringLiteral("PAVI");
    mElementoStruttura::CaricaComponente(elemento, altra.Componente(), altra.Elemento(), true,
                                         ArchiviMateriali{contesto.contesto->DocMateriali, contesto.contesto->DocMaterialiUtente});
    // Loading fills the component and the element only. The page must then show them, which sets
    // the floor type, before the editor reads its fields.
    altra.MostraComponente();
    EXPECT_EQ(riletto->TipoPavimento(), 2);
    riletto->LeggiXML(altra.Elemento().InputPavimento, altra.Elemento().AreaPavimento,
                      altra.Elemento().PerimetroPavimento);
    const CampiPavimento dopo = riletto->Campi();
    // Compares just the fields that are checked for type 2, the basement.
    for (C c : mCampiPavimento::CampiDaVerificare(2))
        EXPECT_EQ(dopo.Numero(c), prima.Numero(c)) << static_cast<int>(c);
    EXPECT_EQ(dopo[C::CodicePavimento], QStringLiteral("SOLAIO"));
    EXPECT_TRUE(dopo.PonteTermico);
    // Needed before the comparison: until then the shared results are still those of the first
    // editor.
    riletto->CalcoloPavimenti();
    EXPECT_EQ(frmStruPavimentiEditor::RisultatiPavimentoCorrente().U, u);
}

// --- The layer fitting and the conductivity calculator ---------------------------------------

TEST_F(EditorPavimenti, LimitaTrasmittanza)
{
    // Each layer has code, description, conductivity, conductance and thickness. The insulation,
    // at index 2, is the one proposed for fitting.
    const QList<StratoLimite> strati{{QStringLiteral("INT"), QStringLiteral("Intonaco"), 0.7f, 0.0f, 0.015f},
                                     {QStringLiteral("MAT"), QStringLiteral("Mattone"), 0.5f, 0.0f, 0.25f},
                                     {QStringLiteral("ISO"), QStringLiteral("Isolante"), 0.035f, 0.0f, 0.05f}};
    // A limit of 0 means that none is given, and the box starts empty.
    frmLimitaTrasmittanza d(*contesto, strati, 0.0f, 0.13f, 0.04f);
    EXPECT_EQ(d.cboMateriali->currentIndex(), 2);
    EXPECT_TRUE(d.txtLimite->text().isEmpty());
    d.PBSalva->click();
    EXPECT_FALSE(d.Ok);
    ASSERT_EQ(contesto.dialoghi.Richieste.size(), 1);
    EXPECT_EQ(contesto.dialoghi.Richieste.last().testo, QStringLiteral("Dato obbligatorio. Non è possibile proseguire."));
    d.txtLimite->setText(L(0.34));
    d.PBApplica->click();
    // 1/0.34 = 2.941; less 0.17 for the surfaces, 0.021 for the plaster and 0.5 for the brick it
    // leaves 2.25. Times 0.035 this is 0.0787 m, shown as 0.08.
    EXPECT_EQ(d.txtSpessore->text(), L(0.08));
    EXPECT_FALSE(d.PBApplica->isEnabled());
    d.txtLimite->setText(L(7));
    // Applying disables the button until the limit changes.
    EXPECT_TRUE(d.PBApplica->isEnabled());
    EXPECT_TRUE(d.ControllaLimite());
    EXPECT_EQ(contesto.dialoghi.Richieste.last().testo, QStringLiteral("Dato non corretto. Non è possibile proseguire."));
    d.txtLimite->setText(L(0.34));
    // Saving straight after changing the limit, without applying, still returns the fitted
    // thickness.
    d.PBSalva->click();
    EXPECT_TRUE(d.Ok);
    // Counted from 1: the third layer, at index 2 in the combo box.
    EXPECT_EQ(d.riga, 3);
    EXPECT_FLOAT_EQ(d.SpS, 0.08f);

    // A layer with neither conductivity nor conductance: refused before opening.
    QList<StratoLimite> rotti = strati;
    // Index 1 in the list is layer 2 in the message, which also counts from 1.
    rotti[1].Conduttivita = 0.0f;
    // The starting values are impossible ones, so it shows if a refused call writes to its output.
    int strato = -1;
    float spessore = -1;
    EXPECT_FALSE(ApriLimitaTrasmittanza(*contesto, rotti, 0.34f, 0.13f, 0.04f, nullptr, strato, spessore));
    EXPECT_TRUE(contesto.dialoghi.Richieste.last().testo.startsWith(QStringLiteral("Lo strato 2 ")));
    EXPECT_EQ(strato, -1);
}

// Works out the conductivity of a layer from U, thickness and surface resistances, first with the
// calculate button and then directly with OK.
TEST_F(EditorPavimenti, CalcoloConduttivita)
{
    frmCalcoloConduttivita d(*contesto);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcolo della conduttività dalla trasmittanza"));
    d.txtTrasm->setText(L(0.5));
    d.txtSpessore->setText(L(0.3));
    d.Prospetto_RitornaRisultato(d.txtRsi, QStringLiteral("2?vlx?0,13?vlx?0,04"));
    EXPECT_EQ(d.txtRse->text(), mGlobal::FormattaNumeroLocale(0.04, "0.00"));
    d.PBCalcolo->click();
    // The layer's resistance is 1/0.5 - 0.13 - 0.04 = 1.83, and 0.3 / 1.83 = 0.1639.
    EXPECT_EQ(d.txtConduttivita->text(), mGlobal::FormattaNumeroLocale(0.1639, "0.0000"));
    // A surface resistance of 1.2 is refused, so OK does not accept the dialog.
    d.txtRsi->setText(L(1.2));
    d.PBOK->click();
    EXPECT_FALSE(d.okCta);
    EXPECT_EQ(contesto.dialoghi.Richieste.last().testo, QStringLiteral("Dato non corretto. Non è possibile proseguire."));
    d.txtRsi->setText(L(0.13));
    d.txtTrasm->setText(L(0.5));
    d.PBOK->click();
    EXPECT_TRUE(d.okCta);
    // The result is rounded to four decimals like the text: the unrounded 0.16393 would not pass
    // this comparison.
    EXPECT_FLOAT_EQ(d.cta, 0.1639f);
}

// What the user types: U = 0 gives a conductivity of 0 (no resistance to work
// from); surface resistances that leave the layer none are told, no result.
TEST_F(EditorPavimenti, CalcoloConduttivitaDigitando)
{
    struct Caso
    {
        double u; // < 0: left empty
        bool accettato;
        float lambda;
    };
    // For U = 6, 1/6 = 0.167 is less than Rsi + Rse = 0.17, so nothing is left for the layer. An
    // empty U behaves like 0.
    for (const Caso& caso : {Caso{0.0, true, 0.0f}, Caso{-1.0, true, 0.0f}, Caso{6.0, false, 0.0f},
                             Caso{0.5, true, 0.1639f}}) {
        SCOPED_TRACE(caso.u);
        frmCalcoloConduttivita d(*contesto);
        MostraAttiva(d);
        // Types with real key events and leaves the box with Tab, so that whatever runs on typing
        // and on losing the focus takes part; setText() would skip it.
        const auto scrivi = [&](QLineEdit* campo, const QString& testo) {
            campo->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(campo, testo);
            QTest::keyClick(campo, Qt::Key_Tab);
        };
        scrivi(d.txtTrasm, caso.u < 0.0 ? QString() : L(caso.u));
        scrivi(d.txtSpessore, L(0.3));
        scrivi(d.txtRsi, L(0.13));
        scrivi(d.txtRse, L(0.04));
        // The requests pile up over the cases, so each case compares with the count taken just
        // before its click.
        const int prima = contesto.dialoghi.Richieste.size();
        QTest::mouseClick(d.PBOK, Qt::LeftButton);
        EXPECT_EQ(d.okCta, caso.accettato);
        if (caso.accettato) {
            EXPECT_FLOAT_EQ(d.cta, caso.lambda);
            EXPECT_EQ(contesto.dialoghi.Richieste.size(), prima);
        } else {
            ASSERT_EQ(contesto.dialoghi.Richieste.size(), prima + 1);
            EXPECT_TRUE(contesto.dialoghi.Richieste.last().testo.startsWith(
                QStringLiteral("Le resistenze superficiali Rsi + Rse non sono minori di 1/U")));
            EXPECT_EQ(d.txtConduttivita->text(), mGlobal::FormattaNumeroLocale(0.0f, "0.0000"));
        }
    }
}

// --- The archive picker ------------------------------------------------------------------------

TEST_F(EditorPavimenti, ImportaEdEsportaDallArchivio)
{
    XmlNode archivio = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // A child that is not a component, to check that the list leaves it out.
    archivio.NewChild(QStringLiteral("Versione"), QStringLiteral("3"));
    Opaco(archivio, "ABC", 1, "2", "0.4567", "0.3");
    Struttura(archivio, "PT9", "Ponte termico");
    contesto.contesto->DocArchivioStrutture = archivio;

    // The word passed here selects the mode. When importing, the code box is hidden, because the
    // code is that of the chosen row.
    frmImportExportStru i(*contesto, QStringLiteral("Importazione"), archivio);
    EXPECT_EQ(i.windowTitle(), QStringLiteral("Importa componente da archivio base"));
    EXPECT_EQ(i.PBImportExport->text(), QStringLiteral("Importa"));
    EXPECT_FALSE(i.crnCodice->isVisibleTo(&i));
    ASSERT_EQ(i.rptListaStru->topLevelItemCount(), 2);   // "Versione" is not listed
    EXPECT_EQ(i.rptListaStru->topLevelItem(0)->text(2), QStringLiteral("Opaco"));
    // The archive holds 0.4567; the U column shows three decimals.
    EXPECT_EQ(i.rptListaStru->topLevelItem(0)->text(3), mGlobal::FormattaNumeroLocale(0.457, "0.000"));
    // It opens on its first component, chosen.
    EXPECT_EQ(i.rptListaStru->currentItem(), i.rptListaStru->topLevelItem(0));
    EXPECT_EQ(i.rptListaStru->selectedItems().size(), 1);
    // One component at a time: a Ctrl or Shift click chooses that row alone.
    i.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&i));
    for (const Qt::KeyboardModifier tasto : {Qt::ControlModifier, Qt::ShiftModifier}) {
        // Back to the first row each time, otherwise the second pass would start with PT9 already
        // chosen and a Shift click could not extend the choice.
        i.rptListaStru->setCurrentItem(i.rptListaStru->topLevelItem(0));
        const QRect riga = i.rptListaStru->visualItemRect(i.rptListaStru->topLevelItem(1));
        // Sent to the viewport because it receives the mouse events of the list, and
        // visualItemRect() gives its coordinates.
        QTest::mouseClick(i.rptListaStru->viewport(), Qt::LeftButton, tasto, riga.center());
        ASSERT_EQ(i.rptListaStru->selectedItems().size(), 1);
        EXPECT_EQ(i.rptListaStru->selectedItems().first()->text(0), QStringLiteral("PT9"));
    }
    QTest::mouseClick(i.PBImportExport, Qt::LeftButton);
    EXPECT_TRUE(i.CodiceOk);
    EXPECT_EQ(i.CodiceStru, QStringLiteral("PT9"));

    frmImportExportStru e(*contesto, QStringLiteral("Esportazione"), archivio);
    EXPECT_EQ(e.PBImportExport->text(), QStringLiteral("Esporta"));
    e.PBImportExport->click();
    EXPECT_FALSE(e.CodiceOk);
    EXPECT_TRUE(contesto.messaggi.Contiene(QStringLiteral("Inserire il codice del componente!"), TipoMessaggio::Errore));
    // The code is trimmed and put in upper case before the search, so it meets the ABC already
    // stored. The box keeps the corrected form even though the export is refused.
    e.txtCodice->setText(QStringLiteral(" abc "));
    e.PBImportExport->click();
    EXPECT_EQ(e.txtCodice->text(), QStringLiteral("ABC"));
    EXPECT_FALSE(e.CodiceOk);
    EXPECT_TRUE(contesto.messaggi.Contiene(
        QStringLiteral("Il codice ABC è già presente in archivio! Impossibile proseguire!"), TipoMessaggio::Errore));
    e.txtCodice->setText(QStringLiteral("nuovo"));
    e.PBImportExport->click();
    EXPECT_TRUE(e.CodiceOk);
    EXPECT_EQ(e.CodiceStru, QStringLiteral("NUOVO"));

    // An empty archive: one import with nothing picked returns nothing.
    frmImportExportStru v(*contesto, QStringLiteral("Importazione"), XmlNode::NuovoDocumento(QStringLiteral("Strutture")));
    v.PBImportExport->click();
    EXPECT_FALSE(v.CodiceOk);
    EXPECT_TRUE(v.CodiceStru.isEmpty());
}

// Screenshots under Xvfb: BRX_SCHERMATE names the folder that receives them.
TEST_F(EditorPavimenti, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // Without the folder the test is skipped, not failed, so ordinary runs need no display of the
    // results.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    Interrato();
    editor->CalcoloPavimenti();
    pagina->resize(1400, 900);
    MostraAttiva(*pagina);
    // The bridge section is scrolled into view, so that the picture of the whole page includes it.
    if (auto* area = pagina->findChild<QScrollArea*>())
        area->ensureWidgetVisible(editor->TabPTMuroPav);
    // Lets the pending layout and scrolling take place before the widgets are captured.
    QCoreApplication::processEvents();
    editor->grab().save(QDir(cartella).filePath(QStringLiteral("pavimento_interrato.png")));
    pagina->grab().save(QDir(cartella).filePath(QStringLiteral("editor_componenti_pavimento.png")));
    frmCalcoloConduttivita c(*contesto);
    c.txtTrasm->setText(L(0.5));
    c.txtSpessore->setText(L(0.3));
    c.txtRsi->setText(L(0.13));
    c.txtRse->setText(L(0.04));
    c.Calcola();
    c.show();
    QCoreApplication::processEvents();
    c.grab().save(QDir(cartella).filePath(QStringLiteral("calcolo_conduttivita.png")));
    const QList<StratoLimite> strati{{QStringLiteral("INT"), QStringLiteral("Intonaco"), 0.7f, 0.0f, 0.015f},
                                     {QStringLiteral("ISO"), QStringLiteral("Isolante"), 0.035f, 0.0f, 0.05f}};
    // Here the limit is passed at construction, so the fitting can be applied at once without
    // typing.
    frmLimitaTrasmittanza l(*contesto, strati, 0.34f, 0.13f, 0.04f);
    l.Applica();
    l.show();
    QCoreApplication::processEvents();
    l.grab().save(QDir(cartella).filePath(QStringLiteral("limita_trasmittanza.png")));
}
