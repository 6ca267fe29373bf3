// The installed floor-table picker shows the same values the floors page
// computes: every link names a whole cell of A.6 or A.7 and returns that
// cell's value, and every cell has its link.

#include "app/numeri.h"
#include "document/pagine/prospetti_pavimenti.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

TEST(ProspettoPavimentiInstallato, OgniCollegamentoEUnaCellaDelleCostanti)
{
    QFile file(QStringLiteral(BRX_DATA_DIR "/Prospetti/11300-1_Prospetto_A6_A7.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    const QRegularExpression collegamento(QStringLiteral("<a href=\"valore:([^\"]*)\">([^<]*)</a>"));
    QSet<QString> celle;
    for (auto it = collegamento.globalMatch(testo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList parti = m.captured(1).split(QStringLiteral("?vlx?"));
        ASSERT_GE(parti.size(), 2) << m.captured(0).toStdString();
        const int prospetto = parti.at(1).toInt();
        ASSERT_EQ(parti.size(), ProspettiPavimenti::PartiPrelievo(prospetto)) << m.captured(0).toStdString();
        const int spessore = parti.at(2).toInt();
        const int tipo = prospetto == 0 ? parti.at(3).toInt() : -1;
        const int zona = prospetto == 1 ? parti.at(3).toInt() : -1;
        const int periodo = prospetto == 1 ? parti.at(4).toInt() : -1;
        const auto atteso = ProspettiPavimenti::TrasmittanzaProspetto(prospetto, spessore, tipo, zona, periodo);
        ASSERT_TRUE(atteso.has_value()) << m.captured(0).toStdString();
        QString valore = parti.at(0);
        valore.replace(u',', u'.');
        EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumero(QStringView(valore)), *atteso) << m.captured(0).toStdString();
        EXPECT_NE(*atteso, 0.0) << m.captured(0).toStdString();
        // The shown text is the returned value.
        EXPECT_EQ(m.captured(2), parti.at(0));
        celle.insert(parti.mid(1).join(u'/'));
    }
    // 4 x 2 cells of A.6 and 4 x 4 of A.7, each once.
    EXPECT_EQ(celle.size(), ProspettiPavimenti::NumeroSpessori * ProspettiPavimenti::NumeroTipiSolaio
                                + ProspettiPavimenti::NumeroSpessori * ProspettiPavimenti::NumeroColonneA7);
}
