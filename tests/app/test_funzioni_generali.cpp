#include "app/funzioni_generali.h"
#include "app/simboli_locale.h"
#include "tests/app/stampa_qt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace {

const SimboliNumerici kIt = SimboliLocale::Italiani();
const SimboliNumerici kEn = SimboliLocale::Inglesi();

TEST(EsisteFile, FileCartelleECaratteriJolly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("Opzioni.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir(dir.path()).mkdir(QStringLiteral("Modelli"));

    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Opzioni.xml"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Modelli"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("*.xml"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Opzion?.x*"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("*.*"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Mod*"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("*.txw"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("opzioni.xml"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Manca.xml"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("No*/Opzioni.xml"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(QString()));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(QString::fromUtf16(u"\0/x", 3)));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(QStringLiteral("/nessuna/cartella/*")));
    // A pattern with many stars does not take long.
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(
        dir.filePath(QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"))));
}

TEST(TempFile, CartellaENomeTemporaneo)
{
    const QString cartella = TempFile::CartellaTemporanea();
    EXPECT_TRUE(cartella.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(cartella).isDir());

    const QString nome = TempFile::NomeFileTemporaneo();
    ASSERT_FALSE(nome.isEmpty());
    const QFileInfo info(nome);
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 0);
    EXPECT_TRUE(info.fileName().startsWith(u"bx"));
    EXPECT_EQ(QDir(info.absolutePath()), QDir(cartella));
    const QString altro = TempFile::NomeFileTemporaneo();
    EXPECT_NE(altro, nome);
    QFile::remove(nome);
    QFile::remove(altro);
}

TEST(TempFile, CartellaNonScrivibile)
{
    const QByteArray vecchia = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nessuna/cartella/temporanea");
    EXPECT_EQ(TempFile::NomeFileTemporaneo(), QString());
    if (vecchia.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", vecchia);
}

TEST(Testi, NormalizzaNomeFile)
{
    QString nome = QStringLiteral(R"(a\b/c:d*e?f"g<h>i|j.xml)");
    EXPECT_TRUE(ModuloB::NormalizzaNomeFile(nome));
    EXPECT_EQ(nome, u"a_b_c_d_e_f_g_h_i_j.xml");
}

TEST(Testi, MaiuscolaIniziale)
{
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QString()), QString());
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QStringLiteral("zona uno")), u"Zona uno");
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QStringLiteral("èlite")), u"Èlite");
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QStringLiteral("1a")), u"1a");
}

TEST(Testi, CodificaEntitaXml)
{
    struct Caso { const char16_t* testo; bool esa; const char16_t* atteso; };
    const Caso casi[] = {
        {u"a<b", true, u"a&#x3C;b"},
        {u"\"&'<>", true, u"&#x22;&#x26;&#x27;&#x3C;&#x3E;"},
        {u"\"&'<>", false, u"&#34;&#38;&#39;&#60;&#62;"},
        {u"", true, u""},
        {u"   ", true, u"   "},
        {u"  <", true, u"  &#x3C;"},
        // Characters outside Latin-1 are kept for the writer.
        {u"€ ≥ 1 ‰ \U0001F600", true, u"€ ≥ 1 ‰ \U0001F600"},
        {u"perché", true, u"perché"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ModuloA::CodificaEntitaXml(QString::fromUtf16(c.testo), c.esa),
                  QString::fromUtf16(c.atteso));
}

TEST(Testi, TogliSuffissoNumerico)
{
    struct Caso { const char16_t* testo; const char16_t* atteso; };
    const Caso casi[] = {
        {u"Nuova zona (2)", u"Nuova zona"},
        {u"Nuova zona   (12)", u"Nuova zona"},
        {u"Zona (0)", u"Zona (0)"},
        {u"Zona (a)", u"Zona (a)"},
        {u"Zona ()", u"Zona ()"},
        {u"  Zona  ", u"Zona"},
        {u"Zona (2) bis", u"Zona (2) bis"},
        {u" Zona 2)", u"Zona 2)"},          // ends with ")" but has no "(": trimmed
        {u"(3)", u""},
        {u"a (1) (x)", u"a (1) (x)"},
        {u"a (x) (4)", u"a (x)"},
        {u"", u""},
    };
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        for (const auto& c : casi)
            EXPECT_EQ(ModuloB::TogliSuffissoNumerico(QString::fromUtf16(c.testo)),
                      QString::fromUtf16(c.atteso))
                << QString::fromUtf16(c.testo).toStdString();
    }
    SimboliLocale::Temporanei it(kIt);
    EXPECT_EQ(ModuloB::TogliSuffissoNumerico(QStringLiteral("Zona (1,5)")), u"Zona");
    SimboliLocale::Temporanei en(kEn);
    EXPECT_EQ(ModuloB::TogliSuffissoNumerico(QStringLiteral("Zona (1,5)")), u"Zona (1,5)");
}

TEST(Testi, MesiEPosizioni)
{
    EXPECT_EQ(mGlobalFunctions::NomeMese(1), u"Gennaio");
    EXPECT_EQ(mGlobalFunctions::NomeMese(12), u"Dicembre");
    EXPECT_EQ(mGlobalFunctions::NomeMese(0), u"");
    EXPECT_EQ(mGlobalFunctions::NomeMese(13), u"");
    const std::array<int, 12> giorni{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int totale = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(mGlobalFunctions::GiorniMese(m), giorni[m - 1]);
        totale += mGlobalFunctions::GiorniMese(m);
        EXPECT_EQ(mGlobal::MeseDaNome(mGlobal::SiglaMese(m)), m);
        EXPECT_EQ(mGlobal::MeseDaNome(mGlobalFunctions::NomeMese(m).toUpper()), m);
    }
    EXPECT_EQ(totale, 365);
    EXPECT_EQ(mGlobalFunctions::GiorniMese(0), 0);
    EXPECT_EQ(mGlobal::SiglaMese(3), u"mar");
    EXPECT_EQ(mGlobal::SiglaMese(13), u"");
    EXPECT_EQ(mGlobal::MeseDaNome(u"xyz"), 0);
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(0),
              u"Tubazioni all'interno o in murature affacciate all'interno");
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(4), u"Tubazioni interrate");
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(5), u"");
    EXPECT_EQ(mRiscaldamento::NomePosizioneTubazioni(-1), u"");
}

TEST(ListeNumeri, LeggiListaNumeri)
{
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        std::array<float, 4> v{-1, -1, -1, -1};
        mGlobalFunctions::LeggiListaNumeri(u"1,5;2;3", v, u';');
        EXPECT_EQ(v, (std::array<float, 4>{-1, 1.5f, 2, 3}));   // element 0 untouched

        std::array<float, 4> w{-1, -1, -1, -1};
        mGlobalFunctions::LeggiListaNumeri(u"", w, u';');
        EXPECT_EQ(w, (std::array<float, 4>{-1, -1, -1, -1}));

        // More fields than elements: the extra ones are ignored.
        std::array<float, 3> corto{-1, -1, -1};
        mGlobalFunctions::LeggiListaNumeri(u"1;2;3;4;5", corto, u';');
        EXPECT_EQ(corto, (std::array<float, 3>{-1, 1, 2}));

        // Fewer fields: the rest stays as it was; empty fields read 0.
        std::vector<float> lungo(6, 9.0f);
        mGlobalFunctions::LeggiListaNumeri(u"1E-05|x||4", lungo, u'|');
        EXPECT_EQ(lungo, (std::vector<float>{9, 1e-5f, 0, 0, 4, 9}));

        std::array<float, 2> enorme{0, 0};
        mGlobalFunctions::LeggiListaNumeri(u"1e300", enorme, u';');
        EXPECT_EQ(enorme[1], 0);

        std::vector<float> nessuno;
        mGlobalFunctions::LeggiListaNumeri(u"1;2", nessuno, u';');
    }
}

TEST(ListeNumeri, ScriviListaNumeri)
{
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        const std::array<float, 4> v{99, 1.5f, 2, 0.25f};
        QString testo = QStringLiteral("vecchio");
        mGlobalFunctions::ScriviListaNumeri(v, testo);
        EXPECT_EQ(testo, u"1.5;2;0.25");
        const std::array<float, 4> piccoli{0, 1e-5f, 12345678.0f, -0.7f};
        EXPECT_EQ(mGlobalFunctions::ScriviListaNumeri(piccoli), u"1E-05;1.234568E+07;-0.7");
        EXPECT_EQ(mGlobalFunctions::ScriviListaNumeri(std::array<float, 1>{5}), u"");

        // What is written reads back.
        std::array<float, 4> letti{};
        mGlobalFunctions::LeggiListaNumeri(mGlobalFunctions::ScriviListaNumeri(piccoli), letti);
        EXPECT_EQ(letti[1], 1e-5f);
        EXPECT_EQ(letti[2], 12345680.0f);
        EXPECT_EQ(letti[3], -0.7f);
    }
}

TEST(ListeNumeri, RiempiVettore)
{
    std::array<float, 13> mesi{};
    mesi[0] = -1;
    mGlobalFunctions::RiempiVettore(20.0f, mesi);
    EXPECT_EQ(mesi[0], -1);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(mesi[m], 20.0f);
}

TEST(Liste, TrovaVoceLista)
{
    const QStringList voci{QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre"),
                           QStringLiteral("Due")};
    EXPECT_EQ(mGlobalFunctions::TrovaVoceLista(voci, u"Due"), 1);
    EXPECT_EQ(mGlobalFunctions::TrovaVoceLista(voci, u"Tre"), 2);
    EXPECT_EQ(mGlobalFunctions::TrovaVoceLista(voci, u"Uno"), 0);
    EXPECT_EQ(mGlobalFunctions::TrovaVoceLista(voci, u"due"), 0);     // case counts
    EXPECT_EQ(mGlobalFunctions::TrovaVoceLista(voci, u"Quattro"), 0);
    EXPECT_EQ(mGlobalFunctions::TrovaVoceLista(QStringList(), u"Uno"), 0);
}

TEST(Unita, CentimetriInTwips)
{
    struct Caso { SimboliNumerici simboli; const char16_t* testo; int atteso; };
    const Caso casi[] = {
        {kIt, u"2", 1134},
        {kEn, u"2", 1134},
        {kIt, u"abc", 0},
        {kIt, u"1,5", 850},     // 850.5 to the even 850
        {kEn, u"1.5", 850},
        {kEn, u"2.5", 1418},    // 1417.5 to the even 1418
        {kIt, u"1.5", 0},
        {kIt, u"-1", -567},
        {kIt, u"", 0},
        {kEn, u"1,000,000,000", 2147483647},
    };
    for (const auto& c : casi) {
        SimboliLocale::Temporanei s(c.simboli);
        EXPECT_EQ(ModuloB::CentimetriInTwips(QStringView(c.testo)), c.atteso)
            << QString::fromUtf16(c.testo).toStdString();
    }
}

} // namespace
