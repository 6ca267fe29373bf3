/*
 * The page that edits a zone's floors: a grid of records above a detail panel holding one of them.
 * CaricaElemento copies a record into the boxes, Apply checks the boxes and MemorizzaPavimento
 * writes them back. The origin list governs the panel: its reaction shows, empties and enables the
 * other boxes, so code that fills the panel sets the origin first and the transmittance U last. U
 * is typed, computed from the table lists, picked from the table window or read from a project
 * component, whose Hg is kept in hgComponente_ because no box shows it.
 */
#include "input/ui/pavimenti/frm_pavimenti.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/componenti_archivio.h"
#include "document/pagine/pagina_pavimenti.h"
#include "document/pagine/prospetti_pavimenti.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/campi_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/icone_stile.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFileProspetto = QStringLiteral("11300-1_Prospetto_A6_A7.txt");
const QString kTitoloProspetto =
    QStringLiteral("UNI/TS 11300-1:2008 ") + QStringLiteral("prospetti A.6 e A.7 appendice A");
const QString kEtichettaTrasmittanza = QStringLiteral("Trasmittanza termica [W/(m²·K)]");
constexpr int kLarghezzaEtichetta = 300;
constexpr int kLarghezzaCombo = 420;
// The detail keeps a width of 9000 twips (600 pixels); a narrower page scrolls sideways.
constexpr int kLarghezzaMinima = 600;

using CampiInvolucro::Casella;
using CampiInvolucro::Formatta;
using CampiInvolucro::MostraBlocco;

const CampiInvolucro::Etichette kEtichette{.Larghezza = kLarghezzaEtichetta, .ACapo = true};

// btr,g in the list: "-" when the floor has no correction (1).
QString TestoBtrg(float btrg)
{
    return btrg == 1.0f ? QStringLiteral("-") : Formatta(btrg, "0.00");
}

QWidget* Blocco(QWidget* parent, QLabel* etichetta, QWidget* campo)
{
    return CampiInvolucro::Riga(parent, etichetta, campo, kEtichette);
}

QWidget* Blocco(QWidget* parent, const QString& testo, QWidget* campo)
{
    return CampiInvolucro::Riga(parent, testo, campo, kEtichette);
}

ComboScelta* Scelta(QWidget* parent, const char* nome, const QStringList& voci, int larghezza = kLarghezzaCombo)
{
    return CampiInvolucro::Scelta(parent, nome, voci, larghezza);
}

// A list index carried by a pick: -1 when the text is not one of the list's indices.
int IndicePrelievo(const QString& parte, int voci)
{
    // With three entries "2" gives 2, while "3", "-1" and "abc" give -1, the same value as a list
    // with nothing chosen.
    bool ok = false;
    const int i = parte.trimmed().toInt(&ok);
    return ok && i >= 0 && i < voci ? i : -1;
}

// The floors' grid: origin, code, description, area, U and btr,g.
DescrizioneElenco<DatiPavimento> Descrizione()
{
    using D = DatiPavimento;
    // The columns read the stored records, not the boxes, so an edit in the panel shows in the
    // grid once it has been written to its record. The description serves as the key of a row,
    // both as text to read and as the member to write.
    return {.Nome = QStringLiteral("rptPavimenti"),
            .Colonne = {{QStringLiteral("Origine dati"), 150,
                         Cella::Voce(&D::OrigineTrasmittanza, ModuloB::ListaOriginiTrasmittanzaPavimenti)},
                        {QStringLiteral("Codice del componente"), 150, Cella::Testo(&D::CodiceStruttura)},
                        {QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Superficie \n[m²]"), 90, Cella::Numero(&D::Superficie, "0.00")},
                        {QStringLiteral("Trasmittanza [W/(m²·K)]"), 90, Cella::Numero(&D::Trasmittanza, "0.000")},
                        {QStringLiteral("btr,g"), 90, [](const D& d) { return TestoBtrg(d.Btrg); }}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaPavimenti::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = ucReport::TestoVuoto()};
}

} // namespace

frmPavimenti* CreaPaginaPavimenti(ContestoApplicazione& contesto, PaginaPavimenti& stato, QWidget* parent)
{
    return new frmPavimenti(contesto, stato, parent);
}

// The template's members are generated here for this page's state and record types.
template class PaginaElencoZona<PaginaPavimenti, DatiPavimento>;

frmPavimenti::frmPavimenti(ContestoApplicazione& contesto, PaginaPavimenti& stato, QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::Pavimenti, 9}, stato, Descrizione(), parent)
{
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmPavimenti::Prospetto_RitornaRisultato);

    // The order matters: the rules and the list hooks refer to boxes the first two steps create,
    // and CompletaCostruzione reaches just the fields that exist when it runs, so it follows them.
    CostruisciGriglia();
    CostruisciDettaglio();
    ImpostaRegole();

    CollegaElenco({.Pannello = frameDatiElemento, .PrimoCampo = txtCodiceStruttura,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   .Azzera = [this] { PulisciPannello(); },
                   .Memorizza = [this](int r) { MemorizzaPavimento(r); },
                   .Applica = [this] { return Apply(); },
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione "
                                                 "elimina tutti i pavimenti inseriti. Continuare?")});

    CompletaCostruzione();
    RicaricaZona();
}

