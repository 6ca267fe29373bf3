/*
 * Moves a floor's data between the editor's boxes, the ISO 13370 engine, the component's XML and
 * the project's components and materials. CampiPavimento is the shared state: its texts stay in
 * the locale's form, are parsed on the way to the engine and get a decimal point on the way to the
 * XML. After LeggiXML has set boxes, origins and frames, SvuotaZeriRifiutati can empty the zeros
 * that the checks would refuse. CampiDaVerificare lists candidate boxes, CampoVerificato filters
 * them, and ControllaNumero or a code check judges them. CalcoloPavimenti fills the record through
 * CompilaDati, and RigheRisultati formats the outcome. The same floor type must go through all
 * these steps.
 */
#include "components/campi_pavimento.h"

#include "components/allineamento.h"
#include "components/allineamento_comune.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/componenti_archivio.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "engine/envelope/formule_involucro.h"
#include "xml/percorsi_xml.h"

#include <QStringList>

#include <optional>

using C = CampoPavimento;
using E = EsitoCampoPavimento;

double CampiPavimento::Numero(CampoPavimento c) const
{
    return mGlobalFunctions::LeggiNumeroLocale(QStringView((*this)[c]));
}

namespace mCampiPavimento {

namespace {

// Narrows to single precision, so the value that reaches the engine can differ slightly from the
// typed one.
float F(const CampiPavimento& campi, C c)
{
    return static_cast<float>(campi.Numero(c));
}

// A stored number shown in the box: the locale's plain form, 0 when missing.
QString Mostra(const QString& memorizzato)
{
    // Stored text and shown text use different readers: LeggiNumero takes the XML form, while the
    // result follows the locale and must be read back with CampiPavimento::Numero.
    return mGlobal::TestoNumeroLocale(static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(memorizzato))));
}

// The element of a block: its text as stored ("," turned into ".").
void Numero(const XmlNode& padre, const QString& tag, const QString& testo)
{
    // Only the separator changes. The text is neither parsed nor rounded, so the digits the user
    // typed survive in the XML.
    padre.NewChild(tag, mGlobalFunctions::ConvertiVirgolaInPunto(testo));
}

// The stored code is the list position plus one: 0 becomes 1 "Da progetto", 1 becomes 2
// "Inserimento manuale". No choice (-1) gives code 0 with an empty description, which LeggiOrigine
// turns back into -1.
void Origine(const XmlNode& padre, int indice)
{
    const XmlNode o = padre.NewChild(QStringLiteral("Origine_Dei_Dati"));
    o.NewChild(QStringLiteral("Codice"), QString::number(indice + 1));
    o.NewChild(QStringLiteral("Descrizione"),
               indice >= 0 && indice < ListaOrigini().size() ? ListaOrigini().at(indice) : QString());
}

int LeggiOrigine(const XmlNode& blocco)
{
    const int codice = mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumero(
        QStringView(mCalcolo::LeggiContenuto(blocco, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")))));
    // A code outside the list leaves it without a choice.
    return codice >= 1 && codice <= 2 ? codice - 1 : -1;
}

QString Vero(bool si)
{
    return si ? QStringLiteral("True") : QStringLiteral("False");
}

// The four values are written even when the frame is off; LeggiIsolamento ignores them in that
// case.
void ScriviIsolamento(const XmlNode& dati, const QString& tag, const CampiPavimento& campi, bool presente,
                      C larghezza, C codice, C conduttivita, C spessore)
{
    const XmlNode b = dati.NewChild(tag);
    b.NewChild(QStringLiteral("Isolante_Presente"), Vero(presente));
    Numero(b, QStringLiteral("Larghezza"), campi[larghezza]);
    b.NewChild(QStringLiteral("Codice"), campi[codice]);
    Numero(b, QStringLiteral("ConduttivitaCalcolo"), campi[conduttivita]);
    Numero(b, QStringLiteral("Spessore"), campi[spessore]);
}

void LeggiIsolamento(const XmlNode& dati, const QString& tag, CampiPavimento& campi, bool& presente, C larghezza,
                     C codice, C conduttivita, C spessore, bool verticale)
{
    const XmlNode b = dati.GetChildWithTag(tag);
    presente = b.GetChildContent(QStringLiteral("Isolante_Presente")) == u"True";
    // With the frame off the stored values are never read, and only this side's four boxes are
    // emptied; verticale tells SvuotaRiquadro which side that is.
    if (!presente) {
        SvuotaRiquadro(campi, SezionePavimento::Isolamento, verticale);
        return;
    }
    campi[larghezza] = Mostra(b.GetChildContent(QStringLiteral("Larghezza")));
    campi[codice] = b.GetChildContent(QStringLiteral("Codice"));
    campi[conduttivita] = Mostra(b.GetChildContent(QStringLiteral("ConduttivitaCalcolo")));
    campi[spessore] = Mostra(b.GetChildContent(QStringLiteral("Spessore")));
}

// The project component's value under Dati_Componente/Output.
float ValoreUscita(const XmlNode& output, const QString& tag)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(output.GetChildContent(tag))));
}

} // namespace

