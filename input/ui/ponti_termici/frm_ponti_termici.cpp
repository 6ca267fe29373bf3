/*
 * Edits the linear thermal bridges of a zone: a grid lists the records in stato_.Elementi and a
 * detail panel edits the focused one. CaricaElemento copies a record into the widgets, Apply runs
 * the field rules and MemorizzaPT writes the widgets back. Inside the panel one choice drives the
 * next: the family sets the range of the scroll bar, the bar picks the catalogue case, the case
 * fills the value labels, and the dimension system copies one label into the psi box. Since these
 * steps overwrite psi, code that loads a stored or component psi writes it last.
 */
#include "input/ui/ponti_termici/frm_ponti_termici.h"

#include "app/contesto_applicazione.h"
#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/componenti_archivio.h"
#include "document/pagine/catalogo_ponti_termici.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used twice for the code field: as the type the picker lists and as the type the field accepts.
// The two uses must stay the same.
const QString kTipoComponente = QStringLiteral("Ponte termico");
const QString kCodiceNonValido = QStringLiteral("Codice ponte termico non valido!");
const QString kFileFigura = QStringLiteral("14683_Figura_1.txt");
const QString kTitoloFigura =
    QStringLiteral("UNI EN ISO 14683:2008 Figura 1: Edificio che mostra le posizione e le tipologie di ponti termici");
const QString kNessunValore = QStringLiteral("---");
constexpr int kLarghezzaEtichetta = 250;
constexpr int kLatoImmagine = 221;

using CampiInvolucro::Casella;
using CampiInvolucro::Formatta;
using CampiInvolucro::MostraBlocco;
using CampiInvolucro::Scelta;

// The fixed label width of 250 keeps the fields of the panel in one column. The returned row holds
// label and field together, so hiding it with MostraBlocco hides both.
QWidget* Blocco(QWidget* parent, QLabel* etichetta, QWidget* campo, QWidget* dopo = nullptr)
{
    return CampiInvolucro::Riga(parent, etichetta, campo, {.Larghezza = kLarghezzaEtichetta}, {dopo});
}

