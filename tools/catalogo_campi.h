#pragma once
// The merge-field catalogue as the print generator writes it: every code the
// value builder writes and every special code, each once, grouped by the
// document that prints it. Built from the builder's own code lists, so a code
// added there lands in the catalogue at the next data build.

#include <QString>
#include <QStringList>

#include <vector>

namespace genera_modelli {

struct VoceCatalogo
{
    QString principale;   // main section id
    QString sezione;      // section id
    QString codice;
    QString descrizione;
    bool obsoleto = false;
};

// In file order: main sections, then sections in their order of first use.
std::vector<VoceCatalogo> Catalogo();

// The catalogue file's bytes (ISO-8859-1 XML).
QByteArray CatalogoXml(const std::vector<VoceCatalogo>& voci);

} // namespace genera_modelli
