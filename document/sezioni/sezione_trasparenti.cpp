#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/elenco_elementi.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_generali.h"
#include "app/liste_zona.h"
#include "app/numeri.h"

using namespace Sezioni;

namespace {

const QString kCodice = QStringLiteral("Codice");
const QString kOrigine = QStringLiteral("Origine_Dei_Dati");

QString Testo(const char* tag) { return QString::fromLatin1(tag); }

// A list choice of a window: a missing choice element or a code that cannot
// be used leaves the field as it was.
void Scegli(const XmlNode& scelta, const QStringList& voci, int& campo, EsitoLettura& esito, const QString& tag)
{
    if (!scelta) {
        esito.Segnala(QStringLiteral("manca \"%1\"").arg(tag));
        return;
    }
    EsitoLettura locale(QString{});
    const int indice = LeggiIndiceScelta(scelta, voci, locale, tag);
    esito.RiportaAvvisi(locale);
    if (locale.Riuscita()) {
        campo = indice;
    } else {
        const QString codice = scelta.GetChildContent(kCodice);
        esito.Segnala(SceltaNonConservata(
            tag, codice.trimmed().isEmpty() ? scelta.GetChildContent(QStringLiteral("Descrizione")) : codice));
    }
}

void ScriviStato(const XmlNode& gruppo, bool stato) { gruppo.NewChild(QStringLiteral("Stato"), TestoBooleano(stato)); }

void LeggiStato(const XmlNode& gruppo, bool& stato, EsitoLettura& esito)
{
    const QString testo = gruppo.GetChildContent(QStringLiteral("Stato"));
    if (!testo.isEmpty())
        LeggiBooleanoA(testo, stato, esito, QStringLiteral("Stato"));
}

} // namespace

