#include "document/sezioni/sezione_edificio.h"

#include "app/procedura.h"

#include "document/pagine/pagina_dati_climatici.h"
#include "document/pagine/pagina_dati_progettista.h"
#include "document/pagine/pagina_generale.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_generali.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/numeri.h"

#include <algorithm>

using namespace Sezioni;
using mCalcolo::LeggiContenuto;

namespace {

const QString kCodice = QStringLiteral("Codice");
const QString kDescrizione = QStringLiteral("Descrizione");
const QString kOrigine = QStringLiteral("Origine_Dei_Dati");
const QString kValore = QStringLiteral("Valore");


// A stored number shown with a pattern and taken back.
double ConFormato(const QString& testo, const char* formato, EsitoLettura& esito, const QString& tag)
{
    const double v = LeggiDoppio(testo, esito, tag);
    return mGlobalFunctions::LeggiNumero(QStringView(TestoFormato(v, formato)));
}

QString TestoAmbito(int codice)
{
    for (const auto& voce : ModuloA::TabellaAmbitiIntervento())
        if (voce.Codice == codice)
            return voce.Testo.toString();
    return {};
}

// The whole number of a code, raised to 1 when below 1.
int CodiceAlmenoUno(const QString& testo, EsitoLettura& esito, const QString& tag)
{
    const int codice = LeggiIntero16(testo, 1, esito, tag);
    return codice < 1 ? 1 : codice;
}

// A choice list set by its text, letter case ignored; -1 when no entry has it.
int IndiceDaTesto(const QStringList& lista, const QString& testo)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).compare(testo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A list choice of the climate page, by the one rule of the readers: a
// choice the list does not hold is skipped and told; a description of no
// entry beside its entry's code is told, the code's entry taken.
void ImpostaIndice(const XmlNode& scelta, const QStringList& lista, int& campo, EsitoLettura& esito,
                   const QString& tag)
{
    EsitoLettura locale(QString{});
    const int indice = LeggiIndiceScelta(scelta, lista, locale, tag);
    if (indice < 0 && !locale.Riuscita()) {
        const QString codice = scelta.GetChildContent(kCodice);
        esito.Segnala(SceltaNonConservata(tag, codice.trimmed().isEmpty() ? scelta.GetChildContent(kDescrizione)
                                                                          : codice));
        return;
    }
    esito.RiportaAvvisi(locale);
    campo = indice;
}

void ScriviSuperficie(const XmlNode& padre, const QString& tag, int origine, const QStringList& origini, double valore)
{
    const XmlNode s = padre.NewChild(tag);
    ScriviScelta(s, kOrigine, origine, origini);
    // A box left or made empty is written empty, as every number box is.
    s.NewChild(kValore, NumeroOVuoto(valore));
}

void LeggiSuperficie(const XmlNode& edificio, const QString& tag, const QStringList& origini, int& origine,
                     double& valore, EsitoLettura& esito)
{
    origine = LeggiIndiceScelta(edificio.GetChildWithTag(tag).GetChildWithTag(kOrigine), origini, esito, tag);
    valore = origine == 0 ? ConFormato(LeggiContenuto(edificio, tag, kValore), "0.00", esito, tag) : 0.0;
}

} // namespace

