/*
 * Builds the monthly results tables from the results XML. Each report is plain data: a list of
 * rows naming a tag, a format and a conversion, and a function that finds the XML nodes and
 * conditions which those rows refer to by number. CostruisciRighe calls that function once, drops
 * the rows whose condition is false and has the remaining ones turned into finished texts. A row
 * reads its months by position, converts and sums them, then leaves blank the months in which its
 * value has no meaning. Node and condition numbers in a row list must agree with what its function
 * fills.
 */
#include "results/report_mensili.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

namespace mReportMensili {

namespace {

using mCalcolo::TrovaNodo;

// Marks rows whose months cannot be added up, such as efficiencies, ratios, coefficients and
// temperatures: an efficiency of 0.9 in twelve months would sum to 10.8, which means nothing.
// Their total cell stays empty.
constexpr auto V = Totale::Vuoto;

// --- Zone heating (grid 1) ------------------------------------------------------------
// Parents: 0 the zone's heating balance, 1 the zone block (Cm), 2 its useful energy.
constexpr DefinizioneRiga RigheRiscaldamentoZona[] = {
    {.didascalia = "Coefficiente globale di scambio termico per trasmissione, H<sub>tr,adj</sub>", .unita = "W/K", .tag = "Htradj", .formato = "0.00", .totale = V},
    {.didascalia = "Coefficiente globale di scambio termico per ventilazione, H<sub>ve,adj</sub>", .unita = "W/K", .tag = "Hveadj", .formato = "0.00", .totale = V},
    {.didascalia = "Flusso termico per trasmissione con l'ambiente esterno, Q<sub>d</sub>", .unita = "MJ", .tag = "Qd", .formato = "0.00"},
    {.didascalia = "Flusso termico per trasmissione con il terreno, Q<sub>g</sub>", .unita = "MJ", .tag = "Qg", .formato = "0.00"},
    {.didascalia = "Flusso termico per trasmissione con ambienti non climatizzati, Q<sub>u</sub>", .unita = "MJ", .tag = "Qu", .formato = "0.00"},
    {.didascalia = "Flusso termico per trasmissione con zone climatizzate a temperatura diversa, Q<sub>a</sub>", .unita = "MJ", .tag = "Qa", .formato = "0.00"},
    {.didascalia = "Flusso termico per ventilazione, Q<sub>ve</sub>", .unita = "MJ", .tag = "Qve", .formato = "0.00"},
    {.didascalia = "Extra flusso termico per radiazione infrarossa verso la volta celeste", .unita = "MJ", .tag = "Qxs", .formato = "0.00"},
    {.didascalia = "Flusso termico prodotto da sorgenti di calore interne, Q<sub>int</sub>", .unita = "MJ", .tag = "Qint", .formato = "0.00"},
    {.didascalia = "Flusso termico di origine solare, Q<sub>sol</sub>", .unita = "MJ", .tag = "Qsol", .formato = "0.00"},
    {.didascalia = "Capacità termica", .unita = "kJ/K", .genitore = 1, .tag = "Cm", .formato = "0", .tipo = TipoRiga::ScalareAttributo, .didascaliaSemplice = true},
    {.didascalia = "Costante di tempo, <symbol>t</symbol>", .unita = "h", .tag = "Tau", .formato = "0.00", .totale = V},
    {.didascalia = "Rapporto apporti/dispersioni, <symbol>g</symbol>", .tag = "Gamma", .formato = "0.0000", .totale = V},
    {.didascalia = "Fattore di utilizzazione degli apporti termici, <symbol>h</symbol><sub>gn</sub>", .tag = "Etagn", .formato = "0.0000", .totale = V},
    {.didascalia = "Fabbisogno ideale di energia termica utile, Q<sub>nd</sub>", .unita = "MJ", .tag = "Qnd", .formato = "0.00"},
    {.didascalia = "Fabbisogno ideale di energia termica utile, Q<sub>h</sub>", .unita = "Wh", .genitore = 2, .tag = "Qh", .formato = "0"},
    {.didascalia = "Perdite recuperate dal sistema acqua calda sanitaria, Q<sub>W,lrh</sub>", .unita = "Wh", .genitore = 2, .tag = "Qwlrh", .formato = "0"},
    {.didascalia = "Fabbisogno ideale netto per riscaldamento, Q'<sub>h</sub>", .unita = "Wh", .genitore = 2, .tag = "Q1h", .formato = "0"},
    {.didascalia = "Rendimento di emissione, <symbol>h</symbol><sub>e</sub>", .genitore = 2, .tag = "ne", .formato = "0.0000", .totale = V, .definitaDa = "Q1h"},
    {.didascalia = "Perdite totali del sottosistema di emissione, Q<sub>l,e</sub>", .unita = "Wh", .genitore = 2, .tag = "Qle", .formato = "0"},
    {.didascalia = "Fabbisogno di energia elettrica nel sottosistema di emissione, Q<sub>aux,e</sub>", .unita = "Wh", .genitore = 2, .tag = "Qauxe", .formato = "0"},
    {.didascalia = "Energia termica recuperata nel sottosistema di emissione, Q<sub>aux,e,lrh</sub>", .unita = "Wh", .genitore = 2, .tag = "Qauxelrh", .formato = "0"},
    {.didascalia = "Rendimento di regolazione, <symbol>h</symbol><sub>rg</sub>", .genitore = 2, .tag = "nrg", .formato = "0.0000", .totale = V, .definitaDa = "Q1h"},
    {.didascalia = "Perdite totali del sottosistema di regolazione, Q<sub>l,rg</sub>", .unita = "Wh", .genitore = 2, .tag = "Qlrg", .formato = "0"},
    {.didascalia = "Fabbisogno di energia termica utile effettiva, Q<sub>hr</sub>", .unita = "Wh", .genitore = 2, .tag = "Qhr", .formato = "0"},
};

// --- Zone cooling (grid 2) --------------------------------------------------------------
constexpr DefinizioneRiga RigheRaffrescamentoZona[] = {
    {.didascalia = "Coefficiente globale di scambio termico per trasmissione, H<sub>tr,adj</sub>", .unita = "W/K", .tag = "Htradj", .formato = "0.00", .totale = V},
    {.didascalia = "Coefficiente globale di scambio termico per ventilazione, H<sub>ve,adj</sub>", .unita = "W/K", .tag = "Hveadj", .formato = "0.00", .totale = V},
    {.didascalia = "Flusso termico per trasmissione con l'ambiente esterno, Q<sub>d</sub>", .unita = "MJ", .tag = "Qd", .formato = "0.00"},
    {.didascalia = "Flusso termico per trasmissione con il terreno, Q<sub>g</sub>", .unita = "MJ", .tag = "Qg", .formato = "0.00"},
    {.didascalia = "Flusso termico per trasmissione con ambienti non climatizzati, Q<sub>u</sub>", .unita = "MJ", .tag = "Qu", .formato = "0.00"},
    {.didascalia = "Flusso termico per trasmissione con zone climatizzate a temperatura diversa, Q<sub>a</sub>", .unita = "MJ", .tag = "Qa", .formato = "0.00"},
    {.didascalia = "Flusso termico per ventilazione, Q<sub>ve</sub>", .unita = "MJ", .tag = "Qve", .formato = "0.00"},
    {.didascalia = "Extra flusso termico per radiazione infrarossa verso la volta celeste", .unita = "MJ", .tag = "Qxs", .formato = "0.00"},
    {.didascalia = "Flusso termico prodotto da sorgenti di calore interne, Q<sub>int</sub>", .unita = "MJ", .tag = "Qint", .formato = "0.00"},
    {.didascalia = "Flusso termico di origine solare, Q<sub>sol</sub>", .unita = "MJ", .tag = "Qsol", .formato = "0.00"},
    {.didascalia = "Costante di tempo, <symbol>t</symbol>", .unita = "h", .tag = "Tau", .formato = "0.00", .totale = V},
    {.didascalia = "Rapporto apporti/dispersioni, <symbol>g</symbol>", .tag = "Gamma", .formato = "0.0000", .totale = V},
    {.didascalia = "Fattore di utilizzazione delle dispersioni termiche, <symbol>h</symbol><sub>ls</sub>", .tag = "Etagn", .formato = "0.0000", .totale = V},
    {.didascalia = "Fabbisogno ideale di energia termica, Q<sub>nd</sub>", .unita = "MJ", .tag = "Qnd", .formato = "0.00"},
    {.didascalia = "Fabbisogno ideale di energia termica, Q<sub>c</sub>", .unita = "Wh", .tag = "Qnd", .formato = "0", .conversione = Conversione::MJinWh},
};

// --- Zone domestic hot water (grid 3) ----------------------------------------------------
// Condition 0: the zone has its own water heater.
constexpr DefinizioneRiga RigheACSZona[] = {
    {.didascalia = "Volume dell'acqua richiesta, V<sub>W</sub>", .unita = "m<sup>3</sup>/G", .tag = "Vw", .formato = "0.000", .tipo = TipoRiga::ScalareContenuto, .conversione = Conversione::DivisoMille, .unitaMarkup = true},
    {.didascalia = "Fabbisogno di energia termica per la produzione di acqua calda sanitaria, Q<sub>h,W</sub>", .unita = "Wh", .tag = "Qhw", .formato = "0"},
    {.didascalia = "Perdite totali nel sottosistema di erogazione, Q<sub>l,W,er</sub>", .unita = "Wh", .tag = "QlWer", .formato = "0"},
    {.didascalia = "Rendimento di erogazione, <symbol>h</symbol><sub>W,er</sub>", .tag = "Etaer", .formato = "0.0000", .totale = V},
    {.didascalia = "Produzione di acqua calda sanitaria con scaldaacqua autonomo", .totale = V, .tipo = TipoRiga::Intestazione, .condizione = 0},
    {.didascalia = "Perdite totali nel sottosistema di distribuzione, Q<sub>l,W,d</sub>", .unita = "Wh", .tag = "QlWd", .formato = "0", .condizione = 0},
    {.didascalia = "Rendimento di distribuzione, <symbol>h</symbol><sub>W,d</sub>", .tag = "EtaD", .formato = "0.0000", .totale = V, .condizione = 0},
    {.didascalia = "Perdite recuperate dal sottosistema di distribuzione, Q<sub>lrh,W,d</sub>", .unita = "Wh", .tag = "QrhWd", .formato = "0", .condizione = 0},
    {.didascalia = "Perdite totali nel sottosistema di accumulo, Q<sub>l,W,s</sub>", .unita = "Wh", .tag = "QlWs", .formato = "0", .condizione = 0},
    {.didascalia = "Rendimento di accumulo, <symbol>h</symbol><sub>W,s</sub>", .tag = "Etas", .formato = "0.0000", .totale = V, .condizione = 0},
    {.didascalia = "Perdite recuperate dal sottosistema di accumulo, Q<sub>lrh,W,s</sub>", .unita = "Wh", .tag = "QrhWs", .formato = "0", .condizione = 0},
    {.didascalia = "Perdite totali nel sottosistema di generazione, Q<sub>l,W,gn</sub>", .unita = "Wh", .tag = "QlWgn", .formato = "0", .condizione = 0},
    {.didascalia = "Rendimento di generazione, <symbol>h</symbol><sub>W,gn</sub>", .tag = "Etagn", .formato = "0.0000", .totale = V, .condizione = 0},
    {.didascalia = "Fabbisogno di energia per la produzione di acqua calda sanitaria, Q<sub>p,W</sub>", .unita = "Wh", .tag = "QpW", .formato = "0", .condizione = 0},
};

// --- Heating plant (grid 4) ------------------------------------------------------------
// Parents: 0 Fabbisogno_Termico/Riscaldamento, 1 Fabbisogno_Termico/Acqua_Calda_Sanitaria,
// 2 Gruppo_Termico/Riscaldamento. Condition 0: the heating generator also
// makes the hot water (a generator of its own makes what it is asked).
constexpr DefinizioneRiga RigheImpiantoRiscaldamento[] = {
    {.didascalia = "Rendimento di distribuzione, <symbol>h</symbol><sub>d</sub>", .tag = "EtaD", .formato = "0.0000", .totale = V},
    {.didascalia = "Perdite totali del sottosistema di distribuzione, Q<sub>d,l</sub>", .unita = "Wh", .tag = "Qld", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata nel sottosistema di distribuzione, Q<sub>d,lrh</sub>", .unita = "Wh", .tag = "Qrhd", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica nel sottosistema di distribuzione, Q<sub>d,aux</sub>", .unita = "Wh", .tag = "Qauxd", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata dall'energia elettrica della distribuzione, Q<sub>d,aux,lrh</sub>", .unita = "Wh", .tag = "Qauxdlrh", .formato = "#,##0"},
    {.didascalia = "Rendimento di accumulo, <symbol>h</symbol><sub>s</sub>", .tag = "Etas", .formato = "0.0000", .totale = V},
    {.didascalia = "Perdite totali del sottosistema di accumulo, Q<sub>s,l</sub>", .unita = "Wh", .tag = "Qls", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata nel sottosistema di accumulo, Q<sub>s,lrh</sub>", .unita = "Wh", .tag = "Qrhs", .formato = "#,##0"},
    {.didascalia = "Energia termica utile richiesta al generatore per riscaldamento, Q<sub>H,gn,out</sub>", .unita = "Wh", .tag = "Qgnout", .formato = "#,##0"},
    {.didascalia = "Energia termica utile richiesta al generatore per acqua calda sanitaria, Q<sub>W,gn,out</sub>", .unita = "Wh", .genitore = 1, .tag = "Qgnout", .formato = "#,##0", .condizione = 0},
    {.didascalia = "Energia termica utile prodotta dal generatore, Q<sub>gn,out</sub>", .unita = "Wh", .genitore = 2, .tag = "Qgnout", .formato = "#,##0"},
    {.didascalia = "Temperatura del locale di installazione del generatore, <symbol>Q</symbol><sub>a,gn</sub>", .unita = "°C", .genitore = 2, .tag = "Tagn", .formato = "0.00", .totale = V},
    {.didascalia = "Perdite totali nel sottosistema di generazione, Q<sub>gn,l,t</sub>", .unita = "Wh", .genitore = 2, .tag = "Qgnlt", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata dall'energia elettrica assorbita dal bruciatore, Q<sub>br</sub>", .unita = "Wh", .genitore = 2, .tag = "Qbr", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata dall'energia elettrica assorbita da ausiliari, Q<sub>af</sub>", .unita = "Wh", .genitore = 2, .tag = "Qaf", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica per il funzionamento degli ausiliari, Q<sub>gn,aux</sub>", .unita = "Wh", .genitore = 2, .tag = "Qgnaux", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia per la combustione, Q<sub>gn,in</sub>", .unita = "Wh", .genitore = 2, .tag = "Qgnin", .formato = "#,##0"},
    {.didascalia = "Rendimento di generazione, <symbol>h</symbol><sub>gn</sub>", .genitore = 2, .tag = "Etagn", .formato = "0.0000", .totale = V},
};

// --- Domestic hot water plant (grid 5) ---------------------------------------------------
// Parents: 0 Acqua_Calda_Sanitaria/Impianto_Centralizzato, 1 Fabbisogno_Termico/Acqua_Calda_Sanitaria.
// Condition 0: the heating generator also makes the hot water and its request is there.
constexpr DefinizioneRiga RigheImpiantoACS[] = {
    {.didascalia = "Volume dell'acqua richiesta, V<sub>W</sub>", .unita = "m<sup>3</sup>/G", .tag = "Vw", .formato = "0.000", .tipo = TipoRiga::ScalareContenuto, .conversione = Conversione::DivisoMille, .unitaMarkup = true},
    {.didascalia = "Fabbisogno di energia termica per la produzione di acqua calda sanitaria, Q<sub>h,W</sub>", .unita = "Wh", .tag = "Qhw", .formato = "#,##0"},
    {.didascalia = "Rendimento di erogazione, <symbol>h</symbol><sub>W,er</sub>", .tag = "Etaer", .formato = "0.0000", .totale = V},
    {.didascalia = "Perdite totali nel sottosistema di erogazione, Q<sub>l,W,er</sub>", .unita = "Wh", .tag = "QlWer", .formato = "#,##0"},
    {.didascalia = "Rendimento di distribuzione, <symbol>h</symbol><sub>W,d</sub>", .tag = "EtaD", .formato = "0.0000", .totale = V},
    {.didascalia = "Perdite totali del sottosistema di distribuzione, Q<sub>l,W,d</sub>", .unita = "Wh", .tag = "QlWd", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata nel sottosistema di distribuzione, Q<sub>W,d,lrh</sub>", .unita = "Wh", .tag = "QrhWd", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica nel sottosistema di distribuzione, Q<sub>aux,W,d</sub>", .unita = "Wh", .tag = "Qauxd", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata dall'energia elettrica della distribuzione, Q<sub>aux,W,d,lrh</sub>", .unita = "Wh", .tag = "Qauxdlrh", .formato = "#,##0"},
    {.didascalia = "Rendimento di accumulo, <symbol>h</symbol><sub>W,s</sub>", .tag = "Etas", .formato = "0.0000", .totale = V},
    {.didascalia = "Perdite totali del sottosistema di accumulo, Q<sub>l,W,s</sub>", .unita = "Wh", .tag = "QlWs", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata nel sottosistema di accumulo, Q<sub>W,s,lrh</sub>", .unita = "Wh", .tag = "QrhWs", .formato = "#,##0"},
    {.didascalia = "Rendimento del circuito primario, <symbol>h</symbol><sub>W,pp</sub>", .tag = "Etapp", .formato = "0.0000", .totale = V},
    {.didascalia = "Perdite totali del sottosistema circuito primario, Q<sub>l,W,pp</sub>", .unita = "Wh", .tag = "QlWdpp", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata nel sottosistema circuito primario, Q<sub>W,pp,lrh</sub>", .unita = "Wh", .tag = "QrhWdpp", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica nel sottosistema circuito primario, Q<sub>aux,W,pp</sub>", .unita = "Wh", .tag = "Qauxdpp", .formato = "#,##0"},
    {.didascalia = "Energia termica recuperata dall'energia elettrica del circuito primario, Q<sub>aux,W,pp,lrh</sub>", .unita = "Wh", .tag = "Qauxdlrhpp", .formato = "#,##0"},
    {.didascalia = "Energia termica utile prodotta dal generatore, Q<sub>gn,out</sub>", .unita = "Wh", .genitore = 1, .tag = "Qgnout", .formato = "#,##0", .condizione = 0},
};

// --- Cooling plant (grid 6) -----------------------------------------------------------
constexpr DefinizioneRiga RigheImpiantoRaffrescamento[] = {
    {.didascalia = "Fabbisogno di energia termica per il raffrescamento, Q<sub>c</sub>", .unita = "Wh", .tag = "Qc", .formato = "#,##0"},
};

// --- Solar thermal (grid 7) -----------------------------------------------------------
constexpr DefinizioneRiga RigheSolareTermico[] = {
    {.didascalia = "Rapporto tra il fabbisogno per riscaldamento ambienti e fabbisogno totale, P<sub>H</sub>", .tag = "PH", .formato = "0.00000", .totale = V},
    {.didascalia = "Rapporto tra il fabbisogno di acqua calda sanitaria e fabbisogno totale, P<sub>W</sub>", .tag = "PW", .formato = "0.00000", .totale = V},
    {.didascalia = "Energia prodotta dal sottosistema solare per riscaldamento di ambienti, Q<sub>H,sol,out</sub>", .unita = "Wh", .tag = "QsolOutH", .formato = "#,##0"},
    {.didascalia = "Energia prodotta dal sottosistema solare per acqua calda sanitaria, Q<sub>W,sol,out</sub>", .unita = "Wh", .tag = "QsolOutW", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica degli ausiliari per servizio riscaldamento, Q<sub>H,sol,aux</sub>", .unita = "Wh", .tag = "QsolAuxH", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica degli ausiliari per servizio acs, Q<sub>W,sol,aux</sub>", .unita = "Wh", .tag = "QsolAuxW", .formato = "#,##0"},
    {.didascalia = "Perdite di accumulo per servizio riscaldamento (sottosistema di generazione solare), Q<sub>H,sol,st,ls</sub>", .unita = "Wh", .tag = "QHsolstls", .formato = "#,##0"},
    {.didascalia = "Perdite di accumulo per servizio acs (sottosistema di generazione solare), Q<sub>W,sol,st,ls</sub>", .unita = "Wh", .tag = "QWsolstls", .formato = "#,##0"},
    {.didascalia = "Perdite di accumulo per servizio riscaldamento (sottosistema di back up), Q<sub>H,bu,st,ls</sub>", .unita = "Wh", .tag = "QHbustls", .formato = "#,##0"},
    {.didascalia = "Perdite di accumulo per servizio acs (sottosistema di back up), Q<sub>W,bu,st,ls</sub>", .unita = "Wh", .tag = "QWbustls", .formato = "#,##0"},
    {.didascalia = "Perdite di distribuzione tra il sistema solare termico ed il riscaldatore di integrazione (riscaldamento), Q<sub>H,bu,dis,ls</sub>", .unita = "Wh", .tag = "QHbudisls", .formato = "#,##0"},
    {.didascalia = "Perdite di distribuzione tra il sistema solare termico ed il riscaldatore di integrazione (acs), Q<sub>W,bu,dis,ls</sub>", .unita = "Wh", .tag = "QWbudisls", .formato = "#,##0"},
};

// --- Primary energy (grid 8) ----------------------------------------------------------
constexpr DefinizioneRiga RigheEnergiaPrimaria[] = {
    {.didascalia = "Fabbisogno di energia primaria per riscaldamento, Q<sub>H,p</sub>", .unita = "Wh", .tag = "QHc", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia primaria per acqua calda sanitaria, Q<sub>W,p</sub>", .unita = "Wh", .tag = "QWc", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica per ausiliari del riscaldamento, Q<sub>aux,H</sub>", .unita = "Wh", .tag = "QHaux", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia elettrica per ausiliari acqua calda sanitaria, Q<sub>aux,W</sub>", .unita = "Wh", .tag = "QWaux", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia primaria per il funzionamento degli ausiliari del riscaldamento, Q<sub>aux,p,H</sub>", .unita = "Wh", .tag = "QpHaux", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia primaria per il funzionamento degli ausiliari dell'acs, Q<sub>aux,p,W</sub>", .unita = "Wh", .tag = "QpWaux", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia primaria, Q<sub>p</sub>", .unita = "Wh", .tag = "Qp", .formato = "#,##0"},
    {.didascalia = "Fabbisogno di energia primaria, Q<sub>p</sub>", .unita = "kWh", .tag = "Qp", .formato = "#,##0", .conversione = Conversione::DivisoMille},
};

// The row tables are narrow literals holding characters such as "à" and "°". They must be decoded
// as UTF-8; read as Latin-1, each of these would turn into two wrong characters.
QString T(const char* s)
{
    return QString::fromUtf8(s);
}

// Joins the two lookups that zone reports need: the section under the root, then the zone's block
// in it. A section that is not there reaches TrovaZona as a null node and comes back as an empty
// one.
XmlNode Zona(const XmlNode& radice, const char* sezione, const QString& zona)
{
    return TrovaZona(radice.GetChildWithTag(T(sezione)), zona);
}

// The slot numbers filled here are the .genitore values of RigheRiscaldamentoZona; swapping two
// slots would make rows look for their tags under the wrong node.
Genitori GenitoriRiscaldamentoZona(const XmlNode& radice, const QString& zona)
{
    Genitori g;
    const XmlNode blocco = Zona(radice, "Scambi_Termici", zona);
    g.nodi[0] = blocco.GetChildWithTag(QStringLiteral("Riscaldamento"));
    // The heat capacity is stored on the zone block itself, not in its heating part, so the block
    // gets a slot of its own.
    g.nodi[1] = blocco;
    // The useful energy sits in another section with its own list of zones, so the zone has to be
    // looked up a second time.
    g.nodi[2] = Zona(radice, "Energia_Termica_Utile_Effettiva", zona).GetChildWithTag(QStringLiteral("Riscaldamento"));
    return g;
}

// One node is enough for cooling: the need in Wh has no series of its own here but is converted
// from the same Qnd that the MJ row shows.
Genitori GenitoriRaffrescamentoZona(const XmlNode& radice, const QString& zona)
{
    Genitori g;
    g.nodi[0] = Zona(radice, "Scambi_Termici", zona).GetChildWithTag(QStringLiteral("Raffrescamento"));
    return g;
}

// The zone's block serves as the node for all rows, and its ScaldaAcqua flag decides whether the
// rows from the water heater heading down to QpW appear.
Genitori GenitoriACSZona(const XmlNode& radice, const QString& zona)
{
    Genitori g;
    g.nodi[0] = Zona(radice, "Acqua_Calda_Sanitaria", zona);
    // A missing flag means no heater of its own, so those rows are dropped. GeneratoreCombinato
    // takes the opposite default for its flag.
    g.condizioni[0] = g.nodi[0].HasChildWithTag(QStringLiteral("ScaldaAcqua"))
        && LeggiVero(g.nodi[0].GetChildContent(QStringLiteral("ScaldaAcqua")));
    return g;
}

// Whether the heating generator also makes the hot water. Results without
// a heating generator block count as combined; a block says "False" when a
// separate heater makes the hot water. A missing or unreadable flag counts
// as combined: the calculation always writes one.
bool GeneratoreCombinato(const XmlNode& radice)
{
    const XmlNode generatore = TrovaNodo(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    if (!generatore || !generatore.HasChildWithTag(QStringLiteral("Combinato")))
        return true;
    const QString testo = generatore.GetChildContent(QStringLiteral("Combinato")).trimmed();
    // The word is tested before the number, because "False" does not open with a digit or sign and
    // would otherwise reach the final return and count as combined.
    if (testo.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Only a text that opens like a number is read as one: "0" means a separate heater, "1" or
    // "-1" a combined one. The emptiness test must come first, since at(0) needs a character.
    if (!testo.isEmpty() && (testo.at(0).isDigit() || testo.at(0) == u'-' || testo.at(0) == u'+'))
        return mGlobal::ValoreIniziale(testo) != 0.0;
    // Reached by "True", by an empty text and by any other word.
    return true;
}

// The zone name is left unnamed because a plant is not tied to a zone; the parameter stays so that
// the function has the same signature as the zone ones and fits in the Reports table.
Genitori GenitoriImpiantoRiscaldamento(const XmlNode& radice, const QString&)
{
    Genitori g;
    g.nodi[0] = TrovaNodo(radice, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Riscaldamento"));
    g.nodi[1] = TrovaNodo(radice, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Acqua_Calda_Sanitaria"));
    g.nodi[2] = TrovaNodo(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    // The hot water asked of a generator dedicated to it is not this one's.
    g.condizioni[0] = GeneratoreCombinato(radice);
    return g;
}

// Slot 0 holds the central plant's own figures. Slot 1 is the node from which the heating plant's
// table also takes its hot water request, and here it serves the single last row.
Genitori GenitoriImpiantoACS(const XmlNode& radice, const QString&)
{
    Genitori g;
    g.nodi[0] = TrovaNodo(radice, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Impianto_Centralizzato"));
    g.nodi[1] = TrovaNodo(radice, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Acqua_Calda_Sanitaria"));
    // Stricter than the condition for the heating plant: the node must also exist. Without it the
    // last row is left out altogether, where the heating plant's table would keep its row with
    // empty cells.
    g.condizioni[0] = GeneratoreCombinato(radice) && !g.nodi[1].isNull();
    return g;
}

// The cooling table has a single row, so one node and no condition are enough.
Genitori GenitoriImpiantoRaffrescamento(const XmlNode& radice, const QString&)
{
    Genitori g;
    g.nodi[0] = TrovaNodo(radice, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Raffrescamento"));
    return g;
}

// Heating and hot water shares of the solar plant are told apart by tag, as in QsolOutH and
// QsolOutW, so both services read from one node.
Genitori GenitoriSolareTermico(const XmlNode& radice, const QString&)
{
    Genitori g;
    g.nodi[0] = TrovaNodo(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
    return g;
}

// This section hangs directly under the root and holds the series itself, so one child lookup
// replaces the two-step search of the plant reports.
Genitori GenitoriEnergiaPrimaria(const XmlNode& radice, const QString&)
{
    Genitori g;
    g.nodi[0] = radice.GetChildWithTag(QStringLiteral("Fabbisogno_Energia_Primaria"));
    return g;
}

// Report finds an entry by its first number, ReportDellaGriglia by its second; both stop at the
// first match, so neither number may be repeated. The true or false value tells CostruisciRighe
// whether to pass on the zone name. The row list and the function closing an entry belong
// together: the function has to fill each node and condition number that the list uses, so a new
// .genitore or .condizione in a row needs a matching slot there.
const DefinizioneReport Reports[] = {
    {505, 3, "Fabbisogno di energia termica della zona per la produzione di acqua calda sanitaria", true, 4, RigheACSZona, GenitoriACSZona},
    {506, 1, "Fabbisogno di energia termica della zona per riscaldamento", true, 14, RigheRiscaldamentoZona, GenitoriRiscaldamentoZona},
    {507, 2, "Fabbisogno di energia termica della zona per raffrescamento", true, 14, RigheRaffrescamentoZona, GenitoriRaffrescamentoZona},
    {508, 5, "Fabbisogno di energia termica dell'impianto per la produzione di acqua calda sanitaria", false, -1, RigheImpiantoACS, GenitoriImpiantoACS},
    {509, 4, "Fabbisogno di energia termica dell'impianto di riscaldamento", false, -1, RigheImpiantoRiscaldamento, GenitoriImpiantoRiscaldamento},
    {510, 6, "Fabbisogno di energia termica dell'impianto di raffrescamento", false, -1, RigheImpiantoRaffrescamento, GenitoriImpiantoRaffrescamento},
    {511, 7, "Solare termico", false, -1, RigheSolareTermico, GenitoriSolareTermico},
    {512, 8, "Fabbisogno di energia primaria", false, 6, RigheEnergiaPrimaria, GenitoriEnergiaPrimaria},
};

// Monthly cells, totals and single figures all pass through here, so one rule governs how numbers
// look. The format strings are plain ASCII, which is why a Latin-1 view of them is enough.
QString Formatta(double valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, QLatin1StringView(formato));
}

// Turns one definition into the texts of one grid row. Caption and unit are set first, so each
// early return gives a labelled row whose remaining cells are empty. The node given must be the
// one that the definition's .genitore selects.
RigaReport CostruisciRiga(const DefinizioneRiga& d, const XmlNode& genitore)
{
    RigaReport riga;
    riga.didascalia = T(d.didascalia);
    // The two flags work in opposite directions: a caption is taken as markup unless its row opts
    // out, as the one for Cm does, while a unit is plain unless its row opts in, as the one in
    // m<sup>3</sup>/G does.
    riga.didascaliaMarkup = !d.didascaliaSemplice;
    riga.unita = T(d.unita);
    riga.unitaMarkup = d.unitaMarkup;
    const QString tag = T(d.tag);
    // The division by 1000 is applied only when a figure is formatted: a daily volume of 150 shows
    // as 0.150 cubic metres. MJinWh is not a plain factor, because it also rounds, so it is
    // handled month by month further down.
    const double fattore = d.conversione == Conversione::DivisoMille ? 1000.0 : 1.0;

    switch (d.tipo) {
    // A heading carries only its caption and leaves before the XML is touched, so it needs no tag
    // or format.
    case TipoRiga::Intestazione:
        return riga;
    // Both scalar kinds put their one figure in the total column and leave the months empty. They
    // differ in where it is stored: as the content of the element, or as its first attribute.
    case TipoRiga::ScalareContenuto:
    case TipoRiga::ScalareAttributo: {
        // A figure the results do not hold was not calculated: empty, not 0.
        const QString testo = d.tipo == TipoRiga::ScalareContenuto
                                  ? mCalcolo::LeggiContenuto(genitore, tag)
                                  : genitore.GetChildWithTag(tag).GetAttributeValue(0);
        // The text is tested, not the number read from it, because a stored 0 and a missing figure
        // have to look different: the first is shown, the second stays blank.
        if (!testo.trimmed().isEmpty())
            riga.totale = Formatta(mGlobalFunctions::LeggiNumero(testo) / fattore, d.formato);
        return riga;
    }
    case TipoRiga::Mensile:
        break;
    }

    // The months are collected as numbers first and formatted in a second loop, since a month that
    // is left blank there must not disturb the sum made here.
    std::array<double, 12> mesi{};
    double totale = 0.0;
    const XmlNode elemento = genitore.GetChildWithTag(tag);
    // A series the results do not hold was not calculated: empty, not 0.
    if (!elemento)
        return riga;
    {
        // Months are found by position: attribute 0 fills the first month column and attribute 11
        // the last. Attribute names play no part, so the order in which the results are written
        // matters.
        for (int i = 0; i < 12; ++i) {
            double v = mGlobalFunctions::LeggiNumero(elemento.GetAttributeValue(i));
            // From MJ to whole Wh: 1 MJ / 3.6 * 1000 = 277.78, rounded to 278. Rounding before the
            // sum makes the total agree with the months on show: twelve months of 1 MJ give 12 *
            // 278 = 3336, while converting the yearly 12 MJ at once would give 3333.
            if (d.conversione == Conversione::MJinWh)
                v = mGlobal::ArrotondaBancario(v / 3.6 * 1000.0, 0);
            mesi[i] = v;
            // Rows marked Vuoto skip the sum, and the test after the loop keeps their total cell
            // empty, so no 0 appears there.
            if (d.totale == Totale::Somma)
                totale += v;
        }
    }
    // The sum is divided once, after adding, so it keeps the fractions that the monthly cells
    // lose. Twelve months of 1400 Wh shown in kWh read 1 each, but the total is 16800 / 1000 =
    // 16.8, shown as 17. Summed rows in the tables above have no defining series, so the total
    // covers exactly the months that are displayed.
    if (d.totale == Totale::Somma)
        riga.totale = Formatta(totale / fattore, d.formato);
    // A series named by the row takes precedence over the rule by tag. The rows for ne and nrg
    // need this, because their tags do not begin with "Eta": they are shown in the months where
    // Q1h, read from the same node, is above 0.
    const QStringList definenti = *d.definitaDa != '\0' ? QStringList{T(d.definitaDa)} : SerieDefinenti(tag);
    for (int i = 0; i < 12; ++i) {
        // The calculation leaves a ratio at 0 where there is nothing to
        // divide by (a zone that is not heated, a month out of season): no
        // value, never an efficiency of 0.
        if (!MeseDefinito(genitore, definenti, i))
            continue;
        // Skipped months keep an empty text at their own index, so the later months stay under the
        // right headers.
        riga.mesi[i] = Formatta(mesi[i] / fattore, d.formato);
    }
    return riga;
}

} // namespace

// Names the series that decide whether a month of the given tag has a meaning. MeseDefinito looks
// them up under the same node as the row itself, so a name returned here must be a sibling of the
// tag. A row can override the answer through definitaDa.
QStringList SerieDefinenti(const QString& tag)
{
    // An efficiency is its own witness: a 0 means that it was not worked out for that month. The
    // prefix is compared with its case, so "Etagn" and "EtaD" match while "ne" does not.
    if (tag.startsWith(QLatin1String("Eta")))
        return {tag};
    // A temperature of 0 degrees can be real, so it cannot serve as its own test; the generator's
    // losses decide whether the month counts.
    if (tag == QLatin1String("Tagn"))
        return {QStringLiteral("Qgnlt")};
    // The shares of the need the solar plant serves add up to 1 wherever
    // they were calculated: both 0 is a month (or a plant) without them.
    if (tag == QLatin1String("PH") || tag == QLatin1String("PW"))
        return {QStringLiteral("PH"), QStringLiteral("PW")};
    // No defining series means that each month is shown, zeros included. This covers the energy
    // series and also Gamma and Tau.
    return {};
}

// Adds up the defining series for one month and asks for a sum above 0. With PH 1 and PW 0 in a
// month the sum is 1, so both rows are filled and PW shows its 0; with both at 0 the two cells
// stay blank.
bool MeseDefinito(const XmlNode& genitore, const QStringList& definenti, int mese)
{
    // Most rows leave here, without a search in the XML.
    if (definenti.isEmpty())
        return true;
    double somma = 0.0;
    bool trovata = false;
    for (const QString& tag : definenti)
        if (const XmlNode serie = genitore.GetChildWithTag(tag)) {
            // One series found is enough to make the sum count; those that are absent add nothing.
            // Only when none of them exists is the month taken as defined without a test.
            trovata = true;
            somma += mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(mese));
        }
    // Without the series it is known by, a row shows what it holds.
    return !trovata || somma > 0.0;
}

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// deleted. An unknown id gives null, which the caller has to check.
const DefinizioneReport* Report(qint16 id)
{
    for (const DefinizioneReport& r : Reports)
        if (r.id == id)
            return &r;
    return nullptr;
}

// The same lookup by grid number, with the same rules for the result. Grid order and id order
// differ: grid 1 belongs to id 506 and grid 3 to id 505, so one number cannot be worked out from
// the other.
const DefinizioneReport* ReportDellaGriglia(int griglia)
{
    for (const DefinizioneReport& r : Reports)
        if (r.griglia == griglia)
            return &r;
    return nullptr;
}

// Returns the Zona element whose id equals the name exactly, upper and lower case included, or a
// null node when there is none.
XmlNode TrovaZona(const XmlNode& sezione, const QString& zona)
{
    if (sezione.isNull() || zona.isEmpty())
        return {};
    // The search reads "*" in a value as a wildcard: go on until the name
    // matches exactly. Each step moves forward in the subtree, so this ends.
    XmlNode dopo;
    // For a zone called "A*" the search may stop at "A1" first; that id differs from the name, so
    // the loop goes on from there until it meets "A*" itself or runs out of matches.
    for (;;) {
        // The null start node of the first pass begins the search at the top of the section; later
        // passes resume after the match that was just rejected.
        XmlNode trovato = sezione.SearchForAttribute(dopo, QStringLiteral("Zona"), QStringLiteral("id"), zona);
        if (trovato.isNull())
            return {};
        if (trovato.GetAttrValue(QStringLiteral("id")) == zona)
            return trovato;
        // Without this step the next search would find the same rejected element again and the
        // loop would not end.
        dopo = trovato;
    }
}

// Accepts only a clear yes: "True" in any case, or a number other than 0. So "1" and "-1" are
// true, while "0", an empty text and any other word are false.
bool LeggiVero(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    // The empty test has to stand first, because the checks after it read the first character. A
    // text that does not open with a digit or a sign is refused before it is read as a number.
    if (t.isEmpty() || !(t.at(0).isDigit() || t.at(0) == u'-' || t.at(0) == u'+'))
        return false;
    return mGlobal::ValoreIniziale(t) != 0.0;
}

// The entry point for a filled table: give it a definition from Report or ReportDellaGriglia and
// the results document. The rows come back in the order of the definition, and they are copies of
// text that no longer depend on the XML.
std::vector<RigaReport> CostruisciRighe(const DefinizioneReport& report, const XmlNode& documento,
                                         const QString& zona)
{
    // The finders name their sections from the root downwards, so the root is fetched here; a null
    // document is not asked for one and passes on a null node.
    const XmlNode radice = documento.isNull() ? XmlNode() : documento.GetRoot();
    // Nodes and conditions are resolved once for the whole report, not row by row. A plant report
    // receives an empty name, so a zone given by the caller has no effect on it.
    const Genitori genitori = report.trova(radice, report.diZona ? zona : QString());
    std::vector<RigaReport> righe;
    righe.reserve(report.righe.size());
    for (const DefinizioneRiga& d : report.righe) {
        // A negative number marks a row that is always present. A row whose condition fails is
        // left out, not blanked, so positions in the result can differ from those in the
        // definition: the hot water report of a zone without its own heater has 4 rows, not 14.
        if (d.condizione >= 0 && !genitori.condizioni[static_cast<size_t>(d.condizione)])
            continue;
        // The row sees only the one node it names, so its tag and the series that define its
        // months are both looked up there.
        righe.push_back(CostruisciRiga(d, genitori.nodi[static_cast<size_t>(d.genitore)]));
    }
    return righe;
}

} // namespace mReportMensili
