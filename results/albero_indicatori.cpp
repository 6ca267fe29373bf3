/*
 * Turns the EP branch of a results document into sections of rows ready to show, each with a
 * caption, a unit and a value already formatted as text. CaricaIndicatori settles the unit basis
 * once, then builds the sections in a fixed order, skipping those whose element is absent. For
 * each section a small builder, bound to it and to one XML element, reads tags and appends rows.
 * The section is moved into the result after its last row, since the builder writes through a
 * reference to it. Where a figure would mislead, most replacement texts come from mNotaRendimenti,
 * which decides their wording.
 */
#include "results/albero_indicatori.h"

#include "document/nota_rendimenti.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"
#include "results/markup_testo.h"

namespace mIndicatori {

namespace {

// Decoded as UTF-8 because captions and units hold characters outside ASCII, such as the middle
// dot and the accented letter of "Qualità".
QString T(const char* s)
{
    return QString::fromUtf8(s);
}

// Units offered per m² (code 1) and per m³ (code 2).
struct Scelta
{
    const char* m2;
    const char* m3;
};

constexpr Scelta UnitaEnergia{"kWh/(m<sup>2</sup>·anno)", "kWh/(m<sup>3</sup>·anno)"};
constexpr Scelta UnitaEPi{"kWh/(m<sup>2</sup>·anno)", "kWh/m<sup>3</sup>anno"};
constexpr Scelta UnitaCO2{"kgCO<sub>2</sub>/(m<sup>2</sup>·anno)", "kgCO<sub>2</sub>/(m<sup>3</sup>·anno)"};

// Appends rows to one section while reading one XML element. The section is held by reference, so
// it must be declared before the builder and not moved away while rows are still being added.
// Numero, Limite, Testo and Aggiungi each add one row, so the order of the calls is the order on
// display.
class Costruttore
{
public:
    Costruttore(SezioneIndicatori& s, const XmlNode& elemento, int codiceBase)
        : s_(s), e_(elemento), base_(codiceBase)
    {
    }

    void Numero(const char* didascalia, const QString& unita, const char* tag, const char* formato)
    {
        Numero(didascalia, unita, e_, tag, formato);
    }

    // For a figure that lives on another element than the builder's own: Volume_Lordo belongs to
    // the building but is shown in the general and hot water sections.
    void Numero(const char* didascalia, const QString& unita, const XmlNode& elemento, const char* tag,
                const char* formato)
    {
        // Nothing here tells an absent tag from a stored figure. Where that difference matters,
        // callers test with Ha first or go through Limite.
        const double v = mGlobalFunctions::LeggiNumero(elemento.GetChildContent(T(tag)));
        Aggiungi(didascalia, unita, mGlobal::FormattaNumeroLocale(v, QLatin1StringView(formato)));
    }

    // A limit the installed tables do not give is stored empty: what the
    // decision prints in its place (`mancante`, "non disponibile" with why),
    // as the documents print it, never a limit of 0.
    void Limite(const char* didascalia, const QString& unita, const char* tag, const char* formato,
                const QString& mancante = TestoNonDisponibile())
    {
        // The test is on the text, not on the number: blank or only spaces takes the fallback,
        // while a written 0 still goes on to Numero.
        if (e_.GetChildContent(T(tag)).trimmed().isEmpty())
            Aggiungi(didascalia, unita, mancante);
        else
            Numero(didascalia, unita, tag, formato);
    }

    void Testo(const char* didascalia, const char* tag)
    {
        Aggiungi(didascalia, QString(), e_.GetChildContent(T(tag)));
    }

    QString Unita(const char* u) const { return T(u); }

    // Picks the unit by basis for indices that are given per area or per volume. A basis other
    // than 1 or 2 gives an empty unit: the row still appears, with its value alone.
    QString Unita(const Scelta& s) const
    {
        if (base_ == 1)
            return T(s.m2);
        if (base_ == 2)
            return T(s.m3);
        return QString();
    }

