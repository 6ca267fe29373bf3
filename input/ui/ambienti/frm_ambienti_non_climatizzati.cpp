/*
 * Builds the page that edits the unheated spaces of a zone and moves a record between the stored
 * list and the detail panel. The list kit calls back into CaricaElemento, PulisciPannello,
 * AggiornaDatiAmbiente and Apply, which the constructor hands over. The origin number drives the
 * correction-factor block: Disposizione turns it into flags, OrigineCambiata applies them to the
 * rows, and loading, checking and storing branch on the same number. Loading sets the origin
 * before the figures, because its reaction empties and disables fields that are filled afterwards.
 */
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kLarghezzaEtichetta = 280;
const QString kFileProspetto5 = QStringLiteral("11300-1_Prospetto_5.txt");
const QString kTitoloProspetto5 =
    QStringLiteral("UNI/TS 11300-1:2008 ") + QStringLiteral("prospetto 5: Fattore di correzione btr,x");
const QString kFile13789 = QStringLiteral("13789_Tabella2.txt");
const QString kTitolo13789 = QStringLiteral(
    "ISO 13789-Tabella 2: Valori convenzionali di ricambio d'aria tra ambiente non climatizzato ed esterno");

using CampiInvolucro::Casella;
using CampiInvolucro::Formatta;
using CampiInvolucro::MostraBlocco;
using CampiInvolucro::PulsanteProspetto;

// A row of the panel: the label, the field, what follows it.
QWidget* Riga(QWidget* parent, const QString& etichetta, QWidget* campo, QWidget* dopo = nullptr)
{
    return CampiInvolucro::Riga(parent, etichetta, campo,
                                {.Larghezza = kLarghezzaEtichetta, .TestoRicco = true, .Compagno = true}, {dopo});
}