namespace ModuloA {

// --- Edificio ----------------------------------------------------------------

void ScriviEdificio(const XmlNode& progetto, const PaginaGenerale& p)
{
    const XmlNode e = progetto.NewChild(QStringLiteral("Edificio"));
    e.NewChild(QStringLiteral("Nome"), p.DescrizioneProgetto);
    ScriviSceltaTesto(e, QStringLiteral("Ambito_Intervento"), p.AmbitoIntervento, TestoAmbito(p.AmbitoIntervento));
    ScriviScelta(e, QStringLiteral("Metodo_Di_Calcolo"), p.MetodoDiCalcolo, ListaMetodiCalcolo());
    const XmlNode cpe = ScriviSceltaTesto(e, QStringLiteral("Calcolo_Prestazione_Energetica"), p.CodiceProcedura,
                                          p.DescrizioneProcedura);
    cpe.NewChild(QStringLiteral("Riferimento"), p.RiferimentoVerificaEPi);
    const XmlNode vtt = ScriviSceltaTesto(e, QStringLiteral("Verifica_Trasmittanza_Termica"), p.CodiceVerificaU,
                                          p.DescrizioneVerificaU);
    vtt.NewChild(QStringLiteral("Riferimento"), p.RiferimentoVerificaU);
    e.NewChild(QStringLiteral("Edificio_Pubblico"), TestoBooleano(p.EdificioPubblico));
    ScriviScelta(e, QStringLiteral("Limiti"), p.ClassificazioneEdificio, ListaTipiEdificio());
    e.NewChild(QStringLiteral("Altezza_Media_Locale"), p.AltezzaLocale > 0.0 ? TestoNumero(p.AltezzaLocale) : QString());
    if (p.CodiceProcedura == 3) {
        const XmlNode er = e.NewChild(QStringLiteral("Emilia_Romagna"));
        er.NewChild(QStringLiteral("Edificio_Centro_Storico"), TestoBooleano(p.CentroStorico));
        // The activity keeps its list index itself as its code.
        ScriviSceltaTesto(er, QStringLiteral("Tipo_Attivita"), p.DestinazioneUsoEPacs, p.TestoDestinazioneUsoEPacs);
        er.NewChild(QStringLiteral("Unita_Misura"),
                   p.MoltiplicatoreEPacs ? TestoNumero(*p.MoltiplicatoreEPacs) : QString());
    }
    e.NewChild(QStringLiteral("fpel"), TestoNumero(p.Fpel));
    e.NewChild(QStringLiteral("FemCO2"), TestoNumero(p.Fem));
    e.NewChild(QStringLiteral("Volume_Lordo"), NumeroOVuoto(p.VolumeLordo));
    ScriviSuperficie(e, QStringLiteral("Superficie_Disperdente"), p.OrigineSuperficie,
                     ListaOriginiSuperficieDisperdente(), p.Superficie);
    ScriviSuperficie(e, QStringLiteral("Superficie_Utile"), p.OrigineSuperficieUtile, ListaOriginiSuperficieUtile(),
                     p.SuperficieUtile);
    const XmlNode ace = e.NewChild(QStringLiteral("Classificazione_En_Globale_Edificio"));
    ace.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(p.ACERisc));
    ace.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(p.ACERAff));
    ace.NewChild(QStringLiteral("Acqua_Calda_Sanitaria"), TestoBooleano(p.ACEAcs));
    ace.NewChild(QStringLiteral("Illuminazione"), TestoBooleano(p.ACEIll));
}

