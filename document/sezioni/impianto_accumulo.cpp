#include "document/sezioni/impianto_accumulo.h"

#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/liste_opzioni.h"

using namespace SezioniImpianto;
using Sezioni::ScriviSceltaTesto;
using Sezioni::TestoBooleano;
using Sezioni::TestoNumero;

namespace SystemInfo {

void ScriviAccumulo(const XmlNode& nodo, const PaginaAccumulo& pagina)
{
    const DatiAccumulo& d = pagina.Dati;
    const int origine = pagina.OrigineDati;
    int origineKBoll = 0;
    QString testoKBoll;
    // The boxes the origin hides are written empty, like an empty box shown:
    // the origin's question emptied them, and 0 is a value nobody typed.
    CampoSingolo superficie, spessore, conduttivita, kBoll, tMedia, tAmbiente;
    CampoNumero perditeOrarie;
    if (origine == 0) {
        origineKBoll = d.OrigineKBoll;
        testoKBoll = mListe::VoceLista(ListeImpianto::ListaOriginiKBoll(), origineKBoll);
        if (origineKBoll == 0) {
            superficie = d.SuperficieEsterna;
            spessore = d.SpessoreIsolante;
            conduttivita = d.ConduttivitaIsolante;
        }
        kBoll = d.KBoll;
        tMedia = d.TMediaAccumulo;
        tAmbiente = d.TAmbiente;
    } else {
        perditeOrarie = pagina.Qls;
    }

    const XmlNode a = Contenitore(nodo, "Accumulo");
    if (!pagina.AccumuloPresente)
        return;
    Foglia(a, "Accumulo_SiNo", QStringLiteral("True"));
    const XmlNode p = Contenitore(a, "Perdite_Accumulo");
    ScriviSceltaTesto(p, T("Origine_Dei_Dati"), origine >= 0 ? origine + 1 : 0,
                      mListe::VoceLista(ListeImpianto::ListaOriginiPerditeAccumulo(), origine));
    const XmlNode k = Contenitore(p, "Calcolo_KBoll");
    ScriviSceltaTesto(k, T("Origine_Dei_Dati"), origineKBoll >= 0 ? origineKBoll + 1 : 0, testoKBoll);
    Foglia(k, "Superficie_Esterna", TestoCampo(superficie));
    Foglia(k, "Spessore_Isolante_Acc", TestoCampo(spessore));
    Foglia(k, "Conduttivita_Isolante", TestoCampo(conduttivita));
    Foglia(k, "KBoll", TestoCampo(kBoll));
    Foglia(p, "TMedia_Accumulo", TestoCampo(tMedia));
    Foglia(p, "T_Ambiente", TestoCampo(tAmbiente));
    Foglia(p, "In_Ambiente_Non_Risc", TestoBooleano(pagina.AmbienteNonRiscaldato));
    Foglia(p, "Perdite_Orarie_Accumulo", TestoCampo(perditeOrarie));
}

bool LeggiAccumulo(const XmlNode& nodo, PaginaAccumulo& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Accumulo"));
    const XmlNode a = nodo.GetChildWithTag(T("Accumulo"));
    if (!a || a.GetNumChildren() == 0)
        return esito.Concludi(messaggio);
    bool presente = pagina.AccumuloPresente;
    BooleanoA(a, "Accumulo_SiNo", presente, esito);
    pagina.ImpostaAccumuloPresente(presente);
    const XmlNode p = Richiesto(a, "Perdite_Accumulo", esito);
    pagina.OrigineDati = Scelta(p, "Origine_Dei_Dati", ListeImpianto::ListaOriginiPerditeAccumulo(), esito);
    DatiAccumulo& d = pagina.Dati;
    if (pagina.OrigineDati == 0) {
        const XmlNode k = Richiesto(p, "Calcolo_KBoll", esito);
        d.OrigineKBoll = Scelta(k, "Origine_Dei_Dati", ListeImpianto::ListaOriginiKBoll(), esito);
        if (d.OrigineKBoll == 0) {
            d.SuperficieEsterna = SingoloFacoltativo(k, "Superficie_Esterna", esito);
            d.SpessoreIsolante = SingoloFacoltativo(k, "Spessore_Isolante_Acc", esito);
            d.ConduttivitaIsolante = SingoloFacoltativo(k, "Conduttivita_Isolante", esito);
        }
        d.KBoll = SingoloFacoltativo(k, "KBoll", esito);
        d.TMediaAccumulo = SingoloFacoltativo(p, "TMedia_Accumulo", esito);
        d.TAmbiente = SingoloFacoltativo(p, "T_Ambiente", esito);
    } else if (pagina.OrigineDati == 1) {
        pagina.Qls = CampoDaFile(p.GetChildContent(T("Perdite_Orarie_Accumulo")), esito, "Perdite_Orarie_Accumulo");
    }
    BooleanoA(p, "In_Ambiente_Non_Risc", pagina.AmbienteNonRiscaldato, esito);
    return esito.Concludi(messaggio);
}

} // namespace SystemInfo
