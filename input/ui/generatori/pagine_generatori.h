#pragma once
// The two generator pages chained into the project's "Generatore" section:
// the fields go into the page state before the section is written, the page
// shows the state again after it was read or reset, and the page's Apply runs
// before a calculation (the DHW page's only while a dedicated DHW generator is
// ticked).

class Progetto;
class frmGeneratore;

void CollegaGeneratore(Progetto& progetto, frmGeneratore& pagina);
// Ripristina on one page reads its own part of the section again: the other
// page keeps what it shows, written into the state and shown again.
void CollegaRipristinoGeneratori(frmGeneratore& riscaldamento, frmGeneratore& acs);
