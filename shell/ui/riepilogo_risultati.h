#pragma once
// The "Risultati" pane while the indicators pane of the results is not part
// of the program: it tells whether the project has results and when they
// were calculated, and is refreshed at the same points.

#include "app/pagina_ospitata.h"
#include <QWidget>

class ContestoApplicazione;
class QLabel;

class RiepilogoRisultati : public QWidget, public PaginaOspitata
{
    Q_OBJECT
public:
    explicit RiepilogoRisultati(ContestoApplicazione& contesto, QWidget* parent = nullptr);
    void aggiornaIndicatori() override;
    QString Testo() const;

private:
    ContestoApplicazione& contesto_;
    QLabel* testo_ = nullptr;
};
