/*
 * Runs the edit cycle of one certificate subject: its stored element is read into the fields,
 * edits raise a flag, and saving writes the fields back. The derived page supplies the field work
 * through AzzeraCampi, LeggiCampi and ScriviCampi, and must call CompletaPaginaAttestato once its
 * fields exist, because edit tracking is connected to the widgets found at that moment. Three
 * flags steer the cycle: caricando_ mutes change signals while the program fills fields,
 * modificata_ marks unsaved edits, and marcato_ tells whether the subject may be edited. The copy
 * panel works on the stored document and ends by reloading the subject.
 */
#include "input/ui/attestati/pagina_attestato.h"

#include "app/contesto_applicazione.h"
#include "document/galleria_attestati.h"
#include "document/sezioni/elaborati_attestati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/sezione_comprimibile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This subject name selects the building, which is read and written as an "Impianto" element with
// an empty name; any other name is treated as a "Zona".
const QString kEdificio = QStringLiteral("Edificio");

} // namespace

PaginaAttestato::PaginaAttestato(ContestoApplicazione& contesto, QString& attestatoCorrente, QWidget* parent)
    : PaginaInput(contesto, parent), attestatoCorrente_(attestatoCorrente)
{
    SchedaRibbon = 4;
    GruppoSpazioLavoro = 4;
    IndicePagina = 0;

    PBCopia = new QPushButton(QStringLiteral("&Copia da..."), crnPulsanti());
    PBCopia->setObjectName(QStringLiteral("PBCopia"));
    PBAzzera = new QPushButton(QStringLiteral("Azze&ra campi"), crnPulsanti());
    PBAzzera->setObjectName(QStringLiteral("PBAzzera"));
    if (auto* l = qobject_cast<QHBoxLayout*>(crnPulsanti()->layout())) {
        // Both insertions use position 0, so the second one lands in front: the row reads PBCopia,
        // PBAzzera, then what the bar already held.
        l->insertWidget(0, PBAzzera);
        l->insertWidget(0, PBCopia);
    }
    for (QPushButton* b : {PBCopia, PBAzzera})
        b->setAutoDefault(false);
    connect(PBCopia, &QPushButton::clicked, this, &PaginaAttestato::btnCopia_Click);
    connect(PBAzzera, &QPushButton::clicked, this, &PaginaAttestato::btnAzzera_Click);
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] {
        if (ConvalidaSalvataggio())
            btnSalva_Click();
    });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &PaginaAttestato::btnRipristina_Click);

    // The panel floats over the page, hidden until used.
    crnCopiaDa = new QFrame(this);
    crnCopiaDa->setObjectName(QStringLiteral("crnCopiaDa"));
    crnCopiaDa->setFrameShape(QFrame::Box);
    crnCopiaDa->setAutoFillBackground(true);
    crnCopiaDa->setFixedSize(320, 260);
    auto* lp = new QVBoxLayout(crnCopiaDa);
    lp->setContentsMargins(0, 0, 0, 8);
    lblCopiaDa = new QLabel(QStringLiteral("Copia da"), crnCopiaDa);
    lblCopiaDa->setObjectName(QStringLiteral("lblCopiaDa"));
    ImpostaIntestazioneGruppo(lblCopiaDa);
    lp->addWidget(lblCopiaDa);
    LBoxCopiaZone = new QListWidget(crnCopiaDa);
    LBoxCopiaZone->setObjectName(QStringLiteral("LBoxCopiaZone"));
    auto* contenitoreLista = new QHBoxLayout;
    contenitoreLista->setContentsMargins(8, 0, 8, 0);
    contenitoreLista->addWidget(LBoxCopiaZone);
    lp->addLayout(contenitoreLista, 1);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(8, 0, 8, 0);
    riga->addStretch(1);
    PBOk = new QPushButton(QStringLiteral("OK"), crnCopiaDa);
    PBOk->setObjectName(QStringLiteral("PBOk"));
    PBAnnulla = new QPushButton(QStringLiteral("Annulla"), crnCopiaDa);
    PBAnnulla->setObjectName(QStringLiteral("PBAnnulla"));
    riga->addWidget(PBOk);
    riga->addWidget(PBAnnulla);
    lp->addLayout(riga);
    crnCopiaDa->hide();
    connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Click(); });
    connect(PBAnnulla, &QPushButton::clicked, this, &PaginaAttestato::NascondiCopiaDa);
    connect(LBoxCopiaZone, &QListWidget::itemDoubleClicked, this, [this] { PBOk_Click(); });
}

PaginaAttestato::~PaginaAttestato() = default;

