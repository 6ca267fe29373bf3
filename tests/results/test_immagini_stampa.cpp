// The print pictures: PNG files in the temporary-picture slots, one file per
// slot (each new picture replaces and deletes the previous one), a status for
// every call, insertion into a text document; the pixels of the label, the
// gauge and the bars.

#include "results/cruscotto_geometria.h"
#include "results/file_temporanei_stampa.h"
#include "results/riepilogo_indicatori.h"
#include "results/ui/frm_cruscotto.h"
#include "results/ui/frm_targa_energetica.h"
#include "results/ui/pittore_disegno.h"
#include "supporto_risultati.h"

#include "app/cartelle.h"
#include "app/funzioni_generali.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

using namespace risultati_test;

namespace {

// The temporary folder of the test: every picture file goes there.
class CartellaTemporanea
{
public:
    CartellaTemporanea() : precedente_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }
    ~CartellaTemporanea()
    {
        if (precedente_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", precedente_);
    }
    int NumeroFile() const { return static_cast<int>(QDir(dir_.path()).entryList(QDir::Files).size()); }
    QString Percorso() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray precedente_;
};

std::array<float, 9> Limiti()
{
    return {0, 30, 45, 60, 90, 120, 160, 200, 200};
}

bool EPng(const QString& percorso)
{
    QImageReader lettore(percorso);
    return lettore.format() == "png" && lettore.canRead();
}

QImage Leggi(const QString& percorso)
{
    QImageReader lettore(percorso);
    return lettore.read();
}

bool Vicino(QRgb pixel, int r, int g, int b, int tolleranza = 30)
{
    return std::abs(qRed(pixel) - r) <= tolleranza && std::abs(qGreen(pixel) - g) <= tolleranza
        && std::abs(qBlue(pixel) - b) <= tolleranza;
}

// The pixel of a label point in logical units (frame from x 1300, 14000 wide).
QPoint PixelTarga(const QImage& img, double x, double y, double altezza = 4200)
{
    return QPoint(static_cast<int>((x - 1300) / 14000 * img.width()), static_cast<int>(y / altezza * img.height()));
}

// Saves a picture for looking at when BRX_IMMAGINI_RISULTATI names a folder.
void Conserva(const QImage& img, const char* nome)
{
    const QString cartella = qEnvironmentVariable("BRX_IMMAGINI_RISULTATI");
    if (!cartella.isEmpty() && QDir().mkpath(cartella))
        img.save(cartella + u'/' + QString::fromLatin1(nome));
}

} // namespace

TEST(FileTemporanei, UnFilePerSlot)
{
    CartellaTemporanea tmp;
    FileTemporaneiStampa file;
    auto scrivi = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    ASSERT_TRUE(file.Sostituisci(4, scrivi));
    const QString primo = file.Percorso(4);
    EXPECT_TRUE(file.Esiste(4));
    ASSERT_TRUE(file.Sostituisci(4, scrivi));
    EXPECT_NE(file.Percorso(4), primo);
    EXPECT_FALSE(QFileInfo::exists(primo));
    EXPECT_EQ(tmp.NumeroFile(), 1);

    // A failed write leaves no file behind and an empty slot.
    EXPECT_FALSE(file.Sostituisci(4, [](const QString&) { return false; }));
    EXPECT_EQ(file.Percorso(4), QString());
    EXPECT_EQ(tmp.NumeroFile(), 0);
    EXPECT_FALSE(file.Sostituisci(12, scrivi));
    EXPECT_FALSE(file.Sostituisci(-1, scrivi));

    ASSERT_TRUE(file.Sostituisci(0, scrivi));
    ASSERT_TRUE(file.Sostituisci(6, scrivi));
    EXPECT_EQ(tmp.NumeroFile(), 2);
    file.EliminaFile();
    EXPECT_EQ(tmp.NumeroFile(), 0);
    EXPECT_EQ(file.Percorso(0), QString());
}

