// The stored component: what the editor shows written into the "Struttura"
// element, in the order its readers rely on, and read back as shown, without
// any calculation. Texts are compared in the locale the test runs under.
#include "components/elemento_struttura.h"

#include "app/simboli_locale.h"
#include "test_comuni.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

namespace {

using namespace TipoStruttura;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

QString L(const char* testo)
{
    QString t = QString::fromUtf8(testo);
    t.replace(u'.', SimboliLocale::Correnti().decimale);
    return t;
}

QStringList Figli(const XmlNode& n)
{
    QStringList t;
    for (int i = 0; i < n.GetNumChildren(); ++i)
        t.append(n.GetChild(i).GetTag());
    return t;
}

XmlNode Documento(bool progetto)
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    if (!progetto)
        doc.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
    return doc;
}

ArchiviMateriali ArchiviConVetro()
{
    ArchiviMateriali a = ArchiviDiProva();
    XmlNode v = a.MaterialiUtente.NewChild(QStringLiteral("Materiali"));
    v.AddAttribute(QStringLiteral("id"), QStringLiteral("FLOAT"));
    v.NewChild(QStringLiteral("Categoria"), QStringLiteral("VET"));
    v.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Vetro float"));
    v.NewChild(QStringLiteral("ConduttivitaCalcolo"), QStringLiteral("1.2"));
    return a;
}

struct Salvato
{
    XmlNode doc, s;
    ComponenteEditor c;
    ElementoMostrato m;
    QStringList problemi;
};

// Saves the record as a new component and loads it back into an emptied one.
Salvato Giro(const ComponenteEditor& c, ElementoMostrato m, bool progetto = true,
             const ArchiviMateriali& archivi = ArchiviConVetro())
{
    Salvato r;
    r.doc = Documento(progetto);
    r.s = mElementoStruttura::Salvaxml(r.doc, c, m, progetto, 1, QString(), -1);
    r.c.AzzeraVideata();
    r.m.Azzera();
    r.problemi = mElementoStruttura::CaricaComponente(r.s, r.c, r.m, progetto, archivi);
    return r;
}

ComponenteEditor Base(int tipo, const char* codice = "M1")
{
    ComponenteEditor c;
    c.ScegliTipoComponente(tipo, true);
    c.TipoComponente = tipo;
    c.Codice = QString::fromLatin1(codice);
    c.Descrizione = QStringLiteral("Parete <nord> & \"sud\"");
    c.Descrizione1 = QStringLiteral("seconda riga");
    return c;
}

StratoMostrato StratoDaCodice(const char* codice, const char* spessore, const char* mu = "10")
{
    StratoMostrato s;
    s.Codice = QString::fromLatin1(codice);
    s.Spessore = L(spessore);
    s.ResVapDry = QString::fromLatin1(mu);
    s.Conduttivita = L("0.7");
    s.Resistenza = 0.1714f;
    return s;
}

// The time shift is calculated to the hundredth of an hour and shown so.
QStringList RisultatiOpaco()
{
    QStringList r;
    for (const char* v : {"0.30000", "350.000", "0.130", "2.100", "0.040", "2.270", "0.441", "55.000", "40.000", "0.120",
                          "0.270", "9.50"})
        r.append(L(v));
    return r;
}

