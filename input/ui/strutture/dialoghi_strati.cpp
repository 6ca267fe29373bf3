/*
 * Runs two modal dialogs: one sizes a chosen layer's thickness against a transmittance limit, the
 * other derives a conductivity from a transmittance, a thickness and two surface resistances. The
 * arithmetic is delegated to mStrumentiStrati; the code here reads the fields, reports errors and
 * shows results. In both dialogs the apply button computes into a result field, while OK computes
 * again, reads that field back into a public member, raises a confirmed flag and closes. Callers
 * must test that flag before using the results, and set SegnalaModifica before exec() if key
 * presses are to be reported.
 */
#include "input/ui/strutture/dialoghi_strati.h"


#include "app/contesto_applicazione.h"
#include "input/ui/combo_scelta.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/campi_pavimento.h"
#include "components/elemento_struttura.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/pagina_input.h"
#include "input/ui/prospetti.h"
#include "input/ui/ordine_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace mStrumentiStrati;

namespace {

CasellaNumerica* NumeroDialogo(QWidget* genitore, const char* nome)
{
    auto* c = new CasellaNumerica(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->Init(false, true, false, false, true);
    // The cap of nine characters holds for text set from code as well as for typing, so a longer
    // value passed to setText is cut.
    c->setMaxLength(9);
    return c;
}

QPushButton* Pulsante(QWidget* genitore, const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(QString::fromLatin1(nome));
    // QDialog would otherwise let Enter press one of its auto-default buttons; here Enter has to
    // move the focus instead.
    b->setAutoDefault(false);
    return b;
}

// Reads text in the local number format; text written for display by TestoNumeroLocale or
// FormattaNumeroLocale has to come back through here, not through LeggiNumero.
float Numero(const QString& testo)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(QStringView(testo)));
}

float Numero(const QLineEdit* e)
{
    return Numero(e->text());
}

