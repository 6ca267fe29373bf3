// The hygrometric verification of a project component within the alignment:
// the editor's stored boundary conditions, the surface condensation check and
// the Glaser check, whose results replace those stored in the component.

#include "components/allineamento.h"
#include "components/allineamento_comune.h"

#include "components/physics/condensa_13788.h"
#include "components/physics/condizioni_contorno.h"

#include <cstdint>

using namespace mAllineamentoStrutture::Comune;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mAllineamentoStrutture {

namespace {

// Goes through Numero and then rounds, so the codes read with it (pressure method, adjoining
// environment, humidity class) reach the record as 16-bit integers that can be compared and
// switched on.
std::int16_t Intero16(const QString& testo)
{
    return mGlobal::ArrotondaIntero16(Numero(testo));
}

// A monthly series stored as twelve attributes, read by position.
SerieMensile LeggiSerie(const XmlNode& elemento)
{
    SerieMensile s{};
    // Months count from 1 and attributes from 0: month 1 takes attribute 0 and month 12 takes
    // attribute 11. The names are not checked, so the attributes must stand in calendar order for
    // the values to land in the right month.
    for (int m = 1; m <= 12; ++m)
        s[m] = Singolo(elemento.GetAttributeValue(m - 1));
    return s;
}

// Twelve attributes "Gennaio" ... "Dicembre" of the element.
template <typename F>
void ScriviSerie(const XmlNode& elemento, F valore)
{
    // A missing element is skipped and not created, so a series is stored only where the component
    // already has an element for it.
    if (!elemento)
        return;
    // Values are written by month name, while LeggiSerie reads them by position. Updating an
    // existing attribute therefore has to leave the calendar order of the twelve as it is.
    for (int m = 1; m <= 12; ++m)
        elemento.AddOrUpdateAttribute(TrovaNomeMese(m), valore(m));
}

void ScriviSerieNumeri(const XmlNode& elemento, const SerieMensile& serie, const char* formato)
{
    // The format fixes the stored precision, so whoever reads the series back gets the rounded
    // value. The lambda holds references to the series and the format, which is fine because
    // ScriviSerie calls it before returning.
    ScriviSerie(elemento, [&](int m) { return mGlobal::FormattaNumero(serie[m], QLatin1String(formato)); });
}

// The six series of one plane of the Glaser profile.
void ScriviPiano(const XmlNode& elemento, const InterfacciaGlaser& p)
{
    ScriviSerieNumeri(elemento.GetChildWithTag(QStringLiteral("Temperatura")), p.Temperatura, "0.00");
    ScriviSerieNumeri(elemento.GetChildWithTag(QStringLiteral("Pressione_Vapore")), p.PressioneVapore, "0");
    ScriviSerieNumeri(elemento.GetChildWithTag(QStringLiteral("Pressione_Saturazione")), p.PressioneSaturazione, "0");
    // Gc and Ma are written with five decimals, against two for the temperatures and none for the
    // pressures. Condensa is stored as the words True and False, one for each month.
    ScriviSerie(elemento.GetChildWithTag(QStringLiteral("Gc")),
                [&](int m) { return mGlobal::FormattaNumero(p.Gc[m], QLatin1String("0.00000")); });
    ScriviSerie(elemento.GetChildWithTag(QStringLiteral("Condensa")),
                [&](int m) { return p.Condensa[m] ? QStringLiteral("True") : QStringLiteral("False"); });
    ScriviSerie(elemento.GetChildWithTag(QStringLiteral("Ma")),
                [&](int m) { return mGlobal::FormattaNumero(p.Ma[m], QLatin1String("0.00000")); });
}

// Every monthly value under the element emptied, recursively.
void SvuotaSerie(const XmlNode& elemento)
{
    for (XmlNode f = elemento.FirstChild(); f; f = f.NextSibling()) {
        // The test comes before the recursion, so an Esito or Codice element keeps its attributes
        // and its whole subtree, at whatever depth it is met. The caller has to empty the outcome
        // by itself.
        if (f.TagEquals(QStringLiteral("Esito")) || f.TagEquals(QStringLiteral("Codice")))
            continue;
        // Attributes are blanked and not removed: their names, count and order survive, so the
        // index stays valid during the loop and a later run finds the same twelve slots to fill.
        for (int i = 0; i < f.NumAttributes(); ++i)
            f.AddOrUpdateAttribute(f.GetAttributeName(i), QString());
        SvuotaSerie(f);
    }
}

// A Glaser check that could not run: nothing of an earlier run may pass for
// this one's result.
void CancellaCondensaInterstiziale(const XmlNode& ci)
{
    SvuotaSerie(ci);
    // SvuotaSerie passes over Esito, so the verdict, its description and the interface list are
    // dealt with here. The loop repeats the removal until no list is left, which also covers an
    // outcome holding more than one.
    const XmlNode esito = ci.GetChildWithTag(QStringLiteral("Esito"));
    while (esito.RemoveChild(QStringLiteral("Elenco_Interfacce"))) {
    }
    esito.UpdateChildContent(QStringLiteral("Descrizione"), QString());
    esito.UpdateChildContent(QStringLiteral("Verifica"), QString());
}

// A surface check that could not run leaves nothing of an earlier run behind.
void CancellaCondensaSuperficiale(const XmlNode& cs)
{
    for (XmlNode f = cs.FirstChild(); f; f = f.NextSibling()) {
        if (f.TagEquals(QStringLiteral("Esito")))
            continue;
        // Results exist in two shapes: twelve monthly attributes, or one plain text value for a
        // light structure. Blanking the attributes here and the text below covers both, whichever
        // shape the earlier run wrote.
        for (int i = 0; i < f.NumAttributes(); ++i)
            f.AddOrUpdateAttribute(f.GetAttributeName(i), QString());
        // Only elements without children have their text emptied; one that holds other elements
        // keeps its structure.
        if (f.GetNumChildren() == 0)
            f.SetContent(QString());
    }
    const XmlNode esito = cs.GetChildWithTag(QStringLiteral("Esito"));
    for (XmlNode f = esito.FirstChild(); f; f = f.NextSibling())
        f.SetContent(QString());
}

// The boundary conditions the editor stored, completed from the climate data.
// False, with the reason, when the climate data lack a monthly series they
// need (the rest of the record is filled all the same).
bool LeggiCondizioni(const XmlNode& cc, const XmlNode& valoriClimatici, DatiCondizioniContorno& d, QString& errore)
{
    // Starting from a fresh record matters because only the fields of the chosen pressure method
    // are filled below; values left from a previous component would otherwise stay in the others.
    d = DatiCondizioniContorno{};
    bool climaCompleto = true;
    d.StrutturaLeggera = cc.GetChildContent(QStringLiteral("Struttura_Leggera")) == u"True";
    const XmlNode pressione = TrovaNodo(cc, QStringLiteral("Interno"), QStringLiteral("Pressione"));
    d.MetodoPressione = Intero16(LeggiContenuto(pressione, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")));
    d.AmbienteConfinante = Intero16(LeggiContenuto(cc, QStringLiteral("Esterno"), QStringLiteral("Ambiente_confinante"),
                                                   QStringLiteral("Codice")));
    d.UmiditaCritica = Singolo(LeggiContenuto(cc, QStringLiteral("Interno"), QStringLiteral("Umidita_Critica")));
    if (d.StrutturaLeggera)
        d.TemperaturaEsternaProgetto = Singolo(LeggiContenuto(cc, QStringLiteral("Esterno"),
                                                              QStringLiteral("Media_Temperature_Esterne_Minime_Annuali")));

    SerieMensile te{};
    SerieMensile pe{};
    // The climate routines take the environment code counted from zero: stored code 1 becomes mode
    // 0 and stored code 3 becomes mode 2.
    const std::int16_t modo = static_cast<std::int16_t>(d.AmbienteConfinante - 1);
    // With code 2 the outside series are the ones stored with the component, and the climate data
    // are not consulted for them, so that case cannot make the climate incomplete.
    if (d.AmbienteConfinante == 2) {
        te = LeggiSerie(cc.GetChildWithTag(QStringLiteral("Temperatura_Esterna")));
        pe = LeggiSerie(cc.GetChildWithTag(QStringLiteral("Pressione_Esterna")));
    } else {
        if (!UNI_13788::LeggiDatiClimaticiMensili(modo, te, pe, valoriClimatici, &errore))
            climaCompleto = false;
        // Temperatures are brought to two decimals and pressures to whole numbers, the same
        // precision with which the outside series are later written: 871.6 is used as 872. The
        // check thus works on the figures that the component shows.
        for (int m = 1; m <= 12; ++m) {
            te[m] = mGlobal::Arrotonda(te[m], 2);
            pe[m] = mGlobal::Arrotonda(pe[m], 0);
        }
    }
    SerieMensile ti{};
    // Origin code 2 takes the stored inside temperatures. Otherwise they are worked out from the
    // outside series, so this step has to follow the one that fills and rounds te.
    if (Codice(LeggiContenuto(cc, QStringLiteral("Interno"), QStringLiteral("Temperatura"), QStringLiteral("Origine_Dei_Dati"),
                              QStringLiteral("Codice")))
        == 2)
        ti = LeggiSerie(cc.GetChildWithTag(QStringLiteral("Temperatura_Interna")));
    else
        UNI_13788::CalcolaTemperatureInterne(d.StrutturaLeggera, te, modo, ti, valoriClimatici);
    for (int m = 1; m <= 12; ++m) {
        d.TemperaturaInterna[m] = ti[m];
        d.TemperaturaEsterna[m] = te[m];
        d.PressioneEsterna[m] = pe[m];
    }

    auto numero = [&](const char* tag) { return SingoloFiglio(pressione, QLatin1String(tag)); };
    // Each method reads just its own inputs. The percentage of method 2 becomes a fraction, so 65
    // is held as 0.65. A code outside 1 to 4 takes the stored monthly inside pressures instead.
    switch (d.MetodoPressione) {
    case 1:
        d.ClasseUmidita = Intero16(LeggiContenuto(pressione, QStringLiteral("Classi_Umidita"), QStringLiteral("Codice")));
        break;
    case 2:
        d.UmiditaRelativa = numero("Umidita_Relativa") / 100.0f;
        break;
    case 3:
        d.RicambioCostante = numero("Ricambio_Costante");
        d.VolumeAmbiente = numero("Volume_Ambiente");
        d.ProduzioneVapore = numero("Produzione_vapore_Interna");
        break;
    case 4:
        d.Ricambi1 = numero("Ricambi_1");
        d.Ricambi2 = numero("Ricambi_2");
        d.VolumeAmbiente = numero("Volume_Ambiente");
        d.ProduzioneVapore = numero("Produzione_vapore_Interna");
        break;
    default:
        d.PressioneInterna = LeggiSerie(cc.GetChildWithTag(QStringLiteral("Pressione_Interna")));
        break;
    }
    // Runs last, when the record already holds the temperatures, the outside pressures and the
    // inputs of the method. A code above 4 skips it and keeps the inside pressures just read from
    // the component.
    if (d.MetodoPressione <= 4)
        UNI_13788::CalcolaCondizioniInterne(d);
    return climaCompleto;
}

// Writes the surface check in one of two layouts, chosen by the light structure flag: single
// design values, or monthly series. The outcome part below is common to both.
void ScriviCondensaSuperficiale(const XmlNode& c, const DatiCondizioniContorno& d, const RisultatiCondensaSuperficiale& s,
                                float fRsi, const QString& verdetto)
{
    QString meseCritico;
    if (d.StrutturaLeggera) {
        // A light structure is checked for one design condition, whose results sit in slot 1 of
        // each series. No month can be critical, so a dash is stored in place of the name.
        meseCritico = QStringLiteral(" - ");
        Scrivi(c, QStringLiteral("Temperatura_Esterna"), s.TemperaturaEsterna[1], "0.00");
        Scrivi(c, QStringLiteral("Pressione_Esterna"), s.PressioneEsterna[1], "0");
        Scrivi(c, QStringLiteral("Delta_P"), s.DeltaP[1], "0");
        Scrivi(c, QStringLiteral("Pressione_Interna"), s.PressioneInterna[1], "0");
        Scrivi(c, QStringLiteral("Pressione_Saturazione"), s.PressioneSaturazione[1], "0");
        Scrivi(c, QStringLiteral("TsiMin"), s.TsiMin[1], "0.00");
        Scrivi(c, QStringLiteral("Temperatura_Interna"), s.TemperaturaInterna[1], "0.00");
        Scrivi(c, QStringLiteral("fRsi"), s.fRsi[1], "0.000");
        Scrivi(c, QStringLiteral("Tsi"), s.Tsi[1], "0.00");
    } else {
        meseCritico = TrovaNomeMese(s.MeseCritico);
        ScriviSerieNumeri(c.GetChildWithTag(QStringLiteral("Delta_P")), s.DeltaP, "0");
        ScriviSerieNumeri(c.GetChildWithTag(QStringLiteral("Pressione_Saturazione")), s.PressioneSaturazione, "0");
        ScriviSerieNumeri(c.GetChildWithTag(QStringLiteral("TsiMin")), s.TsiMin, "0.00");
        ScriviSerieNumeri(c.GetChildWithTag(QStringLiteral("fRsi")), s.fRsi, "0.000");
        ScriviSerieNumeri(c.GetChildWithTag(QStringLiteral("Tsi")), s.Tsi, "0.00");
    }
    const XmlNode esito = Figlio(c, QStringLiteral("Esito"));
    esito.UpdateChildContent(QStringLiteral("Mese_Critico"), meseCritico);
    ScriviGenerale(esito, QStringLiteral("fRsi_Max"), s.fRsiMax);
    ScriviGenerale(esito, QStringLiteral("fRsi"), fRsi);
    // The description is derived from the same verdict that is stored on the next line, so the two
    // must be written together to stay in agreement.
    esito.UpdateChildContent(QStringLiteral("Descrizione"), DescrizioneCondensaSuperficiale(verdetto));
    esito.UpdateChildContent(QStringLiteral("Verifica"), verdetto);
}

// Expects at least one plane, because the first and the last are taken without a test;
// VerificaIgrometrica returns before this call when the list is empty. The surface results supply
// the series of the outside air.
void ScriviCondensaInterstiziale(const XmlNode& ci, const RisultatiCondensaSuperficiale& s,
                                 const RisultatiCondensaInterstiziale& r)
{
    const std::vector<InterfacciaGlaser>& piani = r.Interfacce;
    const int n = static_cast<int>(piani.size());
    const InterfacciaGlaser& esternaSup = piani.front();
    const XmlNode esterno = ci.GetChildWithTag(QStringLiteral("Esterno"));
    ScriviSerieNumeri(esterno.GetChildWithTag(QStringLiteral("Temperatura")), s.TemperaturaEsterna, "0.00");
    ScriviSerieNumeri(esterno.GetChildWithTag(QStringLiteral("Pressione_Vapore")), s.PressioneEsterna, "0");
    // The outside air has no plane of its own in the list, so its saturation pressure is taken
    // from the first plane, the outer surface.
    ScriviSerieNumeri(esterno.GetChildWithTag(QStringLiteral("Pressione_Saturazione")), esternaSup.PressioneSaturazione, "0");
    ScriviPiano(ci.GetChildWithTag(QStringLiteral("Superficie_Esterna")), esternaSup);

    // One Interfaccia per plane between two layers (planes 2 .. N - 2); never
    // past the planes the check computed.
    int k = 2;
    for (XmlNode i = TrovaNodo(ci, QStringLiteral("Interfacce"), QStringLiteral("Interfaccia")); i && k <= n - 2;
         i = i.NextSibling()) {
        if (!i.TagEquals(QStringLiteral("Interfaccia")))
            continue;
        // k counts planes from 1 and the vector from 0. With six planes, k runs from 2 to 4 and
        // writes elements 1, 2 and 3; element 4 is the inner surface and element 5 the inside air.
        // Siblings with another tag do not advance k.
        ScriviPiano(i, piani[static_cast<size_t>(k - 1)]);
        ++k;
    }
    // With a single plane the index n - 2 would be -1, which turns into a huge value as size_t, so
    // the inner surface is written only from two planes up.
    if (n >= 2)
        ScriviPiano(ci.GetChildWithTag(QStringLiteral("Superficie_Interna")), piani[static_cast<size_t>(n - 2)]);
    const InterfacciaGlaser& aria = piani.back();
    const XmlNode interno = ci.GetChildWithTag(QStringLiteral("Interno"));
    ScriviSerieNumeri(interno.GetChildWithTag(QStringLiteral("Temperatura")), aria.Temperatura, "0.00");
    ScriviSerieNumeri(interno.GetChildWithTag(QStringLiteral("Pressione_Vapore")), aria.PressioneVapore, "0");
    ScriviSerieNumeri(interno.GetChildWithTag(QStringLiteral("Pressione_Saturazione")), aria.PressioneSaturazione, "0");

    const TestiCondensaInterstiziale testi = DescriviCondensaInterstiziale(r);
    const XmlNode esito = Figlio(ci, QStringLiteral("Esito"));
    esito.UpdateChildContent(QStringLiteral("Descrizione"), testi.Descrizione);
    // The lists of the earlier run go first, so the outcome holds at most one list after this, and
    // none when the new run has no interfaces to name.
    while (esito.RemoveChild(QStringLiteral("Elenco_Interfacce"))) {
    }
    if (!testi.Interfacce.isEmpty()) {
        const XmlNode elenco = XmlNode::NuovoDocumento(QStringLiteral("Elenco_Interfacce"));
        for (const QString& voce : testi.Interfacce)
            elenco.NewChild(QStringLiteral("Lista"), voce);
        const XmlNode descrizione = esito.GetChildWithTag(QStringLiteral("Descrizione"));
        // The new list is placed directly after Descrizione. Its position is looked up only now,
        // after Descrizione has been written and the old lists removed, since those removals could
        // shift it.
        esito.InsertChildTreeAfter(mCalcolo::PosizioneNodo(QStringLiteral("Descrizione"), descrizione) - 1, elenco);
    }
    esito.UpdateChildContent(QStringLiteral("Verifica"), testi.Verifica);
}

} // namespace

// Runs the surface check and then, for components with layers, the Glaser check, each writing into
// the component. The resistance is an in-out parameter: once the conditions are accepted, the
// caller's variable takes the value reread at three decimals, while the early exits leave it
// alone.
void VerificaIgrometrica(AmbienteAllineamento& ambiente, const XmlNode& componente, float& resistenza,
                         const QStringList& strati)
{
    const QString codice = componente.GetAttributeValue(0);
    const XmlNode vi = TrovaNodo(componente, QStringLiteral("Dati_Componente"), QStringLiteral("Verifica_Igrometrica"));
    const XmlNode cc = vi.GetChildWithTag(QStringLiteral("Condizioni_Al_Contorno"));
    const XmlNode cs = vi.GetChildWithTag(QStringLiteral("Condensa_Superficiale"));
    if (!cc || !cs) {
        Avviso(ambiente.Messaggi, QStringLiteral("La verifica igrometrica del componente ") + codice
                                      + QStringLiteral(" non è stata eseguita: mancano le condizioni al contorno. "
                                                       "Salvare di nuovo il componente."));
        return;
    }
    const XmlNode valoriClimatici = ambiente.Verifiche.ValoriClimatici;
    // The type is the stored code less one, so the value 1 tested further down stands for stored
    // code 2.
    const std::int16_t tipo = static_cast<std::int16_t>(
        Codice(LeggiContenuto(componente, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice"))) - 1);

    DatiCondizioniContorno dati;
    QString mancante;
    const bool climaCompleto = LeggiCondizioni(cc, valoriClimatici, dati, mancante);
    // The monthly checks need the site's monthly climate: without it no verdict
    // of an earlier run may stand. The design check of a light structure does not.
    if (!climaCompleto && !dati.StrutturaLeggera) {
        CancellaCondensaSuperficiale(cs);
        if (const XmlNode ci = vi.GetChildWithTag(QStringLiteral("Condensa_Interstiziale")))
            CancellaCondensaInterstiziale(ci);
        Avviso(ambiente.Messaggi, QStringLiteral("La verifica igrometrica del componente ") + codice
                                      + QStringLiteral(" non è stata eseguita e i suoi risultati precedenti sono stati "
                                                       "cancellati. ")
                                      + mancante);
        return;
    }
    // The resistance is brought to its stored three-decimal form before the check, so the verdict
    // rests on the same figure that a later reading of the component would give.
    resistenza = Riletto(resistenza, "0.000");
    RisultatiCondensaSuperficiale superficie;
    QString verdetto;
    float fRsi = 0.0f;
    VerificaCondensaSuperficiale(resistenza, dati, tipo, verdetto, superficie, fRsi);
    ScriviCondensaSuperficiale(cs, dati, superficie, fRsi, verdetto);

    // Without layers, or for type 1, the work ends with the surface check and the interstitial
    // element is left untouched.
    if (tipo == 1 || strati.isEmpty())
        return;
    const XmlNode ci = vi.GetChildWithTag(QStringLiteral("Condensa_Interstiziale"));
    RisultatiCondensaInterstiziale r;
    // A light structure can get here with incomplete climate data. The Glaser routine is then not
    // called at all, and the reason gathered while reading the conditions is already in place for
    // the message.
    QString errore = mancante;
    const bool ok = climaCompleto && UNI13788::CalcolaCondensaInterstiziale(dati, strati, r, ambiente.Archivi, &errore);
    // Success alone is not enough: the writer takes the first and last plane, so a result without
    // layers or planes is handled as a check that did not run.
    if (!ok || r.NumeroStrati < 1 || r.Interfacce.empty()) {
        if (ci)
            CancellaCondensaInterstiziale(ci);
        // The message adds its own full stop after the reason, so one at the end of the reason is
        // cut off to avoid two in a row. An empty reason drops the colon as well.
        QString motivo = errore.trimmed();
        if (motivo.endsWith(u'.'))
            motivo.chop(1);
        Avviso(ambiente.Messaggi, QStringLiteral("La verifica di condensa interstiziale del componente ") + codice
                                      + QStringLiteral(" non è stata eseguita")
                                      + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo)
                                      + QStringLiteral(". I risultati precedenti della verifica sono stati cancellati."));
        return;
    }
    if (!ci) {
        Avviso(ambiente.Messaggi, QStringLiteral("La verifica di condensa interstiziale del componente ") + codice
                                      + QStringLiteral(" non è stata registrata: manca il suo elemento. Salvare di nuovo "
                                                       "il componente."));
        return;
    }
    ScriviCondensaInterstiziale(ci, superficie, r);
}

} // namespace mAllineamentoStrutture
