#include "engine/plant/energia_utile.h"

#include "engine/need/scambi_termici.h"
#include "engine/plant/aiuti_impianto.h"
#include "engine/plant/tabelle_emissione_regolazione.h"
#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "app/numeri.h"

namespace mCalcolo {

namespace {

float leggiSingle(const XmlNode& nodo, const QString& tag)
{
    return SinglePercorso(nodo, tag);
}

Mensile serieSingle(const XmlNode& padre, const QString& tag)
{
    Mensile v{};
    const Mensile64 d = LeggiSerieFiglio(padre, tag);
    for (int m = 1; m <= 12; ++m)
        v[m] = static_cast<float>(d[m]);
    return v;
}

float arrotonda4(double valore)
{
    return static_cast<float>(mGlobal::ArrotondaBancario(valore, 4));
}

QString nomeSottosistema(int numero, const XmlNode& s)
{
    return DescriviElemento(QStringLiteral("sottosistema di emissione"), numero, s);
}

XmlNode trovaZonaProgetto(const XmlNode& progetto, const QString& id)
{
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode z = zone ? zone.FirstChild() : XmlNode(); z; z = z.NextSibling())
        if (z.GetChildContent(QStringLiteral("Descrizione")) == id)
            return z;
    return {};
}

} // namespace

float ConvertiUnitaEnergia(double valore)
{
    return static_cast<float>(valore * 1000.0 / 3.6);
}

int GiorniRaffrescamentoMese(const StatoCalcolo& stato, int mese)
{
    const int sm = stato.MeseInizioRaffrescamento;
    const int sd = stato.GiornoInizioRaffrescamento;
    const int em = stato.MeseFineRaffrescamento;
    const int ed = stato.GiornoFineRaffrescamento;
    if (sm <= 0 || em <= 0 || mese < sm || mese > em)
        return 0;
    const int d = mGlobalFunctions::GiorniMese(mese);
    // Days start .. end - 1 of the month.
    const int primo = mese == sm ? sd : 1;
    const int ultimo = mese == em ? ed - 1 : d;
    return std::max(0, ultimo - primo + 1);
}

