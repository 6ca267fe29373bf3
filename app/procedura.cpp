/*
 * Applies the chosen calculation procedure to the open project. The choice is confirmed where data
 * may be lost, then stored in the context, and from there the irradiance threshold, the shell's
 * controls and the zones are brought into line with it. Zones are either edited or merely checked
 * with warnings, depending on the ModoAdattamento passed along. The procedure code in the context
 * is the shared state: it must be compared with the new choice before being overwritten, and
 * written before the adapting functions read it. Separate functions read the limit references and
 * set which prints and report pages are available.
 */
#include "app/procedura.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <array>

namespace {

// These codes are compared as text with CodiceProcedura; a code that matches none of them takes
// the general branches below.
const QString Cened = QStringLiteral("2");
const QString EmiliaRomagna = QStringLiteral("3");
const QString Piemonte = QStringLiteral("4");

// The four lists that procedure "2" keeps to one entry: where the list is
// below the Zona, the tag of its entries, and the name the user knows it by.
struct ElencoZona
{
    const char16_t* contenitore;
    const char16_t* sottocontenitore; // nullptr: one level only
    const char16_t* voce;
    // Used only in the warnings shown to the user, never to find nodes.
    const char16_t* nome;
};

// Both cutting and reporting walk this table, so a list added here is handled by the two modes
// alike. The last entry's "Zona" is an item of the hot water list, not a zone of the project.
constexpr std::array<ElencoZona, 4> ElenchiZona{{
    {u"Apporti_Termici_Interni", nullptr, u"Apporto", u"Apporti termici interni"},
    {u"Emissione_Regolazione", nullptr, u"Sottosistema", u"Emissione e regolazione"},
    {u"Ventilazione", nullptr, u"Zona_Ventilazione", u"Ventilazione"},
    {u"Acqua_Calda_Sanitaria", u"Fabbisogno_ACS", u"Zona", u"Fabbisogno di acqua calda sanitaria"},
}};

QString Testo(const char16_t* testo)
{
    return QString::fromUtf16(testo);
}

// The first entry of the list in the zone; none when the list is missing or empty.
XmlNode PrimaVoce(const XmlNode& zona, const ElencoZona& elenco)
{
    const XmlNode contenitore =
        elenco.sottocontenitore
            ? mCalcolo::TrovaNodo(zona, Testo(elenco.contenitore), Testo(elenco.sottocontenitore))
            : mCalcolo::TrovaNodo(zona, Testo(elenco.contenitore));
    return contenitore.GetChildWithTag(Testo(elenco.voce));
}

// Counts the siblings after voce, whatever their tag, so a list of three entries gives 2. The
// handle is taken by value because the loop moves it along.
int VociSeguenti(XmlNode voce)
{
    int numero = 0;
    while (voce.NextSiblingInPlace())
        ++numero;
    return numero;
}

// Falls back from the id to the description and then to the position, so a message can always
// point to a zone, if need be as "n. 3".
QString NomeZona(const XmlNode& zona, int posizione)
{
    QString nome = zona.GetAttrValue(QStringLiteral("id"));
    if (nome.isEmpty())
        nome = zona.GetChildContent(QStringLiteral("Descrizione"));
    if (nome.isEmpty())
        nome = QStringLiteral("n. %1").arg(posizione);
    return nome;
}

template <typename Azione>
void PerOgniZona(const XmlNode& zone, Azione azione)
{
    const QString tag = QStringLiteral("Zona");
    // Counts only Zona elements, starting from 1, so other siblings do not shift the numbers shown
    // to the user.
    int posizione = 0;
    // The next sibling is asked of zona after the action has run, so an action may change what is
    // inside the zone but must not detach the zone itself.
    for (XmlNode zona = zone.FirstChild(); !zona.isNull(); zona = zona.NextSibling())
        if (zona.TagEquals(tag))
            azione(zona, ++posizione);
}

bool Classificata(const XmlNode& zona)
{
    const XmlNode dati = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    return dati.GetChildContent(QStringLiteral("Classificazione"))
               .compare(QStringLiteral("True"), Qt::CaseInsensitive)
           == 0;
}

// The zones document is edited on a copy that takes its place in one step,
// so it never holds a half-edited state; DocZone keeps its place (it may be
// the "Zone" element of the project document).
template <typename Modifica>
void ModificaZone(ContestoApplicazione& contesto, Modifica modifica)
{
    // The copy is taken here, so pending edits of the current zone must be stored before this
    // call. The callback must work on the node it receives, since changes made to DocZone
    // meanwhile would be replaced.
    const XmlNode copia = contesto.DocZone.Clone();
    if (copia.isNull())
        return;
    modifica(copia);
    contesto.DocZone.LoadXml(copia.GetXml());
}

// The order matters: store the current zone, cut the lists in the document, then load the first
// zone again from the shortened lists.
void TagliaElenchi(ContestoApplicazione& contesto)
{
    if (contesto.GestioneZone)
        contesto.GestioneZone->SalvaZonaCorrente(); // the current zone's edits are cut, not lost
    ModificaZone(contesto, [](const XmlNode& zone) {
        PerOgniZona(zone, [](const XmlNode& zona, int) {
            for (const auto& elenco : ElenchiZona) {
                const XmlNode prima = PrimaVoce(zona, elenco);
                if (prima.isNull())
                    continue;
                // The sibling is asked of the first entry each time, because a removed node no
                // longer leads to the rest of the list. With entries A, B and C, B goes first,
                // then C becomes the next one and goes too.
                for (XmlNode seguente = prima.NextSibling(); !seguente.isNull();
                     seguente = prima.NextSibling())
                    seguente.RemoveFromTree();
            }
        });
    });
    if (contesto.GestioneZone) {
        contesto.GestioneZone->CaricaPrimaZona();
        // The heating distribution is not in ElenchiZona, so the zone manager reduces it
        // separately.
        contesto.GestioneZone->RiduciDistribuzioneRiscaldamento();
    }
}

// Leaving procedure "2": every zone drops its sub-unit, the current one
// (stored first, so its other edits stay) like the others.
void TogliSubalterni(ContestoApplicazione& contesto)
{
    // Looks before touching anything: with no sub-unit in the document, the save, the copy and the
    // reload are all skipped.
    bool presenti = false;
    PerOgniZona(contesto.DocZone, [&](const XmlNode& zona, int) {
        presenti = presenti || zona.GetChildWithTag(QStringLiteral("Dati_Generali")).HasChildWithTag(QStringLiteral("Subalterno"));
    });
    if (!presenti)
        return;
    if (contesto.GestioneZone)
        contesto.GestioneZone->SalvaZonaCorrente();
    ModificaZone(contesto, [](const XmlNode& zone) { ModuloC::TogliSubalterniZone(zone); });
}

// The counterpart of TagliaElenchi for the checking mode: it walks the same lists but only warns,
// one message for each list that is too long.
void SegnalaElenchi(ContestoApplicazione& contesto)
{
    PerOgniZona(contesto.DocZone, [&](const XmlNode& zona, int posizione) {
        for (const auto& elenco : ElenchiZona) {
            const int seguenti = VociSeguenti(PrimaVoce(zona, elenco));
            if (seguenti == 0)
                continue;
            contesto.Messaggi().Messaggio(
                QStringLiteral("Zona \"%1\": l'elenco \"%2\" contiene %3 voci, ma la procedura "
                               "CENED ne prevede una sola. Nessuna voce è stata eliminata: "
                               "ridurre l'elenco a una voce.")
                    .arg(NomeZona(zona, posizione), Testo(elenco.nome))
                    .arg(seguenti + 1),
                TipoMessaggio::Avviso);
        }
    });
    // The distribution rows are counted by the zone manager, so without one this check is not
    // made.
    if (contesto.GestioneZone) {
        const int righe = contesto.GestioneZone->RigheDistribuzioneRiscaldamento();
        if (righe > 1)
            contesto.Messaggi().Messaggio(
                QStringLiteral("L'elenco della distribuzione dell'impianto di riscaldamento "
                               "contiene %1 voci, ma la procedura CENED ne prevede una sola. "
                               "Nessuna voce è stata eliminata: ridurre l'elenco a una voce.")
                    .arg(righe),
                TipoMessaggio::Avviso);
    }
}

void AzzeraClassificazioni(ContestoApplicazione& contesto)
{
    if (contesto.GestioneZone)
        contesto.GestioneZone->SalvaZonaCorrente();
    ModificaZone(contesto, [](const XmlNode& zone) {
        PerOgniZona(zone, [](const XmlNode& zona, int) {
            const XmlNode dati = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
            // A zone without general data is left as it is; the node is not created just to hold
            // "False".
            if (!dati.isNull())
                dati.UpdateChildContent(QStringLiteral("Classificazione"), QStringLiteral("False"));
        });
    });
    if (contesto.GestioneZone)
        contesto.GestioneZone->CaricaPrimaZona();
}

// Changes nothing: each classified zone gets a warning and keeps its classification.
void SegnalaClassificazioni(ContestoApplicazione& contesto)
{
    PerOgniZona(contesto.DocZone, [&](const XmlNode& zona, int posizione) {
        if (Classificata(zona))
            contesto.Messaggi().Messaggio(
                QStringLiteral("Zona \"%1\": la zona risulta classificata, ma la procedura di "
                               "calcolo selezionata non prevede la classificazione per zona.")
                    .arg(NomeZona(zona, posizione)),
                TipoMessaggio::Avviso);
    });
}

} // namespace

