// The Law 10/91 report values: the national general section, or the nine
// Emilia-Romagna sections under that procedure. The same for every subject.

#include "app/contesto_applicazione.h"
#include "app/testi_numerici.h"
#include "document/nota_rendimenti.h"
#include "document/unita_risultati.h"
#include "reports/report_data_interni.h"

#include <QSet>

#include <algorithm>

namespace brx::report::report_data {

namespace {

// One merge code with the path of direct children that holds its text, as `testi` in
// ValoriRelazione reads it. The path does not own its strings' array, so an entry is written
// inside the call that uses it and must not be stored for later.
struct Voce
{
    const char* codice;
    std::initializer_list<const char*> percorso;
};

// Serves both as the text a ticked box receives and as the text stored flags are compared with.
// `Vero` ignores case and outer blanks; the places that use == with it want exactly "True".
const QString kVero = QStringLiteral("True");
// One space, which is not the same value as "": the boxes of the general section start with it,
// while the codes of the final list start with the empty text.
const QString kBianco = QStringLiteral(" ");

// Declared ahead because functions higher up in this unnamed namespace call these two before their
// bodies appear.
bool Vero(const XmlNode& da, const char* tag);
XmlNode BloccoMetodo(const XmlNode& generatore);

// The useful power a generator's page gives by its loss method; "" when none.
QString PotenzaNominale(const XmlNode& generatore)
{
    // The method decides the block that is read, whatever other blocks the generator still holds:
    // with method 1 a value left under "Calcolo_Direttiva" is ignored. The text comes back as
    // stored; ValoriGeneratore gives it two decimals.
    switch (MetodoGeneratore(generatore)) {
    case 1: return Testo(generatore, {"Calcolo_Rendimenti_Precalcolati", "Dati_Generali", "Potenza_Termica_Utile"});
    case 2: return Testo(generatore, {"Calcolo_Direttiva", "Potenza_Termica_Utile"});
    case 3: return Testo(generatore, {"Calcolo_Analitico", "Potenza_Termica_Riferimento"});
    case 4: return Testo(generatore, {"Pdc_Uni_10348", "Pnom"});
    default: return {};
    }
}

// Whether a boiler works in condensation, as its method's page says: "Sì" or
// "No"; "" for a generator that is no boiler (a heat pump) or no method.
QString Condensazione(const XmlNode& generatore)
{
    const auto siNo = [](bool si) { return si ? QStringLiteral("Sì") : QStringLiteral("No"); };
    switch (MetodoGeneratore(generatore)) {
    case 1:
        // The answer is taken from the words of the description, in upper or lower case: "Caldaia
        // a condensazione" gives "Sì". A description that is empty or missing does not contain the
        // word and gives "No", not "".
        return siNo(Testo(generatore, {"Calcolo_Rendimenti_Precalcolati", "Classificazione_Generatore", "Descrizione"})
                        .contains(QStringLiteral("condensazione"), Qt::CaseInsensitive));
    case 2:
        // "A condensazione", third of the Directive's generator kinds.
        return siNo(Testo(generatore, {"Calcolo_Direttiva", "Tipo_Generatore_Per_Funzionamento", "Codice"})
                    == QLatin1String("3"));
    // The analytic page stores a number here: anything but 0 is "Sì". An empty or missing element
    // reads as 0 and so gives "No".
    case 3: return siNo(Numero(Testo(generatore, {"Calcolo_Analitico", "Funzionamento_In_Condensazione"})) != 0);
    default: return {};
    }
}

// The national report has no generator page of its own: the heating
// generator's data print as the generator page holds them.
void ValoriGeneratore(const XmlNode& progetto, Valori& v)
{
    // Everything below describes this one generator. Without it no code is set here, and the codes
    // keep the "" that ValoriRelazione gave them beforehand.
    const XmlNode r = Nodo(progetto, {"Generatore", "Riscaldamento"});
    if (!r)
        return;
    // A dedicated hot-water generator is a generator of the plant too: its
    // power follows the heating one's, each named.
    QString pn = FissoTesto(PotenzaNominale(r), "0.00");
    // A combined heating generator is in this list too, and the `g == r` test keeps its power from
    // printing twice. With 24 for heating and 2 for a dedicated generator the text becomes "24.00
    // (riscaldamento); 2.00 (acqua calda sanitaria)", with the decimal sign of the locale; a
    // combined one alone prints "24.00" with no label.
    for (const XmlNode& g : GeneratoriDelServizio(progetto, ServizioGeneratore::Acs)) {
        const QString acs = FissoTesto(PotenzaNominale(g), "0.00");
        if (g == r || acs.isEmpty())
            continue;
        // The heating label is added here, once a second power is known to follow. If the heating
        // power is empty, the hot-water power stands alone but keeps its label, so it cannot be
        // read as the heating one.
        pn = (pn.isEmpty() ? QString() : pn + QStringLiteral(" (riscaldamento); ")) + acs
             + QStringLiteral(" (acqua calda sanitaria)");
    }
    v.Imposta("VALORE_NOM_POT", pn);
    const auto primo = [&](const char* tag) { return r.SearchForTag(XmlNode(), QString::fromLatin1(tag)); };
    if (primo("Tipo_Combustibile"))
        v.Imposta("COMBUSTIBILE", CombustibileGeneratore(progetto));
    if (const XmlNode f = primo("Fluido_Termovettore"))
        v.Imposta("FLUIDO_TERMOVETTORE", f.GetContent().trimmed());
    // The useful efficiencies at full and at 30 % load, as each method's
    // page asks them: the Directive's intermediate load is the 30 % one.
    const auto rendimento = [&](const char* codice, std::initializer_list<const char*> percorso) {
        // A text of blanks is stopped here because FissoTesto promises to keep empty only a text
        // that is really "". The untrimmed text is what gets formatted.
        const QString testo = Testo(r, percorso);
        if (!testo.trimmed().isEmpty())
            v.Imposta(codice, FissoTesto(testo, "0.00"));
    };
    // The cases differ in what they can fill: methods 1 and 2 give both loads, the analytic one
    // only full load, and a heat pump or an unknown method none. A code without a source stays "".
    switch (MetodoGeneratore(r)) {
    case 1:
        rendimento("ETA_PN_100", {"Calcolo_Rendimenti_Precalcolati", "Dati_Generali", "Rendimento_Termico_100_Pn"});
        rendimento("ETA_PN_30", {"Calcolo_Rendimenti_Precalcolati", "Dati_Generali", "Rendimento_Termico_30_Pn"});
        break;
    case 2:
        rendimento("ETA_PN_100", {"Calcolo_Direttiva", "Rendimento_Pn"});
        rendimento("ETA_PN_30", {"Calcolo_Direttiva", "Rendimento_Potenza_Intermedia"});
        break;
    case 3: rendimento("ETA_PN_100", {"Calcolo_Analitico", "Rendimento_Pn"}); break;
    default: break;
    }
    // One answer serves both loads, since condensation is read from the generator as a whole and
    // not per load. For a heat pump it is "", which leaves both codes empty.
    const QString condensazione = Condensazione(r);
    v.Imposta("ETA_PN_100_COND", condensazione);
    v.Imposta("ETA_PN_30_COND", condensazione);
    // The water temperatures of a Directive or analytic boiler, computed by
    // the standard: the design flow and return (full load) where its
    // regulation asks them, and the outdoor compensation of the plant.
    const XmlNode acqua = Nodo(BloccoMetodo(r), {"Temperature_Acqua"});
    // This return also covers a generator whose block has no "Temperature_Acqua", as the code then
    // reads "". It leaves the whole function, so a value that every generator must print has to be
    // set above this point.
    if (Testo(acqua, {"Origine_Dei_Dati", "Codice"}) != QLatin1String("1"))
        return;
    // The code splits what prints: "1" gives the description and both temperatures, "3" gives the
    // temperatures alone, and any other code gives neither.
    const QString regolazione = Testo(acqua, {"Tipo_Regolazione", "Codice"});
    if (regolazione == QLatin1String("1"))
        v.Imposta("SISTEMA_TERMOREG_CT", Testo(acqua, {"Tipo_Regolazione", "Descrizione"}));
    if (regolazione == QLatin1String("1") || regolazione == QLatin1String("3"))
        for (const auto& [codice, tag] : {std::pair{"TEMP_MANDATA_100", "Temperatura_Mandata_Progetto"},
                                          std::pair{"TEMP_RITORNO_100", "Temperatura_Ritorno_Progetto"}}) {
            const QString t = Testo(acqua, {tag});
            // A temperature of 0 counts as not filled in, the same as an empty one, and its code
            // stays "". The two are tested apart, so a flow of 80 prints "80.00" even when the
            // return is missing.
            if (Numero(t) > 0)
                v.Imposta(codice, FissoTesto(t, "0.00"));
        }
}

// The generators as their pages describe them: the heating one, then a
// dedicated hot-water one, each named when there are two.
QString SistemiGenerazione(const XmlNode& progetto)
{
    // The two service lists are merged with the heating generator first. A combined generator is
    // in both, and the `contains` test below keeps it to one entry, which also keeps the size at 1
    // and so spares it a label.
    QList<XmlNode> generatori = GeneratoriDelServizio(progetto, ServizioGeneratore::Riscaldamento);
    for (const XmlNode& g : GeneratoriDelServizio(progetto, ServizioGeneratore::Acs))
        if (!generatori.contains(g))
            generatori << g;
    QStringList voci;
    for (const XmlNode& g : generatori) {
        const XmlNode blocco = BloccoMetodo(g);
        // The precalculated block keeps its description one level deeper, under "Dati_Generali";
        // the other methods hold it directly in their block. Reading both the same way would lose
        // one of them.
        const QString descrizione = (MetodoGeneratore(g) == 1 ? Testo(blocco, {"Dati_Generali", "Descrizione"})
                                                              : Testo(blocco, {"Descrizione"}))
                                        .trimmed();
        if (descrizione.isEmpty())
            continue;
        const bool acs = g.TagEquals(QStringLiteral("Acqua_Calda_Sanitaria"));
        // The label depends on how many generators there are, not on how many have a description.
        // With two generators of which only the heating one is described, the text is still
        // "Caldaia (riscaldamento)", so the reader knows which one is meant.
        voci << descrizione
                    + (generatori.size() > 1
                           ? (acs ? QStringLiteral(" (acqua calda sanitaria)") : QStringLiteral(" (riscaldamento)"))
                           : QString());
    }
    return voci.join(QStringLiteral("; "));
}

// The heating distribution as its page describes it, one record after the other.
QString SistemiDistribuzione(const XmlNode& progetto)
{
    QStringList voci;
    const XmlNode distribuzione = Nodo(progetto, {"Distribuzione"});
    // The search by tag only finds the first "Zona"; NextSibling then visits every element that
    // follows, of whatever tag. That is why the body tests the tag again before it reads a
    // description.
    for (XmlNode z = distribuzione ? distribuzione.GetChildWithTag(QStringLiteral("Zona")) : XmlNode(); z;
         z = z.NextSibling()) {
        const QString descrizione = z.TagEquals(QStringLiteral("Zona"))
                                        ? z.GetChildContent(QStringLiteral("Descrizione")).trimmed()
                                        : QString();
        // Equal descriptions print once, in the order they are first met: records "A", "B", "A"
        // give "A; B". The comparison is exact, so a different letter case makes a separate entry.
        if (!descrizione.isEmpty() && !voci.contains(descrizione))
            voci << descrizione;
    }
    return voci.join(QStringLiteral("; "));
}

// Hot water from the heating generator, from one of its own (the dedicated
// generator, the zones' heaters), or neither: no tick the project does not give.
void ValoriProduzioneAcs(const XmlNode& progetto, Valori& v)
{
    const XmlNode g = Nodo(progetto, {"Generatore"});
    bool scaldaacqua = false;
    const XmlNode zone = Nodo(progetto, {"Zone"});
    // One zone with its own heater is enough, so the loop stops at the first it finds. These
    // heaters count for the tick alone: GeneratoriDelServizio does not list them, so they add no
    // power, description or COP.
    for (XmlNode zona = zone ? zone.FirstChild() : XmlNode(); zona && !scaldaacqua; zona = zona.NextSibling())
        scaldaacqua = zona.TagEquals(QStringLiteral("Zona"))
                      && Testo(zona, {"Acqua_Calda_Sanitaria", "Generatore_ACS", "Generatore_ACS_Presente"})
                                 .trimmed()
                                 .compare(kVero, Qt::CaseInsensitive)
                             == 0;
    const bool combinato = Vero(g, "Combinato");
    const bool dedicato = Vero(g, "Generatore_Dedicato_Acs") || scaldaacqua;
    // Leaving here keeps both codes at their initial "", which is different from writing a "no"
    // into them. Past this point both are written, and both can be ticked: a combined boiler in a
    // project where one zone has a heater.
    if (!combinato && !dedicato)
        return;
    v.Imposta("CK_IMP_COMBINATO", Booleano(combinato));
    v.Imposta("CK_IMP_SOLO_ACS", Booleano(dedicato));
}

// The block of the generator's chosen loss method.
XmlNode BloccoMetodo(const XmlNode& generatore)
{
    // The numbers follow the order of the `blocchi` table in MetodoGeneratore, and a new method
    // has to be added to both. The result is none when the method is 0 or when its block is
    // missing, so callers that search inside it test it first.
    switch (MetodoGeneratore(generatore)) {
    case 1: return Nodo(generatore, {"Calcolo_Rendimenti_Precalcolati"});
    case 2: return Nodo(generatore, {"Calcolo_Direttiva"});
    case 3: return Nodo(generatore, {"Calcolo_Analitico"});
    case 4: return Nodo(generatore, {"Pdc_Uni_10348"});
    default: return {};
    }
}

bool Vero(const XmlNode& da, const char* tag)
{
    // A missing child reads as "" and so counts as false, the same as any text other than "true"
    // in some letter case.
    return Testo(da, {tag}).trimmed().compare(kVero, Qt::CaseInsensitive) == 0;
}

} // namespace

// The other functions of the generators branch on this number to choose the block they read. A
// stored code wins over the blocks present and is returned as it is, even outside 1 to 4; the
// switches here then fall to their default and give empty results.
int MetodoGeneratore(const XmlNode& generatore)
{
    const int codice = static_cast<int>(Numero(Testo(generatore, {"Metodo_calcolo_perdite", "Codice"})));
    if (codice != 0)
        return codice;
    // A generator stored without its method is known by the one block it holds.
    int metodo = 0;
    // The position in this table plus one is the method number, so the order must not change.
    const char* const blocchi[] = {"Calcolo_Rendimenti_Precalcolati", "Calcolo_Direttiva", "Calcolo_Analitico",
                                   "Pdc_Uni_10348"};
    // The first block found sets the method and a second one turns it into -1, which no later
    // block can change. "Calcolo_Analitico" alone, at index 2, gives 3; together with
    // "Calcolo_Direttiva" it goes from 2 to -1.
    for (int i = 0; i < 4; ++i)
        if (Nodo(generatore, {blocchi[i]}))
            metodo = metodo == 0 ? i + 1 : -1;
    // Several blocks without a stored code do not tell which one is in use, so -1 becomes 0, the
    // same answer as for no block at all. Nothing is then printed from any of them.
    return std::max(metodo, 0);
}

// The one place that decides which generators serve a service; powers, descriptions, COP and
// sources all go through it. Heating comes before the dedicated generator, and the printed texts
// follow that order.
QList<XmlNode> GeneratoriDelServizio(const XmlNode& progetto, ServizioGeneratore servizio)
{
    const XmlNode g = Nodo(progetto, {"Generatore"});
    QList<XmlNode> generatori;
    const XmlNode riscaldamento = Nodo(g, {"Riscaldamento"});
    // For heating the element is enough; for hot water it must also be marked as combined. A
    // generator that is both combined and flanked by a dedicated one makes the hot-water list hold
    // two.
    if (riscaldamento && (servizio == ServizioGeneratore::Riscaldamento || Vero(g, "Combinato")))
        generatori << riscaldamento;
    // Both the flag and the element are needed: data left in "Acqua_Calda_Sanitaria" after the
    // flag was cleared are ignored, and a flag without the element adds nothing.
    if (servizio == ServizioGeneratore::Acs && Vero(g, "Generatore_Dedicato_Acs"))
        if (const XmlNode acs = Nodo(g, {"Acqua_Calda_Sanitaria"}))
            generatori << acs;
    return generatori;
}

// Each source is named once, however many generators use it. A heat pump is known by its method
// and biomass by its fuel, two separate tests, so the order of the names follows the generators.
QStringList FontiRinnovabiliNonCalcolate(const XmlNode& progetto, ServizioGeneratore servizio)
{
    QStringList fonti;
    const auto aggiungi = [&fonti](const QString& fonte) {
        if (!fonti.contains(fonte))
            fonti << fonte;
    };
    for (const XmlNode& generatore : GeneratoriDelServizio(progetto, servizio)) {
        if (MetodoGeneratore(generatore) == 4)
            aggiungi(QStringLiteral("Pompa di calore"));
        const XmlNode blocco = BloccoMetodo(generatore);
        // The fuel is searched only inside the block of the method in use. A "Biomasse" left in
        // the block of another method therefore does not make the generator a renewable one.
        const XmlNode c = blocco ? blocco.SearchForTag(XmlNode(), QStringLiteral("Tipo_Combustibile")) : XmlNode();
        // The fuel can be stored as an element with a "Descrizione" child or as plain text in the
        // element itself; the child is preferred when there is one.
        const QString combustibile = c && c.GetChildWithTag(QStringLiteral("Descrizione"))
                                         ? c.GetChildContent(QStringLiteral("Descrizione"))
                                         : c ? c.GetContent() : QString();
        // The whole name must match, apart from case and outer blanks; a longer description that
        // merely contains the word is not taken as this source.
        if (combustibile.trimmed().compare(QStringLiteral("Biomasse"), Qt::CaseInsensitive) == 0)
            aggiungi(QStringLiteral("Biomasse"));
    }
    return fonti;
}

QString QuotaRinnovabile(const XmlNode& risultati, ServizioGeneratore servizio, const QString& calcolata)
{
    // Without a calculation the share is returned before the results are asked, so a document
    // printed too early shows an empty field and not a reason.
    if (calcolata.isEmpty())
        return calcolata;
    const QString nonCalcolata = mNotaRendimenti::CifraNonCalcolata(
        risultati, servizio == ServizioGeneratore::Acs ? mNotaRendimenti::Cifra::QuotaRinnovabileAcs
                                                       : mNotaRendimenti::Cifra::QuotaRinnovabileRiscaldamento);
    // An empty decision means the share is counted and its figure stands, even when that figure is
    // 0. Any other text takes the place of the number, so callers must treat the result as text
    // and not parse it.
    return nonCalcolata.isEmpty() ? calcolata : nonCalcolata;
}

QString CopPompeDiCalore(const XmlNode& progetto)
{
    // Each heat pump once: the heating one, then the dedicated hot-water one.
    QStringList cop;
    QList<XmlNode> pompe;
    // A combined heat pump comes back for both services, and the `contains` test keeps it single.
    // The list has to be complete before any text is built, as its size decides on the labels
    // below.
    for (const ServizioGeneratore s : {ServizioGeneratore::Riscaldamento, ServizioGeneratore::Acs})
        for (const XmlNode& g : GeneratoriDelServizio(progetto, s))
            if (MetodoGeneratore(g) == 4 && !pompe.contains(g))
                pompe << g;
    for (const XmlNode& g : pompe) {
        const QString testo = Testo(g, {"Pdc_Uni_10348", "Cop"});
        // A pump without a COP is left out of the text but still counts in the size. With 3.5 for
        // heating and none for the dedicated pump, the result is "3.500 (riscaldamento)".
        if (Numero(testo) <= 0)
            continue;
        const bool acs = g.TagEquals(QStringLiteral("Acqua_Calda_Sanitaria"));
        cop << Fisso(Numero(testo), "0.000")
                   + (pompe.size() > 1 ? (acs ? QStringLiteral(" (acqua calda sanitaria)") : QStringLiteral(" (riscaldamento)"))
                                       : QString());
    }
    return cop.join(QStringLiteral("; "));
}

QString CombustibileGeneratore(const XmlNode& progetto)
{
    const XmlNode r = Nodo(progetto, {"Generatore", "Riscaldamento"});
    const XmlNode c = r ? r.SearchForTag(XmlNode(), QStringLiteral("Tipo_Combustibile")) : XmlNode();
    if (!c)
        return {};
    // Prefers the "Descrizione" child over the element's own text, which covers both ways of
    // storing a fuel.
    return c.GetChildWithTag(QStringLiteral("Descrizione")) ? c.GetChildContent(QStringLiteral("Descrizione")).trimmed()
                                                            : c.GetContent().trimmed();
}

// Walks the zones twice, first to collect their names and then to gather one "name: value" text
// per figure in parallel lists, which are joined at the end. It reads the project only, so it
// works without a calculation.
EsercizioZone EsercizioDalleZone(const XmlNode& progetto)
{
    EsercizioZone z;
    QStringList inverno, estate, ricambi, meccanica, recupero, rendimento, terminali, potenze, regolazioni;
    QStringList valoriInverno, valoriEstate;
    // These tell apart two cases that would both leave a list empty: no zone describes its
    // ventilation, which prints "", and ventilation is described but has no fan or no recovery,
    // which prints a phrase.
    bool ventilazioni = false, meccaniche = false, recuperatori = false;
    const XmlNode zone = Nodo(progetto, {"Zone"});
    // A zone without a description is named by its id, so a figure can still be traced to its
    // zone.
    const auto nomeZona = [](const XmlNode& zona) {
        const QString nome = zona.GetChildContent(QStringLiteral("Descrizione")).trimmed();
        return nome.isEmpty() ? zona.GetAttrValue(QStringLiteral("id")).trimmed() : nome;
    };
    // A row keeps the description it was given, also in a copy of its zone
    // ("Duplica zona"): a description that names a zone tells nothing of the
    // row and would print as that zone's figure.
    QSet<QString> nomiZone;
    // This pass must finish before any row is read, because a row may carry the name of a zone
    // that comes later. If "Piano terra" is copied and the copy renamed "Piano primo", the copied
    // row still says "Piano terra", yet it prints as "Piano primo: ..." and not "Piano primo,
    // Piano terra: ...".
    for (XmlNode zona = zone ? zone.GetChildWithTag(QStringLiteral("Zona")) : XmlNode(); zona; zona = zona.NextSibling())
        if (zona.TagEquals(QStringLiteral("Zona")))
            nomiZone.insert(nomeZona(zona).toLower());
    for (XmlNode zona = zone ? zone.GetChildWithTag(QStringLiteral("Zona")) : XmlNode(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")))
            continue;
        const QString nome = nomeZona(zona);
        // Builds the name in front of a figure: the zone alone, or the zone and the row, as in
        // "Piano terra, Bagno". Names are compared in lower case, as they were collected.
        const auto riga = [&](const XmlNode& e) {
            const QString voce = e.GetChildContent(QStringLiteral("Descrizione")).trimmed();
            return voce.isEmpty() || nomiZone.contains(voce.toLower()) ? nome : nome + QStringLiteral(", ") + voce;
        };
        // Being conditioned matters for the set-points alone; the emitters and the ventilation
        // below are read for every zone.
        if (Testo(zona, {"Dati_Generali", "Zona_Climatizzata"}) == QLatin1String("True")) {
            const auto temperatura = [&](const char* servizio, QStringList& testi, QStringList& valori) {
                const QString t = Testo(zona, {"Dati_Generali", "Temperatura_Interna", servizio, "Temperatura"});
                // A zone without a set-point is passed over and does not count as a different
                // value: zones at 20, 20 and empty still print the single "20.00".
                if (t.trimmed().isEmpty())
                    return;
                const QString f = FissoTesto(t, "0.00");
                testi << nome + QStringLiteral(": ") + f;
                // `testi` gets one entry per zone, `valori` one per different figure. They are
                // compared after formatting, so "20" and "20.0" are the same value.
                if (!valori.contains(f))
                    valori << f;
                // The address tells the heating call from the cooling one. Each zone overwrites
                // the text of the one before; the step after the loop clears it when the zones
                // differ. It stays as stored because ValoriRelazione still has to format it as a
                // number.
                if (&valori == &valoriInverno)
                    z.temperaturaInvernoUnica = t.trimmed();
            };
            temperatura("Riscaldamento", inverno, valoriInverno);
            temperatura("Raffrescamento", estate, valoriEstate);
        }
        const XmlNode emissione = zona.SearchForTag(XmlNode(), QStringLiteral("Emissione_Regolazione"));
        for (XmlNode e = emissione ? emissione.GetChildWithTag(QStringLiteral("Sottosistema")) : XmlNode(); e;
             e = e.NextSibling()) {
            // A subsystem that does not serve heating is skipped, so its terminals, regulation and
            // power do not print as heating data. The tag is tested again because NextSibling
            // returns elements of any tag.
            if (!e.TagEquals(QStringLiteral("Sottosistema"))
                || e.GetChildContent(QStringLiteral("Riscaldamento")) != QLatin1String("True"))
                continue;
            const QString tipo = Testo(e, {"Emissione", "Terminali", "Descrizione"}).trimmed();
            const QString chi = riga(e);
            if (!tipo.isEmpty())
                terminali << chi + QStringLiteral(": ") + tipo;
            const QString regola = Testo(e, {"Regolazione", "Tipo_Regolazione", "Descrizione"}).trimmed();
            if (!regola.isEmpty())
                regolazioni << chi + QStringLiteral(": ") + regola;
            const QString potenza = e.GetChildContent(QStringLiteral("Potenza_Totale_Terminali"));
            // A power of 0 or none adds no entry, though the terminal's type may still be listed.
            // Several rows are set side by side with their own names, not added up.
            if (Numero(potenza) > 0)
                potenze << chi + QStringLiteral(": ") + FissoTesto(potenza, "0.00");
        }
        const XmlNode ventilazione = zona.GetChildWithTag(QStringLiteral("Ventilazione"));
        for (XmlNode e = ventilazione ? ventilazione.GetChildWithTag(QStringLiteral("Zona_Ventilazione")) : XmlNode(); e;
             e = e.NextSibling()) {
            if (!e.TagEquals(QStringLiteral("Zona_Ventilazione")))
                continue;
            const QString n = e.GetChildContent(QStringLiteral("Tasso_Ricambio_Aria"));
            // A row without air changes is skipped as a whole, so it does not count as described
            // ventilation either. A typed 0 is not blank and is kept.
            if (n.trimmed().isEmpty())
                continue;
            ventilazioni = true;
            const QString chi = riga(e);
            ricambi << chi + QStringLiteral(": ") + FissoTesto(n, "0.00");
            // The flow the air changes make of the ventilated volume.
            const QString portata = Fisso(Numero(n) * Numero(e.GetChildContent(QStringLiteral("Volume"))), "0.00");
            const int tipo = static_cast<int>(Numero(Testo(e, {"Tipo_Ventilazione", "Codice"})));
            // A missing type reads as 0 and is treated like the other codes below 2: its air
            // changes are listed, but it gets no mechanical flow.
            if (tipo < 2)
                continue;
            meccaniche = true;
            // The flow is air changes times volume: 0.5 of 300 gives "150.00". A row without a
            // volume gives "0.00", as the missing text reads as 0.
            meccanica << chi + QStringLiteral(": ") + portata;
            const QString eta = Testo(e, {"Ventilazione_Meccanica", "Rendimento_Recuperatore"});
            // Recovery needs both type 3 and an efficiency above 0. A type 3 row without one stays
            // listed as mechanical only. The whole flow of the row counts as recovered, the same
            // figure as in the mechanical list.
            if (tipo == 3 && Numero(eta) > 0) {
                recuperatori = true;
                recupero << chi + QStringLiteral(": ") + portata;
                rendimento << chi + QStringLiteral(": ") + FissoTesto(eta, "0.00");
            }
        }
    }
    const QString separatore = QStringLiteral("; ");
    // One set-point for every zone prints once.
    z.temperaturaInverno = valoriInverno.size() == 1 ? valoriInverno.first() : inverno.join(separatore);
    // With several different set-points there is no common one, so the last zone's value must not
    // reach the design temperature.
    if (valoriInverno.size() != 1)
        z.temperaturaInvernoUnica.clear();
    // Two zones at 26 print "26.00"; one at 26 and one at 24 print "A: 26.00; B: 24.00", each with
    // its zone's name.
    z.temperaturaEstate = valoriEstate.size() == 1 ? valoriEstate.first() : estate.join(separatore);
    z.ricambi = ricambi.join(separatore);
    z.terminali = terminali.join(separatore);
    z.potenzaTerminali = potenze.join(separatore);
    z.regolazione = regolazioni.join(separatore);
    // Without any described row the three texts stay "", since saying that there is no fan would
    // claim something the project does not hold.
    if (ventilazioni) {
        z.portataMeccanica = meccaniche ? meccanica.join(separatore) : QStringLiteral("nessuna (ventilazione naturale)");
        z.portataRecupero = recuperatori ? recupero.join(separatore) : QStringLiteral("nessun recuperatore di calore");
        z.rendimentoRecupero = recuperatori ? rendimento.join(separatore) : QStringLiteral("nessun recuperatore di calore");
    }
    return z;
}

QStringList CodiciRelazioneFinali()
{
    // The list is built on the first call and kept; later calls return a copy that shares its
    // data, as Qt lists do, so calling this often is cheap.
    static const QStringList codici = [] {
        QStringList c;
        // ValoriRelazione empties each code named here before it fills some of them. A code added
        // there but not here would be absent from the map whenever its source is missing, and not
        // empty.
        for (const char* s :
             {"TEMPERATURA_MIN_INV", "TEMPERATURA_MAX_EST", "UMIDITA_REL", "TEMPERATURA_INT_INV", "UM_INT_INV",
              "TEMPERATURA_INT_EST", "UM_INT_EST", "CK_IMP_CENTR", "CK_IMP_AUTO", "DESCR_IMP", "SISTEMI_GENERAZIONE",
              "SISTEMI_TERMOREG", "SISTEMI_CONTABILIZZAZIONE", "SISTEMI_DISTRIBUZIONE", "SISTEMI_VENTILAZIONE",
              "SISTEMI_ACCUMULO", "CK_IMP_COMBINATO", "CK_IMP_SOLO_ACS", "DESCR_IMP_ACS", "DUREZZA_ACQUA",
              "FLUIDO_TERMOVETTORE", "VALORE_NOM_POT", "ETA_PN_100", "ETA_PN_100_COND", "TEMP_MANDATA_100",
              "TEMP_RITORNO_100", "VAL_PROG_ETA_100", "VAL_MIN_ETA_100", "ETA_PN_30", "ETA_PN_30_COND",
              "TEMP_MANDATA_30", "TEMP_RITORNO_30", "VAL_PROG_ETA_30", "VAL_MIN_ETA_30", "CLASSE_BIO", "POLVERI",
              "CARBONIO", "MONOSSIDO", "AZOTO", "ZOLFO", "COMBUSTIBILE", "CONDUZIONE_CONTINUA",
              "CONDUZIONE_INTERMITTENTE", "SISTEMA_TELEGESTIONE", "SISTEMA_TERMOREG_CT", "SISTEMA_TERMOREG_ZONE",
              "DISPOSITIVI_REG", "DISPOSITIVI_CONT", "BACS", "T_ER_NUM_APP", "T_ER_TIPO", "T_ER_PN_TER",
              "T_ER_PN_ELE", "CONDOTTI_EVACU", "SISTEMI_TRATTAMENTO", "SPECIFICHE_ISO_DISTR", "SPECIFICHE_POMPA",
              "ELENCO_PTERMICI", "DESCR_SERRAMENTI", "FABB_ELE_DA_FER", "FABB_ELE_PER_ACS", "FER_ACS",
              "ENERGIA_PER_ACS_DA_FER", "FABB_ACS", "PERC_COP_ACS", "FER_ELE", "ENERGIA_ELE_DA_FER",
              "POT_ELE_DA_FER", "FABB_ELE", "PERC_COP_ELE", "ALTRI_SISTEMI", "POT_TERM_INSTALL", "POT_ELE_INSTALL",
              "SISTEMI_COMPENSATIVI", "ELEMENTI_SPECIFICI", "VALUTAZIONI_SPECIFICHE", "N_PIANTE", "N_PROSPETTI",
              "N_ELAB_OMBREGG", "N_ELAB_APPORTI", "N_SCHEMI", "N_TABELLE_OPACHI", "N_TABELLE_FIN", "N_ELAB_VENTIL",
              "ALTRO", "RIC_ARIA_ZONE", "PORT_ARIA_RIC_MECC", "PORT_ARIA_RECUP", "ETA_RECUP"})
            c << QString::fromLatin1(s);
        return c;
    }();
    return codici;
}

// Works in three steps that must keep their order: initial values for the codes, then the branch
// of the procedure in use, then the three design values. The steps in between may skip whatever
// they have no data for, because the initial value is already in place.
void ValoriRelazione(ContestoApplicazione& contesto, const XmlNode& progetto, Valori& v)
{
    // Initial values: every text empty, the four general check boxes blank,
    // the three national design values too.
    for (const char* c : {"DESTINAZIONE_USO_PREVALENTE", "PROGETTISTA_IMPIANTI_TERMICI", "DIRETTORE_IMPIANTI_TERMICI",
                          "REALIZZAZIONE", "SITO_IN", "CONCESSIONE_N", "CONCESSIONE_DEL", "UNITA_ABITATIVE",
                          "COMMITTENTE"})
        v.Imposta(c, QString());
    // Also clears what an earlier run left in the same `v`, so the functions that return early do
    // not leave old figures behind.
    for (const QString& c : CodiciRelazioneFinali())
        v.mappa.insert(c, QString());
    for (const char* c : {"CK_EDIFICIO_PUBBLICO", "CK_PIANTE", "CK_PROSPETTI", "CK_ELABORATI"})
        v.Imposta(c, kBianco);
    // The three design values as typed: a report never saved prints them empty.
    QString tempEsterna, tempInterna, umidita;

    // Without the report document the root is none and the texts read from it are "". The national
    // branch still fills the plant and zone codes, which come from the project.
    const XmlNode radice = contesto.DocRelazioneL10 ? contesto.DocRelazioneL10.GetRoot() : XmlNode();
    const bool pubblico = Testo(progetto, {"Edificio", "Edificio_Pubblico"}) == kVero;
    // Shared by both procedures, which differ only in where the building category sits: in a
    // "Descrizione" child for the national section, in the element itself for the regional one.
    // The public-building flag comes from the project, but it is set here, hence only when the
    // section exists.
    const auto generali = [&](const XmlNode& s, bool nazionale) {
        v.Imposta("DESTINAZIONE_USO_PREVALENTE",
                  nazionale ? Testo(s, {"Classificazione_Edificio_In_Base_Alla_Categoria", "Descrizione"})
                            : Testo(s, {"Classificazione_Edificio_In_Base_Alla_Categoria"}));
        v.Imposta("PROGETTISTA_IMPIANTI_TERMICI", Testo(s, {"Progettista_Impianti"}));
        v.Imposta("DIRETTORE_IMPIANTI_TERMICI", Testo(s, {"Direttore_Lavori"}));
        v.Imposta("REALIZZAZIONE", Testo(s, {"Progetto_Per_La_Realizzazione_Di"}));
        v.Imposta("SITO_IN", Testo(s, {"Sito_In"}));
        v.Imposta("CONCESSIONE_N", Testo(s, {"Permesso_Di_Costruire"}));
        v.Imposta("CONCESSIONE_DEL", Testo(s, {"Data"}));
        v.Imposta("UNITA_ABITATIVE", Testo(s, {"Numero_Unita_Abitative"}));
        v.Imposta("COMMITTENTE", Testo(s, {"Committente"}));
        if (pubblico)
            v.Imposta("CK_EDIFICIO_PUBBLICO", kVero);
    };
    // Boxes are only ever ticked here; any text other than exactly "True" leaves the blank from
    // the initial values.
    const auto caselle = [&](const XmlNode& s) {
        if (Testo(s, {"Piante"}) == kVero)
            v.Imposta("CK_PIANTE", kVero);
        if (Testo(s, {"Prospetti_E_Sezioni"}) == kVero)
            v.Imposta("CK_PROSPETTI", kVero);
        if (Testo(s, {"Elaborati"}) == kVero)
            v.Imposta("CK_ELABORATI", kVero);
    };
    // Copies stored texts unchanged, with no number format. A missing section leaves its codes
    // alone, but in an existing one each listed code is overwritten, with "" where the path is
    // missing; a code set earlier by other means must not be listed again.
    const auto testi = [&](const XmlNode& s, std::initializer_list<Voce> voci) {
        if (!s)
            return;
        for (const Voce& x : voci)
            v.Imposta(x.codice, Testo(s, x.percorso));
    };

    // Any procedure code other than "3", an empty one included, takes the national branch.
    if (contesto.CodiceProcedura != QLatin1String("3")) {
        const XmlNode s = Nodo(radice, {"Legge_10_Informazioni_Generali"});
        if (s) {
            generali(s, true);
            caselle(s);
            tempEsterna = Testo(s, {"Temperatura_Esterna"});
            tempInterna = Testo(s, {"Temperatura_Interna"});
            umidita = Testo(s, {"Umidita_Interna"});
        }
        ValoriGeneratore(progetto, v);
        ValoriProduzioneAcs(progetto, v);
        // The national page asks no plant description: the generator and
        // distribution pages hold theirs.
        v.Imposta("SISTEMI_GENERAZIONE", SistemiGenerazione(progetto));
        v.Imposta("SISTEMI_DISTRIBUZIONE", SistemiDistribuzione(progetto));
        // The solar collectors' yearly hot-water yield of the last calculation
        // in kWh, as the caption says (0 without any renewable source; not
        // calculated where only a source the calculation does not count
        // makes it).
        const XmlNode risultati = contesto.DocRisultati ? contesto.DocRisultati.GetRoot() : XmlNode();
        // The "EP" block is the sign that a calculation has run. Without it the yield and its
        // sources stay "", so that a project not yet calculated does not show a 0.
        if (Nodo(risultati, {"EP"})) {
            const XmlNode serie = Nodo(risultati, {"Gruppo_Termico", "Solare_Termico", "QsolOutW"});
            const double somma = mUnitaRisultati::SommaAnnua(serie, mUnitaRisultati::Unita::kWh);
            v.Imposta("ENERGIA_PER_ACS_DA_FER", QuotaRinnovabile(risultati, ServizioGeneratore::Acs, Fisso(somma, "0.00")));
            // The sources beside the figure are those it counts, the
            // collectors; any other is named with its share not calculated.
            QStringList fonti;
            if (somma > 0)
                fonti << QStringLiteral("Collettori solari termici");
            // With a yield above 0 a heat pump is added as "Pompa di calore: " and the
            // not-calculated text, so the figure is not credited to it. With a yield of 0 the pump
            // stands alone by name, as the figure's own field already gives the reason.
            for (const QString& fonte : FontiRinnovabiliNonCalcolate(progetto, ServizioGeneratore::Acs))
                fonti << (somma > 0 ? QStringLiteral("%1: %2").arg(fonte, kNonCalcolato) : fonte);
            if (!fonti.isEmpty())
                v.Imposta("FER_ACS", fonti.join(QStringLiteral("; ")));
        }
        // The national page asks the design values only: the zones' pages
        // hold the rest of the building in use.
        const EsercizioZone zone = EsercizioDalleZone(progetto);
        // A typed value wins over the zones. The common set-point steps in only when the field is
        // blank, and must do so before the design values are written at the end; outdoor
        // temperature and humidity have no such substitute.
        if (tempInterna.trimmed().isEmpty())
            tempInterna = zone.temperaturaInvernoUnica;
        v.Imposta("TEMPERATURA_MIN_INV", FissoTestoSingolo(tempEsterna, "0.00"));
        // Takes the zones' set-points even when an indoor temperature was typed; the typed one
        // prints as the design temperature further down.
        v.Imposta("TEMPERATURA_INT_INV", zone.temperaturaInverno);
        v.Imposta("UM_INT_INV", FissoTestoSingolo(umidita, "0.00"));
        v.Imposta("TEMPERATURA_INT_EST", zone.temperaturaEstate);
        v.Imposta("RIC_ARIA_ZONE", zone.ricambi);
        v.Imposta("PORT_ARIA_RIC_MECC", zone.portataMeccanica);
        v.Imposta("PORT_ARIA_RECUP", zone.portataRecupero);
        v.Imposta("ETA_RECUP", zone.rendimentoRecupero);
        v.Imposta("T_ER_TIPO", zone.terminali);
        v.Imposta("T_ER_PN_TER", zone.potenzaTerminali);
        v.Imposta("SISTEMI_TERMOREG", zone.regolazione);
    } else {
        // This branch reads the sections of the saved report and nothing of the generator or zone
        // pages. It does not touch the three design values, which therefore print empty under this
        // procedure.
        if (const XmlNode s = Nodo(radice, {"Informazioni_generali"}))
            generali(s, false);
        if (const XmlNode s = Nodo(radice, {"Fattori_Tipologici"}))
            caselle(s);
        // For numbers that need a fixed form: a temperature of -5 prints "-5.00", a humidity of 65
        // with the pattern "0" prints "65". A missing section or an empty field stays "".
        const auto numero = [&](const XmlNode& s, const char* codice, const char* tag, const char* formato) {
            if (s)
                v.Imposta(codice, FissoTesto(Testo(s, {tag}), formato));
        };
        const XmlNode clima = Nodo(radice, {"Parametri_Climatici"});
        numero(clima, "TEMPERATURA_MIN_INV", "Temperatura_Minima_Invernale", "0.00");
        numero(clima, "TEMPERATURA_MAX_EST", "Temperatura_Massima_Estiva", "0.00");
        numero(clima, "UMIDITA_REL", "Umidita_Relativa", "0");
        const XmlNode tecnici = Nodo(radice, {"Dati_Tecnici"});
        numero(tecnici, "TEMPERATURA_INT_INV", "Temperatura_Interna_Inv", "0.00");
        numero(tecnici, "UM_INT_INV", "Umidita_Interna_Invernale", "0");
        numero(tecnici, "TEMPERATURA_INT_EST", "Temperatura_Interna_Est", "0.00");
        numero(tecnici, "UM_INT_EST", "Umidita_Interna_Estiva", "0");

        const XmlNode impianti = Nodo(radice, {"Dati_Relativi_Impianti"});
        if (const XmlNode d = Nodo(impianti, {"Descrizione_Impianto"})) {
            const QString tipologia = Testo(d, {"Tipologia_Impianto"});
            // The choice is recognised by its full stored wording, so the text must match letter
            // for letter. A centralised plant leaves CK_IMP_AUTO at ""; an autonomous one gives
            // blank and "True"; anything else gives blank and "False".
            if (tipologia == QLatin1String("Impianto centralizzato")) {
                v.Imposta("CK_IMP_CENTR", kVero);
            } else if (tipologia == QLatin1String("Impianto autonomo")) {
                v.Imposta("CK_IMP_CENTR", kBianco);
                v.Imposta("CK_IMP_AUTO", kVero);
            } else {
                v.Imposta("CK_IMP_CENTR", kBianco);
                v.Imposta("CK_IMP_AUTO", QStringLiteral("False"));
            }
            const QString acs = Testo(d, {"Sistemi_Produzione_ACS"});
            // Also compared with the full wording. The combined case leaves CK_IMP_SOLO_ACS at its
            // initial "", while the other two write both boxes.
            if (acs == QLatin1String("produzione combinata riscaldamento + acqua calda sanitaria")) {
                v.Imposta("CK_IMP_COMBINATO", kVero);
            } else if (acs == QLatin1String("generatore per la produzione separata acqua calda sanitaria")) {
                v.Imposta("CK_IMP_COMBINATO", kBianco);
                v.Imposta("CK_IMP_SOLO_ACS", kVero);
                // The description of the separate generator prints in this case alone; text still
                // stored for it under another choice is left out.
                v.Imposta("DESCR_IMP_ACS", Testo(d, {"Dati_Generatore_ACS"}));
            } else {
                v.Imposta("CK_IMP_COMBINATO", kBianco);
                v.Imposta("CK_IMP_SOLO_ACS", kBianco);
            }
            testi(d, {{"DESCR_IMP", {"Descrizione"}},
                      {"SISTEMI_GENERAZIONE", {"Sistemi_Generazione"}},
                      {"SISTEMI_TERMOREG", {"Sistemi_Termoregolazione"}},
                      {"SISTEMI_CONTABILIZZAZIONE", {"Sistemi_Contabilizzazione"}},
                      {"SISTEMI_DISTRIBUZIONE", {"Sistemi_Distribuzione"}},
                      {"SISTEMI_VENTILAZIONE", {"Sistemi_Ventilazione"}},
                      {"SISTEMI_ACCUMULO", {"Sistemi_Accumulo"}},
                      {"DUREZZA_ACQUA", {"Durezza_Acqua"}}});
        }
        // Powers, efficiencies and temperatures print here exactly as they were typed, unlike the
        // national branch, which gives the generator page's numbers two decimals.
        testi(Nodo(impianti, {"Specifiche_Generatore"}),
              {{"FLUIDO_TERMOVETTORE", {"Fluido_Termovettore"}},
               {"VALORE_NOM_POT", {"Potenza_Nominale"}},
               {"ETA_PN_100", {"Rendimento_100", "Rendimento_Generatore"}},
               {"ETA_PN_100_COND", {"Rendimento_100", "Rendimento_Condensazione"}},
               {"TEMP_MANDATA_100", {"Rendimento_100", "Temperatura_Mandata"}},
               {"TEMP_RITORNO_100", {"Rendimento_100", "Temperatura_Ritorno"}},
               {"VAL_PROG_ETA_100", {"Rendimento_100", "Valore_Progetto"}},
               {"VAL_MIN_ETA_100", {"Rendimento_100", "Valore_Minimo"}},
               {"ETA_PN_30", {"Rendimento_30", "Rendimento_Generatore"}},
               {"ETA_PN_30_COND", {"Rendimento_30", "Rendimento_Condensazione"}},
               {"TEMP_MANDATA_30", {"Rendimento_30", "Temperatura_Mandata"}},
               {"TEMP_RITORNO_30", {"Rendimento_30", "Temperatura_Ritorno"}},
               {"VAL_PROG_ETA_30", {"Rendimento_30", "Valore_Progetto"}},
               {"VAL_MIN_ETA_30", {"Rendimento_30", "Valore_Minimo"}},
               {"CLASSE_BIO", {"Rendimento_Biomasse", "Rendimento_Generatore"}},
               {"POLVERI", {"Rendimento_Biomasse", "Polveri"}},
               {"CARBONIO", {"Rendimento_Biomasse", "Carbonio"}},
               {"MONOSSIDO", {"Rendimento_Biomasse", "Monossido"}},
               {"AZOTO", {"Rendimento_Biomasse", "Ossido_Azoto"}},
               {"ZOLFO", {"Rendimento_Biomasse", "Ossido_Zolfo"}},
               {"COMBUSTIBILE", {"Combustibile"}}});
        // At most one of the two boxes is ticked, by the exact wording; the other keeps "", and an
        // unknown or empty choice ticks neither.
        if (const XmlNode r = Nodo(impianti, {"Specifiche_Regolazione"})) {
            const QString conduzione = Testo(r, {"Tipo_Conduzione"});
            if (conduzione == QLatin1String("intermittente"))
                v.Imposta("CONDUZIONE_INTERMITTENTE", kVero);
            else if (conduzione == QLatin1String("continua con attenuazione notturna"))
                v.Imposta("CONDUZIONE_CONTINUA", kVero);
            testi(r, {{"SISTEMA_TELEGESTIONE", {"Sistema_Telegestione"}},
                      {"SISTEMA_TERMOREG_CT", {"Sistema_Termoregolazione_Centrale_Termica"}},
                      {"SISTEMA_TERMOREG_ZONE", {"Sistema_Termoregolazione_Zone"}},
                      {"DISPOSITIVI_REG", {"Dispositivi_Regolazione_Auto"}},
                      {"BACS", {"Bacs"}}});
        }
        testi(impianti, {{"DISPOSITIVI_CONT", {"Dispositivi_Contabilizzazione_Calore"}},
                         {"T_ER_NUM_APP", {"Terminali_Erogazione", "Numero_Apparecchi"}},
                         {"T_ER_TIPO", {"Terminali_Erogazione", "Tipo"}},
                         {"T_ER_PN_TER", {"Terminali_Erogazione", "Potenza_Termica"}},
                         {"T_ER_PN_ELE", {"Terminali_Erogazione", "Potenza_Elettrica"}},
                         {"CONDOTTI_EVACU", {"Condotti_Evacuazione"}},
                         {"SISTEMI_TRATTAMENTO", {"Sistemi_Trattamento"}},
                         {"SPECIFICHE_ISO_DISTR", {"Specifiche-Isolamento"}},
                         {"SPECIFICHE_POMPA", {"Specifiche_Pompa"}}});
        // Energy with energy and power with power; the DHW need under the
        // name the report writer stores.
        testi(Nodo(radice, {"Principali_Risultati_Calcoli"}),
              {{"ELENCO_PTERMICI", {"Attenuazione_PTermici"}},
               {"DESCR_SERRAMENTI", {"Descrizione_Serramenti"}},
               {"FABB_ELE_DA_FER", {"Indice_Prestazione_Energetica", "Fabbisogno_energia_elettrica_da_FER"}},
               {"FABB_ELE_PER_ACS", {"Indice_Prestazione_Energetica", "Fabbisogno_energia_elettrica_per_ACS"}},
               {"FER_ACS", {"Impianti_FER", "Impianti_FER_ACS", "Descrizione"}},
               {"ENERGIA_PER_ACS_DA_FER", {"Impianti_FER", "Impianti_FER_ACS", "Energia_Termica_Utile_Prodotta_Da_FER"}},
               {"FABB_ACS", {"Impianti_FER", "Impianti_FER_ACS", "Fabbisogno_ACS"}},
               {"PERC_COP_ACS", {"Impianti_FER", "Impianti_FER_ACS", "Percentuale_Copertura"}},
               {"FER_ELE", {"Impianti_FER", "Impianti_FER_ELE", "Descrizione"}},
               {"ENERGIA_ELE_DA_FER", {"Impianti_FER", "Impianti_FER_ELE", "Energia_Termica_Utile_Prodotta_Da_FER"}},
               {"POT_ELE_DA_FER", {"Impianti_FER", "Impianti_FER_ELE", "Potenza_Elettrica_Da_FER"}},
               {"FABB_ELE", {"Impianti_FER", "Impianti_FER_ELE", "Fabbisogni_Elettrici"}},
               {"PERC_COP_ELE", {"Impianti_FER", "Impianti_FER_ELE", "Percentuale_Copertura"}},
               {"ALTRI_SISTEMI", {"Impianti_FER", "Altri_Sistemi", "Descrizione"}},
               {"POT_TERM_INSTALL", {"Impianti_FER", "Altri_Sistemi", "Potenza_Termica_Installata"}},
               {"POT_ELE_INSTALL", {"Impianti_FER", "Altri_Sistemi", "Potenza_Elettrica_Installata"}},
               {"SISTEMI_COMPENSATIVI", {"Impianti_FER", "Sistemi_Compensativi"}},
               {"RIC_ARIA_ZONE", {"Ventilazione", "Ricambi"}},
               {"PORT_ARIA_RIC_MECC", {"Ventilazione", "Portata_Aria_Ric"}},
               {"PORT_ARIA_RECUP", {"Ventilazione", "Portata_Aria_Rec"}},
               {"ETA_RECUP", {"Ventilazione", "Rendimento_Recuperatore"}}});
        // These two paths start at the root itself, so without a report document the call does
        // nothing and both codes stay "".
        testi(radice, {{"ELEMENTI_SPECIFICI", {"Elementi_Specifici", "Descrizione"}},
                       {"VALUTAZIONI_SPECIFICHE", {"Valutazioni_Specifiche", "Descrizione"}}});
        testi(Nodo(radice, {"Documentazione_Allegata"}),
              {{"N_PIANTE", {"N_Piante"}},
               {"N_PROSPETTI", {"N_Prospetti"}},
               {"N_ELAB_OMBREGG", {"N_Elaborati_Grafici_Ombreggiatura"}},
               {"N_ELAB_APPORTI", {"N_Elaborati_Grafici_Apporti"}},
               {"N_SCHEMI", {"N_Schemi_Funzionali"}},
               {"N_TABELLE_OPACHI", {"N_Tabelle_Opachi"}},
               {"N_TABELLE_FIN", {"N_Tabelle_Finestre"}},
               {"N_ELAB_VENTIL", {"N_Elaborati_Ventilazione"}},
               {"ALTRO", {"Altro"}}});
    }
    // Written after both branches because these three codes are in neither list of initial values:
    // setting them here puts them in the map under either procedure, as "" when nothing was typed
    // or found.
    v.Imposta("TEMPERATURA_MINIMA_PROGETTO", FissoTestoSingolo(tempEsterna, "0.00"));
    v.Imposta("TEMPERATURA_PROGETTO", FissoTestoSingolo(tempInterna, "0.00"));
    v.Imposta("UMIDITA_PROGETTO", FissoTestoSingolo(umidita, "0.00"));
}

} // namespace brx::report::report_data
