#pragma once
// Option lists of the plant, report and certificate pages that the shared
// list modules do not hold: the lists the pages fill themselves, and the
// names under which the sections of the project document know the shared
// ones. Texts, order and blanks are part of the file format.

#include <QStringList>

namespace ListeImpianto {

// Appendix A pipe panel
const QStringList& ListaOriginiTrasmittanzaTubazioni();
const QStringList& ListaOriginiLambdaG();
const QStringList& ListaOriginiProfonditaIncasso();
const QStringList& ListaOriginiTempMedia();
const QStringList& ListaOriginiTempMediaRaffrescamento();

// Storage pages: the loss origin the page offers, and the Ust origin of the
// storage-loss control.
const QStringList& ListaOriginiPerditeAccumulo();
const QStringList& ListaOriginiKBoll();

// Water-temperature control of the generator pages
const QStringList& ListaOriginiTemperatureAcqua();
const QStringList& ListaTipiRegolazioneTemperature();
const QStringList& ListaOriginiTemperaturaRete();
const QStringList& ListaTipiRete();

// Generator pages
const QStringList& ListaMetodiGenerazione();
const QStringList& ListaTipiGeneratorePrecalcolati();
// The F1 items offered for a generator class (index of the list above, -1
// none): they are fixed texts with a decimal comma.
const QStringList& ListaRapportoPotenze(int tipoGeneratore);
const QStringList& ListaDTFumiAcqua();
const QStringList& ListaTemperatureRitornoCaldaia();
const QStringList& ListaUnitaMisuraCombustibile();
const QStringList& ListaTipiEnergiaPompaCalore();
const QStringList& ListaTipiSorgenteEsterna();

// Analytic method
const QStringList& ListaFunzionamentoGeneratore();
const QStringList& ListaTipologiaGeneratore();
const QStringList& ListaIsolamentoMantello();
const QStringList& ListaUbicazioneGeneratore();
const QStringList& ListaCircolazioneAcquaInCaldaia();
const QStringList& ListaTipiBruciatore();
const QStringList& ListaCombustibili();
const QStringList& ListaCombustibiliCondensazione();
const QStringList& ListaAltezzeCamino();
const QStringList& ListaTipiApparecchio();
const QStringList& ListaSistemiModulari();
const QStringList& ListaOriginiDatiGeneratore();
const QStringList& ListaTipiCaldaia();
const QStringList& ListaProspettoB19();
const QStringList& ListaProspettoB20();
const QStringList& ListaProspettoB21();
const QStringList& ListaModulazione();

// Solar thermal page
const QStringList& ListaUtilizziSolare();
const QStringList& ListaOriginiSolare();
const QStringList& ListaTipologieCollettore();
const QStringList& ListaCalcoloPerSolare();
const QStringList& ListaOriginiNloop();
const QStringList& ListaOriginiUloop();
const QStringList& ListaOriginiIAM();
const QStringList& ListaIntegrazioni();
const QStringList& ListaPerditeDistribuzioneSolare();
const QStringList& ListaOriginiPotenzaAusiliariSolare();
// Ground surfaces 1 .. 15 of the reflectance list: reflectance and text.
struct SuperficieRiflettente {
    double Riflettanza;
    const char* Testo;  // the text after the value, " - Neve ..."
};
const SuperficieRiflettente* SuperficiRiflettenti();  // 15 entries, position 1 first
inline constexpr int NumeroSuperficiRiflettenti = 15;
// The reflectance list as the page's combo shows it: "Inserimento manuale",
// then each surface with its value in the locale's form ("0,20 - Pietrisco").
QStringList ListaRiflettanza();
// A surface as the grid cells show it, with the decimal comma whatever the
// locale ("0,20 - Pietrisco"); "" outside 1 .. 15.
QString TestoSuperficieGriglia(int tipo);

// Law 10/91 report and certificates
const QStringList& ListaCategorieDPR412();
const QStringList& ListaTipiLavoro();
const QStringList& ListaTipologieImpiantoEmilia();
const QStringList& ListaSistemiAcsEmilia();
const QStringList& ListaConduzioniEmilia();

} // namespace ListeImpianto