TEST(ElementoStruttura, OpacoDaStratigrafiaOrdineFormatiERitorno)
{
    ComponenteEditor c = Base(Opaco);
    c.ScegliGiacitura(0);
    c.Giacitura = 0;
    c.Rsi = L("0.13");
    c.Rse = L("0.04");
    c.FattoreAssorbimento = L("0.6");
    c.VerificaTrasmittanza = true;
    c.GiacituraVerifiche = QStringLiteral("Chiusure verticali");
    ElementoMostrato m;
    m.Azzera();
    StratoMostrato proprio = StratoDaCodice("#PROP", "0.05");
    proprio.Categoria = QStringLiteral("ISO");
    proprio.Descrizione = QStringLiteral("Pannello su misura");
    proprio.Conduttivita = L("0.035");
    m.Strati = {StratoDaCodice("INTONACO", "0.015"), StratoDaCodice("LATERIZIO", "0.12"), proprio, StratoDaCodice("SPARITO", "0.02")};
    m.Risultati = RisultatiOpaco();
    m.Verifiche.Valori[0] = L("0.34");
    m.Verifiche.Valori[1] = QStringLiteral("Negativa");
    XmlNode d13786 = XmlNode::NuovoDocumento(QStringLiteral("Output"));
    d13786.NewChild(QStringLiteral("Period"), QStringLiteral("24"));
    m.Risultati13786 = d13786;

    Salvato r = Giro(c, m);
    EXPECT_EQ(r.s.GetAttrValue(QStringLiteral("id")), QStringLiteral("M1"));
    EXPECT_EQ(r.s.GetAttrValue(QStringLiteral("Tipo_Di_Componente")), QStringLiteral("Opaco"));
    EXPECT_EQ(Figli(r.s), (QStringList{"Descrizione", "Descrizione1", "Tipo_Di_Componente", "Dati_Componente"}));
    const XmlNode dati = r.s.GetChildWithTag(QStringLiteral("Dati_Componente"));
    EXPECT_EQ(Figli(dati), (QStringList{"Origine_Dei_Dati", "Giacitura", "Rsi", "Rse", "Verifiche", "Layers",
                                        "Fattore_assorbimento_solare", "Output"}));
    EXPECT_EQ(dati.GetChildContent(QStringLiteral("Rsi")), QStringLiteral("0.13"));
    EXPECT_EQ(dati.GetChildContent(QStringLiteral("Fattore_assorbimento_solare")), QStringLiteral("0.6"));
    EXPECT_EQ(Figli(dati.GetChildWithTag(QStringLiteral("Verifiche"))),
              (QStringList{"Giacitura", "Trasmittanza_Termica", "Massa", "Sfasamento", "Verifica_Igrometrica"}));
    const XmlNode layers = dati.GetChildWithTag(QStringLiteral("Layers"));
    ASSERT_EQ(layers.GetNumChildren(), 4);
    const XmlNode l2 = layers.GetChild(1);
    EXPECT_EQ(Figli(l2), (QStringList{"id", "Categoria", "Codice", "Descrizione", "Intonaco", "ConduttivitaCalcolo",
                                      "Spessore", "Conduttanza", "Massa_Volumica", "Capacita_Termica", "ResVapDry", "Sd",
                                      "Resistenza"}));
    EXPECT_EQ(l2.GetChildContent(QStringLiteral("id")), QStringLiteral("2"));
    EXPECT_EQ(l2.GetChildContent(QStringLiteral("Spessore")), QStringLiteral("0.12000"));
    EXPECT_EQ(l2.GetChildContent(QStringLiteral("Sd")), QStringLiteral("1.20000"));
    EXPECT_EQ(l2.GetChildContent(QStringLiteral("ConduttivitaCalcolo")), QStringLiteral("0.700"));
    EXPECT_EQ(l2.GetChildContent(QStringLiteral("Resistenza")), QStringLiteral("0.171"));
    const XmlNode out = dati.GetChildWithTag(QStringLiteral("Output"));
    EXPECT_EQ(Figli(out), (QStringList{"Spessore", "Massa_Superficiale", "Massa_Frontale", "Massa_Totale", "Rsi",
                                       "Resistenza_Materiali", "Rse", "Resistenza", "Trasmittanza_Termica",
                                       "Capacita_Termica_Specifica", "Periodic_Thermal_Transmittance", "Risultati_13786",
                                       "Verifica_Trasmittanza"}));
    EXPECT_EQ(out.GetChildContent(QStringLiteral("Trasmittanza_Termica")), QStringLiteral("0.441"));
    EXPECT_EQ(LeggiContenuto(out, QStringLiteral("Verifica_Trasmittanza"), QStringLiteral("Limite_Di_Legge")),
              QStringLiteral("0.34"));

    // Loading: materials from the archives with the stored thicknesses, the
    // "#" layer from the element, the lost material named; results as stored.
    EXPECT_TRUE(r.problemi.isEmpty()) << r.problemi.join(u'\n').toStdString();
    EXPECT_EQ(r.c.TipoComponente, Opaco);
    EXPECT_EQ(r.c.Descrizione, c.Descrizione);
    EXPECT_EQ(r.c.Giacitura, 0);
    EXPECT_EQ(r.c.Rsi, L("0.13"));
    EXPECT_EQ(r.c.FattoreAssorbimento, L("0.60"));
    EXPECT_TRUE(r.c.VerificaTrasmittanza);
    EXPECT_EQ(r.c.GiacituraVerifiche, QStringLiteral("Chiusure verticali"));
    ASSERT_EQ(r.m.Strati.size(), 4);
    EXPECT_EQ(r.m.Strati[1].Descrizione, QStringLiteral("Mattone forato"));
    EXPECT_EQ(r.m.Strati[1].Conduttivita, L("0.500"));
    EXPECT_EQ(r.m.Strati[1].Spessore, L("0.12"));
    EXPECT_EQ(r.m.Strati[2].Descrizione, QStringLiteral("Pannello su misura"));
    EXPECT_EQ(r.m.Strati[2].Conduttivita, L("0.035"));
    EXPECT_EQ(r.m.Strati[2].Spessore, L("0.05000"));
    EXPECT_EQ(r.m.Strati[3].Descrizione, QStringLiteral("Materiale non esistente!"));
    EXPECT_EQ(r.m.Strati[3].Spessore, L("0.02"));
    EXPECT_EQ(r.m.Risultati, RisultatiOpaco());
    EXPECT_EQ(r.m.Verifiche.Valori[1], QStringLiteral("Negativa"));
    EXPECT_EQ(r.m.Verifiche.Icone[1], VerificheMostrate::Icona::Errore);

    // The dynamic results are taken over once: a second save has none.
    ElementoMostrato m2 = r.m;
    const XmlNode s2 = mElementoStruttura::Salvaxml(r.doc, r.c, m2, true, 2, QStringLiteral("M1"), 0);
    EXPECT_EQ(s2, r.s);
    EXPECT_FALSE(TrovaNodo(s2, QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
                           QStringLiteral("Risultati_13786")));
}

