/*
 * Derives the model editor's ribbon from the main command table instead of describing its controls
 * again. Costruisci asks Gemello which main control each editor id repeats, copies that record,
 * then changes id, place and a few texts. The result is built once, at the first call of Tabella.
 */
#include "shell/comandi_modelli.h"

#include <QHash>

namespace mComandiModelli {

namespace {

// Editor id -> "Stampe" id, for the controls that were renumbered.
const QHash<int, int>& Gemelli()
{
    static const QHash<int, int> g{
        {750, 700}, {751, 701}, {752, 702}, {753, 1402}, {755, 704}, {756, 705}, {757, 706}, {758, 707},
        {759, 708}, {760, 709}, {761, 710}, {762, 711}, {763, 712}, {764, 713}, {765, 714}, {766, 715},
        {767, 716}, {768, 717}, {769, 718}, {771, 720}, {733, 731}, {734, 732}, {774, 737}, {773, 736},
    };
    return g;
}

TabellaRibbon Costruisci()
{
    TabellaRibbon t;
    t.completa = false;
    t.schede = {{0, QStringLiteral("Modelli")}};
    t.gruppi = {{0, 1, QStringLiteral("Modelli")},   {0, 2, QStringLiteral("Modello")},
                {0, 3, QStringLiteral("Carattere")}, {0, 4, QStringLiteral("Paragrafo")},
                {0, 5, QStringLiteral("Inserisci")}, {0, 6, QStringLiteral("Strumenti")},
                {0, 7, QStringLiteral("Campi")}};
    // A twin copied into the editor's group, under the editor's id; a
    // renumbered twin keeps the twin's icon.
    const auto copia = [&](int id, int gruppo) -> DefinizioneComando& {
        const int gemello = Gemello(id);
        const DefinizioneComando* d = mComandiRibbon::TrovaComando(gemello);
        // The whole record is copied, icon, widths and separator included: 752 takes over 702 and
        // so shows icon 151. With no twin in the main table the control starts as a default
        // button.
        DefinizioneComando c = d ? *d : DefinizioneComando{};
        c.id = id;
        // The twins sit on tab 5 of the main window; this ribbon has the single tab 0.
        c.scheda = 0;
        c.gruppo = gruppo;
        if (id != gemello && c.icona == 0)
            c.icona = gemello;
        t.comandi.push_back(c);
        // Good only until the next push_back, which may move the elements, so callers set their
        // one field at once.
        return t.comandi.back();
    };
    copia(750, 1);
    copia(751, 1).didascalia = QStringLiteral("&Aggiungi");
    copia(752, 1).didascalia = QStringLiteral("&Elimina");
    copia(753, 2).suggerimento = QStringLiteral("Salva");
    for (int id : {805, 825, 800, 801, 802})
        copia(id, 2);
    copia(729, 2).suggerimento = QStringLiteral("Annulla digitazione");
    copia(730, 2).suggerimento = QStringLiteral("Ripristina digitazione");
    for (int id : {758, 759, 760, 761, 762})
        copia(id, 3);
    for (int id : {763, 764, 816, 817, 765, 766, 767, 768, 769})
        copia(id, 4);
    for (int id : {806, 818, 819, 820, 824})
        copia(id, 5);
    for (int id : {771, 733, 734, 774, 773})
        copia(id, 6);
    for (int id : {755, 756, 757})
        copia(id, 7);
    // The table popup, as the "Stampe" tab's.
    for (const DefinizioneComando& d : mComandiRibbon::Comandi())
        if (d.scheda == PosizioneControllo::MenuTabella)
            t.comandi.push_back(d);
    return t;
}

} // namespace

int Gemello(int id)
{
    // The id is its own fallback: 751 gives 701, while 729, which is not in the map, gives 729.
    return Gemelli().value(id, id);
}

const TabellaRibbon& Tabella()
{
    static const TabellaRibbon t = Costruisci();
    return t;
}

} // namespace mComandiModelli
