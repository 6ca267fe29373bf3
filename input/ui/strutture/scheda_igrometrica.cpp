#include "input/ui/strutture/scheda_igrometrica.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/elemento_struttura.h"
#include "components/physics/archivi_materiali.h"
#include "components/physics/condizioni_contorno.h"
#include "components/physics/stratigrafia.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/icone_stile.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/grafico_interstiziale.h"
#include "xml/percorsi_xml.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace TipoStruttura;

namespace {

// The editor's standing message about the site's missing monthly climate.
const QString kChiaveClima = QStringLiteral("igrometrica|clima");

// Twips of the screen layout, 15 to a pixel.
constexpr int kTwip = 15;
constexpr int kAltezzaGrafici = 19230;
constexpr int kPassoGrafici = kAltezzaGrafici / 6;   // one row of charts

const QColor kGrigioCritico(180, 180, 180);
const QColor kGrigioFRsi(240, 240, 240);

QString Numero(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, formato);
}

float Locale(const QString& t)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(t));
}

QTableWidgetItem* Cella(QTableWidget* g, int r, int c)
{
    QTableWidgetItem* i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g->setItem(r, c, i);
    }
    return i;
}

void Scrivi(QTableWidget* g, int r, int c, const QString& testo)
{
    QTableWidgetItem* i = Cella(g, r, c);
    i->setText(testo);
    i->setTextAlignment(Qt::AlignCenter);
}

QString Testo(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

QTableWidget* Griglia(QWidget* genitore, const QString& nome)
{
    auto* g = new QTableWidget(genitore);
    g->setObjectName(nome);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

// A verdict box: a header band "Verifica" with the verdict's picture, and the body.
QWidget* Riquadro(QWidget* genitore, const QString& nome, QLabel*& icona, QLabel*& corpo)
{
    auto* r = new QFrame(genitore);
    r->setObjectName(nome + QStringLiteral("Riquadro"));
    r->setFrameShape(QFrame::StyledPanel);
    r->setStyleSheet(QStringLiteral("#%1Riquadro { background: #ffffff; border: 1px solid #aaaaaa; border-radius: 8px; }")
                         .arg(nome));
    auto* l = new QVBoxLayout(r);
    l->setContentsMargins(0, 0, 0, 6);
    auto* testata = new QWidget(r);
    testata->setStyleSheet(QStringLiteral("background: #ECECEC; border-top-left-radius: 8px; border-top-right-radius: 8px;"));
    auto* lt = new QHBoxLayout(testata);
    lt->setContentsMargins(12, 2, 0, 2);
    auto* titolo = new QLabel(QStringLiteral("<b>Verifica</b>"), testata);
    titolo->setStyleSheet(QStringLiteral("color: #666666;"));
    lt->addWidget(titolo);
    icona = new QLabel(testata);
    icona->setObjectName(nome + QStringLiteral("Icona"));
    lt->addWidget(icona);
    lt->addStretch(1);
    l->addWidget(testata);
    corpo = new QLabel(r);
    corpo->setObjectName(nome);
    corpo->setTextFormat(Qt::RichText);
    corpo->setWordWrap(true);
    r->setFixedWidth(620);
    corpo->setContentsMargins(10, 4, 10, 4);
    corpo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(corpo);
    return r;
}

void ImpostaIcona(QLabel* icona, bool positivo)
{
    const QStyle* stile = icona->style();
    icona->setPixmap(
        mIconeStile::Standard(stile, positivo ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton)
            .pixmap(16, 16));
    icona->setProperty("Icona", positivo ? 503 : 504);
}

// The boundary grid's cell editor: the longest entry of the row, a number
// box (temperatures may be below zero).
class DelegatoContorno : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const override
    {
        auto* e = CasellaNumerica::EditorCella(genitore, true, indice.row() == 1 || indice.row() == 3 ? 5 : 4);
        e->setAlignment(Qt::AlignCenter);
        return e;
    }
};

// The legend of the chart thumbnails.
class Legenda : public QWidget
{
public:
    explicit Legenda(QWidget* genitore)
        : QWidget(genitore)
    {
        setMinimumSize(145, 50);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const struct
        {
            QColor colore;
            Qt::PenStyle stile;
            const char* testo;
        } voci[] = {{QColor(255, 0, 0), Qt::SolidLine, "Temperatura"},
                    {QColor(0, 0, 0), Qt::DotLine, "Pressione sat."},
                    {QColor(0, 0, 255), Qt::SolidLine, "Pressione vapore"}};
        int y = 200 / kTwip;
        for (const auto& v : voci) {
            p.setPen(QPen(v.colore, 1, v.stile));
            p.drawLine(100 / kTwip, y, 400 / kTwip, y);
            p.setPen(Qt::black);
            p.drawText(QPoint(500 / kTwip, y + fontMetrics().ascent() / 2 - 1), QString::fromUtf8(v.testo));
            y += 200 / kTwip;
        }
    }
};

QString Escapa(const QString& t)
{
    return t.toHtmlEscaped();
}

} // namespace

// --- Construction -------------------------------------------------------------------------

SchedaIgrometrica::SchedaIgrometrica(frmStrutture& editor)
    : QObject(&editor)
    , f_(editor)
{
    CostruisciSuperficiale();
    CostruisciInterstiziale();
    CostruisciGrafici();
    CollegaContorno();
    IconaSuperficiale = IconaInterstiziale = QString();
}

void SchedaIgrometrica::CostruisciSuperficiale()
{
    QWidget* pagina = f_.TabSchedeVerificaIgrometrica->widget(1);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);
    vsSup = Griglia(pagina, QStringLiteral("vsSup"));
    ImpostaGrigliaSuperficiale(0);
    l->addWidget(vsSup);
    l->addWidget(Riquadro(pagina, QStringLiteral("lblSuperficiale"), imgSuperficiale, lblSuperficiale));
    l->addStretch(1);
}

void SchedaIgrometrica::CostruisciInterstiziale()
{
    QWidget* pagina = f_.TabSchedeVerificaIgrometrica->widget(2);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);
    vsIgro = Griglia(pagina, QStringLiteral("vsIgro"));
    ImpostaGrigliaInterstiziale(0);
    l->addWidget(vsIgro);
    l->addWidget(Riquadro(pagina, QStringLiteral("lblInterstiziale"), imgInterstiziale, lblInterstiziale));
    l->addStretch(1);
    lblInterstiziale->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblInterstiziale, &QLabel::linkActivated, this, [this](const QString&) { f_.HyperClick(); });
}

