// The components editor's calculation without its window: layers to results,
// the layer grid's rules, window totals, typed results and the law checks.

#include "test_comuni.h"

#include "components/calcolo_componente.h"
#include "components/physics/vetri_en673.h"

#include "app/messaggi.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"

#include <gtest/gtest.h>

using namespace mCalcoloComponente;

namespace {

// A row as the grid shows it (English symbols: the suite's default locale).
StratoMostrato Strato(const char* codice, const char* spessore, const char* k = "", const char* c = "",
                      const char* rho = "", const char* cp = "", const char* mu = "")
{
    StratoMostrato s;
    s.Codice = QString::fromUtf8(codice);
    s.Spessore = QString::fromUtf8(spessore);
    s.Conduttivita = QString::fromUtf8(k);
    s.Conduttanza = QString::fromUtf8(c);
    s.MassaVolumica = QString::fromUtf8(rho);
    s.CapacitaTermica = QString::fromUtf8(cp);
    s.ResVapDry = QString::fromUtf8(mu);
    return s;
}

// Plaster 15 mm, hollow brick 25 cm, EPS 6 cm, filled from the archives.
QList<StratoMostrato> ParetePrino(const ArchiviMateriali& a)
{
    QList<StratoMostrato> strati{Strato("", "0.015"), Strato("", "0.25"), Strato("", "0.06")};
    const char* codici[] = {"INTONACO", "LATERIZIO", "EPS"};
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(CaricaMaterialeStrato(strati[i], QString::fromLatin1(codici[i]), a));
    return strati;
}

// Texts in the English form, whatever the locale the suite runs under.
class CalcoloComponente : public ::testing::Test
{
    SimboliLocale::Temporanei inglesi_{SimboliLocale::Inglesi()};
};

} // namespace

TEST_F(CalcoloComponente, ParetaATreStratiDallArchivio)
{
    const ArchiviMateriali a = ArchiviDiProva();
    QList<StratoMostrato> strati = ParetePrino(a);
    EXPECT_EQ(strati[0].Descrizione, QStringLiteral("Intonaco di calce e gesso"));
    EXPECT_EQ(strati[0].Conduttivita, QStringLiteral("0.700"));
    EXPECT_EQ(strati[0].Spessore, QStringLiteral("0.015")); // a conductivity material keeps the typed thickness
    EXPECT_EQ(strati[2].ResVapDry, QStringLiteral("10"));   // 187.52 / 18.752 from the permeability

    const EsitoOpaco e = CalcolaOpacoDaStrati(strati, "0.13", "0.04", a);
    ASSERT_TRUE(e.Calcolato);
    // R: 0.015/0.7 + 0.25/0.5 + 0.06/0.04 = 2.021; + 0.17 = 2.191; U = 0.456.
    EXPECT_EQ(e.Risultati[0], QStringLiteral("0.32500"));
    EXPECT_EQ(e.Risultati[1], QStringLiteral("201.800")); // the plaster on the inside left out
    EXPECT_EQ(e.Risultati[2], QStringLiteral("0.130"));
    EXPECT_EQ(e.Risultati[3], QStringLiteral("2.021"));
    EXPECT_EQ(e.Risultati[4], QStringLiteral("0.040"));
    EXPECT_EQ(e.Risultati[5], QStringLiteral("2.191"));
    EXPECT_EQ(e.Risultati[6], QStringLiteral("0.456"));
    EXPECT_FLOAT_EQ(e.MassaTotale, 222.8f);
    EXPECT_NEAR(strati[1].Resistenza, 0.5f, 1e-6);
    EXPECT_NEAR(strati[2].Resistenza, 1.5f, 1e-6);
    // The plaster cell was "True" from the archive; an empty one becomes "0".
    EXPECT_EQ(strati[0].Intonaco, QStringLiteral("True"));
    EXPECT_EQ(strati[1].Intonaco, QStringLiteral("False"));
}

