#include "reports/ui/richdoc/editor_testo_ricco.h"

#include "reports/avanzamento.h"

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/richdoc/vista_pagine.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>
#include <QThreadPool>

#include <cstdlib>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <utility>

namespace brx::report {

// One part's view: passes keys, clicks and caret moves to the document.
class VistaParte : public QTextEdit
{
public:
    VistaParte(EditorTestoRicco& editor, DocumentoTestoRicco& d, int parte, QWidget* genitore)
        : QTextEdit(genitore), editor_(editor), documento_(d), parte_(parte)
    {
        setDocument(d.DocumentoParte(parte));
        ChiudiImmagini(*document());
        setFrameShape(QFrame::NoFrame);
        connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
            if (!seguendo_ && textCursor().document() == documento_.DocumentoParte(parte_))
                documento_.ImpostaCursore(parte_, textCursor());
        });
    }
    int Parte() const { return parte_; }
    void Segui(const QTextCursor& c)
    {
        seguendo_ = true;
        setTextCursor(c);
        seguendo_ = false;
    }
    // Shows another document (the empty one of a suspended editor, or the
    // part again) without taking its caret for the part's.
    void Mostra(QTextDocument* d)
    {
        seguendo_ = true;
        setDocument(d);
        seguendo_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        emit documento_.TastoPremuto(e->key());
        if (!isReadOnly() && Modifica(e) && ToccaCampoBloccato(e)) {
            e->accept();   // a field that the user may not change
            return;
        }
        if (!isReadOnly() && Modifica(e))
            TestoFuoriDalCampo(e);
        QTextEdit::keyPressEvent(e);
        editor_.cursoreUtente(parte_);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTextEdit::mouseReleaseEvent(e);
        editor_.cursoreUtente(parte_);
    }

    static bool Modifica(const QKeyEvent* e)
    {
        if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))
            return true;
        if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
            return true;
        return !e->text().isEmpty() && e->text().front().isPrint() && !(e->modifiers() & Qt::ControlModifier);
    }

    // The format of the character after `posizione` (and the character);
    // none at a paragraph's end.
    std::optional<QTextCharFormat> FormatoDelCarattere(int posizione, QString* carattere = nullptr) const
    {
        if (posizione < 0)
            return std::nullopt;
        QTextCursor k(document());
        k.setPosition(posizione);
        if (k.atBlockEnd())
            return std::nullopt;
        k.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        if (carattere)
            *carattere = k.selectedText();
        return k.charFormat();
    }

    // Text typed at a field's edge (an empty field is all edge) would take
    // the field's format and become its value, which the next merge
    // replaces: it is the user's own text instead, and stays.
    void TestoFuoriDalCampo(const QKeyEvent* e)
    {
        if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
            return;
        QTextCursor c = textCursor();
        if (c.hasSelection())
            return;
        QTextCharFormat f = c.charFormat();
        const int id = f.intProperty(ProprietaCampo::Id);
        if (id <= 0)
            return;
        auto campoA = [this](int posizione) {
            QString carattere;
            const std::optional<QTextCharFormat> fk = FormatoDelCarattere(posizione, &carattere);
            // The placeholder of an empty field is no text of the field's.
            if (!fk || carattere == QString(QChar(SegnapostoCampo)))
                return 0;
            return fk->intProperty(ProprietaCampo::Id);
        };
        const int p = c.position();
        if (p > 0 && campoA(p - 1) == id && campoA(p) == id)
            return;   // inside the field's text: an edit of its value
        for (int proprieta : {ProprietaCampo::Id, ProprietaCampo::Dati, ProprietaCampo::Tipo,
                              ProprietaCampo::Modificabile, ProprietaCampo::Cancellabile, ProprietaCampo::Attributo})
            f.clearProperty(proprieta);
        c.setCharFormat(f);
        setTextCursor(c);
    }

    // Whether the key would change a field whose editable flag is off.
    bool ToccaCampoBloccato(const QKeyEvent* e) const
    {
        const QTextCursor c = textCursor();
        auto bloccato = [this](int posizione) {
            const std::optional<QTextCharFormat> f = FormatoDelCarattere(posizione);
            if (!f)
                return 0;
            const int id = f->intProperty(ProprietaCampo::Id);
            return id > 0 && !f->boolProperty(ProprietaCampo::Modificabile) ? id : 0;
        };
        if (c.hasSelection()) {
            for (int p = c.selectionStart(); p < c.selectionEnd(); ++p)
                if (bloccato(p))
                    return true;
            return false;
        }
        const int p = c.position();
        if (e->key() == Qt::Key_Backspace)
            return bloccato(p - 1) != 0;
        if (e->key() == Qt::Key_Delete)
            return bloccato(p) != 0;
        // Typing inside a field (not at its edges).
        const int prima = bloccato(p - 1);
        return prima != 0 && prima == bloccato(p);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        QTextEdit::mousePressEvent(e);
        const int salvata = documento_.HeaderFooterSelect();
        documento_.SetHeaderFooterSelect(parte_);
        const int campo = documento_.FieldAtCaret();
        documento_.SetHeaderFooterSelect(salvata);
        if (campo > 0)
            emit documento_.CampoCliccato(campo);
    }

