#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"

#include "app/contesto_applicazione.h"
#include "app/liste_generali.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/progetto.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/zone.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/ordine_tab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QColor>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A window with movable screens has monthly solar areas that depend on its
// exposure: once the exposures are turned, the stored areas are worked out
// again, or the calculation would go on with the old exposure's figures.
void RicalcolaAreeSolari(const XmlNode& zona)
{
    const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
    const XmlNode trasparenti =
        involucro.isNull() ? XmlNode() : involucro.GetChildWithTag(QStringLiteral("Trasparenti"));
    if (trasparenti.isNull())
        return;
    PaginaInvolucroTrasparente pagina;
    if (!Involucro::LeggiTrasparenti(zona, pagina))
        return;
    const QStringList& mesi = ModuloA::NomiMesiBrevi();
    std::size_t n = 0;
    for (XmlNode e = trasparenti.GetChildWithTag(QStringLiteral("Trasparente")); e && n < pagina.Elementi.size();
         e = e.NextSibling(), ++n) {
        DatiTrasparente& d = pagina.Elementi[n];
        const XmlNode asol = e.GetChildWithTag(QStringLiteral("Asol"));
        if (d.Descrizione.isEmpty() || asol.isNull())
            continue;
        CalcolaValoriDerivatiEsposizione(d);
        for (int m = 0; m < 12 && m < mesi.size(); ++m)
            asol.UpdateAttribute(mesi.at(m), mGlobal::TestoNumero(d.Asol[static_cast<std::size_t>(m)]));
    }
}

} // namespace

frmOrientamentoZona::frmOrientamentoZona(Progetto& progetto, QWidget* parent)
    : QDialog(parent), progetto_(progetto)
{
    setObjectName(QStringLiteral("frmOrientamentoZona"));
    mOrdineTab::Segui(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* principale = new QVBoxLayout(this);

    GbOrientamento = new QGroupBox(QStringLiteral("Orientamento"), this);
    auto* orientamento = new QHBoxLayout(GbOrientamento);

    gbSpecchio = new QGroupBox(QStringLiteral("&Specchio"), GbOrientamento);
    auto* specchio = new QVBoxLayout(gbSpecchio);
    auto* gruppoSpecchio = new QButtonGroup(this);
    for (int i = 0; i < int(optSpecchio.size()); ++i) {
        optSpecchio[i] = new QRadioButton(mOrientamentoZona::DidascalieSpecchio().at(i), gbSpecchio);
        gruppoSpecchio->addButton(optSpecchio[i], i);
        specchio->addWidget(optSpecchio[i]);
        connect(optSpecchio[i], &QRadioButton::clicked, this, &frmOrientamentoZona::VisualizzaRisultato);
    }
    specchio->addStretch(1);
    orientamento->addWidget(gbSpecchio);

    gbRorazione = new QGroupBox(QStringLiteral("&Rotazione oraria"), GbOrientamento);
    auto* rotazione = new QGridLayout(gbRorazione);
    auto* gruppoRotazione = new QButtonGroup(this);
    for (int i = 0; i < int(optRotazione.size()); ++i) {
        optRotazione[i] = new QRadioButton(QString::number(i * 45), gbRorazione);
        gruppoRotazione->addButton(optRotazione[i], i);
        rotazione->addWidget(optRotazione[i], i % 4, i / 4);
        connect(optRotazione[i], &QRadioButton::clicked, this, &frmOrientamentoZona::VisualizzaRisultato);
    }
    orientamento->addWidget(gbRorazione);

    auto* anteprima = new QGroupBox(QStringLiteral("Anteprima"), GbOrientamento);
    anteprima->setObjectName(QStringLiteral("GroupBox1"));
    auto* anteprimaLayout = new QVBoxLayout(anteprima);
    vsPreview = new QTableWidget(9, 2, anteprima);
    vsPreview->horizontalHeader()->hide();
    vsPreview->verticalHeader()->hide();
    vsPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vsPreview->verticalHeader()->setDefaultSectionSize(20);
    // Read-only, yet drawn in full colour: a disabled grid greys the very
    // exposures the user is checking.
    vsPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsPreview->setSelectionMode(QAbstractItemView::NoSelection);
    vsPreview->setFocusPolicy(Qt::NoFocus);
    vsPreview->setFixedSize(110, 9 * 20 + 4);
    vsPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto cella = [](const QString& testo, bool intestazione) {
        auto* c = new QTableWidgetItem(testo);
        c->setTextAlignment(Qt::AlignCenter);
        c->setFlags(Qt::ItemIsEnabled);
        if (intestazione) {
            c->setBackground(QColor(211, 219, 233));
            QFont f = c->font();
            f.setBold(true);
            c->setFont(f);
        }
        return c;
    };
    vsPreview->setItem(0, 0, cella(QStringLiteral("Da"), true));
    vsPreview->setItem(0, 1, cella(QStringLiteral("A"), true));
    for (int r = 1; r <= 8; ++r) {
        vsPreview->setItem(r, 0, cella(mOrientamentoZona::ListaBase().at(r - 1), false));
        vsPreview->setItem(r, 1, cella(QString(), false));
    }
    anteprimaLayout->addWidget(vsPreview);
    orientamento->addWidget(anteprima);
    principale->addWidget(GbOrientamento);

    GbRinomina = new QGroupBox(QStringLiteral("Descrizione"), this);
    auto* rinomina = new QVBoxLayout(GbRinomina);
    txtDescrizioneZona = new QLineEdit(GbRinomina);
    txtDescrizioneZona->setMaxLength(mZone::LunghezzaMassimaNome);
    rinomina->addWidget(txtDescrizioneZona);
    principale->addWidget(GbRinomina);
    principale->addSpacing(8);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    // Enter moves to the next control: no button is pressed by it.
    for (QPushButton* b : {btnOk, btnAnnulla}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        pulsanti->addWidget(b);
    }
    principale->addLayout(pulsanti);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOk_Click(); });
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);

    optSpecchio[0]->setChecked(true);
    optRotazione[0]->setChecked(true);
    ImpostaAzione(AzioneOrientamento);
    VisualizzaRisultato();
}

