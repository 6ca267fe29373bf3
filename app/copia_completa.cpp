/*
 * Lets the user choose between a file and the complete copy lying beside it, and hands back the
 * path to read, or an empty text when the copy is not taken. One question serves a file that did
 * not read, another a file older than its copy. The two restoring functions put the matching
 * question first and pass its answer to a last step that writes the copy into the file. Texts for
 * the messages pane stay plain, while those for a dialog are markup, so names and causes are
 * entity-coded before they go in.
 */
#include "app/copia_completa.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"

#include "xml/file_atomico.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Given to the dialogs as their OK answer and compared with what they return; any other answer
// counts as a decline.
constexpr qint16 IdOkProsegui = 1;

} // namespace

void mCopiaCompleta::MostraErrore(ContestoApplicazione& c, const QString& titolo, const QString& testo)
{
    // The pane row comes before the test for dialogs, so the error is told even where no box can
    // be shown.
    c.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    if (!c.Dialoghi)
        return;
    RichiestaDialogo richiesta;
    richiesta.titolo = titolo;
    richiesta.testo = testo;
    // Coding must precede the line breaks: done the other way round, the angle brackets of the
    // inserted tags would be coded too and show as text.
    richiesta.markup = ModuloC::MarkupDialogo(
        ModuloA::CodificaEntitaXml(testo).replace(u'\n', QStringLiteral("<LineBreak/>")));
    richiesta.idOk = IdOkProsegui;
    richiesta.icona = TipoMessaggio::Errore;
    c.Dialoghi->MostraDialogo(richiesta);
}

