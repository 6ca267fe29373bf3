// The structure alignment on a project fixture: components recalculated from
// their layers, panes and references, their results copied into every zone.

#include "test_allineamento_aiuti.h"

#include "components/physics/vetri_en673.h"

#include "app/liste_zona.h"
#include "app/testi_numerici.h"
#include "document/testi_memorizzati.h"

#include <functional>

using namespace aiuti_allineamento;
using namespace mAllineamentoStrutture;

namespace {

// The text a zone page stores for a value the calculation rounds to the
// pattern's decimals: the rounded value in its general form.
QString DiZona(float v, const char* formato)
{
    return mGlobal::TestoNumero(
        static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(v, formato)))));
}

QString Tre(double v)
{
    return mGlobal::FormattaNumero(v, QStringLiteral("0.000"));
}

// U of a layered wall: 1 / (Rsi + sum of d / lambda + Rse), to 3 decimals.
QString UParete(std::initializer_list<std::pair<double, double>> strati, double rsi, double rse)
{
    double r = rsi + rse;
    for (const auto& [d, lambda] : strati)
        r += d / lambda;
    return Tre(1.0 / r);
}

} // namespace

TEST_F(Allineamento, OgniElementoDellaZonaPrendeLaNuovaU)
{
    // The zones hold the U of an older version of the wall (0.4, 0.5, 1.2).
    EseguiBene();
    const QString u = UParete({{0.015, 0.7}, {0.25, 0.36}, {0.06, 0.04}, {0.015, 0.7}}, 0.13, 0.04);
    ASSERT_EQ(u, QStringLiteral("0.415"));
    EXPECT_EQ(Testo(Dati("PPAR"), "Output/Trasmittanza_Termica"), u);
    // Both walls of the flat (one found by a lower-case code) and the cellar's.
    for (const XmlNode& e : {Elemento("Appartamento", "Opachi", 0), Elemento("Appartamento", "Opachi", 3),
                             Elemento("Cantina", "Opachi", 0)})
        EXPECT_EQ(Testo(e, "Trasmittanza_Termica/Valore"), u) << s(e.GetChildContent("Descrizione"));
    const XmlNode sud = Elemento("Appartamento", "Opachi", 0);
    EXPECT_EQ(sud.GetChildContent("Descrizione"), QStringLiteral("Parete esterna"));
    EXPECT_EQ(sud.GetChildContent("Fattore_assorbimento_solare"), QStringLiteral("0.6"));
    // Asol = alpha x 0.04 x U x A, with the component's U and absorption factor.
    EXPECT_EQ(sud.GetChildContent("Asol"), DiZona(0.6f * 0.04f * 0.415f * 20.0f, "0.00000"));
    EXPECT_EQ(Testo(sud, "Esposizione/Codice"), QStringLiteral("7"));
    // The calculated btr,x of the unheated space uses the wall toward outside.
    const XmlNode vano = Elemento("Appartamento", "Ambienti_Non_Climatizzati", 2);
    EXPECT_EQ(Testo(vano, "Elementi_Divisori_Tra_Ambiente_Non_Climatizzato_Ed_Esterno/Elemento/Trasmittanza_Termica"), u);
    // Seasons, origin and code of the elements stay as entered.
    EXPECT_EQ(sud.GetChildContent("Riscaldamento"), QStringLiteral("True"));
    EXPECT_EQ(Elemento("Appartamento", "Opachi", 3).GetChildContent("Codice_Struttura"), QStringLiteral("ppar"));
    // The zones document is the project's own Zone element again.
    EXPECT_EQ(ricariche, 1);
    EXPECT_EQ(zoneRicaricate, progetto.GetChildWithTag("Zone"));

    // The wall gets thicker insulation in the components editor...
    Strato("PPAR", 3).UpdateChildContent("Spessore", "0.10000");
    EseguiBene();
    const QString nuova = UParete({{0.015, 0.7}, {0.25, 0.36}, {0.10, 0.04}, {0.015, 0.7}}, 0.13, 0.04);
    ASSERT_EQ(nuova, QStringLiteral("0.293"));
    for (const XmlNode& e : {Elemento("Appartamento", "Opachi", 0), Elemento("Appartamento", "Opachi", 3),
                             Elemento("Cantina", "Opachi", 0)})
        EXPECT_EQ(Testo(e, "Trasmittanza_Termica/Valore"), nuova);

    // ...and then the brick's conductivity changes in the materials archive.
    materiali.SearchForAttribute(XmlNode(), "Materiali", "id", "LATERIZIO").UpdateChildContent("ConduttivitaCalcolo", "0.25");
    EseguiBene();
    const QString terza = UParete({{0.015, 0.7}, {0.25, 0.25}, {0.10, 0.04}, {0.015, 0.7}}, 0.13, 0.04);
    EXPECT_EQ(Testo(Elemento("Cantina", "Opachi", 0), "Trasmittanza_Termica/Valore"), terza);
    EXPECT_EQ(Testo(Strato("PPAR", 2), "ConduttivitaCalcolo"), QStringLiteral("0.250"));
    EXPECT_EQ(Testo(Strato("PPAR", 2), "Resistenza"), QStringLiteral("1.000"));
}

TEST_F(Allineamento, StratiRiscrittiDagliArchivi)
{
    EseguiBene();
    const XmlNode intonaco = Strato("PPAR", 1);
    EXPECT_EQ(intonaco.GetChildContent("Descrizione"), QStringLiteral("Intonaco di calce"));
    EXPECT_EQ(intonaco.GetChildContent("Categoria"), QStringLiteral("INT"));
    EXPECT_EQ(intonaco.GetChildContent("Intonaco"), QStringLiteral("True"));
    EXPECT_EQ(intonaco.GetChildContent("Massa_Volumica"), QStringLiteral("1400.000"));
    EXPECT_EQ(intonaco.GetChildContent("Capacita_Termica"), QStringLiteral("1000"));
    EXPECT_EQ(intonaco.GetChildContent("Sd"), QStringLiteral("0.15000"));
    // EPS has no ResVapDry: mu comes from its permeability.
    EXPECT_EQ(Strato("PPAR", 3).GetChildContent("ResVapDry"), QStringLiteral("60"));
    // A material with a fixed thickness wins over the layer's own.
    Strato("PINT", 2).UpdateChildContent("Codice", "MATTONE8");
    Strato("PINT", 2).UpdateChildContent("Spessore", "0.3");
    EseguiBene();
    EXPECT_EQ(Strato("PINT", 2).GetChildContent("Spessore"), QStringLiteral("0.12000"));
    EXPECT_EQ(Testo(Dati("PINT"), "Output/Spessore"), QStringLiteral("0.15000"));
    // A "#" layer keeps its own data and is not rewritten.
    const XmlNode proprio = Strato("PINT", 1);
    proprio.UpdateChildContent("Codice", "#CARTONGESSO");
    proprio.UpdateChildContent("Descrizione", "Lastra propria");
    proprio.UpdateChildContent("ConduttivitaCalcolo", "0.25");
    proprio.UpdateChildContent("Spessore", "0.025");
    proprio.UpdateChildContent("Massa_Volumica", "900");
    proprio.UpdateChildContent("Capacita_Termica", "1000");
    proprio.UpdateChildContent("ResVapDry", "8");
    const QString elemento = proprio.GetXml();
    EseguiBene();
    EXPECT_EQ(proprio.GetXml(), elemento);
    EXPECT_EQ(Testo(Dati("PINT"), "Output/Trasmittanza_Termica"),
              UParete({{0.025, 0.25}, {0.12, 0.8}, {0.015, 0.7}}, 0.13, 0.13));
}

