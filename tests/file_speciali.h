#pragma once
// Paths that are no ordinary file, for the tests of every reader of a file the
// user names: a FIFO (whose plain open waits for a writer forever), a folder,
// a link to a device that never ends, a socket, each with the words of the
// cause the reader must give. `Leggi` runs a reader with a watchdog: a reader
// still blocked after a second is released (the FIFOs get a writer that
// closes at once), so that a fault fails the test instead of hanging it.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace file_speciali {

struct FileSpeciale
{
    const char* tipo;   // for the test's trace
    QString percorso;
    QString causa;      // the words the message must hold
};

enum class Genere { Coda, Cartella, Dispositivo, Socket };
inline constexpr Genere Generi[] = {Genere::Coda, Genere::Cartella, Genere::Dispositivo, Genere::Socket};

// One of them at `percorso`; false where the system does not allow it (a
// socket's path must fit in sun_path).
inline bool CreaCome(Genere genere, const QString& percorso, FileSpeciale& file)
{
    const QByteArray nome = QFile::encodeName(percorso);
    switch (genere) {
    case Genere::Coda:
        file = {"FIFO", percorso, QStringLiteral("coda di comunicazione tra programmi (FIFO)")};
        return ::mkfifo(nome.constData(), 0644) == 0;
    case Genere::Cartella:
        file = {"cartella", percorso, QStringLiteral("cartella, non un file")};
        return QDir().mkpath(percorso);
    case Genere::Dispositivo:
        file = {"collegamento a /dev/zero", percorso, QStringLiteral("dispositivo, non un file")};
        return QFile::link(QStringLiteral("/dev/zero"), percorso);
    case Genere::Socket: {
        file = {"socket", percorso, QStringLiteral("socket, non un file")};
        sockaddr_un indirizzo{};
        if (nome.size() >= qsizetype(sizeof indirizzo.sun_path))
            return false;
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (s < 0)
            return false;
        indirizzo.sun_family = AF_UNIX;
        std::memcpy(indirizzo.sun_path, nome.constData(), std::size_t(nome.size()));
        const bool fatto = ::bind(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
        ::close(s);
        return fatto;
    }
    }
    return false;
}

// All of them in `cartella`, each named "<kind><estensione>" so that a reader
// that looks at the extension takes it for its own kind of file.
inline std::vector<FileSpeciale> Crea(const QString& cartella, const QString& estensione)
{
    const char* nomi[] = {"coda", "cartella", "zero", "presa"};
    std::vector<FileSpeciale> file;
    for (Genere g : Generi) {
        FileSpeciale f;
        const QString percorso = QDir(cartella).filePath(QString::fromLatin1(nomi[int(g)]) + estensione);
        if (CreaCome(g, percorso, f))
            file.push_back(f);
        else if (g != Genere::Socket)
            ADD_FAILURE() << "cannot make a " << f.tipo;
    }
    return file;
}

// Runs the reader; true when it returned within `limite` ms by itself (a
// refusal takes a few system calls, far below it).
inline bool Leggi(const std::vector<FileSpeciale>& file, const std::function<void()>& lettore, int limite = 1000)
{
    std::mutex m;
    std::condition_variable cv;
    bool finito = false;
    std::atomic<bool> liberato{false};
    std::thread guardia([&] {
        std::unique_lock<std::mutex> blocco(m);
        if (cv.wait_for(blocco, std::chrono::milliseconds(limite), [&] { return finito; }))
            return;
        liberato = true;
        // A reader waiting in open() on a FIFO gets a writer, then EOF.
        for (const FileSpeciale& f : file) {
            const int fd = ::open(QFile::encodeName(f.percorso).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    QElapsedTimer tempo;
    tempo.start();
    lettore();
    const qint64 ms = tempo.elapsed();
    {
        std::lock_guard<std::mutex> blocco(m);
        finito = true;
    }
    cv.notify_all();
    guardia.join();
    return !liberato && ms < limite;
}

} // namespace file_speciali
