/*
 * Builds the data-entry page for energy certificates and moves its values between the controls, a
 * PaginaAttestati record and the project's XML. The constructor creates three tabs of collapsible
 * groups and, while doing so, fills testi_ with pairs of record field and text box. LeggiStato
 * copies the record to the controls and ScriviStato copies it back; both walk testi_ and handle
 * check boxes, notes, combo and the five recommendation rows separately. Reading XML fills the
 * record first and the controls second, and writing goes the other way round, so the record is
 * always the middle step. Aggiorna brings the unit label, the gallery and the order of the
 * certificates in the document up to date, through callbacks that may be unset.
 */
#include "input/ui/attestati/frm_attestati.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "document/galleria_attestati.h"
#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/elaborati_attestati.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Two-column form layout: labels in column 0, at least 190 px wide so that the boxes of different
// groups line up, and boxes in column 1, which takes the spare width. The layout installs itself
// on the container, which must not have one yet.
QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->setColumnMinimumWidth(0, 190);
    g->setColumnStretch(1, 1);
    return g;
}

// A tab's page: its groups one under the other.
QWidget* Scheda(QTabWidget* schede, const QString& titolo)
{
    auto* pagina = new QWidget(schede);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(8);
    // The stretch keeps the groups packed at the top. It has to stay the last item, because Gruppo
    // inserts just before it.
    l->addStretch(1);
    schede->addTab(pagina, titolo);
    return pagina;
}

// Adds a titled group at the bottom of a tab. The page must come from Scheda: the cast relies on
// its QVBoxLayout and the insertion on its trailing stretch. With only the stretch present count()
// is 1 and the group goes to index 0; the next one goes to index 1, below the first.
SezioneComprimibile* Gruppo(QWidget* scheda, const QString& titolo, const char* nome)
{
    auto* g = new SezioneComprimibile(titolo, scheda, false);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = static_cast<QVBoxLayout*>(scheda->layout());
    l->insertWidget(l->count() - 1, g);
    return g;
}

} // namespace

