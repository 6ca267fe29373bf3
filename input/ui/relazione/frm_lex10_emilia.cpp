/*
 * Builds the input page for the Emilia energy report and moves its contents between the widgets,
 * stato_ and the report document. The constructor lays out collapsible sections with small local
 * builders; text fields are recorded in testi_ with the state member they edit, and tables in
 * tabelle_ with a function that reaches their strings. LeggiStato and ScriviStato walk those two
 * lists, and handle check boxes and combos one by one. Saving goes from widgets to stato_ and then
 * to the document; restoring goes the opposite way. caricando_ keeps a programmatic load from
 * counting as a user edit, and modificata_ decides whether ApplicaModifiche saves.
 */
#include "input/ui/relazione/frm_lex10_emilia.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/elaborati_relazione.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using P = PaginaLex10Emilia;

// Hints keyed by the object name of the text field, so a key has effect only if it equals the name
// given to campo. Being listed here also changes how a field is stored: ScriviStato turns a
// blanks-only text into an empty one for these fields alone.
const QHash<QString, QString>& Suggerimenti()
{
    // Built once, on the first call, and then shared by reference by the constructor, Suggerimento
    // and ScriviStato. Line breaks are kept as "\r\n"; campo converts them for display.
    static const QHash<QString, QString> s{
        {QStringLiteral("txt1ProgettoPer"), QStringLiteral("(specificare il tipo di opere)")},
        {QStringLiteral("txt1SitoIn"),
         QStringLiteral("(specificare l'ubicazione o, in alternativa, indicare che è da edificare nel terreno di cui "
                        "si riportano gli estremi del censimento al Nuovo Catasto Territoriale)")},
        {QStringLiteral("txt1Classificazione"),
         QStringLiteral("(per edifici costituiti da parti appartenenti a categorie differenti, specificare le "
                        "diverse categorie)")},
        {QStringLiteral("txt5bCombustibile"),
         QStringLiteral("(Nel caso di generatori che utilizzino più di un combustibile indicare il tipo e le "
                        "percentuali di utilizzo dei singoli combustibili; nel caso di generatori alimentati con "
                        "biomasse, indicarne la tipologia e provenienza fra quelle indicate in allegato X alla parte "
                        "V del d.lgs. 3 aprile 2006, n.152)\r\n\r\nNOTA - Per gli impianti termici con o senza "
                        "produzione di acqua calda sanitaria, che utilizzano, in tutto o in parte, macchine diverse "
                        "dai generatori di calore convenzionali (quali, ad esempio, macchine frigorifere, pompe di "
                        "calore, gruppi di cogenerazione di energia termica ed elettrica), le prestazioni delle "
                        "macchine diverse dai generatori di calore convenzionali sono fornite indicando le "
                        "caratteristiche normalmente utilizzate per le specifiche apparecchiature, applicando, ove "
                        "esistenti, le vigenti norme tecniche.")},
        {QStringLiteral("txt5cSistemaTele"), QStringLiteral("Descrizione sintetica delle funzioni")},
        {QStringLiteral("txt5cSistemaTermoCT"),
         QStringLiteral("- Centralina di termoregolazione\r\nDescrizione sintetica delle funzioni\r\n- Numero dei "
                        "livelli di programmazione della temperatura nelle 24 ore\r\n- Organi di attuazione\r\n"
                        "Descrizione sintetica delle funzioni")},
        {QStringLiteral("txt5cSistemaTermoZone"),
         QStringLiteral("- Numero di apparecchi\r\nDescrizione sintetica delle funzioni\r\nNumero dei livelli di "
                        "programmazione della temperatura nelle 24 ore")},
        {QStringLiteral("txt5cDispositivi"),
         QStringLiteral("- Numero di apparecchi\r\nDescrizione sintetica dei dispositivi")},
        {QStringLiteral("txt5cBACS"), QStringLiteral("Descrizione sintetica dei dispositivi")},
        {QStringLiteral("txt5_1_d"),
         QStringLiteral("(solo per impianti centralizzati\r\nNumero di apparecchi\r\nDescrizione sintetica del "
                        "dispositivo")},
        {QStringLiteral("txt5_1_f"),
         QStringLiteral("Descrizione e caratteristiche principali\r\n(Indicare con quale norma è stato eseguito il "
                        "dimensionamento)")},
        {QStringLiteral("txt5_1_g"), QStringLiteral("(tipo di trattamento)")},
        {QStringLiteral("txt5_1_h"), QStringLiteral("(tipologia, conduttività termica, spessore)")},
        {QStringLiteral("txt5_1_i"), QStringLiteral("(portata,prevalenza,assorbimenti elettrici,etc.)")},
        {QStringLiteral("txt6_7_a"), QStringLiteral("Descrizione, caratteristiche tecniche e schemi funzionali")},
        {QStringLiteral("txt6_7_b"), QStringLiteral("Descrizione, caratteristiche tecniche e schemi funzionali")},
        {QStringLiteral("txt6_7_c"),
         QStringLiteral("Descrizione e caratteristiche tecniche di apparecchiature,sistemi e impianti di rilevante "
                        "importanza funzionali\r\n(Nel caso di impianti collegati a reti di riscaldamento riportare "
                        "i rendimenti del generatore e della rete di teleriscaldamento forniti dal gestore)")},
        {QStringLiteral("txt6_7_d"),
         QStringLiteral("Descrivere i sistemi compensativi adottati ai fini del soddisfacimento dei requisiti minimi "
                        "di produzione di energia da FER (punti 6.7.a. e 6.7.b.) con riferimento al relativo atto "
                        "deliberativo del Comune:")},
        {QStringLiteral("txt7"),
         QStringLiteral("Nei casi in cui la normativa vigente consente di derogare ad obblighi generalmente validi "
                        "in questa sezione vanno adeguatamente illustrati i motivi che giustificano la deroga nel "
                        "caso specifico.")},
        {QStringLiteral("txt8"),
         QStringLiteral("Indicare le tecnologie che, in sede di progetto, sono state valutate ai fini del "
                        "soddisfacimento del fabbisogno energetico mediante ricorso a fonti rinnovabili di energia o "
                        "assimilate, e giustificare le scelte effettuate (punti 6.7.a e 6.7.b.) in relazione a: \r\n"
                        "- caratteristiche e potenzialità del sito\r\n- limiti connessi alla tipologia "
                        "edilizio-insediativa\r\n- dimensionamento ottimale\r\n- altro")},
    };
    return s;
}

