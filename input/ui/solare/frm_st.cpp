/*
 * Edits the data of a solar thermal system: its use, the origin of its figures, the collector and
 * its circuit, the surroundings, the storage and the circulators. Each choice runs a handler that
 * fills, clears, enables or shows the fields depending on it, and RiposizionamentoVerticale
 * settles what is finally shown. LeggiStato copies the page state into the fields with the checks
 * suspended, and ScriviStato copies them back. Apply, ApplicaCampi and the OK button run
 * VerificaDati before they store anything. Grid texts that the validators refuse are kept in a
 * list until CellaRifiutata reads them again.
 */
#include "input/ui/solare/frm_st.h"
#include "input/ui/guardia_scelte.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/liste_generali.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kLarghezzaEtichetta = 560;
constexpr int kLarghezzaNumero = 120;
constexpr int kRuoloTipo = Qt::UserRole + 1;  // the ground type of a reflectance cell

// A row: the caption on the left, the field on the right (lists stretch,
// numbers keep their width, flush right).
QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo, bool ricco = false)
{
    // The field is moved into the row widget, so hiding the returned row hides caption and field
    // together; the handlers below show and hide these rows, not the single fields.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLabel(w);
    if (ricco)
        e->setTextFormat(Qt::RichText);
    else
        e->setTextFormat(Qt::PlainText);
    e->setText(testo);
    e->setMinimumWidth(kLarghezzaEtichetta);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->addWidget(e);
    campo->setParent(w);
    if (qobject_cast<QComboBox*>(campo)) {
        l->addWidget(campo, 1);
    } else {
        l->addStretch(1);
        l->addWidget(campo);
    }
    e->setBuddy(campo);
    return w;
}

CasellaNumerica* Numero(bool negativi, int lunghezza = 9)
{
    auto* c = new CasellaNumerica;
    c->Init(negativi, true, false, false, true);
    c->setMaxLength(lunghezza);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    return c;
}

QVBoxLayout* Colonna(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(8, 6, 8, 8);
    l->setSpacing(6);
    return l;
}

// A group with its caption band; its rows go into the returned layout.
SezioneComprimibile* Gruppo(const QString& titolo, QVBoxLayout*& righe)
{
    // The last argument makes the section one that cannot be folded: on this page the choices
    // alone decide what is hidden.
    auto* g = new SezioneComprimibile(titolo, nullptr, false);
    righe = Colonna(g->Contenuto());
    return g;
}

QGroupBox* Riquadro(const QString& titolo, QVBoxLayout*& righe)
{
    auto* g = new QGroupBox(titolo);
    righe = Colonna(g);
    return g;
}

