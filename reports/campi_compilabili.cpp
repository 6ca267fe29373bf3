/*
 * Tells the user which blanks of a printed document were left empty and where to fill them in. A
 * fixed table ties each field code to a label and a page, with the procedures the row holds for,
 * and CampoCompilabileDi picks the row for a code and the procedure in use. Apart from that,
 * CodiciDelCatalogo turns the field catalogue into a lookup map, against which
 * RigaCodiceFuoriCatalogo describes codes that are absent or obsolete. MessaggioCampiVuoti joins
 * both kinds of finding into one sentence. The functions keep no state between calls: results
 * depend on the arguments and the constant table.
 */
#include "reports/campi_compilabili.h"

#include <iterator>

namespace brx::report {

namespace {

// Which procedures a row holds for.
enum class Procedure { Tutte, Nazionale, Emilia, Piemonte, NonPiemonte, NonEmilia };

// One table row: a field description and the procedures under which it may be used. The condition
// sits outside the description because callers receive only the address of the inner part, once
// the row has been chosen. A code may have several rows, one for each place where it is typed
// under different procedures.
struct Riga
{
    // Rows that share a code should hold for procedures that do not overlap, since the search
    // stops at the first row that fits. DESTINAZIONE_USO shows the usual split: one row for
    // NonPiemonte and one for Piemonte, so every procedure finds exactly one of them. Where the
    // rows of a code leave a procedure out, the code has no description there: TIPOLOGIA_EDIFICIO
    // has a row for Nazionale and one for Piemonte, so it finds nothing under Emilia.
    Procedure procedure;
    // The code, the label and the page, in this order in the table. The code is compared as
    // Latin-1 text, while label and page are decoded as UTF-8 when the message is built. Accented
    // letters and signs such as those in "Validità" or "[h⁻¹]" therefore belong in the last two
    // strings only, and the source file has to stay in UTF-8.
    CampoCompilabile campo;
};

// The page texts from here on are printed as they stand, in brackets after the label, so a change
// of wording shows in the message for all rows that use the constant. This one serves the
// national, the Emilia and the Piemonte certificate pages alike. The path does not tell them
// apart, so the label carries the group of the right page: the building's address is "Edificio:
// Indirizzo" in the NonPiemonte row and "Anagrafica edificio: Indirizzo" in the Piemonte one.
constexpr const char* kAttestati = "Elaborati > Attestati";
constexpr const char* kRelazione = "Elaborati > Dati generali";
// The certifier and the technician are the project's own, typed on its
// "Professionisti" page (the options only hold the defaults it can copy).
constexpr const char* kProfessionisti = "Progetto > Professionisti";
// Used by one row, METODOLOGIE_CALCOLO_ADOTTATE, which holds for every procedure.
constexpr const char* kGenerale = "Progetto > Generale";
// Site data: COMUNE, PROVINCIA and GRADI_GIORNO point here whatever the procedure, so each needs a
// single row.
constexpr const char* kClima = "Progetto > Dati Climatici";
// Holds the indoor temperatures, under separate codes for the national certificates and for the
// NonEmilia report. TEMP_INV_AQE and TEMPERATURA_INT_INV both lead to this page but carry
// different labels, so they stay two entries in the message when both are empty.
constexpr const char* kZonaGenerale = "Zona > Generale";
// Serves two families of codes, those ending in _AQE for Nazionale and the plain ones for
// NonEmilia. Their labels match pair by pair, so RIC_ARIA_ZONE_AQE and RIC_ARIA_ZONE, when both
// are empty, give the same text and MessaggioCampiVuoti names the field once. Changing the label
// in only one row of a pair would bring the second entry back.
constexpr const char* kVentilazione = "Zona > Ventilazione";
// Used by NonEmilia rows only: SISTEMI_TERMOREG, T_ER_TIPO and T_ER_PN_TER. Under Emilia the same
// three codes lead to the report page instead, through rows of their own further down the table.
constexpr const char* kEmissione = "Zona > Emissione/Regolazione";
// The plant pages, by their ribbon group and command.
constexpr const char* kGeneratore = "Generazione > Riscaldamento";
// Used by the NonEmilia row of SISTEMI_DISTRIBUZIONE. Of the plant page paths, this one and
// kGeneratore have names, but several rows spell out "Generazione > Riscaldamento" as a literal,
// so a renamed ribbon command has to be changed in those rows as well as in the constant.
constexpr const char* kTubazioni = "Distribuzione riscaldamento > Tubazioni";
// What no page of the procedure holds: the consultant writes it in the
// document itself, in the blank the model leaves for it.
constexpr const char* kNelDocumento = "da scrivere nel documento";

// The groups follow the pages and documents and have no meaning for the search, which runs through
// the whole table from top to bottom. Position matters only if two rows with the same code hold
// for the same procedure: the upper one then hides the lower. Codes are written in capitals and
// must match the document's code exactly. A label names the group and the field as the user finds
// them on the page; with kNelDocumento it names the place in the printed document, often with its
// section number, as in "5.1 Durezza dell'acqua di alimentazione". A new code needs rows for all
// procedures whose documents print it.
const Riga kRighe[] = {
    // The certificate pages.
    {Procedure::NonPiemonte, {"INDIRIZZO_EDIFICIO", "Edificio: Indirizzo", kAttestati}},
    {Procedure::Piemonte, {"INDIRIZZO_EDIFICIO", "Anagrafica edificio: Indirizzo", kAttestati}},
    {Procedure::NonPiemonte, {"CODICE_CERTIFICATO", "Certificazione: Codice certificato", kAttestati}},
    {Procedure::NonPiemonte, {"VALIDITA_CERTIFICATO", "Certificazione: Validità", kAttestati}},
    {Procedure::NonPiemonte, {"RIFERIMENTI_CATASTALI", "Informazioni generali: Riferimenti catastali", kAttestati}},
    {Procedure::NonPiemonte, {"PROPRIETA", "Proprietà: Proprietà", kAttestati}},
    {Procedure::NonPiemonte, {"INDIRIZZO_PROPRIETA", "Proprietà: Indirizzo", kAttestati}},
    {Procedure::NonPiemonte, {"TELEFONO_PROPRIETA", "Proprietà: Telefono", kAttestati}},
    {Procedure::NonPiemonte, {"EMAIL_PROPRIETA", "Proprietà: E-mail", kAttestati}},
    {Procedure::NonPiemonte, {"TIPOLOGIA_EDILIZIA", "Edificio: Tipologia edilizia", kAttestati}},
    {Procedure::NonPiemonte, {"TIPOLOGIA_COSTRUTTIVA", "Edificio: Tipologia costruttiva", kAttestati}},
    {Procedure::NonPiemonte, {"ANNO_COSTRUZIONE_EDIFICIO", "Edificio: Anno di costruzione", kAttestati}},
    {Procedure::Piemonte, {"ANNO_COSTRUZIONE_EDIFICIO", "Dati generali: Anno di costruzione", kAttestati}},
    {Procedure::NonPiemonte, {"NUMERO_APPARTAMENTI_EDIFICIO", "Edificio: Numero di appartamenti", kAttestati}},
    {Procedure::NonPiemonte, {"DESTINAZIONE_USO", "Edificio: Destinazione d'uso", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_RISCALDAMENTO_TIPOLOGIA", "Impianti, Riscaldamento: Tipologia", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_RISCALDAMENTO_COMBUSTIBILE", "Impianti, Riscaldamento: Combustibile", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_RISCALDAMENTO_ANNO_INSTALLAZIONE", "Impianti, Riscaldamento: Anno di installazione", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_RISCALDAMENTO_POTENZA_NOMINALE", "Impianti, Riscaldamento: Potenza nominale [kW]", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_ACS_TIPOLOGIA", "Impianti, Acqua calda sanitaria: Tipologia", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_ACS_COMBUSTIBILE", "Impianti, Acqua calda sanitaria: Combustibile", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_ACS_ANNO_INSTALLAZIONE", "Impianti, Acqua calda sanitaria: Anno di installazione", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_ACS_POTENZA_NOMINALE", "Impianti, Acqua calda sanitaria: Potenza nominale [kW]", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_RAFFRESCAMENTO_TIPOLOGIA", "Impianti, Raffrescamento: Tipologia", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_RAFFRESCAMENTO_COMBUSTIBILE", "Impianti, Raffrescamento: Combustibile", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_RAFFRESCAMENTO_ANNO_INSTALLAZIONE", "Impianti, Raffrescamento: Anno di installazione", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_RAFFRESCAMENTO_POTENZA_NOMINALE", "Impianti, Raffrescamento: Potenza nominale [kW]", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_ILLUMINAZIONE_TIPOLOGIA", "Impianti, Illuminazione: Tipologia", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_ILLUMINAZIONE_ANNO_INSTALLAZIONE", "Impianti, Illuminazione: Anno di installazione", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_ILLUMINAZIONE_POTENZA_NOMINALE", "Impianti, Illuminazione: Potenza nominale [kW]", kAttestati}},
    {Procedure::NonPiemonte, {"IMPIANTO_FONTI_RINN_TIPOLOGIA", "Impianti, Fonti rinnovabili: Tipologia", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_FONTI_RINN_ANNO_INSTALLAZIONE", "Impianti, Fonti rinnovabili: Anno di installazione", kAttestati}},
    {Procedure::NonPiemonte,
     {"IMPIANTO_FONTI_RINN_ENERGIA_PRODOTTA", "Impianti, Fonti rinnovabili: Energia annuale prodotta [kWhe/kWht]",
      kAttestati}},
    {Procedure::NonPiemonte, {"PROGETTISTA_ARCHITETTONICO", "Progettazione: Progettista/i architettonico", kAttestati}},
    {Procedure::NonPiemonte, {"PROGETTISTA_IMPIANTI", "Progettazione: Progettista/i impianti", kAttestati}},
    {Procedure::NonPiemonte, {"COSTRUTTORE", "Costruzione: Costruttore", kAttestati}},
    {Procedure::NonPiemonte, {"DIRETTORE_LAVORI", "Costruzione: Direttore/i lavori", kAttestati}},
    {Procedure::NonPiemonte, {"PROVENIENZA_E_RESPONSABILITA", "Dati di ingresso: Provenienza e responsabilità", kAttestati}},
    {Procedure::NonPiemonte,
     {"PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE", "Raccomandazioni: Prestazione energetica raggiungibile", kAttestati}},
    {Procedure::Piemonte,
     {"PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE", "Dati generali: Prestazione energetica raggiungibile", kAttestati}},
    {Procedure::Piemonte, {"TIPOLOGIA_EDIFICIO", "Dati generali: Tipologia edificio", kAttestati}},
    {Procedure::Piemonte,
     {"ANNO_INST_RISC", "Impianti, Riscaldamento: Anno installazione generatore", kAttestati}},
    {Procedure::Piemonte,
     {"PN_RISC", "Impianti, Riscaldamento: Potenza utile nominale complessiva [kW]", kAttestati}},
    {Procedure::Piemonte,
     {"ANNO_INST_ACS", "Impianti, Acqua calda sanitaria: Anno installazione generatore", kAttestati}},
    {Procedure::Piemonte,
     {"PN_ACS", "Impianti, Acqua calda sanitaria: Potenza utile nominale complessiva [kW]", kAttestati}},
    {Procedure::Piemonte,
     {"ACS_FER", "Dati generali: Energia termica per acqua calda sanitaria da fonti rinnovabili", kAttestati}},
    // The national certificate page only.
    {Procedure::Nazionale, {"INTERVENTO_1_DESCRIZIONE", "Raccomandazioni: Interventi 1)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_1_PRESTAZIONE_ENERGETICA", "Raccomandazioni: Prest.Energ./ Classe 1)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_1_TEMPO_RITORNO", "Raccomandazioni: Tempo di rit. (anni) 1)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_2_DESCRIZIONE", "Raccomandazioni: Interventi 2)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_2_PRESTAZIONE_ENERGETICA", "Raccomandazioni: Prest.Energ./ Classe 2)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_2_TEMPO_RITORNO", "Raccomandazioni: Tempo di rit. (anni) 2)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_3_DESCRIZIONE", "Raccomandazioni: Interventi 3)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_3_PRESTAZIONE_ENERGETICA", "Raccomandazioni: Prest.Energ./ Classe 3)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_3_TEMPO_RITORNO", "Raccomandazioni: Tempo di rit. (anni) 3)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_4_DESCRIZIONE", "Raccomandazioni: Interventi 4)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_4_PRESTAZIONE_ENERGETICA", "Raccomandazioni: Prest.Energ./ Classe 4)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_4_TEMPO_RITORNO", "Raccomandazioni: Tempo di rit. (anni) 4)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_5_DESCRIZIONE", "Raccomandazioni: Interventi 5)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_5_PRESTAZIONE_ENERGETICA", "Raccomandazioni: Prest.Energ./ Classe 5)", kAttestati}},
    {Procedure::Nazionale, {"INTERVENTO_5_TEMPO_RITORNO", "Raccomandazioni: Tempo di rit. (anni) 5)", kAttestati}},
    {Procedure::Nazionale,
     {"TEMPO_DI_RITORNO", "Raccomandazioni: Prestazione energetica raggiungibile, tempo di ritorno", kAttestati}},
    {Procedure::Nazionale,
     {"INDIRIZZO_PROGETTISTA_ARCHITETTONICO", "Progettazione: Progettista/i architettonico, Indirizzo", kAttestati}},
    {Procedure::Nazionale,
     {"TELEFONO_MAIL_PROGETTISTA_ARCHITETTONICO", "Progettazione: Progettista/i architettonico, Telefono/e-mail",
      kAttestati}},
    {Procedure::Nazionale,
     {"INDIRIZZO_PROGETTISTA_IMPIANTI", "Progettazione: Progettista/i impianti, Indirizzo", kAttestati}},
    {Procedure::Nazionale,
     {"TELEFONO_MAIL_PROGETTISTA_IMPIANTI", "Progettazione: Progettista/i impianti, Telefono/e-mail", kAttestati}},
    {Procedure::Nazionale, {"INDIRIZZO_COSTRUTTORE", "Costruzione: Costruttore, Indirizzo", kAttestati}},
    {Procedure::Nazionale, {"TELEFONO_MAIL_COSTRUTTORE", "Costruzione: Costruttore, Telefono/e-mail", kAttestati}},
    {Procedure::Nazionale, {"INDIRIZZO_DIRETTORE_LAVORI", "Costruzione: Direttore/i lavori, Indirizzo", kAttestati}},
    {Procedure::Nazionale,
     {"TELEFONO_MAIL_DIRETTORE_LAVORI", "Costruzione: Direttore/i lavori, Telefono/e-mail", kAttestati}},
    {Procedure::Nazionale, {"NOTA_AQE", "Qualificazione: Note", kAttestati}},
    {Procedure::Nazionale, {"NOTA_ACE", "Certificazione: Note", kAttestati}},
    {Procedure::Nazionale, {"DESCRIZIONE_SOPRALLUOGO_1", "Certificazione, Sopralluoghi: 1)", kAttestati}},
    {Procedure::Nazionale, {"DESCRIZIONE_SOPRALLUOGO_2", "Certificazione, Sopralluoghi: 2)", kAttestati}},
    {Procedure::Nazionale, {"DESCRIZIONE_SOPRALLUOGO_3", "Certificazione, Sopralluoghi: 3)", kAttestati}},
    // The Emilia-Romagna certificate page only.
    {Procedure::Emilia, {"PIANO_INTERNO", "Dati dell'immobile: Piano-Interno", kAttestati}},
    {Procedure::Emilia, {"FOGLIO_PARTICELLA_SUB", "Dati dell'immobile: Foglio-Particella-Sub", kAttestati}},
    {Procedure::Emilia, {"ORIGINE_DATI_PRJ", "Dati dell'immobile: Origine dati di progetto", kAttestati}},
    {Procedure::Emilia,
     {"CARATTERISTICHE_IMPIANTO_RISCALDAMENTO", "Caratteristiche specifiche: Caratteristiche del sistema di clim. invernale",
      kAttestati}},
    {Procedure::Emilia,
     {"CARATTERISTICHE_IMPIANTO_RAFFRESCAMENTO", "Caratteristiche specifiche: Caratteristiche del sistema di clim. estiva",
      kAttestati}},
    {Procedure::Emilia,
     {"CARATTERISTICHE_IMPIANTO_ACS", "Caratteristiche specifiche: Caratteristiche impianti ACS", kAttestati}},
    {Procedure::Emilia,
     {"SISTEMA_BACS", "Caratteristiche specifiche: Sistema di controllo e regolazione (BACS)", kAttestati}},
    {Procedure::Emilia,
     {"DISPOSITIVI_USI_ENERGETICI", "Caratteristiche specifiche: Altri dispositivi e usi energetici", kAttestati}},
    {Procedure::Emilia, {"TIPO_IMPIANTO_FER", "Impianti alimentati da FER: Tipo", kAttestati}},
    {Procedure::Emilia, {"DESCRIZIONE_IMPIANTO_FER", "Impianti alimentati da FER: Descrizione", kAttestati}},
    {Procedure::Emilia,
     {"ENERGIA_PRODOTTA_IMPIANTO_FER", "Impianti alimentati da FER: Energia prodotta [kWh/anno]", kAttestati}},
    {Procedure::Emilia, {"TIPO_INTERVENTO", "Descrizione del progetto: Tipo intervento", kAttestati}},
    {Procedure::Emilia,
     {"CARATTERISTICHE_INVOLUCRO_EDILIZIO", "Ulteriori dati per la certificazione: Caratteristiche involucro edilizio",
      kAttestati}},
    {Procedure::Emilia,
     {"TRASMITTANZA_MEDIA_OPACHI_ER", "Ulteriori dati per la certificazione: Trasmittanza media pareti opache",
      kAttestati}},
    {Procedure::Emilia,
     {"TRASMITTANZA_MEDIA_BASAMENTO_ER", "Ulteriori dati per la certificazione: Trasmittanza media basamento",
      kAttestati}},
    {Procedure::Emilia,
     {"TRASMITTANZA_MEDIA_COPERTURE_ER", "Ulteriori dati per la certificazione: Trasmittanza media copertura",
      kAttestati}},
    {Procedure::Emilia,
     {"TRASMITTANZA_MEDIA_INFISSI_ER", "Ulteriori dati per la certificazione: Trasmittanza media infissi",
      kAttestati}},
    {Procedure::Emilia,
     {"COMBUSTIBILE_AQE", "Ulteriori dati per la qualificazione: Combustibile utilizzato", kAttestati}},
    {Procedure::Emilia,
     {"TEMP_INV_AQE", "Ulteriori dati per la qualificazione: Temperatura minima invernale", kAttestati}},
    {Procedure::Emilia,
     {"TEMP_EST_AQE", "Ulteriori dati per la qualificazione: Temperatura massima estiva", kAttestati}},
    {Procedure::Emilia, {"UM_REL_AQE", "Ulteriori dati per la qualificazione: Umidità relativa", kAttestati}},
    {Procedure::Emilia,
     {"DATA_AQE", "Ulteriori dati per la qualificazione: Data di emissione dell'AQE", kAttestati}},
    {Procedure::Emilia, {"RIC_ARIA_ZONE_AQE", "Ventilazione: Numeri di ricambi d'aria", kAttestati}},
    {Procedure::Emilia, {"PORT_ARIA_RIC_MECC_AQE", "Ventilazione: Portata d'aria di ricambio (G)", kAttestati}},
    {Procedure::Emilia,
     {"PORT_ARIA_RECUP_AQE", "Ventilazione: Portata dell'aria circolante attraverso apparecchiature di recupero",
      kAttestati}},
    {Procedure::Emilia,
     {"ETA_RECUP_AQE", "Ventilazione: Rendimento termico delle apparecchiature di recupero", kAttestati}},
    // The Piemonte certificate page only.
    {Procedure::Piemonte, {"PIANO", "Anagrafica edificio: Piano", kAttestati}},
    {Procedure::Piemonte,
     {"RIFERIMENTI_CATASTALI", "Anagrafica edificio: Sezione, Foglio, Particella, Subalterno", kAttestati}},
    {Procedure::Piemonte, {"DESTINAZIONE_USO", "Dati generali: Destinazione d'uso", kAttestati}},
    {Procedure::Piemonte,
     {"ANNO_ULTIMA_RISTRUTTURAZIONE", "Dati generali: Anno ultima ristrutturazione", kAttestati}},
    {Procedure::Piemonte, {"MOTIVAZIONI_ACE", "Dati generali: Motivazione rilascio", kAttestati}},
    {Procedure::Piemonte,
     {"ACS_FER_TO",
      "Dati generali: Energia termica per acqua calda sanitaria da fonti rinnovabili per la provincia di Torino",
      kAttestati}},
    {Procedure::Piemonte,
     {"DATA_TITOLO", "Data della richiesta del titolo abilitativo a costruire/ristrutturare", kAttestati}},
    {Procedure::Piemonte,
     {"FONTI_ENERGETICHE_UTILIZZATE_RISC", "Impianti, Riscaldamento: Fonte energetica utilizzata", kAttestati}},
    {Procedure::Piemonte,
     {"FONTI_ENERGETICHE_UTILIZZATE_ACS", "Impianti, Acqua calda sanitaria: Fonte energetica utilizzata", kAttestati}},
    // The heating generator's page, for the national report.
    {Procedure::NonEmilia,
     {"VALORE_NOM_POT", "Generatore: Potenza termica utile nominale Pn [kW]", "Generazione > Riscaldamento"}},
    {Procedure::NonEmilia, {"COMBUSTIBILE", "Generatore: Combustibile", "Generazione > Riscaldamento"}},
    {Procedure::NonEmilia, {"FLUIDO_TERMOVETTORE", "Generatore: Fluido termovettore", "Generazione > Riscaldamento"}},
    {Procedure::NonEmilia,
     {"ETA_PN_100", "Generatore: Rendimento termico utile al 100% Pn [%]", "Generazione > Riscaldamento"}},
    {Procedure::NonEmilia,
     {"ETA_PN_30", "Generatore: Rendimento termico utile al 30% Pn [%]", "Generazione > Riscaldamento"}},
    // The project's general page and its site.
    {Procedure::Tutte, {"METODOLOGIE_CALCOLO_ADOTTATE", "Metodologia di calcolo", kGenerale}},
    {Procedure::Tutte, {"COMUNE", "Comune", kClima}},
    {Procedure::Tutte, {"PROVINCIA", "Provincia", kClima}},
    {Procedure::Tutte, {"GRADI_GIORNO", "Gradi giorno", kClima}},
    // The certifier and the technician of the project.
    {Procedure::Tutte, {"SOGGETTO_CERTIFICATORE", "Soggetto certificatore: Nome e Cognome/Denominazione", kProfessionisti}},
    {Procedure::Tutte, {"INDIRIZZO_SOGGETTO_CERTIFICATORE", "Soggetto certificatore: Indirizzo", kProfessionisti}},
    {Procedure::Tutte, {"TELEFONO_MAIL_SOGGETTO_CERTIFICATORE", "Soggetto certificatore: Telefono/e-mail", kProfessionisti}},
    {Procedure::Tutte, {"TITOLO_SOGGETTO_CERTIFICATORE", "Soggetto certificatore: Titolo", kProfessionisti}},
    {Procedure::Tutte,
     {"ORDINE_ISCRIZIONE_SOGGETTO_CERTIFICATORE", "Soggetto certificatore: Ordine/Iscrizione", kProfessionisti}},
    {Procedure::Tutte,
     {"DICHIARAZIONE_INDIPENDENZA", "Soggetto certificatore: Dichiarazione di indipendenza", kProfessionisti}},
    {Procedure::Tutte,
     {"INFORMAZIONI_AGGIUNTIVE", "Soggetto certificatore: Informazioni aggiuntive", kProfessionisti}},
    {Procedure::Tutte, {"TECNICO_ABILITATO", "Tecnico abilitato: Nome e Cognome/Denominazione", kProfessionisti}},
    {Procedure::Tutte, {"INDIRIZZO_TECNICO_ABILITATO", "Tecnico abilitato: Indirizzo", kProfessionisti}},
    {Procedure::Tutte, {"TELEFONO_MAIL_TECNICO_ABILITATO", "Tecnico abilitato: Telefono/e-mail", kProfessionisti}},
    {Procedure::Tutte, {"TITOLO_TECNICO_ABILITATO", "Tecnico abilitato: Titolo", kProfessionisti}},
    {Procedure::Tutte, {"ORDINE_ISCRIZIONE_TECNICO_ABILITATO", "Tecnico abilitato: Ordine/Iscrizione", kProfessionisti}},
    {Procedure::Tutte, {"RUOLO_TECNICO_ABILITATO", "Tecnico abilitato: Ruolo rispetto all'edificio", kProfessionisti}},
    // The national certificates: what no page of theirs holds.
    {Procedure::Nazionale, {"TIPOLOGIA_EDIFICIO", "Tipologia dell'edificio", kNelDocumento}},
    {Procedure::Nazionale, {"TIPOLOGIA_IMPIANTO", "Tipologia dell'impianto", kNelDocumento}},
    {Procedure::Nazionale, {"TEMP_INV_AQE", "Condizioni di esercizio: Temperatura interna invernale", kZonaGenerale}},
    {Procedure::Nazionale, {"TEMP_EST_AQE", "Condizioni di esercizio: Temperatura interna estiva", kZonaGenerale}},
    {Procedure::Nazionale, {"UM_REL_AQE", "Condizioni di esercizio: Umidità relativa interna", kNelDocumento}},
    {Procedure::Nazionale,
     {"COMBUSTIBILE_AQE", "Generatore: Combustibile", "Generazione > Riscaldamento"}},
    {Procedure::Nazionale, {"RIC_ARIA_ZONE_AQE", "Ricambio d'aria [h⁻¹]", kVentilazione}},
    {Procedure::Nazionale,
     {"PORT_ARIA_RIC_MECC_AQE", "Ricambio d'aria e volume degli ambienti a ventilazione meccanica", kVentilazione}},
    {Procedure::Nazionale, {"PORT_ARIA_RECUP_AQE", "Recuperatore di calore", kVentilazione}},
    {Procedure::Nazionale, {"ETA_RECUP_AQE", "Rendimento recuperatore di calore", kVentilazione}},
    {Procedure::Nazionale, {"DATA_AQE", "Condizioni di esercizio: Data", kNelDocumento}},
    // The Piemonte certificate: what its page does not hold.
    {Procedure::Piemonte, {"CODICE_CERTIFICATO", "Codice identificativo", kNelDocumento}},
    {Procedure::Piemonte, {"VALIDITA_CERTIFICATO", "Valido fino al", kNelDocumento}},
    {Procedure::Piemonte, {"PROPRIETA", "Proprietà", kNelDocumento}},
    {Procedure::Piemonte, {"ETTARI_BOSCO", "Bosco equivalente: ettari", kNelDocumento}},
    {Procedure::Piemonte, {"PROGETTISTA_ARCH_PIEM", "Progettista architettonico", kNelDocumento}},
    {Procedure::Piemonte, {"DIRETTORE_LAVORI_PIEM", "Direttore dei lavori", kNelDocumento}},
    {Procedure::Piemonte, {"COSTRUTTORE_PIEM", "Costruttore", kNelDocumento}},
    // The national Law 10/91 report: the design values of its page, what
    // the zones' pages hold, and what the consultant writes in the document.
    {Procedure::NonEmilia, {"TEMPERATURA_MIN_INV", "Temperatura minima di progetto", kRelazione}},
    {Procedure::NonEmilia, {"TEMPERATURA_MAX_EST", "3. Temperatura esterna massima estiva", kNelDocumento}},
    {Procedure::NonEmilia, {"UMIDITA_REL", "3. Umidità relativa esterna", kNelDocumento}},
    {Procedure::NonEmilia, {"TEMPERATURA_INT_INV", "Temperatura interna: Riscaldamento", kZonaGenerale}},
    {Procedure::NonEmilia, {"UM_INT_INV", "Valore di progetto dell'umidità relativa interna", kRelazione}},
    {Procedure::NonEmilia, {"TEMPERATURA_INT_EST", "Temperatura interna: Raffrescamento", kZonaGenerale}},
    {Procedure::NonEmilia, {"UM_INT_EST", "4. Umidità relativa interna estiva", kNelDocumento}},
    {Procedure::NonEmilia, {"RIC_ARIA_ZONE", "Ricambio d'aria [h⁻¹]", kVentilazione}},
    {Procedure::NonEmilia,
     {"PORT_ARIA_RIC_MECC", "Ricambio d'aria e volume degli ambienti a ventilazione meccanica", kVentilazione}},
    {Procedure::NonEmilia, {"PORT_ARIA_RECUP", "Recuperatore di calore", kVentilazione}},
    {Procedure::NonEmilia, {"ETA_RECUP", "Rendimento recuperatore di calore", kVentilazione}},
    {Procedure::NonEmilia, {"DESCR_IMP", "5.1 Descrizione dell'impianto", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMI_GENERAZIONE", "Generatore: Descrizione", kGeneratore}},
    {Procedure::NonEmilia, {"SISTEMI_TERMOREG", "Regolazione: Tipo di regolazione", kEmissione}},
    {Procedure::NonEmilia,
     {"SISTEMI_CONTABILIZZAZIONE", "5.1 Sistemi di contabilizzazione dell'energia termica", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMI_DISTRIBUZIONE", "Tubazioni: Descrizione", kTubazioni}},
    {Procedure::NonEmilia, {"SISTEMI_VENTILAZIONE", "5.1 Sistemi di ventilazione forzata", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMI_ACCUMULO", "5.1 Sistemi di accumulo termico", kNelDocumento}},
    {Procedure::NonEmilia,
     {"CK_IMP_COMBINATO", "5.1 Produzione di acqua calda sanitaria: Impianto combinato", kNelDocumento}},
    {Procedure::NonEmilia,
     {"CK_IMP_SOLO_ACS", "5.1 Produzione di acqua calda sanitaria: Impianto dedicato", kNelDocumento}},
    {Procedure::NonEmilia, {"DESCR_IMP_ACS", "5.1 Produzione di acqua calda sanitaria: Descrizione", kNelDocumento}},
    {Procedure::NonEmilia, {"DUREZZA_ACQUA", "5.1 Durezza dell'acqua di alimentazione", kNelDocumento}},
    {Procedure::NonEmilia, {"ETA_PN_100_COND", "5.2 Rendimento al 100% di Pn: a condensazione", kNelDocumento}},
    {Procedure::NonEmilia, {"TEMP_MANDATA_100", "5.2 Rendimento al 100% di Pn: T mandata", kNelDocumento}},
    {Procedure::NonEmilia, {"TEMP_RITORNO_100", "5.2 Rendimento al 100% di Pn: T ritorno", kNelDocumento}},
    {Procedure::NonEmilia, {"VAL_PROG_ETA_100", "5.2 Rendimento al 100% di Pn: di progetto", kNelDocumento}},
    {Procedure::NonEmilia, {"VAL_MIN_ETA_100", "5.2 Rendimento al 100% di Pn: minimo di legge", kNelDocumento}},
    {Procedure::NonEmilia, {"ETA_PN_30_COND", "5.2 Rendimento al 30% di Pn: a condensazione", kNelDocumento}},
    {Procedure::NonEmilia, {"TEMP_MANDATA_30", "5.2 Rendimento al 30% di Pn: T mandata", kNelDocumento}},
    {Procedure::NonEmilia, {"TEMP_RITORNO_30", "5.2 Rendimento al 30% di Pn: T ritorno", kNelDocumento}},
    {Procedure::NonEmilia, {"VAL_PROG_ETA_30", "5.2 Rendimento al 30% di Pn: di progetto", kNelDocumento}},
    {Procedure::NonEmilia, {"VAL_MIN_ETA_30", "5.2 Rendimento al 30% di Pn: minimo di legge", kNelDocumento}},
    {Procedure::NonEmilia, {"CLASSE_BIO", "5.2 Generatori a biomassa: Classe", kNelDocumento}},
    {Procedure::NonEmilia, {"POLVERI", "5.2 Generatori a biomassa: Polveri", kNelDocumento}},
    {Procedure::NonEmilia, {"CARBONIO", "5.2 Generatori a biomassa: Carbonio organico", kNelDocumento}},
    {Procedure::NonEmilia, {"MONOSSIDO", "5.2 Generatori a biomassa: Monossido di carbonio", kNelDocumento}},
    {Procedure::NonEmilia, {"AZOTO", "5.2 Generatori a biomassa: Ossidi di azoto", kNelDocumento}},
    {Procedure::NonEmilia, {"ZOLFO", "5.2 Generatori a biomassa: Ossidi di zolfo", kNelDocumento}},
    {Procedure::NonEmilia, {"COP_POMPA_CALORE", "Pompa di calore: COP", "Generazione"}},
    {Procedure::NonEmilia, {"COP_LIMITE_POMPA_CALORE", "5.2 Pompe di calore: COP minimo", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMA_TELEGESTIONE", "5.3 Sistema di telegestione", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMA_TERMOREG_CT", "5.3 Regolazione climatica in centrale termica", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMA_TERMOREG_ZONE", "5.3 Regolazione di zona", kNelDocumento}},
    {Procedure::NonEmilia, {"DISPOSITIVI_REG", "5.3 Dispositivi di regolazione dei singoli ambienti", kNelDocumento}},
    {Procedure::NonEmilia, {"BACS", "5.3 Sistema di automazione (BACS)", kNelDocumento}},
    {Procedure::NonEmilia, {"DISPOSITIVI_CONT", "5.3 Dispositivi per la contabilizzazione del calore", kNelDocumento}},
    {Procedure::NonEmilia, {"T_ER_NUM_APP", "5.4 Terminali: Numero di apparecchi", kNelDocumento}},
    {Procedure::NonEmilia, {"T_ER_TIPO", "Emissione: Terminali", kEmissione}},
    {Procedure::NonEmilia,
     {"T_ER_PN_TER", "Potenza termica complessiva dei terminali di emissione [kW]", kEmissione}},
    {Procedure::NonEmilia, {"T_ER_PN_ELE", "5.4 Terminali: Potenza elettrica nominale", kNelDocumento}},
    {Procedure::NonEmilia,
     {"CONDOTTI_EVACU", "5.4 Condotti di evacuazione dei prodotti della combustione", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMI_TRATTAMENTO", "5.4 Sistemi di trattamento dell'acqua", kNelDocumento}},
    {Procedure::NonEmilia, {"SPECIFICHE_ISO_DISTR", "5.4 Isolamento della rete di distribuzione", kNelDocumento}},
    {Procedure::NonEmilia, {"SPECIFICHE_POMPA", "5.4 Pompe di circolazione", kNelDocumento}},
    {Procedure::NonEmilia, {"FER_ACS", "5.6 Fonte rinnovabile per acqua calda sanitaria", kNelDocumento}},
    {Procedure::NonEmilia, {"FABB_ACS", "5.6 Fabbisogno annuo per acqua calda sanitaria", kNelDocumento}},
    {Procedure::NonEmilia,
     {"FABB_ELE_PER_ACS", "5.6 Fabbisogno di energia per acqua calda sanitaria", kNelDocumento}},
    {Procedure::NonEmilia, {"PERC_COP_ACS", "5.6 Copertura da fonti rinnovabili", kNelDocumento}},
    {Procedure::NonEmilia, {"FER_ELE", "5.6 Fonte rinnovabile per energia elettrica", kNelDocumento}},
    {Procedure::NonEmilia, {"FABB_ELE", "5.6 Fabbisogno annuo di energia elettrica", kNelDocumento}},
    {Procedure::NonEmilia,
     {"FABB_ELE_DA_FER", "5.6 Fabbisogno di energia elettrica da fonti rinnovabili", kNelDocumento}},
    {Procedure::NonEmilia, {"ENERGIA_ELE_DA_FER", "5.6 Energia elettrica da fonti rinnovabili", kNelDocumento}},
    {Procedure::NonEmilia, {"POT_ELE_DA_FER", "5.6 Potenza elettrica da fonti rinnovabili", kNelDocumento}},
    {Procedure::NonEmilia, {"PERC_COP_ELE", "5.6 Copertura elettrica da fonti rinnovabili", kNelDocumento}},
    {Procedure::NonEmilia, {"POT_TERM_INSTALL", "5.6 Potenza termica installata", kNelDocumento}},
    {Procedure::NonEmilia, {"POT_ELE_INSTALL", "5.6 Potenza elettrica installata", kNelDocumento}},
    {Procedure::NonEmilia, {"ALTRI_SISTEMI", "5.6 Altri sistemi", kNelDocumento}},
    {Procedure::NonEmilia, {"ELENCO_PTERMICI", "6.2 Ponti termici", kNelDocumento}},
    {Procedure::NonEmilia, {"DESCR_SERRAMENTI", "6.2 Serramenti", kNelDocumento}},
    {Procedure::NonEmilia, {"SISTEMI_COMPENSATIVI", "7. Sistemi compensativi", kNelDocumento}},
    {Procedure::NonEmilia, {"ELEMENTI_SPECIFICI", "7. Elementi specifici", kNelDocumento}},
    {Procedure::NonEmilia, {"VALUTAZIONI_SPECIFICHE", "7. Valutazioni specifiche", kNelDocumento}},
    {Procedure::NonEmilia, {"N_PIANTE", "8. Piante di ciascun piano", kNelDocumento}},
    {Procedure::NonEmilia, {"N_PROSPETTI", "8. Prospetti e sezioni", kNelDocumento}},
    {Procedure::NonEmilia, {"N_ELAB_OMBREGG", "8. Elaborati sugli ombreggiamenti", kNelDocumento}},
    {Procedure::NonEmilia, {"N_ELAB_APPORTI", "8. Elaborati sugli apporti solari passivi", kNelDocumento}},
    {Procedure::NonEmilia, {"N_SCHEMI", "8. Schemi funzionali degli impianti", kNelDocumento}},
    {Procedure::NonEmilia, {"N_TABELLE_OPACHI", "8. Tabelle dei componenti opachi", kNelDocumento}},
    {Procedure::NonEmilia, {"N_TABELLE_FIN", "8. Tabelle dei serramenti", kNelDocumento}},
    {Procedure::NonEmilia, {"N_ELAB_VENTIL", "8. Elaborati sulla ventilazione", kNelDocumento}},
    {Procedure::NonEmilia, {"ALTRO", "8. Altro", kNelDocumento}},
    // The Law 10/91 report.
    {Procedure::Tutte, {"REALIZZAZIONE", "Progetto per la realizzazione di", kRelazione}},
    {Procedure::Tutte, {"SITO_IN", "Sito in", kRelazione}},
    {Procedure::Tutte, {"CONCESSIONE_N", "Permesso di costruire", kRelazione}},
    {Procedure::Tutte, {"CONCESSIONE_DEL", "Del (gg/mm/aaaa)", kRelazione}},
    {Procedure::Tutte, {"DESTINAZIONE_USO_PREVALENTE", "Classificazione dell'edificio in base alla categoria", kRelazione}},
    {Procedure::Tutte, {"UNITA_ABITATIVE", "Numero delle unità abitative", kRelazione}},
    {Procedure::Tutte, {"COMMITTENTE", "Committente", kRelazione}},
    {Procedure::Tutte,
     {"PROGETTISTA_IMPIANTI_TERMICI", "Progettista degli impianti termici e dell'isolamento termico dell'edificio",
      kRelazione}},
    {Procedure::Tutte,
     {"DIRETTORE_IMPIANTI_TERMICI", "Direttore degli impianti termici e dell'isolamento termico dell'edificio",
      kRelazione}},
    {Procedure::NonEmilia, {"TEMPERATURA_MINIMA_PROGETTO", "Temperatura minima di progetto", kRelazione}},
    {Procedure::NonEmilia, {"TEMPERATURA_PROGETTO", "Valore di progetto della temperatura interna", kRelazione}},
    {Procedure::NonEmilia, {"UMIDITA_PROGETTO", "Valore di progetto dell'umidità relativa interna", kRelazione}},
    {Procedure::Emilia, {"TEMPERATURA_MIN_INV", "Parametri climatici: Temperatura minima invernale", kRelazione}},
    {Procedure::Emilia, {"TEMPERATURA_MAX_EST", "Parametri climatici: Temperatura massima estiva", kRelazione}},
    {Procedure::Emilia, {"UMIDITA_REL", "Parametri climatici: Umidità relativa", kRelazione}},
    {Procedure::Emilia, {"TEMPERATURA_INT_INV", "Dati tecnici: Temperatura interna invernale", kRelazione}},
    {Procedure::Emilia, {"UM_INT_INV", "Dati tecnici: Umidità interna invernale", kRelazione}},
    {Procedure::Emilia, {"TEMPERATURA_INT_EST", "Dati tecnici: Temperatura interna estiva", kRelazione}},
    {Procedure::Emilia, {"UM_INT_EST", "Dati tecnici: Umidità interna estiva", kRelazione}},
    {Procedure::Emilia, {"DESCR_IMP", "5.a Impianto termico: Descrizione dell'impianto", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_GENERAZIONE", "5.a Impianto termico: Sistemi di generazione", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_TERMOREG", "5.a Impianto termico: Sistemi di termoregolazione", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_CONTABILIZZAZIONE", "5.a Impianto termico: Sistemi di contabilizzazione dell'energia termica", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_DISTRIBUZIONE", "5.a Impianto termico: Sistemi di distribuzione del vettore termico", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_VENTILAZIONE", "5.a Impianto termico: Sistemi di ventilazione forzata", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_ACCUMULO", "5.a Impianto termico: Sistemi di accumulo termico", kRelazione}},
    {Procedure::Emilia, {"DESCR_IMP_ACS", "5.a Impianto termico: Dati del generatore di acqua calda sanitaria", kRelazione}},
    {Procedure::Emilia, {"DUREZZA_ACQUA", "5.a Impianto termico: Durezza dell'acqua di alimentazione", kRelazione}},
    {Procedure::Emilia, {"FLUIDO_TERMOVETTORE", "5.b Generatori: Fluido termovettore", kRelazione}},
    {Procedure::Emilia, {"VALORE_NOM_POT", "5.b Generatori: Valore nominale della potenza termica utile [kW]", kRelazione}},
    {Procedure::Emilia, {"ETA_PN_100", "5.b Generatori: Rendimento termico utile al 100% Pn", kRelazione}},
    {Procedure::Emilia, {"ETA_PN_100_COND", "5.b Generatori: Rendimento al 100% Pn a condensazione", kRelazione}},
    {Procedure::Emilia, {"TEMP_MANDATA_100", "5.b Generatori: Temperatura di mandata al 100% Pn", kRelazione}},
    {Procedure::Emilia, {"TEMP_RITORNO_100", "5.b Generatori: Temperatura di ritorno al 100% Pn", kRelazione}},
    {Procedure::Emilia, {"VAL_PROG_ETA_100", "5.b Generatori: Valore di progetto al 100% Pn", kRelazione}},
    {Procedure::Emilia, {"VAL_MIN_ETA_100", "5.b Generatori: Valore minimo prescritto al 100% Pn", kRelazione}},
    {Procedure::Emilia, {"ETA_PN_30", "5.b Generatori: Rendimento termico utile al 30% Pn", kRelazione}},
    {Procedure::Emilia, {"ETA_PN_30_COND", "5.b Generatori: Rendimento al 30% Pn a condensazione", kRelazione}},
    {Procedure::Emilia, {"TEMP_MANDATA_30", "5.b Generatori: Temperatura di mandata al 30% Pn", kRelazione}},
    {Procedure::Emilia, {"TEMP_RITORNO_30", "5.b Generatori: Temperatura di ritorno al 30% Pn", kRelazione}},
    {Procedure::Emilia, {"VAL_PROG_ETA_30", "5.b Generatori: Valore di progetto al 30% Pn", kRelazione}},
    {Procedure::Emilia, {"VAL_MIN_ETA_30", "5.b Generatori: Valore minimo al 30% Pn", kRelazione}},
    {Procedure::Emilia, {"CLASSE_BIO", "5.b Generatori a biomasse: Rendimento utile nominale minimo", kRelazione}},
    {Procedure::Emilia, {"POLVERI", "5.b Generatori a biomasse: Polveri", kRelazione}},
    {Procedure::Emilia, {"CARBONIO", "5.b Generatori a biomasse: Carbonio organico", kRelazione}},
    {Procedure::Emilia, {"MONOSSIDO", "5.b Generatori a biomasse: Monossido di carbonio", kRelazione}},
    {Procedure::Emilia, {"AZOTO", "5.b Generatori a biomasse: Ossidi di azoto", kRelazione}},
    {Procedure::Emilia, {"ZOLFO", "5.b Generatori a biomasse: Ossidi di zolfo", kRelazione}},
    {Procedure::Emilia, {"COMBUSTIBILE", "5.b Generatori: Combustibile utilizzato", kRelazione}},
    {Procedure::Emilia, {"SISTEMA_TELEGESTIONE", "5.c Regolazione: Sistema di telegestione dell'impianto termico", kRelazione}},
    {Procedure::Emilia, {"SISTEMA_TERMOREG_CT", "5.c Regolazione: Sistema di termoregolazione in centrale termica", kRelazione}},
    {Procedure::Emilia, {"SISTEMA_TERMOREG_ZONE", "5.c Regolazione: Sistema di termoregolazione delle singole zone", kRelazione}},
    {Procedure::Emilia, {"DISPOSITIVI_REG", "5.c Regolazione: Dispositivi per la regolazione automatica della temperatura ambiente", kRelazione}},
    {Procedure::Emilia, {"BACS", "5.c Regolazione: Dotazioni sistemi BACS", kRelazione}},
    {Procedure::Emilia, {"DISPOSITIVI_CONT", "5.d Dispositivi per la contabilizzazione del calore", kRelazione}},
    {Procedure::Emilia, {"T_ER_NUM_APP", "5.e Terminali di erogazione: Numero di apparecchi", kRelazione}},
    {Procedure::Emilia, {"T_ER_TIPO", "5.e Terminali di erogazione: Tipo", kRelazione}},
    {Procedure::Emilia, {"T_ER_PN_TER", "5.e Terminali di erogazione: Potenza termica nominale", kRelazione}},
    {Procedure::Emilia, {"T_ER_PN_ELE", "5.e Terminali di erogazione: Potenza elettrica nominale", kRelazione}},
    {Procedure::Emilia, {"CONDOTTI_EVACU", "5.f Condotti di evacuazione dei prodotti della combustione", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_TRATTAMENTO", "5.g Sistemi di trattamento dell'acqua", kRelazione}},
    {Procedure::Emilia, {"SPECIFICHE_ISO_DISTR", "5.h Specifiche dell'isolamento termico della rete di distribuzione", kRelazione}},
    {Procedure::Emilia, {"SPECIFICHE_POMPA", "5.i Specifiche della/e pompa/e di circolazione", kRelazione}},
    {Procedure::Emilia, {"ELENCO_PTERMICI", "6 Risultati: Attenuazione dei ponti termici", kRelazione}},
    {Procedure::Emilia, {"DESCR_SERRAMENTI", "6 Risultati: Descrizione dei serramenti", kRelazione}},
    {Procedure::Emilia, {"RIC_ARIA_ZONE", "6 Ventilazione: Numeri di ricambi d'aria", kRelazione}},
    {Procedure::Emilia, {"PORT_ARIA_RIC_MECC", "6 Ventilazione: Portata d'aria di ricambio (G)", kRelazione}},
    {Procedure::Emilia, {"PORT_ARIA_RECUP", "6 Ventilazione: Portata dell'aria circolante attraverso il recuperatore", kRelazione}},
    {Procedure::Emilia, {"ETA_RECUP", "6 Ventilazione: Rendimento termico del recuperatore", kRelazione}},
    {Procedure::Emilia, {"FABB_ELE_DA_FER", "6 Indici: Fabbisogno di energia elettrica da produzione locale (fonti rinnovabili)", kRelazione}},
    {Procedure::Emilia, {"FABB_ELE_PER_ACS", "6 Indici: Fabbisogno di energia elettrica da produzione locale", kRelazione}},
    {Procedure::Emilia, {"FER_ACS", "6 Impianti FER, ACS: Descrizione", kRelazione}},
    {Procedure::Emilia, {"ENERGIA_PER_ACS_DA_FER", "6 Impianti FER, ACS: Energia termica utile prodotta mediante FER", kRelazione}},
    {Procedure::Emilia, {"FABB_ACS", "6 Impianti FER, ACS: Fabbisogno di energia primaria annuo", kRelazione}},
    {Procedure::Emilia, {"PERC_COP_ACS", "6 Impianti FER, ACS: Percentuale di copertura", kRelazione}},
    {Procedure::Emilia, {"FER_ELE", "6 Impianti FER, elettrici: Descrizione", kRelazione}},
    {Procedure::Emilia, {"POT_ELE_DA_FER", "6 Impianti FER, elettrici: Potenza elettrica da FER installata", kRelazione}},
    {Procedure::Emilia, {"ENERGIA_ELE_DA_FER", "6 Impianti FER, elettrici: Energia elettrica prodotta", kRelazione}},
    {Procedure::Emilia, {"FABB_ELE", "6 Impianti FER, elettrici: Fabbisogno di energia elettrica dell'edificio", kRelazione}},
    {Procedure::Emilia, {"PERC_COP_ELE", "6 Impianti FER, elettrici: Percentuale di copertura", kRelazione}},
    {Procedure::Emilia, {"ALTRI_SISTEMI", "6 Altri sistemi: Descrizione", kRelazione}},
    {Procedure::Emilia, {"POT_TERM_INSTALL", "6 Altri sistemi: Potenza termica installata", kRelazione}},
    {Procedure::Emilia, {"POT_ELE_INSTALL", "6 Altri sistemi: Potenza elettrica installata", kRelazione}},
    {Procedure::Emilia, {"SISTEMI_COMPENSATIVI", "6 Sistemi compensativi", kRelazione}},
    {Procedure::Emilia, {"ELEMENTI_SPECIFICI", "7 Elementi specifici che motivano eventuali deroghe", kRelazione}},
    {Procedure::Emilia, {"VALUTAZIONI_SPECIFICHE", "8 Valutazioni specifiche per l'utilizzo delle fonti rinnovabili", kRelazione}},
    {Procedure::Emilia, {"N_PIANTE", "9 Documentazione allegata: Piante", kRelazione}},
    {Procedure::Emilia, {"N_PROSPETTI", "9 Documentazione allegata: Prospetti e sezioni", kRelazione}},
    {Procedure::Emilia, {"N_ELAB_OMBREGG", "9 Documentazione allegata: Elaborati sugli ombreggiamenti", kRelazione}},
    {Procedure::Emilia, {"N_ELAB_APPORTI", "9 Documentazione allegata: Elaborati sugli apporti solari", kRelazione}},
    {Procedure::Emilia, {"N_SCHEMI", "9 Documentazione allegata: Schemi funzionali", kRelazione}},
    {Procedure::Emilia, {"N_TABELLE_OPACHI", "9 Documentazione allegata: Tabelle dei componenti opachi", kRelazione}},
    {Procedure::Emilia, {"N_TABELLE_FIN", "9 Documentazione allegata: Tabelle dei serramenti", kRelazione}},
    {Procedure::Emilia, {"N_ELAB_VENTIL", "9 Documentazione allegata: Elaborati sulla ventilazione", kRelazione}},
    {Procedure::Emilia, {"ALTRO", "9 Documentazione allegata: Altro", kRelazione}},
};

// Decides whether a row holds for the procedure in use. The procedure arrives as text and is first
// reduced to two flags that cannot both be true; each row condition is then a test on those flags.
// There is no flag for the national case, which is whatever remains. For "4" the conditions Tutte,
// Piemonte and NonEmilia hold, for "3" Tutte, Emilia and NonPiemonte, and for any other text
// Tutte, Nazionale, NonPiemonte and NonEmilia.
bool Vale(Procedure p, const QString& procedura)
{
    // The comparison is exact: "03" or "3 " would not count as Emilia and would fall to the
    // national rows, with no warning that the value was not recognised.
    const bool emilia = procedura == QLatin1String("3");
    const bool piemonte = procedura == QLatin1String("4");
    // Every value of the enum has its own case and there is no default, so a compiler that checks
    // switches over enums can point here when a new value is added.
    switch (p) {
    case Procedure::Tutte: return true;
    // National is the absence of the other two, not a value of its own. A further regional
    // procedure would count as national, here and in both "Non" conditions, until it had its own
    // flag and was excluded on this line.
    case Procedure::Nazionale: return !emilia && !piemonte;
    case Procedure::Emilia: return emilia;
    case Procedure::Piemonte: return piemonte;
    // Covers the national procedure as well as Emilia. Paired with a Piemonte row for the same
    // code it leaves no procedure out and none counted twice, as with RIFERIMENTI_CATASTALI.
    case Procedure::NonPiemonte: return !piemonte;
    // Covers the national procedure as well as Piemonte, and pairs with Emilia in the same way.
    // Most of the report's codes are split like this, since Emilia has input fields for many
    // values that the others write in the document.
    case Procedure::NonEmilia: return !emilia;
    }
    // Reached only with a value outside the enum, since all named ones return above. Answering
    // false leaves such a row unused, and the search goes on to the next.
    return false;
}

} // namespace

// Finds where the user can fill in a code under the given procedure. The match is case sensitive
// and nothing is converted here, so the caller passes the code in capitals as the table has it:
// "N_PIANTE" is found, "n_piante" is not. This differs from the catalogue functions below, which
// ignore case. The result points into the constant table, so it stays valid while the program runs
// and the caller must not delete it.
const CampoCompilabile* CampoCompilabileDi(const QString& codice, const QString& procedura)
{
    // The loop variable has to be a reference: the address of its inner part is returned, and with
    // a copy that address would be dead as soon as the function ends. A row with the right code
    // but the wrong procedure does not end the search, because a later row may carry the same
    // code. With VALORE_NOM_POT and "3", the NonEmilia row is passed over and the Emilia one, much
    // further down, is returned.
    for (const Riga& r : kRighe)
        if (codice == QLatin1String(r.campo.codice) && Vale(r.procedure, procedura))
            return &r.campo;
    // Either the code has no row at all or none of its rows holds for this procedure; the caller
    // cannot tell the two apart. PIANO under "3" ends here, because its only row is for Piemonte.
    // A null put in the list for MessaggioCampiVuoti is skipped there.
    return nullptr;
}

// Gathers the field codes of the catalogue, with true for the obsolete ones. The nodes may be
// grouped at any depth: the walk goes down through every element that is not a "Campo". Only what
// lies below the given node is examined, so a "Campo" passed as the starting node is not itself
// recorded. Keys are stored in capitals, which makes the later lookup independent of how the
// catalogue or the document writes a code.
QHash<QString, bool> CodiciDelCatalogo(const XmlNode& catalogo)
{
    // A code that appears twice keeps one entry, and the flag of the last one met in document
    // order wins: a current field followed by an obsolete one with the same id ends up as
    // obsolete.
    QHash<QString, bool> codici;
    // A lambda has no name to call itself by, so it receives itself as the first argument and
    // passes itself on at each level. The return type is written out because the body calls the
    // lambda before its type could be deduced; without it the code does not compile. The map is
    // captured by reference, so all levels of the walk fill the same one.
    const auto visita = [&](const auto& self, const XmlNode& n) -> void {
        // Siblings are handled in this loop and only nesting goes into recursion, so the depth of
        // calls follows the depth of the catalogue and not the number of its fields.
        for (XmlNode c = n.FirstChild(); c; c = c.NextSibling()) {
            // A "Campo" ends the descent: its children describe the field, and another "Campo"
            // placed inside it would not be collected. Only the text "True", in any mix of
            // capitals, marks the field as obsolete, so "true" counts and "1" does not.
            if (c.TagEquals(QStringLiteral("Campo")))
                codici.insert(c.GetAttrValue(QStringLiteral("id")).toUpper(),
                              c.GetChildContent(QStringLiteral("Obsoleto")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
            else
                self(self, c);
        }
    };
    // Without a catalogue the map stays empty, which RigaCodiceFuoriCatalogo takes as a reason to
    // report nothing.
    if (catalogo)
        visita(visita, catalogo);
    // Whoever looks a code up in this map has to put it in capitals first, as
    // RigaCodiceFuoriCatalogo does; the document's own spelling could miss an entry that is there.
    return codici;
}

// Describes a code that the catalogue does not have or marks as obsolete, in a form that can stand
// beside the field entries of the message. An empty result means there is nothing to say about the
// code. The text quotes the code as it was passed, not in the capitals used for the search, so the
// user can find it in the document as written there.
QString RigaCodiceFuoriCatalogo(const QString& codice, const QHash<QString, bool>& catalogo)
{
    // An empty map means that no catalogue could be consulted, not that every code is unknown.
    // Without this exit, a catalogue that gave no fields would make each code of the document come
    // out as absent.
    if (catalogo.isEmpty())
        return {};
    // One search answers both questions, whether the code exists and whether it is obsolete.
    // Reading the flag with value() alone would give false for a code that is absent as well as
    // for one that is current, and the first case would be lost.
    const auto c = catalogo.constFind(codice.toUpper());
    // This test has to come before the flag is read, because the end iterator points to no entry.
    // With a map holding only "COMUNE", the code "comune" goes past this line, while "Comuni"
    // gives the text "Comuni" in quotes followed by the remark that it is absent from the
    // catalogue.
    if (c == catalogo.cend())
        return QStringLiteral("\"%1\" (codice assente dal catalogo dei campi)").arg(codice);
    // The value of the entry is the obsolete flag set by CodiciDelCatalogo. Such a code does
    // exist, so it gets a wording of its own and is not confused with a mistyped one.
    if (*c)
        return QStringLiteral("\"%1\" (codice obsoleto del catalogo dei campi)").arg(codice);
    // The code is current. The caller should drop this empty text and not add it to the list for
    // MessaggioCampiVuoti, which takes its lines as they come.
    return {};
}

// Builds the single sentence for one document from two lists: fields that have a place to be
// filled in, and ready-made lines about codes outside the catalogue. The order of both lists is
// kept, with the fields first. Nothing is looked up here, so the caller has already chosen the
// rows for the right procedure and prepared the second list with RigaCodiceFuoriCatalogo.
QString MessaggioCampiVuoti(const QString& documento, const QList<const CampoCompilabile*>& vuoti,
                            const QStringList& fuoriCatalogo)
{
    // Holds finished texts, not codes, so that repetitions are judged by what the user would read.
    QStringList righe;
    // The pointers are only read, never kept or freed, so the rows they point to need to live just
    // for the length of this call.
    for (const CampoCompilabile* c : vuoti) {
        // Lets a caller add the result of CampoCompilabileDi without checking it. A code with no
        // row for the procedure therefore leaves no trace in the message, unless it also comes in
        // through the second list.
        if (!c)
            continue;
        // Two codes filled from one field (a figure printed in two places)
        // name it once.
        const QString riga = QStringLiteral("\"%1\" (%2)").arg(QString::fromUtf8(c->campo), QString::fromUtf8(c->pagina));
        // The whole text is compared, label and page together, so equal labels on two different
        // pages remain two entries. In the NonEmilia report TEMPERATURA_MIN_INV and
        // TEMPERATURA_MINIMA_PROGETTO both give "Temperatura minima di progetto" on the "Elaborati
        // > Dati generali" page, and only the first is added. A list is enough, in place of a set,
        // because the order of the entries has to be kept.
        if (!righe.contains(riga))
            righe << riga;
    }
    // The same check on repetitions applies here, against the field entries as well as the earlier
    // lines. A code used in several places of the document, and passed once for each, is reported
    // once. Two spellings of it that differ only in capitals stay apart, because the lines quote
    // the code as written.
    for (const QString& riga : fuoriCatalogo)
        if (!righe.contains(riga))
            righe << riga;
    // Reached with nothing to say, when both lists are empty or the first holds only nulls. The
    // empty result tells the caller that there is no message to show, so it should test for it
    // before displaying anything.
    if (righe.isEmpty())
        return {};
    // Both values go in with a single call, which replaces the two markers in one pass: a document
    // name that itself contains "%2" is printed as it is, whereas two calls in a row would put the
    // list inside the name. With the document "Relazione" and the empty fields COMUNE and
    // PROVINCIA, the list reads "Comune" (Progetto > Dati Climatici); "Provincia" (Progetto > Dati
    // Climatici), closed by a full stop.
    return QStringLiteral("Documento \"%1\": campi non compilati, stampati vuoti: %2.").arg(documento, righe.join(QStringLiteral("; ")));
}

} // namespace brx::report