// An index outside the list, such as the -1 of a combo with no choice, gives an empty text instead
// of reading out of bounds.
QString TestoLista(const QStringList& lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

// The folder of the installed pictures.
QString CartellaImmagini(const ContestoApplicazione& c)
{
    // An explicit picture folder wins over the Immagini folder under the program data. With
    // neither set the result is empty.
    if (!c.CartellaImmagini.isEmpty())
        return c.CartellaImmagini;
    return c.CartellaDati.isEmpty() ? QString() : c.CartellaDati + QStringLiteral("/Immagini");
}

// The bridges' grid; type and size read "---" when psi does not come from the catalogue.
DescrizioneElenco<DatiPonteTermico> Descrizione()
{
    using D = DatiPonteTermico;
    // Builds a cell function from a record field and the list that names its values. An origin of
    // 0 with a field of -1 (nothing chosen) also reads "---", while an index past the end of the
    // list reads as empty text through TestoLista.
    const auto catalogo = [](int D::*campo, const QStringList& (*lista)()) {
        return [campo, lista](const D& d) {
            return d.OrigineDati == 0 && d.*campo >= 0 ? TestoLista(lista(), d.*campo) : kNessunValore;
        };
    };
    // The description serves both as the key text and as the key field of the list. Designated
    // initialisers must keep the order in which the fields are declared, so a new entry goes in at
    // its declared place.
    return {.Nome = QStringLiteral("rptPontiTermici"),
            .Colonne = {{QStringLiteral("Origine dati"), 150,
                         Cella::Voce(&D::OrigineDatiStruttura, mArrayCombo::ListaOriginiPonteTermico)},
                        {QStringLiteral("Codice ponte termico"), 150, Cella::Testo(&D::CodiceStruttura)},
                        {QStringLiteral("Descrizione"), 150, Cella::Testo(&D::Descrizione)},
                        {QStringLiteral("Lunghezza [m]"), 80, Cella::NumeroNonNullo(&D::Lunghezza, "0.00")},
                        {QStringLiteral("Tipo ponte termico"), 150,
                         catalogo(&D::TipoPonteTermico, mArrayCombo1::ListaTipiPonteTermico)},
                        {QStringLiteral("Dimensioni"), 100,
                         catalogo(&D::DimensioniPonteTermico, mArrayCombo1::ListaDimensioniPonteTermico)},
                        {QStringLiteral("Trasmittanza [W/(m·K)]"), 100, Cella::Numero(&D::Trasmittanza, "0.000")},
                        {QStringLiteral("Condiviso"), 80,
                         [](const D& d) { return d.PonteTermicoCondiviso ? QStringLiteral("x") : QString(); }, true,
                         QStringLiteral(" Trasmittanza Condivisa")},
                        {QStringLiteral("Trasmittanza effettiva [W/(m·K)]"), 120,
                         Cella::Numero(&D::ValoreEffettivo, "0.000")}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaPontiTermici::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = ucReport::TestoVuoto()};
}

} // namespace

// The page belongs to its Qt parent; with a null parent the caller has to delete it.
frmPontiTermici* CreaPaginaPontiTermici(ContestoApplicazione& contesto, PaginaPontiTermici& stato, QWidget* parent)
{
    return new frmPontiTermici(contesto, stato, parent);
}

// Generates the code of the base template's members for this page in this translation unit, so
// other units can link to it.
template class PaginaElencoZona<PaginaPontiTermici, DatiPonteTermico>;

// The order of the calls matters. CostruisciDettaglio creates the widgets that ImpostaRegole
// attaches rules to, and CollegaElenco receives fraPT and txtCodiceStruttura as pointer values,
// which would not yet point to the widgets if it ran earlier. The zone is loaded last, when grid,
// panel, rules and callbacks are all in place.
frmPontiTermici::frmPontiTermici(ContestoApplicazione& contesto, PaginaPontiTermici& stato, QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::PontiTermici, 6}, stato, Descrizione(), parent)
{
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmPontiTermici::Prospetto_RitornaRisultato);

    CostruisciGriglia();
    CostruisciDettaglio();
    ImpostaRegole();

    CollegaElenco({.Pannello = fraPT, .PrimoCampo = txtCodiceStruttura,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   // A focused blank bridge loads its blank values in full (a new bridge is
                   // "Da progetto" with no code, whatever the previous one was); with no row
                   // shown the panel is only cleared.
                   .Azzera =
                       [this] {
                           // The index is checked against the records because the grid may have no
                           // focused row, or one beyond the end of the list.
                           const int r = rptPontiTermici->RecordFocalizzato();
                           if (r >= 0 && r < int(stato_.Elementi.size()))
                               CaricaElemento(r);
                           else
                               PulisciPannello();
                       },
                   .Memorizza = [this](int r) { MemorizzaPT(r); }, .Applica = [this] { return Apply(); },
                   .TestoElimina = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina il ponte "
                                                  "termico selezionato. Continuare?"),
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione azzera tutti i ponti "
                                                 "termici inseriti. Continuare?")});

    CompletaCostruzione();
    RicaricaZona();
}

frmPontiTermici::~frmPontiTermici() = default;

// --- Building the page --------------------------------------------------------------

void frmPontiTermici::CostruisciGriglia()
{
    rptPontiTermici = CostruisciGrigliaElenco(QStringLiteral("Ponti termici"));
    // The season columns show the winter and summer pictures of the program folder when installed.
    const QString cartella = Contesto().CartellaDati;
    // Each picture is tested by itself, so a missing winter picture does not stop the summer one.
    // The pictures come from the img folder under the program data, not from the folder
    // CartellaImmagini returns.
    const QIcon inverno(cartella + QStringLiteral("/img/img_invernale.jpg"));
    const QIcon estate(cartella + QStringLiteral("/img/img_estivo.jpg"));
    if (!cartella.isEmpty() && QFileInfo::exists(cartella + QStringLiteral("/img/img_invernale.jpg")))
        rptPontiTermici->ImpostaIconaColonna(1, inverno);
    if (!cartella.isEmpty() && QFileInfo::exists(cartella + QStringLiteral("/img/img_estivo.jpg")))
        rptPontiTermici->ImpostaIconaColonna(2, estate);
}

