// The dividing-element grid in its three variants on a fixture components
// file: which components each variant takes, what the look-up writes, the
// cell limits, the keys and the drops from the components browser.

#include "supporto_input.h"

#include "input/ui/griglia_divisori.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/verificatore_campi.h"
#include "xml/xml_node.h"

#include <QLineEdit>
#include <QMimeData>

using namespace input_test;

namespace {

using F = GrigliaDivisori::Famiglia;

struct Griglia
{
    explicit Griglia(F famiglia)
    {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
        finestra.resize(900, 400);
        picker = new ucReport(*c, &finestra);
        g = new GrigliaDivisori(*c, famiglia, picker, &finestra);
        g->setGeometry(10, 10, 860, g->height());
    }
    QString UltimoMessaggio() const
    {
        return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo;
    }
    // The code committed in row r as the cell editor does.
    bool Codice(int r, const QString& codice) { return g->ConfermaModifica(r, GrigliaDivisori::ColonnaCodice, codice); }

    ContestoProva c;
    QWidget finestra;
    ucReport* picker;
    GrigliaDivisori* g;
};

// Typing on the grid: the first key opens the editor, the others go to it.
QLineEdit* Digita(GrigliaDivisori* g, const QString& testo)
{
    QTest::keyClicks(g, testo.left(1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor)
        QTest::keyClicks(editor, testo.mid(1));
    return editor;
}

QString Riga(const GrigliaDivisori& g, int r)
{
    return QStringList{g.Testo(r, 0), g.Testo(r, 1), g.Testo(r, 2), g.Testo(r, 3)}.join(u'|');
}

} // namespace

// Which codes each variant takes: kind, position class, floors and boxes.
TEST(GrigliaDivisori, ComponentiAccettatiPerVariante)
{
    struct Caso
    {
        const char* codice;
        bool zona, esterno, edificio;
    };
    const Caso casi[] = {
        {"AB1", true, true, true},     // no position: every grid
        {"SI5", true, false, true},    // internal ceiling
        {"SE2", false, true, false},   // external ceiling
        {"VT7", false, false, false},  // toward the ground: none
        {"PT8", false, false, false},
        {"PAV2", false, true, false},  // floor: only toward outside
        {"CAS1", false, true, false},  // roller-shutter box: only toward outside
        {"FIN2", true, true, true},    // window without position
        {"PTB", true, true, true},     // thermal bridge
        {"FINX", false, false, false}, // window type not a whole number
        {"NOPE", false, false, false}, // no such component
    };
    for (const Caso& k : casi) {
        const std::pair<F, bool> varianti[] = {{F::VersoZona, k.zona}, {F::VersoEsterno, k.esterno},
                                               {F::VersoEdificio, k.edificio}};
        for (const auto& [famiglia, atteso] : varianti) {
            Griglia t(famiglia);
            EXPECT_EQ(t.Codice(2, QString::fromLatin1(k.codice)), atteso) << k.codice << " " << int(famiglia);
            if (!atteso) {
                // The standard message, and for a component of the project why
                // this grid refuses it.
                const QString standard =
                    VerificatoreCampi::TestoConDidascalia(QStringLiteral("riga 2, Codice del componente"), 8);
                const QString codice = QString::fromLatin1(k.codice);
                QString motivo;
                if (codice == QLatin1String("PAV2"))
                    motivo = QStringLiteral("non può essere un pavimento: \"PAV2\" è un pavimento.");
                else if (codice == QLatin1String("CAS1"))
                    motivo = QStringLiteral("non può essere un cassonetto: \"CAS1\" è un cassonetto.");
                else if (famiglia == F::VersoEsterno && codice != QLatin1String("NOPE") && codice != QLatin1String("FINX"))
                    motivo = QStringLiteral("richiede un componente con giacitura esterna");
                else if (codice != QLatin1String("NOPE") && codice != QLatin1String("FINX"))
                    motivo = QStringLiteral("richiede un componente con giacitura interna");
                if (motivo.isEmpty())
                    EXPECT_EQ(t.UltimoMessaggio(), standard) << k.codice;
                else {
                    EXPECT_TRUE(t.UltimoMessaggio().startsWith(standard + u' ')) << t.UltimoMessaggio().toStdString();
                    EXPECT_TRUE(t.UltimoMessaggio().contains(motivo)) << t.UltimoMessaggio().toStdString();
                }
                // The code stays, marked; the row is not filled.
                EXPECT_EQ(Riga(*t.g, 2), QString::fromLatin1(k.codice) + QStringLiteral("|||")) << k.codice;
                EXPECT_TRUE(t.g->CellaRifiutata(2, 0));
            } else {
                EXPECT_EQ(t.g->Testo(2, 0), QString::fromLatin1(k.codice));
            }
        }
    }
}

TEST(GrigliaDivisori, CiòCheLaRicercaScriveNellaRiga)
{
    // A window: area = Ag + Af + Ap of the part its type chooses (2: external), cells locked.
    for (F f : {F::VersoZona, F::VersoEsterno, F::VersoEdificio}) {
        Griglia t(f);
        ASSERT_TRUE(t.Codice(1, QStringLiteral("fin2")));
        EXPECT_EQ(Riga(*t.g, 1), QStringList({"FIN2", "Finestra su scala", Locale(2, "0.00"), Locale(1.8, "0.000")}).join(u'|'));
        for (int c = 1; c <= 3; ++c)
            EXPECT_FALSE(t.g->CellaModificabile(1, c)) << c;
        EXPECT_TRUE(t.g->CellaModificabile(1, 0));
    }
    // An opaque component keeps the typed area; its description and U are locked, the area is not.
    {
        Griglia t(F::VersoZona);
        ASSERT_TRUE(t.g->ConfermaModifica(3, 2, Locale(12.5, "0.00")));
        ASSERT_TRUE(t.Codice(3, QStringLiteral("ab1")));
        EXPECT_EQ(Riga(*t.g, 3),
                  QStringList({"AB1", "Parete senza giacitura", Locale(12.5, "0.00"), Locale(0.5, "0.000")}).join(u'|'));
        EXPECT_TRUE(t.g->CellaModificabile(3, 2));
        EXPECT_FALSE(t.g->CellaModificabile(3, 1));
        EXPECT_FALSE(t.g->CellaModificabile(3, 3));
        // An empty code keeps the row as a hand-typed element.
        ASSERT_TRUE(t.Codice(3, QString()));
        EXPECT_EQ(Riga(*t.g, 3),
                  QStringList({"", "Parete senza giacitura", Locale(12.5, "0.00"), Locale(0.5, "0.000")}).join(u'|'));
        EXPECT_TRUE(t.g->CellaModificabile(3, 3));
    }
    // Toward outside: a floor brings its area (locked), a box its own U (area open).
    {
        Griglia t(F::VersoEsterno);
        ASSERT_TRUE(t.Codice(1, QStringLiteral("PAV2")));
        EXPECT_EQ(t.g->Testo(1, 2), Locale(42.5, "0.00"));
        EXPECT_FALSE(t.g->CellaModificabile(1, 2));
        ASSERT_TRUE(t.Codice(2, QStringLiteral("CAS1")));
        EXPECT_EQ(t.g->Testo(2, 3), Locale(1.2, "0.000"));
        EXPECT_TRUE(t.g->CellaModificabile(2, 2));
    }
    // The adjacent buildings' look-up refuses floors that the unheated spaces' accepts.
    GrigliaDivisori::DatiComponente d;
    Griglia t(F::VersoZona);
    EXPECT_TRUE(GrigliaDivisori::CaricaDatiStruttura(*t.c, false, QStringLiteral("PAV2"), d));
    EXPECT_FALSE(GrigliaDivisori::CaricaDatiStruttura(*t.c, true, QStringLiteral("PAV2"), d));
}

TEST(GrigliaDivisori, LimitiDiSuperficieETrasmittanza)
{
    struct Caso
    {
        int colonna;
        double valore;
        bool accettato;
    };
    const Caso casi[] = {{2, 9999, true},  {2, 9999.01, false}, {2, 0, true}, {2, -1, false},
                         {3, 7, true},     {3, 7.001, false},   {3, 0, true}, {3, -0.5, false}};
    for (const Caso& k : casi) {
        Griglia t(F::VersoZona);
        const QString testo = Locale(k.valore, k.colonna == 2 ? "0.00" : "0.000");
        EXPECT_EQ(t.g->ConfermaModifica(4, k.colonna, testo), k.accettato) << k.colonna << " " << k.valore;
        if (k.accettato)
            EXPECT_EQ(t.g->Testo(4, k.colonna), testo);
        else {
            const QString cella = k.colonna == 2 ? QStringLiteral("riga 4, Superficie [m²]")
                                                 : QStringLiteral("riga 4, Trasmittanza [W/(m²·K)]");
            EXPECT_EQ(t.UltimoMessaggio(), VerificatoreCampi::TestoConDidascalia(cella, 2));
            EXPECT_EQ(t.g->Testo(4, k.colonna), testo);
            EXPECT_TRUE(t.g->CellaRifiutata(4, k.colonna));
        }
    }
}

// Through the real cell editor: a lower-case code, a refused U that keeps
// the editor open, Enter and Delete outside the editor.
// An outer-wall component typed as a divider toward the adjacent building:
// the message says that a divider needs an internal one and what the
// component is.
TEST(GrigliaDivisori, ComponenteEsternoSpiegato)
{
    Griglia t(F::VersoEdificio);
    EXPECT_FALSE(t.Codice(1, QStringLiteral("se2")));
    EXPECT_EQ(t.UltimoMessaggio(),
              QStringLiteral("riga 1, Codice del componente: codice componente non valido! Un elemento divisorio "
                             "richiede un componente con giacitura interna (parete interna, solaio o pavimento "
                             "interno): \"SE2\" ha giacitura \"solaio esterno(flusso ascendente)\"."));
}

TEST(GrigliaDivisori, EditorETastiera)
{
    Griglia t(F::VersoEdificio);
    MostraAttiva(t.finestra);
    t.g->setFocus();
    t.g->ImpostaCellaCorrente(1, 0);
    auto* editor = Digita(t.g, QStringLiteral("ab1"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(t.g->Testo(1, 0), QStringLiteral("AB1"));
    EXPECT_EQ(t.g->Testo(1, 3), Locale(0.5, "0.000"));
    // Enter in the editor moves on as it does outside it.
    EXPECT_EQ(t.g->RigaCorrente(), 1);
    EXPECT_EQ(t.g->ColonnaCorrente(), 1);

    // U typed on a hand-typed row: 7.001 refused, named after its cell; the
    // text stays in the cell, marked, the editor closes and Enter moves on.
    t.g->ImpostaCellaCorrente(2, 3);
    t.g->setFocus();
    editor = Digita(t.g, QStringLiteral("7.001"));
    ASSERT_NE(editor, nullptr);
    const QString rifiutato = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(t.UltimoMessaggio(),
              VerificatoreCampi::TestoConDidascalia(QStringLiteral("riga 2, Trasmittanza [W/(m²·K)]"), 2));
    EXPECT_FALSE(t.g->InModifica());
    EXPECT_EQ(t.g->Testo(2, 3), rifiutato);
    EXPECT_TRUE(t.g->CellaRifiutata(2, 3));
    EXPECT_TRUE(t.g->hasFocus());
    EXPECT_EQ(t.g->RigaCorrente(), 3);
    EXPECT_EQ(t.g->ColonnaCorrente(), 0);
    t.g->ImpostaCellaCorrente(2, 3);
    editor = Digita(t.g, QStringLiteral("1.2"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(t.g->InModifica());
    EXPECT_EQ(t.g->Testo(2, 3), Locale(1.2, "0.000"));
    EXPECT_FALSE(t.g->CellaRifiutata(2, 3));

    // Enter moves along the row, then to column 0 of the next row, which from row 4 on is the top row.
    t.g->ImpostaCellaCorrente(3, 3);
    QTest::keyClick(t.g, Qt::Key_Return);
    EXPECT_EQ(t.g->RigaCorrente(), 4);
    EXPECT_EQ(t.g->ColonnaCorrente(), 0);
    EXPECT_EQ(t.g->rowAt(0), 3);
    QTest::keyClick(t.g, Qt::Key_Return);
    EXPECT_EQ(t.g->ColonnaCorrente(), 1);
    t.g->ImpostaCellaCorrente(10, 3);
    QTest::keyClick(t.g, Qt::Key_Return);
    EXPECT_EQ(t.g->RigaCorrente(), 10);
    EXPECT_EQ(t.g->ColonnaCorrente(), 3);

    // Delete empties the cell only.
    t.g->ImpostaCellaCorrente(1, 1);
    QTest::keyClick(t.g, Qt::Key_Delete);
    EXPECT_EQ(Riga(*t.g, 1), QStringList({"AB1", "", "", Locale(0.5, "0.000")}).join(u'|'));
}

TEST(GrigliaDivisori, RilascioDalBrowser)
{
    const QString base = QStringLiteral("Opaco\tAB1\tParete\t0.500\tStrutture\tBase");
    const QString utente = QStringLiteral("Opaco\tAB1\tParete\t0.500\tStrutture\tUtente");
    const QString cassonetto = QStringLiteral("Cassonetto\tCAS1\tCassonetto isolato\t1.200\tStrutture\tUtente");
    {
        Griglia t(F::VersoZona);
        EXPECT_FALSE(t.g->RilasciaTesto(base, 2));
        EXPECT_FALSE(t.g->RilasciaTesto(QStringLiteral("AB1"), 2));
        EXPECT_FALSE(t.g->RilasciaTesto(cassonetto, 2));
        EXPECT_EQ(Riga(*t.g, 2), QStringLiteral("|||"));
        EXPECT_TRUE(t.g->RilasciaTesto(utente, 2));
        EXPECT_EQ(Riga(*t.g, 2), QStringList({"AB1", "Parete senza giacitura", "", Locale(0.5, "0.000")}).join(u'|'));
    }
    {
        Griglia t(F::VersoEsterno);
        EXPECT_TRUE(t.g->RilasciaTesto(cassonetto, 5));
        EXPECT_EQ(t.g->Testo(5, 0), QStringLiteral("CAS1"));
        EXPECT_EQ(t.g->Testo(5, 3), Locale(1.2, "0.000"));
        // A position outside the class is ignored without a message.
        const qsizetype prima = t.c.messaggi.Numero();
        EXPECT_FALSE(t.g->RilasciaTesto(QStringLiteral("Opaco\tSI5\tSolaio\t1.200\tStrutture\tUtente"), 6));
        EXPECT_EQ(t.c.messaggi.Numero(), prima);
    }
}

// The picker opens under the current code cell with the grid's kinds and
// class, and a pick fills the row.
TEST(GrigliaDivisori, SelettoreNellaCella)
{
    Griglia t(F::VersoEsterno);
    MostraAttiva(t.finestra);
    t.g->ImpostaCellaCorrente(2, 0);
    t.g->setFocus();
    EXPECT_EQ(t.g->RigaFreccia(), 2);
    t.g->ApriChiudiPicker();
    ASSERT_TRUE(t.picker->isVisible());
    const QStringList codici = t.picker->CodiciVisibili();
    EXPECT_TRUE(codici.contains(QStringLiteral("PAV2")));
    EXPECT_TRUE(codici.contains(QStringLiteral("CAS1")));
    EXPECT_FALSE(codici.contains(QStringLiteral("SI5")));
    t.picker->FiltraComponenti(QStringLiteral("SE"), true);
    EXPECT_EQ(t.g->Testo(2, 0), QStringLiteral("SE2"));
    EXPECT_EQ(t.g->Testo(2, 1), QStringLiteral("Solaio esterno"));
    t.g->ApriChiudiPicker();
    EXPECT_FALSE(t.picker->isVisible());

    Griglia z(F::VersoZona);
    z.g->ApriChiudiPicker();
    EXPECT_FALSE(z.picker->CodiciVisibili().contains(QStringLiteral("PAV2")));
    EXPECT_FALSE(z.picker->CodiciVisibili().contains(QStringLiteral("SE2")));
    EXPECT_TRUE(z.picker->CodiciVisibili().contains(QStringLiteral("SI5")));
}

TEST(GrigliaDivisori, VerificaPrimaDelSalvataggio)
{
    Griglia t(F::VersoEdificio);
    EXPECT_FALSE(t.g->Verifica());
    EXPECT_EQ(t.UltimoMessaggio(), QStringLiteral("E' richiesto l'inserimento di almeno un elemento divisorio"));
    t.g->ImpostaTesto(2, 2, Locale(10, "0.00"));
    EXPECT_FALSE(t.g->Verifica());
    EXPECT_EQ(t.UltimoMessaggio(),
              VerificatoreCampi::TestoConDidascalia(QStringLiteral("riga 2, Trasmittanza [W/(m²·K)]"), 1));
    EXPECT_EQ(t.g->RigaCorrente(), 2);
    EXPECT_EQ(t.g->ColonnaCorrente(), 3);
    t.g->ImpostaTesto(2, 2, QString());
    t.g->ImpostaTesto(2, 3, Locale(1, "0.000"));
    EXPECT_FALSE(t.g->Verifica());
    EXPECT_EQ(t.g->ColonnaCorrente(), 2);
    t.g->ImpostaTesto(2, 2, Locale(10, "0.00"));
    EXPECT_TRUE(t.g->Verifica());
    // A code the look-up refuses (a picked box) stops the save at its code cell.
    t.g->ImpostaTesto(5, 0, QStringLiteral("CAS1"));
    EXPECT_FALSE(t.g->Verifica());
    EXPECT_EQ(t.UltimoMessaggio().toStdString(),
              QString(VerificatoreCampi::TestoConDidascalia(QStringLiteral("riga 5, Codice del componente"), 8)
                  + QStringLiteral(" Un elemento divisorio verso l'edificio adiacente non può essere un cassonetto: \"CAS1\" è "
                                   "un cassonetto."))
                  .toStdString());
    EXPECT_TRUE(t.g->CellaRifiutata(5, 0));
    EXPECT_EQ(t.g->RigaCorrente(), 5);
    EXPECT_EQ(t.g->ColonnaCorrente(), 0);
}

// A code picked with a double click in the picker: the picker closes on the
// first click, so the second one falls where it stood, on a row below. That
// click is not the user's choice of a row: the area typed next goes to the
// row of the code.
TEST(GrigliaDivisori, DoppioClicNelSelettoreELaSuperficieNellaStessaRiga)
{
    Griglia t(F::VersoZona);
    MostraAttiva(t.finestra);
    t.g->setFocus();
    t.g->ImpostaCellaCorrente(1, 0);
    t.g->ApriChiudiPicker();
    ASSERT_TRUE(t.picker->isVisible());
    QTableWidget* lista = t.picker->Lista();
    int riga = -1;
    for (int r = 0; r < lista->rowCount(); ++r)
        if (!lista->isRowHidden(r) && lista->item(r, 0)->text() == QLatin1String("AB1"))
            riga = r;
    ASSERT_GE(riga, 0);
    // A place of the code's row that lies over the grid: the picker's columns
    // are as wide as the machine's font makes their texts.
    const QRect cella = lista->visualRect(lista->model()->index(riga, 0));
    const QRect rigaSulloSchermo(lista->viewport()->mapToGlobal(QPoint(0, cella.top())),
                                 QSize(lista->viewport()->width(), cella.height()));
    const QRect grigliaSulloSchermo(t.g->viewport()->mapToGlobal(QPoint(0, 0)), t.g->viewport()->size());
    const QRect comune = rigaSulloSchermo & grigliaSulloSchermo;
    ASSERT_FALSE(comune.isEmpty());
    const QPoint globale = comune.center();
    const QPoint punto = lista->viewport()->mapFromGlobal(globale);
    const QPoint sullaGriglia = t.g->viewport()->mapFromGlobal(globale);
    ASSERT_TRUE(t.g->viewport()->rect().contains(sullaGriglia));
    ASSERT_GT(t.g->rowAt(sullaGriglia.y()), 0);   // the place lies over a later row

    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_FALSE(t.picker->isVisible());
    QTest::mouseDClick(t.g->viewport(), Qt::LeftButton, {}, sullaGriglia);
    QApplication::processEvents();
    EXPECT_EQ(t.g->RigaCorrente(), 1);
    EXPECT_FALSE(t.g->InModifica());

    // Enter to the area cell, the area typed.
    QTest::keyClick(t.g, Qt::Key_Return);
    QTest::keyClick(t.g, Qt::Key_Return);
    auto* editor = Digita(t.g, QStringLiteral("12"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Riga(*t.g, 1), QStringList({"AB1", "Parete senza giacitura", Locale(12, "0.00"), Locale(0.5, "0.000")}).join(u'|'));
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(Riga(*t.g, r), QStringLiteral("|||")) << r;
}
