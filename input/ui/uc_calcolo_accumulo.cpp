#include "input/ui/uc_calcolo_accumulo.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QPoint>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kLarghezzaEtichetta = 420;

QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo)
{
    return CampiImpianto::RigaCampo(parent, testo, campo, kLarghezzaEtichetta);
}

using CampiImpianto::LeggiLocale;
using CampiImpianto::NumeroInRiga;

// Which origin leaves a field untested: S, d and lambda are the formula's,
// Kboll is typed only in the manual mode; the temperatures are read by the
// losses in both, and tested in both.
enum class Escluso { Manuale, Formula, Nessuno };

} // namespace

ucCalcoloAccumulo::ucCalcoloAccumulo(ContestoApplicazione& contesto, QWidget* parent) : QWidget(parent)
{
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { emit SetCurrentTabItemUC(); };

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 2, 6, 2);

    GBoxKBoll = new QGroupBox(this);
    auto* lg = new QVBoxLayout(GBoxKBoll);
    auto* lblKboll = new QLabel(QStringLiteral("  Calcolo dispersione termica dell'apparecchio"), GBoxKBoll);
    ImpostaIntestazioneGruppo(lblKboll);
    lg->addWidget(lblKboll);
    cboOrigineDati = new ComboScelta(GBoxKBoll);
    lg->addWidget(Riga(GBoxKBoll, QStringLiteral("Origine dei dati"), cboOrigineDati));

    crnCalcoloKBoll = new QWidget(GBoxKBoll);
    auto* lc = new QVBoxLayout(crnCalcoloKBoll);
    lc->setContentsMargins(0, 0, 0, 0);
    txtSupEsterna = NumeroInRiga(crnCalcoloKBoll);
    txtSpessoreIso = NumeroInRiga(crnCalcoloKBoll);
    txtConduttivita = NumeroInRiga(crnCalcoloKBoll);
    lc->addWidget(Riga(crnCalcoloKBoll, QStringLiteral("Superficie esterna dell'accumulo [m²]"), txtSupEsterna));
    lc->addWidget(Riga(crnCalcoloKBoll, QStringLiteral("Spessore dello strato isolante [m]"), txtSpessoreIso));
    lc->addWidget(
        Riga(crnCalcoloKBoll, QStringLiteral("Conduttività dello strato isolante [W/(m· K)]"), txtConduttivita));
    lg->addWidget(crnCalcoloKBoll);

    txtKBoll = NumeroInRiga(GBoxKBoll);
    crnKBoll = Riga(GBoxKBoll, QStringLiteral("Coefficiente di perdita termica, Ust [W/K]"), txtKBoll);
    lg->addWidget(crnKBoll);
    l->addWidget(GBoxKBoll);

    crnAccumulo2 = new QWidget(this);
    auto* lt = new QVBoxLayout(crnAccumulo2);
    lt->setContentsMargins(0, 0, 0, 0);
    txtTempMedia = NumeroInRiga(crnAccumulo2);
    txtTempAmbiente = NumeroInRiga(crnAccumulo2);
    txtSupEsterna->setObjectName(QStringLiteral("txtSupEsterna"));
    txtSpessoreIso->setObjectName(QStringLiteral("txtSpessoreIso"));
    txtConduttivita->setObjectName(QStringLiteral("txtConduttivita"));
    txtKBoll->setObjectName(QStringLiteral("txtKBoll"));
    txtTempMedia->setObjectName(QStringLiteral("txtTempMedia"));
    txtTempAmbiente->setObjectName(QStringLiteral("txtTempAmbiente"));
    lt->addWidget(
        Riga(crnAccumulo2, QStringLiteral("Temperatura media dell'acqua nell'accumulo [°C] "), txtTempMedia));
    lt->addWidget(Riga(crnAccumulo2,
                       QStringLiteral("Temperatura ambiente del locale di installazione dell'accumulo  [°C]"),
                       txtTempAmbiente));
    l->addWidget(crnAccumulo2);
    l->addStretch(1);

    cboOrigineDati->ImpostaReazione([this](int i) { OrigineCambiata(i); });
    cboOrigineDati->Riempi(ListeImpianto::ListaOriginiKBoll());
    cboOrigineDati->setCurrentIndex(0);

    verificatore_->Regola(cboOrigineDati, [this] {
        return cboOrigineDati->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    // A field that passes in formula mode refreshes Kboll; a field the origin
    // leaves untested returns at once, so leaving the read-only Kboll never
    // recomputes it.
    // The ranges are the storage table's, which the data check reads too.
    auto numero = [this](CasellaNumerica* c, Escluso escluso, const char* percorso) {
        const IntervalloAccumulo* intervallo = IntervalloAccumuloDi(percorso);
        const float minimo = intervallo->minimo;
        const bool zeroMancante = intervallo->zeroMancante;
        const float massimo = intervallo->massimo;
        return [=, this]() {
            const int origine = cboOrigineDati->currentIndex();
            if ((escluso == Escluso::Manuale && origine == 1) || (escluso == Escluso::Formula && origine == 0))
                return EsitoCampo::Ok();
            // The mean water temperature emptied is missing, not 0 °C.
            if (c == txtTempMedia && c->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const float v = static_cast<float>(c->RealNumber());
            if ((zeroMancante && v == 0.0f) || v < minimo)
                return EsitoCampo::Standard(1);
            if (v > massimo)
                return EsitoCampo::Standard(2);
            if (origine == 0)
                AggiornaKBoll();
            return EsitoCampo::Ok();
        };
    };
    verificatore_->Regola(txtSupEsterna, numero(txtSupEsterna, Escluso::Manuale, "Calcolo_KBoll/Superficie_Esterna"));
    verificatore_->Regola(txtSpessoreIso, numero(txtSpessoreIso, Escluso::Manuale, "Calcolo_KBoll/Spessore_Isolante_Acc"));
    verificatore_->Regola(txtConduttivita,
                          numero(txtConduttivita, Escluso::Manuale, "Calcolo_KBoll/Conduttivita_Isolante"));
    verificatore_->Regola(txtKBoll, numero(txtKBoll, Escluso::Formula, "Calcolo_KBoll/KBoll"));
    verificatore_->Regola(txtTempMedia, numero(txtTempMedia, Escluso::Nessuno, "TMedia_Accumulo"));
    verificatore_->Regola(txtTempAmbiente, numero(txtTempAmbiente, Escluso::Nessuno, "T_Ambiente"));

    for (QWidget* c : {static_cast<QWidget*>(cboOrigineDati), static_cast<QWidget*>(txtSupEsterna),
                       static_cast<QWidget*>(txtSpessoreIso), static_cast<QWidget*>(txtConduttivita),
                       static_cast<QWidget*>(txtKBoll), static_cast<QWidget*>(txtTempMedia),
                       static_cast<QWidget*>(txtTempAmbiente)})
        c->installEventFilter(this);
}

bool ucCalcoloAccumulo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        emit FocusTrackUc();
    return QWidget::eventFilter(oggetto, evento);
}

float ucCalcoloAccumulo::CalcolaKBoll(float superficie, float spessore, float conduttivita)
{
    if (spessore == 0.0f)
        return 0.0f;
    return superficie / spessore * conduttivita;
}

void ucCalcoloAccumulo::AggiornaKBoll()
{
    // The formula's Kboll needs all three figures: with one missing (or a
    // zero thickness) the box holds no value, never a 0 nobody typed nor a
    // figure typed for the manual mode.
    for (const CasellaNumerica* c : {txtSupEsterna, txtSpessoreIso, txtConduttivita})
        if (!CampiImpianto::LeggiNoto(c) || *CampiImpianto::LeggiNoto(c) == 0.0f) {
            txtKBoll->clear();
            return;
        }
    const float k = CalcolaKBoll(LeggiLocale(txtSupEsterna), LeggiLocale(txtSpessoreIso),
                                 LeggiLocale(txtConduttivita));
    txtKBoll->setText(mGlobal::TestoNumeroLocale(mGlobal::ArrotondaBancario(k, 2)));
}

void ucCalcoloAccumulo::OrigineCambiata(int indice)
{
    if (indice == 0) {
        crnCalcoloKBoll->show();
        txtKBoll->setEnabled(false);
        // In formula mode Kboll is the formula's, from the moment it is
        // chosen: a figure typed for the manual mode would otherwise be
        // saved with the formula's origin (the choice names it first).
        AggiornaKBoll();
    } else if (indice > 0) {
        crnCalcoloKBoll->hide();
        txtKBoll->setEnabled(true);
    }
    emit Ridimensiona(AltezzaContenuto());
}

int ucCalcoloAccumulo::AltezzaContenuto() const
{
    // A row just shown or hidden has only invalidated its own group: the
    // group's size in this layout is refreshed before it is measured.
    GBoxKBoll->updateGeometry();
    crnAccumulo2->updateGeometry();
    layout()->invalidate();
    return layout()->sizeHint().height() - layout()->contentsMargins().bottom();
}

void ucCalcoloAccumulo::AllineaTemperature()
{
    // The temperature rows line up with the rows inside the group box, whose
    // frame and margins the style decides.
    const QWidget* riga = crnKBoll;
    const int sinistra = riga->mapTo(this, QPoint(0, 0)).x() - crnAccumulo2->x();
    const int destra = (crnAccumulo2->x() + crnAccumulo2->width()) - (riga->mapTo(this, QPoint(0, 0)).x() + riga->width());
    const QMargins attuali = crnAccumulo2->layout()->contentsMargins();
    if (sinistra >= 0 && destra >= 0 && (attuali.left() != sinistra || attuali.right() != destra))
        crnAccumulo2->layout()->setContentsMargins(sinistra, 0, destra, 0);
}

void ucCalcoloAccumulo::UCResize(int larghezza, int altezza)
{
    annunciato_ = false;
    resize(larghezza, altezza);
    // A hidden control, or one already of that size, gets no resize event
    // now: the layout and the announcement run all the same.
    if (!annunciato_) {
        layout()->activate();
        emit Ridimensiona(AltezzaContenuto());
    }
}

void ucCalcoloAccumulo::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    annunciato_ = true;
    layout()->activate();
    AllineaTemperature();
    emit Ridimensiona(AltezzaContenuto());
}

