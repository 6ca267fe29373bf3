/*
 * Lets the user edit a zone's domestic hot water data: a list of need entries, whose daily volume
 * is typed or worked out, and one set of delivery, generation, distribution and storage fields. An
 * entry goes from stato_.Elementi to the boxes through Mostra and comes back through
 * MemorizzaZonaVw when the list handler stores it. The sub-system fields have no such step: their
 * reactions write into stato_ at once, and MostraSottosistemi draws them again from there. Both
 * paths share caricamento_, which keeps boxes filled by code from being taken for user input. The
 * controls must exist before the grid, the reactions and the rules that refer to them, and
 * CollegaACSQhw ties the finished page to the project's section.
 */
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"

#include "app/contesto_applicazione.h"
#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_acs.h"
#include "document/progetto.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using CampiImpianto::kLarghezzaNumero;
using CampiImpianto::Etichetta;
using CampiImpianto::IndiceValido;
using CampiImpianto::NuovoNumero;
using CampiImpianto::Numero;
using CampiImpianto::PulsanteProspetto;
using CampiImpianto::Riga;

// Stands between the cells of a row picked in a table; Prospetto_RitornaRisultato splits on it.
const QString kSeparatore = QStringLiteral("?vlx?");
const QString kTrattini = QStringLiteral("---");
// Fixed start of the count's label; the reaction of the activity list appends the unit of the
// chosen activity.
const QString kUnita = QStringLiteral("Unità di misura");
// The largest dwelling count the project file holds (a 16-bit number).
constexpr int kMassimoUnita = 32767;
constexpr int kLarghezzaLista = 460;

// One row of the activity table. The row number is the list position stored in TipoAttivita, so
// the rows must stay in the order of the activity list.
struct Attivita {
    // Litres per day for one unit. A row with 0 gives no volume, whatever the count.
    float fabbisogno;
    // UTF-8 text shown after the count's label; it plays no part in the calculation.
    const char* unita;
};

// Prospetto 13: the need per unit [l/G] and the unit of each activity.
constexpr Attivita kAttivita[18] = {
    {40, "(numero di letti e numero di giorni del mese)"},
    {50, "(numero di letti e numero di giorni del mese)"},
    {60, "(numero di letti e numero di giorni del mese)"},
    {70, "(numero di letti e numero di giorni del mese)"},
    {50, "(numero di letti e numero di giorni del mese)"},
    {60, "(numero di letti e numero di giorni del mese)"},
    {70, "(numero di letti e numero di giorni del mese)"},
    {80, "(numero di letti e numero di giorni del mese)"},
    {28, "(numero di letti e numero di giorni del mese)"},
    {10, "(numero di letti)"},
    {90, "(numero di letti)"},
    {0, "(-)"},
    {15, "(numero di bambini)"},
    {100, "(per doccia installata)"},
    {0.2f, "(m²·G)"},
    {0, "(-)"},
    {10, "(numero di ospiti per numero di pasti)"},
    {4, "(numero di ospiti per numero di pasti)"},
};

QString Numero(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// The lists of this page are wider than the plant pages' usual ones.
ComboScelta* NuovaLista(const QStringList& voci = {})
{
    return CampiImpianto::NuovaLista(voci, kLarghezzaLista);
}

// Turns a stored position outside the list into -1, which the list shows as no choice, so a bad
// value from a file cannot select a wrong row.
int Indice(int i, int numero)
{
    return IndiceValido(i, numero) ? i : -1;
}

// A box shows the state's number; its text is left alone while it already
// says the same (so a typed "0,50" or a cursor is not disturbed).
void ImpostaCampo(QLineEdit* c, const CampoNumero& v, const char* formato = nullptr)
{
    // With a format and a known value the text is rewritten even when the number is equal, so that
    // 0.8 under "0.00" gains its second decimal. Without a format an equal number is enough to
    // leave the box alone.
    if (CampiNumerici::DaTestoUtente(c->text()) == v && !(formato && v))
        return;
    // Compared as text before being set, so an unchanged box sends no textChanged and keeps its
    // cursor.
    const QString testo = CampiNumerici::TestoVisualizzato(v, formato);
    if (c->text() != testo)
        c->setText(testo);
}

// Reads a box in the user's number format and narrows it to float, the precision in which the
// records and the volume formula work.
float Leggi(const QLineEdit* c)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(QStringView(c->text())));
}

// The zones' grid: the activity and Su/Nu as the way of calculation uses them.
DescrizioneElenco<DatiFabbisognoACS> Descrizione()
{
    using D = DatiFabbisognoACS;
    // The columns read the record, not the boxes, so a change typed in the panel reaches the grid
    // after it has been stored.
    return {.Nome = QStringLiteral("rptZVolumeW"),
            .Colonne = {{QStringLiteral("Descrizione"), 150, Cella::Testo(&D::Descrizione)},
                        {QStringLiteral("Calcolo per..."), 150,
                         Cella::Voce(&D::CalcoloPer, mArrayCombo1::ListaOriginiFabbisognoAcs)},
                        {QStringLiteral("Tipo di attività"), 150,
                         [](const D& d) {
                             // The range is tested before the kind: an activity outside the list
                             // gives an empty cell whatever the kind, and the dashes need a listed
                             // activity together with a typed volume (kind 2).
                             if (!IndiceValido(d.TipoAttivita, int(mArrayCombo1::ListaAttivitaAcs().size())))
                                 return QString();
                             return d.CalcoloPer == 2 ? kTrattini
                                                      : mArrayCombo1::ListaAttivitaAcs().value(d.TipoAttivita);
                         }},
                        {QStringLiteral("Su/Nu"), 80,
                         [](const D& d) {
                             // One column serves two fields: the floor area for dwellings (kind 0)
                             // and the count for other activities (kind 1). A typed volume uses
                             // neither, hence the dashes.
                             if (d.CalcoloPer == 0)
                                 return Numero(d.SuperficieUtile);
                             return d.CalcoloPer == 1 ? Numero(d.NumeroLetti) : kTrattini;
                         }},
                        {QStringLiteral("Vw [l/G]"), 80, [](const D& d) { return Numero(d.Vw); }}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = [](D& d) { PaginaACSQhw::AzzeraRecord(d); }};
}

} // namespace

// --- Tables ---------------------------------------------------------------------------------

float frmACSQhw::CoefficienteAbitazioni(float su)
{
    // Litres per day for each square metre, in three ranges that nearly meet: the power law gives
    // about 1.796 at 50 m² against the fixed 1.8, and about 1.296 at 200 m² against 1.3. The
    // limits 50 and 200 belong to the lower range.
    if (su <= 50.0f)
        return 1.8f;
    // Worked in double and narrowed at the end. For 100 m² it gives about 1.525, that is a need of
    // about 152.5 l/G for one dwelling.
    if (su <= 200.0f)
        return static_cast<float>(4.514 * std::pow(static_cast<double>(su), -0.2356));
    return 1.3f;
}

// A position outside the 18 rows, such as -1 for no choice, gives 0 and not a read past the table.
float frmACSQhw::FabbisognoUnitarioAttivita(int tipoAttivita)
{
    // Schools and shops: the standard gives no need.
    if (!IndiceValido(tipoAttivita, 18) || tipoAttivita == 11 || tipoAttivita == 15)
        return 0.0f;
    return kAttivita[tipoAttivita].fabbisogno;
}

