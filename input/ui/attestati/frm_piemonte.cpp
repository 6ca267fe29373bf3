/*
 * Builds the page where the user enters the Piemonte certificate data, checks it and exports it as
 * SICEE XML. The constructor creates the fields and binds most of them to members of one page
 * state through tables of member pointer and widget. LeggiStato and ScriviStato walk those tables
 * to move values between state and screen, so the state is current only after ScriviStato has run.
 * Loading and saving a certificate and exporting it go through these two, with the helpers of
 * mPiemonte doing the XML work. The constructor has to create the fields before it fills the lists
 * and sets the rules, because both need the widgets to exist.
 */
#include "input/ui/attestati/frm_piemonte.h"

#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/testi_numerici.h"
#include "certificates/campi_sicee.h"
#include "certificates/convalida_xml.h"
#include "certificates/dati_sicee.h"
#include "document/pagine/pagina_piemonte.h"
#include "document/sezioni/elaborati_attestati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using P = PaginaPiemonte;

// 1395 twips: the short boxes of years, powers and dates.
constexpr int kLarghezzaCorta = 93;
constexpr int kAltezzaNote = 63;

// The layout installs itself on the container, and a widget takes only one layout, so call this
// once per container. Column 1 gets the spare width when the page grows.
QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // One caption column for every group, so the boxes line up.
    g->setColumnMinimumWidth(0, 300);
    g->setColumnStretch(1, 1);
    return g;
}

// Captions hold accents and signs such as è and m³, so the literals are read as UTF-8 and not as
// Latin-1.
QString L(const char* s) { return QString::fromUtf8(s); }

// The masked box reads "//" while nothing is typed.
QString TestoData(const QLineEdit* data)
{
    // With blanks dropped, the mask leaves just its two separators when nothing is typed. A
    // half-typed date is returned as it stands, so that the date rule can refuse it.
    const QString t = data->text();
    return t == QLatin1String("//") ? QString() : t;
}

// Notes keep at most that many characters, whatever way they arrive.
void LimitaNote(QPlainTextEdit* note, int massimo)
{
    // QPlainTextEdit has no maximum length of its own, so the limit is applied after each change.
    // The note is also the context object, which ends the connection when the note is destroyed.
    QObject::connect(note, &QPlainTextEdit::textChanged, note, [note, massimo] {
        const QString t = note->toPlainText();
        // This return also ends the recursion: setPlainText below emits textChanged again, and the
        // nested call finds a text already within the limit.
        if (t.size() <= massimo)
            return;
        QTextCursor c = note->textCursor();
        // Taken before the text is replaced, because setPlainText sends the cursor back to the
        // start. With a limit of 2000, a cursor at 2005 goes to 2000 and one at 150 stays at 150.
        const int pos = std::min<int>(c.position(), massimo);
        // The tail is what gets cut, not the characters just typed: a paste in the middle of a
        // full note pushes out its end. Replacing the whole text also clears the undo history.
        note->setPlainText(t.left(massimo));
        // textCursor returns a copy, so the cursor is fetched again for the new text and has to be
        // handed back with setTextCursor to take effect.
        c = note->textCursor();
        c.setPosition(pos);
        note->setTextCursor(c);
    });
}

} // namespace

