/*
 * Writes a calculated project's totals into a text control as an A4 report: monthly tables for
 * each zone, tables for the whole plant, a glossary of symbols and a page footer.
 * CreaAnteprimaTotali drives it: it builds the project, sets the destination, then runs StampaZone
 * and StampaEdificio, which start a page per section and hand it the matching results node. A
 * section draws its caption with Intestazione, a grid with TabellaMensile, one row per quantity,
 * and then the closing lines and shading. The routines share the control, its current selection,
 * the last table id and the font size of the running section, so the order of calls matters. A
 * missing results node travels down as a null node and leaves labelled but empty rows.
 */
#include "reports/totali/stampa_totali.h"

#include "app/contesto_applicazione.h"
#include "app/mesi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "document/unita_risultati.h"
#include "reports/avanzamento.h"
#include "reports/pagina_a4.h"
#include "results/albero_indicatori.h"
#include "results/markup_testo.h"
#include "results/report_mensili.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <optional>

using namespace brx::report;

namespace {

constexpr int Mesi = 12;
// Column 1 holds the label, column 2 the yearly total and columns 3 to 14 the months, so month m,
// counted from 1, sits in column m + 2.
constexpr int ColonneMensili = 14;
constexpr std::uint32_t GrigioChiaro = 0xEEEEEE;   // every second row
constexpr std::uint32_t GrigioIntestazione = 0xDDDDDD;

// Captions hold characters outside ASCII, such as "m³" and "°C", so they are decoded as UTF-8.
QString T(const char* testo) { return QString::fromUtf8(testo); }

// A null node gives a null node back instead of being asked for a child. Lookups can therefore be
// chained without a test at each step, and the row routines decide at the end what an absent node
// prints.
XmlNode Figlio(const XmlNode& n, const QString& tag)
{
    return n ? n.GetChildWithTag(tag) : XmlNode();
}

// The zones of a results section: the calculation writes them below its
// "Zone" child; a section that holds them directly is read as well.
XmlNode ElencoZone(const XmlNode& sezione)
{
    const XmlNode zone = Figlio(sezione, QStringLiteral("Zone"));
    return zone ? zone : sezione;
}

// The first "Zona" child whose id is the zone's name; none otherwise, so a
// zone never shows another zone's values.
XmlNode ZonaConId(const XmlNode& padre, const QString& nome)
{
    if (!padre)
        return {};
    for (int i = 0; i < padre.GetNumChildren(); ++i) {
        const XmlNode c = padre.GetChild(i);
        if (c.GetTag() == QLatin1String("Zona") && c.GetAttrValue(QStringLiteral("id")) == nome)
            return c;
    }
    return {};
}


// Walks down one tag at a time; the first tag not found makes the result null, and the remaining
// steps keep it null. With {"Gruppo_Termico", "Riscaldamento"} and no "Gruppo_Termico", the second
// step asks a null node and the caller gets a null node.
XmlNode Percorso(const XmlNode& n, std::initializer_list<const char*> tag)
{
    XmlNode c = n;
    for (const char* t : tag)
        c = Figlio(c, QString::fromLatin1(t));
    return c;
}

// Case and surrounding blanks are ignored, so " true " counts. Anything else, the empty text
// included, is false.
bool Vero(const QString& testo)
{
    return testo.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Only the address of the project is kept, so the project must outlive this object. The drawing
// routines also need ImpostaDestinazione first, since they use the control without testing it.
frmStampa::frmStampa(Progetto& progetto)
    : progetto_(&progetto)
{
}

// Formats with the application's default locale. Under an English locale 12345.678 as Migliaia2
// gives 12,345.68, while the Decimali formats drop the group separators.
QString frmStampa::FormattaNumero(double valore, Formato formato)
{
    int decimali = 0;
    bool gruppi = true;
    switch (formato) {
    case Formato::Migliaia2: decimali = 2; break;
    case Formato::Migliaia0: decimali = 0; break;
    case Formato::Decimali4: decimali = 4; gruppi = false; break;
    case Formato::Decimali3: decimali = 3; gruppi = false; break;
    }
    QLocale l;
    l.setNumberOptions(gruppi ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    // A value that rounds to zero prints without a minus sign.
    const double scala = std::pow(10.0, decimali);
    // The test uses the magnitude at the printed precision: -0.004 with two decimals becomes 0.4
    // after scaling, rounds to 0 and prints as 0.00, not -0.00. A value such as -0.02 scales to 2
    // and keeps its sign.
    if (std::round(std::fabs(valore) * scala) == 0.0)
        valore = 0.0;
    return l.toString(valore, 'f', decimali);
}

// The control is not owned and must stay alive while the report is written. The project path is
// kept only as text for the "Progetto:" line of the captions.
void frmStampa::ImpostaDestinazione(TextControl& controllo, const QString& fileProgetto)
{
    tc_ = &controllo;
    fileProgetto_ = fileProgetto;
}

// --- Table and cell routines -----------------------------------------------------------

int frmStampa::CreaTabella(int righe, int colonne)
{
    // Every table passes through here, so this call also keeps the progress alive inside a long
    // section.
    Avanzamento();
    if (idTabella_ <= 10)
        idTabella_ = 11;
    // Each table takes a new id, because all later cell access goes through it and two tables with
    // one id could not be told apart. From the starting value 10 the counter is lifted to 11 and
    // then incremented, so the first table of a report gets 12.
    ++idTabella_;
    tc_->TableInsert(righe, colonne, AllaPosizione, idTabella_);
    // Row 0 and column 0 address the whole table here. Elsewhere a single 0 addresses a whole row
    // or a whole column.
    tc_->SetTableCellAttribute(idTabella_, 0, 0, AttributoCella::DistanzaSopra, 60);
    tc_->SetTableCellAttribute(idTabella_, 0, 0, AttributoCella::DistanzaSotto, 60);
    tc_->SetTableCellAttribute(idTabella_, 0, 0, AttributoCella::Protezione, 0);
    return idTabella_;
}

void frmStampa::SelezionaCellaTabella(int id, int riga, int colonna)
{
    // Cell positions count from 1 and selection positions from 0, hence the minus one. The
    // selection stays on the cell afterwards, and callers rely on that to set bold, size or
    // alignment right after this call.
    tc_->SetSelectionStart(tc_->TableCellStart(id, riga, colonna) - 1);
    tc_->SetSelectionLength(tc_->TableCellLength(id, riga, colonna));
}

// Adds rows below the last one and reports back through its references: a count of 0 becomes 1,
// and ultimaRiga moves to the new last row. With ultimaRiga 18 and quante 0, the caller gets 19
// and 1. The return value is the row count of the whole table. The selection is moved, so callers
// must not count on the one they had before.
int frmStampa::AggiungiRigheTabella(int id, int& ultimaRiga, int ultimaColonna, int& quante, int punti)
{
    if (quante == 0)
        quante = 1;
    tc_->SetSelectionStart(tc_->TableCellStart(id, ultimaRiga, 1) - 1
                           + tc_->TableCellLength(id, ultimaRiga, ultimaColonna));
    tc_->SetSelectionLength(0);
    tc_->InsertTableRows(2, quante);
    tc_->SetSelectionFontName(QStringLiteral("Arial"));
    // With punti at 0 the new rows keep the size they were inserted with, and ScriviCellaTabella
    // then sizes each text from punti_.
    if (punti > 0)
        tc_->SetSelectionFontSize(punti);
    ultimaRiga += quante;
    const int righe = tc_->TableRowCount(id);
    // Uses ultimaRiga after it was advanced, so the spacing goes to the last of the new rows; both
    // callers add one row at a time.
    tc_->SetTableCellAttribute(id, ultimaRiga, 0, AttributoCella::DistanzaSopra, 60);
    tc_->SetTableCellAttribute(id, ultimaRiga, 0, AttributoCella::DistanzaSotto, 60);
    return righe;
}

// Writing a text that isn't empty also leaves the cell selected while punti_ is set. Code that
// must go on writing elsewhere has to place the caret again.
void frmStampa::ScriviCellaTabella(int id, int riga, int colonna, const QString& testo)
{
    tc_->SetTableCellText(id, riga, colonna, testo);
    // A cell's text takes the size of the section, not the table's default.
    if (punti_ > 0 && !testo.isEmpty()) {
        SelezionaCellaTabella(id, riga, colonna);
        tc_->SetSelectionFontSize(punti_);
    }
}

void frmStampa::StampaSimbolo(const QString& testo, int punti)
{
    // Font and size are read before anything changes and put back after the symbol, so that text
    // written next, such as the "gn" after an eta, returns to the size of the section.
    const QString font = tc_->SelectionFontName();
    const int dimensione = tc_->SelectionFontSize();
    // The Greek characters themselves, in the ordinary font: no Symbol font
    // needed on the machine that prints or reads the file.
    QString greco;
    for (QChar c : testo)
        greco += mMarkup::CarattereSimbolo(c);
    // A size of 0 keeps the current one. The size has to be set before the text goes in, as it
    // applies to what is inserted at the caret.
    if (punti > 0)
        tc_->SetSelectionFontSize(punti);
    tc_->SetSelectionText(greco);
    tc_->SetSelectionFontName(font);
    tc_->SetSelectionFontSize(dimensione);
}

// --- Shared steps ------------------------------------------------------------------------

void frmStampa::ChiudiTabella(int id, int ultimaRiga, int primaOmbreggiata, bool allineaEtichette, double etichetta,
                              double totale)
{
    // A line closes the heading row and another the last row. The caller passes that last row
    // itself, so it must be the real one after any row was added.
    tc_->SetTableCellAttribute(id, 1, 0, AttributoCella::LineaSotto, 1);
    tc_->SetTableCellAttribute(id, ultimaRiga, 0, AttributoCella::LineaSotto, 1);
    // The order matters when shading starts at row 1: the light grey falls on the heading too, and
    // the next call paints the darker heading grey over it. Swapped, the heading would look like
    // an ordinary shaded row.
    Ombreggia(id, primaOmbreggiata);
    tc_->SetTableCellAttribute(id, 1, 0, AttributoCella::Sfondo, int(GrigioIntestazione));
    if (allineaEtichette)
        AllineaEtichette(id);
    // A label width of 0 leaves all the column widths as the table was created with, as the
    // cooling table of a zone does.
    if (etichetta > 0.0)
        LarghezzeColonne(id, etichetta, totale);
    // The steps above may have moved the selection into the table. The caret has to leave it
    // before the line break, or the break and the next section would land in a cell.
    CaretDopoTabella(id);
    tc_->SetSelectionText(QStringLiteral("\r\n"));
}

void frmStampa::CaretDopoTabella(int id)
{
    const int r = tc_->TableRowCount(id), k = tc_->TableColumnCount(id);
    // There is no minus one here, unlike in SelezionaCellaTabella: that one more position takes
    // the caret past the end of the last cell. For a cell starting at 101 with length 5, the
    // cell's selection ends at 105 and the caret goes to 106.
    tc_->SetSelectionStart(tc_->TableCellStart(id, r, k) + tc_->TableCellLength(id, r, k));
    tc_->SetSelectionLength(0);
}

// Draws the caption of a section, one table row per text. It also sets punti_ to 7, which the row
// routines use for the cells of the tables that follow, so a section must call it before it writes
// any row.
int frmStampa::Intestazione(const QStringList& righe)
{
    tc_->SetSelectionFontSize(9);
    tc_->SetSelectionBold(false);
    const int id = CreaTabella(int(righe.size()), 1);
    tc_->SetSelectionFontSize(7);
    punti_ = 7;
    // An empty text leaves its row blank, which the sections use as a gap between the title and
    // the details.
    for (int r = 0; r < righe.size(); ++r)
        if (!righe[r].isEmpty())
            ScriviCellaTabella(id, r + 1, 1, righe[r]);
    // Only the first row, the title, is aligned and set in bold. Bold is switched off again after
    // the line break, or it would run on into the section's table.
    SelezionaCellaTabella(id, 1, 1);
    tc_->SetParagraphAlignment(2);
    tc_->SetSelectionBold(true);
    CaretDopoTabella(id);
    tc_->SetSelectionText(QStringLiteral("\r\n"));
    tc_->SetSelectionBold(false);
    return id;
}

// Creates a monthly grid with its heading row filled in. The count passed in includes that
// heading, so data starts at row 2 and a section with 22 quantities asks for 23 rows.
int frmStampa::TabellaMensile(int righe)
{
    // The alignment is in force while the table is inserted, so the cells start with it;
    // AllineaEtichette later returns only the label column to alignment 0.
    tc_->SetParagraphAlignment(2);
    const int id = CreaTabella(righe, ColonneMensili);
    tc_->SetParagraphAlignment(0);
    for (int m = 1; m <= Mesi; ++m) {
        ScriviCellaTabella(id, 1, m + 2, mGlobalFunctions::NomeMese(m).left(3));
        SelezionaCellaTabella(id, 1, m + 2);
        tc_->SetSelectionBold(true);
    }
    ScriviCellaTabella(id, 1, 2, QStringLiteral("Totale"));
    SelezionaCellaTabella(id, 1, 2);
    tc_->SetSelectionBold(true);
    return id;
}

void frmStampa::RigaMensile(int id, int riga, const QString& etichetta, const XmlNode& fonte, const QString& tag,
                            Formato formato, bool totale, double scala, bool arrotonda)
{
    // The label is written before the series is looked up, so a quantity without results still
    // shows its name beside empty cells rather than zeros.
    ScriviCellaTabella(id, riga, 1, etichetta);
    const XmlNode serie = Figlio(fonte, tag);
    if (!serie)
        return;
    // An energy is printed in its caption's unit, from the unit the results
    // keep the series in.
    static const QRegularExpression unitaDidascalia(QStringLiteral("\\[(Wh|kWh|MJ)\\]"));
    // The match is case sensitive and needs the unit in square brackets, so "[KWh]" does not match
    // and the caller's own factor stays in force.
    const QRegularExpressionMatch unita = unitaDidascalia.match(etichetta);
    const std::optional<mUnitaRisultati::Unita> dichiarata = mUnitaRisultati::UnitaSerie(serie);
    // The conversion factor replaces the caller's factor; it is not multiplied by it. A series
    // kept in kWh under a "[Wh]" caption gets 1000. Without a declared unit or a unit in the
    // caption, the factor passed in stands.
    if (unita.hasMatch() && dichiarata) {
        const QString simbolo = unita.captured(1);
        for (const mUnitaRisultati::Unita u : {mUnitaRisultati::Unita::Wh, mUnitaRisultati::Unita::kWh, mUnitaRisultati::Unita::MJ})
            if (mUnitaRisultati::Simbolo(u) == simbolo)
                scala = mUnitaRisultati::Converti(1.0, *dichiarata, u);
    }
    double somma = 0.0;
    // Months are read by attribute position, 0 to 11, not by name, and go to columns 3 to 14. The
    // order of the attributes in the results is therefore part of the format.
    for (int i = 0; i < Mesi; ++i) {
        double v = mGlobalFunctions::LeggiNumero(QStringView(serie.GetAttributeValue(i))) * scala;
        if (arrotonda)
            v = std::nearbyint(v);   // halfway goes to the even number
        // The sum takes the values as scaled, before they are formatted. Without arrotonda the
        // total can differ from the sum of the printed months: 0.4, 0.4 and 0.4 print as 0, 0 and
        // 0, yet add up to 1.2 and print as 1. With arrotonda the total adds the printed whole
        // numbers.
        somma += v;
        ScriviCellaTabella(id, riga, i + 3, FormattaNumero(v, formato));
    }
    if (totale)
        ScriviCellaTabella(id, riga, 2, FormattaNumero(somma, formato));
}

// Writes a row whose label starts with a Greek letter, for ratios, time constants and
// temperatures. It has no total, since adding these over the months would mean nothing, so column
// 2 stays empty. No unit conversion is made either.
void frmStampa::RigaGreca(int id, int riga, const QString& lettera, const QString& dopo, const XmlNode& fonte,
                          const QString& tag, Formato formato, int distanza, const QString& definita)
{
    // The label is typed at the selection, not through ScriviCellaTabella, because it mixes two
    // sizes: the letter at 8 and what follows at punti_. The size is set first so that
    // StampaSimbolo finds it and restores it after the letter.
    SelezionaCellaTabella(id, riga, 1);
    tc_->SetSelectionFontSize(punti_);
    StampaSimbolo(lettera, 8);
    if (!dopo.isEmpty())
        tc_->SetSelectionText(dopo);
    // This spacing replaces, for the whole row, the 60 that CreaTabella gave the table.
    tc_->SetTableCellAttribute(id, riga, 0, AttributoCella::DistanzaSotto, distanza);
    tc_->SetTableCellAttribute(id, riga, 0, AttributoCella::DistanzaSopra, distanza);
    for (int k = 3; k <= ColonneMensili; ++k)
        tc_->SetTableCellAttribute(id, riga, k, AttributoCella::AllineamentoVerticale, 1);
    const XmlNode serie = Figlio(fonte, tag);
    if (!serie)
        return;
    // The same months as the results' grids show.
    const QStringList definenti = definita.isEmpty() ? mReportMensili::SerieDefinenti(tag) : QStringList{definita};
    for (int i = 0; i < Mesi; ++i) {
        // A month without the quantity the efficiency divides by has none:
        // the calculation leaves it at 0, which is no efficiency.
        if (!mReportMensili::MeseDefinito(fonte, definenti, i))
            continue;
        ScriviCellaTabella(id, riga, i + 3,
                              FormattaNumero(mGlobalFunctions::LeggiNumero(QStringView(serie.GetAttributeValue(i))),
                                             formato));
    }
}

void frmStampa::RigaVolume(int id, int riga, const QString& etichetta, const XmlNode& fonte, const QString& delProgetto)
{
    ScriviCellaTabella(id, riga, 1, etichetta);
    // The volume the results hold, else the one typed in the project (the
    // results of a project not yet calculated have none); nothing known
    // prints nothing, never 0.
    QString testo = fonte ? fonte.GetChildContent(QStringLiteral("Vw")) : QString();
    if (testo.trimmed().isEmpty())
        testo = delProgetto;
    if (testo.trimmed().isEmpty())
        return;
    // The volume is held in litres and printed in cubic metres: 150 becomes 0.150. It goes in the
    // total column, as there is one daily figure and not one per month.
    ScriviCellaTabella(id, riga, 2,
                          FormattaNumero(mGlobalFunctions::LeggiNumero(QStringView(testo)) / 1000.0,
                                         Formato::Decimali3));
}

// Shades every second row from the given one to the last: from 3 in a table of 23 rows, that is 3,
// 5 and so on up to 23.
void frmStampa::Ombreggia(int id, int primaRiga)
{
    const int righe = tc_->TableRowCount(id);
    for (int r = primaRiga; r <= righe; r += 2)
        tc_->SetTableCellAttribute(id, r, 0, AttributoCella::Sfondo, int(GrigioChiaro));
}

void frmStampa::AllineaEtichette(int id)
{
    const int righe = tc_->TableRowCount(id);
    for (int r = 1; r <= righe; ++r) {
        SelezionaCellaTabella(id, r, 1);
        tc_->SetParagraphAlignment(0);
    }
}

// Adds up the widths of the first row's cells, so it stands for the table only while its rows
// share the same columns.
int frmStampa::LarghezzaTabella(int id) const
{
    int w = 0;
    const int colonne = tc_->TableColumnCount(id);
    for (int k = 1; k <= colonne; ++k)
        w += tc_->TableCellAttribute(id, 1, k, AttributoCella::Larghezza);
    // A new table without widths of its own spans the text width.
    if (w <= 0)
        w = tc_->PageWidth() - tc_->PageMarginLeft() - tc_->PageMarginRight();
    return w;
}

// Widths are percentages of the table width, read before any of them is changed. The twelve months
// take 7 each, 84 in all, so label and total must add up to 16 to fill the table: callers pass 8
// and 8, or 9 and 7. A width of 10000 gives 700 per month and 800 for each of the other two.
void frmStampa::LarghezzeColonne(int id, double etichetta, double totale)
{
    const int w = LarghezzaTabella(id);
    const int colonne = tc_->TableColumnCount(id);
    for (int k = 3; k <= colonne; ++k)
        tc_->SetTableCellAttribute(id, 0, k, AttributoCella::Larghezza, int(w * 7.0 / 100.0));
    tc_->SetTableCellAttribute(id, 0, 1, AttributoCella::Larghezza, int(w * etichetta / 100.0));
    tc_->SetTableCellAttribute(id, 0, 2, AttributoCella::Larghezza, int(w * totale / 100.0));
}

// --- Zone sections ---------------------------------------------------------------------------

void frmStampa::StampaRiscaldamentoZona(const XmlNode& h, const XmlNode& u, const QString& nomeZona)
{
    // h holds the heat exchanges of the zone and u its effective useful energy. Either may be
    // null, and its rows then keep only their labels.
    Intestazione({T("Fabbisogno di energia termica utile effettiva"), QString(), T("Progetto: ") + fileProgetto_,
                  T("Impianto: ---"), T("Zona termica: ") + nomeZona, T("Sezione: Riscaldamento")});
    // The row count, the fixed row numbers below and the last row given to ChiudiTabella must
    // agree. Inserting a quantity means moving all of them together.
    const int id = TabellaMensile(23);
    const Formato M2 = Formato::Migliaia2, M0 = Formato::Migliaia0;
    // The eight series of the loop fill rows 2 to 9, so the first fixed row after it is 10.
    int r = 2;
    for (auto [etichetta, tag] : {std::pair{"Qd [MJ]", "Qd"}, {"Qg [MJ]", "Qg"}, {"Qu [MJ]", "Qu"},
                                  {"Qa [MJ]", "Qa"}, {"Qve [MJ]", "Qve"}, {"Qxs [MJ]", "Qxs"},
                                  {"Qint [MJ]", "Qint"}, {"Qsol [MJ]", "Qsol"}})
        RigaMensile(id, r++, T(etichetta), h, T(tag), M2, true);
    RigaGreca(id, 10, T("t"), T(" [h]"), h, T("Tau"), M2, 30);
    RigaGreca(id, 11, T("g"), QString(), h, T("Gamma"), Formato::Decimali4, 30);
    RigaGreca(id, 12, T("h"), T("gn"), h, T("Etagn"), Formato::Decimali4, 30);
    RigaMensile(id, 13, T("Qnd [MJ]"), h, T("Qnd"), M2, true);
    RigaMensile(id, 14, T("Qh [Wh]"), u, T("Qh"), M0, true);
    RigaMensile(id, 15, T("QW,lrh [Wh]"), u, T("Qwlrh"), M0, true);
    RigaMensile(id, 16, T("Q'h [Wh]"), u, T("Q1h"), M0, true);
    // Emission and regulation efficiencies exist only in a month with a net
    // need Q'h (none at all in a zone that is not heated).
    RigaGreca(id, 17, T("h"), T("e"), u, T("ne"), Formato::Decimali3, 30, T("Q1h"));
    RigaMensile(id, 18, T("Ql,e [Wh]"), u, T("Qle"), M0, true);
    RigaMensile(id, 19, T("Qaux,e [Wh]"), u, T("Qauxe"), M0, true);
    RigaMensile(id, 20, T("Qaux,e,lrh [Wh]"), u, T("Qauxelrh"), M0, true);
    RigaGreca(id, 21, T("h"), T("rg"), u, T("nrg"), Formato::Decimali3, 30, T("Q1h"));
    RigaMensile(id, 22, T("Ql,rg [Wh]"), u, T("Qlrg"), M0, true);
    RigaMensile(id, 23, T("Qhr [Wh]"), u, T("Qhr"), M0, true);

    AllineaEtichette(id);
    ChiudiTabella(id, 23, 3, false, 8, 8);
}

void frmStampa::StampaRaffrescamentoZona(const XmlNode& h, const QString& nomeZona)
{
    Intestazione({T("Fabbisogno ideale di energia termica"), QString(), T("Progetto: ") + fileProgetto_,
                  T("Impianto: ---"), T("Zona termica: ") + nomeZona, T("Sezione: Raffrescamento")});
    // One heading and 13 quantities. The last two rows both come from the "Qnd" series, first in
    // MJ and then in Wh.
    const int id = TabellaMensile(14);
    const Formato M2 = Formato::Migliaia2;
    int r = 2;
    for (auto [etichetta, tag] : {std::pair{"Qd [MJ]", "Qd"}, {"Qg [MJ]", "Qg"}, {"Qu [MJ]", "Qu"},
                                  {"Qa [MJ]", "Qa"}, {"Qve [MJ]", "Qve"}, {"Qxs [MJ]", "Qxs"},
                                  {"Qint [MJ]", "Qint"}, {"Qsol [MJ]", "Qsol"}})
        RigaMensile(id, r++, T(etichetta), h, T(tag), M2, true);
    RigaGreca(id, 10, T("t"), T(" [h]"), h, T("Tau"), M2, 30);
    RigaGreca(id, 11, T("g"), QString(), h, T("Gamma"), Formato::Decimali4, 30);
    RigaGreca(id, 12, T("h"), T("gn"), h, T("Etagn"), Formato::Decimali4, 30);
    RigaMensile(id, 13, T("Qnd [MJ]"), h, T("Qnd"), M2, true);
    // MJ to Wh, each month a whole number before it is summed.
    RigaMensile(id, 14, T("Qc [Wh]"), h, T("Qnd"), Formato::Migliaia0, true, 1000.0 / 3.6, true);

    ChiudiTabella(id, 14, 3, true, 0, 0);
}

// Draws one table for the delivery of hot water and, when the zone has its own water heater, a
// second one for distribution, storage and generation. The closing lines and shading are set by
// hand at the end, because the two tables have to look like one.
void frmStampa::StampaAcsZona(const XmlNode& zona, const QString& nomeZona, const QString& volumeProgetto)
{
    Intestazione({T("Fabbisogno di energia termica per la produzione di acqua calda sanitaria"), QString(),
                  T("Progetto: ") + fileProgetto_, T("Impianto: ---"), T("Zona termica: ") + nomeZona,
                  T("Sezione: Acqua calda sanitaria")});
    const int id1 = TabellaMensile(5);
    const Formato M0 = Formato::Migliaia0, D3 = Formato::Decimali3;
    RigaVolume(id1, 2, T("Vw [m³/G]"), zona, volumeProgetto);
    RigaMensile(id1, 3, T("Qh,W [Wh]"), zona, T("Qhw"), M0, true);
    RigaMensile(id1, 4, T("Ql,W,er [Wh]"), zona, T("QlWer"), M0, true);
    RigaGreca(id1, 5, T("h"), T("W,er"), zona, T("Etaer"), D3, 30);

    // Stays 0 when there is no second table, and the closing steps below test it to decide which
    // table is the last. Table ids start above 10, so 0 cannot be a real one.
    int id2 = 0;
    if (zona && Vero(zona.GetChildContent(QStringLiteral("ScaldaAcqua")))) {
        // The selection is still inside the first table after its rows were written, and the title
        // table must start below it.
        CaretDopoTabella(id1);
        const int titolo = CreaTabella(1, 1);
        ScriviCellaTabella(titolo, 1, 1, T("Produzione di acqua calda sanitaria con scaldaacqua autonomo"));
        SelezionaCellaTabella(titolo, 1, 1);
        tc_->SetSelectionBold(true);
        CaretDopoTabella(titolo);
        tc_->SetSelectionBold(false);
        tc_->SetParagraphAlignment(2);
        // This grid has no heading row: its nine rows hold data from row 1, under the months
        // already named in the first table.
        id2 = CreaTabella(9, ColonneMensili);
        tc_->SetParagraphAlignment(0);
        RigaMensile(id2, 1, T("Ql,W,d [Wh]"), zona, T("QlWd"), M0, true);
        RigaGreca(id2, 2, T("h"), T("W,d"), zona, T("EtaD"), D3, 15);
        RigaMensile(id2, 3, T("Qlrh,W,d [Wh]"), zona, T("QrhWd"), M0, true);
        RigaMensile(id2, 4, T("Ql,W,s [Wh]"), zona, T("QlWs"), M0, true);
        RigaGreca(id2, 5, T("h"), T("W,s"), zona, T("Etas"), D3, 15);
        RigaMensile(id2, 6, T("Qlrh,W,s [Wh]"), zona, T("QrhWs"), M0, true);
        RigaMensile(id2, 7, T("Ql,W,gn [Wh]"), zona, T("QlWgn"), M0, true);
        RigaGreca(id2, 8, T("h"), T("W,gn"), zona, T("Etagn"), D3, 15);
        RigaMensile(id2, 9, T("Qp,W [Wh]"), zona, T("QpW"), M0, true);
    }

    // The bottom line belongs to the last row of whichever table ends the section: row 9 of the
    // second, or row 5 of the first when it stands alone.
    tc_->SetTableCellAttribute(id1, 1, 0, AttributoCella::LineaSotto, 1);
    if (id2)
        tc_->SetTableCellAttribute(id2, 9, 0, AttributoCella::LineaSotto, 1);
    else
        tc_->SetTableCellAttribute(id1, 5, 0, AttributoCella::LineaSotto, 1);
    tc_->SetTableCellAttribute(id1, 1, 0, AttributoCella::Sfondo, int(GrigioIntestazione));
    tc_->SetTableCellAttribute(id1, 3, 0, AttributoCella::Sfondo, int(GrigioChiaro));
    tc_->SetTableCellAttribute(id1, 5, 0, AttributoCella::Sfondo, int(GrigioChiaro));
    if (id2) {
        Ombreggia(id2, 1);
        AllineaEtichette(id2);
    }
    AllineaEtichette(id1);
    CaretDopoTabella(id2 ? id2 : id1);
    // A line break follows the last table so that the note below, or the next page break, is
    // written in a paragraph outside it.
    tc_->SetSelectionText(QStringLiteral("\r\n"));
    // A dwelling without its DHW need: the figures above stand on no need.
    if (zona && zona.HasChildWithTag(QStringLiteral("Avviso"))) {
        tc_->SetSelectionBold(true);
        tc_->SetSelectionText(mIndicatori::NotaSenzaFabbisognoAcs(nomeZona) + QStringLiteral("\r\n"));
        tc_->SetSelectionBold(false);
    }
}

// --- Plant sections ------------------------------------------------------------------------

void frmStampa::StampaImpiantoAcs(const XmlNode& risultati)
{
    // The plant tables leave out the "Zona termica" line, since their figures belong to the whole
    // building.
    Intestazione({T("Fabbisogno di energia termica"), QString(), T("Progetto: ") + fileProgetto_,
                  T("Impianto: ---"), T("Sezione: Acqua calda sanitaria")});
    const int id = TabellaMensile(18);
    const XmlNode p = Percorso(risultati, {"Acqua_Calda_Sanitaria", "Impianto_Centralizzato"});
    const Formato M0 = Formato::Migliaia0, D3 = Formato::Decimali3;
    // No project volume is passed as a substitute here, so without a volume in the results the
    // cell stays empty.
    RigaVolume(id, 2, T("Vw [m³/G]"), p, QString());
    RigaMensile(id, 3, T("Qh,w [Wh]"), p, T("Qhw"), M0, true);
    RigaGreca(id, 4, T("h"), T("W,er"), p, T("Etaer"), D3, 30);
    RigaMensile(id, 5, T("Ql,W,er [Wh]"), p, T("QlWer"), M0, true);
    RigaGreca(id, 6, T("h"), T("W,d"), p, T("EtaD"), D3, 30);
    RigaMensile(id, 7, T("Ql,W,d [Wh]"), p, T("QlWd"), M0, true);
    RigaMensile(id, 8, T("QW,d,lrh [Wh]"), p, T("QrhWd"), M0, true);
    RigaMensile(id, 9, T("Qaux,W,d [Wh]"), p, T("Qauxd"), M0, true);
    RigaMensile(id, 10, T("Qaux,W,d,lrh [Wh]"), p, T("Qauxdlrh"), M0, true);
    RigaGreca(id, 11, T("h"), T("W,s"), p, T("Etas"), D3, 30);
    RigaMensile(id, 12, T("Ql,W,s [Wh]"), p, T("QlWs"), M0, true);
    RigaMensile(id, 13, T("QW,s,lrh [Wh]"), p, T("QrhWs"), M0, true);
    RigaGreca(id, 14, T("h"), T("W,pp"), p, T("Etapp"), D3, 30);
    RigaMensile(id, 15, T("Ql,W,pp [Wh]"), p, T("QlWdpp"), M0, true);
    RigaMensile(id, 16, T("QW,pp,lrh [Wh]"), p, T("QrhWdpp"), M0, true);
    RigaMensile(id, 17, T("Qaux,W,pp [Wh]"), p, T("Qauxdpp"), M0, true);
    RigaMensile(id, 18, T("Qaux,W,pp,lrh [Wh]"), p, T("Qauxdlrhpp"), M0, true);

    // The generator row, when the heating generator also makes the hot water.
    bool combinato = true;
    const XmlNode gruppo = Percorso(risultati, {"Gruppo_Termico", "Riscaldamento"});
    if (gruppo)
        combinato = Vero(gruppo.GetChildContent(QStringLiteral("Combinato")));
    const XmlNode fabbisogno = Figlio(risultati, QStringLiteral("Fabbisogno_Termico"));
    if (combinato && fabbisogno) {
        // The table ends at row 18 before this step. The count 0 is turned into 1 row, and ultima
        // comes back as 19, the row the generator output is written to.
        int ultima = tc_->TableRowCount(id), quante = 0;
        AggiungiRigheTabella(id, ultima, ColonneMensili, quante, 0);
        const XmlNode acs = Figlio(fabbisogno, QStringLiteral("Acqua_Calda_Sanitaria"));
        if (acs)
            RigaMensile(id, ultima, T("Qgn,out [Wh]"), acs, T("Qgnout"), M0, true);
    }

    // Read again from the table because it has 18 or 19 rows depending on the step above; the
    // closing line must fall on the real last row.
    const int righe = tc_->TableRowCount(id);
    ChiudiTabella(id, righe, 1, true, 9, 7);
    // The building's hot water includes the dwellings without their need.
    const QStringList senzaFabbisogno = mIndicatori::ZoneSenzaFabbisognoAcs(risultati);
    if (!senzaFabbisogno.isEmpty()) {
        tc_->SetSelectionBold(true);
        for (const QString& zona : senzaFabbisogno)
            tc_->SetSelectionText(mIndicatori::NotaSenzaFabbisognoAcs(zona) + QStringLiteral("\r\n"));
        tc_->SetSelectionBold(false);
    }
}

void frmStampa::StampaImpiantoRiscaldamento(const XmlNode& risultati)
{
    Intestazione({T("Fabbisogno di energia termica"), QString(), T("Progetto: ") + fileProgetto_,
                  T("Impianto: ---"), T("Sezione: Riscaldamento")});
    const int id = TabellaMensile(19);
    // Three sources feed this table: h is the heating need, a the hot-water need and g the heat
    // generator. They are looked up separately, so one of them missing empties only its own rows.
    const XmlNode h = Percorso(risultati, {"Fabbisogno_Termico", "Riscaldamento"});
    const XmlNode a = Percorso(risultati, {"Fabbisogno_Termico", "Acqua_Calda_Sanitaria"});
    const XmlNode g = Percorso(risultati, {"Gruppo_Termico", "Riscaldamento"});
    const Formato M0 = Formato::Migliaia0, D3 = Formato::Decimali3;
    RigaGreca(id, 2, T("h"), T("d"), h, T("EtaD"), D3, 30);
    RigaMensile(id, 3, T("Qd,l [Wh]"), h, T("Qld"), M0, true);
    RigaMensile(id, 4, T("Qd,lrh [Wh]"), h, T("Qrhd"), M0, true);
    RigaMensile(id, 5, T("Qd,aux [Wh]"), h, T("Qauxd"), M0, true);
    RigaMensile(id, 6, T("Qd,aux,lrh [Wh]"), h, T("Qauxdlrh"), M0, true);
    RigaGreca(id, 7, T("h"), T("s"), h, T("Etas"), D3, 30);
    RigaMensile(id, 8, T("Qs,l [Wh]"), h, T("Qls"), M0, true);
    RigaMensile(id, 9, T("Qs,lrh [Wh]"), h, T("Qrhs"), M0, true);
    RigaMensile(id, 10, T("QH,gn,out [Wh]"), h, T("Qgnout"), M0, true);
    // The hot water asked of a generator dedicated to it is not this one's:
    // the row stays, empty.
    bool combinato = true;
    // With no generator data, or data without the "Combinato" child, the generator counts as
    // shared and the hot-water row is filled.
    if (g && g.HasChildWithTag(QStringLiteral("Combinato")))
        combinato = Vero(g.GetChildContent(QStringLiteral("Combinato")));
    RigaMensile(id, 11, T("QW,gn,out [Wh]"), combinato ? a : XmlNode(), T("Qgnout"), M0, true);
    RigaMensile(id, 12, T("Qgn,out [Wh]"), g, T("Qgnout"), M0, true);
    RigaGreca(id, 13, T("h"), T("gn"), g, T("Etagn"), D3, 30);
    RigaGreca(id, 14, T("q"), T("a,gn [°C]"), g, T("Tagn"), Formato::Migliaia2, 30);
    RigaMensile(id, 15, T("Qgn,lt [Wh]"), g, T("Qgnlt"), M0, true);
    RigaMensile(id, 16, T("Qbr [Wh]"), g, T("Qbr"), M0, true);
    RigaMensile(id, 17, T("Qaf [Wh]"), g, T("Qaf"), M0, true);
    RigaMensile(id, 18, T("Qgn,aux [Wh]"), g, T("Qgnaux"), M0, true);
    RigaMensile(id, 19, T("Qgn,in [Wh]"), g, T("Qgnin"), M0, true);

    AllineaEtichette(id);
    ChiudiTabella(id, 19, 1, false, 8, 8);
}

void frmStampa::StampaImpiantoRaffrescamento(const XmlNode& risultati)
{
    Intestazione({T("Fabbisogno di energia termica"), QString(), T("Progetto: ") + fileProgetto_,
                  T("Impianto: ---"), T("Sezione: Raffrescamento")});
    // One heading row and one quantity, so the closing line of the table falls on row 2.
    const int id = TabellaMensile(2);
    RigaMensile(id, 2, T("Qc [Wh]"), Percorso(risultati, {"Fabbisogno_Termico", "Raffrescamento"}), T("Qc"),
                Formato::Migliaia0, true);
    AllineaEtichette(id);
    ChiudiTabella(id, 2, 1, false, 8, 8);
}

void frmStampa::StampaTabelleEnergiaPrimaria(const XmlNode& risultati)
{
    Intestazione({T("Fabbisogno di energia primaria"), QString(), T("Progetto: ") + fileProgetto_,
                  T("Impianto: ---")});
    const int id = TabellaMensile(9);
    const XmlNode p = Figlio(risultati, QStringLiteral("Fabbisogno_Energia_Primaria"));
    const Formato M0 = Formato::Migliaia0;
    // The seven series of the loop take rows 2 to 8, which leaves row 9 for the total repeated in
    // the larger unit.
    int r = 2;
    for (auto [etichetta, tag] : {std::pair{"QH,p [Wh]", "QHc"}, {"QW,p [Wh]", "QWc"}, {"Qaux,H [Wh]", "QHaux"},
                                  {"Qaux,W [Wh]", "QWaux"}, {"Qaux,p,H [Wh]", "QpHaux"},
                                  {"Qaux,p,W [Wh]", "QpWaux"}, {"Qp [Wh]", "Qp"}})
        RigaMensile(id, r++, T(etichetta), p, T(tag), M0, true);
    // The same series as row 8, divided by 1000. The caption is written "[KWh]", which the unit
    // pattern of RigaMensile does not match, so this factor is the one applied.
    RigaMensile(id, 9, T("Qp [KWh]"), p, T("Qp"), M0, true, 1.0 / 1000.0);

    AllineaEtichette(id);
    ChiudiTabella(id, 9, 1, false, 8, 8);
}

// --- Glossary -------------------------------------------------------------------------------

namespace {

// The letter is the plain Latin one that StampaSimbolo turns into its Greek character, as the
// Symbol font maps "h" to eta. The texts are never null: an empty string marks what an entry
// lacks, and the printing tests the first character.
struct VoceGlossario {
    const char* lettera;    // "" for a plain symbol
    const char* simbolo;    // the symbol, or what follows the Greek letter
    const char* definizione;
    const char* unita;
};

// Printed from top to bottom exactly as listed, one row per entry. Symbols that belong to more
// than one section appear more than once, as "W,er" does, since nothing removes duplicates.
const VoceGlossario Glossario[] = {
    {"", "Vw", "Volume dell'acqua richiesta", "[m³/G]"},
    {"", "Qh,W", "Fabbisogno di energia termica per la produzione di acqua calda sanitaria", "[Wh]"},
    {"", "Ql,W,er", "Perdite totali nel sottosistema di erogazione", "[Wh]"},
    {"h", "W,er", "Rendimento di erogazione", ""},
    {"", "Ql,W,d", "Perdite totali del sottosistema di distribuzione", "[Wh]"},
    {"h", "W,d", "Rendimento di distribuzione", ""},
    {"", "Qlrh,W,d", "Perdite recuperate dal sottosistema di distribuzione", "[Wh]"},
    {"", "Ql,W,s", "Perdite totali nel sottosistema di accumulo", "[Wh]"},
    {"h", "W,s", "Rendimento di accumulo", ""},
    {"", "Qlrh,W,s", "Perdite recuperate dal sottosistema di accumulo", "[Wh]"},
    {"", "Ql,W,gn", "Perdite totali nel sottosistema di generazione", "[Wh]"},
    {"h", "W,gn", "Rendimento di generazione", ""},
    {"", "Qp,W", "Fabbisogno di energia per la produzione di acqua calda sanitaria", "[Wh]"},
    {"", "Qd", "Flusso termico per trasmissione con l'ambiente esterno", "[MJ]"},
    {"", "Qg", "Flusso termico per trasmissione con il terreno", "[MJ]"},
    {"", "Qu", "Flusso termico per trasmissione con ambienti non climatizzati", "[MJ]"},
    {"", "Qa", "Flusso termico per trasmissione con zone climatizzate a temperatura diversa", "[MJ]"},
    {"", "Qve", "Flusso termico per ventilazione", "[MJ]"},
    {"", "Qxs", "Extra flusso termico per radiazione infrarossa verso la volta celeste", "[MJ]"},
    {"", "Qint", "Flusso termico prodotto da sorgenti di calore interne", "[MJ]"},
    {"", "Qsol", "Flusso termico di origine solare", "[MJ]"},
    {"t", "", "Costante di tempo", "[h]"},
    {"g", "", "Rapporto apporti/dispersioni", ""},
    {"h", "gn", "Fattore di utilizzazione degli apporti termici", ""},
    {"", "Qnd", "Fabbisogno ideale di energia termica utile", "[MJ]"},
    {"", "Qh", "Fabbisogno ideale di energia termica utile", "[Wh]"},
    {"", "QW,lrh", "Perdite recuperate dal sistema acqua calda sanitaria", "[Wh]"},
    {"", "Q'h", "Fabbisogno ideale netto per riscaldamento", "[Wh]"},
    {"h", "e", "Rendimento di emissione", ""},
    {"", "Ql,e", "Perdite totali del sottosistema di emissione", "[Wh]"},
    {"", "Qaux,e", "Fabbisogno di energia elettrica nel sottosistema di emissione", "[Wh]"},
    {"", "Qaux,e,lrh", "Energia termica recuperata nel sottosistema di emissione", "[Wh]"},
    {"h", "rg", "Rendimento di regolazione", ""},
    {"", "Ql,rg", "Perdite totali del sottosistema di regolazione", "[Wh]"},
    {"", "Qhr", "Fabbisogno di energia termica utile effettiva", "[Wh]"},
    {"", "Qc", "Fabbisogno ideale di energia termica", "[Wh]"},
    {"h", "W,er", "Rendimento di erogazione", ""},
    {"", "QW,d,lrh", "Energia termica recuperata nel sottosistema di distribuzione", "[Wh]"},
    {"", "Qaux,W,d", "Fabbisogno di energia elettrica nel sottosistema di distribuzione", "[Wh]"},
    {"", "Qaux,W,d,lrh", "Energia termica recuperata dall'energia elettrica della distribuzione", "[Wh]"},
    {"", "QW,s,lrh", "Energia termica recuperata nel sottosistema di accumulo", "[Wh]"},
    {"h", "W,pp", "Rendimento del circuito primario", ""},
    {"", "Ql,W,pp", "Perdite totali del sottosistema circuito primario", "[Wh]"},
    {"", "QW,pp,lrh", "Energia termica recuperata nel sottosistema circuito primario", "[Wh]"},
    {"", "Qaux,W,pp", "Fabbisogno di energia elettrica nel sottosistema circuito primario", "[Wh]"},
    {"", "Qaux,W,pp,lrh", "Energia termica recuperata dall'energia elettrica del circuito primario", "[Wh]"},
    {"", "Qgn,out", "Energia termica utile prodotta dal generatore", "[Wh]"},
    {"h", "d", "Rendimento di distribuzione", ""},
    {"", "Qd,l", "Perdite totali del sottosistema di distribuzione", "[Wh]"},
    {"", "Qd,lrh", "Energia termica recuperata nel sottosistema di distribuzione", "[Wh]"},
    {"", "Qd,aux", "Fabbisogno di energia elettrica nel sottosistema di distribuzione", "[Wh]"},
    {"", "Qd,aux,lrh", "Energia termica recuperata dall'energia elettrica della distribuzione", "[Wh]"},
    {"h", "s", "Rendimento di accumulo", ""},
    {"", "Qs,l", "Perdite totali del sottosistema di accumulo", "[Wh]"},
    {"", "Qs,lrh", "Energia termica recuperata nel sottosistema di accumulo", "[Wh]"},
    {"", "QH,gn,out", "Energia termica utile richiesta al generatore per riscaldamento", "[Wh]"},
    {"", "QW,gn,out", "Energia termica utile richiesta al generatore per acqua calda sanitaria", "[Wh]"},
    {"", "Qgn,out", "Energia termica utile prodotta dal generatore", "[Wh]"},
    {"q", "a,gn", "Temperatura del locale di installazione del generatore", "[°C]"},
    {"", "Qgn,l,t", "Perdite totali nel sottosistema di generazione", "[Wh]"},
    {"", "Qbr", "Energia termica recuperata dall'energia elettrica assorbita dal bruciatore", "[Wh]"},
    {"", "Qaf", "Energia termica recuperata dall'energia elettrica assorbita da ausiliari", "[Wh]"},
    {"", "Qgn,aux", "Fabbisogno di energia elettrica per il funzionamento degli ausiliari", "[Wh]"},
    {"", "Qgn,in", "Fabbisogno di energia per la combustione", "[Wh]"},
    {"", "QH,p", "Fabbisogno di energia primaria per riscaldamento", "[Wh]"},
    {"", "QW,p", "Fabbisogno di energia primaria per acqua calda sanitaria", "[Wh]"},
    {"", "Qaux,H", "Fabbisogno di energia elettrica per ausiliari del riscaldamento", "[Wh]"},
    {"", "Qaux,W", "Fabbisogno di energia elettrica per ausiliari acqua calda sanitaria", "[Wh]"},
    {"", "Qaux,p,H", "Fabbisogno di energia primaria per il funzionamento degli ausiliari del riscaldamento", "[Wh]"},
    {"", "Qaux,p,W", "Fabbisogno di energia primaria per il funzionamento degli ausiliari dell'acs", "[Wh]"},
    {"", "Qp", "Fabbisogno di energia primaria", "[Wh]"},
};

} // namespace

// Builds the glossary as a table that starts with one row and grows by a row per entry. It sets
// punti_ to 8 for its own cells, replacing the 7 left by the sections before it.
void frmStampa::StampaSimboliDefinizioni()
{
    tc_->SetSelectionFontSize(8);
    tc_->SetSelectionBold(false);
    const int titolo = CreaTabella(1, 1);
    tc_->SetSelectionFontSize(8);
    punti_ = 8;
    ScriviCellaTabella(titolo, 1, 1, T("SIMBOLI, DEFINIZIONI E UNITA' DI MISURA"));
    SelezionaCellaTabella(titolo, 1, 1);
    tc_->SetParagraphAlignment(2);
    tc_->SetSelectionBold(true);
    int w = tc_->TableCellAttribute(titolo, 0, 0, AttributoCella::Larghezza);
    // Without a width of its own the title table is taken to span the text area. The glossary
    // columns then get 30, 50 and 20 percent of that width.
    if (w <= 0)
        w = tc_->PageWidth() - tc_->PageMarginLeft() - tc_->PageMarginRight();
    CaretDopoTabella(titolo);
    tc_->SetSelectionBold(false);
    tc_->SetSelectionText(QStringLiteral("\r\n\r\n"));
    tc_->SetParagraphAlignment(0);

    // The table is created with the row of the first entry already in it, so the loop adds a row
    // only from the second entry on.
    const int id = CreaTabella(1, 3);
    tc_->SetTableCellAttribute(id, 0, 1, AttributoCella::Larghezza, int(w * 30.0 / 100.0));
    tc_->SetTableCellAttribute(id, 0, 2, AttributoCella::Larghezza, int(w * 50.0 / 100.0));
    tc_->SetTableCellAttribute(id, 0, 3, AttributoCella::Larghezza, int(w * 20.0 / 100.0));

    bool prima = true;
    for (const VoceGlossario& v : Glossario) {
        int riga = tc_->TableRowCount(id);
        if (!prima) {
            int quante = 0;
            // riga is passed by reference and comes back as the number of the new row: 1 becomes 2
            // for the second entry. The writes below depend on that.
            AggiungiRigheTabella(id, riga, 3, quante, 8);
        }
        if (*v.lettera == 0) {
            ScriviCellaTabella(id, riga, 1, T(v.simbolo));
            ScriviCellaTabella(id, riga, 2, T(v.definizione));
            ScriviCellaTabella(id, riga, 3, T(v.unita));
        } else {
            // An entry with a Greek letter is typed in two parts, as in RigaGreca, with the letter
            // at 9 and the rest at 8. Its empty unit is not written, as for the efficiencies.
            SelezionaCellaTabella(id, riga, 1);
            tc_->SetSelectionFontSize(punti_);
            StampaSimbolo(T(v.lettera), 9);
            if (*v.simbolo)
                tc_->SetSelectionText(T(v.simbolo));
            tc_->SetTableCellAttribute(id, riga, 0, AttributoCella::DistanzaSotto, 30);
            tc_->SetTableCellAttribute(id, riga, 0, AttributoCella::DistanzaSopra, 30);
            ScriviCellaTabella(id, riga, 2, T(v.definizione));
            if (*v.unita)
                ScriviCellaTabella(id, riga, 3, T(v.unita));
            for (int k = 2; k <= 3; ++k)
                tc_->SetTableCellAttribute(id, riga, k, AttributoCella::AllineamentoVerticale, 1);
        }
        // Done once, while the table still has its single row, and the caret is then put back
        // where it was.
        if (prima) {
            const int posizione = tc_->SelectionStart();
            SelezionaCellaTabella(id, 1, 3);
            tc_->SetParagraphAlignment(2);
            tc_->SetSelectionStart(posizione);
            tc_->SetSelectionLength(0);
            prima = false;
        }
    }
    Ombreggia(id, 1);
    CaretDopoTabella(id);
    tc_->SetSelectionText(QStringLiteral("\r\n"));
}

// --- Entry, drivers, footer -------------------------------------------------------------------

void frmStampa::InterruzionePagina()
{
    // The break is set on the current paragraph and cleared after the line break has opened a new
    // one. Left on, it would also apply to the text that follows and start further pages.
    tc_->SetPageBreakBefore(true);
    tc_->SetSelectionText(QStringLiteral("\r\n"));
    tc_->SetPageBreakBefore(false);
}

namespace {

// The daily hot-water volume [l] the zone's page holds: the sum of its needs;
// "" when none is typed.
QString VolumeAcsProgetto(const XmlNode& zone, const QString& nome)
{
    // The first zone with that description decides the result, even when it holds no volume. Zones
    // are matched by description because the report lists them by that name.
    for (int i = 0; zone && i < zone.GetNumChildren(); ++i) {
        const XmlNode z = zone.GetChild(i);
        if (z.GetTag() != QLatin1String("Zona") || z.GetChildContent(QStringLiteral("Descrizione")) != nome)
            continue;
        const XmlNode fabbisogno = Percorso(z, {"Acqua_Calda_Sanitaria", "Fabbisogno_ACS"});
        double somma = 0.0;
        // Tells a typed zero from nothing typed: needs of 120 and 80.5 give "200.5", a single 0
        // gives "0", and none gives the empty text, for which RigaVolume prints nothing.
        bool scritto = false;
        for (int k = 0; fabbisogno && k < fabbisogno.GetNumChildren(); ++k) {
            const QString vw = fabbisogno.GetChild(k).GetChildContent(QStringLiteral("Vw"));
            if (vw.trimmed().isEmpty())
                continue;
            somma += mGlobalFunctions::LeggiNumero(QStringView(vw));
            scritto = true;
        }
        return scritto ? QString::number(somma, 'g', 15) : QString();
    }
    return {};
}

} // namespace

void frmStampa::StampaZone(const XmlNode& progetto, bool riscaldamento, bool raffrescamento, bool acs)
{
    // The results are read from inside the project document. If they are absent, all the nodes
    // below are null and the pages still come out, with labels and no figures.
    const XmlNode risultati = Figlio(progetto, QStringLiteral("Output_11300"));
    const XmlNode scambi = Figlio(risultati, QStringLiteral("Scambi_Termici"));
    const XmlNode utile = Figlio(risultati, QStringLiteral("Energia_Termica_Utile_Effettiva"));
    const XmlNode acqua = Figlio(risultati, QStringLiteral("Acqua_Calda_Sanitaria"));
    tc_->SetParagraphAlignment(0);
    tc_->SetSelectionStart(-1);
    tc_->SetSelectionLength(0);

    // The zones and their order come from the project, not from the results. A zone's description
    // must equal the id of its results exactly, otherwise its tables stay empty.
    QStringList nomi;
    const XmlNode zone = Figlio(progetto, QStringLiteral("Zone"));
    if (zone)
        for (int i = 0; i < zone.GetNumChildren(); ++i) {
            const XmlNode z = zone.GetChild(i);
            if (z.GetTag() == QLatin1String("Zona"))
                nomi << z.GetChildContent(QStringLiteral("Descrizione"));
        }
    int scritte = 0;
    for (const QString& nome : nomi) {
        // A zone's tables at a time: the progress moves zone by zone.
        Avanzamento(scritte++, int(nomi.size()));
        if (acs) {
            InterruzionePagina();
            // Hot-water results are searched only below the "Zone" child. The heat exchanges and
            // the useful energy go through ElencoZone, which also accepts zones held directly by
            // the section.
            StampaAcsZona(ZonaConId(Figlio(acqua, QStringLiteral("Zone")), nome), nome, VolumeAcsProgetto(zone, nome));
        }
        const XmlNode zs = ZonaConId(ElencoZone(scambi), nome);
        const XmlNode zu = ZonaConId(ElencoZone(utile), nome);
        if (riscaldamento) {
            InterruzionePagina();
            // The useful energy is passed only when the zone's heat exchanges were found, so a
            // page never mixes filled rows from one source with an absent other.
            StampaRiscaldamentoZona(Figlio(zs, QStringLiteral("Riscaldamento")),
                                    zs ? Figlio(zu, QStringLiteral("Riscaldamento")) : XmlNode(), nome);
        }
        if (raffrescamento) {
            InterruzionePagina();
            StampaRaffrescamentoZona(Figlio(zs, QStringLiteral("Raffrescamento")), nome);
        }
    }
}

void frmStampa::StampaEdificio(const XmlNode& progetto, bool riscaldamento, bool raffrescamento, bool acs,
                               bool energiaPrimaria)
{
    const XmlNode risultati = Figlio(progetto, QStringLiteral("Output_11300"));
    tc_->SetParagraphAlignment(0);
    tc_->SetSelectionStart(-1);
    tc_->SetSelectionLength(0);
    tc_->SetSelectionFontSize(6);
    // A section's tables at a time: on a large project they take a while,
    // and the progress moves section by section as it does zone by zone.
    const int sezioni = int(acs) + int(riscaldamento) + int(raffrescamento) + int(energiaPrimaria) + 1;
    int scritte = 0;
    if (acs) {
        Avanzamento(scritte++, sezioni);
        InterruzionePagina();
        StampaImpiantoAcs(risultati);
    }
    if (riscaldamento) {
        Avanzamento(scritte++, sezioni);
        InterruzionePagina();
        StampaImpiantoRiscaldamento(risultati);
    }
    if (raffrescamento) {
        Avanzamento(scritte++, sezioni);
        InterruzionePagina();
        StampaImpiantoRaffrescamento(risultati);
    }
    if (energiaPrimaria) {
        Avanzamento(scritte++, sezioni);
        InterruzionePagina();
        StampaTabelleEnergiaPrimaria(risultati);
    }
    Avanzamento(scritte, sezioni);
    InterruzionePagina();
    StampaSimboliDefinizioni();
}

void frmStampa::InserisciNumeroPagina(int id, int riga, int colonna)
{
    // The start of the cell is read before the text is written and serves both steps. "Pagina " is
    // 7 characters long, so the field goes at the start plus 7, right after the blank.
    const int inizio = tc_->TableCellStart(id, riga, colonna);
    tc_->SetSelectionStart(inizio - 1);
    tc_->SetSelectionLength(0);
    tc_->SetTableCellText(id, riga, colonna, QStringLiteral("Pagina "));
    tc_->SetSelectionStart(inizio - 1 + 7);
    tc_->SetSelectionLength(0);
    // The "1" is only the field's initial text; its kind makes it a page number. The kind is set
    // only after a successful insertion, since it applies to the control's current field.
    if (tc_->InsertField(QStringLiteral("1")) > 0)
        tc_->SetFieldKind(TipoCampo::NumeroPagina);
}

void frmStampa::ImpostaPiePagina(const XmlNode& risultati, bool conData)
{
    // Without results the date is empty, and the footer prints its label alone.
    const QString data = risultati ? risultati.GetChildContent(QStringLiteral("Data_Elaborazione")) : QString();
    const int larghezza = tc_->PageWidth() - tc_->PageMarginLeft() - tc_->PageMarginRight();
    // From here to the return to the main text at the end, everything is written into the footer.
    // Leaving early would send later text there too.
    tc_->SetHeaderFooterActive(Parte::PiePagina);
    tc_->SetHeaderFooter(Parte::PiePagina);
    tc_->SetHeaderFooterSelect(Parte::PiePagina);
    tc_->SetSelectionFontSize(9);
    const int id = CreaTabella(2, 2);
    // The first row holds no text. Its cells get size 3 so that it stays a thin gap above the line
    // drawn over row 2.
    SelezionaCellaTabella(id, 1, 1);
    tc_->SetSelectionFontSize(3);
    SelezionaCellaTabella(id, 1, 2);
    tc_->SetSelectionFontSize(3);
    // Gives the date the footer's own size; otherwise it would take the size left by the last
    // section printed.
    punti_ = 9;
    if (conData)
        ScriviCellaTabella(id, 2, 1, T("Data elaborazione: ") + data);
    InserisciNumeroPagina(id, 2, 2);
    SelezionaCellaTabella(id, 2, 2);
    tc_->SetParagraphAlignment(1);
    tc_->SetTableCellAttribute(id, 2, 1, AttributoCella::Larghezza, int(larghezza * 50.0 / 100.0));
    tc_->SetTableCellAttribute(id, 2, 0, AttributoCella::LineaSopra, 1);
    tc_->SetSelectionLength(0);
    // Selection and editing both go back to the main text, so that whoever uses the control next
    // does not work in the footer.
    tc_->SetHeaderFooterSelect(Parte::Principale);
    tc_->SetHeaderFooterActive(Parte::ModificaPrincipale);
}

// Produces the whole report in the given control. It returns false when the project cannot be
// built, and in that case the control has not been touched. Only the value 3 of stampa prints the
// tables; any other leaves a page with just the footer.
bool frmStampa::CreaAnteprimaTotali(int stampa, bool stampaRiscaldamento, bool stampaRaffrescamento,
                                    bool stampaAcs, bool stampaEnergiaPrimaria, TextControl& controllo)
{
    // An override cursor exists only in a graphical application, so a run without one skips it.
    // Puntatore makes the same test on leaving, which keeps set and restore in pairs on every
    // return.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    struct Puntatore {
        ~Puntatore()
        {
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                QGuiApplication::restoreOverrideCursor();
        }
    } puntatore;

    // The project built for its values, the zones' tables, the building's.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 100);
    Avanzamento(0, 1);
    // This must come before any reading, because the tables are filled from the documents it
    // builds.
    if (!mFileOp::CostruisciProgetto(*progetto_))
        return false;
    tratto.emplace(100, 150);
    ContestoApplicazione& contesto = progetto_->Contesto();
    // Both values live in the object, so they are reset for every run. Otherwise a second report
    // would go on from the last table id and font size of the first.
    idTabella_ = 10;
    punti_ = 0;
    const QString cartella = progetto_->CartellaProgetto;
    // The path shown in the captions is folder, slash, name and ".xml"; a project without a folder
    // shows only its file name.
    ImpostaDestinazione(controllo, (cartella.isEmpty() ? QString() : cartella + u'/') + progetto_->NomeProgetto
                                       + QStringLiteral(".xml"));
    tc_->ClearAll();
    // The report is written without undo steps (hundreds of thousands for
    // many zones, each costing time and memory), and its changes are wrapped
    // up once at the end; the document keeps undo for whatever is done to it
    // afterwards.
    struct Scrittura {
        TextControl& c;
        ~Scrittura()
        {
            c.FineModifiche();
            c.RegistraAnnullamenti(true);
        }
    } scrittura{*tc_};
    // Undo recording stops before the block of changes opens, and Scrittura undoes the two in
    // reverse order when the function ends. Being declared after the cursor guard, it finishes
    // first, so the wait cursor still shows while the changes are wrapped up.
    tc_->RegistraAnnullamenti(false);
    tc_->IniziaModifiche();
    float sinistro = 1.0f, destro = 1.0f, sopra = 0.0f, sotto = 0.0f;
    ModuloB::ImpostaPaginaA4(*tc_, sinistro, destro, sopra, sotto, false);
    // Set on the empty document, before any table, so that the text that follows starts from this
    // font.
    tc_->SetSelectionFontName(QStringLiteral("Arial"));
    if (stampa == 3) {
        tratto.emplace(150, 900);
        StampaZone(contesto.DocProgetto, stampaRiscaldamento, stampaRaffrescamento, stampaAcs);
        tratto.emplace(900, 1000);
        StampaEdificio(contesto.DocProgetto, stampaRiscaldamento, stampaRaffrescamento, stampaAcs,
                       stampaEnergiaPrimaria);
    }
    // The footer comes last, after all the body text is in place. Its date is read from the
    // results document, while the tables read the project document.
    ImpostaPiePagina(contesto.DocRisultati, true);
    return true;
}
