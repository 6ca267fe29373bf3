#include "document/sezioni/elaborati_relazione.h"

#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_liste.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/liste_opzioni.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

using namespace SezioniImpianto;
using Sezioni::TestoBooleano;

namespace {

// A number read back into a text box: its shortest form with the locale's
// separator (0 for an empty or missing element).
QString NumeroInCasella(const QString& testo, EsitoLettura& esito, const char* tag)
{
    // A figure the user never gave stays unknown: an empty box, not "0".
    if (testo.trimmed().isEmpty())
        return {};
    return mGlobal::TestoNumeroLocale(Sezioni::LeggiDoppio(testo, esito, T(tag)));
}

int SpuntaA(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    bool valore = false;
    BooleanoA(nodo, tag, valore, esito);
    return valore ? 1 : 0;
}

// The report document readied for one page's elements: root
// "Relazione_L10" with its "Document_Path" first, and the page's own elements
// removed. The other report's elements stay: the national page and the
// Emilia-Romagna page never erase each other's data.
XmlNode Prepara(const XmlNode& documento, const QStringList& propri)
{
    if (documento.GetTag() != QLatin1String("Relazione_L10")) {
        documento.Clear();
        documento.SetTag(QStringLiteral("Relazione_L10"));
    }
    documento.SetEncoding(QStringLiteral("ISO-8859-1"));
    if (!documento.GetChildWithTag(QStringLiteral("Document_Path")))
        documento.NewChildBefore(0, QStringLiteral("Document_Path"));
    for (const QString& tag : propri)
        while (documento.RemoveChild(tag)) {
        }
    return documento;
}

const QStringList& SezioniEmilia()
{
    static const QStringList sezioni{
        QStringLiteral("Informazioni_generali"),  QStringLiteral("Fattori_Tipologici"),
        QStringLiteral("Parametri_Climatici"),    QStringLiteral("Dati_Tecnici"),
        QStringLiteral("Dati_Relativi_Impianti"), QStringLiteral("Principali_Risultati_Calcoli"),
        QStringLiteral("Elementi_Specifici"),     QStringLiteral("Valutazioni_Specifiche"),
        QStringLiteral("Documentazione_Allegata")};
    return sezioni;
}

using CampoLetto = std::pair<const char*, QString*>;
void LeggiTesti(const XmlNode& padre, std::initializer_list<CampoLetto> campi)
{
    for (const CampoLetto& c : campi)
        *c.second = padre.GetChildContent(T(c.first));
}

template <std::size_t N>
void ScriviGriglia(const XmlNode& padre, const std::array<QString, N>& celle, std::initializer_list<const char*> tag,
                   std::size_t primaRiga = 0)
{
    std::size_t r = primaRiga;
    for (const char* t : tag)
        Foglia(padre, t, celle[r++]);
}

} // namespace