frmPavimenti::~frmPavimenti() = default;

void frmPavimenti::CostruisciGriglia()
{
    rptPavimenti = CostruisciGrigliaElenco(QStringLiteral("Elementi"));
}

// Builds the boxes from top to bottom, then attaches the picker and the reactions. Boxes that
// appear and vanish together share a holder, so that ImpostaOrigine and ImpostaProspetto can
// switch them with a single call.
void frmPavimenti::CostruisciDettaglio()
{
    QVBoxLayout* l = nullptr;
    frameDatiElemento = AggiungiDettaglio(l);
    frameDatiElemento->setObjectName(QStringLiteral("frameDatiElemento"));
    frameDatiElemento->setMinimumWidth(kLarghezzaMinima);
    QWidget* c = frameDatiElemento->Contenuto();

    cmbOrigineTrasmittanza = Scelta(c, "cmbOrigineTrasmittanza", ModuloB::ListaOriginiTrasmittanzaPavimenti());
    crnOrigineTrasmittanzaSolare = Blocco(c, QStringLiteral("Origine dati"), cmbOrigineTrasmittanza);

    txtCodiceStruttura = new QLineEdit(c);
    txtCodiceStruttura->setObjectName(QStringLiteral("txtCodiceStruttura"));
    txtCodiceStruttura->setMaxLength(20);
    txtCodiceStruttura->setFixedWidth(200);
    crnCodiceStruttura = Blocco(c, QStringLiteral("Codice del componente"), txtCodiceStruttura);
    crnCodiceStruttura->setObjectName(QStringLiteral("crnCodiceStruttura"));

    crnDescrizione = new QWidget(c);
    auto* ld = new QVBoxLayout(crnDescrizione);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(8);
    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(kLarghezzaCombo);
    txtSuperficie = Casella(c, "txtSuperficie");
    ld->addWidget(Blocco(crnDescrizione, QStringLiteral("Descrizione"), txtDescrizione));
    ld->addWidget(Blocco(crnDescrizione, QStringLiteral("Superficie disperdente del pavimento [m²]"), txtSuperficie));

    // U: the table block (tables A.6 and A.7) over the value.
    frameTrasmittanzaEnSolare = new QGroupBox(QStringLiteral("Trasmittanza termica"), c);
    frameTrasmittanzaEnSolare->setObjectName(QStringLiteral("frameTrasmittanzaEnSolare"));
    auto* lu = new QVBoxLayout(frameTrasmittanzaEnSolare);
    lu->setSpacing(8);
    // Holds the table lists and the button that opens the printed table; the origin shows or hides
    // them as one block.
    crnProspetto = new QWidget(frameTrasmittanzaEnSolare);
    crnProspetto->setObjectName(QStringLiteral("crnProspetto"));
    auto* lp = new QHBoxLayout(crnProspetto);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* colonna = new QWidget(crnProspetto);
    auto* lc = new QVBoxLayout(colonna);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    cmbProspetto = Scelta(colonna, "cmbProspetto", ModuloB::ListaProspettiPavimenti());
    cmbTipoSolaio = Scelta(colonna, "cmbTipoSolaio", ModuloB::ListaTipiSolaio());
    cmbZonaClimatica = Scelta(colonna, "cmbZonaClimatica", ModuloB::ListaGruppiZoneClimatiche(), 140);
    cmbAnnoCostruzione = Scelta(colonna, "cmbAnnoCostruzione", ModuloB::ListaAnniCostruzione(), 140);
    cmbSpessore = Scelta(colonna, "cmbSpessore", ModuloB::ListaSpessoriSolai(), 140);
    crnSelezionaProspetto = Blocco(colonna, QStringLiteral("Prospetto"), cmbProspetto);
    crnTipoSolaio = Blocco(colonna, QStringLiteral("Tipo di solaio"), cmbTipoSolaio);
    crnTipoSolaio->setObjectName(QStringLiteral("crnTipoSolaio"));
    // Zone and construction year belong to the same table, so they share a holder and
    // ImpostaProspetto switches them together.
    crnZonaClimatica = new QWidget(colonna);
    crnZonaClimatica->setObjectName(QStringLiteral("crnZonaClimatica"));
    auto* lz = new QVBoxLayout(crnZonaClimatica);
    lz->setContentsMargins(0, 0, 0, 0);
    lz->setSpacing(8);
    lz->addWidget(Blocco(crnZonaClimatica, QStringLiteral("Zona climatica"), cmbZonaClimatica));
    lz->addWidget(Blocco(crnZonaClimatica, QStringLiteral("Anno di costruzione"), cmbAnnoCostruzione));
    crnSpessore = Blocco(colonna, QStringLiteral("Spessore [m]"), cmbSpessore);
    crnSpessore->setObjectName(QStringLiteral("crnSpessore"));
    for (QWidget* b : {crnSelezionaProspetto, crnTipoSolaio, crnZonaClimatica, crnSpessore})
        lc->addWidget(b);
    lp->addWidget(colonna, 1);
    btnProspettoA6A7 = new QToolButton(crnProspetto);
    btnProspettoA6A7->setObjectName(QStringLiteral("btnProspettoA6A7"));
    btnProspettoA6A7->setIcon(mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView));
    btnProspettoA6A7->setToolTip(kTitoloProspetto);
    btnProspettoA6A7->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    lp->addWidget(btnProspettoA6A7);
    lu->addWidget(crnProspetto);
    txtTrasmittanza = Casella(frameTrasmittanzaEnSolare, "txtTrasmittanza");
    lblTrasmittanza = new QLabel(kEtichettaTrasmittanza);
    lblTrasmittanza->setObjectName(QStringLiteral("lblTrasmittanza"));
    crnTrasmittanzaSolare = Blocco(frameTrasmittanzaEnSolare, lblTrasmittanza, txtTrasmittanza);
    lu->addWidget(crnTrasmittanzaSolare);

    cmbAmbienteConfinante = Scelta(c, "cmbAmbienteConfinante", ModuloB::ListaAmbientiConfinantiPavimenti(), 280);
    crnAmbienteConfinante = Blocco(c, QStringLiteral("Ambiente confinante"), cmbAmbienteConfinante);

    for (QWidget* b : {crnOrigineTrasmittanzaSolare, crnCodiceStruttura, crnDescrizione,
                       static_cast<QWidget*>(frameTrasmittanzaEnSolare), crnAmbienteConfinante})
        l->addWidget(b);

    // The picker draws over the page.
    ucReport1 = new ucReport(Contesto(), this);
    ImpostaSelettori({ucReport1});
    VerificatoreCampi::SenzaConvalida(ucReport1->Lista());
    // The code box and the picker work as a pair: the picker lists "Pavimento" components, and
    // what the user takes from it comes back through the two callbacks set below.
    CampoCodice = new CampoCodiceComponente(
        ucReport1, txtCodiceStruttura, vp(), [this] { ucReport1->VisualizzaComponenti(1, QStringLiteral("Pavimento")); },
        {QStringLiteral("Pavimento")}, this);
    // Only the project's own floor components can be used here: an empty list
    // says where they come from and opens that page.
    ucReport1->ImpostaTestoVuoto(
        QStringLiteral("Nessun elemento da visualizzare!\nQui si sceglie un componente \"Pavimento\" del progetto: "
                       "si crea, o si copia dall'archivio dei componenti, nella pagina Strutture progetto "
                       "(scheda Home)."),
        QStringLiteral("Apri Strutture progetto"), [this] {
            // The hook may be unset, in which case the button does nothing.
            if (ApriStruttureProgetto)
                ApriStruttureProgetto();
        });
    // Both ways a code arrives run its check; the flag tells CodiceArrivato whether to write the
    // description that came with it over the one the check filled in.
    CampoCodice->AllaScelta = [this](const QString&, const QString& descrizione) { CodiceArrivato(descrizione, false); };
    CampoCodice->AlRilascio = [this](const QString&, const QString& descrizione) { CodiceArrivato(descrizione, true); };

    // Reactions are attached once the lists are built. CaricaElemento and PulisciPannello count on
    // them: changing the origin's index is what rearranges the panel there.
    cmbOrigineTrasmittanza->ImpostaReazione([this](int i) { ImpostaOrigine(i); });
    cmbProspetto->ImpostaReazione([this](int i) { ImpostaProspetto(i); });
    // A change in one of these four lists computes U again. The table list is not among them: its
    // own reaction rearranges the lists that belong to the table.
    for (ComboScelta* cella : {cmbSpessore, cmbTipoSolaio, cmbZonaClimatica, cmbAnnoCostruzione})
        cella->ImpostaReazione([this](int) { CalcolaTrasmittanzaProspetto(); });
    connect(btnProspettoA6A7, &QToolButton::clicked, this, &frmPavimenti::btnProspettoA6A7_Click);

    // The starting layout, before an origin has been applied: no table, no code, and U closed to
    // typing. ImpostaOrigine opens what the chosen origin needs.
    MostraBlocco(crnProspetto, false);
    MostraBlocco(crnCodiceStruttura, false);
    MostraBlocco(crnTipoSolaio, false);
    MostraBlocco(crnZonaClimatica, false);
    txtTrasmittanza->setEnabled(false);
    btnProspettoA6A7->setEnabled(false);
}