// Installs the two-column grid that the builders fill: column 0 takes the spare width, column 1
// stays as narrow as the short boxes placed in it. The container must not have a layout yet,
// because Qt does not replace an existing one; callers therefore ask for a single grid per
// container.
QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->setColumnStretch(0, 1);
    return g;
}

// Reads either kind of text box, so that the loops over testi_ need not know which one campo
// created. A null pointer or another widget type falls through both casts and gives an empty
// string.
QString TestoDi(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    return {};
}

// Counterpart of TestoDi; other widget types are ignored. The two setters signal differently:
// QLineEdit::setText emits textChanged but not textEdited, while setPlainText emits the only
// change signal QPlainTextEdit has. A line edit also cuts the text to its maximum length.
void ImpostaTestoDi(QWidget* w, const QString& testo)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(testo);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(testo);
}

// The hint shows in grey italic while the field is empty; a field holding
// only blanks counts as empty.
void AggiornaAspettoSuggerimento(QWidget* w)
{
    QFont font = w->font();
    const bool vuoto = TestoDi(w).trimmed().isEmpty();
    // The font is touched only when the state flips between empty and filled, not at each
    // keystroke. Typing "ab" into an empty field sets it upright on the "a" and does nothing on
    // the "b".
    if (font.italic() != vuoto) {
        font.setItalic(vuoto);
        w->setFont(font);
    }
}

} // namespace

// Gives the hint as stored, with "\r\n" line breaks, unlike the placeholder shown in the field. A
// name without a hint gives an empty string.
QString frmLex10Emilia::Suggerimento(const QString& nome)
{
    return Suggerimenti().value(nome);
}

