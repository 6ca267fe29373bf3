#pragma once
// The values of the ordinary merge fields: one child of DocReportData per
// field code, written in one fixed order at every merge (a code looked up
// twice finds its first child). The values come from the results of the last
// calculation, the project, the climate values, the certificate data of the
// merged subject, the Law 10/91 report data and the printed component.
//
// What the certificate step reads for the subject (the certificate values,
// the interventions and the two recommendation arrays) stays in the merge
// context until the next merge: the special fields of the same merge read it.

#include "reports/stampe_personalizzate.h"
#include "xml/xml_node.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class ContestoApplicazione;

namespace brx::report {

// One recommended intervention (Piemonte and Emilia-Romagna tables).
struct RaccomandazioneAttestato
{
    QString Tempo_Di_Ritorno;
    QString Sistema;
    QString Descrizione;
    QString Priorita;
    QString Energia_Primaria_Riscaldata;
    QString Emissioni_Co2_Risparmiate;
    bool operator==(const RaccomandazioneAttestato&) const = default;
};

// One intervention of the national certificate.
struct InterventoAttestato
{
    QString Descrizione;
    QString Classe_A_Valle_Singolo_Intervento;
    QString Tempo_Di_Ritorno;
    bool operator==(const InterventoAttestato&) const = default;
};

// The certificate values of the merged subject that other parts of the merge
// read by name (the energy scale, the dashboards, the quality marks).
struct ValoriAttestato
{
    QString ClasseEnergetica;          // upper case
    QString QualitaEstiva;             // summer performance quality ("I" .. "V")
    QString RiferimentoEPgl;
    QString EPglScala;
    std::array<QString, 8> LimitiScala{"0", "0", "0", "0", "0", "0", "0", "0"};
    QString PrestazioneRaggiungibile;
    // The services the subject's page ticks, which the dials follow.
    bool ServizioRiscaldamento = false;
    bool ServizioRaffrescamento = false;
    bool ServizioAcs = false;
    QString EPilim;
    // The results hold the class scale of the subject: without it there are
    // no limits to draw.
    bool ScalaDisponibile = false;
    // Seven-class scale (Emilia-Romagna, non-residential): limit 1 is unused.
    bool ScalaSetteClassi = false;
};

// What one merge leaves for its special fields.
struct ContestoUnione
{
    QString Soggetto;
    ValoriAttestato Valori;
    std::array<InterventoAttestato, 5> InterventiAttestato{};
    std::array<RaccomandazioneAttestato, 10> RaccomandazioniAttestato{};
    std::array<RaccomandazioneAttestato, 10> RaccomandazioniAttestatoEmilia{};
};

class CompilatoreReportData : public InterfacciaReportData
{
public:
    // `strutturaInStampa`: the printed component, read at every merge (the
    // engine's own member; it outlives the builder).
    CompilatoreReportData(ContestoApplicazione& contesto, const XmlNode* strutturaInStampa = nullptr);

    void CompilaReportData(const XmlNode& documento, const QString& nome) override;

    const ContestoUnione& Unione() const { return unione_; }

    // Today's date for "DATA_STAMPA" (the system clock unless replaced).
    std::function<QDate()> Oggi;

    // Every code the builder writes, in write order (a code written twice
    // appears twice).
    static QStringList CodiciScritti();

private:
    ContestoApplicazione& contesto_;
    const XmlNode* struttura_;
    ContestoUnione unione_;
};

} // namespace brx::report
