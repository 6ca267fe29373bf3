// The components editor's calculation: the layer grid, "Applica", the results
// and check-results grids, the law-check grid, the window totals and the
// thermal-bridge catalogue. The arithmetic is in mCalcoloComponente and the
// component physics; here the grids are read into records and the answers
// shown.

#include "input/ui/strutture/frm_strutture.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "components/physics/vetri_en673.h"
#include "document/pagine/catalogo_ponti_termici.h"
#include "engine/indices/verifica_limiti.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/icone_stile.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/sotto_editori.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace TipoStruttura;
namespace mc = mCalcoloComponente;

namespace {

// The grey behind captions and units, which sets them apart from the figures in the results and
// checks grids.
const QColor kSfondoEtichette(240, 240, 240);

// A cell editor whose value is checked before it is committed. A refused
// value is treated as a refused field is: the editor closes, the cell keeps
// the text typed and is painted in the refused colour until it holds another
// text, the focus goes where the user sent it (Tab: the next cell), and the
// page's check before a save refuses it. Also sets each cell's maximum
// length, and may refuse to open.
class DelegatoVerificato : public QStyledItemDelegate
{
public:
    // row, column -> maximum length (0: no editor)
    std::function<int(int, int)> Lunghezza;
    // row, column, text (may be rewritten) -> accepted
    std::function<bool(int, int, QString&)> Verifica;
    // row, column -> the cell holds a number: its editor is a number box,
    // with the boxes' rule for every key (one decimal separator, refused keys
    // shown, a zero the program wrote replaced by the first key).
    std::function<bool(int, int)> Numerica;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Lunghezza decides whether the cell opens at all: 0 or less gives no editor, and without that
    // callback the limit is nine characters. Numerica then chooses between a number box and a
    // plain line edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int n = Lunghezza ? Lunghezza(index.row(), index.column()) : 9;
        if (n <= 0)
            return nullptr;
        QLineEdit* e = nullptr;
        if (Numerica && Numerica(index.row(), index.column()))
            e = CasellaNumerica::EditorCella(parent, false, n);
        else
            e = new QLineEdit(parent);
        e->setMaxLength(n);
        e->setFrame(false);
        // eventFilter receives the editor but no model index, so the editor carries its own row
        // and column for Verifica and for the refused-cell map.
        e->setProperty("riga", index.row());
        e->setProperty("colonna", index.column());
        Q_UNUSED(option);
        return e;
    }

    // Writes the text as Verifica leaves it, which may differ from what was typed. During the
    // commit of a refused text forza_ is set and the rule is skipped; otherwise a refusal here
    // leaves the cell unchanged.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e)
            return;
        QString testo = e->text();
        if (!forza_ && Verifica && !Verifica(index.row(), index.column(), testo))
            return;
        model->setData(index, testo, Qt::EditRole);
    }

    // Paints the refused mark and also tidies the map: an entry is dropped when the cell is drawn
    // holding a text other than the one refused. That is why the map is mutable although this
    // method is const.
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(opzione, index);
        const auto it = rifiutate_.find({index.row(), index.column()});
        if (it == rifiutate_.end())
            return;
        // Another text by now (typed, loaded, recomputed): no longer the refused one.
        if (index.data().toString() != it->second) {
            rifiutate_.erase(it);
            return;
        }
        // Shown in the refused colour even while selected.
        opzione->backgroundBrush = QBrush(VerificatoreCampi::ColoreNonValido);
        opzione->state &= ~QStyle::State_Selected;
    }

protected:
    // Checks the text when the editor is about to close, on Enter, Tab, Backtab or loss of focus.
    // A refused text is committed and marked here; an accepted one goes on to the base class,
    // whose commit calls setModelData and so runs Verifica a second time. The rule must therefore
    // accept its own rewritten text and give the same result again.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* e = qobject_cast<QLineEdit*>(oggetto);
        if (e && Verifica) {
            // The editor closing after a refusal: no second check.
            if (verificando_ && evento->type() == QEvent::FocusOut)
                return true;
            bool chiude = evento->type() == QEvent::FocusOut;
            int tasto = 0;
            if (evento->type() == QEvent::KeyPress) {
                tasto = static_cast<QKeyEvent*>(evento)->key();
                chiude = tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab
                         || tasto == Qt::Key_Backtab;
            }
            if (chiude && !verificando_) {
                QString testo = e->text();
                const int riga = e->property("riga").toInt();
                const int colonna = e->property("colonna").toInt();
                verificando_ = true;
                const bool ok = Verifica(riga, colonna, testo);
                if (!ok) {
                    // Refused (the rule posted its message): the text goes
                    // into the cell as it stands, marked, and the editor closes.
                    e->setText(testo);
                    // forza_ covers just this commit: setModelData would otherwise run Verifica
                    // again and drop the refused text instead of leaving it in the cell.
                    forza_ = true;
                    emit commitData(e);
                    forza_ = false;
                    // Recorded after the commit, when the cell already holds this text;
                    // initStyleOption discards a mark whose text differs from the cell's.
                    rifiutate_[{riga, colonna}] = testo;
                    emit closeEditor(e, tasto == Qt::Key_Tab       ? QAbstractItemDelegate::EditNextItem
                                        : tasto == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                                                   : QAbstractItemDelegate::NoHint);
                    verificando_ = false;
                    // A key press is consumed, since the commit and the close are already done. A
                    // FocusOut is passed on so that the editor still handles its own loss of
                    // focus.
                    return evento->type() != QEvent::FocusOut;
                }
                verificando_ = false;
                // The cell is accepted: its old mark goes, and a text rewritten by the rule is put
                // back into the editor, so that the base class commits the rewritten form.
                rifiutate_.erase({riga, colonna});
                if (testo != e->text())
                    e->setText(testo);
            }
        }
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    }

private:
    // True from the start of a check until a refused editor has been closed; it keeps the focus
    // events raised meanwhile from starting another check.
    mutable bool verificando_ = false;
    // True just while eventFilter commits a refused text; tells setModelData to skip the rule.
    bool forza_ = false;
    // The refused cells and the text each was refused with.
    mutable std::map<std::pair<int, int>, QString> rifiutate_;
};

// The layer's text a cell of the layer grid shows and writes (none for the
// code, read through the archives, and for the plaster tick).
QString* TestoStrato(StratoMostrato& s, int colonna)
{
    // The columns are those of the layer grid. Columns 1 and 3 fall to the default, so callers
    // test the pointer before they use it. It points into the layer itself and must not be kept
    // once the list of layers changes.
    switch (colonna) {
    case 0: return &s.Categoria;
    case 2: return &s.Descrizione;
    case 4: return &s.Conduttivita;
    case 5: return &s.Spessore;
    case 6: return &s.Conduttanza;
    case 7: return &s.MassaVolumica;
    case 8: return &s.CapacitaTermica;
    case 9: return &s.ResVapDry;
    default: return nullptr;
    }
}

// Returns the cell's item, creating it when the grid has none, so callers need no null test. The
// grid owns the new item; the row and column must lie within the grid.
QTableWidgetItem* Cella(QTableWidget* g, int r, int c)
{
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        g->setItem(r, c, i);
    }
    return i;
}

// The two flags add a background or an alignment and never take one away. A later call with the
// defaults therefore changes the text alone, which is how MostraRisultati refills cells that
// ImpostaRisultati has already styled.
void ScriviCella(QTableWidget* g, int r, int c, const QString& testo, bool etichetta = false, bool centrata = false)
{
    QTableWidgetItem* i = Cella(g, r, c);
    i->setText(testo);
    if (etichetta)
        i->setBackground(kSfondoEtichette);
    if (centrata)
        i->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// Reads without creating anything: a cell that has no item, or a row outside the grid, gives an
// empty text.
QString TestoCella(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

float Num(const QString& t)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(t));
}

// Fixes the grid's height to its visible rows, so that it needs no vertical scrolling of its own.
// With 12 rows of 30 pixels, 3 of them hidden, no header and a frame of 1, the height is 270 + 2 +
// 2 = 274. Call it again after rows are hidden or shown.
void AltezzaGriglia(QTableWidget* g)
{
    int h = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        if (!g->isRowHidden(r))
            h += g->rowHeight(r);
    if (g->horizontalHeader()->isVisible())
        h += g->horizontalHeader()->height();
    g->setFixedHeight(h + 2 * g->frameWidth() + 2);
}

// Labels and units of the opaque results.
const char* const kRigheOpaco[12][2] = {
    {"Spessore totale", "[m]"},
    {"Massa superficiale", "[kg/m²]"},
    {"Resistenza superficiale interna, Rsi", "[m²·K/W]"},
    {"Resistenza termica dei materiali", "[m²·K/W]"},
    {"Resistenza superficiale esterna, Rse", "[m²·K/W]"},
    {"Resistenza termica totale", "[m²·K/W]"},
    {"Trasmittanza termica totale", "[W/(m²·K)]"},
    {"Capacità termica areica (lato interno)", "[kJ/(m²·K)]"},
    {"Capacità termica areica (lato esterno)", "[kJ/(m²·K)]"},
    {"Trasmittanza termica periodica ", "[W/(m²·K)]"},
    {"Trasmittanza termica periodica  (attenuazione)", ""},
    {"Trasmittanza termica periodica  (sfasamento)", "[h]"},
};

// The position in this table is the row number used elsewhere: MostraVerifiche pairs row r with
// Valori[r], Icone[r] and the visibility of row r, and EseguiVerificheLegge keeps the text of row
// 9, the surface mass verdict. A row moved here must move in all of them.
const char* const kRigheVerifiche[12][2] = {
    {"Limite trasmittanza", "[W/(m²·K)]"},
    {"Verifica trasmittanza", ""},
    {"Limite trasmittanza vetri", "[W/(m²·K)]"},
    {"Verifica trasmittanza vetri", ""},
    {"Irradianza nel mese di massima insolazione", "[W/m²]"},
    {"Verifiche trasmittanza termica periodica e massa superficiale richieste", ""},
    {"Limite trasmittanza termica periodica", "[W/(m²·K)]"},
    {"Verifica trasmittanza termica periodica", ""},
    {"Limite minimo della massa superficiale", "[kg/m²]"},
    {"Verifica massa superficiale", ""},
    {"Verifica condensa superficiale", ""},
    {"Verifica condensa interstiziale", ""},
};