// The order matters: the widgets are created first, then the change signals are connected by
// walking testi_, and LeggiStato runs last because it needs the complete lists and filled combos.
// A text field or table added through campo or tabella is loaded and saved without further code,
// while a check box or combo needs its own lines.
frmLex10Emilia::frmLex10Emilia(ContestoApplicazione& contesto, PaginaLex10Emilia& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    setObjectName(mPagine::Lex10Emilia);
    SchedaRibbon = 4;
    GruppoSpazioLavoro = 4;
    IndicePagina = 1;

    // A text field: a one-line box beside its caption (`corto`, numbers) or
    // below it, or a multi-line box of the given height in pixels.
    const auto campo = [this](QGridLayout* g, QWidget* c, int& riga, const QString& etichetta, const char* nome,
                              QString P::*membro, int altezza = 0, bool corto = false, int lunghezza = 255) {
        QWidget* w = nullptr;
        // The height chooses the kind of box: 42 gives a multi-line box 42 pixels high, 0 a
        // one-line box. `lunghezza` limits only the one-line box; a multi-line text has no limit
        // here.
        if (altezza > 0) {
            auto* t = new QPlainTextEdit(c);
            t->setFixedHeight(altezza);
            // Tab moves to the next field instead of inserting a tab character, so the form can be
            // filled from the keyboard.
            t->setTabChangesFocus(true);
            w = t;
        } else {
            auto* l = new QLineEdit(c);
            l->setMaxLength(lunghezza);
            if (corto) {
                l->setFixedWidth(120);
                l->setAlignment(Qt::AlignRight);
            }
            w = l;
        }
        // The name must be set before the hint lookup just below, which uses it as key. Campo and
        // ScriviStato rely on the same name later, so renaming a field also means renaming its
        // entry in Suggerimenti.
        w->setObjectName(QString::fromLatin1(nome));
        const QString suggerimento = Suggerimenti().value(w->objectName());
        if (!suggerimento.isEmpty()) {
            QString mostrato = suggerimento;
            mostrato.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (auto* l = qobject_cast<QLineEdit*>(w)) {
                l->setPlaceholderText(mostrato);
                // textChanged, not textEdited, because the look must also follow texts set by
                // LeggiStato. The widget is the context object too, so the connection ends with it
                // and the captured pointer cannot outlive it.
                connect(l, &QLineEdit::textChanged, w, [w] { AggiornaAspettoSuggerimento(w); });
            } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                t->setPlaceholderText(mostrato);
                connect(t, &QPlainTextEdit::textChanged, w, [w] { AggiornaAspettoSuggerimento(w); });
            }
            // The new box is empty and has sent no signal yet, so its first look is set by hand.
            AggiornaAspettoSuggerimento(w);
        }
        if (!etichetta.isEmpty()) {
            auto* l = new QLabel(etichetta, c);
            l->setWordWrap(true);
            // A short field shares one row with its caption, any other takes two. Starting from
            // riga 3, a short field puts caption and box on row 3 and leaves riga at 4; a normal
            // one puts the caption on row 3, the box on row 4 and leaves riga at 5. Without a
            // caption even a short field falls through to the full-width placement.
            if (corto) {
                g->addWidget(l, riga, 0);
                g->addWidget(w, riga++, 1, Qt::AlignRight);
                // This path returns early, so it must record the field itself. A field missing
                // from testi_ would be shown but neither loaded, saved nor watched for edits.
                testi_.emplace_back(membro, w);
                return w;
            }
            g->addWidget(l, riga++, 0, 1, 2);
        }
        g->addWidget(w, riga++, 0, 1, 2);
        testi_.emplace_back(membro, w);
        return w;
    };
    const auto sezione = [this](const QString& titolo, const char* nome) {
        SezioneComprimibile* s = AggiungiSezione(titolo);
        s->setObjectName(QString::fromLatin1(nome));
        return s;
    };
    // Nests a collapsible group as one full-width row of the enclosing section. The caller fills
    // the group through its Contenuto(), with a new grid and a row counter of its own.
    const auto sottoGruppo = [](QWidget* c, QGridLayout* g, int& riga, const QString& titolo, const char* nome) {
        auto* s = new SezioneComprimibile(titolo, c, false);
        s->setObjectName(QString::fromLatin1(nome));
        g->addWidget(s, riga++, 0, 1, 2);
        return s;
    };
    // Makes a table with captions on the left and values on the right. `valore` returns a
    // reference to the state string of a row, so the same function serves LeggiStato for reading
    // and ScriviStato for writing. It is called with 0 up to the number of captions minus one, so
    // the array behind it must be at least that long. With the default -1 no row is locked.
    const auto tabella = [this](QGridLayout* g, QWidget* c, int& riga, const char* nome,
                                const QStringList& righe, std::function<QString&(int)> valore,
                                int rigaBloccata = -1) {
        auto* t = new QTableWidget(static_cast<int>(righe.size()), 2, c);
        t->setObjectName(QString::fromLatin1(nome));
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
        t->setColumnWidth(1, 110);
        t->setWordWrap(false);
        for (int r = 0; r < righe.size(); ++r) {
            auto* testo = new QTableWidgetItem(righe.at(r));
            testo->setToolTip(righe.at(r));
            // Enabled alone, without the selectable and editable flags: the caption is drawn
            // normally but cannot be selected or changed. The tooltip gives the full text, since
            // word wrap is off and a narrow column cuts it.
            testo->setFlags(Qt::ItemIsEnabled);
            t->setItem(r, 0, testo);
            auto* cella = new QTableWidgetItem;
            // A locked value cell still exists and is still loaded and saved with the others; only
            // editing by the user is blocked. Giving both cells of each row an item also lets
            // LeggiStato and ScriviStato use item(r, 1) without a null check.
            cella->setFlags(r == rigaBloccata ? Qt::ItemIsEnabled
                                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, 1, cella);
        }
        // One line a row: the widths are not known yet, a fit now would be too tall.
        const int riga1 = t->verticalHeader()->defaultSectionSize();
        for (int r = 0; r < righe.size(); ++r)
            t->setRowHeight(r, riga1);
        // The table never scrolls vertically, so its fixed height has to hold all the rows. With a
        // default row of 30 pixels, six rows give 4 + 30 * 6 = 184 pixels.
        const int altezza = 4 + riga1 * static_cast<int>(righe.size());
        t->setFixedHeight(altezza);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->addWidget(t, riga++, 0, 1, 2);
        // itemChanged is also emitted when LeggiStato fills the cells, hence the test of
        // caricando_. The connection comes after the items are in place, so building the table
        // does not mark the page as changed.
        connect(t, &QTableWidget::itemChanged, this, [this] {
            if (!caricando_)
                modificata_ = true;
        });
        // The table and its accessor are kept as a pair for the whole life of the page; the
        // accessors capture `this` and reach into stato_ at each call, so they see the current
        // strings.
        tabelle_.emplace_back(t, std::move(valore));
        return t;
    };
    // Check boxes are not recorded in any list. A new one needs its own line in LeggiStato and in
    // ScriviStato, and a place in the loop that connects `clicked`, or its value would be lost or
    // its edits go unnoticed.
    const auto spunta = [](QGridLayout* g, QWidget* c, int& riga, const QString& testo, const char* nome) {
        auto* k = new QCheckBox(testo, c);
        k->setObjectName(QString::fromLatin1(nome));
        g->addWidget(k, riga++, 0, 1, 2);
        return k;
    };
    // Like the check boxes, combos are not recorded: a new one has to be added by hand to
    // LeggiStato, ScriviStato and the loop that connects `activated`. The state keeps the text of
    // the chosen entry, not its index, so changing the wording of an entry stops older stored
    // texts from matching it.
    const auto lista = [](QGridLayout* g, QWidget* c, int& riga, const QString& etichetta, const char* nome,
                          const QStringList& voci) {
        auto* cb = new ComboScelta(c);
        cb->setObjectName(QString::fromLatin1(nome));
        cb->Riempi(voci);
        cb->setCurrentIndex(0);
        g->addWidget(new QLabel(etichetta, c), riga++, 0, 1, 2);
        g->addWidget(cb, riga++, 0, 1, 2);
        return cb;
    };

    // --- 1 ---------------------------------------------------------------------------------
    SezioneComprimibile* s = sezione(QStringLiteral(" 1.Informazioni generali"), "GBox1");
    QWidget* c = s->Contenuto();
    QGridLayout* g = Griglia(c);
    // s, c, g and r always describe the section being filled. They are reassigned at the start of
    // each section, with the row counter back to 0 because the grid is new.
    int r = 0;
    campo(g, c, r, QStringLiteral("Progetto per la realizzazione di"), "txt1ProgettoPer", &P::txt1ProgettoPer);
    campo(g, c, r, QStringLiteral("Sito in"), "txt1SitoIn", &P::txt1SitoIn, 42);
    campo(g, c, r, QStringLiteral("Titolo abilitativo (D.I.A. o Permesso di costruire) n."), "txt1Permesso",
          &P::txt1Permesso);
    // A short field without an explicit limit keeps the default of 255 characters. The date is
    // handled as plain text, and the format in the caption is only a prompt to the user.
    campo(g, c, r, QStringLiteral("Del (gg/mm/aaaa)"), "txt1Data", &P::txt1Data, 0, true);
    campo(g, c, r,
          QStringLiteral("Classificazione dell'edificio o del complesso di edifici) in base alla categoria di cui "
                         "all'art.3 del D.P.R. 26 agosto 1993, n.412"),
          "txt1Classificazione", &P::txt1Classificazione);
    campo(g, c, r, QStringLiteral("Numero delle unità abitative"), "txt1Num", &P::txt1Num, 0, true, 9);
    campo(g, c, r, QStringLiteral("Committente(i)"), "txt1Committente", &P::txt1Committente);
    campo(g, c, r,
          QStringLiteral("Progettista(i) degli impianti termici e dell'isolamento termico dell'edificio"),
          "txt1Progettista", &P::txt1Progettista);
    campo(g, c, r, QStringLiteral("Direttore(i) degli impianti termici e dell'isolamento termico dell'edificio"),
          "txt1Direttore", &P::txt1Direttore);

    // --- 2 ---------------------------------------------------------------------------------
    s = sezione(QStringLiteral(" 2.Fattori tipologici dell'edificio"), "GBox2");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    chk2Piante = spunta(g, c, r,
                        QStringLiteral("Piante di ciascun piano degli edifici con orientamento e indicazione d'uso "
                                       "prevalente dei singoli locali"),
                        "chk2Piante");
    chk2Prospetti = spunta(g, c, r,
                           QStringLiteral("Prospetti e sezioni degli edifici con evidenziazione deii sistemi di "
                                          "protezione solare."),
                           "chk2Prospetti");
    chk2Elaborati = spunta(g, c, r,
                           QStringLiteral("Elaborati grafici relativi ad eventuali sistemi solari passivi "
                                          "specificatamente progettati per favorire lo sfruttamento degli apporti "
                                          "solari."),
                           "chk2Elaborati");

    // --- 3, 4 ------------------------------------------------------------------------------
    s = sezione(QStringLiteral("3.Parametri climatici della località"), "GBox3");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    campo(g, c, r,
          QStringLiteral("Temperatura minima invernale di progetto (dell'aria esterna secondo la norma UNI 5364 e "
                         "successivi aggiornamenti, o equivalenti)"),
          "txt3TempMin", &P::txt3TempMin, 0, true, 9);
    campo(g, c, r,
          QStringLiteral("Temperatura massima estiva di progetto (dell'aria esterna secondo la norma UNI 10349 e "
                         "successivi aggiornamenti, o equivalenti)"),
          "txt3TempMax", &P::txt3TempMax, 0, true, 9);
    campo(g, c, r,
          QStringLiteral("Umidità relativa dell'aria di progetto per la climatizzazione estiva, se presente "
                         "(secondo la norma UNI 10339 e successivi aggiornamenti, o equivalenti)"),
          "txt3UmRel", &P::txt3UmRel, 0, true, 9);

    s = sezione(QStringLiteral(" 4.Dati tecnici e costruttivi dell'edificio"), "GBox4");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    campo(g, c, r,
          QStringLiteral("Valore di progetto della temperatura interna per la climatizzazione invernale o il "
                         "riscaldamento   [°C]"),
          "txt4TempIntInv", &P::txt4TempIntInv, 0, true, 9);
    campo(g, c, r,
          QStringLiteral("Valore di progetto dell'umidità relativa interna per la climatizzazione invernale   [%]"),
          "txt4UmRelInv", &P::txt4UmRelInv, 0, true, 9);
    campo(g, c, r,
          QStringLiteral("Valore di progetto della temperatura interna per la climatizzazione estiva o il "
                         "raffrescamento (*)   [°C]"),
          "txt4TempIntEst", &P::txt4TempIntEst, 0, true, 9);
    campo(g, c, r,
          QStringLiteral("Valore di progetto dell'umidità relativa interna per la climatizzazione estiva (*)   [%]"),
          "txt4UmRelEst", &P::txt4UmRelEst, 0, true, 9);
    // The footnote takes a row of its own, so the counter moves on here as it does inside campo.
    g->addWidget(new QLabel(QStringLiteral("(*) se presente"), c), r++, 0, 1, 2);

    // --- 5 ---------------------------------------------------------------------------------
    s = sezione(QStringLiteral("5.Dati relativi agli impianti termici"), "GBox5");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    // sg, cs, gs and rs play the same part for the group inside a section as s, c, g and r for the
    // section: the group uses one row of g, and its fields are counted by rs in its own grid.
    SezioneComprimibile* sg = sottoGruppo(c, g, r, QStringLiteral("  5.1 a) Descrizione impianto"), "Gbox5_1_a");
    QWidget* cs = sg->Contenuto();
    QGridLayout* gs = Griglia(cs);
    int rs = 0;
    Cbo5aTipologia = lista(gs, cs, rs, QStringLiteral("Tipologia impianto"), "Cbo5aTipologia",
                           ListeImpianto::ListaTipologieImpiantoEmilia());
    campo(gs, cs, rs, QStringLiteral("Descrizione dell'impianto"), "txt5aDescrImp", &P::txt5aDescrImp, 49);
    campo(gs, cs, rs, QStringLiteral("Sistemi di generazione"), "txt5aSistemaGen", &P::txt5aSistemaGen, 49);
    campo(gs, cs, rs, QStringLiteral("Sistemi di termoregolazione"), "txt5aSistemaReg", &P::txt5aSistemaReg, 49);
    campo(gs, cs, rs, QStringLiteral("Sistemi di contabilizzazione dell'energia termica"), "txt5aSistemaCont",
          &P::txt5aSistemaCont, 49);
    campo(gs, cs, rs, QStringLiteral("Sistemi di distribuzione del vettore termico"), "txt5aSistemaDistr",
          &P::txt5aSistemaDistr, 49);
    campo(gs, cs, rs, QStringLiteral("Sistemi di ventilazione forzata (se presente): tipologie"), "txt5aSistemaVent",
          &P::txt5aSistemaVent, 49);
    campo(gs, cs, rs, QStringLiteral("Sistemi di accumulo termico (se presente): tipologie"), "txt5aSistemaAcc",
          &P::txt5aSistemaAcc, 49);
    cbo5aSistemiAcs =
        lista(gs, cs, rs, QStringLiteral("Sistemi di produzione e di distribuzione dell'acqua calda sanitaria"),
              "cbo5aSistemiAcs", ListeImpianto::ListaSistemiAcsEmilia());
    // The caption and box of the generator data sit in their own container, so that
    // SistemiAcsCambiato can hide or show both with one call.
    crnGeneratoreAcs = new QWidget(cs);
    crnGeneratoreAcs->setObjectName(QStringLiteral("crnGeneratoreAcs"));
    auto* gGen = Griglia(crnGeneratoreAcs);
    // The inner grid drops its margins, otherwise this field would be indented compared with its
    // neighbours in the outer grid.
    gGen->setContentsMargins(0, 0, 0, 0);
    int rg = 0;
    campo(gGen, crnGeneratoreAcs, rg, QStringLiteral("Dati del generatore di acqua calda sanitaria"),
          "txt5aDatiGenACS", &P::txt5aDatiGenACS, 49);
    // The container fills one row of the outer grid however many rows it holds, which is why rg
    // counts separately from rs.
    gs->addWidget(crnGeneratoreAcs, rs++, 0, 1, 2);
    campo(gs, cs, rs,
          QStringLiteral("Durezza dell'acqua di alimentazione dei generatori di calore per potenza installata "
                         "maggiore o uguale a 350 kW   [gradi francesi]"),
          "txt5aDurezzaH2O", &P::txt5aDurezzaH2O, 0, true, 9);
    // Set only now that crnGeneratoreAcs exists, since SistemiAcsCambiato uses that pointer
    // without checking it for a non-negative index.
    cbo5aSistemiAcs->ImpostaReazione([this](int indice) { SistemiAcsCambiato(indice); });

    sg = sottoGruppo(c, g, r, QStringLiteral("  5.1 b) Specifiche dei generatori di energia termica  "), "Gbox5_1_b");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    campo(gs, cs, rs, QStringLiteral("Fluido termovettore"), "txt5bFluido", &P::txt5bFluido, 0, false, 50);
    campo(gs, cs, rs, QStringLiteral("Valore nominale della potenza termica utile   [kW]"), "txt5bPn", &P::txt5bPn,
          0, true, 9);
    const QStringList righeEta100{
        QStringLiteral("Rendimento termico utile (o di combustione per generatori ad aria calda) al 100% Pn del "
                       "generatore di calore   [%]"),
        QStringLiteral("Rendimento termico utile al 100% Pn del generatore di calore a condensazione alle seguenti "
                       "condizioni:   [%]"),
        QStringLiteral("- temperatura acqua di mandata all'utenza   [°C]"),
        QStringLiteral("- temperatura acqua di ritorno dall'utenza   [°C]"), QStringLiteral("Valore di progetto    [%]"),
        QStringLiteral("Valore minimo prescritto dalla DAL 156/08 (se necessario)")};
    // Row i edits element i of the state array, so the order of the captions fixes the meaning of
    // the stored values. Six captions mean indexes 0 to 5; inserting a caption in the middle would
    // show the existing values beside the wrong text.
    vs5bEta100 = tabella(gs, cs, rs, "vs5bEta100", righeEta100,
                         [this](int i) -> QString& { return stato_.vs5bEta100[static_cast<std::size_t>(i)]; });
    const QStringList righeEta30{
        QStringLiteral("Rendimento termico utile al 30% Pn del generatore di calore"),
        QStringLiteral("Rendimento termico utile al 30% Pn del generatore di calore a condensazione alle seguenti "
                       "condizioni:   [%]"),
        QStringLiteral("- temperatura acqua di mandata all'utenza   [°C]"),
        QStringLiteral("- temperatura acqua di ritorno dall'utenza   [°C]"),
        QStringLiteral("Valore di progetto del rendimento termico utile al 30% di Pn   [%]"),
        QStringLiteral("Valore minimo del rendimento termico utile al 30% di Pn (se previsto)   [%]")};
    vs5bEta30 = tabella(gs, cs, rs, "vs5bEta30", righeEta30,
                        [this](int i) -> QString& { return stato_.vs5bEta30[static_cast<std::size_t>(i)]; });
    campo(gs, cs, rs,
          QStringLiteral("Nel caso di generatori alimentati con biomasse, rendimento utile nominale minimo (UNI EN "
                         "303-5)"),
          "txt5bEtaBio", &P::txt5bEtaBio, 0, true, 9);
    const QStringList righeBio{
        QStringLiteral("Nel caso di generatori almentati con biomasse, valori di emissione in atmosfera (allegato IX "
                       "- parte V del d.lgs. 3 aprile 2006, n.152)"),
        QStringLiteral(" - polveri totali   [mg/Nm³]"), QStringLiteral(" - carbonio organico totale (COT)   [mg/Nm³]"),
        QStringLiteral(" - monossido di carbonio (CO)   [mg/Nm³]"),
        QStringLiteral(" - ossidi di azoto (espressi come NO²)  [mg/Nm³]"),
        QStringLiteral(" - ossidi di zolfo (espressi come SO²)  [mg/Nm³]")};
    // Row 0 is the heading of the five emission values below it, so its value cell is locked by
    // the last argument. It still takes up element 0 of the array, and the emissions are elements
    // 1 to 5.
    vs5bEtaBio = tabella(
        gs, cs, rs, "vs5bEtaBio", righeBio,
        [this](int i) -> QString& { return stato_.vs5bEtaBio[static_cast<std::size_t>(i)]; }, 0);
    campo(gs, cs, rs, QStringLiteral("Combustibile utilizzato"), "txt5bCombustibile", &P::txt5bCombustibile, 149);

    sg = sottoGruppo(c, g, r,
                     QStringLiteral("  5.1 c) Specifiche relative ai sistemi di regolazione dell'impianto termico "),
                     "Gbox5_1_c");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    cbo5cConduzione = lista(gs, cs, rs, QStringLiteral("Tipo di conduzione prevista"), "cbo5cConduzione",
                            ListeImpianto::ListaConduzioniEmilia());
    campo(gs, cs, rs, QStringLiteral("Sistema di telegestione dell'impianto termico, se esistente"),
          "txt5cSistemaTele", &P::txt5cSistemaTele, 42);
    campo(gs, cs, rs,
          QStringLiteral("Sistema di termoregolazione in centrale termica (solo per impianti centralizzati)"),
          "txt5cSistemaTermoCT", &P::txt5cSistemaTermoCT, 90);
    campo(gs, cs, rs, QStringLiteral("Sistema di termoregolazione delle singole zone o unità immobiliari"),
          "txt5cSistemaTermoZone", &P::txt5cSistemaTermoZone, 60);
    campo(gs, cs, rs,
          QStringLiteral("Dispositivi per la regolazione automatica della temperatura ambiente nei singoli locali o "
                         "nelle singole zone, ciascuna avente caratteristiche di uso ed esposizioni uniformi"),
          "txt5cDispositivi", &P::txt5cDispositivi, 42);
    campo(gs, cs, rs, QStringLiteral("Dotazioni sistemi BACS (se presenti)"), "txt5cBACS", &P::txt5cBACS, 42);

    // Describes a group that holds a single multi-line field: group title, group name, field name
    // and the state member it edits.
    struct Singolo {
        const char* titolo;
        const char* gruppo;
        const char* nome;
        QString P::*membro;
    };
    // Captures by reference, so it adds the group to whichever section c, g and r describe when it
    // is called, and advances that section's row counter. The field gets no caption, because the
    // group title already says what it is. Titles are read as UTF-8 since they contain accented
    // letters.
    const auto singolo = [&](const Singolo& d) {
        SezioneComprimibile* sgr = sottoGruppo(c, g, r, QString::fromUtf8(d.titolo), d.gruppo);
        QWidget* cc = sgr->Contenuto();
        QGridLayout* gg = Griglia(cc);
        int rr = 0;
        campo(gg, cc, rr, QString(), d.nome, d.membro, 59);
    };
    singolo({"  5.1 d) Dispositivi per la contabilizzazione del calore nelle singole unità immobiliari", "Gbox5_1_d",
             "txt5_1_d", &P::txt5_1_d});
    sg = sottoGruppo(c, g, r, QStringLiteral("  5.1 e) Terminali di erogazione dell'energia termica"), "Gbox5_1_e");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    // The four captions match elements 0 to 3 of the state array. "Tipo" is free text like the
    // numeric rows: a cell takes whatever is typed.
    vs5_1_e = tabella(gs, cs, rs, "vs5_1_e",
                      {QStringLiteral("Numero di apparecchi (quando applicabile)"), QStringLiteral("Tipo"),
                       QStringLiteral("Potenza termica nominale (quando applicabile)"),
                       QStringLiteral("Potenza elettrica nominale (quando applicabile)")},
                      [this](int i) -> QString& { return stato_.vs5_1_e[static_cast<std::size_t>(i)]; });
    singolo({"  5.1 f) Condotti di evacuazione dei prodotti della combustione", "Gbox5_1_f", "txt5_1_f",
             &P::txt5_1_f});
    singolo({"  5.1 g) Sistemi di trattamento dell'acqua", "Gbox5_1_g", "txt5_1_g", &P::txt5_1_g});
    singolo({"  5.1 h) Specifiche dell'isolamento termico della rete di distribuzione", "Gbox5_1_h", "txt5_1_h",
             &P::txt5_1_h});
    singolo({"  5.1 i) Specifiche della/e pompa/e di circolazione", "Gbox5_1_i", "txt5_1_i", &P::txt5_1_i});

    // --- 6 ---------------------------------------------------------------------------------
    s = sezione(QStringLiteral("6.Principali risultati dei calcoli"), "GBox6");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    // c, g and r now belong to section 6, so the same helper adds its group here and no longer to
    // section 5.
    singolo({"  6.1.c) Attenuazione dei ponti termici (provvedimenti e calcoli)", "GBox6_1_c", "txt6_1_c",
             &P::txt6_1_c});
    sg = sottoGruppo(c, g, r, QStringLiteral("  6.2 Serramenti esterni e schermature"), "Gbox6_2");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    // Built by hand and not with singolo, which fixes the height at 59 pixels; this box is 110
    // pixels high.
    campo(gs, cs, rs, QString(), "txt6_2", &P::txt6_2, 110);
    sg = sottoGruppo(c, g, r, QStringLiteral("  6.4 Ventilazione"), "GBox6_4");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    campo(gs, cs, rs,
          QStringLiteral("Numeri di ricambi d'aria (media nelle 24 ore) (specificare per le diverse zone)"),
          "txt6_4Nricambi", &P::txt6_4Nricambi, 51);
    campo(gs, cs, rs,
          QStringLiteral("Portata d'aria di ricambio (G) solo nei casi di ventilazione meccanica controllata"),
          "txt6_4portataAriaRic", &P::txt6_4portataAriaRic, 0, true);
    campo(gs, cs, rs,
          QStringLiteral("Portata dell'aria circolante attraverso apparecchiature di recupero del calore disperso "
                         "(solo se previste dal progetto)"),
          "txt6_4portataAriaRec", &P::txt6_4portataAriaRec, 0, true);
    campo(gs, cs, rs,
          QStringLiteral("Rendimento termico delle apparecchiature di recupero del calore disperso (solo se "
                         "previste dal progetto)"),
          "txt6_4EtaRec", &P::txt6_4EtaRec, 0, true);
    sg = sottoGruppo(c, g, r,
                     QStringLiteral("  6.6.a) Indice di prestazione energetica per la climatizzazione invernale"),
                     "GBox6_6_a");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    campo(gs, cs, rs,
          QStringLiteral("Fabbisogno di energia elettrica da produzione locale (fonti rinnovabili)   [kWhe]"),
          "txt6_6_a", &P::txt6_6_a, 0, true);
    sg = sottoGruppo(
        c, g, r,
        QStringLiteral("  6.6.c) Indice di prestazione energetica per la produzione di acqua calda sanitaria"),
        "GBox6_6_c");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    campo(gs, cs, rs, QStringLiteral("Fabbisogno di energia elettrica da produzione locale[kWhe]"), "txt6_6_c",
          &P::txt6_6_c, 0, true);
    sg = sottoGruppo(c, g, r,
                     QStringLiteral("    6.7) Impianti e sistemi per la produzione di energia da fonti rinnovabili "
                                    "e altri sistemi di generazione"),
                     "Gbox6_7");
    cs = sg->Contenuto();
    gs = Griglia(cs);
    rs = 0;
    campo(gs, cs, rs,
          QStringLiteral("6.7.a) Impianti a fonti rinnovabili per la produzione di acqua calda sanitaria "
                         "(produzione di energia termica da FER)"),
          "txt6_7_a", &P::txt6_7_a, 42);
    // The coverage percentage is an ordinary cell typed by the user; this page does not work it
    // out from the two rows above it.
    vs6_7_a = tabella(
        gs, cs, rs, "vs6_7_a",
        {QStringLiteral("Energia termica utile per la produzione di ACS prodotta mediante FER   [kWh/anno]"),
         QStringLiteral("Fabbisogno di energia primaria annuo per la produzione di ACS   [kWh/anno]"),
         QStringLiteral("Percentuale di copertura del fabbisogno annuo")},
        [this](int i) -> QString& { return stato_.vs6_7_a[static_cast<std::size_t>(i)]; });
    campo(gs, cs, rs,
          QStringLiteral("6.7.b) Impianti a fonti rinnovabili per la produzione di energiaelettrica (produzione di "
                         "energia elettrica da FER)"),
          "txt6_7_b", &P::txt6_7_b, 42);
    vs6_7_b = tabella(gs, cs, rs, "vs6_7_b",
                      {QStringLiteral("Potenza elettrica da FER installata (se applicabile)   [kW]"),
                       QStringLiteral("Energia elettrica prodotta tramite fonti rinnovabili   [kWh/anno]"),
                       QStringLiteral("Fabbisogno di energia elettrica dell'edificio   [kWh/anno]"),
                       QStringLiteral("Percentuale di copertura del fabbisogno annuo    [%]")},
                      [this](int i) -> QString& { return stato_.vs6_7_b[static_cast<std::size_t>(i)]; });
    campo(gs, cs, rs,
          QStringLiteral("6.7.c) Altri sistemi di generazione dell'energia (unità o impianti di micro o piccola "
                         "cogenerazione e/o collegamento ad impianti consortili e/o reti di teleriscaldamento)"),
          "txt6_7_c", &P::txt6_7_c, 60);
    vs6_7_c = tabella(gs, cs, rs, "vs6_7_c",
                      {QStringLiteral("Potenza termica installata e/o energia termica fornita    (kW) - (kWh)"),
                       QStringLiteral("Potenza elettrica installata e/o energia elettrica fornita    (kW) - (kWh)")},
                      [this](int i) -> QString& { return stato_.vs6_7_c[static_cast<std::size_t>(i)]; });
    campo(gs, cs, rs, QStringLiteral("6.7.d) Sistemi compensativi"), "txt6_7_d", &P::txt6_7_d, 42);

    // --- 7, 8, 9 ---------------------------------------------------------------------------
    s = sezione(QStringLiteral("7. Elementi specifici che motivano eventuali deroghe a norme fissate dalla "
                               "normativa vigente"),
                "GBox7");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    // No caption is passed: the section title and the hint shown in the empty box tell the user
    // what to write.
    campo(g, c, r, QString(), "txt7", &P::txt7, 110);
    s = sezione(QStringLiteral("8. Valutazioni specifiche per l'utilizzo delle fonti di energia rinnovabile"),
                "GBox8");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    campo(g, c, r, QString(), "txt8", &P::txt8, 110);
    s = sezione(QStringLiteral("9. Documentazione allegata (elenco indicativo)"), "GBox9");
    c = s->Contenuto();
    g = Griglia(c);
    r = 0;
    // One row per number-of-documents field. Adding an entry to the table below is enough to
    // create, load, save and watch a new field, provided its state member exists and its name is
    // not already used.
    struct Conteggio {
        const char* etichetta;
        const char* nome;
        QString P::*membro;
    };
    const Conteggio conteggi[] = {
        {"N. piante di ciascun piano degli edifici con orientamento e indicazione d'uso prevalente dei singoli locali.",
         "txt9NPiante", &P::txt9NPiante},
        {"N. prospetti e sezioni degli edifici con evidenziazione di eventuali sistemi di protezione solare (completi "
         "di documentazione relativa alla marcatura CE)",
         "txt9NProspetti", &P::txt9NProspetti},
        {"N. elaborati grafici inerenti l'uso di maschere di ombreggiamento per il controllo progettuale dei sistemi "
         "di schermatura e/o ombreggiamento",
         "txt9NElab1", &P::txt9NElab1},
        {"N. elaborati grafici relativi ad eventuali sistemi solari passivi specificatamente progettati per favorire "
         "lo sfruttamento degli apporti solari.",
         "txt9NElab2", &P::txt9NElab2},
        {"N. schemi funzionali degli impianti contenenti gli elementi di cui all'analoga voce del paragrafo "
         "\"Dati relativi agli impianti.\"",
         "txt9NSchemi", &P::txt9NSchemi},
        {"N.tabelle ed elaborati con indicazione delle caratteristiche termiche, termoigrometriche dei componenti "
         "opachi dell'involucro edilizio.",
         "txt9NTabOpachi", &P::txt9NTabOpachi},
        {"N. tabelle con indicazione delle caratteristiche termiche dei componenti finestrati dell'involucro edilizio "
         "e loro permeabilità all'aria compreso le caratteristiche di trasmettere calore verso gli ambienti interni "
         "(fattore solare)",
         "txt9NTabFin", &P::txt9NTabFin},
        {"N. elaborati atti a documentare e descrivere la ventilazione incrociata dell'unità immobiliare, i sistemi "
         "di captazione dell'aria, i sistemi di camini di ventilazione o altre soluzioni progettuali e/o "
         "tecnologiche.",
         "txt9NElabVent", &P::txt9NElabVent},
    };
    for (const Conteggio& k : conteggi) {
        // With height 0 campo creates a QLineEdit, so the cast cannot give null here. The width of
        // 120 and the right alignment it sets for short fields are then replaced by 50 and
        // centred, enough for the limit of two characters, that is, numbers up to 99.
        auto* t = qobject_cast<QLineEdit*>(
            campo(g, c, r, QString::fromUtf8(k.etichetta), k.nome, k.membro, 0, true, 2));
        t->setFixedWidth(50);
        t->setAlignment(Qt::AlignCenter);
    }
    campo(g, c, r,
          QStringLiteral("Altra eventuale documentazione necessaria a dimostrare il soddisfacimento dei livelli di "
                         "prestazione richiesti dai requisiti minimi."),
          "txt9Altro", &P::txt9Altro, 42);

    connect(crnPulsanti(), &BarraPulsanti::Salva, this, &frmLex10Emilia::btnSalva_Click);
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmLex10Emilia::btnRipristina_Click);
    // Shared handler for edits of fields, check boxes and combos. The test of caricando_ matters
    // for the multi-line boxes, whose signal also fires while LeggiStato fills them.
    const auto segna = [this] {
        if (!caricando_)
            modificata_ = true;
    };
    // Must run after the last campo call, since only fields already in testi_ are connected. For
    // line edits textEdited reports typing alone; QPlainTextEdit has no such signal, so
    // textChanged is used.
    for (const auto& [membro, w] : testi_) {
        if (auto* l = qobject_cast<QLineEdit*>(w))
            connect(l, &QLineEdit::textEdited, this, segna);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            connect(t, &QPlainTextEdit::textChanged, this, segna);
    }
    // `clicked`, like `activated` for the combos below, is emitted for user actions only, so
    // setChecked and setCurrentIndex in LeggiStato do not mark the page as changed.
    for (QCheckBox* k : {chk2Piante, chk2Prospetti, chk2Elaborati})
        connect(k, &QCheckBox::clicked, this, segna);
    for (ComboScelta* cb : {Cbo5aTipologia, cbo5aSistemiAcs, cbo5cConduzione})
        connect(cb, qOverload<int>(&QComboBox::activated), this, segna);

    CompletaCostruzione();
    LeggiStato();
    // A new page offers the first entry of each list.
    Cbo5aTipologia->setCurrentIndex(0);
    cbo5aSistemiAcs->setCurrentIndex(0);
    cbo5cConduzione->setCurrentIndex(0);
    // The page starts unmodified although the combos were just moved to their first entry. Those
    // choices reach stato_ only with a save: until the user edits something, ApplicaModifiche does
    // nothing.
    modificata_ = false;
}

