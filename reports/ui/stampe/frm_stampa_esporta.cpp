/*
 * Prints or exports the panel's documents according to an action code. Prepara turns the code into
 * a dialog layout or a save title and stores it, so it has to run before Conferma, which acts on
 * the stored code. Codes 0 and 1 copy the shown document into tc_, add the footer once and refill
 * the merge fields for every ticked entry; the other codes work on one document. Printing ends in
 * PrintDocument, while exports pass through esportaDocumento, where name, kind and replacement are
 * settled, and then scrivi. The static hooks and the export folder are shared by all instances.
 */
#include "reports/ui/stampe/frm_stampa_esporta.h"

#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"
#include "app/messaggi.h"
#include "document/progetto.h"
#include "reports/comandi_stampe.h"
#include "reports/pagina_a4.h"
#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>

namespace brx::report {

// These four are empty until someone sets them, and each use tests for that: an empty one falls
// back to the Qt file dialog, the message box or the document's own Print.
std::function<QString(const QString&, const QString&, const QString&, QString&)> frmStampaEsporta::ChiediFile;
std::function<bool(const QString&)> frmStampaEsporta::ConfermaSostituzione;
std::function<void(const QString&)> frmStampaEsporta::Avviso;
std::function<bool(TextControl&, const QString&)> frmStampaEsporta::Stampa;
// Empty until the first successful export; esportaDocumento then proposes the user's documents
// folder instead.
QString frmStampaEsporta::CartellaEsportazione;

namespace {

// The three texts are also the values stored in the settings and compared there whole, so
// rewording one makes a stored choice unknown and the next export starts from PDF.
const QString kFiltroDoc = QStringLiteral("Documento Word (*.doc)");
const QString kFiltroPdf = QStringLiteral("Portable Document Format (*.pdf)");
const QString kFiltroRtf = QStringLiteral("Rich Text Format (*.rtf)");
// The settings key of the file kind chosen last.
const QString kChiaveFiltro = QStringLiteral("Stampe/FiltroEsportazione");

// The format of the chosen file: by the filter, else by the extension.
FormatoTesto FormatoScelto(const QString& percorso, const QString& filtro)
{
    // The extension typed by the user wins: "casa.RTF" under the PDF filter gives Rtf, as the
    // suffix is compared in lower case. A missing or unknown suffix leaves the choice to the
    // filter.
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QLatin1String("pdf"))
        return FormatoTesto::Pdf;
    if (estensione == QLatin1String("rtf"))
        return FormatoTesto::Rtf;
    if (estensione == QLatin1String("doc"))
        return FormatoTesto::Doc;
    if (filtro == kFiltroPdf)
        return FormatoTesto::Pdf;
    if (filtro == kFiltroRtf)
        return FormatoTesto::Rtf;
    // Reached with the Word filter and with an unknown or empty one.
    return FormatoTesto::Doc;
}

// The dot is included because the result is appended to a path that has no suffix: "casa" becomes
// "casa.pdf".
QString EstensioneFormato(FormatoTesto f)
{
    return f == FormatoTesto::Pdf ? QStringLiteral(".pdf") : f == FormatoTesto::Rtf ? QStringLiteral(".rtf")
                                                                                     : QStringLiteral(".doc");
}

} // namespace

