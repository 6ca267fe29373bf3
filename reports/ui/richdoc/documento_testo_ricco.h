#pragma once
// The rich-text document on Qt: three text documents (main text, header,
// footer), fields as character runs with their own properties, tables with
// ids, pictures kept as the bytes of their files, and an A4 page in twips.

#include "reports/controllo_testo.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QObject>
#include <QTextCursor>
#include <QTextFormat>

#include <array>
#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;
class QTextTable;
class QTextCharFormat;
class QTextTableCellFormat;
class QTextFrame;

namespace brx::report {

class Impaginatore;

// User properties of the character formats of a field run.
namespace ProprietaCampo {
inline constexpr int Id = 0x100000 + 1;          // QTextFormat::UserProperty + 1
inline constexpr int Dati = 0x100000 + 2;
inline constexpr int Tipo = 0x100000 + 3;
inline constexpr int Modificabile = 0x100000 + 4;
inline constexpr int Cancellabile = 0x100000 + 5;
inline constexpr int Attributo = 0x100000 + 6;
inline constexpr int LineaBase = 0x100000 + 7;   // the baseline offset as set
} // namespace ProprietaCampo
inline constexpr int ProprietaIdTabella = 0x100000 + 20;
// On a copy laid out for a device: the width a table had when it was last
// narrowed there (device pixels).
inline constexpr int ProprietaLarghezzaPrimaDiRestringere = 0x100000 + 21;
// On a copy laid out for a device: a table drawn with separate borders, and
// the outer border its margins took at the left and right (pixels at 96 per inch).
inline constexpr int ProprietaBordiSeparati = 0x100000 + 22;
// Cell attribute n is kept as property ProprietaAttributoCella + n.
inline constexpr int ProprietaAttributoCella = 0x100000 + 100;

// What stands in for the text of an empty field, so that the field keeps its place.
inline constexpr char16_t SegnapostoCampo = u'\u200B';

// Tables one inside the other: the most levels a document may have. The
// layout time grows steeply with each level; at this depth a page of them
// still lays out in a fraction of a second.
inline constexpr int LivelliTabelleAnnidate = 8;

// The default font of a document: 1 to this many points.
inline constexpr int MassimiPuntiCarattere = 400;

// The largest ".txw" file that is read at all (pictures included).
inline constexpr qint64 MassimaDimensioneFileTesto = qint64(320) << 20;

// Twips to the pixels of the document's layout (96 per inch) and back.
inline double TwipsInPixel(double twips) { return twips / 15.0; }

class DocumentoTestoRicco : public QObject, public TextControl
{
    Q_OBJECT
public:
    explicit DocumentoTestoRicco(QObject* genitore = nullptr);
    ~DocumentoTestoRicco() override;

    QString UltimoErrore() const override { return errore_; }
    QStringList AvvisiCaricamento() const override { return avvisi_; }

    bool Load(const QString& percorso, FormatoTesto formato, bool inserisci = false) override;
    bool Save(const QString& percorso, FormatoTesto formato) override;
    bool SalvaConAvanzamento(const QString& percorso, FormatoTesto formato,
                             const std::function<bool(int, int)>& passo) override;
    bool LoadFromBytes(const QByteArray& byte, FormatoTesto formato, bool inserisci = false) override;
    bool SaveToBytes(QByteArray& byte, FormatoTesto formato) override;
    bool CopiaDa(TextControl& sorgente) override;

    void ClearAll() override;
    QString Text() const override;
    void SetText(const QString& testo) override;
    void SetDefaultFont(const QString& nome, int punti) override;

    int SelectionStart() const override;
    void SetSelectionStart(int posizione) override;
    int SelectionLength() const override;
    void SetSelectionLength(int caratteri) override;
    QString SelectionText() const override;
    void SetSelectionText(const QString& testo) override;