// An accepted box gives an empty text, so a caller can tell from the text alone that there is
// nothing to report.
QString TestoEsito(EsitoCampoPavimento esito)
{
    switch (esito) {
    case E::Obbligatorio: return QStringLiteral("Dato obbligatorio. Non è possibile proseguire.");
    case E::NonValido: return QStringLiteral("E' stato inserito un valore non valido. Non è possibile proseguire.");
    case E::CodiceNonValido: return QStringLiteral("Codice componente non valido!");
    case E::MaterialeNonValido: return QStringLiteral("Inserire un codice materiale valido!");
    case E::NonIsolante: return QStringLiteral("Il materiale inserito non è un isolante!");
    case E::Accettato: break;
    }
    return {};
}

// The section follows the box, not the floor type: Z answers StrutturaVE even for type 1, where
// its value is stored in the Struttura_Terr block.
SezionePavimento SezioneDi(CampoPavimento campo)
{
    switch (campo) {
    case C::RsiOR: case C::RseOR: case C::CapTermicaOR: case C::ResPavimento: case C::CodicePavimento:
        return SezionePavimento::StrutturaOR;
    case C::RsiTerr: case C::RseTerr: case C::ResPavimentoTerr: case C::CodicePavimentoTerr:
        return SezionePavimento::StrutturaTerr;
    case C::SpessoreMuroVE: case C::ResParete: case C::RsiVE: case C::RseVE: case C::CapTermicaVE: case C::HPav:
    case C::AreaAperture: case C::CoeffVento: case C::Z: case C::CodiceMuroVe:
        return SezionePavimento::StrutturaVE;
    case C::KPt: case C::CodicePT:
        return SezionePavimento::PonteTermico;
    case C::LarghezzaIsoOr: case C::SpessoreIsoOR: case C::ConduttivitaIsoOR: case C::LarghezzaIsoVe:
    case C::SpessoreIsoVE: case C::ConduttivitaIsoVE: case C::CodIsoOR: case C::CodIsoVE:
        return SezionePavimento::Isolamento;
    default:
        return SezionePavimento::Nessuna;   // area, perimeter, base length, air changes
    }
}

bool CampoNumerico(CampoPavimento campo)
{
    // Relies on the order of the enumeration: Ricambi is 26, the last number box, and
    // CodicePavimento is 27, the first code box. A new number box must go before CodicePavimento,
    // with both box counts raised.
    return static_cast<int>(campo) < NumeroCampiNumericiPavimento;
}

int LunghezzaMassima(CampoPavimento campo)
{
    switch (campo) {
    case C::RsiOR: case C::RseOR: case C::RsiTerr: case C::RseTerr: case C::RsiVE: case C::RseVE:
    case C::CoeffVento:
        return 5;
    case C::CodicePavimento: case C::CodiceMuroVe: case C::CodicePavimentoTerr: case C::CodicePT:
        return 20;
    case C::CodIsoOR: case C::CodIsoVE:
        return 10;
    default:
        return 9;
    }
}

const QStringList& ListaOrigini()
{
    // The positions are the origin values kept in CampiPavimento and, plus one, the codes in the
    // XML. Reordering the entries changes the meaning of stored projects, and a longer list also
    // needs the upper limit in LeggiOrigine raised.
    static const QStringList lista{QStringLiteral("Da progetto"), QStringLiteral("Inserimento manuale")};
    return lista;
}

QString TitoloStrutturaOR(int tipo)
{
    return tipo == 1 || tipo == 3 ? QStringLiteral("Dati del componente orizzontale (solaio)")
                                  : QStringLiteral("Dati del componente orizzontale (pavimento su terreno)");
}

float ConduttivitaTerreno(double valoreClima)
{
    const float lambda = static_cast<float>(valoreClima);
    return lambda == 0.0f ? 2.0f : lambda;
}