void SchedaIgrometrica::CostruisciGrafici()
{
    QWidget* pagina = f_.TabSchedeVerificaIgrometrica->widget(3);
    auto* l = new QHBoxLayout(pagina);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(0);
    pctScroll = new QWidget(pagina);
    pctScroll->setObjectName(QStringLiteral("pctScroll"));
    pctScroll->setFixedWidth(6560 / kTwip);
    pctScroll->setMinimumHeight(3000 / kTwip);
    pctScroll->installEventFilter(this);
    C1Scroll = new QWidget(pctScroll);
    C1Scroll->setObjectName(QStringLiteral("C1Scroll"));
    C1Scroll->setGeometry(0, 0, 6560 / kTwip, kAltezzaGrafici / kTwip);
    for (int i = 0; i < 12; ++i) {
        auto* g = new GraficoInterstiziale(C1Scroll);
        g->setObjectName(QStringLiteral("grafInt%1").arg(i));
        g->setGeometry((i % 2 == 0 ? 90 : 3280) / kTwip, (90 + 3190 * (i / 2)) / kTwip, 3100 / kTwip, 3100 / kTwip);
        g->thumb = true;
        g->Refresh();
        grafInt[static_cast<std::size_t>(i)] = g;
    }
    l->addWidget(pctScroll);
    VScrollBar = new QScrollBar(Qt::Vertical, pagina);
    VScrollBar->setObjectName(QStringLiteral("VScrollBar"));
    VScrollBar->setFixedWidth(300 / kTwip);
    l->addWidget(VScrollBar);
    l->addSpacing(120 / kTwip);
    connect(VScrollBar, &QScrollBar::valueChanged, this, &SchedaIgrometrica::ScorriGrafici);

    auto* destra = new QVBoxLayout;
    auto* tipo = new QGroupBox(QStringLiteral(" Grafico "), pagina);
    tipo->setObjectName(QStringLiteral("frmGraf0"));
    auto* lt = new QVBoxLayout(tipo);
    auto* gruppoTipo = new QButtonGroup(this);
    const char* tipi[] = {"Temperatura ", "Pressione", "Entrambi"};
    for (int i = 0; i < 3; ++i) {
        optGraf1[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(tipi[i]), tipo);
        optGraf1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optGraf1_%1").arg(i));
        gruppoTipo->addButton(optGraf1[static_cast<std::size_t>(i)], i);
        lt->addWidget(optGraf1[static_cast<std::size_t>(i)]);
    }
    optGraf1[2]->setChecked(true);
    connect(gruppoTipo, &QButtonGroup::idClicked, this, &SchedaIgrometrica::CambiaTipoGrafici);
    auto* ascissa = new QGroupBox(QStringLiteral(" Utilizza spessore "), pagina);
    ascissa->setObjectName(QStringLiteral("frmGraf1"));
    auto* la = new QVBoxLayout(ascissa);
    auto* gruppoAscissa = new QButtonGroup(this);
    const char* ascisse[] = {"Reale", "Equivalente"};
    for (int i = 0; i < 2; ++i) {
        optGraf2[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(ascisse[i]), ascissa);
        optGraf2[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optGraf2_%1").arg(i));
        gruppoAscissa->addButton(optGraf2[static_cast<std::size_t>(i)], i);
        la->addWidget(optGraf2[static_cast<std::size_t>(i)]);
    }
    optGraf2[0]->setChecked(true);
    connect(gruppoAscissa, &QButtonGroup::idClicked, this, &SchedaIgrometrica::CambiaAscissaGrafici);
    tipo->setFixedWidth(2175 / kTwip);
    ascissa->setFixedWidth(2175 / kTwip);
    vsLegenda = new Legenda(pagina);
    vsLegenda->setObjectName(QStringLiteral("vsLegenda"));
    destra->addWidget(tipo);
    destra->addWidget(ascissa);
    destra->addWidget(vsLegenda);
    destra->addStretch(1);
    l->addLayout(destra);
    l->addStretch(1);
    DimensionaGrafici();
}

void SchedaIgrometrica::CollegaContorno()
{
    QTableWidget* g = f_.vscontorno;
    g->setItemDelegate(new DelegatoContorno(g));
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    g->installEventFilter(this);
    f_.chkStrutturaLeggera->setText(QStringLiteral("Componente a bassa inerzia termica (ad esempio finestre e relativi telai)"));

    const auto ricalcola = [this] {
        if (f_.InCaricamento || f_.CaricamentoGriglia)
            return;
        AggiornaContornoModificabile();
        CalcolaCondizioniAlContorno();
    };
    connect(f_.cboVerso, qOverload<int>(&QComboBox::currentIndexChanged), this, ricalcola);
    connect(f_.cboOriginedatiTempInt, qOverload<int>(&QComboBox::currentIndexChanged), this, ricalcola);
    connect(f_.cboOrigineDatiPressInt, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, ricalcola] {
        CambiaOrigineDatiPressione();
        ricalcola();
    });
    connect(f_.chkStrutturaLeggera, &QCheckBox::toggled, this, [this] { ImpostaVideataIgrometrica(true); });
    connect(f_.rc, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (i->row() != 1 || i->column() != 3)
            return;
        const bool spuntata = i->checkState() == Qt::Checked;
        if (spuntata == tick_)
            return;
        tick_ = spuntata;
        // What the sheets showed belongs to the conditions before the change;
        // without the check the site's missing climate is no fault any more.
        AzzeraRisultati(false);
        if (!spuntata) {
            erroreClima_.clear();
            f_.RitiraSegnalazione(kChiaveClima);
        }
        if (spuntata && !f_.InCaricamento && !f_.CaricamentoGriglia)
            CalcolaCondizioniAlContorno();
    });
    CambiaOrigineDatiPressione();
    AggiornaContornoModificabile();
}

// --- Boundary panel -------------------------------------------------------------------------

void SchedaIgrometrica::ImpostaVideataIgrometrica(bool ricalcola)
{
    ComponenteEditor& c = f_.Componente();
    const bool leggera = f_.chkStrutturaLeggera->isChecked();
    const bool finestra = c.TipoComponente == Trasparente;
    ComboScelta* press = f_.cboOrigineDatiPressInt;
    if (leggera) {
        // Design conditions: standard internal temperature, outside air, no manual pressures.
        f_.cboOriginedatiTempInt->setCurrentIndex(0);
        c.OrigineTempInt = 0;
        f_.cboOriginedatiTempInt->setEnabled(false);
        if (press->count() > 4) {
            if (press->currentIndex() == 4) {
                press->setCurrentIndex(0);
                c.OrigineDatiPressInt = 0;
            }
            press->removeItem(4);
        }
        if (f_.cboVerso->count() > 0) {
            f_.cboVerso->setCurrentIndex(0);
            c.Verso = 0;
        }
        f_.cboVerso->setEnabled(false);
    } else {
        f_.cboOriginedatiTempInt->setEnabled(true);
        if (press->count() == 4)
            press->addItem(QStringLiteral("Inserimento manuale"));
        f_.cboVerso->setEnabled(true);
    }
    f_.crnUmCritica->setVisible(!leggera);
    f_.crnMediaTemp->setVisible(leggera);
    f_.vscontorno->setVisible(!(leggera && finestra));
    CambiaOrigineDatiPressione();
    AggiornaContornoModificabile();
    if (ricalcola && finestra && !f_.InCaricamento && !f_.CaricamentoGriglia)
        CalcolaCondizioniAlContorno();
}