frmLex10Emilia::~frmLex10Emilia() = default;

// Decides by position in the list, not by text: index 1 shows the generator data, 0 or 2 hides it,
// and -1 (no selection) leaves it as it was. Reordering the entries of ListaSistemiAcsEmilia would
// therefore show the field for the wrong system.
void frmLex10Emilia::SistemiAcsCambiato(int indice)
{
    // The separate DHW generator's data only for a separate generator; the
    // hidden text is kept and stored all the same.
    if (indice >= 0)
        crnGeneratoreAcs->setVisible(indice == 1);
}

// Linear search by object name among the text fields only; tables, check boxes and combos are not
// found. Gives null for an unknown name, which both callers check.
QWidget* frmLex10Emilia::Campo(const QString& nome) const
{
    for (const auto& [membro, w] : testi_)
        if (w->objectName() == nome)
            return w;
    return nullptr;
}

// An unknown name and an empty field both give an empty string, so the result cannot tell them
// apart. The text comes from the widget and may differ from stato_ until the next ScriviStato.
QString frmLex10Emilia::TestoCampo(const QString& nome) const
{
    const QWidget* w = Campo(nome);
    return w ? TestoDi(w) : QString();
}

// Changes the widget only: stato_ receives the text with the next ScriviStato. An unknown name is
// ignored.
void frmLex10Emilia::ImpostaTestoCampo(const QString& nome, const QString& testo)
{
    if (QWidget* w = Campo(nome))
        ImpostaTestoDi(w, testo);
}

