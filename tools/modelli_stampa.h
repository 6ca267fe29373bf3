#pragma once
// The installed print models, written through the rich-text layer: the
// text, the tables and the merge fields of each model, with its header.

#include "reports/ui/richdoc/documento_testo_ricco.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace genera_modelli {

// Writes one model: paragraphs and tables with «CODE» merge fields.
class Autore
{
public:
    enum Stile { Normale, Titolo, Sezione, Nota };

    Autore();

    brx::report::DocumentoTestoRicco& Documento() { return *doc_; }

    // A paragraph; "«CODE»" becomes a merge field of that code.
    void Paragrafo(const QString& testo, Stile stile = Normale);
    void Vuoto() { Paragrafo(QString()); }
    // A table: rows of cells; the first `intestazione` rows are headings.
    // `larghezze`: column widths in twips (empty: even). `punti`: font size.
    int Tabella(const std::vector<QStringList>& righe, const QList<int>& larghezze = {}, int intestazione = 1,
                int punti = 9);
    // A table of label/value pairs, two columns.
    int Coppie(const std::vector<QStringList>& righe, int primaColonna = 5200);
    // The next paragraph starts a new page.
    void NuovaPagina();

private:
    void scrivi(const QString& testo);
    void formato(int inizio, int fine, Stile stile);

    std::unique_ptr<brx::report::DocumentoTestoRicco> doc_;
    int tabelle_ = 0;
    bool nuovaPagina_ = false;
};

struct Modello
{
    QString nome;
    QString ambito;   // "EDIFICIO", "ZONA", "EDIFICIO_ZONA"
    std::function<void(Autore&)> scrivi;
};

// Every installed model, in the order they are written.
std::vector<Modello> Modelli();

// The header a model is written with: its name, "1.01", its scope.
QString IntestazioneDi(const Modello& m);

// The faults of a model as loaded: a header other than `intestazione`, a
// field that is not a catalogue code (code -> obsolete) or is obsolete, a
// special field outside a table or in a table smaller than its routine
// fills. Empty when sound.
QStringList ControllaModello(brx::report::TextControl& modello, const QString& intestazione,
                             const QHash<QString, bool>& catalogo);

} // namespace genera_modelli