void SchedaIgrometrica::CambiaOrigineDatiPressione()
{
    const int i = f_.cboOrigineDatiPressInt->currentIndex();
    f_.crnClasseUm->setVisible(i == 0);
    f_.crnUmRel->setVisible(i == 1);
    f_.crnRicambioCost->setVisible(i == 2);
    f_.crnRic12->setVisible(i == 3);
    const bool produzione = i == 2 || i == 3;
    f_.crnG->setVisible(produzione);
    if (QWidget* rigaV = f_.txtV->parentWidget(); rigaV && rigaV != f_.crnG && rigaV->objectName() != QStringLiteral("GboxPressioneInt"))
        rigaV->setVisible(produzione);
    AggiornaContornoModificabile();
}

bool SchedaIgrometrica::RigaContornoModificabile(int riga) const
{
    const bool interno = f_.cboVerso->currentIndex() == 1;
    switch (riga) {
    case 1: return f_.chkStrutturaLeggera->isChecked() || interno;
    case 2: return interno;
    case 3: return f_.cboOriginedatiTempInt->currentIndex() > 0;
    case 4: return f_.cboOrigineDatiPressInt->currentIndex() == 4;
    default: return false;
    }
}

void SchedaIgrometrica::AggiornaContornoModificabile()
{
    QTableWidget* g = f_.vscontorno;
    for (int r = 1; r < g->rowCount(); ++r) {
        const bool modificabile = RigaContornoModificabile(r);
        for (int c = 1; c < g->columnCount(); ++c) {
            QTableWidgetItem* i = Cella(g, r, c);
            i->setFlags(modificabile ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                     : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            i->setBackground(modificabile ? QBrush(Qt::white) : QBrush(QColor(245, 245, 245)));
        }
    }
}

bool SchedaIgrometrica::ValidaContorno()
{
    const bool interno = f_.cboVerso->currentIndex() == 1;
    const bool tempManuale = f_.cboOriginedatiTempInt->currentIndex() == 1;
    const bool pressManuale = f_.cboOrigineDatiPressInt->currentIndex() == 4;
    for (int c = 1; c <= 12; ++c) {
        const auto rifiuta = [&](int riga) {
            mGlobalFunctions::MostraMessaggioStandard(f_.Contesto(), 2);
            f_.vscontorno->setCurrentCell(riga, c);
            if (f_.vscontorno->isVisible() && f_.vscontorno->isEnabled())
                f_.vscontorno->setFocus(Qt::OtherFocusReason);
            return false;
        };
        const auto entro = [](float v) { return v >= -40.0f && v <= 40.0f; };
        if (tempManuale && !entro(LeggiContorno(3, c)))
            return rifiuta(3);
        if (interno && !entro(LeggiContorno(1, c)))
            return rifiuta(1);
        if (pressManuale && LeggiContorno(4, c) < 0.0f)
            return rifiuta(4);
        if (interno && LeggiContorno(2, c) < 0.0f)
            return rifiuta(2);
    }
    return true;
}

bool SchedaIgrometrica::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == pctScroll && evento->type() == QEvent::Resize) {
        DimensionaGrafici();
    } else if (oggetto == f_.vscontorno) {
        QTableWidget* g = f_.vscontorno;
        if (evento->type() == QEvent::KeyPress) {
            // While a cell is edited the keys go to its editor, not to the grid.
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                int r = std::max(1, g->currentRow());
                int c = std::max(1, g->currentColumn());
                if (c < 12) {
                    ++c;
                } else if (r < g->rowCount() - 1) {
                    ++r;
                    c = 1;
                }
                g->setCurrentCell(r, c);
                return true;
            }
            if (k->text() == QStringLiteral("."))
                return true;
        } else if (evento->type() == QEvent::FocusOut) {
            const auto ragione = static_cast<QFocusEvent*>(evento)->reason();
            const bool utente = ragione == Qt::TabFocusReason || ragione == Qt::BacktabFocusReason
                                || ragione == Qt::MouseFocusReason;
            QWidget* verso = QApplication::focusWidget();
            const bool dentro = verso && (verso == g || g->isAncestorOf(verso));
            if (utente && !dentro)
                ValidaContorno();
        }
    }
    return QObject::eventFilter(oggetto, evento);
}

float SchedaIgrometrica::LeggiContorno(int riga, int mese) const
{
    return Locale(Testo(f_.vscontorno, riga, mese));
}

void SchedaIgrometrica::ScriviContorno(int riga, int mese, float valore, const char* formato)
{
    Scrivi(f_.vscontorno, riga, mese, Numero(valore, formato));
}

void SchedaIgrometrica::ScriviContornoNoto(int riga, int mese, float valore, const char* formato, bool noto)
{
    Scrivi(f_.vscontorno, riga, mese, noto ? Numero(valore, formato) : QString());
}

DatiCondizioniContorno SchedaIgrometrica::DatiPannello() const
{
    DatiCondizioniContorno d;
    d.AmbienteConfinante = static_cast<std::int16_t>(f_.cboVerso->currentIndex() + 1);
    d.MetodoPressione = static_cast<std::int16_t>(f_.cboOrigineDatiPressInt->currentIndex() + 1);
    d.ClasseUmidita = static_cast<std::int16_t>(f_.cboClasseUm->currentIndex() + 1);
    d.UmiditaRelativa = Locale(f_.txtUmRel->text()) / 100.0f;
    d.RicambioCostante = Locale(f_.txtRicambioCost->text());
    d.Ricambi1 = Locale(f_.txtRic1->text());
    d.Ricambi2 = Locale(f_.txtRic2->text());
    d.ProduzioneVapore = Locale(f_.txtG->text());
    d.VolumeAmbiente = Locale(f_.txtV->text());
    for (int m = 1; m <= 12; ++m) {
        d.TemperaturaInterna[m] = LeggiContorno(3, m);
        d.TemperaturaEsterna[m] = LeggiContorno(1, m);
        d.PressioneEsterna[m] = LeggiContorno(2, m);
        d.PressioneInterna[m] = LeggiContorno(4, m);
    }
    return d;
}

