#include "shell/ui/frm_main.h"

#include "input/ui/guardia_scelte.h"

#include "shell/ui/guida.h"

#include "app/avvio.h"
#include "app/funzioni_generali.h"
#include "app/pagina_ospitata.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/risultati_attuali.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/celle_sola_lettura.h"
#include "input/ui/cursore_maschera.h"
#include "input/ui/pagina_input.h"
#include "input/ui/rotella_campi.h"
#include "shell/comandi_ribbon.h"
#include "shell/impostazioni_finestra.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/frm_norma_nd.h"
#include "shell/ui/frm_opzioni.h"
#include "shell/ui/registro_pagine.h"
#include "shell/ui/riepilogo_risultati.h"
#include "shell/ui/stile.h"
#include "results/ui/riga_non_aggiornati.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

namespace IF = mImpostazioniFinestra;

// The content is made by `contenuto`, given the pane to build it in: moved
// there once built, its whole tree would take the style again.
QDockWidget* CreaPannello(QMainWindow* finestra, int id, const QString& titolo,
                          const std::function<QWidget*(QWidget* pannello)>& contenuto)
{
    auto* pannello = new QDockWidget(titolo, finestra);
    pannello->setObjectName(QStringLiteral("pannello%1").arg(id));
    pannello->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    pannello->setWidget(contenuto(pannello));
    return pannello;
}

// Panes 2 to 4 share the title "Strumenti"; their tabs carry their own captions.
void TitoloStrumenti(QDockWidget* pannello)
{
    auto* titolo = new QLabel(QStringLiteral("Strumenti"), pannello);
    titolo->setObjectName(QStringLiteral("titoloStrumenti"));
    titolo->setStyleSheet(QStringLiteral(
        "background: #d5e1ee; padding: 3px 6px; border-bottom: 1px solid #a8bdd3;"));
    pannello->setTitleBarWidget(titolo);
}

} // namespace

frmMain::frmMain(ContestoApplicazione& contesto, QWidget* parent)
    : QMainWindow(parent)
    , contesto_(contesto)
    , progetto_(std::make_unique<Progetto>(contesto))
    , td_(std::make_unique<DialogoAttivita>(this))
{
    setObjectName(QStringLiteral("frmMain"));
    // Every page, editor and dialog of the program: scrolling never changes
    // a list or number box the pointer passes over, a key typed on a
    // read-only cell of a grid does not move the current cell, and a click
    // into a date box puts the caret where the date is typed.
    mRotella::SoloAlFuoco();
    mCelleSolaLettura::Installa();
    mCursoreMaschera::Installa();
    setWindowTitle(QStringLiteral("BRX4700"));
    setDockNestingEnabled(true);
    CartellaProgramma = QCoreApplication::applicationDirPath();
    mStile::ImpostaCartellaIcone(contesto_.CartellaImmagini + QStringLiteral("/ribbon"));
    setWindowIcon(QIcon(contesto_.CartellaImmagini + QStringLiteral("/brx4700.png")));

    msg_ = new frmMSG(this);
    contesto_.ImpostaSinkMessaggi(msg_);
    contesto_.Dialoghi = td_.get();
    contesto_.ShellProcedura = this;
    progetto_->Shell = this;
    td_->DopoDialogo = [this]() { AttivaAreaLavoro(); };
    // A choice the user refuses on a page leaves the project's mark as it was.
    GuardiaScelte::LeggiProgettoModificato = [this] { return progetto_->ProgettoModificato; };
    GuardiaScelte::ImpostaProgettoModificato = [this](bool modificato) { progetto_->ProgettoModificato = modificato; };

    ChiediFileApertura = [this](const QString& titolo, const QString& cartella, const QString& filtro) {
        return QFileDialog::getOpenFileName(this, titolo, cartella, filtro);
    };
    ChiediFileSalvataggio = [this](const QString& titolo, const QString& percorso, const QString& filtro) {
        return QFileDialog::getSaveFileName(this, titolo, percorso, filtro);
    };
    AggiornaGalleriaAttestati = [this]() { AggiornaGalleriaPredefinita(); };
}

frmMain::~frmMain()
{
    GuardiaScelte::LeggiProgettoModificato = {};
    GuardiaScelte::ImpostaProgettoModificato = {};
    // The context outlives the window: nothing of it may point here.
    if (contesto_.Dialoghi == td_.get())
        contesto_.Dialoghi = nullptr;
    if (contesto_.ShellProcedura == this)
        contesto_.ShellProcedura = nullptr;
    contesto_.ImpostaSinkMessaggi(nullptr);
    progetto_->Shell = nullptr;
    if (opzioni_)
        delete opzioni_;
}

// --- Start -----------------------------------------------------------------------

void frmMain::Avvia(QWidget* splash)
{
    if (avviata_)
        return;
    avviata_ = true;
    SetUpCommandBars();
    ribbon_->ApplicaLayout(IF::LeggiLayoutRibbon(contesto_));
    QCoreApplication::processEvents();
    SetUpPanels();
    // The pane layout of a run of another version (or of none) is ignored.
    const QString layout = IF::LeggiLayoutPannelli(contesto_);
    if (!layout.isEmpty() && !restoreState(QByteArray::fromBase64(layout.toLatin1())))
        PosizionaPannelli();
    {
        // The pane shows the first tab's help, below: none of the pages
        // made before loads its own.
        const QScopedValueRollback<bool> rinvio(guidaRinviata_, true);
        CostruisciAreaLavoro();
        area_->SelezionaGruppo(0);
    }
    AggiornaTitoloAreaLavoro(0);
    LeggiGeometriaFinestra();
    MostraPaginaGuida(mMappaComandi::GuidaScheda(0));
    show();
    if (splash)
        splash->close();
    // The reset of the zone pages empties the pane: what the start-up said
    // (data not installed, damaged files) stays in view.
    const QList<RigaMessaggio> avvio = msg_->Righe();
    mFileOp::NuovoProgetto(*progetto_);
    progettoPronto_ = true;
    const QList<RigaMessaggio> dopo = msg_->Righe();
    if (!avvio.isEmpty() && (dopo.isEmpty() || !(dopo.first() == avvio.first()))) {
        msg_->ClearReportlist();
        msg_->Ripristina(avvio + dopo);
    }
    AttivaAreaLavoro();
}