// stato_ is initialised from the object that statoProprio_ owns, so statoProprio_ must come first
// in the class declaration: members are initialised in that order, whatever the order of this
// list.
frmPiemonte::frmPiemonte(ContestoApplicazione& contesto, QString& attestatoCorrente, QWidget* parent)
    : PaginaAttestato(contesto, attestatoCorrente, parent),
      statoProprio_(std::make_unique<PaginaPiemonte>()),
      stato_(*statoProprio_)
{
    setObjectName(mPagine::Piemonte);
    // Parent of the groups below, and the root from which Campo searches for a field by name. A
    // field placed outside it would not be found by the rules or by the export.
    area_ = new QWidget(Corpo());
    area_->setObjectName(QStringLiteral("vpDati"));
    // 9000 twips: below this width the page scrolls sideways.
    area_->setMinimumWidth(600);
    auto* la = new QVBoxLayout(area_);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(8);
    AggiungiAlCorpo(area_);

    // Appends a titled section to the given layout. Callers put their fields in its Contenuto()
    // and not in the section itself.
    const auto gruppo = [](QWidget* padre, QVBoxLayout* layout, const QString& titolo, const char* nome) {
        auto* g = new SezioneComprimibile(titolo, padre, false);
        g->setObjectName(QString::fromLatin1(nome));
        layout->addWidget(g);
        return g;
    };
    const auto etichetta = [](QWidget* c, const QString& testo, QWidget* campo) {
        auto* l = new QLabel(testo, c);
        l->setWordWrap(true);
        l->setBuddy(campo);
        return l;
    };
    // Kinds of field: text, number (integer, signed, decimal), notes, list,
    // date, check; each bound to its member of the page state.
    const auto testo = [this](QWidget* c, const char* nome, QString P::*campo, int lunghezza) {
        auto* t = new QLineEdit(c);
        t->setObjectName(QString::fromLatin1(nome));
        t->setMaxLength(lunghezza);
        // Being in this table is what gets a field loaded and saved: LeggiStato and ScriviStato
        // need no other code for it. The object name set above is the key for Campo, so it must
        // match the names used in ImpostaRegole.
        testi_.emplace_back(campo, t);
        return t;
    };
    // Selects the first two flags of CasellaNumerica::Init: ConSegno sets the first, Decimale the
    // second, Intero neither.
    enum class Num { Intero, ConSegno, Decimale };
    const auto numero = [this](QWidget* c, const char* nome, QString P::*campo, Num tipo, int lunghezza,
                               bool destra) {
        auto* t = new CasellaNumerica(c);
        t->setObjectName(QString::fromLatin1(nome));
        t->Init(tipo == Num::ConSegno, tipo == Num::Decimale, false, false, true);
        // A length of 0 means that no limit is set here, as for
        // txt3PrestazioneEnergeticaRaggiungibile and txt9QuotaFER.
        if (lunghezza > 0)
            t->setMaxLength(lunghezza);
        if (destra) {
            t->setAlignment(Qt::AlignRight);
            t->setFixedWidth(kLarghezzaCorta);
        }
        // Numbers share the table of the text fields: the state keeps the typed text and not a
        // double, so an empty box stays distinct from 0.
        testi_.emplace_back(campo, t);
        return t;
    };
    const auto nota = [this](QWidget* c, const char* nome, QString P::*campo) {
        auto* t = new QPlainTextEdit(c);
        t->setObjectName(QString::fromLatin1(nome));
        t->setFixedHeight(kAltezzaNote);
        // Tab moves on to the next field instead of writing a tab character into the note.
        t->setTabChangesFocus(true);
        LimitaNote(t, 2000);
        note_.emplace_back(campo, t);
        return t;
    };
    // The list is still empty here; RiempiListe fills it at the end of the constructor. The bound
    // member holds the code of the chosen entry, not its row, and has no value when nothing is
    // chosen.
    const auto lista = [this](QWidget* c, const char* nome, std::optional<int> P::*campo) {
        auto* l = new ComboScelta(c);
        l->setObjectName(QString::fromLatin1(nome));
        liste_.emplace_back(campo, l);
        return l;
    };
    // Unlike the other kinds, a date enters no binding table. Data4 and Data5 are loaded and saved
    // by name in LeggiStato and ScriviStato, and a further date would need a line in both.
    const auto data = [](QWidget* c, const char* nome) {
        auto* d = new QLineEdit(c);
        d->setObjectName(QString::fromLatin1(nome));
        d->setInputMask(QStringLiteral("00/00/0000;_"));
        d->setFixedWidth(kLarghezzaCorta);
        return d;
    };
    // The bound member is an int because the state of a check box has three values: 0 unchecked, 1
    // checked, 2 partially checked.
    const auto spunta = [this](QWidget* c, const char* nome, const QString& didascalia, int P::*campo) {
        auto* k = new QCheckBox(didascalia, c);
        k->setObjectName(QString::fromLatin1(nome));
        spunte_.emplace_back(campo, k);
        return k;
    };
    // A row of label and field; short fields stand right-aligned.
    const auto riga = [&etichetta](QGridLayout* g, QWidget* c, int r, const QString& testo, QWidget* campo,
                                   bool corto = false) {
        g->addWidget(etichetta(c, testo, campo), r, 0);
        if (corto)
            g->addWidget(campo, r, 1, Qt::AlignRight);
        else
            g->addWidget(campo, r, 1);
    };
    // Several label-field pairs on one line.
    const auto linea = [&etichetta](QWidget* c, std::initializer_list<std::pair<QString, QWidget*>> coppie) {
        // The pairs arrive in a braced list, which is evaluated from left to right, so the fields
        // are created in reading order and Qt's default tab order follows it.
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        bool primo = true;
        for (const auto& [testo, campo] : coppie) {
            if (!primo)
                h->addSpacing(10);
            primo = false;
            h->addWidget(etichetta(c, testo, campo));
            // Each field has the same stretch, so the fields of a line share the spare width while
            // the captions keep theirs.
            h->addWidget(campo, 1);
        }
        return h;
    };

    // --- 1: Anagrafica edificio ------------------------------------------------------------
    Gbox1Edificio = gruppo(area_, la, L(" Anagrafica edificio"), "Gbox1Edificio");
    // From here on, c is the container of the group being built and, further down, g is its grid.
    // Both are reassigned for each group, so a field must be added after its group has set them
    // and before the next one does.
    QWidget* c = Gbox1Edificio->Contenuto();
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(8, 6, 8, 8);
    v->setSpacing(6);
    v->addLayout(linea(c, {{L("Indirizzo"), testo(c, "Txt1Indirizzo", &P::Txt1Indirizzo, 160)}}));
    v->addLayout(linea(c, {{L("Numero civico"), testo(c, "txt1Numero", &P::txt1Numero, 10)},
                           {L("CAP"), testo(c, "txt1CAP", &P::txt1CAP, 5)}}));
    v->addLayout(linea(c, {{L("Sezione"), testo(c, "txt1Sezione", &P::txt1Sezione, 5)},
                           {L("Foglio"), testo(c, "txt1Foglio", &P::txt1Foglio, 5)},
                           {L("Particella"), testo(c, "txt1Particella", &P::txt1Particella, 9)},
                           {L("Subalterno"), testo(c, "txt1Subalterno", &P::txt1Subalterno, 4)}}));
    v->addLayout(linea(c, {{L("Piano"), numero(c, "txt1Piano", &P::txt1Piano, Num::ConSegno, 3, false)},
                           {L("Piani totali"), numero(c, "txt1Piani", &P::txt1Piani, Num::Intero, 3, false)}}));
    v->addLayout(linea(c, {{L("Num. Appartamenti"), numero(c, "txt1NumApp", &P::txt1NumApp, Num::Intero, 3, false)},
                           {L("Scala"), testo(c, "txt1Scala", &P::txt1Scala, 10)},
                           {L("Interno"), testo(c, "txt1Interno", &P::txt1Interno, 10)}}));
    {
        QPlainTextEdit* n = nota(c, "txt1Note", &P::txt1Note);
        v->addWidget(etichetta(c, L("Note"), n));
        v->addWidget(n);
    }

    // --- 2: Co-Certificatore -----------------------------------------------------------------
    GBox2CoCert = gruppo(area_, la, L(" Co-Certificatore"), "GBox2CoCert");
    c = GBox2CoCert->Contenuto();
    QGridLayout* g = Griglia(c);
    riga(g, c, 0, L("Nome"), testo(c, "txt2NomeCo", &P::txt2NomeCo, 20));
    riga(g, c, 1, L("Cognome"), testo(c, "txt2CognomeCo", &P::txt2CognomeCo, 30));
    riga(g, c, 2, L("N. Matricola"), testo(c, "txt2Matr", &P::txt2Matr, 6));

    // --- 3: Dati generali ----------------------------------------------------------------------
    Gbox3DatiGenerali = gruppo(area_, la, L(" Dati generali"), "Gbox3DatiGenerali");
    c = Gbox3DatiGenerali->Contenuto();
    g = Griglia(c);
    // Lists are kept in members because RiempiListe and ImpostaRegole reach them directly, while
    // most text boxes are looked up by name.
    cbo3Dest = lista(c, "cbo3Dest", &P::cbo3Dest);
    cbo3Dest->setFixedWidth(kLarghezzaCorta);
    riga(g, c, 0, L("Destinazione d'uso"), cbo3Dest, true);
    riga(g, c, 1, L("Anno di costruzione"),
         numero(c, "txt3AnnoCostr", &P::txt3AnnoCostr, Num::Intero, 4, true), true);
    riga(g, c, 2, L("Anno ultima ristrutturazione"),
         numero(c, "txt3AnnoUltimaRistrutturazione", &P::txt3AnnoUltimaRistrutturazione, Num::Intero, 4, true), true);
    riga(g, c, 3, L("Tipologia edificio"), testo(c, "txt3TipologiaEdificio", &P::txt3TipologiaEdificio, 100));
    cbo3Motivazione = lista(c, "cbo3Motivazione", &P::cbo3Motivazione);
    riga(g, c, 4, L("Motivazione rilascio"), cbo3Motivazione);
    riga(g, c, 5, L("Energia termica per acqua calda sanitaria da fonti rinnovabili  [kWh/anno]"),
         numero(c, "txt3FerACS", &P::txt3FerACS, Num::Decimale, 14, true), true);
    riga(g, c, 6,
         L("Energia termica per acqua calda sanitaria da fonti rinnovabili per la provincia di Torino [kWh/anno]"),
         numero(c, "txt3FERAcsTo", &P::txt3FERAcsTo, Num::Decimale, 14, true), true);
    {
        CasellaNumerica* n = numero(c, "txt3PrestazioneEnergeticaRaggiungibile",
                                    &P::txt3PrestazioneEnergeticaRaggiungibile, Num::Decimale, 0, true);
        // Built without the riga helper because the caption must be kept: Aggiorna rewrites it
        // with the unit that fits the building.
        lblPresEnRagg = etichetta(c, L("Prestazione energetica raggiungibile"), n);
        lblPresEnRagg->setObjectName(QStringLiteral("lblPresEnRagg"));
        g->addWidget(lblPresEnRagg, 7, 0);
        g->addWidget(n, 7, 1, Qt::AlignRight);
        QPlainTextEdit* u = nota(c, "txt3UlterioriInfo", &P::txt3UlterioriInfo);
        // Caption and note take a row each and span both columns, so the note gets the full width
        // of the group.
        g->addWidget(etichetta(c, L("Ulteriori informazioni energetiche"), u), 8, 0, 1, 2);
        g->addWidget(u, 9, 0, 1, 2);
    }

    // --- 4: Sopralluoghi ------------------------------------------------------------------------
    GBox4Sopralluoghi = gruppo(area_, la, L(" Sopralluoghi"), "GBox4Sopralluoghi");
    c = GBox4Sopralluoghi->Contenuto();
    g = Griglia(c);
    Data4 = data(c, "Data4");
    riga(g, c, 0, L("Data effettuazione"), Data4, true);
    riga(g, c, 1, L("Note"), nota(c, "txt4Note", &P::txt4Note));
    cbo4Redazione = lista(c, "cbo4Redazione", &P::cbo4Redazione);
    riga(g, c, 2, L("Dati redazione"), cbo4Redazione);

    // --- 5: Normative energetiche -----------------------------------------------------------------
    GBox5Normative = gruppo(area_, la, L(" Normative energetiche"), "GBox5Normative");
    c = GBox5Normative->Contenuto();
    g = Griglia(c);
    Data5 = data(c, "Data5");
    riga(g, c, 0, L("Data della richiesta del titolo abilitativo a costruire/ristrutturare"), Data5, true);
    chk5Obblighi = spunta(c, "chk5Obblighi", L("Rispetto degli obblighi normativi"), &P::chk5Obblighi);
    g->addWidget(chk5Obblighi, 1, 0, 1, 2);
    riga(g, c, 2, L("Se no, perchè"), nota(c, "txt5SeNoPerche", &P::txt5SeNoPerche));
    riga(g, c, 3, L("Note"), nota(c, "txt5Note", &P::txt5Note));

    // --- 6: Impianti --------------------------------------------------------------------------------
    GBox6Impianti = gruppo(area_, la, L(" Impianti"), "GBox6Impianti");
    c = GBox6Impianti->Contenuto();
    auto* v6 = new QVBoxLayout(c);
    v6->setContentsMargins(8, 6, 8, 8);
    // The two subsections live inside this group's own layout. Each has its own container, hence
    // the separate grids with row numbers that start again from 0.
    SezioneComprimibile* risc = gruppo(c, v6, L(" Riscaldamento "), "Gbox6Riscaldamento");
    QWidget* cr = risc->Contenuto();
    g = Griglia(cr);
    chk6Bollino = spunta(cr, "chk6Bollino", L("Impianto con bollino"), &P::chk6Bollino);
    g->addWidget(chk6Bollino, 0, 0, 1, 2);
    riga(g, cr, 1, L("Numero del bollino"), testo(cr, "txt6Bollino", &P::txt6Bollino, 20));
    riga(g, cr, 2, L("Codice impianto"), testo(cr, "txt6CodImpianto", &P::txt6CodImpianto, 50));
    riga(g, cr, 3, L("Anno installazione generatore"),
         numero(cr, "txt6AnnoInstRisc", &P::txt6AnnoInstRisc, Num::Intero, 4, true), true);
    riga(g, cr, 4, L("Potenza utile nominale complessiva [kW]"),
         numero(cr, "txt6PnRisc", &P::txt6PnRisc, Num::Decimale, 14, true), true);
    cbo6ClasseRisc = lista(cr, "cbo6ClasseRisc", &P::cbo6ClasseRisc);
    riga(g, cr, 5, L("Classe efficienza energetica "), cbo6ClasseRisc);
    cbo6FonteRisc = lista(cr, "cbo6FonteRisc", &P::cbo6FonteRisc);
    riga(g, cr, 6, L("Fonte energetica utilizzata"), cbo6FonteRisc);
    riga(g, cr, 7, L("Unità immobiliari servite"), testo(cr, "txt6Unita", &P::txt6Unita, 20));
    chk6Contabilizzazione = spunta(cr, "chk6Contabilizzazione", L("Contabilizzazione"), &P::chk6Contabilizzazione);
    g->addWidget(chk6Contabilizzazione, 8, 0, 1, 2);
    cbo6TipoImpianto = lista(cr, "cbo6TipoImpianto", &P::cbo6TipoImpianto);
    riga(g, cr, 9, L("Tipo impianto"), cbo6TipoImpianto);
    riga(g, cr, 10, L("Tipo di terminali di erogazione"), testo(cr, "txt6TipoTerminali", &P::txt6TipoTerminali, 100));
    riga(g, cr, 11, L("Tipo di distribuzione"), testo(cr, "txt6TipoDistr", &P::txt6TipoDistr, 100));
    riga(g, cr, 12, L("Tipo di regolazione"), testo(cr, "txt6TipoReg", &P::txt6TipoReg, 100));
    SezioneComprimibile* acs = gruppo(c, v6, L(" Acqua calda sanitaria"), "GBox6Acs");
    QWidget* ca = acs->Contenuto();
    g = Griglia(ca);
    riga(g, ca, 0, L("Anno installazione generatore"),
         numero(ca, "txt6AnnoInstACS", &P::txt6AnnoInstACS, Num::Intero, 4, true), true);
    riga(g, ca, 1, L("Potenza utile nominale complessiva [kW]"),
         numero(ca, "txt6PnAcs", &P::txt6PnAcs, Num::Decimale, 14, true), true);
    cbo6ClasseAcs = lista(ca, "cbo6ClasseAcs", &P::cbo6ClasseAcs);
    riga(g, ca, 2, L("Classe efficienza energetica"), cbo6ClasseAcs);
    cbo6FonteAcs = lista(ca, "cbo6FonteAcs", &P::cbo6FonteAcs);
    riga(g, ca, 3, L("Fonte energetica utilizzata"), cbo6FonteAcs);

    // --- 8: Consumi reali ----------------------------------------------------------------------------
    GBox8Consumi = gruppo(area_, la, L(" Consumi reali"), "GBox8Consumi");
    c = GBox8Consumi->Contenuto();
    g = Griglia(c);
    riga(g, c, 0, L("Anuale termico da fossile [kWh/anno]"),
         numero(c, "txt8AnnualeTermico", &P::txt8AnnualeTermico, Num::Decimale, 14, true), true);
    riga(g, c, 1, L("Annuale elettrico da fossile [kWh/anno]"),
         numero(c, "txt8AnnualeElettrico", &P::txt8AnnualeElettrico, Num::Decimale, 14, true), true);
    riga(g, c, 2, L("Annuale termico da fonti rinnovabili [kWh/anno]"),
         numero(c, "txt8AnnualeTermicoFER", &P::txt8AnnualeTermicoFER, Num::Decimale, 14, true), true);
    riga(g, c, 3, L("Annuale elettrico da fonti rinnovabili [kWh/anno]"),
         numero(c, "txt8AbnnualeElettricoFer", &P::txt8AbnnualeElettricoFer, Num::Decimale, 14, true), true);
    riga(g, c, 4, L("Medio complessivo termico [kWh/anno]"),
         numero(c, "txt8MedioTermico", &P::txt8MedioTermico, Num::Decimale, 14, true), true);
    riga(g, c, 5, L("Medio complessivo elettrico [kWh/anno]"),
         numero(c, "txt8MedioEle", &P::txt8MedioEle, Num::Decimale, 14, true), true);

    // --- 9: Energia fonti rinnovabili ------------------------------------------------------------------
    GBox9FER = gruppo(area_, la, L(" Energia fonti rinnovabili"), "GBox9FER");
    c = GBox9FER->Contenuto();
    g = Griglia(c);
    riga(g, c, 0, L("Tecnologie uso fonti rinnovabili"), testo(c, "txt9Tecno", &P::txt9Tecno, 500));
    riga(g, c, 1, L("Anno di installazione"), numero(c, "txt9AnnoInst", &P::txt9AnnoInst, Num::Intero, 4, true),
         true);
    riga(g, c, 2, L("Energia termica prodotta"),
         numero(c, "txt9EnergiaTerm", &P::txt9EnergiaTerm, Num::Decimale, 14, true), true);
    riga(g, c, 3, L("Energia elettrica prodotta"),
         numero(c, "txt9EnergiaEle", &P::txt9EnergiaEle, Num::Decimale, 14, true), true);
    riga(g, c, 4, L("Autoconsumo termico"),
         numero(c, "txt9AutoCTermico", &P::txt9AutoCTermico, Num::Decimale, 14, true), true);
    riga(g, c, 5, L("Autoconsumo elettrico"),
         numero(c, "txt9AutoCEle", &P::txt9AutoCEle, Num::Decimale, 14, true), true);
    riga(g, c, 6, L("Quota di energia coperta da fonti rinnovabili [%]"),
         numero(c, "txt9QuotaFER", &P::txt9QuotaFER, Num::Decimale, 0, true), true);
    // Takes up the height left over, so the groups stay packed at the top when sections are
    // closed.
    la->addStretch(1);

    // No copy from another subject on this page; the export runs from the ribbon.
    PBCopia->hide();
    // Hidden but connected: a call to click() from code still runs EsportaXml. The lambda drops
    // the result, so a caller that needs to know whether the export succeeded must call the method
    // itself.
    btnXML = new QPushButton(QStringLiteral("Esporta XML"), this);
    btnXML->setObjectName(QStringLiteral("btnXML"));
    btnXML->hide();
    connect(btnXML, &QPushButton::clicked, this, [this] { EsportaXml(); });

    // The lists and the rules use the widgets created above, so these calls must stay after the
    // last group.
    RiempiListe();
    ImpostaRegole();
    CompletaPaginaAttestato();
}