// The floor rows of each floor type (rows 0..4 are shared).
QList<std::pair<QString, QString>> RighePavimento(int tipo)
{
    using P = std::pair<QString, QString>;
    const QString m = QStringLiteral("[m]"), u = QStringLiteral("[W/(m²·K)]"), l = QStringLiteral("[W/(m·K)]");
    const P dt{QStringLiteral("Spessore equivalente totale del pavimento controterra, dt"), m};
    const P uEff{QStringLiteral("Trasmittanza termica effettiva, U"), u};
    const P giunto{QStringLiteral("Trasmittanza termica lineare associata al giunto parete/pavimento"), l};
    const P hg{QStringLiteral("Coefficiente di accoppiamento termico in regime stazionario, Hg"), QStringLiteral("[W/K]")};
    const P dw{QStringLiteral("Spessore equivalente totale della parete interrata, dw"), m};
    const P ubw{QStringLiteral("Trasmittanza termica della parete controterra, Ubw"), u};
    // Rows 0 to 4, common to the floor types; the rows each type appends below start at 5.
    QList<P> r{{QStringLiteral("Area del pavimento"), QStringLiteral("[m²]")},
               {QStringLiteral("Perimetro disperdente"), m},
               {QStringLiteral("Dimensione caratteristica del pavimento"), m},
               {QStringLiteral("Superficie disperdente del pavimento"), QStringLiteral("[m²]")},
               {QStringLiteral("Capacità termica del pavimento"), QStringLiteral("[kJ/K]")}};
    // The order is shared with IngressoVerifiche, which reads the effective transmittance U by row
    // number: 6 for type 0, 9 for types 1 and 2, 11 for type 3. In type 0, for instance, dt is row
    // 5 and U row 6. A row inserted before U changes that number.
    switch (tipo) {
    case 0:
        r << dt << uEff << P{QStringLiteral("Trasmittanza termica lineare associata all'isolamento di bordo"), l} << giunto
          << hg;
        break;
    case 1:
        r << P{QStringLiteral("Spessore equivalente del pavimento, dg"), m}
          << P{QStringLiteral("Trasmittanza termica del solaio su spazio aerato, Uf"), u}
          << P{QStringLiteral("Trasmittanza termica del pavimento controterra, Ug"), u}
          << P{QStringLiteral("Trasmittanza termica tra spazio aerato e ambiente esterno, Ux"), u} << uEff << giunto << hg;
        break;
    case 2:
        r << dt << dw << P{QStringLiteral("Trasmittanza termica del pavimento controterra, Ubf"), u} << ubw << uEff << giunto
          << hg;
        break;
    case 3:
        r << dt << dw << P{QStringLiteral("Trasmittanza termica del solaio, Uf"), u}
          << P{QStringLiteral("Trasmittanza termica della parete perimetrale, Uw"), u}
          << P{QStringLiteral("Trasmittanza termica del pavimento controterra, Ubf"), u} << ubw << uEff << giunto << hg;
        break;
    default:
        // An unknown type has no rows at all, not even the shared ones, and ImpostaRisultati then
        // lays out an empty grid.
        return {};
    }
    return r;
}

// Same order as TotaliSerramento. IngressoVerifiche takes its element 3, the transmittance of the
// whole window, as the U to be checked.
const char* const kTotaliSerramento[4][2] = {
    {"Resistenza termica", "[m²·K/W]"},
    {"Trasmittanza termica", "[W/(m²·K)]"},
    {"Resistenza termica aggiuntiva", "[m²·K/W]"},
    {"Trasmittanza termica serramento", "[W/(m²·K)]"},
};

// The caption tables are narrow strings with accents and signs such as "²", so they are decoded as
// UTF-8 before they reach a cell.
QString Utf8(const char* t)
{
    return QString::fromUtf8(t);
}

} // namespace

// --- Set-up -----------------------------------------------------------------------------