void frmMain::SetUpCommandBars()
{
    if (ribbon_)
        return;
    ribbon_ = new BarraMultifunzione(this);
    if (!contesto_.FontInterfaccia.isEmpty()) {
        QFont font(contesto_.FontInterfaccia);
        font.setPointSize(8);
        ribbon_->setFont(font);
    }
    setMenuWidget(ribbon_);
    connect(ribbon_, &BarraMultifunzione::Comando, this,
            [this](int id, const QVariant& parametro) { EseguiComando(id, parametro); });
    ribbon_->SelezionaScheda(0, true);
    ribbon_->ImpostaFileRecenti(mFileOp::FileRecenti(contesto_));
    ribbon_->ImpostaElementiGalleria({{QString(QChar(0x00D7)), false}, {QStringLiteral("Edificio"), true}});
    ribbon_->SelezionaElementoGalleria(2);

    // Status bar: a text pane and the three lock indicators.
    QStatusBar* barra = statusBar();
    for (const char* testo : {"MAIUSC", "NUM", "SCORR"}) {
        auto* indicatore = new QLabel(QString::fromLatin1(testo), barra);
        indicatore->setObjectName(QStringLiteral("indicatore"));
        indicatore->setEnabled(false);
        barra->addPermanentWidget(indicatore);
    }
    barra->showMessage(QString());
}

void frmMain::SetUpPanels()
{
    if (pannelli_[1])
        return;
    area_ = new AreaLavoro(this);
    setCentralWidget(area_);
    // A page shown without a command of its own (a tab clicked, a page that
    // brings itself forward) is named as its command would name it.
    area_->TitoloPagina = [this](int gruppo, int pagina) {
        const int id = mMappaComandi::ComandoDellaPagina({gruppo, pagina});
        const QAction* azione = id != 0 && ribbon_ ? ribbon_->Azione(id) : nullptr;
        if (!azione)
            return QString();
        const QString gruppoRibbon = azione->property("gruppo").toString();
        return gruppoRibbon.isEmpty() ? mComandiRibbon::SenzaTastoAccesso(azione->text())
                                      : mMappaComandi::TitoloPannello(azione->text(), gruppoRibbon);
    };

    area_->PrimaDiLasciarePagina = [this] { return ConfermaPagine(); };
    // The help follows the page in view, however it was brought forward.
    connect(area_, &AreaLavoro::PaginaCambiata, this, [this](int gruppo, int pagina) {
        const mMappaComandi::ComandoPagina* comando =
            mMappaComandi::PaginaDelComando(mMappaComandi::ComandoDellaPagina({gruppo, pagina}));
        if (comando && !comando->guida.isEmpty() && comando->guida != paginaGuida_)
            MostraPaginaGuida(comando->guida);
    });

    pannelli_[1] = CreaPannello(this, 1, QStringLiteral("Messaggi"), [this](QWidget*) { return msg_; });
    connect(msg_, &frmMSG::EliminaMessaggiRichiesto, this, [this]() { EseguiComando(mComandiRibbon::IdEliminaMessaggi); });

    const auto forma = [this](const QString& nome) {
        return [this, nome](QWidget* pannello) { return CreaForm(nome, pannello); };
    };
    pannelli_[2] = CreaPannello(this, 2, QStringLiteral("Materiali"), forma(mPagine::StrumentiMateriali));
    pannelli_[3] = CreaPannello(this, 3, QStringLiteral("Componenti"), forma(mPagine::StrumentiStrutture));
    pannelli_[4] = CreaPannello(this, 4, QStringLiteral("Risultati"), forma(mPagine::Indicatori));
    for (int i = 2; i <= 4; ++i)
        TitoloStrumenti(pannelli_[i]);
    pannelli_[2]->setWindowIcon(mStile::IconaComando(106));
    pannelli_[3]->setWindowIcon(mStile::IconaComando(107));
    pannelli_[4]->setWindowIcon(mStile::IconaComando(601));

    pannelli_[5] = CreaPannello(this, 5, QStringLiteral("Help"), [this](QWidget* pannello) {
        wbHelp_ = new BrowserGuida(contesto_.CartellaDati, pannello);
        wbHelp_->setObjectName(QStringLiteral("wbHelp"));
        wbHelp_->setOpenExternalLinks(false);
        return wbHelp_;
    });
    pannelli_[5]->setWindowIcon(mStile::IconaComando(1300));
    // F1: the guide window at the page of the page on screen.
    auto* guidaContestuale = new QAction(this);
    guidaContestuale->setShortcut(QKeySequence::HelpContents);
    connect(guidaContestuale, &QAction::triggered, this, [this] { MostraGuida(2); });
    addAction(guidaContestuale);
    PosizionaPannelli();
}