// Controls are created in the order in which they appear on screen. A text box added here is
// loaded and stored only if it gets into testi_, or if LeggiStato and ScriviStato both name it.
frmAttestati::frmAttestati(ContestoApplicazione& contesto, PaginaAttestati& stato, QString& attestatoCorrente,
                           QWidget* parent)
    : PaginaAttestato(contesto, attestatoCorrente, parent), stato_(stato)
{
    setObjectName(mPagine::Attestati);

    TAbAttestati = new QTabWidget(Corpo());
    TAbAttestati->setObjectName(QStringLiteral("TAbAttestati"));
    AggiungiAlCorpo(TAbAttestati);
    QWidget* generale = Scheda(TAbAttestati, QStringLiteral("Generale"));
    QWidget* qualificazione = Scheda(TAbAttestati, QStringLiteral("Qualificazione"));
    QWidget* certificazione = Scheda(TAbAttestati, QStringLiteral("Certificazione"));

    // Adds one labelled line edit and, when a record field is given, binds the two through testi_.
    // That binding is all a plain text field needs to be loaded and saved. A null field gives a
    // box that is shown but never copied. The label goes in `colonna` and the box in the column
    // after it.
    const auto testo = [this](QGridLayout* g, QWidget* c, int riga, const QString& etichetta, const char* nome,
                              QString PaginaAttestati::*campo, int colonna = 0) {
        auto* t = new QLineEdit(c);
        t->setObjectName(QString::fromLatin1(nome));
        g->addWidget(new QLabel(etichetta, c), riga, colonna);
        g->addWidget(t, riga, colonna + 1);
        if (campo)
            testi_.emplace_back(campo, t);
        return t;
    };
    // A group of text rows, in this order; `casella` keeps the box.
    struct RigaTesto {
        QString etichetta;
        const char* nome;
        QString PaginaAttestati::*campo;
        // Rows that leave this null are still bound through testi_; their box has no member of its
        // own here and is found by object name with Casella.
        QLineEdit** casella = nullptr;
    };
    // Rows are numbered from 0 in list order, so moving an entry in the list moves it on screen.
    // `testo` is captured by reference, which holds because the lambda is only used inside the
    // constructor.
    const auto gruppoTesti = [&testo](QWidget* scheda, const QString& titolo, const char* nomeGruppo,
                                      std::initializer_list<RigaTesto> righe) {
        QWidget* contenuto = Gruppo(scheda, titolo, nomeGruppo)->Contenuto();
        QGridLayout* griglia = Griglia(contenuto);
        int riga = 0;
        for (const RigaTesto& r : righe) {
            QLineEdit* t = testo(griglia, contenuto, riga++, r.etichetta, r.nome, r.campo);
            if (r.casella)
                *r.casella = t;
        }
    };
    // A group holding one free text.
    const auto note = [](QWidget* scheda, const QString& titolo, const char* nomeGruppo, const char* nome,
                         int altezza) {
        // A QPlainTextEdit has no text() or setText(), so it can't join the pairs of testi_.
        // LeggiStato and ScriviStato copy the notes by name, and another note would need a line in
        // both.
        SezioneComprimibile* gruppo = Gruppo(scheda, titolo, nomeGruppo);
        auto* l = new QVBoxLayout(gruppo->Contenuto());
        l->setContentsMargins(8, 6, 8, 8);
        auto* t = new QPlainTextEdit(gruppo->Contenuto());
        t->setObjectName(QString::fromLatin1(nome));
        t->setMinimumHeight(altezza);
        l->addWidget(t);
        return t;
    };

    // --- Generale --------------------------------------------------------------------------
    SezioneComprimibile* s = Gruppo(generale, QStringLiteral("Informazioni generali"), "GBoxInfoGen");
    QWidget* c = s->Contenuto();
    QGridLayout* g = Griglia(c);
    chkNuovaCostruzione = new QCheckBox(QStringLiteral("Nuova costruzione"), c);
    chkNuovaCostruzione->setObjectName(QStringLiteral("chkNuovaCostruzione"));
    chkPassProp = new QCheckBox(QStringLiteral("Passaggio di proprietà"), c);
    chkPassProp->setObjectName(QStringLiteral("chkPassProp"));
    chkRiqualif = new QCheckBox(QStringLiteral("Riqualificazione energetica"), c);
    chkRiqualif->setObjectName(QStringLiteral("chkRiqualif"));
    // The check boxes span both columns and take rows 0 to 2, so the first text row of this group
    // starts at 3.
    g->addWidget(chkNuovaCostruzione, 0, 0, 1, 2);
    g->addWidget(chkPassProp, 1, 0, 1, 2);
    g->addWidget(chkRiqualif, 2, 0, 1, 2);
    txtRiferimentiCat = testo(g, c, 3, QStringLiteral("Riferimenti catastali"), "txtRiferimentiCat",
                              &PaginaAttestati::txtRiferimentiCat);

    gruppoTesti(generale, QStringLiteral("Edificio"), "GboxEdificio",
                {{QStringLiteral("Indirizzo"), "TxtIndirizzo", &PaginaAttestati::TxtIndirizzo, &TxtIndirizzo},
                 {QStringLiteral("Tipologia edilizia"), "txtTipologiaEdilizia", &PaginaAttestati::txtTipologiaEdilizia,
                  &txtTipologiaEdilizia},
                 {QStringLiteral("Tipologia costruttiva"), "txtTipologiaCostrutt",
                  &PaginaAttestati::txtTipologiaCostrutt, &txtTipologiaCostrutt},
                 {QStringLiteral("Anno di costruzione"), "txtAnno", &PaginaAttestati::txtAnno, &txtAnno},
                 {QStringLiteral("Numero di appartamenti"), "txtNumAppartamenti", &PaginaAttestati::txtNumAppartamenti,
                  &txtNumAppartamenti},
                 {QStringLiteral("Destinazione d'uso"), "txtDestUso", &PaginaAttestati::txtDestUso, &txtDestUso}});

    s = Gruppo(generale, QStringLiteral("Impianti"), "GBoxImpianti");
    auto* li = new QVBoxLayout(s->Contenuto());
    li->setContentsMargins(8, 6, 8, 8);
    // One building system. `nomi` and `campi` run in parallel: 0 is the installation year, 1 the
    // type, 2 the power or yearly energy, 3 the fuel. A null name at 3 means the system has no
    // fuel row.
    struct Impianto {
        const char* titolo;
        const char* gruppo;
        const char* nomi[4];
        QString PaginaAttestati::*campi[4];
        const char* etichettaPotenza;
    };
    const Impianto impianti[] = {
        {"Riscaldamento", "GBoxRiscaldamento", {"txtAnnoInstRisc", "txtTipologiaRisc", "txtPotNomRisc", "txtCombRisc"},
         {&PaginaAttestati::txtAnnoInstRisc, &PaginaAttestati::txtTipologiaRisc, &PaginaAttestati::txtPotNomRisc,
          &PaginaAttestati::txtCombRisc},
         "Potenza nominale [kW]"},
        {"Acqua calda sanitaria", "GBoxACS", {"txtAnnoInstAcs", "txtTipologiaACS", "txtPotNomACS", "txtCombACS"},
         {&PaginaAttestati::txtAnnoInstAcs, &PaginaAttestati::txtTipologiaACS, &PaginaAttestati::txtPotNomACS,
          &PaginaAttestati::txtCombACS},
         "Potenza nominale [kW]"},
        {"Raffrescamento", "GBoxRaffrescamento", {"txtAnnoInstRaff", "txtTipologiaRaff", "txtPotNomRaff", "txtCombRaff"},
         {&PaginaAttestati::txtAnnoInstRaff, &PaginaAttestati::txtTipologiaRaff, &PaginaAttestati::txtPotNomRaff,
          &PaginaAttestati::txtCombRaff},
         "Potenza nominale [kW]"},
        {"Illuminazione", "GBoxIlluminazione", {"txtAnnoInstIll", "txtTipologiaIll", "txtPotNomIll", nullptr},
         {&PaginaAttestati::txtAnnoInstIll, &PaginaAttestati::txtTipologiaIll, &PaginaAttestati::txtPotNomIll, nullptr},
         "Potenza nominale [kW]"},
        {"Fonti rinnovabili", "GBoxRinnovabili", {"txtAnnoInstRinn", "txtTipologiaRinn", "txtPotNomRinn", nullptr},
         {&PaginaAttestati::txtAnnoInstRinn, &PaginaAttestati::txtTipologiaRinn, &PaginaAttestati::txtPotNomRinn,
          nullptr},
         "Energia annuale prodotta [kWhe/kWht]"},
    };
    // Each system becomes a group nested in the "Impianti" group. Display order differs from array
    // order: index 1 (type) comes first, then 3 (fuel), 0 (year) and 2 (power).
    for (const Impianto& imp : impianti) {
        auto* sotto = new SezioneComprimibile(QString::fromUtf8(imp.titolo), s->Contenuto(), false);
        sotto->setObjectName(QString::fromLatin1(imp.gruppo));
        li->addWidget(sotto);
        QWidget* cs = sotto->Contenuto();
        QGridLayout* gs = Griglia(cs);
        testo(gs, cs, 0, QStringLiteral("Tipologia"), imp.nomi[1], imp.campi[1]);
        // Row numbers are fixed, so lighting and renewables simply leave row 1 without widgets.
        // The test is on the name, hence name and field at index 3 must be null together: a name
        // without a field would show a box that is never saved.
        if (imp.nomi[3])
            testo(gs, cs, 1, QStringLiteral("Combustibile"), imp.nomi[3], imp.campi[3]);
        testo(gs, cs, 2, QStringLiteral("Anno di installazione"), imp.nomi[0], imp.campi[0]);
        testo(gs, cs, 3, QString::fromUtf8(imp.etichettaPotenza), imp.nomi[2], imp.campi[2]);
    }

    gruppoTesti(generale, QStringLiteral("Proprietà"), "GBoxProprieta",
                {{QStringLiteral("Proprietà"), "txtProprieta", &PaginaAttestati::txtProprieta},
                 {QStringLiteral("Indirizzo"), "txtIndirizzoProp", &PaginaAttestati::txtIndirizzoProp},
                 {QStringLiteral("Telefono"), "txtTelefonoProp", &PaginaAttestati::txtTelefonoProp},
                 {QStringLiteral("E-mail"), "txtEMailProp", &PaginaAttestati::txtEMailProp}});

    // "Indirizzo" and "Telefono/e-mail" appear twice in this group, so only the object name and
    // the bound field tell the architect's boxes from those of the systems designer.
    gruppoTesti(generale, QStringLiteral("Progettazione"), "GBoxProgettazione",
                {{QStringLiteral("Progettista/i architettonico"), "txtProgettistaArch",
                  &PaginaAttestati::txtProgettistaArch},
                 {QStringLiteral("Indirizzo"), "txtIndirizzoPArch", &PaginaAttestati::txtIndirizzoPArch},
                 {QStringLiteral("Telefono/e-mail"), "txtTelefPArch", &PaginaAttestati::txtTelefPArch},
                 {QStringLiteral("Progettista/i impianti"), "txtProgettistaImp", &PaginaAttestati::txtProgettistaImp},
                 {QStringLiteral("Indirizzo"), "txtIndirizzoPImp", &PaginaAttestati::txtIndirizzoPImp},
                 {QStringLiteral("Telefono/e-mail"), "txtTelefPImp", &PaginaAttestati::txtTelefPImp}});

    gruppoTesti(generale, QStringLiteral("Costruzione"), "GBoxCostruzione",
                {{QStringLiteral("Costruttore"), "txtCostruttore", &PaginaAttestati::txtCostruttore},
                 {QStringLiteral("Inidrizzo"), "txtIndirizzoCost", &PaginaAttestati::txtIndirizzoCost},
                 {QStringLiteral("Telefono/e-mail"), "txtTelefCost", &PaginaAttestati::txtTelefCost},
                 {QStringLiteral("Direttore/i lavori"), "txtDirettLavori", &PaginaAttestati::txtDirettLavori},
                 {QStringLiteral("Inidrizzo"), "txtIndirizzoDLav", &PaginaAttestati::txtIndirizzoDLav},
                 {QStringLiteral("Telefono/e-mail"), "txtTelefDLav", &PaginaAttestati::txtTelefDLav}});

    s = Gruppo(generale, QStringLiteral("Raccomandazioni"), "GBoxRaccom");
    c = s->Contenuto();
    // Laid out by hand instead of with Griglia because it has four columns: number, intervention,
    // performance and payback time. Only the intervention column stretches.
    g = new QGridLayout(c);
    g->setContentsMargins(8, 6, 8, 8);
    g->setColumnStretch(1, 1);
    auto* lblPEnerg = new QLabel(QStringLiteral("Prest.Energ./ Classe"), c);
    lblPEnerg->setObjectName(QStringLiteral("lblPEnerg"));
    auto* lblTempRit = new QLabel(QStringLiteral("Tempo di rit. (anni)"), c);
    lblTempRit->setObjectName(QStringLiteral("lblTempRit"));
    g->addWidget(new QLabel(QStringLiteral("Interventi"), c), 0, 1);
    g->addWidget(lblPEnerg, 0, 2);
    g->addWidget(lblTempRit, 0, 3);
    // Object names count from 0 while the labels count from 1, and row 0 holds the headings. For i
    // = 0 the label is "1)", the box txtIntervento0 and the grid row 1; i = 4 gives "5)",
    // txtIntervento4 and row 5, which leaves row 6 for the totals below.
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(QStringLiteral("%1)").arg(i + 1), c), i + 1, 0);
        // A width of 0 means not fixed, so the intervention box can grow with its column; the
        // other two stay at 130 px, like the boxes in row 6.
        const auto casella = [c](const QString& nome, int larghezza) {
            auto* t = new QLineEdit(c);
            t->setObjectName(nome);
            if (larghezza > 0)
                t->setFixedWidth(larghezza);
            return t;
        };
        // These fifteen boxes stay out of testi_, since their fields are array elements, which a
        // pointer to a QString member can't address. They are copied by index instead.
        txtIntervento[static_cast<std::size_t>(i)] = casella(QStringLiteral("txtIntervento%1").arg(i), 0);
        txtPrestEn[static_cast<std::size_t>(i)] = casella(QStringLiteral("txtPrestEn%1").arg(i), 130);
        txtTemp[static_cast<std::size_t>(i)] = casella(QStringLiteral("txtTemp%1").arg(i), 130);
        g->addWidget(txtIntervento[static_cast<std::size_t>(i)], i + 1, 1);
        g->addWidget(txtPrestEn[static_cast<std::size_t>(i)], i + 1, 2);
        g->addWidget(txtTemp[static_cast<std::size_t>(i)], i + 1, 3);
    }
    // Starting text only: AggiornaUnitaPrestazione rewrites it with the unit that suits the
    // building.
    lblPresEnRagg = new QLabel(QStringLiteral("Prestazione energetica raggiungibile [kWh/(m²·anno)]"), c);
    lblPresEnRagg->setObjectName(QStringLiteral("lblPresEnRagg"));
    lblPresEnRagg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPrestEnRagg = new CasellaNumerica(c);
    txtPrestEnRagg->setObjectName(QStringLiteral("txtPrestEnRagg"));
    txtPrestEnRagg->Init(false, true, false, false, true);
    txtPrestEnRagg->setFixedWidth(130);
    txtTempRagg = new QLineEdit(c);
    txtTempRagg->setObjectName(QStringLiteral("txtTempRagg"));
    txtTempRagg->setFixedWidth(130);
    g->addWidget(lblPresEnRagg, 6, 0, 1, 2);
    g->addWidget(txtPrestEnRagg, 6, 2);
    g->addWidget(txtTempRagg, 6, 3);
    // Both boxes are made without `testo`, so they are bound by hand. Without these two lines they
    // would be neither loaded nor stored.
    testi_.emplace_back(&PaginaAttestati::txtPrestEnRagg, txtPrestEnRagg);
    testi_.emplace_back(&PaginaAttestati::txtTempRagg, txtTempRagg);

    s = Gruppo(generale, QStringLiteral("Dati di ingresso"), "GBoxDatiIngresso");
    c = s->Contenuto();
    g = Griglia(c);
    cboTipoLavoro = new ComboScelta(c);
    cboTipoLavoro->setObjectName(QStringLiteral("cboTipoLavoro"));
    // The record keeps the index of the choice, not its text, so reordering this list would change
    // the meaning of stored values. It must be filled before LeggiStato runs, which checks the
    // stored index against the number of items.
    cboTipoLavoro->Riempi(ListeImpianto::ListaTipiLavoro());
    g->addWidget(new QLabel(QStringLiteral("Tipo di lavoro"), c), 0, 0);
    g->addWidget(cboTipoLavoro, 0, 1);
    txtProvenienza = testo(g, c, 1, QStringLiteral("Provenienza e responsabilità"), "txtProvenienza",
                           &PaginaAttestati::txtProvenienza);

    // --- Qualificazione, Certificazione ------------------------------------------------------
    txtAQENote = note(qualificazione, QStringLiteral("Note"), "GBoxAQENote", "txtAQENote", 160);

    gruppoTesti(certificazione, QStringLiteral("Informazioni generali"), "GBoxACEInfoGEn",
                {{QStringLiteral("Codice certificato"), "txtACECodiceCert", &PaginaAttestati::txtACECodiceCert,
                  &txtACECodiceCert},
                 {QStringLiteral("Validità"), "txtACEValidita", &PaginaAttestati::txtACEValidita, &txtACEValidita}});
    txtACENote = note(certificazione, QStringLiteral("Note"), "GBoxACENote", "txtACENote", 120);
    s = Gruppo(certificazione, QStringLiteral("Sopralluoghi"), "GBoxACESopralluoghi");
    c = s->Contenuto();
    g = Griglia(c);
    // The labels here are just "1)" to "3)", so the 190 px set by Griglia is cut down to 30.
    g->setColumnMinimumWidth(0, 30);
    txtACESopralluoghi1 = testo(g, c, 0, QStringLiteral("1)"), "txtACESopralluoghi1",
                                &PaginaAttestati::txtACESopralluoghi1);
    txtACESopralluoghi2 = testo(g, c, 1, QStringLiteral("2)"), "txtACESopralluoghi2",
                                &PaginaAttestati::txtACESopralluoghi2);
    txtACESopralluoghi3 = testo(g, c, 2, QStringLiteral("3)"), "txtACESopralluoghi3",
                                &PaginaAttestati::txtACESopralluoghi3);

    // Kept last: by now every control exists and testi_ is complete, so the base class can reach
    // the page's own methods without meeting a null control.
    CompletaPaginaAttestato();
}

