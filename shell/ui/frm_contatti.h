#pragma once
// The contacts page: the support channels of the maker, opened from the
// options dialog.

#include <QDialog>

class QTextBrowser;

class frmContatti : public QDialog
{
    Q_OBJECT
public:
    frmContatti(const QString& cartellaImmagini, QWidget* parent = nullptr);
    static QString DocumentoContatti();
    QTextBrowser* Browser() const { return wb; }

protected:
    void changeEvent(QEvent* evento) override;

private:
    QTextBrowser* wb = nullptr;
    bool eraAttiva_ = false;
};