namespace ModuloC {

// Returns true when the change may go ahead, which includes the cases where no question is needed.
// It must run while the context still holds the old procedure.
bool ConfermaCambioProcedura(ContestoApplicazione& contesto, const SceltaProcedura& scelta)
{
    QString domanda;
    if (scelta.CodiceProcedura == Cened)
        domanda = QStringLiteral("Attenzione! <LineBreak/>Selezionando la procedura CENED su un "
                                 "progetto esistente, si potrebbe verificare una perdita di dati. "
                                 "Continuare?");
    else if (scelta.CodiceProcedura == Piemonte)
        domanda = QStringLiteral("Attenzione! <LineBreak/>Selezionando questa procedura verrà "
                                 "eliminata la classificazione per zona. Continuare?");
    else
        return true;
    // The data change only when the procedure changes: saving the page again
    // with the same procedure asks nothing and changes nothing.
    if (scelta.CodiceProcedura == contesto.CodiceProcedura)
        return true;
    return MostraMessaggio(contesto, domanda, IdOkCambioProcedura, true, 1) == IdOkCambioProcedura;
}

bool ApplicaSceltaProcedura(ContestoApplicazione& contesto, const SceltaProcedura& scelta)
{
    if (!ConfermaCambioProcedura(contesto, scelta))
        return false;
    // Must be worked out before ImpostaProcedura overwrites the code in the context, or it would
    // always be false. Choosing the same procedure again still stores the other fields, but the
    // zones are only checked.
    const bool cambio = scelta.CodiceProcedura != contesto.CodiceProcedura;
    ImpostaProcedura(contesto, scelta, cambio ? ModoAdattamento::Applica : ModoAdattamento::Verifica);
    return true;
}

// Returns the ids of the active references for one procedure in the given branch. predefinita is
// an index into the returned list, or -1 when the list is empty; both output pointers may be null.
QStringList RiferimentiLimiti(const XmlNode& verifiche, const QString& ramo, int codice, int* predefinita,
                              bool* trovato)
{
    const auto vero = [](const QString& testo) {
        return testo.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    const XmlNode limiti = verifiche.GetChildWithTag(QStringLiteral("Limiti")).GetChildWithTag(ramo);
    XmlNode limite;
    // The test for an empty id_proc keeps an entry without a code from matching through whatever
    // number its missing attribute converts to. The first match is used.
    for (XmlNode l = limiti.FirstChild(); l; l = l.NextSibling())
        if (l.TagEquals(QStringLiteral("Limite")) && l.GetAttrValueInt(QStringLiteral("id_proc")) == codice
            && !l.GetAttrValue(QStringLiteral("id_proc")).trimmed().isEmpty()) {
            limite = l;
            break;
        }
    QStringList testi;
    int scelta = -1;
    for (XmlNode r = limite.FirstChild(); r; r = r.NextSibling()) {
        if (!vero(r.GetAttrValue(QStringLiteral("Active"))))
            continue;
        // Inactive entries are skipped before this point, so the index counts active ones only:
        // with a, an inactive b and a default c, c gets index 1.
        testi << r.GetAttrValue(QStringLiteral("id"));
        // The last default entry wins.
        if (vero(r.GetAttrValue(QStringLiteral("Default"))))
            scelta = int(testi.size()) - 1;
    }
    // Without a default the last active entry is chosen, index 2 of three.
    if (scelta < 0 && !testi.isEmpty())
        scelta = int(testi.size()) - 1;
    if (predefinita)
        *predefinita = scelta;
    // Tells a missing Limite from one that has no active reference, since both give an empty list.
    if (trovato)
        *trovato = !limite.isNull();
    return testi;
}

void LeggiIrradianzaLimite(ContestoApplicazione& contesto)
{
    const XmlNode raffrescamento = mCalcolo::TrovaNodo(contesto.DocVerifiche, QStringLiteral("Limiti"),
                                                       QStringLiteral("Raffrescamento"));
    if (raffrescamento.isNull())
        return; // no thresholds at all: the value in force stays
    const XmlNode procedura =
        raffrescamento.SearchForAttribute(XmlNode(), QStringLiteral("Procedura"),
                                          QStringLiteral("id_proc"), contesto.CodiceProcedura);
    // Thresholds exist but not for this procedure, so the value left by the previous one must not
    // survive.
    if (procedura.isNull()) {
        contesto.IrradianzaLimite = 0.0f;
        return;
    }
    // The view selects the overload that does not rewrite its argument. The text is a stored
    // number, so it is read with the same rules in every locale; an empty one gives 0.
    contesto.IrradianzaLimite = static_cast<float>(mGlobalFunctions::LeggiNumero(
        QStringView(procedura.GetChildContent(QStringLiteral("Irradianza")))));
}

void ImpostaProcedura(ContestoApplicazione& contesto, const SceltaProcedura& scelta,
                      ModoAdattamento modo)
{
    // Stored before anything else, because the threshold and the zone adaptation below read the
    // procedure from the context, not from scelta.
    contesto.CodiceProcedura = scelta.CodiceProcedura;
    contesto.ProceduraLimitiU = scelta.ProceduraLimitiU;
    contesto.AnnoLimitiU = scelta.AnnoLimitiU;
    contesto.EdificioPubblico = scelta.EdificioPubblico;

    LeggiIrradianzaLimite(contesto);

    const QString& codice = contesto.CodiceProcedura;
    // The shell is optional: without it the interface part is skipped, while the threshold and the
    // zones are still handled.
    if (auto* shell = contesto.ShellProcedura) {
        shell->MostraControllo(InterfacciaShellProcedura::ControlloAttestati, codice != Cened);
        shell->AbilitaGalleriaAttestati(codice != Cened);

        // Place 0 takes the certificate form and place 1 the Lex10 form; procedure "4" has its own
        // form only in the first.
        shell->OspitaFormElaborato(0, codice == EmiliaRomagna ? FormElaborato::EmiliaRomagna
                                      : codice == Piemonte    ? FormElaborato::Piemonte
                                                              : FormElaborato::Attestati);
        shell->OspitaFormElaborato(1, codice == EmiliaRomagna ? FormElaborato::Lex10Emilia
                                                              : FormElaborato::Lex10Generale);

        if (codice == Cened)
            shell->ImpostaEsportaXml(true, QStringLiteral("Esporta XML per CENED+"),
                                     InterfacciaShellProcedura::ImmagineEsportaCened);
        else if (codice == Piemonte)
            shell->ImpostaEsportaXml(true, QStringLiteral("Esporta XML per SICEE"),
                                     InterfacciaShellProcedura::ImmagineEsportaSicee);
        else
            shell->ImpostaEsportaXml(false, QString(), 0);
    }

    AdattaZoneAllaProcedura(contesto, modo);
}

// Each of the two steps checks the procedure itself. Under "4" with Applica both have work to do:
// sub-units are removed first, then classifications are reset.
void AdattaZoneAllaProcedura(ContestoApplicazione& contesto, ModoAdattamento modo)
{
    AdattaElenchiZone(contesto, modo);
    AzzeraClassificazioneZone(contesto, modo);
}

void AdattaElenchiZone(ContestoApplicazione& contesto, ModoAdattamento modo)
{
    const bool cened = contesto.CodiceProcedura == Cened;
    if (auto* shell = contesto.ShellProcedura) {
        shell->MostraSubalterni(cened);
        shell->AbilitaAggiungiDuplica(!cened);
    }
    if (cened) {
        if (modo == ModoAdattamento::Applica)
            TagliaElenchi(contesto);
        else
            SegnalaElenchi(contesto);
    } else if (modo == ModoAdattamento::Applica) {
        // Outside procedure "2", checking mode does nothing to the zones here: sub-units are
        // neither removed nor reported.
        TogliSubalterni(contesto);
    }
    if (auto* shell = contesto.ShellProcedura)
        shell->MostraControllo(InterfacciaShellProcedura::ControlloSubalterni, cened);
}

void AzzeraClassificazioneZone(ContestoApplicazione& contesto, ModoAdattamento modo)
{
    if (contesto.CodiceProcedura != Piemonte)
        return;
    if (modo == ModoAdattamento::Applica)
        AzzeraClassificazioni(contesto);
    else
        SegnalaClassificazioni(contesto);
}

// Edits the node it is given, without storing the current zone or reloading it; TogliSubalterni
// calls it on the working copy.
void TogliSubalterniZone(const XmlNode& zone)
{
    PerOgniZona(zone, [](const XmlNode& zona, int) {
        const XmlNode dati = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
        if (dati.isNull())
            return;
        // Searches again after each removal, so repeated Subalterno entries in the same zone all
        // go.
        for (XmlNode sub = dati.GetChildWithTag(QStringLiteral("Subalterno")); !sub.isNull();
             sub = dati.GetChildWithTag(QStringLiteral("Subalterno")))
            sub.RemoveFromTree();
    });
}

void VerificaVersioneRisultati(ContestoApplicazione& contesto)
{
    const XmlNode& risultati = contesto.DocRisultati;
    // Results count as coming from another version only if climate data are present; a project
    // with no results yet therefore keeps its prints enabled and gets no message.
    const bool altraVersione =
        risultati.HasChildWithTag(QStringLiteral("Dati_Climatici"))
        && risultati.GetChildContent(QStringLiteral("Versione"))
               != QString::fromLatin1(ContestoApplicazione::Versione);
    // Set in both directions, so prints disabled by an earlier check come back once the versions
    // match.
    if (auto* shell = contesto.ShellProcedura)
        shell->AbilitaStampe(!altraVersione);
    if (altraVersione)
        contesto.Messaggi().Messaggio(
            QStringLiteral("Attenzione! Per visualizzare le stampe è necessario eseguire la "
                           "funzione Controllo/Calcolo!"),
            TipoMessaggio::Errore);
}

} // namespace ModuloC

namespace ModuloB {

void AggiornaStatoElaborati(ContestoApplicazione& contesto, const QString& AttestatoCorrente)
{
    auto* shell = contesto.ShellProcedura;
    if (!shell)
        return;
    const bool cened = contesto.CodiceProcedura == Cened;
    if (AttestatoCorrente == QStringLiteral("Edificio")) {
        shell->MostraControllo(InterfacciaShellProcedura::ControlloRelazioneL10, true);
    } else {
        shell->MostraControllo(InterfacciaShellProcedura::ControlloRelazioneL10, false);
        // With the L10 report hidden, a visible print or report page gives way to page 0.
        // Procedure "2" is left out because its page is chosen below.
        if (!cened && shell->StampeORelazioneVisibili())
            shell->SelezionaPaginaElaborati(0);
    }
    // Applies whatever certificate is current, so under procedure "2" page 1 is always the one
    // selected.
    if (cened)
        shell->SelezionaPaginaElaborati(1);
}

} // namespace ModuloB