private:
    EditorTestoRicco& editor_;
    DocumentoTestoRicco& documento_;
    int parte_;
    bool seguendo_ = false;
};

EditorTestoRicco::EditorTestoRicco(DocumentoTestoRicco& documento, QWidget* genitore)
    : QWidget(genitore), documento_(documento)
{
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    auto* scorrimento = scorrimento_ = new QScrollArea(this);
    scorrimento->setWidgetResizable(true);
    scorrimento->setBackgroundRole(QPalette::Dark);
    esterno->addWidget(scorrimento);
    auto* foglio = new QWidget;
    foglio->setAutoFillBackground(true);
    QPalette pal = foglio->palette();
    pal.setColor(QPalette::Window, Qt::white);
    foglio->setPalette(pal);
    auto* l = new QVBoxLayout(foglio);
    testa_ = new VistaParte(*this, documento, Parte::Intestazione, foglio);
    corpo_ = new VistaParte(*this, documento, Parte::Principale, foglio);
    piede_ = new VistaParte(*this, documento, Parte::PiePagina, foglio);
    for (VistaParte* v : {testa_, piede_}) {
        v->setMaximumHeight(90);
        v->setStyleSheet(QStringLiteral("QTextEdit { border-bottom: 1px dashed #999; border-top: 1px dashed #999; }"));
    }
    l->addWidget(testa_);
    l->addWidget(corpo_, 1);
    l->addWidget(piede_);
    scorrimento->setWidget(foglio);

    for (VistaParte* v : {testa_, corpo_, piede_}) {
        // After the change, never inside it: a change made through the
        // document's own cursors is still open when textChanged comes, and
        // new selections on it then corrupt the document.
        connect(v, &QTextEdit::textChanged, this, [this, v] {
            if (v->property("evidenziaInAttesa").toBool())
                return;
            v->setProperty("evidenziaInAttesa", true);
            QTimer::singleShot(0, v, [this, v] {
                v->setProperty("evidenziaInAttesa", false);
                evidenziaCampi(v);
            });
        });
        evidenziaCampi(v);
    }
    connect(&documento, &DocumentoTestoRicco::VistaCambiata, this, &EditorTestoRicco::AggiornaVista);
    connect(&documento, &DocumentoTestoRicco::Ricostruzione, this,
            [this](bool inCorso) { scorrimento_->setUpdatesEnabled(!inCorso); });
    connect(&documento, &DocumentoTestoRicco::CampoCliccato, this, &EditorTestoRicco::SelezionaCampo);
    connect(&documento, &DocumentoTestoRicco::CursoreImpostato, this, [this](int parte) {
        if (sospeso_)
            return;
        if (auto* v = static_cast<VistaParte*>(Vista(parte)))
            v->Segui(documento_.CursoreParte(parte));
    });
    AggiornaVista();
}

EditorTestoRicco::~EditorTestoRicco() = default;

QTextEdit* EditorTestoRicco::Vista(int parte) const
{
    switch (parte) {
    case Parte::Principale: return corpo_;
    case Parte::Intestazione: return testa_;
    case Parte::PiePagina: return piede_;
    default: return nullptr;
    }
}