// The shared fields come first, then each type adds its own and leaves early. Type 0 adds the edge
// insulation; type 1 the wall, ground and ventilation data; type 2 the wall and basement data;
// type 3 the wall, ground and basement data plus the air changes.
void CompilaDati(const CampiPavimento& c, int tipo, DatiCalcolo13370& d)
{
    if (tipo < 0 || tipo > 3)
        return;
    d.A = F(c, C::AreaPav);
    d.P = F(c, C::PerimetroPav);
    d.C = F(c, C::CapTermicaOR);
    // The wall thickness is passed as read, without the narrowing to single precision that F
    // applies to its neighbours.
    d.w = c.Numero(C::SpessoreMuroVE);
    d.Rsif = F(c, C::RsiOR);
    d.Rsef = F(c, C::RseOR);
    // Read whatever the state of the PonteTermico flag. A bridge switched off counts as 0 only
    // because SvuotaRiquadro has emptied its box, so clearing the flag alone is not enough.
    d.Psi = F(c, C::KPt);
    // One box, two fields: the floor's resistance is the suspended floor's
    // in type 1, and the depth is the crawl space's there.
    if (tipo == 1) {
        d.Rs = F(c, C::ResPavimento);
        d.zSpazio = F(c, C::Z);
    } else {
        d.Rf = F(c, C::ResPavimento);
    }
    // The insulation flags are copied along with their values, so the record carries both the
    // choice and the numbers. Type 0 stops here and leaves the wall resistances in the record
    // untouched.
    if (tipo == 0) {
        d.IsolamentoOrizzontale = c.IsolanteOR;
        d.LambdaOrizzontale = F(c, C::ConduttivitaIsoOR);
        d.SpessoreOrizzontale = F(c, C::SpessoreIsoOR);
        d.LarghezzaOrizzontale = F(c, C::LarghezzaIsoOr);
        d.IsolamentoVerticale = c.IsolanteVE;
        d.LambdaVerticale = F(c, C::ConduttivitaIsoVE);
        d.SpessoreVerticale = F(c, C::SpessoreIsoVE);
        d.ProfonditaVerticale = F(c, C::LarghezzaIsoVe);
        return;
    }
    d.Rw = F(c, C::ResParete);
    d.Rsiw = F(c, C::RsiVE);
    d.Rsew = F(c, C::RseVE);
    if (tipo == 1 || tipo == 3) {
        d.Rsig = F(c, C::RsiTerr);
        d.Rseg = F(c, C::RseTerr);
        d.Rg = F(c, C::ResPavimentoTerr);
        d.h = F(c, C::HPav);
    }
    if (tipo == 1) {
        d.Epsilon = F(c, C::AreaAperture);
        d.fw = F(c, C::CoeffVento);
        return;
    }
    d.Pw = F(c, C::LunghezzaVE);
    d.Cw = F(c, C::CapTermicaVE);
    // The same Z box that type 1 puts in zSpazio; types 2 and 3 use it as the basement depth.
    d.zInterrato = F(c, C::Z);
    if (tipo == 3)
        d.n = F(c, C::Ricambi);
}

bool CalcoloPavimenti(const CampiPavimento& campi, int tipo, const PaginaDatiClimatici& clima, DatiCalcolo13370& dati,
                      RisultatiCalcolo13370& risultati, QString* errore)
{
    if (tipo < 0 || tipo > 3)
        return true;
    // The climate page's values, as the alignment reads them from the
    // project: the editor and the calculation give the same U.
    const float lambda = ConduttivitaTerreno(clima.ConduttivitaTerreno);
    const float vento = static_cast<float>(clima.VelocitaVento);
    CompilaDati(campi, tipo, dati);
    // The engine's types start at 1, so the heated basement, 2 here, is passed as 3.
    return mAllineamentoStrutture::CalcolaPavimento(static_cast<std::int16_t>(tipo + 1), lambda, vento, dati,
                                                    risultati, errore);
}

QStringList RigheRisultati(int tipo, const DatiCalcolo13370& d, const RisultatiCalcolo13370& r)
{
    if (tipo < 0 || tipo > 3)
        return {};
    const auto f = [](double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, formato); };
    const auto t = [&f](float v) { return f(v, "0.000"); };
    // For a heated basement with A = 100, P = 40 and a depth of 2.5 the exposed surface is 100 +
    // 40 x 2.5 = 200. Type 3 also has a depth but shows the plain area.
    const double superficie = tipo == 2 ? double(d.A) + double(d.P) * double(d.zInterrato) : double(d.A);
    // Five rows common to the four types; the switch appends 5, 7, 7 or 9 more. The order must
    // match the row labels of the grid, because nothing in the list names its values. Psi is taken
    // from the input record, the other appended rows from the results.
    QStringList righe{f(d.A, "0.00"), f(d.P, "0.00"), t(r.B), f(superficie, "0.000"), f(r.Ctot, "0")};
    switch (tipo) {
    case 0: righe << t(r.dt) << t(r.U) << t(r.PsiGe) << t(d.Psi) << t(r.Hg); break;
    case 1: righe << t(r.dg) << t(r.Uf) << t(r.Ug) << t(r.Ux) << t(r.U) << t(d.Psi) << t(r.Hg); break;
    case 2: righe << t(r.dt) << t(r.dw) << t(r.Uf) << t(r.Ubw) << t(r.U) << t(d.Psi) << t(r.Hg); break;
    default:
        righe << t(r.dt) << t(r.dw) << t(r.Uf) << t(r.Uw) << t(r.Ubf) << t(r.Ubw) << t(r.U) << t(d.Psi) << t(r.Hg);
        break;
    }
    return righe;
}

