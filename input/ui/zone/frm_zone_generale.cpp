#include "input/ui/zone/frm_zone_generale.h"

#include "app/contesto_applicazione.h"
#include "app/liste_generali.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/allineamento.h"
#include "document/pagine/pagina_generale.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kSeparatoreSubalterno = QStringLiteral(" - ");

QLabel* Etichetta(const QString& testo, QWidget* parent)
{
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    return l;
}

QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->setColumnMinimumWidth(0, 280);
    g->setColumnStretch(1, 1);
    return g;
}

CasellaNumerica* CasellaDecimale(QWidget* parent, const char* nome)
{
    auto* c = new CasellaNumerica(parent);
    // No sign, decimals, no grouping; the page sends Enter on; select on focus.
    c->Init(false, true, false, false, true);
    c->setMaxLength(9);
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(110);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

float Numero(const CasellaNumerica* c)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(c->text()));
}

// The code part of a sub-unit text: before the first " - ", none without it.
QString CodiceDelTesto(const QString& testo)
{
    const int i = testo.indexOf(kSeparatoreSubalterno);
    return i < 0 ? QString() : testo.left(i);
}

// Selects an entry and runs the change rule even when the selection stays
// the same, as a load relies on the rules having run.
template <typename Regola>
void Scegli(ComboScelta* c, int indice, Regola regola)
{
    if (indice >= c->count())
        indice = -1;
    const int prima = c->currentIndex();
    c->setCurrentIndex(indice);
    if (prima == c->currentIndex())
        regola(c->currentIndex());
}

// A temperature the zone lacks is shown empty, not as 0 °C, so that saving
// the page untouched writes it empty again.
void MostraTemperatura(CasellaNumerica* casella, float valore, bool assente)
{
    if (assente && valore == 0.0f)
        casella->clear();
    else
        casella->ImpostaValore(valore, "0.00");
}

} // namespace

frmZoneGenerale::frmZoneGenerale(Progetto& progetto, QWidget* parent)
    : PaginaInput(progetto.Contesto(), parent), progetto_(progetto), lavoro_(progetto.Zona.ZoneGenerale)
{
    setObjectName(mPagine::ZoneGenerale);
    SchedaRibbon = 1;
    GruppoSpazioLavoro = 1;
    IndicePagina = 0;
    CostruisciCampi();
    RiempiListe();
    ImpostaRegole();
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] { btnSalva_Click(); });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmZoneGenerale::btnRipristina_Click);
    ConfermaRecord = [this] { return btnSalva_Click(); };
    // Edits to confirm: the user's own (keys, choices, ticks) that left the
    // boxes other than they were when the record was shown or stored. A key
    // that moved through a list changed nothing to keep; a box the program
    // filled itself (a rule run by another page) is no edit of the user's.
    RecordModificato = [this] { return ModificatoDallUtente() && !(ValoriDelleCaselle() == mostrato_); };
    CompletaCostruzione();
    // The page may come after a project was opened: it shows the zone held.
    ZonaCaricata();
    MostraSubalterni(CodiceProcedura() == QLatin1String("2"));
}

frmZoneGenerale::~frmZoneGenerale() = default;

PaginaZoneGenerale& frmZoneGenerale::Stato() const
{
    return progetto_.Zona.ZoneGenerale;
}

QString frmZoneGenerale::CodiceProcedura() const
{
    return Contesto().CodiceProcedura;
}

PaginaGenerale frmZoneGenerale::Generale() const
{
    return DatiGenerale ? DatiGenerale() : progetto_.Generale;
}