// The dialog owns tc_, a document of its own, so merging one entry after another leaves the text
// shown in the panel alone.
frmStampaEsporta::frmStampaEsporta(frmStampePersonalizzate& pannello, Progetto& progetto, QWidget* genitore)
    : QDialog(genitore), pannello_(pannello), progetto_(progetto), tc_(std::make_unique<DocumentoTestoRicco>())
{
    setObjectName(QStringLiteral("frmStampaEsporta"));
    setWindowTitle(QStringLiteral("Stampa"));
    auto* v = new QVBoxLayout(this);
    GbStampante = new QGroupBox(QStringLiteral("Stampante"), this);
    cboPrinter = new QComboBox(GbStampante);
    (new QVBoxLayout(GbStampante))->addWidget(cboPrinter);
    GbZone = new QGroupBox(this);
    ListaZone = new QListWidget(GbZone);
    ListaZone->setObjectName(QStringLiteral("ListaZone"));
    (new QVBoxLayout(GbZone))->addWidget(ListaZone);
    gbOpzioni = new QGroupBox(QStringLiteral("Opzioni"), this);
    ckNumeriPagina = new QCheckBox(QStringLiteral("Numeri di pagina"), gbOpzioni);
    ckNomeDocumento = new QCheckBox(QStringLiteral("Nome progetto"), gbOpzioni);
    ckPercorsoDocumento = new QCheckBox(QStringLiteral("Mostra percorso progetto"), gbOpzioni);
    // The folder is written in front of the project name, so this box has no meaning until the
    // name box is ticked.
    ckPercorsoDocumento->setEnabled(false);
    auto* opzioni = new QVBoxLayout(gbOpzioni);
    opzioni->addWidget(ckNumeriPagina);
    opzioni->addWidget(ckNomeDocumento);
    opzioni->addWidget(ckPercorsoDocumento);
    // Clearing the name also clears the path, so a disabled box cannot stay ticked and be read as
    // true later.
    connect(ckNomeDocumento, &QCheckBox::toggled, this, [this](bool si) {
        ckPercorsoDocumento->setEnabled(si);
        if (!si)
            ckPercorsoDocumento->setChecked(false);
    });
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    BtnChiudi = new QPushButton(QStringLiteral("&Annulla"), this);
    // In a QDialog push buttons are autodefault unless told otherwise, and Enter in the list would
    // press one of them.
    btnOk->setAutoDefault(false);
    BtnChiudi->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(btnOk);
    pulsanti->addWidget(BtnChiudi);
    v->addWidget(GbStampante);
    v->addWidget(GbZone, 1);
    v->addWidget(gbOpzioni);
    v->addLayout(pulsanti);
    // The work is done while the dialog is still open; a false from Conferma keeps it open so that
    // an entry can be ticked.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Conferma())
            accept();
    });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 420);
}

// Defined here, where DocumentoTestoRicco is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete tc_.
frmStampaEsporta::~frmStampaEsporta() = default;

DocumentoTestoRicco& frmStampaEsporta::TC()
{
    return *tc_;
}

void frmStampaEsporta::avviso(const QString& testo)
{
    if (Avviso)
        Avviso(testo);
    else
        QMessageBox::warning(this, QStringLiteral("BRX4700"), testo);
}

