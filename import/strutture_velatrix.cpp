/*
 * Turns the sibling's structures and materials into this program's components and user materials,
 * either for a whole project or for the archives. ImportaStruttureProgetto and ImportaArchivi give
 * each structure row a fresh ComponenteEditor and ElementoMostrato, let CompilaStruttura fill them
 * by kind, then have ValidaCalcolaSalva check, calculate and store them. Layers bring in their
 * materials on the way, through ImportaMateriale. The importer keeps state between rows: the first
 * column without a usable number, to be reset before each structure, and ErroreSegnalato, which
 * holds back repeated messages. A refused structure ends the project import, while the archive
 * import goes on to the next row.
 */
#include "import/strutture_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/liste_strutture.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/calcolo_componente.h"
#include "components/elenco_strutture.h"
#include "components/physics/stratigrafia.h"
#include "components/physics/vetri_en673.h"
#include "components/tabelle_serramenti.h"
#include "document/pagine/catalogo_ponti_termici.h"
#include "document/progetto.h"
#include "import/conversioni_velatrix.h"
#include "import/importazione_velatrix.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr qint16 IdOk = 1;

// The editor's fields are texts in the user's number format, and the calculation reads them back
// with LeggiNumeroLocale. Values put into those fields therefore go through Loc.
QString Loc(double v) { return mGlobal::TestoNumeroLocale(v); }
QString Loc(double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, formato); }

// The value of a column as the sibling's database gives it; nullopt for Null
// or a text that is no number.
std::optional<double> Numero(const RigaSibling& r, const QString& colonna)
{
    const QVariant v = r.Valore(colonna);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

// --- Pure look-ups ---------------------------------------------------------------------

namespace mImportaVelatrix {

// Folds the sibling's many codes into fewer categories: "MATTF1C" gives "MUR" and "pans" gives
// "LEG". A code outside the table is not refused but comes back in capitals.
QString CategoriaMateriale(const QString& codice)
{
    static const std::pair<const char*, std::vector<const char*>> mappa[] = {
        {"ASF", {"BVA", "BVAC"}},
        {"CLS", {"CLS", "CLSC"}},
        {"INA", {"INA", "INAC"}},
        {"INT", {"INT", "INTC"}},
        {"ISO", {"ISO", "ISOC", "ISOS"}},
        {"LEG", {"LEG", "LEGC", "LEGS", "PAN", "PANC", "PANS"}},
        {"MUR", {"MATTF1", "MATTF1C", "MATTF2", "MATTF2C", "MATTF3", "MATTF3C", "MATTF4", "MATTF4C", "MATTL2",
                 "MATTL2C", "MATTL3", "MATTL3C", "MATTL4", "MATTL4C", "SOL", "SOLC", "SOLT", "SOLTC"}},
        {"MET", {"MET", "METC", "METS"}},
        {"MPL", {"MP", "MPC", "MPS"}},
        {"MSR", {"MSR", "MSRC", "MSRS", "SOT", "SOTC", "SOTS"}},
        {"PAV", {"PAV", "PAVC", "PAVS"}},
        {"ROC", {"ROC", "ROCC", "ROCS"}},
        {"VET", {"VET", "VETC", "VETS"}},
    };
    const QString u = codice.toUpper();
    for (const auto& [categoria, codici] : mappa)
        for (const char* c : codici)
            if (u == QLatin1String(c))
                return QString::fromLatin1(categoria);
    return u;
}

// The result is the position in the list, so the order of the names must not change. The
// comparison respects case: "Cls" gives 5, while an unknown code gives 0, the same as "Bianco".
std::int16_t IndiceRetino(const QString& codice)
{
    static const char* const retini[] = {
        "Bianco", "Grigio", "Nero",   "Bva",    "BvaC",   "Cls",    "ClsC",   "Ina",    "InaC",   "Int",
        "IntC",   "Iso",    "IsoC",   "IsoS",   "Leg",    "LegC",   "LegS",   "MattF1", "MattF1C", "MattF2",
        "MattF2C", "MattF3", "MattF3C", "MattF4", "MattF4C", "MattL2", "MattL2C", "MattL3", "MattL3C", "MattL4",
        "MattL4C", "Met",   "MetC",   "MetS",   "Mp",     "MpC",    "MpS",    "Msr",    "MsrC",   "MsrS",
        "Pan",    "PanC",   "Pav",    "PavC",   "PavS",   "Roc",    "RocC",   "RocS",   "Sol",    "SolC",
        "SolT",   "SolTC",  "Sot",    "SotC",   "SotS",   "Vet",    "VetC",   "VetS"};
    // Stops the build when a name is added or lost by mistake, which would shift the indices after
    // it.
    static_assert(std::size(retini) == 58);
    for (std::size_t i = 0; i < std::size(retini); ++i)
        if (codice == QLatin1String(retini[i]))
            return std::int16_t(i);
    return 0;
}

// Gives the inner and outer surface resistances in m²K/W: "SE" sets 0.10 and 0.04. An unknown type
// leaves both arguments as they were, so the caller must initialise them; the callers here start
// from 0.
void ResistenzeSuperficiali(const QString& tipo, float& rsi, float& rse)
{
    struct Voce
    {
        const char* codice;
        float rsi, rse;
    };
    static const Voce tabella[] = {{"PI", 0.17f, 0.17f}, {"SI", 0.10f, 0.10f}, {"VI", 0.13f, 0.13f},
                                   {"SE", 0.10f, 0.04f}, {"PE", 0.17f, 0.0f},  {"PS", 0.17f, 0.0f},
                                   {"OS", 0.17f, 0.0f},  {"VE", 0.13f, 0.04f}, {"PO", 0.13f, 0.04f},
                                   {"VS", 0.13f, 0.04f}, {"CF", 0.13f, 0.04f}};
    const QString t = tipo.trimmed().toUpper();
    for (const Voce& v : tabella) {
        if (t == QLatin1String(v.codice)) {
            rsi = v.rsi;
            rse = v.rse;
            return;
        }
    }
}

// The result is the position's index in the editor. The three ground types share 7, and a type
// without a position, such as "CF", gives -1.
std::int16_t GiacituraDaTipo(const QString& tipo)
{
    if (tipo == QLatin1String("VE") || tipo == QLatin1String("PO"))
        return 0;
    if (tipo == QLatin1String("SE"))
        return 1;
    if (tipo == QLatin1String("PE"))
        return 2;
    if (tipo == QLatin1String("VI"))
        return 3;
    if (tipo == QLatin1String("SI"))
        return 4;
    if (tipo == QLatin1String("PI"))
        return 5;
    if (tipo == QLatin1String("PS") || tipo == QLatin1String("OS") || tipo == QLatin1String("VS"))
        return 7;
    return -1;
}

// "S" gives 0.9 and "C" 0.3; any other content, an empty text included, gets the middle value 0.6.
double FattoreAssorbimentoDaColore(const QString& colore)
{
    if (colore == QLatin1String("S"))
        return 0.9;
    if (colore == QLatin1String("C"))
        return 0.3;
    return 0.6;
}

int NumeroImmaginePonte(const QString& codpt)
{
    // The family is one letter (R, B, C, P, W) or two (IF, IW, GF): the
    // number is whatever follows the letters.
    const QString t = codpt.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isLetter())
        ++i;
    bool ok = false;
    // The whole remainder must be a number: "IF12" gives 12, while "B2a" and a code without digits
    // give 0.
    const int n = t.mid(i).toInt(&ok);
    return ok ? n : 0;
}

// Key "A1" with type "PS" becomes "A1-OR", and with type "VE" stays "A1". The archive import
// passes an empty type, so its codes get no suffix.
QString CodiceStruttura(const QString& mkey, const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    const bool terreno = t == QLatin1String("PS") || t == QLatin1String("OS") || t == QLatin1String("VS");
    // The floors refer to the slab by the trimmed key followed by "-OR".
    return terreno ? mkey.trimmed() + QStringLiteral("-OR") : mkey.trimmed();
}

// Rebuilds the element from nothing, so the same code serves a new material and an overwritten
// one, and no old child survives. Numbers go through TestoNumero and not through the locale form
// that the editor's fields use.
void ScriviElementoMateriale(const XmlNode& e, const DatiMaterialeImportato& d)
{
    const auto vf = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    const auto n = [](double v) { return mGlobal::TestoNumero(v); };
    // A material is given either by conductivity (0) or by conductance with a thickness. The group
    // that does not apply is written as "0", so that the element has the same children in both
    // cases. The vapour data below follow the same scheme.
    const bool conduttivita = d.DatiDisponibili == 0;
    const bool mu = d.DatiDisponibiliMu == 0;
    e.RemoveAllChildren();
    e.AddOrUpdateAttribute(QStringLiteral("id"), d.Codice);
    e.NewChild(QStringLiteral("Provenienza_Archivio"), QStringLiteral("Utente"));
    e.NewChild(QStringLiteral("Descrizione"), d.Descrizione);
    e.NewChild(QStringLiteral("Origine_Dei_Dati"), d.OrigineDati);
    e.NewChild(QStringLiteral("Categoria"), d.Categoria);
    e.NewChild(QStringLiteral("Colore"), d.Colore.left(1));
    e.NewChild(QStringLiteral("Intonaco"), vf(d.Intonaco));
    e.NewChild(QStringLiteral("Intercapedine"), vf(d.Intercapedine));
    e.NewChild(QStringLiteral("Isolante"), vf(d.Isolante));
    e.NewChild(QStringLiteral("ConduttivitaRif"), conduttivita ? n(d.ConduttivitaRif) : QStringLiteral("0"));
    e.NewChild(QStringLiteral("Maggiorazione"), conduttivita ? n(d.Maggiorazione) : QStringLiteral("0"));
    e.NewChild(QStringLiteral("ConduttivitaCalcolo"), conduttivita ? n(d.ConduttivitaUtile) : QStringLiteral("0"));
    e.NewChild(QStringLiteral("Conduttanza"), conduttivita ? QStringLiteral("0") : n(d.Conduttanza));
    e.NewChild(QStringLiteral("Spessore"), conduttivita ? QStringLiteral("0") : mGlobal::FormattaNumero(d.Spessore, "0.00000"));
    e.NewChild(QStringLiteral("Massa_Volumica"), n(d.MassaVolumica));
    e.NewChild(QStringLiteral("Capacita_Termica_Specifica"), n(d.CapacitaTermica));
    // The sibling gives one vapour value, which fills both the dry and the wet entry.
    e.NewChild(QStringLiteral("ResVapDry"), mu ? n(d.ResVaporeMu) : QStringLiteral("0"));
    e.NewChild(QStringLiteral("ResVapWet"), mu ? n(d.ResVaporeMu) : QStringLiteral("0"));
    e.NewChild(QStringLiteral("PvaDry"), mu ? QStringLiteral("0") : n(d.Permeabilita));
    e.NewChild(QStringLiteral("PvuWet"), mu ? QStringLiteral("0") : n(d.Permeabilita));
    e.NewChild(QStringLiteral("Retino"), d.CodiceRetino);
    e.NewChild(QStringLiteral("Disponi_Retino"), QString::number(d.DisponiRetino));
}

} // namespace mImportaVelatrix

