/*
 * Builds the page with the general data of the Law 10 report and carries its values between three
 * places: the widgets, the page state held by reference, and the report document. The constructor
 * creates three sections of fields, connects them to a single "modified" flag and fills them from
 * the state. Saving copies widgets to state and then state to document; restoring goes the other
 * way, from document to state to widgets. The category can be picked from a combo or from a
 * prospectus window, which answers through a signal carrying the index of the entry.
 */
#include "input/ui/relazione/frm_lex10_generale.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/elaborati_relazione.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/icone_stile.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the tooltip of the prospectus button and as the title passed when the prospectus
// is shown.
const QString kTitoloProspetto = QStringLiteral("Categorie di destinazione d'uso");

// Column 0 takes all the spare width, so labels stretch and the short fields in column 1 stay
// aligned on the right.
QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->setColumnStretch(0, 1);
    return g;
}

} // namespace

// Keeps the part of each list entry before the first hyphen and strips its spaces: an entry
// written "E.1 (1) - text" would give "E.1(1)". An entry with no hyphen is kept whole, minus its
// spaces. One code comes out per entry, in list order, so a combo index is also a position in the
// source list.
QStringList frmLex10Generale::CodiciCategorie()
{
    QStringList codici;
    for (const QString& voce : ListeImpianto::ListaCategorieDPR412()) {
        QString codice = voce.section(QLatin1Char('-'), 0, 0);
        codice.remove(QLatin1Char(' '));
        codici << codice;
    }
    return codici;
}

