#include "components/verifiche_legge.h"

#include "components/allineamento_comune.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"

using namespace mAllineamentoStrutture::Comune;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mAllineamentoStrutture {

namespace {

const QString Positiva = QStringLiteral("Positiva");
const QString Negativa = QStringLiteral("Negativa");
const QString NonRichiesta = QStringLiteral("Non richiesta");

// The first direct child with the tag whose attribute has exactly that value
// (no pattern: a "*" in a code is a character).
XmlNode FiglioConAttributo(const XmlNode& padre, const QString& tag, const QString& attributo, const QString& valore)
{
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling())
        if (f.TagEquals(tag) && f.HasAttribute(attributo) && f.GetAttrValue(attributo) == valore)
            return f;
    return {};
}

QString ZonaClimatica(const TabelleVerifiche& t)
{
    return t.ValoriClimatici.GetChildContent(QStringLiteral("Zona_Climatica")).trimmed();
}

// The procedure's summer limits; none when the tables have none for it.
XmlNode ProceduraEstiva(const TabelleVerifiche& t)
{
    const XmlNode raffrescamento = TrovaNodo(t.Limiti.Verifiche, QStringLiteral("Limiti"), QStringLiteral("Raffrescamento"));
    return FiglioConAttributo(raffrescamento, QStringLiteral("Procedura"), QStringLiteral("id_proc"), t.CodiceProcedura);
}

// Steps shared by the two summer checks: the site's irradiance and whether
// the requirement applies. False, after message 11, without the irradiance.
bool IrradianzaSito(const TabelleVerifiche& t, float& irradianza, QString& richiesta, const QString& zona)
{
    const XmlNode massima = t.ValoriClimatici.GetChildWithTag(QStringLiteral("Massima_insolazione"));
    if (!massima) {
        mGlobalFunctions::MostraMessaggioStandard(Sink(t.Messaggi), 11);
        return false;
    }
    irradianza = Singolo(massima.GetAttrValue(QStringLiteral("Valore")));
    richiesta = irradianza > t.IrradianzaLimite ? QStringLiteral("Si") : QStringLiteral("No");
    if (zona == u"F")
        richiesta = QStringLiteral("No");
    return true;
}

// The transmittance limit of a verdict. When the tables lack it the limit is
// 0 (so any positive U fails), and the user is told what is missing.
float LimitePerVerdetto(const TabelleVerifiche& t, const QString& tipo, const QString& giacitura, const QString& zona,
                        const QString& codice)
{
    QString mancante;
    const std::optional<float> u = mVerificaLimiti::CercaLimiteTrasmittanza(t.Limiti, tipo, giacitura, zona, &mancante);
    if (u)
        return *u;
    Avviso(t.Messaggi, QStringLiteral("Limite di trasmittanza non disponibile per il componente ") + codice
                           + QStringLiteral(" (") + tipo
                           + (giacitura.isEmpty() ? QString() : QStringLiteral(", ") + giacitura)
                           + QStringLiteral("): ") + mancante
                           + QStringLiteral(". Il limite è considerato 0 e la verifica risulta negativa."));
    return 0.0f;
}

// A transmittance of 0 or less is none worked out (a glass without its Ug, a
// window without its Uw): it has no verdict, neither passed nor failed.
void ScriviVerdetto(const XmlNode& elemento, float limite, float valore)
{
    Scrivi(elemento, QStringLiteral("Limite_Di_Legge"), limite, "0.000");
    const QString verdetto = !(valore > 0.0f) ? QString() : VerificaLimite(limite, valore) ? Positiva : Negativa;
    elemento.UpdateChildContent(QStringLiteral("Verifica"), verdetto);
}

// Position check of opaque components and windows.
bool GiacituraConLimite(const TabelleVerifiche& t, const QString& tipo, const QString& giacitura, const QString& codice)
{
    if (giacitura.isEmpty() || mVerificaLimiti::EsisteLimite(t.Limiti, tipo, giacitura))
        return true;
    Errore(t.Messaggi, QStringLiteral("Verificare la giacitura per le verifiche di legge per il componente ") + codice
                           + QStringLiteral("!"));
    return false;
}

// The climatic zone a check needs; message 11 when the climate data have none.
bool ZonaRichiesta(const TabelleVerifiche& t, QString& zona)
{
    zona = ZonaClimatica(t);
    if (!zona.isEmpty())
        return true;
    mGlobalFunctions::MostraMessaggioStandard(Sink(t.Messaggi), 11);
    return false;
}

void ScriviIrradianza(const XmlNode& output, float irradianza, const QString& richiesta)
{
    const XmlNode v = Figlio(output, QStringLiteral("Verifica_Irradianza"));
    ScriviGenerale(v, QStringLiteral("Irradianza"), irradianza);
    v.UpdateChildContent(QStringLiteral("Verifica_Richiesta"), richiesta);
}

// The position the checks are made as: the one chosen, else the one the
// component's own position gives, written in so that the documents print the
// position the verdicts stand on.
QString GiacituraDelleVerifiche(const TabelleVerifiche& t, const XmlNode& dati, const QString& tipo)
{
    const XmlNode verifiche = dati.GetChildWithTag(QStringLiteral("Verifiche"));
    QString giacitura = verifiche.GetChildContent(QStringLiteral("Giacitura"));
    if (!giacitura.isEmpty() || !verifiche)
        return giacitura;
    bool qualcuna = false;
    for (const char* tag : {"Trasmittanza_Termica", "Massa", "Sfasamento"})
        qualcuna = qualcuna || Vero(verifiche.GetChildContent(QString::fromLatin1(tag)));
    if (!qualcuna)
        return giacitura;
    const int posizione = Codice(LeggiContenuto(dati, QStringLiteral("Giacitura"), QStringLiteral("Codice"))) - 1;
    giacitura = mVerificaLimiti::GiacituraVerificheAutomatica(t.Limiti, tipo, posizione);
    if (!giacitura.isEmpty())
        verifiche.UpdateChildContent(QStringLiteral("Giacitura"), giacitura);
    return giacitura;
}

} // namespace