// Builds all the widgets first, then the picker and the code field, and attaches the combo
// reactions near the end. A reaction touches widgets from all over the panel, so one that ran
// halfway through the building would meet pointers not yet set.
void frmPontiTermici::CostruisciDettaglio()
{
    QVBoxLayout* l = nullptr;
    fraPT = AggiungiDettaglio(l);
    QWidget* c = fraPT->Contenuto();

    cboOrigineDatiStruttura = Scelta(c, "cboOrigineDatiStruttura", mArrayCombo::ListaOriginiPonteTermico(), 280);
    l->addWidget(Blocco(c, new QLabel(QStringLiteral("Origine dati")), cboOrigineDatiStruttura));

    txtCodiceStruttura = new QLineEdit(c);
    txtCodiceStruttura->setObjectName(QStringLiteral("txtCodiceStruttura"));
    txtCodiceStruttura->setMaxLength(20);
    txtCodiceStruttura->setFixedWidth(280);
    crnCodiceStruttura = Blocco(c, new QLabel(QStringLiteral("Codice ponte termico")), txtCodiceStruttura);
    l->addWidget(crnCodiceStruttura);

    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    // CaricaComponente reads this limit back to cut a component's description, so changing it here
    // is enough.
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(400);
    l->addWidget(Blocco(c, new QLabel(QStringLiteral("Descrizione")), txtDescrizione));

    txtLunghezza = Casella(c, "txtLunghezza");
    // One more than the nine typed characters: a Qt box clips any text longer
    // than its limit, and the largest length shown with two decimals
    // ("9999999.00") needs ten.
    txtLunghezza->setMaxLength(10);
    l->addWidget(Blocco(c, new QLabel(QStringLiteral("Lunghezza [m]")), txtLunghezza));

    cboOrigineDati = Scelta(c, "cboOrigineDati", mArrayCombo1::ListaOriginiPsiPonteTermico(), 280);
    l->addWidget(Blocco(c, new QLabel(QStringLiteral("Origine dati della trasmittanza")), cboOrigineDati));

    // The catalogue block: family, picture with its scroll bar, values, dimension system.
    crnUNI = new QWidget(c);
    crnUNI->setObjectName(QStringLiteral("crnUNI"));
    auto* g = new QGridLayout(crnUNI);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(8);

    auto* sinistra = new QWidget(crnUNI);
    auto* ls = new QVBoxLayout(sinistra);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(8);
    cboTipoPonteTermico = Scelta(sinistra, "cboTipoPonteTermico", mArrayCombo1::ListaTipiPonteTermico(), 280);
    btnProspettoTrasmittanza = CampiInvolucro::PulsanteProspetto(
        sinistra, "btnProspettoTrasmittanza", QStringLiteral("Scegli la tipologia sulla figura dell'edificio"));
    ls->addWidget(Blocco(sinistra, new QLabel(QStringLiteral("Tipo di ponte termico")), cboTipoPonteTermico,
                         btnProspettoTrasmittanza));

    GboxDimensioni = new QGroupBox(sinistra);
    GboxDimensioni->setObjectName(QStringLiteral("GboxDimensioni"));
    auto* gg = new QGridLayout(GboxDimensioni);
    gg->setHorizontalSpacing(12);
    // Makes one value label of the catalogue box, starting at "---". AggiornaTrasmittanzaPT later
    // reads these labels as the source of psi, so their text is data and not just display.
    const auto valore = [this](const char* nome) {
        auto* v = new QLabel(kNessunValore, GboxDimensioni);
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(60);
        return v;
    };
    lblCodice = valore("lblCodice");
    lblInt = valore("lblInt");
    LblTotInt = valore("LblTotInt");
    lblEst = valore("lblEst");
    const std::pair<const char*, QLabel*> righe[] = {
        {"Codice", lblCodice},
        {"Dimensioni interne  [W/(m·K)]", lblInt},
        {"Dimensioni totali  interne  [W/(m·K)]", LblTotInt},
        {"Dimensioni esterne [W/(m·K)]", lblEst},
    };
    int riga = 0;
    for (const auto& [testo, etichetta] : righe) {
        // The captions hold a middle dot, which takes two bytes in UTF-8; read as Latin-1 it would
        // turn into two wrong characters.
        gg->addWidget(new QLabel(QString::fromUtf8(testo), GboxDimensioni), riga, 0);
        gg->addWidget(etichetta, riga, 1);
        ++riga;
    }
    GboxDimensioni->setFixedWidth(420);
    ls->addWidget(GboxDimensioni);

    cboDimensioni = Scelta(sinistra, "cboDimensioni", mArrayCombo1::ListaDimensioniPonteTermico(), 160);
    ls->addWidget(Blocco(sinistra, new QLabel(QStringLiteral("Calcolo per dimensioni")), cboDimensioni));

    // The box has no reaction: ticking it leaves the psi box as it is, and the flag takes effect
    // when MemorizzaPT stores it. AbilitaCampiPT leaves it out, so it can also be ticked for a
    // project bridge.
    chkPtCondiviso = new QCheckBox(QStringLiteral("Ponte termico condiviso (dimezza la trasmittanza)"), sinistra);
    chkPtCondiviso->setObjectName(QStringLiteral("chkPtCondiviso"));
    ls->addWidget(chkPtCondiviso);

    // The legend of the drawing symbols: the markup's images named by number
    // are the page's own symbol pictures.
    lblLegenda = new QTextBrowser(sinistra);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblLegenda->setFrameShape(QFrame::NoFrame);
    lblLegenda->setFocusPolicy(Qt::NoFocus);
    lblLegenda->setOpenLinks(false);
    lblLegenda->setFixedSize(230, 190);
    lblLegenda->setStyleSheet(QStringLiteral("QTextBrowser { background: #e0e0e0; }"));
    const QString simboli = CartellaImmagini(Contesto()) + QStringLiteral("/PontiTermici/");
    // Each picture is registered under its bare number, the same text TestoLegenda writes as the
    // image source: legenda_301.png becomes the resource "301". The numbers in both places must
    // change together. A file that is absent gives a null image.
    for (int id = 301; id <= 305; ++id) {
        const QImage icona(simboli + QStringLiteral("legenda_%1.png").arg(id));
        lblLegenda->document()->addResource(QTextDocument::ImageResource, QUrl(QString::number(id)), icona);
    }
    lblLegenda->setHtml(TestoLegenda());
    VerificatoreCampi::SenzaConvalida(lblLegenda);
    ls->addWidget(lblLegenda);
    ls->addStretch(1);
    g->addWidget(sinistra, 0, 0, Qt::AlignTop);

    // The case picture with the scroll bar lying inside its right edge.
    imgPT = new QLabel(crnUNI);
    imgPT->setObjectName(QStringLiteral("imgPT"));
    // The two extra pixels make room for the box frame, one on each side of the 221 pixel picture.
    imgPT->setFixedSize(kLatoImmagine + 2, kLatoImmagine + 2);
    imgPT->setFrameShape(QFrame::Box);
    imgPT->setAlignment(Qt::AlignCenter);
    Scroll = new QScrollBar(Qt::Vertical, imgPT);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    // The empty range 0 to 0 stands for "no family chosen"; TipoCambiato replaces it with 1 to the
    // number of cases.
    Scroll->setRange(0, 0);
    Scroll->setSingleStep(1);
    Scroll->setPageStep(1);
    const int largo = Scroll->sizeHint().width();
    // The bar is a child of the picture label, so the position is relative to it. With the label
    // 223 pixels wide and high, the bar ends 2 pixels before the right edge, starts 15 pixels down
    // and is 193 pixels high.
    Scroll->setGeometry(kLatoImmagine + 2 - largo - 2, 15, largo, kLatoImmagine + 2 - 30);
    g->addWidget(imgPT, 0, 1, Qt::AlignTop | Qt::AlignRight);
    g->setColumnStretch(0, 1);
    l->addWidget(crnUNI);

    // psi may be negative (a corner read on external dimensions).
    txtTrasmittanza = Casella(c, "txtTrasmittanza", true, true);
    crnTrasmittanza = Blocco(c, new QLabel(QStringLiteral("Trasmittanza termica lineica  [W/(m·K)]")), txtTrasmittanza);
    l->addWidget(crnTrasmittanza);

    // The picker draws over the page.
    ucReport1 = new ucReport(Contesto(), this);
    ImpostaSelettori({ucReport1});
    VerificatoreCampi::SenzaConvalida(ucReport1->Lista());
    CampoCodice = new CampoCodiceComponente(
        ucReport1, txtCodiceStruttura, vp(), [this] { ucReport1->VisualizzaComponenti(1, kTipoComponente); },
        {kTipoComponente}, this);
    // A code picked or dropped goes through the code rule at once.
    CampoCodice->AllaScelta = [this](const QString&, const QString&) {
        // The callback arguments are not needed: the rule reads the code from the box, checks it
        // and loads the component into the panel.
        Verificatore().ValidateField(txtCodiceStruttura);
    };
    CampoCodice->AlRilascio = [this](const QString&, const QString&) {
        Verificatore().ValidateField(txtCodiceStruttura);
    };

    cboOrigineDatiStruttura->ImpostaReazione([this](int i) { OrigineStrutturaCambiata(i); });
    cboOrigineDati->ImpostaReazione([this](int i) { OrigineDatiCambiata(i); });
    cboTipoPonteTermico->ImpostaReazione([this](int i) { TipoCambiato(i); });
    cboDimensioni->ImpostaReazione([this](int) { AggiornaTrasmittanzaPT(); });
    // Moves made by the user and by Scroll->setValue in the load methods both arrive here.
    // TipoCambiato blocks the signal and shows the case itself.
    connect(Scroll, &QScrollBar::valueChanged, this, [this](int) { MostraCasoPonteTermico(); });
    connect(btnProspettoTrasmittanza, &QToolButton::clicked, this,
            &frmPontiTermici::btnProspettoTrasmittanza_Click);

    cboOrigineDatiStruttura->setCurrentIndex(0);
    cboOrigineDati->setCurrentIndex(0);
    // Called directly because a combo that already stands on 0 reports no change. After both calls
    // the panel is laid out for a project bridge, with the catalogue block shown and its fields
    // locked.
    OrigineStrutturaCambiata(0);
    OrigineDatiCambiata(0);
}