void SchedaIgrometrica::CalcolaCondizioniAlContorno()
{
    erroreClima_.clear();
    const QTableWidgetItem* spunta = f_.rc->item(1, 3);
    if (!spunta || spunta->checkState() != Qt::Checked) {
        f_.RitiraSegnalazione(kChiaveClima);
        return;
    }
    const XmlNode clima = f_.Contesto().DocValoriClimatici;
    if (!clima || clima.GetNumChildren() == 0)
        return;
    const int verso = f_.cboVerso->currentIndex();
    // What the site's climate does not give is not known: its cells and those
    // worked out from them stay empty (never a 0 the check would run on).
    std::array<bool, 13> temperaturaNota, pressioneNota;
    temperaturaNota.fill(true);
    pressioneNota.fill(true);
    if (verso != 1) {
        SerieMensile te, pe;
        te.fill(std::numeric_limits<float>::quiet_NaN());
        pe.fill(std::numeric_limits<float>::quiet_NaN());
        // A site without a monthly series leaves it unknown, and the check
        // refuses to run on it.
        UNI_13788::LeggiDatiClimaticiMensili(static_cast<std::int16_t>(std::max(0, verso)), te, pe, clima,
                                             &erroreClima_);
        for (int m = 1; m <= 12; ++m) {
            temperaturaNota[m] = std::isfinite(te[m]);
            pressioneNota[m] = std::isfinite(pe[m]);
            ScriviContornoNoto(1, m, te[m], "0.00", temperaturaNota[m]);
            ScriviContornoNoto(2, m, pe[m], "0", pressioneNota[m]);
        }
    }
    // A light component is checked at its design conditions, without the
    // monthly climate.
    if (erroreClima_.isEmpty() || f_.chkStrutturaLeggera->isChecked())
        f_.RitiraSegnalazione(kChiaveClima);
    else
        f_.Segnala(kChiaveClima, erroreClima_, TipoMessaggio::Errore);
    if (f_.cboOriginedatiTempInt->currentIndex() <= 0) {
        SerieMensile te{}, ti{};
        for (int m = 1; m <= 12; ++m)
            te[m] = LeggiContorno(1, m);
        UNI_13788::CalcolaTemperatureInterne(f_.chkStrutturaLeggera->isChecked(), te,
                                             static_cast<std::int16_t>(std::max(0, verso)), ti, clima);
        for (int m = 1; m <= 12; ++m)
            ScriviContornoNoto(3, m, ti[m], "0.00", temperaturaNota[m]);
    }
    DatiCondizioniContorno d = DatiPannello();
    if (d.MetodoPressione == 5)
        return;
    UNI_13788::CalcolaCondizioniInterne(d);
    // The relative-humidity method needs no outdoor pressure.
    for (int m = 1; m <= 12; ++m)
        ScriviContornoNoto(4, m, d.PressioneInterna[m], "0",
                           temperaturaNota[m] && (pressioneNota[m] || d.MetodoPressione == 2));
}

// --- Result grids and boxes -------------------------------------------------------------

void SchedaIgrometrica::ImpostaGrigliaSuperficiale(int righe)
{
    QTableWidget* g = vsSup;
    g->clear();
    g->setColumnCount(10);
    g->setRowCount(2 + righe);
    const char* titoli[] = {"Mese", "T est.", "P est.", "Delta P ", "P int.", "P sat.", "Tsi min.", "T int.", "fRsi", "Tsi"};
    const char* unita[] = {"", "[°C]", "[Pa]", "[Pa]", "[Pa]", "[Pa]", "[°C]", "[°C]", "", "[°C]"};
    for (int c = 0; c < 10; ++c) {
        Scrivi(g, 0, c, QString::fromUtf8(titoli[c]));
        Scrivi(g, 1, c, QString::fromUtf8(unita[c]));
        for (int r = 0; r < 2; ++r) {
            Cella(g, r, c)->setBackground(QColor(236, 236, 236));
            QFont f = g->font();
            f.setBold(r == 0);
            Cella(g, r, c)->setFont(f);
        }
        g->setColumnWidth(c, c == 0 ? std::max(1200 / kTwip, g->fontMetrics().horizontalAdvance(QStringLiteral("Settembre")) + 16) : 70);
    }
    g->setFixedHeight(g->rowHeight(1) * 14 + 4);
}

void SchedaIgrometrica::ImpostaGrigliaInterstiziale(int interfacce)
{
    QTableWidget* g = vsIgro;
    g->clear();
    g->clearSpans();
    const int colonne = interfacce >= 1 ? 2 * interfacce + 5 : 7;
    g->setColumnCount(colonne);
    g->setRowCount(3);
    const QStringList r0{QStringLiteral("Mese"), QStringLiteral("Temperatura"), QStringLiteral("Temperatura"),
                         QStringLiteral("Pressione"), QStringLiteral("Pressione")};
    const QStringList r1{QString(), QStringLiteral("Int."), QStringLiteral("Est."), QStringLiteral("Int."),
                         QStringLiteral("Est.")};
    const QStringList r2{QString(), QStringLiteral("[°C]"), QStringLiteral("[°C]"), QStringLiteral("[Pa]"),
                         QStringLiteral("[Pa]")};
    for (int c = 0; c < colonne; ++c) {
        if (c < 5) {
            Scrivi(g, 0, c, r0.at(c));
            Scrivi(g, 1, c, r1.at(c));
            Scrivi(g, 2, c, r2.at(c));
        } else {
            const int k = (c - 5) / 2 + 1;
            Scrivi(g, 0, c, QStringLiteral("Interfaccia %1").arg(k));
            Scrivi(g, 1, c, (c - 5) % 2 == 0 ? QStringLiteral("Gc") : QStringLiteral("Ma"));
            Scrivi(g, 2, c, QStringLiteral("[kg/m²]"));
        }
        for (int r = 0; r < 3; ++r) {
            Cella(g, r, c)->setBackground(QColor(236, 236, 236));
            QFont f = g->font();
            f.setBold(r == 0);
            Cella(g, r, c)->setFont(f);
        }
        // The month column as wide as "Settembre" needs on this screen.
        g->setColumnWidth(c, c == 0 ? std::max(1000 / kTwip, g->fontMetrics().horizontalAdvance(QStringLiteral("Settembre")) + 16) : 80);
    }
    // Equal neighbouring headings of row 0 are one cell.
    for (int c = 0; c < colonne;) {
        int fine = c + 1;
        while (fine < colonne && Testo(g, 0, fine) == Testo(g, 0, c))
            ++fine;
        if (fine - c > 1)
            g->setSpan(0, c, 1, fine - c);
        c = fine;
    }
    g->setFixedHeight(g->rowHeight(1) * 16 + 40 / kTwip + 4);
}

// A condensed (+) or evaporated (-) mass: "-" in black when it shows as zero.
void SchedaIgrometrica::ScriviMassa(int riga, int colonna, double valore)
{
    QString testo = Numero(valore, "0.00000");
    const double mostrato = mGlobalFunctions::LeggiNumeroLocale(testo);
    QColor colore(0, 0, 0);
    if (mostrato == 0.0)
        testo = QStringLiteral("-");
    else
        colore = mostrato < 0.0 ? QColor(255, 0, 0) : QColor(0, 0, 255);
    Scrivi(vsIgro, riga, colonna, testo);
    Cella(vsIgro, riga, colonna)->setForeground(colore);
}