    bool Ha(const char* tag) const { return e_.HasChildWithTag(T(tag)); }

    void Aggiungi(const char* didascalia, const QString& unita, const QString& valore)
    {
        Aggiungi(T(didascalia), unita, valore);
    }

    // Every row of the tree is stored here, so both markup flags are set in one place. This
    // overload takes captions composed at run time, such as the hot water note with a zone's name
    // in it.
    void Aggiungi(const QString& didascalia, const QString& unita, const QString& valore)
    {
        RigaIndicatore r;
        r.didascalia = didascalia;
        r.didascaliaMarkup = mMarkup::ContieneMarkup(r.didascalia);
        r.unita = unita;
        // Unlike the caption, the unit is not searched for tags: any unit but an empty one or
        // "kWh" is flagged, so "1/m" counts as markup too. A new plain unit would be flagged in
        // the same way.
        r.unitaMarkup = !unita.isEmpty() && unita != QLatin1String("kWh");
        r.valore = valore;
        s_.righe.push_back(std::move(r));
    }

private:
    SezioneIndicatori& s_;
    XmlNode e_;
    int base_;
};

// Reads from the results root, not from the building, with the season's tag as the middle step of
// the path. The separator is added whatever the two reads give, so two empty dates show as a lone
// " - ".
QString DurataStagione(const XmlNode& radice, const char* stagione)
{
    return mCalcolo::LeggiContenuto(radice, QStringLiteral("Durata_Stagione"), T(stagione), QStringLiteral("Data_Inizio"))
        + QStringLiteral(" - ")
        + mCalcolo::LeggiContenuto(radice, QStringLiteral("Durata_Stagione"), T(stagione), QStringLiteral("Data_Fine"));
}

} // namespace

QString TestoNonDisponibile()
{
    return QStringLiteral("non disponibile");
}

QStringList ZoneSenzaFabbisognoAcs(const XmlNode& radice)
{
    QStringList zone;
    // A null root or a missing list of zones ends in an empty result, which the caller takes to
    // mean that no zone lacks its need.
    const XmlNode elenco = radice ? mCalcolo::TrovaNodo(radice, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Zone"))
                                  : XmlNode();
    // The mere presence of the warning child selects a zone; its text is not read. Zones come out
    // in document order, and a repeated id is kept.
    for (XmlNode z = elenco ? elenco.FirstChild() : XmlNode(); z; z = z.NextSibling())
        if (z.HasChildWithTag(QStringLiteral("Avviso")))
            zone << z.GetAttrValue(QStringLiteral("id"));
    return zone;
}

QString NotaSenzaFabbisognoAcs(const QString& zona)
{
    return QStringLiteral("Nota: zona \"%1\" senza fabbisogno di acqua calda sanitaria (obbligatorio per le "
                          "abitazioni, UNI/TS 11300-2): indice e classe non rappresentativi")
        .arg(zona);
}

ColoreSezione Colore(int codice)
{
    switch (codice) {
    case 1: return {17, 177, 25};
    case 2: return {22, 93, 190};
    case 3: return {235, 128, 1};
    case 4: return {235, 0, 0};
    default: return {191, 1, 81};
    }
}

int CodiceBaseUnita(const XmlNode& ep)
{
    // The two sections are tested independently and Limiti is read last, so it wins:
    // Classificazione with 1 and Limiti with 2 gives 2. The section's presence alone is enough to
    // replace the earlier code, and codes beyond 1 and 2 are returned as they are.
    int codice = 1;
    if (ep.HasChildWithTag(QStringLiteral("Classificazione")))
        codice = mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumero(
            mCalcolo::LeggiContenuto(ep, QStringLiteral("Classificazione"), QStringLiteral("Codice"))));
    if (ep.HasChildWithTag(QStringLiteral("Limiti")))
        codice = mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumero(
            mCalcolo::LeggiContenuto(ep, QStringLiteral("Limiti"), QStringLiteral("Codice"))));
    return codice;
}

