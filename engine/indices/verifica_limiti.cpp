/*
 * Looks up thermal transmittance limits in the verification tables and checks that the project's
 * opaque components have a position. Table lookups start from trovaAnno, which walks from the root
 * to the chosen year, and then scan the Componente siblings below it. Nothing is cached, so the
 * tables are read again at each call. Functions taking a ContestoApplicazione build an
 * InsiemeLimiti from it and pass it to the form that does the work.
 */
#include "engine/indices/verifica_limiti.h"

#include "engine/indices/aiuti_indici.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <QStringList>

#include <utility>

namespace mVerificaLimiti {

using namespace mCalcolo::indici;

namespace {

// Limite is kept beside the year because the public building percentage is an attribute of Limite,
// one level above Anno. After a successful search Mancante stays empty.
struct Anno
{
    XmlNode Limite;
    XmlNode Anno;
    QString Mancante; // what is missing when Anno is none
};

// Limiti/Trasmittanza_Termica, the Limite of the set, its year.
Anno trovaAnno(const InsiemeLimiti& insieme)
{
    Anno a;
    const XmlNode tt = mCalcolo::TrovaNodo(insieme.Verifiche, QStringLiteral("Limiti"), QStringLiteral("Trasmittanza_Termica"));
    // Each level is tested before going deeper, so Mancante names the first level that is absent
    // and the later ones are not reported.
    if (!tt) {
        a.Mancante = QStringLiteral("Limiti/Trasmittanza_Termica");
        return a;
    }
    a.Limite = PrimoConAttributo(tt, QStringLiteral("Limite"), QStringLiteral("id_proc"), insieme.ProceduraLimitiU);
    if (!a.Limite) {
        a.Mancante = QStringLiteral("Limiti/Trasmittanza_Termica/Limite[id_proc=\"%1\"]").arg(insieme.ProceduraLimitiU);
        return a;
    }
    a.Anno = PrimoConAttributo(a.Limite, QStringLiteral("Anno"), QStringLiteral("id"), insieme.AnnoLimitiU);
    if (!a.Anno)
        a.Mancante = QStringLiteral("Limiti/Trasmittanza_Termica/Limite[id_proc=\"%1\"]/Anno[id=\"%2\"]")
                         .arg(insieme.ProceduraLimitiU, insieme.AnnoLimitiU);
    return a;
}

// The entries of the year: its first Componente and every later sibling.
XmlNode primaVoce(const XmlNode& anno)
{
    // Callers hand over the year without testing it, so a null year must give a null first entry
    // and leave their loops with no turns.
    return anno.GetChildWithTag(QStringLiteral("Componente"));
}

XmlNode voceDi(const XmlNode& anno, const QString& tipo, const QString& giacitura)
{
    // The first match wins when the table repeats a pair. The sibling's tag is not tested, only
    // its two attributes.
    for (XmlNode c = primaVoce(anno); c; c = c.NextSibling())
        if (c.GetAttrValue(QStringLiteral("Tipo")) == tipo && c.GetAttrValue(QStringLiteral("Giacitura")) == giacitura)
            return c;
    return {};
}

} // namespace

InsiemeLimiti InsiemeDelContesto(const ContestoApplicazione& contesto)
{
    // Values go in by position, in the order of the InsiemeLimiti fields. The procedure and the
    // year are both strings, so swapping them would still compile.
    return {contesto.DocVerifiche, contesto.ProceduraLimitiU, contesto.AnnoLimitiU, contesto.EdificioPubblico};
}

QString ElencoGiaciture(const InsiemeLimiti& insieme, const QString& tipo)
{
    QString elenco = QStringLiteral("|");
    int n = 1;
    // The counter moves in the loop header, so entries of other types also use up a number: with
    // Opaco, Vetro, Opaco in the table, asking for Opaco gives numbers 1 and 3.
    for (XmlNode c = primaVoce(trovaAnno(insieme).Anno); c; c = c.NextSibling(), ++n)
        if (c.GetAttrValue(QStringLiteral("Tipo")) == tipo)
            elenco += u'#' + QString::number(n) + u';' + c.GetAttrValue(QStringLiteral("Giacitura")) + u'|';
    return elenco;
}

bool EsisteLimiteVetro(const InsiemeLimiti& insieme)
{
    for (XmlNode c = primaVoce(trovaAnno(insieme).Anno); c; c = c.NextSibling())
        if (c.GetAttrValue(QStringLiteral("Tipo")) == u"Vetro")
            return true;
    return false;
}

bool EsisteLimite(const InsiemeLimiti& insieme, const QString& tipo, const QString& giacitura)
{
    return !voceDi(trovaAnno(insieme).Anno, tipo, giacitura).isNull();
}

QString GiacituraVerificheAutomatica(const InsiemeLimiti& insieme, const QString& tipo, int giacitura)
{
    const XmlNode anno = trovaAnno(insieme).Anno;
    QStringList voci;
    // Repeated positions are kept once, because the size test below asks for distinct positions:
    // two Vetro entries with the same Giacitura still count as a single choice.
    for (XmlNode c = primaVoce(anno); c; c = c.NextSibling())
        if (c.GetAttrValue(QStringLiteral("Tipo")) == tipo && !voci.contains(c.GetAttrValue(QStringLiteral("Giacitura"))))
            voci << c.GetAttrValue(QStringLiteral("Giacitura"));
    // For kinds other than Opaco the giacitura argument is ignored, and two or more distinct
    // positions give an empty answer because nothing here can choose between them.
    if (tipo != u"Opaco")
        return voci.size() == 1 ? voci.first() : QString();
    // These texts are compared whole with the Giacitura attributes, so they must match the tables
    // letter for letter; a changed accent or space would make the lookup answer empty.
    static const QString verticale = QStringLiteral("Verticale verso l'esterno o verso locali non riscaldati");
    static const QString pavimento = QStringLiteral("Pavimento verso l'esterno o verso locali non riscaldati");
    // Order is preference: a set that holds both names answers Copertura, wherever the two stand
    // in the table.
    static const QStringList copertura{QStringLiteral("Copertura"),
                                       QStringLiteral("Orizzontale verso l'esterno o verso locali non riscaldati")};
    QStringList candidati;
    switch (giacitura) {
    case 0: // VE
    case 3: // VI
    case 6: // VT
        candidati << verticale;
        break;
    case 1: // SE
    case 4: // SI
        candidati = copertura;
        break;
    case 2: // PE
    case 5: // PI
    case 7: // PT
        candidati << pavimento;
        break;
    default:
        return {};
    }
    for (const QString& c : std::as_const(candidati))
        if (voci.contains(c))
            return c;
    return {};
}

float LimiteTrasmittanza(const InsiemeLimiti& insieme, const QString& tipo, const QString& giacitura, const QString& zona)
{
    const Anno a = trovaAnno(insieme);
    const XmlNode voce = voceDi(a.Anno, tipo, giacitura);
    if (!voce)
        return 0.0f;
    const double p = Numero(a.Limite.GetAttrValue(QStringLiteral("Perc_Ed_Pubblico")));
    const bool pubblico = voce.GetAttrValue(QStringLiteral("ED_Pubblico_Presente")) == u"True";
    float u = static_cast<float>(Numero(voce.GetChildWithTag(QStringLiteral("Zona_Climatica")).GetAttrValue(zona)));
    // Both the entry's flag and the building's must hold. A limit of 0.30 with a percentage of 10
    // becomes 0.30 - 0.30 * 10 / 100 = 0.27.
    if (pubblico && insieme.EdificioPubblico)
        u = static_cast<float>(u - u * p / 100.0);
    return u;
}

std::optional<float> CercaLimiteTrasmittanza(const InsiemeLimiti& insieme, const QString& tipo, const QString& giacitura,
                                             const QString& zona, QString* mancante)
{
    auto manca = [&](const QString& testo) {
        if (mancante)
            *mancante = QStringLiteral("in verifiche.xml manca ") + testo;
        return std::nullopt;
    };
    const Anno a = trovaAnno(insieme);
    if (!a.Anno)
        return manca(a.Mancante);
    // From here on both a.Anno and a.Limite are valid, since trovaAnno reaches the year only
    // through its Limite.
    const QString percorsoAnno = QStringLiteral("Limiti/Trasmittanza_Termica/Limite[id_proc=\"%1\"]/Anno[id=\"%2\"]")
                                     .arg(insieme.ProceduraLimitiU, insieme.AnnoLimitiU);
    const XmlNode voce = voceDi(a.Anno, tipo, giacitura);
    if (!voce)
        return manca(percorsoAnno + QStringLiteral("/Componente[Tipo=\"%1\" Giacitura=\"%2\"]").arg(tipo, giacitura));
    const XmlNode valori = voce.GetChildWithTag(QStringLiteral("Zona_Climatica"));
    const QString valore = valori.GetAttrValue(zona);
    // An empty zone name, an absent attribute and a blank value all count as missing. A value
    // written as 0 passes this test.
    if (zona.isEmpty() || !valori.HasAttribute(zona) || valore.trimmed().isEmpty())
        return manca(percorsoAnno
                     + QStringLiteral("/Componente[Tipo=\"%1\" Giacitura=\"%2\"]/Zona_Climatica, valore della zona \"%3\"")
                           .arg(tipo, giacitura, zona));
    float u = static_cast<float>(Numero(valore));
    if (insieme.EdificioPubblico) {
        // Whether and how much the limit is reduced must be known for a public building.
        const QString presente = voce.GetAttrValue(QStringLiteral("ED_Pubblico_Presente"));
        // An absent flag is reported as missing, but any text other than True means the entry has
        // no reduction and the full limit stands.
        if (presente.isEmpty())
            return manca(percorsoAnno
                         + QStringLiteral("/Componente[Tipo=\"%1\" Giacitura=\"%2\"], attributo ED_Pubblico_Presente "
                                          "(riduzione per gli edifici pubblici)")
                               .arg(tipo, giacitura));
        if (presente == u"True") {
            const QString perc = a.Limite.GetAttrValue(QStringLiteral("Perc_Ed_Pubblico"));
            if (perc.trimmed().isEmpty())
                return manca(QStringLiteral("Limiti/Trasmittanza_Termica/Limite[id_proc=\"%1\"], attributo Perc_Ed_Pubblico "
                                            "(riduzione per gli edifici pubblici)")
                                 .arg(insieme.ProceduraLimitiU));
            u = static_cast<float>(u - u * Numero(perc) / 100.0);
        }
    }
    return u;
}

std::optional<float> CercaLimiteTrasmittanza(const InsiemeLimiti& insieme, const QString& tipo, const QString& giacitura,
                                             const QString& zona, SinkMessaggi& messaggi)
{
    QString mancante;
    // Passing a pointer picks the overload that fills the text, not this one. The text is read
    // only when no limit came back.
    const std::optional<float> u = CercaLimiteTrasmittanza(insieme, tipo, giacitura, zona, &mancante);
    if (!u)
        messaggi.Messaggio(QStringLiteral("Limite di trasmittanza non disponibile per \"%1\" (%2): %3. La verifica non è stata "
                                          "eseguita.")
                               .arg(tipo, giacitura.isEmpty() ? QStringLiteral("senza giacitura") : giacitura,
                                    TabelleLeggibili(mancante)),
                           TipoMessaggio::Avviso);
    return u;
}

QString ElencoGiaciture(const ContestoApplicazione& contesto, const QString& tipo)
{
    return ElencoGiaciture(InsiemeDelContesto(contesto), tipo);
}

bool EsisteLimiteVetro(const ContestoApplicazione& contesto)
{
    return EsisteLimiteVetro(InsiemeDelContesto(contesto));
}

bool EsisteLimite(const ContestoApplicazione& contesto, const QString& tipo, const QString& giacitura)
{
    return EsisteLimite(InsiemeDelContesto(contesto), tipo, giacitura);
}

float LimiteTrasmittanza(const ContestoApplicazione& contesto, const QString& tipo, const QString& giacitura,
                         const QString& zona)
{
    return LimiteTrasmittanza(InsiemeDelContesto(contesto), tipo, giacitura, zona);
}

bool VerificaGiaciture(const XmlNode& struttureProgetto, SinkMessaggi& messaggi)
{
    for (XmlNode s = struttureProgetto.FirstChild(); s; s = s.NextSibling()) {
        if (!s.TagEquals(QStringLiteral("Struttura")))
            continue;
        if (Codice(mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice"))) != 1)
            continue;
        const XmlNode giacitura = mCalcolo::TrovaNodo(s, QStringLiteral("Dati_Componente"), QStringLiteral("Giacitura"));
        // An absent Giacitura node and a code of 0 both count as no position; any other code is
        // accepted without a check of its range.
        if (giacitura && Codice(giacitura.GetChildContent(QStringLiteral("Codice"))) != 0)
            continue;
        // The component is named by its attribute at index 0, so the message depends on the order
        // of the attributes in Struttura.
        messaggi.Messaggio(QStringLiteral("Il componente ") + s.GetAttributeValue(0)
                               + QStringLiteral(" non è correttamente definito (indicare la giacitura)!"),
                           TipoMessaggio::Errore);
        return false;
    }
    return true;
}

bool VerificaGiaciture(ContestoApplicazione& contesto)
{
    return VerificaGiaciture(contesto.DocStruttureProgetto, contesto.Messaggi());
}

} // namespace mVerificaLimiti
