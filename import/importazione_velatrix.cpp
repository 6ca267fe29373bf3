#include "import/importazione_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/liste_generali.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/file_progetto.h"
#include "document/istantanea_progetto.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "import/conversioni_velatrix.h"
#include "import/fasi_comuni_velatrix.h"
#include "import/fasi_locali_velatrix.h"
#include "import/fasi_zona_velatrix.h"
#include "import/strutture_velatrix.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace {

constexpr qint16 IdOk = 1;

// An integer of a column; nullopt for Null or a text that is no number.
std::optional<qlonglong> Intero(const RigaSibling& r, const QString& colonna)
{
    const QVariant v = r.Valore(colonna);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qlonglong(d);
}

std::optional<double> Numero(const RigaSibling& r, const QString& colonna)
{
    const QVariant v = r.Valore(colonna);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

int IndiceVoce(const QStringList& lista, const QString& testo)
{
    return int(lista.indexOf(testo));
}

} // namespace

// --- Climate without the page ------------------------------------------------------

bool InterfacciaImportazioneVelatrix::ApplicaClima(Progetto& progetto, const SitoImportato& sito)
{
    PaginaDatiClimatici& s = progetto.DatiClimatici;
    const XmlNode tab = progetto.Contesto().DocTabelle;
    const auto intero = [](const QString& t) { return mGlobal::ArrotondaIntero(mGlobal::ConvertiNumeroLocale(QStringView(t))); };
    const auto trova = [](const XmlNode& elenco, const QString& nome, const QString& attr, int id) {
        for (XmlNode n = elenco.FirstChild(); n; n = n.NextSibling()) {
            if (!attr.isEmpty() && mGlobal::ArrotondaIntero(mGlobal::ConvertiNumeroLocale(QStringView(n.GetAttrValue(attr)))) != id)
                continue;
            if (XmlNode::DecodeEntities(n.GetAttrValue(QStringLiteral("nome"))).compare(nome, Qt::CaseInsensitive) == 0)
                return n;
        }
        return XmlNode();
    };
    s.Regione = sito.Regione;
    const XmlNode regione = trova(tab.GetChildWithTag(QStringLiteral("regioni")), sito.Regione, {}, 0);
    const int idReg = regione ? intero(regione.GetAttrValue(QStringLiteral("id_reg"))) : 0;
    const XmlNode provincia =
        idReg > 0 ? trova(tab.GetChildWithTag(QStringLiteral("province")), sito.Provincia, QStringLiteral("id_reg"), idReg)
                  : XmlNode();
    s.Provincia = provincia ? XmlNode::DecodeEntities(provincia.GetAttrValue(QStringLiteral("nome"))) : QString();
    const int idProv = provincia ? intero(provincia.GetAttrValue(QStringLiteral("id_prov"))) : 0;
    const XmlNode comune =
        idProv > 0 ? trova(tab.GetChildWithTag(QStringLiteral("comuni")), sito.Comune, QStringLiteral("id_prov"), idProv)
                   : XmlNode();
    s.Comune = comune ? XmlNode::DecodeEntities(comune.GetAttrValue(QStringLiteral("nome"))) : QString();
    s.Lrif = sito.Lrif;
    s.Lrif1 = sito.Lrif1;
    s.Lrif2 = sito.Lrif2;
    s.ZonaGeografica = sito.ZonaGeografica;
    s.CambiaOrigineConduttivitaTerreno(1);
    s.OrigineConduttivitaTerreno = 1;
    s.ConduttivitaTerreno = sito.ConduttivitaTerreno;
    s.OrigineVelocitaVento = 0;
    s.DirezionePrevalenteVento = sito.DirezioneVento;
    s.VelocitaVento = sito.VelocitaVento;
    return !s.Comune.isEmpty() && !s.Lrif.isEmpty();
}

bool InterfacciaImportazioneVelatrix::ImportaStrutture(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    return mImportaVelatrix::ImportaStruttureProgetto(progetto, stato);
}

bool InterfacciaImportazioneVelatrix::ImportaFasiZona(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    return mImportaVelatrix::ImportaFasiZonaImpianto(progetto, stato);
}

bool InterfacciaImportazioneVelatrix::ImportaZonaACS(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    return mImportaVelatrix::ImportaZonaACS(progetto, stato);
}

bool InterfacciaImportazioneVelatrix::ImportaTubazioni(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    return mImportaVelatrix::ImportaTubazioni(progetto, stato);
}

