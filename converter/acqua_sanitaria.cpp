/*
 * Turns the project's hot-water data into numbered plant systems, branches and links from zones to
 * systems, and writes the heating branches and links beside them. EsportaSistemiAcs decides which
 * hot-water systems exist and leaves their numbers and pump data in the shared Conversione.
 * EsportaRamificazioni and EsportaAssociazioni read those values, so they must run after it.
 * Records refer to each other by number alone, and these numbers come from the position of a zone
 * in DocZonePreparate. The walks over that document must therefore pick the same zones in the same
 * order. PreparaDistribuzioneAcs sorts the distribution entries first, since the later choice
 * between recirculation and none looks at the first entry.
 */
#include "converter/acqua_sanitaria.h"

#include "converter/testi_conversione.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mConversione {

using namespace testi;

namespace {

// The order matters: the index of a name here is also the index into the twelve external
// temperatures, so moving a name would put a temperature under the wrong month.
const char16_t* const Mesi[] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};

// The tag test lets callers walk all children of DocZonePreparate and skip whatever is not a zone.
// Heating branches and associations both count with this test, so changing it in one place alone
// would break the match between zone and number.
bool Climatizzata(const XmlNode& zona)
{
    return zona.TagEquals(QStringLiteral("Zona")) && zona.GetAttrValue(QStringLiteral("CLIMATIZZATA")) == u"True";
}

// Picks the conditioned zones with their own water heater. Conditioned zones that fail this test
// count as centrally served in EsportaAssociazioni, so each conditioned zone falls on exactly one
// side.
bool ConScaldaacqua(const XmlNode& zona)
{
    return Climatizzata(zona) && zona.GetAttrValue(QStringLiteral("Acqua_Calda_Sanitaria")) == u"True";
}

// Installation period of a hot-water distribution, by its prospetto 30 code.
QString PeriodoInstallazione(double codice)
{
    // Any code other than 1 falls into the later period. Callers therefore check that the project
    // holds the data before asking, and leave the year empty otherwise.
    return codice == 1.0 ? QStringLiteral("Prima della 373/76") : QStringLiteral("Dopo la 373/76");
}

// The skeleton shared by the hot-water systems; gives the "tratti_rete".
struct SistemaAcs
{
    // The number other records use to refer to this system; it must come from the shared counter
    // so that it stays unique.
    int numero = 0;
    QString descrizione;
    QString descrizioneAcs;
    QString tipologia;
    // Stays empty for a system with recirculation, and where the project gives no prospetto 30
    // data to derive a period from.
    QString anno;
    // Filled for the dedicated system alone; the other systems write the element with empty text.
    QString circuitoPrimario;
};

// Elements without a value are still created, so each hot-water system has the same structure
// whatever the project provides. The returned node is empty: the dedicated system passes it to
// EsportaTratti to be filled, while the other callers drop it and leave their section list empty.
XmlNode ScriviSistemaAcs(const XmlNode& sistemi, const SistemaAcs& a)
{
    const XmlNode d = sistemi.NewChild(QStringLiteral("dati_sistema_impiantistico"));
    d.NewChild(QStringLiteral("sistema_impiantistico"), QString::number(a.numero));
    d.NewChild(QStringLiteral("descrizione"), a.descrizione);
    d.NewChild(QStringLiteral("servizio"), QStringLiteral("4"));
    const XmlNode em = d.NewChild(QStringLiteral("emissione"));
    em.NewChild(QStringLiteral("tipologia"));
    em.NewChild(QStringLiteral("rendimento"), QStringLiteral("0.9500"));
    em.NewChild(QStringLiteral("descrizione_acs"), a.descrizioneAcs);
    const XmlNode co = d.NewChild(QStringLiteral("controllo"));
    for (const char16_t* tag : {u"tipo_regolazione", u"caratteristiche", u"rendimento"})
        co.NewChild(S(tag));
    const XmlNode di = d.NewChild(QStringLiteral("distribuzione"));
    di.NewChild(QStringLiteral("tipologia"), a.tipologia);
    for (const char16_t* tag : {u"isolamento", u"tipo_impianto", u"rendimento"})
        di.NewChild(S(tag));
    di.NewChild(QStringLiteral("impianto_temp_variabile"), QStringLiteral("0"));
    di.NewChild(QStringLiteral("anno_installazione_acs"), a.anno);
    di.NewChild(QStringLiteral("circuito_primario"), a.circuitoPrimario);
    const XmlNode acc = d.NewChild(QStringLiteral("accumulo"));
    for (const char16_t* tag : {u"anno_installazione", u"dispersione_termica", u"temperatura_media", u"ubicazione"})
        acc.NewChild(S(tag));
    // The monthly storage temperatures are created without a value; the elements of the same name
    // under a network section are the ones that receive numbers.
    for (const char16_t* mese : Mesi)
        acc.NewChild(QStringLiteral("temp_") + S(mese));
    for (const char16_t* tag : {u"superficie_serbatoio", u"spessore_isolante", u"conduttivita_isolante", u"volume",
                                u"coefficiente_perdita"})
        acc.NewChild(S(tag));
    return d.NewChild(QStringLiteral("tratti_rete"));
}

