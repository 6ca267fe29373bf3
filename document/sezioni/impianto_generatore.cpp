#include "document/sezioni/impianto_generatore.h"

#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/funzioni_generali.h"
#include "app/liste_opzioni.h"
#include "app/liste_zona.h"

#include <cmath>
#include <span>

using namespace SezioniImpianto;
using Sezioni::ScriviScelta;
using Sezioni::ScriviSceltaTesto;
using Sezioni::NumeroOVuoto;
using Sezioni::TestoNumero;

namespace {

// A combo's choice: Codice = position + 1, Descrizione = the text shown.
void ScriviCombo(const XmlNode& padre, const char* tag, int indice, const QStringList& lista)
{
    ScriviSceltaTesto(padre, T(tag), indice >= 0 ? indice + 1 : 0, mListe::VoceLista(lista, indice));
}

// A choice that the page writes only under a condition: otherwise code 0 and
// an empty text.
void ScriviComboSe(const XmlNode& padre, const char* tag, bool condizione, int indice, const QStringList& lista)
{
    ScriviCombo(padre, tag, condizione ? indice : -1, lista);
}

// A number box that the page writes only under a condition: otherwise "0".
QString CampoSe(bool condizione, const CampoNumero& campo)
{
    return condizione ? TestoCampo(campo) : QStringLiteral("0");
}

CampoNumero Numero(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    return CampoDaFile(nodo.GetChildContent(T(tag)), esito, tag);
}

void ScriviVettore(const XmlNode& sezione, const VettoreEnergetico& v)
{
    const XmlNode e = Contenitore(sezione, "Vettore_Energetico");
    ScriviCombo(e, "Tipo_Combustibile", v.TipoCombustibile, ListeImpianto::ListaCombustibili());
    Foglia(e, "Fattore_Conversione_Energia_Primaria", TestoCampoFormato(v.FattoreConversioneEP, "0.0000"));
    Foglia(e, "Fattore_Emissione_CO2_Eq", TestoCampoFormato(v.FattoreEmissioneCO2, "0.0000"));
    Foglia(e, "Unita_Misura", v.UnitaMisura);
    Foglia(e, "Potere_Calorifico_Inferiore", TestoCampo(v.PCI));
}

// The fuel choice runs first, so that the stored factors win over the
// fuel's defaults.
void LeggiVettore(const XmlNode& sezione, VettoreEnergetico& v, EsitoLettura& esito)
{
    const XmlNode e = Sotto(sezione, "Vettore_Energetico");
    if (!e)
        return;
    const int combustibile = Scelta(e, "Tipo_Combustibile", ListeImpianto::ListaCombustibili(), esito);
    v.CambiaCombustibile(combustibile);
    v.TipoCombustibile = combustibile;
    v.FattoreConversioneEP = Numero(e, "Fattore_Conversione_Energia_Primaria", esito);
    v.FattoreEmissioneCO2 = Numero(e, "Fattore_Emissione_CO2_Eq", esito);
    v.UnitaMisura = e.GetChildContent(T("Unita_Misura"));
    v.PCI = Numero(e, "Potere_Calorifico_Inferiore", esito);
}

int Spunta(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    return Intero(nodo, tag, 0, esito);
}

void ScriviMetodo(const XmlNode& ruolo, const PaginaGeneratore& pagina)
{
    ScriviCombo(ruolo, "Metodo_calcolo_perdite", pagina.MetodoCalcolo, ListeImpianto::ListaMetodiGenerazione());
    switch (pagina.MetodoCalcolo) {
    case 0: XMLGeneratore::ScriviRendimentiPrecalcolati(pagina.RendPrecalcolati, ruolo); break;
    case 1: XMLGeneratore::ScriviCalcoloDirettiva(pagina.Direttiva, ruolo); break;
    case 2: XMLGeneratore::ScriviCalcoloAnalitico(pagina.Analitico, ruolo); break;
    case 3: XMLGeneratore::ScriviPompaCalore(pagina.PompaCalore, ruolo); break;
    default: break;
    }
}

void LeggiMetodo(const XmlNode& ruolo, PaginaGeneratore& pagina, EsitoLettura& esito)
{
    pagina.MetodoCalcolo = Scelta(ruolo, "Metodo_calcolo_perdite", ListeImpianto::ListaMetodiGenerazione(), esito);
    switch (pagina.MetodoCalcolo) {
    case 0: XMLGeneratore::LeggiRendimentiPrecalcolati(pagina.RendPrecalcolati, ruolo, esito); break;
    case 1: XMLGeneratore::LeggiCalcoloDirettiva(pagina.Direttiva, ruolo, esito); break;
    case 2: XMLGeneratore::LeggiCalcoloAnalitico(pagina.Analitico, ruolo, esito); break;
    case 3: XMLGeneratore::LeggiPompaCalore(pagina.PompaCalore, ruolo, esito); break;
    default: break;
    }
}

} // namespace