void InterfacciaArchivioMateriali::InserisciMateriale(const XmlNode& documento, const DatiMaterialeImportato& dati)
{
    XmlNode radice = documento.GetRoot();
    mImportaVelatrix::ScriviElementoMateriale(radice.NewChild(QStringLiteral("Materiali")), dati);
}

// The element is rewritten where it stands, so the material keeps its place in the archive.
void InterfacciaArchivioMateriali::ModificaMateriale(const XmlNode& elemento, const DatiMaterialeImportato& dati)
{
    mImportaVelatrix::ScriviElementoMateriale(elemento, dati);
}

// --- The importer ----------------------------------------------------------------------

ImportatoreStruttureVelatrix::ImportatoreStruttureVelatrix(ContestoApplicazione& contesto, DatabaseSibling* strutture,
                                                           DatabaseSibling* tabelle, bool progetto)
    : contesto_(contesto), strutture_(strutture), tabelle_(tabelle), progetto_(progetto)
{
}

// Returns 0.0 for a Null, a text or a value that is not finite, and notes the column. The filling
// code can thus read on without a check at each step, and the loops look at the note at the end.
// Reading a column through Num makes it required, so optional columns must be read with Numero or
// behind a condition.
double ImportatoreStruttureVelatrix::Num(const RigaSibling& r, const QString& colonna)
{
    const std::optional<double> v = Numero(r, colonna);
    // The text "nan" or "inf" converts without error, so finiteness needs its own test.
    if (v && std::isfinite(*v))
        return *v;
    // The first missing column is the one named to the user; later ones do not replace it.
    if (campoMancante_.isEmpty())
        campoMancante_ = colonna;
    return 0.0;
}

// The text goes to the message list in both cases. A modal error also opens a dialog, provided
// that the context has dialogs.
void ImportatoreStruttureVelatrix::Errore(const QString& testo, bool modale)
{
    if (modale) {
        contesto_.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
        if (contesto_.Dialoghi)
            ModuloC::MostraMessaggio(contesto_, testo, IdOk, false, 2);
    } else {
        contesto_.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    }
}

// In a project import warnings are only collected, and reach the shared state at the end of the
// stage; the archive import also posts them at once.
void ImportatoreStruttureVelatrix::Avviso(const QString& testo)
{
    Avvisi << testo;
    if (!progetto_)
        contesto_.Messaggi().Messaggio(testo, TipoMessaggio::Avviso);
}

// Speaks only while ErroreSegnalato is false, then sets it. When a material has already explained
// the failure in its own message, the structure that uses it adds none here.
void ImportatoreStruttureVelatrix::SegnalaStruttura(const QString& mkey)
{
    if (progetto_) {
        if (!ErroreSegnalato)
            Errore(QStringLiteral("Impossibile importare! La struttura %1 non è correttamente definita! "
                                  "L'importazione del progetto verrà interrotta!")
                       .arg(mkey),
                   true);
    } else if (!ErroreSegnalato) {
        Errore(QStringLiteral("Il componente %1 non è stato importato perchè non correttamente definito!").arg(mkey),
               false);
    }
    ErroreSegnalato = true;
}

