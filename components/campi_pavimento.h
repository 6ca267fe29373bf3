#pragma once
// The floor editor's inputs as typed (EN ISO 13370 floors in the components
// editor), kept apart from the widgets so that their rules can be run and
// tested without a window: the calculation record filled from them, their
// floor section of the component element, the per-box checks and the values
// copied from the project components and materials they name.
//
// Floor types of the editor: 0 slab on ground, 1 suspended floor over a
// crawl space, 2 heated basement, 3 floor over an unheated basement; -1 none.
// (The stored Tipo_Pavimento/Codice and the engine count them from 1.)

#include "components/physics/archivi_materiali.h"
#include "components/physics/pavimenti_13370.h"
#include "xml/xml_node.h"

#include <QString>

#include <array>

struct PaginaDatiClimatici;

// The 33 boxes: the 27 number boxes first, then the six code boxes.
enum class CampoPavimento {
    AreaPav, PerimetroPav,
    RsiOR, RseOR, CapTermicaOR, ResPavimento,
    RsiTerr, RseTerr, ResPavimentoTerr,
    SpessoreMuroVE, ResParete, RsiVE, RseVE, CapTermicaVE,
    HPav, AreaAperture, CoeffVento, Z, LunghezzaVE,
    KPt,
    LarghezzaIsoOr, SpessoreIsoOR, ConduttivitaIsoOR,
    LarghezzaIsoVe, SpessoreIsoVE, ConduttivitaIsoVE,
    Ricambi,
    CodicePavimento, CodiceMuroVe, CodicePavimentoTerr, CodicePT, CodIsoOR, CodIsoVE,
};
inline constexpr int NumeroCampiPavimento = 33;
inline constexpr int NumeroCampiNumericiPavimento = 27;

// The sections a box belongs to (opened when one of their boxes is refused).
enum class SezionePavimento { Nessuna, StrutturaOR, StrutturaVE, StrutturaTerr, PonteTermico, Isolamento };

struct CampiPavimento
{
    std::array<QString, NumeroCampiPavimento> Testi{};
    // Data origins: 0 "Da progetto", 1 "Inserimento manuale", -1 none.
    int OrigineOR = 0, OrigineVE = 0, OrigineTerr = 0, OriginePT = 0;
    // The frames switched on.
    bool PonteTermico = false, IsolanteOR = false, IsolanteVE = false;

    QString& operator[](CampoPavimento c) { return Testi[static_cast<int>(c)]; }
    const QString& operator[](CampoPavimento c) const { return Testi[static_cast<int>(c)]; }
    // The number of a box (an empty or malformed text reads 0).
    double Numero(CampoPavimento c) const;
};

// What a check says about a box.
enum class EsitoCampoPavimento {
    Accettato,
    Obbligatorio,        // "Dato obbligatorio. Non è possibile proseguire."
    NonValido,           // "E' stato inserito un valore non valido. Non è possibile proseguire."
    CodiceNonValido,     // "Codice componente non valido!"
    MaterialeNonValido,  // "Inserire un codice materiale valido!"
    NonIsolante,         // "Il materiale inserito non è un isolante!"
};