namespace Involucro {

void ScriviTrasparenti(const XmlNode& involucro, const PaginaInvolucroTrasparente& pagina)
{
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Trasparenti"));
    const QStringList& mesi = ModuloA::NomiMesiBrevi();
    for (const DatiTrasparente& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Trasparente"));
        if (ElencoElementi::Segnaposto(d, &DatiTrasparente::Descrizione, PaginaInvolucroTrasparente::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        ScriviScelta(e, kOrigine, d.Origine_Dei_Dati, ModuloB::ListaOriginiTrasmittanzaTrasparenti());
        e.NewChild(QStringLiteral("Codice_Struttura"), d.Codice_Struttura);
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        // 0 is the box emptied, which the page's check names: written empty.
        e.NewChild(QStringLiteral("Numero_Serramenti"),
                   d.Numero_Serramenti == 0 ? QString() : QString::number(d.Numero_Serramenti));
        e.NewChild(QStringLiteral("Superficie_Serramento"), TestoNumero(d.Superficie_Serramento));
        ScriviScelta(e, QStringLiteral("Esposizione"), d.Esposizione, ModuloB::ListaEsposizioni());

        const XmlNode tt = e.NewChild(QStringLiteral("Trasmittanza_Termica"));
        ScriviScelta(tt, QStringLiteral("Prospetto_Selezionato"), d.Prospetto_Selezionato,
                     ModuloB::ListaProspettiTrasparenti());
        ScriviScelta(tt, QStringLiteral("Tipo_Vetrata"), d.Tipo_Vetrata, ModuloB::ListaTipiVetrata());
        const QStringList& ug = ModuloB::ListaValoriUg();
        if (d.Ug >= 0 && d.Ug < ug.size())
            ScriviSceltaTesto(tt, QStringLiteral("Ug"), d.Ug + 1,
                              d.Tipo_Vetrata == 0 ? QStringLiteral("5.7")
                                                  : mGlobalFunctions::ConvertiVirgolaInPunto(ug.at(d.Ug)));
        else
            ScriviSceltaTesto(tt, QStringLiteral("Ug"), 0, QString());
        const QStringList& uf = ModuloB::ListaValoriUf();
        const bool ufValido = d.Uf >= 0 && d.Uf < uf.size();
        ScriviSceltaTesto(tt, QStringLiteral("Uf"), ufValido ? d.Uf + 1 : 0,
                          ufValido ? mGlobalFunctions::ConvertiVirgolaInPunto(uf.at(d.Uf)) : QString());
        tt.NewChild(QStringLiteral("Valore"), TestoFormato(d.Trasmittanza_Termica, "0.000"));

        e.NewChild(QStringLiteral("Emissivita_Superficie_Esterna"), TestoNumero(d.Emissivita_Superficie_Esterna));

        const XmlNode co = e.NewChild(QStringLiteral("Chiusure_Oscuranti"));
        ScriviStato(co, d.Chiusure_Oscuranti_Stato);
        ScriviScelta(co, kOrigine, d.Chiusure_Oscuranti_Origine, ModuloB::ListaOriginiChiusure());
        ScriviScelta(co, QStringLiteral("Tipo_Chiusura"), d.Tipo_Chiusura, ModuloB::ListaTipiChiusura());
        ScriviScelta(co, QStringLiteral("Permeabilita_Chiusura"), d.Permeabilita_Chiusura,
                     ModuloB::ListaPermeabilitaChiusura());
        co.NewChild(QStringLiteral("Resistenza_Termica_Addizionale"), TestoNumero(d.Resistenza_Termica_Addizionale));

        const XmlNode tes = e.NewChild(QStringLiteral("Trasmittanza_Energia_Solare"));
        ScriviScelta(tes, kOrigine, d.Trasmittanza_Energia_Solare_Origine, ModuloB::ListaOriginiTrasmittanzaSolare());
        ScriviScelta(tes, QStringLiteral("Tipo_Vetro"), d.Tipo_Vetro, ModuloB::ListaTipiVetro());
        tes.NewChild(QStringLiteral("Ggl"), TestoNumero(d.Ggl));

        e.NewChild(QStringLiteral("Superficie_Vetro"), TestoNumero(d.Superficie_Vetro));

        const XmlNode sp = e.NewChild(QStringLiteral("Schermatura_Permanente"));
        ScriviStato(sp, d.Schermatura_Permanente_Stato);
        ScriviScelta(sp, kOrigine, d.Schermatura_Permanente_Origine, ModuloB::ListaOriginiSchermature());
        ScriviScelta(sp, QStringLiteral("Tipo_Tenda"), d.Tipo_Tenda, ModuloB::ListaTipiTenda());
        // The transmissions of the element's own curtain type.
        ScriviScelta(sp, QStringLiteral("Trasmissione_Tenda"), d.Trasmissione_Tenda,
                     PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(d.Tipo_Tenda));
        ScriviScelta(sp, QStringLiteral("Posizione_Tenda"), d.Posizione_Tenda, ModuloB::ListaPosizioniTenda());
        sp.NewChild(QStringLiteral("Fglsh"), TestoNumero(d.Fglsh));

        const XmlNode sm = e.NewChild(QStringLiteral("Schermatura_Mobile"));
        ScriviStato(sm, d.Schermatura_Mobile_Stato);
        sm.NewChild(QStringLiteral("Gglsh"), TestoNumero(d.Gglsh));

        ScriviOstruzioniAggetti(e, d.Ostruzioni_Distanza, d.Ostruzioni_Altezza, d.Ostruzioni_Angolo,
                                d.Orizzontale_Distanza, d.Orizzontale_Profondita, d.Orizzontale_Angolo,
                                d.Verticale_Distanza, d.Verticale_Profondita, d.Verticale_Angolo);
        e.NewChild(QStringLiteral("Fr"), TestoNumero(d.Fr));
        e.NewChild(QStringLiteral("Rse"), QStringLiteral("0.04"));
        e.NewChild(QStringLiteral("hr"), TestoNumero(5.0f * d.Emissivita_Superficie_Esterna));
        e.NewChild(QStringLiteral("Dter"), QStringLiteral("11"));
        const XmlNode asol = e.NewChild(QStringLiteral("Asol"));
        for (int m = 0; m < 12; ++m)
            asol.AddAttribute(mesi.at(m), TestoNumero(d.Asol[static_cast<std::size_t>(m)]));
    }
}

bool LeggiTrasparenti(const XmlNode& zona, PaginaInvolucroTrasparente& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Trasparenti"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Trasparenti"));
    if (!sezione)
        return esito.Concludi(messaggio);
    LeggiElenco(
        sezione, QStringLiteral("Trasparente"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraElemento(n); },
        [&](const XmlNode& e, int n) {
            DatiTrasparente& d = pagina.Elementi[static_cast<std::size_t>(n)];
            const auto numero = [&](const XmlNode& padre, const char* tag) {
                return LeggiSingolo(padre, Testo(tag), esito, Testo(tag));
            };
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            Scegli(e.GetChildWithTag(kOrigine), ModuloB::ListaOriginiTrasmittanzaTrasparenti(), d.Origine_Dei_Dati,
                   esito, kOrigine);
            if (d.Origine_Dei_Dati == 2)
                d.Codice_Struttura = e.GetChildContent(QStringLiteral("Codice_Struttura"));
            d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
            d.Numero_Serramenti = LeggiIntero16(e.GetChildContent(QStringLiteral("Numero_Serramenti")),
                                                d.Numero_Serramenti, esito, QStringLiteral("Numero_Serramenti"));
            d.Superficie_Serramento = numero(e, "Superficie_Serramento");
            Scegli(e.SearchForTag(XmlNode(), QStringLiteral("Esposizione")), ModuloB::ListaEsposizioni(),
                   d.Esposizione, esito, QStringLiteral("Esposizione"));

            const XmlNode tt = e.GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
            const auto sceltaTt = [&](const char* tag, const QStringList& lista, int& campo) {
                Scegli(tt.GetChildWithTag(Testo(tag)), lista, campo, esito, Testo(tag));
            };
            sceltaTt("Prospetto_Selezionato", ModuloB::ListaProspettiTrasparenti(), d.Prospetto_Selezionato);
            sceltaTt("Tipo_Vetrata", ModuloB::ListaTipiVetrata(), d.Tipo_Vetrata);
            sceltaTt("Ug", ModuloB::ListaValoriUg(), d.Ug);
            sceltaTt("Uf", ModuloB::ListaValoriUf(), d.Uf);
            d.Trasmittanza_Termica = LeggiSingolo(mCalcolo::LeggiContenuto(e, QStringLiteral("Trasmittanza_Termica"),
                                                                           QStringLiteral("Valore")),
                                                  esito, QStringLiteral("Trasmittanza_Termica"));
            d.Emissivita_Superficie_Esterna = numero(e, "Emissivita_Superficie_Esterna");
            // A file with the radiative coefficient the calculation reads but
            // without the emissivity it comes from (hr = 5 e) keeps it.
            if (!e.HasChildWithTag(QStringLiteral("Emissivita_Superficie_Esterna")) && e.HasChildWithTag(QStringLiteral("hr")))
                d.Emissivita_Superficie_Esterna = numero(e, "hr") / 5.0f;

            if (const XmlNode co = e.SearchForTag(XmlNode(), QStringLiteral("Chiusure_Oscuranti"))) {
                LeggiStato(co, d.Chiusure_Oscuranti_Stato, esito);
                Scegli(co.SearchForTag(XmlNode(), kOrigine), ModuloB::ListaOriginiChiusure(),
                       d.Chiusure_Oscuranti_Origine, esito, QStringLiteral("Chiusure_Oscuranti"));
                Scegli(co.GetChildWithTag(QStringLiteral("Tipo_Chiusura")), ModuloB::ListaTipiChiusura(),
                       d.Tipo_Chiusura, esito, QStringLiteral("Tipo_Chiusura"));
                Scegli(co.GetChildWithTag(QStringLiteral("Permeabilita_Chiusura")),
                       ModuloB::ListaPermeabilitaChiusura(), d.Permeabilita_Chiusura, esito,
                       QStringLiteral("Permeabilita_Chiusura"));
                d.Resistenza_Termica_Addizionale = numero(co, "Resistenza_Termica_Addizionale");
            }
            if (const XmlNode tes = e.SearchForTag(XmlNode(), QStringLiteral("Trasmittanza_Energia_Solare"))) {
                Scegli(tes.SearchForTag(XmlNode(), kOrigine), ModuloB::ListaOriginiTrasmittanzaSolare(),
                       d.Trasmittanza_Energia_Solare_Origine, esito, QStringLiteral("Trasmittanza_Energia_Solare"));
                Scegli(tes.GetChildWithTag(QStringLiteral("Tipo_Vetro")), ModuloB::ListaTipiVetro(), d.Tipo_Vetro,
                       esito, QStringLiteral("Tipo_Vetro"));
                d.Ggl = numero(tes, "Ggl");
                d.Superficie_Vetro = numero(e, "Superficie_Vetro");
            }
            if (const XmlNode sp = e.SearchForTag(XmlNode(), QStringLiteral("Schermatura_Permanente"))) {
                LeggiStato(sp, d.Schermatura_Permanente_Stato, esito);
                Scegli(sp.SearchForTag(XmlNode(), kOrigine), ModuloB::ListaOriginiSchermature(),
                       d.Schermatura_Permanente_Origine, esito, QStringLiteral("Schermatura_Permanente"));
                Scegli(sp.GetChildWithTag(QStringLiteral("Tipo_Tenda")), ModuloB::ListaTipiTenda(), d.Tipo_Tenda,
                       esito, QStringLiteral("Tipo_Tenda"));
                Scegli(sp.GetChildWithTag(QStringLiteral("Trasmissione_Tenda")),
                       PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(d.Tipo_Tenda), d.Trasmissione_Tenda,
                       esito, QStringLiteral("Trasmissione_Tenda"));
                Scegli(sp.GetChildWithTag(QStringLiteral("Posizione_Tenda")), ModuloB::ListaPosizioniTenda(),
                       d.Posizione_Tenda, esito, QStringLiteral("Posizione_Tenda"));
                d.Fglsh = numero(sp, "Fglsh");
            }
            if (const XmlNode sm = e.SearchForTag(XmlNode(), QStringLiteral("Schermatura_Mobile"))) {
                LeggiStato(sm, d.Schermatura_Mobile_Stato, esito);
                d.Gglsh = numero(sm, "Gglsh");
            } else {
                esito.Segnala(QStringLiteral("manca \"Schermatura_Mobile\""));
            }
            LeggiOstruzioniAggetti(e, d.Ostruzioni_Distanza, d.Ostruzioni_Altezza, d.Ostruzioni_Angolo,
                                   d.Orizzontale_Distanza, d.Orizzontale_Profondita, d.Orizzontale_Angolo,
                                   d.Verticale_Distanza, d.Verticale_Profondita, d.Verticale_Angolo, esito);
            d.Fr = numero(e, "Fr");
            if (const XmlNode asol = e.SearchForTag(XmlNode(), QStringLiteral("Asol"))) {
                const int attributi = qMin(12, asol.NumAttributes());
                for (int m = 0; m < attributi; ++m)
                    d.Asol[static_cast<std::size_t>(m)] =
                        LeggiSingolo(asol.GetAttributeValue(m), esito, QStringLiteral("Asol"));
                if (attributi < 12)
                    esito.Segnala(QStringLiteral("\"Asol\" con %1 valori mensili invece di 12").arg(attributi));
            } else {
                esito.Segnala(QStringLiteral("manca \"Asol\""));
            }
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace Involucro
