#pragma once
// The two generator pages chained into the project's "Generatore" section:
// the fields go into the page state before the section is written, the page
// shows the state again after it was read or reset, and the page's Apply runs
// before a calculation (the DHW page's only while a dedicated DHW generator is
// ticked).

class Progetto;
class frmGeneratore;

void CollegaGeneratore(Progetto& progetto, frmGeneratore& pagina);
// Ripristina on one page reads both roles again: each page keeps and then
// shows what the other read.
void CollegaRipristinoGeneratori(frmGeneratore& riscaldamento, frmGeneratore& acs);