namespace mCampiPavimento {

QString TestoEsito(EsitoCampoPavimento esito);
SezionePavimento SezioneDi(CampoPavimento campo);
bool CampoNumerico(CampoPavimento campo);
// Maximum length of a box: 5 for the surface resistances and the wind
// shielding factor, 9 for the other numbers, 20 component codes, 10 materials.
int LunghezzaMassima(CampoPavimento campo);

// The four origin choices.
const QStringList& ListaOrigini();
// Title of the floor-structure section by floor type.
QString TitoloStrutturaOR(int tipo);

// The ground conductivity of the floor calculation: that of the climate page,
// 2 W/(m K) when it reads 0 (nothing typed).
float ConduttivitaTerreno(double valoreClima);

// The calculation record filled from the boxes for the floor type; fields
// the type does not use are left as they are (the record is never cleared).
void CompilaDati(const CampiPavimento& campi, int tipo, DatiCalcolo13370& dati);

// The floor calculated from the boxes, with the ground conductivity and the
// wind speed of the climate page: the record filled, the type's routine run.
// Type -1 computes nothing and leaves both records as they are. False when
// the engine refused the data (*errore says why).
bool CalcoloPavimenti(const CampiPavimento& campi, int tipo, const PaginaDatiClimatici& clima,
                      DatiCalcolo13370& dati, RisultatiCalcolo13370& risultati, QString* errore = nullptr);

// The value column of the editor's results grid after a calculation, in the
// grid's rows for the floor type (10, 12, 12, 14 rows), in the locale's form:
// area and perimeter "0.00", the floor's heat capacity "0", the rest "0.000".
// The exposed surface is the area, for a heated basement the area plus the
// perimeter times the depth. Empty for a type out of range.
QStringList RigheRisultati(int tipo, const DatiCalcolo13370& dati, const RisultatiCalcolo13370& risultati);

// The floor section below a component's Dati_Componente: Area, Perimetro and
// the type's blocks, numbers as typed with "," turned into ".".
void Salvaxml(const XmlNode& datiComponente, const CampiPavimento& campi, int tipo);
// The same read back. Numbers come back in the locale's plain form (a missing
// value as 0), origins select their entry, frames tick on "True" exactly; a
// frame switched off empties its boxes. The type-2 thermal bridge "Da
// progetto" brings only its code (the caller checks it to load its psi).
void LeggiXML(const XmlNode& datiComponente, CampiPavimento& campi, int tipo);
// The boxes a frame switched off empties (the thermal bridge's origin back to
// "Da progetto").
void SvuotaRiquadro(CampiPavimento& campi, SezionePavimento riquadro, bool verticale = false);

// The boxes checked by the whole-form check, in their order, by floor type.
QList<CampoPavimento> CampiDaVerificare(int tipo);

// Whether a box is checked in the present state (type, origins, frames).
bool CampoVerificato(CampoPavimento campo, const CampiPavimento& campi, int tipo);

// The rule of a number box for its value (single precision).
EsitoCampoPavimento ControllaNumero(CampoPavimento campo, float valore);

// A stored 0 that a number box's own check refuses in the present state (an
// area, a depth, a thickness) is a value nobody typed: the box shows it empty,
// so that the check and the calculation name it as missing. A 0 the check
// accepts, or one of a box not asked of the floor, stays as it is.
void SvuotaZeriRifiutati(CampiPavimento& campi, int tipo);

// A component code box: the code trimmed and upper-cased back into the box,
// looked up among the project components, kind and position checked, its
// values copied into the section's boxes.
EsitoCampoPavimento ControllaCodiceComponente(CampoPavimento campo, CampiPavimento& campi,
                                              const XmlNode& struttureProgetto);

// An edge-insulation code box: the code trimmed and upper-cased back; an empty
// code lets the conductivity be typed (*conduttivitaAbilitata true); a code
// of an insulating material writes its design conductivity (3 decimals).
EsitoCampoPavimento ControllaCodiceIsolante(CampoPavimento campo, CampiPavimento& campi,
                                            const ArchiviMateriali& archivi, bool* conduttivitaAbilitata);

// Whether the code names an insulating material (base archive first); no message.
bool VerificaIsolante(const QString& codice, const ArchiviMateriali& archivi);

// A browser row dropped on a code box: the code it brings, empty when the box
// does not take it (a project component of the right kind for component
// boxes, an insulating material for insulation boxes).
QString CodiceTrascinato(CampoPavimento campo, const QString& testo, const ArchiviMateriali& archivi);

// The values of a surface-resistance table answer ("2?vlx?Rsi?vlx?Rse" or
// "1?vlx?R"), each "0.00" in the locale's form ("0,13" in the table is never
// read as 13); empty when the text is no such list.
QStringList ValoriResistenzeSuperficiali(const QString& risultato);
// A value picked in a surface-resistance table for the box that opened it:
// the boxes written, with the values in the locale's form. False when the
// text is no such list.
bool ApplicaResistenzeSuperficiali(CampoPavimento campo, const QString& risultato, CampiPavimento& campi);
// A value picked in the wind-shielding table: the box's text, "0.00" in the locale.
QString TestoCoefficienteVento(const QString& risultato);

} // namespace mCampiPavimento
