/*
 * Builds one dialog that serves two tasks, told apart by Esportazione(): picking a component of
 * the archive to import, or typing a new code to export under. The constructor makes and connects
 * the controls, then fills the list from the archive node. Both tasks end in Conferma, which sets
 * CodiceStru and CodiceOk and closes the dialog; when exporting, ControllaCodice must first pass
 * the typed code. The two functions at the end run the dialog modally and hand its code to the
 * caller, empty when nothing was confirmed.
 */
#include "input/ui/strutture/frm_import_export_stru.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/testi_numerici.h"
#include "document/componenti_archivio.h"
#include "xml/percorsi_xml.h"
#include "input/ui/ordine_tab.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmImportExportStru::frmImportExportStru(ContestoApplicazione& contesto, const QString& modo, const XmlNode& archivio,
                                         QWidget* parent)
    : QDialog(parent), ImportExport(modo), contesto_(contesto), archivio_(archivio)
{
    setObjectName(QStringLiteral("frmImportExportStru"));
    mOrdineTab::Segui(this);
    setModal(true);
    setWindowTitle(Esportazione() ? QStringLiteral("Esporta componente nell'archivio base")
                                  : QStringLiteral("Importa componente da archivio base"));
    auto* l = new QVBoxLayout(this);
    crnCodice = new QWidget(this);
    crnCodice->setObjectName(QStringLiteral("crnCodice"));
    auto* lc = new QHBoxLayout(crnCodice);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Codice"), crnCodice));
    txtCodice = new QLineEdit(crnCodice);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    lc->addWidget(txtCodice, 1);
    // The row is built for import too and merely hidden, so the code that uses txtCodice needs no
    // null test.
    crnCodice->setVisible(Esportazione());
    l->addWidget(crnCodice);

    auto* gbox = new QGroupBox(QStringLiteral("Componenti presenti nell'archivio base  "), this);
    gbox->setObjectName(QStringLiteral("GBox"));
    auto* lg = new QVBoxLayout(gbox);
    rptListaStru = new QTreeWidget(gbox);
    rptListaStru->setObjectName(QStringLiteral("rptListaStru"));
    rptListaStru->setRootIsDecorated(false);
    // One component is imported at a time: one row can be chosen.
    rptListaStru->setSelectionMode(QAbstractItemView::SingleSelection);
    rptListaStru->setSelectionBehavior(QAbstractItemView::SelectRows);
    rptListaStru->setUniformRowHeights(true);
    rptListaStru->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Tipo"),
                                   QStringLiteral("Trasmittanza [W/(m²·K)]")});
    rptListaStru->setColumnWidth(0, 120);
    rptListaStru->setColumnWidth(1, 200);
    rptListaStru->setColumnWidth(2, 100);
    rptListaStru->setFixedWidth(550);
    // Room for ten rows of 19 pixels, 190 in all, plus the header.
    rptListaStru->setMinimumHeight(10 * 19 + rptListaStru->header()->sizeHint().height());
    lg->addWidget(rptListaStru);
    l->addWidget(gbox);

    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    PBImportExport = new QPushButton(Esportazione() ? QStringLiteral("Esporta") : QStringLiteral("Importa"), this);
    PBImportExport->setObjectName(QStringLiteral("PBImportExport"));
    // Enter in the code box or in the list must not press a button by itself: the event filter
    // decides what the key does there.
    PBImportExport->setAutoDefault(false);
    PBAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    PBAnnulla->setObjectName(QStringLiteral("PBAnnulla"));
    PBAnnulla->setAutoDefault(false);
    lb->addWidget(PBImportExport);
    lb->addWidget(PBAnnulla);
    l->addLayout(lb);

    connect(PBImportExport, &QPushButton::clicked, this, &frmImportExportStru::Conferma);
    connect(PBAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // In export a double click does nothing, since the code comes from the box and not from a row.
    connect(rptListaStru, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!Esportazione())
            Conferma();
    });
    txtCodice->installEventFilter(this);
    rptListaStru->installEventFilter(this);
    CaricaElencoStrutture();
    CodiceOk = false;
    CodiceStru.clear();
}