frmLex10Generale::frmLex10Generale(ContestoApplicazione& contesto, PaginaLex10Generale& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    setObjectName(mPagine::Lex10Generale);
    SchedaRibbon = 4;
    GruppoSpazioLavoro = 4;
    IndicePagina = 1;

    // A label above a wide field, or beside a short one on the right.
    const auto largo = [](QGridLayout* g, QWidget* c, int& riga, const QString& etichetta, const char* nome) {
        // Takes two grid rows, label then field, both spanning the two columns, and advances riga
        // by two. The first three calls therefore fill rows 0 to 5, and the date that follows
        // lands on row 6.
        auto* t = new QLineEdit(c);
        t->setObjectName(QString::fromLatin1(nome));
        auto* l = new QLabel(etichetta, c);
        l->setWordWrap(true);
        g->addWidget(l, riga++, 0, 1, 2);
        g->addWidget(t, riga++, 0, 1, 2);
        return t;
    };
    const auto corto = [](QGridLayout* g, QWidget* c, int& riga, const QString& etichetta, QWidget* campo) {
        auto* l = new QLabel(etichetta, c);
        l->setWordWrap(true);
        // The fixed width applies to whatever widget is passed, so for the category it covers the
        // combo and its button together.
        campo->setFixedWidth(180);
        g->addWidget(l, riga, 0);
        g->addWidget(campo, riga++, 1);
    };

    GBoxInfoGenerali = AggiungiSezione(QStringLiteral("Informazioni generali"));
    GBoxInfoGenerali->setObjectName(QStringLiteral("GBoxInfoGenerali"));
    QWidget* c = GBoxInfoGenerali->Contenuto();
    QGridLayout* g = Griglia(c);
    int r = 0;
    txtProgettoPer = largo(g, c, r, QStringLiteral("Progetto per la realizzazione di"), "txtProgettoPer");
    txtSitoIn = largo(g, c, r, QStringLiteral("Sito in"), "txtSitoIn");
    txtPermesso = largo(g, c, r, QStringLiteral("Permesso di costruire"), "txtPermesso");
    DTP = new QLineEdit(c);
    DTP->setObjectName(QStringLiteral("DTP"));
    corto(g, c, r, QStringLiteral("Del (gg/mm/aaaa)"), DTP);
    // The short layout accepts one widget per row, so the combo and the prospectus button are
    // wrapped in a container; the stretch factor gives the combo the width left by the button.
    auto* crnCategoria = new QWidget(c);
    auto* lc = new QHBoxLayout(crnCategoria);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(6);
    cboCategoria = new ComboScelta(crnCategoria);
    cboCategoria->setObjectName(QStringLiteral("cboCategoria"));
    cboCategoria->Riempi(CodiciCategorie());
    btnProspettoCat = new QToolButton(crnCategoria);
    btnProspettoCat->setObjectName(QStringLiteral("btnProspettoCat"));
    btnProspettoCat->setIcon(mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView));
    btnProspettoCat->setToolTip(kTitoloProspetto);
    lc->addWidget(cboCategoria, 1);
    lc->addWidget(btnProspettoCat);
    corto(g, c, r,
          QStringLiteral("Classificazione dell'edificio in base alla categoria di cui all'art.3 del D:P:R n.412"),
          crnCategoria);
    txtNumUnita = new QLineEdit(c);
    txtNumUnita->setObjectName(QStringLiteral("txtNumUnita"));
    corto(g, c, r, QStringLiteral("Numero delle unità abitative"), txtNumUnita);
    txtCommittente = largo(g, c, r, QStringLiteral("Committente"), "txtCommittente");
    txtProgettista = largo(
        g, c, r, QStringLiteral("Progettista degli impianti termici e dell'isolamento termico dell'edificio"),
        "txtProgettista");
    txtDirettore = largo(
        g, c, r, QStringLiteral("Direttore degli impianti termici e dell'isolamento termico dell'edificio"),
        "txtDirettore");

    GBoxFattoriTipologici = AggiungiSezione(QStringLiteral("Fattori tipologici dell'edificio"));
    GBoxFattoriTipologici->setObjectName(QStringLiteral("GBoxFattoriTipologici"));
    c = GBoxFattoriTipologici->Contenuto();
    auto* lv = new QVBoxLayout(c);
    lv->setContentsMargins(8, 6, 8, 8);
    // Captures c and lv by value, so the later reassignment of c to the next section does not
    // affect it.
    const auto spunta = [c, lv](const QString& testo, const char* nome) {
        auto* k = new QCheckBox(testo, c);
        k->setObjectName(QString::fromLatin1(nome));
        lv->addWidget(k);
        return k;
    };
    chkPiante = spunta(QStringLiteral("Piante di ciascun piano degli edifici con orientamento e indicazione d'uso "
                                      "prevalente dei singoli locali"),
                       "chkPiante");
    chkProspetti = spunta(QStringLiteral("Prospetti e sezioni degli edifici con evidenziazione di eventuali sistemi "
                                         "di protezione solare."),
                          "chkProspetti");
    chkElaborati = spunta(QStringLiteral("Elaborati grafici relativi ad eventuali sistemi solari passivi "
                                         "specificatamente progettati per favorire lo sfruttamento degli apporti "
                                         "solari."),
                          "chkElaborati");

    GBoxDatiTecnici = AggiungiSezione(QStringLiteral("Dati tecnici e costruttivi dell'edificio"));
    GBoxDatiTecnici->setObjectName(QStringLiteral("GBoxDatiTecnici"));
    c = GBoxDatiTecnici->Contenuto();
    g = Griglia(c);
    // The new section has its own grid, so row counting restarts. The helper below captures c, g
    // and r by reference and relies on all three having been switched to this section before it is
    // called.
    r = 0;
    const auto numero = [&](const QString& etichetta, const char* nome, bool negativi) {
        auto* t = new CasellaNumerica(c);
        t->setObjectName(QString::fromLatin1(nome));
        t->Init(negativi, true, false, false, true);
        t->setMaxLength(9);
        // The printed report reads these values in single precision.
        t->LimitaCifre(CifreSingolaPrecisione);
        t->setAlignment(Qt::AlignRight);
        corto(g, c, r, etichetta, t);
        return t;
    };
    txtTempEst = numero(QStringLiteral("Temperatura minima di progetto (dell'aria esterna secondo norma UNI 5364 e "
                                       "successivi aggiornamenti)"),
                        "txtTempEst", true);
    txtTempInt = numero(QStringLiteral("Valore di progetto della temperatura interna"), "txtTempInt", false);
    txtUmidita = numero(QStringLiteral("Valore di progetto dell'umidità relativa interna"), "txtUmidita", false);

    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmLex10Generale::Prospetto_RitornaRisultato);
    connect(btnProspettoCat, &QToolButton::clicked, this, &frmLex10Generale::btnProspettoCat_Click);
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, &frmLex10Generale::btnSalva_Click);
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmLex10Generale::btnRipristina_Click);

    // The signals connected below fire on user action only: setText, setChecked and
    // setCurrentIndex do not emit them. Loading the state into the widgets therefore never marks
    // the page as modified.
    const auto segna = [this] { modificata_ = true; };
    // The search sees only children that already exist, so fields must be created above this point
    // for their edits to set the flag.
    for (QLineEdit* t : findChildren<QLineEdit*>())
        connect(t, &QLineEdit::textEdited, this, segna);
    for (QCheckBox* k : findChildren<QCheckBox*>())
        connect(k, &QCheckBox::clicked, this, segna);
    connect(cboCategoria, qOverload<int>(&QComboBox::activated), this, segna);

    CompletaCostruzione();
    LeggiStato();
}

frmLex10Generale::~frmLex10Generale() = default;

