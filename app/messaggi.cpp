/*
 * Carries messages to the user and brings answers back. A keyed message is posted through the
 * sink's virtual methods, and the sink remembers the row id under its key, so that a later post or
 * withdrawal can find the row. The recording sink keeps texts and ids in two lists that must stay
 * in step. Questions are packed into a request for the dialog interface, and when there is no
 * dialog the result is a refusal. Standard messages are filled in from numbered templates and
 * posted as errors.
 */
#include "app/messaggi.h"

#include "app/contesto_applicazione.h"

int IconaMessaggio(qint16 tipo)
{
    if (tipo == TipoMessaggio::Errore)
        return 0;
    if (tipo == TipoMessaggio::Avviso)
        return 1;
    return 2;
}

bool MessaggioConSegnale(qint16 tipo)
{
    return tipo < TipoMessaggio::Avviso;
}

void SinkMessaggi::MessaggioConChiave(const QString& chiave, const QString& testo, qint16 tipo)
{
    // The older row goes first, so a key stands for at most one row. The new id is stored only
    // when it is not 0: a sink that keeps every row returns 0, and then there is nothing to
    // withdraw later.
    RitiraChiave(chiave);
    if (const qint64 id = MessaggioRitirabile(testo, tipo); id != 0)
        chiavi_[chiave] = id;
}

void SinkMessaggi::RitiraChiave(const QString& chiave)
{
    const auto it = chiavi_.find(chiave);
    if (it == chiavi_.end())
        return;
    // The id is copied because erasing the entry invalidates the iterator. The key is forgotten
    // before Ritira runs, so the map no longer names a row that is being removed.
    const qint64 id = it->second;
    chiavi_.erase(it);
    Ritira(id);
}

void SinkMessaggi::RitiraChiavi(const QString& prefisso)
{
    // The map is sorted, so the keys sharing a prefix stand together from lower_bound on and the
    // loop can stop at the first that differs. The iterator already points at the next entry when
    // Ritira is called, so an override of Ritira must not erase keys from this map.
    for (auto it = chiavi_.lower_bound(prefisso); it != chiavi_.end() && it->first.startsWith(prefisso);) {
        const qint64 id = it->second;
        it = chiavi_.erase(it);
        Ritira(id);
    }
}

QString SinkMessaggi::ChiaveDi(qint64 id) const
{
    // The map is ordered by key, so finding an id means walking all entries. Id 0 is shared by the
    // rows that cannot be withdrawn and names none of them.
    if (id != 0)
        for (const auto& [chiave, valore] : chiavi_)
            if (valore == id)
                return chiave;
    return QString();
}

void RegistroMessaggi::Messaggio(const QString& testo, qint16 tipo)
{
    // Both lists grow together, so one index serves a row and its id. The 0 marks a row that
    // cannot be withdrawn, until MessaggioRitirabile overwrites it.
    righe_.append({testo, tipo});
    ids_.append(0);
}

void RegistroMessaggi::ClearReportlist()
{
    // The counter ultimo_ is left running: an id handed out before the clearing can then never
    // match a row posted after it.
    righe_.clear();
    ids_.clear();
    DimenticaChiavi();
}

qint64 RegistroMessaggi::MessaggioRitirabile(const QString& testo, qint16 tipo)
{
    // Messaggio has just appended a 0 for this row, which is replaced by the next number if rows
    // can be withdrawn. Counting starts at 1, which keeps 0 free for "no id".
    Messaggio(testo, tipo);
    if (!ritirabili_)
        return 0;
    ids_.last() = ++ultimo_;
    return ultimo_;
}

void RegistroMessaggi::Ritira(qint64 id)
{
    // Without this guard an id of 0 would match the first row that cannot be withdrawn and delete
    // it.
    if (id <= 0)
        return;
    // The same index leaves both lists, which keeps them aligned. An id whose row is already gone
    // is not found and changes nothing.
    if (const qsizetype i = ids_.indexOf(id); i >= 0) {
        righe_.removeAt(i);
        ids_.removeAt(i);
    }
}

QList<QString> RegistroMessaggi::Testi(qint16 tipo) const
{
    QList<QString> testi;
    for (const auto& riga : righe_)
        if (riga.tipo == tipo)
            testi.append(riga.testo);
    return testi;
}