void frmStrutture::CostruisciCalcolo()
{
    // "Applica" beside OK and Ripristina.
    PBApplica = new QPushButton(QStringLiteral("Applica"), crnPulsanti());
    PBApplica->setObjectName(QStringLiteral("PBApplica"));
    if (auto* lb = qobject_cast<QHBoxLayout*>(crnPulsanti()->layout())) {
        // "Applica" goes just before the Save button; if that button is not in the layout, it goes
        // at the end.
        const int i = lb->indexOf(crnPulsanti()->btnSalva);
        lb->insertWidget(i >= 0 ? i : lb->count(), PBApplica);
    }
    // On the project's components what was calculated is stored at once
    // (its row shows it, nothing is left to confirm); a component still
    // without its code is only calculated until it has one.
    connect(PBApplica, &QPushButton::clicked, this, [this] {
        if (Applica() && Strutture_Progetto && modificato_ && !txtCodice->text().trimmed().isEmpty())
            PBSalva_Click();
    });
    // OK calculates first and stores only what could be calculated.
    ApplicaCalcolo = [this] { return Applica(); };

    // The law-check grid: columns as the limits tables name them.
    const QStringList titoli{QStringLiteral("Trasmittanza\n[W/(m²·K)]"), QStringLiteral("Massa sup.\n[kg/m²]"),
                             QStringLiteral("Trasm. periodica\n[W/(m²·K)]"), QStringLiteral("Verifica \nigrometrica"),
                             QStringLiteral("Verifica come")};
    for (int c = 0; c < 5; ++c) {
        rc->item(0, c)->setText(titoli[c]);
        rc->item(0, c)->setTextAlignment(Qt::AlignCenter);
        rc->setColumnWidth(c, c < 4 ? 100 : 267);
    }
    // In this grid row 0 holds the titles, row 1 the choices and row 2 the limits.
    // EseguiVerificheLegge writes columns 0 to 2 of row 2, and IngressoVerifiche reads the limits
    // back from there.
    rc->item(2, 4)->setText(QStringLiteral("Limite di legge"));
    rc->resizeRowToContents(0);
    // The title row has two-line texts, so its height is settled first; the grid is then fixed to
    // the height of its three rows.
    rc->setFixedHeight(rc->rowHeight(0) + rc->rowHeight(1) + rc->rowHeight(2) + 4);
    rc->setMouseTracking(true);
    rc->item(1, 4)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
    // The position is chosen from the positions the limit tables hold for the kind.
    class DelegatoGiacitura : public QStyledItemDelegate
    {
    public:
        // The form is also the delegate's parent, so this pointer stays valid for the delegate's
        // whole life.
        frmStrutture* f;
        explicit DelegatoGiacitura(frmStrutture* form) : QStyledItemDelegate(form), f(form) {}
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
        {
            auto* c = new ComboScelta(parent);
            // A cell always holds an entry: Delete does not empty it.
            c->ImpostaCancellaConCanc(false);
            // The entries come as one text separated by "|", and each may carry a key before a
            // ";". The list shows what follows the first ";", so an entry "a;b" adds "b", while
            // one without ";" is added whole. The kind is read each time the cell opens, so the
            // list follows the component as it is then.
            const QString elenco = mVerificaLimiti::ElencoGiaciture(f->Contesto(), f->Componente().TestoTipoVerifiche());
            for (const QString& voce : elenco.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                const int p = voce.indexOf(QLatin1Char(';'));
                c->addItem(p >= 0 ? voce.mid(p + 1) : voce);
            }
            // A list cell shows its list as soon as it opens, as the page's list boxes do.
            QTimer::singleShot(0, c, [c] {
                // The timer is bound to the editor, so nothing runs if the editor was deleted in
                // the meantime; one that is merely hidden is caught by this test.
                if (c->isVisible())
                    c->showPopup();
            });
            return c;
        }
        void setEditorData(QWidget* editor, const QModelIndex& index) const override
        {
            auto* c = static_cast<QComboBox*>(editor);
            // A position missing from the list selects nothing. The current text is then empty,
            // and setModelData leaves the cell as it was.
            c->setCurrentIndex(c->findText(index.data().toString()));
        }
        void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
        {
            const QString t = static_cast<QComboBox*>(editor)->currentText();
            if (!t.isEmpty())
                model->setData(index, t);
        }
    };
    // The view does not take ownership of a delegate; this one is deleted with the form, its
    // parent.
    rc->setItemDelegateForColumn(4, new DelegatoGiacitura(this));
    // The position is a list cell: one click opens it, as F2 and a double click do.
    connect(rc, &QTableWidget::clicked, this, [this](const QModelIndex& i) {
        const QTableWidgetItem* cella = rc->item(i.row(), i.column());
        if (i.row() == 1 && i.column() == 4 && cella && (cella->flags() & Qt::ItemIsEditable))
            rc->edit(i);
    });
    rc->viewport()->installEventFilter(this);

    // The layer grid.
    rptComposizione->setSelectionMode(QAbstractItemView::SingleSelection);
    rptComposizione->setAcceptDrops(true);
    // An item view receives its drag and drop events on the viewport, so that is where drops are
    // accepted and where the form's event filter is installed.
    rptComposizione->viewport()->setAcceptDrops(true);
    rptComposizione->viewport()->installEventFilter(this);
    rptComposizione->setDragDropMode(QAbstractItemView::DropOnly);
    auto* delegatoStrati = new DelegatoVerificato(rptComposizione);
    // Says which layer cells open and how long their text may be. The category and the plaster
    // tick never open an editor. The thickness of an archive material needs its code loaded first,
    // while a code beginning with "#" marks a layer whose own data are typed in the grid, so
    // nothing is reloaded for it.
    delegatoStrati->Lunghezza = [this](int r, int c) {
        if (r < 0 || r >= elemento_.Strati.size() || c == 0 || c == 3)
            return 0;
        // A reference into the record: the reload below changes the layer itself, not a copy.
        StratoMostrato& s = elemento_.Strati[r];
        if (c == 5 && !s.Codice.startsWith(QLatin1Char('#'))) {
            if (s.Codice.isEmpty())
                return 0;
            // The row is reloaded first; an unknown code or a conductance material keeps the thickness.
            const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
            // CaricaMaterialeStrato returns true when the code could not be loaded, here as in
            // RifiutoCellaStrato.
            if (mc::CaricaMaterialeStrato(s, s.Codice, archivi)) {
                // Said once for the layer, until its code changes.
                Segnala(QStringLiteral("cella|%1|1").arg(r),
                        NomeStrato(r, 1) + QStringLiteral(": Inserire un codice materiale valido!"),
                        TipoMessaggio::Errore, TestoCella(rptComposizione, r, 1));
                return 0;
            }
            // The reloaded data reach the grid before the conductance is judged, so the user sees
            // the figure that keeps the thickness closed.
            MostraStrati();
            if (Num(s.Conduttanza) > 0.0f)
                return 0;
        }
        return c == 1 ? 10 : c == 2 ? 64 : 9;
    };
    // Puts the text into its stored form, then judges it. Typing "0.5" where the decimal separator
    // is a comma gives "0,5", and an accepted conductivity of 0.03456 becomes 0.0346. Running it
    // twice on the same text gives the same result, as DelegatoVerificato needs.
    delegatoStrati->Verifica = [this](int r, int c, QString& testo) {
        if (r < 0 || r >= elemento_.Strati.size())
            return true;
        if (c != 1 && c != 2) {
            // Numbers: "." and "," become the locale's separator.
            const QChar sep = SimboliLocale::Correnti().decimale;
            testo.replace(QLatin1Char('.'), sep).replace(QLatin1Char(','), sep);
        }
        // Codes are kept in capitals; CellaStratoModificata and RifiutoCellaStrato convert them in
        // the same way.
        if (c == 1)
            testo = testo.toUpper();
        // A refused cell: its message, named after the layer, stands once
        // until the cell holds another text.
        const QString chiave = QStringLiteral("cella|%1|%2").arg(r).arg(c);
        if (const std::optional<QString> messaggio = RifiutoCellaStrato(r, c, testo)) {
            Segnala(chiave, NomeStrato(r, c) + QStringLiteral(": ") + *messaggio, TipoMessaggio::Errore, testo);
            // The layer section is opened if folded, so that the refused cell can be seen beside
            // its message.
            TabComposizione->ImpostaCompressa(false);
            return false;
        }
        // Kept to the four decimals a stored layer holds, so that the
        // editor computes with the value the calculation will read.
        if (c == 4 && !testo.trimmed().isEmpty())
            testo = mc::TestoConduttivita(std::round(mGlobalFunctions::LeggiNumeroLocale(testo) * 10000.0) / 10000.0);
        RitiraSegnalazione(chiave);
        return true;
    };
    // The page's check applies the same RifiutoCellaStrato as the editor, so both agree on what is
    // refused. The rule object is not stored here: RegolaCelle::Di finds it again from the grid.
    new RegolaCelle(rptComposizione, [this](int r, int c, const QString& testo) {
        return !RifiutoCellaStrato(r, c, testo);
    });
    // Code and description are texts; the other cells numbers.
    delegatoStrati->Numerica = [](int, int c) { return c != 1 && c != 2; };
    rptComposizione->setItemDelegate(delegatoStrati);
    // Texts and flags written by MostraStrati also emit itemChanged. Without the flag each of them
    // would be taken for an edit and would call CellaStratoModificata, which redraws the grid
    // again.
    connect(rptComposizione, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!mostrandoStrati_)
            CellaStratoModificata(i->row(), i->column());
    });
    ComandoStrati = [this](const QString& tag) { ComandoStratiPredefinito(tag); };
    connect(PBLimitaTrasm, &QPushButton::clicked, this, [this] { LimitaTrasmittanzaStrati(); });

    // The results grids.
    for (QTableWidget* g : {vsRisultati, vsVerifiche}) {
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setWordWrap(false);
        g->setMinimumHeight(0);
    }
    vsVerifiche->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* delegatoRisultati = new DelegatoVerificato(vsRisultati);
    // Says which result cells are typed. With opaque data given by hand it is column 2. With
    // window data given by hand it is columns 1 to 9 of row 2, and of row 3 too for a double
    // window (TipoSerramento 1). Other cells return 0 and open no editor.
    delegatoRisultati->Lunghezza = [this](int r, int c) {
        const ComponenteEditor& k = componente_;
        if (k.TipoComponente == Opaco && k.OrigineDatiOpaco == 1)
            return c == 2 ? (r == 0 ? 8 : 9) : 0;
        if (k.TipoComponente == Trasparente && k.OrigineDatiFinestrati == 1) {
            const int ultima = k.TipoSerramento == 1 ? 3 : 2;
            return r >= 2 && r <= ultima && c >= 1 && c <= 9 ? 9 : 0;
        }
        return 0;
    };
    delegatoRisultati->Verifica = [this](int r, int c, QString& testo) {
        if (RisultatoRifiutato(c, testo)) {
            // The message names the cell: its row (the window part) and its value.
            const QTableWidgetItem* riga = vsRisultati->item(r, 0);
            const QString valore = c == 1 ? QStringLiteral("area del vetro, Ag") : QStringLiteral("trasmittanza, Uw");
            const QString nome = riga && !riga->text().trimmed().isEmpty()
                ? riga->text().trimmed() + QStringLiteral(", ") + valore
                : valore;
            // The key names one cell, as in RisultatoModificato, which withdraws the message once
            // the cell holds another text. The bare key "risultati" is a separate message about a
            // row.
            Segnala(QStringLiteral("risultati|%1|%2").arg(r).arg(c), VerificatoreCampi::TestoConDidascalia(nome, 1),
                    TipoMessaggio::Errore, testo);
            return false;
        }
        RitiraSegnalazione(QStringLiteral("risultati|%1|%2").arg(r).arg(c));
        return true;
    };
    delegatoRisultati->Numerica = [](int, int) { return true; };
    // Only a cell that opens an editor is typed (the totals are calculated).
    new RegolaCelle(vsRisultati, [this, delegatoRisultati](int r, int c, const QString& testo) {
        // Cells that open no editor pass without being judged: a calculated 0 is not the user's to
        // mend.
        return delegatoRisultati->Lunghezza(r, c) <= 0 || !RisultatoRifiutato(c, testo);
    });
    vsRisultati->setItemDelegate(delegatoRisultati);
    vsRisultati->installEventFilter(this);
    connect(vsRisultati, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Refilling the grid emits itemChanged as well; with this flag set, the calculated figures
        // are not recorded as typed ones.
        if (!mostrandoRisultati_)
            RisultatoModificato(i->row(), i->column());
    });
    ScriviRisultatiSerramento = [this] {
        if (componente_.TipoComponente != Trasparente)
            return;
        // The list is replaced as a whole, so a second row left from a double window goes when the
        // window is no longer double. The totals are not recomputed here.
        elemento_.RigheSerramento = {mc::RigaFinestra(frmSerramenti1->ValoriCalcolo())};
        if (componente_.TipoSerramento == 1)
            elemento_.RigheSerramento.append(mc::RigaFinestra(frmSerramenti2->ValoriCalcolo()));
        MostraRisultati();
    };
    // The floor rows of the host's own type, from the floor editor's last calculation.
    ScriviRisultatiPavimento = [this] {
        // When the floor editor has no rows for this type, the figures already recorded stay.
        if (const auto righe = frmStruPav->RigheRisultati(componente_.TipoPavimento))
            elemento_.Risultati = *righe;
        MostraRisultati();
    };

    // The thermal-bridge catalogue: the picture with its scroll bar.
    auto* riquadro = new QWidget(crnUNIPT);
    riquadro->setObjectName(QStringLiteral("crnImmaginePT"));
    auto* li = new QHBoxLayout(riquadro);
    li->setContentsMargins(0, 0, 0, 0);
    li->addStretch(1);
    imgPT = new QLabel(riquadro);
    imgPT->setObjectName(QStringLiteral("imgPT"));
    imgPT->setFixedSize(221, 221);
    imgPT->setFrameShape(QFrame::Box);
    imgPT->setAlignment(Qt::AlignCenter);
    imgPT->setScaledContents(true);
    li->addWidget(imgPT);
    Scroll = new QScrollBar(Qt::Vertical, riquadro);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    // Empty until a family is chosen; ImpostaFamigliaPT then sets the range from 1 to the number
    // of the family's cases.
    Scroll->setRange(0, 0);
    Scroll->setSingleStep(1);
    Scroll->setPageStep(1);
    Scroll->setFixedHeight(221);
    li->addWidget(Scroll);
    if (auto* lu = qobject_cast<QVBoxLayout*>(crnUNIPT->layout()))
        lu->insertWidget(1, riquadro);
    connect(Scroll, &QScrollBar::valueChanged, this, [this] { MostraTipoPT(); });
    // A new family restarts the catalogue at its first case, which also replaces the shown values
    // and the transmittance taken from them.
    cboTipoPonteTermico->ImpostaReazione([this](int i) {
        ApplicaScelta([this, i] { componente_.TipoPonteTermico = i; });
        ImpostaFamigliaPT();
    });
    // The case stays the same; the choice of dimensions just selects another of its three values.
    cboDimensioni->ImpostaReazione([this](int i) {
        ApplicaScelta([this, i] { componente_.Dimensioni = i; });
        AggiornaTrasmittanzaPT();
    });
}

// --- Layer grid ---------------------------------------------------------------------------