TEST_F(CalcoloComponente, StratoDiConduttanzaEntraConConduttivitaEquivalente)
{
    const ArchiviMateriali a = ArchiviDiProva();
    QList<StratoMostrato> strati{Strato("#C", "0.2", "0", "2.5", "100", "1000")};
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("DocCalcolo13786"));
    const EsitoOpaco e = CalcolaOpacoDaStrati(strati, "0", "0", a, doc);
    EXPECT_EQ(e.Risultati[3], QStringLiteral("0.400"));
    EXPECT_FLOAT_EQ(strati[0].Resistenza, 0.4f);
    // The engine had lambda = C x d = 0.5; the grid still shows 0.
    const XmlNode l = doc.GetChildWithTag("Layers").GetChild(1); // after the internal surface
    EXPECT_NEAR(l.GetChildContent("Thermal_conductivity").toDouble(), 0.5, 1e-6);
    EXPECT_EQ(strati[0].Conduttivita, QStringLiteral("0"));
    EXPECT_EQ(strati[0].Intonaco, QStringLiteral("0"));
}

TEST_F(CalcoloComponente, SenzaStratiNullaESenzaResistenzaUZero)
{
    const ArchiviMateriali a = ArchiviDiProva();
    QList<StratoMostrato> vuoti;
    EXPECT_FALSE(CalcolaOpacoDaStrati(vuoti, "0.13", "0.04", a).Calcolato);
    // Every resistance 0: U is 0, not a division error.
    QList<StratoMostrato> strati{Strato("#Z", "0.1", "0", "0", "100", "1000")};
    const EsitoOpaco e = CalcolaOpacoDaStrati(strati, "0", "0", a);
    EXPECT_EQ(e.Risultati[5], QStringLiteral("0.000"));
    EXPECT_EQ(e.Risultati[6], QStringLiteral("0.000"));
}

TEST_F(CalcoloComponente, ConSeparatoreDecimaleItaliano)
{
    const SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    const ArchiviMateriali a = ArchiviDiProva();
    QList<StratoMostrato> strati{Strato("#L", "0,25", "0,5", "", "800", "840")};
    const EsitoOpaco e = CalcolaOpacoDaStrati(strati, "0,13", "0,04", a);
    EXPECT_EQ(e.Risultati[0], QStringLiteral("0,25000"));
    EXPECT_EQ(e.Risultati[5], QStringLiteral("0,670"));
    EXPECT_EQ(e.Risultati[6], QStringLiteral("1,493"));
}

TEST_F(CalcoloComponente, CaricaMaterialeStrato)
{
    const ArchiviMateriali a = ArchiviDiProva();
    StratoMostrato s = Strato("", "0.1");
    // A conductance material brings its thickness.
    EXPECT_FALSE(CaricaMaterialeStrato(s, "ARIA50", a));
    EXPECT_EQ(s.Spessore, QStringLiteral("0.05000"));
    EXPECT_EQ(s.Conduttanza, QStringLiteral("5.560"));
    // Unknown code: refused, row unchanged.
    EXPECT_TRUE(CaricaMaterialeStrato(s, "NESSUNO", a));
    EXPECT_EQ(s.Codice, QStringLiteral("ARIA50"));
    // "#" leaves the row; an empty code empties it and unticks the plaster.
    EXPECT_FALSE(CaricaMaterialeStrato(s, "#X", a));
    EXPECT_EQ(s.Conduttanza, QStringLiteral("5.560"));
    EXPECT_FALSE(CaricaMaterialeStrato(s, "", a));
    EXPECT_EQ(s.Codice, QString());
    EXPECT_EQ(s.Spessore, QString());
    EXPECT_EQ(s.Intonaco, QStringLiteral("0"));
}

TEST_F(CalcoloComponente, RegolaDelloSpessore)
{
    const ArchiviMateriali a = ArchiviDiProva();
    StratoMostrato aria;
    CaricaMaterialeStrato(aria, "ARIA50", a);
    EXPECT_FALSE(VerificaSpessoreStrato(aria, 0.0)); // an archive conductance material
    StratoMostrato locale = aria;
    locale.Codice = "#ARIA";
    EXPECT_EQ(VerificaSpessoreStrato(locale, 0.0), QStringLiteral("Lo spessore del materiale deve essere maggiore di zero!"));
    EXPECT_TRUE(VerificaSpessoreStrato(Strato("EPS", "0", "0.040", "0.000"), 0.0));
    EXPECT_FALSE(VerificaSpessoreStrato(Strato("EPS", "0.1", "0.040", "0.000"), 0.1));
}