void PaginaAttestato::CompletaPaginaAttestato()
{
    QWidget* area = AreaDati();
    // textEdited, clicked and activated do not fire for setText, setChecked or setCurrentIndex, so
    // these connections need no caricando_ test. textChanged and itemChanged fire for program
    // changes too and use the guarded handler below.
    const auto segna = [this] { modificata_ = true; };
    for (QLineEdit* t : area->findChildren<QLineEdit*>())
        connect(t, &QLineEdit::textEdited, this, segna);
    // Filled by the program while a subject is shown: not an edit.
    const auto segnaSeUtente = [this] {
        if (!caricando_)
            modificata_ = true;
    };
    for (QPlainTextEdit* t : area->findChildren<QPlainTextEdit*>())
        connect(t, &QPlainTextEdit::textChanged, this, segnaSeUtente);
    for (QCheckBox* k : area->findChildren<QCheckBox*>())
        connect(k, &QCheckBox::clicked, this, segna);
    for (QComboBox* c : area->findChildren<QComboBox*>())
        connect(c, qOverload<int>(&QComboBox::activated), this, segna);
    for (QTableWidget* t : area->findChildren<QTableWidget*>())
        connect(t, &QTableWidget::itemChanged, this, segnaSeUtente);
    // The subject's edits are the page's record: every command that reads or
    // writes the project stores them first through OK's own checks, and
    // stops on the field they refuse.
    RecordModificato = [this] { return modificata_ && marcato_; };
    ConfermaRecord = [this] { return ConvalidaSalvataggio() && btnSalva_Click(); };
    CompletaCostruzione();
    // The page starts empty and disabled; GalleryClickAttestati enables it when it shows a marked
    // subject.
    caricando_ = true;
    AzzeraCampi();
    caricando_ = false;
    AbilitaComandi(false);
}

void PaginaAttestato::AbilitaComandi(bool attiva)
{
    AreaDati()->setEnabled(attiva);
    for (QPushButton* b : {PBAzzera, PBCopia, crnPulsanti()->btnSalva, crnPulsanti()->btnRipristina})
        b->setEnabled(attiva);
}

// Clears the fields before reading, so a subject without a stored element shows empty ones and
// nothing of the previous subject remains. Pending edits are not stored here, and modificata_ is
// reset: a caller that wants them kept must store them first. attestatoCorrente_ is not changed
// either, yet saving uses it, so the owner of that string must keep it equal to the subject shown.
void PaginaAttestato::GalleryClickAttestati(const QString& soggetto, bool marcato)
{
    const bool edificio = soggetto == kEdificio;
    // The building counts as marked whatever the argument says.
    marcato_ = edificio || marcato;
    caricando_ = true;
    AzzeraCampi();
    const XmlNode doc = Contesto().DocAttestati;
    if (mAttestati::ElementoSoggetto(doc, soggetto))
        LeggiCampi(doc, edificio ? QStringLiteral("Impianto") : QStringLiteral("Zona"), edificio ? QString() : soggetto);
    caricando_ = false;
    modificata_ = false;
    if (!marcato_)
        ScorriInCima();
    // Runs after caricando_ has dropped, so a change that an override makes to a notes field or a
    // table of the data area counts as a user edit.
    SoggettoMostrato();
    AbilitaComandi(marcato_);
}

// Does not run the checks itself: the callers in this class go through ConvalidaSalvataggio first.
// modificata_ drops only after SalvaAttestato reports success, so after a failure the edits are
// still pending.
bool PaginaAttestato::btnSalva_Click()
{
    if (attestatoCorrente_.isEmpty())
        return false;
    const bool edificio = attestatoCorrente_ == kEdificio;
    const QString tipo = edificio ? QStringLiteral("Impianto") : QStringLiteral("Zona");
    const QString nome = edificio ? QString() : attestatoCorrente_;
    const bool salvato = SystemInfo::SalvaAttestato(
        Contesto().DocAttestati, attestatoCorrente_, [this, tipo, nome](const XmlNode& elemento, QString*) {
            // The writer makes its own element: written apart, its children moved over.
            const XmlNode bozza = XmlNode::NuovoDocumento(QStringLiteral("Attestati"));
            ScriviCampi(bozza, tipo, nome);
            const XmlNode scritto = bozza.SearchForTag(XmlNode(), tipo);
            for (XmlNode figlio = scritto.FirstChild(); figlio; figlio = figlio.NextSibling())
                elemento.AddChildTree(figlio);
            return true;
        });
    if (!salvato)
        return false;
    modificata_ = false;
    if (SegnalaModifica)
        SegnalaModifica();
    return true;
}

void PaginaAttestato::ApplicaModifiche()
{
    // What OK would refuse is not stored: the subject keeps its stored data.
    if (modificata_ && marcato_ && ConvalidaSalvataggio())
        btnSalva_Click();
}

