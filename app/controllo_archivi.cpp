#include "app/controllo_archivi.h"

#include "app/contesto_applicazione.h"
#include "app/scansione_numeri.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace mArchivi {

namespace {

// The numbers of a material (its children 9 to 19): plain decimal texts.
const QStringList& NumeriMateriale()
{
    static const QStringList tag{
        QStringLiteral("ConduttivitaRif"), QStringLiteral("Maggiorazione"), QStringLiteral("ConduttivitaCalcolo"),
        QStringLiteral("Conduttanza"), QStringLiteral("Spessore"), QStringLiteral("Massa_Volumica"),
        QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("ResVapDry"), QStringLiteral("ResVapWet"),
        QStringLiteral("PvaDry"), QStringLiteral("PvuWet")};
    return tag;
}

// A stored number as the archives hold it: sign, digits with one decimal
// separator ("." or the "," of older files), an exponent. The value, or
// nothing when the text has any other form; beyond a double it is infinite.
std::optional<double> NumeroDecimale(QStringView testo)
{
    const mGlobal::NumeroScandito n = mGlobal::ScandisciNumero(testo, mGlobal::FormeNumero{});
    if (!n.forma)
        return std::nullopt;
    return n.rappresentabile ? n.valore : HUGE_VAL;
}

// Elements that hold words, never numbers (a category code could be "INF").
bool TestoLibero(const QString& tag)
{
    static const QSet<QString> testi{QStringLiteral("Provenienza_Archivio"), QStringLiteral("Origine_Dei_Dati"),
                                     QStringLiteral("Categoria"), QStringLiteral("Colore"), QStringLiteral("Retino")};
    return tag.startsWith(QLatin1String("Descrizione")) || testi.contains(tag);
}

// Too large for the program's numbers (single precision), infinite or no number.
bool FuoriMisura(double v)
{
    return !std::isfinite(v) || std::fabs(v) > double(FLT_MAX);
}

QString Valore(const QString& testo)
{
    const QString t = testo.trimmed();
    return t.size() > 40 ? t.left(40) + QStringLiteral("...") : t;
}

// Where an element stands inside an archive entry ("Dati_Componente > Strati > Spessore").
QString Percorso(const XmlNode& elemento, const XmlNode& voce)
{
    QStringList passi;
    for (XmlNode n = elemento; !n.isNull() && n != voce; n = n.GetParent())
        passi.prepend(n.GetTag());
    return passi.join(QStringLiteral(" > "));
}

// Every leaf of an entry whose text a reader would take for a number that
// is not one ("nan", "inf") or that no number of the program can hold
// ("1e308"): emptied and told. Descriptions are free text and stay.
void ControllaFoglie(const XmlNode& voce, const QString& nomeVoce, QStringList& problemi)
{
    std::vector<XmlNode> pila{voce};
    while (!pila.empty()) {
        const XmlNode n = pila.back();
        pila.pop_back();
        const int figli = n.GetNumChildren();
        for (int i = figli - 1; i >= 0; --i)
            pila.push_back(n.GetChild(i));
        if (figli > 0 || n == voce || TestoLibero(n.GetTag()))
            continue;
        const QString testo = n.GetContent();
        if (testo.trimmed().isEmpty())
            continue;
        bool sbagliato = mGlobal::ParolaNonNumero(testo);
        if (!sbagliato)
            if (const std::optional<double> v = NumeroDecimale(testo))
                sbagliato = FuoriMisura(*v);
        if (!sbagliato)
            continue;
        problemi << QStringLiteral("%1, elemento \"%2\": il valore \"%3\" non è un numero utilizzabile ed è stato "
                                   "lasciato vuoto")
                        .arg(nomeVoce, Percorso(n, voce), Valore(testo));
        n.SetContent(QString());
    }
}

// The numbers a material must hold: a text of any other form is emptied and told.
void ControllaNumeriMateriale(const XmlNode& voce, const QString& nomeVoce, QStringList& problemi)
{
    for (const QString& tag : NumeriMateriale()) {
        const XmlNode figlio = voce.GetChildWithTag(tag);
        if (figlio.isNull() || figlio.GetNumChildren() > 0)
            continue;
        const QString testo = figlio.GetContent();
        if (testo.trimmed().isEmpty())
            continue;
        const std::optional<double> v = NumeroDecimale(testo);
        if (v && !FuoriMisura(*v))
            continue;
        problemi << QStringLiteral("%1, elemento \"%2\": il valore \"%3\" non è un numero utilizzabile ed è stato "
                                   "lasciato vuoto")
                        .arg(nomeVoce, tag, Valore(testo));
        figlio.SetContent(QString());
    }
}

struct Formato
{
    QString voce; // the tag of one entry ("Struttura", "Materiali")
};

} // namespace