// Elements are added with NewChild and none is removed here, so the caller must supply a
// Dati_Componente that does not already hold a floor section. Without a floor type only area and
// perimeter are written.
void Salvaxml(const XmlNode& dati, const CampiPavimento& c, int tipo)
{
    Numero(dati, QStringLiteral("Area"), c[C::AreaPav]);
    Numero(dati, QStringLiteral("Perimetro"), c[C::PerimetroPav]);
    if (tipo < 0 || tipo > 3)
        return;

    const XmlNode or_ = dati.NewChild(QStringLiteral("Struttura_OR"));
    Origine(or_, c.OrigineOR);
    or_.NewChild(QStringLiteral("Codice"), c[C::CodicePavimento]);
    Numero(or_, QStringLiteral("Rsi"), c[C::RsiOR]);
    Numero(or_, QStringLiteral("Rse"), c[C::RseOR]);
    Numero(or_, QStringLiteral("Capacita_Termica"), c[C::CapTermicaOR]);
    Numero(or_, QStringLiteral("Resistenza"), c[C::ResPavimento]);

    // The wall block is written for the four types, slab on ground included; the type only decides
    // which values go into it. Each condition here needs its counterpart in LeggiXML.
    const XmlNode ve = dati.NewChild(QStringLiteral("Struttura_VE"));
    Origine(ve, c.OrigineVE);
    ve.NewChild(QStringLiteral("Codice"), c[C::CodiceMuroVe]);
    Numero(ve, QStringLiteral("Spessore"), c[C::SpessoreMuroVE]);
    if (tipo != 0)
        Numero(ve, QStringLiteral("Resistenza"), c[C::ResParete]);
    Numero(ve, QStringLiteral("Rsi"), c[C::RsiVE]);
    Numero(ve, QStringLiteral("Rse"), c[C::RseVE]);
    if (tipo != 3)
        Numero(ve, QStringLiteral("Capacita_Termica"), c[C::CapTermicaVE]);
    // One box, two element names: HPav is stored as Altezza_Pareti for type 1 and as Altezza for
    // type 3. The reader makes the same distinction.
    if (tipo == 1) {
        Numero(ve, QStringLiteral("Altezza_Pareti"), c[C::HPav]);
        Numero(ve, QStringLiteral("Area_Aperture"), c[C::AreaAperture]);
        Numero(ve, QStringLiteral("Coefficiente_Vento"), c[C::CoeffVento]);
    }
    if (tipo == 3)
        Numero(ve, QStringLiteral("Altezza"), c[C::HPav]);
    // The depth sits in the wall block for types 2 and 3, but in the ground block for type 1.
    if (tipo == 2 || tipo == 3) {
        Numero(ve, QStringLiteral("Profondita"), c[C::Z]);
        Numero(ve, QStringLiteral("Perimetro_VE"), c[C::LunghezzaVE]);
    }

    if (tipo == 1 || tipo == 3) {
        const XmlNode t = dati.NewChild(QStringLiteral("Struttura_Terr"));
        Origine(t, c.OrigineTerr);
        t.NewChild(QStringLiteral("Codice"), c[C::CodicePavimentoTerr]);
        Numero(t, QStringLiteral("Rsi"), c[C::RsiTerr]);
        Numero(t, QStringLiteral("Rse"), c[C::RseTerr]);
        Numero(t, QStringLiteral("Resistenza"), c[C::ResPavimentoTerr]);
        if (tipo == 1)
            Numero(t, QStringLiteral("Profondita"), c[C::Z]);
    }

    const XmlNode pt = dati.NewChild(QStringLiteral("Ponte_Termico"));
    pt.NewChild(QStringLiteral("Ponte_Termico_Presente"), Vero(c.PonteTermico));
    // Unlike the insulation blocks, a bridge that is switched off stores only its flag, with no
    // origin, code or psi.
    if (c.PonteTermico) {
        Origine(pt, c.OriginePT);
        pt.NewChild(QStringLiteral("Codice"), c[C::CodicePT]);
        Numero(pt, QStringLiteral("Trasmittanza_Termica"), c[C::KPt]);
    }

    if (tipo == 0) {
        ScriviIsolamento(dati, QStringLiteral("Isolamento_OR"), c, c.IsolanteOR, C::LarghezzaIsoOr, C::CodIsoOR,
                         C::ConduttivitaIsoOR, C::SpessoreIsoOR);
        ScriviIsolamento(dati, QStringLiteral("Isolamento_VE"), c, c.IsolanteVE, C::LarghezzaIsoVe, C::CodIsoVE,
                         C::ConduttivitaIsoVE, C::SpessoreIsoVE);
    }
    if (tipo == 3)
        Numero(dati, QStringLiteral("Ricambi"), c[C::Ricambi]);
}

// Empties the boxes but does not touch the frame's flag, which the caller sets. Sections other
// than PonteTermico and Isolamento are left as they are, and verticale matters only for
// Isolamento.
void SvuotaRiquadro(CampiPavimento& c, SezionePavimento riquadro, bool verticale)
{
    if (riquadro == SezionePavimento::PonteTermico) {
        c.OriginePT = 0;
        c[C::CodicePT].clear();
        c[C::KPt].clear();
    } else if (riquadro == SezionePavimento::Isolamento && !verticale) {
        for (C x : {C::LarghezzaIsoOr, C::CodIsoOR, C::ConduttivitaIsoOR, C::SpessoreIsoOR})
            c[x].clear();
    } else if (riquadro == SezionePavimento::Isolamento) {
        for (C x : {C::LarghezzaIsoVe, C::CodIsoVE, C::ConduttivitaIsoVE, C::SpessoreIsoVE})
            c[x].clear();
    }
}

