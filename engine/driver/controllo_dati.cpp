#include "engine/driver/controllo_dati.h"

#include "engine/envelope/formule_involucro.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "engine/solar/solare_termico.h"
#include "engine/utilita_calcolo.h"

#include "app/liste_generali.h"
#include "app/mesi.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/scansione_numeri.h"
#include "app/testi_numerici.h"
#include "xml/letture_figli.h"
#include "xml/percorsi_xml.h"
#include "xml/visita_xml.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mCalcolo {

namespace {

// No stored quantity of a building (areas, volumes, powers, yearly energies in
// kWh, pressures in Pa) comes near this.
constexpr double limiteFisico = 1e9;

const QString prefisso = QStringLiteral("Controllo/Calcolo interrotto: ");

struct Controllo
{
    SinkMessaggi& messaggi;
    int errori = 0;

    void errore(const QString& testo)
    {
        messaggi.Messaggio(prefisso + testo, TipoMessaggio::Errore);
        ++errori;
    }
};

// A tag in words: "Superficie_Utile_Di_Pavimento" -> "superficie utile di pavimento".
QString inParole(const QString& tag)
{
    return tag.toLower().replace(u'_', u' ');
}

QString testoNumero(double v)
{
    return QString::number(v, 'g', 6).replace(u'.', u',');
}

// A figure as typed, with the decimal comma: 9876543, not 9,87654e+06.
QString cifra(double x)
{
    QString t = QString::number(x, 'f', 3);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

bool vale(const QString& testo)
{
    return testo == u"True";
}

// The usual texts, told at a glance with the same answer as the full reading
// below: a word that starts with a letter no number or non-number word starts
// with ("True", "False", a name), or a short plain decimal ("0.25", "-12",
// "2404": nine characters at most, so below the physical limit).
bool accettabileAColpoDocchio(QStringView testo)
{
    const qsizetype n = testo.size();
    if (n == 0)
        return false;
    const char16_t primo = testo.front().unicode();
    if (((primo >= u'a' && primo <= u'z') || (primo >= u'A' && primo <= u'Z')) && primo != u'n' && primo != u'N'
        && primo != u'i' && primo != u'I')
        return true;
    if (n > 9)
        return false;
    qsizetype i = primo == u'-' ? 1 : 0;
    bool punto = false;
    bool cifra = false;
    for (; i < n; ++i) {
        const char16_t c = testo[i].unicode();
        if (c >= u'0' && c <= u'9')
            cifra = true;
        else if (c == u'.' && !punto)
            punto = true;
        else
            return false;
    }
    return cifra;
}

// A text that is meant as a number but is none, or is beyond sense: the reason, else "".
// Every stored number passes here before each calculation. The forms are the
// ones the steps read as numbers (the decimal comma of older files, the "D"
// exponent, a closing "%"); "&H" texts are flags and colours, not quantities.
QString numeroInaccettabile(QStringView testo)
{
    if (accettabileAColpoDocchio(testo))
        return QString();
    if (mGlobal::ParolaNonNumero(testo))
        return QStringLiteral("che non è un numero");
    const mGlobal::NumeroScandito n = mGlobal::ScandisciNumero(testo, mGlobal::FormeNumero{true, true, false, true});
    if (!n.forma)
        return QString();
    if (!n.rappresentabile || std::fabs(n.valore) > limiteFisico)
        return QStringLiteral("un numero fuori da ogni valore fisico");
    return QString();
}

// Where a value sits, in words: the zone, the described element around it.
QString luogo(const XmlNode& nodo, const QString& sezione)
{
    QString elemento;
    QString zona;
    for (XmlNode n = nodo.GetParent(); n; n = n.GetParent()) {
        if (n.GetTag() == u"Zona") {
            zona = DescriviZona(n);
            break;
        }
        // The outermost described element below the zone (an exposure has a description too).
        const QString descrizione = n.GetChildContent(QStringLiteral("Descrizione"));
        if (!descrizione.isEmpty() && n.GetNumChildren() > 1)
            elemento = QStringLiteral("elemento \"%1\"").arg(descrizione);
    }
    QString testo = zona.isEmpty() ? sezione : zona;
    if (!elemento.isEmpty())
        testo += QStringLiteral(", ") + elemento;
    return testo;
}

// The quantity of a leaf in words; generic leaves take their parent's name too.
QString grandezza(const XmlNode& foglia)
{
    static const QStringList generici{"Valore", "Codice", "Temperatura", "Riscaldamento", "Raffrescamento", "Angolo"};
    QString nome = inParole(foglia.GetTag());
    const XmlNode padre = foglia.GetParent();
    if (generici.contains(foglia.GetTag()) && padre)
        nome = inParole(padre.GetTag()) + QStringLiteral(" (") + nome + u')';
    return nome;
}

// A tag's length and first letter as one of 256 keys: the last tags of the
// required boxes take theirs, and most other tags ("Codice", "Descrizione")
// are told apart from them by one look-up.
unsigned chiaveTag(QStringView tag)
{
    if (tag.isEmpty())
        return 0;
    return unsigned(tag.size() * 7 + tag.front().unicode()) & 255u;
}

// For each key, 1 + the first of the required boxes (in the order of
// elenchiZona) whose last tag has it; 0 for none.
using ChiaviTag = std::array<std::uint16_t, 256>;
const ChiaviTag& chiaviCaselle();

// Whether the element, whose tag has the key of the box `primo` - 1, bears the
// last tag of a required box of a zone's list where that box stands (below
// the element of a list's section, through the box's own path), with a value
// that is not above 0.
bool casellaForseRifiutata(const ElementoLetto& e, unsigned primo);

// The zones of the project and, for each, whether one of its list elements
// may hold a required box that the check of the boxes would refuse. The walk
// of the numbers reads every element of the zones anyway: a box read there
// above 0 is never refused, so a zone whose boxes all read so is spared that
// check, which would read the children of each of its elements again.
struct ZoneDaControllare
{
    std::vector<XmlNode> zone; // the children of the zones' section, in order
    // True until the walk has been through the zone and found there no box's
    // tag with a value empty, 0 or negative.
    std::vector<bool> sospetta;
    bool inCorso = false; // whether the zone being walked has shown one so far
    const std::uint16_t* chiavi = chiaviCaselle().data();

    explicit ZoneDaControllare(const XmlNode& sezioneZone)
    {
        for (XmlNode zona = sezioneZone ? sezioneZone.FirstChild() : XmlNode(); zona; zona = zona.NextSibling())
            zone.push_back(zona);
        sospetta.assign(zone.size(), true);
    }

    // Called for every element of the zone being walked. Millions of
    // elements pass here: most are let go by their tag's key.
    void visita(const ElementoLetto& e)
    {
        if (inCorso)
            return;
        if (const unsigned primo = chiavi[chiaveTag(e.Tag())]; primo != 0 && casellaForseRifiutata(e, primo))
            inCorso = true;
    }
};

// Every attribute and every leaf of the section, in document order. Walked in
// place (this reads each element of the project before every calculation);
// the faults found are described after the walk, from handles of their own.
// `zone`, given for the zones' section, is told of every element too.
void numeriInaccettabili(Controllo& c, const XmlNode& radice, const QString& sezione, ZoneDaControllare* zone = nullptr)
{
    struct Trovato
    {
        XmlNode nodo;
        int attributo; // -1: the element's own text
        QString motivo;
    };
    std::vector<Trovato> trovati;
    // The texts of a project are shared: "0", "True", a month's factor, a
    // component's value recur across thousands of elements, with the
    // characters of one text. A text found acceptable is known by where its
    // characters stand and its length, and not read again: the tree does not
    // change during the walk, so no other text takes those characters.
    struct Accettato
    {
        const QChar* caratteri = nullptr;
        qsizetype lunghezza = -1;
    };
    std::vector<Accettato> accettati(4096);
    auto motivoPer = [&accettati](QStringView testo) {
        const auto indirizzo = reinterpret_cast<std::uintptr_t>(testo.data());
        Accettato& voce = accettati[((indirizzo >> 4) ^ (indirizzo >> 16) ^ std::uintptr_t(testo.size())) & 4095u];
        if (voce.caratteri == testo.data() && voce.lunghezza == testo.size())
            return QString();
        QString motivo = numeroInaccettabile(testo);
        if (motivo.isEmpty())
            voce = {testo.data(), testo.size()};
        return motivo;
    };
    const std::function<void(const ElementoLetto&)> visita = [&](const ElementoLetto& e) {
        if (zone)
            zone->visita(e);
        const int attributi = e.NumAttributi();
        for (int a = 0; a < attributi; ++a) {
            const QStringView nome = e.NomeAttributo(a);
            if (nome.size() == 2 && nome[0] == u'i' && nome[1] == u'd')
                continue; // a name, not a quantity
            QString motivo = motivoPer(e.ValoreAttributo(a));
            if (!motivo.isEmpty())
                trovati.push_back({e.Nodo(), a, std::move(motivo)});
        }
        if (e.HaFigli())
            return;
        // Descriptions are the user's free text; codes (list choices, component and
        // sub-unit identifiers) are names, not quantities.
        const QStringView tag = e.Tag();
        if ((tag.size() == 11 && std::memcmp(tag.data(), u"Descrizione", 11 * sizeof(char16_t)) == 0)
            || (tag.size() >= 6 && std::memcmp(tag.data(), u"Codice", 6 * sizeof(char16_t)) == 0))
            return;
        QString motivo = motivoPer(e.Contenuto());
        if (!motivo.isEmpty())
            trovati.push_back({e.Nodo(), -1, std::move(motivo)});
    };
    if (!zone || zone->zone.empty()) {
        VisitaElementi(radice, visita);
    } else {
        // Zone by zone, so that the walk knows the zone it is in; the
        // section's own attributes first, as the walk reads them (the section
        // has children: its text is not read).
        for (int a = 0; a < radice.NumAttributes(); ++a) {
            if (radice.GetAttributeName(a) == u"id")
                continue;
            QString motivo = numeroInaccettabile(radice.GetAttributeValue(a));
            if (!motivo.isEmpty())
                trovati.push_back({radice, a, std::move(motivo)});
        }
        for (std::size_t i = 0; i < zone->zone.size(); ++i) {
            zone->inCorso = false;
            VisitaElementi(zone->zone[i], visita);
            zone->sospetta[i] = zone->inCorso;
        }
    }
    for (const Trovato& t : trovati) {
        const XmlNode& nodo = t.nodo;
        if (t.attributo < 0) {
            c.errore(QStringLiteral("%1: %2 vale \"%3\", %4.").arg(luogo(nodo, sezione), grandezza(nodo), nodo.GetContent().trimmed(), t.motivo));
            continue;
        }
        const QString attributo = nodo.GetAttributeName(t.attributo);
        const int mese = mGlobal::MeseDaNome(QStringView(attributo));
        const QString quando = mese > 0 ? mGlobalFunctions::NomeMese(mese).toLower() : inParole(attributo);
        c.errore(QStringLiteral("%1: %2 (%3) vale \"%4\", %5.")
                     .arg(luogo(nodo, sezione), grandezza(nodo), quando, nodo.GetAttributeValue(t.attributo).trimmed(), t.motivo));
    }
}

double numero(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2 = std::nullopt,
              const TagPercorso& t3 = std::nullopt, const TagPercorso& t4 = std::nullopt)
{
    return mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(nodo, t1, t2, t3, t4)));
}

