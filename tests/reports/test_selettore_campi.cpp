// The merge-field picker on a small catalogue: the tree leaves obsolete
// fields out, the search walks the captions, and OK puts the field at the
// caret of a real editor or in place of the field the user clicked.

#include "reports/comandi_stampe.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/stampe/frm_campi.h"

#include "supporto_report.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

const char* const Catalogo = R"(<Campi_Progetto>
  <Sezione_Principale id="Generale">
    <Sezione id="Progetto">
      <Campo id="Comune"><Obsoleto>False</Obsoleto><Descrizione>Comune in cui sorge l'edificio</Descrizione></Campo>
      <Campo id="VECCHIO_COMUNE"><Obsoleto>True</Obsoleto><Descrizione>Sostituito da Comune</Descrizione></Campo>
      <Campo id="PROVINCIA"><Obsoleto>false</Obsoleto><Descrizione>Sigla della provincia</Descrizione></Campo>
    </Sezione>
    <Sezione id="Tecnico">
      <Campo id="NOME_TECNICO"><Descrizione>Nome del tecnico</Descrizione></Campo>
      <Campo id="ALBO_TECNICO"><Obsoleto>-1</Obsoleto><Descrizione>Albo</Descrizione></Campo>
    </Sezione>
  </Sezione_Principale>
  <Sezione_Principale id="Zona">
    <Sezione id="Dati">
      <Campo id="SUPERFICIE_ZONA"><Obsoleto>0</Obsoleto><Descrizione>Superficie utile</Descrizione></Campo>
    </Sezione>
  </Sezione_Principale>
</Campi_Progetto>)";

XmlNode CatalogoDiProva()
{
    XmlNode c = XmlNode::NuovoDocumento();
    EXPECT_TRUE(c.LoadXml(QString::fromUtf8(Catalogo)));
    return c;
}

QTreeWidgetItem* NodoSelezionato(const frmCampi& f)
{
    const auto scelti = f.Albero()->selectedItems();
    return scelti.isEmpty() ? nullptr : scelti.first();
}

// An editable A4 document in a shown editor, with some text and the caret at its end.
struct Scrivania
{
    // The application before the first widget.
    bool applicazione = (report_test::Applicazione(), true);
    DocumentoTestoRicco documento;
    EditorTestoRicco editor{documento};
    explicit Scrivania(const QString& testo)
    {
        report_test::Applicazione();
        float a = 0, b = 0, c = 0, d = 0;
        ModuloB::ImpostaPaginaA4(documento, a, b, c, d, true);
        documento.SetSelectionText(testo);
        editor.resize(900, 600);
        editor.show();
    }
    QTextEdit* Vista() const { return editor.Vista(Parte::Principale); }
    // A real click on the character at the position of the main text.
    void Clicca(int posizione)
    {
        QTextCursor c(Vista()->document());
        c.setPosition(posizione);
        const QRect r = Vista()->cursorRect(c);
        QTest::mouseClick(Vista()->viewport(), Qt::LeftButton, {}, r.center() + QPoint(2, 0));
    }
    QString Testo() const { return documento.Text(); }
};

int CampoDiCodice(DocumentoTestoRicco& d, const QString& codice)
{
    for (int id = d.NextField(0); id != 0; id = d.NextField(id)) {
        d.SetCurrentFieldId(id);
        if (d.FieldData() == QStringLiteral("MERGEFIELD\t") + codice)
            return id;
    }
    return 0;
}

} // namespace

