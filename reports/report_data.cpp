#include "reports/report_data.h"

#include "app/avvio.h"
#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "certificates/campi_sicee.h"
#include "document/cifre_progetto.h"
#include "document/nota_rendimenti.h"
#include "document/sezioni/elaborati_attestati.h"
#include "reports/report_data_interni.h"
#include "xml/percorsi_xml.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace brx::report {

using namespace report_data;

namespace report_data {

XmlNode Nodo(const XmlNode& da, std::initializer_list<const char*> percorso)
{
    return mCalcolo::SeguiPercorso(da, percorso);
}

QString Testo(const XmlNode& da, std::initializer_list<const char*> percorso)
{
    const XmlNode n = Nodo(da, percorso);
    return n ? n.GetContent() : QString();
}

double Numero(const QString& testo)
{
    return mGlobalFunctions::LeggiNumero(QStringView(testo));
}

QString Fisso(double valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, QLatin1String(formato));
}

QString FissoSingolo(float valore, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(valore, QLatin1String(formato));
}

QString FissoTesto(const QString& testo, const char* formato)
{
    return testo.trimmed().isEmpty() ? QString() : Fisso(Numero(testo), formato);
}

QString FissoTestoSingolo(const QString& testo, const char* formato)
{
    return testo.trimmed().isEmpty() ? QString() : FissoSingolo(static_cast<float>(Numero(testo)), formato);
}

const QString kNonDisponibile = QStringLiteral("non disponibile");
const QString kNonCalcolato = QStringLiteral("non calcolato");

QString SommaLimiti(const QString& somma, std::initializer_list<QString> termini, const char* formato, bool calcolato)
{
    for (const QString& t : termini)
        if (t.trimmed().isEmpty())
            return calcolato ? kNonDisponibile : QString();
    return OppureNonDisponibile(FissoTesto(somma, formato), calcolato);
}

QString OppureLimite(const QString& valore, const XmlNode& risultati, mNotaRendimenti::Limite limite, const QString& soggetto)
{
    if (!valore.trimmed().isEmpty())
        return valore;
    return mNotaRendimenti::LimiteNonDisponibile(risultati, limite, soggetto);
}

QString SommaLimiti(const QString& somma, std::initializer_list<QString> termini, const char* formato,
                    const XmlNode& risultati, mNotaRendimenti::Limite limite, const QString& soggetto)
{
    for (const QString& t : termini)
        if (t.trimmed().isEmpty())
            return OppureLimite(QString(), risultati, limite, soggetto);
    return OppureLimite(FissoTesto(somma, formato), risultati, limite, soggetto);
}

bool FabbisognoAcsMancante(const XmlNode& risultati, const QString& soggetto)
{
    const XmlNode zone = Nodo(risultati, {"Acqua_Calda_Sanitaria", "Zone"});
    const bool edificio = soggetto.isEmpty() || soggetto == QLatin1String("Edificio");
    for (XmlNode z = zone ? zone.FirstChild() : XmlNode(); z; z = z.NextSibling())
        if ((edificio || z.GetAttrValue(QStringLiteral("id")) == soggetto) && z.HasChildWithTag(QStringLiteral("Avviso")))
            return true;
    return false;
}

QString OppureNonDisponibile(const QString& valore, bool calcolato)
{
    if (!valore.trimmed().isEmpty())
        return valore;
    return calcolato ? kNonDisponibile : QString();
}

QString Generale(double valore)
{
    return mGlobal::TestoNumeroLocale(valore);
}

QString GeneraleSingolo(float valore)
{
    return mGlobal::TestoNumeroLocale(valore);
}

QString Booleano(bool si)
{
    return si ? QStringLiteral("True") : QStringLiteral("False");
}

void Valori::Imposta(const char* codice, const QString& valore)
{
    mappa.insert(QString::fromLatin1(codice), valore);
}

QString Valori::Valore(const QString& codice) const
{
    return mappa.value(codice);
}

} // namespace report_data

