/*
 * Shows and edits a fixed number of dividing-element rows in a four-column grid whose cell texts
 * are the working copy: Carica writes the records into them and Leggi reads them back. A code
 * reaches a row by typing, from the picker or by a drop, and all three ways end in RiempiRiga,
 * which looks the component up and checks it against the grid's family before it fills the other
 * cells. The delegate catches the end of an edit, lets ConfermaModifica judge the text, closes the
 * editor and then passes the key to DopoChiusura for the move. Verifica renews the filled cells
 * from the project's components and stops at the first fault. The grid's own methods count rows
 * from 1 and columns from 0, while Qt and the refused-cell marks count both from 0. The picker may
 * be serving another field, so the grid compares its DestinazioneValore with itself before acting
 * on it.
 */
#include "input/ui/griglia_divisori.h"

#include "app/contesto_applicazione.h"
#include "app/liste_strutture.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/icone_stile.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/tab_celle.h"
#include "input/ui/verificatore_campi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

// The header and the fixed height of the whole grid are computed from this too, so a change here
// keeps three rows in view.
constexpr int kAltezzaRiga = 21;
const QString kNessunDivisorio = QStringLiteral("E' richiesto l'inserimento di almeno un elemento divisorio");

QString Formatta(double valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, QAnyStringView(formato));
}

// For numbers stored in the project's XML, read with LeggiNumero; the cells hold text in the
// user's format and go through LeggiNumeroLocale in Numero instead.
float Singolo(const QString& testo)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(testo)));
}

// A whole number stored in a component; false when missing or not whole.
bool Intero(const QString& testo, int& valore)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    // "2" and "2.0" both give 2, while "2.5" and "abc" are refused. The 1e6 bound keeps the cast
    // to int in range and also stops an infinite value, and NaN fails the comparison with its own
    // floor.
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v != std::floor(v) || std::abs(v) > 1e6)
        return false;
    valore = static_cast<int>(v);
    return true;
}

// The class of positions a component must belong to: 2 for elements towards the outside, 1 for the
// two families towards a zone or another building. The picker's filter, the drop check and the
// refusal text all take it from here.
int ClasseGiacitura(GrigliaDivisori::Famiglia f)
{
    return f == GrigliaDivisori::Famiglia::VersoEsterno ? 2 : 1;
}

// A component without a position passes every class.
bool InClasse(int classe, int giacitura)
{
    return giacitura <= 0 || ucReport::VerificaGiacitura(classe, giacitura);
}

} // namespace

