#pragma once
// What the dispatcher does with a command, as data: the workspace page a
// command brings forward with its help page, the pane-title rule, the pages
// of the workspace, the season filter, the help page of each ribbon tab.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace mMappaComandi {

// A page of the workspace: tab group g, page p of that group.
struct IndirizzoPagina {
    int gruppo = 0;
    int pagina = 0;
    bool operator==(const IndirizzoPagina&) const = default;
};

// A command that brings a page forward and the help page it shows ("" none).
struct ComandoPagina {
    int id;
    IndirizzoPagina indirizzo;
    QString guida;
};
// The command's page; null for the commands that show no page.
const ComandoPagina* PaginaDelComando(int id);
// The first command that brings the page forward; 0 when none does.
int ComandoDellaPagina(const IndirizzoPagina& indirizzo);

// How the workspace pane title changes after a command.
enum class RegolaTitolo {
    Imposta,   // the control's caption " :: " its group's caption
    Azzera,    // empty title
    Invariato, // left alone
};
RegolaTitolo RegolaTitoloComando(int id);
// The control's caption without "&", " :: ", the group caption.
QString TitoloPannello(const QString& didascalia, const QString& gruppo);

// The pages of the workspace, group by group, in position order.
struct PaginaAreaLavoro {
    IndirizzoPagina indirizzo;
    QString didascalia;
    QString form;     // the hosted window
};
const std::vector<PaginaAreaLavoro>& PagineAreaLavoro();
inline constexpr int NumeroGruppiAreaLavoro = 7;
// Pages of a group (group 6 has none).
int NumeroPagine(int gruppo);
// The commands the workspace build runs once at start, in this order.
inline constexpr std::array<int, 5> ComandiIniziali{101, 152, 201, 512, 601};

// The help page shown when a ribbon tab is selected.
QString GuidaScheda(int scheda);

} // namespace mMappaComandi

namespace mFiltroStagioni {

// "<>", "<i>", "<e>", "<i> <e>" from the ticks of "&Riscaldamento" (171)
// and "&Raffrescamento" (172).
QString FiltroDaSpunte(bool riscaldamento, bool raffrescamento);
// The ticks that show a filter: 171 when it holds "<i>", 172 when it holds "<e>".
bool SpuntaRiscaldamento(const QString& filtro);
bool SpuntaRaffrescamento(const QString& filtro);
// The element pages that filter their lists, in the order they are declared.
const QStringList& PagineElementi();

} // namespace mFiltroStagioni