void ucCalcoloAccumulo::AssegnaDatiAccumulo(const DatiAccumulo& dati)
{
    cboOrigineDati->setCurrentIndex(dati.OrigineKBoll >= 0 && dati.OrigineKBoll < cboOrigineDati->count()
                                        ? dati.OrigineKBoll
                                        : -1);
    // An empty box stays empty, never "0".
    const auto testo = [](const CampoSingolo& v) { return v ? mGlobal::TestoNumeroLocale(*v) : QString(); };
    txtSupEsterna->setText(testo(dati.SuperficieEsterna));
    txtSpessoreIso->setText(testo(dati.SpessoreIsolante));
    txtConduttivita->setText(testo(dati.ConduttivitaIsolante));
    txtKBoll->setText(testo(dati.KBoll));
    txtTempMedia->setText(testo(dati.TMediaAccumulo));
    txtTempAmbiente->setText(testo(dati.TAmbiente));
}

DatiAccumulo ucCalcoloAccumulo::CaricaDatiAccumulo(const DatiAccumulo& precedente) const
{
    DatiAccumulo d = precedente;
    // An empty box is no value, not 0.
    const auto valore = [](const CasellaNumerica* c) { return CampiImpianto::LeggiNoto(c); };
    d.OrigineKBoll = cboOrigineDati->currentIndex();
    if (d.OrigineKBoll == 0) {
        d.SuperficieEsterna = valore(txtSupEsterna);
        d.SpessoreIsolante = valore(txtSpessoreIso);
        d.ConduttivitaIsolante = valore(txtConduttivita);
    }
    d.KBoll = valore(txtKBoll);
    d.TMediaAccumulo = valore(txtTempMedia);
    d.TAmbiente = valore(txtTempAmbiente);
    return d;
}

void ucCalcoloAccumulo::AzzeraDatiAccumulo()
{
    cboOrigineDati->setCurrentIndex(1);
    for (CasellaNumerica* c : {txtSupEsterna, txtSpessoreIso, txtConduttivita, txtKBoll, txtTempMedia, txtTempAmbiente})
        c->clear();
}

void ucCalcoloAccumulo::AbilitaDisabilitaControlliAccumulo(bool abilitato)
{
    GBoxKBoll->setEnabled(abilitato);
    crnAccumulo2->setEnabled(abilitato);
}

bool ucCalcoloAccumulo::Valido()
{
    return verificatore_->Verifica(
        {cboOrigineDati, txtSupEsterna, txtSpessoreIso, txtConduttivita, txtKBoll, txtTempMedia, txtTempAmbiente});
}
