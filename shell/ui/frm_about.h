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
    // The step of the start-up under the version, drawn at once: the load
    // that follows keeps the event loop busy.
    void MostraAvanzamento(const QString& testo);
    QString Avanzamento() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    QLabel* Label1 = nullptr;
    QLabel* lblAvanzamento = nullptr;
    bool eraAttiva_ = false;
};