TEST_F(CalcoloComponente, VerificaStratigrafia)
{
    const ArchiviMateriali a = ArchiviDiProva();
    struct Caso
    {
        const char* nome;
        QList<StratoMostrato> strati;
        bool condensa;
        int riga, colonna;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"vuota", {}, false, 0, 1, "Inserire almeno un codice materiale!"},
        {"codice sconosciuto", {Strato("NESSUNO", "0.1")}, false, 0, 1, "Inserire un codice materiale valido!"},
        {"archivio senza lambda ne C", {Strato("CAMERA", "0.1")}, false, 0, 4, "Inserire una conduttività maggiore di zero!"},
        {"archivio spessore 0", {Strato("EPS", "0", "0.040")}, false, 0, 5,
         "Lo spessore del materiale deve essere maggiore di zero!"},
        {"# senza descrizione", {Strato("#A", "0.1", "1")}, false, 0, 2, "Inserire una descrizione per il materiale!"},
        {"# senza lambda", {Strato("#A", "0.1", "0", "0", "1", "1")}, false, 0, 4,
         "Inserire una conduttività maggiore di zero!"},
        {"# senza massa", {Strato("#A", "0.1", "1", "", "0", "1")}, false, 0, 7, "Inserire una massa maggiore di zero!"},
        {"# senza calore specifico", {Strato("#A", "0.1", "1", "", "1", "0")}, false, 0, 8,
         "Inserire una capacità termica specifica del materiale maggiore di zero!"},
        {"# mu 0 senza condensa", {Strato("#A", "0.1", "1", "", "1", "1", "0")}, false, -1, 0, ""},
        {"# mu 0 con condensa", {Strato("#A", "0.1", "1", "", "1", "1", "0")}, true, 0, 9,
         "Inserire un fattore di resistenza alla diffusione del vapore acqueo maggiore di zero!"},
        {"riga vuota dopo la prima", {Strato("#A", "0.1", "1", "", "1", "1"), Strato("", ""),
                                      Strato("NESSUNO", "0.1")}, false, 2, 1, "Inserire un codice materiale valido!"},
        // Physical bounds: the dynamic figures would come out as 0.
        {"# lambda 1e-9", {Strato("#A", "0.1", "0.000000001", "", "1", "1")}, false, 0, 4,
         "La conduttività del materiale non può essere minore di 0,001 W/(m·K)!"},
        {"# lambda al minimo", {Strato("#A", "0.1", "0.001", "", "1", "1")}, false, -1, 0, ""},
        {"# strato di 10^6 m", {Strato("#A", "1000000", "1", "", "1", "1")}, false, 0, 5,
         "Lo spessore dello strato non può superare 10 m!"},
        {"archivio strato di 11 m", {Strato("EPS", "11", "0.040")}, false, 0, 5,
         "Lo spessore dello strato non può superare 10 m!"},
        {"# strato di 10 m", {Strato("#A", "10", "1", "", "1", "1")}, false, -1, 0, ""},
    };
    for (const Caso& c : casi) {
        QList<StratoMostrato> strati = c.strati;
        for (StratoMostrato& s : strati)
            if (s.Codice.startsWith('#') && QString(c.nome) != "# senza descrizione")
                s.Descrizione = "Materiale";
        const EsitoStratigrafia e = VerificaStratigrafia(strati, a, c.condensa);
        EXPECT_EQ(e.Riga, c.riga) << c.nome;
        EXPECT_EQ(e.Colonna, c.colonna) << c.nome;
        EXPECT_EQ(e.Messaggio, QString::fromUtf8(c.messaggio)) << c.nome;
    }
    // An empty grid ends the check with one empty row.
    QList<StratoMostrato> vuota;
    VerificaStratigrafia(vuota, a, false);
    EXPECT_EQ(vuota.size(), 1);
    // A "#" row with conductance 2 and thickness 0.1: conductivity 0.200.
    QList<StratoMostrato> c{Strato("#C", "0.1", "", "2", "10", "10")};
    c[0].Descrizione = "Conduttanza";
    EXPECT_EQ(VerificaStratigrafia(c, a, false).Riga, -1);
    EXPECT_EQ(c[0].Conduttivita, QStringLiteral("0.200"));
}

TEST_F(CalcoloComponente, EliminaStratiVuotiTieneLOrdine)
{
    QList<StratoMostrato> s{Strato("A", ""), Strato("", ""), Strato("B", ""), Strato("", ""), Strato("C", "")};
    EliminaStratiVuoti(s);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].Codice + s[1].Codice + s[2].Codice, QStringLiteral("ABC"));
}

