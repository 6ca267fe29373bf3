// The command table and the ribbon built from it: every id with its
// caption, group and kind; the look-ups that find nothing; menus, copies
// and key bindings.

#include "aiuti_shell.h"

#include "shell/comandi_ribbon.h"
#include "shell/ui/barra_multifunzione.h"
#include "tests/elenco_atteso.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>

#include <algorithm>
#include <set>

namespace {

using T = TipoControllo;

// One expected row, checked against the DefinizioneComando found under the same id. The rows are
// written out by hand rather than taken from the table, so an accidental change of a caption,
// kind, tab or group in the table shows up as a difference.
struct AttesoComando {
    // Key for mComandiRibbon::TrovaComando. A row whose id is not in the table ends the test that
    // reads these rows.
    int id;
    T tipo;
    // Decoded with QString::fromUtf8 before the comparison, with the "&" marks as part of the
    // text. A hex escape takes in any hex digits that follow it, so the caption of 521 closes its
    // literal after "\xA0": the "C" of "Calcolo" would otherwise be read as part of the escape.
    const char* didascalia; // UTF-8
    // From 0 up this is a position in mComandiRibbon::Schede(). The negative numbers -1 to -4 are
    // places outside the tabs, the menus that the first test accepts through PosizioneControllo.
    int scheda;
    // The table holds a group id, not this text. The test turns tab and id into a caption with
    // DidascaliaGruppo, which must give an empty string where "" is written here.
    const char* gruppo;     // caption of the group ("" none)
};

// The controls as the program has always shown them: captions, places and
// kinds that users and the help know. The checks of the whole table walk
// the table itself.
const AttesoComando kComandi[] = {
    {50001, T::Pulsante, "&Nuovo", -1, ""},
    {50002, T::Pulsante, "Ap&ri...", -1, ""},
    {50003, T::Pulsante, "&Salva", -1, ""},
    {50004, T::Pulsante, "S&alva con nome...", -1, ""},
    {50008, T::Pulsante, "&Controllo / Calcolo", -1, ""},
    {50016, T::Pulsante, "&Esporta XML", -1, ""},
    {50010, T::PulsanteDiviso, "Importa da Velatrix", -1, ""},
    {50051, T::Pulsante, "Progetti", -3, ""},
    {50052, T::Pulsante, "Tabelle (Materiali/Strutture)", -3, ""},
    {35003, T::ElencoRecenti, "Progetti recenti", -1, ""},
    {50015, T::PulsanteInferiore, "Opz&ioni", -1, ""},
    {57665, T::PulsanteInferiore, "E&sci da BRX 4700", -1, ""},
    {101, T::Pulsante, "&Generale", 0, "Progetto"},
    {102, T::Pulsante, "&Dati climatici", 0, "Progetto"},
    {104, T::Pulsante, "&Componenti", 0, "Progetto"},
    {103, T::Pulsante, "&Professionisti", 0, "Progetto"},
    {105, T::Pulsante, "&Subalterni", 0, "Progetto"},
    {106, T::Pulsante, "&Materiali", 0, "Archivio"},
    {107, T::Pulsante, "&Componenti", 0, "Archivio"},
    {115, T::Pulsante, "&Salva archivio", 0, "Archivio"},
    {149, T::Combo, "Seleziona", 1, "Azioni"},
    {150, T::Pulsante, "&Aggiungi", 1, "Azioni"},
    {151, T::Pulsante, "&Elimina", 1, "Azioni"},
    {165, T::Pulsante, "&Duplica", 1, "Azioni"},
    {166, T::Pulsante, "Modifica &orientamento", 1, "Azioni"},
    {167, T::Pulsante, "O&rdinamento", 1, "Azioni"},
    {168, T::Pulsante, "\xE2\x80\xB0", 1, "Azioni"},
    {152, T::Pulsante, "&Generale", 1, "Zona"},
    {163, T::Pulsante, "Capacit\xC3\xA0 termica", 1, "Zona"},
    {164, T::Pulsante, "Fabbisogno ACS", 1, "Zona"},
    {154, T::Pulsante, "&Apporti termici interni", 1, "Zona"},
    {155, T::Pulsante, "&Emissione/Regolazione", 1, "Zona"},
    {156, T::Pulsante, "&Opachi", 1, "Scambi termici con l'esterno"},
    {157, T::Pulsante, "&Trasparenti", 1, "Scambi termici con l'esterno"},
    {159, T::Pulsante, "&Ponti termici", 1, "Scambi termici con l'esterno"},
    {162, T::Pulsante, "Pavimenti su &terreno", 1, "Scambi termici con l'esterno"},
    {160, T::Pulsante, "Ambienti non &climatizzati", 1, "Scambi termici con l'esterno"},
    {161, T::Pulsante, "Ambienti a temperatura &diversa", 1, "Scambi termici con l'esterno"},
    {153, T::Pulsante, "&Ventilazione", 1, "Scambi termici con l'esterno"},
    {171, T::CasellaControllo, "&Riscaldamento", 1, "Mostra"},
    {172, T::CasellaControllo, "&Raffrescamento", 1, "Mostra"},
    {201, T::Pulsante, "&Tubazioni", 2, "Distribuzione riscaldamento"},
    {203, T::Pulsante, "&Accumulo", 2, "Distribuzione riscaldamento"},
    {250, T::Pulsante, "&Distribuzione", 2, "Distribuzione ACS"},
    {251, T::Pulsante, "&Accumulo", 2, "Distribuzione ACS"},
    {252, T::Pulsante, "&Circuito primario", 2, "Distribuzione ACS"},
    {204, T::Pulsante, "&Riscaldamento", 2, "Generazione"},
    {253, T::Pulsante, "&Acqua calda sanitaria", 2, "Generazione"},
    {208, T::Pulsante, "&Solare termico (versione beta)", 2, "Solare termico (codice progetto E02019984)"},
    {209, T::Pulsante, "&Accumulo (versione beta)", 2, "Solare termico (codice progetto E02019984)"},
    {521, T::Pulsante, "&Controllo\xC2\xA0/\xC2\xA0" "Calcolo", 3, ""},
    {522, T::Combo, "Zona:", 3, "Fabbisogno di zona"},
    {504, T::Pulsante, "&Aggiorna elenco zone", 3, "Fabbisogno di zona"},
    {505, T::Pulsante, "&ACS/Scaldaacqua", 3, "Fabbisogno di zona"},
    {506, T::Pulsante, "Ris&caldamento", 3, "Fabbisogno di zona"},
    {507, T::Pulsante, "Ra&ffrescamento", 3, "Fabbisogno di zona"},
    {508, T::Pulsante, "&Acqua calda sanitaria", 3, "Fabbisogno d'impianto"},
    {509, T::Pulsante, "Ris&caldamento", 3, "Fabbisogno d'impianto"},
    {510, T::Pulsante, "Ra&ffrescamento", 3, "Fabbisogno d'impianto"},
    {511, T::Pulsante, "&Solare termico", 3, "Fabbisogno d'impianto"},
    {512, T::Pulsante, "&Energia primaria", 3, "Fabbisogno d'impianto"},
    {601, T::Pulsante, "&Indicatori (edificio)", 3, "Prestazioni energetiche"},
    {604, T::Galleria, "Styles", 4, ""},
    {602, T::Pulsante, "&Attestati", 4, ""},
    {606, T::Pulsante, "&Relazione L.10/91", 4, ""},
    {600, T::Pulsante, "&Aggiorna", 4, ""},
    {1300, T::PulsanteMenu, "Help", -2, ""},
    {1301, T::Pulsante, "Guida in linea", -2, ""},
    {1302, T::Pulsante, "Ricerca", -2, ""},
    {1304, T::Pulsante, "Cronologia delle modifiche", -2, ""},
    {1305, T::Pulsante, "Certificato di conformit\xC3\xA0", -2, ""},
    // Tab 5 "Stampe" and the popup of its table button.
    {700, T::Combo, "Seleziona", 5, "Documenti"},
    {701, T::Pulsante, "", 5, "Documenti"},
    {702, T::Pulsante, "", 5, "Documenti"},
    {1402, T::Pulsante, "Salva", 5, "Documento"},
    {723, T::Pulsante, "Stampa", 5, "Documento"},
    {724, T::Pulsante, "Esporta", 5, "Documento"},
    {805, T::Pulsante, "Seleziona tutto", 5, "Documento"},
    {825, T::Pulsante, "Blocchi di testo", 5, "Documento"},
    {800, T::Pulsante, "Taglia", 5, "Documento"},
    {801, T::Pulsante, "Copia", 5, "Documento"},
    {802, T::Pulsante, "Incolla", 5, "Documento"},
    {729, T::Pulsante, "", 5, "Documento"},
    {730, T::Pulsante, "", 5, "Documento"},
    {735, T::Pulsante, "Aggiorna", 5, "Documento"},
    {707, T::Combo, "", 5, "Carattere"},
    {708, T::Combo, "", 5, "Carattere"},
    {709, T::Pulsante, "", 5, "Carattere"},
    {710, T::Pulsante, "", 5, "Carattere"},
    {711, T::Pulsante, "", 5, "Carattere"},
    {712, T::Pulsante, "", 5, "Paragrafo"},
    {713, T::Pulsante, "", 5, "Paragrafo"},
    {816, T::Pulsante, "", 5, "Paragrafo"},
    {817, T::Pulsante, "", 5, "Paragrafo"},
    {714, T::Pulsante, "", 5, "Paragrafo"},
    {715, T::Pulsante, "", 5, "Paragrafo"},
    {716, T::Pulsante, "", 5, "Paragrafo"},
    {717, T::Pulsante, "", 5, "Paragrafo"},
    {718, T::Pulsante, "", 5, "Paragrafo"},
    {806, T::PulsanteMenu, "Tabella", 5, "Inserisci"},
    {818, T::Pulsante, "Interruzione", 5, "Inserisci"},
    {819, T::Pulsante, "Intestazione di pagina", 5, "Inserisci"},
    {820, T::Pulsante, "Piè di pagina", 5, "Inserisci"},
    {824, T::Pulsante, "Blocchi di testo", 5, "Inserisci"},
    {720, T::CasellaTesto, "", 5, "Strumenti"},
    {731, T::Pulsante, "", 5, "Strumenti"},
    {732, T::Pulsante, "", 5, "Strumenti"},
    {737, T::Etichetta, "100 %", 5, "Strumenti"},
    {736, T::BarraScorrimento, "", 5, "Strumenti"},
    {722, T::Ospite, "Seleziona", 5, "Zone"},
    {704, T::Pulsante, "Inserisci", 5, "Campi"},
    {705, T::Pulsante, "Elimina", 5, "Campi"},
    {706, T::Pulsante, "Sostituisci", 5, "Campi"},
    {807, T::Pulsante, "Tabella...", -4, ""},
    {811, T::Pulsante, "Colonna a sinistra", -4, ""},
    {812, T::Pulsante, "Colonna a destra", -4, ""},
    {809, T::Pulsante, "Riga sopra", -4, ""},
    {810, T::Pulsante, "Riga sotto", -4, ""},
    {815, T::Pulsante, "Tabella", -4, ""},
    {813, T::Pulsante, "Colonna", -4, ""},
    {814, T::Pulsante, "Riga", -4, ""},
    {822, T::Pulsante, "Prima", -4, ""},
    {823, T::Pulsante, "Dopo", -4, ""},
    {808, T::Pulsante, "Proprietà tabella...", -4, ""},
    {1306, T::Pulsante, "Sinottico DPR 59", -2, ""},
    {1307, T::Pulsante, "Conversione BRX4700 -> CENED+ (PDF)", -2, ""},
};

// Adds nothing to its base: it gives the tests that need a running main window their suite name
// and Avvia(). The TabellaComandi tests read the static table only and so use plain TEST.
class Ribbon : public shell_test::AmbienteShell
{
};

} // namespace

