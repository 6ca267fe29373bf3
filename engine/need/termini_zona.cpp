#include "engine/need/termini_zona.h"

#include "engine/envelope/formule_involucro.h"
#include "engine/utilita_calcolo.h"

#include "app/interpolazione.h"
#include "app/liste_zona.h"
#include "app/numeri.h"
#include "xml/letture_figli.h"
#include "xml/percorsi_xml.h"

#include "app/mesi.h"
#include "document/sezioni/sezioni_comuni.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace mCalcolo {

namespace {

double arrotonda(double valore, int decimali)
{
    return mGlobal::ArrotondaBancario(valore, decimali);
}

double numero(const XmlNode& nodo, const QString& tag1, const QString& tag2)
{
    return LeggiNumeroTesto(LeggiContenuto(nodo, tag1, tag2));
}

// Visits the entries of a list in order, skipping blank records; `numero` is
// the entry's position in the list (blank records counted), for the messages.
template <typename Funzione>
bool perOgniVoce(const XmlNode& lista, Funzione&& funzione)
{
    int numero = 0;
    for (XmlNode voce = lista.FirstChild(); voce; voce = voce.NextSibling()) {
        ++numero;
        if (voce.GetNumChildren() == 0)
            continue;
        if (!funzione(voce, numero))
            return false;
    }
    return true;
}

// Texts of an element's direct children, read in one pass over them: a
// field missing reads as GetChildContent reads it, empty.
template <std::size_t N>
struct Campi
{
    std::array<QStringView, N> testo{};
    std::array<bool, N> trovato{};