TEST_F(Allineamento, Risultati13786SostituitiNonDuplicati)
{
    EseguiBene();
    const QString primo = strutture.GetXml();
    EseguiBene();
    // Unchanged data give the same components, to the byte.
    EXPECT_EQ(strutture.GetXml(), primo);
    const XmlNode output = Nodo(Dati("PPAR"), "Output");
    EXPECT_EQ(output.NumChildrenHavingTag("Risultati_13786"), 1);
    // Right after the periodic transmittance, and no longer the stale one.
    const int ptt = mCalcolo::PosizioneNodo("Periodic_Thermal_Transmittance", output.GetChildWithTag("Periodic_Thermal_Transmittance"));
    EXPECT_EQ(output.GetChild(ptt).GetTag(), QStringLiteral("Risultati_13786"));
    EXPECT_EQ(Testo(output, "Risultati_13786/Period"), QStringLiteral("24"));
    EXPECT_NE(Testo(output, "Risultati_13786/U-Value"), QStringLiteral("9.9999"));
    EXPECT_TRUE(Nodo(output, "Risultati_13786/Transfer_Matrix"));
    // A file that already held two copies is left with one.
    output.AddChildTree(output.GetChildWithTag("Risultati_13786"));
    EseguiBene();
    EXPECT_EQ(output.NumChildrenHavingTag("Risultati_13786"), 1);
}

TEST_F(Allineamento, CapacitaTermicaEPontiTermiciDaiComponenti)
{
    EseguiBene();
    const XmlNode capacita = Elemento("Appartamento", "Capacita_Termica", 0);
    EXPECT_EQ(capacita.GetChildContent("Capacita"), Testo(Dati("PPAR"), "Output/Capacita_Termica_Specifica/Internal"));
    EXPECT_NE(capacita.GetChildContent("Capacita"), QStringLiteral("0.000"));
    EXPECT_EQ(capacita.GetChildContent("Descrizione"), QStringLiteral("Parete esterna"));

    // A shared bridge counts half its psi.
    const XmlNode ponte = Elemento("Appartamento", "Ponti_Termici", 0);
    EXPECT_EQ(ponte.GetChildContent("Descrizione"), QStringLiteral("Angolo tra pareti"));
    EXPECT_EQ(Testo(ponte, "Trasmittanza_Termica/Valore"), QStringLiteral("0.15"));
    EXPECT_EQ(Testo(ponte, "Trasmittanza_Termica/Valore_Effettivo"), QStringLiteral("0.075"));
    EXPECT_EQ(Testo(ponte, "Trasmittanza_Termica/Tipo_Di_Ponte_Termico/Descrizione"), QStringLiteral("Angoli (C)"));
    EXPECT_EQ(Testo(ponte, "Trasmittanza_Termica/Dimensioni_Ponte_Termico/Descrizione"), QStringLiteral("esterne"));
    EXPECT_EQ(Testo(ponte, "Lunghezza_PT"), QStringLiteral("10"));
}

TEST_F(Allineamento, AmbienteNonClimatizzatoConBtrxCalcolato)
{
    EseguiBene();
    const XmlNode vano = Elemento("Appartamento", "Ambienti_Non_Climatizzati", 2);
    // Toward the zone: the internal wall (its own area stays) and a door typed by hand.
    const XmlNode parete = Nodo(vano, "Elementi_Divisori_Verso_Ambiente_Non_Climatizzato").GetChild(0);
    const QString uInterna = UParete({{0.015, 0.7}, {0.12, 0.36}, {0.015, 0.7}}, 0.13, 0.13);
    EXPECT_EQ(parete.GetChildContent("Trasmittanza_Termica"), uInterna);
    EXPECT_EQ(parete.GetChildContent("Superficie"), QStringLiteral("15"));
    EXPECT_EQ(parete.GetChildContent("Descrizione"), QStringLiteral("Parete verso vano scala"));
    const float uInt = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(Testo(Dati("PINT"), "Output/Trasmittanza_Termica"))));
    const float uEst = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(Testo(Dati("PPAR"), "Output/Trasmittanza_Termica"))));
    const float hiu = 15.0f * uInt + 2.0f * 2.0f;
    const float ht = 20.0f * uEst;
    EXPECT_EQ(vano.GetChildContent("Superficie"), QStringLiteral("17"));
    EXPECT_EQ(vano.GetChildContent("Hiu"), DiZona(hiu, "0.00000"));
    EXPECT_EQ(vano.GetChildContent("Ht"), DiZona(ht, "0.000"));
    const float btrx = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero((ht + 10.0f) / (ht + 10.0f + hiu), "0.00"))));
    EXPECT_EQ(Testo(vano, "Fattore_Di_Correzione_Btrx/Valore"), DiZona(btrx, "0.00"));
    EXPECT_EQ(vano.GetChildContent("Hu"), DiZona(hiu * btrx, "0.00000"));
    // A space without dividing elements toward the zone is left alone.
    EXPECT_EQ(Elemento("Appartamento", "Ambienti_Non_Climatizzati", 0).GetChildContent("Hiu"), QStringLiteral("12"));
}

