/*
 * Builds and runs the form for a project's general data: procedure and limit references, building
 * classification, conversion factors, envelope figures and the energy services to include. The
 * constructor creates the widgets, attaches reactions and field rules, fills the lists and ends
 * with a reset, so the reactions exist before the first selection. Data moves two ways: LeggiStato
 * copies the page state into the widgets, ScriviStato copies the widgets back. Apply and
 * btnSalva_Click both check the fields listed by CampiApply before storing; of the two, the save
 * also asks for the chosen procedure to be put into force.
 */
#include "input/ui/generale/frm_general.h"

#include "app/emilia_romagna.h"
#include "app/nomi_pagine.h"
#include "input/ui/icone_stile.h"

#include "app/contesto_applicazione.h"
#include "app/liste_generali.h"
#include "app/numeri.h"
#include "app/procedura.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_generale.h"
#include "document/sezioni/sezione_edificio.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both procedure lists take their item texts from this attribute, and SelezionaPredefinita finds a
// procedure again by comparing it with those texts, so filling and searching must use the same
// one.
const QString kDescrizione = QStringLiteral("Descrizione");

// Case is ignored, so "True" passes; other texts, "1" and the empty string included, count as
// false.
bool Vero(const QString& testo)
{
    return testo.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The rich text format is needed for the subscripts of the CO2 label. It also means that texts
// passed here are read as markup: a literal "<" or "&" has to be escaped.
QLabel* Etichetta(const QString& testo, QWidget* parent)
{
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::RichText);
    return l;
}

// Column 0 has no stretch, so labels keep their width while columns 1 and 2 share the spare space
// three to one. The constructor installs the grid on the container, which must not have a layout
// yet.
QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 1);
    return g;
}

// The nine characters include the separator, so with two decimals the longest entry is 999999 plus
// separator and 99. Whole numbers can be longer, which is why the field rules still test an upper
// limit.
CasellaNumerica* CasellaDecimale(QWidget* parent)
{
    auto* c = new CasellaNumerica(parent);
    // Digits and the decimal separator; the page handles Enter.
    c->Init(false, true, false, false, true);
    c->setMaxLength(9);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setMaximumWidth(140);
    return c;
}

// The single-precision reading of the conversion factors: the filter's value
// as the locale writes it, read back.
float LeggiSingolo(const CasellaNumerica* c)
{
    const float f = static_cast<float>(c->RealNumber());
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(mGlobal::TestoNumeroLocale(f)));
}

// A stored 0 is shown as an empty box, so the rules of the volume and surface boxes report it as a
// missing value and not as a 0 out of range.
QString TestoValore(double v)
{
    return v == 0.0 ? QString() : mGlobal::TestoNumeroLocale(v);
}

} // namespace


// The order of the calls matters. The rules capture widget pointers, so the widgets must exist
// first; the lists are filled after the reactions are attached, because choosing a procedure is
// what fills its reference list.
frmGeneral::frmGeneral(ContestoApplicazione& contesto, PaginaGenerale& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    TieniConfermato(stato_);
    setObjectName(mPagine::General);
    SchedaRibbon = 0;
    GruppoSpazioLavoro = 0;
    IndicePagina = 0;
    CostruisciCampi();
    ImpostaRegole();
    RiempiListe();
    SelezionaPredefinita(cboProcedura);
    SelezionaPredefinita(cboVerificaU);
    Prospetto = new frmProspettoHTML(this);
    connect(Prospetto, &frmProspettoHTML::OnClick, this, &frmGeneral::Prospetto_OnClick);
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] { btnSalva_Click(); });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmGeneral::btnRipristina_Click);
    // The section takes the boxes as they stand, but a procedure is in force
    // only once applied (its certificates, prints and limits): before any
    // command the window follows the procedure shown, as a save of it does
    // (checked, nothing deleted), so that a tab never opens the pages of
    // another one. A field the page refused still stops the command first.
    // A box the user edited is confirmed too, so that Restore gives it back.
    const auto altraProcedura = [this] {
        // The code in force is kept as text in the context, hence the conversion before comparing.
        // Without the count test an empty list would be compared with that code too and could pass
        // for a change.
        return cboProcedura->count() > 0 && QString::number(CodiceProcedura()) != Contesto().CodiceProcedura;
    };
    RecordModificato = [this, altraProcedura] { return ModificatoDallUtente() || altraProcedura(); };
    ConfermaRecord = [this, altraProcedura] {
        // The difference is noted before the state is written, so the later steps cannot alter the
        // answer. No field is checked here and the result is true in each case; the procedure is
        // set only if it differs.
        const bool procedura = altraProcedura();
        ScriviStato();
        if (procedura)
            ModuloC::ImpostaProcedura(Contesto(), Scelta(), ModoAdattamento::Verifica);
        RecordConfermato();
        return true;
    };
    CompletaCostruzione();
    // ResetForm also writes the state, so the values held by the state object passed in are
    // replaced by the defaults. To show a stored project, fill the state after construction and
    // then call LeggiStato.
    ResetForm();
}

frmGeneral::~frmGeneral() = default;

