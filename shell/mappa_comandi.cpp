#include "shell/mappa_comandi.h"

#include "shell/comandi_ribbon.h"

#include <algorithm>

namespace mMappaComandi {

namespace {

std::vector<ComandoPagina> CostruisciComandiPagina()
{
    auto s = [](const char* t) { return QString::fromLatin1(t); };
    std::vector<ComandoPagina> v{
        {101, {0, 0}, s("ID210.html")},
        {102, {0, 1}, s("Dati-Climatici.html")},
        {103, {0, 2}, s("Professionisti.html")},
        {104, {0, 6}, s("componenti-di-progetto.html")},
        {105, {0, 3}, s("Subalterni.html")},
        {106, {0, 4}, s("materiali.html")},
        {107, {0, 5}, s("componenti-di-archivio.html")},
        {152, {1, 0}, s("ID240.html")},
        {153, {1, 1}, s("Ventilazione.html")},
        {154, {1, 2}, s("Apporti-termici-interni.html")},
        {155, {1, 3}, s("EmissioneRegolazione.html")},
        {156, {1, 4}, s("opaco.html")},
        {157, {1, 5}, s("trasparente.html")},
        {159, {1, 6}, s("ponti-termici.html")},
        {160, {1, 7}, s("ambienti-non-climatizzati.html")},
        {161, {1, 8}, s("ambienti-a-temperatura-diversa.html")},
        {162, {1, 9}, s("pavimenti.html")},
        {163, {1, 10}, s("capacitatermica.html")},
        {164, {1, 11}, s("FabbisognoACS.html")},
        {201, {2, 0}, s("tubazioni.html")},
        {203, {2, 2}, s("accumulo-x-tutti.html")},
        {204, {2, 6}, s("riscaldamento.html")},
        {208, {2, 9}, s("solare-termico.html")},
        {209, {2, 10}, s("accumulo-x-tutti.html")},
        {250, {2, 3}, s("distribuzione.html")},
        {251, {2, 4}, s("accumulo-x-tutti.html")},
        {252, {2, 5}, s("circuito-primario.html")},
        {253, {2, 8}, s("acqua-calda-sanitaria.html")},
        {601, {3, 1}, s("schedafabbisogno.html")},
        {602, {4, 0}, s("schedaelaborati.html")},
        {606, {4, 1}, QString()},
    };
    for (int id = 505; id <= 512; ++id)
        v.push_back({id, {3, 0}, s("schedafabbisogno.html")});
    return v;
}

std::vector<PaginaAreaLavoro> CostruisciPagine()
{
    auto p = [](int g, int n, const QString& didascalia, const char* form) {
        return PaginaAreaLavoro{{g, n}, didascalia, QString::fromLatin1(form)};
    };
    return {
        p(0, 0, QStringLiteral("Generale"), "frmGeneral"),
        p(0, 1, QStringLiteral("Dati Climatici"), "frmDatiClimatici"),
        p(0, 2, QStringLiteral("Professionisti"), "frmDatiProgettista"),
        p(0, 3, QStringLiteral("Subalterni"), "frmSubalterni"),
        p(0, 4, QStringLiteral("Materiali"), "frmMateriali"),
        p(0, 5, QStringLiteral("Strutture"), "frmStruttureArchivio"),
        p(0, 6, QStringLiteral("Strutture progetto"), "frmStruttureProgetto"),
        p(1, 0, QStringLiteral("Generale"), "frmZoneGenerale"),
        p(1, 1, QStringLiteral("Ventilazione"), "frmVentilazione"),
        p(1, 2, QStringLiteral("Apporti termici interni"), "frmApportiTermici"),
        p(1, 3, QStringLiteral("Emissione/Regolazione"), "frmEmissioneRegolazione"),
        p(1, 4, QStringLiteral("Componenti opachi verso ambiente esterno"), "frmInvolucroOpaco"),
        p(1, 5, QStringLiteral("Trasparente"), "frmInvolucroTrasparente"),
        p(1, 6, QStringLiteral("Ponti termici"), "frmPontiTermici"),
        p(1, 7, QStringLiteral("Ambienti non climatizzati"), "frmAmbientiNonClimatizzati"),
        p(1, 8, QStringLiteral("Edifici adiacenti"), "frmEdificiAdiacenti"),
        p(1, 9, QStringLiteral("Pavimenti"), "frmPavimenti"),
        p(1, 10, QStringLiteral("Capacità termica"), "frmCapacitaTermica"),
        p(1, 11, QStringLiteral("Fabbisogno ACS"), "frmACSQhw"),
        p(2, 0, QStringLiteral("Tubazioni"), "frmDistrRiscaldamento"),
        p(2, 1, QStringLiteral("Canalizzazioni"), "frmNormaND"),
        p(2, 2, QStringLiteral("Accumulo"), "frmRiscAccumulo"),
        p(2, 3, QStringLiteral("Distribuzione"), "frmACSDistribuzione"),
        p(2, 4, QStringLiteral("Accumulo"), "frmACSAccumulo"),
        p(2, 5, QStringLiteral("Circuito primario"), "frmACSCircuitoPrimario"),
        p(2, 6, QStringLiteral("Generatore"), "frmGeneratoreRiscaldamento"),
        p(2, 7, QStringLiteral("Generatore"), "frmNormaND"),
        p(2, 8, QStringLiteral("Generatore (solo acs)"), "frmGeneratoreACS"),
        p(2, 9, QStringLiteral("Solare termico"), "frmST"),
        p(2, 10, QStringLiteral("Accumulo solare"), "frmRiscAccumuloSolare"),
        p(3, 0, QStringLiteral("Fabbisogno"), "frmRisultati"),
        p(3, 1, QStringLiteral("Totali"), "frmTotali"),
        p(4, 0, QStringLiteral("Attestati"), "frmAttestati"),
        p(4, 1, QStringLiteral("Dati generali"), "frmLex10Generale"),
        p(4, 2, QStringLiteral("Documento"), "frmStampePersonalizzate"),
        p(5, 0, QStringLiteral("Documento"), "frmStampePersonalizzate"),
    };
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
    static const QStringList pagine{
        QStringLiteral("frmInvolucroOpaco"),     QStringLiteral("frmInvolucroTrasparente"),
        QStringLiteral("frmEmissioneRegolazione"), QStringLiteral("frmPontiTermici"),
        QStringLiteral("frmAmbientiNonClimatizzati"), QStringLiteral("frmEdificiAdiacenti"),
        QStringLiteral("frmPavimenti"),          QStringLiteral("frmCapacitaTermica"),
        QStringLiteral("frmVentilazione"),       QStringLiteral("frmApportiTermici"),
    };
    return pagine;
}

} // namespace mFiltroStagioni
