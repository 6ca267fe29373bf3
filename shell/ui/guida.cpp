#include "shell/ui/guida.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpContentModel>
#include <QHelpIndexModel>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace mGuida {

namespace {

const QString kSpazioNomi = QStringLiteral("it.brx4700.guida");
const QString kCartellaVirtuale = QStringLiteral("doc");
const QString kNomeCollezione = QStringLiteral("brx4700.qhc");
const QString kNomeDocumentazione = QStringLiteral("brx4700.qch");

struct StatoGuida {
    QString origine;                       // collection the engine was opened from
    std::unique_ptr<QTemporaryDir> copia;  // private, writable copy
    QPointer<QHelpEngine> motore;
    QHash<QString, QUrl> pagine;           // lower-case file name -> address
    QPointer<frmGuida> finestra;
};

StatoGuida& Stato()
{
    static StatoGuida stato;
    return stato;
}

QString CollezioneDisponibile(const QString& cartellaDati)
{
    const QString installata = FileCollezione(cartellaDati);
    if (QFileInfo(installata).isFile())
        return installata;
#ifdef BRX_GUIDA_BUILD_DIR
    // Running from the build tree: the guide compiled beside the programs.
    const QString compilata = QStringLiteral(BRX_GUIDA_BUILD_DIR "/") + kNomeCollezione;
    if (QFileInfo(compilata).isFile())
        return compilata;
#endif
    return QString();
}

} // namespace

QString FileCollezione(const QString& cartellaDati)
{
    return cartellaDati + QStringLiteral("/Guida/") + kNomeCollezione;
}

