#include "document/nota_rendimenti.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/unita_risultati.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace mNotaRendimenti {

namespace {

XmlNode Figlio(const XmlNode& n, const char* tag)
{
    return n ? n.GetChildWithTag(QString::fromLatin1(tag)) : XmlNode();
}

// Whether a generator block of the results burns a fuel whose conversion
// factor is 0, as the primary-energy step reads it: an electric heat pump
// counts its electricity instead.
bool FattoreNullo(const XmlNode& generatore)
{
    const XmlNode fattore = Figlio(generatore, "Fattore_Conversione_Energia_Primaria");
    if (!fattore)
        return false;
    const auto codice = [&](const char* tag) {
        return Figlio(generatore, tag).GetChildContent(QStringLiteral("Codice")).trimmed();
    };
    if (codice("Metodo_calcolo_perdite") == u"4" && codice("Tipo_Energia_Utilizzata") == u"1")
        return false;
    return !(mGlobalFunctions::LeggiNumero(fattore.GetContent()) != 0.0);
}

// Whether a generator block of the results burns a fuel whose lower heating
// value is missing or 0: its quantity, energy over heating value, is not
// known. An electric heat pump takes electricity, not fuel.
bool SenzaPotereCalorifico(const XmlNode& generatore)
{
    const auto codice = [&](const char* tag) {
        return Figlio(generatore, tag).GetChildContent(QStringLiteral("Codice")).trimmed();
    };
    if (codice("Metodo_calcolo_perdite") == u"4" && codice("Tipo_Energia_Utilizzata") == u"1")
        return false;
    return !(mGlobalFunctions::LeggiNumero(Figlio(generatore, "Potere_Calorifico_Inferiore").GetContent()) > 0.0);
}

QString NomeCombustibile(const XmlNode& generatore)
{
    const XmlNode tipo = Figlio(generatore, "Tipo_Combustibile");
    const QString nome = tipo ? tipo.GetChildContent(QStringLiteral("Descrizione")).trimmed() : QString();
    return nome.isEmpty() ? QStringLiteral("il combustibile") : QStringLiteral("il combustibile \"%1\"").arg(nome);
}

} // namespace

namespace {

// The generator blocks that serve `servizio`: hot water comes from the
// dedicated generator and, when combined, from the heating one.
QList<XmlNode> GeneratoriDi(const XmlNode& radice, Servizio servizio)
{
    const XmlNode gruppo = Figlio(radice, "Gruppo_Termico");
    QList<XmlNode> generatori;
    if (servizio == Servizio::Riscaldamento || Figlio(gruppo, "Quota_Combinato"))
        generatori << Figlio(gruppo, "Riscaldamento");
    if (servizio == Servizio::Acs)
        generatori << Figlio(gruppo, "Acqua_Calda_Sanitaria");
    generatori.removeIf([](const XmlNode& g) { return !g; });
    return generatori;
}

} // namespace

QString CombustibileNonContato(const XmlNode& radice, Servizio servizio)
{
    for (const XmlNode& g : GeneratoriDi(radice, servizio))
        if (FattoreNullo(g))
            return NomeCombustibile(g);
    return QString();
}

QString CombustibileSenzaPotereCalorifico(const XmlNode& radice, Servizio servizio)
{
    for (const XmlNode& g : GeneratoriDi(radice, servizio))
        if (SenzaPotereCalorifico(g))
            return NomeCombustibile(g);
    return QString();
}

const QList<VoceCifra>& RegistroCifre()
{
    static const QList<VoceCifra> registro{
        {Cifra::RendimentoGenerazione, "il rendimento di generazione del riscaldamento"},
        {Cifra::RendimentoGlobale, "il rendimento globale medio stagionale del riscaldamento"},
        {Cifra::RendimentoGlobaleAcs, "il rendimento globale medio stagionale dell'acqua calda sanitaria"},
        {Cifra::CombustibileRiscaldamento, "il fabbisogno di combustibile per riscaldamento"},
        {Cifra::CombustibileAcs, "il fabbisogno di combustibile per l'acqua calda sanitaria"},
        {Cifra::QuotaRinnovabileRiscaldamento, "l'energia da fonti rinnovabili per riscaldamento"},
        {Cifra::QuotaRinnovabileAcs, "l'energia da fonti rinnovabili per l'acqua calda sanitaria"},
    };
    return registro;
}

