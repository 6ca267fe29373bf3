/*
 * Runs the whole check and calculation of a project and fills its results document.
 * EseguiControlloCalcolo applies the pages, checks the input, empties the results, copies the
 * climate into them and calls EseguiPassiCalcolo, which runs five fixed steps and then the table
 * of hooked ones. StatoCalcolo carries dates, latitude, zone and partial results from step to
 * step. For procedure 4 the same steps run again on a second document with Turin's climate, and
 * part of that outcome is copied into the first. A failed step ends the main run, while a failed
 * Turin run leaves a warning.
 */
#include "engine/driver/controllo_calcolo.h"
#include "engine/driver/controllo_dati.h"

#include "engine/climate/clima_calcolo.h"
#include "engine/climate/fattori_ombreggiatura.h"
#include "engine/need/scambi_termici.h"
#include "engine/utilita_calcolo.h"

#include "app/contesto_applicazione.h"
#include "document/impronta_dati.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "document/quote_millesimali.h"

#include <QDateTime>

#include <exception>

namespace mCalcolo {

namespace {

// Written into the results as Versione at the end of a completed run.
const QString versioneRisultati = QStringLiteral("1.35");

// Forwards the messages and counts the errors, so the sequence knows whether a
// failing step has said why.
class ContatoreErrori : public SinkMessaggi
{
public:
    explicit ContatoreErrori(SinkMessaggi& destinazione) : destinazione_(destinazione) {}
    // Warnings and information are passed on without being counted: a step that fails after
    // posting just a warning has not yet explained its failure.
    void Messaggio(const QString& testo, qint16 tipo) override
    {
        if (tipo == TipoMessaggio::Errore)
            ++errori_;
        destinazione_.Messaggio(testo, tipo);
    }
    // The count is left as it is. EsecutorePassi compares it with the value from before the step,
    // and a reset in between would upset that comparison.
    void ClearReportlist() override { destinazione_.ClearReportlist(); }
    int Errori() const { return errori_; }

private:
    SinkMessaggi& destinazione_;
    int errori_ = 0;
};

// Runs one step and reports its failure: the step's own description, or a
// plain note when it neither described the problem nor posted an error.
class EsecutorePassi
{
public:
    EsecutorePassi(SinkMessaggi& messaggi, const QString& luogo) : messaggi_(messaggi), luogo_(luogo) {}

    // The step's return value decides: true is success even if the step posted errors or filled in
    // its description. An exception is turned into a failure with a text of its own, so a throwing
    // step ends the sequence in the same way as one that returns false.
    template <typename Funzione>
    bool Esegui(int numero, const QString& nome, Funzione&& funzione)
    {
        QString errore;
        const int erroriPrima = messaggi_.Errori();
        bool ok = false;
        try {
            ok = funzione(errore);
        } catch (const std::exception& e) {
            errore = QStringLiteral("errore imprevisto (%1)").arg(QString::fromLocal8Bit(e.what()));
            ok = false;
        } catch (...) {
            errore = QStringLiteral("errore imprevisto");
            ok = false;
        }
        if (ok)
            return true;
        QString testo = QStringLiteral("Controllo/Calcolo interrotto al passo %1 (%2)").arg(numero).arg(nome);
        if (!luogo_.isEmpty())
            testo += QStringLiteral(" - ") + luogo_;
        // There are three outcomes. A description is posted with the step's number and name;
        // without one, an error count that has not moved means that the user knows nothing yet, so
        // a plain note is posted; if the step has posted its own error, nothing is added.
        if (!errore.isEmpty())
            messaggi_.Messaggio(testo + QStringLiteral(": ") + errore + QStringLiteral("."), TipoMessaggio::Errore);
        else if (messaggi_.Errori() == erroriPrima)
            messaggi_.Messaggio(testo + QStringLiteral("."), TipoMessaggio::Errore);
        return false;
    }