QString frmPontiTermici::TestoLegenda()
{
    // Five rows, always in this order, each preceded by its symbol.
    const auto riga = [](int id, int lato, const QString& testo) {
        // The second marker appears twice, so one number gives both width and height: 23 for four
        // of the symbols and 17 for the frame. The first marker must be a number registered as a
        // resource in CostruisciDettaglio.
        return QStringLiteral("<tr><td valign='middle' width='27'><img src='%1' width='%2' height='%2'/></td>"
                              "<td valign='middle' style='font-size: 8pt;'>%3</td></tr>")
            .arg(id)
            .arg(lato)
            .arg(testo);
    };
    return QStringLiteral("<table cellspacing='4' width='100%' style='background-color: #f9f9f9;'>") +
           riga(302, 23, QStringLiteral("Parete")) +
           riga(304, 23, QStringLiteral("Parete leggera (compresa muratura leggera e parete intelaiata in legno)")) +
           riga(303, 23, QStringLiteral("Strato isolante")) + riga(301, 23, QStringLiteral("Soletta/Pilastro")) +
           riga(305, 17, QStringLiteral("Telaio")) + QStringLiteral("</table>");
}

// Attaches to each field the check that Apply and the leaving of the field rely on. A rule returns
// Ok, a standard message by number or a text of its own; the two numeric fields also get a
// function that rewrites them with fixed decimals.
void frmPontiTermici::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    // This rule does more than check: accepting a code loads the component over the description,
    // the catalogue choices and psi. A save of a project bridge therefore takes the component's
    // present values.
    v.Regola(txtCodiceStruttura, [this] {
        const QString codice = txtCodiceStruttura->text().trimmed().toUpper();
        // The box is rewritten only when trimming or upper-casing changes something: " pt1 "
        // becomes "PT1", while "PT1" is left alone.
        if (codice != txtCodiceStruttura->text())
            txtCodiceStruttura->setText(codice);
        // Leaving an empty code is allowed; Save asks for a valid one.
        if (codice.isEmpty() && !inApply_)
            return EsitoCampo::Ok();
        // During Apply an empty code also gets here, and CaricaComponente refuses it, so the user
        // sees the same message as for an unknown code.
        if (!CaricaComponente(codice))
            return EsitoCampo::Proprio(kCodiceNonValido);
        return EsitoCampo::Ok();
    });
    v.Regola(txtDescrizione, CampiInvolucro::RegolaDescrizione(txtDescrizione));
    v.Regola(
        txtLunghezza,
        [this] {
            // The limit is tested after rounding to float, the type the record stores. At this
            // size a float holds whole numbers only: 9999999.4 becomes 9999999 and passes,
            // 9999999.6 becomes 10000000 and is refused.
            const float valore = static_cast<float>(txtLunghezza->RealNumber());
            if (valore == 0.0f)
                return EsitoCampo::Standard(1);
            if (valore > 9999999.0f)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        },
        true, [this] { txtLunghezza->Riformatta("0.00"); });
    v.Regola(cboOrigineDati,
             [this] { return cboOrigineDati->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); });
    // Makes the same rule for either catalogue combo: a choice is required while psi comes from
    // the catalogue, and may be missing when psi is typed. The inner function copies the combo
    // pointer because it runs long after this parameter is gone.
    const auto sceltaCatalogo = [this](ComboScelta* c) {
        return [this, c] {
            if (cboOrigineDati->currentIndex() == 0 && c->currentIndex() < 0)
                return EsitoCampo::Standard(1);
            return EsitoCampo::Ok();
        };
    };
    v.Regola(cboTipoPonteTermico, sceltaCatalogo(cboTipoPonteTermico));
    v.Regola(cboDimensioni, sceltaCatalogo(cboDimensioni));
    v.Regola(
        txtTrasmittanza,
        [this] {
            // A psi typed by hand and left empty is missing, not 0.
            if (cboOrigineDati->currentIndex() == 1 && txtTrasmittanza->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const float valore = static_cast<float>(txtTrasmittanza->RealNumber());
            // Both ends are allowed, so -99 and 99 pass. Negative values within the range are
            // valid results for a bridge.
            if (valore < -99.0f || valore > 99.0f)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        },
        true, [this] { txtTrasmittanza->Riformatta("0.000"); });
}