QString frmACSQhw::UnitaAttivita(int tipoAttivita)
{
    // Decoded as UTF-8 because some units hold characters outside ASCII, such as the one in m². No
    // activity gives an empty text, which leaves the label with its fixed part.
    return IndiceValido(tipoAttivita, 18) ? QString::fromUtf8(kAttivita[tipoAttivita].unita) : QString();
}

// suNu is the area of one dwelling for kind 0 and the count of units for kind 1; numU counts for
// kind 0 alone, and tipoAttivita for kind 1 alone. Other kinds return 0, so callers must not use
// the result for a typed volume.
float frmACSQhw::CalcoloVolume(int calcoloPer, float suNu, int numU, int tipoAttivita)
{
    float vw = 0.0f;
    // Three dwellings of 80 m²: the coefficient is about 1.6077, so 1.6077 x 80 x 3 is about
    // 385.8, returned as 386. For kind 1, activity 2 with 20 beds gives 60 x 20 = 1200.
    if (calcoloPer == 0)
        vw = CoefficienteAbitazioni(suNu) * suNu * static_cast<float>(numU);
    else if (calcoloPer == 1)
        vw = FabbisognoUnitarioAttivita(tipoAttivita) * suNu;
    // Rounded to whole litres once, after the product. Rounding the single dwelling first would
    // turn the example of 386 into 129 x 3 = 387.
    return mGlobal::Arrotonda(vw, 0);
}

// Rows are the appliance types and columns the versions. An empty result means that the table has
// no value for the pair, which callers must keep apart from an efficiency of 0.
std::optional<float> frmACSQhw::RendimentoProspetto31(int tipo, int versione)
{
    // The -1 marks a pair without a value: type 3 has two versions, so its third column must not
    // be returned as an efficiency.
    static constexpr float tabella[4][3] = {{0.45f, 0.77f, 0.80f}, {0.40f, 0.72f, 0.75f}, {0.75f, 0.75f, 0.75f},
                                            {0.70f, 0.90f, -1.0f}};
    // Type 2 has one efficiency for whatever version, so it is answered before the version is
    // tested and also works with no version chosen (-1).
    if (tipo == 2)
        return 0.75f;
    if (!IndiceValido(tipo, 4) || !IndiceValido(versione, 3) || tabella[tipo][versione] < 0.0f)
        return std::nullopt;
    return tabella[tipo][versione];
}

// --- Construction ---------------------------------------------------------------------------

frmACSQhw* CreaPaginaACSQhw(ContestoApplicazione& contesto, PaginaACSQhw& stato, QWidget* parent)
{
    // The Qt parent owns the page and deletes it; with a null parent that is up to the caller.
    return new frmACSQhw(contesto, stato, parent);
}

// Builds the page in a fixed order: the list handler needs the need panel, and the reactions and
// rules need the controls of both builders. The list is bound to the entries of the state passed
// in.
frmACSQhw::frmACSQhw(ContestoApplicazione& contesto, PaginaACSQhw& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, Descrizione())
{
    setObjectName(mPagine::ACSQhw);
    SchedaRibbon = 1;
    GruppoSpazioLavoro = 1;
    IndicePagina = 11;
    // Held up while the lists are filled and the reactions attached, so that signals sent during
    // construction neither write into the state nor report a change.
    caricamento_ = true;
    CostruisciCampi();
    CostruisciSottosistemi();
    CostruisciGriglia();
    ImpostaReazioni();
    ImpostaRegole();
    // One picker serves the three tables; the control set as its result target tells the answers
    // apart.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmACSQhw::Prospetto_RitornaRisultato);
    CompletaCostruzione();
    caricamento_ = false;
    // Ripristina: the sub-system fields as last confirmed, the entries as
    // the list holds them (PaginaInput::TieniConfermato).
    TieniConfermato(stato_, &PaginaACSQhw::Elementi);
    // Loaded before being confirmed: ZonaCaricata may reset a state without entries, and
    // Ripristina has to return to the values left by that reset, not to those before it.
    ZonaCaricata();
    RecordConfermato();
}

frmACSQhw::~frmACSQhw() = default;

