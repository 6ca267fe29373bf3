/*
 * Fills the special fields of a report: tick pictures, marked quality labels, component and
 * monthly tables, lists, and the removal of tables that do not apply. Esegui picks a routine from
 * the call; the routine works on the control's current field, which must be set beforehand, and
 * the table writers find the table around that field and check its size before writing figures
 * read from the component's XML. Tables grow from the bottom through Accoda and
 * AggiungiRigheTabella, so row numbers are taken again after an insertion. The removal routines
 * may delete the field itself and then leave no field current. The tick pictures are temporary
 * files which Prepara must have written before a check box or radio field is compiled.
 */
#include "reports/speciali/campi_speciali.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "reports/report_data_interni.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

namespace brx::report {

namespace {

using R = RoutineSpeciale;

using report_data::Nodo;
using report_data::Numero;
using report_data::Testo;

// The thin rule under a list's heading row: 15 twips, one pixel, as every
// other table line (a line width is in pixels here).
constexpr int kLineaIntestazione = 1;

// Parses the stored text to a number and prints it in the locale's form with a fixed pattern, so
// the decimals come from the pattern and not from how the value was stored.
QString Fisso(const QString& t, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(Numero(t), QLatin1String(formato));
}

// As Fisso but without a pattern, for values such as percentages and temperatures whose number of
// decimals is not imposed by a column.
QString Generale(const QString& t)
{
    return mGlobal::TestoNumeroLocale(Numero(t));
}

// The field opening: caret just before the field, the field editable.
void ApriCampo(TextControl& c)
{
    // Field positions count from one and selection positions from zero, hence the minus one.
    // TableAtCaret is asked after this, so the caret decides which table a routine works on.
    c.SetSelectionStart(c.CurrentFieldStart() - 1);
    c.SetFieldEditable(true);
}

} // namespace

// --- Tick pictures ------------------------------------------------------------------------------

ImmaginiSpunte::~ImmaginiSpunte()
{
    Elimina();
}

// Draws one of the four pictures in memory, on a transparent ground. The kind is told by voce
// alone: two values are radios, any other is drawn as a box, and only CasellaSpuntata adds the
// tick.
QImage ImmaginiSpunte::Disegna(int voce)
{
    const bool radio = voce == RadioScelto || voce == RadioVuoto;
    const int lato = radio ? 16 : 13;
    QImage img(lato, lato, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Smoothing is for the circles only; the box has straight edges on whole pixels and would blur
    // with it.
    p.setRenderHint(QPainter::Antialiasing, radio);
    const QColor bordo(40, 40, 40);
    if (!radio) {
        p.fillRect(QRect(0, 0, lato, lato), Qt::white);
        p.setPen(QPen(bordo, 1));
        // A one pixel outline covers one pixel more than the rectangle's width, so 12 is passed to
        // reach pixels 0 to 12 of a 13 pixel picture. With the full side the right and bottom
        // edges would fall outside.
        p.drawRect(QRect(0, 0, lato - 1, lato - 1));
        if (voce == CasellaSpuntata) {
            QPen penna(Qt::black, 2);
            penna.setCapStyle(Qt::SquareCap);
            p.setPen(penna);
            p.drawLine(QPoint(3, 6), QPoint(5, 9));
            p.drawLine(QPoint(5, 9), QPoint(9, 3));
        }
    } else {
        p.setPen(QPen(bordo, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1, 1, lato - 2, lato - 2));
        if (voce == RadioScelto) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // The dot is centred by its numbers: 5 pixels of margin, 6 of dot and 5 of margin make
            // the 16 of the side.
            p.drawEllipse(QRectF(5, 5, lato - 10, lato - 10));
        }
    }
    // Painting is closed before the image is handed over, so no active painter still refers to it.
    p.end();
    return img;
}

// Writes the four pictures to temporary files, once. The result is all or nothing: on a failure
// the files already written are removed and false is returned, so a later call starts again from
// the first picture.
bool ImmaginiSpunte::Prepara()
{
    // The first path stands for all four: it is filled only by the loop below, and a failure there
    // clears the whole array.
    if (!percorsi_[0].isEmpty())
        return true;
    for (int v = 0; v < 4; ++v) {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/brx_spunta_XXXXXX.png"));
        // The file must outlive this object, since the text control is given its path later; from
        // here on Elimina is what deletes it.
        file.setAutoRemove(false);
        if (!file.open() || !Disegna(v).save(&file, "PNG")) {
            // This file has no entry in percorsi_ yet, so Elimina would not find it and it is
            // removed by hand first.
            file.remove();
            Elimina();
            return false;
        }
        percorsi_[v] = file.fileName();
    }
    return true;
}

void ImmaginiSpunte::Elimina()
{
    for (QString& p : percorsi_) {
        if (!p.isEmpty() && QFile::exists(p))
            QFile::remove(p);
        // An emptied path is also what lets Prepara write the pictures again, and a second call
        // here finds nothing to remove.
        p.clear();
    }
}

// --- Table helpers --------------------------------------------------------------------------

void SelezionaCellaTabella(TextControl& c, int t, int riga, int colonna)
{
    // Cell starts count from one, selection starts from zero. The start is set before the length,
    // because the length extends from the start in force.
    c.SetSelectionStart(c.TableCellStart(t, riga, colonna) - 1);
    c.SetSelectionLength(c.TableCellLength(t, riga, colonna));
}

// Inserts quante rows at row riga and gives the new ones their font and spacing. Both riga and
// quante are changed for the caller: a quante of 0 becomes 1, and riga moves on to the last
// inserted row. The return value is the table's new row count. A punti of 0 leaves the font size
// as it is.
int AggiungiRigheTabella(TextControl& c, int t, int& riga, int colonna, int spaziatura, int rientro, int& quante,
                         int punti)
{
    if (quante == 0)
        quante = 1;
    c.SetSelectionLength(0);
    c.SetSelectionStart(c.TableCellStart(t, riga, 1) - 1 + c.TableCellLength(t, riga, colonna));
    c.InsertTableRows(2, quante);
    c.SetSelectionFontName(QStringLiteral("Arial"));
    if (punti > 0)
        c.SetSelectionFontSize(punti);
    // From here riga is the last new row: starting at row 12 with 7 rows it becomes 19, and the
    // attributes below go to that row.
    riga += quante;
    const int righe = c.TableRowCount(t);
    c.SetTableCellAttribute(t, riga, 0, 10, spaziatura);
    c.SetTableCellAttribute(t, riga, 0, 12, spaziatura);
    c.SetTableCellAttribute(t, riga, 0, 9, rientro);
    return righe;
}

// --- Dispatcher -----------------------------------------------------------------------------

mEccezioni::mEccezioni(ContestoApplicazione& contesto, const CompilatoreReportData& valori, const ImmaginiSpunte& spunte)
    : contesto_(contesto), valori_(valori), spunte_(spunte)
{
}

// Runs the routine the call asks for on the control's current field. The routines report what they
// cannot do through avviso and return normally, so one unsuitable field does not stop the caller.
// The component node may be empty, and the routines handle that in different ways: some clear the
// field, some leave it, some remove the table.
void mEccezioni::Esegui(TextControl& c, const ChiamataSpeciale& k)
{
    const XmlNode& s = k.struttura;
    switch (k.routine) {
    case R::InserisciCasella: InserisciCasella(c); break;
    case R::InserisciRadio: InserisciRadio(c); break;
    case R::EvidenziaQualitaPrestazionale: EvidenziaQualitaPrestazionale(c); break;
    case R::InserisciCruscotto:
    case R::InserisciScalaEnergetica:
    case R::InserisciLegendaCruscotti:
    case R::InserisciImgFabbisogno:
    case R::InserisciImgStratigrafia:
        // The drawn images are made by a handler supplied from outside this class; when none is
        // set these fields are left untouched.
        if (InserisciImmagine)
            InserisciImmagine(c, k);
        break;
    case R::ScriviRaccomandazioniPiemonte: ScriviRaccomandazioni(c, false, k.codice); break;
    case R::ScriviRaccomandazioniEmilia: ScriviRaccomandazioni(c, true, k.codice); break;
    case R::ScriviTabellaMaterialiOpaco: ScriviTabellaMaterialiOpaco(c, s, k.codice); break;
    case R::ScriviPosizioneSerramento: ScriviPosizioneSerramento(c, s, k.codice); break;
    case R::RimuoviStratigrafiaManuale: RimuoviStratigrafiaManuale(c, s); break;
    case R::ScriviVerificaVetri: ScriviVerificaVetri(c, s, k.codice); break;
    case R::ScriviElencoMateriali: ScriviElencoMateriali(c, k.archivio, k.codice); break;
    case R::ScriviCondizioniInterne: ScriviCondizioniInterne(c, s, k.codice); break;
    case R::ScriviCondizioniEsterne: ScriviCondizioniEsterne(c, s, k.codice); break;
    case R::ScriviTabellaTemperature: ScriviTabellaTemperature(c, s, k.codice); break;
    case R::ScriviCondensaSuperficiale: ScriviCondensaSuperficiale(c, s, k.codice); break;
    case R::ScriviTabellaInterfacce: ScriviTabellaInterfacce(c, s, k.codice); break;
    case R::RimuoviVerificaTrasmittanza: RimuoviVerificaTrasmittanza(c, s); break;
    case R::RimuoviEsitoVuoto: RimuoviEsitoVuoto(c); break;
    case R::ScriviTabellaProprietaMateriali: ScriviTabellaProprietaMateriali(c, s, k.codice); break;
    case R::RimuoviVerificaMassa: RimuoviVerificaMassa(c, s); break;
    case R::ScriviElencoChiusure: ScriviElencoComponenti(c, true, k.codice); break;
    case R::ScriviElencoTrasmittanzaPeriodica: ScriviElencoComponenti(c, false, k.codice); break;
    }
}

// Reports a partly compiled field as a warning that names the field by its code, so the user can
// find it in the model. It only informs: the calling routine has to return by itself.
void mEccezioni::avviso(const QString& codice, const QString& motivo)
{
    contesto_.Messaggi().Messaggio(
        QStringLiteral("Stampa: il campo \"%1\" non è stato compilato del tutto: %2.").arg(codice, motivo),
        TipoMessaggio::Avviso);
}

// Takes the smallest table the routine can write into from TabellaMinimaDelCampo, then applies the
// check below.
bool mEccezioni::tabellaAdatta(TextControl& c, int t, RoutineSpeciale routine, const QString& codice)
{
    const TabellaMinima m = TabellaMinimaDelCampo(routine);
    return tabellaAdatta(c, t, m.righe, m.colonne, codice);
}

// Must be passed before cells are addressed by fixed numbers. A false result has already been
// reported to the user, so callers just return.
bool mEccezioni::tabellaAdatta(TextControl& c, int t, int righe, int colonne, const QString& codice)
{
    // TableAtCaret gives 0 when the caret is outside a table; the counts below need a real table.
    if (t == 0) {
        avviso(codice, QStringLiteral("il campo non si trova in una tabella"));
        return false;
    }
    if (c.TableRowCount(t) < righe || c.TableColumnCount(t) < colonne) {
        avviso(codice, QStringLiteral("la tabella del modello ha %1 righe e %2 colonne, ne servono almeno %3 e %4")
                           .arg(c.TableRowCount(t))
                           .arg(c.TableColumnCount(t))
                           .arg(righe)
                           .arg(colonne));
        return false;
    }
    return true;
}

// --- Check boxes, radios, quality marks -------------------------------------------------------------

void mEccezioni::inserisciSpunta(TextControl& c, int siVoce, int noVoce)
{
    ApriCampo(c);
    // The value is read before the field is emptied, because the field's own text says which
    // picture to use. Only the exact text True gives the ticked one; an empty field or another
    // spelling gives the blank one.
    const QString valore = c.CurrentFieldText();
    c.SetCurrentFieldText(QString());
    const QString file = spunte_.Percorso(valore == QLatin1String("True") ? siVoce : noVoce);
    // A missing picture leaves the field empty, never a wrong tick.
    if (!file.isEmpty() && QFile::exists(file))
        c.InsertPicture(file, -1, 100, 100);
}

void mEccezioni::InserisciCasella(TextControl& c)
{
    inserisciSpunta(c, ImmaginiSpunte::CasellaSpuntata, ImmaginiSpunte::CasellaVuota);
}

void mEccezioni::InserisciRadio(TextControl& c)
{
    inserisciSpunta(c, ImmaginiSpunte::RadioScelto, ImmaginiSpunte::RadioVuoto);
}

// Marks the label that is the subject's summer quality. The field keeps its text; it is compared
// with the stored quality and formatted accordingly, so of several labels printed side by side the
// matching one stands out.
void mEccezioni::EvidenziaQualitaPrestazionale(TextControl& c)
{
    ApriCampo(c);
    const QString q = valori_.Unione().Valori.QualitaEstiva;
    c.SetSelectionStart(c.CurrentFieldStart() - 1);
    const QString testo = c.CurrentFieldText();
    c.SetSelectionLength(testo.size());
    if (c.SelectionLength() > 0) {
        // Case is ignored. Bold and underline are switched off as well as on, so a label marked
        // for one subject loses the mark when the document is compiled for another.
        const bool uguale = testo.toLower() == q.toLower();
        c.SetSelectionBold(uguale);
        c.SetSelectionUnderline(uguale);
        c.SetSelectionFontName(QStringLiteral("Lucida Console"));
    }
}

// --- Component tables ---------------------------------------------------------------------------------

namespace {

// A surface resistance of the layer table: a component without layers has
// none computed, so an empty or 0 stored one prints empty.
QString Superficiale(const XmlNode& s, const XmlNode& out, const char* tag)
{
    const QString t = Testo(out, {tag});
    // With layers present a stored 0 is a real figure and prints with three decimals; without
    // layers the same 0 prints empty. A nonzero value prints in both cases, and blank text in
    // neither.
    if (!Nodo(s, {"Dati_Componente", "Layers", "Layer"}) && !(Numero(t) != 0))
        return {};
    return t.trimmed().isEmpty() ? QString() : Fisso(t, "0.000");
}

// The figures written into a model's table take the size of the table's own
// heading, not the document's: at the document's size a monthly figure no
// longer fits its narrow column and breaks in two.
void CaratteriDellaTabella(TextControl& c, int t, int daRiga)
{
    SelezionaCellaTabella(c, t, 1, 1);
    const int punti = c.SelectionFontSize();
    c.SetSelectionLength(0);
    // No usable size could be read from the heading cell, so the table keeps the sizes it has.
    if (punti <= 0)
        return;
    for (int r = daRiga; r <= c.TableRowCount(t); ++r)
        for (int k = 1; k <= c.TableColumnCount(t); ++k) {
            // Only cells that already hold text are resized, so this runs after the figures are
            // written and not before.
            SelezionaCellaTabella(c, t, r, k);
            if (c.SelectionLength() > 0)
                c.SetSelectionFontSize(punti);
        }
    c.SetSelectionLength(0);
}

// Appends one row below the last, in the table's width.
int Accoda(TextControl& c, int t, int spaziatura = 11, int rientro = 45)
{
    // Passing the last row and one row to add makes the returned count also the number of the new
    // row: a table of 2 rows gets row 3, and 3 is returned. Writers use it directly as the row to
    // fill.
    int riga = c.TableRowCount(t);
    // A variable and not a literal, because AggiungiRigheTabella takes the count by reference.
    int una = 1;
    AggiungiRigheTabella(c, t, riga, c.TableColumnCount(t), spaziatura, rientro, una, 0);
    return c.TableRowCount(t);
}

} // namespace

// Lists the layers in the order they are stored, between the two surface resistances. The model
// supplies the heading and row 2, which takes the internal resistance; a row is appended for each
// layer and a last one for the external resistance. The field's text is cleared first, so nothing
// of it prints even when there is no component.
void mEccezioni::ScriviTabellaMaterialiOpaco(TextControl& c, const XmlNode& s, const QString& codice)
{
    ApriCampo(c);
    c.SetCurrentFieldText(QString());
    c.SetSelectionLength(0);
    const int t = c.TableAtCaret();
    // No printed component: no figures of a component that is not there.
    if (!s)
        return;
    if (!tabellaAdatta(c, t, R::ScriviTabellaMaterialiOpaco, codice))
        return;
    const XmlNode out = Nodo(s, {"Dati_Componente", "Output"});
    c.SetTableCellText(t, 2, 9, Superficiale(s, out, "Rsi"));
    for (XmlNode l = Nodo(s, {"Dati_Componente", "Layers", "Layer"}); l; l = l.NextSibling()) {
        const int r = Accoda(c, t);
        // Layers begin in row 3, below the heading and the internal surface, so row 3 gives 01 and
        // row 4 gives 02.
        c.SetTableCellText(t, r, 1, mGlobal::FormattaNumero(double(r - 2), "00"));
        c.SetTableCellText(t, r, 2, Testo(l, {"Codice"}));
        c.SetTableCellText(t, r, 3, Testo(l, {"Descrizione"}));
        c.SetTableCellText(t, r, 4, Fisso(Testo(l, {"Spessore"}), "0.00000"));
        c.SetTableCellText(t, r, 5, Fisso(Testo(l, {"ConduttivitaCalcolo"}), "0.000"));
        c.SetTableCellText(t, r, 6, Fisso(Testo(l, {"Conduttanza"}), "0.000"));
        c.SetTableCellText(t, r, 7, Fisso(Testo(l, {"Massa_Volumica"}), "0.000"));
        c.SetTableCellText(t, r, 8, Fisso(Testo(l, {"Capacita_Termica"}), "0"));
        c.SetTableCellText(t, r, 9, Fisso(Testo(l, {"Resistenza"}), "0.000"));
    }
    // Appended after the loop so that it closes the table, and present even when the component has
    // no layers.
    const int r = Accoda(c, t);
    c.SetTableCellText(t, r, 3, QStringLiteral("Resistenza superficiale esterna"));
    c.SetTableCellText(t, r, 9, Superficiale(s, out, "Rse"));
    c.SetTableCellAttribute(t, 0, 0, 2, 0);
    c.SetTableCellAttribute(t, 1, 0, AttributoCella::LineaSotto, kLineaIntestazione);
    // Left for last, since it resizes the cells filled above, from the row under the heading down.
    CaratteriDellaTabella(c, t, 2);
}

// The same layers as ScriviTabellaMaterialiOpaco but in reverse, from outside to inside, so the
// surface resistances change places too: the external one is in row 2 and the internal one in the
// last. With layers A, B and C, rows 3, 4 and 5 hold C, B and A, and row 6 the internal surface.
void mEccezioni::ScriviTabellaProprietaMateriali(TextControl& c, const XmlNode& s, const QString& codice)
{
    ApriCampo(c);
    c.SetCurrentFieldText(QString());
    c.SetSelectionLength(0);
    const int t = c.TableAtCaret();
    // No printed component: no figures of a component that is not there.
    if (!s)
        return;
    if (!tabellaAdatta(c, t, R::ScriviTabellaProprietaMateriali, codice))
        return;
    const XmlNode out = Nodo(s, {"Dati_Componente", "Output"});
    c.SetTableCellText(t, 2, 4, Superficiale(s, out, "Rse"));
    XmlNode l = Nodo(s, {"Dati_Componente", "Layers", "Layer"});
    // Goes to the last layer first, to walk back from it; with no layers l stays empty and the
    // loop below does not run.
    while (l && l.NextSibling())
        l = l.NextSibling();
    for (; l; l = l.PreviousSibling()) {
        const int r = Accoda(c, t);
        c.SetTableCellText(t, r, 1, Testo(l, {"Codice"}));
        c.SetTableCellText(t, r, 2, Testo(l, {"Descrizione"}));
        c.SetTableCellText(t, r, 3, Fisso(Testo(l, {"Spessore"}), "0.00000"));
        c.SetTableCellText(t, r, 4, Fisso(Testo(l, {"Resistenza"}), "0.000"));
        c.SetTableCellText(t, r, 5, Fisso(Testo(l, {"ResVapDry"}), "0"));
        c.SetTableCellText(t, r, 6, Fisso(Testo(l, {"Sd"}), "0.00000"));
    }
    const int r = Accoda(c, t);
    c.SetTableCellText(t, r, 2, QStringLiteral("Resistenza superficiale interna"));
    c.SetTableCellText(t, r, 4, Superficiale(s, out, "Rsi"));
    c.SetTableCellAttribute(t, 0, 0, 2, 0);
    c.SetTableCellAttribute(t, 1, 0, AttributoCella::LineaSotto, kLineaIntestazione);
    CaratteriDellaTabella(c, t, 2);
}

// Adds a row for the external window, only when the window type code is 2. For other types the
// table of the model stays as it is.
void mEccezioni::ScriviPosizioneSerramento(TextControl& c, const XmlNode& s, const QString& codice)
{
    ApriCampo(c);
    bool intero = false;
    // An absent or non-numeric code leaves intero false, so it cannot be taken for a type.
    const int tipo = Testo(s, {"Dati_Componente", "Tipo_Serramento", "Codice"}).trimmed().toInt(&intero);
    const int t = c.TableAtCaret();
    if (!intero || tipo != 2)
        return;
    if (!tabellaAdatta(c, t, R::ScriviPosizioneSerramento, codice))
        return;
    const XmlNode esterno = Nodo(s, {"Dati_Componente", "Output", "Serramento_Esterno"});
    const int r = Accoda(c, t);
    c.SetTableCellText(t, r, 1, QStringLiteral("Esterno"));
    int col = 2;
    // The order of the tags is the order of the columns: nine values go into columns 2 to 10.
    for (const char* tag : {"Ag", "Af", "Ap", "Lg", "Kg", "Kf", "Kp", "Kl", "Kw"})
        c.SetTableCellText(t, r, col++, Fisso(esterno.GetChildContent(QString::fromLatin1(tag)), "0.000"));
    c.SetTableCellAttribute(t, r - 1, 0, 8, 0);
    c.SetTableCellAttribute(t, r, 0, 6, 0);
}

// Writes the legal limit and the outcome of the glass check into the last two rows the model
// already has, without adding any. A component without that check leaves the table unchanged.
void mEccezioni::ScriviVerificaVetri(TextControl& c, const XmlNode& s, const QString& codice)
{
    ApriCampo(c);
    const int t = c.TableAtCaret();
    const XmlNode v = Nodo(s, {"Dati_Componente", "Output", "Verifica_Vetri"});
    if (!v)
        return;
    if (!tabellaAdatta(c, t, R::ScriviVerificaVetri, codice))
        return;
    // Rows are counted from the bottom, so the model may have more rows above these two.
    const int n = c.TableRowCount(t);
    c.SetTableCellText(t, n - 1, 1, QStringLiteral("Limite trasmittanza vetri"));
    c.SetTableCellText(t, n - 1, 2, Fisso(v.GetChildContent(QStringLiteral("Limite_Di_Legge")), "0.000"));
    c.SetTableCellText(t, n, 1, QStringLiteral("Verifica trasmittanza vetri"));
    c.SetTableCellText(t, n, 2, v.GetChildContent(QStringLiteral("Verifica")));
    for (int col = 1; col <= 2; ++col) {
        SelezionaCellaTabella(c, t, n, col);
        c.SetSelectionBold(true);
    }
}

// Deletes the whole table around the field, and the field with it. It works column by column,
// always from the first cell, because the remaining columns shift left after each deletion.
// Outside a table only the field is removed. Afterwards no field is current, so callers must not
// go on using it.
void mEccezioni::rimuoviTabella(TextControl& c)
{
    ApriCampo(c);
    const int t = c.TableAtCaret();
    if (t != 0) {
        // Read once before the loop: the count shrinks with each deletion, and a limit read again
        // would stop halfway.
        const int k = c.TableColumnCount(t);
        for (int i = 0; i < k; ++i) {
            c.SetSelectionStart(c.TableCellStart(t, 1, 1) - 1);
            c.DeleteTableColumns();
            // Once the table has vanished its number is no longer valid, and the next turn would
            // ask for a cell of a table that does not exist.
            if (!c.TableIds().contains(t))
                break;
        }
    }
    // The field goes with its table; when the table is already gone the
    // field was in it.
    if (c.CurrentFieldId() != 0)
        c.DeleteCurrentField();
    c.SetCurrentFieldId(0);
}

// The table stays only when the check is stored as True; an absent component or flag therefore
// removes it.
void mEccezioni::RimuoviVerificaTrasmittanza(TextControl& c, const XmlNode& s)
{
    if (Testo(s, {"Dati_Componente", "Verifiche", "Trasmittanza_Termica"}) != QLatin1String("True"))
        rimuoviTabella(c);
}

// Here the presence of the result node decides, not a flag as in RimuoviVerificaTrasmittanza: what
// the node contains is not looked at.
void mEccezioni::RimuoviVerificaMassa(TextControl& c, const XmlNode& s)
{
    const bool presente = static_cast<bool>(Nodo(s, {"Dati_Componente", "Output", "Verifica_Massa"}));
    ApriCampo(c);
    if (!presente)
        rimuoviTabella(c);
}

// The test runs the other way round from the two above: only this exact description removes the
// table, so an absent component keeps it.
void mEccezioni::RimuoviStratigrafiaManuale(TextControl& c, const XmlNode& s)
{
    if (Testo(s, {"Dati_Componente", "Origine_Dei_Dati", "Descrizione"}) == QLatin1String("Inserimento manuale"))
        rimuoviTabella(c);
}

// Writes text at the selection in the Symbol font, where Latin letters appear as Greek ones: q
// shows as theta. The previous font is put back for the text that follows, such as the unit
// written after it in ScriviTabellaInterfacce.
void mEccezioni::ScriviSimbolo(TextControl& c, const QString& testo, int punti)
{
    const QString nome = c.SelectionFontName();
    const int dimensione = c.SelectionFontSize();
    c.SetSelectionFontName(QStringLiteral("Symbol"));
    if (punti > 0)
        c.SetSelectionFontSize(punti);
    c.SetSelectionText(testo);
    c.SetSelectionFontName(nome);
    if (dimensione > 0)
        c.SetSelectionFontSize(dimensione);
}

// --- Hygrothermal tables ----------------------------------------------------------------------

namespace {

const char* const kIgro[] = {"Dati_Componente", "Verifica_Igrometrica"};

// Gives the hygrothermal part of a component, or an empty node when it has none; the writers below
// use that to decide whether to write.
XmlNode Igro(const XmlNode& s)
{
    return Nodo(s, {kIgro[0], kIgro[1]});
}

// Twelve months of a series into columns 2 to 13 of a row.
void ScriviMesi(TextControl& c, int t, int riga, const XmlNode& serie,
                const std::function<QString(const QString&)>& forma)
{
    if (!serie)
        return;
    // Months are read by attribute position, not by name, so the order of the attributes in the
    // XML matters: position 0 goes to column 2 and position 11 to column 13. An empty series
    // returns above and leaves the row as the model has it.
    for (int m = 0; m < 12; ++m)
        c.SetTableCellText(t, riga, m + 2, forma(serie.GetAttributeValue(m)));
}

// Makes a formatter for ScriviMesi. Only the pointer is kept, so the pattern has to outlive the
// function returned; string literals do.
std::function<QString(const QString&)> Forma(const char* formato)
{
    return [formato](const QString& t) { return Fisso(t, formato); };
}

} // namespace

// Lists the internal conditions as label and value pairs, starting in the model's last row and
// adding rows below it. How many depends on the method chosen for the vapour pressure: two more
// for methods 1 and 2, four for 3 and 4. If either the external or the internal conditions are
// missing, the field is not even opened.
void mEccezioni::ScriviCondizioniInterne(TextControl& c, const XmlNode& s, const QString& codice)
{
    const XmlNode cc = Nodo(Igro(s), {"Condizioni_Al_Contorno"});
    const XmlNode esterno = Nodo(cc, {"Esterno"});
    const XmlNode interno = Nodo(cc, {"Interno"});
    if (!esterno || !interno)
        return;
    ApriCampo(c);
    c.SetSelectionLength(0);
    const int t = c.TableAtCaret();
    if (!tabellaAdatta(c, t, R::ScriviCondizioniInterne, codice))
        return;
    const bool leggera = Testo(cc, {"Struttura_Leggera"}) == QLatin1String("True");
    const auto scrivi = [&](int r, const QString& etichetta, const QString& valore) {
        c.SetTableCellText(t, r, 1, etichetta);
        c.SetTableCellText(t, r, 2, valore);
    };
    scrivi(c.TableRowCount(t), QStringLiteral("Struttura leggera"), leggera ? QStringLiteral("Si") : QStringLiteral("No"));
    const XmlNode p = Nodo(interno, {"Pressione"});
    const int metodo = static_cast<int>(mGlobalFunctions::LeggiNumeroLocale(Testo(p, {"Origine_Dei_Dati", "Codice"})));
    // This row belongs to the method and is added before the method is examined, so every case
    // writes into the same r.
    int r = Accoda(c, t);
    switch (metodo) {
    case 1: scrivi(r, QStringLiteral("Classe di umidità"), Testo(p, {"Classi_Umidita", "Descrizione"})); break;
    case 2: scrivi(r, QStringLiteral("Umidità relativa"), Generale(Testo(p, {"Umidita_Relativa"})) + QStringLiteral(" %")); break;
    case 3:
        scrivi(r, QStringLiteral("Ricambio d'aria costante"), Fisso(Testo(p, {"Ricambio_Costante"}), "0.000") + QStringLiteral(" n/h"));
        break;
    case 4:
        scrivi(r, QStringLiteral("Ricambio d'aria variabile"),
               Fisso(Testo(p, {"Ricambi_1"}), "0.000") + QStringLiteral(" + ") + Fisso(Testo(p, {"Ricambi_2"}), "0.000")
                   + QStringLiteral(" n/h"));
        break;
    default: break;
    }
    // Only the two air change methods work from vapour production and room volume, so only they
    // print these rows.
    if (metodo == 3 || metodo == 4) {
        r = Accoda(c, t);
        scrivi(r, QStringLiteral("Produzione di vapore interna, G"),
               Fisso(Testo(p, {"Produzione_vapore_Interna"}), "0.000") + QStringLiteral(" kg/h"));
        r = Accoda(c, t);
        scrivi(r, QStringLiteral("Volume dell'ambiente, V"), Fisso(Testo(p, {"Volume_Ambiente"}), "0.000") + QStringLiteral(" m³"));
    }
    // The closing row depends on the structure: a light one is judged on the mean of the yearly
    // minimum outdoor temperatures, any other on the highest acceptable relative humidity.
    r = Accoda(c, t);
    if (!leggera)
        scrivi(r, QStringLiteral("Umidità relativa massima accettabile"),
               Generale(Testo(interno, {"Umidita_Critica"})) + QStringLiteral(" %"));
    else
        scrivi(r, QStringLiteral("Media delle temperature esterne minime annuali"),
               Generale(Testo(esterno, {"Media_Temperature_Esterne_Minime_Annuali"})) + QStringLiteral(" °C"));
}

// Puts the mean of the yearly minimum temperatures into the model's last row, for light structures
// only. For the others the field is opened but the table is not changed.
void mEccezioni::ScriviCondizioniEsterne(TextControl& c, const XmlNode& s, const QString& codice)
{
    const XmlNode cc = Nodo(Igro(s), {"Condizioni_Al_Contorno"});
    const XmlNode esterno = Nodo(cc, {"Esterno"});
    if (!esterno)
        return;
    ApriCampo(c);
    const int t = c.TableAtCaret();
    if (Testo(cc, {"Struttura_Leggera"}) != QLatin1String("True"))
        return;
    c.SetSelectionLength(0);
    if (!tabellaAdatta(c, t, R::ScriviCondizioniEsterne, codice))
        return;
    const int r = c.TableRowCount(t);
    c.SetTableCellText(t, r, 1, QStringLiteral("Media delle temperature esterne minime annuali"));
    c.SetTableCellText(t, r, 2, Generale(Testo(esterno, {"Media_Temperature_Esterne_Minime_Annuali"})) + QStringLiteral(" °C"));
}

// Removes the table row of a field that came out empty, so no blank outcome line is printed. A
// field with text is left alone.
void mEccezioni::RimuoviEsitoVuoto(TextControl& c)
{
    ApriCampo(c);
    if (!c.CurrentFieldText().isEmpty())
        return;
    // The table is looked up while the field still exists, because the field is deleted before the
    // row.
    const int t = c.TableAtCaret();
    c.DeleteCurrentField();
    // Only the row of the field's table: outside a table nothing else goes.
    if (t != 0)
        c.DeleteTableRows();
    c.SetCurrentFieldId(0);
}

// Fills rows 2 to 5 with the monthly boundary temperatures and pressures, outside first and then
// inside. The rows are the model's own and none are added; a missing series leaves its row as it
// was.
void mEccezioni::ScriviTabellaTemperature(TextControl& c, const XmlNode& s, const QString& codice)
{
    const XmlNode cc = Nodo(Igro(s), {"Condizioni_Al_Contorno"});
    // The caret goes one position further on than ApriCampo would put it, and the field's text is
    // kept.
    c.SetSelectionStart(c.CurrentFieldStart());
    c.SetFieldEditable(true);
    c.SetSelectionLength(0);
    const int t = c.TableAtCaret();
    if (!Igro(s))
        return;
    if (!tabellaAdatta(c, t, R::ScriviTabellaTemperature, codice))
        return;
    ScriviMesi(c, t, 2, Nodo(cc, {"Temperatura_Esterna"}), Forma("0.00"));
    ScriviMesi(c, t, 3, Nodo(cc, {"Pressione_Esterna"}), Forma("0"));
    ScriviMesi(c, t, 4, Nodo(cc, {"Temperatura_Interna"}), Forma("0.00"));
    ScriviMesi(c, t, 5, Nodo(cc, {"Pressione_Interna"}), Forma("0"));
    CaratteriDellaTabella(c, t, 2);
}

// Writes the surface condensation check in one of two layouts: twelve monthly columns for an
// ordinary structure, a single column of values for a light one. The field's text is cleared in
// either case, even when the component has no hygrothermal data.
void mEccezioni::ScriviCondensaSuperficiale(TextControl& c, const XmlNode& s, const QString& codice)
{
    const XmlNode ig = Igro(s);
    const XmlNode cc = Nodo(ig, {"Condizioni_Al_Contorno"});
    const bool leggera = Testo(cc, {"Struttura_Leggera"}) == QLatin1String("True");
    const XmlNode cs = Nodo(ig, {"Condensa_Superficiale"});
    c.SetSelectionStart(c.CurrentFieldStart());
    c.SetFieldEditable(true);
    c.SetCurrentFieldText(QString());
    c.SetSelectionLength(0);
    const int t = c.TableAtCaret();
    if (!ig)
        return;
    // The monthly layout takes the first four rows from the boundary conditions and the last four
    // from the check's own results.
    if (!leggera) {
        if (!tabellaAdatta(c, t, R::ScriviCondensaSuperficiale, codice))
            return;
        ScriviMesi(c, t, 2, Nodo(cc, {"Temperatura_Esterna"}), Forma("0.00"));
        ScriviMesi(c, t, 3, Nodo(cc, {"Pressione_Esterna"}), Forma("0"));
        ScriviMesi(c, t, 4, Nodo(cc, {"Temperatura_Interna"}), Forma("0.00"));
        ScriviMesi(c, t, 5, Nodo(cc, {"Pressione_Interna"}), Forma("0"));
        ScriviMesi(c, t, 6, Nodo(cs, {"Pressione_Saturazione"}), Forma("0"));
        ScriviMesi(c, t, 7, Nodo(cs, {"TsiMin"}), Forma("0.00"));
        ScriviMesi(c, t, 8, Nodo(cs, {"fRsi"}), Forma("0.00"));
        ScriviMesi(c, t, 9, Nodo(cs, {"Tsi"}), Forma("0.00"));
        CaratteriDellaTabella(c, t, 2);
        return;
    }
    // The minimum is given here because the one looked up by routine is used for the monthly
    // layout: this one needs 9 rows, one to delete and eight to fill, and 2 columns.
    if (!tabellaAdatta(c, t, 9, 2, codice))
        return;
    // The first row is dropped for this layout, which moves the eight value rows up to rows 1 to
    // 8.
    c.SetSelectionStart(c.TableCellStart(t, 1, 2));
    c.DeleteTableRows();
    if (!c.TableIds().contains(t))
        return;
    // The order of the list is the order of the rows, so a tag cannot be moved without changing
    // the model. Unlike the monthly layout, all eight values come from the check's node.
    int riga = 1;
    for (const auto& [tag, formato] : {std::pair{"Temperatura_Esterna", "0.00"}, {"Pressione_Esterna", "0"},
                                       {"Temperatura_Interna", "0.00"}, {"Pressione_Interna", "0"},
                                       {"Pressione_Saturazione", "0"}, {"TsiMin", "0.00"}, {"fRsi", "0.00"},
                                       {"Tsi", "0.00"}})
        c.SetTableCellText(t, riga++, 2, Fisso(cs.GetChildContent(QString::fromLatin1(tag)), formato));
    // Starts from row 1, which holds a figure now that the first row is gone.
    CaratteriDellaTabella(c, t, 1);
}

// Writes the interstitial condensation table: outdoor air in rows 3 to 5, the external surface in
// rows 7 to 12, then a block of seven rows for each interface, appended at the bottom. The labels
// of those blocks are copied from the model's rows above, so their wording stays in the model.
void mEccezioni::ScriviTabellaInterfacce(TextControl& c, const XmlNode& s, const QString& codice)
{
    const XmlNode ci = Nodo(Igro(s), {"Condensa_Interstiziale"});
    if (!ci)
        return;
    c.SetSelectionStart(c.CurrentFieldStart());
    c.SetFieldEditable(true);
    c.SetSelectionLength(0);
    const int t = c.TableAtCaret();
    if (!tabellaAdatta(c, t, R::ScriviTabellaInterfacce, codice))
        return;
    // Total width: the first column plus the others, taken as equal to the second. With 13 columns
    // that is the first plus twelve times the second. It is measured now, before the interface
    // headings change the width of their own cells.
    const int larghezza = c.TableCellAttribute(t, 1, 1, 1) + (c.TableColumnCount(t) - 1) * c.TableCellAttribute(t, 1, 2, 1);

    const auto generale = [](const QString& x) { return Generale(x); };
    const auto comeScritto = [](const QString& x) { return x; };
    const XmlNode est = Nodo(ci, {"Esterno"});
    ScriviMesi(c, t, 3, Nodo(est, {"Temperatura"}), generale);
    ScriviMesi(c, t, 4, Nodo(est, {"Pressione_Vapore"}), generale);
    ScriviMesi(c, t, 5, Nodo(est, {"Pressione_Saturazione"}), Forma("0"));
    // A surface block: temperature, pressures, condensate (by the month's
    // flag into one of two rows, zero in the other) and accumulated mass.
    const auto blocco = [&](const XmlNode& n, int rTemp, int rPv, int rPs, int rSi, const std::function<QString(const QString&)>& formaPv,
                            const char* formaT) {
        ScriviMesi(c, t, rTemp, Nodo(n, {"Temperatura"}), Forma(formaT));
        ScriviMesi(c, t, rPv, Nodo(n, {"Pressione_Vapore"}), formaPv);
        ScriviMesi(c, t, rPs, Nodo(n, {"Pressione_Saturazione"}), Forma("0"));
        const XmlNode gc = Nodo(n, {"Gc"});
        const XmlNode cond = Nodo(n, {"Condensa"});
        const XmlNode ma = Nodo(n, {"Ma"});
        // Formatting an empty text gives a zero with the same decimals as the other cells.
        const QString zero = Fisso(QString(), "0.00000");
        for (int m = 0; m < 12; ++m) {
            // For the external surface rSi is 10: a month flagged True puts its condensate in row
            // 10 and zero in row 11, any other month the reverse. The accumulated mass goes to row
            // 12 either way.
            const bool si = cond.GetAttributeValue(m) == QLatin1String("True");
            const QString valore = Fisso(gc.GetAttributeValue(m), "0.00000");
            c.SetTableCellText(t, si ? rSi : rSi + 1, m + 2, valore);
            c.SetTableCellText(t, si ? rSi + 1 : rSi, m + 2, zero);
            c.SetTableCellText(t, rSi + 2, m + 2, Fisso(ma.GetAttributeValue(m), "0.00000"));
        }
    };
    blocco(Nodo(ci, {"Superficie_Esterna"}), 7, 8, 9, 10, comeScritto, "0.00");
    c.SetTableCellAttribute(t, 0, 1, 9, 160);
    c.SetTableCellAttribute(t, 2, 1, 9, 57);
    c.SetTableCellAttribute(t, 6, 1, 9, 57);

    // The labels for both pressures, the two condensate rows and the mass, read once to be
    // repeated in every interface block. The temperature label is missing here because it contains
    // a Symbol character and is built again below.
    const QString etichette[] = {c.TableCellText(t, 4, 1), c.TableCellText(t, 5, 1), c.TableCellText(t, 10, 1),
                                 c.TableCellText(t, 11, 1), c.TableCellText(t, 12, 1)};
    XmlNode i = Nodo(ci, {"Interfacce", "Interfaccia"});
    int n = 1;
    int riga = c.TableRowCount(t);
    // A variable because the count is passed by reference; it is set again before the later call.
    int sette = 7;
    AggiungiRigheTabella(c, t, riga, c.TableColumnCount(t), 11, 45, sette, 0);
    while (i) {
        // The block always occupies the last seven rows, so it is addressed from the end. If the
        // table had 12 rows, r is 19: row 13 is the heading, 14 the temperature, 15 and 16 the
        // pressures, 17 and 18 the condensate, 19 the mass.
        const int r = c.TableRowCount(t);
        c.SetTableCellText(t, r - 6, 1, QStringLiteral("Interfaccia ") + QString::number(n) + i.GetChildContent(QStringLiteral("Codice")));
        c.SetTableCellAttribute(t, r - 6, 0, 1, 0);
        c.SetTableCellAttribute(t, r - 6, 1, 1, static_cast<int>(70.0 / 100.0 * larghezza));
        c.SetTableCellAttribute(t, r - 6, 1, 9, 57);
        SelezionaCellaTabella(c, t, r - 5, 1);
        ScriviSimbolo(c, QStringLiteral("q"), 7);
        c.SetSelectionText(QStringLiteral(" [°C]"));
        c.SetTableCellAttribute(t, r - 5, 1, 9, 160);
        for (int k = 0; k < 5; ++k) {
            c.SetTableCellText(t, r - 4 + k, 1, etichette[k]);
            c.SetTableCellAttribute(t, r - 4 + k, 1, 9, 160);
        }
        blocco(i, r - 5, r - 4, r - 3, r - 2, Forma("0"), "0.00");
        i = i.NextSibling();
        // Rows for another block are added only when another interface follows, so no blank block
        // is left after the last one.
        if (!i)
            break;
        riga = c.TableRowCount(t);
        sette = 7;
        AggiungiRigheTabella(c, t, riga, c.TableColumnCount(t), 11, 45, sette, 0);
        ++n;
    }
    CaratteriDellaTabella(c, t, 2);
}

// --- Recommendations and lists ---------------------------------------------------------------------

void mEccezioni::ScriviRaccomandazioni(TextControl& c, bool emilia, const QString& codice)
{
    // Rewrites the recommendations from the subject's data, up to ten. The table is first cut back
    // to its heading and one data row, so compiling the same document again starts from the same
    // shape.
    ApriCampo(c);
    const int t = c.TableAtCaret();
    if (t == 0)
        return;
    // The field stands in a cell of the table (the first data cell in the
    // models): that cell is written as the field's text, so the field stays
    // and the document merged again, for another subject or new figures,
    // gets that subject's rows in place of these.
    const int campo = c.CurrentFieldId();
    const int rigaCampo = c.TableRowAtCaret();
    const int colonnaCampo = c.TableColumnAtCaret();
    const auto cella = [&](int r, int col, const QString& testo) {
        if (r == rigaCampo && col == colonnaCampo && campo != 0) {
            c.SetCurrentFieldId(campo);
            c.SetCurrentFieldText(testo);
        } else {
            c.SetTableCellText(t, r, col, testo);
        }
    };
    // Rows are deleted from the bottom up, so the numbers of those still to be deleted do not
    // change.
    for (int r = c.TableRowCount(t); r >= 3; --r) {
        SelezionaCellaTabella(c, t, r, 1);
        c.DeleteTableRows();
    }
    if (c.TableColumnCount(t) < 4 || c.TableRowCount(t) < 2) {
        avviso(codice, QStringLiteral("la tabella del modello ha meno di 4 colonne o di 2 righe"));
        return;
    }
    // The surviving data row is blanked first: a subject without recommendations must not show
    // those of the previous one.
    for (int col = 1; col <= 4; ++col)
        cella(2, col, QString());
    const ContestoUnione& u = valori_.Unione();
    const auto& elenco = emilia ? u.RaccomandazioniAttestatoEmilia : u.RaccomandazioniAttestato;
    for (int k = 0; k < 10; ++k) {
        const RaccomandazioneAttestato& x = elenco[k];
        if (!x.Descrizione.isEmpty()) {
            const int r = c.TableRowCount(t);
            // The two certificates have different columns: the Emilia one shows description,
            // payback time, primary energy and emissions saved; the other shows system,
            // description, priority and payback time.
            const QString celle[4] = {emilia ? x.Descrizione : x.Sistema, emilia ? x.Tempo_Di_Ritorno : x.Descrizione,
                                      emilia ? x.Energia_Primaria_Riscaldata : x.Priorita,
                                      emilia ? x.Emissioni_Co2_Risparmiate : x.Tempo_Di_Ritorno};
            for (int col = 0; col < 4; ++col)
                cella(r, col + 1, celle[col]);
        }
        // A row is added only when the next entry has a description, and that entry then writes
        // into the last row. With entries 0 and 2 filled, entry 0 goes to row 2, row 3 is added
        // while passing the empty entry 1, and entry 2 fills it, so the gap leaves no blank line.
        if (k < 9 && !elenco[k + 1].Descrizione.isEmpty())
            Accoda(c, t, 0, emilia ? 90 : 0);
    }
    // Rows from the third down were deleted above, so the field can be made current again only if
    // it stood in the first two.
    if (rigaCampo <= 2)
        c.SetCurrentFieldId(campo);
}

// Lists the project's components that have the requested check switched on, with value and limit.
// With chiusure true it compares the transmittance of opaque and transparent components, otherwise
// the periodic transmittance of opaque ones. Everything below the heading is deleted and rebuilt
// from the project document; without that document only the heading remains.
void mEccezioni::ScriviElencoComponenti(TextControl& c, bool chiusure, const QString& codice)
{
    ApriCampo(c);
    const int t = c.TableAtCaret();
    if (t == 0)
        return;
    if (c.TableColumnCount(t) < 3) {
        avviso(codice, QStringLiteral("la tabella del modello ha meno di 3 colonne"));
        return;
    }
    for (int r = c.TableRowCount(t); r >= 2; --r) {
        SelezionaCellaTabella(c, t, r, 3);
        c.DeleteTableRows();
    }
    const XmlNode radice = contesto_.DocStruttureProgetto ? contesto_.DocStruttureProgetto.GetRoot() : XmlNode();
    // One pass over the components: the type to pick, and the XML paths of the flag that selects a
    // component, of its value and of its limit.
    struct Passata
    {
        const char* tipo;
        std::vector<const char*> verifica, valore, limite;
    };
    // Follows a path of tags and gives an empty text as soon as a step is missing, so an
    // incomplete component is skipped or printed without a limit instead of failing.
    const auto testo = [](const XmlNode& da, const std::vector<const char*>& percorso) {
        XmlNode n = da;
        for (const char* t : percorso)
            n = n ? n.GetChildWithTag(QString::fromLatin1(t)) : XmlNode();
        return n ? n.GetContent() : QString();
    };
    std::vector<Passata> passate;
    // Opaque and transparent components take separate passes because their value is stored under
    // different tags; as a result all the opaque ones are listed before the transparent ones.
    if (chiusure) {
        passate.push_back({"Opaco", {"Dati_Componente", "Verifiche", "Trasmittanza_Termica"},
                           {"Dati_Componente", "Output", "Trasmittanza_Termica"},
                           {"Dati_Componente", "Output", "Verifica_Trasmittanza", "Limite_Di_Legge"}});
        passate.push_back({"Trasparente", {"Dati_Componente", "Verifiche", "Trasmittanza_Termica"},
                           {"Dati_Componente", "Output", "Trasmittanza_Totale"},
                           {"Dati_Componente", "Output", "Verifica_Trasmittanza", "Limite_Di_Legge"}});
    } else {
        passate.push_back({"Opaco", {"Dati_Componente", "Verifiche", "Sfasamento"},
                           {"Dati_Componente", "Output", "Risultati_13786", "Periodic_Thermal_Transmittance", "Value"},
                           {"Dati_Componente", "Output", "Verifica_Trasmittanza_Periodica", "Limite_Di_Legge"}});
    }
    // The number is reduced to single precision before printing, which keeps about seven
    // significant digits.
    const auto singolo = [](const QString& x) { return mGlobal::TestoNumeroLocale(static_cast<float>(Numero(x))); };
    for (const Passata& p : passate) {
        for (XmlNode s = radice.GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling()) {
            if (s.GetAttrValue(QStringLiteral("Tipo_Di_Componente")) != QLatin1String(p.tipo)
                || testo(s, p.verifica) != QLatin1String("True"))
                continue;
            const int r = Accoda(c, t, 0, 90);
            c.SetTableCellText(t, r, 1, s.GetAttrValue(QStringLiteral("id")) + QStringLiteral(" - ")
                                            + s.GetChildContent(QStringLiteral("Descrizione")));
            c.SetTableCellText(t, r, 2, singolo(testo(s, p.valore)));
            // A component no limit applies to (a floor on the ground) has
            // none, never a limit of 0; a summer check the site does not
            // require is compared with nothing, as the editor says.
            const QString limite = testo(s, p.limite);
            const bool nonRichiesta =
                !chiusure
                && (testo(s, {"Dati_Componente", "Output", "Verifica_Irradianza", "Verifica_Richiesta"}) == QLatin1String("No")
                    || testo(s, {"Dati_Componente", "Output", "Verifica_Trasmittanza_Periodica", "Verifica"})
                           == QLatin1String("Non richiesta"));
            // Not required comes before the limit, even if one is stored. After that a positive
            // limit is printed, while an empty or zero one is worded as no limit.
            c.SetTableCellText(t, r, 3,
                               nonRichiesta         ? QStringLiteral("non richiesta")
                               : Numero(limite) > 0 ? singolo(limite)
                                                    : QStringLiteral("nessun limite"));
        }
    }
}

// Prints a materials archive sorted by id, one row for each material below the rows of the model.
// Archive 1 is the user's own and any other number selects the general one; if that archive is not
// loaded the list is simply empty.
void mEccezioni::ScriviElencoMateriali(TextControl& c, int archivio, const QString& codice)
{
    ApriCampo(c);
    c.SetCurrentFieldText(QString());
    const int t = c.TableAtCaret();
    const XmlNode doc = archivio == 1 ? contesto_.DocMaterialiUtente : contesto_.DocMateriali;
    if (t == 0)
        return;
    if (c.TableColumnCount(t) < 8) {
        avviso(codice, QStringLiteral("la tabella del modello ha meno di 8 colonne"));
        return;
    }
    // The archive's own order is what the user saves: the list sorts a copy.
    std::vector<XmlNode> materiali;
    if (doc)
        for (XmlNode m = doc.GetRoot().GetChildWithTag(QStringLiteral("Materiali")); m; m = m.NextSibling())
            if (m.TagEquals(QStringLiteral("Materiali")))
                materiali.push_back(m);
    // Ids are compared as text, so 10 comes before 9. Materials with the same id keep the order
    // they have in the archive.
    std::stable_sort(materiali.begin(), materiali.end(), [](const XmlNode& a, const XmlNode& b) {
        return a.GetAttrValue(QStringLiteral("id")) < b.GetAttrValue(QStringLiteral("id"));
    });
    c.SetTableCellAttribute(t, 0, 0, 9, 15);
    c.SetTableCellAttribute(t, 0, 0, 11, 15);
    // A value of zero prints as an empty cell, so a property that was not entered does not appear
    // as a measured 0.
    const auto numero = [](const XmlNode& m, const char* tag, const char* formato) {
        const double v = Numero(m.GetChildContent(QString::fromLatin1(tag)));
        return v == 0 ? QString() : mGlobal::FormattaNumeroLocale(v, QLatin1String(formato));
    };
    std::size_t i = 0;
    while (true) {
        // The row is added before checking for a material, and the second exit below leaves before
        // another is added: three materials give three rows, an empty archive one blank row.
        const int r = Accoda(c, t, 0, 15);
        if (i >= materiali.size())
            break;
        const XmlNode& m = materiali[i];
        c.SetTableCellText(t, r, 1, m.GetAttrValue(QStringLiteral("id")));
        c.SetTableCellText(t, r, 2, m.GetChildContent(QStringLiteral("Descrizione")));
        c.SetTableCellText(t, r, 3, numero(m, "Massa_Volumica", "0.00"));
        c.SetTableCellText(t, r, 4, numero(m, "ConduttivitaCalcolo", "0.000"));
        c.SetTableCellText(t, r, 5, numero(m, "Conduttanza", "0.000"));
        c.SetTableCellText(t, r, 6, numero(m, "ResVapDry", "0"));
        c.SetTableCellText(t, r, 7, numero(m, "PvaDry", "0.00"));
        c.SetTableCellText(t, r, 8, numero(m, "Capacita_Termica_Specifica", "0"));
        if (++i >= materiali.size())
            break;
    }
    c.SetTableCellAttribute(t, 1, 0, AttributoCella::LineaSotto, kLineaIntestazione);
    const int righe = c.TableRowCount(t);
    const int colonne = c.TableColumnCount(t);
    // Formatting is applied after all rows exist and covers empty cells too, so every row below
    // the heading looks the same whatever it took over from the model on insertion. From the third
    // column on the cells hold figures and get an alignment of their own.
    for (int r = 2; r <= righe; ++r)
        for (int col = 1; col <= colonne; ++col) {
            SelezionaCellaTabella(c, t, r, col);
            c.SetSelectionFontName(QStringLiteral("Arial"));
            c.SetSelectionFontSize(7);
            c.SetSelectionBold(false);
            c.SetSelectionItalic(false);
            if (col >= 3)
                c.SetParagraphAlignment(2);
        }
    c.SetTableCellAttribute(t, 0, 0, 9, 15);
}

} // namespace brx::report
