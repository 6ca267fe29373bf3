#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace brx::report {

struct Impaginatore::Dati
{
    const DocumentoTestoRicco& documento;
    QPagedPaintDevice* dispositivo = nullptr;
    double pxPerTwipX = 1.0;
    double pxPerTwipY = 1.0;
    QRectF corpo;   // where the main text goes on a page, device pixels
    std::unique_ptr<QTextDocument> testo;

    // A copy of a part laid out for the device.
    std::unique_ptr<QTextDocument> copia(int parte) const
    {
        std::unique_ptr<QTextDocument> c = CopiaChiusa(*documento.DocumentoParte(parte), documento.Immagini().keys());
        c->setDocumentMargin(0);
        c->documentLayout()->setPaintDevice(dispositivo);
        return c;
    }
};

namespace {

// The page-number fields of a header or footer show the page.
void NumeraPagina(QTextDocument* d, int pagina)
{
    QList<QPair<int, int>> estensioni;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().intProperty(ProprietaCampo::Tipo) == TipoCampo::NumeroPagina) {
                if (!estensioni.isEmpty() && estensioni.back().second == f.position())
                    estensioni.back().second = f.position() + f.length();
                else
                    estensioni.push_back({f.position(), f.position() + f.length()});
            }
        }
    // From the last, so earlier positions stay valid.
    for (auto it = estensioni.crbegin(); it != estensioni.crend(); ++it) {
        QTextCursor c(d);
        c.setPosition(it->first);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        const QTextCharFormat formato = c.charFormat();
        c.setPosition(it->first);
        c.setPosition(it->second, QTextCursor::KeepAnchor);
        c.insertText(QString::number(pagina), formato);
    }
}

void DisegnaDocumento(QPainter& p, QTextDocument* d, const QRectF& vista)
{
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = vista;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    p.setClipRect(vista);
    d->documentLayout()->draw(&p, ctx);
}

} // namespace

void ImpostaPaginaDispositivo(const DocumentoTestoRicco& documento, QPagedPaintDevice& dispositivo)
{
    const auto& pg = documento.ImpostazioniPagina();
    // Points are twentieths of twips; a size within a point of A4 is A4.
    const QPageSize misura(QSizeF(pg.larghezza / 20.0, pg.altezza / 20.0), QPageSize::Point, QString(),
                           QPageSize::FuzzyMatch);
    dispositivo.setPageSize(misura);
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

Impaginatore::Impaginatore(const DocumentoTestoRicco& documento, QPagedPaintDevice* dispositivo)
    : d_(std::make_unique<Dati>(Dati{documento, dispositivo, 1.0, 1.0, {}, {}}))
{
    const auto& pg = documento.ImpostazioniPagina();
    d_->pxPerTwipX = dispositivo->logicalDpiX() / 1440.0;
    d_->pxPerTwipY = dispositivo->logicalDpiY() / 1440.0;
    const QRectF pagina(0, 0, pg.larghezza * d_->pxPerTwipX, pg.altezza * d_->pxPerTwipY);
    d_->corpo = QRectF(pg.sinistro * d_->pxPerTwipX, pg.sopra * d_->pxPerTwipY,
                       std::max(1.0, pagina.width() - (pg.sinistro + pg.destro) * d_->pxPerTwipX),
                       std::max(1.0, pagina.height() - (pg.sopra + pg.sotto) * d_->pxPerTwipY));
    d_->testo = d_->copia(Parte::Principale);
    d_->testo->setPageSize(d_->corpo.size());
}

Impaginatore::~Impaginatore() = default;

int Impaginatore::NumeroPagine() const { return std::max(1, d_->testo->pageCount()); }

void Impaginatore::DisegnaPagina(QPainter& p, int pagina) const
{
    const auto& pg = d_->documento.ImpostazioniPagina();
    const QRectF& corpo = d_->corpo;
    p.save();
    p.translate(corpo.left(), corpo.top() - (pagina - 1) * corpo.height());
    DisegnaDocumento(p, d_->testo.get(), QRectF(0, (pagina - 1) * corpo.height(), corpo.width(), corpo.height()));
    p.restore();

    const int parti = d_->documento.HeaderFooter();
    for (int parte : {Parte::Intestazione, Parte::PiePagina}) {
        if (!(parti & parte))
            continue;
        std::unique_ptr<QTextDocument> c = d_->copia(parte);
        NumeraPagina(c.get(), pagina);
        c->setTextWidth(corpo.width());
        const double h = c->size().height();
        double y;
        if (parte == Parte::Intestazione) {
            const double margine = pg.sopra * d_->pxPerTwipY;
            y = std::max(0.0, (margine - h) / 2);
        } else {
            const double margine = pg.sotto * d_->pxPerTwipY;
            y = corpo.bottom() + std::max(0.0, (margine - h) / 2);
        }
        p.save();
        p.translate(corpo.left(), y);
        DisegnaDocumento(p, c.get(), QRectF(0, 0, corpo.width(), h));
        p.restore();
    }
}

void Impaginatore::Disegna(QPainter& p, int da, int a) const
{
    const int n = NumeroPagine();
    const int primo = std::clamp(da <= 0 ? 1 : da, 1, n);
    const int ultimo = std::clamp(a <= 0 ? n : a, primo, n);
    for (int i = primo; i <= ultimo; ++i) {
        if (i > primo)
            d_->dispositivo->newPage();
        DisegnaPagina(p, i);
    }
}

bool ScriviPdf(const DocumentoTestoRicco& documento, QIODevice& uscita, QString& errore)
{
    const QString problema = DocumentoTestoRicco::ProblemaPagina(documento.ImpostazioniPagina());
    if (!problema.isEmpty()) {
        errore = QStringLiteral("Impossibile creare il documento PDF: %1").arg(problema);
        return false;
    }
    QPdfWriter w(&uscita);
    w.setCreator(QStringLiteral("brx4700"));
    w.setResolution(600);
    ImpostaPaginaDispositivo(documento, w);
    QPainter p;
    if (!p.begin(&w)) {
        errore = QStringLiteral("Impossibile creare il documento PDF.");
        return false;
    }
    Impaginatore(documento, &w).Disegna(p);
    if (!p.end()) {
        errore = QStringLiteral("Impossibile completare il documento PDF.");
        return false;
    }
    return true;
}

bool ScriviPdf(const DocumentoTestoRicco& documento, const QString& percorso, QString& errore)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        errore = QStringLiteral("Impossibile scrivere il file \"%1\".").arg(percorso);
        return false;
    }
    if (!ScriviPdf(documento, f, errore))
        return false;
    if (!f.commit()) {
        errore = QStringLiteral("Impossibile scrivere il file \"%1\".").arg(percorso);
        return false;
    }
    return true;
}

} // namespace brx::report