// Builds the need panel: the description, the folding section with the volume and the OK and
// Ripristina buttons. It has to run before CostruisciGriglia, which hands this panel and its first
// field to the list handler.
void frmACSQhw::CostruisciCampi()
{
    GboxVw = new QWidget(Corpo());
    auto* lp = new QVBoxLayout(GboxVw);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(6);
    txtDescrizioneZVw = new QLineEdit;
    // Mostra relies on the same length of 64: an entry whose description already fills it cannot
    // be duplicated.
    txtDescrizioneZVw->setMaxLength(64);
    txtDescrizioneZVw->setMinimumWidth(kLarghezzaLista);
    lp->addWidget(Riga(GboxVw, QStringLiteral("Descrizione"), {txtDescrizioneZVw}));

    TabCalcoloVw = new SezioneComprimibile(QStringLiteral("Calcolo Volume acqua richiesta, Vw (UNI/TS 11300-2 5.2.1)"),
                                           GboxVw);
    auto* lv = new QVBoxLayout(TabCalcoloVw->Contenuto());
    lv->setContentsMargins(8, 4, 8, 4);
    lv->setSpacing(6);
    QWidget* c = TabCalcoloVw->Contenuto();
    cboACSCalcoloPer = NuovaLista(mArrayCombo1::ListaOriginiFabbisognoAcs());
    lv->addWidget(Riga(c, QStringLiteral("Calcolo per"), {cboACSCalcoloPer}));
    // Two alternative blocks, dwellings here and other activities below; MostraCalcoloPer shows at
    // most one of them.
    crnAbitazione = new QWidget(c);
    auto* la = new QVBoxLayout(crnAbitazione);
    la->setContentsMargins(0, 0, 0, 0);
    TxtACSSu = NuovoNumero();
    txtNumUnita = NuovoNumero(false);
    la->addWidget(Riga(crnAbitazione, QStringLiteral("Superficie utile  [m²]"), {TxtACSSu}));
    la->addWidget(Riga(crnAbitazione, QStringLiteral("Numero di unità immobiliari"), {txtNumUnita}));
    lv->addWidget(crnAbitazione);
    crnAlbergo = new QWidget(c);
    auto* lb = new QVBoxLayout(crnAlbergo);
    lb->setContentsMargins(0, 0, 0, 0);
    cboACSTipoAttivita = NuovaLista(mArrayCombo1::ListaAttivitaAcs());
    btnProspetto13 = PulsanteProspetto(this, QStringLiteral("Prospetto 13"));
    // Kept as a member, unlike the other row labels of this panel, because its text changes with
    // the activity.
    LblNu = Etichetta(kUnita);
    txtACSNumLetti = NuovoNumero();
    lb->addWidget(Riga(crnAlbergo, QStringLiteral("Tipo di attività"), {cboACSTipoAttivita, btnProspetto13}));
    lb->addWidget(Riga(crnAlbergo, LblNu, {txtACSNumLetti}));
    lv->addWidget(crnAlbergo);
    crnACSVolume = new QWidget(c);
    auto* lw = new QVBoxLayout(crnACSVolume);
    lw->setContentsMargins(0, 0, 0, 0);
    txtACSVw = NuovoNumero();
    lw->addWidget(Riga(crnACSVolume, QStringLiteral("Volume dell'acqua richiesta [l/G]"), {txtACSVw}));
    lv->addWidget(crnACSVolume);
    lp->addWidget(TabCalcoloVw);
    AggiungiAlCorpo(GboxVw);
    crnPulsanti()->btnSalva->setText(QStringLiteral("OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("Ripristina"));
    // The need entry's buttons sit under its panel, above the sub-systems.
    if (auto* l = qobject_cast<QVBoxLayout*>(crnPulsanti()->parentWidget()->layout()))
        l->removeWidget(crnPulsanti());
    // A widget sits in one layout at a time, so the bar has been taken out of its old one first.
    // Adding it here also makes GboxVw its parent: hiding or disabling the need panel now does the
    // same to its buttons.
    lp->addWidget(crnPulsanti());
}

// Builds the four sub-system sections, then names the controls of the whole page. Nothing is shown
// or hidden here; MostraSottosistemi does that from the state.
void frmACSQhw::CostruisciSottosistemi()
{
    // Gives the new section a vertical layout at once, which the layout helper below relies on:
    // for a section without one it would return null.
    const auto sezione = [this](const QString& titolo) {
        auto* s = AggiungiSezione(titolo);
        auto* l = new QVBoxLayout(s->Contenuto());
        l->setContentsMargins(8, 4, 8, 4);
        l->setSpacing(6);
        s->setToolTip(QStringLiteral("Fare click per attivare/disattivare il contenuto"));
        return s;
    };
    const auto layout = [](SezioneComprimibile* s) { return qobject_cast<QVBoxLayout*>(s->Contenuto()->layout()); };

    tabErogazione = sezione(QStringLiteral("Calcolo rendimento di erogazione (UNI/TS 11300-2 6.9.1)"));
    cboACSOrigineDatiEtaEr = NuovaLista(mArrayCombo1::ListaOriginiErogazioneAcs());
    txtACSEtaErog = NuovoNumero();
    layout(tabErogazione)->addWidget(Riga(tabErogazione->Contenuto(), QStringLiteral("Origine dei dati"),
                                          {cboACSOrigineDatiEtaEr}));
    layout(tabErogazione)->addWidget(Riga(tabErogazione->Contenuto(), QStringLiteral("Rendimento di erogazione"),
                                          {txtACSEtaErog}));

    TabGeneratore = sezione(QStringLiteral("Calcolo rendimento di generazione (UNI/TS 11300-2 6.9.6)"));
    QWidget* g = TabGeneratore->Contenuto();
    chkGeneratore = new QCheckBox(QStringLiteral("Produzione di acqua calda sanitaria realizzata con scaldaacqua "
                                                 "autonomi (UNI/TS 11300-2:2008 6.9.6)"),
                                  g);
    cboOrigineDatiGn = NuovaLista(mArrayCombo::ListaOriginiRendimentoGeneratoreAcs());
    cboTipoApparecchio = NuovaLista(mArrayCombo::ListaTipiApparecchioAcs());
    // Left empty here because the versions depend on the appliance type; MostraSottosistemi fills
    // the list from the state.
    cboVersione = NuovaLista();
    btnProspetto31 = PulsanteProspetto(this, QStringLiteral("Prospetto 31"));
    // A member because MostraSottosistemi changes its wording: an efficiency from the table
    // includes a possible storage, a typed one does not say so.
    lblEtaGn = Etichetta(QStringLiteral("Rendimento di generazione"));
    txtACSEtaGn = NuovoNumero();
    layout(TabGeneratore)->addWidget(chkGeneratore);
    layout(TabGeneratore)->addWidget(Riga(g, QStringLiteral("Origine dei dati"), {cboOrigineDatiGn}));
    layout(TabGeneratore)->addWidget(Riga(g, QStringLiteral("Tipo di apparecchio"), {cboTipoApparecchio, btnProspetto31}));
    layout(TabGeneratore)->addWidget(Riga(g, QStringLiteral("Versione"), {cboVersione}));
    layout(TabGeneratore)->addWidget(Riga(g, lblEtaGn, {txtACSEtaGn}));

    TabDistribuzione = sezione(QStringLiteral("Calcolo rendimento di distribuzione (UNI/TS 11300-2 6.9.2)"));
    QWidget* d = TabDistribuzione->Contenuto();
    cboACSOrigineDatiDistribuzione = NuovaLista(mArrayCombo1::ListaOriginiDistribuzioneAcs());
    layout(TabDistribuzione)->addWidget(Riga(d, QStringLiteral("Origine dei dati"), {cboACSOrigineDatiDistribuzione}));
    txtEtaD = NuovoNumero();
    // The row itself is kept, so that label and box are hidden together when the distribution is
    // worked out by the table's method.
    crnEtaD = Riga(d, QStringLiteral("Rendimento di distribuzione"), {txtEtaD});
    layout(TabDistribuzione)->addWidget(crnEtaD);
    crnACSDistrSenzaRicircolo = new QWidget(d);
    auto* ls = new QVBoxLayout(crnACSDistrSenzaRicircolo);
    ls->setContentsMargins(0, 0, 0, 0);
    cboTipologiaSistema = NuovaLista(mArrayCombo1::ListaSistemiDistribuzioneAcs());
    // Number boxes: a letter is refused as typed, never taken and then
    // dropped by the save.
    txtACSCoefficientePerdita = CampiImpianto::NuovoNumero();
    btnProspetto30 = PulsanteProspetto(this, QStringLiteral("Prospetto 30"));
    txtACSCoefficienteRecupero = CampiImpianto::NuovoNumero();
    ls->addWidget(Riga(crnACSDistrSenzaRicircolo, QStringLiteral("Tipologia del sistema"), {cboTipologiaSistema}));
    ls->addWidget(Riga(crnACSDistrSenzaRicircolo, QStringLiteral("Coefficiente di perdita"),
                       {txtACSCoefficientePerdita, btnProspetto30}));
    ls->addWidget(Riga(crnACSDistrSenzaRicircolo, QStringLiteral("Coefficiente di recupero "),
                       {txtACSCoefficienteRecupero}));
    layout(TabDistribuzione)->addWidget(crnACSDistrSenzaRicircolo);

    TabAccumulo = sezione(QStringLiteral("Calcolo perdite di accumulo (UNI/TS 11300-2 6.9.3)"));
    QWidget* a = TabAccumulo->Contenuto();
    chkAccumulo = new QCheckBox(QStringLiteral("Rendimento di accumulo non compreso nel rendimento di generazione"), a);
    cboACSOrigineDatiAccumulo = NuovaLista(mArrayCombo1::ListaOriginiAccumuloAcs());
    txtACSQAcc = NuovoNumero();
    chkAmbienteRisc = new QCheckBox(QStringLiteral("Accumulatore installato in ambiente non riscaldato"), a);
    layout(TabAccumulo)->addWidget(chkAccumulo);
    layout(TabAccumulo)->addWidget(Riga(a, QStringLiteral("Origine dei dati"), {cboACSOrigineDatiAccumulo}));
    layout(TabAccumulo)->addWidget(Riga(a, QStringLiteral("Perdite di accumulo orarie [W/h]"), {txtACSQAcc}));
    layout(TabAccumulo)->addWidget(chkAmbienteRisc);

    // Includes the controls made by CostruisciCampi, so that method must have run: a pointer still
    // null here would be used by the loop below. A control added to the page needs its own row to
    // get a name.
    const std::pair<QWidget*, const char*> nomi[] = {
        {GboxVw, "GboxVw"}, {txtDescrizioneZVw, "txtDescrizioneZVw"}, {TabCalcoloVw, "TabCalcoloVw"},
        {cboACSCalcoloPer, "cboACSCalcoloPer"}, {crnAbitazione, "crnAbitazione"}, {TxtACSSu, "TxtACSSu"},
        {txtNumUnita, "txtNumUnita"}, {crnAlbergo, "crnAlbergo"}, {cboACSTipoAttivita, "cboACSTipoAttivita"},
        {btnProspetto13, "btnProspetto13"}, {LblNu, "LblNu"}, {txtACSNumLetti, "txtACSNumLetti"},
        {crnACSVolume, "crnACSVolume"}, {txtACSVw, "txtACSVw"}, {tabErogazione, "tabErogazione"},
        {cboACSOrigineDatiEtaEr, "cboACSOrigineDatiEtaEr"}, {txtACSEtaErog, "txtACSEtaErog"},
        {TabGeneratore, "TabGeneratore"}, {chkGeneratore, "chkGeneratore"}, {cboOrigineDatiGn, "cboOrigineDatiGn"},
        {cboTipoApparecchio, "cboTipoApparecchio"}, {cboVersione, "cboVersione"}, {btnProspetto31, "btnProspetto31"},
        {lblEtaGn, "lblEtaGn"}, {txtACSEtaGn, "txtACSEtaGn"}, {TabDistribuzione, "TabDistribuzione"},
        {cboACSOrigineDatiDistribuzione, "cboACSOrigineDatiDistribuzione"}, {crnEtaD, "crnEtaD"},
        {txtEtaD, "txtEtaD"}, {crnACSDistrSenzaRicircolo, "crnACSDistrSenzaRicircolo"},
        {cboTipologiaSistema, "cboTipologiaSistema"}, {txtACSCoefficientePerdita, "txtACSCoefficientePerdita"},
        {btnProspetto30, "btnProspetto30"}, {txtACSCoefficienteRecupero, "txtACSCoefficienteRecupero"},
        {TabAccumulo, "TabAccumulo"}, {chkAccumulo, "chkAccumulo"},
        {cboACSOrigineDatiAccumulo, "cboACSOrigineDatiAccumulo"}, {txtACSQAcc, "txtACSQAcc"},
        {chkAmbienteRisc, "chkAmbienteRisc"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));
}

// Binds the grid, the need panel and the stored entries together through the list handler, which
// calls back into this page to load, clear, check and store an entry.
void frmACSQhw::CostruisciGriglia()
{
    crnGriglia = new QWidget(this);
    crnGriglia->setObjectName(QStringLiteral("crnGriglia"));
    rptZVolumeW = elenco_.CostruisciGrigliaInCima(*this, crnGriglia);
    btnGrid = elenco_.Attivita();
    gestore_ = elenco_.Collega(
        *this, {.Pannello = GboxVw, .PrimoCampo = txtDescrizioneZVw,
                .Carica =
                    [this](int r) {
                        // A row outside the entries, such as -1 for no focus, leaves the panel as
                        // it is.
                        if (r >= 0 && r < int(stato_.Elementi.size()))
                            Mostra(stato_.Elementi[std::size_t(r)]);
                    },
                .Azzera = [this] { PulisciDettaglio(); }, .Memorizza = [this](int r) { MemorizzaZonaVw(r); },
                .Applica =
                    [this] {
                        // The fields of every kind are listed together: each rule accepts its
                        // field when the chosen kind does not use it, so no list per kind is
                        // needed. The sub-system fields are absent; Apply checks them.
                        return Verificatore().Verifica({txtDescrizioneZVw, cboACSCalcoloPer, cboACSTipoAttivita,
                                                        txtACSNumLetti, txtNumUnita, TxtACSSu, txtACSVw});
                    },
                .TestoElimina = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina l'elemento "
                                               "selezionato. Continuare?"),
                .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione azzera tutte le zone "
                                              "inserite. Continuare?"),
                .Salva = [this] { PBSalva_Click(); }, .Ripristina = [this] { PBRipristina_Click(); }});
    // The list's commands change the entries without passing through a box, so the change is
    // reported from here.
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int) { Modificato(); });
}

