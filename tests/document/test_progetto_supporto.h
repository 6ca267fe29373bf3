#pragma once
// A fresh application context and project for each test, with a recording
// message sink, a scripted question dialog and a recording window layer.

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "document/zone.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

class DialogoFinto : public InterfacciaDialoghi
{
public:
    // The id the user "presses": 0 is never an OK id.
    qint16 Risposta = 0;
    // Answer OK to whatever is asked.
    bool SempreOk = false;
    QList<RichiestaDialogo> Richieste;

    qint16 MostraDialogo(const RichiestaDialogo& richiesta) override
    {
        Richieste << richiesta;
        return SempreOk ? richiesta.idOk : Risposta;
    }
};

class ShellFinta : public InterfacciaShellProgetto
{
public:
    QString Titolo;
    QStringList Selettore;
    QString SelettoreCorrente;
    QString Filtro;
    QStringList Recenti;
    int ZoneCaricate = 0;
    QString PercorsoSalvataggio;       // answer of the Save As dialog
    bool AccettaDuplicazione = true;
    QString NomeDuplicato;             // empty: keep the proposed name
    bool AccettaOrientamento = false;
    XmlNode ZonaOrientata;
    // Answer to a project file changed on disk, and the paths it was asked for.
    SceltaFileModificato SceltaModificato = SceltaFileModificato::Annulla;
    QStringList FileModificati;

    void AggiornaTitolo(const QString& titolo) override { Titolo = titolo; }
    void AggiornaSelettoreZone(const QStringList& zone, const QString& corrente) override
    {
        Selettore = zone;
        SelettoreCorrente = corrente;
    }
    void ApplicaFiltroElementi(const QString& filtro) override { Filtro = filtro; }
    void ZonaCaricata() override { ++ZoneCaricate; }
    void FileRecentiAggiornati(const QStringList& percorsi) override { Recenti = percorsi; }
    QString ChiediPercorsoSalvataggio(const QString&, const QString&) override { return PercorsoSalvataggio; }
    bool DuplicazioneZona(const XmlNode&, QString& nome) override
    {
        if (!NomeDuplicato.isEmpty())
            nome = NomeDuplicato;
        return AccettaDuplicazione;
    }
    bool OrientamentoZona(const XmlNode& zona) override
    {
        ZonaOrientata = zona;
        return AccettaOrientamento;
    }
    SceltaFileModificato FileModificatoSuDisco(const QString& percorso) override
    {
        FileModificati << percorso;
        return SceltaModificato;
    }
};

struct Ambiente
{
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    RegistroMessaggi messaggi;
    DialogoFinto dialogo;
    ShellFinta shell;
    std::unique_ptr<Progetto> progetto;

    Ambiente()
    {
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        contesto->ImpostaSinkMessaggi(&messaggi);
        contesto->Dialoghi = &dialogo;
        contesto->CartellaProgetti = cartella.path();
        progetto = std::make_unique<Progetto>(*contesto);
        progetto->Shell = &shell;
        mFileOp::NuovoProgetto(*progetto);
        messaggi.ClearReportlist();
    }

    Progetto& p() { return *progetto; }
    ContestoApplicazione& c() { return *contesto; }
    QString Percorso(const QString& nome) const { return cartella.filePath(nome); }
};

inline QByteArray LeggiByte(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A fixture copied into the test's own folder, to be opened there: an open
// takes the lock beside the file ("<file>.lock"), and the same fixture opened
// in place by a test run at the same time (the suite under another locale)
// would find it taken and be refused.
inline QString CopiaNellaCartella(const Ambiente& a, const QString& fixture)
{
    const QString copia = a.Percorso(QFileInfo(fixture).fileName());
    QFile::remove(copia);
    if (!QFile::copy(fixture, copia))
        return QString();
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    return copia;
}

inline bool ScriviByte(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(byte) == byte.size();
}

// A named opaque element, window, thermal bridge and floor, with a few values.
inline DatiOpaco Opaco(const QString& descrizione, float superficie)
{
    DatiOpaco d;
    PaginaInvolucroOpaco::AzzeraRecord(d);
    d.Descrizione = descrizione;
    d.Superficie = superficie;
    d.Esposizione = 3;
    d.Trasmittanza_Termica = 0.35f;
    return d;
}
