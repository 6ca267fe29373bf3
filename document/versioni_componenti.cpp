// Upgrade of building components written by older versions: the user's
// components archive at start-up, and the project's own components during the
// project upgrade.

#include "document/versioni.h"

#include "app/avvio.h"
#include "app/contesto_applicazione.h"
#include "app/liste_ponti_termici_impianti.h"
#include "document/versioni_comuni.h"

using namespace mVersioni::dettaglio;

namespace ModuloC {

// Returns a zero-based index into mArrayCombo1::ListaPosizioniSuperficie(), or -1 when the text
// has no entry there. AggiornaComponente stores the index plus one, so -1 becomes code 0. The
// match is exact, including case and accents.
qint16 CodicePosizioneComponente(const QString& testo)
{
    if (testo == QLatin1String("Verticale verso l'esterno o verso locali non riscaldati")
        || testo == QLatin1String("Verticale esterno"))
        return 0;
    if (testo == QStringLiteral("Separazione tra edifici o unità immobiliari confinanti")
        || testo == QLatin1String("Verticale interno"))
        return 3;
    // Floors deliberately give the same -1 as an unknown text: their surface position ends up with
    // code 0 and an empty description.
    if (testo == QLatin1String("Pavimento verso l'esterno o verso locali non riscaldati")
        || testo == QLatin1String("Pavimento"))
        return -1;
    if (testo == QLatin1String("Solaio"))
        return 4;
    if (testo == QLatin1String("Copertura"))
        return 1;
    // Shares index 0 with the external vertical position, so the two can no longer be told apart
    // by surface position; PosizioneDiVerifica still separates them, as 5 and 1.
    if (testo == QLatin1String("Chiusure apribili ed assimilabili"))
        return 0;
    return -1;
}

} // namespace ModuloC

