/*
 * Shows and edits the page state of the analytic method. The constructor builds the blocks from
 * top to bottom, fills the lists, ties the reactions and checks, and reads the state last.
 * LeggiStato copies the state into the widgets and ScriviStato copies them back; a choice goes to
 * a rule of metodoAnalitico that changes the state, and MostraBlocchi shows or locks blocks by the
 * layout computed from it. While LeggiStato runs, caricamento_ keeps the handlers that test it
 * out. The field rules serve both a field being left and Apply, and controllaValidateForm_ turns
 * on the checks between fields for Apply alone.
 */
#include "input/ui/generatori/frm_generatore_analitico.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/mesi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "document/pagine/metodo_analitico.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/campi_generatore.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

using namespace CampiGeneratore;

namespace {

// Upper limit of the power boxes, in kW, used for the heating value as well. The rules test x >
// limit, so 99999 itself still passes.
constexpr float kMassimoPotenza = 99999.0f;
// Upper limit of the two test temperatures; 9999 passes, a larger number gives message 2.
constexpr float kMassimaTemperaturaProva = 9999.0f;

// Makes a list that is still empty: the constructor fills all of them together further down. The
// minimum width is 48 characters unless the caller asks for less, as the condensing block does
// with 20.
ComboScelta* Lista(QWidget* parent, int caratteri = 48)
{
    auto* c = new ComboScelta(parent);
    c->ImpostaCaratteriMinimi(caratteri);
    return c;
}

// A block without a frame: a two-column grid (caption, field).
QWidget* Contenitore(QWidget* parent, const char* nome, QGridLayout** griglia)
{
    // A widget of its own rather than a bare layout, so that MostraBlocchi can hide and lock the
    // whole block with one call.
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(nome));
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setColumnStretch(0, 1);
    g->setHorizontalSpacing(12);
    *griglia = g;
    return w;
}

// A framed block whose content is a column of containers.
SezioneComprimibile* Riquadro(const QString& titolo, QWidget* parent, const char* nome)
{
    auto* s = new SezioneComprimibile(titolo, parent, false);
    s->setObjectName(QString::fromLatin1(nome));
    // The column is not returned: the constructor reaches it again as Contenuto()->layout() to add
    // the containers.
    auto* l = new QVBoxLayout(s->Contenuto());
    l->setContentsMargins(8, 4, 8, 4);
    l->setSpacing(6);
    return s;
}

// A caption in rich text (Greek letters, subscripts) on a white ground.
QLabel* RigaRicca(QGridLayout* g, const QString& html, QWidget* campo, QWidget* cella = nullptr)
{
    QLabel* e = Riga(g, html, campo, cella);
    e->setTextFormat(Qt::RichText);
    // A label does not paint its Window colour unless auto-fill is on; without this the white set
    // below would not show.
    e->setAutoFillBackground(true);
    QPalette bianco = e->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    e->setPalette(bianco);
    return e;
}

// A box for a value the page only displays. Qt keeps a child that was disabled by itself disabled
// when its parent is enabled again, so opening the frame around it does not unlock it. ScriviStato
// still reads its text back into the state.
QLineEdit* Mostrato(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(9);
    e->setFixedWidth(110);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setEnabled(false);
    return e;
}

// Visibility and enabled state move together, so the fields inside a hidden block count as
// disabled too. Nothing is cleared: the widgets keep their values, and ScriviStato goes on storing
// them.
void Mostra(QWidget* w, bool si)
{
    w->setVisible(si);
    w->setEnabled(si);
}

// Turns a stored index that does not fit the list into -1, Qt's "no choice". With three entries 0,
// 1 and 2 pass, while 3 and -1 both give -1.
int IndiceIn(int i, const QComboBox* c)
{
    return i >= 0 && i < c->count() ? i : -1;
}

} // namespace

