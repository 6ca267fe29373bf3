#pragma once
// What the commands of the "Stampe" tab decide without a window: the state
// of each control from a small record of the shown document, the print or
// export mode of a document, the names of printed and exported copies, and
// the editing steps that work on any text control (find with one wrap, page
// break that splits a table first).

#include "reports/controllo_testo.h"

#include <QString>

#include <optional>

namespace brx::report {

// The shown document as the command states read it.
struct StatoDocumentoStampe
{
    bool documenti = false;      // D: the selector lists at least one document
    bool modificabile = false;   // E: edit mode 0
    bool inCampo = false;        // F: the caret is in the current merge field
    bool grassetto = false, corsivo = false, sottolineato = false;
    int elenco = 1;              // 1 none, 2 bullets, 4 numbers
    int lineaBase = 0;
    int allineamento = 0;        // 0 left, 1 right, 2 centre, 3 justify
    bool caratteriControllo = false;
    int parteAttiva = Parte::ModificaPrincipale;
    bool interruzionePrima = false;
    bool testoSelezionato = false;
    bool appuntiConTesto = false;
    int tabella = 0;             // T
    int righe = 0;               // R
};

// The state of one control; a state left empty is not touched.
struct StatoControlloStampe
{
    std::optional<bool> abilitato;
    std::optional<bool> premuto;
    std::optional<bool> visibile;
};

// The rule of a control of the tab, of the table popup (its sub-menus by
// their ids 0, 1, 821) and of the clipboard items; nothing for other ids.
StatoControlloStampe StatoComandoStampe(int id, const StatoDocumentoStampe& s);
// The record read from a control (T and R included).
StatoDocumentoStampe LeggiStatoDocumento(const TextControl& c, bool documenti, bool appuntiConTesto);

// The print (even) or export (odd) mode of the shown document.
int AzioneStampa(const QString& nomeDocumento, bool esporta);
// The name a utility mode prints or exports under ("" for 0 and 1).
QString NomeStampaAzione(int azione);
// A name fit for a file: \ / : * ? " < > | become "_".
QString NormalizzaNomeFile(QString nome);
// The file name of a custom document's copy for one entry.
QString NomeCopiaDocumento(const QString& documento, const QString& voce);

// Searches forward (or back) from the caret, then once more from the start
// (or the end). The hit is selected; false when found nowhere.
bool TrovaTesto(TextControl& c, const QString& testo, bool avanti);
// A page break at the caret; inside a table the table is first split before
// the caret's row, so the break falls between the two halves.
void InserisciInterruzionePagina(TextControl& c);
// Puts the merge field of the code at the caret: "MERGEFIELD", Tab, the code
// as given in its data, "«CODE»" as its text, a blank after it and the caret
// after that blank. With `sostituisci` (a field id, 0 for none) that field is
// replaced, but only while the caret still stands on it. False when nothing
// was inserted.
bool InserisciCampoUnione(TextControl& c, const QString& codice, int sostituisci = 0);
// The first unused table id from `da` on.
int IdTabellaLibero(const TextControl& c, int da = 1);

// The commands that only change the text at the caret (character and
// paragraph formats, page break, table rows, columns and splits), by the
// ids of the "Stampe" tab: false for any other id.
bool ApplicaComandoTesto(TextControl& c, int id);

} // namespace brx::report
