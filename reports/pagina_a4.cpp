/*
 * Converts centimetres to twips and uses that to reset a text control to an empty A4 page, with
 * zero margins defaulted before any conversion.
 */
#include "reports/pagina_a4.h"

#include "app/numeri.h"

#include <QString>

namespace ModuloB {

std::int32_t CentimetriInTwips(float centimetri)
{
    // Widening 29.7f directly gives about 29.7000008; seven digits restore 29.7, so the product is
    // 16839.9.
    const double cm = QString::number(double(centimetri), 'g', 7).toDouble();
    return mGlobal::ArrotondaIntero(cm * 567.0);
}

void ImpostaPaginaA4(brx::report::TextControl& controllo, float& sinistro, float& destro,
                     float& sopra, float& sotto, bool modificabile)
{
    // Only an exact zero is replaced; a negative margin passes through unchanged.
    for (float* m : {&sinistro, &destro, &sopra, &sotto})
        if (*m == 0.0f)
            *m = 2.0f;
    controllo.ClearAll();
    controllo.SetControlChars(false);
    controllo.SetEditMode(modificabile ? 0 : 2);
    controllo.SetPageMarginLeft(CentimetriInTwips(sinistro));
    controllo.SetPageMarginTop(CentimetriInTwips(sopra));
    controllo.SetPageMarginRight(CentimetriInTwips(destro));
    controllo.SetPageMarginBottom(CentimetriInTwips(sotto));
    controllo.SetPageWidth(CentimetriInTwips(21.0f));
    controllo.SetPageHeight(CentimetriInTwips(29.7f));
    controllo.SetDefaultFont(QStringLiteral("Arial"), 10);
    controllo.SetZoomFactor(100);
    // ClearAll keeps the document's properties, so emptying every part again here does not undo
    // them.
    controllo.ClearAll();
}

} // namespace ModuloB
