#include "document/sezioni/sezione_ventilazione.h"
#include "document/pagine/elenco_elementi.h"

#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/pagina_ventilazione.h"
#include "document/pagine/ventilazione_calcoli.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

using namespace Sezioni;
using mCalcolo::LeggiContenuto;

namespace {

const QString kCodice = QStringLiteral("Codice");


// Qop, Qos, Ns: the page's text (locale form) with "." when it is a positive
// number, else empty.
QString TestoTabella(const QString& testo)
{
    if (mGlobalFunctions::LeggiNumeroLocale(QStringView(testo)) > 0.0)
        return mGlobalFunctions::ConvertiVirgolaInPunto(testo);
    return {};
}

QString TabellaDaFile(const QString& testo, EsitoLettura& esito, const QString& tag)
{
    const double v = LeggiDoppio(testo, esito, tag);
    return v == 0.0 ? QStringLiteral("---") : mGlobal::TestoNumeroLocale(v);
}

} // namespace

namespace Ventilazione {

void ScriviVentilazione(const XmlNode& zona, const PaginaVentilazione& pagina)
{
    const XmlNode sezione = zona.NewChild(QStringLiteral("Ventilazione"));
    for (const DatiZonaVentilazione& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Zona_Ventilazione"));
        if (ElencoElementi::Segnaposto(d, &DatiZonaVentilazione::Descrizione, PaginaVentilazione::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        ScriviScelta(e, QStringLiteral("Destinazione_Uso"), d.DestinazioneUso, ModuloB::ListaDestinazioniUso());
        e.NewChild(QStringLiteral("Volume"), TestoNumero(d.Volume));
        e.NewChild(QStringLiteral("Bve"), TestoNumero(d.Bve));
        // The source the entry is worked out with, as its page shows it.
        ScriviScelta(e, QStringLiteral("Origine_Tasso_Ricambio"), d.OrigineTassoRicambio,
                     mVentilazione::OriginiTassoRicambio(d.DestinazioneUso, d.TipoVentilazione));
        if (d.Ambiente != -1)
            ScriviScelta(e, QStringLiteral("Ambiente"), d.Ambiente, ModuloB::ListaAmbientiDestinazione(d.DestinazioneUso));
        e.NewChild(QStringLiteral("Area"), d.Area == 0.0f ? QString() : TestoNumero(d.Area));
        e.NewChild(QStringLiteral("Tasso_Ricambio_Aria"), TestoNumero(d.TassoRicambioAria));
        e.NewChild(QStringLiteral("Qop"), TestoTabella(d.Qop));
        e.NewChild(QStringLiteral("Qos"), TestoTabella(d.Qos));
        e.NewChild(QStringLiteral("Ns"), TestoTabella(d.Ns));
        ScriviScelta(e, QStringLiteral("Tipo_Ventilazione"), d.TipoVentilazione, ModuloB::ListaTipiVentilazione());
        const XmlNode vm = e.NewChild(QStringLiteral("Ventilazione_Meccanica"));
        const bool meccanica = d.TipoVentilazione > 0;
        ScriviScelta(vm, QStringLiteral("Origine_K"), meccanica ? d.OrigineK : -1, ModuloB::ListaOriginiCoefficienteK());
        ScriviScelta(vm, QStringLiteral("Sistema_Ventilazione"), meccanica ? d.SistemaVentilazione : -1,
                     ModuloB::ListaSistemiVentilazione());
        vm.NewChild(QStringLiteral("Coefficiente_K"), NumeroOVuoto(d.CoefficienteK));
        vm.NewChild(QStringLiteral("Rendimento_Recuperatore"), NumeroOVuoto(d.RendimentoRecuperatore));
        const XmlNode vn = vm.NewChild(QStringLiteral("Ventilazione_Notturna"));
        vn.NewChild(QStringLiteral("Stato"), TestoBooleano(d.VentilazioneNotturna));
        vn.NewChild(QStringLiteral("Tasso_Ricambio_Aria"), NumeroOVuoto(d.TassoRicambioNotturno));
        e.NewChild(QStringLiteral("Qve_Des"), TestoNumero(d.QveDes));
        e.NewChild(QStringLiteral("Qve_Extra"), TestoNumero(d.QveExtra));
        e.NewChild(QStringLiteral("Qve"), TestoNumero(d.Qve));
        e.NewChild(QStringLiteral("Hveadj"), TestoNumero(d.Hveadj));
    }
}

bool LeggiVentilazione(const XmlNode& zona, PaginaVentilazione& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Ventilazione"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Ventilazione"));
    if (!sezione)
        return esito.Concludi(messaggio);
    auto& elenco = pagina.Elementi;
    LeggiElenco(
        sezione, QStringLiteral("Zona_Ventilazione"), [&] { pagina.ResetForm(); },
        [&](int n) { pagina.AzzeraZonaVentilazione(n); },
        [&](const XmlNode& e, int n) {
            DatiZonaVentilazione& d = elenco[static_cast<std::size_t>(n)];
            const auto numero = [&](const char* tag) {
                const QString t = QString::fromLatin1(tag);
                return LeggiSingolo(e, t, esito, t);
            };
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
            d.DestinazioneUso = IndiceSotto(e, QStringLiteral("Destinazione_Uso"), ModuloB::ListaDestinazioniUso(), esito);
            d.Volume = numero("Volume");
            d.Bve = numero("Bve");
            // The origin's list follows the kind, read below in its turn;
            // files written before name the same entries from the other list.
            EsitoLettura prova{QString()};
            const int tipo = IndiceSotto(e, QStringLiteral("Tipo_Ventilazione"), ModuloB::ListaTipiVentilazione(), prova);
            d.OrigineTassoRicambio =
                IndiceSotto(e, QStringLiteral("Origine_Tasso_Ricambio"),
                            mVentilazione::OriginiTassoRicambio(d.DestinazioneUso, tipo), esito,
                            mVentilazione::AltreOriginiTassoRicambio(d.DestinazioneUso, tipo));
            const XmlNode ambiente = e.SearchForTag(XmlNode(), QStringLiteral("Ambiente"));
            d.Ambiente = ambiente ? LeggiIndiceScelta(ambiente, ModuloB::ListaAmbientiDestinazione(d.DestinazioneUso),
                                                      esito, QStringLiteral("Ambiente"))
                                  : -1;
            // Written empty for no area: an empty text is 0 here.
            d.Area = LeggiSingolo(e.GetChildContent(QStringLiteral("Area")), esito, QStringLiteral("Area"));
            d.TassoRicambioAria = numero("Tasso_Ricambio_Aria");
            d.Qop = TabellaDaFile(e.GetChildContent(QStringLiteral("Qop")), esito, QStringLiteral("Qop"));
            d.Qos = TabellaDaFile(e.GetChildContent(QStringLiteral("Qos")), esito, QStringLiteral("Qos"));
            d.Ns = TabellaDaFile(e.GetChildContent(QStringLiteral("Ns")), esito, QStringLiteral("Ns"));
            d.TipoVentilazione = IndiceSotto(e, QStringLiteral("Tipo_Ventilazione"), ModuloB::ListaTipiVentilazione(), esito);
            const QString vm = QStringLiteral("Ventilazione_Meccanica");
            if (d.TipoVentilazione > 0) {
                d.OrigineK = IndiceSotto(e, QStringLiteral("Origine_K"), ModuloB::ListaOriginiCoefficienteK(), esito);
                d.SistemaVentilazione = IndiceSotto(e, QStringLiteral("Sistema_Ventilazione"),
                                                    ModuloB::ListaSistemiVentilazione(), esito);
                d.CoefficienteK = LeggiSingolo(LeggiContenuto(e, vm, QStringLiteral("Coefficiente_K")), esito,
                                               QStringLiteral("Coefficiente_K"));
            }
            if (d.TipoVentilazione == 2)
                d.RendimentoRecuperatore = LeggiSingolo(LeggiContenuto(e, vm, QStringLiteral("Rendimento_Recuperatore")),
                                                        esito, QStringLiteral("Rendimento_Recuperatore"));
            if (d.TipoVentilazione != 0) {
                const QString vn = QStringLiteral("Ventilazione_Notturna");
                d.VentilazioneNotturna = LeggiBooleanoB(LeggiContenuto(e, vm, vn, QStringLiteral("Stato")));
                if (d.VentilazioneNotturna)
                    d.TassoRicambioNotturno =
                        LeggiSingolo(LeggiContenuto(e, vm, vn, QStringLiteral("Tasso_Ricambio_Aria")), esito, vn);
            }
            d.QveDes = LeggiSingolo(LeggiContenuto(e, QStringLiteral("Qve_Des")), esito, QStringLiteral("Qve_Des"));
            d.QveExtra = LeggiSingolo(LeggiContenuto(e, QStringLiteral("Qve_Extra")), esito, QStringLiteral("Qve_Extra"));
            d.Qve = numero("Qve");
            d.Hveadj = numero("Hveadj");
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace Ventilazione

namespace ApportiTermici {

void ScriviApporti(const XmlNode& zona, const PaginaApportiTermici& pagina)
{
    const XmlNode sezione = zona.NewChild(QStringLiteral("Apporti_Termici_Interni"));
    for (const DatiApporto& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Apporto"));
        if (ElencoElementi::Segnaposto(d, &DatiApporto::Descrizione, PaginaApportiTermici::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        const double origine = mGlobalFunctions::LeggiNumero(QStringView(d.OrigineDeiDati));
        const int indice = mGlobal::ArrotondaIntero(origine);
        const QStringList& origini = ModuloB::ListaOriginiApporti();
        const XmlNode o = e.NewChild(QStringLiteral("Origine_Dei_Dati"));
        o.NewChild(kCodice, TestoNumero(origine + 1.0));
        o.NewChild(QStringLiteral("Descrizione"),
                   (indice >= 0 && indice < origini.size()) ? origini.at(indice) : QString());
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        ScriviScelta(e, QStringLiteral("Destinazione_Uso"), d.DestinazioneUso, ModuloB::ListaDestinazioniUso());
        // A gain left empty is written empty.
        e.NewChild(QStringLiteral("Apporti_Globali"), SezioniImpianto::TestoCampo(d.ApportiGlobali));
        e.NewChild(QStringLiteral("Apporti_Occupanti"), SezioniImpianto::TestoCampo(d.ApportiOccupanti));
        e.NewChild(QStringLiteral("Apporti_Apparecchiature"), SezioniImpianto::TestoCampo(d.ApportiApparecchiature));
        e.NewChild(QStringLiteral("Numero_Unita"), QString::number(d.NumeroUnita));
        e.NewChild(QStringLiteral("Superficie_Utile_Di_Pavimento"), TestoNumero(d.SuperficieUtileDiPavimento));
        e.NewChild(QStringLiteral("Apporti_Interni"), TestoNumero(d.ApportiInterni));
    }
}

bool LeggiApporti(const XmlNode& zona, PaginaApportiTermici& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Apporti_Termici_Interni"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Apporti_Termici_Interni"));
    if (!sezione)
        return esito.Concludi(messaggio);
    auto& elenco = pagina.Elementi;
    LeggiElenco(
        sezione, QStringLiteral("Apporto"), [&] { pagina.ResetForm(); },
        [&](int n) { pagina.AzzeraZonaApportiTermici(n); },
        [&](const XmlNode& e, int n) {
            DatiApporto& d = elenco[static_cast<std::size_t>(n)];
            const auto numero = [&](const char* tag) {
                const QString t = QString::fromLatin1(tag);
                return LeggiSingolo(e, t, esito, t);
            };
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.OrigineDeiDati = QString::number(
                IndiceSotto(e, QStringLiteral("Origine_Dei_Dati"), ModuloB::ListaOriginiApporti(), esito));
            d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
            d.DestinazioneUso = IndiceSotto(e, QStringLiteral("Destinazione_Uso"), ModuloB::ListaDestinazioniUso(), esito);
            // A gain empty or not given (a file written by hand) reads back
            // empty; the 0 of an older file, which wrote every gain, stays 0.
            const auto guadagno = [&](const char* tag) {
                return e.GetChildWithTag(QString::fromLatin1(tag)) ? SezioniImpianto::SingoloFacoltativo(e, tag, esito)
                                                                   : CampoSingolo();
            };
            d.ApportiGlobali = guadagno("Apporti_Globali");
            d.ApportiOccupanti = guadagno("Apporti_Occupanti");
            d.ApportiApparecchiature = guadagno("Apporti_Apparecchiature");
            d.NumeroUnita = LeggiIntero16(e.GetChildContent(QStringLiteral("Numero_Unita")), d.NumeroUnita, esito,
                                          QStringLiteral("Numero_Unita"));
            d.SuperficieUtileDiPavimento = numero("Superficie_Utile_Di_Pavimento");
            d.ApportiInterni = numero("Apporti_Interni");
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace ApportiTermici