std::optional<QString> frmStrutture::RifiutoCellaStrato(int riga, int colonna, const QString& testo) const
{
    // The single rule for a layer cell, used both while typing and by the page's check. No value
    // means accepted, otherwise the message to show. Columns without a rule and rows outside the
    // record are accepted.
    if (riga < 0 || riga >= elemento_.Strati.size())
        return std::nullopt;
    const StratoMostrato& s = elemento_.Strati[riga];
    if (colonna == 1) {
        const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
        // The code is tried on a copy, so judging a text never loads the material into the real
        // layer.
        StratoMostrato prova = s;
        if (mc::CaricaMaterialeStrato(prova, testo.toUpper(), archivi))
            return QStringLiteral("Inserire un codice materiale valido!");
    } else if (colonna == 5) {
        return mc::VerificaSpessoreStrato(s, mGlobalFunctions::LeggiNumeroLocale(testo));
    } else if (colonna == 4 && !testo.trimmed().isEmpty()) {
        return mc::VerificaConduttivitaStrato(mGlobalFunctions::LeggiNumeroLocale(testo));
    }
    return std::nullopt;
}

bool frmStrutture::RisultatoRifiutato(int colonna, const QString& testo) const
{
    // A window's figures typed by hand: the glazed area and Uw are required.
    const ComponenteEditor& k = componente_;
    // True means refused. Column 1 is the glazed area and column 9 is Uw; the other figures of the
    // row may be left at zero, and nothing is refused when the window is calculated from its
    // parts.
    return k.TipoComponente == Trasparente && k.OrigineDatiFinestrati == 1 && (colonna == 1 || colonna == 9)
           && mGlobalFunctions::LeggiNumeroLocale(testo) == 0.0;
}

void frmStrutture::SvuotaZeriRifiutatiGriglie()
{
    // The layer and results grids keep their record apart: a cell emptied
    // is emptied there too, as a typed cell would be, without the edit's
    // reactions (nothing was typed).
    if (const RegolaCelle* regola = RegolaCelle::Di(rptComposizione)) {
        // Emptying cells emits itemChanged; the flag keeps CellaStratoModificata out, and the
        // previous value returns at the end of the block. The record is then emptied by hand for
        // each cell the rule reports.
        const QScopedValueRollback<bool> mostrando(mostrandoStrati_, true);
        for (const auto& [r, c] : regola->SvuotaZeriRifiutati())
            if (QString* t = TestoStrato(elemento_.Strati[r], c))
                t->clear();
    }
    if (const RegolaCelle* regola = RegolaCelle::Di(vsRisultati)) {
        const QScopedValueRollback<bool> mostrando(mostrandoRisultati_, true);
        // TestoRisultato is called without creating anything, so a cell the record does not hold
        // gives null and is skipped.
        for (const auto& [r, c] : regola->SvuotaZeriRifiutati())
            if (QString* t = TestoRisultato(r, c))
                t->clear();
    }
}

// Redraws the whole layer grid from the record, texts, flags and ticks alike. Anything that
// changes elemento_.Strati calls this afterwards, since the grid holds its own copy of the texts.
void frmStrutture::MostraStrati()
{
    // The earlier value is restored at the end instead of false, so that a redraw inside a larger
    // silent update does not switch the reactions back on too early.
    const bool prima = mostrandoStrati_;
    mostrandoStrati_ = true;
    // There is at least one layer, possibly empty, so the user has a row in which to type the
    // first code.
    if (elemento_.Strati.isEmpty())
        elemento_.Strati.append(StratoMostrato());
    const int n = static_cast<int>(elemento_.Strati.size());
    rptComposizione->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const StratoMostrato& s = elemento_.Strati[r];
        const bool locale = s.Codice.startsWith(QLatin1Char('#'));
        // A layer is known by its conductivity or by its conductance: the
        // other one's 0 (as the archive holds it) is no figure and shows empty.
        const auto altra = [](const QString& questa, const QString& nota) {
            // A conductivity of 0 beside a conductance of 5 shows empty. If both are 0, both zeros
            // are shown, because neither figure is known.
            return Num(questa) == 0.0f && Num(nota) > 0.0f ? QString() : questa;
        };
        const QString testi[10] = {s.Categoria,
                                   s.Codice,
                                   s.Descrizione,
                                   QString(),
                                   altra(s.Conduttivita, s.Conduttanza),
                                   s.Spessore,
                                   altra(s.Conduttanza, s.Conduttivita),
                                   s.MassaVolumica,
                                   s.CapacitaTermica,
                                   s.ResVapDry};
        for (int c = 0; c < 10; ++c) {
            QTableWidgetItem* i = Cella(rptComposizione, r, c);
            Qt::ItemFlags flag = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == 3) {
                const QString t = s.Intonaco.trimmed();
                // The stored tick may be a word or a number: "True" in any case and a number other
                // than zero are ticked; an empty text, "0" and "False" are not.
                const bool spuntato = t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
                                      (!t.isEmpty() && t != u"0" && t.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0 &&
                                       mGlobal::ValoreIniziale(t) != 0.0);
                // The tick can be changed on a "#" layer alone; on the others it is just shown.
                if (locale)
                    flag |= Qt::ItemIsUserCheckable;
                i->setFlags(flag);
                i->setCheckState(spuntato ? Qt::Checked : Qt::Unchecked);
            } else {
                // Code and thickness are editable on each layer, the remaining figures and the
                // description on "#" layers, and the category on none. The delegate's Lunghezza
                // may still refuse to open a thickness cell.
                if (c == 1 || c == 5 || (locale && c != 0))
                    flag |= Qt::ItemIsEditable;
                i->setFlags(flag);
                i->setText(testi[c]);
            }
            if (c >= 3)
                i->setTextAlignment(Qt::AlignCenter);
        }
    }
    mostrandoStrati_ = prima;
}

// Carries one edited cell into the record. The layer is updated first, then StratoCambiato adjusts
// the messages about it, and MostraStrati finally redraws the grid, because a new code changes the
// layer's other cells too.
void frmStrutture::CellaStratoModificata(int riga, int colonna)
{
    if (riga < 0)
        return;
    // Rows added to the grid directly join the record.
    while (elemento_.Strati.size() < rptComposizione->rowCount())
        elemento_.Strati.append(StratoMostrato());
    if (riga >= elemento_.Strati.size())
        return;
    // Taken after the rows have been appended, since appending may move the layers in memory.
    StratoMostrato& s = elemento_.Strati[riga];
    const QString testo = colonna == 3 ? QString() : TestoCella(rptComposizione, riga, colonna);
    switch (colonna) {
    case 1: {
        const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
        // An unknown code stays as typed: the layer check refuses it.
        const QString codice = testo.toUpper();
        // The code is written after the load whatever its outcome, so a code not found in the
        // archives stays visible for the user to correct.
        mc::CaricaMaterialeStrato(s, codice, archivi);
        s.Codice = codice;
        break;
    }
    case 3:
        // The tick has no text: its check state is stored as a word, in the form MostraStrati
        // reads back.
        s.Intonaco = rptComposizione->item(riga, 3)->checkState() == Qt::Checked ? QStringLiteral("True")
                                                                                 : QStringLiteral("False");
        break;
    default:
        if (QString* t = TestoStrato(s, colonna))
            *t = testo;
        break;
    }
    // Runs before the redraw, so the messages are compared with the text as typed. MostraStrati
    // may show something else, such as an empty cell for a conductivity of 0 beside a conductance.
    StratoCambiato(riga, colonna);
    MostraStrati();
}

namespace {

// The warning for a layer whose thickness does not suit its material, or nothing. A row outside
// the list gives nothing, so StratiRiordinati can ask about the row of a layer that has since been
// removed.
std::optional<QString> AvvisoStrato(const QList<StratoMostrato>& strati, int riga)
{
    if (riga < 0 || riga >= strati.size())
        return std::nullopt;
    const StratoMostrato& s = strati[riga];
    return mc::AvvisoSpessoreEquivalente(s, mGlobalFunctions::LeggiNumeroLocale(s.Spessore));
}

} // namespace

// Brings the messages about one layer up to date after one of its cells has changed: the refusal
// of that cell, the page message about the layer, and the thickness warning.
void frmStrutture::StratoCambiato(int riga, int colonna)
{
    const QString cella = QStringLiteral("cella|%1|%2").arg(riga).arg(colonna);
    // segnalazioni_ keeps, for each key, the text that caused the message. The refusal stands
    // while the cell still holds that text and is withdrawn as soon as it differs.
    if (const auto it = segnalazioni_.find(cella);
        it != segnalazioni_.end() && TestoCella(rptComposizione, riga, colonna) != it->second)
        RitiraSegnalazione(cella);
    // The message about the whole layer goes at a change in any of its columns; the next check
    // will say whether the fault remains.
    if (riga == rigaStratoSegnalato_)
        RitiraSegnalazione(QStringLiteral("strati"));
    // The warning depends on the material and its thickness, so edits in other columns cannot
    // change it.
    if (colonna != 1 && colonna != 5)
        return;
    // A masonry or slab material holds at the thickness of its description:
    // told once, never changed (the user may mean another unit of the
    // family), and taken back once the layer agrees with it.
    const QString chiave = QStringLiteral("avviso|%1").arg(riga);
    const std::optional<QString> avviso = AvvisoStrato(elemento_.Strati, riga);
    // Three cases: no warning any more, and the old one is withdrawn; a new or different text, and
    // it is posted; the same text as before, and nothing happens, so the user is not told twice.
    const auto it = segnalazioni_.find(chiave);
    if (!avviso)
        RitiraSegnalazione(chiave);
    else if (it == segnalazioni_.end() || it->second != *avviso)
        Segnala(chiave, *avviso, TipoMessaggio::Avviso, *avviso);
}

