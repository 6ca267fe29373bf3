/*
 * Checks the floor editor's logic without any window: a set of text boxes is turned into the
 * record for the U calculation, written to XML and read back, and tested box by box against its
 * limits. Most results depend on a floor type from 0 to 3, with -1 meaning no type chosen. Other
 * cases look up component and insulation codes in small in-memory XML documents and watch which
 * boxes the lookup fills. The last test joins these steps and compares the editor's U with the one
 * the project calculation stores for the same floor.
 */
#include "components/campi_pavimento.h"

#include "test_allineamento_aiuti.h"

#include "app/testi_numerici.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

using C = CampoPavimento;
using E = EsitoCampoPavimento;
using namespace mCampiPavimento;

namespace {

// Gives a number the text form of the current locale, so the boxes hold what a user would type and
// the expectations don't depend on the decimal separator.
QString L(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// A project components document: an opaque floor, a wall, a floor given by
// its U, a thermal bridge, a window.
XmlNode StruttureDiProva()
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // Builds one opaque component. The numbers are passed as text with a decimal point, as the XML
    // stores them, and giacitura is the position code that decides whether a floor box or a wall
    // box accepts the component.
    auto opaco = [&](const char* id, int giacitura, const char* rsi, const char* rse, const char* res,
                     const char* u, const char* spessore, const char* capacita) {
        XmlNode s = doc.NewChild(QStringLiteral("Struttura"));
        s.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
        s.NewChild(QStringLiteral("Tipo_Di_Componente")).NewChild(QStringLiteral("Descrizione"), QStringLiteral("Opaco"));
        XmlNode d = s.NewChild(QStringLiteral("Dati_Componente"));
        d.NewChild(QStringLiteral("Giacitura")).NewChild(QStringLiteral("Codice"), QString::number(giacitura));
        XmlNode o = d.NewChild(QStringLiteral("Output"));
        o.NewChild(QStringLiteral("Rsi"), QString::fromLatin1(rsi));
        o.NewChild(QStringLiteral("Rse"), QString::fromLatin1(rse));
        o.NewChild(QStringLiteral("Resistenza_Materiali"), QString::fromLatin1(res));
        o.NewChild(QStringLiteral("Trasmittanza_Termica"), QString::fromLatin1(u));
        o.NewChild(QStringLiteral("Spessore"), QString::fromLatin1(spessore));
        o.NewChild(QStringLiteral("Capacita_Termica_Specifica")).NewChild(QStringLiteral("Internal"), QString::fromLatin1(capacita));
    };
    opaco("PAV", 8, "0.17", "0.04", "2.5", "0.35", "0.4", "60");
    opaco("MURO", 7, "0.13", "0.04", "3", "0.3", "0.35", "45");
    // The material resistance of 0 is what marks this floor as given by its U: the lookup must
    // then work the resistance out from 0.5, 0.17 and 0.04.
    opaco("PAVU", 3, "0.17", "0.04", "0", "0.5", "0.3", "30");
    XmlNode pt = doc.NewChild(QStringLiteral("Struttura"));
    pt.AddAttribute(QStringLiteral("id"), QStringLiteral("PT1"));
    pt.NewChild(QStringLiteral("Tipo_Di_Componente")).NewChild(QStringLiteral("Descrizione"), QStringLiteral("Ponte termico"));
    // A thermal bridge keeps its value directly under Dati_Componente, not under Output as the
    // opaque components do.
    pt.NewChild(QStringLiteral("Dati_Componente")).NewChild(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.12"));
    // The window has a type description and no data at all, so a floor lookup has to refuse it by
    // its type.
    XmlNode f = doc.NewChild(QStringLiteral("Struttura"));
    f.AddAttribute(QStringLiteral("id"), QStringLiteral("FIN"));
    f.NewChild(QStringLiteral("Tipo_Di_Componente")).NewChild(QStringLiteral("Descrizione"), QStringLiteral("Trasparente"));
    return doc;
}

ArchiviMateriali Materiali()
{
    ArchiviMateriali a;
    a.Materiali = XmlNode::NuovoDocumento(QStringLiteral("Archivio"));
    a.MaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Archivio"));
    auto materiale = [](const XmlNode& doc, const char* id, const char* isolante, const char* lambda) {
        XmlNode m = doc.NewChild(QStringLiteral("Materiali"));
        m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
        m.NewChild(QStringLiteral("Isolante"), QString::fromLatin1(isolante));
        m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QString::fromLatin1(lambda));
    };
    // Four decimals on purpose: the lookup shows three, so the box must read 0.035.
    materiale(a.Materiali, "EPS", "True", "0.0354");
    materiale(a.Materiali, "CLS", "False", "2.0");
    // Same id as the base material but not insulating, so a lookup that preferred the user archive
    // would both refuse the code and see another conductivity.
    materiale(a.MaterialiUtente, "EPS", "False", "0.5");   // the base archive decides
    materiale(a.MaterialiUtente, "XPS", "True", "0.034");
    return a;
}

// A heated basement typed by hand.
CampiPavimento Interrato()
{
    CampiPavimento c;
    // Origin 1 means the values are typed by hand, 0 that they come from a project component, -1
    // that nothing is chosen. With 1 the number boxes are checked and the component codes are not.
    c.OrigineOR = c.OrigineVE = c.OrigineTerr = c.OriginePT = 1;
    c[C::AreaPav] = L(100);
    c[C::PerimetroPav] = L(40);
    c[C::RsiOR] = L(0.17);
    c[C::RseOR] = L(0.04);
    c[C::ResPavimento] = L(2);
    c[C::CapTermicaOR] = L(60);
    c[C::SpessoreMuroVE] = L(0.3);
    c[C::ResParete] = L(2.5);
    c[C::RsiVE] = L(0.13);
    c[C::RseVE] = L(0.04);
    c[C::CapTermicaVE] = L(40);
    c[C::Z] = L(1.5);
    c[C::LunghezzaVE] = L(40);
    c.PonteTermico = true;
    c[C::KPt] = L(0.1);
    return c;
}

} // namespace