// Codes 0 and 1 fill the list of entries, 2, 4, 6 and 8 leave just the printer choice, and 3, 5, 7
// and 9 set only the title of the save dialog. An unknown code is stored but changes no widget.
void frmStampaEsporta::Prepara(int azione)
{
    azione_ = azione;
    float s = 0, d = 0, a = 0, b = 0;
    ModuloB::ImpostaPaginaA4(*tc_, s, d, a, b, false);
    // With no default printer, or one missing from the list, findText gives -1 and the box shows
    // no choice; PrintDocument then passes an empty printer name.
    const auto stampanti = [this] {
        cboPrinter->clear();
        cboPrinter->addItems(QPrinterInfo::availablePrinterNames());
        cboPrinter->setCurrentIndex(cboPrinter->findText(QPrinterInfo::defaultPrinterName(), Qt::MatchExactly));
    };
    switch (azione) {
    case 0:
    case 1:
        setWindowTitle(azione == 0 ? QStringLiteral("Stampa") : QStringLiteral("Esporta"));
        GbZone->setTitle(azione == 0 ? QStringLiteral("Seleziona documenti da stampare")
                                     : QStringLiteral("Seleziona documenti da esportare"));
        // An export has no use for a printer, so the list of printers is not even read for code 1.
        GbStampante->setVisible(azione == 0);
        if (azione == 0)
            stampanti();
        gbOpzioni->setVisible(true);
        // Emptied first, otherwise a second call would list the entries twice.
        ListaZone->clear();
        for (const QString& voce : pannello_.ElencoVociZone()) {
            auto* elemento = new QListWidgetItem(voce, ListaZone);
            elemento->setFlags(elemento->flags() | Qt::ItemIsUserCheckable);
            elemento->setCheckState(Qt::Unchecked);
        }
        // One entry is ticked in advance so that OK has something to do at once. An empty list
        // leaves nothing ticked and Conferma refuses it.
        if (ListaZone->count() > 0)
            ListaZone->item(0)->setCheckState(Qt::Checked);
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        setWindowTitle(QStringLiteral("Stampa"));
        GbStampante->setVisible(true);
        stampanti();
        // With the options hidden their boxes stay as they were, unticked in a new dialog, so the
        // footer call for code 6 then adds nothing.
        GbZone->setVisible(false);
        gbOpzioni->setVisible(false);
        // The dialog was sized for the list that has just been hidden.
        adjustSize();
        break;
    case 3:
        titoloSalvataggio_ = QStringLiteral("Salva Risultati di calcolo");
        break;
    case 5:
        titoloSalvataggio_ = QStringLiteral("Salva Indicatori di prestazione energetica di impianto");
        break;
    case 7:
        titoloSalvataggio_ = QStringLiteral("Salva componenti");
        break;
    case 9:
        titoloSalvataggio_ = QStringLiteral("Salva elenco materiali");
        break;
    default:
        break;
    }
}

// Exports of a single document skip the dialog and go straight to the save question. The others
// run modally, and their work happens inside Conferma before exec returns.
void frmStampaEsporta::SetupFormPrintExport(int azione)
{
    Prepara(azione);
    if (azione == 3 || azione == 5 || azione == 7 || azione == 9) {
        // The shown document is written as it is: the writers only read it
        // (the model header, left out of Word and RTF files, is put back
        // after), so a copy of it, which takes as long as a layout of a long
        // report, would give the same file.
        EsportaDocumento(pannello_.TC_Origine(), NomeStampaAzione(azione));
        return;
    }
    exec();
}

// The result says whether the dialog may close, not whether the job succeeded: a failed print has
// already been reported by PrintDocument and still gives true. Just the missing tick in codes 0
// and 1 gives false.
bool frmStampaEsporta::Conferma()
{
    switch (azione_) {
    case 0:
    case 1: {
        bool spuntata = false;
        for (int i = 0; i < ListaZone->count(); ++i)
            spuntata = spuntata || ListaZone->item(i)->checkState() == Qt::Checked;
        if (!spuntata) {
            avviso(QStringLiteral("Selezionare almeno un documento."));
            return false;
        }
        stampaDocumenti(azione_ == 1);
        return true;
    }
    // The totals are built anew in tc_, so the shown document is neither read nor changed.
    case 2:
        frmStampa(progetto_).CreaAnteprimaTotali(3, true, true, true, true, *tc_);
        PrintDocument(*tc_, NomeStampaAzione(2));
        return true;
    // These two print the shown document itself, with no copy and no footer.
    case 4:
    case 8:
        PrintDocument(pannello_.TC_Origine(), NomeStampaAzione(azione_));
        return true;
    // The document is rebuilt in the panel's second work document, which keeps the optional footer
    // out of the shown text.
    case 6: {
        // Both kinds, as the shown components document.
        TextControl& a2 = pannello_.TC_appoggio_2();
        pannello_.Motore().CreaDocumentoComponenti(a2, true, true, false, false);
        AggiungiPiePagina(a2, ckNumeriPagina->isChecked(), ckNomeDocumento->isChecked(),
                          ckPercorsoDocumento->isChecked());
        PrintDocument(a2, NomeStampaAzione(6));
        return true;
    }
    default:
        return true;
    }
}