    int NextField(int dopoId) const override;
    int CurrentFieldId() const override;
    void SetCurrentFieldId(int id) override;
    int FieldAtCaret() const override;
    QString CurrentFieldText() const override;
    bool SetCurrentFieldText(const QString& testo) override;
    QString FieldData() const override;
    bool SetFieldData(const QString& dati) override;
    int CurrentFieldStart() const override;
    int CurrentFieldEnd() const override;
    bool FieldEditable() const override;
    bool SetFieldEditable(bool si) override;
    bool FieldDeleteable() const override;
    bool SetFieldDeleteable(bool si) override;
    int FieldAttribute() const override;
    bool SetFieldAttribute(int valore) override;
    int FieldKind() const override;
    bool SetFieldKind(int tipo) override;
    int InsertField(const QString& testo) override;
    bool DeleteCurrentField() override;

    int HeaderFooter() const override { return partiPresenti_; }

    // The pages a preview of this document shows, while they still match
    // it: a PDF export draws those instead of laying the text out again.
    // One preview at a time; it takes itself off when it goes. A preview
    // may make its pages when asked: `passo` hears how their copy goes
    // (steps done of the steps in all).
    using PassoCopia = std::function<bool(int fatti, int totali)>;
    void ImpostaPagineMostrate(const QObject* vista,
                               std::function<std::shared_ptr<const Impaginatore>(const PassoCopia&)> pagine);
    void TogliPagineMostrate(const QObject* vista);
    std::shared_ptr<const Impaginatore> PagineMostrate(const PassoCopia& passo = {}) const;
    // What the pages are made from: the texts of the parts printed, their
    // formats, tables and lists, the pictures and the page. Two documents
    // with equal ones lay out into the same pages (the same report made
    // again from the same figures); any change to what is printed changes it.
    struct ImprontaParte
    {
        QByteArray struttura;        // its text, positions, format numbers
        QList<QTextFormat> formati;  // its formats, compared whole
        bool operator==(const ImprontaParte&) const = default;
    };
    struct ImprontaPagine
    {
        QByteArray pagina;   // digest of the page, the parts printed, the pictures
        ImprontaParte testo, intestazione, piede;   // (empty for a part not printed)
        bool operator==(const ImprontaPagine&) const = default;
        // The main text lays out into the same pages: header and footer
        // apart (a date, a name there), the same document.
        bool StessoTesto(const ImprontaPagine& altra) const
        {
            return pagina == altra.pagina && testo == altra.testo;
        }
    };
    ImprontaPagine Impronta() const;
    void SetHeaderFooter(int parti) override;
    int HeaderFooterSelect() const override { return parteIndirizzata_; }
    bool SetHeaderFooterSelect(int parte) override;
    int HeaderFooterActive() const override { return parteInModifica_; }
    bool SetHeaderFooterActive(int parte) override;
    QString Property(int numero) const override { return proprieta_.value(numero); }
    void SetProperty(int numero, const QString& valore) override { proprieta_.insert(numero, valore); }

    bool TableInsert(int righe, int colonne, int posizione, int id) override;
    bool TableDelete(int id) override;
    int TableAtCaret() const override;
    int TableRowAtCaret() const override;
    int TableColumnAtCaret() const override;
    int TableRowCount(int id) const override;
    int TableColumnCount(int id) const override;
    QString TableCellText(int id, int riga, int colonna) const override;
    bool SetTableCellText(int id, int riga, int colonna, const QString& testo) override;
    int TableCellStart(int id, int riga, int colonna) const override;
    int TableCellLength(int id, int riga, int colonna) const override;
    int TableCellAttribute(int id, int riga, int colonna, int attributo) const override;
    bool SetTableCellAttribute(int id, int riga, int colonna, int attributo, int valore) override;
    bool InsertTableRows(int dove, int quante) override;
    bool InsertTableColumns(int dove, int quante) override;
    bool DeleteTableRows() override;
    bool DeleteTableColumns() override;
    bool TableSplit(int dove, int nuovoId) override;
    QList<int> TableIds() const override;

    QString SelectionFontName() const override;
    void SetSelectionFontName(const QString& nome) override;
    int SelectionFontSize() const override;
    void SetSelectionFontSize(int punti) override;
    bool SelectionBold() const override;
    void SetSelectionBold(bool si) override;
    bool SelectionItalic() const override;
    void SetSelectionItalic(bool si) override;
    bool SelectionUnderline() const override;
    void SetSelectionUnderline(bool si) override;
    int ParagraphAlignment() const override;
    void SetParagraphAlignment(int allineamento) override;
    int BaseLine() const override;
    void SetBaseLine(int scostamento) override;
    int ListType() const override;
    void SetListType(int tipo) override;
    std::uint32_t ForeColor() const override;
    void SetForeColor(std::uint32_t rgb) override;
    bool PageBreakBefore() const override;
    void SetPageBreakBefore(bool si) override;