// Resets the state and shows it, leaving the document as it is. LeggiStato also clears
// modificata_, so a following ApplicaModifiche does not write the reset page to the document
// unless the user edits it first.
void frmLex10Emilia::ResetForm()
{
    stato_.ResetForm();
    LeggiStato();
}

// ScriviStato has to come first, because the document is written from stato_ and not from the
// widgets. The modified mark is cleared before SegnalaModifica runs, so whatever that calls finds
// the page already saved; the callback may be unset.
void frmLex10Emilia::btnSalva_Click()
{
    ScriviStato();
    ModuloC::ScriviRelazioneL10Emilia(Contesto().DocRelazioneL10, stato_);
    modificata_ = false;
    if (SegnalaModifica)
        SegnalaModifica();
}

// Saves through the same path as the button, but only after an edit, so merely visiting the page
// neither rewrites the document nor triggers SegnalaModifica.
void frmLex10Emilia::ApplicaModifiche()
{
    if (modificata_)
        btnSalva_Click();
}

// Drops unsaved edits and goes back to what the document holds. The state is reset first so that
// any value the reading leaves untouched is the reset one, not what was there before.
void frmLex10Emilia::btnRipristina_Click()
{
    stato_.ResetForm();
    SystemInfo::LeggiRelazioneEmilia(Contesto().DocRelazioneL10, stato_);
    LeggiStato();
}

