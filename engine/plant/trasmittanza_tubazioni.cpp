#include "engine/plant/trasmittanza_tubazioni.h"

#include "engine/plant/appendice_a.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_appendice_a.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace CalcoloSottosistemi {

const QString MessaggioProfondita = QStringLiteral(
    "Dato non corretto! Il valore di profondità di incasso è inferiore del raggio della tubazione.");
const QString MessaggioInterasse = QStringLiteral(
    "Dato non corretto! Il valore di interasse delle tubazioni è inferiore del diametro della tubazione.");
const QString MessaggioDatiNonValidi = QStringLiteral(
    "Dato non corretto! Diametro, profondità di incasso e conduttività degli strati isolanti e del materiale "
    "intorno alla tubazione devono essere maggiori di zero: trasmittanza non calcolata.");

namespace {

constexpr double pi = 3.14159265358979;

// The surface coefficient of pipes in air: the panel's working value, or,
// on a record that did not pass through the panel, the one of its position.
int CoefficienteAria(const DatiAppendiceA& d)
{
    if (d.CodiceAria == 4 || d.CodiceAria == 10)
        return d.CodiceAria;
    return d.PosizioneTubazioni == 1 ? 10 : 4;
}

} // namespace

float ResistenzaStrato(float lambda, float diametroEsterno, float diametroInterno)
{
    const double fattore = lambda == 0.0f ? 0.0 : 1.0 / (2.0 * static_cast<double>(lambda));
    const double logaritmo = diametroInterno == 0.0f
                                 ? 0.0
                                 : std::log(static_cast<double>(diametroEsterno) / static_cast<double>(diametroInterno));
    return static_cast<float>(logaritmo * fattore);
}

float ResistenzaTerreno(float r, float lambdaG, float z, float d)
{
    const double fattore = lambdaG == 0.0f ? 0.0 : 1.0 / (2.0 * static_cast<double>(lambdaG));
    const double logaritmo = d == 0.0f ? 0.0 : std::log(4.0 * static_cast<double>(z) / static_cast<double>(d));
    return static_cast<float>(static_cast<double>(r) + logaritmo * fattore);
}

float ResistenzaAria(float r, int h, float d)
{
    const double hd = static_cast<double>(h) * static_cast<double>(d);
    if (hd == 0.0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(r) + 1.0 / hd);
}

float ResistenzaCoppia(float z, float e, float lambdaG)
{
    const double fattore = lambdaG == 0.0f ? 0.0 : 1.0 / (2.0 * static_cast<double>(lambdaG));
    if (e == 0.0f)
        return 0.0f;
    const double zz = static_cast<double>(z), ee = static_cast<double>(e);
    return static_cast<float>(std::log(std::sqrt(1.0 + 4.0 * zz * zz / (ee * ee))) * fattore);
}