frmAttestati::~frmAttestati() = default;

QWidget* frmAttestati::AreaDati() const
{
    return TAbAttestati;
}

// Looks through all levels of the tabs for a line edit with this object name, such as
// "txtCombRisc". Gives null when there is none, and also for the names of the notes and check
// boxes, which are of other types. Names must be unique across the three tabs for the result to be
// unambiguous.
QLineEdit* frmAttestati::Casella(const QString& nome) const
{
    return TAbAttestati->findChild<QLineEdit*>(nome);
}

// The record is cleared first and then shown, so text typed but not yet written to the record is
// lost.
void frmAttestati::AzzeraCampi()
{
    stato_.AzzeraDati();
    LeggiStato();
}

// Reads into a fresh record rather than over the current one, so a field the reader leaves
// untouched doesn't keep the value of the certificate shown before.
void frmAttestati::LeggiCampi(const XmlNode& doc, const QString& tipo, const QString& nome)
{
    PaginaAttestati letta;
    SystemInfo::LeggiAttestato(doc, tipo, nome, letta);
    stato_ = letta;
    LeggiStato();
}

void frmAttestati::ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome)
{
    // The controls must be collected first; otherwise the XML would get the values as last loaded,
    // without the user's edits. As a side effect the record now matches the screen.
    ScriviStato();
    SystemInfo::ScriviAttestato(target, tipo, nome, stato_);
}

