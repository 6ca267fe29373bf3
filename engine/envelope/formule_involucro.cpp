/*
 * Finds building components in an XML tree by their code, reads and tests their fields, and works
 * out small heat-loss and solar-gain values. The look-ups rest on one search, TrovaStruttura; the
 * checks add the component kind to it, and the loaders fill their output parameters after those
 * tests have passed. Overloads taking the application context hand its documents to the versions
 * that take nodes. CalcolaFattoreSchermature builds on the monthly table of
 * TrovaFrazioneSchermature. Nothing is kept between calls, so the functions can be called in
 * whatever order suits the caller.
 */
#include "engine/envelope/formule_involucro.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

#include <array>
#include <cmath>
#include <deque>

namespace ModuloB {

namespace {

constexpr double PiGreco = 3.14159265358979;

// The kind code decides how the rest of a component is read: the checks below take 1 as opaque, 2
// as transparent and 4 as special, with LeggiTipoSpeciale then telling the special kinds apart.
std::int16_t tipoComponente(const XmlNode& struttura)
{
    const QString testo = mCalcolo::LeggiContenuto(struttura, QStringLiteral("Tipo_Di_Componente"),
                                                   QStringLiteral("Codice"));
    return mGlobal::ArrotondaIntero16(mGlobalFunctions::LeggiNumero(QStringView(testo)));
}

// The special kind counts only inside a component of kind 4: a node of kind 1 that carries special
// kind 2 is refused. An unknown code gives false too.
bool verificaSpeciale(const XmlNode& strutture, const QString& codice, std::int16_t tipoSpeciale)
{
    XmlNode nodo;
    if (!TrovaStrutturaProgetto(strutture, codice, nodo))
        return false;
    return tipoComponente(nodo) == 4 && LeggiTipoSpeciale(nodo) == tipoSpeciale;
}

} // namespace

// The sought code is put in upper case but the stored id is compared as it stands, so ids must be
// in upper case to match. An empty root gives the same empty node as an unknown code.
XmlNode TrovaStruttura(const XmlNode& strutture, const QString& codice)
{
    if (!strutture)
        return {};
    const QString id = codice.toUpper();
    auto cercata = [&id](const XmlNode& nodo) {
        return nodo.GetTag() == u"Struttura" && nodo.GetAttrValue(QStringLiteral("id")) == id;
    };
    // The components lie right below the root: the root and its children are
    // the first two levels of the search below, looked at without a queue.
    if (cercata(strutture))
        return strutture;
    for (XmlNode figlio = strutture.FirstChild(); figlio; figlio = figlio.NextSibling())
        if (cercata(figlio))
            return figlio;
    // Level by level from the root, as the components documents are searched everywhere.
    std::deque<XmlNode> coda{strutture};
    // The queue starts again from the root, so the first two levels are compared twice. Taking
    // from the front and adding at the back keeps the order by depth: of two nodes with the same
    // id the shallower wins, and at equal depth the earlier in the document.
    while (!coda.empty()) {
        const XmlNode nodo = coda.front();
        coda.pop_front();
        if (cercata(nodo))
            return nodo;
        for (XmlNode figlio = nodo.FirstChild(); figlio; figlio = figlio.NextSibling())
            coda.push_back(figlio);
    }
    return {};
}

bool TrovaStrutturaProgetto(const XmlNode& struttureProgetto, const QString& codice, XmlNode& nodo)
{
    const XmlNode trovato = TrovaStruttura(struttureProgetto, codice);
    if (!trovato)
        return false;
    nodo = trovato;
    return true;
}

std::int16_t LeggiGiacitura(const XmlNode& struttureProgetto, const QString& codice)
{
    XmlNode nodo;
    if (!TrovaStrutturaProgetto(struttureProgetto, codice, nodo))
        return 0;
    const QString testo = mCalcolo::LeggiContenuto(nodo, QStringLiteral("Dati_Componente"),
                                                   QStringLiteral("Giacitura"), QStringLiteral("Codice"));
    return mGlobal::ArrotondaIntero16(mGlobalFunctions::LeggiNumeroLocale(testo));
}

bool VerificaPavimento(const XmlNode& struttureProgetto, const QString& codice)
{
    return verificaSpeciale(struttureProgetto, codice, 1);
}

bool VerificaCassonetto(const XmlNode& struttureProgetto, const QString& codice)
{
    return verificaSpeciale(struttureProgetto, codice, 2);
}

bool VerificaTrasparente(const XmlNode& struttureProgetto, const QString& codice)
{
    XmlNode nodo;
    return TrovaStrutturaProgetto(struttureProgetto, codice, nodo) && tipoComponente(nodo) == 2;
}

QString LeggiDescrizioneStruttura(const XmlNode& archivioUtente, const XmlNode& struttureProgetto,
                                  const QString& codice, std::int32_t archivio)
{
    XmlNode documento;
    if (archivio == 0)
        documento = archivioUtente;
    else if (archivio == 1)
        documento = struttureProgetto;
    else
        return {};
    return TrovaStruttura(documento, codice).GetChildContent(QStringLiteral("Descrizione"));
}

// This overload and the five after it just choose the document, so a change of rule belongs in the
// node versions above.
bool TrovaStrutturaProgetto(const ContestoApplicazione& contesto, const QString& codice, XmlNode& nodo)
{
    return TrovaStrutturaProgetto(contesto.DocStruttureProgetto, codice, nodo);
}

std::int16_t LeggiGiacitura(const ContestoApplicazione& contesto, const QString& codice)
{
    return LeggiGiacitura(contesto.DocStruttureProgetto, codice);
}

bool VerificaPavimento(const ContestoApplicazione& contesto, const QString& codice)
{
    return VerificaPavimento(contesto.DocStruttureProgetto, codice);
}

bool VerificaCassonetto(const ContestoApplicazione& contesto, const QString& codice)
{
    return VerificaCassonetto(contesto.DocStruttureProgetto, codice);
}

bool VerificaTrasparente(const ContestoApplicazione& contesto, const QString& codice)
{
    return VerificaTrasparente(contesto.DocStruttureProgetto, codice);
}

QString LeggiDescrizioneStruttura(const ContestoApplicazione& contesto, const QString& codice,
                                  std::int32_t archivio)
{
    return LeggiDescrizioneStruttura(contesto.DocArchivioStrutture, contesto.DocStruttureProgetto, codice,
                                     archivio);
}

std::int16_t LeggiTipoSpeciale(const XmlNode& struttura)
{
    const XmlNode tipo = struttura.GetChildWithTag(QStringLiteral("Tipo_Speciale"));
    if (!tipo)
        return 0;
    return static_cast<std::int16_t>(tipo.GetChildIntValue(QStringLiteral("Codice")));
}

// The tests stand before the first output is written, which keeps the caller's values whole on
// false. Archive 1 selects the project's components for the description, so the empty node passed
// as user archive is not searched.
bool CaricaDatiPavimento(const XmlNode& struttureProgetto, const QString& codice, float& trasmittanza,
                         float& superficie, float& hg, QString& descrizione)
{
    XmlNode nodo;
    if (!TrovaStrutturaProgetto(struttureProgetto, codice, nodo))
        return false;
    if (tipoComponente(nodo) != 4 || LeggiTipoSpeciale(nodo) != 1)
        return false;
    const auto valore = [&](const QString& tag) {
        return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(
            mCalcolo::LeggiContenuto(nodo, QStringLiteral("Dati_Componente"), QStringLiteral("Output"), tag))));
    };
    trasmittanza = valore(QStringLiteral("Trasmittanza_Termica"));
    superficie = valore(QStringLiteral("Superficie_Disperdente"));
    hg = valore(QStringLiteral("Hg"));
    descrizione = LeggiDescrizioneStruttura(XmlNode(), struttureProgetto, codice, 1);
    return true;
}