TEST_F(Allineamento, LaUwDellaFinestraArrivaAlleFinestreDellaZona)
{
    EseguiBene();
    // The same window computed here from its panes, gap and sash.
    auto uw = [](float emissivitaInterna) {
        const std::vector<float> conduttivita{1.0f, 1.0f}, spessori{4.0f, 4.0f}, gap{16.0f},
            emissivita{0.837f, emissivitaInterna};
        const std::vector<int> gas{0};
        const std::optional<float> ug = CalcolaUg(0.13f, 0.04f, 2, conduttivita, spessori, gap, emissivita, gas);
        EXPECT_TRUE(ug);
        DatiSerramento d;
        d.Ag = 1.1f;
        d.Af = 0.4f;
        d.Lg = 4.4f;
        d.Uf = 1.8f;
        d.Psi = 0.08f;
        d.Ug = static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(*ug, "0.000"))));
        return std::pair{d.Ug, CalcolaUw(d)};
    };
    const auto [ug, u] = uw(0.837f);
    const XmlNode dati = Dati("F01");
    EXPECT_EQ(Testo(dati, "Serramento/Vetro/Trasmittanza_Termica"), Tre(ug));
    // The pane's conductivity is the archive's glass, not the stored 0.5.
    EXPECT_EQ(Testo(dati, "Serramento/Vetro/Vetro_1/ConduttivitaCalcolo"), QStringLiteral("1.000"));
    EXPECT_EQ(Testo(dati, "Output/Serramento/Kg"), Tre(ug));
    EXPECT_EQ(Testo(dati, "Output/Serramento/Kw"), Tre(u));
    EXPECT_EQ(Testo(dati, "Output/Trasmittanza_Termica"), Tre(u));
    EXPECT_EQ(Testo(dati, "Output/Resistenza"), Tre(1.0f / u));
    // Shutters closed half the time with 0.15 m2K/W more.
    const float chiusa = 1.0f / (1.0f / u + 0.15f);
    EXPECT_EQ(Testo(dati, "Output/Trasmittanza_Totale"), Tre(mGlobal::ArrotondaBancario(0.5f * u + 0.5f * chiusa, 3)));

    const XmlNode f = Elemento("Appartamento", "Trasparenti", 0);
    EXPECT_EQ(Testo(f, "Trasmittanza_Termica/Valore"), Tre(u));
    EXPECT_EQ(f.GetChildContent("Descrizione"), QStringLiteral("Finestra doppio vetro"));
    EXPECT_EQ(f.GetChildContent("Superficie_Serramento"), QStringLiteral("1.5"));
    EXPECT_EQ(f.GetChildContent("Superficie_Vetro"), QStringLiteral("1.1"));
    EXPECT_EQ(f.GetChildContent("Emissivita_Superficie_Esterna"), QStringLiteral("0.837"));
    EXPECT_EQ(f.GetChildContent("hr"), QStringLiteral("4.185"));
    // Closures and solar data rebuilt from the component, in place.
    EXPECT_EQ(Testo(f, "Chiusure_Oscuranti/Stato"), QStringLiteral("True"));
    EXPECT_EQ(Testo(f, "Chiusure_Oscuranti/Resistenza_Termica_Addizionale"), QStringLiteral("0.15"));
    EXPECT_EQ(Testo(f, "Chiusure_Oscuranti/Tipo_Chiusura/Codice"), QStringLiteral("2"));
    // Each choice with the entry of the windows page's list, as the page
    // writes it once the zone is shown: the same text either way.
    EXPECT_EQ(Testo(f, "Chiusure_Oscuranti/Origine_Dei_Dati/Descrizione"), ModuloB::ListaOriginiChiusure().at(0));
    EXPECT_EQ(Testo(f, "Chiusure_Oscuranti/Tipo_Chiusura/Descrizione"), ModuloB::ListaTipiChiusura().at(1));
    EXPECT_EQ(Testo(f, "Trasmittanza_Energia_Solare/Tipo_Vetro/Descrizione"), ModuloB::ListaTipiVetro().at(1));
    EXPECT_EQ(Testo(f, "Trasmittanza_Energia_Solare/Ggl"), QStringLiteral("0.75"));
    const int emissivita = mCalcolo::PosizioneNodo("Emissivita_Superficie_Esterna", f.GetChildWithTag("Emissivita_Superficie_Esterna"));
    EXPECT_EQ(f.GetChild(emissivita).GetTag(), QStringLiteral("Chiusure_Oscuranti"));
    EXPECT_EQ(f.GetChild(emissivita + 1).GetTag(), QStringLiteral("Trasmittanza_Energia_Solare"));
    EXPECT_EQ(f.NumChildrenHavingTag("Chiusure_Oscuranti"), 1);
    // Without movable screens: Asol = n x Aw x (1 - FF) x 0.9 ggl,n = 2 x 1.1 x 0.675.
    EXPECT_EQ(Nodo(f, "Asol").GetAttrValue("gen"), QStringLiteral("1.485"));
    EXPECT_EQ(Nodo(f, "Asol").GetAttrValue("dic"), QStringLiteral("1.485"));
    EXPECT_EQ(Testo(f, "Schermatura_Mobile/Gglsh"), DiZona(0.9f * 0.75f * 0.8f, "0.00000"));

    // A low-emissivity coating on the inner pane reaches the zone at the next run.
    Nodo(dati, "Serramento/Vetro/Vetro_2").UpdateChildContent("Emissivita_Superficie_Esterna", "0.1");
    EseguiBene();
    const auto [ug2, u2] = uw(0.1f);
    EXPECT_LT(u2, u);
    EXPECT_EQ(Testo(f, "Trasmittanza_Termica/Valore"), Tre(u2));
    EXPECT_EQ(Testo(dati, "Output/Serramento/Kg"), Tre(ug2));
}

TEST_F(Allineamento, FinestraConUnaLastraEVetroDigitato)
{
    // One pane: no spacer term.
    const XmlNode dati = Dati("F01");
    Nodo(dati, "Serramento").UpdateChildContent("Numero_Lastre", "1");
    const XmlNode vetro = Nodo(dati, "Serramento/Vetro");
    vetro.RemoveChild("Intercapedine_1");
    vetro.RemoveChild("Vetro_2");
    EseguiBene();
    EXPECT_EQ(Testo(dati, "Output/Serramento/Kl"), QStringLiteral("0"));

    // A typed glazing U: the window keeps its stored results.
    Nodo(vetro, "Origine_Dei_Dati").UpdateChildContent("Codice", "2");
    Nodo(dati, "Output").UpdateChildContent("Trasmittanza_Termica", "1.900");
    Nodo(dati, "Output").UpdateChildContent("Trasmittanza_Totale", "1.700");
    EseguiBene();
    EXPECT_EQ(Testo(dati, "Output/Trasmittanza_Termica"), QStringLiteral("1.900"));
    EXPECT_EQ(Testo(Elemento("Appartamento", "Trasparenti", 0), "Trasmittanza_Termica/Valore"), QStringLiteral("1.900"));
    // The law check compares the stored total.
    EXPECT_EQ(Testo(dati, "Output/Verifica_Trasmittanza/Verifica"), QStringLiteral("Positiva"));
}

