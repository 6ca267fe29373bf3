#pragma once
// The change-history notice of the Help menu: a header band "Cronologia
// delle modifiche" over the list of releases and their changes, with one
// button "Chiudi".

#include <QDialog>
#include <QStringList>

class frmTaskDialog : public QDialog
{
    Q_OBJECT
public:
    frmTaskDialog(const QString& versioneProgramma, QWidget* parent = nullptr);

    bool daHelp = false;
    // Fills the notice; false (nothing to show) when fewer than two entries.
    bool Prepara(const QStringList& voci);
    // Reads the file and shows the notice modally; false when nothing was shown.
    bool MostraPannelloAggiornamenti(const QString& percorsoFile);
    int NumeroRighe() const { return righe_; }

private:
    int righe_ = 0;
};
