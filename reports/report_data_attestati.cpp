// The certificate values of one merged subject: its certificate data, its own
// block of the results, the project's certifier and technician.

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "certificates/campi_sicee.h"
#include "certificates/dati_sicee.h"
#include "document/cifre_progetto.h"
#include "document/nota_rendimenti.h"
#include "document/sezioni/elaborati_attestati.h"
#include "document/unita_risultati.h"
#include "reports/report_data_interni.h"

#include <cmath>
#include <optional>

namespace brx::report::report_data {

namespace {

const QString kEdificio = QStringLiteral("Edificio");

// The service flags of a "Classificazione_En_Globale_Edificio" element, each
// read on its own.
void LeggiServizi(const XmlNode& classificazione, ValoriAttestato& a)
{
    const auto si = [&](const char* tag) { return Testo(classificazione, {tag}) == QLatin1String("True"); };
    // The services as the page ticks them: the dials draw a figure for each
    // one ticked (the cooling tick, which EPgl never counts, is printed apart).
    a.ServizioRiscaldamento = si("Riscaldamento");
    a.ServizioRaffrescamento = si("Raffrescamento");
    a.ServizioAcs = si("Acqua_Calda_Sanitaria");
}

// The text a Piemonte list shows for the stored code; "" for no code.
QString TestoSicee(ContestoApplicazione& contesto, mPiemonte::ListaPiemonte lista, const QString& codice)
{
    if (codice.trimmed().isEmpty())
        return {};
    const int id = static_cast<int>(std::lround(Numero(codice)));
    return mPiemonte::CodiciSicee(contesto.DocCampiSicee).Testo(lista, id);
}

// A zone's share of the building's primary energy as the indices step
// gives it (its per-mille table, only when the zone is apportioned by it),
// as a fraction; none when the zone's indices take no share.
std::optional<double> QuotaMillesimaleZona(const XmlNode& zona)
{
    const XmlNode indice = Nodo(zona, {"Dati_Generali", "Indice_Prestazione_Energetica"});
    if (Numero(Testo(indice, {"Modalita", "Codice"})) != 2)
        return std::nullopt;
    const double quota = Numero(Testo(indice, {"Quota_Millesimale"}));
    return quota > 0 ? std::optional<double>(quota / 1000.0) : std::nullopt;
}

} // namespace

XmlNode BloccoSoggetto(const XmlNode& ep, const QString& soggetto)
{
    if (!ep)
        return {};
    if (soggetto == kEdificio)
        return ep.GetChildWithTag(kEdificio);
    return ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), soggetto);
}