namespace SystemInfo {

// --- National ------------------------------------------------------------------------------

void ScriviRelazioneGenerale(const XmlNode& nodo, const PaginaLex10Generale& p)
{
    const XmlNode e = Contenitore(nodo, "Legge_10_Informazioni_Generali");
    ScriviTesti(e, {{"Progetto_Per_La_Realizzazione_Di", &p.txtProgettoPer},
                    {"Sito_In", &p.txtSitoIn},
                    {"Permesso_Di_Costruire", &p.txtPermesso},
                    {"Data", &p.DTP}});
    const XmlNode c = Contenitore(e, "Classificazione_Edificio_In_Base_Alla_Categoria");
    c.NewChild(T("Codice"), QString::number(p.cboCategoria >= 0 ? p.cboCategoria + 1 : 0));
    c.NewChild(T("Descrizione"), mListe::VoceLista(ListeImpianto::ListaCategorieDPR412(), p.cboCategoria));
    ScriviTesti(e, {{"Numero_Unita_Abitative", &p.txtNumUnita},
                    {"Committente", &p.txtCommittente},
                    {"Progettista_Impianti", &p.txtProgettista},
                    {"Direttore_Lavori", &p.txtDirettore}});
    Foglia(e, "Piante", TestoBooleano(p.chkPiante != 0));
    Foglia(e, "Prospetti_E_Sezioni", TestoBooleano(p.chkProspetti != 0));
    Foglia(e, "Elaborati", TestoBooleano(p.chkElaborati != 0));
    Foglia(e, "Temperatura_Esterna", TestoNumericoInFile(p.txtTempEst));
    Foglia(e, "Temperatura_Interna", TestoNumericoInFile(p.txtTempInt));
    Foglia(e, "Umidita_Interna", TestoNumericoInFile(p.txtUmidita));
}

bool LeggiRelazioneGenerale(const XmlNode& nodo, PaginaLex10Generale& p, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Legge_10_Informazioni_Generali"));
    const XmlNode e = Sotto(nodo, "Legge_10_Informazioni_Generali");
    if (!e)
        return esito.Concludi(messaggio);
    LeggiTesti(e, {{"Progetto_Per_La_Realizzazione_Di", &p.txtProgettoPer},
                   {"Sito_In", &p.txtSitoIn},
                   {"Permesso_Di_Costruire", &p.txtPermesso},
                   {"Data", &p.DTP}});
    p.cboCategoria = Sezioni::IndiceDaCodice(
        mCalcolo::LeggiContenuto(e, T("Classificazione_Edificio_In_Base_Alla_Categoria"), T("Codice")),
        static_cast<int>(ListeImpianto::ListaCategorieDPR412().size()), esito, T("Classificazione_Edificio"));
    LeggiTesti(e, {{"Numero_Unita_Abitative", &p.txtNumUnita},
                   {"Committente", &p.txtCommittente},
                   {"Progettista_Impianti", &p.txtProgettista},
                   {"Direttore_Lavori", &p.txtDirettore}});
    p.chkPiante = SpuntaA(e, "Piante", esito);
    p.chkProspetti = SpuntaA(e, "Prospetti_E_Sezioni", esito);
    p.chkElaborati = SpuntaA(e, "Elaborati", esito);
    p.txtTempEst = NumeroInCasella(e.GetChildContent(T("Temperatura_Esterna")), esito, "Temperatura_Esterna");
    p.txtTempInt = NumeroInCasella(e.GetChildContent(T("Temperatura_Interna")), esito, "Temperatura_Interna");
    p.txtUmidita = NumeroInCasella(e.GetChildContent(T("Umidita_Interna")), esito, "Umidita_Interna");
    return esito.Concludi(messaggio);
}

// --- Emilia-Romagna -----------------------------------------------------------------------

void ScriviRelazioneEmilia(const XmlNode& nodo, const PaginaLex10Emilia& p)
{
    const XmlNode s1 = Contenitore(nodo, "Informazioni_generali");
    ScriviTesti(s1, {{"Progetto_Per_La_Realizzazione_Di", &p.txt1ProgettoPer},
                     {"Sito_In", &p.txt1SitoIn},
                     {"Permesso_Di_Costruire", &p.txt1Permesso},
                     {"Data", &p.txt1Data},
                     {"Classificazione_Edificio_In_Base_Alla_Categoria", &p.txt1Classificazione},
                     {"Numero_Unita_Abitative", &p.txt1Num},
                     {"Committente", &p.txt1Committente},
                     {"Progettista_Impianti", &p.txt1Progettista},
                     {"Direttore_Lavori", &p.txt1Direttore}});
    const XmlNode s2 = Contenitore(nodo, "Fattori_Tipologici");
    Foglia(s2, "Piante", TestoBooleano(p.chk2Piante != 0));
    Foglia(s2, "Prospetti_E_Sezioni", TestoBooleano(p.chk2Prospetti != 0));
    Foglia(s2, "Elaborati", TestoBooleano(p.chk2Elaborati != 0));
    // Numbers are written in their "." form whatever the user's locale (the
    // technical data used to keep the decimal comma).
    const XmlNode s3 = Contenitore(nodo, "Parametri_Climatici");
    Foglia(s3, "Temperatura_Minima_Invernale", TestoNumericoInFile(p.txt3TempMin));
    Foglia(s3, "Temperatura_Massima_Estiva", TestoNumericoInFile(p.txt3TempMax));
    Foglia(s3, "Umidita_Relativa", TestoNumericoInFile(p.txt3UmRel));
    const XmlNode s4 = Contenitore(nodo, "Dati_Tecnici");
    Foglia(s4, "Temperatura_Interna_Inv", TestoNumericoInFile(p.txt4TempIntInv));
    Foglia(s4, "Umidita_Interna_Invernale", TestoNumericoInFile(p.txt4UmRelInv));
    Foglia(s4, "Temperatura_Interna_Est", TestoNumericoInFile(p.txt4TempIntEst));
    Foglia(s4, "Umidita_Interna_Estiva", TestoNumericoInFile(p.txt4UmRelEst));

    const XmlNode s5 = Contenitore(nodo, "Dati_Relativi_Impianti");
    s5.AddAttribute(QStringLiteral("id"), QStringLiteral("1"));
    const XmlNode a = Contenitore(s5, "Descrizione_Impianto");
    ScriviTesti(a, {{"Tipologia_Impianto", &p.Cbo5aTipologia},
                    {"Descrizione", &p.txt5aDescrImp},
                    {"Sistemi_Generazione", &p.txt5aSistemaGen},
                    {"Sistemi_Termoregolazione", &p.txt5aSistemaReg},
                    {"Sistemi_Contabilizzazione", &p.txt5aSistemaCont},
                    {"Sistemi_Distribuzione", &p.txt5aSistemaDistr},
                    {"Sistemi_Ventilazione", &p.txt5aSistemaVent},
                    {"Sistemi_Accumulo", &p.txt5aSistemaAcc},
                    {"Sistemi_Produzione_ACS", &p.cbo5aSistemiAcs},
                    {"Dati_Generatore_ACS", &p.txt5aDatiGenACS},
                    {"Durezza_Acqua", &p.txt5aDurezzaH2O}});
    const XmlNode b = Contenitore(s5, "Specifiche_Generatore");
    ScriviTesti(b, {{"Fluido_Termovettore", &p.txt5bFluido}, {"Potenza_Nominale", &p.txt5bPn}});
    const auto rendimenti = {"Rendimento_Generatore", "Rendimento_Condensazione", "Temperatura_Mandata",
                             "Temperatura_Ritorno", "Valore_Progetto", "Valore_Minimo"};
    ScriviGriglia(Contenitore(b, "Rendimento_100"), p.vs5bEta100, rendimenti);
    ScriviGriglia(Contenitore(b, "Rendimento_30"), p.vs5bEta30, rendimenti);
    const XmlNode bio = Contenitore(b, "Rendimento_Biomasse");
    Foglia(bio, "Rendimento_Generatore", p.txt5bEtaBio);
    ScriviGriglia(bio, p.vs5bEtaBio, {"Polveri", "Carbonio", "Monossido", "Ossido_Azoto", "Ossido_Zolfo"}, 1);
    Foglia(b, "Combustibile", p.txt5bCombustibile);
    const XmlNode c = Contenitore(s5, "Specifiche_Regolazione");
    ScriviTesti(c, {{"Tipo_Conduzione", &p.cbo5cConduzione},
                    {"Sistema_Telegestione", &p.txt5cSistemaTele},
                    {"Sistema_Termoregolazione_Centrale_Termica", &p.txt5cSistemaTermoCT},
                    {"Sistema_Termoregolazione_Zone", &p.txt5cSistemaTermoZone},
                    {"Dispositivi_Regolazione_Auto", &p.txt5cDispositivi},
                    {"Bacs", &p.txt5cBACS}});
    Foglia(s5, "Dispositivi_Contabilizzazione_Calore", p.txt5_1_d);
    ScriviGriglia(Contenitore(s5, "Terminali_Erogazione"), p.vs5_1_e,
                  {"Numero_Apparecchi", "Tipo", "Potenza_Termica", "Potenza_Elettrica"});
    ScriviTesti(s5, {{"Condotti_Evacuazione", &p.txt5_1_f},
                     {"Sistemi_Trattamento", &p.txt5_1_g},
                     {"Specifiche-Isolamento", &p.txt5_1_h},
                     {"Specifiche_Pompa", &p.txt5_1_i}});

    const XmlNode s6 = Contenitore(nodo, "Principali_Risultati_Calcoli");
    ScriviTesti(s6, {{"Attenuazione_PTermici", &p.txt6_1_c}, {"Descrizione_Serramenti", &p.txt6_2}});
    ScriviTesti(Contenitore(s6, "Ventilazione"), {{"Ricambi", &p.txt6_4Nricambi},
                                                  {"Portata_Aria_Ric", &p.txt6_4portataAriaRic},
                                                  {"Portata_Aria_Rec", &p.txt6_4portataAriaRec},
                                                  {"Rendimento_Recuperatore", &p.txt6_4EtaRec}});
    ScriviTesti(Contenitore(s6, "Indice_Prestazione_Energetica"),
                {{"Fabbisogno_energia_elettrica_da_FER", &p.txt6_6_a},
                 {"Fabbisogno_energia_elettrica_per_ACS", &p.txt6_6_c}});
    const XmlNode fer = Contenitore(s6, "Impianti_FER");
    const XmlNode acs = Contenitore(fer, "Impianti_FER_ACS");
    Foglia(acs, "Descrizione", p.txt6_7_a);
    ScriviGriglia(acs, p.vs6_7_a, {"Energia_Termica_Utile_Prodotta_Da_FER", "Fabbisogno_ACS", "Percentuale_Copertura"});
    const XmlNode ele = Contenitore(fer, "Impianti_FER_ELE");
    Foglia(ele, "Descrizione", p.txt6_7_b);
    ScriviGriglia(ele, p.vs6_7_b, {"Potenza_Elettrica_Da_FER", "Energia_Termica_Utile_Prodotta_Da_FER",
                                   "Fabbisogni_Elettrici", "Percentuale_Copertura"});
    const XmlNode altri = Contenitore(fer, "Altri_Sistemi");
    Foglia(altri, "Descrizione", p.txt6_7_c);
    ScriviGriglia(altri, p.vs6_7_c, {"Potenza_Termica_Installata", "Potenza_Elettrica_Installata"});
    Foglia(fer, "Sistemi_Compensativi", p.txt6_7_d);

    Foglia(Contenitore(nodo, "Elementi_Specifici"), "Descrizione", p.txt7);
    Foglia(Contenitore(nodo, "Valutazioni_Specifiche"), "Descrizione", p.txt8);
    ScriviTesti(Contenitore(nodo, "Documentazione_Allegata"), {{"N_Piante", &p.txt9NPiante},
                                                               {"N_Prospetti", &p.txt9NProspetti},
                                                               {"N_Elaborati_Grafici_Ombreggiatura", &p.txt9NElab1},
                                                               {"N_Elaborati_Grafici_Apporti", &p.txt9NElab2},
                                                               {"N_Schemi_Funzionali", &p.txt9NSchemi},
                                                               {"N_Tabelle_Opachi", &p.txt9NTabOpachi},
                                                               {"N_Tabelle_Finestre", &p.txt9NTabFin},
                                                               {"N_Elaborati_Ventilazione", &p.txt9NElabVent},
                                                               {"Altro", &p.txt9Altro}});
}

bool LeggiRelazioneEmilia(const XmlNode& nodo, PaginaLex10Emilia& p, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Relazione_L10"));
    const XmlNode s1 = Sotto(nodo, "Informazioni_generali");
    if (!s1)
        return esito.Concludi(messaggio);
    LeggiTesti(s1, {{"Progetto_Per_La_Realizzazione_Di", &p.txt1ProgettoPer},
                    {"Sito_In", &p.txt1SitoIn},
                    {"Permesso_Di_Costruire", &p.txt1Permesso},
                    {"Data", &p.txt1Data},
                    {"Classificazione_Edificio_In_Base_Alla_Categoria", &p.txt1Classificazione},
                    {"Numero_Unita_Abitative", &p.txt1Num},
                    {"Committente", &p.txt1Committente},
                    {"Progettista_Impianti", &p.txt1Progettista},
                    {"Direttore_Lavori", &p.txt1Direttore}});
    const XmlNode s2 = Richiesto(nodo, "Fattori_Tipologici", esito);
    p.chk2Piante = SpuntaA(s2, "Piante", esito);
    p.chk2Prospetti = SpuntaA(s2, "Prospetti_E_Sezioni", esito);
    p.chk2Elaborati = SpuntaA(s2, "Elaborati", esito);
    // Both forms come back: "." and the decimal comma of older files.
    const XmlNode s3 = Richiesto(nodo, "Parametri_Climatici", esito);
    const auto numero = [&](const XmlNode& s, const char* tag) {
        return NumeroInCasella(s.GetChildContent(T(tag)), esito, tag);
    };
    p.txt3TempMin = numero(s3, "Temperatura_Minima_Invernale");
    p.txt3TempMax = numero(s3, "Temperatura_Massima_Estiva");
    p.txt3UmRel = numero(s3, "Umidita_Relativa");
    const XmlNode s4 = Richiesto(nodo, "Dati_Tecnici", esito);
    p.txt4TempIntInv = numero(s4, "Temperatura_Interna_Inv");
    p.txt4UmRelInv = numero(s4, "Umidita_Interna_Invernale");
    p.txt4TempIntEst = numero(s4, "Temperatura_Interna_Est");
    p.txt4UmRelEst = numero(s4, "Umidita_Interna_Estiva");

    // Sections 5 to 9 by their paths from the node: a missing step is empty text.
    const auto v = [&](const char* a, const char* b, const char* c = nullptr, const char* d = nullptr) {
        const auto tag = [](const char* t) -> mCalcolo::TagPercorso {
            return t ? mCalcolo::TagPercorso(T(t)) : std::nullopt;
        };
        return mCalcolo::LeggiContenuto(nodo, tag(a), tag(b), tag(c), tag(d));
    };
    const char* dri = "Dati_Relativi_Impianti";
    const char* di = "Descrizione_Impianto";
    p.Cbo5aTipologia = v(dri, di, "Tipologia_Impianto");
    p.txt5aDescrImp = v(dri, di, "Descrizione");
    p.txt5aSistemaGen = v(dri, di, "Sistemi_Generazione");
    p.txt5aSistemaReg = v(dri, di, "Sistemi_Termoregolazione");
    p.txt5aSistemaCont = v(dri, di, "Sistemi_Contabilizzazione");
    p.txt5aSistemaDistr = v(dri, di, "Sistemi_Distribuzione");
    p.txt5aSistemaVent = v(dri, di, "Sistemi_Ventilazione");
    p.txt5aSistemaAcc = v(dri, di, "Sistemi_Accumulo");
    p.cbo5aSistemiAcs = v(dri, di, "Sistemi_Produzione_ACS");
    p.txt5aDatiGenACS = v(dri, di, "Dati_Generatore_ACS");
    p.txt5aDurezzaH2O = v(dri, di, "Durezza_Acqua");
    const char* sg = "Specifiche_Generatore";
    p.txt5bFluido = v(dri, sg, "Fluido_Termovettore");
    p.txt5bPn = v(dri, sg, "Potenza_Nominale");
    const char* rendimenti[] = {"Rendimento_Generatore", "Rendimento_Condensazione", "Temperatura_Mandata",
                                "Temperatura_Ritorno", "Valore_Progetto", "Valore_Minimo"};
    for (std::size_t r = 0; r < 6; ++r) {
        p.vs5bEta100[r] = v(dri, sg, "Rendimento_100", rendimenti[r]);
        p.vs5bEta30[r] = v(dri, sg, "Rendimento_30", rendimenti[r]);
    }
    p.txt5bEtaBio = v(dri, sg, "Rendimento_Biomasse", "Rendimento_Generatore");
    const char* bio[] = {"Polveri", "Carbonio", "Monossido", "Ossido_Azoto", "Ossido_Zolfo"};
    for (std::size_t r = 0; r < 5; ++r)
        p.vs5bEtaBio[r + 1] = v(dri, sg, "Rendimento_Biomasse", bio[r]);
    p.txt5bCombustibile = v(dri, sg, "Combustibile");
    const char* sr = "Specifiche_Regolazione";
    p.cbo5cConduzione = v(dri, sr, "Tipo_Conduzione");
    p.txt5cSistemaTele = v(dri, sr, "Sistema_Telegestione");
    p.txt5cSistemaTermoCT = v(dri, sr, "Sistema_Termoregolazione_Centrale_Termica");
    p.txt5cSistemaTermoZone = v(dri, sr, "Sistema_Termoregolazione_Zone");
    p.txt5cDispositivi = v(dri, sr, "Dispositivi_Regolazione_Auto");
    p.txt5cBACS = v(dri, sr, "Bacs");
    p.txt5_1_d = v(dri, "Dispositivi_Contabilizzazione_Calore");
    const char* terminali[] = {"Numero_Apparecchi", "Tipo", "Potenza_Termica", "Potenza_Elettrica"};
    for (std::size_t r = 0; r < 4; ++r)
        p.vs5_1_e[r] = v(dri, "Terminali_Erogazione", terminali[r]);
    p.txt5_1_f = v(dri, "Condotti_Evacuazione");
    p.txt5_1_g = v(dri, "Sistemi_Trattamento");
    p.txt5_1_h = v(dri, "Specifiche-Isolamento");
    p.txt5_1_i = v(dri, "Specifiche_Pompa");

    const char* prc = "Principali_Risultati_Calcoli";
    p.txt6_1_c = v(prc, "Attenuazione_PTermici");
    p.txt6_2 = v(prc, "Descrizione_Serramenti");
    p.txt6_4Nricambi = v(prc, "Ventilazione", "Ricambi");
    p.txt6_4portataAriaRic = v(prc, "Ventilazione", "Portata_Aria_Ric");
    p.txt6_4portataAriaRec = v(prc, "Ventilazione", "Portata_Aria_Rec");
    p.txt6_4EtaRec = v(prc, "Ventilazione", "Rendimento_Recuperatore");
    p.txt6_6_a = v(prc, "Indice_Prestazione_Energetica", "Fabbisogno_energia_elettrica_da_FER");
    p.txt6_6_c = v(prc, "Indice_Prestazione_Energetica", "Fabbisogno_energia_elettrica_per_ACS");
    p.txt6_7_a = v(prc, "Impianti_FER", "Impianti_FER_ACS", "Descrizione");
    const char* ferAcs[] = {"Energia_Termica_Utile_Prodotta_Da_FER", "Fabbisogno_ACS", "Percentuale_Copertura"};
    for (std::size_t r = 0; r < 3; ++r)
        p.vs6_7_a[r] = v(prc, "Impianti_FER", "Impianti_FER_ACS", ferAcs[r]);
    p.txt6_7_b = v(prc, "Impianti_FER", "Impianti_FER_ELE", "Descrizione");
    const char* ferEle[] = {"Potenza_Elettrica_Da_FER", "Energia_Termica_Utile_Prodotta_Da_FER", "Fabbisogni_Elettrici",
                            "Percentuale_Copertura"};
    for (std::size_t r = 0; r < 4; ++r)
        p.vs6_7_b[r] = v(prc, "Impianti_FER", "Impianti_FER_ELE", ferEle[r]);
    p.txt6_7_c = v(prc, "Impianti_FER", "Altri_Sistemi", "Descrizione");
    p.vs6_7_c[0] = v(prc, "Impianti_FER", "Altri_Sistemi", "Potenza_Termica_Installata");
    p.vs6_7_c[1] = v(prc, "Impianti_FER", "Altri_Sistemi", "Potenza_Elettrica_Installata");
    p.txt6_7_d = v(prc, "Impianti_FER", "Sistemi_Compensativi");
    p.txt7 = v("Elementi_Specifici", "Descrizione");
    p.txt8 = v("Valutazioni_Specifiche", "Descrizione");
    const char* da = "Documentazione_Allegata";
    p.txt9NPiante = v(da, "N_Piante");
    p.txt9NProspetti = v(da, "N_Prospetti");
    p.txt9NElab1 = v(da, "N_Elaborati_Grafici_Ombreggiatura");
    p.txt9NElab2 = v(da, "N_Elaborati_Grafici_Apporti");
    p.txt9NSchemi = v(da, "N_Schemi_Funzionali");
    p.txt9NTabOpachi = v(da, "N_Tabelle_Opachi");
    p.txt9NTabFin = v(da, "N_Tabelle_Finestre");
    p.txt9NElabVent = v(da, "N_Elaborati_Ventilazione");
    p.txt9Altro = v(da, "Altro");
    return esito.Concludi(messaggio);
}

} // namespace SystemInfo

namespace ModuloB {

void ScriviRelazioneL10(const XmlNode& documento, const PaginaLex10Generale& pagina)
{
    SystemInfo::ScriviRelazioneGenerale(Prepara(documento, {QStringLiteral("Legge_10_Informazioni_Generali")}), pagina);
}

} // namespace ModuloB

namespace ModuloC {

void ScriviRelazioneL10Emilia(const XmlNode& documento, const PaginaLex10Emilia& pagina)
{
    SystemInfo::ScriviRelazioneEmilia(Prepara(documento, SezioniEmilia()), pagina);
}

} // namespace ModuloC
