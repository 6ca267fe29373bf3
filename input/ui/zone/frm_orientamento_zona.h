#pragma once
// The "Orientamento zona" / "Duplica zona" dialog: a mirror and a clockwise
// rotation chosen with a live preview, applied to the exposures of every
// opaque and transparent element of a zone; in duplication mode it also
// takes the copy's name and checks it.

#include "document/orientamento_zona.h"
#include "xml/xml_node.h"

#include <QDialog>

#include <array>

class Progetto;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmOrientamentoZona : public QDialog
{
    Q_OBJECT
public:
    static constexpr int AzioneOrientamento = 0;
    static constexpr int AzioneDuplicazione = 1;

    frmOrientamentoZona(Progetto& progetto, QWidget* parent = nullptr);

    // Shows the dialog modally on the zone node. With the duplication action
    // idZonaDuplicata brings the proposed name and gives back the accepted
    // one, which the node also takes. True when confirmed; the node's
    // exposures are then rewritten.
    bool SetOrientamentoZona(const XmlNode& zona, int azione, QString& idZonaDuplicata);

    // The layout of one action, without showing (the program and the tests).
    void ImpostaAzione(int azione, const QString& nomeProposto = QString());
    // The preview from the selected options: mirror first, then rotation.
    void VisualizzaRisultato();
    // OK: true when accepted (in duplication mode the name is checked first).
    bool btnOk_Click();

    int SpecchioSelezionato() const;
    int RotazioneSelezionata() const;

    QGroupBox* GbRinomina = nullptr;
    QLineEdit* txtDescrizioneZona = nullptr;
    QGroupBox* GbOrientamento = nullptr;
    QGroupBox* gbSpecchio = nullptr;
    QGroupBox* gbRorazione = nullptr;
    std::array<QRadioButton*, 5> optSpecchio{};
    std::array<QRadioButton*, 8> optRotazione{};
    QTableWidget* vsPreview = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAnnulla = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool VerificaNuovaDescrizione();

    Progetto& progetto_;
    bool duplicazione_ = false;
    bool confermato_ = false;
    QString nomeProposto_;
    XmlNode zona_;
    mOrientamentoZona::MappaEsposizioni mappa_{};
};