// --- Driver ----------------------------------------------------------------------

ImportatoreVelatrix::ImportatoreVelatrix(Progetto& progetto, StatoImportazioneVelatrix& stato,
                                         InterfacciaImportazioneVelatrix& pagine)
    : progetto_(progetto), stato_(stato), pagine_(pagine)
{
}

void ImportatoreVelatrix::Errore(const QString& testo)
{
    ContestoApplicazione& c = progetto_.Contesto();
    c.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    if (c.Dialoghi)
        ModuloC::MostraMessaggio(c, ModuloA::CodificaEntitaXml(testo), IdOk, false, 2);
}

bool ImportatoreVelatrix::ErroreDatabase(const QString& fase)
{
    const DatabaseSibling* db = stato_.ConnessioneProgetto;
    Errore(QStringLiteral("Importazione da Velatrix, %1: il progetto non può essere letto (%2). "
                          "L'importazione del progetto verrà interrotta!")
               .arg(fase, db ? db->ErroreProgetto() : QStringLiteral("database non aperto")));
    return false;
}

bool ImportatoreVelatrix::NumeroRichiesto(const RigaSibling& riga, const QString& colonna, const QString& tabella,
                                          const QString& fase, double* valore)
{
    const std::optional<double> v = Numero(riga, colonna);
    if (v) {
        *valore = *v;
        return true;
    }
    Errore(QStringLiteral("Importazione da Velatrix, %1: il valore di %2 nella tabella %3 manca o non è un numero "
                          "(\"%4\"). L'importazione del progetto verrà interrotta!")
               .arg(fase, colonna, tabella, riga.Testo(colonna)));
    return false;
}

bool ImportatoreVelatrix::Importa()
{
    if (stato_.CodiceImpiantoRisc.isEmpty() || !stato_.ConnessioneProgetto)
        return false;
    ContestoApplicazione& c = progetto_.Contesto();
    if (progetto_.ProgettoModificato
        && ModuloC::MostraMessaggio(c, mImportaVelatrix::DomandaModificheNonSalvate(), IdOk, true, 1)
               != IdOk)
        return false;

    mFileOp::IstantaneaProgetto prima = mFileOp::FotografaProgetto(progetto_);
    const QString materiali = c.DocMaterialiUtente ? c.DocMaterialiUtente.GetXml() : QString();
    NewDocumentVLX();
    const bool ok = ImportaProgetto();
    if (!ok) {
        if (c.DocMaterialiUtente && c.DocMaterialiUtente.GetXml() != materiali) {
            c.DocMaterialiUtente.LoadXml(materiali);
            pagine_.MaterialiAggiornati(progetto_);
        }
        mFileOp::RipristinaProgetto(progetto_, prima);
    }
    if (progetto_.Shell)
        progetto_.Shell->MostraPrimePagine();
    pagine_.PagineAggiornate(progetto_);
    if (ok) {
        progetto_.ProgettoModificato = true;
        stato_.DaCompletare = mImportaVelatrix::PagineDaCompletare(progetto_);
    }
    return ok;
}

void ImportatoreVelatrix::NewDocumentVLX()
{
    // The full new project: name, certificates, reports and prints go too.
    mFileOp::NuovoProgetto(progetto_);
}

bool ImportatoreVelatrix::ImportaProgetto()
{
    // The stages sum the sibling's values in its own queries, where a broken
    // text would count as its leading number: every number is checked first.
    const QString rifiuto = mImportaVelatrix::fasi::VerificaNumeriSibling(*stato_.ConnessioneProgetto,
                                                                          stato_.CodiceImpiantoRisc);
    if (!rifiuto.isEmpty()) {
        Errore(rifiuto);
        return false;
    }
    if (!ImportaDatiGenerali())
        return false;
    if (!ImportaDatiClimatici())
        return false;
    const XmlNode materiali = progetto_.Contesto().DocMaterialiUtente;
    const QString primaDelleStrutture = materiali ? materiali.GetXml() : QString();
    if (!pagine_.ImportaStrutture(progetto_, stato_))
        return false;
    // Only an import that brought materials in touches the archive's editor.
    if (materiali && materiali.GetXml() != primaDelleStrutture)
        pagine_.MaterialiAggiornati(progetto_);
    if (!ImportaZone())
        return false;
    return pagine_.ImportaTubazioni(progetto_, stato_);
}