TEST(CampiPavimento, ConduttivitaTerrenoDalClima)
{
    EXPECT_EQ(ConduttivitaTerreno(0.0), 2.0f);   // empty box and "0" both read 0
    EXPECT_EQ(ConduttivitaTerreno(1.5), 1.5f);
    // The climate page's value, never its text: "1,5" typed is the state's 1.5.
    PaginaDatiClimatici clima;
    clima.ConduttivitaTerreno = 1.5;
    DatiCalcolo13370 d;
    RisultatiCalcolo13370 r, r2;
    // Fills d from the boxes and computes r with the conductivity taken from the climate page. The
    // next line runs the basement formula again on the same d with 1.5 passed directly, so equal U
    // values show that the page's number got through.
    ASSERT_TRUE(CalcoloPavimenti(Interrato(), 2, clima, d, r));
    ASSERT_TRUE(mAllineamentoStrutture::CalcolaPianoInterrato(1.5f, d, r2));
    EXPECT_EQ(r.U, r2.U);
    // Keeps the comparison above from passing on two zeros.
    EXPECT_GT(r.U, 0.0f);
}

TEST(CampiPavimento, RecordPerTipo)
{
    // Starts from the basement and also fills boxes that belong to other types, so the checks can
    // show which values each type leaves out of the record.
    CampiPavimento c = Interrato();
    c[C::HPav] = L(0.5);
    c[C::AreaAperture] = L(0.003);
    c[C::CoeffVento] = L(0.05);
    c[C::RsiTerr] = L(0.17);
    c[C::ResPavimentoTerr] = L(1.1);
    c[C::Ricambi] = L(0.3);
    // Type 1: the floor's resistance and the depth go to the suspended
    // floor's fields, leaving the others as the last calculation left them.
    DatiCalcolo13370 d;
    // Marker values in two fields that type 1 must not write; they have to come out of CompilaDati
    // still at 9.
    d.Rf = 9;
    d.zInterrato = 9;
    CompilaDati(c, 1, d);
    EXPECT_FLOAT_EQ(d.Rs, 2.0f);
    EXPECT_FLOAT_EQ(d.zSpazio, 1.5f);
    EXPECT_EQ(d.Rf, 9.0f);
    EXPECT_EQ(d.zInterrato, 9.0f);
    EXPECT_FLOAT_EQ(d.fw, 0.05f);
    EXPECT_FLOAT_EQ(d.Epsilon, 0.003f);
    EXPECT_FLOAT_EQ(d.Rg, 1.1f);
    // The wall length box holds 40, but type 1 doesn't pass it on, so the field keeps its initial
    // 0.
    EXPECT_EQ(d.Pw, 0.0f);
    // Type 2 and 3.
    DatiCalcolo13370 b;
    CompilaDati(c, 2, b);
    EXPECT_FLOAT_EQ(b.Rf, 2.0f);
    EXPECT_FLOAT_EQ(b.zInterrato, 1.5f);
    EXPECT_FLOAT_EQ(b.Pw, 40.0f);
    EXPECT_FLOAT_EQ(b.Cw, 40.0f);
    EXPECT_DOUBLE_EQ(b.w, 0.3);   // metres as typed
    // The ground resistance box holds 1.1 and is ignored for type 2, just as the wind coefficient
    // of 0.05 is ignored for type 3 below.
    EXPECT_EQ(b.Rg, 0.0f);
    DatiCalcolo13370 n;
    CompilaDati(c, 3, n);
    EXPECT_FLOAT_EQ(n.n, 0.3f);
    EXPECT_FLOAT_EQ(n.h, 0.5f);
    EXPECT_EQ(n.fw, 0.0f);
    // Type 0: frames ticked with empty boxes pass true and 0.
    c.IsolanteOR = true;
    DatiCalcolo13370 t;
    CompilaDati(c, 0, t);
    EXPECT_TRUE(t.IsolamentoOrizzontale);
    EXPECT_FALSE(t.IsolamentoVerticale);
    EXPECT_EQ(t.LambdaOrizzontale, 0.0f);
    // No type: nothing computed, records untouched.
    DatiCalcolo13370 x;
    // Marker values again, here and in rx. With type -1 the call still returns true, so success
    // alone doesn't mean that a U was computed.
    x.A = 7;
    RisultatiCalcolo13370 rx;
    rx.U = 3;
    EXPECT_TRUE(CalcoloPavimenti(c, -1, PaginaDatiClimatici{}, x, rx));
    EXPECT_EQ(x.A, 7.0f);
    EXPECT_EQ(rx.U, 3.0f);
}

