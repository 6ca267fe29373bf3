#pragma once
// The line above the figures of every results page, pane and preview while
// the results are not those of the project's data (the last verdict of
// mRisultatiAttuali). Each
// shows or hides itself from the context when its page is refreshed; the
// main window refreshes them all at once when the verdict is taken again
// (AggiornaTutte).

#include <QLabel>

class ContestoApplicazione;

class RigaRisultatiNonAggiornati : public QLabel
{
    Q_OBJECT
public:
    explicit RigaRisultatiNonAggiornati(const ContestoApplicazione& contesto, QWidget* parent = nullptr);
    ~RigaRisultatiNonAggiornati() override;
    // Shown or hidden as the context's verdict says.
    void Aggiorna();
    // Every such line below `radice` (in its object tree, floating panes
    // included). The lines are known as they are made: no walk of the
    // window's thousands of widgets after each command.
    static void AggiornaTutte(const QWidget* radice);

private:
    const ContestoApplicazione& contesto_;
};
