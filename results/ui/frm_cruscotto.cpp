#include "results/ui/frm_cruscotto.h"

#include "results/file_temporanei_stampa.h"
#include "results/ui/pittore_disegno.h"

#include <QPainter>
#include <QTextCursor>

#include <cmath>

frmCruscotto::frmCruscotto(FileTemporaneiStampa* file)
    : file_(file)
{
}

bool frmCruscotto::DisegnaCruscotto(int Visualizzazione, float MaxNumRaggiungibile, float ValorePrestazione,
                                    int labelPrestazione, const QString& UnitaMisura, float Limite_Legge,
                                    float Prestazione_Raggiungibile, QTextCursor* TextControl)
{
    mCruscotto::ParametriCruscotto p;
    p.Visualizzazione = Visualizzazione;
    p.MaxNumRaggiungibile = MaxNumRaggiungibile;
    p.ValorePrestazione = ValorePrestazione;
    p.labelPrestazione = labelPrestazione;
    p.UnitaMisura = UnitaMisura;
    p.Limite_Legge = Limite_Legge;
    p.Prestazione_Raggiungibile = Prestazione_Raggiungibile;

    if (Visualizzazione != 1) {
        mDisegno::Disegno d;
        if (!mCruscotto::Disegna(p, d))
            return false;
        disegnoVideo_ = d;
        video_ = mPittore::Renderizza(d, mPittore::TwipPerPixelVideo / rapporto_);
        video_.setDevicePixelRatio(rapporto_);
        return true;
    }

    mDisegno::Disegno d;
    if (!mCruscotto::Disegna(p, d))
        return false;
    disegnoStampa_ = d;
    stampa_ = mPittore::Renderizza(d, mPittore::TwipPerPixelStampa);
    if (labelPrestazione < 0 || labelPrestazione > 3)
        return true;
    if (!file_)
        return false;
    const QImage immagine = stampa_;
    if (!file_->Sostituisci(FileTemporaneiStampa::CruscottoGlobale + labelPrestazione, [&](const QString& percorso) {
            return mPittore::SalvaPng(immagine, percorso, mPittore::TwipPerPixelStampa);
        }))
        return false;
    if (TextControl) {
        const int scala = labelPrestazione == 0 ? 70 : 50;
        mPittore::InserisciImmagine(*TextControl, file_->Percorso(labelPrestazione), immagine,
                                    mPittore::TwipPerPixelStampa, scala, scala);
    }
    return true;
}

QImage frmCruscotto::RenderizzaBarra(const mCruscotto::BarraIndice& barra)
{
    QImage img(std::max(1, barra.larghezza), std::max(1, barra.altezza), QImage::Format_RGB32);
    img.fill(Qt::white);
    const int destra = img.width() - 1;
    for (int x = 0; x <= destra; ++x) {
        const mDisegno::Colore c = mCruscotto::ColoreSfumatura(x, 0, destra, barra.da, barra.a);
        const QRgb rgb = qRgb(c.r, c.g, c.b);
        for (int y = 0; y < img.height(); ++y)
            img.setPixel(x, y, rgb);
    }
    // The bar covers the pixel columns of its span (a part outside the strip is cut off).
    const int x0 = std::max(0, static_cast<int>(std::floor(barra.x0)));
    const int x1 = std::min(img.width(), static_cast<int>(std::ceil(barra.x1)));
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < img.height(); ++y)
            img.setPixel(x, y, qRgb(0, 0, 255));
    return img;
}

bool frmCruscotto::DisegnaIndiciFabbisogno(int indice, float MaxNumRaggiungibile, float ValoreIndice,
                                           QTextCursor* TextControl)
{
    mCruscotto::BarraIndice barra;
    if (!mCruscotto::Barra(indice, MaxNumRaggiungibile, ValoreIndice, barra))
        return false;
    barra_ = RenderizzaBarra(barra);
    if (!file_)
        return false;
    const int slot = FileTemporaneiStampa::PrimaBarraIndice + indice;
    const QImage immagine = barra_;
    if (!file_->Sostituisci(slot, [&](const QString& percorso) {
            return mPittore::SalvaPng(immagine, percorso, mPittore::TwipPerPixelVideo);
        }))
        return false;
    if (TextControl)
        mPittore::InserisciImmagine(*TextControl, file_->Percorso(slot), immagine, mPittore::TwipPerPixelVideo, 100, 100);
    return true;
}

bool frmCruscotto::DisegnaLegenda(QTextCursor* tc)
{
    mDisegno::Disegno d = mCruscotto::DisegnaLegenda();
    // The printer's font decides how long the legend's words are: the
    // picture widens to hold them whole, with a little room after them.
    const double destra = mPittore::DestraTesti(d, mPittore::TwipPerPixelStampa) + 60.0;
    if (destra > d.sinistra + d.larghezza)
        d = mCruscotto::DisegnaLegenda(destra - d.sinistra);
    legenda_ = mPittore::Renderizza(d, mPittore::TwipPerPixelStampa);
    if (!file_)
        return false;
    const QImage immagine = legenda_;
    if (!file_->Sostituisci(FileTemporaneiStampa::LegendaCruscotti, [&](const QString& percorso) {
            return mPittore::SalvaPng(immagine, percorso, mPittore::TwipPerPixelStampa);
        }))
        return false;
    if (tc)
        mPittore::InserisciImmagine(*tc, file_->Percorso(FileTemporaneiStampa::LegendaCruscotti), immagine,
                                    mPittore::TwipPerPixelStampa, 50, 50);
    return true;
}
