#include "import/ui/frm_velatrix.h"

#include "app/nomi_pagine.h"
#include "input/ui/combo_scelta.h"
#include "import/strutture_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"
#include "app/messaggi.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"
#include "import/conversioni_velatrix.h"
#include "import/sorgente_mdb.h"
#include "xml/file_regolare.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

const char* const kChiaveCartellaTabelle = "Importazione/CartellaTabelleVelatrix";

QString Impostazione(const char* applicazione, const char* valore, const QString& predefinito)
{
    // The store reads its files as it is made: one that is a FIFO would block
    // the window for ever. Such a file gives nothing.
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList letti = {cartella + QStringLiteral("/Vorlan/") + QString::fromLatin1(applicazione)
                                   + QStringLiteral(".conf"),
                               cartella + QStringLiteral("/Vorlan.conf")};
    for (const QString& file : letti)
        if (!mFileRegolare::MotivoNonScrivibile(file).isEmpty())
            return predefinito;
    QSettings s(QStringLiteral("Vorlan"), QString::fromLatin1(applicazione));
    return s.value(QString::fromLatin1(valore), predefinito).toString();
}

} // namespace

QString TrovaVelatab(const QString& cartella)
{
    if (cartella.isEmpty())
        return {};
    const QDir d(cartella);
    for (const QString& nome : d.entryList(QDir::Files))
        if (nome.compare(QLatin1String("Velatab.mdb"), Qt::CaseInsensitive) == 0)
            return d.filePath(nome);
    return {};
}

QString frmVelatrix::IntestazioneProgetto()
{
    return QStringLiteral("<p>Questa procedura consente di importare i dati di un impianto termico da un progetto "
                          "realizzato con il software <b>Velatrix</b>.</p>"
                          "<p>Selezionare il progetto e l'impianto che si desidera importare.</p>"
                          "<p>Per cominciare l'importazione cliccare sul pulsante apposito nella parte bassa di questa "
                          "finestra.</p>"
                          "<p><b>Attenzione: il progetto importato sovrascriverà eventuali dati esistenti!</b></p>");
}

QString frmVelatrix::IntestazioneArchivi()
{
    return QStringLiteral("<p>Questa procedura consente di importare gli archivi di <b>strutture</b> e "
                          "<b>materiali</b><br/>da Velatrix a BRX4700.</p>"
                          "<p>Selezionare quali archivi si desidera importare e i limiti di selezione.</p>"
                          "<p>I materiali definiti con la conduttanza vengono importati solo se legati ad una "
                          "struttura.</p>"
                          "<p>Per cominciare l'importazione cliccare sul pulsante \"Importa\"</p>");
}

frmVelatrix::frmVelatrix(ContestoApplicazione& contesto, Progetto& progetto, InterfacciaImportazioneVelatrix& pagine,
                         QWidget* parent)
    : QDialog(parent), contesto_(contesto), progetto_(progetto), pagine_(pagine)
{
    setObjectName(mPagine::Velatrix);
    setModal(true);
    ScegliFile = [this](const QString& cartella) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Seleziona il progetto da aprire"), cartella,
                                            QStringLiteral("Microsoft Access Database (*.mdb)"));
    };
    CaricaDatabase = [](DatabaseSibling& db, const QString& percorso, const QStringList& tabelle, QString* errore) {
        return CaricaMdb(db, percorso, tabelle, errore);
    };
    CartellaProgettiSorgente =
        Impostazione("Velatrix", "ProjectsPath", QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    CartellaTabelleSorgente = Impostazione("Brenso", "TablesPath", QString());
    const QString propria = contesto_.Impostazioni().value(QString::fromLatin1(kChiaveCartellaTabelle)).toString();
    if (!propria.isEmpty())
        CartellaTabelleSorgente = propria;

    auto* principale = new QVBoxLayout(this);
    crnImportazione = new QWidget(this);
    crnImportazioneArchivi = new QWidget(this);
    vsReport = new QTableWidget(this);
    vsReport->setObjectName(QStringLiteral("vsReport"));
    vsReport->setColumnCount(1);
    vsReport->horizontalHeader()->setVisible(false);
    vsReport->horizontalHeader()->setStretchLastSection(true);
    vsReport->verticalHeader()->setVisible(false);
    vsReport->setWordWrap(true);
    vsReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    principale->addWidget(crnImportazione);
    principale->addWidget(crnImportazioneArchivi);
    principale->addWidget(vsReport);
    CostruisciProgetto();
    CostruisciArchivi();
    crnImportazione->hide();
    crnImportazioneArchivi->hide();
    vsReport->hide();
}