// The cell editors: lengths 20, 64, 9, 9; the number filter in the area and
// U cells; the picker filtered while a code is typed; a refused value stays
// in its cell, marked.
class DelegatoDivisori : public QStyledItemDelegate
{
public:
    // The grid is also the QObject parent, so the delegate is deleted with it and griglia_ cannot
    // outlive its target.
    explicit DelegatoDivisori(GrigliaDivisori* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override
    {
        // The two numeric columns are the last ones, so one comparison separates them from code
        // and description. Both kinds of editor must be line edits, because setEditorData and
        // setModelData cast to QLineEdit without a check.
        if (i.column() >= GrigliaDivisori::ColonnaSuperficie) {
            auto* c = new CasellaNumerica(parent);
            c->Init(true, true, false, false, true);
            c->setMaxLength(9);
            c->setAlignment(Qt::AlignCenter);
            c->setFrame(false);
            return c;
        }
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setMaxLength(i.column() == GrigliaDivisori::ColonnaCodice ? 20 : 64);
        if (i.column() == GrigliaDivisori::ColonnaCodice) {
            // textEdited fires for the user's typing and not for setText, so a code put into the
            // editor by CodiceScelto does not filter the picker again.
            QObject::connect(e, &QLineEdit::textEdited, griglia_, [g = griglia_](const QString& testo) {
                if (g->Picker() && g->Picker()->isVisible())
                    g->Picker()->FiltraComponenti(testo, true);
            });
        }
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        static_cast<QLineEdit*>(editor)->setText(i.data().toString());
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        // The base class fills the option first; the mark of a refused cell is then laid over it
        // and would be overwritten in the other order.
        QStyledItemDelegate::initStyleOption(opzione, indice);
        CelleRifiutate::Colora(opzione, indice);
    }

    // The check ran before (eventFilter); here only the accepted text arrives.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override
    {
        const QString testo = static_cast<QLineEdit*>(editor)->text();
        // A commit of the view (the current cell moved while editing): the
        // same check, without a second message when the filter just refused.
        if (rifiuto_ || accettato_)
            return;
        // ConfermaModifica can show a message or hide the picker, and a focus change caused by
        // that could commit the same editor again. The flag makes such a nested commit return at
        // once.
        rifiuto_ = true;
        // Compared before the confirmation, which rewrites the cell; afterwards a changed text
        // could look unchanged and Modificata would be missed.
        const bool cambiata = testo != i.data().toString();
        griglia_->ConfermaModifica(i.row() + 1, i.column(), testo);
        rifiuto_ = false;
        if (cambiata)
            emit griglia_->Modificata();
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opzioni, const QModelIndex& i) const override
    {
        // The arrow is painted over the finished cell, at its right edge, in the row RigaFreccia
        // names. mousePressEvent tests the same row and the same width, so the drawing and the
        // clickable strip must change together.
        QStyledItemDelegate::paint(p, opzioni, i);
        if (i.column() != GrigliaDivisori::ColonnaCodice || i.row() + 1 != griglia_->RigaFreccia())
            return;
        const QRect r = opzioni.rect;
        const QRect freccia(r.right() - GrigliaDivisori::LarghezzaFreccia + 1, r.top(), GrigliaDivisori::LarghezzaFreccia,
                            r.height());
        p->save();
        p->fillRect(freccia, griglia_->palette().button());
        const QIcon icona = mIconeStile::Standard(griglia_->style(), QStyle::SP_ArrowDown);
        icona.paint(p, freccia.adjusted(2, 2, -2, -2));
        p->restore();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QLineEdit*>(oggetto);
        if (!editor)
            return QStyledItemDelegate::eventFilter(oggetto, evento);
        // An edit ends with Return, Enter, Tab or Backtab, or when the focus leaves for a widget
        // that is neither inside the editor nor part of the picker. Focus going to no widget at
        // all counts as leaving too.
        bool chiusura = false;
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            chiusura = tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab
                       || tasto == Qt::Key_Backtab;
        } else if (evento->type() == QEvent::FocusOut) {
            QWidget* fuoco = QApplication::focusWidget();
            // The picker or a dialog taking the focus is not the end of the edit.
            const bool picker = griglia_->Picker() && fuoco
                                && (fuoco == griglia_->Picker() || griglia_->Picker()->isAncestorOf(fuoco));
            chiusura = !picker && !editor->isAncestorOf(fuoco);
        }
        if (chiusura) {
            // Zero stands for an end by loss of focus. The key is read before the editor closes,
            // since it decides the move made afterwards.
            const int tasto = evento->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(evento)->key() : 0;
            // The row is turned into the 1-based number used by the grid's methods; the column
            // stays as Qt counts it.
            const int riga = griglia_->currentRow() + 1;
            const int colonna = griglia_->currentColumn();
            // Accepted or refused, the editor closes: a refused text stays in
            // the cell, marked, and the focus goes where the user sent it.
            if (!rifiuto_) {
                rifiuto_ = true;
                const bool cambiata = editor->text() != griglia_->Testo(riga, colonna);
                griglia_->ConfermaModifica(riga, colonna, editor->text());
                rifiuto_ = false;
                if (cambiata)
                    emit griglia_->Modificata();
            }
            // The cell already holds the value; the editor closes without
            // writing it again.
            accettato_ = true;
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            accettato_ = false;
            // After a key the grid takes the focus back and moves on. After a loss of focus it
            // must not, or it would pull the focus away from where the user has just clicked.
            if (tasto != 0)
                griglia_->DopoChiusura(tasto);
            // A key is consumed here, otherwise the base delegate would act on Tab or Return as
            // well. A FocusOut is let through so that the line edit can finish its own handling.
            return evento->type() != QEvent::FocusOut;
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            // Escape closes the editor without calling ConfermaModifica, so the cell keeps the
            // text it had and Modificata is not emitted.
            if (tasto->key() == Qt::Key_Escape) {
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    }

private:
    GrigliaDivisori* griglia_;
    // True while a confirmation is running, from either eventFilter or setModelData. It is mutable
    // because setModelData is const in Qt's interface.
    mutable bool rifiuto_ = false;
    // True while eventFilter closes an editor whose text has already been confirmed.
    bool accettato_ = false;
};

// Builds the whole grid once: columns, fixed size, delegate, refused-cell marks, an item for each
// cell and the links to the picker. The number of rows never changes afterwards; Carica and Svuota
// rewrite only texts.
GrigliaDivisori::GrigliaDivisori(ContestoApplicazione& contesto, Famiglia famiglia, ucReport* picker, QWidget* parent)
    : QTableWidget(RigheDati, 4, parent), contesto_(contesto), famiglia_(famiglia), picker_(picker)
{
    setHorizontalHeaderLabels({QStringLiteral("Codice del componente"), QStringLiteral("Descrizione"),
                               QStringLiteral("Superficie\n[m²]"), QStringLiteral("Trasmittanza\n[W/(m²·K)]")});
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kAltezzaRiga);
    // Room for the two-line captions of the numeric columns; the same sum opens the formula of the
    // grid's fixed height below.
    horizontalHeader()->setFixedHeight(2 * kAltezzaRiga + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(ColonnaDescrizione, QHeaderView::Stretch);
    setColumnWidth(ColonnaCodice, 170);
    setColumnWidth(ColonnaSuperficie, 100);
    setColumnWidth(ColonnaTrasmittanza, 100);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing on a click of the selected cell: Qt opens that editor only
    // after the double-click interval and drops the keys typed meanwhile, so a
    // value typed at once after the click was lost. Typing opens the editor
    // with its first key; a double click or F2 edits the text in place.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The caption row and three element rows; the others scroll.
    setFixedHeight(2 * kAltezzaRiga + 4 + 3 * kAltezzaRiga + 2 * frameWidth() + 2);
    setMinimumWidth(600);
    setItemDelegate(new DelegatoDivisori(this));
    // Gives the marks a readable name for a cell, used in messages. For row index 2 of the area
    // column it is "riga 3, Superficie [m²]", preceded by the grid's name when there is one. The
    // caption's line break becomes a space so that the name stays on one line.
    rifiutate_ = new CelleRifiutate(contesto_, this, [this](int r, int c) {
        QString colonna = horizontalHeaderItem(c) ? horizontalHeaderItem(c)->text() : QString();
        colonna.replace(u'\n', u' ');
        QStringList parti;
        if (const QString griglia = CelleRifiutate::NomeGriglia(this); !griglia.isEmpty())
            parti << griglia;
        parti << QStringLiteral("riga %1").arg(r + 1) << colonna.simplified();
        return parti.join(QStringLiteral(", "));
    });
    // The code is judged where it is confirmed, through the components.
    new RegolaCelle(this, [this](int r, int c, const QString& testo) {
        // The rule receives a 0-based row, hence the + 1. Codes pass here untested because judging
        // one needs the project look-up that ConfermaModifica performs.
        return c == ColonnaCodice || CodiceRifiuto(r + 1, c, testo) == 0;
    });
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Items are created for all cells up front, since ImpostaTesto writes only into an existing
    // item and Testo answers an empty string for a missing one.
    for (int r = 0; r < RigheDati; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(c <= ColonnaDescrizione ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            setItem(r, c, item);
        }
    setCurrentCell(0, 0);

    // The picker is placed against the rectangle of a cell. Once the rows scroll that place
    // belongs to another row, so the picker is closed rather than moved.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (picker_ && picker_->DestinazioneValore.data() == this)
            picker_->hide();
    });
    // A grid may be built without a picker; typing and dropping then still work. The signals carry
    // the field they are meant for, and each handler ignores those addressed to another.
    if (picker_) {
        connect(picker_, &ucReport::UcRitornaValore, this,
                [this](QObject* destinazione, const QString& codice, const QString&) { CodiceScelto(destinazione, codice); });
        connect(picker_, &ucReport::UcClick, this, [this](QObject* destinazione) {
            if (destinazione != this)
                return;
            picker_->hide();
            setFocus(Qt::OtherFocusReason);
        });
        // This signal carries a width and no destination, so the picker itself is asked whom it is
        // serving.
        connect(picker_, &ucReport::UcRidimensiona, this, [this](int larghezza) {
            if (picker_->DestinazioneValore.data() == this)
                picker_->setFixedWidth(larghezza);
        });
    }
}

ucReport* GrigliaDivisori::Picker() const
{
    return picker_.data();
}

// --- The look-up -------------------------------------------------------------------------

bool GrigliaDivisori::CaricaDatiStruttura(const ContestoApplicazione& contesto, bool edificioAdiacente,
                                          const QString& codice, DatiComponente& dati)
{
    // Looks a component up in the project and gathers the description, area and U that fill a row.
    // The values are collected in a local and copied to dati at the very end, so a false return
    // leaves the caller's data untouched. With edificioAdiacente the rules for an element towards
    // an adjacent building are applied here, before anything is read.
    XmlNode c;
    const QString codiceMaiuscolo = codice.toUpper();
    if (!ModuloB::TrovaStrutturaProgetto(contesto, codiceMaiuscolo, c))
        return false;
    const int tipo = static_cast<int>(std::lround(mGlobalFunctions::LeggiNumero(
        QStringView(mCalcolo::LeggiContenuto(c, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice"))))));
    // The special type is read for components of type 4 alone; the others keep 0 and so pass the
    // tests on 1 and 2 below.
    const int speciale = tipo == 4 ? ModuloB::LeggiTipoSpeciale(c) : 0;
    if (edificioAdiacente) {
        if (speciale == 1 || speciale == 2)
            return false;
        if (!InClasse(1, ModuloB::LeggiGiacitura(contesto, codiceMaiuscolo)))
            return false;
    }
    // Where U is stored depends on the component: type 3 has it directly under Dati_Componente,
    // special type 2 in the Valore child of the same tag, and the others among the results under
    // Output.
    const XmlNode d = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
    DatiComponente r;
    if (tipo == 3)
        r.Trasmittanza = Singolo(mCalcolo::LeggiContenuto(d, QStringLiteral("Trasmittanza_Termica")));
    else if (speciale == 2 && !edificioAdiacente)
        r.Trasmittanza =
            Singolo(mCalcolo::LeggiContenuto(d, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")));
    else
        r.Trasmittanza =
            Singolo(mCalcolo::LeggiContenuto(d, QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")));
    // The area comes from the component for types 4 and 2 only. For the others nothing is read,
    // and RiempiRiga then leaves the area typed by the user alone.
    if (tipo == 4) {
        r.Superficie =
            Singolo(mCalcolo::LeggiContenuto(d, QStringLiteral("Output"), QStringLiteral("Superficie_Disperdente")));
    } else if (tipo == 2) {
        // A missing or non-whole Tipo_Serramento makes the whole look-up fail, whereas a whole
        // number outside 1 to 3 only leaves the area unread.
        int tipoSerramento = 0;
        if (!Intero(mCalcolo::LeggiContenuto(d, QStringLiteral("Tipo_Serramento"), QStringLiteral("Codice")),
                    tipoSerramento))
            return false;
        QString parte;
        switch (tipoSerramento) {
        case 1: parte = QStringLiteral("Serramento"); break;
        case 2: parte = QStringLiteral("Serramento_Esterno"); break;
        case 3: parte = QStringLiteral("Serramento_Interno"); break;
        default: break;
        }
        if (!parte.isEmpty()) {
            const auto leggi = [&](const char* tag) {
                return Singolo(mCalcolo::LeggiContenuto(d, QStringLiteral("Output"), parte, QString::fromLatin1(tag)));
            };
            // The area is the sum of three stored parts: 1.20, 0.40 and 0.10 give 1.70.
            r.Superficie = leggi("Ag") + leggi("Af") + leggi("Ap");
        }
    }
    r.Descrizione = ModuloB::LeggiDescrizioneStruttura(contesto, codiceMaiuscolo, 1);
    dati = r;
    return true;
}

// The second half of the check, made after a successful look-up. An element towards a zone refuses
// two kinds of component and any position outside class 1; one towards the outside asks for class
// 2. For an adjacent building the answer is true because CaricaDatiStruttura has already applied
// that family's rules, so the two calls belong together.
bool GrigliaDivisori::CodiceAccettato(const QString& codice) const
{
    const QString c = codice.toUpper();
    const int giacitura = ModuloB::LeggiGiacitura(contesto_, c);
    if (famiglia_ == Famiglia::VersoZona)
        return !ModuloB::VerificaCassonetto(contesto_, c) && !ModuloB::VerificaPavimento(contesto_, c)
               && InClasse(1, giacitura);
    if (famiglia_ == Famiglia::VersoEsterno)
        return InClasse(2, giacitura);
    return true;  // refused inside the look-up
}

// Both checks run before the first cell is written, so a refused code leaves the row as it was.
// The code cell itself is not touched: writing it is left to the caller.
bool GrigliaDivisori::RiempiRiga(int riga, const QString& codice)
{
    DatiComponente d;
    if (!CaricaDatiStruttura(contesto_, famiglia_ == Famiglia::VersoEdificio, codice, d) || !CodiceAccettato(codice))
        return false;
    ImpostaTesto(riga, ColonnaDescrizione, d.Descrizione);
    // An area is written only when the component has one. A wall with no area of its own keeps the
    // 12.50 the user typed, while description and U are replaced each time.
    if (d.Superficie > 0.0f)
        ImpostaTesto(riga, ColonnaSuperficie, Formatta(d.Superficie, "0.00"));
    ImpostaTesto(riga, ColonnaTrasmittanza, Formatta(d.Trasmittanza, "0.000"));
    return true;
}

// Used for a picked or dropped code, which the caller has already put into the cell. A refusal is
// told in a message and the code stays where it is; a typed code goes through RifiutaCodice
// instead, which registers the cell as refused.
bool GrigliaDivisori::CaricaRigaDivisore(int riga, const QString& codice)
{
    if (RiempiRiga(riga, codice))
        return true;
    const QString motivo = MotivoRifiuto(codice);
    if (motivo.isEmpty())
        mGlobalFunctions::MostraMessaggioStandard(contesto_, 8);
    else
        contesto_.Messaggi().Messaggio(mGlobalFunctions::TestoMessaggioStandard(8) + u' ' + motivo,
                                       TipoMessaggio::Errore);
    return false;
}

// Explains a refusal in words, or returns an empty text when the standard message says enough. The
// tests run from the most specific reason to the most general, and the first that applies is the
// one reported.
QString GrigliaDivisori::MotivoRifiuto(const QString& codice) const
{
    const QString c = codice.trimmed().toUpper();
    // The look-up is made without the adjacent-building rules. With them a component refused by
    // those rules would fail right here, and its reason could not be given.
    DatiComponente d;
    // A code of no project component (or one whose figures cannot be read)
    // has nothing more to say than the standard message.
    if (c.isEmpty() || !CaricaDatiStruttura(contesto_, false, c, d))
        return {};
    const QString nome = QStringLiteral("\"%1\"").arg(c);
    if (famiglia_ != Famiglia::VersoEsterno) {
        const QString verso = famiglia_ == Famiglia::VersoEdificio ? QStringLiteral("verso l'edificio adiacente")
                                                                    : QStringLiteral("verso la zona");
        if (ModuloB::VerificaPavimento(contesto_, c))
            return QStringLiteral("Un elemento divisorio %1 non può essere un pavimento: %2 è un pavimento.")
                .arg(verso, nome);
        if (ModuloB::VerificaCassonetto(contesto_, c))
            return QStringLiteral("Un elemento divisorio %1 non può essere un cassonetto: %2 è un cassonetto.")
                .arg(verso, nome);
    }
    const int classe = ClasseGiacitura(famiglia_);
    const int giacitura = ModuloB::LeggiGiacitura(contesto_, c);
    if (InClasse(classe, giacitura))
        return {};
    // Positions count from 1 and the list from 0. An entry has the form "key=text", of which the
    // part after the equals sign is shown in lower case; a number outside the list is shown as it
    // is.
    const QStringList& giaciture = mListeStrutture::ListaGiaciture();
    const QString sua = giacitura >= 1 && giacitura <= giaciture.size()
                            ? giaciture.at(giacitura - 1).section(u'=', 1).toLower()
                            : QString::number(giacitura);
    if (classe == 2)
        return QStringLiteral("Un elemento verso l'esterno richiede un componente con giacitura esterna "
                              "(parete, solaio o pavimento esterno): %1 ha giacitura \"%2\".")
            .arg(nome, sua);
    return QStringLiteral("Un elemento divisorio richiede un componente con giacitura interna "
                          "(parete interna, solaio o pavimento interno): %1 ha giacitura \"%2\".")
        .arg(nome, sua);
}

// Marks the code cell as refused and keeps the typed text with the mark. Without a particular
// reason the standard message number is passed on, otherwise the full wording is built here.
void GrigliaDivisori::RifiutaCodice(int riga, const QString& codice)
{
    const QString motivo = MotivoRifiuto(codice);
    if (motivo.isEmpty()) {
        rifiutate_->Rifiuta(riga - 1, ColonnaCodice, codice, 8);
        return;
    }
    // After the cell's name: "…, Codice del componente: codice componente non valido! …".
    QString testo = mGlobalFunctions::TestoMessaggioStandard(8);
    testo[0] = testo[0].toLower();
    rifiutate_->Rifiuta(riga - 1, ColonnaCodice, codice, testo + u' ' + motivo);
}

// --- Cells ---------------------------------------------------------------------------------

QString GrigliaDivisori::Testo(int riga, int colonna) const
{
    const QTableWidgetItem* i = item(riga - 1, colonna);
    return i ? i->text() : QString();
}

// Writes the text alone: no check, no reformatting and no Modificata, so loading and clearing do
// not count as edits by the user.
void GrigliaDivisori::ImpostaTesto(int riga, int colonna, const QString& testo)
{
    if (QTableWidgetItem* i = item(riga - 1, colonna))
        i->setText(testo);
}

float GrigliaDivisori::Numero(int riga, int colonna) const
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(Testo(riga, colonna)));
}

// Fills all rows from the records. With stessoElemento the current cell and the scroll position
// are kept, so a refresh of the element being edited does not move the user; otherwise the grid
// starts again at its first cell.
void GrigliaDivisori::Carica(const ElencoDivisori& divisori, bool stessoElemento)
{
    // Marks and messages speak of the contents about to be replaced, so they go first. Chiave with
    // an empty cause is the common beginning of all this grid's message keys.
    rifiutate_->Azzera();
    contesto_.Messaggi().RitiraChiavi(Chiave(QString()));
    for (int r = 1; r <= RigheDati; ++r) {
        const ElementoDivisorio& e = divisori[std::size_t(r - 1)];
        if (e.Presente()) {
            ImpostaTesto(r, ColonnaCodice, e.CodiceStruttura);
            ImpostaTesto(r, ColonnaDescrizione, e.Descrizione);
            ImpostaTesto(r, ColonnaSuperficie, Formatta(e.Superficie, "0.00"));
            ImpostaTesto(r, ColonnaTrasmittanza, Formatta(e.Trasmittanza, "0.000"));
        } else {
            // An absent record blanks all four cells, otherwise the texts of the element shown
            // before would remain and Leggi would return them.
            for (int c = 0; c < 4; ++c)
                ImpostaTesto(r, c, QString());
        }
    }
    if (stessoElemento && currentIndex().isValid())
        return;
    ImpostaCellaCorrente(1, 0);
    scrollToTop();
}

// Returns one record per row, blank rows included, so positions are preserved. Numbers are read
// from the cell texts and therefore have the precision shown: a U loaded as 0.3456 stands in the
// cell as 0.346 and comes back as 0.346.
ElencoDivisori GrigliaDivisori::Leggi() const
{
    ElencoDivisori d{};
    for (int r = 1; r <= RigheDati; ++r) {
        ElementoDivisorio& e = d[std::size_t(r - 1)];
        e.CodiceStruttura = Testo(r, ColonnaCodice);
        e.Descrizione = Testo(r, ColonnaDescrizione);
        e.Superficie = Numero(r, ColonnaSuperficie);
        e.Trasmittanza = Numero(r, ColonnaTrasmittanza);
    }
    return d;
}

void GrigliaDivisori::Svuota()
{
    rifiutate_->Azzera();
    contesto_.Messaggi().RitiraChiavi(Chiave(QString()));
    for (int r = 1; r <= RigheDati; ++r)
        for (int c = 0; c < 4; ++c)
            ImpostaTesto(r, c, QString());
    ImpostaCellaCorrente(1, 0);
    scrollToTop();
}

// Area times U summed over the rows, in W/K: rows of 10 m² at 0.5 and 4 m² at 1.25 give 5 + 5 =
// 10.
float GrigliaDivisori::SommaProdotti() const
{
    float s = 0.0f;
    for (int r = 1; r <= RigheDati; ++r)
        s += Numero(r, ColonnaSuperficie) * Numero(r, ColonnaTrasmittanza);
    return s;
}

void GrigliaDivisori::ImpostaCellaCorrente(int riga, int colonna)
{
    setCurrentCell(riga - 1, colonna);
}

// Checks the grid in a fixed order: cells already marked as refused, then row by row the code and
// the pairing of area and U, and last that at least one row is complete. The first fault stops the
// check, moves the current cell there and returns false.
bool GrigliaDivisori::Verifica()
{
    const auto fallisce = [this](int riga, int colonna) {
        if (riga > 0)
            ImpostaCellaCorrente(riga, colonna);
        // The focus is taken only when the grid can show it; on a hidden page the current cell is
        // set all the same.
        if (isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
        return false;
    };
    // A value refused as it was typed, and still there, first.
    for (int riga = 0, colonna = 0; rifiutate_->Prima(riga, colonna);) {
        // The loop has no step of its own: each pass either accepts the cell, after which Prima
        // must find a different one, or leaves the method. Dropping the Accetta call would make it
        // run forever.
        if (CodiceRifiuto(riga + 1, colonna, Testo(riga + 1, colonna)) == 0) {
            // Valid by now (the component it names was added meanwhile).
            rifiutate_->Accetta(riga, colonna);
            continue;
        }
        rifiutate_->Ripeti(riga, colonna);
        return fallisce(riga + 1, colonna);
    }
    // The words of an earlier check go; what still stands is posted again.
    contesto_.Messaggi().RitiraChiavi(Chiave(QString()));
    // The row number is the cause in the key, so RitiraRimediati can withdraw exactly this row's
    // message once the row is put right.
    const auto manca = [this](int riga, int colonna) {
        contesto_.Messaggi().MessaggioConChiave(
            Chiave(QString::number(riga)),
            VerificatoreCampi::TestoConDidascalia(rifiutate_->Nome(riga - 1, colonna), 1), TipoMessaggio::Errore);
    };
    bool completa = false;
    for (int r = 1; r <= RigheDati; ++r) {
        const QString codice = Testo(r, ColonnaCodice).trimmed();
        // The code is looked up again even if it was accepted earlier, since the component may
        // have changed or gone meanwhile. Description and U are thereby renewed, and the area too
        // when the component has one; the two numbers are read only afterwards.
        if (!codice.isEmpty() && !RiempiRiga(r, codice)) {
            RifiutaCodice(r, Testo(r, ColonnaCodice));
            return fallisce(r, ColonnaCodice);
        }
        const float area = Numero(r, ColonnaSuperficie);
        const float u = Numero(r, ColonnaTrasmittanza);
        // Area and U must come together. Area 12 with U 0 stops at the U cell, U 0.8 with area 0
        // stops at the area cell, and a row with neither is passed over without counting as
        // complete.
        if (area > 0.0f && u == 0.0f) {
            manca(r, ColonnaTrasmittanza);
            return fallisce(r, ColonnaTrasmittanza);
        }
        if (area > 0.0f && u > 0.0f)
            completa = true;
        if (u > 0.0f && area == 0.0f) {
            manca(r, ColonnaSuperficie);
            return fallisce(r, ColonnaSuperficie);
        }
    }
    if (!completa) {
        contesto_.Messaggi().MessaggioConChiave(Chiave(QStringLiteral("vuota")), kNessunDivisorio,
                                                TipoMessaggio::Errore);
        return fallisce(1, 0);
    }
    return true;
}

bool GrigliaDivisori::CellaRifiutata(int riga, int colonna) const
{
    return rifiutate_->NonValida(riga - 1, colonna);
}

// --- Editing -------------------------------------------------------------------------------

bool GrigliaDivisori::CellaModificabile(int riga, int colonna) const
{
    const QString codice = Testo(riga, ColonnaCodice).trimmed();
    if (colonna == ColonnaCodice || codice.isEmpty())
        return true;
    if (colonna == ColonnaDescrizione || colonna == ColonnaTrasmittanza)
        return false;
    if (ModuloB::VerificaTrasparente(contesto_, codice.toUpper()))
        return false;
    if (famiglia_ == Famiglia::VersoEsterno && ModuloB::VerificaPavimento(contesto_, codice.toUpper()))
        return false;
    return true;
}

// Judges a text without writing anything and returns the number of the standard message to show,
// or 0 when it is acceptable. Zero and the column's maximum are both allowed, and a blank code is
// accepted because it means a row without a component.
int GrigliaDivisori::CodiceRifiuto(int riga, int colonna, const QString& testo) const
{
    if (colonna == ColonnaSuperficie || colonna == ColonnaTrasmittanza) {
        const double valore = mGlobalFunctions::LeggiNumeroLocale(testo);
        const double massimo = colonna == ColonnaSuperficie ? SuperficieMassima : TrasmittanzaMassima;
        return valore < 0.0 || valore > massimo ? 2 : 0;
    }
    if (colonna != ColonnaCodice || testo.trimmed().isEmpty())
        return 0;
    DatiComponente d;
    const bool noto = CaricaDatiStruttura(contesto_, famiglia_ == Famiglia::VersoEdificio, testo, d);
    Q_UNUSED(riga);
    return noto && CodiceAccettato(testo) ? 0 : 8;
}

// Takes the text of a finished edit. An accepted value is written to the cell in its final form; a
// refused one is handed to rifiutate_ and false is returned. Callers compare old and new text
// themselves, as this does not emit Modificata.
bool GrigliaDivisori::ConfermaModifica(int riga, int colonna, const QString& testo)
{
    if (riga < 1 || riga > RigheDati)
        return false;
    if (colonna == ColonnaSuperficie || colonna == ColonnaTrasmittanza) {
        if (const int codice = CodiceRifiuto(riga, colonna, testo); codice != 0) {
            rifiutate_->Rifiuta(riga - 1, colonna, testo, codice);
            return false;
        }
        const double valore = mGlobalFunctions::LeggiNumeroLocale(testo);
        // The value is written back in the column's format, so 12.3 becomes an area with two
        // decimals. A blank stays blank instead of turning into a zero.
        ImpostaTesto(riga, colonna,
                     testo.trimmed().isEmpty() ? QString()
                                               : Formatta(valore, colonna == ColonnaSuperficie ? "0.00" : "0.000"));
        RitiraRimediati(riga);
        return true;
    }
    if (colonna == ColonnaDescrizione) {
        ImpostaTesto(riga, colonna, testo);
        return true;
    }
    if (picker_ && picker_->DestinazioneValore.data() == this)
        picker_->hide();
    // Codes are kept in upper case. A blank one is accepted and leaves the row's other cells
    // filled, and from then on CellaModificabile opens them for typing.
    const QString codice = testo.toUpper();
    if (!codice.trimmed().isEmpty() && !RiempiRiga(riga, codice)) {
        RifiutaCodice(riga, codice);
        return false;
    }
    ImpostaTesto(riga, ColonnaCodice, codice);
    // The component may just have supplied the missing area or U, so messages about this row can
    // be out of date.
    RitiraRimediati(riga);
    return true;
}

// The object's address keeps the messages of two grids apart, and the closing bar stops one
// address from matching the beginning of a longer one. What follows is the cause: a row number, or
// "vuota" for a grid without a complete row.
QString GrigliaDivisori::Chiave(const QString& causa) const
{
    return QStringLiteral("divisori|%1|").arg(quintptr(this), 0, 16) + causa;
}

// Withdraws messages that the latest entry has settled. With area 12 and U 0 the row's message
// stays; when U becomes 0.8 both it and the "no element" message go.
void GrigliaDivisori::RitiraRimediati(int riga)
{
    const float area = Numero(riga, ColonnaSuperficie);
    const float u = Numero(riga, ColonnaTrasmittanza);
    // The row's missing area or U is mended once both or neither are there.
    if ((area > 0.0f) == (u > 0.0f))
        contesto_.Messaggi().RitiraChiave(Chiave(QString::number(riga)));
    if (area > 0.0f && u > 0.0f)
        contesto_.Messaggi().RitiraChiave(Chiave(QStringLiteral("vuota")));
}

// --- Picker and drop ------------------------------------------------------------------------

void GrigliaDivisori::Riempi()
{
    if (!picker_)
        return;
    const int classe = ClasseGiacitura(famiglia_);
    if (famiglia_ == Famiglia::VersoEsterno)
        picker_->VisualizzaComponenti(1, QStringLiteral("Opaco"), QStringLiteral("Cassonetto"),
                                      QStringLiteral("Trasparente"), QStringLiteral("Ponte termico"),
                                      QStringLiteral("Pavimento"), classe);
    else
        picker_->VisualizzaComponenti(1, QStringLiteral("Opaco"), QStringLiteral("Trasparente"),
                                      QStringLiteral("Ponte termico"), QString(), QString(), classe);
}

// The 1-based row that shows the arrow, or -1 when there is none: the arrow follows the current
// cell while that is in the code column and the grid has not lost the focus.
int GrigliaDivisori::RigaFreccia() const
{
    if (frecciaNascosta_ || currentColumn() != ColonnaCodice || currentRow() < 0)
        return -1;
    return currentRow() + 1;
}

// Opens the picker for the code cell of the current row, or closes it if it is already open for
// this grid. If it is open for another field, it is taken over.
void GrigliaDivisori::ApriChiudiPicker()
{
    if (!picker_)
        return;
    if (picker_->isVisible() && picker_->DestinazioneValore.data() == this) {
        picker_->hide();
        return;
    }
    const int r = currentRow() < 0 ? 0 : currentRow();
    // Must come before DestinazioneValore is set: the change of cell runs currentChanged, which
    // closes the picker when it is serving this grid.
    setCurrentCell(r, ColonnaCodice);
    frecciaNascosta_ = false;
    picker_->DestinazioneValore = this;
    Riempi();
    picker_->SelezionaComponente(Testo(r + 1, ColonnaCodice));
    picker_->PosizionaSuCella(viewport(), visualRect(model()->index(r, ColonnaCodice)));
    // Lets pending layout and paint work finish before the picker appears. User input is held
    // back, so a click or key cannot change the current cell in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    picker_->Mostra();
}

// A choice is taken only if it is addressed to this grid and the picker is still showing. The code
// goes into the current row, and Modificata follows even when the component is refused, because
// the cell has changed.
void GrigliaDivisori::CodiceScelto(QObject* destinazione, const QString& codice)
{
    if (destinazione != this || !picker_ || !picker_->isVisible())
        return;
    const int riga = RigaCorrente();
    if (riga < 1)
        return;
    // An open editor of the code cell shows the pick too.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        editor->setText(codice);
    ImpostaTesto(riga, ColonnaCodice, codice);
    CaricaRigaDivisore(riga, codice);
    emit Modificata();
}

// Splits a dragged text at its tabs and returns the fields, or an empty list if this grid cannot
// take it. The last two fields must be "Strutture" and "Utente"; the first is the kind and the
// second the code. "Opaco", "M01", "Strutture", "Utente" is thus read as code M01, subject to the
// position check.
QStringList GrigliaDivisori::CampiRilascio(const QString& testo) const
{
    const QStringList campi = testo.split(u'\t');
    // The size is tested first because the second field from the end is read right after.
    if (campi.size() < 2 || campi.at(campi.size() - 2) != QLatin1String("Strutture")
        || campi.last() != QLatin1String("Utente"))
        return {};
    if (famiglia_ != Famiglia::VersoEsterno
        && (campi.at(0) == QLatin1String("Pavimento") || campi.at(0) == QLatin1String("Cassonetto")))
        return {};
    if (!InClasse(ClasseGiacitura(famiglia_), ModuloB::LeggiGiacitura(contesto_, campi.at(1).toUpper())))
        return {};
    return campi;
}

// Puts a dropped component into a row. True means that the text was taken; if the look-up then
// refuses the code, CaricaRigaDivisore reports it with a message.
bool GrigliaDivisori::RilasciaTesto(const QString& testo, int riga)
{
    if (riga < 1 || riga > RigheDati)
        return false;
    const QStringList campi = CampiRilascio(testo);
    if (campi.isEmpty())
        return false;
    const QString codice = campi.at(1).toUpper();
    ImpostaTesto(riga, ColonnaCodice, codice);
    CaricaRigaDivisore(riga, codice);
    emit Modificata();
    return true;
}

// Closes the picker and hides the arrow. The arrow returns with the next focus, a mouse press or
// the opening of the picker.
void GrigliaDivisori::PerdiFuoco()
{
    if (picker_ && picker_->DestinazioneValore.data() == this)
        picker_->hide();
    frecciaNascosta_ = true;
    viewport()->update();
}

// --- Events --------------------------------------------------------------------------------

void GrigliaDivisori::keyPressEvent(QKeyEvent* evento)
{
    // While an editor is open the delegate's filter deals with its keys; this part is for a cell
    // that is merely selected.
    if (state() != EditingState) {
        const int r = currentRow();
        const int c = currentColumn();
        // Return moves on as it does after an edit and does not open an editor.
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            Invio();
            return;
        }
        if (evento->key() == Qt::Key_Delete) {
            if (r >= 0 && c >= 0) {
                // Delete blanks the current cell directly, without an editor and without touching
                // the rest of the row.
                ImpostaTesto(r + 1, c, QString());
                emit Modificata();
            }
            return;
        }
    }
    QTableWidget::keyPressEvent(evento);
}

// Goes one cell to the right, and from the last column to the first cell of the next row. On the
// last cell of the last row it stays put.
void GrigliaDivisori::Invio()
{
    const int r = currentRow();
    const int c = currentColumn();
    if (r < 0)
        return;
    if (c < 3) {
        setCurrentCell(r, c + 1);
    } else if (r + 1 < RigheDati) {
        setCurrentCell(r + 1, 0);
        // From row 4 on, the next row becomes the top row.
        if (r + 2 >= 4)
            scrollTo(model()->index(r + 1, 0), QAbstractItemView::PositionAtTop);
    }
}

// Carries out the move asked for by the key that ended an edit. Return and Enter select the next
// cell without opening it, while Tab and Backtab go to the next or previous editable cell and open
// its editor.
void GrigliaDivisori::DopoChiusura(int tasto)
{
    // The closed editor had the focus; the grid must hold it again before it moves the current
    // cell or passes the focus on.
    setFocus(Qt::OtherFocusReason);
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        Invio();
        return;
    }
    const bool avanti = tasto == Qt::Key_Tab;
    const QModelIndex i = mTabCelle::Seguente(*model(), currentIndex(), avanti, [this](const QModelIndex& cella) {
        return CellaModificabile(cella.row() + 1, cella.column());
    });
    if (!i.isValid()) {
        // Past the last (first) cell: on to the next (previous) field.
        QWidget::focusNextPrevChild(avanti);
        return;
    }
    setCurrentIndex(i);
    scrollTo(i);
    // The base class is named because the three-argument edit overridden below hides the one that
    // takes only an index.
    QAbstractItemView::edit(i);
}

void GrigliaDivisori::mousePressEvent(QMouseEvent* evento)
{
    // The arrow is in the cell that was current before this press, so a first click on another
    // code cell selects it and only a later one opens the picker.
    const QModelIndex i = indexAt(evento->position().toPoint());
    if (evento->button() == Qt::LeftButton && i.isValid() && i.column() == ColonnaCodice
        && i.row() + 1 == RigaFreccia()) {
        const QRect cella = visualRect(i);
        // Measures from the right edge of the cell: a press on its last pixel gives 1, the
        // smallest distance, and anything up to the arrow's width counts as a press on it.
        if (cella.right() + 1 - evento->position().toPoint().x() <= LarghezzaFreccia) {
            ApriChiudiPicker();
            setCurrentIndex(i);
            evento->accept();
            return;
        }
    }
    // The base class first makes the pressed cell current; the arrow can then be shown again for
    // that cell.
    QTableWidget::mousePressEvent(evento);
    frecciaNascosta_ = false;
    viewport()->update();
}

// Runs at each change of the current cell. It puts the code of the cell just left into upper case
// and closes the picker when the row changes or the code column is left, because a choice goes to
// the current row.
void GrigliaDivisori::currentChanged(const QModelIndex& attuale, const QModelIndex& precedente)
{
    QTableWidget::currentChanged(attuale, precedente);
    if (precedente.isValid() && precedente.column() == ColonnaCodice) {
        // The comparison avoids a needless setText, which would report an unchanged cell as
        // changed.
        if (QTableWidgetItem* i = item(precedente.row(), ColonnaCodice); i && i->text() != i->text().toUpper())
            i->setText(i->text().toUpper());
    }
    if (picker_ && picker_->DestinazioneValore.data() == this && attuale.row() != precedente.row())
        picker_->hide();
    if (picker_ && picker_->DestinazioneValore.data() == this && attuale.column() != ColonnaCodice)
        picker_->hide();
    // The arrow has to vanish from one row and appear in another, so the whole viewport is painted
    // again.
    viewport()->update();
}

void GrigliaDivisori::focusInEvent(QFocusEvent* evento)
{
    frecciaNascosta_ = false;
    QTableWidget::focusInEvent(evento);
    viewport()->update();
}

// On entering, only the dragged text is judged; which cell lies under the pointer is tested while
// it moves and again at the drop.
void GrigliaDivisori::dragEnterEvent(QDragEnterEvent* evento)
{
    if (evento->mimeData()->hasText() && !CampiRilascio(evento->mimeData()->text()).isEmpty())
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void GrigliaDivisori::dragMoveEvent(QDragMoveEvent* evento)
{
    if (evento->mimeData()->hasText() && indexAt(evento->position().toPoint()).isValid()
        && !CampiRilascio(evento->mimeData()->text()).isEmpty())
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void GrigliaDivisori::dropEvent(QDropEvent* evento)
{
    // RilasciaTesto examines the text again before writing, so the drop does not depend on what
    // the move events accepted.
    const QModelIndex i = indexAt(evento->position().toPoint());
    if (evento->mimeData()->hasText() && i.isValid() && RilasciaTesto(evento->mimeData()->text(), i.row() + 1))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

// A typed key on a cell the row's component fills opens no editor; the view
// would then search the column for the text and make the row below that
// begins so current, and the next keys and Tab went to that row.
void GrigliaDivisori::keyboardSearch(const QString&) {}

bool GrigliaDivisori::edit(const QModelIndex& indice, EditTrigger trigger, QEvent* evento)
{
    // Keeps cells filled by the component from opening, whichever trigger asks. NoEditTriggers is
    // passed on because it opens no editor and lets the view do its own bookkeeping.
    if (indice.isValid() && trigger != NoEditTriggers && !CellaModificabile(indice.row() + 1, indice.column()))
        return false;
    return QTableWidget::edit(indice, trigger, evento);
}

void GrigliaDivisori::resizeEvent(QResizeEvent* evento)
{
    QTableWidget::resizeEvent(evento);
    // The cell the picker was placed against may have moved or changed width, so it is closed as
    // it is on scrolling.
    if (picker_ && picker_->DestinazioneValore.data() == this)
        picker_->hide();
}
