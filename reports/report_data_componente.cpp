// The values of the printed component: identity, thermal results, dynamic
// characteristics, legal checks, hygrothermal outcome and window sashes.

#include "app/numeri.h"
#include "reports/report_data_interni.h"

namespace brx::report::report_data {

namespace {

// Turns a component's XML node into the text values a printed report looks up by code. One
// function supplies the fixed list of codes, and the other blanks each of them in the caller's
// Valori and then fills in what the node holds. Control runs from identity texts through
// calculated results and hygrothermal outcome to window data, and each part is guarded separately,
// so a missing branch leaves its codes empty. The small record here drives the table-like calls,
// pairing a code with the element path its figure is read from and the number pattern it prints
// with.
struct CodiceNumero
{
    const char* codice;
    // This is a view on a temporary array that lives only until the end of the call whose braces
    // create it. The records are therefore consumed inside that call; keeping one in a container
    // or a static would leave the path dangling.
    std::initializer_list<const char*> percorso;
    const char* formato;
};

} // namespace

// A code filled by ValoriComponente has to be listed here too, because this list is what
// guarantees an entry in the map when the component or one of its branches is absent.
QStringList CodiciComponente()
{
    // Built once, on the first call, by a lambda run in place; C++ makes that initialisation
    // thread safe. Later calls return a cheap copy, since QStringList shares its data implicitly.
    static const QStringList codici = [] {
        QStringList c;
        for (const char* s :
             {"CODICE_COMPONENTE", "DESCRIZIONE_COMPONENTE", "NOTE_COMPONENTE", "SPESSORE_COMPONENTE",
              "MASSA_SUPERFICIALE", "MASSA_FRONTALE", "MASSA_TOTALE", "RESISTENZA_MATERIALI",
              "CAPACITA_TERMICA_EST_COMPONENTE", "CAPACITA_TERMICA_INT_COMPONENTE", "RESISTENZA_COMPONENTE",
              "TRASMITTANZA_TERMICA_COMPONENTE", "TRASMITTANZA_TERMICA_PERIODICA",
              "TRASMITTANZA_TERMICA_PERIODICA_ATTENUAZIONE", "TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO",
              "PERIODO_13786", "Z11_MODULUS", "Z11_TIMESHIFT", "Z21_MODULUS", "Z21_TIMESHIFT", "Z12_MODULUS",
              "Z12_TIMESHIFT", "Z22_MODULUS", "Z22_TIMESHIFT", "ADMITTANCE_INT_MODULUS", "ADMITTANCE_INT_TIMESHIFT",
              "ADMITTANCE_EST_MODULUS", "ADMITTANCE_EST_TIMESHIFT", "HEATCAPACITY_INT", "HEATCAPACITY_EST", "UVALUE",
              "GIACITURA_COMPONENTE", "ORIGINE_DATI_COMPONENTE", "TRASMITTANZA_TERMICA_LIMITE",
              "VERIFICA_TRASMITTANZA_TERMICA", "VALORE_CONFRONTO_MASSA_SUPERFICIALE", "VERIFICA_MASSA_SUPERFICIALE",
              "VALORE_CONFRONTO_TRASMITTANZA_TERMICA_PERIODICA", "VERIFICA_TRASMITTANZA_TERMICA_PERIODICA",
              "RIFERIMENTO_NORMATIVO_TRASMITTANZA_TERMICA", "RIFERIMENTO_NORMATIVO_MASSA_SUPERFICIALE",
              "VALORE_PROGETTO_IRRADIANZA", "VERIFICA_RICHIESTA_DA_IRRADIANZA", "VERIFICA_LIMITI_COME",
              "MESE_CRITICO_CONDENSA_SUPERFICIALE", "FRSI", "FRSI_MAX", "DESCRIZIONE_CONDENSAZIONE_SUPERFICIALE",
              "VERIFICA_CONDENSAZIONE_SUPERFICIALE", "DESCRIZIONE_CONDENSAZIONE_INTER", "VERIFICA_CONDENSAZIONE_INTER",
              "ESITO", "ORIGINE_TEMPERATURA_INTERNA_COMPONENTE", "AMBIENTE_CONFINANTE_VERIFICA_IGROMETRICA",
              "TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA", "UMIDITA_ESTERNA_VERIFICA_IGROMETRICA",
              "RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", "TRASMITTANZA_TOTALE_COMPONENTE", "TIPO_SERRAMENTO",
              "POSIZIONE_SERRAMENTO", "AG", "AF", "AP", "LG", "KG", "KF", "KP", "KL", "KW"})
            c << QString::fromLatin1(s);
        return c;
    }();
    return codici;
}

// Writes into the caller's map and returns nothing. The order matters: blanks first, then stored
// values, then the window fallbacks that test what has been filled so far.
void ValoriComponente(const XmlNode& s, Valori& v)
{
    // Seeding comes before the null test, so a null component still yields the complete set of
    // codes, all empty, and values left from a component printed earlier with the same map are
    // wiped.
    for (const QString& c : CodiciComponente())
        v.mappa.insert(c, QString());
    if (!s)
        return;

    v.Imposta("CODICE_COMPONENTE", s.GetAttrValue(QStringLiteral("id")));
    v.Imposta("DESCRIZIONE_COMPONENTE", Testo(s, {"Descrizione"}));
    v.Imposta("NOTE_COMPONENTE", Testo(s, {"Descrizione1"}));
    v.Imposta("GIACITURA_COMPONENTE", Testo(s, {"Dati_Componente", "Giacitura", "Descrizione"}));
    v.Imposta("ORIGINE_DATI_COMPONENTE", Testo(s, {"Dati_Componente", "Origine_Dei_Dati", "Descrizione"}));
    // The editor stores the position as the element's text; older files as
    // its description.
    {
        // This is the Giacitura under Verifiche, a different element from the one directly under
        // Dati_Componente that feeds GIACITURA_COMPONENTE.
        const XmlNode g = Nodo(s, {"Dati_Componente", "Verifiche", "Giacitura"});
        const XmlNode d = Nodo(g, {"Descrizione"});
        // The presence of the child decides, not its text: an existing but empty Descrizione
        // prints empty and does not fall back to the parent's content.
        v.Imposta("VERIFICA_LIMITI_COME", d ? d.GetContent() : g.GetContent());
    }

    // May be null when no results are stored. The block below is skipped then, but the window
    // section at the end still uses this node.
    const XmlNode out = Nodo(s, {"Dati_Componente", "Output"});
    // A figure the component does not hold prints empty, never 0.
    const auto numero = [&](std::initializer_list<CodiceNumero> voci) {
        for (const CodiceNumero& x : voci)
            v.Imposta(x.codice, FissoTesto(Testo(out, x.percorso), x.formato));
    };
    // What the layers give: a component without layers (its U typed) has
    // none of it unless the user typed a figure; the 0 stored in its place
    // is no thickness, mass or capacity.
    const bool strati = bool(Nodo(s, {"Dati_Componente", "Layers", "Layer"}));
    const auto daStrati = [&](std::initializer_list<CodiceNumero> voci) {
        for (const CodiceNumero& x : voci) {
            const QString t = Testo(out, x.percorso);
            // The condition groups as (layers present or figure not 0). With no layers a stored 0
            // prints empty while a typed 0.25 is printed; with layers even a 0 is printed, as it
            // is then a calculated result.
            v.Imposta(x.codice, strati || Numero(t) != 0 ? FissoTesto(t, x.formato) : QString());
        }
    };
    if (out) {
        daStrati({{"SPESSORE_COMPONENTE", {"Spessore"}, "0.000"},
                  {"MASSA_SUPERFICIALE", {"Massa_Superficiale"}, "0.000"},
                  {"MASSA_FRONTALE", {"Massa_Frontale"}, "0.000"},
                  {"MASSA_TOTALE", {"Massa_Totale"}, "0.000"},
                  {"RESISTENZA_MATERIALI", {"Resistenza_Materiali"}, "0.000"},
                  {"CAPACITA_TERMICA_EST_COMPONENTE", {"Capacita_Termica_Specifica", "External"}, "0.00"},
                  {"CAPACITA_TERMICA_INT_COMPONENTE", {"Capacita_Termica_Specifica", "Internal"}, "0.00"}});
        // These figures go through the plain reader because they do not depend on layers: a
        // component with only a typed U still has a transmittance to show, and a stored 0 is kept
        // as a figure.
        numero({{"RESISTENZA_COMPONENTE", {"Resistenza"}, "0.000"},
                {"TRASMITTANZA_TERMICA_COMPONENTE", {"Trasmittanza_Termica"}, "0.000"},
                {"TRASMITTANZA_TERMICA_PERIODICA", {"Periodic_Thermal_Transmittance", "Value"}, "0.000"},
                {"TRASMITTANZA_TERMICA_PERIODICA_ATTENUAZIONE", {"Periodic_Thermal_Transmittance", "DecrementFactor"}, "0.000"},
                {"PERIODO_13786", {"Risultati_13786", "Period"}, "0"},
                {"HEATCAPACITY_INT", {"Risultati_13786", "HeatCapacity", "Internal"}, "0.0000"},
                {"HEATCAPACITY_EST", {"Risultati_13786", "HeatCapacity", "External"}, "0.0000"},
                {"UVALUE", {"Risultati_13786", "U-Value"}, "0.000"},
                {"TRASMITTANZA_TERMICA_LIMITE", {"Verifica_Trasmittanza", "Limite_Di_Legge"}, "0.00"},
                {"VALORE_PROGETTO_IRRADIANZA", {"Verifica_Irradianza", "Irradianza"}, "0.00"}});
        // The time shift prints as the lag, 0 to 24 h, also where a file
        // holds it with the calculation's sign (a lag is negative there).
        if (const QString t = Testo(out, {"Periodic_Thermal_Transmittance", "TimeShift"}); !t.trimmed().isEmpty())
            v.Imposta("TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO", Fisso(mGlobal::SfasamentoNelGiorno(Numero(t)), "0.000"));
        else
            v.Imposta("TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO", QString());
        // A summer check that is not required is compared with nothing: the
        // 0 stored in its limit is no limit.
        const auto confronto = [&](const char* codice, const char* verifica, const char* formato) {
            // Only this exact text, case included, suppresses the limit. A missing or different
            // verdict counts as required, and the stored limit is then printed.
            const bool richiesta = Testo(out, {verifica, "Verifica"}) != QLatin1String("Non richiesta");
            v.Imposta(codice, richiesta ? FissoTesto(Testo(out, {verifica, "Limite_Di_Legge"}), formato) : QString());
        };
        confronto("VALORE_CONFRONTO_MASSA_SUPERFICIALE", "Verifica_Massa", "0.00");
        confronto("VALORE_CONFRONTO_TRASMITTANZA_TERMICA_PERIODICA", "Verifica_Trasmittanza_Periodica", "0.000");
        // Modulus and time shift are the first and second attribute of each
        // element, in the order the component engine writes them.
        const auto coppia = [&](std::initializer_list<const char*> percorso, const char* modulo, const char* sfasamento) {
            // If the element is missing, nothing is written and both codes keep the empty text
            // they were seeded with.
            if (const XmlNode n = Nodo(out, percorso)) {
                v.Imposta(modulo, Fisso(Numero(n.GetAttributeValue(0)), "0.000"));
                // Unlike the shift of the periodic transmittance above, this one is not brought
                // into the 0 to 24 h range.
                v.Imposta(sfasamento, Fisso(Numero(n.GetAttributeValue(1)), "0.00"));
            }
        };
        coppia({"Risultati_13786", "Transfer_Matrix", "Z11"}, "Z11_MODULUS", "Z11_TIMESHIFT");
        coppia({"Risultati_13786", "Transfer_Matrix", "Z21"}, "Z21_MODULUS", "Z21_TIMESHIFT");
        coppia({"Risultati_13786", "Transfer_Matrix", "Z12"}, "Z12_MODULUS", "Z12_TIMESHIFT");
        coppia({"Risultati_13786", "Transfer_Matrix", "Z22"}, "Z22_MODULUS", "Z22_TIMESHIFT");
        coppia({"Risultati_13786", "Admittance", "Internal"}, "ADMITTANCE_INT_MODULUS", "ADMITTANCE_INT_TIMESHIFT");
        coppia({"Risultati_13786", "Admittance", "External"}, "ADMITTANCE_EST_MODULUS", "ADMITTANCE_EST_TIMESHIFT");
        v.Imposta("VERIFICA_TRASMITTANZA_TERMICA", Testo(out, {"Verifica_Trasmittanza", "Verifica"}));
        // The verdict is copied as stored, so a check that is not required prints "Non richiesta"
        // beside the limit left empty above.
        v.Imposta("VERIFICA_MASSA_SUPERFICIALE", Testo(out, {"Verifica_Massa", "Verifica"}));
        v.Imposta("VERIFICA_TRASMITTANZA_TERMICA_PERIODICA", Testo(out, {"Verifica_Trasmittanza_Periodica", "Verifica"}));
        v.Imposta("VERIFICA_RICHIESTA_DA_IRRADIANZA", Testo(out, {"Verifica_Irradianza", "Verifica_Richiesta"}));
        // Legislative references: the transmittance rule stored in the
        // project travels with the project's own prints, not with the
        // component; both stay empty.
        v.Imposta("RIFERIMENTO_NORMATIVO_TRASMITTANZA_TERMICA", QString());
        v.Imposta("RIFERIMENTO_NORMATIVO_MASSA_SUPERFICIALE", QString());
    }

    // Depends on the component alone, not on the Output node, so hygrothermal results print even
    // when the thermal ones are absent.
    if (const XmlNode ig = Nodo(s, {"Dati_Componente", "Verifica_Igrometrica"})) {
        const XmlNode sup = Nodo(ig, {"Condensa_Superficiale", "Esito"});
        v.Imposta("MESE_CRITICO_CONDENSA_SUPERFICIALE", Testo(sup, {"Mese_Critico"}).toUpper());
        v.Imposta("FRSI", Fisso(Numero(Testo(sup, {"fRsi"})), "0.000"));
        v.Imposta("FRSI_MAX", Fisso(Numero(Testo(sup, {"fRsi_Max"})), "0.000"));
        v.Imposta("DESCRIZIONE_CONDENSAZIONE_SUPERFICIALE", Testo(sup, {"Descrizione"}));
        v.Imposta("VERIFICA_CONDENSAZIONE_SUPERFICIALE", Testo(sup, {"Verifica"}));
        const XmlNode inter = Nodo(ig, {"Condensa_Interstiziale", "Esito"});
        // The stored text carries HTML line breaks; each becomes a CR LF pair so the report shows
        // separate lines. Only this exact lower-case spelling is replaced.
        v.Imposta("DESCRIZIONE_CONDENSAZIONE_INTER",
                  Testo(inter, {"Descrizione"}).replace(QStringLiteral("<br>"), QStringLiteral("\r\n")));
        QStringList righe;
        // The path finds the first Lista and the siblings supply the rest, in stored order and
        // with no name check here. Two interfaces A and B give "- A", CR LF, "- B"; none gives an
        // empty text.
        for (XmlNode n = Nodo(inter, {"Elenco_Interfacce", "Lista"}); n; n = n.NextSibling())
            righe << QStringLiteral("- ") + n.GetContent();
        v.Imposta("ESITO", righe.join(QStringLiteral("\r\n")));
        v.Imposta("VERIFICA_CONDENSAZIONE_INTER", Testo(inter, {"Verifica"}));
        v.Imposta("ORIGINE_TEMPERATURA_INTERNA_COMPONENTE",
                  Testo(ig, {"Condizioni_Al_Contorno", "Interno", "Temperatura", "Origine_Dei_Dati", "Descrizione"}));
        v.Imposta("AMBIENTE_CONFINANTE_VERIFICA_IGROMETRICA",
                  Testo(ig, {"Condizioni_Al_Contorno", "Esterno", "Ambiente_confinante", "Descrizione"}));
        // Facing another room the outdoor data were typed; otherwise they
        // are the standard's monthly means.
        const QString lato = Testo(ig, {"Condizioni_Al_Contorno", "Esterno", "Ambiente_confinante", "Codice"}).trimmed();
        // Only code 2 means typed data; any other code, a missing one included, gets the
        // standard's label. The label states the origin, not a value, and serves temperature and
        // humidity alike.
        const QString origine = lato == QLatin1String("2") ? QStringLiteral("Inserimento manuale")
                                                           : QStringLiteral("UNI 10349 - Media mensile");
        v.Imposta("TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA", origine);
        v.Imposta("UMIDITA_ESTERNA_VERIFICA_IGROMETRICA", origine);
    }

    // Window: the sash element by window type; read even without results.
    const int tipo = static_cast<int>(mGlobalFunctions::LeggiNumeroLocale(Testo(s, {"Dati_Componente", "Tipo_Serramento", "Codice"})));
    // Besides naming the element to read, this pointer is the window flag for the rest of the
    // function: null, for any type other than 1, 2 or 3, blanks the window figures below.
    const char* anta = tipo == 1 ? "Serramento" : (tipo == 2 || tipo == 3) ? "Serramento_Interno" : nullptr;
    // Type 3 reads its data from Serramento_Interno like type 2, yet is printed as a single frame
    // like type 1.
    v.Imposta("POSIZIONE_SERRAMENTO", tipo == 2 ? QStringLiteral("Interno")
                                      : (tipo == 1 || tipo == 3) ? QStringLiteral("Singolo")
                                                                 : QString());
    v.Imposta("TIPO_SERRAMENTO", Testo(s, {"Dati_Componente", "Tipo_Serramento", "Descrizione"}));
    // The figures the window stores, as stored: one it does not hold (an
    // opaque component, a cell left empty) prints empty, never 0.
    QString aggiuntiva = Testo(out, {"Resistenza_Termica_Aggiuntiva"});
    // The calculated resistance wins; the typed one is used only when the result is blank and
    // shutters are marked present. A stored 0 is not blank, so it does not trigger the fallback.
    if (aggiuntiva.trimmed().isEmpty()
        && Testo(s, {"Dati_Componente", "Resistenza_Termica_Aggiuntiva", "Tapparelle_Presenti"}) == QLatin1String("True"))
        aggiuntiva = Testo(s, {"Dati_Componente", "Resistenza_Termica_Aggiuntiva", "Resistenza_Termica_Addizionale"});
    v.Imposta("RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", anta ? FissoTesto(aggiuntiva, "0.000") : QString());
    v.Imposta("TRASMITTANZA_TOTALE_COMPONENTE", anta ? FissoTesto(Testo(out, {"Trasmittanza_Totale"}), "0.000") : QString());
    const XmlNode sash = anta ? Nodo(out, {anta}) : XmlNode();
    // Each literal serves twice: as written it is the element name, in upper case the report code,
    // so "Ag" fills AG. The loop must run before the KW fallback below, which tests whether Kw was
    // left empty; for type 2 an empty KW stays empty, as the window's transmittance is not taken
    // as that of one sash.
    for (const char* t : {"Ag", "Af", "Ap", "Lg", "Kg", "Kf", "Kp", "Kl", "Kw"})
        v.mappa.insert(QString::fromLatin1(t).toUpper(), FissoTesto(Testo(sash, {t}), "0.000"));
    // A single frame's Uw is the window's own transmittance.
    if (anta && tipo != 2 && v.mappa.value(QStringLiteral("KW")).isEmpty())
        v.mappa.insert(QStringLiteral("KW"), FissoTesto(Testo(out, {"Trasmittanza_Termica"}), "0.000"));
}

} // namespace brx::report::report_data
