/*
 * Fills a three-column tree with coloured sections and their indicator rows, and keeps the columns
 * in proportion to the window. A refresh renews the header and then rebuilds the whole tree, so
 * selection, folding and pointers to items do not survive it. Loading measures the widest unit
 * into larghezzaUnita_, which the column layout reads both at that moment and whenever the
 * viewport is resized. The constructor ends with a refresh of its own, so every control must exist
 * before that call.
 */
#include "results/ui/frm_totali.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "results/albero_indicatori.h"
#include "results/markup_testo.h"
#include "results/ruoli_griglia.h"
#include "results/stato_visualizzatore.h"
#include "results/ui/aspetto_griglie.h"
#include "results/ui/riga_non_aggiornati.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

frmTotali::frmTotali(ContestoApplicazione& contesto, QWidget* parent)
    : QWidget(parent), contesto_(contesto)
{
    setObjectName(mPagine::Totali);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(0);
    disposizione->addWidget(mAspettoGriglie::CreaBanda(this, titolo_, data_));
    titolo_->setWordWrap(true);
    nonAggiornati_ = new RigaRisultatiNonAggiornati(contesto_, this);
    disposizione->addWidget(nonAggiornati_);

    albero_ = new QTreeWidget(this);
    albero_->setObjectName(QStringLiteral("ReportControl1"));
    mAspettoGriglie::Applica(albero_, contesto_.FontInterfaccia, false);
    albero_->setColumnCount(3);
    albero_->setHeaderHidden(true);
    albero_->setRootIsDecorated(true);
    albero_->setUniformRowHeights(false);
    albero_->setExpandsOnDoubleClick(true);
    albero_->setFrameShape(QFrame::NoFrame);
    albero_->header()->setStretchLastSection(false);
    // Fixed sections cannot be dragged by the user: the widths come from DisponiColonne alone.
    albero_->header()->setSectionResizeMode(QHeaderView::Fixed);
    disposizione->addWidget(albero_, 1);
    // The filter watches the viewport and not the tree, because the viewport also changes width
    // when a vertical scroll bar appears or goes.
    albero_->viewport()->installEventFilter(this);
    DisponiColonne();
    Aggiorna();
}

void frmTotali::Aggiorna()
{
    // The document is created before the header and the tree read it, and it stays in the context
    // for other readers.
    if (contesto_.DocRisultati.isNull())
        contesto_.DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    const mVisualizzatoreRisultati::Intestazione intestazione = mVisualizzatoreRisultati::IntestazioneConTitolo(
        contesto_.DocRisultati, QString::fromUtf8(mIndicatori::TitoloTotali));
    titolo_->setText(intestazione.titolo);
    titolo_->setToolTip(intestazione.suggerimento);
    // A hidden date label keeps its old text, which does no harm as long as visibility is set on
    // every refresh.
    if (intestazione.dataVisibile)
        data_->setText(intestazione.data);
    data_->setVisible(intestazione.dataVisibile);
    nonAggiornati_->Aggiorna();
    CaricaIndicatori();
}

void frmTotali::CaricaIndicatori()
{
    // Deletes the old items, sections and rows alike; the new ones belong to the tree through the
    // parent given to their constructors.
    albero_->clear();
    const std::vector<mIndicatori::SezioneIndicatori> sezioni = mIndicatori::CaricaIndicatori(contesto_.DocRisultati);
    QFont grassetto = albero_->font();
    grassetto.setBold(true);
    for (const auto& sezione : sezioni) {
        const mIndicatori::ColoreSezione c = mIndicatori::Colore(sezione.codice);
        const QColor colore(c.r, c.g, c.b);
        auto* voce = new QTreeWidgetItem(albero_, {sezione.didascalia, QString(), QString()});
        voce->setData(0, mRuoliGriglia::RuoloSezione, sezione.codice);
        for (int col = 0; col < 3; ++col) {
            voce->setBackground(col, colore);
            voce->setForeground(col, QColor(255, 255, 255));
            voce->setFont(col, grassetto);
        }
        for (const auto& riga : sezione.righe) {
            // The cells hold plain text even where the source has markup. The width measurement
            // below relies on this, as tags would count as visible characters.
            const QString didascalia = riga.didascaliaMarkup ? mMarkup::InTestoSemplice(riga.didascalia) : riga.didascalia;
            const QString unita = riga.unitaMarkup ? mMarkup::InTestoSemplice(riga.unita) : riga.unita;
            auto* figlio = new QTreeWidgetItem(voce, {didascalia, unita, riga.valore});
            if (riga.didascaliaMarkup)
                figlio->setData(0, mRuoliGriglia::RuoloHtml, mMarkup::InHtml(riga.didascalia));
            if (riga.unitaMarkup)
                figlio->setData(1, mRuoliGriglia::RuoloHtml, mMarkup::InHtml(riga.unita));
            // The source text is stored for each row, with or without markup, whereas RuoloHtml is
            // set only on cells that have markup.
            figlio->setData(0, mRuoliGriglia::RuoloMarkup, riga.didascalia);
            figlio->setData(1, mRuoliGriglia::RuoloMarkup, riga.unita);
            figlio->setForeground(0, colore);
            // A note runs across all three columns, so its unit and value are not seen. The
            // tooltip gives the full text when the row is too narrow for it.
            if (riga.nota) {
                figlio->setFirstColumnSpanned(true);
                figlio->setToolTip(0, didascalia);
            }
            figlio->setTextAlignment(1, Qt::AlignCenter);
            figlio->setTextAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
        }
        voce->setExpanded(true);
    }
    // Starts again from zero so that the column can shrink when the new units are shorter. Section
    // items are visited too, but their unit text is empty and adds nothing. With no units the
    // result stays zero, no margin is added and the proportional share decides.
    larghezzaUnita_ = 0;
    for (QTreeWidgetItemIterator i(albero_); *i; ++i)
        larghezzaUnita_ =
            std::max(larghezzaUnita_, QFontMetrics((*i)->font(1)).horizontalAdvance((*i)->text(1)));
    // The cell's own margins on both sides.
    if (larghezzaUnita_ > 0)
        larghezzaUnita_ += 2 * albero_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, albero_) + 8;
    DisponiColonne();
}

void frmTotali::DisponiColonne()
{
    // The three columns share the width as 680 : 120 : 200; the units'
    // column is never narrower than its widest unit, the captions give way.
    const int larghezza = std::max(100, albero_->viewport()->width());
    // With a viewport of 1000 and a widest unit of 90 the share of 120 wins and the columns are
    // 680, 120 and 200. At 333 the share is only 39, so the unit column takes 90.
    const int unita = std::max(larghezza * 120 / 1000, larghezzaUnita_);
    // Computed as what the other two shares leave over, so pixels lost in the integer divisions
    // land here: 333 - 226 - 39 gives 68, and the captions get 333 - 90 - 68 = 175.
    const int valori = larghezza - larghezza * 680 / 1000 - larghezza * 120 / 1000;
    // A very wide unit in a narrow window could make the difference negative; the caption column
    // then stops at zero.
    albero_->setColumnWidth(0, std::max(larghezza - unita - valori, 0));
    albero_->setColumnWidth(1, unita);
    albero_->setColumnWidth(2, valori);
}

bool frmTotali::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Only observes the resize: the event is passed on, so the viewport still handles it.
    if (oggetto == albero_->viewport() && evento->type() == QEvent::Resize)
        DisponiColonne();
    return QWidget::eventFilter(oggetto, evento);
}