    bool InsertPicture(const QString& file, int posizione, int scalaX, int scalaY) override;
    QString PictureFilter() const override;

    int EditMode() const override { return modoModifica_; }
    void SetEditMode(int modo) override;
    bool ControlChars() const override { return segniControllo_; }
    void SetControlChars(bool si) override;
    int ZoomFactor() const override { return zoom_; }
    void SetZoomFactor(int percento) override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    void Undo() override;
    void Redo() override;
    void RegistraAnnullamenti(bool si) override;
    void IniziaModifiche() override;
    void FineModifiche() override;
    int Find(const QString& testo, int inizio, bool avanti) override;

    int PageWidth() const override { return pagina_.larghezza; }
    void SetPageWidth(int twips) override { pagina_.larghezza = twips; }
    int PageHeight() const override { return pagina_.altezza; }
    void SetPageHeight(int twips) override { pagina_.altezza = twips; }
    int PageMarginLeft() const override { return pagina_.sinistro; }
    void SetPageMarginLeft(int twips) override { pagina_.sinistro = twips; }
    int PageMarginTop() const override { return pagina_.sopra; }
    void SetPageMarginTop(int twips) override { pagina_.sopra = twips; }
    int PageMarginRight() const override { return pagina_.destro; }
    void SetPageMarginRight(int twips) override { pagina_.destro = twips; }
    int PageMarginBottom() const override { return pagina_.sotto; }
    void SetPageMarginBottom(int twips) override { pagina_.sotto = twips; }
    int CurrentPages() const override;

    bool Print(const QString& stampante, int da, int a, int copie) override;
    // The pages from..to (0: all) on a printer already set up (a PDF file
    // included); the page size and margins are the document's own.
    bool StampaSu(QPrinter& stampante, int da, int a);

    // --- For the editor, the paginator and the writers ----------------------------------
    struct Pagina
    {
        int larghezza = 11907;
        int altezza = 16840;
        int sinistro = 1134;
        int sopra = 1134;
        int destro = 1134;
        int sotto = 1134;
    };
    const Pagina& ImpostazioniPagina() const { return pagina_; }
    // Why a page cannot be laid out (size, margins), in words; "" when it can.
    static QString ProblemaPagina(const Pagina& pagina);
    // The document of a part (0, 1, 4); null for any other number.
    QTextDocument* DocumentoParte(int parte) const;
    QTextDocument* DocumentoIndirizzato() const { return DocumentoParte(parteIndirizzata_); }
    QTextCursor& Cursore() { return cursori_[indice(parteIndirizzata_)]; }
    const QTextCursor& Cursore() const { return cursori_[indice(parteIndirizzata_)]; }
    // The caret of a part, set by the editor when the user moves it.
    void ImpostaCursore(int parte, const QTextCursor& cursore);
    QTextCursor CursoreParte(int parte) const { return cursori_[indice(parte)]; }
    const QMap<int, QString>& TutteLeProprieta() const { return proprieta_; }
    // Picture bytes by resource name ("brx-img:N").
    const QMap<QString, QByteArray>& Immagini() const { return immagini_; }
    QString FontPredefinito() const { return fontNome_; }
    int PuntiPredefiniti() const { return fontPunti_; }
    // The DOC converter (by default the office suite found on the PATH) and
    // how long it may take.
    void ImpostaConvertitoreDoc(const QString& programma, int secondi);

    // Field positions in a document: id -> [inizio, fine) of its run.
    struct Estensione
    {
        int inizio = -1;
        int fine = -1;
        bool valida() const { return inizio >= 0; }
    };
    static Estensione TrovaCampo(const QTextDocument* doc, int id);
    static QList<int> CampiInOrdine(const QTextDocument* doc);
    static QTextTable* TrovaTabella(const QTextDocument* doc, int id);

