#pragma once
// The editor of a rich-text document: header, main text and footer one
// above the other, each a text view on its part; and the print preview of
// the "Anteprima" views.

#include <QPointer>
#include <QWidget>

#include <QList>
#include <QSizeF>

#include <array>
#include <functional>

#include <memory>

class QImage;
class QLabel;
class QPrinter;
class QScrollArea;
class QTextEdit;

namespace brx::report {

class DocumentoTestoRicco;
class Impaginatore;
class VistaPagine;
class VistaParte;

class EditorTestoRicco : public QWidget
{
    Q_OBJECT
public:
    // The editor shows the document and follows it; it does not own it.
    explicit EditorTestoRicco(DocumentoTestoRicco& documento, QWidget* genitore = nullptr);
    ~EditorTestoRicco() override;

    DocumentoTestoRicco& Documento() { return documento_; }
    // The view of a part (0, 1, 4).
    QTextEdit* Vista(int parte) const;
    // Applies the document's display settings (parts, edit mode, zoom, page width).
    void AggiornaVista();
    // The scrolled sheet that holds the part views (the rulers follow it).
    QScrollArea* AreaScorrimento() const { return scorrimento_; }
    // A right click on the text goes to the window holding the editor (its
    // own print menu) instead of the text box's standard menu.
    void MenuContestualeAlContenitore();

    // The merge field the user selected (clicked, or entered with the caret)
    // in the addressed part; 0 for none. The field picker replaces it.
    int CampoSelezionato() const { return campoSelezionato_; }
    void SetCampoSelezionato(int id) { campoSelezionato_ = id; }
    // Makes the field current and selected, the caret after it.
    void SelezionaCampo(int id);
    // After the caret moved: the field it stands in becomes the selected
    // one; leaving the selected field forgets it.
    void SeguiCursore();
    void RilasciaCampo();

    // While another view (the print preview) stands in for the editor, its
    // part views show an empty text and the document has no layout: a long
    // document is not laid out at screen size, nor its caret followed, for
    // a view nobody sees. Resuming shows the document again where its
    // carets are.
    void Sospendi(bool si);
    bool Sospeso() const { return sospeso_; }

private:
    void evidenziaCampi(QTextEdit* vista);
    friend class VistaParte;
    void cursoreUtente(int parte);

    DocumentoTestoRicco& documento_;
    VistaParte* testa_ = nullptr;
    VistaParte* corpo_ = nullptr;
    VistaParte* piede_ = nullptr;
    int zoomApplicato_ = 100;
    QScrollArea* scorrimento_ = nullptr;
    int campoSelezionato_ = 0;
    bool sospeso_ = false;
};

class AnteprimaTestoRicco : public QWidget
{
    Q_OBJECT
public:
    explicit AnteprimaTestoRicco(DocumentoTestoRicco& documento, QWidget* genitore = nullptr);
    ~AnteprimaTestoRicco() override;
    // Lays the pages out again from the document, copied at once: the pages
    // in view are laid out and shown, the rest a slice at a time while the
    // window stays usable. Asked for while the pages are being laid out
    // with events let through, it is done once they are. In the background
    // mode the document is copied and its first pages are laid out and drawn
    // on another thread: the window goes on painting and taking clicks, a
    // note says the preview is being prepared, and the pages appear when ready.
    void Aggiorna();
    // Another document is coming: until Aggiorna, an empty ground, never
    // the pages of the one before.
    void Svuota();
    VistaPagine* Vista() const { return vista_; }
    // The pages shown, as the printer lays them out (none in the background
    // mode). They keep the device they are laid out for.
    std::shared_ptr<const Impaginatore> Impaginato() const;
    // The pages shown are complete and the document has not changed since.
    bool ImpaginatoAggiornato() const;
    // The pages shown, laid out or not to their end, while the document
    // has not changed since they were made; none in the background mode.
    std::shared_ptr<const Impaginatore> PagineDelDocumento() const;
    // What a print or export of the document draws: the pages shown; when
    // the preview is on screen and has yet to lay out the document as it is
    // now (chosen or changed a moment ago), those pages are made first, so
    // that the export lays them out once for itself and for the preview.
    std::shared_ptr<const Impaginatore> PagineDaStampare(const std::function<bool(int, int)>& passo = {});
    void ImpostaInSottofondo(bool si) { inSottofondo_ = si; }
    // True while a background preview is being prepared.
    bool InPreparazione() const;
    // The most pages a background preview shows.
    static constexpr int MassimoPagineSottofondo = 12;

signals:
    // A background preview is ready (also when it could not be made).
    void AnteprimaPronta();

private:
    struct Lavoro;
    void mostraPagine(int generazione, const QList<QImage>& pagine);
    void aggiorna(const std::function<bool(int, int)>& passo);
    QSizeF misuraPagina() const;

    DocumentoTestoRicco& documento_;
    std::shared_ptr<QPrinter> stampante_;
    VistaPagine* vista_ = nullptr;
    QLabel* preparazione_ = nullptr;
    bool inSottofondo_ = false;
    std::shared_ptr<Lavoro> lavoro_;
    // What the pages shown were made from.
    bool cambiato_ = false;
    // The document, while it lives (the pane holding both may end it first).
    QPointer<DocumentoTestoRicco> documentoVivo_;
    int partiImpaginate_ = 0;
    std::array<int, 6> paginaImpaginata_{};
    bool inAggiornamento_ = false;
    bool daRifare_ = false;
    // Pages laid out before, with what they were made from.
    struct Tenute;
    std::unique_ptr<Tenute> tenute_;
};

} // namespace brx::report