void EditorTestoRicco::AggiornaVista()
{
    // A suspended editor applies the settings when it resumes.
    if (sospeso_)
        return;
    const int parti = documento_.HeaderFooter();
    // The views follow the part documents, which a change of parts renews.
    for (VistaParte* v : {testa_, corpo_, piede_})
        if (v->document() != documento_.DocumentoParte(v->Parte())) {
            v->setDocument(documento_.DocumentoParte(v->Parte()));
            ChiudiImmagini(*v->document());
        }
    testa_->setVisible(parti & Parte::Intestazione);
    piede_->setVisible(parti & Parte::PiePagina);
    const auto& pg = documento_.ImpostazioniPagina();
    const int larghezza = int(TwipsInPixel(pg.larghezza - pg.sinistro - pg.destro) * documento_.ZoomFactor() / 100.0);
    for (VistaParte* v : {testa_, corpo_, piede_}) {
        v->setReadOnly(documento_.EditMode() == 2);
        v->setLineWrapMode(QTextEdit::FixedPixelWidth);
        v->setLineWrapColumnOrWidth(larghezza);
        v->setMinimumWidth(larghezza + 24);
    }
    const int zoom = documento_.ZoomFactor();
    if (zoom != zoomApplicato_) {
        const int passi = (zoom - zoomApplicato_) / 10;
        for (VistaParte* v : {testa_, corpo_, piede_})
            v->zoomIn(passi);
        zoomApplicato_ = zoom;
    }
    const int attiva = documento_.HeaderFooterActive();
    if (QTextEdit* v = Vista(attiva == Parte::ModificaPrincipale ? Parte::Principale : attiva))
        v->setFocus();
}

void EditorTestoRicco::Sospendi(bool si)
{
    if (si == sospeso_)
        return;
    sospeso_ = si;
    for (VistaParte* v : {testa_, corpo_, piede_}) {
        QTextDocument* parte = documento_.DocumentoParte(v->Parte());
        if (si) {
            // The empty text belongs to the view, which deletes it when it
            // shows the part again; the part's layout goes, and with it the
            // layout that would follow every change of the part.
            v->Mostra(new QTextDocument(v));
            parte->setDocumentLayout(nullptr);
        } else {
            // The new layout draws only the document's own pictures before
            // the view lays anything out.
            ChiudiImmagini(*parte);
            v->Mostra(parte);
            ChiudiImmagini(*parte);
            v->Segui(documento_.CursoreParte(v->Parte()));
            evidenziaCampi(v);
        }
    }
    if (!si)
        AggiornaVista();
}

void EditorTestoRicco::cursoreUtente(int parte)
{
    if (parte == documento_.HeaderFooterSelect())
        SeguiCursore();
}

void EditorTestoRicco::SelezionaCampo(int id)
{
    documento_.SetCurrentFieldId(id);
    campoSelezionato_ = documento_.CurrentFieldId();
    if (campoSelezionato_ == 0)
        return;
    documento_.SetSelectionLength(0);
    documento_.SetSelectionStart(documento_.CurrentFieldEnd());
}

void EditorTestoRicco::SeguiCursore()
{
    const int campo = documento_.FieldAtCaret();
    if (campo == 0) {
        RilasciaCampo();
        return;
    }
    // A selection the user is making is left alone.
    if (documento_.SelectionLength() != 0) {
        documento_.SetCurrentFieldId(campo);
        campoSelezionato_ = documento_.CurrentFieldId();
        return;
    }
    const int posizione = documento_.SelectionStart();
    SelezionaCampo(campo);
    documento_.SetSelectionStart(posizione);
}

void EditorTestoRicco::RilasciaCampo()
{
    const int corrente = documento_.CurrentFieldId();
    if (campoSelezionato_ != 0 && (corrente == 0 || documento_.FieldAtCaret() != corrente))
        campoSelezionato_ = 0;
}

