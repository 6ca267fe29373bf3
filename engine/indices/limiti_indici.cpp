// Look-ups of the legal limits of the heating and summer indices in the
// verification tables, and the minimum efficiencies of heat generation.

#include "engine/indices/indici_prestazione.h"

#include "engine/indices/aiuti_indici.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "engine/climate/interpolazione_lineare.h"

#include <QList>

#include <cmath>

namespace mCalcolo {

using namespace indici;

namespace {

const QString kRiferimentoSV = QStringLiteral("2010");

// Shape ratios are around 0.2 .. 1.3 1/m; a row above this is a row by volume.
constexpr double kRapportoSVMassimo = 5.0;

QString passo(const QString& tag, const QString& attributo, const QString& valore)
{
    return QStringLiteral("%1[%2=\"%3\"]").arg(tag, attributo, valore);
}

void imposta(QString* destinazione, const QString& testo)
{
    if (destinazione)
        *destinazione = testo;
}

// What a look-up reports when the tables lack an element of its path.
void manca(QString* destinazione, const QString& percorso)
{
    imposta(destinazione, QStringLiteral("in verifiche.xml manca ") + percorso);
}

QString nomeClassificazione(std::int32_t codice)
{
    return codice == 2 ? QStringLiteral("Edifici non residenziali") : QStringLiteral("Edifici residenziali");
}

// Attribute numbers of the EPi table: "." decimals, the leading number of the text.
double valoreTabella(const QString& testo)
{
    const double v = mGlobal::ValoreIniziale(QStringView(testo));
    return std::isfinite(v) ? v : 0.0;
}

// The Classificazione of a heating-limit table: Limiti/EPi/Limite[id_proc]/Riferimento[id]/Classificazione[id].
XmlNode classificazioneEPi(const XmlNode& verifiche, std::int32_t procedura, const QString& riferimento,
                           std::int32_t codice, QString* mancante)
{
    const QString proc = QString::number(procedura);
    const QString nome = nomeClassificazione(codice);
    // The path down to the missing step, written only when one is missing
    // (the look-up runs for every zone at every calculation).
    auto mancaPasso = [&](int passi) {
        QString percorso = QStringLiteral("Limiti/EPi");
        if (passi >= 1)
            percorso += u'/' + passo(QStringLiteral("Limite"), QStringLiteral("id_proc"), proc);
        if (passi >= 2)
            percorso += u'/' + passo(QStringLiteral("Riferimento"), QStringLiteral("id"), riferimento);
        if (passi >= 3)
            percorso += u'/' + passo(QStringLiteral("Classificazione"), QStringLiteral("id"), nome);
        manca(mancante, percorso);
        return XmlNode();
    };
    const XmlNode epi = TrovaNodo(verifiche, QStringLiteral("Limiti"), QStringLiteral("EPi"));
    if (!epi)
        return mancaPasso(0);
    const XmlNode limite = PrimoConAttributo(epi, QStringLiteral("Limite"), QStringLiteral("id_proc"), proc);
    if (!limite)
        return mancaPasso(1);
    const XmlNode rif = PrimoConAttributo(limite, QStringLiteral("Riferimento"), QStringLiteral("id"), riferimento);
    if (!rif)
        return mancaPasso(2);
    const XmlNode cl = PrimoConAttributo(rif, QStringLiteral("Classificazione"), QStringLiteral("id"), nome);
    if (!cl)
        return mancaPasso(3);
    return cl;
}

QString percorsoClassificazione(std::int32_t procedura, const QString& riferimento, std::int32_t codice)
{
    return QStringLiteral("Limiti/EPi/") + passo(QStringLiteral("Limite"), QStringLiteral("id_proc"), QString::number(procedura))
        + u'/' + passo(QStringLiteral("Riferimento"), QStringLiteral("id"), riferimento) + u'/'
        + passo(QStringLiteral("Classificazione"), QStringLiteral("id"), nomeClassificazione(codice));
}

} // namespace

bool ControllaTabelleEPi(const XmlNode& verifiche, QString* motivo)
{
    const XmlNode epi = TrovaNodo(verifiche, QStringLiteral("Limiti"), QStringLiteral("EPi"));
    const XmlNode limite = PrimoConAttributo(epi, QStringLiteral("Limite"), QStringLiteral("id_proc"), QStringLiteral("4"));
    if (!limite)
        return true;
    // Every "2010" counts: the look-ups take the first, a second one would hide a table.
    QList<XmlNode> tabelleSV;
    PrimoDiscendente(limite, [&](const XmlNode& n) {
        if (n.TagEquals(QStringLiteral("Riferimento")) && n.HasAttrWithValue(QStringLiteral("id"), kRiferimentoSV))
            tabelleSV.append(n);
        return false;
    });
    for (const XmlNode& rif : tabelleSV) {
        if (rif.GetAttrValue(QStringLiteral("Active")).trimmed().compare(u"False", Qt::CaseInsensitive) != 0) {
            imposta(motivo, QStringLiteral("le tabelle dei limiti di EPi di verifiche.xml sono ambigue: il riferimento "
                                           "\"2010\" della procedura 4 (tabella per rapporto S/V) è selezionabile anche "
                                           "come riferimento della verifica per volume (attributo Active diverso da "
                                           "\"False\")"));
            return false;
        }
        const XmlNode righeVolume = PrimoDiscendente(rif, [](const XmlNode& n) {
            return n.GetParent().TagEquals(QStringLiteral("Classificazione"))
                && valoreTabella(n.GetAttributeValue(0)) > kRapportoSVMassimo;
        });
        if (righeVolume) {
            imposta(motivo, QStringLiteral("le tabelle dei limiti di EPi di verifiche.xml sono ambigue: il riferimento "
                                           "\"2010\" della procedura 4, riservato alla tabella per rapporto S/V, contiene "
                                           "righe per volume (valore %1)")
                                .arg(righeVolume.GetAttributeValue(0)));
            return false;
        }
    }
    return true;
}

bool ControllaTabelleEPi(const XmlNode& verifiche, SinkMessaggi& messaggi)
{
    QString motivo;
    if (ControllaTabelleEPi(verifiche, &motivo))
        return true;
    messaggi.Messaggio(QStringLiteral("Tabelle di verifica rifiutate: %1. Le verifiche di EPi della procedura 4 non "
                                      "verranno eseguite.")
                           .arg(TabelleLeggibili(motivo)),
                       TipoMessaggio::Errore);
    return false;
}

std::optional<float> LimiteEPi(const XmlNode& verifiche, float gradiGiorno, float rapportoSV, std::int32_t procedura,
                               const QString& riferimento, std::int32_t codice, QString* mancante)
{
    const QString rif = procedura == 4 ? kRiferimentoSV : riferimento;
    if (procedura == 4) {
        QString motivo;
        if (!ControllaTabelleEPi(verifiche, &motivo)) {
            imposta(mancante, motivo);
            return std::nullopt;
        }
    }
    const XmlNode cl = classificazioneEPi(verifiche, procedura, rif, codice, mancante);
    if (!cl)
        return std::nullopt;

    // Two rows by shape ratio; in each, the limit over the degree days.
    double sv[2] = {0.0, 0.0};
    double limite[2] = {0.0, 0.0};
    cInterpolazioneLineare tabella;
    for (int i = 0; i < 2; ++i) {
        const XmlNode riga = cl.GetChild(i);
        if (!riga || riga.GetNumChildren() < 2) {
            manca(mancante, percorsoClassificazione(procedura, rif, codice)
                                  + QStringLiteral(" (riga %1 per S/V con almeno due punti)").arg(i + 1));
            return std::nullopt;
        }
        sv[i] = valoreTabella(riga.GetAttributeValue(0));
        tabella.Clear();
        for (XmlNode punto = riga.FirstChild(); punto; punto = punto.NextSibling())
            tabella.AddItem(valoreTabella(punto.GetAttributeValue(0)), valoreTabella(punto.GetAttributeValue(1)));
        limite[i] = tabella.ResValue(static_cast<double>(gradiGiorno));
    }

    double s = rapportoSV;
    if (s < sv[0])
        s = sv[0];
    if (s > sv[1])
        s = sv[1];
    tabella.Clear();
    tabella.AddItem(sv[0], limite[0]);
    tabella.AddItem(sv[1], limite[1]);
    return static_cast<float>(Arr4(tabella.ResValue(s)));
}

std::optional<float> LeggiLimiteEPe(const XmlNode& verifiche, const QString& zona, std::int32_t procedura,
                                    std::int32_t codice, QString* mancante)
{
    QString percorso = QStringLiteral("Limiti/Raffrescamento");
    const XmlNode raff = TrovaNodo(verifiche, QStringLiteral("Limiti"), QStringLiteral("Raffrescamento"));
    if (!raff) {
        manca(mancante, percorso);
        return std::nullopt;
    }
    const QString proc = QString::number(procedura);
    percorso += u'/' + passo(QStringLiteral("Procedura"), QStringLiteral("id_proc"), proc);
    const XmlNode procedura_ = PrimoConAttributo(raff, QStringLiteral("Procedura"), QStringLiteral("id_proc"), proc);
    if (!procedura_) {
        manca(mancante, percorso);
        return std::nullopt;
    }
    percorso += QStringLiteral("/Epeinvol");
    const XmlNode epeinvol = procedura_.GetChildWithTag(QStringLiteral("Epeinvol"));
    if (!epeinvol) {
        manca(mancante, percorso);
        return std::nullopt;
    }
    // The id lists the zones it serves in any notation: the letter anywhere in it.
    const QString lettera = zona.left(1);
    percorso += QStringLiteral("/Zona_Climatica[id contenente \"%1\"]").arg(lettera);
    const XmlNode zonaClimatica = lettera.trimmed().isEmpty()
        ? XmlNode()
        : PrimoDiscendente(epeinvol, [&](const XmlNode& n) {
              return n.TagEquals(QStringLiteral("Zona_Climatica"))
                  && n.GetAttrValue(QStringLiteral("id")).contains(lettera);
          });
    if (!zonaClimatica) {
        manca(mancante, percorso);
        return std::nullopt;
    }
    const QString id = TestoCodice(codice);
    percorso += u'/' + passo(QStringLiteral("Classificazione"), QStringLiteral("id"), id);
    const XmlNode cl = PrimoConAttributo(zonaClimatica, QStringLiteral("Classificazione"), QStringLiteral("id"), id);
    const XmlNode voce = cl.FirstChild();
    if (!voce || voce.NumAttributes() < 1 || voce.GetAttributeValue(0).trimmed().isEmpty()) {
        manca(mancante, percorso + QStringLiteral(" (valore del limite)"));
        return std::nullopt;
    }
    return static_cast<float>(Numero(voce.GetAttributeValue(0)));
}

std::optional<double> LimiteEPhVolume(const XmlNode& verifiche, float volume, std::int16_t gradiGiorno,
                                      std::int32_t codice, const QString& riferimento, QString* mancante)
{
    QString motivo;
    if (!ControllaTabelleEPi(verifiche, &motivo)) {
        imposta(mancante, motivo);
        return std::nullopt;
    }
    if (riferimento == kRiferimentoSV) {
        imposta(mancante, QStringLiteral("il riferimento \"2010\" della procedura 4 è la tabella per rapporto S/V, non "
                                         "quella per volume: scegliere il riferimento della verifica per volume"));
        return std::nullopt;
    }
    const XmlNode cl = classificazioneEPi(verifiche, 4, riferimento, codice, mancante);
    if (!cl)
        return std::nullopt;

    float vc = volume;
    if (vc < 500.0f)
        vc = 500.0f;
    if (vc > 10000.0f)
        vc = 10000.0f;
    std::int16_t gc = gradiGiorno;
    if (gc < 3000)
        gc = 3000;
    if (gc > 5000)
        gc = 5000;

    cInterpolazioneLineare perVolume;
    cInterpolazioneLineare perGradiGiorno;
    int righe = 0;
    for (XmlNode riga = cl.FirstChild(); riga; riga = riga.NextSibling()) {
        const XmlNode p1 = riga.GetChild(0);
        const XmlNode p2 = riga.GetChild(1);
        if (!p1 || !p2) {
            manca(mancante, percorsoClassificazione(4, riferimento, codice)
                                  + QStringLiteral(" (riga per volume %1 con due punti)").arg(riga.GetAttrValue(QStringLiteral("Value"))));
            return std::nullopt;
        }
        perGradiGiorno.Clear();
        perGradiGiorno.AddItem(Numero(p1.GetAttrValue(QStringLiteral("Value"))), Numero(p1.GetAttrValue(QStringLiteral("EP"))));
        perGradiGiorno.AddItem(Numero(p2.GetAttrValue(QStringLiteral("Value"))), Numero(p2.GetAttrValue(QStringLiteral("EP"))));
        perVolume.AddItem(Numero(riga.GetAttrValue(QStringLiteral("Value"))), perGradiGiorno.ResValue(gc));
        ++righe;
    }
    if (righe < 2) {
        manca(mancante, percorsoClassificazione(4, riferimento, codice) + QStringLiteral(" (almeno due righe per volume)"));
        return std::nullopt;
    }
    return Arr4(perVolume.ResValue(vc));
}

void RendimentiMinimiGenerazione(float pn, std::int32_t procedura, bool pubblico, float& primo, float& secondo)
{
    if (!(pn > 0.0f))
        return; // the callers only ask for a positive power; log10 needs one
    const double log10Pn = std::log10(static_cast<double>(pn));
    const bool oltre = pn > 1000.0f;
    switch (procedura) {
    case 1:
        primo = static_cast<float>(Arr4(oltre ? 0.84 : (75.0 + 3.0 * log10Pn) / 100.0));
        break;
    case 3:
        primo = static_cast<float>(Arr4(oltre ? 0.84 : (75.0 + (pubblico ? 4.0 : 3.0) * log10Pn) / 100.0));
        break;
    case 4:
        primo = static_cast<float>(Arr4(oltre ? 0.84 : (75.0 + 3.0 * log10Pn) / 100.0));
        secondo = static_cast<float>(Arr4(oltre ? 0.86 : (77.0 + 3.0 * log10Pn) / 100.0));
        break;
    default:
        break;
    }
}

} // namespace mCalcolo
