/*
 * Builds the options dialog: a list on the left picks one of the pages stacked on the right. The
 * constructor creates the pages first, which also creates the edit fields, and then fills those
 * fields from the application context, the options document and the settings. Edits stay in the
 * widgets until cmdOK_Click copies them back, saves the options archive and emits the outcome;
 * cancelling drops them. The print and resources pages hold no values: their buttons only pass the
 * click on.
 */
#include "shell/ui/frm_opzioni.h"

#include "certificates/dati_sicee.h"
#include "input/ui/icone_stile.h"

#include "app/contesto_applicazione.h"
#include "input/ui/combo_scelta.h"
#include "app/liste_ponti_termici_impianti.h"
#include "shell/opzioni_utente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The header of a page: a sky-blue to white band with the page's icon and title.
class BandaIntestazione : public QWidget
{
public:
    // The fixed height leaves the rest of the page to the content widget that CreaPagina puts
    // below the band.
    BandaIntestazione(const QString& titolo, const QIcon& icona, QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(64);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(18, 8, 8, 8);
        auto* immagine = new QLabel(this);
        immagine->setPixmap(icona.pixmap(32, 32));
        h->addWidget(immagine);
        auto* etichetta = new QLabel(titolo, this);
        etichetta->setObjectName(QStringLiteral("titoloPagina"));
        QFont font = etichetta->font();
        font.setPointSize(10);
        etichetta->setFont(font);
        h->addWidget(etichetta, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        QLinearGradient sfumatura(0, 1, 0, height());
        sfumatura.setColorAt(0, QColor(165, 222, 254));
        sfumatura.setColorAt(1, Qt::white);
        // Leaves one pixel free on the left and at the top and three on the right, so the frame
        // around the page stays visible. A band of 640 by 64 is filled from (1, 1) over 636 by 63
        // pixels.
        pittore.fillRect(rect().adjusted(1, 1, -3, 0), sfumatura);
    }
};

// The bands share one object name, so a lookup by that name matches several labels and does not
// single out a group.
QLabel* BandaGruppo(const QString& testo, QWidget* parent)
{
    auto* banda = new QLabel(testo, parent);
    banda->setObjectName(QStringLiteral("bandaGruppo"));
    return banda;
}

// The object name matches the member's name at the calls here. It goes through Latin-1, so keep to
// plain ASCII names.
QLineEdit* Campo(QWidget* parent, const char* nome)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QString::fromLatin1(nome));
    return campo;
}

// The multi-line variant for longer statements; being a QPlainTextEdit, it is read with
// toPlainText and can return line breaks.
QPlainTextEdit* CampoAlto(QWidget* parent, const char* nome)
{
    auto* campo = new QPlainTextEdit(parent);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setFixedHeight(40);
    return campo;
}

} // namespace

