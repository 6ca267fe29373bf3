#pragma once
// A command that works on print documents (showing one, merging it, writing
// a report, copying it into the pane): the wait pointer at once; when the
// work lasts over half a second, a progress window that moves while it goes
// on. Meanwhile the windows keep painting; the user's input waits until the
// work is done. Its times are read on the waits' clock
// (mAvanzamento::AdessoMs), which tests move by hand.

#include <QPointer>
#include <QString>

#include <functional>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace brx::report {

class AttesaDocumento
{
public:
    // `testo`: what the progress window says (default: Testo(), the
    // documents' text); the program's other long commands (F9, open, zone
    // change) wait the same way with their own text.
    explicit AttesaDocumento(QWidget* finestra, const QString& testo = QString());
    ~AttesaDocumento();
    AttesaDocumento(const AttesaDocumento&) = delete;
    AttesaDocumento& operator=(const AttesaDocumento&) = delete;

    // The user gives a new command: a wait it starts goes on from none
    // before it (F9 pressed again at once waits its own half second, its
    // progress window not shown at once because the last F9 just ended).
    // Nothing while a wait is on.
    static void NuovoComando();
    // How many times a progress window was shown since the program started.
    static int VolteMostrata();
    // The text of the progress window.
    static QString Testo();
    // A document is being made or exported (a wait of either kind is on):
    // work in the background gives way to it.
    static bool LavoroInCorso();
    // How far the work is (steps done of the steps in all): the window's bar
    // shows it; until the work tells, the bar is a busy one.
    static void Progresso(int fatti, int totali);
    // How long the work runs before the window shows (tests: 0).
    static int RitardoMs;
    // Tests: told of every value a progress window's bar takes while it is
    // on screen, this window's and the export's (its text, the value, the
    // maximum: 0 for a busy bar), from the window's first showing on.
    static std::function<void(const QString& testo, int valore, int massimo)> OsservaBarra;

private:
    void battito();
    void valore(int millesimi);
    bool apri();

    bool esterna_ = false;   // the outermost wait: it owns the progress window
    QPointer<QWidget> finestra_;
    QString testo_;
    qint64 inizio_ = 0;   // on the waits' clock, ms
    QProgressDialog* avanzamento_ = nullptr;
    QProgressBar* barra_ = nullptr;
    QPointer<QWidget> attivaPrima_;   // the active window when the progress window showed
    std::function<void()> precedente_;
    std::function<void(int)> precedenteValore_;
};

// An export the user may stop: the wait pointer at once; when it lasts over
// half a second, a progress window with its bar and "Annulla". While it is
// on screen it is the only window that takes clicks and keys, so that
// "Annulla" works while the document is written. Passo() is the writers'
// progress hook: false once the user pressed "Annulla".
class AvanzamentoEsportazione
{
public:
    AvanzamentoEsportazione(QWidget* finestra, const QString& testo);
    ~AvanzamentoEsportazione();
    AvanzamentoEsportazione(const AvanzamentoEsportazione&) = delete;
    AvanzamentoEsportazione& operator=(const AvanzamentoEsportazione&) = delete;

    // Steps done of the steps in all; false when the user stopped the export.
    bool Passo(int fatti, int totali);
    // The text above the bar (the file being written).
    void ImpostaTesto(const QString& testo);
    bool Annullata() const { return annullata_; }

    // How long an export runs before the window shows (tests: 0).
    static int RitardoMs;

private:
    void dentroIlPasso(int millesimi);
    void imposta(int valore);

    QPointer<QWidget> finestra_;
    QString testo_;
    qint64 inizio_ = 0, ultimo_ = -1;   // on the waits' clock, ms (mAvanzamento::AdessoMs)
    int passoFatti_ = 0, passoTotali_ = 0;   // the step last told
    int valore_ = -1;   // per mille, where the bar stands (-1: empty), shown or not
    QPointer<QProgressDialog> avanzamento_;
    bool annullata_ = false;
    bool cursoreAttesa_ = true;
    std::function<void()> precedente_;
    std::function<void(int)> precedenteValore_;
};

} // namespace brx::report