TEST_F(Allineamento, FinestreDoppieEAccoppiate)
{
    // The single window becomes a double one: two sashes, and the zone takes
    // its areas from the outer window.
    const XmlNode dati = Dati("F01");
    Nodo(dati, "Tipo_Serramento").UpdateChildContent("Codice", "2");
    dati.UpdateChildContent("Distanza", "60");
    const XmlNode singolo = Nodo(dati, "Serramento");
    const XmlNode interno = singolo.Clone();
    interno.SetTag("Serramento_Interno");
    const XmlNode esterno = singolo.Clone();
    esterno.SetTag("Serramento_Esterno");
    esterno.UpdateChildContent("Ag", "0.9");
    dati.AddChildTree(interno);
    dati.AddChildTree(esterno);
    const XmlNode output = Nodo(dati, "Output");
    const XmlNode oi = Nodo(output, "Serramento").Clone();
    oi.SetTag("Serramento_Interno");
    const XmlNode oe = Nodo(output, "Serramento").Clone();
    oe.SetTag("Serramento_Esterno");
    oe.UpdateChildContent("Ag", "0.900");
    output.AddChildTree(oi);
    output.AddChildTree(oe);
    Nodo(output, "Verifica_Vetri").UpdateChildContent("Verifica", "intatta");
    EseguiBene();
    EXPECT_NE(Testo(output, "Serramento_Interno/Kw"), QStringLiteral("9.999"));
    EXPECT_NE(Testo(output, "Serramento_Esterno/Kw"), QStringLiteral("9.999"));
    const QString u = Testo(output, "Trasmittanza_Termica");
    EXPECT_EQ(Testo(Elemento("Appartamento", "Trasparenti", 0), "Trasmittanza_Termica/Valore"), u);
    EXPECT_EQ(Elemento("Appartamento", "Trasparenti", 0).GetChildContent("Superficie_Serramento"), QStringLiteral("1.3"));
    // Two windows in series insulate better than one.
    EXPECT_LT(mGlobalFunctions::LeggiNumero(QStringView(u)),
              mGlobalFunctions::LeggiNumero(QStringView(Testo(output, "Serramento_Interno/Kw"))));
    // No glazing verdict for a double window.
    EXPECT_EQ(Testo(output, "Verifica_Vetri/Verifica"), QStringLiteral("intatta"));

    // Coupled: one frame, two glazings; U written in its general form.
    Nodo(dati, "Tipo_Serramento").UpdateChildContent("Codice", "3");
    EseguiBene();
    const QString accoppiata = Testo(output, "Trasmittanza_Termica");
    EXPECT_EQ(Testo(Elemento("Appartamento", "Trasparenti", 0), "Trasmittanza_Termica/Valore"), Tre(mGlobalFunctions::LeggiNumero(QStringView(accoppiata))));
    EXPECT_EQ(mGlobal::TestoNumero(static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(accoppiata)))), accoppiata);
    EXPECT_EQ(Testo(output, "Serramento_Interno/Kw"), Tre(mGlobalFunctions::LeggiNumero(QStringView(accoppiata))));
    // The glazing verdict compares the stored glazing U of the inner sash.
    EXPECT_EQ(Testo(output, "Verifica_Vetri/Limite_Di_Legge"), QStringLiteral("1.700"));
}

TEST_F(Allineamento, PavimentoSuTerrenoDaiComponentiRiferiti)
{
    EseguiBene();
    const XmlNode dati = Dati("PAV1");
    // The floor slab: Rsi, Rse, its layers' resistance and its internal capacity.
    EXPECT_EQ(Testo(dati, "Struttura_OR/Rsi"), QStringLiteral("0.170"));
    EXPECT_EQ(Testo(dati, "Struttura_OR/Rse"), QStringLiteral("0.040"));
    EXPECT_EQ(Testo(dati, "Struttura_OR/Resistenza"), Testo(Dati("PSOL"), "Output/Resistenza_Materiali"));
    EXPECT_EQ(Testo(dati, "Struttura_OR/Resistenza"), Tre(0.2 / 1.9 + 0.08 / 0.04));
    EXPECT_EQ(Testo(dati, "Struttura_OR/Capacita_Termica"), Testo(Dati("PSOL"), "Output/Capacita_Termica_Specifica/Internal"));
    // The wall's thickness, the bridge's psi, the insulation's conductivity.
    EXPECT_EQ(Testo(dati, "Struttura_VE/Spessore"), QStringLiteral("0.34000"));
    EXPECT_EQ(Testo(dati, "Ponte_Termico/Trasmittanza_Termica"), QStringLiteral("0.150"));
    EXPECT_EQ(Testo(dati, "Isolamento_OR/ConduttivitaCalcolo"), QStringLiteral("0.035"));
    const XmlNode output = Nodo(dati, "Output");
    EXPECT_EQ(output.GetChildContent("Trasmittanza_Termica_Per_Giunto_Muro_Pavimento"), QStringLiteral("0.150"));
    EXPECT_EQ(output.GetChildContent("Superficie_Disperdente"), QStringLiteral("50.00"));
    EXPECT_EQ(output.GetChildContent("Dimensione_Caratteristica"), QStringLiteral("3.333"));
    const QString u = output.GetChildContent("Trasmittanza_Termica");
    EXPECT_NE(u, QStringLiteral("9.999"));
    // The zone's floor takes U and Hg; its own area stays.
    const XmlNode pavimento = Elemento("Appartamento", "Pavimenti", 0);
    EXPECT_EQ(Testo(pavimento, "Trasmittanza_Termica/Valore"), u);
    EXPECT_EQ(pavimento.GetChildContent("Hg"), output.GetChildContent("Hg"));
    EXPECT_EQ(pavimento.GetChildContent("Superficie"), QStringLiteral("50"));
    EXPECT_EQ(pavimento.GetChildContent("Descrizione"), QStringLiteral("Pavimento su terreno"));
    // Law check against the floors' limit 0.33.
    EXPECT_EQ(Testo(output, "Verifica_Trasmittanza/Limite_Di_Legge"), QStringLiteral("0.330"));

    // More insulation in the slab: a lower U reaches the zone.
    Strato("PSOL", 2).UpdateChildContent("Spessore", "0.16");
    EseguiBene();
    EXPECT_EQ(Testo(dati, "Struttura_OR/Resistenza"), Tre(0.2 / 1.9 + 0.16 / 0.04));
    const QString u2 = output.GetChildContent("Trasmittanza_Termica");
    EXPECT_LT(mGlobalFunctions::LeggiNumero(QStringView(u2)), mGlobalFunctions::LeggiNumero(QStringView(u)));
    EXPECT_EQ(Testo(pavimento, "Trasmittanza_Termica/Valore"), u2);
}