void frmZoneGenerale::CostruisciCampi()
{
    // Name and rename.
    auto* testa = new QWidget(Corpo());
    testa->setObjectName(QStringLiteral("C1Elastic2"));
    auto* lt = new QGridLayout(testa);
    lt->setContentsMargins(8, 0, 8, 0);
    lt->setColumnMinimumWidth(0, 280);
    lt->addWidget(Etichetta(QStringLiteral("Descrizione zona"), testa), 0, 0);
    txtDescrizioneZona = new QLineEdit(testa);
    txtDescrizioneZona->setObjectName(QStringLiteral("txtDescrizioneZona"));
    txtDescrizioneZona->setMaxLength(mZone::LunghezzaMassimaNome);
    txtDescrizioneZona->setEnabled(false);
    lt->addWidget(txtDescrizioneZona, 0, 1);
    btnRinominaZona = new QPushButton(QStringLiteral("Rinomina"), testa);
    btnRinominaZona->setObjectName(QStringLiteral("btnRinominaZona"));
    lt->addWidget(btnRinominaZona, 0, 2);
    lt->setColumnStretch(1, 1);
    AggiungiAlCorpo(testa);

    ckZonaClimatizzata = new QCheckBox(QStringLiteral("Ambiente climatizzato"), Corpo());
    ckZonaClimatizzata->setObjectName(QStringLiteral("ckZonaClimatizzata"));
    AggiungiAlCorpo(ckZonaClimatizzata);

    // Sub-unit (procedure "2"): filled by the picker only.
    crnSubalterni = new QWidget(Corpo());
    crnSubalterni->setObjectName(QStringLiteral("crnSubalterni"));
    auto* ls = new QGridLayout(crnSubalterni);
    ls->setContentsMargins(8, 0, 8, 0);
    ls->setColumnMinimumWidth(0, 280);
    ls->addWidget(Etichetta(QStringLiteral("Subalterno"), crnSubalterni), 0, 0);
    txtsubalterno = new QLineEdit(crnSubalterni);
    txtsubalterno->setObjectName(QStringLiteral("txtsubalterno"));
    txtsubalterno->setMaxLength(64);
    txtsubalterno->setEnabled(false);
    ls->addWidget(txtsubalterno, 0, 1);
    btnSub = new QToolButton(crnSubalterni);
    btnSub->setObjectName(QStringLiteral("btnSub"));
    btnSub->setText(QStringLiteral("..."));
    ls->addWidget(btnSub, 0, 2);
    ucReport = new QTreeWidget(crnSubalterni);
    ucReport->setObjectName(QStringLiteral("ucReport"));
    ucReport->setColumnCount(2);
    ucReport->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    ucReport->setRootIsDecorated(false);
    ucReport->setMaximumHeight(160);
    ucReport->header()->setStretchLastSection(true);
    ucReport->hide();
    ls->addWidget(ucReport, 1, 1, 1, 2);
    ls->setColumnStretch(1, 1);
    AggiungiAlCorpo(crnSubalterni);

    // Use.
    crnDestinazioneUso = new QWidget(Corpo());
    crnDestinazioneUso->setObjectName(QStringLiteral("crnDestinazioneUso"));
    auto* lu = new QGridLayout(crnDestinazioneUso);
    lu->setContentsMargins(8, 0, 8, 0);
    lu->setColumnMinimumWidth(0, 280);
    lu->addWidget(Etichetta(QStringLiteral("Destinazione d'uso"), crnDestinazioneUso), 0, 0);
    cmbDestinazioneUso = new ComboScelta(crnDestinazioneUso);
    lu->addWidget(cmbDestinazioneUso, 0, 1);
    lu->setColumnStretch(1, 1);
    AggiungiAlCorpo(crnDestinazioneUso);

    // Internal temperatures.
    frameTempInterna = AggiungiSezione(QStringLiteral("Temperatura interna"));
    frameTempInterna->setObjectName(QStringLiteral("frameTempInterna"));
    auto* lti = new QVBoxLayout(frameTempInterna->Contenuto());
    lti->setContentsMargins(8, 6, 8, 8);
    const auto stagione = [&](const QString& titolo, const char* nome, ComboScelta*& origine,
                              CasellaNumerica*& temperatura, const char* nomeTemperatura) {
        auto* f = new QGroupBox(titolo, frameTempInterna->Contenuto());
        f->setObjectName(QString::fromLatin1(nome));
        QGridLayout* g = Griglia(f);
        origine = new ComboScelta(f);
        temperatura = CasellaDecimale(f, nomeTemperatura);
        g->addWidget(Etichetta(QStringLiteral("Origine del dato"), f), 0, 0);
        g->addWidget(origine, 0, 1);
        g->addWidget(Etichetta(QStringLiteral("Temperatura interna [°C]"), f), 1, 0);
        g->addWidget(temperatura, 1, 1, Qt::AlignLeft);
        lti->addWidget(f);
        return f;
    };
    FrameInvernale = stagione(QStringLiteral("Riscaldamento"), "FrameInvernale", cmbOrigineTempInvernale,
                              txtTempInvernale, "txtTempInvernale");
    FramePlus1 = stagione(QStringLiteral("Raffrescamento"), "FramePlus1", cmbOrigineTempEstiva, txtTempEstiva,
                          "txtTempEstiva");

    // Classification of a zone certified on its own.
    FrameClassificazione = new RiquadroSpuntabile(
        QStringLiteral("E' previsto ACE per questa singola zona (unità immobiliare ai fini della certificazione "
                       "energetica)"),
        Corpo());
    FrameClassificazione->setObjectName(QStringLiteral("FrameClassificazione"));
    auto* lc = new QVBoxLayout(FrameClassificazione);
    lc->setContentsMargins(8, 8, 8, 8);
    auto* tipo = new QWidget(FrameClassificazione);
    QGridLayout* gt = Griglia(tipo);
    gt->setContentsMargins(0, 0, 0, 0);
    cboTipoVerifica = new ComboScelta(tipo);
    gt->addWidget(Etichetta(QStringLiteral("Classificazione (per verifica limiti)"), tipo), 0, 0);
    gt->addWidget(cboTipoVerifica, 0, 1);
    lc->addWidget(tipo);
    crnAltezzaLocale = new QWidget(FrameClassificazione);
    crnAltezzaLocale->setObjectName(QStringLiteral("crnAltezzaLocale"));
    QGridLayout* ga = Griglia(crnAltezzaLocale);
    ga->setContentsMargins(0, 0, 0, 0);
    txtAltezzaLocale = CasellaDecimale(crnAltezzaLocale, "txtAltezzaLocale");
    ga->addWidget(Etichetta(QStringLiteral("Coefficiente divisore per la conversione dei valori della scala EPacs "
                                           "[da kWh/m² a kWh/m³]"),
                            crnAltezzaLocale),
                  0, 0);
    ga->addWidget(txtAltezzaLocale, 0, 1, Qt::AlignLeft);
    lc->addWidget(crnAltezzaLocale);

    gbInvolucro = new SezioneComprimibile(QStringLiteral(" Involucro edilizio"), FrameClassificazione);
    gbInvolucro->setObjectName(QStringLiteral("gbInvolucro"));
    auto* li = new QVBoxLayout(gbInvolucro->Contenuto());
    li->setContentsMargins(8, 6, 8, 8);
    auto* volume = new QWidget(gbInvolucro->Contenuto());
    QGridLayout* gv = Griglia(volume);
    gv->setContentsMargins(0, 0, 0, 0);
    txtVolumeLordo = CasellaDecimale(volume, "txtVolumeLordo");
    gv->addWidget(Etichetta(QStringLiteral("Volume lordo delle parti di edificio riscaldate, definito dalle "
                                           "superfici che lo delimitano [m³]"),
                            volume),
                  0, 0);
    gv->addWidget(txtVolumeLordo, 0, 1, Qt::AlignLeft);
    li->addWidget(volume);
    const auto superficie = [&](const QString& titolo, const char* nome, ComboScelta*& origine,
                                CasellaNumerica*& valore, const char* nomeValore) {
        auto* f = new QGroupBox(titolo, gbInvolucro->Contenuto());
        f->setObjectName(QString::fromLatin1(nome));
        QGridLayout* g = Griglia(f);
        origine = new ComboScelta(f);
        valore = CasellaDecimale(f, nomeValore);
        g->addWidget(Etichetta(QStringLiteral("Origine del dato"), f), 0, 0);
        g->addWidget(origine, 0, 1);
        g->addWidget(Etichetta(QStringLiteral("Valore [m²]"), f), 1, 0);
        g->addWidget(valore, 1, 1, Qt::AlignLeft);
        li->addWidget(f);
        return f;
    };
    gbSuperficie = superficie(QStringLiteral("Superficie che delimita verso l'esterno (o verso ambienti non dotati di "
                                             "impianto di riscaldamento), il volume lordo"),
                              "gbSuperficie", cboOrigineSuperficie, txtSuperficie, "txtSuperficie");
    gbSuperficieUtile = superficie(QStringLiteral("Superficie utile (netta calpestabile)"), "gbSuperficieUtile",
                                   cboOrigineSuperficieUtile, txtSuperficieUtile, "txtSuperficieUtile");
    lc->addWidget(gbInvolucro);

    gbRipartizione = new SezioneComprimibile(
        QStringLiteral(" Ripartizione indice di prestazione energetica dell'edificio"), FrameClassificazione);
    gbRipartizione->setObjectName(QStringLiteral("gbRipartizione"));
    QGridLayout* gr = Griglia(gbRipartizione->Contenuto());
    cboRipartizione = new ComboScelta(gbRipartizione->Contenuto());
    txtMillesimi = CasellaDecimale(gbRipartizione->Contenuto(), "txtMillesimi");
    gr->addWidget(Etichetta(QStringLiteral("Modalità"), gbRipartizione->Contenuto()), 0, 0);
    gr->addWidget(cboRipartizione, 0, 1);
    gr->addWidget(Etichetta(QStringLiteral("Quota millesimale"), gbRipartizione->Contenuto()), 1, 0);
    gr->addWidget(txtMillesimi, 1, 1, Qt::AlignLeft);
    lc->addWidget(gbRipartizione);

    gbServizi = new SezioneComprimibile(
        QStringLiteral(" Servizi energetici da includere nella qualificazione/certificazione"), FrameClassificazione);
    gbServizi->setObjectName(QStringLiteral("gbServizi"));
    auto* lsv = new QHBoxLayout(gbServizi->Contenuto());
    lsv->setContentsMargins(8, 6, 8, 8);
    chkACERisc = new QCheckBox(QStringLiteral("Riscaldamento"), gbServizi->Contenuto());
    chkACERAff = new QCheckBox(QStringLiteral("Raffrescamento"), gbServizi->Contenuto());
    ChkACEAcs = new QCheckBox(QStringLiteral("Acqua calda sanitaria"), gbServizi->Contenuto());
    ChkACEIll = new QCheckBox(QStringLiteral("Illuminazione"), gbServizi->Contenuto());
    for (QCheckBox* k : {chkACERisc, chkACERAff, ChkACEAcs, ChkACEIll})
        lsv->addWidget(k);
    lsv->addStretch(1);
    ChkACEIll->setEnabled(false);
    lc->addWidget(gbServizi);
    AggiungiAlCorpo(FrameClassificazione);

    // The zone's DHW constants: never shown, never edited.
    GBoxQhw = AggiungiSezione(QStringLiteral(" Dati generali per il calcolo fabbisogno acqua calda sanitaria, Qhw "
                                             "(UNI/TS 11300-2 5.2.1)"));
    GBoxQhw->setObjectName(QStringLiteral("GBoxQhw"));
    QGridLayout* gq = Griglia(GBoxQhw->Contenuto());
    txtACSMassaH2O = CasellaDecimale(GBoxQhw->Contenuto(), "txtACSMassaH2O");
    txtACSCaloreSpecH2O = CasellaDecimale(GBoxQhw->Contenuto(), "txtACSCaloreSpecH2O");
    txtACSTempErogazione = CasellaDecimale(GBoxQhw->Contenuto(), "txtACSTempErogazione");
    txtACSTempIngresso = CasellaDecimale(GBoxQhw->Contenuto(), "txtACSTempIngresso");
    const std::pair<const char*, CasellaNumerica*> acs[] = {
        {"Massa volumica dell'acqua [kg/m³]", txtACSMassaH2O},
        {"Calore specifico dell'acqua [Wh/kg °C]", txtACSCaloreSpecH2O},
        {"Temperatura di erogazione  (°C)", txtACSTempErogazione},
        {"Temperatura di ingresso dell'acqua fredda sanitaria (°C)", txtACSTempIngresso},
    };
    int riga = 0;
    for (const auto& [testo, campo] : acs) {
        gq->addWidget(Etichetta(QString::fromUtf8(testo), GBoxQhw->Contenuto()), riga, 0);
        gq->addWidget(campo, riga++, 1, Qt::AlignLeft);
        campo->setEnabled(false);
    }
    GBoxQhw->hide();

    const std::pair<QWidget*, const char*> nomi[] = {
        {cmbDestinazioneUso, "cmbDestinazioneUso"},
        {cmbOrigineTempInvernale, "cmbOrigineTempInvernale"},
        {cmbOrigineTempEstiva, "cmbOrigineTempEstiva"},
        {cboTipoVerifica, "cboTipoVerifica"},
        {cboOrigineSuperficie, "cboOrigineSuperficie"},
        {cboOrigineSuperficieUtile, "cboOrigineSuperficieUtile"},
        {cboRipartizione, "cboRipartizione"},
        {chkACERisc, "chkACERisc"},
        {chkACERAff, "chkACERAff"},
        {ChkACEAcs, "ChkACEAcs"},
        {ChkACEIll, "ChkACEIll"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));
}