void frmPavimenti::ImpostaRegole()
{
    using namespace CampiInvolucro;
    VerificatoreCampi& v = Verificatore();
    v.Regola(cmbOrigineTrasmittanza, RegolaScelta(cmbOrigineTrasmittanza));
    for (ComboScelta* c : {cmbProspetto, cmbTipoSolaio, cmbZonaClimatica, cmbAnnoCostruzione, cmbSpessore})
        v.Regola(c, RegolaScelta(c), false);
    v.Regola(cmbAmbienteConfinante, RegolaScelta(cmbAmbienteConfinante));
    // This rule fills boxes as well as checking: a code that is found brings the description, U,
    // area and Hg. It also runs from Apply, so saving reads the description, U and Hg again from
    // the component.
    v.Regola(txtCodiceStruttura, RegolaCodice(txtCodiceStruttura, inApply_, [this](const QString& codice) {
        // A code the user enters brings the component's own area; at Save the
        // area typed since stays.
        if (!inApply_)
            txtSuperficie->clear();
        float u = 0.0f;
        float area = 0.0f;
        float hg = 0.0f;
        QString descrizione;
        // A code that is not found is explained from the nearest cause outwards: first a project
        // component of another kind, then one held just in the archive, and last the standard
        // message 8.
        if (!CaricaDatiStruttura(codice, u, area, hg, descrizione)) {
            // A component of the project of another kind: the page says what it takes.
            if (ModuloC::TrovaStruttura(Contesto().DocStruttureProgetto, codice))
                return EsitoCampo::Proprio(
                    QStringLiteral("Codice componente non valido! Il componente %1 del progetto non è un componente "
                                   "\"Pavimento\": qui si sceglie un componente \"Pavimento\" del progetto (tipo "
                                   "Speciale), che si crea nella pagina Strutture progetto (scheda Home).")
                        .arg(codice));
            // A floor of the components archive is not the project's own.
            if (ModuloC::TrovaStruttura(Contesto().DocArchivioStrutture, codice))
                return EsitoCampo::Proprio(
                    QStringLiteral("Codice componente non valido! Il componente %1 è nell'archivio dei componenti, "
                                   "non fra i componenti del progetto: copiarlo nel progetto dalla pagina Strutture "
                                   "progetto (scheda Home), poi sceglierlo qui.")
                        .arg(codice));
            return EsitoCampo::Standard(8);
        }
        txtDescrizione->setText(descrizione);
        txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(u, "0.000"));
        // With a component area of 50, entering the code empties the box and puts 50,00 in it. If
        // the user then types 42, saving finds the box filled and leaves the 42.
        if (txtSuperficie->text().isEmpty())
            txtSuperficie->setText(Formatta(area, "0.00"));
        // MemorizzaPavimento hands this to the derived values; the last code that passed the check
        // decides it.
        hgComponente_ = hg;
        return EsitoCampo::Ok();
    }));
    v.Regola(txtDescrizione, RegolaDescrizione(txtDescrizione));
    v.Regola(txtSuperficie, RegolaPositivo(txtSuperficie, 9999999.0f), true,
             [this] { txtSuperficie->Riformatta("0.00"); });
    v.Regola(txtTrasmittanza, RegolaPositivo(txtTrasmittanza, 7.0f), true,
             [this] { txtTrasmittanza->Riformatta("0.000"); });
}