// Every control of the table has a place and a known group; the
// controls of kComandi have their captions, places and kinds (a control
// added to the table needs no line there).
TEST(TabellaComandi, EveryControlWithCaptionGroupAndKind)
{
    const auto& comandi = mComandiRibbon::Comandi();
    // Held as a signed int because scheda can be negative. Compared with an unsigned size, -1
    // would turn into a very large number.
    const int schede = int(mComandiRibbon::Schede().size());
    for (const DefinizioneComando& d : comandi) {
        // The EXPECT checks below let the loop go on after a failure, so the id is attached to
        // each message to tell which control it belongs to.
        SCOPED_TRACE(d.id);
        // With the six tabs that TabsAndIcons expects, 0 to 5 pass and 6 fails. A negative number
        // passes only as one of the four menu places.
        EXPECT_TRUE((d.scheda >= 0 && d.scheda < schede) || d.scheda == PosizioneControllo::MenuFile
                    || d.scheda == PosizioneControllo::MenuHelp || d.scheda == PosizioneControllo::MenuImporta
                    || d.scheda == PosizioneControllo::MenuTabella)
            << d.scheda;
        // Group 0 means that the control stands in no group, so there is nothing to look up.
        // Controls placed in menus are left out as well, since groups are declared per tab.
        if (d.scheda >= 0 && d.gruppo != 0) {
            const auto& gruppi = mComandiRibbon::Gruppi();
            // Both the tab and the id must match: a group declared with the same id on another tab
            // does not count.
            EXPECT_TRUE(std::any_of(gruppi.begin(), gruppi.end(), [&](const DefinizioneGruppo& g) {
                return g.scheda == d.scheda && g.id == d.gruppo;
            })) << "group " << d.gruppo << " of tab " << d.scheda << " is not declared";
        }
    }
    // This pass goes one way, from the expected rows to the table. An extra control in the table
    // passes, while one that was removed or changed fails.
    for (const AttesoComando& a : kComandi) {
        SCOPED_TRACE(a.id);
        const DefinizioneComando* d = mComandiRibbon::TrovaComando(a.id);
        // A fatal check, because d is dereferenced just below. It ends the whole test, so after a
        // missing id neither the remaining rows nor the uniqueness of the ids is checked.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->tipo, a.tipo);
        EXPECT_EQ(d->didascalia, QString::fromUtf8(a.didascalia));
        EXPECT_EQ(d->scheda, a.scheda);
        EXPECT_EQ(mComandiRibbon::DidascaliaGruppo(d->scheda, d->gruppo), QString::fromUtf8(a.gruppo));
    }
    // Ids are unique.
    std::set<int> visti;
    // insert() returns false in its second member when the id is already in the set, so the second
    // control with a repeated id is the one reported.
    for (const auto& d : comandi)
        EXPECT_TRUE(visti.insert(d.id).second) << d.id;
}