    // Steps have to post through this counter and not through the original sink, or their errors
    // would go uncounted and a second, plain note would follow.
    ContatoreErrori& Messaggi() { return messaggi_; }

private:
    ContatoreErrori messaggi_;
    QString luogo_;
};

void azzeraRisultati(const XmlNode& documento)
{
    documento.SvuotaPerRiscrivere();
    documento.SetEncoding(QStringLiteral("ISO-8859-1"));
    documento.SetTag(QStringLiteral("Output_11300"));
}

// "dd/mm": the day from the first two characters, the month from the fourth on.
void leggiData(const QString& testo, std::int16_t& giorno, std::int16_t& mese)
{
    // The parts are cut by position, so the day needs two digits: "15/10" gives 15 and 10, while
    // "5/10" would lose the first digit of the month. A text of three characters or fewer gives
    // month 0.
    giorno = mGlobal::ArrotondaIntero16(mGlobal::ValoreIniziale(QStringView(testo).left(2)));
    mese = testo.size() > 3 ? mGlobal::ArrotondaIntero16(mGlobal::ValoreIniziale(QStringView(testo).mid(3))) : 0;
}

// Reads the climate already copied into the results, so it runs after that copy and before the
// steps: the dates serve step 1, the latitude step 2 and the zone step 5.
void leggiValoriDriver(StatoCalcolo& stato, const XmlNode& datiClimatici)
{
    const XmlNode durata = datiClimatici.GetChildWithTag(QStringLiteral("Durata_DPR412"));
    leggiData(durata.GetAttrValue(QStringLiteral("accensione")), stato.GiornoAccensione, stato.MeseAccensione);
    leggiData(durata.GetAttrValue(QStringLiteral("spegnimento")), stato.GiornoSpegnimento, stato.MeseSpegnimento);
    stato.LatitudineCalcolo = static_cast<float>(
        mGlobalFunctions::LeggiNumero(QStringView(datiClimatici.GetChildContent(QStringLiteral("Latitudine_Progetto")))));
    stato.ZonaClimaticaCalcolo = datiClimatici.GetChildContent(QStringLiteral("Zona_Climatica")).left(1);
}

// Before the primary energy: whether the heat generator is combined, and the
// project's factors of electricity and CO2 (the defaults where none is typed).
void preparaEnergiaPrimaria(StatoCalcolo& stato, const XmlNode& radice, const XmlNode& progetto)
{
    // Taken from the results in progress, not from the project, so Gruppo_Termico has to be there
    // already; if it is not, the flag does not become true.
    stato.GeneratoreCombinato =
        LeggiContenuto(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"), QStringLiteral("Combinato"))
        == u"True";
    stato.FpelCalcolo = mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(progetto, QStringLiteral("Edificio"), QStringLiteral("fpel"))));
    // Zero stands for a value not typed, so a factor typed as 0 takes the default as well.
    if (stato.FpelCalcolo == 0.0)
        stato.FpelCalcolo = 0.187;
    stato.FemCO2Calcolo = mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(progetto, QStringLiteral("Edificio"), QStringLiteral("FemCO2"))));
    if (stato.FemCO2Calcolo == 0.0)
        stato.FemCO2Calcolo = 0.4332;
}

bool eseguiPassoAgganciato(EsecutorePassi& esecutore, const PassoAgganciato& passo, const AgganciCalcolo& agganci,
                           StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& tabelle, const XmlNode& radice)
{
    const FunzionePasso& funzione = agganci.*(passo.Aggancio);
    const QString nome = QString::fromUtf8(passo.Nome);
    // Runs before the hook is looked at, so the state it prepares is set even when the step itself
    // is skipped.
    if (passo.Prima)
        passo.Prima(stato, radice, progetto);
    // A step without a hook is passed over when the caller has asked for the present steps alone.
    // Otherwise it goes through Esegui with a function that fails, so the message has the same
    // form as that of other failures.
    if (!funzione) {
        if (agganci.SoloPassiPresenti)
            return true;
        return esecutore.Esegui(passo.Numero, nome, [](QString& errore) {
            errore = QStringLiteral("il passo non è disponibile in questo programma");
            return false;
        });
    }
    // Several steps can share a section: the first one creates it and later ones find it. It is
    // created before the step runs, so it exists even if the step then fails.
    XmlNode sezione;
    if (passo.Sezione) {
        const QString tag = QString::fromLatin1(passo.Sezione);
        sezione = radice.GetChildWithTag(tag);
        if (!sezione)
            sezione = radice.NewChild(tag);
    }
    // The step writes its description into the context, which is local to this call, so the text
    // is copied out before returning.
    return esecutore.Esegui(passo.Numero, nome, [&](QString& errore) {
        ContestoPasso contesto{stato, progetto, tabelle, radice, sezione, esecutore.Messaggi(), QString()};
        const bool ok = funzione(contesto);
        errore = contesto.Errore;
        return ok;
    });
}