// Goes back to the "Generale" tab for the subject now shown, except while Marcato() holds, when
// the tab in use is left as it is.
void frmAttestati::SoggettoMostrato()
{
    if (!Marcato())
        TAbAttestati->setCurrentIndex(0);
}

// Record to controls. Any nonzero flag ticks its box, and ScriviStato then stores it as 1,
// whatever the number was.
void frmAttestati::LeggiStato()
{
    const PaginaAttestati& s = stato_;
    chkNuovaCostruzione->setChecked(s.chkNuovaCostruzione != 0);
    chkPassProp->setChecked(s.chkPassProp != 0);
    chkRiqualif->setChecked(s.chkRiqualif != 0);
    for (const auto& [campo, casella] : testi_)
        casella->setText(s.*campo);
    for (std::size_t i = 0; i < 5; ++i) {
        txtIntervento[i]->setText(s.txtIntervento[i]);
        txtPrestEn[i]->setText(s.txtPrestEn[i]);
        txtTemp[i]->setText(s.txtTemp[i]);
    }
    // An index past the end of the list shows no choice: with 3 items, 2 is selected but 3 becomes
    // -1. A later ScriviStato then stores -1 in place of the old number. A stored -1 passes the
    // test and also leaves the combo empty.
    cboTipoLavoro->setCurrentIndex(s.cboTipoLavoro < cboTipoLavoro->count() ? s.cboTipoLavoro : -1);
    txtAQENote->setPlainText(s.txtAQENote);
    txtACENote->setPlainText(s.txtACENote);
}

