#pragma once
// A modal box that asks for one line of text.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmInputBox : public QDialog
{
    Q_OBJECT
public:
    static constexpr qint16 PulsanteOK = 1;
    static constexpr qint16 PulsanteAnnulla = 2;

    explicit frmInputBox(QWidget* parent = nullptr);

    QString Title;
    QString Prompt;
    QString Default;
    bool PasswordProtect = false;
    // 1 OK, 2 cancelled (Annulla, Esc or the close button).
    qint16 ButtonClicked() const { return pulsante_; }
    QLineEdit* txtInput = nullptr;

    // Sets the box up from the properties and shows it modally.
    void Display();
    // The set-up of Display without showing (tests look at it).
    void Prepara();
    QString Testo() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    QLabel* lblPrompt = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    qint16 pulsante_ = PulsanteAnnulla;
};