// The unconditioned spaces' grid; btr,x and Hu of a space computed from its zone read "CALC", and
// stay empty while no origin is chosen (nothing gives them yet).
DescrizioneElenco<DatiAmbienteNonClimatizzato> Descrizione()
{
    using D = DatiAmbienteNonClimatizzato;
    // Makes the text function of a column for the float member it is given. With origin -1 the
    // cell is empty, with 3 it reads CALC whatever number is stored, and with 1 and a stored 0.6
    // it shows 0.6 with two decimals.
    const auto calcolato = [](float D::*campo) {
        return [campo](const D& d) {
            if (d.OrigineBtrx < 0)
                return QString();
            return d.OrigineBtrx == 3 ? QStringLiteral("CALC") : Formatta(d.*campo, "0.00");
        };
    };
    // Area and Hiu show their numbers for every origin, since they do not pass through calcolato;
    // btr,x and Hu depend on it. Key, reset function and season flags are given as pointers to
    // members and functions, so the shared list kit can work on records whose fields it does not
    // know.
    return {.Nome = QStringLiteral("rptAmbienteNonClimatizzato"),
            .Colonne = {{QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Superficie\n[m²]"), 90, Cella::Numero(&D::Superficie, "0.00")},
                        {QStringLiteral("Hiu\n[W/K]"), 90, Cella::Numero(&D::Hiu, "0.00")},
                        {QStringLiteral("btr,x"), 90, calcolato(&D::Btrx)},
                        {QStringLiteral("Hu\n[W/K]"), 90, calcolato(&D::Hu)}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaAmbientiNonClimatizzati::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = QStringLiteral("Nessun elemento da visualizzare!")};
}

} // namespace

// The page is made with new and given to its Qt parent, which deletes it. With a null parent the
// deletion is left to the caller.
frmAmbientiNonClimatizzati* CreaPaginaAmbientiNonClimatizzati(ContestoApplicazione& contesto,
                                                              PaginaAmbientiNonClimatizzati& stato, QWidget* parent)
{
    return new frmAmbientiNonClimatizzati(contesto, stato, parent);
}

// Depends on nothing but the origin, so the layout can be worked out without a page. Each case
// changes just what differs from the defaults, where the btr,x row is shown and all the rest is
// off.
frmAmbientiNonClimatizzati::DisposizioneBtrx frmAmbientiNonClimatizzati::Disposizione(int origine)
{
    DisposizioneBtrx d;
    switch (origine) {
    case 0:
        // The btr,x row stays visible through its default but cannot be typed in: it shows the
        // result that AggiornaDatiAmbiente writes there after storing.
        d.DivisoriEsterno = d.Ventilazione = true;
        d.SvuotaBtrx = true;
        break;
    case 1:
        // The old factor is emptied here and a new one arrives when a type of space is chosen,
        // through AmbienteConfinanteCambiato.
        d.AmbienteConfinante = true;
        d.SvuotaBtrx = true;
        break;
    case 3:
        d.Btrx = false;
        d.Zona = true;
        d.SvuotaBtrx = true;
        break;
    default:
        // Serves origin 2 and also -1 or an unknown number: one editable btr,x row and no other
        // block. SvuotaBtrx stays false, so a factor already in the box survives a change from
        // origin 1 to 2 as a starting value for typing.
        d.BtrxModificabile = true;
        break;
    }
    return d;
}

// The one place where the template is instantiated for these types. The header declares it extern,
// so files that include it do not generate the code themselves; without this line the linker would
// miss the members.
template class PaginaElencoZona<PaginaAmbientiNonClimatizzati, DatiAmbienteNonClimatizzato>;

frmAmbientiNonClimatizzati::frmAmbientiNonClimatizzati(ContestoApplicazione& contesto,
                                                       PaginaAmbientiNonClimatizzati& stato, QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::AmbientiNonClimatizzati, 7}, stato, Descrizione(), parent)
{
    // Both pickers must exist before CostruisciDettaglio, which passes them to the two sections of
    // dividing elements.
    ucReport1 = new ucReport(contesto, this);
    ucReport1->setObjectName(QStringLiteral("ucReport1"));
    ucReport1->hide();
    ucReport2 = new ucReport(contesto, this);
    ucReport2->setObjectName(QStringLiteral("ucReport2"));
    ucReport2->hide();
    ImpostaSelettori({ucReport1, ucReport2});
    // One window serves both standard tables. The click handlers name the field that waits for the
    // result before showing it, and the signal brings that field back, so
    // Prospetto_RitornaRisultato can tell the two uses apart.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmAmbientiNonClimatizzati::Prospetto_RitornaRisultato);

    CostruisciGriglia();
    CostruisciDettaglio();
    ImpostaRegole();

    // The panel and its first field are passed by pointer value, so this call has to follow
    // CostruisciDettaglio; earlier it would hand over null pointers.
    CollegaElenco({.Pannello = frameDatiElemento, .PrimoCampo = txtDescrizione,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   .Azzera = [this] { PulisciPannello(); },
                   .Memorizza = [this](int r) { AggiornaDatiAmbiente(r); },
                   .Applica = [this] { return Apply(); },
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina tutti gli "
                                                 "ambienti non climatizzati della zona. Continuare?")});
    CampiInvolucro::CollegaDivisori(*this, {{gridDivisori1, ucReport1}, {gridDivisori2, ucReport2}});

    CompletaCostruzione();
    // No list reaction has run yet, so the rows still stand as they were built. The call gives
    // them the layout of a panel without an origin. RicaricaZona then works with both callbacks
    // unset: the zone counts as conditioned, and the enabled state follows the real zone from the
    // next call on.
    OrigineCambiata(-1);
    RicaricaZona();
}

frmAmbientiNonClimatizzati::~frmAmbientiNonClimatizzati() = default;

void frmAmbientiNonClimatizzati::CostruisciGriglia()
{
    rptAmbienteNonClimatizzato = CostruisciGrigliaElenco(QStringLiteral("Ambienti non climatizzati"));
}