void frmMain::PosizionaPannelli()
{
    addDockWidget(Qt::BottomDockWidgetArea, pannelli_[1]);
    addDockWidget(Qt::RightDockWidgetArea, pannelli_[2]);
    addDockWidget(Qt::RightDockWidgetArea, pannelli_[5]);
    splitDockWidget(pannelli_[2], pannelli_[5], Qt::Vertical);
    tabifyDockWidget(pannelli_[2], pannelli_[3]);
    tabifyDockWidget(pannelli_[3], pannelli_[4]);
    for (int i = 1; i <= 5; ++i) {
        pannelli_[i]->setFloating(false);
        pannelli_[i]->show();
    }
    pannelli_[2]->raise();
    resizeDocks({pannelli_[1]}, {110}, Qt::Vertical);
    resizeDocks({pannelli_[2], pannelli_[5]}, {250, 250}, Qt::Vertical);
    resizeDocks({pannelli_[2]}, {270}, Qt::Horizontal);
}

namespace {

// The page states and documents of the open project, as a page made late
// found them: its construction starts from a blank form and may write it
// into the states, which must not change the project.
class StatoProgettoConservato
{
public:
    StatoProgettoConservato(Progetto& p, ContestoApplicazione& c)
        : p_(p)
        , c_(c)
        , generale_(p.Generale)
        , clima_(p.DatiClimatici)
        , progettista_(p.DatiProgettista)
        , subalterni_(p.Subalterni)
        , zona_(p.Zona)
        , impianto_(p.Impianto)
        , elaborati_(p.ImpiantoElaborati)
        , stampe_(c.DocStampePersonalizzate)
        , attestati_(c.DocAttestati)
        , relazione_(c.DocRelazioneL10)
        , modificato_(p.ProgettoModificato)
    {
    }
    void Ripristina()
    {
        p_.Generale = generale_;
        p_.DatiClimatici = clima_;
        p_.DatiProgettista = progettista_;
        p_.Subalterni = subalterni_;
        p_.Zona = zona_;
        p_.Impianto = impianto_;
        p_.ImpiantoElaborati = elaborati_;
        c_.DocStampePersonalizzate = stampe_;
        c_.DocAttestati = attestati_;
        c_.DocRelazioneL10 = relazione_;
        p_.ProgettoModificato = modificato_;
    }
    bool Modificato() const { return modificato_; }

private:
    Progetto& p_;
    ContestoApplicazione& c_;
    const PaginaGenerale generale_;
    const PaginaDatiClimatici clima_;
    const PaginaDatiProgettista progettista_;
    const PaginaSubalterni subalterni_;
    const StatoZona zona_;
    const StatoImpianto impianto_;
    const StatoImpiantoElaborati elaborati_;
    const XmlNode stampe_;
    const XmlNode attestati_;
    const XmlNode relazione_;
    const bool modificato_;
};

} // namespace

QWidget* frmMain::CreaForm(const QString& nome, QWidget* contenitore)
{
    if (QWidget* esistente = forms_.value(nome))
        return esistente;
    // Pages that talk to each other are made together, in their order.
    QWidget* richiesta = nullptr;
    for (const QString& n : mRegistroPagine::Insieme(nome)) {
        QWidget* form = CreaFormSingola(n, n == nome ? contenitore : nullptr);
        if (n == nome)
            richiesta = form;
    }
    return richiesta ? richiesta : CreaFormSingola(nome, contenitore);
}

QWidget* frmMain::CreaFormSingola(const QString& nome, QWidget* contenitore)
{
    if (QWidget* esistente = forms_.value(nome))
        return esistente;
    std::optional<StatoProgettoConservato> conservato;
    if (progettoPronto_)
        conservato.emplace(*progetto_, contesto_);
    QWidget* form = nullptr;
    FabbricaPagina fabbrica = mRegistroPagine::Fabbrica(nome);
    // A workspace page is built in its page, where it waits hidden until
    // shown: moved there later, its whole tree would take the style again.
    if (!contenitore && area_)
        contenitore = area_->Contenitore(nome);
    QWidget* genitore = contenitore ? contenitore : this;
    AmbientePagina ambiente{contesto_, *progetto_, this, genitore};
    if (fabbrica)
        form = fabbrica(ambiente);
    if (!form) {
        if (nome == mPagine::NormaND)
            form = new frmNormaND(genitore);
        else if (nome == mPagine::Indicatori)
            form = new RiepilogoRisultati(contesto_, genitore);
        else
            form = new PaginaNonDisponibile(nome, genitore,
                                            nome == mPagine::StrumentiMateriali || nome == mPagine::StrumentiStrutture);
    }
    if (form->objectName().isEmpty())
        form->setObjectName(nome);
    forms_.insert(nome, form);
    // A page's OK stores its record, Restore may put back the stored one:
    // either may make the results the data's or not.
    for (BarraPulsanti* barra : form->findChildren<BarraPulsanti*>()) {
        const auto dopo = [this] {
            if (verificaInAttesa_)
                return;
            verificaInAttesa_ = true;
            QTimer::singleShot(0, this, [this] {
                verificaInAttesa_ = false;
                VerificaRisultati();
            });
        };
        connect(barra, &BarraPulsanti::Salva, this, dopo);
        connect(barra, &BarraPulsanti::Ripristinato, this, dopo);
    }
    // A workspace page waits hidden until its page hosts it.
    if (!form->isWindow() && area_ && area_->OspitaFinestra(nome))
        form->hide();
    if (!conservato)
        return form;
    // Made after the project was opened or reset: it shows the project as it
    // stands, as if it had been there when the project was read.
    conservato->Ripristina();
    if (const MostraStatoPagina mostra = mRegistroPagine::MostraStato(nome))
        mostra(form, ambiente);
    if (mFiltroStagioni::PagineElementi().contains(nome))
        mRegistroPagine::Ospitata(form).Action(0);
    if (auto* pagina = qobject_cast<PaginaInput*>(form))
        pagina->RecordLetto(RecordDalProgetto(*pagina));
    if (nome == mPagine::Risultati)
        mRegistroPagine::Ospitata(form).ShowReport(reportRisultati_);
    else if (nome == mPagine::Totali)
        mRegistroPagine::Ospitata(form).Aggiorna();
    progetto_->ProgettoModificato = conservato->Modificato();
    return form;
}