TEST(ElementoStruttura, OpacoManualeEArchivio)
{
    ComponenteEditor c = Base(Opaco);
    c.OrigineDatiOpaco = 1;
    c.FattoreAssorbimento = L("0.3");
    ElementoMostrato m;
    m.Azzera();
    m.Risultati = RisultatiOpaco();
    Salvato r = Giro(c, m);
    const XmlNode dati = r.s.GetChildWithTag(QStringLiteral("Dati_Componente"));
    EXPECT_EQ(Figli(dati), (QStringList{"Origine_Dei_Dati", "Giacitura", "Verifiche", "Fattore_assorbimento_solare", "Output"}));
    EXPECT_EQ(Figli(dati.GetChildWithTag(QStringLiteral("Verifiche"))),
              (QStringList{"Trasmittanza_Termica", "Massa", "Sfasamento", "Giacitura"}));
    EXPECT_EQ(LeggiContenuto(dati, QStringLiteral("Giacitura"), QStringLiteral("Codice")), QStringLiteral("0"));
    EXPECT_EQ(r.c.OrigineDatiOpaco, 1);
    EXPECT_EQ(r.c.Giacitura, -1);
    EXPECT_EQ(r.m.Risultati, RisultatiOpaco());

    // The archive stores no law checks and puts a new component after "Versione".
    Salvato a = Giro(c, m, false);
    EXPECT_FALSE(TrovaNodo(a.s, QStringLiteral("Dati_Componente"), QStringLiteral("Verifiche")));
    EXPECT_EQ(a.doc.GetChild(0).GetTag(), QStringLiteral("Versione"));
    const XmlNode secondo = mElementoStruttura::Salvaxml(a.doc, c, m, false, 1, QString(), 0);
    EXPECT_EQ(a.doc.GetChild(1), secondo);
}

FinestraMostrata Finestra(int lastre)
{
    FinestraMostrata f;
    f.Azzera();
    f.Ag = L("1.2");
    f.Af = L("0.3");
    f.Ap = QStringLiteral("0");
    f.Lg = L("4.5");
    f.TipoTelaio = 2;
    f.Distanza = QStringLiteral("12");
    f.A2 = QStringLiteral("10");
    f.A7 = QStringLiteral("11");
    f.A4 = QStringLiteral("12");
    f.A8 = QStringLiteral("13");
    f.Uf = L("2.4");
    f.Up = L("0.8");
    f.ImpostaLastre(lastre);
    f.Vetri[0].Codice = QStringLiteral("FLOAT");
    f.Vetri[0].Spessore = QStringLiteral("4");
    if (lastre > 1) {
        f.Vetri[1].Spessore = QStringLiteral("16");
        f.Vetri[1].TipoGas = QStringLiteral("Argon");
    }
    f.Ug = L("1.1");
    f.TipoTelaioDistanziatore = 6;
    f.Trattamento = 1;
    f.Efficienza = true;
    f.PsiG = L("0.04");
    return f;
}

QStringList RigaFinestra() { return {L("1.200"), L("0.300"), L("0.000"), L("4.500"), L("1.100"), L("2.400"), L("0.800"), L("0.040"), L("1.500")}; }

