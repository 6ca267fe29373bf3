#include "document/sezioni/sezioni_comuni.h"

#include "app/numeri.h"
#include "app/scansione_numeri.h"
#include "app/testi_numerici.h"

#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <cfloat>
#include <cstdlib>
#include <limits>
#include <cmath>

namespace Sezioni {

QString TestoBooleano(bool valore) { return valore ? QStringLiteral("True") : QStringLiteral("False"); }

QString TestoNumero(float valore) { return mGlobal::TestoNumero(valore); }
QString TestoNumero(double valore) { return mGlobal::TestoNumero(valore); }
QString NumeroOVuoto(float valore) { return valore == 0.0f ? QString() : TestoNumero(valore); }
QString NumeroOVuoto(double valore) { return valore == 0.0 ? QString() : TestoNumero(valore); }

QString TestoFormato(double valore, const char* formato)
{
    return mGlobal::FormattaNumero(valore, QString::fromLatin1(formato));
}

void ScriviCodiceDescrizione(const XmlNode& nodo, int codice, const QString& descrizione)
{
    nodo.NewChild(QStringLiteral("Codice"), QString::number(codice));
    nodo.NewChild(QStringLiteral("Descrizione"), descrizione);
}

XmlNode ScriviScelta(const XmlNode& padre, const QString& tag, int indice, const QStringList& lista)
{
    const bool valida = indice >= 0 && indice < lista.size();
    return ScriviSceltaTesto(padre, tag, valida ? indice + 1 : 0, valida ? lista.at(indice) : QString());
}

XmlNode ScriviSceltaTesto(const XmlNode& padre, const QString& tag, int codice, const QString& descrizione)
{
    XmlNode nodo = padre.NewChild(tag);
    ScriviCodiceDescrizione(nodo, codice, descrizione);
    return nodo;
}

// --- Reading -----------------------------------------------------------------

QString NomeLeggibile(const QString& tag)
{
    return QString(tag).replace(u'_', u' ').simplified();
}

QString ValoreNonValido(const QString& tag, const QString& testo)
{
    return QStringLiteral("valore non valido per \"%1\" (\"%2\")").arg(NomeLeggibile(tag), testo.left(40));
}

QString SceltaNonConservata(const QString& tag, const QString& testo)
{
    // The page cannot show it: the save writes back the part that holds it
    // as the file held it, for as long as the page leaves that part as read.
    return ValoreNonValido(tag, testo)
        + QStringLiteral(", che non è una voce dell'elenco: la pagina non lo mostra e il progetto lo conserva "
                         "finché la parte che lo contiene non viene modificata nella sua pagina");
}

bool ValoriNonPresi(const QString& messaggio)
{
    // An empty stored text ("") is a value the file lacks, not one lost.
    static const QRegularExpression nonValido(QStringLiteral("valore non valido per \"[^\"]*\" \\(\"[^\"]"));
    return messaggio.contains(nonValido) || messaggio.contains(QStringLiteral("non è un numero leggibile"))
        || messaggio.contains(QStringLiteral("non sono numeri leggibili"));
}

namespace {

const QString TestoTralasciati = QStringLiteral("oltre il limite di %1 elementi per elenco");

// Elements beyond the limit: counted (a count costs nothing beside reading
// them) and told, so that the user knows what the page does not hold.
void SegnalaTralasciati(XmlNode elemento, EsitoLettura& esito)
{
    int tralasciati = 0;
    for (; elemento; elemento = elemento.NextSibling())
        ++tralasciati;
    esito.ImpostaElemento(0);
    esito.Segnala(QStringLiteral("%1 %2 %3 non %4 stat%5 lett%5")
                      .arg(tralasciati)
                      .arg(tralasciati == 1 ? QStringLiteral("elemento") : QStringLiteral("elementi"))
                      .arg(TestoTralasciati.arg(MaxRecordSezione))
                      .arg(tralasciati == 1 ? QStringLiteral("è") : QStringLiteral("sono"))
                      .arg(tralasciati == 1 ? QStringLiteral("o") : QStringLiteral("i")));
}

} // namespace

bool ElementiTralasciati(const QString& messaggio)
{
    return messaggio.contains(TestoTralasciati.arg(MaxRecordSezione));
}

EsitoLettura::EsitoLettura(QString sezione) : m_sezione(std::move(sezione)) {}

void EsitoLettura::Segnala(const QString& dettaglio)
{
    // The file's own names go to the log; the message says them in words.
    qInfo("Lettura della sezione %s del progetto: %s", qUtf8Printable(m_sezione), qUtf8Printable(dettaglio));
    const QString leggibile = QString(dettaglio).replace(u'_', u' ');
    if (m_elemento > 0)
        m_problemi << QStringLiteral("elemento %1: %2").arg(m_elemento).arg(leggibile);
    else
        m_problemi << leggibile;
}

void EsitoLettura::Avvisa(const QString& dettaglio)
{
    qInfo("Lettura della sezione %s del progetto: %s", qUtf8Printable(m_sezione), qUtf8Printable(dettaglio));
    const QString leggibile = QString(dettaglio).replace(u'_', u' ');
    m_avvisi << (m_elemento > 0 ? QStringLiteral("elemento %1: %2").arg(m_elemento).arg(leggibile) : leggibile);
}

void EsitoLettura::RiportaAvvisi(const EsitoLettura& prova)
{
    for (const QString& a : prova.m_avvisi)
        m_avvisi << (m_elemento > 0 ? QStringLiteral("elemento %1: %2").arg(m_elemento).arg(a) : a);
}

void EsitoLettura::AvvisaNonLetti(const EsitoLettura& prova, const QString& parte)
{
    if (prova.Riuscita())
        return;
    // Each value by its field and text alone: the words of a fault of a
    // shown value would say that the section was not read.
    static const QRegularExpression campoETesto(QStringLiteral("\"[^\"]*\" \\(\"[^\"]*\"\\)"));
    QStringList valori;
    for (const QString& p : prova.m_problemi) {
        const QRegularExpressionMatch m = campoETesto.match(p);
        valori << (m.hasMatch() ? m.captured() : p);
    }
    for (const auto& [elemento, campi] : prova.m_numeri)
        valori << campi;
    Avvisa(QStringLiteral("%1, che la pagina non mostra, hanno valori che non sono numeri o voci dell'elenco e non "
                          "sono stati letti: %2")
               .arg(parte, valori.join(QStringLiteral(", "))));
}

void EsitoLettura::SegnalaNumero(const QString& tag, const QString& testo)
{
    QString campo = tag;
    campo.replace(u'_', u' ');
    QString mostrato = testo.trimmed();
    if (mostrato.isEmpty())
        mostrato = QStringLiteral("vuoto");
    if (mostrato.size() > 24)
        mostrato = mostrato.left(20) + QStringLiteral("... (%1 caratteri)").arg(mostrato.size());
    const QString voce = QStringLiteral("\"%1\" (%2)").arg(campo, mostrato);
    if (!m_numeri.isEmpty() && m_numeri.last().first == m_elemento)
        m_numeri.last().second << voce;
    else
        m_numeri.append({m_elemento, QStringList{voce}});
}

QString EsitoLettura::Messaggio() const
{
    QStringList frasi;
    if (!m_problemi.isEmpty())
        frasi << QStringLiteral("Sezione \"%1\" del progetto non valida: %2.")
                     .arg(NomeLeggibile(m_sezione), m_problemi.join(QStringLiteral("; ")));
    if (!m_avvisi.isEmpty())
        frasi << QStringLiteral("Sezione \"%1\" del progetto: %2.")
                     .arg(NomeLeggibile(m_sezione), m_avvisi.join(QStringLiteral("; ")));
    for (const auto& [elemento, campi] : m_numeri) {
        QString percorso = NomeSezione(m_sezione);
        if (elemento > 0)
            percorso += QStringLiteral(", elemento %1").arg(elemento);
        const QString elenco = campi.size() == 1
                                   ? campi.first()
                                   : QStringList(campi.mid(0, campi.size() - 1)).join(QStringLiteral(", "))
                                         + QStringLiteral(" e ") + campi.last();
        frasi << (campi.size() == 1
                      ? QStringLiteral("%1: il valore di %2 non è un numero leggibile ed è stato lasciato vuoto.")
                            .arg(percorso, elenco)
                      : QStringLiteral("%1: i valori di %2 non sono numeri leggibili e sono stati lasciati vuoti.")
                            .arg(percorso, elenco));
    }
    return frasi.join(u' ');
}

QString NomeSezione(const QString& tag)
{
    static const QHash<QString, QString> nomi{
        {QStringLiteral("Edificio"), QStringLiteral("dati generali dell'edificio")},
        {QStringLiteral("Dati_Climatici"), QStringLiteral("dati climatici")},
        {QStringLiteral("Dati_Progettista"), QStringLiteral("dati del progettista")},
        {QStringLiteral("Dati_Generali"), QStringLiteral("dati generali della zona")},
        {QStringLiteral("Opachi"), QStringLiteral("strutture opache")},
        {QStringLiteral("Pavimenti"), QStringLiteral("pavimenti")},
        {QStringLiteral("Capacita_Termica"), QStringLiteral("capacità termica")},
        {QStringLiteral("Trasparenti"), QStringLiteral("strutture trasparenti")},
        {QStringLiteral("Ponti_Termici"), QStringLiteral("ponti termici")},
        {QStringLiteral("Ventilazione"), QStringLiteral("ventilazione")},
        {QStringLiteral("Apporti_Termici_Interni"), QStringLiteral("apporti termici interni")},
        {QStringLiteral("Ambienti_Non_Climatizzati"), QStringLiteral("ambienti non climatizzati")},
        {QStringLiteral("Edifici_Adiacenti"), QStringLiteral("edifici adiacenti")},
        {QStringLiteral("Emissione_Regolazione"), QStringLiteral("emissione e regolazione")},
        {QStringLiteral("Distribuzione"), QStringLiteral("distribuzione del riscaldamento")},
        {QStringLiteral("Accumulo"), QStringLiteral("accumulo del riscaldamento")},
        {QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("acqua calda sanitaria")},
        {QStringLiteral("Distribuzione ACS"), QStringLiteral("distribuzione dell'acqua calda sanitaria")},
        {QStringLiteral("Circuito_Primario"), QStringLiteral("circuito primario")},
        {QStringLiteral("Generatore"), QStringLiteral("generatori")},
        {QStringLiteral("Solare_Termico"), QStringLiteral("solare termico")},
        {QStringLiteral("Subalterni"), QStringLiteral("subalterni")},
        {QStringLiteral("Attestati"), QStringLiteral("attestati")},
        {QStringLiteral("Relazione_L10"), QStringLiteral("relazione tecnica (Legge 10/91)")},
        {QStringLiteral("Legge_10_Informazioni_Generali"), QStringLiteral("relazione tecnica (Legge 10/91)")},
    };
    const auto i = nomi.constFind(tag);
    if (i != nomi.constEnd())
        return i.value();
    QString parole = tag;
    return parole.replace(u'_', u' ').toLower();
}

bool EsitoLettura::Concludi(QString* messaggio) const
{
    if (messaggio)
        *messaggio = Messaggio();
    return Riuscita() && m_avvisi.isEmpty();
}

namespace {

// A text that holds a number at its start ("12", "-3.5", "1E3"); the stored
// number reader gives 0 for anything else, which must not pass for a code.
bool ComincaConNumero(const QString& testo)
{
    const QString t = testo.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (i < t.size() && t[i] == u'.')
        ++i;
    return i < t.size() && t[i].isDigit();
}

// The smallest magnitudes a stored number may have: below them a double or a
// single has lost its precision (or the value altogether). Kept a little above
// the types' own limits, so that the general text the program writes of any
// value read (15 or 7 digits, rounded) reads back.
constexpr double MinimoDoppio = 1e-307;
constexpr double MinimoSingolo = 1e-37;

// A stored number as the program writes them and as older files hold them:
// the decimal comma of older files, a closing "%", "&H"/"&O" integers and the
// "D" exponent are all taken. Anything else ("1.5.3", "1e", "1.000,5",
// "1 000") is not a number the program wrote: reading only its leading part
// would change the value without a word.
mGlobal::NumeroScandito ScandisciMemorizzato(QStringView t)
{
    return mGlobal::ScandisciNumero(t, mGlobal::FormeNumero{true, true, true, true});
}

} // namespace

std::optional<double> NumeroLeggibile(const QString& testo)
{
    const QStringView t = QStringView(testo).trimmed();
    if (t.isEmpty())
        return 0.0;   // a missing element; an empty one is told by the callers that see the element
    const mGlobal::NumeroScandito n = ScandisciMemorizzato(t);
    if (!n.forma || !n.rappresentabile)
        return std::nullopt;
    // A number too small for a double ("1e-320") comes out without its
    // precision: not the value written.
    if (n.cifreNonNulle && std::fabs(n.valore) < MinimoDoppio)
        return std::nullopt;
    return n.valore;
}

namespace {

// A number with a leading "+", a form neither the program nor its older
// files write (they hold "." or, older ones, the decimal comma): read, since
// its value is plain, but told, so a hand-edited file is not taken on trust
// without a word. "" for the forms the program reads as its own.
QString FormaInsolita(QStringView testo)
{
    const QStringView t = testo.trimmed();
    if (t.startsWith(u'+'))
        return QStringLiteral("con il segno \"+\"");
    return {};
}

void SegnalaFormaInsolita(const QString& forma, const QString& testo, const QString& letto, EsitoLettura& esito,
                          const QString& tag)
{
    esito.Segnala(QStringLiteral("il numero di \"%1\" è scritto %2 (\"%3\"), come il programma non lo scrive: "
                                 "è stato letto come %4")
                      .arg(NomeLeggibile(tag), forma, testo.trimmed().left(40), letto));
}

} // namespace

double LeggiDoppio(const QString& testo, EsitoLettura& esito, const QString& tag)
{
    const std::optional<double> v = NumeroLeggibile(testo);
    if (!v) {
        esito.SegnalaNumero(tag, testo);
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (const QString forma = FormaInsolita(testo); !forma.isEmpty())
        SegnalaFormaInsolita(forma, testo, mGlobal::TestoNumero(*v), esito, tag);
    return *v;
}

float LeggiSingolo(const QString& testo, EsitoLettura& esito, const QString& tag)
{
    const std::optional<double> v = NumeroLeggibile(testo);
    if (!v || std::fabs(*v) > static_cast<double>(FLT_MAX)
        || (*v != 0.0 && std::fabs(*v) < MinimoSingolo)) {
        esito.SegnalaNumero(tag, testo);
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (const QString forma = FormaInsolita(testo); !forma.isEmpty())
        SegnalaFormaInsolita(forma, testo, mGlobal::TestoNumero(static_cast<float>(*v)), esito, tag);
    return static_cast<float>(*v);
}

float LeggiSingolo(const XmlNode& padre, const QString& figlio, EsitoLettura& esito, const QString& tag)
{
    const XmlNode e = padre.GetChildWithTag(figlio);
    if (e && e.GetContent().trimmed().isEmpty()) {
        esito.SegnalaNumero(tag, QString());
        return std::numeric_limits<float>::quiet_NaN();
    }
    return LeggiSingolo(e ? e.GetContent() : QString(), esito, tag);
}

double LeggiDoppio(const XmlNode& padre, const QString& figlio, EsitoLettura& esito, const QString& tag)
{
    const XmlNode e = padre.GetChildWithTag(figlio);
    if (e && e.GetContent().trimmed().isEmpty()) {
        esito.SegnalaNumero(tag, QString());
        return std::numeric_limits<double>::quiet_NaN();
    }
    return LeggiDoppio(e ? e.GetContent() : QString(), esito, tag);
}

int LeggiIntero16(const QString& testo, int predefinito, EsitoLettura& esito, const QString& tag)
{
    const QStringView t = QStringView(testo).trimmed();
    const mGlobal::NumeroScandito n = ScandisciMemorizzato(t);
    const double v = t.isEmpty() ? 0.0 : n.valore;
    if ((!t.isEmpty() && !(n.forma && n.rappresentabile)) || v < -32768.5 || v > 32767.5) {
        esito.Segnala(ValoreNonValido(tag, testo));
        return predefinito;
    }
    return mGlobal::ArrotondaIntero16(v);
}

int IndiceDaCodice(const QString& codice, int numeroVoci, EsitoLettura& esito, const QString& tag)
{
    if (codice.trimmed().isEmpty())
        return -1;
    const mGlobal::NumeroScandito n = ScandisciMemorizzato(codice);
    const double v = n.valore;
    if (!n.forma || !n.rappresentabile || v < -32768.5 || v > 32767.5) {
        esito.Segnala(SceltaNonConservata(tag, codice));
        return -1;
    }
    const int indice = mGlobal::ArrotondaIntero16(v) - 1;
    if (indice < -1 || (numeroVoci >= 0 && indice >= numeroVoci)) {
        esito.Segnala(SceltaNonConservata(tag, codice));
        return -1;
    }
    return indice;
}

int LeggiIndiceScelta(const XmlNode& scelta, int numeroVoci, EsitoLettura& esito, const QString& tag)
{
    return IndiceDaCodice(scelta.GetChildContent(QStringLiteral("Codice")), numeroVoci, esito, tag);
}

namespace {

// The entry a description names: exactly that text, else that text in any
// letter case and blanks, or in the "." form the writers give a number of a
// list ("1.3" for "1,3"); -1 for none.
int VoceDiTesto(const QString& testo, const QStringList& voci, bool formaNumero)
{
    qsizetype indice = voci.indexOf(testo);
    if (indice < 0) {
        const QString cercato = testo.simplified();
        for (qsizetype i = 0; i < voci.size() && indice < 0; ++i)
            if (voci.at(i).simplified().compare(cercato, Qt::CaseInsensitive) == 0
                || (formaNumero && voci.at(i).contains(u',')
                    && mGlobalFunctions::ConvertiVirgolaInPunto(voci.at(i)) == cercato))
                indice = i;
    }
    return int(indice);
}

} // namespace

SceltaMemorizzata LeggiScelta(const QString& codice, const QString& descrizione, const QStringList& voci,
                              const QStringList& altreVoci)
{
    SceltaMemorizzata r;
    const bool conTesto = !descrizione.trimmed().isEmpty();
    // Beside a code, only another entry's own text tells of another entry: a
    // writer gives some choices a fixed number beside their code ("5.7").
    const bool conCodice = !codice.trimmed().isEmpty();
    int daTesto = conTesto ? VoceDiTesto(descrizione, voci, !conCodice) : -1;
    if (conTesto && daTesto < 0)
        daTesto = VoceDiTesto(descrizione, altreVoci, !conCodice);
    if (conCodice) {
        const mGlobal::NumeroScandito n = ScandisciMemorizzato(codice);
        const double v = n.valore;
        const bool numero = n.forma && n.rappresentabile && v >= -32768.5 && v <= 32767.5;
        const int indice = numero ? mGlobal::ArrotondaIntero16(v) - 1 : -2;
        if (indice < -1 || indice >= voci.size()) {
            // A code no entry has: the description, when it is an entry's
            // own text, still says what was chosen (told, never silent).
            if (daTesto >= 0 && daTesto < voci.size()) {
                r.indice = daTesto;
                r.codiceIgnoto = true;
                return r;
            }
            r.nonValida = true;
            return r;
        }
        if (indice >= 0) {
            r.indice = indice;
            // Only a description that is another entry's text: the writers
            // shorten some, or write a fixed text beside a code.
            // A list holding the same text twice: the code's own text is
            // no other entry.
            r.discordante = daTesto >= 0 && daTesto != indice
                            && voci.at(indice).simplified().compare(descrizione.simplified(), Qt::CaseInsensitive) != 0;
            // Its decimal separator is the locale's that wrote it: either.
            const auto punto = [](const QString& t) { return QString(t.simplified()).replace(u',', u'.'); };
            const QString testo = punto(descrizione);
            r.descrizioneIgnota = conTesto && daTesto < 0
                                  && !punto(voci.at(indice)).startsWith(testo, Qt::CaseInsensitive)
                                  && !ScandisciMemorizzato(testo).forma;
            return r;
        }
        // "0": nothing chosen, unless the description names an entry.
        r.indice = daTesto;
        return r;
    }
    r.indice = daTesto;
    r.nonValida = conTesto && daTesto < 0;
    return r;
}

int LeggiIndiceScelta(const XmlNode& scelta, const QStringList& voci, EsitoLettura& esito, const QString& tag,
                      const QStringList& altreVoci)
{
    const QString codice = scelta.GetChildContent(QStringLiteral("Codice"));
    const QString descrizione = scelta.GetChildContent(QStringLiteral("Descrizione"));
    const SceltaMemorizzata letta = LeggiScelta(codice, descrizione, voci, altreVoci);
    if (letta.nonValida) {
        esito.Segnala(SceltaNonConservata(tag, codice.trimmed().isEmpty() ? descrizione : codice));
        return -1;
    }
    QString avviso;
    if (letta.codiceIgnoto) {
        avviso = QStringLiteral("per \"%1\" il codice %2 non corrisponde ad alcuna voce: vale la descrizione, \"%3\"")
                     .arg(NomeLeggibile(tag), codice.trimmed().left(20), voci.at(letta.indice));
        esito.Avvisa(avviso);
    } else if (letta.discordante) {
        avviso = QStringLiteral("per \"%1\" il codice %2 (\"%3\") e la descrizione \"%4\" indicano voci "
                                "diverse: vale il codice, \"%3\"")
                     .arg(NomeLeggibile(tag), codice.trimmed(), voci.at(letta.indice), descrizione.left(40));
        esito.Avvisa(avviso);
    } else if (letta.descrizioneIgnota) {
        avviso = QStringLiteral("per \"%1\" la descrizione \"%2\" non è una voce dell'elenco: vale il codice %3, "
                                "\"%4\", e la descrizione diventa la sua")
                     .arg(NomeLeggibile(tag), descrizione.trimmed().left(40), codice.trimmed(), voci.at(letta.indice));
        esito.Avvisa(avviso);
    }
    if (letta.indice >= 0)
        // A code no entry has is written over with the entry's own.
        CompletamentoScelte::Annota(scelta, letta.indice, letta.codiceIgnoto ? QString() : codice,
                                    voci.at(letta.indice), avviso);
    return letta.indice;
}

namespace {

thread_local CompletamentoScelte* completamentoAttivo = nullptr;

} // namespace

CompletamentoScelte::CompletamentoScelte() : m_precedente(completamentoAttivo) { completamentoAttivo = this; }

CompletamentoScelte::~CompletamentoScelte() { completamentoAttivo = m_precedente; }

void CompletamentoScelte::Annota(const XmlNode& scelta, int indice, const QString& codice, const QString& testoCodice,
                                 const QString& avviso)
{
    CompletamentoScelte* const attivo = completamentoAttivo;
    if (!attivo || scelta.isNull())
        return;
    // A code that names an entry won and stays as the file wrote it ("7",
    // "07"); only a missing or "0" one is written.
    const bool codiceVoce =
        !codice.trimmed().isEmpty() && mGlobal::ArrotondaIntero16(ScandisciMemorizzato(codice).valore) >= 1;
    const QString conCodice = codiceVoce ? QString() : QString::number(indice + 1);
    const QString testo = avviso.isEmpty() ? QString() : testoCodice;
    if (conCodice.isEmpty() && testo.isEmpty())
        return;
    // The same element read twice (a reader's trial first): the last reading.
    for (Annotazione& a : attivo->m_annotazioni)
        if (a.scelta == scelta) {
            a = {scelta, conCodice, testo, avviso};
            return;
        }
    attivo->m_annotazioni.append({scelta, conCodice, testo, avviso});
}

QStringList CompletamentoScelte::Applica(const std::function<QString(const XmlNode&)>& dove)
{
    QStringList avvisi;
    const QString tagCodice = QStringLiteral("Codice");
    const QString tagDescrizione = QStringLiteral("Descrizione");
    for (const Annotazione& a : std::as_const(m_annotazioni)) {
        if (!a.avviso.isEmpty()) {
            const QString posto = dove ? dove(a.scelta) : QString();
            avvisi << (posto.isEmpty() ? a.avviso : posto + QStringLiteral(": ") + a.avviso);
        }
        if (!a.codice.isEmpty()) {
            if (a.scelta.HasChildWithTag(tagCodice)) {
                a.scelta.UpdateChildContent(tagCodice, a.codice);
            } else {
                // Where the writers put it: before its description.
                int posizione = 0;
                XmlNode f = a.scelta.FirstChild();
                while (f && !f.TagEquals(tagDescrizione)) {
                    f = f.NextSibling();
                    ++posizione;
                }
                if (f)
                    a.scelta.NewChildBefore(posizione, tagCodice, a.codice);
                else
                    a.scelta.NewChild(tagCodice, a.codice);
            }
        }
        if (!a.descrizione.isEmpty())
            a.scelta.UpdateChildContent(tagDescrizione, a.descrizione);
    }
    m_annotazioni.clear();
    return avvisi;
}

void LeggiBooleanoA(const QString& testo, bool& valore, EsitoLettura& esito, const QString& tag)
{
    const QString t = testo.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        valore = true;
    } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        valore = false;
    } else if (ComincaConNumero(t)) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok)
            valore = v != 0.0;
        else
            esito.Segnala(ValoreNonValido(tag, testo));
    } else {
        esito.Segnala(ValoreNonValido(tag, testo));
    }
}

