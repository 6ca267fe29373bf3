#include "reports/ui/stampe/frm_modelli.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "reports/avanzamento.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/vista_pagine.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "xml/file_regolare.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace brx::report {

namespace {

const QString kNessuno = QStringLiteral("Nessun modello personalizzato presente");
const QString kNonDisponibile = QStringLiteral("Anteprima non disponibile");


// Whether an installed model with that starting model is offered for the procedure.
bool Offerto(const QString& procedura, const QString& partenza, const QString& voce, bool nuovoModello)
{
    const auto in = [&](std::initializer_list<const char*> codici) {
        for (const char* c : codici)
            if (procedura == QLatin1String(c))
                return true;
        return false;
    };
    if (partenza == QLatin1String("Relazione_Tecnica_L10_91"))
        return procedura != QLatin1String("3");
    if (partenza == QLatin1String("Relazione_Tecnica_L10_91_Emilia_Romagna"))
        return procedura == QLatin1String("3");
    if (partenza == QLatin1String("DPR59_09_ACE") || partenza == QLatin1String("DPR59_09_ACE (con legenda)"))
        return !in({"2", "3", "4"});
    if (partenza == QLatin1String("DPR59_09_AQE") || partenza == QLatin1String("DPR59_09_AQE (con legenda)"))
        return !in({"2", "3"});
    if (partenza == QLatin1String("Regione_Emilia_Romagna_Ace") || partenza == QLatin1String("Regione_Emilia_Romagna_Aqe"))
        return procedura == QLatin1String("3");
    if (partenza == QLatin1String("Regione_Piemonte_Ace"))
        return procedura == QLatin1String("4");
    if (mStampePersonalizzate::ModelloInterno(partenza))
        return false;
    if (mStampePersonalizzate::DocumentoUtilita(voce))
        return !nuovoModello;
    return true;
}

// A preview pane: the pages, or the notice in their place.
QGroupBox* GruppoAnteprima(AnteprimaTestoRicco* vista, QLabel* nonDisponibile, QWidget* genitore)
{
    auto* gruppo = new QGroupBox(QStringLiteral("Anteprima"), genitore);
    auto* pila = new QStackedLayout(gruppo);
    pila->setStackingMode(QStackedLayout::StackAll);
    pila->addWidget(vista);
    nonDisponibile->setAlignment(Qt::AlignCenter);
    nonDisponibile->setAutoFillBackground(true);
    pila->addWidget(nonDisponibile);
    nonDisponibile->hide();
    return gruppo;
}

} // namespace

std::function<void(int)> frmModelli::PassoCostruzione;

