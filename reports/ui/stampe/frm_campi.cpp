#include "reports/ui/stampe/frm_campi.h"

#include "reports/comandi_stampe.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace brx::report {

namespace {

constexpr int RuoloDescrizione = Qt::UserRole + 1;
constexpr int RuoloLivello = Qt::UserRole + 2;   // 1 main section, 2 section, 3 field

// An element's id: the attribute "id", else its first attribute.
QString IdElemento(const XmlNode& n)
{
    const QString id = n.GetAttrValue(QStringLiteral("id"));
    return id.isEmpty() ? n.GetAttributeValue(0) : id;
}

} // namespace

bool CampoObsoleto(const XmlNode& campo)
{
    const QString testo = campo.GetChildContent(QStringLiteral("Obsoleto")).trimmed();
    if (testo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    const double valore = testo.toDouble(&numero);
    return numero && valore != 0.0;
}

frmCampi::frmCampi(const XmlNode* catalogo, QWidget* genitore)
    : QDialog(genitore, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), catalogo_(catalogo)
{
    setObjectName(QStringLiteral("frmCampi"));
    setWindowTitle(QStringLiteral("Campi"));
    setModal(false);
    resize(640, 420);

    auto* l = new QVBoxLayout(this);
    auto* ricerca = new QHBoxLayout;
    ricerca->addStretch(1);
    txtCerca_ = new QLineEdit(this);
    txtCerca_->setObjectName(QStringLiteral("txtCerca"));
    txtCerca_->setToolTip(QStringLiteral("Cerca un campo"));
    txtCerca_->setMinimumWidth(200);
    btnCerca_ = new QToolButton(this);
    btnCerca_->setObjectName(QStringLiteral("btnCerca"));
    btnCerca_->setToolTip(QStringLiteral("Cerca"));
    btnCerca_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ricerca->addWidget(txtCerca_);
    ricerca->addWidget(btnCerca_);
    l->addLayout(ricerca);

    auto* divisore = new QSplitter(Qt::Horizontal, this);
    albero_ = new QTreeWidget(divisore);
    albero_->setObjectName(QStringLiteral("TreeView_Campi"));
    albero_->setHeaderHidden(true);
    albero_->setExpandsOnDoubleClick(true);
    dettagli_ = new QTableWidget(1, 2, divisore);
    dettagli_->setObjectName(QStringLiteral("RC_Campi"));
    dettagli_->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Descrizione")});
    dettagli_->verticalHeader()->hide();
    dettagli_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dettagli_->setSelectionMode(QAbstractItemView::NoSelection);
    dettagli_->setWordWrap(true);
    dettagli_->horizontalHeader()->setStretchLastSection(true);
    dettagli_->setItem(0, 0, new QTableWidgetItem);
    dettagli_->setItem(0, 1, new QTableWidgetItem);
    dettagli_->setAlternatingRowColors(false);
    dettagli_->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(255, 255, 214); }"
                                            "QHeaderView::section { background: rgb(233, 233, 233); "
                                            "color: rgb(0, 0, 102); }"));
    divisore->addWidget(albero_);
    divisore->addWidget(dettagli_);
    divisore->setStretchFactor(0, 1);
    divisore->setStretchFactor(1, 1);
    l->addWidget(divisore, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    btnOk_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    btnAnnulla_->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton* b : {btnOk_, btnAnnulla_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        pulsanti->addWidget(b);
    }
    l->addLayout(pulsanti);
    btnOk_->setEnabled(false);

    connect(btnCerca_, &QToolButton::clicked, this, [this] { Cerca(txtCerca_->text()); });
    connect(txtCerca_, &QLineEdit::returnPressed, this, [this] { Cerca(txtCerca_->text()); });
    connect(btnOk_, &QPushButton::clicked, this, &frmCampi::InserisciCampo);
    connect(btnAnnulla_, &QPushButton::clicked, this, &QDialog::reject);
    connect(albero_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* nodo, QTreeWidgetItem*) { selezione(nodo); });
    connect(albero_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* nodo, int) {
        if (nodo && nodo->data(0, RuoloLivello).toInt() == 3)
            InserisciCampo();
    });
}

frmCampi& frmCampi::DellaFinestra(QWidget* finestra, const XmlNode* catalogo)
{
    if (finestra)
        if (auto* f = finestra->findChild<frmCampi*>(QStringLiteral("frmCampi"), Qt::FindDirectChildrenOnly))
            return *f;
    return *new frmCampi(catalogo, finestra);
}

void frmCampi::ActionCampi(int azione, int& idCampo, EditorTestoRicco* destinazione)
{
    idCampo_ = idCampo;
    destinazione_ = destinazione;
    switch (azione) {
    case 0:
        if (idCampo == 0)
            MostraCampi();
        break;
    case 1: {
        if (!destinazione)
            break;
        DocumentoTestoRicco& d = destinazione->Documento();
        d.SetCurrentFieldId(idCampo);
        if (d.CurrentFieldId() != 0 && idCampo != 0) {
            MostraCampi();
            idCampo = d.CurrentFieldId();
        }
        break;
    }
    default:
        break;
    }
}