// Defined here, where PaginaPiemonte is a complete type: the unique_ptr needs that to delete its
// object.
frmPiemonte::~frmPiemonte() = default;

void frmPiemonte::RiempiListe()
{
    const XmlNode doc = Contesto().DocCampiSicee;
    // Builds captions and codes side by side, so that entry i of one belongs to entry i of the
    // other. The code travels as item data, and that is what LeggiStato selects by and ScriviStato
    // stores.
    const auto riempi = [](ComboScelta* lista, const QList<mPiemonte::VoceSicee>& voci, bool sigla) {
        QStringList testi;
        QList<QVariant> dati;
        for (const mPiemonte::VoceSicee& v : voci) {
            testi << (sigla ? v.Sigla : v.Descr);
            dati << v.Id;
        }
        lista->Riempi(testi, dati, false);
        // Leaves the list with no choice after filling. The rule for a required list reads a
        // negative index as missing, so a preselected first entry would pass as the user's answer.
        lista->AzzeraSelezione();
    };
    // The same table the printed certificates look their codes up in.
    using mPiemonte::ListaPiemonte;
    const mPiemonte::TabellaCodiciSicee& codici = mPiemonte::CodiciSicee(doc);
    riempi(cbo3Motivazione, codici.Voci(ListaPiemonte::Motivazione), false);
    // The one list that shows the short Sigla instead of the description, in keeping with its
    // narrow fixed width.
    riempi(cbo3Dest, codici.Voci(ListaPiemonte::Destinazione), true);
    riempi(cbo4Redazione, codici.Voci(ListaPiemonte::Redazione), false);
    riempi(cbo6FonteRisc, codici.Voci(ListaPiemonte::FonteRiscaldamento), false);
    riempi(cbo6FonteAcs, codici.Voci(ListaPiemonte::FonteAcs), false);
    // Both class lists are filled from the same table. AzzeraCampi relies on this when it takes
    // the first code of one as the starting value for both.
    riempi(cbo6ClasseRisc, codici.Voci(ListaPiemonte::ClasseEfficienza), false);
    riempi(cbo6ClasseAcs, codici.Voci(ListaPiemonte::ClasseEfficienza), false);
    riempi(cbo6TipoImpianto, codici.Voci(ListaPiemonte::TipoImpianto), false);
}

