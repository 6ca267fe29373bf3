#include "input/ui/materiali/frm_strumenti.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "components/archivio_materiali.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int RuoloRiga = Qt::UserRole + 1;

// Twips of the column widths at 15 twips to the pixel.
int Pixel(int twip)
{
    return twip / 15;
}

} // namespace

// --- Grid ---------------------------------------------------------------------------

GrigliaArchivio::GrigliaArchivio(QWidget* parent)
    : QTreeView(parent)
{
    setModel(new QStandardItemModel(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QTreeView { background: white; }"));
    header()->setDefaultAlignment(Qt::AlignCenter);
    AvviaTrascinamento = [this](const QString& testo) {
        auto* dati = new QMimeData;
        dati->setText(testo);
        auto* drag = new QDrag(this);
        drag->setMimeData(dati);
        drag->exec(Qt::CopyAction);
    };
}

bool GrigliaArchivio::SuperaTolleranza(const QPoint& origine, const QPoint& punto, int tolleranza)
{
    return std::abs(punto.x() - origine.x()) + std::abs(punto.y() - origine.y()) > tolleranza;
}

QString GrigliaArchivio::RigaArchivio(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return {};
    return indice.siblingAtColumn(1).data(RuoloRiga).toString();
}

void GrigliaArchivio::mousePressEvent(QMouseEvent* evento)
{
    QTreeView::mousePressEvent(evento);
    riga_.clear();
    if (evento->button() != Qt::LeftButton || evento->modifiers() != Qt::NoModifier)
        return;
    const QModelIndex indice = indexAt(evento->position().toPoint());
    riga_ = RigaArchivio(indice);
    origine_ = evento->position().toPoint();
}

void GrigliaArchivio::mouseMoveEvent(QMouseEvent* evento)
{
    if (!riga_.isEmpty() && (evento->buttons() & Qt::LeftButton)
        && SuperaTolleranza(origine_, evento->position().toPoint())) {
        const QString testo = riga_;
        riga_.clear();
        if (AvviaTrascinamento)
            AvviaTrascinamento(testo);
        return;
    }
    // A press on a row only selects it: no rubber band, no drag of the view's own.
    if (!riga_.isEmpty())
        return;
    QTreeView::mouseMoveEvent(evento);
}

void GrigliaArchivio::mouseReleaseEvent(QMouseEvent* evento)
{
    riga_.clear();
    QTreeView::mouseReleaseEvent(evento);
}

// --- Browser ------------------------------------------------------------------------

frmStrumenti::frmStrumenti(ContestoApplicazione& contesto, int VisualizzoElenco, QWidget* parent)
    : QWidget(parent)
    , contesto_(contesto)
    , tipo_(VisualizzoElenco)
{
    setObjectName(VisualizzoElenco == 2 ? mPagine::StrumentiStrutture : mPagine::StrumentiMateriali);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TabTabelle = new QTabWidget(this);
    TabTabelle->setObjectName(QStringLiteral("TabTabelle"));
    layout->addWidget(TabTabelle);
    fgBase = new GrigliaArchivio(this);
    fgBase->setObjectName(QStringLiteral("fgBase"));
    fgUtente = new GrigliaArchivio(this);
    fgUtente->setObjectName(QStringLiteral("fgUtente"));
    if (tipo_ != 1 && tipo_ != 2) {
        fgBase->hide();
        fgUtente->hide();
        return;
    }
    TabTabelle->addTab(fgBase, QStringLiteral("Archivio base"));
    TabTabelle->addTab(fgUtente, tipo_ == 1 ? QStringLiteral("Archivio utente") : QStringLiteral("Archivio di progetto"));
    if (tipo_ == 1) {
        CaricaMaterialiBase();
        CaricaMaterialiUtente();
    } else {
        CaricaStruttureBase();
        CaricaStruttureUtente();
    }
}

void frmStrumenti::CaricaStruttureUtente()
{
    CaricaStrutture(fgUtente, contesto_.DocStruttureProgetto, true);
}

void frmStrumenti::CaricaStruttureBase()
{
    CaricaStrutture(fgBase, contesto_.DocArchivioStrutture, false);
}

void frmStrumenti::CaricaMaterialiBase()
{
    CaricaMateriali(fgBase, contesto_.DocMateriali);
}

void frmStrumenti::CaricaMaterialiUtente()
{
    CaricaMateriali(fgUtente, contesto_.DocMaterialiUtente);
}

void frmStrumenti::CaricaMateriali(GrigliaArchivio* griglia, const XmlNode& radice)
{
    QList<QStringList> righe;
    QString codicePrecedente;
    QString descrizionePrecedente;
    for (XmlNode m = radice ? radice.GetChildWithTag(QStringLiteral("Materiali")) : XmlNode(); m; m = m.NextSibling()) {
        // Materials of one category usually follow one another: one search per run.
        const QString codice = m.GetChildContent(QStringLiteral("Categoria"));
        if (codice != codicePrecedente || righe.isEmpty()) {
            codicePrecedente = codice;
            descrizionePrecedente = mArchivioMateriali::DescrizioneDaCodice(contesto_.DocCategorie, codice);
        }
        righe.append(mArchivioMateriali::RigaArchivioMateriale(m, descrizionePrecedente).split(QLatin1Char('\t')));
    }
    Riempi(griglia,
           {QStringLiteral("Categoria"), QStringLiteral("Codice"), QStringLiteral("Descrizione"),
            QStringLiteral("Intonaco"), QStringLiteral("Conduttività\n[W/(m·K)]"), QStringLiteral("Spessore\n[m]"),
            QStringLiteral("Conduttanza\n[W/(m²·K)]"), QStringLiteral("Massa volumica\n[kg/m³]"),
            QStringLiteral("Capacità termica\n specifica [J/(kg·K)]"), QStringLiteral("µ"),
            QStringLiteral("Perm. vap.\n [kg/(msPa^12)]"), QString()},
           {0, 1500, 2000, 1000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 0}, {0, 3, 11}, std::move(righe));
}

void frmStrumenti::CaricaStrutture(GrigliaArchivio* griglia, const XmlNode& radice, bool progetto)
{
    QList<QStringList> righe;
    for (XmlNode s = radice ? radice.GetChildWithTag(QStringLiteral("Struttura")) : XmlNode(); s; s = s.NextSibling())
        righe.append(mArchivioMateriali::RigaArchivioComponente(s, progetto).split(QLatin1Char('\t')));
    Riempi(griglia,
           {QStringLiteral("Tipo di componente"), QStringLiteral("Codice"), QStringLiteral("Descrizione"),
            QStringLiteral("Trasmittanza\n[W/(m²·K)]"), QString(), QString()},
           {0, 1500, 2000, 1500, 0, 0}, {0, 4, 5}, std::move(righe));
}

void frmStrumenti::Riempi(GrigliaArchivio* griglia, const QStringList& intestazioni, const QList<int>& larghezze,
                          const QList<int>& nascoste, QList<QStringList> righe)
{
    auto* modello = static_cast<QStandardItemModel*>(griglia->model());
    modello->clear();
    modello->setColumnCount(intestazioni.size());
    modello->setHorizontalHeaderLabels(intestazioni);
    std::stable_sort(righe.begin(), righe.end(),
                     [](const QStringList& a, const QStringList& b) { return a.value(0) < b.value(0); });
    QStandardItem* gruppo = nullptr;
    QString chiave;
    for (const QStringList& campi : righe) {
        if (!gruppo || campi.value(0) != chiave) {
            chiave = campi.value(0);
            QList<QStandardItem*> riga;
            for (int c = 0; c < intestazioni.size(); ++c)
                riga.append(new QStandardItem(c == 1 ? chiave : QString()));
            modello->appendRow(riga);
            gruppo = riga.first();
        }
        QList<QStandardItem*> riga;
        for (int c = 0; c < intestazioni.size(); ++c) {
            auto* cella = new QStandardItem(campi.value(c));
            if (c >= 4 && intestazioni.size() == 12 && c <= 10)
                cella->setTextAlignment(Qt::AlignCenter);
            riga.append(cella);
        }
        riga[1]->setData(campi.join(QLatin1Char('\t')), RuoloRiga);
        gruppo->appendRow(riga);
    }
    griglia->setTreePosition(1);
    for (int c = 0; c < intestazioni.size(); ++c) {
        griglia->setColumnHidden(c, nascoste.contains(c));
        if (larghezze.value(c) > 0)
            griglia->setColumnWidth(c, Pixel(larghezze.value(c)));
    }
    griglia->collapseAll();
    griglia->resizeColumnToContents(1);
}