TEST_F(CalcoloComponente, ComandiDellaBarraStrati)
{
    QList<StratoMostrato> s{Strato("A", "")};
    int corrente = 0;
    EXPECT_EQ(ComandoDaTag("Sposta giù"), ComandoStrato::SpostaGiu);
    EXPECT_EQ(ComandoDaTag("altro"), ComandoStrato::Nessuno);
    // The only row deleted: one empty row again.
    EseguiComandoStrati(s, ComandoStrato::Elimina, corrente, true);
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].Codice.isEmpty());
    // Duplicating an empty row appends a second empty one, the cursor on it.
    EseguiComandoStrati(s, ComandoStrato::Duplica, corrente, false);
    EXPECT_EQ(s.size(), 2);
    EXPECT_EQ(corrente, 1);
    s = {Strato("A", ""), Strato("B", ""), Strato("C", "")};
    corrente = 0;
    EseguiComandoStrati(s, ComandoStrato::SpostaSu, corrente, false);
    EXPECT_EQ(s[0].Codice, QStringLiteral("A"));
    corrente = 2;
    EseguiComandoStrati(s, ComandoStrato::SpostaGiu, corrente, false);
    EXPECT_EQ(s[2].Codice, QStringLiteral("C"));
    EseguiComandoStrati(s, ComandoStrato::SpostaSu, corrente, false);
    EXPECT_EQ(s[1].Codice + s[2].Codice, QStringLiteral("CB"));
    EXPECT_EQ(corrente, 1);
    // Azzera answered no: nothing changes; yes: one empty row.
    EseguiComandoStrati(s, ComandoStrato::Azzera, corrente, false);
    EXPECT_EQ(s.size(), 3);
    EseguiComandoStrati(s, ComandoStrato::Azzera, corrente, true);
    EXPECT_EQ(s.size(), 1);
    // Duplicate without a current row.
    corrente = -1;
    QString msg;
    EXPECT_FALSE(EseguiComandoStrati(s, ComandoStrato::Duplica, corrente, false, &msg));
    EXPECT_EQ(msg, QStringLiteral("Selezionare una riga da duplicare!"));
}

TEST_F(CalcoloComponente, MaterialeTrascinatoDalBrowser)
{
    const QString riga = "Laterizi\tLAT\tMattone\tFalse\t0.500\t0.25000\t0.000\t800.000\t840\t0\t18.752\tMateriali";
    const auto s = StratoDaTestoTrascinato(riga);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Codice, QStringLiteral("LAT"));
    EXPECT_EQ(s->ResVapDry, QStringLiteral("10"));
    // Permeability 0 keeps mu 0; a component row is ignored.
    EXPECT_EQ(StratoDaTestoTrascinato(QString(riga).replace("18.752", "0"))->ResVapDry, QStringLiteral("0"));
    EXPECT_FALSE(StratoDaTestoTrascinato(QString(riga).replace("Materiali", "Strutture")));
    EXPECT_FALSE(StratoDaTestoTrascinato("testo qualsiasi"));
}

TEST_F(CalcoloComponente, FattoreDiAssorbimentoDalColore)
{
    ArchiviMateriali a = ArchiviDiProva();
    a.Materiali.GetChildWithTag("Materiali").UpdateChildContent("Colore", "M");
    QList<StratoMostrato> s{Strato("EPS", "0.1"), Strato("INTONACO", "0.01")};
    EXPECT_FLOAT_EQ(FattoreAssorbimento(s, a), 0.6f);
    s.last().Codice = "#X";
    EXPECT_FLOAT_EQ(FattoreAssorbimento(s, a), 0.0f);
    s.last().Codice = "EPS"; // no colour
    EXPECT_FLOAT_EQ(FattoreAssorbimento(s, a), 0.0f);
}

