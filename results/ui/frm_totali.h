#pragma once
// The indicator tree: the building's energy-performance indicators of the
// last calculation in up to five coloured sections (general data, cooling,
// domestic hot water, heating, global), under the header band. Refreshed on
// demand only (ribbon command 601, project open, page load).

#include "app/pagina_ospitata.h"
#include <QWidget>

class ContestoApplicazione;
class QLabel;
class QTreeWidget;
class RigaRisultatiNonAggiornati;

class frmTotali : public QWidget, public PaginaOspitata
{
    Q_OBJECT
public:
    explicit frmTotali(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // Refreshes the header and rebuilds the tree from the results document.
    void Aggiorna() override;

    QTreeWidget* Albero() const { return albero_; }
    QLabel* Titolo() const { return titolo_; }
    QLabel* DataElaborazione() const { return data_; }
    // The line above the figures while the results are not the data's.
    RigaRisultatiNonAggiornati* RigaNonAggiornati() const { return nonAggiornati_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CaricaIndicatori();
    void DisponiColonne();

    ContestoApplicazione& contesto_;
    QLabel* titolo_ = nullptr;
    QLabel* data_ = nullptr;
    RigaRisultatiNonAggiornati* nonAggiornati_ = nullptr;
    QTreeWidget* albero_ = nullptr;
    // The widest unit shown, so that a narrow window never cuts one.
    int larghezzaUnita_ = 0;
};