// The order matters: the page builders assign the field pointers, so nothing may be loaded into a
// field before the pages have been added to the stack.
frmOpzioni::frmOpzioni(ContestoApplicazione& contesto, QWidget* parent)
    : QDialog(parent)
    , contesto_(contesto)
{
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(QStringLiteral("Opzioni di BRX 4700"));
    setWindowIcon(QIcon());
    setMinimumSize(800, 600);
    resize(800, 600);
    // Closing only hides the dialog, so its fields can still be read afterwards and whoever
    // created it decides when it is destroyed.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* v = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    tp = new QListWidget(this);
    tp->setObjectName(QStringLiteral("tp"));
    tp->setFixedWidth(160);
    // The entries must stay in the order in which the pages are added to the stack below: row 0,
    // "Salvataggio", shows stack index 0, and row 4, "Calcolo", shows index 4.
    for (const char* voce : {"Salvataggio", "Stampe", "Professionisti", "Risorse", "Calcolo"})
        tp->addItem(QString::fromLatin1(voce));
    corpo->addWidget(tp);
    pagine_ = new QStackedWidget(this);
    pagine_->addWidget(PaginaSalvataggio());
    pagine_->addWidget(PaginaStampe());
    pagine_->addWidget(PaginaProfessionisti());
    pagine_->addWidget(PaginaRisorse());
    pagine_->addWidget(PaginaCalcolo());
    corpo->addWidget(pagine_, 1);
    v->addLayout(corpo, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    ok->setFixedWidth(73);
    annulla->setFixedWidth(73);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    v->addLayout(pulsanti);
    // The lambda drops the returned bool; listeners learn the outcome from OpzioniSalvate.
    connect(ok, &QPushButton::clicked, this, [this]() { cmdOK_Click(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // List rows count from 0 and page positions from 1. With no current row the list reports -1,
    // which becomes position 0 and is refused by MostraPagina.
    connect(tp, &QListWidget::currentRowChanged, this, [this](int riga) { MostraPagina(riga + 1); });

    // The designer fields only from an existing file, whatever the document holds.
    if (QFileInfo(contesto_.PercorsoArchivio(ArchivioUtente::Opzioni)).isFile())
        ImpostaDatiProgettista(mOpzioni::LeggiDatiProgettista(contesto_.DocOpzioni));
    // Read from the document even when no options file exists, unlike the designer fields just
    // above.
    chkAllineamento->setChecked(mOpzioni::NonEseguireAllineamento(contesto_.DocOpzioni));
    // The producer's data live in the application settings and not in the options document, so
    // they are loaded here and written back in cmdOK_Click on their own.
    const mPiemonte::DatiProduttoreSicee produttore = mPiemonte::LeggiDatiProduttore(contesto_.Impostazioni());
    txtSiceeEmail->setText(produttore.Email);
    txtSiceeRispondenza->setPlainText(produttore.RispondenzaUNITS11300);
    txtPercorsoProgettiDefault->setText(contesto_.CartellaProgetti);
    txtPercorsoTabelleDefault->setText(contesto_.CartellaTabelleUtente);
    tp->setCurrentRow(0);
    MostraPagina(1);

    // An empty result means that the user cancelled, and both browse methods leave their field
    // alone in that case. They call the chooser only through this function object, so a
    // replacement has to keep that convention.
    SceltaCartella = [this](const QString& titolo, const QString& cartella) {
        return QFileDialog::getExistingDirectory(this, titolo, cartella);
    };
}

// Gives back two widgets: the returned page, which goes into the stack, and through contenuto the
// empty area under the band. That area has no layout yet; each page builder must install its own.
QWidget* frmOpzioni::CreaPagina(const QString& titolo, const QIcon& icona, QWidget*& contenuto)
{
    auto* pagina = new QFrame(this);
    pagina->setObjectName(QStringLiteral("paginaOpzioni"));
    pagina->setFrameShape(QFrame::Box);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new BandaIntestazione(titolo, icona, pagina));
    contenuto = new QWidget(pagina);
    v->addWidget(contenuto, 1);
    return pagina;
}

QWidget* frmOpzioni::PaginaSalvataggio()
{
    QWidget* contenuto = nullptr;
    QWidget* pagina = CreaPagina(QStringLiteral("Personalizzazione delle impostazioni di salvataggio."),
                                 mIconeStile::Standard(style(), QStyle::SP_DialogSaveButton), contenuto);
    auto* v = new QVBoxLayout(contenuto);
    v->setContentsMargins(16, 8, 16, 8);
    // campo is a reference to the member pointer, so the call itself sets
    // txtPercorsoProgettiDefault or txtPercorsoTabelleDefault. The constructor can write to them
    // only after this page has been built.
    auto gruppo = [&](const QString& banda, QLineEdit*& campo, const char* nome, void (frmOpzioni::*sfoglia)()) {
        auto* box = new QGroupBox(contenuto);
        auto* g = new QVBoxLayout(box);
        g->setContentsMargins(1, 1, 1, 8);
        g->addWidget(BandaGruppo(banda, box));
        auto* riga = new QHBoxLayout;
        riga->setContentsMargins(8, 10, 8, 0);
        riga->addWidget(new QLabel(QStringLiteral("Percorso predefinito"), box));
        campo = Campo(box, nome);
        riga->addWidget(campo, 1);
        auto* pulsante = new QPushButton(QStringLiteral("Sfoglia ..."), box);
        connect(pulsante, &QPushButton::clicked, this, sfoglia);
        riga->addWidget(pulsante);
        g->addLayout(riga);
        v->addWidget(box);
    };
    gruppo(QStringLiteral("Salvataggio progetti"), txtPercorsoProgettiDefault, "txtPercorsoProgettiDefault",
           &frmOpzioni::cmdSfogliaPercorsoProgettiDefault_Click);
    gruppo(QStringLiteral("Salvataggio dati utente"), txtPercorsoTabelleDefault, "txtPercorsoTabelleDefault",
           &frmOpzioni::cmdSfogliaPercorsoTabelleDefault_Click);
    v->addStretch(1);
    return pagina;
}

// The click is connected directly to the member passed in, so a block keeps no state and its
// effect does not wait for OK. That member takes no arguments, and the button's checked flag is
// dropped.
QWidget* frmOpzioni::Blocco(const QString& titolo, const QString& descrizione, const QString& pulsante,
                            void (frmOpzioni::*segnale)())
{
    auto* blocco = new QWidget(this);
    auto* v = new QVBoxLayout(blocco);
    v->setContentsMargins(0, 8, 0, 0);
    auto* riga = new QHBoxLayout;
    auto* intestazione = new QLabel(titolo, blocco);
    QFont font = intestazione->font();
    font.setBold(true);
    font.setPointSize(11);
    intestazione->setFont(font);
    riga->addWidget(intestazione, 1);
    auto* bottone = new QPushButton(pulsante, blocco);
    connect(bottone, &QPushButton::clicked, this, segnale);
    riga->addWidget(bottone);
    v->addLayout(riga);
    auto* box = new QGroupBox(blocco);
    auto* b = new QVBoxLayout(box);
    auto* testo = new QLabel(descrizione, box);
    testo->setWordWrap(true);
    b->addWidget(testo);
    v->addWidget(box);
    return blocco;
}

// Nothing on this page is read by cmdOK_Click; both blocks act at the moment of the click.
QWidget* frmOpzioni::PaginaStampe()
{
    QWidget* contenuto = nullptr;
    QWidget* pagina = CreaPagina(QStringLiteral("Personalizzazione delle opzioni di stampa."),
                                 mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView), contenuto);
    auto* v = new QVBoxLayout(contenuto);
    v->setContentsMargins(16, 8, 16, 8);
    v->addWidget(Blocco(QStringLiteral("Modelli"),
                        QStringLiteral("Creazione, modifica, cancellazione dei modelli di stampa."),
                        QStringLiteral("Modelli"), &frmOpzioni::RichiestaModelli));
    v->addWidget(Blocco(QStringLiteral("Stampante"), QStringLiteral("Imposta stampante."),
                        QStringLiteral("Imposta stampante"), &frmOpzioni::RichiestaStampante));
    v->addStretch(1);
    return pagina;
}

QWidget* frmOpzioni::PaginaProfessionisti()
{
    QWidget* contenuto = nullptr;
    QWidget* pagina = CreaPagina(QStringLiteral("Tecnico abilitato e Soggetto certificatore."),
                                 mIconeStile::Standard(style(), QStyle::SP_DirHomeIcon), contenuto);
    auto* esterno = new QVBoxLayout(contenuto);
    esterno->setContentsMargins(14, 8, 14, 8);
    auto* vp = new QScrollArea(contenuto);
    vp->setObjectName(QStringLiteral("vp"));
    // The inner widget follows the width of the viewport down to its minimum of 450 pixels. In a
    // viewport of 600 it is 600 wide; in one of 400 it stays at 450 and scrolls sideways.
    vp->setWidgetResizable(true);
    esterno->addWidget(vp);
    auto* interno = new QWidget(vp);
    interno->setMinimumWidth(450); // the frames stop narrowing; a scroll bar appears instead
    auto* v = new QVBoxLayout(interno);

    // Returns the frame and the form inside it, because a group needs both: the frame is the
    // parent of the fields, the form takes their labelled rows. The frame is already in the page's
    // layout on return, so groups appear in the order of the calls.
    auto cornice = [&](const QString& banda) {
        auto* frame = new QFrame(interno);
        frame->setFrameShape(QFrame::Box);
        auto* f = new QVBoxLayout(frame);
        f->setContentsMargins(1, 1, 1, 8);
        f->addWidget(BandaGruppo(banda, frame));
        auto* modulo = new QFormLayout;
        modulo->setContentsMargins(8, 8, 8, 0);
        // Makes the fields take the spare width even under a style that would keep them at their
        // size hint.
        modulo->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        f->addLayout(modulo);
        v->addWidget(frame);
        return std::make_pair(frame, modulo);
    };
    auto [frameTecnico, tecnico] =
        cornice(QStringLiteral(" Tecnico abilitato (Attestato Qualificazione Energetica)"));
    frameTecnico->setObjectName(QStringLiteral("FrameTecnico"));
    txtAQENome = Campo(frameTecnico, "txtAQENome");
    TxtAQEIndirizzo = Campo(frameTecnico, "TxtAQEIndirizzo");
    txtAQETelefono = Campo(frameTecnico, "txtAQETelefono");
    txtAQETitolo = Campo(frameTecnico, "txtAQETitolo");
    txtAQEOrdine = Campo(frameTecnico, "txtAQEOrdine");
    txtAQERuolo = Campo(frameTecnico, "txtAQERuolo");
    tecnico->addRow(QStringLiteral("Nome e Cognome/Denominazione"), txtAQENome);
    tecnico->addRow(QStringLiteral("Indirizzo"), TxtAQEIndirizzo);
    tecnico->addRow(QStringLiteral("Telefono/e-mail"), txtAQETelefono);
    tecnico->addRow(QStringLiteral("Titolo"), txtAQETitolo);
    tecnico->addRow(QStringLiteral("Ordine/Iscrizione"), txtAQEOrdine);
    tecnico->addRow(QStringLiteral("Ruolo rispetto all'edificio"), txtAQERuolo);

    auto [frameSoggetto, soggetto] =
        cornice(QStringLiteral(" Soggetto certificatore (Attestato Certificazione Energetica)"));
    frameSoggetto->setObjectName(QStringLiteral("FrameSoggetto"));
    cboACECertificatore = ComboScelta::LargaComeLeVoci(frameSoggetto);
    cboACECertificatore->setObjectName(QStringLiteral("cboACECertificatore"));
    cboACECertificatore->addItems(mArrayCombo1::ListaTipiSoggettoCertificatore());
    // Filling an empty combo box selects its first entry. The reset keeps "no choice" distinct
    // from the first type of certifier, and DatiProgettista then reports -1.
    cboACECertificatore->setCurrentIndex(-1);
    txtACENOme = Campo(frameSoggetto, "txtACENOme");
    txtACEIndirizzo = Campo(frameSoggetto, "txtACEIndirizzo");
    txtACETelefono = Campo(frameSoggetto, "txtACETelefono");
    txtACETitolo = Campo(frameSoggetto, "txtACETitolo");
    txtACEOrdine = Campo(frameSoggetto, "txtACEOrdine");
    txtACEDichiarazione = CampoAlto(frameSoggetto, "txtACEDichiarazione");
    txtACEInfo = CampoAlto(frameSoggetto, "txtACEInfo");
    soggetto->addRow(QStringLiteral("Soggetto certificatore"), cboACECertificatore);
    soggetto->addRow(QStringLiteral("Nome e Cognome/Denominazione"), txtACENOme);
    soggetto->addRow(QStringLiteral("Indirizzo"), txtACEIndirizzo);
    soggetto->addRow(QStringLiteral("Telefono/e-mail"), txtACETelefono);
    soggetto->addRow(QStringLiteral("Titolo"), txtACETitolo);
    soggetto->addRow(QStringLiteral("Ordine/Iscrizione"), txtACEOrdine);
    soggetto->addRow(QStringLiteral("Dichiarazione di indipendenza"), txtACEDichiarazione);
    soggetto->addRow(QStringLiteral("Informazioni aggiuntive"), txtACEInfo);

    // The two data of the software's maker that every SICEE file carries.
    auto [frameSicee, sicee] = cornice(QStringLiteral(" Esportazione SICEE (Regione Piemonte)"));
    frameSicee->setObjectName(QStringLiteral("FrameSicee"));
    // These two fields are not part of PaginaDatiProgettista; a change to their handling belongs
    // in the constructor and in cmdOK_Click.
    txtSiceeEmail = Campo(frameSicee, "txtSiceeEmail");
    txtSiceeRispondenza = CampoAlto(frameSicee, "txtSiceeRispondenza");
    sicee->addRow(QStringLiteral("E-mail del produttore del software"), txtSiceeEmail);
    sicee->addRow(QStringLiteral("Rispondenza alla UNI/TS 11300"), txtSiceeRispondenza);
    v->addStretch(1);
    // The scroll area takes ownership of the inner widget here. Its layout is already in place,
    // which QScrollArea needs to size the content properly.
    vp->setWidget(interno);
    return pagina;
}

QWidget* frmOpzioni::PaginaRisorse()
{
    QWidget* contenuto = nullptr;
    QWidget* pagina = CreaPagina(QStringLiteral("Aggiornamenti e contatti per il software Brenso BRX4700."),
                                 mIconeStile::Standard(style(), QStyle::SP_BrowserReload), contenuto);
    auto* v = new QVBoxLayout(contenuto);
    v->setContentsMargins(16, 8, 16, 8);
    v->addWidget(Blocco(QStringLiteral("Aggiornamenti"),
                        QStringLiteral("Verifica la disponibilità di un aggiornamento per Brenso BRX4700."),
                        QStringLiteral("Controlla aggiornamenti"), &frmOpzioni::RichiestaVerificaAggiornamenti));
    v->addWidget(Blocco(QStringLiteral("Contattaci"),
                        QStringLiteral("Per richiedere informazioni e assistenza sul prodotto Brenso BRX4700."),
                        QStringLiteral("Contattaci"), &frmOpzioni::RichiestaContatti));
    v->addStretch(1);
    return pagina;
}

// The option is worded as a negative: a checked box means that the alignment is skipped. The same
// sense holds when it is loaded through NonEseguireAllineamento and when it is handed to
// ApplicaOpzioni.
QWidget* frmOpzioni::PaginaCalcolo()
{
    QWidget* contenuto = nullptr;
    QWidget* pagina = CreaPagina(QStringLiteral("Opzioni di calcolo."),
                                 mIconeStile::Standard(style(), QStyle::SP_ComputerIcon), contenuto);
    auto* v = new QVBoxLayout(contenuto);
    v->setContentsMargins(16, 8, 16, 8);
    auto* box = new QGroupBox(contenuto);
    box->setObjectName(QStringLiteral("GBoxCalc"));
    auto* b = new QVBoxLayout(box);
    chkAllineamento = new QCheckBox(
        QStringLiteral("Non eseguire l'allineamento dei dati durante la funzione \"Controllo/Calcolo\""), box);
    chkAllineamento->setObjectName(QStringLiteral("chkAllineamento"));
    b->addWidget(chkAllineamento);
    v->addWidget(box);
    v->addStretch(1);
    return pagina;
}

// Accepts positions from 1 to the number of pages and ignores others. It serves both directions: a
// click in the list arrives here with the row already set, while a direct call has to move the
// list as well. MostraPagina(3) shows stack index 2 and selects row 2, "Professionisti".
void frmOpzioni::MostraPagina(int posizione)
{
    if (posizione < 1 || posizione > pagine_->count())
        return;
    pagine_->setCurrentIndex(posizione - 1);
    if (tp->currentRow() != posizione - 1) {
        // Without the blocker the row change would emit currentRowChanged and enter this method a
        // second time for the same page.
        const QSignalBlocker blocco(tp);
        tp->setCurrentRow(posizione - 1);
    }
}

// The inverse of MostraPagina: stack index 3, "Risorse", is reported as 4.
int frmOpzioni::PaginaCorrente() const
{
    return pagine_->currentIndex() + 1;
}

// Collects what the widgets show now, saved or not. The texts are taken as typed, without
// trimming, and the certifier is an index into the combo box, -1 when none is chosen.
PaginaDatiProgettista frmOpzioni::DatiProgettista() const
{
    PaginaDatiProgettista d;
    d.ACECertificatore = cboACECertificatore->currentIndex();
    d.ACENome = txtACENOme->text();
    d.ACEIndirizzo = txtACEIndirizzo->text();
    d.ACETelefono = txtACETelefono->text();
    d.ACETitolo = txtACETitolo->text();
    d.ACEOrdine = txtACEOrdine->text();
    d.ACEDichiarazione = txtACEDichiarazione->toPlainText();
    d.ACEInfo = txtACEInfo->toPlainText();
    d.AQENome = txtAQENome->text();
    d.AQEIndirizzo = TxtAQEIndirizzo->text();
    d.AQETelefono = txtAQETelefono->text();
    d.AQETitolo = txtAQETitolo->text();
    d.AQEOrdine = txtAQEOrdine->text();
    d.AQERuolo = txtAQERuolo->text();
    return d;
}

// The counterpart of DatiProgettista; a field added to the structure has to be handled in both.
void frmOpzioni::ImpostaDatiProgettista(const PaginaDatiProgettista& d)
{
    // A stored index is used only if the list has such an entry. With four entries 0 to 3 pass,
    // while 4 or -2 becomes -1, no choice; DatiProgettista would then return that -1 and not the
    // stored number.
    cboACECertificatore->setCurrentIndex(d.ACECertificatore >= 0 && d.ACECertificatore < cboACECertificatore->count()
                                             ? d.ACECertificatore
                                             : -1);
    txtACENOme->setText(d.ACENome);
    txtACEIndirizzo->setText(d.ACEIndirizzo);
    txtACETelefono->setText(d.ACETelefono);
    txtACETitolo->setText(d.ACETitolo);
    txtACEOrdine->setText(d.ACEOrdine);
    txtACEDichiarazione->setPlainText(d.ACEDichiarazione);
    txtACEInfo->setPlainText(d.ACEInfo);
    txtAQENome->setText(d.AQENome);
    TxtAQEIndirizzo->setText(d.AQEIndirizzo);
    txtAQETelefono->setText(d.AQETelefono);
    txtAQETitolo->setText(d.AQETitolo);
    txtAQEOrdine->setText(d.AQEOrdine);
    txtAQERuolo->setText(d.AQERuolo);
}

// Copies the fields into the context, then saves. The dialog is accepted even when the archive
// could not be written; the result is passed on both by the signal and by the return value.
bool frmOpzioni::cmdOK_Click()
{
    // An emptied folder field keeps the folder in force: an empty folder
    // would put the user's files in whatever the current folder is.
    if (!txtPercorsoProgettiDefault->text().trimmed().isEmpty())
        contesto_.CartellaProgetti = txtPercorsoProgettiDefault->text();
    // The trim serves the test alone: a field of blanks counts as empty, but an accepted path is
    // stored as typed.
    if (!txtPercorsoTabelleDefault->text().trimmed().isEmpty())
        contesto_.CartellaTabelleUtente = txtPercorsoTabelleDefault->text();
    // Has to be asked before the save below, because ApplicaOpzioni needs to know whether the file
    // was there beforehand.
    const bool esistente = QFileInfo(contesto_.PercorsoArchivio(ArchivioUtente::Opzioni)).isFile();
    mOpzioni::ApplicaOpzioni(contesto_.DocOpzioni, DatiProgettista(), chkAllineamento->isChecked(), esistente);
    const bool scritto = contesto_.SalvaArchivioUtente(ArchivioUtente::Opzioni);
    // Written whatever the outcome of the archive save, and trimmed, so a field of blanks is
    // stored as an empty string.
    mPiemonte::ScriviDatiProduttore(contesto_.Impostazioni(),
                                    {txtSiceeEmail->text().trimmed(), txtSiceeRispondenza->toPlainText().trimmed()});
    // Emitted before accept, so directly connected listeners run while the dialog is still open
    // and the context already holds the new values.
    emit OpzioniSalvate(scritto);
    accept();
    return scritto;
}

// The chooser opens at the folder in force in the context, not at a path typed in the field but
// not yet confirmed. The choice goes into the field only and takes effect with OK.
void frmOpzioni::cmdSfogliaPercorsoProgettiDefault_Click()
{
    const QString scelta = SceltaCartella(QStringLiteral("Modifica posizione"), contesto_.CartellaProgetti);
    if (!scelta.isEmpty())
        txtPercorsoProgettiDefault->setText(scelta);
    // Brings the options window back to the front once the folder chooser has closed, also after a
    // cancel.
    raise();
    activateWindow();
}

// Works as the projects' browse method does, on the user data folder and its own field.
void frmOpzioni::cmdSfogliaPercorsoTabelleDefault_Click()
{
    const QString scelta = SceltaCartella(QStringLiteral("Modifica posizione"), contesto_.CartellaTabelleUtente);
    if (!scelta.isEmpty())
        txtPercorsoTabelleDefault->setText(scelta);
    raise();
    activateWindow();
}
