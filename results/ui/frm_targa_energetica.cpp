/*
 * Draws the energy-class label from its figures, keeps the picture with its layout, and writes it
 * to the label's slot among the temporary print files. DrawClasse runs through layout, rendering,
 * saving and optional insertion, and a failed step stops the later ones from producing anything.
 * InverseRGB is separate from that path and uses no state of the object.
 */
#include "results/ui/frm_targa_energetica.h"

#include "app/contesto_applicazione.h"
#include "results/file_temporanei_stampa.h"
#include "results/ui/pittore_disegno.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCursor>

frmTargaEnergetica::frmTargaEnergetica(FileTemporaneiStampa& file, const ContestoApplicazione* contesto)
    : file_(file), contesto_(contesto)
{
}

bool frmTargaEnergetica::DrawClasse(qint16 NCls, const std::array<float, 9>& ValoriClassiEnergetiche,
                                    float RiferimentoLegislativo, bool fVideo, const QString& Categoria, float Value,
                                    const QString& UnitaMisura, QTextCursor* tc)
{
    mTargaEnergetica::ParametriTarga p;
    p.NCls = NCls;
    p.ValoriClassiEnergetiche = ValoriClassiEnergetiche;
    p.RiferimentoLegislativo = RiferimentoLegislativo;
    p.fVideo = fVideo;
    p.Categoria = Categoria;
    p.Value = Value;
    p.UnitaMisura = UnitaMisura;
    p.CodiceProcedura = contesto_ ? contesto_->CodiceProcedura : QString();

    mDisegno::Disegno d;
    const bool disposta = mTargaEnergetica::Disegna(p, d);
    // When the layout fails, disegno_ and immagine_ keep the last label that succeeded.
    if (disposta) {
        disegno_ = d;
        immagine_ = mPittore::Renderizza(d, mPittore::TwipPerPixelStampa);
    }
    const QImage immagine = immagine_;
    // Called even after a failed layout: the callback then returns false without writing, so the
    // slot is handled as a failed replacement and does not keep an older label as if it were
    // current.
    const bool salvata = file_.Sostituisci(FileTemporaneiStampa::TargaEnergetica, [&](const QString& percorso) {
        return disposta && mPittore::SalvaPng(immagine, percorso, mPittore::TwipPerPixelStampa);
    });
    if (!salvata)
        return false;
    // The slot's path is asked for only after the save, as it names the picture in the document.
    // At 60 percent the 7035 by 4515 twips become about 4221 by 2709.
    if (tc)
        mPittore::InserisciImmagine(*tc, file_.Percorso(FileTemporaneiStampa::TargaEnergetica), immagine,
                                    mPittore::TwipPerPixelStampa, 60, 60);
    return true;
}

// Colours carry red in the lowest byte. Pure red, 0x0000FF, gives 0xFFFF00; white gives 0, the
// same value as an unknown code.
quint32 frmTargaEnergetica::InverseRGB(quint32 Col)
{
    quint32 rgb = Col;
    if (Col & 0x80000000u) {
        // System colours by their index; the others have no counterpart here.
        static const QPalette::ColorRole ruoli[] = {
            QPalette::Window,     QPalette::Window,     QPalette::Window,   QPalette::Window,
            QPalette::Window,     QPalette::Base,       QPalette::Shadow,   QPalette::WindowText,
            QPalette::Text,       QPalette::HighlightedText, QPalette::Window, QPalette::Window,
            QPalette::Window,     QPalette::Highlight,  QPalette::HighlightedText, QPalette::Button,
            QPalette::Dark,       QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText,
            QPalette::Light,      QPalette::Shadow,     QPalette::Midlight, QPalette::ToolTipText,
            QPalette::ToolTipBase};
        // The low 16 bits are the index, and the bits between them and the high bit must be clear.
        // 0x80000005 picks Base; 0x80000019 is index 25, just past the 25 entries, and gives 0.
        const quint32 indice = Col & 0xFFFFu;
        if ((Col & 0x7FFF0000u) != 0 || indice >= std::size(ruoli))
            return 0;
        const QColor c = QGuiApplication::palette().color(ruoli[indice]);
        // Packed by hand with red lowest, to match the plain colours; QColor's own rgb() puts red
        // in the high byte.
        rgb = static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) | (static_cast<quint32>(c.blue()) << 16);
    } else if (Col > 0xFFFFFFu) {
        return 0;
    }
    return rgb ^ 0xFFFFFFu;
}
