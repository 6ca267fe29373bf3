/*
 * Turns a report number into a filled, fitted and visible monthly grid. The constructor builds
 * eight pairs of grid and model inside one stack; from then on ShowReport drives the page. It
 * resolves the request against the last report shown, may refill the results zone selector, renews
 * the header, loads the rows into the model concerned and brings its grid forward. The zone
 * selectors live outside this widget, so the chosen zone is read from the control at each load and
 * not kept here.
 */
#include "results/ui/frm_risultati.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "results/modello_report.h"
#include "results/report_mensili.h"
#include "results/stato_visualizzatore.h"
#include "results/ui/aspetto_griglie.h"
#include "results/ui/riga_non_aggiornati.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Widths in pixels that AdattaColonneMesi uses as lower limits: longer contents widen a column,
// shorter ones never shrink it below these.
constexpr int LarghezzaMinimaMese = 70;
constexpr int LarghezzaTotale = 75;
constexpr int LarghezzaUnita = 50;
constexpr int LarghezzaDidascalia = 480;

// Stores the new empty document in the context instead of returning a temporary, so the reference
// stays valid and later readers of the context find the same document.
XmlNode& DocumentoRisultati(ContestoApplicazione& contesto)
{
    if (contesto.DocRisultati.isNull())
        contesto.DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    return contesto.DocRisultati;
}

} // namespace

frmRisultati::frmRisultati(ContestoApplicazione& contesto, QWidget* parent)
    : QWidget(parent), contesto_(contesto)
{
    setObjectName(mPagine::Risultati);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(0);
    disposizione->addWidget(mAspettoGriglie::CreaBanda(this, titolo_, data_));
    nonAggiornati_ = new RigaRisultatiNonAggiornati(contesto_, this);
    disposizione->addWidget(nonAggiornati_);
    pila_ = new QStackedWidget(this);
    disposizione->addWidget(pila_, 1);
    for (int g = 0; g < 8; ++g) {
        auto* griglia = new QTableView(pila_);
        griglia->setObjectName(QStringLiteral("ReportControl%1").arg(g + 1));
        modelli_[g] = new ModelloReport(griglia);
        // The model has to be set before CreaColonne runs: a header has no sections without one,
        // and the per-column modes and widths would have nothing to act on.
        griglia->setModel(modelli_[g]);
        griglie_[g] = griglia;
        ImpostaAspettoGriglia(griglia);
        CreaColonne(griglia);
        pila_->addWidget(griglia);
    }
}