void frmAmbientiNonClimatizzati::CostruisciDettaglio()
{
    // AggiungiDettaglio hands the panel's layout back through this pointer, and the rows below are
    // added to it in the order they appear on screen.
    QVBoxLayout* l = nullptr;
    frameDatiElemento = AggiungiDettaglio(l);
    QWidget* c = frameDatiElemento->Contenuto();

    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(320);
    l->addWidget(Riga(c, QStringLiteral("Descrizione"), txtDescrizione));

    // The call returns the section and also sets gridDivisori1 through its argument, so the grid
    // can be used from here on and not before. The same holds for gridDivisori2 further down.
    FrameDivisori1 = CampiInvolucro::SezioneDivisori(
        *this, c, QStringLiteral("Elementi divisori verso ambiente non climatizzato"), "FrameDivisori1", gridDivisori1,
        GrigliaDivisori::Famiglia::VersoZona, ucReport1, "gridDivisori1");
    l->addWidget(FrameDivisori1);

    FrameFattoreCorrezione = new SezioneComprimibile(
        QStringLiteral("Scambio termico tra ambiente non climatizzato ed esterno (fattore di correzione)"), c, false);
    FrameFattoreCorrezione->setObjectName(QStringLiteral("FrameFattoreCorrezione"));
    QWidget* f = FrameFattoreCorrezione->Contenuto();
    auto* lf = new QVBoxLayout(f);
    lf->setContentsMargins(6, 6, 6, 6);
    lf->setSpacing(8);

    cmbOrigineBtrx = CampiInvolucro::Scelta(f, "cmbOrigineBtrx", ModuloB::ListaOriginiBtrx(), 320);
    lf->addWidget(Riga(f, QStringLiteral("Origine del dato"), cmbOrigineBtrx));

    cmbAmbienteConfinante =
        CampiInvolucro::Scelta(f, "cmbAmbienteConfinante", ModuloB::ListaTipiAmbienteNonClimatizzato(), 520);
    btnProsp5 = PulsanteProspetto(f, "btnProsp5", kTitoloProspetto5);
    // The whole row is kept, not just the list, so that OrigineCambiata can show or hide label,
    // list and button together.
    crnAmbienteConfinante = Riga(f, QStringLiteral("Ambiente confinante"), cmbAmbienteConfinante, btnProsp5);
    crnAmbienteConfinante->setObjectName(QStringLiteral("crnAmbienteConfinante"));
    lf->addWidget(crnAmbienteConfinante);

    FrameDivisori2 = CampiInvolucro::SezioneDivisori(*this, f, QStringLiteral("Elementi divisori "), "FrameDivisori2",
                                                     gridDivisori2, GrigliaDivisori::Famiglia::VersoEsterno, ucReport2,
                                                     "gridDivisori2");
    lf->addWidget(FrameDivisori2);

    FrameVentilazione = new SezioneComprimibile(QStringLiteral("Ventilazione "), f, false);
    FrameVentilazione->setObjectName(QStringLiteral("FrameVentilazione"));
    QWidget* v = FrameVentilazione->Contenuto();
    auto* lv = new QVBoxLayout(v);
    lv->setContentsMargins(6, 6, 6, 6);
    txtVolume = Casella(v, "txtVolume");
    lv->addWidget(Riga(v, QStringLiteral("Volume netto [m³]"), txtVolume));
    txtTassoRicambio = Casella(v, "txtTassoRicambio");
    btnRicambioAria13789 = PulsanteProspetto(v, "btnRicambioAria13789", kTitolo13789);
    lv->addWidget(Riga(v, QStringLiteral("Ricambio d'aria [h<sup>-1</sup>]"), txtTassoRicambio, btnRicambioAria13789));
    lf->addWidget(FrameVentilazione);

    txtBtrx = Casella(f, "txtBtrx");
    crnBtrx = Riga(f, QStringLiteral("Fattore di correzione, b<sub>tr,x</sub>"), txtBtrx);
    crnBtrx->setObjectName(QStringLiteral("crnBtrx"));
    lf->addWidget(crnBtrx);

    // A container of its own for the zone row and the warning under it, so that both come and go
    // with origin 3.
    crnZona = new QWidget(f);
    crnZona->setObjectName(QStringLiteral("crnZona"));
    auto* lz = new QVBoxLayout(crnZona);
    lz->setContentsMargins(0, 0, 0, 0);
    // Unlike the other two lists this one starts empty. Its entries depend on the project and come
    // later from CaricaZoneNonClimatizzate.
    cmbZonaNonClimatizzata = new ComboScelta(crnZona);
    cmbZonaNonClimatizzata->setObjectName(QStringLiteral("cmbZonaNonClimatizzata"));
    cmbZonaNonClimatizzata->setFixedWidth(320);
    lz->addWidget(Riga(crnZona, QStringLiteral("Zona non climatizzata"), cmbZonaNonClimatizzata));
    lblAttenzione = new QLabel(crnZona);
    lblAttenzione->setObjectName(QStringLiteral("lblAttenzione"));
    lblAttenzione->hide();
    lz->addWidget(lblAttenzione);
    lf->addWidget(crnZona);
    l->addWidget(FrameFattoreCorrezione);

    // The reactions are attached after all the controls exist and the fixed lists are filled.
    // OrigineCambiata touches nearly every control of the block, so a reaction during construction
    // would meet null pointers.
    cmbOrigineBtrx->ImpostaReazione([this](int i) { OrigineCambiata(i); });
    cmbAmbienteConfinante->ImpostaReazione([this](int i) { AmbienteConfinanteCambiato(i); });
    // Choosing a zone answers the warning about a missing one, so the label goes. Clearing the
    // list, index -1, leaves the label as it is.
    cmbZonaNonClimatizzata->ImpostaReazione([this](int i) {
        if (i >= 0)
            lblAttenzione->hide();
    });
    connect(btnProsp5, &QToolButton::clicked, this, &frmAmbientiNonClimatizzati::btnProsp5_Click);
    connect(btnRicambioAria13789, &QToolButton::clicked, this,
            &frmAmbientiNonClimatizzati::btnRicambioAria13789_Click);
}