void EditorTestoRicco::evidenziaCampi(QTextEdit* vista)
{
    // Fields show on a grey ground, as in a word processor.
    QList<QTextEdit::ExtraSelection> selezioni;
    QTextDocument* d = vista->document();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().intProperty(ProprietaCampo::Id) <= 0)
                continue;
            QTextEdit::ExtraSelection s;
            s.cursor = QTextCursor(d);
            s.cursor.setPosition(f.position());
            s.cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            s.format.setBackground(QColor(224, 224, 224));
            selezioni << s;
        }
    vista->setExtraSelections(selezioni);
}

// What a background preview shares with its thread: the generation asked
// for last, and whom to tell (cleared when the preview goes).
struct AnteprimaTestoRicco::Lavoro
{
    std::atomic<int> generazione{0};
    QMutex mutex;
    AnteprimaTestoRicco* destinatario = nullptr;
};

// The pages of the last documents shown, each with what it was made from:
// the same document shown again (a report chosen again and made anew from
// the same figures) is shown, printed and exported from its pages, not laid
// out again. What it is made from is compared whole, so a changed figure
// never finds the pages of the document before.
struct AnteprimaTestoRicco::Tenute
{
    // The one shown and the one before: going back and forth between two
    // documents lays neither out again; more would hold many pages for little.
    static constexpr int kMassimo = 2;
    QList<std::pair<DocumentoTestoRicco::ImprontaPagine, std::shared_ptr<const Impaginatore>>> pagine;
    // The preview was emptied for another document since the pages shown
    // were made: those are kept for when it comes back. Otherwise the
    // document shown has changed, and its new pages take the old ones' place.
    bool altroDocumento = false;

    std::shared_ptr<const Impaginatore> trova(const DocumentoTestoRicco::ImprontaPagine& impronta)
    {
        for (qsizetype i = 0; i < pagine.size(); ++i)
            if (pagine[i].first == impronta) {
                pagine.move(i, 0);
                return pagine.front().second;
            }
        return nullptr;
    }

    // Whole pages of the same main text, for a document whose header or
    // footer alone differ (the date of a new calculation with the same figures).
    std::shared_ptr<const Impaginatore> stessoTesto(const DocumentoTestoRicco::ImprontaPagine& impronta) const
    {
        for (const auto& [altra, fatte] : pagine)
            if (fatte->Completo() && altra.StessoTesto(impronta))
                return fatte;
        return nullptr;
    }

    // The pages kept, whose parts alike a new document's take the place of
    // their layout (a report made again after one zone's figures changed).
    QList<const Impaginatore*> tutte() const
    {
        QList<const Impaginatore*> fatte;
        for (const auto& [impronta, tenute] : pagine)
            fatte << tenute.get();
        return fatte;
    }

    // Pages left half laid out are let go: only whole ones are worth their memory.
    void tieni(DocumentoTestoRicco::ImprontaPagine impronta, std::shared_ptr<const Impaginatore> fatte,
               const std::shared_ptr<const Impaginatore>& mostrate)
    {
        const bool sostituite = !std::exchange(altroDocumento, false);
        pagine.removeIf([&](const auto& tenute) {
            return !tenute.second->Completo() || (sostituite && tenute.second == mostrate);
        });
        pagine.prepend({std::move(impronta), std::move(fatte)});
        while (pagine.size() > kMassimo)
            pagine.removeLast();
    }
};

namespace {

std::array<int, 6> Impostazioni(const DocumentoTestoRicco& d)
{
    const auto& pg = d.ImpostazioniPagina();
    return {pg.larghezza, pg.altezza, pg.sinistro, pg.sopra, pg.destro, pg.sotto};
}

} // namespace

AnteprimaTestoRicco::AnteprimaTestoRicco(DocumentoTestoRicco& documento, QWidget* genitore)
    : QWidget(genitore), documento_(documento), stampante_(std::make_shared<QPrinter>(QPrinter::HighResolution)),
      lavoro_(std::make_shared<Lavoro>()), tenute_(std::make_unique<Tenute>())
{
    lavoro_->destinatario = this;
    stampante_->setOutputFormat(QPrinter::PdfFormat);
    stampante_->setFullPage(true);
    ImpostaPaginaDispositivo(documento, *stampante_);
    vista_ = new VistaPagine(this);
    preparazione_ = new QLabel(QStringLiteral("Preparazione dell'anteprima in corso..."), this);
    preparazione_->setObjectName(QStringLiteral("lblPreparazioneAnteprima"));
    preparazione_->setAlignment(Qt::AlignCenter);
    preparazione_->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(preparazione_);
    l->addWidget(vista_, 1);
    connect(&documento_, &DocumentoTestoRicco::TestoCambiato, this, [this] { cambiato_ = true; });
    connect(&documento_, &DocumentoTestoRicco::Ricostruzione, this, [this] { cambiato_ = true; });
    documentoVivo_ = &documento_;
    documento_.ImpostaPagineMostrate(this, [this](const PassoLavoro& passo) { return PagineDaStampare(passo); });
}