// A grid cell's number: "." or "," as the separator; none when it is not one.
std::optional<double> NumeroCella(const QString& testo)
{
    // Both separators become a point and the text is read in the C locale, so "12,5" and "12.5"
    // both give 12.5 whatever the user's locale. The finite test is needed because the conversion
    // also accepts words such as "inf" and "nan".
    QString t = testo.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int Separatori(const QString& testo)
{
    // Points and commas are counted together, so "1.234,5" has two and the cell rules can refuse
    // it instead of guessing which one marks the decimals.
    return static_cast<int>(testo.count(u'.') + testo.count(u','));
}

QString Cella2(double v)
{
    return mGlobal::FormattaNumeroLocale(mGlobal::ArrotondaBancario(v, 2), "0.00");
}

// The reflectance cells: a drop-down of the fifteen surfaces (comma texts in
// every locale); the cell keeps the surface's number.
class DelegatoRiflettanza : public QStyledItemDelegate
{
public:
    explicit DelegatoRiflettanza(GrigliaModificabile* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new ComboScelta(parent);
        // A cell always holds an entry: Delete does not empty it.
        c->ImpostaCancellaConCanc(false);
        for (int k = 1; k <= ListeImpianto::NumeroSuperficiRiflettenti; ++k)
            c->addItem(ListeImpianto::TestoSuperficieGriglia(k), k);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // A cell without a surface number finds no entry, which gives index -1 and opens the list
        // with nothing selected.
        c->setCurrentIndex(c->findData(i.data(kRuoloTipo)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // With nothing selected the data converts to 0, and the cell then keeps what it had.
        const int k = c->currentData().toInt();
        if (k < 1)
            return;
        // The number goes in before the text, so whatever reacts to the change of text already
        // finds the new surface in the cell.
        m->setData(i, k, kRuoloTipo);
        m->setData(i, ListeImpianto::TestoSuperficieGriglia(k), Qt::DisplayRole);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex&) const override
    {
        editor->setGeometry(o.rect);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::paint(p, o, i);
        // The extra border belongs to the current cell and is drawn while the grid itself has the
        // focus; it goes over the standard painting, so the base call comes first.
        if (i != griglia_->currentIndex() || !griglia_->hasFocus())
            return;
        const QRect r = o.rect;
        // The far edges are left plus width and top plus height because QRect::right() and
        // bottom() fall one pixel short of them: a cell at 100, 50 px wide, ends at 150 here and
        // at 149 with right().
        GrigliaModificabile::DisegnaBordoCella(*p, griglia_->InModifica(), r.left(), r.top(), r.left() + r.width(),
                                               r.top() + r.height());
    }

private:
    GrigliaModificabile* griglia_;
};

QStringList MesiMaiuscoli()
{
    QStringList mesi;
    for (const QString& m : ModuloA::NomiMesiBrevi())
        mesi << mGlobal::MaiuscolaIniziale(m);
    return mesi;
}

} // namespace

// --- Tables and cells ------------------------------------------------------------------

frmST::ValoriCollettore frmST::ProspettoC2(int tipologia)
{
    // Figures for each collector type, by its index in the type list. Tipologia_Cambiata keeps the
    // record, and the handlers of the circuit, loss and incidence lists write its values into
    // their boxes when their own choice is 1. An index outside 0 to 3 gives a default record.
    switch (tipologia) {
    case 0: return {0.9, 1.8, 0.008, 0.97};
    case 1: return {0.9, 1.8, 0.008, 1.0};
    case 2: return {0.78, 3.5, 0.015, 0.94};
    case 3: return {0.76, 15.0, 0.0, 1.0};
    default: return {};
    }
}

// Gives the text an energy cell will hold, or nullopt to refuse it. An empty text is accepted and
// stays empty, which differs from 0. Two separators refuse it, as in "1.234,5". Otherwise a number
// above 0 is written with two decimals, so "12,346" becomes 12.35 in the user's locale, while a
// negative number or a text that is no number becomes 0.
std::optional<QString> frmST::TestoCellaEnergia(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return QString();
    if (Separatori(testo) >= 2)
        return std::nullopt;
    const std::optional<double> v = NumeroCella(testo);
    return Cella2(v && *v > 0.0 ? *v : 0.0);
}

// Gives the text an obstruction cell will hold, or nullopt to refuse it. Column 0 is the azimuth
// where the sun disappears and may not exceed column 1, where it appears again; column 2 is the
// height, from 0 to 90. With 20 in column 1, a 30 typed in column 0 is refused and a 20 passes. A
// text that is no number counts as 0 and then goes through the same limits.
std::optional<QString> frmST::TestoCellaOstruzione(int colonna, const QString& testo, const QString& altra)
{
    if (Separatori(testo) >= 2)
        return std::nullopt;
    const std::optional<double> letto = NumeroCella(testo);
    if (letto && (*letto < -180.0 || *letto > 180.0))
        return std::nullopt;
    const double v = letto.value_or(0.0);
    // An empty neighbour sets no limit, so the first azimuth of a new row can be typed freely; a
    // neighbour with text that cannot be read counts as 0.
    const std::optional<double> altro = altra.trimmed().isEmpty() ? std::nullopt
                                                                  : std::optional<double>(NumeroCella(altra).value_or(0.0));
    if (colonna == 0 && altro && v > *altro)
        return std::nullopt;
    if (colonna == 1 && altro && *altro > v)
        return std::nullopt;
    if (colonna == 2 && (v < 0.0 || v > 90.0))
        return std::nullopt;
    return Cella2(v);
}

// The azimuth to compare with: column 1 for column 0 and column 0 for column 1. The height has no
// partner, and its empty answer switches the comparison off.
QString frmST::AltraCellaOstruzione(int riga, int colonna) const
{
    return colonna == 0 ? rptOstruzioni->Testo(riga, 1) : colonna == 1 ? rptOstruzioni->Testo(riga, 0) : QString();
}

// --- Construction ----------------------------------------------------------------------

frmST::frmST(ContestoApplicazione& contesto, PaginaSolareTermico& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    setObjectName(mPagine::ST);
    SchedaRibbon = 2;
    GruppoSpazioLavoro = 2;
    IndicePagina = 9;
    using namespace ListeImpianto;

    cboUtilizzo = new ComboScelta;
    crnUtilizzo = Riga(Corpo(), QStringLiteral("Utilizzo per"), cboUtilizzo);
    AggiungiAlCorpo(crnUtilizzo);
    cboOrigineDati = new ComboScelta;
    crnOrigineDati = Riga(Corpo(), QStringLiteral("Origine dei dati"), cboOrigineDati);
    AggiungiAlCorpo(crnOrigineDati);

    // One pointer serves every group: Gruppo sets it to the new group's layout, so the addWidget
    // calls that follow fill the group made last. Moving a row past the next Gruppo call would
    // move it into another group.
    QVBoxLayout* r = nullptr;
    gbInsManEnergia = Gruppo(QStringLiteral("Energia prodotta dall'impianto solare"), r);
    lblInsManEnergia = new QLabel(QStringLiteral("Energia termica prodotta mensilmente dall'impianto solare termico, "
                                                 "Q<sub>sol,out,mese</sub> [kWh]"));
    lblInsManEnergia->setTextFormat(Qt::RichText);
    r->addWidget(lblInsManEnergia);
    rptInsManEnergia = new GrigliaModificabile;
    rptInsManEnergia->setObjectName(QStringLiteral("rptInsManEnergia"));
    ImpostaGrigliaEnergia(rptInsManEnergia);
    r->addWidget(rptInsManEnergia);
    AggiungiAlCorpo(gbInsManEnergia);

    gbCollettore = Gruppo(QStringLiteral("Dati del collettore"), r);
    cboTipologiaCollettore = new ComboScelta;
    crnTipologiaCollettore = Riga(gbCollettore, QStringLiteral("Tipologia dei collettore"), cboTipologiaCollettore);
    r->addWidget(crnTipologiaCollettore);
    cboCalcoloPer = new ComboScelta;
    crnCalcoloPer = Riga(gbCollettore, QStringLiteral("Calcolo per"), cboCalcoloPer);
    r->addWidget(crnCalcoloPer);
    txtSuperficieApertura = Numero(false);
    txtSuperficieApertura->setObjectName(QStringLiteral("txtSuperficieApertura"));
    crnSuperficieApertura =
        Riga(gbCollettore, QStringLiteral("Superficie di apertura del collettore [m²]"), txtSuperficieApertura);
    r->addWidget(crnSuperficieApertura);
    txtPercentualeFabbisogno = Numero(false);
    crnPercentualeFabbisogno =
        Riga(gbCollettore, QStringLiteral("Percentuale del fabbisogno [%]"), txtPercentualeFabbisogno);
    r->addWidget(crnPercentualeFabbisogno);
    txtInclinazione = Numero(true);
    crnInclinazione = Riga(gbCollettore, QStringLiteral("Inclinazione (angolo fra pannello e terreno), &#x03b2; [°]"),
                           txtInclinazione, true);
    r->addWidget(crnInclinazione);
    txtAzimut = Numero(true);
    crnAzimut = Riga(gbCollettore, QStringLiteral("Azimut (angolo tra pannello e sud), &#x03b3; [°]"), txtAzimut, true);
    r->addWidget(crnAzimut);
    AggiungiAlCorpo(gbCollettore);

    gbNloop = Gruppo(QStringLiteral("Rendimento del circuito"), r);
    cboNloop = new ComboScelta;
    r->addWidget(Riga(gbNloop, QStringLiteral("Origine dei dati"), cboNloop));
    txtRendimentoCollettore = Numero(false);
    crnRendimentoCollettore = Riga(gbNloop, QStringLiteral("Rendimento del collettore a perdite nulle, &#x03b7;<sub>0</sub>"),
                                   txtRendimentoCollettore, true);
    r->addWidget(crnRendimentoCollettore);
    txtCoeffScambio = Numero(false);
    crnCoeffScambio = Riga(gbNloop,
                           QStringLiteral("Coefficiente dello scambio termico dello scambiatore di calore, "
                                          "(U<sub>st</sub>)<sub>hx</sub> [W/K]"),
                           txtCoeffScambio, true);
    r->addWidget(crnCoeffScambio);
    txtNloopDefinito = new QLineEdit;
    txtNloopDefinito->setFixedWidth(kLarghezzaNumero);
    txtNloopDefinito->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fixed figure, written as the user's locale writes numbers.
    txtNloopDefinito->setText(mGlobal::FormattaNumeroLocale(0.8, "0.0"));
    txtNloopDefinito->setEnabled(false);
    crnNloopDefinito =
        Riga(gbNloop, QStringLiteral("Rendimento del circuito, &#x03b7;<sub>loop</sub>"), txtNloopDefinito, true);
    r->addWidget(crnNloopDefinito);
    AggiungiAlCorpo(gbNloop);

    gbX = Gruppo(QStringLiteral("Fattore adimensionale X"), r);
    // The same scheme one level down: ri follows the inner frame made last, while r stays on the
    // group that holds the frames.
    QVBoxLayout* ri = nullptr;
    gbUloop = Riquadro(QStringLiteral("Coefficiente di perdita di energia del circuito"), ri);
    cboUloop = new ComboScelta;
    ri->addWidget(Riga(gbUloop, QStringLiteral("Origine dei dati"), cboUloop));
    txtA1 = Numero(false);
    ri->addWidget(Riga(gbUloop,
                       QStringLiteral("Coefficiente di perdita globale del collettore solare del primo ordine, "
                                      "a<sub>1</sub> [W/m²·K]"),
                       txtA1, true));
    txtA2 = Numero(false);
    ri->addWidget(Riga(gbUloop,
                       QStringLiteral("Coefficiente di perdita globale del collettore solare del secondo ordine, "
                                      "a<sub>2</sub> [W/m²·K²]"),
                       txtA2, true));
    r->addWidget(gbUloop);
    AggiungiAlCorpo(gbX);

    gbY = Gruppo(QStringLiteral("Fattore adimensionale Y"), r);
    gbIAM = Riquadro(QStringLiteral("Modificatore dell'angolo di incidenza, IAM"), ri);
    cboIAM = new ComboScelta;
    ri->addWidget(Riga(gbIAM, QStringLiteral("Origine dei dati"), cboIAM));
    txtIAMValore = Numero(false);
    ri->addWidget(Riga(gbIAM, QStringLiteral("Valore"), txtIAMValore));
    r->addWidget(gbIAM);
    gbRiflettanza = Riquadro(QStringLiteral("Riflettanza"), ri);
    cboRiflettanza = new ComboScelta;
    ri->addWidget(Riga(gbRiflettanza, QStringLiteral("Origine dei dati:"), cboRiflettanza));
    rptRiflettanza = new GrigliaModificabile;
    rptRiflettanza->setObjectName(QStringLiteral("rptRiflettanza"));
    rptRiflettanza->ImpostaDimensioni(1, 12);
    rptRiflettanza->ImpostaIntestazioni(MesiMaiuscoli());
    // setItemDelegate does not take ownership; the delegate is destroyed with the grid because its
    // constructor makes the grid its parent.
    rptRiflettanza->setItemDelegate(new DelegatoRiflettanza(rptRiflettanza));
    rptRiflettanza->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    rptRiflettanza->horizontalHeader()->setMinimumSectionSize(50);
    for (int m = 0; m < 12; ++m) {
        rptRiflettanza->ImpostaModificabile(0, m, true);
        rptRiflettanza->ImpostaAllineamento(0, m, Qt::AlignCenter);
    }
    rptRiflettanza->setWordWrap(false);
    rptRiflettanza->setTextElideMode(Qt::ElideRight);
    rptRiflettanza->AdattaAltezza();
    ri->addWidget(rptRiflettanza);
    r->addWidget(gbRiflettanza);
    gbOstruzioni = Riquadro(QStringLiteral("Ostruzioni"), ri);
    // One character is allowed, so the count typed is a single digit; NumeroOstruzioni_Cambiato
    // then limits the rows to MaxOstruzioniSolari.
    txtOstruzioni = Numero(false, 1);
    // The box gives up the 24 px that the arrow buttons take: 96 + 24 = 120, so the pair lines up
    // with the other number fields. Changing the width of the arrows means changing this figure
    // too.
    txtOstruzioni->setFixedWidth(kLarghezzaNumero - 24);
    auto* conta = new QWidget;
    auto* lc = new QHBoxLayout(conta);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    txtOstruzioni->setParent(conta);
    lc->addWidget(txtOstruzioni);
    auto* frecce = new QWidget(conta);
    auto* lf = new QVBoxLayout(frecce);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->setSpacing(0);
    udOstruzioniSu = new QToolButton(frecce);
    udOstruzioniSu->setArrowType(Qt::UpArrow);
    udOstruzioniGiu = new QToolButton(frecce);
    udOstruzioniGiu->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {udOstruzioniSu, udOstruzioniGiu}) {
        b->setFixedSize(24, 12);
        // Without a focus policy the arrows leave the focus where it is, so a click on them does
        // not count as leaving the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        lf->addWidget(b);
    }
    lc->addWidget(frecce);
    ri->addWidget(Riga(gbOstruzioni, QStringLiteral("Numero di ostruzioni"), conta));
    rptOstruzioni = new GrigliaModificabile;
    rptOstruzioni->setObjectName(QStringLiteral("rptOstruzioni"));
    rptOstruzioni->ImpostaDimensioni(0, 3);
    rptOstruzioni->ImpostaIntestazioni({QStringLiteral("Azimut allo scomparire [°]"),
                                        QStringLiteral("Azimut all'apparire [°]"), QStringLiteral("Altezza [°]")});
    rptOstruzioni->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The grid has no rows yet, so the settings go on the columns; NumeroOstruzioni_Cambiato gives
    // flags and alignment to the cells it adds later.
    for (int c = 0; c < 3; ++c)
        rptOstruzioni->ImpostaColonnaNumerica(c, true, true);
    rptOstruzioni->AdattaAltezza();
    ri->addWidget(rptOstruzioni);
    lblSpecificheOstruzioni =
        new QLabel(QStringLiteral("L'azimut è misurato positivamente da sud verso ovest (0°=sud)."));
    ri->addWidget(lblSpecificheOstruzioni);
    r->addWidget(gbOstruzioni);
    AggiungiAlCorpo(gbY);

    chkAccumuloAcqua = new QCheckBox(QStringLiteral("E' presente un accumulo"));
    AggiungiAlCorpo(chkAccumuloAcqua);
    gbFst = Gruppo(QStringLiteral("Coefficiente di correzione della capacità di accumulo"), r);
    txtVnom = Numero(false);
    crnVnom = Riga(gbFst, QStringLiteral("Capacità nominale di accumulo, V<sub>nom</sub> [l]"), txtVnom, true);
    r->addWidget(crnVnom);
    chkPreriscaldatoreAusiliario = new QCheckBox(QStringLiteral("E' presente un riscaldatore ausiliario"), gbFst);
    r->addWidget(chkPreriscaldatoreAusiliario);
    cboIntegrazione = new ComboScelta;
    crnIntegrazione = Riga(gbFst, QStringLiteral("Tipo di integrazione"), cboIntegrazione);
    r->addWidget(crnIntegrazione);
    txtVbu = Numero(false);
    crnVbu = Riga(gbFst, QStringLiteral("Volume riscaldato dal sistema di backup, V<sub>bu</sub> [l]"), txtVbu, true);
    r->addWidget(crnVbu);
    cboPerditeDistribuzione = new ComboScelta;
    crnPerditeDistribuzione =
        Riga(gbFst, QStringLiteral("Distribuzione tra il sistema solare termico ed il riscaldatore di integrazione"),
             cboPerditeDistribuzione);
    r->addWidget(crnPerditeDistribuzione);
    AggiungiAlCorpo(gbFst);

    chkCircolazioneForzata = new QCheckBox(QStringLiteral("E' presente un sistema di circolazione forzata dell'acqua"));
    AggiungiAlCorpo(chkCircolazioneForzata);
    gbFabbisognoAusiliari = Gruppo(QStringLiteral("Fabbisogno di energia elettrica degli ausiliari"), r);
    gbPotenzaNominaleAusiliari = Riquadro(QStringLiteral("Potenza nominale complessiva dei circolatori"), ri);
    cboPotenzaNominaleAusiliari = new ComboScelta;
    ri->addWidget(Riga(gbPotenzaNominaleAusiliari, QStringLiteral("Origine dei dati"), cboPotenzaNominaleAusiliari));
    txtPotenzaNominaleAusiliariValore = Numero(false);
    ri->addWidget(Riga(gbPotenzaNominaleAusiliari, QStringLiteral("Valore [W]"), txtPotenzaNominaleAusiliariValore));
    r->addWidget(gbPotenzaNominaleAusiliari);
    AggiungiAlCorpo(gbFabbisognoAusiliari);

    // The lists, in the page's order; each reaction runs on every change.
    cboUtilizzo->ImpostaReazione([this](int i) { Utilizzo_Cambiato(i); });
    cboOrigineDati->ImpostaReazione([this](int i) { OrigineDati_Cambiata(i); });
    cboTipologiaCollettore->ImpostaReazione([this](int i) { Tipologia_Cambiata(i); });
    cboNloop->ImpostaReazione([this](int i) { Nloop_Cambiato(i); });
    cboUloop->ImpostaReazione([this](int i) { Uloop_Cambiato(i); });
    cboIAM->ImpostaReazione([this](int i) { IAM_Cambiato(i); });
    cboRiflettanza->ImpostaReazione([this](int i) { Riflettanza_Cambiata(i); });
    cboPotenzaNominaleAusiliari->ImpostaReazione([this](int i) { PotenzaAusiliari_Cambiata(i); });
    // The lists are filled after the reactions are set and after all fields exist, because a
    // reaction reaches far down the page: the one of the use list touches the storage and
    // circulation boxes, which are created last. A new field used by a handler has to be created
    // above this point.
    cboUtilizzo->Riempi(ListaUtilizziSolare());
    cboOrigineDati->Riempi(ListaOriginiSolare());
    cboTipologiaCollettore->Riempi(ListaTipologieCollettore());
    cboCalcoloPer->Riempi(ListaCalcoloPerSolare());
    cboNloop->Riempi(ListaOriginiNloop());
    cboUloop->Riempi(ListaOriginiUloop());
    cboIAM->Riempi(ListaOriginiIAM());
    cboRiflettanza->Riempi(ListaRiflettanza());
    cboIntegrazione->Riempi(ListaIntegrazioni());
    cboPerditeDistribuzione->Riempi(ListaPerditeDistribuzioneSolare());
    cboPotenzaNominaleAusiliari->Riempi(ListaOriginiPotenzaAusiliariSolare());

    // The section writes none of the storage's (or the circulators') values
    // once these ticks are taken away.
    for (QWidget* spunta : {chkAccumuloAcqua, chkPreriscaldatoreAusiliario, chkCircolazioneForzata})
        GuardiaScelte::NascondeNonScritti(spunta);
    connect(chkAccumuloAcqua, &QCheckBox::toggled, this, [this] { AccumuloAcqua_Cliccato(); });
    connect(chkPreriscaldatoreAusiliario, &QCheckBox::toggled, this, [this] { Preriscaldatore_Cliccato(); });
    connect(chkCircolazioneForzata, &QCheckBox::toggled, this, [this] { Circolazione_Cliccato(); });

    // The grids: typed cells pass the page's reading; the reflectance list
    // follows the months. A refused text stays in its cell, marked, with a
    // message naming the cell ("Energia prodotta dall'impianto solare, Gen",
    // "Ostruzioni, ostruzione 2, Altezza [°]"), and the page's check refuses it.
    const auto intestazione = [](GrigliaModificabile* g, int c) {
        // simplified() joins a caption that spans several lines into one, so it reads well inside
        // a message.
        return g->Modello()->headerData(c, Qt::Horizontal).toString().simplified();
    };
    // The name is a QString: a sum returned as it is would be a string builder
    // over the texts made here, gone when the caller reads it.
    energiaRifiutate_ = new CelleRifiutate(Contesto(), rptInsManEnergia, [this, intestazione](int, int c) -> QString {
        return CelleRifiutate::NomeGriglia(rptInsManEnergia) + QStringLiteral(", ") + intestazione(rptInsManEnergia, c);
    });
    ostruzioniRifiutate_ = new CelleRifiutate(Contesto(), rptOstruzioni, [this, intestazione](int r, int c) {
        return QStringLiteral("%1, ostruzione %2, %3")
            .arg(CelleRifiutate::NomeGriglia(rptOstruzioni))
            .arg(r + 1)
            .arg(intestazione(rptOstruzioni, c));
    });
    new RegolaCelle(rptInsManEnergia, [](int, int, const QString& testo) { return TestoCellaEnergia(testo).has_value(); });
    // The rule calls the same function as ConvalidaModifica below, so both agree on which texts
    // pass. A changed limit belongs in TestoCellaOstruzione, not in one of these two lambdas.
    new RegolaCelle(rptOstruzioni, [this](int riga, int colonna, const QString& testo) {
        return TestoCellaOstruzione(colonna, testo, AltraCellaOstruzione(riga, colonna)).has_value();
    });
    // On acceptance the validator replaces the text by its normal form and answers true. On
    // refusal it leaves the text alone, records the cell in energiaRifiutate_ and answers false.
    // CellaRifiutata calls this same function again when the page is checked.
    rptInsManEnergia->ConvalidaModifica = [this](int riga, int colonna, QString& testo) {
        const std::optional<QString> t = TestoCellaEnergia(testo);
        if (!t) {
            energiaRifiutate_->Rifiuta(riga, colonna, testo, 2);
            return false;
        }
        testo = *t;
        return true;
    };
    // The neighbouring azimuth is read from the grid at the moment of the check, so the verdict on
    // one cell can change after the other one is edited.
    rptOstruzioni->ConvalidaModifica = [this](int riga, int colonna, QString& testo) {
        const std::optional<QString> t = TestoCellaOstruzione(colonna, testo, AltraCellaOstruzione(riga, colonna));
        if (!t) {
            ostruzioniRifiutate_->Rifiuta(riga, colonna, testo, 2);
            return false;
        }
        testo = *t;
        return true;
    };
    connect(rptRiflettanza, &GrigliaModificabile::CellaModificata, this, [this] { CellaRiflettanzaCambiata(); });
    // textChanged also fires when code sets the text, which is how the arrows and LeggiStato get
    // their rows: they write the count and the grid follows.
    connect(txtOstruzioni, &QLineEdit::textChanged, this, [this] { NumeroOstruzioni_Cambiato(); });
    connect(udOstruzioniSu, &QToolButton::clicked, this, &frmST::udOstruzioni_Su);
    connect(udOstruzioniGiu, &QToolButton::clicked, this, &frmST::udOstruzioni_Giu);

    // The field checks (Part of the page's checker): a list left without a
    // choice, numbers out of their range. Leaving a list, the area or the
    // percentage checks only while the checks are armed.
    VerificatoreCampi& v = Verificatore();
    // Builds the rule for a list without a choice. While the checks are disarmed, the first call
    // just arms them and accepts; from the second call on, an empty list is refused with code 1.
    // So a user who passes through the first empty list is not stopped. During ControllaCampo,
    // verificaPagina_ is set and the rule is strict at once.
    auto lista = [this](ComboScelta* c, bool allaUscita) {
        Verificatore().Regola(
            c,
            [this, c] {
                if (!verificaPagina_ && !ControlloAttivo) {
                    ControlloAttivo = true;
                    return EsitoCampo::Ok();
                }
                return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
            },
            allaUscita);
    };
    // The reflectance list has no rule here: VerificaDati looks at the surface of each month
    // instead, since index 0 there is a valid choice.
    for (ComboScelta* c : {cboUtilizzo, cboOrigineDati, cboTipologiaCollettore, cboCalcoloPer, cboNloop, cboUloop,
                           cboIntegrazione, cboIAM, cboPotenzaNominaleAusiliari})
        lista(c, true);
    // This list is not checked when it is left; it is examined when VerificaDati asks for it, with
    // the auxiliary heater ticked.
    lista(cboPerditeDistribuzione, false);

    // code 1 when the box is empty or the value is 0 (if zeroMancante), code 2 below `minimo` or
    // above `massimo`: an empty box is a value missing, never a 0 nobody typed.
    auto numero = [this](CasellaNumerica* c, bool armato, bool zeroMancante, double minimo, double massimo) {
        // Everything is captured by value because the rule is used long after the constructor's
        // locals are gone. With the limits 1 to 100 and zeroMancante set, an empty box or a 0
        // gives code 1, 150 gives code 2 and 60 passes. An armed rule accepts everything while the
        // checks are disarmed, but unlike the list rule it does not arm them.
        return [this, c, armato, zeroMancante, minimo, massimo] {
            if (armato && !verificaPagina_ && !ControlloAttivo)
                return EsitoCampo::Ok();
            if (c->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const double x = c->RealNumber();
            if (zeroMancante && x == 0.0)
                return EsitoCampo::Standard(1);
            if (x < minimo || x > massimo)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        };
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The circulators' power follows a new area or percentage.
    auto potenzaDopo = [this] {
        // Choice 1 alone holds a derived value. Running the handler at choice 0 would clear the
        // power the user has typed.
        if (cboPotenzaNominaleAusiliari->currentIndex() == 1)
            PotenzaAusiliari_Cambiata(1);
    };
    v.Regola(txtSuperficieApertura, numero(txtSuperficieApertura, true, true, 1.0, inf), true, potenzaDopo);
    v.Regola(txtPercentualeFabbisogno, numero(txtPercentualeFabbisogno, true, true, 1.0, 100.0), true, potenzaDopo);
    v.Regola(txtA1, numero(txtA1, false, true, 0.0, 100.0));
    v.Regola(txtA2, numero(txtA2, false, true, 0.0, 100.0));
    v.Regola(txtRendimentoCollettore, numero(txtRendimentoCollettore, false, true, -inf, inf));
    for (CasellaNumerica* c : {txtCoeffScambio, txtVnom, txtVbu})
        v.Regola(c, numero(c, false, true, 0.0, inf));
    v.Regola(txtIAMValore, numero(txtIAMValore, false, true, -inf, inf));
    // A tilt of 0 is a real value, a collector lying flat, so zeroMancante is off and an empty box
    // is what counts as missing.
    v.Regola(txtInclinazione, numero(txtInclinazione, false, false, 0.0, inf));
    // An azimuth of 0 means south and is accepted; both ends, -180 and 180, are allowed as well.
    v.Regola(txtAzimut, [this] {
        if (txtAzimut->text().trimmed().isEmpty())
            return EsitoCampo::Standard(1);
        const double x = txtAzimut->RealNumber();
        return x < -180.0 || x > 180.0 ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
    });
    v.Regola(txtPotenzaNominaleAusiliariValore, numero(txtPotenzaNominaleAusiliariValore, false, true, 1.0, inf));

    crnPulsanti()->btnSalva->setText(QStringLiteral("&OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("&Ripristina"));
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, &frmST::btnSalva_Click);
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmST::btnRipristina_Click);
    // Pressing Ripristina disarms the checks before the field loses the focus.
    crnPulsanti()->btnRipristina->installEventFilter(this);
    CompletaCostruzione();

    // The first load has to wait until here: it empties the two lists of refused cells and
    // suspends the checker, so these must exist. The checks are disarmed last, so the page opens
    // without complaining about lists that are still empty.
    LeggiStato();
    TieniConfermato(stato_);
    ControlloAttivo = false;
}

// The press is just observed and then passed on, so the button still works as usual.
bool frmST::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == crnPulsanti()->btnRipristina && evento->type() == QEvent::MouseButtonPress)
        ControlloAttivo = false;
    return PaginaInput::eventFilter(oggetto, evento);
}

void frmST::ScriviNumero(QLineEdit* campo, double valore)
{
    campo->setText(mGlobal::TestoNumeroLocale(valore));
}

// Index 3 of the use list rules out a storage whatever the box says. AggiornaComandoAccumulo hands
// this answer to the host.
bool frmST::AccumuloPresente() const
{
    return cboUtilizzo->currentIndex() != 3 && chkAccumuloAcqua->isChecked();
}

void frmST::AggiornaComandoAccumulo()
{
    // A use alone leaves the storage page closed: values typed there while
    // the box is unticked would be dropped by the next save.
    if (AbilitaComandoAccumulo)
        AbilitaComandoAccumulo(AccumuloPresente());
}

// --- Choices and their consequences ---------------------------------------------------

void frmST::Utilizzo_Cambiato(int indice)
{
    // Uses 0 to 2 need a data origin, so the origin's handler runs again to bring back the groups
    // that fit its present choice. Any other index hides the origin row and unticks storage and
    // circulation, whose own handlers then hide their groups.
    if (indice >= 0 && indice <= 2) {
        crnOrigineDati->show();
        OrigineDati_Cambiata(cboOrigineDati->currentIndex());
        if (indice == 0) {
            Preriscaldatore_Cliccato();
        } else {
            if (chkAccumuloAcqua->isChecked()) {
                chkPreriscaldatoreAusiliario->show();
                Preriscaldatore_Cliccato();
            }
            if (chkCircolazioneForzata->isChecked())
                Circolazione_Cliccato();
        }
    } else {
        crnOrigineDati->hide();
        chkAccumuloAcqua->setChecked(false);
        chkCircolazioneForzata->setChecked(false);
        if (indice == 3) {
            // The selection is cleared so that the origin's reaction hides the collector, energy
            // and calculation groups. If it is already empty nothing would change and no reaction
            // would run, so the handler is called directly.
            if (cboOrigineDati->currentIndex() < 0)
                OrigineDati_Cambiata(-1);
            else
                cboOrigineDati->AzzeraSelezione();
        } else {
            ControlloAttivo = false;
        }
    }
    RiposizionamentoVerticale();
    AggiornaComandoAccumulo();
}

// Origin 0 takes monthly energies typed by the user, origin 1 derives from the collector's data,
// anything else hides both ways. Going to 0 clears the collector type, so coming back to 1 means
// choosing it again. At 1 the circuit, X and Y groups are not shown here: they wait for
// Tipologia_Cambiata to get a type.
void frmST::OrigineDati_Cambiata(int indice)
{
    if (indice == 0) {
        gbCollettore->hide();
        cboTipologiaCollettore->AzzeraSelezione();
        gbNloop->hide();
        gbX->hide();
        gbY->hide();
        gbInsManEnergia->show();
        chkAccumuloAcqua->show();
        // Choice 1 derives the circulators' power from the collector's area, which is not asked
        // for at this origin, so the list is held on the typed value.
        cboPotenzaNominaleAusiliari->setCurrentIndex(0);
        cboPotenzaNominaleAusiliari->setEnabled(false);
        chkCircolazioneForzata->show();
    } else if (indice == 1) {
        gbInsManEnergia->hide();
        gbCollettore->show();
        chkAccumuloAcqua->show();
        cboPotenzaNominaleAusiliari->setEnabled(true);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(gbCollettore), static_cast<QWidget*>(gbInsManEnergia),
                           static_cast<QWidget*>(gbNloop), static_cast<QWidget*>(gbX), static_cast<QWidget*>(gbY),
                           static_cast<QWidget*>(chkAccumuloAcqua), static_cast<QWidget*>(chkCircolazioneForzata)})
            w->hide();
        ControlloAttivo = false;
    }
    RiposizionamentoVerticale();
}