void SchedaIgrometrica::MostraEsitoSuperficiale(bool positivo, const QString& meseCritico, float fRsiMax, float fRsi,
                                                const QString& descrizione)
{
    IconaSuperficiale = positivo ? QStringLiteral("503") : QStringLiteral("504");
    ImpostaIcona(imgSuperficiale, positivo);
    const QString segno = positivo ? QStringLiteral("&lt; =") : QStringLiteral("&gt;");
    const QString max = Numero(fRsiMax, "0.000");
    const QString fattore = Numero(fRsi, "0.000");
    QString t;
    t += QStringLiteral("<p>Mese critico: <b>") + Escapa(meseCritico.toUpper()) + QStringLiteral("</b></p>");
    t += QStringLiteral("<p>Fattore massimo di temperatura in corrispondenza della superficie esterna, "
                        "f<sub>Rsi,Max:</sub> <b>")
         + max + QStringLiteral("</b></p>");
    t += QStringLiteral("<p>Fattore di temperatura in corrispondenza della superficie interna, f<sub>Rsi:</sub> <b>")
         + fattore + QStringLiteral("</b></p>");
    t += QStringLiteral("<p>") + Escapa(descrizione) + QStringLiteral(" f<sub>Rsi,Max</sub> : <b>") + max
         + QStringLiteral("</b> ") + segno + QStringLiteral("  f<sub>Rsi</sub> : <b>") + fattore
         + QStringLiteral("</b></p>");
    lblSuperficiale->setText(t);
}

void SchedaIgrometrica::MostraEsitoInterstiziale(bool positivo, const QString& descrizione,
                                                 const QStringList& interfacce)
{
    IconaInterstiziale = positivo ? QStringLiteral("503") : QStringLiteral("504");
    ImpostaIcona(imgInterstiziale, positivo);
    QString frase = Escapa(descrizione);
    frase.replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("<br><br>"));
    QString t = QStringLiteral("<p>") + frase + QStringLiteral("</p>");
    for (const QString& i : interfacce)
        t += QStringLiteral("<p>") + Escapa(i) + QStringLiteral("</p>");
    t += QStringLiteral("<p><a href=\"HyperClick\">Verificare la quantità limite di condensa ammissibile alla fine del "
                        "periodo di condensazione</a></p>");
    lblInterstiziale->setText(t);
}

void SchedaIgrometrica::AzzeraInterstiziale(bool dati)
{
    ImpostaGrigliaInterstiziale(0);
    lblInterstiziale->clear();
    imgInterstiziale->clear();
    imgInterstiziale->setProperty("Icona", QVariant());
    IconaInterstiziale.clear();
    for (GraficoInterstiziale* g : grafInt) {
        g->mese.clear();
        g->ps.clear();
        g->pv.clear();
        g->temp.clear();
        g->d.clear();
        g->sd.clear();
        g->DT = g->sdt = 0.0f;
        g->Refresh();
    }
    if (!dati)
        return;
    IgrometricaMostrata& ig = f_.Elemento().Igrometrica;
    ig.Glaser = RisultatiCondensaInterstiziale{};
    ig.DescrizioneInterstiziale.clear();
    ig.ElencoInterfacce.clear();
    ig.EsitoInterstiziale.clear();
}

void SchedaIgrometrica::AzzeraRisultati(bool dati)
{
    ImpostaGrigliaSuperficiale(0);
    lblSuperficiale->clear();
    imgSuperficiale->clear();
    imgSuperficiale->setProperty("Icona", QVariant());
    IconaSuperficiale.clear();
    AzzeraInterstiziale(dati);
    if (dati) {
        IgrometricaMostrata& ig = f_.Elemento().Igrometrica;
        ig.Superficiale.clear();
        ig.DescrizioneSuperficiale.clear();
        ig.MeseCritico.clear();
        ig.EsitoSuperficiale.clear();
        ig.FRsiMax = ig.FRsi = 0.0f;
    }
    for (int i = 1; i < f_.TabSchedeVerificaIgrometrica->count(); ++i)
        f_.TabSchedeVerificaIgrometrica->setTabEnabled(i, false);
}

void SchedaIgrometrica::AbilitaPagine(bool interstiziale)
{
    QTabWidget* t = f_.TabSchedeVerificaIgrometrica;
    if (t->count() > 1)
        t->setTabEnabled(1, true);
    for (int i = 2; i < t->count(); ++i)
        t->setTabEnabled(i, interstiziale);
}

void SchedaIgrometrica::AlimentaGrafico(int indice, int mese, const QString& d, const QString& sd, float dt, float sdt,
                                        const QString& ps, const QString& pv, const QString& temp)
{
    GraficoInterstiziale* g = grafInt[static_cast<std::size_t>(indice)];
    g->thumb = true;
    g->MousePointer = 99;
    g->mese = mAllineamentoStrutture::TrovaNomeMese(mese);
    int tipo = -1, ascissa = -1;
    for (int i = 0; i < 3; ++i)
        if (optGraf1[static_cast<std::size_t>(i)]->isChecked())
            tipo = i;
    for (int i = 0; i < 2; ++i)
        if (optGraf2[static_cast<std::size_t>(i)]->isChecked())
            ascissa = i;
    g->TipoDiGrafico = tipo;
    g->spessore = ascissa;
    g->pepi = true;
    g->d = d;
    g->sd = sd;
    g->DT = dt;
    g->sdt = sdt;
    g->ps = ps;
    g->pv = pv;
    g->temp = temp;
    g->Refresh();
}

int SchedaIgrometrica::NumeroMese(const QString& nome)
{
    for (int m = 1; m <= 12; ++m)
        if (nome == mAllineamentoStrutture::TrovaNomeMese(m))
            return m;
    return 0;
}

int SchedaIgrometrica::MesePartenza(const QList<std::array<bool, 13>>& condensa)
{
    for (const auto& interfaccia : condensa)
        for (int passo = 0; passo < 12; ++passo) {
            const int m = (7 + passo - 1) % 12 + 1;
            if (interfaccia[static_cast<std::size_t>(m)])
                return m;
        }
    return 1;
}

// --- The check run ------------------------------------------------------------------------

