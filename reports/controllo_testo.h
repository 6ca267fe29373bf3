#pragma once
// The rich-text document that every print writes into: results report,
// custom documents, certificates, component reports. Callers see only this
// interface; the widget library implements it on Qt's text document.
//
// Conventions every member keeps:
// - positions count characters of the addressed part from 0 (caret,
//   selection); field and cell starts count from 1, so a caller puts the
//   caret before a field or a cell with "start - 1";
// - rows and columns count from 1; in a cell attribute row 0 stands for
//   every row and column 0 for every cell of the row;
// - a failed operation returns false (or 0 / "") and changes nothing.

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace brx::report {

// Formats of load and save.
enum class FormatoTesto : int {
    NativoCarica = 3,   // native bytes (".txw"), load
    Rtf = 5,            // bytes: the native bytes, as the program stores texts; a file: RTF export
    NativoSalva = 8,    // native bytes (".txw"), save
    Doc = 9,            // Word 97-2003, through the office converter
    Pdf = 12,           // PDF
    Docx = 13,          // Word: not available, refused with a message
};

// Parts of a document (addressed part, part being edited) and the mask of the
// parts present besides the main text.
namespace Parte {
inline constexpr int Principale = 0;
inline constexpr int Intestazione = 1;
inline constexpr int PiePagina = 4;
inline constexpr int ModificaPrincipale = 16;   // "let the user edit the main text"
} // namespace Parte

// Field kinds.
namespace TipoCampo {
inline constexpr int NumeroPagina = 3;
inline constexpr int Unione = 7;                // merge field
} // namespace TipoCampo

// Cell attributes.
namespace AttributoCella {
inline constexpr int Larghezza = 1;             // twips
inline constexpr int Sfondo = 4;                // 0xRRGGBB
inline constexpr int LineaSopra = 6;            // line width, pixels
inline constexpr int LineaSotto = 8;
inline constexpr int DistanzaSinistra = 9;      // twips
inline constexpr int DistanzaSopra = 10;        // twips
inline constexpr int DistanzaDestra = 11;       // twips
inline constexpr int DistanzaSotto = 12;        // twips
inline constexpr int AllineamentoVerticale = 13; // 0 top, 1 centre, 2 bottom
inline constexpr int Protezione = 15;           // accepted, no effect
} // namespace AttributoCella

// Property 6 of a document: the model header.
inline constexpr int ProprietaIntestazioneModello = 6;

// Where a new table goes: at the caret.
inline constexpr int AllaPosizione = -1;

class TextControl
{
public:
    virtual ~TextControl() = default;

    // Why the last failing operation failed (Italian, for the user); "" after a success.
    virtual QString UltimoErrore() const = 0;
    // What the last load dropped or mended (Italian, one text each); empty when nothing.
    virtual QStringList AvvisiCaricamento() const { return {}; }

    // --- Files and bytes --------------------------------------------------------
    // Load replaces the document (or, with inserisci, inserts at the caret of
    // the main text). Save writes the whole document in the format. Bytes in
    // formats 3, 5 and 8 are the native bytes; a file in format 5 is RTF.
    virtual bool Load(const QString& percorso, FormatoTesto formato, bool inserisci = false) = 0;
    virtual bool Save(const QString& percorso, FormatoTesto formato) = 0;
    // Save telling how a long write goes (steps done, steps in all); when
    // `passo` returns false the write stops and fails, the file left as it
    // was. By default the plain Save, with no report.
    virtual bool SalvaConAvanzamento(const QString& percorso, FormatoTesto formato,
                                     const std::function<bool(int fatti, int totali)>& passo)
    {
        (void)passo;
        return Save(percorso, formato);
    }
    virtual bool LoadFromBytes(const QByteArray& byte, FormatoTesto formato, bool inserisci = false) = 0;
    virtual bool SaveToBytes(QByteArray& byte, FormatoTesto formato) = 0;
    // Makes this document what saving `sorgente` to bytes and loading them
    // here would make it, without the bytes; false, with nothing changed,
    // where only the bytes can do it.
    virtual bool CopiaDa(TextControl& sorgente) { (void)sorgente; return false; }

    // --- Whole text ---------------------------------------------------------------
    virtual void ClearAll() = 0;                                 // every part, properties kept
    virtual QString Text() const = 0;                            // addressed part, plain
    virtual void SetText(const QString& testo) = 0;              // "" empties the addressed part
    // Font of an empty document and of text without a font of its own.
    virtual void SetDefaultFont(const QString& nome, int punti) = 0;

    // --- Caret and selection (addressed part) ---------------------------------------
    virtual int SelectionStart() const = 0;
    virtual void SetSelectionStart(int posizione) = 0;           // -1 = end of the text
    virtual int SelectionLength() const = 0;
    virtual void SetSelectionLength(int caratteri) = 0;
    virtual QString SelectionText() const = 0;
    virtual void SetSelectionText(const QString& testo) = 0;     // replaces the selection

    // --- Fields (addressed part) -------------------------------------------------------
    // The field that follows the field `dopoId` in the text; 0 = the first;
    // when `dopoId` was deleted, the one that followed it. 0 = none.
    virtual int NextField(int dopoId) const = 0;
    virtual int CurrentFieldId() const = 0;
    virtual void SetCurrentFieldId(int id) = 0;                  // 0 = no current field
    virtual int FieldAtCaret() const = 0;
    virtual QString CurrentFieldText() const = 0;
    virtual bool SetCurrentFieldText(const QString& testo) = 0;
    virtual QString FieldData() const = 0;                       // "MERGEFIELD\tCODE"
    virtual bool SetFieldData(const QString& dati) = 0;
    virtual int CurrentFieldStart() const = 0;                   // from 1, 0 = none
    virtual int CurrentFieldEnd() const = 0;                     // last character, from 1
    virtual bool FieldEditable() const = 0;                      // flag 41
    virtual bool SetFieldEditable(bool si) = 0;
    virtual bool FieldDeleteable() const = 0;                    // flag 42
    virtual bool SetFieldDeleteable(bool si) = 0;
    virtual int FieldAttribute() const = 0;                      // attribute 124
    virtual bool SetFieldAttribute(int valore) = 0;
    virtual int FieldKind() const = 0;                           // 7 merge, 3 page number
    virtual bool SetFieldKind(int tipo) = 0;
    // A field with the text at the caret; it becomes current. Its id, 0 on failure.
    virtual int InsertField(const QString& testo) = 0;
    virtual bool DeleteCurrentField() = 0;                       // with its text

    // --- Parts and properties ----------------------------------------------------------
    virtual int HeaderFooter() const = 0;                        // 0, 1, 4 or 5
    virtual void SetHeaderFooter(int parti) = 0;                 // a part left out is emptied
    virtual int HeaderFooterSelect() const = 0;                  // addressed part
    virtual bool SetHeaderFooterSelect(int parte) = 0;           // 0, 1, 4
    virtual int HeaderFooterActive() const = 0;                  // part being edited (16 main)
    virtual bool SetHeaderFooterActive(int parte) = 0;           // 1, 4 or 16
    virtual QString Property(int numero) const = 0;
    virtual void SetProperty(int numero, const QString& valore) = 0;

    // --- Tables (addressed part) ---------------------------------------------------------
    // A table of rows x columns at the position (-1 at the caret) with the id
    // (> 0, unused). The caret goes into its first cell.
    virtual bool TableInsert(int righe, int colonne, int posizione, int id) = 0;
    virtual bool TableDelete(int id) = 0;
    virtual int TableAtCaret() const = 0;                        // 0 = none
    virtual int TableRowAtCaret() const = 0;
    virtual int TableColumnAtCaret() const = 0;
    virtual int TableRowCount(int id) const = 0;
    virtual int TableColumnCount(int id) const = 0;
    virtual QString TableCellText(int id, int riga, int colonna) const = 0;
    virtual bool SetTableCellText(int id, int riga, int colonna, const QString& testo) = 0;
    virtual int TableCellStart(int id, int riga, int colonna) const = 0;   // from 1
    virtual int TableCellLength(int id, int riga, int colonna) const = 0;
    virtual int TableCellAttribute(int id, int riga, int colonna, int attributo) const = 0;
    virtual bool SetTableCellAttribute(int id, int riga, int colonna, int attributo, int valore) = 0;
    virtual bool InsertTableRows(int dove, int quante) = 0;      // 1 above, 2 below the caret's row
    virtual bool InsertTableColumns(int dove, int quante) = 0;   // 1 left, 2 right of the caret's column
    virtual bool DeleteTableRows() = 0;                          // rows of the selection
    virtual bool DeleteTableColumns() = 0;                       // columns of the selection
    // Splits the table at the caret's row into two: 1 before, 2 after that row.
    // The new table takes the id given (> 0, unused).
    virtual bool TableSplit(int dove, int nuovoId) = 0;
    virtual QList<int> TableIds() const = 0;

    // --- Formatting at the caret or of the selection -------------------------------------------
    virtual QString SelectionFontName() const = 0;
    virtual void SetSelectionFontName(const QString& nome) = 0;
    virtual int SelectionFontSize() const = 0;
    virtual void SetSelectionFontSize(int punti) = 0;
    virtual bool SelectionBold() const = 0;
    virtual void SetSelectionBold(bool si) = 0;
    virtual bool SelectionItalic() const = 0;
    virtual void SetSelectionItalic(bool si) = 0;
    virtual bool SelectionUnderline() const = 0;
    virtual void SetSelectionUnderline(bool si) = 0;
    virtual int ParagraphAlignment() const = 0;                  // 0 left, 1 right, 2 centre, 3 justify
    virtual void SetParagraphAlignment(int allineamento) = 0;
    virtual int BaseLine() const = 0;                            // > 0 raised, < 0 lowered
    virtual void SetBaseLine(int scostamento) = 0;
    virtual int ListType() const = 0;                            // 1 none, 2 bullets, 4 numbers
    virtual void SetListType(int tipo) = 0;
    virtual std::uint32_t ForeColor() const = 0;                 // 0xRRGGBB
    virtual void SetForeColor(std::uint32_t rgb) = 0;
    virtual bool PageBreakBefore() const = 0;                    // paragraph at the caret
    virtual void SetPageBreakBefore(bool si) = 0;

    // --- Pictures ------------------------------------------------------------------------
    // The picture file at the caret (posizione -1), scaled in percent; the
    // bytes travel with the document.
    virtual bool InsertPicture(const QString& file, int posizione, int scalaX, int scalaY) = 0;
    // The picture files the user may choose ("Immagini (*.png *.jpg ...)").
    virtual QString PictureFilter() const = 0;

    // --- Display and editing ------------------------------------------------------------------
    virtual int EditMode() const = 0;                            // 0 editable, 2 read-only
    virtual void SetEditMode(int modo) = 0;
    virtual bool ControlChars() const = 0;
    virtual void SetControlChars(bool si) = 0;
    virtual int ZoomFactor() const = 0;                          // 10 - 400
    virtual void SetZoomFactor(int percento) = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Whether changes are kept for undo (they are unless turned off); turned
    // off, the steps kept so far are forgotten. A document the program writes
    // whole goes without: nobody undoes a report a step at a time, and a long
    // one would keep hundreds of thousands of steps.
    virtual void RegistraAnnullamenti(bool si) { (void)si; }
    // The changes made between these two calls (pairs inside pairs count as
    // one) are wrapped up once, at the end, instead of after each of them: a
    // report that adds rows to its tables one at a time does not go over the
    // whole text again at each row.
    virtual void IniziaModifiche() {}
    virtual void FineModifiche() {}
    // The text from `inizio` (-1 = the caret) forward or back; the hit is
    // selected. Its position, -1 when not found.
    virtual int Find(const QString& testo, int inizio, bool avanti) = 0;

    // --- Page (twips) -----------------------------------------------------------------------
    virtual int PageWidth() const = 0;
    virtual void SetPageWidth(int twips) = 0;
    virtual int PageHeight() const = 0;
    virtual void SetPageHeight(int twips) = 0;
    virtual int PageMarginLeft() const = 0;
    virtual void SetPageMarginLeft(int twips) = 0;
    virtual int PageMarginTop() const = 0;
    virtual void SetPageMarginTop(int twips) = 0;
    virtual int PageMarginRight() const = 0;
    virtual void SetPageMarginRight(int twips) = 0;
    virtual int PageMarginBottom() const = 0;
    virtual void SetPageMarginBottom(int twips) = 0;
    virtual int CurrentPages() const = 0;

    // --- Print -----------------------------------------------------------------------------
    // Pages da..a from 1 (0, 0 = all) on the named printer ("" = default).
    virtual bool Print(const QString& stampante, int da, int a, int copie) = 0;
};

} // namespace brx::report