// Runs when the collector type changes and refreshes the fields that take their figures from it.
// Because the dependent handlers clear their boxes at choice 0, a change of type also drops a loss
// coefficient, efficiency or incidence value that the user had typed.
void frmST::Tipologia_Cambiata(int indice)
{
    if (indice >= 0) {
        // This must precede the three calls below, which copy the figures out of collettore_; in
        // the other order they would write those of the previous type.
        collettore_ = ProspettoC2(indice);
        crnCalcoloPer->show();
        crnPercentualeFabbisogno->hide();
        gbNloop->show();
        gbX->show();
        gbY->show();
        chkCircolazioneForzata->show();
        Uloop_Cambiato(cboUloop->currentIndex());
        Nloop_Cambiato(cboNloop->currentIndex());
        IAM_Cambiato(cboIAM->currentIndex());
    } else {
        // The collector group shrinks to the type row.
        crnCalcoloPer->hide();
        gbNloop->hide();
        gbX->hide();
        gbY->hide();
        ControlloAttivo = false;
        Uloop_Cambiato(cboUloop->currentIndex());
        Nloop_Cambiato(cboNloop->currentIndex());
    }
    RiposizionamentoVerticale();
}

// Index 0 lets the user type the efficiency, 1 shows the collector type's figure locked, and 2
// replaces both rows by the fixed circuit efficiency. The heat exchanger coefficient is typed at 0
// and at 1, so it is neither cleared nor locked here.
void frmST::Nloop_Cambiato(int indice)
{
    crnRendimentoCollettore->setVisible(indice == 0 || indice == 1);
    crnCoeffScambio->setVisible(indice == 0 || indice == 1);
    crnNloopDefinito->setVisible(indice == 2);
    if (indice == 1) {
        ScriviNumero(txtRendimentoCollettore, collettore_.Eta0);
        txtRendimentoCollettore->setEnabled(false);
    } else {
        txtRendimentoCollettore->clear();
        txtRendimentoCollettore->setEnabled(indice == 0);
    }
    if (indice < 0)
        ControlloAttivo = false;
    RiposizionamentoVerticale();
}

