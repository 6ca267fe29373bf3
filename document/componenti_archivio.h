#pragma once
// Lookups of archive and project components (Struttura elements of a components document)
// that the component and envelope pages share.

#include "xml/xml_node.h"

#include <QString>

#include <optional>

namespace ModuloC {

// Thermal transmittance of a component by its kind ("Opaco", "Pavimento", "Trasparente",
// "Ponte termico", "Cassonetto"; exact case), at three decimals as the format "0.000" gives
// it (0.34567 -> 0.346). 0 for any other kind or a missing value.
double TrasmittanzaComponente(const XmlNode& componente, const QString& tipo);
// The same, none where the component holds no figure for its kind (an
// empty or unreadable element, a kind without one): never a U of 0.
std::optional<double> TrasmittanzaComponenteNota(const XmlNode& componente, const QString& tipo);

// What a thermal-bridge component says about the bridge: the description, the origin of psi
// (index in ListaOriginiPsiPonteTermico), and, when psi comes from EN ISO 14683 (origin 0),
// the family (index in ListaTipiPonteTermico), the picture number inside the family and the
// dimension system (index in ListaDimensioniPonteTermico); psi at three decimals.
struct ComponentePonteTermico
{
    QString Descrizione;
    qint16 OrigineDati = 0;
    std::optional<qint16> TipoPonteTermico;       // only for origin 0
    std::optional<qint16> ImmaginePonteTermico;   // only for origin 0
    std::optional<qint16> DimensioniPonteTermico; // only for origin 0
    float Trasmittanza = 0.0f;
};

// The Struttura element of a components document whose id equals the code in upper case
// (first in breadth-first order from the root); none when there is none. The id must match
// exactly: a "*" in the code is a character, not a wildcard.
XmlNode TrovaStruttura(const XmlNode& documentoStrutture, const QString& codice);

// The bridge data of the component with that code; nothing when the document has no such
// component or when it is not a thermal bridge (Tipo_Di_Componente/Codice other than 3).
std::optional<ComponentePonteTermico> LeggiComponentePonteTermico(const XmlNode& documentoStrutture,
                                                                  const QString& codice);

// Copies the bridge data of the component into a DatiPonteTermico record: the description,
// the origin of psi, psi and, for origin 0 only, family, picture and dimension system. Every
// other field (code, length, seasons, sharing, effective psi) is the caller's and stays as it
// is. True when the record was filled; false, record untouched, when the component is missing
// or is not a thermal bridge.
template <typename Record>
bool LeggiDatiPonteTermico(const XmlNode& documentoStrutture, const QString& codice, Record& record)
{
    const std::optional<ComponentePonteTermico> ponte = LeggiComponentePonteTermico(documentoStrutture, codice);
    if (!ponte)
        return false;
    record.Descrizione = ponte->Descrizione;
    record.OrigineDati = ponte->OrigineDati;
    if (ponte->TipoPonteTermico)
        record.TipoPonteTermico = *ponte->TipoPonteTermico;
    if (ponte->ImmaginePonteTermico)
        record.ImmaginePonteTermico = *ponte->ImmaginePonteTermico;
    if (ponte->DimensioniPonteTermico)
        record.DimensioniPonteTermico = *ponte->DimensioniPonteTermico;
    record.Trasmittanza = ponte->Trasmittanza;
    return true;
}

} // namespace ModuloC