namespace {

// Why the renewable share of `servizio` is not calculated: the calculation
// counts only the solar collectors' heat, so where they give none and a
// heat pump's ambient heat or biomass serve, a 0 would read as no renewable
// energy at all.
QString MotivoQuotaRinnovabile(const XmlNode& radice, Servizio servizio)
{
    const XmlNode solare = Figlio(Figlio(radice, "Gruppo_Termico"), "Solare_Termico");
    if (mUnitaRisultati::SommaAnnua(Figlio(solare, servizio == Servizio::Acs ? "QsolOutW" : "QsolOutH"),
                                    mUnitaRisultati::Unita::kWh) > 0.0)
        return QString();
    QStringList fonti;
    for (const XmlNode& g : GeneratoriDi(radice, servizio)) {
        const QString fonte =
            Figlio(g, "Metodo_calcolo_perdite").GetChildContent(QStringLiteral("Codice")).trimmed() == u"4"
                ? QStringLiteral("della pompa di calore")
            : Figlio(g, "Tipo_Combustibile").GetChildContent(QStringLiteral("Descrizione")).trimmed().compare(
                  QStringLiteral("Biomasse"), Qt::CaseInsensitive) == 0
                ? NomeCombustibile(g).replace(QStringLiteral("il combustibile"), QStringLiteral("del combustibile"))
                : QString();
        if (!fonte.isEmpty() && !fonti.contains(fonte))
            fonti << fonte;
    }
    return fonti.isEmpty() ? QString()
                           : QStringLiteral("il calcolo non conta l'energia rinnovabile %1").arg(fonti.join(QStringLiteral(" e ")));
}

} // namespace

QString MotivoCifraNonCalcolata(const XmlNode& radice, Cifra cifra)
{
    const auto fattore = [&](Servizio s) {
        const QString combustibile = CombustibileNonContato(radice, s);
        return combustibile.isEmpty()
                   ? QString()
                   : QStringLiteral("%1 ha fattore di conversione in energia primaria 0").arg(combustibile);
    };
    const auto potere = [&](Servizio s) {
        const QString combustibile = CombustibileSenzaPotereCalorifico(radice, s);
        if (combustibile.isEmpty())
            return QString();
        QString testo = combustibile;
        testo.replace(QStringLiteral("il combustibile"), QStringLiteral("del combustibile"));
        return QStringLiteral("manca il potere calorifico inferiore %1").arg(testo);
    };
    switch (cifra) {
    case Cifra::RendimentoGenerazione:
    case Cifra::RendimentoGlobale: return fattore(Servizio::Riscaldamento);
    case Cifra::RendimentoGlobaleAcs: return fattore(Servizio::Acs);
    case Cifra::CombustibileRiscaldamento: return potere(Servizio::Riscaldamento);
    case Cifra::CombustibileAcs: return potere(Servizio::Acs);
    case Cifra::QuotaRinnovabileRiscaldamento: return MotivoQuotaRinnovabile(radice, Servizio::Riscaldamento);
    case Cifra::QuotaRinnovabileAcs: return MotivoQuotaRinnovabile(radice, Servizio::Acs);
    }
    return QString();
}

const QList<VoceLimite>& RegistroLimiti()
{
    static const QList<VoceLimite> registro{
        {Limite::EPi, "il limite di EPi"},
        {Limite::RendimentoGlobale, "il limite del rendimento globale medio stagionale"},
        {Limite::RendimentoGlobalePiemonte, "il limite regionale del rendimento globale medio stagionale"},
        {Limite::EPacs, "il limite di EPacs"},
        {Limite::EPe, "il limite di EPe"},
        {Limite::EPgl, "il limite di EPgl"},
        {Limite::EPglTorino, "il limite di EPgl per la località teorica di Torino"},
    };
    return registro;
}