bool LeggiEdificio(const XmlNode& progetto, PaginaGenerale& p, QString* messaggio, const XmlNode& verifiche)
{
    EsitoLettura esito(QStringLiteral("Edificio"));
    // The adjacent buildings of the zones share the tag: they are never the
    // project's building section.
    XmlNode e = progetto.SearchForTag(XmlNode(), QStringLiteral("Edificio"));
    while (e && e.GetParent().TagEquals(QStringLiteral("Edifici_Adiacenti")))
        e = progetto.SearchForTag(e, QStringLiteral("Edificio"));
    if (!e)
        return esito.Concludi(messaggio);

    p.DescrizioneProgetto = e.GetChildContent(QStringLiteral("Nome"));

    // A description of no entry beside a code chosen by its number (the
    // entry's text `voce`): the code's entry, told; the page writes its text.
    const auto descrizioneDiVoce = [&](const QString& tag, int codice, const QString& voce) {
        const QString descrizione = LeggiContenuto(e, tag, kDescrizione);
        if (!LeggiScelta(QStringLiteral("1"), descrizione, {voce}).descrizioneIgnota)
            return;
        esito.Avvisa(QStringLiteral("per \"%1\" la descrizione \"%2\" non è una voce dell'elenco: vale il codice "
                                    "%3, \"%4\", e la descrizione diventa la sua")
                         .arg(NomeLeggibile(tag), descrizione.trimmed().left(40), QString::number(codice), voce));
    };
    const QString ambito = QStringLiteral("Ambito_Intervento");
    const int codiceAmbito = CodiceAlmenoUno(LeggiContenuto(e, ambito, kCodice), esito, ambito);
    if (const QString voce = TestoAmbito(codiceAmbito); !voce.isEmpty()) {
        p.AmbitoIntervento = codiceAmbito;
        descrizioneDiVoce(ambito, codiceAmbito, voce);
    } else
        // Told as every choice no entry has: the section is read in part
        // (F9 stops on it) and the stored choice is kept.
        esito.Segnala(SceltaNonConservata(ambito, LeggiContenuto(e, ambito, kCodice).trimmed()));

    p.MetodoDiCalcolo = LeggiIndiceScelta(e.GetChildWithTag(QStringLiteral("Metodo_Di_Calcolo")), ListaMetodiCalcolo(),
                                          esito, QStringLiteral("Metodo_Di_Calcolo"));

    const QString cpe = QStringLiteral("Calcolo_Prestazione_Energetica");
    p.CodiceProcedura = CodiceAlmenoUno(LeggiContenuto(e, cpe, kCodice), esito, cpe);
    p.DescrizioneProcedura = LeggiContenuto(e, cpe, kDescrizione);
    p.RiferimentoVerificaEPi = LeggiContenuto(e, cpe, QStringLiteral("Riferimento"));

    const QString vtt = QStringLiteral("Verifica_Trasmittanza_Termica");
    const QString codiceU = LeggiContenuto(e, vtt, kCodice);
    if (codiceU.trimmed().isEmpty())
        esito.Segnala(QStringLiteral("manca il codice di \"%1\"").arg(vtt));
    else
        p.CodiceVerificaU = LeggiIntero16(codiceU, p.CodiceVerificaU, esito, vtt);
    p.DescrizioneVerificaU = LeggiContenuto(e, vtt, kDescrizione);
    p.RiferimentoVerificaU = LeggiContenuto(e, vtt, QStringLiteral("Riferimento"));
    // A reference year its verification's list does not hold ("2015" among
    // others, "abc"): the page cannot show it. Told as every choice no entry
    // has, the page holding none, as it shows it; the save keeps it as the
    // file holds it until the page changes that part.
    const auto riferimento = [&](const QString& ramo, int codice, const QString& tag, QString& testo) {
        bool trovato = false;
        const QStringList voci = ModuloC::RiferimentiLimiti(verifiche, ramo, codice, nullptr, &trovato);
        if (!trovato || testo.trimmed().isEmpty() || voci.contains(testo, Qt::CaseInsensitive))
            return;
        esito.Segnala(SceltaNonConservata(tag, testo));
        testo.clear();
    };
    if (verifiche) {
        // The procedures' entries are their texts in the limits file, by id.
        // The stored text is kept in the page state: the page writes its
        // entry's own, a save without it keeps the file's (a limits file of
        // another version may name the same procedure otherwise).
        const auto procedura = [&](const QString& tag, int codice) {
            const XmlNode elenco = verifiche.GetChildWithTag(QStringLiteral("Procedure"));
            for (XmlNode q = elenco.FirstChild(); q; q = q.NextSibling())
                if (q.TagEquals(QStringLiteral("Procedura"))
                    && q.GetAttrValue(QStringLiteral("id")) == QString::number(codice)) {
                    descrizioneDiVoce(tag, codice, q.GetAttrValue(kDescrizione));
                    return;
                }
        };
        procedura(cpe, p.CodiceProcedura);
        procedura(vtt, p.CodiceVerificaU);
        riferimento(QStringLiteral("EPi"), p.CodiceProcedura, cpe + QStringLiteral("/Riferimento"),
                    p.RiferimentoVerificaEPi);
        riferimento(QStringLiteral("Trasmittanza_Termica"), p.CodiceVerificaU, vtt + QStringLiteral("/Riferimento"),
                    p.RiferimentoVerificaU);
    }

    const QString pubblico = e.GetChildContent(QStringLiteral("Edificio_Pubblico"));
    p.EdificioPubblico = false;
    if (!pubblico.isEmpty())
        LeggiBooleanoA(pubblico, p.EdificioPubblico, esito, QStringLiteral("Edificio_Pubblico"));

    p.ClassificazioneEdificio = LeggiIndiceScelta(e.GetChildWithTag(QStringLiteral("Limiti")), ListaTipiEdificio(),
                                                  esito, QStringLiteral("Limiti"));
    p.AltezzaLocale = ConFormato(e.GetChildContent(QStringLiteral("Altezza_Media_Locale")), "0.00", esito,
                                 QStringLiteral("Altezza_Media_Locale"));

    // Read under every procedure: the page holds them for the day the user
    // chooses the region's procedure, which writes them again as the file
    // gave them (until then the project keeps them as they stand).
    const XmlNode er = e.GetChildWithTag(QStringLiteral("Emilia_Romagna"));
    if (er) {
        p.CentroStorico = er.GetChildContent(QStringLiteral("Edificio_Centro_Storico")) == QLatin1String("True");
        const XmlNode attivita = er.GetChildWithTag(QStringLiteral("Tipo_Attivita"));
        p.DestinazioneUsoEPacs =
            LeggiIntero16(attivita.FirstChild().GetContent(), -1, esito, QStringLiteral("Tipo_Attivita"));
        p.TestoDestinazioneUsoEPacs = attivita.GetChildContent(kDescrizione);
        // An empty element is an emptied box, not 0.
        const QString unita = er.GetChildContent(QStringLiteral("Unita_Misura"));
        p.MoltiplicatoreEPacs.reset();
        if (!unita.trimmed().isEmpty())
            p.MoltiplicatoreEPacs = ConFormato(unita, "0.00", esito, QStringLiteral("Unita_Misura"));
    }

    // An empty or zero factor takes the default, as files have always had it.
    const double fpel = LeggiDoppio(e.GetChildContent(QStringLiteral("fpel")), esito, QStringLiteral("fpel"));
    p.Fpel = mGlobalFunctions::LeggiNumero(QStringView(TestoFormato(fpel == 0.0 ? 0.187 : fpel, "0.0000")));
    const double fem = LeggiDoppio(e.GetChildContent(QStringLiteral("FemCO2")), esito, QStringLiteral("FemCO2"));
    p.Fem = mGlobalFunctions::LeggiNumero(QStringView(TestoFormato(fem == 0.0 ? 0.4332 : fem, "0.0000")));
    p.VolumeLordo = ConFormato(e.GetChildContent(QStringLiteral("Volume_Lordo")), "0.00", esito,
                               QStringLiteral("Volume_Lordo"));
    LeggiSuperficie(e, QStringLiteral("Superficie_Disperdente"), ListaOriginiSuperficieDisperdente(),
                    p.OrigineSuperficie, p.Superficie, esito);
    LeggiSuperficie(e, QStringLiteral("Superficie_Utile"), ListaOriginiSuperficieUtile(), p.OrigineSuperficieUtile,
                    p.SuperficieUtile, esito);

    const XmlNode ace = e.GetChildWithTag(QStringLiteral("Classificazione_En_Globale_Edificio"));
    if (ace) {
        const auto servizio = [&](const char* tag, bool& valore) {
            const QString t = QString::fromLatin1(tag);
            LeggiBooleanoA(ace.GetChildContent(t), valore, esito, t);
        };
        servizio("Riscaldamento", p.ACERisc);
        servizio("Raffrescamento", p.ACERAff);
        servizio("Acqua_Calda_Sanitaria", p.ACEAcs);
        servizio("Illuminazione", p.ACEIll);
    } else {
        p.ACERisc = true;
        p.ACERAff = true;
        p.ACEAcs = true;
    }
    return esito.Concludi(messaggio);
}

