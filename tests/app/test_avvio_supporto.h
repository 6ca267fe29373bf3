#pragma once
// Shared by the start-up, message and procedure tests: a QCoreApplication for
// the whole test program and a temporary home with its own settings file.

#include "app/contesto_applicazione.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace avvio_test {

// QStandardPaths and QSettings want an application object.
inline QCoreApplication& Applicazione()
{
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

inline void ScriviFile(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << percorso.toStdString();
    file.write(contenuto);
}

inline QByteArray LeggiFile(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A fresh home folder for each test (HOME and XDG_CONFIG_HOME point into it,
// so the user's documents folder is <home>/Documents) and a settings file of
// its own.
class CasaTemporanea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Applicazione();
        ASSERT_TRUE(casa_.isValid());
        homePrecedente_ = qgetenv("HOME");
        configPrecedente_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", casa_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Casa(".config").toLocal8Bit());
    }
    void TearDown() override
    {
        contesto_.reset();
        qputenv("HOME", homePrecedente_);
        if (configPrecedente_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configPrecedente_);
    }

    QString Casa(const QString& relativo = QString()) const
    {
        return relativo.isEmpty() ? casa_.path() : QDir(casa_.path()).filePath(relativo);
    }
    QString FileImpostazioni() const { return Casa("impostazioni.ini"); }

    ContestoApplicazione& Contesto()
    {
        if (!contesto_)
            contesto_ = std::make_unique<ContestoApplicazione>(FileImpostazioni());
        return *contesto_;
    }

    QTemporaryDir casa_;
    std::unique_ptr<ContestoApplicazione> contesto_;

private:
    QByteArray homePrecedente_;
    QByteArray configPrecedente_;
};

} // namespace avvio_test