// A thickness of zero or more means that the material is reached through a layer; the archive's
// material list passes -1. On success codice is the plain key for a material of the user archive,
// or "#" and the key for one that the base archive holds. On false it is left untouched.
bool ImportatoreStruttureVelatrix::ImportaMateriale(const RigaSibling& r, QString* codice, double spessore)
{
    const QString chiave = r.Testo(QStringLiteral("Mkey")).trimmed();
    // The note of missing columns belongs to the structure being read. It is set aside here and
    // put back at the end, so that a gap in the material is reported as the material's own.
    const QString prima = campoMancante_;
    campoMancante_.clear();
    bool accettato = true;
    QString motivo;
    const double condmat = Num(r, QStringLiteral("condmat"));
    const double condut = Num(r, QStringLiteral("condut"));
    // One of the two is enough, so both must be zero to refuse. Mass and heat capacity below are
    // both needed. A later reason replaces an earlier one in the message.
    if (condmat == 0.0 && condut == 0.0) {
        accettato = false;
        motivo = QStringLiteral(" Controllare conduttanza o conduttività!");
    }
    const double peSpec = Num(r, QStringLiteral("peSpec"));
    const double calSpec = Num(r, QStringLiteral("calSpec"));
    if (peSpec == 0.0 || calSpec == 0.0) {
        accettato = false;
        motivo = QStringLiteral(" Controllare massa e capacità termica!");
    }

    DatiMaterialeImportato d;
    d.Codice = chiave;
    d.Descrizione = r.Testo(QStringLiteral("descMat")).trimmed();
    const QString idcategoria = r.Testo(QStringLiteral("idcategoria"));
    d.Categoria = mImportaVelatrix::CategoriaMateriale(idcategoria);
    d.Colore = r.Testo(QStringLiteral("colore")).trimmed().left(1);
    // The first three letters of the key, in capitals, set the flags: "INT" for plaster, "INA" for
    // an air gap, "ISO" for insulation.
    const QString tre = chiave.left(3);
    d.Intonaco = tre == QLatin1String("INT");
    d.Intercapedine = tre == QLatin1String("INA");
    d.Isolante = tre == QLatin1String("ISO");
    // Conductivity comes first: when a row has both values, the conductance is ignored.
    if (condmat > 0.0) {
        d.DatiDisponibili = 0;
        d.ConduttivitaRif = Num(r, QStringLiteral("condrif"));
        d.Maggiorazione = Num(r, QStringLiteral("maggior"));
        // condmat stands when there is no reference value. Otherwise it is replaced by the
        // reference raised by the percentage and rounded to three decimals: 0.04 with 10 per cent
        // gives 0.044.
        d.ConduttivitaUtile = condmat;
        // The editor derives the useful conductivity from the reference one.
        if (d.ConduttivitaRif > 0.0)
            d.ConduttivitaUtile = mGlobalFunctions::LeggiNumero(
                QStringView(mGlobal::FormattaNumero(d.ConduttivitaRif * (1.0 + d.Maggiorazione / 100.0), "0.000")));
    } else if (condut > 0.0) {
        // One rule in both imports: a material given by its conductance is
        // taken only through a layer, whose thickness it keeps.
        if (spessore >= 0.0) {
            d.DatiDisponibili = 1;
            d.Conduttanza = condut;
            d.Spessore = mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(spessore, "0.00000")));
        } else {
            accettato = false;
            motivo = QStringLiteral(" E' stato definito con la conduttanza!");
        }
    } else {
        accettato = false;
    }
    d.MassaVolumica = peSpec;
    // The sibling's value is a thousand times smaller: 0.84 is stored as 840.
    d.CapacitaTermica = calSpec * 1000.0;
    const double resvap = Num(r, QStringLiteral("resvap"));
    if (resvap > 0.0) {
        d.DatiDisponibiliMu = 0;
        d.ResVaporeMu = resvap;
    } else {
        // Pva is read only when resvap is not positive, so a Null in it does not refuse a material
        // that has its resistance factor.
        const double pva = Num(r, QStringLiteral("Pva"));
        if (pva > 0.0) {
            d.DatiDisponibiliMu = 1;
            d.Permeabilita = pva;
        } else {
            accettato = false;
            motivo = QStringLiteral(" Controllare fattore di resistenza al vapore acqueo o valore di permeabilità "
                                    "all'aria!");
        }
    }
    d.IndiceRetino = mImportaVelatrix::IndiceRetino(idcategoria);
    d.DisponiRetino = 0;
    d.CodiceRetino = idcategoria;
    // A missing number was read as 0 and may have raised one of the reasons above. The message
    // that names the column is more exact and replaces it.
    if (!campoMancante_.isEmpty()) {
        accettato = false;
        motivo = QStringLiteral(" Il valore di %1 manca o non è un numero!").arg(campoMancante_);
    }
    campoMancante_ = prima;

    // A refusal leaves before the archives are touched. The project import shows one message and
    // then keeps quiet, while the archive import names each refused material.
    if (!accettato) {
        if (progetto_) {
            if (!ErroreSegnalato)
                Errore(QStringLiteral("Impossibile importare! Il materiale %1 non è correttamente definito!%2"
                                      "L'importazione del progetto verrà interrotta!")
                           .arg(chiave, motivo),
                       true);
        } else {
            Errore(QStringLiteral("Il materiale %1 non è stato importato!%2").arg(chiave, motivo), false);
        }
        ErroreSegnalato = true;
        return false;
    }

    InterfacciaArchivioMateriali predefinito;
    InterfacciaArchivioMateriali& archivio = Materiali ? *Materiali : predefinito;
    const XmlNode utente = contesto_.DocMaterialiUtente ? contesto_.DocMaterialiUtente.GetRoot() : XmlNode();
    const XmlNode base = contesto_.DocMateriali ? contesto_.DocMateriali.GetRoot() : XmlNode();
    const auto cerca = [&](const XmlNode& radice) {
        if (!radice)
            return XmlNode();
        if (radice.TagEquals(QStringLiteral("Materiali")) && radice.GetAttrValue(QStringLiteral("id")) == chiave)
            return radice;
        return radice.SearchForAttribute(XmlNode(), QStringLiteral("Materiali"), QStringLiteral("id"), chiave);
    };
    // The user archive is searched before the base one, so a user material hides a base material
    // with the same key. Its data change only with Sovrascrivi, but the layer refers to it either
    // way.
    if (const XmlNode esistente = cerca(utente)) {
        if (Sovrascrivi) {
            archivio.ModificaMateriale(esistente, d);
            MaterialiModificati = true;
        }
        *codice = chiave;
    } else if (cerca(base)) {
        // The base archive is never written: the layer keeps the sibling's values.
        *codice = QStringLiteral("#") + chiave;
    } else {
        // Without a user archive there is nowhere to store the material, and the import of this
        // row fails.
        if (!utente)
            return false;
        archivio.InserisciMateriale(utente, d);
        MaterialiModificati = true;
        *codice = chiave;
    }
    return true;
}

// Fills an opaque component from its layers. False means that the structure cannot be used: a
// failed query, no layers, a material that is not found or one that was refused. The caller then
// reports it.
bool ImportatoreStruttureVelatrix::ImportaStrutturaStrati(const RigaSibling& s, ComponenteEditor& c,
                                                          ElementoMostrato& m)
{
    const QString mkey = s.Testo(QStringLiteral("Mkey"));
    const QString tipo = s.Testo(QStringLiteral("tipo"));
    c.ScegliTipoComponente(TipoStruttura::Opaco, progetto_);
    c.OrigineDatiOpaco = 0;
    c.FattoreAssorbimento = Loc(mImportaVelatrix::FattoreAssorbimentoDaColore(s.Testo(QStringLiteral("colore"))));
    c.ScegliGiacitura(mImportaVelatrix::GiacituraDaTipo(tipo));
    // Zero is what the editor shows when the type is not in the table of resistances.
    float rsi = 0.0f, rse = 0.0f;
    mImportaVelatrix::ResistenzeSuperficiali(tipo, rsi, rse);
    c.Rsi = Loc(double(rsi), "0.00");
    c.Rse = Loc(double(rse), "0.00");
    m.Strati.clear();

    std::vector<RigaSibling> strati;
    // Layers are taken from the highest position down and appended in that order, so with
    // positions 1, 2 and 3 the first layer of the component is number 3.
    if (!strutture_->Esegui(QStringLiteral("SELECT mkey,posizione,idMat,spessore FROM tRigheStruttura WHERE mkey=? "
                                           "ORDER BY mkey, posizione DESC"),
                            {mkey}, &strati)) {
        Errore(QStringLiteral("Gli strati della struttura %1 non possono essere letti (%2).")
                   .arg(mkey.trimmed(), strutture_->UltimoErrore()),
               false);
        return false;
    }
    // A layered structure without layers cannot be calculated.
    if (strati.empty())
        return false;
    for (const RigaSibling& strato : strati) {
        const QString idMat = strato.Testo(QStringLiteral("idMat"));
        const double spessore = Num(strato, QStringLiteral("spessore"));
        if (!tabelle_) {
            Errore(QStringLiteral("Le tabelle di Velatrix (Velatab.mdb) non sono disponibili: i materiali della "
                                  "struttura %1 non possono essere letti.")
                       .arg(mkey.trimmed()),
                   false);
            return false;
        }
        std::vector<RigaSibling> materiali;
        if (!tabelle_->Esegui(QStringLiteral("SELECT * FROM TMateriali WHERE mkey=?"), {idMat}, &materiali)) {
            Errore(QStringLiteral("I materiali della struttura %1 non possono essere letti (%2).")
                       .arg(mkey.trimmed(), tabelle_->UltimoErrore()),
                   false);
            return false;
        }
        if (materiali.empty())
            return false;
        // The key should name one material; if several rows come back, the first is used.
        const RigaSibling& mat = materiali.front();
        QString codice;
        // With the import of materials switched off the archives are not touched, and the layer
        // refers to its material with the "#" form of the code.
        if (!ImportaMaterialiAttivo) {
            codice = QStringLiteral("#") + idMat.trimmed();
        } else if (!ImportaMateriale(mat, &codice, spessore)) {
            if (!progetto_) {
                // Reported whatever the flag: the material's own row came just before.
                Errore(QStringLiteral("Il componente %1 non è stato importato perchè non correttamente definito!")
                           .arg(mkey),
                       false);
            }
            ErroreSegnalato = true;
            return false;
        }
        // The layer takes its values from the sibling's row and not from the archive, so they are
        // the sibling's even when an existing user material was left as it was.
        StratoMostrato st;
        st.Categoria = mat.Testo(QStringLiteral("idcategoria")).trimmed();
        st.Codice = codice;
        st.Descrizione = mat.Testo(QStringLiteral("descMat")).trimmed();
        st.Intonaco = codice.startsWith(QLatin1String("INT")) ? QStringLiteral("True") : QStringLiteral("False");
        // These readings note missing numbers on the structure. When the import of materials is
        // off they are the only check on the material's row, since ImportaMateriale has not run.
        st.Conduttivita = Loc(Num(mat, QStringLiteral("condmat")), "0.000");
        st.Spessore = Loc(spessore, "0.00000");
        st.Conduttanza = Loc(Num(mat, QStringLiteral("condut")), "0.000");
        st.MassaVolumica = Loc(Num(mat, QStringLiteral("peSpec")), "0.000");
        st.CapacitaTermica = Loc(Num(mat, QStringLiteral("calSpec")) * 1000.0, "0");
        // With no positive resistance factor, the factor is worked out from the permeability and
        // cut to a whole number.
        const double resvap = Num(mat, QStringLiteral("resvap"));
        st.ResVapDry = resvap > 0.0 ? Loc(resvap, "0")
                                    : QString::number(qlonglong(mAllineamentoStrutture::CalcolaMu(float(Num(mat, QStringLiteral("Pva"))))));
        m.Strati.append(st);
    }
    // Only the project import brings the moisture data of a structure; the archive import leaves
    // what the reset of the editor set.
    if (progetto_)
        CondizioniIgrometriche(s, c, m, false);
    return true;
}