namespace {

// Previews are laid out on a pool of their own, waited for when a preview goes
// away and before the program ends: a layout still running while the fonts are
// torn down at exit would crash.
QThreadPool* poolAnteprime = nullptr;

QThreadPool& PoolAnteprime()
{
    if (!poolAnteprime) {
        poolAnteprime = new QThreadPool;
        std::atexit([] { poolAnteprime->waitForDone(); });
    }
    return *poolAnteprime;
}

} // namespace

AnteprimaTestoRicco::~AnteprimaTestoRicco()
{
    if (documentoVivo_)
        documentoVivo_->TogliPagineMostrate(this);
    {
        // A thread still working finds nobody to tell, and stops at its next page.
        QMutexLocker blocco(&lavoro_->mutex);
        lavoro_->destinatario = nullptr;
        ++lavoro_->generazione;
    }
    PoolAnteprime().waitForDone();
}

bool AnteprimaTestoRicco::InPreparazione() const
{
    return !preparazione_->isHidden();
}

std::shared_ptr<const Impaginatore> AnteprimaTestoRicco::Impaginato() const
{
    return vista_->Pagine();
}

bool AnteprimaTestoRicco::ImpaginatoAggiornato() const
{
    return vista_->Pagine() && vista_->Completo() && !cambiato_ && partiImpaginate_ == documento_.HeaderFooter()
           && paginaImpaginata_ == Impostazioni(documento_);
}

std::shared_ptr<const Impaginatore> AnteprimaTestoRicco::PagineDelDocumento() const
{
    if (inSottofondo_ || cambiato_ || partiImpaginate_ != documento_.HeaderFooter()
        || paginaImpaginata_ != Impostazioni(documento_))
        return nullptr;
    return vista_->Pagine();
}

std::shared_ptr<const Impaginatore> AnteprimaTestoRicco::PagineDaStampare(const PassoLavoro& passo)
{
    // Otherwise the export would lay the text out on its own pages, and the
    // preview lay it out again once the export is over.
    if (!inSottofondo_ && isVisible() && !inAggiornamento_ && !vista_->Occupata() && !PagineDelDocumento())
        aggiorna(passo);
    return PagineDelDocumento();
}

QSizeF AnteprimaTestoRicco::misuraPagina() const
{
    const auto& pg = documento_.ImpostazioniPagina();
    return QSizeF(pg.larghezza * stampante_->logicalDpiX() / 1440.0, pg.altezza * stampante_->logicalDpiY() / 1440.0);
}

void AnteprimaTestoRicco::Aggiorna()
{
    // The text copied for the pages takes a while on a long document: the
    // wait around it (the pages shown once a report is made) follows it
    // part by part, rather than stand still. Not the end of the copy: the
    // pages shown are laid out after it (and pages kept from before copy
    // nothing), a full bar meanwhile would say the work is over.
    aggiorna([](int fatti, int totali) {
        if (fatti < totali)
            Avanzamento(fatti, totali);
        return true;
    });
}