// Each widget receives a Qt parent, which deletes it, so the destructor has nothing to release.
// The variables c and g are reassigned from section to section: a new widget must be created after
// c points to its own section and before the next assignment, or it ends up in the wrong one.
void frmGeneral::CostruisciCampi()
{
    // Description above the groups.
    auto* testa = new QWidget(Corpo());
    auto* lt = new QGridLayout(testa);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(Etichetta(QStringLiteral("Descrizione del progetto"), testa), 0, 0);
    txtDescrizioneProgetto = new QLineEdit(testa);
    txtDescrizioneProgetto->setObjectName(QStringLiteral("txtDescrizioneProgetto"));
    // QLineEdit applies the limit to setText as well, so a longer stored description is cut to 96
    // characters when LeggiStato shows it.
    txtDescrizioneProgetto->setMaxLength(96);
    lt->addWidget(txtDescrizioneProgetto, 0, 1);
    lt->setColumnStretch(1, 1);
    AggiungiAlCorpo(testa);

    // Dati generali e verifiche.
    gbVerificaFabbisogno = AggiungiSezione(QStringLiteral("Dati generali e verifiche"));
    QWidget* c = gbVerificaFabbisogno->Contenuto();
    QGridLayout* g = Griglia(c);
    cboAmbitoIntervento = new ComboScelta(c);
    cboMetodoDiCalcolo = new ComboScelta(c);
    cboProcedura = new ComboScelta(c);
    cboRiferimentoVerificaEPi = new ComboScelta(c);
    cboClassificazioneEdificio = new ComboScelta(c);
    lblAltezzaLocale = Etichetta(QStringLiteral("Coefficiente divisore per la conversione dei valori della scala EPacs "
                                                "[da kWh/m² a kWh/m³]"),
                                 c);
    txtAltezzaLocale = CasellaDecimale(c);
    cboVerificaU = new ComboScelta(c);
    cboRiferimentoVerificaU = new ComboScelta(c);
    chkEdificioPubblico = new QCheckBox(
        QStringLiteral("L'edificio rientra tra quelli di proprietà pubblica o adibito ad uso pubblico"), c);
    g->addWidget(Etichetta(QStringLiteral("Ambito di intervento"), c), 0, 0);
    g->addWidget(cboAmbitoIntervento, 0, 1, 1, 2);
    g->addWidget(Etichetta(QStringLiteral("Metodologia di calcolo"), c), 1, 0);
    g->addWidget(cboMetodoDiCalcolo, 1, 1, 1, 2);
    g->addWidget(Etichetta(QStringLiteral("Procedura per determinare la prestazione energetica"), c), 2, 0);
    g->addWidget(cboProcedura, 2, 1);
    g->addWidget(cboRiferimentoVerificaEPi, 2, 2);
    g->addWidget(Etichetta(QStringLiteral("Classificazione edificio"), c), 3, 0);
    g->addWidget(cboClassificazioneEdificio, 3, 1, 1, 2);
    g->addWidget(lblAltezzaLocale, 4, 0);
    g->addWidget(txtAltezzaLocale, 4, 1, Qt::AlignLeft);
    g->addWidget(Etichetta(QStringLiteral("Valori limite per verifica trasmittanza termica"), c), 5, 0);
    g->addWidget(cboVerificaU, 5, 1);
    g->addWidget(cboRiferimentoVerificaU, 5, 2);
    g->addWidget(chkEdificioPubblico, 6, 0, 1, 3);
    g->setColumnMinimumWidth(0, 260);

    // Dati aggiuntivi richiesti dalla procedura.
    gbDatiAggiuntiviProcedura = AggiungiSezione(QStringLiteral("Dati aggiuntivi richiesti dalla procedura"));
    c = gbDatiAggiuntiviProcedura->Contenuto();
    g = Griglia(c);
    chkCentroStorico = new QCheckBox(QStringLiteral("Edificio situato in centro storico"), c);
    lblDestinazioneUsoEPacs = Etichetta(QStringLiteral("Destinazione d'uso (per limite EPacs)"), c);
    cboDestinazioneUsoEPacs = new ComboScelta(c);
    lblMoltiplicatoreEPacs = Etichetta(QStringLiteral("Unità di misura (moltiplicatore per limite EPacs)"), c);
    txtMoltiplicatoreEPacs = CasellaDecimale(c);
    g->addWidget(chkCentroStorico, 0, 0, 1, 3);
    g->addWidget(lblDestinazioneUsoEPacs, 1, 0);
    g->addWidget(cboDestinazioneUsoEPacs, 1, 1, 1, 2);
    g->addWidget(lblMoltiplicatoreEPacs, 2, 0);
    g->addWidget(txtMoltiplicatoreEPacs, 2, 1, Qt::AlignLeft);
    g->setColumnMinimumWidth(0, 260);
    // Procedure code 3 makes this section appear, through ProceduraCambiata. With an empty
    // procedure list that method returns before touching the visibility, so the section has to
    // start hidden.
    gbDatiAggiuntiviProcedura->hide();

    // Fattori di conversione.
    gbFattoriConversione = AggiungiSezione(QStringLiteral("Fattori di conversione"));
    c = gbFattoriConversione->Contenuto();
    g = Griglia(c);
    lblFpel = Etichetta(QStringLiteral("Fattore di conversione in energia primaria dell'energia ausiliare elettrica, "
                                       "fp,el [tep/MWhe]"),
                        c);
    txtFpel = CasellaDecimale(c);
    btnfpel = new QToolButton(c);
    btnfpel->setText(QStringLiteral("..."));
    btnfpel->setToolTip(QStringLiteral("Prospetto"));
    btnfpel->setIcon(mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView));
    lblFem = Etichetta(
        QStringLiteral("Fattore di emissione di CO<sub>2eq</sub> per energia elettrica [kg CO<sub>2eq</sub>/kWh]"), c);
    lblFem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtFem = CasellaDecimale(c);
    btnfem = new QToolButton(c);
    btnfem->setText(QStringLiteral("..."));
    btnfem->setToolTip(QStringLiteral("Valore predefinito"));
    btnfem->setIcon(mIconeStile::Standard(style(), QStyle::SP_BrowserReload));
    auto* rigaFpel = new QHBoxLayout;
    rigaFpel->addWidget(txtFpel);
    rigaFpel->addWidget(btnfpel);
    rigaFpel->addStretch(1);
    auto* rigaFem = new QHBoxLayout;
    rigaFem->addWidget(txtFem);
    rigaFem->addWidget(btnfem);
    rigaFem->addStretch(1);
    g->addWidget(lblFpel, 0, 0);
    g->addLayout(rigaFpel, 0, 1, 1, 2);
    g->addWidget(lblFem, 1, 0);
    g->addLayout(rigaFem, 1, 1, 1, 2);
    g->setColumnMinimumWidth(0, 260);

    // Involucro edilizio.
    gbInvolucro = AggiungiSezione(QStringLiteral("Involucro edilizio"));
    c = gbInvolucro->Contenuto();
    auto* li = new QVBoxLayout(c);
    li->setContentsMargins(8, 6, 8, 8);
    auto* gbSuperficie = new QGroupBox(
        QStringLiteral("Superficie che delimita verso l'esterno (o verso ambienti non dotati di impianto di "
                       "riscaldamento), il volume lordo"),
        c);
    gbSuperficie->setObjectName(QStringLiteral("gbSuperficie"));
    g = Griglia(gbSuperficie);
    cboOrigineSuperficie = new ComboScelta(gbSuperficie);
    txtSuperficie = CasellaDecimale(gbSuperficie);
    g->addWidget(Etichetta(QStringLiteral("Origine del dato"), gbSuperficie), 0, 0);
    g->addWidget(cboOrigineSuperficie, 0, 1, 1, 2);
    g->addWidget(Etichetta(QStringLiteral("Valore [m²]"), gbSuperficie), 1, 0);
    g->addWidget(txtSuperficie, 1, 1, Qt::AlignLeft);
    g->setColumnMinimumWidth(0, 244);
    li->addWidget(gbSuperficie);
    auto* rigaVolume = new QGridLayout;
    rigaVolume->setContentsMargins(11, 0, 11, 0);
    rigaVolume->addWidget(Etichetta(QStringLiteral("Volume lordo delle parti di edificio riscaldate, definito dalle "
                                                   "superfici che lo delimitano [m³]"),
                                    c),
                          0, 0);
    txtVolumeLordo = CasellaDecimale(c);
    rigaVolume->addWidget(txtVolumeLordo, 0, 1, Qt::AlignLeft);
    rigaVolume->setColumnMinimumWidth(0, 244);
    rigaVolume->setColumnStretch(1, 1);
    li->addLayout(rigaVolume);
    auto* gbSuperficieUtile = new QGroupBox(QStringLiteral("Superficie utile (netta calpestabile)"), c);
    gbSuperficieUtile->setObjectName(QStringLiteral("gbSuperficieUtile"));
    g = Griglia(gbSuperficieUtile);
    cboOrigineSuperficieUtile = new ComboScelta(gbSuperficieUtile);
    txtSuperficieUtile = CasellaDecimale(gbSuperficieUtile);
    // The project file's reader keeps two decimals of these values and four of
    // the conversion factors: a further decimal is not taken.
    for (CasellaNumerica* casella :
         {txtAltezzaLocale, txtMoltiplicatoreEPacs, txtVolumeLordo, txtSuperficie, txtSuperficieUtile})
        casella->LimitaDecimali(2);
    for (CasellaNumerica* casella : {txtFpel, txtFem})
        casella->LimitaDecimali(4);
    g->addWidget(Etichetta(QStringLiteral("Origine del dato"), gbSuperficieUtile), 0, 0);
    g->addWidget(cboOrigineSuperficieUtile, 0, 1, 1, 2);
    g->addWidget(Etichetta(QStringLiteral("Valore [m²]"), gbSuperficieUtile), 1, 0);
    g->addWidget(txtSuperficieUtile, 1, 1, Qt::AlignLeft);
    g->setColumnMinimumWidth(0, 244);
    li->addWidget(gbSuperficieUtile);

    // Servizi energetici.
    gbServiziEnergetici =
        AggiungiSezione(QStringLiteral(" Servizi energetici da includere in qualificazione/certificazione"));
    c = gbServiziEnergetici->Contenuto();
    auto* ls = new QHBoxLayout(c);
    ls->setContentsMargins(8, 6, 8, 8);
    chkACERisc = new QCheckBox(QStringLiteral("Riscaldamento"), c);
    chkACERAff = new QCheckBox(QStringLiteral("Raffrescamento"), c);
    ChkACEAcs = new QCheckBox(QStringLiteral("Acqua calda sanitaria"), c);
    ChkACEIll = new QCheckBox(QStringLiteral("Illuminazione"), c);
    for (QCheckBox* k : {chkACERisc, chkACERAff, ChkACEAcs, ChkACEIll})
        ls->addWidget(k);
    ls->addStretch(1);

    // The table copies the pointers as they are now, so it must stay after the creation of the
    // last widget it lists; an entry placed earlier would hold a null pointer.
    const std::pair<QWidget*, const char*> nomi[] = {
        {cboAmbitoIntervento, "cboAmbitoIntervento"},
        {cboMetodoDiCalcolo, "cboMetodoDiCalcolo"},
        {cboProcedura, "cboProcedura"},
        {cboRiferimentoVerificaEPi, "cboRiferimentoVerificaEPi"},
        {cboClassificazioneEdificio, "cboClassificazioneEdificio"},
        {txtAltezzaLocale, "txtAltezzaLocale"},
        {cboVerificaU, "cboVerificaU"},
        {cboRiferimentoVerificaU, "cboRiferimentoVerificaU"},
        {cboDestinazioneUsoEPacs, "cboDestinazioneUsoEPacs"},
        {txtMoltiplicatoreEPacs, "txtMoltiplicatoreEPacs"},
        {txtFpel, "txtFpel"},
        {txtFem, "txtFem"},
        {cboOrigineSuperficie, "cboOrigineSuperficie"},
        {txtSuperficie, "txtSuperficie"},
        {txtVolumeLordo, "txtVolumeLordo"},
        {cboOrigineSuperficieUtile, "cboOrigineSuperficieUtile"},
        {txtSuperficieUtile, "txtSuperficieUtile"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));
}