QList<QString> RegistroMessaggi::Testi() const
{
    QList<QString> testi;
    for (const auto& riga : righe_)
        testi.append(riga.testo);
    return testi;
}

bool RegistroMessaggi::Contiene(const QString& parte, qint16 tipo) const
{
    for (const auto& riga : righe_)
        if (riga.tipo == tipo && riga.testo.contains(parte))
            return true;
    return false;
}

namespace {

qint16 Chiedi(InterfacciaDialoghi* dialogo, const QString& titolo, const QString& testo,
              qint16 idOk, bool conAnnulla, qint32 icona, const QString& testoOk = {})
{
    // Callers compare the result with idOk, so the fallback has to differ from it: -1 as a rule,
    // but 0 when -1 is itself the OK id.
    if (!dialogo) {
        // Nobody can answer: never take silence for an OK.
        return idOk == -1 ? qint16(0) : qint16(-1);
    }
    RichiestaDialogo richiesta;
    richiesta.titolo = titolo;
    richiesta.testo = testo;
    richiesta.markup = ModuloC::MarkupDialogo(testo);
    richiesta.idOk = idOk;
    richiesta.conAnnulla = conAnnulla;
    richiesta.icona = icona;
    richiesta.testoOk = testoOk;
    return dialogo->MostraDialogo(richiesta);
}

} // namespace

namespace ModuloC {

QString MarkupDialogo(const QString& testo)
{
    // The text goes in unescaped so that its inline markup keeps working. A caller with plain text
    // must escape it first, as ChiediSiNo does.
    return QStringLiteral("<TextBlock TextWrapping='Wrap'  TextAlignment='left' "
                          "VerticalAlignment='Center' FontSize='11'>")
           + testo + QStringLiteral("</TextBlock>");
}

qint16 MostraMessaggio(ContestoApplicazione& contesto, const QString& testo, qint16 idOk,
                       bool conAnnulla, qint32 icona, const QString& testoOk)
{
    return Chiedi(contesto.Dialoghi, QStringLiteral("BRX 4700"), testo, idOk, conAnnulla, icona, testoOk);
}

SceltaModifiche ChiediSalvataggioModifiche(ContestoApplicazione& contesto, const QString& testo)
{
    constexpr qint16 idSalva = 1;
    constexpr qint16 idNonSalvare = 2;
    RichiestaDialogo d;
    d.titolo = QStringLiteral("BRX 4700");
    d.testo = testo;
    d.markup = MarkupDialogo(d.testo);
    d.idOk = idSalva;
    d.conAnnulla = true;
    d.icona = 2;
    d.pulsanti = {{idSalva, QStringLiteral("Salva")},
                  {idNonSalvare, QStringLiteral("Non salvare")},
                  {IdAnnulla, QStringLiteral("Annulla")}};
    // A missing dialog counts as IdAnnulla. Only the ids 1 and 2 are recognised below, so a dialog
    // closed without a button also ends as Annulla and the edits are kept.
    const qint16 risposta = contesto.Dialoghi ? contesto.Dialoghi->MostraDialogo(d) : IdAnnulla;
    if (risposta == idSalva)
        return SceltaModifiche::Salva;
    if (risposta == idNonSalvare)
        return SceltaModifiche::NonSalvare;
    return SceltaModifiche::Annulla;
}

bool ChiediSiNo(ContestoApplicazione& contesto, const QString& testo)
{
    constexpr qint16 idSi = 6;
    constexpr qint16 idNo = 7;
    RichiestaDialogo d;
    d.titolo = QStringLiteral("BRX 4700");
    d.testo = testo;
    // The question is plain text (it quotes list entries and values such as
    // "<=5 m"): shown as written, its line ends as line breaks.
    d.markup = MarkupDialogo(testo.toHtmlEscaped().replace(u'\n', QStringLiteral("<LineBreak/>")));
    d.idOk = idSi;
    d.icona = 2;
    d.pulsanti = {{idSi, QStringLiteral("Sì")}, {idNo, QStringLiteral("No")}};
    // Only id 6 gives true. A missing dialog stops the test before the call, and "No" or a closed
    // dialog gives false.
    return contesto.Dialoghi && contesto.Dialoghi->MostraDialogo(d) == idSi;
}

} // namespace ModuloC