void AnteprimaTestoRicco::aggiorna(const PassoLavoro& passo)
{
    // Asked for by an event let through while the pages are being laid out:
    // those pages are finished first, and the new ones made afterwards,
    // never inside them.
    if (inAggiornamento_ || vista_->Occupata()) {
        if (!std::exchange(daRifare_, true))
            QTimer::singleShot(0, this, [this] {
                daRifare_ = false;
                Aggiorna();
            });
        return;
    }
    inAggiornamento_ = true;
    const auto fine = qScopeGuard([this] { inAggiornamento_ = false; });
    ImpostaPaginaDispositivo(documento_, *stampante_);
    if (!inSottofondo_) {
        cambiato_ = false;
        partiImpaginate_ = documento_.HeaderFooter();
        paginaImpaginata_ = Impostazioni(documento_);
        DocumentoTestoRicco::ImprontaPagine impronta = documento_.Impronta();
        std::shared_ptr<const Impaginatore> pagine = tenute_->trova(impronta);
        if (!pagine) {
            if (const std::shared_ptr<const Impaginatore> testo = tenute_->stessoTesto(impronta))
                pagine = std::make_shared<const Impaginatore>(documento_, *testo);
            else
                pagine = std::make_shared<const Impaginatore>(documento_, std::shared_ptr<QPagedPaintDevice>(stampante_),
                                                              passo, tenute_->tutte());
            tenute_->tieni(std::move(impronta), pagine, vista_->Pagine());
        }
        tenute_->altroDocumento = false;
        vista_->Mostra(std::move(pagine));
        return;
    }
    const int generazione = ++lavoro_->generazione;
    QByteArray byte;
    if (!documento_.SaveToBytes(byte, FormatoTesto::NativoSalva)) {
        mostraPagine(generazione, {});
        return;
    }
    // Until the pages come, an empty sheet and the note.
    vista_->MostraImmagini({}, misuraPagina());
    preparazione_->show();
    PoolAnteprime().start([lavoro = lavoro_, generazione, byte] {
        QList<QImage> pagine;
        {
            DocumentoTestoRicco copia;
            QBuffer nulla;
            nulla.open(QIODevice::WriteOnly);
            // Laid out as the printer lays it out, drawn at screen size.
            QPdfWriter misura(&nulla);
            misura.setResolution(1200);
            if (copia.LoadFromBytes(byte, FormatoTesto::NativoCarica)) {
                ImpostaPaginaDispositivo(copia, misura);
                const Impaginatore impaginatore(copia, &misura);
                const auto& pg = copia.ImpostazioniPagina();
                constexpr double dpi = 96.0;
                const QSize misuraImmagine(std::max(1, int(pg.larghezza * dpi / 1440.0)),
                                           std::max(1, int(pg.altezza * dpi / 1440.0)));
                const int n = std::min(impaginatore.NumeroPagine(), MassimoPagineSottofondo);
                for (int i = 1; i <= n && lavoro->generazione.load() == generazione; ++i) {
                    QImage img(misuraImmagine, QImage::Format_RGB32);
                    img.fill(Qt::white);
                    QPainter pittore(&img);
                    pittore.setRenderHint(QPainter::Antialiasing);
                    pittore.setRenderHint(QPainter::TextAntialiasing);
                    pittore.scale(dpi / 1200.0, dpi / 1200.0);
                    impaginatore.DisegnaPagina(pittore, i);
                    pittore.end();
                    pagine << img;
                }
            }
        }
        QMutexLocker blocco(&lavoro->mutex);
        if (lavoro->destinatario && lavoro->generazione.load() == generazione)
            QMetaObject::invokeMethod(
                lavoro->destinatario,
                [d = lavoro->destinatario, generazione, pagine] { d->mostraPagine(generazione, pagine); },
                Qt::QueuedConnection);
    });
}

void AnteprimaTestoRicco::Svuota()
{
    // Pages being laid out with events let through stay until they are done.
    if (vista_->Occupata())
        return;
    {
        // A background preview still being made is not shown when it comes.
        QMutexLocker blocco(&lavoro_->mutex);
        ++lavoro_->generazione;
    }
    cambiato_ = true;
    if (vista_->Pagine())
        tenute_->altroDocumento = true;
    preparazione_->hide();
    vista_->MostraImmagini({}, misuraPagina());
}

void AnteprimaTestoRicco::mostraPagine(int generazione, const QList<QImage>& pagine)
{
    if (generazione != lavoro_->generazione.load())
        return;
    vista_->MostraImmagini(pagine, misuraPagina());
    preparazione_->hide();
    emit AnteprimaPronta();
}

void EditorTestoRicco::MenuContestualeAlContenitore()
{
    for (VistaParte* v : {testa_, corpo_, piede_})
        v->setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace brx::report
