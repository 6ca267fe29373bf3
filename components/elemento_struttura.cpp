#include "components/elemento_struttura.h"

#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_strutture.h"
#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/allineamento.h"
#include "components/calcolo_componente.h"
#include "components/physics/stratigrafia.h"
#include "xml/percorsi_xml.h"

#include <algorithm>

using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;
using mGlobalFunctions::ConvertiVirgolaInPunto;

namespace {

const QString TagCodice = QStringLiteral("Codice");
const QString TagDescrizione = QStringLiteral("Descrizione");
const QString TagDati = QStringLiteral("Dati_Componente");
const QString TagOrigine = QStringLiteral("Origine_Dei_Dati");

QString Vf(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

double Num(const QString& t) { return mGlobalFunctions::LeggiNumero(QStringView(t)); }

// A stored number shown with the locale's symbols in a pattern. A value the
// file does not hold is unknown: shown empty, never as 0.
QString Mostra(const QString& t, const char* formato)
{
    return t.trimmed().isEmpty() ? QString() : mGlobal::FormattaNumeroLocale(Num(t), formato);
}
// The stored time shift shown as a positive lag, to the hundredth of an hour
// it is calculated to: files hold it with its sign, some of before without.
QString SfasamentoMostrato(const QString& t)
{
    return t.trimmed().isEmpty() ? QString() : mGlobal::FormattaNumeroLocale(mGlobal::SfasamentoNelGiorno(Num(t)), "0.00");
}
// A stored number shown as a field shows a number: general form; empty stays empty.
QString MostraGenerale(const QString& t)
{
    return t.trimmed().isEmpty() ? QString() : mGlobal::TestoNumeroLocale(Num(t));
}

// A stored summer limit as the check grid shows it after a calculation: "-"
// for none (stored as "-" or 0), never "0".
QString MostraLimiteEstivo(const QString& t)
{
    const QString testo = t.trimmed();
    if (testo.isEmpty())
        return {};
    if (testo == u"-" || Num(testo) == 0.0)
        return QStringLiteral("-");
    return MostraGenerale(testo);
}

// A list choice: Codice = index + 1 ("0" for none), Descrizione = its text.
void Scelta(const XmlNode& padre, const QString& tag, int indice, const QStringList& lista)
{
    XmlNode n = padre.NewChild(tag);
    const bool valido = indice >= 0 && indice < lista.size();
    n.NewChild(TagCodice, QString::number(valido ? indice + 1 : 0));
    n.NewChild(TagDescrizione, valido ? lista.at(indice) : QString());
}

// Reads a list index back from padre/tag/Codice: code - 1, -1 for "0". A code
// missing or not a whole number is a damage: reported, the fallback kept.
struct Lettore
{
    QStringList* problemi = nullptr;
    QString contesto;

    int Indice(const XmlNode& padre, const QString& tag, int ripiego, int massimo) const
    {
        const XmlNode n = padre.GetChildWithTag(tag);
        const QString testo = n ? n.GetChildContent(TagCodice).trimmed() : QString();
        bool ok = false;
        const int codice = testo.toInt(&ok);
        if (!n || !ok || codice < 0 || codice > massimo) {
            if (problemi)
                problemi->append(contesto + QStringLiteral(": codice non valido in \"") + tag + QStringLiteral("\""));
            return ripiego;
        }
        return codice - 1;
    }
};

// A typed number written as typed, "," turned into ".".
void Input(const XmlNode& padre, const QString& tag, const QString& testo)
{
    padre.NewChild(tag, ConvertiVirgolaInPunto(testo));
}

// A grid cell of a layer: read with the locale's conversion, written in the
// pattern with "."; an empty cell empty, a text that is no number unchanged.
QString CellaNumerica(const QString& testo, const char* formato)
{
    if (testo.trimmed().isEmpty())
        return QString();
    const auto v = mGlobalFunctions::LeggiNumeroUtente(testo);
    if (!v)
        return testo;
    return mGlobal::FormattaNumero(*v, formato);
}

// A layer's conductivity stored as the grid shows it (four decimals when it has them).
QString CellaConduttivita(const QString& testo)
{
    const auto v = testo.trimmed().isEmpty() ? std::nullopt : mGlobalFunctions::LeggiNumeroUtente(testo);
    return v ? CellaNumerica(testo, mCalcoloComponente::FormatoConduttivita(*v)) : CellaNumerica(testo, "0.000");
}

QString Riga(const QStringList& l, int i) { return i >= 0 && i < l.size() ? l.at(i) : QString(); }

const QStringList Mesi = {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                          QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                          QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                          QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};

void Mensile(const XmlNode& padre, const QString& tag, const std::function<QString(int)>& valore)
{
    XmlNode n = padre.NewChild(tag);
    for (int m = 1; m <= 12; ++m)
        n.AddAttribute(Mesi.at(m - 1), valore(m));
}

QString NumeroPunto(double v, const char* formato) { return ConvertiVirgolaInPunto(mGlobal::FormattaNumero(v, formato)); }

// The time shift as files keep it: the EN ISO 13786 lag, negative, to three
// decimals, as the structure alignment writes it; the grid shows it as a
// positive lag (a typed one too).
QString SfasamentoInFile(const QString& mostrato)
{
    if (mostrato.trimmed().isEmpty())
        return {};
    const double ore = Num(mostrato);
    return NumeroPunto(ore > 0.0 ? -ore : ore, "0.000");
}

} // namespace

// --- Window editors ---------------------------------------------------------------------

namespace mElementoStruttura {

const QStringList& ListaOriginiDimensioni()
{
    static const QStringList l{QStringLiteral("Inserimento manuale"), QStringLiteral("Autocomposizione")};
    return l;
}
const QStringList& ListaOriginiTelaio()
{
    static const QStringList l{QStringLiteral("UNI EN ISO 10077-1:2007 Appendice D"), QStringLiteral("Inserimento manuale")};
    return l;
}
const QStringList& ListaTipiTelaio()
{
    static const QStringList l{QString::fromUtf8("Legno duro (densità 700 Kg/m³)"),
                               QString::fromUtf8("Legno tenero (densità 500 Kg/m³)"),
                               QStringLiteral("Telai metallici con taglio termico"),
                               QStringLiteral("Telai metallici senza taglio termico"),
                               QStringLiteral("Poliuretano con anima di metallo"),
                               QStringLiteral("Poliuretano con una camera"),
                               QStringLiteral("PVC - profilo vuoto con due camere"),
                               QStringLiteral("PVC - profilo vuoto con tre camere")};
    return l;
}
const QStringList& ListaOriginiVetro()
{
    static const QStringList l{QStringLiteral("UNI EN ISO 10077-1:2007  paragrafo 5.2"), QStringLiteral("Inserimento manuale")};
    return l;
}
const QStringList& ListaOriginiDistanziatore()
{
    static const QStringList l{QStringLiteral("UNI EN ISO 10077-1:2007  Appendice E"), QStringLiteral("Inserimento manuale")};
    return l;
}
const QStringList& ListaTrattamenti()
{
    static const QStringList l{QStringLiteral("Vetro non rivestito"), QString::fromUtf8("Vetro rivestito a bassa emissività")};
    return l;
}
static const QStringList& ListaOriginiPannelli()
{
    static const QStringList l{QStringLiteral("Inserimento manuale")};
    return l;
}

} // namespace mElementoStruttura

using namespace mElementoStruttura;

void FinestraMostrata::Azzera()
{
    *this = FinestraMostrata{};
    ImpostaLastre(1);
}

void FinestraMostrata::ImpostaLastre(int lastre)
{
    lastre = std::clamp(lastre, 1, 3);
    NumeroLastre = lastre;
    QList<VetroMostrato> righe;
    for (int i = 1; i <= lastre; ++i) {
        const QString et = QStringLiteral("Vetro %1").arg(i);
        VetroMostrato v;
        auto vecchio = std::find_if(Vetri.begin(), Vetri.end(), [&](const VetroMostrato& x) { return x.Etichetta == et; });
        if (vecchio != Vetri.end()) {
            v = *vecchio;
        } else {
            v.Etichetta = et;
            v.Conduttivita = mGlobal::FormattaNumeroLocale(1.0, "0.000");
            v.Emissivita = mGlobal::TestoNumeroLocale(0.837);
        }
        righe.append(v);
        if (i < lastre) {
            const QString eg = QStringLiteral("Intercapedine %1").arg(i);
            auto g = std::find_if(Vetri.begin(), Vetri.end(), [&](const VetroMostrato& x) { return x.Etichetta == eg; });
            VetroMostrato gap;
            gap.Etichetta = eg;
            righe.append(g != Vetri.end() ? *g : gap);
        }
    }
    Vetri = righe;
}

void ElementoMostrato::Azzera()
{
    *this = ElementoMostrato{};
    for (auto& f : Finestre)
        f.Azzera();
}

namespace {

void ScriviTelaioPannelliVetro(const XmlNode& el, const FinestraMostrata& f, bool intera)
{
    if (intera) {
        Input(el, QStringLiteral("Lg"), f.Lg);
        XmlNode t = el.NewChild(QStringLiteral("Telaio"));
        Scelta(t, TagOrigine, f.OrigineTelaio, ListaOriginiTelaio());
        if (f.OrigineTelaio == 0) {
            Scelta(t, QStringLiteral("Tipo_Telaio"), f.TipoTelaio, ListaTipiTelaio());
            if (f.TipoTelaio == 0 || f.TipoTelaio == 1)
                Input(t, QStringLiteral("Coefficiente_d"), f.CoefficienteD);
            if (f.TipoTelaio == 2)
                Input(t, QStringLiteral("Distanza"), f.Distanza);
            if (f.TipoTelaio == 2 || f.TipoTelaio == 3) {
                Input(t, QStringLiteral("A2"), f.A2);
                Input(t, QStringLiteral("A7"), f.A7);
                Input(t, QStringLiteral("A4"), f.A4);
                Input(t, QStringLiteral("A8"), f.A8);
            }
        }
        Input(t, QStringLiteral("Trasmittanza_Termica"), f.Uf);
        XmlNode p = el.NewChild(QStringLiteral("Pannelli"));
        Scelta(p, TagOrigine, f.OriginePannelli, ListaOriginiPannelli());
        Input(p, QStringLiteral("Trasmittanza_Termica"), f.Up);
    }
    XmlNode v = el.NewChild(QStringLiteral("Vetro"));
    Scelta(v, TagOrigine, f.OrigineVetro, ListaOriginiVetro());
    if (f.OrigineVetro == 0) {
        for (const VetroMostrato& r : f.Vetri) {
            XmlNode rv = v.NewChild(QString(r.Etichetta).replace(QLatin1Char(' '), QLatin1Char('_')));
            rv.NewChild(TagCodice, r.Codice);
            Input(rv, QStringLiteral("ConduttivitaCalcolo"), r.Conduttivita);
            Input(rv, QStringLiteral("Emissivita_Superficie_Esterna"), r.Emissivita);
            Input(rv, QStringLiteral("Spessore"), r.Spessore);
            rv.NewChild(QStringLiteral("Tipo_Gas"), r.TipoGas);
        }
    }
    Input(v, QStringLiteral("Trasmittanza_Termica"), f.Ug);
}

QString NomeSerramento(int numserr)
{
    switch (numserr) {
    case 1: return QStringLiteral("Serramento");
    case 2: return QStringLiteral("Serramento_Interno");
    default: return QStringLiteral("Serramento_Esterno");
    }
}

} // namespace

void mElementoStruttura::CreaXMLSerramento(const XmlNode& dati, const FinestraMostrata& f, int numserr)
{
    const bool intera = numserr != 4;
    XmlNode el = dati.NewChild(NomeSerramento(numserr));
    Scelta(el, QStringLiteral("Origine_Dimensioni"), f.OrigineDimensioni, ListaOriginiDimensioni());
    if (f.OrigineDimensioni == 1)
        mAutocomposizione::Salvaxml(el, f.Composizione);
    Input(el, QStringLiteral("Ag"), f.Ag);
    if (intera) {
        Input(el, QStringLiteral("Af"), f.Af);
        Input(el, QStringLiteral("Ap"), f.Ap);
    }
    el.NewChild(QStringLiteral("Numero_Lastre"), QString::number(f.NumeroLastre));
    ScriviTelaioPannelliVetro(el, f, intera);
    if (!intera || f.NumeroLastre <= 1)
        return;
    XmlNode d = el.NewChild(QStringLiteral("Distanziatore"));
    Scelta(d, TagOrigine, f.OrigineDistanziatore, ListaOriginiDistanziatore());
    if (f.OrigineDistanziatore == 0) {
        Scelta(d, QStringLiteral("Tipo_Telaio"), f.TipoTelaioDistanziatore, ListaTipiTelaio());
        Scelta(d, QStringLiteral("Trattamento"), f.Trattamento, ListaTrattamenti());
    }
    d.NewChild(QStringLiteral("Efficienza"), Vf(f.Efficienza));
    Input(d, QStringLiteral("Trasmittanza_Termica"), f.PsiG);
}

bool mElementoStruttura::LeggiXMLSerramento(const XmlNode& dati, FinestraMostrata& f, int numserr,
                                            const ArchiviMateriali& archivi, QStringList* messaggi)
{
    const XmlNode el = dati.GetChildWithTag(NomeSerramento(numserr));
    if (!el) {
        if (messaggi)
            messaggi->append(QStringLiteral("Manca l'elemento \"") + NomeSerramento(numserr) + QStringLiteral("\""));
        return false;
    }
    Lettore l{messaggi, NomeSerramento(numserr)};
    const bool intera = numserr != 4;
    f.OrigineDimensioni = std::max(0, l.Indice(el, QStringLiteral("Origine_Dimensioni"), 0, 2));
    if (f.OrigineDimensioni == 1)
        mAutocomposizione::LeggiXML(el, f.Composizione);
    f.Ag = MostraGenerale(el.GetChildContent(QStringLiteral("Ag")));
    f.ImpostaLastre(qRound(Num(el.GetChildContent(QStringLiteral("Numero_Lastre")))));
    if (intera) {
        f.Af = MostraGenerale(el.GetChildContent(QStringLiteral("Af")));
        f.Ap = MostraGenerale(el.GetChildContent(QStringLiteral("Ap")));
        f.Lg = MostraGenerale(el.GetChildContent(QStringLiteral("Lg")));
        const XmlNode t = el.GetChildWithTag(QStringLiteral("Telaio"));
        f.OrigineTelaio = std::max(0, l.Indice(t, TagOrigine, 0, 2));
        if (f.OrigineTelaio == 0) {
            f.TipoTelaio = l.Indice(t, QStringLiteral("Tipo_Telaio"), -1, 8);
            if (f.TipoTelaio == 0 || f.TipoTelaio == 1)
                f.CoefficienteD = MostraGenerale(t.GetChildContent(QStringLiteral("Coefficiente_d")));
            if (f.TipoTelaio == 2)
                f.Distanza = MostraGenerale(t.GetChildContent(QStringLiteral("Distanza")));
            if (f.TipoTelaio == 2 || f.TipoTelaio == 3) {
                f.A2 = MostraGenerale(t.GetChildContent(QStringLiteral("A2")));
                f.A7 = MostraGenerale(t.GetChildContent(QStringLiteral("A7")));
                f.A4 = MostraGenerale(t.GetChildContent(QStringLiteral("A4")));
                f.A8 = MostraGenerale(t.GetChildContent(QStringLiteral("A8")));
            }
        }
        f.Uf = MostraGenerale(t.GetChildContent(QStringLiteral("Trasmittanza_Termica")));
        const XmlNode p = el.GetChildWithTag(QStringLiteral("Pannelli"));
        f.OriginePannelli = std::max(0, l.Indice(p, TagOrigine, 0, 1));
        f.Up = MostraGenerale(p.GetChildContent(QStringLiteral("Trasmittanza_Termica")));
    }
    const XmlNode v = el.GetChildWithTag(QStringLiteral("Vetro"));
    f.OrigineVetro = std::max(0, l.Indice(v, TagOrigine, 0, 2));
    if (f.OrigineVetro == 0) {
        for (VetroMostrato& r : f.Vetri) {
            const XmlNode rv = v.GetChildWithTag(QString(r.Etichetta).replace(QLatin1Char(' '), QLatin1Char('_')));
            if (!rv)
                continue;
            r.Codice = rv.GetChildContent(TagCodice);
            if (r.Codice.isEmpty()) {
                const double k = Num(rv.GetChildContent(QStringLiteral("ConduttivitaCalcolo")));
                r.Conduttivita = k == 0.0 ? QString() : mGlobal::TestoNumeroLocale(k);
            } else {
                float k = 0.0f;
                if (mAllineamentoStrutture::LeggiConduttivitaVetro(r.Codice, k, archivi, nullptr))
                    r.Conduttivita = mGlobal::FormattaNumeroLocale(k, "0.000");
                else if (messaggi)
                    messaggi->append(mAllineamentoStrutture::CercaMateriale(r.Codice, archivi)
                                         ? QStringLiteral("Il materiale inserito non è un vetro!")
                                         : QStringLiteral("Inserire un codice materiale valido!"));
            }
            const double e = Num(rv.GetChildContent(QStringLiteral("Emissivita_Superficie_Esterna")));
            r.Emissivita = e == 0.0 ? QString() : mGlobal::TestoNumeroLocale(e);
            r.Spessore = MostraGenerale(rv.GetChildContent(QStringLiteral("Spessore")));
            r.TipoGas = rv.GetChildContent(QStringLiteral("Tipo_Gas"));
        }
    }
    f.Ug = MostraGenerale(v.GetChildContent(QStringLiteral("Trasmittanza_Termica")));
    if (intera && f.NumeroLastre > 1) {
        const XmlNode d = el.GetChildWithTag(QStringLiteral("Distanziatore"));
        if (d) {
            f.OrigineDistanziatore = std::max(0, l.Indice(d, TagOrigine, 0, 2));
            if (f.OrigineDistanziatore == 0) {
                f.TipoTelaioDistanziatore = l.Indice(d, QStringLiteral("Tipo_Telaio"), -1, 8);
                f.Trattamento = l.Indice(d, QStringLiteral("Trattamento"), -1, 2);
            }
            f.Efficienza = d.GetChildContent(QStringLiteral("Efficienza")) == QLatin1String("True");
            f.PsiG = MostraGenerale(d.GetChildContent(QStringLiteral("Trasmittanza_Termica")));
        }
    }
    return true;
}

// --- Law checks ---------------------------------------------------------------------------

namespace {

void ScriviVerifiche(const XmlNode& dati, const ComponenteEditor& c, int tipo, bool manuale, bool analitico)
{
    XmlNode v = dati.NewChild(QStringLiteral("Verifiche"));
    const bool qualcuna = c.VerificaTrasmittanza || c.VerificaMassa || c.VerificaTrasmPeriodica;
    switch (tipo) {
    case TipoStruttura::Opaco:
        if (manuale) {
            v.NewChild(QStringLiteral("Trasmittanza_Termica"), Vf(c.VerificaTrasmittanza));
            v.NewChild(QStringLiteral("Massa"), Vf(c.VerificaMassa));
            v.NewChild(QStringLiteral("Sfasamento"), Vf(c.VerificaTrasmPeriodica));
            v.NewChild(QStringLiteral("Giacitura"), c.GiacituraVerifiche);
        } else {
            if (qualcuna)
                v.NewChild(QStringLiteral("Giacitura"), c.GiacituraVerifiche);
            v.NewChild(QStringLiteral("Trasmittanza_Termica"), Vf(c.VerificaTrasmittanza));
            v.NewChild(QStringLiteral("Massa"), Vf(c.VerificaMassa));
            v.NewChild(QStringLiteral("Sfasamento"), Vf(c.VerificaTrasmPeriodica));
            v.NewChild(QStringLiteral("Verifica_Igrometrica"), Vf(c.VerificaCondensa));
        }
        break;
    case TipoStruttura::Trasparente:
        if (c.VerificaTrasmittanza)
            v.NewChild(QStringLiteral("Giacitura"), c.GiacituraVerifiche);
        v.NewChild(QStringLiteral("Trasmittanza_Termica"), Vf(c.VerificaTrasmittanza));
        if (analitico)
            v.NewChild(QStringLiteral("Verifica_Igrometrica"), Vf(c.VerificaCondensa));
        break;
    default: // floor
        if (c.VerificaTrasmittanza)
            v.NewChild(QStringLiteral("Giacitura"), c.GiacituraVerifiche);
        v.NewChild(QStringLiteral("Trasmittanza_Termica"), Vf(c.VerificaTrasmittanza));
        break;
    }
}

void Esito(const XmlNode& output, const QString& tag, const QString& figlio1, const QString& v1, const QString& figlio2,
           const QString& v2)
{
    XmlNode n = output.NewChild(tag);
    n.NewChild(figlio1, ConvertiVirgolaInPunto(v1));
    n.NewChild(figlio2, v2);
}

void ScriviEsitiOpaco(const XmlNode& output, const ComponenteEditor& c, const VerificheMostrate& v)
{
    if (c.VerificaTrasmittanza)
        Esito(output, QStringLiteral("Verifica_Trasmittanza"), QStringLiteral("Limite_Di_Legge"), v.Valori[0],
              QStringLiteral("Verifica"), v.Valori[1]);
    if (c.VerificaMassa || c.VerificaTrasmPeriodica) {
        Esito(output, QStringLiteral("Verifica_Irradianza"), QStringLiteral("Irradianza"), v.Valori[4],
              QStringLiteral("Verifica_Richiesta"), v.Valori[5]);
        if (v.RigaMassaVisibile)
            Esito(output, QStringLiteral("Verifica_Massa"), QStringLiteral("Limite_Di_Legge"), v.Valori[8],
                  QStringLiteral("Verifica"), v.Valori[9]);
        if (v.RigaPeriodicaVisibile)
            Esito(output, QStringLiteral("Verifica_Trasmittanza_Periodica"), QStringLiteral("Limite_Di_Legge"),
                  v.Valori[6], QStringLiteral("Verifica"), v.Valori[7]);
    }
}

// Restores the ticks from "Verifiche" (true only for exactly "True").
void LeggiFlagVerifiche(const XmlNode& dati, ComponenteEditor& c, int tipo, bool manuale, bool analitico)
{
    const XmlNode v = dati.GetChildWithTag(QStringLiteral("Verifiche"));
    auto flag = [&](const char* tag) { return v && v.GetChildContent(QLatin1String(tag)) == QLatin1String("True"); };
    c.VerificaTrasmittanza = flag("Trasmittanza_Termica");
    if (tipo == TipoStruttura::Opaco) {
        c.VerificaMassa = flag("Massa");
        c.VerificaTrasmPeriodica = flag("Sfasamento");
        if (!manuale)
            c.VerificaCondensa = flag("Verifica_Igrometrica");
    } else if (tipo == TipoStruttura::Trasparente && analitico) {
        c.VerificaCondensa = flag("Verifica_Igrometrica");
    }
    const bool qualcuna = c.VerificaTrasmittanza || c.VerificaMassa || c.VerificaTrasmPeriodica;
    c.GiacituraVerifiche = qualcuna && v ? v.GetChildContent(QStringLiteral("Giacitura")) : QString();
}

// The outcome text and icon of a stored check.
void MostraEsito(VerificheMostrate& v, int riga, const QString& stored)
{
    if (stored == QLatin1String("Positiva")) {
        v.Valori[riga] = stored;
        v.Icone[riga] = VerificheMostrate::Icona::Ok;
    } else if (stored == QLatin1String("Negativa") || stored.isEmpty()) {
        v.Valori[riga] = QStringLiteral("Negativa");
        v.Icone[riga] = VerificheMostrate::Icona::Errore;
    } else if (stored == QLatin1String("Non richiesta")) {
        v.Valori[riga] = stored;
        v.Icone[riga] = VerificheMostrate::Icona::NonRichiesta;
    } else {
        // Neither outcome: shown as stored, beside no verdict icon.
        v.Valori[riga] = stored;
        v.Icone[riga] = VerificheMostrate::Icona::Neutra;
    }
}

void LeggiEsitiVerifiche(const XmlNode& dati, const ComponenteEditor& c, VerificheMostrate& v)
{
    const XmlNode out = dati.GetChildWithTag(QStringLiteral("Output"));
    v.LimiteMassa.clear();
    v.LimitePeriodica.clear();
    auto testo = [&](const char* a, const char* b) { return LeggiContenuto(out, QString::fromLatin1(a), QString::fromLatin1(b)); };
    if (c.VerificaTrasmittanza) {
        v.Valori[0] = MostraGenerale(testo("Verifica_Trasmittanza", "Limite_Di_Legge"));
        MostraEsito(v, 1, testo("Verifica_Trasmittanza", "Verifica"));
        if (c.TipoComponente == TipoStruttura::Trasparente && c.TipoSerramento != 1 && v.EsisteLimiteVetro) {
            v.Valori[2] = MostraGenerale(testo("Verifica_Vetri", "Limite_Di_Legge"));
            MostraEsito(v, 3, testo("Verifica_Vetri", "Verifica"));
        }
    }
    // The summer checks as the last calculation stored them: the site's
    // irradiance, whether they are required and the limits, shown again
    // until the component is calculated anew (the list reads the same).
    const bool estive = c.TipoComponente == TipoStruttura::Opaco && (c.VerificaMassa || c.VerificaTrasmPeriodica);
    const QString richiesta = testo("Verifica_Irradianza", "Verifica_Richiesta");
    if (estive && out.GetChildWithTag(QStringLiteral("Verifica_Irradianza"))) {
        v.Valori[4] = MostraGenerale(testo("Verifica_Irradianza", "Irradianza"));
        v.Valori[5] = richiesta;
    }
    for (int col = 1; col <= 2 && estive; ++col) {
        const bool spunta = col == 1 ? c.VerificaMassa : c.VerificaTrasmPeriodica;
        if (!spunta)
            continue;
        const int riga = col == 1 ? 8 : 6;
        const char* tag = col == 1 ? "Verifica_Massa" : "Verifica_Trasmittanza_Periodica";
        QString& cellaLimite = col == 1 ? v.LimiteMassa : v.LimitePeriodica;
        const bool memorizzato = !out.GetChildWithTag(QString::fromLatin1(tag)).isNull();
        if (memorizzato && cellaLimite.isEmpty()) {
            // Shown anew: the check grid's limit as the calculation left it.
            const QString limite = MostraLimiteEstivo(testo(tag, "Limite_Di_Legge"));
            cellaLimite = richiesta == QLatin1String("No") ? QStringLiteral("n.r.")
                          : limite.isEmpty()               ? QString()
                                                           : limite;
        }
        if (memorizzato)
            v.Valori[riga] = MostraLimiteEstivo(testo(tag, "Limite_Di_Legge"));
        if (richiesta == QLatin1String("No")) {
            v.Valori[riga + 1] = QStringLiteral("Non richiesta");
            v.Icone[riga + 1] = VerificheMostrate::Icona::NonRichiesta;
        } else if (cellaLimite != QLatin1String("-")) {
            MostraEsito(v, riga + 1, testo(tag, "Verifica"));
        }
    }
    if (c.VerificaCondensa) {
        MostraEsito(v, 10, LeggiContenuto(dati, QStringLiteral("Verifica_Igrometrica"), QStringLiteral("Condensa_Superficiale"),
                                          QStringLiteral("Esito"), QStringLiteral("Verifica")));
        if (c.TipoComponente == TipoStruttura::Opaco)
            MostraEsito(v, 11, LeggiContenuto(dati, QStringLiteral("Verifica_Igrometrica"),
                                              QStringLiteral("Condensa_Interstiziale"), QStringLiteral("Esito"),
                                              QStringLiteral("Verifica")));
    }
}

} // namespace

// --- Hygrothermal check -------------------------------------------------------------------

namespace {

QString Pezzo(const QString& lista, int indice)
{
    const QStringList p = lista.split(QLatin1Char('|'));
    return indice >= 0 && indice < p.size() ? p.at(indice) : QString();
}

// The six series of point p (1-based) of the Glaser profile.
void SeiSerie(const XmlNode& padre, const RisultatiCondensaInterstiziale& g, int p)
{
    auto punto = [&](const std::array<QString, 13>& liste, int m) { return Pezzo(liste[m], p - 1); };
    Mensile(padre, QStringLiteral("Temperatura"),
            [&](int m) { return NumeroPunto(Num(punto(g.ListaTemperatura, m)), "0.00"); });
    Mensile(padre, QStringLiteral("Pressione_Vapore"),
            [&](int m) { return NumeroPunto(Num(punto(g.ListaPressioneVapore, m)), "0"); });
    Mensile(padre, QStringLiteral("Pressione_Saturazione"),
            [&](int m) { return NumeroPunto(Num(punto(g.ListaPressioneSaturazione, m)), "0"); });
    Mensile(padre, QStringLiteral("Gc"), [&](int m) {
        return NumeroPunto(mGlobalFunctions::LeggiNumeroLocale(punto(g.ListaGc, m)), "0.00000");
    });
    Mensile(padre, QStringLiteral("Condensa"), [&](int m) {
        const QString t = punto(g.ListaCondensa, m).trimmed();
        return Vf(t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")
                  || t == QLatin1String("-1"));
    });
    Mensile(padre, QStringLiteral("Ma"), [&](int m) {
        return NumeroPunto(mGlobalFunctions::LeggiNumeroLocale(punto(g.ListaMa, m)), "0.00000");
    });
}

} // namespace

void mElementoStruttura::ScriviVerificaIgrometrica(const XmlNode& dati, const ComponenteEditor& c,
                                                   const ElementoMostrato& m, const QStringList& codiciStrati)
{
    if (!c.VerificaCondensa)
        return;
    const IgrometricaMostrata& ig = m.Igrometrica;
    const bool leggera = c.StrutturaLeggera;
    XmlNode vi = dati.NewChild(QStringLiteral("Verifica_Igrometrica"));
    XmlNode cc = vi.NewChild(QStringLiteral("Condizioni_Al_Contorno"));
    cc.NewChild(QStringLiteral("Struttura_Leggera"), Vf(leggera));
    XmlNode in = cc.NewChild(QStringLiteral("Interno"));
    Scelta(in.NewChild(QStringLiteral("Temperatura")), TagOrigine, c.OrigineTempInt,
           mListeStrutture::ListaOriginiTemperaturaInterna());
    XmlNode pr = in.NewChild(QStringLiteral("Pressione"));
    Scelta(pr, TagOrigine, c.OrigineDatiPressInt, mListeStrutture::ListaOriginiPressioneInterna());
    switch (c.OrigineDatiPressInt) {
    case 0: Scelta(pr, QStringLiteral("Classi_Umidita"), c.ClasseUm, mListeStrutture::ListaClassiUmidita()); break;
    case 1: Input(pr, QStringLiteral("Umidita_Relativa"), c.UmRel); break;
    case 2:
        Input(pr, QStringLiteral("Ricambio_Costante"), c.RicambioCost);
        Input(pr, QStringLiteral("Produzione_vapore_Interna"), c.G);
        Input(pr, QStringLiteral("Volume_Ambiente"), c.V);
        break;
    case 3:
        Input(pr, QStringLiteral("Ricambi_1"), c.Ric1);
        Input(pr, QStringLiteral("Ricambi_2"), c.Ric2);
        Input(pr, QStringLiteral("Produzione_vapore_Interna"), c.G);
        Input(pr, QStringLiteral("Volume_Ambiente"), c.V);
        break;
    default: break;
    }
    if (!leggera)
        Input(in, QStringLiteral("Umidita_Critica"), c.UmCritica);
    XmlNode es = cc.NewChild(QStringLiteral("Esterno"));
    Scelta(es, QStringLiteral("Ambiente_confinante"), c.Verso,
           c.VociVerso.isEmpty() ? mListeStrutture::ListaVersi() : c.VociVerso);
    if (leggera)
        Input(es, QStringLiteral("Media_Temperature_Esterne_Minime_Annuali"), c.MediaTemp);
    auto contorno = [&](int riga) { return [&ig, riga](int mese) { return ConvertiVirgolaInPunto(ig.Contorno[riga][mese - 1]); }; };
    Mensile(cc, QStringLiteral("Temperatura_Interna"), contorno(2));
    Mensile(cc, QStringLiteral("Temperatura_Esterna"), contorno(0));
    Mensile(cc, QStringLiteral("Pressione_Interna"), contorno(3));
    Mensile(cc, QStringLiteral("Pressione_Esterna"), contorno(1));

    XmlNode cs = vi.NewChild(QStringLiteral("Condensa_Superficiale"));
    auto cella = [&](int riga, int col) {
        return riga < ig.Superficiale.size() ? ConvertiVirgolaInPunto(Riga(ig.Superficiale.at(riga), col)) : QString();
    };
    if (leggera) {
        const char* tag[] = {"Temperatura_Esterna", "Pressione_Esterna", "Delta_P", "Pressione_Interna",
                             "Pressione_Saturazione", "TsiMin", "Temperatura_Interna", "fRsi", "Tsi"};
        for (int col = 1; col <= 9; ++col)
            cs.NewChild(QString::fromLatin1(tag[col - 1]), cella(0, col));
    } else {
        const std::pair<const char*, int> serie[] = {{"Delta_P", 3}, {"Pressione_Saturazione", 5}, {"TsiMin", 6},
                                                     {"fRsi", 8}, {"Tsi", 9}};
        for (const auto& [tag, col] : serie)
            Mensile(cs, QString::fromLatin1(tag), [&, col = col](int mese) { return cella(mese - 1, col); });
    }
    XmlNode eS = cs.NewChild(QStringLiteral("Esito"));
    eS.NewChild(QStringLiteral("Mese_Critico"), ig.MeseCritico);
    eS.NewChild(QStringLiteral("fRsi_Max"), ConvertiVirgolaInPunto(mGlobal::TestoNumero(ig.FRsiMax)));
    eS.NewChild(QStringLiteral("fRsi"), ConvertiVirgolaInPunto(mGlobal::TestoNumero(ig.FRsi)));
    eS.NewChild(TagDescrizione, ig.DescrizioneSuperficiale);
    eS.NewChild(QStringLiteral("Verifica"), ig.EsitoSuperficiale);

    const RisultatiCondensaInterstiziale& g = ig.Glaser;
    const int n = g.NumeroStrati;
    if (c.TipoComponente == TipoStruttura::Trasparente || n < 3)
        return;
    XmlNode ci = vi.NewChild(QStringLiteral("Condensa_Interstiziale"));
    XmlNode ee = ci.NewChild(QStringLiteral("Esterno"));
    Mensile(ee, QStringLiteral("Temperatura"), [&](int mese) { return NumeroPunto(g.TemperaturaEsterna[mese], "0.00"); });
    Mensile(ee, QStringLiteral("Pressione_Vapore"), [&](int mese) { return NumeroPunto(g.PressioneEsterna[mese], "0"); });
    Mensile(ee, QStringLiteral("Pressione_Saturazione"),
            [&](int mese) { return NumeroPunto(Num(Pezzo(g.ListaPressioneSaturazione[mese], 0)), "0"); });
    SeiSerie(ci.NewChild(QStringLiteral("Superficie_Esterna")), g, 1);
    XmlNode interfacce = ci.NewChild(QStringLiteral("Interfacce"));
    const int k = codiciStrati.size();
    for (int i = 2; i <= n - 2; ++i) {
        XmlNode f = interfacce.NewChild(QStringLiteral("Interfaccia"));
        f.NewChild(TagCodice, QStringLiteral("(") + Riga(codiciStrati, k + 1 - i) + QStringLiteral(" - ")
                                  + Riga(codiciStrati, k - i) + QStringLiteral(")"));
        SeiSerie(f, g, i);
    }
    SeiSerie(ci.NewChild(QStringLiteral("Superficie_Interna")), g, n - 1);
    XmlNode ii = ci.NewChild(QStringLiteral("Interno"));
    auto pN = [&](const std::array<QString, 13>& l, int mese) { return Num(Pezzo(l[mese], n - 1)); };
    Mensile(ii, QStringLiteral("Temperatura"), [&](int mese) { return NumeroPunto(pN(g.ListaTemperatura, mese), "0.00"); });
    Mensile(ii, QStringLiteral("Pressione_Vapore"), [&](int mese) { return NumeroPunto(pN(g.ListaPressioneVapore, mese), "0"); });
    Mensile(ii, QStringLiteral("Pressione_Saturazione"),
            [&](int mese) { return NumeroPunto(pN(g.ListaPressioneSaturazione, mese), "0"); });
    XmlNode eI = ci.NewChild(QStringLiteral("Esito"));
    eI.NewChild(TagDescrizione, ig.DescrizioneInterstiziale);
    const QStringList pezzi = ig.ElencoInterfacce.split(QStringLiteral("?vlx?"));
    if (pezzi.size() > 1) {
        XmlNode el = eI.NewChild(QStringLiteral("Elenco_Interfacce"));
        for (int i = 0; i <= pezzi.size() - 2; ++i)
            el.NewChild(QStringLiteral("Lista"), pezzi.at(i));
    }
    eI.NewChild(QStringLiteral("Verifica"), ig.EsitoInterstiziale);
}

namespace {

// The inputs, the boundary conditions, the surface grid and the verdicts of a
// stored check, as they are: nothing is computed.
void LeggiVerificaIgrometrica(const XmlNode& dati, ComponenteEditor& c, IgrometricaMostrata& ig, const Lettore& l)
{
    const XmlNode vi = dati.GetChildWithTag(QStringLiteral("Verifica_Igrometrica"));
    if (!vi)
        return;
    const XmlNode cc = vi.GetChildWithTag(QStringLiteral("Condizioni_Al_Contorno"));
    c.StrutturaLeggera = cc.GetChildContent(QStringLiteral("Struttura_Leggera")) == QLatin1String("True");
    const XmlNode in = cc.GetChildWithTag(QStringLiteral("Interno"));
    c.OrigineTempInt = std::max(0, l.Indice(in.GetChildWithTag(QStringLiteral("Temperatura")), TagOrigine, 0, 2));
    const XmlNode pr = in.GetChildWithTag(QStringLiteral("Pressione"));
    c.OrigineDatiPressInt = std::max(0, l.Indice(pr, TagOrigine, 0, 5));
    auto gen = [&](const char* tag) { return MostraGenerale(pr.GetChildContent(QLatin1String(tag))); };
    switch (c.OrigineDatiPressInt) {
    case 0: c.ClasseUm = l.Indice(pr, QStringLiteral("Classi_Umidita"), -1, 5); break;
    case 1: c.UmRel = gen("Umidita_Relativa"); break;
    case 2: c.RicambioCost = gen("Ricambio_Costante"); c.G = gen("Produzione_vapore_Interna"); c.V = gen("Volume_Ambiente"); break;
    case 3:
        c.Ric1 = gen("Ricambi_1");
        c.Ric2 = gen("Ricambi_2");
        c.G = gen("Produzione_vapore_Interna");
        c.V = gen("Volume_Ambiente");
        break;
    default: break;
    }
    if (!c.StrutturaLeggera)
        c.UmCritica = MostraGenerale(in.GetChildContent(QStringLiteral("Umidita_Critica")));
    const XmlNode es = cc.GetChildWithTag(QStringLiteral("Esterno"));
    c.Verso = std::max(0, l.Indice(es, QStringLiteral("Ambiente_confinante"), 0, 3));
    if (c.StrutturaLeggera)
        c.MediaTemp = MostraGenerale(es.GetChildContent(QStringLiteral("Media_Temperature_Esterne_Minime_Annuali")));
    const char* righe[] = {"Temperatura_Esterna", "Pressione_Esterna", "Temperatura_Interna", "Pressione_Interna"};
    for (int r = 0; r < 4; ++r) {
        const XmlNode s = cc.GetChildWithTag(QString::fromLatin1(righe[r]));
        for (int mese = 0; mese < 12; ++mese)
            ig.Contorno[r][mese] = MostraGenerale(s.GetAttributeValue(mese));
    }
    const XmlNode cs = vi.GetChildWithTag(QStringLiteral("Condensa_Superficiale"));
    ig.Superficiale.clear();
    if (c.StrutturaLeggera) {
        QStringList r{QString()};
        for (const char* tag : {"Temperatura_Esterna", "Pressione_Esterna", "Delta_P", "Pressione_Interna",
                                "Pressione_Saturazione", "TsiMin", "Temperatura_Interna", "fRsi", "Tsi"})
            r.append(MostraGenerale(cs.GetChildContent(QString::fromLatin1(tag))));
        ig.Superficiale.append(r);
    } else {
        for (int mese = 0; mese < 12; ++mese) {
            QStringList r(10);
            r[0] = Mesi.at(mese);
            auto val = [&](const char* tag) { return MostraGenerale(cs.GetChildWithTag(QString::fromLatin1(tag)).GetAttributeValue(mese)); };
            r[1] = ig.Contorno[0][mese];
            r[2] = ig.Contorno[1][mese];
            r[3] = val("Delta_P");
            r[4] = ig.Contorno[3][mese];
            r[5] = val("Pressione_Saturazione");
            r[6] = val("TsiMin");
            r[7] = ig.Contorno[2][mese];
            r[8] = val("fRsi");
            r[9] = val("Tsi");
            ig.Superficiale.append(r);
        }
    }
    const XmlNode eS = cs.GetChildWithTag(QStringLiteral("Esito"));
    ig.EsitoSuperficiale = eS.GetChildContent(QStringLiteral("Verifica"));
    ig.DescrizioneSuperficiale = eS.GetChildContent(TagDescrizione);
    ig.MeseCritico = c.StrutturaLeggera ? QStringLiteral(" - ") : eS.GetChildContent(QStringLiteral("Mese_Critico"));
    ig.FRsiMax = static_cast<float>(Num(eS.GetChildContent(QStringLiteral("fRsi_Max"))));
    ig.FRsi = static_cast<float>(Num(eS.GetChildContent(QStringLiteral("fRsi"))));
    const XmlNode eI = TrovaNodo(vi, QStringLiteral("Condensa_Interstiziale"), QStringLiteral("Esito"));
    ig.DescrizioneInterstiziale = eI.GetChildContent(TagDescrizione);
    ig.EsitoInterstiziale = eI.GetChildContent(QStringLiteral("Verifica"));
    ig.ElencoInterfacce.clear();
    const XmlNode el = eI.GetChildWithTag(QStringLiteral("Elenco_Interfacce"));
    for (int i = 0; i < el.GetNumChildren(); ++i)
        ig.ElencoInterfacce += el.GetChild(i).GetContent() + QStringLiteral("?vlx?");
}

bool Vero(const QString& t)
{
    const QString s = t.trimmed();
    return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("Vero"), Qt::CaseInsensitive) == 0
           || s == QLatin1String("1") || s == QLatin1String("-1");
}

// --- Opaque -------------------------------------------------------------------------------

void ScriviDatiOpaco(const XmlNode& s, const ComponenteEditor& c, ElementoMostrato& m, bool progetto)
{
    XmlNode dati = s.NewChild(TagDati);
    Scelta(dati, TagOrigine, c.OrigineDatiOpaco, mListeStrutture::ListaOriginiDatiOpaco());
    Scelta(dati, QStringLiteral("Giacitura"), c.Giacitura, mListeStrutture::ListaGiaciture());
    const bool strati = c.OrigineDatiOpaco == 0;
    QStringList codici;
    if (strati) {
        Input(dati, QStringLiteral("Rsi"), c.Rsi);
        Input(dati, QStringLiteral("Rse"), c.Rse);
        if (progetto)
            ScriviVerifiche(dati, c, TipoStruttura::Opaco, false, false);
        XmlNode layers = dati.NewChild(QStringLiteral("Layers"));
        int id = 0;
        for (const StratoMostrato& st : m.Strati) {
            XmlNode l = layers.NewChild(QStringLiteral("Layer"));
            l.NewChild(QStringLiteral("id"), QString::number(++id));
            l.NewChild(QStringLiteral("Categoria"), st.Categoria);
            l.NewChild(TagCodice, st.Codice);
            l.NewChild(TagDescrizione, st.Descrizione);
            l.NewChild(QStringLiteral("Intonaco"), Vf(Vero(st.Intonaco)));
            l.NewChild(QStringLiteral("ConduttivitaCalcolo"), CellaConduttivita(st.Conduttivita));
            l.NewChild(QStringLiteral("Spessore"), CellaNumerica(st.Spessore, "0.00000"));
            l.NewChild(QStringLiteral("Conduttanza"), CellaNumerica(st.Conduttanza, "0.000"));
            l.NewChild(QStringLiteral("Massa_Volumica"), CellaNumerica(st.MassaVolumica, "0.000"));
            l.NewChild(QStringLiteral("Capacita_Termica"), CellaNumerica(st.CapacitaTermica, "0"));
            l.NewChild(QStringLiteral("ResVapDry"), CellaNumerica(st.ResVapDry, "0"));
            const double sd = mGlobalFunctions::LeggiNumeroLocale(st.Spessore) * mGlobalFunctions::LeggiNumeroLocale(st.ResVapDry);
            l.NewChild(QStringLiteral("Sd"), NumeroPunto(sd, "0.00000"));
            l.NewChild(QStringLiteral("Resistenza"), NumeroPunto(st.Resistenza, "0.000"));
            codici.append(st.Codice);
        }
    } else if (progetto) {
        ScriviVerifiche(dati, c, TipoStruttura::Opaco, true, false);
    }
    Input(dati, QStringLiteral("Fattore_assorbimento_solare"), c.FattoreAssorbimento);
    XmlNode out = dati.NewChild(QStringLiteral("Output"));
    auto r = [&](int i) { return ConvertiVirgolaInPunto(Riga(m.Risultati, i)); };
    out.NewChild(QStringLiteral("Spessore"), r(0));
    out.NewChild(QStringLiteral("Massa_Superficiale"), r(1));
    out.NewChild(QStringLiteral("Massa_Frontale"), ConvertiVirgolaInPunto(mGlobal::TestoNumero(m.MassaFrontale)));
    out.NewChild(QStringLiteral("Massa_Totale"), ConvertiVirgolaInPunto(mGlobal::TestoNumero(m.MassaTotale)));
    out.NewChild(QStringLiteral("Rsi"), r(2));
    out.NewChild(QStringLiteral("Resistenza_Materiali"), r(3));
    out.NewChild(QStringLiteral("Rse"), r(4));
    out.NewChild(QStringLiteral("Resistenza"), r(5));
    out.NewChild(QStringLiteral("Trasmittanza_Termica"), r(6));
    XmlNode cap = out.NewChild(QStringLiteral("Capacita_Termica_Specifica"));
    cap.NewChild(QStringLiteral("Internal"), r(7));
    cap.NewChild(QStringLiteral("External"), r(8));
    XmlNode per = out.NewChild(QStringLiteral("Periodic_Thermal_Transmittance"));
    per.NewChild(QStringLiteral("Value"), r(9));
    per.NewChild(QStringLiteral("DecrementFactor"), r(10));
    per.NewChild(QStringLiteral("TimeShift"), SfasamentoInFile(Riga(m.Risultati, 11)));
    if (strati && m.Risultati13786) {
        // Taken over once: the next save without a new calculation has none.
        XmlNode copia = m.Risultati13786.Clone();
        copia.SetTag(QStringLiteral("Risultati_13786"));
        out.AddChildTree(copia);
        m.Risultati13786 = XmlNode();
    }
    ScriviEsitiOpaco(out, c, m.Verifiche);
    if (progetto)
        mElementoStruttura::ScriviVerificaIgrometrica(dati, c, m, codici);
}

void LeggiDatiOpaco(const XmlNode& dati, ComponenteEditor& c, ElementoMostrato& m, bool progetto,
                    const ArchiviMateriali& archivi, const Lettore& l)
{
    c.OrigineDatiOpaco = dati.HasChildWithTag(TagOrigine) ? std::max(0, l.Indice(dati, TagOrigine, 0, 2)) : 0;
    c.Giacitura = dati.HasChildWithTag(QStringLiteral("Giacitura")) ? l.Indice(dati, QStringLiteral("Giacitura"), -1, 8) : -1;
    if (c.Giacitura >= 0)
        c.ScegliGiacitura(c.Giacitura);
    const bool strati = c.OrigineDatiOpaco == 0;
    if (strati) {
        c.Rsi = MostraGenerale(dati.GetChildContent(QStringLiteral("Rsi")));
        c.Rse = MostraGenerale(dati.GetChildContent(QStringLiteral("Rse")));
    }
    if (progetto)
        LeggiFlagVerifiche(dati, c, TipoStruttura::Opaco, !strati, false);
    m.Strati.clear();
    if (strati) {
        const XmlNode layers = dati.GetChildWithTag(QStringLiteral("Layers"));
        for (int i = 0; i < layers.GetNumChildren(); ++i) {
            const XmlNode ly = layers.GetChild(i);
            if (!ly.TagEquals(QStringLiteral("Layer")))
                continue;
            auto t = [&](const char* tag) { return ly.GetChildContent(QLatin1String(tag)); };
            StratoMostrato st;
            st.Codice = t("Codice");
            if (st.Codice.startsWith(QLatin1Char('#'))) {
                st.Categoria = t("Categoria");
                st.Descrizione = t("Descrizione");
                st.Intonaco = Vf(!t("Intonaco").isEmpty() && Vero(t("Intonaco")));
                st.Conduttivita = mCalcoloComponente::TestoConduttivita(Num(t("ConduttivitaCalcolo")));
                st.Spessore = Mostra(t("Spessore"), "0.00000");
                st.Conduttanza = Mostra(t("Conduttanza"), "0.000");
                st.MassaVolumica = Mostra(t("Massa_Volumica"), "0.000");
                st.CapacitaTermica = Mostra(t("Capacita_Termica"), "0");
                st.ResVapDry = Mostra(t("ResVapDry"), "0");
            } else if (const XmlNode mat = mAllineamentoStrutture::CercaMateriale(st.Codice, archivi)) {
                auto tm = [&](const char* tag) { return mat.GetChildContent(QLatin1String(tag)); };
                st.Categoria = tm("Categoria");
                st.Descrizione = tm("Descrizione");
                st.Intonaco = Vf(Vero(tm("Intonaco")));
                st.Conduttivita = mCalcoloComponente::TestoConduttivita(Num(tm("ConduttivitaCalcolo")));
                st.Spessore = MostraGenerale(t("Spessore"));
                st.Conduttanza = Mostra(tm("Conduttanza"), "0.000");
                st.MassaVolumica = Mostra(tm("Massa_Volumica"), "0.000");
                st.CapacitaTermica = Mostra(tm("Capacita_Termica_Specifica"), "0");
                st.ResVapDry = Mostra(tm("ResVapDry"), "0");
            } else {
                st.Descrizione = QStringLiteral("Materiale non esistente!");
                st.Intonaco = st.Conduttivita = st.Conduttanza = st.MassaVolumica = st.CapacitaTermica = st.ResVapDry =
                    QStringLiteral("0");
                // The thickness typed by the user is kept: it is not the archive's to lose.
                st.Spessore = MostraGenerale(t("Spessore"));
            }
            st.Resistenza = static_cast<float>(Num(t("Resistenza")));
            m.Strati.append(st);
        }
        if (progetto)
            LeggiVerificaIgrometrica(dati, c, m.Igrometrica, l);
    }
    c.FattoreAssorbimento = Mostra(dati.GetChildContent(QStringLiteral("Fattore_assorbimento_solare")), "0.00");
    const XmlNode out = dati.GetChildWithTag(QStringLiteral("Output"));
    auto o = [&](const char* a, const char* b = nullptr) {
        return b ? LeggiContenuto(out, QString::fromLatin1(a), QString::fromLatin1(b)) : out.GetChildContent(QLatin1String(a));
    };
    m.Risultati = {Mostra(o("Spessore"), "0.00000"),
                   Mostra(o("Massa_Superficiale"), "0.000"),
                   Mostra(o("Rsi"), "0.000"),
                   Mostra(o("Resistenza_Materiali"), "0.000"),
                   Mostra(o("Rse"), "0.000"),
                   Mostra(o("Resistenza"), "0.000"),
                   Mostra(o("Trasmittanza_Termica"), "0.000"),
                   Mostra(o("Capacita_Termica_Specifica", "Internal"), "0.000"),
                   Mostra(o("Capacita_Termica_Specifica", "External"), "0.000"),
                   Mostra(o("Periodic_Thermal_Transmittance", "Value"), "0.000"),
                   Mostra(o("Periodic_Thermal_Transmittance", "DecrementFactor"), "0.000"),
                   SfasamentoMostrato(o("Periodic_Thermal_Transmittance", "TimeShift"))};
    m.MassaFrontale = static_cast<float>(Num(o("Massa_Frontale")));
    m.MassaTotale = static_cast<float>(Num(o("Massa_Totale")));
    if (progetto)
        LeggiEsitiVerifiche(dati, c, m.Verifiche);
}

// --- Window -------------------------------------------------------------------------------

QStringList RigheOutputSerramento(int tipo)
{
    switch (tipo) {
    case 1: return {QStringLiteral("Serramento_Interno"), QStringLiteral("Serramento_Esterno")};
    case 2: return {QStringLiteral("Serramento_Interno")};
    default: return {QStringLiteral("Serramento")};
    }
}

const QStringList ColonneSerramento = {QStringLiteral("Ag"), QStringLiteral("Af"), QStringLiteral("Ap"),
                                       QStringLiteral("Lg"), QStringLiteral("Kg"), QStringLiteral("Kf"),
                                       QStringLiteral("Kp"), QStringLiteral("Kl"), QStringLiteral("Kw")};
const QStringList TotaliSerramento = {QStringLiteral("Resistenza"), QStringLiteral("Trasmittanza_Termica"),
                                      QStringLiteral("Resistenza_Termica_Aggiuntiva"), QStringLiteral("Trasmittanza_Totale")};

void ScriviDatiSerramento(const XmlNode& s, const ComponenteEditor& c, ElementoMostrato& m, bool progetto)
{
    XmlNode dati = s.NewChild(TagDati);
    Scelta(dati, QStringLiteral("Tipo_Serramento"), c.TipoSerramento, mListeStrutture::ListaTipiSerramento());
    if (c.TipoSerramento != 0)
        Input(dati, QStringLiteral("Distanza"), c.DistanzaTelai);
    Scelta(dati, TagOrigine, c.OrigineDatiFinestrati, mListeStrutture::ListaOriginiDatiFinestrati());
    Scelta(dati, QStringLiteral("Giacitura"), c.Giacitura, mListeStrutture::ListaGiaciture());
    Input(dati, QStringLiteral("Rsi"), c.Rsi);
    Input(dati, QStringLiteral("Rse"), c.Rse);
    const bool analitico = c.OrigineDatiFinestrati == 0;
    if (progetto)
        ScriviVerifiche(dati, c, TipoStruttura::Trasparente, false, analitico);
    if (analitico) {
        switch (c.TipoSerramento) {
        case 1:
            CreaXMLSerramento(dati, m.Finestre[0], 2);
            CreaXMLSerramento(dati, m.Finestre[1], 3);
            break;
        case 2:
            CreaXMLSerramento(dati, m.Finestre[0], 2);
            CreaXMLSerramento(dati, m.Finestre[1], 4);
            break;
        default: CreaXMLSerramento(dati, m.Finestre[0], 1); break;
        }
    }
    XmlNode rt = dati.NewChild(QStringLiteral("Resistenza_Termica_Aggiuntiva"));
    rt.NewChild(QStringLiteral("Tapparelle_Presenti"), Vf(c.Tapparelle));
    if (c.Tapparelle) {
        Scelta(rt, TagOrigine, c.OrigineTapparelle, mListeStrutture::ListaOriginiDatiTapparelle());
        if (c.OrigineTapparelle == 0) {
            Scelta(rt, QStringLiteral("Tipo_Chiusura"), c.TipoTapparella, mListeStrutture::ListaTipiTapparella());
            Scelta(rt, QStringLiteral("Permeabilita_Chiusura"), c.Permeabilita, mListeStrutture::ListaPermeabilitaTapparella());
        }
        Input(rt, QStringLiteral("F_Shut"), c.FShut);
        Input(rt, QStringLiteral("Resistenza_Termica_Addizionale"), c.DR);
    }
    XmlNode as = dati.NewChild(QStringLiteral("Apporti_Solari"));
    Input(as, QStringLiteral("Emissivita_Superficie_Esterna"), c.Emissivita);
    Scelta(as, TagOrigine, c.OrigineGgln, ModuloB::ListaOriginiTrasmittanzaSolare());
    if (c.OrigineGgln == 0)
        Scelta(as, QStringLiteral("Tipo_Vetro"), c.TipoVetro, ModuloB::ListaTipiVetro());
    Input(as, QStringLiteral("Ggl"), c.Ggl);
    XmlNode out = dati.NewChild(QStringLiteral("Output"));
    const QStringList righe = RigheOutputSerramento(c.TipoSerramento);
    for (int i = 0; i < righe.size(); ++i) {
        XmlNode r = out.NewChild(righe.at(i));
        const QStringList celle = i < m.RigheSerramento.size() ? m.RigheSerramento.at(i) : QStringList();
        for (int col = 0; col < ColonneSerramento.size(); ++col)
            r.NewChild(ColonneSerramento.at(col), ConvertiVirgolaInPunto(Riga(celle, col)));
    }
    for (int i = 0; i < TotaliSerramento.size(); ++i)
        out.NewChild(TotaliSerramento.at(i), ConvertiVirgolaInPunto(Riga(m.TotaliSerramento, i)));
    if (c.VerificaTrasmittanza) {
        Esito(out, QStringLiteral("Verifica_Trasmittanza"), QStringLiteral("Limite_Di_Legge"), m.Verifiche.Valori[0],
              QStringLiteral("Verifica"), m.Verifiche.Valori[1]);
        if (c.TipoSerramento != 1 && m.Verifiche.EsisteLimiteVetro)
            Esito(out, QStringLiteral("Verifica_Vetri"), QStringLiteral("Limite_Di_Legge"), m.Verifiche.Valori[2],
                  QStringLiteral("Verifica"), m.Verifiche.Valori[3]);
    }
    if (progetto)
        mElementoStruttura::ScriviVerificaIgrometrica(dati, c, m, {});
}

void LeggiDatiSerramento(const XmlNode& dati, ComponenteEditor& c, ElementoMostrato& m, bool progetto,
                         const ArchiviMateriali& archivi, const Lettore& l)
{
    c.TipoSerramento = std::max(0, l.Indice(dati, QStringLiteral("Tipo_Serramento"), 0, 3));
    if (c.TipoSerramento != 0)
        c.DistanzaTelai = MostraGenerale(dati.GetChildContent(QStringLiteral("Distanza")));
    c.OrigineDatiFinestrati = std::max(0, l.Indice(dati, TagOrigine, 0, 2));
    const bool analitico = c.OrigineDatiFinestrati == 0;
    c.Giacitura = dati.HasChildWithTag(QStringLiteral("Giacitura")) ? l.Indice(dati, QStringLiteral("Giacitura"), -1, 8) : 0;
    c.Rsi = MostraGenerale(dati.GetChildContent(QStringLiteral("Rsi")));
    c.Rse = MostraGenerale(dati.GetChildContent(QStringLiteral("Rse")));
    if (progetto)
        LeggiFlagVerifiche(dati, c, TipoStruttura::Trasparente, false, analitico);
    if (analitico) {
        QStringList* p = l.problemi;
        switch (c.TipoSerramento) {
        case 1:
            LeggiXMLSerramento(dati, m.Finestre[0], 2, archivi, p);
            LeggiXMLSerramento(dati, m.Finestre[1], 3, archivi, p);
            break;
        case 2:
            LeggiXMLSerramento(dati, m.Finestre[0], 2, archivi, p);
            LeggiXMLSerramento(dati, m.Finestre[1], 4, archivi, p);
            break;
        default: LeggiXMLSerramento(dati, m.Finestre[0], 1, archivi, p); break;
        }
    }
    const XmlNode rt = dati.GetChildWithTag(QStringLiteral("Resistenza_Termica_Aggiuntiva"));
    c.ScegliTapparelle(rt.GetChildContent(QStringLiteral("Tapparelle_Presenti")) == QLatin1String("True"));
    if (c.Tapparelle) {
        c.OrigineTapparelle = std::max(0, l.Indice(rt, TagOrigine, 1, 2));
        if (c.OrigineTapparelle == 0) {
            c.TipoTapparella = l.Indice(rt, QStringLiteral("Tipo_Chiusura"), -1, 4);
            c.Permeabilita = l.Indice(rt, QStringLiteral("Permeabilita_Chiusura"), -1, 3);
        }
        c.FShut = MostraGenerale(rt.GetChildContent(QStringLiteral("F_Shut")));
        c.DR = MostraGenerale(rt.GetChildContent(QStringLiteral("Resistenza_Termica_Addizionale")));
    }
    const XmlNode as = dati.GetChildWithTag(QStringLiteral("Apporti_Solari"));
    c.Emissivita = MostraGenerale(as.GetChildContent(QStringLiteral("Emissivita_Superficie_Esterna")));
    c.OrigineGgln = std::max(0, l.Indice(as, TagOrigine, 0, 2));
    c.TipoVetro = c.OrigineGgln == 0 ? l.Indice(as, QStringLiteral("Tipo_Vetro"), -1, 6) : -1;
    c.Ggl = MostraGenerale(as.GetChildContent(QStringLiteral("Ggl")));
    if (progetto && analitico)
        LeggiVerificaIgrometrica(dati, c, m.Igrometrica, l);
    const XmlNode out = dati.GetChildWithTag(QStringLiteral("Output"));
    m.RigheSerramento.clear();
    for (const QString& nome : RigheOutputSerramento(c.TipoSerramento)) {
        const XmlNode r = out.GetChildWithTag(nome);
        QStringList celle;
        for (const QString& col : ColonneSerramento)
            celle.append(Mostra(r.GetChildContent(col), "0.000"));
        m.RigheSerramento.append(celle);
    }
    m.TotaliSerramento.clear();
    for (const QString& t : TotaliSerramento)
        m.TotaliSerramento.append(Mostra(out.GetChildContent(t), "0.000"));
    if (progetto)
        LeggiEsitiVerifiche(dati, c, m.Verifiche);
}

// --- Floor --------------------------------------------------------------------------------

QStringList OutputPavimento(int tipo)
{
    const QStringList testa = {QStringLiteral("Area"), QStringLiteral("Perimetro"), QStringLiteral("Dimensione_Caratteristica"),
                               QStringLiteral("Superficie_Disperdente"), QStringLiteral("Capacita_Termica_Specifica"),
                               QStringLiteral("Dt")};
    const QStringList coda = {QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Trasmittanza_Termica_Per_Giunto_Muro_Pavimento"),
                              QStringLiteral("Hg")};
    switch (tipo) {
    case 0:
        return testa + QStringList{QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Trasmittanza_Termica_Per_Isolamento_Di_Bordo"),
                                   QStringLiteral("Trasmittanza_Termica_Per_Giunto_Muro_Pavimento"), QStringLiteral("Hg")};
    case 1: return testa + QStringList{QStringLiteral("Uf"), QStringLiteral("Ug"), QStringLiteral("Ux")} + coda;
    case 2: return testa + QStringList{QStringLiteral("Dw"), QStringLiteral("Uf"), QStringLiteral("Uw")} + coda;
    case 3:
        return testa + QStringList{QStringLiteral("Dw"), QStringLiteral("Uf"), QStringLiteral("Uw"), QStringLiteral("Ubf"),
                                   QStringLiteral("Ubw")} + coda;
    default: return {};
    }
}

const char* FormatoOutputPavimento(const QString& tag)
{
    if (tag == QLatin1String("Area") || tag == QLatin1String("Perimetro"))
        return "0.00";
    if (tag == QLatin1String("Capacita_Termica_Specifica"))
        return "0";
    return "0.000";
}

bool TagCornicePavimento(const QString& t)
{
    return t == QLatin1String("Tipo_Pavimento") || t == QLatin1String("Verifiche") || t == QLatin1String("Area")
           || t == QLatin1String("Perimetro") || t == QLatin1String("Output");
}

void ScriviDatiPavimento(const XmlNode& s, const ComponenteEditor& c, ElementoMostrato& m, bool progetto)
{
    XmlNode dati = s.NewChild(TagDati);
    Scelta(dati, QStringLiteral("Tipo_Pavimento"), c.TipoPavimento, mListeStrutture::ListaTipiPavimento());
    if (progetto)
        ScriviVerifiche(dati, c, -1, false, false);
    Input(dati, QStringLiteral("Area"), m.AreaPavimento);
    Input(dati, QStringLiteral("Perimetro"), m.PerimetroPavimento);
    if (c.TipoPavimento >= 0 && m.InputPavimento)
        for (int i = 0; i < m.InputPavimento.GetNumChildren(); ++i)
            dati.AddChildTree(m.InputPavimento.GetChild(i).Clone());
    XmlNode out = dati.NewChild(QStringLiteral("Output"));
    const QStringList tags = OutputPavimento(c.TipoPavimento);
    for (int i = 0; i < tags.size(); ++i)
        out.NewChild(tags.at(i), ConvertiVirgolaInPunto(Riga(m.Risultati, i)));
    if (c.VerificaTrasmittanza)
        Esito(out, QStringLiteral("Verifica_Trasmittanza"), QStringLiteral("Limite_Di_Legge"), m.Verifiche.Valori[0],
              QStringLiteral("Verifica"), m.Verifiche.Valori[1]);
}

void LeggiDatiPavimento(const XmlNode& dati, ComponenteEditor& c, ElementoMostrato& m, bool progetto, const Lettore& l)
{
    c.TipoPavimento = l.Indice(dati, QStringLiteral("Tipo_Pavimento"), -1, 4);
    if (progetto)
        LeggiFlagVerifiche(dati, c, -1, false, false);
    m.AreaPavimento = MostraGenerale(dati.GetChildContent(QStringLiteral("Area")));
    m.PerimetroPavimento = MostraGenerale(dati.GetChildContent(QStringLiteral("Perimetro")));
    m.InputPavimento = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    if (c.TipoPavimento >= 0)
        for (int i = 0; i < dati.GetNumChildren(); ++i)
            if (!TagCornicePavimento(dati.GetChild(i).GetTag()))
                m.InputPavimento.AddChildTree(dati.GetChild(i).Clone());
    const XmlNode out = dati.GetChildWithTag(QStringLiteral("Output"));
    m.Risultati.clear();
    for (const QString& t : OutputPavimento(c.TipoPavimento))
        m.Risultati.append(Mostra(out.GetChildContent(t), FormatoOutputPavimento(t)));
    if (progetto)
        LeggiEsitiVerifiche(dati, c, m.Verifiche);
}

// --- Thermal bridge and roller-shutter box ------------------------------------------------

void ScriviDatiPonteTermico(const XmlNode& s, const ComponenteEditor& c)
{
    XmlNode dati = s.NewChild(TagDati);
    Scelta(dati, TagOrigine, c.OrigineDatiPonteTermico, mArrayCombo1::ListaOriginiPsiPonteTermico());
    if (c.OrigineDatiPonteTermico == 0) {
        Scelta(dati, QStringLiteral("Tipo_Di_Ponte_Termico"), c.TipoPonteTermico, mArrayCombo1::ListaTipiPonteTermico());
        dati.NewChild(QStringLiteral("Immagine_Ponte_Termico"), QString::number(c.ImmaginePonteTermico));
        Scelta(dati, QStringLiteral("Dimensioni_Ponte_Termico"), c.Dimensioni, mArrayCombo1::ListaDimensioniPonteTermico());
    }
    Input(dati, QStringLiteral("Trasmittanza_Termica"), c.TrasmittanzaPT);
}

void LeggiDatiPonteTermico(const XmlNode& dati, ComponenteEditor& c, const Lettore& l)
{
    c.OrigineDatiPonteTermico = std::max(0, l.Indice(dati, TagOrigine, 0, 2));
    if (c.OrigineDatiPonteTermico == 0) {
        c.TipoPonteTermico = l.Indice(dati, QStringLiteral("Tipo_Di_Ponte_Termico"), -1, 9);
        c.ImmaginePonteTermico = qRound(Num(dati.GetChildContent(QStringLiteral("Immagine_Ponte_Termico"))));
        c.Dimensioni = l.Indice(dati, QStringLiteral("Dimensioni_Ponte_Termico"), -1, 3);
    }
    c.TrasmittanzaPT = Mostra(dati.GetChildContent(QStringLiteral("Trasmittanza_Termica")), "0.000");
}

void ScriviDatiCassonetto(const XmlNode& s, const ComponenteEditor& c)
{
    XmlNode dati = s.NewChild(TagDati);
    Input(dati, QStringLiteral("Fattore_assorbimento_solare"), c.FattoreAssorbimento);
    XmlNode t = dati.NewChild(QStringLiteral("Trasmittanza_Termica"));
    Scelta(t, TagOrigine, c.OrigineCassonetti, mListeStrutture::ListaOriginiCassonetti());
    const auto v = mGlobalFunctions::LeggiNumeroUtente(c.TrasmittanzaCassonetto);
    t.NewChild(QStringLiteral("Valore"), v ? NumeroPunto(*v, "0.000") : ConvertiVirgolaInPunto(c.TrasmittanzaCassonetto));
}

void LeggiDatiCassonetto(const XmlNode& dati, ComponenteEditor& c, const Lettore& l)
{
    c.FattoreAssorbimento = Mostra(dati.GetChildContent(QStringLiteral("Fattore_assorbimento_solare")), "0.00");
    const XmlNode t = dati.GetChildWithTag(QStringLiteral("Trasmittanza_Termica"));
    c.OrigineCassonetti = std::max(0, l.Indice(t, TagOrigine, 1, 2));
    c.TrasmittanzaCassonetto = Mostra(t.GetChildContent(QStringLiteral("Valore")), "0.000");
}

int PosizioneTipo(const XmlNode& s)
{
    for (int i = 0; i < s.GetNumChildren(); ++i)
        if (s.GetChild(i).TagEquals(QStringLiteral("Tipo_Di_Componente")))
            return i;
    return -1;
}

QString TestoTipo(const ComponenteEditor& c)
{
    if (c.TipoComponente == TipoStruttura::Speciale)
        return Riga(mListeStrutture::ListaTipiSpeciale(), c.TipoSpeciale);
    return Riga(mListeStrutture::ListaTipiComponente(), c.TipoComponente);
}

} // namespace

