#pragma once
// The results viewer: one of eight monthly tables of the results document at
// a time (three for the zone chosen in the ribbon's results zone selector,
// five for the building), under a header band with the report's title and
// the date of the calculation. It only reads the results document.

#include "app/pagina_ospitata.h"
#include <QPointer>
#include <QWidget>

#include <array>

class ContestoApplicazione;
class ModelloReport;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTableView;
class RigaRisultatiNonAggiornati;

class frmRisultati : public QWidget, public PaginaOspitata
{
    Q_OBJECT
public:
    explicit frmRisultati(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    // 504: copy the zone list into the results zone selector, then 506;
    // 505 to 512: that report; negative: the last one; 0: 512; above 512:
    // lay the grids out again, then the last one.
    void ShowReport(int tiporeport) override;

    // The ribbon's zone selector (149) and results zone selector (522). When
    // not set, they are looked up in the window by the names "combo149" and
    // "combo522", hidden controls included.
    void ImpostaSelettoriZone(QComboBox* zone, QComboBox* zoneRisultati);
    // The zone whose reports are shown: the text of the results zone
    // selector, "" without one.
    QString ZonaSelezionata() const;

    qint16 UltimoReport() const { return ultimoReport_; }
    // Grids 1 to 8 and their models (null for another number).
    QTableView* Griglia(int numero) const;
    ModelloReport* Modello(int numero) const;
    QTableView* GrigliaInPrimoPiano() const;
    QLabel* Titolo() const { return titolo_; }
    QLabel* DataElaborazione() const { return data_; }
    // The line above the figures while the results are not the data's.
    RigaRisultatiNonAggiornati* RigaNonAggiornati() const { return nonAggiornati_; }

private:
    void CreaColonne(QTableView* griglia);
    void ImpostaAspettoGriglia(QTableView* griglia);
    void AdattaColonneMesi(QTableView* griglia);
    void AggiornaSelettoreRisultati();
    QComboBox* Selettore(int id) const;

    ContestoApplicazione& contesto_;
    QLabel* titolo_ = nullptr;
    QLabel* data_ = nullptr;
    RigaRisultatiNonAggiornati* nonAggiornati_ = nullptr;
    QStackedWidget* pila_ = nullptr;
    std::array<QTableView*, 8> griglie_{};
    std::array<ModelloReport*, 8> modelli_{};
    QPointer<QComboBox> zone_, zoneRisultati_;
    qint16 ultimoReport_ = 0;
};