namespace ModuloB {

qint16 MostraDialogoConferma(ContestoApplicazione& contesto, const QString& testo, qint16 idOk,
                             bool conAnnulla, qint32 icona, InterfacciaDialoghi* dialogo)
{
    // The dialog passed in takes precedence over the context's. If both are null, Chiedi returns
    // an id different from idOk.
    return Chiedi(dialogo ? dialogo : contesto.Dialoghi, QStringLiteral("BRX4700"), testo, idOk,
                  conAnnulla, icona);
}

} // namespace ModuloB

namespace mGlobalFunctions {

namespace {

// Templates 3, 9 and 10 hold placeholders, and each number is the position of a caller's value, so
// renumbering them changes what callers must pass.
QString ModelloStandard(qint32 codice)
{
    switch (codice) {
    case 1:
        return QStringLiteral("Dato obbligatorio. Non è possibile proseguire.");
    case 2:
        return QStringLiteral("E' stato inserito un valore non valido. Non è possibile proseguire.");
    case 3:
        return QStringLiteral("E' stato inserito un valore numerico che eccede i limiti previsti "
                              "(valori validi da %1 a %2). Il valore precedente è stato ripristinato.");
    case 4:
        return QStringLiteral("E' stato superato il numero di righe massimo previsto (100).");
    case 6:
        return QStringLiteral("Impossibile salvare. Il codice è duplicato! Modificare i dati e "
                              "procedere al salvataggio.");
    case 7:
        return QStringLiteral("Dato da prospetto non inserito");
    case 8:
        return QStringLiteral("Codice componente non valido!");
    case 9:
        return QStringLiteral("Il componente %1, presente nella scheda '%2' della zona %3, non "
                              "esiste o non è un %4!");
    case 10:
        return QStringLiteral("Verificare l'incongruenza dei dati per il componente %1, presente "
                              "nella scheda '%2' della zona %3!");
    case 11:
        return QStringLiteral("Attenzione! Mancano i dati climatici!");
    case 12:
        return QStringLiteral("La regione selezionata è incongruente con la procedura di calcolo "
                              "richiesta!");
    case 13:
        return QStringLiteral("E' stato inserita una data non corretta! Il formato della data deve "
                              "essere gg/mm/aaaa.");
    default:
        return QString();
    }
}

} // namespace

QString TestoMessaggioStandard(qint32 codice, const QList<QString>& valori)
{
    const QString modello = ModelloStandard(codice);
    // One pass, so a value that itself holds "%2" is not replaced again.
    QString testo;
    testo.reserve(modello.size());
    for (qsizetype i = 0; i < modello.size(); ++i) {
        const QChar c = modello.at(i);
        // Only "%1" to "%4" are placeholders; a percent sign at the end or before another
        // character is copied as it stands.
        if (c == u'%' && i + 1 < modello.size()) {
            const QChar cifra = modello.at(i + 1);
            if (cifra >= u'1' && cifra <= u'4') {
                // The digit gives a zero-based position: "%2" reads valori[1]. With the values 0
                // and 100, code 3 reads "valori validi da 0 a 100". A placeholder without a value
                // is dropped.
                const qsizetype posizione = cifra.unicode() - u'1';
                if (posizione < valori.size())
                    testo += valori.at(posizione);
                // Skips the digit; the loop's own increment then moves on to the character after
                // it.
                ++i;
                continue;
            }
        }
        testo += c;
    }
    return testo;
}

void MostraMessaggioStandard(SinkMessaggi& sink, qint32 codice, const QString& valore1,
                             const QString& valore2, const QString& valore3, const QString& valore4)
{
    // All four values are always passed, so an omitted one is an empty string and its placeholder
    // disappears.
    sink.Messaggio(TestoMessaggioStandard(codice, {valore1, valore2, valore3, valore4}),
                   TipoMessaggio::Errore);
}

void MostraMessaggioStandard(ContestoApplicazione& contesto, qint32 codice, const QString& valore1,
                             const QString& valore2, const QString& valore3, const QString& valore4)
{
    MostraMessaggioStandard(contesto.Messaggi(), codice, valore1, valore2, valore3, valore4);
}

} // namespace mGlobalFunctions