TEST(TabellaComandi, IdsWithoutControlAreNotFound)
{
    EXPECT_EQ(mComandiRibbon::TrovaComando(603), nullptr);
    EXPECT_EQ(mComandiRibbon::TrovaComando(750), nullptr);
    // This overload takes the kind as well, and an id that does not exist must give null whatever
    // kind is asked for.
    EXPECT_EQ(mComandiRibbon::TrovaComando(TipoControllo::CasellaControllo, 603), nullptr);
    EXPECT_EQ(mComandiRibbon::TrovaComando(TipoControllo::Combo, 750), nullptr);
    // A control looked up under another kind is not found either.
    EXPECT_EQ(mComandiRibbon::TrovaComando(TipoControllo::Combo, 101), nullptr);
    // The counterpart of the null results above: 149 is a Combo, so a look-up by kind that found
    // nothing at all would fail here.
    EXPECT_NE(mComandiRibbon::TrovaComando(TipoControllo::Combo, 149), nullptr);
}

TEST(TabellaComandi, TabsAndIcons)
{
    // Gathered in the order of Schede(), whose positions are the numbers that scheda uses:
    // "Stampe" comes sixth, so its controls carry 5. Moving a tab means renumbering the controls
    // placed on the tabs that shift.
    QStringList schede;
    for (const auto& s : mComandiRibbon::Schede())
        schede << s.didascalia;
    EXPECT_TRUE(StessoElenco(schede, {"&Home", "Zone termiche", "&Impianto", "&Calcolo/Risultati", "&Elaborati", "Stampe"},
                             "TabellaComandi.TabsAndIcons (tests/shell/test_comandi_ribbon.cpp)"));
    // Icons the table names instead of the own id.
    const std::pair<int, int> icone[] = {{50008, 50013}, {152, 101}, {201, 509}, {203, 506}, {253, 503},
                                         {208, 207}, {521, 50013}, {505, 503}, {512, 508}, {600, 50014},
                                         {50015, 1203}, {57665, 1202}, {156, 156}};
    // One picture can serve several controls: 50008 and 521 share 50013, and 253 and 505 share
    // 503. The last pair, 156 with 156, is the ordinary case of a control whose picture has its
    // own id.
    for (const auto& [id, icona] : icone)
        EXPECT_EQ(mComandiRibbon::TrovaComando(id)->icona, icona) << id;
}

