#pragma once
// A page, results and project the SICEE export accepts, for the tests of the export
// and of every writer of the program.

#include "certificates/dati_sicee.h"
#include "document/pagine/pagina_piemonte.h"
#include "xml/xml_node.h"

#include <gtest/gtest.h>

namespace sicee_prova {

// The maker's data the registry asks for.
inline mPiemonte::DatiProduttoreSicee Produttore()
{
    return {QStringLiteral("assistenza@vorlan.example"),
            QStringLiteral("Software conforme alla UNI/TS 11300 (certificato di prova).")};
}

// A page the form's own check accepts: the lists that need a choice
// chosen, the year, the building type and the plant code typed.
inline PaginaPiemonte PaginaCompleta()
{
    PaginaPiemonte p;
    p.Txt1Indirizzo = QStringLiteral("Via Roma");
    p.txt1CAP = QStringLiteral("10121");
    p.cbo3Dest = 1;
    p.txt3AnnoCostr = QStringLiteral("1975");
    p.txt3TipologiaEdificio = QStringLiteral("Villetta");
    p.cbo3Motivazione = 4;
    p.cbo4Redazione = 2;
    p.txt6CodImpianto = QStringLiteral("IMP-1");
    p.cbo6FonteRisc = 1;
    p.cbo6FonteAcs = 9;
    p.cbo6TipoImpianto = 1;
    p.cbo6ClasseRisc = 0;
    p.cbo6ClasseAcs = 0;
    return p;
}

// The results of a calculated building, as far as the export reads its sizes.
inline XmlNode Risultati()
{
    const XmlNode r = XmlNode::NuovoDocumento();
    EXPECT_TRUE(r.LoadXml(QStringLiteral(
        "<Output_11300><EP><Gradi_Giorno>2617</Gradi_Giorno><Zona_Climatica>E</Zona_Climatica>"
        "<Edificio><Volume_Lordo>512.4</Volume_Lordo><Riscaldamento>"
        "<Superficie_Disperdente>401.2</Superficie_Disperdente><Rapporto_SV>0.783</Rapporto_SV>"
        "<Superficie_Utile>140.5</Superficie_Utile></Riscaldamento></Edificio></EP></Output_11300>")));
    return r;
}

// The project those results were calculated from, as far as the export
// reads its own figures: the building's volume, its areas left to the
// calculation, and the site.
inline XmlNode Progetto()
{
    const XmlNode p = XmlNode::NuovoDocumento();
    EXPECT_TRUE(p.LoadXml(QStringLiteral(
        "<dataroot><Dati_Climatici><Zona_Climatica>E</Zona_Climatica><Gradi_Giorno>2617</Gradi_Giorno></Dati_Climatici>"
        "<Edificio><Volume_Lordo>512.4</Volume_Lordo>"
        "<Superficie_Disperdente><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati></Superficie_Disperdente>"
        "<Superficie_Utile><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati></Superficie_Utile>"
        "</Edificio></dataroot>")));
    return p;
}

} // namespace sicee_prova
