#include "document/pagine/pagina_subalterni.h"

#include "document/pagine/elenco_elementi.h"

namespace {
void Azzera(DatiSubalterno& d) { d = DatiSubalterno{}; }
} // namespace

void PaginaSubalterni::ResetForm()
{
    ElencoElementi::Svuota(Elementi, Azzera);
}

void PaginaSubalterni::AzzeraSubalterni(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        Azzera(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaSubalterni::CompattaSubalterni(QString* messaggio, int* riga)
{
    const int n = static_cast<int>(Elementi.size());
    for (int j = 0; j < n; ++j) {
        const QString codice = Elementi[static_cast<std::size_t>(j)].Codice.trimmed().toLower();
        if (codice.isEmpty())
            continue;
        for (int k = j + 1; k < n; ++k) {
            if (Elementi[static_cast<std::size_t>(k)].Codice.left(12).toLower() == codice) {
                if (messaggio)
                    *messaggio = QStringLiteral(
                        "Impossibile salvare. Il codice è duplicato! Modificare i dati e procedere al salvataggio.");
                if (riga)
                    *riga = j;
                return false;
            }
        }
    }
    ElencoElementi::Compatta(
        Elementi, [](const DatiSubalterno& d) { return ElencoElementi::TestoVuoto(d.Codice); }, Azzera);
    return true;
}