// --- Origins and the catalogue ------------------------------------------------------

void frmPontiTermici::OrigineStrutturaCambiata(int indice)
{
    // Index 0 means a bridge taken from the project: its code row is shown and the fields the
    // component fills are locked. Any other index, -1 included, hides the code row and unlocks
    // them.
    const bool progetto = indice == 0;
    MostraBlocco(crnCodiceStruttura, progetto);
    AbilitaCampiPT(!progetto);
    if (ucReport1)
        ucReport1->hide();
}

// Index 1 means a typed psi; any other index shows the catalogue block and locks the psi box.
// Together with AbilitaCampiPT this keeps one rule whichever combo changes first: psi can be
// edited only for a bridge that is not from the project and whose psi is typed.
void frmPontiTermici::OrigineDatiCambiata(int indice)
{
    if (indice == 1) {
        MostraBlocco(crnUNI, false);
        if (cboOrigineDatiStruttura->currentIndex() == 1)
            txtTrasmittanza->setEnabled(true);
    } else {
        MostraBlocco(crnUNI, true);
        txtTrasmittanza->setEnabled(false);
    }
}

// The fields that a project component fills are locked for a project bridge.
void frmPontiTermici::AbilitaCampiPT(bool abilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescrizione, cboOrigineDati, cboTipoPonteTermico, Scroll,
                                                      cboDimensioni, btnProspettoTrasmittanza})
        w->setEnabled(abilita);
    // Being unlocked is not enough for psi: while it comes from the catalogue the box just mirrors
    // the chosen label, so it stays disabled until the origin is 1.
    txtTrasmittanza->setEnabled(abilita && cboOrigineDatiStruttura->currentIndex() == 1 &&
                                cboOrigineDati->currentIndex() == 1);
}