// Registers one check per field. The rules keep plain pointers to the widgets, and those found by
// name are cast without a test, so each name passed to Campo must match an existing field of the
// expected type.
void frmPiemonte::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    // The standard text, after the caption of the field the user has to mend.
    const auto messaggio = [](qint32 codice) { return EsitoCampo::Standard(codice); };
    // A negative index means that nothing is chosen. allaUscita tells a rule that also runs when
    // the field is left from one kept for the check of the whole page.
    const auto scelta = [&v, messaggio](ComboScelta* l, bool allaUscita) {
        v.Regola(l, [l, messaggio] { return l->currentIndex() < 0 ? messaggio(1) : EsitoCampo::Ok(); }, allaUscita);
    };
    const auto nonVuoto = [&v, messaggio](QWidget* w) {
        auto* t = qobject_cast<QLineEdit*>(w);
        v.Regola(t, [t, messaggio] { return t->text().isEmpty() ? messaggio(1) : EsitoCampo::Ok(); });
    };
    const auto anno = [&v, messaggio](QWidget* w) {
        auto* t = qobject_cast<CasellaNumerica*>(w);
        // A year that reads as 0 counts as missing; no other range is checked here.
        v.Regola(t, [t, messaggio] { return t->RealNumber() == 0 ? messaggio(1) : EsitoCampo::Ok(); });
    };
    const auto data = [&v, messaggio](QLineEdit* d) {
        v.Regola(d, [d, messaggio] {
            // An empty date is accepted, so both dates are optional; only what has been typed must
            // be valid.
            const QString t = TestoData(d);
            if (t.isEmpty())
                return EsitoCampo::Ok();
            // A real day of the calendar: 31/02 is no date.
            return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid() ? EsitoCampo::Ok() : messaggio(13);
        });
    };
    // Never refused: the number is written back with a fixed count of
    // decimals (read and formatted in double, so long values stay as typed).
    // An empty field stays empty: an unknown figure is not 0.
    const auto decimali = [&v](QWidget* w, const char* formato) {
        auto* t = qobject_cast<CasellaNumerica*>(w);
        // Besides checking, this rule rewrites the field: with four decimals, a value of 12.5 is
        // shown again as 12.5 followed by three zeros, in the local notation.
        v.Regola(t, [t, formato] {
            if (t->text().trimmed().isEmpty()) {
                // A box holding just blanks is emptied, so the state does not store the blanks as
                // a value.
                t->clear();
                return EsitoCampo::Ok();
            }
            t->setText(mGlobal::FormattaNumeroLocale(t->RealNumber(), formato));
            return EsitoCampo::Ok();
        });
    };
    // The rules keep this pointer after the method has returned. That holds because a string
    // literal lives as long as the program; a pointer into a local string would not.
    const char* quattro = "0.0000";
    // The fields that ValidateForm hands to the check, in this order, which is not quite the order
    // on screen: txt8MedioEle, for example, comes before txt8AnnualeTermico. A field with a new
    // rule must be added here too, or the whole-page check will not include it.
    ordine_ = {cbo3Dest,
               Campo(L("txt3AnnoCostr")),
               Campo(L("txt3TipologiaEdificio")),
               Campo(L("txt3FerACS")),
               Campo(L("txt3FERAcsTo")),
               cbo3Motivazione,
               Campo(L("txt3PrestazioneEnergeticaRaggiungibile")),
               Data4,
               cbo4Redazione,
               Data5,
               Campo(L("txt6CodImpianto")),
               Campo(L("txt6PnRisc")),
               cbo6FonteRisc,
               Campo(L("txt6PnAcs")),
               cbo6FonteAcs,
               cbo6TipoImpianto,
               Campo(L("txt8MedioEle")),
               Campo(L("txt8MedioTermico")),
               Campo(L("txt8AnnualeTermico")),
               Campo(L("txt8AnnualeElettrico")),
               Campo(L("txt8AnnualeTermicoFER")),
               Campo(L("txt8AbnnualeElettricoFer")),
               Campo(L("txt9AutoCEle")),
               Campo(L("txt9AutoCTermico")),
               Campo(L("txt9EnergiaEle")),
               Campo(L("txt9EnergiaTerm")),
               Campo(L("txt9QuotaFER"))};
    scelta(cbo3Dest, true);
    anno(Campo(L("txt3AnnoCostr")));
    nonVuoto(Campo(L("txt3TipologiaEdificio")));
    for (const char* nome : {"txt3FerACS", "txt3FERAcsTo", "txt3PrestazioneEnergeticaRaggiungibile", "txt6PnRisc",
                             "txt6PnAcs", "txt8MedioEle", "txt8MedioTermico", "txt8AnnualeTermico",
                             "txt8AnnualeElettrico", "txt8AnnualeTermicoFER", "txt8AbnnualeElettricoFer",
                             "txt9AutoCEle", "txt9AutoCTermico", "txt9EnergiaEle", "txt9EnergiaTerm"})
        decimali(Campo(L(nome)), quattro);
    {
        // A share: refused outside 0-100, the subject's stored value put back;
        // else written back with two decimals.
        auto* quota = qobject_cast<CasellaNumerica*>(Campo(L("txt9QuotaFER")));
        // stato_ is read when the rule runs, not when it is registered, so the value put back is
        // the one from the last load or save of the state.
        v.Regola(quota, [this, quota] {
            if (quota->text().trimmed().isEmpty()) {
                quota->clear();
                return EsitoCampo::Ok();
            }
            const double q = quota->RealNumber();
            // Both limits are allowed: 0 and 100 pass, while 100.5 is refused and replaced by the
            // stored share.
            if (q < 0 || q > 100) {
                quota->setText(stato_.txt9QuotaFER);
                return EsitoCampo::Standard(3, {QStringLiteral("0"), QStringLiteral("100")});
            }
            quota->setText(mGlobal::FormattaNumeroLocale(q, "0.00"));
            return EsitoCampo::Ok();
        });
    }
    // These two are only reported by the whole-page check.
    scelta(cbo3Motivazione, false);
    scelta(cbo4Redazione, false);
    data(Data4);
    data(Data5);
    nonVuoto(Campo(L("txt6CodImpianto")));
    scelta(cbo6FonteRisc, true);
    scelta(cbo6FonteAcs, true);
    scelta(cbo6TipoImpianto, true);
}

