#include "modelli_regionali.h"

namespace genera_modelli {

namespace {

// A numbered section title of the Emilia-Romagna report.
void Titolo(Autore& a, const QString& testo)
{
    a.Paragrafo(testo, Autore::Sezione);
}

// --- Emilia-Romagna Law 10/91 report ------------------------------------------------------------

void RelazioneEmilia(Autore& a)
{
    a.Paragrafo("RELAZIONE TECNICA DI CUI ALL'ARTICOLO 28 DELLA LEGGE 9 GENNAIO 1991, N. 10", Autore::Titolo);
    a.Paragrafo("Attestante la rispondenza alle prescrizioni in materia di contenimento del consumo energetico "
                "degli edifici - Regione Emilia-Romagna",
                Autore::Nota);
    a.Vuoto();

    Titolo(a, "1. INFORMAZIONI GENERALI");
    a.Coppie({{"Progetto per la realizzazione di", "«REALIZZAZIONE»"},
              {"Sito in", "«SITO_IN»"},
              {"Comune", "«COMUNE» («PROVINCIA»)"},
              {"Permesso di costruire n.", "«CONCESSIONE_N» del «CONCESSIONE_DEL»"},
              {"Classificazione dell'edificio (art. 3 DPR 412/93)", "«DESTINAZIONE_USO_PREVALENTE»"},
              {"Numero delle unità abitative", "«UNITA_ABITATIVE»"},
              {"Committente", "«COMMITTENTE»"},
              {"Progettista degli impianti termici e dell'isolamento", "«PROGETTISTA_IMPIANTI_TERMICI»"},
              {"Direttore dei lavori degli impianti termici e dell'isolamento", "«DIRETTORE_IMPIANTI_TERMICI»"}});
    a.Paragrafo("«CK_EDIFICIO_PUBBLICO» Edificio pubblico o a uso pubblico");
    a.Vuoto();

    Titolo(a, "2. FATTORI TIPOLOGICI DELL'EDIFICIO");
    a.Paragrafo("Gli elementi tipologici forniti, al solo scopo di supportare la presente relazione, sono:");
    a.Paragrafo("«CK_PIANTE» Piante di ciascun piano degli edifici con orientamento e indicazione d'uso dei locali");
    a.Paragrafo("«CK_PROSPETTI» Prospetti e sezioni degli edifici con evidenziazione dei sistemi fissi di protezione solare");
    a.Paragrafo("«CK_ELABORATI» Elaborati grafici relativi a eventuali sistemi solari passivi");
    a.Vuoto();

    Titolo(a, "3. PARAMETRI CLIMATICI DELLA LOCALITÀ");
    a.Coppie({{"Gradi giorno", "«GRADI_GIORNO»"},
              {"Zona climatica", "«ZONA_CLIMATICA»"},
              {"Temperatura minima di progetto invernale [°C]", "«TEMPERATURA_MIN_INV»"},
              {"Temperatura massima estiva di progetto [°C]", "«TEMPERATURA_MAX_EST»"},
              {"Umidità relativa estiva di progetto [%]", "«UMIDITA_REL»"},
              {"Irradianza sul piano orizzontale nel mese di massima insolazione [W/m²]", "«IRRADIANZA»"}});
    a.Vuoto();

    Titolo(a, "4. DATI TECNICI E COSTRUTTIVI DELL'EDIFICIO");
    a.Coppie({{"Volume lordo riscaldato V [m³]", "«VOLUME_LORDO»"},
              {"Superficie disperdente S [m²]", "«SUPERFICIE_ESTERNA»"},
              {"Rapporto S/V [1/m]", "«RAPPORTO_SV»"},
              {"Superficie utile [m²]", "«SUPERFICIE_UTILE»"},
              {"Temperatura interna di progetto invernale [°C]", "«TEMPERATURA_INT_INV»"},
              {"Umidità relativa interna invernale [%]", "«UM_INT_INV»"},
              {"Temperatura interna di progetto estiva [°C]", "«TEMPERATURA_INT_EST»"},
              {"Umidità relativa interna estiva [%]", "«UM_INT_EST»"}});
    a.Vuoto();

    a.NuovaPagina();
    Titolo(a, "5. DATI RELATIVI AGLI IMPIANTI");
    a.Paragrafo("5.1 Impianto termico", Autore::Sezione);
    a.Paragrafo("«CK_IMP_CENTR» Impianto centralizzato     «CK_IMP_AUTO» Impianto autonomo");
    a.Coppie({{"Descrizione dell'impianto", "«DESCR_IMP»"},
              {"Sistemi di generazione", "«SISTEMI_GENERAZIONE»"},
              {"Sistemi di termoregolazione", "«SISTEMI_TERMOREG»"},
              {"Sistemi di contabilizzazione dell'energia termica", "«SISTEMI_CONTABILIZZAZIONE»"},
              {"Sistemi di distribuzione del vettore termico", "«SISTEMI_DISTRIBUZIONE»"},
              {"Sistemi di ventilazione forzata", "«SISTEMI_VENTILAZIONE»"},
              {"Sistemi di accumulo termico", "«SISTEMI_ACCUMULO»"}});
    a.Paragrafo("Sistemi di produzione e distribuzione dell'acqua calda sanitaria:");
    a.Paragrafo("«CK_IMP_COMBINATO» Produzione combinata riscaldamento + acqua calda sanitaria");
    a.Paragrafo("«CK_IMP_SOLO_ACS» Generatore per la produzione separata dell'acqua calda sanitaria «DESCR_IMP_ACS»");
    a.Coppie({{"Durezza dell'acqua di alimentazione dei generatori [°F]", "«DUREZZA_ACQUA»"}});
    a.Vuoto();
    a.Paragrafo("5.2 Specifiche dei generatori di energia", Autore::Sezione);
    a.Coppie({{"Fluido termovettore", "«FLUIDO_TERMOVETTORE»"},
              {"Valore nominale della potenza termica utile [kW]", "«VALORE_NOM_POT»"},
              {"Combustibile", "«COMBUSTIBILE»"}});
    a.Tabella({{"Rendimento", "Generatore [%]", "A condensazione [%]", "T mandata [°C]", "T ritorno [°C]",
                "Valore di progetto [%]", "Valore minimo [%]"},
               {"A Pn (100%)", "«ETA_PN_100»", "«ETA_PN_100_COND»", "«TEMP_MANDATA_100»", "«TEMP_RITORNO_100»",
                "«VAL_PROG_ETA_100»", "«VAL_MIN_ETA_100»"},
               {"A 30% di Pn", "«ETA_PN_30»", "«ETA_PN_30_COND»", "«TEMP_MANDATA_30»", "«TEMP_RITORNO_30»",
                "«VAL_PROG_ETA_30»", "«VAL_MIN_ETA_30»"}},
              {1639, 1400, 1400, 1300, 1300, 1300, 1300}, 1, 8);
    a.Paragrafo("Generatori a biomassa", Autore::Nota);
    a.Tabella({{"Rendimento / classe", "Polveri", "Carbonio organico", "Monossido di carbonio", "Ossidi di azoto",
                "Ossidi di zolfo"},
               {"«CLASSE_BIO»", "«POLVERI»", "«CARBONIO»", "«MONOSSIDO»", "«AZOTO»", "«ZOLFO»"}},
              {}, 1, 8);
    a.Vuoto();
    a.Paragrafo("5.3 Specifiche relative ai sistemi di regolazione dell'impianto termico", Autore::Sezione);
    a.Paragrafo("Tipo di conduzione prevista: «CONDUZIONE_CONTINUA» continua con attenuazione notturna     "
                "«CONDUZIONE_INTERMITTENTE» intermittente");
    a.Coppie({{"Sistema di telegestione dell'impianto termico", "«SISTEMA_TELEGESTIONE»"},
              {"Regolazione climatica in centrale termica", "«SISTEMA_TERMOREG_CT»"},
              {"Regolatori climatici e dispositivi per le singole zone", "«SISTEMA_TERMOREG_ZONE»"},
              {"Dispositivi di regolazione automatica per i singoli ambienti", "«DISPOSITIVI_REG»"},
              {"Dispositivi per la contabilizzazione del calore", "«DISPOSITIVI_CONT»"},
              {"Sistemi di automazione (BACS)", "«BACS»"}});
    a.Vuoto();
    a.Paragrafo("5.4 Terminali di erogazione e distribuzione", Autore::Sezione);
    a.Tabella({{"Numero di apparecchi", "Tipo", "Potenza termica nominale [W]", "Potenza elettrica [W]"},
               {"«T_ER_NUM_APP»", "«T_ER_TIPO»", "«T_ER_PN_TER»", "«T_ER_PN_ELE»"}},
              {}, 1, 8);
    a.Coppie({{"Condotti di evacuazione dei prodotti della combustione", "«CONDOTTI_EVACU»"},
              {"Sistemi di trattamento dell'acqua", "«SISTEMI_TRATTAMENTO»"},
              {"Specifiche dell'isolamento della rete di distribuzione", "«SPECIFICHE_ISO_DISTR»"},
              {"Specifiche delle pompe di circolazione", "«SPECIFICHE_POMPA»"}});
    a.Vuoto();

    a.NuovaPagina();
    Titolo(a, "6. PRINCIPALI RISULTATI DEI CALCOLI");
    a.Coppie({{"Attenuazione dei ponti termici", "«ELENCO_PTERMICI»"},
              {"Caratteristiche dei serramenti", "«DESCR_SERRAMENTI»"}});
    a.Paragrafo("Ventilazione", Autore::Sezione);
    a.Coppie({{"Numero di ricambi d'aria [1/h]", "«RIC_ARIA_ZONE»"},
              {"Portata d'aria di ricambio meccanica [m³/h]", "«PORT_ARIA_RIC_MECC»"},
              {"Portata d'aria nel recuperatore [m³/h]", "«PORT_ARIA_RECUP»"},
              {"Rendimento termico del recuperatore [%]", "«ETA_RECUP»"}});
    a.Paragrafo("Indice di prestazione energetica", Autore::Sezione);
    a.Coppie({{"EPi [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPI»"},
              {"EPi limite [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPI_LIMITE_LEGGE»"},
              {"EPgl [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPGL»"},
              {"Fabbisogno di energia elettrica da fonti rinnovabili", "«FABB_ELE_DA_FER»"},
              {"Fabbisogno di energia elettrica per l'acqua calda sanitaria", "«FABB_ELE_PER_ACS»"}});
    a.Paragrafo("Impianti alimentati da fonti rinnovabili", Autore::Sezione);
    a.Tabella({{"Impianto", "Descrizione", "Energia o potenza da FER", "Fabbisogno", "Copertura [%]"},
               {"Acqua calda sanitaria", "«FER_ACS»", "«ENERGIA_PER_ACS_DA_FER»", "«FABB_ACS»", "«PERC_COP_ACS»"},
               {"Energia elettrica", "«FER_ELE»", "«ENERGIA_ELE_DA_FER»", "«FABB_ELE»", "«PERC_COP_ELE»"}},
              {1900, 2800, 2000, 1600, 1339}, 1, 8);
    a.Coppie({{"Potenza elettrica da FER installata [kW]", "«POT_ELE_DA_FER»"},
              {"Altri sistemi", "«ALTRI_SISTEMI»"},
              {"Potenza termica installata [kW]", "«POT_TERM_INSTALL»"},
              {"Potenza elettrica installata [kW]", "«POT_ELE_INSTALL»"},
              {"Sistemi compensativi", "«SISTEMI_COMPENSATIVI»"}});
    a.Vuoto();

    Titolo(a, "7. ELEMENTI SPECIFICI CHE MOTIVANO EVENTUALI DEROGHE");
    a.Paragrafo("«ELEMENTI_SPECIFICI»");
    a.Vuoto();
    Titolo(a, "8. VALUTAZIONI SPECIFICHE PER L'UTILIZZO DELLE FONTI RINNOVABILI");
    a.Paragrafo("«VALUTAZIONI_SPECIFICHE»");
    a.Vuoto();
    Titolo(a, "9. DOCUMENTAZIONE ALLEGATA");
    a.Tabella({{"Documento", "Numero"},
               {"Piante di ciascun piano", "«N_PIANTE»"},
               {"Prospetti e sezioni", "«N_PROSPETTI»"},
               {"Elaborati grafici delle ombreggiature", "«N_ELAB_OMBREGG»"},
               {"Elaborati grafici degli apporti solari", "«N_ELAB_APPORTI»"},
               {"Schemi funzionali degli impianti", "«N_SCHEMI»"},
               {"Tabelle dei componenti opachi", "«N_TABELLE_OPACHI»"},
               {"Tabelle dei componenti finestrati", "«N_TABELLE_FIN»"},
               {"Elaborati della ventilazione", "«N_ELAB_VENTIL»"},
               {"Altro", "«ALTRO»"}},
              {7639, 2000});
    a.Vuoto();
    a.Paragrafo("Il sottoscritto dichiara sotto la propria responsabilità che il progetto è rispondente alle "
                "prescrizioni della legge 10/91 e delle disposizioni regionali vigenti.",
                Autore::Nota);
    a.Paragrafo("Data «DATA_STAMPA»                                        Firma ______________________________");
}

// --- Shared certificate parts ---------------------------------------------------------------------

// The table the recommendation routine fills: a heading row and a row it
// writes the first entry into; four columns.
void TabellaRaccomandazioni(Autore& a, const QString& codice, const QStringList& colonne, const QList<int>& larghezze)
{
    a.Tabella({colonne, {"«" + codice + "»", "", "", ""}}, larghezze, 1, 8);
}

void Fabbisogni(Autore& a, bool illuminazione)
{
    std::vector<QStringList> righe{{"Riscaldamento", "Raffrescamento", "Acqua calda sanitaria"},
                                   {"«IMG_QHND»", "«IMG_QCND»", "«IMG_QHW»"},
                                   {"«QHND» kWh", "«QCND» kWh", "«QPW» kWh"}};
    QList<int> l{3213, 3213, 3213};
    if (illuminazione) {
        righe[0] << "Illuminazione";
        righe[1] << "«IMG_QILL»";
        righe[2] << "EPill «EPILL»";
        l = {2410, 2410, 2410, 2409};
    }
    a.Tabella(righe, l, 1, 8);
}

// --- Emilia-Romagna certificates ------------------------------------------------------------------

void AttestatoEmilia(Autore& a, bool qualificazione)
{
    a.Paragrafo(qualificazione ? "ATTESTATO DI QUALIFICAZIONE ENERGETICA" : "ATTESTATO DI CERTIFICAZIONE ENERGETICA",
                Autore::Titolo);
    a.Paragrafo("Regione Emilia-Romagna - requisiti di prestazione energetica degli edifici", Autore::Nota);
    if (!qualificazione)
        a.Coppie({{"Codice identificativo", "«CODICE_CERTIFICATO»"}, {"Valido fino al", "«VALIDITA_CERTIFICATO»"}});
    a.Vuoto();
    a.Paragrafo("1. DATI GENERALI DELL'EDIFICIO", Autore::Sezione);
    a.Coppie({{"Indirizzo", "«INDIRIZZO_EDIFICIO»"},
              {"Comune", "«COMUNE» («PROVINCIA»)"},
              {"Piano / interno", "«PIANO_INTERNO»"},
              {"Foglio / particella / subalterno", "«FOGLIO_PARTICELLA_SUB»"},
              {"Proprietà", "«PROPRIETA»"},
              {"Destinazione d'uso", "«DESTINAZIONE_USO»"},
              {"Classificazione (DPR 412/93)", "«CLASSIFICAZIONE_EDIFICIO»"},
              {"Tipologia edilizia", "«TIPOLOGIA_EDILIZIA»"},
              {"Anno di costruzione", "«ANNO_COSTRUZIONE_EDIFICIO»"},
              {"Tipo di intervento", "«TIPO_INTERVENTO»"},
              {"Volume lordo riscaldato V [m³]", "«VOLUME_LORDO»"},
              {"Superficie utile [m²]", "«SUPERFICIE_UTILE»"},
              {"Zona climatica / gradi giorno", "«ZONA_CLIMATICA» / «GRADI_GIORNO»"},
              {"Origine dei dati", "«ORIGINE_DATI_PRJ»"}});
    a.Vuoto();
    a.Paragrafo("2. PRESTAZIONE ENERGETICA", Autore::Sezione);
    a.Paragrafo("«GRAFICO_SCALA_ENERGETICA»");
    a.Coppie({{"Classe energetica", "«CLASSE_ENERGETICA_GLOBALE»"},
              {"Indice di prestazione energetica EPtot [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPGL»"},
              {"EPi [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPI»"},
              {"EPacs [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPACS»"},
              {"Emissioni di CO2 [«UNITA_MISURA_CO2»]", "«EMISSIONI_CO2»"}});
    a.Paragrafo("Fabbisogni di energia dell'edificio", Autore::Sezione);
    Fabbisogni(a, false);
    // The bar under the three needs is the emissions one: it says so.
    a.Paragrafo("Emissioni di CO2 [«UNITA_MISURA_CO2»]");
    a.Paragrafo("«IMG_EMISSIONI_CO2»");
    // No page of its own: a first page filled to its end left a blank one.
    a.Vuoto();
    a.Paragrafo("3. INVOLUCRO EDILIZIO", Autore::Sezione);
    a.Coppie({{"Caratteristiche dell'involucro", "«CARATTERISTICHE_INVOLUCRO_EDILIZIO»"},
              {"Trasmittanza media delle pareti opache [W/(m²K)]", "«TRASMITTANZA_MEDIA_OPACHI_ER»"},
              {"Trasmittanza media del basamento [W/(m²K)]", "«TRASMITTANZA_MEDIA_BASAMENTO_ER»"},
              {"Trasmittanza media delle coperture [W/(m²K)]", "«TRASMITTANZA_MEDIA_COPERTURE_ER»"},
              {"Trasmittanza media degli infissi [W/(m²K)]", "«TRASMITTANZA_MEDIA_INFISSI_ER»"}});
    a.Vuoto();
    a.Paragrafo("4. IMPIANTI", Autore::Sezione);
    a.Coppie({{"Impianto di riscaldamento", "«CARATTERISTICHE_IMPIANTO_RISCALDAMENTO»"},
              {"Impianto di raffrescamento", "«CARATTERISTICHE_IMPIANTO_RAFFRESCAMENTO»"},
              {"Impianto di acqua calda sanitaria", "«CARATTERISTICHE_IMPIANTO_ACS»"},
              {"Sistemi di automazione (BACS)", "«SISTEMA_BACS»"},
              {"Dispositivi per gli usi energetici", "«DISPOSITIVI_USI_ENERGETICI»"}});
    a.Tabella({{"Impianto alimentato da fonti rinnovabili", "Descrizione", "Energia prodotta"},
               {"«TIPO_IMPIANTO_FER»", "«DESCRIZIONE_IMPIANTO_FER»", "«ENERGIA_PRODOTTA_IMPIANTO_FER»"}},
              {3000, 4639, 2000}, 1, 8);
    a.Vuoto();
    if (qualificazione) {
        a.Paragrafo("5. CONDIZIONI DI PROGETTO E DI ESERCIZIO", Autore::Sezione);
        a.Coppie({{"Temperatura minima invernale [°C]", "«TEMP_INV_AQE»"},
                  {"Temperatura massima estiva [°C]", "«TEMP_EST_AQE»"},
                  {"Umidità relativa [%]", "«UM_REL_AQE»"},
                  {"Combustibile", "«COMBUSTIBILE_AQE»"},
                  {"Ricambi d'aria", "«RIC_ARIA_ZONE_AQE»"},
                  {"Portata d'aria di ricambio meccanica", "«PORT_ARIA_RIC_MECC_AQE»"},
                  {"Portata d'aria nel recuperatore", "«PORT_ARIA_RECUP_AQE»"},
                  {"Rendimento del recuperatore", "«ETA_RECUP_AQE»"},
                  {"Data di emissione", "«DATA_AQE»"}});
        a.Vuoto();
    }
    a.Paragrafo(qualificazione ? "6. INTERVENTI RACCOMANDATI" : "5. RACCOMANDAZIONI", Autore::Sezione);
    TabellaRaccomandazioni(a, "TABELLA_RACCOMANDAZIONI_EMILIA",
                           {"Intervento raccomandato", "Tempo di ritorno [anni]", "Energia primaria risparmiata",
                            "CO2 evitata"},
                           {4639, 1700, 1800, 1500});
    a.Vuoto();
    a.Paragrafo(qualificazione ? "7. SOGGETTI COINVOLTI" : "6. SOGGETTO CERTIFICATORE", Autore::Sezione);
    if (qualificazione)
        a.Coppie({{"Progettista architettonico", "«PROGETTISTA_ARCHITETTONICO»"},
                  {"Progettista degli impianti", "«PROGETTISTA_IMPIANTI»"},
                  {"Costruttore", "«COSTRUTTORE»"},
                  {"Direttore dei lavori", "«DIRETTORE_LAVORI»"},
                  {"Tecnico abilitato", "«TECNICO_ABILITATO»"}});
    else
        a.Coppie({{"Nome", "«SOGGETTO_CERTIFICATORE»"},
                  {"Indirizzo", "«INDIRIZZO_SOGGETTO_CERTIFICATORE»"},
                  {"Telefono / e-mail", "«TELEFONO_MAIL_SOGGETTO_CERTIFICATORE»"},
                  {"Ordine / iscrizione", "«ORDINE_ISCRIZIONE_SOGGETTO_CERTIFICATORE»"},
                  {"Dichiarazione di indipendenza", "«DICHIARAZIONE_INDIPENDENZA»"}});
    a.Vuoto();
    a.Paragrafo("Data «DATA_STAMPA»                                        Firma ______________________________");
}

// --- Piemonte certificate -------------------------------------------------------------------------

void AttestatoPiemonte(Autore& a)
{
    a.Paragrafo("ATTESTATO DI CERTIFICAZIONE ENERGETICA", Autore::Titolo);
    a.Paragrafo("Regione Piemonte - edifici residenziali e non residenziali", Autore::Nota);
    a.Coppie({{"Codice identificativo", "«CODICE_CERTIFICATO»"}, {"Valido fino al", "«VALIDITA_CERTIFICATO»"}});
    a.Vuoto();
    a.Paragrafo("1. DATI GENERALI", Autore::Sezione);
    a.Coppie({{"Indirizzo", "«INDIRIZZO_EDIFICIO»"},
              {"Comune", "«COMUNE» («PROVINCIA»)"},
              {"Piano", "«PIANO»"},
              {"Riferimenti catastali", "«RIFERIMENTI_CATASTALI»"},
              {"Proprietà", "«PROPRIETA»"},
              {"Destinazione d'uso", "«DESTINAZIONE_USO»"},
              {"Anno di costruzione", "«ANNO_COSTRUZIONE_EDIFICIO»"},
              {"Anno dell'ultima ristrutturazione", "«ANNO_ULTIMA_RISTRUTTURAZIONE»"},
              {"Motivazione del rilascio", "«MOTIVAZIONI_ACE»"},
              {"Data della richiesta del titolo abilitativo", "«DATA_TITOLO»"},
              {"Rispetto degli obblighi normativi", "«RISPETTO_OBBLIGHI»"},
              {"Volume lordo riscaldato V [m³]", "«VOLUME_LORDO»"},
              {"Superficie utile [m²]", "«SUPERFICIE_UTILE»"},
              {"Rapporto S/V [1/m]", "«RAPPORTO_SV»"},
              {"Zona climatica / gradi giorno", "«ZONA_CLIMATICA» / «GRADI_GIORNO»"}});
    a.Vuoto();
    a.Paragrafo("2. PRESTAZIONE ENERGETICA", Autore::Sezione);
    a.Paragrafo("«GRAFICO_SCALA_ENERGETICA»");
    a.Tabella({{"Indice", "Località dell'edificio", "Località teorica (Torino)"},
               {"Classe energetica", "«CLASSE_ENERGETICA_GLOBALE»", "«CLASSE_TO»"},
               {"EPgl [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPGL»", "«EPGL_TO»"},
               {"EPgl limite [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPGLLIM»", "«EPGL_LIM_TO»"},
               {"EPh [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPH»", "«EPH_TO»"},
               {"EPh limite [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPH_LIM»", "«EPH_LIM_TO»"},
               {"EPi [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPI_R»", "«EPI_R_TO»"},
               {"EPi involucro [kWh/(m²·a)]", "«EPI_INVOL»", "«EPI_INVOL_TO»"},
               {"EPacs [«UNITA_MISURA_GRANDEZZE_EPI»]", "«EPACS»", "«EPACS_TO»"},
               {"Fabbisogno di energia primaria per ACS [kWh]", "«QHW»", "«QHW_TO»"},
               {"Fabbisogno di energia termica per ACS [kWh]", "«QPW»", "«QPW_TO»"},
               {"ACS da fonti rinnovabili [kWh]", "«ACS_FER»", "«ACS_FER_TO»"},
               {"Rendimento globale ACS [%]", "«NGMS_ACS»", "«ETA_G_ACS_TO»"},
               {"Rendimento globale medio stagionale dell'edificio ηg,ms [%]", "«NGMS»", ""},
               {"Rendimento globale medio stagionale limite regionale (Piemonte) ηg,ms,lim [%]", "«NGMS_LIM_PIEM»",
                ""}},
              {4439, 2600, 2600}, 1, 8);
    a.Vuoto();
    a.Paragrafo("3. FABBISOGNI DI ENERGIA ED EMISSIONI", Autore::Sezione);
    Fabbisogni(a, true);
    a.Vuoto();
    a.Tabella({{"Emissioni di gas a effetto serra", "Bosco equivalente [ha]"},
               {"«IMG_EMISSIONI_CO2»", "«BOSCO_EQ»"},
               {"«EMISSIONI_SERRA» KgCO2/(m³·a)", "«ETTARI_BOSCO»"}},
              {4820, 4819}, 1, 8);
    a.Vuoto();
    a.Paragrafo("4. INVOLUCRO E IMPIANTI", Autore::Sezione);
    a.Coppie({{"Trasmittanza media delle strutture opache [W/(m²K)]", "«TRASMITTANZA_MEDIA_OPACHI»"},
              {"Trasmittanza media delle strutture trasparenti [W/(m²K)]", "«TRASMITTANZA_MEDIA_TRASPARENTI»"}});
    a.Tabella({{"Servizio", "Fonte energetica", "Anno di installazione", "Potenza nominale [kW]"},
               {"Riscaldamento", "«FONTI_ENERGETICHE_UTILIZZATE_RISC»", "«ANNO_INST_RISC»", "«PN_RISC»"},
               {"Acqua calda sanitaria", "«FONTI_ENERGETICHE_UTILIZZATE_ACS»", "«ANNO_INST_ACS»", "«PN_ACS»"}},
              {2400, 3239, 2000, 2000}, 1, 8);
    a.Vuoto();
    a.Paragrafo("5. RACCOMANDAZIONI", Autore::Sezione);
    TabellaRaccomandazioni(a, "TABELLA_RACCOMANDAZIONI_PIEMONTE",
                           {"Sistema", "Intervento raccomandato", "Priorità", "Tempo di ritorno [anni]"},
                           {2000, 4639, 1300, 1700});
    a.Coppie({{"Indice di prestazione raggiungibile [«UNITA_MISURA_GRANDEZZE_EPI»]",
                "«PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE»"}});
    a.Vuoto();
    a.Paragrafo("6. SOGGETTI COINVOLTI", Autore::Sezione);
    a.Coppie({{"Progettista architettonico", "«PROGETTISTA_ARCH_PIEM»"},
              {"Direttore dei lavori", "«DIRETTORE_LAVORI_PIEM»"},
              {"Costruttore", "«COSTRUTTORE_PIEM»"},
              {"Soggetto certificatore", "«SOGGETTO_CERTIFICATORE»"},
              {"Ordine / iscrizione", "«ORDINE_ISCRIZIONE_SOGGETTO_CERTIFICATORE»"}});
    a.Vuoto();
    a.Paragrafo("Data «DATA_STAMPA»                                        Firma ______________________________");
}

} // namespace

std::vector<Modello> ModelliRegionali()
{
    return {
        {"Relazione_Tecnica_L10_91_Emilia_Romagna", "EDIFICIO", RelazioneEmilia},
        {"Regione_Emilia_Romagna_Ace", "EDIFICIO_ZONA", [](Autore& a) { AttestatoEmilia(a, false); }},
        {"Regione_Emilia_Romagna_Aqe", "EDIFICIO_ZONA", [](Autore& a) { AttestatoEmilia(a, true); }},
        {"Regione_Piemonte_Ace", "EDIFICIO_ZONA", AttestatoPiemonte},
    };
}

} // namespace genera_modelli
