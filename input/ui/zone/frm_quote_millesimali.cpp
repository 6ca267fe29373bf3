#include "input/ui/zone/frm_quote_millesimali.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "input/ui/ordine_tab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Column headers with sub- and superscripts: the header view paints rich text.
class IntestazioneRicca : public QHeaderView
{
public:
    IntestazioneRicca(const QStringList& testi, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), testi_(testi)
    {
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int sezione) const override
    {
        QStyleOptionHeader opzione;
        initStyleOption(&opzione);
        opzione.rect = rect;
        opzione.section = sezione;
        opzione.text.clear();
        painter->save();
        style()->drawControl(QStyle::CE_Header, &opzione, painter, this);
        painter->restore();
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setHtml(QStringLiteral("<div align=\"center\">%1</div>").arg(testi_.value(sezione)));
        doc.setTextWidth(rect.width());
        painter->save();
        painter->translate(rect.left(), rect.top() + qMax(0.0, (rect.height() - doc.size().height()) / 2));
        doc.drawContents(painter);
        painter->restore();
    }
    QSize sectionSizeFromContents(int sezione) const override
    {
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setHtml(testi_.value(sezione));
        QSize s = QHeaderView::sectionSizeFromContents(sezione);
        s.setHeight(qMax(s.height(), int(doc.size().height()) + 6));
        return s;
    }

private:
    QStringList testi_;
};

const QStringList& Intestazioni()
{
    static const QStringList testi{
        QStringLiteral("Zona"),
        QStringLiteral("Quota attuale<br>[&#x2030;]"),
        QStringLiteral("Superficie<br>[m<sup>2</sup>]"),
        QStringLiteral("S/V<br>[m<sup>-1</sup>]"),
        QStringLiteral("Q<sub>hr</sub><br>[Wh]"),
        QStringLiteral("Q<sub>h,W</sub>+Q<sub>l,W,er</sub><br>[Wh]"),
        QStringLiteral("Nuova quota<br>[&#x2030;]"),
    };
    return testi;
}

const QStringList& Suggerimenti()
{
    static const QStringList testi{QString(),
                                   QString(),
                                   QStringLiteral("Superficie utile"),
                                   QStringLiteral("Rapporto di forma"),
                                   QStringLiteral("Fabbisogno di regolazione, IN"),
                                   QStringLiteral("Fabbisogno di erogazione, IN"),
                                   QString()};
    return testi;
}

QString Testo(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QLatin1StringView(formato));
}

} // namespace

frmQuoteMillesimali::frmQuoteMillesimali(Progetto& progetto, QWidget* parent)
    : QDialog(parent), progetto_(progetto)
{
    setObjectName(mPagine::QuoteMillesimali);
    mOrdineTab::Segui(this);
    setWindowTitle(QStringLiteral("Ripartizione quote millesimali"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumSize(480, 360);
    auto* principale = new QVBoxLayout(this);

    rpt = new QTableWidget(0, Colonne, this);
    auto* intestazione = new IntestazioneRicca(Intestazioni(), rpt);
    rpt->setHorizontalHeader(intestazione);
    for (int c = 0; c < Colonne; ++c) {
        auto* voce = new QTableWidgetItem(QString());
        voce->setToolTip(Suggerimenti().at(c));
        rpt->setHorizontalHeaderItem(c, voce);
    }
    intestazione->setSectionResizeMode(QHeaderView::Fixed);
    intestazione->setSectionResizeMode(0, QHeaderView::Stretch);
    // The two energy columns hold yearly sums in Wh: wider, so their totals fit.
    for (int c = 1; c < Colonne; ++c)
        rpt->setColumnWidth(c, c == 4 || c == 5 ? 100 : 80);
    // Up to three lines: "Quota attuale" wraps in its 80 pixels.
    intestazione->setFixedHeight(intestazione->fontMetrics().lineSpacing() * 3 + 10);
    intestazione->setMinimumSectionSize(60);
    rpt->verticalHeader()->hide();
    rpt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rpt->setSelectionBehavior(QAbstractItemView::SelectRows);
    rpt->setSelectionMode(QAbstractItemView::SingleSelection);
    rpt->setAlternatingRowColors(true);
    rpt->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(249, 252, 253); "
                                      "alternate-background-color: rgb(249, 252, 253); "
                                      "gridline-color: rgb(211, 219, 233); }"
                                      "QTableWidget::item:selected { background: rgb(208, 215, 229); color: black; }"));
    rpt->installEventFilter(this);
    principale->addWidget(rpt, 1);

    auto* basso = new QHBoxLayout;
    GroupBox = new QGroupBox(QStringLiteral("Calcolo quota millesimale di zona su base:"), this);
    auto* criteri = new QVBoxLayout(GroupBox);
    const QStringList didascalie{QStringLiteral("Qh + Qw (riscaldamento + acqua calda sanitaria)"),
                                 QStringLiteral("Qh (riscaldamento)"), QStringLiteral("Qw (acqua calda sanitaria)"),
                                 QStringLiteral("Superficie utile"), QStringLiteral("Rapporto di forma (S/V)")};
    for (int i = 0; i < int(optCalcolo.size()); ++i) {
        optCalcolo[i] = new QRadioButton(didascalie.at(i), GroupBox);
        criteri->addWidget(optCalcolo[i]);
        connect(optCalcolo[i], &QRadioButton::clicked, this, &frmQuoteMillesimali::CalcolaQuote);
    }
    optCalcolo[0]->setChecked(true);
    basso->addWidget(GroupBox);
    basso->addStretch(1);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addStretch(1);
    auto* riga = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnClose = new QPushButton(QStringLiteral("Annulla"), this);
    btnOK->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    riga->addWidget(btnOK);
    riga->addWidget(btnClose);
    pulsanti->addLayout(riga);
    basso->addLayout(pulsanti);
    principale->addLayout(basso);
    connect(btnOK, &QPushButton::clicked, this, &frmQuoteMillesimali::btnOK_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The zones as the calculation just run rebuilt them, and that run's
    // own results (the project document still holds the run before).
    const ContestoApplicazione& contesto = progetto_.Contesto();
    tabella_ = mQuoteMillesimali::LeggiTabella(contesto.DocProgetto, contesto.DocRisultati);
    RiempiGriglia();
    CalcolaQuote();
    resize(760, 420);
}

bool frmQuoteMillesimali::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == rpt && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Escape) {
            btnClose->click();
            return true;
        }
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            btnOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