// The pages whose Apply runs before a calculation (marked in the page
// table): a page never made has not been seen, but its checks still apply
// to what it would show.
void frmMain::CreaPagineCalcolo()
{
    for (const QString& nome : mPagine::PagineDelCalcolo())
        if (mRegistroPagine::Fabbrica(nome))
            Form(nome);
}

frmOpzioni* frmMain::Opzioni() const
{
    return qobject_cast<frmOpzioni*>(opzioni_.data());
}

QWidget* frmMain::FormCreata(const QString& nome) const
{
    return forms_.value(nome, nullptr);
}

QWidget* frmMain::Form(const QString& nome)
{
    if (QWidget* esistente = forms_.value(nome))
        return esistente;
    if (!area_)
        return nullptr;
    // Through its page, so the page holds it from now on.
    for (int g = 0; g < mMappaComandi::NumeroGruppiAreaLavoro; ++g)
        for (int p = 0; p < area_->NumeroPagine(g); ++p)
            if (area_->NomeFinestra(g, p) == nome)
                return area_->Finestra(g, p);
    return nullptr;
}

void frmMain::CostruisciAreaLavoro()
{
    if (area_->NumeroPagine(0) > 0)
        return;
    // What the pages do for the window whether they are made or not.
    AmbientePagina ambiente{contesto_, *progetto_, this, this};
    for (const AvvioPagina& avvio : mRegistroPagine::Avvii())
        if (avvio)
            avvio(ambiente);
    // Each page makes its window when it is first shown or asked for.
    area_->CreaFinestra = [this](const QString& nome, QWidget* contenitore) { return CreaForm(nome, contenitore); };
    area_->SospendiCreazione(true);
    for (const auto& pagina : mMappaComandi::PagineAreaLavoro())
        area_->InserisciPagina(pagina.indirizzo.gruppo, pagina.indirizzo.pagina, pagina.didascalia, pagina.form);
    // The pages of a part of the plant the project may lack (the generator
    // dedicated to hot water, the solar storage) are reached by their tab only
    // while their command is available: the file keeps their values only with
    // that part, and a choice made there otherwise was dropped by the next
    // save without a word.
    for (const int id : {253, 209}) {
        const mMappaComandi::ComandoPagina* comando = mMappaComandi::PaginaDelComando(id);
        QAction* azione = ribbon_->Azione(id);
        QTabWidget* gruppo = comando ? area_->Gruppo(comando->indirizzo.gruppo) : nullptr;
        if (!azione || !gruppo)
            continue;
        const auto segui = [barra = QPointer<QTabBar>(gruppo->tabBar()), pagina = comando->indirizzo.pagina](bool disponibile) {
            if (barra)
                barra->setTabEnabled(pagina, disponibile);
        };
        segui(azione->isEnabled());
        connect(azione, &QAction::enabledChanged, gruppo, segui);
    }
    for (int g = 0; g < mMappaComandi::NumeroGruppiAreaLavoro; ++g)
        area_->SelezionaPagina(g, 0);
    for (const int id : mMappaComandi::ComandiIniziali)
        if (ribbon_->TrovaControllo(TipoControllo::Pulsante, id))
            EseguiComando(id);
    area_->SospendiCreazione(false);
    area_->SelezionaGruppo(0);
    area_->SelezionaPagina(0, area_->PaginaSelezionata(0));
}

void frmMain::LeggiGeometriaFinestra()
{
    const double dpi = logicalDpiX();
    QRect area(0, 0, 1024, 700);
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        area = schermo->availableGeometry();
    IF::GeometriaFinestra predefinita;
    predefinita.sinistra = IF::PixelInTwip(area.left(), dpi);
    predefinita.alto = IF::PixelInTwip(area.top(), dpi);
    predefinita.larghezza = IF::PixelInTwip(area.width(), dpi);
    predefinita.altezza = IF::PixelInTwip(area.height(), dpi);
    const IF::GeometriaFinestra g = IF::LeggiGeometria(contesto_, predefinita);
    if (g.stato == IF::StatoMassimizzato) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // A size too small to use comes back to a usable one.
    const int larghezza = std::max(IF::TwipInPixel(g.larghezza, dpi), 400);
    const int altezza = std::max(IF::TwipInPixel(g.altezza, dpi), 300);
    move(IF::TwipInPixel(g.sinistra, dpi), IF::TwipInPixel(g.alto, dpi));
    resize(larghezza, altezza);
    dimensioneEsterna_ = QSize(larghezza, altezza);
}