TEST_F(CalcoloComponente, TotaliDelSerramento)
{
    // U 1.4, f 0.6, dR 0.22: 1/U 0.714; U' = 1/(0.714 + 0.22) = 1.070; 0.4 x 1.4 + 0.6 x 1.070 = 1.202.
    EXPECT_EQ(TotaliSerramento(1.4f, "0.6", "0.22"),
              (QStringList{"0.714", "1.400", "0.220", "1.202"}));
    // f or dR 0: U.
    EXPECT_EQ(TotaliSerramento(1.4f, "0", "0.22")[3], QStringLiteral("1.400"));
    EXPECT_EQ(TotaliSerramento(1.4f, "0.6", "")[3], QStringLiteral("1.400"));
    // U 0: every row written, no stale figure.
    EXPECT_EQ(TotaliSerramento(0.0f, "0.6", "0.22"), (QStringList{"0.000", "0.000", "0.220", "0.000"}));
    EXPECT_FLOAT_EQ(mAllineamentoStrutture::TrasmittanzaConChiusure(-1.0f, 0.5f, 0.2f), -1.0f);
}

// A window's row before its boxes are filled: what nobody gave and a Uw not
// worked out are empty cells; a 0 given (no opaque panel) stays 0.
TEST_F(CalcoloComponente, RigaFinestraSenzaValoriNonDati)
{
    ValoriFinestra f;
    f.Uf = 1.8f;
    f.Ignoti.set();
    f.Ignoti[2] = false;  // Ap typed as 0
    f.Ignoti[5] = false;  // Uf from the frame's table
    EXPECT_EQ(RigaFinestra(f), (QStringList{"", "", "0.000", "", "", "1.800", "", "", ""}));
    f.Ignoti.reset();
    f.Ug = 1.1f;
    f.Uw = 1.4f;
    EXPECT_EQ(RigaFinestra(f)[8], QStringLiteral("1.400"));
    EXPECT_EQ(RigaFinestra(f)[0], QStringLiteral("0.000"));
    // The coupled window's Ug is worked out from both: shown even where the
    // inner one's box is empty.
    ValoriFinestra i;
    i.Ag = 1.2f;
    i.Af = 0.3f;
    i.Lg = 4.0f;
    i.Uf = 1.8f;
    i.Ug = 5.8f;
    i.Ignoti[4] = true;
    ValoriFinestra e = i;
    e.UgAccoppiata = 5.8f;
    const EsitoSerramento accoppiato = CalcolaSerramento(2, 0.13f, 0.04f, 40, i, e);
    EXPECT_FALSE(accoppiato.Righe[0][4].isEmpty());
    EXPECT_FALSE(accoppiato.Righe[0][8].isEmpty());
}

TEST_F(CalcoloComponente, SerramentoDoppioEAccoppiato)
{
    ValoriFinestra i;
    i.Ag = 1.2f;
    i.Af = 0.3f;
    i.Lg = 4.0f;
    i.Ug = 1.1f;
    i.Uf = 1.8f;
    i.Psi = 0.06f;
    i.Uw = 1.4f;
    ValoriFinestra e = i;
    e.Uw = 2.0f;
    const EsitoSerramento singolo = CalcolaSerramento(0, 0.13f, 0.04f, 0, i, e);
    EXPECT_FLOAT_EQ(singolo.U, 1.4f);
    ASSERT_EQ(singolo.Righe.size(), 1);
    EXPECT_EQ(singolo.Righe[0], (QStringList{"1.200", "0.300", "0.000", "4.000", "1.100", "1.800", "0.000", "0.060", "1.400"}));

    const EsitoSerramento doppio = CalcolaSerramento(1, 0.13f, 0.04f, 100, i, e);
    ASSERT_EQ(doppio.Righe.size(), 2);
    EXPECT_EQ(doppio.Righe[1][8], QStringLiteral("2.000"));
    const auto atteso = mAllineamentoStrutture::CalcolaDoppioSerramento(0.13f, 0.04f, 1.4f, 2.0f, 100);
    ASSERT_TRUE(atteso);
    EXPECT_FLOAT_EQ(doppio.U, *atteso);
    EXPECT_LT(doppio.U, 1.4f);

    e.UgAccoppiata = 5.8f;
    e.EmissivitaUltimaLastra = 0.0f;
    const EsitoSerramento accoppiato = CalcolaSerramento(2, 0.13f, 0.04f, 40, i, e);
    ASSERT_EQ(accoppiato.Righe.size(), 1);
    float eps = 0.0f;
    const auto ug = mAllineamentoStrutture::CalcolaDoppioSerramentoEmissivita(1.1f, 5.8f, 0.13f, 0.04f, 40, eps);
    EXPECT_FLOAT_EQ(eps, 0.837f);
    EXPECT_EQ(accoppiato.Righe[0][4], mGlobal::FormattaNumeroLocale(*ug, "0.000"));
    // Uw = (Ag Ug + Af Uf + Lg psi) / (Ag + Af)
    const float uw = (1.2f * *ug + 0.3f * 1.8f + 4.0f * 0.06f) / 1.5f;
    EXPECT_NEAR(accoppiato.U, uw, 0.0006);
}

