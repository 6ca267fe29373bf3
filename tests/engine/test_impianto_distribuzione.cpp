// Heating distribution and storage (step 9).

#include "aiuti_motore.h"
#include "test_impianto_aiuti.h"

#include "engine/plant/fabbisogno_termico.h"
#include "engine/utilita_calcolo.h"

#include "xml/percorsi_xml.h"

#include <cmath>

using namespace mCalcolo;
using aiutiImpianto::mese;
using aiutiImpianto::numero;

namespace {

struct Voce
{
    int modalita = 2;  // heating
    int metodo = 1;    // tables
    double tabella = 0.9, manuale = 0;
    bool pompe = false;
    int funzionamentoPompa = 1;
    double potenzaPompa = 100;
    bool ventilatori = false;
    int funzionamentoVentilatore = 2;
    int origineVentilatore = 2;
    double potenzaVentilatore = 0;
    int conosco = 1;
    double portataAria = 1, pressione = 500, rendimento = 0.5;
    int tipoVentilatore = 2;
};

QString voce(const Voce& v)
{
    return QStringLiteral(
               "<Zona><Descrizione>Rete</Descrizione><Modalita_Funzionamento><Codice>%1</Codice></Modalita_Funzionamento>"
               "<Rendimento_Distribuzione><Metodo_Di_Calcolo><Codice>%2</Codice></Metodo_Di_Calcolo>"
               "<Valori_Da_Prospetti><Riscaldamento><Valore>%3</Valore></Riscaldamento></Valori_Da_Prospetti>"
               "<Inserimento_Manuale><Riscaldamento>%4</Riscaldamento></Inserimento_Manuale></Rendimento_Distribuzione>"
               "<Ausiliari_Distribuzione><Ad_Acqua><Ausiliari_Presenti>%5</Ausiliari_Presenti><Funzionamento_Pompa><Codice>%6</Codice></Funzionamento_Pompa>"
               "<Fattore_Variazione_Velocita_Pompa_FV>1</Fattore_Variazione_Velocita_Pompa_FV><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
               "<Portata_Acqua>0</Portata_Acqua><Prevalenza_Richiesta>0</Prevalenza_Richiesta><Potenza_Elettrica_Pompa>%7</Potenza_Elettrica_Pompa></Ad_Acqua>"
               "<Ad_Aria><Ausiliari_Presenti>%8</Ausiliari_Presenti><Funzionamento_Elettroventilatore><Codice>%9</Codice></Funzionamento_Elettroventilatore>"
               "<Fattore_Variazione_Velocita_Elettroventilatore_FV>1</Fattore_Variazione_Velocita_Elettroventilatore_FV>"
               "<Origine_Dei_Dati><Codice>%10</Codice></Origine_Dei_Dati><Conosco_Rendimento><Codice>%11</Codice></Conosco_Rendimento>"
               "<Con_Rendimento><Portata_Aria>%12</Portata_Aria><Pressione_Totale>%13</Pressione_Totale><Rendimento_Elettroventilatore>%14</Rendimento_Elettroventilatore></Con_Rendimento>"
               "<Senza_Rendimento><Tipo_Ventilatore><Codice>%15</Codice></Tipo_Ventilatore><Corrente_Assorbita>2</Corrente_Assorbita><Tensione>400</Tensione><CosFi>0.8</CosFi></Senza_Rendimento>"
               "<Potenza_Elettrica_Ventilatore>%16</Potenza_Elettrica_Ventilatore></Ad_Aria></Ausiliari_Distribuzione></Zona>")
        .arg(v.modalita)
        .arg(v.metodo)
        .arg(v.tabella)
        .arg(v.manuale)
        .arg(v.pompe ? QStringLiteral("True") : QStringLiteral("False"))
        .arg(v.funzionamentoPompa)
        .arg(v.potenzaPompa)
        .arg(v.ventilatori ? QStringLiteral("True") : QStringLiteral("False"))
        .arg(v.funzionamentoVentilatore)
        .arg(v.origineVentilatore)
        .arg(v.conosco)
        .arg(v.portataAria)
        .arg(v.pressione)
        .arg(v.rendimento)
        .arg(v.tipoVentilatore)
        .arg(v.potenzaVentilatore);
}

QString accumulo(int origine, bool nonRiscaldato)
{
    return QStringLiteral("<Accumulo><Accumulo_SiNo>True</Accumulo_SiNo><Perdite_Accumulo><Origine_Dei_Dati><Codice>%1</Codice></Origine_Dei_Dati>"
                          "<Calcolo_KBoll><KBoll>2</KBoll></Calcolo_KBoll><TMedia_Accumulo>60</TMedia_Accumulo><T_Ambiente>20</T_Ambiente>"
                          "<In_Ambiente_Non_Risc>%2</In_Ambiente_Non_Risc><Perdite_Orarie_Accumulo>10</Perdite_Orarie_Accumulo>"
                          "</Perdite_Accumulo></Accumulo>")
        .arg(origine)
        .arg(nonRiscaldato ? QStringLiteral("True") : QStringLiteral("False"));
}

StatoCalcolo statoCon9000()
{
    StatoCalcolo stato = aiutiImpianto::statoZonaE();
    for (int m = 1; m <= 12; ++m)
        stato.QhrEdificio[m] = stato.CalcolaGiorniRiscaldamento(m) > 0 ? 9000.0 : 0.0;
    stato.FattoreCaricoEmissione[1] = 0.51234f;
    stato.QauxeEdificio[1] = 1234.5;
    stato.QcEdificio[7] = 5000.0;
    stato.QgnoutAcsEdificio[7] = 7000.0;
    return stato;
}

XmlNode calcolaDistribuzione(StatoCalcolo& stato, const QString& progetto, QString& errore, bool& ok)
{
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Fabbisogno_Termico"));
    ok = CalcolaFabbisognoTermico(stato, aiuti::daTesto(QStringLiteral("<dataroot>") + progetto + QStringLiteral("</dataroot>")),
                                  sezione, errore);
    return sezione;
}

} // namespace

