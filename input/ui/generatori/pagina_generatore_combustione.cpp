/*
 * Builds, shows and stores the fuel group that combustion pages share, with VettoreEnergetico as
 * the record on the other side. CostruisciVettore has to run first, since the member pointers are
 * null until it fills them and the other methods rely on them. MostraVettore and LeggiVettore are
 * then a matching pair over the same fields.
 */
#include "input/ui/generatori/pagina_generatore_combustione.h"

#include "document/pagine/impianto_generatore.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/campi_generatore.h"

#include <QComboBox>

SezioneComprimibile* PaginaGeneratoreCombustione::CostruisciVettore(const QString& didascaliaCO2)
{
    SezioneComprimibile* gruppo = nullptr;
    CampiGeneratore::GruppoCombustibile(this, didascaliaCO2, gruppo, TDBtipoCombustibile, txtFattoreConversioneEP,
                                        btnProspettoFCEP, txtFattoreEmissioneCO2, btnProspettoGU,
                                        cboUnitaMisuraCombustibile, txtPCI);
    return gruppo;
}

void PaginaGeneratoreCombustione::CollegaProspettiVettore()
{
    // The box pointers are copied at this call, so the group must already be built.
    CollegaProspetti(btnProspettoFCEP, txtFattoreConversioneEP, btnProspettoGU, txtFattoreEmissioneCO2);
}

void PaginaGeneratoreCombustione::MostraVettore(const VettoreEnergetico& vettore)
{
    const int tipo = vettore.TipoCombustibile;
    // A stored index outside the list shows as no choice, -1.
    TDBtipoCombustibile->setCurrentIndex(tipo >= 0 && tipo < TDBtipoCombustibile->count() ? tipo : -1);
    MostraCasella(vettore.FattoreConversioneEP, txtFattoreConversioneEP, "0.0000");
    MostraCasella(vettore.FattoreEmissioneCO2, txtFattoreEmissioneCO2, "0.0000");
    cboUnitaMisuraCombustibile->setEditText(vettore.UnitaMisura);
    MostraCasella(vettore.PCI, txtPCI, nullptr);
}

void PaginaGeneratoreCombustione::LeggiVettore(VettoreEnergetico& vettore) const
{
    vettore.TipoCombustibile = TDBtipoCombustibile->currentIndex();
    // The patterns must equal those in MostraVettore: with a different one an untouched box looks
    // edited, and the stored value gives way to the rounded text.
    LeggiCasella(vettore.FattoreConversioneEP, txtFattoreConversioneEP, "0.0000");
    LeggiCasella(vettore.FattoreEmissioneCO2, txtFattoreEmissioneCO2, "0.0000");
    vettore.UnitaMisura = cboUnitaMisuraCombustibile->currentText();
    LeggiCasella(vettore.PCI, txtPCI, nullptr);
}