// --- Origin and tables --------------------------------------------------------------

void frmPavimenti::ImpostaOrigine(int origine)
{
    // PaginaPavimenti decides what an origin shows and enables; this method just applies that to
    // the boxes. Running it again for the same origin still empties the code, the table lists and
    // the adjoining space, so a caller restores those values afterwards.
    const AssettoOriginePavimento a = PaginaPavimenti::AssettoOrigine(origine);
    // The table lists emptied run their reactions: with no table U reads 0.
    for (ComboScelta* c : {cmbProspetto, cmbSpessore, cmbTipoSolaio, cmbZonaClimatica, cmbAnnoCostruzione})
        c->AzzeraSelezione();
    // Called directly, so that the blocks are laid out for no table whether or not the emptied
    // list ran its reaction.
    ImpostaProspetto(-1);
    MostraBlocco(crnProspetto, a.Prospetto);
    btnProspettoA6A7->setEnabled(a.Prospetto);
    MostraBlocco(crnCodiceStruttura, a.Codice);
    txtCodiceStruttura->clear();
    txtTrasmittanza->setEnabled(a.Trasmittanza);
    // Comes after the table lists, since their reactions may have written a U of their own.
    if (a.SvuotaTrasmittanza)
        txtTrasmittanza->clear();
    cmbAmbienteConfinante->AzzeraSelezione();
    cmbAmbienteConfinante->setEnabled(a.Ambiente);
    txtDescrizione->setEnabled(a.Descrizione);
    // An origin without a caption of its own leaves the label as it was.
    if (!a.EtichettaTrasmittanza.isEmpty())
        lblTrasmittanza->setText(a.EtichettaTrasmittanza);
    // A picker left open would be offering codes for the origin just left.
    ucReport1->hide();
}