void frmAmbientiNonClimatizzati::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    v.PortaAvanti = [this] { SetCurrentTabitem(); };
    v.Regola(txtDescrizione, CampiInvolucro::RegolaDescrizione(txtDescrizione));
    for (ComboScelta* c : {cmbOrigineBtrx, cmbAmbienteConfinante, cmbZonaNonClimatizzata})
        v.Regola(c, CampiInvolucro::RegolaScelta(c));
    // Builds a range check: result 1 for an empty box, 2 for a number out of range. With the
    // minimum excluded the test is valore > minimo, so for btr,x 0 is refused and 0.01 passes; the
    // maximum is included, so 1 passes as well.
    const auto numero = [](CasellaNumerica* c, double minimo, bool minimoEscluso, double massimo) {
        return [c, minimo, minimoEscluso, massimo] {
            if (c->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const double valore = c->RealNumber();
            if ((minimoEscluso ? !(valore > minimo) : valore < minimo) || valore > massimo)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        };
    };
    // Rewrites the box with two decimals if the whole text reads as a number in the current
    // locale. Empty or half-typed text is left as typed, so the user can correct it.
    const auto formatta = [](CasellaNumerica* c) {
        return [c] {
            bool ok = false;
            QLocale().toDouble(c->text().trimmed(), &ok);
            if (ok)
                c->Riformatta("0.00");
        };
    };
    // Zero is out of range for btr,x but in range for volume and air change. A volume of 0 is
    // turned down later by Apply, and just for origin 0, where the volume enters the calculation.
    v.Regola(txtBtrx, numero(txtBtrx, 0.0, true, 1.0), true, formatta(txtBtrx));
    v.Regola(txtVolume, numero(txtVolume, 0.0, false, 9999999.0), true, formatta(txtVolume));
    v.Regola(txtTassoRicambio, numero(txtTassoRicambio, 0.0, false, 99.0), true, formatta(txtTassoRicambio));
}

// --- The correction-factor block --------------------------------------------------------

