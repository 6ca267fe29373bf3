/*
 * Writes the thermal plants and the heating systems of the CENED+ document from the project tree
 * and the prepared zones. Both exports walk the zones in document order and take their numbers
 * from the counters in the conversion's NumerazioneImpianti, so counters, zone order and written
 * XML have to stay in step. Values are turned into text and appended straight to the output, which
 * makes the sequence of NewChild calls the sequence of the elements. The plant export also covers
 * the heat pump with its monthly COP, and small text functions map the project's wording to the
 * regional one.
 */
#include "converter/impianti.h"

#include "converter/testi_conversione.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mConversione {

using namespace testi;

namespace {

// Month endings for the temp_ and cop_ tags. The heat pump uses the same position as index into
// the outdoor temperatures, so the order January to December must stay.
const char16_t* const Mesi[] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};

// A storage element: filled from the project's storage element when one is
// given, otherwise every child empty. The plant's storage has two children
// more than the system's.
void ScriviAccumulo(const XmlNode& padre, const XmlNode& accumulo, bool diCentrale)
{
    // The element and its children are written in both cases. The strings are filled only inside
    // the branch below, so a null node gives the same structure with no content.
    const XmlNode a = padre.NewChild(QStringLiteral("accumulo"));
    QString anno, k, tm, ubicazione, ta;
    if (accumulo) {
        const XmlNode perdite = accumulo.GetChildWithTag(QStringLiteral("Perdite_Accumulo"));
        // These stay at zero unless the origin code rounds to 1. A storage that exists with
        // another origin therefore goes out with zero values, while a missing storage leaves the
        // same fields empty.
        float vk = 0.0f, vtm = 0.0f, vta = 0.0f;
        // A code that is no number counts as another origin: zeros, no stop.
        if (mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumeroLocale(QStringView(
                LeggiContenuto(perdite, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")))))
            == 1) {
            vk = static_cast<float>(Numero(LeggiContenuto(perdite, QStringLiteral("Calcolo_KBoll"), QStringLiteral("KBoll"))));
            vtm = static_cast<float>(Numero(perdite.GetChildContent(QStringLiteral("TMedia_Accumulo"))));
            vta = static_cast<float>(Numero(perdite.GetChildContent(QStringLiteral("T_Ambiente"))));
        }
        anno = QStringLiteral("Dopo il 20 Luglio 2007");
        k = TestoSingolo(vk);
        tm = TestoSingolo(vtm);
        ta = TestoSingolo(vta);
        // The flag must read exactly "True" to select the unheated room; an empty or differently
        // written flag falls through to the controlled temperature.
        ubicazione = perdite.GetChildContent(QStringLiteral("In_Ambiente_Non_Risc")) == u"True"
                         ? QStringLiteral("In ambiente non riscaldato")
                         : QStringLiteral("In ambiente a temperatura controllata");
    }
    a.NewChild(QStringLiteral("anno_installazione"), anno);
    a.NewChild(QStringLiteral("dispersione_termica"), k);
    a.NewChild(QStringLiteral("temperatura_media"), tm);
    a.NewChild(QStringLiteral("ubicazione"), ubicazione);
    // The project gives a single room temperature, so the same text fills all twelve tags from
    // temp_gen to temp_dic.
    for (const char16_t* mese : Mesi)
        a.NewChild(QStringLiteral("temp_") + S(mese), ta);
    // Nothing is read from the project for these five, so they are created without content.
    for (const char16_t* tag : {u"superficie_serbatoio", u"spessore_isolante", u"conduttivita_isolante", u"volume",
                                u"coefficiente_perdita"})
        a.NewChild(S(tag));
    if (diCentrale) {
        a.NewChild(QStringLiteral("resistenza_back_up"));
        a.NewChild(QStringLiteral("potenza_elettrica"));
    }
}

// The project's storage element when the storage exists.
XmlNode AccumuloPresente(const XmlNode& accumulo)
{
    // The null node returned when the flag is not "True" is what ScriviAccumulo takes as no
    // storage, so callers pass the result on without testing the flag themselves.
    return accumulo.GetChildContent(QStringLiteral("Accumulo_SiNo")) == u"True" ? accumulo : XmlNode();
}

// The values that differ from plant to plant, set by EsportaCentraliTermiche and read by
// ScriviCentrale. The defaults suit the zone water heaters, which set just number, description and
// hot water, and so go out with empty storage, circulation mode and parallel running.
struct Centrale
{
    // Plants count from 1; 0 stands for not yet numbered.
    int numero = 0;
    QString descrizione;
    bool riscaldamento = false;
    bool acs = false;
    XmlNode accumulo;          // filled storage, or none for the empty one
    bool generatoreCentrale = false; // circulation mode and parallel running
    // Ignored by ScriviCentrale unless generatoreCentrale is true.
    QString circolazione;
};

// Appends one plant and returns its last child, the still empty "generatori" element. Plant 1
// hangs the heat pump below it; the other plants leave it empty.
XmlNode ScriviCentrale(const XmlNode& centrali, const Centrale& c)
{
    const XmlNode d = centrali.NewChild(QStringLiteral("dati_centrale_termica"));
    d.NewChild(QStringLiteral("centrale_termica"), QString::number(c.numero));
    d.NewChild(QStringLiteral("descrizione"), c.descrizione);
    d.NewChild(QStringLiteral("riscaldamento"), c.riscaldamento ? QStringLiteral("1") : QStringLiteral("0"));
    // These five services are "0" for every plant; just heating and hot water depend on the values
    // in c.
    for (const char16_t* tag : {u"climatizzazione_invernale", u"climatizzazione_estiva", u"ventilazione_pre_riscaldamento",
                                u"raffrescamento", u"ventilazione_pre_raffrescamento"})
        d.NewChild(S(tag), QStringLiteral("0"));
    d.NewChild(QStringLiteral("acqua_calda_sanitaria"), c.acs ? QStringLiteral("1") : QStringLiteral("0"));
    ScriviAccumulo(d, c.accumulo, true);
    d.NewChild(QStringLiteral("tipo_funzionamento_generatori"), c.generatoreCentrale ? c.circolazione : QString());
    d.NewChild(QStringLiteral("funzionamento_parallelo"),
               c.generatoreCentrale ? QStringLiteral("con priorità") : QString());
    d.NewChild(QStringLiteral("volume_totale"));
    d.NewChild(QStringLiteral("fabbisogno_totale"));
    return d.NewChild(QStringLiteral("generatori"));
}

// Describes the heat pump as generator 1 of plant 1, when the generator loss method is 4. The
// outdoor temperatures and the generator description in s must be filled before this runs.
void ScriviPompaDiCalore(Conversione& s, const XmlNode& generatori)
{
    const XmlNode pdc = TrovaNodo(s.DocSorgente, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                  QStringLiteral("Pdc_Uni_10348"));
    const XmlNode p = generatori.NewChild(QStringLiteral("pompa_calore"));
    p.NewChild(QStringLiteral("codice_generatore"), QStringLiteral("1"));
    p.NewChild(QStringLiteral("indice"), QStringLiteral("1"));
    p.NewChild(QStringLiteral("descrizione"), s.DescrizioneGeneratore);
    const double combustibile = Numero(LeggiContenuto(pdc, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Codice")));
    // The two code lists do not run in parallel: project code 2 becomes "3" and code 3 becomes
    // "2". Code 1 stays "1" and any other value gives "0".
    p.NewChild(QStringLiteral("combustibile"), combustibile == 1.0   ? QStringLiteral("1")
                                               : combustibile == 2.0 ? QStringLiteral("3")
                                               : combustibile == 3.0 ? QStringLiteral("2")
                                                                     : QStringLiteral("0"));
    const double sorgente = Numero(LeggiContenuto(pdc, QStringLiteral("Tipo_Sorgente_Esterna"), QStringLiteral("Codice")));
    // A source code other than 1 or 2 leaves the exchange type empty.
    p.NewChild(QStringLiteral("tipo_scambio"), sorgente == 1.0   ? QStringLiteral("Acqua - Acqua")
                                               : sorgente == 2.0 ? QStringLiteral("Aria - Aria")
                                                                 : QString());
    const float tref = static_cast<float>(Numero(pdc.GetChildContent(QStringLiteral("Tref"))));
    const float cop = static_cast<float>(Numero(pdc.GetChildContent(QStringLiteral("Cop"))));
    p.NewChild(QStringLiteral("temperatura_nominale_evaporatore"), TestoSingolo(tref));
    bool mancante = false;
    for (std::size_t m = 0; m < 12; ++m) {
        // A month without a result still gets its cop_ element, with no content, so twelve are
        // written in every case. A tref of -20 empties all twelve; an outdoor temperature of -80
        // empties that month alone.
        const std::optional<float> valore = CopMensile(s.TemperatureEsterne[m], tref, cop);
        mancante = mancante || !valore;
        p.NewChild(QStringLiteral("cop_") + S(Mesi[m]), valore ? TestoSingolo(*valore) : QString());
    }
    // The loop just collects the flag, so the warning is added once however many months fail.
    if (mancante)
        s.ElencoAvvisi << AvvisoCopNonCalcolabile();
    p.NewChild(QStringLiteral("potenza_elettrica"));
    p.NewChild(QStringLiteral("potenza_termica_nominale"), TestoDoppio(Numero(pdc.GetChildContent(QStringLiteral("Pnom")))));
}

// The prepared zones carry both facts as attributes, and each must read exactly "True".
// DocZonePreparate must therefore be built before the plants are exported.
bool ZonaConScaldaacqua(const XmlNode& zona)
{
    // Only conditioned zones: the hot-water systems and the associations count
    // the same zones, so the plant numbers they name exist.
    return zona.TagEquals(QStringLiteral("Zona"))
           && zona.GetAttrValue(QStringLiteral("CLIMATIZZATA")) == u"True"
           && zona.GetAttrValue(QStringLiteral("Acqua_Calda_Sanitaria")) == u"True";
}

} // namespace

// Scales cop by the ratio of the two temperatures, each shifted by 20 and by 80. With theta equal
// to tref the fractions cancel and cop comes back unchanged. With tref 7, cop 3 and theta 2 the
// result is 22 / 27 * 3 * 87 / 82, about 2.59.
std::optional<float> CopMensile(float theta, float tref, float cop)
{
    const long double t = theta;
    const long double r = tref;
    // An exact comparison is enough: -20 and -80 are exact in float, so the divisors become zero
    // at just those values.
    if (r + 20 == 0 || t + 80 == 0)
        return std::nullopt;
    return static_cast<float>((t + 20) / (r + 20) * static_cast<long double>(cop) * (r + 80) / (t + 80));
}

QString AvvisoCopNonCalcolabile()
{
    // The text names the two conditions tested in CopMensile; a change to the formula's divisors
    // has to be followed here.
    return QStringLiteral("Impossibile calcolare il COP mensile della pompa di calore (temperatura di riferimento "
                          "di -20 °C o temperatura esterna di -80 °C): i valori mancanti vanno inseriti in CENED+.");
}

void EsportaCentraliTermiche(Conversione& s, const XmlNode& ace)
{
    NumerazioneImpianti& n = s.Numerazione;
    const XmlNode centrali = ace.NewChild(QStringLiteral("centrali_termiche"));
    // Read once and handed to plant 1 when the generator is combined, otherwise to plant 2 if
    // there is a dedicated generator. The two uses exclude each other, so the storage is not
    // written twice.
    const XmlNode accumuloAcs = AccumuloPresente(TrovaNodo(s.DocSorgente, QStringLiteral("Acqua_Calda_Sanitaria"),
                                                           QStringLiteral("Accumulo")));
    // Common start for plants 1 and 2, which share the heating generator's circulation mode. The
    // zone heaters further down start from a fresh Centrale instead.
    Centrale c;
    c.generatoreCentrale = true;
    c.circolazione = LeggiContenuto(s.DocSorgente, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                    QStringLiteral("Calcolo_Analitico"), QStringLiteral("Circolazione_Acqua_In_Caldaia"),
                                    QStringLiteral("Descrizione"));

    n.NumeroCentraliTermiche = 1;
    Centrale uno = c;
    uno.numero = 1;
    uno.descrizione = s.DescrizioneGeneratore;
    uno.riscaldamento = true;
    uno.acs = s.CentraleCombinata;
    uno.accumulo = s.CentraleCombinata ? accumuloAcs : XmlNode();
    const XmlNode generatori = ScriviCentrale(centrali, uno);
    if (s.MetodoPerditeGeneratore == 4)
        ScriviPompaDiCalore(s, generatori);
    // With a combined generator plant 1 already supplies the hot water, so the plant count stays
    // at 1 and no zone gets a plant of its own.
    if (s.CentraleCombinata)
        return;

    // This optional plant shifts the numbers that follow: with it the first zone heater becomes
    // plant 3, without it plant 2.
    if (s.GeneratoreDedicatoAcs) {
        n.NumeroCentraliTermiche = 2;
        Centrale due = c;
        due.numero = 2;
        due.descrizione = QStringLiteral("generatore dedicato acs");
        due.acs = true;
        due.accumulo = accumuloAcs;
        ScriviCentrale(centrali, due);
    }
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!ZonaConScaldaacqua(zona))
            continue;
        Centrale z;
        z.numero = ++n.NumeroCentraliTermiche;
        // Holds one number per zone that passes the filter above, in zone order. Whoever pairs
        // these numbers with zones again must use the same filter and the same order.
        n.CentraliScaldaacqua.push_back(z.numero);
        z.descrizione = QStringLiteral("generatore acs con scaldaacqua ") + QString::number(z.numero);
        z.acs = true;
        ScriviCentrale(centrali, z);
    }
}

QString TipologiaTerminali(const QString& testo)
{
    // A key matches just as a complete text, with its spaces, accents and punctuation, so the left
    // column must repeat the project's wording to the letter.
    static const std::pair<const char16_t*, const char16_t*> mappa[] = {
        {u"Pannelli a pavimento annegati", u"Pannelli annegati a pavimento"},
        {u"Pannelli a pavimento (isolati)", u"Pannelli isolati annegati a pavimento"},
        {u"Pannelli non isolati annegati a pavimento", u"Pannelli annegati a pavimento"},
        {u"Ventilconvettori, valori riferiti a Tmedia acqua=45°C",
         u"Ventilconvettori (valori riferiti a tmedia acqua=45 Gradi)"},
        {u"Strisce radianti a ad acqua, a vapore, a fuoco diretto", u"Strisce radianti ad acqua,a vapore, a fuoco diretto"},
    };
    for (const auto& [da, a] : mappa)
        if (testo == QStringView(da))
            return S(a);
    // The copy is needed because replace changes the string in place. Each pair of spaces becomes
    // one in a single pass, so two spaces end as one and four end as two.
    return QString(testo).replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString TipoRegolazione(const QString& testo)
{
    // Manual regulation goes out as an empty text.
    if (testo == u"Regolazione manuale (termostato di caldaia)")
        return QString();
    if (testo == u"Solo ambiente con regolatore")
        return testo;
    // The result has two spaces before the parenthesis; they are part of the text to be written.
    if (testo == u"Solo climatica (compensazione con sonda esterna)")
        return QStringLiteral("Sola climatica  (compensazione con sonda esterna)");
    // "A + B" becomes "A+B"; a plus sign without a space on each side is left alone.
    return QString(testo).replace(QStringLiteral(" + "), QStringLiteral("+"));
}

QString CaratteristicheRegolazione(const QString& testo)
{
    // The last two keys have two spaces after "banda". Tidying them would stop the match, and the
    // project's text would then go out unmapped through the final return.
    static const std::pair<const char16_t*, const char16_t*> mappa[] = {
        {u"Proporzionale (PI o PID)", u"PI o PID"},
        {u"Proporzionale banda 0,5°C", u"P banda prop. 0,5 Gradi C"},
        {u"Proporzionale banda  1°C", u"P banda prop. 1 Gradi C"},
        {u"Proporzionale banda  2°C", u"P banda prop. 2 Gradi C"},
    };
    for (const auto& [da, a] : mappa)
        if (testo == QStringView(da))
            return S(a);
    return testo;
}

QString DescrizioneSistema(int numero, const QString& zona)
{
    // A shorter name is kept whole. System 2 of a zone called "Appartamento Nord" becomes "s2 -
    // Appartamen".
    return QStringLiteral("s") + QString::number(numero) + QStringLiteral(" - ") + zona.left(10);
}

void EsportaSistemiRiscaldamento(Conversione& s, const XmlNode& ace)
{
    // Both counters restart at zero and the new element replaces the one held in the numbering, so
    // systems for hot water can be added just after this has run.
    NumerazioneImpianti& n = s.Numerazione;
    n.SistemiImpiantistici = ace.NewChild(QStringLiteral("sistemi_impiantistici"));
    n.NumeroSistemiImpiantistici = 0;
    n.NumeroSistemiRiscaldamento = 0;

    // The building's distribution, the same for every system.
    QString tipologia, isolamento, tipoImpianto;
    // Stays 0, and the three texts stay empty, unless the method code is 1 and the table node
    // exists. Every system is then written with those blanks.
    double rendimentoDistribuzione = 0.0;
    const XmlNode rendimento = TrovaNodo(s.DocSorgente, QStringLiteral("Distribuzione"), QStringLiteral("Zona"),
                                         QStringLiteral("Rendimento_Distribuzione"));
    const XmlNode prospetto = TrovaNodo(rendimento, QStringLiteral("Valori_Da_Prospetti"), QStringLiteral("Riscaldamento"));
    if (Numero(LeggiContenuto(rendimento, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice"))) == 1.0 && prospetto) {
        const QString impianto = LeggiContenuto(prospetto, QStringLiteral("Tipo_Impianto"), QStringLiteral("Codice"));
        const QString distribuzione = LeggiContenuto(prospetto, QStringLiteral("Tipo_Distribuzione"), QStringLiteral("Codice"));
        const QString isolante = LeggiContenuto(prospetto, QStringLiteral("Tipo_Isolamento"), QStringLiteral("Codice"));
        // Code 1 sets no distribution text. Code 2 is horizontal whatever the distribution code
        // says. Code 3 chooses one of three vertical texts, and an unknown distribution code
        // leaves the text empty although the plant type is set.
        if (impianto == u"1") {
            tipoImpianto = QStringLiteral("Impianto autonomo");
        } else if (impianto == u"2") {
            tipoImpianto = QStringLiteral("Impianto centralizzato");
            tipologia = QStringLiteral("ORIZZONTALE");
        } else if (impianto == u"3") {
            tipoImpianto = QStringLiteral("Impianto centralizzato");
            if (distribuzione == u"1")
                tipologia = QStringLiteral("VERTICALE. Montanti in traccia nei paramenti interni. Isolamento secondo "
                                           "legge 10/91. Tubazioni posteriori al 1993.");
            else if (distribuzione == u"2")
                tipologia = QStringLiteral("VERTICALE. Montanti in traccia nei paramenti interni o nell'intercapedine. "
                                           "Isolamento leggero. Tubazioni realizzate tra 1993-1977.");
            else if (distribuzione == u"3")
                tipologia = QStringLiteral("VERTICALE. Montanti correnti nell'intercapedine. Senza isolamento. "
                                           "Tubazioni precedenti al 1977.");
        }
        static const char16_t* const isolamenti[] = {u"Legge 10/91  Dopo il 1993", u"Discreto. Tra 1977-1993",
                                                     u"Medio. Tra 1961-1976", u"Insufficiente. Prima del 1961"};
        // The code is the position in the list plus one: "3" gives "Medio. Tra 1961-1976". A code
        // outside 1 to 4 leaves the insulation empty.
        for (int i = 0; i < 4; ++i)
            if (isolante == QString::number(i + 1))
                isolamento = S(isolamenti[i]);
        rendimentoDistribuzione = Numero(prospetto.GetChildContent(QStringLiteral("Valore")));
    }
    const XmlNode accumuloRiscaldamento = AccumuloPresente(s.DocSorgente.GetChildWithTag(QStringLiteral("Accumulo")));

    // Zero counts as not given and becomes an empty text. This applies to emission and regulation;
    // the distribution efficiency is written as it is, even at 0.
    const auto efficienza = [](const QString& testo) {
        const float v = static_cast<float>(Numero(testo));
        return v == 0.0f ? QString() : TestoSingolo(v);
    };
    for (XmlNode zona = s.DocZonePreparate.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")) || zona.GetAttrValue(QStringLiteral("CLIMATIZZATA")) != u"True")
            continue;
        // Skipped zones take no number, so the sequence has no gaps: if the first and third zones
        // are conditioned, they become systems 1 and 2.
        const int numero = ++n.NumeroSistemiImpiantistici;
        ++n.NumeroSistemiRiscaldamento;
        const XmlNode sotto = TrovaNodo(zona, QStringLiteral("Emissione_Regolazione"), QStringLiteral("Sottosistema"));
        const XmlNode d = n.SistemiImpiantistici.NewChild(QStringLiteral("dati_sistema_impiantistico"));
        d.NewChild(QStringLiteral("sistema_impiantistico"), QString::number(numero));
        d.NewChild(QStringLiteral("descrizione"), DescrizioneSistema(numero, zona.GetAttrValue(QStringLiteral("id"))));
        d.NewChild(QStringLiteral("servizio"), QStringLiteral("1"));
        const XmlNode em = d.NewChild(QStringLiteral("emissione"));
        em.NewChild(QStringLiteral("tipologia"),
                    TipologiaTerminali(LeggiContenuto(sotto, QStringLiteral("Emissione"), QStringLiteral("Terminali"),
                                                      QStringLiteral("Descrizione"))));
        em.NewChild(QStringLiteral("rendimento"),
                    efficienza(LeggiContenuto(sotto, QStringLiteral("Emissione"), QStringLiteral("Rendimento_Emissione"))));
        em.NewChild(QStringLiteral("descrizione_acs"), QStringLiteral("emissione") + QString::number(numero));
        const XmlNode co = d.NewChild(QStringLiteral("controllo"));
        co.NewChild(QStringLiteral("tipo_regolazione"),
                    TipoRegolazione(LeggiContenuto(sotto, QStringLiteral("Regolazione"), QStringLiteral("Tipo_Regolazione"),
                                                   QStringLiteral("Descrizione"))));
        co.NewChild(QStringLiteral("caratteristiche"),
                    CaratteristicheRegolazione(LeggiContenuto(sotto, QStringLiteral("Regolazione"),
                                                              QStringLiteral("Caratteristiche"), QStringLiteral("Descrizione"))));
        co.NewChild(QStringLiteral("rendimento"),
                    efficienza(LeggiContenuto(sotto, QStringLiteral("Regolazione"), QStringLiteral("Rendimento_Regolazione"))));
        const XmlNode di = d.NewChild(QStringLiteral("distribuzione"));
        di.NewChild(QStringLiteral("tipologia"), tipologia);
        di.NewChild(QStringLiteral("isolamento"), isolamento);
        di.NewChild(QStringLiteral("tipo_impianto"), tipoImpianto);
        di.NewChild(QStringLiteral("rendimento"), TestoDoppio(rendimentoDistribuzione));
        di.NewChild(QStringLiteral("impianto_temp_variabile"), QStringLiteral("0"));
        di.NewChild(QStringLiteral("anno_installazione_acs"));
        di.NewChild(QStringLiteral("circuito_primario"));
        // The building has one heating storage. It goes to the first system, and the others get
        // the empty element, so it is not repeated for each zone.
        ScriviAccumulo(d, numero == 1 ? accumuloRiscaldamento : XmlNode(), false);
        d.NewChild(QStringLiteral("tratti_rete"));
    }
}

} // namespace mConversione