void frmPavimenti::ImpostaProspetto(int prospetto)
{
    const AssettoProspettoPavimento a = PaginaPavimenti::AssettoProspetto(prospetto);
    // Lists the table does not use are emptied as well as hidden: CalcolaTrasmittanzaProspetto
    // passes all five indices on, and MemorizzaPavimento stores them, so a choice left from the
    // other table would travel with the record.
    if (!a.TipoSolaio)
        cmbTipoSolaio->AzzeraSelezione();
    if (!a.ZonaClimatica) {
        cmbZonaClimatica->AzzeraSelezione();
        cmbAnnoCostruzione->AzzeraSelezione();
    }
    MostraBlocco(crnTipoSolaio, a.TipoSolaio);
    MostraBlocco(crnZonaClimatica, a.ZonaClimatica);
}

void frmPavimenti::CalcolaTrasmittanzaProspetto()
{
    // Lists with nothing chosen pass -1. When no value comes back the box keeps what it holds; a 0
    // empties it.
    const std::optional<double> u = ProspettiPavimenti::TrasmittanzaProspetto(
        cmbProspetto->currentIndex(), cmbSpessore->currentIndex(), cmbTipoSolaio->currentIndex(),
        cmbZonaClimatica->currentIndex(), cmbAnnoCostruzione->currentIndex());
    // A table's U is never 0: 0 is a choice still to make, an empty box.
    if (u)
        txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(*u, "0.000"));
}

void frmPavimenti::btnProspettoA6A7_Click()
{
    // The destination is named before the window opens: the pick comes back later through the
    // signal, which carries the box to Prospetto_RitornaRisultato.
    Prospetto->setNomeRisultato(txtTrasmittanza);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, kFileProspetto, kTitoloProspetto);
}

