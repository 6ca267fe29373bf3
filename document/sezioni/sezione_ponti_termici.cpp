#include "document/pagine/pagina_ponti_termici.h"
#include "document/pagine/elenco_elementi.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezione_involucro.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"

using namespace Sezioni;

namespace SystemInfo {

void ScriviPontiTermici(const XmlNode& involucro, const PaginaPontiTermici& pagina)
{
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Ponti_Termici"));
    for (const DatiPonteTermico& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Ponte_Termico"));
        if (ElencoElementi::Segnaposto(d, &DatiPonteTermico::Descrizione, PaginaPontiTermici::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        ScriviScelta(e, QStringLiteral("Origine_Dati_Struttura"), d.OrigineDatiStruttura,
                     mArrayCombo::ListaOriginiPonteTermico());
        e.NewChild(QStringLiteral("Codice_Struttura"), d.CodiceStruttura);
        e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
        e.NewChild(QStringLiteral("Lunghezza_PT"), TestoNumero(d.Lunghezza));
        const XmlNode tt = e.NewChild(QStringLiteral("Trasmittanza_Termica"));
        ScriviScelta(tt, QStringLiteral("Origine_Dei_Dati"), d.OrigineDati, mArrayCombo1::ListaOriginiPsiPonteTermico());
        ScriviScelta(tt, QStringLiteral("Tipo_Di_Ponte_Termico"), d.TipoPonteTermico,
                     mArrayCombo1::ListaTipiPonteTermico());
        tt.NewChild(QStringLiteral("Immagine_Ponte_Termico"), QString::number(d.ImmaginePonteTermico));
        ScriviScelta(tt, QStringLiteral("Dimensioni_Ponte_Termico"), d.DimensioniPonteTermico,
                     mArrayCombo1::ListaDimensioniPonteTermico());
        tt.NewChild(QStringLiteral("Valore"), TestoNumero(d.Trasmittanza));
        tt.NewChild(QStringLiteral("Ponte_Termico_Condiviso"), TestoBooleano(d.PonteTermicoCondiviso));
        tt.NewChild(QStringLiteral("Valore_Effettivo"), TestoNumero(d.ValoreEffettivo));
    }
}

bool LeggiPontiTermici(const XmlNode& zona, PaginaPontiTermici& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Ponti_Termici"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Ponti_Termici"));
    if (!sezione)
        return esito.Concludi(messaggio);
    LeggiElenco(
        sezione, QStringLiteral("Ponte_Termico"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraPT(n); },
        [&](const XmlNode& e, int n) {
            DatiPonteTermico& d = pagina.Elementi[static_cast<std::size_t>(n)];
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.OrigineDatiStruttura = IndiceSotto(e, QStringLiteral("Origine_Dati_Struttura"),
                                                 mArrayCombo::ListaOriginiPonteTermico(), esito);
            if (d.OrigineDatiStruttura == 0)
                d.CodiceStruttura = e.GetChildContent(QStringLiteral("Codice_Struttura"));
            d.Descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
            d.Lunghezza = LeggiSingolo(e, QStringLiteral("Lunghezza_PT"), esito, QStringLiteral("Lunghezza_PT"));
            const XmlNode tt = e.SearchForTag(XmlNode(), QStringLiteral("Trasmittanza_Termica"));
            if (!tt) {
                esito.Segnala(QStringLiteral("manca \"Trasmittanza_Termica\""));
                return;
            }
            d.OrigineDati = IndiceSotto(tt, QStringLiteral("Origine_Dei_Dati"),
                                        mArrayCombo1::ListaOriginiPsiPonteTermico(), esito);
            if (d.OrigineDati == 0) {
                d.TipoPonteTermico = IndiceSotto(tt, QStringLiteral("Tipo_Di_Ponte_Termico"),
                                                 mArrayCombo1::ListaTipiPonteTermico(), esito);
                d.ImmaginePonteTermico = LeggiIntero16(tt.GetChildContent(QStringLiteral("Immagine_Ponte_Termico")),
                                                       0, esito, QStringLiteral("Immagine_Ponte_Termico"));
                d.DimensioniPonteTermico = IndiceSotto(tt, QStringLiteral("Dimensioni_Ponte_Termico"),
                                                       mArrayCombo1::ListaDimensioniPonteTermico(), esito);
            }
            d.Trasmittanza = LeggiSingolo(tt, QStringLiteral("Valore"), esito, QStringLiteral("Valore"));
            LeggiBooleanoA(tt.GetChildContent(QStringLiteral("Ponte_Termico_Condiviso")), d.PonteTermicoCondiviso, esito,
                           QStringLiteral("Ponte_Termico_Condiviso"));
            d.ValoreEffettivo = LeggiSingolo(tt, QStringLiteral("Valore_Effettivo"), esito,
                                             QStringLiteral("Valore_Effettivo"));
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace SystemInfo
