#include "document/pagine/prospetti_opachi.h"

#include "document/pagine/pagina_involucro_opaco.h"

namespace ProspettiOpachi {

namespace {

bool Entro(int i, int n) { return i >= 0 && i < n; }

// Zone (0 "C o D", 1 "E o F") and period (0 "1976-1985", 1 "1986-1991") give the column of A.7.
int ColonnaA7(const DatiOpaco& d)
{
    if (!Entro(d.Zona_Climatica, 2) || !Entro(d.Anno_Di_Costruzione, 2))
        return -1;
    return d.Zona_Climatica * 2 + d.Anno_Di_Costruzione;
}

} // namespace

bool Orizzontale(int esposizione) { return esposizione == 0 || esposizione == 1; }

std::optional<double> LeggiTrasmittanza(const DatiOpaco& d)
{
    const bool orizzontale = Orizzontale(d.Esposizione);
    const int s = d.Spessore;
    if (orizzontale && d.Prospetto_Selezionato == 0) {  // A.4
        if (d.Tipo_Copertura < 0)
            return std::nullopt;
        if (d.Tipo_Copertura == 2)
            return Dati::A4[0][2];
        if (!Entro(d.Tipo_Copertura, 3) || !Entro(s, 4))
            return 0.0;
        return Dati::A4[s][d.Tipo_Copertura];
    }
    if (!orizzontale && d.Prospetto_Selezionato == 0) {  // A.1
        if (d.Tipo_Chiusura_Verticale < 0)
            return std::nullopt;
        if (!Entro(d.Tipo_Chiusura_Verticale, 5) || !Entro(s, 10))
            return 0.0;
        return Dati::A1[s][d.Tipo_Chiusura_Verticale];
    }
    if (d.Prospetto_Selezionato == 1) {  // A.7
        if (d.Anno_Di_Costruzione < 0)
            return std::nullopt;
        const int c = ColonnaA7(d);
        if (c < 0 || !Entro(s, 4))
            return 0.0;
        if (!orizzontale)
            return Dati::A7Verticale[s][c];
        if (!Entro(d.Tipo_Struttura, 3))
            return 0.0;
        return Dati::A7Orizzontale[d.Tipo_Struttura * 4 + s][c];
    }
    if (!orizzontale && d.Prospetto_Selezionato == 2)  // A.2: the box type's U
        return Entro(d.Tipologia, 2) ? TrasmittanzaCassonetto(d.Tipologia) : 0.0;
    return 0.0;
}

double TrasmittanzaCassonetto(int tipologia) { return tipologia == 0 ? Dati::A2[0] : Dati::A2[1]; }

} // namespace ProspettiOpachi
