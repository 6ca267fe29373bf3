#pragma once
// The editor of a rich-text document: header, main text and footer one
// above the other, each a text view on its part; and the print preview of
// the "Anteprima" views.

#include <QWidget>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QScrollArea;
class QTextEdit;

namespace brx::report {

class DocumentoTestoRicco;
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
};

class AnteprimaTestoRicco : public QWidget
{
    Q_OBJECT
public:
    explicit AnteprimaTestoRicco(DocumentoTestoRicco& documento, QWidget* genitore = nullptr);
    ~AnteprimaTestoRicco() override;
    // Lays the pages out again from the document.
    void Aggiorna();
    QPrintPreviewWidget* Anteprima() const { return anteprima_; }

private:
    DocumentoTestoRicco& documento_;
    std::unique_ptr<QPrinter> stampante_;
    QPrintPreviewWidget* anteprima_ = nullptr;
};

} // namespace brx::report