TEST(FileTemporanei, VannoViaConIlProprietario)
{
    // An owner that never asks (a window closed, a program ending) leaves
    // nothing in the temporary folder, a file already gone included.
    CartellaTemporanea tmp;
    {
        FileTemporaneiStampa file;
        for (int slot = 0; slot < FileTemporaneiStampa::NumeroSlot; ++slot)
            ASSERT_TRUE(file.Sostituisci(slot, [](const QString& p) {
                QFile f(p);
                return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
            }));
        EXPECT_EQ(tmp.NumeroFile(), FileTemporaneiStampa::NumeroSlot);
        ASSERT_TRUE(QFile::remove(file.Percorso(FileTemporaneiStampa::TargaEnergetica)));
    }
    EXPECT_EQ(tmp.NumeroFile(), 0) << QDir(tmp.Percorso()).entryList(QDir::Files).join(u' ').toStdString();
}

TEST(FileTemporanei, SenzaCartellaTemporanea)
{
    Applicazione();
    FileTemporaneiStampa file;
    CartellaTemporanea tmp;
    frmTargaEnergetica targa(file);
    ASSERT_TRUE(targa.DrawClasse(8, Limiti(), 90, true, QStringLiteral("C"), 100, QStringLiteral("kWh/(m²·a)")));
    const QString primo = file.Percorso(4);
    // No temporary file can be made: false, the slot empty, nothing left over.
    const QByteArray precedente = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray("/percorso/che/non/esiste"));
    EXPECT_FALSE(targa.DrawClasse(8, Limiti(), 90, true, QStringLiteral("C"), 100, QStringLiteral("kWh/(m²·a)")));
    qputenv("TMPDIR", tmp.Percorso().toLocal8Bit());
    EXPECT_EQ(file.Percorso(4), QString());
    EXPECT_FALSE(QFileInfo::exists(primo));
}

TEST(TargaEnergeticaPng, FileNelloSlotEInserimento)
{
    Applicazione();
    Simboli simboli(true);
    CartellaTemporanea tmp;
    FileTemporaneiStampa file;
    ContestoProva contesto;
    frmTargaEnergetica targa(file, contesto.contesto.get());

    QTextDocument documento;
    QTextCursor cursore(&documento);
    ASSERT_TRUE(targa.DrawClasse(8, Limiti(), 90, true, QStringLiteral("C"), 123.456f, QStringLiteral("kWh/(m²·a)"),
                                 &cursore));
    const QString primo = file.Percorso(FileTemporaneiStampa::TargaEnergetica);
    ASSERT_TRUE(EPng(primo));
    const QImage img = Leggi(primo);
    EXPECT_EQ(img.size(), QSize(938, 602));
    Conserva(img, "targa_energetica.png");
    // The bar of "A+" and the red line under "C" (y 2175).
    EXPECT_TRUE(Vicino(img.pixel(PixelTarga(img, 2000, 425)), 0, 128, 0));
    EXPECT_TRUE(Vicino(img.pixel(PixelTarga(img, 8000, 2175)), 255, 0, 0));
    // The grey arrow at "C" (row 3), right of the value text.
    EXPECT_TRUE(Vicino(img.pixel(PixelTarga(img, 14400, 1925)), 187, 187, 187, 10));
    // The picture went into the document at 60 % of its natural size.
    const QTextFragment frammento = documento.begin().begin().fragment();
    ASSERT_TRUE(frammento.charFormat().isImageFormat());
    const QTextImageFormat formato = frammento.charFormat().toImageFormat();
    EXPECT_EQ(formato.name(), primo);
    EXPECT_NEAR(formato.width(), 7035.0 / 15 * 0.6, 0.01);

    // Another drawing replaces the file of the slot.
    ASSERT_TRUE(targa.DrawClasse(7, {0, 45, 60, 90, 120, 160, 200, 200, 0}, 90, true, QStringLiteral("B"), 50,
                                 QStringLiteral("kWh/(m³·a)")));
    EXPECT_NE(file.Percorso(4), primo);
    EXPECT_FALSE(QFileInfo::exists(primo));
    EXPECT_EQ(tmp.NumeroFile(), 1);
    Conserva(Leggi(file.Percorso(4)), "targa_energetica_7.png");

    // A label that cannot be drawn: false, no file, an empty slot.
    const QString secondo = file.Percorso(4);
    EXPECT_FALSE(targa.DrawClasse(9, Limiti(), 90, true, QStringLiteral("C"), 1, QString()));
    EXPECT_EQ(file.Percorso(4), QString());
    EXPECT_FALSE(QFileInfo::exists(secondo));
    EXPECT_EQ(tmp.NumeroFile(), 0);

    // The procedure of the context: "3" draws no red line.
    contesto.contesto->CodiceProcedura = QStringLiteral("3");
    ASSERT_TRUE(targa.DrawClasse(8, Limiti(), 90, true, QStringLiteral("C"), 1, QString()));
    const QImage senzaLinea = Leggi(file.Percorso(4));
    EXPECT_TRUE(Vicino(senzaLinea.pixel(PixelTarga(senzaLinea, 8000, 2175)), 255, 255, 255, 5));
    file.EliminaFile();
}

