#include "shell/markup_dialogo.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace mMarkup {

namespace {

bool LinkSicuro(const QString& indirizzo)
{
    const QUrl url(indirizzo, QUrl::StrictMode);
    const QString schema = url.scheme();
    return url.isValid()
           && (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto"));
}

// Opening and closing HTML of one markup element.
void Converti(const QXmlStreamReader& r, QString& apertura, QString& chiusura)
{
    const QStringView nome = r.name();
    const QXmlStreamAttributes a = r.attributes();
    auto aggiungi = [&](const char* tag) {
        apertura += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
        chiusura.prepend(QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>'));
    };
    if (nome == u"LineBreak") {
        apertura = QStringLiteral("<br>");
        return;
    }
    if (nome == u"TextBlock" || nome == u"Paragraph") {
        const QString allineamento = a.value(QStringLiteral("TextAlignment")).toString().toLower();
        apertura = QStringLiteral("<div");
        if (allineamento == u"center" || allineamento == u"right")
            apertura += QStringLiteral(" align=\"") + allineamento + QLatin1Char('"');
        apertura += QLatin1Char('>');
        chiusura = QStringLiteral("</div>");
    }
    if (nome == u"Bold" || a.value(QStringLiteral("FontWeight")).compare(u"Bold", Qt::CaseInsensitive) == 0)
        aggiungi("b");
    if (nome == u"Italic" || a.value(QStringLiteral("FontStyle")).trimmed().compare(u"Italic", Qt::CaseInsensitive) == 0)
        aggiungi("i");
    if (nome == u"Underline" || a.value(QStringLiteral("TextDecorations")).contains(u"Underline"))
        aggiungi("u");
    const QStringView base = a.value(QStringLiteral("BaselineAlignment"));
    if (base == u"Top")
        aggiungi("sup");
    else if (base == u"Bottom")
        aggiungi("sub");
    if (nome == u"Hyperlink") {
        const QString indirizzo = a.value(QStringLiteral("NavigateUri")).toString();
        if (LinkSicuro(indirizzo)) {
            apertura += QStringLiteral("<a href=\"") + indirizzo.toHtmlEscaped() + QStringLiteral("\">");
            chiusura.prepend(QStringLiteral("</a>"));
        }
    }
}

// Walks the markup; false when it does not parse.
bool Percorri(const QString& markup, QString& html)
{
    QXmlStreamReader r(QStringLiteral("<radice>") + markup + QStringLiteral("</radice>"));
    QStringList chiusure;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            QString apertura, chiusura;
            Converti(r, apertura, chiusura);
            html += apertura;
            chiusure.append(chiusura);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!chiusure.isEmpty())
                html += chiusure.takeLast();
            break;
        case QXmlStreamReader::Characters:
            html += r.text().toString().toHtmlEscaped();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        default:
            break;
        }
    }
    return !r.hasError();
}

QString SoloTesto(const QString& markup)
{
    static const QRegularExpression interruzione(QStringLiteral("<LineBreak\\s*/?>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString testo = markup;
    testo.replace(interruzione, QStringLiteral("\n"));
    testo.remove(tag);
    return testo;
}

} // namespace

QString MarkupInHtml(const QString& markup)
{
    QString html;
    if (Percorri(markup, html))
        return html;
    return SoloTesto(markup).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace mMarkup
