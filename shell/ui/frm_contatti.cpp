/*
 * Shows a fixed HTML page of support channels under the program's picture, with a centred closing
 * button. The page text comes from the static DocumentoContatti, so it can be had without a
 * window. The dialog rejects itself once it loses the activation it had gained.
 */
#include "shell/ui/frm_contatti.h"

#include "shell/ui/pulsante_chiudi.h"

#include <QEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

frmContatti::frmContatti(const QString& cartellaImmagini, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContatti"));
    setWindowTitle(QStringLiteral("Contatti"));
    setStyleSheet(QStringLiteral("QDialog#frmContatti { background: white; }"));
    resize(520, 420);
    auto* v = new QVBoxLayout(this);
    auto* immagine = new QLabel(this);
    immagine->setObjectName(QStringLiteral("Image1"));
    immagine->setAlignment(Qt::AlignHCenter);
    const QPixmap logo(cartellaImmagini + QStringLiteral("/splash.png"));
    // Without the picture the label stays empty and the page is still usable. The width follows
    // the height: 600 by 300 becomes 240 by 120.
    if (!logo.isNull())
        immagine->setPixmap(logo.scaledToHeight(120, Qt::SmoothTransformation));
    v->addWidget(immagine);
    wb = new QTextBrowser(this);
    wb->setObjectName(QStringLiteral("wb"));
    // Web and mail links go to the system's own programs; otherwise the browser widget would try
    // to load them in place of this page.
    wb->setOpenExternalLinks(true);
    wb->setFrameShape(QFrame::NoFrame);
    wb->setHtml(DocumentoContatti());
    v->addWidget(wb, 1);
    mPulsanteChiudi::Aggiungi(*this, *v, QStringLiteral("btnOK"), mPulsanteChiudi::Posto::Centro);
}

// The text reaches setHtml as a QString, already decoded, so the charset named in its head has no
// effect on accented letters.
QString frmContatti::DocumentoContatti()
{
    return QStringLiteral(
        "<html><head><title>Documento senza titolo</title>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
        "<style type=\"text/css\">"
        "body {width: 80%; font-family: 'Segoe UI', Verdana, Arial; font-size: small; margin-left: 5px;}"
        "a:visited {color:#00FF00;}"
        "a:hover {color:#000000;background-color: #FF9900;}"
        "td {height:30px;}"
        "</style></head><body>"
        "<p>Per questioni riguardanti l'utilizzo del software e per segnalare errori o richieste di migliorie, "
        "sono disponibili i seguenti canali:</p>"
        "<table width=\"90%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
        "<tr><td>e-mail</td><td><a href=\"mailto:assistenza@vorlan.example\">assistenza@vorlan.example</a></td></tr>"
        "<tr><td>internet (contatti) </td><td><a href=\"https://www.vorlan.example/contatti\" "
        "target=\"_blank\">www.vorlan.example/contatti</a></td></tr>"
        "<tr><td>internet (forum) </td><td><a href=\"https://forum.vorlan.example\" "
        "target=\"_blank\">forum.vorlan.example</a></td></tr>"
        "<tr><td>telefono</td><td>+39 000 0000000 - +39 000 0000001</td></tr>"
        "</table>"
        "<p align=\"right\"><b>Lo staff di Brenso</b></p>"
        "</body></html>");
}

void frmContatti::changeEvent(QEvent* evento)
{
    // Closes as soon as the user turns to another window.
    if (evento->type() == QEvent::ActivationChange) {
        // eraAttiva_ keeps changes before the first activation from closing the page, and
        // isVisible keeps the hiding itself, which also takes the activation away, from rejecting
        // twice. A followed link that brings another window to the front closes the page too.
        if (isActiveWindow())
            eraAttiva_ = true;
        else if (eraAttiva_ && isVisible())
            reject();
    }
    QDialog::changeEvent(evento);
}
