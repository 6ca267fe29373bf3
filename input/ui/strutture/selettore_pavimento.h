#pragma once
// The component/material picker of the floor editor's code boxes, drawn by
// the components editor over its own page: the project's opaque components
// (floors or walls by position), its thermal bridges, or the insulating
// materials, narrowed while the user types and closed when the focus leaves.

#include <QStringList>

class ContestoApplicazione;
class QLineEdit;
class QWidget;
class frmStruPavimentiEditor;
class ucReport;

namespace mSelettorePavimento {

// The picker button of a code box: a visible picker closes; otherwise it is
// filled for the box, its code selected, placed under the box and shown.
// A code chosen goes into the box, which is then checked as if typed.
// `esclusi`: the codes of the component being edited, never offered.
void ApriChiudi(QWidget& pagina, ContestoApplicazione& contesto, frmStruPavimentiEditor& editor, QLineEdit* casella,
                const QStringList& esclusi = {});

// The box's text changed while the user types in it: the open picker narrows.
void Filtra(QWidget& pagina, QLineEdit* casella);

// The picker of the page, if it was ever opened.
ucReport* Selettore(const QWidget& pagina);

} // namespace mSelettorePavimento