// Controls to record, the mirror of LeggiStato. A control handled outside testi_ has to appear in
// both, or its value is lost on one of the two ways.
void frmAttestati::ScriviStato()
{
    PaginaAttestati& s = stato_;
    s.chkNuovaCostruzione = chkNuovaCostruzione->isChecked() ? 1 : 0;
    s.chkPassProp = chkPassProp->isChecked() ? 1 : 0;
    s.chkRiqualif = chkRiqualif->isChecked() ? 1 : 0;
    for (const auto& [campo, casella] : testi_)
        s.*campo = casella->text();
    for (std::size_t i = 0; i < 5; ++i) {
        s.txtIntervento[i] = txtIntervento[i]->text();
        s.txtPrestEn[i] = txtPrestEn[i]->text();
        s.txtTemp[i] = txtTemp[i]->text();
    }
    s.cboTipoLavoro = cboTipoLavoro->currentIndex();
    s.txtAQENote = txtAQENote->toPlainText();
    s.txtACENote = txtACENote->toPlainText();
}

// Puts the certificates of the document in the order of the gallery. The captions come as a flat
// list in which the entries at odd positions are the subjects: from four captions, those at 1 and
// 3 are kept. With no callback, or fewer than two captions, the list of subjects is empty.
void frmAttestati::RiordinaZone()
{
    const QStringList didascalie = DidascalieGalleria ? DidascalieGalleria() : QStringList{};
    QStringList soggetti;
    for (int i = 1; i < didascalie.size(); i += 2)
        soggetti << didascalie.at(i);
    // The namespace is needed: the unqualified name would find this method, not the function that
    // works on the document.
    mAttestati::RiordinaZone(Contesto().DocAttestati, soggetti);
}

// The gallery is refreshed before RiordinaZone, which takes its order from the gallery's captions;
// the other way round it would work from the captions as they were before the refresh.
void frmAttestati::Aggiorna()
{
    NascondiCopiaDa();
    AggiornaUnitaPrestazione();
    if (AggiornaGalleria)
        AggiornaGalleria();
    RiordinaZone();
}

// A classification above 0 gives the unit per m³, while 0 or less gives it per m². With no
// callback the value is -1, hence per m². Only the label changes; the number in txtPrestEnRagg is
// not converted.
void frmAttestati::AggiornaUnitaPrestazione()
{
    const int classificazione = ClassificazioneEdificio ? ClassificazioneEdificio() : -1;
    lblPresEnRagg->setText(QStringLiteral("Prestazione energetica raggiungibile ")
                           + (classificazione > 0 ? QStringLiteral(" [kWh/(m³·anno)]")
                                                  : QStringLiteral(" [kWh/(m²·anno)]")));
}