// Empties state and widgets but leaves the document alone. LeggiStato also clears the flag, so
// ApplicaModifiche will not write the emptied page by itself; an explicit save does.
void frmLex10Generale::ResetForm()
{
    stato_.ResetForm();
    LeggiStato();
}

void frmLex10Generale::btnSalva_Click()
{
    // The state must be refreshed first, because the document is written from it and not from the
    // widgets.
    ScriviStato();
    ModuloB::ScriviRelazioneL10(Contesto().DocRelazioneL10, stato_);
    // Cleared before the notification, so a listener that calls ApplicaModifiche in response does
    // not start a second save.
    modificata_ = false;
    if (SegnalaModifica)
        SegnalaModifica();
}

// Does nothing when no edit is pending, so the document is neither rewritten nor reported as
// changed.
void frmLex10Generale::ApplicaModifiche()
{
    if (modificata_)
        btnSalva_Click();
}

void frmLex10Generale::btnRipristina_Click()
{
    // Resetting before the read means that a value the document does not supply falls back to its
    // default instead of keeping the one from before. Unsaved edits are lost.
    stato_.ResetForm();
    SystemInfo::LeggiRelazioneGenerale(Contesto().DocRelazioneL10, stato_);
    LeggiStato();
}

void frmLex10Generale::btnProspettoCat_Click()
{
    // Registers the combo as the target of the result; the answer handler compares its destination
    // with this same combo.
    Prospetto->setNomeRisultato(cboCategoria);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QString::fromLatin1(FileProspettoCategorie),
                                      kTitoloProspetto);
}

// Accepts a result only if it is meant for the category combo and holds a valid index; otherwise
// both the selection and the flag stay as they were.
void frmLex10Generale::Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore)
{
    if (destinazione != cboCategoria)
        return;
    bool ok = false;
    // The index is the text before the first "?vlx?" marker: "3?vlx?text" gives 3. Empty or
    // non-numeric text leaves ok false and is rejected below.
    const int indice = valore.section(QStringLiteral("?vlx?"), 0, 0).trimmed().toInt(&ok);
    if (!ok || indice < 0 || indice >= cboCategoria->count())
        return;
    cboCategoria->setCurrentIndex(indice);
    // Set by hand because a programmatic index change does not emit activated, the signal that
    // marks the combo as edited.
    modificata_ = true;
}

void frmLex10Generale::LeggiStato()
{
    const PaginaLex10Generale& s = stato_;
    txtProgettoPer->setText(s.txtProgettoPer);
    txtSitoIn->setText(s.txtSitoIn);
    txtPermesso->setText(s.txtPermesso);
    DTP->setText(s.DTP);
    // An index past the end of the list becomes -1, no selection: with 10 entries, 9 is kept and
    // 10 is dropped. A stored -1 passes through unchanged.
    cboCategoria->setCurrentIndex(s.cboCategoria < cboCategoria->count() ? s.cboCategoria : -1);
    txtNumUnita->setText(s.txtNumUnita);
    txtCommittente->setText(s.txtCommittente);
    txtProgettista->setText(s.txtProgettista);
    txtDirettore->setText(s.txtDirettore);
    chkPiante->setChecked(s.chkPiante != 0);
    chkProspetti->setChecked(s.chkProspetti != 0);
    chkElaborati->setChecked(s.chkElaborati != 0);
    txtTempEst->setText(s.txtTempEst);
    txtTempInt->setText(s.txtTempInt);
    txtUmidita->setText(s.txtUmidita);
    modificata_ = false;
}

// Copies the widgets as they stand, without checking them: numbers and the date remain text, and a
// combo without a choice is stored as -1. The flag is left alone, since the values have not
// reached the document yet; btnSalva_Click clears it after writing.
void frmLex10Generale::ScriviStato()
{
    PaginaLex10Generale& s = stato_;
    s.txtProgettoPer = txtProgettoPer->text();
    s.txtSitoIn = txtSitoIn->text();
    s.txtPermesso = txtPermesso->text();
    s.DTP = DTP->text();
    s.cboCategoria = cboCategoria->currentIndex();
    s.txtNumUnita = txtNumUnita->text();
    s.txtCommittente = txtCommittente->text();
    s.txtProgettista = txtProgettista->text();
    s.txtDirettore = txtDirettore->text();
    s.chkPiante = chkPiante->isChecked() ? 1 : 0;
    s.chkProspetti = chkProspetti->isChecked() ? 1 : 0;
    s.chkElaborati = chkElaborati->isChecked() ? 1 : 0;
    s.txtTempEst = txtTempEst->text();
    s.txtTempInt = txtTempInt->text();
    s.txtUmidita = txtUmidita->text();
}
