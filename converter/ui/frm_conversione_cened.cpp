/*
 * Runs the converter's window and installs Qt's Italian texts for it. A path given at construction
 * or chosen through btnApri ends in btnImporta_Click, which converts at once into Stato, lists the
 * warnings and enables saving only on success. btnSalva_Click then writes Stato's document to the
 * chosen path, refusing the source project and folders. PercorsoFile follows the file last opened
 * or saved, while ProgettoConvertito stays on the source so that it can be protected. Dialogs and
 * the opening of the guide go through replaceable functions, so the handlers can run without a
 * user.
 */
#include "converter/ui/frm_conversione_cened.h"

#include "app/avvio.h"

#include "app/cartelle.h"
#include "document/file_progetto.h"
#include "xml/file_regolare.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

// The static pointer remembers the application already served, so a repeated call returns at once.
// A failed installation leaves it unchanged, and a later call tries again.
bool CaricaTraduzioniQtConvertitore(QCoreApplication& applicazione)
{
    static QCoreApplication* caricate = nullptr;
    if (caricate == &applicazione)
        return true;
    if (!mGlobal::InstallaTraduzioneQt(applicazione, QStringLiteral("qtbase_it")))
        return false;
    caricate = &applicazione;
    return true;
}

ListaAvvisi::ListaAvvisi(QWidget* parent) : QListWidget(parent)
{
    setFont(QFont(QStringLiteral("Verdana"), 9));
    setStyleSheet(QStringLiteral("QListWidget { background: rgb(249,252,253); color: rgb(0,0,102);"
                                 " border: 1px solid rgb(208,215,229); }"
                                 "QListWidget::item { border-bottom: 1px solid rgb(234,236,245); padding: 3px; }"
                                 "QListWidget::item:selected { background: rgb(211,219,233); color: rgb(0,0,102); }"));
    setWordWrap(true);
}

void ListaAvvisi::paintEvent(QPaintEvent* evento)
{
    // Rows and background are drawn first; the placeholder then lies on top of them.
    QListWidget::paintEvent(evento);
    if (count() > 0)
        return;
    // A scrolling view receives this event for its viewport, so the painter must be opened there
    // and not on the list itself.
    QPainter p(viewport());
    p.setPen(QColor(0, 0, 102));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop, TestoSegnaposto());
}