void frmAmbientiNonClimatizzati::OrigineCambiata(int origine)
{
    const DisposizioneBtrx d = Disposizione(origine);
    btnProsp5->setEnabled(false);
    txtBtrx->setEnabled(false);
    // The chosen zone is dropped at every change of origin. AggiornaDatiAmbiente stores whatever
    // this list shows, so a zone left selected would end up in a record of another origin.
    // CaricaElemento selects the record's zone again afterwards.
    cmbZonaNonClimatizzata->AzzeraSelezione();
    MostraBlocco(crnAmbienteConfinante, d.AmbienteConfinante);
    btnProsp5->setEnabled(d.AmbienteConfinante);
    MostraBlocco(FrameDivisori2, d.DivisoriEsterno);
    MostraBlocco(FrameVentilazione, d.Ventilazione);
    MostraBlocco(crnBtrx, d.Btrx);
    txtBtrx->setEnabled(d.BtrxModificabile);
    // An origin that computes or looks up the factor starts from an empty box, so the previous
    // origin's figure cannot pass for a new result.
    if (d.SvuotaBtrx)
        txtBtrx->clear();
    MostraBlocco(crnZona, d.Zona);
    lblAttenzione->hide();
    if (d.Zona) {
        // Without a callback the answer is one empty text, the same as a project without
        // unconditioned zones gives. Both cases end in an empty, disabled list, and Apply refuses
        // origin 3 by testing that disabled state.
        const QStringList zone = ZoneNonClimatizzate ? ZoneNonClimatizzate() : QStringList{QString()};
        const bool nessuna = zone.isEmpty() || zone.first().isEmpty();
        if (nessuna) {
            cmbZonaNonClimatizzata->Svuota();
            cmbZonaNonClimatizzata->setEnabled(false);
        } else {
            // Entries already present are kept here; CaricaElemento and RicaricaZona are the ones
            // that read the zones again.
            if (cmbZonaNonClimatizzata->count() == 0)
                CaricaZoneNonClimatizzate();
            cmbZonaNonClimatizzata->setEnabled(true);
        }
    }
    // A picker opened from a grid could otherwise stay on screen after the section it belongs to
    // has been hidden.
    NascondiSelettori();
}

void frmAmbientiNonClimatizzati::AmbienteConfinanteCambiato(int indice)
{
    if (indice < 0)
        return;
    // Written whatever the origin is, even while a record loads. CaricaElemento therefore sets
    // btr,x after this list.
    txtBtrx->setText(Formatta(TrovaFattoreCorrezioneBtrx(indice), "0.00"));
}

void frmAmbientiNonClimatizzati::CaricaZoneNonClimatizzate()
{
    // The selection is carried over by text, not by index, because the positions shift when zones
    // come or go. If the second of two zones is selected and the first is deleted, the text finds
    // it again at index 0. A zone that no longer exists gives -1, no selection.
    const QString mostrata = cmbZonaNonClimatizzata->currentIndex() >= 0 ? cmbZonaNonClimatizzata->currentText()
                                                                         : QString();
    const QStringList zone = ZoneNonClimatizzate ? ZoneNonClimatizzate() : QStringList{QString()};
    QStringList voci;
    for (const QString& z : zone)
        if (!z.isEmpty())
            voci << z;
    cmbZonaNonClimatizzata->Riempi(voci, {}, false);
    if (!mostrata.isEmpty())
        cmbZonaNonClimatizzata->setCurrentIndex(cmbZonaNonClimatizzata->findText(mostrata, Qt::MatchExactly));
    if (crnZona->isVisible() || crnZona->isEnabled())
        cmbZonaNonClimatizzata->setEnabled(!voci.isEmpty());
}

void frmAmbientiNonClimatizzati::btnProsp5_Click()
{
    // The result is addressed to the btr,x box, though a pick from this table also sets the type
    // of space.
    Prospetto->setNomeRisultato(txtBtrx);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, kFileProspetto5, kTitoloProspetto5);
}

void frmAmbientiNonClimatizzati::btnRicambioAria13789_Click()
{
    Prospetto->setNomeRisultato(txtTassoRicambio);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, kFile13789, kTitolo13789);
}

