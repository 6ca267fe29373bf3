/*
 * Builds and runs the input page for generators whose efficiency comes from precalculated values:
 * it lays out the fields, fills the lists, registers the checks and proposes the auxiliaries'
 * power. The page state stato_ is the single source of truth: ScriviStato copies the widgets into
 * it and LeggiStato shows it again. A change of class, temperature difference or fuel is applied
 * to the state and not to the widgets, and MostraBlocchi then derives from the state what is
 * visible and enabled. The constructor has to create the widgets, fill the lists and register the
 * rules before its closing LeggiStato, which relies on all of them.
 */
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/campi_generatore.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace CampiGeneratore;

namespace {

// Upper limit, itself accepted, of two boxes with different units: the heat input in kW and the
// auxiliaries' power in W.
constexpr float kMassimoPotenza = 99999.0f;
// Upper limit in percent, itself accepted, shared by the three efficiency boxes.
constexpr float kMassimoRendimento = 150.0f;

// The note of a water boiler class (0 .. 5).
QString Nota(int tipo)
{
    // These texts end up in a rich text label, so the less-than sign has to stay an entity; a bare
    // one could be read as the start of a tag.
    const QString interno = QStringLiteral(
        "installazione all'interno, camino alto meno di 10 m, temperatura di mandata in condizioni di progetto "
        "&lt; 65 °C.");
    const QString centrale = QStringLiteral(
        "installazione in centrale termica, chiusura aria comburente all'arresto (o bruciatore a premiscelazione "
        "totale), temperatura di mandata in condizioni di progetto &lt; 65 °C.");
    // Classes 0 to 2 share the indoor ending and classes 3 and 4 the boiler room one; class 5
    // carries its whole text because its conditions differ.
    switch (tipo) {
    case 0:
        return QStringLiteral("Valore di base riferito a: caldaia ad una stella, sovradimensionamento 1 riferito al "
                              "minimo di modulazione, ") + interno;
    case 1:
        return QStringLiteral("Valore di base riferito a: caldaia a due stelle, sovradimensionamento 1 riferito al "
                              "minimo di modulazione, ") + interno;
    case 2:
        return QStringLiteral("Valore di base riferito a: caldaia a tre stelle, sovradimensionamento 1 riferito al "
                              "minimo di modulazione, ") + interno;
    case 3:
        return QStringLiteral("Valore di base riferito a: caldaia ad una stella, sovradimensionamento 1 riferito "
                              "alla potenza nominale, ") + centrale;
    case 4:
        return QStringLiteral("Valore di base riferito a: caldaia a due stelle, sovradimensionamento 1 riferito "
                              "alla potenza nominale, ") + centrale;
    case 5:
        return QStringLiteral(
            "Valore di base riferito a: caldaia a quattro stelle, regolazione modulante su aria e gas, "
            "sovradimensionamento 1 riferito alla potenza nominale, installazione in centrale termica, chiusura aria "
            "comburente all'arresto (o bruciatore a premiscelazione totale), &#x0394;T finale acqua ritorno/fumi per "
            "classi &lt;12, da 12 fino a 24, oltre 24 °C a potenza nominale.");
    // The remaining classes and -1 (nothing chosen) have no note. MostraBlocchi takes the empty
    // string as the sign to hide the whole note section.
    default:
        return {};
    }
}

// Narrows to float so that the value is compared with the float limits at the same precision.
float Valore(const CasellaNumerica* c)
{
    return static_cast<float>(c->RealNumber());
}

// The rule of a number box: mandatory, then inside (minimo, massimo]; with
// `zeroAmmesso` the lower bound is included.
RegolaCampo RegolaNumero(const CasellaNumerica* c, float minimo, float massimo, bool zeroAmmesso)
{
    // The box is captured as a pointer and read when the rule runs, so the rule sees the text of
    // that moment. The box must outlive the rule. With limits 0 and 150 and zero not allowed, 0
    // fails, 0.01 passes, 150 passes and 150.01 fails.
    return [c, minimo, massimo, zeroAmmesso] {
        // Blank is tested before the range, so an empty or all-space box gets message 1 and not
        // the out-of-range message 2.
        if (c->text().trimmed().isEmpty())
            return EsitoCampo::Standard(1);
        const float v = Valore(c);
        const bool sotto = zeroAmmesso ? v < minimo : v <= minimo;
        if (sotto || v > massimo)
            return EsitoCampo::Standard(2);
        return EsitoCampo::Ok();
    };
}

// A list without a selection has index -1 and counts as a missing entry.
RegolaCampo RegolaScelta(const QComboBox* c)
{
    return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
}

ComboScelta* Lista(QWidget* parent)
{
    auto* c = new ComboScelta(parent);
    // A wide default meant for the long class names; the short correction lists override it after
    // creation.
    c->ImpostaCaratteriMinimi(60);
    return c;
}

} // namespace