int codice(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2 = std::nullopt,
           const TagPercorso& t3 = std::nullopt)
{
    return int(mGlobal::ValoreIniziale(QStringView(LeggiContenuto(nodo, t1, t2, t3))));
}

// Whether some element, entry or ventilation of the zone counts for cooling.
bool raffrescata(const XmlNode& zona)
{
    bool trovato = false;
    auto cerca = [&](const XmlNode& lista) {
        for (XmlNode e = lista ? lista.FirstChild() : XmlNode(); e && !trovato; e = e.NextSibling())
            trovato = vale(e.GetChildContent(QStringLiteral("Raffrescamento")));
    };
    const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
    for (XmlNode lista = involucro ? involucro.FirstChild() : XmlNode(); lista && !trovato; lista = lista.NextSibling())
        cerca(lista);
    cerca(zona.GetChildWithTag(QStringLiteral("Ventilazione")));
    cerca(zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni")));
    return trovato;
}

// Whether a list section of the zone has an entry (an empty page writes
// childless placeholders).
bool haVoci(const XmlNode& sezione)
{
    for (XmlNode e = sezione ? sezione.FirstChild() : XmlNode(); e; e = e.NextSibling())
        if (e.GetNumChildren() > 0)
            return true;
    return false;
}

void controllaTemperatura(Controllo& c, const QString& nomeZona, const XmlNode& zona, const QString& stagione,
                          const QString& parole)
{
    const QString testo = LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"), stagione,
                                         QStringLiteral("Temperatura"))
                              .trimmed();
    if (testo.isEmpty()) {
        c.errore(QStringLiteral("%1: manca la temperatura interna di progetto per il %2.").arg(nomeZona, parole));
        return;
    }
    const double t = mGlobalFunctions::LeggiNumero(QStringView(testo));
    if (!(t > 0.0) || t > 40.0)
        c.errore(QStringLiteral("%1: la temperatura interna di progetto per il %2 vale %3 °C; deve essere maggiore di 0 °C "
                                "e non superiore a 40 °C.")
                     .arg(nomeZona, parole, testoNumero(t)));
}

// An efficiency as the file holds it: an empty one is a box the user (or a
// choice) emptied, told as missing, not as a 0 typed.
void controllaRendimento(Controllo& c, const QString& dove, const QString& nome, const QString& testo,
                         double massimo = 1.0)
{
    const double valore = mGlobalFunctions::LeggiNumero(QStringView(testo));
    if (testo.trimmed().isEmpty())
        c.errore(QStringLiteral("%1: il rendimento di %2 non è inserito; deve essere maggiore di 0 e non superiore a %3.")
                     .arg(dove, nome, testoNumero(massimo)));
    else if (!(valore > 0.0) || valore > massimo)
        c.errore(QStringLiteral("%1: il rendimento di %2 inserito vale %3; deve essere maggiore di 0 e non superiore a %4.")
                     .arg(dove, nome, testoNumero(valore), testoNumero(massimo)));
}

