// The program's settings file: read and written in the form earlier versions
// of the program wrote through Qt's settings store, through the one writer of
// the program, whose temporary a killed save leaves and the next save removes.
#include "test_avvio_supporto.h"

#include "app/impostazioni_utente.h"
#include "xml/file_atomico.h"

#include <QDateTime>
#include <QSettings>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using avvio_test::Applicazione;
using avvio_test::LeggiFile;
using avvio_test::ScriviFile;

struct Valore
{
    const char* chiave;
    QVariant valore;
};

// Keys with and without a group, texts with every character the form
// escapes or quotes, lists of none, one and several texts.
std::vector<Valore> Valori()
{
    return {
        {"Version", QStringLiteral("1.35")},
        {"ProjectsPath", QStringLiteral("/home/utente/Progetti edifici")},
        {"Vuoto", QString()},
        {"Spazi", QStringLiteral("  attorno  ")},
        {"Separatori", QStringLiteral("a;b,c=d")},
        {"Virgolette", QStringLiteral("il \"nome\" e C:\\cartella\\file")},
        {"Righe", QStringLiteral("prima\nseconda\tcolonna\r")},
        {"Accenti", QString::fromUtf8("Unità è già – 20 €, ∑")},
        {"Chiocciola", QStringLiteral("@ByteArray(non un vettore)")},
        {"Cifra", QStringLiteral("\x01" "7")},
        {"FileRecenti", QStringList{QStringLiteral("/p/a.xml"), QStringLiteral("/p/b, c.xml"),
                                    QStringLiteral(" /p/spazio.xml ")}},
        {"UnoSolo", QStringList{QStringLiteral("/p/uno.xml")}},
        {"Nessuno", QStringList{}},
        {"SICEE/Email", QStringLiteral("certificatore@example.it")},
        {"SICEE/UltimaCartella", QString::fromUtf8("/home/utente/Attestati 2026/Città")},
        {"Importazione/CartellaTabelleVelatrix", QStringLiteral("C:/Tabelle")},
        {"Stampe/FiltroEsportazione", QStringLiteral("Documento PDF (*.pdf)")},
        {"Chiave con spazi", QStringLiteral("x")},
        {"Perché", QStringLiteral("y")},
        {"General/Dentro", QStringLiteral("z")},
    };
}

void ConfrontaValore(const QVariant& letto, const QVariant& atteso, const char* chiave)
{
    if (atteso.typeId() == QMetaType::QStringList)
        EXPECT_EQ(letto.toStringList(), atteso.toStringList()) << chiave;
    else
        EXPECT_EQ(letto.toString(), atteso.toString()) << chiave;
}

class Impostazioni : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Applicazione();
        ASSERT_TRUE(dir_.isValid());
    }
    QString File(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }
    QTemporaryDir dir_;
};

TEST_F(Impostazioni, WhatOneWritesTheOtherReads)
{
    // Written here, read by Qt's store as an earlier version reads it.
    const QString nostro = File("nostro.ini");
    {
        ImpostazioniUtente i(nostro);
        for (const Valore& v : Valori())
            i.setValue(QString::fromUtf8(v.chiave), v.valore);
        QString errore;
        ASSERT_TRUE(i.sync(&errore)) << errore.toStdString();
    }
    {
        QSettings qt(nostro, QSettings::IniFormat);
        for (const Valore& v : Valori()) {
            EXPECT_TRUE(qt.contains(QString::fromUtf8(v.chiave)) || v.valore.typeId() == QMetaType::QStringList)
                << v.chiave;
            ConfrontaValore(qt.value(QString::fromUtf8(v.chiave)), v.valore, v.chiave);
        }
    }
    // Written by Qt's store, read here; entries of types this program never
    // stores stay as they were when it writes the file again.
    const QString loro = File("loro.ini");
    {
        QSettings qt(loro, QSettings::IniFormat);
        for (const Valore& v : Valori())
            qt.setValue(QString::fromUtf8(v.chiave), v.valore);
        qt.setValue(QStringLiteral("Finestra/Geometria"), QByteArray("\x01\x02\xff geometria", 13));
        qt.setValue(QStringLiteral("Finestra/Zoom"), 1.25);
        qt.setValue(QStringLiteral("Finestra/Massimizzata"), true);
        qt.sync();
        ASSERT_EQ(qt.status(), QSettings::NoError);
    }
    {
        ImpostazioniUtente i(loro);
        for (const Valore& v : Valori())
            ConfrontaValore(i.value(QString::fromUtf8(v.chiave)), v.valore, v.chiave);
        EXPECT_EQ(i.value(QStringLiteral("Finestra/Geometria")).toByteArray(), QByteArray("\x01\x02\xff geometria", 13));
        EXPECT_EQ(i.value(QStringLiteral("Finestra/Zoom")).toString(), QStringLiteral("1.25"));
        EXPECT_FALSE(i.contains(QStringLiteral("Assente")));
        EXPECT_EQ(i.value(QStringLiteral("Assente"), QStringLiteral("predefinito")).toString(),
                  QStringLiteral("predefinito"));
        i.setValue(QStringLiteral("Version"), QStringLiteral("1.36"));
        ASSERT_TRUE(i.sync());
    }
    const QString copia = File("copia.ini");
    ASSERT_TRUE(QFile::copy(loro, copia));
    QSettings qt(copia, QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("Version")).toString(), QStringLiteral("1.36"));
    EXPECT_EQ(qt.value(QStringLiteral("Finestra/Geometria")).toByteArray(), QByteArray("\x01\x02\xff geometria", 13));
    EXPECT_EQ(qt.value(QStringLiteral("Finestra/Zoom")).toDouble(), 1.25);
    EXPECT_TRUE(qt.value(QStringLiteral("Finestra/Massimizzata")).toBool());
    for (const Valore& v : Valori())
        if (qstrcmp(v.chiave, "Version") != 0)
            ConfrontaValore(qt.value(QString::fromUtf8(v.chiave)), v.valore, v.chiave);
}