// Decides first whether the condensation check can run, then copies its boundary data. The columns
// are read step by step, because Num marks a Null as missing and a structure without the check
// must not be refused for data that it does not use.
void ImportatoreStruttureVelatrix::CondizioniIgrometriche(const RigaSibling& s, ComponenteEditor& c,
                                                          ElementoMostrato& m, bool finestra)
{
    const QString tipo = s.Testo(QStringLiteral("tipo"));
    if (!finestra) {
        if (tipo == QLatin1String("VE") || tipo == QLatin1String("SE") || tipo == QLatin1String("PE")
            || tipo == QLatin1String("PO")) {
            c.Verso = 0;
        } else if (tipo == QLatin1String("VI") || tipo == QLatin1String("SI") || tipo == QLatin1String("PI")) {
            // Internal elements (VI, SI, PI) have no condensation check, and the return comes
            // before the moisture columns are read.
            c.VerificaCondensa = false;
            return;
        } else if (tipo == QLatin1String("PS") || tipo == QLatin1String("OS") || tipo == QLatin1String("VS")) {
            c.Verso = 2;
        }
    }
    c.VerificaCondensa = true;
    const double flag = Num(s, QStringLiteral("flagUmidita"));
    const int f = int(flag);
    // Kinds 3 to 6 are known, and each needs its own value: 3 refuses -1, 4 refuses negative
    // numbers, 5 and 6 refuse a zero volume. The last test also drops fractions: 3.5 is cut to 3,
    // which differs from the flag.
    if (f == 3 && Num(s, QStringLiteral("valumidita")) == -1.0)
        c.VerificaCondensa = false;
    else if (f == 4 && Num(s, QStringLiteral("valumidita")) < 0.0)
        c.VerificaCondensa = false;
    else if ((f == 5 || f == 6) && Num(s, QStringLiteral("VolumeV")) == 0.0)
        c.VerificaCondensa = false;
    else if (f < 3 || f > 6 || double(f) != flag)
        c.VerificaCondensa = false;
    if (!c.VerificaCondensa)
        return;
    if (!finestra) {
        // A light structure takes no temperatures, so tinterna and TEstxFin are not read for it.
        c.StrutturaLeggera = Num(s, QStringLiteral("flagStrLeggera")) != 0.0;
        if (!c.StrutturaLeggera) {
            const double ti = Num(s, QStringLiteral("tinterna"));
            // -1 means that no inner temperature was typed and selects origin 0. Any other value
            // selects origin 1 and is copied into all the cells of row 2 of the boundary table.
            c.OrigineTempInt = ti == -1.0 ? 0 : 1;
            if (c.OrigineTempInt == 1)
                for (QString& cella : m.Igrometrica.Contorno[2])
                    cella = Loc(ti);
            c.MediaTemp = Loc(Num(s, QStringLiteral("TEstxFin")));
        }
    }
    // The kinds 3, 4, 5 and 6 become the editor's choices 0, 1, 2 and 3.
    c.OrigineDatiPressInt = f - 3;
    switch (f) {
    case 3: {
        const int classe = int(Num(s, QStringLiteral("valumidita")));
        // Classes run from 0 to 4; another number leaves the choice unset.
        c.ClasseUm = classe >= 0 && classe <= 4 ? classe : -1;
        break;
    }
    case 4: c.UmRel = Loc(Num(s, QStringLiteral("valumidita"))); break;
    case 5:
        c.RicambioCost = Loc(Num(s, QStringLiteral("RicAriaCost")));
        c.G = Loc(Num(s, QStringLiteral("vaporeG")));
        c.V = Loc(Num(s, QStringLiteral("VolumeV")));
        break;
    // Kind 6 has two air change values where kind 5 has a single constant one; vapour and volume
    // are the same for both.
    case 6:
        c.Ric1 = Loc(Num(s, QStringLiteral("RicAriaVarP1")));
        c.Ric2 = Loc(Num(s, QStringLiteral("RicAriaVarP2")));
        c.G = Loc(Num(s, QStringLiteral("vaporeG")));
        c.V = Loc(Num(s, QStringLiteral("VolumeV")));
        break;
    default: break;
    }
    if (finestra)
        c.MediaTemp = Loc(Num(s, QStringLiteral("TEstxFin")));
    else
        c.UmCritica = Loc(Num(s, QStringLiteral("UmidRel")));
}

// Prefers the value of the catalogue and falls back on the typed one in kappa. A missing tables
// database, a failed query or an absent row also lead to the typed value, without stopping the
// import.
void ImportatoreStruttureVelatrix::ImportaPonteTermico(const RigaSibling& s, ComponenteEditor& c)
{
    c.ScegliTipoComponente(TipoStruttura::PonteTermico, progetto_);
    const QString mkey = s.Testo(QStringLiteral("Mkey")).trimmed();
    std::optional<RigaSibling> ponte;
    if (tabelle_) {
        std::vector<RigaSibling> righe;
        if (tabelle_->Esegui(QStringLiteral("SELECT * FROM PontiTermici WHERE codStruttura=?"), {mkey}, &righe)
            && !righe.empty())
            ponte = righe.front();
    }
    // Reads through Numero, so that a Null here becomes -1 and is not noted as a missing number:
    // these columns only help to find the catalogue entry.
    const auto intero = [](const RigaSibling& r, const char* col) {
        const std::optional<double> v = Numero(r, QString::fromLatin1(col));
        return v ? int(*v) : -1;
    };
    if (ponte) {
        const int scelta = intero(*ponte, "scelta");
        const QString codpt = ponte->Testo(QStringLiteral("codpt")).trimmed();
        const int tipoPT = intero(*ponte, "tipoPT");
        // Choice 3, an empty code and a kind of -1 go to the typed value without a warning. The
        // warning is for a code that is given but that the catalogue does not hold.
        if (scelta != 3 && !codpt.isEmpty() && tipoPT != -1) {
            const int immagine = mImportaVelatrix::NumeroImmaginePonte(codpt);
            // The kind and the number from the code pick the case, and scelta picks one of its
            // values: "IF12" looks for number 12 among the cases of tipoPT.
            const std::optional<CasoPonteTermico> caso = CatalogoPontiTermici::Caso(tipoPT, immagine);
            const std::optional<double> psi = caso ? CatalogoPontiTermici::Valore(*caso, scelta) : std::nullopt;
            if (psi) {
                c.OrigineDatiPonteTermico = 0;
                c.TipoPonteTermico = tipoPT;
                c.ImmaginePonteTermico = immagine;
                c.Dimensioni = scelta;
                c.TrasmittanzaPT = Loc(*psi, "0.000");
                // Returns before kappa is read, so a Null there does not matter for a bridge found
                // in the catalogue.
                return;
            }
            // A case the catalogue does not hold: the typed psi stands.
            Avviso(QStringLiteral("Struttura %1: il ponte termico \"%2\" non è nel catalogo UNI EN ISO 14683, "
                                  "importato con la trasmittanza lineica inserita a mano.")
                       .arg(mkey, codpt));
        }
    }
    c.OrigineDatiPonteTermico = 1;
    c.TrasmittanzaPT = Loc(Num(s, QStringLiteral("kappa")));
}