TEST(TargaEnergeticaPng, InversoDelColore)
{
    Applicazione();
    EXPECT_EQ(frmTargaEnergetica::InverseRGB(0x0000FF), 0xFFFF00u);
    EXPECT_EQ(frmTargaEnergetica::InverseRGB(0x000000), 0xFFFFFFu);
    EXPECT_EQ(frmTargaEnergetica::InverseRGB(0x80FF0000u), 0u);
    const QColor sfondo = QGuiApplication::palette().color(QPalette::Base);
    const quint32 atteso = (static_cast<quint32>(sfondo.red()) | (static_cast<quint32>(sfondo.green()) << 8)
                            | (static_cast<quint32>(sfondo.blue()) << 16)) ^ 0xFFFFFFu;
    EXPECT_EQ(frmTargaEnergetica::InverseRGB(0x80000005u), atteso);
}

TEST(CruscottoPng, StampaNegliSlot)
{
    Applicazione();
    Simboli simboli(true);
    CartellaTemporanea tmp;
    FileTemporaneiStampa file;
    frmCruscotto cruscotto(&file);
    QTextDocument documento;
    QTextCursor cursore(&documento);

    const QString unita = QStringLiteral("kWh/(m²·anno)");
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 600, 123.46f, 0, unita, 0, 0, &cursore));
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 300, 45.3f, 1, unita, 120, 60, nullptr));
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 300, 86.5f, 2, unita, 95.123f, 70, nullptr));
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 36, 17.2f, 3, unita, 0, 0, nullptr));
    for (int slot = 0; slot <= 3; ++slot)
        EXPECT_TRUE(EPng(file.Percorso(slot))) << slot;
    EXPECT_EQ(tmp.NumeroFile(), 4);
    const QImage globale = Leggi(file.Percorso(0));
    EXPECT_EQ(globale.size(), QSize(480, 360));
    Conserva(globale, "cruscotto_globale.png");
    Conserva(Leggi(file.Percorso(1)), "cruscotto_raffrescamento.png");
    Conserva(Leggi(file.Percorso(2)), "cruscotto_riscaldamento.png");
    Conserva(Leggi(file.Percorso(3)), "cruscotto_acs.png");
    // The frame band under the dial, and the orange left end of the ring.
    EXPECT_TRUE(Vicino(globale.pixel(240 - 1300 / 7.5, 240 + 160 / 7.5), 223, 223, 223, 8));
    EXPECT_TRUE(Vicino(globale.pixel(static_cast<int>((1800 - 1400) / 7.5), static_cast<int>((1800 - 80) / 7.5)), 251, 109, 0, 40));
    const QTextImageFormat formato = documento.begin().begin().fragment().charFormat().toImageFormat();
    EXPECT_NEAR(formato.width(), 3600.0 / 15 * 0.7, 0.01);

    // A new global gauge replaces slot 0 only.
    const QString vecchio = file.Percorso(0);
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 600, 200, 0, unita, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(vecchio));
    EXPECT_EQ(tmp.NumeroFile(), 4);
    // A label without a slot draws but saves nothing.
    EXPECT_TRUE(cruscotto.DisegnaCruscotto(1, 600, 200, 4, unita, 0, 0));
    EXPECT_EQ(tmp.NumeroFile(), 4);
    // No full scale: nothing drawn, a failure.
    EXPECT_FALSE(cruscotto.DisegnaCruscotto(1, 0, 200, 0, unita, 0, 0));
    EXPECT_TRUE(QFileInfo::exists(file.Percorso(0)));
    // The screen gauge touches no slot.
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(0, 180, 30, 2, QStringLiteral("90"), 120, 0));
    EXPECT_EQ(tmp.NumeroFile(), 4);
    EXPECT_EQ(cruscotto.ImmagineVideo().size(), QSize(220, 154));
    Conserva(cruscotto.ImmagineVideo(), "cruscotto_video_campione.png");
    file.EliminaFile();

    // A holder without slots cannot print.
    frmCruscotto soloVideo;
    EXPECT_FALSE(soloVideo.DisegnaCruscotto(1, 600, 100, 0, unita, 0, 0));
    EXPECT_TRUE(soloVideo.DisegnaCruscotto(0, 600, 100, 0, unita, 0, 0));
}

