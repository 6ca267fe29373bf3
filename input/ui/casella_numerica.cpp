/*
 * Runs what the user enters in a line edit through a number filter. A key, paste, drop or input
 * method commit is judged on a StatoCasella (text, caret, selection); Digita, for keys, or Filtra,
 * for longer texts, works out the state that would follow, OltreLimiti checks it against the
 * limits, and Applica writes it. Digita adds rules for a zero set by the program and for decimal
 * separators; Filtra takes a text whole or not at all. The focus and mouse handlers share flags
 * that decide when the whole text gets selected and whether the next click keeps that selection.
 */
#include "input/ui/casella_numerica.h"

#include "app/testi_numerici.h"
#include "input/ui/pagina_input.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

CasellaNumerica::CasellaNumerica(QWidget* parent) : QLineEdit(parent)
{
    // Whichever of the two signals comes first, a text the user did not type
    // is the program's.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& testo) {
        digitato_ = true;
        ultimoDigitato_ = testo;
    });
    // Typed text passes here too, and comparing it with ultimoDigitato_ tells it from a setText.
    // If the user typed "5" and the program then sets "7", digitato_ turns false; setting "5"
    // again later does not turn it back to true.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& testo) {
        if (testo != ultimoDigitato_)
            digitato_ = false;
    });
}

CasellaNumerica* CasellaNumerica::EditorCella(QWidget* parent, bool negativi, int lunghezza)
{
    auto* c = new CasellaNumerica(parent);
    c->Init(negativi, true, false, false, true);
    c->setMaxLength(lunghezza);
    c->setFrame(false);
    return c;
}

// Counts separators and nothing else, so an empty text or a lone sign passes as well; callers that
// need a digit or a non-empty text check that themselves.
bool CasellaNumerica::TestoNumerico() const
{
    return text().count(filtro_.LocDecimal()) <= 1;
}

// With a decimal comma and a program's "0,00", a caret at 0 or 1 gives true, so typing 5 starts a
// new number; a caret at 2 gives false and the key is entered among the decimals. A selection also
// gives false, since the filter then replaces the selected part on its own.
bool CasellaNumerica::ZeroDaSostituire(const StatoCasella& stato) const
{
    if (digitato_ || stato.lunghezzaSelezione > 0 || stato.testo != text())
        return false;
    // At least one digit is required because the filter's value of an empty text is 0 too: without
    // this check an empty box would count as a zero.
    bool cifra = false;
    for (const QChar c : stato.testo)
        cifra = cifra || (c >= u'0' && c <= u'9');
    if (!cifra || !TestoNumerico() || filtro_.RealNumber(stato.testo) != 0.0)
        return false;
    // A caret put among the decimals means to type decimals there.
    const qsizetype virgola = stato.testo.indexOf(filtro_.LocDecimal());
    return virgola < 0 || stato.inizioSelezione <= virgola;
}

StatoCasella CasellaNumerica::Digita(const StatoCasella& stato, QChar carattere) const
{
    // Backspace is left out so that it deletes from the zero as usual; another key is applied to
    // an empty state, which drops the old text and caret.
    if (carattere != QChar(8) && ZeroDaSostituire(stato))
        return filtro_.ApplicaTasto(StatoCasella{}, carattere);
    const QChar decimale = filtro_.Simboli().decimale;
    const bool separatore = filtro_.AllowDecimal() && (carattere == u'.' || carattere == decimale);
    StatoCasella partenza = stato;
    // With a decimal comma, take "1,5" with ",5" selected: the separator is tried on "1" and not
    // on a text that already has one. If it is refused there too, the key is tried again below on
    // the unchanged state.
    if (separatore && stato.lunghezzaSelezione > 0) {
        // The selection goes: the separator is judged on what stays.
        partenza.testo.remove(stato.inizioSelezione, stato.lunghezzaSelezione);
        partenza.lunghezzaSelezione = 0;
        const StatoCasella r = filtro_.ApplicaTasto(partenza, carattere);
        if (r != partenza)
            return r;
    }
    const StatoCasella r = filtro_.ApplicaTasto(stato, carattere);
    if (r != stato || !separatore || !testoNonNumerico_ || !partenza.testo.contains(decimale))
        return r;
    // A second separator: typed as it was, for the checker to refuse.
    StatoCasella doppio = partenza;
    // With "1,5" and the caret at 3 the text becomes "1,5," and the caret moves to 4. The locale's
    // symbol is inserted even when a dot was typed, so TestoNumerico counts both separators and
    // returns false.
    doppio.testo.insert(partenza.inizioSelezione, decimale);
    doppio.inizioSelezione = partenza.inizioSelezione + 1;
    return doppio;
}