// Fills an opaque component whose results were typed and not calculated from layers. They go
// straight into the result cells, which ValidaCalcolaSalva then checks in place of a calculation.
bool ImportatoreStruttureVelatrix::ImportaStrutturaManuale(const RigaSibling& s, ComponenteEditor& c,
                                                           ElementoMostrato& m)
{
    const QString tipo = s.Testo(QStringLiteral("tipo"));
    c.ScegliTipoComponente(TipoStruttura::Opaco, progetto_);
    c.OrigineDatiOpaco = 1;
    c.FattoreAssorbimento = Loc(mImportaVelatrix::FattoreAssorbimentoDaColore(s.Testo(QStringLiteral("colore"))));
    c.ScegliGiacitura(mImportaVelatrix::GiacituraDaTipo(tipo));
    float rsi = 0.0f, rse = 0.0f;
    mImportaVelatrix::ResistenzeSuperficiali(tipo, rsi, rse);
    const double kappa = Num(s, QStringLiteral("kappa"));
    const double spessore = Num(s, QStringLiteral("spessore"));
    const double cta = Num(s, QStringLiteral("cta"));
    // These three are essential. Num gives 0 for a missing one, so the same test covers zero and
    // Null.
    if (kappa == 0.0 || spessore == 0.0 || cta == 0.0)
        return false;
    const double resUni = Num(s, QStringLiteral("ResUni"));
    // Rsi and Rse go into the results only: the boxes keep what the position gave.
    m.Risultati = QStringList(12, QString());
    m.Risultati[0] = Loc(spessore);
    m.Risultati[1] = Loc(Num(s, QStringLiteral("PesoMq")));
    // The table's resistances have two decimals: no float noise in the results.
    const double ri = mGlobal::FormattaNumero(double(rsi), "0.00").toDouble();
    const double re = mGlobal::FormattaNumero(double(rse), "0.00").toDouble();
    m.Risultati[2] = Loc(ri);
    m.Risultati[3] = Loc(resUni);
    m.Risultati[4] = Loc(re);
    // The total adds the two surface resistances to that of the structure: 2.5 + 0.13 + 0.04 gives
    // 2.67.
    m.Risultati[5] = Loc(mGlobal::FormattaNumero(resUni + ri + re, "0.00000").toDouble());
    m.Risultati[6] = Loc(kappa);
    // The same cta fills cells 7 and 8; the last three of the twelve cells stay empty.
    m.Risultati[7] = Loc(cta);
    m.Risultati[8] = Loc(cta);
    return true;
}

// Reads one frame of a window. True means that f is filled and Uw will be calculated; false means
// that manuale holds nine ready values instead, with Uw last at index 8, where ValidaCalcolaSalva
// looks for it.
bool ImportatoreStruttureVelatrix::FinestraDaRiga(const RigaSibling& r, FinestraMostrata& f, QStringList* manuale,
                                                  const QString& mkey)
{
    const double lastre = Num(r, QStringLiteral("nlastre"));
    const auto testo = [&](const char* col) { return Loc(Num(r, QString::fromLatin1(col))); };
    // The editor handles one to three panes. Four or more give a warning and the sibling's own
    // results, while zero takes the same results without a warning.
    if (lastre <= 0.0 || lastre > 3.0) {
        if (lastre > 3.0)
            Avviso(QStringLiteral("Struttura %1: %2 lastre non sono previste dall'editor dei serramenti, il "
                                  "serramento è importato con i valori del calcolo di Velatrix.")
                       .arg(mkey.trimmed())
                       .arg(lastre));
        *manuale = {testo("Ag"), testo("Af"), testo("Ap"), testo("Lg"), testo("Ug"),
                    testo("Uf"), testo("Up"), testo("Ul"), testo("Uw")};
        return false;
    }
    f.Ag = testo("Ag");
    f.Af = testo("Af");
    f.Ap = testo("Ap");
    const int n = int(lastre);
    // The number of panes is set before the loop below goes through f.Vetri to fill panes and
    // gaps.
    f.ImpostaLastre(n);
    f.Lg = testo("Lg");
    const int tipoTelaio = int(Num(r, QStringLiteral("TipoTelaio")));
    const bool telaioValido = tipoTelaio >= 0 && tipoTelaio <= 7;
    // Origin 0 means that the value is calculated from the kind of frame, 1 that it is typed. The
    // calculation needs a kind from 0 to 7, so an unknown one is turned back to the typed value
    // with a warning.
    f.OrigineTelaio = Num(r, QStringLiteral("flagtelaio")) == 1.0 ? 0 : 1;
    if (f.OrigineTelaio == 0 && !telaioValido) {
        Avviso(QStringLiteral("Struttura %1: tipo di telaio %2 sconosciuto, trasmittanza del telaio inserita a mano.")
                   .arg(mkey.trimmed())
                   .arg(tipoTelaio));
        f.OrigineTelaio = 1;
    }
    if (f.OrigineTelaio == 0) {
        f.TipoTelaio = tipoTelaio;
        // Only kinds 1 and 2 have a size of their own to read, so a Null in dlegno or dmetallo
        // does not matter for the other frames.
        if (tipoTelaio == 1)
            f.CoefficienteD = testo("dlegno");
        else if (tipoTelaio == 2)
            f.Distanza = testo("dmetallo");
    }
    // The stored value is copied in both cases. When the origin is 0, ValidaCalcolaSalva replaces
    // it with the calculated one, and Ug below is treated in the same way.
    f.Uf = testo("Uf");
    f.OriginePannelli = 0;
    f.Up = testo("Up");
    f.OrigineVetro = Num(r, QStringLiteral("flagTrasparente")) == 1.0 ? 0 : 1;
    if (f.OrigineVetro == 0) {
        const QString gas =
            Num(r, QStringLiteral("TipoGas")) == 1.0 ? QStringLiteral("Argon") : QStringLiteral("Aria");
        // The sibling keeps one set of glass data and one gap width for the whole window, so panes
        // share the same values and so do gaps. The label tells a pane ("Vetro...") from a gap.
        for (VetroMostrato& v : f.Vetri) {
            if (v.Etichetta.startsWith(QLatin1String("Vetro"))) {
                v.Conduttivita = testo("cond");
                v.Emissivita = testo("Emissivita");
                v.Spessore = testo("dv");
            } else {
                v.Spessore = testo("SpInt");
                v.TipoGas = gas;
            }
        }
    }
    f.Ug = testo("Ug");
    // A single pane has no spacer, so its columns are not read.
    if (n > 1) {
        f.OrigineDistanziatore = Num(r, QStringLiteral("flagDistanziatore")) == 1.0 ? 0 : 1;
        // The spacer is worked out from the kind of frame as well, hence the same fallback as
        // above.
        if (f.OrigineDistanziatore == 0 && !telaioValido) {
            Avviso(QStringLiteral("Struttura %1: tipo di telaio %2 sconosciuto, trasmittanza del distanziatore "
                                  "inserita a mano.")
                       .arg(mkey.trimmed())
                       .arg(tipoTelaio));
            f.OrigineDistanziatore = 1;
        }
        if (f.OrigineDistanziatore == 0) {
            f.TipoTelaioDistanziatore = tipoTelaio;
            f.Trattamento = r.Testo(QStringLiteral("vetroSemplice")) == QLatin1String("LE") ? 1 : 0;
        }
        f.PsiG = testo("Ul");
    }
    return true;
}

