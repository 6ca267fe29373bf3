// The copy of the recalculated components into every zone's envelope lists:
// opaque elements, windows, thermal bridges, the dividing elements of
// unheated spaces and adjacent buildings, floors and thermal-capacity
// elements. An element is rewritten only when it takes its data from a
// project component; a blank record (an element without children, left by
// the zone writer for an empty row) is passed over, as the calculation does.
// A value written again with the same meaning keeps the text the zone held.

#include "components/allineamento.h"
#include "components/allineamento_comune.h"
#include "components/allineamento_passi.h"

#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_zona.h"
#include "app/mesi.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/componenti_archivio.h"
#include "document/testi_memorizzati.h"
#include "engine/envelope/formule_involucro.h"

#include <QHash>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

using namespace mAllineamentoStrutture::Comune;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mAllineamentoStrutture {

namespace {

// --- Elements already aligned ----------------------------------------------------------
//
// An element that the last alignment left exactly as it found it, with the
// components exactly as they were, would be aligned to the same element
// again: it is left as it stands (an element taken from a component posts no
// message when it aligns). Calculated again after an edit, only the elements
// changed since are rewritten. The comparison is of the whole content, never
// a digest, so a changed element is always aligned.

struct MemoriaZone
{
    XmlNode strutture; // a copy of the components document the elements below were aligned with
    // Where this run's copies of the elements left unchanged are made once a
    // run makes many (the first run on a project makes thousands): carved one
    // after another from the document's own blocks, they are compared at the
    // next run by reading memory in order rather than element by element from
    // all over the heap. A copy outlives the document that made it, and keeps
    // its block: the few copies of a run after an edit are made on their own,
    // so that no block is held for one of them.
    XmlNode copie;
    int copieDellaCorsa = 0;
    // Each element left unchanged, as it stood, by its zone and its place among
    // the zone's elements the alignment visits (none at the place of an element
    // rewritten): one look-up per zone, not one per element.
    QHash<QString, std::vector<XmlNode>> allineati;
};

MemoriaZone& Memoria()
{
    static MemoriaZone memoria;
    return memoria;
}

struct ZonaInCorso
{
    AmbienteAllineamento& a;
    MemoriaZone& memoria;
    XmlNode zona;
    QString etichetta;  // "'" + id + "'"
    const std::vector<XmlNode>* allineatiPrima; // the last run's of this zone, if any
    std::vector<XmlNode>& allineati;            // this run's
    mutable std::size_t posto = 0;              // of the next element visited

    // A copy of the element as it now stands, which shares its texts: the
    // next run compares them without reading their characters.
    XmlNode Copia(const XmlNode& e) const
    {
        constexpr int sciolte = 16; // made on their own before a run carves them from blocks
        if (++memoria.copieDellaCorsa > sciolte && memoria.copie.AddChildTree(e))
            return memoria.copie.LastChild();
        return e.Clone();
    }

    void Ricorda(std::size_t dove, const XmlNode& elemento) const
    {
        if (allineati.size() <= dove)
            allineati.resize(dove + 1);
        allineati[dove] = elemento;
    }
};

// Aligns an element taken from a component (`allinea`), unless it stands as
// the last alignment left it unchanged; a value written again with the same
// meaning keeps the text the zone held.
template <typename F>
bool AllineaSeCambiato(const ZonaInCorso& z, const XmlNode& e, F allinea)
{
    const std::size_t posto = z.posto++;
    if (z.allineatiPrima && posto < z.allineatiPrima->size()) {
        const XmlNode& fatto = (*z.allineatiPrima)[posto];
        if (fatto && Passi::StessoContenuto(fatto, e)) {
            z.Ricorda(posto, fatto);
            return true;
        }
    }
    const XmlNode prima = e.Clone();
    const bool ok = allinea();
    mTestiMemorizzati::MantieniTesti(prima, e);
    if (ok && Passi::StessoContenuto(prima, e))
        z.Ricorda(posto, z.Copia(e));
    return ok;
}

void Messaggio9(const ZonaInCorso& z, const QString& codice, const QString& scheda, const QString& tipo)
{
    mGlobalFunctions::MostraMessaggioStandard(Sink(z.a.Messaggi), 9, codice, scheda, z.etichetta, tipo);
}

void Messaggio10(const ZonaInCorso& z, const QString& codice, const QString& scheda)
{
    mGlobalFunctions::MostraMessaggioStandard(Sink(z.a.Messaggi), 10, codice, scheda, z.etichetta);
}

void MessaggioScheda(const ZonaInCorso& z, const QString& codice, const QString& scheda, const QString& coda)
{
    Errore(z.a.Messaggi, QStringLiteral("Il componente ") + codice + QStringLiteral(", presente nella scheda '") + scheda
                             + QStringLiteral("' della zona ") + z.etichetta + coda);
}

const QString NonEsiste = QStringLiteral(", non esiste o non è valido!");

// Every element of a list with its tag, blank records passed over; stops at
// the first element the step refuses.
template <typename F>
bool PerOgniElemento(const XmlNode& lista, const QString& tag, F passo)
{
    for (XmlNode e = lista.FirstChild(); e; e = e.NextSibling()) {
        if (!e.TagEquals(tag) || e.GetNumChildren() == 0)
            continue;
        if (!passo(e))
            return false;
    }
    return true;
}

int CodiceFiglio(const XmlNode& e, const QString& tag)
{
    return Codice(LeggiContenuto(e, tag, QStringLiteral("Codice")));
}

int TipoDiComponente(const XmlNode& c)
{
    return Codice(LeggiContenuto(c, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice")));
}

XmlNode Componente(const ZonaInCorso& z, const QString& codice)
{
    return ModuloB::TrovaStruttura(z.a.StruttureProgetto, codice);
}

// Ag + Af + Ap of the window part that describes the window of a component.
float AreaFinestra(const XmlNode& dati, float* ag = nullptr, float* af = nullptr, float* ap = nullptr)
{
    QString parte;
    switch (CodiceFiglio(dati, QStringLiteral("Tipo_Serramento"))) {
    case 1: parte = QStringLiteral("Serramento"); break;
    case 2: parte = QStringLiteral("Serramento_Esterno"); break;
    case 3: parte = QStringLiteral("Serramento_Interno"); break;
    default: break;
    }
    const XmlNode o = parte.isEmpty() ? XmlNode() : TrovaNodo(dati, QStringLiteral("Output"), parte);
    const float g = SingoloFiglio(o, QStringLiteral("Ag"));
    const float f = SingoloFiglio(o, QStringLiteral("Af"));
    const float p = SingoloFiglio(o, QStringLiteral("Ap"));
    if (ag)
        *ag = g;
    if (af)
        *af = f;
    if (ap)
        *ap = p;
    return g + f + p;
}

// --- Opaque elements -----------------------------------------------------------------

struct DatiComponenteOpaco
{
    float U = 0.0f;
    float Assorbimento = 0.0f;
    QString Descrizione;
    int Giacitura = 0;
};

// The fetcher of the opaque elements page: an opaque component toward the
// outside (position 1 to 3) or a roller-shutter box.
bool CaricaOpaco(const ZonaInCorso& z, const QString& codice, DatiComponenteOpaco& d)
{
    const XmlNode c = Componente(z, codice);
    if (!c)
        return false;
    const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const int tipo = TipoDiComponente(c);
    if (tipo == 1) {
        d.Giacitura = ModuloB::LeggiGiacitura(z.a.StruttureProgetto, codice);
        if (d.Giacitura < 1 || d.Giacitura > 3)
            return false;
        d.U = Singolo(LeggiContenuto(dati, QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")));
    } else if (tipo == 4 && ModuloB::LeggiTipoSpeciale(c) == 2) {
        d.U = Singolo(LeggiContenuto(dati, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")));
    } else {
        return false;
    }
    d.Assorbimento = SingoloFiglio(dati, QStringLiteral("Fattore_assorbimento_solare"));
    d.Descrizione = c.GetChildContent(QStringLiteral("Descrizione"));
    return true;
}

void ImpostaEsposizione(const XmlNode& e, int codice, const QString& descrizione)
{
    const XmlNode esp = Figlio(e, QStringLiteral("Esposizione"));
    esp.UpdateChildContent(QStringLiteral("Codice"), QString::number(codice));
    esp.UpdateChildContent(QStringLiteral("Descrizione"), descrizione);
}

// A horizontal component fixes the element's exposure; any other must fit it.
bool AdattaEsposizione(const ZonaInCorso& z, const XmlNode& e, int giacitura, int tipoLista, const QString& codice,
                       const QString& scheda)
{
    if (giacitura == 2) {
        ImpostaEsposizione(e, 1, QStringLiteral("Orizzontale (copertura)"));
        return true;
    }
    if (giacitura == 3) {
        ImpostaEsposizione(e, 2, QStringLiteral("Orizzontale (pavimento)"));
        return true;
    }
    if (!VerificaGiacituraElemento(CodiceFiglio(e, QStringLiteral("Esposizione")), giacitura, tipoLista)) {
        Messaggio10(z, codice, scheda);
        return false;
    }
    return true;
}

bool AllineaOpaco(const ZonaInCorso& z, const XmlNode& e)
{
    if (CodiceFiglio(e, QStringLiteral("Origine_Dei_Dati")) != 3)
        return true;
    return AllineaSeCambiato(z, e, [&] {
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        const QString scheda = QStringLiteral("Opachi");
        DatiComponenteOpaco d;
        if (!CaricaOpaco(z, codice, d)) {
            if (VerificaGiacituraElemento(CodiceFiglio(e, QStringLiteral("Esposizione")), d.Giacitura, 1))
                Messaggio9(z, codice, scheda, QStringLiteral("opaco"));
            else
                Messaggio10(z, codice, scheda);
            return false;
        }
        e.UpdateChildContent(QStringLiteral("Descrizione"), d.Descrizione);
        if (!AdattaEsposizione(z, e, d.Giacitura, 1, codice, scheda))
            return false;
        Scrivi(Figlio(e, QStringLiteral("Trasmittanza_Termica")), QStringLiteral("Valore"), d.U, "0.000");
        ScriviDiZona(e, QStringLiteral("Fattore_assorbimento_solare"), d.Assorbimento, "0.00");
        const float asol = ModuloB::CalcolaAreaSolareOpaco(d.Assorbimento, d.U, SingoloFiglio(e, QStringLiteral("Superficie")));
        ScriviDiZona(e, QStringLiteral("Asol"), asol, "0.00000");
        return true;
    });
}

// --- Windows ---------------------------------------------------------------------------

// A code and description pair: a code of the page's list with the list's own
// entry, as the windows page writes the choice (a component may store the code
// alone); any other code in general form with the component's description.
void CopiaScelta(const XmlNode& padre, const QString& tag, const XmlNode& sorgente, const QStringList& lista)
{
    const XmlNode s = sorgente.GetChildWithTag(tag);
    const XmlNode n = padre.NewChild(tag);
    const float codice = SingoloFiglio(s, QStringLiteral("Codice"));
    const long intero = std::lround(codice);
    if (static_cast<float>(intero) == codice && intero >= 1 && intero <= lista.size()) {
        n.NewChild(QStringLiteral("Codice"), QString::number(intero));
        n.NewChild(QStringLiteral("Descrizione"), lista.at(static_cast<qsizetype>(intero - 1)));
        return;
    }
    n.NewChild(QStringLiteral("Codice"), mCalcolo::TestoGenerale(codice));
    n.NewChild(QStringLiteral("Descrizione"), s.GetChildContent(QStringLiteral("Descrizione")));
}

// Replaces the element's children of that tag by one new empty child, right
// after `dopo` (last when there is none), for the caller to fill in place:
// no tree built aside and copied for every window.
XmlNode SostituisciDopo(const XmlNode& e, const QString& tag, const QString& dopo)
{
    while (e.RemoveChild(tag)) {
    }
    const XmlNode riferimento = e.GetChildWithTag(dopo);
    if (riferimento)
        return e.NewChildAfter(mCalcolo::PosizioneNodo(dopo, riferimento) - 1, tag);
    return e.NewChild(tag);
}

bool AllineaTrasparente(const ZonaInCorso& z, const XmlNode& e)
{
    if (CodiceFiglio(e, QStringLiteral("Origine_Dei_Dati")) != 3)
        return true;
    return AllineaSeCambiato(z, e, [&] {
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        const QString scheda = QStringLiteral("Trasparenti");
        const XmlNode c = Componente(z, codice);
        const XmlNode d = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
        const int giacitura = CodiceFiglio(d, QStringLiteral("Giacitura"));
        if (!c || TipoDiComponente(c) != 2 || giacitura < 1 || giacitura > 3) {
            if (VerificaGiacituraElemento(CodiceFiglio(e, QStringLiteral("Esposizione")), giacitura, 2))
                Messaggio9(z, codice, scheda, QStringLiteral("trasparente"));
            else
                Messaggio10(z, codice, scheda);
            return false;
        }
        e.UpdateChildContent(QStringLiteral("Descrizione"), c.GetChildContent(QStringLiteral("Descrizione")));
        if (!AdattaEsposizione(z, e, giacitura, 2, codice, scheda))
            return false;

        float ag = 0, af = 0, ap = 0;
        const float aw = AreaFinestra(d, &ag, &af, &ap);
        ScriviDiZona(e, QStringLiteral("Superficie_Serramento"), aw, "0.00");
        const float u = mGlobal::ArrotondaBancario(Singolo(LeggiContenuto(d, QStringLiteral("Output"),
                                                                          QStringLiteral("Trasmittanza_Termica"))), 3);
        Scrivi(Figlio(e, QStringLiteral("Trasmittanza_Termica")), QStringLiteral("Valore"), u, "0.000");
        const XmlNode solari = d.GetChildWithTag(QStringLiteral("Apporti_Solari"));
        const float emissivita = mGlobal::ArrotondaBancario(SingoloFiglio(solari, QStringLiteral("Emissivita_Superficie_Esterna")), 3);
        ScriviDiZona(e, QStringLiteral("Emissivita_Superficie_Esterna"), emissivita, "0.000");

        const XmlNode r = d.GetChildWithTag(QStringLiteral("Resistenza_Termica_Aggiuntiva"));
        const XmlNode chiusure = SostituisciDopo(e, QStringLiteral("Chiusure_Oscuranti"), QStringLiteral("Emissivita_Superficie_Esterna"));
        chiusure.NewChild(QStringLiteral("Stato"), Vero(r.GetChildContent(QStringLiteral("Tapparelle_Presenti")))
                                                       ? QStringLiteral("True")
                                                       : QStringLiteral("False"));
        CopiaScelta(chiusure, QStringLiteral("Origine_Dei_Dati"), r, ModuloB::ListaOriginiChiusure());
        CopiaScelta(chiusure, QStringLiteral("Tipo_Chiusura"), r, ModuloB::ListaTipiChiusura());
        CopiaScelta(chiusure, QStringLiteral("Permeabilita_Chiusura"), r, ModuloB::ListaPermeabilitaChiusura());
        chiusure.NewChild(QStringLiteral("Resistenza_Termica_Addizionale"),
                          mCalcolo::TestoGenerale(SingoloFiglio(r, QStringLiteral("Resistenza_Termica_Addizionale"))));

        const float ggln = SingoloFiglio(solari, QStringLiteral("Ggl"));
        const XmlNode energia = SostituisciDopo(e, QStringLiteral("Trasmittanza_Energia_Solare"), QStringLiteral("Chiusure_Oscuranti"));
        CopiaScelta(energia, QStringLiteral("Origine_Dei_Dati"), solari, ModuloB::ListaOriginiTrasmittanzaSolare());
        CopiaScelta(energia, QStringLiteral("Tipo_Vetro"), solari, ModuloB::ListaTipiVetro());
        energia.NewChild(QStringLiteral("Ggl"), TestoDiZona(ggln, "0.000"));

        ScriviDiZona(e, QStringLiteral("Superficie_Vetro"), ag, "0.00");
        const float ggl = ModuloB::CalcolaGgl(ggln);
        const float fglsh = Singolo(LeggiContenuto(e, QStringLiteral("Schermatura_Permanente"), QStringLiteral("Fglsh")));
        const float gglsh = ModuloB::CalcolaProdotto(ggl, fglsh);
        const float ff = ModuloB::CalcolaFrazioneTelaio(ag, aw);
        const bool mobili = Vero(LeggiContenuto(e, QStringLiteral("Schermatura_Mobile"), QStringLiteral("Stato")));
        const int esposizione = CodiceFiglio(e, QStringLiteral("Esposizione")) - 1;
        ModuloB::Mensile fsh{};
        fsh.fill(1.0f);
        if (mobili) {
            const std::optional<ModuloB::Mensile> f =
                ModuloB::CalcolaFattoreSchermature(true, static_cast<std::int16_t>(esposizione), ggl, gglsh);
            if (!f) {
                // Screens on a window without an exposure: nothing tells their share of use.
                Messaggio10(z, codice, scheda);
                return false;
            }
            fsh = *f;
        }
        const std::int16_t numero = mGlobal::ArrotondaIntero16(SingoloFiglio(e, QStringLiteral("Numero_Serramenti")));
        ModuloB::Mensile asol{};
        ModuloB::CalcolaAreaSolareMensile(asol, fsh, ggl, ff, aw, numero);
        const float hr = ModuloB::CalcolaHr(emissivita);

        ScriviDiZona(Figlio(e, QStringLiteral("Schermatura_Permanente")), QStringLiteral("Fglsh"), fglsh, "0.000");
        ScriviDiZona(Figlio(e, QStringLiteral("Schermatura_Mobile")), QStringLiteral("Gglsh"), gglsh, "0.00000");
        const XmlNode serieAsol = Figlio(e, QStringLiteral("Asol"));
        static const std::array<QString, 12> sigle = [] {
            std::array<QString, 12> s;
            for (int m = 1; m <= 12; ++m)
                s[std::size_t(m - 1)] = mGlobal::SiglaMese(m);
            return s;
        }();
        for (int m = 1; m <= 12; ++m)
            serieAsol.AddOrUpdateAttribute(sigle[std::size_t(m - 1)], TestoDiZona(asol[m], "0.00000"));
        ScriviDiZona(e, QStringLiteral("hr"), hr, "0.000");
        return true;
    });
}

// --- Thermal bridges ------------------------------------------------------------------------

QString VoceLista(const QStringList& lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

bool AllineaPonteTermico(const ZonaInCorso& z, const XmlNode& e)
{
    if (CodiceFiglio(e, QStringLiteral("Origine_Dati_Struttura")) != 1)
        return true;
    return AllineaSeCambiato(z, e, [&] {
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        const std::optional<ModuloC::ComponentePonteTermico> ponte =
            ModuloC::LeggiComponentePonteTermico(z.a.StruttureProgetto, codice);
        if (!ponte) {
            Messaggio9(z, codice, QStringLiteral("Ponti termici"), QStringLiteral("ponte termico"));
            return false;
        }
        e.UpdateChildContent(QStringLiteral("Descrizione"), ponte->Descrizione);
        const XmlNode tt = Figlio(e, QStringLiteral("Trasmittanza_Termica"));
        auto scelta = [&](const QString& tag, int indice, const QStringList& lista) {
            const XmlNode s = Figlio(tt, tag);
            s.UpdateChildContent(QStringLiteral("Codice"), QString::number(indice + 1));
            s.UpdateChildContent(QStringLiteral("Descrizione"), VoceLista(lista, indice));
        };
        scelta(QStringLiteral("Origine_Dei_Dati"), ponte->OrigineDati, mArrayCombo1::ListaOriginiPsiPonteTermico());
        // A bridge typed by hand has no family, picture or dimension system: they read as none.
        scelta(QStringLiteral("Tipo_Di_Ponte_Termico"), ponte->TipoPonteTermico.value_or(-1),
               mArrayCombo1::ListaTipiPonteTermico());
        tt.UpdateChildContent(QStringLiteral("Immagine_Ponte_Termico"), QString::number(ponte->ImmaginePonteTermico.value_or(0)));
        scelta(QStringLiteral("Dimensioni_Ponte_Termico"), ponte->DimensioniPonteTermico.value_or(-1),
               mArrayCombo1::ListaDimensioniPonteTermico());
        ScriviGenerale(tt, QStringLiteral("Valore"), ponte->Trasmittanza);
        const bool condiviso = Vero(tt.GetChildContent(QStringLiteral("Ponte_Termico_Condiviso")));
        ScriviGenerale(tt, QStringLiteral("Valore_Effettivo"), condiviso ? ponte->Trasmittanza / 2.0f : ponte->Trasmittanza);
        return true;
    });
}

// --- Dividing elements of unheated spaces and adjacent buildings -----------------------

struct DatiDivisorio
{
    float U = 0.0f;
    float Area = 0.0f;
    QString Descrizione;
};

// The fetcher of the unheated spaces page.
bool CaricaDivisorioNonClimatizzato(const ZonaInCorso& z, const QString& codice, DatiDivisorio& d)
{
    const XmlNode c = Componente(z, codice);
    if (!c)
        return false;
    const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const int tipo = TipoDiComponente(c);
    if (tipo == 3)
        d.U = SingoloFiglio(dati, QStringLiteral("Trasmittanza_Termica"));
    else if (tipo == 4 && ModuloB::LeggiTipoSpeciale(c) == 2)
        d.U = Singolo(LeggiContenuto(dati, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")));
    else
        d.U = Singolo(LeggiContenuto(dati, QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")));
    if (tipo == 4)
        d.Area = Singolo(LeggiContenuto(dati, QStringLiteral("Output"), QStringLiteral("Superficie_Disperdente")));
    else if (tipo == 2)
        d.Area = AreaFinestra(dati);
    d.Descrizione = c.GetChildContent(QStringLiteral("Descrizione"));
    return true;
}

// The fetcher of the adjacent buildings page.
bool CaricaDivisorioAdiacente(const ZonaInCorso& z, const QString& codice, DatiDivisorio& d)
{
    const XmlNode c = Componente(z, codice);
    if (!c)
        return false;
    const int tipo = TipoDiComponente(c);
    const int speciale = ModuloB::LeggiTipoSpeciale(c);
    if (tipo == 4 && (speciale == 1 || speciale == 2))
        return false;
    const int giacitura = ModuloB::LeggiGiacitura(z.a.StruttureProgetto, codice);
    if (giacitura > 0 && (giacitura < 4 || giacitura > 6))
        return false;
    const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
    if (tipo == 3)
        d.U = SingoloFiglio(dati, QStringLiteral("Trasmittanza_Termica"));
    else
        d.U = Singolo(LeggiContenuto(dati, QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")));
    if (tipo == 4)
        d.Area = Singolo(LeggiContenuto(dati, QStringLiteral("Output"), QStringLiteral("Superficie_Disperdente")));
    else if (tipo == 2)
        d.Area = AreaFinestra(dati);
    d.Descrizione = c.GetChildContent(QStringLiteral("Descrizione"));
    return true;
}

// One grid of dividing elements (K 3, 4 or 5): areas and U into the lists,
// elements from components rewritten.
bool AllineaDivisori(const ZonaInCorso& z, const XmlNode& gruppo, int k, std::vector<float>& aree,
                     std::vector<float>& trasmittanze)
{
    // 1-based lists, as the sums read them.
    aree.assign(1, 0.0f);
    trasmittanze.assign(1, 0.0f);
    const bool adiacente = k == 5;
    const QString scheda = adiacente ? QStringLiteral("Ambienti a temperatura diversa")
                                     : QStringLiteral("Ambienti non climatizzati");
    return PerOgniElemento(gruppo, QStringLiteral("Elemento"), [&](const XmlNode& e) {
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        float area = SingoloFiglio(e, QStringLiteral("Superficie"));
        float u = SingoloFiglio(e, QStringLiteral("Trasmittanza_Termica"));
        if (!codice.isEmpty()) {
            DatiDivisorio d;
            const bool trovato = adiacente ? CaricaDivisorioAdiacente(z, codice, d)
                                           : CaricaDivisorioNonClimatizzato(z, codice, d);
            const int giacitura = ModuloB::LeggiGiacitura(z.a.StruttureProgetto, codice);
            if (!trovato) {
                if (!adiacente || VerificaGiacituraElemento(0, giacitura, 5))
                    MessaggioScheda(z, codice, scheda, NonEsiste);
                else
                    Messaggio10(z, codice, scheda);
                return false;
            }
            if (!VerificaGiacituraElemento(0, giacitura, k)) {
                Messaggio10(z, codice, scheda);
                return false;
            }
            const bool finestra = ModuloB::VerificaTrasparente(z.a.StruttureProgetto, codice);
            const bool pavimento = ModuloB::VerificaPavimento(z.a.StruttureProgetto, codice);
            if (k == 3 && !finestra && pavimento) {
                MessaggioScheda(z, codice, scheda, QStringLiteral(", non può essere un pavimento!"));
                return false;
            }
            if (finestra || (k == 4 && pavimento))
                ScriviDiZona(e, QStringLiteral("Superficie"), d.Area, "0.00");
            e.UpdateChildContent(QStringLiteral("Descrizione"), d.Descrizione);
            Scrivi(e, QStringLiteral("Trasmittanza_Termica"), d.U, "0.000");
            u = d.U;
            // Opaque components and bridges have no area of their own: the element's stays.
            area = d.Area != 0.0f ? d.Area : SingoloFiglio(e, QStringLiteral("Superficie"));
        }
        aree.push_back(area);
        trasmittanze.push_back(u);
        return true;
    });
}

float Somma(const std::vector<float>& valori)
{
    float s = 0.0f;
    for (size_t i = 1; i < valori.size(); ++i)
        s += valori[i];
    return s;
}

bool AllineaAmbiente(const ZonaInCorso& z, const XmlNode& ambiente)
{
    const XmlNode versoZona =
        ambiente.GetChildWithTag(QStringLiteral("Elementi_Divisori_Verso_Ambiente_Non_Climatizzato"));
    bool haElementi = false;
    for (XmlNode e = versoZona.FirstChild(); e && !haElementi; e = e.NextSibling())
        haElementi = e.TagEquals(QStringLiteral("Elemento")) && e.GetNumChildren() > 0;
    if (!haElementi)
        return true;
    return AllineaSeCambiato(z, ambiente, [&] {
        std::vector<float> a, u;
        if (!AllineaDivisori(z, versoZona, 3, a, u))
            return false;
        const float hiu = ModuloB::SommaProdotti(a, u);
        ScriviDiZona(ambiente, QStringLiteral("Superficie"), Somma(a), "0.00");
        ScriviDiZona(ambiente, QStringLiteral("Hiu"), hiu, "0.00000");

        const XmlNode btrx = Figlio(ambiente, QStringLiteral("Fattore_Di_Correzione_Btrx"));
        float b = SingoloFiglio(btrx, QStringLiteral("Valore"));
        if (CodiceFiglio(btrx, QStringLiteral("Origine_Dei_Dati")) == 1) {
            std::vector<float> a2, u2;
            if (!AllineaDivisori(z,
                                 ambiente.GetChildWithTag(QStringLiteral("Elementi_Divisori_Tra_Ambiente_Non_Climatizzato_Ed_Esterno")),
                                 4, a2, u2))
                return false;
            const float ht = ModuloB::SommaProdotti(a2, u2);
            const float hv = SingoloFiglio(ambiente, QStringLiteral("Hv"));
            b = ModuloB::CalcolaBtrx(ht, hv, hiu);
            ScriviDiZona(ambiente, QStringLiteral("Ht"), ht, "0.000");
        }
        ScriviDiZona(btrx, QStringLiteral("Valore"), b, "0.00");
        ScriviDiZona(ambiente, QStringLiteral("Hu"), ModuloB::CalcolaProdotto(hiu, b), "0.00000");
        return true;
    });
}

bool AllineaEdificioAdiacente(const ZonaInCorso& z, const XmlNode& edificio)
{
    return AllineaSeCambiato(z, edificio, [&] {
        std::vector<float> a, u;
        if (!AllineaDivisori(z, edificio.GetChildWithTag(QStringLiteral("Elementi_Divisori_Verso_Edificio_Adiacente")), 5, a,
                             u))
            return false;
        ScriviDiZona(edificio, QStringLiteral("Superficie"), Somma(a), "0.00");
        ScriviDiZona(edificio, QStringLiteral("Hia"), ModuloB::SommaProdotti(a, u), "0.00000");
        return true;
    });
}

// --- Floors and thermal capacity ------------------------------------------------------------

bool AllineaPavimento(const ZonaInCorso& z, const XmlNode& e)
{
    if (CodiceFiglio(e, QStringLiteral("Origine_Dei_Dati")) != 4)
        return true;
    return AllineaSeCambiato(z, e, [&] {
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        // Only a floor component: another special component (a roller-shutter
        // box) would bring its own U and no Hg into the zone. The area stays the
        // one of the zone's element.
        float u = 0.0f;
        float area = 0.0f;
        float hg = 0.0f;
        QString descrizione;
        if (!ModuloB::CaricaDatiPavimento(z.a.StruttureProgetto, codice, u, area, hg, descrizione)) {
            Messaggio9(z, codice, QStringLiteral("Pavimenti"), QStringLiteral("pavimento"));
            return false;
        }
        e.UpdateChildContent(QStringLiteral("Descrizione"), descrizione);
        Scrivi(Figlio(e, QStringLiteral("Trasmittanza_Termica")), QStringLiteral("Valore"), u, "0.000");
        ScriviDiZona(e, QStringLiteral("Hg"), hg, "0.000");
        return true;
    });
}

bool AllineaCapacita(const ZonaInCorso& z, const XmlNode& e)
{
    if (CodiceFiglio(e, QStringLiteral("Origine_Dei_Dati")) != 3)
        return true;
    return AllineaSeCambiato(z, e, [&] {
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        const QString scheda = QStringLiteral("Capacità termica");
        const XmlNode c = Componente(z, codice);
        const int tipo = TipoDiComponente(c);
        const bool pavimento = c && ModuloB::VerificaPavimento(z.a.StruttureProgetto, codice);
        if (!c || (tipo != 1 && !pavimento)) {
            MessaggioScheda(z, codice, scheda, NonEsiste);
            return false;
        }
        const XmlNode capacita = TrovaNodo(c, QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
                                           QStringLiteral("Capacita_Termica_Specifica"));
        float valore = 0.0f;
        if (tipo == 1) {
            const int lato = CodiceFiglio(e, QStringLiteral("Lato"));
            if (lato != 1 && lato != 2) {
                // No side chosen: the component gives no capacity for the element.
                Messaggio10(z, codice, scheda);
                return false;
            }
            valore = SingoloFiglio(capacita, lato == 1 ? QStringLiteral("Internal") : QStringLiteral("External"));
        } else {
            valore = Singolo(capacita.GetContent());
            ScriviDiZona(e, QStringLiteral("Superficie"), 1.0f, "0.00");
        }
        ScriviDiZona(e, QStringLiteral("Capacita"), valore, "0.000");
        e.UpdateChildContent(QStringLiteral("Descrizione"), c.GetChildContent(QStringLiteral("Descrizione")));
        return true;
    });
}

bool AllineaUnaZona(const ZonaInCorso& z)
{
    const XmlNode involucro = z.zona.GetChildWithTag(QStringLiteral("Involucro"));
    auto lista = [&](const char* tag) { return involucro.GetChildWithTag(QString::fromLatin1(tag)); };
    return PerOgniElemento(lista("Opachi"), QStringLiteral("Opaco"), [&](const XmlNode& e) { return AllineaOpaco(z, e); })
        && PerOgniElemento(lista("Trasparenti"), QStringLiteral("Trasparente"),
                           [&](const XmlNode& e) { return AllineaTrasparente(z, e); })
        && PerOgniElemento(lista("Ponti_Termici"), QStringLiteral("Ponte_Termico"),
                           [&](const XmlNode& e) { return AllineaPonteTermico(z, e); })
        && PerOgniElemento(lista("Ambienti_Non_Climatizzati"), QStringLiteral("Ambiente"),
                           [&](const XmlNode& e) { return AllineaAmbiente(z, e); })
        && PerOgniElemento(lista("Edifici_Adiacenti"), QStringLiteral("Edificio"),
                           [&](const XmlNode& e) { return AllineaEdificioAdiacente(z, e); })
        && PerOgniElemento(lista("Pavimenti"), QStringLiteral("Pavimento"),
                           [&](const XmlNode& e) { return AllineaPavimento(z, e); })
        && PerOgniElemento(lista("Capacita_Termica"), QStringLiteral("Elemento"),
                           [&](const XmlNode& e) { return AllineaCapacita(z, e); });
}

} // namespace

QStringList AggiornaPavimentiZone(const XmlNode& zone, const XmlNode& struttureProgetto, const QStringList& codici,
                                  const QString& esclusa)
{
    QStringList cambiate;
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        const QString id = zona.GetAttrValue(QStringLiteral("id"));
        if (!zona.TagEquals(QStringLiteral("Zona")) || id == esclusa)
            continue;
        const XmlNode pavimenti = zona.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QStringLiteral("Pavimenti"));
        bool cambiata = false;
        PerOgniElemento(pavimenti, QStringLiteral("Pavimento"), [&](const XmlNode& e) {
            const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura")).trimmed();
            if (CodiceFiglio(e, QStringLiteral("Origine_Dei_Dati")) != 4 || !codici.contains(codice, Qt::CaseInsensitive))
                return true;
            float u = 0.0f, area = 0.0f, hg = 0.0f;
            QString descrizione;
            // A component it cannot read is left to the calculation's step, which names it.
            if (ModuloB::CaricaDatiPavimento(struttureProgetto, codice.toUpper(), u, area, hg, descrizione)) {
                const mTestiMemorizzati::TestiConservati conservati(e);
                Scrivi(Figlio(e, QStringLiteral("Trasmittanza_Termica")), QStringLiteral("Valore"), u, "0.000");
                ScriviDiZona(e, QStringLiteral("Hg"), hg, "0.000");
                cambiata = true;
            }
            return true;
        });
        if (cambiata)
            cambiate << id;
    }
    return cambiate;
}

bool AllineaZone(AmbienteAllineamento& ambiente)
{
    MemoriaZone& memoria = Memoria();
    if (!Passi::StessoContenuto(memoria.strutture, ambiente.StruttureProgetto)) {
        memoria.allineati.clear();
        memoria.strutture = ambiente.StruttureProgetto.Clone();
    }
    const QHash<QString, std::vector<XmlNode>> allineatiPrima = std::exchange(memoria.allineati, {});
    memoria.allineati.reserve(allineatiPrima.size());
    memoria.copie = XmlNode::NuovoDocumento();
    memoria.copie.SvuotaPerRiscrivere(); // blocks of its own for the copies
    memoria.copieDellaCorsa = 0;
    const XmlNode zone = ambiente.Progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")))
            continue;
        const QString etichetta = u'\'' + zona.GetAttrValue(QStringLiteral("id")) + u'\'';
        const auto prima = allineatiPrima.constFind(etichetta);
        // Two zones of one name share their places, as they always have.
        const ZonaInCorso z{ambiente, memoria, zona, etichetta, prima != allineatiPrima.cend() ? &*prima : nullptr,
                            memoria.allineati[etichetta]};
        if (!AllineaUnaZona(z))
            return false;
    }
    if (ambiente.RicaricaZone && zone && !ambiente.RicaricaZone(zone)) {
        // The pages would show (and save) other values than those calculated.
        if (ambiente.Messaggi)
            ambiente.Messaggi->Messaggio(
                QStringLiteral("Controllo/Calcolo interrotto: i dati della zona corrente non sono stati riletti per "
                               "intero nelle pagine dopo l'allineamento delle strutture (vedere l'avviso precedente). "
                               "Correggere i valori indicati prima di calcolare."),
                TipoMessaggio::Errore);
        return false;
    }
    return true;
}

} // namespace mAllineamentoStrutture