void CasellaNumerica::Init(bool UseNeg, bool UseDec, bool Use1000, bool UseEntTab, bool AutoSelect)
{
    filtro_.Init(UseNeg, UseDec, Use1000, UseEntTab, AutoSelect);
}

void CasellaNumerica::ImpostaValore(double valore, const char* formato)
{
    setText(mGlobal::FormattaNumeroLocale(valore, QAnyStringView(formato)));
}

// When formatting changes the text, setText makes it the program's: a "0" the user typed and that
// comes back as "0,00" can be replaced by the next key. A text already in that format stays marked
// as typed.
void CasellaNumerica::Riformatta(const char* formato)
{
    // A text that is no number stays as typed, for the check to refuse.
    if (text().trimmed().isEmpty() || !TestoNumerico())
        return;
    ImpostaValore(RealNumber(), formato);
}

StatoCasella CasellaNumerica::StatoCorrente() const
{
    StatoCasella stato;
    stato.testo = text();
    if (hasSelectedText()) {
        // The start of the selection is used, not the caret, which may stand at either end of it.
        stato.inizioSelezione = selectionStart();
        stato.lunghezzaSelezione = int(selectedText().size());
    } else {
        stato.inizioSelezione = cursorPosition();
    }
    return stato;
}

// Separators and signs are skipped before the zeros are stripped: "0,0120" gives 00120, then 12,
// so 2. Zeros that end an integer are dropped as well, so "1500" also gives 2, while "1050" gives
// 3. A zero gives 0.
int CasellaNumerica::CifreSignificative(const QString& testo)
{
    QString cifre;
    for (const QChar c : testo)
        if (c >= u'0' && c <= u'9')
            cifre += c;
    qsizetype inizio = 0;
    qsizetype fine = cifre.size();
    while (inizio < fine && cifre.at(inizio) == u'0')
        ++inizio;
    while (fine > inizio && cifre.at(fine - 1) == u'0')
        --fine;
    return int(fine - inizio);
}

bool CasellaNumerica::OltreLimiti(const QString& prima, const QString& dopo) const
{
    if (maxLength() > 0 && dopo.size() > maxLength())
        return true;
    if (cifre_ > 0) {
        // The count must pass the limit and also grow, so a loaded value with too many digits can
        // still be shortened. With a limit of 7, "1000000" counts as 1 digit, but a 1 typed after
        // it makes "10000001", which counts as 8 and is refused.
        const int n = CifreSignificative(dopo);
        if (n > cifre_ && n > CifreSignificative(prima))
            return true;
    }
    if (decimali_ >= 0) {
        // Only digits after the first separator count. With a limit of 2, a separator typed after
        // the 1 of "12345" would leave 4 decimals and is refused, while cutting a loaded "1,2539"
        // to "1,253" is accepted because 3 is less than 4.
        const auto decimali = [this](const QString& testo) {
            const qsizetype virgola = testo.indexOf(filtro_.LocDecimal());
            if (virgola < 0)
                return 0;
            int n = 0;
            for (qsizetype i = virgola + 1; i < testo.size(); ++i)
                if (testo.at(i) >= u'0' && testo.at(i) <= u'9')
                    ++n;
            return n;
        };
        const int n = decimali(dopo);
        if (n > decimali_ && n > decimali(prima))
            return true;
    }
    return false;
}

// Works on its own copy of the state and writes risultato only on success, so a refusal leaves the
// caller's data alone. Characters go straight to the filter, not through Digita: the rules for the
// program's zero and for a second separator do not apply here.
bool CasellaNumerica::Filtra(StatoCasella stato, const QString& testo, StatoCasella& risultato) const
{
    const QString prima = stato.testo;
    for (const QChar c : testo) {
        // A control character (a line end, a tab) is refused like a typed one.
        if (!c.isPrint() || filtro_.FiltraTasto(stato.testo, c).azione == EsitoTasto::Azione::Scarta)
            return false;
        stato = filtro_.ApplicaTasto(stato, c);
    }
    // The limits are checked once, on the final text against the one before the first character.
    if (OltreLimiti(prima, stato.testo))
        return false;
    risultato = stato;
    return true;
}