frmVelatrix::~frmVelatrix() = default;

void frmVelatrix::CostruisciProgetto()
{
    auto* l = new QVBoxLayout(crnImportazione);
    l->setContentsMargins(0, 0, 0, 0);
    lblIntestazione = new QLabel(IntestazioneProgetto(), crnImportazione);
    lblIntestazione->setWordWrap(true);
    lblIntestazione->setAutoFillBackground(true);
    lblIntestazione->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    l->addWidget(lblIntestazione);

    cmdOpenProj = new QPushButton(QStringLiteral("Seleziona progetto da importare"), crnImportazione);
    cmdOpenProj->setObjectName(QStringLiteral("cmdOpenProj"));
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(cmdOpenProj);
    riga->addStretch();
    l->addLayout(riga);
    lblProgetto = new QLabel(crnImportazione);
    lblProgetto->setAlignment(Qt::AlignCenter);
    lblProgetto->setWordWrap(true);
    l->addWidget(lblProgetto);

    GBoxImpianto = new QGroupBox(QStringLiteral("Selezionare l'impianto termico"), crnImportazione);
    auto* g = new QGridLayout(GBoxImpianto);
    TDBImpiantoRisc = ComboScelta::LargaComeLeVoci(GBoxImpianto);
    TDBImpiantoRisc->setObjectName(QStringLiteral("TDBImpiantoRisc"));
    TDBImpiantoACS = ComboScelta::LargaComeLeVoci(GBoxImpianto);
    TDBImpiantoACS->setObjectName(QStringLiteral("TDBImpiantoACS"));
    g->addWidget(new QLabel(QStringLiteral("Codice impianto riscaldamento"), GBoxImpianto), 0, 0);
    g->addWidget(TDBImpiantoRisc, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Codice impianto acqua calda sanitaria"), GBoxImpianto), 1, 0);
    g->addWidget(TDBImpiantoACS, 1, 1);
    g->setColumnStretch(1, 1);
    l->addWidget(GBoxImpianto);

    GBoxCoeff = new QFrame(crnImportazione);
    GBoxCoeff->setFrameShape(QFrame::StyledPanel);
    auto* c = new QGridLayout(GBoxCoeff);
    txtCoeffVE = new QLineEdit(GBoxCoeff);
    txtCoeffVE->setObjectName(QStringLiteral("txtCoeffVE"));
    txtCoeffOR = new QLineEdit(GBoxCoeff);
    txtCoeffOR->setObjectName(QStringLiteral("txtCoeffOR"));
    for (QLineEdit* e : {txtCoeffVE, txtCoeffOR}) {
        e->setFixedWidth(90);
        e->setAlignment(Qt::AlignRight);
    }
    c->addWidget(new QLabel(QStringLiteral("Coefficiente moltiplicatore superfici verticali: VE,VI (1÷1,5)"), GBoxCoeff),
                 0, 0);
    c->addWidget(txtCoeffVE, 0, 1, Qt::AlignRight);
    c->addWidget(
        new QLabel(QStringLiteral("Coefficiente moltiplicatore superfici orizzontali: SE,SI,PE,PI,PS,VS,OS  (1÷1,5)"),
                   GBoxCoeff),
        1, 0);
    c->addWidget(txtCoeffOR, 1, 1, Qt::AlignRight);
    fpImportaMateriali = new QGroupBox(QStringLiteral("Importa materiali delle strutture"), GBoxCoeff);
    fpImportaMateriali->setCheckable(true);
    fpImportaMateriali->setChecked(true);
    auto* m = new QVBoxLayout(fpImportaMateriali);
    chkSovrascrivi = new QCheckBox(QStringLiteral("Sovrascrivi materiali esistenti in archivio utente"),
                                   fpImportaMateriali);
    m->addWidget(chkSovrascrivi);
    c->addWidget(fpImportaMateriali, 2, 0, 1, 2);
    c->setColumnStretch(0, 1);
    l->addWidget(GBoxCoeff);

    btnImporta = new QPushButton(QStringLiteral("Importa"), crnImportazione);
    btnImporta->setObjectName(QStringLiteral("btnImporta"));
    btnImporta->setMinimumWidth(160);
    btnImporta->setAutoDefault(false);
    cmdOpenProj->setAutoDefault(false);
    auto* rigaImporta = new QHBoxLayout;
    rigaImporta->addStretch();
    rigaImporta->addWidget(btnImporta);
    rigaImporta->addStretch();
    l->addLayout(rigaImporta);
    l->addStretch();

    connect(cmdOpenProj, &QPushButton::clicked, this, &frmVelatrix::cmdOpenProj_Click);
    connect(btnImporta, &QPushButton::clicked, this, &frmVelatrix::btnImporta_Click);
    connect(TDBImpiantoRisc, &QComboBox::currentTextChanged, this,
            [this](const QString& t) {
                if (!t.isEmpty())
                    stato_.CodiceImpiantoRisc = mImportaVelatrix::CodiceDaVoceImpianto(t);
            });
    connect(TDBImpiantoACS, &QComboBox::currentTextChanged, this,
            [this](const QString& t) {
                if (!t.isEmpty())
                    stato_.CodiceImpiantoACS = mImportaVelatrix::CodiceDaVoceImpianto(t);
            });
    connect(txtCoeffVE, &QLineEdit::textChanged, this, [this] { ControllaCoeff(txtCoeffVE); });
    connect(txtCoeffOR, &QLineEdit::textChanged, this, [this] { ControllaCoeff(txtCoeffOR); });
}

void frmVelatrix::CostruisciArchivi()
{
    auto* l = new QVBoxLayout(crnImportazioneArchivi);
    l->setContentsMargins(0, 0, 0, 0);
    lblIntestazioneArchivi = new QLabel(IntestazioneArchivi(), crnImportazioneArchivi);
    lblIntestazioneArchivi->setWordWrap(true);
    lblIntestazioneArchivi->setAutoFillBackground(true);
    lblIntestazioneArchivi->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    l->addWidget(lblIntestazioneArchivi);

    lblTabelle = new QLabel(crnImportazioneArchivi);
    lblTabelle->setWordWrap(true);
    cmdCartellaTabelle = new QPushButton(QStringLiteral("Cartella delle tabelle di Velatrix..."), crnImportazioneArchivi);
    cmdCartellaTabelle->setAutoDefault(false);
    auto* rigaTabelle = new QHBoxLayout;
    rigaTabelle->addWidget(lblTabelle, 1);
    rigaTabelle->addWidget(cmdCartellaTabelle);
    l->addLayout(rigaTabelle);

    GBoxArchivi = new QGroupBox(crnImportazioneArchivi);
    auto* g = new QGridLayout(GBoxArchivi);
    chkStrutture = new QCheckBox(QStringLiteral("Archivio strutture"), GBoxArchivi);
    chkMateriali = new QCheckBox(QStringLiteral("Archivio materiali"), GBoxArchivi);
    cboInizioS = ComboScelta::LargaComeLeVoci(GBoxArchivi);
    cboFineS = ComboScelta::LargaComeLeVoci(GBoxArchivi);
    cboInizioM = ComboScelta::LargaComeLeVoci(GBoxArchivi);
    cboFineM = ComboScelta::LargaComeLeVoci(GBoxArchivi);
    int r = 0;
    for (auto [chk, da, a] : {std::tuple{chkStrutture, cboInizioS, cboFineS}, std::tuple{chkMateriali, cboInizioM, cboFineM}}) {
        g->addWidget(chk, r, 0);
        g->addWidget(new QLabel(QStringLiteral("Da"), GBoxArchivi), r, 1);
        g->addWidget(da, r, 2);
        g->addWidget(new QLabel(QStringLiteral("A"), GBoxArchivi), r, 3);
        g->addWidget(a, r, 4);
        da->setMinimumWidth(110);
        a->setMinimumWidth(110);
        // Enabled by their check box only.
        da->setEnabled(false);
        a->setEnabled(false);
        connect(chk, &QCheckBox::stateChanged, this, [da = da, a = a](int s) {
            if (s == Qt::Checked || s == Qt::Unchecked) {
                da->setEnabled(s == Qt::Checked);
                a->setEnabled(s == Qt::Checked);
            }
        });
        ++r;
    }
    g->setColumnStretch(5, 1);
    l->addWidget(GBoxArchivi);
    btnImportaArchivi = new QPushButton(QStringLiteral("Importa "), crnImportazioneArchivi);
    btnImportaArchivi->setMinimumWidth(160);
    btnImportaArchivi->setAutoDefault(false);
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(btnImportaArchivi);
    riga->addStretch();
    l->addLayout(riga);
    l->addStretch();
    connect(btnImportaArchivi, &QPushButton::clicked, this, &frmVelatrix::btnImportaArchivi_Click);
    connect(cmdCartellaTabelle, &QPushButton::clicked, this, &frmVelatrix::ScegliCartellaTabelle);
}

bool frmVelatrix::event(QEvent* e)
{
    if (e->type() == QEvent::DynamicPropertyChange) {
        const auto* p = static_cast<QDynamicPropertyChangeEvent*>(e);
        if (p->propertyName() == "CosaImporto")
            ImpostaModo(property("CosaImporto").toInt());
    }
    const bool fatto = QDialog::event(e);
    // A refusal set before the window is shown is measured again once the
    // style has given the controls their sizes; a window made narrower wraps
    // its texts on more lines and needs more height.
    const auto* ridimensionato = e->type() == QEvent::Resize ? static_cast<QResizeEvent*>(e) : nullptr;
    if (e->type() == QEvent::Show
        || (ridimensionato && ridimensionato->size().width() != ridimensionato->oldSize().width()))
        AdattaAltezza();
    return fatto;
}

void frmVelatrix::ImpostaModo(int cosaImporto)
{
    CosaImporto = cosaImporto;
    // Each way of importing its own least size, measured anew below.
    setMinimumSize(0, 0);
    if (cosaImporto == 0) {
        setWindowTitle(QStringLiteral("Importa archivi da Velatrix"));
        crnImportazione->hide();
        vsReport->hide();
        crnImportazioneArchivi->show();
        chkMateriali->setChecked(false);
        chkStrutture->setChecked(false);
        btnImporta->setEnabled(false);
        resize(500, 250);
        ApriTabelle();
    } else if (cosaImporto == 1) {
        setWindowTitle(QStringLiteral("Importa da Velatrix"));
        crnImportazioneArchivi->hide();
        vsReport->hide();
        crnImportazione->show();
        const QString uno = mGlobal::FormattaNumeroLocale(1.0, "0.00");
        txtCoeffVE->setText(uno);
        txtCoeffOR->setText(uno);
        stato_.CodiceImpiantoRisc.clear();
        stato_.CodiceImpiantoACS.clear();
        TDBImpiantoRisc->setEnabled(false);
        TDBImpiantoACS->setEnabled(false);
        btnImporta->setEnabled(false);
        resize(800, 450);
    }
    AdattaAltezza();
}

void frmVelatrix::ApriTabelle()
{
    tabelle_.reset();
    for (QComboBox* c : {cboInizioS, cboFineS, cboInizioM, cboFineM})
        c->clear();
    erroreTabelle_.clear();
    const QString velatab = TrovaVelatab(CartellaTabelleSorgente);
    if (CartellaTabelleSorgente.isEmpty()) {
        erroreTabelle_ = QStringLiteral("La cartella delle tabelle di Velatrix non è impostata: sceglierla per "
                                        "importare gli archivi.");
    } else if (velatab.isEmpty()) {
        erroreTabelle_ = QStringLiteral("Il file \"Velatab.mdb\" non è nella cartella \"%1\".")
                             .arg(QDir::toNativeSeparators(CartellaTabelleSorgente));
    } else {
        auto db = std::make_unique<DatabaseSibling>();
        QString motivo;
        if (!CaricaDatabase(*db, velatab, TabelleArchivioSibling(), &motivo)) {
            erroreTabelle_ = QStringLiteral("Il file \"%1\" non può essere letto: %2")
                                 .arg(QDir::toNativeSeparators(velatab), motivo);
        } else {
            const auto riempi = [&](const QString& sql, QComboBox* da, QComboBox* a) {
                da->addItem(QStringLiteral("Dall'inizio"));
                a->addItem(QStringLiteral("Alla fine"));
                std::vector<RigaSibling> righe;
                if (!db->Esegui(sql, {}, &righe))
                    return false;
                for (const RigaSibling& r : righe) {
                    da->addItem(r.Testo(QStringLiteral("mkey")));
                    a->addItem(r.Testo(QStringLiteral("mkey")));
                }
                da->setCurrentIndex(0);
                a->setCurrentIndex(0);
                return true;
            };
            if (!riempi(QStringLiteral("SELECT mkey FROM tstrutture ORDER BY mkey"), cboInizioS, cboFineS)
                || !riempi(QStringLiteral("SELECT mkey FROM tmateriali ORDER BY mkey"), cboInizioM, cboFineM))
                erroreTabelle_ = QStringLiteral("Il file \"%1\" non contiene gli archivi di Velatrix: %2")
                                     .arg(QDir::toNativeSeparators(velatab), db->UltimoErrore());
            else
                tabelle_ = std::move(db);
        }
    }
    const bool ok = erroreTabelle_.isEmpty();
    lblTabelle->setText(ok ? QStringLiteral("Tabelle: %1").arg(QDir::toNativeSeparators(velatab)) : erroreTabelle_);
    lblTabelle->setStyleSheet(ok ? QString() : QStringLiteral("color: #a00000;"));
    GBoxArchivi->setEnabled(ok);
    btnImportaArchivi->setEnabled(ok);
    AdattaAltezza();
    if (!ok)
        contesto_.Messaggi().Messaggio(erroreTabelle_, TipoMessaggio::Avviso);
}

void frmVelatrix::ScegliCartellaTabelle()
{
    const QString cartella = ScegliCartella ? ScegliCartella(CartellaTabelleSorgente)
                                            : QFileDialog::getExistingDirectory(
                                                  this, QStringLiteral("Cartella delle tabelle di Velatrix"),
                                                  CartellaTabelleSorgente);
    if (cartella.isEmpty())
        return;
    CartellaTabelleSorgente = cartella;
    contesto_.Impostazioni().setValue(QString::fromLatin1(kChiaveCartellaTabelle), cartella);
    ApriTabelle();
}

void frmVelatrix::ControllaCoeff(QLineEdit* casella)
{
    const QString corretto = mImportaVelatrix::ControllaMoltiplicatore(casella->text());
    if (corretto != casella->text())
        casella->setText(corretto);
}

void frmVelatrix::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmVelatrix::ApriProgetto()
{
    const QString percorso = ScegliFile ? ScegliFile(CartellaProgettiSorgente) : QString();
    if (percorso.isEmpty())
        return false;
    // The sibling tables database is never a project.
    if (percorso.endsWith(QLatin1String("velatab.mdb"), Qt::CaseInsensitive))
        return false;
    // Nothing can be imported until the new file is read whole.
    progettoDb_.reset();
    stato_.ConnessioneProgetto = nullptr;
    btnImporta->setEnabled(false);
    auto db = std::make_unique<DatabaseSibling>();
    QString motivo;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool letto = CaricaDatabase(*db, percorso, TabelleProgettoSibling(), &motivo);
    QApplication::restoreOverrideCursor();
    if (!letto) {
        const QString testo = QStringLiteral("Il file \"%1\" non può essere aperto: %2")
                                  .arg(QDir::toNativeSeparators(percorso), motivo);
        contesto_.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
        MostraProgetto(testo);
        if (isVisible())
            QMessageBox::critical(this, QStringLiteral("Errore"), testo);
        return false;
    }
    progettoDb_ = std::move(db);
    stato_.ConnessioneProgetto = progettoDb_.get();
    MostraProgetto(QDir::toNativeSeparators(percorso));
    btnImporta->setEnabled(true);
    return true;
}

void frmVelatrix::MostraProgetto(const QString& testo)
{
    lblProgetto->setText(testo);
    AdattaAltezza();
}

void frmVelatrix::AdattaAltezza()
{
    // A long text (a refusal, a long path) takes more lines: the window grows
    // to hold every control whole rather than squeezing the ones below it
    // (the overwrite option would be cut away, the refusal cut short).
    QLayout* l = layout();
    if (!l)
        return;
    // A text just changed has only asked its own panel's layout to measure
    // it again: each panel (and what the window keeps of its size) must
    // take it before the window is measured, or the old height is read.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->layout()) {
            w->layout()->invalidate();
            w->updateGeometry();
        }
    l->invalidate();
    l->activate();
    const int serve = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
    // Also the least the user (or the next opening at its own size) may
    // make it: every control keeps its height whatever the size asked.
    setMinimumSize(l->totalMinimumSize().width(), std::max(serve, l->totalMinimumSize().height()));
    if (serve > height())
        resize(width(), serve);
}