// Searches all levels below area_, so fields in nested sections are found as well. Object names
// must therefore be unique on the page; the result is null when none matches.
QWidget* frmPiemonte::Campo(const QString& nome) const
{
    return area_->findChild<QWidget*>(nome);
}

// Not a pure test: the rules for decimals and for the share rewrite their fields. Run it before
// ScriviStato, as EsportaXml does, so that the state takes the rewritten text.
bool frmPiemonte::ValidateForm()
{
    return Verificatore().Verifica(ordine_);
}

void frmPiemonte::Aggiorna()
{
    // The callback may be unset, and then -1 selects the square metre. Index 0 gives m² as well,
    // while 1 and above give m³.
    const int indice = ClassificazioneEdificio ? ClassificazioneEdificio() : -1;
    lblPresEnRagg->setText(L("Prestazione energetica raggiungibile ")
                           + (indice > 0 ? L(" [kWh/(m³·anno)]") : L(" [kWh/(m²·anno)]")));
}

void frmPiemonte::LeggiStato()
{
    for (const auto& [campo, t] : testi_)
        t->setText(stato_.*campo);
    for (const auto& [campo, n] : note_)
        n->setPlainText(stato_.*campo);
    for (const auto& [campo, l] : liste_) {
        // Cleared first, so that a code absent from the state shows as no choice and not as the
        // selection of the certificate shown before.
        l->AzzeraSelezione();
        // The test asks whether the optional holds a value, not whether the code differs from
        // zero, so a code 0 would still be selected.
        if (const std::optional<int>& codice = stato_.*campo)
            l->SelezionaItemData(*codice);
    }
    // 1 is checked and 2 partially checked; any other number shows as unchecked. ScriviStato uses
    // the same numbers the other way round, so the two must change together.
    for (const auto& [campo, k] : spunte_)
        k->setCheckState(stato_.*campo == 1 ? Qt::Checked : stato_.*campo == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    Data4->setText(stato_.Data4);
    Data5->setText(stato_.Data5);
}

void frmPiemonte::ScriviStato()
{
    for (const auto& [campo, t] : testi_)
        stato_.*campo = t->text();
    for (const auto& [campo, n] : note_)
        stato_.*campo = n->toPlainText();
    // Stores the item data of the chosen entry, so the state does not depend on the order of the
    // list. A negative index becomes an optional without a value.
    for (const auto& [campo, l] : liste_)
        stato_.*campo = l->currentIndex() < 0 ? std::nullopt : std::optional<int>(l->currentData().toInt());
    for (const auto& [campo, k] : spunte_)
        stato_.*campo = k->checkState() == Qt::Checked ? 1 : k->checkState() == Qt::PartiallyChecked ? 2 : 0;
    // Read through TestoData, so that an untouched date is stored as an empty string and not as
    // the two separators of the mask.
    stato_.Data4 = TestoData(Data4);
    stato_.Data5 = TestoData(Data5);
}

void frmPiemonte::AzzeraCampi()
{
    // The class lists go back to their first entry, the others to no choice.
    stato_.AzzeraDati(cbo6ClasseRisc->count() > 0 ? std::optional<int>(cbo6ClasseRisc->itemData(0).toInt())
                                                   : std::nullopt);
    // The reset acts on the state alone; this call brings it to the screen. Without it, the next
    // ScriviStato would copy the old field values back.
    LeggiStato();
}

void frmPiemonte::LeggiCampi(const XmlNode& docAttestati, const QString& tipo, const QString& nome)
{
    // Saves the screen first, so that any member LeggiDatiSicee does not set keeps what the page
    // shows, and the final LeggiStato does not bring back older values.
    ScriviStato();
    mPiemonte::LeggiDatiSicee(docAttestati, tipo, nome, stato_, Contesto().DocCampiSicee);
    LeggiStato();
}

void frmPiemonte::ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome)
{
    ScriviStato();
    // For the type "Impianto" the data are written under the building's subject, whatever name was
    // passed in; for other types the name is used as given.
    const QString soggetto = tipo == QLatin1String("Impianto") ? QString::fromLatin1(SystemInfo::SoggettoEdificio) : nome;
    const mPiemonte::DatiProduttoreSicee produttore = mPiemonte::LeggiDatiProduttore(Contesto().Impostazioni());
    ModuloB::ScriviAttestatoPiemonte(target, tipo, soggetto,
                                     [this, &produttore](const XmlNode& e, const QString&, const QString& s, QString*) {
                                         // The data come from the state saved above, not from the
                                         // widgets. The callback holds the local produttore by
                                         // reference, so it is valid only during this call.
                                         mPiemonte::ScriviDatiSicee(e, s, stato_, Contesto().DocRisultati,
                                                                    Contesto().DocProgetto, produttore);
                                         return true;
                                     });
}