TEST(ElementoStruttura, FinestreSingolaDoppiaAccoppiata)
{
    struct Caso
    {
        int tipo, lastre;
        bool composizione;
        QStringList elementi, righe;
    };
    const Caso casi[] = {
        {0, 1, false, {"Serramento"}, {"Serramento"}},
        {0, 3, true, {"Serramento"}, {"Serramento"}},
        {1, 2, false, {"Serramento_Interno", "Serramento_Esterno"}, {"Serramento_Interno", "Serramento_Esterno"}},
        {2, 3, false, {"Serramento_Interno", "Serramento_Esterno"}, {"Serramento_Interno"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.tipo * 10 + k.lastre);
        ComponenteEditor c = Base(Trasparente, "F1");
        c.TipoSerramento = k.tipo;
        c.DistanzaTelai = QStringLiteral("40");
        c.Giacitura = 0;
        c.Rsi = L("0.13");
        c.Rse = L("0.04");
        c.ScegliTapparelle(true);
        c.OrigineTapparelle = 0;
        c.TipoTapparella = 1;
        c.Permeabilita = 2;
        c.DR = L("0.19");
        c.Emissivita = L("0.837");
        c.OrigineGgln = 0;
        c.TipoVetro = 1;
        c.Ggl = L("0.75");
        c.VerificaTrasmittanza = true;
        ElementoMostrato m;
        m.Azzera();
        m.Finestre[0] = Finestra(k.lastre);
        m.Finestre[1] = Finestra(k.lastre);
        if (k.composizione) {
            m.Finestre[0].OrigineDimensioni = 1;
            m.Finestre[0].Composizione.LarghezzaForo = 120.5f;
            m.Finestre[0].Composizione.NumeroAnte = 2;
            m.Finestre[0].Composizione.TelaioElementi = QStringLiteral("5-5-5-5;6-6-6-6");
            m.Finestre[0].Composizione.SopralucePresente = true;
        }
        m.RigheSerramento = {RigaFinestra(), RigaFinestra()};
        m.TotaliSerramento = {L("0.667"), L("1.500"), L("0.190"), L("1.300")};
        m.Verifiche.EsisteLimiteVetro = true;
        m.Verifiche.Valori = {L("2.0"), QStringLiteral("Positiva"), L("1.7"), QStringLiteral("Positiva")};
        Salvato r = Giro(c, m);
        EXPECT_TRUE(r.problemi.isEmpty()) << r.problemi.join(u'\n').toStdString();
        const XmlNode dati = r.s.GetChildWithTag(QStringLiteral("Dati_Componente"));
        QStringList attesi{"Tipo_Serramento"};
        if (k.tipo != 0)
            attesi << "Distanza";
        attesi << "Origine_Dei_Dati" << "Giacitura" << "Rsi" << "Rse" << "Verifiche" << k.elementi
               << "Resistenza_Termica_Aggiuntiva" << "Apporti_Solari" << "Output";
        EXPECT_EQ(Figli(dati), attesi);
        QStringList out = k.righe;
        out << "Resistenza" << "Trasmittanza_Termica" << "Resistenza_Termica_Aggiuntiva" << "Trasmittanza_Totale"
            << "Verifica_Trasmittanza";
        if (k.tipo != 1)
            out << "Verifica_Vetri";
        EXPECT_EQ(Figli(dati.GetChildWithTag(QStringLiteral("Output"))), out);
        const XmlNode primo = dati.GetChildWithTag(k.elementi.first());
        QStringList figli{"Origine_Dimensioni"};
        if (k.composizione)
            figli << "AutoComposizione";
        figli << "Ag" << "Af" << "Ap" << "Numero_Lastre" << "Lg" << "Telaio" << "Pannelli" << "Vetro";
        if (k.lastre > 1)
            figli << "Distanziatore";
        EXPECT_EQ(Figli(primo), figli);
        EXPECT_EQ(Figli(primo.GetChildWithTag(QStringLiteral("Telaio"))),
                  (QStringList{"Origine_Dei_Dati", "Tipo_Telaio", "Distanza", "A2", "A7", "A4", "A8", "Trasmittanza_Termica"}));
        QStringList vetri{"Origine_Dei_Dati", "Vetro_1"};
        if (k.lastre >= 2)
            vetri << "Intercapedine_1" << "Vetro_2";
        if (k.lastre == 3)
            vetri << "Intercapedine_2" << "Vetro_3";
        vetri << "Trasmittanza_Termica";
        EXPECT_EQ(Figli(primo.GetChildWithTag(QStringLiteral("Vetro"))), vetri);
        EXPECT_EQ(primo.GetChildContent(QStringLiteral("Ag")), QStringLiteral("1.2"));
        if (k.tipo == 2)
            EXPECT_EQ(Figli(dati.GetChildWithTag(QStringLiteral("Serramento_Esterno"))),
                      (QStringList{"Origine_Dimensioni", "Ag", "Numero_Lastre", "Vetro"}));
        EXPECT_EQ(LeggiContenuto(dati, QStringLiteral("Output"), k.righe.first(), QStringLiteral("Kw")), QStringLiteral("1.500"));

        // Read back as shown.
        EXPECT_EQ(r.c.TipoSerramento, k.tipo);
        EXPECT_TRUE(r.c.Tapparelle);
        EXPECT_EQ(r.c.TipoTapparella, 1);
        EXPECT_EQ(r.c.Permeabilita, 2);
        EXPECT_EQ(r.c.DR, L("0.19"));
        EXPECT_EQ(r.c.TipoVetro, 1);
        EXPECT_EQ(r.c.Ggl, L("0.75"));
        const FinestraMostrata& f = r.m.Finestre[0];
        EXPECT_EQ(f.NumeroLastre, k.lastre);
        EXPECT_EQ(f.Ag, L("1.2"));
        EXPECT_EQ(f.TipoTelaio, 2);
        EXPECT_EQ(f.A8, QStringLiteral("13"));
        EXPECT_EQ(f.Vetri[0].Conduttivita, L("1.200"));   // from the archive's glass
        if (k.lastre > 1) {
            EXPECT_EQ(f.Vetri[1].TipoGas, QStringLiteral("Argon"));
            EXPECT_TRUE(f.Efficienza);
            EXPECT_EQ(f.Trattamento, 1);
        }
        if (k.composizione) {
            EXPECT_EQ(f.OrigineDimensioni, 1);
            EXPECT_FLOAT_EQ(f.Composizione.LarghezzaForo, 120.5f);
            EXPECT_EQ(f.Composizione.TelaioElementi, QStringLiteral("5-5-5-5;6-6-6-6"));
            EXPECT_TRUE(f.Composizione.SopralucePresente);
        }
        ASSERT_EQ(r.m.RigheSerramento.size(), k.righe.size());
        EXPECT_EQ(r.m.RigheSerramento[0], RigaFinestra());
        EXPECT_EQ(r.m.TotaliSerramento[3], L("1.300"));
    }
}

TEST(ElementoStruttura, FinestraSenzaElementoSegnalataNonFerma)
{
    ComponenteEditor c = Base(Trasparente, "F2");
    ElementoMostrato m;
    m.Azzera();
    Salvato r = Giro(c, m);
    XmlNode dati = r.s.GetChildWithTag(QStringLiteral("Dati_Componente"));
    dati.RemoveChild(QStringLiteral("Serramento"));
    dati.GetChildWithTag(QStringLiteral("Tipo_Serramento")).UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("x"));
    ComponenteEditor c2;
    ElementoMostrato m2;
    m2.Azzera();
    const QStringList problemi = mElementoStruttura::CaricaComponente(r.s, c2, m2, true, ArchiviConVetro());
    EXPECT_EQ(problemi.size(), 2);
    EXPECT_EQ(c2.TipoSerramento, 0);
    EXPECT_EQ(m2.Finestre[0].NumeroLastre, 1);
}