void frmPontiTermici::TipoCambiato(int famiglia)
{
    const int n = CatalogoPontiTermici::NumeroCasi(famiglia);
    if (n > 0) {
        {
            // Without the block, going from case 5 of one family to a family with 3 cases would
            // first clamp the bar to 3 and show that case, then show case 1. Blocked, the bar
            // moves silently and the call below draws once.
            const QSignalBlocker blocco(Scroll);
            Scroll->setRange(1, n);
            Scroll->setValue(1);
        }
        // Case 1 in full, also when the position already stood on 1.
        MostraCasoPonteTermico();
    } else {
        // No family, or one without cases. The value labels keep their text here, so
        // PulisciPannello resets them itself after calling this with -1.
        const QSignalBlocker blocco(Scroll);
        Scroll->setRange(0, 0);
        Scroll->setValue(0);
        imgPT->clear();
    }
}

void frmPontiTermici::MostraCasoPonteTermico()
{
    const int famiglia = cboTipoPonteTermico->currentIndex();
    // Cases are counted from 1, matching the range set by TipoCambiato; a position of 0 goes with
    // having no family.
    const auto caso = CatalogoPontiTermici::Caso(famiglia, Scroll->value());
    if (!caso) {
        // No family: no picture; the code and value labels keep their text.
        imgPT->clear();
        const QSignalBlocker blocco(Scroll);
        Scroll->setRange(0, 0);
        Scroll->setValue(0);
        return;
    }
    const QString percorso = PercorsoImmagine(famiglia, Scroll->value());
    // A missing picture does not stop the case: the image is cleared, while code and values are
    // still shown and used.
    if (percorso.isEmpty())
        imgPT->clear();
    else
        imgPT->setPixmap(QPixmap(percorso));
    lblCodice->setText(QString::fromLatin1(caso->Codice));
    lblEst->setText(Formatta(caso->PsiEsterne, "0.00"));
    LblTotInt->setText(Formatta(caso->PsiTotaliInterne, "0.00"));
    lblInt->setText(Formatta(caso->PsiInterne, "0.00"));
    // Must follow the labels, because it copies psi from their text. Run earlier, it would take
    // the value of the case shown before.
    AggiornaTrasmittanzaPT();
}

// An unnamed case and a picture that is not on disk both give an empty path, so the caller has a
// single test to make.
QString frmPontiTermici::PercorsoImmagine(int famiglia, int caso) const
{
    const QString nome = CatalogoPontiTermici::NomeImmagine(famiglia, caso);
    if (nome.isEmpty())
        return {};
    const QString percorso = CartellaImmagini(Contesto()) + QLatin1Char('/') + nome;
    return QFileInfo::exists(percorso) ? percorso : QString();
}

