#pragma once
// The start of the program with its windows: the splash, the interface
// font and the common look, the headless start-up (folders, settings,
// tables, lists, archives), then the main window.

#include "app/avvio.h"

#include <QString>

#include <memory>

#include <functional>

class ContestoApplicazione;
class QApplication;
class frmAbout;
class frmMain;

struct OpzioniProgramma {
    QString FileImpostazioni;  // "": the per-user settings store
    OpzioniAvvio Avvio;
    bool Splash = true;
    // The pages of the other parts of the program (false: placeholders).
    bool Pagine = true;
    // Runs once the pages are registered and before the window builds them
    // (a test puts its own pages in place here).
    std::function<void()> DopoRegistrazionePagine;
};

class AvvioProgramma
{
public:
    explicit AvvioProgramma(const OpzioniProgramma& opzioni = OpzioniProgramma());
    ~AvvioProgramma();

    // The whole start; false when the program must end (the refusal has
    // been shown in an error box).
    bool Avvia(QApplication& applicazione);

    ContestoApplicazione& Contesto() { return *contesto_; }
    frmMain* Finestra() { return finestra_.get(); }
    // Milliseconds of the headless start-up (tables, lists, archives).
    double MillisecondiTabelle() const { return msTabelle_; }

private:
    OpzioniProgramma opzioni_;
    std::unique_ptr<ContestoApplicazione> contesto_;
    std::unique_ptr<frmMain> finestra_;
    double msTabelle_ = 0;
    bool archivioAggiornato_ = false; // the components archive was upgraded at start-up
};