// Fills a window from its heading in tSerramenti and from one or two rows of tRigheSerramenti. It
// has no result of its own: a window left incomplete is met by the checks that follow, and numbers
// that are missing are noted through Num.
void ImportatoreStruttureVelatrix::ImportaSerramento(const RigaSibling& s, ComponenteEditor& c, ElementoMostrato& m)
{
    c.ScegliTipoComponente(TipoStruttura::Trasparente, progetto_);
    const QString mkey = s.Testo(QStringLiteral("Mkey"));
    std::vector<RigaSibling> testata;
    const bool letta =
        strutture_->Esegui(QStringLiteral("SELECT * FROM tSerramenti WHERE mkey=?"), {mkey}, &testata);
    c.Rsi = Loc(0.13);
    c.Rse = Loc(0.04);
    if (!letta) {
        Errore(QStringLiteral("Il serramento %1 non può essere letto (%2).")
                   .arg(mkey.trimmed(), strutture_->UltimoErrore()),
               false);
        return;
    }
    if (testata.empty())
        return;
    const RigaSibling& t = testata.front();
    c.ScegliGiacitura(0);
    // Written after ScegliGiacitura, so that these are the resistances left in the fields whatever
    // the choice of position sets.
    c.Rsi = Loc(0.13);
    c.Rse = Loc(0.04);
    const bool doppia = t.Testo(QStringLiteral("tipo")) == QLatin1String("D");
    c.TipoSerramento = doppia ? 1 : 0;
    const QString chiave = t.Testo(QStringLiteral("mkey"));
    const auto riga = [&](int posizione) -> std::optional<RigaSibling> {
        std::vector<RigaSibling> righe;
        if (!strutture_->Esegui(QStringLiteral("SELECT * FROM tRigheSerramenti WHERE mkey=? AND posizione=?"),
                                {chiave, posizione}, &righe)
            || righe.empty())
            return std::nullopt;
        return righe.front();
    };
    m.RigheSerramento.clear();
    // In a double window the row in position 2 goes to Finestre[0], which is later calculated as
    // the inner frame, and position 1 to Finestre[1], the outer one. A simple window has position
    // 1 alone.
    if (const std::optional<RigaSibling> prima = riga(doppia ? 2 : 1)) {
        QStringList manuale;
        const bool analitica = FinestraDaRiga(*prima, m.Finestre[0], &manuale, mkey);
        // The first frame decides whether the whole window is calculated or typed.
        c.OrigineDatiFinestrati = analitica ? 0 : 1;
        if (!analitica)
            m.RigheSerramento.append(manuale);
        if (doppia) {
            c.DistanzaTelai = Loc(Num(t, QStringLiteral("distanzatelai")));
            if (const std::optional<RigaSibling> seconda = riga(1)) {
                QStringList manuale2;
                const bool analitica2 = FinestraDaRiga(*seconda, m.Finestre[1], &manuale2, mkey);
                if (!analitica2) {
                    // The typed row of the second frame belongs at index 1. When the first frame
                    // gave no typed row, an empty one of nine cells holds its place.
                    while (m.RigheSerramento.size() < 1)
                        m.RigheSerramento.append(QStringList(9, QString()));
                    m.RigheSerramento.append(manuale2);
                }
            }
        }
    }

    // Shutters.
    const double dr = Num(t, QStringLiteral("DR"));
    // A zero or missing DR means no shutters, and the remaining shutter columns are not read.
    if (!(dr > 0.0)) {
        c.ScegliTapparelle(false);
    } else {
        c.ScegliTapparelle(true);
        c.Tapparelle = true;
        c.DR = Loc(dr);
        const int tipoTapp = int(Num(t, QStringLiteral("TipoTapp")));
        if (tipoTapp > 4) {
            Avviso(QStringLiteral("Struttura %1: tipo di chiusura oscurante %2 sconosciuto, resistenza aggiuntiva "
                                  "inserita a mano.")
                       .arg(mkey.trimmed())
                       .arg(tipoTapp));
        } else if (tipoTapp > 0) {
            c.OrigineTapparelle = 0;
            // The sibling counts the kinds from 1 and the editor from 0: 1 to 4 become 0 to 3.
            // Zero leaves the resistance just written, and a number above 4 does the same with a
            // warning.
            c.TipoTapparella = tipoTapp - 1;
            c.AggiornaResistenzaTapparelle();
            const QString perm = t.Testo(QStringLiteral("PermAria"));
            // This code marks a typed resistance; the letters "a", "m" and "b" select the three
            // air permeabilities.
            if (perm == QLatin1String("(")) {
                c.OrigineTapparelle = 1;
                c.Permeabilita = -1;
            } else if (perm == QLatin1String("a")) {
                c.Permeabilita = 0;
            } else if (perm == QLatin1String("m")) {
                c.Permeabilita = 1;
            } else if (perm == QLatin1String("b")) {
                c.Permeabilita = 2;
            }
            // Run again because the permeability has been chosen since the first update.
            c.AggiornaResistenzaTapparelle();
            // The updates may have changed DR, so a typed resistance is written back after them.
            if (c.OrigineTapparelle == 1)
                c.DR = Loc(dr);
            c.FShut = Loc(0.6);
        }
    }
    c.Emissivita = Loc(0.837);
    const double tipoVetro = Num(t, QStringLiteral("TipoVetro"));
    // -1 is treated apart and chooses 1; the other numbers pass through the conversion table.
    if (tipoVetro == -1.0)
        c.ScegliTipoVetro(1);
    else
        c.ScegliTipoVetro(int(mImportaVelatrix::ConvertiTipoVetro(std::int16_t(tipoVetro))));
}

// Has three outcomes: true when the component is filled, false with saltata set for an unknown
// kind, and false alone when the data cannot be used. Missing numbers do not show in the result by
// themselves, so the caller must also ask DatiMancanti.
bool ImportatoreStruttureVelatrix::CompilaStruttura(const RigaSibling& s, ComponenteEditor& c, ElementoMostrato& m,
                                                    bool* saltata)
{
    *saltata = false;
    // Both objects are emptied first, since the functions below set only the fields of their own
    // kind.
    c.AzzeraVideata();
    m.Azzera();
    const QString tipo = s.Testo(QStringLiteral("tipo"));
    // The archive import passes an empty type, so that the code stays the plain key, the same one
    // it has just looked up in the archive.
    c.Codice = mImportaVelatrix::CodiceStruttura(s.Testo(QStringLiteral("Mkey")), progetto_ ? tipo : QString());
    c.Descrizione = s.Testo(QStringLiteral("descstru")).trimmed();
    c.Descrizione1 = s.Testo(QStringLiteral("desagg")).trimmed();
    const std::optional<double> fstru = Numero(s, QStringLiteral("fstru"));
    bool ok = true;
    // 0 and 2 are layered, 1 is a window, 3 a thermal bridge and 4 a structure with typed results.
    // A Null becomes -1 and counts as unknown.
    switch (fstru ? int(*fstru) : -1) {
    case 0:
    case 2: ok = ImportaStrutturaStrati(s, c, m); break;
    case 1:
        ImportaSerramento(s, c, m);
        if (progetto_)
            CondizioniIgrometriche(s, c, m, true);
        break;
    case 3: ImportaPonteTermico(s, c); break;
    case 4: ok = ImportaStrutturaManuale(s, c, m); break;
    default: *saltata = true; return false;
    }
    if (!ok)
        return false;
    if (progetto_ && tipo.size() >= 2 && (tipo.at(1) == u'S' || tipo.at(1) == u'I')) {
        c.VerificaCondensa = false;
        c.VerificaMassa = false;
        c.VerificaTrasmPeriodica = false;
    }
    return true;
}