void frmCampi::MostraCampi()
{
    if (!isVisible()) {
        CaricaAlbero();
        show();
    }
    raise();
    activateWindow();
}

void frmCampi::CaricaAlbero()
{
    // A new tree is searched from its top.
    posizioneRicerca_ = 0;
    ultimaRicerca_.clear();
    albero_->clear();
    selezione(nullptr);
    if (!catalogo_ || catalogo_->isNull())
        return;
    const XmlNode radice = *catalogo_;
    for (XmlNode principale = radice.GetChildWithTag(QStringLiteral("Sezione_Principale")); principale;
         principale = principale.NextSibling()) {
        const QString idPrincipale = IdElemento(principale);
        auto* nodoPrincipale = new QTreeWidgetItem(albero_, {idPrincipale});
        nodoPrincipale->setData(0, RuoloLivello, 1);
        for (XmlNode sezione = principale.FirstChild(); sezione; sezione = sezione.NextSibling()) {
            auto* nodoSezione = new QTreeWidgetItem(nodoPrincipale, {IdElemento(sezione)});
            nodoSezione->setData(0, RuoloLivello, 2);
            for (XmlNode campo = sezione.FirstChild(); campo; campo = campo.NextSibling()) {
                if (CampoObsoleto(campo))
                    continue;
                auto* nodoCampo = new QTreeWidgetItem(nodoSezione, {IdElemento(campo)});
                nodoCampo->setData(0, RuoloLivello, 3);
                nodoCampo->setData(0, RuoloDescrizione, campo.GetChildContent(QStringLiteral("Descrizione")));
                nodoCampo->setToolTip(0, campo.GetChildContent(QStringLiteral("Descrizione")));
            }
        }
        nodoPrincipale->setExpanded(true);
    }
}

void frmCampi::selezione(QTreeWidgetItem* nodo)
{
    const bool campo = nodo && nodo->data(0, RuoloLivello).toInt() == 3;
    dettagli_->item(0, 0)->setText(campo ? nodo->text(0) : QString());
    dettagli_->item(0, 1)->setText(campo ? nodo->data(0, RuoloDescrizione).toString() : QString());
    dettagli_->resizeRowsToContents();
    btnOk_->setEnabled(campo);
}

QList<QTreeWidgetItem*> frmCampi::nodiInOrdine() const
{
    QList<QTreeWidgetItem*> nodi;
    for (QTreeWidgetItemIterator it(albero_); *it; ++it)
        nodi << *it;
    return nodi;
}

QStringList frmCampi::Nodi() const
{
    QStringList testi;
    for (QTreeWidgetItem* n : nodiInOrdine())
        testi << n->text(0);
    return testi;
}

void frmCampi::Cerca(const QString& testo)
{
    const QList<QTreeWidgetItem*> nodi = nodiInOrdine();
    const QString cercato = testo.toLower();
    // Another text is searched from the top; the same one goes on after its
    // last hit and wraps round to the top.
    if (cercato != ultimaRicerca_)
        posizioneRicerca_ = 1;
    ultimaRicerca_ = cercato;
    if (posizioneRicerca_ <= 0 || posizioneRicerca_ > nodi.size())
        posizioneRicerca_ = 1;
    bool trovato = false;
    for (int k = 0; k < nodi.size(); ++k) {
        const int i = (posizioneRicerca_ - 1 + k) % int(nodi.size()) + 1;
        QTreeWidgetItem* n = nodi.at(i - 1);
        if (n->text(0).toLower().contains(cercato)) {
            // A match inside a collapsed section is brought into view.
            for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
                p->setExpanded(true);
            albero_->setCurrentItem(n);
            albero_->scrollToItem(n);
            posizioneRicerca_ = i + 1;
            trovato = true;
            break;
        }
    }
    if (!trovato) {
        albero_->setCurrentItem(nullptr);
        albero_->clearSelection();
        posizioneRicerca_ = 1;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    albero_->setFocus();
}

bool frmCampi::InserisciCampo()
{
    const QString codice = dettagli_->item(0, 0)->text();
    if (codice.isEmpty() || !destinazione_)
        return false;
    DocumentoTestoRicco& d = destinazione_->Documento();
    // A read-only document (a preview, a refused model) takes no field.
    if (d.EditMode() != 0)
        return false;
    // Insert or replace is decided now, from the field selected in the
    // editor at this moment, not when the picker opened.
    idCampo_ = destinazione_->CampoSelezionato();
    const bool fatto = InserisciCampoUnione(d, codice, idCampo_);
    // The caret moved past the new field: the editor forgets the field it
    // had selected, as after any move of the caret.
    destinazione_->SeguiCursore();
    // The keyboard goes back to the text: what the user types next is text,
    // not a second press of OK (a space would insert the field again).
    if (fatto) {
        if (QTextEdit* vista = destinazione_->Vista(d.HeaderFooterSelect())) {
            vista->window()->activateWindow();
            vista->setFocus(Qt::OtherFocusReason);
        }
    }
    return fatto;
}

void frmCampi::keyPressEvent(QKeyEvent* evento)
{
    // Enter belongs to the search box (handled there); it never presses a button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brx::report
