#include "shell/pagine.h"

#include <algorithm>

namespace mPagine {

namespace {

std::vector<DescrittorePagina> CostruisciPagine()
{
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    // A workspace page with one place.
    const auto p = [](QLatin1StringView nome, int g, int n, const QString& didascalia, std::vector<int> comandi,
                      const QString& guida, bool filtro = false) {
        return DescrittorePagina{QString(nome), {{g, n, didascalia}}, std::move(comandi), guida, filtro};
    };
    // A pane, a dialog or a page reached by the window itself.
    const auto fuori = [](QLatin1StringView nome) { return DescrittorePagina{QString(nome), {}, {}, {}, false}; };
    // A page whose checks F9 runs (its section's Applica).
    const auto calcolo = [](DescrittorePagina d) {
        d.primaDelCalcolo = true;
        return d;
    };
    std::vector<int> risultati;
    for (int id = 505; id <= 512; ++id)
        risultati.push_back(id);
    const bool filtro = true;
    return {
        calcolo(p(General, 0, 0, QStringLiteral("Generale"), {101}, s("ID210.html"))),
        calcolo(p(DatiClimatici, 0, 1, QStringLiteral("Dati Climatici"), {102}, s("Dati-Climatici.html"))),
        p(DatiProgettista, 0, 2, QStringLiteral("Professionisti"), {103}, s("Professionisti.html")),
        p(Subalterni, 0, 3, QStringLiteral("Subalterni"), {105}, s("Subalterni.html")),
        p(Materiali, 0, 4, QStringLiteral("Materiali"), {106}, s("materiali.html")),
        p(StruttureArchivio, 0, 5, QStringLiteral("Strutture"), {107}, s("componenti-di-archivio.html")),
        p(StruttureProgetto, 0, 6, QStringLiteral("Strutture progetto"), {104}, s("componenti-di-progetto.html")),
        p(ZoneGenerale, 1, 0, QStringLiteral("Generale"), {152}, s("ID240.html")),
        p(Ventilazione, 1, 1, QStringLiteral("Ventilazione"), {153}, s("Ventilazione.html"), filtro),
        p(ApportiTermici, 1, 2, QStringLiteral("Apporti termici interni"), {154}, s("Apporti-termici-interni.html"),
          filtro),
        calcolo(p(EmissioneRegolazione, 1, 3, QStringLiteral("Emissione/Regolazione"), {155},
                  s("EmissioneRegolazione.html"), filtro)),
        p(InvolucroOpaco, 1, 4, QStringLiteral("Componenti opachi verso ambiente esterno"), {156}, s("opaco.html"),
          filtro),
        p(InvolucroTrasparente, 1, 5, QStringLiteral("Trasparente"), {157}, s("trasparente.html"), filtro),
        p(PontiTermici, 1, 6, QStringLiteral("Ponti termici"), {159}, s("ponti-termici.html"), filtro),
        p(AmbientiNonClimatizzati, 1, 7, QStringLiteral("Ambienti non climatizzati"), {160},
          s("ambienti-non-climatizzati.html"), filtro),
        p(EdificiAdiacenti, 1, 8, QStringLiteral("Edifici adiacenti"), {161}, s("ambienti-a-temperatura-diversa.html"),
          filtro),
        p(Pavimenti, 1, 9, QStringLiteral("Pavimenti"), {162}, s("pavimenti.html"), filtro),
        p(CapacitaTermica, 1, 10, QStringLiteral("Capacità termica"), {163}, s("capacitatermica.html"), filtro),
        calcolo(p(ACSQhw, 1, 11, QStringLiteral("Fabbisogno ACS"), {164}, s("FabbisognoACS.html"))),
        calcolo(p(DistrRiscaldamento, 2, 0, QStringLiteral("Tubazioni"), {201}, s("tubazioni.html"))),
        // The placeholder of the sections this build does not have.
        DescrittorePagina{QString(NormaND),
                          {{2, 1, QStringLiteral("Canalizzazioni")}, {2, 7, QStringLiteral("Generatore")}},
                          {},
                          {},
                          false},
        calcolo(p(RiscAccumulo, 2, 2, QStringLiteral("Accumulo"), {203}, s("accumulo-x-tutti.html"))),
        calcolo(p(ACSDistribuzione, 2, 3, QStringLiteral("Distribuzione"), {250}, s("distribuzione.html"))),
        calcolo(p(ACSAccumulo, 2, 4, QStringLiteral("Accumulo"), {251}, s("accumulo-x-tutti.html"))),
        calcolo(p(ACSCircuitoPrimario, 2, 5, QStringLiteral("Circuito primario"), {252},
                  s("circuito-primario.html"))),
        calcolo(p(GeneratoreRiscaldamento, 2, 6, QStringLiteral("Generatore"), {204}, s("riscaldamento.html"))),
        calcolo(p(GeneratoreACS, 2, 8, QStringLiteral("Generatore (solo acs)"), {253},
                  s("acqua-calda-sanitaria.html"))),
        calcolo(p(ST, 2, 9, QStringLiteral("Solare termico"), {208}, s("solare-termico.html"))),
        p(RiscAccumuloSolare, 2, 10, QStringLiteral("Accumulo solare"), {209}, s("accumulo-x-tutti.html")),
        p(Risultati, 3, 0, QStringLiteral("Fabbisogno"), risultati, s("schedafabbisogno.html")),
        p(Totali, 3, 1, QStringLiteral("Totali"), {601}, s("schedafabbisogno.html")),
        p(Attestati, 4, 0, QStringLiteral("Attestati"), {602}, s("schedaelaborati.html")),
        p(Lex10Generale, 4, 1, QStringLiteral("Dati generali"), {606}, QString()),
        // The print documents: one window, on the "Elaborati" and the "Stampe" tab.
        DescrittorePagina{QString(StampePersonalizzate),
                          {{4, 2, QStringLiteral("Documento")}, {5, 0, QStringLiteral("Documento")}},
                          {},
                          {},
                          false},
        fuori(Indicatori),
        fuori(QuoteMillesimali),
        fuori(Velatrix),
        fuori(EmiliaRomagna),
        fuori(Piemonte),
        fuori(Lex10Emilia),
        fuori(StrumentiMateriali),
        fuori(StrumentiStrutture),
        fuori(ModelliEditor),
    };
}

} // namespace

const std::vector<DescrittorePagina>& Pagine()
{
    static const std::vector<DescrittorePagina> pagine = CostruisciPagine();
    return pagine;
}

QStringList PagineDelCalcolo()
{
    QStringList nomi;
    for (const DescrittorePagina& d : Pagine())
        if (d.primaDelCalcolo)
            nomi << d.nome;
    return nomi;
}

const DescrittorePagina* Pagina(const QString& nome)
{
    const auto& pagine = Pagine();
    const auto it =
        std::find_if(pagine.begin(), pagine.end(), [&nome](const DescrittorePagina& d) { return d.nome == nome; });
    return it == pagine.end() ? nullptr : &*it;
}

} // namespace mPagine
