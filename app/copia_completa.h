#pragma once
// What every reader of a file the program writes does when the file does not
// read while a save killed as it rewrote the file in place left the complete
// new content beside it (mFileAtomico::CopiaDaRecuperare): the user is told
// both names and asked whether to take the copy, with the same words for a
// project, a print document, a model or a user archive.

#include <QString>

class ContestoApplicazione;

namespace mCopiaCompleta {

// An error the user must see: a row of the message pane and, when the
// window is there, a message box titled `titolo`.
void MostraErrore(ContestoApplicazione& c, const QString& titolo, const QString& testo);

// How the offer speaks of the file that was not read.
struct Offerta
{
    // After the question: what taking the copy does to the file ("Il
    // progetto resterà associato al file \"%1\", che sarà riscritto al
    // prossimo salvataggio."; %1 is the file).
    QString seguito;
    // The last sentence of the refusal (`causa` may end with it), said again
    // after the copy's name when the user declines.
    QString finale;
    // When given, what is said on a decline goes here for the caller to
    // tell, instead of the messages pane.
    QString* rifiuto = nullptr;
};

// The sentence that names the complete copy beside a file a reader refused,
// for a reader that cannot ask (it has no window): " Accanto al file si
// trova la copia completa …".
QString FraseCopiaAccanto(const QString& copia);

// The copy to read in the file's stead, when there is one and the user
// accepts ("Apri la copia completa"); else empty, once the user was told why
// the file was not read (`causa`, a whole message naming it) and, when there
// is a copy, that it stays beside the file. Without dialogs the refusal and
// the copy's name go to the messages pane.
QString Scelta(ContestoApplicazione& c, const QString& percorso, const QString& causa, const Offerta& offerta);

// A file that reads whole while a complete copy beside it is newer than the
// file and holds another content (a save killed after the copy was on the
// disk, before the file was touched): the user is offered the copy ("una
// copia completa più recente, salvata il …"); `seguito` as in Offerta. The
// copy to read in the file's stead when accepted, else empty, the copy named
// in the messages pane with what becomes of it (the next save of the file
// removes it). Nothing when there is no such copy.
QString SceltaPiuRecente(ContestoApplicazione& c, const QString& percorso, const QString& seguito);

// The same for a file the reader puts right at once: the copy accepted is
// written into the file through the one writer (mFileAtomico::RipristinaDaCopia),
// so that the file reads whole again. The file's path to read again when it
// holds the copy; the copy's, to read for this session, when the file could
// not be written (told, naming the copy that stays); empty when declined or
// there is no copy.
QString RipristinaSeScelta(ContestoApplicazione& c, const QString& percorso, const QString& causa,
                           const QString& finale = QString(), QString* rifiuto = nullptr);

// The same for a file that reads whole beside a newer complete copy (see
// SceltaPiuRecente): accepted, the copy is written into the file and the
// file's path is given, to read again; declined, the file stays as it is and
// the copy beside it until the file's next save. Empty when declined or
// there is no such copy.
QString RipristinaSePiuRecente(ContestoApplicazione& c, const QString& percorso);

} // namespace mCopiaCompleta
