#include "reports/campi_compilabili.h"

#include <iterator>

namespace brx::report {

namespace {

// Which procedures a row holds for.
enum class Procedure { Tutte, Nazionale, Emilia, Piemonte, NonPiemonte, NonEmilia };

struct Riga
{
    Procedure procedure;
    CampoCompilabile campo;
};

constexpr const char* kAttestati = "Elaborati > Attestati";
constexpr const char* kRelazione = "Elaborati > Dati generali";
constexpr const char* kCertificatore = "Opzioni > Soggetto certificatore";
constexpr const char* kTecnico = "Opzioni > Tecnico abilitato";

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
     {"PN_RISC", "Impianti, Riscaldamento: Potenza utile nominale complessiva", kAttestati}},
    {Procedure::Piemonte,
     {"ANNO_INST_ACS", "Impianti, Acqua calda sanitaria: Anno installazione generatore", kAttestati}},
    {Procedure::Piemonte,
     {"PN_ACS", "Impianti, Acqua calda sanitaria: Potenza utile nominale complessiva", kAttestati}},
    {Procedure::Piemonte,
     {"ACS_FER", "Dati generali: Energia termica per acqua calda sanitaria da fonti rinnovabili", kAttestati}},
    // The certifier and the technician.
    {Procedure::Tutte, {"SOGGETTO_CERTIFICATORE", "Nome", kCertificatore}},
    {Procedure::Tutte, {"INDIRIZZO_SOGGETTO_CERTIFICATORE", "Indirizzo", kCertificatore}},
    {Procedure::Tutte, {"TECNICO_ABILITATO", "Nome", kTecnico}},
    {Procedure::Tutte, {"INDIRIZZO_TECNICO_ABILITATO", "Indirizzo", kTecnico}},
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
};

bool Vale(Procedure p, const QString& procedura)
{
    const bool emilia = procedura == QLatin1String("3");
    const bool piemonte = procedura == QLatin1String("4");
    switch (p) {
    case Procedure::Tutte: return true;
    case Procedure::Nazionale: return !emilia && !piemonte;
    case Procedure::Emilia: return emilia;
    case Procedure::Piemonte: return piemonte;
    case Procedure::NonPiemonte: return !piemonte;
    case Procedure::NonEmilia: return !emilia;
    }
    return false;
}

} // namespace

const CampoCompilabile* CampoCompilabileDi(const QString& codice, const QString& procedura)
{
    for (const Riga& r : kRighe)
        if (codice == QLatin1String(r.campo.codice) && Vale(r.procedure, procedura))
            return &r.campo;
    return nullptr;
}

QString MessaggioCampiVuoti(const QString& documento, const QList<const CampoCompilabile*>& vuoti)
{
    QStringList righe;
    QList<const CampoCompilabile*> visti;
    for (const CampoCompilabile* c : vuoti) {
        if (!c || visti.contains(c))
            continue;
        visti << c;
        righe << QStringLiteral("\"%1\" (%2)").arg(QString::fromUtf8(c->campo), QString::fromUtf8(c->pagina));
    }
    if (righe.isEmpty())
        return {};
    return QStringLiteral("Documento \"%1\": campi non compilati, stampati vuoti: %2.").arg(documento, righe.join(QStringLiteral("; ")));
}

} // namespace brx::report