// Lists filled with item data are stored by code, the others by position. ScriviStato saves the
// current index for the calculation method, classification, EPacs use and the two surface origins,
// so reordering the tables behind them changes the meaning of stored projects.
void frmGeneral::RiempiListe()
{
    QStringList testi;
    QList<QVariant> dati;
    for (const auto& voce : ModuloA::TabellaAmbitiIntervento()) {
        testi << voce.Testo.toString();
        dati << voce.Codice;
    }
    cboAmbitoIntervento->Riempi(testi, dati);
    cboMetodoDiCalcolo->Riempi(ModuloA::ListaMetodiCalcolo());
    cboClassificazioneEdificio->Riempi(ModuloA::ListaTipiEdificio());
    cboDestinazioneUsoEPacs->Riempi(mEmiliaRomagna::DestinazioniUsoEPacs());
    cboOrigineSuperficie->Riempi(ModuloA::ListaOriginiSuperficieDisperdente());
    cboOrigineSuperficieUtile->Riempi(ModuloA::ListaOriginiSuperficieUtile());

    const XmlNode verifiche = Contesto().DocVerifiche;
    const XmlNode procedure = verifiche.GetChildWithTag(QStringLiteral("Procedure"));
    testi.clear();
    dati.clear();
    for (XmlNode p = procedure.FirstChild(); p; p = p.NextSibling()) {
        if (!p.TagEquals(QStringLiteral("Procedura")))
            continue;
        // Both flags are required here, while the list of transmittance limits below asks for
        // "Active" alone. An active procedure with "List" false is therefore absent from this list
        // but can still supply its limits.
        if (Vero(p.GetAttrValue(QStringLiteral("List"))) && Vero(p.GetAttrValue(QStringLiteral("Active")))) {
            testi << p.GetAttrValue(kDescrizione);
            dati << p.GetAttrValueInt(QStringLiteral("id"));
        }
    }
    cboProcedura->Riempi(testi, dati);

    testi.clear();
    dati.clear();
    const XmlNode limitiU = verifiche.GetChildWithTag(QStringLiteral("Limiti"))
                                .GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
    // Each limit is joined to the procedure whose "id" equals its "id_proc". The comparison is on
    // text, so "01" does not match "1". When none matches, proc stays empty and the limit is
    // dropped, as it is for an inactive procedure. Two limits of the same procedure would give two
    // items.
    for (XmlNode l = limitiU.FirstChild(); l; l = l.NextSibling()) {
        const QString idProc = l.GetAttrValue(QStringLiteral("id_proc"));
        XmlNode proc;
        for (XmlNode p = procedure.FirstChild(); p; p = p.NextSibling())
            if (p.TagEquals(QStringLiteral("Procedura")) && p.GetAttrValue(QStringLiteral("id")) == idProc) {
                proc = p;
                break;
            }
        if (proc && Vero(proc.GetAttrValue(QStringLiteral("Active")))) {
            testi << proc.GetAttrValue(kDescrizione);
            dati << l.GetAttrValueInt(QStringLiteral("id_proc"));
        }
    }
    cboVerificaU->Riempi(testi, dati);
}