namespace {

// The write sequence: every code the builder writes, in order.
const QStringList& Sequenza()
{
    static const QStringList codici = [] {
        QStringList c;
        const auto add = [&c](std::initializer_list<const char*> l) {
            for (const char* s : l)
                c << QString::fromLatin1(s);
        };
        add({"COMUNE", "PROVINCIA"});
        add({"DESTINAZIONE_USO_PREVALENTE", "PROGETTISTA_IMPIANTI_TERMICI", "DIRETTORE_IMPIANTI_TERMICI"});
        add({"GRADI_GIORNO"});
        add({"TEMPERATURA_MINIMA_PROGETTO"});
        add({"VOLUME_LORDO", "SUPERFICIE_ESTERNA", "RAPPORTO_SV", "SUPERFICIE_UTILE"});
        add({"TEMPERATURA_PROGETTO", "UMIDITA_PROGETTO"});
        add({"PROVINCIA", "NE", "NC", "ND", "NP", "NGMS", "NGMS_LIM", "NGMS_ACS", "NOTA_NGMS", "UMEPI"});
        add({"EPI"});
        add({"EPILIM"});
        add({"EPGLLIM", "EPACSLIM"});
        add({"FEN"});
        add({"REALIZZAZIONE", "SITO_IN", "CONCESSIONE_N", "CONCESSIONE_DEL", "UNITA_ABITATIVE", "COMMITTENTE",
             "CK_EDIFICIO_PUBBLICO", "CK_PIANTE", "CK_PROSPETTI", "CK_ELABORATI"});
        add({"CO2_RISC", "CO2_ACS", "ENEL_RISC", "ENEL_ACS"});
        add({"INDIRIZZO_EDIFICIO"});
        add({"CLASSIFICAZIONE_EDIFICIO", "UNITA_MISURA_GRANDEZZE_EPI", "UNITA_MISURA_KWH", "UNITA_MISURA_CO2"});
        add({"CODICE_CERTIFICATO", "VALIDITA_CERTIFICATO", "RIFERIMENTI_CATASTALI", "CK_NUOVA_COSTRUZIONE",
             "CK_PASSAGGIO_PROPRIETA", "CK_RIQUALIFICAZIONE_ENERGETICA", "PROPRIETA", "TELEFONO_PROPRIETA",
             "INDIRIZZO_PROPRIETA", "EMAIL_PROPRIETA", "CRUSCOTTO_GLOBALE", "CRUSCOTTO_RAFFRESCAMENTO",
             "CRUSCOTTO_RISCALDAMENTO", "CRUSCOTTO_ACS"});
        add({"LEGENDA_CRUSCOTTI", "GRAFICO_SCALA_ENERGETICA"});
        add({"RIFERIMENTO_EPGL", "SERVIZI_ENERGETICI_RISCALDAMENTO", "SERVIZI_ENERGETICI_RAFFRESCAMENTO",
             "SERVIZI_ENERGETICI_ACS", "CERTIFICATORE_ENTE_PUBBLICO", "CERTIFICATORE_TECNICO_ABILITATO",
             "CERTIFICATORE_ENERGY_MANAGER", "CERTIFICATORE_ORGANISMO_SOCIETA", "DATI_INGRESSO_PROGETTO_ENERGETICO",
             "DATI_INGRESSO_RILIEVO_EDIFICIO", "PROVENIENZA_E_RESPONSABILITA"});
        add({"QUALITA_PRESTAZIONALE_1", "QUALITA_PRESTAZIONALE_2", "QUALITA_PRESTAZIONALE_3",
             "QUALITA_PRESTAZIONALE_4", "QUALITA_PRESTAZIONALE_5"});
        add({"CLASSE_ENERGETICA_GLOBALE", "EMISSIONI_CO2", "METODOLOGIE_CALCOLO_ADOTTATE",
             "PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE", "TEMPO_DI_RITORNO", "EPI_LIMITE_LEGGE", "EPI_INVOL",
             "RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO", "RISCALDAMENTO_FONTI_RINNOVABILI", "EPE_INVOL",
             "RAFFRESCAMENTO_FONTI_RINNOVABILI", "EPACS", "ACS_FONTI_RINNOVABILI", "EPILL", "EPILL_LIMITE_LEGGE",
             "ILLUMINAZIONE_FONTI_RINNOVABILI", "TIPOLOGIA_EDILIZIA", "TIPOLOGIA_COSTRUTTIVA", "TIPOLOGIA_EDIFICIO",
             "TIPOLOGIA_IMPIANTO", "ANNO_COSTRUZIONE_EDIFICIO", "NUMERO_APPARTAMENTI_EDIFICIO", "ZONA_CLIMATICA",
             "DESTINAZIONE_USO", "NOTA_AQE", "NOTA_ACE"});
        add({"IMPIANTO_RISCALDAMENTO_ANNO_INSTALLAZIONE", "IMPIANTO_RISCALDAMENTO_TIPOLOGIA",
             "IMPIANTO_RISCALDAMENTO_POTENZA_NOMINALE", "IMPIANTO_RISCALDAMENTO_COMBUSTIBILE",
             "IMPIANTO_ACS_ANNO_INSTALLAZIONE", "IMPIANTO_ACS_TIPOLOGIA", "IMPIANTO_ACS_POTENZA_NOMINALE",
             "IMPIANTO_ACS_COMBUSTIBILE", "IMPIANTO_RAFFRESCAMENTO_ANNO_INSTALLAZIONE",
             "IMPIANTO_RAFFRESCAMENTO_TIPOLOGIA", "IMPIANTO_RAFFRESCAMENTO_POTENZA_NOMINALE",
             "IMPIANTO_RAFFRESCAMENTO_COMBUSTIBILE", "IMPIANTO_ILLUMINAZIONE_ANNO_INSTALLAZIONE",
             "IMPIANTO_ILLUMINAZIONE_TIPOLOGIA", "IMPIANTO_ILLUMINAZIONE_POTENZA_NOMINALE",
             "IMPIANTO_FONTI_RINN_ANNO_INSTALLAZIONE", "IMPIANTO_FONTI_RINN_TIPOLOGIA",
             "IMPIANTO_FONTI_RINN_ENERGIA_PRODOTTA"});
        add({"PROGETTISTA_ARCHITETTONICO", "INDIRIZZO_PROGETTISTA_ARCHITETTONICO",
             "TELEFONO_MAIL_PROGETTISTA_ARCHITETTONICO", "PROGETTISTA_IMPIANTI", "INDIRIZZO_PROGETTISTA_IMPIANTI",
             "TELEFONO_MAIL_PROGETTISTA_IMPIANTI", "COSTRUTTORE", "INDIRIZZO_COSTRUTTORE", "TELEFONO_MAIL_COSTRUTTORE",
             "DIRETTORE_LAVORI", "INDIRIZZO_DIRETTORE_LAVORI", "TELEFONO_MAIL_DIRETTORE_LAVORI",
             "SOGGETTO_CERTIFICATORE", "INDIRIZZO_SOGGETTO_CERTIFICATORE", "TELEFONO_MAIL_SOGGETTO_CERTIFICATORE",
             "TITOLO_SOGGETTO_CERTIFICATORE", "ORDINE_ISCRIZIONE_SOGGETTO_CERTIFICATORE",
             "DICHIARAZIONE_INDIPENDENZA", "INFORMAZIONI_AGGIUNTIVE", "TECNICO_ABILITATO",
             "INDIRIZZO_TECNICO_ABILITATO", "TELEFONO_MAIL_TECNICO_ABILITATO", "TITOLO_TECNICO_ABILITATO",
             "ORDINE_ISCRIZIONE_TECNICO_ABILITATO", "RUOLO_TECNICO_ABILITATO"});
        for (int n = 1; n <= 5; ++n) {
            c << QStringLiteral("INTERVENTO_%1_DESCRIZIONE").arg(n)
              << QStringLiteral("INTERVENTO_%1_PRESTAZIONE_ENERGETICA").arg(n)
              << QStringLiteral("INTERVENTO_%1_TEMPO_RITORNO").arg(n);
        }
        add({"DESCRIZIONE_SOPRALLUOGO_1", "DESCRIZIONE_SOPRALLUOGO_2", "DESCRIZIONE_SOPRALLUOGO_3"});
        add({"VERIFICA_LIMITI"});
        add({"QCND", "RAFF_PRESTAZIONI", "RAFF_QUALITA_PRESTAZIONALE"});
        add({"EPE_INVOL_DPR59_ART4", "EPE_INVOL_LIMITE_DPR59_ART4", "VERIFICA_EPE_DPR59_ART4"});
        add({"QHW", "QPW"});
        add({"CLASSE_ENERGETICA_ACS"});
        add({"QHND"});
        add({"QPH", "VERIFICA_EPI", "CLASSE_ENERGETICA_RISC"});
        add({"EPGL"});
        add({"RAPPORTO_TRASPARENTE_SU", "DATA_ELABORAZIONE", "STR_SUPERFICIE_VOLUME", "UNITA_MISURA_M2_M3",
             "SUPERFICIE_UTILE_VOLUME"});
        add({"IMG_QHND", "IMG_QCND", "IMG_QHW", "PIANO", "PROGETTISTA_ARCH_PIEM", "DIRETTORE_LAVORI_PIEM",
             "COSTRUTTORE_PIEM", "IMG_EMISSIONI_CO2", "ETTARI_BOSCO", "ANNO_ULTIMA_RISTRUTTURAZIONE",
             "FONTI_ENERGETICHE_UTILIZZATE_RISC", "FONTI_ENERGETICHE_UTILIZZATE_ACS"});
        add({"COP_POMPA_CALORE", "COP_LIMITE_POMPA_CALORE"});
        add({"TRASMITTANZA_MEDIA_OPACHI", "TRASMITTANZA_MEDIA_TRASPARENTI", "MOTIVAZIONI_ACE", "DATA_TITOLO",
             "RISPETTO_OBBLIGHI", "ACS_FER", "ACS_FER_TO", "ANNO_INST_RISC", "ANNO_INST_ACS", "PN_RISC", "PN_ACS"});
        add({"EPH", "EPH_LIM", "ETA_G_ACS_TO", "EPI_R", "EPI_R_TO", "EPH_TO", "EPH_LIM_TO", "QPW_TO", "EPACS_TO",
             "EPI_INVOL_TO", "QHW_TO", "EPGL_TO", "CLASSE_TO", "NGMS_LIM_PIEM", "EPGL_LIM_TO", "EMISSIONI_SERRA", "BOSCO_EQ"});
        c << CodiciComponente();
        add({"PIANO_INTERNO", "FOGLIO_PARTICELLA_SUB", "CARATTERISTICHE_INVOLUCRO_EDILIZIO", "ORIGINE_DATI_PRJ",
             "TRASMITTANZA_MEDIA_OPACHI_ER", "TRASMITTANZA_MEDIA_BASAMENTO_ER", "TRASMITTANZA_MEDIA_COPERTURE_ER",
             "TRASMITTANZA_MEDIA_INFISSI_ER", "DESCRIZIONE_IMPIANTO_FER", "TIPO_IMPIANTO_FER",
             "ENERGIA_PRODOTTA_IMPIANTO_FER", "CARATTERISTICHE_IMPIANTO_RISCALDAMENTO",
             "CARATTERISTICHE_IMPIANTO_RAFFRESCAMENTO", "CARATTERISTICHE_IMPIANTO_ACS", "SISTEMA_BACS",
             "DISPOSITIVI_USI_ENERGETICI", "TIPO_INTERVENTO", "TEMP_INV_AQE", "TEMP_EST_AQE", "UM_REL_AQE",
             "COMBUSTIBILE_AQE", "DATA_AQE", "RIC_ARIA_ZONE_AQE", "RIC_ARIA_ZONE_AQE", "PORT_ARIA_RIC_MECC_AQE",
             "PORT_ARIA_RECUP_AQE", "ETA_RECUP_AQE"});
        const QStringList relazione = CodiciRelazioneFinali();
        for (const QString& r : relazione) {
            c << r;
            if (r == QLatin1String("UMIDITA_REL"))
                c << QStringLiteral("IRRADIANZA");
        }
        add({"DATA_STAMPA"});
        return c;
    }();
    return codici;
}

} // namespace