std::vector<SezioneIndicatori> CaricaIndicatori(const XmlNode& documento)
{
    std::vector<SezioneIndicatori> sezioni;
    // The root may be null here and is still asked for its EP child: the early return below relies
    // on a null node answering with another null node.
    const XmlNode radice = documento.isNull() ? XmlNode() : documento.GetRoot();
    const XmlNode ep = radice.GetChildWithTag(QStringLiteral("EP"));
    if (ep.isNull())
        return sezioni;
    const int base = CodiceBaseUnita(ep);
    const XmlNode edificio = ep.GetChildWithTag(QStringLiteral("Edificio"));

    // 1. General data.
    {
        SezioneIndicatori s{1, QStringLiteral("Dati generali"), {}};
        Costruttore c(s, ep, base);
        // Adds a row only when the parent section exists, so an absent section leaves no row at
        // all rather than one with an empty value.
        auto testoDi = [&](const char* didascalia, const char* sezione, const char* tag) {
            if (ep.HasChildWithTag(T(sezione)))
                c.Aggiungi(didascalia, QString(), mCalcolo::LeggiContenuto(ep, T(sezione), T(tag)));
        };
        testoDi("Ambito di intervento", "Ambito_Intervento", "Descrizione");
        testoDi("Procedura", "Calcolo_Prestazione_Energetica", "Descrizione");
        testoDi("Classificazione edificio", "Classificazione", "Descrizione");
        if (c.Ha("Zona_Climatica"))
            c.Testo("Zona climatica", "Zona_Climatica");
        // A project without a site is calculated with 0 degree days, which
        // no site has: shown empty, never as a figure.
        if (c.Ha("Gradi_Giorno"))
            c.Aggiungi("Gradi giorno", QString(),
                       mGlobalFunctions::LeggiNumero(ep.GetChildContent(QStringLiteral("Gradi_Giorno"))) > 0.0
                           ? ep.GetChildContent(QStringLiteral("Gradi_Giorno"))
                           : QString());
        testoDi("Verifica per tipo di edificio", "Limiti", "Descrizione");
        testoDi("Verifica limiti", "Scaglione_Limiti", "Descrizione");
        // The builder is bound to the EP element here, so the building has to be passed
        // explicitly.
        if (edificio)
            c.Numero("Volume lordo", c.Unita("m<sup>3</sup>"), edificio, "Volume_Lordo", "0.00");
        sezioni.push_back(std::move(s));
    }
    // The other four sections are all read from the building: without it the result holds the
    // general data alone.
    if (edificio.isNull())
        return sezioni;
    // A limit missing from the results prints the decision, with why.
    const auto limiteMancante = [&radice](mNotaRendimenti::Limite limite) {
        // Worked out as an argument before Limite looks at the tag, so this runs even when the
        // limit is there and its text goes unused.
        return mNotaRendimenti::LimiteNonDisponibile(radice, limite, QStringLiteral("Edificio"));
    };

    // 2. Cooling.
    if (const XmlNode e = edificio.GetChildWithTag(QStringLiteral("Raffrescamento"))) {
        // The code is written into the section because positions shift when an element is absent:
        // without cooling the codes are 1, 3, 4, 5 and hot water sits at index 1. Callers must go
        // by codice, not by position.
        SezioneIndicatori s{2, QStringLiteral("Raffrescamento"), {}};
        Costruttore c(s, e, base);
        c.Aggiungi("Durata stagione (UNI/TS 11300-1:2008 10.2)", QString(), DurataStagione(radice, "Raffrescamento"));
        c.Numero("Fabbisogno di energia termica per il raffrescamento dell'edificio", c.Unita("kWh"), "Qc", "0.000");
        c.Numero("Superficie calpestabile del volume climatizzato", c.Unita("m<sup>2</sup>"), "Su", "0.00");
        // This unit is fixed per m² whatever the basis; the limit row further down follows the
        // basis.
        c.Numero("EPe,invol", c.Unita("kWh/(m<sup>2</sup>·anno)"), "Epeinvol", "0.000");
        c.Testo("Prestazioni", "Prestazioni");
        c.Testo("Qualità prestazionale / Classe di prestazione", "Qualita_Prestazionale");
        c.Limite("EPe,invol limite", c.Unita(UnitaEnergia), "EPelim", "0.000", limiteMancante(mNotaRendimenti::Limite::EPe));
        c.Testo("Verifica EPe", "Verifica_EPe");
        sezioni.push_back(std::move(s));
    }

    // 3. Domestic hot water.
    if (const XmlNode e = edificio.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"))) {
        SezioneIndicatori s{3, QStringLiteral("Acqua calda sanitaria"), {}};
        Costruttore c(s, e, base);
        c.Numero("Fabbisogno di energia termica per acqua calda sanitaria", c.Unita("kWh"), "QpW", "0.000");
        c.Numero("Fabbisogno di energia primaria per la produzione di acqua calda sanitaria", c.Unita("kWh"), "QPacs", "0.000");
        // Shows the size that matches the unit of the index below: floor area for basis 1, gross
        // volume for basis 2. Any other basis shows neither, just as the index then has no unit.
        if (base == 1)
            c.Numero("Superficie calpestabile", c.Unita("m<sup>2</sup>"), "Su", "0.00");
        else if (base == 2)
            c.Numero("Volume lordo", c.Unita("m<sup>3</sup>"), edificio, "Volume_Lordo", "0.00");
        c.Numero("EPacs", c.Unita(UnitaEnergia), "EPacs", "0.000");
        // A dwelling that makes hot water but has no need typed in: the
        // index and the class stand on a need that is missing, so there is
        // no class to show.
        const QStringList senzaFabbisogno = ZoneSenzaFabbisognoAcs(radice);
        // One flagged zone is enough to withhold the class of the whole building. The index above
        // keeps its figure, and the notes below say why it is not representative.
        if (c.Ha("Classe_Energetica")) {
            if (senzaFabbisogno.isEmpty())
                c.Testo("Classe energetica", "Classe_Energetica");
            else
                c.Aggiungi("Classe energetica", QString(), TestoNonDisponibile());
        }
        for (const QString& zona : senzaFabbisogno) {
            c.Aggiungi(NotaSenzaFabbisognoAcs(zona), QString(), QString());
            // The flag goes on the last row because Aggiungi returns nothing: this line must
            // directly follow the call that added the note.
            s.righe.back().nota = true;
        }
        sezioni.push_back(std::move(s));
    }

    // 4. Heating.
    if (const XmlNode e = edificio.GetChildWithTag(QStringLiteral("Riscaldamento"))) {
        SezioneIndicatori s{4, QStringLiteral("Riscaldamento"), {}};
        Costruttore c(s, e, base);
        c.Aggiungi("Durata stagione (D.P.R. 412/1993)", QString(), DurataStagione(radice, "Riscaldamento"));
        c.Numero("Superficie disperdente", c.Unita("m<sup>2</sup>"), "Superficie_Disperdente", "0.00");
        c.Numero("Superficie utile", c.Unita("m<sup>2</sup>"), "Superficie_Utile", "0.00");
        c.Numero("Rapporto S/V", c.Unita("1/m"), "Rapporto_SV", "0.000");
        c.Numero("Rapporto Superficie trasparente / Superficie utile", QString(), "Rapporto_Strasparente_Su", "0.000");
        c.Numero("Fabbisogno di energia termica per il riscaldamento", c.Unita("kWh"), "Qhi", "0.000");
        c.Numero("EPi,invol", c.Unita("kWh/(m<sup>2</sup>·anno)"), "Epiinvol", "0.000");
        c.Numero("Fabbisogno di energia primaria per il riscaldamento", c.Unita("kWh"), "QPi", "0.000");
        c.Numero("EPi", c.Unita(UnitaEPi), "EPi", "0.000");
        c.Limite("EPi limite", c.Unita(UnitaEnergia), "EPilim", "0.000", limiteMancante(mNotaRendimenti::Limite::EPi));
        c.Testo("Verifica EPi", "Verifica_EPi");
        if (c.Ha("Classe_Energetica"))
            c.Testo("Classe energetica", "Classe_Energetica");
        if (c.Ha("FEN"))
            c.Numero("Indice di prestazione energetica normalizzato (FEN)", c.Unita("kJ/(m<sup>3</sup>·GG)"), "FEN", "0.000");
        c.Numero("Rendimento di emissione, <symbol>h</symbol><sub>e</sub>", QString(), "Etae", "0.0000");
        c.Numero("Rendimento di regolazione, <symbol>h</symbol><sub>rg</sub>", QString(), "Etac", "0.0000");
        c.Numero("Rendimento di distribuzione, <symbol>h</symbol><sub>d</sub>", QString(), "Etad", "0.0000");
        // Over a fuel that counts 0 the primary energy is the auxiliaries'
        // alone: the generation and global figures are no efficiencies and
        // are shown with why, never as figures.
        const QString nonCalcolato =
            mNotaRendimenti::RendimentoNonCalcolato(radice, mNotaRendimenti::Servizio::Riscaldamento);
        // The generation ratio and the seasonal efficiency share this test, so one reason replaces
        // both. Emission, regulation and distribution above stay figures, as they do not go
        // through it.
        const auto rendimento = [&](const char* didascalia, const char* tag) {
            if (nonCalcolato.isEmpty())
                c.Numero(didascalia, QString(), tag, "0.0000");
            else
                c.Aggiungi(didascalia, QString(), nonCalcolato);
        };
        // The generation figure is the global efficiency over the other
        // three. The global one counts the whole heating need, the others
        // the need left once the hot water's recovered losses are taken off:
        // with such losses it is no generator's efficiency (above 1 with a
        // plain boiler), and is named for what it is.
        if (mNotaRendimenti::PerditeAcsRecuperate(radice)) {
            // Both branches read the same tag and differ only in the caption and the note. The
            // note speaks of the ratio "qui sopra", so it has to stay right after this row.
            rendimento("Rapporto <symbol>h</symbol><sub>gms</sub> / (<symbol>h</symbol><sub>e</sub> · "
                       "<symbol>h</symbol><sub>rg</sub> · <symbol>h</symbol><sub>d</sub>), con le perdite recuperate "
                       "dell'acqua calda sanitaria",
                       "Etag");
            c.Aggiungi("Nota: le perdite dell'acqua calda sanitaria recuperate per il riscaldamento riducono il calore "
                       "chiesto al generatore; il rapporto qui sopra le conta come resa e non è il rendimento di "
                       "generazione del generatore",
                       QString(), QString());
            s.righe.back().nota = true;
        } else {
            rendimento("Rendimento di generazione, <symbol>h</symbol><sub>gn</sub>", "Etag");
        }
        rendimento("Rendimento medio stagionale, <symbol>h</symbol><sub>gms</sub>", "Etagms");
        // Above 1 it is a ratio of energies, not a generator's efficiency: said beside it.
        if (const QString nota = mNotaRendimenti::NotaRendimentoStagionale(radice); !nota.isEmpty()) {
            c.Aggiungi(nota, QString(), QString());
            s.righe.back().nota = true;
        }
        // Two separate cases: without the tag there is no row at all, while a tag left blank gives
        // a row with the reason in place of the limit.
        if (c.Ha("Etagms_limite"))
            c.Limite("Rendimento medio stagionale limite nazionale, <symbol>h</symbol><sub>gms limite</sub>", QString(),
                     "Etagms_limite", "0.0000", limiteMancante(mNotaRendimenti::Limite::RendimentoGlobale));
        // Written under the Piemonte procedure only: the minimum that
        // procedure applies, and the building's efficiency checked against
        // it. Without a generator power the calculation leaves it at 0; an
        // efficiency not calculated passes no check.
        if (c.Ha("Etagms_limite_Piemonte")) {
            const double limite = mGlobalFunctions::LeggiNumero(e.GetChildContent(QStringLiteral("Etagms_limite_Piemonte")));
            const double etagms = mGlobalFunctions::LeggiNumero(e.GetChildContent(QStringLiteral("Etagms")));
            // A limit of 0 means that none was worked out. Compared as it stands, it would let any
            // efficiency pass.
            const bool noto = limite > 0.0;
            c.Aggiungi("Rendimento medio stagionale limite regionale (Piemonte), <symbol>h</symbol><sub>gms limite</sub>",
                       QString(), noto ? mGlobal::FormattaNumeroLocale(limite, QLatin1StringView("0.0000"))
                            : limiteMancante(mNotaRendimenti::Limite::RendimentoGlobalePiemonte));
            // The order of the cases matters: an efficiency that was not calculated is reported
            // first, then a missing limit, so the comparison runs only with both known. Equality
            // passes. The unrounded numbers are compared: 0.74996 against 0.75 is "Negativa"
            // although both would print as 0.7500 with four decimals.
            c.Aggiungi("Verifica <symbol>h</symbol><sub>gms</sub> (limite regionale Piemonte)", QString(),
                       !nonCalcolato.isEmpty() ? nonCalcolato
                       : !noto                 ? limiteMancante(mNotaRendimenti::Limite::RendimentoGlobalePiemonte)
                       : etagms >= limite      ? QStringLiteral("Positiva")
                                               : QStringLiteral("Negativa"));
        }
        sezioni.push_back(std::move(s));
    }

    // 5. Global.
    if (const XmlNode e = edificio.GetChildWithTag(QStringLiteral("Globale"))) {
        SezioneIndicatori s{5, QStringLiteral("Globale"), {}};
        Costruttore c(s, e, base);
        c.Numero("EPgl", c.Unita(UnitaEnergia), "EPgl", "0.000");
        // No reason is passed here, so a blank reference value shows the plain default text of
        // Limite.
        if (c.Ha("Riferimento_EPgl"))
            c.Limite("EPgl valore di riferimento (fra classi C e D)", c.Unita(UnitaEnergia), "Riferimento_EPgl", "0.000");
        c.Testo("Classe energetica", "Classe_Energetica");
        c.Numero("Emissioni di CO<sub>2</sub>", c.Unita(UnitaCO2), "CO2eq", "0.000");
        // A fuel without its heating value has no known quantity: the
        // decision is shown with why, never the 0 the results hold.
        using mNotaRendimenti::Cifra;
        // The tag and the Cifra value must name the same fuel figure, one giving the number and
        // the other the decision about it. The unit stays on the row even when a reason takes the
        // number's place.
        const auto combustibile = [&](const char* didascalia, const char* tag, Cifra cifra) {
            if (const QString nonCalcolato = mNotaRendimenti::CifraNonCalcolata(radice, cifra); !nonCalcolato.isEmpty())
                c.Aggiungi(didascalia, c.Unita("kg o Nm<sup>3</sup>"), nonCalcolato);
            else
                c.Numero(didascalia, c.Unita("kg o Nm<sup>3</sup>"), tag, "0.000");
        };
        combustibile("Fabbisogno di combustibile per riscaldamento", "Consumo_Combustibile_Riscaldamento",
                     Cifra::CombustibileRiscaldamento);
        c.Numero("Fabbisogno di energia elettrica da rete per riscaldamento", c.Unita("kWh<sub>e</sub>"),
                 "Consumo_Energia_Elettrica_Riscaldamento", "0.000");
        combustibile("Fabbisogno di combustibile per acs", "Consumo_Combustibile_ACS", Cifra::CombustibileAcs);
        c.Numero("Fabbisogno di energia elettrica da rete per acs", c.Unita("kWh<sub>e</sub>"),
                 "Consumo_Energia_Elettrica_ACS", "0.000");
        sezioni.push_back(std::move(s));
    }
    return sezioni;
}

} // namespace mIndicatori