// Returns true when a ticked entry was met, even if its print or export then failed or was
// stopped.
bool frmStampaEsporta::stampaDocumenti(bool esporta)
{
    const QString documento = pannello_.GetNomeStampaCorrente();
    mStampePersonalizzate& motore = pannello_.Motore();
    // One copy and one footer serve all entries, because the loop refills the fields of the same
    // document. Inside the loop AggiungiPiePagina would insert another table at every pass.
    motore.CopiaDocumento(pannello_.TC_Origine(), *tc_, !esporta, false);
    AggiungiPiePagina(*tc_, ckNumeriPagina->isChecked(), ckNomeDocumento->isChecked(),
                      ckPercorsoDocumento->isChecked());
    // Several copies are exported into one folder: the first file is asked
    // for, the others take its folder and kind and the names of their
    // subjects; the user is asked again only where a file is already there.
    std::unique_ptr<AvanzamentoEsportazione> avanzamento;
    // Stays null when printing; the export calls accept a null pointer as "no progress window".
    if (esporta)
        avanzamento = std::make_unique<AvanzamentoEsportazione>(this, QStringLiteral("Esportazione in corso..."));
    // Path of the first file really written. It stays empty after a cancelled or failed save, so
    // the next ticked entry asks for the file again.
    QString primo;
    bool almenoUna = false;
    for (int i = 0; i < ListaZone->count(); ++i) {
        if (ListaZone->item(i)->checkState() != Qt::Checked)
            continue;
        almenoUna = true;
        // A stop between two entries drops the remaining ones; files already written stay.
        if (avanzamento && avanzamento->Annullata())
            break;
        // Cleared before each merge, so temporary files do not pile up from one entry to the next.
        pannello_.FileTemporanei().EliminaFile();
        // The merge gets a variable of its own, while job and file names read the list item again
        // and so do not depend on what the merge leaves in voce.
        QString voce = ListaZone->item(i)->text();
        motore.CompilaCampi(*tc_, true, voce, true);
        if (!esporta) {
            // Document "Relazione" and entry "Zona 1" give the job name "Relazione_Zona 1".
            PrintDocument(*tc_, documento + QLatin1Char('_') + ListaZone->item(i)->text());
            continue;
        }
        const QString nome = NomeCopiaDocumento(documento, ListaZone->item(i)->text());
        // ultimoFile_ is read right after a successful write, the one moment when it surely names
        // this entry's file.
        if (primo.isEmpty()) {
            if (esportaDocumento(*tc_, nome, QString(), avanzamento.get()))
                primo = ultimoFile_;
            continue;
        }
        // With a first file "/lavori/A.pdf" and nome "B" the path is "/lavori/B.pdf".
        const QString percorso =
            QDir(QFileInfo(primo).absolutePath()).filePath(nome + QLatin1Char('.') + QFileInfo(primo).suffix());
        // The result is ignored on purpose of the loop: a failed entry has been reported by scrivi
        // and the next ones still go on.
        esportaDocumento(*tc_, nome, percorso, avanzamento.get());
    }
    return almenoUna;
}

// The progress window lives for the whole call, the save question and any repeated question
// included.
bool frmStampaEsporta::EsportaDocumento(TextControl& tc, const QString& nomeDocumento)
{
    AvanzamentoEsportazione avanzamento(this, QStringLiteral("Esportazione in corso..."));
    return esportaDocumento(tc, nomeDocumento, QString(), &avanzamento);
}