    Campi(const XmlNode& e, const std::array<QStringView, N>& tag)
    {
        LeggiTestiFigli(e, tag.data(), N, testo.data(), trovato.data());
    }
    double numero(std::size_t i) const { return LeggiNumeroTesto(testo[i]); }
};

// The two season flags, each as LeggiFlagFiglio reads it: heating first, and
// the first flag missing or unreadable named.
bool stagioni(const XmlNode& voce, const QString& tipo, int numero, QStringView testoR, bool trovatoR, QStringView testoC,
              bool trovatoC, bool& riscaldamento, bool& raffrescamento, QString& errore)
{
    auto leggi = [](const QString& tag, QStringView testo, bool trovato, bool& valore, QString& dettaglio) {
        if (!trovato) {
            dettaglio = QStringLiteral("manca il campo \"%1\"").arg(tag);
            return false;
        }
        if (!LeggiFlagTesto(testo, valore)) {
            dettaglio = QStringLiteral("il campo \"%1\" vale \"%2\" invece di True o False").arg(tag, testo.toString());
            return false;
        }
        return true;
    };
    QString dettaglio;
    if (!leggi(QStringLiteral("Riscaldamento"), testoR, trovatoR, riscaldamento, dettaglio)
        || !leggi(QStringLiteral("Raffrescamento"), testoC, trovatoC, raffrescamento, dettaglio)) {
        errore = DescriviElemento(tipo, numero, voce) + QStringLiteral(": ") + dettaglio;
        return false;
    }
    return true;
}

bool leggiStagioni(const XmlNode& voce, const QString& tipo, int numero, bool& riscaldamento, bool& raffrescamento,
                   QString& errore)
{
    const Campi<2> c(voce, {u"Riscaldamento", u"Raffrescamento"});
    return stagioni(voce, tipo, numero, c.testo[0], c.trovato[0], c.testo[1], c.trovato[1], riscaldamento, raffrescamento,
                    errore);
}

XmlNode lista(const XmlNode& zona, const QString& tag1, const QString& tag2 = QString())
{
    return tag2.isEmpty() ? TrovaNodo(zona, tag1) : TrovaNodo(zona, tag1, tag2);
}

// The unheated zones of the run's results ("Zone_Non_Climatizzate").
XmlNode zoneNonClimatizzate(const StatoCalcolo& stato)
{
    return stato.DocRisultatiInCorso.GetChildWithTag(QStringLiteral("Zone_Non_Climatizzate"));
}

XmlNode zonaNonClimatizzata(const XmlNode& sezione, const QString& nome)
{
    for (XmlNode z = sezione.FirstChild(); z; z = z.NextSibling())
        if (z.GetTag() == u"Zona" && z.GetAttrValue(QStringLiteral("id")) == nome)
            return z;
    return {};
}

bool leggiOrigineBtrx(const XmlNode& ambiente, int numero, int& origine, QString& errore)
{
    const XmlNode codice =
        TrovaNodo(ambiente, QStringLiteral("Fattore_Di_Correzione_Btrx"), QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"));
    if (!codice) {
        errore = DescriviElemento(QStringLiteral("ambiente non climatizzato"), numero, ambiente)
            + QStringLiteral(": manca l'origine del fattore di correzione btr,x");
        return false;
    }
    origine = codice.GetContentInt();
    return true;
}

// Exposures of the envelope elements: orientation group of the shading tables
// (-1 horizontal, no shading factors) and the irradiation series written as
// Isol, used for the heating gains and for the cooling gains.
struct DatiEsposizione
{
    int gruppo;
    Mensile StatoCalcolo::*isol;
    Mensile StatoCalcolo::*riscaldamento;
    Mensile StatoCalcolo::*raffrescamento;
};

constexpr std::array<DatiEsposizione, 10> esposizioni{{
    {-1, &StatoCalcolo::IrradiazioneMensileHor, &StatoCalcolo::IrradiazioneStagioneHor, &StatoCalcolo::IrradiazioneMensileHor},
    {-1, &StatoCalcolo::IrradiazioneMensileHor, &StatoCalcolo::IrradiazioneStagioneHdh, &StatoCalcolo::IrradiazioneMensileHdh},
    {3, &StatoCalcolo::IrradiazioneMensileHn, &StatoCalcolo::IrradiazioneStagioneHn, &StatoCalcolo::IrradiazioneMensileHn},
    {4, &StatoCalcolo::IrradiazioneMensileHnone, &StatoCalcolo::IrradiazioneStagioneHnone, &StatoCalcolo::IrradiazioneMensileHnone},
    {2, &StatoCalcolo::IrradiazioneMensileHeo, &StatoCalcolo::IrradiazioneStagioneHeo, &StatoCalcolo::IrradiazioneMensileHeo},
    {5, &StatoCalcolo::IrradiazioneMensileHsose, &StatoCalcolo::IrradiazioneStagioneHsose, &StatoCalcolo::IrradiazioneMensileHsose},
    {1, &StatoCalcolo::IrradiazioneMensileHs, &StatoCalcolo::IrradiazioneStagioneHs, &StatoCalcolo::IrradiazioneMensileHs},
    {5, &StatoCalcolo::IrradiazioneMensileHsose, &StatoCalcolo::IrradiazioneStagioneHsose, &StatoCalcolo::IrradiazioneMensileHsose},
    {2, &StatoCalcolo::IrradiazioneMensileHeo, &StatoCalcolo::IrradiazioneStagioneHeo, &StatoCalcolo::IrradiazioneMensileHeo},
    {4, &StatoCalcolo::IrradiazioneMensileHnone, &StatoCalcolo::IrradiazioneStagioneHnone, &StatoCalcolo::IrradiazioneMensileHnone},
}};

// Index in ListaEsposizioni of an exposure text (letter case ignored); -1 for
// an empty text, -2 for a text that is no exposure.
int indiceEsposizione(const QString& testo)
{
    // The stored text is nearly always one of the list's own names: found as
    // it is, without lowering every name for every element. The page reads a
    // choice by the same rule (its Sezioni::LeggiIndiceScelta).
    const QStringList& nomi = ModuloB::ListaEsposizioni();
    const qsizetype quanti = std::min<qsizetype>(nomi.size(), qsizetype(esposizioni.size()));
    for (qsizetype i = 0; i < quanti; ++i)
        if (nomi[i] == testo)
            return int(i);
    const QString t = testo.trimmed().toLower();
    if (t.isEmpty())
        return -1;
    static const QStringList minuscoli = [&nomi, quanti] {
        QStringList l;
        for (qsizetype i = 0; i < quanti; ++i)
            l.append(nomi[i].toLower());
        return l;
    }();
    for (qsizetype i = 0; i < minuscoli.size(); ++i)
        if (minuscoli[i] == t)
            return int(i);
    return -2;
}

// The exposure of an element as its page reads it (one rule for both): the
// entry of its code, or of its description when it has no code; else the
// description as it stands, which the caller refuses naming it.
QString testoEsposizione(const XmlNode& e)
{
    const XmlNode scelta = e.GetChildWithTag(QStringLiteral("Esposizione"));
    const QString descrizione = scelta.GetChildContent(QStringLiteral("Descrizione"));
    const QStringList& nomi = ModuloB::ListaEsposizioni();
    const Sezioni::SceltaMemorizzata letta =
        Sezioni::LeggiScelta(scelta.GetChildContent(QStringLiteral("Codice")), descrizione, nomi);
    return letta.indice >= 0 ? nomi.at(letta.indice) : descrizione;
}

// Angle of an obstruction: from the two lengths when both are given, else the stored angle.
float angoloOstruzione(const XmlNode& gruppo, QStringView distanza, QStringView lunghezza, QStringView angolo)
{
    const Campi<3> c(gruppo, {distanza, lunghezza, angolo});
    const float d = static_cast<float>(c.numero(0));
    const float h = static_cast<float>(c.numero(1));
    if (d != 0.0f && h != 0.0f)
        return CalcolaAngolo(d, h);
    return static_cast<float>(c.numero(2));
}

// The factor of each month at the element's angle. The months whose angle
// columns the installed tables lack at the latitude of the run are listed in
// `mancanti` (their factor is not to be used).
template <std::size_t Colonne, typename Tabella>
void fattoreMensile(const Tabella& tabella, const std::array<float, Colonne + 1>& angoli, int gruppo, float angolo,
                    Mensile& fattore, QStringList& mancanti)
{
    for (int m = 1; m <= 12; ++m) {
        std::array<float, Colonne + 1> valori{};
        for (std::size_t c = 1; c <= Colonne; ++c)
            valori[c] = tabella[std::size_t(m)][c][std::size_t(gruppo)];
        fattore[m] = mGlobal::ArrotondaBancario(ModuloB::InterpolaLineareConLacune(angoli, valori, int(Colonne), angolo), 3);
        if (std::isnan(fattore[m]))
            mancanti.append(mGlobalFunctions::NomeMese(m).toLower());
    }
}

QString testoLatitudine(float latitudine)
{
    return QString::number(double(latitudine), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(u'.', u',');
}

} // namespace

float CalcolaAngolo(float distanza, float altezza)
{
    return ModuloB::CalcolaAngolo(distanza, altezza);
}

bool CalcolaScambiInvolucro(const XmlNode& zona, double& hdH, double& hdC, double& xtraH, double& xtraC, float& awH,
                            float& awC, float& sdh, float& awh, QString& errore)
{
    hdH = hdC = xtraH = xtraC = 0.0;
    awH = awC = sdh = awh = 0.0f;

    const bool okOpachi = perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Opachi")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        const Campi<7> campi(e, {u"Riscaldamento", u"Raffrescamento", u"Superficie", u"Fr", u"Rse", u"hr", u"Dter"});
        if (!stagioni(e, QStringLiteral("elemento opaco"), n, campi.testo[0], campi.trovato[0], campi.testo[1],
                      campi.trovato[1], r, c, errore))
            return false;
        const double u = numero(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore"));
        const double a = campi.numero(2);
        double p = 0.0;
        if (e.HasChildWithTag(QStringLiteral("Maggiorazione_Ponti_Termici")))
            p = numero(e, QStringLiteral("Maggiorazione_Ponti_Termici"), QStringLiteral("Maggiorazione"));
        const double fr = campi.numero(3);
        const double rse = campi.numero(4);
        const double hr = campi.numero(5);
        const double dter = campi.numero(6);
        double h = u * a;
        if (p > 0.0)
            h = h + p * h / 100.0;
        const double k = dter * (hr * rse);
        // The flow to the sky uses U without the thermal-bridge surcharge.
        const double xtra = u * k * a * fr;
        if (r) {
            hdH += h;
            xtraH += xtra;
            sdh = static_cast<float>(sdh + a);
        }
        if (c) {
            hdC += h;
            xtraC += xtra;
        }
        return true;
    });
    if (!okOpachi)
        return false;

    const bool okTrasparenti = perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Trasparenti")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        const Campi<9> campi(e, {u"Riscaldamento", u"Raffrescamento", u"Numero_Serramenti", u"Superficie_Serramento",
                                 u"Superficie_Vetro", u"Fr", u"Rse", u"hr", u"Dter"});
        if (!stagioni(e, QStringLiteral("elemento trasparente"), n, campi.testo[0], campi.trovato[0], campi.testo[1],
                      campi.trovato[1], r, c, errore))
            return false;
        const double num = campi.numero(2);
        const double uw = numero(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore"));
        const double aw = campi.numero(3);
        const double ag = campi.numero(4);
        const double dr = numero(e, QStringLiteral("Chiusure_Oscuranti"), QStringLiteral("Resistenza_Termica_Addizionale"));
        const double fr = campi.numero(5);
        const double rse = campi.numero(6);
        const double hr = campi.numero(7);
        const double dter = campi.numero(8);
        double ueff = uw;
        if (dr > 0.0 && uw > 0.0) {
            // Shutters closed for 60 % of the time.
            const double ushut = 1.0 / (1.0 / uw + dr);
            ueff = (1.0 - 0.6) * uw + 0.6 * ushut;
        }
        const double h = num * ueff * aw;
        const double k = dter * (hr * rse);
        // The flow to the sky uses Uw without the shutter correction.
        const double xtra = (num * aw) * (uw * k) * fr;
        if (r) {
            hdH += h;
            awH = static_cast<float>(awH + num * aw);
            awh = static_cast<float>(awh + ag * num);
            xtraH += xtra;
            sdh = static_cast<float>(sdh + num * aw);
        }
        if (c) {
            hdC += h;
            awC = static_cast<float>(awC + num * aw);
            xtraC += xtra;
        }
        return true;
    });
    if (!okTrasparenti)
        return false;

    const bool okPonti = perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Ponti_Termici")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("ponte termico"), n, r, c, errore))
            return false;
        const double h = numero(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore_Effettivo"))
            * LeggiNumeroFiglio(e, QStringLiteral("Lunghezza_PT"));
        if (r)
            hdH += h;
        if (c)
            hdC += h;
        return true;
    });
    if (!okPonti)
        return false;

    hdH = arrotonda(hdH, 3);
    hdC = arrotonda(hdC, 3);
    xtraH = arrotonda(xtraH, 3);
    xtraC = arrotonda(xtraC, 3);
    return true;
}

