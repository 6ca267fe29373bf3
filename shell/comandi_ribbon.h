#pragma once
// The command table of the main window: every control of the ribbon, the
// File and Help menus with its numeric command id, kind, caption, place
// (tab and group) and look. The ribbon widget is built from this table and
// the dispatcher reads captions and groups from it, so an id means the same
// control everywhere.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

enum class TipoControllo {
    Pulsante,          // button
    CasellaControllo,  // check box
    Combo,             // drop-down list
    Galleria,          // gallery of items
    PulsanteDiviso,    // split button: the face is a command, the arrow a popup
    PulsanteMenu,      // button that opens a popup
    Etichetta,         // label, no command
    ElencoRecenti,     // the recent-projects list of the File menu
    PulsanteInferiore, // button of the File menu's bottom bar
    CasellaTesto,      // one-line edit box (Enter runs the command)
    BarraScorrimento,  // horizontal scroll bar (a move runs the command)
    Ospite,            // a list hosted in the group (the building/zone chooser)
};

// Where a control lives: a ribbon tab (0 to 5) or one of the menus.
namespace PosizioneControllo {
constexpr int MenuFile = -1;
constexpr int MenuHelp = -2;
constexpr int MenuImporta = -3; // popup of the split button 50010
constexpr int MenuTabella = -4; // popup of the table button 806 of "Stampe"
} // namespace PosizioneControllo

// Sub-menus of the table popup: the item's `sottomenu`, and the id the
// sub-menu itself bears (0 "Inserisci", 1 "Elimina", 821 "Dividi").
namespace SottomenuTabella {
constexpr int Nessuno = -1;
constexpr int Inserisci = 0;
constexpr int Elimina = 1;
constexpr int Dividi = 821;
} // namespace SottomenuTabella // namespace PosizioneControllo

struct DefinizioneComando {
    int id = 0;
    TipoControllo tipo = TipoControllo::Pulsante;
    QString didascalia;        // with "&" before the access key
    int scheda = 0;            // tab index, or a PosizioneControllo value
    int gruppo = 0;            // group id within the tab (from 1); 0 in the menus
    int icona = 0;             // picture id; the own id when the table gives none
    bool separatore = false;   // separator before the control
    QString suggerimento;      // tooltip
    bool grande = false;       // large button, icon above the caption
    bool visibile = true;      // initial state
    bool abilitato = true;     // initial state
    int larghezza = 0;         // combo and gallery width in pixels (0: the widget's own)
    int larghezzaElenco = 0;   // drop-down list width of a combo
    bool mostraDidascalia = true; // combos: caption before the box
    bool modificabile = false; // combos: typed text allowed
    QStringList voci;          // combos: the fixed items
    QString testoIniziale;     // combos and labels: the text at creation
    int minimo = 0, massimo = 0, valore = 0; // scroll bar
    int sottomenu = -1;        // table popup items: SottomenuTabella value
};

struct DefinizioneScheda {
    int indice = 0;
    QString didascalia;
};

struct DefinizioneGruppo {
    int scheda = 0;
    int id = 0;
    QString didascalia;
};

// A whole ribbon: its controls, tabs and groups. `completa`: the main
// window's ribbon, with the File and Help menus, the quick-access copies and
// the key bindings; a second window's ribbon has only its tabs.
struct TabellaRibbon {
    std::vector<DefinizioneComando> comandi;
    std::vector<DefinizioneScheda> schede;
    std::vector<DefinizioneGruppo> gruppi;
    bool completa = true;
};

namespace mComandiRibbon {

// The main window's ribbon.
const TabellaRibbon& TabellaPrincipale();

// Every control, in building order (File menu, tabs 0 to 5, table popup, Help menu).
const std::vector<DefinizioneComando>& Comandi();
const std::vector<DefinizioneScheda>& Schede();
const std::vector<DefinizioneGruppo>& Gruppi();

// The control with that id; null when no control has it (603, 750).
const DefinizioneComando* TrovaComando(int id);
// The same, only when the control is of that kind.
const DefinizioneComando* TrovaComando(TipoControllo tipo, int id);
// The caption of a group of a tab; "" when none.
QString DidascaliaGruppo(int scheda, int gruppo);
// The caption without the access-key marks.
QString SenzaTastoAccesso(const QString& didascalia);

// The quick-access copies, left to right: (id, icon).
struct CopiaAccessoRapido {
    int id;
    int icona;
};
const std::vector<CopiaAccessoRapido>& AccessoRapido();
// The caption of a sub-menu of the table popup.
QString DidascaliaSottomenu(int sottomenu);

// Key bindings: Ctrl+N, F9, Ctrl+S.
struct Scorciatoia {
    QString tasti; // in the portable key-sequence text form
    int id;
};
const std::vector<Scorciatoia>& Scorciatoie();

// Ids of the pack's own notifications.
constexpr int IdSchedaSelezionata = 9604;
constexpr int IdPersonalizzaAccessoRapido = 9607;
constexpr int IdFileRecente = 35003;
constexpr int IdEliminaMessaggi = 401;

} // namespace mComandiRibbon
