#pragma once
// The merge fields whose value the user types on a page of the program (the
// certificate and Law 10/91 report pages, the options): when one of them is
// left empty the printed document shows a blank, and the user is told where
// to fill it.

#include <QString>
#include <QStringList>

namespace brx::report {

struct CampoCompilabile
{
    const char* codice;
    const char* campo;    // the field's caption on its page
    const char* pagina;   // where the page is found
};

// The field behind a merge code under the calculation procedure (its code,
// "1" to "4"); none when the user does not fill that code.
const CampoCompilabile* CampoCompilabileDi(const QString& codice, const QString& procedura);

// The message listing the empty fields (each named once, with its page, in
// the order given) of the document `documento`; "" when there is none.
QString MessaggioCampiVuoti(const QString& documento, const QList<const CampoCompilabile*>& vuoti);

} // namespace brx::report
