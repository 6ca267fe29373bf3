#pragma once
// Whether the results in hand are those of the project's data: the one rule
// every page, pane, preview, print and export of results goes by. The
// results are current when the fingerprint of the data the pages hold now
// (mFileOp::ImprontaDatiAttuali) equals the mark the calculation left on
// them (mImprontaDati); results without a mark (a calculation stopped half
// way, an older file) cannot be told current and count as not current.
//
// Taking the fingerprint writes every input section from the pages: the
// window takes it after the commands and the page confirmations that may
// change the data, and the verdict is kept for what paints results
// (NonAggiornati); it is taken anew before anything is written on paper or
// into a file (PrimaDiStampare).

#include <QString>

#include <functional>

class ContestoApplicazione;
class Progetto;

namespace mRisultatiAttuali {

enum class Stato {
    Assenti,       // no calculation's results
    Attuali,       // those of the data as the pages hold them
    NonAggiornati, // of other data, or of data that cannot be told
};

// The line shown above the figures of results that are not current.
inline const QString RigaNonAggiornati =
    QStringLiteral("Risultati non aggiornati: i dati sono cambiati dopo l'ultimo calcolo. Premere F9.");
// The question asked before results that are not current are printed or exported.
inline const QString DomandaNonAggiornati =
    QStringLiteral("I risultati non corrispondono ai dati del progetto. Calcolare ora?");

// The verdict on the results against the data as the pages hold them now
// (what the pages show unconfirmed is not taken: confirm them first); kept
// for NonAggiornati.
Stato Verifica(Progetto& progetto);
// The same verdict when the fingerprint of the data as the pages hold them
// has just been taken (`improntaDati`): by the calculation that marked its
// results with it, nothing having changed the data since. Taking it again,
// megabytes of a large project, would give the same text.
Stato Verifica(Progetto& progetto, const QString& improntaDati);
// The last verdict taken on the context's results document: true when they
// were found not current. False before any verdict, and for a results
// document put in place since (a new or another project, before its own).
bool NonAggiornati(const ContestoApplicazione& contesto);

// What the window does for PrimaDiStampare.
struct Finestra {
    // Every page's shown record confirmed through its OK, as a command does;
    // false when a page refused (it names the field). Unset: nothing to confirm.
    std::function<bool()> ConfermaPagine;
    // The calculation (F9) run now, its results shown: true when it
    // completed. Unset: nobody can run it.
    std::function<bool()> Calcola;
};

// Before a document or file that holds results is written: the shown pages
// confirmed, then, when the results are not those of the data, the question;
// "Sì" runs the calculation and goes on only when it completed and its
// results are the data's. False: nothing is to be written (a refused page or
// calculation has said why; "No" was the user's).
bool PrimaDiStampare(Progetto& progetto, const Finestra& finestra);

} // namespace mRisultatiAttuali