TEST(ImpiantoDistribuzione, PerditeAusiliariAccumulo)
{
    StatoCalcolo stato = statoCon9000();
    Voce pompaConGeneratore; // tables 0.9, pump stopping with the generator: 24 x FCe hours
    pompaConGeneratore.pompe = true;
    Voce manuale; // entered 0.9, pump always running, fans of 1 m3/s x 500 Pa / 0.5
    manuale.metodo = 3;
    manuale.manuale = 0.9;
    manuale.pompe = true;
    manuale.funzionamentoPompa = 2;
    manuale.potenzaPompa = 50;
    manuale.ventilatori = true;
    manuale.origineVentilatore = 1;
    Voce raffrescamento; // cooling only: nothing
    raffrescamento.modalita = 3;
    raffrescamento.pompe = true;
    QString errore;
    bool ok = false;
    const XmlNode sezione = calcolaDistribuzione(stato,
                                    QStringLiteral("<Distribuzione>%1%2%3<Zona/>%4</Distribuzione>%5")
                                        .arg(voce(pompaConGeneratore), voce(manuale), voce(raffrescamento),
                                             voce(raffrescamento), accumulo(1, false)),
                                    errore, ok);
    ASSERT_TRUE(ok) << aiuti::s(errore);
    EXPECT_EQ(aiuti::tagFigli(sezione), QStringList({"Riscaldamento", "Raffrescamento", "Acqua_Calda_Sanitaria"}));
    const XmlNode r = sezione.GetChildWithTag(QStringLiteral("Riscaldamento"));
    EXPECT_EQ(aiuti::tagFigli(r), QStringList({"Qauxe", "FCe", "Qld", "Qrhd", "EtaD", "Qauxd", "Qauxdlrh", "Qls", "Qrhs",
                                               "Etas", "Qgnout"}));
    EXPECT_EQ(mese(r, QStringLiteral("Qauxe"), 1), QStringLiteral("1234.5"));
    EXPECT_EQ(mese(r, QStringLiteral("FCe"), 1), QStringLiteral("0.5123"));

    // Each entry loses 1000 Wh on the building's Qhr of 9000; October (17 heating days) the same:
    // Qhr already covers the heating days only.
    EXPECT_EQ(mese(r, QStringLiteral("Qld"), 1), QStringLiteral("2000"));
    EXPECT_EQ(mese(r, QStringLiteral("Qld"), 10), QStringLiteral("2000"));
    EXPECT_EQ(mese(r, QStringLiteral("Qld"), 7), QStringLiteral("0"));
    EXPECT_EQ(mese(r, QStringLiteral("Qrhd"), 1), QStringLiteral("0"));
    EXPECT_EQ(mese(r, QStringLiteral("EtaD"), 1), QStringLiteral("0.8182")); // 9000 / 11000
    EXPECT_EQ(mese(r, QStringLiteral("EtaD"), 7), QStringLiteral("0"));

    // January: pump 100 W x 24 x 0.5123 x 31 (its recovery dropped with table efficiencies),
    // pump 50 W x 24 x 31 (recovered 85 %), fans 1000 W x 24 x 31 (recovered 85 %).
    const double pompa1 = std::round(0.51234f * 24.0f * 100.0f * 31.0f); // FCe rounded only when written
    EXPECT_EQ(numero(r, QStringLiteral("Qauxd"), 1), pompa1 + 37200.0 + 744000.0);
    EXPECT_EQ(numero(r, QStringLiteral("Qauxdlrh"), 1), 31620.0 + 632400.0);
    // October: the auxiliaries of the whole month scaled to 17 of 31 days.
    EXPECT_EQ(numero(r, QStringLiteral("Qauxd"), 10), std::round((37200.0 + 744000.0) * 17 / 31));
    EXPECT_EQ(numero(r, QStringLiteral("Qauxdlrh"), 10), std::round(50 * 24 * 17 * 0.85) + std::round(1000 * 24 * 17 * 0.85));

    // Tank 2 W/K at 60 in a room at 20: 59520 Wh in January, 17/31 of the month in October;
    // all of it recovered.
    EXPECT_EQ(mese(r, QStringLiteral("Qls"), 1), QStringLiteral("59520"));
    EXPECT_EQ(mese(r, QStringLiteral("Qls"), 10), QStringLiteral("32640"));
    EXPECT_EQ(mese(r, QStringLiteral("Qrhs"), 10), QStringLiteral("32640"));
    EXPECT_EQ(mese(r, QStringLiteral("Qls"), 7), QStringLiteral("0"));
    // Qgnout = Qld + Qhr - Qrhd - Qauxdlrh + Qls - Qrhs, never below 0.
    EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 1), QStringLiteral("0"));
    EXPECT_EQ(mese(r, QStringLiteral("Etas"), 1), QStringLiteral("1"));
    EXPECT_EQ(mese(sezione.GetChildWithTag(QStringLiteral("Raffrescamento")), QStringLiteral("Qc"), 7), QStringLiteral("5000"));
    EXPECT_EQ(mese(sezione.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Qgnout"), 7),
              QStringLiteral("7000"));
    EXPECT_FLOAT_EQ(stato.FattoreCaricoEmissione[1], 0.5123f);
}