// Callers must have checked the limits already. An empty new text is valid: the insert then just
// deletes the selection.
void CasellaNumerica::Applica(const StatoCasella& nuovo)
{
    // The same text moves the caret only and leaves digitato_ as it was.
    if (nuovo.testo == text()) {
        setCursorPosition(nuovo.inizioSelezione + nuovo.lunghezzaSelezione);
        return;
    }
    // Typed, so that undo and textEdited behave as for any key.
    digitato_ = true;
    // Set before the insert, because textChanged fires during it and would otherwise take the text
    // for the program's.
    ultimoDigitato_ = nuovo.testo;
    selectAll();
    insert(nuovo.testo);
    setCursorPosition(nuovo.inizioSelezione + nuovo.lunghezzaSelezione);
}

bool CasellaNumerica::InserisciTesto(const QString& testo)
{
    if (isReadOnly())
        return false;
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return false;
    // Cancelled even if the text is then refused, so the delayed selection from focusInEvent does
    // not move the caret afterwards.
    selezioneInAttesa_ = false;
    StatoCasella nuovo;
    if (!Filtra(StatoCorrente(), pulito, nuovo))
        return false;
    Applica(nuovo);
    return true;
}

bool CasellaNumerica::Incolla()
{
    const QClipboard* appunti = QGuiApplication::clipboard();
    return appunti && InserisciTesto(appunti->text());
}

void CasellaNumerica::keyPressEvent(QKeyEvent* evento)
{
    selezioneInAttesa_ = false;
    selezioneDelFuoco_ = false;
    const int tasto = evento->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        if (filtro_.InvioComeTab(13)) {
            focusNextChild();
            evento->accept();
            return;
        }
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // Ctrl+C, Ctrl+V, Ctrl+X type control characters, which the filter
    // discards; the other paste keys go through the filter.
    const Qt::KeyboardModifiers modificatori = evento->modifiers() & ~Qt::KeypadModifier;
    if (modificatori == Qt::ControlModifier && (tasto == Qt::Key_C || tasto == Qt::Key_V || tasto == Qt::Key_X)) {
        evento->accept();
        return;
    }
    if (evento->matches(QKeySequence::Paste)) {
        const QClipboard* appunti = QGuiApplication::clipboard();
        // Incolla also returns false for a read-only box or an empty clipboard; those cases are
        // excluded here so that only a text really refused shows the message.
        if (!Incolla() && !isReadOnly() && appunti && !appunti->text().trimmed().isEmpty())
            Rifiuta(QStringLiteral("il testo incollato non è stato accettato: non è un numero che la casella ammette."));
        evento->accept();
        return;
    }
    // Other shortcuts (select all, undo...) and movement keys keep their meaning.
    const Qt::KeyboardModifiers comandi = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (evento->modifiers() & comandi) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    QChar carattere;
    // Backspace has no printable text, so it is passed to the filter as character 8. Keys still
    // without a character, such as the arrows and Delete, go to QLineEdit.
    if (tasto == Qt::Key_Backspace)
        carattere = QChar(8);
    else if (!evento->text().isEmpty() && evento->text().at(0).isPrint())
        carattere = evento->text().at(0);
    if (carattere.isNull()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (isReadOnly())
        return;
    const StatoCasella stato = StatoCorrente();
    const StatoCasella nuovo = Digita(stato, carattere);
    // An unchanged state means the key had no effect. Motivo may still be empty, as for Backspace
    // at the start of the text, and then nothing is shown.
    if (nuovo == stato || OltreLimiti(stato.testo, nuovo.testo)) {
        if (const QString motivo = Motivo(stato, carattere); !motivo.isEmpty())
            Rifiuta(motivo);
        return;
    }
    Applica(nuovo);
}

QString CasellaNumerica::MotivoRifiuto(QChar carattere) const
{
    return Motivo(StatoCorrente(), carattere);
}

// Repeats the Digita call of the key press, so the reason belongs to the same decision. An
// unchanged state is explained by the kind of character, a changed one by the limit it passes.
QString CasellaNumerica::Motivo(const StatoCasella& stato, QChar carattere) const
{
    if (carattere == QChar(8))
        return {};
    const StatoCasella nuovo = Digita(stato, carattere);
    const QString tasto = QStringLiteral("il carattere \"%1\" non è stato accettato: ").arg(carattere);
    if (nuovo == stato) {
        const SimboliNumerici& s = filtro_.Simboli();
        const bool decimale = carattere == u'.' || carattere == s.decimale;
        if (carattere >= u'0' && carattere <= u'9')
            return {};
        if (carattere == s.negativo || carattere == u'-')
            return filtro_.AllowNegative() ? QString() : tasto + QStringLiteral("la casella non ammette valori negativi.");
        if (decimale && !filtro_.AllowDecimal())
            return tasto + QStringLiteral("la casella ammette solo numeri interi.");
        if (decimale && stato.testo.contains(s.decimale))
            return tasto + QStringLiteral("il numero ha già il separatore decimale.");
        if (decimale || carattere == s.migliaia)
            return tasto + QStringLiteral("il separatore non è ammesso in quella posizione.");
        return tasto + QStringLiteral("la casella ammette solo cifre.");
    }
    if (!OltreLimiti(stato.testo, nuovo.testo))
        return {};
    if (maxLength() > 0 && nuovo.testo.size() > maxLength())
        return tasto + (maxLength() == 1 ? QStringLiteral("la casella ammette un solo carattere.")
                                         : QStringLiteral("la casella ammette al massimo %1 caratteri.").arg(maxLength()));
    if (cifre_ > 0 && CifreSignificative(nuovo.testo) > cifre_)
        return tasto + QStringLiteral("la casella ammette al massimo %1 cifre significative.").arg(cifre_);
    return tasto + QStringLiteral("la casella ammette al massimo %1 decimali.").arg(decimali_);
}

// The reason must not be empty, since its first letter is raised for the tip. The signal and the
// page get it as it was; the search up the parents stops at the nearest PaginaInput.
void CasellaNumerica::Rifiuta(const QString& motivo)
{
    QString testo = motivo;
    testo[0] = testo[0].toUpper();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), testo, this, QRect(), 4000);
    emit TastoRifiutato(motivo);
    // The page that holds the box (a method page hosted in another included) names it.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* pagina = qobject_cast<PaginaInput*>(p)) {
            pagina->DiTastoRifiutato(this, motivo);
            break;
        }
}

