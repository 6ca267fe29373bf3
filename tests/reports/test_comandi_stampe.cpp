// The "Stampe" tab's decisions: control states from the shown document,
// print/export modes and copy names, find with one wrap, a page break that
// splits a table, and the insert-table dialog's limits.

#include "app/messaggi.h"
#include "reports/comandi_stampe.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/stampe/frm_inserisci_tabella.h"

#include "supporto_report.h"

#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// Keeps each message's text in arrival order and drops the qint16 argument, so a test can check
// wording, order and count but not that second value. The list grows until it is cleared, so a
// test that shares one sink between cases must clear it before each.
class MessaggiRegistrati : public SinkMessaggi
{
public:
    QStringList righe;
    void Messaggio(const QString& testo, qint16) override { righe << testo; }
    void ClearReportlist() override { righe.clear(); }
};

// The wanted state of one control, found by its command id. The value -1 is a real expectation,
// not "don't care": the rule must leave that property without a value.
struct Atteso
{
    int id;
    int abilitato; // -1 untouched, 0 false, 1 true
    int premuto;
    int visibile;
};

// Asks StatoComandoStampe for each listed id under the same document state and compares the three
// answers separately. The trace carries the id, since a failure inside the shared lambda would not
// otherwise show which control it was.
void Verifica(const StatoDocumentoStampe& s, std::initializer_list<Atteso> attesi)
{
    for (const Atteso& a : attesi) {
        SCOPED_TRACE(a.id);
        const StatoControlloStampe r = StatoComandoStampe(a.id, s);
        // An empty optional and one holding false are different results here: with 0 expected, a
        // property left untouched fails, and with -1 expected, a property set to false fails.
        const auto confronta = [](const std::optional<bool>& v, int atteso) {
            if (atteso < 0)
                EXPECT_FALSE(v.has_value());
            else
                EXPECT_EQ(v, std::optional<bool>(atteso == 1));
        };
        confronta(r.abilitato, a.abilitato);
        confronta(r.premuto, a.premuto);
        confronta(r.visibile, a.visibile);
    }
}

} // namespace

TEST(StatoComandiStampe, NessunDocumento)
{
    // No document: every D rule disables; E rules follow the edit mode alone; refresh stays.
    StatoDocumentoStampe s;
    s.documenti = false;
    s.modificabile = false;
    // Enabled and pressed are decided apart: 715 is disabled yet still pressed. The unlisted id
    // 999 must come back with all three properties untouched.
    Verifica(s, {{704, 0, -1, -1}, {707, 0, -1, -1}, {709, 0, 0, -1}, {723, 0, -1, -1}, {724, 0, -1, -1},
                 {720, 0, -1, -1}, {729, 0, -1, -1}, {1402, 0, -1, -1}, {802, 0, -1, -1}, {806, 0, -1, -1},
                 {735, 1, -1, -1}, {715, 0, 1, -1}, {999, -1, -1, -1}});
}

TEST(StatoComandiStampe, DocumentoUtilitaSolaLettura)
{
    // A utility document or a refused one: listed (D) but read-only.
    StatoDocumentoStampe s;
    s.documenti = true;
    s.modificabile = false;
    // Selected text and clipboard text are both supplied, so their absence cannot be the reason
    // the editing commands come back disabled.
    s.testoSelezionato = true;
    s.appuntiConTesto = true;
    Verifica(s, {{723, 1, -1, -1}, {709, 1, 0, -1}, {800, 0, -1, -1}, {801, 0, -1, -1}, {802, 0, -1, -1},
                 {805, 0, -1, -1}, {818, 0, -1, -1}, {819, 0, 0, -1}, {806, 0, -1, -1}});
}

