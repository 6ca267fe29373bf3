#include "document/sezioni/impianto_solare.h"

#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_liste.h"
#include "document/pagine/impianto_solare.h"
#include "document/sezioni/impianto_accumulo.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/liste_opzioni.h"
#include "app/numeri.h"

#include <algorithm>
#include <cmath>

using namespace SezioniImpianto;
using Sezioni::ScriviSceltaTesto;
using Sezioni::TestoBooleano;

namespace {

void ScriviCombo(const XmlNode& padre, const char* tag, int indice, const QStringList& lista)
{
    ScriviSceltaTesto(padre, T(tag), indice >= 0 ? indice + 1 : 0, mListe::VoceLista(lista, indice));
}

// A number field: an empty field is written empty, and read back empty.
QString Numero(const CampoNumero& campo) { return TestoCampo(campo); }

// A grid cell: the "0.00" text the cell shows, with "." ("" for an empty cell).
QString Cella(const CampoNumero& campo) { return TestoCampoFormato(campo, "0.00"); }

// A flag: ticked when the text reads as True, cleared otherwise.
bool Spunta(const XmlNode& nodo, const char* tag)
{
    const QString t = nodo.GetChildContent(T(tag)).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0.0;
}

// A choice read with the stored-number reader: missing or empty is no choice,
// a code outside the list too (reported).
int Indice(const XmlNode& nodo, const char* tag, const QStringList& lista, EsitoLettura& esito)
{
    return SceltaFacoltativa(nodo, tag, lista, esito);
}

CampoNumero NumeroLetto(const XmlNode& nodo, const char* tag, EsitoLettura& esito)
{
    return CampoDaFile(nodo.GetChildContent(T(tag)), esito, tag);
}

void ScriviCollettore(const XmlNode& st, const PaginaSolareTermico& p)
{
    using namespace ListeImpianto;
    const XmlNode dc = Contenitore(st, "Dati_Collettore");
    if (p.TipologiaCollettore < 0)
        return;
    ScriviCombo(dc, "Tipologia", p.TipologiaCollettore, ListaTipologieCollettore());
    if (p.CalcoloPer < 0)
        return;
    ScriviCombo(dc, "Calcolo_Per", p.CalcoloPer, ListaCalcoloPerSolare());
    if (p.CalcoloPer == 0)
        Foglia(dc, "Superficie", Numero(p.SuperficieApertura));
    else
        Foglia(dc, "Percentuale_Fabbisogno", Numero(p.PercentualeFabbisogno));
    Foglia(dc, "Inclinazione", Numero(p.Inclinazione));
    Foglia(dc, "Azimut", Numero(p.Azimut));

    const XmlNode el = Contenitore(st, "EtaLoop");
    if (p.Nloop >= 0) {
        ScriviCombo(el, "Origine_Dei_Dati", p.Nloop, ListaOriginiNloop());
        if (p.Nloop == 2) {
            Foglia(el, "Valore", Numero(p.NloopDefinito));
        } else {
            Foglia(el, "EtaZero", Numero(p.RendimentoCollettore));
            Foglia(el, "Usthx", Numero(p.CoeffScambio));
        }
    }
    const XmlNode ul = Contenitore(Contenitore(st, "X"), "ULoop");
    if (p.Uloop >= 0) {
        ScriviCombo(ul, "Origine_Dei_Dati", p.Uloop, ListaOriginiUloop());
        Foglia(ul, "A1", Numero(p.A1));
        Foglia(ul, "A2", Numero(p.A2));
    }
    const XmlNode y = Contenitore(st, "Y");
    const XmlNode iam = Contenitore(y, "IAM");
    ScriviCombo(iam, "Origine_Dei_Dati", p.IAM, ListaOriginiIAM());
    Foglia(iam, "Valore", Numero(p.IAMValore));
    const XmlNode r = Contenitore(y, "Riflettanza");
    // The list shows the reflectance in the user's form; the file keeps the
    // decimal comma the grid uses, so that it does not depend on the locale.
    const int rifl = p.Riflettanza;
    ScriviSceltaTesto(r, T("Origine_Dei_Dati"), rifl >= 0 && rifl <= NumeroSuperficiRiflettenti ? rifl + 1 : 0,
                      rifl == 0 ? ListaRiflettanza().first() : TestoSuperficieGriglia(rifl));
    const XmlNode codici = Contenitore(r, "Codice");
    const XmlNode valori = Contenitore(r, "Valore");
    const XmlNode descrizioni = Contenitore(r, "Descrizione");
    std::array<QString, 12> c, v, d;
    for (std::size_t m = 0; m < 12; ++m) {
        const int tipo = p.RiflettanzaMesi[m];
        const QString cella = TestoSuperficieGriglia(tipo);
        const qsizetype sep = cella.indexOf(QLatin1String(" - "));
        c[m] = QString::number(tipo);
        v[m] = sep < 0 ? QString() : cella.left(sep).replace(u',', u'.');
        d[m] = sep < 0 ? QString() : cella.mid(sep + 3);
    }
    ScriviMesi(codici, c);
    ScriviMesi(valori, v);
    ScriviMesi(descrizioni, d);
    const XmlNode ost = Contenitore(y, "Ostruzioni");
    const int numero = std::clamp(static_cast<int>(std::lround(CampiNumerici::Valore(p.NumeroOstruzioni))), 0,
                                  MaxOstruzioniSolari);
    // An emptied count is written empty, never 0.
    Foglia(ost, "Numero_Ostruzioni", p.NumeroOstruzioni ? QString::number(numero) : QString());
    for (int k = 0; k < numero && k < static_cast<int>(p.Ostruzioni.size()); ++k) {
        const OstruzioneSolare& o = p.Ostruzioni[static_cast<std::size_t>(k)];
        const XmlNode e = Contenitore(ost, "Ostruzione");
        Foglia(e, "Azimut_Scomparire", Cella(o.AzimutScomparire));
        Foglia(e, "Azimut_Apparire", Cella(o.AzimutApparire));
        Foglia(e, "Altezza", Cella(o.Altezza));
    }
}

// The collector data; a missing container ends them, never the rest.
void LeggiCollettore(const XmlNode& st, PaginaSolareTermico& p, EsitoLettura& esito)
{
    using namespace ListeImpianto;
    const XmlNode dc = st.GetChildWithTag(T("Dati_Collettore"));
    if (!dc)
        return;
    p.TipologiaCollettore = Indice(dc, "Tipologia", ListaTipologieCollettore(), esito);
    p.CalcoloPer = Indice(dc, "Calcolo_Per", ListaCalcoloPerSolare(), esito);
    if (p.CalcoloPer != 0)
        p.PercentualeFabbisogno = NumeroLetto(dc, "Percentuale_Fabbisogno", esito);
    else
        p.SuperficieApertura = NumeroLetto(dc, "Superficie", esito);
    p.Inclinazione = NumeroLetto(dc, "Inclinazione", esito);
    p.Azimut = NumeroLetto(dc, "Azimut", esito);

    const XmlNode el = st.GetChildWithTag(T("EtaLoop"));
    if (!el)
        return;
    p.Nloop = Indice(el, "Origine_Dei_Dati", ListaOriginiNloop(), esito);
    if (p.Nloop == 2) {
        p.NloopDefinito = NumeroLetto(el, "Valore", esito);
    } else {
        p.RendimentoCollettore = NumeroLetto(el, "EtaZero", esito);
        p.CoeffScambio = NumeroLetto(el, "Usthx", esito);
    }
    const XmlNode ul = st.GetChildWithTag(T("X")).GetChildWithTag(T("ULoop"));
    if (!ul)
        return;
    p.Uloop = Indice(ul, "Origine_Dei_Dati", ListaOriginiUloop(), esito);
    p.A1 = NumeroLetto(ul, "A1", esito);
    p.A2 = NumeroLetto(ul, "A2", esito);
    const XmlNode y = st.GetChildWithTag(T("Y"));
    const XmlNode iam = y.GetChildWithTag(T("IAM"));
    if (!iam)
        return;
    p.IAM = Indice(iam, "Origine_Dei_Dati", ListaOriginiIAM(), esito);
    p.IAMValore = NumeroLetto(iam, "Valore", esito);
    const XmlNode r = y.GetChildWithTag(T("Riflettanza"));
    if (!r)
        return;
    p.CambiaRiflettanza(Indice(r, "Origine_Dei_Dati", ListaRiflettanza(), esito));
    const XmlNode codici = r.GetChildWithTag(T("Codice"));
    if (!codici)
        return;
    for (int m = 1; m <= 12; ++m) {
        const double tipo = Sezioni::LeggiDoppio(Mese(codici, m), esito, T("Riflettanza"));
        const int t = static_cast<int>(std::lround(std::clamp(tipo, -1.0, 100.0)));
        if (t >= 1 && t <= NumeroSuperficiRiflettenti)
            p.RiflettanzaMesi[static_cast<std::size_t>(m - 1)] = t;
        else
            esito.Segnala(QStringLiteral("tipo di superficie non valido nel mese %1").arg(m));
    }
    const XmlNode ost = y.GetChildWithTag(T("Ostruzioni"));
    if (!ost)
        return;
    if (const XmlNode n = ost.GetChildWithTag(T("Numero_Ostruzioni")); n && n.GetContent().trimmed().isEmpty()) {
        // An emptied count: no rows, and the box empty.
        p.ImpostaNumeroOstruzioni(0);
        p.NumeroOstruzioni.reset();
        return;
    }
    const double numero = Sezioni::LeggiDoppio(ost, T("Numero_Ostruzioni"), esito, T("Numero_Ostruzioni"));
    if (numero < 0.0 || numero > MaxOstruzioniSolari)
        esito.Segnala(QStringLiteral("numero di ostruzioni fuori dai limiti"));
    p.ImpostaNumeroOstruzioni(static_cast<int>(std::lround(std::clamp(numero, 0.0, double(MaxOstruzioniSolari)))));
    XmlNode o = ost.GetChildWithTag(T("Ostruzione"));
    const int elementi = ost.GetNumChildren() - 1;
    for (int k = 0; o && k < elementi && k < static_cast<int>(p.Ostruzioni.size()); ++k) {
        OstruzioneSolare& r2 = p.Ostruzioni[static_cast<std::size_t>(k)];
        r2.AzimutScomparire = NumeroLetto(o, "Azimut_Scomparire", esito);
        r2.AzimutApparire = NumeroLetto(o, "Azimut_Apparire", esito);
        r2.Altezza = NumeroLetto(o, "Altezza", esito);
        o = o.NextSibling();
    }
}

} // namespace