// The value of the chosen dimension system becomes the psi box's text (the
// label's text as shown, "---" before any case was shown).
void frmPontiTermici::AggiornaTrasmittanzaPT()
{
    // The positions follow the order of ListaDimensioniPonteTermico: 0 internal, 1 total internal,
    // 2 external. Reordering that list would pick the wrong value. With no choice (-1) the psi box
    // keeps its text.
    switch (cboDimensioni->currentIndex()) {
    case 0: txtTrasmittanza->setText(lblInt->text()); break;
    case 1: txtTrasmittanza->setText(LblTotInt->text()); break;
    case 2: txtTrasmittanza->setText(lblEst->text()); break;
    default: break;
    }
}

void frmPontiTermici::btnProspettoTrasmittanza_Click()
{
    Prospetto->setNomeRisultato(cboTipoPonteTermico);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, kFileFigura, kTitoloFigura);
}

void frmPontiTermici::Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo)
{
    bool ok = false;
    // A failed conversion returns 0, which is also a valid family index; without the ok flag an
    // unreadable pick would select the first family.
    const int indice = testo.trimmed().toInt(&ok);
    auto* combo = qobject_cast<ComboScelta*>(destinazione);
    if (!combo)
        combo = cboTipoPonteTermico;
    // Only a family index of the list: any other pick leaves the combo as it is.
    if (ok && indice >= 0 && indice < combo->count() && combo->isEnabled())
        combo->setCurrentIndex(indice);
}

// --- Components -----------------------------------------------------------------------

// The component's data into the panel, in the order that leaves its psi last.
bool frmPontiTermici::CaricaComponente(const QString& codice)
{
    // The component is read into a separate, reset record, so a code that cannot be read returns
    // false with the panel untouched. On success the length and the shared flag stay as the user
    // left them, since nothing below writes them.
    DatiPonteTermico d;
    PaginaPontiTermici::AzzeraRecord(d);
    if (codice.isEmpty() || !ModuloC::LeggiDatiPonteTermico(Contesto().DocStruttureProgetto, codice, d))
        return false;
    txtDescrizione->setText(d.Descrizione.left(txtDescrizione->maxLength()));
    // Clearing the choice first makes the reaction run even when the component has the same origin
    // as the panel.
    cboOrigineDati->AzzeraSelezione();
    cboOrigineDati->setCurrentIndex(d.OrigineDati);
    if (d.OrigineDati == 0) {
        cboTipoPonteTermico->AzzeraSelezione();
        cboTipoPonteTermico->setCurrentIndex(d.TipoPonteTermico);
        // Must come after the family. Choosing a family sets the range and goes back to case 1, so
        // a case 7 set earlier would be lost or clamped to the old range.
        Scroll->setValue(d.ImmaginePonteTermico);
        cboDimensioni->setCurrentIndex(d.DimensioniPonteTermico);
    }
    // Replaces the catalogue value that the choices above wrote into the box, so the component's
    // own psi stands.
    txtTrasmittanza->setText(Formatta(d.Trasmittanza, "0.000"));
    return true;
}

// --- Load, clear, store -------------------------------------------------------------

void frmPontiTermici::CaricaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    const DatiPonteTermico d = stato_.Elementi[std::size_t(r)];
    // While the record is loaded the checks are suspended: the code rule would otherwise read the
    // component again and replace the stored values. The early return stands before this line, so
    // the suspension is always lifted at the end.
    Verificatore().Sospendi(true);
    // The case values shown belong to this bridge only: one without a case
    // (a new one) shows none, never those of the bridge shown before.
    for (QLabel* e : {lblCodice, lblInt, LblTotInt, lblEst})
        e->setText(kNessunValore);
    // Through "none", so that each origin's layout runs even when it does not change.
    cboOrigineDatiStruttura->AzzeraSelezione();
    cboOrigineDatiStruttura->setCurrentIndex(d.OrigineDatiStruttura);
    txtCodiceStruttura->setText(d.CodiceStruttura);
    txtDescrizione->setText(d.Descrizione);
    // A length is never 0 (the check refuses it): 0 is a length nobody typed.
    txtLunghezza->setText(d.Lunghezza != 0.0f ? Formatta(d.Lunghezza, "0.00") : QString());
    cboOrigineDati->AzzeraSelezione();
    cboOrigineDati->setCurrentIndex(d.OrigineDati);
    cboTipoPonteTermico->AzzeraSelezione();
    cboTipoPonteTermico->setCurrentIndex(d.TipoPonteTermico);
    // The bar clamps the stored number to the range of the family just chosen. Without a family
    // the range is 0 to 0, so the bar stays at 0 and no case is shown.
    Scroll->setValue(d.ImmaginePonteTermico);
    cboDimensioni->AzzeraSelezione();
    cboDimensioni->setCurrentIndex(d.DimensioniPonteTermico);
    // The stored psi last: it stays even when the catalogue now says otherwise.
    // A blank bridge (no description, no length) has no psi yet.
    const bool vuoto = d.Descrizione.trimmed().isEmpty() && d.Lunghezza == 0.0f && d.Trasmittanza == 0.0f;
    // A new record shows an empty box, while one with a length of 5 and a psi of 0 shows "0.000".
    // The empty box lets the rule tell a typed psi that is missing from one that is really 0.
    txtTrasmittanza->setText(vuoto ? QString() : Formatta(d.Trasmittanza, "0.000"));
    chkPtCondiviso->setChecked(d.PonteTermicoCondiviso);
    Verificatore().Sospendi(false);
}

