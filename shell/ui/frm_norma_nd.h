#pragma once
// The placeholder page: a grey-to-white gradient with a dark rounded box in
// the middle holding a short notice in bold white text. frmNormaND stands
// for the plant pages whose standards are not available yet; the same look
// says that a page is not available in this build of the program.

#include <QWidget>

class QLabel;

class PaginaSegnaposto : public QWidget
{
    Q_OBJECT
public:
    // compatta: a narrow pane (smaller text and margins).
    PaginaSegnaposto(const QString& testo, QWidget* parent = nullptr, bool compatta = false);
    QString Testo() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QLabel* ml = nullptr;
};

class frmNormaND : public PaginaSegnaposto
{
    Q_OBJECT
public:
    explicit frmNormaND(QWidget* parent = nullptr);
    // The three lines of the notice.
    static QString TestoNorma();
};

// A page of the workspace that this build does not have yet.
class PaginaNonDisponibile : public PaginaSegnaposto
{
    Q_OBJECT
public:
    PaginaNonDisponibile(const QString& nomeForm, QWidget* parent = nullptr, bool compatta = false);
};