TEST(SelettoreCampi, AlberoSenzaCampiObsoletiERicercaPerDidascalia)
{
    report_test::Applicazione();
    const XmlNode catalogo = CatalogoDiProva();
    frmCampi f(&catalogo);
    f.CaricaAlbero();
    EXPECT_EQ(f.Nodi(), (QStringList{"Generale", "Progetto", "Comune", "PROVINCIA", "Tecnico", "NOME_TECNICO",
                                     "Zona", "Dati", "SUPERFICIE_ZONA"}));
    ASSERT_EQ(f.Albero()->topLevelItemCount(), 2);
    EXPECT_TRUE(f.Albero()->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(f.Albero()->topLevelItem(0)->child(0)->isExpanded());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Campi"));
    EXPECT_EQ(f.TestoCerca()->toolTip(), QStringLiteral("Cerca un campo"));

    // The obsolete field cannot be found; "comune" finds the live one,
    // whatever the letter case, and the details row shows it.
    f.Cerca(QStringLiteral("VECCHIO"));
    EXPECT_EQ(NodoSelezionato(f), nullptr);
    EXPECT_FALSE(f.PulsanteOk()->isEnabled());
    f.Cerca(QStringLiteral("comune"));
    ASSERT_NE(NodoSelezionato(f), nullptr);
    EXPECT_EQ(NodoSelezionato(f)->text(0), QStringLiteral("Comune"));
    EXPECT_EQ(f.Dettagli()->item(0, 0)->text(), QStringLiteral("Comune"));
    EXPECT_EQ(f.Dettagli()->item(0, 1)->text(), QStringLiteral("Comune in cui sorge l'edificio"));
    EXPECT_TRUE(f.PulsanteOk()->isEnabled());

    // The same text searched again goes on from the node after the last
    // match and wraps round to the top; another text starts from the top,
    // wherever the last search stopped.
    struct Caso { const char* testo; const char* atteso; };
    const Caso casi[] = {{"tecnico", "Tecnico"},     {"tecnico", "NOME_TECNICO"}, {"tecnico", "Tecnico"},
                         {"tecnico", "NOME_TECNICO"}, {"nessuno", nullptr},        {"zona", "Zona"},
                         {"zona", "SUPERFICIE_ZONA"}, {"zona", "Zona"},            {"zona", "SUPERFICIE_ZONA"},
                         {"comune", "Comune"},        {"superficie", "SUPERFICIE_ZONA"}, {"provincia", "PROVINCIA"}};
    f.Cerca(QStringLiteral("nessuno"));   // back to the top
    for (const Caso& c : casi) {
        f.Cerca(QString::fromUtf8(c.testo));
        QTreeWidgetItem* n = NodoSelezionato(f);
        if (!c.atteso) {
            EXPECT_EQ(n, nullptr) << c.testo;
            continue;
        }
        ASSERT_NE(n, nullptr) << c.testo;
        EXPECT_EQ(n->text(0), QString::fromUtf8(c.atteso));
        EXPECT_TRUE(n->parent() == nullptr || n->parent()->isExpanded());
    }
    // A section is no field: empty details, OK disabled.
    f.Cerca(QStringLiteral("Dati"));
    EXPECT_EQ(NodoSelezionato(f)->text(0), QStringLiteral("Dati"));
    EXPECT_TRUE(f.Dettagli()->item(0, 0)->text().isEmpty());
    EXPECT_FALSE(f.PulsanteOk()->isEnabled());
    EXPECT_FALSE(f.InserisciCampo());

    // Each opening of the window searches from the top again.
    f.Cerca(QStringLiteral("tecnico"));
    f.Cerca(QStringLiteral("tecnico"));
    ASSERT_NE(NodoSelezionato(f), nullptr);
    EXPECT_EQ(NodoSelezionato(f)->text(0), QStringLiteral("NOME_TECNICO"));
    f.hide();
    f.MostraCampi();
    f.Cerca(QStringLiteral("tecnico"));
    ASSERT_NE(NodoSelezionato(f), nullptr);
    EXPECT_EQ(NodoSelezionato(f)->text(0), QStringLiteral("Tecnico"));

    // Enter in the search box searches; it presses no button.
    f.show();
    f.Cerca(QStringLiteral("nessuno"));
    f.TestoCerca()->setText(QStringLiteral("provincia"));
    QTest::keyClick(f.TestoCerca(), Qt::Key_Return);
    ASSERT_NE(NodoSelezionato(f), nullptr);
    EXPECT_EQ(NodoSelezionato(f)->text(0), QStringLiteral("PROVINCIA"));
    EXPECT_TRUE(f.isVisible());
}

TEST(SelettoreCampi, CatalogoMancanteOVuoto)
{
    report_test::Applicazione();
    const XmlNode vuoto = XmlNode::NuovoDocumento(QStringLiteral("Campi_Progetto"));
    for (const XmlNode* catalogo : {static_cast<const XmlNode*>(nullptr), &vuoto}) {
        frmCampi f(catalogo);
        Scrivania s(QStringLiteral("Testo"));
        int id = 0;
        f.ActionCampi(0, id, &s.editor);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Nodi().isEmpty());
        f.Cerca(QStringLiteral("x"));
        EXPECT_FALSE(f.InserisciCampo());
        EXPECT_EQ(s.Testo(), QStringLiteral("Testo"));
        f.close();
    }
}