// Boxes that the type does not store keep what they held: type 0, for instance, never touches
// ResParete. A record reused for another component therefore carries its old texts along unless
// the caller starts from a new one.
void LeggiXML(const XmlNode& dati, CampiPavimento& c, int tipo)
{
    c[C::AreaPav] = Mostra(dati.GetChildContent(QStringLiteral("Area")));
    c[C::PerimetroPav] = Mostra(dati.GetChildContent(QStringLiteral("Perimetro")));
    if (tipo < 0 || tipo > 3)
        return;
    auto leggi = [](const XmlNode& blocco, const char* tag) {
        return Mostra(blocco.GetChildContent(QString::fromLatin1(tag)));
    };

    const XmlNode or_ = dati.GetChildWithTag(QStringLiteral("Struttura_OR"));
    c.OrigineOR = LeggiOrigine(or_);
    // The code is taken over only for the origin "Da progetto". With another origin the box is not
    // cleared and keeps its earlier text.
    if (c.OrigineOR == 0)
        c[C::CodicePavimento] = or_.GetChildContent(QStringLiteral("Codice"));
    c[C::RsiOR] = leggi(or_, "Rsi");
    c[C::RseOR] = leggi(or_, "Rse");
    c[C::CapTermicaOR] = leggi(or_, "Capacita_Termica");
    c[C::ResPavimento] = leggi(or_, "Resistenza");

    const XmlNode ve = dati.GetChildWithTag(QStringLiteral("Struttura_VE"));
    c.OrigineVE = LeggiOrigine(ve);
    if (c.OrigineVE == 0)
        c[C::CodiceMuroVe] = ve.GetChildContent(QStringLiteral("Codice"));
    c[C::SpessoreMuroVE] = leggi(ve, "Spessore");
    if (tipo != 0)
        c[C::ResParete] = leggi(ve, "Resistenza");
    c[C::RsiVE] = leggi(ve, "Rsi");
    c[C::RseVE] = leggi(ve, "Rse");
    // Type 3 reads the wall's capacity the alignment may have written.
    c[C::CapTermicaVE] = leggi(ve, "Capacita_Termica");
    if (tipo == 1) {
        c[C::HPav] = leggi(ve, "Altezza_Pareti");
        c[C::AreaAperture] = leggi(ve, "Area_Aperture");
        c[C::CoeffVento] = leggi(ve, "Coefficiente_Vento");
    }
    if (tipo == 3)
        c[C::HPav] = leggi(ve, "Altezza");
    if (tipo == 2 || tipo == 3) {
        c[C::Z] = leggi(ve, "Profondita");
        c[C::LunghezzaVE] = leggi(ve, "Perimetro_VE");
    }

    if (tipo == 1 || tipo == 3) {
        const XmlNode t = dati.GetChildWithTag(QStringLiteral("Struttura_Terr"));
        c.OrigineTerr = LeggiOrigine(t);
        if (c.OrigineTerr == 0)
            c[C::CodicePavimentoTerr] = t.GetChildContent(QStringLiteral("Codice"));
        c[C::RsiTerr] = leggi(t, "Rsi");
        c[C::RseTerr] = leggi(t, "Rse");
        c[C::ResPavimentoTerr] = leggi(t, "Resistenza");
        // Type 1 did not read Z from the wall block above, so each type has a single source for
        // the depth.
        if (tipo == 1)
            c[C::Z] = leggi(t, "Profondita");
    }

    const XmlNode pt = dati.GetChildWithTag(QStringLiteral("Ponte_Termico"));
    c.PonteTermico = pt.GetChildContent(QStringLiteral("Ponte_Termico_Presente")) == u"True";
    // Emptying also sets the origin back to 0, so a bridge switched on later starts from "Da
    // progetto" instead of an old choice.
    if (!c.PonteTermico) {
        SvuotaRiquadro(c, SezionePavimento::PonteTermico);
    } else {
        c.OriginePT = LeggiOrigine(pt);
        if (c.OriginePT == 0)
            c[C::CodicePT] = pt.GetChildContent(QStringLiteral("Codice"));
        // A heated basement shows the bridge's current psi (the caller
        // checks its code); the other types show the stored one.
        if (tipo != 2 || c.OriginePT == 1)
            c[C::KPt] = leggi(pt, "Trasmittanza_Termica");
    }

    if (tipo == 0) {
        LeggiIsolamento(dati, QStringLiteral("Isolamento_OR"), c, c.IsolanteOR, C::LarghezzaIsoOr, C::CodIsoOR,
                        C::ConduttivitaIsoOR, C::SpessoreIsoOR, false);
        LeggiIsolamento(dati, QStringLiteral("Isolamento_VE"), c, c.IsolanteVE, C::LarghezzaIsoVe, C::CodIsoVE,
                        C::ConduttivitaIsoVE, C::SpessoreIsoVE, true);
    }
    if (tipo == 3)
        c[C::Ricambi] = leggi(dati, "Ricambi");
}