// At index 1 both coefficients come from the collector type and are locked; at 0 they are emptied
// for typing. Whoever wants to keep a typed value has to write it after this handler has run, as
// LeggiStato does.
void frmST::Uloop_Cambiato(int indice)
{
    if (indice == 1) {
        ScriviNumero(txtA1, collettore_.A1);
        ScriviNumero(txtA2, collettore_.A2);
    } else {
        txtA1->clear();
        txtA2->clear();
    }
    txtA1->setEnabled(indice == 0);
    txtA2->setEnabled(indice == 0);
    if (indice < 0)
        ControlloAttivo = false;
}

// Follows the pattern of the loss coefficients: typed at index 0, taken from the collector type
// and locked at 1, empty and locked without a choice.
void frmST::IAM_Cambiato(int indice)
{
    if (indice == 1)
        ScriviNumero(txtIAMValore, collettore_.IAM);
    else
        txtIAMValore->clear();
    txtIAMValore->setEnabled(indice == 0);
    if (indice < 0)
        ControlloAttivo = false;
}

// Indices from 1 up name a surface and put it in all twelve months. Index 0 leaves the months as
// they are, and CellaRiflettanzaCambiata relies on this: it sets 0 when the months differ, and
// that must not overwrite them.
void frmST::Riflettanza_Cambiata(int indice)
{
    if (indice < 1 || indice > ListeImpianto::NumeroSuperficiRiflettenti)
        return;
    for (int m = 0; m < 12; ++m)
        ImpostaRiflettanzaMese(m, indice);
    // ImpostaRiflettanzaMese blocks the model's signals, so the view does not learn of the new
    // texts and has to be repainted by hand.
    rptRiflettanza->viewport()->update();
}