TEST_F(CalcoloComponente, RisultatiOpacoDigitati)
{
    auto valori = [](const char* rsi, const char* u, const char* spessore = "0.3") {
        return QStringList{spessore, "200", rsi, "2", "0.04", "2.5", u, "", "", "", "", ""};
    };
    struct Caso
    {
        QStringList valori;
        int riga, codice;
    };
    const Caso casi[] = {
        {valori("0", "0.4"), -1, 0},     {valori("1", "0.4"), -1, 0},  {valori("1.001", "0.4"), 2, 2},
        {valori("0.13", "7"), -1, 0},    {valori("0.13", "7.01"), 6, 2}, {valori("0.13", "0"), 6, 2},
        {valori("5", "9", ""), 0, 1}, // the thickness first, even with later rows wrong
    };
    for (const Caso& c : casi) {
        const EsitoRisultatiManuali e = VerificaOpacoManuale(c.valori);
        EXPECT_EQ(e.Riga, c.riga) << c.valori.join('|').toStdString();
        EXPECT_EQ(e.Codice, c.codice) << c.valori.join('|').toStdString();
    }
}

namespace {

class VerificheEditor : public CalcoloComponente
{
protected:
    void SetUp() override
    {
        t.Limiti.Verifiche = CaricaFixture("allineamento/verifiche.xml");
        t.Limiti.ProceduraLimitiU = "1";
        t.Limiti.AnnoLimitiU = "2010";
        t.ValoriClimatici = XmlNode::NuovoDocumento("dataroot");
        t.ValoriClimatici.NewChild("Zona_Climatica", "E");
        t.ValoriClimatici.NewChild("Massima_insolazione").AddAttribute("Valore", "320");
        t.CodiceProcedura = "1";
        t.IrradianzaLimite = 290.0f;
        t.Messaggi = &messaggi;
        in.Tipo = "Opaco";
        in.Giacitura = "Strutture opache verticali";
    }
    mAllineamentoStrutture::TabelleVerifiche t;
    RegistroMessaggi messaggi;
    IngressoVerifiche in;
};

} // namespace

TEST_F(VerificheEditor, TrasmittanzaAlLimite)
{
    t.ValoriClimatici.UpdateChildContent("Zona_Climatica", "D"); // limit 0.36
    in.Trasmittanza = true;
    for (const auto& [u, verdetto] : {std::pair{0.36f, "Positiva"}, std::pair{0.361f, "Negativa"}}) {
        in.U = u;
        const EsitoVerifiche e = EseguiVerificheLegge(t, in);
        EXPECT_TRUE(e.Riuscito);
        EXPECT_EQ(e.Limiti[0], QStringLiteral("0.36"));
        EXPECT_EQ(e.Griglia.Valori[0], QStringLiteral("0.36"));
        EXPECT_EQ(e.Griglia.Valori[1], QString::fromLatin1(verdetto)) << u;
        EXPECT_EQ(e.Griglia.Icone[1],
                  QString(verdetto) == "Positiva" ? VerificheMostrate::Icona::Ok : VerificheMostrate::Icona::Errore);
    }
}

TEST_F(VerificheEditor, MassaUgualeAlLimiteENonRichiesta)
{
    in.Massa = in.Periodica = true;
    in.M = 230;
    in.Y = 0.10f;
    EsitoVerifiche e = EseguiVerificheLegge(t, in);
    EXPECT_EQ(e.Griglia.Valori[4], QStringLiteral("320"));
    EXPECT_EQ(e.Griglia.Valori[5], QStringLiteral("Si"));
    EXPECT_EQ(e.Griglia.Valori[8], QStringLiteral("230"));
    EXPECT_EQ(e.Griglia.Valori[9], QStringLiteral("Negativa"));
    EXPECT_EQ(e.Griglia.Valori[7], QStringLiteral("Positiva"));
    EXPECT_EQ(e.Limiti[1], QStringLiteral("230"));
    EXPECT_EQ(e.Limiti[2], QStringLiteral("0.12"));
    // The mass verdict keeps its text while the limit cell shows "-".
    in.CellaLimiteMassa = "-";
    EXPECT_EQ(EseguiVerificheLegge(t, in).Griglia.Valori[9], QString());
    // Irradiance equal to the threshold: not required.
    t.ValoriClimatici.GetChildWithTag("Massima_insolazione").UpdateAttribute("Valore", "290");
    in.CellaLimiteMassa.clear();
    e = EseguiVerificheLegge(t, in);
    EXPECT_EQ(e.Limiti[1], QStringLiteral("n.r."));
    EXPECT_EQ(e.Limiti[2], QStringLiteral("n.r."));
    EXPECT_EQ(e.Griglia.Valori[9], QStringLiteral("Non richiesta"));
    EXPECT_EQ(e.Griglia.Valori[7], QStringLiteral("Non richiesta"));
}