bool ImportatoreVelatrix::ImportaDatiGenerali()
{
    DatabaseSibling& db = *stato_.ConnessioneProgetto;
    PaginaGenerale& g = progetto_.Generale;
    g.ResetForm();
    g.MetodoDiCalcolo = 0;
    g.CambiaOrigineSuperficie(1);
    g.OrigineSuperficie = 1;
    g.CambiaOrigineSuperficieUtile(1);
    g.OrigineSuperficieUtile = 1;
    const QString manuale = QStringLiteral("Inserimento manuale");

    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT Volume, Stot FROM ITotImpianti WHERE mkey=?"), {stato_.CodiceImpiantoRisc},
                   &righe))
        return ErroreDatabase(QStringLiteral("dati generali"));
    if (!righe.empty()) {
        const RigaSibling& r = righe.front();
        const int i = IndiceVoce(ModuloA::ListaOriginiSuperficieDisperdente(), manuale);
        g.CambiaOrigineSuperficie(i);
        g.OrigineSuperficie = i;
        const QString fase = QStringLiteral("dati generali");
        if (!NumeroRichiesto(r, QStringLiteral("Volume"), QStringLiteral("ITotImpianti"), fase, &g.VolumeLordo)
            || !NumeroRichiesto(r, QStringLiteral("Stot"), QStringLiteral("ITotImpianti"), fase, &g.Superficie))
            return false;
    }
    // The plant-and-zone keys begin with the plant code padded to 6.
    if (!db.Esegui(QStringLiteral("SELECT SUM(TotAc) FROM IImpiantoZona WHERE substr(mkey,1,6)=?"),
                   {ChiaveFissa(stato_.CodiceImpiantoRisc)}, &righe))
        return ErroreDatabase(QStringLiteral("dati generali"));
    if (!righe.empty() && righe.front().valori.value(0).isValid()) {
        const int i = IndiceVoce(ModuloA::ListaOriginiSuperficieUtile(), manuale);
        g.CambiaOrigineSuperficieUtile(i);
        g.OrigineSuperficieUtile = i;
        g.SuperficieUtile = mGlobal::ConvertiNumeroLocale(
            QStringView(mGlobal::FormattaNumeroLocale(righe.front().valori.value(0).toDouble(), "0.00")));
    }
    if (!db.Esegui(QStringLiteral("SELECT volumiLoc FROM ITotImpianti WHERE mkey=?"), {stato_.CodiceImpiantoRisc},
                   &righe))
        return ErroreDatabase(QStringLiteral("dati generali"));
    if (!righe.empty()) {
        double v = 0.0;
        if (!NumeroRichiesto(righe.front(), QStringLiteral("volumiLoc"), QStringLiteral("ITotImpianti"),
                             QStringLiteral("dati generali"), &v))
            return false;
        stato_.VolumeLocali = float(v);
    }
    return true;
}

bool ImportatoreVelatrix::ImportaDatiClimatici()
{
    DatabaseSibling& db = *stato_.ConnessioneProgetto;
    progetto_.DatiClimatici.ResetForm();
    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT locRP,LOCEP,LocRif1,LocRif2,LocRif3,ZonaGeo,CondTerr,direzione,VVentI "
                                  "FROM ParametriClimatici"),
                   {}, &righe))
        return ErroreDatabase(QStringLiteral("dati climatici"));
    if (righe.empty())
        return true;
    const RigaSibling& r = righe.front();
    SitoImportato sito;
    sito.Provincia = r.Testo(QStringLiteral("locRP")).trimmed();
    sito.Comune = r.Testo(QStringLiteral("LOCEP")).trimmed();
    sito.Regione = mImportaVelatrix::RegioneDaProvincia(progetto_.Contesto().DocTabelle, sito.Provincia);
    const auto riferimento = [&](const char* colonna) {
        const QString t = r.Testo(QString::fromLatin1(colonna)).trimmed();
        return t.isEmpty() ? sito.Provincia : t;
    };
    sito.Lrif = riferimento("LocRif3");
    sito.Lrif1 = riferimento("LocRif1");
    sito.Lrif2 = riferimento("LocRif2");
    const std::optional<qlonglong> zona = Intero(r, QStringLiteral("ZonaGeo"));
    sito.ZonaGeografica = zona ? mImportaVelatrix::IndiceZonaGeografica(*zona) : -1;
    if (sito.ZonaGeografica < 0)
        stato_.Avvisi << QStringLiteral("Dati climatici: zona geografica \"%1\" non valida, da scegliere a mano.")
                             .arg(r.Testo(QStringLiteral("ZonaGeo")));
    const QString fase = QStringLiteral("dati climatici");
    if (!NumeroRichiesto(r, QStringLiteral("CondTerr"), QStringLiteral("ParametriClimatici"), fase,
                         &sito.ConduttivitaTerreno))
        return false;
    const std::optional<qlonglong> direzione = Intero(r, QStringLiteral("direzione"));
    sito.DirezioneVento = direzione && *direzione >= 0 && *direzione <= 7 ? int(*direzione) : -1;
    if (sito.DirezioneVento < 0)
        stato_.Avvisi << QStringLiteral("Dati climatici: direzione prevalente del vento \"%1\" non valida, da "
                                        "scegliere a mano.")
                             .arg(r.Testo(QStringLiteral("direzione")));
    if (!NumeroRichiesto(r, QStringLiteral("VVentI"), QStringLiteral("ParametriClimatici"), fase,
                         &sito.VelocitaVento))
        return false;
    if (!pagine_.ApplicaClima(progetto_, sito)) {
        Errore(mImportaVelatrix::MessaggioDatiClimatici());
        return false;
    }
    return true;
}