int frmQuoteMillesimali::GetOption() const
{
    for (int i = 0; i < int(optCalcolo.size()); ++i)
        if (optCalcolo[i]->isChecked())
            return i;
    return -1;
}

void frmQuoteMillesimali::RiempiGriglia()
{
    rpt->setRowCount(0);
    if (!tabella_.Valida)
        return;
    const int n = int(tabella_.Righe.size());
    rpt->setRowCount(n + 1);
    auto imposta = [this](int r, int c, const QString& testo, bool totale) {
        auto* cella = new QTableWidgetItem(testo);
        cella->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (totale) {
            QFont f = cella->font();
            f.setBold(true);
            cella->setFont(f);
            cella->setBackground(QColor(211, 219, 233));
            cella->setFlags(Qt::ItemIsEnabled);
        }
        rpt->setItem(r, c, cella);
    };
    for (int r = 0; r < n; ++r) {
        const mQuoteMillesimali::RigaQuota& z = tabella_.Righe[std::size_t(r)];
        imposta(r, 0, z.Zona, false);
        imposta(r, 1, Testo(z.QuotaAttuale, "0.00"), false);
        imposta(r, 2, Testo(z.Superficie, "0.00"), false);
        imposta(r, 3, Testo(z.RapportoSV, "0.000"), false);
        imposta(r, 4, Testo(z.Qhr, "#,##0"), false);
        imposta(r, 5, Testo(z.QhwQlWer, "#,##0"), false);
        imposta(r, 6, QString(), false);
    }
    imposta(n, 0, QStringLiteral("Totali"), true);
    imposta(n, 1, Testo(tabella_.TotaleQuoteAttuali, "0.00"), true);
    imposta(n, 2, Testo(tabella_.TotaleSuperficie, "0.00"), true);
    imposta(n, 3, QString(), true);
    imposta(n, 4, Testo(tabella_.TotaleQhr, "#,##0"), true);
    imposta(n, 5, Testo(tabella_.TotaleQhwQlWer, "#,##0"), true);
    imposta(n, 6, QString(), true);
}

void frmQuoteMillesimali::CalcolaQuote()
{
    if (tabella_.Righe.empty())
        return;
    mQuoteMillesimali::CalcolaNuoveQuote(tabella_, GetOption());
    MostraNuoveQuote();
}

void frmQuoteMillesimali::MostraNuoveQuote()
{
    const int n = int(tabella_.Righe.size());
    for (int r = 0; r < n; ++r)
        rpt->item(r, 6)->setText(Testo(tabella_.Righe[std::size_t(r)].NuovaQuota, "0.00"));
    rpt->item(n, 6)->setText(Testo(tabella_.TotaleNuoveQuote, "0.00"));
}

QString frmQuoteMillesimali::Cella(int riga, int colonna) const
{
    const QTableWidgetItem* c = rpt->item(riga, colonna);
    return c ? c->text() : QString();
}

void frmQuoteMillesimali::btnOK_Click()
{
    // A failed or missing calculation leaves the grid empty: nothing to write
    // (never zero shares).
    if (tabella_.Valida && !tabella_.Righe.empty()) {
        bool correnteInGriglia = false;
        for (const mQuoteMillesimali::RigaQuota& r : tabella_.Righe)
            if (r.Zona == progetto_.ZonaCorrente)
                correnteInGriglia = true;
        if (mQuoteMillesimali::ScriviNuoveQuote(progetto_.Contesto().DocZone, tabella_) > 0)
            progetto_.ProgettoModificato = true;
        // The zone pages show the stored shares: the current zone is read
        // again from the zones document, without storing the pages over it.
        if (correnteInGriglia)
            mZone::CambiaZona(progetto_, progetto_.ZonaCorrente, true);
    }
    accept();
}