namespace mCopiaCompleta {

QString Scelta(ContestoApplicazione& c, const QString& percorso, const QString& causa, const Offerta& offerta)
{
    const QString copia = mFileAtomico::CopiaDaRecuperare(percorso);
    // With no copy there is nothing to ask: the cause goes out unchanged, either to the caller
    // through `rifiuto` or to the user at once, never both.
    if (copia.isEmpty()) {
        if (offerta.rifiuto)
            *offerta.rifiuto = causa;
        else
            mCopiaCompleta::MostraErrore(c, QStringLiteral("Errore"), causa);
        return QString();
    }
    QString perche = causa;
    // The closing sentence is cut from the cause so that it can follow the copy's name. With cause
    // "X. F" and `finale` "F", `perche` becomes "X." and `resta` reads "X. La copia completa ...
    // F". A cause that does not end with `finale` stays whole, and `finale` is still added.
    if (!offerta.finale.isEmpty() && perche.endsWith(offerta.finale))
        perche.chop(offerta.finale.size());
    perche = perche.trimmed();
    const QString file = QDir::toNativeSeparators(percorso);
    const QString nomeCopia = QDir::toNativeSeparators(copia);
    // arg() binds to the literal alone, not to `perche`, so a "%1" inside the cause is not taken
    // for a place to fill.
    QString resta =
        perche + QStringLiteral(" La copia completa dell'ultimo salvataggio resta nel file \"%1\".").arg(nomeCopia);
    if (!offerta.finale.isEmpty())
        resta += u' ' + offerta.finale;
    if (!c.Dialoghi) {
        if (offerta.rifiuto)
            *offerta.rifiuto = resta;
        else
            c.Messaggi().Messaggio(resta, TipoMessaggio::Errore);
        return QString();
    }
    // `perche` is coded before its line breaks become tags. `seguito` gets the path first and is
    // coded afterwards, so an "&" in the file's name is coded as well.
    const QString domanda =
        ModuloA::CodificaEntitaXml(perche).replace(u'\n', QStringLiteral("<LineBreak/>"))
        + QStringLiteral("<LineBreak/><LineBreak/>")
        + QStringLiteral("Accanto al file si trova la copia completa \"%1\", scritta il %2 da un salvataggio "
                         "interrotto mentre riscriveva il file.<LineBreak/><LineBreak/>Aprire la copia completa? ")
              .arg(ModuloA::CodificaEntitaXml(nomeCopia),
                   QFileInfo(copia).lastModified().toString(QStringLiteral("dd/MM/yyyy 'alle' HH:mm")))
        + ModuloA::CodificaEntitaXml(offerta.seguito.arg(file));
    if (ModuloC::MostraMessaggio(c, domanda, IdOkProsegui, true, 1, QStringLiteral("Apri la copia completa"))
        == IdOkProsegui)
        return copia;
    // Declined: the question said it all, the pane keeps it.
    if (offerta.rifiuto)
        *offerta.rifiuto = resta;
    else
        c.Messaggi().Messaggio(resta, TipoMessaggio::Errore);
    return QString();
}

QString SceltaPiuRecente(ContestoApplicazione& c, const QString& percorso, const QString& seguito)
{
    const QString copia = mFileAtomico::CopiaDaRecuperare(percorso);
    // Equal times do not count as newer: the file is then kept and nothing is said.
    if (copia.isEmpty() || QFileInfo(copia).lastModified() <= QFileInfo(percorso).lastModified())
        return QString();
    const QString file = QDir::toNativeSeparators(percorso);
    const QString nomeCopia = QDir::toNativeSeparators(copia);
    const QString quando = QFileInfo(copia).lastModified().toString(QStringLiteral("dd/MM/yyyy 'alle' HH:mm"));
    const QString resta = QStringLiteral("Il file \"%1\" è stato aperto così com'è: la copia completa più recente "
                                         "\"%2\", salvata il %3, non è stata aperta e sarà rimossa al prossimo "
                                         "salvataggio del file.")
                              .arg(file, nomeCopia, quando);
    // A warning rather than an error, because the file itself is still the one opened.
    if (!c.Dialoghi) {
        c.Messaggi().Messaggio(resta, TipoMessaggio::Avviso);
        return QString();
    }
    const QString domanda =
        QStringLiteral("Accanto al file \"%1\" si trova una copia completa più recente, salvata il %2 da un "
                       "salvataggio interrotto prima che riscrivesse il file: \"%3\".<LineBreak/><LineBreak/>"
                       "Aprire la copia completa? ")
            .arg(ModuloA::CodificaEntitaXml(file), quando, ModuloA::CodificaEntitaXml(nomeCopia))
        + ModuloA::CodificaEntitaXml(seguito.arg(file));
    if (ModuloC::MostraMessaggio(c, domanda, IdOkProsegui, true, 1, QStringLiteral("Apri la copia completa"))
        == IdOkProsegui)
        return copia;
    c.Messaggi().Messaggio(resta, TipoMessaggio::Avviso);
    return QString();
}

QString FraseCopiaAccanto(const QString& copia)
{
    // The leading blank lets a caller append the sentence directly to its own message.
    return QStringLiteral(" Accanto al file si trova la copia completa \"%1\", scritta il %2 da un salvataggio "
                          "interrotto mentre riscriveva il file.")
        .arg(QDir::toNativeSeparators(copia),
             QFileInfo(copia).lastModified().toString(QStringLiteral("dd/MM/yyyy 'alle' HH:mm")));
}

namespace {

// What the offer says taking the copy does to a file put right at once.
const QString& SeguitoRiscrittura()
{
    // "%1" is left open here; the function that puts the question fills it with the file's path.
    static const QString seguito = QStringLiteral("Il suo contenuto sarà riscritto nel file \"%1\".");
    return seguito;
}

// The copy the user took written into the file: the file's path to read
// again, or the copy's when the file could not be written (told).
QString Riponi(ContestoApplicazione& c, const QString& percorso, const QString& copia)
{
    // Empty means no copy or a decline, both already dealt with by the question, so the callers
    // need not test its answer.
    if (copia.isEmpty())
        return QString();
    QString errore;
    if (mFileAtomico::RipristinaDaCopia(percorso, copia, &errore))
        return percorso;
    // Reached only when the copy was accepted but not written. The path returned is then the
    // copy's, so the caller must read from what it gets back and not assume its own path.
    c.Messaggi().Messaggio(QStringLiteral("Impossibile riscrivere il file \"%1\" con la copia completa \"%2\": %3. "
                                          "È stata aperta la copia, che resta accanto al file.")
                               .arg(QDir::toNativeSeparators(percorso), QDir::toNativeSeparators(copia),
                                    errore.isEmpty() ? QStringLiteral("errore di scrittura") : errore),
                           TipoMessaggio::Errore);
    return copia;
}

} // namespace

QString RipristinaSeScelta(ContestoApplicazione& c, const QString& percorso, const QString& causa,
                           const QString& finale, QString* rifiuto)
{
    // `rifiuto` receives only what is said when no copy is taken; a failed rewrite is told in the
    // messages pane even when `rifiuto` is given.
    return Riponi(c, percorso, Scelta(c, percorso, causa, {SeguitoRiscrittura(), finale, rifiuto}));
}

QString RipristinaSePiuRecente(ContestoApplicazione& c, const QString& percorso)
{
    return Riponi(c, percorso, SceltaPiuRecente(c, percorso, SeguitoRiscrittura()));
}

} // namespace mCopiaCompleta