TabelleVerifiche TabelleDelContesto(ContestoApplicazione& contesto)
{
    TabelleVerifiche t;
    t.ValoriClimatici = contesto.DocValoriClimatici;
    t.Limiti = mVerificaLimiti::InsiemeDelContesto(contesto);
    t.CodiceProcedura = contesto.CodiceProcedura;
    t.IrradianzaLimite = contesto.IrradianzaLimite;
    t.Messaggi = &contesto.Messaggi();
    return t;
}

bool VerificaLimite(float a, float b)
{
    return a >= b;
}

QString RichiestaEstiva(bool richiesta)
{
    return richiesta ? QStringLiteral("Si") : QStringLiteral("No");
}

namespace {

// The summer limit of one kind (`tag`) for a position. False when the site's
// irradiance is missing. `voce` stays none when the check is not required:
// no summer procedure or no entry for the position (verdict "not required"),
// or a procedure without limits of that kind ("No" required).
bool VoceEstiva(const TabelleVerifiche& t, float& irradianza, QString& richiesta, const QString& giacitura,
                QString& verdetto, const QString& zona, const QString& tag, XmlNode& voce)
{
    voce = XmlNode();
    if (!IrradianzaSito(t, irradianza, richiesta, zona))
        return false;
    // A check the procedure sets no limit for is not required, whatever the
    // site's irradiance: the editor, the stored results and the documents say
    // "No" alike.
    const XmlNode procedura = ProceduraEstiva(t);
    const XmlNode limiti = procedura ? procedura.GetChildWithTag(tag) : XmlNode();
    if (limiti)
        voce = FiglioConAttributo(limiti, QStringLiteral("Componente"), QStringLiteral("Giacitura"), giacitura);
    if (!voce) {
        richiesta = QStringLiteral("No");
        verdetto = NonRichiesta;
    }
    return true;
}

} // namespace

bool VerificaMassaSuperficiale(const TabelleVerifiche& t, float& irradianza, QString& richiesta, const QString& giacitura,
                               float& limite, QString& verdetto, float massa, const QString& zona)
{
    XmlNode voce;
    if (!VoceEstiva(t, irradianza, richiesta, giacitura, verdetto, zona, QStringLiteral("Massa_Superficiale"), voce))
        return false;
    if (voce) {
        limite = Singolo(voce.GetContent());
        // The mass passes only strictly above the limit.
        verdetto = VerificaLimite(limite, massa) ? Negativa : Positiva;
    }
    if (richiesta == u"No")
        verdetto = NonRichiesta;
    return true;
}

bool VerificaTrasmittanzaPeriodica(const TabelleVerifiche& t, float& irradianza, QString& richiesta,
                                   const QString& giacitura, float& limite, float trasmittanzaPeriodica,
                                   QString& verdetto, const QString& zona)
{
    XmlNode voce;
    if (!VoceEstiva(t, irradianza, richiesta, giacitura, verdetto, zona, QStringLiteral("Trasmittanza_Periodica"),
                    voce))
        return false;
    if (voce) {
        limite = Singolo(voce.GetContent());
        verdetto = VerificaLimite(limite, trasmittanzaPeriodica) ? Positiva : Negativa;
    }
    if (richiesta == u"No")
        verdetto = NonRichiesta;
    return true;
}

