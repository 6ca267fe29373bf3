/*
 * Builds the catalogue of field codes that report templates can use, each with a main section, a
 * section, a description and an obsolete flag, and writes it out as XML. Catalogo() first walks
 * the codes the report builder writes, carrying along a current group that certain codes change,
 * then adds the special codes not met yet, placed by their routine. The tables in the unnamed
 * namespace supply groups and descriptions; they are fixed data, built at first use. CatalogoXml()
 * then turns the flat list into nested elements in a single pass, so it depends on the grouped
 * order in which Catalogo() returns the entries.
 */
#include "catalogo_campi.h"

#include "reports/report_data.h"
#include "reports/stampe_personalizzate.h"
#include "xml/xml_node.h"

#include <QHash>
#include <QSet>

namespace genera_modelli {

using brx::report::RoutineSpeciale;

namespace {

// Where a code goes in the catalogue, as a pair of names. The pointers are not owned: they point
// to string literals, which live as long as the program, so a group can be copied freely and kept
// in the static tables.
struct Gruppo
{
    // Must be one of the names in kPrincipali. Catalogo() copies out just the sections whose main
    // name it finds there, so the codes of a group with another name would be collected and then
    // left out of the result with no message.
    const char* principale;
    // Unique only within its main section: "Dati_Generali" is a section of both
    // Relazione_Tecnica_L10_91 and Attestato_Nazionale, so a section has to be looked up by both
    // names together.
    const char* sezione;
};

// The main sections in file order.
const char* const kPrincipali[] = {"Dati_Generali",  "Indici_Di_Prestazione", "Relazione_Tecnica_L10_91",
                                   "Attestato_Nazionale", "Attestati_Regionali", "Componenti", "Archivi",
                                   "Campi_Speciali"};

// The builder writes its codes in a fixed order, step by step: a code opens
// the group that it and the codes after it belong to, up to the next one.
const QHash<QString, Gruppo>& Soglie()
{
    // The order of the lines here has no effect, since a hash is looked up by code; what counts is
    // the order in which the builder writes. Several codes may open the same group:
    // RIFERIMENTO_EPGL and CLASSE_ENERGETICA_GLOBALE both lead to Prestazione_Energetica, and
    // their codes end up in one section. When the builder gains a step, its first code needs a
    // line here, or the step's codes stay in the group of the step before.
    static const QHash<QString, Gruppo> s = {
        {"COMUNE", {"Dati_Generali", "Localita"}},
        {"DESTINAZIONE_USO_PREVALENTE", {"Relazione_Tecnica_L10_91", "Dati_Generali"}},
        {"GRADI_GIORNO", {"Dati_Generali", "Clima"}},
        {"VOLUME_LORDO", {"Dati_Generali", "Edificio"}},
        {"NE", {"Indici_Di_Prestazione", "Rendimenti"}},
        {"EPI", {"Indici_Di_Prestazione", "Riscaldamento"}},
        {"REALIZZAZIONE", {"Relazione_Tecnica_L10_91", "Dati_Generali"}},
        {"CO2_RISC", {"Indici_Di_Prestazione", "Emissioni_E_Consumi"}},
        {"INDIRIZZO_EDIFICIO", {"Attestato_Nazionale", "Dati_Generali"}},
        {"CRUSCOTTO_GLOBALE", {"Attestato_Nazionale", "Grafici"}},
        {"RIFERIMENTO_EPGL", {"Attestato_Nazionale", "Prestazione_Energetica"}},
        {"SERVIZI_ENERGETICI_RISCALDAMENTO", {"Attestato_Nazionale", "Servizi_Energetici"}},
        {"CERTIFICATORE_ENTE_PUBBLICO", {"Attestato_Nazionale", "Certificatore"}},
        {"QUALITA_PRESTAZIONALE_1", {"Attestato_Nazionale", "Qualita_Prestazionale"}},
        {"CLASSE_ENERGETICA_GLOBALE", {"Attestato_Nazionale", "Prestazione_Energetica"}},
        {"IMPIANTO_RISCALDAMENTO_ANNO_INSTALLAZIONE", {"Attestato_Nazionale", "Impianti"}},
        {"PROGETTISTA_ARCHITETTONICO", {"Attestato_Nazionale", "Soggetti"}},
        {"INTERVENTO_1_DESCRIZIONE", {"Attestato_Nazionale", "Interventi"}},
        {"DESCRIZIONE_SOPRALLUOGO_1", {"Attestato_Nazionale", "Sopralluoghi"}},
        {"VERIFICA_LIMITI", {"Indici_Di_Prestazione", "Fabbisogni_E_Verifiche"}},
        {"IMG_QHND", {"Attestati_Regionali", "Piemonte"}},
        {"COP_POMPA_CALORE", {"Relazione_Tecnica_L10_91", "Pompa_Di_Calore"}},
        {"TRASMITTANZA_MEDIA_OPACHI", {"Attestati_Regionali", "Piemonte"}},
        {"EPH", {"Attestati_Regionali", "Piemonte_Indici"}},
        {"CODICE_COMPONENTE", {"Componenti", "Dati_Componente"}},
        {"TRASMITTANZA_TERMICA_PERIODICA", {"Componenti", "Trasmittanza_Periodica"}},
        {"GIACITURA_COMPONENTE", {"Componenti", "Dati_Componente"}},
        {"TRASMITTANZA_TERMICA_LIMITE", {"Componenti", "Verifiche"}},
        {"MESE_CRITICO_CONDENSA_SUPERFICIALE", {"Componenti", "Verifica_Igrometrica"}},
        {"RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", {"Componenti", "Serramento"}},
        {"PIANO_INTERNO", {"Attestati_Regionali", "Emilia_Romagna"}},
        {"TEMP_INV_AQE", {"Attestato_Nazionale", "Qualificazione"}},
        {"TEMPERATURA_MIN_INV", {"Relazione_Tecnica_L10_91", "Condizioni_Di_Progetto"}},
        {"CK_IMP_CENTR", {"Relazione_Tecnica_L10_91", "Impianto_Termico"}},
        {"CK_IMP_COMBINATO", {"Relazione_Tecnica_L10_91", "Acqua_Calda_Sanitaria"}},
        {"FLUIDO_TERMOVETTORE", {"Relazione_Tecnica_L10_91", "Generatori"}},
        {"CONDUZIONE_CONTINUA", {"Relazione_Tecnica_L10_91", "Regolazione"}},
        {"T_ER_NUM_APP", {"Relazione_Tecnica_L10_91", "Terminali_E_Distribuzione"}},
        {"ELENCO_PTERMICI", {"Relazione_Tecnica_L10_91", "Involucro"}},
        {"FABB_ELE_DA_FER", {"Relazione_Tecnica_L10_91", "Fonti_Rinnovabili"}},
        {"SISTEMI_COMPENSATIVI", {"Relazione_Tecnica_L10_91", "Valutazioni"}},
        {"N_PIANTE", {"Relazione_Tecnica_L10_91", "Allegati"}},
        {"RIC_ARIA_ZONE", {"Relazione_Tecnica_L10_91", "Ventilazione"}},
        {"DATA_STAMPA", {"Dati_Generali", "Stampa"}},
    };
    return s;
}

// Codes that belong elsewhere than their step's group.
const QHash<QString, Gruppo>& Eccezioni()
{
    // An exception moves one code and leaves the current group as it is. IMG_QHND is in both
    // tables for this reason: it opens Attestati_Regionali/Piemonte for the codes after it, while
    // its own entry goes to Attestato_Nazionale/Grafici.
    static const QHash<QString, Gruppo> e = {
        {"IMG_QHND", {"Attestato_Nazionale", "Grafici"}},
        {"IMG_QCND", {"Attestato_Nazionale", "Grafici"}},
        {"IMG_QHW", {"Attestato_Nazionale", "Grafici"}},
        {"IMG_EMISSIONI_CO2", {"Attestato_Nazionale", "Grafici"}},
        {"PROVINCIA", {"Dati_Generali", "Localita"}},
    };
    return e;
}

// Special codes the builder does not write, by their routine.
Gruppo GruppoSpeciale(const QString& codice, RoutineSpeciale r)
{
    using R = RoutineSpeciale;
    // Decided by the code before the routine is looked at, so its routine has no say. The entry
    // joins the section that SERVIZI_ENERGETICI_RISCALDAMENTO opens in Soglie().
    if (codice == QLatin1String("SERVIZI_ENERGETICI_ILLUMINAZIONE"))
        return {"Attestato_Nazionale", "Servizi_Energetici"};
    // Many of these groups are also opened in Soglie(). The names must be spelled the same in both
    // places, because a section is matched by its text: a different spelling would make a second
    // section beside the first.
    switch (r) {
    case R::InserisciCruscotto:
    case R::InserisciScalaEnergetica:
    case R::InserisciLegendaCruscotti:
    case R::InserisciImgFabbisogno: return {"Attestato_Nazionale", "Grafici"};
    // The regional recommendations join the sections of their region, which IMG_QHND and
    // TRASMITTANZA_MEDIA_OPACHI open for Piemonte and PIANO_INTERNO opens for Emilia-Romagna.
    case R::ScriviRaccomandazioniPiemonte: return {"Attestati_Regionali", "Piemonte"};
    case R::ScriviRaccomandazioniEmilia: return {"Attestati_Regionali", "Emilia_Romagna"};
    case R::ScriviElencoChiusure:
    case R::ScriviElencoTrasmittanzaPeriodica: return {"Relazione_Tecnica_L10_91", "Involucro"};
    // The one group under Archivi: no code in Soglie() or Eccezioni() leads there, so that main
    // section appears in the catalogue only if a special code with this routine is placed here.
    case R::ScriviElencoMateriali: return {"Archivi", "Materiali"};
    case R::ScriviTabellaMaterialiOpaco:
    case R::ScriviPosizioneSerramento:
    case R::RimuoviStratigrafiaManuale:
    case R::InserisciImgStratigrafia:
    case R::ScriviVerificaVetri:
    case R::RimuoviVerificaTrasmittanza:
    case R::ScriviTabellaProprietaMateriali:
    // Tabelle_Componente is not opened by any builder code, so it is created when the first of
    // these routines turns up and follows the sections of Componenti that the builder's codes have
    // already made.
    case R::RimuoviVerificaMassa: return {"Componenti", "Tabelle_Componente"};
    case R::ScriviCondizioniInterne:
    case R::ScriviCondizioniEsterne:
    case R::ScriviTabellaTemperature:
    case R::ScriviCondensaSuperficiale:
    case R::ScriviTabellaInterfacce:
    case R::RimuoviEsitoVuoto: return {"Componenti", "Verifica_Igrometrica"};
    // A routine without a case of its own still gets its codes into the catalogue, in the last
    // main section. Since this branch accepts any value, a routine added to the enum will not be
    // reported as unhandled; codes appearing under Altri are the sign that a case is wanted.
    default: return {"Campi_Speciali", "Altri"};
    }
}

// Descriptions of the codes whose name does not say it plainly.
const QHash<QString, QString>& Descrizioni()
{
    // The texts hold characters outside ASCII (°, ², η), and QString reads a plain literal as
    // UTF-8, so this source has to be saved in that encoding. A code without a line here is no
    // error: it gets the text DescrizioneDalCodice() makes from its name. For the same reason a
    // misspelled key goes unnoticed, and shows only as a plainer description.
    static const QHash<QString, QString> d = {
        {"COMUNE", "Comune in cui si trova l'edificio"},
        {"PROVINCIA", "Sigla della provincia"},
        {"GRADI_GIORNO", "Gradi giorno della località"},
        {"TEMPERATURA_MINIMA_PROGETTO", "Temperatura esterna minima di progetto [°C]"},
        {"VOLUME_LORDO", "Volume lordo riscaldato V [m³]"},
        {"SUPERFICIE_ESTERNA", "Superficie disperdente S [m²]"},
        {"RAPPORTO_SV", "Rapporto S/V [1/m]"},
        {"SUPERFICIE_UTILE", "Superficie utile riscaldata [m²]"},
        {"TEMPERATURA_PROGETTO", "Temperatura interna di progetto [°C]"},
        {"UMIDITA_PROGETTO", "Umidità relativa interna di progetto [%]"},
        {"NE", "Rendimento di emissione [%]"},
        {"NC", "Rendimento di regolazione [%]"},
        {"ND", "Rendimento di distribuzione [%]"},
        {"NP", "Rapporto ηgms / (ηe·ηrg·ηd) [%]"},
        {"NOTA_NGMS", "Nota al rendimento globale medio stagionale oltre il 100 %"},
        {"NGMS", "Rendimento globale medio stagionale [%]"},
        {"NGMS_LIM", "Rendimento globale medio stagionale minimo di legge [%]"},
        {"NGMS_ACS", "Rendimento globale medio stagionale per acqua calda sanitaria [%]"},
        {"UMEPI", "Unità di misura di EPi"},
        {"EPI", "Indice di prestazione energetica per la climatizzazione invernale EPi"},
        {"EPILIM", "Valore limite di EPi"},
        {"EPGLLIM", "Valore limite dell'indice di prestazione energetica globale"},
        {"EPACSLIM", "Valore limite dell'indice per acqua calda sanitaria"},
        {"FEN", "Fabbisogno energetico normalizzato FEN [kJ/(m³·GG)]"},
        {"REALIZZAZIONE", "Progetto per la realizzazione di"},
        {"SITO_IN", "Sito in (indirizzo dell'opera)"},
        {"CONCESSIONE_N", "Numero del permesso di costruire"},
        {"CONCESSIONE_DEL", "Data del permesso di costruire"},
        {"UNITA_ABITATIVE", "Numero delle unità abitative"},
        {"CK_EDIFICIO_PUBBLICO", "Casella: edificio pubblico o a uso pubblico"},
        {"CK_PIANTE", "Casella: allegate piante dei piani"},
        {"CK_PROSPETTI", "Casella: allegati prospetti e sezioni"},
        {"CK_ELABORATI", "Casella: allegati elaborati grafici dei ponti termici"},
        {"CO2_RISC", "Fabbisogno annuo di combustibile per riscaldamento [kg o Nm³]"},
        {"CO2_ACS", "Fabbisogno annuo di combustibile per acqua calda sanitaria [kg o Nm³]"},
        {"ENEL_RISC", "Fabbisogno annuo di energia elettrica da rete per riscaldamento [kWh]"},
        {"ENEL_ACS", "Fabbisogno annuo di energia elettrica da rete per acqua calda sanitaria [kWh]"},
        {"CK_NUOVA_COSTRUZIONE", "Casella: motivazione nuova costruzione"},
        {"CK_PASSAGGIO_PROPRIETA", "Casella: motivazione passaggio di proprietà"},
        {"CK_RIQUALIFICAZIONE_ENERGETICA", "Casella: motivazione riqualificazione energetica"},
        {"CRUSCOTTO_GLOBALE", "Cruscotto dell'indice di prestazione globale (immagine)"},
        {"CRUSCOTTO_RAFFRESCAMENTO", "Cruscotto del raffrescamento (immagine)"},
        {"CRUSCOTTO_RISCALDAMENTO", "Cruscotto del riscaldamento (immagine)"},
        {"CRUSCOTTO_ACS", "Cruscotto dell'acqua calda sanitaria (immagine)"},
        {"LEGENDA_CRUSCOTTI", "Legenda dei cruscotti (immagine)"},
        {"GRAFICO_SCALA_ENERGETICA", "Scala delle classi energetiche (immagine)"},
        {"RIFERIMENTO_EPGL", "Indice di prestazione globale di riferimento"},
        {"SERVIZI_ENERGETICI_RISCALDAMENTO", "Casella: servizio riscaldamento"},
        {"SERVIZI_ENERGETICI_RAFFRESCAMENTO", "Casella: servizio raffrescamento"},
        {"SERVIZI_ENERGETICI_ACS", "Casella: servizio acqua calda sanitaria"},
        {"SERVIZI_ENERGETICI_ILLUMINAZIONE", "Casella: servizio illuminazione"},
        {"CERTIFICATORE_ENTE_PUBBLICO", "Scelta: certificatore ente pubblico"},
        {"CERTIFICATORE_TECNICO_ABILITATO", "Scelta: certificatore tecnico abilitato"},
        {"CERTIFICATORE_ENERGY_MANAGER", "Scelta: certificatore energy manager"},
        {"CERTIFICATORE_ENERGY_MANEGER", "Nome precedente di CERTIFICATORE_ENERGY_MANAGER"},
        {"CERTIFICATORE_ORGANISMO_SOCIETA", "Scelta: certificatore organismo o società"},
        {"DATI_INGRESSO_PROGETTO_ENERGETICO", "Scelta: dati di ingresso dal progetto energetico"},
        {"DATI_INGRESSO_RILIEVO_EDIFICIO", "Scelta: dati di ingresso dal rilievo dell'edificio"},
        {"EPI_INVOL", "Indice di prestazione termica dell'involucro per il riscaldamento [kWh/(m²·a)]"},
        {"EPE_INVOL", "Indice di prestazione termica dell'involucro per il raffrescamento [kWh/(m²·a)]"},
        {"EPACS", "Indice di prestazione energetica per acqua calda sanitaria"},
        {"EPILL", "Indice di prestazione energetica per l'illuminazione"},
        {"QCND", "Fabbisogno di energia termica per raffrescamento"},
        {"QHND", "Fabbisogno di energia termica per riscaldamento"},
        {"QHW", "Fabbisogno di energia primaria per acqua calda sanitaria [kWh]"},
        {"QPW", "Fabbisogno di energia termica per acqua calda sanitaria [kWh]"},
        {"QPH", "Fabbisogno di energia primaria per riscaldamento"},
        {"EPGL", "Indice di prestazione energetica globale EPgl"},
        {"EPE_INVOL_DPR59_ART4", "Indice di prestazione per il raffrescamento EPe (art. 4)"},
        {"EPE_INVOL_LIMITE_DPR59_ART4", "Limite dell'indice per il raffrescamento (art. 4)"},
        {"VERIFICA_EPE_DPR59_ART4", "Esito della verifica per il raffrescamento (art. 4)"},
        {"STR_SUPERFICIE_VOLUME", "Dicitura: superficie utile o volume"},
        {"UNITA_MISURA_M2_M3", "Unità di misura: m² o m³"},
        {"SUPERFICIE_UTILE_VOLUME", "Superficie utile o volume secondo la classificazione"},
        {"RAPPORTO_TRASPARENTE_SU", "Rapporto tra superficie trasparente e superficie utile"},
        {"COP_POMPA_CALORE", "Coefficiente di prestazione (COP) della pompa di calore"},
        {"COP_LIMITE_POMPA_CALORE", "COP minimo di legge della pompa di calore"},
        {"EPH", "Indice di prestazione per riscaldamento (Piemonte)"},
        {"EPH_LIM", "Limite dell'indice per riscaldamento (Piemonte)"},
        {"EPI_R", "Indice di prestazione energetica per la climatizzazione invernale EPi (Piemonte)"},
        {"ETA_G_ACS_TO", "Rendimento globale per acqua calda sanitaria, località teorica Torino (Piemonte) [%]"},
        {"NGMS_LIM_PIEM", "Rendimento globale medio stagionale limite (Piemonte) [%]"},
        {"EMISSIONI_SERRA", "Emissioni di gas a effetto serra per m³ di volume lordo [kgCO2/(m³·a)]"},
        {"BOSCO_EQ", "Superficie di bosco equivalente"},
        {"ACS_FER", "Quota di acqua calda sanitaria da fonti rinnovabili"},
        {"PN_RISC", "Potenza nominale del generatore per riscaldamento"},
        {"PN_ACS", "Potenza nominale del generatore per acqua calda sanitaria"},
        {"UVALUE", "Trasmittanza termica U (UNI EN ISO 13786)"},
        {"PERIODO_13786", "Periodo delle variazioni (UNI EN ISO 13786) [h]"},
        {"HEATCAPACITY_INT", "Capacità termica areica interna"},
        {"HEATCAPACITY_EST", "Capacità termica areica esterna"},
        {"FRSI", "Fattore di temperatura fRsi del componente"},
        {"FRSI_MAX", "Fattore di temperatura fRsi massimo (mese critico)"},
        {"AG", "Area del vetro Ag [m²]"},
        {"AF", "Area del telaio Af [m²]"},
        {"AP", "Area del pannello opaco Ap [m²]"},
        {"LG", "Perimetro del vetro Lg [m]"},
        {"KG", "Trasmittanza del vetro Ug [W/(m²K)]"},
        {"KF", "Trasmittanza del telaio Uf [W/(m²K)]"},
        {"KP", "Trasmittanza del pannello Up [W/(m²K)]"},
        {"KL", "Trasmittanza lineica del distanziale [W/(mK)]"},
        {"KW", "Trasmittanza del serramento Uw [W/(m²K)]"},
        {"ESITO", "Esito della verifica igrometrica (riga tolta se vuoto)"},
        {"UM_INT_INV", "Umidità relativa interna invernale [%]"},
        {"UM_INT_EST", "Umidità relativa interna estiva [%]"},
        {"CK_IMP_CENTR", "Casella: impianto centralizzato"},
        {"CK_IMP_AUTO", "Casella: impianto autonomo"},
        {"CK_IMP_COMBINATO", "Casella: impianto combinato con acqua calda sanitaria"},
        {"CK_IMP_SOLO_ACS", "Casella: impianto per sola acqua calda sanitaria"},
        {"DESCR_IMP", "Descrizione dell'impianto termico"},
        {"DESCR_IMP_ACS", "Descrizione dell'impianto per acqua calda sanitaria"},
        {"VALORE_NOM_POT", "Potenza termica nominale del generatore [kW]"},
        {"ETA_PN_100", "Rendimento termico utile a potenza nominale (100%)"},
        {"ETA_PN_100_COND", "Rendimento a 100% della potenza, generatore a condensazione"},
        {"TEMP_MANDATA_100", "Temperatura di mandata a 100% della potenza [°C]"},
        {"TEMP_RITORNO_100", "Temperatura di ritorno a 100% della potenza [°C]"},
        {"VAL_PROG_ETA_100", "Rendimento di progetto a 100% della potenza"},
        {"VAL_MIN_ETA_100", "Rendimento minimo di legge a 100% della potenza"},
        {"ETA_PN_30", "Rendimento termico utile al 30% della potenza"},
        {"ETA_PN_30_COND", "Rendimento al 30% della potenza, generatore a condensazione"},
        {"TEMP_MANDATA_30", "Temperatura di mandata al 30% della potenza [°C]"},
        {"TEMP_RITORNO_30", "Temperatura di ritorno al 30% della potenza [°C]"},
        {"VAL_PROG_ETA_30", "Rendimento di progetto al 30% della potenza"},
        {"VAL_MIN_ETA_30", "Rendimento minimo di legge al 30% della potenza"},
        {"CLASSE_BIO", "Classe del generatore a biomassa"},
        {"POLVERI", "Emissioni di polveri del generatore a biomassa"},
        {"CARBONIO", "Emissioni di carbonio organico del generatore a biomassa"},
        {"MONOSSIDO", "Emissioni di monossido di carbonio del generatore a biomassa"},
        {"AZOTO", "Emissioni di ossidi di azoto del generatore a biomassa"},
        {"ZOLFO", "Emissioni di ossidi di zolfo del generatore a biomassa"},
        {"CONDUZIONE_CONTINUA", "Casella: conduzione continua con attenuazione notturna"},
        {"CONDUZIONE_INTERMITTENTE", "Casella: conduzione intermittente"},
        {"SISTEMA_TERMOREG_CT", "Sistema di termoregolazione della centrale termica"},
        {"SISTEMA_TERMOREG_ZONE", "Sistema di termoregolazione di zona"},
        {"DISPOSITIVI_REG", "Dispositivi di regolazione automatica dei singoli ambienti"},
        {"DISPOSITIVI_CONT", "Dispositivi di contabilizzazione del calore"},
        {"BACS", "Sistema di automazione e controllo dell'edificio (BACS)"},
        {"T_ER_NUM_APP", "Terminali di erogazione: numero di apparecchi"},
        {"T_ER_TIPO", "Terminali di erogazione: tipo"},
        {"T_ER_PN_TER", "Terminali di erogazione: potenza termica nominale"},
        {"T_ER_PN_ELE", "Terminali di erogazione: potenza elettrica nominale"},
        {"CONDOTTI_EVACU", "Condotti di evacuazione dei prodotti della combustione"},
        {"SISTEMI_TRATTAMENTO", "Sistemi di trattamento dell'acqua"},
        {"SPECIFICHE_ISO_DISTR", "Specifiche dell'isolamento della rete di distribuzione"},
        {"SPECIFICHE_POMPA", "Specifiche delle pompe di circolazione"},
        {"ELENCO_PTERMICI", "Elenco dei ponti termici"},
        {"DESCR_SERRAMENTI", "Descrizione dei serramenti"},
        {"FABB_ELE_DA_FER", "Fabbisogno di energia elettrica da fonti rinnovabili"},
        {"FABB_ELE_PER_ACS", "Fabbisogno di energia per acqua calda sanitaria"},
        {"FER_ACS", "Fonte rinnovabile per acqua calda sanitaria"},
        {"ENERGIA_PER_ACS_DA_FER", "Energia per acqua calda sanitaria da fonti rinnovabili"},
        {"FABB_ACS", "Fabbisogno annuo per acqua calda sanitaria"},
        {"PERC_COP_ACS", "Percentuale di copertura dell'acqua calda sanitaria da rinnovabili"},
        {"FER_ELE", "Fonte rinnovabile per energia elettrica"},
        {"ENERGIA_ELE_DA_FER", "Energia elettrica da fonti rinnovabili"},
        {"POT_ELE_DA_FER", "Potenza elettrica da fonti rinnovabili"},
        {"FABB_ELE", "Fabbisogno annuo di energia elettrica"},
        {"PERC_COP_ELE", "Percentuale di copertura elettrica da rinnovabili"},
        {"POT_TERM_INSTALL", "Potenza termica installata da fonti rinnovabili"},
        {"POT_ELE_INSTALL", "Potenza elettrica installata da fonti rinnovabili"},
        {"N_PIANTE", "Allegati: numero di piante"},
        {"N_PROSPETTI", "Allegati: numero di prospetti e sezioni"},
        {"N_ELAB_OMBREGG", "Allegati: numero di elaborati sugli ombreggiamenti"},
        {"N_ELAB_APPORTI", "Allegati: numero di elaborati sugli apporti"},
        {"N_SCHEMI", "Allegati: numero di schemi degli impianti"},
        {"N_TABELLE_OPACHI", "Allegati: numero di tabelle dei componenti opachi"},
        {"N_TABELLE_FIN", "Allegati: numero di tabelle dei serramenti"},
        {"N_ELAB_VENTIL", "Allegati: numero di elaborati sulla ventilazione"},
        {"ALTRO", "Allegati: altro"},
        {"RIC_ARIA_ZONE", "Ricambi d'aria delle zone"},
        {"PORT_ARIA_RIC_MECC", "Portata d'aria della ventilazione meccanica"},
        {"PORT_ARIA_RECUP", "Portata d'aria che passa nel recuperatore"},
        {"ETA_RECUP", "Rendimento del recuperatore di calore"},
        {"IRRADIANZA", "Irradianza sul piano orizzontale nel mese di massima insolazione [W/m²]"},
        {"TEMPERATURA_MIN_INV", "Temperatura esterna minima invernale [°C]"},
        {"TEMPERATURA_MAX_EST", "Temperatura esterna massima estiva [°C]"},
        {"UMIDITA_REL", "Umidità relativa esterna [%]"},
        {"TEMPERATURA_INT_INV", "Temperatura interna invernale [°C]"},
        {"TEMPERATURA_INT_EST", "Temperatura interna estiva [°C]"},
        {"TEMP_INV_AQE", "Temperatura interna invernale (qualificazione)"},
        {"TEMP_EST_AQE", "Temperatura interna estiva (qualificazione)"},
        {"UM_REL_AQE", "Umidità relativa interna (qualificazione)"},
        {"COMBUSTIBILE_AQE", "Combustibile (qualificazione)"},
        {"DATA_AQE", "Data (qualificazione)"},
        {"RIC_ARIA_ZONE_AQE", "Ricambi d'aria delle zone (qualificazione)"},
        {"PORT_ARIA_RIC_MECC_AQE", "Portata d'aria della ventilazione meccanica (qualificazione)"},
        {"PORT_ARIA_RECUP_AQE", "Portata d'aria nel recuperatore (qualificazione)"},
        {"ETA_RECUP_AQE", "Rendimento del recuperatore (qualificazione)"},
        {"TABELLA_MATERIALI_OPACO", "Tabella degli strati del componente opaco"},
        {"TABELLA_PROPRIETA_MATERIALI", "Tabella delle proprietà igrometriche degli strati"},
        {"POSIZIONE_SERRAMENTO", "Posizione del serramento (riga del serramento esterno se doppio)"},
        {"STRATIGRAFIA_OPACO", "Stratigrafia (tabella tolta se il componente è inserito a mano)"},
        {"IMG_STRATIGRAFIA_OPACO", "Disegno della stratigrafia (immagine)"},
        {"VERIFICA_TRASMITTANZA_VETRI", "Verifica della trasmittanza dei vetri"},
        {"MATERIALI_UTENTE", "Elenco dei materiali dell'archivio utente"},
        {"MATERIALI_BASE", "Elenco dei materiali dell'archivio di base"},
        {"TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA",
         "Origine della temperatura esterna della verifica igrometrica (UNI 10349 o inserimento manuale)"},
        {"UMIDITA_ESTERNA_VERIFICA_IGROMETRICA",
         "Origine dell'umidità relativa esterna della verifica igrometrica (UNI 10349 o inserimento manuale)"},
        {"CONDIZIONI_CONTORNO_INTERNO", "Condizioni al contorno interne della verifica igrometrica"},
        {"CONDIZIONI_CONTORNO_ESTERNO", "Condizioni al contorno esterne della verifica igrometrica"},
        {"TABELLA_TEMPERATURE_CONDIZIONI_CONTORNO", "Tabella mensile delle temperature e pressioni"},
        {"TABELLA_CONDENSAZIONE_SUPERFICIALE", "Tabella mensile della condensazione superficiale"},
        {"TABELLA_INTERFACCE_CONDENSAZIONE_INTER", "Tabella mensile della condensazione interstiziale"},
        {"VERIFICA_DI_TRASMITTANZA_TERMICA", "Verifica di trasmittanza (tabella tolta se non richiesta)"},
        {"VISUALIZZA_VERIFICA_MASSA_SUPERFICIALE", "Verifica della massa superficiale (tabella tolta se assente)"},
        {"ELENCO_CHIUSURE", "Elenco delle chiusure con trasmittanza e limite"},
        {"ELENCO_TRASMITTANZA_PERIODICA", "Elenco dei componenti con trasmittanza periodica e limite"},
        {"TABELLA_RACCOMANDAZIONI_PIEMONTE", "Tabella degli interventi raccomandati (Piemonte)"},
        {"TABELLA_RACCOMANDAZIONI_EMILIA", "Tabella degli interventi raccomandati (Emilia-Romagna)"},
        {"IMG_QHND", "Barra del fabbisogno per riscaldamento (immagine)"},
        {"IMG_QCND", "Barra del fabbisogno per raffrescamento (immagine)"},
        {"IMG_QHW", "Barra del fabbisogno per acqua calda sanitaria (immagine)"},
        {"IMG_QILL", "Barra del fabbisogno per illuminazione (immagine)"},
        {"IMG_EMISSIONI_CO2", "Barra delle emissioni di CO2 (immagine)"},
        {"DATA_STAMPA", "Data di stampa (gg/mm/aaaa)"},
        {"DATA_ELABORAZIONE", "Data dell'ultimo calcolo"},
    };
    return d;
}

// A plain description from the code itself.
QString DescrizioneDalCodice(const QString& codice)
{
    // The code becomes lower-case words: VERIFICA_LIMITI, which has no line in Descrizioni(),
    // turns into "verifica limiti" here and leaves the function as "Verifica limiti".
    QString t = codice.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
    // Keys are in lower case because the text already is at this point, and they are compared with
    // whole words: "epi" is replaced when it stands alone, not inside "epilim". A code CK_ACS
    // would give "casella: acqua calda sanitaria", then a capital at the start.
    const QHash<QString, QString> parole = {{"acs", "acqua calda sanitaria"}, {"ck", "casella:"},
                                            {"to", "(Piemonte)"}, {"piem", "(Piemonte)"},
                                            {"er", "(Emilia-Romagna)"}, {"fer", "fonti rinnovabili"},
                                            {"aqe", "(qualificazione)"}, {"co2", "CO2"}, {"prj", "progetto"},
                                            {"epi", "EPi"}, {"epgl", "EPgl"}, {"epacs", "EPacs"}, {"epe", "EPe"}};
    // Empty parts are dropped, so a leading or doubled underscore leaves no stray blanks in the
    // description.
    QStringList w = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The word itself is the default of the lookup, so words without a replacement pass through
    // unchanged.
    for (QString& x : w)
        x = parole.value(x, x);
    t = w.join(QLatin1Char(' '));
    // An empty code, or one made of underscores alone, leaves no words, and there would be no
    // first character to index. Replacements that already begin with a capital or a bracket, such
    // as "EPi" or "(Piemonte)", are not altered by this step.
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

} // namespace

// Gives the whole catalogue as a flat list, ordered by main section, then section, then order of
// arrival. Entries are first gathered in one bucket per section, because the builder can leave a
// main section and come back to it later, and are joined at the end. A code is listed once, at its
// first appearance, however many times the two sources name it.
std::vector<VoceCatalogo> Catalogo()
{
    // Sections in their order of first use, codes in write order within them.
    struct Sezione
    {
        QString principale, nome;
        std::vector<VoceCatalogo> voci;
    };
    // A vector searched from the start and not a hash, since its order is part of the result:
    // sections come out in the order in which they were first needed.
    std::vector<Sezione> sezioni;
    // Fills in both section names from the group, so the callers leave the first two fields of the
    // entry empty. The names are literals in ASCII, which Latin-1 reads correctly.
    const auto aggiungi = [&sezioni](const Gruppo& g, VoceCatalogo v) {
        v.principale = QString::fromLatin1(g.principale);
        v.sezione = QString::fromLatin1(g.sezione);
        for (Sezione& s : sezioni)
            if (s.principale == v.principale && s.nome == v.sezione) {
                // The entry is given away here and the return follows at once: going on with the
                // loop would compare section names that have been moved out of it.
                s.voci.push_back(std::move(v));
                return;
            }
        // Reached when no section has both names. A section is thus created together with its
        // first entry, and none is ever empty.
        sezioni.push_back({v.principale, v.sezione, {v}});
    };
    // An absent key gives an empty string from value(), so one test covers both a code without a
    // line in the table and a line with an empty text.
    const auto descrizione = [](const QString& c) {
        const QString d = Descrizioni().value(c);
        return d.isEmpty() ? DescrizioneDalCodice(c) : d;
    };

    // Codes already placed, shared by both loops below. It keeps repeated codes out and also tells
    // the second loop which special codes the builder has dealt with.
    QSet<QString> visti;
    // The group for codes written before the first one found in Soglie(). If there are none, the
    // section Generale is not created at all.
    Gruppo corrente{"Dati_Generali", "Generale"};
    for (const QString& c : brx::report::CompilatoreReportData::CodiciScritti()) {
        // The group changes before the entry is added, so the code that opens a group is itself
        // part of it. Only its first appearance counts: if the builder writes COMUNE again in a
        // later step, the codes after it must stay in that step's group and not jump back to
        // Localita.
        if (Soglie().contains(c) && !visti.contains(c))
            corrente = Soglie().value(c);
        if (visti.contains(c))
            continue;
        visti.insert(c);
        // The current group is the default of the lookup, so it applies to every code without an
        // exception. For IMG_QHND the line above has just set Attestati_Regionali/Piemonte, yet
        // the entry goes to Attestato_Nazionale/Grafici; the next code without a line in either
        // table goes to Piemonte.
        aggiungi(Eccezioni().value(c, corrente), {{}, {}, c, descrizione(c), false});
        // The earlier name of this code gets an entry of its own, marked obsolete, right after the
        // current name. It is added by hand because it is tied to the new code and not taken from
        // the list being walked. It uses the current group directly, without looking in
        // Eccezioni(), so an exception given to the new name would have to be applied here too.
        if (c == brx::report::mVersioniCampi::CodiceEnergyManager)
            aggiungi(corrente, {{}, {}, brx::report::mVersioniCampi::CodiceVecchioEnergyManager,
                                descrizione(brx::report::mVersioniCampi::CodiceVecchioEnergyManager), true});
    }
    // Runs after the builder's codes on purpose: a special code that the builder also writes keeps
    // the place its step gave it, and GruppoSpeciale() decides just for the remaining ones. Within
    // a section they share, these entries therefore follow the builder's.
    for (const QString& c : brx::report::CodiciSpeciali()) {
        if (visti.contains(c))
            continue;
        visti.insert(c);
        // The result of RoutineDelCampo() is dereferenced without a test, so each code listed by
        // CodiciSpeciali() must have a routine.
        aggiungi(GruppoSpeciale(c, *brx::report::RoutineDelCampo(c)), {{}, {}, c, descrizione(c), false});
    }

    std::vector<VoceCatalogo> voci;
    // Puts the sections of one main section next to each other, in the order of kPrincipali.
    // DESTINAZIONE_USO_PREVALENTE opens a group of Relazione_Tecnica_L10_91 and GRADI_GIORNO one
    // of Dati_Generali, so the buckets can alternate between main sections; after this loop they
    // no longer do. CatalogoXml() needs this, as it compares each entry with the previous one
    // only.
    for (const char* p : kPrincipali)
        for (const Sezione& s : sezioni)
            if (s.principale == QLatin1String(p))
                voci.insert(voci.end(), s.voci.begin(), s.voci.end());
    return voci;
}

// Opens a new element whenever the main section or the section differs from that of the entry
// before, without looking back further. Entries of the same section must therefore be consecutive,
// as Catalogo() leaves them; in a mixed list the same id would appear in several elements. An
// empty list gives a document with just its root.
QByteArray CatalogoXml(const std::vector<VoceCatalogo>& voci)
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Campi_Progetto"));
    // Both start as empty nodes, which test as false, so the first entry opens a main section and
    // a section without a special case. Later they refer to the elements now being filled.
    XmlNode principale, sezione;
    for (const VoceCatalogo& v : voci) {
        if (!principale || principale.GetAttrValue(QStringLiteral("id")) != v.principale) {
            principale = doc.NewChild(QStringLiteral("Sezione_Principale"));
            principale.AddAttribute(QStringLiteral("id"), v.principale);
            // Forgets the section of the previous main section. Section names repeat between main
            // sections, as Dati_Generali does, and if the new one began with the name the last one
            // ended with, the test below would find no change and the fields would go on being
            // added under the old main section.
            sezione = XmlNode();
        }
        if (!sezione || sezione.GetAttrValue(QStringLiteral("id")) != v.sezione) {
            sezione = principale.NewChild(QStringLiteral("Sezione"));
            sezione.AddAttribute(QStringLiteral("id"), v.sezione);
        }
        // The node is filled after it has been attached and is not put back, so this relies on
        // NewChild() returning a handle to the element in the document and not a separate copy.
        XmlNode campo = sezione.NewChild(QStringLiteral("Campo"));
        campo.AddAttribute(QStringLiteral("id"), v.codice);
        // Written for every field, current ones included, so a reader of the XML finds the element
        // each time and need not treat its absence as a value. The text is "True" or "False" with
        // a capital.
        campo.NewChild(QStringLiteral("Obsoleto"), v.obsoleto ? QStringLiteral("True") : QStringLiteral("False"));
        campo.NewChild(QStringLiteral("Descrizione"), v.descrizione);
    }
    // Saved once the loop has ended, since the document is complete only after the last field has
    // been added.
    return doc.SalvaInByte();
}

} // namespace genera_modelli
