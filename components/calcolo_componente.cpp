#include "components/calcolo_componente.h"

#include "components/physics/stratigrafia.h"
#include "components/physics/vetri_en673.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "engine/indices/verifica_limiti.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace mCalcoloComponente {

namespace {

const QString kPositiva = QStringLiteral("Positiva");
const QString kNegativa = QStringLiteral("Negativa");
const QString kNonRichiesta = QStringLiteral("Non richiesta");

float Num(const QString& testo)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo));
}

double NumD(const QString& testo)
{
    return mGlobalFunctions::LeggiNumeroLocale(testo);
}

QString F3(double v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.000");
}

QString F3(float v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.000");
}

// A grid's plaster cell as a Boolean: "True" or a number other than 0.
bool Vero(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t.isEmpty())
        return false;
    return mGlobal::ValoreIniziale(t) != 0.0;
}

bool CodiceLocale(const QString& codice)
{
    return codice.startsWith(QLatin1Char('#'));
}

// A stored number of the archive shown in the column's format.
QString DaArchivio(const XmlNode& materiale, const char* tag, const char* formato)
{
    QString t = materiale.GetChildContent(QLatin1String(tag));
    return mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(t), formato);
}

const QString kMsgCodice = QStringLiteral("Inserire un codice materiale valido!");
const QString kMsgSpessore = QStringLiteral("Lo spessore del materiale deve essere maggiore di zero!");
const QString kMsgConduttivita = QStringLiteral("Inserire una conduttività maggiore di zero!");
// Physical bounds of one layer: no building material insulates better than
// 0.001 W/(m·K) (vacuum panels stay above 0.002), and no layer of a wall or
// floor is thicker than 10 m; beyond them the figures would be meaningless.
constexpr double kSpessoreMassimo = 10.0;
constexpr double kConduttivitaMinima = 0.001;
const QString kMsgSpessoreMassimo = QStringLiteral("Lo spessore dello strato non può superare 10 m!");
const QString kMsgConduttivitaMinima =
    QStringLiteral("La conduttività del materiale non può essere minore di 0,001 W/(m·K)!");

} // namespace

// --- Opaque component from its layers -----------------------------------------------

EsitoOpaco CalcolaOpacoDaStrati(QList<StratoMostrato>& strati, const QString& rsi, const QString& rse,
                                const ArchiviMateriali& archivi, const XmlNode& doc13786)
{
    EsitoOpaco e;
    if (strati.isEmpty())
        return e;
    DatiStratigrafia dati;
    for (StratoMostrato& s : strati) {
        StratoStratigrafia l;
        l.CodiceMateriale = s.Codice;
        l.Categoria = s.Categoria;
        l.Spessore = NumD(s.Spessore);
        l.Densita = Num(s.MassaVolumica);
        l.Conduttivita = Num(s.Conduttivita);
        l.Conduttanza = Num(s.Conduttanza);
        // A layer given by its conductance: the equivalent conductivity, for
        // the engine only (the row keeps what the user sees).
        if (l.Conduttivita == 0.0f)
            l.Conduttivita = static_cast<float>(l.Conduttanza * l.Spessore);
        l.CapacitaTermica = Num(s.CapacitaTermica);
        if (s.Intonaco.isEmpty())
            s.Intonaco = QStringLiteral("0");
        l.Intonaco = Vero(s.Intonaco);
        dati.Strati.push_back(l);
    }
    dati.Rsi = Num(rsi);
    dati.Rse = Num(rse);

    const XmlNode doc = doc13786 ? doc13786 : XmlNode::NuovoDocumento(QStringLiteral("DocCalcolo13786"));
    RisultatiStratigrafia r;
    if (mAllineamentoStrutture::CalcolaCaratteristicheDinamiche(dati, r, archivi, doc, &e.ErroreDinamico))
        e.Risultati13786 = doc.GetChildWithTag(QStringLiteral("Output"));
    for (qsizetype i = 0; i < strati.size(); ++i) {
        const StratoStratigrafia& l = dati.Strati[static_cast<size_t>(i)];
        strati[i].Resistenza = mAllineamentoStrutture::CalcolaResistenzaStrato(l.Conduttivita, l.Conduttanza, l.Spessore);
    }
    e.MassaFrontale = Num(F3(r.MassaFrontale));
    e.MassaTotale = Num(F3(r.MassaTotale));
    e.Risultati = {mGlobal::FormattaNumeroLocale(r.SpessoreTotale, "0.00000"),
                   F3(r.MassaSuperficiale),
                   F3(dati.Rsi),
                   F3(r.SommaResistenze),
                   F3(dati.Rse),
                   F3(r.ResistenzaTotale),
                   F3(r.Trasmittanza),
                   F3(r.CapacitaTermicaInterna),
                   F3(r.CapacitaTermicaEsterna),
                   F3(r.TrasmittanzaPeriodica),
                   F3(r.FattoreAttenuazione),
                   // The time shift, calculated to the hundredth of an hour,
                   // shown as the lag of the inner flux (the engine's is signed).
                   mGlobal::FormattaNumeroLocale(mGlobal::SfasamentoNelGiorno(r.Sfasamento), "0.00")};
    e.Calcolato = true;
    return e;
}

