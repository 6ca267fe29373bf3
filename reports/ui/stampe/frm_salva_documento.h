#pragma once
// "Salva": the save step of the model editor (the edited model under its
// name or under a new one) and of the document pane (the shown document in
// the project, or as a new user model with its fields as codes).

#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace brx::report {

class frmSalvaDocumento : public QDialog
{
    Q_OBJECT
public:
    explicit frmSalvaDocumento(mStampePersonalizzate& motore, QWidget* genitore = nullptr);

    // Prepares the dialog for the model editor (true) or the document pane
    // and shows it modally.
    void SetSalvataggioDocumento(bool modello);
    // The same without showing it.
    void Prepara(bool modello);
    // The OK button: true when the dialog closed after a save.
    bool Salva();

    QString NomeIniziale() const { return nomeIniziale_; }
    QLineEdit* NomeDocumento() const { return nome_; }
    QRadioButton* Radio(int i) const { return radio_[i]; }
    QGroupBox* Gruppo() const { return gruppo_; }
    QLabel* EtichettaNome() const { return etichetta_; }
    QWidget* PannelloRadio() const { return pannelloRadio_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    mStampePersonalizzate& motore_;
    DocumentoTestoRicco tc_;
    bool modalitaModello_ = false;
    QString nomeIniziale_;
    QGroupBox* gruppo_ = nullptr;
    QWidget* pannelloRadio_ = nullptr;
    QRadioButton* radio_[2] = {nullptr, nullptr};
    QLabel* etichetta_ = nullptr;
    QLineEdit* nome_ = nullptr;
};

} // namespace brx::report