// A command's picture is drawn by shell/strumenti/genera_icone.cpp into the
// installed pictures; a command added without its picture would show a
// blank button. The table popup's entries are text only.
TEST(TabellaComandi, EveryIconIsInstalled)
{
    // BRX_DATA_DIR has to be defined by the build as a string literal, because it is joined to the
    // path beside it at compile time.
    const QString cartella = QStringLiteral(BRX_DATA_DIR "/Immagini/ribbon/");
    for (const auto& d : mComandiRibbon::Comandi())
        if (d.icona > 0 && d.scheda != PosizioneControllo::MenuTabella)
            EXPECT_TRUE(QFileInfo::exists(cartella + QString::number(d.icona) + QStringLiteral(".png")))
                << d.id << " " << d.didascalia.toStdString() << ": no picture " << d.icona
                << ".png (draw it in genera_icone)";
}

TEST_F(Ribbon, BuiltRibbonHasOneActionPerId)
{
    frmMain& f = Avvia();
    BarraMultifunzione& r = f.Ribbon();
    for (const DefinizioneComando& d : mComandiRibbon::Comandi()) {
        SCOPED_TRACE(d.id);
        QAction* azione = r.Azione(d.id);
        // Fatal, since the action is used in the lines that follow. A control added to the table
        // but not built by the ribbon stops the test here, with its id in the trace.
        ASSERT_NE(azione, nullptr);
        // The action carries its command id as its data, which is also how the File menu's entries
        // are recognised in InitialStatesMenusAndKeys.
        EXPECT_EQ(azione->data().toInt(), d.id);
        EXPECT_EQ(azione->text(), d.didascalia);
        EXPECT_EQ(azione->property("gruppo").toString(), mComandiRibbon::DidascaliaGruppo(d.scheda, d.gruppo));
        EXPECT_EQ(azione->property("tipo").toInt(), static_cast<int>(d.tipo));
        // Compares pointers, not contents: the look-up by kind and id must return the very action
        // that Azione(id) gives, not a second one with the same text.
        EXPECT_EQ(r.TrovaControllo(d.tipo, d.id), azione);
    }
    EXPECT_EQ(r.Azione(603), nullptr);
    EXPECT_EQ(r.Azione(750), nullptr);
    EXPECT_EQ(r.TrovaControllo(TipoControllo::CasellaControllo, 603), nullptr);
    EXPECT_EQ(r.TrovaControllo(TipoControllo::Combo, 750), nullptr);
    EXPECT_EQ(r.Combo(750), nullptr);

    // Tab row and the right-aligned Help menu.
    ASSERT_EQ(r.BarraSchede()->count(), static_cast<int>(mComandiRibbon::Schede().size()))
        << "a tab of shell/comandi_ribbon.cpp (Schede) the ribbon does not build";
    EXPECT_EQ(r.BarraSchede()->tabText(1), QStringLiteral("Zone termiche"));
    // A freshly started window shows the first tab, "&Home".
    EXPECT_EQ(r.SchedaSelezionata(), 0);
    // kComandi has seven controls at -2. Without 1300, the button that stands for the menu itself,
    // six entries remain, and the four separators are actions too, which makes 10.
    EXPECT_EQ(r.MenuHelp()->actions().size(), 10)
        << "six entries and four separators: an entry added to the Help menu is counted here "
           "(Ribbon.BuiltRibbonHasOneActionPerId, tests/shell/test_comandi_ribbon.cpp)";
}