namespace mVersioni {

namespace {

// Code and text written under Verifiche. These codes are a different numbering from the surface
// position: "Copertura" is 4 here, but index 1, stored as 2, in Giacitura.
struct PosizioneVerifica
{
    int codice;
    QString testo;
};

// The position for the law checks that an older position text stands for.
// A text that is already a check position keeps its own code; any other
// text is kept as it is, with no code.
PosizioneVerifica PosizioneDiVerifica(const QString& vecchia)
{
    const QString esterno = QStringLiteral("Verticale verso l'esterno o verso locali non riscaldati");
    const QString separazione = QStringLiteral("Separazione tra edifici o unità immobiliari confinanti");
    const QString pavimento = QStringLiteral("Pavimento verso l'esterno o verso locali non riscaldati");
    if (vecchia == QLatin1String("Verticale esterno") || vecchia == esterno)
        return {1, esterno};
    if (vecchia == QLatin1String("Verticale interno") || vecchia == QLatin1String("Solaio") || vecchia == separazione)
        return {2, separazione};
    if (vecchia == QLatin1String("Pavimento") || vecchia == pavimento)
        return {3, pavimento};
    if (vecchia == QLatin1String("Copertura"))
        return {4, vecchia};
    if (vecchia == QLatin1String("Chiusure apribili ed assimilabili"))
        return {5, vecchia};
    return {0, vecchia};
}

// Upgrades one component in place: first its type, then the data origin, the surface position and
// the position for the checks. Elements that are already there are not added again.
void AggiornaComponente(const XmlNode& s)
{
    const QString attributoTipo = QStringLiteral("Tipo_Di_Componente");
    QString tipo = s.GetAttrValue(attributoTipo);
    // The type used to be readable only from the child element; copying it to the attribute
    // matters later, because AggiungiOrigineDimensioni looks at the attribute alone.
    if (tipo.isEmpty()) {
        tipo = mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"));
        s.UpdateAttribute(attributoTipo, tipo);
    } else if (tipo == QLatin1String("Pavimento") && !s.HasChildWithTag(QStringLiteral("Tipo_Speciale"))) {
        Scelta(s.NewChildAfter(2, QStringLiteral("Tipo_Speciale")), QStringLiteral("1"), QStringLiteral("Pavimento"));
    }

    const XmlNode dati = s.GetChildWithTag(QStringLiteral("Dati_Componente"));
    // Without a data block only the type changes above apply.
    if (!dati)
        return;
    if (tipo.compare(QLatin1String("Opaco"), Qt::CaseInsensitive) == 0
        && !mCalcolo::TrovaNodo(dati, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"))) {
        const XmlNode origine = XmlNode::NuovoDocumento(QStringLiteral("Origine_Dei_Dati"));
        Scelta(origine, QStringLiteral("1"), QStringLiteral("Da stratigrafia"));
        dati.InsertChildTreeBefore(0, origine);
    }

    const QString tagGiacitura = QStringLiteral("Giacitura");
    const XmlNode giacitura = dati.GetChildWithTag(tagGiacitura);
    // A component with no position takes the first list entry, code 1. There is no old text to
    // translate, so no check position is derived either.
    if (!giacitura) {
        Scelta(dati.NewChildAfter(1, tagGiacitura), QStringLiteral("1"),
               mArrayCombo1::ListaPosizioniSuperficie().value(0));
        return;
    }
    // Read the old text before the updates below overwrite it: PosizioneDiVerifica still needs it
    // at the end.
    const QString vecchia = giacitura.GetChildContent(QStringLiteral("Descrizione"));
    const qint16 indice = ModuloC::CodicePosizioneComponente(vecchia);
    // For "Solaio" the index is 4, so the code becomes 5 with the text of list entry 4, while the
    // check position below becomes 2. For "Pavimento" the index is -1: code 0, empty text, check
    // position 3.
    giacitura.UpdateChildContent(QStringLiteral("Codice"), QString::number(indice + 1));
    giacitura.UpdateChildContent(QStringLiteral("Descrizione"),
                                 indice >= 0 ? mArrayCombo1::ListaPosizioniSuperficie().value(indice) : QString());

    const XmlNode verifiche = dati.GetChildWithTag(QStringLiteral("Verifiche"));
    // One enabled check, transmittance or phase shift, is enough to require a position; only the
    // exact text "True" counts.
    const bool verificata = verifiche.GetChildContent(QStringLiteral("Trasmittanza_Termica")) == QLatin1String("True")
                            || verifiche.GetChildContent(QStringLiteral("Sfasamento")) == QLatin1String("True");
    if (!verificata || verifiche.HasChildWithTag(tagGiacitura))
        return;
    const PosizioneVerifica p = PosizioneDiVerifica(vecchia);
    Scelta(verifiche.NewChildAfter(2, tagGiacitura), QString::number(p.codice), p.testo);
}

// Builds a new detached element at each call, so the inner and outer frames each receive their
// own.
XmlNode OrigineDimensioni()
{
    const XmlNode o = XmlNode::NuovoDocumento(QStringLiteral("Origine_Dimensioni"));
    return Scelta(o, QStringLiteral("1"), QStringLiteral("Inserimento manuale"));
}

// Leaves a missing block alone and keeps an origin already chosen, so repeating the upgrade adds
// no duplicate.
void AggiungiOrigineA(const XmlNode& blocco)
{
    if (blocco && !blocco.HasChildWithTag(QStringLiteral("Origine_Dimensioni")))
        blocco.InsertChildTreeBefore(0, OrigineDimensioni());
}

} // namespace

// Entries with an empty id are skipped.
void AggiornaDatiComponenti(const XmlNode& strutture)
{
    PerOgni(strutture, QStringLiteral("Struttura"), [](const XmlNode& s) {
        if (!s.GetAttrValue(QStringLiteral("id")).isEmpty())
            AggiornaComponente(s);
    });
}

// Run this after AggiornaDatiComponenti, which fills the type attribute tested here; a window
// whose type is still only in the child element would be passed over.
void AggiungiOrigineDimensioni(const XmlNode& strutture)
{
    PerOgni(strutture, QStringLiteral("Struttura"), [](const XmlNode& s) {
        if (s.GetAttrValue(QStringLiteral("id")).isEmpty()
            || s.GetAttrValue(QStringLiteral("Tipo_Di_Componente")) != QLatin1String("Trasparente"))
            return;
        const XmlNode dati = s.GetChildWithTag(QStringLiteral("Dati_Componente"));
        const QString tipo = mCalcolo::LeggiContenuto(dati, QStringLiteral("Tipo_Serramento"), QStringLiteral("Codice"));
        if (tipo == QLatin1String("1")) {
            // Type 1 has a single frame block; types 2 and 3 have an inner and an outer one. Any
            // other code leaves the component unchanged.
            AggiungiOrigineA(dati.GetChildWithTag(QStringLiteral("Serramento")));
        } else if (tipo == QLatin1String("2") || tipo == QLatin1String("3")) {
            const XmlNode interno = dati.GetChildWithTag(QStringLiteral("Serramento_Interno"));
            // Without the inner frame the outer one is left untouched too.
            if (!interno)
                return;
            AggiungiOrigineA(interno);
            AggiungiOrigineA(dati.GetChildWithTag(QStringLiteral("Serramento_Esterno")));
        }
    });
}

// Returns true only when the upgrade ran on the document in memory. Nothing is written to disk
// here; the caller must act on the result.
bool AggiornaArchivioStrutture(ContestoApplicazione& contesto)
{
    // An archive that exists but could not be read is not in memory: upgrading
    // the empty document and writing it back would wipe the user's components.
    if (contesto.ArchivioNonCaricato(ArchivioUtente::Strutture))
        return false;
    const XmlNode radice = contesto.DocArchivioStrutture;
    if (!radice)
        return false;
    QString versione;
    // An archive with no version element counts as 0.00, the oldest. The element is created now so
    // that the final update has something to fill.
    if (!radice.HasChildWithTag(QStringLiteral("Versione"))) {
        radice.NewChildBefore(0, QStringLiteral("Versione"), QStringLiteral("1.00"));
        versione = QStringLiteral("0.00");
    } else {
        versione = mCalcolo::LeggiContenuto(radice, QStringLiteral("Versione"));
    }
    // This compares text, not numbers: "1.00" sorts after "0.00" and stops here, while "0.00" or
    // an empty version goes on to the upgrade.
    if (QString::compare(versione, QLatin1String("0.00")) > 0)
        return false;
    AggiornaDatiComponenti(radice);
    AggiungiOrigineDimensioni(radice);
    // Marking the archive as 1.00 makes the next start-up skip the upgrade.
    radice.UpdateChildContent(QStringLiteral("Versione"), QStringLiteral("1.00"));
    return true;
}

// Installs the start-up hook, replacing one set earlier. The callback is moved into the lambda,
// which owns it from then on, and runs only after an actual upgrade. It may be empty: the test on
// avvisa is needed because calling an empty std::function throws.
void CollegaAvvio(AgganciAvvio& agganci, std::function<void(ContestoApplicazione&)> archivioModificato)
{
    agganci.AggiornaArchivioStrutture = [avvisa = std::move(archivioModificato)](ContestoApplicazione& contesto) {
        if (AggiornaArchivioStrutture(contesto) && avvisa)
            avvisa(contesto);
    };
}

} // namespace mVersioni
