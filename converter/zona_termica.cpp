/*
 * Fills four parts of a zone's output from the project tree: sizes, ventilation, hot-water need
 * and the use code. Each export function appends its children straight to the node the caller
 * passes and keeps no state between calls, so calling one twice on the same node would duplicate
 * its elements. A value the project lacks generally becomes an empty element rather than a missing
 * one. Only the ventilation export reports problems, by appending to the caller's warning list.
 */
#include "converter/zona_termica.h"

#include "converter/testi_conversione.h"

#include "app/numeri.h"
#include "xml/percorsi_xml.h"

using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mConversione {

using namespace testi;

namespace {

// Writes the whole `ventilazione` element in a fixed child order. Despite the name it also serves
// natural ventilation: the caller then passes the type and the air changes, and the other children
// stay empty.
void VentilazioneVuota(const XmlNode& energiaNetta, const QString& tipo = QString(), const QString& ricambi = QString())
{
    const XmlNode v = energiaNetta.NewChild(QStringLiteral("ventilazione"));
    v.NewChild(QStringLiteral("tipo"), tipo);
    for (const char* tag : {"sottotipo", "controllo_umidita", "temperatura_di_immissione", "alimentazione_batteria",
                            "perc_portata_aria_esterna"})
        v.NewChild(QString::fromLatin1(tag));
    // Written between the two loops to hold its place in the sequence; merging the loops would
    // move it.
    v.NewChild(QStringLiteral("ricambi_orari"), ricambi);
    for (const char* tag : {"portata_di_rinnovo", "efficienza_recuperatore", "tipo_recuperatore",
                            "temp_acqua_atomizzatore"})
        v.NewChild(QString::fromLatin1(tag));
}

} // namespace

QString DestinazioneUso(const QString& descrizione)
{
    // The key stands before " - "; categories without a sub-code have no
    // parenthesis, so cutting at the first ")" would lose them.
    QString chiave;
    const qsizetype trattino = descrizione.indexOf(QStringLiteral(" - "));
    if (trattino >= 0) {
        chiave = descrizione.left(trattino);
    } else {
        // Without " - " the key runs up to and including the first ")": "E.1 (1) Abitazioni" is
        // cut to "E.1 (1)" and ends as "E.1(1)". With neither mark the key stays empty.
        const qsizetype parentesi = descrizione.indexOf(u')');
        if (parentesi >= 0)
            chiave = descrizione.left(parentesi + 1);
    }
    chiave = chiave.trimmed();
    // Trimming only clears the ends; this also drops the blank inside "E.1 (1)".
    chiave.remove(u' ');
    return chiave;
}

void EsportaDatiDimensionali(const XmlNode& progetto, const XmlNode& zona, const XmlNode& energiaNetta)
{
    const QString id = zona.GetAttrValue(QStringLiteral("id"));
    // Stays null when the results hold no zone with this id, for instance before a calculation;
    // both areas below are then written empty.
    XmlNode risultato;
    const XmlNode dimensionali = TrovaNodo(progetto, QStringLiteral("Output_11300"), QStringLiteral("Dati_Dimensionali"));
    for (XmlNode z = dimensionali.FirstChild(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")) && z.GetAttrValue(QStringLiteral("id")) == id) {
            risultato = z;
            break;
        }
    const XmlNode r = energiaNetta.NewChild(QStringLiteral("ambienti_riscaldati"));
    r.NewChild(QStringLiteral("superficie_utile"), risultato ? risultato.GetChildContent(QStringLiteral("Suh")) : QString());
    // The gross area is never read from the project: it is "0" once the zone has results and empty
    // otherwise.
    r.NewChild(QStringLiteral("superficie_lorda"), risultato ? QStringLiteral("0") : QString());
    // Both volumes come from the zone's own data, so they do not depend on the results.
    r.NewChild(QStringLiteral("volume_netto"),
               LeggiContenuto(zona, QStringLiteral("Ventilazione"), QStringLiteral("Zona_Ventilazione"), QStringLiteral("Volume")));
    r.NewChild(QStringLiteral("volume_lordo"), LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Volume_Lordo")));
    const XmlNode f = energiaNetta.NewChild(QStringLiteral("ambienti_raffrescati"));
    for (const char* tag : {"superficie_utile", "superficie_lorda", "volume_netto", "volume_lordo"})
        f.NewChild(QString::fromLatin1(tag));
}

void EsportaVentilazione(const XmlNode& zona, const XmlNode& energiaNetta, QStringList& avvisi)
{
    const XmlNode ventilazione = zona.GetChildWithTag(QStringLiteral("Ventilazione"));
    if (!ventilazione)
        return;
    const QString id = zona.GetAttrValue(QStringLiteral("id"));
    // Counts children of every tag, so a `Ventilazione` with none is refused with the same warning
    // as one with several.
    if (ventilazione.GetNumChildren() != 1) {
        avvisi << QStringLiteral("Impossibile esportare i dati relativi alla ventilazione della zona '") + id
                      + QStringLiteral("'. Inserire un'unica 'sottozona' di ventilazione.");
        VentilazioneVuota(energiaNetta);
        return;
    }
    const XmlNode sottozona = ventilazione.GetChildWithTag(QStringLiteral("Zona_Ventilazione"));
    // A sub-zone without data gives the empty element silently, unlike the two cases that warn.
    if (sottozona.GetNumChildren() == 0) {
        VentilazioneVuota(energiaNetta);
        return;
    }
    // A code that is no number counts as mechanical: nothing is claimed that
    // the project does not say.
    if (Codice(LeggiContenuto(sottozona, QStringLiteral("Tipo_Ventilazione"), QStringLiteral("Codice"))) == 1) {
        VentilazioneVuota(energiaNetta, QStringLiteral("Aerazione - Ventilazione naturale"),
                          sottozona.GetChildContent(QStringLiteral("Tasso_Ricambio_Aria")));
        return;
    }
    avvisi << QStringLiteral("Impossibile esportare i dati relativi alla ventilazione meccanica della zona '") + id
                  + QStringLiteral("'.");
    VentilazioneVuota(energiaNetta);
}

void EsportaFabbisognoAcs(const XmlNode& acs, const XmlNode& zona)
{
    // Indexed by activity code minus 1, so the row order matters: code 6 reads row 5, type "2"
    // with "2 stelle ", and codes 12 and 13 both give type "6". Adding or removing rows means
    // changing the 1 to 18 check below.
    struct Attivita { const char16_t* tipo; const char16_t* stelle; };
    // Code 6 keeps the trailing blank of the regional list's entry.
    static const Attivita attivita[] = {
        {u"1", u"1 stella"}, {u"1", u"2 stelle"}, {u"1", u"3 stelle"}, {u"1", u"4 stelle"},
        {u"2", u"1 stella"}, {u"2", u"2 stelle "}, {u"2", u"3 stelle"}, {u"2", u"4 stelle"},
        {u"3", u""}, {u"4", u""}, {u"5", u""}, {u"6", u""}, {u"6", u""}, {u"7", u""},
        {u"8", u""}, {u"8", u""}, {u"8", u""}, {u"8", u""},
    };
    // Stays "1" unless the origin code is 1 or 2, so a zone without `Fabbisogno_ACS` also gives
    // "1".
    QString produzione = QStringLiteral("1");
    QString tipo;
    QString stelle;
    QString letti;
    const XmlNode fabbisogno = TrovaNodo(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Fabbisogno_ACS"));
    if (fabbisogno) {
        const XmlNode prima = fabbisogno.GetChildWithTag(QStringLiteral("Zona"));
        const int calcolo = Codice(LeggiContenuto(prima, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")));
        if (calcolo == 1 || calcolo == 2)
            produzione = QStringLiteral("0");
        // Activity and beds are exported for origin 2 alone; with origin 1 they stay empty even if
        // the project holds them.
        if (calcolo == 2) {
            const int codice = Codice(LeggiContenuto(prima, QStringLiteral("Tipo_Attivita"), QStringLiteral("Codice")));
            // Keeps the index inside the 18 rows; a code outside leaves type and stars empty,
            // while the beds are still copied.
            if (codice >= 1 && codice <= 18) {
                tipo = QString::fromUtf16(attivita[codice - 1].tipo);
                stelle = QString::fromUtf16(attivita[codice - 1].stelle);
            }
            letti = prima.GetChildContent(QStringLiteral("Numero_Di_Letti"));
        }
    }
    acs.NewChild(QStringLiteral("produzione"), produzione);
    acs.NewChild(QStringLiteral("tipo_attivita"), tipo);
    acs.NewChild(QStringLiteral("stelle"), stelle);
    acs.NewChild(QStringLiteral("nu"), letti);
}

} // namespace mConversione
