#include "document/risultati_attuali.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/impronta_dati.h"
#include "document/progetto.h"

#include <map>

namespace mRisultatiAttuali {

namespace {

// The last verdict of each context, with the results document it was taken
// on: a document put in place since has no verdict yet. (The handle keeps
// that document alive, so no later one can take its place unseen.)
struct Verdetto {
    XmlNode risultati;
    bool nonAggiornati = false;
};

std::map<const ContestoApplicazione*, Verdetto>& Verdetti()
{
    static std::map<const ContestoApplicazione*, Verdetto> verdetti;
    return verdetti;
}

} // namespace

namespace {

Stato Giudica(Progetto& p, const std::function<QString()>& improntaDati)
{
    ContestoApplicazione& c = p.Contesto();
    Stato stato = Stato::Assenti;
    // An emptied results document (a new project, a window that made it
    // blank) holds no figure to be stale.
    if (!c.DocRisultati.isNull() && c.DocRisultati.FirstChild()) {
        const QString marchio = mImprontaDati::Letta(c.DocRisultati);
        stato = !marchio.isEmpty() && marchio == improntaDati() ? Stato::Attuali : Stato::NonAggiornati;
    }
    Verdetti()[&c] = {c.DocRisultati, stato == Stato::NonAggiornati};
    return stato;
}

} // namespace

Stato Verifica(Progetto& p)
{
    return Giudica(p, [&p] { return mFileOp::ImprontaDatiAttuali(p); });
}

Stato Verifica(Progetto& p, const QString& improntaDati)
{
    return Giudica(p, [&improntaDati] { return improntaDati; });
}

bool NonAggiornati(const ContestoApplicazione& c)
{
    const auto& verdetti = Verdetti();
    const auto trovato = verdetti.find(&c);
    return trovato != verdetti.end() && trovato->second.risultati == c.DocRisultati
           && trovato->second.nonAggiornati;
}

bool PrimaDiStampare(Progetto& p, const Finestra& finestra)
{
    if (finestra.ConfermaPagine && !finestra.ConfermaPagine())
        return false;
    if (Verifica(p) != Stato::NonAggiornati)
        return true;
    if (!ModuloC::ChiediSiNo(p.Contesto(), DomandaNonAggiornati))
        return false;
    // The calculation says itself why it stopped; results it left that are
    // still not the data's go nowhere either.
    if (!finestra.Calcola || !finestra.Calcola())
        return false;
    return Verifica(p) != Stato::NonAggiornati;
}

} // namespace mRisultatiAttuali
