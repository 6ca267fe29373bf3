#pragma once
// Paths that are no ordinary file, for the tests of every reader of a file the
// user names: a FIFO (whose plain open waits for a writer forever), a folder,
// a link to a device that never ends, a socket, each with the words of the
// cause the reader must give. `Leggi` runs a reader with a watchdog: a reader
// still blocked after a second is released (the FIFOs get writers that close
// at once, for as long as it stays blocked), so that a fault fails the test
// instead of hanging it.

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
#include <sys/sysmacros.h>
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

// --- Targets of writers -------------------------------------------------------
// A writer is never pointed at a system device: the devices here are nodes of
// the test's own, made in its temporary folder with the numbers of the null
// device, so that even a writer that got through would harm nothing.

// A character device node at `percorso`; false where the system does not
// allow making one (the caller skips, saying so).
inline bool CreaDispositivo(const QString& percorso)
{
    return ::mknod(QFile::encodeName(percorso).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// The kind of what the path names, links not followed: S_IFCHR, S_IFIFO,
// S_IFLNK, S_IFREG...; 0 when nothing is there.
inline mode_t GenereNodo(const QString& percorso)
{
    struct stat st;
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A target a writer must refuse: what the user names (`percorso`), the node
// it leads to (`nodo`, the same without a link) with the kind it must keep,
// and the words of the cause.
struct BersaglioVietato
{
    const char* tipo;
    QString percorso;
    QString nodo;
    mode_t genere;
    QString causa;
};

enum class Vietato {
    Dispositivo,
    CollegamentoDispositivo,
    CollegamentoDoppio,      // a link to a link to a device
    Coda,
    CollegamentoCoda,
    CollegamentoCartella,
    Socket,
};
inline constexpr Vietato Vietati[] = {Vietato::Dispositivo,      Vietato::CollegamentoDispositivo,
                                      Vietato::CollegamentoDoppio, Vietato::Coda,
                                      Vietato::CollegamentoCoda, Vietato::CollegamentoCartella,
                                      Vietato::Socket};

// One of them at `percorso`; the nodes a link leads to are made beside it
// ("<percorso>.nodo"). False where the system does not allow it: no device
// node may be made, or a socket's path is longer than sun_path.
inline bool CreaBersaglio(Vietato v, const QString& percorso, BersaglioVietato& b)
{
    const QString nodo = percorso + QStringLiteral(".nodo");
    const QString parolaDispositivo = QStringLiteral("dispositivo, non un file");
    const QString parolaCoda = QStringLiteral("coda di comunicazione tra programmi (FIFO)");
    const auto coda = [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; };
    switch (v) {
    case Vietato::Dispositivo:
        b = {"dispositivo", percorso, percorso, S_IFCHR, parolaDispositivo};
        return CreaDispositivo(percorso);
    case Vietato::CollegamentoDispositivo:
        b = {"collegamento a un dispositivo", percorso, nodo, S_IFCHR, parolaDispositivo};
        return CreaDispositivo(nodo) && QFile::link(nodo, percorso);
    case Vietato::CollegamentoDoppio:
        b = {"collegamento a un collegamento a un dispositivo", percorso, nodo, S_IFCHR, parolaDispositivo};
        return CreaDispositivo(nodo) && QFile::link(nodo, nodo + QStringLiteral(".tramite"))
               && QFile::link(nodo + QStringLiteral(".tramite"), percorso);
    case Vietato::Coda:
        b = {"FIFO", percorso, percorso, S_IFIFO, parolaCoda};
        return coda(percorso);
    case Vietato::CollegamentoCoda:
        b = {"collegamento a una FIFO", percorso, nodo, S_IFIFO, parolaCoda};
        return coda(nodo) && QFile::link(nodo, percorso);
    case Vietato::CollegamentoCartella:
        b = {"collegamento a una cartella", percorso, nodo, S_IFDIR, QStringLiteral("cartella")};
        return QDir().mkpath(nodo) && QFile::link(nodo, percorso);
    case Vietato::Socket: {
        FileSpeciale presa;
        const bool fatto = CreaCome(Genere::Socket, percorso, presa);
        b = {"socket", percorso, percorso, S_IFSOCK, presa.causa};
        return fatto;
    }
    }
    return false;
}

// Every kind in `cartella`, named "<kind><estensione>" so that a writer that
// looks at the extension takes it for its own kind of file. Empty when no
// device node may be made here (the caller skips, saying so).
inline std::vector<BersaglioVietato> CreaBersagli(const QString& cartella, const QString& estensione)
{
    if (!CreaDispositivo(QDir(cartella).filePath(QStringLiteral("prova_dispositivo"))))
        return {};
    QFile::remove(QDir(cartella).filePath(QStringLiteral("prova_dispositivo")));
    std::vector<BersaglioVietato> bersagli;
    int n = 0;
    for (Vietato v : Vietati) {
        BersaglioVietato b;
        const QString percorso = QDir(cartella).filePath(QStringLiteral("vietato%1").arg(++n) + estensione);
        if (CreaBersaglio(v, percorso, b))
            bersagli.push_back(b);
        else if (v != Vietato::Socket)
            ADD_FAILURE() << "cannot make a " << b.tipo;
    }
    return bersagli;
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
        // A reader waiting in open() on a FIFO gets a writer, then EOF; one
        // that opens it again is released again, until it returns.
        do {
            for (const FileSpeciale& f : file) {
                const int fd = ::open(QFile::encodeName(f.percorso).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        } while (!cv.wait_for(blocco, std::chrono::milliseconds(20), [&] { return finito; }));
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