TEST(SelettoreCampi, InserisceAlCursoreESostituisceIlCampoCliccato)
{
    const XmlNode catalogo = CatalogoDiProva();
    Scrivania s(QStringLiteral("Edificio a "));
    frmCampi f(&catalogo);

    // "Inserisci" with no field selected opens the picker on the editor.
    int id = s.editor.CampoSelezionato();
    ASSERT_EQ(id, 0);
    f.ActionCampi(0, id, &s.editor);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.Destinazione(), &s.editor);

    // OK puts the field with its code in upper case between guillemets,
    // the catalogue's own case in its data, a blank after it and the caret
    // after the blank; the picker stays open for the next one.
    f.Cerca(QStringLiteral("comune"));
    QTest::mouseClick(f.PulsanteOk(), Qt::LeftButton);
    EXPECT_EQ(s.Testo(), QStringLiteral("Edificio a \u00abCOMUNE\u00bb "));
    EXPECT_EQ(s.documento.SelectionStart(), s.Testo().size());
    const int comune = CampoDiCodice(s.documento, QStringLiteral("Comune"));
    ASSERT_NE(comune, 0);
    s.documento.SetCurrentFieldId(comune);
    EXPECT_EQ(s.documento.FieldKind(), TipoCampo::Unione);
    EXPECT_FALSE(s.documento.FieldEditable());
    EXPECT_TRUE(s.documento.FieldDeleteable());
    EXPECT_EQ(s.documento.FieldAttribute(), 16);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(s.editor.CampoSelezionato(), 0);

    f.Cerca(QStringLiteral("provincia"));
    QTest::mouseClick(f.PulsanteOk(), Qt::LeftButton);
    EXPECT_EQ(s.Testo(), QStringLiteral("Edificio a \u00abCOMUNE\u00bb \u00abPROVINCIA\u00bb "));

    // "Inserisci" with a field selected, "Sostituisci" without one: no picker.
    f.close();
    int selezionato = comune;
    f.ActionCampi(0, selezionato, &s.editor);
    EXPECT_FALSE(f.isVisible());
    int nessuno = 0;
    f.ActionCampi(1, nessuno, &s.editor);
    EXPECT_FALSE(f.isVisible());

    // The user clicks the first field: it is selected, and OK (with the
    // picker already open) replaces it.
    f.MostraCampi();
    s.Clicca(QStringLiteral("Edificio a ").size() + 2);
    EXPECT_EQ(s.editor.CampoSelezionato(), comune);
    f.Cerca(QStringLiteral("nessuno"));
    f.Cerca(QStringLiteral("nome_tecnico"));
    QTest::mouseClick(f.PulsanteOk(), Qt::LeftButton);
    EXPECT_EQ(s.Testo(), QStringLiteral("Edificio a \u00abNOME_TECNICO\u00bb  \u00abPROVINCIA\u00bb "));
    EXPECT_EQ(CampoDiCodice(s.documento, QStringLiteral("Comune")), 0);
    EXPECT_NE(CampoDiCodice(s.documento, QStringLiteral("NOME_TECNICO")), 0);

    // A click on a field and then the caret moved away with the keyboard:
    // the field is forgotten and OK inserts at the caret.
    s.Clicca(QStringLiteral("Edificio a ").size() + 2);
    EXPECT_NE(s.editor.CampoSelezionato(), 0);
    s.Vista()->setFocus();
    QTest::keyClick(s.Vista(), Qt::Key_End);
    EXPECT_EQ(s.editor.CampoSelezionato(), 0);
    f.Cerca(QStringLiteral("nessuno"));
    f.Cerca(QStringLiteral("superficie"));
    QTest::mouseClick(f.PulsanteOk(), Qt::LeftButton);
    EXPECT_TRUE(s.Testo().endsWith(QStringLiteral("\u00abPROVINCIA\u00bb \u00abSUPERFICIE_ZONA\u00bb ")))
        << s.Testo().toStdString();

    // A double-click on a section inserts nothing; on a field it inserts.
    const QString prima = s.Testo();
    QTreeWidgetItem* sezione = f.Albero()->topLevelItem(0)->child(0);
    f.Albero()->setCurrentItem(sezione);
    emit f.Albero()->itemDoubleClicked(sezione, 0);
    EXPECT_EQ(s.Testo(), prima);

    // A read-only document takes no field.
    s.documento.SetEditMode(2);
    f.Cerca(QStringLiteral("comune"));
    EXPECT_FALSE(f.InserisciCampo());
    EXPECT_EQ(s.Testo(), prima);
}

TEST(SelettoreCampi, SostituzioneSoloColCursoreSulCampo)
{
    Scrivania s(QStringLiteral("A "));
    DocumentoTestoRicco& d = s.documento;
    ASSERT_TRUE(InserisciCampoUnione(d, QStringLiteral("Comune")));
    const int id = CampoDiCodice(d, QStringLiteral("Comune"));
    d.SetSelectionStart(0);
    d.SetSelectionText(QStringLiteral("Inizio "));
    // The caret stands before "A", away from the field: nothing happens.
    const QString prima = d.Text();
    EXPECT_FALSE(InserisciCampoUnione(d, QStringLiteral("PROVINCIA"), id));
    EXPECT_EQ(d.Text(), prima);
    // On the field: replaced.
    d.SetCurrentFieldId(id);
    d.SetSelectionStart(d.CurrentFieldStart());
    EXPECT_TRUE(InserisciCampoUnione(d, QStringLiteral("PROVINCIA"), id));
    EXPECT_EQ(d.Text(), QStringLiteral("Inizio A \u00abPROVINCIA\u00bb  "));
}