bool CaricaDatiPavimento(const ContestoApplicazione& contesto, const QString& codice, float& trasmittanza,
                         float& superficie, float& hg, QString& descrizione)
{
    return CaricaDatiPavimento(contesto.DocStruttureProgetto, codice, trasmittanza, superficie, hg, descrizione);
}

// The refusals all return before an output is assigned, and this order must be kept: giacitura is
// set once the position is accepted, and nothing after that point returns false.
bool CaricaDatiOpaco(const XmlNode& struttureProgetto, const QString& codice, float& trasmittanza,
                     float& assorbimento, QString& descrizione, int& giacitura)
{
    const QString c = codice.toUpper();
    XmlNode nodo;
    if (!TrovaStrutturaProgetto(struttureProgetto, c, nodo))
        return false;
    const auto numero = [](const QString& testo) {
        return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(testo)));
    };
    const QString dati = QStringLiteral("Dati_Componente");
    const std::int16_t tipo = tipoComponente(nodo);
    float u = 0.0f;
    if (tipo == 1) {
        const int g = LeggiGiacitura(struttureProgetto, c);
        if (g < 1 || g > 3)
            return false;
        giacitura = g;
        u = numero(mCalcolo::LeggiContenuto(nodo, dati, QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")));
    } else if (tipo == 4 && LeggiTipoSpeciale(nodo) == 2) {
        // A roller-shutter box holds U under Trasmittanza_Termica/Valore, an opaque component
        // under Output/Trasmittanza_Termica, so the branches cannot share one path.
        u = numero(mCalcolo::LeggiContenuto(nodo, dati, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")));
    } else {
        return false;
    }
    trasmittanza = u;
    assorbimento = numero(mCalcolo::LeggiContenuto(nodo, dati, QStringLiteral("Fattore_assorbimento_solare")));
    descrizione = LeggiDescrizioneStruttura(XmlNode(), struttureProgetto, c, 1);
    return true;
}

bool CaricaDatiOpaco(const ContestoApplicazione& contesto, const QString& codice, float& trasmittanza,
                     float& assorbimento, QString& descrizione, int& giacitura)
{
    return CaricaDatiOpaco(contesto.DocStruttureProgetto, codice, trasmittanza, assorbimento, descrizione, giacitura);
}

// Works in double and narrows to float after rounding. Distance 10 and height 5 give the
// arctangent of 0.5, 26.56505 degrees, returned as 26.57. A zero distance gives 0, not 90 degrees.
float CalcolaAngolo(float distanza, float altezza)
{
    if (distanza == 0.0f)
        return 0.0f;
    const double angolo = std::atan(double(altezza) / double(distanza)) * 180.0 / PiGreco;
    return static_cast<float>(mGlobal::ArrotondaBancario(angolo, 2));
}

// Rounds by formatting the quotient to two decimals and reading the text back: a 1, b 1 and c 4
// give 0.3333, then 0.33. The test for 0 guards the division.
float CalcolaBtrx(float a, float b, float c)
{
    const float ab = a + b;
    const float totale = ab + c;
    if (totale == 0.0f)
        return 0.0f;
    const float quoziente = ab / totale;
    const QString testo = mGlobal::FormattaNumero(quoziente, u"0.00");
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(testo)));
}

// Element 0 is skipped, as in the monthly arrays, so both lists need a filler in front. With x =
// {9, 2, 3} and y = {9, 4} the sum is 2 x 4 + 3 x 0 = 8.
float SommaProdotti(std::span<const float> x, std::span<const float> y)
{
    float somma = 0.0f;
    for (std::size_t i = 1; i < x.size(); ++i)
        somma = somma + x[i] * (i < y.size() ? y[i] : 0.0f);
    return somma;
}

// A window of 2.0 with 1.5 of glass gives 0.25; the zero test guards the division.
float CalcolaFrazioneTelaio(float areaVetro, float areaFinestra)
{
    if (areaFinestra == 0.0f)
        return 0.0f;
    return 1.0f - areaVetro / areaFinestra;
}

float CalcolaAreaSolareOpaco(float alfa, float trasmittanza, float area)
{
    return alfa * 0.04f * trasmittanza * area;
}

float CalcolaProdotto(float a, float b)
{
    return a * b;
}

float CalcolaGgl(float ggln)
{
    return 0.9f * ggln;
}

float CalcolaHr(float emissivita)
{
    return 5.0f * emissivita;
}

// The type is the index, so the order of the values must not change. Type 9 holds 0, the same
// answer as a type out of range, and a caller cannot tell the two apart by the result.
float TrovaFattoreCorrezioneBtrx(std::int16_t tipo)
{
    static constexpr std::array<float, 11> valori{0.4f, 0.5f, 0.6f, 0.8f, 0.5f, 0.8f, 1.0f, 0.9f, 0.7f, 0.0f, 1.0f};
    if (tipo < 0 || tipo > 10)
        return 0.0f;
    return valori[std::size_t(tipo)];
}

// Rows follow the shutter type and columns the permeability: type 2 with permeability 1 gives
// 0.19. The range test must precede the access, since a plain array does not check its indexes.
float TrovaResistenzaChiusura(std::int16_t tipoChiusura, std::int16_t permeabilita)
{
    static constexpr float tabella[4][3] = {
        {0.09f, 0.12f, 0.15f},
        {0.12f, 0.16f, 0.22f},
        {0.13f, 0.19f, 0.26f},
        {0.14f, 0.22f, 0.30f},
    };
    if (tipoChiusura < 0 || tipoChiusura > 3 || permeabilita < 0 || permeabilita > 2)
        return 0.0f;
    return tabella[tipoChiusura][permeabilita];
}

Mensile TrovaFrazioneSchermature(const QString& esposizione)
{
    // One row for a month, one column for an exposure. The diagonal columns are the means of their
    // two neighbours, as south-east in the first row is (0.52 + 0.81) / 2 = 0.665, so changing a
    // main exposure means changing the columns beside it.
    static constexpr float tabella[12][8] = {
        // nord, nord/est, est, sud/est, sud, sud/ovest, ovest, nord/ovest
        {0, 0.26f, 0.52f, 0.665f, 0.81f, 0.6f, 0.39f, 0.195f},
        {0, 0.24f, 0.48f, 0.65f, 0.82f, 0.685f, 0.55f, 0.275f},
        {0, 0.33f, 0.66f, 0.735f, 0.81f, 0.72f, 0.63f, 0.315f},
        {0, 0.355f, 0.71f, 0.725f, 0.74f, 0.68f, 0.62f, 0.31f},
        {0, 0.355f, 0.71f, 0.665f, 0.62f, 0.63f, 0.64f, 0.32f},
        {0, 0.375f, 0.75f, 0.655f, 0.56f, 0.62f, 0.68f, 0.34f},
        {0, 0.37f, 0.74f, 0.68f, 0.62f, 0.675f, 0.73f, 0.365f},
        {0, 0.375f, 0.75f, 0.755f, 0.76f, 0.74f, 0.72f, 0.36f},
        {0, 0.365f, 0.73f, 0.775f, 0.82f, 0.745f, 0.67f, 0.335f},
        {0, 0.36f, 0.72f, 0.79f, 0.86f, 0.73f, 0.6f, 0.3f},
        {0, 0.31f, 0.62f, 0.73f, 0.84f, 0.57f, 0.3f, 0.15f},
        {0, 0.25f, 0.5f, 0.68f, 0.86f, 0.64f, 0.42f, 0.21f},
    };
    // The position of a name here becomes the column of the table, so both must keep the same
    // order.
    static const std::array<QString, 8> nomi{
        QStringLiteral("nord"), QStringLiteral("nord/est"), QStringLiteral("est"), QStringLiteral("sud/est"),
        QStringLiteral("sud"), QStringLiteral("sud/ovest"), QStringLiteral("ovest"), QStringLiteral("nord/ovest")};
    // Outer spaces and letter case do not matter, but the slash does: " Sud/Est " finds column 3,
    // while "sudest" leaves the starting column 0.
    const QString nome = esposizione.trimmed().toLower();
    std::size_t colonna = 0;
    for (std::size_t i = 0; i < nomi.size(); ++i)
        if (nome == nomi[i])
            colonna = i;
    Mensile fsh{};
    for (int m = 1; m <= 12; ++m)
        fsh[m] = tabella[m - 1][colonna];
    return fsh;
}

// The order of the tests matters: the range test protects the look-up in ListaEsposizioni, and the
// case without screens comes before the ggl test, so such a window gets 1 even when ggl is 0.
std::optional<Mensile> CalcolaFattoreSchermature(bool schermaturePresenti, std::int16_t esposizione,
                                                float ggl, float gglsh)
{
    if (esposizione < 0 || esposizione > 9)
        return std::nullopt;
    Mensile risultato{};
    if (!schermaturePresenti || esposizione <= 1) {
        for (int m = 1; m <= 12; ++m)
            risultato[m] = 1.0f;
        return risultato;
    }
    if (ggl == 0.0f)
        return risultato;
    const Mensile fsh = TrovaFrazioneSchermature(ListaEsposizioni()[esposizione]);
    // For south in month 1, with ggl 0.6 and gglsh 0.3, this is (0.19 x 0.6 + 0.81 x 0.3) / 0.6 =
    // 0.595. North has fraction 0 and stays at 1.
    for (int m = 1; m <= 12; ++m)
        risultato[m] = ((1.0f - fsh[m]) * ggl + fsh[m] * gglsh) / ggl;
    return risultato;
}

// Here fsh is a multiplier, 1 leaving the gain whole, unlike the time fraction of
// TrovaFrazioneSchermature, where 0 means no screening. With ggl 0.6, fsh 0.5, frame 0.2, area 2
// and 3 windows a month gets 0.6 x 0.5 x 0.8 x 2 x 3 = 1.44.
void CalcolaAreaSolareMensile(Mensile& areaSolare, const Mensile& fsh, float ggl, float frazioneTelaio,
                              float areaFinestra, std::int16_t numero)
{
    for (int m = 1; m <= 12; ++m)
        areaSolare[m] = ggl * fsh[m] * (1.0f - frazioneTelaio) * areaFinestra * float(numero);
}

} // namespace ModuloB