// Reports a change to the program, unless the page is filling its own boxes or no listener has
// been set; calling an empty std::function would throw.
void frmACSQhw::Modificato()
{
    if (!caricamento_ && SegnalaModifica)
        SegnalaModifica();
}

// --- Reactions ------------------------------------------------------------------------------

void frmACSQhw::ImpostaReazioni()
{
    // A calculated kind locks the volume box: it shows at once the volume
    // the save will write, not a volume typed before (an entry being shown
    // brings its own).
    cboACSCalcoloPer->ImpostaReazione([this](int i) {
        // The rows follow the kind during loading too; the volume is worked out again after a
        // change made by the user or by a table pick.
        MostraCalcoloPer(i);
        if (!caricamento_)
            AggiornaVw();
    });
    cboACSTipoAttivita->ImpostaReazione([this](int i) {
        // With no activity chosen the unit is empty and the label falls back to its fixed part.
        LblNu->setText(QString(kUnita + QStringLiteral(" ") + UnitaAttivita(i)));
    });
    connect(btnProspetto13, &QToolButton::clicked, this, &frmACSQhw::btnProspetto13_Click);
    connect(btnProspetto30, &QToolButton::clicked, this, &frmACSQhw::btnProspetto30_Click);
    connect(btnProspetto31, &QToolButton::clicked, this, &frmACSQhw::btnProspetto31_Click);

    // The sub-system choices go through the page state's reactions; the
    // fields are then shown again from the state.
    const auto scelta = [this](ComboScelta* c, std::function<void(int)> reazione) {
        // Common path of the sub-system lists: the state changes first, then the whole block is
        // drawn from it, because one choice can alter or lock other fields. The early return also
        // stops the loop, since MostraSottosistemi sets these same lists with caricamento_ raised.
        c->ImpostaReazione([this, reazione = std::move(reazione)](int i) {
            if (caricamento_)
                return;
            reazione(i);
            MostraSottosistemi();
            Modificato();
        });
    };
    scelta(cboACSOrigineDatiEtaEr, [this](int i) { stato_.CambiaOrigineEtaEr(i); });
    scelta(cboOrigineDatiGn, [this](int i) { stato_.CambiaOrigineGn(i); });
    scelta(cboTipoApparecchio, [this](int i) { stato_.CambiaTipoApparecchio(i); });
    // Stored as it is, with no dependent field touched. The efficiency for the new version is put
    // in its box by the rule of this list.
    scelta(cboVersione, [this](int i) { stato_.Versione = i; });
    scelta(cboACSOrigineDatiDistribuzione, [this](int i) { stato_.OrigineDistribuzione = i; });
    scelta(cboTipologiaSistema, [this](int i) { stato_.CambiaTipologiaSistema(i); });
    scelta(cboACSOrigineDatiAccumulo, [this](int i) { stato_.OrigineAccumulo = i; });
    // The check boxes follow the same path as the lists: state, redraw, report.
    const auto casella = [this](QCheckBox* c, std::function<void(bool)> reazione) {
        connect(c, &QCheckBox::toggled, this, [this, reazione = std::move(reazione)](bool v) {
            if (caricamento_)
                return;
            reazione(v);
            MostraSottosistemi();
            Modificato();
        });
    };
    casella(chkGeneratore, [this](bool v) { stato_.CambiaGeneratore(v); });
    casella(chkAccumulo, [this](bool v) { stato_.Accumulo = v; });
    casella(chkAmbienteRisc, [this](bool v) { stato_.AmbienteNonRiscaldato = v; });
    // Ties a number box to its field in the state through a pointer to member. The state follows
    // the typing, but nothing is drawn again here, so the text and the cursor stay as the user
    // left them.
    const auto numero = [this](QLineEdit* c, CampoNumero PaginaACSQhw::*campo) {
        connect(c, &QLineEdit::textChanged, this, [this, c, campo] {
            if (caricamento_)
                return;
            stato_.*campo = CampiNumerici::DaTestoUtente(c->text());
        });
    };
    numero(txtACSEtaErog, &PaginaACSQhw::EtaErog);
    numero(txtACSEtaGn, &PaginaACSQhw::EtaGn);
    numero(txtEtaD, &PaginaACSQhw::EtaD);
    numero(txtACSCoefficientePerdita, &PaginaACSQhw::CoefficientePerdita);
    numero(txtACSCoefficienteRecupero, &PaginaACSQhw::CoefficienteRecupero);
    numero(txtACSQAcc, &PaginaACSQhw::QAcc);
}