void frmVelatrix::cmdOpenProj_Click()
{
    for (QComboBox* c : {TDBImpiantoRisc, TDBImpiantoACS}) {
        const QSignalBlocker b(c);
        c->clear();
        c->setEnabled(false);
    }
    stato_.CodiceImpiantoRisc.clear();
    stato_.CodiceImpiantoACS.clear();
    if (!ApriProgetto())
        return;
    if (!progettoDb_->PrimaRiga(QStringLiteral("SELECT VERSIONE FROM versioneDB"))) {
        const QString testo = QStringLiteral("Il file selezionato non è un progetto Velatrix valido.");
        progettoDb_.reset();
        stato_.ConnessioneProgetto = nullptr;
        btnImporta->setEnabled(false);
        contesto_.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
        if (isVisible())
            QMessageBox::critical(this, QStringLiteral("Errore"), testo);
        return;
    }
    RiempiImpianti();
}

void frmVelatrix::RiempiImpianti()
{
    std::vector<RigaSibling> righe;
    if (!progettoDb_->Esegui(QStringLiteral("SELECT mkey, descrizione, tipo FROM ImpiantiTermici WHERE flagI='S' "
                                            "ORDER BY mkey"),
                             {}, &righe)) {
        contesto_.Messaggi().Messaggio(
            QStringLiteral("Gli impianti del progetto non possono essere letti: %1").arg(progettoDb_->ErroreProgetto()),
            TipoMessaggio::Errore);
        return;
    }
    const QSignalBlocker b1(TDBImpiantoRisc);
    const QSignalBlocker b2(TDBImpiantoACS);
    for (const RigaSibling& r : righe) {
        const QString voce =
            mImportaVelatrix::VoceImpianto(r.Testo(QStringLiteral("mkey")), r.Testo(QStringLiteral("descrizione")));
        if (mImportaVelatrix::ImpiantoRiscaldamento(r.Valore(QStringLiteral("tipo"))))
            TDBImpiantoRisc->addItem(voce);
        if (mImportaVelatrix::ImpiantoACS(r.Valore(QStringLiteral("tipo"))))
            TDBImpiantoACS->addItem(voce);
    }
    for (QComboBox* c : {TDBImpiantoRisc, TDBImpiantoACS}) {
        c->setCurrentIndex(-1);
        c->setEnabled(c->count() > 0);
    }
}