// The zone's useful floor area: entered, or the sum of the heating entries of the internal gains.
double superficieUtileZona(const XmlNode& zona)
{
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    if (codice(dg, QStringLiteral("Superficie_Utile"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 1)
        return numero(dg, QStringLiteral("Superficie_Utile"), QStringLiteral("Valore"));
    double area = 0.0;
    const XmlNode apporti = zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni"));
    for (XmlNode e = apporti ? apporti.FirstChild() : XmlNode(); e; e = e.NextSibling())
        if (vale(e.GetChildContent(QStringLiteral("Riscaldamento"))))
            area += LeggiNumeroFiglio(e, QStringLiteral("Superficie_Utile_Di_Pavimento"));
    return area;
}

// The building's typed volume and useful area set its indices (EP per m² or
// per m³): one that no longer matches its zones (zones added or duplicated
// after it was typed) gives indices off by the same ratio. A warning, since a
// building may be certified in part.
void confrontaTotaliEdificio(SinkMessaggi& messaggi, const XmlNode& progetto, double volumeZone, double areaZone)
{
    const XmlNode edificio = progetto.GetChildWithTag(QStringLiteral("Edificio"));
    if (!edificio)
        return;
    const QString pagina = QStringLiteral("nella pagina \"Generale\" (Progetto > Generale)");
    const auto diverso = [](double edificio, double zone) {
        return std::fabs(edificio - zone) > 0.01 * std::max(std::fabs(edificio), std::fabs(zone));
    };
    // A figure never written (a project made before the building page) is not compared.
    const bool volumeScritto = !edificio.GetChildContent(QStringLiteral("Volume_Lordo")).trimmed().isEmpty();
    const double volume = numero(edificio, QStringLiteral("Volume_Lordo"));
    if (volumeScritto && volumeZone >= 0.0 && diverso(volume, volumeZone))
        messaggi.Messaggio(QStringLiteral("Attenzione! Il volume lordo riscaldato dell'edificio (%1 m³) differisce di oltre "
                                          "l'1 % dalla somma dei volumi lordi delle zone climatizzate (%2 m³): "
                                          "verificarlo e correggerlo %3.")
                               .arg(mGlobal::FormattaNumeroLocale(volume, "0.00"),
                                    mGlobal::FormattaNumeroLocale(volumeZone, "0.00"), pagina),
                           TipoMessaggio::Avviso);
    if (codice(edificio, QStringLiteral("Superficie_Utile"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 1)
        return; // the sum of the zones itself
    const double area = numero(edificio, QStringLiteral("Superficie_Utile"), QStringLiteral("Valore"));
    if (!LeggiContenuto(edificio, QStringLiteral("Superficie_Utile"), QStringLiteral("Valore")).trimmed().isEmpty()
        && diverso(area, areaZone))
        messaggi.Messaggio(QStringLiteral("Attenzione! La superficie utile dell'edificio (%1 m²) differisce di oltre "
                                          "l'1 % dalla somma delle superfici utili delle zone climatizzate (%2 m²): "
                                          "verificarla e correggerla %3.")
                               .arg(mGlobal::FormattaNumeroLocale(area, "0.00"),
                                    mGlobal::FormattaNumeroLocale(areaZone, "0.00"), pagina),
                           TipoMessaggio::Avviso);
}

// A value the page requires above 0, left empty or stored as 0 by an earlier
// version: the steps would read 0 where nobody typed it.
bool mancaPositivo(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2 = std::nullopt)
{
    return !(numero(nodo, t1, t2) > 0.0);
}

// The zone's DHW need entries: each takes the data of its way of calculation
// (the area and the dwellings, the beds, or the volume typed), as its page does.
void controllaFabbisognoAcs(Controllo& c, const QString& nomeZona, const XmlNode& zona)
{
    struct Richiesto
    {
        int origine;
        const char* tag;
        const char* parole;
    };
    static const Richiesto richiesti[] = {
        {1, "Superficie_Utile", "la superficie utile"},
        {1, "Numero_Unita", "il numero di unità immobiliari"},
        {2, "Numero_Di_Letti", "il numero di letti"},
        {3, "Vw", "il volume dell'acqua richiesta Vw"},
    };
    const XmlNode fabbisogno = TrovaNodo(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Fabbisogno_ACS"));
    int n = 0;
    for (XmlNode voce = fabbisogno ? fabbisogno.FirstChild() : XmlNode(); voce; voce = voce.NextSibling()) {
        if (voce.GetNumChildren() == 0)
            continue; // what an empty page writes
        ++n;
        const int origine = codice(voce, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
        const QString descrizione = voce.GetChildContent(QStringLiteral("Descrizione_Zona")).trimmed();
        const QString dove = descrizione.isEmpty() ? QStringLiteral("fabbisogno ACS n. %1").arg(n)
                                                   : QStringLiteral("fabbisogno ACS \"%1\"").arg(descrizione);
        for (const Richiesto& r : richiesti)
            if (r.origine == origine && mancaPositivo(voce, QString::fromLatin1(r.tag)))
                c.errore(QStringLiteral("%1, %2: %3 manca o vale 0; inserire il valore nella pagina \"Fabbisogno ACS\".")
                             .arg(nomeZona, dove, QString::fromUtf8(r.parole)));
    }
}

// The boxes of `padre` (tag, words) where 0 is a value of its own: one the
// file holds empty was never given and would be calculated as 0, and is
// named by `frase` with its words. A file that never held it is left alone.
void nominaVuoti(Controllo& c, const XmlNode& padre, std::initializer_list<std::pair<const char*, const char*>> caselle,
                 const std::function<QString(const QString&)>& frase)
{
    for (const auto& [tag, parole] : caselle) {
        const XmlNode e = padre ? padre.GetChildWithTag(QString::fromLatin1(tag)) : XmlNode();
        if (e && e.GetContent().trimmed().isEmpty())
            c.errore(frase(QString::fromUtf8(parole)));
    }
}

// The loss and recovery coefficients of a DHW network calculated by the
// table's method: 0 is a coefficient of its own (no recovery).
void controllaCoefficientiAcs(Controllo& c, const QString& dove, const XmlNode& prospetto, const QString& pagina)
{
    nominaVuoti(c, prospetto,
                {{"Coefficiente_Perdita", "il coefficiente di perdita"},
                 {"Coefficiente_Recupero", "il coefficiente di recupero"}},
                [&](const QString& parole) {
                    return QStringLiteral("%1: manca %2 del prospetto 30; inserirlo nella pagina \"%3\".")
                        .arg(dove, parole, pagina);
                });
    // The recovery coefficient is the share of the losses regained: the
    // calculation would take a larger one, or a negative one, as it stands.
    const QString recupero = prospetto ? prospetto.GetChildContent(QStringLiteral("Coefficiente_Recupero")).trimmed()
                                       : QString();
    if (recupero.isEmpty() || !numeroInaccettabile(recupero).isEmpty())
        return;
    const double fr = mGlobalFunctions::LeggiNumero(QStringView(recupero));
    if (!(fr >= 0.0 && fr <= 1.0))
        c.errore(QStringLiteral("%1: il coefficiente di recupero del prospetto 30 vale %2, fuori dall'intervallo ammesso "
                                "(da 0 a 1); correggerlo nella pagina \"%3\".")
                     .arg(dove, cifra(fr), pagina));
}

// The mean water temperature of a network's pipes (Appendix A): typed (by
// hand, or from Prospetto A.1), or worked out from the terminals' supply and
// return temperatures (A.3.1, the method the calculation takes by its code
// unless the text says typed by hand). 0 °C is a temperature of its own, so
// only an empty box is named: the calculation would take it as 0 °C.
void controllaTemperatureAppendiceA(Controllo& c, const QString& dove, const XmlNode& appendice, const QString& pagina)
{
    const XmlNode r = TrovaNodo(appendice, QStringLiteral("Dati_Temperatura_Media"), QStringLiteral("Riscaldamento"));
    if (!r)
        return;
    const int origine = codice(r, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    if (LeggiContenuto(r, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Descrizione")) == u"Inserimento manuale"
        || origine == 3) {
        nominaVuoti(c, r, {{"Temp_Media", "la temperatura media dell'acqua"}}, [&](const QString& parole) {
            return QStringLiteral("%1: manca %2 nelle tubazioni; inserirla nella pagina \"%3\".").arg(dove, parole, pagina);
        });
        return;
    }
    if (origine != 1)
        return;
    nominaVuoti(c, r.GetChildWithTag(QStringLiteral("Appendice_A4")),
                {{"Temperatura_Mandata", "la temperatura di mandata"}, {"Temperatura_Ritorno", "la temperatura di ritorno"}},
                [&](const QString& parole) {
                    return QStringLiteral("%1: manca %2 dei terminali (Appendice A.3.1); inserirla nella pagina "
                                          "\"%3\".")
                        .arg(dove, parole, pagina);
                });
}

// The pumps of a network, when present: the power typed, or the flow and the
// head it is worked out from, as the pages require them.
void controllaPompe(Controllo& c, const QString& dove, const XmlNode& pompe, const QString& pagina)
{
    if (!pompe || !vale(pompe.GetChildContent(QStringLiteral("Ausiliari_Presenti"))))
        return;
    const int origine = codice(pompe, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    const std::pair<const char*, const char*> richiesti[] = {
        {"Portata_Acqua", "la portata d'acqua della pompa"},
        {"Prevalenza_Richiesta", "la prevalenza richiesta della pompa"},
        {"Potenza_Elettrica_Pompa", "la potenza elettrica della pompa"},
    };
    for (std::size_t i = 0; i < std::size(richiesti); ++i) {
        const bool serve = origine == 2 ? i == 2 : origine == 1 && i < 2;
        if (serve && mancaPositivo(pompe, QString::fromLatin1(richiesti[i].first)))
            c.errore(QStringLiteral("%1: %2 manca o vale 0; inserire il valore nella pagina \"%3\".")
                         .arg(dove, QString::fromUtf8(richiesti[i].second), pagina));
    }
}

// A box of a list's element that its page requires: above 0, or other than 0
// where the page takes a negative value; `richiesta` says whether the page
// asks for it for this element (null: always).
struct CasellaRichiesta
{
    const char* tag; // a child of the element, or a path to it ("Padre/Figlio")
    const char* didascalia; // as the page names the box
    bool (*richiesta)(const XmlNode& elemento, const XmlNode& strutture) = nullptr;
    bool soloZero = false;
};

struct ElencoZona
{
    const char* sezione;
    bool nellInvolucro;
    const char* tipo; // the element as the steps' messages describe it
    const char* pagina;
    std::vector<CasellaRichiesta> caselle;
};

// The sky factor is fixed by a horizontal exposure (1 facing up, 0 facing down).
bool esposizioneVerticale(const XmlNode& e, const XmlNode&)
{
    const int esposizione = codice(e, QStringLiteral("Esposizione"), QStringLiteral("Codice"));
    return esposizione != 1 && esposizione != 2;
}

// A wall's solar absorption is typed with U from the tables or typed; a
// component brings its own.
bool assorbimentoDigitato(const XmlNode& e, const XmlNode&)
{
    const int origine = codice(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    return origine == 1 || origine == 2;
}

// U is the page's (typed or from the tables); an element taken from a
// component has the component's, which the calculation reads.
bool trasmittanzaPropriaOpaco(const XmlNode& e, const XmlNode&)
{
    return codice(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 3;
}

bool trasmittanzaPropriaPavimento(const XmlNode& e, const XmlNode&)
{
    return codice(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 4;
}

// A window taken from a component has the component's areas.
bool areeDigitate(const XmlNode& e, const XmlNode&)
{
    return codice(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 3;
}

// A floor component's capacity is its whole: it has no area of its own.
bool superficieCapacita(const XmlNode& e, const XmlNode& strutture)
{
    return codice(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) != 3
        || !ModuloB::VerificaPavimento(strutture, e.GetChildContent(QStringLiteral("Codice_Struttura")).trimmed().toUpper());
}

// The temperature factor bve is typed for mechanical ventilation; natural
// ventilation takes none.
bool ventilazioneMeccanica(const XmlNode& e, const XmlNode&)
{
    return codice(e, QStringLiteral("Tipo_Ventilazione"), QStringLiteral("Codice")) >= 2;
}

// Mechanical ventilation's k is typed when its origin is the value typed, not
// the system chosen.
bool coefficienteKDigitato(const XmlNode& e, const XmlNode& strutture)
{
    return ventilazioneMeccanica(e, strutture)
        && codice(e, QStringLiteral("Ventilazione_Meccanica"), QStringLiteral("Origine_K"), QStringLiteral("Codice")) == 2;
}

// An unconditioned space's btr,x is typed with the manual origin; the other
// origins work it out or leave it to the zone.
bool btrxDigitato(const XmlNode& e, const XmlNode&)
{
    return codice(e, QStringLiteral("Fattore_Di_Correzione_Btrx"), QStringLiteral("Origine_Dei_Dati"),
                  QStringLiteral("Codice"))
        == 3;
}

const ElencoZona elenchiZona[] = {
    {"Ventilazione",
     false,
     "voce di ventilazione",
     "Ventilazione",
     {{"Volume", "Volume netto, V"},
      {"Tasso_Ricambio_Aria", "Ricambio d'aria"},
      {"Bve", "Fattore di correzione della temperatura, bve,k", ventilazioneMeccanica},
      {"Ventilazione_Meccanica/Coefficiente_K", "Coefficiente di contemporaneità, k", coefficienteKDigitato}}},
    {"Apporti_Termici_Interni",
     false,
     "voce di apporti interni",
     "Apporti termici interni",
     {{"Numero_Unita", "Numero di unità immobiliari"},
      {"Superficie_Utile_Di_Pavimento", "Superficie utile di pavimento, Af"}}},
    {"Opachi",
     true,
     "elemento opaco",
     "Componenti opachi verso ambiente esterno",
     {{"Superficie", "Superficie"},
      {"Trasmittanza_Termica/Valore", "Trasmittanza termica", trasmittanzaPropriaOpaco},
      {"Fattore_assorbimento_solare", "Fattore di assorbimento solare", assorbimentoDigitato},
      {"Fr", "Fattore di forma tra componente e volta celeste, Fr", esposizioneVerticale}}},
    {"Trasparenti",
     true,
     "elemento trasparente",
     "Trasparente",
     {{"Numero_Serramenti", "Numero serramenti"},
      {"Superficie_Serramento", "Superficie serramento", areeDigitate},
      {"Superficie_Vetro", "Superficie vetrata", areeDigitate},
      {"Fr", "Fattore di forma tra componente e volta celeste, Fr", esposizioneVerticale}}},
    {"Ponti_Termici", true, "ponte termico", "Ponti termici", {{"Lunghezza_PT", "Lunghezza", nullptr, true}}},
    {"Pavimenti",
     true,
     "pavimento",
     "Pavimenti",
     {{"Superficie", "Superficie disperdente del pavimento"}, {"Trasmittanza_Termica/Valore", "Trasmittanza termica", trasmittanzaPropriaPavimento}}},
    {"Ambienti_Non_Climatizzati",
     true,
     "ambiente non climatizzato",
     "Ambienti non climatizzati",
     {{"Fattore_Di_Correzione_Btrx/Valore", "Fattore di correzione, btr,x", btrxDigitato}}},
    {"Capacita_Termica",
     true,
     "elemento di capacità termica",
     "Capacità termica",
     {{"Superficie", "Superficie di involucro", superficieCapacita}}},
};

// The sign of a stored number as LeggiNumero reads it (-1, 0, 1). A short
// plain decimal, what the pages write, is told from its digits without
// reading it; any other form is read.
int segnoNumero(QStringView testo)
{
    const qsizetype n = testo.size();
    qsizetype i = n > 0 && testo[0] == u'-' ? 1 : 0;
    bool cifre = false;
    bool nonZero = false;
    bool punto = false;
    for (qsizetype k = i; k < n; ++k) {
        const char16_t c = testo[k].unicode();
        if (c >= u'1' && c <= u'9')
            nonZero = cifre = true;
        else if (c == u'0')
            cifre = true;
        else if (c == u'.' && !punto)
            punto = true;
        else {
            cifre = false;
            break;
        }
    }
    if (cifre && n <= 15) {
        if (!nonZero)
            return 0;
        return i == 1 ? -1 : 1;
    }
    const double valore = mGlobalFunctions::LeggiNumero(testo);
    return valore > 0.0 ? 1 : valore < 0.0 ? -1 : 0;
}

// The boxes of elenchiZona by their last tag: with the tags between the
// element and the box for a box within a box (none for a child of the element
// itself) and the list's section, the element's parent.
struct UltimoPasso
{
    QString tag;
    QStringList sopra; // from the element down
    QString sezione;
    std::size_t stessaChiave = 0; // 1 + the next box whose last tag has the same key; 0 for none
};

const std::vector<UltimoPasso>& ultimiPassiCaselle()
{
    static const std::vector<UltimoPasso> ultimi = [] {
        std::vector<UltimoPasso> u;
        for (const ElencoZona& elenco : elenchiZona)
            for (const CasellaRichiesta& r : elenco.caselle) {
                QStringList sopra = QString::fromUtf8(r.tag).split(u'/');
                const QString ultimo = sopra.takeLast();
                u.push_back({ultimo, std::move(sopra), QString::fromLatin1(elenco.sezione)});
            }
        for (std::size_t i = 0; i < u.size(); ++i)
            for (std::size_t j = i + 1; j < u.size() && u[i].stessaChiave == 0; ++j)
                if (chiaveTag(u[j].tag) == chiaveTag(u[i].tag))
                    u[i].stessaChiave = j + 1;
        return u;
    }();
    return ultimi;
}

const ChiaviTag& chiaviCaselle()
{
    static const ChiaviTag chiavi = [] {
        ChiaviTag c{};
        const std::vector<UltimoPasso>& ultimi = ultimiPassiCaselle();
        for (std::size_t i = ultimi.size(); i-- > 0;)
            c[chiaveTag(ultimi[i].tag)] = std::uint16_t(i + 1);
        return c;
    }();
    return chiavi;
}

bool casellaForseRifiutata(const ElementoLetto& e, unsigned primo)
{
    // Read as the check of the boxes reads it: no value above 0 is refused,
    // whatever the tag (most elements with a box's key are boxes, and hold one).
    if (segnoNumero(e.Contenuto()) > 0)
        return false;
    const std::vector<UltimoPasso>& ultimi = ultimiPassiCaselle();
    const QStringView tag = e.Tag();
    for (std::size_t i = primo; i != 0; i = ultimi[i - 1].stessaChiave) {
        const UltimoPasso& p = ultimi[i - 1];
        if (tag.size() != p.tag.size() || std::memcmp(tag.data(), p.tag.constData(), std::size_t(tag.size()) * sizeof(QChar)) != 0)
            continue;
        XmlNode elemento = e.Nodo().GetParent();
        for (auto passo = p.sopra.crbegin(); passo != p.sopra.crend() && elemento; ++passo)
            elemento = elemento.VistaTag() == *passo ? elemento.GetParent() : XmlNode();
        if (elemento && elemento.GetParent().VistaTag() == p.sezione)
            return true;
    }
    return false;
}

// The boxes of a list as tags: the child of the element each starts from, in
// one array for LeggiTestiFigli, and the rest of its path below that child.
struct TagCaselle
{
    std::vector<QString> primi;
    std::vector<QStringList> resto;
    std::vector<QStringView> viste;
    bool conPercorsi = false;
};

const std::vector<TagCaselle>& tagElenchiZona()
{
    static const std::vector<TagCaselle> tabella = [] {
        std::vector<TagCaselle> t;
        for (const ElencoZona& elenco : elenchiZona) {
            TagCaselle tc;
            for (const CasellaRichiesta& r : elenco.caselle) {
                QStringList passi = QString::fromUtf8(r.tag).split(u'/');
                tc.primi.push_back(passi.takeFirst());
                tc.conPercorsi = tc.conPercorsi || !passi.isEmpty();
                tc.resto.push_back(std::move(passi));
            }
            t.push_back(std::move(tc));
        }
        for (TagCaselle& tc : t)
            for (const QString& primo : tc.primi)
                tc.viste.emplace_back(primo);
        return t;
    }();
    return tabella;
}

// The boxes of the zone's list elements their pages require, each where the
// page asks for it: an element held with one empty or 0 (a file of an earlier
// version, one edited by hand) would be calculated with 0 where nobody typed
// it. A box the element does not hold at all was never written for it (files
// that carry only what the steps read); the pages write every one. A zone
// comes here only when the walk of the numbers found in it a box's tag not
// above 0 (ZoneDaControllare): then each element's children are read in one
// pass, and whether the page asks for a box is looked at only for a value
// that would be refused.
void controllaElementi(Controllo& c, const QString& nomeZona, const XmlNode& zona, const XmlNode& strutture)
{
    const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));
    const std::vector<TagCaselle>& tag = tagElenchiZona();
    std::size_t massimoCaselle = 0;
    for (const ElencoZona& elenco : elenchiZona)
        massimoCaselle = std::max(massimoCaselle, elenco.caselle.size());
    std::vector<QStringView> testi(massimoCaselle);
    std::unique_ptr<bool[]> trovati(new bool[massimoCaselle]);
    std::vector<XmlNode> figli(massimoCaselle);
    for (std::size_t l = 0; l < std::size(elenchiZona); ++l) {
        const ElencoZona& elenco = elenchiZona[l];
        const TagCaselle& tc = tag[l];
        const std::size_t quante = elenco.caselle.size();
        const XmlNode padre = elenco.nellInvolucro ? involucro : zona;
        const XmlNode lista = padre ? padre.GetChildWithTag(QString::fromLatin1(elenco.sezione)) : XmlNode();
        int n = 0;
        for (XmlNode e = lista ? lista.FirstChild() : XmlNode(); e; e = e.NextSibling()) {
            ++n; // counted as the steps count them, empty records too
            if (e.GetNumChildren() == 0)
                continue;
            LeggiTestiFigli(e, tc.viste.data(), quante, testi.data(), trovati.get(), tc.conPercorsi ? figli.data() : nullptr);
            for (std::size_t i = 0; i < quante; ++i) {
                if (!trovati[i])
                    continue;
                const CasellaRichiesta& r = elenco.caselle[i];
                QString testoPercorso;
                QStringView testo = testi[i];
                if (!tc.resto[i].isEmpty()) {
                    XmlNode casella = figli[i];
                    for (const QString& passo : tc.resto[i])
                        casella = casella ? casella.GetChildWithTag(passo) : XmlNode();
                    if (!casella)
                        continue;
                    testoPercorso = casella.GetContent();
                    testo = testoPercorso;
                }
                if (!numeroInaccettabile(testo).isEmpty())
                    continue; // named already as no number
                const int segno = segnoNumero(testo);
                if (r.soloZero ? segno != 0 : segno > 0)
                    continue;
                if (r.richiesta && !r.richiesta(e, strutture))
                    continue;
                c.errore(QStringLiteral("%1, %2: \"%3\" manca o vale 0; inserire il valore nella pagina \"%4\".")
                             .arg(nomeZona, DescriviElemento(QString::fromUtf8(elenco.tipo), n, e),
                                  QString::fromUtf8(r.didascalia), QString::fromUtf8(elenco.pagina)));
            }
        }
    }
}

// `sospetta`: whether a required box of the zone's lists may be refused
// (ZoneDaControllare).
void controllaZona(Controllo& c, const XmlNode& zona, const AgganciCalcolo& agganci, const XmlNode& strutture, bool sospetta)
{
    const QString nomeZona = DescriviZona(zona);
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));

    const double area = superficieUtileZona(zona);
    if (!(area > 0.0)) {
        // Typed on the zone's page, or the sum of the heating entries of its gains.
        const bool inserita =
            codice(dg, QStringLiteral("Superficie_Utile"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 1;
        c.errore(QStringLiteral("%1: la superficie utile di pavimento vale %2 m²; una zona climatizzata deve averne una maggiore di 0%3.")
                     .arg(nomeZona, testoNumero(area),
                          inserita ? QStringLiteral(": inserirne il valore nella pagina \"Generale\" della zona")
                                   : QStringLiteral(": inserirla nelle voci della pagina \"Apporti termici interni\"")));
    }
    // A conditioned zone is calculated from an entry of each of these lists:
    // without one it would have no internal gains, no thermal capacity
    // (utilisation factor 1) or no heat lost by air change (Hve 0), a wrong
    // need rather than a missing one, so the run stops naming zone and page.
    struct ListaRichiesta
    {
        XmlNode sezione;
        QString mancanza;
    };
    const ListaRichiesta richieste[] = {
        {zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni")),
         QStringLiteral("non ha nessuna voce di apporti termici interni; inserirla nella pagina \"Apporti termici interni\".")},
        {TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Capacita_Termica")),
         QStringLiteral("non ha nessun elemento di capacità termica; inserirlo nella pagina \"Capacità termica\".")},
        {zona.GetChildWithTag(QStringLiteral("Ventilazione")),
         QStringLiteral("non ha nessuna voce di ventilazione; inserirla nella pagina \"Ventilazione\".")},
    };
    for (const ListaRichiesta& r : richieste)
        if (!haVoci(r.sezione))
            c.errore(nomeZona + QStringLiteral(": ") + r.mancanza);
    // The volume is entered for the zones that take part in the classification,
    // whose indices and limits it sets.
    const double volume = numero(dg, QStringLiteral("Volume_Lordo"));
    if (vale(dg.GetChildContent(QStringLiteral("Classificazione"))) && !(volume > 0.0))
        c.errore(QStringLiteral("%1: il volume lordo vale %2 m³; una zona climatizzata deve averne uno maggiore di 0.")
                     .arg(nomeZona, testoNumero(volume)));

    // The share that apportions the building's indices to the zone, when they
    // are apportioned by per-mille tables: the page takes none at 0.
    if (vale(dg.GetChildContent(QStringLiteral("Classificazione")))
        && codice(dg, QStringLiteral("Indice_Prestazione_Energetica"), QStringLiteral("Modalita"), QStringLiteral("Codice")) >= 2
        && mancaPositivo(dg, QStringLiteral("Indice_Prestazione_Energetica"), QStringLiteral("Quota_Millesimale")))
        c.errore(QStringLiteral("%1: la quota millesimale manca o vale 0; inserire il valore nella pagina \"Generale\" della zona.")
                     .arg(nomeZona));

    if (sospetta)
        controllaElementi(c, nomeZona, zona, strutture);

    if (agganci.AcquaCaldaSanitaria) {
        controllaFabbisognoAcs(c, nomeZona, zona);
        // The zone's own water heaters, their network by the table's method.
        const XmlNode acs = zona.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
        const XmlNode rete = acs ? acs.GetChildWithTag(QStringLiteral("Distribuzione")) : XmlNode();
        if (vale(LeggiContenuto(acs, QStringLiteral("Generatore_ACS"), QStringLiteral("Generatore_ACS_Presente")))
            && codice(rete, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 1)
            controllaCoefficientiAcs(c, nomeZona + QStringLiteral(", distribuzione ACS"),
                                     rete.GetChildWithTag(QStringLiteral("Dati_Da_Prospetto_30")),
                                     QStringLiteral("Fabbisogno ACS"));
    }

    controllaTemperatura(c, nomeZona, zona, QStringLiteral("Riscaldamento"), QStringLiteral("riscaldamento"));
    if (raffrescata(zona))
        controllaTemperatura(c, nomeZona, zona, QStringLiteral("Raffrescamento"), QStringLiteral("raffrescamento"));

    // Emission and regulation efficiencies entered by hand.
    if (!agganci.EnergiaTermicaUtileEffettiva)
        return;
    const XmlNode er = zona.GetChildWithTag(QStringLiteral("Emissione_Regolazione"));
    int n = 0;
    for (XmlNode s = er ? er.FirstChild() : XmlNode(); s; s = s.NextSibling()) {
        if (s.GetTag() != u"Sottosistema")
            continue;
        ++n;
        const QString dove = nomeZona + QStringLiteral(", sottosistema di emissione n. %1").arg(n);
        const XmlNode emissione = s.GetChildWithTag(QStringLiteral("Emissione"));
        if (codice(emissione, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2)
            controllaRendimento(c, dove, QStringLiteral("emissione"), LeggiContenuto(emissione, QStringLiteral("Rendimento_Emissione")));
        const XmlNode regolazione = s.GetChildWithTag(QStringLiteral("Regolazione"));
        if (codice(regolazione, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == 2)
            controllaRendimento(c, dove, QStringLiteral("regolazione"), LeggiContenuto(regolazione, QStringLiteral("Rendimento_Regolazione")));
        // The terminals' electric power is read whichever origin filled it,
        // while the auxiliaries are present.
        const XmlNode ausiliari = emissione ? emissione.GetChildWithTag(QStringLiteral("Ausiliari")) : XmlNode();
        const QString potenza = ausiliari ? ausiliari.GetChildContent(QStringLiteral("Fabbisogni_Elettrici")).trimmed() : QString();
        if (vale(ausiliari.GetChildContent(QStringLiteral("Ausiliari_Presenti"))) && !potenza.isEmpty()
            && numeroInaccettabile(potenza).isEmpty()) {
            const double w = mGlobalFunctions::LeggiNumero(QStringView(potenza));
            if (w < 0.0 || w > kMassimoFabbisogniElettriciEmissione)
                c.errore(QStringLiteral("%1: il fabbisogno elettrico dei terminali vale %2 W, fuori dall'intervallo ammesso "
                                        "(da 0 a %3 W); correggerlo nella pagina \"Emissione e regolazione\".")
                             .arg(dove, cifra(w), cifra(kMassimoFabbisogniElettriciEmissione)));
        }
    }
}

void controllaImpianto(Controllo& c, const XmlNode& progetto, const AgganciCalcolo& agganci)
{
    // Heating distribution: the efficiency of the tables or entered by hand.
    const XmlNode distribuzione = agganci.FabbisognoTermico ? progetto.GetChildWithTag(QStringLiteral("Distribuzione")) : XmlNode();
    int n = 0;
    for (XmlNode voce = distribuzione ? distribuzione.FirstChild() : XmlNode(); voce; voce = voce.NextSibling()) {
        if (voce.GetNumChildren() == 0)
            break;
        ++n;
        const QString dove = QStringLiteral("distribuzione n. %1").arg(n);
        controllaPompe(c, dove, TrovaNodo(voce, QStringLiteral("Ausiliari_Distribuzione"), QStringLiteral("Ad_Acqua")),
                       QStringLiteral("Tubazioni"));
        if (codice(voce, QStringLiteral("Modalita_Funzionamento"), QStringLiteral("Codice")) == 3)
            continue; // cooling only
        const XmlNode rendimento = voce.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione"));
        const int metodo = codice(rendimento, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice"));
        if (metodo == 1)
            controllaRendimento(c, dove, QStringLiteral("distribuzione"),
                                LeggiContenuto(rendimento, QStringLiteral("Valori_Da_Prospetti"), QStringLiteral("Riscaldamento"), QStringLiteral("Valore")));
        else if (metodo == 3)
            controllaRendimento(c, dove, QStringLiteral("distribuzione"),
                                LeggiContenuto(rendimento, QStringLiteral("Inserimento_Manuale"), QStringLiteral("Riscaldamento")));
        else if (metodo == 2)
            controllaTemperatureAppendiceA(c, dove, rendimento.GetChildWithTag(QStringLiteral("Appendice_A")),
                                           QStringLiteral("Tubazioni"));
    }

    // The DHW network's and primary circuit's pumps.
    const XmlNode acs = agganci.AcquaCaldaSanitaria ? progetto.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")) : XmlNode();
    const XmlNode reteAcs = acs ? acs.GetChildWithTag(QStringLiteral("Distribuzione")) : XmlNode();
    int k = 0;
    for (XmlNode voce = reteAcs ? reteAcs.FirstChild() : XmlNode(); voce; voce = voce.NextSibling()) {
        if (voce.GetNumChildren() == 0)
            break;
        ++k;
        const QString dove = QStringLiteral("distribuzione ACS n. %1").arg(k);
        controllaPompe(c, dove, TrovaNodo(voce, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua")),
                       QStringLiteral("Distribuzione"));
        const XmlNode rendimento = voce.GetChildWithTag(QStringLiteral("Rendimento_Distribuzione_ACS"));
        const int metodo = codice(rendimento, QStringLiteral("Metodo_Di_Calcolo"), QStringLiteral("Codice"));
        if (metodo == 2)
            controllaCoefficientiAcs(c, dove, rendimento.GetChildWithTag(QStringLiteral("Dati_Da_Prospetto_30")),
                                     QStringLiteral("Distribuzione"));
        else if (metodo == 1)
            controllaTemperatureAppendiceA(c, dove, rendimento.GetChildWithTag(QStringLiteral("Appendice_A")),
                                           QStringLiteral("Distribuzione"));
    }
    const XmlNode primario = acs ? acs.GetChildWithTag(QStringLiteral("Circuito_Primario")) : XmlNode();
    if (primario && vale(primario.GetChildContent(QStringLiteral("Circuito_Primario_Presente")))) {
        controllaPompe(c, QStringLiteral("circuito primario ACS"),
                       TrovaNodo(primario, QStringLiteral("Ausiliari_Dist_ACS"), QStringLiteral("Ad_Acqua")),
                       QStringLiteral("Circuito primario"));
        // Its pipes' losses only where the tank is joined by them.
        const int collegamento =
            codice(primario, QStringLiteral("Collegamento_Serbatoio_Generatore"), QStringLiteral("Codice"));
        if (collegamento == 2 || collegamento == 3)
            controllaTemperatureAppendiceA(c, QStringLiteral("circuito primario ACS"),
                                           primario.GetChildWithTag(QStringLiteral("Appendice_A")),
                                           QStringLiteral("Circuito primario"));
    }

    // Solar output entered by hand: every month typed.
    if (agganci.Generazione) {
        const std::vector<int> mesi =
            mSolareTermico::MesiProduzioneManualeMancanti(progetto.GetChildWithTag(QStringLiteral("Solare_Termico")));
        if (!mesi.empty())
            c.errore(QStringLiteral("impianto solare termico: %1.").arg(mSolareTermico::TestoProduzioneManualeMancante(mesi)));
    }

    // Boilers after Directive 92/42: efficiencies in per cent.
    const XmlNode generatori = agganci.Generazione ? progetto.GetChildWithTag(QStringLiteral("Generatore")) : XmlNode();
    // A fuel without its lower heating value (the choice "Biomasse" empties
    // it): the calculation runs, but the quantity of fuel it burns is not
    // known and every output says so; told here, where it can be typed.
    const bool dedicato = generatori && vale(generatori.GetChildContent(QStringLiteral("Generatore_Dedicato_Acs")));
    for (const char* ruolo : {"Riscaldamento", "Acqua_Calda_Sanitaria"}) {
        const XmlNode g = generatori ? generatori.GetChildWithTag(QString::fromLatin1(ruolo)) : XmlNode();
        if (!g || (std::strcmp(ruolo, "Acqua_Calda_Sanitaria") == 0 && !dedicato))
            continue;
        const QString metodo = LeggiContenuto(g, QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Codice")).trimmed();
        const char* sezione = metodo == u"1"   ? "Calcolo_Rendimenti_Precalcolati"
                              : metodo == u"2" ? "Calcolo_Direttiva"
                              : metodo == u"3" ? "Calcolo_Analitico"
                                               : nullptr;
        const XmlNode vettore = sezione ? TrovaNodo(g, QString::fromLatin1(sezione), QStringLiteral("Vettore_Energetico")) : XmlNode();
        const XmlNode potere = vettore ? vettore.GetChildWithTag(QStringLiteral("Potere_Calorifico_Inferiore")) : XmlNode();
        if (!potere || mGlobalFunctions::LeggiNumero(QStringView(potere.GetContent())) > 0.0)
            continue;
        const QString combustibile = LeggiContenuto(vettore, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Descrizione")).trimmed();
        c.messaggi.Messaggio(
            QStringLiteral("Generatore (%1): manca il potere calorifico inferiore %2; il fabbisogno di combustibile "
                           "non è calcolato. Inserirlo nella pagina del generatore.")
                .arg(inParole(QString::fromLatin1(ruolo)),
                     combustibile.isEmpty() ? QStringLiteral("del combustibile")
                                            : QStringLiteral("del combustibile \"%1\"").arg(combustibile)),
            TipoMessaggio::Avviso);
    }
    for (XmlNode g = generatori ? generatori.FirstChild() : XmlNode(); g; g = g.NextSibling()) {
        if (LeggiContenuto(g, QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Codice")).trimmed() != u"2")
            continue;
        const XmlNode d = g.SearchForTag(XmlNode(), QStringLiteral("Calcolo_Direttiva"));
        if (!d || !(numero(d, QStringLiteral("Potenza_Termica_Utile")) > 0.0))
            continue;
        const QString dove = QStringLiteral("generatore (%1)").arg(inParole(g.GetTag()));
        controllaRendimento(c, dove, QStringLiteral("generazione a potenza nominale (%)"), LeggiContenuto(d, QStringLiteral("Rendimento_Pn")), 120.0);
        if (numero(d, QStringLiteral("Potenza_utile_Intermedia")) > 0.0)
            controllaRendimento(c, dove, QStringLiteral("generazione a potenza intermedia (%)"),
                                LeggiContenuto(d, QStringLiteral("Rendimento_Potenza_Intermedia")), 120.0);
    }
}

// The site's latitude emptied (by the user, or by another place's question):
// the sun's paths would be those of the equator. The site's altitude chosen
// to be typed by hand and left empty: the outdoor temperatures would be
// corrected as for a site at sea level, which nobody typed.
void controllaClima(Controllo& c, const XmlNode& progetto)
{
    const XmlNode clima = progetto.GetChildWithTag(QStringLiteral("Dati_Climatici"));
    if (!clima)
        return;
    // A file that never held it (one carrying only what the steps read) is left alone.
    if (clima.GetChildWithTag(QStringLiteral("Latitudine_Progetto"))
        && mancaPositivo(clima, QStringLiteral("Latitudine_Progetto")))
        c.errore(QStringLiteral("dati climatici: manca la latitudine; inserirla nella pagina \"Dati Climatici\"."));
    if (clima.GetChildContent(QStringLiteral("Origine_Hslm")).trimmed() != ModuloA::ListaOriginiDato().front())
        return;
    if (clima.GetChildContent(QStringLiteral("Hslm_Progetto")).trimmed().isEmpty())
        c.errore(QStringLiteral("dati climatici: manca l'altezza sul livello del mare (inserimento manuale); inserirla nella pagina \"Dati Climatici\"."));
}

// The storages' numbers against the range their page accepts (one table
// for both), each where the storage's mode reads it: a value no tank has,
// read from a file, would be calculated as typed. An empty box, or the 0
// older files wrote for one, is left to the check of what is missing.
void controllaAccumuli(Controllo& c, const XmlNode& progetto, const AgganciCalcolo& agganci)
{
    struct Accumulo
    {
        const char* sezione;
        const char* nome;
        const char* pagina;
        bool letto;
    };
    const Accumulo accumuli[] = {
        {"Accumulo", "accumulo del riscaldamento", "Accumulo", static_cast<bool>(agganci.FabbisognoTermico)},
        {"Acqua_Calda_Sanitaria", "accumulo dell'acqua calda sanitaria", "Accumulo", static_cast<bool>(agganci.AcquaCaldaSanitaria)},
        {"Solare_Termico", "accumulo dell'impianto solare termico", "Accumulo solare", static_cast<bool>(agganci.Generazione)},
    };
    for (const Accumulo& a : accumuli) {
        if (!a.letto)
            continue;
        const XmlNode sezione = progetto.GetChildWithTag(QString::fromLatin1(a.sezione));
        const XmlNode accumulo = std::strcmp(a.sezione, "Accumulo") == 0 ? sezione
                                 : sezione ? sezione.GetChildWithTag(QStringLiteral("Accumulo"))
                                           : XmlNode();
        const XmlNode perdite = accumulo ? accumulo.GetChildWithTag(QStringLiteral("Perdite_Accumulo")) : XmlNode();
        if (!perdite || !vale(accumulo.GetChildContent(QStringLiteral("Accumulo_SiNo"))))
            continue;
        // The solar storage's losses are always computed.
        const bool solare = std::strcmp(a.sezione, "Solare_Termico") == 0;
        const int origine = solare ? 1 : codice(perdite, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
        const int origineUst = codice(perdite, QStringLiteral("Calcolo_KBoll"), QStringLiteral("Origine_Dei_Dati"),
                                      QStringLiteral("Codice"));
        for (const IntervalloAccumulo& i : IntervalliAccumulo()) {
            using Modo = IntervalloAccumulo::Modo;
            const bool letto = i.modo == Modo::PerditeOrarie ? origine == 2
                               : i.modo == Modo::FormulaUst  ? origine == 1 && origineUst == 1
                                                             : origine == 1;
            if (!letto)
                continue;
            XmlNode foglia = perdite;
            for (const QString& passo : QString::fromLatin1(i.percorso).split(u'/'))
                foglia = foglia ? foglia.GetChildWithTag(passo) : XmlNode();
            const QString testo = foglia ? foglia.GetContent().trimmed() : QString();
            if (testo.isEmpty() || !numeroInaccettabile(testo).isEmpty())
                continue;
            const double v = mGlobalFunctions::LeggiNumero(QStringView(testo));
            if (i.zeroMancante && v == 0.0)
                continue;
            if (v < i.minimo || v > i.massimo)
                c.errore(QStringLiteral("%1: \"%2\" vale %3, fuori dall'intervallo ammesso (%4 %5 a %6); correggerlo "
                                        "nella pagina \"%7\".")
                             .arg(QString::fromLatin1(a.nome), QString::fromUtf8(i.campo), cifra(v),
                                  i.zeroMancante ? QStringLiteral("oltre") : QStringLiteral("da"), cifra(i.minimo),
                                  cifra(i.massimo), QString::fromLatin1(a.pagina)));
        }
    }
}

} // namespace

bool ControllaDatiDiIngresso(const XmlNode& progetto, const AgganciCalcolo& agganci, SinkMessaggi& messaggi,
                             const XmlNode& struttureProgetto)
{
    Controllo c{messaggi};

    // Numbers that are none or beyond sense, in the sections the steps read (the
    // registry data, with their telephone and VAT numbers, are left to their pages).
    static const QStringList sezioniCalcolo{"Dati_Climatici", "Zone", "Distribuzione", "Accumulo",
                                            "Generatore", "Acqua_Calda_Sanitaria", "Solare_Termico"};
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    ZoneDaControllare daControllare(zone);
    for (XmlNode sezione = progetto.FirstChild(); sezione; sezione = sezione.NextSibling())
        if (sezioniCalcolo.contains(sezione.GetTag()))
            numeriInaccettabili(c, sezione, inParole(sezione.GetTag()), sezione == zone ? &daControllare : nullptr);
    controllaClima(c, progetto);

    int climatizzate = 0;
    double volumeZone = 0.0;
    double areaZone = 0.0;
    for (std::size_t i = 0; i < daControllare.zone.size(); ++i) {
        const XmlNode& zona = daControllare.zone[i];
        if (!vale(LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata"))))
            continue;
        ++climatizzate;
        controllaZona(c, zona, agganci, struttureProgetto, daControllare.sospetta[i]);
        const double volume = numero(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Volume_Lordo"));
        // A zone outside the classification may leave its volume out: then
        // the building's cannot be checked against the zones.
        if (volume > 0.0 && volumeZone >= 0.0)
            volumeZone += volume;
        else
            volumeZone = -1.0;
        areaZone += superficieUtileZona(zona);
    }
    if (climatizzate == 0)
        c.errore(QStringLiteral("il progetto non ha nessuna zona climatizzata."));
    controllaImpianto(c, progetto, agganci);
    controllaAccumuli(c, progetto, agganci);
    if (c.errori == 0)
        confrontaTotaliEdificio(messaggi, progetto, volumeZone, areaZone);
    return c.errori == 0;
}

} // namespace mCalcolo
