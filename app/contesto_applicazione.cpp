#include "app/contesto_applicazione.h"

#include <QDir>
#include <QSettings>

namespace {

XmlNode NuovoDocumento(const QString& radice = QString())
{
    return radice.isEmpty() ? XmlNode::NuovoDocumento() : XmlNode::NuovoDocumento(radice);
}

QString NomeFileArchivio(ArchivioUtente archivio)
{
    switch (archivio) {
    case ArchivioUtente::Strutture:
        return QStringLiteral("Strutture.xml");
    case ArchivioUtente::MaterialiUtente:
        return QStringLiteral("MaterialiUtente.xml");
    case ArchivioUtente::Opzioni:
        return QStringLiteral("Opzioni.xml");
    }
    return QString();
}

std::size_t Indice(ArchivioUtente archivio)
{
    return static_cast<std::size_t>(archivio);
}

} // namespace

ContestoApplicazione::ContestoApplicazione(const QString& fileImpostazioni)
    : VersioneProgramma(QStringLiteral("1.35") + QStringLiteral(" PRO")),
      SeparatoreDecimale(QStringLiteral(".")),
      NomeFileBlocchiTesto(QStringLiteral("Blocchi_Testo.xml"))
{
    if (fileImpostazioni.isEmpty())
        impostazioni_ = std::make_unique<QSettings>(QStringLiteral("Vorlan"), QStringLiteral("BRX4700"));
    else
        impostazioni_ = std::make_unique<QSettings>(fileImpostazioni, QSettings::IniFormat);

    DocTabelle = NuovoDocumento();
    DocVerifiche = NuovoDocumento();
    DocCampiSicee = NuovoDocumento();
    DocCampiProgetto = NuovoDocumento();
    DocOpzioni = NuovoDocumento();
    DocRetinoMateriali = NuovoDocumento();
    DocCategorie = NuovoDocumento();
    DocMateriali = NuovoDocumento();
    DocArchivioStrutture = NuovoDocumento(QStringLiteral("Strutture"));
    DocMaterialiUtente = NuovoDocumento(QStringLiteral("Materiali_Utente"));
    AzzeraDocumentiProgetto();
}

ContestoApplicazione::~ContestoApplicazione() = default;

QSettings& ContestoApplicazione::Impostazioni()
{
    return *impostazioni_;
}

QString ContestoApplicazione::LeggiImpostazione(const QString& chiave)
{
    return impostazioni_->value(chiave).toString();
}

void ContestoApplicazione::ScriviImpostazione(const QString& chiave, const QString& valore)
{
    impostazioni_->setValue(chiave, valore);
}

void ContestoApplicazione::AzzeraDocumentiProgetto()
{
    DocProgetto = NuovoDocumento(QStringLiteral("dataroot"));
    DocZone = NuovoDocumento(QStringLiteral("Zone"));
    DocRisultati = NuovoDocumento();
    DocStruttureProgetto = NuovoDocumento(QStringLiteral("Strutture"));
    DocValoriClimatici = NuovoDocumento(QStringLiteral("dataroot"));
    DocAttestati = NuovoDocumento(QStringLiteral("Attestati"));
    DocRelazioneL10 = NuovoDocumento(QStringLiteral("Relazione_L10"));
    DocStampePersonalizzate = NuovoDocumento();
    DocBlocchi = NuovoDocumento();
    DocReportData = NuovoDocumento();
}

XmlNode& ContestoApplicazione::DocumentoArchivio(ArchivioUtente archivio)
{
    switch (archivio) {
    case ArchivioUtente::Strutture:
        return DocArchivioStrutture;
    case ArchivioUtente::MaterialiUtente:
        return DocMaterialiUtente;
    case ArchivioUtente::Opzioni:
        break;
    }
    return DocOpzioni;
}

QString ContestoApplicazione::PercorsoArchivio(ArchivioUtente archivio) const
{
    return QDir(CartellaTabelleUtente).filePath(NomeFileArchivio(archivio));
}

bool ContestoApplicazione::ArchivioNonCaricato(ArchivioUtente archivio) const
{
    return nonCaricati_[Indice(archivio)];
}

void ContestoApplicazione::SegnaArchivioNonCaricato(ArchivioUtente archivio, bool nonCaricato)
{
    nonCaricati_[Indice(archivio)] = nonCaricato;
}

bool ContestoApplicazione::SalvaArchivioUtente(ArchivioUtente archivio)
{
    const QString percorso = PercorsoArchivio(archivio);
    if (ArchivioNonCaricato(archivio)) {
        Messaggi().Messaggio(
            QStringLiteral("Il file \"%1\" non è stato salvato: all'avvio non era leggibile e non è "
                           "stato caricato, quindi sovrascriverlo ne cancellerebbe il contenuto. "
                           "Correggere o rimuovere il file e riavviare il programma.")
                .arg(QDir::toNativeSeparators(percorso)),
            TipoMessaggio::Errore);
        return false;
    }
    if (!DocumentoArchivio(archivio).SaveXml(percorso)) {
        Messaggi().Messaggio(
            QStringLiteral("Impossibile salvare il file \"%1\". Il file precedente non è stato "
                           "modificato.")
                .arg(QDir::toNativeSeparators(percorso)),
            TipoMessaggio::Errore);
        return false;
    }
    return true;
}

SinkMessaggi& ContestoApplicazione::Messaggi()
{
    return sink_ ? *sink_ : static_cast<SinkMessaggi&>(inAttesa_);
}

void ContestoApplicazione::ImpostaSinkMessaggi(SinkMessaggi* sink)
{
    sink_ = sink;
    if (!sink_)
        return;
    for (const auto& riga : inAttesa_.Righe())
        sink_->Messaggio(riga.testo, riga.tipo);
    inAttesa_.ClearReportlist();
}
