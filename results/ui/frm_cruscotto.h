#pragma once
// The dashboard pictures: the half-dial gauge (on screen for the indicators
// pane, or as a print picture), the legend of its two markers and the
// demand-index bars. Print pictures are PNG files in the temporary-picture
// slots of the print documents; each call replaces its slot's file and says
// whether it succeeded.

#include "results/cruscotto_geometria.h"
#include "results/disegno_vettoriale.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class FileTemporaneiStampa;
class QTextCursor;

class frmCruscotto
{
public:
    // `file` may be null for a holder that draws on screen only (its print
    // calls then fail).
    explicit frmCruscotto(FileTemporaneiStampa* file = nullptr);

    // Visualizzazione 1: the print picture of slot labelPrestazione (0 to 3;
    // any other label draws without saving), inserted into the document at
    // 70 % (global) or 50 % when a cursor is given. Any other value: the
    // screen gauge (with the marker legends for 0). False when the maximum is
    // not above zero (nothing drawn) or the picture could not be saved.
    bool DisegnaCruscotto(int Visualizzazione, float MaxNumRaggiungibile, float ValorePrestazione,
                          int labelPrestazione, const QString& UnitaMisura, float Limite_Legge,
                          float Prestazione_Raggiungibile, QTextCursor* TextControl = nullptr);

    // The demand-index bar `indice` (0 to 4) into slot 6 + indice, inserted at
    // 100 %. False for another index, a maximum not above zero or a failed save.
    bool DisegnaIndiciFabbisogno(int indice, float MaxNumRaggiungibile, float ValoreIndice,
                                 QTextCursor* TextControl = nullptr);

    // The marker legend into slot 5, inserted at 50 %.
    bool DisegnaLegenda(QTextCursor* tc = nullptr);

    // The screen gauge's last picture and its size in twips.
    const QImage& ImmagineVideo() const { return video_; }
    QSizeF DimensioneVideoTwip() const { return {disegnoVideo_.larghezzaTwip, disegnoVideo_.altezzaTwip}; }
    const mDisegno::Disegno& DisegnoVideo() const { return disegnoVideo_; }
    const mDisegno::Disegno& DisegnoStampa() const { return disegnoStampa_; }
    const QImage& ImmagineStampa() const { return stampa_; }
    const QImage& ImmagineBarra() const { return barra_; }
    const QImage& ImmagineLegenda() const { return legenda_; }

    // Pixels per screen pixel of the screen picture (for high-density screens).
    void ImpostaRapportoPixel(double rapporto) { rapporto_ = rapporto > 0 ? rapporto : 1.0; }

    // The raster picture of a bar (no file).
    static QImage RenderizzaBarra(const mCruscotto::BarraIndice& barra);

private:
    FileTemporaneiStampa* file_;
    mDisegno::Disegno disegnoVideo_, disegnoStampa_;
    QImage video_, stampa_, barra_, legenda_;
    double rapporto_ = 1.0;
};