// Index 0 empties the box for typing and 1 fills it with a derived power. Sizing by area gives a
// number from PotenzaCircolatori; sizing by percentage has no area to start from, so the box shows
// the TestoCalcolato marker, which ScriviStato recognises later.
void frmST::PotenzaAusiliari_Cambiata(int indice)
{
    if (indice == 0) {
        txtPotenzaNominaleAusiliariValore->clear();
        txtPotenzaNominaleAusiliariValore->setEnabled(true);
    } else if (indice == 1) {
        txtPotenzaNominaleAusiliariValore->setEnabled(false);
        const bool percentuale = cboCalcoloPer->currentIndex() == 1;
        CasellaNumerica* base = percentuale ? txtPercentualeFabbisogno : txtSuperficieApertura;
        if (base->text().trimmed().isEmpty()) {
            // The basis is missing: its check says so; the value keeps its text.
            if (!caricamento_)
                ControllaCampo(base);
        } else if (percentuale) {
            txtPotenzaNominaleAusiliariValore->setText(QString::fromUtf16(TestoCalcolato));
        } else {
            ScriviNumero(txtPotenzaNominaleAusiliariValore, PotenzaCircolatori(txtSuperficieApertura->RealNumber()));
        }
    } else {
        txtPotenzaNominaleAusiliariValore->clear();
        txtPotenzaNominaleAusiliariValore->setEnabled(false);
        ControlloAttivo = false;
    }
}

// The visibility set here is a first step: RiposizionamentoVerticale hides the storage group again
// when the box itself is hidden. The host's storage command is updated last, from the new state of
// the box.
void frmST::AccumuloAcqua_Cliccato()
{
    const bool presente = chkAccumuloAcqua->isChecked();
    gbFst->setVisible(presente);
    chkPreriscaldatoreAusiliario->setVisible(presente);
    Preriscaldatore_Cliccato();
    crnVnom->setVisible(presente);
    RiposizionamentoVerticale();
    AggiornaComandoAccumulo();
}

// These three rows sit inside the storage group, so they can be marked visible while the group is
// hidden; they then appear together with it.
void frmST::Preriscaldatore_Cliccato()
{
    const bool presente = chkPreriscaldatoreAusiliario->isChecked();
    for (QWidget* w : {crnIntegrazione, crnVbu, crnPerditeDistribuzione})
        w->setVisible(presente);
    RiposizionamentoVerticale();
}

void frmST::Circolazione_Cliccato()
{
    gbFabbisognoAusiliari->setVisible(chkCircolazioneForzata->isChecked());
    RiposizionamentoVerticale();
}

// Derives what is shown from the present choices, not from the change just made, so it can be
// called at any time and as often as needed. The handlers call it after their own show and hide
// calls, and its answer wins where the two differ.
void frmST::RiposizionamentoVerticale()
{
    // The collector rows below the type: the sizing once a type is chosen,
    // area, tilt and azimuth once a sizing is chosen too. The percentage row
    // is never offered (the sizing list stays on the area).
    const bool tipo = cboTipologiaCollettore->currentIndex() >= 0;
    crnCalcoloPer->setVisible(tipo);
    const bool misure = tipo && cboCalcoloPer->currentIndex() >= 0;
    for (QWidget* w : {crnSuperficieApertura, crnInclinazione, crnAzimut})
        w->setVisible(misure);
    crnPercentualeFabbisogno->hide();
    // Groups below a box that is not shown are not there either.
    gbFst->setVisible(!chkAccumuloAcqua->isHidden() && chkAccumuloAcqua->isChecked());
    // isHidden() tells whether the box was hidden on purpose. isVisible() would also be false
    // while the whole page is off screen, as during construction, and the group would then stay
    // hidden although its box is ticked.
    gbFabbisognoAusiliari->setVisible(!chkCircolazioneForzata->isHidden() && chkCircolazioneForzata->isChecked());
    const bool ostruzioni = rptOstruzioni->Righe() > 0;
    rptOstruzioni->setVisible(ostruzioni);
    lblSpecificheOstruzioni->setVisible(ostruzioni);
    rptOstruzioni->AdattaAltezza();
    if (QLayout* l = Corpo()->layout())
        l->invalidate();
}