QString MotivoLimiteNonDisponibile(const XmlNode& radice, Limite limite, const QString& soggetto)
{
    const XmlNode ep = Figlio(radice, "EP");
    if (!ep)
        return QString();
    // What the limit is looked up with, in the order a user mends it: the
    // site, then the building's data, then the tables.
    const bool gradiGiorno = limite == Limite::EPi || limite == Limite::RendimentoGlobale || limite == Limite::EPgl;
    if (gradiGiorno && !(mGlobalFunctions::LeggiNumero(ep.GetChildContent(QStringLiteral("Gradi_Giorno"))) > 0.0))
        return QStringLiteral("mancano i gradi giorno");
    // The summer limit is looked up with the climate zone of the site's
    // climate data the results hold (results without them: the copy in EP).
    const XmlNode clima = Figlio(radice, "Dati_Climatici");
    if (limite == Limite::EPe && (clima ? clima : ep).GetChildContent(QStringLiteral("Zona_Climatica")).trimmed().isEmpty())
        return QStringLiteral("manca la zona climatica");
    const XmlNode classificazione = Figlio(ep, "Classificazione");
    if (!classificazione || classificazione.GetNumChildren() == 0)
        return QStringLiteral("manca la classificazione dell'edificio");
    const bool edificio = soggetto.isEmpty() || soggetto == QLatin1String("Edificio");
    const XmlNode blocco = edificio ? Figlio(ep, "Edificio")
                                    : ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), soggetto);
    if (!edificio && !Figlio(blocco, limite == Limite::EPe ? "Raffrescamento" : "Riscaldamento"))
        return QStringLiteral("calcolo da rifare per la zona");
    // The procedure gives the hot water's limit only where the region sets
    // one: the results then hold no such element at all.
    const XmlNode acs = Figlio(blocco, "Acqua_Calda_Sanitaria");
    if ((limite == Limite::EPacs || limite == Limite::EPgl) && acs && !Figlio(acs, "EPacslim"))
        return QStringLiteral("non previsto dalla procedura");
    // The Turin limit comes from the building's run at the theoretical
    // Turin site, which a zone shares.
    if (limite == Limite::EPglTorino && !Figlio(Figlio(ep, "Edificio"), "Localizzazione_Teorica_Torino"))
        return QStringLiteral("manca il calcolo per Torino");
    // The Piemonte efficiency limit stands on the generator's power, which
    // the calculation leaves at 0 when it has none; the Turin limit is
    // divided by it.
    const QString piemonte = Figlio(Figlio(blocco, "Riscaldamento"), "Etagms_limite_Piemonte").GetContent();
    if ((limite == Limite::RendimentoGlobalePiemonte || limite == Limite::EPglTorino)
        && !(mGlobalFunctions::LeggiNumero(piemonte) > 0.0))
        return QStringLiteral("manca la potenza del generatore");
    return QStringLiteral("tabelle regionali non installate");
}

QString LimiteNonDisponibile(const XmlNode& radice, Limite limite, const QString& soggetto)
{
    const QString motivo = MotivoLimiteNonDisponibile(radice, limite, soggetto);
    return motivo.isEmpty() ? QString() : QStringLiteral("non disponibile (%1)").arg(motivo);
}

QString CifraNonCalcolata(const XmlNode& radice, Cifra cifra)
{
    const QString motivo = MotivoCifraNonCalcolata(radice, cifra);
    return motivo.isEmpty() ? QString() : QStringLiteral("non calcolato (%1)").arg(motivo);
}

QString RendimentoNonCalcolato(const XmlNode& radice, Servizio servizio)
{
    return CifraNonCalcolata(radice, servizio == Servizio::Acs ? Cifra::RendimentoGlobaleAcs : Cifra::RendimentoGlobale);
}

QString AvvisoCombustibileNonContato(const XmlNode& radice)
{
    const QString riscaldamento = CombustibileNonContato(radice, Servizio::Riscaldamento);
    const QString acs = CombustibileNonContato(radice, Servizio::Acs);
    if (riscaldamento.isEmpty() && acs.isEmpty())
        return QString();
    const QString servizi = riscaldamento.isEmpty() ? QStringLiteral("dell'acqua calda sanitaria")
        : acs.isEmpty()                             ? QStringLiteral("del riscaldamento")
                                                    : QStringLiteral("del riscaldamento e dell'acqua calda sanitaria");
    QString testo = QStringLiteral("%1 ha fattore di conversione in energia primaria 0: l'energia primaria %2 conta solo "
                                   "l'energia elettrica degli ausiliari e il rendimento globale medio stagionale %2 non è "
                                   "calcolato. Se la regione chiede un fattore per questo combustibile, indicarlo nella "
                                   "pagina del generatore.")
                        .arg(riscaldamento.isEmpty() ? acs : riscaldamento, servizi);
    testo[0] = testo.at(0).toUpper();
    return testo;
}