// A path in scelto is used directly, and its suffix gives the format; an empty one leads to the
// save dialog. True means the file was written, false covers cancelling, stopping and failure
// alike.
bool frmStampaEsporta::esportaDocumento(TextControl& tc, const QString& nomeDocumento, const QString& scelto,
                                        AvanzamentoEsportazione* avanzamento)
{
    // If the user will not replace the file, control falls through to the save dialog for the same
    // document.
    if (!scelto.isEmpty()) {
        // A name already made: asked about only when a file is there.
        if (!QFileInfo::exists(scelto) || sostituire(scelto))
            return scrivi(tc, scelto, FormatoScelto(scelto, QString()), avanzamento);
    }
    const QString filtri = kFiltroDoc + QStringLiteral(";;") + kFiltroPdf + QStringLiteral(";;") + kFiltroRtf;
    QString cartella = CartellaEsportazione;
    if (cartella.isEmpty())
        cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Proposed without an extension, which is added below once the kind is known.
    const QString proposto = QDir(cartella).filePath(nomeDocumento);
    // PDF to begin with (Word files need the office suite), then the kind the
    // user chose last, also in later sessions.
    ImpostazioniUtente& impostazioni = progetto_.Contesto().Impostazioni();
    // A first run has no stored value, so the empty text fails all three comparisons and PDF is
    // taken.
    QString filtro = impostazioni.value(kChiaveFiltro).toString();
    if (filtro != kFiltroDoc && filtro != kFiltroPdf && filtro != kFiltroRtf)
        filtro = kFiltroPdf;
    QString percorso;
    // The hook receives filtro by reference and may change it, as the Qt dialog does through its
    // pointer.
    if (ChiediFile) {
        percorso = ChiediFile(titoloSalvataggio_, proposto, filtri, filtro);
    } else {
        // The replace question is ours: the file dialog must not ask it too.
        percorso = QFileDialog::getSaveFileName(this, titoloSalvataggio_, proposto, filtri, &filtro,
                                                QFileDialog::DontConfirmOverwrite);
    }
    // An empty path is a cancelled dialog: nothing is written, stored or reported.
    if (percorso.isEmpty())
        return false;
    const FormatoTesto formato = FormatoScelto(percorso, filtro);
    // The suffix has to be added before the existence test: "casa" may be free while "casa.pdf" is
    // already there. With the RTF filter "casa" becomes "casa.rtf".
    if (QFileInfo(percorso).suffix().isEmpty())
        percorso += EstensioneFormato(formato);
    // Stores the kind in use rather than the filter shown: "casa.rtf" typed under PDF stores RTF.
    // It is stored before writing, so a failed write keeps it too.
    impostazioni.setValue(kChiaveFiltro, formato == FormatoTesto::Pdf   ? kFiltroPdf
                                         : formato == FormatoTesto::Rtf ? kFiltroRtf
                                                                        : kFiltroDoc);

    // A refusal opens the save dialog again by a further call; cancelling there ends the chain
    // with false.
    if (QFileInfo::exists(percorso) && !sostituire(percorso))
        return esportaDocumento(tc, nomeDocumento, QString(), avanzamento);
    return scrivi(tc, percorso, formato, avanzamento);
}

// Anything but OK, closing the box included, counts as a refusal.
bool frmStampaEsporta::sostituire(const QString& percorso)
{
    const QString domanda = percorso + QStringLiteral(" esiste già. Sostituirlo?");
    return ConfermaSostituzione ? ConfermaSostituzione(domanda)
                                : QMessageBox::question(this, QStringLiteral("BRX4700"), domanda,
                                                        QMessageBox::Ok | QMessageBox::Cancel)
                                      == QMessageBox::Ok;
}