// Builds the widgets, sets the default dialogs and converts a given project last, because the
// conversion fills ReportControl and may enable btnSalva: both must exist by then.
frmConversioneCened::frmConversioneCened(const QString& argomento, QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Conversione per il software CENED"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setMinimumSize(800, 330);
    resize(944, 330);

    auto* centrale = new QWidget(this);
    auto* colonna = new QVBoxLayout(centrale);
    lblDescrizione = new QLabel(
        QStringLiteral("Questa procedura consente di creare un file XML compatibile con il software CENED+ "
                       "selezionando un file di progetto generato con BRX4700."),
        centrale);
    lblDescrizione->setWordWrap(true);
    colonna->addWidget(lblDescrizione);

    btnApri = new QPushButton(QStringLiteral("Seleziona progetto BRX4700"), centrale);
    btnApri->setObjectName(QStringLiteral("btnApri"));
    auto* rigaApri = new QHBoxLayout;
    rigaApri->addStretch();
    rigaApri->addWidget(btnApri);
    rigaApri->addStretch();
    colonna->addLayout(rigaApri);

    auto* gruppo = new QGroupBox(QStringLiteral("Avvisi"), centrale);
    auto* colonnaGruppo = new QVBoxLayout(gruppo);
    ReportControl = new ListaAvvisi(gruppo);
    ReportControl->setObjectName(QStringLiteral("ReportControl"));
    colonnaGruppo->addWidget(ReportControl, 1);
    btnGuida = new QPushButton(QStringLiteral("Guida"), gruppo);
    btnGuida->setObjectName(QStringLiteral("btnGuida"));
    btnSalva = new QPushButton(QStringLiteral("Salva progetto compatibile con CENED+"), gruppo);
    btnSalva->setObjectName(QStringLiteral("btnSalva"));
    auto* rigaBottoni = new QHBoxLayout;
    rigaBottoni->addWidget(btnGuida);
    rigaBottoni->addStretch();
    rigaBottoni->addWidget(btnSalva);
    rigaBottoni->addStretch();
    // An empty space as wide as btnGuida balances it on the right, so the two equal stretches keep
    // btnSalva centred in the row.
    rigaBottoni->addSpacing(btnGuida->sizeHint().width());
    colonnaGruppo->addLayout(rigaBottoni);
    colonna->addWidget(gruppo, 1);
    setCentralWidget(centrale);

    connect(btnApri, &QPushButton::clicked, this, &frmConversioneCened::btnApri_Click);
    connect(btnSalva, &QPushButton::clicked, this, &frmConversioneCened::btnSalva_Click);
    connect(btnGuida, &QPushButton::clicked, this, &frmConversioneCened::btnGuida_Click);

    // Callers can still replace these functions once the object is built: the conversion at the
    // end of this constructor calls none of them.
    ChiediProgetto = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Seleziona progetto BRX4700"), QString(),
                                            QStringLiteral("BRX 4700 Data File (*.xml)"));
    };
    ChiediFileCened = [this](const QString& proposto) {
        // The window asks before replacing a file, once it knows the file
        // may be written at all.
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salva progetto compatibile con CENED+"), proposto,
                                            QStringLiteral("File xml (*.xml)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    ConfermaSostituzione = [this](const QString& percorso) {
        return QMessageBox::question(this, QStringLiteral("Salva progetto compatibile con CENED+"),
                                     QStringLiteral("Il file \"%1\" esiste già.\nVuoi sostituirlo?")
                                         .arg(QDir::toNativeSeparators(percorso)),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    MostraErrore = [this](const QString& testo) {
        QMessageBox::critical(this, QStringLiteral("Conversione per il software CENED"), testo);
    };
    ApriDocumento = [](const QString& percorso) { return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso)); };

    PercorsoFile = argomento;
    PercorsoFile.remove(u'"');
    if (!PercorsoFile.isEmpty())
        NomeFile = mFileOp::TitoloDaPercorso(PercorsoFile);
    // A project from the command line ties the window to it: nothing here turns this button on
    // again.
    btnApri->setEnabled(PercorsoFile.isEmpty());
    // Must precede the conversion, since btnImporta_Click only turns saving on and never off.
    btnSalva->setEnabled(false);
    if (!PercorsoFile.isEmpty())
        btnImporta_Click();
}

// The old warnings and the save button are reset before the dialog opens. A cancelled choice
// therefore leaves an empty list with saving off, and a failed conversion cannot inherit an
// enabled button from the previous project.
void frmConversioneCened::btnApri_Click()
{
    ReportControl->clear();
    btnSalva->setEnabled(false);
    const QString scelto = ChiediProgetto ? ChiediProgetto() : QString();
    if (scelto.isEmpty())
        return;
    PercorsoFile = scelto;
    btnImporta_Click();
}

void frmConversioneCened::btnImporta_Click()
{
    // Kept apart from PercorsoFile, which moves to the output after a save: a second save must
    // still recognise the source project.
    ProgettoConvertito = PercorsoFile;
    if (mConversione::ConvertiProgetto(PercorsoFile, Stato))
        btnSalva->setEnabled(true);
    // Listed after a failed conversion too, so that the user can read the reasons for it.
    MostraAvvisi(Stato.ElencoAvvisi);
}

void frmConversioneCened::MostraAvvisi(const QStringList& avvisi)
{
    ReportControl->clear();
    ReportControl->addItems(avvisi);
}

QString frmConversioneCened::NomeProposto() const
{
    return mFileOp::TitoloDaPercorso(PercorsoFile) + QStringLiteral("_cened");
}