// Puts the messages right after layers were added, removed or moved, since their keys contain row
// numbers. The grid must already be redrawn, because the cell texts are read from it.
void frmStrutture::StratiRiordinati()
{
    RitiraSegnalazione(QStringLiteral("strati"));
    // The stale messages are collected first and withdrawn in a second loop, so that the map is
    // not altered while it is being walked.
    std::vector<std::pair<QString, QString>> avvisi;
    for (const auto& [chiave, causa] : segnalazioni_) {
        const QStringList parti = chiave.split(QLatin1Char('|'));
        if (parti.value(0) == u"cella") {
            // A refusal stays if the same text is still in that position and the layer exists.
            // Otherwise it is listed with an empty cause, which means withdrawn and not posted
            // again.
            if (TestoCella(rptComposizione, parti.value(1).toInt(), parti.value(2).toInt()) != causa
                || parti.value(1).toInt() >= elemento_.Strati.size())
                avvisi.emplace_back(chiave, QString());
        } else if (parti.value(0) == u"avviso") {
            // The old cause is kept with the key, so that the layer it was about can be looked for
            // in the next loop.
            if (AvvisoStrato(elemento_.Strati, parti.value(1).toInt()) != causa)
                avvisi.emplace_back(chiave, causa);
        }
    }
    for (const auto& [chiave, causa] : avvisi) {
        RitiraSegnalazione(chiave);
        if (causa.isEmpty())
            continue;
        // The layer warned about moved: its warning follows it.
        for (int r = 0; r < elemento_.Strati.size(); ++r) {
            const QString altra = QStringLiteral("avviso|%1").arg(r);
            // If the layer warned about moves from row 0 to row 1, the entry for row 0 is
            // withdrawn and the same text is posted for row 1. A row that already has a warning is
            // passed over, so two layers with equal texts each keep their own.
            if (segnalazioni_.count(altra) == 0 && AvvisoStrato(elemento_.Strati, r) == causa) {
                Segnala(altra, causa, TipoMessaggio::Avviso, causa);
                break;
            }
        }
    }
}

// Runs a command of the layer toolbar: it asks for confirmation where data would be lost, changes
// the record, redraws the grid, adjusts the messages, and then puts the current cell and the focus
// back in the grid.
void frmStrutture::ComandoStratiPredefinito(const QString& tag)
{
    const mc::ComandoStrato comando = mc::ComandoDaTag(tag);
    int corrente = rptComposizione->currentRow();
    bool confermato = false;
    // The answer counts as a yes when the call returns the number it was given, 11 for deleting a
    // row and 12 for clearing them all. Without a current row there is nothing to delete, so
    // nothing is asked.
    if (comando == mc::ComandoStrato::Elimina && corrente >= 0)
        confermato = ModuloC::MostraMessaggio(Contesto(),
                                              QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina la riga "
                                                             "selezionata. Continuare?"),
                                              11, true, 1) == 11;
    else if (comando == mc::ComandoStrato::Azzera)
        confermato = ModuloC::MostraMessaggio(Contesto(),
                                              QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina tutti i "
                                                             "materiali della stratigrafia. Continuare?"),
                                              12, true, 1) == 12;
    // Read before the redraw, which may change the number of rows and the current cell. The
    // minimum of 1 keeps the cursor off the category column and covers the -1 of a grid with no
    // current cell.
    const int colonna = std::max(1, rptComposizione->currentColumn());
    QString messaggio;
    if (!mc::EseguiComandoStrati(elemento_.Strati, comando, corrente, confermato, &messaggio)) {
        Contesto().Messaggi().Messaggio(messaggio, 16);
        return;
    }
    // The order matters: StratiRiordinati compares the messages with the cells, so the grid must
    // show the new order first.
    MostraStrati();
    StratiRiordinati();
    // After a move the cursor stays in its column; after the other commands it goes to the code.
    const bool spostamento = comando == mc::ComandoStrato::SpostaSu || comando == mc::ComandoStrato::SpostaGiu;
    if (corrente >= 0)
        rptComposizione->setCurrentCell(corrente, spostamento ? colonna : 1);
    // The toolbar takes no focus: the grid does, so that the keys typed at
    // once go into the current cell (the new layer's code after "Aggiungi")
    // instead of the field the user was in before.
    if (corrente >= 0 && rptComposizione->isVisible() && rptComposizione->isEnabled())
        rptComposizione->setFocus(Qt::OtherFocusReason);
}

// Adds the material carried by a dropped text. False means that the text describes no material,
// and nothing has changed.
bool frmStrutture::RilasciaMateriale(const QString& testo)
{
    const std::optional<StratoMostrato> s = mc::StratoDaTestoTrascinato(testo);
    if (!s)
        return false;
    // The single empty layer that MostraStrati supplies is replaced, otherwise the first dropped
    // material would sit below a blank row.
    const bool unicaVuota = elemento_.Strati.size() == 1 && elemento_.Strati[0].Codice.isEmpty();
    if (unicaVuota)
        elemento_.Strati[0] = *s;
    else
        elemento_.Strati.append(*s);
    MostraStrati();
    StratiRiordinati();
    // The new layer is the last one, or the only one after a replacement, so the last row is the
    // right one in both cases.
    rptComposizione->setCurrentCell(static_cast<int>(elemento_.Strati.size()) - 1, 1);
    return true;
}

// Lets the user change one layer's thickness with the transmittance limit in view, then writes the
// thickness back and calculates again. It starts from a successful Applica, so the layers passed
// on have been checked.
void frmStrutture::LimitaTrasmittanzaStrati()
{
    if (!ApriLimitaTrasmittanza || !Applica())
        return;
    // Counted after Applica, which removes empty layers.
    const int n = static_cast<int>(elemento_.Strati.size());
    if (n == 0)
        return;
    DatiLimitaTrasmittanza d;
    const QString limite = rc->item(2, 0)->text();
    // The limit cell may be empty or hold "-"; a text that is not a number is passed on as 0.
    d.Limite = mGlobalFunctions::LeggiNumeroUtente(limite).has_value() ? Num(limite) : 0.0f;
    d.Rsi = Num(txtRsi->text());
    d.Rse = Num(txtRse->text());
    // The lists run in parallel and in layer order, so the row that comes back is an index into
    // elemento_.Strati.
    for (const StratoMostrato& s : elemento_.Strati) {
        d.Codici << s.Codice;
        d.Descrizioni << s.Descrizione;
        d.Conduttivita << Num(s.Conduttivita);
        d.Conduttanze << Num(s.Conduttanza);
        d.Spessori << Num(s.Spessore);
    }
    int riga = -1;
    double spessore = 0.0;
    // A false answer or a row outside the layers changes nothing.
    if (!ApriLimitaTrasmittanza(d, riga, spessore) || riga < 0 || riga >= n)
        return;
    // A layer known by its conductance has no thickness to work with, so it is refused with a
    // message instead of being altered.
    if (Num(elemento_.Strati[riga].Conduttanza) > 0.0f) {
        Contesto().Messaggi().Messaggio(QStringLiteral("Impossibile modificare lo spessore dello strato prescelto perchè "
                                                       "definito con la conduttanza!"),
                                        16);
        return;
    }
    // Kept to five decimals: 0.1234567 becomes 0.12346, with the locale's separator.
    elemento_.Strati[riga].Spessore = mGlobal::FormattaNumeroLocale(spessore, "0.00000");
    MostraStrati();
    // The change did not come through the grid, so the messages are brought up to date here, after
    // the redraw and before the new calculation.
    StratoCambiato(riga, 5);
    Applica();
}

// --- Calculation --------------------------------------------------------------------------

bool frmStrutture::ControlloVideata()
{
    // The fields are validated first, so that no layer is removed from a page that is going to be
    // refused.
    if (!ValidateForm())
        return false;
    if (componente_.TipoComponente == Opaco && componente_.OrigineDatiOpaco == 0) {
        // Blank rows are dropped from layered opaque components alone. The rows below them move
        // up, hence the redraw and the check of the messages.
        mc::EliminaStratiVuoti(elemento_.Strati);
        MostraStrati();
        StratiRiordinati();
    }
    return true;
}

void frmStrutture::CalcolaOpacoDaStrati()
{
    const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
    const mc::EsitoOpaco e = mc::CalcolaOpacoDaStrati(elemento_.Strati, txtRsi->text(), txtRse->text(), archivi);
    // Redrawn before the outcome is tested, so that the grid agrees with the record even when no
    // result came out.
    MostraStrati();
    if (!e.Calcolato)
        return;
    // The figures, the two masses and the 13786 results come from the same calculation and are
    // replaced together.
    elemento_.Risultati = e.Risultati;
    elemento_.MassaFrontale = e.MassaFrontale;
    elemento_.MassaTotale = e.MassaTotale;
    elemento_.Risultati13786 = e.Risultati13786;
    MostraRisultati();
}

// Calculates a window from its editors. The inner window is read in each case. Type 1 adds the
// outer one with its own Uw, and type 2 adds the second glazing's coupled Ug instead.
void frmStrutture::CalcolaSerramento()
{
    // With figures typed by hand there is nothing to calculate; RisultatoModificato produces the
    // totals from the typed Uw.
    if (componente_.OrigineDatiFinestrati == 1)
        return;
    const float rsi = Num(txtRsi->text());
    const float rse = Num(txtRse->text());
    mc::ValoriFinestra interna = frmSerramenti1->ValoriCalcolo();
    interna.Uw = frmSerramenti1->CalcoloTrasmittanzaSerramenti();
    mc::ValoriFinestra esterna;
    if (componente_.TipoSerramento == 1) {
        esterna = frmSerramenti2->ValoriCalcolo();
        esterna.Uw = frmSerramenti2->CalcoloTrasmittanzaSerramenti();
    } else if (componente_.TipoSerramento == 2) {
        esterna = frmSerramenti2->ValoriCalcolo();
        esterna.UgAccoppiata = frmSerramenti2->CalcoloUgAccoppiata();
    }
    const mc::EsitoSerramento e =
        mc::CalcolaSerramento(componente_.TipoSerramento, rsi, rse, Num(txtDistanzaTelai->text()), interna, esterna);
    if (!e.Errore.isEmpty())
        Contesto().Messaggi().Messaggio(e.Errore, 16);
    // The rows are stored before the totals, whose method redraws both.
    elemento_.RigheSerramento = e.Righe;
    ScriviRisultatiTotaliSerramento(e.U);
}