namespace SolareTermico {

void xml_write_ST(const XmlNode& nodo, const PaginaSolareTermico& p, const PaginaAccumulo& accumuloSolare)
{
    using namespace ListeImpianto;
    const XmlNode st = Contenitore(nodo, "Solare_Termico");
    if (p.Utilizzo == 3)
        return;
    ScriviCombo(st, "Utilizzo", p.Utilizzo, ListaUtilizziSolare());
    if (p.OrigineDati >= 0) {
        ScriviCombo(st, "Origine_Dei_Dati", p.OrigineDati, ListaOriginiSolare());
        if (p.OrigineDati == 0) {
            std::array<QString, 12> mesi;
            for (std::size_t m = 0; m < 12; ++m)
                mesi[m] = Cella(p.Qsolout[m]);
            ScriviMesi(Contenitore(st, "Qsolout"), mesi);
        } else if (p.OrigineDati == 1) {
            ScriviCollettore(st, p);
        }
        Foglia(st, "Accumulo_SiNo", TestoBooleano(p.AccumuloAcqua));
        if (p.AccumuloAcqua) {
            const XmlNode as = Contenitore(st, "Accumulo_Solare");
            Foglia(as, "Vnom", Numero(p.Vnom));
            Foglia(as, "Riscaldatore_Ausiliario_SiNo", TestoBooleano(p.RiscaldatoreAusiliario));
            if (p.RiscaldatoreAusiliario) {
                const XmlNode ra = Contenitore(as, "Riscaldatore_Ausiliario");
                ScriviCombo(ra, "Tipo_Integrazione", p.Integrazione, ListaIntegrazioni());
                Foglia(ra, "Vbu", Numero(p.Vbu));
                ScriviCombo(ra, "Tipo_Tubazioni", p.PerditeDistribuzione, ListaPerditeDistribuzioneSolare());
            }
        }
        Foglia(st, "Circolazione_Forzata_Acqua", TestoBooleano(p.CircolazioneForzata));
        if (p.CircolazioneForzata) {
            const XmlNode fa = Contenitore(st, "Fabbisogno_Ausiliari");
            ScriviCombo(fa, "Origine_Dei_Dati", p.PotenzaAusiliari, ListaOriginiPotenzaAusiliariSolare());
            Foglia(fa, "Valore", p.PotenzaAusiliariCalcolata ? QStringLiteral("0") : Numero(p.PotenzaAusiliariValore));
        }
    }
    if (p.AccumuloPresente())
        SystemInfo::ScriviAccumulo(st, accumuloSolare);
}

bool xml_read_ST(const XmlNode& nodo, PaginaSolareTermico& p, PaginaAccumulo& accumuloSolare, QString* messaggio)
{
    using namespace ListeImpianto;
    EsitoLettura esito(QStringLiteral("Solare_Termico"));
    p.ResetForm();
    const XmlNode st = nodo.GetChildWithTag(T("Solare_Termico"));
    if (!st)
        return esito.Concludi(messaggio);
    p.Utilizzo = Indice(st, "Utilizzo", ListaUtilizziSolare(), esito);
    if (p.Utilizzo < 0 || p.Utilizzo == 3) {
        p.Utilizzo = 3;
        return esito.Concludi(messaggio);
    }
    p.OrigineDati = Indice(st, "Origine_Dei_Dati", ListaOriginiSolare(), esito);
    if (p.OrigineDati == 0) {
        const XmlNode q = st.GetChildWithTag(T("Qsolout"));
        if (!q)
            return esito.Concludi(messaggio);
        for (int m = 1; m <= 12; ++m)
            p.Qsolout[static_cast<std::size_t>(m - 1)] = CampoDaFile(Mese(q, m), esito, "Qsolout");
    } else {
        LeggiCollettore(st, p, esito);
    }

    p.AccumuloAcqua = Spunta(st, "Accumulo_SiNo");
    if (p.AccumuloAcqua) {
        const XmlNode as = st.GetChildWithTag(T("Accumulo_Solare"));
        if (!as)
            return esito.Concludi(messaggio);
        p.Vnom = NumeroLetto(as, "Vnom", esito);
        p.RiscaldatoreAusiliario = Spunta(as, "Riscaldatore_Ausiliario_SiNo");
        if (p.RiscaldatoreAusiliario) {
            const XmlNode ra = as.GetChildWithTag(T("Riscaldatore_Ausiliario"));
            if (!ra)
                return esito.Concludi(messaggio);
            p.Integrazione = Indice(ra, "Tipo_Integrazione", ListaIntegrazioni(), esito);
            p.Vbu = NumeroLetto(ra, "Vbu", esito);
            p.PerditeDistribuzione = Indice(ra, "Tipo_Tubazioni", ListaPerditeDistribuzioneSolare(), esito);
        }
    }
    p.CircolazioneForzata = Spunta(st, "Circolazione_Forzata_Acqua");
    if (p.CircolazioneForzata) {
        const XmlNode fa = st.GetChildWithTag(T("Fabbisogno_Ausiliari"));
        if (!fa)
            return esito.Concludi(messaggio);
        p.PotenzaAusiliari = Indice(fa, "Origine_Dei_Dati", ListaOriginiPotenzaAusiliariSolare(), esito);
        // Worked out from the share of the need, the power is stored as "0"
        // and shown as "CALC", as the page left it.
        p.PotenzaAusiliariCalcolata = p.OrigineDati == 1 && p.PotenzaAusiliari == 1 && p.CalcoloPer == 1;
        if (p.PotenzaAusiliariCalcolata)
            p.PotenzaAusiliariValore.reset();
        else
            p.PotenzaAusiliariValore = NumeroLetto(fa, "Valore", esito);
    }
    if (p.AccumuloAcqua) {
        QString m;
        if (!SystemInfo::LeggiAccumulo(st, accumuloSolare, &m))
            esito.Segnala(m);
        // The solar storage always stands in an unheated room.
        accumuloSolare.AmbienteNonRiscaldato = true;
    }
    return esito.Concludi(messaggio);
}

} // namespace SolareTermico