// --- Dati_Climatici ------------------------------------------------------------

namespace {

const QString kPvapmae = QStringLiteral("Pvapmae");

// The vapour pressure the user typed for the site is the project's "Pvapmae"
// series: written over the computed copy (typed after the last calculation,
// they are the page's values all the same), or in the place the computation
// gives the series when the climate has not been computed since. The climate
// page reads them back from that series.
void ScriviPressioneVaporeSito(const XmlNode& valori, const PaginaDatiClimatici& p)
{
    if (std::all_of(p.PressioneVaporeSito.begin(), p.PressioneVaporeSito.end(), [](float v) { return v == 0.0f; })) {
        // Boxes the user emptied: the series of the last confirmation goes too.
        if (p.PressioneVaporeRichiesta)
            valori.RemoveChild(kPvapmae);
        return;
    }
    XmlNode serie = valori.GetChildWithTag(kPvapmae);
    if (!serie) {
        int dopo = -1;
        for (int i = 0; i < valori.GetNumChildren(); ++i) {
            const XmlNode figlio = valori.GetChild(i);
            if (figlio.TagEquals(QStringLiteral("Tmae")) || figlio.TagEquals(QStringLiteral("Temperatura_Massima_Estiva")))
                dopo = i;
        }
        const XmlNode nuova = XmlNode::NuovoDocumento(kPvapmae);
        if (dopo >= 0)
            valori.InsertChildTreeAfter(dopo, nuova);
        else
            valori.AddChildTree(nuova);
        serie = valori.GetChildWithTag(kPvapmae);
    }
    const QStringList& mesi = ModuloA::NomiMesiBrevi();
    for (int m = 0; m < 12; ++m) {
        const float v = p.PressioneVaporeSito[std::size_t(m)];
        serie.AddOrUpdateAttribute(mesi.at(m), v > 0.0f ? TestoNumero(v) : QString());
    }
}

} // namespace