// A verdict only with the figure it judges: a component whose calculation
// left U, the mass or the periodic transmittance empty shows the limits and
// no verdict, and no condensation verdict without a check. The mass passes
// strictly above its limit (279 against 230 is "Positiva").
TEST_F(VerificheEditor, NessunVerdettoSenzaIlValore)
{
    in.Trasmittanza = in.Massa = in.Periodica = in.Condensa = true;
    in.U = 0.30f;
    in.M = 279.0f;
    in.Y = 0.10f;
    in.CondensaSuperficiale = "Positiva";
    in.CondensaInterstiziale = "Negativa";
    EsitoVerifiche e = EseguiVerificheLegge(t, in);
    EXPECT_EQ(e.Griglia.Valori[1], QStringLiteral("Positiva"));
    EXPECT_EQ(e.Griglia.Valori[9], QStringLiteral("Positiva"));
    EXPECT_EQ(e.Griglia.Valori[7], QStringLiteral("Positiva"));
    EXPECT_EQ(e.Griglia.Valori[10], QStringLiteral("Positiva"));
    EXPECT_EQ(e.Griglia.Valori[11], QStringLiteral("Negativa"));

    in.UNota = in.MNota = in.YNota = false;
    in.U = in.M = in.Y = 0.0f;
    in.CondensaSuperficiale.clear();
    in.CondensaInterstiziale.clear();
    e = EseguiVerificheLegge(t, in);
    EXPECT_TRUE(e.Riuscito);
    // The limits stand: they come from the tables.
    EXPECT_EQ(e.Griglia.Valori[0], QStringLiteral("0.34"));
    EXPECT_EQ(e.Griglia.Valori[8], QStringLiteral("230"));
    EXPECT_EQ(e.Griglia.Valori[6], QStringLiteral("0.12"));
    for (int riga : {1, 7, 9, 10, 11}) {
        EXPECT_EQ(e.Griglia.Valori[static_cast<std::size_t>(riga)], QString()) << riga;
        EXPECT_EQ(e.Griglia.Icone[static_cast<std::size_t>(riga)], VerificheMostrate::Icona{}) << riga;
    }
}

// "Required" and the verdicts say the same: with both summer checks not
// required for the position, the row says "No", not "Si".
TEST_F(VerificheEditor, RichiestaComeIVerdetti)
{
    in.Massa = in.Periodica = true;
    in.M = 279.0f;
    in.Y = 0.10f;
    in.Giacitura = "Una giacitura senza limiti estivi";
    const EsitoVerifiche e = EseguiVerificheLegge(t, in);
    EXPECT_EQ(e.Griglia.Valori[9], QStringLiteral("Non richiesta"));
    EXPECT_EQ(e.Griglia.Valori[7], QStringLiteral("Non richiesta"));
    EXPECT_EQ(e.Griglia.Valori[5], QStringLiteral("No"));
    // One of them required: "Si".
    in.Giacitura = "Strutture opache verticali";
    EXPECT_EQ(EseguiVerificheLegge(t, in).Griglia.Valori[5], QStringLiteral("Si"));
}

TEST_F(VerificheEditor, SenzaZonaSiFermaConIlMessaggio11)
{
    t.ValoriClimatici.UpdateChildContent("Zona_Climatica", "");
    in.Trasmittanza = true;
    EXPECT_FALSE(EseguiVerificheLegge(t, in).Riuscito);
    EXPECT_EQ(messaggi.Testi(TipoMessaggio::Errore), QStringList{"Attenzione! Mancano i dati climatici!"});
}