QWidget* frmPiemonte::AreaDati() const
{
    return area_;
}

// Returns true only when the file has been exported. The checks run from the cheapest to the full
// certificate, and each refusal ends the method before the user is asked for a file.
bool frmPiemonte::EsportaXml()
{
    const QString soggetto = AttestatoCorrente();
    // With no current certificate the export ends without a message from here. ValidateForm also
    // settles the format of the numbers before ScriviStato reads them below.
    if (soggetto.isEmpty() || !ValidateForm())
        return false;
    // Without the maker's data the registry refuses the file: said before any file is chosen.
    const QString mancanti = mPiemonte::DatiProduttoreMancanti(mPiemonte::LeggiDatiProduttore(Contesto().Impostazioni()));
    if (!mancanti.isEmpty()) {
        Contesto().Messaggi().Messaggio(mancanti, TipoMessaggio::Errore);
        return false;
    }
    // An optional callback: when it is unset the export goes on, and when it returns false the
    // export stops without a message from this method.
    if (RisultatiPronti && !RisultatiPronti())
        return false;
    ContestoApplicazione& c = Contesto();
    // The sizes are the project's, but the indices and efficiencies the
    // registry needs come from a calculation alone.
    if (!mPiemonte::SoggettoCalcolato(c.DocRisultati, soggetto)) {
        c.Messaggi().Messaggio(QStringLiteral("Esportazione SICEE: il progetto non è stato calcolato. Eseguire "
                                              "Controllo/Calcolo (F9), poi esportare di nuovo."),
                               TipoMessaggio::Errore);
        return false;
    }
    const mPiemonte::DatiProduttoreSicee produttore = mPiemonte::LeggiDatiProduttore(c.Impostazioni());
    // The certificate as it will be written, judged before any file is
    // chosen: what cannot be true is refused naming its field, and the
    // figures the registry needs and the file will hold empty are said now.
    ScriviStato();
    // Fills docSicee_, on which the checks and warnings below work and which is then passed to
    // EsportaSicee. ScriviStato must come first, or the certificate would be judged on values
    // older than those on screen.
    mPiemonte::PreparaCertificatoSicee(docSicee_, soggetto, stato_, c.DocRisultati, c.DocProgetto, produttore);
    const QList<mPiemonte::ValoreNonAmmessoSicee> nonAmmessi =
        mPiemonte::ValoriNonAmmessiSicee(docSicee_, QDate::currentDate().year());
    // Every refused value gets its own message, so the user can mend them in one go instead of
    // finding one per attempt.
    if (!nonAmmessi.isEmpty()) {
        for (const mPiemonte::ValoreNonAmmessoSicee& v : nonAmmessi)
            c.Messaggi().Messaggio(v.messaggio, TipoMessaggio::Errore);
        // The page forward, and the first field to mend focused.
        if (Verificatore().PortaAvanti)
            Verificatore().PortaAvanti();
        // An element may have no field on this page, or its field may be disabled. Those are
        // passed over, and the first field that can take the focus ends the loop; if there is
        // none, the focus stays where it is.
        for (const mPiemonte::ValoreNonAmmessoSicee& v : nonAmmessi)
            if (const QString nome = mPiemonte::CampoPaginaSicee(v.elemento); !nome.isEmpty())
                if (QWidget* w = Campo(nome); w && w->isEnabled()) {
                    w->setFocus();
                    break;
                }
        return false;
    }
    // This and the two notices that follow are warnings: they tell what the file will lack, but
    // the export goes on.
    const QString avviso = mPiemonte::AvvisoElementiVuoti(mPiemonte::ElementiVuotiPerIlCatasto(docSicee_));
    if (!avviso.isEmpty())
        c.Messaggi().Messaggio(avviso, TipoMessaggio::Avviso);
    const QString nonCalcolati = mPiemonte::AvvisoValoriNonCalcolati(docSicee_);
    if (!nonCalcolati.isEmpty())
        c.Messaggi().Messaggio(nonCalcolati, TipoMessaggio::Avviso);
    if (const QString cifre = mPiemonte::AvvisoCifreNonCalcolate(c.DocRisultati); !cifre.isEmpty())
        c.Messaggi().Messaggio(cifre, TipoMessaggio::Avviso);

    // The dialog opens in the folder of the last export.
    const QString chiaveCartella = QStringLiteral("SICEE/UltimaCartella");
    const QString cartella = c.Impostazioni().value(chiaveCartella).toString();
    const QString nome = mPiemonte::NomeFileProposto(NomeProgetto ? NomeProgetto() : QStringLiteral("Progetto1"));
    // The emptiness test is needed because QDir takes an empty path as the current directory,
    // which exists. If the stored folder is missing or has been deleted, just the file name is
    // proposed.
    const QString proposto = !cartella.isEmpty() && QDir(cartella).exists() ? QDir(cartella).filePath(nome) : nome;
    const QString percorso =
        ChiediFileEsportazione
            ? ChiediFileEsportazione(proposto)
            : QFileDialog::getSaveFileName(this, QString(), proposto, QStringLiteral("File xml(*.xml)"));
    // An empty path means that the user closed the dialog without choosing, so the method ends
    // without an error message.
    if (percorso.isEmpty())
        return false;
    const mPiemonte::EsitoEsportazioneSicee esito = mPiemonte::EsportaSicee(
        docSicee_, percorso, mPiemonte::PercorsoSchemaSicee(c), soggetto, stato_, c.DocRisultati, c.DocProgetto,
        produttore);
    if (esito.stato == mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) {
        // Stored only after a successful export, and without the file name, so a cancelled or
        // failed attempt leaves the remembered folder unchanged.
        c.Impostazioni().setValue(chiaveCartella, QFileInfo(percorso).absolutePath());
        return true;
    }
    // A document that is not valid gets its reason shown first; the general message below then
    // follows, as for any other failure.
    if (esito.stato == mPiemonte::EsitoEsportazioneSicee::Stato::NonValido)
        xmlTools::MostraErroreDocumento(c, esito.motivo);
    c.Messaggi().Messaggio(mPiemonte::MessaggioEsportazione(esito, percorso), TipoMessaggio::Errore);
    return false;
}