void frmMain::AdattaCornice()
{
    if (!dimensioneEsterna_.isValid() || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize cornice = frameGeometry().size() - size();
    if (cornice.width() <= 0 && cornice.height() <= 0)
        return; // no frame (yet)
    const QSize interno = (dimensioneEsterna_ - cornice).expandedTo(QSize(400, 300));
    dimensioneEsterna_ = QSize();
    if (interno != size())
        resize(interno);
}

bool frmMain::event(QEvent* evento)
{
    // The frame is known once the window manager has put the window on screen.
    if (dimensioneEsterna_.isValid() && (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Move)) {
        AdattaCornice();
        // Once on screen and active, the size is the user's to change.
        if (evento->type() == QEvent::WindowActivate)
            dimensioneEsterna_ = QSize();
    }
    return QMainWindow::event(evento);
}

// --- Panes and help ----------------------------------------------------------------

QDockWidget* frmMain::Pannello(int id) const
{
    return id >= 1 && id <= 5 ? pannelli_[id] : nullptr;
}

void frmMain::MostraPaginaGuida(const QString& pagina)
{
    paginaGuida_ = pagina;
    if (!wbHelp_ || guidaRinviata_)
        return;
    const QUrl url = mGuida::UrlPagina(contesto_.CartellaDati, pagina);
    if (!url.isEmpty()) {
        // The page in view (a link followed in the pane changes it) is not
        // read and laid out again: it only goes back to its top, as a load
        // would put it.
        if (!guidaSenzaPagina_ && wbHelp_->source() == url) {
            wbHelp_->horizontalScrollBar()->setValue(0);
            wbHelp_->verticalScrollBar()->setValue(0);
            return;
        }
        guidaSenzaPagina_ = false;
        wbHelp_->setSource(url);
        return;
    }
    guidaSenzaPagina_ = true;
    wbHelp_->setHtml(QStringLiteral("<p style=\"color:#555555\">La pagina della guida <b>%1</b> non è disponibile.</p>")
                         .arg(pagina.toHtmlEscaped()));
}

void frmMain::MostraGuida(int modo)
{
    frmGuida* guida = mGuida::Finestra(contesto_.CartellaDati, this);
    if (modo == 3)
        guida->MostraRicerca();
    else if (modo == 2)
        guida->MostraPagina(paginaGuida_);
    else
        guida->MostraContenuti();
    guida->show();
    guida->raise();
    guida->activateWindow();
}

void frmMain::PortaAvantiPagina(int scheda, int gruppo, int pagina)
{
    if (!ribbon_ || !area_)
        return;
    ribbon_->SelezionaScheda(scheda, true);
    area_->Mostra({gruppo, pagina});
    AttivaAreaLavoro();
}

void frmMain::AggiornaTitoloAreaLavoro(int n)
{
    area_->AggiornaTitoloAreaLavoro(n);
}

void frmMain::AttivaAreaLavoro()
{
    if (area_ && isVisible())
        area_->setFocus(Qt::OtherFocusReason);
}

void frmMain::changeEvent(QEvent* evento)
{
    // Back to the window, the keys go to the workspace; a box of the
    // workspace that held them (the text a field was just put into from the
    // field picker) keeps them.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()
        && !(area_ && focusWidget() && area_->isAncestorOf(focusWidget())))
        AttivaAreaLavoro();
    QMainWindow::changeEvent(evento);
}

qint16 frmMain::RispostaTaskDialog() const
{
    return td_->RispostaTaskDialog();
}

// --- Season filter ---------------------------------------------------------------------

void frmMain::ApplicaFiltroElementi()
{
    const QString& filtro = progetto_->FiltroElementi;
    if (QAction* riscaldamento = ribbon_ ? ribbon_->TrovaControllo(TipoControllo::CasellaControllo, 171) : nullptr)
        riscaldamento->setChecked(mFiltroStagioni::SpuntaRiscaldamento(filtro));
    if (QAction* raffrescamento = ribbon_ ? ribbon_->TrovaControllo(TipoControllo::CasellaControllo, 172) : nullptr)
        raffrescamento->setChecked(mFiltroStagioni::SpuntaRaffrescamento(filtro));
    for (const QString& pagina : mFiltroStagioni::PagineElementi())
        mRegistroPagine::Ospitata(FormCreata(pagina)).Action(0);
}

void frmMain::ApplicaFiltroElementi(const QString& filtro)
{
    progetto_->FiltroElementi = filtro;
    ApplicaFiltroElementi();
}

// --- Save prompt, archives, closing ----------------------------------------------------

bool frmMain::ChiediSalvataggio()
{
    modificheScartate_ = false;
    if (!progetto_->ProgettoModificato)
        return true;
    DomandaDialogo domanda;
    domanda.titolo = QStringLiteral("BRX4700");
    domanda.markup = QStringLiteral("Salvare le modifiche a %1?").arg(progetto_->NomeProgetto.toHtmlEscaped());
    domanda.icona = TipoMessaggio::Avviso;
    domanda.pulsanti = {{DialogoAttivita::IdSi, QStringLiteral("&Sì")},
                        {DialogoAttivita::IdNo, QStringLiteral("&No")},
                        {DialogoAttivita::IdAnnulla, QStringLiteral("Annulla")}};
    switch (td_->Chiedi(domanda)) {
    case DialogoAttivita::IdSi:
        return ConfermaPagine() && mFileOp::SalvaProgetto(*progetto_);
    case DialogoAttivita::IdNo:
        progetto_->ProgettoModificato = false;
        modificheScartate_ = true;
        return true;
    default:
        return false;
    }
}

void frmMain::SegnaArchivioModificato(ArchivioUtente archivio, bool modificato)
{
    switch (archivio) {
    case ArchivioUtente::Strutture: modificatoStrutture_ = modificato; break;
    case ArchivioUtente::MaterialiUtente: modificatoMateriali_ = modificato; break;
    case ArchivioUtente::Opzioni: opzioniDaSalvare_ = modificato; break;
    }
}