bool PerditeAcsRecuperate(const XmlNode& radice)
{
    const XmlNode utile = Figlio(radice, "Energia_Termica_Utile_Effettiva");
    for (XmlNode z = utile ? utile.FirstChild() : XmlNode(); z; z = z.NextSibling()) {
        const XmlNode serie = Figlio(Figlio(z, "Riscaldamento"), "Qwlrh");
        for (int i = 0; serie && i < serie.NumAttributes(); ++i)
            if (mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(i)) > 0.0)
                return true;
    }
    return false;
}

CauseRendimento CauseRendimentoStagionale(const XmlNode& radice)
{
    using mUnitaRisultati::Unita;
    CauseRendimento c;
    const XmlNode utile = Figlio(radice, "Energia_Termica_Utile_Effettiva");
    for (XmlNode z = utile ? utile.FirstChild() : XmlNode(); z; z = z.NextSibling())
        c.PerditeAcsRecuperate += mUnitaRisultati::SommaAnnua(Figlio(Figlio(z, "Riscaldamento"), "Qwlrh"), Unita::kWh);

    const XmlNode gruppo = Figlio(radice, "Gruppo_Termico");
    const XmlNode generatore = Figlio(gruppo, "Riscaldamento");
    // Generation losses below zero over the year are heat the generator gives
    // beyond its fuel's lower heating value: the condensing recovery. A
    // combined generator's months count for heating by the heating share.
    const XmlNode perdite = Figlio(generatore, "Qgnlt");
    const XmlNode quota = Figlio(Figlio(gruppo, "Quota_Combinato"), "PH");
    const std::optional<Unita> unita = mUnitaRisultati::UnitaSerie(perdite);
    if (perdite && unita && perdite.NumAttributes() == 12) {
        double somma = 0.0;
        for (int m = 0; m < 12; ++m) {
            const double parte =
                quota && quota.NumAttributes() == 12 ? mGlobalFunctions::LeggiNumero(quota.GetAttributeValue(m)) : 1.0;
            somma += mGlobalFunctions::LeggiNumero(perdite.GetAttributeValue(m)) * parte;
        }
        if (somma < 0.0)
            c.RecuperoCondensazione = mUnitaRisultati::Converti(-somma, *unita, Unita::kWh);
    }
    c.SolareTermico = mUnitaRisultati::SommaAnnua(Figlio(Figlio(gruppo, "Solare_Termico"), "QsolOutH"), Unita::kWh);
    const XmlNode metodo = Figlio(generatore, "Metodo_calcolo_perdite");
    const bool pompa = metodo && metodo.GetChildContent(QStringLiteral("Codice")).trimmed() == u"4";
    c.PompaDiCalore = pompa;
    // A fuel counted below 1 (a factor typed for a biomass, say) leaves the
    // rest of the heat it gives out of the primary energy; an electric heat
    // pump's electricity is counted by its own factor.
    const XmlNode fattore = Figlio(generatore, "Fattore_Conversione_Energia_Primaria");
    const bool elettrica = pompa
        && Figlio(generatore, "Tipo_Energia_Utilizzata").GetChildContent(QStringLiteral("Codice")).trimmed() == u"1";
    const XmlNode ingresso = Figlio(generatore, "Qgnin");
    const std::optional<Unita> unitaIngresso = mUnitaRisultati::UnitaSerie(ingresso);
    if (fattore && !elettrica) {
        c.FattoreCombustibile = mGlobalFunctions::LeggiNumero(fattore.GetContent());
        if (c.FattoreCombustibile < 1.0 && ingresso && unitaIngresso && ingresso.NumAttributes() == 12) {
            double somma = 0.0;
            for (int m = 0; m < 12; ++m) {
                const double parte =
                    quota && quota.NumAttributes() == 12 ? mGlobalFunctions::LeggiNumero(quota.GetAttributeValue(m)) : 1.0;
                somma += mGlobalFunctions::LeggiNumero(ingresso.GetAttributeValue(m)) * parte;
            }
            c.CombustibileNonContato =
                mUnitaRisultati::Converti(somma * (1.0 - std::max(0.0, c.FattoreCombustibile)), *unitaIngresso, Unita::kWh);
        }
    }
    return c;
}

