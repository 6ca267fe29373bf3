/*
 * Holds the fixed data of the main ribbon and the lookups on it. Costruisci fills one list of
 * control records, C making each record and the local add appending it and handing it back for
 * further settings. Comandi keeps that list, and the TrovaComando functions search it by id. Tabs,
 * groups, quick-access copies and key bindings are separate lists tied to the controls by numbers
 * alone, so a changed id or group number must be changed in each of them. TabellaPrincipale
 * bundles controls, tabs and groups for the ribbon widget.
 */
#include "shell/comandi_ribbon.h"

#include <algorithm>

namespace mComandiRibbon {

namespace {

using T = TipoControllo;
namespace P = PosizioneControllo;

// Sets the fields that the table's rows have in common; the others keep the defaults of
// DefinizioneComando until the caller changes them on the stored record.
DefinizioneComando C(int id, T tipo, const QString& didascalia, int scheda, int gruppo, int icona = 0,
                     bool separatore = false)
{
    DefinizioneComando d;
    d.id = id;
    d.tipo = tipo;
    d.didascalia = didascalia;
    d.scheda = scheda;
    d.gruppo = gruppo;
    // Zero stands for the control's own id: 150 gets icon 150, 152 is given 101, and the combo 149
    // keeps its -1.
    d.icona = icona == 0 ? id : icona;
    d.separatore = separatore;
    return d;
}

// The order of the calls is the order of the list, whatever the ids. Ids must be unique, because a
// search by id stops at the first match.
std::vector<DefinizioneComando> Costruisci()
{
    std::vector<DefinizioneComando> c;
    auto add = [&](DefinizioneComando d) -> DefinizioneComando& {
        c.push_back(std::move(d));
        // The reference points into the vector and is good only until the next add, which may move
        // all the records. Settings are therefore made in the same statement or before the
        // following call.
        return c.back();
    };

    // File menu.
    add(C(50001, T::Pulsante, QStringLiteral("&Nuovo"), P::MenuFile, 0));
    add(C(50002, T::Pulsante, QStringLiteral("Ap&ri..."), P::MenuFile, 0));
    add(C(50003, T::Pulsante, QStringLiteral("&Salva"), P::MenuFile, 0));
    add(C(50004, T::Pulsante, QStringLiteral("S&alva con nome..."), P::MenuFile, 0));
    // Shares icon 50013 with button 521 of tab 3 but is a command of its own; the F9 binding and
    // the quick-access copy name this id, not 521.
    add(C(50008, T::Pulsante, QStringLiteral("&Controllo / Calcolo"), P::MenuFile, 0, 50013, true));
    // Hidden at the start but still in the table, so TrovaComando finds it.
    add(C(50016, T::Pulsante, QStringLiteral("&Esporta XML"), P::MenuFile, 0, 0, true)).visibile = false;
    add(C(50010, T::PulsanteDiviso, QStringLiteral("Importa da Velatrix"), P::MenuFile, 0, 0, true));
    add(C(50051, T::Pulsante, QStringLiteral("Progetti"), P::MenuImporta, 0));
    add(C(50052, T::Pulsante, QStringLiteral("Tabelle (Materiali/Strutture)"), P::MenuImporta, 0));
    // A single record stands for the whole list of recent projects. Its id comes from the header's
    // constant, so other code can use the same number by name.
    add(C(IdFileRecente, T::ElencoRecenti, QStringLiteral("Progetti recenti"), P::MenuFile, 0, -1, true));
    add(C(50015, T::PulsanteInferiore, QStringLiteral("Opz&ioni"), P::MenuFile, 0, 1203));
    add(C(57665, T::PulsanteInferiore, QStringLiteral("E&sci da BRX 4700"), P::MenuFile, 0, 1202));

    // Tab 0 "&Home".
    add(C(101, T::Pulsante, QStringLiteral("&Generale"), 0, 1));
    add(C(102, T::Pulsante, QStringLiteral("&Dati climatici"), 0, 1));
    add(C(104, T::Pulsante, QStringLiteral("&Componenti"), 0, 1));
    add(C(103, T::Pulsante, QStringLiteral("&Professionisti"), 0, 1, 0, true));
    add(C(105, T::Pulsante, QStringLiteral("&Subalterni"), 0, 1));
    add(C(106, T::Pulsante, QStringLiteral("&Materiali"), 0, 2, 106));
    add(C(107, T::Pulsante, QStringLiteral("&Componenti"), 0, 2, 107));
    add(C(115, T::Pulsante, QStringLiteral("&Salva archivio"), 0, 2, 115));

    // Tab 1 "Zone termiche".
    {
        auto& selettore = add(C(149, T::Combo, QStringLiteral("Seleziona"), 1, 1, -1));
        selettore.larghezza = 182;
        // The opened list is wider than the closed box, 380 against 182, which leaves room for
        // long entries.
        selettore.larghezzaElenco = 380;
        selettore.mostraDidascalia = false;
    }
    add(C(150, T::Pulsante, QStringLiteral("&Aggiungi"), 1, 1, 0, true)).suggerimento = QStringLiteral("Aggiungi");
    add(C(151, T::Pulsante, QStringLiteral("&Elimina"), 1, 1)).suggerimento = QStringLiteral("Elimina");
    add(C(165, T::Pulsante, QStringLiteral("&Duplica"), 1, 1)).suggerimento = QStringLiteral("Duplica");
    add(C(166, T::Pulsante, QStringLiteral("Modifica &orientamento"), 1, 1, 0, true));
    add(C(167, T::Pulsante, QStringLiteral("O&rdinamento"), 1, 1));
    // The caption is just the per mille sign, so the tooltip has to carry the meaning in words.
    add(C(168, T::Pulsante, QString(QChar(0x2030)), 1, 1, 0, true)).suggerimento =
        QStringLiteral("Ripartizione quote millesimali");
    add(C(152, T::Pulsante, QStringLiteral("&Generale"), 1, 2, 101));
    add(C(163, T::Pulsante, QStringLiteral("Capacità termica"), 1, 2));
    add(C(164, T::Pulsante, QStringLiteral("Fabbisogno ACS"), 1, 2));
    add(C(154, T::Pulsante, QStringLiteral("&Apporti termici interni"), 1, 2));
    add(C(155, T::Pulsante, QStringLiteral("&Emissione/Regolazione"), 1, 2));
    add(C(156, T::Pulsante, QStringLiteral("&Opachi"), 1, 3));
    add(C(157, T::Pulsante, QStringLiteral("&Trasparenti"), 1, 3));
    add(C(159, T::Pulsante, QStringLiteral("&Ponti termici"), 1, 3));
    add(C(162, T::Pulsante, QStringLiteral("Pavimenti su &terreno"), 1, 3));
    add(C(160, T::Pulsante, QStringLiteral("Ambienti non &climatizzati"), 1, 3));
    add(C(161, T::Pulsante, QStringLiteral("Ambienti a temperatura &diversa"), 1, 3));
    // Last in its group in spite of its lower id, since position follows the order of these calls.
    add(C(153, T::Pulsante, QStringLiteral("&Ventilazione"), 1, 3, 0, true));
    add(C(171, T::CasellaControllo, QStringLiteral("&Riscaldamento"), 1, 4, -1));
    add(C(172, T::CasellaControllo, QStringLiteral("&Raffrescamento"), 1, 4, -1));

    // Tab 2 "&Impianto".
    add(C(201, T::Pulsante, QStringLiteral("&Tubazioni"), 2, 1, 509));
    // The last number is a picture, not a command: 506 here is an icon, while the command 506 is a
    // heating button on tab 3 and itself shows icon 501.
    add(C(203, T::Pulsante, QStringLiteral("&Accumulo"), 2, 1, 506));
    add(C(250, T::Pulsante, QStringLiteral("&Distribuzione"), 2, 2, 505));
    add(C(251, T::Pulsante, QStringLiteral("&Accumulo"), 2, 2, 506));
    add(C(252, T::Pulsante, QStringLiteral("&Circuito primario"), 2, 2, 507));
    add(C(204, T::Pulsante, QStringLiteral("&Riscaldamento"), 2, 3, 501));
    // Starts disabled although its visible flag stays true.
    add(C(253, T::Pulsante, QStringLiteral("&Acqua calda sanitaria"), 2, 3, 503)).abilitato = false;
    add(C(208, T::Pulsante, QStringLiteral("&Solare termico (versione beta)"), 2, 4, 207, true));
    add(C(209, T::Pulsante, QStringLiteral("&Accumulo (versione beta)"), 2, 4, 506));

    // Tab 3 "&Calcolo/Risultati".
    add(C(521, T::Pulsante, QStringLiteral("&Controllo") + QChar(0x00A0) + QStringLiteral("/") + QChar(0x00A0)
                                + QStringLiteral("Calcolo"),
          3, 1, 50013))
        .grande = true;
    {
        auto& zona = add(C(522, T::Combo, QStringLiteral("Zona:"), 3, 2, -1));
        zona.larghezza = 220;
        zona.larghezzaElenco = 450;
    }
    // The same 220 as combo 522 above; change the two together to keep them equally wide.
    add(C(504, T::Pulsante, QStringLiteral("&Aggiorna elenco zone"), 3, 2)).larghezza = 220;
    add(C(505, T::Pulsante, QStringLiteral("&ACS/Scaldaacqua"), 3, 2, 503, true));
    add(C(506, T::Pulsante, QStringLiteral("Ris&caldamento"), 3, 2, 501));
    add(C(507, T::Pulsante, QStringLiteral("Ra&ffrescamento"), 3, 2, 502));
    add(C(508, T::Pulsante, QStringLiteral("&Acqua calda sanitaria"), 3, 3, 503));
    // Repeats caption and icon of 506 in the group before. Only the group tells them apart,
    // "Fabbisogno di zona" there and "Fabbisogno d'impianto" here, so a title made from the
    // caption alone is ambiguous.
    add(C(509, T::Pulsante, QStringLiteral("Ris&caldamento"), 3, 3, 501));
    add(C(510, T::Pulsante, QStringLiteral("Ra&ffrescamento"), 3, 3, 502));
    add(C(511, T::Pulsante, QStringLiteral("&Solare termico"), 3, 3, 207));
    add(C(512, T::Pulsante, QStringLiteral("&Energia primaria"), 3, 3, 508));
    add(C(601, T::Pulsante, QStringLiteral("&Indicatori (edificio)"), 3, 4));

    // Tab 4 "&Elaborati".
    add(C(604, T::Galleria, QStringLiteral("Styles"), 4, 1, -1, true)).larghezza = 230;
    add(C(602, T::Pulsante, QStringLiteral("&Attestati"), 4, 2));
    add(C(606, T::Pulsante, QStringLiteral("&Relazione L.10/91"), 4, 2));
    add(C(600, T::Pulsante, QStringLiteral("&Aggiorna"), 4, 3, 50014)).grande = true;

    // Tab 5 "Stampe": the custom print documents.
    {
        auto& selettore = add(C(700, T::Combo, QStringLiteral("Seleziona"), 5, 1, -1));
        selettore.larghezza = 130;
        selettore.larghezzaElenco = 380;
        selettore.mostraDidascalia = false;
    }
    // With an empty caption the tooltip is the only text of the control; code that names a command
    // by its caption gets an empty string here.
    add(C(701, T::Pulsante, QString(), 5, 1, 150, true)).suggerimento = QStringLiteral("Aggiungi");
    add(C(702, T::Pulsante, QString(), 5, 1, 151)).suggerimento = QStringLiteral("Elimina");
    // Here 1402 is a command id and, with no icon given, the picture as well. In AccessoRapido the
    // same number is only the picture of the copy of 50003.
    add(C(1402, T::Pulsante, QStringLiteral("Salva"), 5, 2));
    add(C(723, T::Pulsante, QStringLiteral("Stampa"), 5, 2));
    add(C(724, T::Pulsante, QStringLiteral("Esporta"), 5, 2));
    add(C(805, T::Pulsante, QStringLiteral("Seleziona tutto"), 5, 2, 0, true));
    // Same caption and picture as 824 in group 5, but a separate command id.
    add(C(825, T::Pulsante, QStringLiteral("Blocchi di testo"), 5, 2, 824));
    add(C(800, T::Pulsante, QStringLiteral("Taglia"), 5, 2, 0, true));
    add(C(801, T::Pulsante, QStringLiteral("Copia"), 5, 2));
    add(C(802, T::Pulsante, QStringLiteral("Incolla"), 5, 2));
    add(C(729, T::Pulsante, QString(), 5, 2, 0, true)).suggerimento = QStringLiteral("Annulla");
    add(C(730, T::Pulsante, QString(), 5, 2)).suggerimento = QStringLiteral("Ripristina");
    add(C(735, T::Pulsante, QStringLiteral("Aggiorna"), 5, 2, 0, true)).suggerimento = QStringLiteral("Aggiorna");
    {
        auto& font = add(C(707, T::Combo, QString(), 5, 3, -1));
        font.larghezza = 130;
        font.larghezzaElenco = 300;
        font.mostraDidascalia = false;
        font.modificabile = true;
        // The box accepts typed text, so these names are suggestions and a reader of the box must
        // be ready for others.
        font.voci = {"Arial", "Comic Sans MS", "Courier New", "Georgia", "Lucida Console", "Microsoft Sans Serif",
                     "Tahoma", "Times New Roman", "Trebuchet MS", "Verdana"};
        font.testoIniziale = QStringLiteral("Arial");
        // From this call on `font` must not be used: the new record may have moved the one it
        // refers to.
        auto& dimensione = add(C(708, T::Combo, QString(), 5, 3, -1, true));
        dimensione.larghezza = 50;
        dimensione.mostraDidascalia = false;
        dimensione.modificabile = true;
        // The sizes are texts and can also be typed, so whoever applies one has to convert it and
        // cope with input that is no number.
        dimensione.voci = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
        dimensione.testoIniziale = QStringLiteral("9");
    }
    add(C(709, T::Pulsante, QString(), 5, 3, 0, true)).suggerimento = QStringLiteral("Grassetto");
    add(C(710, T::Pulsante, QString(), 5, 3)).suggerimento = QStringLiteral("Corsivo");
    add(C(711, T::Pulsante, QString(), 5, 3)).suggerimento = QStringLiteral("Sottolineato");
    add(C(712, T::Pulsante, QString(), 5, 4, 0, true)).suggerimento = QStringLiteral("Elenco numerato");
    add(C(713, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Elenco puntato");
    add(C(816, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Apice");
    add(C(817, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Pedice");
    add(C(714, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Mostra/Nascondi");
    add(C(715, T::Pulsante, QString(), 5, 4, 0, true)).suggerimento = QStringLiteral("Allinea a sinistra");
    add(C(716, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Centra");
    add(C(717, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Allinea a destra");
    add(C(718, T::Pulsante, QString(), 5, 4)).suggerimento = QStringLiteral("Giustifica");
    add(C(806, T::PulsanteMenu, QStringLiteral("Tabella"), 5, 5, 0, true));
    add(C(818, T::Pulsante, QStringLiteral("Interruzione"), 5, 5)).suggerimento =
        QStringLiteral("Interruzione di pagina");
    add(C(819, T::Pulsante, QStringLiteral("Intestazione di pagina"), 5, 5, 0, true));
    add(C(820, T::Pulsante, QStringLiteral("Piè di pagina"), 5, 5));
    add(C(824, T::Pulsante, QStringLiteral("Blocchi di testo"), 5, 5));
    {
        auto& trova = add(C(720, T::CasellaTesto, QString(), 5, 6, -1, true));
        trova.suggerimento = QStringLiteral("Trova");
        trova.larghezza = 100;
    }
    add(C(731, T::Pulsante, QString(), 5, 6)).suggerimento = QStringLiteral("Trova precedente");
    add(C(732, T::Pulsante, QString(), 5, 6)).suggerimento = QStringLiteral("Trova successivo");
    // The text is written by hand to agree with the starting value 100 of the zoom bar 736 below;
    // a change of one needs the other.
    add(C(737, T::Etichetta, QStringLiteral("100 %"), 5, 6, -1, true));
    {
        auto& zoom = add(C(736, T::BarraScorrimento, QString(), 5, 6, -1, true));
        zoom.suggerimento = QStringLiteral("Zoom");
        zoom.larghezza = 130;
        // The starting value must lie within these bounds: 100 between 10 and 400.
        zoom.minimo = 10;
        zoom.massimo = 400;
        zoom.valore = 100;
    }
    add(C(722, T::Ospite, QStringLiteral("Seleziona"), 5, 7, -1, true)).mostraDidascalia = false;
    add(C(704, T::Pulsante, QStringLiteral("Inserisci"), 5, 8));
    add(C(705, T::Pulsante, QStringLiteral("Elimina"), 5, 8));
    add(C(706, T::Pulsante, QStringLiteral("Sostituisci"), 5, 8));
    // The popup of 806.
    const auto voceTabella = [&](int id, const char* didascalia, int sottomenu) {
        // The caption arrives as a char pointer, where QStringLiteral cannot be used; decoding it
        // as UTF-8 keeps the accented letter of 808 intact.
        add(C(id, T::Pulsante, QString::fromUtf8(didascalia), P::MenuTabella, 0)).sottomenu = sottomenu;
    };
    voceTabella(807, "Tabella...", SottomenuTabella::Inserisci);
    voceTabella(811, "Colonna a sinistra", SottomenuTabella::Inserisci);
    voceTabella(812, "Colonna a destra", SottomenuTabella::Inserisci);
    voceTabella(809, "Riga sopra", SottomenuTabella::Inserisci);
    voceTabella(810, "Riga sotto", SottomenuTabella::Inserisci);
    // These captions make sense only under their sub-menu: 815 reads "Elimina", then "Tabella",
    // whereas 807 with nearly the same caption inserts one.
    voceTabella(815, "Tabella", SottomenuTabella::Elimina);
    voceTabella(813, "Colonna", SottomenuTabella::Elimina);
    voceTabella(814, "Riga", SottomenuTabella::Elimina);
    voceTabella(822, "Prima", SottomenuTabella::Dividi);
    voceTabella(823, "Dopo", SottomenuTabella::Dividi);
    // Belongs to no sub-menu, so it carries Nessuno, which is also the field's default.
    voceTabella(808, "Proprietà tabella...", SottomenuTabella::Nessuno);

    // Help menu, on the right of the tab row.
    add(C(1300, T::PulsanteMenu, QStringLiteral("Help"), P::MenuHelp, 0));
    add(C(1301, T::Pulsante, QStringLiteral("Guida in linea"), P::MenuHelp, 0));
    add(C(1302, T::Pulsante, QStringLiteral("Ricerca"), P::MenuHelp, 0));
    add(C(1304, T::Pulsante, QStringLiteral("Cronologia delle modifiche"), P::MenuHelp, 0, 0, true));
    add(C(1305, T::Pulsante, QStringLiteral("Certificato di conformità"), P::MenuHelp, 0, 0, true));
    add(C(1306, T::Pulsante, QStringLiteral("Sinottico DPR 59"), P::MenuHelp, 0, 0, true));
    add(C(1307, T::Pulsante, QStringLiteral("Conversione BRX4700 -> CENED+ (PDF)"), P::MenuHelp, 0, 0, true));
    return c;
}

} // namespace

const std::vector<DefinizioneComando>& Comandi()
{
    // Built at the first call and constant afterwards, so the pointers that TrovaComando returns
    // into it stay good while the program runs.
    static const std::vector<DefinizioneComando> comandi = Costruisci();
    return comandi;
}

const std::vector<DefinizioneScheda>& Schede()
{
    // Each index equals the entry's position in the list; keep it so when adding a tab.
    static const std::vector<DefinizioneScheda> schede{
        {0, QStringLiteral("&Home")},
        {1, QStringLiteral("Zone termiche")},
        {2, QStringLiteral("&Impianto")},
        {3, QStringLiteral("&Calcolo/Risultati")},
        {4, QStringLiteral("&Elaborati")},
        {5, QStringLiteral("Stampe")},
    };
    return schede;
}

const std::vector<DefinizioneGruppo>& Gruppi()
{
    // Group numbers start again at 1 in each tab, so only the pair names a group: (1, 2) is "Zona"
    // and (5, 2) is "Documento".
    static const std::vector<DefinizioneGruppo> gruppi{
        {0, 1, QStringLiteral("Progetto")},
        {0, 2, QStringLiteral("Archivio")},
        {1, 1, QStringLiteral("Azioni")},
        {1, 2, QStringLiteral("Zona")},
        {1, 3, QStringLiteral("Scambi termici con l'esterno")},
        {1, 4, QStringLiteral("Mostra")},
        {2, 1, QStringLiteral("Distribuzione riscaldamento")},
        {2, 2, QStringLiteral("Distribuzione ACS")},
        {2, 3, QStringLiteral("Generazione")},
        {2, 4, QStringLiteral("Solare termico (codice progetto E02019984)")},
        {3, 1, QString()},
        {3, 2, QStringLiteral("Fabbisogno di zona")},
        {3, 3, QStringLiteral("Fabbisogno d'impianto")},
        {3, 4, QStringLiteral("Prestazioni energetiche")},
        {4, 1, QString()},
        {4, 2, QString()},
        {4, 3, QString()},
        {5, 1, QStringLiteral("Documenti")},
        {5, 2, QStringLiteral("Documento")},
        {5, 3, QStringLiteral("Carattere")},
        {5, 4, QStringLiteral("Paragrafo")},
        {5, 5, QStringLiteral("Inserisci")},
        {5, 6, QStringLiteral("Strumenti")},
        {5, 7, QStringLiteral("Zone")},
        {5, 8, QStringLiteral("Campi")},
    };
    return gruppi;
}

const DefinizioneComando* TrovaComando(int id)
{
    const auto& c = Comandi();
    const auto it = std::find_if(c.begin(), c.end(), [id](const DefinizioneComando& d) { return d.id == id; });
    // Null is an ordinary answer, for instance for 750, an id of the model editor only; callers
    // must test for it.
    return it == c.end() ? nullptr : &*it;
}

const DefinizioneComando* TrovaComando(TipoControllo tipo, int id)
{
    const DefinizioneComando* d = TrovaComando(id);
    // Null both for an unknown id and for a known one of another kind: 149 is found as a Combo but
    // not as a Pulsante.
    return d && d->tipo == tipo ? d : nullptr;
}

QString DidascaliaGruppo(int scheda, int gruppo)
{
    for (const auto& g : Gruppi())
        if (g.scheda == scheda && g.id == gruppo)
            return g.didascalia;
    // An unknown pair gives the same empty text as a group listed without caption, such as (3, 1),
    // so the result does not tell whether the group exists.
    return QString();
}

QString SenzaTastoAccesso(const QString& didascalia)
{
    // Works on a copy, because remove changes the string in place. Every "&" goes, not just the
    // first: "S&alva con nome..." becomes "Salva con nome...".
    QString testo = didascalia;
    return testo.remove(u'&');
}

QString DidascaliaSottomenu(int sottomenu)
{
    switch (sottomenu) {
    case SottomenuTabella::Inserisci: return QStringLiteral("Inserisci");
    case SottomenuTabella::Elimina: return QStringLiteral("Elimina");
    case SottomenuTabella::Dividi: return QStringLiteral("Dividi");
    // Nessuno ends here too, so an item placed directly in the popup gets an empty caption.
    default: return QString();
    }
}

const std::vector<CopiaAccessoRapido>& AccessoRapido()
{
    // The copies carry the ids of the File menu's commands, so they stand for the same commands,
    // and only the pictures are their own.
    static const std::vector<CopiaAccessoRapido> copie{{50001, 1401}, {50003, 1402}, {50008, 1403}};
    return copie;
}

const std::vector<Scorciatoia>& Scorciatoie()
{
    // The ids are those of the File menu entries; a binding has to name an id that the table above
    // contains.
    static const std::vector<Scorciatoia> tasti{
        {QStringLiteral("Ctrl+N"), 50001},
        // Open has the key every other program gives it.
        {QStringLiteral("Ctrl+O"), 50002},
        {QStringLiteral("F9"), 50008},
        {QStringLiteral("Ctrl+S"), 50003},
    };
    return tasti;
}

const TabellaRibbon& TabellaPrincipale()
{
    // The three lists are copied into the bundle. A pointer from TrovaComando refers to the list
    // of Comandi and not to this copy, so compare controls by id and never by address.
    static const TabellaRibbon t{Comandi(), Schede(), Gruppi(), true};
    return t;
}

} // namespace mComandiRibbon