TEST(ImpiantoDistribuzione, AccumuloEFlussoSenzaRecuperi)
{
    StatoCalcolo stato = statoCon9000();
    QString errore;
    bool ok = false;
    const XmlNode sezione =
        calcolaDistribuzione(stato, QStringLiteral("<Distribuzione>%1</Distribuzione>%2").arg(voce(Voce()), accumulo(2, true)), errore, ok);
    ASSERT_TRUE(ok) << aiuti::s(errore);
    const XmlNode r = sezione.GetChildWithTag(QStringLiteral("Riscaldamento"));
    // Hourly losses 10 W over the heating days; a tank in an unheated room recovers nothing.
    EXPECT_EQ(mese(r, QStringLiteral("Qls"), 10), QStringLiteral("4080"));
    EXPECT_EQ(mese(r, QStringLiteral("Qrhs"), 10), QStringLiteral("0"));
    EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 10), QStringLiteral("14080"));
    EXPECT_EQ(mese(r, QStringLiteral("Etas"), 10), QStringLiteral("0.7102")); // 10000 / 14080

    // Without a tank: Etas 1 in months with heat to deliver.
    StatoCalcolo s2 = statoCon9000();
    const XmlNode senza = calcolaDistribuzione(s2, QStringLiteral("<Distribuzione>%1</Distribuzione><Accumulo/>").arg(voce(Voce())), errore, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(mese(senza.GetChildWithTag(QStringLiteral("Riscaldamento")), QStringLiteral("Etas"), 1), QStringLiteral("1"));
    EXPECT_EQ(mese(senza.GetChildWithTag(QStringLiteral("Riscaldamento")), QStringLiteral("Qgnout"), 1), QStringLiteral("10000"));
}