// The order of the steps matters: the widgets come first, then the lists, the reactions and the
// checks, and LeggiStato at the end because it uses all of them.
frmGeneratoreAnalitico::frmGeneratoreAnalitico(ContestoApplicazione& contesto, PaginaGeneratoreAnalitico& stato,
                                               QWidget* parent)
    : PaginaGeneratoreCombustione(contesto, parent), stato_(stato)
{
    setObjectName(QStringLiteral("frmGeneratoreAnalitico"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    QGridLayout* g = nullptr;

    // 1 Description.
    crnDescrizione = Contenitore(this, "crnDescrizione", &g);
    txtDescrizione = new QLineEdit(crnDescrizione);
    txtDescrizione->setMaxLength(150);
    txtDescrizione->setMinimumWidth(380);
    Riga(g, QStringLiteral("Descrizione"), txtDescrizione);
    l->addWidget(crnDescrizione);

    // 2 Heat input.
    FramePotenzaTermica = Gruppo(QStringLiteral(" Potenza termica"), this, &g);
    QWidget* c = FramePotenzaTermica->Contenuto();
    txtPotenzaTermicaFocolare = Numero(c);
    lblFicn = RigaRicca(g, QStringLiteral("Potenza termica al focolare, &#x03a6;<sub>cn</sub> [kW]"),
                        txtPotenzaTermicaFocolare);
    txtPotenzaTermicaRiferimanto = Numero(c);
    btnCalcPotenzaTermicaRiferimento = new ButtonCalc(c);
    btnCalcPotenzaTermicaRiferimento->setToolTipText(QStringLiteral("Potenza termica al focolare"));
    lblFiref = RigaRicca(g, QStringLiteral("Potenza termica di riferimento, &#x03a6;<sub>ref</sub> [kW]"),
                         txtPotenzaTermicaRiferimanto,
                         ConPulsante(txtPotenzaTermicaRiferimanto, btnCalcPotenzaTermicaRiferimento, c));
    l->addWidget(FramePotenzaTermica);

    // 3 Energy carrier.
    frameCombustibile = CostruisciVettore(QStringLiteral("Fattore di emissione CO2eq [kg/kWh]"));
    l->addWidget(frameCombustibile);

    // 4 Generator kind.
    crnTipoGn = Contenitore(this, "crnTipoGn", &g);
    TDBTipologiaGeneratore = Lista(crnTipoGn);
    Riga(g, QStringLiteral("Tipo di generatore per peso"), TDBTipologiaGeneratore);
    TDBUbicazioneGeneratore = Lista(crnTipoGn);
    Riga(g, QStringLiteral("Ubicazione"), TDBUbicazioneGeneratore);
    TDBCircolazioneAcquaInCaldaia = Lista(crnTipoGn);
    Riga(g, QStringLiteral("Circolazione acqua in caldaia"), TDBCircolazioneAcquaInCaldaia);
    TDBtipoGeneratore = Lista(crnTipoGn);
    Riga(g, QStringLiteral("Tipo di generatore per funzionamento"), TDBtipoGeneratore);
    l->addWidget(crnTipoGn);

    // 5 Modular system.
    crnModulare = Contenitore(this, "crnModulare", &g);
    TDBSistemaModulare = Lista(crnModulare);
    Riga(g, QStringLiteral("Sistema modulare"), TDBSistemaModulare);
    txtNumModuli = Numero(crnModulare);
    // Replaces the filter set by Numero: a number of modules takes no decimal separator.
    // EsciDaNumeroModuli also rounds the value down when the box is left.
    txtNumModuli->Init(false, false, false, false, true);
    Riga(g, QStringLiteral("Numero moduli - Nt [-]"), txtNumModuli);
    l->addWidget(crnModulare);

    // 6 Test-data origin.
    crnOrigineDati = Contenitore(this, "crnOrigineDati", &g);
    tdbOrigineDati = Lista(crnOrigineDati);
    Riga(g, QStringLiteral("Origine dei dati di prova"), tdbOrigineDati);
    l->addWidget(crnOrigineDati);

    // 7 Water temperatures.
    ucTempAcqua = new ::ucTempAcqua(contesto, this);
    ucTempAcqua->setObjectName(QStringLiteral("ucTempAcqua"));
    l->addWidget(ucTempAcqua);

    // 8 Test conditions.
    FrameCondizioniDiProva = Riquadro(QStringLiteral(" Condizioni di prova"), this, "FrameCondizioniDiProva");
    // c is pointed at the content of each frame in turn, so a field made from it belongs to the
    // frame assigned last.
    c = FrameCondizioniDiProva->Contenuto();
    crnTipoCaldaia = Contenitore(c, "crnTipoCaldaia", &g);
    TDBTipoCaldaia = Lista(crnTipoCaldaia);
    Riga(g, QStringLiteral("Tipo di caldaia"), TDBTipoCaldaia);
    TDBTipoIsolamento = Lista(crnTipoCaldaia);
    Riga(g, QStringLiteral("Tipo di isolamento al mantello"), TDBTipoIsolamento);
    TDBtipoBruciatore = Lista(crnTipoCaldaia);
    Riga(g, QStringLiteral("Tipo bruciatore"), TDBtipoBruciatore);
    TDBAltezzaCamino = Lista(crnTipoCaldaia);
    Riga(g, QStringLiteral("Altezza camino"), TDBAltezzaCamino);
    c->layout()->addWidget(crnTipoCaldaia);
    // A second container in the same frame: MostraBlocchi can take the four lists above out of
    // view while the measured values here stay. The additional data of block 9 are split into
    // lists and numbers for the same reason.
    crnCondizioniDiProva = Contenitore(c, "crnCondizioniDiProva", &g);
    txtPerditeBruciatoreAcceso = Numero(crnCondizioniDiProva);
    Riga(g, QStringLiteral("Perdite al camino a bruciatore acceso, P'ch,on [%]"), txtPerditeBruciatoreAcceso);
    txtPerditeMantelloInProva = Numero(crnCondizioniDiProva);
    Riga(g, QStringLiteral("Perdite al mantello,  P'gn,env [%]"), txtPerditeMantelloInProva);
    txtPerditeBruciatoreSpento = Numero(crnCondizioniDiProva);
    Riga(g, QStringLiteral("Perdite al camino a bruciatore spento, P'ch,off [%]"), txtPerditeBruciatoreSpento);
    txtTemperaturaAmbienteTest = Numero(crnCondizioniDiProva);
    lblTatest = RigaRicca(g, QStringLiteral("Temperatura ambiente, &#x0398;<sub>a,test</sub> [°C]"),
                          txtTemperaturaAmbienteTest);
    txtTemperaturaGeneratoreTest = Numero(crnCondizioniDiProva);
    lblTgntest = RigaRicca(g, QStringLiteral("Temperatura media nel generatore, &#x0398;<sub>gn,test</sub> [°C]"),
                           txtTemperaturaGeneratoreTest);
    c->layout()->addWidget(crnCondizioniDiProva);
    l->addWidget(FrameCondizioniDiProva);

    // 9 Additional data of multi-stage, modulating and modular generators.
    FrameDatiAggiuntivi = Riquadro(QStringLiteral(" Dati aggiuntivi per generatori multistadio o modulanti e modulari"),
                                   this, "FrameDatiAggiuntivi");
    c = FrameDatiAggiuntivi->Contenuto();
    crnComboAggiuntivi = Contenitore(c, "crnComboAggiuntivi", &g);
    TDBProspettoB19 = Lista(crnComboAggiuntivi);
    Riga(g, QStringLiteral("Generatore"), TDBProspettoB19);
    TDBProspettoB20 = Lista(crnComboAggiuntivi);
    Riga(g, QStringLiteral("Tipo generatore"), TDBProspettoB20);
    TDBProspettoB21 = Lista(crnComboAggiuntivi);
    Riga(g, QStringLiteral("Tipo di ventilatore"), TDBProspettoB21);
    c->layout()->addWidget(crnComboAggiuntivi);
    crnDatiAggiuntivi = Contenitore(c, "crnDatiAggiuntivi", &g);
    txtPotenzaMinimaAlFocolare = Numero(crnDatiAggiuntivi);
    lblFicnMin = RigaRicca(g, QStringLiteral("Potenza minima al focolare a fiamma accesa -  &#x03a6;<sub>cn,min</sub> [kW]"),
                           txtPotenzaMinimaAlFocolare);
    txtFattorePerditaMin = Numero(crnDatiAggiuntivi);
    Riga(g,
         QStringLiteral("Perdite al camino a bruciatore acceso alla potenza minima al focolare, P'ch,on,min [%]"),
         txtFattorePerditaMin);
    txtPotenzaAuxMin = Numero(crnDatiAggiuntivi);
    Riga(g, QStringLiteral("Potenza elettrica degli ausiliari alla potenza minima al focolare,  Wbr,min [Kw]"),
         txtPotenzaAuxMin);
    c->layout()->addWidget(crnDatiAggiuntivi);
    l->addWidget(FrameDatiAggiuntivi);

    // 10 Condensing operation.
    ckCondensazione = new QCheckBox(QStringLiteral("Considerare il funzionamento in condensazione"), this);
    ckCondensazione->setObjectName(QStringLiteral("ckCondensazione"));
    l->addWidget(ckCondensazione);

    // 11 Condensing data.
    frameCondensazione = Gruppo(QStringLiteral(" Dati aggiuntivi per generatori a condensazione"), this, &g);
    frameCondensazione->setObjectName(QStringLiteral("frameCondensazione"));
    c = frameCondensazione->Contenuto();
    txtRendimentoPmin = Numero(c);
    lblNpmin = RigaRicca(g, QStringLiteral("Rendimento alla potenza minima al focolare, &#x03b7;<sub>gn,Pmin</sub> [%]"),
                         txtRendimentoPmin);
    txtRendimentoPn = Numero(c);
    lblNpn = RigaRicca(g, QStringLiteral("Rendimento alla potenza nominale al focolare, &#x03b7;<sub>gn,Pn</sub> [%]"),
                       txtRendimentoPn);
    txtFumiAcquaPmin = Numero(c);
    btnFumiAcquaPmin = new ButtonCalc(c);
    btnFumiAcquaPmin->setToolTipText(QStringLiteral("Valore dai rendimenti (UNI/TS 11300-2)"));
    lblFumiAcquaPmin = RigaRicca(
        g, QStringLiteral("Differenza tra temperatura fumi e ritorno acqua a Pmin, &#x0394;&#x0398;<sub>w,fl,min</sub> [°C]"),
        txtFumiAcquaPmin, ConPulsante(txtFumiAcquaPmin, btnFumiAcquaPmin, c));
    txtFumiAcquaPn = Numero(c);
    btnFumiAcquaPn = new ButtonCalc(c);
    btnFumiAcquaPn->setToolTipText(QStringLiteral("Valore dai rendimenti (UNI/TS 11300-2)"));
    lblFumiAcquaPn = RigaRicca(
        g, QStringLiteral("Differenza tra temperatura fumi e ritorno acqua a Pn, &#x0394;&#x0398;<sub>w,fl</sub> [°C]"),
        txtFumiAcquaPn, ConPulsante(txtFumiAcquaPn, btnFumiAcquaPn, c));
    TDBModulazione = Lista(c, 20);
    Riga(g, QStringLiteral("Modulazione"), TDBModulazione);
    txtO2flDryMin = Numero(c);
    lbl02pmin = RigaRicca(g, QStringLiteral("Contenuto di ossigeno alla potenza minima, O<sub>2</sub>,fl,dry,min [%]"),
                          txtO2flDryMin);
    txtO2flDry = Numero(c);
    lbl02pn = RigaRicca(g, QStringLiteral("Contenuto di ossigeno alla potenza nominale, O<sub>2</sub>,fl,dry [%]"),
                        txtO2flDry);
    txtHumair = Numero(c);
    Riga(g, QStringLiteral("Umidità relativa dell'aria di combustione, HUM air [%]"), txtHumair);
    txtHumfl = Numero(c);
    Riga(g, QStringLiteral("Umidità relativa dei fumi - HUM fl [%]"), txtHumfl);
    TDBTipoCombustibileCondensazione = Lista(c, 20);
    Riga(g, QStringLiteral("Tipo combustibile utilizzato"), TDBTipoCombustibileCondensazione);
    txtPotereCalorificoInferiore = Numero(c);
    // Display only, like the three boxes below, but made as a number box because its check is
    // built by a helper that takes a CasellaNumerica.
    txtPotereCalorificoInferiore->setEnabled(false);
    Riga(g, QStringLiteral("Potere calorifico inferiore, Hi [kWh/Nm³]"), txtPotereCalorificoInferiore);
    txtVolumeAriaStechiometrica = Mostrato(c);
    Riga(g, QStringLiteral("Volume aria stechiometrica (teorica), Vair,st,dry [Nm³/Nm³]"), txtVolumeAriaStechiometrica);
    txtVolumeFumiSecchi = Mostrato(c);
    Riga(g, QStringLiteral("Volume stechiometrico di fumi secchi (teorico), Vfl,st,dry [Nm³/Nm³]"), txtVolumeFumiSecchi);
    txtProduzioneVaporAcqua = Mostrato(c);
    lblProduzioneVapor = RigaRicca(
        g, QStringLiteral("Produzione stechiometrica di vapor d'acqua, M<sub>H2O</sub>,st [kg/Nm³]"),
        txtProduzioneVaporAcqua);
    l->addWidget(frameCondensazione);

    // 12 Auxiliaries.
    FrameEnergiaAusiliaria = Gruppo(QStringLiteral(" Ausiliari"), this, &g);
    FrameEnergiaAusiliaria->setObjectName(QStringLiteral("FrameEnergiaAusiliaria"));
    c = FrameEnergiaAusiliaria->Contenuto();
    TDBOrigineDatiEnergiaAux = Lista(c);
    Riga(g, QStringLiteral("Origine dei dati"), TDBOrigineDatiEnergiaAux);
    TDBTipoApparecchio = Lista(c);
    Riga(g, QStringLiteral("Tipo di apparecchio"), TDBTipoApparecchio);
    txtWbr = Numero(c);
    Riga(g, QStringLiteral("Potenza elettrica degli ausiliari posti prima del focolare, Wbr [Kw]"), txtWbr);
    txtWaf = Numero(c);
    Riga(g, QStringLiteral("Potenza elettrica degli ausiliari posti dopo il focolare, Waf [Kw]"), txtWaf);
    l->addWidget(FrameEnergiaAusiliaria);

    // 13 Load factors.
    FrameFattoreCarico = new RiquadroSpuntabile(QStringLiteral("Imposta fattore di carico manualmente"), this);
    FrameFattoreCarico->setObjectName(QStringLiteral("FrameFattoreCarico"));
    auto* lf = new QVBoxLayout(FrameFattoreCarico);
    lf->setContentsMargins(8, 4, 8, 8);
    GridFC = new GrigliaModificabile(FrameFattoreCarico);
    GridFC->setObjectName(QStringLiteral("GridFC"));
    // One row with a column per month: column 0 is month 1, column 11 month 12. LeggiStato,
    // ScriviStato and eventFilter rely on this layout.
    GridFC->ImpostaDimensioni(1, 12);
    QStringList mesi;
    for (int m = 1; m <= 12; ++m)
        mesi << mGlobalFunctions::NomeMese(m);
    GridFC->ImpostaIntestazioni(mesi);
    GridFC->verticalHeader()->hide();
    GridFC->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int m = 0; m < 12; ++m) {
        GridFC->ImpostaModificabile(0, m, true);
        GridFC->ImpostaColonnaNumerica(m, false, true);
        GridFC->ImpostaAllineamento(0, m, Qt::AlignCenter);
    }
    GridFC->AdattaAltezza();
    // Lets eventFilter handle Enter and the point key on the grid before the grid does.
    GridFC->installEventFilter(this);
    lf->addWidget(GridFC);
    l->addWidget(FrameFattoreCarico);
    // Takes the spare height, so that the blocks stay together at the top when others are hidden.
    l->addStretch(1);

    // Lists, in the order the page fills them.
    TDBtipoCombustibile->Riempi(ListeImpianto::ListaCombustibili());
    // The lists are filled before the reactions are tied, so filling them runs none of the rules
    // below and leaves the state alone.
    TDBtipoGeneratore->Riempi(ListeImpianto::ListaFunzionamentoGeneratore());
    TDBSistemaModulare->Riempi(ListeImpianto::ListaSistemiModulari());
    TDBtipoBruciatore->Riempi(ListeImpianto::ListaTipiBruciatore());
    TDBUbicazioneGeneratore->Riempi(ListeImpianto::ListaUbicazioneGeneratore());
    TDBTipologiaGeneratore->Riempi(ListeImpianto::ListaTipologiaGeneratore());
    TDBTipoIsolamento->Riempi(ListeImpianto::ListaIsolamentoMantello());
    TDBCircolazioneAcquaInCaldaia->Riempi(ListeImpianto::ListaCircolazioneAcquaInCaldaia());
    TDBAltezzaCamino->Riempi(ListeImpianto::ListaAltezzeCamino());
    TDBTipoApparecchio->Riempi(ListeImpianto::ListaTipiApparecchio());
    TDBTipoCombustibileCondensazione->Riempi(ListeImpianto::ListaCombustibiliCondensazione());
    tdbOrigineDati->Riempi(ListeImpianto::ListaOriginiDatiGeneratore());
    TDBTipoCaldaia->Riempi(ListeImpianto::ListaTipiCaldaia());
    TDBProspettoB19->Riempi(ListeImpianto::ListaProspettoB19());
    TDBProspettoB20->Riempi(ListeImpianto::ListaProspettoB20());
    TDBProspettoB21->Riempi(ListeImpianto::ListaProspettoB21());
    TDBModulazione->Riempi(ListeImpianto::ListaModulazione());
    TDBOrigineDatiEnergiaAux->Riempi(ListeImpianto::ListaOriginiDatiGeneratore());
    // Delete clears a choice, except the two fuels.
    TDBtipoCombustibile->ImpostaCancellaConCanc(false);
    TDBTipoCombustibileCondensazione->ImpostaCancellaConCanc(false);

    // Choices.
    using namespace metodoAnalitico;
    // Ties a list to a rule that takes the state and the new index. Each rule runs inside the
    // inherited Reagisci, so these lists share one path. The function pointer is captured by value
    // because the reaction outlives this constructor.
    const auto reazione = [this](ComboScelta* combo, void (*regola)(PaginaGeneratoreAnalitico&, int)) {
        combo->ImpostaReazione([this, regola](int i) { Reagisci([this, regola, i] { regola(stato_, i); }); });
    };
    // The fuel belongs to the energy carrier inside the state, so its change is a method of
    // Vettore and does not fit the signature the helper above takes.
    TDBtipoCombustibile->ImpostaReazione(
        [this](int i) { Reagisci([this, i] { stato_.Vettore.CambiaCombustibile(i); }); });
    reazione(TDBtipoGeneratore, &CambiaTipoGeneratore);
    reazione(tdbOrigineDati, &CambiaOrigineDati);
    reazione(TDBTipoCombustibileCondensazione, &CambiaCombustibileCondensazione);
    reazione(TDBTipoCaldaia, &CambiaTipoCaldaia);
    reazione(TDBtipoBruciatore, &CambiaTipoBruciatore);
    reazione(TDBAltezzaCamino, &CambiaAltezzaCamino);
    reazione(TDBTipoIsolamento, &CambiaIsolamento);
    reazione(TDBModulazione, &CambiaModulazione);
    reazione(TDBProspettoB19, &CambiaProspettoB19);
    reazione(TDBProspettoB21, &CambiaProspettoB21);
    reazione(TDBOrigineDatiEnergiaAux, &CambiaOrigineEnergiaAusiliaria);
    reazione(TDBTipoApparecchio, &CambiaTipoApparecchio);
    // Tied by hand because of the focus step: entry 3, the fourth of the list, takes the focus
    // back once the rule has run. During loading, or while the list is locked or out of view, the
    // focus is left alone.
    TDBProspettoB20->ImpostaReazione([this](int i) {
        Reagisci([this, i] { CambiaProspettoB20(stato_, i); });
        // The condensing frame opens, the focus stays on the list.
        if (!caricamento_ && i == 3 && TDBProspettoB20->isEnabled() && TDBProspettoB20->isVisible())
            TDBProspettoB20->setFocus(Qt::OtherFocusReason);
    });
    // clicked comes from the user alone; toggled would also fire for the setChecked in LeggiStato
    // and run the rule while the page is loading.
    connect(ckCondensazione, &QCheckBox::clicked, this, &frmGeneratoreAnalitico::ckCondensazione_Click);
    FrameFattoreCarico->ImpostaReazione([this](bool spuntato) {
        if (caricamento_)
            return;
        // Written straight into the state without Reagisci. Unticking leaves the stored factors as
        // they are for now; ScriviStato removes them when it finds the box unticked.
        stato_.FattoreCaricoImpostato = spuntato;
        // A fresh tick puts the cursor on January, ready for typing.
        if (spuntato && FrameFattoreCarico->isVisible())
            GridFC->setCurrentIndex(GridFC->Modello()->index(0, 0));
    });
    // The calculator copies the heat input, so its button is open only while that box holds text.
    // MostraBlocchi applies the same condition.
    connect(txtPotenzaTermicaFocolare, &QLineEdit::textChanged, this,
            [this](const QString& t) { btnCalcPotenzaTermicaRiferimento->setEnabled(!t.isEmpty()); });
    connect(ucTempAcqua, &::ucTempAcqua::UcSetCurrentTabItem, this, [this] { SetCurrentTabitem(); });
    // eventFilter watches this list for focus, because the heat input has to be given before the
    // origin of the data.
    tdbOrigineDati->installEventFilter(this);

    // Calculators and pickers.
    connect(btnCalcPotenzaTermicaRiferimento, &ButtonCalc::Click, this,
            &frmGeneratoreAnalitico::btnCalcPotenzaTermicaRiferimento_Click);
    connect(btnFumiAcquaPmin, &ButtonCalc::Click, this, &frmGeneratoreAnalitico::btnFumiAcquaPmin_Click);
    connect(btnFumiAcquaPn, &ButtonCalc::Click, this, &frmGeneratoreAnalitico::btnFumiAcquaPn_Click);
    CollegaProspettiVettore();

    // A refused factor stays in its cell, marked and named after its month,
    // so that every command stops on it instead of dropping what was typed.
    auto* fattoriRifiutati = new CelleRifiutate(contesto, GridFC, [this](int, int colonna) -> QString {
        return QStringLiteral("Fattore di carico, ") + GridFC->Modello()->headerData(colonna, Qt::Horizontal).toString();
    });
    // A load factor is a fraction of the full load: 0 and 1 both pass, 1.2 is refused.
    auto* regolaFattori = new RegolaCelle(GridFC, [](int, int, const QString& testo) {
        const double v = mGlobalFunctions::LeggiNumeroLocale(testo);
        return v >= 0.0 && v <= 1.0;
    });
    // Decides on the text typed in a cell. A refused one is handed to fattoriRifiutati with
    // message 2 and the edit returns false; an accepted one is rewritten with two decimals, the
    // form LeggiStato shows and ScriviStato compares with.
    GridFC->ConvalidaModifica = [fattoriRifiutati, regolaFattori](int riga, int colonna, QString& testo) {
        if (!regolaFattori->Accetta(riga, colonna, testo)) {
            fattoriRifiutati->Rifiuta(riga, colonna, testo, 2);
            return false;
        }
        testo = mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumeroLocale(testo), "0.00");
        return true;
    };
    Verificatore().Didascalia(GridFC, QStringLiteral("Fattore di carico"));

    // Needs all the fields to exist, since the rules capture their pointers.
    ImpostaVerifiche();
    // The host calls setPadre only after the page is made, so this reading cannot yet tell whether
    // the page serves the DHW generator. The host reads the page again once it is installed, and
    // the temperature block gets its lock then.
    LeggiStato();
}