TEST(ElementoStruttura, PonteTermicoECassonetto)
{
    ComponenteEditor pt = Base(PonteTermico, "PT1");
    pt.OrigineDatiPonteTermico = 0;
    pt.TipoPonteTermico = 2;
    pt.ImmaginePonteTermico = 3;
    pt.Dimensioni = 1;
    pt.TrasmittanzaPT = L("0.15");
    ElementoMostrato m;
    m.Azzera();
    Salvato r = Giro(pt, m);
    const XmlNode dati = r.s.GetChildWithTag(QStringLiteral("Dati_Componente"));
    EXPECT_EQ(Figli(dati), (QStringList{"Origine_Dei_Dati", "Tipo_Di_Ponte_Termico", "Immagine_Ponte_Termico",
                                        "Dimensioni_Ponte_Termico", "Trasmittanza_Termica"}));
    EXPECT_EQ(dati.GetChildContent(QStringLiteral("Trasmittanza_Termica")), QStringLiteral("0.15"));
    EXPECT_EQ(LeggiContenuto(dati, QStringLiteral("Tipo_Di_Ponte_Termico"), QStringLiteral("Codice")), QStringLiteral("3"));
    EXPECT_EQ(r.c.TipoPonteTermico, 2);
    EXPECT_EQ(r.c.ImmaginePonteTermico, 3);
    EXPECT_EQ(r.c.Dimensioni, 1);
    EXPECT_EQ(r.c.TrasmittanzaPT, L("0.150"));

    pt.OrigineDatiPonteTermico = 1;
    Salvato manuale = Giro(pt, m);
    EXPECT_EQ(Figli(manuale.s.GetChildWithTag(QStringLiteral("Dati_Componente"))),
              (QStringList{"Origine_Dei_Dati", "Trasmittanza_Termica"}));

    ComponenteEditor cs = Base(Speciale, "C1");
    cs.TipoSpeciale = Cassonetto;
    cs.FattoreAssorbimento = L("0.6");
    cs.OrigineCassonetti = 1;
    cs.TrasmittanzaCassonetto = L("1.2");
    Salvato rc = Giro(cs, m);
    EXPECT_EQ(rc.s.GetAttrValue(QStringLiteral("Tipo_Di_Componente")), QStringLiteral("Cassonetto"));
    EXPECT_EQ(Figli(rc.s), (QStringList{"Descrizione", "Descrizione1", "Tipo_Di_Componente", "Tipo_Speciale", "Dati_Componente"}));
    EXPECT_EQ(LeggiContenuto(rc.s, QStringLiteral("Dati_Componente"), QStringLiteral("Trasmittanza_Termica"),
                             QStringLiteral("Valore")),
              QStringLiteral("1.200"));
    EXPECT_EQ(rc.c.TipoSpeciale, Cassonetto);
    EXPECT_EQ(rc.c.FattoreAssorbimento, L("0.60"));
    EXPECT_EQ(rc.c.OrigineCassonetti, 1);
    EXPECT_EQ(rc.c.TrasmittanzaCassonetto, L("1.200"));
}