// Returns true only for a written file, and only then updates ultimoFile_ and the shared folder.
bool frmStampaEsporta::scrivi(TextControl& tc, const QString& percorso, FormatoTesto formato,
                              AvanzamentoEsportazione* avanzamento)
{
    if (avanzamento) {
        avanzamento->ImpostaTesto(QStringLiteral("Esportazione di \"%1\" in corso...")
                                      .arg(QFileInfo(percorso).fileName()));
        // The stop may have been pressed before this file began; the document and the disk are
        // still untouched here.
        if (avanzamento->Annullata()) {
            pannello_.Motore().Contesto().Messaggi().Messaggio(
                QStringLiteral("Esportazione di \"%1\" annullata: il file non è stato scritto.")
                    .arg(QDir::toNativeSeparators(percorso)),
                TipoMessaggio::Avviso);
            return false;
        }
    }
    // The model header does not travel in Word and RTF files.
    const QString intestazione = tc.Property(ProprietaIntestazioneModello);
    // The property is blanked on the document itself, which may be the one shown in the panel, not
    // on a copy.
    if (formato != FormatoTesto::Pdf)
        tc.SetProperty(ProprietaIntestazioneModello, QString());
    // Every format is written atomically: a failed or stopped write leaves
    // the old file as it was, and a new file gets the user's usual permissions.
    const bool ok = avanzamento ? tc.SalvaConAvanzamento(percorso, formato,
                                                         [avanzamento](int fatti, int totali) {
                                                             return avanzamento->Passo(fatti, totali);
                                                         })
                                : tc.Save(percorso, formato);
    // Put back before any of the returns below, so success, failure and stop all leave the
    // document with its header.
    tc.SetProperty(ProprietaIntestazioneModello, intestazione);
    // The next dialog opens where a file was last written: a folder that
    // refused the file (a system folder may even freeze the dialog) is not
    // offered again.
    if (ok) {
        ultimoFile_ = percorso;
        CartellaEsportazione = QFileInfo(percorso).absolutePath();
    }
    // Tells a stop from a real failure. If the stop came too late and the write succeeded, ok is
    // true and the file counts as exported.
    if (!ok && avanzamento && avanzamento->Annullata()) {
        // Stopped by the user: said in the pane, no error window.
        pannello_.Motore().Contesto().Messaggi().Messaggio(
            QStringLiteral("Esportazione di \"%1\" annullata: il file non è stato scritto.")
                .arg(QDir::toNativeSeparators(percorso)),
            TipoMessaggio::Avviso);
        return false;
    }
    // The pane gets the document's own error text when there is one, while the notice stays
    // general.
    if (!ok) {
        pannello_.Motore().Contesto().Messaggi().Messaggio(
            tc.UltimoErrore().isEmpty() ? QStringLiteral("Impossibile scrivere il file \"%1\".").arg(percorso)
                                        : tc.UltimoErrore(),
            TipoMessaggio::Errore);
        avviso(QStringLiteral("Impossibile scrivere il file"));
    }
    return ok;
}

// With no printer chosen the name passed on is empty. A failure is reported in the message pane
// and returned; nothing here tries again.
bool frmStampaEsporta::PrintDocument(TextControl& tc, const QString& nomeDocumento)
{
    // The chosen printer for this job only: the system's default stays as it is.
    const QString stampante = cboPrinter->currentIndex() >= 0 ? cboPrinter->currentText() : QString();
    // Every page of the printer's own layout: a count made at another
    // resolution could stop short of the last page.
    const bool ok = Stampa ? Stampa(tc, stampante) : tc.Print(stampante, 0, 0, 1);
    if (!ok)
        pannello_.Motore().Contesto().Messaggi().Messaggio(
            QStringLiteral("Stampa di \"%1\" non riuscita. %2").arg(nomeDocumento.trimmed(), tc.UltimoErrore()),
            TipoMessaggio::Errore);
    return ok;
}

