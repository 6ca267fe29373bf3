#pragma once
// The pages of a print document one under another, each whole in the view
// or fitted to the width, on a grey ground. Only the pages on screen are laid out and drawn; the rest
// of the layout goes on in small slices while the window stays usable.

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSizeF>
#include <QTimer>

#include <memory>

namespace brx::report {

class Impaginatore;

class VistaPagine : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit VistaPagine(QWidget* genitore = nullptr);
    ~VistaPagine() override;

    // Shows the pages of `pagine`: those in view are laid out at once, the
    // rest a slice at a time on a timer while the view is on screen. The
    // scroll position is kept.
    void Mostra(std::shared_ptr<const Impaginatore> pagine);
    // Pictures of whole pages (`misura`: a page in device pixels, for the
    // spacing), drawn over the page.
    void MostraImmagini(const QList<QImage>& immagini, const QSizeF& misura);
    std::shared_ptr<const Impaginatore> Pagine() const { return pagine_; }
    // Pages as wide as the view; otherwise (at first) a whole page fits in it.
    void ImpostaAdattaLarghezza(bool si);

    // All the pages: the layout is finished first (with the progress window
    // when it takes long).
    int NumeroPagine();
    // The pages known so far.
    int PagineNote() const;
    // The layout of the pages shown is complete (always with pictures).
    bool Completo() const;
    // The page that takes most of the view (from 1; 0 without pages).
    int PaginaCorrente() const;
    // Where page `pagina` (from 1) stands in the scrolled sheet, screen pixels.
    QRect RiquadroPagina(int pagina) const;
    // Scrolls to the top of the page.
    void VaiAPagina(int pagina);
    // Busy laying out (a slice, or the whole text for the last page): the
    // pages must not be replaced meanwhile.
    bool Occupata() const { return occupata_ > 0; }


signals:
    // The layout went on: pages became known or were laid out again.
    void PagineCambiate();
    // The layout of the pages shown is complete.
    void Completata();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double scala() const;
    double margine() const;    // space around a page, device pixels (twice it between two pages)
    double sinistra() const;   // the pages' left edge, screen pixels
    double sopra() const;      // above the first page when all fit in the view
    QRectF carta(int pagina) const;   // a page in the view, screen pixels
    int numero() const;
    double passoPagina() const;   // page and space, screen pixels
    void aggiornaBarre();
    void impaginaVisibili();
    void avanza();
    void finisci();

    std::shared_ptr<const Impaginatore> pagine_;
    QList<QImage> immagini_;
    QSizeF misura_;   // a page, device pixels
    bool adattaLarghezza_ = false;
    QTimer continua_;
    int occupata_ = 0;
    int restringimenti_ = 0;
    QPoint trascina_;
    bool trascinando_ = false;
};

} // namespace brx::report