bool SchedaIgrometrica::EseguiVerificaIgrometrica()
{
    const ComponenteEditor& c = f_.Componente();
    if (!f_.Strutture_Progetto || (c.TipoComponente != Opaco && c.TipoComponente != Trasparente))
        return true;
    ContestoApplicazione& ctx = f_.Contesto();
    const bool finestra = c.TipoComponente == Trasparente;
    const bool leggera = f_.chkStrutturaLeggera->isChecked();
    if (!erroreClima_.isEmpty() && !leggera) {
        // No monthly check on a site without its monthly climate.
        AzzeraRisultati(true);
        f_.Segnala(kChiaveClima, erroreClima_, TipoMessaggio::Errore);
        return false;
    }

    // Thermal resistance of the component from the results grid.
    float resistenza = 0.0f;
    QTableWidget* ris = f_.vsRisultati;
    if (!finestra) {
        resistenza = Locale(Testo(ris, 3, 2));
    } else {
        int trovate = 0;
        for (int r = 0; r < ris->rowCount(); ++r)
            for (int k = 0; k < 2; ++k)
                if (Testo(ris, r, k) == QStringLiteral("Resistenza termica")) {
                    // The last "Resistenza termica" row is the whole window's.
                    resistenza = Locale(Testo(ris, r, 9));
                    ++trovate;
                }
        Q_UNUSED(trovate);
    }

    DatiCondizioniContorno d = DatiPannello();
    d.StrutturaLeggera = leggera;
    const XmlNode durata = ctx.DocValoriClimatici.GetChildWithTag(QStringLiteral("Durata_DPR412"));
    if (durata) {
        d.MeseAccensione = UNI_13788::MeseDaData(durata.GetAttrValue(QStringLiteral("accensione")));
        d.MeseSpegnimento = UNI_13788::MeseDaData(durata.GetAttrValue(QStringLiteral("spegnimento")));
    }
    d.TemperaturaInternaProgetto = f_.cboOriginedatiTempInt->currentIndex() == 0 ? 20.0f : 0.0f;
    d.UmiditaCritica = Locale(f_.txtUmCritica->text());
    d.TemperaturaEsternaProgetto = Locale(f_.txtMediaTemp->text());

    // Surface condensation.
    RisultatiCondensaSuperficiale s;
    QString verdetto;
    float fTsi = 0.0f;
    const std::int16_t tipo = finestra ? 1 : 0;
    const double rs = finestra ? 0.13 : 0.25;
    if (resistenza != 0.0f)
        fTsi = static_cast<float>(1.0 - rs / (resistenza + 0.04 + rs));
    mAllineamentoStrutture::VerificaCondensaSuperficiale(resistenza, d, tipo, verdetto, s, fTsi);
    // The verdict's factor, also for a component without resistance.
    const float f = static_cast<float>(1.0 - rs / (resistenza + 0.04 + rs));
    const bool positivo = f > s.fRsiMax;
    verdetto = positivo ? QStringLiteral("Positiva") : QStringLiteral("Negativa");
    if (!leggera) {
        // The conditions the monthly check used.
        for (int m = 1; m <= 12; ++m) {
            ScriviContorno(1, m, s.TemperaturaEsterna[m], "0.00");
            ScriviContorno(2, m, s.PressioneEsterna[m], "0");
            ScriviContorno(3, m, s.TemperaturaInterna[m], "0.00");
            ScriviContorno(4, m, s.PressioneInterna[m], "0");
        }
    }
    const int mesi = leggera ? 1 : 12;
    ImpostaGrigliaSuperficiale(mesi);
    IgrometricaMostrata& ig = f_.Elemento().Igrometrica;
    ig.Superficiale.clear();
    for (int m = 1; m <= mesi; ++m) {
        const QStringList riga{leggera ? QStringLiteral("-") : mAllineamentoStrutture::TrovaNomeMese(m),
                               Numero(s.TemperaturaEsterna[m], "0.00"),
                               Numero(s.PressioneEsterna[m], "0"),
                               Numero(s.DeltaP[m], "0"),
                               Numero(s.PressioneInterna[m], "0"),
                               Numero(s.PressioneSaturazione[m], "0"),
                               Numero(s.TsiMin[m], "0.00"),
                               Numero(s.TemperaturaInterna[m], "0.00"),
                               Numero(s.fRsi[m], "0.000"),
                               Numero(s.Tsi[m], "0.00")};
        for (int k = 0; k < 10; ++k)
            Scrivi(vsSup, m + 1, k, riga.at(k));
        Cella(vsSup, m + 1, 8)->setBackground(kGrigioFRsi);
        ig.Superficiale.append(riga);
    }
    if (!leggera && s.MeseCritico >= 1 && s.MeseCritico <= 12)
        for (int k = 1; k < 10; ++k)
            Cella(vsSup, s.MeseCritico + 1, k)->setBackground(kGrigioCritico);
    ig.MeseCritico = leggera ? QStringLiteral(" - ") : mAllineamentoStrutture::TrovaNomeMese(s.MeseCritico);
    ig.FRsiMax = s.fRsiMax;
    ig.FRsi = f;
    ig.EsitoSuperficiale = verdetto;
    ig.DescrizioneSuperficiale = mAllineamentoStrutture::DescrizioneCondensaSuperficiale(verdetto);
    MostraEsitoSuperficiale(positivo, ig.MeseCritico, ig.FRsiMax, ig.FRsi, ig.DescrizioneSuperficiale);
    for (int r = 1; r <= 4; ++r)
        for (int m = 1; m <= 12; ++m)
            ig.Contorno[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(m - 1)] = Testo(f_.vscontorno, r, m);

    if (finestra) {
        AbilitaPagine(false);
        return true;
    }

    // Interstitial condensation (Glaser), layers from the outside in.
    const QList<StratoMostrato>& strati = f_.Elemento().Strati;
    if (strati.isEmpty() || strati.first().Codice.trimmed().isEmpty()) {
        AzzeraInterstiziale(true);
        AbilitaPagine(false);
        return true;
    }
    const ArchiviMateriali archivi{ctx.DocMateriali, ctx.DocMaterialiUtente};
    QStringList testi;
    for (qsizetype i = strati.size() - 1; i >= 0; --i) {
        const StratoMostrato& st = strati.at(i);
        if (st.Codice.trimmed().isEmpty())
            continue;
        double mu = mGlobalFunctions::LeggiNumeroLocale(st.ResVapDry);
        if (!st.Codice.startsWith(u'#'))
            if (const XmlNode m = mAllineamentoStrutture::CercaMateriale(st.Codice, archivi)) {
                mu = mGlobalFunctions::LeggiNumero(m.GetChildContent(QStringLiteral("ResVapDry")));
                mAllineamentoStrutture::LeggiMuMateriale(m, mu);
            }
        testi.append(mAllineamentoStrutture::TestoStratoCondensa(
            st.Codice, mGlobalFunctions::LeggiNumeroLocale(st.Spessore), mu, Locale(st.Conduttanza),
            Locale(st.Conduttivita)));
    }
    RisultatiCondensaInterstiziale r;
    QString errore;
    if (!UNI13788::CalcolaCondensaInterstiziale(d, testi, r, archivi, &errore) || r.NumeroStrati < 3) {
        AzzeraInterstiziale(true);
        AbilitaPagine(false);
        ctx.Messaggi().Messaggio(errore.isEmpty()
                                     ? QStringLiteral("La verifica di condensa interstiziale non è stata eseguita.")
                                     : errore,
                                 TipoMessaggio::Errore);
        return false;
    }
    const int n = r.NumeroStrati;
    const int interfacce = n - 3;
    ImpostaGrigliaInterstiziale(std::max(1, interfacce));
    QList<std::array<bool, 13>> condensa;
    for (int k = 1; k <= interfacce; ++k) {
        std::array<bool, 13> mesiCondensa{};
        for (int m = 1; m <= 12; ++m)
            mesiCondensa[static_cast<std::size_t>(m)] =
                r.ListaCondensa[static_cast<std::size_t>(m)].split(u'|').value(k) == QStringLiteral("True");
        condensa.append(mesiCondensa);
    }
    MesePartenzaCondensa = MesePartenza(condensa);
    vsIgro->setRowCount(15);
    for (int a = 1; a <= 12; ++a) {
        const int m = (MesePartenzaCondensa + a - 2) % 12 + 1;
        const int riga = a + 2;
        const auto um = static_cast<std::size_t>(m);
        Scrivi(vsIgro, riga, 0, mAllineamentoStrutture::TrovaNomeMese(m));
        Scrivi(vsIgro, riga, 1, Numero(r.TemperaturaInterna[um], "0.00"));
        Scrivi(vsIgro, riga, 2, Numero(r.TemperaturaEsterna[um], "0.00"));
        Scrivi(vsIgro, riga, 3, Numero(r.PressioneInterna[um], "0"));
        Scrivi(vsIgro, riga, 4, Numero(r.PressioneEsterna[um], "0"));
        const QStringList gc = r.ListaGc[um].split(u'|');
        const QStringList ma = r.ListaMa[um].split(u'|');
        for (int k = 1; k <= interfacce; ++k) {
            ScriviMassa(riga, 2 * k + 3, mGlobalFunctions::LeggiNumeroLocale(gc.value(k)));
            ScriviMassa(riga, 2 * k + 4, mGlobalFunctions::LeggiNumeroLocale(ma.value(k)));
        }
        // The vapour-pressure curve ends on the internal surface, as stored.
        QStringList pv = r.ListaPressioneVapore[um].split(u'|');
        if (pv.size() == n)
            pv.removeLast();
        AlimentaGrafico(a - 1, m, r.ListaSpessori, r.ListaSd, r.SpessoreTotale, r.SdTotale,
                        r.ListaPressioneSaturazione[um], pv.join(u'|'), r.ListaTemperatura[um]);
    }
    const TestiCondensaInterstiziale testo = mAllineamentoStrutture::DescriviCondensaInterstiziale(r);
    ig.Glaser = r;
    ig.DescrizioneInterstiziale = testo.Descrizione;
    ig.EsitoInterstiziale = testo.Verifica;
    ig.ElencoInterfacce.clear();
    for (const QString& i : testo.Interfacce)
        ig.ElencoInterfacce += i + QStringLiteral("?vlx?");
    MostraEsitoInterstiziale(testo.Verifica == QStringLiteral("Positiva"), testo.Descrizione, testo.Interfacce);
    AbilitaPagine(true);
    return true;
}