TEST(ElementoStruttura, PavimentiDeiQuattroTipi)
{
    const int righe[] = {10, 12, 12, 14};
    for (int tipo = 0; tipo < 4; ++tipo) {
        SCOPED_TRACE(tipo);
        ComponenteEditor c = Base(Speciale, "P1");
        c.TipoSpeciale = Pavimento;
        c.TipoPavimento = tipo;
        c.VerificaTrasmittanza = tipo == 2;
        c.GiacituraVerifiche = QStringLiteral("Pavimenti");
        ElementoMostrato m;
        m.Azzera();
        m.AreaPavimento = L("80.5");
        m.PerimetroPavimento = QStringLiteral("36");
        m.InputPavimento = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
        XmlNode or_ = m.InputPavimento.NewChild(QStringLiteral("Struttura_OR"));
        or_.NewChild(QStringLiteral("Codice"), QStringLiteral("M1"));
        m.InputPavimento.NewChild(QStringLiteral("Ponte_Termico")).NewChild(QStringLiteral("Ponte_Termico_Presente"),
                                                                            QStringLiteral("False"));
        for (int i = 0; i < righe[tipo]; ++i)
            m.Risultati.append(L(i < 2 ? "80.50" : "0.350"));
        m.Verifiche.Valori[0] = L("0.33");
        m.Verifiche.Valori[1] = QStringLiteral("Positiva");
        Salvato r = Giro(c, m);
        const XmlNode dati = r.s.GetChildWithTag(QStringLiteral("Dati_Componente"));
        EXPECT_EQ(Figli(dati), (QStringList{"Tipo_Pavimento", "Verifiche", "Area", "Perimetro", "Struttura_OR",
                                            "Ponte_Termico", "Output"}));
        EXPECT_EQ(dati.GetChildContent(QStringLiteral("Area")), QStringLiteral("80.5"));
        const XmlNode out = dati.GetChildWithTag(QStringLiteral("Output"));
        EXPECT_EQ(out.GetNumChildren(), righe[tipo] + (tipo == 2 ? 1 : 0));
        EXPECT_EQ(r.c.TipoPavimento, tipo);
        EXPECT_EQ(r.m.AreaPavimento, L("80.5"));
        EXPECT_EQ(Figli(r.m.InputPavimento), (QStringList{"Struttura_OR", "Ponte_Termico"}));
        ASSERT_EQ(r.m.Risultati.size(), righe[tipo]);
        EXPECT_EQ(r.m.Risultati[0], L("80.50"));
        EXPECT_EQ(r.m.Risultati[4], L("0"));   // heat capacity shown whole
        EXPECT_EQ(r.m.Risultati[5], L("0.350"));
        EXPECT_EQ(r.c.VerificaTrasmittanza, tipo == 2);
    }
}

RisultatiCondensaInterstiziale Glaser(int strati)
{
    RisultatiCondensaInterstiziale g;
    const int n = strati + 2;
    g.NumeroStrati = static_cast<std::int16_t>(n);
    for (int m = 1; m <= 12; ++m) {
        g.TemperaturaEsterna[m] = -2.4f;
        g.PressioneEsterna[m] = 1234.4f;
        QStringList t, p, gc, cond;
        for (int i = 0; i < n; ++i) {
            t << QStringLiteral("-2.4");
            p << QStringLiteral("1234.4");
            gc << L("0.0000049");
            cond << (i == 1 ? QStringLiteral("True") : QStringLiteral("False"));
        }
        g.ListaTemperatura[m] = t.join(u'|');
        g.ListaPressioneSaturazione[m] = p.join(u'|');
        g.ListaPressioneVapore[m] = p.join(u'|');
        g.ListaGc[m] = gc.join(u'|');
        g.ListaMa[m] = gc.join(u'|');
        g.ListaCondensa[m] = cond.join(u'|');
    }
    return g;
}