bool frmOrientamentoZona::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // In the new zone's name Enter confirms, as "OK" does; elsewhere
            // it moves on as Tab does.
            if (oggetto == txtDescrizioneZona && duplicazione_)
                btnOk_Click();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmOrientamentoZona::ImpostaAzione(int azione, const QString& nomeProposto)
{
    duplicazione_ = azione == AzioneDuplicazione;
    setWindowTitle(duplicazione_ ? QStringLiteral("Duplica zona") : QStringLiteral("Orientamento zona"));
    GbRinomina->setVisible(duplicazione_);
    if (duplicazione_) {
        nomeProposto_ = nomeProposto;
        txtDescrizioneZona->setText(nomeProposto);
    }
    adjustSize();
    setFixedSize(sizeHint());
}

int frmOrientamentoZona::SpecchioSelezionato() const
{
    for (int i = 0; i < int(optSpecchio.size()); ++i)
        if (optSpecchio[i]->isChecked())
            return i;
    return 0;
}

int frmOrientamentoZona::RotazioneSelezionata() const
{
    for (int i = 0; i < int(optRotazione.size()); ++i)
        if (optRotazione[i]->isChecked())
            return optRotazione[i]->text().toInt();
    return 0;
}

void frmOrientamentoZona::VisualizzaRisultato()
{
    const QStringList finale = mOrientamentoZona::ListaFinale(SpecchioSelezionato(), RotazioneSelezionata());
    for (int r = 1; r <= 8; ++r)
        vsPreview->item(r, 1)->setText(finale.value(r - 1));
}

bool frmOrientamentoZona::VerificaNuovaDescrizione()
{
    const QString nome = txtDescrizioneZona->text().trimmed();
    if (nome.isEmpty()) {
        progetto_.Contesto().Messaggi().Messaggio(
            QStringLiteral("Attenzione! Impossibile duplicare la zona. La descrizione della zona è obbligatoria."),
            TipoMessaggio::Errore);
        txtDescrizioneZona->setFocus();
        return false;
    }
    if (!mZone::VerificaNomeZona(progetto_, nome, nomeProposto_)) {
        progetto_.Contesto().Messaggi().Messaggio(
            QStringLiteral("Attenzione! Impossibile rinominare la zona. Descrizione zona già esistente."),
            TipoMessaggio::Errore);
        txtDescrizioneZona->setFocus();
        txtDescrizioneZona->selectAll();
        return false;
    }
    if (!zona_.isNull()) {
        zona_.UpdateChildContent(QStringLiteral("Descrizione"), nome);
        zona_.UpdateAttribute(QStringLiteral("id"), nome);
    }
    nomeProposto_ = nome;
    return true;
}

bool frmOrientamentoZona::btnOk_Click()
{
    if (duplicazione_ && !VerificaNuovaDescrizione())
        return false;
    mappa_ = mOrientamentoZona::CostruisciMappa(
        mOrientamentoZona::ListaFinale(SpecchioSelezionato(), RotazioneSelezionata()));
    confermato_ = true;
    accept();
    return true;
}

bool frmOrientamentoZona::SetOrientamentoZona(const XmlNode& zona, int azione, QString& idZonaDuplicata)
{
    confermato_ = false;
    zona_ = zona;
    ImpostaAzione(azione, idZonaDuplicata);
    exec();
    if (!confermato_)
        return false;
    if (duplicazione_)
        idZonaDuplicata = nomeProposto_;
    if (mOrientamentoZona::RiorientaZona(zona_, mappa_) > 0)
        RicalcolaAreeSolari(zona_);
    return true;
}
