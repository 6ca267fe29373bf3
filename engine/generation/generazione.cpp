#include "engine/generation/generazione.h"

#include "engine/generation/metodi_generatore.h"
#include "engine/plant/aiuti_impianto.h"
#include "engine/solar/solare_termico.h"
#include "engine/utilita_calcolo.h"

#include "app/mesi.h"
#include "app/messaggi.h"

namespace mCalcolo {

const QString MessaggioSolareNonUfficiale =
    QStringLiteral("Il calcolo del solare termico è basato su un progetto di norma (E02019984) non ufficiale.");

namespace {

void scriviSolare(const XmlNode& gruppo, const mSolareTermico::RisultatoSolare& s, const mSolareTermico::PerditeSolare& p)
{
    const XmlNode e = gruppo.NewChild(QStringLiteral("Solare_Termico"));
    ScriviSerieFormato(e, QStringLiteral("PH"), s.PH, QStringLiteral("0.00000"));
    ScriviSerieFormato(e, QStringLiteral("PW"), s.PW, QStringLiteral("0.00000"));
    ScriviSerieMensile(e, QStringLiteral("QsolOutH"), s.QsolOutH);
    ScriviSerieMensile(e, QStringLiteral("QsolOutW"), s.QsolOutW);
    ScriviSerieMensile(e, QStringLiteral("QsolAuxH"), s.QsolAuxH);
    ScriviSerieMensile(e, QStringLiteral("QsolAuxW"), s.QsolAuxW);
    ScriviSerieMensile(e, QStringLiteral("QHsolstls"), p.QHsolstls);
    ScriviSerieMensile(e, QStringLiteral("QWsolstls"), p.QWsolstls);
    ScriviSerieMensile(e, QStringLiteral("QHbustls"), p.QHbustls);
    ScriviSerieMensile(e, QStringLiteral("QWbustls"), p.QWbustls);
    ScriviSerieMensile(e, QStringLiteral("QHbudisls"), p.QHbudisls);
    ScriviSerieMensile(e, QStringLiteral("QWbudisls"), p.QWbudisls);
}

} // namespace

bool CalcolaPerditeGenerazione(StatoCalcolo& stato, SinkMessaggi& messaggi, const XmlNode& generatore,
                               const XmlNode& uscita, const Mensile64& fabbisogno, const Mensile64& ore, QString& errore)
{
    if (!generatore) {
        errore = QStringLiteral("mancano i dati del generatore");
        return false;
    }
    const XmlNode metodo = uscita.NewChild(QStringLiteral("Metodo_calcolo_perdite"));
    const QString codice = LeggiContenuto(generatore, QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Codice"));
    metodo.NewChild(QStringLiteral("Codice"), codice);
    metodo.NewChild(QStringLiteral("Descrizione"),
                    LeggiContenuto(generatore, QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Descrizione")));
    stato.MesiRiscaldamentoAttivo.fill(false);
    for (int m = 1; m <= 12; ++m)
        stato.MesiRiscaldamentoAttivo[m] = stato.CalcolaGiorniRiscaldamento(m) > 0;

    FunzioneMetodoGeneratore funzione = nullptr;
    if (codice == u"1")
        funzione = &CalcolaRendimentiPrecalcolati;
    else if (codice == u"2")
        funzione = &ProceduraDirettiva::CalcolaGeneratoreDirettiva;
    else if (codice == u"3")
        funzione = &ProceduraAnalitica::CalcolaGeneratoreAnalitico;
    else if (codice == u"4")
        funzione = &ModuloB::CalcolaPompaDiCalore;
    else
        return true; // no method chosen: the block holds its header only
    AmbienteGeneratore ambiente{stato, messaggi, QString()};
    const bool ok = funzione(ambiente, generatore, uscita, fabbisogno, ore);
    if (!ok)
        errore = ambiente.Errore;
    return ok;
}

bool CalcolaGenerazione(StatoCalcolo& stato, SinkMessaggi& messaggi, const XmlNode& progetto, const XmlNode& radice,
                        QString& errore)
{
    // 1-2. Demands.
    const XmlNode fabbisogno = radice.GetChildWithTag(QStringLiteral("Fabbisogno_Termico"));
    Mensile64 qh = LeggiSerie64(TrovaNodo(fabbisogno, QStringLiteral("Riscaldamento"), QStringLiteral("Qgnout")));
    Mensile64 qw = LeggiSerie64(TrovaNodo(fabbisogno, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Qgnout")));
    Mensile64 qhk{}, qwk{};
    for (int m = 1; m <= 12; ++m) {
        qhk[m] = qh[m] / 1000.0;
        qwk[m] = qw[m] / 1000.0;
    }

    // 3-4. Solar thermal.
    mSolareTermico::RisultatoSolare solare;
    mSolareTermico::PerditeSolare perdite;
    QString erroreSolare;
    const mSolareTermico::EsitoSolare esito =
        mSolareTermico::CalcolaSolareTermico(stato, progetto, radice, qhk, qwk, solare, erroreSolare);
    if (esito == mSolareTermico::EsitoSolare::Errore) {
        errore = erroreSolare;
        return false;
    }
    if (esito == mSolareTermico::EsitoSolare::Calcolato) {
        messaggi.Messaggio(MessaggioSolareNonUfficiale, TipoMessaggio::Avviso);
        for (int m = 1; m <= 12; ++m) {
            solare.QsolOutH[m] = Intero(solare.QsolOutH[m] * 1000.0);
            solare.QsolOutW[m] = Intero(solare.QsolOutW[m] * 1000.0);
            solare.QsolAuxH[m] = Intero(solare.QsolAuxH[m] * 1000.0);
            solare.QsolAuxW[m] = Intero(solare.QsolAuxW[m] * 1000.0);
        }
        mSolareTermico::CalcolaPerditeSolare(stato, progetto.GetChildWithTag(QStringLiteral("Solare_Termico")), qh, qw,
                                             solare.QsolOutH, solare.QsolOutW, perdite);
        for (Mensile64* serie : {&perdite.QHsolstls, &perdite.QWsolstls, &perdite.QHbustls, &perdite.QWbustls,
                                 &perdite.QHbudisls, &perdite.QWbudisls})
            for (int m = 1; m <= 12; ++m)
                (*serie)[m] = Intero((*serie)[m]);
        for (int m = 1; m <= 12; ++m) {
            qh[m] = std::max(0.0, perdite.QHbustls[m] + perdite.QHsolstls[m] + perdite.QHbudisls[m] + (qh[m] - solare.QsolOutH[m]));
            qw[m] = std::max(0.0, perdite.QWbustls[m] + perdite.QWsolstls[m] + perdite.QWbudisls[m] + (qw[m] - solare.QsolOutW[m]));
        }
    }

    // 5. Arrangement of the generators.
    const XmlNode generatori = progetto.GetChildWithTag(QStringLiteral("Generatore"));
    if (!generatori) {
        errore = QStringLiteral("manca la sezione dei generatori (\"Generatore\") del progetto");
        return false;
    }
    bool combinato = false, dedicato = false;
    QString dettaglio;
    if (!LeggiFlagFiglio(generatori, QStringLiteral("Combinato"), combinato, dettaglio)
        || !LeggiFlagFiglio(generatori, QStringLiteral("Generatore_Dedicato_Acs"), dedicato, dettaglio)) {
        errore = QStringLiteral("generatori: ") + dettaglio;
        return false;
    }
    // Hot water the central plant must produce with no generator for it: its
    // primary energy stays at zero (projects rely on going on), but the user
    // is told, or the DHW figures would look like the best ones.
    if (!combinato && !dedicato) {
        double richiesta = 0.0;
        for (int m = 1; m <= 12; ++m)
            richiesta += qw[m];
        if (richiesta > 0.0)
            messaggi.Messaggio(QStringLiteral("Nessun generatore produce l'acqua calda sanitaria richiesta dalle zone: "
                                              "il suo fabbisogno di energia primaria risulta nullo. Indicare che il "
                                              "generatore di riscaldamento produce anche acs (combinato) oppure un "
                                              "generatore dedicato all'acqua calda sanitaria."),
                               TipoMessaggio::Avviso);
    }

    // 6-7.
    const XmlNode gruppo = radice.NewChild(QStringLiteral("Gruppo_Termico"));
    scriviSolare(gruppo, solare, perdite);
    if (combinato) {
        const XmlNode quota = gruppo.NewChild(QStringLiteral("Quota_Combinato"));
        Mensile64 ph{}, pw{};
        for (int m = 1; m <= 12; ++m) {
            const double somma = qw[m] + qh[m];
            if (somma != 0.0) {
                ph[m] = qh[m] / somma;
                pw[m] = qw[m] / somma;
            }
        }
        ScriviSerieFormato(quota, QStringLiteral("PH"), ph, QStringLiteral("0.00000"));
        ScriviSerieFormato(quota, QStringLiteral("PW"), pw, QStringLiteral("0.00000"));
    }

    // 8-9. Heating (or combined) generator.
    Mensile64 ore{};
    for (int m = 1; m <= 12; ++m) {
        if (combinato) {
            qh[m] = qw[m] + qh[m];
            ore[m] = static_cast<std::int16_t>(mGlobalFunctions::GiorniMese(m) * 24);
        } else {
            ore[m] = static_cast<std::int16_t>(stato.CalcolaGiorniRiscaldamento(m) * 24);
        }
    }
    const XmlNode riscaldamento = gruppo.NewChild(QStringLiteral("Riscaldamento"));
    riscaldamento.NewChild(QStringLiteral("Combinato"), generatori.GetChildContent(QStringLiteral("Combinato")));
    if (!CalcolaPerditeGenerazione(stato, messaggi, generatori.GetChildWithTag(QStringLiteral("Riscaldamento")),
                                   riscaldamento, qh, ore, dettaglio)) {
        errore = dettaglio.isEmpty() ? QString() : QStringLiteral("generatore di riscaldamento: ") + dettaglio;
        return false;
    }

    // 10. Generator dedicated to hot water.
    if (!dedicato)
        return true;
    for (int m = 1; m <= 12; ++m)
        ore[m] = static_cast<std::int16_t>(mGlobalFunctions::GiorniMese(m) * 24);
    const XmlNode acs = gruppo.NewChild(QStringLiteral("Acqua_Calda_Sanitaria"));
    if (!CalcolaPerditeGenerazione(stato, messaggi, generatori.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), acs,
                                   qw, ore, dettaglio)) {
        errore = dettaglio.isEmpty() ? QString() : QStringLiteral("generatore dedicato all'acqua calda sanitaria: ") + dettaglio;
        return false;
    }
    return true;
}

} // namespace mCalcolo