TEST(StatoComandiStampe, OrigineConCursoreNelCampo)
{
    StatoDocumentoStampe s;
    s.documenti = s.modificabile = true;
    // The caret in a field turns off 704 and 806 while the document itself stays editable, so 705
    // and 706 remain enabled.
    s.inCampo = true;
    // Each value must press one control and release its neighbour: offset 60 presses 816 and not
    // 817, alignment 2 presses 716 and not 715, list 4 presses 712 and not 713.
    s.lineaBase = 60;
    s.allineamento = 2;
    s.elenco = 4;
    Verifica(s, {{704, 0, -1, -1}, {705, 1, -1, -1}, {706, 1, -1, -1}, {806, 0, -1, -1}, {816, 1, 1, -1},
                 {817, 1, 0, -1}, {716, 1, 1, -1}, {715, 1, 0, -1}, {712, 1, 1, -1}, {713, 1, 0, -1}});
    // Offsets other than 60 and -40 press neither.
    s.lineaBase = 33;
    Verifica(s, {{816, 1, 0, -1}, {817, 1, 0, -1}});
}

TEST(StatoComandiStampe, MenuTabellaSecondoIlCursore)
{
    StatoDocumentoStampe s;
    s.documenti = s.modificabile = true;
    s.interruzionePrima = true;
    // Outside every table: only "Inserisci", its four row/column items off.
    Verifica(s, {{806, 1, -1, -1}, {809, 0, -1, -1}, {812, 0, -1, -1}, {1, -1, -1, 0}, {821, -1, -1, 0},
                 {808, -1, -1, 0}, {818, 1, 1, -1}});
    // The state carries over from the step above, with the table id still 0. A row count alone
    // shows 808, while 1 stays hidden until there is a table id.
    s.righe = 3;
    Verifica(s, {{808, -1, -1, 1}, {1, -1, -1, 0}});
    s.tabella = 4;
    Verifica(s, {{809, 1, -1, -1}, {811, 1, -1, -1}, {1, -1, -1, 1}, {821, -1, -1, 1}, {808, -1, -1, 1}});
}

TEST(StatoComandiStampe, LettoDalDocumento)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    d.SetText(QStringLiteral("Prima riga"));
    d.SetSelectionStart(0);
    d.SetSelectionLength(5);
    d.SetSelectionBold(true);
    d.SetEditMode(0);
    // The state is a snapshot taken at the call, so it has to be read again after each change to
    // the document or the caret.
    StatoDocumentoStampe s = LeggiStatoDocumento(d, true, false);
    EXPECT_TRUE(s.modificabile);
    EXPECT_TRUE(s.grassetto);
    EXPECT_TRUE(s.testoSelezionato);
    EXPECT_EQ(s.tabella, 0);
    d.SetSelectionStart(-1);
    // The last argument is the table's id, read back below as 7. The caret is not moved in
    // between, so the insertion itself must leave it inside the new table.
    ASSERT_TRUE(d.TableInsert(2, 2, AllaPosizione, 7));
    s = LeggiStatoDocumento(d, true, false);
    EXPECT_EQ(s.tabella, 7);
    EXPECT_EQ(s.righe, 2);
    d.SetEditMode(2);
    EXPECT_FALSE(LeggiStatoDocumento(d, true, false).modificabile);
}