QHelpEngine* Motore(const QString& cartellaDati)
{
    StatoGuida& s = Stato();
    const QString origine = CollezioneDisponibile(cartellaDati);
    if (s.motore && s.origine == origine)
        return s.motore;
    if (origine.isEmpty())
        return nullptr;
    // The installed collection may sit in a read-only folder and several
    // copies of the program may run at once: each opens its own copy, where
    // the full-text index can be written.
    auto copia = std::make_unique<QTemporaryDir>();
    if (!copia->isValid())
        return nullptr;
    const QString cartellaOrigine = QFileInfo(origine).absolutePath();
    const QString collezione = copia->filePath(kNomeCollezione);
    if (!QFile::copy(origine, collezione)
        || !QFile::copy(cartellaOrigine + QLatin1Char('/') + kNomeDocumentazione, copia->filePath(kNomeDocumentazione)))
        return nullptr;
    QFile::setPermissions(collezione, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(copia->filePath(kNomeDocumentazione), QFile::ReadOwner | QFile::WriteOwner);

    auto* motore = new QHelpEngine(collezione, qApp);
    if (!motore->setupData()) {
        delete motore;
        return nullptr;
    }
    // The engine builds its contents and index, and runs its full-text
    // indexing and searches, on threads of its own, which read the collection
    // through the SQL layer: the program waits for them before it ends, or
    // they would run on while that layer is torn down. A search thread ends
    // only after it has reported its results, so the engine still alive at
    // the end (when nothing deleted the application) is deleted here: its
    // search engine waits for those threads.
    static QPointer<QHelpEngine> ultimo;
    static const bool attesaRegistrata = [] {
        std::atexit([] {
            QElapsedTimer attesa;
            attesa.start();
            while (ultimo && (ultimo->contentModel()->isCreatingContents() || ultimo->indexModel()->isCreatingIndex())
                   && attesa.elapsed() < 30000)
                QThread::msleep(10);
            delete ultimo.data();
        });
        return true;
    }();
    Q_UNUSED(attesaRegistrata);
    ultimo = motore;
    if (s.finestra)
        delete s.finestra;
    if (s.motore)
        s.motore->deleteLater();
    s.origine = origine;
    s.copia = std::move(copia);
    s.motore = motore;
    s.pagine.clear();
    const QList<QUrl> file = motore->files(kSpazioNomi, QString(), QStringLiteral("html"));
    for (const QUrl& url : file)
        s.pagine.insert(QFileInfo(url.path()).fileName().toLower(), url);
    return motore;
}

QUrl UrlPagina(const QString& cartellaDati, const QString& pagina)
{
    if (pagina.isEmpty() || !Motore(cartellaDati))
        return QUrl();
    return Stato().pagine.value(pagina.toLower());
}

QStringList Pagine(const QString& cartellaDati)
{
    QStringList nomi;
    if (!Motore(cartellaDati))
        return nomi;
    for (const QUrl& url : Stato().pagine)
        nomi << QFileInfo(url.path()).fileName();
    nomi.sort(Qt::CaseInsensitive);
    return nomi;
}

frmGuida* Finestra(const QString& cartellaDati, QWidget* proprietario)
{
    StatoGuida& s = Stato();
    if (!s.finestra) {
        s.finestra = new frmGuida(cartellaDati, proprietario);
        s.finestra->setAttribute(Qt::WA_DeleteOnClose, false);
        s.finestra->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return s.finestra;
}

} // namespace mGuida

// --- Browser -------------------------------------------------------------------

BrowserGuida::BrowserGuida(QString cartellaDati, QWidget* parent)
    : QTextBrowser(parent)
    , cartellaDati_(std::move(cartellaDati))
{
    setOpenExternalLinks(true);
}

QVariant BrowserGuida::loadResource(int tipo, const QUrl& nome)
{
    if (nome.scheme() == QLatin1String("qthelp")) {
        if (QHelpEngine* motore = mGuida::Motore(cartellaDati_)) {
            const QByteArray dati = motore->fileData(nome);
            if (tipo == QTextDocument::HtmlResource || tipo == QTextDocument::StyleSheetResource)
                return QString::fromUtf8(dati);
            return dati;
        }
        return QVariant();
    }
    return QTextBrowser::loadResource(tipo, nome);
}

// --- Guide window --------------------------------------------------------------

frmGuida::frmGuida(const QString& cartellaDati, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , cartellaDati_(cartellaDati)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral("Guida di BRX4700"));
    resize(1100, 760);

    motore_ = mGuida::Motore(cartellaDati_);
    browser_ = new BrowserGuida(cartellaDati_, this);
    browser_->setObjectName(QStringLiteral("wbGuida"));
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("tabGuida"));

    auto* divisore = new QSplitter(Qt::Horizontal, this);
    divisore->addWidget(schede_);
    divisore->addWidget(browser_);
    divisore->setStretchFactor(0, 0);
    divisore->setStretchFactor(1, 1);
    divisore->setSizes({320, 780});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(divisore);

    if (!motore_) {
        browser_->setHtml(QStringLiteral("<p>La guida non è installata: reinstallare il programma.</p>"));
        return;
    }

    QHelpContentWidget* contenuti = motore_->contentWidget();
    schede_->addTab(contenuti, QStringLiteral("Sommario"));
    connect(contenuti, &QHelpContentWidget::linkActivated, browser_, [this](const QUrl& url) { browser_->setSource(url); });
    connect(motore_->contentModel(), &QHelpContentModel::contentsCreated, contenuti, [contenuti] { contenuti->expandToDepth(0); });

    auto* indice = new QWidget(this);
    auto* layoutIndice = new QVBoxLayout(indice);
    layoutIndice->setContentsMargins(0, 4, 0, 0);
    filtroIndice_ = new QLineEdit(indice);
    filtroIndice_->setPlaceholderText(QStringLiteral("Parola da cercare nell'indice"));
    filtroIndice_->setClearButtonEnabled(true);
    QHelpIndexWidget* listaIndice = motore_->indexWidget();
    layoutIndice->addWidget(filtroIndice_);
    layoutIndice->addWidget(listaIndice);
    connect(filtroIndice_, &QLineEdit::textChanged, listaIndice, [listaIndice](const QString& t) { listaIndice->filterIndices(t); });
    connect(filtroIndice_, &QLineEdit::returnPressed, listaIndice, &QHelpIndexWidget::activateCurrentItem);
    connect(listaIndice, &QHelpIndexWidget::documentActivated, browser_,
            [this](const QHelpLink& documento, const QString&) { browser_->setSource(documento.url); });
    connect(listaIndice, &QHelpIndexWidget::documentsActivated, browser_,
            [this](const QList<QHelpLink>& documenti, const QString&) {
                if (!documenti.isEmpty())
                    browser_->setSource(documenti.first().url);
            });
    schede_->addTab(indice, QStringLiteral("Indice"));

    QHelpSearchEngine* ricerca = motore_->searchEngine();
    auto* cerca = new QWidget(this);
    auto* layoutCerca = new QVBoxLayout(cerca);
    layoutCerca->setContentsMargins(0, 4, 0, 0);
    layoutCerca->addWidget(ricerca->queryWidget());
    layoutCerca->addWidget(ricerca->resultWidget(), 1);
    connect(ricerca->queryWidget(), &QHelpSearchQueryWidget::search, ricerca,
            [ricerca] { ricerca->search(ricerca->queryWidget()->searchInput()); });
    connect(ricerca->resultWidget(), &QHelpSearchResultWidget::requestShowLink, browser_,
            [this](const QUrl& url) { browser_->setSource(url); });
    schede_->addTab(cerca, QStringLiteral("Cerca"));
    // The full-text index is built once, in the background, when the window opens.
    ricerca->scheduleIndexDocumentation();

    MostraPagina(QStringLiteral("index.html"));
}

void frmGuida::MostraContenuti()
{
    if (schede_->count() > 0) {
        schede_->setCurrentIndex(0);
        // The chapters in view, not only the title of the guide.
        motore_->contentWidget()->expandToDepth(0);
    }
}

void frmGuida::MostraRicerca(const QString& testo)
{
    if (schede_->count() < 3)
        return;
    schede_->setCurrentIndex(2);
    QHelpSearchEngine* ricerca = motore_->searchEngine();
    ricerca->queryWidget()->setFocus(Qt::OtherFocusReason);
    if (!testo.isEmpty()) {
        ricerca->queryWidget()->setSearchInput(testo);
        ricerca->search(testo);
    }
}

bool frmGuida::MostraPagina(const QString& pagina)
{
    const QUrl url = mGuida::UrlPagina(cartellaDati_, pagina);
    if (url.isEmpty())
        return false;
    browser_->setSource(url);
    return true;
}
