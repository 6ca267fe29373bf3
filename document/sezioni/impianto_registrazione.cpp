#include "document/sezioni/impianto_registrazione.h"

#include "document/progetto.h"
#include "document/sezioni/elaborati_relazione.h"
#include "document/sezioni/impianto_generatore.h"
#include "document/sezioni/impianto_solare.h"
#include "document/sezioni/impianto_subalterni.h"

#include "app/contesto_applicazione.h"

#include <utility>

void RegistraSezioniImpianto(Progetto& progetto, StatoImpiantoElaborati& stato)
{
    Progetto* p = &progetto;
    StatoImpiantoElaborati* s = &stato;

    p->Sezioni.Registra(SezioneProgetto::Subalterni,
                        {[p](const XmlNode& radice) {
                             // Only the Lombardy procedure has sub-units: a project switched to
                             // another one no longer carries them.
                             if (p->Contesto().CodiceProcedura == QLatin1String("2"))
                                 SystemInfo::ScriviSubalterni(radice, p->Subalterni);
                         },
                         [p](const XmlNode& radice, QString* m) {
                             return SystemInfo::LeggiSubalterni(radice, p->Subalterni, m);
                         },
                         [p] { p->Subalterni.ResetForm(); }, {}});
    p->Sezioni.Registra(SezioneProgetto::Generatore,
                        {[s](const XmlNode& radice) { XMLGeneratore::ScriviGeneratore(radice, s->Generatori); },
                         [s](const XmlNode& radice, QString* m) {
                             return XMLGeneratore::LeggiGeneratore(radice, s->Generatori, m);
                         },
                         [s] { s->Generatori.ResetForm(); }, {}});

    p->Sezioni.Registra(SezioneProgetto::SolareTermico,
                        {[s](const XmlNode& radice) {
                             SolareTermico::xml_write_ST(radice, s->SolareTermico, s->AccumuloSolare);
                         },
                         [s](const XmlNode& radice, QString* m) {
                             return SolareTermico::xml_read_ST(radice, s->SolareTermico, s->AccumuloSolare, m);
                         },
                         [s] {
                             s->SolareTermico.ResetForm();
                             s->AccumuloSolare.ResetForm();
                         },
                         {}});

    {
        // The report page of the procedure reads the file's element; the
        // entry already registered keeps the report document's copy.
        VoceSezione relazione = p->Sezioni.Voce(SezioneProgetto::RelazioneL10);
        const auto leggiDocumento = relazione.Leggi;
        const auto azzeraDocumento = relazione.Azzera;
        relazione.Leggi = [p, s, leggiDocumento](const XmlNode& radice, QString* m) {
            bool ok = true;
            QString messaggioPagina;
            if (const XmlNode e = radice.GetChildWithTag(QStringLiteral("Relazione_L10"))) {
                ok = p->Contesto().CodiceProcedura == QLatin1String("3")
                         ? SystemInfo::LeggiRelazioneEmilia(e, s->Lex10Emilia, &messaggioPagina)
                         : SystemInfo::LeggiRelazioneGenerale(e, s->Lex10Generale, &messaggioPagina);
            }
            QString messaggioDocumento;
            if (leggiDocumento && !leggiDocumento(radice, &messaggioDocumento))
                ok = false;
            if (m)
                *m = messaggioPagina.isEmpty() ? messaggioDocumento
                                               : messaggioDocumento.isEmpty()
                                                     ? messaggioPagina
                                                     : messaggioPagina + u'\n' + messaggioDocumento;
            return ok;
        };
        relazione.Azzera = [s, azzeraDocumento] {
            if (azzeraDocumento)
                azzeraDocumento();
            s->Lex10Emilia.ResetForm();
            s->Lex10Generale.ResetForm();
        };
        p->Sezioni.Registra(SezioneProgetto::RelazioneL10, std::move(relazione));
    }
    {
        // The certificate pages read their subject when it is chosen in the
        // gallery; a new project only clears them.
        VoceSezione attestati = p->Sezioni.Voce(SezioneProgetto::Attestati);
        const auto azzeraDocumento = attestati.Azzera;
        attestati.Azzera = [s, azzeraDocumento] {
            if (azzeraDocumento)
                azzeraDocumento();
            s->Attestati.AzzeraDati();
            s->EmiliaRomagna.AzzeraDati();
        };
        p->Sezioni.Registra(SezioneProgetto::Attestati, std::move(attestati));
    }
}
