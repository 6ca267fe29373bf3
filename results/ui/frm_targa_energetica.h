#pragma once
// The energy-class label as a print picture: drawn on its own surface
// (7035 x 4515 twips), saved as a PNG file into the label's slot of the
// temporary print pictures (replacing the slot's previous file) and, when a
// cursor is given, inserted into the document at 60 %.

#include "results/disegno_vettoriale.h"
#include "results/targa_energetica.h"

#include <QImage>
#include <QString>

#include <array>

class ContestoApplicazione;
class FileTemporaneiStampa;
class QTextCursor;

class frmTargaEnergetica
{
public:
    // The procedure in force (no red line for "3") is read from the context
    // when one is given.
    explicit frmTargaEnergetica(FileTemporaneiStampa& file, const ContestoApplicazione* contesto = nullptr);

    // Limits in entries 1 to 8 (entry 0 unused). False, with the slot
    // emptied, when the label cannot be laid out (a class count other than 7
    // or 8) or saved; nothing is inserted then.
    bool DrawClasse(qint16 NCls, const std::array<float, 9>& ValoriClassiEnergetiche, float RiferimentoLegislativo,
                    bool fVideo, const QString& Categoria, float Value, const QString& UnitaMisura,
                    QTextCursor* tc = nullptr);

    // The colour with its three bytes inverted; a system-colour code (high
    // bit set) is first turned into the system colour's current value; an
    // unknown one gives 0.
    static quint32 InverseRGB(quint32 Col);

    // The surface's last label (an on-screen copy) and its layout.
    const QImage& Immagine() const { return immagine_; }
    const mDisegno::Disegno& Disegno() const { return disegno_; }

private:
    FileTemporaneiStampa& file_;
    const ContestoApplicazione* contesto_;
    mDisegno::Disegno disegno_;
    QImage immagine_;
};
