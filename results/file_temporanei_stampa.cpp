/*
 * Keeps one picture file per slot: a replacement is written to a new path first, and the old file
 * is deleted only after the slot's record has changed. The destructor clears what is still
 * recorded.
 */
#include "results/file_temporanei_stampa.h"

#include "app/cartelle.h"

#include <QFile>
#include <QFileInfo>

namespace {

void Elimina(const QString& percorso)
{
    if (!percorso.isEmpty() && QFileInfo(percorso).isFile())
        QFile::remove(percorso);
}

} // namespace

FileTemporaneiStampa::~FileTemporaneiStampa()
{
    EliminaFile();
}

QString FileTemporaneiStampa::Percorso(int slot) const
{
    return slot >= 0 && slot < NumeroSlot ? percorsi_[static_cast<size_t>(slot)] : QString();
}

bool FileTemporaneiStampa::Esiste(int slot) const
{
    const QString p = Percorso(slot);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

bool FileTemporaneiStampa::Sostituisci(int slot, const std::function<bool(const QString&)>& scrivi)
{
    if (slot < 0 || slot >= NumeroSlot)
        return false;
    QString& corrente = percorsi_[static_cast<size_t>(slot)];
    const QString precedente = corrente;
    const QString nuovo = TempFile::NomeFileTemporaneo();
    bool riuscito = !nuovo.isEmpty() && scrivi && scrivi(nuovo);
    // A writer that reports success but leaves no file counts as failed, so the slot does not
    // record a missing picture.
    if (riuscito && !QFileInfo(nuovo).isFile())
        riuscito = false;
    if (!riuscito) {
        Elimina(nuovo);
        corrente.clear();
    } else {
        corrente = nuovo;
    }
    // Were the new name equal to the old one, this deletion would remove the picture just written.
    if (precedente != corrente)
        Elimina(precedente);
    return riuscito;
}

void FileTemporaneiStampa::EliminaFile()
{
    for (QString& p : percorsi_) {
        Elimina(p);
        p.clear();
    }
}