// The last step shared by a calculated window and a typed Uw: the four totals are derived from u
// and the two shutter fields, then shown.
void frmStrutture::ScriviRisultatiTotaliSerramento(float u)
{
    elemento_.TotaliSerramento = mc::TotaliSerramento(u, txtFShut->text(), txtDR->text());
    MostraRisultati();
}

// Handles Enter and Delete in the typed results. True means that the key has been used and the
// grid must not act on it; cells of calculated components return false.
bool frmStrutture::TastoRisultati(QKeyEvent* evento)
{
    const ComponenteEditor& k = componente_;
    const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const bool canc = evento->key() == Qt::Key_Delete;
    if (!invio && !canc)
        return false;
    const int r = vsRisultati->currentRow();
    const int c = vsRisultati->currentColumn();
    // The change goes through the item, so itemChanged carries the empty text into the record.
    const auto svuota = [&] {
        if (QTableWidgetItem* i = vsRisultati->item(r, c))
            i->setText(QString());
    };
    // The Save button takes the focus only when it can be used.
    const auto aSalva = [this] {
        QPushButton* b = crnPulsanti()->btnSalva;
        if (b && b->isVisible() && b->isEnabled())
            b->setFocus(Qt::OtherFocusReason);
    };
    if (k.TipoComponente == Opaco && k.OrigineDatiOpaco == 1) {
        if (canc) {
            if (c == 2)
                svuota();
            return true;
        }
        // Enter goes down the value column, and from row 11, the last of the opaque results, on to
        // the Save button. From the caption or the unit it moves right until it reaches the value.
        if (c == 2 && r == 11)
            aSalva();
        else if (c == 2)
            vsRisultati->setCurrentCell(r + 1, 2);
        else
            vsRisultati->setCurrentCell(r, c + 1);
        return true;
    }
    if (k.TipoComponente == Trasparente && k.OrigineDatiFinestrati == 1) {
        if (canc) {
            if (c == 0)
                return false;
            if (r == 2 || r == 3)
                svuota();
            return true;
        }
        // Enter walks along a window's nine figures. From the last one of the inner window it goes
        // to the first of the outer window, if there is one, and otherwise to the Save button.
        if (r == 2 && c == 9) {
            if (k.TipoSerramento == 1)
                vsRisultati->setCurrentCell(3, 1);
            else
                aSalva();
        } else if ((r == 2 || r == 3) && c < 9) {
            vsRisultati->setCurrentCell(r, c + 1);
        } else {
            aSalva();
        }
        return true;
    }
    return false;
}

// Calculates the component on the page. The order is fixed: page check, then the calculation for
// the kind, then the condensation check, then the law checks, which read the results of the steps
// before. Outside the project it ends before the law checks. False means that a step failed and
// those after it were not run.
bool frmStrutture::Applica()
{
    if (CaricamentoGriglia)
        return false;
    if (!ControlloVideata())
        return false;
    bool igrometrica = false;
    switch (componente_.TipoComponente) {
    case Opaco:
        if (componente_.OrigineDatiOpaco == 0) {
            CalcolaOpacoDaStrati();
            // A layered opaque component outside the project is finished here: neither the
            // condensation check nor the law checks are run for it.
            if (!Strutture_Progetto)
                return true;
            igrometrica = true;
        }
        break;
    case Trasparente:
        CalcolaSerramento();
        igrometrica = true;
        break;
    case Speciale:
        // Other special components have nothing to calculate and go straight on to the law checks;
        // for a floor, a failed calculation ends here.
        if (componente_.TipoSpeciale == Pavimento) {
            frmStruPav->CalcoloPavimenti();
            if (!frmStruPav->CalcoloRiuscito())
                return false;
        }
        break;
    default:
        break;
    }
    if (igrometrica && componente_.VerificaCondensa) {
        // The condensation check needs the climate data of the place; without them the user gets
        // the standard message and the law checks are not reached.
        if (!Contesto().DocValoriClimatici || Contesto().DocValoriClimatici.GetNumChildren() == 0) {
            mGlobalFunctions::MostraMessaggioStandard(Contesto(), 11);
            return false;
        }
        // The boundary conditions are refreshed before the check that follows. Both callbacks are
        // optional and are skipped when unset.
        if (CalcolaCondizioniAlContorno)
            CalcolaCondizioniAlContorno();
        if (EseguiVerificaIgrometrica && !EseguiVerificaIgrometrica())
            return false;
    }
    if (!Strutture_Progetto)
        return true;
    if (!EseguiVerificheLegge())
        return false;
    // The result tabs are enabled once the checks have gone through. Tab 1 is for any kind, tabs 2
    // and 3 for opaque components; the counts guard against tabs that do not exist.
    if (TabSchedeVerificaIgrometrica->count() > 1)
        TabSchedeVerificaIgrometrica->setTabEnabled(1, true);
    if (componente_.TipoComponente == Opaco && TabSchedeVerificaIgrometrica->count() > 2) {
        TabSchedeVerificaIgrometrica->setTabEnabled(2, true);
        if (TabSchedeVerificaIgrometrica->count() > 3)
            TabSchedeVerificaIgrometrica->setTabEnabled(3, true);
    }
    return true;
}

// --- Results grids ------------------------------------------------------------------------

void frmStrutture::ImpostaRisultati()
{
    // Lays out the results and checks grids for the present kind of component, with captions,
    // units, spans and empty value cells, then MostraRisultati fills them. It must run again when
    // the kind, the floor type or the window type changes, since the filling relies on this
    // layout.
    const bool prima = mostrandoRisultati_;
    mostrandoRisultati_ = true;
    const ComponenteEditor& c = componente_;
    vsRisultati->clear();
    // Clearing a table removes its items but not its spans; the merged cells of a window's totals
    // would otherwise remain in the next layout.
    vsRisultati->clearSpans();
    const auto etichette = [this](int righe) {
        for (int r = 0; r < righe; ++r)
            for (int k = 0; k < 2; ++k)
                Cella(vsRisultati, r, k)->setBackground(kSfondoEtichette);
    };
    if (c.TipoComponente == Opaco) {
        vsRisultati->setColumnCount(3);
        vsRisultati->setRowCount(12);
        for (int r = 0; r < 12; ++r) {
            ScriviCella(vsRisultati, r, 0, Utf8(kRigheOpaco[r][0]), true);
            ScriviCella(vsRisultati, r, 1, Utf8(kRigheOpaco[r][1]), true, true);
            ScriviCella(vsRisultati, r, 2, QString(), false, true);
        }
        etichette(12);
    } else if (c.TipoComponente == Speciale && c.TipoSpeciale == Pavimento) {
        const auto righe = RighePavimento(c.TipoPavimento);
        vsRisultati->setColumnCount(3);
        vsRisultati->setRowCount(static_cast<int>(righe.size()));
        for (int r = 0; r < righe.size(); ++r) {
            ScriviCella(vsRisultati, r, 0, righe[r].first, true);
            ScriviCella(vsRisultati, r, 1, righe[r].second, true, true);
            ScriviCella(vsRisultati, r, 2, QString(), false, true);
        }
    } else if (c.TipoComponente == Trasparente) {
        const bool doppia = c.TipoSerramento == 1;
        // a is the last window row: 2 for a single window, 3 for a double one. Rows 0 and 1 hold
        // symbols and units, a + 1 is a separator, and the four totals start at a + 2. A double
        // window thus has 3 + 6 = 9 rows, with the totals in rows 5 to 8.
        const int a = doppia ? 3 : 2;
        vsRisultati->setColumnCount(10);
        vsRisultati->setRowCount(a + 6);
        const QStringList simboli{QString(), QStringLiteral("Ag"), QStringLiteral("Af"), QStringLiteral("Ap"),
                                  QStringLiteral("Lg"), QStringLiteral("Ug"), QStringLiteral("Uf"), QStringLiteral("Up"),
                                  QString(QChar(0x03A8)) + QStringLiteral("g"), QStringLiteral("Uw")};
        const QStringList unita{QString(), QStringLiteral("[m²]"), QStringLiteral("[m²]"), QStringLiteral("[m²]"),
                                QStringLiteral("[m]"), QStringLiteral("[W/(m²·K)]"), QStringLiteral("[W/(m²·K)]"),
                                QStringLiteral("[W/(m²·K)]"), QStringLiteral("[W/(m·K)]"), QStringLiteral("[W/(m²·K)]")};
        for (int k = 0; k < 10; ++k) {
            ScriviCella(vsRisultati, 0, k, simboli[k], true, true);
            ScriviCella(vsRisultati, 1, k, unita[k], true, true);
            ScriviCella(vsRisultati, a + 1, k, QStringLiteral(" "), true);
        }
        ScriviCella(vsRisultati, 2, 0, doppia ? QStringLiteral("Serramento interno") : QStringLiteral("Serramento"), true);
        if (doppia)
            ScriviCella(vsRisultati, 3, 0, QStringLiteral("Serramento esterno"), true);
        for (int r = 2; r <= a; ++r)
            for (int k = 1; k < 10; ++k)
                ScriviCella(vsRisultati, r, k, QString(), false, true);
        // Total rows: the label spread over columns 0 to 7.
        for (int t = 0; t < 4; ++t) {
            const int r = a + 2 + t;
            ScriviCella(vsRisultati, r, 0, Utf8(kTotaliSerramento[t][0]), true);
            vsRisultati->setSpan(r, 0, 1, 8);
            ScriviCella(vsRisultati, r, 8, Utf8(kTotaliSerramento[t][1]), true, true);
            ScriviCella(vsRisultati, r, 9, QString(), false, true);
        }
        if (doppia)
            vsRisultati->setSpan(a + 1, 0, 1, 10);
    } else {
        // Components without results keep the three columns but have no rows.
        vsRisultati->setColumnCount(3);
        vsRisultati->setRowCount(0);
    }
    // Only the cells a typed component takes are editable.
    for (int r = 0; r < vsRisultati->rowCount(); ++r)
        for (int k = 0; k < vsRisultati->columnCount(); ++k) {
            QTableWidgetItem* i = Cella(vsRisultati, r, k);
            // The flag is set on each cell; what really opens is decided by the delegate, whose
            // Lunghezza returns 0 for captions, totals and calculated figures.
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
    vsRisultati->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int k = 1; k < vsRisultati->columnCount(); ++k)
        vsRisultati->setColumnWidth(k, vsRisultati->columnCount() == 10 ? 80 : 133);

    vsVerifiche->clear();
    vsVerifiche->setColumnCount(3);
    vsVerifiche->setRowCount(12);
    for (int r = 0; r < 12; ++r) {
        ScriviCella(vsVerifiche, r, 0, Utf8(kRigheVerifiche[r][0]), true);
        ScriviCella(vsVerifiche, r, 1, Utf8(kRigheVerifiche[r][1]), true, true);
        ScriviCella(vsVerifiche, r, 2, QString(), false, true);
    }
    vsVerifiche->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vsVerifiche->setColumnWidth(1, 133);
    vsVerifiche->setColumnWidth(2, 133);
    mostrandoRisultati_ = prima;
    // Called after the flag has been put back; MostraRisultati sets it again for its own writing.
    MostraRisultati();
}