// Empties the widgets without writing to any record. The origin of the bridge and its code are
// left as they are; for a focused row CaricaElemento is used instead and sets those too.
void frmPontiTermici::PulisciPannello()
{
    Verificatore().Sospendi(true);
    txtDescrizione->clear();
    txtLunghezza->clear();
    cboOrigineDati->setCurrentIndex(0);
    cboTipoPonteTermico->AzzeraSelezione();
    cboDimensioni->AzzeraSelezione();
    // Called directly so that the bar returns to 0 and the picture goes even when no family was
    // chosen before. The labels are reset afterwards because this call leaves them alone.
    TipoCambiato(-1);
    for (QLabel* e : {lblCodice, lblInt, LblTotInt, lblEst})
        e->setText(kNessunValore);
    txtTrasmittanza->clear();
    chkPtCondiviso->setChecked(false);
    Verificatore().Sospendi(false);
}

void frmPontiTermici::MemorizzaPT(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    DatiPonteTermico& d = stato_.Elementi[std::size_t(r)];
    d.OrigineDatiStruttura = cboOrigineDatiStruttura->currentIndex();
    // A code left in the hidden box by an earlier choice is not stored for a bridge that is not
    // from the project.
    d.CodiceStruttura = d.OrigineDatiStruttura == 0 ? txtCodiceStruttura->text() : QString();
    d.Descrizione = txtDescrizione->text();
    d.Lunghezza = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtLunghezza->text()));
    d.OrigineDati = cboOrigineDati->currentIndex();
    if (d.OrigineDati == 1) {
        // A typed psi has no catalogue case and is never halved.
        cboTipoPonteTermico->AzzeraSelezione();
        cboDimensioni->AzzeraSelezione();
        chkPtCondiviso->setChecked(false);
    }
    // With nothing chosen the index is -1, and it is stored as such; the grid then reads "---".
    // The reads from here on must follow the clearing above, or a typed psi would keep its old
    // catalogue choice.
    d.TipoPonteTermico = cboTipoPonteTermico->currentIndex();
    d.ImmaginePonteTermico = Scroll->value();
    d.DimensioniPonteTermico = cboDimensioni->currentIndex();
    d.Trasmittanza = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtTrasmittanza->text()));
    d.PonteTermicoCondiviso = chkPtCondiviso->isChecked();
    // Runs last, when the record holds all the new input. The effective psi shown in the grid,
    // ValoreEffettivo, is not set by any line above.
    PaginaPontiTermici::CalcolaValoriDerivati(d);
}

// --- Public members -----------------------------------------------------------------

bool frmPontiTermici::Apply()
{
    // The flag makes the code rule strict for this run only: an empty code fails here but passes
    // when the user merely leaves the field. It is cleared before returning so that later checks
    // are lenient again.
    inApply_ = true;
    const bool valido = Verificatore().Verifica(
        {txtCodiceStruttura, txtDescrizione, txtLunghezza, cboTipoPonteTermico, cboDimensioni, txtTrasmittanza});
    inApply_ = false;
    return valido;
}

void frmPontiTermici::AzzeraPT(int riga)
{
    stato_.AzzeraPT(riga);
    // The labels are not part of the record, so resetting the record would leave the last case's
    // values on screen.
    for (QLabel* e : {lblCodice, lblInt, LblTotInt, lblEst})
        e->setText(kNessunValore);
}

int frmPontiTermici::AggiungiRiga()
{
    PaginaElencoZona::AggiungiRiga();
    // The index of the last record after the base class has done its work: with four records the
    // result is 3.
    return int(stato_.Elementi.size()) - 1;
}

void frmPontiTermici::ResetForm()
{
    // Clears the widgets before the picker is closed and the list's change tracking is reset.
    PulisciPannello();
    ucReport1->hide();
    modifiche_.AzzeraElenco();
}