namespace XMLGeneratore {

// --- Frame ------------------------------------------------------------------------------

void ScriviGeneratore(const XmlNode& progetto, const StatoGeneratori& stato)
{
    const XmlNode g = Contenitore(progetto, "Generatore");
    Foglia(g, "Combinato", Sezioni::TestoBooleano(stato.Combinato));
    Foglia(g, "Generatore_Dedicato_Acs", Sezioni::TestoBooleano(stato.GeneratoreACSDedicato));
    ScriviMetodo(Contenitore(g, "Riscaldamento"), stato.Riscaldamento);
    const XmlNode acs = Contenitore(g, "Acqua_Calda_Sanitaria");
    if (stato.GeneratoreACSDedicato)
        ScriviMetodo(acs, stato.ACS);
}

bool LeggiGeneratore(const XmlNode& progetto, StatoGeneratori& stato, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Generatore"));
    const XmlNode g = progetto.GetChildWithTag(T("Generatore"));
    const XmlNode r = g.GetChildWithTag(T("Riscaldamento"));
    if (!g || !r)
        return esito.Concludi(messaggio);
    bool combinato = stato.Combinato;
    bool dedicato = stato.GeneratoreACSDedicato;
    BooleanoA(g, "Combinato", combinato, esito);
    BooleanoA(g, "Generatore_Dedicato_Acs", dedicato, esito);
    stato.CambiaCombinato(combinato);
    stato.CambiaGeneratoreACSDedicato(dedicato);
    LeggiMetodo(r, stato.Riscaldamento, esito);
    if (dedicato) {
        const XmlNode acs = g.GetChildWithTag(T("Acqua_Calda_Sanitaria"));
        if (!acs)
            esito.Segnala(QStringLiteral("manca \"Acqua_Calda_Sanitaria\" del generatore dedicato"));
        else
            LeggiMetodo(acs, stato.ACS, esito);
    }
    return esito.Concludi(messaggio);
}

// --- Precalculated efficiencies ---------------------------------------------------------

void ScriviRendimentiPrecalcolati(const PaginaGeneratoreRendPrecalcolati& p, const XmlNode& ruolo)
{
    const XmlNode s = Contenitore(ruolo, "Calcolo_Rendimenti_Precalcolati");
    ScriviCombo(s, "Classificazione_Generatore", p.TipoGeneratore, ListeImpianto::ListaTipiGeneratorePrecalcolati());
    const XmlNode dg = Contenitore(s, "Dati_Generali");
    Foglia(dg, "Descrizione", p.Descrizione);
    Foglia(dg, "Tipo_Generatore_Per_Funzionamento", p.TipologiaGeneratore);
    Foglia(dg, "Tipo_Bruciatore", p.TipoBruciatore);
    Foglia(dg, "Fluido_Termovettore", p.FluidoTermovettore);
    Foglia(dg, "Potenza_Termica_Utile", TestoCampo(p.PotenzaNominale));
    Foglia(dg, "Rendimento_Termico_100_Pn", TestoCampo(p.Rendimento100));
    Foglia(dg, "Rendimento_Termico_30_Pn", TestoCampo(p.Rendimento30));
    Foglia(dg, "Rendimento_Combustione_Generatore", TestoCampo(p.RendimentoCombustione));
    Foglia(dg, "Potenza_Ausiliari_Potenza_Nominale", TestoCampo(p.PotAuxPn));
    Foglia(dg, "Presenza_Pompa_Primaria", TestoSpunta(p.PompaPrimaria));
    ScriviVettore(s, p.Vettore);
    const XmlNode f = Contenitore(s, "Fattori_Di_Correzione");
    ScriviComboSe(f, "Rapporto_Potenze", p.F1Abilitato, p.RapportoPotenze,
                  ListeImpianto::ListaRapportoPotenze(p.TipoGeneratore));
    ScriviComboSe(f, "DT_Fumi_Acqua", p.F7Abilitato, p.DT, ListeImpianto::ListaDTFumiAcqua());
    ScriviComboSe(f, "Temperatura_Ritorno_In_Caldaia", p.F7Abilitato && p.TemperaturaRitornoAbilitata,
                  p.TemperaturaRitorno, ListeImpianto::ListaTemperatureRitornoCaldaia());
    Foglia(f, "Gen_Antecedente_Al_1996", TestoSpunta(p.Antecedente96));
    Foglia(f, "Gen_Installato_Esterno", TestoSpunta(p.F2));
    Foglia(f, "Gen_Condensazione_accumulo_Esterno", TestoSpunta(p.F2Accumulo));
    Foglia(f, "Camino_Maggiore_10m", TestoSpunta(p.F3));
    Foglia(f, "Temperatura_Media_caldaia", TestoSpunta(p.F4));
    Foglia(f, "Generatore_Monostadio", TestoSpunta(p.F5));
    Foglia(f, "Assenza_Chiusura_Aria_Comburente", TestoSpunta(p.F6));
}

void LeggiRendimentiPrecalcolati(PaginaGeneratoreRendPrecalcolati& p, const XmlNode& ruolo, EsitoLettura& esito)
{
    const XmlNode s = Sotto(ruolo, "Calcolo_Rendimenti_Precalcolati");
    if (!s)
        return;
    p.CambiaTipoGeneratore(
        Scelta(s, "Classificazione_Generatore", ListeImpianto::ListaTipiGeneratorePrecalcolati(), esito));
    const XmlNode dg = Richiesto(s, "Dati_Generali", esito);
    p.Descrizione = mCalcolo::LeggiContenuto(dg, T("Descrizione"));
    p.TipologiaGeneratore = dg.GetChildContent(T("Tipo_Generatore_Per_Funzionamento"));
    p.TipoBruciatore = dg.GetChildContent(T("Tipo_Bruciatore"));
    p.FluidoTermovettore = dg.GetChildContent(T("Fluido_Termovettore"));
    p.PotenzaNominale = Numero(dg, "Potenza_Termica_Utile", esito);
    p.Rendimento100 = Numero(dg, "Rendimento_Termico_100_Pn", esito);
    p.Rendimento30 = Numero(dg, "Rendimento_Termico_30_Pn", esito);
    p.RendimentoCombustione = Numero(dg, "Rendimento_Combustione_Generatore", esito);
    p.PotAuxPn = Numero(dg, "Potenza_Ausiliari_Potenza_Nominale", esito);
    p.PompaPrimaria = Spunta(dg, "Presenza_Pompa_Primaria", esito);
    LeggiVettore(s, p.Vettore, esito);
    const XmlNode f = Richiesto(s, "Fattori_Di_Correzione", esito);
    if (p.F1Abilitato)
        p.RapportoPotenze = Scelta(f, "Rapporto_Potenze", ListeImpianto::ListaRapportoPotenze(p.TipoGeneratore), esito);
    if (p.F7Abilitato) {
        p.CambiaDT(Scelta(f, "DT_Fumi_Acqua", ListeImpianto::ListaDTFumiAcqua(), esito));
        if (p.TemperaturaRitornoAbilitata)
            p.TemperaturaRitorno =
                Scelta(f, "Temperatura_Ritorno_In_Caldaia", ListeImpianto::ListaTemperatureRitornoCaldaia(), esito);
    }
    p.Antecedente96 = Spunta(f, "Gen_Antecedente_Al_1996", esito);
    p.F2 = Spunta(f, "Gen_Installato_Esterno", esito);
    p.F2Accumulo = Spunta(f, "Gen_Condensazione_accumulo_Esterno", esito);
    p.F3 = Spunta(f, "Camino_Maggiore_10m", esito);
    p.F4 = Spunta(f, "Temperatura_Media_caldaia", esito);
    p.F5 = Spunta(f, "Generatore_Monostadio", esito);
    p.F6 = Spunta(f, "Assenza_Chiusura_Aria_Comburente", esito);
}

// --- Directive 92/42 ----------------------------------------------------------------------

void ScriviCalcoloDirettiva(const PaginaGeneratoreDirettiva& p, const XmlNode& ruolo)
{
    const XmlNode s = Contenitore(ruolo, "Calcolo_Direttiva");
    Foglia(s, "Descrizione", p.Descrizione);
    ScriviCombo(s, "Tipo_Generatore_Per_Funzionamento", p.TipoGeneratore, ModuloB::ListaTipiGeneratore());
    ScriviCombo(s, "Tipo_Bruciatore", p.TipoBruciatore, ModuloB::ListaTipiBruciatore());
    ScriviCombo(s, "Ubicazione", p.Ubicazione, ModuloB::ListaUbicazioniGeneratore());
    ScriviVettore(s, p.Vettore);
    ScriviTemperatureAcqua(p.TemperatureAcqua, s);
    Foglia(s, "Potenza_Termica_Utile", TestoCampo(p.PotenzaTermicaUtile));
    Foglia(s, "Rendimento_Pn", TestoCampo(p.RendPotenzaNominale));
    Foglia(s, "Potenza_utile_Intermedia", TestoCampo(p.PotenzaUtileIntermedia));
    Foglia(s, "Rendimento_Potenza_Intermedia", TestoCampo(p.RendPotenzaIntermedia));
    Foglia(s, "Frazione_Perdite_Carico_Nullo", TestoCampo(p.FrazionePerditeCaricoNullo));
    Foglia(s, "Perdite_Carico_Nullo", TestoCampo(p.PerditeCaricoNullo));
    Foglia(s, "Potenza_Ausiliari_Potenza_Nominale", TestoCampo(p.PotAuxPn));
    Foglia(s, "Potenza_Ausiliari_Potenza_Intermedia", TestoCampo(p.PotAuxPint));
    Foglia(s, "Potenza_Ausiliari_Carico_Nullo", TestoCampo(p.PotAuxPo));
}

void LeggiCalcoloDirettiva(PaginaGeneratoreDirettiva& p, const XmlNode& ruolo, EsitoLettura& esito)
{
    const XmlNode s = Sotto(ruolo, "Calcolo_Direttiva");
    if (!s)
        return;
    p.Descrizione = mCalcolo::LeggiContenuto(s, T("Descrizione"));
    p.TipoGeneratore = Scelta(s, "Tipo_Generatore_Per_Funzionamento", ModuloB::ListaTipiGeneratore(), esito);
    p.TipoBruciatore = Scelta(s, "Tipo_Bruciatore", ModuloB::ListaTipiBruciatore(), esito);
    p.Ubicazione = Scelta(s, "Ubicazione", ModuloB::ListaUbicazioniGeneratore(), esito);
    LeggiVettore(s, p.Vettore, esito);
    LeggiTemperatureAcqua(p.TemperatureAcqua, s, esito);
    p.PotenzaTermicaUtile = Numero(s, "Potenza_Termica_Utile", esito);
    p.RendPotenzaNominale = Numero(s, "Rendimento_Pn", esito);
    p.PotenzaUtileIntermedia = Numero(s, "Potenza_utile_Intermedia", esito);
    p.RendPotenzaIntermedia = Numero(s, "Rendimento_Potenza_Intermedia", esito);
    p.FrazionePerditeCaricoNullo = Numero(s, "Frazione_Perdite_Carico_Nullo", esito);
    p.PerditeCaricoNullo = Numero(s, "Perdite_Carico_Nullo", esito);
    p.PotAuxPn = Numero(s, "Potenza_Ausiliari_Potenza_Nominale", esito);
    p.PotAuxPint = Numero(s, "Potenza_Ausiliari_Potenza_Intermedia", esito);
    p.PotAuxPo = Numero(s, "Potenza_Ausiliari_Carico_Nullo", esito);
}

// --- Analytic method ----------------------------------------------------------------------

void ScriviCalcoloAnalitico(const PaginaGeneratoreAnalitico& p, const XmlNode& ruolo)
{
    using namespace ListeImpianto;
    const XmlNode s = Contenitore(ruolo, "Calcolo_Analitico");
    const bool modulare = p.GnModulare();
    const bool minima = p.GnMultiStadio() || modulare;
    const bool specifica = p.OrigineDati == 2;
    const bool condensazione = p.Condensazione;
    Foglia(s, "Descrizione", p.Descrizione);
    Foglia(s, "Potenza_Termica_Focolare", TestoCampo(p.PotenzaTermicaFocolare));
    Foglia(s, "Potenza_Termica_Riferimento", TestoCampo(p.PotenzaTermicaRiferimento));
    Foglia(s, "Fattore_Emissione_CO2_Eq", TestoCampoFormato(p.Vettore.FattoreEmissioneCO2, "0.0000"));
    ScriviCombo(s, "Tipologia", p.Tipologia, ListaTipologiaGeneratore());
    ScriviCombo(s, "Ubicazione", p.Ubicazione, ListaUbicazioneGeneratore());
    ScriviCombo(s, "Circolazione_Acqua_In_Caldaia", p.CircolazioneAcqua, ListaCircolazioneAcquaInCaldaia());
    ScriviCombo(s, "Tipo_Generatore_Per_Funzionamento", p.TipoGeneratore, ListaFunzionamentoGeneratore());
    ScriviVettore(s, p.Vettore);
    ScriviComboSe(s, "Sistema_Modulare", modulare, p.SistemaModulare, ListaSistemiModulari());
    Foglia(s, "Numero_Moduli", CampoSe(modulare, p.NumeroModuli));
    ScriviCombo(s, "Origine_Dati_Prova", p.OrigineDati, ListaOriginiDatiGeneratore());
    ScriviTemperatureAcqua(p.TemperatureAcqua, s);
    ScriviComboSe(s, "Tipo_Caldaia", specifica, p.TipoCaldaia, ListaTipiCaldaia());
    ScriviComboSe(s, "Tipo_Isolamento", specifica, p.TipoIsolamento, ListaIsolamentoMantello());
    ScriviComboSe(s, "Tipo_Bruciatore", specifica, p.TipoBruciatore, ListaTipiBruciatore());
    ScriviComboSe(s, "Altezza_Camino", specifica, p.AltezzaCamino, ListaAltezzeCamino());
    Foglia(s, "P1chon", TestoCampo(p.P1chon));
    Foglia(s, "P1gnenv", TestoCampo(p.P1gnenv));
    Foglia(s, "P1choff", TestoCampo(p.P1choff));
    Foglia(s, "Temperatura_Ambiente_Test", TestoCampo(p.TemperaturaAmbienteTest));
    Foglia(s, "Temperatura_Generatore_Test", TestoCampo(p.TemperaturaGeneratoreTest));
    ScriviComboSe(s, "Generatore_ProspettoB19", minima && specifica, p.ProspettoB19, ListaProspettoB19());
    ScriviComboSe(s, "TipoGeneratore_ProspettoB20", minima && specifica, p.ProspettoB20, ListaProspettoB20());
    ScriviComboSe(s, "TipoVentilatore_ProspettoB21", minima && specifica, p.ProspettoB21, ListaProspettoB21());
    Foglia(s, "PcnMin", CampoSe(minima, p.PcnMin));
    Foglia(s, "P1chonmin", CampoSe(minima, p.P1chonmin));
    Foglia(s, "Wbrmin", CampoSe(minima, p.Wbrmin));
    Foglia(s, "Funzionamento_In_Condensazione", condensazione ? QStringLiteral("1") : QStringLiteral("0"));
    Foglia(s, "Rendimento_Pmin", CampoSe(condensazione, p.RendimentoPmin));
    Foglia(s, "Rendimento_Pn", CampoSe(condensazione, p.RendimentoPn));
    Foglia(s, "Differenza_Temperatura_Fumi_Acqua_Pmin", CampoSe(condensazione, p.FumiAcquaPmin));
    Foglia(s, "Differenza_Temperatura_Fumi_Acqua_Pn", CampoSe(condensazione, p.FumiAcquaPn));
    ScriviComboSe(s, "Modulazione", condensazione, p.Modulazione, ListaModulazione());
    Foglia(s, "O2fldryMin", CampoSe(condensazione, p.O2flDryMin));
    Foglia(s, "O2fldry", CampoSe(condensazione, p.O2flDry));
    Foglia(s, "Umidita_Aria", CampoSe(condensazione, p.Humair));
    Foglia(s, "Umidita_Fumi", CampoSe(condensazione, p.Humfl));
    ScriviComboSe(s, "Tipo_Combustibile", condensazione, p.CombustibileCondensazione, ListaCombustibiliCondensazione());
    Foglia(s, "Potere_Calorifico_Inferiore", CampoSe(condensazione, p.PotereCalorificoInferiore));
    Foglia(s, "Volume_Aria_Stechiometrica", CampoSe(condensazione, p.VolumeAriaStechiometrica));
    Foglia(s, "Volume_Stechiometrico_Fumi_Secchi", CampoSe(condensazione, p.VolumeFumiSecchi));
    Foglia(s, "Produzione_Stechiometrica_Vapor_Acqua", CampoSe(condensazione, p.ProduzioneVaporAcqua));
    ScriviCombo(s, "Origine_Dati_Energia_Ausiliaria", p.OrigineDatiEnergiaAusiliaria, ListaOriginiDatiGeneratore());
    ScriviCombo(s, "Tipo_Apparecchio", p.TipoApparecchio, ListaTipiApparecchio());
    Foglia(s, "Wbr", TestoCampo(p.Wbr));
    Foglia(s, "Waf", TestoCampo(p.Waf));
    const XmlNode fc = Foglia(s, "Fattore_Carico_Impostato", Sezioni::TestoBooleano(p.FattoreCaricoImpostato));
    if (p.FattoreCaricoImpostato) {
        std::array<QString, 12> mesi;
        for (std::size_t m = 0; m < 12; ++m)
            mesi[m] = TestoCampo(p.FattoriCarico[m]);
        ScriviMesi(fc, mesi);
    }
}

void LeggiCalcoloAnalitico(PaginaGeneratoreAnalitico& p, const XmlNode& ruolo, EsitoLettura& esito)
{
    using namespace ListeImpianto;
    const XmlNode s = Sotto(ruolo, "Calcolo_Analitico");
    if (!s)
        return;
    p.Descrizione = mCalcolo::LeggiContenuto(s, T("Descrizione"));
    p.PotenzaTermicaFocolare = Numero(s, "Potenza_Termica_Focolare", esito);
    p.PotenzaTermicaRiferimento = Numero(s, "Potenza_Termica_Riferimento", esito);
    p.Tipologia = Scelta(s, "Tipologia", ListaTipologiaGeneratore(), esito);
    p.Ubicazione = Scelta(s, "Ubicazione", ListaUbicazioneGeneratore(), esito);
    p.CircolazioneAcqua = Scelta(s, "Circolazione_Acqua_In_Caldaia", ListaCircolazioneAcquaInCaldaia(), esito);
    p.TipoGeneratore = Scelta(s, "Tipo_Generatore_Per_Funzionamento", ListaFunzionamentoGeneratore(), esito);
    LeggiVettore(s, p.Vettore, esito);
    if (p.GnModulare()) {
        p.SistemaModulare = Scelta(s, "Sistema_Modulare", ListaSistemiModulari(), esito);
        p.NumeroModuli = Numero(s, "Numero_Moduli", esito);
    }
    p.OrigineDati = Scelta(s, "Origine_Dati_Prova", ListaOriginiDatiGeneratore(), esito);
    LeggiTemperatureAcqua(p.TemperatureAcqua, s, esito);
    if (p.OrigineDati == 2) {
        p.TipoCaldaia = Scelta(s, "Tipo_Caldaia", ListaTipiCaldaia(), esito);
        p.TipoIsolamento = Scelta(s, "Tipo_Isolamento", ListaIsolamentoMantello(), esito);
        // The section's own burner choice (the carrier has none of that name).
        p.TipoBruciatore = Scelta(s, "Tipo_Bruciatore", ListaTipiBruciatore(), esito);
        p.AltezzaCamino = Scelta(s, "Altezza_Camino", ListaAltezzeCamino(), esito);
    }
    p.P1chon = Numero(s, "P1chon", esito);
    p.P1gnenv = Numero(s, "P1gnenv", esito);
    p.P1choff = Numero(s, "P1choff", esito);
    p.TemperaturaAmbienteTest = Numero(s, "Temperatura_Ambiente_Test", esito);
    p.TemperaturaGeneratoreTest = Numero(s, "Temperatura_Generatore_Test", esito);
    if ((p.GnMultiStadio() || p.GnModulare()) && p.OrigineDati == 2) {
        p.ProspettoB19 = Scelta(s, "Generatore_ProspettoB19", ListaProspettoB19(), esito);
        p.ProspettoB20 = Scelta(s, "TipoGeneratore_ProspettoB20", ListaProspettoB20(), esito);
        p.ProspettoB21 = Scelta(s, "TipoVentilatore_ProspettoB21", ListaProspettoB21(), esito);
    }
    p.PcnMin = Numero(s, "PcnMin", esito);
    p.P1chonmin = Numero(s, "P1chonmin", esito);
    p.Wbrmin = Numero(s, "Wbrmin", esito);
    p.Condensazione = Doppio(s, "Funzionamento_In_Condensazione", esito) != 0.0;
    if (p.Condensazione) {
        p.RendimentoPmin = Numero(s, "Rendimento_Pmin", esito);
        p.RendimentoPn = Numero(s, "Rendimento_Pn", esito);
        p.FumiAcquaPn = Numero(s, "Differenza_Temperatura_Fumi_Acqua_Pn", esito);
        p.FumiAcquaPmin = Numero(s, "Differenza_Temperatura_Fumi_Acqua_Pmin", esito);
        p.O2flDryMin = Numero(s, "O2fldryMin", esito);
        p.O2flDry = Numero(s, "O2fldry", esito);
        p.Humair = Numero(s, "Umidita_Aria", esito);
        p.Humfl = Numero(s, "Umidita_Fumi", esito);
        // The fuel's combustion data, which the calculation reads: a project
        // saved again must keep them.
        p.PotereCalorificoInferiore = Numero(s, "Potere_Calorifico_Inferiore", esito);
        p.VolumeAriaStechiometrica = Numero(s, "Volume_Aria_Stechiometrica", esito);
        p.VolumeFumiSecchi = Numero(s, "Volume_Stechiometrico_Fumi_Secchi", esito);
        p.ProduzioneVaporAcqua = Numero(s, "Produzione_Stechiometrica_Vapor_Acqua", esito);
        // The section's own fuel, not the carrier's of the same tag.
        const XmlNode combustibile = s.GetChildWithTag(T("Tipo_Combustibile"));
        if (!combustibile)
            esito.Segnala(QStringLiteral("manca \"Tipo_Combustibile\""));
        p.CombustibileCondensazione =
            Sezioni::LeggiIndiceScelta(combustibile, ListaCombustibiliCondensazione(), esito, T("Tipo_Combustibile"));
        p.Modulazione = Scelta(s, "Modulazione", ListaModulazione(), esito);
    }
    p.OrigineDatiEnergiaAusiliaria = Scelta(s, "Origine_Dati_Energia_Ausiliaria", ListaOriginiDatiGeneratore(), esito);
    p.TipoApparecchio = Scelta(s, "Tipo_Apparecchio", ListaTipiApparecchio(), esito);
    p.Wbr = Numero(s, "Wbr", esito);
    p.Waf = Numero(s, "Waf", esito);
    const XmlNode fc = Richiesto(s, "Fattore_Carico_Impostato", esito);
    p.FattoreCaricoImpostato = fc.GetContent() == QLatin1String("True");
    for (int m = 0; m < 12; ++m) {
        CampoNumero& cella = p.FattoriCarico[static_cast<std::size_t>(m)];
        if (p.FattoreCaricoImpostato)
            cella = CampoDaFile(fc.GetAttributeValue(m), esito, "Fattore_Carico_Impostato");
        else
            cella.reset();
    }
}

// --- Heat pump ------------------------------------------------------------------------------

void ScriviPompaCalore(const PaginaPompaCalore& p, const XmlNode& ruolo)
{
    const XmlNode s = Contenitore(ruolo, "Pdc_Uni_10348");
    Foglia(s, "Descrizione", p.Descrizione);
    Foglia(s, "Pnom", TestoCampoFormato(p.Pnom, "0.00"));
    ScriviCombo(s, "Tipo_Energia_Utilizzata", p.TipoEnergia, ListeImpianto::ListaTipiEnergiaPompaCalore());
    ScriviCombo(s, "Tipo_Sorgente_Esterna", p.TipoSorgente, ListeImpianto::ListaTipiSorgenteEsterna());
    Foglia(s, "Cop", TestoCampoFormato(p.Cop, "0.000"));
    Foglia(s, "Tref", TestoCampoFormato(p.Tref, "0.00"));
    ScriviCombo(s, "Tipo_Combustibile", p.TipoCombustibile, ListeImpianto::ListaCombustibili());
    Foglia(s, "Fattore_Emissione_CO2_Eq", TestoCampoFormato(p.FattoreEmissioneCO2, "0.0000"));
}

void LeggiPompaCalore(PaginaPompaCalore& p, const XmlNode& ruolo, EsitoLettura& esito)
{
    const XmlNode s = Sotto(ruolo, "Pdc_Uni_10348");
    if (!s)
        return;
    p.Descrizione = s.GetChildContent(T("Descrizione"));
    p.TipoEnergia = Scelta(s, "Tipo_Energia_Utilizzata", ListeImpianto::ListaTipiEnergiaPompaCalore(), esito);
    p.TipoSorgente = Scelta(s, "Tipo_Sorgente_Esterna", ListeImpianto::ListaTipiSorgenteEsterna(), esito);
    p.Pnom = Numero(s, "Pnom", esito);
    p.Cop = Numero(s, "Cop", esito);
    // Any stored reference temperature comes back, 0 and below included; an
    // empty element leaves the box as it is.
    if (!s.GetChildContent(T("Tref")).trimmed().isEmpty())
        p.Tref = Numero(s, "Tref", esito);
    p.TipoCombustibile = Scelta(s, "Tipo_Combustibile", ListeImpianto::ListaCombustibili(), esito);
    p.FattoreEmissioneCO2 = Numero(s, "Fattore_Emissione_CO2_Eq", esito);
}

// --- Water temperatures ---------------------------------------------------------------------

void ScriviTemperatureAcqua(const DatiTemperatureAcqua& d, const XmlNode& sezione)
{
    const XmlNode t = Contenitore(sezione, "Temperature_Acqua");
    ScriviCombo(t, "Origine_Dei_Dati", d.Origine, ListeImpianto::ListaOriginiTemperatureAcqua());
    const bool manuale = d.Origine == 1;
    Foglia(t, "Temperatura_Mandata",
           manuale ? mGlobalFunctions::ScriviListaNumeri(std::span<const float>(d.TemperatureMandata)) : QString());
    Foglia(t, "Temperatura_Ritorno",
           manuale ? mGlobalFunctions::ScriviListaNumeri(std::span<const float>(d.TemperatureRitorno)) : QString());
    const XmlNode r = Contenitore(t, "Tipo_Regolazione");
    r.NewChild(T("Codice"), TestoNumero(d.TipoRegolazione + 1.0));
    r.NewChild(T("Descrizione"), mListe::VoceLista(ListeImpianto::ListaTipiRegolazioneTemperature(),
                                                   static_cast<int>(std::lround(d.TipoRegolazione))));
    // The page takes these boxes only above 0 (a water temperature of 0 is
    // one nobody typed): 0 is a box emptied, by the user or by a choice that
    // hides it, written empty.
    Foglia(t, "Esponente_Curva_Caratteristica", NumeroOVuoto(d.EsponenteCurva));
    Foglia(t, "Temperatura_Mandata_Progetto", NumeroOVuoto(d.TemperaturaMandataProgetto));
    Foglia(t, "Temperatura_Ritorno_Progetto", NumeroOVuoto(d.TemperaturaRitornoProgetto));
    Foglia(t, "Temperatura_Setpoint", NumeroOVuoto(d.TemperaturaSetpoint));
    const XmlNode rete = Contenitore(t, "Temperatura_Media_Stagionale_Della_Rete");
    ScriviCombo(rete, "Origine_Dei_Dati", d.OrigineTemperaturaRete, ListeImpianto::ListaOriginiTemperaturaRete());
    ScriviCombo(rete, "Tipo_Di_Rete", d.TipoRete, ListeImpianto::ListaTipiRete());
    Foglia(rete, "Valore", NumeroOVuoto(d.TemperaturaMediaRete));
    Foglia(t, "Potenza_Termica_Unita_Terminali", NumeroOVuoto(d.PotenzaTerminali));
    Foglia(t, "Temperatura_Ambiente_Progetto", NumeroOVuoto(d.TemperaturaAmbienteProgetto));
}

void LeggiTemperatureAcqua(DatiTemperatureAcqua& d, const XmlNode& sezione, EsitoLettura& esito)
{
    const XmlNode t = Sotto(sezione, "Temperature_Acqua");
    if (!t)
        return;
    d.Origine = Scelta(t, "Origine_Dei_Dati", ListeImpianto::ListaOriginiTemperatureAcqua(), esito);
    mGlobalFunctions::LeggiListaNumeri(t.GetChildContent(T("Temperatura_Mandata")), std::span<float>(d.TemperatureMandata));
    mGlobalFunctions::LeggiListaNumeri(t.GetChildContent(T("Temperatura_Ritorno")), std::span<float>(d.TemperatureRitorno));
    d.TipoRegolazione = Scelta(t, "Tipo_Regolazione", ListeImpianto::ListaTipiRegolazioneTemperature(), esito);
    d.EsponenteCurva = DoppioOVuoto(t, "Esponente_Curva_Caratteristica", esito);
    d.TemperaturaMandataProgetto = DoppioOVuoto(t, "Temperatura_Mandata_Progetto", esito);
    d.TemperaturaRitornoProgetto = DoppioOVuoto(t, "Temperatura_Ritorno_Progetto", esito);
    d.TemperaturaSetpoint = DoppioOVuoto(t, "Temperatura_Setpoint", esito);
    d.PotenzaTerminali = DoppioOVuoto(t, "Potenza_Termica_Unita_Terminali", esito);
    const XmlNode rete = Richiesto(t, "Temperatura_Media_Stagionale_Della_Rete", esito);
    d.TemperaturaMediaRete = DoppioOVuoto(rete, "Valore", esito);
    d.OrigineTemperaturaRete = Scelta(rete, "Origine_Dei_Dati", ListeImpianto::ListaOriginiTemperaturaRete(), esito);
    d.TipoRete = Scelta(rete, "Tipo_Di_Rete", ListeImpianto::ListaTipiRete(), esito);
    d.TemperaturaAmbienteProgetto = DoppioOVuoto(t, "Temperatura_Ambiente_Progetto", esito);
}

} // namespace XMLGeneratore