// Checks the fields, calculates, looks for a duplicate and saves, in this order, so a refusal at
// one step leaves the document unchanged. The value 1 of stato stands for a new component and 2
// for one that replaces an existing one.
bool ImportatoreStruttureVelatrix::ValidaCalcolaSalva(const XmlNode& documento, ComponenteEditor& c,
                                                      ElementoMostrato& m, int stato)
{
    // The editor's whole-component check.
    AmbienteRegole ambiente;
    ambiente.ValidazioneInCorso = true;
    for (CampoStruttura campo : CampiDaVerificare(c, progetto_)) {
        const EsitoRegolaStruttura e = ValidaCampoStruttura(c, campo, ambiente);
        if (e.Rifiutato) {
            // Some refusals carry no message number, and then nothing is posted.
            if (e.Codice > 0)
                mGlobalFunctions::MostraMessaggioStandard(contesto_.Messaggi(), e.Codice);
            return false;
        }
    }
    const ArchiviMateriali archivi{contesto_.DocMateriali, contesto_.DocMaterialiUtente};
    switch (c.TipoComponente) {
    case TipoStruttura::Opaco:
        if (c.OrigineDatiOpaco == 0) {
            // Empty layers go first, so that they are neither checked nor calculated.
            mCalcoloComponente::EliminaStratiVuoti(m.Strati);
            const mCalcoloComponente::EsitoStratigrafia v =
                mCalcoloComponente::VerificaStratigrafia(m.Strati, archivi, c.VerificaCondensa);
            // Riga is the faulty row, and a negative number means that none was found. The other
            // checks below use the same convention.
            if (v.Riga >= 0) {
                contesto_.Messaggi().Messaggio(v.Messaggio, TipoMessaggio::Errore);
                return false;
            }
            const mCalcoloComponente::EsitoOpaco e = mCalcoloComponente::CalcolaOpacoDaStrati(m.Strati, c.Rsi, c.Rse, archivi);
            if (!e.Calcolato)
                return false;
            m.Risultati = e.Risultati;
            m.MassaFrontale = e.MassaFrontale;
            m.MassaTotale = e.MassaTotale;
            m.Risultati13786 = e.Risultati13786;
        } else {
            // For typed results there is nothing to calculate: the cells filled by
            // ImportaStrutturaManuale are only checked.
            const mCalcoloComponente::EsitoRisultatiManuali e = mCalcoloComponente::VerificaOpacoManuale(m.Risultati);
            if (e.Riga >= 0) {
                mGlobalFunctions::MostraMessaggioStandard(contesto_.Messaggi(), e.Codice);
                return false;
            }
        }
        break;
    case TipoStruttura::Trasparente: {
        const float rsi = float(mGlobalFunctions::LeggiNumeroLocale(c.Rsi));
        const float rse = float(mGlobalFunctions::LeggiNumeroLocale(c.Rse));
        const float distanza = float(mGlobalFunctions::LeggiNumeroLocale(c.DistanzaTelai));
        const auto num = [](const QString& t) { return float(mGlobalFunctions::LeggiNumeroLocale(t)); };
        if (c.OrigineDatiFinestrati == 1) {
            const EsitoSerramentoManuale v = VerificaSerramentoManuale(c.TipoSerramento, [&](int r, int col) {
                // The check counts rows from 2 and columns from 1, as in the editor's grid: its
                // cell (2, 1) is RigheSerramento[0][0] and (3, 9) is [1][8]. Outside the data it
                // receives an empty text.
                const int i = r - 2;
                return i >= 0 && i < m.RigheSerramento.size() && col >= 1 && col <= m.RigheSerramento[i].size()
                           ? m.RigheSerramento[i][col - 1]
                           : QString();
            });
            if (v.Riga >= 0) {
                contesto_.Messaggi().Messaggio(v.Messaggio, TipoMessaggio::Errore);
                return false;
            }
            // Index 8 is Uw, the last of the nine typed values. A double window combines the two
            // frames with the distance between them, and counts as 0 when no result comes out.
            float u = num(m.RigheSerramento.value(0).value(8));
            if (c.TipoSerramento == 1)
                u = mAllineamentoStrutture::CalcolaDoppioSerramento(rsi, rse, u, num(m.RigheSerramento.value(1).value(8)),
                                                                    distanza)
                        .value_or(0.0f);
            m.TotaliSerramento = mCalcoloComponente::TotaliSerramento(u, c.FShut, c.DR);
            break;
        }
        // The window editors' calculation: frame, glazing, spacer, then Uw.
        const auto calcola = [&](FinestraMostrata& f) {
            mCalcoloComponente::ValoriFinestra v;
            if (f.OrigineTelaio == 0) {
                const mTabelleSerramenti::DimensioniTelaio d{num(f.A2), num(f.A4), num(f.A7), num(f.A8), num(f.Af)};
                // The editor's index starts at 0 and the table's at 1, hence the + 1; the spacer
                // below needs the same shift.
                f.Uf = Loc(mTabelleSerramenti::CalcolaUfTelaio(
                               f.TipoTelaio + 1, mTabelleSerramenti::MillimetriInteri(num(f.CoefficienteD)),
                               mTabelleSerramenti::MillimetriInteri(num(f.Distanza)), d,
                               [&](float& i, float& e) {
                                   i = rsi;
                                   e = rse;
                               }),
                           "0.000");
            }
            if (f.OrigineVetro == 0) {
                std::vector<float> k, sp, em, gap;
                std::vector<int> gas;
                // Splits the list into panes and gaps, keeping the order, so that the k, sp and em
                // of one pane share an index, and so do the gap and gas of one space.
                for (const VetroMostrato& vt : f.Vetri) {
                    if (vt.Etichetta.startsWith(QLatin1String("Vetro"))) {
                        k.push_back(num(vt.Conduttivita));
                        sp.push_back(num(vt.Spessore));
                        em.push_back(num(vt.Emissivita));
                    } else {
                        gap.push_back(num(vt.Spessore));
                        QString nome = vt.TipoGas;
                        gas.push_back(mAllineamentoStrutture::TrovaIndiceGas(nome));
                    }
                }
                QString errore;
                const std::optional<float> ug =
                    mAllineamentoStrutture::CalcolaUg(rsi, rse, f.NumeroLastre, k, sp, gap, em, gas, &errore);
                f.Ug = ug ? Loc(*ug, "0.000") : QString();
            }
            // A value left from the row would otherwise enter Uw for a window that has no spacer.
            if (f.NumeroLastre <= 1)
                f.PsiG.clear();
            else if (f.OrigineDistanziatore == 0)
                f.PsiG = Loc(mTabelleSerramenti::CalcolaPsiDistanziatore(f.TipoTelaioDistanziatore + 1, f.Trattamento,
                                                                         f.NumeroLastre, f.Efficienza),
                             "0.000");
            DatiSerramento d;
            // The values are read back from the texts, so Uw is based on the numbers as the editor
            // shows them, with the calculated ones rounded to three decimals.
            d.NumeroLastre = std::int16_t(f.NumeroLastre);
            d.Ag = num(f.Ag);
            d.Af = num(f.Af);
            d.Ap = num(f.Ap);
            d.Lg = num(f.Lg);
            d.Ug = num(f.Ug);
            d.Up = num(f.Up);
            d.Uf = num(f.Uf);
            d.Psi = num(f.PsiG);
            const float uw = mAllineamentoStrutture::CalcolaUw(d);
            v.Ag = d.Ag;
            v.Af = d.Af;
            v.Ap = d.Ap;
            v.Lg = d.Lg;
            v.Ug = d.Ug;
            v.Uf = d.Uf;
            v.Up = d.Up;
            v.Psi = d.Psi;
            v.Uw = uw;
            v.Lastre = f.NumeroLastre;
            return v;
        };
        const mCalcoloComponente::ValoriFinestra interna = calcola(m.Finestre[0]);
        // A simple window passes an empty second frame.
        const mCalcoloComponente::ValoriFinestra esterna =
            c.TipoSerramento == 1 ? calcola(m.Finestre[1]) : mCalcoloComponente::ValoriFinestra{};
        const mCalcoloComponente::EsitoSerramento e =
            mCalcoloComponente::CalcolaSerramento(c.TipoSerramento, rsi, rse, distanza, interna, esterna);
        if (!e.Errore.isEmpty())
            contesto_.Messaggi().Messaggio(e.Errore, TipoMessaggio::Errore);
        // The value decides, not the message: the window is refused when U is not positive, and
        // written this way the test refuses a NaN as well.
        if (!(e.U > 0.0f))
            return false;
        m.RigheSerramento = e.Righe;
        m.TotaliSerramento = mCalcoloComponente::TotaliSerramento(e.U, c.FShut, c.DR);
        break;
    }
    // A thermal bridge has no calculation here and goes on to the duplicate check and the save.
    default: break;
    }
    // The project refuses a code it already holds; the archive's caller decides.
    if (stato == 1 && mElencoStrutture::Trova(documento, c.Codice)) {
        contesto_.Messaggi().Messaggio(QStringLiteral("Codice componente già esistente!"), TipoMessaggio::Errore);
        return false;
    }
    mElementoStruttura::Salvaxml(documento, c, m, progetto_, stato, c.Codice, -1);
    return true;
}

// --- Project stage -----------------------------------------------------------------------

namespace mImportaVelatrix {

// Imports the structures in the order in which the query gives them and stops at the first one
// refused. Components stored before the stop stay in the project document; putting the old project
// back is left to the import that runs the stages.
bool ImportaStruttureProgetto(Progetto& progetto, StatoImportazioneVelatrix& stato,
                              InterfacciaArchivioMateriali* materiali)
{
    ContestoApplicazione& contesto = progetto.Contesto();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT * FROM tStrutture"), {}, &righe)) {
        const QString testo = QStringLiteral("Importazione da Velatrix, strutture: il progetto non può essere letto "
                                             "(%1). L'importazione del progetto verrà interrotta!")
                                  .arg(db.ErroreProgetto());
        contesto.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
        if (contesto.Dialoghi && !stato.ErroreSegnalato)
            ModuloC::MostraMessaggio(contesto, testo, IdOk, false, 2);
        stato.ErroreSegnalato = true;
        return false;
    }
    ImportatoreStruttureVelatrix imp(contesto, &db, stato.ConnessioneTabelle, true);
    imp.ImportaMaterialiAttivo = stato.ImportaMateriali;
    imp.Sovrascrivi = stato.SovrascriviMateriali;
    // The flag comes in from the shared state and goes back at the end, so an error already shown
    // by one stage is not shown again by another.
    imp.ErroreSegnalato = stato.ErroreSegnalato;
    imp.Materiali = materiali;
    const XmlNode documento = contesto.DocStruttureProgetto;
    bool ok = true;
    for (const RigaSibling& s : righe) {
        ComponenteEditor c;
        ElementoMostrato m;
        bool saltata = false;
        // Without this reset a number missing in one structure would be charged to the next.
        imp.AzzeraDatiMancanti();
        const bool compilata = imp.CompilaStruttura(s, c, m, &saltata);
        const QString mkey = s.Testo(QStringLiteral("Mkey"));
        // Asked before the result of the filling: a Null read as 0 can itself make the filling
        // fail, and this message names the column at fault.
        if (imp.DatiMancanti()) {
            // A Null or a text where a number is needed: the structure is reported.
            contesto.Messaggi().Messaggio(QStringLiteral("Struttura %1: il valore di %2 manca o non è un numero.")
                                              .arg(mkey.trimmed(), imp.CampoMancante()),
                                          TipoMessaggio::Errore);
            imp.SegnalaStruttura(mkey);
            ok = false;
            break;
        }
        if (!compilata && !saltata) {
            imp.SegnalaStruttura(mkey);
            ok = false;
            break;
        }
        // The validation refuses a structure of unknown kind (no kind chosen).
        if (saltata || TipoStruttura::Nessuno == c.TipoComponente) {
            imp.SegnalaStruttura(mkey);
            ok = false;
            break;
        }
        // The editor's check refuses: the structure message; its save refuses
        // (calculation, duplicate code): that component is not stored.
        AmbienteRegole ambiente;
        ambiente.ValidazioneInCorso = true;
        bool valida = true;
        // A first pass over the fields without messages. It separates a refusal by the check,
        // which stops the import, from one by the calculation or the save, which does not.
        for (CampoStruttura campo : CampiDaVerificare(c, true))
            if (ValidaCampoStruttura(c, campo, ambiente).Rifiutato) {
                valida = false;
                break;
            }
        if (!valida) {
            imp.ValidaCalcolaSalva(documento, c, m, 1);   // posts the editor's own message
            imp.SegnalaStruttura(mkey);
            ok = false;
            break;
        }
        // The result is not used: when the calculation fails or the code is already there,
        // ValidaCalcolaSalva has stored nothing and the loop goes on.
        imp.ValidaCalcolaSalva(documento, c, m, 1);
    }
    stato.ErroreSegnalato = imp.ErroreSegnalato;
    stato.Avvisi << imp.Avvisi;
    return ok;
}