// The air-change table returns a plain number. The other table returns the factor and the index of
// the type, parted by ?vlx?: from 0.60?vlx?2 come the factor 0.60 and index 2.
void frmAmbientiNonClimatizzati::Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo)
{
    if (destinazione == txtTassoRicambio) {
        // The view refers to a temporary text that lives until the end of this statement, so the
        // number has to be read within the same expression.
        const double n = mGlobal::ValoreIniziale(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(testo)));
        txtTassoRicambio->setText(Formatta(n, "0.00"));
        return;
    }
    const QStringList parti = testo.split(QStringLiteral("?vlx?"));
    // A pick without its type index leaves the panel as it is.
    bool ok = false;
    // ok starts as false, so a text without the separator is refused in the same way as one whose
    // index is not a number.
    const int indice = parti.size() >= 2 ? parti.at(1).trimmed().toInt(&ok) : -1;
    if (!ok || indice < 0 || indice >= cmbAmbienteConfinante->count())
        return;
    const double valore = mGlobal::ValoreIniziale(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(parti.at(0))));
    // If the pick changes the type, the next line runs AmbienteConfinanteCambiato, which writes
    // the factor of that index over this one. If the type was already selected, the value written
    // here is the one that stays.
    txtBtrx->setText(Formatta(valore, "0.00"));
    cmbAmbienteConfinante->setCurrentIndex(indice);
}

// --- Load, clear, store -----------------------------------------------------------------

void frmAmbientiNonClimatizzati::CaricaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // Taken by copy, so the values stay the same while the reactions of the lists run.
    const DatiAmbienteNonClimatizzato d = stato_.Elementi[std::size_t(r)];
    // The panel passes through mixed states until the last grid is loaded, so the checks wait for
    // the end.
    Verificatore().Sospendi(true);
    txtDescrizione->setText(d.Descrizione);
    // Through "none", so that the origin's layout runs even when it does not change.
    cmbOrigineBtrx->AzzeraSelezione();
    cmbOrigineBtrx->setCurrentIndex(d.OrigineBtrx);
    // The list is already at -1 after the reset, so selecting -1 again is no change and starts no
    // reaction. The layout is applied by a direct call instead.
    if (d.OrigineBtrx < 0)
        OrigineCambiata(-1);
    // This selection writes the table's factor into the btr,x box, so the record's own figure has
    // to be written after it.
    cmbAmbienteConfinante->setCurrentIndex(d.AmbienteConfinante);
    // A space without an origin holds no figure yet (a blank record): its
    // boxes stay empty, never 0.
    if (d.OrigineBtrx >= 0) {
        txtBtrx->setText(Formatta(d.Btrx, "0.00"));
        txtVolume->setText(Formatta(d.Volume, "0.00"));
        txtTassoRicambio->setText(Formatta(d.TassoRicambioAria, "0.00"));
    } else {
        txtBtrx->clear();
        txtVolume->clear();
        txtTassoRicambio->clear();
    }
    lblAttenzione->hide();
    if (d.OrigineBtrx == 3) {
        bool trovata = false;
        // The list is enabled here if OrigineCambiata, run by the selection above, found at least
        // one zone. If it found none, the search is skipped and the stored zone counts as missing.
        if (cmbZonaNonClimatizzata->isEnabled()) {
            CaricaZoneNonClimatizzate();
            const int i = cmbZonaNonClimatizzata->findText(d.ZonaNonClimatizzata, Qt::MatchExactly);
            cmbZonaNonClimatizzata->setCurrentIndex(i);
            trovata = i >= 0 && !d.ZonaNonClimatizzata.isEmpty();
        }
        if (!trovata) {
            cmbZonaNonClimatizzata->AzzeraSelezione();
            if (!d.ZonaNonClimatizzata.isEmpty()) {
                // The name is escaped because the label's text holds markup: a zone called A<B
                // would otherwise be read as a tag. A record with no zone name gets no warning,
                // just an empty selection.
                lblAttenzione->setText(QStringLiteral("<b>Attenzione! Zona \"") + d.ZonaNonClimatizzata.toHtmlEscaped()
                                       + QStringLiteral("\" non esistente.</b>"));
                lblAttenzione->show();
            }
        }
    }
    // The row alone does not identify the element: after a deletion the next record moves up and
    // takes the same row number. The description is compared too, so that another record does not
    // inherit the grids' current cells.
    const bool stesso = r == rigaMostrata_ && d.Descrizione == descrizioneMostrata_;
    rigaMostrata_ = r;
    descrizioneMostrata_ = d.Descrizione;
    gridDivisori1->Carica(d.DivisoriVersoZona, stesso);
    gridDivisori2->Carica(d.DivisoriVersoEsterno, stesso);
    Verificatore().Sospendi(false);
}

