#include "results/riepilogo_indicatori.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/nota_rendimenti.h"
#include "results/albero_indicatori.h"
#include "xml/percorsi_xml.h"

namespace mRiepilogoIndicatori {

namespace {

QString T(const char* s)
{
    return QString::fromUtf8(s);
}

QString Leggi(const XmlNode& radice, const char* a, const char* b, const char* c, const char* d = nullptr)
{
    if (d)
        return mCalcolo::LeggiContenuto(radice, T(a), T(b), T(c), T(d));
    return mCalcolo::LeggiContenuto(radice, T(a), T(b), T(c));
}

QString Numero(const QString& testo, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(testo), QLatin1StringView(formato));
}

} // namespace

const std::array<VoceRiepilogo, NumeroRighe>& Voci()
{
    static const std::array<VoceRiepilogo, NumeroRighe> voci{{
        {"EPe,invol", "Indice di prestazione termica dell'edificio per la climatizzzazione estiva", UnitaMetroQuadro},
        {"EPi,invol", "Indice di prestazione termica dell'edificio per la climatizzazione invernale", UnitaMetroQuadro},
        {"EPi", "Indice di prestazione energetica dell'edificio per la climatizzazione invernale", ""},
        {"EPi limite", "Indice di prestazione energetica dell'edificio per la climatizzazione invernale, limite", ""},
        {"Verifica EPi", "", "-"},
        {"EPacs", "Indice di prestazione energetica dell'edificio per la produzione di acqua calda sanitaria", ""},
        {"Epgl", "Indice di prestazione energetica globale dell'edificio", ""},
        {"Classe energetica", "", "-"},
        {"ηgms", "Rendimento globale medio stagionale dell'impianto termico (riscaldamento)", "-"},
        {"", "", ""},
    }};
    return voci;
}

bool UnitaDaClassificazione(int riga)
{
    return riga == 2 || riga == 3 || riga == 5 || riga == 6;
}

QString UnitaIniziale(const XmlNode& docProgetto)
{
    const XmlNode radice = docProgetto.isNull() ? XmlNode() : docProgetto.GetRoot();
    const double codice = mGlobalFunctions::LeggiNumeroLocale(
        mCalcolo::LeggiContenuto(radice, QStringLiteral("Output_11300"), QStringLiteral("EP"),
                                 QStringLiteral("Limiti"), QStringLiteral("Codice")));
    return T(codice == 2.0 ? UnitaMetroCubo : UnitaMetroQuadro);
}

QString TestoDataIniziale()
{
    return T(PrefissoData);
}

DatiRiepilogo Calcola(const XmlNode& documento)
{
    DatiRiepilogo d;
    const XmlNode radice = documento.isNull() ? XmlNode() : documento.GetRoot();

    const int procedura = mGlobal::ArrotondaIntero(
        mGlobalFunctions::LeggiNumero(Leggi(radice, "EP", "Calcolo_Prestazione_Energetica", "Codice")));
    d.procedura = procedura < 1 ? 1 : procedura;

    int classificazione = mGlobal::ArrotondaIntero(
        mGlobalFunctions::LeggiNumeroLocale(Leggi(radice, "EP", "Classificazione", "Codice")));
    if (classificazione == 0)
        classificazione = mGlobal::ArrotondaIntero(
            mGlobalFunctions::LeggiNumeroLocale(Leggi(radice, "EP", "Limiti", "Codice")));
    d.classificazione = classificazione;
    d.unita = T(classificazione == 2 ? UnitaMetroCubo : UnitaMetroQuadro);

    // The needle shows EPgl to two decimals.
    const double epgl = mGlobalFunctions::LeggiNumero(Leggi(radice, "EP", "Edificio", "Globale", "EPgl"));
    d.valoreCruscotto = static_cast<float>(mGlobalFunctions::LeggiNumero(mGlobal::FormattaNumero(epgl, "0.00")));
    d.cruscottoVisibile = d.procedura == 1;

    d.valori[0] = Numero(Leggi(radice, "EP", "Edificio", "Raffrescamento", "Epeinvol"), "0.000");
    d.valori[1] = Numero(Leggi(radice, "EP", "Edificio", "Riscaldamento", "Epiinvol"), "0.000");
    d.valori[2] = Numero(Leggi(radice, "EP", "Edificio", "Riscaldamento", "EPi"), "0.000");
    // A limit the tables do not give is stored empty after a calculation.
    const XmlNode riscaldamento = mCalcolo::TrovaNodo(radice, QStringLiteral("EP"), QStringLiteral("Edificio"),
                                                      QStringLiteral("Riscaldamento"));
    const QString limite = riscaldamento.GetChildContent(QStringLiteral("EPilim"));
    d.valori[3] = riscaldamento && limite.trimmed().isEmpty()
                      ? mNotaRendimenti::LimiteNonDisponibile(radice, mNotaRendimenti::Limite::EPi, QStringLiteral("Edificio"))
                                                              : Numero(limite, "0.000");
    d.valori[4] = Leggi(radice, "EP", "Edificio", "Riscaldamento", "Verifica_EPi");
    d.valori[5] = Numero(Leggi(radice, "EP", "Edificio", "Acqua_Calda_Sanitaria", "EPacs"), "0.000");
    d.valori[6] = Numero(Leggi(radice, "EP", "Edificio", "Globale", "EPgl"), "0.000");
    d.valori[7] = Leggi(radice, "EP", "Edificio", "Globale", "Classe_Energetica").toUpper();
    // Over a fuel that counts 0 it is no efficiency: the note under the
    // rows says why.
    d.valori[8] = mNotaRendimenti::MotivoCifraNonCalcolata(radice, mNotaRendimenti::Cifra::RendimentoGlobale).isEmpty()
        ? Numero(Leggi(radice, "EP", "Edificio", "Riscaldamento", "Etagms"), "0.0000")
        : QStringLiteral("non calcolato");
    const QString data = mCalcolo::LeggiContenuto(radice, QStringLiteral("Data_Elaborazione"));
    d.valori[9] = T(PrefissoData) + (data.isEmpty() ? QStringLiteral("(mai)") : data);
    // A seasonal efficiency above 1 is shown with what it is, under the rows.
    if (const QString nota = mNotaRendimenti::NotaRendimentoStagionale(radice); !nota.isEmpty())
        d.valori[9] += u'\n' + nota;
    return d;
}

} // namespace mRiepilogoIndicatori