bool CalcolaTrasmittanzaTubazione(DatiAppendiceA& d, int tipo, bool interrata, float& u, SinkMessaggi& messaggi)
{
    double valore = 0.0;
    float r = 0.0f;
    const float de = d.DiametroEsterno;
    float diametro = de;
    const bool inAria = !interrata && (tipo == 0 || tipo == 1);
    const bool nelTerreno = interrata || tipo == 2 || tipo == 3;

    if (tipo != 0 || interrata) {
        // A count out of 1..5 (a file, a typed box) never reaches past the five layers.
        const int n = std::clamp(static_cast<int>(std::lround(d.NumeroStrati)), 1, MaxStratiIsolanti);
        bool valido = de > 0.0f;
        for (int j = 0; j < n && valido; ++j) {
            const StratoIsolante& s = d.Strati[static_cast<std::size_t>(j)];
            const float interno = diametro;
            diametro = interno + 2.0f * s.SpessoreStrato;
            valido = s.LambdaStrato > 0.0f && diametro > 0.0f;
            if (valido)
                r += ResistenzaStrato(s.LambdaStrato, diametro, interno);
        }
        if (valido && nelTerreno)
            valido = d.Profondita > 0.0f && d.LambdaG > 0.0f;
        if (!valido) {
            messaggi.Messaggio(MessaggioDatiNonValidi, TipoMessaggio::Errore);
            return false;
        }
        if (d.Profondita > 0.0f && diametro / 2.0f > d.Profondita) {
            messaggi.Messaggio(MessaggioProfondita, TipoMessaggio::Errore);
            return false;
        }
        if (d.Interasse > 0.0f && diametro > d.Interasse) {
            messaggi.Messaggio(MessaggioInterasse, TipoMessaggio::Errore);
            return false;
        }
    }

    const float z = d.Profondita, lambdaG = d.LambdaG;
    if (inAria && tipo == 0) {
        const int h = CoefficienteAria(d);
        if (h == 10) {
            valore = mCalcolo::TrasmittanzaTuboNudoEsterno(de);
        } else if (d.PosizioneTubazioni == 0 || d.PosizioneTubazioni == 3) {
            const float thetaA = d.PosizioneTubazioni == 0 ? 20.0f : 15.0f;
            valore = mCalcolo::TrasmittanzaTuboNudo(de, static_cast<double>(d.TempMediaRiscaldamento.value_or(0.0f) - thetaA));
        }
    } else if (interrata && tipo == 0) {
        valore = pi / static_cast<double>(ResistenzaTerreno(r, lambdaG, z, diametro));
    } else if (inAria && tipo == 1) {
        const float ra = ResistenzaAria(r, CoefficienteAria(d), diametro);
        valore = ra > 0.0f ? pi / static_cast<double>(ra) : 0.0;
    } else if (interrata && tipo == 1) {
        valore = pi / static_cast<double>(ResistenzaTerreno(r, lambdaG, z, diametro) + ResistenzaCoppia(z, d.Interasse, lambdaG));
    } else if (tipo == 2) {
        const float rt = ResistenzaTerreno(r, lambdaG, z, diametro);
        valore = rt != 0.0f ? pi / static_cast<double>(rt) : 0.0;
    } else if (tipo == 3) {
        valore = pi / static_cast<double>(ResistenzaTerreno(r, lambdaG, z, diametro) + ResistenzaCoppia(z, d.Interasse, lambdaG));
    }
    // A resistance of 0 (or a depth within the pipe's 4 z / D < 1) has no
    // meaningful transmittance: the section counts no loss rather than a
    // value with no sense.
    if (!std::isfinite(valore) || valore < 0.0)
        valore = 0.0;

    const float uMese = static_cast<float>(valore);
    for (int m = 1; m <= 12; ++m)
        d.TrasmittanzaMensile[static_cast<std::size_t>(m)] = uMese;
    u = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(uMese, "0.0000"))));
    return true;
}

bool TrasmittanzaDaCalcolare(bool origineManuale, int posizione, int tipo, bool metodoManuale, int indiceMetodo)
{
    if (origineManuale || posizione == 4 || tipo != 0)
        return false;
    if (posizione == 2)
        return true;
    if (posizione == 0 || posizione == 1 || posizione == 3)
        return !metodoManuale && indiceMetodo == 0;
    return false;
}

float TrasmittanzaEquivalenteRaccordi(float diametro, float temperaturaMedia)
{
    return mCalcolo::TrasmittanzaTuboNudo(diametro, static_cast<double>(temperaturaMedia - 15.0f));
}

float LunghezzaEquivalenteSingolarita(int pompe, int valvole, int flange)
{
    return 0.3f * static_cast<float>(pompe) + 0.6f * static_cast<float>(valvole) + 0.1f * static_cast<float>(flange);
}

float LunghezzaEquivalenteStaffe(float lunghezza)
{
    return lunghezza / 10.0f;
}

} // namespace CalcoloSottosistemi

#include "document/pagine/impianto_emissione_regolazione.h"
#include "xml/xml_node.h"

namespace CalcoloSottosistemi {

double SommaPotenzaTerminali(const XmlNode& docZone, const QString& zonaCorrente,
                             const std::vector<DatiSottosistemaER>& sottosistemiCorrenti)
{
    double somma = 0.0;
    if (docZone) {
        for (XmlNode zona = docZone.FirstChild(); zona; zona = zona.NextSibling()) {
            if (zona.GetTag() != u"Zona" || zona.GetAttrValue(QStringLiteral("id")) == zonaCorrente)
                continue;
            const XmlNode er = zona.GetChildWithTag(QStringLiteral("Emissione_Regolazione"));
            XmlNode s = er ? er.GetChildWithTag(QStringLiteral("Sottosistema")) : XmlNode();
            for (; s; s = s.NextSibling())
                somma += mGlobalFunctions::LeggiNumero(
                    QStringView(s.GetChildContent(QStringLiteral("Potenza_Totale_Terminali"))));
        }
    }
    for (const DatiSottosistemaER& d : sottosistemiCorrenti)
        somma += static_cast<double>(d.PotenzaTotaleTerminali.value_or(0.0f));
    return somma;
}

} // namespace CalcoloSottosistemi