void frmVelatrix::btnImporta_Click()
{
    if (stato_.CodiceImpiantoRisc.isEmpty() || !stato_.ConnessioneProgetto)
        return;
    stato_.CoeffVE = txtCoeffVE->text();
    stato_.CoeffOR = txtCoeffOR->text();
    stato_.ImportaMateriali = fpImportaMateriali->isChecked();
    stato_.SovrascriviMateriali = chkSovrascrivi->isChecked();
    // The materials and the thermal-bridge catalogue come from the tables database.
    if (!tabelle_ && !CartellaTabelleSorgente.isEmpty())
        ApriTabelle();
    stato_.ConnessioneTabelle = tabelle_.get();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImportatoreVelatrix importatore(progetto_, stato_, pagine_);
    const bool ok = importatore.Importa();
    QApplication::restoreOverrideCursor();
    if (ok)
        MostraAvvisiImportazione();
    else
        reject();
}

void frmVelatrix::btnImportaArchivi_Click()
{
    if (!tabelle_)
        return;
    mImportaVelatrix::OpzioniImportaArchivi o;
    o.Materiali = chkMateriali->isChecked();
    o.Strutture = chkStrutture->isChecked();
    // Item 0 of each combo is "from the start" / "to the end": no bound.
    const auto limite = [](QComboBox* c) { return c->currentIndex() > 0 ? c->currentText() : QString(); };
    o.InizioM = limite(cboInizioM);
    o.FineM = limite(cboFineM);
    o.InizioS = limite(cboInizioS);
    o.FineS = limite(cboFineS);
    o.Sovrascrivi = chkSovrascrivi->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const mImportaVelatrix::EsitoImportaArchivi e = mImportaVelatrix::ImportaArchivi(contesto_, *tabelle_, o);
    QApplication::restoreOverrideCursor();
    if (e.MaterialiModificati || e.StruttureModificate)
        pagine_.ArchiviAggiornati(e.MaterialiModificati, e.StruttureModificate);
    EsitoArchivi = e;
    accept();
}

void frmVelatrix::MostraAvvisiImportazione()
{
    QStringList righe = mImportaVelatrix::AvvisiImportazione();
    righe += stato_.Avvisi;
    righe += stato_.DaCompletare;
    vsReport->clearContents();
    vsReport->setRowCount(int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
        auto* cella = new QTableWidgetItem(righe.at(i));
        if (i >= mImportaVelatrix::AvvisiImportazione().size())
            cella->setForeground(QColor(0xa0, 0, 0));
        vsReport->setItem(i, 0, cella);
    }
    crnImportazione->hide();
    vsReport->show();
    vsReport->resizeRowsToContents();
    vsReport->raise();
}