frmModelli::frmModelli(mStampePersonalizzate& motore, QWidget* genitore)
    : QDialog(genitore), motore_(motore)
{
    setWindowTitle(QStringLiteral("Scegliere un modello"));
    setWindowIcon(QIcon());
    setModal(true);
    resize(760, 560);
    float s = 0, d = 0, a = 0, b = 0;
    ModuloB::ImpostaPaginaA4(appoggio_, s, d, a, b, false);
    ModuloB::ImpostaPaginaA4(tcBase_, s, d, a, b, false);
    ModuloB::ImpostaPaginaA4(tcPers_, s, d, a, b, false);

    auto* verticale = new QVBoxLayout(this);
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("TabModelli"));

    const auto scheda = [&](QListWidget*& lista, AnteprimaTestoRicco*& vista, DocumentoTestoRicco& tc,
                            QLabel*& nonDisp, const QString& nomeOggetto) {
        auto* pagina = new QWidget(tab_);
        pagina->setObjectName(nomeOggetto);
        auto* riga = new QHBoxLayout(pagina);
        lista = new QListWidget(pagina);
        QFont f = lista->font();
        f.setPointSize(10);
        lista->setFont(f);
        riga->addWidget(lista, 2);
        vista = new AnteprimaTestoRicco(tc, pagina);
        // A model's pages are laid out on another thread: a deep or long
        // model never holds the dialog up, and OK is taken at once.
        vista->ImpostaInSottofondo(true);
        // The narrow pane shows the pages as wide as it is.
        vista->Vista()->ImpostaAdattaLarghezza(true);
        nonDisp = new QLabel(kNonDisponibile, pagina);
        riga->addWidget(GruppoAnteprima(vista, nonDisp, pagina), 3);
        return pagina;
    };
    tab_->addTab(scheda(listaBase_, vistaBase_, tcBase_, nonDispBase_, QStringLiteral("crnBase")),
                 QStringLiteral("Generale"));
    tab_->addTab(scheda(listaPers_, vistaPers_, tcPers_, nonDispPers_, QStringLiteral("crnPersonali")),
                 QStringLiteral("Personalizzati"));
    listaBase_->setObjectName(QStringLiteral("listModelliBase"));
    listaPers_->setObjectName(QStringLiteral("listModelliPersonalizzati"));
    verticale->addWidget(tab_, 1);

    auto* riga = new QHBoxLayout;
    etichettaNome_ = new QLabel(this);
    nome_ = new QLineEdit(this);
    nome_->setObjectName(QStringLiteral("txtNomeModello"));
    riga->addWidget(etichettaNome_);
    riga->addWidget(nome_, 1);
    verticale->addLayout(riga);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("btnOk"));
    ok_->setAutoDefault(false);
    auto* chiudi = new QPushButton(QStringLiteral("&Annulla"), this);
    chiudi->setObjectName(QStringLiteral("BtnChiudi"));
    chiudi->setAutoDefault(false);
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(chiudi);
    verticale->addLayout(pulsanti);

    // A model is chosen with a click or the arrows, never by typing: the
    // name typed while the name box is off (a utility document) would pick
    // another model by its first letters.
    listaBase_->installEventFilter(this);
    listaPers_->installEventFilter(this);

    connect(ok_, &QPushButton::clicked, this, &frmModelli::Conferma);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(listaBase_, &QListWidget::itemActivated, this, [this] { Conferma(); });
    connect(listaPers_, &QListWidget::itemActivated, this, [this] { Conferma(); });
    connect(listaBase_, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (riga >= 0)
            sceltaBase();
    });
    connect(listaPers_, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (riga >= 0)
            sceltaPersonalizzato();
    });
    connect(tab_, &QTabWidget::currentChanged, this, &frmModelli::cambioScheda);
}

frmModelli::~frmModelli()
{
    // The previews go before the documents they show.
    delete tab_;
}

QString frmModelli::NomeProposto(const QString& base, const QStringList& voci)
{
    if (!voci.contains(base, Qt::CaseSensitive))
        return base;
    for (int n = 2; n <= 9999; ++n) {
        const QString candidato = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!voci.contains(candidato, Qt::CaseSensitive))
            return candidato;
    }
    return {};
}

QString frmModelli::GetNomeDocumento() const
{
    return NomeProposto(QStringLiteral("Nuovo documento"), motore_.Pannello().VociSelettore());
}

QString frmModelli::getNomeModello() const
{
    return NomeProposto(QStringLiteral("Nuovo modello"),
                        motore_.EditorModelli ? motore_.EditorModelli->VociModelli() : QStringList());
}

void frmModelli::Prepara(bool nuovoModello)
{
    nuovoModello_ = nuovoModello;
    creato_ = false;
    nome_->setText(nuovoModello ? getNomeModello() : GetNomeDocumento());
    etichettaNome_->setText(nuovoModello ? QStringLiteral("Nome modello:") : QStringLiteral("Nome documento:"));
    const QSignalBlocker blocco(tab_);
    tab_->setCurrentIndex(0);
    caricaListeModelli();
    ok_->setEnabled(true);
}

void frmModelli::SetupForm(bool nuovoModello)
{
    Prepara(nuovoModello);
    QApplication::restoreOverrideCursor();
    exec();
}

void frmModelli::caricaListeModelli()
{
    const ContestoApplicazione& c = motore_.Contesto();
    {
        const QSignalBlocker blocco(listaBase_);
        listaBase_->clear();
        listaBase_->addItem(Stampe::DocumentoVuoto);
        if (!nuovoModello_)
            for (const QString& u : {Stampe::UtilComponenti, Stampe::UtilIndicatori, Stampe::UtilMaterialiBase,
                                     Stampe::UtilMaterialiUtente, Stampe::UtilRisultati})
                listaBase_->addItem(u);
        const QDir cartella(c.CartellaModelli);
        for (const QString& f : cartella.entryList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
            const QString voce = f.left(f.size() - 4);
            // The header's starting model decides, whatever the file's name;
            // only the header is read (a model that cannot be read says so
            // when it is chosen).
            QString intestazione;
            QFile file(cartella.filePath(f));
            if (mFileRegolare::ApriInLettura(file))
                LeggiProprietaTxw(file, MassimaDimensioneFileTesto, ProprietaIntestazioneModello, intestazione);
            const QString partenza = intestazione.split(Stampe::Separatore).value(0);
            if (Offerto(c.CodiceProcedura, partenza, voce, nuovoModello_))
                listaBase_->addItem(voce);
        }
        listaBase_->setCurrentRow(0);
        listaBase_->setEnabled(true);
    }
    tcBase_.ClearAll();
    vistaBase_->Aggiorna();
    vistaBase_->show();
    nonDispBase_->hide();
    nome_->setEnabled(true);

    const QSignalBlocker blocco(listaPers_);
    listaPers_->clear();
    const QStringList personali = motore_.ElencoModelliPersonalizzati();
    if (personali.isEmpty()) {
        listaPers_->addItem(kNessuno);
        listaPers_->setEnabled(false);
        nonDispPers_->show();
        vistaPers_->hide();
    } else {
        listaPers_->addItems(personali);
        listaPers_->setCurrentRow(0);
        listaPers_->setEnabled(true);
        nonDispPers_->hide();
        vistaPers_->show();
    }
}