// Enter moves on as Tab does; Escape cancels; a key that edits marks the
// project as modified (the caller writes the result into it).
bool TastoInvio(const std::function<void()>& segnalaModifica, QEvent* evento)
{
    // Other event types leave at once: the cast below is valid for key events alone.
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // The callback is tested first because calling an empty std::function throws. The key is
    // judged against the widget that has the focus, and an editing key still returns false below,
    // so the field receives it.
    if (segnalaModifica && TastoCheModifica(QApplication::focusWidget(), nullptr, k))
        segnalaModifica();
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

// --- Fitting a layer to a transmittance limit ------------------------------------------

frmLimitaTrasmittanza::frmLimitaTrasmittanza(ContestoApplicazione& contesto, const QList<StratoLimite>& strati,
                                             float limite, float ai, float ae, QWidget* parent)
    : QDialog(parent), contesto_(contesto), strati_(strati), ai_(ai), ae_(ae)
{
    setObjectName(QStringLiteral("frmLimitaTrasmittanza"));
    mOrdineTab::Segui(this);
    setWindowTitle(QStringLiteral("Limita trasmittanza massima"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    lbl = new QLabel(QStringLiteral("Scegliere lo strato da dimensionare e la trasmittanza termica da non superare: "
                                    "lo spessore dello strato è arrotondato al centimetro superiore."),
                     this);
    lbl->setWordWrap(true);
    l->addWidget(lbl);
    auto* g = new QGridLayout;
    cboMateriali = ComboScelta::LargaComeLeVoci(this);
    cboMateriali->setObjectName(QStringLiteral("cboMateriali"));
    // One entry per layer in the same order as strati_, so a combo index is also an index into
    // strati_. Sorting or filtering the entries would size the wrong layer.
    for (const StratoLimite& s : strati_)
        cboMateriali->addItem(s.Descrizione.isEmpty() ? s.Codice : s.Codice + QStringLiteral(" - ") + s.Descrizione);
    cboMateriali->setCurrentIndex(StratoPreselezionato(strati_));
    txtLimite = NumeroDialogo(this, "txtLimite");
    // A limit of 0 means none is proposed: the field stays empty and the user has to fill it in.
    if (limite > 0.0f)
        txtLimite->setText(mGlobal::TestoNumeroLocale(limite));
    txtSpessore = new QLineEdit(this);
    txtSpessore->setObjectName(QStringLiteral("txtSpessore"));
    txtSpessore->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("Strato"), this), 0, 0);
    g->addWidget(cboMateriali, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Trasmittanza termica limite [W/(m²·K)]"), this), 1, 0);
    g->addWidget(txtLimite, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Spessore dello strato [m]"), this), 2, 0);
    g->addWidget(txtSpessore, 2, 1);
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    PBApplica = Pulsante(this, QStringLiteral("Applica"), "PBApplica");
    PBSalva = Pulsante(this, QStringLiteral("OK"), "PBSalva");
    PBAnnulla = Pulsante(this, QStringLiteral("Annulla"), "PBAnnulla");
    b->addWidget(PBApplica);
    b->addWidget(PBSalva);
    b->addWidget(PBAnnulla);
    l->addLayout(b);

    connect(PBApplica, &QPushButton::clicked, this, &frmLimitaTrasmittanza::Applica);
    connect(PBSalva, &QPushButton::clicked, this, &frmLimitaTrasmittanza::Conferma);
    connect(PBAnnulla, &QPushButton::clicked, this, [this] {
        Ok = false;
        reject();
    });
    // Applica disables its own button after a run; a new limit or another layer makes the shown
    // thickness stale, so either change enables it again. Both connections come after the initial
    // values are set, so filling the fields does not trigger them.
    connect(txtLimite, &QLineEdit::textChanged, this, [this] { PBApplica->setEnabled(true); });
    connect(cboMateriali, &QComboBox::currentIndexChanged, this, [this] { PBApplica->setEnabled(true); });
    txtLimite->installEventFilter(this);
    // Has to follow the creation of the widgets, since findChildren sees just those that exist
    // now. txtLimite is met a second time here, but Qt keeps one entry per filter object, so its
    // events are still filtered once.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmLimitaTrasmittanza::Errore(const QString& testo)
{
    ModuloC::MostraMessaggio(contesto_, testo, 1, false, TipoMessaggio::Errore);
}

// Shared by Applica and Conferma. Leaves the result as text in txtSpessore, which Conferma reads
// back; on failure it shows 0 there, reports the error and returns the focus to the limit.
bool frmLimitaTrasmittanza::CalcolaSpessore()
{
    const int scelto = cboMateriali->currentIndex();
    // The index is -1 when no layer is selected; nothing is computed and no message appears.
    if (scelto < 0)
        return false;
    // The namespace must be spelled out: inside the class the plain name finds this member
    // function, which takes no arguments.
    const EsitoSpessore e = mStrumentiStrati::CalcolaSpessore(strati_, scelto, Numero(txtLimite), ai_, ae_);
    if (!e.Errore.isEmpty()) {
        txtSpessore->setText(mGlobal::TestoNumeroLocale(0.0f));
        Errore(e.Errore);
        txtLimite->setFocus(Qt::OtherFocusReason);
        return false;
    }
    txtSpessore->setText(mGlobal::TestoNumeroLocale(e.Spessore));
    return true;
}

void frmLimitaTrasmittanza::Applica()
{
    // An empty field reads as 0, so this one test covers both a missing limit and a typed zero.
    if (Numero(txtLimite) == 0.0f) {
        Errore(QStringLiteral("Dato obbligatorio. Non è possibile proseguire."));
        txtLimite->setFocus(Qt::OtherFocusReason);
        return;
    }
    CalcolaSpessore();
    // Disabled even when the calculation failed, since the same inputs would give the same answer;
    // editing the limit or changing the layer enables it again.
    PBApplica->setEnabled(false);
}

void frmLimitaTrasmittanza::Conferma()
{
    if (Numero(txtLimite) == 0.0f) {
        Errore(QStringLiteral("Dato obbligatorio. Non è possibile proseguire."));
        txtLimite->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!CalcolaSpessore())
        return;
    // Takes the thickness from the displayed text, so the caller gets what the user saw, held to
    // five decimals: 0.12 becomes "0.12000" and then 0.12. The temporary string outlives the view
    // because both last until the end of the statement.
    SpS = static_cast<float>(mGlobalFunctions::LeggiNumero(
        QStringView(mGlobal::FormattaNumero(Numero(txtSpessore), "0.00000"))));
    // Published 1-based: combo index 2 gives riga 3, and ApriLimitaTrasmittanza subtracts 1 again.
    riga = cboMateriali->currentIndex() + 1;
    Ok = true;
    accept();
}

// True means refused, the opposite sense to CalcolaSpessore. A limit of exactly 6 passes; 6.1 is
// reported and the focus goes back to the field.
bool frmLimitaTrasmittanza::ControllaLimite()
{
    if (Numero(txtLimite) > 6.0f) {
        Errore(MessaggioDatoNonCorretto());
        txtLimite->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool frmLimitaTrasmittanza::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == txtLimite && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Checks the limit when the user leaves by Tab, Shift+Tab or mouse; Enter counts too,
        // because focusNextChild moves the focus with the Tab reason. Other reasons, such as the
        // window losing activation to a message box, are passed over, so the check does not set
        // itself off again.
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason)
            ControllaLimite();
    }
    if (TastoInvio(SegnalaModifica, evento)) {
        focusNextChild();
        // Consumes Enter so that neither the field nor the dialog acts on it after the focus has
        // moved.
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// On a false return strato and spessore keep the values the caller gave them. An empty list
// returns false without a message.
bool ApriLimitaTrasmittanza(ContestoApplicazione& contesto, const QList<StratoLimite>& strati, float limite, float ai,
                            float ae, QWidget* parent, int& strato, float& spessore,
                            const std::function<void()>& segnalaModifica)
{
    if (strati.isEmpty())
        return false;
    // A layer with neither conductivity nor conductance has no resistance:
    // the thickness of another layer cannot be sized against it.
    const int senza = StratoSenzaResistenza(strati);
    // The index found is 0-based and negative when every layer has a resistance; the message
    // counts from 1, so index 0 is reported as layer 1.
    if (senza >= 0) {
        ModuloC::MostraMessaggio(contesto,
                                 QStringLiteral("Lo strato %1 non ha né conduttività né conduttanza: impossibile "
                                                "calcolare lo spessore.")
                                     .arg(senza + 1),
                                 1, false, TipoMessaggio::Errore);
        return false;
    }
    frmLimitaTrasmittanza dialogo(contesto, strati, limite, ai, ae, parent);
    // Must be set before exec(), which does not return until the dialog closes; the event filter
    // reads the member at each key press.
    dialogo.SegnalaModifica = segnalaModifica;
    dialogo.exec();
    // Ok starts false and is raised just before accept(), so Escape or closing the window counts
    // as a cancel without further handling.
    if (!dialogo.Ok)
        return false;
    strato = dialogo.riga - 1;
    spessore = dialogo.SpS;
    return true;
}

// Keeps the order of the grid, so the layer index returned by ApriLimitaTrasmittanza also points
// into the list given here. The three numbers are matched by position with the fields of
// StratoLimite: swapping two of them would still compile.
QList<StratoLimite> StratiPerLimite(const QList<StratoMostrato>& strati)
{
    QList<StratoLimite> limite;
    for (const StratoMostrato& s : strati)
        limite.append({s.Codice, s.Descrizione, Numero(s.Conduttivita), Numero(s.Conduttanza), Numero(s.Spessore)});
    return limite;
}

// --- Conductivity from a known transmittance -------------------------------------------

frmCalcoloConduttivita::frmCalcoloConduttivita(ContestoApplicazione& contesto, QWidget* parent)
    : QDialog(parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("frmCalcoloConduttivita"));
    mOrdineTab::Segui(this);
    setWindowTitle(QStringLiteral("Calcolo della conduttività dalla trasmittanza"));
    setModal(true);
    // Created once and used again at each press of PBRs; its answer arrives through the signal
    // connected below.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmCalcoloConduttivita::Prospetto_RitornaRisultato);

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    txtTrasm = NumeroDialogo(this, "txtTrasm");
    txtSpessore = NumeroDialogo(this, "txtSpessore");
    txtRsi = NumeroDialogo(this, "txtRsi");
    txtRse = NumeroDialogo(this, "txtRse");
    txtConduttivita = NumeroDialogo(this, "txtConduttivita");
    PBRs = Pulsante(this, QStringLiteral("..."), "PBRs");
    PBRs->setToolTip(QStringLiteral("Prospetto"));
    PBRs->setFixedWidth(28);
    g->addWidget(new QLabel(QStringLiteral("Trasmittanza termica   [W/(m²·K)]"), this), 0, 0);
    g->addWidget(txtTrasm, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Spessore [m]"), this), 1, 0);
    g->addWidget(txtSpessore, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Rsi, resistenza superficiale interna   [m²·K/W]"), this), 2, 0);
    g->addWidget(txtRsi, 2, 1);
    g->addWidget(PBRs, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Rse, resistenza superficiale esterna   [m²·K/W]"), this), 3, 0);
    g->addWidget(txtRse, 3, 1);
    l->addLayout(g);
    auto* gruppo = new QGroupBox(this);
    auto* lg = new QHBoxLayout(gruppo);
    lg->addWidget(new QLabel(QStringLiteral("Conduttività   [W/(m·K)]"), gruppo));
    // NumeroDialogo made the dialog its parent; the field has to belong to the group box whose
    // layout places it.
    txtConduttivita->setParent(gruppo);
    lg->addWidget(txtConduttivita);
    l->addWidget(gruppo);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    PBCalcolo = Pulsante(this, QStringLiteral("Applica"), "PBCalcolo");
    PBOK = Pulsante(this, QStringLiteral("OK"), "PBOK");
    PBAnnulla = Pulsante(this, QStringLiteral("Annulla"), "PBAnnulla");
    b->addWidget(PBCalcolo);
    b->addWidget(PBOK);
    b->addWidget(PBAnnulla);
    l->addLayout(b);

    connect(PBCalcolo, &QPushButton::clicked, this, [this] { Calcola(); });
    connect(PBOK, &QPushButton::clicked, this, &frmCalcoloConduttivita::Conferma);
    connect(PBAnnulla, &QPushButton::clicked, this, [this] {
        okCta = false;
        reject();
    });
    connect(PBRs, &QPushButton::clicked, this, [this] {
        // Names the field that is to receive the choice, before the table is shown;
        // Prospetto_RitornaRisultato compares against it.
        Prospetto->setNomeRisultato(txtRsi);
        mGlobalFunctions::MostraProspetto(
            contesto_, *Prospetto, QStringLiteral("6946_Tabella_1.txt"),
            QStringLiteral("UNI EN ISO 6946:2007 Tabella 1: Valori convenzionali di resistenza superficiale."));
    });
    // The search is recursive, so the conductivity field inside the group box gets the filter too.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Takes ae before ai, while the frmLimitaTrasmittanza constructor takes ai first; both are floats,
// so a swapped call compiles.
float frmCalcoloConduttivita::DetResistenza(float trasmit, float ae, float ai)
{
    return mStrumentiStrati::DetResistenza(trasmit, ae, ai);
}

void frmCalcoloConduttivita::Errore(const QString& testo, QLineEdit* campo)
{
    ModuloC::MostraMessaggio(contesto_, testo, 1, false, TipoMessaggio::Errore);
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
}

// True means refused, after the message is shown and the focus set on the field. A field other
// than the four inputs passes untouched.
bool frmCalcoloConduttivita::ControllaCampo(QLineEdit* campo)
{
    bool rifiutato = false;
    if (campo == txtRsi || campo == txtRse) {
        // A surface resistance of exactly 1 is accepted, 1.01 is not.
        rifiutato = Numero(campo) > 1.0f;
    } else if (campo == txtTrasm || campo == txtSpessore) {
        const float v = Numero(campo);
        // Rewrites the entry as the number that was read before testing its range, so the user
        // sees the value being judged even when it is refused. Transmittance may run from 0 to 6
        // and thickness from 0 to 99, ends included.
        campo->setText(mGlobal::TestoNumeroLocale(v));
        rifiutato = v < 0.0f || v > (campo == txtTrasm ? 6.0f : 99.0f);
    }
    if (rifiutato)
        Errore(MessaggioDatoNonCorretto(), campo);
    return rifiutato;
}

bool frmCalcoloConduttivita::ControllaDati()
{
    // Stops at the first refused field, so the user gets one message at a time and the focus stays
    // on the field it concerns.
    for (QLineEdit* c : {static_cast<QLineEdit*>(txtRsi), static_cast<QLineEdit*>(txtRse),
                         static_cast<QLineEdit*>(txtTrasm), static_cast<QLineEdit*>(txtSpessore)})
        if (ControllaCampo(c))
            return false;
    return true;
}

bool frmCalcoloConduttivita::Calcola()
{
    if (!ControllaDati())
        return false;
    float lambda = 0.0f;
    // U = 0 gives no resistance to work from: the conductivity is 0, as the
    // calculator has always given it. Surface resistances that leave the layer
    // no resistance at all (Rsi + Rse at least 1/U) are the user's slip: told.
    const float u = Numero(txtTrasm);
    // Catches inputs that pass the single range checks but do not fit together: with U = 6, 1/U is
    // about 0.167, while Rsi 0.13 plus Rse 0.04 makes 0.17. With U = 0 the second test is false,
    // so the code goes on and returns true.
    if (!ConduttivitaDaTrasmittanza(u, Numero(txtSpessore), Numero(txtRsi), Numero(txtRse), lambda) && u > 0.0f) {
        // Replaces any earlier result, so a stale conductivity does not stay on show beside the
        // error.
        txtConduttivita->setText(mGlobal::FormattaNumeroLocale(0.0f, "0.0000"));
        Errore(QStringLiteral("Le resistenze superficiali Rsi + Rse non sono minori di 1/U: lo strato non avrebbe "
                              "resistenza termica. Controllare la trasmittanza e le resistenze superficiali."),
               txtTrasm);
        return false;
    }
    txtConduttivita->setText(mGlobal::FormattaNumeroLocale(lambda, "0.0000"));
    return true;
}

void frmCalcoloConduttivita::Conferma()
{
    // Computes afresh, so a change made since the last Applica is taken in and anything typed into
    // the conductivity field is overwritten before it is read.
    if (!Calcola())
        return;
    // Read back from the four-decimal text, so the caller receives the displayed figure: a
    // computed 0.03512 is handed over as 0.0351.
    cta = static_cast<float>(mGlobalFunctions::LeggiNumero(
        QStringView(mGlobal::FormattaNumero(Numero(txtConduttivita), "0.0000"))));
    okCta = true;
    accept();
}

// Receives the choice made in the table opened by PBRs. Two values fill Rsi and Rse, a single one
// fills Rsi and leaves Rse as it was, and any other count changes neither field.
void frmCalcoloConduttivita::Prospetto_RitornaRisultato(QObject* destinazione, const QString& risultato)
{
    if (destinazione != txtRsi)
        return;
    const QStringList valori = mCampiPavimento::ValoriResistenzeSuperficiali(risultato);
    const int quanti = static_cast<int>(valori.size());
    // Counts from 1: valore(1) is the first item of the list.
    const auto valore = [&](int i) { return valori.value(i - 1); };
    if (quanti == 2) {
        txtRsi->setText(valore(1));
        txtRse->setText(valore(2));
    } else if (quanti == 1) {
        txtRsi->setText(valore(1));
    }
}

bool frmCalcoloConduttivita::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (TastoInvio(SegnalaModifica, evento)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}