TEST_F(VerificheEditor, FinestraConLimiteDelVetro)
{
    in.Tipo = "Trasparente";
    in.Giacitura = "Chiusure trasparenti";
    in.Trasmittanza = true;
    in.U = 2.0f;
    in.Ug = 1.8f;
    EsitoVerifiche e = EseguiVerificheLegge(t, in);
    EXPECT_EQ(e.Griglia.Valori[1], QStringLiteral("Positiva"));
    EXPECT_EQ(e.Griglia.Valori[2], QStringLiteral("1.7"));
    EXPECT_EQ(e.Griglia.Valori[3], QStringLiteral("Negativa"));
    EXPECT_EQ(RigheVerificheVisibili(in, true)[3], true);
    // A double window: glass limit, no glass verdict.
    in.TipoSerramento = 1;
    e = EseguiVerificheLegge(t, in);
    EXPECT_EQ(e.Griglia.Valori[2], QStringLiteral("1.7"));
    EXPECT_EQ(e.Griglia.Valori[3], QString());
    EXPECT_EQ(RigheVerificheVisibili(in, true)[2], false);
}

TEST_F(VerificheEditor, RigheMostrate)
{
    in.Periodica = true;
    auto v = RigheVerificheVisibili(in, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), true), 4);
    EXPECT_TRUE(v[4] && v[5] && v[6] && v[7]);
    in.Massa = true;
    v = RigheVerificheVisibili(in, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), true), 6);
    in.Condensa = true;
    v = RigheVerificheVisibili(in, false);
    EXPECT_TRUE(v[10] && v[11]);
    // Any other kind never shows the summer rows.
    in.Tipo = "Trasparente";
    v = RigheVerificheVisibili(in, false);
    EXPECT_EQ(std::count(v.begin(), v.end(), true), 1);
}

TEST_F(CalcoloComponente, IrradianzaDelSito)
{
    XmlNode clima = XmlNode::NuovoDocumento("dataroot");
    clima.NewChild("Zona_Climatica", "E");
    XmlNode massima = clima.NewChild("Massima_insolazione");
    struct Caso
    {
        const char* irradianza;
        float soglia;
        bool spunte;
        const char* testo;
    };
    const Caso casi[] = {{"250", 290, false, "Non richiesta. Irradianza<290 W/m²"},
                         {"320", 290, true, "Irradianza>290 W/m²"},
                         {"290", 290, true, "Irradianza>290 W/m²"}};
    for (const Caso& c : casi) {
        massima.UpdateAttribute("Valore", c.irradianza);
        const StatoIrradianza s = ImpostaVerificaIrradianza(clima, c.soglia);
        EXPECT_EQ(s.Massa, c.spunte) << c.irradianza;
        EXPECT_EQ(s.Periodica, c.spunte) << c.irradianza;
        EXPECT_EQ(s.Testo, QString::fromUtf8(c.testo));
    }
    // Threshold 0: only the periodic check, no text.
    const StatoIrradianza zero = ImpostaVerificaIrradianza(clima, 0.0f);
    EXPECT_FALSE(zero.Massa);
    EXPECT_TRUE(zero.Periodica);
    EXPECT_TRUE(zero.Testo.isEmpty());
    // Zone F: both unticked.
    clima.UpdateChildContent("Zona_Climatica", "F");
    const StatoIrradianza f = ImpostaVerificaIrradianza(clima, 290.0f);
    EXPECT_FALSE(f.Massa || f.Periodica);
    EXPECT_EQ(f.Testo, QStringLiteral("Non richiesta. Zona geografica F"));
    // No irradiance: both unticked, text unchanged.
    clima.UpdateChildContent("Zona_Climatica", "E");
    clima.RemoveChild("Massima_insolazione");
    const StatoIrradianza senza = ImpostaVerificaIrradianza(clima, 290.0f);
    EXPECT_FALSE(senza.Massa || senza.Periodica || senza.TestoCambiato);

    EXPECT_EQ(GiacituraVerificheDaIndice(1, "4"), QStringLiteral("Orizzontale verso l'esterno o verso locali non riscaldati"));
    EXPECT_EQ(GiacituraVerificheDaIndice(1, "1"), QStringLiteral("Copertura"));
    EXPECT_EQ(GiacituraVerificheDaIndice(5, "1"), QString());
}