void frmRisultati::ImpostaAspettoGriglia(QTableView* griglia)
{
    mAspettoGriglie::Applica(griglia, contesto_.FontInterfaccia, true);
    griglia->verticalHeader()->hide();
    griglia->setShowGrid(true);
    griglia->setWordWrap(false);
    griglia->setFrameShape(QFrame::NoFrame);
    griglia->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void frmRisultati::CreaColonne(QTableView* griglia)
{
    QHeaderView* intestazione = griglia->horizontalHeader();
    intestazione->setMinimumSectionSize(20);
    intestazione->setStretchLastSection(false);
    intestazione->setDefaultAlignment(Qt::AlignCenter);
    intestazione->setSectionResizeMode(QHeaderView::Fixed);
    // Must follow the call that fixes the whole header, which would otherwise overwrite it. The
    // caption column is thus the one the user can drag.
    intestazione->setSectionResizeMode(ModelloReport::ColonnaDidascalia, QHeaderView::Interactive);
    intestazione->resizeSection(ModelloReport::ColonnaDidascalia, LarghezzaDidascalia);
    intestazione->resizeSection(ModelloReport::ColonnaUnita, LarghezzaUnita);
    intestazione->resizeSection(ModelloReport::ColonnaTotale, LarghezzaTotale);
    for (int c = ModelloReport::PrimaColonnaMese; c < mReportMensili::NumeroColonne; ++c)
        intestazione->resizeSection(c, 30);
}

// Gives the columns from PrimaColonnaMese on one common width, that of the widest. With 64 pixels
// as the widest content they all get 70, the minimum; with 82 they all get 82. It measures the
// model's current contents, so the rows have to be loaded first.
void frmRisultati::AdattaColonneMesi(QTableView* griglia)
{
    int massima = 0;
    for (int c = ModelloReport::PrimaColonnaMese; c < mReportMensili::NumeroColonne; ++c) {
        griglia->resizeColumnToContents(c);
        massima = std::max(massima, griglia->columnWidth(c));
    }
    massima = std::max(massima, LarghezzaMinimaMese);
    for (int c = ModelloReport::PrimaColonnaMese; c < mReportMensili::NumeroColonne; ++c)
        griglia->setColumnWidth(c, massima);
    // The longest captions ("... degli ausiliari dell'acs, Qaux") and units
    // such as "kWh/(m²·anno)" outgrow their columns the same way.
    griglia->resizeColumnToContents(ModelloReport::ColonnaDidascalia);
    griglia->setColumnWidth(ModelloReport::ColonnaDidascalia,
                            std::max(griglia->columnWidth(ModelloReport::ColonnaDidascalia), LarghezzaDidascalia));
    griglia->resizeColumnToContents(ModelloReport::ColonnaUnita);
    griglia->setColumnWidth(ModelloReport::ColonnaUnita,
                            std::max(griglia->columnWidth(ModelloReport::ColonnaUnita), LarghezzaUnita));
    // A yearly total in Wh outgrows its column: a cut total cannot be read.
    griglia->resizeColumnToContents(ModelloReport::ColonnaTotale);
    griglia->setColumnWidth(ModelloReport::ColonnaTotale,
                            std::max(griglia->columnWidth(ModelloReport::ColonnaTotale), LarghezzaTotale));
}

void frmRisultati::ImpostaSelettoriZone(QComboBox* zone, QComboBox* zoneRisultati)
{
    // Kept as guarded pointers: when a selector is destroyed its pointer becomes null and
    // Selettore goes back to the lookup by name.
    zone_ = zone;
    zoneRisultati_ = zoneRisultati;
}

QComboBox* frmRisultati::Selettore(int id) const
{
    // An id other than 149 picks the results zone selector, whatever its number; only the lookup
    // by name below uses the id itself.
    const QPointer<QComboBox>& impostato = id == 149 ? zone_ : zoneRisultati_;
    if (impostato)
        return impostato;
    const QString nome = QStringLiteral("combo%1").arg(id);
    return window() ? window()->findChild<QComboBox*>(nome) : nullptr;
}

QString frmRisultati::ZonaSelezionata() const
{
    const QComboBox* selettore = Selettore(522);
    return selettore ? selettore->currentText() : QString();
}

void frmRisultati::AggiornaSelettoreRisultati()
{
    // Both selectors are needed. If either is missing the results list keeps its current entries.
    QComboBox* zone = Selettore(149);
    QComboBox* risultati = Selettore(522);
    if (!zone || !risultati)
        return;
    // Filling the selector is no choice of the user: no command 522 from it.
    const QSignalBlocker blocco(risultati);
    risultati->clear();
    for (int i = 0; i < zone->count(); ++i)
        risultati->addItem(zone->itemText(i));
    if (risultati->count() > 0) {
        risultati->setCurrentIndex(0);
    } else {
        risultati->setCurrentIndex(-1);
        // Clearing the index alone may leave typed text in an editable box, and ZonaSelezionata
        // would report that text as the zone.
        if (risultati->isEditable())
            risultati->setEditText(QString());
    }
}

QTableView* frmRisultati::Griglia(int numero) const
{
    // Grid numbers start at 1 and array positions at 0: grid 1 is entry 0 and grid 8 is entry 7,
    // while 0 and 9 give null.
    return numero >= 1 && numero <= 8 ? griglie_[static_cast<size_t>(numero - 1)] : nullptr;
}

ModelloReport* frmRisultati::Modello(int numero) const
{
    return numero >= 1 && numero <= 8 ? modelli_[static_cast<size_t>(numero - 1)] : nullptr;
}

QTableView* frmRisultati::GrigliaInPrimoPiano() const
{
    return qobject_cast<QTableView*>(pila_->currentWidget());
}

void frmRisultati::ShowReport(int tiporeport)
{
    // ultimoReport_ still holds the previous report here, which is what requests for "the last
    // one" are resolved against. It is replaced only after the header has been worked out.
    const mVisualizzatoreRisultati::PassiReport passi =
        mVisualizzatoreRisultati::RisolviReport(mVisualizzatoreRisultati::IdReport(tiporeport), ultimoReport_);
    // Comes before the rows are built, because refilling selects the first zone and
    // ZonaSelezionata reads that choice further down.
    if (passi.aggiornaZone)
        AggiornaSelettoreRisultati();
    if (passi.ridisponi) {
        // The layout places the grids; only the first month column's fitting is left.
        for (QTableView* griglia : griglie_)
            griglia->updateGeometry();
    }

    const XmlNode& documento = DocumentoRisultati(contesto_);
    nonAggiornati_->Aggiorna();
    // The title on show is passed in as well, from the tooltip when there is one and else from the
    // label. It must be read before the two calls below overwrite both.
    const mVisualizzatoreRisultati::Intestazione intestazione =
        mVisualizzatoreRisultati::IntestazioneReport(documento, passi.report, titolo_->toolTip().isEmpty() ? titolo_->text() : titolo_->toolTip());
    ultimoReport_ = passi.report;
    titolo_->setText(intestazione.titolo);
    titolo_->setToolTip(intestazione.suggerimento);
    if (intestazione.dataVisibile)
        data_->setText(intestazione.data);
    data_->setVisible(intestazione.dataVisibile);

    const mReportMensili::DefinizioneReport* report = mReportMensili::Report(passi.report);
    // Without a definition for the number only the header has changed; the grid in front and its
    // rows stay as they were.
    if (!report)
        return;
    QTableView* griglia = Griglia(report->griglia);
    ModelloReport* modello = Modello(report->griglia);
    // Grid and model share the definition's number, and their pointers are used unchecked, so that
    // number has to lie between 1 and 8.
    modello->ImpostaRighe(mReportMensili::CostruisciRighe(*report, documento, ZonaSelezionata()),
                          report->rigaEnfatizzata);
    pila_->setCurrentWidget(griglia);
    // Runs after the rows are in the model, since the column widths are taken from them.
    AdattaColonneMesi(griglia);
    // Focus is requested only for a grid actually on screen, so loading a report into a hidden
    // page does not ask for the keyboard.
    if (griglia->isVisible())
        griglia->setFocus();
}
