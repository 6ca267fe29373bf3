#pragma once
// The common look of the program's windows: one style sheet for the whole
// application, the interface font, and the pictures of the command ids.

#include <QIcon>
#include <QString>

class QApplication;
class QWidget;

namespace mStile {

// "Segoe UI" when installed, else "Verdana" when installed, else the
// default font's family.
QString ScegliFontInterfaccia();

// The style sheet of the whole program (ribbon, panes, tab groups, caption
// bands, message list, dialogs).
QString FoglioStile();
// Font (size 9 points for the windows) and style sheet on the application.
void ApplicaStileApplicazione(QApplication& app, const QString& fontInterfaccia);

// A group's caption band: a label that names the group above its fields.
void ImpostaIntestazioneGruppo(QWidget* etichetta);

// The folder of the command pictures ("<CartellaImmagini>/ribbon"); set once
// at start. Pictures are "<id>.png"; an id without a file shows no picture.
void ImpostaCartellaIcone(const QString& cartella);
QIcon IconaComando(int id);

} // namespace mStile
