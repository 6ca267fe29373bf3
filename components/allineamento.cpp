/*
 * Sets up and runs the alignment that precedes a calculation. An environment of documents,
 * procedure values and callbacks is filled from the application context, the open project or the
 * calculation command's own documents, and one driver then passes it through the steps. Each step
 * changes those documents in place, so a later step reads what an earlier one wrote, and the first
 * that answers false ends the run. The registration functions put this work into the calculation
 * hooks. The sub-unit check and the table of positions allowed in each element list are also here.
 */
#include "components/allineamento.h"

#include "components/allineamento_comune.h"

#include "app/contesto_applicazione.h"
#include "app/procedura.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "engine/driver/controllo_calcolo.h"

using namespace mAllineamentoStrutture::Comune;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mAllineamentoStrutture {

namespace {

// The procedure globals of the context, re-read: the command has applied the
// general page just before, so the context holds the choice in force; the
// summer threshold is read again from the tables for it.
void ImpostaProceduraDalContesto(ContestoApplicazione& contesto, AmbienteAllineamento& ambiente)
{
    // The threshold is brought up to date in the context first, because the tables are taken from
    // the context two lines below.
    ModuloC::LeggiIrradianzaLimite(contesto);
    // The whole Verifiche structure is replaced here, so the sink chosen by the caller is put
    // aside and restored; otherwise a command's own sink would be lost at step 1.
    SinkMessaggi* messaggi = ambiente.Verifiche.Messaggi;
    ambiente.Verifiche = TabelleDelContesto(contesto);
    ambiente.Verifiche.Messaggi = messaggi;
}

// A command without an application context: the procedure and the limit set
// are the ones the project document records.
void ProceduraDelProgetto(AmbienteAllineamento& a)
{
    const XmlNode edificio = a.Progetto.GetChildWithTag(QStringLiteral("Edificio"));
    TabelleVerifiche& t = a.Verifiche;
    t.CodiceProcedura = LeggiContenuto(edificio, QStringLiteral("Calcolo_Prestazione_Energetica"), QStringLiteral("Codice"));
    t.Limiti.ProceduraLimitiU = LeggiContenuto(edificio, QStringLiteral("Verifica_Trasmittanza_Termica"),
                                               QStringLiteral("Codice"));
    t.Limiti.AnnoLimitiU = LeggiContenuto(edificio, QStringLiteral("Verifica_Trasmittanza_Termica"),
                                          QStringLiteral("Riferimento"));
    t.Limiti.EdificioPubblico = Vero(edificio.GetChildContent(QStringLiteral("Edificio_Pubblico")));
    // Stays 0 when no Procedura entry carries the project's procedure code.
    t.IrradianzaLimite = 0.0f;
    // Looks in t.Limiti.Verifiche, so the caller must have set the limit tables before this runs.
    // The first entry with the matching id_proc decides.
    const XmlNode raffrescamento = TrovaNodo(t.Limiti.Verifiche, QStringLiteral("Limiti"), QStringLiteral("Raffrescamento"));
    for (XmlNode p = raffrescamento.FirstChild(); p; p = p.NextSibling())
        if (p.TagEquals(QStringLiteral("Procedura")) && p.GetAttrValue(QStringLiteral("id_proc")) == t.CodiceProcedura) {
            t.IrradianzaLimite = SingoloFiglio(p, QStringLiteral("Irradianza"));
            break;
        }
}

} // namespace

// The two callbacks keep the address of the context, so the context must outlive the returned
// environment and every copy of it.
AmbienteAllineamento AmbienteDelContesto(ContestoApplicazione& contesto)
{
    AmbienteAllineamento a;
    a.StruttureProgetto = contesto.DocStruttureProgetto;
    a.Progetto = contesto.DocProgetto;
    a.Opzioni = contesto.DocOpzioni;
    a.Archivi = {contesto.DocMateriali, contesto.DocMaterialiUtente};
    a.Verifiche = TabelleDelContesto(contesto);
    a.Messaggi = &contesto.Messaggi();
    a.Verifiche.Messaggi = a.Messaggi;
    ContestoApplicazione* c = &contesto;
    // The environment arrives as an argument instead of being captured: the local one is returned
    // by value, and a captured reference to it would dangle.
    a.ImpostaProcedura = [c](AmbienteAllineamento& amb) { ImpostaProceduraDalContesto(*c, amb); };
    a.RicaricaZone = [c](const XmlNode& zone) {
        c->DocZone = zone;
        return true;
    };
    return a;
}

// Starts from the context's environment and replaces just the zone reload. The project's address
// is captured, so the project must outlive the environment.
AmbienteAllineamento AmbienteDelProgetto(Progetto& progetto)
{
    AmbienteAllineamento a = AmbienteDelContesto(progetto.Contesto());
    Progetto* p = &progetto;
    // The pages show the aligned zone; what they held was stored before the
    // run. A zone the alignment left as the pages wrote it is not read again
    // (the copy only for a run that aligns).
    const XmlNode comeScritta = AllineamentoAttivo(a.Opzioni) ? mZone::ZonaCorrenteComeScritta(progetto) : XmlNode();
    // The node comeScritta is captured now, before any step rewrites the zones; taken later, it
    // could no longer tell whether the alignment changed the current zone.
    a.RicaricaZone = [p, comeScritta](const XmlNode& zone) {
        p->Contesto().DocZone = zone;
        return mZone::RileggiZonaCorrente(*p, comeScritta);
    };
    return a;
}

bool AllineamentoAttivo(const XmlNode& opzioni)
{
    const XmlNode calcolo = opzioni.GetChildWithTag(QStringLiteral("Calcolo"));
    if (!calcolo)
        return true;
    // The comparison is exact: once Calcolo is present, any text other than "True", such as "true"
    // or "1", turns the alignment off.
    return calcolo.GetChildContent(QStringLiteral("Esegui_Allineamento")) == u"True";
}

bool EseguiAllineamento(AmbienteAllineamento& ambiente)
{
    if (!AllineamentoAttivo(ambiente.Opzioni))
        return true;
    // Set before step 1, which carries this sink over when it replaces the tables.
    if (!ambiente.Verifiche.Messaggi)
        ambiente.Verifiche.Messaggi = ambiente.Messaggi;
    if (ambiente.ImpostaProcedura)
        ambiente.ImpostaProcedura(ambiente);
    // Must follow step 1: ImpostaProceduraDalContesto replaces the whole of Verifiche, and a
    // fallback set earlier would be overwritten.
    if (!ambiente.Verifiche.ValoriClimatici)
        ambiente.Verifiche.ValoriClimatici = TrovaNodo(ambiente.Progetto, QStringLiteral("Dati_Climatici"),
                                                       QStringLiteral("Valori"));
    if (!VerificaSubalterniZone(ambiente))
        return false;
    if (!RicalcolaComponenti(ambiente))
        return false;
    // The floors take their data from other components, so these must already hold their new
    // results.
    if (!AllineaPavimenti(ambiente))
        return false;
    // Runs once components and floors are both rewritten, and before the zone copy, so the page is
    // refreshed even if that copy then fails.
    if (ambiente.CaricaGrigliaStrutture)
        ambiente.CaricaGrigliaStrutture();
    return AllineaZone(ambiente);
}

// Stops at the first faulty zone. The zones before it have already received their description, and
// those after it are not examined in this run.
bool VerificaSubalterniZone(AmbienteAllineamento& ambiente)
{
    if (ambiente.Verifiche.CodiceProcedura != u"2")
        return true;
    const XmlNode zone = ambiente.Progetto.GetChildWithTag(QStringLiteral("Zone"));
    const XmlNode subalterni = ambiente.Progetto.GetChildWithTag(QStringLiteral("Subalterni"));
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")))
            continue;
        if (LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) != u"True")
            continue;
        const QString codice = LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Subalterno"),
                                              QStringLiteral("Codice"));
        const QString chiave = ChiaveSubalternoZona(zona.GetAttrValue(QStringLiteral("id")));
        if (codice.trimmed().isEmpty()) {
            // No code to quote: the zone and the page where it is chosen.
            Sink(ambiente.Messaggi).MessaggioConChiave(chiave, QStringLiteral("La zona termica %1 non appartiene ad alcun subalterno: "
                                                     "sceglierlo nella pagina \"Generale\" della zona. "
                                                     "Verificare i dati!")
                                          .arg(zona.GetAttrValue(QStringLiteral("id"))),
                                          TipoMessaggio::Errore);
            return false;
        }
        XmlNode trovato;
        // If two sub-units share a code, the first in document order supplies the description.
        for (XmlNode s = subalterni.FirstChild(); s; s = s.NextSibling())
            if (s.TagEquals(QStringLiteral("Subalterno")) && s.GetChildContent(QStringLiteral("Codice")) == codice) {
                trovato = s;
                break;
            }
        if (!trovato) {
            Sink(ambiente.Messaggi).MessaggioConChiave(chiave, QStringLiteral("Il codice subalterno ") + codice
                                          + QStringLiteral(" usato nella zona termica ")
                                          + zona.GetAttrValue(QStringLiteral("id"))
                                          + QStringLiteral(" non esiste! Verificare i dati!"),
                                          TipoMessaggio::Errore);
            return false;
        }
        // The zone has passed, so a message an earlier run left under this key is withdrawn before
        // the description is refreshed.
        Sink(ambiente.Messaggi).RitiraChiave(chiave);
        Figlio(Figlio(Figlio(zona, QStringLiteral("Dati_Generali")), QStringLiteral("Subalterno")),
               QStringLiteral("Descrizione"))
            .SetContent(trovato.GetChildContent(QStringLiteral("Descrizione")));
    }
    return true;
}

