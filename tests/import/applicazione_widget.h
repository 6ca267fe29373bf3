#pragma once
// The one application of the window tests, offscreen unless told otherwise.

#include <QApplication>

namespace import_test {

inline QApplication& Applicazione()
{
    static int argc = 1;
    static char nome[] = "test_import";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace import_test