void frmLex10Emilia::LeggiStato()
{
    // Raised before the first widget is filled, because multi-line boxes and tables signal
    // programmatic changes too; without it, loading would mark the page as edited.
    caricando_ = true;
    for (const auto& [membro, w] : testi_)
        ImpostaTestoDi(w, stato_.*membro);
    chk2Piante->setChecked(stato_.chk2Piante != 0);
    chk2Prospetti->setChecked(stato_.chk2Prospetti != 0);
    chk2Elaborati->setChecked(stato_.chk2Elaborati != 0);
    // A stored text that matches no entry makes findText return -1, which leaves the combo without
    // a selection instead of falling back to the first entry. ScriviStato then stores an empty
    // string for it.
    Cbo5aTipologia->setCurrentIndex(Cbo5aTipologia->findText(stato_.Cbo5aTipologia, Qt::MatchExactly));
    cbo5aSistemiAcs->setCurrentIndex(cbo5aSistemiAcs->findText(stato_.cbo5aSistemiAcs, Qt::MatchExactly));
    cbo5cConduzione->setCurrentIndex(cbo5cConduzione->findText(stato_.cbo5cConduzione, Qt::MatchExactly));
    for (auto& [tabella, valore] : tabelle_)
        for (int r = 0; r < tabella->rowCount(); ++r)
            tabella->item(r, 1)->setText(valore(r));
    // Lowered only after the tables are filled, since their itemChanged handler tests it. Widgets
    // and stato_ now agree, so the modified mark is cleared as well.
    caricando_ = false;
    modificata_ = false;
}

