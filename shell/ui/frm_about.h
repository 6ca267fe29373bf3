#pragma once
// The splash window shown while the program loads its tables: the
// program's picture and "BRX4700 " with the version; it closes when the
// main window is shown, or as soon as it stops being the active window.

#include <QWidget>

class QLabel;

class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(const QString& versioneProgramma, const QString& cartellaImmagini, QWidget* parent = nullptr);
    QString Testo() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QLabel* Label1 = nullptr;
    bool eraAttiva_ = false;
};
