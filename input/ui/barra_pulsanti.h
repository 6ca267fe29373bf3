#pragma once
// The Save and Restore buttons under a page (crnPulsanti): Save runs the
// page's check and commits, Restore discards the edits. Neither button makes
// the field it takes the focus from run its check: Save walks the fields
// itself, Restore throws the edits away.

#include <QWidget>

class QPushButton;

class BarraPulsanti : public QWidget
{
    Q_OBJECT
public:
    explicit BarraPulsanti(QWidget* parent = nullptr, const QString& testoSalva = QStringLiteral("&OK"),
                           const QString& testoRipristina = QStringLiteral("&Ripristina"));

    QPushButton* btnSalva = nullptr;
    QPushButton* btnRipristina = nullptr;

signals:
    void Salva();
    void Ripristina();
    // After every handler of Ripristina: the page shows the stored record again.
    void Ripristinato();
};