// --- Grids --------------------------------------------------------------------------------

void frmST::ImpostaGrigliaEnergia(GrigliaModificabile* griglia)
{
    griglia->ImpostaDimensioni(1, 12);
    griglia->ImpostaIntestazioni(MesiMaiuscoli());
    griglia->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    griglia->horizontalHeader()->setMinimumSectionSize(50);
    for (int m = 0; m < 12; ++m) {
        griglia->ImpostaColonnaNumerica(m, true, true);
        griglia->ImpostaModificabile(0, m, true);
        griglia->ImpostaAllineamento(0, m, Qt::AlignCenter);
        // A starting text only: LeggiStato replaces it with the stored month at the end of the
        // constructor.
        griglia->ImpostaTesto(0, m, QStringLiteral("0"));
    }
    griglia->AdattaAltezza();
}

void frmST::ImpostaRiflettanzaMese(int mese, int tipo)
{
    QStandardItem* item = rptRiflettanza->Modello()->item(0, mese);
    if (!item)
        return;
    // With the model's signals blocked, nothing that listens to the model sees a row with some
    // months changed and others not yet. The price is that callers repaint the viewport
    // themselves.
    const QSignalBlocker blocco(rptRiflettanza->Modello());
    item->setText(ListeImpianto::TestoSuperficieGriglia(tipo));
    item->setData(tipo, kRuoloTipo);
    item->setToolTip(item->text());
}

// Gives 0 for a month without a surface, since a missing number converts to 0; surfaces start at
// 1, so VerificaDati can test for less than 1.
int frmST::RiflettanzaMese(int mese) const
{
    const QStandardItem* item = rptRiflettanza->Modello()->item(0, mese);
    return item ? item->data(kRuoloTipo).toInt() : 0;
}

// Keeps the list above in step with the months. Twelve cells at surface 4 select entry 4, whose
// reaction writes the same 4 again; if one of them becomes 7, entry 0 is selected and the months
// stay as they are. Twelve empty cells also give 0.
void frmST::CellaRiflettanzaCambiata()
{
    const int primo = RiflettanzaMese(0);
    bool uguali = true;
    for (int m = 1; m < 12; ++m)
        uguali = uguali && RiflettanzaMese(m) == primo;
    for (int m = 0; m < 12; ++m)
        if (QStandardItem* item = rptRiflettanza->Modello()->item(0, m))
            item->setToolTip(item->text());
    cboRiflettanza->setCurrentIndex(uguali && primo >= 1 ? primo : 0);
}

// Makes the grid's rows match the count. Rows are added and removed at the end, so going from 3 to
// 2 loses the third obstruction and keeps the first two. New rows start with empty cells.
void frmST::NumeroOstruzioni_Cambiato()
{
    // While the user deletes the digit to type another, the box is empty for a moment; treating
    // that as 0 would throw away all the rows.
    if (txtOstruzioni->text().trimmed().isEmpty())
        return;
    const int n = std::clamp(static_cast<int>(std::lround(txtOstruzioni->RealNumber())), 0, MaxOstruzioniSolari);
    QStandardItemModel* m = rptOstruzioni->Modello();
    while (m->rowCount() < n) {
        QList<QStandardItem*> riga;
        for (int c = 0; c < 3; ++c) {
            auto* item = new QStandardItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            item->setTextAlignment(Qt::AlignCenter);
            riga << item;
        }
        m->appendRow(riga);
    }
    if (m->rowCount() > n)
        m->removeRows(n, m->rowCount() - n);
    RiposizionamentoVerticale();
}

// The arrow changes the text and nothing else; the text's signal then adds the row. At the maximum
// the text stays the same, so no signal follows.
void frmST::udOstruzioni_Su()
{
    const int n = static_cast<int>(std::lround(txtOstruzioni->RealNumber())) + 1;
    txtOstruzioni->setText(QString::number(std::min(n, MaxOstruzioniSolari)));
}

// Stops at 0, where setting the same text again has no effect on the rows.
void frmST::udOstruzioni_Giu()
{
    const int n = static_cast<int>(std::lround(txtOstruzioni->RealNumber())) - 1;
    txtOstruzioni->setText(QString::number(std::max(n, 0)));
}

// --- Checks ------------------------------------------------------------------------------

bool frmST::ControllaCampo(QWidget* campo)
{
    // Runs one field's rule in strict mode, ignoring whether the checks are armed, and answers
    // true when the field is refused, the opposite of VerificaDati. The old flag is put back, not
    // cleared, so that a call made from within another check leaves the outer one strict.
    const bool prima = verificaPagina_;
    verificaPagina_ = true;
    const bool rifiutato = Verificatore().ValidateField(campo);
    verificaPagina_ = prima;
    return rifiutato;
}