// --- Checks -----------------------------------------------------------------------------

void frmGeneratoreAnalitico::ImpostaVerifiche()
{
    // Registers the rules and checks nothing yet. A rule reads the boxes when it runs, so one that
    // compares fields sees their current texts. Message 1 stands for a missing value and message 2
    // for one out of range; Proprio carries a text of its own.
    VerificatoreCampi& v = Verificatore();
    const auto valore = [](const CasellaNumerica* k) { return static_cast<float>(k->RealNumber()); };
    // Gives the action that rewrites a box with fixed decimals, for use as the last argument of
    // Regola. The formats are those LeggiStato shows the same values with.
    const auto formato = [](CasellaNumerica* k, const char* f) { return [k, f] { k->Riformatta(f); }; };
    // A number's rule: empty is message 1, `fuori` message 2, then (only in
    // Apply) the cross-field checks.
    const auto numero = [this, valore](CasellaNumerica* k, std::function<bool(float)> fuori,
                                       std::function<EsitoCampo(float)> incrociati = {}) -> RegolaCampo {
        // Everything is captured by copy, because the rule is kept by the checker and runs long
        // after this method and its local helpers are gone.
        return [this, k, fuori, incrociati, valore] {
            // Emptiness is tested before the number is read, so that a blank box is reported as
            // missing and not as a zero out of range.
            if (k->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const float x = valore(k);
            if (fuori(x))
                return EsitoCampo::Standard(2);
            // A field that is merely left is judged by its own value, so two tied values can be
            // changed one after the other; the comparison between them waits for Apply.
            if (controllaValidateForm_ && incrociati)
                return incrociati(x);
            return EsitoCampo::Ok();
        };
    };
    const auto scelta = [](const QComboBox* k) {
        return [k] { return k->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    // For values that must be above zero: with a limit of 150, 0 and 151 are refused while 0.5 and
    // 150 pass. The helper below lets zero through. Neither looks at negative numbers, since the
    // boxes take no sign.
    const auto zeroOltre = [](float massimo) { return [massimo](float x) { return x == 0.0f || x > massimo; }; };
    const auto oltre = [](float massimo) { return [massimo](float x) { return x > massimo; }; };

    v.Regola(txtDescrizione, [this] {
        return txtDescrizione->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(txtPotenzaTermicaFocolare,
             numero(txtPotenzaTermicaFocolare, zeroOltre(kMassimoPotenza),
                    [this, valore](float pcn) {
                        // A minimum of 0 counts as not given and is not compared. With a heat
                        // input of 24 kW a minimum of 24 passes and one of 30 is refused. The rule
                        // of the minimum box makes the same comparison from its side with its own
                        // message.
                        const float minima = valore(txtPotenzaMinimaAlFocolare);
                        if (minima > 0.0f && minima > pcn)
                            return EsitoCampo::Proprio(QStringLiteral(
                                "La potenza termica al focolare non può essere inferiore alla potenza minima"));
                        return EsitoCampo::Ok();
                    }),
             true, [this] { EsciDaPotenzaFocolare(); });
    v.Regola(txtPotenzaTermicaRiferimanto, numero(txtPotenzaTermicaRiferimanto, zeroOltre(kMassimoPotenza)), true,
             formato(txtPotenzaTermicaRiferimanto, "0.00"));
    // The lists share one rule: an index of -1, nothing chosen, is message 1.
    for (ComboScelta* k : {TDBtipoCombustibile, TDBTipologiaGeneratore, TDBUbicazioneGeneratore,
                           TDBCircolazioneAcquaInCaldaia, TDBtipoGeneratore, TDBSistemaModulare, tdbOrigineDati,
                           TDBTipoCaldaia, TDBTipoIsolamento, TDBtipoBruciatore, TDBAltezzaCamino, TDBProspettoB19,
                           TDBProspettoB20, TDBProspettoB21, TDBModulazione, TDBTipoCombustibileCondensazione,
                           TDBOrigineDatiEnergiaAux, TDBTipoApparecchio})
        v.Regola(k, scelta(k));
    // From 0 to 1 with both ends allowed, so a zero factor is accepted here; an empty box is still
    // message 1.
    v.Regola(txtFattoreEmissioneCO2, numero(txtFattoreEmissioneCO2, [](float x) { return x < 0.0f || x > 1.0f; }),
             true, formato(txtFattoreEmissioneCO2, "0.0000"));
    // Accepts whatever the box holds, empty included. The rule is registered for its leaving
    // action, which brings the factor to four decimals.
    v.Regola(txtFattoreConversioneEP, [] { return EsitoCampo::Ok(); }, true, formato(txtFattoreConversioneEP, "0.0000"));
    // From 1 to 99 modules, both ends included.
    v.Regola(txtNumModuli, numero(txtNumModuli, [](float x) { return x < 1.0f || x > 99.0f; }), true,
             [this] { EsciDaNumeroModuli(); });

    // The two test temperatures: 0 or empty is message 1 when left, a
    // number above 9 999 message 2; in Apply they are compared.
    const auto temperatura = [this, valore](CasellaNumerica* k, CasellaNumerica* altra, bool ambiente) -> RegolaCampo {
        // The same rule for both boxes; ambiente tells which side of the comparison k stands on,
        // and altra is the other box.
        return [this, k, altra, ambiente, valore] {
            const bool vuota = k->text().trimmed().isEmpty();
            const float x = valore(k);
            // An empty box is message 1 in both cases. A typed 0 is message 1 when the box is
            // left, but falls through to message 2 in Apply.
            if (vuota || (x == 0.0f && !controllaValidateForm_))
                return EsitoCampo::Standard(1);
            if (x == 0.0f || x > kMassimaTemperaturaProva)
                return EsitoCampo::Standard(2);
            if (!controllaValidateForm_)
                return EsitoCampo::Ok();
            // The other temperature is compared only when it is above 0, that is, when it has been
            // given. Ambient 20 with generator 70 passes from both sides; 70 with 70 is refused
            // from both, as equal values are not allowed.
            const float y = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(altra->text()));
            if (ambiente && y > 0.0f && y <= x)
                return EsitoCampo::Proprio(QStringLiteral(
                    "La temperatura ambiente non può essere uguale o superiore alla temperatura nel generatore."));
            if (!ambiente && y > 0.0f && y >= x)
                return EsitoCampo::Proprio(QStringLiteral(
                    "La temperatura nel generatore non può essere uguale o inferiore alla temperatura ambiente."));
            return EsitoCampo::Ok();
        };
    };
    v.Regola(txtTemperaturaAmbienteTest, temperatura(txtTemperaturaAmbienteTest, txtTemperaturaGeneratoreTest, true),
             true, formato(txtTemperaturaAmbienteTest, "0.00"));
    v.Regola(txtTemperaturaGeneratoreTest,
             temperatura(txtTemperaturaGeneratoreTest, txtTemperaturaAmbienteTest, false), true,
             formato(txtTemperaturaGeneratoreTest, "0.00"));

    // Losses in percent: 0 and 100 are both accepted.
    for (CasellaNumerica* k : {txtPerditeBruciatoreAcceso, txtPerditeMantelloInProva, txtPerditeBruciatoreSpento,
                               txtFattorePerditaMin})
        v.Regola(k, numero(k, oltre(100.0f)), true, formato(k, "0.00"));
    v.Regola(txtPotenzaMinimaAlFocolare,
             numero(txtPotenzaMinimaAlFocolare, zeroOltre(kMassimoPotenza),
                    [this, valore](float minima) {
                        // The mirror of the check on the heat input: equal powers pass, a larger
                        // minimum does not.
                        const float pcn = valore(txtPotenzaTermicaFocolare);
                        if (pcn < minima)
                            return EsitoCampo::Proprio(QStringLiteral(
                                "La potenza minima al focolare non può essere superiore alla potenza massima del "
                                "generatore"));
                        // The three auxiliary powers are compared with the minimum in the same
                        // unit, kW. With a minimum of 8, auxiliaries of 0.15 pass and one of 9 is
                        // refused; empty or zero boxes do not stand in the way.
                        if (valore(txtPotenzaAuxMin) > minima || valore(txtWbr) > minima || valore(txtWaf) > minima)
                            return EsitoCampo::Proprio(QStringLiteral(
                                "La potenza minima al focolare non può essere inferiore alla potenza elettrica degli "
                                "ausiliari"));
                        return EsitoCampo::Ok();
                    }),
             true, formato(txtPotenzaMinimaAlFocolare, "0.00"));
    // The auxiliaries' powers against the heat input and the minimum.
    const auto ausiliari = [this, valore](float w) {
        // The heat input is the first limit, whatever the kind of generator.
        if (valore(txtPotenzaTermicaFocolare) < w)
            return EsitoCampo::Proprio(QStringLiteral(
                "La potenza elettrica degli ausiliari non può essere superiore alla potenza termica al focolare"));
        // The minimum is a limit except for the first entry of the operation list. An auxiliary of
        // 0.15 kW with the minimum box at 0 is refused when entry 1 is chosen and accepted when
        // entry 0 is.
        if (valore(txtPotenzaMinimaAlFocolare) < w && TDBtipoGeneratore->currentIndex() != 0)
            return EsitoCampo::Proprio(QStringLiteral(
                "La potenza elettrica degli ausiliari non può essere superiore alla potenza minima al focolare"));
        return EsitoCampo::Ok();
    };
    // Zero is a valid auxiliary power, so the upper limit alone is tested. These boxes keep three
    // decimals where the other powers keep two.
    for (CasellaNumerica* k : {txtPotenzaAuxMin, txtWbr, txtWaf})
        v.Regola(k, numero(k, oltre(kMassimoPotenza), ausiliari), true, formato(k, "0.000"));

    // The temperature differences must be above 0 and at most 150.
    for (CasellaNumerica* k : {txtFumiAcquaPmin, txtFumiAcquaPn})
        v.Regola(k, numero(k, zeroOltre(150.0f)), true, formato(k, "0.00"));
    // Oxygen and humidity are percentages that may not be zero, unlike the losses above, where 0
    // passes.
    for (CasellaNumerica* k : {txtO2flDry, txtO2flDryMin, txtHumair, txtHumfl})
        v.Regola(k, numero(k, zeroOltre(100.0f)), true, formato(k, "0.00"));
    // The user cannot type here, so there is no leaving action; zero is accepted.
    v.Regola(txtPotereCalorificoInferiore, numero(txtPotereCalorificoInferiore, oltre(kMassimoPotenza)), false);
    // The efficiencies: checked only when left, above 150 refused.
    for (CasellaNumerica* k : {txtRendimentoPmin, txtRendimentoPn})
        v.Regola(
            k,
            [k] {
                // Values above 100 are allowed, as condensing generators reach them on the lower
                // heating value: 107 and 150 pass, 151 gives message 2. Apply does not list these
                // two boxes, so this rule takes no part in its result.
                return mGlobalFunctions::LeggiNumeroLocale(k->text()) > 150.0 ? EsitoCampo::Standard(2)
                                                                              : EsitoCampo::Ok();
            },
            true, formato(k, "0.00"));
}

// Checks the page from top to bottom in three groups joined by &&: the temperature control is
// asked only when the fields above it pass, and the fields below only when the control passes too.
// The state is not written here; the host calls ScriviStato after a true result. A new field that
// must be filled needs its rule in ImpostaVerifiche and a place in these lists, in page order.
bool frmGeneratoreAnalitico::Apply()
{
    // Up for the length of this call alone. It has to come down again before returning, otherwise
    // leaving a single field would start the comparisons with the others.
    controllaValidateForm_ = true;
    VerificatoreCampi& v = Verificatore();
    const bool ok =
        v.Verifica({txtDescrizione, txtPotenzaTermicaFocolare, txtPotenzaTermicaRiferimanto, TDBtipoCombustibile,
                    txtFattoreEmissioneCO2, TDBTipologiaGeneratore, TDBUbicazioneGeneratore,
                    TDBCircolazioneAcquaInCaldaia, TDBtipoGeneratore, TDBSistemaModulare})
        && ucTempAcqua->Apply()
        && v.Verifica({txtNumModuli,
                       tdbOrigineDati,
                       TDBTipoCaldaia,
                       TDBTipoIsolamento,
                       TDBtipoBruciatore,
                       TDBAltezzaCamino,
                       txtPerditeBruciatoreAcceso,
                       txtPerditeMantelloInProva,
                       txtPerditeBruciatoreSpento,
                       txtTemperaturaAmbienteTest,
                       txtTemperaturaGeneratoreTest,
                       TDBProspettoB19,
                       TDBProspettoB20,
                       TDBProspettoB21,
                       txtPotenzaMinimaAlFocolare,
                       txtFattorePerditaMin,
                       txtPotenzaAuxMin,
                       txtFumiAcquaPmin,
                       txtFumiAcquaPn,
                       TDBModulazione,
                       txtO2flDryMin,
                       txtO2flDry,
                       txtHumair,
                       txtHumfl,
                       TDBTipoCombustibileCondensazione,
                       txtPotereCalorificoInferiore,
                       TDBOrigineDatiEnergiaAux,
                       TDBTipoApparecchio,
                       txtWbr,
                       txtWaf});
    controllaValidateForm_ = false;
    return ok;
}

// --- Page state -------------------------------------------------------------------------

bool frmGeneratoreAnalitico::SoloACS() const
{
    // False as well while the page has no host yet, as during construction.
    return getPadre() && getPadre()->gFunzionamentoGeneratore == frmGeneratore::RuoloACS;
}

// Shows the whole state. The flag and the suspension go up before the first widget is touched,
// because filling the fields sends the same change signals as a user's typing and would otherwise
// start reactions and messages halfway through.
void frmGeneratoreAnalitico::LeggiStato()
{
    caricamento_ = true;
    Verificatore().Sospendi(true);
    // A copy, so that whatever a signal does to stato_ while the widgets are being filled cannot
    // alter the values still to be shown.
    const PaginaGeneratoreAnalitico s = stato_;
    txtDescrizione->setText(s.Descrizione);
    MostraCasella(s.PotenzaTermicaFocolare, txtPotenzaTermicaFocolare, "0.00");
    MostraCasella(s.PotenzaTermicaRiferimento, txtPotenzaTermicaRiferimanto, "0.00");
    // The unit box shows no entry of its list, only the stored text.
    cboUnitaMisuraCombustibile->setCurrentIndex(-1);
    MostraVettore(s.Vettore);
    // IndiceIn guards each list: an index the list does not have is shown as no choice, and the
    // next ScriviStato stores it as -1.
    TDBTipologiaGeneratore->setCurrentIndex(IndiceIn(s.Tipologia, TDBTipologiaGeneratore));
    TDBUbicazioneGeneratore->setCurrentIndex(IndiceIn(s.Ubicazione, TDBUbicazioneGeneratore));
    TDBCircolazioneAcquaInCaldaia->setCurrentIndex(IndiceIn(s.CircolazioneAcqua, TDBCircolazioneAcquaInCaldaia));
    TDBtipoGeneratore->setCurrentIndex(IndiceIn(s.TipoGeneratore, TDBtipoGeneratore));
    TDBSistemaModulare->setCurrentIndex(IndiceIn(s.SistemaModulare, TDBSistemaModulare));
    MostraCasella(s.NumeroModuli, txtNumModuli, nullptr);
    tdbOrigineDati->setCurrentIndex(IndiceIn(s.OrigineDati, tdbOrigineDati));
    // Dati() gives access to the control's own data: they are replaced first, and only then does
    // assegnaValoriUC show them.
    ucTempAcqua->Dati() = s.TemperatureAcqua;
    ucTempAcqua->assegnaValoriUC();
    // On the DHW generator's page the temperatures can only be entered by hand.
    if (SoloACS())
        ucTempAcqua->InserimentoTemperaturaSoloManuale(true);
    TDBTipoCaldaia->setCurrentIndex(IndiceIn(s.TipoCaldaia, TDBTipoCaldaia));
    TDBTipoIsolamento->setCurrentIndex(IndiceIn(s.TipoIsolamento, TDBTipoIsolamento));
    TDBtipoBruciatore->setCurrentIndex(IndiceIn(s.TipoBruciatore, TDBtipoBruciatore));
    TDBAltezzaCamino->setCurrentIndex(IndiceIn(s.AltezzaCamino, TDBAltezzaCamino));
    MostraCasella(s.P1chon, txtPerditeBruciatoreAcceso, "0.00");
    MostraCasella(s.P1gnenv, txtPerditeMantelloInProva, "0.00");
    MostraCasella(s.P1choff, txtPerditeBruciatoreSpento, "0.00");
    MostraCasella(s.TemperaturaAmbienteTest, txtTemperaturaAmbienteTest, "0.00");
    MostraCasella(s.TemperaturaGeneratoreTest, txtTemperaturaGeneratoreTest, "0.00");
    TDBProspettoB19->setCurrentIndex(IndiceIn(s.ProspettoB19, TDBProspettoB19));
    TDBProspettoB20->setCurrentIndex(IndiceIn(s.ProspettoB20, TDBProspettoB20));
    TDBProspettoB21->setCurrentIndex(IndiceIn(s.ProspettoB21, TDBProspettoB21));
    MostraCasella(s.PcnMin, txtPotenzaMinimaAlFocolare, "0.00");
    MostraCasella(s.P1chonmin, txtFattorePerditaMin, "0.00");
    MostraCasella(s.Wbrmin, txtPotenzaAuxMin, "0.000");
    ckCondensazione->setChecked(s.Condensazione);
    MostraCasella(s.RendimentoPmin, txtRendimentoPmin, "0.00");
    MostraCasella(s.RendimentoPn, txtRendimentoPn, "0.00");
    MostraCasella(s.FumiAcquaPmin, txtFumiAcquaPmin, "0.00");
    MostraCasella(s.FumiAcquaPn, txtFumiAcquaPn, "0.00");
    TDBModulazione->setCurrentIndex(IndiceIn(s.Modulazione, TDBModulazione));
    MostraCasella(s.O2flDryMin, txtO2flDryMin, "0.00");
    MostraCasella(s.O2flDry, txtO2flDry, "0.00");
    MostraCasella(s.Humair, txtHumair, "0.00");
    MostraCasella(s.Humfl, txtHumfl, "0.00");
    TDBTipoCombustibileCondensazione->setCurrentIndex(
        IndiceIn(s.CombustibileCondensazione, TDBTipoCombustibileCondensazione));
    MostraCasella(s.PotereCalorificoInferiore, txtPotereCalorificoInferiore, "0.00");
    // The three results are plain line edits that the page displays without letting the user type
    // in them.
    txtVolumeAriaStechiometrica->setText(CampiNumerici::TestoVisualizzato(s.VolumeAriaStechiometrica, "0.00"));
    txtVolumeFumiSecchi->setText(CampiNumerici::TestoVisualizzato(s.VolumeFumiSecchi, "0.00"));
    txtProduzioneVaporAcqua->setText(CampiNumerici::TestoVisualizzato(s.ProduzioneVaporAcqua, "0.00"));
    TDBOrigineDatiEnergiaAux->setCurrentIndex(IndiceIn(s.OrigineDatiEnergiaAusiliaria, TDBOrigineDatiEnergiaAux));
    TDBTipoApparecchio->setCurrentIndex(IndiceIn(s.TipoApparecchio, TDBTipoApparecchio));
    MostraCasella(s.Wbr, txtWbr, "0.000");
    MostraCasella(s.Waf, txtWaf, "0.000");
    // The frame's reaction sees caricamento_ and returns, so the tick neither writes the state nor
    // moves the grid's cursor.
    FrameFattoreCarico->setChecked(s.FattoreCaricoImpostato);
    // The factors are shown only when they are set by hand; without the tick the twelve cells are
    // blank, whatever the state holds.
    for (int m = 0; m < 12; ++m)
        GridFC->ImpostaTesto(0, m,
                             s.FattoreCaricoImpostato
                                 ? CampiNumerici::TestoVisualizzato(s.FattoriCarico[static_cast<std::size_t>(m)], "0.00")
                                 : QString());
    // Comes after the fields, since the calculator's button depends on the text now in the heat
    // input box.
    MostraBlocchi();
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

// The counterpart of LeggiStato. Each box is read with the format it was shown with there, so a
// field or format changed in one of the two methods has to be changed in the other. It validates
// nothing: the host runs Apply before a save.
void frmGeneratoreAnalitico::ScriviStato()
{
    PaginaGeneratoreAnalitico& s = stato_;
    s.Descrizione = txtDescrizione->text();
    LeggiCasella(s.PotenzaTermicaFocolare, txtPotenzaTermicaFocolare, "0.00");
    LeggiCasella(s.PotenzaTermicaRiferimento, txtPotenzaTermicaRiferimanto, "0.00");
    LeggiVettore(s.Vettore);
    s.Tipologia = TDBTipologiaGeneratore->currentIndex();
    s.Ubicazione = TDBUbicazioneGeneratore->currentIndex();
    s.CircolazioneAcqua = TDBCircolazioneAcquaInCaldaia->currentIndex();
    s.TipoGeneratore = TDBtipoGeneratore->currentIndex();
    s.SistemaModulare = TDBSistemaModulare->currentIndex();
    LeggiCasella(s.NumeroModuli, txtNumModuli, nullptr);
    s.OrigineDati = tdbOrigineDati->currentIndex();
    // The reverse of the reading order: the control loads first and its data are copied
    // afterwards.
    ucTempAcqua->CaricaDatiTemperature();
    s.TemperatureAcqua = ucTempAcqua->Dati();
    s.TipoCaldaia = TDBTipoCaldaia->currentIndex();
    s.TipoIsolamento = TDBTipoIsolamento->currentIndex();
    s.TipoBruciatore = TDBtipoBruciatore->currentIndex();
    s.AltezzaCamino = TDBAltezzaCamino->currentIndex();
    LeggiCasella(s.P1chon, txtPerditeBruciatoreAcceso, "0.00");
    LeggiCasella(s.P1gnenv, txtPerditeMantelloInProva, "0.00");
    LeggiCasella(s.P1choff, txtPerditeBruciatoreSpento, "0.00");
    LeggiCasella(s.TemperaturaAmbienteTest, txtTemperaturaAmbienteTest, "0.00");
    LeggiCasella(s.TemperaturaGeneratoreTest, txtTemperaturaGeneratoreTest, "0.00");
    s.ProspettoB19 = TDBProspettoB19->currentIndex();
    s.ProspettoB20 = TDBProspettoB20->currentIndex();
    s.ProspettoB21 = TDBProspettoB21->currentIndex();
    LeggiCasella(s.PcnMin, txtPotenzaMinimaAlFocolare, "0.00");
    LeggiCasella(s.P1chonmin, txtFattorePerditaMin, "0.00");
    LeggiCasella(s.Wbrmin, txtPotenzaAuxMin, "0.000");
    s.Condensazione = ckCondensazione->isChecked();
    LeggiCasella(s.RendimentoPmin, txtRendimentoPmin, "0.00");
    LeggiCasella(s.RendimentoPn, txtRendimentoPn, "0.00");
    LeggiCasella(s.FumiAcquaPmin, txtFumiAcquaPmin, "0.00");
    LeggiCasella(s.FumiAcquaPn, txtFumiAcquaPn, "0.00");
    s.Modulazione = TDBModulazione->currentIndex();
    LeggiCasella(s.O2flDryMin, txtO2flDryMin, "0.00");
    LeggiCasella(s.O2flDry, txtO2flDry, "0.00");
    LeggiCasella(s.Humair, txtHumair, "0.00");
    LeggiCasella(s.Humfl, txtHumfl, "0.00");
    s.CombustibileCondensazione = TDBTipoCombustibileCondensazione->currentIndex();
    LeggiCasella(s.PotereCalorificoInferiore, txtPotereCalorificoInferiore, "0.00");
    // The three results go back into the state too, although the user cannot type in them.
    LeggiCasella(s.VolumeAriaStechiometrica, txtVolumeAriaStechiometrica, "0.00");
    LeggiCasella(s.VolumeFumiSecchi, txtVolumeFumiSecchi, "0.00");
    LeggiCasella(s.ProduzioneVaporAcqua, txtProduzioneVaporAcqua, "0.00");
    s.OrigineDatiEnergiaAusiliaria = TDBOrigineDatiEnergiaAux->currentIndex();
    s.TipoApparecchio = TDBTipoApparecchio->currentIndex();
    LeggiCasella(s.Wbr, txtWbr, "0.000");
    LeggiCasella(s.Waf, txtWaf, "0.000");
    s.FattoreCaricoImpostato = FrameFattoreCarico->isChecked();
    for (int m = 0; m < 12; ++m) {
        CampoNumero& f = s.FattoriCarico[static_cast<std::size_t>(m)];
        // Without the tick the months are left with no value at all, which differs from a factor
        // of 0.
        if (!s.FattoreCaricoImpostato) {
            f.reset();
            continue;
        }
        const QString testo = GridFC->Testo(0, m);
        // The stored factor is replaced only when its two-decimal text differs from the cell, so a
        // value of 0.333 shown as 0.33 keeps its third decimal if the cell was not touched. A cell
        // the user has emptied becomes 0.0 and not "no value".
        if (CampiNumerici::TestoVisualizzato(f, "0.00") != testo)
            f = testo.trimmed().isEmpty() ? CampoNumero(0.0) : CampiNumerici::DaTestoUtente(testo);
    }
}

// Applies the layout that metodoAnalitico derives from the state. Nearly all of it depends on
// stato_ and not on the widgets, so the state has to be up to date before the call. The rules for
// what is shown belong in DisposizioneDi; this method only passes them on.
void frmGeneratoreAnalitico::MostraBlocchi()
{
    const metodoAnalitico::Disposizione d = metodoAnalitico::DisposizioneDi(stato_);
    tdbOrigineDati->setEnabled(d.OrigineDatiAbilitata);
    Mostra(FrameCondizioniDiProva, d.CondizioniDiProva);
    Mostra(crnTipoCaldaia, d.TipoCaldaia);
    // The boxes are locked, not hidden, so their values can still be read when they are not the
    // user's to type.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPerditeBruciatoreAcceso, txtPerditeMantelloInProva,
                                                      txtPerditeBruciatoreSpento, txtTemperaturaAmbienteTest,
                                                      txtTemperaturaGeneratoreTest})
        w->setEnabled(d.ValoriProvaDigitati);
    // Set apart from its container: the chimney list can be locked while the other three lists
    // beside it stay open.
    TDBAltezzaCamino->setEnabled(d.AltezzaCaminoAbilitata);
    Mostra(FrameDatiAggiuntivi, d.DatiAggiuntivi);
    Mostra(crnComboAggiuntivi, d.ComboAggiuntivi);
    TDBProspettoB21->setEnabled(d.VentilatoreAbilitato);
    // The numbers stay in view when the lists above them are hidden; only typing is switched on or
    // off.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtPotenzaMinimaAlFocolare, txtFattorePerditaMin, txtPotenzaAuxMin})
        w->setEnabled(d.DatiAggiuntiviDigitati);
    Mostra(crnModulare, d.Modulare);
    Mostra(ckCondensazione, d.CasellaCondensazione);
    Mostra(frameCondensazione, d.Condensazione);
    TDBModulazione->setEnabled(d.ModulazioneAbilitata);
    // These four follow a flag of their own, apart from the modulation list above them.
    for (QWidget* w : std::initializer_list<QWidget*>{txtO2flDry, txtO2flDryMin, txtHumair, txtHumfl})
        w->setEnabled(d.OssigenoUmiditaDigitati);
    Mostra(FrameFattoreCarico, d.FattoreCarico);
    TDBTipoApparecchio->setEnabled(d.ApparecchioAbilitato);
    txtWbr->setEnabled(d.AusiliariDigitati);
    txtWaf->setEnabled(d.AusiliariDigitati);
    // Repeated here because textChanged is not sent when the new text equals the old one: on a
    // page loaded with an empty heat input the connection never runs, and the button would stay
    // open.
    btnCalcPotenzaTermicaRiferimento->setEnabled(!txtPotenzaTermicaFocolare->text().isEmpty());
}

void frmGeneratoreAnalitico::ckCondensazione_Click(bool spuntata)
{
    // The rule runs before the focus is moved, so the test below sees whether the efficiency box
    // is on screen afterwards; if it is not, the focus stays where it was.
    Reagisci([this, spuntata] { metodoAnalitico::CambiaCondensazione(stato_, spuntata); });
    if (spuntata && txtRendimentoPmin->isVisible())
        txtRendimentoPmin->setFocus(Qt::OtherFocusReason);
}

// Clears the state first and then shows it, so that fields and state agree. The rule for a blank
// page depends on the role, hence the argument.
void frmGeneratoreAnalitico::ResetForm()
{
    stato_.ResetForm(SoloACS());
    LeggiStato();
    // The control's own blank state; the DHW generator's stays locked.
    ucTempAcqua->resetUC();
    // LeggiStato has already set this lock, but the control was reset after it, so it is set once
    // more.
    if (SoloACS())
        ucTempAcqua->InserimentoTemperaturaSoloManuale(true);
}

// The host calls this at every change of method, the loading of a page included. If the page is
// not made yet the host remembers the request and calls it right after making the page.
void frmGeneratoreAnalitico::AzzeraDatiTemperature()
{
    ucTempAcqua->AzzeraDatiTemperature();
}

// --- Fields left ------------------------------------------------------------------------

void frmGeneratoreAnalitico::EsciDaPotenzaFocolare()
{
    // The text is tidied even while loading; the recalculation below is not for that moment, as it
    // would start a reading inside a reading.
    txtPotenzaTermicaFocolare->Riformatta("0.00");
    if (caricamento_)
        return;
    // Fields to state, rule, state to fields. Without this first step the rule would work on old
    // values, and the LeggiStato at the end would overwrite what was typed in the other boxes and
    // not stored yet.
    ScriviStato();
    metodoAnalitico::EsciDaPotenzaFocolare(stato_);
    LeggiStato();
}

void frmGeneratoreAnalitico::EsciDaNumeroModuli()
{
    // An empty box is left empty, so that it is reported as missing and does not turn into a 0.
    const QString testo = txtNumModuli->text();
    if (testo.trimmed().isEmpty())
        return;
    // Rounded down to whole modules: 3.7 becomes 3.
    const double v = std::floor(mGlobalFunctions::LeggiNumeroLocale(testo));
    txtNumModuli->setText(mGlobal::TestoNumeroLocale(v));
}

// --- Calculators and pickers ------------------------------------------------------------

void frmGeneratoreAnalitico::btnCalcPotenzaTermicaRiferimento_Click()
{
    // With a heat input given, its text is copied as it stands and the focus goes to the result;
    // with 0 the reference power is left unchanged and the focus goes to the box that has to be
    // filled first.
    if (mGlobalFunctions::LeggiNumeroLocale(txtPotenzaTermicaFocolare->text()) != 0.0) {
        txtPotenzaTermicaRiferimanto->setText(txtPotenzaTermicaFocolare->text());
        txtPotenzaTermicaRiferimanto->setFocus(Qt::OtherFocusReason);
    } else {
        txtPotenzaTermicaFocolare->setFocus(Qt::OtherFocusReason);
    }
}

void frmGeneratoreAnalitico::btnFumiAcquaPmin_Click()
{
    // Reads the text as the user typed it, so the efficiency boxes need not be left or reformatted
    // first.
    const auto n = [](const QLineEdit* e) { return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(e->text())); };
    // The difference depends on both efficiencies, at minimum and at nominal power. The result
    // replaces whatever the box held, also a value typed by hand.
    txtFumiAcquaPmin->setText(mGlobal::FormattaNumeroLocale(
        metodoAnalitico::DifferenzaFumiAcquaPmin(n(txtRendimentoPmin), n(txtRendimentoPn)), "0.00"));
}

void frmGeneratoreAnalitico::btnFumiAcquaPn_Click()
{
    const auto n = [](const QLineEdit* e) { return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(e->text())); };
    // The same two arguments in the same order, Pmin before Pn, as for the minimum power; only the
    // formula and the target box differ.
    txtFumiAcquaPn->setText(mGlobal::FormattaNumeroLocale(
        metodoAnalitico::DifferenzaFumiAcquaPn(n(txtRendimentoPmin), n(txtRendimentoPn)), "0.00"));
}

// --- Keys and focus ---------------------------------------------------------------------

bool frmGeneratoreAnalitico::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Applies only while no cell is being edited; during an edit the keys are left to the cell's
    // editor.
    if (oggetto == GridFC && evento->type() == QEvent::KeyPress && !GridFC->InModifica()) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            // Enter walks the months; from December back to January.
            const int colonna = GridFC->currentIndex().isValid() ? GridFC->currentIndex().column() : -1;
            // Without a current cell colonna is -1, so the first Enter goes to January (column 0);
            // from column 10 it goes to 11, and from 11 back to 0.
            GridFC->setCurrentIndex(GridFC->Modello()->index(0, colonna >= 11 ? 0 : colonna + 1));
            // The key is used up here; the grid does not get it.
            return true;
        }
        // The point empties the current cell, and the event is not stopped: it goes on to the
        // inherited filter at the end of this method.
        if (tasto->text() == QLatin1String(".") && GridFC->currentIndex().isValid())
            GridFC->ImpostaTesto(0, GridFC->currentIndex().column(), QString());
    }
    if (oggetto == tdbOrigineDati && evento->type() == QEvent::FocusIn) {
        // The origin comes after the heat input.
        const auto reason = static_cast<QFocusEvent*>(evento)->reason();
        // Only a move by the user counts: Tab in either direction, the mouse or a shortcut. The
        // setFocus calls of this page pass OtherFocusReason, so they do not set off the message.
        const bool utente = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                            || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (utente && mGlobalFunctions::LeggiNumeroLocale(txtPotenzaTermicaFocolare->text()) == 0.0) {
            // Marks the heat input as missing and sends the user there. The origin list is not
            // locked, so it can be reached as soon as a power other than 0 is given.
            Verificatore().Segnala(txtPotenzaTermicaFocolare, 1);
            if (txtPotenzaTermicaFocolare->isVisible())
                txtPotenzaTermicaFocolare->setFocus(Qt::OtherFocusReason);
        }
    }
    return PaginaGeneratoreCombustione::eventFilter(oggetto, evento);
}

// The temperature control has a checker of its own, whose messages the inherited method does not
// reach. The host calls this for a page whose method is no longer the chosen one, so that its
// messages do not outlive the change.
void frmGeneratoreAnalitico::RitiraMessaggi()
{
    PaginaMetodoGeneratore::RitiraMessaggi();
    ucTempAcqua->Verificatore().RitiraTutti();
}
