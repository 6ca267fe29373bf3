// The steps of the project upgrade for the layouts "1.12" to "1.19", and the
// transmittance limits the glass check of step "1.14" needs.

#include "document/versioni.h"

#include "app/contesto_applicazione.h"
#include "app/liste_generali.h"
#include "app/liste_opzioni.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "document/versioni_comuni.h"

#include <array>

using namespace mVersioni::dettaglio;

namespace mVersioni {

namespace {

bool Vero(const QString& testo) { return testo == QLatin1String("True"); }

// The child of `padre` whose attribute has exactly that value (no patterns).
XmlNode FiglioConAttributo(const XmlNode& padre, const QString& tag, const QString& attributo,
                           const QString& valore)
{
    for (XmlNode f = padre.GetChildWithTag(tag); f; f = f.NextSibling()) {
        if (f.TagEquals(tag) && f.HasAttribute(attributo) && f.GetAttrValue(attributo) == valore)
            return f;
    }
    return {};
}

// First child marked Default="true" in any letter case.
XmlNode FiglioPredefinito(const XmlNode& padre)
{
    for (XmlNode f = padre.FirstChild(); f; f = f.NextSibling()) {
        if (f.GetAttrValue(QStringLiteral("Default")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return f;
    }
    return {};
}

XmlNode Sezione(const XmlNode& radice, const QString& tag)
{
    const XmlNode diretto = radice.GetChildWithTag(tag);
    return diretto ? diretto : radice.SearchForTag(XmlNode(), tag);
}

XmlNode ProceduraPredefinita(const XmlNode& docVerifiche)
{
    return FiglioPredefinito(Sezione(docVerifiche, QStringLiteral("Procedure")));
}

XmlNode LimiteDellaProcedura(const XmlNode& docVerifiche, const QString& idProcedura)
{
    const XmlNode limiti = mCalcolo::TrovaNodo(Sezione(docVerifiche, QStringLiteral("Limiti")),
                                               QStringLiteral("Trasmittanza_Termica"));
    return FiglioConAttributo(limiti, QStringLiteral("Limite"), QStringLiteral("id_proc"), idProcedura);
}

} // namespace

// --- Limits -----------------------------------------------------------------------

LimitiTrasmittanza LimitiDelProgetto(const XmlNode& docVerifiche, const XmlNode& documento)
{
    LimitiTrasmittanza limiti;
    const XmlNode edificio = documento.GetChildWithTag(QStringLiteral("Edificio"));
    limiti.EdificioPubblico = Vero(edificio.GetChildContent(QStringLiteral("Edificio_Pubblico")));
    const XmlNode verifica = edificio.GetChildWithTag(QStringLiteral("Verifica_Trasmittanza_Termica"));
    const QString codice = verifica.GetChildContent(QStringLiteral("Codice")).trimmed();
    if (!codice.isEmpty()) {
        limiti.ProceduraLimitiU = codice;
        limiti.AnnoLimitiU = verifica.GetChildContent(QStringLiteral("Riferimento"));
        return limiti;
    }
    // Older files name no set of limits: they get the default procedure and
    // its default year when "Edificio" is rebuilt.
    limiti.ProceduraLimitiU = ProceduraPredefinita(docVerifiche).GetAttrValue(QStringLiteral("id"));
    limiti.AnnoLimitiU =
        FiglioPredefinito(LimiteDellaProcedura(docVerifiche, limiti.ProceduraLimitiU)).GetAttrValue(QStringLiteral("id"));
    return limiti;
}

std::optional<float> LimiteTrasmittanza(const XmlNode& docVerifiche, const LimitiTrasmittanza& limiti,
                                        const QString& tipo, const QString& giacitura,
                                        const QString& zonaClimatica)
{
    if (limiti.ProceduraLimitiU.isEmpty() || zonaClimatica.isEmpty())
        return std::nullopt;
    const XmlNode limite = LimiteDellaProcedura(docVerifiche, limiti.ProceduraLimitiU);
    const XmlNode anno = FiglioConAttributo(limite, QStringLiteral("Anno"), QStringLiteral("id"), limiti.AnnoLimitiU);
    XmlNode componente;
    for (XmlNode c = anno.GetChildWithTag(QStringLiteral("Componente")); c; c = c.NextSibling()) {
        if (c.TagEquals(QStringLiteral("Componente")) && c.GetAttrValue(QStringLiteral("Tipo")) == tipo
            && c.GetAttrValue(QStringLiteral("Giacitura")) == giacitura) {
            componente = c;
            break;
        }
    }
    const XmlNode zone = componente.GetChildWithTag(QStringLiteral("Zona_Climatica"));
    if (!zone.HasAttribute(zonaClimatica))
        return std::nullopt;
    float valore = static_cast<float>(Numero(zone.GetAttrValue(zonaClimatica)));
    if (limiti.EdificioPubblico && Vero(componente.GetAttrValue(QStringLiteral("ED_Pubblico_Presente")))) {
        const float riduzione = static_cast<float>(Numero(limite.GetAttrValue(QStringLiteral("Perc_Ed_Pubblico"))));
        valore = valore - valore * riduzione / 100.0f;
    }
    return valore;
}

// --- 1.12 -------------------------------------------------------------------------

namespace {

void OpacoDaCassonetto(const XmlNode& opachi, const XmlNode& cassonetto)
{
    const auto booleano = [&](const char* tag) {
        return Vero(cassonetto.GetChildContent(QString::fromLatin1(tag))) ? QStringLiteral("True")
                                                                          : QStringLiteral("False");
    };
    const double superficie = Numero(cassonetto.GetChildContent(QStringLiteral("Superficie")));
    const int tipologia = Codice(mCalcolo::LeggiContenuto(cassonetto, QStringLiteral("Tipologia"),
                                                          QStringLiteral("Codice")));
    // Transmittance by box type: 6 for a box without insulation, 1 otherwise.
    const double u = tipologia == 1 ? 6.0 : 1.0;

    const XmlNode o = opachi.NewChild(QStringLiteral("Opaco"));
    o.NewChild(QStringLiteral("Riscaldamento"), booleano("Riscaldamento"));
    o.NewChild(QStringLiteral("Raffrescamento"), booleano("Raffrescamento"));
    NuovaScelta(o, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("1"));
    o.NewChild(QStringLiteral("Codice_Struttura"));
    o.NewChild(QStringLiteral("Descrizione"), cassonetto.GetChildContent(QStringLiteral("Descrizione")));
    o.NewChild(QStringLiteral("Superficie"), TestoSingolo(superficie));
    // South before the exposures were renumbered (step 1.14 follows).
    NuovaScelta(o, QStringLiteral("Esposizione"), QStringLiteral("6"));

    const XmlNode t = o.NewChild(QStringLiteral("Trasmittanza_Termica"));
    NuovaScelta(t, QStringLiteral("Prospetto_Selezionato"), QStringLiteral("3"));
    for (const char* tag : {"Tipo_Copertura", "Zona_Climatica", "Anno_Di_Costruzione", "Tipo_Struttura",
                            "Tipo_Chiusura_Verticale", "Spessore"})
        SceltaVuota(t, QString::fromLatin1(tag));
    NuovaScelta(t, QStringLiteral("Tipologia"), QString::number(tipologia));
    t.NewChild(QStringLiteral("Valore"), TestoSingolo(u));

    const XmlNode m = NuovaScelta(o, QStringLiteral("Maggiorazione_Ponti_Termici"), QStringLiteral("1"));
    m.NewChild(QStringLiteral("Maggiorazione"), QStringLiteral("0"));
    o.NewChild(QStringLiteral("Fattore_assorbimento_solare"), QStringLiteral("0.6"));
    const XmlNode ostruzioni = o.NewChild(QStringLiteral("Ostruzioni"));
    for (const char* tag : {"Distanza", "Altezza", "Angolo"})
        ostruzioni.NewChild(QString::fromLatin1(tag), QStringLiteral("0"));
    const XmlNode aggetti = o.NewChild(QStringLiteral("Aggetti"));
    for (const char* tag : {"Orizzontale_Distanza", "Orizzontale_Profondita", "Orizzontale_Angolo",
                            "Verticale_Distanza", "Verticale_Profondita", "Verticale_Angolo"})
        aggetti.NewChild(QString::fromLatin1(tag), QStringLiteral("0"));
    o.NewChild(QStringLiteral("Fr"), QStringLiteral("0.5"));
    o.NewChild(QStringLiteral("Rse"), QStringLiteral("0.04"));
    o.NewChild(QStringLiteral("hr"), QStringLiteral("4.5"));
    o.NewChild(QStringLiteral("Dter"), QStringLiteral("11"));
    o.NewChild(QStringLiteral("Asol"), TestoSingolo(u * 0.024 * superficie));
}

} // namespace

void Aggiorna112(ContestoApplicazione& contesto, const XmlNode& documento)
{
    bool spostati = false;
    PerOgniZona(documento, [&](const XmlNode& zona) {
        const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Opachi")), QStringLiteral("Opaco"), [](const XmlNode& o) {
            const XmlNode u = o.GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
            if (u)
                SceltaVuota(u, QStringLiteral("Tipologia"));
        });
        const XmlNode cassonetti = involucro.GetChildWithTag(QStringLiteral("Cassonetti"));
        if (!cassonetti)
            return;
        XmlNode opachi = involucro.GetChildWithTag(QStringLiteral("Opachi"));
        PerOgni(cassonetti, QStringLiteral("Cassonetto"), [&](const XmlNode& c) {
            if (!HaFigli(c))
                return;
            // A zone without opaque elements gets the list, so no box is lost.
            if (!opachi)
                opachi = involucro.NewChild(QStringLiteral("Opachi"));
            OpacoDaCassonetto(opachi, c);
            spostati = true;
        });
        cassonetti.RemoveFromTree();
    });
    if (spostati)
        contesto.Messaggi().Messaggio(
            QStringLiteral("I componenti di tipo Cassonetto sono stati spostati fra gli Opachi. Nel trasferimento "
                           "sono state utilizzate impostazioni predefinite. Verificare il risultato."),
            TipoMessaggio::Informazione);
}

// --- 1.13 -------------------------------------------------------------------------

void Aggiorna113(const XmlNode& documento)
{
    const XmlNode edificio = documento.GetChildWithTag(QStringLiteral("Edificio"));
    if (!edificio)
        return;
    const QString prima = ModuloA::ListaAmbitiIntervento().value(0);
    const QString testo = prima.mid(prima.indexOf(QLatin1Char('|')) + 1);
    Scelta(edificio.NewChildAfter(1, QStringLiteral("Ambito_Intervento")), QStringLiteral("1"), testo);
    edificio.NewChildAfter(2, QStringLiteral("Edificio_Pubblico"), QStringLiteral("False"));
}

// --- 1.14 -------------------------------------------------------------------------

namespace {

// Exposure codes before "Orizzontale (pavimento)" took code 2.
void RinumeraEsposizione(const XmlNode& elemento)
{
    const XmlNode esposizione = elemento.GetChildWithTag(QStringLiteral("Esposizione"));
    if (!esposizione)
        return;
    const int codice = mGlobal::ArrotondaIntero(
        mGlobalFunctions::LeggiNumeroLocale(esposizione.GetChildContent(QStringLiteral("Codice"))));
    const int nuovo = codice > 1 ? codice + 1 : codice;
    if (nuovo < 1)
        return;
    esposizione.UpdateChildContent(QStringLiteral("Codice"), QString::number(nuovo));
    esposizione.UpdateChildContent(QStringLiteral("Descrizione"),
                                   mListe::VoceLista(ModuloB::ListaEsposizioni(), nuovo - 1));
}

// Share of pipe losses counted as regained: only pipes inside the heated
// space (position 1) regain anything.
void RegolaRecupero(const XmlNode& appendice, const QString& valore)
{
    if (!appendice)
        return;
    const QString tag = QStringLiteral("Percentuale_Di_Utilizzo_Recupero");
    const int posizione = Codice(mCalcolo::LeggiContenuto(appendice, QStringLiteral("Posizione_Tubazioni"),
                                                          QStringLiteral("Codice")));
    if (posizione != 1)
        appendice.UpdateChildContent(tag, QStringLiteral("0"));
    else if (static_cast<float>(Numero(appendice.GetChildContent(tag))) == 100.0f)
        appendice.UpdateChildContent(tag, valore);
}

} // namespace

void Aggiorna114(const XmlNode& documento)
{
    const XmlNode strutture = documento.GetChildWithTag(QStringLiteral("Strutture"));
    if (strutture)
        AggiornaDatiComponenti(strutture);

    // Every zone, whatever the project holds: a zone without heat-capacity
    // elements or a project without components still has exposures.
    PerOgniZona(documento, [&](const XmlNode& zona) {
        const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Capacita_Termica")), QStringLiteral("Elemento"),
                [&](const XmlNode& e) {
                    const int origine = mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumeroLocale(
                        mCalcolo::LeggiContenuto(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"))));
                    const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
                    if (origine != 3 || codice.isEmpty())
                        return;
                    const XmlNode s = FiglioConAttributo(strutture, QStringLiteral("Struttura"), QStringLiteral("id"),
                                                         codice);
                    if (s.GetAttrValue(QStringLiteral("Tipo_Di_Componente")) == QLatin1String("Pavimento"))
                        e.UpdateChildContent(QStringLiteral("Superficie"), QStringLiteral("1"));
                });
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Opachi")), QStringLiteral("Opaco"), RinumeraEsposizione);
        PerOgni(involucro.GetChildWithTag(QStringLiteral("Trasparenti")), QStringLiteral("Trasparente"),
                RinumeraEsposizione);
    });

    // Every distribution entry with data, a blank one in between included.
    PerOgni(documento.GetChildWithTag(QStringLiteral("Distribuzione")), QStringLiteral("Zona"),
            [](const XmlNode& z) {
                const XmlNode r = z.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione"));
                if (HaFigli(z)
                    && Codice(mCalcolo::LeggiContenuto(r, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice")))
                           == 2)
                    RegolaRecupero(r.GetChildWithTag(QStringLiteral("Appendice_A")), QStringLiteral("80"));
            });
    const XmlNode acs = documento.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    PerOgni(acs.GetChildWithTag(QStringLiteral("Distribuzione")), QStringLiteral("Zona"), [](const XmlNode& z) {
        const XmlNode r = z.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione_ACS"));
        if (HaFigli(z)
            && Codice(mCalcolo::LeggiContenuto(r, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice"))) == 1)
            RegolaRecupero(r.GetChildWithTag(QStringLiteral("Appendice_A")), QStringLiteral("80"));
    });
    const XmlNode primario = acs.GetChildWithTag(QStringLiteral("Circuito_Primario"));
    const QString collegamento = mCalcolo::LeggiContenuto(primario, QStringLiteral("Collegamento_Serbatoio_Generatore"),
                                                          QStringLiteral("Codice"));
    if (Vero(primario.GetChildContent(QStringLiteral("Circuito_Primario_Presente"))) && !collegamento.isEmpty()
        && Codice(collegamento) >= 2)
        RegolaRecupero(primario.GetChildWithTag(QStringLiteral("Appendice_A")), QStringLiteral("50"));
}

void Aggiorna114VerificaVetri(ContestoApplicazione& contesto, const XmlNode& documento)
{
    const XmlNode strutture = documento.GetChildWithTag(QStringLiteral("Strutture"));
    if (!strutture)
        return;
    const QString zonaClimatica =
        mCalcolo::LeggiContenuto(documento, QStringLiteral("Dati_Climatici"), QStringLiteral("Zona_Climatica"));
    // The limits of the project being opened, not of whatever project was
    // open before.
    const LimitiTrasmittanza limiti = LimitiDelProgetto(contesto.DocVerifiche, documento);
    const std::optional<float> limite =
        LimiteTrasmittanza(contesto.DocVerifiche, limiti, QStringLiteral("Vetro"), QString(), zonaClimatica);

    PerOgni(strutture, QStringLiteral("Struttura"), [&](const XmlNode& s) {
        const XmlNode dati = s.GetChildWithTag(QStringLiteral("Dati_Componente"));
        const XmlNode output = dati.GetChildWithTag(QStringLiteral("Output"));
        const QString tipoSerramento =
            mCalcolo::LeggiContenuto(dati, QStringLiteral("Tipo_Serramento"), QStringLiteral("Codice")).trimmed();
        if (mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"))
                != QLatin1String("Trasparente")
            || !Vero(mCalcolo::LeggiContenuto(dati, QStringLiteral("Verifiche"), QStringLiteral("Trasmittanza_Termica")))
            || tipoSerramento.isEmpty() || !output || output.HasChildWithTag(QStringLiteral("Verifica_Vetri")))
            return;
        const int tipo = Codice(tipoSerramento);
        // No climatic zone, or no glazing limit in the project's set: this
        // component cannot be checked, the others are looked at all the same.
        if (tipo == 2 || !limite)
            return;
        // The glazing of a coupled window (type 3) is the inner window's.
        const QString blocco = tipo == 3 ? QStringLiteral("Serramento_Interno") : QStringLiteral("Serramento");
        const float kg = static_cast<float>(Numero(mCalcolo::LeggiContenuto(output, blocco, QStringLiteral("Kg"))));
        const int posizione = mCalcolo::PosizioneNodo(QStringLiteral("Verifica_Trasmittanza"), output.FirstChild());
        const XmlNode verifica = output.NewChildAfter(posizione - 1, QStringLiteral("Verifica_Vetri"));
        verifica.NewChild(QStringLiteral("Limite_Di_Legge"), mGlobal::TestoNumero(*limite));
        verifica.NewChild(QStringLiteral("Verifica"),
                          *limite >= kg ? QStringLiteral("Positiva") : QStringLiteral("Negativa"));
    });
}

// --- 1.15 -------------------------------------------------------------------------

void Aggiorna115Edificio(ContestoApplicazione& contesto, const XmlNode& documento)
{
    const XmlNode vecchio = documento.GetChildWithTag(QStringLiteral("Edificio"));
    if (!vecchio)
        return;
    const XmlNode procedura = ProceduraPredefinita(contesto.DocVerifiche);
    const QString idProcedura = procedura.GetAttrValue(QStringLiteral("id"));
    const QString descrizione = procedura.GetAttrValue(QStringLiteral("Descrizione"));

    const XmlNode nuovo = XmlNode::NuovoDocumento(QStringLiteral("Edificio"));
    const auto copia = [&](std::initializer_list<const char*> tag) {
        for (const char* t : tag) {
            const XmlNode figlio = vecchio.GetChildWithTag(QString::fromLatin1(t));
            if (figlio)
                mCalcolo::CopiaNodo(figlio, nuovo);
        }
    };
    copia({"Nome", "Ambito_Intervento", "Metodo_Di_Calcolo"});

    const bool limiti2008 =
        Codice(mCalcolo::LeggiContenuto(vecchio, QStringLiteral("Scaglione_Limiti"), QStringLiteral("Codice"))) == 1;
    const XmlNode prestazione = NuovaScelta(nuovo, QStringLiteral("Calcolo_Prestazione_Energetica"), idProcedura,
                                            descrizione);
    prestazione.NewChild(QStringLiteral("Riferimento"), limiti2008 ? QStringLiteral("2008") : QStringLiteral("2010"));

    const XmlNode verifica = NuovaScelta(nuovo, QStringLiteral("Verifica_Trasmittanza_Termica"), idProcedura,
                                         descrizione);
    const XmlNode anno = FiglioPredefinito(LimiteDellaProcedura(contesto.DocVerifiche, idProcedura));
    if (anno)
        verifica.NewChild(QStringLiteral("Riferimento"), anno.GetAttrValue(QStringLiteral("id")));

    copia({"Edificio_Pubblico", "Limiti", "Altezza_Media_Locale", "fpel", "FemCO2", "Volume_Lordo",
           "Superficie_Disperdente", "Superficie_Utile", "Classificazione_En_Globale_Edificio"});

    documento.InsertChildTreeAfter(0, nuovo);
    vecchio.RemoveFromTree();
}

void Aggiorna115Giaciture(const XmlNode& documento)
{
    const XmlNode strutture = documento.GetChildWithTag(QStringLiteral("Strutture"));
    if (!strutture)
        return;
    AggiungiOrigineDimensioni(strutture);
    const QString tagGiacitura = QStringLiteral("Giacitura");
    PerOgni(strutture, QStringLiteral("Struttura"), [&](const XmlNode& s) {
        const QString tipo = s.GetAttrValue(QStringLiteral("Tipo_Di_Componente"));
        const XmlNode verifiche = mCalcolo::TrovaNodo(s, QStringLiteral("Dati_Componente"), QStringLiteral("Verifiche"));
        if (!verifiche)
            return;
        const XmlNode giacitura = verifiche.GetChildWithTag(tagGiacitura);
        const bool verificaU = Vero(verifiche.GetChildContent(QStringLiteral("Trasmittanza_Termica")));
        if (tipo == QLatin1String("Opaco")) {
            // Only a (code, text) position becomes its text; a text stays.
            if (!HaFigli(giacitura))
                return;
            const QString testo = giacitura.GetChildContent(QStringLiteral("Descrizione"));
            giacitura.RemoveFromTree();
            verifiche.NewChildBefore(0, tagGiacitura, testo);
        } else if (tipo == QLatin1String("Trasparente") || tipo == QLatin1String("Pavimento")) {
            if (giacitura)
                giacitura.RemoveFromTree();
            if (verificaU)
                verifiche.NewChildBefore(0, tagGiacitura,
                                         tipo == QLatin1String("Trasparente")
                                             ? QStringLiteral("Verso l'esterno o verso locali non riscaldati")
                                             : QStringLiteral("Pavimento verso l'esterno o verso locali non riscaldati"));
        }
    });
}

// --- 1.16 -------------------------------------------------------------------------

void Aggiorna116(const XmlNode& documento)
{
    PerOgni(documento.GetChildWithTag(QStringLiteral("Strutture")), QStringLiteral("Struttura"), [](const XmlNode& s) {
        if (s.GetAttrValue(QStringLiteral("Tipo_Di_Componente")) != QLatin1String("Opaco"))
            return;
        const XmlNode verifiche = mCalcolo::TrovaNodo(s, QStringLiteral("Dati_Componente"), QStringLiteral("Verifiche"));
        if (!verifiche || verifiche.HasChildWithTag(QStringLiteral("Massa")))
            return;
        verifiche.NewChildBefore(verifiche.HasChildWithTag(QStringLiteral("Giacitura")) ? 3 : 2,
                                 QStringLiteral("Massa"), verifiche.GetChildContent(QStringLiteral("Sfasamento")));
    });
    // Fan pressures were stored in mm of water column: now in Pa. Every
    // project, with or without components of its own.
    PerOgni(documento.GetChildWithTag(QStringLiteral("Distribuzione")), QStringLiteral("Zona"), [](const XmlNode& z) {
        const XmlNode aria = mCalcolo::TrovaNodo(z, QStringLiteral("Ausiliari_Distribuzione"), QStringLiteral("Ad_Aria"));
        const XmlNode pressione =
            mCalcolo::TrovaNodo(aria, QStringLiteral("Con_Rendimento"), QStringLiteral("Pressione_Totale"));
        if (!pressione || !Vero(aria.GetChildContent(QStringLiteral("Ausiliari_Presenti")))
            || Codice(mCalcolo::LeggiContenuto(aria, QStringLiteral("Conosco_Rendimento"), QStringLiteral("Codice")))
                   != 1)
            return;
        const float valore = static_cast<float>(Numero(pressione.GetContent()));
        pressione.SetContent(TestoSingolo(static_cast<double>(valore) * 9.81));
    });
}

// --- 1.17 -------------------------------------------------------------------------

void Aggiorna117(const XmlNode& documento)
{
    PerOgniZona(documento, [](const XmlNode& zona) {
        const QString tag = QStringLiteral("Numero_Unita");
        PerOgni(mCalcolo::TrovaNodo(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Fabbisogno_ACS")),
                QStringLiteral("Zona"), [&](const XmlNode& z) {
                    if (HaFigli(z) && !z.HasChildWithTag(tag))
                        z.NewChildAfter(3, tag, QStringLiteral("1"));
                });
        PerOgni(zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni")), QStringLiteral("Apporto"),
                [&](const XmlNode& a) {
                    if (HaFigli(a) && !a.HasChildWithTag(tag))
                        a.NewChildAfter(7, tag, QStringLiteral("1"));
                });
    });
}

// --- 1.18 -------------------------------------------------------------------------

void Aggiorna118(const XmlNode& documento)
{
    PerOgni(documento.GetChildWithTag(QStringLiteral("Strutture")), QStringLiteral("Struttura"), [](const XmlNode& s) {
        const XmlNode dati = s.GetChildWithTag(QStringLiteral("Dati_Componente"));
        const XmlNode ve = dati.GetChildWithTag(QStringLiteral("Struttura_VE"));
        if (!ve
            || mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"))
                   != QLatin1String("Speciale")
            || mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Speciale"), QStringLiteral("Descrizione"))
                   != QLatin1String("Pavimento")
            || Numero(mCalcolo::LeggiContenuto(dati, QStringLiteral("Tipo_Pavimento"), QStringLiteral("Codice"))) <= 2.0)
            return;
        ve.NewChild(QStringLiteral("Perimetro_VE"),
                    TestoSingolo(Numero(dati.GetChildContent(QStringLiteral("Perimetro")))));
    });
}

// --- 1.19 -------------------------------------------------------------------------

namespace {

struct Combustibile
{
    const char* nome;
    const char* emissione;
    const char* unita;
    const char* potere;
};

// Fuels 1 to 3 and their carrier data.
const Combustibile* DatiCombustibile(int codice)
{
    static const Combustibile tabella[] = {
        {"Gas naturale", "0.1998", "Nm\u00B3", "9.94"},
        {"GPL", "0.2254", "Nm\u00B3", "28.988"},
        {"Gasolio", "0.2642", "kg", "11.87"},
    };
    return codice >= 1 && codice <= 3 ? &tabella[codice - 1] : nullptr;
}

XmlNode VettoreEnergetico(int codice, const Combustibile& c)
{
    const XmlNode v = XmlNode::NuovoDocumento(QStringLiteral("Vettore_Energetico"));
    NuovaScelta(v, QStringLiteral("Tipo_Combustibile"), QString::number(codice), QString::fromUtf8(c.nome));
    v.NewChild(QStringLiteral("Fattore_Conversione_Energia_Primaria"), QStringLiteral("1.0000"));
    v.NewChild(QStringLiteral("Fattore_Emissione_CO2_Eq"), QString::fromLatin1(c.emissione));
    v.NewChild(QStringLiteral("Unita_Misura"), QString::fromUtf8(c.unita));
    v.NewChild(QStringLiteral("Potere_Calorifico_Inferiore"), QString::fromLatin1(c.potere));
    return v;
}

// Gas oil and LPG exchanged their codes.
void RicodificaCombustibile(const XmlNode& tipo)
{
    if (!tipo)
        return;
    const QString codice = tipo.GetChildContent(QStringLiteral("Codice"));
    if (codice.trimmed().isEmpty())
        return;
    const int c = Codice(codice);
    if (c == 2) {
        tipo.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("3"));
        tipo.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Gasolio"));
    } else if (c == 3) {
        tipo.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
        tipo.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("GPL"));
    }
}

void SolareTermico119(const XmlNode& radice)
{
    const XmlNode fonti = radice.GetChildWithTag(QStringLiteral("Fonti_Energetiche_Rinnovabili"));
    const XmlNode vecchio = fonti.GetChildWithTag(QStringLiteral("Solare_Termico"));
    if (!vecchio)
        return;
    if (Vero(vecchio.GetChildContent(QStringLiteral("Checked")))) {
        const XmlNode nuovo = XmlNode::NuovoDocumento(QStringLiteral("Solare_Termico"));
        const XmlNode utilizzo = vecchio.GetChildWithTag(QStringLiteral("Utilizzo"));
        if (utilizzo)
            nuovo.InsertChildTreeAfter(0, utilizzo);
        NuovaScelta(nuovo, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("1"),
                    QStringLiteral("Inserimento_Manuale"));
        const XmlNode energia = vecchio.GetChildWithTag(QStringLiteral("Energia_Termica_Prodotta"));
        if (energia) {
            const XmlNode q = nuovo.NewChild(QStringLiteral("Qsolout"));
            for (int i = 0; i < energia.NumAttributes(); ++i)
                q.AddAttribute(energia.GetAttributeName(i), energia.GetAttributeValue(i));
        }
        int indice = 0;
        for (XmlNode f = radice.FirstChild(); f && f != fonti; f = f.NextSibling())
            ++indice;
        radice.InsertChildTreeBefore(indice, nuovo);
    }
    fonti.RemoveFromTree();
}

} // namespace

void Aggiorna119(const XmlNode& documento)
{
    SolareTermico119(documento);

    const XmlNode generatore = documento.GetChildWithTag(QStringLiteral("Generatore"));
    const std::array<XmlNode, 2> sezioni{generatore.GetChildWithTag(QStringLiteral("Riscaldamento")),
                                         generatore.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"))};
    const QString tipo = QStringLiteral("Tipo_Combustibile");
    // Fuel element and carrier position of each method.
    struct Metodo
    {
        const char* tag;
        bool daDatiGenerali;
        int posizione;
    };
    static constexpr Metodo metodi[] = {
        {"Calcolo_Rendimenti_Precalcolati", true, 1},
        {"Calcolo_Direttiva", false, 3},
        {"Calcolo_Analitico", false, 3},
    };
    const auto combustibile = [&](const XmlNode& metodo, bool daDatiGenerali) {
        return daDatiGenerali ? mCalcolo::TrovaNodo(metodo, QStringLiteral("Dati_Generali"), tipo)
                              : metodo.GetChildWithTag(tipo);
    };
    for (const XmlNode& sezione : sezioni) {
        for (const Metodo& m : metodi)
            RicodificaCombustibile(combustibile(sezione.GetChildWithTag(QString::fromLatin1(m.tag)), m.daDatiGenerali));
    }
    // The carriers follow the codes as they are now.
    for (const XmlNode& sezione : sezioni) {
        for (const Metodo& m : metodi) {
            const XmlNode metodo = sezione.GetChildWithTag(QString::fromLatin1(m.tag));
            if (!metodo || metodo.HasChildWithTag(QStringLiteral("Vettore_Energetico")))
                continue;
            const QString codice = combustibile(metodo, m.daDatiGenerali).GetChildContent(QStringLiteral("Codice"));
            const int f = Codice(codice);
            const Combustibile* dati = DatiCombustibile(f);
            if (dati)
                metodo.InsertChildTreeAfter(m.posizione, VettoreEnergetico(f, *dati));
        }
    }
}

} // namespace mVersioni
