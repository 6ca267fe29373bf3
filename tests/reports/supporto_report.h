#pragma once
// Shared by the print-document tests: one QApplication (offscreen unless a
// platform was chosen, as for screenshots under Xvfb) and a small picture.

#include <QApplication>
#include <QImage>
#include <QString>

namespace report_test {

inline QApplication& Applicazione()
{
    static int argc = 1;
    static char nome[] = "test_reports";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A 50 x 30 picture in two colours, written as PNG.
inline bool ScriviImmagine(const QString& percorso)
{
    QImage img(50, 30, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    for (int x = 0; x < 25; ++x)
        for (int y = 0; y < 30; ++y)
            img.setPixelColor(x, y, QColor(240, 200, 40));
    return img.save(percorso, "PNG");
}

} // namespace report_test