// The lists hold candidates: being listed is not enough, since CampoVerificato answers for the
// present state and always refuses the two heat capacities. Each code box comes before the boxes
// that its check fills, so a caller going through the list in order judges the copied values and
// not the earlier ones. Keep that order when adding boxes.
QList<CampoPavimento> CampiDaVerificare(int tipo)
{
    switch (tipo) {
    case 0:
        return {C::AreaPav, C::PerimetroPav, C::CodicePavimento, C::RsiOR, C::RseOR, C::CapTermicaOR,
                C::ResPavimento, C::CodiceMuroVe, C::SpessoreMuroVE, C::RsiVE, C::RseVE, C::CapTermicaVE,
                C::CodicePT, C::KPt, C::LarghezzaIsoOr, C::CodIsoOR, C::ConduttivitaIsoOR, C::SpessoreIsoOR,
                C::LarghezzaIsoVe, C::CodIsoVE, C::ConduttivitaIsoVE, C::SpessoreIsoVE};
    case 1:
        return {C::AreaPav, C::PerimetroPav, C::CodicePavimento, C::RsiOR, C::RseOR, C::CapTermicaOR,
                C::ResPavimento, C::CodiceMuroVe, C::SpessoreMuroVE, C::RsiVE, C::RseVE, C::CapTermicaVE,
                C::ResParete, C::HPav, C::AreaAperture, C::CoeffVento, C::CodicePavimentoTerr, C::RsiTerr,
                C::RseTerr, C::ResPavimentoTerr, C::Z, C::CodicePT, C::KPt};
    case 2:
        return {C::AreaPav, C::PerimetroPav, C::CodicePavimento, C::RsiOR, C::RseOR, C::CapTermicaOR,
                C::ResPavimento, C::CodiceMuroVe, C::SpessoreMuroVE, C::RsiVE, C::RseVE, C::CapTermicaVE,
                C::ResParete, C::Z, C::LunghezzaVE, C::CodicePT, C::KPt};
    case 3:
        return {C::AreaPav, C::PerimetroPav, C::CodicePavimento, C::RsiOR, C::RseOR, C::CapTermicaOR,
                C::ResPavimento, C::CodiceMuroVe, C::SpessoreMuroVE, C::RsiVE, C::RseVE, C::ResParete,
                C::HPav, C::Z, C::LunghezzaVE, C::CodicePavimentoTerr, C::RsiTerr, C::RseTerr,
                C::ResPavimentoTerr, C::CodicePT, C::KPt, C::Ricambi};
    default:
        return {};
    }
}

bool CampoVerificato(CampoPavimento campo, const CampiPavimento& c, int tipo)
{
    switch (campo) {
    case C::AreaPav: case C::PerimetroPav: case C::LunghezzaVE:
        return true;
    // Origin -1 satisfies both this test and the "!= 0" tests below, so with no choice made both
    // the code and the values are checked. "Da progetto" checks the code only, "Inserimento
    // manuale" the values only.
    case C::CodicePavimento: return c.OrigineOR != 1;
    case C::CodiceMuroVe: return c.OrigineVE != 1;
    case C::CodicePavimentoTerr: return (tipo == 1 || tipo == 3) && c.OrigineTerr != 1;
    case C::CodicePT: return c.PonteTermico && c.OriginePT != 1;
    case C::CodIsoOR: return tipo == 0 && c.IsolanteOR;
    case C::CodIsoVE: return tipo == 0 && c.IsolanteVE;
    case C::RsiOR: case C::RseOR: return c.OrigineOR != 0;
    // ControllaNumero refuses a 0 here, so limiting the check to type 1 lets the other types have
    // a floor without resistance of its own.
    case C::ResPavimento: return c.OrigineOR != 0 && tipo == 1;
    case C::CapTermicaOR: case C::CapTermicaVE: return false;
    case C::RsiVE: case C::RseVE: case C::SpessoreMuroVE: return c.OrigineVE != 0;
    case C::ResParete: return tipo != 0 && c.OrigineVE != 0;
    // HPav is also listed for type 3, and Z for types 1 and 3, but there they are not checked and
    // an empty box raises no message.
    case C::HPav: case C::AreaAperture: case C::CoeffVento: return tipo == 1;
    case C::Z: return tipo == 2;
    case C::KPt: return c.PonteTermico && c.OriginePT != 0;
    case C::LarghezzaIsoOr: case C::SpessoreIsoOR: case C::ConduttivitaIsoOR: return tipo == 0 && c.IsolanteOR;
    case C::LarghezzaIsoVe: case C::SpessoreIsoVE: case C::ConduttivitaIsoVE: return tipo == 0 && c.IsolanteVE;
    // Checked whatever the ground structure's origin, unlike the floor and wall values above.
    case C::RsiTerr: case C::RseTerr: case C::ResPavimentoTerr: return tipo == 1 || tipo == 3;
    case C::Ricambi: return tipo == 3;
    }
    // The cases cover the 33 boxes, so only a value outside the enumeration gets here. A new box
    // without a case would silently go unchecked.
    return false;
}

EsitoCampoPavimento ControllaNumero(CampoPavimento campo, float valore)
{
    // Zero: required (message 1) or accepted; above: the limit of message 2.
    bool zeroObbligatorio = true;
    bool limiteUno = false;
    switch (campo) {
    case C::RsiOR: case C::RseOR: case C::RsiVE: case C::RseVE: case C::RsiTerr: case C::RseTerr:
        zeroObbligatorio = false;
        limiteUno = true;
        break;
    case C::ConduttivitaIsoOR: case C::ConduttivitaIsoVE: case C::Ricambi:
        limiteUno = true;
        break;
    // Here 0 is a real answer, but the limit of 1 does not apply: a bridge psi of 1.2 is accepted.
    case C::KPt: case C::ResPavimentoTerr:
        zeroObbligatorio = false;
        break;
    case C::CapTermicaOR: case C::CapTermicaVE:
        return E::Accettato;
    default:
        break;
    }
    if (valore == 0.0f)
        return zeroObbligatorio ? E::Obbligatorio : E::Accettato;
    // The single-precision value widened back: 999999999 held in single
    // precision is 1000000000 and is refused.
    if (limiteUno ? valore > 1.0f : static_cast<double>(valore) > 999999999.0)
        return E::NonValido;
    return E::Accettato;
}