void frmPavimenti::Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo)
{
    // A pick is one string of parts: U, table, thickness, then slab type for table 0, or climatic
    // zone and construction year for table 1. For example "1,25?vlx?0?vlx?2?vlx?1" means U 1.25
    // from table 0, third thickness, second slab type.
    const QStringList parti = testo.split(QStringLiteral("?vlx?"));
    if (parti.size() < 2)
        return;
    const int prospetto = IndicePrelievo(parti.at(1), cmbProspetto->count());
    // The number of parts depends on the table, and the at() calls below rely on this count having
    // been met, as at() does not accept an index past the end.
    const int necessarie = ProspettiPavimenti::PartiPrelievo(prospetto);
    // A pick that does not name a whole cell of its table changes nothing.
    if (necessarie == 0 || parti.size() < necessarie)
        return;
    const int spessore = IndicePrelievo(parti.at(2), cmbSpessore->count());
    // The fourth part is checked against the list it will be set in: slab types for table 0,
    // climatic zones for table 1.
    const int terzo =
        IndicePrelievo(parti.at(3), prospetto == 0 ? cmbTipoSolaio->count() : cmbZonaClimatica->count());
    // Table 0 has no construction year; the 0 just lets the common test below pass.
    const int periodo = prospetto == 1 ? IndicePrelievo(parti.at(4), cmbAnnoCostruzione->count()) : 0;
    // The indices are tested together before a list is touched, so a bad one cannot leave half a
    // pick on the page.
    if (spessore < 0 || terzo < 0 || periodo < 0)
        return;
    QString valore = parti.at(0).trimmed();
    // A decimal comma becomes a point before the number is read: "1,25" is read as "1.25".
    valore.replace(u',', u'.');

    // The table goes first, because its reaction empties the lists the table does not use; set
    // later, it could wipe choices just made.
    cmbProspetto->setCurrentIndex(prospetto);
    cmbSpessore->setCurrentIndex(spessore);
    if (prospetto == 0) {
        cmbTipoSolaio->setCurrentIndex(terzo);
    } else {
        cmbZonaClimatica->setCurrentIndex(terzo);
        cmbAnnoCostruzione->setCurrentIndex(periodo);
    }
    // The picked U is written last, over whatever the lists' reactions computed on the way. A
    // destination that is not a line edit, or is null, falls back to the U box.
    auto* campo = qobject_cast<QLineEdit*>(destinazione);
    if (!campo)
        campo = txtTrasmittanza;
    campo->setText(Formatta(mGlobalFunctions::LeggiNumero(QStringView(valore)), "0.000"));
}

// --- Components ---------------------------------------------------------------------

bool frmPavimenti::CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& superficie, float& hg,
                                       QString& descrizione) const
{
    // The code is looked up in capitals, so "pav1" and "PAV1" find the same component. A false
    // result means the figures must not be used.
    return ModuloB::CaricaDatiPavimento(Contesto(), codice.toUpper(), trasmittanza, superficie, hg, descrizione);
}

void frmPavimenti::CodiceArrivato(const QString& descrizione, bool rilascio)
{
    // The code box is already filled; checking it is what loads the component's description, U,
    // area and Hg.
    Verificatore().ValidateField(txtCodiceStruttura);
    // Written after the check, which sets the description too, and cut to the 64 characters the
    // box takes.
    if (rilascio)
        txtDescrizione->setText(descrizione.left(txtDescrizione->maxLength()));
}

// --- Load, clear, store -------------------------------------------------------------

void frmPavimenti::CaricaElemento(int r)
{
    // A row outside the list, such as -1 for no row, leaves the panel untouched.
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // A copy, so the values still to be shown do not depend on what the reactions below do. The
    // checker is suspended meanwhile, because a half-filled panel would not pass its rules.
    const DatiPavimento d = stato_.Elementi[std::size_t(r)];
    Verificatore().Sospendi(true);
    // The origin first: its arrangement empties what follows. U last: the
    // table lists set before it may have written the table's value.
    if (cmbOrigineTrasmittanza->currentIndex() == d.OrigineTrasmittanza)
        ImpostaOrigine(d.OrigineTrasmittanza);
    else
        cmbOrigineTrasmittanza->setCurrentIndex(d.OrigineTrasmittanza);
    txtCodiceStruttura->setText(d.CodiceStruttura);
    txtDescrizione->setText(d.Descrizione);
    txtSuperficie->setText(CampiImpianto::NumeroNonNullo(d.Superficie, "0.00"));
    cmbAmbienteConfinante->setCurrentIndex(d.AmbienteConfinante);
    // The table before its lists: its reaction empties those it does not use, and the stored
    // choices are put back after that.
    cmbProspetto->setCurrentIndex(d.ProspettoSelezionato);
    cmbSpessore->setCurrentIndex(d.SpessoreSolaio);
    cmbTipoSolaio->setCurrentIndex(d.TipoSolaio);
    cmbZonaClimatica->setCurrentIndex(d.ZonaClimatica);
    cmbAnnoCostruzione->setCurrentIndex(d.AnnoDiCostruzione);
    // U is never 0: a stored 0 is no U at all, shown empty for the check to name.
    txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(d.Trasmittanza, "0.000"));
    Verificatore().Sospendi(false);
}