bool frmMain::ArchivioModificato(ArchivioUtente archivio) const
{
    switch (archivio) {
    case ArchivioUtente::Strutture: return modificatoStrutture_;
    case ArchivioUtente::MaterialiUtente: return modificatoMateriali_;
    case ArchivioUtente::Opzioni: return opzioniDaSalvare_;
    }
    return false;
}

bool frmMain::SalvaArchiviUtente()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool tutti = true;
    for (const ArchivioUtente archivio :
         {ArchivioUtente::MaterialiUtente, ArchivioUtente::Strutture, ArchivioUtente::Opzioni}) {
        if (!ArchivioModificato(archivio))
            continue;
        // The context posts the failure; the flag stays so nothing is lost silently.
        if (contesto_.SalvaArchivioUtente(archivio))
            SegnaArchivioModificato(archivio, false);
        else
            tutti = false;
    }
    QApplication::restoreOverrideCursor();
    return tutti;
}

void frmMain::closeEvent(QCloseEvent* evento)
{
    // The user's archives are written below even when the project's changes
    // are dropped: what their pages show is stored first, or the exit stops
    // on the refused field.
    if (!ConfermaPagineArchivi() || !ChiediSalvataggio()) {
        evento->ignore();
        return;
    }
    if (!SalvaArchiviUtente()) {
        // The pane closes with the window: the user is asked here.
        DomandaDialogo domanda;
        domanda.titolo = QStringLiteral("BRX4700");
        domanda.markup = QStringLiteral(
            "Non è stato possibile salvare uno o più archivi dell'utente (vedere il riquadro Messaggi).<LineBreak/>"
            "Uscendo ora le modifiche a questi archivi andranno perse.<LineBreak/><LineBreak/>"
            "Uscire comunque dal programma?");
        domanda.icona = TipoMessaggio::Errore;
        domanda.pulsanti = {{DialogoAttivita::IdSi, QStringLiteral("Esci")},
                            {DialogoAttivita::IdAnnulla, QStringLiteral("Annulla")}};
        if (td_->Chiedi(domanda) != DialogoAttivita::IdSi) {
            evento->ignore();
            return;
        }
    }
    ScriviImpostazioniChiusura();
    if (opzioni_)
        opzioni_->close();
    evento->accept();
}

void frmMain::ScriviImpostazioniChiusura()
{
    if (!windowState().testFlag(Qt::WindowMinimized)) {
        const double dpi = logicalDpiX();
        IF::GeometriaFinestra g;
        const bool massimizzata = windowState().testFlag(Qt::WindowMaximized);
        g.stato = massimizzata ? IF::StatoMassimizzato : IF::StatoNormale;
        g.sinistra = massimizzata ? 0 : IF::PixelInTwip(pos().x(), dpi);
        g.alto = massimizzata ? 0 : IF::PixelInTwip(pos().y(), dpi);
        // The outer size, as it is read back at the next start.
        const QSize esterna = massimizzata ? size() : frameGeometry().size();
        g.larghezza = IF::PixelInTwip(esterna.width(), dpi);
        g.altezza = IF::PixelInTwip(esterna.height(), dpi);
        IF::ScriviGeometria(contesto_, g);
    }
    mStart::ScriviImpostazioniUscita(contesto_);
    IF::ScriviLayoutPannelli(contesto_, QString::fromLatin1(saveState().toBase64()));
    if (ribbon_)
        IF::ScriviLayoutRibbon(contesto_, ribbon_->Layout());
    // The pane closes with the window: a settings file that cannot be
    // written is told in a box of its own.
    const QString errore = contesto_.SalvaImpostazioni();
    if (!errore.isEmpty() && td_) {
        DomandaDialogo avviso;
        avviso.titolo = QStringLiteral("BRX4700");
        avviso.markup = ModuloA::CodificaEntitaXml(errore);
        avviso.icona = TipoMessaggio::Errore;
        avviso.pulsanti = {{DialogoAttivita::IdSi, QStringLiteral("OK")}};
        td_->Chiedi(avviso);
    }
}

// --- Window side of the procedure set-up ------------------------------------------------

void frmMain::MostraControllo(int idControllo, bool visibile)
{
    if (QAction* azione = ribbon_ ? ribbon_->Azione(idControllo) : nullptr)
        azione->setVisible(visibile);
    // The sub-units belong to one procedure only: under the others their page
    // is not offered by its tab either, so nothing can be typed into it.
    if (idControllo == InterfacciaShellProcedura::ControlloSubalterni && area_)
        if (const mMappaComandi::ComandoPagina* c = mMappaComandi::PaginaDelComando(idControllo))
            if (QTabWidget* gruppo = area_->Gruppo(c->indirizzo.gruppo);
                gruppo && c->indirizzo.pagina < gruppo->count()) {
                if (!visibile && gruppo->currentIndex() == c->indirizzo.pagina)
                    area_->SelezionaPagina(c->indirizzo.gruppo, 0);
                gruppo->setTabEnabled(c->indirizzo.pagina, visibile);
                gruppo->setTabVisible(c->indirizzo.pagina, visibile);
            }
}

void frmMain::AbilitaGalleriaAttestati(bool disponibile)
{
    if (QWidget* gruppo = ribbon_ ? ribbon_->Gruppo(4, 1) : nullptr)
        gruppo->setVisible(disponibile);
}

