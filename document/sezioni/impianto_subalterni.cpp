#include "document/sezioni/impianto_subalterni.h"

#include "document/pagine/pagina_subalterni.h"
#include "document/sezioni/impianto_comuni.h"

using namespace SezioniImpianto;

namespace SystemInfo {

void ScriviSubalterni(const XmlNode& progetto, const PaginaSubalterni& pagina)
{
    const XmlNode sezione = Contenitore(progetto, "Subalterni");
    for (const DatiSubalterno& d : pagina.Elementi) {
        const XmlNode s = Contenitore(sezione, "Subalterno");
        if (d.Codice.isEmpty())
            continue;
        Foglia(s, "Codice", d.Codice);
        Foglia(s, "Descrizione", d.Descrizione);
    }
}

bool LeggiSubalterni(const XmlNode& progetto, PaginaSubalterni& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Subalterni"));
    const XmlNode sezione = progetto.GetChildWithTag(T("Subalterni"));
    if (!sezione)
        return esito.Concludi(messaggio);
    Sezioni::LeggiElenco(
        sezione, T("Subalterno"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraSubalterni(n); },
        [&](const XmlNode& e, int n) {
            DatiSubalterno& d = pagina.Elementi[static_cast<std::size_t>(n)];
            d.Codice = e.GetChildContent(T("Codice"));
            d.Descrizione = e.GetChildContent(T("Descrizione"));
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace SystemInfo
