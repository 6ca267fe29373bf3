/*
 * Holds the rules behind the print editor's commands, keyed by numeric command id.
 * LeggiStatoDocumento takes a snapshot of the text control, and StatoComandoStampe turns it into
 * the state of one button or menu item without touching the control. ApplicaComandoTesto carries
 * out the formatting, table and page break commands on the control, using the same values the
 * snapshot is tested against. The remaining functions map prints to action numbers, build file
 * names, search the text and insert merge fields.
 */
#include "reports/comandi_stampe.h"

#include "reports/stampe_personalizzate.h"

namespace brx::report {

namespace {

StatoControlloStampe Abilitato(bool si)
{
    StatoControlloStampe s;
    s.abilitato = si;
    return s;
}

StatoControlloStampe Premuto(bool abilitato, bool premuto)
{
    StatoControlloStampe s;
    s.abilitato = abilitato;
    s.premuto = premuto;
    return s;
}

} // namespace

// An id missing from the first switch goes on to the table popup's switch, and one unknown to both
// gets a default state.
StatoControlloStampe StatoComandoStampe(int id, const StatoDocumentoStampe& s)
{
    const bool D = s.documenti, E = s.modificabile, F = s.inCampo;
    switch (id) {
    case 704: return Abilitato(D && !F);
    case 705:
    case 706: return Abilitato(F);
    case 707:
    case 708: return Abilitato(D);
    case 709: return Premuto(D, s.grassetto);
    case 710: return Premuto(D, s.corsivo);
    case 711: return Premuto(D, s.sottolineato);
    // The list, alignment and base line values must match those set in ApplicaComandoTesto, or a
    // button would not show as pressed after its own command. The alignment codes do not follow
    // the ids: 716 stands for 2 and 717 for 1.
    case 712: return Premuto(D, s.elenco == 4);
    case 713: return Premuto(D, s.elenco == 2);
    case 714: return Premuto(D, s.caratteriControllo);
    case 715: return Premuto(D, s.allineamento == 0);
    case 716: return Premuto(D, s.allineamento == 2);
    case 717: return Premuto(D, s.allineamento == 1);
    case 718: return Premuto(D, s.allineamento == 3);
    case 816: return Premuto(D, s.lineaBase == 60);
    case 817: return Premuto(D, s.lineaBase == -40);
    case 720:
    case 723:
    case 724:
    case 731:
    case 732: return Abilitato(D);
    case 729:
    case 730:
    case 805:
    case 824:
    case 1402: return Abilitato(E);
    case 800:
    case 801: return Abilitato(E && s.testoSelezionato);
    case 802: return Abilitato(E && D && s.appuntiConTesto);
    case 806: return Abilitato(E && !F);
    // The pressed state is set only while the document is editable, unlike 819 and 820, which
    // report it even when disabled.
    case 818: {
        StatoControlloStampe r = Abilitato(E);
        if (E)
            r.premuto = s.interruzionePrima;
        return r;
    }
    case 819: return Premuto(E, s.parteAttiva == Parte::Intestazione);
    case 820: return Premuto(E, s.parteAttiva == Parte::PiePagina);
    case 735: return Abilitato(true);
    default: break;
    }
    // The table popup: its four insert items, the sub-menus "Elimina" (1)
    // and "Dividi" (821) and the properties item.
    const bool tabella = s.tabella != 0;
    switch (id) {
    case 809:
    case 810:
    case 811:
    case 812: return Abilitato(tabella);
    case 1:
    case 821: {
        StatoControlloStampe r;
        r.visibile = tabella;
        return r;
    }
    case 808: {
        StatoControlloStampe r;
        r.visibile = tabella || s.righe != 0;
        return r;
    }
    default: return {};
    }
}

StatoDocumentoStampe LeggiStatoDocumento(const TextControl& c, bool documenti, bool appuntiConTesto)
{
    StatoDocumentoStampe s;
    s.documenti = documenti;
    s.modificabile = c.EditMode() == 0;
    // A field can stay current while the caret is elsewhere, so both ids must agree; 0 means no
    // field.
    s.inCampo = c.CurrentFieldId() != 0 && c.FieldAtCaret() == c.CurrentFieldId();
    s.grassetto = c.SelectionBold();
    s.corsivo = c.SelectionItalic();
    s.sottolineato = c.SelectionUnderline();
    s.elenco = c.ListType();
    s.lineaBase = c.BaseLine();
    s.allineamento = c.ParagraphAlignment();
    s.caratteriControllo = c.ControlChars();
    s.parteAttiva = c.HeaderFooterActive();
    s.interruzionePrima = c.PageBreakBefore();
    s.testoSelezionato = !c.SelectionText().isEmpty();
    s.appuntiConTesto = appuntiConTesto;
    s.tabella = c.TableAtCaret();
    s.righe = c.TableRowCount(s.tabella);
    return s;
}

// Each print has an even number and its export the next odd one: exporting the components gives 6
// + 1 = 7. An unknown name gives 0 or 1, for which NomeStampaAzione returns an empty name.
int AzioneStampa(const QString& nome, bool esporta)
{
    int stampa = 0;
    if (nome == Stampe::UtilRisultati)
        stampa = 2;
    else if (nome == Stampe::UtilIndicatori)
        stampa = 4;
    else if (nome == Stampe::UtilComponenti)
        stampa = 6;
    else if (nome == Stampe::UtilMaterialiBase || nome == Stampe::UtilMaterialiUtente)
        stampa = 8;
    return stampa + (esporta ? 1 : 0);
}

QString NomeStampaAzione(int azione)
{
    switch (azione) {
    case 2:
    case 3: return QStringLiteral("Risultati di calcolo");
    case 4: return QStringLiteral("Indicatori prestazione energetica");
    case 5: return QStringLiteral("Indicatori");
    case 6:
    case 7: return QStringLiteral("Componenti");
    case 8:
    case 9: return QStringLiteral("Elenco materiali");
    default: return QString();
    }
}

// Replaces each character that Windows forbids in file names with one underscore, so the length
// stays the same: "a/b:c" becomes "a_b_c".
QString NormalizzaNomeFile(QString nome)
{
    for (QChar& ch : nome)
        if (QStringLiteral("\\/:*?\"<>|").contains(ch))
            ch = u'_';
    return nome;
}

QString NomeCopiaDocumento(const QString& documento, const QString& voce)
{
    return NormalizzaNomeFile(documento + QLatin1Char('_') + voce);
}

// Searches at most twice, the second time from the far end of the text; an empty text is never
// found.
bool TrovaTesto(TextControl& c, const QString& testo, bool avanti)
{
    if (testo.isEmpty())
        return false;
    if (c.Find(testo, -1, avanti) >= 0)
        return true;
    // One wrap: from the start forwards, from the end backwards.
    const int ripresa = avanti ? 0 : static_cast<int>(c.Text().size());
    return c.Find(testo, ripresa, avanti) >= 0;
}

// Returns the first unused id from `da` upwards, starting at 1 at least because 0 means no table.
// With 1, 2 and 4 in use and `da` 1, the result is 3.
int IdTabellaLibero(const TextControl& c, int da)
{
    const QList<int> usati = c.TableIds();
    int id = std::max(da, 1);
    while (usati.contains(id))
        ++id;
    return id;
}

// Below the first row the table is split in two and the break goes between the halves; outside a
// table a new paragraph takes it. If the split fails, the caret is still in the table and nothing
// is inserted.
void InserisciInterruzionePagina(TextControl& c)
{
    if (c.TableAtCaret() != 0 && c.TableRowAtCaret() > 1) {
        const int nuova = IdTabellaLibero(c, 1000);
        if (c.TableSplit(1, nuova)) {
            // The paragraph between the halves starts the new page.
            const int inizio = c.TableCellStart(nuova, 1, 1);
            // The guard keeps the new selection start from going negative: the lowest accepted
            // value, 2, gives 0.
            if (inizio > 1) {
                c.SetSelectionStart(inizio - 2);
                c.SetSelectionLength(0);
                c.SetPageBreakBefore(true);
                return;
            }
        }
    }
    if (c.TableAtCaret() != 0)
        return; // the first row of a table: no break inside it
    c.SetSelectionText(QStringLiteral("\r\n"));
    c.SetPageBreakBefore(true);
}

} // namespace brx::report