bool LeggiBooleanoB(const QString& testo) { return testo == QLatin1String("True"); }

void LeggiStagioni(const XmlNode& e, bool& riscaldamento, bool& raffrescamento, EsitoLettura& esito)
{
    LeggiBooleanoA(e.GetChildContent(QStringLiteral("Riscaldamento")), riscaldamento, esito,
                   QStringLiteral("Riscaldamento"));
    LeggiBooleanoA(e.GetChildContent(QStringLiteral("Raffrescamento")), raffrescamento, esito,
                   QStringLiteral("Raffrescamento"));
}

int IndiceSotto(const XmlNode& e, const QString& tag, int voci, EsitoLettura& esito)
{
    const XmlNode scelta = e.SearchForTag(XmlNode(), tag);
    if (!scelta) {
        esito.Segnala(QStringLiteral("manca \"%1\"").arg(NomeLeggibile(tag)));
        return -1;
    }
    return LeggiIndiceScelta(scelta, voci, esito, tag);
}

int IndiceSotto(const XmlNode& e, const QString& tag, const QStringList& voci, EsitoLettura& esito,
                const QStringList& altreVoci)
{
    const XmlNode scelta = e.SearchForTag(XmlNode(), tag);
    if (!scelta) {
        esito.Segnala(QStringLiteral("manca \"%1\"").arg(NomeLeggibile(tag)));
        return -1;
    }
    return LeggiIndiceScelta(scelta, voci, esito, tag, altreVoci);
}

