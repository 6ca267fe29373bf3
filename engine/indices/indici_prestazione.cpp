// The indices step: the EP section of the building, then the zones that the
// user classified, each with its per-mille share of the building's primary
// energy and CO2 emission.

#include "engine/indices/indici_prestazione.h"

#include "engine/indices/aiuti_indici.h"
#include "engine/indices/verifica_limiti.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "document/nota_rendimenti.h"
#include "xml/percorsi_xml.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/utilita_calcolo.h"

namespace mCalcolo {

using namespace indici;

namespace {

// The zones' own blocks of a results section: the direct children "Zona" by their id.
FigliPerChiave zoneDi(const XmlNode& sezione)
{
    return FigliPerChiave::PerAttributo(sezione, QStringLiteral("Zona"), QStringLiteral("id"));
}

bool flagVero(const QString& testo)
{
    bool valore = false;
    return LeggiFlagTesto(testo, valore) && valore;
}

// A manual value (origin code 1) or the computed one of the results.
float valoreManualeOCalcolato(const XmlNode& dg, const QString& tag, const XmlNode& calcolato, const QString& tagCalcolato)
{
    if (Codice(LeggiContenuto(dg, tag, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"))) == 1)
        return static_cast<float>(NumeroPercorso(dg, tag, QStringLiteral("Valore")));
    return static_cast<float>(NumeroPercorso(calcolato, tagCalcolato));
}

struct DatiEdificio
{
    XmlNode Ep;
    XmlNode Edificio;
    float Co2 = 0.0f; // yearly CO2 emission of the building
    // The zones' blocks of the sections each zone reads.
    FigliPerChiave ZoneDimensioni;
    FigliPerChiave ZoneUtile;
    FigliPerChiave ZoneAcs;
};

void calcolaZona(VariabiliIndici& v, const XmlNode& progetto, const XmlNode& radice, const DatiEdificio& e,
                 const XmlNode& zona)
{
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    const QString id = zona.GetAttrValue(QStringLiteral("id"));
    const std::int32_t procedura = v.IdProceduraCalcolo;
    const XmlNode zonaDimensioni = e.ZoneDimensioni.Trova(id);
    const XmlNode zonaUtile = e.ZoneUtile.Trova(id);

    // 1-3. Block, volume, own building type.
    const XmlNode z = e.Ep.NewChild(QStringLiteral("Zona"));
    z.AddAttribute(QStringLiteral("id"), id);
    const float volume = static_cast<float>(NumeroPercorso(dg, QStringLiteral("Volume_Lordo")));
    z.NewChild(QStringLiteral("Volume_Lordo"), TestoS(volume));
    if (CopiaNodo(dg.GetChildWithTag(QStringLiteral("Limiti")), z))
        v.CodiceLimitiCalcolo = Codice(LeggiContenuto(z, QStringLiteral("Limiti"), QStringLiteral("Codice")));
    const std::int32_t codice = v.CodiceLimitiCalcolo;

    // 4. Per-mille share.
    const XmlNode ipe = dg.GetChildWithTag(QStringLiteral("Indice_Prestazione_Energetica"));
    const double q = Codice(LeggiContenuto(ipe, QStringLiteral("Modalita"), QStringLiteral("Codice"))) == 2
        ? NumeroPercorso(ipe, QStringLiteral("Quota_Millesimale"))
        : 0.0;

    // 5. Cooling.
    const double qc = Arr4(SommaSerie(TrovaNodo(zonaUtile, QStringLiteral("Raffrescamento"), QStringLiteral("Qc"))) / 1000.0);
    const float suc = valoreManualeOCalcolato(dg, QStringLiteral("Superficie_Utile"), zonaDimensioni, QStringLiteral("Suc"));
    const float epeinvol = suc > 0.0f ? static_cast<float>(Arr4(qc / suc)) : 0.0f;
    const XmlNode raff = z.NewChild(QStringLiteral("Raffrescamento"));
    raff.NewChild(QStringLiteral("Qc"), TestoD(qc));
    raff.NewChild(QStringLiteral("Su"), TestoS(suc));
    raff.NewChild(QStringLiteral("Epeinvol"), TestoS(epeinvol));
    QString prestazioni;
    QString label;
    QString mancante;
    if (!LeggiQualitaPrestazionale(v.Verifiche, procedura, epeinvol, prestazioni, label, &mancante))
        v.Segnala(QStringLiteral("Scala della qualità prestazionale estiva non disponibile: %1. La qualità prestazionale non è "
                                 "stata assegnata.")
                      .arg(TabelleLeggibili(mancante)));
    raff.NewChild(QStringLiteral("Prestazioni"), prestazioni);
    raff.NewChild(QStringLiteral("Qualita_Prestazionale"), label);
    // The zone's own summer index and its check, on the building's table at
    // the zone's own building type: the zone's certificate prints them.
    float epe = 0.0f;
    if (codice == 2 && volume > 0.0f)
        epe = static_cast<float>(Arr4(qc / volume));
    else if (codice != 2 && suc > 0.0f)
        epe = static_cast<float>(Arr4(qc / suc));
    raff.NewChild(QStringLiteral("EPe"), TestoS(epe));
    QString lettera = LeggiContenuto(radice, QStringLiteral("Dati_Climatici"), QStringLiteral("Zona_Climatica")).left(1);
    if (lettera.isEmpty())
        lettera = QStringLiteral(" ");
    if (const std::optional<float> epelim = LeggiLimiteEPe(v.Verifiche, lettera, procedura, codice, &mancante)) {
        raff.NewChild(QStringLiteral("EPelim"), TestoS(*epelim));
        raff.NewChild(QStringLiteral("Verifica_EPe"), Verdetto(epe, *epelim));
    } else {
        v.Segnala(QStringLiteral("Limite dell'indice estivo EPe non disponibile: %1. La verifica estiva non è stata eseguita.")
                      .arg(TabelleLeggibili(mancante)));
        raff.NewChild(QStringLiteral("EPelim"));
        raff.NewChild(QStringLiteral("Verifica_EPe"));
    }

    // 6. Heating areas.
    const XmlNode risc = z.NewChild(QStringLiteral("Riscaldamento"));
    const float s = valoreManualeOCalcolato(dg, QStringLiteral("Superficie_Disperdente"), zonaDimensioni, QStringLiteral("Sdh"));
    const float su = valoreManualeOCalcolato(dg, QStringLiteral("Superficie_Utile"), zonaDimensioni, QStringLiteral("Suh"));
    float sv = volume > 0.0f ? static_cast<float>(Arr4(static_cast<double>(s) / volume)) : 0.0f;
    risc.NewChild(QStringLiteral("Superficie_Disperdente"), TestoS(s));
    risc.NewChild(QStringLiteral("Superficie_Utile"), TestoS(su));
    risc.NewChild(QStringLiteral("Rapporto_SV"), TestoS(sv));

    // 7. Heating index, limit, class.
    const double qpiEdificio = NumeroPercorso(e.Edificio, QStringLiteral("Riscaldamento"), QStringLiteral("QPi"));
    const double qpi = q > 0.0 ? qpiEdificio * q / 1000.0 : 0.0;
    risc.NewChild(QStringLiteral("QPi"), TestoD(Arr4(qpi)));
    float epi = 0.0f;
    if (codice == 2 && volume > 0.0f)
        epi = static_cast<float>(Arr4(qpi / volume));
    else if (codice != 2 && su > 0.0f)
        epi = static_cast<float>(Arr4(qpi / su));
    risc.NewChild(QStringLiteral("EPi"), TestoS(epi));
    std::optional<float> epilim = 0.0f;
    if (sv > 0.0f) {
        if (procedura == 3 && v.AmbitoInterventoCalcolo == 1 && sv > 0.7f)
            sv = 0.7f;
        epilim = LimiteEPi(v.Verifiche, v.GradiGiornoCalcolo, sv, procedura, v.RiferimentoLimiti, codice, &mancante);
        if (!epilim)
            v.Segnala(QStringLiteral("Limite di EPi non disponibile: %1. La verifica di EPi non è stata eseguita.").arg(TabelleLeggibili(mancante)));
    }
    if (epilim) {
        risc.NewChild(QStringLiteral("EPilim"), TestoS(*epilim));
        risc.NewChild(QStringLiteral("Verifica_EPi"), Verdetto(epi, *epilim));
    } else {
        risc.NewChild(QStringLiteral("EPilim"));
        risc.NewChild(QStringLiteral("Verifica_EPi"));
    }
    ScriviScalaClassiEPi(v, risc, epi, v.GradiGiornoCalcolo, sv, codice, procedura, QStringLiteral("2010"));

    // 8. Envelope heating index.
    const double qhi = Arr4(SommaSerie(TrovaNodo(zonaUtile, QStringLiteral("Riscaldamento"), QStringLiteral("Qh"))) / 1000.0);
    risc.NewChild(QStringLiteral("Qhi"), TestoD(qhi));
    risc.NewChild(QStringLiteral("Epiinvol"), TestoS(su > 0.0f ? static_cast<float>(Arr4(qhi / su)) : 0.0f));
    risc.NewChild(QStringLiteral("Etagms"), LeggiContenuto(e.Edificio, QStringLiteral("Riscaldamento"), QStringLiteral("Etagms")));

    // 9. Domestic hot water.
    const XmlNode zonaAcs = e.ZoneAcs.Trova(id);
    const double qpw = Arr4(SommaSerie(zonaAcs.GetChildWithTag(QStringLiteral("Qhw"))) / 1000.0);
    const double qpacsEdificio = NumeroPercorso(e.Edificio, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("QPacs"));
    const double qpacs = Arr4(q > 0.0 ? qpacsEdificio * q / 1000.0 : 0.0);
    const float etagacs = qpacs > 0.0 ? static_cast<float>(Arr4(qpw / qpacs)) : 0.0f;
    float epacs = 0.0f;
    if (codice == 2 && volume > 0.0f)
        epacs = static_cast<float>(Arr4(qpacs / volume));
    else if (codice != 2 && su > 0.0f)
        epacs = static_cast<float>(Arr4(qpacs / su));
    const XmlNode acs = z.NewChild(QStringLiteral("Acqua_Calda_Sanitaria"));
    acs.NewChild(QStringLiteral("QpW"), TestoD(qpw));
    acs.NewChild(QStringLiteral("QPacs"), TestoD(qpacs));
    acs.NewChild(QStringLiteral("Etagacs"), TestoS(etagacs));
    acs.NewChild(QStringLiteral("Su"), TestoS(su));
    acs.NewChild(QStringLiteral("Volume_Lordo"), TestoS(volume));
    acs.NewChild(QStringLiteral("EPacs"), TestoS(epacs));
    const XmlNode edificioProgetto = progetto.GetChildWithTag(QStringLiteral("Edificio"));
    if (procedura == 3) {
        const XmlNode er = edificioProgetto.GetChildWithTag(QStringLiteral("Emilia_Romagna"));
        const bool centroStorico = er.GetChildContent(QStringLiteral("Edificio_Centro_Storico")) == u"True";
        double unita = NumeroPercorso(er, QStringLiteral("Unita_Misura"));
        if (q > 0.0)
            unita = unita * q / 1000.0;
        const std::int16_t attivita = mGlobal::ArrotondaIntero16(NumeroPercorso(er, QStringLiteral("Tipo_Attivita"), QStringLiteral("Codice")));
        VerificaACS(v, acs, codice, epacs, su, volume, centroStorico, attivita, static_cast<float>(unita));
    } else {
        float altezza = codice == 2 ? static_cast<float>(NumeroPercorso(edificioProgetto, QStringLiteral("Altezza_Media_Locale")))
                                    : 1.0f;
        ScriviClasseACS(acs, epacs, altezza, codice, procedura);
    }

    // 10. Global index of the zone.
    const XmlNode classificazione = dg.GetChildWithTag(QStringLiteral("Classificazione_En_Globale_Edificio"));
    float epgl = 0.0f;
    if (flagVero(classificazione.GetChildContent(QStringLiteral("Riscaldamento"))))
        epgl += epi;
    if (flagVero(classificazione.GetChildContent(QStringLiteral("Acqua_Calda_Sanitaria"))))
        epgl += epacs;
    epgl = static_cast<float>(Arr4(epgl));
    const XmlNode globale = z.NewChild(QStringLiteral("Globale"));
    globale.NewChild(QStringLiteral("EPgl"), TestoS(epgl));
    const XmlNode epacslimNodo = acs.GetChildWithTag(QStringLiteral("EPacslim"));
    const bool limiteAcsMancante = epacslimNodo && epacslimNodo.GetContent().trimmed().isEmpty();
    if (epilim && !limiteAcsMancante)
        globale.NewChild(QStringLiteral("EPgllim"), TestoD(Numero(epacslimNodo.GetContent()) + Numero(risc.GetChildContent(QStringLiteral("EPilim")))));
    else
        globale.NewChild(QStringLiteral("EPgllim"));
    ScriviClasseGlobale(v, globale, epgl, codice, procedura, QStringLiteral("2010"));

    // 11. CO2 share of the zone, per m2 or m3 (undivided with a zero divisor).
    float c = 0.0f;
    if (e.Co2 > 0.0f && q > 0.0) {
        c = static_cast<float>(Arr4(static_cast<double>(e.Co2) * q / 1000.0));
        if (codice == 2 && volume > 0.0f)
            c = static_cast<float>(Arr4(static_cast<double>(c) / volume));
        else if (codice != 2 && su > 0.0f)
            c = static_cast<float>(Arr4(static_cast<double>(c) / su));
    }
    globale.NewChild(QStringLiteral("CO2eq"), TestoS(c));
}

} // namespace

bool CalcolaIndiciPrestazione(VariabiliIndici& v, const XmlNode& progetto, const XmlNode& radice)
{
    // 1. Reset.
    v.CodiceLimitiCalcolo = 1;
    v.AmbitoInterventoCalcolo = 1;
    v.ZonaClimaticaCalcolo.clear();
    v.GradiGiornoCalcolo = 0.0f;

    // 2-6. EP and the copies of the project.
    DatiEdificio e;
    e.Ep = radice.NewChild(QStringLiteral("EP"));
    const XmlNode clima = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"));
    if (CopiaNodo(clima.GetChildWithTag(QStringLiteral("Zona_Climatica")), e.Ep))
        v.ZonaClimaticaCalcolo = e.Ep.GetChildContent(QStringLiteral("Zona_Climatica")).left(1);
    if (CopiaNodo(clima.GetChildWithTag(QStringLiteral("Gradi_Giorno")), e.Ep))
        v.GradiGiornoCalcolo = static_cast<float>(NumeroPercorso(e.Ep, QStringLiteral("Gradi_Giorno")));
    const XmlNode edificioProgetto = progetto.GetChildWithTag(QStringLiteral("Edificio"));
    CopiaNodo(edificioProgetto.GetChildWithTag(QStringLiteral("Calcolo_Prestazione_Energetica")), e.Ep);
    CopiaNodo(edificioProgetto.GetChildWithTag(QStringLiteral("Ambito_Intervento")), e.Ep);
    const QString ambito = LeggiContenuto(e.Ep, QStringLiteral("Ambito_Intervento"), QStringLiteral("Codice"));
    v.AmbitoInterventoCalcolo = IniziaConNumero(ambito) ? mGlobal::ArrotondaIntero16(Numero(ambito)) : 1;
    const XmlNode classificazione = e.Ep.NewChild(QStringLiteral("Classificazione"));
    const XmlNode limiti = edificioProgetto.GetChildWithTag(QStringLiteral("Limiti"));
    CopiaNodo(limiti.GetChild(0), classificazione);
    CopiaNodo(limiti.GetChild(1), classificazione);
    if (limiti.GetNumChildren() > 0)
        v.CodiceLimitiCalcolo = Codice(limiti.GetChild(0).GetContent());

    // 7-8. The building.
    e.Edificio = e.Ep.NewChild(QStringLiteral("Edificio"));
    e.Edificio.NewChild(QStringLiteral("Volume_Lordo"),
                        TestoS(static_cast<float>(NumeroPercorso(edificioProgetto, QStringLiteral("Volume_Lordo")))));
    CalcolaIndiceRaffrescamento(v, progetto, radice, e.Edificio);
    CalcolaIndiceRiscaldamento(v, progetto, radice, e.Edificio);
    CalcolaIndiceACS(v, progetto, radice, e.Edificio);
    // A fuel that counts 0 (the biomass' factor) leaves the seasonal
    // efficiencies without a meaning: said once, on the project's own run.
    if (v.Luogo.isEmpty())
        if (const QString avviso = mNotaRendimenti::AvvisoCombustibileNonContato(radice); !avviso.isEmpty())
            v.Segnala(avviso);
    const XmlNode globale = e.Edificio.NewChild(QStringLiteral("Globale"));
    CalcolaIndiceGlobale(v, progetto, radice, globale);
    const XmlNode primaria = radice.GetChildWithTag(QStringLiteral("Fabbisogno_Energia_Primaria"));
    for (const char16_t* tag : {u"Consumo_Combustibile_Riscaldamento", u"Consumo_Combustibile_ACS",
                                u"Consumo_Energia_Elettrica_Riscaldamento", u"Consumo_Energia_Elettrica_ACS"}) {
        const QString t = QString::fromUtf16(tag);
        globale.NewChild(t, primaria.GetChildContent(t));
    }
    e.Co2 = static_cast<float>(NumeroPercorso(primaria, QStringLiteral("CO2eq")));

    // 9. The classified conditioned zones, in project order.
    e.ZoneDimensioni = zoneDi(radice.GetChildWithTag(QStringLiteral("Dati_Dimensionali")));
    e.ZoneUtile = zoneDi(radice.GetChildWithTag(QStringLiteral("Energia_Termica_Utile_Effettiva")));
    e.ZoneAcs = zoneDi(TrovaNodo(radice, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Zone")));
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
        if (!dg || !flagVero(dg.GetChildContent(QStringLiteral("Classificazione")))
            || !flagVero(dg.GetChildContent(QStringLiteral("Zona_Climatizzata"))))
            continue;
        calcolaZona(v, progetto, radice, e, zona);
    }
    return true;
}

void RegistraIndiciPrestazione(AgganciCalcolo& agganci, std::function<XmlNode()> verifiche)
{
    agganci.IndiciPrestazione = [verifiche](ContestoPasso& passo) {
        VariabiliIndici v;
        v.Verifiche = verifiche ? verifiche() : XmlNode();
        v.Messaggi = &passo.Messaggi;
        v.IdProceduraCalcolo = passo.Stato.IdProceduraCalcolo;
        v.RiferimentoLimiti = passo.Stato.RiferimentoLimiti;
        v.Fpel = passo.Stato.FpelCalcolo;
        if (passo.Stato.DocRisultatiTorino && passo.Radice == passo.Stato.DocRisultatiTorino)
            v.Luogo = QStringLiteral("localizzazione teorica di Torino");
        const bool ok = CalcolaIndiciPrestazione(v, passo.Progetto, passo.Radice);
        passo.Stato.ZonaClimaticaCalcolo = v.ZonaClimaticaCalcolo;
        return ok;
    };
    agganci.VerificaGiaciture = [](AmbienteCalcolo& ambiente) {
        RegistroMessaggi scarto;
        SinkMessaggi& messaggi = ambiente.Messaggi ? *ambiente.Messaggi
            : ambiente.Contesto                    ? ambiente.Contesto->Messaggi()
                                                   : scarto;
        XmlNode strutture = ambiente.StruttureProgetto;
        if (!strutture && ambiente.Contesto)
            strutture = ambiente.Contesto->DocStruttureProgetto;
        return mVerificaLimiti::VerificaGiaciture(strutture, messaggi);
    };
}

void RegistraIndiciPrestazione(ContestoApplicazione& contesto)
{
    ContestoApplicazione* c = &contesto;
    RegistraIndiciPrestazione(AgganciRegistrati(), [c] { return c->DocVerifiche; });
}

} // namespace mCalcolo
