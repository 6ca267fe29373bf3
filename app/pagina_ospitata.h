#pragma once
// What the main window asks of a page it hosts, whatever part of the program
// the page comes from. A page implements the calls that concern it; the
// others do nothing.

class PaginaOspitata
{
public:
    virtual ~PaginaOspitata() = default;
    // A command of the window for the page; 0: the season filter changed,
    // the element lists are shown again.
    virtual void Action(int id) { (void)id; }
    // The results pane after a calculation or an open.
    virtual void aggiornaIndicatori() {}
    // The results viewer: the report to show (-1 the one on screen).
    virtual void ShowReport(int tiporeport) { (void)tiporeport; }
    // The indicator tree and the certificate pages: shown again from the project.
    virtual void Aggiorna() {}
};