// Positions: 0 dwellings, 1 other activities, 2 a typed volume. With no choice (-1) both blocks
// are hidden and the volume box stays open, as for 2.
void frmACSQhw::MostraCalcoloPer(int indice)
{
    crnAbitazione->setVisible(indice == 0);
    crnAlbergo->setVisible(indice == 1);
    txtACSVw->setEnabled(indice != 0 && indice != 1);
}

// Shows the volume that MemorizzaZonaVw would store for the figures in the boxes. For a typed
// volume, or with no kind chosen, it changes nothing, so it can be called after any check.
void frmACSQhw::AggiornaVw()
{
    // base is the box the volume depends on; null means that the volume is not calculated.
    const int per = cboACSCalcoloPer->currentIndex();
    // Until the area or the count it is calculated from is typed the volume
    // is not known: an empty box, never a volume of 0.
    const QLineEdit* base = per == 0 ? TxtACSSu : per == 1 ? txtACSNumLetti : nullptr;
    if (base && base->text().trimmed().isEmpty()) {
        txtACSVw->clear();
        return;
    }
    // The dwelling count is rounded to a whole number first, as in the store, so that the shown
    // and the stored volume agree.
    if (per == 0)
        txtACSVw->setText(Numero(CalcoloVolume(0, Leggi(TxtACSSu), mGlobal::ArrotondaIntero(Leggi(txtNumUnita)),
                                               cboACSTipoAttivita->currentIndex())));
    else if (per == 1)
        txtACSVw->setText(Numero(CalcoloVolume(1, Leggi(txtACSNumLetti), 1, cboACSTipoAttivita->currentIndex())));
}

// Draws the sub-system sections from stato_: values, what is enabled and what is visible. It reads
// the state and does not write it, so it may be called after any change there.
void frmACSQhw::MostraSottosistemi()
{
    // The earlier value is put back at the end instead of false, so a caller that is itself
    // loading keeps its guard after this call.
    const bool prima = caricamento_;
    caricamento_ = true;
    const PaginaACSQhw& s = stato_;
    cboACSOrigineDatiEtaEr->setCurrentIndex(Indice(s.OrigineEtaEr, cboACSOrigineDatiEtaEr->count()));
    // An efficiency of 0 is refused by its check: one stored is not known.
    ImpostaCampo(txtACSEtaErog, s.EtaErog && *s.EtaErog == 0.0 ? CampoNumero() : s.EtaErog,
                 s.OrigineEtaEr == 0 ? "0.00" : nullptr);
    // Origin 0 locks the efficiency and shows it with two decimals; any other origin leaves it to
    // the user.
    txtACSEtaErog->setEnabled(s.OrigineEtaEr != 0);

    chkGeneratore->setChecked(s.Generatore);
    cboOrigineDatiGn->setCurrentIndex(Indice(s.OrigineGn, cboOrigineDatiGn->count()));
    cboTipoApparecchio->setCurrentIndex(Indice(s.TipoApparecchio, cboTipoApparecchio->count()));
    // The versions belong to the current appliance type, so the list must be brought up to date
    // before the stored position is selected in it.
    const QStringList versioni = s.VersioniApparecchio();
    QStringList attuali;
    for (int i = 0; i < cboVersione->count(); ++i)
        attuali << cboVersione->itemText(i);
    // Refilled when the texts differ, not at each redraw. A type without versions leaves the old
    // items in place; the selection below is still limited to the items present.
    if (!versioni.isEmpty() && versioni != attuali)
        cboVersione->Riempi(versioni);
    cboVersione->setCurrentIndex(Indice(s.Versione, cboVersione->count()));
    ImpostaCampo(txtACSEtaGn, s.EtaGn);
    // Origin 0 takes the efficiency from the table: type, version and table button are open and
    // the box is locked. Origin 1 reverses this. The version is also locked for type 2, whose
    // efficiency does not depend on it.
    const bool tabella = s.OrigineGn == 0;
    cboOrigineDatiGn->setEnabled(s.Generatore);
    cboTipoApparecchio->setEnabled(s.Generatore && tabella);
    btnProspetto31->setEnabled(s.Generatore && tabella);
    cboVersione->setEnabled(s.Generatore && tabella && s.TipoApparecchio != 2);
    txtACSEtaGn->setEnabled(s.Generatore && s.OrigineGn == 1);
    lblEtaGn->setText(tabella ? QStringLiteral("Rendimento di generazione (compreso di eventuale accumulo)")
                              : QStringLiteral("Rendimento di generazione"));

    cboACSOrigineDatiDistribuzione->setCurrentIndex(
        Indice(s.OrigineDistribuzione, cboACSOrigineDatiDistribuzione->count()));
    // The typed efficiency (1) and the table's method (0) exclude each other; with no origin
    // chosen both blocks are hidden.
    crnEtaD->setVisible(s.OrigineDistribuzione == 1);
    crnACSDistrSenzaRicircolo->setVisible(s.OrigineDistribuzione == 0);
    ImpostaCampo(txtEtaD, s.EtaD);
    cboTipologiaSistema->setCurrentIndex(Indice(s.TipologiaSistema, cboTipologiaSistema->count()));
    ImpostaCampo(txtACSCoefficientePerdita, s.CoefficientePerdita);
    ImpostaCampo(txtACSCoefficienteRecupero, s.CoefficienteRecupero);

    chkAccumulo->setChecked(s.Accumulo);
    cboACSOrigineDatiAccumulo->setCurrentIndex(Indice(s.OrigineAccumulo, cboACSOrigineDatiAccumulo->count()));
    ImpostaCampo(txtACSQAcc, s.QAcc);
    chkAmbienteRisc->setChecked(s.AmbienteNonRiscaldato);
    // The casts give the braced list a single element type, without which the loop does not
    // compile. The check box that controls these three stays enabled, or storage could not be
    // switched on again.
    for (QWidget* w : {static_cast<QWidget*>(cboACSOrigineDatiAccumulo), static_cast<QWidget*>(txtACSQAcc),
                       static_cast<QWidget*>(chkAmbienteRisc)})
        w->setEnabled(s.Accumulo);

    // Autonomous heaters bring their own distribution; a separate storage
    // only with a typed generation efficiency.
    TabDistribuzione->setVisible(s.Generatore);
    TabAccumulo->setVisible(s.Generatore && s.OrigineGn == 1);
    // Lowered after the last box has been set: a reaction running earlier would write half-drawn
    // values back into the state.
    caricamento_ = prima;
}

