#include "input/ui/strutture/selettore_archivio_strutture.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "components/elenco_strutture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mSelettoreArchivioStrutture {

QString ControllaCodice(ContestoApplicazione& contesto, const QString& codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty()) {
        contesto.Messaggi().Messaggio(QStringLiteral("Inserire il codice del componente!"), TipoMessaggio::Errore);
        return {};
    }
    if (mElencoStrutture::Trova(contesto.DocArchivioStrutture, c)) {
        contesto.Messaggi().Messaggio(QStringLiteral("Il codice ") + c
                                          + QStringLiteral(" è già presente in archivio! Impossibile proseguire!"),
                                      TipoMessaggio::Errore);
        return {};
    }
    return c;
}

namespace {

QString Dialogo(ContestoApplicazione& contesto, bool esportazione, QWidget* genitore)
{
    QDialog d(genitore);
    d.setObjectName(QStringLiteral("frmImportExportStru"));
    d.setWindowTitle(esportazione ? QStringLiteral("Esporta componente nell'archivio base")
                                  : QStringLiteral("Importa componente da archivio base"));
    auto* l = new QVBoxLayout(&d);
    QLineEdit* codice = nullptr;
    if (esportazione) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(new QLabel(QStringLiteral("Codice"), &d));
        codice = new QLineEdit(&d);
        codice->setObjectName(QStringLiteral("txtCodice"));
        riga->addWidget(codice, 1);
        l->addLayout(riga);
    }
    auto* gruppo = new QGroupBox(QStringLiteral("Componenti presenti nell'archivio base  "), &d);
    auto* lg = new QVBoxLayout(gruppo);
    auto* lista = new QTableWidget(0, 4, gruppo);
    lista->setObjectName(QStringLiteral("rptListaStru"));
    lista->setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Tipo"),
                                      QStringLiteral("Trasmittanza [W/(m²·K)]")});
    lista->verticalHeader()->hide();
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int larghezze[4] = {120, 200, 100, 100};
    for (int c = 0; c < 4; ++c)
        lista->setColumnWidth(c, larghezze[c]);
    lista->setMinimumWidth(550);
    lista->setMinimumHeight(190);
    const XmlNode radice = contesto.DocArchivioStrutture.GetRoot();
    for (int i = 0; i < radice.GetNumChildren(); ++i) {
        const XmlNode s = radice.GetChild(i);
        if (!s.TagEquals(QStringLiteral("Struttura")))
            continue;
        const mElencoStrutture::RigaElencoStrutture r = mElencoStrutture::RigaDi(s, false);
        const int n = lista->rowCount();
        lista->insertRow(n);
        const QString celle[4] = {r.Testi[0], r.Testi[1],
                                  s.GetChildWithTag(QStringLiteral("Tipo_Di_Componente")).GetChildContent(QStringLiteral("Descrizione")),
                                  r.Testi[4]};
        for (int c = 0; c < 4; ++c)
            lista->setItem(n, c, new QTableWidgetItem(celle[c]));
    }
    lg->addWidget(lista);
    l->addWidget(gruppo);
    auto* pulsanti = new QDialogButtonBox(&d);
    QPushButton* conferma = pulsanti->addButton(esportazione ? QStringLiteral("Esporta") : QStringLiteral("Importa"),
                                                QDialogButtonBox::AcceptRole);
    conferma->setObjectName(QStringLiteral("PBImportExport"));
    pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("PBAnnulla"));
    l->addWidget(pulsanti);
    QString scelto;
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(conferma, &QPushButton::clicked, &d, [&] {
        scelto.clear();
        if (esportazione) {
            codice->setText(codice->text().trimmed().toUpper());
            scelto = ControllaCodice(contesto, codice->text());
            if (!scelto.isEmpty())
                d.accept();
            return;
        }
        if (lista->rowCount() == 0)
            return;
        if (lista->currentRow() >= 0)
            scelto = lista->item(lista->currentRow(), 0)->text();
        d.accept();
    });
    if (!esportazione)
        QObject::connect(lista, &QTableWidget::cellDoubleClicked, conferma, &QPushButton::click);
    if (d.exec() != QDialog::Accepted)
        return {};
    return scelto;
}

} // namespace

std::function<QString(ContestoApplicazione&, bool, QWidget*)> Selettore = Dialogo;

QString ScegliCodice(ContestoApplicazione& contesto, bool esportazione, QWidget* genitore)
{
    return Selettore ? Selettore(contesto, esportazione, genitore) : QString();
}

} // namespace mSelettoreArchivioStrutture