void frmModelli::costruisciAnteprima(const QString& cartella, const QString& nome, DocumentoTestoRicco& destinazione,
                                     AnteprimaTestoRicco* vista)
{
    AttesaDocumento attesa(isVisible() ? this : parentWidget());
    // The previews must not disturb the model editor's current name.
    const auto nomeEditor = std::exchange(motore_.SetNomeModelloCorrente, {});
    // A preview posts nothing: an unreadable model is told of when it is
    // chosen, not at every selection in the list.
    const bool sospesi = std::exchange(motore_.MessaggiSospesi, true);
    // The model read, merged, copied into the preview's document, shown.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 350);
    motore_.CaricaModello(appoggio_, cartella, nome);
    motore_.SetNomeModelloCorrente = nomeEditor;
    tratto.emplace(350, 650);
    QString ambito;
    motore_.CompilaCampi(appoggio_, true, ambito, true);
    motore_.MessaggiSospesi = sospesi;
    tratto.emplace(650, 950);
    motore_.CopiaDocumento(appoggio_, destinazione, true, false);
    destinazione.SetEditMode(2);
    tratto.emplace(950, 1000);
    vista->Aggiorna();
}

void frmModelli::sceltaBase()
{
    QListWidgetItem* voce = listaBase_->currentItem();
    if (!voce)
        return;
    const QString x = voce->text();
    nome_->setEnabled(true);
    nome_->setText(x);
    if (x == Stampe::DocumentoVuoto) {
        tcBase_.ClearAll();
        vistaBase_->Aggiorna();
        vistaBase_->show();
        nonDispBase_->hide();
    } else if (x == Stampe::UtilComponenti || x == Stampe::UtilRisultati || x == Stampe::UtilMaterialiUtente
               || x == Stampe::UtilMaterialiBase) {
        nonDispBase_->show();
        vistaBase_->hide();
        nome_->setEnabled(false);
    } else {
        costruisciAnteprima(motore_.Contesto().CartellaModelli, x, tcBase_, vistaBase_);
        vistaBase_->show();
        nonDispBase_->hide();
        if (x == Stampe::UtilIndicatori)
            nome_->setEnabled(false);
    }
}

void frmModelli::sceltaPersonalizzato()
{
    QListWidgetItem* voce = listaPers_->currentItem();
    if (!voce || !listaPers_->isEnabled() || !isVisible())
        return;
    nome_->setText(voce->text());
    tcPers_.ClearAll();
    costruisciAnteprima(motore_.Contesto().CartellaModelliPersonalizzati, voce->text(), tcPers_, vistaPers_);
}

void frmModelli::cambioScheda(int scheda)
{
    if (scheda == 0) {
        ok_->setEnabled(true);
        if (listaBase_->currentItem())
            nome_->setText(listaBase_->currentItem()->text());
        return;
    }
    if (!isVisible())
        return;
    if (listaPers_->isEnabled()) {
        if (listaPers_->currentItem())
            nome_->setText(listaPers_->currentItem()->text());
        sceltaPersonalizzato();
        ok_->setEnabled(true);
    } else {
        ok_->setEnabled(false);
    }
}

void frmModelli::messaggio(const QString& testo)
{
    (nuovoModello_ ? motore_.MessaggiModelli() : motore_.Contesto().Messaggi()).Messaggio(testo, TipoMessaggio::Errore);
}

