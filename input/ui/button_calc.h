#pragma once
// The small calculator button placed beside a field whose value the program
// can compute on request. It draws its own look (border in the colour of its
// state, a background picture, the calculator icon centred), lights up while
// the mouse is over it and raises Click; pages handle only Click.

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class ButtonCalc : public QWidget
{
    Q_OBJECT
public:
    enum Stato
    {
        Normale = 0,
        Sopra = 1,
        Disabilitato = 2
    };

    explicit ButtonCalc(QWidget* parent = nullptr);
    ~ButtonCalc() override;

    // Enabled state; setting it also through QWidget::setEnabled switches the
    // look at once (normal or disabled).
    bool Enabled() const { return isEnabled(); }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& testo) { setToolTip(testo); }
    // Repaints the whole control.
    void Refresh() { update(); }

    Stato StatoCorrente() const { return stato_; }
    bool InHover() const { return hover_; }
    // The colour of the border in a state.
    static QColor ColoreBordo(Stato stato);

    // The three backgrounds and the icon; the defaults are drawn in code.
    struct Immagini
    {
        QImage normale, sopra, disabilitato, calcolatrice;
    };
    static Immagini ImmaginiPredefinite();
    void ImpostaImmagini(const Immagini& immagini);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Click();

protected:
    // Where the mouse is on the screen (tests replace it).
    virtual QPoint PosizioneMouse() const;

    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void EntraInHover();
    void ControllaUscita();

    Stato stato_ = Normale;
    bool hover_ = false;
    bool premuto_ = false;
    QTimer timerUscita_;
    Immagini immagini_;
};
