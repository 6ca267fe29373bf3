// Helpers of the window tests that walk the pages' choices and compare the
// saved file before and after.
#pragma once

#include "aiuti_shell.h"

#include "app/simboli_locale.h"
#include "shell/ui/frm_main.h"
#include "tests/tastiera.h"
#include "xml/xml_node.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QString>
#include <QTest>

namespace shell_test {

// Every value of a saved file, "path = text" (Appiattisci).
inline QMap<QString, QString> ValoriDelFile(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (doc.LoadXmlFile(file))
        Appiattisci(doc, QString(), righe);
    return righe;
}

// What a choice asks for (a value, another choice) given as a user gives it,
// in the field the refusal leaves the caret in: a 1 typed, and where that is
// refused again 0,5 (an emissivity), then 50 (a temperature); the first entry
// of a list, the next one where that is refused again. Then the command again,
// until the project is saved or nothing more can be given.
inline void DaiCioCheLaPaginaChiede(frmMain& f, int comando)
{
    QMap<QWidget*, int> volte;
    for (int dati = 0; dati < 12 && f.ProgettoAperto().ProgettoModificato; ++dati) {
        QWidget* campo = QApplication::focusWidget();
        const int volta = campo ? volte[campo]++ : 0;
        if (auto* casella = qobject_cast<QLineEdit*>(campo); casella && !casella->isReadOnly()) {
            const QString d = SimboliLocale::Correnti().decimale;
            const QStringList valori{QStringLiteral("1"), QStringLiteral("0") + d + QStringLiteral("5"),
                                     QStringLiteral("50")};
            if (volta >= valori.size())
                break;
            QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(casella, valori.at(volta));
        } else if (auto* lista = qobject_cast<QComboBox*>(campo); lista && lista->count() > 0) {
            if (volta >= lista->count())
                break;
            tastiera::Scegli(lista, volta == 0 ? 0 : (lista->currentIndex() + 1) % lista->count());
        } else {
            break;
        }
        f.EseguiComando(comando);
    }
}

} // namespace shell_test
