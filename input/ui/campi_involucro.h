#pragma once
// The field builders the envelope list pages share (opaque and transparent
// elements, thermal bridges, unheated spaces, adjacent buildings, floors, heat
// capacity): a row of the detail panel with its caption at the page's width,
// the numeric boxes and choice lists of the pages' usual make, the table
// button, the rules the pages give their fields, the sky-view factor of an
// exposure and the dividing-element groups.

#include "input/ui/griglia_divisori.h"
#include "input/ui/verificatore_campi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class CasellaNumerica;
class ComboScelta;
class PaginaInput;
class SezioneComprimibile;
class ucReport;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace CampiInvolucro {

// A number in the locale's separators after a pattern ("0.00").
QString Formatta(double valore, const char* formato);

// How the captions of a page's rows look.
struct Etichette {
    int Larghezza = 0;       // pixels
    bool ACapo = false;      // long captions wrap
    bool TestoRicco = false; // markup such as <sub> read as rich text
    bool Compagno = false;   // the caption names its field (buddy)
};

// A row of the detail panel: the caption, the field, what follows it (null
// entries skipped), then the free space.
QWidget* Riga(QWidget* parent, QLabel* etichetta, QWidget* campo, const Etichette& stile,
              std::initializer_list<QWidget*> dopo = {});
QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo, const Etichette& stile,
              std::initializer_list<QWidget*> dopo = {});

// Hidden blocks are disabled too, so that their fields pass every check.
void MostraBlocco(QWidget* blocco, bool visibile);

// A number box of nine characters of single precision, right-aligned, 110 pixels wide.
CasellaNumerica* Casella(QWidget* parent, const char* nome, bool decimali = true, bool negativi = false);

// A choice list of those entries (none chosen) at a fixed width.
ComboScelta* Scelta(QWidget* parent, const char* nome, const QStringList& voci, int larghezza);

// The button that opens a standard table.
QToolButton* PulsanteProspetto(QWidget* parent, const char* nome, const QString& suggerimento);

// The sky-view factor Fr of a horizontal exposure (0 roof, 1 floor) is fixed,
// 1 or 0, and its box and table button locked: true. False for any other.
bool FissaFrOrizzontale(QLineEdit* fr, QWidget* pulsante, int esposizione);
// Fr as an exposure asks: fixed when horizontal; otherwise typed, its box and
// button unlocked and an empty or zero value made 0.5.
void ImpostaFrEsposizione(QLineEdit* fr, QWidget* pulsante, int esposizione);

// The rule of a choice list: an entry is required (message 1).
RegolaCampo RegolaScelta(ComboScelta* lista);
// The rule of a description: not blank (message 1).
RegolaCampo RegolaDescrizione(QLineEdit* campo);
// The rule of a positive number up to `massimo`, compared in single precision
// as the record keeps it: required (message 1), in (0, massimo] (message 2).
RegolaCampo RegolaPositivo(CasellaNumerica* casella, float massimo);
// The rule of a component code: written upper-case; an empty code may be
// left (required only while `inApply` holds); any other is the page's check.
RegolaCampo RegolaCodice(QLineEdit* campo, const bool& inApply, std::function<EsitoCampo(const QString&)> verifica);

// A group of the panel titled `titolo` (object name `nome`) holding one
// dividing-element grid of that family with its picker (`griglia`, object name `nomeGriglia`).
SezioneComprimibile* SezioneDivisori(PaginaInput& pagina, QWidget* parent, const QString& titolo, const char* nome,
                                     GrigliaDivisori*& griglia, GrigliaDivisori::Famiglia famiglia, ucReport* selettore,
                                     const char* nomeGriglia);

// The dividing-element grids of a page, each with its component picker: the
// pickers close when the page scrolls; a grid leaves its edit state when the
// focus moves elsewhere in the page (not into the grid or its picker).
void CollegaDivisori(PaginaInput& pagina, std::initializer_list<std::pair<GrigliaDivisori*, QWidget*>> griglie);

} // namespace CampiInvolucro