TEST(CruscottoPng, BarreELegenda)
{
    Applicazione();
    CartellaTemporanea tmp;
    FileTemporaneiStampa file;
    frmCruscotto cruscotto(&file);
    const float massimi[] = {400, 400, 400, 70, 100};
    const float valori[] = {200, 35.5f, 400, 10, 150};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(cruscotto.DisegnaIndiciFabbisogno(i, massimi[i], valori[i])) << i;
    EXPECT_EQ(tmp.NumeroFile(), 5);
    const QImage riscaldamento = Leggi(file.Percorso(6));
    EXPECT_EQ(riscaldamento.size(), QSize(400, 18));
    EXPECT_TRUE(Vicino(riscaldamento.pixel(0, 9), 0, 255, 0, 0));
    EXPECT_TRUE(Vicino(riscaldamento.pixel(399, 9), 255, 0, 0, 0));
    EXPECT_TRUE(Vicino(riscaldamento.pixel(200, 9), 0, 0, 255, 0));
    EXPECT_TRUE(Vicino(riscaldamento.pixel(149, 9), 95, 160, 0, 2));
    EXPECT_TRUE(Vicino(riscaldamento.pixel(250, 9), 160, 95, 0, 2));
    const QImage illuminazione = Leggi(file.Percorso(9));
    EXPECT_TRUE(Vicino(illuminazione.pixel(0, 0), 255, 255, 0, 0));
    EXPECT_TRUE(Vicino(illuminazione.pixel(399, 0), 0, 0, 0, 0));
    const QImage co2 = Leggi(file.Percorso(10));
    EXPECT_EQ(co2.size(), QSize(830, 30));
    EXPECT_TRUE(Vicino(co2.pixel(829, 15), 0, 0, 255, 0));
    EXPECT_TRUE(Vicino(co2.pixel(729, 15), 224, 31, 0, 1));
    EXPECT_TRUE(Vicino(co2.pixel(730, 15), 0, 0, 255, 0));
    Conserva(riscaldamento, "barra_riscaldamento.png");
    Conserva(Leggi(file.Percorso(7)), "barra_raffrescamento.png");
    Conserva(Leggi(file.Percorso(8)), "barra_acs.png");
    Conserva(illuminazione, "barra_illuminazione.png");
    Conserva(co2, "barra_co2.png");

    EXPECT_FALSE(cruscotto.DisegnaIndiciFabbisogno(5, 400, 10));
    EXPECT_FALSE(cruscotto.DisegnaIndiciFabbisogno(0, 0, 10));
    EXPECT_EQ(tmp.NumeroFile(), 5);

    QTextDocument documento;
    QTextCursor cursore(&documento);
    ASSERT_TRUE(cruscotto.DisegnaLegenda(&cursore));
    const QImage legenda = Leggi(file.Percorso(5));
    EXPECT_EQ(legenda.height(), 93);
    EXPECT_GE(legenda.width(), 678);
    // The words end inside the picture: its last columns are blank, and the
    // texts measured in the printer's font end before its right edge.
    int ultimaColonnaScritta = -1;
    for (int x = 0; x < legenda.width(); ++x)
        for (int y = 0; y < legenda.height(); ++y)
            if (qGray(legenda.pixel(x, y)) < 200)
                ultimaColonnaScritta = x;
    EXPECT_LT(ultimaColonnaScritta, legenda.width() - 3);
    const mDisegno::Disegno disegnata = mCruscotto::DisegnaLegenda(legenda.width() * mPittore::TwipPerPixelStampa);
    EXPECT_LE(mPittore::DestraTesti(disegnata, mPittore::TwipPerPixelStampa),
              legenda.width() * mPittore::TwipPerPixelStampa);
    Conserva(legenda, "legenda_cruscotti.png");
    const QString primaLegenda = file.Percorso(5);
    ASSERT_TRUE(cruscotto.DisegnaLegenda(nullptr));
    EXPECT_FALSE(QFileInfo::exists(primaLegenda));
    EXPECT_EQ(tmp.NumeroFile(), 6);
    file.EliminaFile();
}