QString TestoLista(const QStringList& lista, int indice)
{
    return (indice >= 0 && indice < lista.size()) ? lista.at(indice) : QString();
}

void LeggiElenco(const XmlNode& sezione, const QString& tagRecord, const std::function<void()>& svuota,
                 const std::function<void(int)>& assicura, const std::function<void(const XmlNode&, int)>& riempi,
                 EsitoLettura& esito)
{
    svuota();
    XmlNode elemento = sezione.SearchForTag(XmlNode(), tagRecord);
    int n = 0;
    while (elemento) {
        if (n >= MaxRecordSezione) {
            SegnalaTralasciati(elemento, esito);
            break;
        }
        if (elemento.GetNumChildren() > 0) {
            assicura(n);
            esito.ImpostaElemento(n + 1);
            riempi(elemento, n);
        }
        elemento = elemento.NextSibling();
        if (elemento)
            ++n;
    }
    esito.ImpostaElemento(0);
}

bool CompattaElenco(const XmlNode& sezione, const QString& tagRecord)
{
    QList<XmlNode> vuoti;
    bool record = false;
    for (XmlNode e = sezione ? sezione.SearchForTag(XmlNode(), tagRecord) : XmlNode(); e; e = e.NextSibling()) {
        if (!e.TagEquals(tagRecord))
            continue;
        if (e.GetNumChildren() > 0)
            record = true;
        else
            vuoti.append(e);
    }
    // A list of blank records only is written as one empty element.
    if (!record && !vuoti.isEmpty())
        vuoti.removeFirst();
    for (const XmlNode& e : std::as_const(vuoti))
        e.RemoveFromTree();
    return !vuoti.isEmpty();
}

void LeggiElencoSecondaForma(const XmlNode& sezione, const QString& tagRecord,
                             const std::function<void(int)>& assicura,
                             const std::function<void(const XmlNode&, int)>& riempi, EsitoLettura& esito)
{
    XmlNode elemento = sezione.SearchForTag(XmlNode(), tagRecord);
    if (!elemento || elemento.GetNumChildren() == 0)
        return;
    int n = 0;
    while (elemento) {
        if (n >= MaxRecordSezione) {
            SegnalaTralasciati(elemento, esito);
            break;
        }
        assicura(n);
        esito.ImpostaElemento(n + 1);
        riempi(elemento, n);
        elemento = elemento.NextSibling();
        if (elemento)
            ++n;
    }
    esito.ImpostaElemento(0);
}

} // namespace Sezioni