QString ChiaveSubalternoZona(const QString& zona)
{
    return mZone::ChiaveSubalterno(zona);
}

QString TestoTipoComponente(const XmlNode& struttura)
{
    // Read by position, not by name: the kind must stay the second attribute of the element, as
    // the code must stay the first for RicalcolaComponenti.
    QString tipo = struttura.GetAttributeValue(1);
    if (tipo.isEmpty()) {
        tipo = LeggiContenuto(struttura, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"));
        if (tipo == u"Speciale")
            tipo = LeggiContenuto(struttura, QStringLiteral("Tipo_Speciale"), QStringLiteral("Descrizione"));
    }
    return tipo;
}

bool VerificaGiacituraElemento(int esposizione, int giacitura, int tipoLista)
{
    // Lists 1 to 5 would refuse positions 7 and 8 below anyway. This test matters for a list
    // number the switch does not know: list 9 refuses position 7 here but accepts position 5
    // through the default case.
    if (tipoLista != 6 && tipoLista != 7 && (giacitura == 7 || giacitura == 8))
        return false;
    switch (tipoLista) {
    case 1:
    case 2:
        if (esposizione == 1)
            return giacitura == 2;
        if (esposizione == 2)
            return giacitura == 3;
        // For the remaining exposures: with exposure 4, position 1 is accepted, 2 and 3 are
        // refused because they belong to exposures 1 and 2, and 5 is refused by the upper bound.
        return giacitura != 2 && giacitura != 3 && giacitura < 4;
    case 3:
    case 5:
        return giacitura >= 4 && giacitura <= 6;
    case 4:
        return giacitura <= 3;
    case 6:
        return giacitura == 2 || giacitura == 3 || giacitura == 5 || giacitura == 6 || giacitura == 8;
    case 7:
        return giacitura == 1 || giacitura == 4 || giacitura == 7;
    default:
        return true;
    }
}

bool EseguiAllineamento(mCalcolo::AmbienteCalcolo& calcolo, Progetto* progetto,
                        const std::function<void()>& caricaGrigliaStrutture)
{
    AmbienteAllineamento a;
    // The project's pages take part only when the command names no context or the project's own. A
    // command on another context must not reload its zone into the open pages.
    if (progetto && (!calcolo.Contesto || calcolo.Contesto == &progetto->Contesto()))
        a = AmbienteDelProgetto(*progetto);
    else if (calcolo.Contesto)
        a = AmbienteDelContesto(*calcolo.Contesto);
    // The command's own documents win: they are the ones the calculation reads.
    if (calcolo.Progetto)
        a.Progetto = calcolo.Progetto;
    if (calcolo.StruttureProgetto)
        a.StruttureProgetto = calcolo.StruttureProgetto;
    if (calcolo.Opzioni)
        a.Opzioni = calcolo.Opzioni;
    // A fallback, unlike the documents above: limit tables already taken from a context are kept,
    // and the command's serve when there are none.
    if (!a.Verifiche.Limiti.Verifiche)
        a.Verifiche.Limiti.Verifiche = calcolo.Verifiche;
    if (calcolo.Messaggi)
        a.Messaggi = calcolo.Messaggi;
    a.Verifiche.Messaggi = a.Messaggi;
    // Comes after the limit tables are settled, because ProceduraDelProgetto searches them for the
    // threshold.
    if (!calcolo.Contesto)
        ProceduraDelProgetto(a);
    if (caricaGrigliaStrutture)
        a.CaricaGrigliaStrutture = caricaGrigliaStrutture;
    return EseguiAllineamento(a);
}

void RegistraAllineamento(mCalcolo::AgganciCalcolo& agganci, Progetto* progetto,
                          std::function<void()> caricaGrigliaStrutture)
{
    // The hook keeps the bare project pointer and owns the page callback, so a project passed here
    // must live as long as the hook can be called.
    agganci.EseguiAllineamento = [progetto, griglia = std::move(caricaGrigliaStrutture)](mCalcolo::AmbienteCalcolo& a) {
        return EseguiAllineamento(a, progetto, griglia);
    };
}

void RegistraAllineamento(Progetto& progetto, std::function<void()> caricaGrigliaStrutture)
{
    RegistraAllineamento(mCalcolo::AgganciRegistrati(), &progetto, std::move(caricaGrigliaStrutture));
}

} // namespace mAllineamentoStrutture