// Meant for boxes just loaded, where Mostra has turned missing values into 0. Origins and frames
// must already be set, since CampoVerificato reads them: a wall thickness of 0 is emptied with
// manual input but stays with "Da progetto".
void SvuotaZeriRifiutati(CampiPavimento& c, int tipo)
{
    for (int i = 0; i < NumeroCampiNumericiPavimento; ++i) {
        const auto campo = static_cast<CampoPavimento>(i);
        // The optional result tells a written 0 from a text without a number.
        // CampiPavimento::Numero reads 0 for both, which would also erase a malformed entry the
        // user still has to correct.
        const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(c[campo].trimmed());
        if (v && *v == 0.0 && CampoVerificato(campo, c, tipo) && ControllaNumero(campo, 0.0f) != E::Accettato)
            c[campo].clear();
    }
}

// The checks come before the copying, so a refused code changes nothing but its own box, which
// keeps the normalised text. On success the copied values replace whatever the section's boxes
// held.
EsitoCampoPavimento ControllaCodiceComponente(CampoPavimento campo, CampiPavimento& c, const XmlNode& progetto)
{
    const QString codice = c[campo].trimmed().toUpper();
    c[campo] = codice;
    if (codice.isEmpty())
        return E::Obbligatorio;
    XmlNode s;
    // Only direct children are searched and the first match wins if an id is repeated. The code
    // has been upper-cased and the comparison is exact, so an id is found only if it is stored in
    // upper case.
    for (XmlNode x = progetto.FirstChild(); x; x = x.NextSibling())
        if (x.TagEquals(QStringLiteral("Struttura")) && x.GetAttrValue(QStringLiteral("id")) == codice) {
            s = x;
            break;
        }
    if (!s)
        return E::CodiceNonValido;
    const QString tipo = mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"));
    // A thermal bridge has no position or layers: its psi is copied and the remaining steps are
    // skipped.
    if (campo == C::CodicePT) {
        if (tipo != u"Ponte termico")
            return E::CodiceNonValido;
        c[C::KPt] = Mostra(mCalcolo::LeggiContenuto(s, QStringLiteral("Dati_Componente"),
                                                   QStringLiteral("Trasmittanza_Termica")));
        return E::Accettato;
    }
    if (tipo != u"Opaco")
        return E::CodiceNonValido;
    const int giacitura = ModuloB::LeggiGiacitura(progetto, codice);
    const bool verticale = giacitura == 1 || giacitura == 4 || giacitura == 7;
    // Both sides must agree: the wall box takes only vertical components, the two floor boxes only
    // those that are not vertical.
    if (verticale != (campo == C::CodiceMuroVe))
        return E::CodiceNonValido;

    const XmlNode out = mCalcolo::TrovaNodo(s, QStringLiteral("Dati_Componente"), QStringLiteral("Output"));
    auto testo = [&](const QString& tag) { return mGlobal::TestoNumeroLocale(ValoreUscita(out, tag)); };
    // The floor's boxes are the default target; the wall and ground codes redirect the same three
    // values to their own section.
    C rsi = C::RsiOR, rse = C::RseOR, res = C::ResPavimento;
    if (campo == C::CodiceMuroVe) {
        rsi = C::RsiVE; rse = C::RseVE; res = C::ResParete;
    } else if (campo == C::CodicePavimentoTerr) {
        rsi = C::RsiTerr; rse = C::RseTerr; res = C::ResPavimentoTerr;
    }
    c[rsi] = testo(QStringLiteral("Rsi"));
    c[rse] = testo(QStringLiteral("Rse"));
    c[res] = testo(QStringLiteral("Resistenza_Materiali"));
    // A component given by its U has no layer resistance: it comes from U.
    if (c.Numero(res) == 0.0) {
        // U includes the surface resistances, so they are subtracted: with U = 0.5, Rsi = 0.17 and
        // Rse = 0.04 the layers get 2 - 0.21 = 1.79, shown with three decimals. Both are read back
        // from their boxes, which must therefore be filled first. A U of 0 skips the division and
        // leaves the resistance at 0.
        const float u = ValoreUscita(out, QStringLiteral("Trasmittanza_Termica"));
        if (u != 0.0f)
            c[res] = mGlobal::FormattaNumeroLocale(1.0f / u - F(c, rsi) - F(c, rse), "0.000");
    }
    const QString capacita = mGlobal::TestoNumeroLocale(static_cast<float>(mGlobalFunctions::LeggiNumero(
        QStringView(mCalcolo::LeggiContenuto(out, QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("Internal"))))));
    // Only the floor and the wall have a capacity box; a ground code stops at the three
    // resistances.
    if (campo == C::CodicePavimento)
        c[C::CapTermicaOR] = capacita;
    else if (campo == C::CodiceMuroVe) {
        c[C::SpessoreMuroVE] = mGlobal::TestoNumeroLocale(
            mGlobalFunctions::LeggiNumero(QStringView(out.GetChildContent(QStringLiteral("Spessore")))));
        c[C::CapTermicaVE] = capacita;
    }
    return E::Accettato;
}