void frmAmbientiNonClimatizzati::PulisciPannello()
{
    Verificatore().Sospendi(true);
    txtDescrizione->clear();
    cmbOrigineBtrx->AzzeraSelezione();
    cmbAmbienteConfinante->AzzeraSelezione();
    cmbZonaNonClimatizzata->AzzeraSelezione();
    // Called directly, because a list that was already at none may start no reaction.
    OrigineCambiata(-1);
    // A blank space holds no figure yet: btr,x waits for its origin, the
    // volume and the air change for what the user types.
    txtBtrx->clear();
    txtVolume->clear();
    txtTassoRicambio->clear();
    gridDivisori1->Svuota();
    gridDivisori2->Svuota();
    // No record has row -1, so the next load counts as a different element and fills the grids
    // afresh.
    rigaMostrata_ = -1;
    Verificatore().Sospendi(false);
}

void frmAmbientiNonClimatizzati::AggiornaDatiAmbiente(int r)
{
    if (r < 0)
        return;
    // A new space may lie one past the end of the list, which has to grow before the record is
    // used. The reference below is taken afterwards, since growing the list can move its elements.
    if (r >= int(stato_.Elementi.size()))
        elenco_->Assicura(r);
    DatiAmbienteNonClimatizzato& d = stato_.Elementi[std::size_t(r)];
    d.Descrizione = txtDescrizione->text().trimmed();
    d.OrigineBtrx = cmbOrigineBtrx->currentIndex();
    d.AmbienteConfinante = cmbAmbienteConfinante->currentIndex();
    d.Volume = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtVolume->text()));
    d.TassoRicambioAria = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtTassoRicambio->text()));
    // For origins 0 and 3 the box is not the source: with 0 it is empty or shows an earlier
    // result, with 3 it is hidden and emptied. The call further down settles their factor from the
    // record.
    if (d.OrigineBtrx != 0 && d.OrigineBtrx != 3)
        d.Btrx = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtBtrx->text()));
    d.DivisoriVersoZona = gridDivisori1->Leggi();
    d.DivisoriVersoEsterno = gridDivisori2->Leggi();
    d.ZonaNonClimatizzata = cmbZonaNonClimatizzata->currentIndex() >= 0 ? cmbZonaNonClimatizzata->currentText()
                                                                        : QString();
    // The page's static function of the same name, which works on the record alone. It must come
    // after all the inputs are stored, or it would derive the results from old ones.
    PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(d);
    // The panel now shows record r (a new space too): shown again after the
    // command, it is the same element.
    rigaMostrata_ = r;
    descrizioneMostrata_ = d.Descrizione;
    if (d.OrigineBtrx == 0)
        txtBtrx->setText(Formatta(d.Btrx, "0.00"));
}

// --- Public members -----------------------------------------------------------------------

bool frmAmbientiNonClimatizzati::CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& superficie,
                                                     QString& descrizione) const
{
    // The three outputs are written on success alone; when the code is not found the caller's
    // variables keep their values.
    GrigliaDivisori::DatiComponente d;
    if (!GrigliaDivisori::CaricaDatiStruttura(Contesto(), false, codice, d))
        return false;
    trasmittanza = d.Trasmittanza;
    superficie = d.Superficie;
    descrizione = d.Descrizione;
    return true;
}