void ScriviDatiClimatici(const XmlNode& progetto, const PaginaDatiClimatici& p, const XmlNode& valoriClimatici)
{
    const XmlNode c = progetto.NewChild(QStringLiteral("Dati_Climatici"));
    c.NewChild(QStringLiteral("Regione"), p.Regione);
    c.NewChild(QStringLiteral("Provincia"), p.Provincia);
    c.NewChild(QStringLiteral("Comune"), p.Comune);
    c.NewChild(QStringLiteral("Origine_Hslm"), TestoLista(ListaOriginiDato(), p.OrigineAltezzaLivelloMare));
    c.NewChild(QStringLiteral("Hslm"), SezioniImpianto::TestoCampo(p.Hslm));
    // The page takes no latitude at 0: emptied (by the user, or by another
    // place's question) it is written empty.
    c.NewChild(QStringLiteral("Latitudine"), NumeroOVuoto(p.Latitudine));
    // Stored with "." like every other number, whatever the user's locale.
    c.NewChild(QStringLiteral("Hslm_Progetto"), SezioniImpianto::TestoCampo(p.Hslm));
    c.NewChild(QStringLiteral("Latitudine_Progetto"), NumeroOVuoto(p.Latitudine));
    c.NewChild(QStringLiteral("Riferimento_Irradiazione_1"), p.Lrif1);
    c.NewChild(QStringLiteral("Riferimento_Irradiazione_2"), p.Lrif2);
    c.NewChild(QStringLiteral("Riferimento_hslm"), p.Lrif);
    c.NewChild(QStringLiteral("Origine_Gradi_Giorno"), TestoLista(ListaOriginiDato(), p.OrigineGradiGiorno));
    c.NewChild(QStringLiteral("Gradi_Giorno"), TestoNumero(p.GradiGiorno));
    c.NewChild(QStringLiteral("Zona_Climatica"), p.ZonaClimatica);
    const XmlNode ct = c.NewChild(QStringLiteral("Conduttivita_Terreno"));
    ScriviScelta(ct, kOrigine, p.OrigineConduttivitaTerreno, ListaOriginiConduttivitaTerreno());
    ScriviScelta(ct, QStringLiteral("Categoria_Terreno"), p.CategoriaTerreno, ListaCategorieTerreno());
    // 0 is the box emptied (by the user, or with no category chosen): no
    // conductivity, as every reader of it takes 0, written empty.
    ct.NewChild(kValore, NumeroOVuoto(p.ConduttivitaTerreno));
    ScriviScelta(c, QStringLiteral("Zona_Geografica"), p.ZonaGeografica, ListaZoneGeografiche());
    const XmlNode vv = c.NewChild(QStringLiteral("Velocita_Vento"));
    ScriviScelta(vv, kOrigine, p.OrigineVelocitaVento, ListaOriginiGradiGiorno());
    vv.NewChild(QStringLiteral("Zona_Di_Vento"), p.ZonaVento);
    ScriviScelta(vv, QStringLiteral("Direzione_Prevalente"), p.DirezionePrevalenteVento, DirezioniVento());
    vv.NewChild(kValore, TestoNumero(p.VelocitaVento));
    const XmlNode valori = c.NewChild(QStringLiteral("Valori"));
    for (XmlNode figlio = valoriClimatici.FirstChild(); figlio; figlio = figlio.NextSibling())
        mCalcolo::CopiaNodo(figlio, valori);
    ScriviPressioneVaporeSito(valori, p);
}

