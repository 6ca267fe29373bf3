#include "shell/mappa_comandi.h"

#include "shell/comandi_ribbon.h"
#include "shell/pagine.h"

#include <algorithm>
#include <utility>

namespace mMappaComandi {

namespace {

// A command brings its page forward to the page's first place.
std::vector<ComandoPagina> CostruisciComandiPagina()
{
    std::vector<ComandoPagina> v;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
        for (int id : d.comandi)
            if (!d.posti.empty())
                v.push_back({id, {d.posti.front().gruppo, d.posti.front().pagina}, d.guida});
    return v;
}

std::vector<PaginaAreaLavoro> CostruisciPagine()
{
    std::vector<PaginaAreaLavoro> v;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
        for (const mPagine::PostoPagina& posto : d.posti)
            v.push_back({{posto.gruppo, posto.pagina}, posto.didascalia, d.nome});
    std::sort(v.begin(), v.end(), [](const PaginaAreaLavoro& x, const PaginaAreaLavoro& y) {
        return std::pair(x.indirizzo.gruppo, x.indirizzo.pagina) < std::pair(y.indirizzo.gruppo, y.indirizzo.pagina);
    });
    return v;
}

} // namespace

static const std::vector<ComandoPagina>& ComandiPagina()
{
    static const std::vector<ComandoPagina> comandi = CostruisciComandiPagina();
    return comandi;
}

int ComandoDellaPagina(const IndirizzoPagina& indirizzo)
{
    for (const ComandoPagina& c : ComandiPagina())
        if (c.indirizzo == indirizzo)
            return c.id;
    return 0;
}

const ComandoPagina* PaginaDelComando(int id)
{
    const std::vector<ComandoPagina>& comandi = ComandiPagina();
    const auto it = std::find_if(comandi.begin(), comandi.end(), [id](const ComandoPagina& c) { return c.id == id; });
    return it == comandi.end() ? nullptr : &*it;
}

RegolaTitolo RegolaTitoloComando(int id)
{
    if (id >= 101 && id <= 253) {
        // In this range a command either shows a page or acts on the
        // project (zones, archives, season filter): then the title goes.
        return PaginaDelComando(id) ? RegolaTitolo::Imposta : RegolaTitolo::Azzera;
    }
    if ((id >= 505 && id <= 512) || id == 601)
        return RegolaTitolo::Imposta;
    return RegolaTitolo::Invariato;
}

QString TitoloPannello(const QString& didascalia, const QString& gruppo)
{
    return mComandiRibbon::SenzaTastoAccesso(didascalia) + QStringLiteral(" :: ") + gruppo;
}

const std::vector<PaginaAreaLavoro>& PagineAreaLavoro()
{
    static const std::vector<PaginaAreaLavoro> pagine = CostruisciPagine();
    return pagine;
}

int NumeroPagine(int gruppo)
{
    const auto& p = PagineAreaLavoro();
    return static_cast<int>(
        std::count_if(p.begin(), p.end(), [gruppo](const PaginaAreaLavoro& x) { return x.indirizzo.gruppo == gruppo; }));
}

QString GuidaScheda(int scheda)
{
    switch (scheda) {
    case 0: return QStringLiteral("SchedaHome.html");
    case 1: return QStringLiteral("SchedaZoneTermiche.html");
    case 2: return QStringLiteral("SchedaImpianto.html");
    case 3: return QStringLiteral("SchedaFabbisogno.html");
    case 4: return QStringLiteral("SchedaElaborati.html");
    case 5: return QStringLiteral("stampe.html");
    default: return QString();
    }
}

} // namespace mMappaComandi

namespace mFiltroStagioni {

QString FiltroDaSpunte(bool riscaldamento, bool raffrescamento)
{
    static const std::array<const char*, 4> filtri{"<>", "<i>", "<e>", "<i> <e>"};
    const int n = (riscaldamento ? 1 : 0) + (raffrescamento ? 2 : 0);
    return QString::fromLatin1(filtri[static_cast<size_t>(n)]);
}

bool SpuntaRiscaldamento(const QString& filtro)
{
    return filtro.contains(QStringLiteral("<i>"));
}

bool SpuntaRaffrescamento(const QString& filtro)
{
    return filtro.contains(QStringLiteral("<e>"));
}

const QStringList& PagineElementi()
{
    static const QStringList pagine = [] {
        QStringList v;
        for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
            if (d.filtroStagioni)
                v << d.nome;
        return v;
    }();
    return pagine;
}

} // namespace mFiltroStagioni