frmGeneratoreRendPrecalcolati::frmGeneratoreRendPrecalcolati(ContestoApplicazione& contesto,
                                                             PaginaGeneratoreRendPrecalcolati& stato, QWidget* parent)
    : PaginaGeneratoreCombustione(contesto, parent), stato_(stato)
{
    setObjectName(QStringLiteral("frmGeneratoreRendPrecalcolati"));
    // The widgets made from here on have a Qt parent, which deletes them; the class members are
    // plain pointers that own nothing.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    // General data.
    QGridLayout* g = nullptr;
    // Gruppo hands back the grid of the new section through g, so the same variable serves each
    // section in turn. Rows must be added before the next Gruppo call replaces it.
    FrameDatiGenerali = Gruppo(QStringLiteral("Dati generali"), this, &g);
    QWidget* c = FrameDatiGenerali->Contenuto();
    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setMaxLength(150);
    txtDescrizione->setMinimumWidth(380);
    Riga(g, QStringLiteral("Descrizione"), txtDescrizione);
    cmbTipoGeneratore = Lista(c);
    Riga(g, QStringLiteral("Tipo generatore"), cmbTipoGeneratore);
    txtTipologiaGeneratore = new QLineEdit(c);
    txtTipoBruciatore = new QLineEdit(c);
    txtFluidoTermovettore = new QLineEdit(c);
    for (QLineEdit* e : {txtTipologiaGeneratore, txtTipoBruciatore, txtFluidoTermovettore}) {
        // Display only: the class writes them, the user never types here.
        e->setEnabled(false);
        e->setFixedWidth(110);
    }
    Riga(g, QStringLiteral("Tipologia generatore"), txtTipologiaGeneratore);
    Riga(g, QStringLiteral("Tipo bruciatore"), txtTipoBruciatore);
    Riga(g, QStringLiteral("Fluido termovettore"), txtFluidoTermovettore);
    txtPotenzaNominale = Numero(c);
    txtPotenzaNominale->setObjectName(QStringLiteral("txtPotenzaNominale"));
    lblFicn = Riga(g, QStringLiteral("Potenza termica al focolare, &#x03a6;cn [kW]"), txtPotenzaNominale);
    // The label holds a character entity, which is decoded only in rich text; the format is set
    // explicitly instead of leaving it to Qt's detection.
    lblFicn->setTextFormat(Qt::RichText);
    txtRendimento100 = Numero(c);
    Riga(g, QStringLiteral("Rendimento termico utile al 100% Pn [%]"), txtRendimento100);
    txtRendimento30 = Numero(c);
    Riga(g, QStringLiteral("Rendimento termico utile al 30% Pn [%]"), txtRendimento30);
    txtRendimentoCombustioneGeneratore = Numero(c);
    Riga(g, QStringLiteral("Rendimento di combustione del generatore [%]"), txtRendimentoCombustioneGeneratore);
    l->addWidget(FrameDatiGenerali);

    // Energy carrier.
    frameCombustibile = CostruisciVettore(QStringLiteral("Fattore di emissione CO<sub>2</sub>eq [kg/kWh]"));
    l->addWidget(frameCombustibile);

    // Auxiliaries.
    frameAusiliari = Gruppo(QStringLiteral("Ausiliari"), this, &g);
    c = frameAusiliari->Contenuto();
    txtPotAuxPn = Numero(c);
    btnCalcPotAux = new ButtonCalc(c);
    btnCalcPotAux->setToolTipText(QStringLiteral("Calcola la potenza degli ausiliari (UNI/TS 11300-2)"));
    Riga(g, QStringLiteral("Potenza elettrica degli ausiliari a pieno carico, Waux,Pn [W]"), txtPotAuxPn,
         ConPulsante(txtPotAuxPn, btnCalcPotAux, c));
    ckPompaPrimaria = new QCheckBox(QStringLiteral("E' presente una pompa primaria"), c);
    // rowCount() is the first row after those in use, and the box spans both the label and the
    // field column.
    g->addWidget(ckPompaPrimaria, g->rowCount(), 0, 1, 2);
    l->addWidget(frameAusiliari);

    // Corrections.
    FrameFattoriCorrezione = new SezioneComprimibile(QStringLiteral("Fattori di correzione"), this, false);
    c = FrameFattoriCorrezione->Contenuto();
    auto* lc = new QVBoxLayout(c);
    lc->setContentsMargins(8, 4, 8, 4);
    // A container of its own lets MostraBlocchi hide or disable the label and the list together.
    crnF1 = new QWidget(c);
    auto* g1 = new QGridLayout(crnF1);
    g1->setContentsMargins(0, 0, 0, 0);
    g1->setColumnStretch(0, 1);
    cmbRapportoPotenze = Lista(crnF1);
    cmbRapportoPotenze->ImpostaCaratteriMinimi(12);
    Riga(g1, QStringLiteral("Rapporto tra potenza generatore installato e potenza di progetto"), cmbRapportoPotenze);
    lc->addWidget(crnF1);
    // Same arrangement for the two temperature lists, which appear for class 5 only.
    crnF7 = new QWidget(c);
    auto* g7 = new QGridLayout(crnF7);
    g7->setContentsMargins(0, 0, 0, 0);
    g7->setColumnStretch(0, 1);
    cmbDT = Lista(crnF7);
    cmbDT->ImpostaCaratteriMinimi(22);
    Riga(g7, QStringLiteral("DT fumi - acqua di ritorno a potenza nominale"), cmbDT);
    cmbTemperaturaRitorno = Lista(crnF7);
    cmbTemperaturaRitorno->ImpostaCaratteriMinimi(22);
    Riga(g7, QStringLiteral("Temperatura di ritorno in caldaia nel mese più freddo"), cmbTemperaturaRitorno);
    lc->addWidget(crnF7);
    ckAntecedente96 = new QCheckBox(QStringLiteral("Generatore antecedente al 1996"), c);
    ckF2 = new QCheckBox(QStringLiteral("Installazione all'esterno"), c);
    ckF2_accumulo = new QCheckBox(QStringLiteral("Caldaia a condensazione con accumulo in esterno"), c);
    ckF3 = new QCheckBox(QStringLiteral("Camino di altezza maggiore di 10 m"), c);
    ckF4 = new QCheckBox(
        QStringLiteral("Temperatura media di caldaia maggiore di 65 °C in condizioni di progetto"), c);
    ckF5 = new QCheckBox(QStringLiteral("Generatore monostadio"), c);
    ckF6 = new QCheckBox(QStringLiteral("Camino di altezza maggiore di 10 m in assenza di chiusura dell'aria "
                                        "comburente all'arresto (non applicabile ai premiscelati)"),
                         c);
    // The layout order is the display order. Hidden boxes take no space, so the ones a class
    // allows close up without gaps.
    for (QCheckBox* k : {ckAntecedente96, ckF2, ckF2_accumulo, ckF3, ckF4, ckF5, ckF6})
        lc->addWidget(k);
    l->addWidget(FrameFattoriCorrezione);

    // Note.
    FrameNote = new SezioneComprimibile(QStringLiteral("Nota"), this, false);
    auto* ln = new QVBoxLayout(FrameNote->Contenuto());
    ln->setContentsMargins(8, 4, 8, 4);
    LabelNote = new QLabel(FrameNote->Contenuto());
    LabelNote->setTextFormat(Qt::RichText);
    LabelNote->setWordWrap(true);
    // Without this a label does not paint its own background, and the white set in the palette
    // would have no effect.
    LabelNote->setAutoFillBackground(true);
    QPalette bianco = LabelNote->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    LabelNote->setPalette(bianco);
    ln->addWidget(LabelNote);
    l->addWidget(FrameNote);
    l->addStretch(1);

    // Lists.
    cmbTipoGeneratore->Riempi(ListeImpianto::ListaTipiGeneratorePrecalcolati());
    cmbDT->Riempi(ListeImpianto::ListaDTFumiAcqua());
    cmbTemperaturaRitorno->Riempi(ListeImpianto::ListaTemperatureRitornoCaldaia());
    TDBtipoCombustibile->Riempi(ListeImpianto::ListaCombustibili());
    // The entries of this list depend on the generator class. It starts with those for no class,
    // and LeggiStato swaps them when the stored class needs others.
    cmbRapportoPotenze->Riempi(ListeImpianto::ListaRapportoPotenze(-1));
    cmbTipoGeneratore->ImpostaReazione([this](int i) { TipoCambiato(i); });
    cmbDT->ImpostaReazione([this](int i) { DTCambiato(i); });
    TDBtipoCombustibile->ImpostaReazione([this](int i) { CombustibileCambiato(i); });
    // clicked and not toggled: setChecked in LeggiStato emits toggled but not clicked, so showing
    // the state does not look like a user's choice.
    connect(ckF2, &QCheckBox::clicked, this, [this] { F2Cliccato(); });

    CollegaProspettiVettore();
    connect(btnCalcPotAux, &ButtonCalc::Click, this, &frmGeneratoreRendPrecalcolati::CalcolaPotenzaAusiliari);

    // Checks, and the pattern each number takes when left.
    VerificatoreCampi& v = Verificatore();
    v.Regola(txtDescrizione, [this] {
        return txtDescrizione->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(cmbTipoGeneratore, RegolaScelta(cmbTipoGeneratore), false);
    // Only the pointer to the pattern is kept, so callers have to pass string literals, which live
    // as long as the program.
    const auto formato = [](CasellaNumerica* k, const char* f) { return [k, f] { k->Riformatta(f); }; };
    v.Regola(txtPotenzaNominale, RegolaNumero(txtPotenzaNominale, 0.0f, kMassimoPotenza, false), true,
             formato(txtPotenzaNominale, "0.00"));
    for (CasellaNumerica* k : {txtRendimento100, txtRendimento30, txtRendimentoCombustioneGeneratore})
        v.Regola(k, RegolaNumero(k, 0.0f, kMassimoRendimento, false), true, formato(k, "0.00"));
    v.Regola(TDBtipoCombustibile, RegolaScelta(TDBtipoCombustibile));
    // Both ends are accepted: 0 and 1 pass, 1.0001 is out of range.
    v.Regola(txtFattoreEmissioneCO2, RegolaNumero(txtFattoreEmissioneCO2, 0.0f, 1.0f, true), true,
             formato(txtFattoreEmissioneCO2, "0.0000"));
    // Zero is accepted here, unlike in the heat input box: a generator may have no auxiliary
    // consumption.
    v.Regola(txtPotAuxPn, RegolaNumero(txtPotAuxPn, 0.0f, kMassimoPotenza, true), true, formato(txtPotAuxPn, "0.00"));
    for (ComboScelta* k : {cmbRapportoPotenze, cmbDT, cmbTemperaturaRitorno})
        v.Regola(k, RegolaScelta(k), false);

    // Comes last because it needs the filled lists and sets the initial visibility through
    // MostraBlocchi.
    LeggiStato();
}

// --- Page state -----------------------------------------------------------------------

void frmGeneratoreRendPrecalcolati::LeggiStato()
{
    // The flag and the suspended checks cover the whole load, since setting widgets emits signals
    // as typing does. An early return added below would leave both in force.
    caricamento_ = true;
    Verificatore().Sospendi(true);
    // A copy, so that a signal handler touching stato_ during the load cannot change the values
    // still to be shown.
    const PaginaGeneratoreRendPrecalcolati s = stato_;
    txtDescrizione->setText(s.Descrizione);
    // A stored index that is negative or not below count() is shown as no selection.
    cmbTipoGeneratore->setCurrentIndex(s.TipoGeneratore >= 0 && s.TipoGeneratore < cmbTipoGeneratore->count()
                                           ? s.TipoGeneratore
                                           : -1);
    cmbTipoGeneratore->setToolTip(cmbTipoGeneratore->currentText());
    txtTipologiaGeneratore->setText(s.TipologiaGeneratore);
    txtTipoBruciatore->setText(s.TipoBruciatore);
    txtFluidoTermovettore->setText(s.FluidoTermovettore);
    MostraCasella(s.PotenzaNominale, txtPotenzaNominale, "0.00");
    MostraCasella(s.Rendimento100, txtRendimento100, "0.00");
    MostraCasella(s.Rendimento30, txtRendimento30, "0.00");
    MostraCasella(s.RendimentoCombustione, txtRendimentoCombustioneGeneratore, "0.00");
    MostraVettore(s.Vettore);
    MostraCasella(s.PotAuxPn, txtPotAuxPn, "0.00");
    ckPompaPrimaria->setChecked(s.PompaPrimaria != 0);
    // The list is refilled only when its entries differ from those of the stored class, which
    // avoids rebuilding it on each load.
    const QStringList f1 = ListeImpianto::ListaRapportoPotenze(s.TipoGeneratore);
    QStringList voci;
    for (int i = 0; i < cmbRapportoPotenze->count(); ++i)
        voci << cmbRapportoPotenze->itemText(i);
    if (voci != f1)
        cmbRapportoPotenze->Riempi(f1);
    // Selected after the possible refill, because the new entries would discard an earlier
    // selection and may change count(). A negative index clears the list.
    cmbRapportoPotenze->setCurrentIndex(s.RapportoPotenze < cmbRapportoPotenze->count() ? s.RapportoPotenze : -1);
    cmbDT->setCurrentIndex(s.DT < cmbDT->count() ? s.DT : -1);
    cmbTemperaturaRitorno->setCurrentIndex(s.TemperaturaRitorno < cmbTemperaturaRitorno->count() ? s.TemperaturaRitorno
                                                                                                 : -1);
    ckAntecedente96->setChecked(s.Antecedente96 != 0);
    ckF2->setChecked(s.F2 != 0);
    ckF2_accumulo->setChecked(s.F2Accumulo != 0);
    ckF3->setChecked(s.F3 != 0);
    ckF4->setChecked(s.F4 != 0);
    ckF5->setChecked(s.F5 != 0);
    ckF6->setChecked(s.F6 != 0);
    // Works from stato_ and not from the widgets just set; it runs inside the guarded part so that
    // its changes are covered too.
    MostraBlocchi();
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

void frmGeneratoreRendPrecalcolati::ScriviStato()
{
    // A reference this time: the writes go straight into the page state. The flags F1Abilitato,
    // F7Abilitato and TemperaturaRitornoAbilitata have no widget and are left as they are.
    PaginaGeneratoreRendPrecalcolati& s = stato_;
    s.Descrizione = txtDescrizione->text();
    s.TipoGeneratore = cmbTipoGeneratore->currentIndex();
    // The class writes these three, a file may hold others: the page's text is the one written.
    s.TipologiaGeneratore = txtTipologiaGeneratore->text();
    s.TipoBruciatore = txtTipoBruciatore->text();
    s.FluidoTermovettore = txtFluidoTermovettore->text();
    // The patterns here match those in LeggiStato and in the rules' formatting; a change of
    // decimals has to be made in all three places.
    LeggiCasella(s.PotenzaNominale, txtPotenzaNominale, "0.00");
    LeggiCasella(s.Rendimento100, txtRendimento100, "0.00");
    LeggiCasella(s.Rendimento30, txtRendimento30, "0.00");
    LeggiCasella(s.RendimentoCombustione, txtRendimentoCombustioneGeneratore, "0.00");
    LeggiVettore(s.Vettore);
    LeggiCasella(s.PotAuxPn, txtPotAuxPn, "0.00");
    s.PompaPrimaria = ckPompaPrimaria->isChecked() ? 1 : 0;
    s.RapportoPotenze = cmbRapportoPotenze->currentIndex();
    s.DT = cmbDT->currentIndex();
    s.TemperaturaRitorno = cmbTemperaturaRitorno->currentIndex();
    s.Antecedente96 = ckAntecedente96->isChecked() ? 1 : 0;
    s.F2 = ckF2->isChecked() ? 1 : 0;
    s.F2Accumulo = ckF2_accumulo->isChecked() ? 1 : 0;
    s.F3 = ckF3->isChecked() ? 1 : 0;
    s.F4 = ckF4->isChecked() ? 1 : 0;
    s.F5 = ckF5->isChecked() ? 1 : 0;
    s.F6 = ckF6->isChecked() ? 1 : 0;
}

void frmGeneratoreRendPrecalcolati::MostraBlocchi()
{
    const PaginaGeneratoreRendPrecalcolati& s = stato_;
    // Example: class 3 shows the F1 group and the boxes for pre-1996, F2, F4, F5 and F6; class 5
    // shows the F7 group, F2 and F5; class 7 shows F2 alone. With -1 the whole section is hidden.
    const int t = s.TipoGeneratore;
    const bool tipo = t >= 0 && t <= 10;
    const bool aria = t >= 6;
    // From class 6 on the combustion efficiency replaces the two useful efficiencies, so one kind
    // is editable at a time.
    txtRendimento100->setEnabled(!aria);
    txtRendimento30->setEnabled(!aria);
    txtRendimentoCombustioneGeneratore->setEnabled(aria);
    FrameFattoriCorrezione->setVisible(tipo);
    crnF1->setVisible(t >= 0 && t <= 4);
    // Visibility follows the class alone, while the state's flag can still grey out a group that
    // is shown.
    crnF1->setEnabled(s.F1Abilitato && t >= 0 && t <= 4);
    crnF7->setVisible(t == 5);
    crnF7->setEnabled(s.F7Abilitato && t == 5);
    cmbTemperaturaRitorno->setEnabled(s.TemperaturaRitornoAbilitata);
    ckAntecedente96->setVisible(t == 0 || t == 1 || t == 3 || t == 4);
    ckF2->setVisible(tipo);
    // Reads F2 from the state and not from the box, so a click must be written to the state before
    // this runs.
    ckF2_accumulo->setVisible(t == 5 && s.F2 != 0);
    ckF3->setVisible(t == 0 || t == 1);
    ckF4->setVisible(t >= 0 && t <= 4);
    ckF5->setVisible(t >= 3 && t <= 5);
    ckF6->setVisible(t == 3 || t == 4);
    const QString nota = Nota(t);
    FrameNote->setVisible(!nota.isEmpty());
    LabelNote->setText(nota);
}

// --- Reactions --------------------------------------------------------------------------

void frmGeneratoreRendPrecalcolati::TipoCambiato(int indice)
{
    // The consequences of a new class belong to the state's own method; the page passes on the
    // index only.
    Reagisci([this, indice] { stato_.CambiaTipoGeneratore(indice); });
}

void frmGeneratoreRendPrecalcolati::DTCambiato(int indice)
{
    Reagisci([this, indice] { stato_.CambiaDT(indice); });
}

void frmGeneratoreRendPrecalcolati::CombustibileCambiato(int indice)
{
    // The fuel belongs to the energy carrier nested in the state, so the change goes there.
    Reagisci([this, indice] { stato_.Vettore.CambiaCombustibile(indice); });
}

void frmGeneratoreRendPrecalcolati::F2Cliccato()
{
    if (caricamento_)
        return;
    // The whole page is saved first: the reload below rewrites all fields from the state, and text
    // typed but not yet stored would be lost.
    ScriviStato();
    // The outdoor storage box belongs to a condensing boiler installed outside.
    if (!(stato_.F2 != 0 && stato_.TipoGeneratore == 5))
        stato_.F2Accumulo = 0;
    // Reloading shows or hides the storage box. With class 5, clearing F2 while the storage box is
    // ticked sets F2Accumulo to 0, and the box comes back unticked and hidden.
    LeggiStato();
}

void frmGeneratoreRendPrecalcolati::ResetForm()
{
    // The pump box and the F1 group's state survive a reset: take them from the page.
    ScriviStato();
    stato_.ResetForm();
    LeggiStato();
}

// --- Check ------------------------------------------------------------------------------

bool frmGeneratoreRendPrecalcolati::Apply()
{
    // The fields follow their order on the page. A field with a rule must also be named here to
    // take part in this check; those hidden for the current class are passed as well.
    return Verificatore().Verifica({txtDescrizione, cmbTipoGeneratore, txtPotenzaNominale, txtRendimento100,
                                    txtRendimento30, txtRendimentoCombustioneGeneratore, TDBtipoCombustibile,
                                    txtFattoreEmissioneCO2, txtPotAuxPn, cmbRapportoPotenze, cmbDT,
                                    cmbTemperaturaRitorno});
}

// --- Calculator and pickers -------------------------------------------------------------

void frmGeneratoreRendPrecalcolati::CalcolaPotenzaAusiliari()
{
    // Takes the heat input as typed, not the stored one, so the button works on values not yet
    // written to the state.
    const float pn = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtPotenzaNominale->text()));
    // The kind and the burner are recognised by their displayed text, compared exactly and with
    // case; rewording them where they are set would stop the branches below from matching.
    const QString tipologia = txtTipologiaGeneratore->text();
    const QString bruciatore = txtTipoBruciatore->text();
    const int combustibile = TDBtipoCombustibile->currentIndex();
    // With no matching branch all three stay zero: the power term is multiplied by h = 0, and the
    // proposal is 0 W.
    int g = 0;
    float h = 0.0f;
    float n = 0.0f;
    if (tipologia == QLatin1String("Standard") && bruciatore == QLatin1String("Atmosferico")
        && (combustibile == 0 || combustibile == 2)) {
        // Nearly constant power: for 24 kW it gives 40 + 0.148 x 24 = 43.55 W.
        g = 40;
        h = 0.148f;
        n = 1.0f;
    } else if ((tipologia == QLatin1String("Standard") && bruciatore == QLatin1String("Aria soffiata")
                && combustibile >= 0 && combustibile <= 2)
               || tipologia == QLatin1String("Condensazione")) {
        // No constant part, as g stays 0: for 100 kW it gives 45 x 100^0.48, about 410.4 W. A
        // condensing generator comes here whatever its burner and fuel.
        h = 45.0f;
        n = 0.48f;
    }
    const float waux = static_cast<float>(g) + h * std::pow(pn, n);
    // Only the box is filled; the value reaches the state with the next ScriviStato.
    txtPotAuxPn->setText(mGlobal::FormattaNumeroLocale(waux, "0.00"));
}