bool CalcolaScambiPavimenti(const XmlNode& zona, double& hgH, double& hgC, float& sdh, QString& errore)
{
    hgH = hgC = 0.0;
    return perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Pavimenti")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("pavimento"), n, r, c, errore))
            return false;
        const double u = numero(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore"));
        const double a = LeggiNumeroFiglio(e, QStringLiteral("Superficie"));
        double b = LeggiNumeroFiglio(e, QStringLiteral("Btrg"));
        if (b == 0.0)
            b = 1.0;
        const double h = u * a * b;
        if (r) {
            hgH += h;
            sdh = static_cast<float>(sdh + a);
        }
        if (c)
            hgC += h;
        return true;
    });
}

bool CalcolaScambiEdificiAdiacenti(const StatoCalcolo& stato, const XmlNode& zona, float tintH, float tintC,
                                   Mensile64& haH, Mensile64& haC, QString& errore)
{
    haH.fill(0.0);
    haC.fill(0.0);
    return perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Edifici_Adiacenti")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("edificio adiacente"), n, r, c, errore))
            return false;
        const double hia = LeggiNumeroFiglio(e, QStringLiteral("Hia"));
        Mensile ta{};
        if (r || c) {
            const XmlNode serie = e.GetChildWithTag(QStringLiteral("Temperatura_Media_Mensile"));
            int mese = 0;
            if (!serie || !LeggiSerieMensile(serie, ta, mese)) {
                errore = DescriviElemento(QStringLiteral("edificio adiacente"), n, e)
                    + (serie ? QStringLiteral(": manca la temperatura media di %1").arg(mGlobalFunctions::NomeMese(mese).toLower())
                             : QStringLiteral(": mancano le temperature medie mensili"));
                return false;
            }
        }
        auto somma = [&](float tint, Mensile64& ha) {
            for (int m = 1; m <= 12; ++m) {
                const float d = tint - stato.TemperatureEsterneMensili[m];
                float rapporto = 0.0f;
                if (d != 0.0f)
                    rapporto = (tint - ta[m]) / d;
                ha[m] = arrotonda(ha[m] + hia * double(rapporto), 2);
            }
        };
        if (r)
            somma(tintH, haH);
        if (c)
            somma(tintC, haC);
        return true;
    });
}