bool ImportatoreVelatrix::ImportaZone()
{
    DatabaseSibling& db = *stato_.ConnessioneProgetto;
    std::vector<RigaSibling> zone;
    if (!db.Esegui(QStringLiteral("SELECT mkey,descrizione,categoria,TempInvernale,TempEstiva,terminale,"
                                  "SRegolazione,TProdotto FROM ZoneTermiche WHERE flagI='S'"),
                   {}, &zone))
        return ErroreDatabase(QStringLiteral("zone termiche"));
    int contatore = 1;
    for (const RigaSibling& z : zone) {
        const QString chiave = z.Testo(QStringLiteral("mkey"));
        std::vector<RigaSibling> locali;
        if (!db.Esegui(QStringLiteral("SELECT mkey FROM DatGenLocale WHERE impianto=? AND zona=?"),
                       {stato_.CodiceImpiantoRisc, chiave}, &locali))
            return ErroreDatabase(QStringLiteral("zona \"%1\"").arg(chiave.trimmed()));
        if (locali.empty())
            continue;
        if (contatore > 1 && !mZone::AggiungiZona(progetto_)) {
            Errore(QStringLiteral("Importazione da Velatrix: non è stato possibile aggiungere la zona per \"%1\". "
                                  "L'importazione del progetto verrà interrotta!")
                       .arg(mImportaVelatrix::NomeZonaImportata(z.Testo(QStringLiteral("descrizione")), chiave)));
            return false;
        }
        bool nota = true;
        const std::int16_t destinazione = mImportaVelatrix::CategoriaZona(z.Testo(QStringLiteral("categoria")), &nota);
        if (!nota)
            stato_.Avvisi << QStringLiteral("Zona \"%1\": categoria \"%2\" della tabella ZoneTermiche non prevista, "
                                            "importata come E.1 (1); da controllare.")
                                 .arg(chiave.trimmed(), z.Testo(QStringLiteral("categoria")).trimmed());
        if (contatore == 1)
            stato_.DestinazioneUsoPrimaZona = destinazione;
        stato_.rsZone = z;
        if (!ImportaDatiGeneraliZona(z, destinazione))
            return false;
        if (!pagine_.ImportaFasiZona(progetto_, stato_))
            return false;
        if (!mImportaVelatrix::ImportaFasiLocali(progetto_, stato_))
            return false;
        ++contatore;
    }
    // Nothing to import would leave the empty new zone and call it done.
    if (contatore == 1) {
        Errore(QStringLiteral("Importazione da Velatrix: nessuna zona termica della tabella ZoneTermiche (flagI = 'S') "
                              "ha locali dell'impianto \"%1\" nella tabella DatGenLocale. L'importazione del progetto "
                              "verrà interrotta!")
                   .arg(stato_.CodiceImpiantoRisc.trimmed()));
        return false;
    }
    if (stato_.CodiceImpiantoACS.trimmed().isEmpty())
        return true;
    if (!pagine_.ImportaZonaACS(progetto_, stato_))
        return false;
    if (!progetto_.ListaZone.isEmpty())
        mZone::CambiaZona(progetto_, progetto_.ListaZone.first(), false);
    return true;
}

