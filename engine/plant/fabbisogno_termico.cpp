#include "engine/plant/fabbisogno_termico.h"

#include "engine/plant/aiuti_impianto.h"
#include "engine/plant/appendice_a.h"
#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "app/numeri.h"

namespace mCalcolo {

namespace {

double frazioneRiscaldamento(const StatoCalcolo& stato, int m)
{
    return static_cast<double>(stato.CalcolaGiorniRiscaldamento(m)) / static_cast<double>(mGlobalFunctions::GiorniMese(m));
}

QString nomeVoce(int numero, const XmlNode& voce)
{
    return DescriviElemento(QStringLiteral("distribuzione di riscaldamento, voce"), numero, voce);
}

// Pumps of a network entry.
void pompe(const StatoCalcolo& stato, const XmlNode& adAcqua, Mensile64& a, Mensile64& b)
{
    const std::int16_t modo =
        static_cast<std::int16_t>(CodicePercorso(adAcqua, QStringLiteral("Funzionamento_Pompa"), QStringLiteral("Codice")) - 1);
    const float fv = SinglePercorso(adAcqua, QStringLiteral("Fattore_Variazione_Velocita_Pompa_FV"));
    float p = 0.0f;
    if (CodicePercorso(adAcqua, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2)
        p = SinglePercorso(adAcqua, QStringLiteral("Potenza_Elettrica_Pompa"));
    else
        p = CalcolaPotenzaPompa(SinglePercorso(adAcqua, QStringLiteral("Portata_Acqua")),
                                SinglePercorso(adAcqua, QStringLiteral("Prevalenza_Richiesta")));
    CalcolaAusiliariDistribuzione(stato, p, fv, modo, a, b);
}

bool ventilatori(const StatoCalcolo& stato, const XmlNode& adAria, Mensile64& a, Mensile64& b, QString& errore)
{
    const std::int16_t modo = static_cast<std::int16_t>(
        CodicePercorso(adAria, QStringLiteral("Funzionamento_Elettroventilatore"), QStringLiteral("Codice")) - 1);
    const float fv = SinglePercorso(adAria, QStringLiteral("Fattore_Variazione_Velocita_Elettroventilatore_FV"));
    float p = 0.0f;
    if (CodicePercorso(adAria, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2) {
        p = SinglePercorso(adAria, QStringLiteral("Potenza_Elettrica_Ventilatore"));
    } else {
        const std::int16_t conosco =
            static_cast<std::int16_t>(CodicePercorso(adAria, QStringLiteral("Conosco_Rendimento"), QStringLiteral("Codice")) - 1);
        if (conosco == 0) {
            const float rendimento =
                SinglePercorso(adAria, QStringLiteral("Con_Rendimento"), QStringLiteral("Rendimento_Elettroventilatore"));
            if (rendimento == 0.0f) {
                errore = QStringLiteral("il rendimento dell'elettroventilatore è 0");
                return false;
            }
            p = CalcolaPotenzaVentilatoreConRendimento(
                SinglePercorso(adAria, QStringLiteral("Con_Rendimento"), QStringLiteral("Portata_Aria")),
                SinglePercorso(adAria, QStringLiteral("Con_Rendimento"), QStringLiteral("Pressione_Totale")), rendimento);
        } else if (conosco == 1) {
            const std::int16_t tipo = static_cast<std::int16_t>(
                CodicePercorso(adAria, QStringLiteral("Senza_Rendimento"), QStringLiteral("Tipo_Ventilatore"), QStringLiteral("Codice"))
                - 1);
            if (tipo != 0 && tipo != 1) {
                errore = QStringLiteral("manca il tipo di alimentazione dell'elettroventilatore (monofase o trifase)");
                return false;
            }
            p = CalcolaPotenzaVentilatoreSenzaRendimento(
                tipo, SinglePercorso(adAria, QStringLiteral("Senza_Rendimento"), QStringLiteral("Corrente_Assorbita")),
                SinglePercorso(adAria, QStringLiteral("Senza_Rendimento"), QStringLiteral("Tensione")),
                SinglePercorso(adAria, QStringLiteral("Senza_Rendimento"), QStringLiteral("CosFi")));
        } else {
            errore = QStringLiteral("non è indicato se il rendimento dell'elettroventilatore è disponibile");
            return false;
        }
    }
    CalcolaAusiliariDistribuzione(stato, p, fv, modo, a, b);
    return true;
}

} // namespace

void CalcolaAusiliariDistribuzione(const StatoCalcolo& stato, float potenza, float fv, std::int16_t modo, Mensile64& a,
                                   Mensile64& b)
{
    Mensile ore{};
    for (int m = 1; m <= 12; ++m) {
        if (modo == 0)
            ore[m] = stato.FattoreCaricoEmissione[m] * 24.0f;
        else if (modo == 1)
            ore[m] = 24.0f;
        else
            ore[m] = 0.0f;
    }
    CalcolaEnergiaAusiliaria(stato, a, b, ore, fv, potenza);
}

float CalcolaPotenzaVentilatoreConRendimento(float portata, float pressione, float rendimento)
{
    const float prodotto = portata * pressione;
    if (rendimento == 0.0f)
        return 0.0f;
    return prodotto / rendimento;
}

float CalcolaPotenzaVentilatoreSenzaRendimento(std::int16_t tipo, float corrente, float tensione, float cosFi)
{
    const float k = tipo == 1 ? 1.73f : 1.0f;
    return tensione * k * corrente * cosFi;
}

bool CalcolaFabbisognoTermico(StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& sezione, QString& errore)
{
    const XmlNode distribuzione = progetto.GetChildWithTag(QStringLiteral("Distribuzione"));
    if (!distribuzione) {
        errore = QStringLiteral("manca la sezione della distribuzione di riscaldamento (\"Distribuzione\") del progetto");
        return false;
    }
    const XmlNode risc = sezione.NewChild(QStringLiteral("Riscaldamento"));
    ScriviSerieMensile(risc, QStringLiteral("Qauxe"), stato.QauxeEdificio);

    Mensile64 qld{}, qrhd{}, qauxd{}, qauxdlrh{}, qls{}, qrhs{}, qgnout{};
    Mensile etaD{}, etas{};

    int numero = 0;
    for (XmlNode voce = distribuzione.FirstChild(); voce; voce = voce.NextSibling()) {
        if (voce.GetNumChildren() == 0)
            break;
        ++numero;
        const int modalita = CodicePercorso(voce, QStringLiteral("Modalita_Funzionamento"), QStringLiteral("Codice")) - 1;
        if (modalita == 2)
            continue; // cooling only

        Mensile64 qldE{}, qrhdE{}, a{}, b{};
        const XmlNode rendimento = voce.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione"));
        const int metodo = CodicePercorso(rendimento, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice")) - 1;
        if (metodo == 0 || metodo == 2) {
            const float eta = metodo == 0 ? SinglePercorso(rendimento, QStringLiteral("Valori_Da_Prospetti"),
                                                           QStringLiteral("Riscaldamento"), QStringLiteral("Valore"))
                                          : SinglePercorso(rendimento, QStringLiteral("Inserimento_Manuale"),
                                                           QStringLiteral("Riscaldamento"));
            // Qhr already covers the heating days only: no further scaling.
            for (int m = 1; m <= 12; ++m)
                if (eta != 0.0f)
                    qldE[m] = Intero(static_cast<double>(1.0f - eta) / static_cast<double>(eta) * stato.QhrEdificio[m]);
        } else if (metodo == 1) {
            CalcolaPerditeAppendiceA(stato, rendimento, qldE, qrhdE);
            for (int m = 1; m <= 12; ++m)
                qldE[m] = Intero(qldE[m] * frazioneRiscaldamento(stato, m));
        } else {
            errore = nomeVoce(numero, voce) + QStringLiteral(": manca il metodo di calcolo del rendimento di distribuzione");
            return false;
        }

        const XmlNode ausiliari = voce.GetChildWithTag(QStringLiteral("Ausiliari_Distribuzione"));
        const XmlNode adAcqua = ausiliari ? ausiliari.GetChildWithTag(QStringLiteral("Ad_Acqua")) : XmlNode();
        if (FlagPercorso(adAcqua, QStringLiteral("Ausiliari_Presenti"))) {
            pompe(stato, adAcqua, a, b);
            if (metodo == 0)
                b.fill(0.0); // table efficiencies already count the recovery
        }
        for (int m = 1; m <= 12; ++m) {
            qauxd[m] += a[m] * frazioneRiscaldamento(stato, m);
            qauxdlrh[m] += b[m];
        }

        a.fill(0.0);
        b.fill(0.0);
        const XmlNode adAria = ausiliari ? ausiliari.GetChildWithTag(QStringLiteral("Ad_Aria")) : XmlNode();
        if (FlagPercorso(adAria, QStringLiteral("Ausiliari_Presenti"))) {
            QString dettaglio;
            if (!ventilatori(stato, adAria, a, b, dettaglio)) {
                errore = nomeVoce(numero, voce) + QStringLiteral(": ") + dettaglio;
                return false;
            }
        }
        for (int m = 1; m <= 12; ++m) {
            qld[m] += qldE[m];
            qrhd[m] += qrhdE[m];
            qauxd[m] += a[m] * frazioneRiscaldamento(stato, m);
            qauxdlrh[m] += b[m];
            qld[m] = Intero(qld[m]);
            qrhd[m] = Intero(qrhd[m]);
            qauxd[m] = Intero(qauxd[m]);
            qauxdlrh[m] = Intero(qauxdlrh[m]);
        }
    }

    // Storage tank of the heating plant.
    const XmlNode accumulo = progetto.GetChildWithTag(QStringLiteral("Accumulo"));
    if (accumulo && accumulo.GetNumChildren() > 0 && FlagPercorso(accumulo, QStringLiteral("Accumulo_SiNo"))) {
        const XmlNode perdite = accumulo.GetChildWithTag(QStringLiteral("Perdite_Accumulo"));
        const int origine = CodicePercorso(perdite, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) - 1;
        if (origine == 0) {
            CalcolaPerditeAccumulo(qls, SinglePercorso(perdite, QStringLiteral("Calcolo_KBoll"), QStringLiteral("KBoll")),
                                   SinglePercorso(perdite, QStringLiteral("TMedia_Accumulo")),
                                   SinglePercorso(perdite, QStringLiteral("T_Ambiente")));
            for (int m = 1; m <= 12; ++m)
                qls[m] = Intero(qls[m] * frazioneRiscaldamento(stato, m));
        } else if (origine == 1) {
            const float p = SinglePercorso(perdite, QStringLiteral("Perdite_Orarie_Accumulo"));
            for (int m = 1; m <= 12; ++m)
                qls[m] = Intero(static_cast<double>(p * 24.0f * static_cast<float>(stato.CalcolaGiorniRiscaldamento(m))));
        }
        // The losses already cover the heating days only: all of them are recovered
        // unless the tank stands in an unheated room.
        const bool nonRiscaldato = FlagPercorso(perdite, QStringLiteral("In_Ambiente_Non_Risc"));
        for (int m = 1; m <= 12; ++m)
            qrhs[m] = nonRiscaldato ? 0.0 : qls[m];
    }

    for (int m = 1; m <= 12; ++m) {
        const double qhr = static_cast<double>(static_cast<float>(stato.QhrEdificio[m]));
        if (qld[m] - qrhd[m] > 0.0 && qhr + qld[m] - qrhd[m] != 0.0)
            etaD[m] = static_cast<float>(mGlobal::ArrotondaBancario(qhr / (qhr + qld[m] - qrhd[m]), 4));
        const double y = static_cast<double>(static_cast<float>(qld[m] - qrhd[m] + stato.QhrEdificio[m]));
        if (y + qls[m] - qrhs[m] > 0.0)
            etas[m] = static_cast<float>(mGlobal::ArrotondaBancario(y / (y + qls[m] - qrhs[m]), 4));
        qgnout[m] = qld[m] + stato.QhrEdificio[m] - qrhd[m] - qauxdlrh[m] + qls[m] - qrhs[m];
        if (qgnout[m] < 0.0)
            qgnout[m] = 0.0;
        stato.FattoreCaricoEmissione[m] =
            static_cast<float>(mGlobal::ArrotondaBancario(static_cast<double>(stato.FattoreCaricoEmissione[m]), 4));
    }

    ScriviSerieMensile(risc, QStringLiteral("FCe"), stato.FattoreCaricoEmissione);
    ScriviSerieIntera(risc, QStringLiteral("Qld"), qld);
    ScriviSerieIntera(risc, QStringLiteral("Qrhd"), qrhd);
    ScriviSerieMensile(risc, QStringLiteral("EtaD"), etaD);
    ScriviSerieIntera(risc, QStringLiteral("Qauxd"), qauxd);
    ScriviSerieIntera(risc, QStringLiteral("Qauxdlrh"), qauxdlrh);
    ScriviSerieIntera(risc, QStringLiteral("Qls"), qls);
    ScriviSerieIntera(risc, QStringLiteral("Qrhs"), qrhs);
    ScriviSerieMensile(risc, QStringLiteral("Etas"), etas);
    ScriviSerieMensile(risc, QStringLiteral("Qgnout"), qgnout);
    ScriviSerieMensile(sezione.NewChild(QStringLiteral("Raffrescamento")), QStringLiteral("Qc"), stato.QcEdificio);
    ScriviSerieMensile(sezione.NewChild(QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Qgnout"),
                       stato.QgnoutAcsEdificio);
    return true;
}

} // namespace mCalcolo