namespace brx::report {

bool InserisciCampoUnione(TextControl& c, const QString& codice, int sostituisci)
{
    if (codice.isEmpty())
        return false;
    if (sostituisci != 0) {
        c.SetCurrentFieldId(sostituisci);
        // Unless the control made the requested field current with the caret inside it, stop
        // before deleting, as another field could be lost.
        if (c.CurrentFieldId() != sostituisci || c.FieldAtCaret() != sostituisci)
            return false;
        c.DeleteCurrentField();
    }
    if (c.InsertField(codice) == 0)
        return false;
    c.SetFieldKind(TipoCampo::Unione);
    c.SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
    c.SetSelectionLength(0);
    c.SetSelectionText(QStringLiteral(" "));
    const int dopo = c.SelectionStart();
    // The shown text is upper case, while the field data keeps the code as given: "abc" shows
    // «ABC» over "MERGEFIELD", a tab and "abc".
    c.SetCurrentFieldText(QStringLiteral("\u00ab") + codice.toUpper() + QStringLiteral("\u00bb"));
    c.SetFieldDeleteable(true);
    c.SetFieldEditable(false);
    c.SetFieldAttribute(16);
    // The text grew by the two guillemets: the caret goes after the blank.
    c.SetSelectionStart(dopo + 2);
    c.SetSelectionLength(0);
    return true;
}

// Returns false for an id it does not handle, leaving the control untouched. The list commands
// switch back to type 1 when their own type is already set, and otherwise replace the other type
// directly.
bool ApplicaComandoTesto(TextControl& c, int id)
{
    switch (id) {
    case 709: c.SetSelectionBold(!c.SelectionBold()); break;
    case 710: c.SetSelectionItalic(!c.SelectionItalic()); break;
    case 711: c.SetSelectionUnderline(!c.SelectionUnderline()); break;
    case 712: c.SetListType(c.ListType() == 4 ? 1 : 4); break;
    case 713: c.SetListType(c.ListType() == 2 ? 1 : 2); break;
    case 816: c.SetBaseLine(c.BaseLine() == 60 ? 0 : 60); break;
    case 817: c.SetBaseLine(c.BaseLine() == -40 ? 0 : -40); break;
    case 714: c.SetControlChars(!c.ControlChars()); break;
    case 715: c.SetParagraphAlignment(0); break;
    case 716: c.SetParagraphAlignment(2); break;
    case 717: c.SetParagraphAlignment(1); break;
    case 718: c.SetParagraphAlignment(3); break;
    case 818: InserisciInterruzionePagina(c); break;
    case 811: c.InsertTableColumns(1, 1); break;
    case 812: c.InsertTableColumns(2, 1); break;
    case 809: c.InsertTableRows(1, 1); break;
    case 810: c.InsertTableRows(2, 1); break;
    case 815: c.TableDelete(c.TableAtCaret()); break;
    case 813: c.DeleteTableColumns(); break;
    case 814: c.DeleteTableRows(); break;
    case 822: c.TableSplit(1, IdTabellaLibero(c, 1)); break;
    case 823: c.TableSplit(2, IdTabellaLibero(c, 1)); break;
    default: return false;
    }
    return true;
}

} // namespace brx::report
