#include "engine/utilita_calcolo.h"
#include "engine/plant/aiuti_impianto.h"

#include "aiuti_motore.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

using namespace mCalcolo;

TEST(TestoSingolo, UgualeAlConvertitoreGenerale)
{
    // Ties at the 8th digit round away from zero; exponent forms; neighbours of powers of ten.
    const float scelti[] = {0.0f, -0.0f, 1.0f, 0.775f, 7.104f, 54907.2f, 16777.125f, 1234.5625f, -1234.5625f,
                            9999999.0f, 9999999.5f, 10000000.0f, 12345678.0f, 0.0001f, 0.00001f, 1e-5f, 9.9999999e-5f,
                            123456.7f, 0.3f, 2.6784f, 1e30f, 3.4e38f, 1e-30f, 1e-38f, 1.17549435e-38f, 100.0f, 0.1f};
    for (float v : scelti) {
        const QString atteso = mGlobal::TestoNumero(v);
        EXPECT_EQ(TestoGenerale(v), atteso) << v;
    }
    std::mt19937 gen(20091993);
    std::uniform_int_distribution<std::uint32_t> bit;
    std::uniform_real_distribution<float> usuali(-1000.0f, 100000.0f);
    int rapidi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = i % 2 ? std::bit_cast<float>(bit(gen)) : usuali(gen);
        QString testo;
        if (TestoSingoloRapido(v, testo)) {
            ++rapidi;
            ASSERT_EQ(testo, mGlobal::TestoNumero(v)) << std::bit_cast<std::uint32_t>(v);
        }
    }
    EXPECT_GT(rapidi, 100000);
}

TEST(Letture, NumeriComeIlLettoreGenerale)
{
    for (const char* testo : {"0", "20", "-12.5", "0.04", ".5", "-.25", "1.", "007", "-0", "1.2.3", "12,5", "1.234,5", " 3", "4 ",
                              "1e3", "50%", "abc", "", "-", ".", "123456789012345678901234567890", "0.1000000000000000055511"}) {
        const QString t = QString::fromLatin1(testo);
        EXPECT_EQ(LeggiNumeroTesto(t), mGlobalFunctions::LeggiNumero(QStringView(t))) << testo;
    }
    // Up to fifteen digits the text is read by integer and power of ten: the
    // same double, bit for bit, on either side of that length.
    std::mt19937 gen(11300);
    std::uniform_int_distribution<int> cifra(0, 9);
    std::uniform_int_distribution<int> lunghezza(1, 17);
    for (int i = 0; i < 100000; ++i) {
        const int n = lunghezza(gen);
        QString t = i % 3 == 0 ? QStringLiteral("-") : QString();
        const int punto = std::uniform_int_distribution<int>(0, n)(gen);
        for (int k = 0; k < n; ++k) {
            if (k == punto)
                t += u'.';
            t += QChar(u'0' + cifra(gen));
        }
        const double atteso = mGlobalFunctions::LeggiNumero(QStringView(t));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(LeggiNumeroTesto(t)), std::bit_cast<std::uint64_t>(atteso == 0.0 ? 0.0 : atteso))
            << t.toStdString();
    }
}

TEST(Date, GiorniFraDate)
{
    EXPECT_EQ(DistanzaGiorni(15, 10, 2010, 15, 4, 2011), 182);
    EXPECT_EQ(DistanzaGiorni(15, 3, 2010, 31, 3, 2010), 16);
    EXPECT_EQ(DistanzaGiorni(15, 12, 2009, 15, 1, 2010), 31);
    EXPECT_EQ(GiornoAnno(0, 0), -31);  // 30 November of the year before
    EXPECT_EQ(GiornoAnno(1, 1), 1);
    EXPECT_EQ(TestoData(5, 10), QStringLiteral("05/10"));
    EXPECT_EQ(TestoData(0, 0), QStringLiteral("00/00"));
}