// Fills the value cells from the record without touching the layout. A figure the record lacks is
// shown empty, so nothing remains from an earlier component. It ends by refreshing the checks,
// which depend on these figures.
void frmStrutture::MostraRisultati()
{
    const bool prima = mostrandoRisultati_;
    mostrandoRisultati_ = true;
    const ComponenteEditor& c = componente_;
    // The column count tells the layouts apart: three columns take one figure a row from
    // Risultati, ten are a window.
    if (vsRisultati->columnCount() == 3) {
        for (int r = 0; r < vsRisultati->rowCount(); ++r)
            ScriviCella(vsRisultati, r, 2, r < elemento_.Risultati.size() ? elemento_.Risultati[r] : QString());
    } else if (c.TipoComponente == Trasparente && vsRisultati->columnCount() == 10) {
        // Recovers the last window row from the layout of ImpostaRisultati: 8 rows give 2, 9 rows
        // give 3.
        const int a = vsRisultati->rowCount() - 6;
        for (int r = 2; r <= a; ++r) {
            const int i = r - 2;
            for (int k = 1; k < 10; ++k) {
                const QStringList riga = i < elemento_.RigheSerramento.size() ? elemento_.RigheSerramento[i] : QStringList();
                ScriviCella(vsRisultati, r, k, k - 1 < riga.size() ? riga[k - 1] : QString());
            }
        }
        for (int t = 0; t < 4; ++t)
            ScriviCella(vsRisultati, a + 2 + t, 9,
                        t < elemento_.TotaliSerramento.size() ? elemento_.TotaliSerramento[t] : QString());
    }
    AltezzaGriglia(vsRisultati);
    mostrandoRisultati_ = prima;
    MostraVerifiche();
}

// Lists the figures that are present, each with the name of its cell, for example "Serramento, Ag
// (1,5)". Captions, units and symbols are not numbers and drop out, as do empty cells and zeros.
QStringList frmStrutture::RisultatiNominati() const
{
    QStringList valori;
    const int colonne = vsRisultati->columnCount();
    for (int r = 0; r < vsRisultati->rowCount(); ++r)
        for (int k = 1; k < colonne; ++k) {
            const QString testo = TestoCella(vsRisultati, r, k).trimmed();
            const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(testo);
            if (!x || *x == 0.0)
                continue;
            QString nome = TestoCella(vsRisultati, r, 0).simplified();
            // A window's row names its figure by the column's symbol; a total
            // row by its caption alone.
            if (colonne == 10 && vsRisultati->columnSpan(r, 0) == 1)
                if (const QString simbolo = TestoCella(vsRisultati, 0, k).simplified(); !simbolo.isEmpty())
                    nome = nome.isEmpty() ? simbolo : nome + QStringLiteral(", ") + simbolo;
            valori << QStringLiteral("%1 (%2)").arg(nome, testo);
        }
    return valori;
}

// Finds the text of the record behind a result cell. Without crea a figure not yet recorded gives
// null; with it the lists are lengthened up to that figure. The pointer goes into those lists and
// is valid until they change. Cells with no place in the record give null in both cases.
QString* frmStrutture::TestoRisultato(int riga, int colonna, bool crea)
{
    // Three columns: one figure a row; a window: its two rows of nine figures.
    QStringList* lista = nullptr;
    int i = 0;
    if (vsRisultati->columnCount() == 3 && colonna == 2) {
        lista = &elemento_.Risultati;
        i = riga;
    } else {
        if (componente_.TipoComponente != Trasparente || riga < 2 || riga > 3 || colonna < 1 || colonna > 9)
            return nullptr;
        const int r = riga - 2;
        if (elemento_.RigheSerramento.size() <= r && !crea)
            return nullptr;
        while (elemento_.RigheSerramento.size() <= r)
            elemento_.RigheSerramento.append(QStringList());
        lista = &elemento_.RigheSerramento[r];
        // The caption takes column 0 of the grid, so column 1 (Ag) is element 0 and column 9 (Uw)
        // element 8.
        i = colonna - 1;
        // A row created here gets its nine figures at once, so that Uw can be read at element 8
        // even when the other cells are still empty.
        if (crea)
            while (lista->size() < 9)
                lista->append(QString());
    }
    if (lista->size() <= i && !crea)
        return nullptr;
    while (lista->size() <= i)
        lista->append(QString());
    return &(*lista)[i];
}

// Records a typed result, withdraws the messages it makes out of date and, when the cell is a
// window's Uw, derives the totals from it.
void frmStrutture::RisultatoModificato(int riga, int colonna)
{
    const QString testo = TestoCella(vsRisultati, riga, colonna);
    // A typed result told about holds another value: the next check says
    // whether it is mended, the message does not stay meanwhile.
    if (riga == rigaRisultatoSegnalato_)
        RitiraSegnalazione(QStringLiteral("risultati"));
    const QString cella = QStringLiteral("risultati|%1|%2").arg(riga).arg(colonna);
    // The message on the cell stands as long as the cell holds the text it was posted for.
    if (const auto it = segnalazioni_.find(cella); it != segnalazioni_.end() && it->second != testo)
        RitiraSegnalazione(cella);
    const ComponenteEditor& c = componente_;
    QString* cellaRecord = TestoRisultato(riga, colonna, true);
    if (!cellaRecord)
        return;
    *cellaRecord = testo;
    if (colonna != 9 || c.OrigineDatiFinestrati != 1)
        return;
    // A typed Uw gives the totals at once.
    float u = Num(testo);
    if (c.TipoSerramento == 1) {
        // The Uw of one of the two windows, or 0 while its row is not recorded in full.
        const auto uw = [this](int k) {
            return k < elemento_.RigheSerramento.size() && elemento_.RigheSerramento[k].size() >= 9
                       ? Num(elemento_.RigheSerramento[k][8])
                       : 0.0f;
        };
        // For a double window the typed value is not the result: both Uw are combined with the
        // surface resistances and the distance between the frames. Until they give a value, u is
        // 0.
        u = mAllineamentoStrutture::CalcolaDoppioSerramento(Num(txtRsi->text()), Num(txtRse->text()), uw(0), uw(1),
                                                            Num(txtDistanzaTelai->text()))
                .value_or(0.0f);
    }
    ScriviRisultatiTotaliSerramento(u);
}

// --- Law checks -----------------------------------------------------------------------------

mCalcoloComponente::IngressoVerifiche frmStrutture::IngressoVerifiche() const
{
    // Gathers what the law checks need from the record, the component and the limits grid. Each
    // figure comes with a flag that tells whether it is known, so a missing one, passed as 0, is
    // not mistaken for a real zero.
    const ComponenteEditor& c = componente_;
    mc::IngressoVerifiche in;
    in.Tipo = c.TestoTipoVerifiche();
    in.Giacitura = TestoCella(rc, 1, 4);
    in.Trasmittanza = c.VerificaTrasmittanza;
    in.Massa = c.VerificaMassa;
    in.Periodica = c.VerificaTrasmPeriodica;
    in.Condensa = c.VerificaCondensa;
    in.TipoSerramento = c.TipoSerramento;
    const auto risultato = [this](int r) { return r < elemento_.Risultati.size() ? Num(elemento_.Risultati[r]) : 0.0f; };
    // A figure the calculation left empty is not known: no verdict on it.
    const auto noto = [this](int r) { return r < elemento_.Risultati.size() && !elemento_.Risultati[r].trimmed().isEmpty(); };
    if (c.TipoComponente == Opaco) {
        // Row 6 of the opaque results is the total transmittance, as listed in kRigheOpaco.
        in.U = risultato(6);
        in.UNota = noto(6);
    } else if (c.TipoComponente == Trasparente) {
        // Element 3 of the totals is the transmittance of the whole window; element 4 of the first
        // window row is its Ug, after Ag, Af, Ap and Lg.
        in.UNota = elemento_.TotaliSerramento.size() >= 4 && !elemento_.TotaliSerramento[3].trimmed().isEmpty();
        in.U = in.UNota ? Num(elemento_.TotaliSerramento[3]) : 0.0f;
        in.UgNota = !elemento_.RigheSerramento.isEmpty() && elemento_.RigheSerramento[0].size() >= 5
                    && !elemento_.RigheSerramento[0][4].trimmed().isEmpty();
        in.Ug = in.UgNota ? Num(elemento_.RigheSerramento[0][4]) : 0.0f;
    } else if (c.TipoComponente == Speciale && c.TipoSpeciale == Pavimento) {
        // The row of the effective transmittance U for each floor type, as ordered in
        // RighePavimento.
        const int righe[] = {6, 9, 9, 11};
        if (c.TipoPavimento >= 0 && c.TipoPavimento < 4) {
            in.U = risultato(righe[c.TipoPavimento]);
            in.UNota = noto(righe[c.TipoPavimento]);
        }
    }
    // Rows 1 and 9 are the surface mass and the periodic transmittance in the opaque layout alone;
    // for other kinds MostraRigheVerifiche turns these two checks off.
    in.M = risultato(1);
    in.MNota = noto(1);
    in.Y = risultato(9);
    in.YNota = noto(9);
    // The limits are taken as the grid shows them, including a "-".
    in.CellaLimiteMassa = TestoCella(rc, 2, 1);
    in.CellaLimitePeriodica = TestoCella(rc, 2, 2);
    // Without a transmittance the component was not calculated: the
    // condensation verdicts of an earlier calculation do not stand for it.
    if (in.UNota) {
        in.CondensaSuperficiale = elemento_.Igrometrica.EsitoSuperficiale;
        in.CondensaInterstiziale = elemento_.Igrometrica.EsitoInterstiziale;
    }
    return in;
}

