#include "shell/ui/lingua_finestre.h"

#include "app/avvio.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace mLinguaFinestre {

namespace {

// Only the application's own windows and dialogs: panes taken out of the
// main window, menus, tooltips and the splash keep their titles.
bool FinestraConTitolo(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType tipo = w->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

class FiltroTitoli : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::Show && tipo != QEvent::WindowTitleChange)
            return false;
        auto* w = qobject_cast<QWidget*>(oggetto);
        if (!w || !FinestraConTitolo(w) || (tipo == QEvent::WindowTitleChange && !w->isVisible()))
            return false;
        const QString titolo = TitoloConProgramma(w->windowTitle());
        // The new title names the program: setting it again changes nothing.
        if (titolo != w->windowTitle())
            w->setWindowTitle(titolo);
        return false;
    }
};

} // namespace

bool CaricaTraduzioniQt(QApplication& applicazione)
{
    static QApplication* caricate = nullptr;
    if (caricate == &applicazione)
        return true;
    if (!mGlobal::InstallaTraduzioneQt(applicazione, QStringLiteral("qtbase_it")))
        return false;
    // The guide's search and index widgets come from the Help module: in
    // Italian too, so that the guide's words for their buttons hold.
    mGlobal::InstallaTraduzioneQt(applicazione, QStringLiteral("qt_help_it"));
    caricate = &applicazione;
    return true;
}

QString TitoloConProgramma(const QString& titolo)
{
    const QString nome = QString::fromUtf16(NomeProgramma);
    const QString pulito = titolo.trimmed();
    if (pulito.isEmpty())
        return nome;
    // "BRX 4700" names it too.
    if (QString(pulito).remove(u' ').contains(nome, Qt::CaseInsensitive))
        return titolo;
    return pulito + QStringLiteral(" \u2014 ") + nome;
}

void InstallaTitoli(QApplication& applicazione)
{
    // Once per application (tests start the program more than once in one).
    static QApplication* installato = nullptr;
    if (installato == &applicazione)
        return;
    installato = &applicazione;
    applicazione.installEventFilter(new FiltroTitoli(&applicazione));
}

} // namespace mLinguaFinestre