// Leaves a blank panel ready for a new floor, with origin 3, the one whose rows take their U from
// a component of the project.
void frmPavimenti::PulisciPannello()
{
    Verificatore().Sospendi(true);
    txtCodiceStruttura->clear();
    txtDescrizione->clear();
    txtSuperficie->clear();
    // Setting a list to the index it already has runs no reaction, so the arrangement is applied
    // by hand in that case. Without it the panel would keep the layout left by the previous
    // record.
    if (cmbOrigineTrasmittanza->currentIndex() == 3)
        ImpostaOrigine(3);
    else
        cmbOrigineTrasmittanza->setCurrentIndex(3);
    cmbAmbienteConfinante->AzzeraSelezione();
    btnProspettoA6A7->setEnabled(false);
    for (ComboScelta* c : {cmbProspetto, cmbSpessore, cmbTipoSolaio, cmbZonaClimatica, cmbAnnoCostruzione})
        c->AzzeraSelezione();
    // After the lists: emptied, they wrote the "no table" value.
    txtTrasmittanza->clear();
    Verificatore().Sospendi(false);
}

// Writes the boxes into the record as they stand, without checking them; the checks belong to
// Apply.
void frmPavimenti::MemorizzaPavimento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // A reference this time: the record in the page's state is changed in place.
    DatiPavimento& d = stato_.Elementi[std::size_t(r)];
    d.CodiceStruttura = txtCodiceStruttura->text();
    d.Descrizione = txtDescrizione->text().trimmed();
    d.Superficie = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtSuperficie->text()));
    d.OrigineTrasmittanza = cmbOrigineTrasmittanza->currentIndex();
    d.AmbienteConfinante = cmbAmbienteConfinante->currentIndex();
    // A list with nothing chosen stores -1, which CaricaElemento sets again as no choice.
    d.ProspettoSelezionato = cmbProspetto->currentIndex();
    d.SpessoreSolaio = cmbSpessore->currentIndex();
    d.TipoSolaio = cmbTipoSolaio->currentIndex();
    d.ZonaClimatica = cmbZonaClimatica->currentIndex();
    d.AnnoDiCostruzione = cmbAnnoCostruzione->currentIndex();
    d.Trasmittanza = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtTrasmittanza->text()));
    // Comes last, since it works on the record just filled. Hg has no box to be read from, so the
    // value kept by the code check is passed along.
    PaginaPavimenti::CalcolaValoriDerivati(d, hgComponente_);
}

// --- Public members -----------------------------------------------------------------