QStringList CompilatoreReportData::CodiciScritti()
{
    return Sequenza();
}

CompilatoreReportData::CompilatoreReportData(ContestoApplicazione& contesto, const XmlNode* struttura)
    : Oggi([] { return QDate::currentDate(); }), contesto_(contesto), struttura_(struttura)
{
}

void CompilatoreReportData::CompilaReportData(const XmlNode& documento, const QString& nome)
{
    Valori v;
    const XmlNode risultati = contesto_.DocRisultati ? contesto_.DocRisultati.GetRoot() : XmlNode();
    const XmlNode ep = risultati ? risultati.GetChildWithTag(QStringLiteral("EP")) : XmlNode();
    const XmlNode progetto = contesto_.DocProgetto ? contesto_.DocProgetto.GetRoot() : XmlNode();

    // The certificate step first: the subject's EPi, floor area and volume.
    ValoriCertificato(contesto_, contesto_.DocAttestati, nome, unione_, v);

    // A merge without a subject is the building's, as the certificate step
    // reads it: never the block of a zone that has no name.
    const QString nomeSoggetto = nome.isEmpty() ? QStringLiteral("Edificio") : nome;
    const XmlNode soggetto = BloccoSoggetto(ep, nomeSoggetto);
    const XmlNode edificio = Nodo(ep, {"Edificio"});
    const XmlNode risc = Nodo(edificio, {"Riscaldamento"});
    const XmlNode raff = Nodo(edificio, {"Raffrescamento"});
    const XmlNode acs = Nodo(edificio, {"Acqua_Calda_Sanitaria"});
    const XmlNode globale = Nodo(edificio, {"Globale"});
    const XmlNode torino = Nodo(edificio, {"Localizzazione_Teorica_Torino"});

    // What the project holds of the site, the subject and the building: the
    // same figures before and after a calculation.
    // The zones' own element, whether a document of its own or the project's
    // "Zone": its root would be the whole project.
    const XmlNode zone = contesto_.DocZone ? contesto_.DocZone : Nodo(progetto, {"Zone"});
    const std::optional<float> gradiGiorno = mCifreProgetto::GradiGiorno(progetto);
    const mCifreProgetto::DimensioniSoggetto dimensioni =
        mCifreProgetto::Dimensioni(progetto, zone, risultati, nomeSoggetto);
    // The classification the pages hold, else the one the results were made
    // with (a project stored without it).
    const auto classificazione = [&](int pagina, const XmlNode& risultatiSoggetto, const char* tag) {
        return pagina != 0 ? pagina : static_cast<int>(Numero(Testo(risultatiSoggetto, {tag, "Codice"})));
    };
    const int k = classificazione(
        mCifreProgetto::Dimensioni(progetto, zone, risultati, QStringLiteral("Edificio")).Classificazione, ep,
        "Classificazione");

    // Degree days and the normalised energy need, a figure of the results
    // made with their own classification.
    float gg = 0, epi = 0, su = 0, vol = 0, fen = 0;
    if (ep) {
        const double kRisultati = Numero(Testo(ep, {"Classificazione", "Codice"}));
        gg = static_cast<float>(Numero(Testo(ep, {"Gradi_Giorno"})));
        epi = static_cast<float>(Numero(Testo(soggetto, {"Riscaldamento", "EPi"})));
        su = static_cast<float>(Numero(Testo(soggetto, {"Riscaldamento", "Superficie_Utile"})));
        vol = static_cast<float>(Numero(Testo(soggetto, {"Volume_Lordo"})));
        float numeratore = 0;
        if (kRisultati == 1)
            numeratore = epi * su;
        else if (kRisultati == 2)
            numeratore = vol * epi;
        numeratore = numeratore * 3600.0f;
        const float denominatore = vol * gg;
        // A zone without volume or a site without degree days has no
        // normalised need: never a division by zero.
        fen = denominatore != 0 ? numeratore / denominatore : 0.0f;
    }
    const bool perSuperficie = k == 1;
    const bool perVolume = k == 2;

    // Site and climate.
    const QString provincia = Testo(progetto, {"Dati_Climatici", "Provincia"});
    v.Imposta("COMUNE", Testo(progetto, {"Dati_Climatici", "Comune"}));
    v.Imposta("PROVINCIA", provincia);
    // A project without a site has no degree days: never 0.
    v.Imposta("GRADI_GIORNO", gradiGiorno ? GeneraleSingolo(*gradiGiorno) : QString());
    {
        const XmlNode climatici = contesto_.DocValoriClimatici ? contesto_.DocValoriClimatici.GetRoot() : XmlNode();
        XmlNode ins = climatici ? (climatici.TagEquals(QStringLiteral("Massima_insolazione"))
                                       ? climatici
                                       : climatici.GetChildWithTag(QStringLiteral("Massima_insolazione")))
                                : XmlNode();
        // The project keeps the site's values it was calculated with: the
        // irradiance prints from them when the climate table is not loaded.
        if (!ins)
            ins = Nodo(progetto, {"Dati_Climatici", "Valori", "Massima_insolazione"});
        v.Imposta("IRRADIANZA",
                  ins ? FissoTesto(mGlobal::TestoNumero(Numero(ins.GetAttrValue(QStringLiteral("Valore")))), "0.00")
                      : QString());
    }

    // Efficiencies of the building, in per cent.
    const auto percento = [&](const XmlNode& blocco, const char* tag) {
        return ep ? FissoSingolo(static_cast<float>(Numero(Testo(blocco, {tag})) * 100.0), "0.00") : QString();
    };
    v.Imposta("NE", percento(risc, "Etae"));
    v.Imposta("NC", percento(risc, "Etac"));
    v.Imposta("ND", percento(risc, "Etad"));
    // Over a fuel that counts 0 the primary energy is the auxiliaries' alone:
    // the ratios over it are no efficiencies and print as not calculated,
    // with why.
    using mNotaRendimenti::Servizio;
    const auto rendimento = [&](const XmlNode& blocco, const char* tag, Servizio servizio) {
        const QString nonCalcolato = ep ? mNotaRendimenti::RendimentoNonCalcolato(risultati, servizio) : QString();
        return nonCalcolato.isEmpty() ? percento(blocco, tag) : nonCalcolato;
    };
    v.Imposta("NP", rendimento(risc, "Etag", Servizio::Riscaldamento));
    v.Imposta("NGMS", rendimento(risc, "Etagms", Servizio::Riscaldamento));
    // Limits and classes the calculation could not give print as such,
    // never as 0.
    const auto limite = [&](const XmlNode& blocco, const char* tag, const char* formato, mNotaRendimenti::Limite quale,
                            double fattore = 1.0) {
        const QString t = Testo(blocco, {tag});
        return OppureLimite(t.trimmed().isEmpty() ? QString() : Fisso(Numero(t) * fattore, formato), risultati, quale,
                            nomeSoggetto);
    };
    const bool piemonte = contesto_.CodiceProcedura == QLatin1String("4");
    v.Imposta("NGMS_LIM", ep ? limite(risc, "Etagms_limite", "0.00", mNotaRendimenti::Limite::RendimentoGlobale, 100.0) : QString());
    v.Imposta("NGMS_ACS", rendimento(acs, "Etagacs", Servizio::Acs));
    // The seasonal efficiency prints with what it is: above 100 % with why.
    if (ep) {
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(risultati);
        v.Imposta("NOTA_NGMS", nota.isEmpty() ? QStringLiteral("Il rendimento globale medio stagionale è il rapporto fra il "
                                                               "fabbisogno di energia utile e l'energia primaria per il "
                                                               "riscaldamento.")
                                              : nota);
    } else {
        v.Imposta("NOTA_NGMS", QString());
    }
    // The Piemonte figures in one table print with three decimals alike.
    const auto limitePiem = [&](const XmlNode& blocco, const char* tag, mNotaRendimenti::Limite quale) {
        const QString t = FissoTestoSingolo(Testo(blocco, {tag}), "0.000");
        return piemonte ? OppureLimite(t, risultati, quale, nomeSoggetto) : t;
    };
    // The regional minimum prints beside the building's efficiency, in per
    // cent as that one and the national minimum; 0 is what the calculation
    // leaves when it has no generator power to take it from.
    {
        const QString t = Testo(risc, {"Etagms_limite_Piemonte"});
        const QString limite = Numero(t) > 0.0 ? FissoSingolo(static_cast<float>(Numero(t) * 100.0), "0.00") : QString();
        v.Imposta("NGMS_LIM_PIEM", piemonte ? OppureLimite(limite, risultati, mNotaRendimenti::Limite::RendimentoGlobalePiemonte, nomeSoggetto)
                                        : limite);
    }
    v.Imposta("UMEPI", perSuperficie ? QStringLiteral("kWh/(m²·a)") : perVolume ? QStringLiteral("kWh/(m³·a)") : QString());

    // Indices, limits, checks and classes of the building.
    const auto fissoSe = [&](const XmlNode& blocco, const char* tag) {
        return ep ? Fisso(Numero(Testo(blocco, {tag})), "0.000") : QString();
    };
    const auto testoSe = [&](const XmlNode& blocco, const char* tag) { return ep ? Testo(blocco, {tag}) : QString(); };
    v.Imposta("EPILIM", OppureLimite(FissoTestoSingolo(Testo(risc, {"EPilim"}), "0.000"), risultati, mNotaRendimenti::Limite::EPi,
                                      nomeSoggetto));
    v.Imposta("FEN", ep ? FissoSingolo(fen, "0.000") : QString());
    v.Imposta("VERIFICA_LIMITI", ep ? QString(Testo(ep, {"Calcolo_Prestazione_Energetica", "Descrizione"})
                                                  + QStringLiteral(" - Anno ")
                                                  + Testo(ep, {"Calcolo_Prestazione_Energetica", "Riferimento"}))
                                    : QString());
    v.Imposta("EPE_INVOL_DPR59_ART4", fissoSe(raff, "EPe"));
    // The subject's own limit, as the certificate prints it beside the
    // subject's index (the building's for the report).
    v.Imposta("EPE_INVOL_LIMITE_DPR59_ART4", ep ? limite(Nodo(soggetto, {"Raffrescamento"}), "EPelim", "0.000", mNotaRendimenti::Limite::EPe) : QString());
    v.Imposta("VERIFICA_EPE_DPR59_ART4", testoSe(raff, "Verifica_EPe"));
    // The classes stand beside the subject's own indices: a zone's are those
    // of its own index on its own scale, never the building's.
    // A class drawn from a hot-water need the standard requires and the
    // project lacks is no class.
    v.Imposta("CLASSE_ENERGETICA_ACS",
              FabbisognoAcsMancante(risultati, nomeSoggetto)
                  ? kNonDisponibile
                  : OppureNonDisponibile(testoSe(Nodo(soggetto, {"Acqua_Calda_Sanitaria"}), "Classe_Energetica"), bool(ep)));
    v.Imposta("QPH", fissoSe(risc, "QPi"));
    v.Imposta("VERIFICA_EPI", testoSe(risc, "Verifica_EPi"));
    v.Imposta("CLASSE_ENERGETICA_RISC",
              OppureNonDisponibile(testoSe(Nodo(soggetto, {"Riscaldamento"}), "Classe_Energetica"), bool(ep)));
    v.Imposta("RAPPORTO_TRASPARENTE_SU", fissoSe(risc, "Rapporto_Strasparente_Su"));
    v.Imposta("DATA_ELABORAZIONE", Testo(risultati, {"Data_Elaborazione"}));
    // A fuel without its heating value has no known quantity: printed as not
    // calculated, with why, never 0.
    const auto combustibile = [&](const char* tag, mNotaRendimenti::Cifra cifra) {
        const QString nonCalcolato = ep ? mNotaRendimenti::CifraNonCalcolata(risultati, cifra) : QString();
        return nonCalcolato.isEmpty() ? fissoSe(globale, tag) : nonCalcolato;
    };
    v.Imposta("CO2_RISC", combustibile("Consumo_Combustibile_Riscaldamento", mNotaRendimenti::Cifra::CombustibileRiscaldamento));
    v.Imposta("CO2_ACS", combustibile("Consumo_Combustibile_ACS", mNotaRendimenti::Cifra::CombustibileAcs));
    v.Imposta("ENEL_RISC", fissoSe(globale, "Consumo_Energia_Elettrica_Riscaldamento"));
    v.Imposta("ENEL_ACS", fissoSe(globale, "Consumo_Energia_Elettrica_ACS"));

    // Classification of the subject, as its page holds it: the unit texts.
    const bool nonResidenziale =
        (nomeSoggetto == QLatin1String("Edificio") ? k : classificazione(dimensioni.Classificazione, soggetto, "Limiti")) == 2;
    v.Imposta("CLASSIFICAZIONE_EDIFICIO",
              nonResidenziale ? QStringLiteral("Edifici non residenziali") : QStringLiteral("Edifici residenziali"));
    v.Imposta("UNITA_MISURA_GRANDEZZE_EPI", nonResidenziale ? QStringLiteral("kWh/(m³·a)") : QStringLiteral("kWh/(m²·a)"));
    v.Imposta("UNITA_MISURA_KWH", nonResidenziale ? QStringLiteral("kWh/m³") : QStringLiteral("kWh/m²"));
    // The Piemonte procedure prints the emissions per m³ of gross volume
    // whatever the classification (its emission figure is CO2eq_V): the unit
    // beside that figure says so.
    v.Imposta("UNITA_MISURA_CO2", nonResidenziale || piemonte ? QStringLiteral("KgCO2/(m³·a)")
                                                              : QStringLiteral("KgCO2/(m²·a)"));
    v.Imposta("STR_SUPERFICIE_VOLUME", perSuperficie ? QStringLiteral("Superficie calpestabile")
                                       : perVolume   ? QStringLiteral("Volume lordo")
                                                     : QString());
    v.Imposta("UNITA_MISURA_M2_M3", perSuperficie ? QStringLiteral("m²") : perVolume ? QStringLiteral("m³") : QString());
    const std::optional<float> misura = perSuperficie ? dimensioni.Utile : perVolume ? dimensioni.Volume : std::nullopt;
    v.Imposta("SUPERFICIE_UTILE_VOLUME", misura ? FissoSingolo(*misura, "0.00") : QString());

    // Piemonte values and the theoretical Turin location.
    const auto piem = [&](const XmlNode& blocco, const char* tag, double fattore = 1.0, const char* formato = "0.000") {
        const QString t = Testo(blocco, {tag});
        return t.trimmed().isEmpty() ? QString() : FissoSingolo(static_cast<float>(Numero(t) * fattore), formato);
    };
    v.Imposta("EPH", piem(risc, "EPh_Progetto"));
    v.Imposta("EPH_LIM", limitePiem(risc, "EPh_Limite", mNotaRendimenti::Limite::EPi));
    v.Imposta("EPI_R", piem(risc, "EPi_r"));
    // A Piemonte calculation whose Turin run did not complete (the engine
    // says so) has none of its figures: "non disponibile", never a blank.
    const auto perTorino = [&](const QString& valore) {
        return piemonte ? OppureNonDisponibile(valore, bool(ep)) : valore;
    };
    v.Imposta("EPH_TO", perTorino(piem(torino, "EPh_Progetto")));
    v.Imposta("EPH_LIM_TO", limitePiem(torino, "EPh_Limite", mNotaRendimenti::Limite::EPi));
    v.Imposta("EPI_R_TO", perTorino(piem(torino, "EPi_r")));
    v.Imposta("QPW_TO", perTorino(piem(torino, "QpW")));
    {
        const QString nonCalcolato = ep ? mNotaRendimenti::RendimentoNonCalcolato(risultati, Servizio::Acs) : QString();
        v.Imposta("ETA_G_ACS_TO", nonCalcolato.isEmpty() || Testo(torino, {"Etagacs"}).trimmed().isEmpty()
                                      ? perTorino(piem(torino, "Etagacs", 100.0, "0.00"))
                                      : nonCalcolato);
    }
    v.Imposta("EPACS_TO", perTorino(piem(torino, "EPacs")));
    // Printed as the building's own beside them: empty when the results hold
    // no Turin run, or one from before it kept them.
    v.Imposta("EPI_INVOL_TO", perTorino(FissoTesto(Testo(torino, {"Epiinvol"}), "0.000")));
    v.Imposta("QHW_TO", perTorino(FissoTesto(Testo(torino, {"QPacs"}), "0.000")));
    v.Imposta("EPGL_TO", perTorino(piem(torino, "EPgl_TO")));
    // The Turin limit is the EPh limit over the Piemonte limit efficiency
    // plus a constant: without that efficiency it is not known, whatever the
    // results hold.
    const bool etaPiemonte = Numero(Testo(risc, {"Etagms_limite_Piemonte"})) > 0;
    v.Imposta("EPGL_LIM_TO", etaPiemonte || !piemonte ? limitePiem(torino, "EPgl_Limite_TO", mNotaRendimenti::Limite::EPglTorino)
                                                      : OppureLimite({}, risultati, mNotaRendimenti::Limite::EPglTorino, nomeSoggetto));
    v.Imposta("CLASSE_TO", piemonte ? OppureNonDisponibile(Testo(torino, {"Classe_Energetica_TO"}), bool(ep))
                                    : Testo(torino, {"Classe_Energetica_TO"}));
    v.Imposta("EMISSIONI_SERRA", piem(globale, "CO2eq_V"));
    // Hectares of a wood: a small building's are a few thousandths, so the
    // five decimals the results keep (three would print 0,005 for 0,00492,
    // or 0,000 for what the registry file gets as 0,00049).
    v.Imposta("BOSCO_EQ", piem(globale, "CO2eq_Bosco", 1.0, "0.00000"));

    // Constants.
    static const char* const qualita[] = {"I", "II", "III", "IV", "V"};
    for (int i = 0; i < 5; ++i)
        v.mappa.insert(QStringLiteral("QUALITA_PRESTAZIONALE_%1").arg(i + 1), QString::fromLatin1(qualita[i]));
    v.Imposta("LEGENDA_CRUSCOTTI", QString());
    v.Imposta("GRAFICO_SCALA_ENERGETICA", QString());

    // The Law 10/91 report and the printed component.
    ValoriRelazione(contesto_, progetto, v);
    ValoriComponente(struttura_ ? *struttura_ : XmlNode(), v);

    // The heat pump.
    {
        // Every heat pump of the project, the one dedicated to hot water too;
        // a heat pump without its COP leaves the field to fill.
        bool pompa = false;
        for (const ServizioGeneratore s : {ServizioGeneratore::Riscaldamento, ServizioGeneratore::Acs})
            for (const XmlNode& g : GeneratoriDelServizio(progetto, s))
                pompa = pompa || MetodoGeneratore(g) == 4;
        v.Imposta("COP_POMPA_CALORE", pompa ? CopPompeDiCalore(progetto) : QStringLiteral("---"));
        v.Imposta("COP_LIMITE_POMPA_CALORE", pompa ? QString() : QStringLiteral("---"));
    }

    const QDate oggi = Oggi ? Oggi() : QDate::currentDate();
    v.Imposta("DATA_STAMPA", mGlobal::FormattaNumero(double(oggi.day()), "00") + QLatin1Char('/')
                                 + mGlobal::FormattaNumero(double(oggi.month()), "00") + QLatin1Char('/')
                                 + mGlobal::FormattaNumero(double(oggi.year()), "0000"));

    // A value given a code the sequence does not hold would never print.
    static const QSet<QString> inSequenza(Sequenza().begin(), Sequenza().end());
    QStringList senzaPosto;
    for (auto it = v.mappa.cbegin(); it != v.mappa.cend(); ++it)
        if (!inSequenza.contains(it.key()))
            senzaPosto << it.key();
    if (!senzaPosto.isEmpty()) {
        senzaPosto.sort();
        contesto_.Messaggi().Messaggio(
            QStringLiteral("Campi di stampa senza posto nell'elenco dei campi, non stampati: %1.")
                .arg(senzaPosto.join(QStringLiteral(", "))),
            TipoMessaggio::Errore);
    }

    if (!documento)
        return;
    for (const QString& codice : Sequenza())
        documento.NewChild(codice, v.Valore(codice));
}

} // namespace brx::report
