#pragma once
// The "Chiudi" button of the information dialogs: on its own row under the
// content, it closes the dialog as accepted.

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace mPulsanteChiudi {

enum class Posto { Destra, Centro };

// The button named `nome`, at the right or in the middle of a new row at the
// end of `colonna`.
QPushButton* Aggiungi(QDialog& dialogo, QBoxLayout& colonna, const QString& nome, Posto posto = Posto::Destra);

} // namespace mPulsanteChiudi
