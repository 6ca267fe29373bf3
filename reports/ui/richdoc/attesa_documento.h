#pragma once
// A command that works on print documents (showing one, merging it, writing
// a report, copying it into the pane): the wait pointer at once; when the
// work lasts over half a second, a progress window that moves while it goes
// on. Meanwhile the windows keep painting; the user's input waits until the
// work is done.

#include <QElapsedTimer>
#include <QPointer>

#include <functional>

class QProgressDialog;
class QWidget;

namespace brx::report {

class AttesaDocumento
{
public:
    explicit AttesaDocumento(QWidget* finestra);
    ~AttesaDocumento();
    AttesaDocumento(const AttesaDocumento&) = delete;
    AttesaDocumento& operator=(const AttesaDocumento&) = delete;

    // How many times a progress window was shown since the program started.
    static int VolteMostrata();
    // The text of the progress window.
    static QString Testo();

private:
    void battito();

    bool esterna_ = false;   // the outermost wait: it owns the progress window
    QPointer<QWidget> finestra_;
    QElapsedTimer inizio_;
    QProgressDialog* avanzamento_ = nullptr;
    std::function<void()> precedente_;
};

} // namespace brx::report
