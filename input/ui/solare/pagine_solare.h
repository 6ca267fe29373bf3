#pragma once
// The solar thermal page in the project: its state written, read and reset
// with the "Solare_Termico" section, its Apply the section's.

class Progetto;
class frmST;

void CollegaSolareTermico(Progetto& progetto, frmST& pagina);