// Passes true because AbilitaComandi leaves the restore button enabled only for a marked subject.
// Without a gallery handler the page reloads the subject directly.
void PaginaAttestato::btnRipristina_Click()
{
    if (ClickGalleria)
        ClickGalleria(attestatoCorrente_, true);
    else
        GalleryClickAttestati(attestatoCorrente_, true);
}

// Program changes do not raise the flag while caricando_ is set, so it is set by hand afterwards.
// Emptying therefore counts as an edit, even when the fields were already empty.
void PaginaAttestato::btnAzzera_Click()
{
    caricando_ = true;
    AzzeraCampi();
    caricando_ = false;
    modificata_ = true;
}

// With modificata_ and marcato_ both false, RecordModificato answers no and ApplicaModifiche does
// nothing until another subject is shown.
void PaginaAttestato::ResetForm()
{
    NascondiCopiaDa();
    caricando_ = true;
    AzzeraCampi();
    caricando_ = false;
    modificata_ = false;
    marcato_ = false;
    AbilitaComandi(false);
}

// --- Copy panel ---------------------------------------------------------------------------

void PaginaAttestato::btnCopia_Click()
{
    LBoxCopiaZone->clear();
    const QStringList soggetti = SoggettiMarcati ? SoggettiMarcati() : QStringList{kEdificio};
    for (const QString& s : soggetti) {
        // The name travels as item data: any character is safe.
        auto* voce = new QListWidgetItem(QStringLiteral("\u2611  ") + s, LBoxCopiaZone);
        voce->setData(Qt::UserRole, s);
        QFont font = voce->font();
        font.setBold(s == kEdificio);
        voce->setFont(font);
        voce->setForeground(s == kEdificio ? QColor(Qt::darkGreen) : QColor(0, 0, 128));
    }
    // Preselects the first subject, so OK has a source without a click. With an empty list there
    // is no current item, and PBOk_Click returns false.
    LBoxCopiaZone->setCurrentRow(0);
    PosizionaCopiaDa();
    crnCopiaDa->show();
    crnCopiaDa->raise();
    // PBOk_Click reads attestatoCorrente_ only when the user confirms, so the destination must not
    // change while the panel is open.
    if (AbilitaGalleria)
        AbilitaGalleria(false);
}

bool PaginaAttestato::PBOk_Click()
{
    const QListWidgetItem* voce = LBoxCopiaZone->currentItem();
    const QString sorgente = voce ? voce->data(Qt::UserRole).toString() : QString();
    const QString destinazione = attestatoCorrente_;
    if (sorgente.isEmpty() || destinazione.isEmpty())
        return false;
    const XmlNode doc = Contesto().DocAttestati;
    // The question is asked only when stored data would be replaced: the destination differs from
    // the source and has an element of its own. Without a ChiediConferma handler the copy goes on.
    if (sorgente != destinazione && mAttestati::ElementoSoggetto(doc, destinazione) && ChiediConferma) {
        // A source zone with no stored element has nothing to give, so the user is told that the
        // destination's data will be deleted rather than replaced.
        const bool vuota = !mAttestati::ElementoSoggetto(doc, sorgente) && sorgente != kEdificio;
        const QString domanda =
            vuota ? QStringLiteral("«%1» non ha dati salvati: i dati salvati di «%2» saranno cancellati. Continuare?")
                        .arg(sorgente, destinazione)
                  : QStringLiteral("I dati salvati di «%2» saranno sostituiti da quelli di «%1». Continuare?")
                        .arg(sorgente, destinazione);
        if (!ChiediConferma(domanda))
            return false;
    }
    mAttestati::CopiaAttestato(doc, sorgente, destinazione);
    if (sorgente != destinazione && SegnalaModifica)
        SegnalaModifica();
    // Closing the panel turns the gallery on again before btnRipristina_Click goes through it to
    // show the copied data.
    NascondiCopiaDa();
    btnRipristina_Click();
    return true;
}

void PaginaAttestato::NascondiCopiaDa()
{
    crnCopiaDa->hide();
    if (AbilitaGalleria)
        AbilitaGalleria(true);
}

bool PaginaAttestato::CopiaDaVisibile() const
{
    // isVisible() would be false whenever the page itself is not on screen; isHidden() tells
    // whether the panel itself was closed, so an open panel still counts as open then.
    return !crnCopiaDa->isHidden();
}

void PaginaAttestato::PosizionaCopiaDa()
{
    const QRect area = vp()->geometry();
    // The top is held at 0 so that the heading stays in view on a low page: with the area's centre
    // at y 99, 99 - 130 = -31 becomes 0.
    crnCopiaDa->move(area.center().x() - crnCopiaDa->width() / 2,
                     std::max(0, area.center().y() - crnCopiaDa->height() / 2));
}

void PaginaAttestato::resizeEvent(QResizeEvent* evento)
{
    PaginaInput::resizeEvent(evento);
    if (CopiaDaVisibile())
        PosizionaCopiaDa();
}