// Copies the widgets into stato_ only; btnSalva_Click passes it on to the document. It is the
// mirror of LeggiStato, so a widget handled in one must be handled in the other.
void frmLex10Emilia::ScriviStato()
{
    // A hint field holding only blanks shows its hint: it is empty.
    for (const auto& [membro, w] : testi_) {
        const QString testo = TestoDi(w);
        const bool suggerito = Suggerimenti().contains(w->objectName());
        // Two blanks in txt1SitoIn, which has a hint, are stored as an empty string; two blanks in
        // txt1Committente, which has none, are stored as typed. Trimming serves only for the test:
        // " abc " keeps its outer blanks in either field.
        stato_.*membro = suggerito && testo.trimmed().isEmpty() ? QString() : testo;
    }
    stato_.chk2Piante = chk2Piante->isChecked() ? 1 : 0;
    stato_.chk2Prospetti = chk2Prospetti->isChecked() ? 1 : 0;
    stato_.chk2Elaborati = chk2Elaborati->isChecked() ? 1 : 0;
    // No selection is stored as an empty string, the counterpart of the -1 that LeggiStato gets
    // for a text not in the list.
    stato_.Cbo5aTipologia = Cbo5aTipologia->currentIndex() >= 0 ? Cbo5aTipologia->currentText() : QString();
    stato_.cbo5aSistemiAcs = cbo5aSistemiAcs->currentIndex() >= 0 ? cbo5aSistemiAcs->currentText() : QString();
    stato_.cbo5cConduzione = cbo5cConduzione->currentIndex() >= 0 ? cbo5cConduzione->currentText() : QString();
    // valore(r) returns a reference, so the assignment writes straight into the state array.
    // Locked cells are copied as well and carry back the text they were loaded with.
    for (auto& [tabella, valore] : tabelle_)
        for (int r = 0; r < tabella->rowCount(); ++r)
            valore(r) = tabella->item(r, 1)->text();
}