bool frmPavimenti::Apply()
{
    // Tells the code rule that this is a save, so that it keeps the area the user typed. It is
    // lowered before the result is looked at, so a refusal cannot leave it raised.
    inApply_ = true;
    const bool valido =
        Verificatore().Verifica({cmbOrigineTrasmittanza, txtCodiceStruttura, txtDescrizione, txtSuperficie, cmbProspetto,
                                 cmbTipoSolaio, cmbZonaClimatica, cmbAnnoCostruzione, cmbSpessore});
    inApply_ = false;
    if (!valido)
        return false;
    // An enabled box means the user types U, and the normal rule applies. A disabled one holds a
    // computed U that the user cannot correct there, so a problem is told with a message pointing
    // at the origin.
    if (txtTrasmittanza->isEnabled()) {
        if (!Verificatore().Verifica({txtTrasmittanza}))
            return false;
    } else {
        // U from the tables or from a component: it must be there and not 0.
        const QString u = txtTrasmittanza->text().trimmed();
        // Origin 1 with an empty box gives message 7; otherwise a U that reads as 0 gives message
        // 2. With 0 here the value is accepted.
        int messaggio = 0;
        if (u.isEmpty() && cmbOrigineTrasmittanza->currentIndex() == 1)
            messaggio = 7;
        else if (mGlobalFunctions::LeggiNumeroLocale(u) == 0.0)
            messaggio = 2;
        if (messaggio != 0) {
            mGlobalFunctions::MostraMessaggioStandard(Contesto(), messaggio);
            // The page is brought forward before the focus is given, since the origin list is not
            // visible while its page is behind another one.
            SetCurrentTabitem();
            if (cmbOrigineTrasmittanza->isVisible() && (messaggio == 7 || cmbOrigineTrasmittanza->isEnabled()))
                cmbOrigineTrasmittanza->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Checked last, so a missing U is reported before a missing adjoining space.
    return Verificatore().Verifica({cmbAmbienteConfinante});
}

void frmPavimenti::AzzeraElemento(int riga) { stato_.AzzeraElemento(riga); }

// Empties the whole panel for a list started afresh. Unlike PulisciPannello it leaves no origin
// chosen instead of origin 3, and it drops the Hg kept from the last component.
void frmPavimenti::ResetForm()
{
    Verificatore().Sospendi(true);
    for (QLineEdit* t : {txtCodiceStruttura, txtDescrizione, static_cast<QLineEdit*>(txtSuperficie),
                         static_cast<QLineEdit*>(txtTrasmittanza)})
        t->clear();
    for (ComboScelta* c : {cmbOrigineTrasmittanza, cmbAmbienteConfinante, cmbProspetto, cmbSpessore, cmbTipoSolaio,
                           cmbZonaClimatica, cmbAnnoCostruzione})
        c->AzzeraSelezione();
    // Set after the lists, because emptying the origin may run its reaction, which also decides
    // whether these two are enabled.
    txtTrasmittanza->setEnabled(false);
    btnProspettoA6A7->setEnabled(false);
    ucReport1->hide();
    hgComponente_ = 0.0f;
    Verificatore().Sospendi(false);
    modifiche_.AzzeraElenco();
}

// Carries changed components into the floors that use them. U and Hg follow the component; the
// area and description stored in the row stay as they are, since they may have been set for that
// floor.
void frmPavimenti::AggiornaComponenti(const QStringList& codici)
{
    bool cambiati = false;
    for (DatiPavimento& d : stato_.Elementi) {
        // Just rows of origin 3 take their figures from a component. Codes are compared without
        // regard to case or outer spaces, so " pav1" matches "PAV1".
        if (d.OrigineTrasmittanza != 3 || !codici.contains(d.CodiceStruttura.trimmed(), Qt::CaseInsensitive))
            continue;
        float u = 0.0f, area = 0.0f, hg = 0.0f;
        QString descrizione;
        // A component that can no longer be read leaves the row with its last figures.
        if (!CaricaDatiStruttura(d.CodiceStruttura, u, area, hg, descrizione))
            continue;
        // Hg counts as well as U: a component whose U stays 0.350 while its Hg changes still marks
        // the list as changed. Earlier changes are kept by the "or".
        cambiati = cambiati || d.Trasmittanza != u || d.Hg != hg;
        d.Trasmittanza = u;
        d.Hg = hg;
    }
    // With the same figures as before, neither the grid nor the panel is redrawn.
    if (!cambiati)
        return;
    // With edits waiting in the panel just the grid rows are rewritten, because showing the
    // element again would replace what the user typed. Without edits the whole list is shown anew.
    if (gestore_->ModificheDettaglio()) {
        gestore_->RiscriviRighe();
        // The panel's edits stay; its U and Hg are the component's, not typed:
        // they follow it, so that saving the row keeps the new figures.
        const QString codice = txtCodiceStruttura->text().trimmed();
        float u = 0.0f, area = 0.0f, hg = 0.0f;
        QString descrizione;
        // The panel's own origin and code are tested, not the row's: the user may have changed
        // either since the row was loaded.
        if (cmbOrigineTrasmittanza->currentIndex() == 3 && codici.contains(codice, Qt::CaseInsensitive)
            && CaricaDatiStruttura(codice, u, area, hg, descrizione)) {
            txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(u, "0.000"));
            hgComponente_ = hg;
        }
    } else {
        gestore_->VisualizzaGriglia();
    }
}