// Checks from the general to the particular: the fields of the panel, the elements toward the
// zone, then what the chosen origin needs. The first failure ends the check and, where a control
// can take it, moves the focus there.
bool frmAmbientiNonClimatizzati::Apply()
{
    inApply_ = true;
    // Volume and air change are left out of this list because they matter just for origin 0, which
    // checks them itself below.
    const bool campi = Verificatore().Verifica({txtDescrizione, cmbOrigineBtrx, cmbAmbienteConfinante, txtBtrx,
                                                cmbZonaNonClimatizzata});
    inApply_ = false;
    if (!campi)
        return false;
    const int origine = cmbOrigineBtrx->currentIndex();
    // Returns false so that a caller can bring the page forward, set the focus and refuse in one
    // statement.
    const auto fuocoOrigine = [this] {
        SetCurrentTabitem();
        if (cmbOrigineBtrx->isEnabled() && cmbOrigineBtrx->isVisible())
            cmbOrigineBtrx->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Under origin 1 the btr,x box is read-only, so the user cannot fill it directly. The focus
    // goes to the origin list instead of the box.
    if (origine == 1 && !txtBtrx->isEnabled() && txtBtrx->text().trimmed().isEmpty()) {
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 7);
        return fuocoOrigine();
    }
    if (!gridDivisori1->Verifica()) {
        SetCurrentTabitem();
        if (gridDivisori1->isVisible())
            gridDivisori1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (origine == 0) {
        if (!gridDivisori2->Verifica()) {
            SetCurrentTabitem();
            if (gridDivisori2->isVisible())
                gridDivisori2->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The air change would vanish from btr,x without a volume.
        if (!(txtVolume->RealNumber() > 0.0) || Verificatore().ValidateField(txtVolume)) {
            // The field's own rule accepts 0, so ValidateField would leave a zero volume unmarked.
            // Segnala marks it here, with 1 for an empty box and 2 for a number that is not
            // positive.
            if (!(txtVolume->RealNumber() > 0.0))
                Verificatore().Segnala(txtVolume, txtVolume->text().trimmed().isEmpty() ? 1 : 2);
            SetCurrentTabitem();
            if (txtVolume->isVisible())
                txtVolume->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // An empty air change is allowed and skips the rule, which would report it as missing. It
        // then meets the test below, which gives a notice and does not stop the save.
        if (!txtTassoRicambio->text().trimmed().isEmpty() && Verificatore().ValidateField(txtTassoRicambio))
            return false;
        if (!(txtTassoRicambio->RealNumber() > 0.0))
            Contesto().Messaggi().Messaggio(
                QStringLiteral("Ricambio d'aria nullo: il fattore di correzione b") + QStringLiteral("tr,x")
                    + QStringLiteral(" è calcolato senza lo scambio per ventilazione."),
                TipoMessaggio::Avviso);
    }
    // The list is disabled when the project has no unconditioned zone, so there is nothing to
    // choose and origin 3 cannot be saved.
    if (origine == 3 && !cmbZonaNonClimatizzata->isEnabled()) {
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 1);
        return fuocoOrigine();
    }
    return true;
}

void frmAmbientiNonClimatizzati::AzzeraElemento(int riga)
{
    stato_.AzzeraElemento(riga);
}

void frmAmbientiNonClimatizzati::ResetForm()
{
    PulisciPannello();
    modifiche_.AzzeraElenco();
}

void frmAmbientiNonClimatizzati::RicaricaZona()
{
    NascondiSelettori();
    // Entries already listed may belong to an earlier state and are read again even if no zone is
    // left now. value(0) gives an empty text for an empty list, where first() would not be
    // allowed.
    if (cmbZonaNonClimatizzata->count() > 0 || (ZoneNonClimatizzate && !ZoneNonClimatizzate().value(0).isEmpty()))
        CaricaZoneNonClimatizzate();
    modifiche_.Ricarica();
    // An unconditioned zone has no unheated spaces of its own.
    const bool climatizzata = ZonaClimatizzata ? ZonaClimatizzata() : true;
    Corpo()->setEnabled(climatizzata);
}