// Selects the first item whose procedure is marked "Default" and falls back to the last item: with
// three items and no default, index 2. An empty list stays without a selection. The match is by
// description, and the first procedure bearing an item's text decides for that item, even if a
// later one has the same text.
void frmGeneral::SelezionaPredefinita(ComboScelta* lista)
{
    lista->AzzeraSelezione();
    const XmlNode procedure = Contesto().DocVerifiche.GetChildWithTag(QStringLiteral("Procedure"));
    for (int i = 0; i < lista->count(); ++i) {
        for (XmlNode p = procedure.FirstChild(); p; p = p.NextSibling()) {
            if (p.TagEquals(QStringLiteral("Procedura")) && p.GetAttrValue(kDescrizione) == lista->itemText(i)) {
                if (Vero(p.GetAttrValue(QStringLiteral("Default")))) {
                    lista->setCurrentIndex(i);
                    return;
                }
                break;
            }
        }
    }
    if (lista->count() > 0)
        lista->setCurrentIndex(lista->count() - 1);
}

void frmGeneral::RiempiRiferimenti(ComboScelta* lista, const QString& ramo, int codice)
{
    // Stays at -1 unless RiferimentiLimiti reports a default, and -1 leaves the refilled list
    // without a selection.
    int predefinita = -1;
    lista->Riempi(ModuloC::RiferimentiLimiti(Contesto().DocVerifiche, ramo, codice, &predefinita));
    lista->setCurrentIndex(predefinita);
}

// This is the "id" read from the procedures document, not a position in the list. The tests
// against 3 and 4 in this class rely on that, so adding or removing procedures does not shift
// them.
int frmGeneral::CodiceProcedura() const
{
    return cboProcedura->ItemDataCorrente(0);
}

// Refilling the references discards the one selected before, so code that wants a particular
// reference must choose the procedure first and the reference afterwards. LeggiStato, ResetForm
// and the refused save follow this order.
void frmGeneral::ProceduraCambiata()
{
    if (cboProcedura->count() == 0) {
        cboRiferimentoVerificaEPi->Svuota();
        return;
    }
    RiempiRiferimenti(cboRiferimentoVerificaEPi, QStringLiteral("EPi"), CodiceProcedura());
    gbDatiAggiuntiviProcedura->setVisible(CodiceProcedura() == 3);
    AdattaGruppoAggiuntivo();
}