// A component saved in the editor brings the floors built on it up to date at
// once (the components list shows their new U); other floors stay as stored.
TEST_F(Allineamento, PavimentiCollegatiAlComponenteSalvato)
{
    EseguiBene();
    const XmlNode output = Nodo(Dati("PAV1"), "Output");
    const QString u = output.GetChildContent("Trasmittanza_Termica");
    // More insulation in the slab, recalculated as its editor does on save.
    Strato("PSOL", 2).UpdateChildContent("Spessore", "0.16");
    ASSERT_TRUE(RicalcolaComponenti(ambiente));
    ASSERT_EQ(output.GetChildContent("Trasmittanza_Termica"), u) << "the floor still shows the old U";
    // A floor that does not rest on the slab is left alone.
    Nodo(Dati("PAV2"), "Output").UpdateChildContent("Trasmittanza_Termica", "9.999");

    messaggi.ClearReportlist();
    EXPECT_EQ(AllineaPavimentiCollegati(ambiente, QStringLiteral("psol")), QStringList{QStringLiteral("PAV1")});
    EXPECT_TRUE(messaggi.Righe().isEmpty());
    EXPECT_EQ(Testo(Dati("PAV1"), "Struttura_OR/Resistenza"), Tre(0.2 / 1.9 + 0.16 / 0.04));
    const QString u2 = output.GetChildContent("Trasmittanza_Termica");
    EXPECT_LT(mGlobalFunctions::LeggiNumero(QStringView(u2)), mGlobalFunctions::LeggiNumero(QStringView(u)));
    EXPECT_EQ(Testo(Dati("PAV2"), "Output/Trasmittanza_Termica"), QStringLiteral("9.999"));
    // The full alignment gives the same U.
    EseguiBene();
    EXPECT_EQ(output.GetChildContent("Trasmittanza_Termica"), u2);
    // The floor itself saved; an unknown or empty code touches nothing.
    EXPECT_EQ(AllineaPavimentiCollegati(ambiente, QStringLiteral("PAV1")), QStringList{QStringLiteral("PAV1")});
    EXPECT_TRUE(AllineaPavimentiCollegati(ambiente, QStringLiteral("NESSUNO")).isEmpty());
    EXPECT_TRUE(AllineaPavimentiCollegati(ambiente, QString()).isEmpty());
}

TEST_F(Allineamento, PavimentiSuVespaioESuCantinaRinfrescanoIlTerreno)
{
    EseguiBene();
    for (const char* codice : {"PAV2", "PAV4"}) {
        const XmlNode dati = Dati(codice);
        EXPECT_EQ(Testo(dati, "Struttura_Terr/Resistenza"), Tre(0.15 / 1.9)) << codice;
        EXPECT_EQ(Testo(dati, "Struttura_Terr/Rsi"), QStringLiteral("0.170")) << codice;
        EXPECT_EQ(Testo(dati, "Struttura_OR/Resistenza"), Tre(0.25 / 1.9)) << codice;
        EXPECT_EQ(Testo(dati, "Struttura_VE/Resistenza"), Testo(Dati("PPAR"), "Output/Resistenza_Materiali")) << codice;
    }
    const QString u2 = Testo(Dati("PAV2"), "Output/Trasmittanza_Termica");
    const QString u4 = Testo(Dati("PAV4"), "Output/Trasmittanza_Termica");
    EXPECT_EQ(Testo(Dati("PAV4"), "Output/Superficie_Disperdente"), QStringLiteral("50.000"));

    // The cellar's floor gets thicker: both floors over it see it.
    Strato("PTERR", 1).UpdateChildContent("Spessore", "0.30");
    EseguiBene();
    for (const char* codice : {"PAV2", "PAV4"})
        EXPECT_EQ(Testo(Dati(codice), "Struttura_Terr/Resistenza"), Tre(0.30 / 1.9)) << codice;
    EXPECT_NE(Testo(Dati("PAV2"), "Output/Trasmittanza_Termica"), u2);
    EXPECT_NE(Testo(Dati("PAV4"), "Output/Trasmittanza_Termica"), u4);

    // Typed by hand: the stored values are used as they stand.
    Nodo(Dati("PAV4"), "Struttura_Terr/Origine_Dei_Dati").UpdateChildContent("Codice", "2");
    Nodo(Dati("PAV4"), "Struttura_Terr").UpdateChildContent("Resistenza", "1.5");
    EseguiBene();
    EXPECT_EQ(Testo(Dati("PAV4"), "Struttura_Terr/Resistenza"), QStringLiteral("1.5"));
}

TEST_F(Allineamento, ConduttivitaDelTerrenoNonPositivaFermaIlCalcolo)
{
    for (const char* testo : {"", "0", "-1.5", "abc"}) {
        SetUp();
        messaggi.ClearReportlist();
        Nodo(progetto, "Dati_Climatici/Conduttivita_Terreno/Valore").SetContent(QString::fromLatin1(testo));
        EXPECT_FALSE(Esegui()) << testo;
        ASSERT_EQ(Errori().size(), 1) << testo;
        EXPECT_EQ(Errori().first(), QStringLiteral("Il componente PAV1 non può essere calcolato: la conduttività termica del "
                                                  "terreno nei dati climatici deve essere maggiore di zero!"));
        // The zones are not copied: the floor elements keep their values.
        EXPECT_EQ(Testo(Elemento("Appartamento", "Pavimenti", 0), "Trasmittanza_Termica/Valore"), QStringLiteral("0.8"));
        EXPECT_EQ(ricariche, 0);
    }
    // Without floor components the ground is not needed.
    SetUp();
    Nodo(progetto, "Dati_Climatici/Conduttivita_Terreno/Valore").SetContent(QString());
    for (const char* codice : {"PAV1", "PAV2", "PAV4"})
        Componente(codice).RemoveFromTree();
    Elemento("Appartamento", "Pavimenti", 0).RemoveFromTree();
    EseguiBene();
}

TEST_F(Allineamento, RecordVuotiSaltatiOvunque)
{
    // The flat's list holds an empty Opaco between two walls; the components
    // document an empty Struttura before the floor slab.
    ASSERT_EQ(Elemento("Appartamento", "Opachi", 1).GetNumChildren(), 0);
    EseguiBene();
    const XmlNode copertura = Elemento("Appartamento", "Opachi", 2);
    EXPECT_EQ(copertura.GetChildContent("Descrizione"), QStringLiteral("Copertura"));
    EXPECT_EQ(Testo(copertura, "Trasmittanza_Termica/Valore"), Testo(Dati("PCOP"), "Output/Trasmittanza_Termica"));
    // A roof component fixes the element's exposure.
    EXPECT_EQ(Testo(copertura, "Esposizione/Codice"), QStringLiteral("1"));
    EXPECT_EQ(Testo(copertura, "Esposizione/Descrizione"), QStringLiteral("Orizzontale (copertura)"));
    EXPECT_EQ(Elemento("Appartamento", "Opachi", 3).GetChildContent("Descrizione"), QStringLiteral("Parete esterna"));
    // The blank records are still there, still blank.
    EXPECT_EQ(Elemento("Appartamento", "Opachi", 1).GetNumChildren(), 0);
    EXPECT_EQ(Elemento("Appartamento", "Ponti_Termici", 1).GetNumChildren(), 0);
    // The component after the blank Struttura was recalculated.
    EXPECT_EQ(Testo(Dati("PSOL"), "Output/Resistenza_Materiali"), Tre(0.2 / 1.9 + 0.08 / 0.04));
}