// Builds a table of one row and two cells, name on the left and page number on the right, then
// removes the cell not asked for. The path counts only together with the name.
void frmStampaEsporta::AggiungiPiePagina(TextControl& tc, bool numeri, bool nome, bool percorso)
{
    // Leaves before the footer is switched on, so a document without options keeps the parts it
    // had.
    if (!numeri && !nome)
        return;
    const int larghezza = tc.PageWidth() - tc.PageMarginLeft() - tc.PageMarginRight();
    tc.SetHeaderFooterActive(Parte::PiePagina);
    tc.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
    // From here until the main part is selected again, caret, selection and table calls work on
    // the footer.
    tc.SetHeaderFooterSelect(Parte::PiePagina);
    tc.SetSelectionFontSize(10);
    // A footer may already hold a table at the caret; the new one goes after it, not inside it.
    // Cell starts count from 1 and the caret from 0: a last cell starting at 21 with 5 characters
    // gives 21 - 1 + 5 + 1 = 26, one place past its end.
    if (const int t = tc.TableAtCaret(); t != 0) {
        const int righe = tc.TableRowCount(t), colonne = tc.TableColumnCount(t);
        tc.SetSelectionStart(tc.TableCellStart(t, righe, colonne) - 1 + tc.TableCellLength(t, righe, colonne) + 1);
    }
    constexpr int id = 100;
    tc.TableInsert(1, 2, AllaPosizione, id);
    // Multiplied before dividing, as 88 / 100 alone would be 0 in integers. A width of 9638 gives
    // 8481 and 1156; the lost unit does not matter.
    tc.SetTableCellAttribute(id, 1, 1, AttributoCella::Larghezza, larghezza * 88 / 100);
    tc.SetTableCellAttribute(id, 1, 2, AttributoCella::Larghezza, larghezza * 12 / 100);
    if (nome) {
        tc.SetTableCellAttribute(id, 1, 0, AttributoCella::LineaSopra, 0);
        // Project "Casa" in folder "C:\Lavori" gives "Casa.xml", or "C:\Lavori\Casa.xml" with the
        // path.
        QString testo = progetto_.NomeProgetto + QStringLiteral(".xml");
        if (percorso)
            testo = QDir::toNativeSeparators(progetto_.CartellaProgetto) + QDir::separator() + testo;
        tc.SetTableCellText(id, 1, 1, testo);
        // Alignment applies to the paragraph at the caret, so the caret is first moved to the
        // cell.
        tc.SetSelectionStart(tc.TableCellStart(id, 1, 1) - 1);
        tc.SetParagraphAlignment(0);
    }
    if (numeri) {
        tc.SetTableCellAttribute(id, 1, 0, AttributoCella::LineaSopra, 0);
        tc.SetTableCellText(id, 1, 2, QStringLiteral("Pagina "));
        // The start is read now because the text put in the first cell has shifted the second one.
        // The caret lands after the 7 characters of "Pagina ", where the field belongs.
        tc.SetSelectionStart(tc.TableCellStart(id, 1, 2) - 1 + tc.TableCellLength(id, 1, 2));
        tc.InsertField(QStringLiteral("1"));
        // The "1" is just the field's first text; the kind set here makes it the page number.
        tc.SetFieldKind(TipoCampo::NumeroPagina);
        tc.SetCurrentFieldId(0);
        tc.SetSelectionStart(tc.TableCellStart(id, 1, 2) - 1);
        tc.SetParagraphAlignment(1);
    }
    // The early return rules out both options being off, so at most one column goes. Once the
    // first is deleted the number cell becomes column 1, hence the full width is set on cell 1, 1
    // in both branches.
    if (!nome) {
        tc.SetSelectionStart(tc.TableCellStart(id, 1, 1) - 1);
        tc.DeleteTableColumns();
        tc.SetTableCellAttribute(id, 1, 1, AttributoCella::Larghezza, larghezza);
    } else if (!numeri) {
        tc.SetSelectionStart(tc.TableCellStart(id, 1, 2) - 1);
        tc.DeleteTableColumns();
        tc.SetTableCellAttribute(id, 1, 1, AttributoCella::Larghezza, larghezza);
    }
    // The main part is selected again last: the merges and edits that follow must not land in the
    // footer.
    tc.SetSelectionLength(0);
    tc.SetHeaderFooterSelect(Parte::Principale);
    tc.SetHeaderFooterActive(Parte::ModificaPrincipale);
}

} // namespace brx::report