void frmGeneral::AdattaGruppoAggiuntivo()
{
    // Emilia-Romagna: the EPacs use and multiplier only for non-residential
    // buildings; the historic-centre box always.
    if (CodiceProcedura() != 3)
        return;
    // No selection (-1) also differs from 0 and so shows these fields.
    const bool epacs = cboClassificazioneEdificio->currentIndex() != 0;
    lblDestinazioneUsoEPacs->setVisible(epacs);
    cboDestinazioneUsoEPacs->setVisible(epacs);
    lblMoltiplicatoreEPacs->setVisible(epacs);
    txtMoltiplicatoreEPacs->setVisible(epacs);
}

// The EPacs divisor is in use for classification index 1 with a procedure other than 3. Otherwise
// the box is emptied as well as hidden, so that no leftover divisor is stored. The result depends
// on two lists, and ResetForm and LeggiStato call this directly once both are set, without relying
// on the classification having changed.
void frmGeneral::ClassificazioneCambiata()
{
    const bool altezza = cboClassificazioneEdificio->currentIndex() == 1 && CodiceProcedura() != 3;
    lblAltezzaLocale->setVisible(altezza);
    txtAltezzaLocale->setVisible(altezza);
    lblAltezzaLocale->setEnabled(altezza);
    txtAltezzaLocale->setEnabled(altezza);
    if (!altezza)
        txtAltezzaLocale->clear();
    AdattaGruppoAggiuntivo();
}