TEST(ImpiantoDistribuzione, PotenzaVentilatori)
{
    EXPECT_NEAR(CalcolaPotenzaVentilatoreSenzaRendimento(1, 2.0f, 400.0f, 0.8f), 1107.2f, 1e-3);
    EXPECT_NEAR(CalcolaPotenzaVentilatoreSenzaRendimento(0, 2.0f, 230.0f, 0.9f), 414.0f, 1e-3);
    EXPECT_FLOAT_EQ(CalcolaPotenzaVentilatoreConRendimento(1.0f, 500.0f, 0.5f), 1000.0f);
}

TEST(ImpiantoDistribuzione, DatiCheFermanoIlPasso)
{
    Voce senzaMetodo;
    senzaMetodo.metodo = 0;
    Voce senzaScelta;
    senzaScelta.ventilatori = true;
    senzaScelta.origineVentilatore = 1;
    senzaScelta.conosco = 0;
    Voce rendimentoZero = senzaScelta;
    rendimentoZero.conosco = 1;
    rendimentoZero.rendimento = 0;
    Voce senzaMotore = senzaScelta;
    senzaMotore.conosco = 2;
    senzaMotore.tipoVentilatore = 0;
    struct Caso
    {
        QString progetto;
        const char* atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("<Distribuzione>%1%2</Distribuzione>").arg(voce(Voce()), voce(senzaMetodo)),
         "distribuzione di riscaldamento, voce n. 2 (\"Rete\"): manca il metodo di calcolo del rendimento di distribuzione"},
        {QStringLiteral("<Distribuzione>%1</Distribuzione>").arg(voce(senzaScelta)),
         "distribuzione di riscaldamento, voce n. 1 (\"Rete\"): non è indicato se il rendimento dell'elettroventilatore è disponibile"},
        {QStringLiteral("<Distribuzione>%1</Distribuzione>").arg(voce(rendimentoZero)),
         "distribuzione di riscaldamento, voce n. 1 (\"Rete\"): il rendimento dell'elettroventilatore è 0"},
        {QStringLiteral("<Distribuzione>%1</Distribuzione>").arg(voce(senzaMotore)),
         "distribuzione di riscaldamento, voce n. 1 (\"Rete\"): manca il tipo di alimentazione dell'elettroventilatore (monofase o trifase)"},
        {QString(), "manca la sezione della distribuzione di riscaldamento (\"Distribuzione\") del progetto"},
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato = statoCon9000();
        QString errore;
        bool ok = true;
        calcolaDistribuzione(stato, c.progetto, errore, ok);
        EXPECT_FALSE(ok) << c.atteso;
        EXPECT_EQ(errore, QString::fromUtf8(c.atteso));
    }
}
