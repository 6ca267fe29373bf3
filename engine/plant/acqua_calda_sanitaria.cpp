#include "engine/plant/acqua_calda_sanitaria.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/plant/appendice_a.h"
#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "app/messaggi.h"
#include "app/numeri.h"

namespace mCalcolo {

namespace {

const QString tagAcs = QStringLiteral("Acqua_Calda_Sanitaria");

double giorni(int m)
{
    return static_cast<double>(mGlobalFunctions::GiorniMese(m));
}

float arrotonda4(double valore)
{
    return static_cast<float>(mGlobal::ArrotondaBancario(valore, 4));
}

// The building's central plant, summed over the centrally served zones and
// the network entries.
struct ImpiantoCentrale
{
    float Vw = 0.0f;
    Mensile64 Qhw{}, QlWer{}, QlWd{}, QrhWd{}, Qauxd{}, Qauxdlrh{}, QlWs{}, QrhWs{}, QlWdpp{}, QrhWdpp{}, Qauxdpp{},
        Qauxdlrhpp{};
    Mensile Etaer{}, EtaD{}, Etas{}, Etapp{};
};

// A circulation pump of a network entry or of the primary circuit.
void pompaAcs(const StatoCalcolo& stato, const XmlNode& adAcqua, Mensile64& qaux, Mensile64& qauxlrh)
{
    qaux.fill(0.0);
    qauxlrh.fill(0.0);
    if (!FlagPercorso(adAcqua, QStringLiteral("Ausiliari_Presenti")))
        return;
    const float fv = SinglePercorso(adAcqua, QStringLiteral("Fattore_Variazione_Velocita_Pompa_FV"));
    float potenza = 0.0f;
    if (CodicePercorso(adAcqua, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2)
        potenza = SinglePercorso(adAcqua, QStringLiteral("Potenza_Elettrica_Pompa"));
    else
        potenza = CalcolaPotenzaPompa(SinglePercorso(adAcqua, QStringLiteral("Portata_Acqua")),
                                      SinglePercorso(adAcqua, QStringLiteral("Prevalenza_Richiesta")));
    CalcolaAusiliariPompaAcs(stato, potenza, fv, qaux, qauxlrh);
}

struct SerieZona
{
    Mensile64 Qhw{}, QlWer{}, QlWd{}, QrhWd{}, QlWs{}, QrhWs{}, QlWgn{}, QpW{};
    Mensile Etaer{}, EtaD{}, Etas{}, Etagn{};
};

// A zone with its own water heater: distribution, storage, generation.
void calcolaScaldaAcqua(const StatoCalcolo& stato, const XmlNode& acs, float etaEr, SerieZona& z)
{
    // Distribution.
    const std::int16_t metodo =
        CodicePercorso(acs, QStringLiteral("Distribuzione"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    if (metodo == 1) {
        const float fl = SinglePercorso(acs, QStringLiteral("Distribuzione"), QStringLiteral("Dati_Da_Prospetto_30"),
                                        QStringLiteral("Coefficiente_Perdita"));
        const float fr = SinglePercorso(acs, QStringLiteral("Distribuzione"), QStringLiteral("Dati_Da_Prospetto_30"),
                                        QStringLiteral("Coefficiente_Recupero"));
        CalcolaPerditeProspetto30(stato, z.QlWd, z.QrhWd, z.Qhw, etaEr, fl, fr);
        for (int m = 1; m <= 12; ++m)
            if (z.QlWd[m] > 0.0) {
                const double a = z.QlWer[m] + z.Qhw[m];
                z.EtaD[m] = arrotonda4(a / (a + z.QlWd[m]));
            }
    } else if (metodo == 2) {
        const float etaD = SinglePercorso(acs, QStringLiteral("Distribuzione"), QStringLiteral("Inserimento_Manuale"),
                                          QStringLiteral("Rendimento_Distribuzione"));
        for (int m = 1; m <= 12; ++m) {
            if (etaD == 0.0f)
                continue;
            z.QlWd[m] = (z.QlWer[m] + z.Qhw[m]) * static_cast<double>(1.0f - etaD) / static_cast<double>(etaD);
            if (z.QlWd[m] > 0.0) {
                z.EtaD[m] = arrotonda4(etaD);
                z.QrhWd[m] = 0.8 * z.QlWd[m] * stato.CalcolaGiorniRiscaldamento(m) / giorni(m);
            }
            z.QlWd[m] = Intero(z.QlWd[m]);
            z.QrhWd[m] = Intero(z.QrhWd[m]);
        }
    }

    // Storage, only when the heater's efficiency was entered and leaves the tank out.
    if (CodicePercorso(acs, QStringLiteral("Generatore_ACS"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2
        && FlagPercorso(acs, QStringLiteral("Accumulo"), QStringLiteral("Accumulo_Non_Compreso_In_Eta_Gn"))) {
        const float p = SinglePercorso(acs, QStringLiteral("Accumulo"), QStringLiteral("Inserimento_Manuale"),
                                       QStringLiteral("Perdite_Orarie_Accumulo"));
        for (int m = 1; m <= 12; ++m) {
            z.QlWs[m] = Intero(static_cast<double>(p * 24.0f * static_cast<float>(giorni(m))));
            const double a = z.QlWer[m] + z.Qhw[m] + z.QlWd[m];
            if (z.QlWs[m] != 0.0 && a + z.QlWs[m] != 0.0)
                z.Etas[m] = arrotonda4(a / (a + z.QlWs[m]));
        }
        const bool nonRiscaldato = FlagPercorso(acs, QStringLiteral("Accumulo"), QStringLiteral("In_Ambiente_Non_Risc"));
        CalcolaPerditeRecuperate(stato, z.QrhWs, z.QlWs, nonRiscaldato ? 1 : 0);
    }

    // Generation.
    const float etaGn = SinglePercorso(acs, QStringLiteral("Generatore_ACS"), QStringLiteral("Eta_Gn"));
    for (int m = 1; m <= 12; ++m) {
        if (etaGn != 0.0f) {
            z.QlWgn[m] = Intero((z.QlWer[m] + z.Qhw[m] + z.QlWd[m] + z.QlWs[m]) * static_cast<double>(1.0f - etaGn)
                                / static_cast<double>(etaGn));
            if (z.QlWgn[m] > 0.0)
                z.Etagn[m] = arrotonda4(etaGn);
        }
        z.QpW[m] = z.QlWer[m] + z.Qhw[m] + z.QlWd[m] + z.QlWs[m] + z.QlWgn[m];
    }
}

void calcolaImpiantoCentrale(StatoCalcolo& stato, const XmlNode& acsEdificio, bool attivo, ImpiantoCentrale& c)
{
    // 1. Distribution network: the walk ends at the first entry without children.
    const XmlNode distribuzione = acsEdificio.GetChildWithTag(QStringLiteral("Distribuzione"));
    for (XmlNode voce = distribuzione ? distribuzione.FirstChild() : XmlNode(); voce; voce = voce.NextSibling()) {
        if (voce.GetNumChildren() == 0)
            break;
        Mensile64 ql{}, qrh{}, qaux{}, qauxlrh{};
        const XmlNode rendimento = voce.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione_ACS"));
        const std::int16_t metodo = CodicePercorso(rendimento, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice"));
        if (metodo == 1) {
            if (attivo)
                CalcolaPerditeAppendiceA(stato, rendimento, ql, qrh);
        } else if (metodo == 2) {
            const float fl = SinglePercorso(rendimento, QStringLiteral("Dati_Da_Prospetto_30"), QStringLiteral("Coefficiente_Perdita"));
            const float fr = SinglePercorso(rendimento, QStringLiteral("Dati_Da_Prospetto_30"), QStringLiteral("Coefficiente_Recupero"));
            for (int m = 1; m <= 12; ++m) {
                const double perdita = (c.QlWer[m] + c.Qhw[m]) * static_cast<double>(fl);
                qrh[m] = Intero(static_cast<double>(fr) * perdita * stato.CalcolaGiorniRiscaldamento(m) / giorni(m));
                ql[m] = Intero(perdita);
            }
        }
        if (attivo) {
            pompaAcs(stato, TrovaNodo(voce, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua")), qaux, qauxlrh);
            if (metodo == 1)
                qauxlrh.fill(0.0); // pipes by Appendix A: nothing of the pump counts as recovered
        }
        for (int m = 1; m <= 12; ++m) {
            c.QlWd[m] += ql[m];
            c.QrhWd[m] += qrh[m];
            c.Qauxd[m] += qaux[m];
            c.Qauxdlrh[m] += qauxlrh[m];
        }
    }

    // 2. Storage tank.
    const XmlNode accumulo = acsEdificio.GetChildWithTag(QStringLiteral("Accumulo"));
    if (accumulo && accumulo.GetNumChildren() > 0 && attivo && FlagPercorso(accumulo, QStringLiteral("Accumulo_SiNo"))) {
        const XmlNode perdite = accumulo.GetChildWithTag(QStringLiteral("Perdite_Accumulo"));
        const std::int16_t origine = CodicePercorso(perdite, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
        if (origine == 1) {
            CalcolaPerditeAccumulo(c.QlWs, SinglePercorso(perdite, QStringLiteral("Calcolo_KBoll"), QStringLiteral("KBoll")),
                                   SinglePercorso(perdite, QStringLiteral("TMedia_Accumulo")),
                                   SinglePercorso(perdite, QStringLiteral("T_Ambiente")));
        } else if (origine == 2) {
            const float p = SinglePercorso(perdite, QStringLiteral("Perdite_Orarie_Accumulo"));
            for (int m = 1; m <= 12; ++m)
                c.QlWs[m] = Intero(static_cast<double>(p * 24.0f * static_cast<float>(giorni(m))));
        }
        CalcolaPerditeRecuperate(stato, c.QrhWs, c.QlWs,
                                 FlagPercorso(perdite, QStringLiteral("In_Ambiente_Non_Risc")) ? 1 : 0);
    }

    // 3. Primary circuit.
    const XmlNode primario = acsEdificio.GetChildWithTag(QStringLiteral("Circuito_Primario"));
    if (primario && attivo && FlagPercorso(primario, QStringLiteral("Circuito_Primario_Presente"))) {
        const std::int16_t collegamento =
            CodicePercorso(primario, QStringLiteral("Collegamento_Serbatoio_Generatore"), QStringLiteral("Codice"));
        if (collegamento == 2 || collegamento == 3)
            CalcolaPerditeAppendiceA(stato, primario, c.QlWdpp, c.QrhWdpp);
        pompaAcs(stato, TrovaNodo(primario, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua")), c.Qauxdpp,
                 c.Qauxdlrhpp);
    }

    // 4. Efficiencies and the heat the central generation delivers.
    for (int m = 1; m <= 12; ++m) {
        if (c.QlWer[m] > 0.0)
            c.Etaer[m] = arrotonda4(c.Qhw[m] / (c.QlWer[m] + c.Qhw[m]));
        const float a1 = static_cast<float>(c.QlWer[m] + c.Qhw[m]);
        if (c.QlWd[m] > 0.0)
            c.EtaD[m] = arrotonda4(a1 / (a1 + c.QlWd[m]));
        const float a2 = static_cast<float>(c.QlWer[m] + c.Qhw[m] + c.QlWd[m]);
        if (c.QlWs[m] > 0.0)
            c.Etas[m] = arrotonda4(a2 / (a2 + c.QlWs[m]));
        const float a3 = static_cast<float>(c.QlWer[m] + c.Qhw[m] + c.QlWd[m] + c.QlWs[m]);
        if (c.QlWdpp[m] > 0.0)
            c.Etapp[m] = arrotonda4(a3 / (a3 + c.QlWdpp[m]));
        stato.QgnoutAcsEdificio[m] = c.QlWer[m] + c.Qhw[m] + c.QlWd[m] + c.QlWs[m] + c.QlWdpp[m];
    }
}

void scriviImpiantoCentrale(const XmlNode& sezione, const ImpiantoCentrale& c)
{
    const XmlNode e = sezione.NewChild(QStringLiteral("Impianto_Centralizzato"));
    e.NewChild(QStringLiteral("Vw"), TestoGenerale(c.Vw));
    ScriviSerieIntera(e, QStringLiteral("Qhw"), c.Qhw);
    ScriviSerieIntera(e, QStringLiteral("QlWer"), c.QlWer);
    ScriviSerieMensile(e, QStringLiteral("Etaer"), c.Etaer);
    ScriviSerieIntera(e, QStringLiteral("QlWd"), c.QlWd);
    ScriviSerieIntera(e, QStringLiteral("QrhWd"), c.QrhWd);
    ScriviSerieMensile(e, QStringLiteral("EtaD"), c.EtaD);
    ScriviSerieIntera(e, QStringLiteral("Qauxd"), c.Qauxd);
    ScriviSerieIntera(e, QStringLiteral("Qauxdlrh"), c.Qauxdlrh);
    ScriviSerieIntera(e, QStringLiteral("QlWs"), c.QlWs);
    ScriviSerieIntera(e, QStringLiteral("QrhWs"), c.QrhWs);
    ScriviSerieMensile(e, QStringLiteral("Etas"), c.Etas);
    ScriviSerieIntera(e, QStringLiteral("QlWdpp"), c.QlWdpp);
    ScriviSerieIntera(e, QStringLiteral("QrhWdpp"), c.QrhWdpp);
    ScriviSerieMensile(e, QStringLiteral("Etapp"), c.Etapp);
    ScriviSerieIntera(e, QStringLiteral("Qauxdpp"), c.Qauxdpp);
    ScriviSerieIntera(e, QStringLiteral("Qauxdlrhpp"), c.Qauxdlrhpp);
}

} // namespace

void CalcolaFabbisognoAcs(float vw, Mensile64& q)
{
    for (int m = 1; m <= 12; ++m)
        q[m] = Intero(static_cast<double>(vw) / 1000.0 * 1000.0 * 1.162 * 25.0 * giorni(m));
}

void CalcolaPerditeProspetto30(const StatoCalcolo& stato, Mensile64& qlwd, Mensile64& qrhwd, const Mensile64& qhw,
                               float etaEr, float fl, float fr)
{
    for (int m = 1; m <= 12; ++m) {
        if (etaEr != 0.0f)
            qlwd[m] = qhw[m] / static_cast<double>(etaEr) * static_cast<double>(fl);
        qrhwd[m] = static_cast<double>(fr) * qlwd[m] * stato.CalcolaGiorniRiscaldamento(m) / giorni(m);
        qlwd[m] = Intero(qlwd[m]);
        qrhwd[m] = Intero(qrhwd[m]);
    }
}

void CalcolaAusiliariPompaAcs(const StatoCalcolo& stato, float potenza, float fv, Mensile64& qaux, Mensile64& qauxlrh)
{
    Mensile ore{};
    ore.fill(24.0f);
    CalcolaEnergiaAusiliaria(stato, qaux, qauxlrh, ore, fv, potenza);
}

bool CalcolaAcquaCaldaSanitaria(StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& sezione, QString& errore)
{
    stato.QgnoutAcsEdificio.fill(0.0);
    ImpiantoCentrale centrale;
    double s = 0.0;
    Mensile fabbisognoEdificio{};

    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    if (zone) {
        const XmlNode zoneUscita = sezione.NewChild(QStringLiteral("Zone"));
        for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
            if (!FlagPercorso(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")))
                continue;
            const XmlNode acs = zona.GetChildWithTag(tagAcs);
            const XmlNode uscita = zoneUscita.NewChild(QStringLiteral("Zona"));
            uscita.AddAttribute(QStringLiteral("id"), zona.GetChildContent(QStringLiteral("Descrizione")));

            float vw = 0.0f;
            const XmlNode fabbisogno = acs ? acs.GetChildWithTag(QStringLiteral("Fabbisogno_ACS")) : XmlNode();
            for (XmlNode voce = fabbisogno ? fabbisogno.FirstChild() : XmlNode(); voce; voce = voce.NextSibling())
                vw += LeggiSingleFiglio(voce, QStringLiteral("Vw"));
            uscita.NewChild(QStringLiteral("Vw"), TestoGenerale(vw));

            SerieZona z;
            CalcolaFabbisognoAcs(vw, z.Qhw);
            ScriviSerieIntera(uscita, QStringLiteral("Qhw"), z.Qhw);
            for (int m = 1; m <= 12; ++m)
                fabbisognoEdificio[m] += static_cast<float>(z.Qhw[m]);

            const float etaEr = SinglePercorso(acs, QStringLiteral("Erogazione"), QStringLiteral("Rendimento_Erogazione"));
            for (int m = 1; m <= 12; ++m) {
                if (etaEr == 0.0f)
                    continue;
                z.QlWer[m] = Intero(static_cast<double>(1.0f - etaEr) * z.Qhw[m] / static_cast<double>(etaEr));
                if (z.QlWer[m] > 0.0)
                    z.Etaer[m] = arrotonda4(etaEr);
            }
            ScriviSerieIntera(uscita, QStringLiteral("QlWer"), z.QlWer);
            ScriviSerieMensile(uscita, QStringLiteral("Etaer"), z.Etaer);

            const bool scaldaAcqua = FlagPercorso(acs, QStringLiteral("Generatore_ACS"), QStringLiteral("Generatore_ACS_Presente"));
            if (scaldaAcqua) {
                calcolaScaldaAcqua(stato, acs, etaEr, z);
            } else {
                centrale.Vw += vw;
                for (int m = 1; m <= 12; ++m) {
                    centrale.Qhw[m] += z.Qhw[m];
                    s += centrale.Qhw[m];
                }
                for (int m = 1; m <= 12; ++m)
                    centrale.QlWer[m] += z.QlWer[m];
            }

            uscita.NewChild(QStringLiteral("ScaldaAcqua"), scaldaAcqua ? QStringLiteral("True") : QStringLiteral("False"));
            if (scaldaAcqua)
                CopiaNodo(TrovaNodo(acs, QStringLiteral("Generatore_ACS"), QStringLiteral("Tipo_Apparecchio")), uscita);
            ScriviSerieIntera(uscita, QStringLiteral("QlWd"), z.QlWd);
            ScriviSerieIntera(uscita, QStringLiteral("QrhWd"), z.QrhWd);
            ScriviSerieMensile(uscita, QStringLiteral("EtaD"), z.EtaD);
            ScriviSerieIntera(uscita, QStringLiteral("QlWs"), z.QlWs);
            ScriviSerieIntera(uscita, QStringLiteral("QrhWs"), z.QrhWs);
            ScriviSerieMensile(uscita, QStringLiteral("Etas"), z.Etas);
            ScriviSerieIntera(uscita, QStringLiteral("QlWgn"), z.QlWgn);
            ScriviSerieMensile(uscita, QStringLiteral("Etagn"), z.Etagn);
            ScriviSerieMensile(uscita, QStringLiteral("QpW"), z.QpW);
        }
    }

    ScriviSerieMensile(sezione.NewChild(QStringLiteral("Edificio")), QStringLiteral("QpW"), fabbisognoEdificio);

    const XmlNode acsEdificio = progetto.GetChildWithTag(tagAcs);
    if (!acsEdificio)
        return true;
    calcolaImpiantoCentrale(stato, acsEdificio, s > 0.0, centrale);
    scriviImpiantoCentrale(sezione, centrale);
    Q_UNUSED(errore);
    return true;
}

int SegnalaAbitazioniSenzaFabbisognoAcs(const XmlNode& progetto, const XmlNode& sezione, SinkMessaggi& messaggi)
{
    // A central plant is there when its network has an entry.
    const XmlNode distribuzioneCentrale = TrovaNodo(progetto, tagAcs, QStringLiteral("Distribuzione"));
    const XmlNode primaVoce = distribuzioneCentrale ? distribuzioneCentrale.FirstChild() : XmlNode();
    const bool impiantoCentrale = primaVoce && primaVoce.GetNumChildren() > 0;
    // A combined boiler (or a generator dedicated to hot water) makes it too,
    // with no DHW network entered.
    const bool generatoreAcs = FlagPercorso(progetto, QStringLiteral("Generatore"), QStringLiteral("Combinato"))
                               || FlagPercorso(progetto, QStringLiteral("Generatore"), QStringLiteral("Generatore_Dedicato_Acs"));
    const XmlNode zoneUscita = sezione.GetChildWithTag(QStringLiteral("Zone"));
    int segnalate = 0;
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode zona = zone ? zone.FirstChild() : XmlNode(); zona; zona = zona.NextSibling()) {
        if (!FlagPercorso(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")))
            continue;
        const std::int16_t uso =
            CodicePercorso(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Destinazione_Uso"), QStringLiteral("Codice"));
        if (uso != 1 && uso != 2)
            continue;
        const XmlNode acs = zona.GetChildWithTag(tagAcs);
        const bool scaldaAcqua =
            FlagPercorso(acs, QStringLiteral("Generatore_ACS"), QStringLiteral("Generatore_ACS_Presente"));
        if (!scaldaAcqua && !impiantoCentrale && !generatoreAcs)
            continue;
        float vw = 0.0f;
        const XmlNode fabbisogno = acs ? acs.GetChildWithTag(QStringLiteral("Fabbisogno_ACS")) : XmlNode();
        for (XmlNode voce = fabbisogno ? fabbisogno.FirstChild() : XmlNode(); voce; voce = voce.NextSibling())
            vw += LeggiSingleFiglio(voce, QStringLiteral("Vw"));
        if (vw > 0.0f)
            continue;
        const QString nome = zona.GetChildContent(QStringLiteral("Descrizione"));
        const QString testo =
            QStringLiteral("Attenzione! Zona \"%1\": l'acqua calda sanitaria è prodotta (%2) ma il fabbisogno di "
                           "acqua calda sanitaria è nullo. Per le abitazioni (E.1 (1), E.1 (2)) la UNI/TS 11300-2 lo "
                           "rende obbligatorio: inserirlo nella pagina \"Fabbisogno ACS\". Finché manca, l'indice e la "
                           "classe dell'acqua calda sanitaria non rappresentano l'edificio.")
                .arg(nome, scaldaAcqua        ? QStringLiteral("scaldacqua della zona")
                           : impiantoCentrale ? QStringLiteral("impianto centralizzato")
                                              : QStringLiteral("generatore combinato"));
        messaggi.Messaggio(testo, TipoMessaggio::Avviso);
        for (XmlNode uscita = zoneUscita ? zoneUscita.FirstChild() : XmlNode(); uscita; uscita = uscita.NextSibling())
            if (uscita.GetAttrValue(QStringLiteral("id")) == nome) {
                uscita.NewChild(QStringLiteral("Avviso"), testo);
                break;
            }
        ++segnalate;
    }
    return segnalate;
}

bool CalcolaRecuperoPerditeAcs(const XmlNode& sezioneAcs, const XmlNode& radice)
{
    const XmlNode recupero = radice.NewChild(QStringLiteral("Recupero_Da_Perdite_ACS"));
    if (!sezioneAcs)
        return true;

    auto leggiIntera = [](const XmlNode& padre, const QString& tag) {
        Mensile v{};
        const XmlNode serie = padre ? padre.SearchForTag(XmlNode(), tag) : XmlNode();
        if (serie)
            for (int m = 1; m <= 12; ++m)
                v[m] = static_cast<float>(serie.GetAttributeValueInt(m - 1));
        return v;
    };

    const XmlNode centrale = sezioneAcs.GetChildWithTag(QStringLiteral("Impianto_Centralizzato"));
    Mensile cQhw{}, cQrhWd{}, cQrhWs{}, cQrhWdpp{}, cQauxdlrh{}, cQauxdlrhpp{};
    if (centrale) {
        cQhw = leggiIntera(centrale, QStringLiteral("Qhw"));
        cQrhWd = leggiIntera(centrale, QStringLiteral("QrhWd"));
        cQrhWs = leggiIntera(centrale, QStringLiteral("QrhWs"));
        cQrhWdpp = leggiIntera(centrale, QStringLiteral("QrhWdpp"));
        cQauxdlrh = leggiIntera(centrale, QStringLiteral("Qauxdlrh"));
        cQauxdlrhpp = leggiIntera(centrale, QStringLiteral("Qauxdlrhpp"));
    }

    const XmlNode zone = sezioneAcs.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode z = zone ? zone.FirstChild() : XmlNode(); z; z = z.NextSibling()) {
        const XmlNode uscita = recupero.NewChild(QStringLiteral("Zona"));
        uscita.AddAttribute(QStringLiteral("id"), z.GetAttrValue(QStringLiteral("id")));
        Mensile qwlrh{};
        bool proprio = false;
        LeggiFlagTesto(z.GetChildContent(QStringLiteral("ScaldaAcqua")), proprio);
        if (proprio) {
            for (const QString& tag : {QStringLiteral("QrhWd"), QStringLiteral("QrhWs")}) {
                if (!z.GetChildWithTag(tag))
                    continue;
                const Mensile v = leggiIntera(z, tag);
                for (int m = 1; m <= 12; ++m)
                    qwlrh[m] += v[m];
            }
        } else {
            const Mensile qhw = leggiIntera(z, QStringLiteral("Qhw"));
            for (int m = 1; m <= 12; ++m) {
                float quota = 0.0f;
                if (cQhw[m] != 0.0f)
                    quota = qhw[m] / cQhw[m];
                qwlrh[m] += quota * cQrhWd[m];
                qwlrh[m] += quota * cQrhWs[m];
                qwlrh[m] += quota * cQrhWdpp[m];
                qwlrh[m] += quota * cQauxdlrh[m];
                qwlrh[m] += quota * cQauxdlrhpp[m];
            }
        }
        Mensile64 arrotondato{};
        for (int m = 1; m <= 12; ++m)
            arrotondato[m] = Intero(static_cast<double>(qwlrh[m]));
        ScriviSerieIntera(uscita, QStringLiteral("Qwlrh"), arrotondato);
    }
    return true;
}

} // namespace mCalcolo