QMenu* CasellaNumerica::MenuContestuale()
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return nullptr;
    // The menu's Paste goes through the filter too (found by its caption,
    // translated as the menu translates it).
    const QString incolla = QLineEdit::tr("&Paste");
    for (QAction* azione : menu->actions()) {
        if (azione->text().startsWith(incolla)) {
            azione->setObjectName(QStringLiteral("edit-paste"));
            // Without this the menu's own paste would still run beside Incolla and insert
            // unfiltered text. The caption is compared by its beginning because a shortcut may
            // follow it.
            azione->disconnect(this);
            connect(azione, &QAction::triggered, this, [this] { Incolla(); });
        }
    }
    return menu;
}

void CasellaNumerica::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu* menu = MenuContestuale();
    if (!menu)
        return;
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
}

void CasellaNumerica::dragEnterEvent(QDragEnterEvent* evento)
{
    if (evento->mimeData()->hasText() && !isReadOnly())
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void CasellaNumerica::dragMoveEvent(QDragMoveEvent* evento)
{
    if (evento->mimeData()->hasText() && !isReadOnly())
        QLineEdit::dragMoveEvent(evento); // the caret shows where the text would go
    else
        evento->ignore();
}

void CasellaNumerica::dropEvent(QDropEvent* evento)
{
    if (!evento->mimeData()->hasText() || isReadOnly()) {
        evento->ignore();
        return;
    }
    // Dropped at the point under the mouse, as if typed there; a text moved
    // from this very box is refused like any other (the box stays as it was).
    const int posizione = cursorPositionAt(evento->position().toPoint());
    StatoCasella stato;
    stato.testo = text();
    // The state has no selection, so a drop inserts at the mouse and does not replace text
    // selected in the box.
    stato.inizioSelezione = posizione;
    StatoCasella nuovo;
    if (evento->source() == this || !Filtra(stato, evento->mimeData()->text().trimmed(), nuovo)) {
        evento->ignore();
        return;
    }
    // Reported as a copy so that a source offering a move does not delete its own text.
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
    selezioneInAttesa_ = false;
    Applica(nuovo);
}

void CasellaNumerica::inputMethodEvent(QInputMethodEvent* evento)
{
    selezioneInAttesa_ = false;
    if (evento->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(evento);
        return;
    }
    // The composition ends as the box asked; the committed text is filtered.
    QInputMethodEvent senzaTesto(evento->preeditString(), evento->attributes());
    QLineEdit::inputMethodEvent(&senzaTesto);
    StatoCasella nuovo;
    // The state is read after QLineEdit has handled the composition. The committed text is not
    // trimmed, unlike a paste.
    if (Filtra(StatoCorrente(), evento->commitString(), nuovo))
        Applica(nuovo);
    evento->accept();
}

void CasellaNumerica::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    const Qt::FocusReason motivo = evento->reason();
    // Set before the early return below because mousePressEvent needs it even when the box does
    // not select on focus. Qt gives the focus before it delivers the press.
    fuocoDalMouse_ = motivo == Qt::MouseFocusReason;
    selezioneDelFuoco_ = false;
    // The caret given back (the window active again after a calculation's
    // progress window, a popup closed, a command done): where it was.
    if (!filtro_.AutoSelect() || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return;
    // Walked into with the keyboard or put there by the program: the click
    // that follows is aimed at the box, not at a place in its text.
    const bool tenere = motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason
        || motivo == Qt::ShortcutFocusReason || motivo == Qt::OtherFocusReason;
    // After the click that gave the focus has placed the caret, unless a key
    // has been typed meanwhile.
    selezioneInAttesa_ = true;
    QPointer<CasellaNumerica> io(this);
    // A zero delay runs this once the pending events are handled. The flag is tested again because
    // a key, a paste or CursoreFermo may have cleared it in between.
    QTimer::singleShot(0, this, [io, tenere] {
        if (io && io->hasFocus() && io->selezioneInAttesa_) {
            io->selezioneInAttesa_ = false;
            StatoCasella s;
            s.testo = io->text();
            const StatoCasella r = io->filtro_.AlFuoco(s);
            io->setSelection(r.inizioSelezione, r.lunghezzaSelezione);
            io->selezioneDelFuoco_ = tenere && !s.testo.isEmpty();
        }
    });
}

// A plain left click on a selection made by the focus is swallowed, so QLineEdit never places the
// caret. The flag is used up by the first press, whatever its kind, and a later click places the
// caret as usual.
void CasellaNumerica::mousePressEvent(QMouseEvent* evento)
{
    const bool fuocoOra = fuocoDalMouse_;
    fuocoDalMouse_ = false;
    pressioneTenuta_ = false;
    pressioneDelFuoco_ = false;
    puntoPressione_ = evento->position().toPoint();
    const bool semplice = evento->button() == Qt::LeftButton
        && !(evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // The selection may have changed since the focus made it, so it is kept only if it still
    // covers the whole text.
    const bool tutto = hasSelectedText() && selectedText() == text();
    if (semplice && selezioneDelFuoco_ && hasFocus() && tutto) {
        // The first click into a box walked into keeps its selection: the
        // keys typed next replace the text.
        selezioneDelFuoco_ = false;
        pressioneTenuta_ = true;
        evento->accept();
        return;
    }
    selezioneDelFuoco_ = false;
    pressioneDelFuoco_ = semplice && fuocoOra;
    QLineEdit::mousePressEvent(evento);
}

// Small moves are swallowed: one of (3, 4) measures 7, below Qt's default drag distance of 10.
// Past the distance both flags are cleared, and the moves that follow reach QLineEdit directly.
void CasellaNumerica::mouseMoveEvent(QMouseEvent* evento)
{
    if ((pressioneTenuta_ || pressioneDelFuoco_) && (evento->buttons() & Qt::LeftButton)) {
        // A hand that shakes while clicking is no drag.
        if ((evento->position().toPoint() - puntoPressione_).manhattanLength() < QApplication::startDragDistance()) {
            evento->accept();
            return;
        }
        if (pressioneTenuta_) {
            // A drag begun on the kept selection selects from where it began.
            QMouseEvent pressione(QEvent::MouseButtonPress, QPointF(puntoPressione_),
                                  QPointF(mapToGlobal(puntoPressione_)), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
            // QLineEdit never saw the press that was kept, so it gets one at the original point
            // first; without it the selection would have no starting point there.
            QLineEdit::mousePressEvent(&pressione);
        }
        pressioneTenuta_ = false;
        pressioneDelFuoco_ = false;
    }
    QLineEdit::mouseMoveEvent(evento);
}

void CasellaNumerica::mouseReleaseEvent(QMouseEvent* evento)
{
    pressioneDelFuoco_ = false;
    // The press was kept from QLineEdit, so its release is too. After a real drag the flag is
    // already false and the release goes through.
    if (pressioneTenuta_) {
        pressioneTenuta_ = false;
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}
