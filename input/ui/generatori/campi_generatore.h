#pragma once
// Small builders shared by the generator method pages: a caption band group
// with a grid of rows (caption, field), number boxes with the pages' filter,
// and a field with its table button beside it.

#include <QString>

class CasellaNumerica;
class ComboScelta;
class QComboBox;
class ContestoApplicazione;
class QObject;
class QLineEdit;
class frmMarkup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class SezioneComprimibile;

namespace CampiGeneratore {

// A group with its caption band and a two-column grid (caption, field).
SezioneComprimibile* Gruppo(const QString& titolo, QWidget* parent, QGridLayout** griglia);
// A row of the grid; the caption's buddy is the field, so that messages name
// it. `cella` is what the row shows when the field sits in a larger widget.
QLabel* Riga(QGridLayout* griglia, const QString& didascalia, QWidget* campo, QWidget* cella = nullptr);
// A number box: no sign, one decimal separator, no thousands separators,
// whole text selected on focus, at most 9 characters, right-aligned.
CasellaNumerica* Numero(QWidget* parent);
// The field with a small button at its right, in one cell.
QWidget* ConPulsante(QWidget* campo, QWidget* pulsante, QWidget* parent);
// A table-picker button.
QPushButton* PulsanteProspetto(QWidget* parent, const QString& suggerimento);
// The first number of a picked table value ("," or "." as decimal point,
// further fields after "?vlx?" ignored).
double NumeroProspetto(const QString& valore);
// A picked energy-carrier factor into the box that asked for it ("0.0000").
void ScriviFattoreProspetto(QObject* destinazione, const QString& valore);
// The "Vettore energetico" group of the combustion generator pages: the fuel,
// the primary-energy and CO2 factors each with its table button, the unit of
// measure and the lower heating value, in this order. `didascaliaCO2` is the
// CO2 factor's caption (subscripts allowed).
void GruppoCombustibile(QWidget* parent, const QString& didascaliaCO2, SezioneComprimibile*& gruppo,
                        ComboScelta*& combustibile, CasellaNumerica*& fattoreEP, QPushButton*& prospettoEP,
                        CasellaNumerica*& fattoreCO2, QPushButton*& prospettoCO2, QComboBox*& unitaMisura,
                        CasellaNumerica*& pci);
// The primary-energy conversion factors, answering into `casella`.
void MostraFattoriEP(ContestoApplicazione& contesto, frmMarkup& prospetto, QLineEdit* casella);
// The CO2 emission factors (Piedmont's own under its procedure), answering into `casella`.
void MostraFattoriCO2(ContestoApplicazione& contesto, frmMarkup& prospetto, QLineEdit* casella);

} // namespace CampiGeneratore
