// Floor components in the alignment: the slab-on-ground floors within the
// component walk, then every floor refreshed from the components it
// references and recalculated after EN ISO 13370, with its law check.

#include "components/allineamento.h"
#include "components/allineamento_comune.h"
#include "components/allineamento_passi.h"

#include "components/physics/pavimenti_13370.h"

#include "engine/envelope/formule_involucro.h"

using namespace mAllineamentoStrutture::Comune;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mAllineamentoStrutture {

namespace {

const QString DatiComponente = QStringLiteral("Dati_Componente");

// The project component whose id is exactly the code, with its own message
// when there is none.
XmlNode ComponenteRiferito(AmbienteAllineamento& a, const QString& codice)
{
    // The comparison is case-sensitive and the first match wins. When nothing matches, the error
    // is reported here and a none handle is returned, so callers only have to stop.
    XmlNode trovato;
    for (XmlNode s = a.StruttureProgetto.FirstChild(); s; s = s.NextSibling())
        if (s.TagEquals(QStringLiteral("Struttura")) && s.GetAttrValue(QStringLiteral("id")) == codice) {
            trovato = s;
            break;
        }
    if (!trovato)
        Errore(a.Messaggi, QStringLiteral("Il componente ") + codice + QStringLiteral(" non esiste!"));
    return trovato;
}

// Rsi, Rse and the resistance of the materials of a referenced opaque
// component; a resistance of 0 comes from U when U is given.
bool LeggiOpacoRiferito(AmbienteAllineamento& a, const QString& codice, float& rsi, float& rse, float& resistenza,
                        XmlNode& uscita)
{
    const XmlNode s = ComponenteRiferito(a, codice);
    if (!s)
        return false;
    if (LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione")) != u"Opaco") {
        Errore(a.Messaggi, QStringLiteral("Il componente ") + codice + QStringLiteral(" non è un opaco!"));
        return false;
    }
    const XmlNode output = TrovaNodo(s, DatiComponente, QStringLiteral("Output"));
    // The Output element is handed back so that the callers can take heat capacity and thickness
    // from the same component without searching for it again.
    uscita = output;
    rsi = SingoloFiglio(output, QStringLiteral("Rsi"));
    rse = SingoloFiglio(output, QStringLiteral("Rse"));
    resistenza = SingoloFiglio(output, QStringLiteral("Resistenza_Materiali"));
    const float u = SingoloFiglio(output, QStringLiteral("Trasmittanza_Termica"));
    // Takes the surface resistances off the total: U 0.5 with Rsi 0.17 and Rse 0.04 gives 2 - 0.21
    // = 1.79. The result is rounded to three decimals with banker's rounding. The test on U also
    // keeps the division away from zero.
    if (resistenza == 0.0f && u != 0.0f)
        resistenza = mGlobal::ArrotondaBancario(1.0f / u - rsi - rse, 3);
    return true;
}

// Reads the floor's edge insulation conductivity from its material again.
bool AggiornaIsolamento(AmbienteAllineamento& a, const XmlNode& isolamento, const QString& codice)
{
    // Insulation that is absent, or present without a material code, counts as success: there is
    // nothing to look up, and the conductivity stored in the element stays as it is.
    if (!Vero(isolamento.GetChildContent(QStringLiteral("Isolante_Presente"))))
        return true;
    const QString materiale = isolamento.GetChildContent(QStringLiteral("Codice"));
    if (materiale.isEmpty())
        return true;
    // The variable starts from the stored conductivity and is passed to the lookup, which can
    // replace it. The element is rewritten only after the lookup has succeeded.
    float lambda = SingoloFiglio(isolamento, QStringLiteral("ConduttivitaCalcolo"));
    if (!LeggiConduttivitaIsolante(lambda, materiale, true, a.Archivi, a.Messaggi)) {
        Passi::ComponenteNonDefinito(a, codice);
        return false;
    }
    Scrivi(isolamento, QStringLiteral("ConduttivitaCalcolo"), lambda, "0.000");
    return true;
}

// Reads a number one level down, or two levels down when a second tag is given, so that
// DatiPavimento can list its fields compactly.
float Valore(const XmlNode& dati, const char* tag1, const char* tag2 = nullptr)
{
    if (!tag2)
        return SingoloFiglio(dati, QLatin1String(tag1));
    return Singolo(LeggiContenuto(dati, QString::fromLatin1(tag1), QString::fromLatin1(tag2)));
}

// The input record of a floor from its element, for its type; fields the
// type does not use stay 0.
DatiCalcolo13370 DatiPavimento(const XmlNode& dati, int tipo)
{
    // The record is built from the element alone, so values copied from other components must be
    // written into it before this runs.
    DatiCalcolo13370 d;
    d.A = Valore(dati, "Area");
    d.P = Valore(dati, "Perimetro");
    d.C = Valore(dati, "Struttura_OR", "Capacita_Termica");
    d.w = Numero(LeggiContenuto(dati, QStringLiteral("Struttura_VE"), QStringLiteral("Spessore")));
    d.Rsif = Valore(dati, "Struttura_OR", "Rsi");
    d.Rsef = Valore(dati, "Struttura_OR", "Rse");
    // The thermal bridge counts only while its flag is set. A transmittance left in the element
    // after the flag was cleared is ignored.
    if (Vero(LeggiContenuto(dati, QStringLiteral("Ponte_Termico"), QStringLiteral("Ponte_Termico_Presente"))))
        d.Psi = Valore(dati, "Ponte_Termico", "Trasmittanza_Termica");
    // For type 2 the resistance of Struttura_OR goes into Rs further down, so it is kept out of Rf
    // here.
    if (tipo != 2)
        d.Rf = Valore(dati, "Struttura_OR", "Resistenza");
    switch (tipo) {
    case 1: {
        const XmlNode or_ = dati.GetChildWithTag(QStringLiteral("Isolamento_OR"));
        d.IsolamentoOrizzontale = Vero(or_.GetChildContent(QStringLiteral("Isolante_Presente")));
        d.LambdaOrizzontale = SingoloFiglio(or_, QStringLiteral("ConduttivitaCalcolo"));
        d.SpessoreOrizzontale = SingoloFiglio(or_, QStringLiteral("Spessore"));
        d.LarghezzaOrizzontale = SingoloFiglio(or_, QStringLiteral("Larghezza"));
        const XmlNode ve = dati.GetChildWithTag(QStringLiteral("Isolamento_VE"));
        d.IsolamentoVerticale = Vero(ve.GetChildContent(QStringLiteral("Isolante_Presente")));
        d.LambdaVerticale = SingoloFiglio(ve, QStringLiteral("ConduttivitaCalcolo"));
        d.SpessoreVerticale = SingoloFiglio(ve, QStringLiteral("Spessore"));
        // The depth of the vertical insulation is stored under the tag Larghezza, the same one
        // that holds the width of the horizontal insulation.
        d.ProfonditaVerticale = SingoloFiglio(ve, QStringLiteral("Larghezza"));
        break;
    }
    case 2:
        d.Rsig = Valore(dati, "Struttura_Terr", "Rsi");
        d.Rseg = Valore(dati, "Struttura_Terr", "Rse");
        d.Rg = Valore(dati, "Struttura_Terr", "Resistenza");
        d.Rw = Valore(dati, "Struttura_VE", "Resistenza");
        // Types 2 and 4 both fill h, but from different tags: Altezza_Pareti here and Altezza for
        // type 4. The depth also differs, coming from Struttura_Terr into zSpazio here and from
        // Struttura_VE into zInterrato for types 3 and 4.
        d.h = Valore(dati, "Struttura_VE", "Altezza_Pareti");
        d.Epsilon = Valore(dati, "Struttura_VE", "Area_Aperture");
        d.fw = Valore(dati, "Struttura_VE", "Coefficiente_Vento");
        d.Rs = Valore(dati, "Struttura_OR", "Resistenza");
        d.zSpazio = Valore(dati, "Struttura_Terr", "Profondita");
        d.Rsiw = Valore(dati, "Struttura_VE", "Rsi");
        d.Rsew = Valore(dati, "Struttura_VE", "Rse");
        break;
    case 3:
        d.Pw = Valore(dati, "Struttura_VE", "Perimetro_VE");
        d.Cw = Valore(dati, "Struttura_VE", "Capacita_Termica");
        d.Rw = Valore(dati, "Struttura_VE", "Resistenza");
        d.zInterrato = Valore(dati, "Struttura_VE", "Profondita");
        d.Rsiw = Valore(dati, "Struttura_VE", "Rsi");
        d.Rsew = Valore(dati, "Struttura_VE", "Rse");
        break;
    case 4:
        d.Pw = Valore(dati, "Struttura_VE", "Perimetro_VE");
        d.Rsig = Valore(dati, "Struttura_Terr", "Rsi");
        d.Rseg = Valore(dati, "Struttura_Terr", "Rse");
        d.Rg = Valore(dati, "Struttura_Terr", "Resistenza");
        d.Rw = Valore(dati, "Struttura_VE", "Resistenza");
        d.h = Valore(dati, "Struttura_VE", "Altezza");
        d.n = Valore(dati, "Ricambi");
        d.zInterrato = Valore(dati, "Struttura_VE", "Profondita");
        d.Rsiw = Valore(dati, "Struttura_VE", "Rsi");
        d.Rsew = Valore(dati, "Struttura_VE", "Rse");
        break;
    default:
        break;
    }
    return d;
}

// The results of a floor into its Output, in the order of its type.
void ScriviRisultati(const XmlNode& output, int tipo, const DatiCalcolo13370& d, const RisultatiCalcolo13370& r)
{
    Scrivi(output, QStringLiteral("Area"), d.A, "0.00");
    Scrivi(output, QStringLiteral("Perimetro"), d.P, "0.00");
    Scrivi(output, QStringLiteral("Dimensione_Caratteristica"), r.B, "0.000");
    // Only type 3 adds the buried walls to the dispersing surface: an area of 100, a perimeter of
    // 40 and a depth of 2.5 give 100 + 2.5 * 40 = 200. The other types store the plain area, with
    // two decimals for type 1 and three for the rest.
    if (tipo == 1)
        Scrivi(output, QStringLiteral("Superficie_Disperdente"), d.A, "0.00");
    else if (tipo == 3)
        Scrivi(output, QStringLiteral("Superficie_Disperdente"), d.A + d.zInterrato * d.P, "0.000");
    else
        Scrivi(output, QStringLiteral("Superficie_Disperdente"), d.A, "0.000");
    Scrivi(output, QStringLiteral("Capacita_Termica_Specifica"), r.Ctot, "0");
    // One field serves two quantities: type 2 stores dg in it, the other types dt. A reader of Dt
    // has to know the floor type.
    Scrivi(output, QStringLiteral("Dt"), tipo == 2 ? r.dg : r.dt, "0.000");
    if (tipo == 3 || tipo == 4)
        Scrivi(output, QStringLiteral("Dw"), r.dw, "0.000");
    // A heated basement keeps its basement-floor U (Ubf) in the Uf field.
    if (tipo >= 2)
        Scrivi(output, QStringLiteral("Uf"), r.Uf, "0.000");
    // The meaning of Uw depends on the type: for type 3 it carries the Ubw result, while type 4
    // stores Uw there and gives Ubw a field of its own below.
    if (tipo == 3)
        Scrivi(output, QStringLiteral("Uw"), r.Ubw, "0.000");
    else if (tipo == 4)
        Scrivi(output, QStringLiteral("Uw"), r.Uw, "0.000");
    if (tipo == 4) {
        Scrivi(output, QStringLiteral("Ubf"), r.Ubf, "0.000");
        Scrivi(output, QStringLiteral("Ubw"), r.Ubw, "0.000");
    }
    if (tipo == 2) {
        Scrivi(output, QStringLiteral("Ug"), r.Ug, "0.000");
        Scrivi(output, QStringLiteral("Ux"), r.Ux, "0.000");
    }
    Scrivi(output, QStringLiteral("Trasmittanza_Termica"), r.U, "0.000");
    if (tipo == 1)
        Scrivi(output, QStringLiteral("Trasmittanza_Termica_Per_Isolamento_Di_Bordo"), r.PsiGe, "0.000");
    // This is the input value written back, not a result: it is 0 when the floor has no thermal
    // bridge flagged.
    Scrivi(output, QStringLiteral("Trasmittanza_Termica_Per_Giunto_Muro_Pavimento"), d.Psi, "0.000");
    Scrivi(output, QStringLiteral("Hg"), r.Hg, "0.000");
}

// Runs the floor routine of the type; a floor that cannot be computed stops
// the alignment with its reason.
bool CalcolaPavimento(AmbienteAllineamento& a, const QString& codice, int tipo, const DatiCalcolo13370& d,
                      RisultatiCalcolo13370& r)
{
    float lambda = 0.0f;
    // The conductivity is checked first, and that check reports its own error, so no second
    // message is added here.
    if (!Passi::ConduttivitaTerreno(a, codice, lambda))
        return false;
    const float vento = Singolo(LeggiContenuto(a.Progetto, QStringLiteral("Dati_Climatici"),
                                               QStringLiteral("Velocita_Vento"), QStringLiteral("Valore")));
    QString errore;
    // The qualified name is needed to reach the calculation routine of the enclosing namespace;
    // this function has the same name and would be found first. Its reason for failing is added to
    // the error on the component.
    if (!mAllineamentoStrutture::CalcolaPavimento(static_cast<std::int16_t>(tipo), lambda, vento, d, r, &errore)) {
        Passi::ComponenteNonDefinito(a, codice, errore);
        return false;
    }
    return true;
}

// The referenced structures of a floor copied again from their components.
bool AggiornaRiferimenti(AmbienteAllineamento& a, const XmlNode& dati, const QString& codice, int tipo)
{
    // Tells whether the lie of the referenced component suits the place it is used in: list type 6
    // for the horizontal and ground structures, 7 for the vertical one.
    auto controlla = [&](const QString& riferito, int tipoLista) {
        const int giacitura = ModuloB::LeggiGiacitura(a.StruttureProgetto, riferito);
        return VerificaGiacituraElemento(0, giacitura, tipoLista);
    };
    // Names both the floor and the code to look at, in addition to any message that the reading
    // routine has already given. It returns false every time, so a caller can report and leave in
    // one statement.
    auto fallisci = [&](const QString& riferito) {
        Errore(a.Messaggi, QStringLiteral("Il componente ") + codice
                               + QStringLiteral(" non è correttamente definito! Controllare il codice ") + riferito
                               + QStringLiteral("."));
        return false;
    };
    // Only data with origin code 1 are copied again from the project. With another origin the
    // values in the element are left as they are and the calculation uses them.
    auto daProgetto = [](const XmlNode& e) {
        return e && Codice(LeggiContenuto(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"))) == 1;
    };

    const XmlNode orizzontale = dati.GetChildWithTag(QStringLiteral("Struttura_OR"));
    if (daProgetto(orizzontale)) {
        const QString riferito = orizzontale.GetChildContent(QStringLiteral("Codice"));
        float rsi = 0, rse = 0, r = 0, k = 0;
        // The lie is tested before the component is read, and the values land in local variables
        // first. A structure is therefore rewritten only when its own reference has been read in
        // full.
        if (!controlla(riferito, 6) || !LeggiDatiStrutturaOrizzontale(a, riferito, rsi, rse, r, k))
            return fallisci(riferito);
        Scrivi(orizzontale, QStringLiteral("Rsi"), rsi, "0.000");
        Scrivi(orizzontale, QStringLiteral("Rse"), rse, "0.000");
        Scrivi(orizzontale, QStringLiteral("Capacita_Termica"), k, "0.000");
        Scrivi(orizzontale, QStringLiteral("Resistenza"), r, "0.000");
    }

    const XmlNode verticale = dati.GetChildWithTag(QStringLiteral("Struttura_VE"));
    if (daProgetto(verticale)) {
        const QString riferito = verticale.GetChildContent(QStringLiteral("Codice"));
        float rsi = 0, rse = 0, r = 0, k = 0;
        double spessore = 0;
        if (!controlla(riferito, 7) || !LeggiDatiStrutturaVerticale(a, riferito, rsi, rse, r, k, spessore))
            return fallisci(riferito);
        // The thickness is kept as a double with five decimals, unlike the three-decimal values
        // around it; DatiPavimento reads it back as w.
        ScriviDoppio(verticale, QStringLiteral("Spessore"), spessore, "0.00000");
        Scrivi(verticale, QStringLiteral("Rsi"), rsi, "0.000");
        Scrivi(verticale, QStringLiteral("Rse"), rse, "0.000");
        // Type 1 does not use the resistance of the wall, as DatiPavimento reads it only for types
        // 2, 3 and 4, so that field is left alone here.
        if (tipo >= 2 && tipo <= 4)
            Scrivi(verticale, QStringLiteral("Resistenza"), r, "0.000");
        Scrivi(verticale, QStringLiteral("Capacita_Termica"), k, "0.000");
    }

    // Both the suspended floor and the floor over an unheated basement rest on
    // a structure on the ground: a change of that component reaches both.
    const XmlNode terreno = dati.GetChildWithTag(QStringLiteral("Struttura_Terr"));
    if ((tipo == 2 || tipo == 4) && daProgetto(terreno)) {
        const QString riferito = terreno.GetChildContent(QStringLiteral("Codice"));
        float rsi = 0, rse = 0, r = 0;
        if (!controlla(riferito, 6) || !LeggiDatiStrutturaTerreno(a, riferito, rsi, rse, r))
            return fallisci(riferito);
        Scrivi(terreno, QStringLiteral("Rsi"), rsi, "0.000");
        Scrivi(terreno, QStringLiteral("Rse"), rse, "0.000");
        Scrivi(terreno, QStringLiteral("Resistenza"), r, "0.000");
    }

    const XmlNode ponte = dati.GetChildWithTag(QStringLiteral("Ponte_Termico"));
    // Two conditions must hold: the bridge is flagged as present and its data come from the
    // project. A stale code on a bridge that is switched off thus cannot stop the floor.
    if (Vero(ponte.GetChildContent(QStringLiteral("Ponte_Termico_Presente"))) && daProgetto(ponte)) {
        const QString riferito = ponte.GetChildContent(QStringLiteral("Codice"));
        float psi = 0;
        if (!LeggiPonteTermico(a, riferito, psi))
            return fallisci(riferito);
        Scrivi(ponte, QStringLiteral("Trasmittanza_Termica"), psi, "0.000");
    }
    return true;
}

} // namespace

namespace Passi {

bool ConduttivitaTerreno(AmbienteAllineamento& a, const QString& codice, float& lambda)
{
    const QString testo = LeggiContenuto(a.Progetto, QStringLiteral("Dati_Climatici"),
                                         QStringLiteral("Conduttivita_Terreno"), QStringLiteral("Valore"));
    lambda = Singolo(testo);
    // Written as a positive test so that zero, negative values and NaN all end in the error. The
    // output already holds the rejected value then, so callers must look at the result before
    // using it.
    if (lambda > 0.0f)
        return true;
    Errore(a.Messaggi, QStringLiteral("Il componente ") + codice
                           + QStringLiteral(" non può essere calcolato: la conduttività termica del terreno nei dati "
                                            "climatici deve essere maggiore di zero!"));
    return false;
}

// Recalculates from the structure values already in the element: only the insulation
// conductivities are renewed here, while the referenced components are copied again in
// RicalcolaPavimento.
bool RicalcolaPavimentoSuTerreno(AmbienteAllineamento& a, const XmlNode& struttura, const QString& codice)
{
    const XmlNode dati = struttura.GetChildWithTag(DatiComponente);
    if (Codice(LeggiContenuto(dati, QStringLiteral("Tipo_Pavimento"), QStringLiteral("Codice"))) != 1)
        return true;
    // Both conductivities must be renewed before DatiPavimento, which reads them back from the
    // element. If the horizontal one fails, the vertical one is not tried and the stored results
    // stay unchanged.
    if (!AggiornaIsolamento(a, dati.GetChildWithTag(QStringLiteral("Isolamento_OR")), codice)
        || !AggiornaIsolamento(a, dati.GetChildWithTag(QStringLiteral("Isolamento_VE")), codice))
        return false;
    const DatiCalcolo13370 d = DatiPavimento(dati, 1);
    RisultatiCalcolo13370 r;
    if (!CalcolaPavimento(a, codice, 1, d, r))
        return false;
    ScriviRisultati(Figlio(dati, QStringLiteral("Output")), 1, d, r);
    return true;
}

} // namespace Passi

bool LeggiDatiStrutturaOrizzontale(AmbienteAllineamento& a, const QString& codice, float& rsi, float& rse,
                                   float& resistenza, float& capacita)
{
    XmlNode output;
    if (!LeggiOpacoRiferito(a, codice, rsi, rse, resistenza, output))
        return false;
    // The heat capacity is the Internal value of the component's Output, the element that
    // LeggiOpacoRiferito has just handed back.
    capacita = Singolo(LeggiContenuto(output, QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("Internal")));
    return true;
}

bool LeggiDatiStrutturaVerticale(AmbienteAllineamento& a, const QString& codice, float& rsi, float& rse,
                                 float& resistenza, float& capacita, double& spessore)
{
    XmlNode output;
    if (!LeggiOpacoRiferito(a, codice, rsi, rse, resistenza, output))
        return false;
    capacita = Singolo(LeggiContenuto(output, QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("Internal")));
    // The thickness is read as a double, because the floor stores it with more decimals than its
    // other data.
    spessore = Numero(output.GetChildContent(QStringLiteral("Spessore")));
    return true;
}

bool LeggiDatiStrutturaTerreno(AmbienteAllineamento& a, const QString& codice, float& rsi, float& rse,
                               float& resistenza)
{
    XmlNode output;
    // A structure on the ground contributes only its resistances, so the Output handle is fetched
    // and then dropped.
    return LeggiOpacoRiferito(a, codice, rsi, rse, resistenza, output);
}

bool LeggiPonteTermico(AmbienteAllineamento& a, const QString& codice, float& psi)
{
    const XmlNode s = ComponenteRiferito(a, codice);
    if (!s)
        return false;
    // A code that exists but belongs to another kind of component is refused with its own message,
    // and psi is left untouched.
    if (LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione")) != u"Ponte termico") {
        Errore(a.Messaggi, QStringLiteral("Il componente ") + codice + QStringLiteral(" non è un ponte termico!"));
        return false;
    }
    psi = Singolo(LeggiContenuto(s, DatiComponente, QStringLiteral("Trasmittanza_Termica")));
    return true;
}

namespace {

// Whether the floor's data name the component as one of their structures.
bool RiferisceComponente(const XmlNode& dati, const QString& codice)
{
    // The origin of the data and the thermal bridge flag are not considered: a matching code is
    // enough. At worst, a floor whose values do not depend on the component is recalculated too.
    // Letter case is ignored.
    for (const char* tag : {"Struttura_OR", "Struttura_VE", "Struttura_Terr", "Ponte_Termico"}) {
        const XmlNode e = dati.GetChildWithTag(QString::fromLatin1(tag));
        if (e && e.GetChildContent(QStringLiteral("Codice")).compare(codice, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// One floor refreshed from its references and recalculated, with its law check.
bool RicalcolaPavimento(AmbienteAllineamento& ambiente, const XmlNode& struttura)
{
    const QString codice = struttura.GetAttrValue(QStringLiteral("id"));
    const XmlNode dati = struttura.GetChildWithTag(DatiComponente);
    if (!dati) {
        Passi::ComponenteNonDefinito(ambiente, codice);
        return false;
    }
    const int tipo = Codice(LeggiContenuto(dati, QStringLiteral("Tipo_Pavimento"), QStringLiteral("Codice")));
    // This must precede DatiPavimento: the fresh values travel through the floor's own element,
    // written here and read back from it below.
    if (!AggiornaRiferimenti(ambiente, dati, codice, tipo))
        return false;
    // A type outside 1 to 4 is not calculated and its Output is not rewritten, yet it still goes
    // through the law check, with a transmittance of 0.
    float u = 0.0f;
    if (tipo >= 1 && tipo <= 4) {
        const DatiCalcolo13370 d = DatiPavimento(dati, tipo);
        RisultatiCalcolo13370 r;
        if (!CalcolaPavimento(ambiente, codice, tipo, d, r))
            return false;
        ScriviRisultati(Figlio(dati, QStringLiteral("Output")), tipo, d, r);
        u = r.U;
    }
    // The outcome of the law check is the return value, so a false from it counts as a failure for
    // the callers even though the new results are already stored.
    return VerificaLeggePavimento(ambiente.Verifiche, struttura, codice, TestoTipoComponente(struttura), u);
}

} // namespace

// Refreshes the floors touched by a change to one component and returns the ids of those that
// succeeded. Unlike AllineaPavimenti, it carries on after a floor that fails.
QStringList AllineaPavimentiCollegati(AmbienteAllineamento& ambiente, const QString& codice)
{
    QStringList aggiornati;
    // An empty code would equal the empty Codice of floors that name no component and so pull them
    // in, hence the early return with an empty list.
    if (codice.trimmed().isEmpty())
        return aggiornati;
    for (XmlNode struttura = ambiente.StruttureProgetto.FirstChild(); struttura; struttura = struttura.NextSibling()) {
        if (!struttura.TagEquals(QStringLiteral("Struttura")) || struttura.GetNumChildren() == 0)
            continue;
        if (TestoTipoComponente(struttura) != u"Pavimento")
            continue;
        // The changed component can itself be a floor, in which case it is recalculated even
        // though it does not refer to itself.
        const bool stesso = struttura.GetAttrValue(QStringLiteral("id")).compare(codice, Qt::CaseInsensitive) == 0;
        if (!stesso && !RiferisceComponente(struttura.GetChildWithTag(DatiComponente), codice))
            continue;
        // A floor that fails is left out of the list, and its reason reaches the user through the
        // messages collected on the way.
        if (RicalcolaPavimento(ambiente, struttura))
            aggiornati << struttura.GetAttrValue(QStringLiteral("id"));
    }
    return aggiornati;
}

// Walks the floors in document order and stops at the first failure: floors before it keep their
// new results, those after it are not reached. A project without floors succeeds.
bool AllineaPavimenti(AmbienteAllineamento& ambiente)
{
    for (XmlNode struttura = ambiente.StruttureProgetto.FirstChild(); struttura; struttura = struttura.NextSibling()) {
        if (!struttura.TagEquals(QStringLiteral("Struttura")) || struttura.GetNumChildren() == 0)
            continue;
        if (TestoTipoComponente(struttura) != u"Pavimento")
            continue;
        if (!RicalcolaPavimento(ambiente, struttura))
            return false;
    }
    return true;
}

} // namespace mAllineamentoStrutture
