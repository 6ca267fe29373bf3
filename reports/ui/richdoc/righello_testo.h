#pragma once
// The rulers of a rich-text editor: a horizontal one over the text, a
// vertical one beside it. Each follows its editor on its own: the page width
// and margins, the zoom, the scrolling and the size of the sheet. They show
// centimetres counted from the start of the text (0 at the left and top
// margin) on a white band for the text and a grey one for the margins.
//
//   auto* o = new RighelloTesto(Qt::Horizontal, editor);
//   auto* v = new RighelloTesto(Qt::Vertical, editor);
//
// CorniceRighelli puts both around an editor in one widget.

#include <QPointer>
#include <QWidget>

namespace brx::report {

class EditorTestoRicco;

class RighelloTesto : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Spessore = 22;   // pixels across the ruler

    RighelloTesto(Qt::Orientation orientamento, EditorTestoRicco* editor, QWidget* genitore = nullptr);

    Qt::Orientation Orientamento() const { return orientamento_; }
    EditorTestoRicco* Editor() const { return editor_; }

    // Along the ruler, in its own pixels: the page's edge (left or top), the
    // start of the text (after the margin) and, for the horizontal ruler, the
    // end of the text (before the right margin) and the page's right edge.
    double InizioPagina() const;
    double InizioTesto() const;
    double FineTesto() const;
    double FinePagina() const;
    double PixelPerCentimetro() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void collega();
    double scala() const;   // pixels per twip

    Qt::Orientation orientamento_;
    QPointer<EditorTestoRicco> editor_;
};

// An editor with its horizontal ruler above and its vertical ruler on the left.
class CorniceRighelli : public QWidget
{
    Q_OBJECT
public:
    explicit CorniceRighelli(EditorTestoRicco* editor, QWidget* genitore = nullptr);
    EditorTestoRicco* Editor() const { return editor_; }
    RighelloTesto* Orizzontale() const { return orizzontale_; }
    RighelloTesto* Verticale() const { return verticale_; }
    void MostraRighelli(bool si);

private:
    EditorTestoRicco* editor_;
    RighelloTesto* orizzontale_;
    RighelloTesto* verticale_;
    QWidget* angolo_;
};

} // namespace brx::report