// One network section from its Appendix A pipe data.
void ScriviTratto(const XmlNode& tratti, int codice, const QString& descrizione, const QString& tipologia,
                  const XmlNode& appendice, const QString& temperaturaMedia, const std::array<float, 12>& esterne)
{
    const XmlNode t = tratti.NewChild(QStringLiteral("tratto_rete"));
    t.NewChild(QStringLiteral("codice_tratto"), QString::number(codice));
    t.NewChild(QStringLiteral("descrizione"), descrizione);
    t.NewChild(QStringLiteral("tipologia"), tipologia);
    t.NewChild(QStringLiteral("lunghezza"), TestoDoppio(Numero(LeggiContenuto(appendice, QStringLiteral("Lunghezza_Elementi")))));
    t.NewChild(QStringLiteral("trasmittanza"),
               TestoDoppio(Numero(LeggiContenuto(appendice, QStringLiteral("Trasmittanza_Tubazioni_Dati_Calcolo"),
                                                 QStringLiteral("Trasmittanza_Elementi")))));
    // One position code drives both the location text and the monthly temperatures below, so the
    // two cannot describe different places.
    const double posizione = Numero(LeggiContenuto(appendice, QStringLiteral("Posizione_Tubazioni"), QStringLiteral("Codice")));
    t.NewChild(QStringLiteral("ubicazione"), UbicazioneTubazioni(posizione));
    t.NewChild(QStringLiteral("temperatura_media_circuito_primario"), temperaturaMedia);
    t.NewChild(QStringLiteral("temperatura_fluido_termovettore"));
    const float btrx = static_cast<float>(Numero(LeggiContenuto(appendice, QStringLiteral("Fattore_Di_Correzione_Btrx"))));
    // A position code outside 1 to 5 yields no temperatures, and then the twelve elements are left
    // out altogether, whereas the location element is written with empty text.
    if (const auto mesi = TemperatureTratto(posizione, btrx, esterne))
        for (int m = 0; m < 12; ++m)
            t.NewChild(QStringLiteral("temp_") + S(Mesi[m]), (*mesi)[m]);
}

// The pump of an auxiliaries record when present.
bool AusiliariPresenti(const XmlNode& record)
{
    // Reads just the presence flag, not the pump itself. It serves fan records of the emission as
    // well as pump records, since both carry the same child.
    return record.GetChildContent(QStringLiteral("Ausiliari_Presenti")) == u"True";
}

// Builds the pump text from the speed-variation description. Callers test AusiliariPresenti first,
// so that a record without a pump is not given a pump text.
QString Elettropompa(const XmlNode& record)
{
    return QStringLiteral("Pompa ") + LeggiContenuto(record, QStringLiteral("Variazione_Velocita_Pompa"), QStringLiteral("Descrizione"));
}