TEST_F(Allineamento, ElementiNonDaProgettoIntatti)
{
    const XmlNode manuale = Elemento("Appartamento", "Opachi", 4);
    const QString prima = manuale.GetXml();
    EseguiBene();
    EXPECT_EQ(manuale.GetXml(), prima);
    // Elements without a component origin keep their values too.
    EXPECT_EQ(Elemento("Appartamento", "Ambienti_Non_Climatizzati", 0).GetChildContent("Hu"), QStringLiteral("0"));
}

TEST_F(Allineamento, OpzioneDisattivata)
{
    const QString struttureIniziali = strutture.GetXml();
    const QString progettoIniziale = progetto.GetXml();
    for (const char* valore : {"False", "", "true"}) {
        ambiente.Opzioni.RemoveAllChildren();
        ambiente.Opzioni.NewChild("Calcolo").NewChild("Esegui_Allineamento", QString::fromLatin1(valore));
        EXPECT_TRUE(Esegui()) << valore;
        EXPECT_EQ(strutture.GetXml(), struttureIniziali) << valore;
        EXPECT_EQ(progetto.GetXml(), progettoIniziale) << valore;
    }
    // Calcolo without the option: off as well.
    ambiente.Opzioni.RemoveAllChildren();
    ambiente.Opzioni.NewChild("Calcolo");
    EXPECT_TRUE(Esegui());
    EXPECT_EQ(ricariche, 0);
    // Ticked off in the dialog ("True"), or never saved by it: on.
    ambiente.Opzioni.RemoveAllChildren();
    ambiente.Opzioni.NewChild("Calcolo").NewChild("Esegui_Allineamento", "True");
    EseguiBene();
    EXPECT_EQ(ricariche, 1);
    EXPECT_TRUE(AllineamentoAttivo(XmlNode::NuovoDocumento("Opzioni")));
    EXPECT_TRUE(AllineamentoAttivo(XmlNode()));
}

TEST_F(Allineamento, UnComponenteSbagliatoFermaConUnMessaggio)
{
    struct Caso
    {
        const char* nome;
        std::function<void(Allineamento&)> guasto;
        QStringList errori;
    };
    const std::vector<Caso> casi{
        {"materiale mancante",
         [](Allineamento& t) { t.Strato("PCOP", 2).UpdateChildContent("Codice", "NONCE"); },
         {"Il materiale NONCE non esiste in archivio!", "Il componente PCOP non è correttamente definito!"}},
        {"senza strati",
         [](Allineamento& t) { Nodo(t.Dati("PCOP"), "Layers").RemoveAllChildren(); },
         {"Il componente PCOP non è correttamente definito! Inserire almeno un materiale."}},
        {"senza trasmittanza periodica",
         [](Allineamento& t) { Nodo(t.Dati("PCOP"), "Output").RemoveChild("Periodic_Thermal_Transmittance"); },
         {"E' stata rilevata un'incongruenza nell'elaborazione del componente con codice: PCOP! Verificare i dati "
          "inseriti ed eseguire il salvataggio del componente."}},
        {"vetro che non è un vetro",
         [](Allineamento& t) { Nodo(t.Dati("F01"), "Serramento/Vetro/Vetro_1").UpdateChildContent("Codice", "CLS"); },
         {"Il materiale inserito non è un vetro!", "Il componente F01 non è correttamente definito!"}},
        // A stored gap of no width (old file, import, archive) would count by its
        // radiation alone: R 4.9 m²K/W between low-e panes, Ug 0.18.
        {"intercapedine del vetro di spessore nullo",
         [](Allineamento& t) { Nodo(t.Dati("F01"), "Serramento/Vetro/Intercapedine_1").UpdateChildContent("Spessore", "0"); },
         {"Il componente F01 non è correttamente definito! Calcolo della trasmittanza del vetro: l'intercapedine 1 ha "
          "spessore 0,0 mm; deve essere maggiore di 0."}},
        {"intercapedine del vetro senza spessore",
         [](Allineamento& t) { Nodo(t.Dati("F01"), "Serramento/Vetro/Intercapedine_1").RemoveChild("Spessore"); },
         {"Il componente F01 non è correttamente definito! Calcolo della trasmittanza del vetro: l'intercapedine 1 ha "
          "spessore 0,0 mm; deve essere maggiore di 0."}},
        {"isolante che non isola",
         [](Allineamento& t) { Nodo(t.Dati("PAV1"), "Isolamento_OR").UpdateChildContent("Codice", "NONISO"); },
         {"Il materiale NONISO non è un isolante!", "Il componente PAV1 non è correttamente definito!"}},
        {"riferimento a un ponte termico mancante",
         [](Allineamento& t) { Nodo(t.Dati("PAV1"), "Ponte_Termico").UpdateChildContent("Codice", "PT9"); },
         {"Il componente PT9 non esiste!", "Il componente PAV1 non è correttamente definito! Controllare il codice PT9."}},
        {"struttura del pavimento verticale",
         [](Allineamento& t) { Nodo(t.Dati("PAV1"), "Struttura_OR").UpdateChildContent("Codice", "PPAR"); },
         {"Il componente PAV1 non è correttamente definito! Controllare il codice PPAR."}},
        {"componente della zona mancante",
         [](Allineamento& t) { t.Elemento("Appartamento", "Opachi", 0).UpdateChildContent("Codice_Struttura", "PXX"); },
         {"Il componente PXX, presente nella scheda 'Opachi' della zona 'Appartamento', non esiste o non è un opaco!"}},
        {"parete su un'esposizione orizzontale",
         [](Allineamento& t) { Nodo(t.Elemento("Cantina", "Opachi", 0), "Esposizione").UpdateChildContent("Codice", "2"); },
         {"Verificare l'incongruenza dei dati per il componente PPAR, presente nella scheda 'Opachi' della zona 'Cantina'!"}},
        {"parete interna verso l'esterno",
         [](Allineamento& t) { t.Elemento("Appartamento", "Opachi", 0).UpdateChildContent("Codice_Struttura", "PINT"); },
         {"Verificare l'incongruenza dei dati per il componente PINT, presente nella scheda 'Opachi' della zona 'Appartamento'!"}},
        {"finestra che non è una finestra",
         [](Allineamento& t) { t.Elemento("Appartamento", "Trasparenti", 0).UpdateChildContent("Codice_Struttura", "PPAR"); },
         {"Il componente PPAR, presente nella scheda 'Trasparenti' della zona 'Appartamento', non esiste o non è un trasparente!"}},
        {"ponte termico mancante",
         [](Allineamento& t) { t.Elemento("Appartamento", "Ponti_Termici", 0).UpdateChildContent("Codice_Struttura", "PT9"); },
         {"Il componente PT9, presente nella scheda 'Ponti termici' della zona 'Appartamento', non esiste o non è un ponte termico!"}},
        {"pavimento che non è speciale",
         [](Allineamento& t) { t.Elemento("Appartamento", "Pavimenti", 0).UpdateChildContent("Codice_Struttura", "PSOL"); },
         {"Il componente PSOL, presente nella scheda 'Pavimenti' della zona 'Appartamento', non esiste o non è un pavimento!"}},
        {"cassonetto nella scheda pavimenti",
         [](Allineamento& t) {
             XmlNode cassonetto = XmlNode::NuovoDocumento();
             ASSERT_TRUE(cassonetto.LoadXml(QStringLiteral(
                 "<Struttura id=\"CAS9\" Tipo_Di_Componente=\"Cassonetto\"><Descrizione>Cassonetto</Descrizione>"
                 "<Tipo_Di_Componente><Codice>4</Codice><Descrizione>Speciale</Descrizione></Tipo_Di_Componente>"
                 "<Tipo_Speciale><Codice>2</Codice><Descrizione>Cassonetto</Descrizione></Tipo_Speciale>"
                 "<Dati_Componente><Trasmittanza_Termica><Valore>6</Valore></Trasmittanza_Termica>"
                 "<Output><Trasmittanza_Termica>6</Trasmittanza_Termica><Hg>99</Hg></Output></Dati_Componente></Struttura>")));
             ASSERT_TRUE(t.strutture.AddChildTree(cassonetto));
             t.Elemento("Appartamento", "Pavimenti", 0).UpdateChildContent("Codice_Struttura", "CAS9");
         },
         {"Il componente CAS9, presente nella scheda 'Pavimenti' della zona 'Appartamento', non esiste o non è un pavimento!"}},
        {"parete esterna verso un vano non climatizzato",
         [](Allineamento& t) {
             Nodo(t.Elemento("Appartamento", "Ambienti_Non_Climatizzati", 2), "Elementi_Divisori_Verso_Ambiente_Non_Climatizzato")
                 .GetChild(0)
                 .UpdateChildContent("Codice_Struttura", "PPAR");
         },
         {"Verificare l'incongruenza dei dati per il componente PPAR, presente nella scheda 'Ambienti non climatizzati' della zona 'Appartamento'!"}},
        {"capacità senza lato",
         [](Allineamento& t) { Nodo(t.Elemento("Appartamento", "Capacita_Termica", 0), "Lato").UpdateChildContent("Codice", "0"); },
         {"Verificare l'incongruenza dei dati per il componente PPAR, presente nella scheda 'Capacità termica' della zona 'Appartamento'!"}},
        {"capacità da una finestra",
         [](Allineamento& t) { t.Elemento("Appartamento", "Capacita_Termica", 0).UpdateChildContent("Codice_Struttura", "F01"); },
         {"Il componente F01, presente nella scheda 'Capacità termica' della zona 'Appartamento', non esiste o non è valido!"}},
    };
    for (const Caso& caso : casi) {
        SetUp();
        messaggi.ClearReportlist();
        caso.guasto(*this);
        EXPECT_FALSE(Esegui()) << caso.nome;
        EXPECT_EQ(Errori(), caso.errori) << caso.nome;
        EXPECT_EQ(ricariche, 0) << caso.nome;
    }
}