bool CalcolaScambiVentilazione(const XmlNode& zona, double& hveH, double& hveC, QString& errore)
{
    hveH = hveC = 0.0;
    return perOgniVoce(lista(zona, QStringLiteral("Ventilazione")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("voce di ventilazione"), n, r, c, errore))
            return false;
        const double h = LeggiNumeroFiglio(e, QStringLiteral("Hveadj"));
        if (r)
            hveH += h;
        if (c)
            hveC += h;
        return true;
    });
}

bool CalcolaApportiInterni(const XmlNode& zona, double& phiH, double& phiC, float& afH, float& afC, QString& errore)
{
    phiH = phiC = 0.0;
    afH = afC = 0.0f;
    return perOgniVoce(lista(zona, QStringLiteral("Apporti_Termici_Interni")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("voce di apporti interni"), n, r, c, errore))
            return false;
        const double phi = LeggiNumeroFiglio(e, QStringLiteral("Apporti_Interni"));
        const double af = LeggiNumeroFiglio(e, QStringLiteral("Superficie_Utile_Di_Pavimento"));
        if (r) {
            phiH += phi;
            afH = static_cast<float>(afH + af);
        }
        if (c) {
            phiC += phi;
            afC = static_cast<float>(afC + af);
        }
        return true;
    });
}