void frmMain::OspitaFormElaborato(int pagina, FormElaborato form)
{
    if (!area_ || pagina < 0 || pagina > 1)
        return;
    QString nome;
    switch (form) {
    case FormElaborato::Attestati: nome = mPagine::Attestati; break;
    case FormElaborato::EmiliaRomagna: nome = mPagine::EmiliaRomagna; break;
    case FormElaborato::Piemonte: nome = mPagine::Piemonte; break;
    case FormElaborato::Lex10Generale: nome = mPagine::Lex10Generale; break;
    case FormElaborato::Lex10Emilia: nome = mPagine::Lex10Emilia; break;
    }
    if (area_->NumeroPagine(4) > pagina)
        area_->SostituisciFinestra(4, pagina, nome);
}

void frmMain::ImpostaEsportaXml(bool visibile, const QString& didascalia, int immagine)
{
    QAction* azione = ribbon_ ? ribbon_->Azione(InterfacciaShellProcedura::ComandoEsportaXml) : nullptr;
    if (!azione)
        return;
    azione->setVisible(visibile);
    if (visibile) {
        azione->setText(didascalia);
        azione->setIcon(mStile::IconaComando(immagine));
    }
}

void frmMain::AbilitaAggiungiDuplica(bool disponibili)
{
    aggiungiDuplica_ = disponibili;
    emit aggiungiDuplicaAbilitati(disponibili);
}

void frmMain::MostraSubalterni(bool visibile)
{
    emit subalterniVisibili(visibile);
}

void frmMain::AbilitaStampe(bool disponibili)
{
    if (ribbon_)
        for (int g = 1; g <= 2; ++g)
            if (QWidget* gruppo = ribbon_->Gruppo(5, g))
                gruppo->setVisible(disponibili);
}

bool frmMain::StampeORelazioneVisibili()
{
    if (!area_)
        return false;
    const int g = area_->GruppoSelezionato();
    return g == 5 || (g == 4 && area_->PaginaSelezionata(4) >= 1);
}

void frmMain::SelezionaPaginaElaborati(int pagina)
{
    // Only the tab group turns: the page the user is on stays in front (an
    // open, a zone added or copied refresh the certificates behind it).
    if (area_)
        area_->SelezionaPagina(4, pagina);
}

// --- Window side of the project -------------------------------------------------------------

void frmMain::AggiornaTitolo(const QString& titolo)
{
    setWindowTitle(titolo);
}

void frmMain::AggiornaSelettoreZone(const QStringList& zone, const QString& corrente)
{
    QComboBox* selettore = ribbon_ ? ribbon_->Combo(149) : nullptr;
    if (!selettore)
        return;
    const QSignalBlocker blocco(selettore);
    selettore->clear();
    selettore->addItems(zone);
    selettore->setCurrentIndex(selettore->findText(corrente, Qt::MatchExactly));
}

void frmMain::ZonaCaricata()
{
    emit zonaCaricata();
    // The zone pages show the zone as read: nothing is left to confirm, and
    // what they show is the zone's (a new zone's blank values are their own).
    const QList<PaginaInput*> pagine = PaginaInput::PagineSotto(this);
    for (PaginaInput* pagina : pagine)
        if (pagina->GruppoSpazioLavoro == 1) {
            pagina->RecordAllineato();
            pagina->RecordLetto(RecordDalProgetto(*pagina));
        }
    // Another zone's pages open at the top: where the previous zone's pages
    // were left says nothing about this one. The same zone read again (after
    // its orientation or shares) stays where the user is.
    if (!progetto_ || progetto_->ZonaCorrente == zonaMostrata_)
        return;
    PagineZonaInCima(pagine);
}

bool frmMain::RecordDalProgetto(const PaginaInput& pagina) const
{
    if (pagina.GruppoSpazioLavoro == 1)
        return progetto_ && progetto_->ZonaLetta;
    return progettoLetto_;
}

void frmMain::PagineZonaInCima(const QList<PaginaInput*>& pagine)
{
    zonaMostrata_ = progetto_ ? progetto_->ZonaCorrente : QString();
    for (PaginaInput* pagina : pagine)
        if (pagina->GruppoSpazioLavoro == 1)
            pagina->ScorriInCima();
}

void frmMain::ZoneNonClimatizzateAggiornate(const QStringList& zone)
{
    emit zoneNonClimatizzateAggiornate(zone);
}

void frmMain::ZoneClassificateAggiornate(const QStringList& zone)
{
    emit zoneClassificateAggiornate(zone);
}

void frmMain::FileRecentiAggiornati(const QStringList& percorsi)
{
    if (ribbon_)
        ribbon_->ImpostaFileRecenti(percorsi);
}

void frmMain::SelezionaPrimePagine()
{
    if (!ribbon_ || !area_)
        return;
    ribbon_->SelezionaScheda(0, true);
    {
        // Each page brought forward would load its help page in turn.
        const QScopedValueRollback<bool> rinvio(guidaRinviata_, true);
        for (int g = 0; g < mMappaComandi::NumeroGruppiAreaLavoro; ++g)
            area_->SelezionaPagina(g, 0);
        area_->SelezionaGruppo(0);
    }
    AggiornaTitoloAreaLavoro(0);
    // The help of the first tab, as at start-up, whatever page it showed
    // before (the tab may have been the first one already).
    MostraPaginaGuida(mMappaComandi::GuidaScheda(0));
}