// --- A stored check shown again -------------------------------------------------------

void SchedaIgrometrica::LeggiVerificaIgrometrica(const XmlNode& dati)
{
    const QTableWidgetItem* spunta = f_.rc->item(1, 3);
    tick_ = spunta && spunta->checkState() == Qt::Checked;
    const XmlNode vi = dati.GetChildWithTag(QStringLiteral("Verifica_Igrometrica"));
    if (!tick_) {
        AbilitaPagine(true);
        return;
    }
    if (!vi) {
        // Ticked but never checked: no results to show.
        AzzeraRisultati(false);
        return;
    }
    const ComponenteEditor& c = f_.Componente();
    const bool leggera = c.StrutturaLeggera;
    const XmlNode cc = vi.GetChildWithTag(QStringLiteral("Condizioni_Al_Contorno"));
    const XmlNode cs = vi.GetChildWithTag(QStringLiteral("Condensa_Superficiale"));
    const auto num = [](const QString& t) { return static_cast<float>(mGlobalFunctions::LeggiNumero(t)); };

    // Boundary conditions by position.
    const struct
    {
        const char* tag;
        int riga;
        const char* formato;
    } contorno[] = {{"Temperatura_Interna", 3, "0.00"},
                    {"Pressione_Interna", 4, "0"},
                    {"Temperatura_Esterna", 1, "0.00"},
                    {"Pressione_Esterna", 2, "0"}};
    for (const auto& s : contorno) {
        const XmlNode serie = cc.GetChildWithTag(QString::fromLatin1(s.tag));
        if (!serie)
            continue;
        for (int m = 1; m <= 12; ++m)
            ScriviContorno(s.riga, m, num(serie.GetAttributeValue(m - 1)), s.formato);
    }

    // Surface grid.
    const int mesi = leggera ? 1 : 12;
    ImpostaGrigliaSuperficiale(mesi);
    const struct
    {
        const XmlNode* padre;
        const char* tag;
        const char* formato;
    } colonne[] = {{&cc, "Temperatura_Esterna", "0.00"}, {&cc, "Pressione_Esterna", "0"},
                   {&cs, "Delta_P", "0"},                {&cc, "Pressione_Interna", "0"},
                   {&cs, "Pressione_Saturazione", "0"},  {&cs, "TsiMin", "0.00"},
                   {&cc, "Temperatura_Interna", "0.00"}, {&cs, "fRsi", "0.000"},
                   {&cs, "Tsi", "0.00"}};
    for (int m = 1; m <= mesi; ++m) {
        Scrivi(vsSup, m + 1, 0, leggera ? QStringLiteral("-") : mAllineamentoStrutture::TrovaNomeMese(m));
        for (int k = 1; k <= 9; ++k) {
            const auto& col = colonne[k - 1];
            if (leggera) {
                Scrivi(vsSup, 2, k, Numero(num(cs.GetChildContent(QString::fromLatin1(col.tag))), col.formato));
            } else {
                const XmlNode serie = col.padre->GetChildWithTag(QString::fromLatin1(col.tag));
                if (serie)
                    Scrivi(vsSup, m + 1, k, Numero(num(serie.GetAttributeValue(m - 1)), col.formato));
            }
        }
        Cella(vsSup, m + 1, 8)->setBackground(kGrigioFRsi);
    }
    const XmlNode esS = cs.GetChildWithTag(QStringLiteral("Esito"));
    const QString meseCritico = leggera ? QStringLiteral(" - ") : esS.GetChildContent(QStringLiteral("Mese_Critico"));
    if (!leggera)
        if (const int m = NumeroMese(meseCritico); m >= 1)
            for (int k = 1; k < 10; ++k)
                Cella(vsSup, m + 1, k)->setBackground(kGrigioCritico);
    const bool positivo = esS.GetChildContent(QStringLiteral("Verifica")) == QStringLiteral("Positiva");
    IgrometricaMostrata& ig = f_.Elemento().Igrometrica;
    ig.EsitoSuperficiale = positivo ? QStringLiteral("Positiva") : QStringLiteral("Negativa");
    ig.DescrizioneSuperficiale = mAllineamentoStrutture::DescrizioneCondensaSuperficiale(ig.EsitoSuperficiale);
    ig.MeseCritico = meseCritico;
    ig.FRsiMax = num(esS.GetChildContent(QStringLiteral("fRsi_Max")));
    ig.FRsi = num(esS.GetChildContent(QStringLiteral("fRsi")));
    MostraEsitoSuperficiale(positivo, ig.MeseCritico, ig.FRsiMax, ig.FRsi, ig.DescrizioneSuperficiale);

    const XmlNode ci = vi.GetChildWithTag(QStringLiteral("Condensa_Interstiziale"));
    if (c.TipoComponente == Trasparente || !ci) {
        // No interstitial profile stored: nothing of another component may show.
        if (c.TipoComponente != Trasparente)
            AzzeraInterstiziale(false);
        AbilitaPagine(false);
        return;
    }

    // Interstitial grid.
    const XmlNode elenco = ci.GetChildWithTag(QStringLiteral("Interfacce"));
    QList<XmlNode> interfacce;
    for (XmlNode i = elenco.FirstChild(); i; i = i.NextSibling())
        if (i.TagEquals(QStringLiteral("Interfaccia")))
            interfacce.append(i);
    ImpostaGrigliaInterstiziale(static_cast<int>(interfacce.size()));
    const auto perNome = [&num](const XmlNode& serie, int m) {
        return num(serie.GetAttrValue(mAllineamentoStrutture::TrovaNomeMese(m)));
    };
    if (ci.GetChildWithTag(QStringLiteral("Mese_Critico"))) {
        MesePartenzaCondensa = static_cast<int>(mGlobalFunctions::LeggiNumero(ci.GetChildContent(QStringLiteral("Mese_Partenza"))));
    } else {
        QList<std::array<bool, 13>> condensa;
        for (const XmlNode& i : interfacce) {
            std::array<bool, 13> mesiCondensa{};
            const XmlNode serie = i.GetChildWithTag(QStringLiteral("Condensa"));
            for (int m = 1; m <= 12; ++m)
                mesiCondensa[static_cast<std::size_t>(m)] =
                    serie.GetAttrValue(mAllineamentoStrutture::TrovaNomeMese(m)) == QStringLiteral("True");
            condensa.append(mesiCondensa);
        }
        MesePartenzaCondensa = MesePartenza(condensa);
    }
    if (MesePartenzaCondensa < 1 || MesePartenzaCondensa > 12)
        MesePartenzaCondensa = 1;
    vsIgro->setRowCount(15);
    const struct
    {
        const char* tag;
        int colonna;
        const char* formato;
    } condizioni[] = {{"Temperatura_Interna", 1, "0.00"},
                      {"Temperatura_Esterna", 2, "0.00"},
                      {"Pressione_Interna", 3, "0"},
                      {"Pressione_Esterna", 4, "0"}};
    for (int a = 1; a <= 12; ++a) {
        const int m = (MesePartenzaCondensa + a - 2) % 12 + 1;
        const int riga = a + 2;
        Scrivi(vsIgro, riga, 0, mAllineamentoStrutture::TrovaNomeMese(m));
        for (const auto& s : condizioni)
            if (const XmlNode serie = cc.GetChildWithTag(QString::fromLatin1(s.tag)))
                Scrivi(vsIgro, riga, s.colonna, Numero(perNome(serie, m), s.formato));
        for (int k = 1; k <= interfacce.size(); ++k) {
            const XmlNode& i = interfacce.at(k - 1);
            if (const XmlNode gc = i.GetChildWithTag(QStringLiteral("Gc")))
                ScriviMassa(riga, 2 * k + 3, perNome(gc, m));
            if (const XmlNode ma = i.GetChildWithTag(QStringLiteral("Ma")))
                ScriviMassa(riga, 2 * k + 4, perNome(ma, m));
        }
    }

    // Interstitial verdict.
    const XmlNode esI = ci.GetChildWithTag(QStringLiteral("Esito"));
    QStringList righe;
    for (XmlNode l = esI.GetChildWithTag(QStringLiteral("Elenco_Interfacce")).FirstChild(); l; l = l.NextSibling())
        if (l.TagEquals(QStringLiteral("Lista")))
            righe.append(l.GetContent());
    MostraEsitoInterstiziale(esI.GetChildContent(QStringLiteral("Verifica")) == QStringLiteral("Positiva"),
                             esI.GetChildContent(QStringLiteral("Descrizione")), righe);

    // Charts: the layers' lists from the outside in, surfaces 0.
    QList<float> spessori, sds;
    for (XmlNode l = dati.GetChildWithTag(QStringLiteral("Layers")).FirstChild(); l; l = l.NextSibling())
        if (l.TagEquals(QStringLiteral("Layer"))) {
            spessori.append(num(l.GetChildContent(QStringLiteral("Spessore"))));
            sds.append(num(l.GetChildContent(QStringLiteral("Sd"))));
        }
    const auto lista = [](const QList<float>& valori, float& totale) {
        QStringList t{mGlobal::TestoNumeroLocale(0.0f)};
        totale = 0.0f;
        for (qsizetype i = valori.size() - 1; i >= 0; --i) {
            t.append(mGlobal::TestoNumeroLocale(valori.at(i)));
        }
        for (float v : valori)
            totale += v;
        t.append(mGlobal::TestoNumeroLocale(0.0f));
        return t.join(u'|');
    };
    float dt = 0.0f, sdt = 0.0f;
    const QString d = lista(spessori, dt);
    const QString sd = lista(sds, sdt);
    QList<XmlNode> piani{ci.GetChildWithTag(QStringLiteral("Superficie_Esterna"))};
    piani.append(interfacce);
    piani.append(ci.GetChildWithTag(QStringLiteral("Superficie_Interna")));
    const XmlNode interno = ci.GetChildWithTag(QStringLiteral("Interno"));
    for (int a = 0; a < 12; ++a) {
        const int m = (MesePartenzaCondensa + a - 1) % 12 + 1;
        const auto punti = [&](const char* tag, bool conInterno) {
            QStringList t;
            QList<XmlNode> tutti = piani;
            if (conInterno)
                tutti.append(interno);
            for (const XmlNode& p : tutti) {
                const XmlNode serie = p ? p.GetChildWithTag(QString::fromLatin1(tag)) : XmlNode();
                if (!serie)
                    continue;
                const float v = static_cast<float>(
                    mGlobalFunctions::LeggiNumero(mGlobal::FormattaNumero(perNome(serie, m), "0.00000")));
                t.append(mGlobal::TestoNumeroLocale(v));
            }
            return t.join(u'|');
        };
        AlimentaGrafico(a, m, d, sd, dt, sdt, punti("Pressione_Saturazione", true), punti("Pressione_Vapore", false),
                        punti("Temperatura", true));
    }
    AbilitaPagine(true);
}

// --- Charts ---------------------------------------------------------------------------------

void SchedaIgrometrica::CambiaTipoGrafici(int tipo)
{
    for (GraficoInterstiziale* g : grafInt) {
        g->TipoDiGrafico = tipo;
        g->Refresh();
    }
}

void SchedaIgrometrica::CambiaAscissaGrafici(int ascissa)
{
    for (GraficoInterstiziale* g : grafInt) {
        g->spessore = ascissa == 0 ? 0 : 1;
        g->Refresh();
    }
}

void SchedaIgrometrica::DimensionaGrafici()
{
    const int altezza = pctScroll->height() * kTwip;
    VScrollBar->setRange(1, std::max(1, kAltezzaGrafici - altezza + 90));
    VScrollBar->setPageStep(kPassoGrafici);
    VScrollBar->setSingleStep(kPassoGrafici);
}

void SchedaIgrometrica::ScorriGrafici(int valore)
{
    C1Scroll->move(0, -valore / kTwip);
}
