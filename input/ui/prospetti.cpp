#include "input/ui/prospetti.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QString kValore = QStringLiteral("valore");
const QString kClic = QStringLiteral("clic");

// The text after "scheme:" of a link, decoded.
std::optional<QString> Resto(const QUrl& url, const QString& schema)
{
    if (url.scheme().compare(schema, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString tutto = url.toString(QUrl::FullyDecoded);
    return tutto.mid(schema.size() + 1);
}
} // namespace

std::optional<QString> ValoreCollegamento(const QUrl& url)
{
    return Resto(url, kValore);
}

std::optional<int> NumeroCollegamento(const QUrl& url)
{
    const auto resto = Resto(url, kClic);
    if (!resto)
        return std::nullopt;
    bool ok = false;
    const int n = resto->trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        return std::nullopt;
    return n;
}

FinestraProspetto::FinestraProspetto(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    QPalette p = browser_->palette();
    p.setColor(QPalette::Base, Qt::white);
    browser_->setPalette(p);
    l->addWidget(browser_);
}

void FinestraProspetto::AdattaAlContenuto()
{
    QTextDocument* d = browser_->document();
    d->setTextWidth(-1);
    const qreal larghezza = d->idealWidth() + 2 * d->documentMargin();
    d->setTextWidth(larghezza);
    QSize dim(int(larghezza) + 4, int(d->size().height()) + 4);
    if (const QScreen* s = screen()) {
        const QSize massimo = s->availableSize() * 0.9;
        dim = dim.boundedTo(massimo);
    }
    resize(dim.expandedTo(QSize(120, 60)));
}

void FinestraProspetto::Mostra(QWidget* proprietario)
{
    if (proprietario && parentWidget() != proprietario)
        setParent(proprietario, Qt::Tool);
    staChiudendo_ = false;
    show();
    raise();
    activateWindow();
}

void FinestraProspetto::MostraModale(QWidget* proprietario)
{
    setWindowModality(Qt::ApplicationModal);
    Mostra(proprietario);
    QEventLoop ciclo;
    QMetaObject::Connection c = connect(this, &QObject::destroyed, &ciclo, &QEventLoop::quit);
    while (isVisible()) {
        ciclo.processEvents(QEventLoop::WaitForMoreEvents);
    }
    disconnect(c);
    setWindowModality(Qt::NonModal);
}

void FinestraProspetto::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool FinestraProspetto::event(QEvent* evento)
{
    // A click anywhere outside closes the picker without a result.
    if (evento->type() == QEvent::WindowDeactivate && isVisible() && !staChiudendo_) {
        staChiudendo_ = true;
        close();
    }
    return QWidget::event(evento);
}

frmMarkup::frmMarkup(QWidget* parent) : FinestraProspetto(parent)
{
    browser_->setObjectName(QStringLiteral("lm31"));
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (const auto valore = ValoreCollegamento(url))
            HyperClick(*valore);
    });
}

void frmMarkup::setTestoMarkup(const QString& testo)
{
    browser_->setHtml(testo);
    AdattaAlContenuto();
}

QString frmMarkup::TestoMarkup() const
{
    return browser_->toHtml();
}

void frmMarkup::setCaptionForm(const QString& caption)
{
    setWindowTitle(caption);
}

void frmMarkup::HyperClick(const QString& valore)
{
    risultato = valore;
    staChiudendo_ = true;
    close();
    emit RitornaRisultato(NomeRis.data(), risultato);
}

frmProspettoHTML::frmProspettoHTML(QWidget* parent) : FinestraProspetto(parent)
{
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (const auto n = NumeroCollegamento(url))
            ClickAction(*n);
    });
}

void frmProspettoHTML::Carica()
{
    browser_->clear();
    setWindowTitle(QString());
    if (!filename.isEmpty() && mGlobalFunctions::EsisteFile(filename)) {
        QFile f(filename);
        if (f.open(QIODevice::ReadOnly)) {
            browser_->setSearchPaths({QFileInfo(filename).absolutePath()});
            browser_->setHtml(QString::fromUtf8(f.readAll()));
            setWindowTitle(browser_->documentTitle());
        }
    }
    AdattaAlContenuto();
}

void frmProspettoHTML::ClickAction(int valore)
{
    staChiudendo_ = true;
    close();
    emit OnClick(valore);
}

namespace mGlobalFunctions {

namespace {
bool PreparaProspetto(ContestoApplicazione& contesto, frmMarkup& prospetto, const QString& nome,
                      const QString& caption)
{
    const QString percorso = contesto.CartellaProspetti + u'/' + nome;
    QFile f(percorso);
    if (!EsisteFile(percorso) || !f.open(QIODevice::ReadOnly)) {
        contesto.Messaggi().Messaggio(QStringLiteral("Impossibile visualizzare prospetto mancante!"),
                                      TipoMessaggio::Informazione);
        return false;
    }
    QString testo = QString::fromUtf8(f.readAll());
    testo.replace(QStringLiteral("file://"), QStringLiteral("file://") + contesto.CartellaProspetti + u'/');
    prospetto.setTestoMarkup(testo);
    prospetto.setCaptionForm(caption);
    return true;
}
} // namespace

bool MostraProspetto(ContestoApplicazione& contesto, frmMarkup& prospetto, const QString& nome,
                     const QString& caption)
{
    if (!PreparaProspetto(contesto, prospetto, nome, caption))
        return false;
    prospetto.Mostra();
    return true;
}

bool MostraProspettoModale(ContestoApplicazione& contesto, frmMarkup& prospetto, const QString& nome,
                           const QString& caption)
{
    if (!PreparaProspetto(contesto, prospetto, nome, caption))
        return false;
    prospetto.MostraModale();
    return true;
}

void MostraProspettoHTML(ContestoApplicazione& contesto, frmProspettoHTML& prospetto, const QString& nome,
                         QWidget* proprietario)
{
    prospetto.filename = contesto.CartellaProspetti + u'/' + nome;
    prospetto.Carica();
    prospetto.Mostra(proprietario ? proprietario->window() : nullptr);
}

} // namespace mGlobalFunctions
