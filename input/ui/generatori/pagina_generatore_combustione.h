#pragma once
// A method page of a combustion generator: its "Vettore energetico" group
// (the fuel, the primary-energy and CO2 factors each with its table button,
// the unit of measure, the lower heating value), built, tied to the factor
// tables, shown and stored the same way on each page.

#include "input/ui/generatori/pagina_metodo_generatore.h"

class CasellaNumerica;
class ComboScelta;
class QComboBox;
class QPushButton;
class SezioneComprimibile;
struct VettoreEnergetico;

class PaginaGeneratoreCombustione : public PaginaMetodoGeneratore
{
    Q_OBJECT
public:
    using PaginaMetodoGeneratore::PaginaMetodoGeneratore;

    ComboScelta* TDBtipoCombustibile = nullptr;
    CasellaNumerica* txtFattoreConversioneEP = nullptr;
    QPushButton* btnProspettoFCEP = nullptr;
    CasellaNumerica* txtFattoreEmissioneCO2 = nullptr;
    QPushButton* btnProspettoGU = nullptr;
    QComboBox* cboUnitaMisuraCombustibile = nullptr;
    CasellaNumerica* txtPCI = nullptr;

protected:
    // The group with its fields; `didascaliaCO2` is the CO2 factor's caption
    // (subscripts allowed).
    SezioneComprimibile* CostruisciVettore(const QString& didascaliaCO2);
    // The factor tables answering into the group's two factor boxes.
    void CollegaProspettiVettore();
    // The stored factors, not the fuel's defaults, into the fields.
    void MostraVettore(const VettoreEnergetico& vettore);
    void LeggiVettore(VettoreEnergetico& vettore) const;
};