bool CalcolaCapacitaTermica(const XmlNode& zona, double& cmH, double& cmC, QString& errore)
{
    cmH = cmC = 0.0;
    return perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Capacita_Termica")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("elemento di capacità termica"), n, r, c, errore))
            return false;
        const double cm = LeggiNumeroFiglio(e, QStringLiteral("Capacita")) * LeggiNumeroFiglio(e, QStringLiteral("Superficie"));
        if (r)
            cmH += cm;
        if (c)
            cmC += cm;
        return true;
    });
}

bool CalcolaScambiAmbientiNonClimatizzati(const StatoCalcolo& stato, const XmlNode& zona, double& huH, double& huC,
                                          float& sdh, QString& errore)
{
    huH = huC = 0.0;
    const bool ok = perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Ambienti_Non_Climatizzati")), [&](const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("ambiente non climatizzato"), n, r, c, errore))
            return false;
        const float a = LeggiSingleFiglio(e, QStringLiteral("Superficie"));
        if (r)
            sdh = sdh + a;
        int origine = 0;
        if (!leggiOrigineBtrx(e, n, origine, errore))
            return false;
        if (origine == 4) {
            // An unheated zone of the project, solved by step 3 of this run.
            const QString nome = e.GetChildContent(QStringLiteral("Zona_Non_Climatizzata"));
            const XmlNode zona = zonaNonClimatizzata(zoneNonClimatizzate(stato), nome);
            if (!zona) {
                errore = DescriviElemento(QStringLiteral("ambiente non climatizzato"), n, e)
                    + QStringLiteral(": la zona non climatizzata \"%1\" non esiste").arg(nome);
                return false;
            }
            const double hiu = LeggiNumeroFiglio(e, QStringLiteral("Hiu"));
            const float btrxH = static_cast<float>(numero(zona, QStringLiteral("Riscaldamento"), QStringLiteral("btrx")));
            if (r)
                huH += double(btrxH) * hiu;
            const float btrxC = static_cast<float>(numero(zona, QStringLiteral("Raffrescamento"), QStringLiteral("btrx")));
            if (c)
                huC += double(btrxC) * hiu;
        } else {
            const double hu = LeggiNumeroFiglio(e, QStringLiteral("Hu"));
            if (r)
                huH += hu;
            if (c)
                huC += hu;
        }
        return true;
    });
    if (!ok)
        return false;
    huH = arrotonda(huH, 3);
    huC = arrotonda(huC, 3);
    return true;
}