void frmMain::MostraPrimePagine()
{
    // The pages show a new project: nothing they show is left to confirm,
    // and every value is the pages' own.
    progettoLetto_ = false;
    const QList<PaginaInput*> pagine = PaginaInput::PagineSotto(this);
    for (PaginaInput* pagina : pagine) {
        pagina->RecordAllineato();
        pagina->RecordLetto(false);
    }
    PagineZonaInCima(pagine);
    SelezionaPrimePagine();
    // A new project has no results: nothing of the previous one stays on screen.
    VerificaRisultati();
    AggiornaPagineRisultati();
}

void frmMain::ProgettoInApertura()
{
    // The zones of the project being opened are others, whatever their names.
    zonaMostrata_.clear();
    // The messages were about the project that is being replaced.
    msg_->ClearReportlist();
}

void frmMain::AggiornaPagineRisultati()
{
    mRegistroPagine::Ospitata(FormCreata(mPagine::Risultati)).ShowReport(-1);
    mRegistroPagine::Ospitata(FormCreata(mPagine::Totali)).Aggiorna();
    AggiornaIndicatori();
}

void frmMain::AggiornaRisultatiMostrati()
{
    QWidget* risultati = FormCreata(mPagine::Risultati);
    if (risultati && risultati->isVisible())
        mRegistroPagine::Ospitata(risultati).ShowReport(-1);
    QWidget* totali = FormCreata(mPagine::Totali);
    if (totali && totali->isVisible())
        mRegistroPagine::Ospitata(totali).Aggiorna();
}

void frmMain::ProgettoCaricato()
{
    // The pages show the project just read: nothing is left to confirm, and
    // what they show is the project's, also where it equals a new record.
    progettoLetto_ = true;
    for (PaginaInput* pagina : PaginaInput::PagineSotto(this)) {
        pagina->RecordAllineato();
        pagina->RecordLetto(RecordDalProgetto(*pagina));
    }
    // Reading the sections may have brought other pages forward (the
    // certificates of a regional procedure): an opened project starts on its
    // first page, with the help of the first tab.
    SelezionaPrimePagine();
    // Results saved with data changed since show so at once.
    VerificaRisultati();
    reportRisultati_ = 504;
    mRegistroPagine::Ospitata(FormCreata(mPagine::Risultati)).ShowReport(504);
    AggiornaIndicatori();
    mRegistroPagine::Ospitata(FormCreata(mPagine::Totali)).Aggiorna();
    emit progettoCaricato();
}

void frmMain::VerificaRisultati()
{
    // Before the start has reset the project there is nothing to judge.
    if (!progettoPronto_)
        return;
    mRisultatiAttuali::Verifica(*progetto_);
    RigaRisultatiNonAggiornati::AggiornaTutte(this);
}

bool frmMain::RisultatiPerStampa()
{
    mRisultatiAttuali::Finestra finestra;
    finestra.ConfermaPagine = [this] { return ConfermaPagine(); };
    finestra.Calcola = [this] {
        const bool ok = Calcola(false);
        AggiornaIndicatori();
        return ok;
    };
    const bool pronti = mRisultatiAttuali::PrimaDiStampare(*progetto_, finestra);
    RigaRisultatiNonAggiornati::AggiornaTutte(this);
    return pronti;
}

bool frmMain::ConfermaPagine()
{
    return PaginaInput::ConfermaPagine(this);
}

bool frmMain::ConfermaPagineArchivi()
{
    if (PaginaInput::RegolaSospesa)
        return true;
    for (const QLatin1StringView nome : {mPagine::Materiali, mPagine::StruttureArchivio})
        if (auto* pagina = qobject_cast<PaginaInput*>(FormCreata(QString(nome))); pagina && !pagina->ConfermaModifiche())
            return false;
    return true;
}

QString frmMain::ChiediPercorsoSalvataggio(const QString& nomeProposto, const QString& cartella)
{
    return ChiediFileSalvataggio(QStringLiteral("Salva progetto con nome"),
                                 cartella + QStringLiteral("/") + nomeProposto, QString::fromUtf16(FiltroProgetti));
}

SceltaFileModificato frmMain::FileModificatoSuDisco(const QString& percorso)
{
    constexpr qint16 IdSovrascrivi = 1;
    constexpr qint16 IdSalvaAltrove = 2;
    DomandaDialogo domanda;
    domanda.titolo = QStringLiteral("BRX4700");
    domanda.icona = 1;
    domanda.markup = ModuloC::MarkupDialogo(
        QStringLiteral("Il file <Bold>") + ModuloA::CodificaEntitaXml(QDir::toNativeSeparators(percorso))
        + QStringLiteral("</Bold> è stato modificato da un altro programma o da un'altra istanza di BRX4700 dopo "
                         "l'apertura o l'ultimo salvataggio.<LineBreak/><LineBreak/>Sovrascrivendolo, quelle modifiche "
                         "andranno perse."));
    domanda.pulsanti = {{IdSovrascrivi, QStringLiteral("Sovrascrivi")},
                        {IdSalvaAltrove, QStringLiteral("Salva con nome...")},
                        {ModuloC::IdAnnulla, QStringLiteral("Annulla")}};
    switch (td_->Chiedi(domanda)) {
    case IdSovrascrivi: return SceltaFileModificato::Sovrascrivi;
    case IdSalvaAltrove: return SceltaFileModificato::SalvaAltrove;
    default: return SceltaFileModificato::Annulla;
    }
}

void frmMain::AggiornaIndicatori()
{
    if (contesto_.DocRisultati.isNull())
        contesto_.DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    mRegistroPagine::Ospitata(FormCreata(mPagine::Indicatori)).aggiornaIndicatori();
}