TEST_F(Allineamento, VerificaGiacituraElemento)
{
    struct Caso
    {
        int esposizione, giacitura, lista;
        bool atteso;
    };
    const Caso casi[] = {
        {2, 3, 1, true},  {2, 1, 1, false}, {5, 0, 1, true},  {5, 7, 1, false}, {1, 2, 2, true},  {1, 1, 2, false},
        {3, 4, 1, false}, {0, 4, 3, true},  {0, 1, 3, false}, {0, 0, 3, false}, {0, 0, 4, true},  {0, 3, 4, true},
        {0, 4, 4, false}, {0, 6, 5, true},  {0, 8, 6, true},  {0, 7, 6, false}, {0, 7, 7, true},  {0, 2, 7, false},
        {0, 8, 3, false}, {4, 5, 9, true},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(VerificaGiacituraElemento(c.esposizione, c.giacitura, c.lista), c.atteso)
            << c.esposizione << " " << c.giacitura << " " << c.lista;
}

TEST_F(Allineamento, TipoDelComponente)
{
    const XmlNode s = XmlNode::NuovoDocumento("Struttura");
    s.AddAttribute("id", "X");
    s.AddAttribute("Tipo_Di_Componente", "");
    const XmlNode tipo = s.NewChild("Tipo_Di_Componente");
    tipo.NewChild("Descrizione", "Opaco");
    EXPECT_EQ(TestoTipoComponente(s), QStringLiteral("Opaco"));
    tipo.UpdateChildContent("Descrizione", "Speciale");
    s.NewChild("Tipo_Speciale").NewChild("Descrizione", "Pavimento");
    EXPECT_EQ(TestoTipoComponente(s), QStringLiteral("Pavimento"));
    s.UpdateAttribute("Tipo_Di_Componente", "Cassonetto");
    EXPECT_EQ(TestoTipoComponente(s), QStringLiteral("Cassonetto"));
}

TEST_F(Allineamento, SubalterniDellaProceduraLombarda)
{
    ambiente.Verifiche.CodiceProcedura = QStringLiteral("2");
    const XmlNode dg = Nodo(Zona("Appartamento"), "Dati_Generali");
    dg.NewChild("Subalterno").NewChild("Codice", "S1");
    const XmlNode sub = progetto.NewChild("Subalterni");
    for (const auto& [codice, descrizione] : {std::pair{"S1", "Primo"}, std::pair{"S1", "Doppione"}}) {
        const XmlNode s = sub.NewChild("Subalterno");
        s.NewChild("Codice", codice);
        s.NewChild("Descrizione", descrizione);
    }
    EseguiBene();
    EXPECT_EQ(Testo(dg, "Subalterno/Descrizione"), QStringLiteral("Primo"));

    // A code with no sub-unit stops everything before the components.
    SetUp();
    ambiente.Verifiche.CodiceProcedura = QStringLiteral("2");
    Nodo(Zona("Appartamento"), "Dati_Generali").NewChild("Subalterno").NewChild("Codice", "S9");
    const QString prima = strutture.GetXml();
    EXPECT_FALSE(Esegui());
    EXPECT_EQ(Errori(), QStringList{"Il codice subalterno S9 usato nella zona termica Appartamento non esiste! Verificare i dati!"});
    EXPECT_EQ(strutture.GetXml(), prima);
    // A zone left without a sub-unit is named with the page, never as an empty code.
    for (const char* vuoto : {"", " "}) {
        SetUp();
        ambiente.Verifiche.CodiceProcedura = QStringLiteral("2");
        Nodo(Zona("Appartamento"), "Dati_Generali").NewChild("Subalterno").NewChild("Codice", vuoto);
        EXPECT_FALSE(Esegui());
        ASSERT_EQ(Errori().size(), 1);
        EXPECT_EQ(Errori()[0], QString::fromUtf8("La zona termica Appartamento non appartiene ad alcun subalterno: "
                                                 "sceglierlo nella pagina \"Generale\" della zona. Verificare i dati!"));
        EXPECT_FALSE(Errori()[0].contains(QStringLiteral("  ")));
    }
    // The unconditioned cellar is not examined; other procedures look at nothing.
    SetUp();
    Nodo(Zona("Appartamento"), "Dati_Generali").NewChild("Subalterno").NewChild("Codice", "S9");
    EseguiBene();
}

// A component left as the last run wrote it is not recalculated, but anything
// that differs from that run's element is: a result typed over, a layer, a
// material of the archives.
TEST_F(Allineamento, ComponenteInvariatoNonRicalcolatoMaiRisultatoVecchio)
{
    EseguiBene();
    const QString u = Testo(Dati("PPAR"), "Output/Trasmittanza_Termica");
    const QString elemento = Componente("PPAR").GetXml();
    const QStringList primi = messaggi.Testi();
    messaggi.ClearReportlist();
    EseguiBene();
    EXPECT_EQ(Componente("PPAR").GetXml(), elemento);
    // The messages of the run are posted again.
    EXPECT_EQ(messaggi.Testi(), primi);

    struct Caso
    {
        const char* nome;
        std::function<void()> modifica;
        QString attesa;
    };
    const Caso casi[] = {
        {"risultato sovrascritto", [&] { Nodo(Dati("PPAR"), "Output").UpdateChildContent("Trasmittanza_Termica", "9.999"); },
         u},
        {"strato piu' spesso", [&] { Strato("PPAR", 3).UpdateChildContent("Spessore", "0.10000"); },
         UParete({{0.015, 0.7}, {0.25, 0.36}, {0.10, 0.04}, {0.015, 0.7}}, 0.13, 0.04)},
        {"materiale dell'archivio",
         [&] {
             materiali.SearchForAttribute(XmlNode(), "Materiali", "id", "LATERIZIO")
                 .UpdateChildContent("ConduttivitaCalcolo", "0.25");
         },
         UParete({{0.015, 0.7}, {0.25, 0.25}, {0.10, 0.04}, {0.015, 0.7}}, 0.13, 0.04)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.modifica();
        EseguiBene();
        EXPECT_EQ(Testo(Dati("PPAR"), "Output/Trasmittanza_Termica"), caso.attesa);
        EXPECT_EQ(Testo(Elemento("Cantina", "Opachi", 0), "Trasmittanza_Termica/Valore"), caso.attesa);
    }
}

// A floor component recalculated when its slab is saved: the zones' floors
// built on it take its new U and Hg at once, but the zone the pages hold
// (left to them) and floors of other origins.
TEST_F(Allineamento, PavimentiDelleAltreZoneSeguonoIlComponente)
{
    EseguiBene();
    const XmlNode pavimento = Elemento("Appartamento", "Pavimenti", 0);
    const QString u = Testo(pavimento, "Trasmittanza_Termica/Valore");
    Strato("PSOL", 2).UpdateChildContent("Spessore", "0.16");
    ASSERT_TRUE(RicalcolaComponenti(ambiente));
    ASSERT_EQ(AllineaPavimentiCollegati(ambiente, QStringLiteral("PSOL")), QStringList{QStringLiteral("PAV1")});
    const XmlNode output = Nodo(Dati("PAV1"), "Output");
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));

    EXPECT_TRUE(AggiornaPavimentiZone(zone, strutture, {QStringLiteral("PAV1")}, QStringLiteral("Appartamento")).isEmpty());
    EXPECT_EQ(Testo(pavimento, "Trasmittanza_Termica/Valore"), u);
    EXPECT_TRUE(AggiornaPavimentiZone(zone, strutture, {QStringLiteral("PAV2")}, QString()).isEmpty());
    EXPECT_EQ(AggiornaPavimentiZone(zone, strutture, {QStringLiteral("psol"), QStringLiteral("pav1")}, QString()),
              QStringList{QStringLiteral("Appartamento")});
    EXPECT_NE(Testo(pavimento, "Trasmittanza_Termica/Valore"), u);
    EXPECT_EQ(Testo(pavimento, "Trasmittanza_Termica/Valore"), output.GetChildContent("Trasmittanza_Termica"));
    EXPECT_EQ(pavimento.GetChildContent("Hg"), output.GetChildContent("Hg"));
    EXPECT_EQ(pavimento.GetChildContent("Superficie"), QStringLiteral("50"));
}