// Checks the component against the legal limits and records verdicts, icons and limits. Outside
// the project there is nothing to check and the answer is true.
bool frmStrutture::EseguiVerificheLegge()
{
    if (!Strutture_Progetto)
        return true;
    const mc::IngressoVerifiche in = IngressoVerifiche();
    const mc::EsitoVerifiche e = mc::EseguiVerificheLegge(mAllineamentoStrutture::TabelleDelContesto(Contesto()), in);
    VerificheMostrate& v = elemento_.Verifiche;
    // Kept because the next lines overwrite the verdicts, and the mass verdict may have to be put
    // back.
    const QString massaPrima = v.Valori[9];
    v.Valori = e.Griglia.Valori;
    v.Icone = e.Griglia.Icone;
    // While the mass limit cell shows "-" its verdict keeps its text.
    if (in.Massa && in.MNota && in.CellaLimiteMassa == u"-" && v.Valori[9].isEmpty())
        v.Valori[9] = massaPrima;
    v.EsisteLimiteVetro = e.Griglia.EsisteLimiteVetro;
    v.LimiteMassa = e.Limiti[1];
    v.LimitePeriodica = e.Limiti[2];
    // A limit is shown only in the columns whose check is ticked; the others are emptied.
    const bool spunte[3] = {in.Trasmittanza, in.Massa, in.Periodica};
    for (int k = 0; k < 3; ++k)
        rc->item(2, k)->setText(spunte[k] ? e.Limiti[k] : QString());
    // The limit cells must be written first, because MostraVerifiche reads them again through
    // IngressoVerifiche to decide which rows to show.
    MostraVerifiche();
    return e.Riuscito;
}

void frmStrutture::AggiornaLimiti()
{
    // A refresh has nothing to stop, so the outcome that Applica acts on is not used here.
    EseguiVerificheLegge();
}

// Switches the mass and periodic transmittance checks on or off from the climate data and the
// irradiance limit. MostraRigheVerifiche then turns both off again if the component is not opaque.
void frmStrutture::ImpostaVerificaIrradianza()
{
    if (!Strutture_Progetto)
        return;
    const mc::StatoIrradianza s =
        mc::ImpostaVerificaIrradianza(Contesto().DocValoriClimatici, Contesto().IrradianzaLimite);
    componente_.VerificaMassa = s.Massa;
    componente_.VerificaTrasmPeriodica = s.Periodica;
    // The text is replaced only when the evaluation reports a new one; otherwise the present one
    // stays.
    if (s.TestoCambiato)
        TestoIrradianza = s.Testo;
    MostraValori();
    MostraRigheVerifiche();
}

void frmStrutture::MostraRigheVerifiche()
{
    // Mass and periodic transmittance are checked on opaque components alone, so the choices
    // themselves are cleared, not just their rows hidden.
    if (componente_.TipoComponente != Opaco) {
        componente_.VerificaMassa = false;
        componente_.VerificaTrasmPeriodica = false;
    }
    MostraVerifiche();
}

// Shows the recorded verdicts: text in column 2, icon in column 1, and just the rows that apply to
// this component.
void frmStrutture::MostraVerifiche()
{
    // Until ImpostaRisultati has laid out the twelve rows there is nothing to fill, and a call
    // made earlier does nothing.
    if (vsVerifiche->rowCount() != 12)
        return;
    const VerificheMostrate& v = elemento_.Verifiche;
    const mc::IngressoVerifiche in = IngressoVerifiche();
    const bool vetro = mVerificaLimiti::EsisteLimiteVetro(Contesto());
    const std::array<bool, 12> visibili = mc::RigheVerificheVisibili(in, vetro);
    bool qualcuna = false;
    for (int r = 0; r < 12; ++r) {
        QTableWidgetItem* i = Cella(vsVerifiche, r, 2);
        i->setText(v.Valori[r]);
        QTableWidgetItem* icona = Cella(vsVerifiche, r, 1);
        switch (v.Icone[r]) {
        case VerificheMostrate::Icona::Ok:
            icona->setIcon(mIconeStile::Standard(style(), QStyle::SP_DialogApplyButton));
            break;
        case VerificheMostrate::Icona::Errore:
            icona->setIcon(mIconeStile::Standard(style(), QStyle::SP_DialogCancelButton));
            break;
        case VerificheMostrate::Icona::NonRichiesta:
            // The component list's icon for a check not required.
            icona->setIcon(mIconeStile::Standard(style(), QStyle::SP_MessageBoxInformation));
            break;
        default:
            // The cells are reused from one call to the next, so the icon of an earlier verdict
            // has to be removed.
            icona->setIcon(QIcon());
            break;
        }
        vsVerifiche->setRowHidden(r, !visibili[r]);
        qualcuna = qualcuna || visibili[r];
    }
    // isVisibleTo asks whether the results box would be visible with the form shown, so the answer
    // is right even before the form itself is on screen.
    vsVerifiche->setVisible(qualcuna && Strutture_Progetto && GBoxRisultati->isVisibleTo(this));
    // Last, because the height counts the rows left visible.
    AltezzaGriglia(vsVerifiche);
}

// --- Thermal-bridge catalogue -----------------------------------------------------------

void frmStrutture::ImpostaFamigliaPT()
{
    const int f = componente_.TipoPonteTermico;
    // Changing the range and the value would otherwise run MostraTipoPT in between, with a
    // half-set scroll bar. The one call at the end also covers a value that was already 1 and
    // would emit no signal.
    const QSignalBlocker blocco(Scroll);
    if (f >= 0 && f < CatalogoPontiTermici::NumeroFamiglie) {
        // The cases of a family are numbered from 1, and the position of the scroll bar is the
        // case number.
        Scroll->setRange(1, CatalogoPontiTermici::NumeroCasi(f));
        Scroll->setValue(1);
    } else {
        Scroll->setMinimum(1);
        Scroll->setValue(1);
    }
    MostraTipoPT();
}

// Shows the catalogue case at the scroll bar's position: picture, code and the three linear
// transmittances. The chosen one then passes to the component through AggiornaTrasmittanzaPT.
void frmStrutture::MostraTipoPT()
{
    const int f = componente_.TipoPonteTermico;
    const int k = Scroll->value();
    const std::optional<CasoPonteTermico> caso = CatalogoPontiTermici::Caso(f, k);
    // Without a valid family or case the picture is cleared and the component is left as it is.
    if (!caso) {
        imgPT->clear();
        return;
    }
    componente_.ImmaginePonteTermico = k;
    // The image folder comes from the context; if it is empty, the "Immagini" folder under the
    // data folder is used.
    QString cartella = Contesto().CartellaImmagini;
    if (cartella.isEmpty() && !Contesto().CartellaDati.isEmpty())
        cartella = Contesto().CartellaDati + QStringLiteral("/Immagini");
    const QPixmap immagine(cartella + QLatin1Char('/') + CatalogoPontiTermici::NomeImmagine(f, k));
    // If the picture cannot be loaded, the code of the case takes its place, so the user can still
    // tell which one is chosen.
    if (immagine.isNull())
        imgPT->setText(QString::fromLatin1(caso->Codice));
    else
        imgPT->setPixmap(immagine);
    lblCodice->setText(QString::fromLatin1(caso->Codice));
    lblEst->setText(mGlobal::FormattaNumeroLocale(caso->PsiEsterne, "0.00"));
    LblTotInt->setText(mGlobal::FormattaNumeroLocale(caso->PsiTotaliInterne, "0.00"));
    lblInt->setText(mGlobal::FormattaNumeroLocale(caso->PsiInterne, "0.00"));
    AggiornaTrasmittanzaPT();
}

void frmStrutture::AggiornaTrasmittanzaPT()
{
    // The order follows the dimensions list: 0 internal, 1 total internal, 2 external. With a case
    // of 0.10, 0.12 and 0.05 in that order, choice 2 takes 0.05. Any other index leaves the value
    // as it is.
    const QLabel* etichette[] = {lblInt, LblTotInt, lblEst};
    const int d = componente_.Dimensioni;
    if (d < 0 || d > 2)
        return;
    // The value is the label's text, already rounded to two decimals, so the component stores what
    // the user sees.
    componente_.TrasmittanzaPT = etichette[d]->text();
    // The field is written just when its text differs, so a refresh with the same value does not
    // disturb the cursor.
    if (TxtTrasmittanzaPT->text() != componente_.TrasmittanzaPT)
        TxtTrasmittanzaPT->setText(componente_.TrasmittanzaPT);
}