// The answer is false in every case, so that VerificaDati can mark the list and stop in one
// statement. The page is brought to the front before the visibility test, because a list on a page
// behind another is not visible and could not take the focus.
bool frmST::SegnalaListaVuota(QWidget* lista)
{
    Verificatore().Segnala(lista, 1);
    SetCurrentTabitem();
    if (lista->isVisible())
        lista->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks the fields that the present choices use, from the top of the page down, and stops at the
// first one refused, so the user sees one message at a time. When it accepts, the grid cells in
// use have also been rewritten with two decimals.
bool frmST::VerificaDati()
{
    const int utilizzo = cboUtilizzo->currentIndex();
    if (utilizzo == 3)
        return false;
    if (utilizzo < 0)
        return SegnalaListaVuota(cboUtilizzo);
    const int origine = cboOrigineDati->currentIndex();
    if (origine < 0)
        return SegnalaListaVuota(cboOrigineDati);
    if (origine == 0) {
        // Refused cells come before the rewriting below: reading their text as a number would
        // replace what the user typed and hide the mistake.
        if (CellaRifiutata(rptInsManEnergia, energiaRifiutate_))
            return false;
        // An empty month stays empty: F9 names it rather than calculate 0.
        for (int m = 0; m < 12; ++m)
            if (!rptInsManEnergia->Testo(0, m).trimmed().isEmpty())
                rptInsManEnergia->ImpostaTesto(
                    0, m, Cella2(mGlobalFunctions::LeggiNumeroLocale(rptInsManEnergia->Testo(0, m))));
        rptInsManEnergia->viewport()->update();
        return true;
    }
    if (cboTipologiaCollettore->currentIndex() < 0)
        return SegnalaListaVuota(cboTipologiaCollettore);
    if (cboCalcoloPer->currentIndex() < 0)
        return SegnalaListaVuota(cboCalcoloPer);
    // The sizing choice decides which of the two boxes is examined; tilt and azimuth are needed
    // either way.
    for (QWidget* c : {static_cast<QWidget*>(cboCalcoloPer->currentIndex() == 1 ? txtPercentualeFabbisogno
                                                                               : txtSuperficieApertura),
                       static_cast<QWidget*>(txtInclinazione), static_cast<QWidget*>(txtAzimut)})
        if (ControllaCampo(c))
            return false;
    const int nloop = cboNloop->currentIndex();
    if (nloop < 0)
        return SegnalaListaVuota(cboNloop);
    if (nloop == 0 || nloop == 1) {
        // These checks also prepare the division below: the exchanger coefficient is refused when
        // empty, 0 or negative, so the divisor is greater than 0.
        if (ControllaCampo(txtRendimentoCollettore) || ControllaCampo(txtCoeffScambio))
            return false;
        // The loop loses more than the collector gives: eta0 A a1 / (Ust)hx < 1.
        const double rapporto = txtRendimentoCollettore->RealNumber() * txtSuperficieApertura->RealNumber()
                                * txtA1->RealNumber() / txtCoeffScambio->RealNumber();
        // With an efficiency of 0.78, 10 m², a1 of 3.5 and an exchanger of 50 W/K the ratio is
        // 27.3 / 50 = 0.546 and passes; with 25 W/K it is 1.092 and is refused. The message goes
        // on the circuit's list because no single number is at fault.
        if (rapporto >= 1.0) {
            Verificatore().Segnala(cboNloop, 2);
            SetCurrentTabitem();
            if (cboNloop->isVisible())
                cboNloop->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (cboUloop->currentIndex() < 0)
        return SegnalaListaVuota(cboUloop);
    if (ControllaCampo(txtA1) || ControllaCampo(txtA2))
        return false;
    if (chkAccumuloAcqua->isChecked()) {
        if (ControllaCampo(txtVnom))
            return false;
        // The heater's fields are examined when its box is ticked, and the || chain stops at the
        // first refusal, so the later ones raise no message of their own.
        if (chkPreriscaldatoreAusiliario->isChecked()
            && (ControllaCampo(cboIntegrazione) || ControllaCampo(txtVbu) || ControllaCampo(cboPerditeDistribuzione)))
            return false;
    }
    if (ControllaCampo(cboIAM) || ControllaCampo(txtIAMValore))
        return false;
    // Months a choice emptied ("Sì" to its question) wait for a surface:
    // none is taken for them.
    for (int m = 0; m < 12; ++m)
        if (RiflettanzaMese(m) < 1)
            return SegnalaListaVuota(cboRiflettanza);
    // As with the energies, refused texts are dealt with before the cells are normalised, or they
    // would be lost.
    if (CellaRifiutata(rptOstruzioni, ostruzioniRifiutate_))
        return false;
    for (int r = 0; r < rptOstruzioni->Righe(); ++r)
        for (int c = 0; c < 3; ++c)
            rptOstruzioni->ImpostaTesto(r, c, Cella2(mGlobalFunctions::LeggiNumeroLocale(rptOstruzioni->Testo(r, c))));
    rptOstruzioni->viewport()->update();
    // Without forced circulation the circulators' group is hidden, so its fields are not asked
    // for.
    if (!chkCircolazioneForzata->isChecked())
        return true;
    return !ControllaCampo(cboPotenzaNominaleAusiliari) && !ControllaCampo(txtPotenzaNominaleAusiliariValore);
}

// Answers true when a cell still has to be corrected, after selecting it. Suppose 30 was refused
// against a 20 beside it and the 20 has since become 40: the 30 now passes, is taken off the list
// and gets its normal form. The loop goes on to the next refused cell because Accetta releases the
// one just read.
bool frmST::CellaRifiutata(GrigliaModificabile* griglia, CelleRifiutate* rifiutate)
{
    int r = 0;
    int c = 0;
    while (rifiutate->Prima(r, c)) {
        QString testo = griglia->Testo(r, c);
        const QString prima = testo;
        // Read again: an azimuth refused against the other one may stand now.
        if (!griglia->ConvalidaModifica(r, c, testo)) {
            rifiutate->Ripeti(r, c);
            SetCurrentTabitem();
            griglia->setCurrentIndex(griglia->Modello()->index(r, c));
            if (griglia->isVisible() && griglia->isEnabled())
                griglia->setFocus(Qt::OtherFocusReason);
            return true;
        }
        rifiutate->Accetta(r, c);
        if (testo != prima)
            griglia->ImpostaTesto(r, c, testo);
    }
    return false;
}

// Looks at data of another page, handed over by the DatiAccumuloSolare callback, and answers false
// when some of the storage losses are missing. With errore it reports an error and moves the user
// to the storage box; without it the message is a warning and the focus stays put.
bool frmST::VerificaAccumuloSolare(bool errore)
{
    // There is nothing to ask for when the host gave no callback, the use is index 3, no origin is
    // chosen or the storage box is not ticked.
    if (!DatiAccumuloSolare || cboUtilizzo->currentIndex() == 3 || cboOrigineDati->currentIndex() < 0
        || !chkAccumuloAcqua->isChecked())
        return true;
    const QStringList mancanti = PerditeAccumuloMancanti(DatiAccumuloSolare());
    if (mancanti.isEmpty())
        return true;
    const QString testo =
        QStringLiteral("E' presente un accumulo: mancano i dati delle sue perdite (%1). Compilare la pagina "
                       "\"Accumulo solare\" del gruppo Impianti, altrimenti l'accumulo sarebbe calcolato senza "
                       "perdite.")
            .arg(mancanti.join(QStringLiteral(", ")));
    if (!errore) {
        Contesto().Messaggi().Messaggio(testo, TipoMessaggio::Avviso);
        return false;
    }
    Contesto().Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    SetCurrentTabitem();
    if (chkAccumuloAcqua->isVisible())
        chkAccumuloAcqua->setFocus(Qt::OtherFocusReason);
    return false;
}

// The full check, which includes the storage losses kept on the other page; the state is written
// after both have passed. Index 3 of the use list is accepted at once, without touching the state.
bool frmST::Apply()
{
    if (cboUtilizzo->currentIndex() == 3)
        return true;
    if (!VerificaDati())
        return false;
    if (!VerificaAccumuloSolare())
        return false;
    ScriviStato();
    return true;
}

// Like Apply but without the look at the storage page, so missing storage losses do not stop it.
bool frmST::ApplicaCampi()
{
    if (cboUtilizzo->currentIndex() == 3)
        return true;
    if (!VerificaDati())
        return false;
    ScriviStato();
    return true;
}

void frmST::btnSalva_Click()
{
    if (!VerificaDati())
        return;
    // The record OK took is the one Ripristina gives back; the page's state
    // takes the boxes when the section is written or F9 checks them (a
    // refused check stores nothing).
    const PaginaSolareTermico stato = stato_;
    ScriviStato();
    // RecordConfermato has to run between the two assignments: it takes the record while stato_
    // holds the boxes' values, and the line after it puts the earlier state back.
    RecordConfermato();
    stato_ = stato;
    // The storage page may be filled after this one: a reminder, not a refusal.
    VerificaAccumuloSolare(false);
}

void frmST::btnRipristina_Click()
{
    // Disarming comes first because moving the focus makes the current field lose it, and its exit
    // rule could refuse a value that is about to be thrown away.
    ControlloAttivo = false;
    cboUtilizzo->setFocus(Qt::OtherFocusReason);
    ResetForm();
    // ResetForm has just put default values in the state and in the boxes; the confirmed record
    // now takes their place in the state, and a second load is needed to show it.
    RimettiConfermato();
    LeggiStato();
}

// --- Page state ------------------------------------------------------------------------

void frmST::ResetForm()
{
    // The state is reset first and the boxes follow from it. The checks are disarmed at the end,
    // so the lists that are now empty are not refused as soon as the user leaves one.
    stato_.ResetForm();
    LeggiStato();
    ControlloAttivo = false;
}

namespace {

// A choice set from code runs its reaction even when it stays the same, as
// the reset and the reader expect.
void Seleziona(ComboScelta* c, int indice, const std::function<void(int)>& reazione = {})
{
    // An index the list does not have becomes "no choice": 7 in a list of three entries selects
    // nothing. After that the reaction runs once either way, called here when the index is
    // unchanged and by the list itself when it changes.
    if (indice < -1 || indice >= c->count())
        indice = -1;
    if (c->currentIndex() == indice) {
        if (reazione)
            reazione(indice);
    } else {
        c->setCurrentIndex(indice);
    }
}

void Spunta(QCheckBox* c, bool valore, const std::function<void()>& reazione)
{
    // toggled is not emitted when the box already has the value, so the reaction is called by hand
    // to bring the dependent fields in line.
    if (c->isChecked() == valore)
        reazione();
    else
        c->setChecked(valore);
}

QString Testo(const CampoNumero& v, const char* formato = nullptr)
{
    return CampiNumerici::TestoVisualizzato(v, formato);
}

} // namespace

// Shows the state in the fields. Order matters throughout: a choice goes before the values its
// handler clears or fills, and the use and the origin go before everything that depends on them. A
// new field has to be written after the last handler that can change it.
void frmST::LeggiStato()
{
    caricamento_ = true;
    // Filling the boxes passes through combinations that no user entered, and these must not raise
    // messages. The flag above does the same for the one check that PotenzaAusiliari_Cambiata
    // starts itself.
    Verificatore().Sospendi(true);
    energiaRifiutate_->Azzera();
    ostruzioniRifiutate_->Azzera();
    // A copy, so nothing set off by the handlers during the load can alter the values still to be
    // shown.
    const PaginaSolareTermico s = stato_;

    Seleziona(cboUtilizzo, s.Utilizzo, [this](int i) { Utilizzo_Cambiato(i); });
    Seleziona(cboOrigineDati, s.Utilizzo == 3 ? -1 : s.OrigineDati, [this](int i) { OrigineDati_Cambiata(i); });
    for (int m = 0; m < 12; ++m)
        rptInsManEnergia->ImpostaTesto(0, m, Testo(s.Qsolout[static_cast<std::size_t>(m)], "0.00"));

    // A stored type is used with origin 1 alone; otherwise it is shown as no choice, which keeps
    // the circuit, X and Y groups hidden.
    Seleziona(cboTipologiaCollettore, s.OrigineDati == 1 ? s.TipologiaCollettore : -1,
              [this](int i) { Tipologia_Cambiata(i); });
    cboCalcoloPer->setCurrentIndex(s.CalcoloPer >= 0 && s.CalcoloPer < cboCalcoloPer->count() ? s.CalcoloPer : -1);
    // The sizing is displayed but cannot be changed by the user, so the stored choice stays as it
    // is.
    cboCalcoloPer->setEnabled(false);
    txtSuperficieApertura->setText(Testo(s.SuperficieApertura));
    txtPercentualeFabbisogno->setText(Testo(s.PercentualeFabbisogno));
    txtInclinazione->setText(Testo(s.Inclinazione));
    txtAzimut->setText(Testo(s.Azimut));

    Seleziona(cboNloop, s.Nloop, [this](int i) { Nloop_Cambiato(i); });
    // At choice 1 the handler has just written the collector type's efficiency; the stored figure
    // replaces it, so the page shows what the record holds.
    if (s.Nloop == 0 || s.Nloop == 1)
        txtRendimentoCollettore->setText(Testo(s.RendimentoCollettore));
    txtCoeffScambio->setText(Testo(s.CoeffScambio));
    Seleziona(cboUloop, s.Uloop, [this](int i) { Uloop_Cambiato(i); });
    // Written after the choice for the same reason: the handler either cleared both boxes or
    // filled them from the collector type.
    if (s.Uloop >= 0) {
        txtA1->setText(Testo(s.A1));
        txtA2->setText(Testo(s.A2));
    }
    Seleziona(cboIAM, s.IAM, [this](int i) { IAM_Cambiato(i); });
    if (s.IAM >= 0)
        txtIAMValore->setText(Testo(s.IAMValore));
    Seleziona(cboRiflettanza, s.Riflettanza, [this](int i) { Riflettanza_Cambiata(i); });
    // The list's reaction may have put one surface in all the months, so the stored months are
    // written after it. A number outside the known surfaces becomes RiflettanzaPredefinita, and a
    // loaded page has no empty month.
    for (int m = 0; m < 12; ++m) {
        const int tipo = s.RiflettanzaMesi[static_cast<std::size_t>(m)];
        ImpostaRiflettanzaMese(m, tipo >= 1 && tipo <= ListeImpianto::NumeroSuperficiRiflettenti ? tipo
                                                                                              : RiflettanzaPredefinita);
    }
    rptRiflettanza->viewport()->update();

    // The count: "0" first (no rows), then the stored count and its rows.
    txtOstruzioni->setText(QStringLiteral("0"));
    txtOstruzioni->setText(Testo(s.NumeroOstruzioni));
    // Both limits are needed: the stored count may ask for more rows than there are stored
    // obstructions, and these may outnumber the rows the count produced. Rows left over stay
    // empty.
    for (int r = 0; r < rptOstruzioni->Righe() && r < static_cast<int>(s.Ostruzioni.size()); ++r) {
        const OstruzioneSolare& o = s.Ostruzioni[static_cast<std::size_t>(r)];
        rptOstruzioni->ImpostaTesto(r, 0, Testo(o.AzimutScomparire, "0.00"));
        rptOstruzioni->ImpostaTesto(r, 1, Testo(o.AzimutApparire, "0.00"));
        rptOstruzioni->ImpostaTesto(r, 2, Testo(o.Altezza, "0.00"));
    }

    // The boxes are set after the use and the origin because Utilizzo_Cambiato can untick them.
    // Index 3 overrides a stored tick, in line with that handler.
    Spunta(chkAccumuloAcqua, s.Utilizzo != 3 && s.AccumuloAcqua, [this] { AccumuloAcqua_Cliccato(); });
    txtVnom->setText(Testo(s.Vnom));
    Spunta(chkPreriscaldatoreAusiliario, s.RiscaldatoreAusiliario, [this] { Preriscaldatore_Cliccato(); });
    Seleziona(cboIntegrazione, s.Integrazione);
    txtVbu->setText(Testo(s.Vbu));
    Seleziona(cboPerditeDistribuzione, s.PerditeDistribuzione);
    Spunta(chkCircolazioneForzata, s.Utilizzo != 3 && s.CircolazioneForzata, [this] { Circolazione_Cliccato(); });
    // With origin 0, OrigineDati_Cambiata has already put this list on entry 0, so a stored 0
    // needs no second selection.
    if (s.OrigineDati != 0 || s.PotenzaAusiliari != 0)
        Seleziona(cboPotenzaNominaleAusiliari, s.PotenzaAusiliari, [this](int i) { PotenzaAusiliari_Cambiata(i); });
    // Comes after the selection, whose handler clears or derives the value. A power marked as
    // calculated is shown as the marker text, not as a number.
    txtPotenzaNominaleAusiliariValore->setText(s.PotenzaAusiliariCalcolata ? QString::fromUtf16(TestoCalcolato)
                                                                           : Testo(s.PotenzaAusiliariValore));
    AggiornaComandoAccumulo();

    RiposizionamentoVerticale();
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

// Copies the fields as they stand, hidden ones included, and checks nothing: callers that need
// valid data run VerificaDati first. Numbers go in as typed texts converted by DaTestoUtente.
void frmST::ScriviStato()
{
    PaginaSolareTermico& s = stato_;
    s.Utilizzo = cboUtilizzo->currentIndex();
    s.OrigineDati = cboOrigineDati->currentIndex();
    for (int m = 0; m < 12; ++m)
        s.Qsolout[static_cast<std::size_t>(m)] = CampiNumerici::DaTestoUtente(rptInsManEnergia->Testo(0, m));
    s.TipologiaCollettore = cboTipologiaCollettore->currentIndex();
    s.CalcoloPer = cboCalcoloPer->currentIndex();
    s.SuperficieApertura = CampiNumerici::DaTestoUtente(txtSuperficieApertura->text());
    s.PercentualeFabbisogno = CampiNumerici::DaTestoUtente(txtPercentualeFabbisogno->text());
    s.Inclinazione = CampiNumerici::DaTestoUtente(txtInclinazione->text());
    s.Azimut = CampiNumerici::DaTestoUtente(txtAzimut->text());
    s.Nloop = cboNloop->currentIndex();
    s.RendimentoCollettore = CampiNumerici::DaTestoUtente(txtRendimentoCollettore->text());
    s.CoeffScambio = CampiNumerici::DaTestoUtente(txtCoeffScambio->text());
    s.Uloop = cboUloop->currentIndex();
    s.A1 = CampiNumerici::DaTestoUtente(txtA1->text());
    s.A2 = CampiNumerici::DaTestoUtente(txtA2->text());
    s.IAM = cboIAM->currentIndex();
    s.IAMValore = CampiNumerici::DaTestoUtente(txtIAMValore->text());
    s.Riflettanza = cboRiflettanza->currentIndex();
    for (int m = 0; m < 12; ++m)
        s.RiflettanzaMesi[static_cast<std::size_t>(m)] = RiflettanzaMese(m);
    s.NumeroOstruzioni = CampiNumerici::DaTestoUtente(txtOstruzioni->text());
    // The list is rebuilt from scratch with one entry for each row, so obstructions whose rows
    // were removed do not survive in the state.
    s.Ostruzioni.assign(static_cast<std::size_t>(rptOstruzioni->Righe()), OstruzioneSolare{});
    for (int r = 0; r < rptOstruzioni->Righe(); ++r) {
        OstruzioneSolare& o = s.Ostruzioni[static_cast<std::size_t>(r)];
        o.AzimutScomparire = CampiNumerici::DaTestoUtente(rptOstruzioni->Testo(r, 0));
        o.AzimutApparire = CampiNumerici::DaTestoUtente(rptOstruzioni->Testo(r, 1));
        o.Altezza = CampiNumerici::DaTestoUtente(rptOstruzioni->Testo(r, 2));
    }
    s.AccumuloAcqua = chkAccumuloAcqua->isChecked();
    s.Vnom = CampiNumerici::DaTestoUtente(txtVnom->text());
    s.RiscaldatoreAusiliario = chkPreriscaldatoreAusiliario->isChecked();
    s.Integrazione = cboIntegrazione->currentIndex();
    s.Vbu = CampiNumerici::DaTestoUtente(txtVbu->text());
    s.PerditeDistribuzione = cboPerditeDistribuzione->currentIndex();
    s.CircolazioneForzata = chkCircolazioneForzata->isChecked();
    s.PotenzaAusiliari = cboPotenzaNominaleAusiliari->currentIndex();
    // Whether the power is calculated is recognised by comparing the box with the marker, so the
    // same constant has to be used wherever that text is written. For a calculated power an empty
    // number is stored, and the marker itself is not parsed.
    s.PotenzaAusiliariCalcolata = txtPotenzaNominaleAusiliariValore->text() == QString::fromUtf16(TestoCalcolato);
    s.PotenzaAusiliariValore = s.PotenzaAusiliariCalcolata
                                   ? CampoNumero()
                                   : CampiNumerici::DaTestoUtente(txtPotenzaNominaleAusiliariValore->text());
}

frmST* CreaPaginaSolareTermico(ContestoApplicazione& contesto, PaginaSolareTermico& stato, QWidget* parent)
{
    return new frmST(contesto, stato, parent);
}