namespace {

bool emissioneRegolazione(StatoCalcolo& stato, const XmlNode& zona, const QString& idZona, EmissioneRegolazioneZona& z,
                          QString& errore)
{
    z.Qle.fill(0.0);
    z.Qauxe.fill(0.0);
    z.Qauxelrh.fill(0.0);
    z.Qlrg.fill(0.0);
    z.ne.fill(0.0f);
    z.nrg.fill(0.0f);
    z.CaricoTermico = 0.0;

    const XmlNode er = zona ? zona.GetChildWithTag(QStringLiteral("Emissione_Regolazione")) : XmlNode();

    auto riscaldamento = [](const XmlNode& s) { return s.GetChildContent(QStringLiteral("Riscaldamento")) == u"True"; };

    float ptot = 0.0f;
    int sottosistemi = 0;
    for (XmlNode s = er ? er.FirstChild() : XmlNode(); s; s = s.NextSibling())
        if (s.GetTag() == u"Sottosistema" && riscaldamento(s)) {
            ptot += leggiSingle(s, QStringLiteral("Potenza_Totale_Terminali"));
            ++sottosistemi;
        }
    stato.PotenzaTerminaliEdificio += ptot;
    const QString nomeZona = QStringLiteral("zona \"%1\"").arg(idZona);
    double sommaQ1h = 0.0;
    for (int m = 1; m <= 12; ++m)
        sommaQ1h += static_cast<double>(z.Q1h[m]);
    if (sottosistemi > 0 && ptot == 0.0f) {
        if (sommaQ1h > 0.0) {
            errore = nomeZona + QStringLiteral(": la potenza totale dei terminali di riscaldamento è 0 kW, le perdite di emissione e regolazione non si possono ripartire fra i sottosistemi");
            return false;
        }
        sottosistemi = 0; // no heat to deliver: nothing to share out
    }

    int numero = 0;
    for (XmlNode s = er ? er.FirstChild() : XmlNode(); s; s = s.NextSibling()) {
        if (s.GetTag() != u"Sottosistema")
            continue;
        ++numero;
        if (!riscaldamento(s) || sottosistemi == 0)
            continue;
        const float p = leggiSingle(s, QStringLiteral("Potenza_Totale_Terminali"));
        const float quota = p / ptot;
        const float altezza = leggiSingle(s, QStringLiteral("Altezza_Locale"));
        const XmlNode emissione = s.GetChildWithTag(QStringLiteral("Emissione"));
        const XmlNode terminali = emissione ? emissione.GetChildWithTag(QStringLiteral("Terminali")) : XmlNode();
        const std::int16_t terminale = CodicePercorso(terminali, QStringLiteral("Codice"));
        const bool emissioneInserita = CodicePercorso(emissione, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2;

        // Emission efficiency.
        float etaE = 0.0f;
        if (emissioneInserita) {
            etaE = leggiSingle(emissione, QStringLiteral("Rendimento_Emissione"));
        } else {
            if (!terminali) {
                errore = nomeZona + QStringLiteral(", ") + nomeSottosistema(numero, s)
                         + QStringLiteral(": manca il tipo di terminali di emissione");
                return false;
            }
            const float volume = leggiSingle(s, QStringLiteral("Volume"));
            float carico = volume;
            if (volume > 0.0f) {
                if (CodicePercorso(emissione, QStringLiteral("Carico_Termico"), QStringLiteral("Origine_Dei_Dati"),
                                   QStringLiteral("Codice"))
                    == 1) {
                    carico = static_cast<float>(static_cast<double>(p) * 1000.0 / static_cast<double>(volume));
                } else {
                    if (stato.GiorniRiscaldamento <= 0) {
                        errore = nomeZona + QStringLiteral(": la stagione di riscaldamento non ha giorni, il carico termico medio non si può calcolare");
                        return false;
                    }
                    carico = static_cast<float>(sommaQ1h / (static_cast<double>(stato.GiorniRiscaldamento) * 24.0)
                                                / static_cast<double>(volume));
                }
            }
            z.CaricoTermico = static_cast<double>(static_cast<float>(mGlobal::ArrotondaBancario(static_cast<double>(carico), 4)));
            const XmlNode correzioni = terminali.GetChildWithTag(QStringLiteral("Correzioni"));
            auto correzione = [&](int i) -> std::int16_t {
                return correzioni ? mGlobal::ArrotondaIntero16(mGlobal::ValoreIniziale(correzioni.GetChildContentByIndex(i)))
                                  : std::int16_t{0};
            };
            etaE = CalcolaRendimentoEmissione(altezza, carico, terminale, correzione(0), correzione(1), correzione(2));
        }

        // Emission losses.
        Mensile qleS{};
        if (quota > 0.0f && etaE > 0.0f) {
            for (int m = 1; m <= 12; ++m) {
                qleS[m] = static_cast<float>(Intero(static_cast<double>(1.0f - etaE) / static_cast<double>(etaE)
                                                    * static_cast<double>(quota) * static_cast<double>(z.Q1h[m])));
                z.Qle[m] += static_cast<double>(qleS[m]);
            }
            // Auxiliaries of the terminals.
            const XmlNode ausiliari = emissione.GetChildWithTag(QStringLiteral("Ausiliari"));
            const float w = leggiSingle(ausiliari, QStringLiteral("Fabbisogni_Elettrici"));
            if (FlagPercorso(ausiliari, QStringLiteral("Ausiliari_Presenti")) && w > 0.0f) {
                const std::int16_t modo =
                    CodicePercorso(ausiliari, QStringLiteral("Funzionamento_Elettroventilatore"), QStringLiteral("Codice"));
                for (int m = 1; m <= 12; ++m) {
                    const int g = stato.CalcolaGiorniRiscaldamento(m);
                    if (g <= 0)
                        continue;
                    double f = 1.0;
                    if (modo == 2) {
                        f = static_cast<double>(quota) * static_cast<double>(z.Q1h[m])
                            / (static_cast<double>(p) * 1000.0 * 24.0 * g);
                        if (f > 1.0)
                            f = 1.0;
                    }
                    const float qaux = static_cast<float>(Intero(f * static_cast<double>(w) * 24.0 * g));
                    z.Qauxe[m] += static_cast<double>(qaux);
                    if (emissioneInserita)
                        z.Qauxelrh[m] += static_cast<double>(qaux);
                }
            }
        }

        // Regulation.
        const XmlNode regolazione = s.GetChildWithTag(QStringLiteral("Regolazione"));
        Mensile etaRg{};
        if (CodicePercorso(regolazione, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2) {
            etaRg.fill(leggiSingle(regolazione, QStringLiteral("Rendimento_Regolazione")));
        } else {
            const auto tabella = CalcolaRendimentiRegolazione(
                altezza, terminale, CodicePercorso(terminali, QStringLiteral("Tipo_Pannelli"), QStringLiteral("Codice")),
                CodicePercorso(regolazione, QStringLiteral("Tipo_Regolazione"), QStringLiteral("Codice")),
                CodicePercorso(regolazione, QStringLiteral("Caratteristiche"), QStringLiteral("Codice")), z.Etagn, z.Gamma);
            if (!tabella) {
                errore = nomeZona + QStringLiteral(", ") + nomeSottosistema(numero, s)
                         + QStringLiteral(": il tipo di terminali (codice %1) non ha rendimenti di regolazione").arg(terminale);
                return false;
            }
            etaRg = *tabella;
        }
        if (quota > 0.0f) {
            for (int m = 1; m <= 12; ++m) {
                if (!(etaRg[m] > 0.0f))
                    continue;
                const double base = static_cast<double>(quota) * static_cast<double>(z.Q1h[m]) + static_cast<double>(qleS[m]);
                const float qlrg = static_cast<float>(
                    Intero(base * static_cast<double>(1.0f - etaRg[m]) / static_cast<double>(etaRg[m])));
                z.Qlrg[m] += static_cast<double>(qlrg);
            }
        }
    }

    for (int m = 1; m <= 12; ++m) {
        const double q1h = static_cast<double>(z.Q1h[m]);
        if (!(q1h > 0.0))
            continue;
        if (q1h + z.Qle[m] != 0.0)
            z.ne[m] = arrotonda4(q1h / (q1h + z.Qle[m]));
        if (q1h + z.Qle[m] + z.Qlrg[m] != 0.0)
            z.nrg[m] = arrotonda4((q1h + z.Qle[m]) / (q1h + z.Qle[m] + z.Qlrg[m]));
    }
    return true;
}

} // namespace

bool CalcolaEmissioneRegolazioneZona(StatoCalcolo& stato, const XmlNode& progetto, const QString& idZona,
                                     EmissioneRegolazioneZona& z, QString& errore)
{
    return emissioneRegolazione(stato, trovaZonaProgetto(progetto, idZona), idZona, z, errore);
}

bool CalcolaEnergiaTermicaUtileEffettiva(StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& radice,
                                         QString& errore)
{
    const XmlNode sezione = radice.NewChild(QStringLiteral("Energia_Termica_Utile_Effettiva"));
    const XmlNode zone = TrovaNodo(radice, QStringLiteral("Scambi_Termici"), QStringLiteral("Zone"));
    const XmlNode recupero = radice.GetChildWithTag(QStringLiteral("Recupero_Da_Perdite_ACS"));
    // Each zone of the project and of the recovery section found by its name
    // at once, as the walks of trovaZonaProgetto and of the search find it.
    const FigliPerChiave zoneProgetto =
        FigliPerChiave::PerContenutoFiglio(progetto.GetChildWithTag(QStringLiteral("Zone")), QStringLiteral("Descrizione"));
    const FigliPerChiave zoneRecupero = FigliPerChiave::PerAttributo(recupero, QStringLiteral("Zona"), QStringLiteral("id"));

    for (XmlNode zs = zone ? zone.FirstChild() : XmlNode(); zs; zs = zs.NextSibling()) {
        const QString id = zs.GetAttrValue(QStringLiteral("id"));
        const XmlNode uscita = sezione.NewChild(QStringLiteral("Zona"));
        uscita.AddAttribute(QStringLiteral("id"), id);

        // Heating.
        const XmlNode risc = zs.GetChildWithTag(QStringLiteral("Riscaldamento"));
        EmissioneRegolazioneZona z;
        z.Gamma = serieSingle(risc, QStringLiteral("Gamma"));
        z.Etagn = serieSingle(risc, QStringLiteral("Etagn"));
        const Mensile64 qnd = LeggiSerieFiglio(risc, QStringLiteral("Qnd"));
        const XmlNode uscitaRisc = uscita.NewChild(QStringLiteral("Riscaldamento"));

        Mensile64 qh{};
        for (int m = 1; m <= 12; ++m) {
            const int g = stato.CalcolaGiorniRiscaldamento(m);
            const int d = mGlobalFunctions::GiorniMese(m);
            if (g == 0)
                continue;
            double q = qnd[m];
            if (g != d)
                q = q * g / d;
            qh[m] = Intero(static_cast<double>(ConvertiUnitaEnergia(q)));
            stato.QhEdificio[m] += qh[m];
        }
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Qh"), qh);

        Mensile64 qwlrh{};
        if (recupero) {
            // The search reads a "*" of the name as any text, and looks below
            // the section's own zones: both left to it.
            XmlNode zr = id.contains(u'*') ? XmlNode() : zoneRecupero.Trova(id);
            if (!zr)
                zr = recupero.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), id);
            if (zr && zr.GetChildWithTag(QStringLiteral("Qwlrh")))
                qwlrh = LeggiSerieFiglio(zr, QStringLiteral("Qwlrh"));
        }
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Qwlrh"), qwlrh);

        Mensile64 q1h64{};
        for (int m = 1; m <= 12; ++m) {
            z.Q1h[m] = Massimo(0.0, {qh[m] - qwlrh[m]});
            q1h64[m] = static_cast<double>(z.Q1h[m]);
            stato.Q1hEdificio[m] += q1h64[m];
        }
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Q1h"), q1h64);

        if (!emissioneRegolazione(stato, zoneProgetto.Trova(id), id, z, errore))
            return false;

        uscitaRisc.NewChild(QStringLiteral("Carico_Termico"), TestoGenerale(z.CaricoTermico));
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Qle"), z.Qle);
        ScriviSerieMensile(uscitaRisc, QStringLiteral("ne"), z.ne);
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Qauxe"), z.Qauxe);
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Qauxelrh"), z.Qauxelrh);
        ScriviSerieIntera(uscitaRisc, QStringLiteral("Qlrg"), z.Qlrg);
        ScriviSerieDecimaleSingle(uscitaRisc, QStringLiteral("nrg"), z.nrg);

        Mensile qhr{};
        for (int m = 1; m <= 12; ++m) {
            qhr[m] = static_cast<float>(z.Qle[m] + static_cast<double>(z.Q1h[m]) + z.Qlrg[m] - z.Qauxelrh[m]);
            stato.QhrEdificio[m] += static_cast<double>(qhr[m]);
            stato.QauxeEdificio[m] += z.Qauxe[m];
        }
        ScriviSerieDecimaleSingle(uscitaRisc, QStringLiteral("Qhr"), qhr);

        // Cooling.
        const Mensile64 qndC = LeggiSerieFiglio(zs.GetChildWithTag(QStringLiteral("Raffrescamento")), QStringLiteral("Qnd"));
        const XmlNode uscitaRaff = uscita.NewChild(QStringLiteral("Raffrescamento"));
        Mensile64 qc{};
        for (int m = 1; m <= 12; ++m) {
            const int giorni = GiorniRaffrescamentoMese(stato, m);
            if (giorni == 0)
                continue;
            const int d = mGlobalFunctions::GiorniMese(m);
            double q = qndC[m];
            if (giorni != d)
                q = q * giorni / d;
            qc[m] = Intero(static_cast<double>(ConvertiUnitaEnergia(q)));
            stato.QcEdificio[m] += qc[m];
        }
        ScriviSerieIntera(uscitaRaff, QStringLiteral("Qc"), qc);
    }

    // Load factor of the emission terminals.
    for (int m = 1; m <= 12; ++m) {
        const int g = stato.CalcolaGiorniRiscaldamento(m);
        if (stato.Q1hEdificio[m] > 0.0 && stato.PotenzaTerminaliEdificio > 0.0f && g > 0)
            stato.FattoreCaricoEmissione[m] = static_cast<float>(
                stato.Q1hEdificio[m] / (static_cast<double>(stato.PotenzaTerminaliEdificio) * 1000.0 * g * 24.0));
    }
    return true;
}

} // namespace mCalcolo