bool frmModelli::nomeModelloAccettato(const QString& n)
{
    const QString nonValido = QStringLiteral("Attenzione! Nome non valido.");
    // The name goes into a path: one that could lead elsewhere is refused
    // before the trial write.
    if (n.isEmpty() || !mStampePersonalizzate::NomeModelloValido(n)) {
        messaggio(nonValido);
        return false;
    }
    // The trial write: in a folder of its own, removed with everything in it.
    bool scritto = false;
    {
        QTemporaryDir prova(QDir::temp().filePath(QStringLiteral("bxmodello-XXXXXX")));
        if (prova.isValid()) {
            const QString percorso = prova.filePath(n + QStringLiteral(".tmp"));
            scritto = appoggio_.Save(percorso, FormatoTesto::NativoSalva)
                      && QFileInfo(percorso).absolutePath() == QDir(prova.path()).absolutePath();
        }
    }
    if (!scritto) {
        messaggio(nonValido);
        return false;
    }
    if (mStampePersonalizzate::EsisteModello(motore_.Contesto().CartellaModelliPersonalizzati, n)) {
        messaggio(QStringLiteral("Attenzione! Nome già utilizzato."));
        return false;
    }
    return true;
}

bool frmModelli::nomeDocumentoAccettato(const QString& n)
{
    if (motore_.NomeDocumentoValido(n))
        return true;
    if (n.trimmed().isEmpty())
        messaggio(QStringLiteral("Attenzione! Nome non valido."));
    else if (mStampePersonalizzate::DocumentoUtilita(n))
        messaggio(QStringLiteral("Attenzione! Impossibile inserire nuovamente il modello selezionato."));
    else
        messaggio(QStringLiteral("Attenzione! Nome già utilizzato."));
    return false;
}

void frmModelli::Conferma()
{
    const QString n = nome_->text();
    const bool personalizzato = tab_->currentIndex() == 1;
    QListWidgetItem* voce = personalizzato ? listaPers_->currentItem() : listaBase_->currentItem();
    if (personalizzato && !listaPers_->isEnabled())
        return;
    const QString s = voce ? voce->text() : Stampe::DocumentoVuoto;
    if (nuovoModello_) {
        if (!nomeModelloAccettato(n))
            return;
    } else {
        if (!nomeDocumentoAccettato(n))
            return;
        hide();
    }
    costruisci(n, s, personalizzato);
}