// A project written by an older version or by hand: the figures the
// calculation works out again to the same value keep their text, in the
// components and in the zones; a figure that changes is written anew.
TEST_F(Allineamento, UnValoreRicalcolatoUgualeTieneIlSuoTesto)
{
    EseguiBene();
    const XmlNode sud = Elemento("Appartamento", "Opachi", 0);
    struct Testo_
    {
        XmlNode nodo;
        const char* percorso;
        const char* vecchio;
    };
    const Testo_ testi[] = {
        {Dati("PPAR"), "Output/Trasmittanza_Termica", "0.41500"},
        {Strato("PPAR", 1), "Massa_Volumica", "1.4e3"},
        {sud, "Trasmittanza_Termica/Valore", "0.4150"},
        {sud, "Fattore_assorbimento_solare", "0.600"},
        {sud, "Asol", "0.199200"},
    };
    for (const Testo_& t : testi) {
        ASSERT_TRUE(mTestiMemorizzati::StessoNumero(QString::fromLatin1(t.vecchio), Testo(t.nodo, t.percorso)))
            << t.percorso << " " << s(Testo(t.nodo, t.percorso));
        Nodo(t.nodo, t.percorso).SetContent(QString::fromLatin1(t.vecchio));
    }
    EseguiBene();
    for (const Testo_& t : testi)
        EXPECT_EQ(Testo(t.nodo, t.percorso), QString::fromLatin1(t.vecchio)) << t.percorso;

    // Thicker insulation: the U and the solar area change, and are written
    // as the calculation writes them; the absorption factor keeps its text.
    Strato("PPAR", 3).UpdateChildContent("Spessore", "0.10000");
    EseguiBene();
    EXPECT_EQ(Testo(Dati("PPAR"), "Output/Trasmittanza_Termica"), QStringLiteral("0.293"));
    EXPECT_EQ(Testo(sud, "Trasmittanza_Termica/Valore"), QStringLiteral("0.293"));
    EXPECT_EQ(Testo(sud, "Fattore_assorbimento_solare"), QStringLiteral("0.600"));
    EXPECT_EQ(Testo(Strato("PPAR", 1), "Massa_Volumica"), QStringLiteral("1.4e3"));
}