TEST(CruscottoPng, ImmaginiDallaFixture)
{
    // The pictures the print documents would ask for with the fixture results.
    Applicazione();
    Simboli simboli(true);
    CartellaTemporanea tmp;
    FileTemporaneiStampa file;
    const XmlNode doc = Risultati();
    auto numero = [&](const char* sezione, const char* tag) {
        return static_cast<float>(mGlobalFunctions::LeggiNumero(mCalcolo::LeggiContenuto(
            doc, QStringLiteral("EP"), QStringLiteral("Edificio"), QString::fromLatin1(sezione), QString::fromLatin1(tag))));
    };
    std::array<float, 9> limiti{};
    mGlobalFunctions::LeggiListaNumeri(
        mCalcolo::LeggiContenuto(doc, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Globale"), QStringLiteral("Scala")),
        limiti);
    frmTargaEnergetica targa(file);
    ASSERT_TRUE(targa.DrawClasse(8, limiti, numero("Globale", "Riferimento_EPgl"), true,
                                 mCalcolo::LeggiContenuto(doc, QStringLiteral("EP"), QStringLiteral("Edificio"),
                                                          QStringLiteral("Globale"), QStringLiteral("Classe_Energetica")).toUpper(),
                                 numero("Globale", "EPgl"), QStringLiteral("kWh/(m²·a)")));
    Conserva(Leggi(file.Percorso(4)), "fixture_targa.png");
    frmCruscotto cruscotto(&file);
    const auto d = mRiepilogoIndicatori::Calcola(doc);
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 600, d.valoreCruscotto, 0, d.unita, 0, 0));
    Conserva(Leggi(file.Percorso(0)), "fixture_cruscotto_globale.png");
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(1, 300, numero("Riscaldamento", "EPi"), 2, d.unita,
                                           numero("Riscaldamento", "EPilim"), 60, nullptr));
    Conserva(Leggi(file.Percorso(2)), "fixture_cruscotto_riscaldamento.png");
    ASSERT_TRUE(cruscotto.DisegnaCruscotto(0, 600, d.valoreCruscotto, 0, d.unita, 0, 0));
    Conserva(cruscotto.ImmagineVideo(), "fixture_cruscotto_video.png");
    ASSERT_TRUE(cruscotto.DisegnaIndiciFabbisogno(0, 400, numero("Riscaldamento", "Epiinvol")));
    Conserva(Leggi(file.Percorso(6)), "fixture_barra_qhnd.png");
    EXPECT_EQ(tmp.NumeroFile(), 4);
    file.EliminaFile();
}