TEST_F(Ribbon, InitialStatesMenusAndKeys)
{
    frmMain& f = Avvia();
    BarraMultifunzione& r = f.Ribbon();
    // The export entry is the File menu's sixth control, hidden under the national procedure.
    QList<QAction*> controlli;
    // QMenu lists its separators among its actions, so they are dropped before entries are counted
    // by position.
    for (QAction* a : r.MenuFile()->actions())
        if (!a->isSeparator())
            controlli << a;
    // Guards the at(5) below, which must not be called on a shorter list.
    ASSERT_GE(controlli.size(), 6);
    // Index 5 is the sixth entry: 50001, 50002, 50003, 50004 and 50008 come before it. A hidden
    // action stays in the menu's list, so the position holds although the entry is not shown.
    EXPECT_EQ(controlli.at(5)->data().toInt(), 50016);
    EXPECT_FALSE(r.Azione(50016)->isVisible());
    EXPECT_FALSE(r.Azione(253)->isEnabled());
    EXPECT_EQ(r.ElementoSelezionatoGalleria(), 2);
    // Guards at(0) and at(1) below.
    ASSERT_GE(r.ElementiGalleria().size(), 2);
    // The caption is the multiplication sign, not the letter x. Giving its code point keeps the
    // two from being confused.
    EXPECT_EQ(r.ElementiGalleria().at(0).didascalia, QString(QChar(0x00D7)));
    EXPECT_EQ(r.ElementiGalleria().at(1).didascalia, QStringLiteral("Edificio"));

    EXPECT_EQ(r.Azione(50001)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(r.Azione(50008)->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(r.Azione(50003)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(r.Azione(50002)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    // The zone selectors are pick lists: nothing typed becomes a zone.
    ASSERT_NE(r.Combo(149), nullptr);
    EXPECT_FALSE(r.Combo(149)->isEditable());
    EXPECT_FALSE(r.Combo(522)->isEditable());
}

TEST_F(Ribbon, LayoutTextRoundTrip)
{
    frmMain& f = Avvia();
    BarraMultifunzione& r = f.Ribbon();
    // Both settings are changed before the layout is taken, then turned the other way before it is
    // applied. Without that second change the checks would pass even if ApplicaLayout did nothing.
    r.ImpostaMinimizzata(true);
    r.MostraCopia(1, false);
    const QString layout = r.Layout();
    r.ImpostaMinimizzata(false);
    r.MostraCopia(1, true);
    r.ApplicaLayout(layout);
    EXPECT_TRUE(r.Minimizzata());
    EXPECT_FALSE(r.CopiaVisibile(1));
    // Copy 0 was not touched, so hiding copy 1 must neither be stored nor restored as a state of
    // both.
    EXPECT_TRUE(r.CopiaVisibile(0));
    // A text that is not ours changes nothing.
    r.ApplicaLayout(QStringLiteral("\x01garbage=;;Minimizzata=7"));
    // The ribbon is still minimized from the layout applied before. The rejected text contains a
    // "Minimizzata=" entry of its own, and this shows that the entry did not reset the state.
    EXPECT_TRUE(r.Minimizzata());
}