bool ImportatoreVelatrix::ImportaDatiGeneraliZona(const RigaSibling& zona, std::int16_t destinazioneUso)
{
    DatabaseSibling& db = *stato_.ConnessioneProgetto;
    PaginaZoneGenerale& pagina = progetto_.Zona.ZoneGenerale;
    pagina.ResetForm();
    const QString chiave = zona.Testo(QStringLiteral("mkey"));
    const QString nome = mImportaVelatrix::NomeZonaImportata(zona.Testo(QStringLiteral("descrizione")), chiave);
    if (nome.size() > mZone::LunghezzaMassimaNome || !mZone::VerificaNomeZona(progetto_, nome, progetto_.ZonaCorrente)
        || !mZone::RinominaZona(progetto_, progetto_.ZonaCorrente, nome)) {
        Errore(QStringLiteral("Importazione da Velatrix: la zona non può essere chiamata \"%1\" (nome vuoto, troppo "
                              "lungo o già in uso). L'importazione del progetto verrà interrotta!")
                   .arg(nome));
        return false;
    }
    progetto_.ZonaCorrente = nome;
    pagina.Dati.DescrizioneZona = nome;
    pagina.CambiaDestinazioneUso(destinazioneUso);
    pagina.Dati.IndiceDestinazioneUso = destinazioneUso;

    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT TotVolume, TotAc FROM IIMPIANTOZONA WHERE Mkey=?"),
                   {QString(ChiaveFissa(stato_.CodiceImpiantoRisc) + ChiaveFissa(chiave))}, &righe))
        return ErroreDatabase(QStringLiteral("zona \"%1\"").arg(nome));
    float volumeZona = 0.0f;
    stato_.SuperficieZona = 0.0f;
    if (!righe.empty()) {
        double volume = 0.0, superficie = 0.0;
        const QString fase = QStringLiteral("zona \"%1\"").arg(nome);
        if (!NumeroRichiesto(righe.front(), QStringLiteral("TotVolume"), QStringLiteral("IImpiantoZona"), fase, &volume)
            || !NumeroRichiesto(righe.front(), QStringLiteral("TotAc"), QStringLiteral("IImpiantoZona"), fase,
                                &superficie))
            return false;
        volumeZona = float(volume);
        stato_.SuperficieZona = float(superficie);
    }
    const float volumeEdificio = float(progetto_.Generale.VolumeLordo);
    stato_.VolumeLordoZona =
        stato_.VolumeLocali != 0.0f ? volumeZona * volumeEdificio / stato_.VolumeLocali : 0.0f;

    pagina.CambiaOrigineTempInvernale(0);
    pagina.Dati.IndiceOrigineTempInvernale = 0;
    pagina.CambiaOrigineTempEstiva(0);
    pagina.Dati.IndiceOrigineTempEstiva = 0;
    pagina.CambiaClassificazione(false, progetto_.Generale);
    return true;
}

// --- Texts ---------------------------------------------------------------------------