QString NotaRendimentoStagionale(const XmlNode& radice)
{
    const XmlNode risc = Figlio(Figlio(Figlio(radice, "EP"), "Edificio"), "Riscaldamento");
    const double etagms = mGlobalFunctions::LeggiNumero(risc ? risc.GetChildContent(QStringLiteral("Etagms")) : QString());
    // Over a fuel that counts 0 the ratio is no efficiency at all: the note
    // says so and what to do, whatever the figure.
    if (const QString combustibile = CombustibileNonContato(radice, Servizio::Riscaldamento); !combustibile.isEmpty() && risc)
        return QStringLiteral("Nota: il rendimento globale medio stagionale non è calcolato perché %1 ha fattore di "
                              "conversione in energia primaria 0: l'energia primaria per il riscaldamento conta solo "
                              "l'energia elettrica degli ausiliari. Indicare nella pagina del generatore il fattore "
                              "richiesto dalla regione per calcolarlo.")
            .arg(combustibile);
    if (!(etagms > 1.0))
        return QString();
    // Why it is above, as the results of this project tell: each cause
    // present with the heat it brings in the year, so that the user reads
    // which one weighs.
    const auto kWh = [](double valore) -> QString {
        return mGlobal::FormattaNumeroLocale(valore, QLatin1StringView("#,##0")) + QStringLiteral(" kWh nell'anno");
    };
    const CauseRendimento c = CauseRendimentoStagionale(radice);
    // The causes with their heat, the weightiest first.
    std::vector<std::pair<double, QString>> pesate;
    if (c.RecuperoCondensazione > 0.0)
        pesate.emplace_back(c.RecuperoCondensazione,
                            QStringLiteral("il generatore a condensazione recupera il calore latente dei fumi, oltre il "
                                           "potere calorifico inferiore del combustibile (%1)")
                                .arg(kWh(c.RecuperoCondensazione)));
    if (c.PerditeAcsRecuperate > 0.0)
        pesate.emplace_back(c.PerditeAcsRecuperate,
                            QStringLiteral("il calore chiesto al generatore è ridotto dalle perdite dell'acqua calda "
                                           "sanitaria recuperate per il riscaldamento (%1)")
                                .arg(kWh(c.PerditeAcsRecuperate)));
    if (c.CombustibileNonContato > 0.0)
        pesate.emplace_back(c.CombustibileNonContato,
                            QStringLiteral("il combustibile conta nell'energia primaria con fattore di conversione %1, "
                                           "minore di 1 (ne restano fuori %2)")
                                .arg(mGlobal::FormattaNumeroLocale(c.FattoreCombustibile, QLatin1StringView("0.0000")),
                                     kWh(c.CombustibileNonContato)));
    if (c.SolareTermico > 0.0)
        pesate.emplace_back(c.SolareTermico,
                            QStringLiteral("i collettori solari termici coprono parte del fabbisogno di riscaldamento (%1)")
                                .arg(kWh(c.SolareTermico)));
    std::stable_sort(pesate.begin(), pesate.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList cause;
    for (const auto& [calore, testo] : pesate)
        cause << testo;
    if (c.PompaDiCalore)
        cause << QStringLiteral("la pompa di calore rende più calore dell'energia primaria che consuma");
    if (cause.isEmpty())
        cause << QStringLiteral("l'energia primaria è minore del fabbisogno di energia utile (fonti rinnovabili o fattore "
                                "di conversione del vettore energetico)");
    // "a; b e c": the last cause joined by "e".
    QString causa = cause.constFirst();
    for (qsizetype i = 1; i < cause.size(); ++i) {
        causa.append(i + 1 == cause.size() ? QStringLiteral(" e ") : QStringLiteral("; "));
        causa.append(cause.at(i));
    }
    return QStringLiteral("Nota: il rendimento globale medio stagionale supera il 100 % perché %1; è il rapporto fra il "
                          "fabbisogno di energia utile e l'energia primaria per il riscaldamento, non il rendimento di un "
                          "generatore.")
        .arg(causa);
}

} // namespace mNotaRendimenti