// An empty code is accepted and leaves the conductivity box alone, because the user then types the
// value.
EsitoCampoPavimento ControllaCodiceIsolante(CampoPavimento campo, CampiPavimento& c, const ArchiviMateriali& archivi,
                                            bool* abilitata)
{
    const QString codice = c[campo].trimmed().toUpper();
    c[campo] = codice;
    const C box = campo == C::CodIsoOR ? C::ConduttivitaIsoOR : C::ConduttivitaIsoVE;
    // Set before the code is judged, so a refused code also leaves the conductivity locked. The
    // pointer may be null when the caller has no box to enable.
    if (abilitata)
        *abilitata = codice.isEmpty();
    if (codice.isEmpty())
        return E::Accettato;
    // -1 tells a code found in no archive (value untouched) from a material
    // that is not insulating (value 0).
    float lambda = -1.0f;
    if (!mAllineamentoStrutture::LeggiConduttivitaIsolante(lambda, codice, false, archivi, nullptr))
        return lambda < 0.0f ? E::MaterialeNonValido : E::NonIsolante;
    c[box] = mGlobal::TestoNumeroLocale(lambda);
    return E::Accettato;
}

bool VerificaIsolante(const QString& codice, const ArchiviMateriali& archivi)
{
    const XmlNode m = mAllineamentoStrutture::CercaMateriale(codice, archivi);
    return m && mCalcolo::LeggiContenuto(m, QStringLiteral("Isolante")) == u"True";
}

// The row is split at its tabs: the last field names its source and the second holds the code. The
// sizes are tested first because the fields are then read by position. The position of a component
// is not checked here, so a floor dropped on the wall box passes and is refused only by
// ControllaCodiceComponente. The code is returned as found, neither trimmed nor upper-cased.
QString CodiceTrascinato(CampoPavimento campo, const QString& testo, const ArchiviMateriali& archivi)
{
    const QStringList f = testo.split(QLatin1Char('\t'));
    if (campo == C::CodIsoOR || campo == C::CodIsoVE) {
        if (f.size() < 2 || f.last() != u"Materiali" || !VerificaIsolante(f.at(1), archivi))
            return {};
        return f.at(1);
    }
    // Rows of the project's components only (never the archive's, "Base").
    if (f.size() < 4 || f.last() != u"Utente" || f.at(f.size() - 2) != u"Strutture")
        return {};
    const QString tipo = campo == C::CodicePT ? QStringLiteral("Ponte termico") : QStringLiteral("Opaco");
    return f.at(0) == tipo ? f.at(1) : QString();
}

// The first field is the count, so a list of n values needs at least n + 1 fields.
// "2?vlx?0,13?vlx?0,04" gives 0.13 and 0.04 in the locale's form; a count of 2 followed by a
// single value gives an empty list, and fields beyond the count are ignored.
QStringList ValoriResistenzeSuperficiali(const QString& risultato)
{
    const QStringList f = risultato.split(QStringLiteral("?vlx?"));
    bool ok = false;
    const int quanti = f.value(0).trimmed().toInt(&ok);
    if (!ok || quanti < 1 || f.size() < quanti + 1)
        return {};
    QStringList valori;
    for (int i = 1; i <= quanti; ++i)
        valori << mGlobal::FormattaNumeroLocale(
            mGlobalFunctions::LeggiNumero(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(f.value(i)))), "0.00");
    return valori;
}

bool ApplicaResistenzeSuperficiali(CampoPavimento campo, const QString& risultato, CampiPavimento& c)
{
    const QStringList valori = ValoriResistenzeSuperficiali(risultato);
    const int quanti = static_cast<int>(valori.size());
    const auto valore = [&](int i) { return valori.value(i - 1); };
    // A single value goes to the box that opened the table, whichever it is. A pair fills both
    // resistances of that box's section, so opening the table from Rse also rewrites Rsi.
    if (quanti == 1) {
        c[campo] = valore(1);
        return true;
    }
    // An empty list or one of three or more values leaves the boxes unchanged.
    if (quanti != 2)
        return false;
    // The floor's pair is the default, also for a box that is not a surface resistance.
    C rsi = C::RsiOR, rse = C::RseOR;
    if (campo == C::RsiTerr || campo == C::RseTerr) {
        rsi = C::RsiTerr; rse = C::RseTerr;
    } else if (campo == C::RsiVE || campo == C::RseVE) {
        rsi = C::RsiVE; rse = C::RseVE;
    }
    c[rsi] = valore(1);
    c[rse] = valore(2);
    return true;
}

// This answer is a bare number without a count. The comma is replaced before parsing, so "0,05" is
// read as 0.05 whatever the locale.
QString TestoCoefficienteVento(const QString& risultato)
{
    return mGlobal::FormattaNumeroLocale(
        mGlobalFunctions::LeggiNumero(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(risultato))), "0.00");
}

} // namespace mCampiPavimento