TEST(ElementoStruttura, VerificaIgrometricaPuntiDiGlaserEStrutturaLeggera)
{
    ComponenteEditor c = Base(Opaco);
    c.VerificaCondensa = true;
    c.OrigineDatiPressInt = 1;
    c.UmRel = L("65.5");
    c.UmCritica = QStringLiteral("80");
    ElementoMostrato m;
    m.Azzera();
    m.Strati = {StratoDaCodice("INTONACO", "0.015"), StratoDaCodice("LATERIZIO", "0.12")};
    for (int r = 0; r < 4; ++r)
        for (int mese = 0; mese < 12; ++mese)
            m.Igrometrica.Contorno[r][mese] = L("1.5");
    for (int mese = 0; mese < 12; ++mese)
        m.Igrometrica.Superficiale.append(QStringList(10, L("0.25")));
    m.Igrometrica.EsitoSuperficiale = QStringLiteral("Positiva");
    m.Igrometrica.MeseCritico = QStringLiteral("Gennaio");
    m.Igrometrica.FRsiMax = 0.5f;
    m.Igrometrica.FRsi = 0.9f;
    m.Igrometrica.Glaser = Glaser(2);
    m.Igrometrica.ElencoInterfacce = QStringLiteral("Interfaccia 1?vlx?");
    m.Igrometrica.EsitoInterstiziale = QStringLiteral("Negativa");
    Salvato r = Giro(c, m);
    const XmlNode vi = TrovaNodo(r.s, QStringLiteral("Dati_Componente"), QStringLiteral("Verifica_Igrometrica"));
    ASSERT_TRUE(vi);
    EXPECT_EQ(Figli(vi), (QStringList{"Condizioni_Al_Contorno", "Condensa_Superficiale", "Condensa_Interstiziale"}));
    const XmlNode cc = vi.GetChildWithTag(QStringLiteral("Condizioni_Al_Contorno"));
    EXPECT_EQ(Figli(cc), (QStringList{"Struttura_Leggera", "Interno", "Esterno", "Temperatura_Interna",
                                      "Temperatura_Esterna", "Pressione_Interna", "Pressione_Esterna"}));
    EXPECT_EQ(LeggiContenuto(cc, QStringLiteral("Interno"), QStringLiteral("Pressione"), QStringLiteral("Umidita_Relativa")),
              QStringLiteral("65.5"));
    const XmlNode te = cc.GetChildWithTag(QStringLiteral("Temperatura_Esterna"));
    ASSERT_EQ(te.NumAttributes(), 12);
    EXPECT_EQ(te.GetAttributeName(0), QStringLiteral("Gennaio"));
    EXPECT_EQ(te.GetAttributeName(11), QStringLiteral("Dicembre"));
    EXPECT_EQ(te.GetAttrValue(QStringLiteral("Marzo")), QStringLiteral("1.5"));
    EXPECT_TRUE(te.GetContent().isEmpty());
    const XmlNode ci = vi.GetChildWithTag(QStringLiteral("Condensa_Interstiziale"));
    EXPECT_EQ(Figli(ci), (QStringList{"Esterno", "Superficie_Esterna", "Interfacce", "Superficie_Interna", "Interno", "Esito"}));
    const XmlNode interf = ci.GetChildWithTag(QStringLiteral("Interfacce"));
    ASSERT_EQ(interf.GetNumChildren(), 1);
    EXPECT_EQ(interf.GetChild(0).GetChildContent(QStringLiteral("Codice")), QStringLiteral("(LATERIZIO - INTONACO)"));
    const XmlNode se = ci.GetChildWithTag(QStringLiteral("Superficie_Esterna"));
    EXPECT_EQ(Figli(se), (QStringList{"Temperatura", "Pressione_Vapore", "Pressione_Saturazione", "Gc", "Condensa", "Ma"}));
    EXPECT_EQ(se.GetChildWithTag(QStringLiteral("Gc")).GetAttrValue(QStringLiteral("Luglio")), QStringLiteral("0.00000"));
    EXPECT_EQ(se.GetChildWithTag(QStringLiteral("Temperatura")).GetAttrValue(QStringLiteral("Luglio")), QStringLiteral("-2.40"));
    EXPECT_EQ(se.GetChildWithTag(QStringLiteral("Pressione_Vapore")).GetAttrValue(QStringLiteral("Luglio")), QStringLiteral("1234"));
    EXPECT_EQ(interf.GetChild(0).GetChildWithTag(QStringLiteral("Condensa")).GetAttrValue(QStringLiteral("Maggio")),
              QStringLiteral("True"));
    EXPECT_EQ(Figli(ci.GetChildWithTag(QStringLiteral("Esito"))), (QStringList{"Descrizione", "Elenco_Interfacce", "Verifica"}));
    EXPECT_EQ(r.c.UmRel, L("65.5"));
    EXPECT_EQ(r.m.Igrometrica.Contorno[1][5], L("1.5"));
    EXPECT_EQ(r.m.Igrometrica.EsitoInterstiziale, QStringLiteral("Negativa"));
    EXPECT_EQ(r.m.Verifiche.Valori[10], QStringLiteral("Positiva"));
    EXPECT_EQ(r.m.Verifiche.Valori[11], QStringLiteral("Negativa"));

    // A light structure: nine plain surface values, no critical humidity.
    c.StrutturaLeggera = true;
    c.MediaTemp = L("-5.5");
    m.Igrometrica.Superficiale = {QStringList(10, L("0.25"))};
    m.Igrometrica.Glaser = Glaser(0);
    m.Igrometrica.Glaser.NumeroStrati = 0;
    Salvato l = Giro(c, m);
    const XmlNode vl = TrovaNodo(l.s, QStringLiteral("Dati_Componente"), QStringLiteral("Verifica_Igrometrica"));
    EXPECT_EQ(Figli(vl), (QStringList{"Condizioni_Al_Contorno", "Condensa_Superficiale"}));
    EXPECT_EQ(Figli(vl.GetChildWithTag(QStringLiteral("Condensa_Superficiale"))),
              (QStringList{"Temperatura_Esterna", "Pressione_Esterna", "Delta_P", "Pressione_Interna", "Pressione_Saturazione",
                           "TsiMin", "Temperatura_Interna", "fRsi", "Tsi", "Esito"}));
    EXPECT_FALSE(TrovaNodo(vl, QStringLiteral("Condizioni_Al_Contorno"), QStringLiteral("Interno"),
                           QStringLiteral("Umidita_Critica")));
    EXPECT_EQ(LeggiContenuto(vl, QStringLiteral("Condizioni_Al_Contorno"), QStringLiteral("Esterno"),
                             QStringLiteral("Media_Temperature_Esterne_Minime_Annuali")),
              QStringLiteral("-5.5"));
    EXPECT_EQ(l.m.Igrometrica.MeseCritico, QStringLiteral(" - "));
    EXPECT_EQ(l.c.MediaTemp, L("-5.5"));
}

