#include "reports/ui/stampe/frm_salva_documento.h"

#include "app/contesto_applicazione.h"
#include "reports/pagina_a4.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brx::report {

frmSalvaDocumento::frmSalvaDocumento(mStampePersonalizzate& motore, QWidget* genitore)
    : QDialog(genitore), motore_(motore)
{
    setWindowTitle(QStringLiteral("Salva"));
    setWindowIcon(QIcon());
    setModal(true);
    auto* verticale = new QVBoxLayout(this);
    gruppo_ = new QGroupBox(this);
    gruppo_->setObjectName(QStringLiteral("gbSalva"));
    auto* interno = new QVBoxLayout(gruppo_);
    pannelloRadio_ = new QWidget(gruppo_);
    pannelloRadio_->setObjectName(QStringLiteral("crnRadioButton"));
    auto* radio = new QVBoxLayout(pannelloRadio_);
    radio->setContentsMargins(0, 0, 0, 0);
    radio_[0] = new QRadioButton(QStringLiteral("All'interno del progetto"), pannelloRadio_);
    radio_[1] = new QRadioButton(QStringLiteral("Come modello personalizzato"), pannelloRadio_);
    radio->addWidget(radio_[0]);
    radio->addWidget(radio_[1]);
    interno->addWidget(pannelloRadio_);
    auto* riga = new QHBoxLayout;
    etichetta_ = new QLabel(gruppo_);
    nome_ = new QLineEdit(gruppo_);
    nome_->setObjectName(QStringLiteral("txtNomeDocumento"));
    nome_->setMaxLength(64);
    nome_->setMinimumWidth(260);
    riga->addWidget(etichetta_);
    riga->addWidget(nome_, 1);
    interno->addLayout(riga);
    verticale->addWidget(gruppo_);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    auto* chiudi = new QPushButton(QStringLiteral("&Annulla"), this);
    chiudi->setObjectName(QStringLiteral("BtnChiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(chiudi);
    verticale->addLayout(pulsanti);
    connect(ok, &QPushButton::clicked, this, [this] { Salva(); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Typing in the document mode changes what the project will store.
    connect(nome_, &QLineEdit::textEdited, this, [this] {
        if (!modalitaModello_)
            motore_.DocumentoMostratoModificato();
    });
}

void frmSalvaDocumento::Prepara(bool modello)
{
    modalitaModello_ = modello;
    pannelloRadio_->setVisible(!modello);
    radio_[0]->setChecked(true);
    etichetta_->setText(modello ? QStringLiteral("Nome modello:") : QStringLiteral("Nome documento:"));
    gruppo_->setTitle(modello ? QStringLiteral("Salva modello") : QStringLiteral("Salva Documento"));
    nomeIniziale_ = modello ? (motore_.EditorModelli ? motore_.EditorModelli->TestoModelli() : QString())
                            : motore_.Pannello().TestoSelettore();
    nome_->setText(nomeIniziale_);
    adjustSize();
}

void frmSalvaDocumento::SetSalvataggioDocumento(bool modello)
{
    Prepara(modello);
    exec();
}

bool frmSalvaDocumento::Salva()
{
    const QString n = nome_->text();
    InterfacciaEditorModelli* editor = motore_.EditorModelli;
    if (modalitaModello_) {
        TextControl* tc = editor ? editor->TC_Modelli() : nullptr;
        if (!tc)
            return false;
        if (n.compare(nomeIniziale_, Qt::CaseInsensitive) != 0) {
            if (!motore_.SalvaModelloPersonalizzato(*tc, n, true, false))
                return false;
            editor->SetNomeModelloCorrente(n);
            motore_.CaricaElencoModelliEditor(false);
            const int i = editor->VociModelli().indexOf(n);
            if (i >= 0) {
                editor->SelezionaModello(i);
                motore_.CaricaModello(*tc, motore_.Contesto().CartellaModelliPersonalizzati, editor->TestoModelli());
            }
        } else if (!motore_.SalvaModelloPersonalizzato(*tc, n, false, false)) {
            return false;
        }
    } else if (radio_[0]->isChecked()) {
        if (n != nomeIniziale_ && !motore_.RinominaDocumento(nomeIniziale_, n))
            return false;
        motore_.SalvaDocumentoCorrente(n);
        motore_.Pannello().SetNomeStampaCorrente(n);
    } else if (radio_[1]->isChecked()) {
        TextControl* origine = motore_.Pannello().Origine();
        if (!origine)
            return false;
        float s = 0, d = 0, a = 0, b = 0;
        ModuloB::ImpostaPaginaA4(tc_, s, d, a, b, false);
        motore_.CopiaDocumento(*origine, tc_, true, false);
        // A model keeps the codes, not this project's values.
        QString ambito;
        motore_.CompilaCampi(tc_, false, ambito, true);
        if (!motore_.SalvaModelloPersonalizzato(tc_, n, true, false))
            return false;
        motore_.CaricaElencoModelliEditor(false);
        if (editor && editor->TC_Modelli())
            editor->TC_Modelli()->SetEditMode(0);
    } else {
        return false;
    }
    accept();
    return true;
}

void frmSalvaDocumento::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brx::report