TEST(Letture, FlagENumeri)
{
    bool v = false;
    for (const char* vero : {"True", "true", " TRUE ", "-1", "1"}) {
        EXPECT_TRUE(LeggiFlagTesto(QString::fromLatin1(vero), v)) << vero;
        EXPECT_TRUE(v) << vero;
    }
    for (const char* falso : {"False", "0"}) {
        EXPECT_TRUE(LeggiFlagTesto(QString::fromLatin1(falso), v)) << falso;
        EXPECT_FALSE(v) << falso;
    }
    for (const char* errato : {"", "Vero", "yes", "1x"})
        EXPECT_FALSE(LeggiFlagTesto(QString::fromLatin1(errato), v)) << errato;
    EXPECT_TRUE(IniziaConNumero(QStringLiteral(" -.5")));
    EXPECT_FALSE(IniziaConNumero(QStringLiteral("-")));
    EXPECT_FALSE(IniziaConNumero(QStringLiteral("abc")));
    EXPECT_EQ(TestoDecimale3(54907.2014), QStringLiteral("54907.201"));
    EXPECT_EQ(TestoDecimale3(1234.50), QStringLiteral("1234.5"));
    EXPECT_EQ(TestoDecimale3(0.0005), QStringLiteral("0")); // halves to even
}

// Series that recur are copied from a kept copy: every series must still read
// its own values, a copy edited afterwards must not leak into the next one,
// and many distinct series in turn (slots reused) must not mix.
TEST(SerieMensili, RipetuteCopiateSenzaMescolarsi)
{
    const XmlNode padre = XmlNode::NuovoDocumento(QStringLiteral("Prova"));
    auto serie = [](float base) {
        Mensile v{};
        for (int m = 1; m <= 12; ++m)
            v[m] = base + 0.25f * float(m);
        return v;
    };
    auto controlla = [](const XmlNode& e, const QString& tag, const Mensile& v) {
        ASSERT_FALSE(e.isNull());
        EXPECT_EQ(e.GetTag(), tag);
        ASSERT_EQ(e.NumAttributes(), 12);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(e.GetAttributeValue(m - 1), TestoGenerale(v[m])) << qPrintable(tag) << " " << m;
    };
    const Mensile a = serie(1.0f);
    for (int volta = 0; volta < 4; ++volta) {
        const XmlNode e = ScriviSerieMensile(padre, QStringLiteral("Isol"), a);
        controlla(e, QStringLiteral("Isol"), a);
        e.SetAttributeValue(0, QStringLiteral("modificato")); // the caller's copy only
    }
    // Same values under another tag, then many distinct series, then the first again.
    controlla(ScriviSerieMensile(padre, QStringLiteral("Fsob"), a), QStringLiteral("Fsob"), a);
    for (int i = 0; i < 3000; ++i) {
        const Mensile v = serie(float(i));
        const QString tag = i % 2 ? QStringLiteral("Asol") : QStringLiteral("Isol");
        for (int volta = 0; volta < 3; ++volta)
            controlla(ScriviSerieMensile(padre, tag, v), tag, v);
    }
    controlla(ScriviSerieMensile(padre, QStringLiteral("Isol"), a), QStringLiteral("Isol"), a);
    EXPECT_EQ(padre.GetNumChildren(), 4 + 1 + 9000 + 1);
}

