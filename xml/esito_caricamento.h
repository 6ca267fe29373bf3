#pragma once
// What loading a document from a file found: why it failed, and what was
// mended on the way (told to the user, never silent).

#include <QString>
#include <QtGlobal>
#include <QStringList>

// Memory one document may take while it is read and built: a file whose
// estimate exceeds it is refused before the tree is built. A project of a
// thousand zones (about 20 MB) takes a small part of it.
inline constexpr qint64 MemoriaMassimaDocumentoXml = qint64(1) << 30;

struct EsitoCaricamentoXml
{
    enum class Errore {
        Nessuno,
        FileMancante,
        PermessoNegato,
        NonFileRegolare,      // a folder, FIFO, device or socket (descrizione: the cause in words)
        Illeggibile,          // any other read failure
        NonXml,               // not well-formed (riga, colonna, descrizione)
        Doctype,              // a DOCTYPE: never processed, the file is refused
        TroppoGrande,         // the estimated memory exceeds what a document may take
        MemoriaInsufficiente, // the memory ran out while reading
    };
    Errore errore = Errore::Nessuno;
    // Where the parser stopped (1-based; 0 when unknown) and what it found, in Italian.
    int riga = 0;
    int colonna = 0;
    QString descrizione;
    // Size of the file and the number of elements its text can hold at most.
    qint64 byte = 0;
    qint64 elementi = 0;
    // Mended on reading (invalid bytes, characters XML cannot hold): one text each.
    QStringList avvisi;

    bool Riuscito() const { return errore == Errore::Nessuno; }
};

// Why a load failed, in words that follow the file's name in a message
// ("il percorso indica una cartella, non un file", "non è un documento XML
// valido: il file è vuoto").
QString CausaCaricamento(const EsitoCaricamentoXml& esito);
