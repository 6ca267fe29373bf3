#include "results/ui/frm_indicatori.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "results/riepilogo_indicatori.h"
#include "results/ui/aspetto_griglie.h"
#include "results/ui/frm_cruscotto.h"
#include "results/ui/riga_non_aggiornati.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int LarghezzaMinimaContenuto = 330; // 4950 twips

QString T(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

frmIndicatori::frmIndicatori(ContestoApplicazione& contesto, frmCruscotto* cruscotto, QWidget* parent)
    : QWidget(parent), contesto_(contesto)
{
    setObjectName(mPagine::Indicatori);
    if (!cruscotto) {
        proprio_ = std::make_unique<frmCruscotto>();
        cruscotto = proprio_.get();
    }
    cruscotto_ = cruscotto;

    auto* esterna = new QVBoxLayout(this);
    esterna->setContentsMargins(0, 0, 0, 0);
    vp_ = new QScrollArea(this);
    vp_->setObjectName(QStringLiteral("vp"));
    vp_->setFrameShape(QFrame::NoFrame);
    vp_->setWidgetResizable(true);
    esterna->addWidget(vp_);

    // Built where setWidget puts it: moved there, it would take the style again.
    auto* contenuto = new QWidget(vp_->viewport());
    contenuto->setMinimumWidth(LarghezzaMinimaContenuto);
    auto* disposizione = new QVBoxLayout(contenuto);
    disposizione->setContentsMargins(1, 1, 1, 8);
    disposizione->setSpacing(0);

    rc_ = new QTableWidget(contenuto);
    rc_->setObjectName(QStringLiteral("RC"));
    lblPrestazione_ = new QLabel(T(mRiepilogoIndicatori::TitoloCruscotto), contenuto);
    lblPrestazione_->setObjectName(QStringLiteral("lblPrestazione"));
    QFont grassetto = lblPrestazione_->font();
    grassetto.setBold(true);
    lblPrestazione_->setFont(grassetto);
    lblPrestazione_->setContentsMargins(4, 6, 4, 2);
    vd_ = new QLabel(contenuto);
    vd_->setObjectName(QStringLiteral("Vd"));
    vd_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    nonAggiornati_ = new RigaRisultatiNonAggiornati(contesto_, contenuto);
    disposizione->addWidget(nonAggiornati_);
    disposizione->addWidget(rc_);
    disposizione->addWidget(lblPrestazione_);
    disposizione->addWidget(vd_, 0, Qt::AlignHCenter);
    disposizione->addStretch(1);
    vp_->setWidget(contenuto);

    PreparaRiepilogo();
    cruscotto_->ImpostaRapportoPixel(devicePixelRatioF());
    cruscotto_->DisegnaCruscotto(0, mRiepilogoIndicatori::MassimoCruscotto, 0.0f, 0,
                                 T(mRiepilogoIndicatori::UnitaMetroQuadro), 0.0f, 0.0f, nullptr);
    MostraCruscotto();
}

frmIndicatori::~frmIndicatori() = default;

void frmIndicatori::PreparaRiepilogo()
{
    using namespace mRiepilogoIndicatori;
    mAspettoGriglie::Applica(rc_, contesto_.FontInterfaccia, false);
    rc_->clear();
    rc_->setColumnCount(3);
    rc_->setRowCount(NumeroRighe);
    rc_->horizontalHeader()->hide();
    rc_->verticalHeader()->hide();
    rc_->setShowGrid(true);
    rc_->setWordWrap(true);
    rc_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* intestazione = rc_->horizontalHeader();
    intestazione->setSectionResizeMode(QHeaderView::Fixed);
    intestazione->setSectionResizeMode(0, QHeaderView::Stretch);
    rc_->setColumnWidth(0, 130);
    rc_->setColumnWidth(1, 100);
    rc_->setColumnWidth(2, 100);
    rc_->setMinimumWidth(LarghezzaMinimaContenuto - 2);

    const QString unita = UnitaIniziale(contesto_.DocProgetto);
    const auto& voci = Voci();
    for (int r = 0; r < NumeroRighe; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* cella = new QTableWidgetItem(QString());
            cella->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            rc_->setItem(r, c, cella);
        }
        rc_->item(r, 0)->setText(T(voci[r].didascalia));
        rc_->item(r, 0)->setToolTip(T(voci[r].suggerimento));
        rc_->item(r, 1)->setText(UnitaDaClassificazione(r) ? unita : T(voci[r].unita));
    }
    // The date row: its long text reads across the three columns.
    rc_->setSpan(NumeroRighe - 1, 0, 1, 3);
    rc_->item(NumeroRighe - 1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rc_->item(NumeroRighe - 1, 0)->setText(TestoDataIniziale());
    rc_->resizeRowsToContents();
    int altezza = 2;
    for (int r = 0; r < NumeroRighe; ++r)
        altezza += rc_->rowHeight(r);
    rc_->setFixedHeight(altezza);
}

QString frmIndicatori::Valore(int riga) const
{
    if (riga < 1 || riga > mRiepilogoIndicatori::NumeroRighe)
        return QString();
    // Row 10's text spans the row from the first column.
    const int colonna = riga == mRiepilogoIndicatori::NumeroRighe ? 0 : 2;
    return rc_->item(riga - 1, colonna)->text();
}

QString frmIndicatori::Unita(int riga) const
{
    if (riga < 1 || riga > mRiepilogoIndicatori::NumeroRighe)
        return QString();
    return rc_->item(riga - 1, 1)->text();
}

void frmIndicatori::aggiornaIndicatori()
{
    if (contesto_.DocRisultati.isNull())
        contesto_.DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    aggiornaIndicatori(contesto_.DocRisultati);
}

void frmIndicatori::aggiornaIndicatori(const XmlNode& xmlres)
{
    using namespace mRiepilogoIndicatori;
    nonAggiornati_->Aggiorna();
    const DatiRiepilogo d = Calcola(xmlres);
    for (int r = 0; r < NumeroRighe; ++r)
        if (UnitaDaClassificazione(r))
            rc_->item(r, 1)->setText(d.unita);
    if (d.cruscottoVisibile) {
        cruscotto_->ImpostaRapportoPixel(devicePixelRatioF());
        cruscotto_->DisegnaCruscotto(0, MassimoCruscotto, d.valoreCruscotto, 0, d.unita, 0.0f, 0.0f, nullptr);
    }
    for (int r = 0; r < NumeroRighe - 1; ++r)
        rc_->item(r, 2)->setText(d.valori[static_cast<size_t>(r)]);
    rc_->item(NumeroRighe - 1, 0)->setText(d.valori[NumeroRighe - 1]);
    rc_->resizeRowToContents(NumeroRighe - 1);
    int altezza = 2;
    for (int r = 0; r < NumeroRighe; ++r)
        altezza += rc_->rowHeight(r);
    rc_->setFixedHeight(altezza);

    vd_->setVisible(d.cruscottoVisibile);
    lblPrestazione_->setVisible(d.cruscottoVisibile);
    if (d.cruscottoVisibile)
        MostraCruscotto();
}

void frmIndicatori::MostraCruscotto()
{
    // A copy: later drawings on the holder do not change what the pane shows.
    QPixmap immagine = QPixmap::fromImage(cruscotto_->ImmagineVideo());
    vd_->setPixmap(immagine);
    vd_->setFixedSize(immagine.deviceIndependentSize().toSize());
}