// Two instances of the program: what the other one saved meanwhile stays,
// this one's changes go on top; a key removed here goes.
TEST_F(Impostazioni, ASaveKeepsWhatAnotherInstanceSavedMeanwhile)
{
    const QString file = File("condiviso.ini");
    ImpostazioniUtente prima(file);
    ImpostazioniUtente seconda(file);
    prima.setValue(QStringLiteral("A"), QStringLiteral("1"));
    prima.setValue(QStringLiteral("Vecchia"), QStringLiteral("v"));
    ASSERT_TRUE(prima.sync());
    seconda.setValue(QStringLiteral("B"), QStringLiteral("2"));
    seconda.remove(QStringLiteral("Vecchia"));
    ASSERT_TRUE(seconda.sync());
    EXPECT_FALSE(seconda.DaSalvare());
    const ImpostazioniUtente letto(file);
    EXPECT_EQ(letto.value(QStringLiteral("A")).toString(), QStringLiteral("1"));
    EXPECT_EQ(letto.value(QStringLiteral("B")).toString(), QStringLiteral("2"));
    EXPECT_FALSE(letto.contains(QStringLiteral("Vecchia")));
}

bool Invecchia(const QString& percorso, const QDateTime& quando)
{
    const timespec t{quando.toSecsSinceEpoch(), 0};
    const timespec tempi[2] = {t, t};
    return ::utimensat(AT_FDCWD, QFile::encodeName(percorso).constData(), tempi, AT_SYMLINK_NOFOLLOW) == 0;
}

// A settings save killed with SIGKILL while it writes leaves its temporary
// beside the file, under the one name every save of the program gives; the
// next settings save removes it, and nothing else: not the user's files
// named as Qt's store names its temporaries.
TEST_F(Impostazioni, TheTemporaryOfAKilledSettingsSaveGoesAtTheNextSaveAndNothingElse)
{
    const QString file = File("imp.ini");
    const QString cartella = dir_.path();
    {
        ContestoApplicazione c(file);
        c.ScriviImpostazione(QStringLiteral("Version"), QStringLiteral("1.35"));
        ASSERT_EQ(c.SalvaImpostazioni(), QString());
    }
    const QString inizio = QLatin1Char('.') + QStringLiteral("imp.ini") + mFileAtomico::MarcaTemporaneo;
    const auto temporanei = [&] {
        QStringList trovati;
        for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
            if (f.startsWith(inizio))
                trovati << f;
        return trovati;
    };

    // Saves the settings over and over, each large enough to take a while;
    // killed once a temporary is there.
    QStringList orfani;
    for (int prova = 0; prova < 50 && orfani.isEmpty(); ++prova) {
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            ContestoApplicazione c(file);
            for (int i = 0;; ++i) {
                c.ScriviImpostazione(QStringLiteral("Grande"), QString(4 * 1024 * 1024, QChar(u'a' + i % 26)));
                c.SalvaImpostazioni();
            }
        }
        for (int attesa = 0; attesa < 20000 && temporanei().isEmpty(); ++attesa)
            ::usleep(100);
        ::kill(figlio, SIGKILL);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        orfani = temporanei();
    }
    ASSERT_EQ(orfani.size(), 1) << "no save was caught writing";
    const QString orfano = QDir(cartella).filePath(orfani.first());
    const QDateTime vecchio = QDateTime::currentDateTime().addDays(-1);
    ASSERT_TRUE(Invecchia(orfano, vecchio));
    // The file itself is whole: the old settings or a complete new save.
    EXPECT_TRUE(ImpostazioniUtente(file).contains(QStringLiteral("Version")));

    // The user's own files, some named as Qt's store named its temporaries.
    QStringList utente;
    for (const char* f : {"imp.ini.eMSThb", "imp.ini.AbCdEf", "imp.ini.backup", ".imp.ini.Agosto", "altro.ini.Qw12Er"})
        utente << QDir(cartella).filePath(QString::fromLatin1(f));
    for (const QString& u : utente) {
        ScriviFile(u, "dell'utente");
        ASSERT_TRUE(Invecchia(u, vecchio));
    }

    ContestoApplicazione c(file);
    c.ScriviImpostazione(QStringLiteral("Version"), QStringLiteral("1.35"));
    ASSERT_EQ(c.SalvaImpostazioni(), QString());
    EXPECT_FALSE(QFileInfo::exists(orfano));
    EXPECT_TRUE(temporanei().isEmpty());
    for (const QString& u : utente)
        EXPECT_EQ(LeggiFile(u), QByteArray("dell'utente")) << u.toStdString();
    EXPECT_EQ(ImpostazioniUtente(file).value(QStringLiteral("Version")).toString(), QStringLiteral("1.35"));
}

} // namespace