namespace mImportaVelatrix {

const QStringList& AvvisiImportazione()
{
    static const QStringList t{
        QStringLiteral("Attenzione, controllare ed eventualmente modificare i dati importati, tenendo conto che:"),
        QStringLiteral("1. In Parametri Climatici viene effettuato il controllo dell'esistenza del comune nella "
                       "provincia. Se manca il collegamento fra provincia e comune, questo non viene importato."),
        QStringLiteral("2. La temperatura interna delle zone per il riscaldamento e il raffrescamento vengono settate "
                       "in base alla categoria di destinazione d'uso della zona come indicato nella UNI/TS 11330-1."),
        QStringLiteral("3. Il fabbisogno ACS viene importato in una zona a parte denominata 'Zona ACS'"),
        QStringLiteral("4. Nel Fabbisogno ACS di zona il rendimento di erogazione viene importato indicando come "
                       "origine dei dati l'inserimento manuale, anche se il valore è pari a 0,95."),
        QStringLiteral("5. In Emissione/Regolazione l'altezza dei locali viene sempre posta pari a 3."),
        QStringLiteral("6. In Emissione/Regolazione, se sono richiesti gli ausiliari di emissione, vengono impostati "
                       "valori di default nei campi del fabbisogno di energia elettrica."),
        QStringLiteral("7. Nelle strutture opache viene imoprtata la maggiorazione ponti termici solo se corrisponde "
                       "ad una presente nell'elenco."),
        QStringLiteral("8. La ventilazione meccanica viene riportata sempre come \"Meccanica a doppio flusso\""),
        QStringLiteral("9. Nelle strutture trasparenti, se la trasmittanza solare non era disponibile, questa viene "
                       "settata al valore predefinito di 0,87"),
        QStringLiteral("10. Negli Ambienti climatizzati e a temperatura diversa vengono importate un massimo 3 "
                       "strutture per zona"),
        QStringLiteral("11.In Tubazioni (riscaldamento) viene settato il rendimento di distribuzione indicato nel "
                       "progetto importato."),
    };
    return t;
}

QString RegioneDaProvincia(const XmlNode& docTabelle, const QString& provincia)
{
    int idReg = 0;
    for (XmlNode n = docTabelle.GetChildWithTag(QStringLiteral("province")).FirstChild(); n; n = n.NextSibling()) {
        if (XmlNode::DecodeEntities(n.GetAttrValue(QStringLiteral("nome"))).compare(provincia, Qt::CaseInsensitive)
            == 0) {
            idReg = mGlobal::ArrotondaIntero(mGlobal::ConvertiNumeroLocale(QStringView(n.GetAttrValue(QStringLiteral("id_reg")))));
            break;
        }
    }
    const QString id = QString::number(idReg);
    for (XmlNode n = docTabelle.GetChildWithTag(QStringLiteral("regioni")).FirstChild(); n; n = n.NextSibling())
        if (n.GetAttrValue(QStringLiteral("id_reg")) == id)
            return XmlNode::DecodeEntities(n.GetAttrValue(QStringLiteral("nome")));
    return {};
}

QStringList PagineDaCompletare(const Progetto& progetto)
{
    QStringList righe;
    if (progetto.Generale.DescrizioneProgetto.trimmed().isEmpty())
        righe << QStringLiteral("Da completare prima del calcolo: la descrizione del progetto (Progetto > Generale), "
                                "che l'importazione non porta.");
    righe << QStringLiteral("Da completare prima del calcolo: il generatore dell'impianto (Impianto > Generatore); "
                            "l'importazione non porta i dati della generazione.");
    // The calculation stops on a conditioned zone without them: the current
    // zone is read from its pages, the others from their stored element.
    const auto conVoci = [](const XmlNode& sezione) {
        for (XmlNode e = sezione ? sezione.FirstChild() : XmlNode(); e; e = e.NextSibling())
            if (e.GetNumChildren() > 0)
                return true;
        return false;
    };
    const auto conDescrizione = [](const auto& elementi) {
        return std::any_of(elementi.begin(), elementi.end(),
                           [](const auto& d) { return !d.Descrizione.trimmed().isEmpty(); });
    };
    const XmlNode zone = progetto.Contesto().DocZone;
    for (const QString& nome : progetto.ListaZone) {
        bool climatizzata = false;
        bool capacita = false;
        bool apporti = false;
        if (nome == progetto.ZonaCorrente) {
            climatizzata = progetto.Zona.ZoneGenerale.Dati.Climatizzata;
            capacita = conDescrizione(progetto.Zona.CapacitaTermica.Elementi);
            apporti = conDescrizione(progetto.Zona.ApportiTermici.Elementi);
        } else {
            const XmlNode zona = mZone::TrovaZonaPerNome(zone, nome);
            if (!zona)
                continue;
            climatizzata = zona.GetChildWithTag(QStringLiteral("Dati_Generali")).GetChildContent(QStringLiteral("Zona_Climatizzata"))
                           == u"True";
            capacita = conVoci(zona.SearchForTag(XmlNode(), QStringLiteral("Capacita_Termica")));
            apporti = conVoci(zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni")));
        }
        if (!climatizzata)
            continue;
        if (!apporti)
            righe << QStringLiteral("Da completare prima del calcolo: gli apporti termici interni della zona \"%1\" "
                                    "(Zone termiche > Apporti termici interni).")
                         .arg(nome);
        if (!capacita)
            righe << QStringLiteral("Da completare prima del calcolo: la capacità termica della zona \"%1\" "
                                    "(Zone termiche > Capacità termica); l'importazione non la porta.")
                         .arg(nome);
    }
    return righe;
}

QString MessaggioDatiClimatici()
{
    return QStringLiteral("Attenzione! Mancano i dati climatici! L'importazione del progetto verrà interrotta!");
}

QString DomandaModificheNonSalvate()
{
    return QStringLiteral("Il progetto corrente contiene modifiche non salvate, che andranno perse con "
                          "l'importazione.<LineBreak/>Si desidera proseguire?");
}

} // namespace mImportaVelatrix