QString DomandaSovrascriviComponente(const QString& mkey)
{
    return QStringLiteral("<TextBlock TextWrapping='Wrap'  TextAlignment='left' VerticalAlignment='Center' "
                          "FontSize='11'>Esiste già in archivio un componente con codice %1. Si desidera "
                          "sovrascriverlo?</TextBlock>")
        .arg(mkey);
}

// --- Archive import ------------------------------------------------------------------------

namespace {

// The range query of a table: bounds bound as parameters.
bool LeggiIntervallo(DatabaseSibling& db, const QString& tabella, const QString& inizio, const QString& fine,
                     std::vector<RigaSibling>* righe)
{
    // The table name is joined to the text because SQL parameters can stand for values only; the
    // callers pass fixed names. Both bounds are included and an empty one leaves that side open:
    // with a start alone the query has just mkey>=?.
    QString sql = QStringLiteral("SELECT * FROM ") + tabella;
    QVariantList parametri;
    QStringList condizioni;
    if (!inizio.isEmpty()) {
        condizioni << QStringLiteral("mkey>=?");
        parametri << inizio;
    }
    if (!fine.isEmpty()) {
        condizioni << QStringLiteral("mkey<=?");
        parametri << fine;
    }
    if (!condizioni.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY mkey");
    return db.Esegui(sql, parametri, righe);
}

} // namespace

// Goes on after a refused row and counts what was really imported. Materials come before
// structures, so the layers find those already taken in.
EsitoImportaArchivi ImportaArchivi(ContestoApplicazione& contesto, DatabaseSibling& tabelle,
                                   const OpzioniImportaArchivi& opzioni, InterfacciaArchivioMateriali* materiali)
{
    EsitoImportaArchivi esito;
    // Here the tables database serves both as the source of the structures and as the source of
    // their materials.
    ImportatoreStruttureVelatrix imp(contesto, &tabelle, &tabelle, false);
    imp.Sovrascrivi = opzioni.Sovrascrivi;
    imp.Materiali = materiali;
    if (opzioni.Materiali) {
        std::vector<RigaSibling> righe;
        // A failed read is posted and the import continues with the structures.
        if (!LeggiIntervallo(tabelle, QStringLiteral("tMateriali"), opzioni.InizioM, opzioni.FineM, &righe)) {
            contesto.Messaggi().Messaggio(QStringLiteral("I materiali di Velatrix non possono essere letti (%1).")
                                              .arg(tabelle.UltimoErrore()),
                                          TipoMessaggio::Errore);
        }
        for (const RigaSibling& r : righe) {
            QString codice;
            // The negative thickness tells that there is no layer, so a material given only by its
            // conductance is refused here.
            if (imp.ImportaMateriale(r, &codice, -1.0))
                ++esito.MaterialiImportati;
        }
    }
    if (opzioni.Strutture) {
        std::vector<RigaSibling> righe;
        if (!LeggiIntervallo(tabelle, QStringLiteral("tstrutture"), opzioni.InizioS, opzioni.FineS, &righe)) {
            contesto.Messaggi().Messaggio(QStringLiteral("Le strutture di Velatrix non possono essere lette (%1).")
                                              .arg(tabelle.UltimoErrore()),
                                          TipoMessaggio::Errore);
        }
        const XmlNode archivio = contesto.DocArchivioStrutture;
        // Both variables live across the rows: chiedi turns false after an answer "to all", and
        // from then on sovrascrivi decides for the remaining components.
        bool chiedi = true;
        bool sovrascrivi = false;
        for (const RigaSibling& s : righe) {
            const QString mkey = s.Testo(QStringLiteral("Mkey"));
            const QString codice = mkey.trimmed();
            // A component counts as present under the key as it is or under the key in capitals.
            const bool esiste = !mElencoStrutture::Trova(archivio, codice).isNull()
                                || !mElencoStrutture::Trova(archivio, codice.toUpper()).isNull();
            // With 2 the save replaces the component and the duplicate check is not made; with 1 a
            // duplicate is refused.
            const int stato = esiste ? 2 : 1;
            if (esiste) {
                bool importa = sovrascrivi;
                if (chiedi) {
                    qint16 risposta = 0;
                    // Without dialogs no question can be asked, the answer stays 0 and sovrascrivi
                    // is still false, so existing components are skipped.
                    if (contesto.Dialoghi) {
                        RichiestaDialogo r;
                        r.titolo = QStringLiteral("BRX 4700");
                        r.testo = DomandaSovrascriviComponente(mkey);
                        r.markup = r.testo;
                        r.icona = 1;
                        r.pulsanti = {{17, QStringLiteral("Si")},
                                      {18, QStringLiteral("Si a tutti")},
                                      {19, QStringLiteral("No")},
                                      {20, QStringLiteral("No a tutti")}};
                        risposta = contesto.Dialoghi->MostraDialogo(r);
                    }
                    switch (risposta) {
                    case 17: importa = sovrascrivi = true; break;
                    case 18:
                        importa = sovrascrivi = true;
                        // This answer also closes the questions for the rows that follow, as 20
                        // does for a refusal.
                        chiedi = false;
                        break;
                    case 19: importa = sovrascrivi = false; break;
                    case 20:
                        importa = sovrascrivi = false;
                        chiedi = false;
                        break;
                    default: break;
                    }
                }
                if (!importa)
                    continue;
            }
            ComponenteEditor c;
            ElementoMostrato m;
            bool saltata = false;
            imp.AzzeraDatiMancanti();
            const bool compilata = imp.CompilaStruttura(s, c, m, &saltata);
            // A row of unknown kind is passed over without a message, unlike in the project
            // import, where it ends the import.
            if (saltata)
                continue;
            if (imp.DatiMancanti()) {
                contesto.Messaggi().Messaggio(QStringLiteral("Struttura %1: il valore di %2 manca o non è un numero.")
                                                  .arg(codice, imp.CampoMancante()),
                                              TipoMessaggio::Errore);
                imp.SegnalaStruttura(mkey);
                continue;
            }
            if (!compilata) {
                // A manual structure without its data is skipped quietly; a
                // layered one is reported.
                const std::optional<double> fstru = Numero(s, QStringLiteral("fstru"));
                if (fstru && int(*fstru) != 4)
                    imp.SegnalaStruttura(mkey);
                continue;
            }
            if (!imp.ValidaCalcolaSalva(archivio, c, m, stato)) {
                imp.SegnalaStruttura(mkey);
                continue;
            }
            // Reached only after a successful save, so the flag and the count speak of components
            // that are in the archive.
            esito.StruttureModificate = true;
            ++esito.StruttureImportate;
        }
    }
    // Materials can change through the layers as well, even with the materials option off or when
    // the structure itself is refused later, so the flag is taken from the importer.
    esito.MaterialiModificati = imp.MaterialiModificati;
    esito.Avvisi = imp.Avvisi;
    return esito;
}

} // namespace mImportaVelatrix
