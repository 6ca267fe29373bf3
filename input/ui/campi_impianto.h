#pragma once
// The field builders the plant pages (emission, distribution, domestic hot
// water) share: a caption on the left at a fixed width, the fields after it
// on one row, numeric boxes and choice lists of the pages' common widths,
// the table button and the caption-band groups.

#include "document/pagine/impianto_campi.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class CasellaNumerica;
class ComboScelta;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace CampiImpianto {

constexpr int kLarghezzaEtichetta = 330;
constexpr int kLarghezzaNumero = 100;
constexpr int kLarghezzaLista = 420;

// A number as the boxes and the grids show it.
QString Numero(float v);
// A box's text read as the user's locale writes numbers.
float LeggiLocale(const QLineEdit* campo);
// A value that may not be known: an empty box is no value, never 0, and no
// value shows an empty box.
QString NumeroNoto(const CampoSingolo& v);
CampoSingolo LeggiNoto(const QLineEdit* campo);
// A value whose box refuses 0 (a power, a flow, a length): a stored 0 is a
// value nobody typed and shows an empty box.
QString NumeroNonNullo(float v);
// The same in a page's own format ("0.00").
QString NumeroNonNullo(double v, const char* formato);
// A wrapping caption of a fixed width.
QLabel* Etichetta(const QString& testo, int larghezza = kLarghezzaEtichetta);
// A row: the caption, the fields, then the free space.
QWidget* Riga(QWidget* parent, QLabel* etichetta, std::initializer_list<QWidget*> campi);
QWidget* Riga(QWidget* parent, const QString& etichetta, std::initializer_list<QWidget*> campi,
              int larghezzaEtichetta = kLarghezzaEtichetta);
// A row of the calculation panels: a one-line caption of a fixed width and
// one field, which takes the rest of the row or (`allarga` false) keeps its
// size with the free space after it.
QWidget* RigaCampo(QWidget* parent, const QString& etichetta, QWidget* campo, int larghezzaEtichetta,
                   bool allarga = true);
// A positive numeric box (no sign, no thousands separators) of nine characters.
CasellaNumerica* NuovoNumero(bool decimali = true, int larghezza = kLarghezzaNumero);
// A choice list, filled when voci holds any entry.
// A box as NuovoNumero makes it, as wide as its row lets it.
CasellaNumerica* NumeroInRiga(QWidget* parent);
ComboScelta* NuovaLista(const QStringList& voci = {}, int larghezza = kLarghezzaLista);
// The button that opens a standard table.
QToolButton* PulsanteProspetto(QWidget* stile, const QString& suggerimento = QStringLiteral("Prospetto"));
// A column layout on w (spacing 6).
QVBoxLayout* Colonna(QWidget* w, int margine = 0);
// A group with its caption band; its rows go into `contenuto`.
QWidget* Gruppo(QWidget* parent, const QString& titolo, QLabel*& banda, QVBoxLayout*& contenuto);
QWidget* Gruppo(QWidget* parent, const QString& titolo, QVBoxLayout*& contenuto);
bool IndiceValido(int indice, int numero);

} // namespace CampiImpianto
