#include "import/fasi_comuni_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "document/progetto.h"
#include "import/database_sibling.h"
#include "import/importazione_velatrix.h"

#include <cmath>

namespace mImportaVelatrix::fasi {

double Valore(const RigaSibling& r, const QString& colonna, bool* valido)
{
    const QVariant v = r.Valore(colonna);
    if (valido)
        *valido = true;
    if (!v.isValid())
        return 0.0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        if (valido)
            *valido = false;
        return 0.0;
    }
    return d;
}

bool Fallisci(Progetto& p, StatoImportazioneVelatrix& stato, const QString& testo)
{
    ContestoApplicazione& c = p.Contesto();
    c.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    // The dialog reads markup: names from the sibling's file are shown as typed.
    if (c.Dialoghi && !stato.ErroreSegnalato)
        ModuloC::MostraMessaggio(c, ModuloA::CodificaEntitaXml(testo), 1, false, 2);
    stato.ErroreSegnalato = true;
    return false;
}

bool ErroreDatabase(Progetto& p, StatoImportazioneVelatrix& stato, const QString& fase)
{
    return Fallisci(p, stato,
                    QStringLiteral("Importazione da Velatrix, %1: il progetto non può essere letto (%2). "
                                   "L'importazione del progetto verrà interrotta!")
                        .arg(fase, stato.ConnessioneProgetto->UltimoErrore()));
}

bool ValoreNonNumerico(Progetto& p, StatoImportazioneVelatrix& stato, const QString& fase, const QString& colonna,
                       const RigaSibling& r)
{
    return Fallisci(p, stato,
                    QStringLiteral("Importazione da Velatrix, %1: il valore di %2 non è un numero (\"%3\"). "
                                   "L'importazione del progetto verrà interrotta!")
                        .arg(fase, colonna, r.Testo(colonna)));
}

QString Zona(const StatoImportazioneVelatrix& s)
{
    return s.rsZone ? s.rsZone->Testo(QStringLiteral("mkey")) : QString();
}

} // namespace mImportaVelatrix::fasi