// The dedicated system's primary circuit and recirculation loops.
void EsportaTratti(Conversione& s, const XmlNode& tratti)
{
    // Works on the shared state, not on a copy: the section count and the pump power collected
    // here remain in Conversione, and EsportaRamificazioni later writes the power in the dedicated
    // branch.
    DistribuzioneAcs& acs = s.Acs;
    acs.NumeroTratti = 0;
    const XmlNode circuito = TrovaNodo(s.DocSorgente, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Circuito_Primario"));
    // Being marked as present is not enough: the connection code between tank and generator must
    // also be above 1, otherwise neither the section nor its pump is taken.
    if (circuito.GetChildContent(QStringLiteral("Circuito_Primario_Presente")) == u"True"
        && Numero(LeggiContenuto(circuito, QStringLiteral("Collegamento_Serbatoio_Generatore"), QStringLiteral("Codice"))) > 1.0) {
        const XmlNode pompa = TrovaNodo(circuito, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua"));
        // The primary pump assigns the power while the loops further down add to it, so this block
        // has to come before them.
        if (AusiliariPresenti(pompa))
            acs.PotenzaPompeAcs = static_cast<float>(Numero(pompa.GetChildContent(QStringLiteral("Potenza_Elettrica_Pompa"))));
        acs.NumeroTratti = 1;
        const XmlNode appendice = circuito.GetChildWithTag(QStringLiteral("Appendice_A"));
        ScriviTratto(tratti, 1, QStringLiteral("circuito primario"), QStringLiteral("CP"), appendice,
                     LeggiContenuto(appendice, QStringLiteral("Dati_Temperatura_Media"), QStringLiteral("Riscaldamento"),
                                    QStringLiteral("Temp_Media")),
                     s.TemperatureEsterne);
    }

    // The type was set from the first sorted entry, so this test passes when at least one entry
    // has recirculation. Without one there are no loops to write and the primary circuit, if any,
    // stays the sole section.
    if (acs.TipologiaDistribuzioneAcs != u"Con ricircolo" || acs.DocDistribuzioneAcs.GetNumChildren() == 0)
        return;
    for (XmlNode voce = acs.DocDistribuzioneAcs.FirstChild(); voce; voce = voce.NextSibling()) {
        // A mixed building keeps its entries without recirculation in the same list; they belong
        // to the second system and must not become loops of this one.
        if (voce.GetAttrValue(QStringLiteral("Distribuzione_Con_Ricircolo")) != u"True")
            continue;
        const XmlNode pompa = TrovaNodo(voce, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua"));
        // Adds each loop's pump to the running total. With 60 W from the primary circuit and loops
        // of 25 W and 15 W, the total becomes 85 W and then 100 W.
        if (AusiliariPresenti(pompa))
            acs.PotenzaPompeAcs = static_cast<float>(
                static_cast<double>(acs.PotenzaPompeAcs)
                + Numero(pompa.GetChildContent(QStringLiteral("Potenza_Elettrica_Pompa"))));
        // Numbering continues after the primary circuit. With that circuit and two loops the
        // sections are 1, 2 and 3; without it the loops are 1 and 2.
        ++acs.NumeroTratti;
        ScriviTratto(tratti, acs.NumeroTratti, voce.GetChildContent(QStringLiteral("Descrizione_Zona")), QStringLiteral("LS"),
                     TrovaNodo(voce, QStringLiteral("Rendimento_Distribuzione_ACS"), QStringLiteral("Appendice_A")),
                     QString(), s.TemperatureEsterne);
    }
}

// The parts every branch shares around its emission and distribution.
XmlNode ApriRamo(const XmlNode& ramificazioni, int numero, int sistema, const QString& descrizione)
{
    // Opens a branch up to its air treatment. The caller must then add emission and distribution,
    // in that order, and finish with ChiudiRamo, because children are appended in the order of the
    // calls.
    const XmlNode r = ramificazioni.NewChild(QStringLiteral("dati_ramificazione"));
    r.NewChild(QStringLiteral("ramificazione"), QString::number(numero));
    r.NewChild(QStringLiteral("codice_sistema"), QString::number(sistema));
    r.NewChild(QStringLiteral("descrizione"), descrizione);
    r.NewChild(QStringLiteral("trattamento_aria")).NewChild(QStringLiteral("potenza_elettrica"));
    return r;
}

// Adds the closing children of a branch. It has to be called last, after the emission and
// distribution, to keep the element order equal in all branches.
void ChiudiRamo(const XmlNode& r)
{
    r.NewChild(QStringLiteral("distribuzione_av")).NewChild(QStringLiteral("potenza_elettrica"));
    const XmlNode a = r.NewChild(QStringLiteral("accumulo"));
    a.NewChild(QStringLiteral("resistenza_back_up"));
    a.NewChild(QStringLiteral("potenza_elettrica"));
}

// Hot-water branches carry no terminal data, but keep the four emission elements so that they look
// like the heating branches.
void EmissioneVuota(const XmlNode& r)
{
    const XmlNode e = r.NewChild(QStringLiteral("emissione"));
    for (const char16_t* tag : {u"numero_terminali", u"tipo_funzionamento", u"potenza_elettrica", u"potenza_termica"})
        e.NewChild(S(tag));
}

// Empty texts are valid arguments and stand for a branch without a pump: the three elements are
// then written without content. The power is expected as ready text, already converted by the
// caller.
void Distribuzione(const XmlNode& r, const QString& funzionamento, const QString& pompa, const QString& potenza)
{
    const XmlNode d = r.NewChild(QStringLiteral("distribuzione"));
    d.NewChild(QStringLiteral("tipo_funzionamento"), funzionamento);
    d.NewChild(QStringLiteral("elettropompa"), pompa);
    d.NewChild(QStringLiteral("potenza_elettrica"), potenza);
}

// Links one zone to a branch, a system and a plant by number. Nothing here checks that those
// numbers exist, so the caller must pass values that the other exporters really wrote. The running
// number counts associations, not zones: a zone can appear once for heating and again for hot
// water.
void Associa(const XmlNode& associazioni, int numero, const XmlNode& zona, int ramo, int sistema, int centrale)
{
    const XmlNode a = associazioni.NewChild(QStringLiteral("dati_associazione_zone_termiche"));
    a.NewChild(QStringLiteral("associazione_zona_termica"), QString::number(numero));
    a.NewChild(QStringLiteral("subalterno"), zona.GetAttrValue(QStringLiteral("Subalterno")) + QStringLiteral(" - ")
                                                 + LeggiContenuto(zona, QStringLiteral("Dati_Generali"),
                                                                  QStringLiteral("Subalterno"), QStringLiteral("Descrizione")));
    a.NewChild(QStringLiteral("zona_termica"), zona.GetAttrValue(QStringLiteral("id")));
    a.NewChild(QStringLiteral("ramificazione"), QString::number(ramo));
    a.NewChild(QStringLiteral("sistema_impiantistico"), QString::number(sistema));
    a.NewChild(QStringLiteral("centrale_termica"), QString::number(centrale));
    a.NewChild(QStringLiteral("accumulo_centrale_termica"), QStringLiteral("1"));
}

} // namespace

// Works on a clone because the flags and the sorting would otherwise alter the project's own
// document. The value of misto is written only when entries differ, so the caller's initial value
// is what remains for a uniform list.
void PreparaDistribuzioneAcs(const XmlNode& sorgente, XmlNode& copia, int& misto)
{
    const XmlNode distribuzione = TrovaNodo(sorgente, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Distribuzione"));
    // Without a distribution in the project the copy is still a valid document, with a bare root;
    // the search for a zone then finds nothing and the function ends with nothing marked.
    copia = distribuzione ? distribuzione.Clone() : XmlNode::NuovoDocumento(QStringLiteral("Distribuzione"));
    const XmlNode prima = TrovaNodo(copia, QStringLiteral("Zona"));
    // An empty first entry (the project's empty list) marks nothing.
    if (!prima || prima.GetNumChildren() == 0)
        return;
    // Reduces the setting to two exact texts: whatever is not "True", a missing value included,
    // becomes "False". The comparison and the sort below rely on this.
    const auto ricircolo = [](const XmlNode& voce) {
        return LeggiContenuto(voce, QStringLiteral("Rendimento_Distribuzione_ACS"),
                              QStringLiteral("Distribuzione_Con_Ricircolo")) == u"True"
                   ? QStringLiteral("True")
                   : QStringLiteral("False");
    };
    // Seeding with the first entry's own flag makes the first pass compare equal, so it cannot
    // report a mix by itself.
    QString precedente = ricircolo(prima);
    for (XmlNode voce = prima; voce; voce = voce.NextSibling()) {
        const QString flag = ricircolo(voce);
        // Comparing neighbours is enough, since a list holding both flags must change at least
        // once. For True, True, False the third entry sets misto to 2; for False, False it is left
        // alone.
        if (flag != precedente)
            misto = 2;
        precedente = flag;
        // The attribute is both the sort key and what EsportaSistemiAcs and EsportaTratti read
        // afterwards, so each entry must have it before the sort.
        voce.AddAttribute(QStringLiteral("Distribuzione_Con_Ricircolo"), flag);
    }
    // "True" before "False"; equal flags keep the project's order.
    copia.SortByAttribute(QStringLiteral("Distribuzione_Con_Ricircolo"), false);
}

// Codes 3 and 4 share one text here, although TemperatureTratto treats them differently. An
// unknown code gives an empty text.
QString UbicazioneTubazioni(double codice)
{
    if (codice == 1.0)
        return QStringLiteral("In ambiente a temperatura controllata");
    if (codice == 2.0 || codice == 5.0)
        return QStringLiteral("Ambiente esterno");
    if (codice == 3.0 || codice == 4.0)
        return QStringLiteral("In ambiente non riscaldato");
    return QString();
}

// Gives twelve texts or nothing: the code does not change within the loop, so an unknown one
// already returns in the first month and no partial year can come out.
std::optional<std::array<QString, 12>> TemperatureTratto(double codice, float btrx, const std::array<float, 12>& esterne)
{
    std::array<QString, 12> mesi;
    for (std::size_t m = 0; m < 12; ++m) {
        // Codes 1 and 4 are fixed temperatures that depend on neither the month nor btrx.
        if (codice == 1.0)
            mesi[m] = QStringLiteral("20");
        else if (codice == 4.0)
            mesi[m] = QStringLiteral("15");
        else if (codice == 2.0 || codice == 5.0)
            mesi[m] = TestoSingolo(esterne[m]);
        else if (codice == 3.0)
            mesi[m] = TestoSingolo(static_cast<float>(
                20.0 - (20.0 - static_cast<double>(esterne[m])) * static_cast<double>(btrx)));
        else
            return std::nullopt;
    }
    return mesi;
}

// Compares the code as text, unlike the position codes, which are compared as numbers: "1" matches
// but "1.0" would give the empty text.
QString FunzionamentoPompa(const QString& codice)
{
    if (codice == u"1")
        return QStringLiteral("Asservito alla produzione di calore");
    if (codice == u"2")
        return QStringLiteral("Continuo");
    return QString();
}

// Splits the pump evenly over the heating systems and converts to kilowatts: 90 W over 3 systems
// is 30 W each, giving 0.03. The count must not be zero. The share is narrowed to single precision
// before the division by 1000, so merging the two steps could change the last digits.
QString PotenzaPompaRamo(double watt, int sistemiRiscaldamento)
{
    const float quota = static_cast<float>(watt / sistemiRiscaldamento);
    return TestoSingolo(quota / 1000.0f);
}

void EsportaSistemiAcs(Conversione& s)
{
    NumerazioneImpianti& n = s.Numerazione;
    DistribuzioneAcs& acs = s.Acs;
    // Clears the results first, because the function can leave early. Zero means that the system
    // does not exist, and the later exporters test for exactly that.
    n.SistemaAcsDedicato = 0;
    n.SistemaAcsSenzaRicircolo = 0;
    n.SistemiScaldaacqua.clear();
    // With no combined plant and fewer than two plants, nothing heats water, so no hot-water
    // system is written.
    if (!s.CentraleCombinata && n.NumeroCentraliTermiche < 2)
        return;

    if (s.CentraleCombinata || s.GeneratoreDedicatoAcs) {
        SistemaAcs a;
        // Takes the next number of the counter shared with the heating systems. After three
        // heating systems the dedicated one is 4, the one without recirculation 5, and two water
        // heaters 6 and 7.
        a.numero = n.SistemaAcsDedicato = ++n.NumeroSistemiImpiantistici;
        a.descrizione = QStringLiteral("s") + QString::number(a.numero) + QStringLiteral(" - acs dedicato");
        a.descrizioneAcs = QStringLiteral("Erogazione");
        // Must precede the lines below: it fills and sorts the document from which the type, the
        // year and the loops are read.
        PreparaDistribuzioneAcs(s.DocSorgente, acs.DocDistribuzioneAcs, acs.RicircoloMisto);
        const XmlNode prima = TrovaNodo(acs.DocDistribuzioneAcs, QStringLiteral("Zona"));
        // Entries with recirculation are sorted to the front, so looking at the first one answers
        // whether any has it. A list left unmarked, or an empty one, counts as being without
        // recirculation.
        acs.TipologiaDistribuzioneAcs = prima.GetAttrValue(QStringLiteral("Distribuzione_Con_Ricircolo")) == u"True"
                                            ? QStringLiteral("Con ricircolo")
                                            : QStringLiteral("Senza ricircolo");
        a.tipologia = acs.TipologiaDistribuzioneAcs;
        if (prima.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione_ACS")) && a.tipologia == u"Senza ricircolo")
            a.anno = PeriodoInstallazione(Numero(LeggiContenuto(prima, QStringLiteral("Rendimento_Distribuzione_ACS"),
                                                               QStringLiteral("Dati_Da_Prospetto_30"),
                                                               QStringLiteral("Tipo_Di_Sistema"), QStringLiteral("Codice"))));
        a.circuitoPrimario = LeggiContenuto(s.DocSorgente, QStringLiteral("Acqua_Calda_Sanitaria"),
                                            QStringLiteral("Circuito_Primario"), QStringLiteral("Circuito_Primario_Presente"))
                                     == u"True"
                                 ? QStringLiteral("Presente")
                                 : QStringLiteral("Assente");
        // The system is written first and its empty section list handed on. EsportaTratti also
        // needs the type and the sorted entries stored above, so this call cannot move up.
        EsportaTratti(s, ScriviSistemaAcs(n.SistemiImpiantistici, a));

        // One system can state a single distribution type, so a mixed building gets a second
        // system for the entries without recirculation.
        if (acs.TipologiaDistribuzioneAcs == u"Con ricircolo" && acs.RicircoloMisto == 2) {
            // Takes the first entry flagged "False"; its period and pump stand for the whole
            // second system, and further entries of that kind are not read.
            const XmlNode voce = acs.DocDistribuzioneAcs.SearchForAttribute(
                XmlNode(), QStringLiteral("Zona"), QStringLiteral("Distribuzione_Con_Ricircolo"), QStringLiteral("False"));
            SistemaAcs b;
            b.numero = n.SistemaAcsSenzaRicircolo = ++n.NumeroSistemiImpiantistici;
            b.descrizione = QStringLiteral("s") + QString::number(b.numero) + QStringLiteral(" - acs dedicato senza ricircolo");
            b.descrizioneAcs = QStringLiteral("emiss1");
            b.tipologia = QStringLiteral("Senza ricircolo");
            if (voce.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione_ACS"))) {
                b.anno = PeriodoInstallazione(Numero(LeggiContenuto(voce, QStringLiteral("Rendimento_Distribuzione_ACS"),
                                                                   QStringLiteral("Dati_Da_Prospetto_30"),
                                                                   QStringLiteral("Tipo_Di_Sistema"), QStringLiteral("Codice"))));
                const XmlNode pompa = TrovaNodo(voce, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua"));
                if (AusiliariPresenti(pompa)) {
                    // Mode, text and power are kept in the shared state because the branch that
                    // shows them is written later, by EsportaRamificazioni.
                    acs.FunzionamentoPompaSenzaRicircolo =
                        FunzionamentoPompa(LeggiContenuto(pompa, QStringLiteral("Funzionamento_Pompa"), QStringLiteral("Codice")));
                    acs.ElettropompaSenzaRicircolo = Elettropompa(pompa);
                    acs.PotenzaPompaSenzaRicircolo =
                        static_cast<float>(Numero(pompa.GetChildContent(QStringLiteral("Potenza_Elettrica_Pompa"))));
                }
            }
            ScriviSistemaAcs(n.SistemiImpiantistici, b);
        }
    }

    // A combined plant has no separate water heaters. The list of their systems stays empty, and
    // this also ends the matching loop in EsportaRamificazioni at once.
    if (s.CentraleCombinata)
        return;
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!ConScaldaacqua(zona))
            continue;
        SistemaAcs c;
        c.numero = ++n.NumeroSistemiImpiantistici;
        // Position i in this list belongs to the i-th zone with its own water heater; the later
        // exporters find the system by counting the zones again.
        n.SistemiScaldaacqua.push_back(c.numero);
        // The zone id is cut to ten characters, so the texts of two zones may end alike; the
        // system number in front still tells them apart.
        c.descrizione = QStringLiteral("s") + QString::number(c.numero) + QStringLiteral(" - scaldaacqua - ")
                        + zona.GetAttrValue(QStringLiteral("id")).left(10);
        c.descrizioneAcs = QStringLiteral("emiss1");
        c.tipologia = QStringLiteral("Senza ricircolo");
        const XmlNode distribuzione = TrovaNodo(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Distribuzione"));
        // The period is read only when the origin code is 1; for other origins the year stays
        // empty.
        if (distribuzione
            && Numero(LeggiContenuto(distribuzione, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"))) == 1.0)
            c.anno = PeriodoInstallazione(Numero(LeggiContenuto(distribuzione, QStringLiteral("Dati_Da_Prospetto_30"),
                                                               QStringLiteral("Tipologia"), QStringLiteral("Codice"))));
        ScriviSistemaAcs(n.SistemiImpiantistici, c);
    }
}

// Writes branches in the order in which the systems were numbered: heating, dedicated, without
// recirculation, water heaters. EsportaAssociazioni uses one number for both branch and system, so
// this order must hold, and the system counter must have stood at the number of conditioned zones
// when EsportaSistemiAcs began.
void EsportaRamificazioni(Conversione& s, const XmlNode& ace)
{
    const NumerazioneImpianti& n = s.Numerazione;
    const XmlNode ramificazioni = ace.NewChild(QStringLiteral("ramificazioni"));
    int k = 0;

    // Every heating branch carries the same share of the building's pump.
    const XmlNode primaDistribuzione = TrovaNodo(s.DocSorgente, QStringLiteral("Distribuzione"), QStringLiteral("Zona"));
    const XmlNode pompaRiscaldamento = TrovaNodo(primaDistribuzione, QStringLiteral("Ausiliari_Distribuzione"), QStringLiteral("Ad_Acqua"));
    const bool conPompa = AusiliariPresenti(pompaRiscaldamento);
    const QString funzionamento =
        FunzionamentoPompa(LeggiContenuto(pompaRiscaldamento, QStringLiteral("Funzionamento_Pompa"), QStringLiteral("Codice")));
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!Climatizzata(zona))
            continue;
        ++k;
        // Passes k twice because the k-th conditioned zone has both branch k and heating system k.
        const XmlNode r = ApriRamo(ramificazioni, k, k,
                                   QStringLiteral("ramo riscaldamento - ") + zona.GetAttrValue(QStringLiteral("id")).left(10));
        const XmlNode sotto = TrovaNodo(zona, QStringLiteral("Emissione_Regolazione"), QStringLiteral("Sottosistema"));
        const XmlNode ausiliari = TrovaNodo(sotto, QStringLiteral("Emissione"), QStringLiteral("Ausiliari"));
        const XmlNode e = r.NewChild(QStringLiteral("emissione"));
        e.NewChild(QStringLiteral("numero_terminali"), QStringLiteral("1"));
        // Here the flag concerns the fans of the terminals; without them the mode and the power
        // are written empty rather than as zero.
        const bool ventilatori = AusiliariPresenti(ausiliari);
        e.NewChild(QStringLiteral("tipo_funzionamento"),
                   ventilatori ? LeggiContenuto(ausiliari, QStringLiteral("Funzionamento_Elettroventilatore"),
                                                QStringLiteral("Descrizione"))
                               : QString());
        e.NewChild(QStringLiteral("potenza_elettrica"),
                   ventilatori ? TestoDoppio(Numero(ausiliari.GetChildContent(QStringLiteral("Fabbisogni_Elettrici"))) / 1000.0)
                               : QString());
        e.NewChild(QStringLiteral("potenza_termica"), sotto.GetChildContent(QStringLiteral("Potenza_Totale_Terminali")));
        if (conPompa)
            Distribuzione(r, funzionamento, Elettropompa(pompaRiscaldamento),
                          PotenzaPompaRamo(Numero(pompaRiscaldamento.GetChildContent(QStringLiteral("Potenza_Elettrica_Pompa"))),
                                           n.NumeroSistemiRiscaldamento));
        else
            Distribuzione(r, QString(), QString(), QString());
        ChiudiRamo(r);
    }

    if (n.SistemaAcsDedicato) {
        const XmlNode r = ApriRamo(ramificazioni, ++k, n.SistemaAcsDedicato, QStringLiteral("ramo acs - dedicato "));
        EmissioneVuota(r);
        // Tells two empty cases apart: with no distribution entry in the project the element has
        // no children, while an entry without a pump gives the three children with empty text.
        if (!primaDistribuzione)
            r.NewChild(QStringLiteral("distribuzione"));
        else if (conPompa)
            Distribuzione(r, funzionamento, Elettropompa(pompaRiscaldamento), TestoSingolo(s.Acs.PotenzaPompeAcs / 1000.0f));
        else
            Distribuzione(r, QString(), QString(), QString());
        ChiudiRamo(r);
    }
    if (n.SistemaAcsSenzaRicircolo) {
        const XmlNode r = ApriRamo(ramificazioni, ++k, n.SistemaAcsSenzaRicircolo,
                                   QStringLiteral("ramo acs dedicato senza ricircolo"));
        EmissioneVuota(r);
        // The three values were stored by EsportaSistemiAcs when it created this system; the power
        // is divided by 1000 here, as in the other branches.
        Distribuzione(r, s.Acs.FunzionamentoPompaSenzaRicircolo, s.Acs.ElettropompaSenzaRicircolo,
                      TestoSingolo(s.Acs.PotenzaPompaSenzaRicircolo / 1000.0f));
        ChiudiRamo(r);
    }
    std::size_t i = 0;
    // The bound on i also stops the walk as soon as the last water heater has its branch, and
    // keeps the index below within the list.
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona && i < n.SistemiScaldaacqua.size(); zona = zona.NextSibling()) {
        if (!ConScaldaacqua(zona))
            continue;
        const XmlNode r = ApriRamo(ramificazioni, ++k, n.SistemiScaldaacqua[i++],
                                   QStringLiteral("ramo acs - ") + zona.GetAttrValue(QStringLiteral("id")).left(10));
        EmissioneVuota(r);
        Distribuzione(r, QString(), QString(), QString());
        ChiudiRamo(r);
    }
}

// Writes heating links first, then the central hot water, then the water heaters, with one running
// number across all three groups.
void EsportaAssociazioni(Conversione& s, const XmlNode& ace)
{
    const NumerazioneImpianti& n = s.Numerazione;
    const XmlNode associazioni = ace.NewChild(QStringLiteral("associazioni_zone_termiche"));
    int numero = 0;
    // Heating: zone k is served by system and branch k, from plant 1.
    int k = 0;
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling())
        if (Climatizzata(zona)) {
            ++k;
            Associa(associazioni, ++numero, zona, k, k, 1);
        }
    // Hot water from the plant: every centrally served zone names the
    // dedicated system and its branch, from the plant that heats its water. The
    // project ties no zone to a distribution entry, so the system without
    // recirculation is named by no zone.
    if (n.SistemaAcsDedicato) {
        // A combined plant heats the water in plant 1; otherwise the separate hot-water generator
        // is plant 2.
        const int centrale = s.CentraleCombinata ? 1 : 2;
        for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling())
            if (Climatizzata(zona) && zona.GetAttrValue(QStringLiteral("Acqua_Calda_Sanitaria")) != u"True")
                Associa(associazioni, ++numero, zona, n.SistemaAcsDedicato, n.SistemaAcsDedicato, centrale);
    }
    // Own water heaters: the zone's own system, branch and plant.
    if (s.CentraleCombinata)
        return;
    std::size_t i = 0;
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!ConScaldaacqua(zona))
            continue;
        // Both lists are indexed by the same zone count, so both bounds are tested; a zone without
        // a system or a plant in its list gets no link.
        if (i < n.SistemiScaldaacqua.size() && i < n.CentraliScaldaacqua.size())
            Associa(associazioni, ++numero, zona, n.SistemiScaldaacqua[i], n.SistemiScaldaacqua[i], n.CentraliScaldaacqua[i]);
        // Advances for each zone with a water heater, even when no link was written, so that the
        // following zones keep their own position in the lists.
        ++i;
    }
}

} // namespace mConversione