// --- The element --------------------------------------------------------------------------

void mElementoStruttura::ScriviDatiComponente(const XmlNode& s, const ComponenteEditor& c, ElementoMostrato& m,
                                              bool progetto)
{
    switch (c.TipoComponente) {
    case TipoStruttura::Opaco: ScriviDatiOpaco(s, c, m, progetto); break;
    case TipoStruttura::Trasparente: ScriviDatiSerramento(s, c, m, progetto); break;
    case TipoStruttura::PonteTermico: ScriviDatiPonteTermico(s, c); break;
    case TipoStruttura::Speciale:
        if (c.TipoSpeciale == TipoStruttura::Pavimento)
            ScriviDatiPavimento(s, c, m, progetto);
        else if (c.TipoSpeciale == TipoStruttura::Cassonetto)
            ScriviDatiCassonetto(s, c);
        break;
    default: break;
    }
}

XmlNode mElementoStruttura::Salvaxml(const XmlNode& documento, const ComponenteEditor& c, ElementoMostrato& m,
                                     bool progetto, int stato, const QString& vecchioCodice, int riga, bool* inserito)
{
    if (inserito)
        *inserito = false;
    XmlNode radice = documento.GetRoot();
    if (!radice.TagEquals(QStringLiteral("Strutture"))) {
        XmlNode trovato = radice.SearchForTag(XmlNode(), QStringLiteral("Strutture"));
        radice = trovato ? trovato : radice.NewChild(QStringLiteral("Strutture"));
    }
    const QStringList& tipi = mListeStrutture::ListaTipiComponente();
    XmlNode s;
    if (stato == 2)
        s = radice.SearchForAttribute(XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"), vecchioCodice);
    const bool nuovo = !s;
    if (nuovo) {
        // Insert: at the row's place (after "Versione" in the archive), else last.
        const int pos = riga + (progetto ? 0 : 1);
        if (riga >= 0 && pos < radice.GetNumChildren())
            s = radice.NewChildBefore(pos, QStringLiteral("Struttura"));
        else
            s = radice.NewChild(QStringLiteral("Struttura"));
        s.AddAttribute(QStringLiteral("id"), c.Codice);
        s.AddAttribute(QStringLiteral("Tipo_Di_Componente"), TestoTipo(c));
        s.NewChild(TagDescrizione, c.Descrizione);
        s.NewChild(QStringLiteral("Descrizione1"), c.Descrizione1);
        Scelta(s, QStringLiteral("Tipo_Di_Componente"), c.TipoComponente, tipi);
        if (progetto && c.TipoComponente == TipoStruttura::Speciale)
            Scelta(s, QStringLiteral("Tipo_Speciale"), c.TipoSpeciale, mListeStrutture::ListaTipiSpeciale());
        if (inserito)
            *inserito = stato == 2;
    } else {
        s.AddOrUpdateAttribute(QStringLiteral("id"), c.Codice);
        s.AddOrUpdateAttribute(QStringLiteral("Tipo_Di_Componente"), TestoTipo(c));
        s.UpdateChildContent(TagDescrizione, c.Descrizione);
        s.UpdateChildContent(QStringLiteral("Descrizione1"), c.Descrizione1);
        XmlNode tipo = s.GetChildWithTag(QStringLiteral("Tipo_Di_Componente"));
        if (!tipo) {
            Scelta(s, QStringLiteral("Tipo_Di_Componente"), c.TipoComponente, tipi);
        } else {
            const bool valido = c.TipoComponente >= 0 && c.TipoComponente < tipi.size();
            tipo.UpdateChildContent(TagCodice, QString::number(valido ? c.TipoComponente + 1 : 0));
            tipo.UpdateChildContent(TagDescrizione, valido ? tipi.at(c.TipoComponente) : QString());
        }
        if (progetto && c.TipoComponente == TipoStruttura::Speciale) {
            const QStringList& sp = mListeStrutture::ListaTipiSpeciale();
            const bool valido = c.TipoSpeciale >= 0 && c.TipoSpeciale < sp.size();
            XmlNode ts = s.GetChildWithTag(QStringLiteral("Tipo_Speciale"));
            if (!ts) {
                const int dopo = PosizioneTipo(s);
                ts = dopo >= 0 ? s.NewChildAfter(dopo, QStringLiteral("Tipo_Speciale")) : s.NewChild(QStringLiteral("Tipo_Speciale"));
            }
            ts.UpdateChildContent(TagCodice, QString::number(valido ? c.TipoSpeciale + 1 : 0));
            ts.UpdateChildContent(TagDescrizione, valido ? sp.at(c.TipoSpeciale) : QString());
        }
        while (s.RemoveChild(TagDati)) {
        }
    }
    ScriviDatiComponente(s, c, m, progetto);
    // "Dati_Componente" is always the last child.
    return s;
}

QStringList mElementoStruttura::CaricaComponente(const XmlNode& s, ComponenteEditor& c, ElementoMostrato& m,
                                                 bool progetto, const ArchiviMateriali& archivi)
{
    QStringList problemi;
    Lettore l{&problemi, QStringLiteral("Componente ") + s.GetAttrValue(QStringLiteral("id"))};
    c.Descrizione = s.GetChildContent(TagDescrizione);
    c.Descrizione1 = s.GetChildContent(QStringLiteral("Descrizione1"));
    const XmlNode tipo = s.GetChildWithTag(QStringLiteral("Tipo_Di_Componente"));
    const int indice = tipo ? l.Indice(s, QStringLiteral("Tipo_Di_Componente"), -1, 4) : -1;
    if (!progetto && indice > 2)
        return problemi;
    c.ScegliTipoComponente(indice, progetto);
    c.TipoComponente = indice;
    if (indice == TipoStruttura::Speciale) {
        const QString sotto = s.GetAttrValue(QStringLiteral("Tipo_Di_Componente"));
        if (sotto == QLatin1String("Pavimento"))
            c.TipoSpeciale = TipoStruttura::Pavimento;
        else if (sotto == QLatin1String("Cassonetto"))
            c.TipoSpeciale = TipoStruttura::Cassonetto;
    }
    const XmlNode dati = s.GetChildWithTag(TagDati);
    if (!dati)
        return problemi;
    switch (indice) {
    case TipoStruttura::Opaco: LeggiDatiOpaco(dati, c, m, progetto, archivi, l); break;
    case TipoStruttura::Trasparente: LeggiDatiSerramento(dati, c, m, progetto, archivi, l); break;
    case TipoStruttura::PonteTermico: LeggiDatiPonteTermico(dati, c, l); break;
    case TipoStruttura::Speciale:
        if (c.TipoSpeciale == TipoStruttura::Pavimento)
            LeggiDatiPavimento(dati, c, m, progetto, l);
        else if (c.TipoSpeciale == TipoStruttura::Cassonetto)
            LeggiDatiCassonetto(dati, c, l);
        break;
    default: break;
    }
    SvuotaZeriRifiutati(c);
    return problemi;
}

bool mElementoStruttura::CaricaDaArchivio(const XmlNode& archivioStrutture, const QString& codice,
                                          bool controlloCampiInCorso, ComponenteEditor& c, ElementoMostrato& m,
                                          bool progetto, const ArchiviMateriali& archivi, QStringList* problemi)
{
    if (codice.isEmpty() || controlloCampiInCorso || !archivioStrutture)
        return false;
    const XmlNode radice = archivioStrutture.GetRoot();
    const XmlNode s = radice.SearchForAttribute(XmlNode(), QStringLiteral("Struttura"), QStringLiteral("id"), codice);
    if (!s)
        return false;
    const QStringList p = CaricaComponente(s, c, m, progetto, archivi);
    if (problemi)
        *problemi = p;
    return true;
}