    // Used by the native reader.
    bool RegistraImmagine(const QString& nome, const QByteArray& byte);
    void SvuotaProprieta() { proprieta_.clear(); }

signals:
    void TestoCambiato();
    void TastoPremuto(int tasto);
    void CursoreSpostato();
    void CampoCliccato(int id);
    // The display settings changed (edit mode, zoom, control marks, part edited).
    void VistaCambiata();
    // The control moved a caret: the editor follows it.
    void CursoreImpostato(int parte);
    // The parts are being rebuilt (a load): views do not paint them until
    // the rebuild ends and they are laid out again.
    void Ricostruzione(bool inCorso);

private:
    static int indice(int parte) { return parte == Parte::Intestazione ? 1 : parte == Parte::PiePagina ? 2 : 0; }
    bool fallisce(const QString& messaggio);
    bool riesce() { errore_.clear(); return true; }
    QTextTable* tabella(int id) const { return TrovaTabella(DocumentoIndirizzato(), id); }
    bool cellaValida(QTextTable* t, int riga, int colonna) const;
    bool impostaProprietaCampo(int proprieta, const QVariant& valore);
    QVariant proprietaCampo(int proprieta) const;
    void mergeCarattere(const QTextCharFormat& formato);
    void applicaAttributoCella(QTextTable* t, int riga, int colonna, int attributo, int valore);
    static void attributoNelFormato(QTextTableCellFormat& f, int attributo, int valore);
    void aggiornaLarghezzeColonne(QTextTable* t);
    void nuovoDocumento(int i);
    void svuota(int i);
    void cursoreImpostato() { emit CursoreImpostato(parteIndirizzata_); }
    int prossimoIdCampo() const;
    // Where a field of part i is: through the index of the part's fields,
    // the whole text read only when the index is out of date.
    Estensione trovaCampo(int i, int id) const;
    Estensione campoCorrente(int i) const;
    void testoCambiato(int i, int posizione, int aggiunti);
    // Gives the fields and tables of a document about to be inserted here new
    // ids where theirs are already used here.
    void rendiUniciId(DocumentoTestoRicco& altro) const;
    // Gives a new id to each later field or table of a part read here whose
    // id an earlier one of that part already has; true when one changed.
    bool separaIdRipetuti();

    // The changes being wrapped up together (IniziaModifiche): one edit of
    // each part, which Qt wraps up when it ends. A table Qt makes inside an
    // edit joins the text's frames only when the edit ends, so the steps
    // that make tables (or a whole new text) end it first and open it again
    // after: the tables already there are then always known.
    friend class FuoriModifiche;
    void apriModifiche();
    void chiudiModifiche();
    int modifiche_ = 0;
    std::array<QTextCursor, 3> cursoriModifiche_;

    std::array<std::unique_ptr<QTextDocument>, 3> documenti_;
    std::array<QTextCursor, 3> cursori_;
    std::array<int, 3> campoCorrente_{};
    // Where the current field of each part starts: the walk goes on from
    // there when that field is removed (with its table, its row, or alone).
    // A cursor, so that edits before it move it along.
    std::array<QTextCursor, 3> posizioneCampo_;
    // Where each field of a part starts (a cursor, moved along by edits);
    // ids found in more than one place are always looked for in the whole
    // text. Out of date once a field comes in that it does not know.
    struct IndiceCampi
    {
        bool valido = false;
        QHash<int, QTextCursor> inizi;
        QSet<int> doppi;
    };
    mutable std::array<IndiceCampi, 3> indici_;
    int partiPresenti_ = 0;
    int parteIndirizzata_ = Parte::Principale;
    int parteInModifica_ = Parte::ModificaPrincipale;
    QMap<int, QString> proprieta_;
    QMap<QString, QByteArray> immagini_;
    Pagina pagina_;
    QString fontNome_ = QStringLiteral("Arial");
    int fontPunti_ = 10;
    int modoModifica_ = 0;
    bool segniControllo_ = false;
    int zoom_ = 100;
    QString errore_;
    QStringList avvisi_;
    QString convertitore_;
    int secondiConvertitore_ = 120;
    const QObject* vistaPagine_ = nullptr;
    std::function<std::shared_ptr<const Impaginatore>(const PassoCopia&)> pagineMostrate_;
};

} // namespace brx::report