void frmModelli::costruisci(const QString& n, const QString& s, bool personalizzato)
{
    QWidget* finestra = isVisible() ? this : parentWidget();
    // A new document may take a while with a long model: the user may stop
    // it ("Annulla") until it is stored, and the project is left as it was.
    std::optional<AttesaDocumento> attesa;
    std::optional<AvanzamentoEsportazione> avanzamento;
    if (nuovoModello_)
        attesa.emplace(finestra);
    else
        avanzamento.emplace(finestra, AttesaDocumento::Testo());
    constexpr int kPassi = 2;
    const auto prosegui = [&](int passo) {
        if (!avanzamento)
            return true;
        if (PassoCostruzione)
            PassoCostruzione(passo);
        return avanzamento->Passo(passo, kPassi) && !avanzamento->Annullata();
    };
    const ContestoApplicazione& c = motore_.Contesto();
    TextControl* t = nuovoModello_ ? (motore_.EditorModelli ? motore_.EditorModelli->TC_Modelli() : nullptr)
                                   : motore_.Pannello().Origine();
    if (!t)
        return;
    InterfacciaPannelloStampe& pannello = motore_.Pannello();
    // What the pane showed: the model is read into the shown text, which
    // goes back to the document it was when the user stops.
    const QString mostrato =
        pannello.SelettoreEsiste() ? pannello.VociSelettore().value(pannello.VoceSelezionata()) : QString();
    const int scheda = pannello.SchedaSelezionata();
    const QString modelloPrima = motore_.DatiModelloCorrente;
    if (avanzamento)
        avanzamento->Passo(0, kPassi);
    // What the merge prints blank is told under the new document's name.
    struct Costruzione {
        mStampePersonalizzate& motore;
        QString prima;
        ~Costruzione() { motore.DocumentoInCostruzione = prima; }
    } costruzione{motore_, std::exchange(motore_.DocumentoInCostruzione, nuovoModello_ ? QString() : n)};
    // A model that cannot be read gives nothing: no document (nor model)
    // is made of it, and the user is told which model and why.
    QString illeggibile;
    const auto nonLetto = [&] {
        if (illeggibile.isEmpty())
            return false;
        motore_.Contesto().Messaggi().Messaggio(
            QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: %2 %3 \"%4\" non è stato creato.")
                .arg(s, illeggibile, nuovoModello_ ? QStringLiteral("Il modello") : QStringLiteral("Il documento"), n),
            TipoMessaggio::Errore);
        annullaCostruzione(*t, mostrato, scheda, modelloPrima);
        return true;
    };
    if (personalizzato) {
        motore_.CaricaModello(*t, c.CartellaModelliPersonalizzati, s, &illeggibile);
        if (nonLetto())
            return;
    } else if (!nuovoModello_ && s == Stampe::UtilRisultati) {
        // The pages are what the user sees while the report is written: the
        // editor would show the text as it comes, field codes included. The
        // document shown before (already stored) goes first, so that the
        // change of tab neither merges nor lays it out again.
        t->ClearAll();
        pannello.MostraScheda(SchedaStampa::Anteprima, true);
        pannello.SelezionaScheda(SchedaStampa::Anteprima);
        pannello.ElaboraEventi();
        appoggio_.ClearAll();
        // Writing the report and copying it into the pane are the whole
        // work, each with its share of the bar: the copy tells its steps too,
        // rather than leaving the bar where the report ended.
        if (avanzamento)
            avanzamento->Passo(0, 1);
        std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 700);
        if (motore_.GeneraRisultati)
            motore_.GeneraRisultati(appoggio_);
        tratto.emplace(700, 1000);
        motore_.CopiaDocumento(appoggio_, *t, true, false);
        tratto.reset();
    } else if (!nuovoModello_ && s == Stampe::UtilComponenti) {
        motore_.CreaDocumentoComponenti(*t, true, true, false, false);
    } else if (!nuovoModello_ && s == Stampe::UtilMaterialiBase) {
        // As for the results report: the change of tab must not merge the
        // document shown before under the new one's name.
        t->ClearAll();
        pannello.MostraScheda(SchedaStampa::Origine, false);
        pannello.MostraScheda(SchedaStampa::Modifica, false);
        pannello.MostraScheda(SchedaStampa::Anteprima, true);
        pannello.SelezionaScheda(SchedaStampa::Anteprima);
        motore_.CaricaModello(appoggio_, c.CartellaModelli, s);
        QString ambito;
        motore_.CompilaCampi(appoggio_, true, ambito, true);
        motore_.CopiaDocumento(appoggio_, *t, true, false);
    } else {
        motore_.CaricaModello(*t, c.CartellaModelli, s, &illeggibile);
        if (nonLetto())
            return;
        if (!nuovoModello_ && !prosegui(1)) {
            annullaCostruzione(*t, mostrato, scheda, modelloPrima);
            return;
        }
        if (!nuovoModello_ && SchedaAnteprima && SchedaAnteprima()) {
            QString ambito;
            motore_.CompilaCampi(*t, true, ambito, false);
        }
    }
    if (!nuovoModello_ && !prosegui(2)) {
        annullaCostruzione(*t, mostrato, scheda, modelloPrima);
        return;
    }
    if (nuovoModello_) {
        if (motore_.CreaModelloPersonalizzato(*t, n)) {
            creato_ = true;
            accept();
        }
        return;
    }
    motore_.CreaDocumento(n, s);
    motore_.AggiornaListaZone(motore_.ElencoZoneClassificate);
    pannello.SelezionaScheda(mStampePersonalizzate::DocumentoUtilita(s) ? SchedaStampa::Anteprima
                                                                        : SchedaStampa::Modifica);
    creato_ = true;
    accept();
}

void frmModelli::annullaCostruzione(TextControl& t, const QString& mostrato, int scheda, const QString& modelloPrima)
{
    // Nothing was stored: the pane shows again the document it showed (from
    // its record, as a choice in the list shows it), on the same tab.
    motore_.MostraDocumento(mostrato, t);
    motore_.DatiModelloCorrente = modelloPrima;
    motore_.Pannello().SelezionaScheda(scheda);
    creato_ = false;
    reject();
}

void frmModelli::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves on to the next control; it never confirms.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool frmModelli::eventFilter(QObject* oggetto, QEvent* evento)
{
    if ((oggetto == listaBase_ || oggetto == listaPers_) && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const QString testo = tasto->text();
        if (!(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !testo.isEmpty()
            && testo.at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmModelli::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (tab_->currentIndex() == 1)
        cambioScheda(1);
}

} // namespace brx::report