void frmZoneGenerale::RiempiListe()
{
    cmbDestinazioneUso->Riempi(ModuloB::ListaDestinazioniUso());
    cmbOrigineTempEstiva->Riempi(ListaOriginiTemperaturaEstiva());
    cmbOrigineTempInvernale->Riempi(ListaOriginiTemperaturaInvernale());
    cboOrigineSuperficie->Riempi(ModuloA::ListaOriginiSuperficieDisperdente());
    cboOrigineSuperficieUtile->Riempi(ModuloA::ListaOriginiSuperficieUtile());
    cboRipartizione->Riempi(mArrayCombo1::ListaCriteriRipartizione());
    cboTipoVerifica->Riempi(ModuloA::ListaTipiEdificio());
}

void frmZoneGenerale::ImpostaRegole()
{
    cmbDestinazioneUso->ImpostaReazione([this](int i) { DestinazioneCambiata(i); });
    cmbOrigineTempInvernale->ImpostaReazione([this](int i) { OrigineInvernaleCambiata(i); });
    cmbOrigineTempEstiva->ImpostaReazione([this](int i) { OrigineEstivaCambiata(i); });
    cboTipoVerifica->ImpostaReazione([this](int i) { TipoVerificaCambiato(i); });
    cboOrigineSuperficie->ImpostaReazione([this](int i) { OrigineSuperficieCambiata(i); });
    cboOrigineSuperficieUtile->ImpostaReazione([this](int i) { OrigineSuperficieUtileCambiata(i); });
    cboRipartizione->ImpostaReazione([this](int i) { RipartizioneCambiata(i); });
    FrameClassificazione->ImpostaReazione([this](bool c) { ClassificazioneCambiata(c); });
    connect(ckZonaClimatizzata, &QCheckBox::toggled, this, [this] { ckZonaClimatizzata_Click(true); });
    connect(btnRinominaZona, &QPushButton::clicked, this, &frmZoneGenerale::btnRinominaZona_Click);
    connect(btnSub, &QToolButton::clicked, this, &frmZoneGenerale::btnSub_Click);
    const auto scelto = [this](QTreeWidgetItem* voce) {
        if (voce)
            UcRitornaValore(voce->text(0), voce->text(1));
    };
    connect(ucReport, &QTreeWidget::itemClicked, this, scelto);
    connect(ucReport, &QTreeWidget::itemActivated, this, scelto);
    // The picker goes away when the focus moves elsewhere on the page.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* adesso) {
        if (adesso && isAncestorOf(adesso) && adesso != ucReport && !ucReport->isAncestorOf(adesso)
            && adesso != btnSub && adesso != txtsubalterno)
            NascondiSelettore();
    });

    // --- Field checker ---
    VerificatoreCampi& v = Verificatore();
    v.Regola(
        txtsubalterno,
        [this] {
            if (CodiceProcedura() != QLatin1String("2"))
                return EsitoCampo::Ok();
            if (txtsubalterno->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const QString codice = CodiceDelTesto(txtsubalterno->text());
            for (const DatiSubalterno& s : progetto_.Subalterni.Elementi)
                if (!codice.isEmpty() && s.Codice == codice)
                    return EsitoCampo::Ok();
            return EsitoCampo::Proprio(QStringLiteral("Codice subalterno non valido!"));
        },
        false);
    const auto scelta = [](ComboScelta* c) {
        return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    for (ComboScelta* c : {cmbDestinazioneUso, cmbOrigineTempInvernale, cmbOrigineTempEstiva, cboOrigineSuperficie,
                           cboOrigineSuperficieUtile, cboRipartizione})
        v.Regola(c, scelta(c));
    v.Regola(cboTipoVerifica, scelta(cboTipoVerifica), false);
    const auto numero = [&v](CasellaNumerica* c, std::function<bool(double)> valido) {
        v.Regola(
            c,
            [c, valido] {
                if (c->text().trimmed().isEmpty())
                    return EsitoCampo::Standard(1);
                return valido(c->RealNumber()) ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
            },
            true, [c] { c->Riformatta("0.00"); });
    };
    for (CasellaNumerica* c : {txtTempInvernale, txtTempEstiva})
        numero(c, [](double x) { return x != 0.0 && x <= 99.0; });
    for (CasellaNumerica* c : {txtVolumeLordo, txtSuperficie, txtSuperficieUtile})
        numero(c, [](double x) { return x > 0.0 && x <= 9999999.0; });
    numero(txtMillesimi, [](double x) { return x > 0.0 && x <= 1000.0; });
    numero(txtAltezzaLocale,
           [this](double x) { return cboTipoVerifica->currentIndex() == 0 || (x > 0.0 && x <= 30.0); });
}

QList<QWidget*> frmZoneGenerale::CampiVerifica() const
{
    return {txtsubalterno,        cmbDestinazioneUso, cmbOrigineTempInvernale,   txtTempInvernale,
            cmbOrigineTempEstiva, txtTempEstiva,      cboTipoVerifica,           txtAltezzaLocale,
            txtVolumeLordo,       cboOrigineSuperficie, txtSuperficie,           cboOrigineSuperficieUtile,
            txtSuperficieUtile,   txtMillesimi};
}

bool frmZoneGenerale::Apply()
{
    return Verificatore().Verifica(CampiVerifica());
}

// --- Change rules ---------------------------------------------------------------------

void frmZoneGenerale::DestinazioneCambiata(int indice)
{
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaDestinazioneUso(indice);
    const DatiGeneraliZona& d = lavoro_.Dati;
    if (d.IndiceOrigineTempInvernale == 0)
        txtTempInvernale->ImpostaValore(d.TempInvernale, "0.00");
    else
        txtTempInvernale->Riformatta("0.00");
    if (d.IndiceOrigineTempEstiva == 0)
        txtTempEstiva->ImpostaValore(d.TempEstiva, "0.00");
    else
        txtTempEstiva->Riformatta("0.00");
}

void frmZoneGenerale::OrigineInvernaleCambiata(int indice)
{
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaOrigineTempInvernale(indice);
    if (indice < 0) {
        txtTempInvernale->clear();
        txtTempEstiva->clear();
    } else if (indice == 0) {
        txtTempInvernale->setEnabled(false);
        txtTempInvernale->ImpostaValore(lavoro_.Dati.TempInvernale, "0.00");
    } else {
        txtTempInvernale->setEnabled(true);
        txtTempInvernale->Riformatta("0.00");
    }
}

void frmZoneGenerale::OrigineEstivaCambiata(int indice)
{
    if (indice < 0)
        return;
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaOrigineTempEstiva(indice);
    if (indice == 0) {
        txtTempEstiva->setEnabled(false);
        txtTempEstiva->ImpostaValore(lavoro_.Dati.TempEstiva, "0.00");
    } else {
        txtTempEstiva->setEnabled(true);
        txtTempEstiva->Riformatta("0.00");
    }
}

void frmZoneGenerale::TipoVerificaCambiato(int indice)
{
    // Only non-residential buildings have the EPacs divisor.
    if (indice <= 0) {
        crnAltezzaLocale->hide();
        crnAltezzaLocale->setEnabled(false);
        txtAltezzaLocale->clear();
    } else if (indice == 1) {
        crnAltezzaLocale->show();
        crnAltezzaLocale->setEnabled(true);
    }
}

void frmZoneGenerale::OrigineSuperficieCambiata(int indice)
{
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaOrigineSuperficie(indice);
    txtSuperficie->setEnabled(indice == 0);
    if (indice != 0)
        txtSuperficie->clear();
}

void frmZoneGenerale::OrigineSuperficieUtileCambiata(int indice)
{
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaOrigineSuperficieUtile(indice);
    txtSuperficieUtile->setEnabled(indice == 0);
    if (indice != 0)
        txtSuperficieUtile->clear();
}

void frmZoneGenerale::RipartizioneCambiata(int indice)
{
    if (indice < 0)
        return;
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaModalitaRipartizione(indice);
    txtMillesimi->setEnabled(indice != 0);
    if (indice == 0)
        txtMillesimi->clear();
}

void frmZoneGenerale::ClassificazioneCambiata(bool classificata)
{
    ControlliInRecord(lavoro_.Dati);
    lavoro_.CambiaClassificazione(classificata, Generale());
    // The nested rules below work on the working copy too: keep the outcome.
    const DatiGeneraliZona d = lavoro_.Dati;
    if (classificata) {
        cboOrigineSuperficie->setEnabled(true);
        cboOrigineSuperficieUtile->setEnabled(true);
        cboRipartizione->setEnabled(true);
        Scegli(cboOrigineSuperficie, d.IndiceOrigineSuperficie, [this](int i) { OrigineSuperficieCambiata(i); });
        Scegli(cboOrigineSuperficieUtile, d.IndiceOrigineSuperficieUtile,
               [this](int i) { OrigineSuperficieUtileCambiata(i); });
        Scegli(cboTipoVerifica, d.IndiceTipoVerifica, [this](int i) { TipoVerificaCambiato(i); });
        // The apportionment is always by per-mille shares on this page.
        Scegli(cboRipartizione, 1, [this](int i) { RipartizioneCambiata(i); });
        cboRipartizione->setEnabled(false);
        ChkACEIll->setEnabled(false);
        chkACERisc->setChecked(d.ServizioRiscaldamento);
        chkACERAff->setChecked(d.ServizioRaffrescamento);
        ChkACEAcs->setChecked(d.ServizioACS);
        ChkACEIll->setChecked(d.ServizioIlluminazione);
    } else {
        cboOrigineSuperficie->setEnabled(false);
        cboOrigineSuperficieUtile->setEnabled(false);
        cboRipartizione->setEnabled(false);
        txtVolumeLordo->clear();
        txtSuperficie->clear();
        txtSuperficieUtile->clear();
        txtMillesimi->clear();
        cboTipoVerifica->AzzeraSelezione();
        cboOrigineSuperficie->AzzeraSelezione();
        cboOrigineSuperficieUtile->AzzeraSelezione();
        cboRipartizione->AzzeraSelezione();
        for (QCheckBox* k : {chkACERisc, chkACERAff, ChkACEAcs, ChkACEIll})
            k->setChecked(false);
    }
    lavoro_.Dati = d;
}

void frmZoneGenerale::ckZonaClimatizzata_Click(bool chiedi)
{
    if (chiedi && !ckZonaClimatizzata->isChecked() && Stato().DatiZonaCaricati && !caricamento_) {
        const QString testo =
            QStringLiteral("Attenzione! <LineBreak/>Questa operazione disabilita alcune sezioni. Continuare?");
        const qint16 risposta =
            ChiediConferma ? ChiediConferma(testo) : ModuloB::MostraDialogoConferma(Contesto(), testo, 1, true, 1);
        if (risposta == 1) {
            cmbDestinazioneUso->AzzeraSelezione();
            cmbOrigineTempInvernale->AzzeraSelezione();
            cmbOrigineTempEstiva->AzzeraSelezione();
            if (SegnalaModifica)
                SegnalaModifica();
        } else {
            const QSignalBlocker blocco(ckZonaClimatizzata);
            ckZonaClimatizzata->setChecked(true);
        }
    }
    const bool c = ckZonaClimatizzata->isChecked();
    cmbDestinazioneUso->setEnabled(c);
    frameTempInterna->setEnabled(c);
    frameTempInterna->setVisible(c);
    crnDestinazioneUso->setVisible(c);
    if (CodiceProcedura() == QLatin1String("2"))
        crnSubalterni->setVisible(c);
    if (CodiceProcedura() != QLatin1String("4"))
        FrameClassificazione->setEnabled(c);
    FrameClassificazione->setVisible(c);
    if (!c)
        FrameClassificazione->setChecked(false);
    if (AbilitaSezioniZona)
        AbilitaSezioniZona(c);
}

// --- Load, save, reset ---------------------------------------------------------------

void frmZoneGenerale::ControlliInRecord(DatiGeneraliZona& d) const
{
    d.DescrizioneZona = txtDescrizioneZona->text().trimmed();
    d.Climatizzata = ckZonaClimatizzata->isChecked();
    if (CodiceProcedura() == QLatin1String("2")) {
        const QString testo = txtsubalterno->text();
        if (testo.contains(kSeparatoreSubalterno))
            d.CodiceSubalterno = CodiceDelTesto(testo);
        if (!d.CodiceSubalterno.isEmpty()) {
            // The last sub-unit with that code gives the description.
            for (const DatiSubalterno& s : progetto_.Subalterni.Elementi)
                if (s.Codice == d.CodiceSubalterno)
                    d.DescrizioneSubalterno = s.Descrizione;
        }
    }
    d.IndiceDestinazioneUso = cmbDestinazioneUso->currentIndex();
    d.IndiceOrigineTempInvernale = cmbOrigineTempInvernale->currentIndex();
    d.IndiceOrigineTempEstiva = cmbOrigineTempEstiva->currentIndex();
    d.TempInvernale = Numero(txtTempInvernale);
    d.TempEstiva = Numero(txtTempEstiva);
    // An emptied box stays empty in the file, apart from a 0 typed.
    d.TempInvernaleAssente = txtTempInvernale->text().trimmed().isEmpty();
    d.TempEstivaAssente = txtTempEstiva->text().trimmed().isEmpty();
    d.Classificazione = FrameClassificazione->isChecked();
    d.IndiceTipoVerifica = cboTipoVerifica->currentIndex();
    d.TestoTipoVerifica = cboTipoVerifica->TestoCorrente();
    d.AltezzaLocale = Numero(txtAltezzaLocale);
    d.VolumeLordo = Numero(txtVolumeLordo);
    d.IndiceOrigineSuperficie = cboOrigineSuperficie->currentIndex();
    d.TestoOrigineSuperficie = cboOrigineSuperficie->TestoCorrente();
    d.Superficie = Numero(txtSuperficie);
    d.IndiceOrigineSuperficieUtile = cboOrigineSuperficieUtile->currentIndex();
    d.TestoOrigineSuperficieUtile = cboOrigineSuperficieUtile->TestoCorrente();
    d.SuperficieUtile = Numero(txtSuperficieUtile);
    d.IndiceRipartizione = cboRipartizione->currentIndex();
    d.TestoRipartizione = cboRipartizione->TestoCorrente();
    d.Millesimi = Numero(txtMillesimi);
    d.ServizioRaffrescamento = chkACERAff->isChecked();
    d.ServizioRiscaldamento = chkACERisc->isChecked();
    d.ServizioACS = ChkACEAcs->isChecked();
    d.ServizioIlluminazione = ChkACEIll->isChecked();
}

DatiGeneraliZona frmZoneGenerale::ValoriDelleCaselle() const
{
    DatiGeneraliZona d;
    ControlliInRecord(d);
    return d;
}

void frmZoneGenerale::LeggiDatiZonaGenerale()
{
    const DatiGeneraliZona d = Stato().Dati; // the rules below must not see a half-shown record
    const bool caricamentoPrima = caricamento_;
    caricamento_ = true;
    Verificatore().Sospendi(true);
    lavoro_ = Stato();
    NascondiSelettore();

    txtDescrizioneZona->setText(d.DescrizioneZona);
    {
        const QSignalBlocker blocco(ckZonaClimatizzata);
        ckZonaClimatizzata->setChecked(d.Climatizzata);
    }
    ckZonaClimatizzata_Click(false);
    if (CodiceProcedura() == QLatin1String("2")) {
        if (d.CodiceSubalterno.isEmpty())
            txtsubalterno->clear();
        else
            txtsubalterno->setText(d.CodiceSubalterno + kSeparatoreSubalterno + d.DescrizioneSubalterno);
    }
    Scegli(cmbDestinazioneUso, d.IndiceDestinazioneUso, [this](int i) { DestinazioneCambiata(i); });
    Scegli(cmbOrigineTempInvernale, d.IndiceOrigineTempInvernale, [this](int i) { OrigineInvernaleCambiata(i); });
    Scegli(cmbOrigineTempEstiva, d.IndiceOrigineTempEstiva, [this](int i) { OrigineEstivaCambiata(i); });
    // The stored values win over the defaults of the rules.
    MostraTemperatura(txtTempInvernale, d.TempInvernale, d.TempInvernaleAssente);
    MostraTemperatura(txtTempEstiva, d.TempEstiva, d.TempEstivaAssente);

    if (FrameClassificazione->isChecked() == d.Classificazione)
        ClassificazioneCambiata(d.Classificazione);
    else
        FrameClassificazione->setChecked(d.Classificazione);
    if (d.Classificazione) {
        Scegli(cboTipoVerifica, d.IndiceTipoVerifica, [this](int i) { TipoVerificaCambiato(i); });
        txtAltezzaLocale->ImpostaValore(d.AltezzaLocale, "0.00");
        txtVolumeLordo->ImpostaValore(d.VolumeLordo, "0.00");
        txtSuperficie->ImpostaValore(d.Superficie, "0.00");
        txtSuperficieUtile->ImpostaValore(d.SuperficieUtile, "0.00");
        // An automatic origin empties the value just shown.
        Scegli(cboOrigineSuperficie, d.IndiceOrigineSuperficie, [this](int i) { OrigineSuperficieCambiata(i); });
        Scegli(cboOrigineSuperficieUtile, d.IndiceOrigineSuperficieUtile,
               [this](int i) { OrigineSuperficieUtileCambiata(i); });
        Scegli(cboRipartizione, d.IndiceRipartizione, [this](int i) { RipartizioneCambiata(i); });
        txtMillesimi->ImpostaValore(d.Millesimi, "0.00");
        if (!txtMillesimi->isEnabled())
            txtMillesimi->clear();
        chkACERAff->setChecked(d.ServizioRaffrescamento);
        chkACERisc->setChecked(d.ServizioRiscaldamento);
        ChkACEAcs->setChecked(d.ServizioACS);
        ChkACEIll->setChecked(d.ServizioIlluminazione);
        if (!txtAltezzaLocale->isEnabled())
            txtAltezzaLocale->clear();
    }
    MostraCostantiACS();
    // Procedure "4": the zone reader keeps the classification out.
    if (!Stato().FrameClassificazioneAbilitato)
        FrameClassificazione->setEnabled(false);
    lavoro_ = Stato();
    Verificatore().Sospendi(false);
    caricamento_ = caricamentoPrima;
    FissaMostrato();
}

bool frmZoneGenerale::btnSalva_Click()
{
    if (!Apply())
        return false;
    PaginaZoneGenerale& s = Stato();
    const bool classificazioneCambiata = FrameClassificazione->isChecked() != s.Dati.Classificazione;
    ControlliInRecord(s.Dati);
    lavoro_ = s;
    FissaMostrato();
    if (DopoSalvataggio)
        DopoSalvataggio(s.Dati.Climatizzata);
    if (SegnalaModifica)
        SegnalaModifica();
    if (classificazioneCambiata)
        mZone::AggiornaZoneClassificate(progetto_, true);
    return true;
}

void frmZoneGenerale::btnRipristina_Click()
{
    LeggiDatiZonaGenerale();
    txtDescrizioneZona->setText(progetto_.ZonaCorrente);
    FissaMostrato();
}

// The zone's DHW constants as the zone holds them, read with the zone: a
// page made after an open shows what one made before it shows.
void frmZoneGenerale::MostraCostantiACS()
{
    txtACSMassaH2O->setText(mGlobal::TestoNumeroLocale(Stato().ACSMassaH2O));
    txtACSCaloreSpecH2O->setText(mGlobal::TestoNumeroLocale(Stato().ACSCaloreSpecH2O));
    txtACSTempErogazione->setText(mGlobal::TestoNumeroLocale(Stato().ACSTempErogazione));
    txtACSTempIngresso->setText(mGlobal::TestoNumeroLocale(Stato().ACSTempIngresso));
}

void frmZoneGenerale::ResetForm()
{
    const bool caricamentoPrima = caricamento_;
    caricamento_ = true;
    Verificatore().Sospendi(true);
    NascondiSelettore();
    Stato().ResetForm();
    lavoro_ = Stato();
    for (QLineEdit* t : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(t->parentWidget()))
            t->clear();
    for (ComboScelta* c : findChildren<ComboScelta*>())
        c->AzzeraSelezione();
    if (FrameClassificazione->isChecked())
        FrameClassificazione->setChecked(false);
    else
        ClassificazioneCambiata(false);
    // Procedure "4" certifies the building only: a new zone cannot be marked
    // either (a mark would be dropped, with the zone's certificate, at the
    // next reading of the zone).
    FrameClassificazione->setEnabled(CodiceProcedura() != QLatin1String("4"));
    cboOrigineSuperficie->setEnabled(false);
    cboOrigineSuperficieUtile->setEnabled(false);
    cboRipartizione->setEnabled(false);
    MostraCostantiACS();
    txtTempInvernale->setEnabled(false);
    txtTempEstiva->setEnabled(false);
    {
        const QSignalBlocker blocco(ckZonaClimatizzata);
        ckZonaClimatizzata->setChecked(true);
    }
    ckZonaClimatizzata_Click(false);
    TipoVerificaCambiato(-1);
    lavoro_ = Stato();
    ScorriInCima();
    Verificatore().Sospendi(false);
    caricamento_ = caricamentoPrima;
    FissaMostrato();
}

void frmZoneGenerale::ZonaCaricata()
{
    // A blank record is a zone without data (a new zone, a reset project):
    // the new-zone page, not zeros.
    DatiGeneraliZona vuoto = PaginaZoneGenerale().Dati;
    vuoto.DescrizioneZona = Stato().Dati.DescrizioneZona;
    if (Stato().Dati == vuoto && Stato().FrameClassificazioneAbilitato)
        ResetForm();
    else
        LeggiDatiZonaGenerale();
    txtDescrizioneZona->setText(progetto_.ZonaCorrente);
    FissaMostrato();
    RecordAllineato();
}

void frmZoneGenerale::MostraSubalterni(bool mostra)
{
    crnSubalterni->setVisible(mostra);
    if (!mostra)
        NascondiSelettore();
}

// --- Rename -----------------------------------------------------------------------------

void frmZoneGenerale::btnRinominaZona_Click()
{
    if (!InputBox || progetto_.ZonaCorrente.isEmpty())
        return;
    QString proposta = progetto_.ZonaCorrente;
    // Each refusal is posted and the box opens again on the refused name;
    // the user leaves the loop with Annulla.
    for (;;) {
        QString testo = proposta;
        if (!InputBox(QStringLiteral("Rinomina"), QStringLiteral("Descrizione zona"), mZone::LunghezzaMassimaNome,
                      testo))
            return;
        const QString nuovo = testo.trimmed();
        if (mZone::RinominaZonaCorrente(progetto_, nuovo)) {
            txtDescrizioneZona->setText(progetto_.ZonaCorrente);
            return;
        }
        proposta = nuovo;
    }
}

// --- Sub-unit picker ------------------------------------------------------------------

void frmZoneGenerale::NascondiSelettore()
{
    if (ucReport)
        ucReport->hide();
}

void frmZoneGenerale::btnSub_Click()
{
    if (!ucReport->isHidden()) {
        NascondiSelettore();
        return;
    }
    ucReport->clear();
    const auto& elenco = progetto_.Subalterni.Elementi;
    // A list of one blank sub-unit is no list.
    if (!(elenco.size() == 1 && elenco.front().Codice.isEmpty()))
        for (const DatiSubalterno& s : elenco)
            new QTreeWidgetItem(ucReport, {s.Codice, s.Descrizione});
    const QString codice = CodiceDelTesto(txtsubalterno->text());
    for (int i = 0; i < ucReport->topLevelItemCount(); ++i)
        if (ucReport->topLevelItem(i)->text(0) == codice) {
            ucReport->setCurrentItem(ucReport->topLevelItem(i));
            break;
        }
    if (!ucReport->currentItem() && ucReport->topLevelItemCount() > 0)
        ucReport->setCurrentItem(ucReport->topLevelItem(0));
    ucReport->show();
    ucReport->raise();
    ucReport->setFocus(Qt::OtherFocusReason);
}

bool frmZoneGenerale::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && (oggetto == ucReport || oggetto == ucReport->viewport())
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        NascondiSelettore();
        btnSub->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return PaginaInput::eventFilter(oggetto, evento);
}

void frmZoneGenerale::UcRitornaValore(const QString& codice, const QString& descrizione)
{
    if (ucReport->isHidden())
        return;
    txtsubalterno->setText(codice + kSeparatoreSubalterno + descrizione);
    // The zone has its sub-unit: the calculation's word that it had none goes.
    if (!Verificatore().ValidateField(txtsubalterno))
        Contesto().Messaggi().RitiraChiave(mAllineamentoStrutture::ChiaveSubalternoZona(progetto_.ZonaCorrente));
    NascondiSelettore();
}