bool CalcolaApportiAmbientiNonClimatizzati(const StatoCalcolo& stato, const XmlNode& zona, Mensile64& qintuH,
                                           Mensile64& qsoluH, Mensile64& qintuC, Mensile64& qsoluC,
                                           QString& errore)
{
    qintuH.fill(0.0);
    qsoluH.fill(0.0);
    qintuC.fill(0.0);
    qsoluC.fill(0.0);

    // Hiu of the zone toward each unheated zone, per season, in the order first named.
    struct Somme
    {
        QString nome;
        double riscaldamento = 0.0;
        double raffrescamento = 0.0;
    };
    std::vector<Somme> somme;
    const bool ok = perOgniVoce(lista(zona, QStringLiteral("Involucro"), QStringLiteral("Ambienti_Non_Climatizzati")), [&](const XmlNode& e, int n) {
        int origine = 0;
        if (!leggiOrigineBtrx(e, n, origine, errore))
            return false;
        if (origine != 4)
            return true;
        bool r = false;
        bool c = false;
        if (!leggiStagioni(e, QStringLiteral("ambiente non climatizzato"), n, r, c, errore))
            return false;
        const QString nome = e.GetChildContent(QStringLiteral("Zona_Non_Climatizzata"));
        const double hiu = LeggiNumeroFiglio(e, QStringLiteral("Hiu"));
        auto voce = std::find_if(somme.begin(), somme.end(), [&](const Somme& s) { return s.nome == nome; });
        if (voce == somme.end()) {
            somme.push_back({nome, r ? arrotonda(hiu, 3) : 0.0, c ? arrotonda(hiu, 3) : 0.0});
        } else {
            if (r)
                voce->riscaldamento = arrotonda(voce->riscaldamento + hiu, 3);
            if (c)
                voce->raffrescamento = arrotonda(voce->raffrescamento + hiu, 3);
        }
        return true;
    });
    if (!ok)
        return false;
    if (somme.empty())
        return true;

    const XmlNode sezione = zoneNonClimatizzate(stato);
    for (const Somme& s : somme) {
        const XmlNode zonaNC = zonaNonClimatizzata(sezione, s.nome);
        if (!zonaNC) {
            errore = QStringLiteral("la zona non climatizzata \"%1\" non esiste").arg(s.nome);
            return false;
        }
        auto ripartisci = [&](const QString& stagione, double hiuZona, Mensile64& qint, Mensile64& qsol) {
            const XmlNode blocco = zonaNC.GetChildWithTag(stagione);
            if (!blocco)
                return true;
            const double hiuTotale = LeggiNumeroFiglio(blocco, QStringLiteral("Hiu"));
            const float b = LeggiSingleFiglio(blocco, QStringLiteral("btrx"));
            if (hiuTotale == 0.0 || b == 0.0f)
                return true;
            const XmlNode serieQint = blocco.GetChildWithTag(QStringLiteral("Qint"));
            const XmlNode serieQsol = blocco.GetChildWithTag(QStringLiteral("Qsol"));
            if (!serieQint || !serieQsol) {
                errore = QStringLiteral("la zona non climatizzata \"%1\" non ha gli apporti mensili").arg(s.nome);
                return false;
            }
            const double quota = hiuZona / hiuTotale;
            for (int m = 1; m <= 12; ++m) {
                const double qi = mGlobalFunctions::LeggiNumero(QStringView(serieQint.GetAttributeValue(m - 1)));
                const double qs = mGlobalFunctions::LeggiNumero(QStringView(serieQsol.GetAttributeValue(m - 1)));
                qint[m] += (1.0 - double(b)) * qi * quota;
                qsol[m] += (1.0 - double(b)) * qs * quota;
            }
            return true;
        };
        if (!ripartisci(QStringLiteral("Riscaldamento"), s.riscaldamento, qintuH, qsoluH)
            || !ripartisci(QStringLiteral("Raffrescamento"), s.raffrescamento, qintuC, qsoluC))
            return false;
    }
    return true;
}