bool VerificheLeggeOpaco(const TabelleVerifiche& t, const XmlNode& struttura, const QString& codice, const QString& tipo,
                         const ValoriVerificaOpaco& valori)
{
    const XmlNode dati = struttura.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const XmlNode verifiche = dati.GetChildWithTag(QStringLiteral("Verifiche"));
    const QString giacitura = GiacituraDelleVerifiche(t, dati, tipo);
    if (!GiacituraConLimite(t, tipo, giacitura, codice))
        return false;
    const XmlNode output = Figlio(dati, QStringLiteral("Output"));
    // The two summer checks share one requirement: required when either is.
    bool richiestaEstiva = false;

    if (Vero(verifiche.GetChildContent(QStringLiteral("Trasmittanza_Termica")))) {
        QString zona;
        if (!ZonaRichiesta(t, zona))
            return false;
        const float limite = LimitePerVerdetto(t, tipo, giacitura, zona, codice);
        ScriviVerdetto(Figlio(output, QStringLiteral("Verifica_Trasmittanza")), limite, valori.Trasmittanza);
    }

    if (Vero(verifiche.GetChildContent(QStringLiteral("Massa")))) {
        QString zona;
        if (!ZonaRichiesta(t, zona))
            return false;
        float irradianza = 0.0f;
        float limite = 0.0f;
        QString richiesta;
        QString verdetto;
        if (VerificaMassaSuperficiale(t, irradianza, richiesta, giacitura, limite, verdetto, valori.MassaSuperficiale,
                                      zona)) {
            richiestaEstiva = richiestaEstiva || richiesta == u"Si";
            ScriviIrradianza(output, irradianza, RichiestaEstiva(richiestaEstiva));
            if (const XmlNode v = output.GetChildWithTag(QStringLiteral("Verifica_Massa"))) {
                ScriviGenerale(v, QStringLiteral("Limite_Di_Legge"), limite);
                v.UpdateChildContent(QStringLiteral("Verifica"), verdetto);
            }
        }
    }

    if (Vero(verifiche.GetChildContent(QStringLiteral("Sfasamento")))) {
        // No climatic zone is no failure here: the zone only waives the requirement.
        const QString zona = ZonaClimatica(t);
        float irradianza = 0.0f;
        float limite = 0.0f;
        QString richiesta;
        QString verdetto;
        if (VerificaTrasmittanzaPeriodica(t, irradianza, richiesta, giacitura, limite, valori.TrasmittanzaPeriodica,
                                          verdetto, zona)) {
            richiestaEstiva = richiestaEstiva || richiesta == u"Si";
            ScriviIrradianza(output, irradianza, RichiestaEstiva(richiestaEstiva));
            if (const XmlNode v = output.GetChildWithTag(QStringLiteral("Verifica_Trasmittanza_Periodica"))) {
                ScriviGenerale(v, QStringLiteral("Limite_Di_Legge"), limite);
                v.UpdateChildContent(QStringLiteral("Verifica"), verdetto);
            }
        }
    }
    return true;
}

bool VerificheLeggeSerramento(const TabelleVerifiche& t, const XmlNode& struttura, const QString& codice,
                              const QString& tipo, float trasmittanzaTotale, int tipoSerramento)
{
    const XmlNode dati = struttura.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const XmlNode verifiche = dati.GetChildWithTag(QStringLiteral("Verifiche"));
    if (!verifiche)
        return true;
    const QString giacitura = GiacituraDelleVerifiche(t, dati, tipo);
    if (!GiacituraConLimite(t, tipo, giacitura, codice))
        return false;
    if (!Vero(verifiche.GetChildContent(QStringLiteral("Trasmittanza_Termica"))))
        return true;

    QString zona;
    if (!ZonaRichiesta(t, zona))
        return false;
    const XmlNode output = Figlio(dati, QStringLiteral("Output"));
    const float limite = LimitePerVerdetto(t, tipo, giacitura, zona, codice);
    ScriviVerdetto(Figlio(output, QStringLiteral("Verifica_Trasmittanza")), limite, trasmittanzaTotale);

    // The glazing of a double window is two glazings: no glazing verdict.
    QString sezione;
    if (tipoSerramento == 1)
        sezione = QStringLiteral("Serramento");
    else if (tipoSerramento == 3)
        sezione = QStringLiteral("Serramento_Interno");
    const XmlNode vetri = output.GetChildWithTag(QStringLiteral("Verifica_Vetri"));
    if (sezione.isEmpty() || !vetri)
        return true;
    const float limiteVetro = LimitePerVerdetto(t, QStringLiteral("Vetro"), QString(), zona, codice);
    const float ug = Singolo(LeggiContenuto(output, sezione, QStringLiteral("Kg")));
    ScriviVerdetto(vetri, limiteVetro, ug);
    return true;
}

bool VerificaLeggePavimento(const TabelleVerifiche& t, const XmlNode& struttura, const QString& codice,
                            const QString& tipo, float trasmittanza)
{
    const XmlNode dati = struttura.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const XmlNode verifiche = dati.GetChildWithTag(QStringLiteral("Verifiche"));
    if (!Vero(verifiche.GetChildContent(QStringLiteral("Trasmittanza_Termica"))))
        return true;
    QString zona;
    if (!ZonaRichiesta(t, zona))
        return false;
    const QString giacitura = GiacituraDelleVerifiche(t, dati, tipo);
    const float limite = LimitePerVerdetto(t, tipo, giacitura, zona, codice);
    ScriviVerdetto(Figlio(Figlio(dati, QStringLiteral("Output")), QStringLiteral("Verifica_Trasmittanza")), limite,
                   trasmittanza);
    return true;
}

} // namespace mAllineamentoStrutture
