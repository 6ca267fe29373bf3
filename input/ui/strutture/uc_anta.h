#pragma once
// The drawing of one sash (or one section of it, the transom or the bottom
// panel) in the window composition dialog: a frame band around the glass.
// Each band is as thick as the frame width it stands for, 40 twips per cm
// at the screen's resolution, whatever scale the window is drawn at; the
// glass area takes the rest. The control keeps what it is given and knows
// nothing of areas; a click on the glass (not on the frame) raises DblClick.
//
// Values are kept as given (a number, or the text of a number field read in
// the user's locale when the control computes with it).

#include <QColor>
#include <QVariant>
#include <QWidget>

class ucAnta : public QWidget
{
    Q_OBJECT
public:
    explicit ucAnta(QWidget* parent = nullptr);

    static const QColor ColoreTelaioNormale;    // RGB(251, 249, 250), also an opaque panel
    static const QColor ColoreTelaioSelezione;  // RGB(255, 255, 214)
    static const QColor ColoreVetro;            // RGB(179, 226, 255)

    void Refresh() {}

    // 1: opaque panel; any other value: glass.
    QVariant TipoVetro() const { return tipoVetro_; }
    void setTipoVetro(const QVariant& valore);
    // The sash's lock of proportions, kept for the dialog.
    QVariant Vincola() const { return vincola_; }
    void setVincola(const QVariant& valore) { vincola_ = valore; }

    // Frame widths, cm. DimensioneTelaio sets the four bands and leaves the
    // four stored side values as they were.
    QVariant DimensioneTelaioSx() const { return lati_[0]; }
    QVariant DimensioneTelaioUp() const { return lati_[1]; }
    QVariant DimensioneTelaioDx() const { return lati_[2]; }
    QVariant DimensioneTelaioDw() const { return lati_[3]; }
    void setDimensioneTelaio(const QVariant& valore);
    void setDimensioneTelaioSx(const QVariant& valore) { Lato(0, valore); }
    void setDimensioneTelaioUp(const QVariant& valore) { Lato(1, valore); }
    void setDimensioneTelaioDx(const QVariant& valore) { Lato(2, valore); }
    void setDimensioneTelaioDw(const QVariant& valore) { Lato(3, valore); }

    // 1: selected (highlighted frame); any other value: not.
    QVariant ColoreSelezione() const { return selezione_; }
    void setColoreSelezione(const QVariant& valore);

    // What is drawn: the band thickness in pixels (0 left, 1 top, 2 right,
    // 3 bottom), the glass rectangle and the two colours.
    int Banda(int lato) const;
    QRect RettangoloVetro() const;
    QColor ColoreTelaio() const { return coloreTelaio_; }
    QColor ColoreInterno() const { return coloreVetro_; }

    // A value as a number: numbers as they are, texts in the user's locale.
    static double Numero(const QVariant& valore);

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void Lato(int lato, const QVariant& valore);
    void Banda(int lato, double cm);

    QVariant tipoVetro_ = 0, vincola_ = 0, telaio_ = 0, selezione_ = 0;
    QVariant lati_[4] = {0, 0, 0, 0};
    double bande_[4] = {0, 0, 0, 0};   // cm drawn
    QColor coloreTelaio_ = ColoreTelaioNormale;
    QColor coloreVetro_ = ColoreVetro;
};