bool LeggiDatiClimatici(const XmlNode& progetto, PaginaDatiClimatici& p, const XmlNode& valoriClimatici,
                        QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Dati_Climatici"));
    valoriClimatici.RemoveAllChildren();
    const XmlNode c = progetto.SearchForTag(XmlNode(), QStringLiteral("Dati_Climatici"));
    if (!c)
        return esito.Concludi(messaggio);

    const auto testo = [&](const char* tag) { return c.GetChildContent(QString::fromLatin1(tag)); };
    p.Regione = testo("Regione");
    p.Provincia = testo("Provincia");
    p.Comune = testo("Comune");
    p.OrigineAltezzaLivelloMare = IndiceDaTesto(ListaOriginiDato(), testo("Origine_Hslm"));
    // Older files hold the altitude and the degree days as the user's locale
    // wrote them: the stored-number reader takes a lone decimal comma too.
    p.Hslm = SezioniImpianto::CampoDaFile(testo("Hslm_Progetto"), esito, "Hslm_Progetto");
    // The latitude as stored: two decimals would move a typed 38.1234 (and
    // with it the interpolated irradiation) at every reopening.
    p.Latitudine = LeggiDoppio(testo("Latitudine_Progetto"), esito, QStringLiteral("Latitudine_Progetto"));
    // The altitude's and the latitude's copies the page writes beside them
    // are not read: one that holds no number is told, the figure read stays.
    for (const auto& [copia, figura] : {std::pair{"Hslm", "Hslm_Progetto"}, std::pair{"Latitudine", "Latitudine_Progetto"}})
        if (const QString t = testo(copia); !t.trimmed().isEmpty() && !NumeroLeggibile(t))
            esito.Avvisa(QStringLiteral("per \"%1\" il valore \"%2\" non è un numero: vale quello di \"%3\"")
                             .arg(NomeLeggibile(QString::fromLatin1(copia)), t.left(40),
                                  NomeLeggibile(QString::fromLatin1(figura))));
    p.Lrif1 = testo("Riferimento_Irradiazione_1");
    p.Lrif2 = testo("Riferimento_Irradiazione_2");
    p.Lrif = testo("Riferimento_hslm");
    ImpostaIndice(c.GetChildWithTag(QStringLiteral("Zona_Geografica")), ListaZoneGeografiche(), p.ZonaGeografica,
                  esito, QStringLiteral("Zona_Geografica"));
    const XmlNode ct = c.GetChildWithTag(QStringLiteral("Conduttivita_Terreno"));
    ImpostaIndice(ct.GetChildWithTag(kOrigine), ListaOriginiConduttivitaTerreno(), p.OrigineConduttivitaTerreno,
                  esito, QStringLiteral("Conduttivita_Terreno"));
    ImpostaIndice(ct.GetChildWithTag(QStringLiteral("Categoria_Terreno")), ListaCategorieTerreno(), p.CategoriaTerreno,
                  esito, QStringLiteral("Categoria_Terreno"));
    p.ConduttivitaTerreno = ConFormato(ct.GetChildContent(kValore), "0.00", esito, QStringLiteral("Conduttivita_Terreno"));
    p.OrigineGradiGiorno = IndiceDaTesto(ListaOriginiDato(), testo("Origine_Gradi_Giorno"));
    p.GradiGiorno = LeggiDoppio(testo("Gradi_Giorno"), esito, QStringLiteral("Gradi_Giorno"));
    p.ZonaClimatica = testo("Zona_Climatica");
    const XmlNode vv = c.GetChildWithTag(QStringLiteral("Velocita_Vento"));
    ImpostaIndice(vv.GetChildWithTag(kOrigine), ListaOriginiGradiGiorno(), p.OrigineVelocitaVento, esito,
                  QStringLiteral("Velocita_Vento"));
    p.ZonaVento = vv.GetChildContent(QStringLiteral("Zona_Di_Vento"));
    ImpostaIndice(vv.GetChildWithTag(QStringLiteral("Direzione_Prevalente")), DirezioniVento(),
                  p.DirezionePrevalenteVento, esito, QStringLiteral("Direzione_Prevalente"));
    p.VelocitaVento = ConFormato(vv.GetChildContent(kValore), "0.00", esito, QStringLiteral("Velocita_Vento"));

    const XmlNode valori = c.GetChildWithTag(QStringLiteral("Valori"));
    for (XmlNode figlio = valori.FirstChild(); figlio; figlio = figlio.NextSibling())
        mCalcolo::CopiaNodo(figlio, valoriClimatici);
    // Typed values come back through the climate page, from "Pvapmae": none
    // of an earlier project may stay.
    p.PressioneVaporeSito.fill(0.0f);
    p.PressioneVaporeRichiesta = false;
    return esito.Concludi(messaggio);
}