// --- Layer grid ----------------------------------------------------------------------

bool CaricaMaterialeStrato(StratoMostrato& s, const QString& codice, const ArchiviMateriali& archivi)
{
    if (codice.isEmpty()) {
        const float r = s.Resistenza;
        s = StratoMostrato();
        s.Resistenza = r;
        s.Intonaco = QStringLiteral("0");
        return false;
    }
    if (CodiceLocale(codice))
        return false;
    const XmlNode m = mAllineamentoStrutture::CercaMateriale(codice, archivi);
    if (!m)
        return true;
    s.Categoria = m.GetChildContent(QStringLiteral("Categoria"));
    s.Codice = codice;
    s.Descrizione = m.GetChildContent(QStringLiteral("Descrizione"));
    s.Intonaco = m.GetChildContent(QStringLiteral("Intonaco"));
    s.Conduttivita =
        TestoConduttivita(mGlobalFunctions::LeggiNumero(m.GetChildContent(QStringLiteral("ConduttivitaCalcolo"))));
    s.Conduttanza = DaArchivio(m, "Conduttanza", "0.000");
    // A conductance material brings its own thickness; otherwise the row's stays.
    if (Num(s.Conduttanza) > 0.0f)
        s.Spessore = DaArchivio(m, "Spessore", "0.00000");
    s.MassaVolumica = DaArchivio(m, "Massa_Volumica", "0.000");
    s.CapacitaTermica = DaArchivio(m, "Capacita_Termica_Specifica", "0");
    QString mu = m.GetChildContent(QStringLiteral("ResVapDry"));
    double valoreMu = mGlobalFunctions::LeggiNumero(mu);
    const float letto = mAllineamentoStrutture::LeggiMuMateriale(m, valoreMu);
    s.ResVapDry = mGlobal::FormattaNumeroLocale(letto, "0");
    return false;
}

const char* FormatoConduttivita(double conduttivita)
{
    // Stored values pass through single precision: a few units in the
    // seventh digit are not a fourth decimal.
    const double treDecimali = std::round(conduttivita * 1000.0) / 1000.0;
    const double tolleranza = 1e-6 * std::max(1.0, std::fabs(conduttivita));
    return std::fabs(conduttivita - treDecimali) <= tolleranza ? "0.000" : "0.0000";
}

QString TestoConduttivita(double conduttivita)
{
    return mGlobal::FormattaNumeroLocale(conduttivita, FormatoConduttivita(conduttivita));
}