bool CalcolaApportiSolari(const StatoCalcolo& stato, const XmlNode& zona, Mensile64& solareH, Mensile64& solareC,
                          const XmlNode& padre, QString& errore)
{
    solareH.fill(0.0);
    solareC.fill(0.0);
    static constexpr std::array<float, 6> angoliFhor{0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 40.0f};
    static constexpr std::array<float, 5> angoliFovFfin{0.0f, 0.0f, 30.0f, 45.0f, 60.0f};

    const XmlNode apporti = padre.NewChild(QStringLiteral("Apporti_Solari"));
    const XmlNode involucro = zona.GetChildWithTag(QStringLiteral("Involucro"));

    auto elabora = [&](const XmlNode& gruppoUscita, const QString& tagUscita, const QString& tipo, bool finestra,
                       const XmlNode& e, int n) {
        bool r = false;
        bool c = false;
        // The element's own fields in one pass over its children.
        static constexpr std::size_t kCampi = 6;
        static constexpr QStringView tag[kCampi] = {u"Riscaldamento", u"Raffrescamento", u"Descrizione",
                                                    u"Asol",          u"Ostruzioni",     u"Aggetti"};
        QStringView testi[kCampi];
        bool trovati[kCampi];
        XmlNode figli[kCampi];
        LeggiTestiFigli(e, tag, kCampi, testi, trovati, figli);
        if (!stagioni(e, tipo, n, testi[0], trovati[0], testi[1], trovati[1], r, c, errore))
            return false;
        const QString esposizione = testoEsposizione(e);
        const int indice = indiceEsposizione(esposizione);
        if (indice == -2) {
            errore = DescriviElemento(tipo, n, e) + QStringLiteral(": esposizione \"%1\" non riconosciuta").arg(esposizione);
            return false;
        }
        static const QString nomeId = QStringLiteral("id");
        const QString id = figli[2].GetContent();
        const XmlNode uscita = gruppoUscita.NewChildWithAttributes(tagUscita, &nomeId, &id, 1);

        float areaOpaco = 0.0f;
        Mensile aree{};
        if (finestra)
            LeggiSerieMensileZero(figli[3], aree);
        else
            areaOpaco = static_cast<float>(LeggiNumeroTesto(testi[3]));

        Mensile irradiazione{};
        int gruppo = 0;
        if (indice >= 0) {
            irradiazione = stato.*(esposizioni[std::size_t(indice)].isol);
            gruppo = esposizioni[std::size_t(indice)].gruppo;
        }

        Mensile fhor{};
        Mensile fov{};
        Mensile ffin{};
        Mensile fsob{};
        fhor.fill(1.0f);
        fov.fill(1.0f);
        ffin.fill(1.0f);
        fsob.fill(1.0f);
        if (gruppo >= 1 && gruppo <= 5) {
            const XmlNode& ostruzioni = figli[4];
            const XmlNode& aggetti = figli[5];
            const float angoloHor = angoloOstruzione(ostruzioni, u"Distanza", u"Altezza", u"Angolo");
            // A factor the installed tables lack at this latitude stops the zone
            // with the element, the factor and the months: a gain computed with a
            // guessed factor would be a wrong figure.
            auto mancano = [&](const QString& fattore, const QString& nome, const QStringList& mesi) {
                errore = DescriviElemento(tipo, n, e)
                    + QStringLiteral(": le tabelle installate non hanno il fattore di ombreggiatura %1 (%2) per la "
                                     "latitudine %3° N nei mesi di %4; non è possibile calcolare gli apporti solari "
                                     "dell'elemento")
                          .arg(fattore, nome, testoLatitudine(stato.LatitudineCalcolo), mesi.join(QStringLiteral(", ")));
                return false;
            };
            if (angoloHor > 0.0f) {
                QStringList mancanti;
                fattoreMensile<5>(stato.FattoriFhor, angoliFhor, gruppo, angoloHor, fhor, mancanti);
                if (!mancanti.isEmpty())
                    return mancano(QStringLiteral("Fhor"), QStringLiteral("ostruzione esterna"), mancanti);
                ScriviSerieMensile(uscita, QStringLiteral("Fhor"), fhor);
            }
            const float angoloOv =
                angoloOstruzione(aggetti, u"Orizzontale_Distanza", u"Orizzontale_Profondita", u"Orizzontale_Angolo");
            if (angoloOv > 0.0f) {
                QStringList mancanti;
                fattoreMensile<4>(stato.FattoriFov, angoliFovFfin, gruppo, angoloOv, fov, mancanti);
                if (!mancanti.isEmpty())
                    return mancano(QStringLiteral("Fov"), QStringLiteral("aggetto orizzontale"), mancanti);
                ScriviSerieMensile(uscita, QStringLiteral("Fov"), fov);
            }
            const float angoloFin =
                angoloOstruzione(aggetti, u"Verticale_Distanza", u"Verticale_Profondita", u"Verticale_Angolo");
            if (angoloFin > 0.0f) {
                QStringList mancanti;
                fattoreMensile<4>(stato.FattoriFfin, angoliFovFfin, gruppo, angoloFin, ffin, mancanti);
                if (!mancanti.isEmpty())
                    return mancano(QStringLiteral("Ffin"), QStringLiteral("aggetto verticale"), mancanti);
                ScriviSerieMensile(uscita, QStringLiteral("Ffin"), ffin);
            }
            for (int m = 1; m <= 12; ++m)
                fsob[m] = mGlobal::ArrotondaBancario(fov[m] * fhor[m] * ffin[m], 3);
        }
        ScriviSerieMensile(uscita, QStringLiteral("Fsob"), fsob);
        ScriviSerieMensile(uscita, QStringLiteral("Isol"), irradiazione);
        if (finestra) {
            Mensile areeSchermate{};
            for (int m = 1; m <= 12; ++m)
                areeSchermate[m] = aree[m] * fsob[m];
            ScriviSerieMensile(uscita, QStringLiteral("Asol"), areeSchermate);
        } else {
            uscita.NewChild(QStringLiteral("Asol"), TestoGenerale(areaOpaco));
        }

        auto guadagni = [&](Mensile StatoCalcolo::*serie, Mensile64& somme, const QString& tag) {
            Mensile i{};
            if (indice >= 0)
                i = stato.*serie;
            Mensile p{};
            for (int m = 1; m <= 12; ++m) {
                const float area = finestra ? aree[m] : areaOpaco;
                p[m] = area * fsob[m] * i[m];
                somme[m] += double(p[m]);
            }
            ScriviSerieMensile(uscita, tag, p);
        };
        if (r)
            guadagni(indice >= 0 ? esposizioni[std::size_t(indice)].riscaldamento : nullptr, solareH, QStringLiteral("Heating_Psol_Day"));
        if (c)
            guadagni(indice >= 0 ? esposizioni[std::size_t(indice)].raffrescamento : nullptr, solareC, QStringLiteral("Cooling_Psol_Day"));
        return true;
    };

    const XmlNode opachi = apporti.NewChild(QStringLiteral("Opachi"));
    const bool okOpachi = perOgniVoce(involucro.GetChildWithTag(QStringLiteral("Opachi")), [&](const XmlNode& e, int n) {
        return elabora(opachi, QStringLiteral("Opaco"), QStringLiteral("elemento opaco"), false, e, n);
    });
    if (!okOpachi)
        return false;
    const XmlNode trasparenti = apporti.NewChild(QStringLiteral("Trasparenti"));
    return perOgniVoce(involucro.GetChildWithTag(QStringLiteral("Trasparenti")), [&](const XmlNode& e, int n) {
        return elabora(trasparenti, QStringLiteral("Trasparenti"), QStringLiteral("elemento trasparente"), true, e, n);
    });
}

} // namespace mCalcolo