QString CalcolaZonaClimatica(int gradiGiorno)
{
    if (gradiGiorno <= 600)
        return QStringLiteral("A");
    if (gradiGiorno <= 900)
        return QStringLiteral("B");
    if (gradiGiorno <= 1400)
        return QStringLiteral("C");
    if (gradiGiorno <= 2100)
        return QStringLiteral("D");
    if (gradiGiorno <= 3000)
        return QStringLiteral("E");
    return QStringLiteral("F");
}

} // namespace ModuloA

// --- Dati_Progettista ------------------------------------------------------------

namespace ModuloB {

void ScriviDatiProgettista(const XmlNode& nodo, const PaginaDatiProgettista& p)
{
    const XmlNode dp = nodo.NewChild(QStringLiteral("Dati_Progettista"));
    const XmlNode sc = dp.NewChild(QStringLiteral("Soggetto_Certificatore"));
    ScriviScelta(sc, QStringLiteral("Categoria"), p.ACECertificatore, mArrayCombo1::ListaTipiSoggettoCertificatore());
    sc.NewChild(QStringLiteral("Nome"), p.ACENome);
    sc.NewChild(QStringLiteral("Indirizzo"), p.ACEIndirizzo);
    sc.NewChild(QStringLiteral("Telefono_Email"), p.ACETelefono);
    sc.NewChild(QStringLiteral("Titolo"), p.ACETitolo);
    sc.NewChild(QStringLiteral("Ordine_Iscrizione"), p.ACEOrdine);
    sc.NewChild(QStringLiteral("Dichiarazione_Indipendenza"), p.ACEDichiarazione);
    sc.NewChild(QStringLiteral("Informazioni_Aggiuntive"), p.ACEInfo);
    const XmlNode ta = dp.NewChild(QStringLiteral("Tecnico_Abilitato"));
    ta.NewChild(QStringLiteral("Nome"), p.AQENome);
    ta.NewChild(QStringLiteral("Indirizzo"), p.AQEIndirizzo);
    ta.NewChild(QStringLiteral("Telefono_Email"), p.AQETelefono);
    ta.NewChild(QStringLiteral("Titolo"), p.AQETitolo);
    ta.NewChild(QStringLiteral("Ordine_Iscrizione"), p.AQEOrdine);
    ta.NewChild(QStringLiteral("Ruolo_Rispetto_Edificio"), p.AQERuolo);
}

bool LeggiDatiProgettista(const XmlNode& nodo, PaginaDatiProgettista& p, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Dati_Progettista"));
    const XmlNode dp = nodo.SearchForTag(XmlNode(), QStringLiteral("Dati_Progettista"));
    if (!dp)
        return esito.Concludi(messaggio);
    const XmlNode sc = dp.GetChildWithTag(QStringLiteral("Soggetto_Certificatore"));
    if (sc) {
        p.ACECertificatore = LeggiIndiceScelta(sc.GetChildWithTag(QStringLiteral("Categoria")),
                                               static_cast<int>(mArrayCombo1::ListaTipiSoggettoCertificatore().size()),
                                               esito, QStringLiteral("Categoria"));
        p.ACENome = sc.GetChildContent(QStringLiteral("Nome"));
        p.ACEIndirizzo = sc.GetChildContent(QStringLiteral("Indirizzo"));
        p.ACETelefono = sc.GetChildContent(QStringLiteral("Telefono_Email"));
        p.ACETitolo = sc.GetChildContent(QStringLiteral("Titolo"));
        p.ACEOrdine = sc.GetChildContent(QStringLiteral("Ordine_Iscrizione"));
        p.ACEDichiarazione = sc.GetChildContent(QStringLiteral("Dichiarazione_Indipendenza"));
        p.ACEInfo = sc.GetChildContent(QStringLiteral("Informazioni_Aggiuntive"));
    } else {
        esito.Segnala(QStringLiteral("manca \"Soggetto_Certificatore\""));
    }
    const XmlNode ta = dp.GetChildWithTag(QStringLiteral("Tecnico_Abilitato"));
    if (ta) {
        p.AQENome = ta.GetChildContent(QStringLiteral("Nome"));
        p.AQEIndirizzo = ta.GetChildContent(QStringLiteral("Indirizzo"));
        p.AQETelefono = ta.GetChildContent(QStringLiteral("Telefono_Email"));
        p.AQETitolo = ta.GetChildContent(QStringLiteral("Titolo"));
        p.AQEOrdine = ta.GetChildContent(QStringLiteral("Ordine_Iscrizione"));
        p.AQERuolo = ta.GetChildContent(QStringLiteral("Ruolo_Rispetto_Edificio"));
    } else {
        esito.Segnala(QStringLiteral("manca \"Tecnico_Abilitato\""));
    }
    return esito.Concludi(messaggio);
}

} // namespace ModuloB