// Settles the final path, then checks it, then writes. The checks and SalvaDocumento both report
// through errore, so every refusal ends in the same message, and PercorsoFile changes only after a
// successful write.
void frmConversioneCened::btnSalva_Click()
{
    NomeFile = mFileOp::TitoloDaPercorso(PercorsoFile);
    // Proposed in the project's own folder, when it is a folder of this system.
    QString proposto = NomeProposto() + QStringLiteral(".xml");
    const QString cartella = mFileOp::CartellaDaPercorso(PercorsoFile);
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        proposto = QDir(cartella).filePath(proposto);
    // An unset function counts as a cancelled dialog.
    QString scelto = ChiediFileCened ? ChiediFileCened(proposto) : QString();
    // A cancelled dialog changes nothing, the project's path included.
    if (scelto.isEmpty())
        return;
    // Completed before the checks, which must see the path really written: "casa" becomes
    // "casa.xml", a file the dialog was never asked about. "casa.txt" keeps its own suffix.
    if (QFileInfo(scelto).suffix().isEmpty())
        scelto += QStringLiteral(".xml");
    QString errore;
    // A path that cannot be written is refused before the user is asked
    // whether to replace it.
    if (mFileRegolare::StessoFile(scelto, ProgettoConvertito))
        errore = QStringLiteral("è il progetto da convertire, che verrebbe sostituito; scegliere un altro file");
    else if (QFileInfo(scelto).isDir())
        errore = QStringLiteral("esiste già una cartella con questo nome");
    else if (QFileInfo::exists(scelto) && ConfermaSostituzione && !ConfermaSostituzione(scelto))
        return;
    // A reason found above short-circuits the condition, so SalvaDocumento is not called and the
    // file on disk stays untouched.
    if (!errore.isEmpty() || !mConversione::SalvaDocumento(Stato.DocCened, scelto, &errore)) {
        const QString testo = QStringLiteral("Impossibile salvare il file \"%1\": %2. Il file non è stato scritto.")
                                  .arg(QDir::toNativeSeparators(scelto), errore);
        // Added below the conversion's warnings, which stay readable; saving stays enabled for
        // another attempt.
        ReportControl->addItem(testo);
        if (MostraErrore)
            MostraErrore(testo);
        return;
    }
    PercorsoFile = scelto;
}

// The copy beside the program wins over the one in the data folder. Only a regular file counts, so
// a folder with the guide's name is passed over.
QString frmConversioneCened::PercorsoGuida()
{
    const QString relativo = QStringLiteral("db/Conversione_CENED.pdf");
    const QString accanto = QDir(QCoreApplication::applicationDirPath()).filePath(relativo);
    if (QFileInfo(accanto).isFile())
        return accanto;
    const QString dati = mStart::LeggiCartellaDati();
    if (!dati.isEmpty() && QFileInfo(QDir(dati).filePath(relativo)).isFile())
        return QDir(dati).filePath(relativo);
    return QString();
}

void frmConversioneCened::btnGuida_Click()
{
    // A button that does nothing leaves the user guessing: say why.
    const QString guida = CercaGuida ? CercaGuida() : PercorsoGuida();
    if (guida.isEmpty()) {
        const QString testo = QStringLiteral("La guida della conversione non è installata: manca il file "
                                             "\"db/Conversione_CENED.pdf\" accanto al programma e nella cartella "
                                             "dei dati.");
        ReportControl->addItem(testo);
        if (MostraErrore)
            MostraErrore(testo);
        return;
    }
    // An unset ApriDocumento is taken as success; only an explicit false produces the message.
    if (ApriDocumento && !ApriDocumento(guida)) {
        const QString testo = QStringLiteral("Impossibile aprire la guida \"%1\": nessun programma per i file PDF "
                                             "ha risposto.")
                                  .arg(QDir::toNativeSeparators(guida));
        ReportControl->addItem(testo);
        if (MostraErrore)
            MostraErrore(testo);
    }
}

// Call it after show(), as main does: the frame's size, title bar included, is not reliably known
// before. Without a screen the window stays where it is.
void frmConversioneCened::CentraSulloSchermo()
{
    if (QScreen* schermo = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(schermo->availableGeometry().center());
        // move() places the frame's corner, not the content's, which is why the rectangle comes
        // from frameGeometry().
        move(r.topLeft());
    }
}