TEST(AzioniStampa, CodiciENomi)
{
    const struct
    {
        const char* documento;
        // The print code, always even here; the export code for the same document is the next
        // number, such as 2 and 3. The two can carry different names, as the row for code 4 shows.
        int stampa;
        const char* nomeStampa;
        const char* nomeEsporta;
    } casi[] = {
        {"Relazione tecnica", 0, "", ""},
        {"Util-Risultati di calcolo", 2, "Risultati di calcolo", "Risultati di calcolo"},
        {"Util-Indicatori di prestazione energetica di impianto", 4, "Indicatori prestazione energetica", "Indicatori"},
        {"Util-Componenti", 6, "Componenti", "Componenti"},
        {"Util-Materiali base", 8, "Elenco materiali", "Elenco materiali"},
        {"Util-Materiali utente", 8, "Elenco materiali", "Elenco materiali"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(AzioneStampa(QString::fromUtf8(c.documento), false), c.stampa);
        EXPECT_EQ(AzioneStampa(QString::fromUtf8(c.documento), true), c.stampa + 1);
        EXPECT_EQ(NomeStampaAzione(c.stampa), QString::fromUtf8(c.nomeStampa));
        EXPECT_EQ(NomeStampaAzione(c.stampa + 1), QString::fromUtf8(c.nomeEsporta));
    }
    EXPECT_EQ(NomeCopiaDocumento(QStringLiteral("Relazione"), QStringLiteral("Zona A")), QStringLiteral("Relazione_Zona A"));
    // Each forbidden character becomes its own underscore and the space is kept. The three
    // underscores before "Edificio" come from the closing quote, the question mark and the joining
    // separator.
    EXPECT_EQ(NomeCopiaDocumento(QStringLiteral("A/B: \"c\"?"), QStringLiteral("Edificio")),
              QStringLiteral("A_B_ _c___Edificio"));
    EXPECT_EQ(NormalizzaNomeFile(QStringLiteral(R"(a\b/c:d*e?f"g<h>i|j.xml)")), QStringLiteral("a_b_c_d_e_f_g_h_i_j.xml"));
}

TEST(OperazioniStampe, TrovaRiprendeUnaVoltaDallInizio)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    d.SetText(QStringLiteral("alfa beta alfa gamma"));
    // The words start at 0, 5, 10 and 15, so position 16 lies inside "gamma", past both
    // occurrences of "alfa".
    d.SetSelectionStart(16);
    // Nothing after the caret: the second try from the start finds the first.
    ASSERT_TRUE(TrovaTesto(d, QStringLiteral("alfa"), true));
    EXPECT_EQ(d.SelectionStart(), 0);
    EXPECT_EQ(d.SelectionText(), QStringLiteral("alfa"));
    // The first match is still selected, so this search must move past it and reach 10 instead of
    // finding 0 again.
    ASSERT_TRUE(TrovaTesto(d, QStringLiteral("alfa"), true));
    EXPECT_EQ(d.SelectionStart(), 10);
    // Backwards from the start wraps to the end.
    d.SetSelectionStart(0);
    d.SetSelectionLength(0);
    ASSERT_TRUE(TrovaTesto(d, QStringLiteral("gamma"), false));
    EXPECT_EQ(d.SelectionStart(), 15);
    // Found nowhere: false, the selection unchanged.
    d.SetSelectionStart(3);
    EXPECT_FALSE(TrovaTesto(d, QStringLiteral("delta"), true));
    EXPECT_EQ(d.SelectionStart(), 3);
}

TEST(OperazioniStampe, InterruzioneInTabellaLaDivide)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    d.SetText(QStringLiteral("Titolo"));
    d.SetSelectionStart(-1);
    ASSERT_TRUE(d.TableInsert(4, 2, AllaPosizione, 1));
    for (int r = 1; r <= 4; ++r)
        d.SetTableCellText(1, r, 1, QStringLiteral("riga %1").arg(r));
    // TableCellStart less 1 is a caret position inside the cell, as the next assertion confirms;
    // one position less, used further down, falls outside the table.
    d.SetSelectionStart(d.TableCellStart(1, 3, 1) - 1);
    ASSERT_EQ(d.TableRowAtCaret(), 3);
    InserisciInterruzionePagina(d);
    const QList<int> tabelle = d.TableIds();
    ASSERT_EQ(tabelle.size(), 2);
    EXPECT_EQ(d.TableRowCount(1), 2);
    // The upper half keeps id 1. The id given to the lower half is not assumed: it is whichever of
    // the two is not 1.
    const int seconda = tabelle.at(0) == 1 ? tabelle.at(1) : tabelle.at(0);
    EXPECT_EQ(d.TableRowCount(seconda), 2);
    // The split falls above the caret's row: with the caret in row 3 of 4, rows 1 and 2 stay and
    // row 3 becomes row 1 of the second table.
    EXPECT_EQ(d.TableCellText(seconda, 1, 1), QStringLiteral("riga 3"));
    // The break stands between the halves: before the second table starts.
    d.SetSelectionStart(d.TableCellStart(seconda, 1, 1) - 2);
    EXPECT_EQ(d.TableAtCaret(), 0);
    EXPECT_TRUE(d.PageBreakBefore());
    // Outside a table it is a new paragraph that starts the page.
    d.SetSelectionStart(3);
    InserisciInterruzionePagina(d);
    EXPECT_TRUE(d.PageBreakBefore());
    EXPECT_TRUE(d.Text().startsWith(QStringLiteral("Tit")));
}

TEST(InserisciTabella, LimitiColonneERighe)
{
    report_test::Applicazione();
    MessaggiRegistrati messaggi;
    {
        frmInserisciTabella dialogo(messaggi);
        // OK at once: one row, one column.
        dialogo.btnOk->click();
        EXPECT_TRUE(dialogo.Confermato());
        EXPECT_EQ(dialogo.Righe(), 1);
        EXPECT_EQ(dialogo.Colonne(), 1);
    }
    // The cases sit on both sides of each limit. A zero counts as missing data and gives the same
    // message as an empty box, not the range message.
    const struct
    {
        const char* colonne;
        const char* righe;
        bool accettato;
        const char* messaggio;
    } casi[] = {
        {"63", "9999", true, ""},
        {"64", "1", false, "Inserire un numero compreso tra 1 e 63"},
        {"1", "10000", false, "Inserire un numero compreso tra 1 e 9999"},
        {"", "1", false, "Dato obbligatorio. Non è possibile proseguire."},
        {"2", "0", false, "Dato obbligatorio. Non è possibile proseguire."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.colonne);
        SCOPED_TRACE(c.righe);
        messaggi.righe.clear();
        // A new dialog for each case keeps an earlier confirmation or typed number from carrying
        // over.
        frmInserisciTabella dialogo(messaggi);
        dialogo.txtNumeroColonne->setText(QString::fromUtf8(c.colonne));
        dialogo.txtNumeroRighe->setText(QString::fromUtf8(c.righe));
        dialogo.btnOk->click();
        EXPECT_EQ(dialogo.Confermato(), c.accettato);
        if (c.accettato) {
            // The numbers can be fixed because only the first case is accepted; another accepted
            // case would need its own expected values.
            EXPECT_EQ(dialogo.Colonne(), 63);
            EXPECT_EQ(dialogo.Righe(), 9999);
            EXPECT_TRUE(messaggi.righe.isEmpty());
        } else {
            // Comparing the whole list also requires that exactly one message was sent.
            EXPECT_EQ(messaggi.righe, QStringList{QString::fromUtf8(c.messaggio)});
        }
    }
    // Only digits can be typed.
    frmInserisciTabella dialogo(messaggi);
    int pos = 0;
    for (const char* t : {"-1", "1,5", "a"}) {
        // validate takes its text by non-const reference, so it needs a named string. The check
        // also passes for an Intermediate result, not just Invalid.
        QString testo = QString::fromUtf8(t);
        EXPECT_NE(dialogo.txtNumeroRighe->validator()->validate(testo, pos), QValidator::Acceptable) << t;
    }
    // The range check when a box is left.
    dialogo.txtNumeroColonne->setText(QStringLiteral("64"));
    messaggi.righe.clear();
    // The check is called directly, without moving the focus, and 64 against 63 pins the column
    // limit from both sides.
    EXPECT_FALSE(dialogo.VerificaCasella(dialogo.txtNumeroColonne));
    dialogo.txtNumeroColonne->setText(QStringLiteral("63"));
    EXPECT_TRUE(dialogo.VerificaCasella(dialogo.txtNumeroColonne));
}