TEST(ElementoStruttura, AggiornamentoSulPostoERigaOrfana)
{
    XmlNode doc = Documento(true);
    ElementoMostrato m;
    m.Azzera();
    ComponenteEditor a = Base(PonteTermico, "A");
    ComponenteEditor b = Base(PonteTermico, "B");
    mElementoStruttura::Salvaxml(doc, a, m, true, 1, QString(), -1);
    mElementoStruttura::Salvaxml(doc, b, m, true, 1, QString(), -1);
    XmlNode sa = doc.GetChild(0);
    sa.NewChild(QStringLiteral("Nota"), QStringLiteral("tenuta"));
    // A special kind gets its "Tipo_Speciale" after the kind; the code changes in place.
    ComponenteEditor a2 = Base(Speciale, "A2");
    a2.TipoSpeciale = Cassonetto;
    bool inserito = true;
    const XmlNode s = mElementoStruttura::Salvaxml(doc, a2, m, true, 2, QStringLiteral("A"), 0, &inserito);
    EXPECT_FALSE(inserito);
    EXPECT_EQ(s, doc.GetChild(0));
    EXPECT_EQ(s.GetAttrValue(QStringLiteral("id")), QStringLiteral("A2"));
    EXPECT_EQ(Figli(s), (QStringList{"Descrizione", "Descrizione1", "Tipo_Di_Componente", "Tipo_Speciale", "Nota",
                                     "Dati_Componente"}));
    // Back to a thermal bridge: "Tipo_Speciale" is kept.
    mElementoStruttura::Salvaxml(doc, Base(PonteTermico, "A2"), m, true, 2, QStringLiteral("A2"), 0);
    EXPECT_TRUE(doc.GetChild(0).HasChildWithTag(QStringLiteral("Tipo_Speciale")));
    // The element of the old code is gone: inserted, and said so.
    const XmlNode orfano = mElementoStruttura::Salvaxml(doc, Base(PonteTermico, "C"), m, true, 2, QStringLiteral("ZZZ"), 5,
                                                        &inserito);
    EXPECT_TRUE(inserito);
    EXPECT_EQ(doc.GetNumChildren(), 3);
    EXPECT_EQ(orfano.GetAttrValue(QStringLiteral("id")), QStringLiteral("C"));
}

} // namespace

namespace {

TEST(ElementoStruttura, CaricaDaArchivio)
{
    XmlNode archivio = Documento(false);
    ElementoMostrato m;
    m.Azzera();
    ComponenteEditor pt = Base(PonteTermico, "PTA");
    pt.OrigineDatiPonteTermico = 1;
    pt.TrasmittanzaPT = L("0.2");
    mElementoStruttura::Salvaxml(archivio, pt, m, false, 1, QString(), -1);

    ComponenteEditor c;
    ElementoMostrato mc;
    mc.Azzera();
    // Unknown code, empty code, or during the whole-form check: nothing loaded.
    EXPECT_FALSE(mElementoStruttura::CaricaDaArchivio(archivio, QStringLiteral("NON"), false, c, mc, true, ArchiviDiProva()));
    EXPECT_FALSE(mElementoStruttura::CaricaDaArchivio(archivio, QString(), false, c, mc, true, ArchiviDiProva()));
    EXPECT_FALSE(mElementoStruttura::CaricaDaArchivio(archivio, QStringLiteral("PTA"), true, c, mc, true, ArchiviDiProva()));
    EXPECT_EQ(c.TipoComponente, -1);
    EXPECT_TRUE(mElementoStruttura::CaricaDaArchivio(archivio, QStringLiteral("PTA"), false, c, mc, true, ArchiviDiProva()));
    EXPECT_EQ(c.TipoComponente, PonteTermico);
    EXPECT_EQ(c.TrasmittanzaPT, L("0.200"));
    EXPECT_EQ(c.Descrizione, pt.Descrizione);
}

} // namespace

// A summer limit the check grid shows as "-" (none for the site) comes back as
// "-" from the stored component (a copy made with "Duplica" shows what the
// original showed), never as "0"; a stored limit shows as stored.
TEST(ElementoStruttura, LimitiEstiviSenzaValoreRestanoTrattino)
{
    for (const char* limite : {"-", "0", "0.12"}) {
        SCOPED_TRACE(limite);
        ComponenteEditor c = Base(Opaco);
        c.ScegliGiacitura(0);
        c.VerificaTrasmPeriodica = true;
        c.VerificaMassa = true;
        c.GiacituraVerifiche = QStringLiteral("Chiusure verticali");
        ElementoMostrato m;
        m.Azzera();
        m.Strati = {StratoDaCodice("INTONACO", "0.015")};
        m.Risultati = RisultatiOpaco();
        m.Verifiche.Valori[4] = QStringLiteral("320");
        m.Verifiche.Valori[5] = QStringLiteral("Si");
        m.Verifiche.Valori[6] = L(limite);
        m.Verifiche.Valori[7] = QStringLiteral("Positiva");
        m.Verifiche.Valori[8] = L(limite);
        m.Verifiche.Valori[9] = QStringLiteral("Positiva");
        const Salvato r = Giro(c, m);
        const QString atteso = QString::fromLatin1(limite) == u"0.12" ? L("0.12") : QStringLiteral("-");
        EXPECT_EQ(r.m.Verifiche.Valori[6], atteso);
        EXPECT_EQ(r.m.Verifiche.Valori[8], atteso);
    }
}