// Finds the first Procedura with id 4 under Prestazione_Energetica; each search resumes from the
// node found before. The caller tests the returned node, and an empty one leads to a warning
// instead of a Turin run.
XmlNode procedura4Torino(const XmlNode& verifiche)
{
    const XmlNode prestazione = verifiche.SearchForTag(XmlNode(), QStringLiteral("Prestazione_Energetica"));
    if (!prestazione)
        return {};
    XmlNode procedura;
    for (XmlNode p = prestazione.SearchForTag(XmlNode(), QStringLiteral("Procedura")); p;
         p = prestazione.SearchForTag(p, QStringLiteral("Procedura"))) {
        if (p.GetAttrValue(QStringLiteral("id")) == u"4") {
            procedura = p;
            break;
        }
    }
    return procedura.GetChildWithTag(QStringLiteral("Dati_Climatici_Torino"));
}

// Mean transmittance weighted by area, over elements marked as heated in zones marked as
// conditioned. With 100 m2 at 0.3 and 50 m2 at 0.6 the sums are 60 and 150, so the mean is 0.4.
double mediaPesata(const XmlNode& progetto, const QString& lista, bool finestre)
{
    double area = 0.0;
    double ua = 0.0;
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        if (LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) != u"True")
            continue;
        const XmlNode elementi = TrovaNodo(zona, QStringLiteral("Involucro"), lista);
        for (XmlNode e = elementi.FirstChild(); e; e = e.NextSibling()) {
            if (e.GetChildContent(QStringLiteral("Riscaldamento")) != u"True")
                continue;
            const double u = mGlobalFunctions::LeggiNumero(
                QStringView(LeggiContenuto(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore"))));
            double a = 0.0;
            // A window's entry gives the area of one unit, so it is multiplied by the number of
            // units; an opaque element gives its whole surface.
            if (finestre)
                a = LeggiNumeroFiglio(e, QStringLiteral("Numero_Serramenti"))
                    * LeggiNumeroFiglio(e, QStringLiteral("Superficie_Serramento"));
            else
                a = LeggiNumeroFiglio(e, QStringLiteral("Superficie"));
            area += a;
            ua += u * a;
        }
    }
    // Covers a building with no element that counts, as well as an area that is not a number; both
    // give 0 instead of a division.
    if (!(area > 0.0))
        return 0.0;
    return mGlobal::ArrotondaBancario(ua / area, 4);
}

// Creates the results document in the context when there is none, so that it stays there after the
// run. The entry on a context calls this, and the run calls it again once the pages have been
// applied.
void prendiDocumenti(AmbienteCalcolo& ambiente, ContestoApplicazione& contesto)
{
    if (!contesto.DocRisultati)
        contesto.DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    ambiente.Progetto = contesto.DocProgetto;
    ambiente.Tabelle = contesto.DocTabelle;
    ambiente.Verifiche = contesto.DocVerifiche;
    ambiente.Risultati = contesto.DocRisultati;
    ambiente.StruttureProgetto = contesto.DocStruttureProgetto;
    ambiente.Opzioni = contesto.DocOpzioni;
}

} // namespace

// One table for the whole program, created at the first call. It is returned by reference so that
// hooks can be set in it, and a run that brings no table of its own uses it.
AgganciCalcolo& AgganciRegistrati()
{
    static AgganciCalcolo agganci;
    return agganci;
}

const std::array<PassoAgganciato, NumeroPassiAgganciati>& PassiAgganciati()
{
// Each row of the list in the header becomes one entry, with the hook held as a pointer to member.
// The same table therefore works for whichever AgganciCalcolo is passed to the run.
#define BRX_VOCE_PASSO(numero, membro, nome, sezione, prima) {numero, nome, &AgganciCalcolo::membro, sezione, prima},
    static const std::array<PassoAgganciato, NumeroPassiAgganciati> passi{{BRX_PASSI_AGGANCIATI(BRX_VOCE_PASSO)}};
#undef BRX_VOCE_PASSO
    return passi;
}

