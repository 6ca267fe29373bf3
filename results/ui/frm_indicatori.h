#pragma once
// The docked summary of the last calculation: ten rows of headline results
// (indices with their units, the heating verification, the energy class, the
// seasonal efficiency, the date) and, for the national procedure, the global
// gauge under its caption. Refreshed by aggiornaIndicatori after every
// calculation, after a project is opened and when the zone pages are reset.

#include "app/pagina_ospitata.h"
#include <QWidget>

#include <memory>

class ContestoApplicazione;
class XmlNode;
class frmCruscotto;
class QLabel;
class QScrollArea;
class QTableWidget;
class RigaRisultatiNonAggiornati;

class frmIndicatori : public QWidget, public PaginaOspitata
{
    Q_OBJECT
public:
    // `cruscotto` is the holder that draws the screen gauge; when null the
    // pane keeps one of its own.
    explicit frmIndicatori(ContestoApplicazione& contesto, frmCruscotto* cruscotto = nullptr,
                           QWidget* parent = nullptr);
    ~frmIndicatori() override;

    // From the context's results document (created empty when missing).
    void aggiornaIndicatori() override;
    void aggiornaIndicatori(const XmlNode& xmlres);

    QTableWidget* RC() const { return rc_; }
    QLabel* lblPrestazione() const { return lblPrestazione_; }
    QLabel* Vd() const { return vd_; }
    // The line above the figures while the results are not the data's.
    RigaRisultatiNonAggiornati* RigaNonAggiornati() const { return nonAggiornati_; }
    frmCruscotto& Cruscotto() const { return *cruscotto_; }
    // The value text of a row 1 to 10, and its unit.
    QString Valore(int riga) const;
    QString Unita(int riga) const;

private:
    void PreparaRiepilogo();
    void MostraCruscotto();

    ContestoApplicazione& contesto_;
    std::unique_ptr<frmCruscotto> proprio_;
    frmCruscotto* cruscotto_ = nullptr;
    QScrollArea* vp_ = nullptr;
    QTableWidget* rc_ = nullptr;
    QLabel* lblPrestazione_ = nullptr;
    QLabel* vd_ = nullptr;
    RigaRisultatiNonAggiornati* nonAggiornati_ = nullptr;
};