// First come the reactions, which keep dependent fields in step with a list, then the checks. A
// check returns Ok, Standard(1) for a missing value or Standard(2) for one out of range. Rules
// registered with a final false are left to Apply and Save and do not hold the user in the field.
void frmGeneral::ImpostaRegole()
{
    cboProcedura->ImpostaReazione([this](int) { ProceduraCambiata(); });
    cboClassificazioneEdificio->ImpostaReazione([this](int) { ClassificazioneCambiata(); });
    cboVerificaU->ImpostaReazione([this](int) {
        if (cboVerificaU->count() == 0) {
            cboRiferimentoVerificaU->Svuota();
            return;
        }
        RiempiRiferimenti(cboRiferimentoVerificaU, QStringLiteral("Trasmittanza_Termica"),
                          cboVerificaU->ItemDataCorrente(0));
    });
    // Origin 0 is the one whose figure is typed. Any other index, -1 included, disables and
    // empties the box, so a surface must be written after its origin has been set. Returning to 0
    // enables the box but does not bring the old figure back.
    cboOrigineSuperficie->ImpostaReazione([this](int i) {
        txtSuperficie->setEnabled(i == 0);
        if (i != 0)
            txtSuperficie->clear();
    });
    cboOrigineSuperficieUtile->ImpostaReazione([this](int i) {
        txtSuperficieUtile->setEnabled(i == 0);
        if (i != 0)
            txtSuperficieUtile->clear();
    });
    // This switches the box on or off without touching its text; a multiplier left over when index
    // 0 is chosen is cleared by the rules of the two fields when they run.
    cboDestinazioneUsoEPacs->ImpostaReazione([this](int i) { txtMoltiplicatoreEPacs->setEnabled(i != 0); });
    connect(btnfpel, &QToolButton::clicked, this, &frmGeneral::btnfpel_Click);
    connect(btnfem, &QToolButton::clicked, this, &frmGeneral::btnfem_Click);

    // --- Field checker ---
    VerificatoreCampi& v = Verificatore();
    // The names the messages give the fields: the label, shortened where it
    // is a sentence, with its group where it alone ("Valore [m²]") says too little.
    const std::pair<QWidget*, const char*> didascalie[] = {
        {txtDescrizioneProgetto, "Descrizione del progetto"},
        {cboAmbitoIntervento, "Ambito di intervento"},
        {cboMetodoDiCalcolo, "Metodologia di calcolo"},
        {cboProcedura, "Procedura per determinare la prestazione energetica"},
        {cboRiferimentoVerificaEPi, "Riferimento della procedura per la verifica del fabbisogno"},
        {cboClassificazioneEdificio, "Classificazione edificio"},
        {txtAltezzaLocale, "Coefficiente divisore per la conversione della scala EPacs"},
        {cboDestinazioneUsoEPacs, "Destinazione d'uso (per limite EPacs)"},
        {txtMoltiplicatoreEPacs, "Unità di misura (moltiplicatore per limite EPacs)"},
        {txtFpel, "Fattore di conversione in energia primaria dell'energia ausiliare elettrica"},
        {txtFem, "Fattore di emissione di CO2eq per energia elettrica"},
        {cboOrigineSuperficie, "Origine della superficie disperdente"},
        {txtSuperficie, "Superficie disperdente"},
        {txtVolumeLordo, "Volume lordo riscaldato"},
        {cboOrigineSuperficieUtile, "Origine della superficie utile"},
        {txtSuperficieUtile, "Superficie utile"},
    };
    // The captions contain accented letters, as in "Unità", and so are decoded as UTF-8; the
    // object names set in CostruisciCampi are plain ASCII, for which Latin-1 is enough.
    for (const auto& [campo, testo] : didascalie)
        v.Didascalia(campo, QString::fromUtf8(testo));
    // The trimmed text is put back into the box before the test, so a description made of blanks
    // counts as missing and what the user sees is what ScriviStato stores.
    v.Regola(txtDescrizioneProgetto, [this] {
        const QString t = txtDescrizioneProgetto->text().trimmed();
        txtDescrizioneProgetto->setText(t);
        return t.isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    // Builds one rule per list. The inner function captures the list pointer by value, which it
    // needs because it runs long after the loop variable is gone. Index 0 is a valid choice; only
    // a negative index is missing.
    const auto scelta = [](ComboScelta* c) {
        return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    for (ComboScelta* c : {cboProcedura, cboAmbitoIntervento, cboMetodoDiCalcolo, cboClassificazioneEdificio,
                           cboOrigineSuperficie, cboOrigineSuperficieUtile})
        v.Regola(c, scelta(c));
    // A procedure without limits leaves this list empty: leaving it must stay
    // possible, so only Apply and Save check it. With no installed reference
    // there is nothing to choose: the calculation goes on and reports the
    // missing limits itself, leaving the verification and the class empty.
    v.Regola(
        cboRiferimentoVerificaEPi,
        [c = cboRiferimentoVerificaEPi] {
            return c->count() > 0 && c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
        },
        false);
    v.Regola(txtAltezzaLocale, [this] {
        // The number is read before the box is reformatted, so the range is tested on what was
        // typed. 30 is accepted, 30.01 and negative values are out of range, and 0 counts as
        // missing.
        const double h = txtAltezzaLocale->RealNumber();
        // Shown with two decimals after the check, whatever its result.
        txtAltezzaLocale->Riformatta("0.00");
        if (h == 0.0)
            return EsitoCampo::Standard(1);
        if (h > 30.0 || h < 0.0)
            return EsitoCampo::Standard(2);
        return EsitoCampo::Ok();
    });
    v.Regola(
        cboDestinazioneUsoEPacs,
        [this] {
            if (cboDestinazioneUsoEPacs->currentIndex() < 0)
                return EsitoCampo::Standard(1);
            if (cboDestinazioneUsoEPacs->currentIndex() == 0)
                txtMoltiplicatoreEPacs->clear();
            return EsitoCampo::Ok();
        },
        false);
    v.Regola(txtMoltiplicatoreEPacs, [this] {
        // With no use selected, or with index 0, a multiplier has no meaning: the box is emptied
        // and accepted, whatever it held.
        const int uso = cboDestinazioneUsoEPacs->currentIndex();
        if (uso <= 0) {
            txtMoltiplicatoreEPacs->clear();
            return EsitoCampo::Ok();
        }
        // Emptied, the units are missing: the file would hold 0 for them.
        if (txtMoltiplicatoreEPacs->text().trimmed().isEmpty())
            return EsitoCampo::Standard(1);
        // From here the box is not empty, so a 0 was typed. Nonzero values must lie above 0 and
        // not exceed 9999999; a 0 passes for uses 12 and 16 alone. For example, 0 with use 5 is
        // out of range, while 0 with use 12 is accepted.
        const double m = txtMoltiplicatoreEPacs->RealNumber();
        if (m != 0.0)
            return m > 0.0 && m <= 9999999.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
        // Schools and shops have limits per unit that may be absent.
        return uso == 12 || uso == 16 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
    });
    for (CasellaNumerica* c : {txtFpel, txtFem})
        v.Regola(c, [c] {
            // The test uses the same single-precision reading that ScriviStato stores, so the
            // value checked is the value saved. 1 is accepted, 1.0001 is out of range, and a
            // reading of 0 counts as missing, unlike in the size boxes below.
            const float f = LeggiSingolo(c);
            if (f == 0.0f)
                return EsitoCampo::Standard(1);
            if (f > 1.0f || f < 0.0f)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        });
    // An empty box is a missing value; a 0 typed is one out of range.
    for (CasellaNumerica* c : {txtVolumeLordo, txtSuperficie, txtSuperficieUtile})
        v.Regola(c, [c] {
            if (c->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            // The box can hold more digits than the limit allows: 99999999 fits in its nine
            // characters and is refused here.
            const double x = c->RealNumber();
            return x > 0.0 && x <= 9999999.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
        });
}

// The fields depend on the procedure and classification shown at the moment of the call, so the
// list is built anew for each check. Six fields come first and seven last. Between them stand the
// divisor for a procedure other than 3 (14 in all), or the EPacs use and multiplier for procedure
// 3 with classification index 1 (15); procedure 3 with another classification adds none (13).
QList<QWidget*> frmGeneral::CampiApply() const
{
    QList<QWidget*> campi{txtDescrizioneProgetto, cboProcedura,     cboAmbitoIntervento, cboMetodoDiCalcolo,
                          cboRiferimentoVerificaEPi, cboClassificazioneEdificio};
    const int codice = CodiceProcedura();
    if (codice != 3)
        campi << txtAltezzaLocale;
    if (codice == 3 && cboClassificazioneEdificio->currentIndex() == 1)
        campi << cboDestinazioneUsoEPacs << txtMoltiplicatoreEPacs;
    campi << txtFpel << txtFem << cboOrigineSuperficie << cboOrigineSuperficieUtile << txtVolumeLordo
          << txtSuperficie << txtSuperficieUtile;
    return campi;
}

// If a check fails the state is left untouched. On success the values are stored but the procedure
// is not put into force: while it differs from the context's, RecordModificato goes on reporting a
// change and ConfermaRecord applies it later.
bool frmGeneral::Apply()
{
    if (!Verificatore().Verifica(CampiApply()))
        return false;
    ScriviStato();
    RecordConfermato();
    return true;
}

bool frmGeneral::btnSalva_Click()
{
    if (!Verificatore().Verifica(CampiApply()))
        return false;
    // A copy, not a reference: ScriviStato overwrites the state on the next line, and a refused
    // change needs the reference that was stored before it. The new choice is already in the state
    // when ApplicaSceltaProcedura asks, so a refusal has to be undone below.
    const PaginaGenerale prima = stato_;
    ScriviStato();
    if (ModuloC::ApplicaSceltaProcedura(Contesto(), Scelta())) {
        RecordConfermato();
        return true;
    }
    // The change refused at its question: the page shows the procedure in
    // force again, with its reference as last stored, or the next command or
    // save would follow the one refused.
    const int inVigore = Contesto().CodiceProcedura.toInt();
    // Selecting the procedure refills the reference list, so the reference is put back after it.
    // The old text is used only if it belonged to the procedure in force; otherwise the default
    // set by the refill stands. The second ScriviStato then replaces the refused choice in the
    // state, while the other fields keep what the user typed.
    cboProcedura->SelezionaItemData(inVigore);
    if (prima.CodiceProcedura == inVigore)
        cboRiferimentoVerificaEPi->ImpostaTesto(prima.RiferimentoVerificaEPi);
    ScriviStato();
    return false;
}

void frmGeneral::btnRipristina_Click()
{
    RimettiConfermato();
    // ResetForm writes the defaults into the state and confirms them, so the confirmed values just
    // put back would be lost without this copy. They return to the state after the reset and
    // LeggiStato then shows them.
    const PaginaGenerale confermato = stato_;
    ResetForm();
    stato_ = confermato;
    LeggiStato();
    txtDescrizioneProgetto->setFocus(Qt::OtherFocusReason);
}

// Entry 1 of the table gives 0.2108 and entry 2 gives 0.187, shown as 0.1870; other entries change
// nothing. ResetForm calls this with 2, which makes 0.187 the starting value, so renumbering the
// entries would change the default too.
void frmGeneral::Prospetto_OnClick(int valore)
{
    if (valore == 1)
        txtFpel->ImpostaValore(0.2108, "0.0000");
    else if (valore == 2)
        txtFpel->ImpostaValore(0.187, "0.0000");
}

// Only opens the table: the chosen value arrives through the OnClick signal, connected in the
// constructor to Prospetto_OnClick.
void frmGeneral::btnfpel_Click()
{
    mGlobalFunctions::MostraProspettoHTML(Contesto(), *Prospetto, QStringLiteral("FPEL.htm"), this);
}

// Serves both the button and ResetForm. Changing the procedure does not call it, so the factor in
// the box stays as it is until the button is pressed: after a move to procedure 4, 0.4332 remains
// until then.
void frmGeneral::btnfem_Click()
{
    // Piemonte (procedure 4) has its own factor: decided by the procedure, not
    // by where the procedure stands in the list.
    txtFem->ImpostaValore(CodiceProcedura() == 4 ? 0.47 : 0.4332, "0.0000");
}

// Read from the widgets and not from the state. The callers run ScriviStato just before, so the
// two agree. The codes are turned into text, the form in which the context keeps the procedure in
// force.
SceltaProcedura frmGeneral::Scelta() const
{
    SceltaProcedura s;
    s.CodiceProcedura = QString::number(CodiceProcedura());
    s.ProceduraLimitiU = QString::number(cboVerificaU->ItemDataCorrente(0));
    s.AnnoLimitiU = cboRiferimentoVerificaU->TestoCorrente();
    s.EdificioPubblico = chkEdificioPubblico->isChecked();
    return s;
}

// The checker is suspended while fields are emptied, since blank required fields would otherwise
// fail their rules. The reactions of the lists are still needed here, because they refill the
// references. The previous contents of the state are lost, so a caller that needs them must copy
// them first, as btnRipristina_Click does.
void frmGeneral::ResetForm()
{
    Verificatore().Sospendi(true);
    txtDescrizioneProgetto->clear();
    cboAmbitoIntervento->setCurrentIndex(cboAmbitoIntervento->count() > 0 ? 0 : -1);
    cboMetodoDiCalcolo->setCurrentIndex(cboMetodoDiCalcolo->count() > 0 ? 0 : -1);
    Prospetto_OnClick(2);
    // The CO2 rule sees the procedure chosen before the reset.
    btnfem_Click();
    cboProcedura->SelezionaItemData(1);
    cboVerificaU->SelezionaItemData(1);
    // Takes the last reference of each list in place of the default set by the refill, hence its
    // position after the two selections above. With four references this is index 3; an empty list
    // gives -1, no selection.
    cboRiferimentoVerificaEPi->setCurrentIndex(cboRiferimentoVerificaEPi->count() - 1);
    cboRiferimentoVerificaU->setCurrentIndex(cboRiferimentoVerificaU->count() - 1);
    chkEdificioPubblico->setChecked(false);
    cboClassificazioneEdificio->setCurrentIndex(0);
    ClassificazioneCambiata();
    txtAltezzaLocale->clear();
    chkCentroStorico->setChecked(false);
    cboDestinazioneUsoEPacs->AzzeraSelezione();
    txtMoltiplicatoreEPacs->clear();
    // Origin 0 enables the surface boxes without emptying them, so they are cleared explicitly
    // below.
    cboOrigineSuperficie->setCurrentIndex(0);
    cboOrigineSuperficieUtile->setCurrentIndex(0);
    txtVolumeLordo->clear();
    txtSuperficie->clear();
    txtSuperficieUtile->clear();
    chkACERisc->setChecked(true);
    chkACERAff->setChecked(true);
    ChkACEAcs->setChecked(true);
    ChkACEIll->setChecked(false);
    ScorriInCima();
    Verificatore().Sospendi(false);
    ScriviStato();
    // ScriviStato confirms the record only when no user edit is waiting. A reset has to become the
    // record even after edits, hence the unconditional call.
    RecordConfermato();
}

// Runs no checks, so incomplete data can be stored and callers that need valid data must check
// first. A list stored by position gives -1 when nothing is selected. The descriptions and the
// position of the procedure are stored beside the codes, but LeggiStato selects by code.
void frmGeneral::ScriviStato()
{
    PaginaGenerale& s = stato_;
    s.DescrizioneProgetto = txtDescrizioneProgetto->text().trimmed();
    s.AmbitoIntervento = cboAmbitoIntervento->ItemDataCorrente(1);
    s.MetodoDiCalcolo = cboMetodoDiCalcolo->currentIndex();
    s.CodiceProcedura = cboProcedura->ItemDataCorrente(1);
    s.DescrizioneProcedura = cboProcedura->TestoCorrente();
    s.PosizioneProcedura = cboProcedura->currentIndex();
    s.RiferimentoVerificaEPi = cboRiferimentoVerificaEPi->TestoCorrente();
    s.CodiceVerificaU = cboVerificaU->ItemDataCorrente(1);
    s.DescrizioneVerificaU = cboVerificaU->TestoCorrente();
    s.RiferimentoVerificaU = cboRiferimentoVerificaU->TestoCorrente();
    s.EdificioPubblico = chkEdificioPubblico->isChecked();
    s.ClassificazioneEdificio = cboClassificazioneEdificio->currentIndex();
    s.AltezzaLocale = txtAltezzaLocale->RealNumber();
    s.CentroStorico = chkCentroStorico->isChecked();
    s.DestinazioneUsoEPacs = cboDestinazioneUsoEPacs->currentIndex();
    s.TestoDestinazioneUsoEPacs = cboDestinazioneUsoEPacs->TestoCorrente();
    s.MoltiplicatoreEPacs = CampiNumerici::DaTestoUtente(txtMoltiplicatoreEPacs->text());
    // The single-precision value as its digits, so that the file holds the
    // factor typed rather than its binary neighbour.
    s.Fpel = mGlobalFunctions::LeggiNumeroLocale(mGlobal::TestoNumeroLocale(LeggiSingolo(txtFpel)));
    s.Fem = mGlobalFunctions::LeggiNumeroLocale(mGlobal::TestoNumeroLocale(LeggiSingolo(txtFem)));
    s.VolumeLordo = txtVolumeLordo->RealNumber();
    s.OrigineSuperficie = cboOrigineSuperficie->currentIndex();
    s.Superficie = txtSuperficie->RealNumber();
    s.OrigineSuperficieUtile = cboOrigineSuperficieUtile->currentIndex();
    s.SuperficieUtile = txtSuperficieUtile->RealNumber();
    s.ACERisc = chkACERisc->isChecked();
    s.ACERAff = chkACERAff->isChecked();
    s.ACEAcs = ChkACEAcs->isChecked();
    s.ACEIll = ChkACEIll->isChecked();
    // With no edit of the user's waiting, the boxes hold what the program
    // put there (a rule, another page): written, that is the record.
    if (!ModificatoDallUtente())
        RecordConfermato();
}

// Shows the stored values in order of dependency: a list is set before the box it enables or the
// list it refills, since its reaction would otherwise wipe out what had just been shown.
void frmGeneral::LeggiStato()
{
    const PaginaGenerale s = stato_; // the change rules must not see a half-shown state
    RecordConfermato();
    Verificatore().Sospendi(true);
    txtDescrizioneProgetto->setText(s.DescrizioneProgetto);
    cboAmbitoIntervento->SelezionaItemData(s.AmbitoIntervento);
    // A stored position beyond the end of the list becomes no selection: 5 in a list of three
    // gives -1, which the field's rule then reports as missing. The other lists stored by position
    // are treated alike.
    cboMetodoDiCalcolo->setCurrentIndex(s.MetodoDiCalcolo < cboMetodoDiCalcolo->count() ? s.MetodoDiCalcolo : -1);
    // The procedure refills its reference list before the reference is set.
    cboProcedura->SelezionaItemData(s.CodiceProcedura);
    cboRiferimentoVerificaEPi->ImpostaTesto(s.RiferimentoVerificaEPi);
    cboVerificaU->SelezionaItemData(s.CodiceVerificaU);
    cboRiferimentoVerificaU->ImpostaTesto(s.RiferimentoVerificaU);
    chkEdificioPubblico->setChecked(s.EdificioPubblico);
    cboClassificazioneEdificio->setCurrentIndex(
        s.ClassificazioneEdificio < cboClassificazioneEdificio->count() ? s.ClassificazioneEdificio : -1);
    ClassificazioneCambiata();
    // ClassificazioneCambiata has just decided whether the divisor applies. If it does not, the
    // box is disabled and a divisor still present in the state is not shown.
    if (txtAltezzaLocale->isEnabled() && s.AltezzaLocale > 0.0)
        txtAltezzaLocale->ImpostaValore(s.AltezzaLocale, "0.00");
    chkCentroStorico->setChecked(s.CentroStorico);
    cboDestinazioneUsoEPacs->setCurrentIndex(
        s.DestinazioneUsoEPacs < cboDestinazioneUsoEPacs->count() ? s.DestinazioneUsoEPacs : -1);
    txtMoltiplicatoreEPacs->setText(CampiNumerici::TestoVisualizzato(s.MoltiplicatoreEPacs));
    txtFpel->ImpostaValore(s.Fpel, "0.0000");
    txtFem->ImpostaValore(s.Fem, "0.0000");
    txtVolumeLordo->setText(TestoValore(s.VolumeLordo));
    cboOrigineSuperficie->setCurrentIndex(s.OrigineSuperficie < cboOrigineSuperficie->count() ? s.OrigineSuperficie
                                                                                              : -1);
    // The origin set just above has enabled or disabled the box. With an origin other than 0 the
    // box stays empty, even if the state holds a figure.
    if (txtSuperficie->isEnabled())
        txtSuperficie->setText(TestoValore(s.Superficie));
    cboOrigineSuperficieUtile->setCurrentIndex(
        s.OrigineSuperficieUtile < cboOrigineSuperficieUtile->count() ? s.OrigineSuperficieUtile : -1);
    if (txtSuperficieUtile->isEnabled())
        txtSuperficieUtile->setText(TestoValore(s.SuperficieUtile));
    chkACERisc->setChecked(s.ACERisc);
    chkACERAff->setChecked(s.ACERAff);
    ChkACEAcs->setChecked(s.ACEAcs);
    ChkACEIll->setChecked(s.ACEIll);
    Verificatore().Sospendi(false);
}