namespace {

// The rows follow the sequence: each place once, after the five steps here.
constexpr bool PostiInOrdine()
{
    int atteso = 6;
// Each row expands to an if that compares its number and moves on by one: rows numbered 6 and 8
// would fail at the second, where 7 is expected, and the build would stop at the static_assert.
#define BRX_POSTO_PASSO(numero, membro, nome, sezione, prima) \
    if ((numero) != atteso++)                                \
        return false;
    BRX_PASSI_AGGANCIATI(BRX_POSTO_PASSO)
#undef BRX_POSTO_PASSO
    return true;
}
static_assert(PostiInOrdine(), "the rows of BRX_PASSI_AGGANCIATI (engine/driver/controllo_calcolo.h) are numbered "
                               "6, 7, 8... in the order they run");

} // namespace

// Lists what a table of hooks lacks, in running order: the two hooks called before the steps come
// first and have no number, then the numbered ones.
QStringList PassiMancanti(const AgganciCalcolo& agganci)
{
    QStringList mancanti;
    if (!agganci.VerificaGiaciture)
        mancanti << QStringLiteral("verifica delle giaciture");
    if (!agganci.EseguiAllineamento)
        mancanti << QStringLiteral("allineamento dei componenti");
    for (const PassoAgganciato& passo : PassiAgganciati())
        if (!(agganci.*(passo.Aggancio)))
            mancanti << QStringLiteral("%1 %2").arg(passo.Numero).arg(QString::fromUtf8(passo.Nome));
    return mancanti;
}

// Used for the building and again for Turin with the same state. The caller must have put
// Dati_Climatici under radice and set the dates, latitude and zone in the state; luogo is added to
// failure messages to tell the two runs apart.
bool EseguiPassiCalcolo(StatoCalcolo& stato, const XmlNode& radice, const XmlNode& progetto, const XmlNode& tabelle,
                        SinkMessaggi& messaggi, const AgganciCalcolo& agganci, const QString& luogo)
{
    EsecutorePassi esecutore(messaggi, luogo);
    // The state outlives the run, so what a run sets or adds up is cleared here; otherwise the
    // Turin run would start from the building's values.
    stato.GeneratoreCombinato = false;
    stato.QauxeEdificio.fill(0.0);
    stato.DocRisultatiInCorso = radice;

    if (!esecutore.Esegui(1, QStringLiteral("dati climatici mensili"), [&](QString& errore) {
            // The end of the heating season is passed before its start, and months before days.
            // The state holds the four as plain numbers, so a swap would not be noticed by the
            // compiler.
            return CaricaDatiClimaticiMensili(stato, radice.GetChildWithTag(QStringLiteral("Dati_Climatici")),
                                              stato.MeseSpegnimento, stato.MeseAccensione, stato.GiornoSpegnimento,
                                              stato.GiornoAccensione, errore);
        }))
        return false;

    // As for the next two steps, the section is added before the step that fills it, so the
    // results list these sections in step order.
    const XmlNode ombreggiatura = radice.NewChild(QStringLiteral("Fattori_Di_Ombreggiatura"));
    if (!esecutore.Esegui(2, QStringLiteral("fattori di ombreggiatura"), [&](QString& errore) {
            return CalcolaFattoriOmbreggiatura(stato, tabelle, stato.LatitudineCalcolo, ombreggiatura, errore);
        }))
        return false;

    const XmlNode nonClimatizzate = radice.NewChild(QStringLiteral("Zone_Non_Climatizzate"));
    if (!esecutore.Esegui(3, QStringLiteral("zone non climatizzate"), [&](QString& errore) {
            return CalcolaZoneNonClimatizzate(stato, progetto, nonClimatizzate, errore);
        }))
        return false;

    const XmlNode scambi = radice.NewChild(QStringLiteral("Scambi_Termici"));
    if (!esecutore.Esegui(4, QStringLiteral("scambi termici"), [&](QString& errore) {
            return CalcolaScambiTermici(stato, progetto, scambi, errore);
        }))
        return false;
    // Added once step 4 has succeeded, so that it follows Scambi_Termici in the results.
    radice.AddChildTree(stato.DocDatiDimensionali);

    if (!esecutore.Esegui(5, QStringLiteral("durata della stagione"), [&](QString& errore) {
            return CalcolaDurataStagione(stato, progetto, radice, stato.ZonaClimaticaCalcolo, errore);
        }))
        return false;

    // The table is already in running order, which the static_assert above guarantees.
    for (const PassoAgganciato& passo : PassiAgganciati())
        if (!eseguiPassoAgganciato(esecutore, passo, agganci, stato, progetto, tabelle, radice))
            return false;
    return true;
}

