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
// in the field the refusal leaves the caret in: a 1 typed (0,5 where a 1 is
// refused again, as an emissivity), the first entry of a list; then the
// command again, until the project is saved or nothing more can be given.
inline void DaiCioCheLaPaginaChiede(frmMain& f, int comando)
{
    QWidget* ultimo = nullptr;
    for (int dati = 0; dati < 12 && f.ProgettoAperto().ProgettoModificato; ++dati) {
        QWidget* campo = QApplication::focusWidget();
        if (auto* casella = qobject_cast<QLineEdit*>(campo); casella && !casella->isReadOnly()) {
            QTest::keyClick(casella, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(casella, campo == ultimo ? QStringLiteral("0") + SimboliLocale::Correnti().decimale
                                                            + QStringLiteral("5")
                                                      : QStringLiteral("1"));
            ultimo = campo;
        } else if (auto* lista = qobject_cast<QComboBox*>(campo); lista && lista->count() > 0) {
            tastiera::Scegli(lista, 0);
        } else {
            break;
        }
        f.EseguiComando(comando);
    }
}

} // namespace shell_test