void frmImportExportStru::CaricaElencoStrutture()
{
    rptListaStru->clear();
    // NextSibling can stop on nodes of other tags, so the tag is tested again inside the loop.
    for (XmlNode s = archivio_.GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling()) {
        if (!s.TagEquals(QStringLiteral("Struttura")))
            continue;
        const QString tipo = mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"));
        // A special component shows the transmittance of its sub-kind.
        const QString perU = tipo == u"Speciale"
                                 ? mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Speciale"), QStringLiteral("Descrizione"))
                                 : tipo;
        auto* riga = new QTreeWidgetItem(rptListaStru);
        // Conferma reads the code back from column 0, so the id has to stay there.
        riga->setText(0, s.GetAttrValue(QStringLiteral("id")));
        riga->setText(1, s.GetChildContent(QStringLiteral("Descrizione")));
        riga->setText(2, tipo);
        riga->setText(3, mGlobal::FormattaNumeroLocale(ModuloC::TrasmittanzaComponente(s, perU), "0.000"));
        riga->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The list opens on its first component, chosen, never on no row.
    if (QTreeWidgetItem* prima = rptListaStru->topLevelItem(0)) {
        // Conferma takes the current item: with one set from the start, Enter or the button works
        // before any click.
        rptListaStru->setCurrentItem(prima);
        prima->setSelected(true);
    }
}

bool frmImportExportStru::ControllaCodice()
{
    // Importing has no typed code, so nothing is refused. In export each refusal posts its own
    // message and the caller only has to bring the focus back to the box.
    if (!Esportazione())
        return false;
    // Normalised before the search, so " m01 " is looked up, and later handed back, as "M01".
    const QString codice = txtCodice->text().trimmed().toUpper();
    if (txtCodice->text() != codice)
        txtCodice->setText(codice);
    if (codice.isEmpty()) {
        contesto_.Messaggi().Messaggio(QStringLiteral("Inserire il codice del componente!"), TipoMessaggio::Errore);
        return true;
    }
    if (archivio_.SearchForAttribute(XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"), codice)) {
        contesto_.Messaggi().Messaggio(QStringLiteral("Il codice ") + codice
                                           + QStringLiteral(" è già presente in archivio! Impossibile proseguire!"),
                                       TipoMessaggio::Errore);
        return true;
    }
    return false;
}

void frmImportExportStru::Conferma()
{
    // Both results are cleared first, so a refused attempt leaves no code behind from an earlier
    // one.
    CodiceStru.clear();
    CodiceOk = false;
    if (Esportazione()) {
        if (ControllaCodice()) {
            txtCodice->setFocus(Qt::OtherFocusReason);
            return;
        }
        CodiceOk = true;
        CodiceStru = txtCodice->text();
        accept();
        return;
    }
    // With an empty archive there is nothing to pick: the dialog stays open until it is cancelled.
    if (rptListaStru->topLevelItemCount() == 0)
        return;
    if (QTreeWidgetItem* r = rptListaStru->currentItem()) {
        CodiceOk = true;
        CodiceStru = r->text(0);
    }
    accept();
}

bool frmImportExportStru::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (invio && oggetto == rptListaStru && !Esportazione()) {
            Conferma();
            return true;
        }
        // Otherwise Enter acts as Tab. Leaving the code box this way carries the Tab focus reason,
        // so the check below runs as it would for the Tab key; returning true keeps the key from
        // the dialog.
        if (invio) {
            focusNextChild();
            return true;
        }
    }
    if (oggetto == txtCodice && evento->type() == QEvent::FocusOut) {
        // The code is checked when the user leaves the box by Tab, Shift+Tab or mouse. Focus lost
        // for another reason, such as another window becoming active, is let through without a
        // check.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if ((motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason)
            && ControllaCodice())
            txtCodice->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::eventFilter(oggetto, evento);
}

QString ScegliComponenteArchivio(ContestoApplicazione& contesto, QWidget* parent)
{
    frmImportExportStru dialogo(contesto, QStringLiteral("Importazione"), contesto.DocArchivioStrutture, parent);
    dialogo.exec();
    // CodiceOk need not be looked at: the constructor leaves CodiceStru empty and Conferma fills
    // it just before accepting, so it is still empty after a cancel.
    return dialogo.CodiceStru;
}

QString ChiediCodiceEsportazione(ContestoApplicazione& contesto, QWidget* parent)
{
    frmImportExportStru dialogo(contesto, QStringLiteral("Esportazione"), contesto.DocArchivioStrutture, parent);
    dialogo.exec();
    return dialogo.CodiceOk ? dialogo.CodiceStru : QString();
}