// Needs the Riscaldamento node under EP that the steps write, so it comes after them; without that
// node nothing is written.
void CalcolaTrasmittanzeMedie(const XmlNode& progetto, const XmlNode& risultati)
{
    const float opachi = static_cast<float>(mediaPesata(progetto, QStringLiteral("Opachi"), false));
    const float infissi = static_cast<float>(mediaPesata(progetto, QStringLiteral("Trasparenti"), true));
    const XmlNode riscaldamento =
        TrovaNodo(risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"));
    if (!riscaldamento)
        return;
    riscaldamento.NewChild(QStringLiteral("Trasmittanza_Media_Opachi"), TestoGenerale(opachi));
    riscaldamento.NewChild(QStringLiteral("Trasmittanza_Media_Infissi"), TestoGenerale(infissi));
}

// Gathers the Turin run's indices in one block under the building, then replaces the matching
// values of each zone. It reads the Turin document and changes the first one alone, and must run
// once per calculation, as it adds a new block each time.
void CopiaRisultatiTorino(const XmlNode& risultati, const XmlNode& risultatiTorino)
{
    const XmlNode edificio = TrovaNodo(risultati, QStringLiteral("EP"), QStringLiteral("Edificio"));
    if (!edificio)
        return;
    const XmlNode localizzazione = edificio.NewChild(QStringLiteral("Localizzazione_Teorica_Torino"));
    const XmlNode edificioTo = TrovaNodo(risultatiTorino, QStringLiteral("EP"), QStringLiteral("Edificio"));
    // An element that the Turin run did not produce is left out of the block without a message.
    auto copia = [&](const QString& blocco, const QString& tag) {
        const XmlNode sorgente = TrovaNodo(edificioTo, blocco, tag);
        if (sorgente)
            CopiaNodo(sorgente, localizzazione);
    };
    for (const char16_t* tag : {u"EPh_Progetto", u"EPh_Limite", u"EPi_r"})
        copia(QStringLiteral("Riscaldamento"), QString::fromUtf16(tag));
    for (const char16_t* tag : {u"QpW", u"Etagacs", u"EPacs"})
        copia(QStringLiteral("Acqua_Calda_Sanitaria"), QString::fromUtf16(tag));
    for (const char16_t* tag : {u"EPgl_TO", u"EPgl_Limite_TO", u"Scala_TO"})
        copia(QStringLiteral("Globale"), QString::fromUtf16(tag));
    localizzazione.NewChild(QStringLiteral("Riferimento_EPgl"),
                            TrovaNodo(edificioTo, QStringLiteral("Globale"), QStringLiteral("Scala_TO")).GetAttributeValue(2));
    copia(QStringLiteral("Globale"), QStringLiteral("Classe_Energetica_TO"));
    // The envelope's index and the hot water's primary energy of the Turin
    // run, which the certificate prints beside the building's own; after the
    // elements above, so that what reads those finds them where it did.
    copia(QStringLiteral("Riscaldamento"), QStringLiteral("Epiinvol"));
    copia(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("QPacs"));

    // The building's own figures under these four names came from the run with the real climate.
    // They are removed because the ones in the block above take their place.
    const XmlNode globale = edificio.GetChildWithTag(QStringLiteral("Globale"));
    for (const char16_t* tag : {u"EPgl_TO", u"EPgl_Limite_TO", u"Scala_TO", u"Classe_Energetica_TO"})
        globale.RemoveChild(QString::fromUtf16(tag));

    const XmlNode ep = risultati.GetChildWithTag(QStringLiteral("EP"));
    const XmlNode epTo = risultatiTorino.GetChildWithTag(QStringLiteral("EP"));
    // Zones are paired by id and not by position, since the two documents need not list them
    // alike. A Turin zone with no partner is skipped.
    for (XmlNode zonaTo = epTo.FirstChild(); zonaTo; zonaTo = zonaTo.NextSibling()) {
        if (zonaTo.GetTag() != u"Zona")
            continue;
        const QString id = zonaTo.GetAttrValue(QStringLiteral("id"));
        XmlNode zona;
        for (XmlNode z = ep.FirstChild(); z; z = z.NextSibling())
            if (z.GetTag() == u"Zona" && z.GetAttrValue(QStringLiteral("id")) == id) {
                zona = z;
                break;
            }
        if (!zona)
            continue;
        const XmlNode globaleZona = zona.GetChildWithTag(QStringLiteral("Globale"));
        const XmlNode globaleTo = zonaTo.GetChildWithTag(QStringLiteral("Globale"));
        for (const char16_t* tag : {u"EPgl_TO", u"Classe_Energetica_TO"}) {
            // For a zone the content is overwritten in place, not moved to a separate block, and
            // an element that the zone lacks is not created.
            const XmlNode destinazione = globaleZona.GetChildWithTag(QString::fromUtf16(tag));
            if (destinazione)
                destinazione.SetContent(globaleTo.GetChildContent(QString::fromUtf16(tag)));
        }
    }
}

// Works with or without pages: a null Pagine skips the applies, the progress and the cursor, and
// leaves the calculation itself. Messages without a sink go to a local register that is lost at
// the end, while a missing state or table of hooks falls back to the program's own.
bool EseguiControlloCalcolo(AmbienteCalcolo& ambiente, bool silenzioso)
{
    RegistroMessaggi scarto;
    SinkMessaggi& messaggi = ambiente.Messaggi ? *ambiente.Messaggi : scarto;
    StatoCalcolo& stato = ambiente.Stato ? *ambiente.Stato : StatoCalcoloProgramma();
    const AgganciCalcolo& agganci = ambiente.Agganci ? *ambiente.Agganci : AgganciRegistrati();
    PagineCalcolo* pagine = ambiente.Pagine;

    if (pagine)
        pagine->ImpostaPuntatoreMouse(11);
    // The stages the window's progress follows: the six applies, the build,
    // the alignment, the data checks, the steps, the Turin run, the stamp.
    constexpr int stadi = 12;
    // The calls to stadio have to add up to stadi: seven sit in the page conditions and five
    // follow in the body. A stage added or taken out needs the constant changed with it.
    int fatti = 0;
    // Returns true so that it can stand inside the || chains below, where it is reached once the
    // page before it has accepted.
    auto stadio = [&] {
        if (pagine)
            pagine->Avanzamento(++fatti, stadi);
        return true;
    };
    // Once the wait cursor has been set, each refusal below leaves through here so that the cursor
    // is restored; the false it returns becomes the result of the run.
    auto interrompi = [&] {
        if (pagine)
            pagine->ImpostaPuntatoreMouse(0);
        return false;
    };

    // Apply and validate, stopping at the first page that refuses (each posts its own messages).
    if (pagine && (!pagine->ApplicaGenerale() || !stadio() || !pagine->ApplicaDatiClimatici() || !stadio()))
        return interrompi();
    if (agganci.VerificaGiaciture && !agganci.VerificaGiaciture(ambiente))
        return interrompi();
    if (pagine
        && (!pagine->ApplicaACSQhw() || !stadio() || !pagine->ApplicaImpiantoRiscaldamento() || !stadio()
            || !pagine->ApplicaImpiantoAcs() || !stadio() || !pagine->ApplicaGeneratori() || !stadio()
            || !pagine->SezioniLette() || !pagine->CostruisciProgetto() || !stadio()))
        return interrompi();
    // Asked now but acted on later, together with the input checks, so that the user sees the
    // messages of both and not just the first group.
    const bool traPagine = !pagine || pagine->VerificheTraPagine();
    // The documents are taken again because the pages have just rebuilt the project; the run must
    // use the nodes that the context holds now.
    if (ambiente.Contesto)
        prendiDocumenti(ambiente, *ambiente.Contesto);
    if (agganci.EseguiAllineamento && !agganci.EseguiAllineamento(ambiente))
        return interrompi();
    stadio();

    const XmlNode& progetto = ambiente.Progetto;
    if (!progetto) {
        messaggi.Messaggio(QStringLiteral("Controllo/Calcolo interrotto: nessun progetto da calcolare."), TipoMessaggio::Errore);
        return interrompi();
    }
    // Inputs that would give meaningless figures stop here, before any result is touched.
    if (!ControllaDatiDiIngresso(progetto, agganci, messaggi, ambiente.StruttureProgetto) || !traPagine)
        return interrompi();
    stadio();

    const double codice = mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(
        progetto, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"), QStringLiteral("Codice"))));
    // A code outside 1 to 99 becomes procedure 1, so 0 and 120 both do. Procedure 4 is the one
    // that starts the Turin run below.
    stato.IdProceduraCalcolo = mGlobal::ArrotondaIntero(codice);
    if (stato.IdProceduraCalcolo < 1 || stato.IdProceduraCalcolo > 99)
        stato.IdProceduraCalcolo = 1;
    stato.RiferimentoLimiti = LeggiContenuto(progetto, QStringLiteral("Edificio"),
                                             QStringLiteral("Calcolo_Prestazione_Energetica"), QStringLiteral("Riferimento"));

    if (!ambiente.Risultati)
        ambiente.Risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    const XmlNode risultati = ambiente.Risultati;
    // Comes before the emptying, after which there would be no earlier results to set aside.
    // Spostati makes the swap happen once and tells the caller that it took place.
    if (ambiente.Precedenti && !ambiente.Precedenti->Spostati && ambiente.Precedenti->Documento
        && ambiente.Precedenti->Documento.SwapNode(risultati))
        ambiente.Precedenti->Spostati = true;
    azzeraRisultati(risultati);
    stato.DocRisultatiInCorso = risultati;
    const XmlNode datiClimatici = risultati.NewChild(QStringLiteral("Dati_Climatici"));

    const XmlNode valori = TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"));
    if (!valori) {
        messaggi.Messaggio(QStringLiteral("Controllo/Calcolo interrotto: mancano i dati climatici del progetto (pagina Dati Climatici)."),
                           TipoMessaggio::Errore);
        return interrompi();
    }
    // The children of Valori are copied one by one, without the node itself. Latitude and degree
    // days sit beside Valori in the project, so they are copied apart; leggiValoriDriver needs the
    // latitude among them.
    for (XmlNode figlio = valori.FirstChild(); figlio; figlio = figlio.NextSibling())
        CopiaNodo(figlio, datiClimatici);
    CopiaNodo(TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Latitudine_Progetto")), datiClimatici);
    CopiaNodo(TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Gradi_Giorno")), datiClimatici);
    leggiValoriDriver(stato, datiClimatici);

    if (!EseguiPassiCalcolo(stato, risultati, progetto, ambiente.Tabelle, messaggi, agganci))
        return interrompi();
    stadio();

    // The building's own run has to be complete by now: its EP section receives the mean
    // transmittances here and the Turin figures afterwards.
    if (stato.IdProceduraCalcolo == 4) {
        CalcolaTrasmittanzeMedie(progetto, risultati);
        if (!stato.DocRisultatiTorino)
            stato.DocRisultatiTorino = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        const XmlNode torino = stato.DocRisultatiTorino;
        // The Turin document is kept in the state between calculations, so it is emptied before
        // being filled again.
        azzeraRisultati(torino);
        stato.DocRisultatiInCorso = torino;
        const XmlNode climaTorino = torino.NewChild(QStringLiteral("Dati_Climatici"));
        const XmlNode datiTorino = procedura4Torino(ambiente.Verifiche);
        if (!datiTorino) {
            messaggi.Messaggio(QStringLiteral("Attenzione! Mancano i dati climatici della località teorica di Torino: il calcolo per la localizzazione teorica non è stato eseguito."),
                               TipoMessaggio::Avviso);
        } else {
            for (XmlNode figlio = datiTorino.FirstChild(); figlio; figlio = figlio.NextSibling())
                CopiaNodo(figlio, climaTorino);
            // The heating season is fixed here instead of being read from the copied data: 15
            // October to 15 April, the same period that ScriviDurataDPR412 gives for zone E. This
            // overwrites the site's values in the state, one more reason for the building's run to
            // come first.
            stato.MeseAccensione = 10;
            stato.GiornoAccensione = 15;
            stato.MeseSpegnimento = 4;
            stato.GiornoSpegnimento = 15;
            stato.LatitudineCalcolo = static_cast<float>(LatitudineTorino);
            stato.ZonaClimaticaCalcolo = QStringLiteral("E");
            // A failure is reported and does not end the calculation: the building's results
            // stand, without the block for Turin.
            if (EseguiPassiCalcolo(stato, torino, progetto, ambiente.Tabelle, messaggi, agganci,
                                   QStringLiteral("localizzazione teorica di Torino")))
                CopiaRisultatiTorino(risultati, torino);
            else
                messaggi.Messaggio(QStringLiteral("Attenzione! Il calcolo per la localizzazione teorica di Torino non è stato completato: i risultati non ne riportano i valori."),
                                   TipoMessaggio::Avviso);
        }
    }

    stadio();

    const QDateTime adesso = QDateTime::currentDateTime();
    QString data = adesso.date().toString(QStringLiteral("dd/MM/yyyy"));
    // The time is left out at exactly midnight, so a reader of this field has to accept a date
    // alone.
    if (adesso.time().hour() != 0 || adesso.time().minute() != 0 || adesso.time().second() != 0)
        data += QStringLiteral(" ") + adesso.time().toString(QStringLiteral("HH:mm:ss"));
    risultati.NewChild(QStringLiteral("Data_Elaborazione"), data);
    risultati.NewChild(QStringLiteral("Versione"), versioneRisultati);
    // The mark of the data these results come from: a later change of the
    // data shows in a saved project (the converter refuses stale results).
    if (pagine)
        if (const QString impronta = pagine->ImprontaDati(); !impronta.isEmpty())
            mImprontaDati::Segna(risultati, impronta);
    stadio();
    // Shares that do not add up to 1000 charge the zones more or less than
    // the building uses: the run keeps its results and says so.
    const QString avvisoQuote = mQuoteMillesimali::AvvisoSommaQuote(mQuoteMillesimali::SommaQuoteZone(progetto));
    if (!avvisoQuote.isEmpty())
        messaggi.Messaggio(avvisoQuote, TipoMessaggio::Avviso);
    if (pagine) {
        pagine->VerificaVersioneRisultati();
        pagine->ImpostaPuntatoreMouse(0);
    }
    // Silent mode drops this confirmation alone; warnings and errors are posted all the same.
    if (!silenzioso)
        messaggi.Messaggio(QStringLiteral("Controllo/Calcolo OK"), TipoMessaggio::Informazione);
    if (pagine) {
        pagine->AggiornaDopoCalcolo();
        pagine->ImpostaProgettoModificato();
    }
    return true;
}

bool EseguiControlloCalcolo(ContestoApplicazione& contesto, PagineCalcolo* pagine, bool silenzioso,
                            RisultatiAccantonati* precedenti)
{
    // A new check replaces the messages of the one before: what stays in the
    // pane after it concerns this run only.
    contesto.Messaggi().ClearReportlist();
    // Setting Contesto makes the run take the documents again after the pages have been applied.
    // Stato and Agganci are not assigned here and keep their defaults.
    AmbienteCalcolo ambiente;
    prendiDocumenti(ambiente, contesto);
    ambiente.Contesto = &contesto;
    ambiente.Messaggi = &contesto.Messaggi();
    ambiente.Pagine = pagine;
    ambiente.Precedenti = precedenti;
    return EseguiControlloCalcolo(ambiente, silenzioso);
}

} // namespace mCalcolo