void ValoriCertificato(ContestoApplicazione& contesto, const XmlNode& docAttestati, const QString& soggetto,
                       ContestoUnione& u, Valori& v)
{
    using mPiemonte::ListaPiemonte;
    u = ContestoUnione{};
    u.Soggetto = soggetto;
    ValoriAttestato& a = u.Valori;

    const bool piemonte = contesto.CodiceProcedura == QLatin1String("4");
    const bool emilia = contesto.CodiceProcedura == QLatin1String("3");
    const XmlNode risultati = contesto.DocRisultati ? contesto.DocRisultati.GetRoot() : XmlNode();
    const XmlNode e = risultati ? risultati.GetChildWithTag(QStringLiteral("EP")) : XmlNode();
    const bool edificio = soggetto == kEdificio || soggetto.isEmpty();
    const XmlNode c = docAttestati ? SystemInfo::TrovaElementoAttestato(docAttestati.GetRoot(),
                                                                         edificio ? QStringLiteral("Impianto")
                                                                                  : QStringLiteral("Zona"),
                                                                         soggetto)
                                   : XmlNode();
    const XmlNode r = BloccoSoggetto(e, edificio ? kEdificio : soggetto);
    const XmlNode g = c && !piemonte ? c.GetChildWithTag(QStringLiteral("Generale")) : XmlNode();
    const XmlNode im = Nodo(g, {"Impianti"});
    const XmlNode p = contesto.DocProgetto ? contesto.DocProgetto.GetRoot() : XmlNode();
    // DocZone is the zones' own element: the project's "Zone" after an open,
    // never its root (that is the whole project).
    const XmlNode z = contesto.DocZone ? contesto.DocZone : Nodo(p, {"Zone"});
    // Values that only the Piemonte data hold, and those they never hold.
    const auto soloPiem = [&](const QString& valore) { return piemonte ? valore : QString(); };
    const auto nonPiem = [&](const QString& valore) { return piemonte ? QString() : valore; };
    const auto cp = [&](const char* tag) { return Testo(c, {tag}); };

    // Results of the subject.
    a.ClasseEnergetica = Testo(r, {"Globale", "Classe_Energetica"}).toUpper();
    a.QualitaEstiva = Testo(r, {"Raffrescamento", "Qualita_Prestazionale"});
    a.EPglScala = piemonte ? Testo(r, {"Localizzazione_Teorica_Torino", "EPgl_TO"}) : Testo(r, {"Globale", "EPgl"});
    a.EPilim = Testo(r, {"Riscaldamento", "EPilim"});

    // Service flags: a zone missing from the zones document, or a building
    // without the flags, counts no service.
    XmlNode zona;
    if (!edificio) {
        zona = z ? z.SearchForTag(XmlNode(), QStringLiteral("Zona")) : XmlNode();
        for (; zona; zona = zona.NextSibling())
            if (zona.TagEquals(QStringLiteral("Zona")) && zona.GetChildContent(QStringLiteral("Descrizione")) == soggetto)
                break;
        if (zona)
            LeggiServizi(Nodo(zona, {"Dati_Generali", "Classificazione_En_Globale_Edificio"}), a);
    } else {
        LeggiServizi(Nodo(p, {"Edificio", "Classificazione_En_Globale_Edificio"}), a);
    }

    // The energy scale.
    if (r) {
        a.RiferimentoEPgl = piemonte ? Testo(r, {"Localizzazione_Teorica_Torino", "Riferimento_EPgl"})
                                     : Testo(r, {"Globale", "Riferimento_EPgl"});
        const XmlNode scala = piemonte ? Nodo(r, {"Localizzazione_Teorica_Torino", "Scala_TO"})
                                       : Nodo(r, {"Globale", "Scala"});
        if (scala) {
            a.ScalaDisponibile = true;
            a.ScalaSetteClassi = emilia && Numero(Testo(e, {"Classificazione", "Codice"})) == 2;
            const int primo = a.ScalaSetteClassi ? 1 : 0;
            if (a.ScalaSetteClassi)
                a.LimitiScala[0] = QStringLiteral("0");
            for (int i = primo; i < 7; ++i)
                a.LimitiScala[i] = Fisso(Numero(scala.GetAttributeValue(i - primo)), "0.000");
            a.LimitiScala[7] = a.LimitiScala[6];
        }
    }
    a.PrestazioneRaggiungibile =
        g ? Testo(g, {"Raccomandazioni", "Prestazione_Energetica_Raggiungibile", "Prestazione_Energetica"})
          : soloPiem(cp("indicePrestazioneEnergRaggiungibile"));

    // Interventions and recommendations.
    {
        XmlNode n = Nodo(c, {"Generale", "Raccomandazioni", "Intervento"});
        for (InterventoAttestato& i : u.InterventiAttestato) {
            if (!n)
                break;
            i = {n.GetChildContent(QStringLiteral("Descrizione")),
                 n.GetChildContent(QStringLiteral("Classe_A_Valle_Singolo_Intervento")),
                 n.GetChildContent(QStringLiteral("Tempo_Di_Ritorno"))};
            n = n.NextSibling();
        }
        // Beyond ten entries the tables have no room: the rest is not printed.
        n = Nodo(c, {"Raccomandazioni", "Intervento"});
        for (RaccomandazioneAttestato& rr : u.RaccomandazioniAttestato) {
            if (!n)
                break;
            rr.Sistema = n.GetChildContent(QStringLiteral("Sistema"));
            rr.Descrizione = n.GetChildContent(QStringLiteral("Descrizione"));
            rr.Priorita = n.GetChildContent(QStringLiteral("Priorita"));
            rr.Tempo_Di_Ritorno = n.GetChildContent(QStringLiteral("Tempo_Di_Ritorno"));
            n = n.NextSibling();
        }
        n = Nodo(c, {"Generale", "Raccomandazioni", "Intervento"});
        for (RaccomandazioneAttestato& rr : u.RaccomandazioniAttestatoEmilia) {
            if (!n)
                break;
            rr.Energia_Primaria_Riscaldata = n.GetChildContent(QStringLiteral("Energia_Primaria_Riscaldata"));
            rr.Descrizione = n.GetChildContent(QStringLiteral("Descrizione"));
            rr.Emissioni_Co2_Risparmiate = n.GetChildContent(QStringLiteral("Emissioni_Co2_Risparmiate"));
            rr.Tempo_Di_Ritorno = n.GetChildContent(QStringLiteral("Tempo_Di_Ritorno"));
            n = n.NextSibling();
        }
    }

    // Block 5, 8, 10: the subject's sizes and indices. The sizes are those
    // the project holds, the same before and after a calculation; the
    // indices, not calculated, print nothing.
    {
        const mCifreProgetto::DimensioniSoggetto d =
            mCifreProgetto::Dimensioni(p, z, risultati, edificio ? kEdificio : soggetto);
        const auto cifra = [](const std::optional<float>& valore, const char* formato) {
            return valore ? FissoSingolo(*valore, formato) : QString();
        };
        v.Imposta("VOLUME_LORDO", cifra(d.Volume, "0.00"));
        v.Imposta("SUPERFICIE_ESTERNA", cifra(d.Superficie, "0.00"));
        v.Imposta("RAPPORTO_SV", cifra(d.RapportoSV, "0.000"));
        v.Imposta("SUPERFICIE_UTILE", cifra(d.Utile, "0.00"));
    }
    v.Imposta("EPI", r ? FissoSingolo(static_cast<float>(Numero(Testo(r, {"Riscaldamento", "EPi"}))), "0.000") : QString());
    // A limit the procedure does not give (the hot-water one outside
    // Emilia-Romagna) or whose tables are missing is not a limit of 0.
    // The EPgl limit is the EPi limit plus the EPacs limit: with either
    // unknown, so is their sum.
    v.Imposta("EPGLLIM", r ? SommaLimiti(Testo(r, {"Globale", "EPgllim"}),
                                         {Testo(r, {"Riscaldamento", "EPilim"}), Testo(r, {"Acqua_Calda_Sanitaria", "EPacslim"})},
                                         "0.000", risultati, mNotaRendimenti::Limite::EPgl, edificio ? kEdificio : soggetto)
                           : QString());
    v.Imposta("EPACSLIM",
              r ? OppureLimite(FissoTesto(Testo(r, {"Acqua_Calda_Sanitaria", "EPacslim"}), "0.000"), risultati,
                             mNotaRendimenti::Limite::EPacs, edificio ? kEdificio : soggetto)
                : QString());

    // Block 14, 16.
    v.Imposta("INDIRIZZO_EDIFICIO", piemonte ? (c ? QString(cp("indirizzoAce") + QLatin1Char(' ') + cp("civicoAce")) : QString())
                                             : Testo(g, {"Edificio", "Indirizzo"}));
    v.Imposta("CODICE_CERTIFICATO", nonPiem(Testo(c, {"Certificazione", "Informazioni_generali", "Codice_Certificato"})));
    v.Imposta("VALIDITA_CERTIFICATO", nonPiem(Testo(c, {"Certificazione", "Informazioni_generali", "Validita"})));
    v.Imposta("RIFERIMENTI_CATASTALI",
              piemonte ? (c && !QString(cp("sezione") + cp("foglio") + cp("particella") + cp("subalterno")).trimmed().isEmpty()
                              ? QString(QStringLiteral("Sez.: ") + cp("sezione") + QStringLiteral(" Foglio: ") + cp("foglio")
                                          + QStringLiteral(" Part.: ") + cp("particella") + QStringLiteral(" Sub.: ")
                                          + cp("subalterno"))
                            : QString())
                       : Testo(g, {"Informazioni_generali", "Riferimenti_Catastali"}));
    const auto vero = [&](const char* tag) {
        return Booleano(!piemonte && Testo(g, {"Informazioni_generali", tag}) == QLatin1String("True"));
    };
    // Until the certificate page stores its own choice, a new building (the
    // intervention chosen on the general page) is ticked as one.
    const bool sceltaNuova = bool(Nodo(g, {"Informazioni_generali", "Nuova_Costruzione"}));
    v.Imposta("CK_NUOVA_COSTRUZIONE",
              piemonte || sceltaNuova ? vero("Nuova_Costruzione")
                                      : Booleano(Testo(p, {"Edificio", "Ambito_Intervento", "Codice"}) == QLatin1String("1")));
    v.Imposta("CK_PASSAGGIO_PROPRIETA", vero("Passaggio_Proprieta"));
    v.Imposta("CK_RIQUALIFICAZIONE_ENERGETICA", vero("Riqualificazione_Energetica"));
    v.Imposta("PROPRIETA", Testo(g, {"Proprieta", "Nome"}));
    v.Imposta("TELEFONO_PROPRIETA", Testo(g, {"Proprieta", "Telefono"}));
    v.Imposta("INDIRIZZO_PROPRIETA", Testo(g, {"Proprieta", "Indirizzo"}));
    v.Imposta("EMAIL_PROPRIETA", Testo(g, {"Proprieta", "Email"}));
    v.Imposta("CRUSCOTTO_GLOBALE", Testo(r, {"Globale", "EPgl"}));
    v.Imposta("CRUSCOTTO_RAFFRESCAMENTO", Testo(r, {"Raffrescamento", "Epeinvol"}));
    v.Imposta("CRUSCOTTO_RISCALDAMENTO", Testo(r, {"Riscaldamento", "EPi"}));
    v.Imposta("CRUSCOTTO_ACS", Testo(r, {"Acqua_Calda_Sanitaria", "EPacs"}));

    // Block 18.
    // Without the scale (no Turin scale under Piemonte) there is no reference:
    // "non disponibile", never 0.
    v.Imposta("RIFERIMENTO_EPGL", OppureNonDisponibile(FissoTesto(a.RiferimentoEPgl, "0.000"), bool(r)));
    v.Imposta("SERVIZI_ENERGETICI_RISCALDAMENTO", Booleano(a.ServizioRiscaldamento));
    // The ticks are the services the printed EPgl adds up: the summer need
    // never enters it, whatever the page says of cooling.
    v.Imposta("SERVIZI_ENERGETICI_RAFFRESCAMENTO", Booleano(false));
    v.Imposta("SERVIZI_ENERGETICI_ACS", Booleano(a.ServizioAcs));
    const QString categoria = Testo(p, {"Dati_Progettista", "Soggetto_Certificatore", "Categoria", "Codice"});
    v.Imposta("CERTIFICATORE_ENTE_PUBBLICO", Booleano(categoria == QLatin1String("1")));
    v.Imposta("CERTIFICATORE_TECNICO_ABILITATO", Booleano(categoria == QLatin1String("2")));
    v.Imposta("CERTIFICATORE_ENERGY_MANAGER", Booleano(categoria == QLatin1String("3")));
    v.Imposta("CERTIFICATORE_ORGANISMO_SOCIETA", Booleano(categoria == QLatin1String("4")));
    const QString lavoro = Testo(g, {"Dati_Ingresso", "Tipo_Di_Lavoro", "Codice"});
    v.Imposta("DATI_INGRESSO_PROGETTO_ENERGETICO", Booleano(lavoro == QLatin1String("1")));
    v.Imposta("DATI_INGRESSO_RILIEVO_EDIFICIO", Booleano(lavoro == QLatin1String("2")));
    v.Imposta("PROVENIENZA_E_RESPONSABILITA", Testo(g, {"Dati_Ingresso", "Provenienza_E_Responsabilita"}));

    // Block 20: classification, indices and building.
    // A figure of the results: nothing before a calculation, never a 0 that
    // reads as computed.
    const auto fr = [&](std::initializer_list<const char*> percorso) {
        return r ? Fisso(Numero(Testo(r, percorso)), "0.000") : QString();
    };
    v.Imposta("CLASSE_ENERGETICA_GLOBALE", OppureNonDisponibile(a.ClasseEnergetica, bool(r)));
    const QString emissioni = piemonte ? fr({"Globale", "CO2eq_V"}) : fr({"Globale", "CO2eq"});
    v.Imposta("EMISSIONI_CO2", emissioni);
    v.Imposta("METODOLOGIE_CALCOLO_ADOTTATE", Testo(p, {"Edificio", "Metodo_Di_Calcolo", "Descrizione"}));
    v.Imposta("PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE", FissoTesto(a.PrestazioneRaggiungibile, "0.000"));
    v.Imposta("TEMPO_DI_RITORNO", Testo(g, {"Raccomandazioni", "Prestazione_Energetica_Raggiungibile", "Tempo_Di_Ritorno"}));
    v.Imposta("EPI_LIMITE_LEGGE", r ? OppureLimite(FissoTesto(a.EPilim, "0.000"), risultati, mNotaRendimenti::Limite::EPi, edificio ? kEdificio : soggetto)
                                  : QString());
    v.Imposta("EPI_INVOL", fr({"Riscaldamento", "Epiinvol"}));
    {
        // A per-cent value rounded to two decimals, shown with three.
        const QString due = mGlobal::FormattaNumero(Numero(Testo(r, {"Riscaldamento", "Etagms"})) * 100.0, "0.00");
        // Over a fuel that counts 0 it is no efficiency: printed with why.
        const QString nonCalcolato =
            r ? mNotaRendimenti::RendimentoNonCalcolato(risultati, mNotaRendimenti::Servizio::Riscaldamento) : QString();
        v.Imposta("RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO",
                  !nonCalcolato.isEmpty() ? nonCalcolato : r ? Fisso(Numero(due), "0.000") : QString());
    }
    const QString zero = Fisso(0, "0.000");
    // The solar collectors' yearly contribution to heating and hot water,
    // per unit of the building's size as its indices are; the results keep
    // it for the whole building only, so a zone's is not computed.
    QString solareH = edificio ? (r ? zero : QString()) : kNonCalcolato, solareW = solareH;
    double annuoH = 0, annuoW = 0;
    if (r) {
        const XmlNode solare = Nodo(risultati, {"Gruppo_Termico", "Solare_Termico"});
        // The printed figure is in kWh per unit, whatever unit the series is kept in.
        const auto annuo = [&](const char* tag) {
            return mUnitaRisultati::SommaAnnua(solare.GetChildWithTag(QString::fromLatin1(tag)),
                                               mUnitaRisultati::Unita::kWh);
        };
        annuoH = solare ? annuo("QsolOutH") : 0.0;
        annuoW = solare ? annuo("QsolOutW") : 0.0;
        // A zone's indices are its per-mille share of the building's primary
        // energy, which the collectors' heat has already lowered: the same
        // share of that heat is the zone's, per unit of the zone's own size.
        const XmlNode limiti = edificio ? XmlNode() : Nodo(r, {"Limiti"});
        const bool perVolume = Numero(Testo(limiti ? limiti : Nodo(e, {"Classificazione"}), {"Codice"})) == 2;
        const double misura = perVolume ? Numero(Testo(r, {"Volume_Lordo"}))
                                        : Numero(Testo(r, {"Riscaldamento", "Superficie_Utile"}));
        const std::optional<double> quota = edificio ? std::optional<double>(1.0) : QuotaMillesimaleZona(zona);
        if (solare && misura > 0 && quota) {
            solareH = Fisso(annuoH * *quota / misura, "0.000");
            solareW = Fisso(annuoW * *quota / misura, "0.000");
        } else if (!edificio) {
            // A zone of a building without any renewable source has none.
            const QString motivo = !quota ? QStringLiteral("%1 (la zona non ha una quota millesimale dei fabbisogni "
                                                           "dell'edificio)").arg(kNonCalcolato)
                                          : QStringLiteral("%1 (la zona non ha %2)")
                                                .arg(kNonCalcolato, perVolume ? QStringLiteral("volume lordo")
                                                                              : QStringLiteral("superficie utile"));
            solareH = annuoH > 0 ? motivo : zero;
            solareW = annuoW > 0 ? motivo : zero;
        }
    }
    // A heat pump or biomass alone, which the calculation does not count,
    // gives a share not calculated, never 0.
    solareH = QuotaRinnovabile(risultati, ServizioGeneratore::Riscaldamento, solareH);
    solareW = QuotaRinnovabile(risultati, ServizioGeneratore::Acs, solareW);
    v.Imposta("RISCALDAMENTO_FONTI_RINNOVABILI", solareH);
    v.Imposta("EPE_INVOL", fr({"Raffrescamento", "Epeinvol"}));
    // Renewables for cooling and the whole lighting service are never
    // computed: said so, never a 0 that reads as a result.
    v.Imposta("RAFFRESCAMENTO_FONTI_RINNOVABILI", kNonCalcolato);
    v.Imposta("EPACS", fr({"Acqua_Calda_Sanitaria", "EPacs"}));
    v.Imposta("ACS_FONTI_RINNOVABILI", solareW);
    v.Imposta("EPILL", kNonCalcolato);
    v.Imposta("EPILL_LIMITE_LEGGE", kNonCalcolato);
    v.Imposta("ILLUMINAZIONE_FONTI_RINNOVABILI", kNonCalcolato);
    v.Imposta("TIPOLOGIA_EDILIZIA", Testo(g, {"Edificio", "Tipologia_Edilizia"}));
    v.Imposta("TIPOLOGIA_COSTRUTTIVA", Testo(g, {"Edificio", "Tipologia_Costruttiva"}));
    v.Imposta("TIPOLOGIA_EDIFICIO", soloPiem(cp("tipologiaEdificio")));
    v.Imposta("TIPOLOGIA_IMPIANTO", soloPiem(TestoSicee(contesto, ListaPiemonte::TipoImpianto, cp("tipoImpianto"))));
    v.Imposta("ANNO_COSTRUZIONE_EDIFICIO", piemonte ? cp("annoCostruzione") : Testo(g, {"Edificio", "Anno_Di_Costruzione"}));
    v.Imposta("NUMERO_APPARTAMENTI_EDIFICIO", Testo(g, {"Edificio", "Numero_Di_Appartamenti"}));
    v.Imposta("ZONA_CLIMATICA", Testo(p, {"Dati_Climatici", "Valori", "Zona_Climatica"}));
    v.Imposta("DESTINAZIONE_USO", piemonte ? TestoSicee(contesto, ListaPiemonte::Destinazione, cp("destinazioneUso"))
                                           : Testo(g, {"Edificio", "Destinazione_Uso"}));
    v.Imposta("NOTA_AQE", Testo(c, {"Qualificazione", "Note"}));
    v.Imposta("NOTA_ACE", Testo(c, {"Certificazione", "Note"}));

    // Block 20: plants of the national certificate.
    const auto impianto = [&](const char* gruppo, const QString& prefisso, const char* tagNumero,
                              const QString& codiceNumero, bool combustibile) {
        const XmlNode n = Nodo(im, {gruppo});
        v.mappa.insert(prefisso + QStringLiteral("_ANNO_INSTALLAZIONE"), Testo(n, {"Anno_Di_Installazione"}));
        v.mappa.insert(prefisso + QStringLiteral("_TIPOLOGIA"), Testo(n, {"Tipologia"}));
        v.mappa.insert(prefisso + codiceNumero, FissoTesto(Testo(n, {tagNumero}), "0.00"));
        if (combustibile)
            v.mappa.insert(prefisso + QStringLiteral("_COMBUSTIBILE"), Testo(n, {"Tipo_Combustibile"}));
    };
    const QString potenza = QStringLiteral("_POTENZA_NOMINALE");
    impianto("Riscaldamento", QStringLiteral("IMPIANTO_RISCALDAMENTO"), "Potenza_Nominale", potenza, true);
    impianto("Acqua_Calda_Sanitaria", QStringLiteral("IMPIANTO_ACS"), "Potenza_Nominale", potenza, true);
    impianto("Raffrescamento", QStringLiteral("IMPIANTO_RAFFRESCAMENTO"), "Potenza_Nominale", potenza, true);
    impianto("Illuminazione", QStringLiteral("IMPIANTO_ILLUMINAZIONE"), "Potenza_Nominale", potenza, false);
    impianto("Fonti_Rinnovabili", QStringLiteral("IMPIANTO_FONTI_RINN"), "Energia_Annuale_Prodotta",
             QStringLiteral("_ENERGIA_PRODOTTA"), false);

    // Block 20: people.
    const auto persona = [&](const XmlNode& da, std::initializer_list<const char*> percorso, const char* nome,
                             const char* indirizzo, const char* telefono) {
        const XmlNode n = Nodo(da, percorso);
        v.Imposta(nome, Testo(n, {"Nome"}));
        v.Imposta(indirizzo, Testo(n, {"Indirizzo"}));
        v.Imposta(telefono, Testo(n, {"Telefono_Email"}));
    };
    persona(g, {"Progettazione", "Progettista_Architettonico"}, "PROGETTISTA_ARCHITETTONICO",
            "INDIRIZZO_PROGETTISTA_ARCHITETTONICO", "TELEFONO_MAIL_PROGETTISTA_ARCHITETTONICO");
    persona(g, {"Progettazione", "Progettista_Impianti"}, "PROGETTISTA_IMPIANTI", "INDIRIZZO_PROGETTISTA_IMPIANTI",
            "TELEFONO_MAIL_PROGETTISTA_IMPIANTI");
    persona(g, {"Costruzione", "Costruttore"}, "COSTRUTTORE", "INDIRIZZO_COSTRUTTORE", "TELEFONO_MAIL_COSTRUTTORE");
    persona(g, {"Costruzione", "Direttore_Lavori"}, "DIRETTORE_LAVORI", "INDIRIZZO_DIRETTORE_LAVORI",
            "TELEFONO_MAIL_DIRETTORE_LAVORI");
    const XmlNode certificatore = Nodo(p, {"Dati_Progettista", "Soggetto_Certificatore"});
    persona(certificatore, {}, "SOGGETTO_CERTIFICATORE", "INDIRIZZO_SOGGETTO_CERTIFICATORE",
            "TELEFONO_MAIL_SOGGETTO_CERTIFICATORE");
    v.Imposta("TITOLO_SOGGETTO_CERTIFICATORE", Testo(certificatore, {"Titolo"}));
    v.Imposta("ORDINE_ISCRIZIONE_SOGGETTO_CERTIFICATORE", Testo(certificatore, {"Ordine_Iscrizione"}));
    v.Imposta("DICHIARAZIONE_INDIPENDENZA", Testo(certificatore, {"Dichiarazione_Indipendenza"}));
    v.Imposta("INFORMAZIONI_AGGIUNTIVE", Testo(certificatore, {"Informazioni_Aggiuntive"}));
    const XmlNode tecnico = Nodo(p, {"Dati_Progettista", "Tecnico_Abilitato"});
    persona(tecnico, {}, "TECNICO_ABILITATO", "INDIRIZZO_TECNICO_ABILITATO", "TELEFONO_MAIL_TECNICO_ABILITATO");
    v.Imposta("TITOLO_TECNICO_ABILITATO", Testo(tecnico, {"Titolo"}));
    v.Imposta("ORDINE_ISCRIZIONE_TECNICO_ABILITATO", Testo(tecnico, {"Ordine_Iscrizione"}));
    v.Imposta("RUOLO_TECNICO_ABILITATO", Testo(tecnico, {"Ruolo_Rispetto_Edificio"}));

    // Block 20: interventions and inspections.
    for (int n = 0; n < 5; ++n) {
        const InterventoAttestato& i = u.InterventiAttestato[n];
        v.mappa.insert(QStringLiteral("INTERVENTO_%1_DESCRIZIONE").arg(n + 1), i.Descrizione);
        v.mappa.insert(QStringLiteral("INTERVENTO_%1_PRESTAZIONE_ENERGETICA").arg(n + 1), i.Classe_A_Valle_Singolo_Intervento);
        v.mappa.insert(QStringLiteral("INTERVENTO_%1_TEMPO_RITORNO").arg(n + 1), i.Tempo_Di_Ritorno);
    }
    v.Imposta("DESCRIZIONE_SOPRALLUOGO_1", Testo(c, {"Certificazione", "Sopralluoghi", "Sopralluogo_1"}));
    v.Imposta("DESCRIZIONE_SOPRALLUOGO_2", Testo(c, {"Certificazione", "Sopralluoghi", "Sopralluogo_2"}));
    v.Imposta("DESCRIZIONE_SOPRALLUOGO_3", Testo(c, {"Certificazione", "Sopralluoghi", "Sopralluogo_3"}));

    // Blocks 22 to 28: needs of the subject, only after a calculation.
    const auto conE = [&](std::initializer_list<const char*> percorso) { return e ? fr(percorso) : QString(); };
    v.Imposta("QCND", conE({"Raffrescamento", "Qc"}));
    v.Imposta("RAFF_PRESTAZIONI", e ? Testo(r, {"Raffrescamento", "Prestazioni"}) : QString());
    v.Imposta("RAFF_QUALITA_PRESTAZIONALE", e ? a.QualitaEstiva : QString());
    v.Imposta("QHW", conE({"Acqua_Calda_Sanitaria", "QPacs"}));
    v.Imposta("QPW", conE({"Acqua_Calda_Sanitaria", "QpW"}));
    v.Imposta("QHND", conE({"Riscaldamento", "Qhi"}));
    v.Imposta("EPGL", conE({"Globale", "EPgl"}));

    // Block 30.
    const auto generaleE = [&](std::initializer_list<const char*> percorso) {
        return e ? Generale(Numero(Testo(r, percorso))) : QString();
    };
    v.Imposta("IMG_QHND", generaleE({"Riscaldamento", "Qhi"}));
    v.Imposta("IMG_QCND", generaleE({"Raffrescamento", "Qc"}));
    // The hot-water bar beside the heating and cooling ones: a thermal need
    // as they are, not the primary energy.
    v.Imposta("IMG_QHW", generaleE({"Acqua_Calda_Sanitaria", "QpW"}));
    v.Imposta("PIANO", soloPiem(cp("piano")));
    v.Imposta("PROGETTISTA_ARCH_PIEM", QString());
    v.Imposta("DIRETTORE_LAVORI_PIEM", QString());
    v.Imposta("COSTRUTTORE_PIEM", QString());
    v.Imposta("IMG_EMISSIONI_CO2", emissioni);
    v.Imposta("ETTARI_BOSCO", QString());
    v.Imposta("ANNO_ULTIMA_RISTRUTTURAZIONE",
              piemonte ? cp("annoUltimaRistrutturazione") : Testo(g, {"Edificio", "Anno_Ultima_Ristrutturazione"}));
    v.Imposta("FONTI_ENERGETICHE_UTILIZZATE_RISC",
              soloPiem(TestoSicee(contesto, ListaPiemonte::FonteRiscaldamento, cp("fonteEnergeticaUtilizzataRiscaldamento"))));
    v.Imposta("FONTI_ENERGETICHE_UTILIZZATE_ACS",
              soloPiem(TestoSicee(contesto, ListaPiemonte::FonteAcs, cp("fonteEnergeticaUtilizzataAcs"))));

    // Block 32.
    const auto mediaEdificio = [&](const char* tag) {
        return e ? Generale(Numero(Testo(e, {"Edificio", "Riscaldamento", tag}))) : QString();
    };
    const QString opachi = piemonte ? mediaEdificio("Trasmittanza_Media_Opachi")
                                    : Testo(g, {"Certificazione", "Trasmittanza_Media_Opachi"});
    const QString infissi = piemonte ? mediaEdificio("Trasmittanza_Media_Infissi")
                                     : Testo(g, {"Certificazione", "Trasmittanza_Media_Infissi"});
    v.Imposta("TRASMITTANZA_MEDIA_OPACHI", opachi);
    v.Imposta("TRASMITTANZA_MEDIA_TRASPARENTI", infissi);
    v.Imposta("MOTIVAZIONI_ACE", soloPiem(TestoSicee(contesto, ListaPiemonte::Motivazione, cp("motivazioneRilascio"))));
    v.Imposta("DATA_TITOLO", soloPiem(SystemInfo::ConvertiDataConBarre(cp("dataRichiestaTitoloAbilitativoCostrRistr"))));
    v.Imposta("RISPETTO_OBBLIGHI",
              soloPiem(cp("rispettoObblighiNormativi") == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO")));
    // Beside the other figures of the Piemonte table, with three decimals.
    v.Imposta("ACS_FER", soloPiem(FissoTesto(cp("fabbisognoEnergiaUtileAcsFontiRinno"), "0.000")));
    v.Imposta("ACS_FER_TO", soloPiem(FissoTesto(cp("fabbisognoEnergiaUtileAcsFontiRinnoTorino"), "0.000")));
    v.Imposta("ANNO_INST_RISC", soloPiem(cp("annoInstallazioneGeneratoreRiscaldamento")));
    v.Imposta("ANNO_INST_ACS", soloPiem(cp("annoInstallazioneGeneratoreAcs")));
    // Powers as the other certificates print them: the locale's separator, two decimals.
    v.Imposta("PN_RISC", soloPiem(FissoTesto(cp("potenzaNominaleComplessivaRiscaldamento"), "0.00")));
    v.Imposta("PN_ACS", soloPiem(FissoTesto(cp("potenzaNominaleComplessivaAcs"), "0.00")));

    // Block 35: the Emilia-Romagna certificate and qualification.
    const auto er = [&](const char* codice, const QString& valore) { v.Imposta(codice, nonPiem(valore)); };
    er("PIANO_INTERNO", Testo(g, {"Edificio", "Piano_Interno"}));
    er("FOGLIO_PARTICELLA_SUB", Testo(g, {"Edificio", "Foglio_Particella_Sub"}));
    er("CARATTERISTICHE_INVOLUCRO_EDILIZIO", Testo(g, {"Certificazione", "Caratteristiche_Involucro_Edilizio"}));
    er("ORIGINE_DATI_PRJ", Testo(g, {"Edificio", "Origine_Dei_Dati"}));
    er("TRASMITTANZA_MEDIA_OPACHI_ER", opachi);
    er("TRASMITTANZA_MEDIA_BASAMENTO_ER", Testo(g, {"Certificazione", "Trasmittanza_Media_Basamento"}));
    er("TRASMITTANZA_MEDIA_COPERTURE_ER", Testo(g, {"Certificazione", "Trasmittanza_Media_Copertura"}));
    er("TRASMITTANZA_MEDIA_INFISSI_ER", infissi);
    er("DESCRIZIONE_IMPIANTO_FER", Testo(im, {"Impianti_Alimentati_Da_FER", "Descrizione"}));
    er("TIPO_IMPIANTO_FER", Testo(im, {"Impianti_Alimentati_Da_FER", "Tipo"}));
    er("ENERGIA_PRODOTTA_IMPIANTO_FER", Testo(im, {"Impianti_Alimentati_Da_FER", "Energia_Prodotta"}));
    er("CARATTERISTICHE_IMPIANTO_RISCALDAMENTO", Testo(im, {"Caratteristiche_Impianto_Riscaldamento"}));
    er("CARATTERISTICHE_IMPIANTO_RAFFRESCAMENTO", Testo(im, {"Caratteristiche_Impianto_Raffrescamento"}));
    er("CARATTERISTICHE_IMPIANTO_ACS", Testo(im, {"Caratteristiche_Impianto_Acs"}));
    er("SISTEMA_BACS", Testo(im, {"Bacs"}));
    er("DISPOSITIVI_USI_ENERGETICI", Testo(im, {"Dispositivi_Usi_Energetici"}));
    er("TIPO_INTERVENTO", Testo(g, {"Tipo_Intervento"}));
    // The national qualification has no page for its operating conditions:
    // the zones' and the generator's pages hold them.
    const XmlNode progetto = contesto.DocProgetto ? contesto.DocProgetto.GetRoot() : XmlNode();
    const EsercizioZone esercizio = emilia || piemonte ? EsercizioZone{} : EsercizioDalleZone(progetto);
    const auto daProgetto = [&](const QString& pagina, const QString& progetto) {
        return emilia || !pagina.trimmed().isEmpty() ? pagina : progetto;
    };
    er("TEMP_INV_AQE", daProgetto(Testo(g, {"Qualificazione", "Temperatura_Minima_Invernale"}), esercizio.temperaturaInverno));
    er("TEMP_EST_AQE", daProgetto(Testo(g, {"Qualificazione", "Temperatura_Massima_Estiva"}), esercizio.temperaturaEstate));
    er("UM_REL_AQE", Testo(g, {"Qualificazione", "Umidita_Relativa"}));
    er("COMBUSTIBILE_AQE", daProgetto(Testo(g, {"Qualificazione", "Combustibile"}),
                                      emilia || piemonte ? QString() : CombustibileGeneratore(progetto)));
    er("DATA_AQE", Testo(g, {"Qualificazione", "Data_Emissione"}));
    er("RIC_ARIA_ZONE_AQE", daProgetto(Testo(g, {"Qualificazione", "Ventilazione", "Ricambi"}), esercizio.ricambi));
    er("PORT_ARIA_RIC_MECC_AQE",
       daProgetto(Testo(g, {"Qualificazione", "Ventilazione", "Portata_Aria_Ric"}), esercizio.portataMeccanica));
    er("PORT_ARIA_RECUP_AQE",
       daProgetto(Testo(g, {"Qualificazione", "Ventilazione", "Portata_Aria_Rec"}), esercizio.portataRecupero));
    er("ETA_RECUP_AQE",
       daProgetto(Testo(g, {"Qualificazione", "Ventilazione", "Rendimento_Recuperatore"}), esercizio.rendimentoRecupero));
}

} // namespace brx::report::report_data