std::optional<double> SpessoreDiRiferimento(const QString& categoria, const QString& descrizione)
{
    static const QStringList equivalenti{QStringLiteral("MUR"), QStringLiteral("BLO"), QStringLiteral("SOL")};
    if (!equivalenti.contains(categoria.trimmed().toUpper()))
        return std::nullopt;
    // "... lambda equiv. a 40 mm" names it; otherwise the first single
    // thickness ("sp. 250 mm", "140 mm"), not a range ("40-60 mm").
    static const QRegularExpression dichiarato(QStringLiteral("equiv\\.?\\s+a\\s+(\\d+)\\s*mm"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression singolo(QStringLiteral("(?<![\\d.,-])(\\d+)\\s*mm"));
    QRegularExpressionMatch m = dichiarato.match(descrizione);
    if (!m.hasMatch())
        m = singolo.match(descrizione);
    if (!m.hasMatch())
        return std::nullopt;
    const double millimetri = m.captured(1).toDouble();
    if (!(millimetri > 0.0))
        return std::nullopt;
    return millimetri / 1000.0;
}

std::optional<QString> AvvisoSpessoreEquivalente(const StratoMostrato& s, double spessore)
{
    if (s.Codice.isEmpty() || CodiceLocale(s.Codice) || !(spessore > 0.0))
        return std::nullopt;
    const std::optional<double> riferimento = SpessoreDiRiferimento(s.Categoria, s.Descrizione);
    // Half a millimetre is what the grid's typing can miss by.
    if (!riferimento || std::fabs(spessore - *riferimento) < 0.0005)
        return std::nullopt;
    return QStringLiteral("Attenzione! Il materiale %1 (\"%2\") ha una conduttività equivalente valida per lo spessore di "
                          "%3 mm, ma lo strato è di %4 mm: la sua resistenza termica non è quella del materiale. "
                          "Verificare il materiale o lo spessore.")
        .arg(s.Codice, s.Descrizione, mGlobal::FormattaNumeroLocale(*riferimento * 1000.0, "0"),
             mGlobal::FormattaNumeroLocale(spessore * 1000.0, "0.0"));
}

std::optional<QString> VerificaSpessoreStrato(const StratoMostrato& s, double spessore)
{
    const bool rifiutato = CodiceLocale(s.Codice) ? spessore <= 0.0
                                                  : spessore <= 0.0 && Num(s.Conduttanza) == 0.0f;
    if (rifiutato)
        return kMsgSpessore;
    if (spessore > kSpessoreMassimo)
        return kMsgSpessoreMassimo;
    return std::nullopt;
}

std::optional<QString> VerificaConduttivitaStrato(double conduttivita)
{
    if (!(conduttivita > 0.0))
        return kMsgConduttivita;
    if (conduttivita < kConduttivitaMinima)
        return kMsgConduttivitaMinima;
    return std::nullopt;
}

void EliminaStratiVuoti(QList<StratoMostrato>& strati)
{
    strati.removeIf([](const StratoMostrato& s) { return s.Codice.isEmpty(); });
}

EsitoStratigrafia VerificaStratigrafia(QList<StratoMostrato>& strati, const ArchiviMateriali& archivi,
                                       bool verificaCondensa)
{
    EsitoStratigrafia e;
    if (strati.isEmpty())
        strati.append(StratoMostrato());
    const auto rifiuta = [&e](int riga, int colonna, const QString& messaggio) {
        e.Riga = riga;
        e.Colonna = colonna;
        e.Messaggio = messaggio;
        return e;
    };
    for (int i = 0; i < strati.size(); ++i) {
        StratoMostrato& s = strati[i];
        if (s.Codice.isEmpty()) {
            if (i == 0)
                return rifiuta(i, 1, QStringLiteral("Inserire almeno un codice materiale!"));
            continue;
        }
        const double d = NumD(s.Spessore);
        if (!CodiceLocale(s.Codice)) {
            const XmlNode m = mAllineamentoStrutture::CercaMateriale(s.Codice, archivi);
            if (!m)
                return rifiuta(i, 1, kMsgCodice);
            // An archive material with neither conductivity nor conductance
            // would add no resistance at all: refused like a typed one.
            QString k = m.GetChildContent(QStringLiteral("ConduttivitaCalcolo"));
            QString c = m.GetChildContent(QStringLiteral("Conduttanza"));
            if (!(mGlobalFunctions::LeggiNumero(k) > 0.0) && !(mGlobalFunctions::LeggiNumero(c) > 0.0))
                return rifiuta(i, 4, kMsgConduttivita);
            if (const auto msg = VerificaSpessoreStrato(s, d))
                return rifiuta(i, 5, *msg);
            continue;
        }
        if (s.Descrizione.isEmpty())
            return rifiuta(i, 2, QStringLiteral("Inserire una descrizione per il materiale!"));
        const float conduttanza = Num(s.Conduttanza);
        if (!(Num(s.Conduttivita) > 0.0f) && !(conduttanza > 0.0f))
            return rifiuta(i, 4, kMsgConduttivita);
        if (!(conduttanza > 0.0f))
            if (const auto msg = VerificaConduttivitaStrato(NumD(s.Conduttivita)))
                return rifiuta(i, 4, *msg);
        if (const auto msg = VerificaSpessoreStrato(s, d))
            return rifiuta(i, 5, *msg);
        if (conduttanza > 0.0f)
            s.Conduttivita = F3(conduttanza * d);
        if (!(Num(s.MassaVolumica) > 0.0f))
            return rifiuta(i, 7, QStringLiteral("Inserire una massa maggiore di zero!"));
        if (!(Num(s.CapacitaTermica) > 0.0f))
            return rifiuta(i, 8, QStringLiteral("Inserire una capacità termica specifica del materiale maggiore di zero!"));
        if (verificaCondensa && !(Num(s.ResVapDry) > 0.0f))
            return rifiuta(i, 9, QStringLiteral("Inserire un fattore di resistenza alla diffusione del vapore acqueo "
                                                "maggiore di zero!"));
    }
    return e;
}

ComandoStrato ComandoDaTag(const QString& tag)
{
    const QString t = tag.toLower();
    if (t == u"aggiungi")
        return ComandoStrato::Aggiungi;
    if (t == u"elimina")
        return ComandoStrato::Elimina;
    if (t == u"sposta su")
        return ComandoStrato::SpostaSu;
    if (t == QStringLiteral("sposta giù"))
        return ComandoStrato::SpostaGiu;
    if (t == u"duplica")
        return ComandoStrato::Duplica;
    if (t == u"azzera")
        return ComandoStrato::Azzera;
    return ComandoStrato::Nessuno;
}

bool EseguiComandoStrati(QList<StratoMostrato>& strati, ComandoStrato comando, int& corrente, bool confermato,
                         QString* messaggio)
{
    const int n = static_cast<int>(strati.size());
    switch (comando) {
    case ComandoStrato::Aggiungi:
        strati.append(StratoMostrato());
        corrente = static_cast<int>(strati.size()) - 1;
        return true;
    case ComandoStrato::Elimina:
        if (confermato && corrente >= 0 && corrente < n) {
            strati.removeAt(corrente);
            corrente = std::min(corrente, static_cast<int>(strati.size()) - 1);
        }
        if (strati.isEmpty()) {
            strati.append(StratoMostrato());
            corrente = 0;
        }
        return true;
    case ComandoStrato::SpostaSu:
        if (corrente >= 1 && corrente < n) {
            strati.swapItemsAt(corrente, corrente - 1);
            --corrente;
        }
        return true;
    case ComandoStrato::SpostaGiu:
        if (corrente >= 0 && corrente < n - 1) {
            strati.swapItemsAt(corrente, corrente + 1);
            ++corrente;
        }
        return true;
    case ComandoStrato::Duplica:
        if (corrente < 0 || corrente >= n) {
            if (messaggio)
                *messaggio = QStringLiteral("Selezionare una riga da duplicare!");
            return false;
        }
        strati.append(strati[corrente]);
        corrente = static_cast<int>(strati.size()) - 1;
        return true;
    case ComandoStrato::Azzera:
        if (confermato) {
            strati.clear();
            strati.append(StratoMostrato());
            corrente = 0;
        }
        return true;
    case ComandoStrato::Nessuno:
        break;
    }
    return true;
}

std::optional<StratoMostrato> StratoDaTestoTrascinato(const QString& testo)
{
    const QStringList f = testo.split(QLatin1Char('\t'));
    if (f.size() < 11 || f.last() != u"Materiali")
        return std::nullopt;
    StratoMostrato s;
    s.Categoria = f[0];
    s.Codice = f[1];
    s.Descrizione = f[2];
    s.Intonaco = f[3];
    s.Conduttivita = f[4];
    s.Spessore = f[5];
    s.Conduttanza = f[6];
    s.MassaVolumica = f[7];
    s.CapacitaTermica = f[8];
    s.ResVapDry = f[9];
    if (Num(s.ResVapDry) == 0.0f && f.size() >= 12)
        s.ResVapDry = mGlobal::FormattaNumeroLocale(mAllineamentoStrutture::CalcolaMu(Num(f[10])), "0");
    return s;
}

float FattoreAssorbimento(const QList<StratoMostrato>& strati, const ArchiviMateriali& archivi)
{
    if (strati.isEmpty())
        return 0.0f;
    const QString codice = strati.last().Codice;
    if (codice.isEmpty() || CodiceLocale(codice))
        return 0.0f;
    const XmlNode m = mAllineamentoStrutture::CercaMateriale(codice, archivi);
    if (!m)
        return 0.0f;
    const QString colore = m.GetChildContent(QStringLiteral("Colore")).trimmed();
    if (colore == u"S")
        return 0.9f;
    if (colore == u"M")
        return 0.6f;
    if (colore == u"C")
        return 0.3f;
    return 0.0f;
}

// --- Windows -------------------------------------------------------------------------

QStringList TotaliSerramento(float u, const QString& fShut, const QString& deltaR)
{
    const float f = Num(fShut);
    const float dr = Num(deltaR);
    const float resistenza = u != 0.0f ? 1.0f / u : 0.0f;
    const float conChiusure = mAllineamentoStrutture::TrasmittanzaConChiusure(u, f, dr);
    return {F3(resistenza), F3(u), F3(dr), F3(conChiusure)};
}

QStringList RigaFinestra(const ValoriFinestra& f)
{
    const float valori[9] = {f.Ag, f.Af, f.Ap, f.Lg, f.Ug, f.Uf, f.Up, f.Psi, f.Uw};
    QStringList riga;
    for (std::size_t k = 0; k < 9; ++k)
        riga << (f.Ignoti[k] ? QString() : F3(valori[k]));
    // A window's Uw is never 0: 0 is one not worked out yet.
    if (f.Uw == 0.0f)
        riga[8].clear();
    return riga;
}

EsitoSerramento CalcolaSerramento(int tipoSerramento, float rsi, float rse, float distanza,
                                  const ValoriFinestra& interna, const ValoriFinestra& esterna)
{
    EsitoSerramento e;
    e.U = interna.Uw;
    e.Righe.append(RigaFinestra(interna));
    if (tipoSerramento == 1) {
        e.Righe.append(RigaFinestra(esterna));
        const std::optional<float> u =
            mAllineamentoStrutture::CalcolaDoppioSerramento(rsi, rse, interna.Uw, esterna.Uw, distanza, &e.Errore);
        e.U = u.value_or(0.0f);
    } else if (tipoSerramento == 2) {
        float emissivita = esterna.EmissivitaUltimaLastra > 0.0f ? esterna.EmissivitaUltimaLastra : 0.0f;
        const std::optional<float> ug = mAllineamentoStrutture::CalcolaDoppioSerramentoEmissivita(
            interna.Ug, esterna.UgAccoppiata, rsi, rse, distanza, emissivita, &e.Errore);
        DatiSerramento d;
        d.NumeroLastre = static_cast<std::int16_t>(interna.Lastre);
        d.Ag = interna.Ag;
        d.Af = interna.Af;
        d.Ap = interna.Ap;
        d.Lg = interna.Lg;
        d.Ug = ug.value_or(0.0f);
        d.Up = interna.Up;
        d.Uf = interna.Uf;
        d.Psi = interna.Psi;
        e.U = mAllineamentoStrutture::CalcolaUw(d);
        ValoriFinestra riga = interna;
        riga.Ug = d.Ug;
        riga.Ignoti[4] = !ug;
        riga.Uw = e.U;
        e.Righe[0] = RigaFinestra(riga);
    }
    return e;
}

// --- Typed results -------------------------------------------------------------------

EsitoRisultatiManuali VerificaOpacoManuale(const QStringList& valori)
{
    const auto v = [&valori](int r) { return r < valori.size() ? Num(valori[r]) : 0.0f; };
    EsitoRisultatiManuali e;
    if (v(0) == 0.0f) {
        e.Riga = 0;
        e.Codice = 1;
        return e;
    }
    struct Intervallo
    {
        int riga;
        float minimo, massimo;
        bool minimoEscluso;
    };
    const Intervallo controlli[] = {{2, 0.0f, 1.0f, false}, {3, 0.0f, 999.0f, false}, {4, 0.0f, 1.0f, false},
                                    {5, 0.0f, 999.0f, false}, {6, 0.0f, 7.0f, true}};
    for (const Intervallo& c : controlli) {
        const float x = v(c.riga);
        const bool sotto = c.minimoEscluso ? !(x > c.minimo) : x < c.minimo;
        if (sotto || x > c.massimo) {
            e.Riga = c.riga;
            e.Codice = 2;
            return e;
        }
    }
    return e;
}

// --- Law checks ----------------------------------------------------------------------

StatoIrradianza ImpostaVerificaIrradianza(const XmlNode& valoriClimatici, float limiteIrradianza)
{
    StatoIrradianza s;
    if (valoriClimatici.GetChildContent(QStringLiteral("Zona_Climatica")).trimmed() == u"F") {
        s.Testo = QStringLiteral("Non richiesta. Zona geografica F");
        s.TestoCambiato = true;
        return s;
    }
    if (limiteIrradianza != 0.0f) {
        const XmlNode massima = valoriClimatici.GetChildWithTag(QStringLiteral("Massima_insolazione"));
        if (!massima)
            return s;
        QString valore = massima.GetAttrValue(QStringLiteral("Valore"));
        const double i = mGlobalFunctions::LeggiNumero(valore);
        const QString soglia = mGlobal::TestoNumero(limiteIrradianza);
        s.TestoCambiato = true;
        if (i < limiteIrradianza) {
            s.Testo = QStringLiteral("Non richiesta. Irradianza<") + soglia + QStringLiteral(" W/m²");
            return s;
        }
        s.Testo = QStringLiteral("Irradianza>") + soglia + QStringLiteral(" W/m²");
        s.Massa = s.Periodica = true;
        return s;
    }
    s.TestoCambiato = true;
    s.Periodica = true;
    return s;
}

QString GiacituraVerificheDaIndice(int giacitura, const QString& proceduraLimitiU)
{
    switch (giacitura) {
    case 0:
        return QStringLiteral("Verticale verso l'esterno o verso locali non riscaldati");
    case 1:
        return proceduraLimitiU == u"4" ? QStringLiteral("Orizzontale verso l'esterno o verso locali non riscaldati")
                                        : QStringLiteral("Copertura");
    case 2:
        return QStringLiteral("Pavimento verso l'esterno o verso locali non riscaldati");
    default:
        return {};
    }
}

QString TestoLimiteEstivo(const QString& richiesta, float limite)
{
    if (richiesta != u"Si")
        return QStringLiteral("n.r.");
    if (limite == 0.0f)
        return QStringLiteral("-");
    return mGlobal::TestoNumeroLocale(limite);
}

namespace {

using Icona = VerificheMostrate::Icona;

void Verdetto(VerificheMostrate& g, int riga, bool positiva)
{
    g.Valori[riga] = positiva ? kPositiva : kNegativa;
    g.Icone[riga] = positiva ? Icona::Ok : Icona::Errore;
}

QString Zona(const mAllineamentoStrutture::TabelleVerifiche& t)
{
    return t.ValoriClimatici.GetChildContent(QStringLiteral("Zona_Climatica")).trimmed();
}

bool ZonaPresente(const mAllineamentoStrutture::TabelleVerifiche& t, QString& zona)
{
    zona = Zona(t);
    if (!zona.isEmpty())
        return true;
    if (t.Messaggi)
        mGlobalFunctions::MostraMessaggioStandard(*t.Messaggi, 11);
    return false;
}

} // namespace

EsitoVerifiche EseguiVerificheLegge(const mAllineamentoStrutture::TabelleVerifiche& t, const IngressoVerifiche& in)
{
    EsitoVerifiche e;
    VerificheMostrate& g = e.Griglia;
    const auto fallisce = [&e] {
        e.Riuscito = false;
        return e;
    };

    if (in.Trasmittanza) {
        QString zona;
        if (!ZonaPresente(t, zona))
            return fallisce();
        const float limite = mVerificaLimiti::LimiteTrasmittanza(t.Limiti, in.Tipo, in.Giacitura, zona);
        e.Limiti[0] = mGlobal::TestoNumeroLocale(limite);
        g.Valori[0] = e.Limiti[0];
        if (in.UNota)
            Verdetto(g, 1, mAllineamentoStrutture::VerificaLimite(limite, in.U));
        if (in.Tipo == u"Trasparente" && mVerificaLimiti::EsisteLimiteVetro(t.Limiti)) {
            g.EsisteLimiteVetro = true;
            const float vetro = mVerificaLimiti::LimiteTrasmittanza(t.Limiti, QStringLiteral("Vetro"), QString(), zona);
            g.Valori[2] = mGlobal::TestoNumeroLocale(vetro);
            if (in.TipoSerramento != 1 && in.UgNota)
                Verdetto(g, 3, vetro >= in.Ug);
        }
    }

    bool richiestaEstiva = false;
    if (in.Massa) {
        QString zona;
        if (!ZonaPresente(t, zona))
            return fallisce();
        float irradianza = 0.0f, limite = 0.0f;
        QString richiesta, verdetto;
        if (!mAllineamentoStrutture::VerificaMassaSuperficiale(t, irradianza, richiesta, in.Giacitura, limite, verdetto,
                                                              in.M, zona))
            return fallisce();
        g.Valori[4] = mGlobal::TestoNumeroLocale(irradianza);
        richiestaEstiva = richiestaEstiva || richiesta == u"Si";
        g.Valori[8] = limite == 0.0f ? QStringLiteral("-") : mGlobal::TestoNumeroLocale(limite);
        if (richiesta != u"No") {
            if (in.CellaLimiteMassa != u"-" && in.MNota) {
                g.Valori[9] = verdetto;
                g.Icone[9] = verdetto == kNegativa ? Icona::Errore : Icona::Ok;
            }
        } else {
            g.Valori[9] = kNonRichiesta;
            g.Icone[9] = Icona::NonRichiesta;
        }
        e.Limiti[1] = TestoLimiteEstivo(richiesta, limite);
    }

    if (in.Periodica) {
        QString zona;
        if (!ZonaPresente(t, zona))
            return fallisce();
        float irradianza = 0.0f, limite = 0.0f;
        QString richiesta, verdetto;
        if (!mAllineamentoStrutture::VerificaTrasmittanzaPeriodica(t, irradianza, richiesta, in.Giacitura, limite, in.Y,
                                                                  verdetto, zona))
            return fallisce();
        g.Valori[4] = mGlobal::TestoNumeroLocale(irradianza);
        richiestaEstiva = richiestaEstiva || richiesta == u"Si";
        g.Valori[6] = limite == 0.0f ? QStringLiteral("-") : mGlobal::TestoNumeroLocale(limite);
        if (richiesta != u"No" && !in.YNota) {
            // No periodic transmittance calculated: no verdict.
        } else if (richiesta != u"No") {
            g.Valori[7] = verdetto;
            g.Icone[7] = verdetto == kNegativa ? Icona::Errore : Icona::Ok;
        } else {
            g.Valori[7] = kNonRichiesta;
            g.Icone[7] = Icona::NonRichiesta;
        }
        e.Limiti[2] = TestoLimiteEstivo(richiesta, limite);
    }

    // One requirement for both summer checks, as the calculation stores it:
    // required when either is.
    if (in.Massa || in.Periodica)
        g.Valori[5] = mAllineamentoStrutture::RichiestaEstiva(richiestaEstiva);

    if (in.Condensa) {
        // A verdict only from a check that was made.
        if (!in.CondensaSuperficiale.isEmpty())
            Verdetto(g, 10, in.CondensaSuperficiale == kPositiva);
        if (!in.CondensaInterstiziale.isEmpty())
            Verdetto(g, 11, in.CondensaInterstiziale == kPositiva);
    }
    return e;
}

std::array<bool, 12> RigheVerificheVisibili(const IngressoVerifiche& in, bool esisteLimiteVetro)
{
    std::array<bool, 12> v{};
    if (in.Trasmittanza) {
        v[0] = v[1] = true;
        if (in.Tipo == u"Trasparente" && in.TipoSerramento != 1)
            v[2] = v[3] = esisteLimiteVetro;
    }
    const bool opaco = in.Tipo == u"Opaco";
    const bool massa = opaco && in.Massa;
    const bool periodica = opaco && in.Periodica;
    if (massa)
        v[4] = v[5] = v[8] = v[9] = true;
    if (periodica)
        v[4] = v[5] = v[6] = v[7] = true;
    if (in.Condensa) {
        v[10] = true;
        v[11] = opaco;
    }
    return v;
}

} // namespace mCalcoloComponente
