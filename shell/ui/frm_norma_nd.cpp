/*
 * Paints a placeholder page: a vertical gradient with one rounded notice box centred on it.
 * PaginaSegnaposto does the layout and the painting, while the two derived pages supply only their
 * text and their object name.
 */
#include "shell/ui/frm_norma_nd.h"

#include "app/nomi_pagine.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

PaginaSegnaposto::PaginaSegnaposto(const QString& testo, QWidget* parent, bool compatta)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    const int margine = compatta ? 10 : 80;
    layout->setContentsMargins(margine, margine, margine, margine);
    ml = new QLabel(testo, this);
    ml->setObjectName(QStringLiteral("ml"));
    ml->setAlignment(Qt::AlignCenter);
    ml->setWordWrap(true);
    // The rule selects the label by the object name set above, so the two must change together.
    // The compact form gets 10 pt text, the normal one 18 pt.
    ml->setStyleSheet(QStringLiteral(
        "QLabel#ml { background: #555555; border: 2px solid #222222; border-radius: 10px; padding: 10px;"
        " color: white; font-weight: bold; font-size: %1pt;"
        " font-family: 'Segoe UI', 'Trebuchet MS', Arial; }").arg(compatta ? 10 : 18));
    // Maximum keeps the box from growing past its size hint, so the gradient stays visible around
    // it.
    ml->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(ml, 0, Qt::AlignCenter);
}

QString PaginaSegnaposto::Testo() const
{
    return ml->text();
}

void PaginaSegnaposto::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    // Built again at each paint from the current height, so white falls at the bottom edge after a
    // resize.
    QLinearGradient sfumatura(0, 0, 0, height());
    sfumatura.setColorAt(0, QColor(0x88, 0x88, 0x88));
    sfumatura.setColorAt(1, Qt::white);
    pittore.fillRect(rect(), sfumatura);
}

frmNormaND::frmNormaND(QWidget* parent)
    : PaginaSegnaposto(TestoNorma(), parent)
{
    setObjectName(mPagine::NormaND);
}

// Static because the constructor passes it to the base class before the object itself is built.
QString frmNormaND::TestoNorma()
{
    return QStringLiteral("Questa funzionalità verrà\nimplementata quando saranno disponibili\nle pertinenti norme "
                          "tecniche.");
}

PaginaNonDisponibile::PaginaNonDisponibile(const QString& nomeForm, QWidget* parent, bool compatta)
    : PaginaSegnaposto(QStringLiteral("Questa pagina non è ancora disponibile\nin questa versione del programma."),
                       parent, compatta)
{
    // The object name is the one of the page being replaced, so a lookup by that name finds the
    // placeholder.
    setObjectName(nomeForm);
}