// A series written in one go reads as one grown attribute by attribute on the
// model: the twelve months in order, each with its text, for every writer.
TEST(SerieMensili, ScritteInUnaVoltaComeAttributoPerAttributo)
{
    const XmlNode padre = XmlNode::NuovoDocumento(QStringLiteral("Prova"));
    Mensile singoli{};
    Mensile64 doppi{};
    for (int m = 1; m <= 12; ++m) {
        singoli[m] = 0.1f * float(m * m) - 3.0f;
        doppi[m] = 1234.56789 * m - 7000.0;
    }
    auto comeModello = [&](const QString& tag, auto testo) {
        const XmlNode e = NuovaSerieMensile(padre, tag);
        for (int m = 1; m <= 12; ++m)
            e.SetAttributeValue(m - 1, testo(m));
        return e.GetXml();
    };
    struct Caso
    {
        const char* nome;
        XmlNode scritta;
        QString attesa;
    };
    const Caso casi[] = {
        {"singoli", ScriviSerieMensile(padre, QStringLiteral("Isol"), singoli),
         comeModello(QStringLiteral("Isol"), [&](int m) { return TestoGenerale(singoli[m]); })},
        {"doppi", ScriviSerieMensile(padre, QStringLiteral("Qint"), doppi),
         comeModello(QStringLiteral("Qint"), [&](int m) { return TestoGenerale(doppi[m]); })},
        {"decimali", ScriviSerieMensileDecimale(padre, QStringLiteral("Qd"), doppi),
         comeModello(QStringLiteral("Qd"), [&](int m) { return TestoDecimale3(doppi[m]); })},
        {"interi", ScriviSerieIntera(padre, QStringLiteral("Qh"), doppi),
         comeModello(QStringLiteral("Qh"), [&](int m) { return TestoIntero(doppi[m]); })},
        {"decimali singoli", ScriviSerieDecimaleSingle(padre, QStringLiteral("Qhr"), singoli),
         comeModello(QStringLiteral("Qhr"), [&](int m) { return TestoDecimaleSingle(singoli[m]); })},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.scritta.isNull());
        EXPECT_EQ(c.scritta.GetParent(), padre);
        EXPECT_EQ(c.scritta.GetXml(), c.attesa);
        EXPECT_EQ(c.scritta.GetAttributeName(0), QStringLiteral("gen"));
        EXPECT_EQ(c.scritta.GetAttributeName(11), QStringLiteral("dic"));
    }
    // Under no parent there is no series, as with the model.
    EXPECT_TRUE(ScriviSerieMensile(XmlNode(), QStringLiteral("Isol"), singoli).isNull());
    EXPECT_TRUE(ScriviSerieIntera(XmlNode(), QStringLiteral("Qh"), doppi).isNull());
}

// An index of a section's children finds, for every key, the child a walk
// from the first child finds: the first of two with the same key, none for a
// key no child has, a child without the attribute never, other tags never.
TEST(FigliPerChiave, TrovaIlFiglioDiUnaVisita)
{
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Sezione"));
    auto zona = [&](const QString& tag, const QString* id, const QString* descrizione) {
        const XmlNode z = sezione.NewChild(tag);
        if (id)
            z.AddAttribute(QStringLiteral("id"), *id);
        if (descrizione)
            z.NewChild(QStringLiteral("Descrizione"), *descrizione);
        z.NewChild(QStringLiteral("Posto"), QString::number(sezione.GetNumChildren()));
        return z;
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), vuoto = QString(QStringLiteral(""));
    zona(QStringLiteral("Altro"), &a, &a);
    zona(QStringLiteral("Zona"), nullptr, nullptr); // no id, no description
    zona(QStringLiteral("Zona"), &b, &a);
    zona(QStringLiteral("Zona"), &a, &b);
    zona(QStringLiteral("Zona"), &b, &b);
    zona(QStringLiteral("Zona"), &vuoto, &vuoto);

    auto visitaAttributo = [&](const QString& id) {
        for (XmlNode f = sezione.FirstChild(); f; f = f.NextSibling())
            if (f.TagEquals(QStringLiteral("Zona")) && f.HasAttrWithValue(QStringLiteral("id"), id))
                return f;
        return XmlNode();
    };
    auto visitaDescrizione = [&](const QString& nome) {
        for (XmlNode f = sezione.FirstChild(); f; f = f.NextSibling())
            if (f.GetChildContent(QStringLiteral("Descrizione")) == nome)
                return f;
        return XmlNode();
    };
    const FigliPerChiave perId = FigliPerChiave::PerAttributo(sezione, QStringLiteral("Zona"), QStringLiteral("id"));
    const FigliPerChiave perDescrizione = FigliPerChiave::PerContenutoFiglio(sezione, QStringLiteral("Descrizione"));
    for (const QString& chiave : {a, b, vuoto, QString(), QStringLiteral("C"), QStringLiteral("a")}) {
        SCOPED_TRACE(chiave.toStdString());
        EXPECT_EQ(perId.Trova(chiave), visitaAttributo(chiave));
        EXPECT_EQ(perDescrizione.Trova(chiave), visitaDescrizione(chiave));
    }
    // The cases above that matter, spelled out: the first "B" by id is the third child.
    EXPECT_EQ(perId.Trova(b), sezione.GetChild(2));
    EXPECT_EQ(perDescrizione.Trova(a), sezione.GetChild(0));
    EXPECT_EQ(perDescrizione.Trova(QString()), sezione.GetChild(1));
    EXPECT_TRUE(FigliPerChiave::PerAttributo(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id")).Trova(a).isNull());
}