TEST(CampiPavimento, SalvaERileggiOgniTipo)
{
    for (int tipo = 0; tipo <= 3; ++tipo) {
        CampiPavimento c = Interrato();
        c[C::RsiOR] = L(0.25);   // "0,25" in an Italian locale
        // The floor comes from a project component while the wall stays typed by hand, so both
        // origins make the trip through the XML, the first one together with its code.
        c.OrigineOR = 0;
        c[C::CodicePavimento] = QStringLiteral("PAV");
        c[C::HPav] = L(0.6);
        c[C::CoeffVento] = L(0.05);
        c[C::AreaAperture] = L(0.002);
        c[C::RsiTerr] = L(0.17);
        c[C::ResPavimentoTerr] = L(1.2);
        c[C::Ricambi] = L(0.3);
        c.IsolanteOR = true;
        c[C::CodIsoOR] = QStringLiteral("EPS");
        c[C::ConduttivitaIsoOR] = L(0.035);
        c[C::SpessoreIsoOR] = L(0.05);
        c[C::LarghezzaIsoOr] = L(1);
        // The node can be const because it is a handle to the tree: Salvaxml adds children through
        // it and they are visible here afterwards.
        const XmlNode dati = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
        Salvaxml(dati, c, tipo);
        EXPECT_EQ(dati.GetChildContent(QStringLiteral("Area")), QStringLiteral("100"));
        EXPECT_EQ(mCalcolo::LeggiContenuto(dati, QStringLiteral("Struttura_OR"), QStringLiteral("Rsi")),
                  QStringLiteral("0.25"));   // as typed, "," turned into "."
        CampiPavimento r;
        LeggiXML(dati, r, tipo);
        for (C campo : CampiDaVerificare(tipo)) {
            if (campo == C::KPt && tipo == 2)
                continue;
            // Compares the numbers and not the texts, since a box may come back formatted
            // differently from how it was typed.
            EXPECT_EQ(r.Numero(campo), c.Numero(campo)) << tipo << " " << static_cast<int>(campo);
        }
        EXPECT_EQ(r[C::CodicePavimento], QStringLiteral("PAV"));
        EXPECT_EQ(r.OrigineOR, 0);
        EXPECT_EQ(r.OrigineVE, 1);
        // The frame is ticked for every type in this loop, but it survives saving and reading only
        // for type 0.
        EXPECT_EQ(r.IsolanteOR, tipo == 0);
        EXPECT_TRUE(r.PonteTermico);
    }
    // The same box, a different tag by type.
    CampiPavimento c = Interrato();
    // The height of 0.6 goes to Altezza_Pareti for type 1 and to Altezza for type 3. The depth of
    // 1.5 goes under Struttura_Terr for type 1 and under Struttura_VE for type 3. Reading with a
    // type other than the one used for saving would therefore miss them.
    c[C::HPav] = L(0.6);
    const XmlNode d1 = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    Salvaxml(d1, c, 1);
    EXPECT_EQ(mCalcolo::LeggiContenuto(d1, QStringLiteral("Struttura_VE"), QStringLiteral("Altezza_Pareti")), QStringLiteral("0.6"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(d1, QStringLiteral("Struttura_Terr"), QStringLiteral("Profondita")), QStringLiteral("1.5"));
    const XmlNode d3 = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    Salvaxml(d3, c, 3);
    EXPECT_EQ(mCalcolo::LeggiContenuto(d3, QStringLiteral("Struttura_VE"), QStringLiteral("Altezza")), QStringLiteral("0.6"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(d3, QStringLiteral("Struttura_VE"), QStringLiteral("Profondita")), QStringLiteral("1.5"));
    // The wall capacity box holds 40, yet type 3 writes no element for it.
    EXPECT_FALSE(d3.GetChildWithTag(QStringLiteral("Struttura_VE")).GetChildWithTag(QStringLiteral("Capacita_Termica")));
    // No type: only area and perimeter.
    const XmlNode dn = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    Salvaxml(dn, c, -1);
    EXPECT_EQ(dn.GetNumChildren(), 2);
}

TEST(CampiPavimento, LetturaDiRiquadriEOrigini)
{
    CampiPavimento c = Interrato();
    c.PonteTermico = false;
    // No origin chosen, but a code is present: the origin is stored as code 0 and must come back
    // as -1, with the code dropped on reading.
    c.OrigineVE = -1;
    c[C::CodiceMuroVe] = QStringLiteral("MURO");
    const XmlNode dati = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    Salvaxml(dati, c, 2);
    const XmlNode pt = dati.GetChildWithTag(QStringLiteral("Ponte_Termico"));
    // With the frame unticked the section holds a single element, so the typed value of 0.1 is not
    // saved.
    EXPECT_EQ(pt.GetNumChildren(), 1);
    EXPECT_EQ(mCalcolo::LeggiContenuto(dati, QStringLiteral("Struttura_VE"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")),
              QStringLiteral("0"));
    CampiPavimento r;
    // Old text in the box, to show that reading an unticked frame clears it and doesn't just skip
    // it.
    r[C::KPt] = QStringLiteral("5");
    LeggiXML(dati, r, 2);
    EXPECT_EQ(r.OrigineVE, -1);
    EXPECT_TRUE(r[C::CodiceMuroVe].isEmpty());   // no origin: the code is not read
    EXPECT_FALSE(r.PonteTermico);
    EXPECT_TRUE(r[C::KPt].isEmpty());
    // A flag in another letter case reads as unticked.
    pt.UpdateChildContent(QStringLiteral("Ponte_Termico_Presente"), QStringLiteral("true"));
    LeggiXML(dati, r, 2);
    EXPECT_FALSE(r.PonteTermico);
    // A missing number reads 0, not empty.
    const XmlNode vuoto = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    // r still carries the earlier readings, so this also shows that missing elements overwrite old
    // contents.
    LeggiXML(vuoto, r, 0);
    EXPECT_EQ(r[C::RsiOR], L(0));
    EXPECT_EQ(r.OrigineOR, -1);
}

TEST(CampiPavimento, RegoleDeiNumeri)
{
    // Zero counts as missing for the area and the insulation conductivity but is a valid surface
    // resistance, bridge value or air change rate. The limit of 1 is itself accepted. Near 1e9
    // floats are 64 apart, so 999999999 becomes 1000000000 and is refused, while 999999900 becomes
    // 999999872 and passes. The thermal capacity has no such upper limit, as 5e9 shows.
    struct Caso { C campo; float valore; E atteso; } casi[] = {
        {C::AreaPav, 0.0f, E::Obbligatorio},
        {C::AreaPav, 999999999.0f, E::NonValido},   // single precision: 1e9
        {C::AreaPav, 999999900.0f, E::Accettato},
        {C::AreaPav, -3.0f, E::Accettato},
        {C::RsiOR, 1.0f, E::Accettato},
        {C::RsiOR, 0.0f, E::Accettato},
        {C::RsiOR, 1.01f, E::NonValido},
        {C::KPt, 0.0f, E::Accettato},
        {C::Ricambi, 1.0f, E::Accettato},
        {C::Ricambi, 1.5f, E::NonValido},
        {C::ConduttivitaIsoOR, 0.0f, E::Obbligatorio},
        {C::ResPavimentoTerr, 0.0f, E::Accettato},
        {C::CapTermicaOR, 5e9f, E::Accettato},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ControllaNumero(c.campo, c.valore), c.atteso) << static_cast<int>(c.campo) << " " << c.valore;

    // A new set of fields starts with the floor's origin at 0, so the code is checked and the
    // numbers it would fill are not. Setting the origin to 1 swaps the two.
    CampiPavimento c;
    EXPECT_FALSE(CampoVerificato(C::RsiOR, c, 0));           // "Da progetto": not tested
    EXPECT_TRUE(CampoVerificato(C::CodicePavimento, c, 0));
    c.OrigineOR = 1;
    EXPECT_TRUE(CampoVerificato(C::RsiOR, c, 0));
    EXPECT_FALSE(CampoVerificato(C::CodicePavimento, c, 0));
    EXPECT_FALSE(CampoVerificato(C::AreaAperture, c, 2));
    // The depth goes unchecked for type 1 although CompilaDati does pass it on as zSpazio.
    EXPECT_FALSE(CampoVerificato(C::Z, c, 1));
    c.IsolanteOR = true;
    EXPECT_FALSE(CampoVerificato(C::SpessoreIsoVE, c, 0));   // only its own frame counts
    EXPECT_TRUE(CampoVerificato(C::SpessoreIsoOR, c, 0));
    EXPECT_TRUE(CampiDaVerificare(3).contains(C::Ricambi));
    EXPECT_FALSE(CampiDaVerificare(2).contains(C::Ricambi));
    EXPECT_TRUE(CampiDaVerificare(-1).isEmpty());
}

TEST(CampiPavimento, CodiciDiComponenti)
{
    const XmlNode progetto = StruttureDiProva();
    CampiPavimento c;
    // Blanks and lower case are tolerated: the check trims the text, turns it to capitals and
    // writes the result back into the box before the boxes that depend on it are filled.
    c[C::CodicePavimento] = QStringLiteral("  pav ");
    EXPECT_EQ(ControllaCodiceComponente(C::CodicePavimento, c, progetto), E::Accettato);
    EXPECT_EQ(c[C::CodicePavimento], QStringLiteral("PAV"));
    EXPECT_FLOAT_EQ(static_cast<float>(c.Numero(C::RsiOR)), 0.17f);
    EXPECT_FLOAT_EQ(static_cast<float>(c.Numero(C::ResPavimento)), 2.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(c.Numero(C::CapTermicaOR)), 60.0f);

    // A component given by its U: the resistance from U, Rsi and Rse.
    c[C::CodicePavimentoTerr] = QStringLiteral("PAVU");
    EXPECT_EQ(ControllaCodiceComponente(C::CodicePavimentoTerr, c, progetto), E::Accettato);
    // 1 / 0.5 - 0.17 - 0.04 = 1.79, shown with three decimals.
    EXPECT_EQ(c[C::ResPavimentoTerr], mGlobal::FormattaNumeroLocale(1.790, "0.000"));

    c[C::CodiceMuroVe] = QStringLiteral("MURO");
    EXPECT_EQ(ControllaCodiceComponente(C::CodiceMuroVe, c, progetto), E::Accettato);
    // A wall also brings its thickness, besides the resistances and the capacity.
    EXPECT_DOUBLE_EQ(c.Numero(C::SpessoreMuroVE), 0.35);
    EXPECT_FLOAT_EQ(static_cast<float>(c.Numero(C::CapTermicaVE)), 45.0f);

    c[C::CodicePT] = QStringLiteral("pt1");
    EXPECT_EQ(ControllaCodiceComponente(C::CodicePT, c, progetto), E::Accettato);
    EXPECT_FLOAT_EQ(static_cast<float>(c.Numero(C::KPt)), 0.12f);

    // A blank code is reported as mandatory. The other rows are refused either because the code
    // doesn't exist or because the component exists but is of the wrong kind or position for the
    // box.
    struct Rifiuto { C campo; const char* codice; E atteso; } rifiuti[] = {
        {C::CodicePavimento, "   ", E::Obbligatorio},
        {C::CodicePavimento, "NONCE", E::CodiceNonValido},
        {C::CodicePavimento, "MURO", E::CodiceNonValido},     // vertical position
        {C::CodiceMuroVe, "PAV", E::CodiceNonValido},
        {C::CodicePavimento, "PT1", E::CodiceNonValido},
        {C::CodicePT, "PAV", E::CodiceNonValido},
        {C::CodicePavimento, "FIN", E::CodiceNonValido},
    };
    for (const Rifiuto& r : rifiuti) {
        c[r.campo] = QString::fromLatin1(r.codice);
        EXPECT_EQ(ControllaCodiceComponente(r.campo, c, progetto), r.atteso) << r.codice;
    }
    // FIN is the last code tried in this box, so after a refusal the box may be empty or keep the
    // refused text; both are accepted here.
    EXPECT_TRUE(c[C::CodicePavimento].isEmpty() || c[C::CodicePavimento] == u"FIN");
}

TEST(CampiPavimento, CodiciDiIsolanti)
{
    const ArchiviMateriali m = Materiali();
    CampiPavimento c;
    // Output flag: it comes back false when the archive supplies the conductivity and true when
    // the code is blank and the user may type it.
    bool abilitata = false;
    c[C::CodIsoOR] = QStringLiteral("eps");
    EXPECT_EQ(ControllaCodiceIsolante(C::CodIsoOR, c, m, &abilitata), E::Accettato);
    EXPECT_FALSE(abilitata);
    EXPECT_EQ(c[C::ConduttivitaIsoOR], L(0.035));   // 0.0354 to three decimals, base archive first
    c[C::CodIsoVE] = QStringLiteral("CLS");
    // Text that a refused code must leave alone.
    c[C::ConduttivitaIsoVE] = QStringLiteral("7");
    EXPECT_EQ(ControllaCodiceIsolante(C::CodIsoVE, c, m, &abilitata), E::NonIsolante);
    EXPECT_EQ(c[C::ConduttivitaIsoVE], QStringLiteral("7"));   // keeps its previous text
    c[C::CodIsoVE] = QStringLiteral("NESSUNO");
    EXPECT_EQ(ControllaCodiceIsolante(C::CodIsoVE, c, m, &abilitata), E::MaterialeNonValido);
    c[C::CodIsoVE] = QStringLiteral(" ");
    // Unlike a component code, an insulation code may be blank.
    EXPECT_EQ(ControllaCodiceIsolante(C::CodIsoVE, c, m, &abilitata), E::Accettato);
    EXPECT_TRUE(abilitata);
    EXPECT_TRUE(VerificaIsolante(QStringLiteral("XPS"), m));
    EXPECT_FALSE(VerificaIsolante(QStringLiteral("CLS"), m));
}

TEST(CampiPavimento, RigheTrascinateEProspetti)
{
    const ArchiviMateriali m = Materiali();
    // A dragged row is a tab-separated line with the code in the second field. A component row
    // must match the kind of box, come from Utente and have enough fields; otherwise the result is
    // an empty string.
    const QString opaco = QStringLiteral("Opaco\tPAV\tPavimento\tStrutture\tUtente");
    EXPECT_EQ(CodiceTrascinato(C::CodicePavimento, opaco, m), QStringLiteral("PAV"));
    EXPECT_TRUE(CodiceTrascinato(C::CodicePT, opaco, m).isEmpty());
    EXPECT_TRUE(CodiceTrascinato(C::CodicePavimento, QStringLiteral("Opaco\tPAV\tx\tStrutture\tBase"), m).isEmpty());
    EXPECT_TRUE(CodiceTrascinato(C::CodicePavimento, QStringLiteral("Opaco"), m).isEmpty());
    EXPECT_EQ(CodiceTrascinato(C::CodIsoOR, QStringLiteral("ISO\tXPS\tx\tMateriali"), m), QStringLiteral("XPS"));
    // CLS is in the archive but isn't insulating, so it can't be dropped on an insulation box.
    EXPECT_TRUE(CodiceTrascinato(C::CodIsoOR, QStringLiteral("X\tCLS\tx\tMateriali"), m).isEmpty());

    // The table's "0,13" is a number in every locale.
    CampiPavimento c;
    c[C::RseVE] = QStringLiteral("9");
    // The text holds a count followed by that many values, separated by ?vlx?. One value sets only
    // the inner resistance, which is why the 9 in the outer box must stay.
    ASSERT_TRUE(ApplicaResistenzeSuperficiali(C::RsiVE, QStringLiteral("1?vlx?0,13"), c));
    EXPECT_EQ(c[C::RsiVE], mGlobal::FormattaNumeroLocale(0.13, "0.00"));
    EXPECT_EQ(c[C::RseVE], QStringLiteral("9"));
    // Two values fill inner then outer, even though the call names the outer box: either box of a
    // pair stands for both.
    ASSERT_TRUE(ApplicaResistenzeSuperficiali(C::RseTerr, QStringLiteral("2?vlx?0,17?vlx?0,04"), c));
    EXPECT_DOUBLE_EQ(c.Numero(C::RsiTerr), 0.17);
    EXPECT_DOUBLE_EQ(c.Numero(C::RseTerr), 0.04);
    // Refused because the count isn't a number; the next one because it announces two values and
    // brings one.
    EXPECT_FALSE(ApplicaResistenzeSuperficiali(C::RsiOR, QStringLiteral("x?vlx?1"), c));
    EXPECT_FALSE(ApplicaResistenzeSuperficiali(C::RsiOR, QStringLiteral("2?vlx?1"), c));
    EXPECT_EQ(TestoCoefficienteVento(QStringLiteral("0,05")), mGlobal::FormattaNumeroLocale(0.05, "0.00"));
}

// --- The editor and the calculation's alignment give the same U -------------------------


namespace {

// The floor as the editor fills it from the project's components.
using aiuti_allineamento::Nodo;
using aiuti_allineamento::Testo;

// Types in only the codes and the sizes, and lets the lookups fill resistances, thickness,
// capacities and bridge value from the components, as happens in the editor. Type 0 adds
// horizontal insulation, type 2 adds depth and wall length.
CampiPavimento DaiComponenti(const XmlNode& strutture, const ArchiviMateriali& archivi, int tipo)
{
    CampiPavimento c;
    c[C::AreaPav] = L(50);
    c[C::PerimetroPav] = L(30);
    c[C::CodicePavimento] = QStringLiteral("PSOL");
    c[C::CodiceMuroVe] = QStringLiteral("PPAR");
    c.PonteTermico = true;
    c[C::CodicePT] = QStringLiteral("PT1");
    // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
    // value.
    EXPECT_EQ(ControllaCodiceComponente(C::CodicePavimento, c, strutture), E::Accettato);
    EXPECT_EQ(ControllaCodiceComponente(C::CodiceMuroVe, c, strutture), E::Accettato);
    EXPECT_EQ(ControllaCodiceComponente(C::CodicePT, c, strutture), E::Accettato);
    if (tipo == 0) {
        c.IsolanteOR = true;
        c[C::CodIsoOR] = QStringLiteral("XPS");
        c[C::LarghezzaIsoOr] = L(1);
        c[C::SpessoreIsoOR] = L(0.05);
        // The enabling flag is optional, so a null pointer is passed where nobody needs it.
        EXPECT_EQ(ControllaCodiceIsolante(C::CodIsoOR, c, archivi, nullptr), E::Accettato);
    }
    if (tipo == 2) {
        c[C::Z] = L(1.5);
        c[C::LunghezzaVE] = L(30);
    }
    return c;
}

} // namespace

using aiuti_allineamento::Allineamento;

// Computes U twice for the same floor, once through the editor's fields and once by saving those
// fields into a project component and running the project calculation on it.
TEST_F(Allineamento, IlPavimentoDellEditorDaLaStessaUDelCalcolo)
{
    EseguiBene();
    PaginaDatiClimatici clima;
    // The editor side takes ground conductivity and wind speed from this page, so they have to
    // agree with the climate the project calculation uses.
    clima.ConduttivitaTerreno = 2;
    clima.VelocitaVento = 4;
    for (int tipo : {0, 2}) {
        const CampiPavimento c = DaiComponenti(strutture, ambiente.Archivi, tipo);
        DatiCalcolo13370 d;
        RisultatiCalcolo13370 r;
        ASSERT_TRUE(CalcoloPavimenti(c, tipo, clima, d, r));
        // Saved as the editor saves it into a floor component of that type.
        const XmlNode pav = Componente(QStringLiteral("PAV1"));
        XmlNode dati = pav.GetChildWithTag(QStringLiteral("Dati_Componente"));
        // Drops the sections of the previous floor type, including those left by the first pass of
        // this loop. It goes backwards because removing a child shifts the ones after it.
        for (int i = dati.GetNumChildren() - 1; i >= 0; --i) {
            const QString tag = dati.GetChild(i).GetTag();
            if (tag != u"Tipo_Pavimento" && tag != u"Verifiche" && tag != u"Output")
                dati.RemoveChildByIndex(i);
        }
        // The XML counts floor types from 1 and the editor from 0, so types 0 and 2 are stored as
        // 1 and 3.
        Nodo(dati, QStringLiteral("Tipo_Pavimento")).UpdateChildContent(QStringLiteral("Codice"), QString::number(tipo + 1));
        // Saved into a node of its own first, then copied child by child next to the three
        // elements kept above.
        const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
        Salvaxml(sezione, c, tipo);
        for (int i = 0; i < sezione.GetNumChildren(); ++i)
            dati.AddChildTree(sezione.GetChild(i).Clone());
        EseguiBene();
        // The calculation stores U as text with three decimals, so r.U is formatted the same way
        // and the two agree to that precision.
        EXPECT_EQ(Testo(dati, QStringLiteral("Output/Trasmittanza_Termica")), mGlobal::FormattaNumero(r.U, "0.000"))
            << tipo;
        EXPECT_GT(r.U, 0.0f);
    }
}
