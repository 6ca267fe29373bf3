#pragma once

#include "document/nota_rendimenti.h"
// Shared by the merge-field value builder's steps and the special fields.

#include "reports/report_data.h"
#include "xml/xml_node.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

class ContestoApplicazione;

namespace brx::report::report_data {

// The element reached by a path of direct children; none when a step is missing.
XmlNode Nodo(const XmlNode& da, std::initializer_list<const char*> percorso);
// Its text; "" when a step is missing.
QString Testo(const XmlNode& da, std::initializer_list<const char*> percorso);
// A stored number ("" reads 0).
double Numero(const QString& testo);
// Fixed patterns ("0", "00", "0.00", "0.000", ...) in the locale's form.
QString Fisso(double valore, const char* formato);
QString FissoSingolo(float valore, const char* formato);
// The pattern applied to a stored number text; "" stays "": a field left
// empty never prints as 0, while a 0 the user typed still does.
QString FissoTesto(const QString& testo, const char* formato);
QString FissoTestoSingolo(const QString& testo, const char* formato);
// What a limit or a class that cannot be computed prints.
extern const QString kNonDisponibile;
// What a figure the program never computes prints.
extern const QString kNonCalcolato;
// A limit or class of the results: its text, "non disponibile" when the
// calculation ran (`calcolato`) but left it empty, "" without a calculation.
QString OppureNonDisponibile(const QString& valore, bool calcolato);
// A limit the results give as the sum of other limits: "non disponibile" as
// soon as one term is missing or empty (an unknown term is never a term of
// 0), otherwise as `OppureNonDisponibile`.
QString SommaLimiti(const QString& somma, std::initializer_list<QString> termini, const char* formato, bool calcolato);
// A limit of the results for `soggetto`: its text, or the decision's "non
// disponibile (why)" when the results hold it empty; "" without a
// calculation.
QString OppureLimite(const QString& valore, const XmlNode& risultati, mNotaRendimenti::Limite limite, const QString& soggetto);
// As `SommaLimiti`, a missing term or sum printing the decision's text.
QString SommaLimiti(const QString& somma, std::initializer_list<QString> termini, const char* formato,
                    const XmlNode& risultati, mNotaRendimenti::Limite limite, const QString& soggetto);
// The subject's hot-water class: "non disponibile" where a dwelling makes hot
// water without the need the standard requires (the calculation's warning in
// the zone's results), so the class stands on a need that is missing.
// `soggetto` "Edificio" (or "") stands for every zone.
bool FabbisognoAcsMancante(const XmlNode& risultati, const QString& soggetto);
// The shortest general form in the locale's form.
QString Generale(double valore);
QString GeneraleSingolo(float valore);
QString Booleano(bool si);

// The values of one merge by code.
struct Valori
{
    QHash<QString, QString> mappa;
    void Imposta(const char* codice, const QString& valore);
    QString Valore(const QString& codice) const;
};

// The results block of the subject below "EP": "Edificio", or the "Zona"
// with that id; none when missing.
XmlNode BloccoSoggetto(const XmlNode& ep, const QString& soggetto);

// The certificate step: fills the merge context and the certificate codes.
void ValoriCertificato(ContestoApplicazione& contesto, const XmlNode& docAttestati, const QString& soggetto,
                       ContestoUnione& unione, Valori& v);
// The Law 10/91 report step.
void ValoriRelazione(ContestoApplicazione& contesto, const XmlNode& progetto, Valori& v);
// The printed component step (none: every code empty).
void ValoriComponente(const XmlNode& struttura, Valori& v);

// What the zones' pages hold of the building in use, as printed: the
// heating and cooling set-points of the conditioned zones (one figure, or
// each zone's), and each zone's ventilation (air changes, the mechanical and
// the recovered flows, the recovery efficiency). "" where no zone holds one.
struct EsercizioZone
{
    QString temperaturaInverno, temperaturaEstate;
    // The heating set-point as stored when every conditioned zone has the same.
    QString temperaturaInvernoUnica;
    QString ricambi, portataMeccanica, portataRecupero, rendimentoRecupero;
    // The heating emitters of each zone and their total power [kW].
    QString terminali, potenzaTerminali;
    // The heating regulation of each zone.
    QString regolazione;
};
EsercizioZone EsercizioDalleZone(const XmlNode& progetto);
// The heating generator's fuel as its page holds it; "" without one.
QString CombustibileGeneratore(const XmlNode& progetto);

// The services a generator of the project makes.
enum class ServizioGeneratore { Riscaldamento, Acs };
// The generator elements ("Generatore/Riscaldamento", the dedicated
// "Generatore/Acqua_Calda_Sanitaria") that make the service: heating, the
// heating one; hot water, the heating one when combined and the dedicated
// one when there is one.
QList<XmlNode> GeneratoriDelServizio(const XmlNode& progetto, ServizioGeneratore servizio);
// The loss method of a generator element: 1 precalculated, 2 Directive,
// 3 analytic, 4 heat pump; 0 without one.
int MetodoGeneratore(const XmlNode& generatore);
// The renewable sources of the service the calculation does not count (a
// heat pump's ambient heat, biomass), as named in the documents; none when
// the service has none (the solar collectors are counted).
QStringList FontiRinnovabiliNonCalcolate(const XmlNode& progetto, ServizioGeneratore servizio);
// A renewable share as printed: `calcolata`, the solar collectors' share
// ("" before a calculation), unless the decision of what is not calculated
// in the results `risultati` says it is not (a heat pump or biomass alone,
// which the calculation does not count): then that decision with why,
// never a 0 that reads as no renewable energy.
QString QuotaRinnovabile(const XmlNode& risultati, ServizioGeneratore servizio, const QString& calcolata);
// The COP typed for the project's heat pumps, heating and dedicated hot
// water; "" without a heat pump or without its COP.
QString CopPompeDiCalore(const XmlNode& progetto);

// The codes of the component step, in order (69).
QStringList CodiciComponente();
// The codes of the report's last run (before "IRRADIANZA" is put in).
QStringList CodiciRelazioneFinali();

} // namespace brx::report::report_data
