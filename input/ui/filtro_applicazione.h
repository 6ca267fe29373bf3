#pragma once

#include <QApplication>
#include <QPointer>

namespace mFiltroApplicazione {

// Installs one filter of kind F on the application, once: later calls, or a
// call before the application exists, do nothing. True when it was installed
// now. Each kind keeps its own instance.
template <typename F>
bool InstallaUnaVolta()
{
    static QPointer<QObject> filtro;
    if (filtro || !qApp)
        return false;
    filtro = new F(qApp);
    qApp->installEventFilter(filtro);
    return true;
}

} // namespace mFiltroApplicazione