// Copies the number boxes into the state. Text set while caricamento_ is up skips the boxes' own
// reactions, so this pass brings the state in line before the section is written or a calculation
// starts. Lists and check boxes are left out, since their reactions have already stored them.
void frmACSQhw::ScriviStato()
{
    stato_.EtaErog = CampiNumerici::DaTestoUtente(txtACSEtaErog->text());
    stato_.EtaGn = CampiNumerici::DaTestoUtente(txtACSEtaGn->text());
    stato_.EtaD = CampiNumerici::DaTestoUtente(txtEtaD->text());
    stato_.CoefficientePerdita = CampiNumerici::DaTestoUtente(txtACSCoefficientePerdita->text());
    stato_.CoefficienteRecupero = CampiNumerici::DaTestoUtente(txtACSCoefficienteRecupero->text());
    stato_.QAcc = CampiNumerici::DaTestoUtente(txtACSQAcc->text());
}

// --- Checks ---------------------------------------------------------------------------------

void frmACSQhw::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    // A need field refused in a folded Vw section opens it first; a valid
    // one refreshes the shown Vw.
    const auto bisogno = [this](std::function<EsitoCampo()> regola) {
        // Wraps a rule of the need panel; the rule is moved into the closure, so it lives as long
        // as the checker keeps it.
        return [this, regola = std::move(regola)] {
            EsitoCampo e = regola();
            if (!e.Valido && TabCalcoloVw->Compressa())
                TabCalcoloVw->ImpostaCompressa(false);
            if (e.Valido)
                AggiornaVw();
            return e;
        };
    };
    // Accepts values above 0 up to the given maximum, the maximum included. A 0 is answered as a
    // missing value, not as one out of range.
    const auto intervallo = [](CasellaNumerica* c, float massimo) {
        const float x = static_cast<float>(c->RealNumber());
        if (x == 0.0f)
            return EsitoCampo::Standard(1);
        if (x < 0.0f || x > massimo)
            return EsitoCampo::Standard(2);
        return EsitoCampo::Ok();
    };
    v.Regola(txtDescrizioneZVw, [this] {
        return txtDescrizioneZVw->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(cboACSCalcoloPer, bisogno([this] {
                 return cboACSCalcoloPer->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
             }));
    v.Regola(cboACSTipoAttivita, bisogno([this] {
                 // The activity matters for kind 1 alone; for the other kinds an empty choice must
                 // not block the save.
                 if (cboACSCalcoloPer->currentIndex() != 1)
                     return EsitoCampo::Ok();
                 return cboACSTipoAttivita->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
             }));
    v.Regola(txtACSNumLetti, bisogno([this, intervallo] {
                 return cboACSCalcoloPer->currentIndex() == 1 ? intervallo(txtACSNumLetti, 999999.0f)
                                                              : EsitoCampo::Ok();
             }));
    v.Regola(txtACSVw, bisogno([this, intervallo] {
                 return cboACSCalcoloPer->currentIndex() == 2 ? intervallo(txtACSVw, 9999999.0f) : EsitoCampo::Ok();
             }));
    v.Regola(TxtACSSu, bisogno([this, intervallo] {
                 return cboACSCalcoloPer->currentIndex() == 0 ? intervallo(TxtACSSu, 99999.0f) : EsitoCampo::Ok();
             }));
    // The project file holds the count in 16 bits: a larger count would come
    // back as another number, so it is refused here.
    v.Regola(txtNumUnita, bisogno([this, intervallo] {
                 if (cboACSCalcoloPer->currentIndex() != 0)
                     return EsitoCampo::Ok();
                 if (mGlobal::ArrotondaIntero(Leggi(txtNumUnita)) > kMassimoUnita)
                     return EsitoCampo::Standard(2);
                 return intervallo(txtNumUnita, float(kMassimoUnita));
             }));

    // An efficiency: above 0, at most 1, kept to three decimals.
    const auto rendimento = [](CasellaNumerica* c) {
        EsitoCampo e;
        const float x = static_cast<float>(c->RealNumber());
        if (x == 0.0f)
            return EsitoCampo::Standard(1);
        // Tested before rounding: 1.0004 is refused, not rounded down to 1.
        if (x < 0.0f || x > 1.0f)
            return EsitoCampo::Standard(2);
        // The rounded number replaces the typed one in the box, halves going to the even digit:
        // 0.8125 becomes 0.812. For the boxes tied to the state, the changed text carries the
        // rounded value there.
        c->setText(Numero(mGlobal::ArrotondaBancario(static_cast<double>(x), 3)));
        return e;
    };
    // Puts the table's efficiency in the generation box. With no type it writes 0, which the
    // efficiency rule then answers as missing; for a type and version without a table value the
    // box keeps its text.
    const auto prospetto31 = [this] {
        const int tipo = cboTipoApparecchio->currentIndex();
        if (tipo < 0) {
            txtACSEtaGn->setText(QStringLiteral("0"));
        } else if (const auto eta = RendimentoProspetto31(tipo, cboVersione->currentIndex())) {
            txtACSEtaGn->setText(Numero(*eta));
        }
    };
    v.Regola(cboACSOrigineDatiEtaEr, [this] {
        return cboACSOrigineDatiEtaEr->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(txtACSEtaErog, [this, rendimento] { return rendimento(txtACSEtaErog); });
    v.Regola(cboOrigineDatiGn, [this] {
        return cboOrigineDatiGn->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(cboTipoApparecchio, [this, prospetto31] {
        if (cboOrigineDatiGn->currentIndex() == 0 && cboTipoApparecchio->currentIndex() < 0)
            return EsitoCampo::Standard(1);
        prospetto31();
        return EsitoCampo::Ok();
    });
    // A version is asked for when the efficiency comes from the table, except for type 2, which
    // has the same efficiency for all versions.
    v.Regola(cboVersione, [this, prospetto31] {
        if (cboOrigineDatiGn->currentIndex() == 0 && cboTipoApparecchio->currentIndex() != 2
            && cboVersione->currentIndex() < 0)
            return EsitoCampo::Standard(1);
        prospetto31();
        return EsitoCampo::Ok();
    });
    // Without autonomous heaters the generation efficiency is not used, so whatever the box holds
    // is accepted.
    v.Regola(txtACSEtaGn, [this, rendimento] {
        return chkGeneratore->isChecked() ? rendimento(txtACSEtaGn) : EsitoCampo::Ok();
    });
    v.Regola(cboACSOrigineDatiAccumulo, [this] {
        return cboACSOrigineDatiAccumulo->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    // Checked under the same condition that shows the storage section: heaters present and a typed
    // generation efficiency (origin 1). The halves rule makes 1250.5 into 1250 and 1251.5 into
    // 1252.
    v.Regola(txtACSQAcc, [this] {
        if (!chkGeneratore->isChecked() || cboOrigineDatiGn->currentIndex() != 1)
            return EsitoCampo::Ok();
        const float x = static_cast<float>(txtACSQAcc->RealNumber());
        if (x == 0.0f)
            return EsitoCampo::Standard(1);
        if (x < 0.0f || x > 9999999.0f)
            return EsitoCampo::Standard(2);
        // Whole watt-hours, halves to the even neighbour.
        txtACSQAcc->setText(Numero(mGlobal::ArrotondaBancario(static_cast<double>(x), 0)));
        return EsitoCampo::Ok();
    });
    v.Regola(cboACSOrigineDatiDistribuzione, [this] {
        if (!chkGeneratore->isChecked())
            return EsitoCampo::Ok();
        return cboACSOrigineDatiDistribuzione->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    // Skipped for the table's method (0). With no origin chosen the rule still applies, as does
    // the one for the system type below.
    v.Regola(txtEtaD, [this, rendimento] {
        if (!chkGeneratore->isChecked() || cboACSOrigineDatiDistribuzione->currentIndex() == 0)
            return EsitoCampo::Ok();
        return rendimento(txtEtaD);
    });
    v.Regola(cboTipologiaSistema, [this] {
        if (!chkGeneratore->isChecked() || cboACSOrigineDatiDistribuzione->currentIndex() == 1)
            return EsitoCampo::Ok();
        return cboTipologiaSistema->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    // A coefficient of the table's method left empty is no 0: it is asked for.
    // The recovery coefficient is the share of the losses the heated space
    // regains: from 0 (none) to 1 (all).
    for (CasellaNumerica* c : {txtACSCoefficientePerdita, txtACSCoefficienteRecupero})
        v.Regola(c, [this, c] {
            if (!chkGeneratore->isChecked() || cboACSOrigineDatiDistribuzione->currentIndex() != 0)
                return EsitoCampo::Ok();
            if (c->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            if (c == txtACSCoefficienteRecupero) {
                const float x = static_cast<float>(c->RealNumber());
                // Written as a negated range so that a value that is not a number, for which both
                // comparisons are false, is refused too. The loss coefficient has no range here;
                // it must just not be empty.
                if (!c->TestoNumerico() || !(x >= 0.0f && x <= 1.0f))
                    return EsitoCampo::Standard(2);
            }
            return EsitoCampo::Ok();
        });
}

// Checks the sub-system fields and copies them into the state. The need entries are not checked
// here; they pass their own check when they are stored.
bool frmACSQhw::Apply()
{
    // Type and version are listed ahead of the generation efficiency because their rules write
    // that box from the table.
    const bool ok = Verificatore().Verifica({txtACSEtaErog, cboOrigineDatiGn, cboTipoApparecchio, cboVersione,
                                             txtACSEtaGn, cboACSOrigineDatiDistribuzione, cboTipologiaSistema,
                                             txtACSCoefficientePerdita, txtACSCoefficienteRecupero, txtEtaD,
                                             cboACSOrigineDatiAccumulo, txtACSQAcc});
    // Done after the check, whose rules may have rounded or filled the boxes, and done even when a
    // field is refused: the result tells whether the values passed, not whether they were kept.
    ScriviStato();
    return ok;
}

// --- Need entries ---------------------------------------------------------------------------

void frmACSQhw::Mostra(const DatiFabbisognoACS& d)
{
    const bool prima = caricamento_;
    caricamento_ = true;
    Verificatore().Sospendi(true);
    txtDescrizioneZVw->setText(d.Descrizione);
    // A kind or an activity outside its list (only from a file) shows no choice.
    cboACSCalcoloPer->setCurrentIndex(Indice(d.CalcoloPer, cboACSCalcoloPer->count()));
    // Called outright, so the right rows are shown even when the kind is the same as in the entry
    // shown before.
    MostraCalcoloPer(cboACSCalcoloPer->currentIndex());
    // A count, an area or a volume of 0 is none typed (the checks refuse
    // 0 in each): the box stays empty.
    const auto oVuoto = [](float v) { return v != 0.0f ? Numero(v) : QString(); };
    txtACSNumLetti->setText(oVuoto(d.NumeroLetti));
    TxtACSSu->setText(oVuoto(d.SuperficieUtile));
    txtNumUnita->setText(d.NumeroUnita != 0 ? QString::number(d.NumeroUnita) : QString());
    cboACSTipoAttivita->setCurrentIndex(Indice(d.TipoAttivita, cboACSTipoAttivita->count()));
    txtACSVw->setText(oVuoto(d.Vw));
    // Under procedure "2" the button follows the state of the bar itself. Otherwise an entry can
    // be duplicated when it has a description shorter than the 64 characters the box allows.
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica,
                              Contesto().CodiceProcedura == QLatin1String("2")
                                  ? btnGrid->isEnabled()
                                  : !d.Descrizione.isEmpty() && d.Descrizione.size() != 64);
    Verificatore().Sospendi(false);
    caricamento_ = prima;
}

// Shows a freshly reset record that belongs to no row, so the panel gets the same starting values
// as a new entry and the stored entries stay untouched.
void frmACSQhw::PulisciDettaglio()
{
    DatiFabbisognoACS vuoto;
    PaginaACSQhw::AzzeraRecord(vuoto);
    Mostra(vuoto);
}

// Writes the panel into entry r and works the volume out again for the calculated kinds, so the
// stored volume matches the stored figures even if the box was not refreshed.
void frmACSQhw::MemorizzaZonaVw(int r)
{
    // Must succeed before the entry is indexed below; when it fails nothing is stored and no
    // change is reported.
    if (!elenco_->Assicura(r))
        return;
    DatiFabbisognoACS& d = stato_.Elementi[std::size_t(r)];
    d.Descrizione = txtDescrizioneZVw->text();
    // The figures the kind does not use (hidden boxes) keep what the record
    // held: an OK with nothing typed changes no stored value, and none of
    // them enters the volume of another kind. A kind chosen anew takes them
    // from their boxes: its question named them, and its "Sì" emptied them.
    const bool altroTipo = d.CalcoloPer != cboACSCalcoloPer->currentIndex();
    // The old kind is compared just above, before this line overwrites it; swapping the two would
    // make altroTipo false for good.
    d.CalcoloPer = cboACSCalcoloPer->currentIndex();
    const auto abitazioni = [&] {
        d.SuperficieUtile = Leggi(TxtACSSu);
        // Held in 32 bits: the checked range (up to 32767) never wraps.
        d.NumeroUnita = mGlobal::ArrotondaIntero(Leggi(txtNumUnita));
    };
    const auto letti = [&] { d.NumeroLetti = Leggi(txtACSNumLetti); };
    // An entry that stays a dwelling refreshes its area and its number of units; a new kind takes
    // the figures of both blocks from the boxes, hidden ones included.
    if (d.CalcoloPer == 0 || altroTipo)
        abitazioni();
    if (d.CalcoloPer == 1 || altroTipo)
        letti();
    // Calculated from the record's own fields, not from the boxes, so that volume and figures in
    // the entry cannot differ.
    if (d.CalcoloPer == 0) {
        d.TipoAttivita = cboACSTipoAttivita->currentIndex();
        txtACSVw->setText(Numero(CalcoloVolume(0, d.SuperficieUtile, d.NumeroUnita, d.TipoAttivita)));
    } else if (d.CalcoloPer == 1) {
        d.TipoAttivita = cboACSTipoAttivita->currentIndex();
        txtACSVw->setText(Numero(CalcoloVolume(1, d.NumeroLetti, 1, d.TipoAttivita)));
    } else {
        // A typed volume has no activity; -1 makes the list show no choice when the entry is
        // loaded again.
        d.TipoAttivita = -1;
    }
    // One reading serves the three kinds: for the calculated ones the box has just been set, for
    // the others it holds what the user typed.
    d.Vw = Leggi(txtACSVw);
    Modificato();
}

// --- Shared members -------------------------------------------------------------------------

void frmACSQhw::ResetForm()
{
    TabCalcoloVw->ImpostaCompressa(false);
    stato_.ResetForm();
    gestore_->AzzeraElenco();
    MostraSottosistemi();
}

// Stores the focused entry through the list handler and returns false when it does not accept it;
// the confirmed record then stays as it was, so Ripristina still goes back to the previous one.
bool frmACSQhw::PBSalva_Click()
{
    if (!gestore_->Salva())
        return false;
    // The sub-system fields as OK took them are the page's record too.
    RecordConfermato();
    return true;
}

void frmACSQhw::PBRipristina_Click()
{
    // The sub-system fields as last confirmed; the list's entries as OK and
    // the list's commands left them.
    RimettiConfermato();
    // Putting the confirmed record back changes the state, not the boxes, so these are drawn again
    // before the focused entry is reloaded.
    MostraSottosistemi();
    gestore_->Ripristina();
}

bool frmACSQhw::CompattaZoneVw()
{
    return gestore_->CompattaZone();
}

void frmACSQhw::VisualizzaGriglia()
{
    gestore_->VisualizzaGriglia();
}

// Runs at construction, after the zone has been read and after a reset, so it must cope with a
// state that holds no entries.
void frmACSQhw::ZonaCaricata()
{
    // Reset before the grid is rebuilt, so that the grid and the sub-system fields start from the
    // same reset state.
    if (stato_.Elementi.empty())
        stato_.ResetForm();
    elenco_.Ricarica(true);
    // Loads the focused row; with no row in focus the panel is emptied, so it does not go on
    // showing an entry of the zone seen before.
    if (rptZVolumeW->RecordFocalizzato() >= 0)
        gestore_->Ripristina();
    else
        PulisciDettaglio();
    MostraSottosistemi();
}

// --- Pickers --------------------------------------------------------------------------------

void frmACSQhw::btnProspetto13_Click()
{
    // The target is set before the table opens, because Prospetto_RitornaRisultato recognises the
    // table by it.
    Prospetto->setNomeRisultato(cboACSTipoAttivita);
    mGlobalFunctions::MostraProspetto(
        Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_13.txt"),
        QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 13: Valori per destinazione diversa dalle abitazioni"));
}

void frmACSQhw::btnProspetto30_Click()
{
    Prospetto->setNomeRisultato(txtACSCoefficientePerdita);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_30.txt"),
                                      QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 30: Perdite e recuperi della "
                                                     "distribuzione, nel caso di assenza di ricircolo"));
}

void frmACSQhw::btnProspetto31_Click()
{
    // The efficiency box stands for the whole row: the answer also sets the appliance type and the
    // version.
    Prospetto->setNomeRisultato(txtACSEtaGn);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_31.txt"),
                                      QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 31: Rendimenti convenzionali "
                                                     "degli scaldaacqua con sorgente interna di calore"));
}

// Takes a picked row and spreads its cells over the fields that belong to the target control. A
// row that does not fit leaves before any field is touched, so it does not mark the page as
// changed either.
void frmACSQhw::Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    const QStringList parti = risultato.split(kSeparatore);
    // Returns the position in cell i, or -2 when the cell is absent, is no whole number or lies
    // outside the list. An absent cell reads as an empty text, so a short row is harmless here.
    const auto indice = [&parti](int i, int numero) {
        bool ok = false;
        const int v = parti.value(i).trimmed().toInt(&ok);
        return ok && IndiceValido(v, numero) ? v : -2;
    };
    // Table cells may use a decimal comma, which is turned into a point before the number is read.
    const auto valore = [](const QString& testo) {
        return mGlobal::ValoreIniziale(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(testo.trimmed())));
    };
    // A row outside the lists changes nothing.
    if (NomeRisultato == cboACSTipoAttivita) {
        const int a = indice(0, cboACSTipoAttivita->count());
        if (a < 0)
            return;
        cboACSTipoAttivita->setCurrentIndex(a);
    } else if (NomeRisultato == txtACSEtaGn) {
        const int tipo = indice(0, cboTipoApparecchio->count());
        // The efficiency is in the third cell, so a shorter row is refused before the type is
        // changed.
        if (parti.size() < 3 || tipo < 0)
            return;
        // The type goes first: its reaction refills the version list, and the version position
        // must be tested against the new list, not the old one.
        cboTipoApparecchio->setCurrentIndex(tipo);
        const int versione = indice(1, cboVersione->count());
        cboVersione->setCurrentIndex(versione < 0 ? -1 : versione);
        // The table gives a percentage: "1?vlx?0?vlx?40" selects type 1 and version 0 and writes
        // 0.4. Written last, because the reactions of the two lists draw this box again from the
        // state.
        txtACSEtaGn->setText(Numero(valore(parti.value(2)) / 100.0));
    } else if (NomeRisultato == txtACSCoefficientePerdita) {
        const int tipo = indice(0, cboTipologiaSistema->count());
        if (parti.size() < 3 || tipo < 0)
            return;
        // Chosen before the two coefficients are written, since its reaction goes through the
        // state and redraws both boxes; the picked values have to come after it.
        cboTipologiaSistema->setCurrentIndex(tipo);
        txtACSCoefficientePerdita->setText(mGlobal::FormattaNumeroLocale(valore(parti.value(1)), "0.00"));
        txtACSCoefficienteRecupero->setText(mGlobal::FormattaNumeroLocale(valore(parti.value(2)), "0.00"));
    } else if (auto* casella = qobject_cast<QLineEdit*>(NomeRisultato)) {
        // Any other text box takes the result as it is, without splitting or conversion.
        casella->setText(risultato);
    } else {
        return;
    }
    Modificato();
}

// --- Wiring ---------------------------------------------------------------------------------

void CollegaACSQhw(Progetto& progetto, frmACSQhw& pagina)
{
    // Becomes null when the page is deleted, so the callback stored in the project can outlive the
    // page without using a dead pointer.
    QPointer<frmACSQhw> p(&pagina);
    // A copy of the registered entry: the changes made below take effect when it is registered
    // again at the end.
    VoceSezioneZona voce = progetto.Sezioni.Voce(SezioneZona::AcquaCaldaSanitaria);
    mSezionePagina::PrimaDiScrivere(voce, pagina, &frmACSQhw::ScriviStato);
    mSezionePagina::DopoLaLettura(voce, pagina, &frmACSQhw::ZonaCaricata);
    mSezionePagina::DopoAzzeramento(voce, pagina, &frmACSQhw::ZonaCaricata);
    // The previous function is captured before being replaced and takes over once the page is
    // gone; without one the answer is true, so that a closed page does not hold up the caller.
    voce.Compatta = [p, prima = voce.Compatta] {
        if (p)
            return p->CompattaZoneVw();
        return prima ? prima() : true;
    };
    mSezionePagina::PrimaDelCalcolo(voce, pagina);
    progetto.Sezioni.Registra(SezioneZona::AcquaCaldaSanitaria, voce);
}