QString RadiceArchivio(ArchivioUtente archivio)
{
    switch (archivio) {
    case ArchivioUtente::Strutture: return QStringLiteral("Strutture");
    case ArchivioUtente::MaterialiUtente: return QStringLiteral("Materiali_Utente");
    case ArchivioUtente::Opzioni: break;
    }
    return QString();
}

EsitoControlloArchivio ControllaArchivio(ArchivioUtente archivio, const XmlNode& documento)
{
    EsitoControlloArchivio esito;
    const QString radice = RadiceArchivio(archivio);
    if (radice.isEmpty() || documento.isNull())
        return esito;
    if (documento.GetTag() != radice) {
        esito.radiceEstranea = true;
        return esito;
    }
    const Formato formato{archivio == ArchivioUtente::Strutture ? QStringLiteral("Struttura")
                                                                : QStringLiteral("Materiali")};

    // Codes in upper case: every lookup upper-cases the code it is given.
    QHash<QString, QList<int>> posizioni;
    QStringList ordine;
    const int n = documento.GetNumChildren();
    for (int i = 0; i < n; ++i) {
        const XmlNode voce = documento.GetChild(i);
        if (voce.GetTag() != formato.voce)
            continue;
        const QString codice = voce.GetAttrValue(QStringLiteral("id")).trimmed().toUpper();
        const QString nomeVoce = QStringLiteral("%1 \"%2\"").arg(formato.voce, voce.GetAttrValue(QStringLiteral("id")));
        if (!codice.isEmpty()) {
            auto& elenco = posizioni[codice];
            if (elenco.isEmpty())
                ordine << codice;
            elenco << i + 1;
        }
        if (archivio == ArchivioUtente::MaterialiUtente)
            ControllaNumeriMateriale(voce, nomeVoce, esito.problemi);
        ControllaFoglie(voce, nomeVoce, esito.problemi);
    }
    for (const QString& codice : std::as_const(ordine)) {
        const QList<int>& elenco = posizioni.value(codice);
        if (elenco.size() < 2)
            continue;
        QStringList numeri;
        for (const int p : elenco)
            numeri << QString::number(p);
        esito.problemi << QStringLiteral("il codice \"%1\" è usato da %2 elementi \"%3\" (n. %4): il programma "
                                         "usa solo il primo; cambiare il codice degli altri o eliminarli")
                              .arg(codice)
                              .arg(elenco.size())
                              .arg(formato.voce, numeri.join(QStringLiteral(", ")));
    }
    return esito;
}

QString MessaggioRadiceEstranea(const QString& percorso, const QString& radice, const QString& attesa)
{
    return QStringLiteral("Archivio dell'utente non valido: l'elemento principale del file \"%1\" è \"%2\" invece "
                          "di \"%3\", quindi il file non è l'archivio atteso e non è stato caricato. Il file non "
                          "verrà sovrascritto: le modifiche a questo archivio non potranno essere salvate finché "
                          "il file non sarà corretto o rimosso.")
        .arg(QDir::toNativeSeparators(percorso), radice, attesa);
}

QString MessaggioProblemi(const QString& percorso, const QStringList& problemi)
{
    return QStringLiteral("Archivio dell'utente \"%1\": %2.")
        .arg(QDir::toNativeSeparators(percorso), problemi.join(QStringLiteral("; ")));
}

} // namespace mArchivi
